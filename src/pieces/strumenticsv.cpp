/*
 * Turns a query's result into ";" lines and writes such lines to a file. caricaGriglia reads the
 * whole result into memory, righeGrigliaCsv flattens it into a header and one line per row, and
 * esportaRigheCsv talks to the user and leaves the writing to scriviRigheCsv. They share no state
 * beyond the values passed, so a caller with lines of its own can start at either of the last two.
 */
#include "strumenticsv.h"

#include "core/apridocumento.h"
#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/records/records.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"

#include <QDir>
#include <QFileInfo>

namespace tz {

using namespace Qt::StringLiterals;

bool scriviRigheCsv(const QString &percorso, const QString &nomeRecord, const QStringList &righe, QString *errore)
{
    records::FileRecord file(percorso, records::FineRiga::CrLf);
    for (const QString &riga : righe) {
        const QStringList campi = riga.split(u';');
        // The format is built anew for each line, because lines may differ in their number of
        // fields.
        records::Formato f;
        f.nome = nomeRecord;
        f.separatore = u';';
        f.perFoglio = true;
        records::Valori v;
        for (int i = 0; i < campi.size(); ++i) {
            records::Campo c;
            c.nome = QString::number(i + 1);
            // "a;b;" splits into "a", "b" and an empty third field: the first two are closed by a
            // separator, the third is not, so the line comes out as it went in.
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

std::optional<GrigliaDati> caricaGriglia(const QString &connessione, const SqlSelezione &q, QString *errore)
{
    Query r(connessione);
    if (!r.exec(q.sql, q.params)) {
        if (errore)
            *errore = r.lastError();
        return std::nullopt;
    }
    GrigliaDati g;
    // The names are taken before the first row is read, so a query without rows still gives a
    // header.
    for (int i = 0; i < r.columnCount(); ++i)
        g.colonne << r.columnName(i);
    while (r.next()) {
        QList<DbValue> riga;
        for (int i = 0; i < g.colonne.size(); ++i)
            riga << r.value(i);
        g.righe << riga;
    }
    // A failure met at a row ends the walk as the last row does: the rows
    // before it are not the list.
    if (letturaInterrotta(r)) {
        if (errore)
            *errore = r.lastError();
        return std::nullopt;
    }
    return g;
}

QStringList righeGrigliaCsv(const GrigliaDati &g)
{
    QString testata;
    for (const QString &c : g.colonne)
        testata += u'"' + trimBlanks(c) + u"\" ;"_s;
    QStringList righe{testata};
    for (const QList<DbValue> &r : g.righe) {
        QString riga;
        for (const DbValue &v : r)
            riga += PulisciPerCsv(NullInTesto(v)) + u';';
        righe << riga;
    }
    return righe;
}

bool esportaRigheCsv(const QStringList &righe, const QString &percorso, const QString &nomeRecord,
                     const std::function<void()> &dopoScrittura)
{
    const QString titolo = u"Esporta in Excel"_s;
    // The header is the first line, so one line alone means no rows. Tested before the path: an
    // empty grid gets its message even when no file was chosen.
    if (righe.size() <= 1) {
        msgBox(u"Nessun dato da esportare."_s, Buttons::Ok, Icon::Warning, titolo);
        return false;
    }
    if (percorso.isEmpty())
        return false; // the save dialog was cancelled
    QString errore;
    if (!scriviRigheCsv(percorso, nomeRecord, righe, &errore)) {
        esportazioneNonRiuscita(errore, titolo);
        return false;
    }
    if (dopoScrittura)
        dopoScrittura();
    chiediAperturaDocumento(percorso);
    return true;
}

} // namespace tz
