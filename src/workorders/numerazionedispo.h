#pragma once
// Work-order numbers: two digits of year and a five-digit progressive
// ("2600137"); a duplicate adds one capital letter ("2600137A").
//
// New numbers are "the highest of the year + 1" within the workplace's band
// (zerirad.ini [Varie] dispomin, dispomax: each read as a number and cut to
// its last five digits; a band is in force when the maximum is above 0, and
// holds the progressives min + 1 to max; one whose minimum lies above its
// maximum holds min + 1 to 99999). Only seven-digit numbers count, except
// for the work-order form without a band, where a duplicate counts by its
// first seven digits (2600150A stored: 2600151).
// They are drawn inside the transaction that stores the row, under the
// table's numbering lock, with the unique index on the number behind it: two
// workplaces can never store the same number. A band, or a year, that is
// used up gives no number and a message saying so; nothing is stored.
#include "platform/db/database.h"

#include <QString>
#include <optional>

namespace tz {

struct BandaDispo {
    int min5 = 0; // last five digits of dispomin
    int max5 = 0; // last five digits of dispomax; 0 = no band
    bool attiva() const { return max5 > 0; }
};

// The workplace's band, read afresh. A zerirad.ini that stands but cannot
// be read gives no band, and sets `illeggibile` when given: a caller that
// stores numbers must not take it for a workplace without one.
BandaDispo leggiBandaDispo(bool *illeggibile = nullptr);
// The band for a caller that stores (or proposes) a number: nullopt, with
// "Impossibile leggere zerirad.ini ([Varie] dispomin, dispomax)" in
// `motivo`, when the file stands but cannot be read.
std::optional<BandaDispo> bandaDispoPerNumerare(QString *motivo);
// A setting as the band reads it: a number (0 when not one), its last five digits.
int ultimeCinqueCifre(const QString &valore);

// The year prefix of a number: the year's last two digits ("26"; 5 gives "05").
QString prefissoAnno(int anno);

// The next number of the year (two digits, 0 to 99) within the band, drawn
// in `tx` under the numbering lock, past any number under which a deleted
// work order left origin pieces (the new order would take them for its
// own). nullopt when the band or the year is used up (`motivo` holds the
// message for the user) or a statement failed (`motivo` empty, the
// transaction failed).
std::optional<QString> ProssimoNumeroDispo(Transaction &tx, int anno, const BandaDispo &banda,
                                           QString *motivo = nullptr, bool contaDuplicati = false);

// The numbers of the work orders one transaction writes one after another:
// the first is drawn by ProssimoNumeroDispo (which takes the numbering lock
// and searches the year), each next one counted on from the last (the
// lock is still held and the transaction's own rows are the highest), past
// numbers left origin pieces as the first. The year is searched once per
// transaction, not once per work order, so a long file costs the same per
// record at its end as at its start. The band and the refusal once it is
// used up are theirs.
class SerieDispo {
public:
    SerieDispo(int anno, const BandaDispo &banda) : m_anno(anno), m_banda(banda) {}
    // The next number; nullopt as ProssimoNumeroDispo. Always used with the
    // same transaction.
    std::optional<QString> prossimo(Transaction &tx, QString *motivo = nullptr);

private:
    int m_anno;
    BandaDispo m_banda;
    QString m_ultimo;
};

// A number that may be taken: itself when free, else the current year's
// two digits and its progressive + 1 (2400137 taken in 2025: 2500138) when
// that is free and within the band, else the next number of the current
// year's band (the form's draw, duplicates counted); `cambiato` set when it
// changed. nullopt as above.
std::optional<QString> numeroLibero(Transaction &tx, const QString &numero, const BandaDispo &banda,
                                    bool *cambiato, QString *motivo = nullptr);

// The code for a duplicate of `codice`: its first seven characters and the
// letter after the highest one already used ("A" for the first); the empty
// text when "Z" is taken, and when the codes cannot be read: then `tx` has
// failed (tx.ok() is false), which tells the two apart. A code shorter than
// seven characters gets nullopt: the caller gives a new number instead.
std::optional<QString> NuovoCodiceDuplicato(Transaction &tx, const QString &codice);

// A short code typed into the number field, completed with the current
// year: up to five digits give the year and the number in five digits;
// up to six characters ending in a letter give the year, the number before
// the letter in five digits and the letter upper-cased; anything else stays
// as typed.
QString completaCodiceBreve(const QString &testo, int anno);

// The next global piece number (KQ02_NUM_PEZZA) of the workplace's band
// (zerirad.ini [Varie] pezzamin, pezzamax; no band when the maximum is 0),
// drawn in `tx` under the pieces' numbering lock: the highest plus one, the
// minimum plus one (1 without a minimum) for the first (without a band, for
// the first of the whole table: a minimum above the highest piece does not
// move the numbers of a workplace without a band). nullopt when the
// band is used up or zerirad.ini cannot be read (`motivo` says so), or a
// statement failed.
// The office's new piece (`oltreLaBanda`) takes the number after a used-up
// band all the same (when another piece holds it, the one after the whole
// table's highest), and without a band starts from 1 whatever the minimum.
std::optional<int64_t> prossimoNumeroPezza(Transaction &tx, QString *motivo = nullptr, bool oltreLaBanda = false);

} // namespace tz
