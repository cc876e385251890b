#pragma once
// The station's writes onto the piece it shows besides its end-of-piece
// save: a suspended piece sewn onto it, the metres recalculated from the
// weight, its defects turned end to end. Each is a write of the piece like
// any other (its save count moves, versionepezza.h), so each is made only
// onto the piece as the station loaded it, and the station then holds the
// count its own write left: its next save is not refused by its own work,
// while another workplace's write since the load refuses this one.
//
// Inside the writing transaction: controlla() before the first write,
// leggi() after the last; prendi() once the transaction is committed. A
// piece the station shows but never stored (a new piece) has nothing to
// compare and passes.
#include "core/versionepezza.h"
#include "platform/amount.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace tz {

class CampiTarno;
class Transaction;

// The work order the piece the station shows is stored under: the code its
// loaded row keeps (with the blank after it an importer leaves, when so
// stored) while that row is of the work order in field 0; else field 0 as a
// code typed, trimmed. Every write of the piece addresses its row by it: by
// field 0 alone a piece imported with the blank would be written as a second
// row, its defects under another key.
QString dispoPezzaMostrata(const CampiTarno &campi);

class ScritturaPezzaMostrata {
public:
    explicit ScritturaPezzaMostrata(CampiTarno &campi);
    // For a writer that addresses the piece by a key of its own (the piece
    // cut, whatever work order field 0 was given since): the piece compared
    // is the one written.
    ScritturaPezzaMostrata(CampiTarno &campi, const QString &dispo, Amount progressivo);

    // The refusal naming the piece (written by another workplace since the
    // station loaded it, or no longer at its place); empty: the write may go
    // on. A failed read fails `tx` and returns empty. `cosa` is what the
    // refusal says was not done.
    QString controlla(Transaction &tx, NonEseguito cosa = NonEseguito::Modifiche);
    // After a refusal of a piece another workplace stored since (not one
    // gone from its place), inside the same transaction: what it stored
    // over the piece as the station loaded it, by the station's captions,
    // to follow the refusal (differenzePezza); empty otherwise.
    QString cosaCambiata(Transaction &tx) const;
    // The count the writes of `tx` left.
    void leggi(Transaction &tx);
    // The station's row takes that count, and the count with the columns
    // `scritte` this write stored (any case) are the piece as stored: the
    // station's own write leaves nothing waiting for a save, while what was
    // typed and not written still waits.
    void prendi(const QStringList &scritte = {});

private:
    CampiTarno &m_campi;
    QString m_dispo;
    Amount m_progressivo;
    Amount m_numero;
    int64_t m_versione = 0;
    bool m_registrata = false; // the row shown was loaded from the database
    bool m_cambiata = false;
    std::optional<int64_t> m_scritta;
};

} // namespace tz
