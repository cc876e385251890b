#pragma once
// "Assegnazione casse": a crate (KQ02_CASSA) for each piece of a packing list
// just created. Crates are given to the selected rows as often as wanted;
// "Conferma tutto" writes every row's crate (empty for a row given none) in
// one transaction; closing otherwise writes nothing.
#include "platform/amount.h"

#include <QList>
#include <cstdint>
#include <QString>
#include <QStringList>

namespace tz {

class AssegnazioneCasse {
public:
    explicit AssegnazioneCasse(QString connessione);

    // The pieces of the packing list; false when it has none (the form
    // closes), when the id is no whole number above 0 (no list: nothing is
    // loaded, so nothing is written), or the query failed (`errore`).
    bool caricaL(const QString &idPackingList, QString *errore = nullptr);
    QStringList righe() const;
    void seleziona(int riga, bool si);
    // "Assegna": the crate as typed to every selected row, which is then
    // deselected. Refused (message) when longer than the column holds.
    bool assegna(const QString &cassa);
    // "Conferma tutto": one transaction; a piece no longer on the list, or
    // one another piece has replaced at its place (a renumbering), is
    // skipped. A piece still on the list that another workstation stored
    // since the load refuses the whole confirmation (message naming it and
    // its crate now); the crates assigned stay, and confirming again writes
    // them over the piece as stored. The count of pieces written, -1 when
    // nothing was (message).
    int conferma(QStringList *saltate = nullptr);

private:
    struct Riga {
        QString dispo, prog, pezzaCliente, cassa;
        Amount numero; // the piece's global number as loaded (0: none)
        int64_t versione = 0; // its save count as loaded
        bool assegnata = false, selezionata = false;
    };
    QString m_conn, m_id;
    QList<Riga> m_righe;
};

} // namespace tz
