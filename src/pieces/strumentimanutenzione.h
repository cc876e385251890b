#pragma once
// "Manutenzione Massiva Pezze": the pieces of one work order within a range
// of progressives, and two actions on them: a new serial ("matricola", kept
// in KQ02_RP1) for every listed piece, prefix + counter zero-padded to a
// length + suffix; or a new dye lot for the one piece highlighted.
//
// Every number typed is checked before anything is written: a bound or the
// start of the counter that is empty or no number counts as 0, one with
// decimals is refused, and a counter that does not fit its length refuses
// the run (it would give serials of prefix and suffix alone). The serials of a run are written in one
// transaction, which writes nothing when a listed piece is gone since the
// listing; no grade, allowance or log row is touched.
#include "platform/dbvalue.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tz {

struct PezzaManutenzione {
    DbValue prog, scelta, mtLordi, bonifico, bagno, pezzaCliente, matricola;
    DbValue dispo; // the work order as the piece stores it: the key its writes address
    DbValue numero, versione; // as listed: the dye-lot change compares them
};

class ManutenzioneMassiva {
public:
    // `dispo` as the work order's row stores it (the importer's blank kept):
    // of one kept under both spellings, only its own pieces are listed.
    ManutenzioneMassiva(QString connessione, QString dispo);

    // "01" and the last two digits of the year.
    static QString prefissoPredefinito(QDate oggi);
    // Prefix and suffix trimmed around the counter's digits zero-padded to
    // the length; nullopt when the counter has more digits than that.
    static std::optional<QString> matricola(const QString &prefisso, int64_t contatore, int lunghezza,
                                            const QString &suffisso);

    // "Visualizza elenco pezze": the pieces whose progressive lies between
    // the two typed numbers, both included, by progressive. False with the
    // message (prompt service) when a bound has decimals or the query fails.
    bool anteprima(const QString &daPezza, const QString &aPezza);
    const QList<PezzaManutenzione> &pezze() const { return m_pezze; }
    QString didascalia() const; // the number of rows listed

    // "Esegue" with new serials: refusals, the question, one transaction,
    // the listing rebuilt. False when nothing was written.
    bool assegnaMatricole(const QString &prefisso, const QString &contaDa, const QString &lunghezza,
                          const QString &suffisso);
    const QString &ultimoNumero() const { return m_ultimoNumero; }
    const QString &ultimaMatricola() const { return m_ultimaMatricola; }

    // The dye lot of the piece of row `riga` of the listing, refused (with
    // the listing read again) when another workstation stored the piece
    // since it was listed.
    bool cambiaBagno(int riga, const QString &bagno);

private:
    QString m_conn;
    QString m_dispo;  // trimmed, as the messages name it
    QString m_chiave; // as stored
    QString m_da, m_a;
    QList<PezzaManutenzione> m_pezze;
    QString m_ultimoNumero, m_ultimaMatricola;
};

} // namespace tz
