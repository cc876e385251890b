#pragma once
// The technical test sheet of a work order (frmEProve): five readings of
// each measure in the work order's row of KQ17_TABPROVE, the sample-colour
// code written back to the article sheet, and, where the workstation asks
// for it ([Zerirad] Schede), the work order marked as having its sheet
// compiled with a marker file for it.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tz {
class Transaction;
}

namespace tz::lab {

// One row of the sheet: its column prefix (the reading 1 to 5 follows), its
// captions (group caption first), the box index of reading 1 and the step
// to the next reading's index (some rows count downwards), the longest entry.
struct RigaEsitoProve {
    QString prefisso;
    QStringList didascalie;
    int primo = 0;
    int passo = 1;
    int lunghezza = 50;
};

// The 24 rows of the grid, top to bottom.
const QList<RigaEsitoProve> &righeEsitoProve();
// The box indices: 0 is the work order (locked), 101 the invoiced flag.
inline constexpr int kEsitoDispo = 0;
inline constexpr int kEsitoFatturata = 101;
// The column a box is bound to; empty for an index the sheet has not.
QString colonnaEsitoProve(int indice);
// Every box index of the sheet, the work order first.
const QList<int> &caselleEsitoProve();
// Where Enter moves the focus: down the column, from the last row to the
// next column's title, from the work order to the first title; the last
// cell and the invoiced flag keep it.
int casellaDopoInvio(int indice);

// What the opener hands the sheet.
struct AperturaEsitoProve {
    QString dispo;    // the work order, by its key as stored (codiceDellaChiave)
    QString ccolore;  // the article's sample-colour code
    QString cliente;  // the article sheet that takes the code back; empty when none
    QString articolo; // that sheet's article code (KQ13_CODART)
};

class EsitoProve {
public:
    explicit EsitoProve(QString connessione);

    // The work order's row by column; empty values when it has none yet.
    // std::nullopt when the read failed (message shown): until a read of it
    // succeeds, no save writes over the work order's stored row.
    std::optional<QHash<QString, QString>> carica(const QString &dispo);
    // Writes the row (added when the work order has none), one transaction.
    // A stored row takes only the values that differ from what carica() read
    // or the last save wrote: the sheet stays open while a work-order save
    // elsewhere sets the sample's colour, which a box left as shown keeps.
    // A box typed here that another workstation stored otherwise since is
    // refused with a message naming it and what it holds; the next save
    // writes the typing.
    bool registra(const QString &dispo, const QHash<QString, QString> &valori);
    // "Conferma": asks the [Zerirad] Schede question first, then in one
    // transaction the row (as registra writes it), the article's sample
    // colour when it differs from the one the sheet was opened with (the
    // article form may have set another meanwhile) and the work order's
    // mark; the marker file last. False (message shown, nothing written)
    // when a value typed does not fit its box (one left as read passes),
    // zerirad.ini cannot be read (whether to signal is unknown) or a
    // statement failed. A card typed here over one another workstation
    // set on the article since it was read is refused once, saying what
    // the article holds; the next "Conferma" writes the card typed. One
    // whose article was deleted meanwhile is refused once, saying so; the
    // next "Conferma" saves the sheet without it.
    bool conferma(const AperturaEsitoProve &a, const QHash<QString, QString> &valori, const QString &ccolore);

private:
    bool scrivi(Transaction &tx, const QString &dispo, const QHash<QString, QString> &valori);
    // What a committed save wrote becomes what the next one compares with.
    void scritti(const QString &dispo, const QHash<QString, QString> &valori);
    QString m_conn;
    // The row as read or last written, for the work order it belongs to.
    QString m_dispoLetta;
    QHash<QString, QString> m_letti;
    // The article's card as last read or written here; unset, the one the
    // sheet was opened with.
    std::optional<QString> m_cartaLetta;
    bool m_articoloSparito = false;
    // The work order whose row the last read could not read.
    QString m_nonLetta;
};

} // namespace tz::lab
