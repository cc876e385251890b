#include "strumenticsv.h"

#include "platform/records/records.h"

namespace tz {

bool scriviRigheCsv(const QString &percorso, const QString &nomeRecord, const QStringList &righe, QString *errore)
{
    records::FileRecord file(percorso, records::FineRiga::CrLf);
    for (const QString &riga : righe) {
        const QStringList campi = riga.split(u';');
        records::Formato f;
        f.nome = nomeRecord;
        f.separatore = u';';
        records::Valori v;
        for (int i = 0; i < campi.size(); ++i) {
            records::Campo c;
            c.nome = QString::number(i + 1);
            c.chiusoDaSeparatore = i + 1 < campi.size();
            f.campi << c;
            v.insert(c.nome, campi[i]);
        }
        if (!file.aggiungi(f, v)) {
            if (errore)
                *errore = file.errore();
            return false;
        }
    }
    if (!file.salva()) {
        if (errore)
            *errore = file.errore();
        return false;
    }
    return true;
}

} // namespace tz
