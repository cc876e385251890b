#pragma once
// The totals of a period of production that the indicator matrix, the
// personnel cost and the delivery statistics read: metres, value, defects,
// working time, days, pieces, work orders, revenue. Each is one aggregate
// query (two for the percentages) computed by the database, with every value
// bound as a parameter. No message; a failed query counts as 0 (the
// ...Checked forms tell it apart).
//
// The pieces taken: those inspected in the period (both dates included),
// neither unworked returns (progressives 8000 to 8999) nor pieces of an
// operator of department "999" (a piece of no known operator counts), and
// within the filters.
#include "quality/letturaafette.h"
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace tz {

struct FiltriStatistica {
    QDate dal, al;              // the period, both included
    int32_t cliente = 0;        // the work order's customer when above 0 (codes run to 69999)
    QString articolo;           // the article when not blank
    QString operatore;          // the piece's operator when not blank
    // The work order's price when not blank and a number of 0 or more; a
    // text that is not a number matches nothing; a negative number no filter.
    QString prezzo;
    Amount mtCaricoDa, mtCaricoA; // the work order's load metres (missing = 0), always within
};

// The whole period's filters: every customer, article, operator and price,
// and the work orders whose load metres (missing = 0) lie from 0 to
// 9,999,999, which is also the upper bound "no bound" stands for.
inline constexpr long long kMetriCaricoMassimi = 9999999;
FiltriStatistica filtriInteroPeriodo(QDate dal, QDate al);

// Several periods at once, each from its first day to its last, both
// included; they may overlap.
using PeriodoStatistica = std::pair<QDate, QDate>;

Amount StatMetri(const FiltriStatistica &f, const QString &connection = {});       // gross metres, 2 decimals
Amount StatValore(const FiltriStatistica &f, const QString &connection = {});      // metres x price, 2 decimals
// Percentages of the filtered figure over the whole period (the same pieces
// without the customer, article, operator, price and load filters); 100 when
// the whole period's figure is not above 0.
Amount StatPercValore(const FiltriStatistica &f, const QString &connection = {});
Amount StatPercMetri(const FiltriStatistica &f, const QString &connection = {});
Amount StatDifetti(const FiltriStatistica &f, const QString &connection = {});     // defects of size +, P, M, G, Z
Amount StatTempoNetto(const FiltriStatistica &f, const QString &connection = {});  // net minutes, whole
Amount StatGiorniOper(const FiltriStatistica &f, const QString &connection = {});  // distinct work dates
// Work dates with the filters as a percentage of the period's work dates
// (both counted over all departments); 100 when the period has none.
Amount StatGiorni(const FiltriStatistica &f, const QString &connection = {});
Amount StatTempoLavoro(const FiltriStatistica &f, const QString &connection = {}); // gross minutes, whole
Amount StatPezze(const FiltriStatistica &f, const QString &connection = {});       // pieces with a number
Amount StatDispo(const FiltriStatistica &f, const QString &connection = {});       // distinct work orders

// The same sums, none when the read failed: for a computation that must
// stop rather than read a failure as 0.
std::optional<Amount> StatMetriChecked(const FiltriStatistica &f, const QString &connection = {});
std::optional<Amount> StatPezzeChecked(const FiltriStatistica &f, const QString &connection = {});
std::optional<Amount> StatGiorniOperChecked(const FiltriStatistica &f, const QString &connection = {});
std::optional<Amount> StatDifettiChecked(const FiltriStatistica &f, const QString &connection = {});

// Metres, pieces, work dates and defects of the same pieces, as the four
// figures above give them, in one statement (on PostgreSQL the defects in a
// second); none when a read failed.
struct QuantitaStatistica {
    Amount metri, pezze, giorniOper, difetti;
    // Whether some piece recorded its gross metres: the metres of pieces
    // none of which did are none, not 0 (every piece counted has its work
    // date, so no work date is no piece at all, and no metres to measure).
    bool metriRilevati = false;
};
std::optional<QuantitaStatistica> StatQuantitaChecked(const FiltriStatistica &f, const QString &connection = {});
// The same for each of several periods at once (the filters' own period
// aside), in the list's order, in as many statements as one period takes.
std::optional<QList<QuantitaStatistica>> StatQuantitaPeriodiChecked(const FiltriStatistica &f,
                                                                    const QList<PeriodoStatistica> &periodi,
                                                                    const QString &connection = {});

// Revenue of the period in the accounting package: for each account named
// under keys "01" to "10" of [RICAVIBI] in zerirad.ini, its credit movements
// of the company less its debit movements.
Amount StatRicavi(QDate dal, QDate al, const QString &connection = {});
// The same, none when a read failed: the movements, or zerirad.ini there
// and not readable.
std::optional<Amount> StatRicaviChecked(QDate dal, QDate al, const QString &connection = {});
// The revenue of each period, in the list's order, in as many statements
// as accounts whatever the number of periods; none when a read failed.
std::optional<QList<Amount>> StatRicaviPeriodiChecked(const QList<PeriodoStatistica> &periodi,
                                                      const QString &connection = {});

// The planned days of a period: the rows of KQ25_PIANIFICA dated within it,
// both days included (a day planned twice counts twice); none when the read
// failed. The personnel cost values its items per planned day by it and the
// indicator matrix spreads its daily cost items over it.
std::optional<int64_t> StatGiorniPrevistiChecked(QDate dal, QDate al, const QString &connection = {});
// The same for each of several periods at once, in the list's order, in one
// statement.
std::optional<QList<int64_t>> StatGiorniPrevistiPeriodiChecked(const QList<PeriodoStatistica> &periodi,
                                                               const QString &connection = {});

// The building blocks of the figures above, for code that computes the same
// figures for many keys at once (one grouped query in place of one query per
// key): the selection must then be the very one of the single figures.
enum class BaseStatistica {
    Pezze,        // the pieces with their work order and operator
    Difetti,      // the defects, each with its piece
    SenzaReparto, // the pieces with their work order only, all departments
    // The pieces with their work order and operator, all departments: the
    // rows of SenzaReparto (an operator joins at most one row), among which
    // those where condizioneRepartoStatistica() holds are the rows of
    // Pezze. One read over it gives the figures of both.
    OgniReparto,
    // The rows of Pezze and of OgniReparto, each piece with the count of
    // its defects that the defect figure counts as
    // difettiInSelezioneStatistica(): the defects grouped by piece in a
    // derived table joined to the pieces, so that one pass gives the
    // pieces' figures and the defects' (PostgreSQL hashes that join; SQLite
    // looks each piece's defects up faster, as difettiDellaPezzaStatistica()
    // does). Read in slices by LetturaAFette::leggiUnione, with the
    // statement istruzioneStatistica() makes.
    PezzeDifetti,
    OgniRepartoDifetti,
};
struct SelezioneStatistica {
    QString sql; // FROM ... WHERE ...
    Params params;
    // With periods: the expression of a row's period index (-1: none of
    // them) for the select list, with its parameters, which go before those
    // of the rest of the statement.
    QString indice;
    Params paramsIndice;
    // OgniRepartoDifetti: where in `sql` the derived table's WHERE clause
    // ends (a read in slices puts its condition on the defects' columns
    // there: LetturaAFette::Istruzione::interna); -1 for the other bases.
    qsizetype interna = -1;
};
// The periods as a derived table PERIODI (PIDX: the period's index in the
// list, PDAL: its first day, PAL: the midnight ending its last, fineGiorno), for a FROM
// clause; its parameters are appended to `params`.
QString tabellaPeriodi(const QList<PeriodoStatistica> &periodi, const QString &conn, Params *params);
// The selection of a figure: the period, the ranges of progressives and the
// department, and the filters when `filtri`. `conn` must be a real
// connection string (not the empty "main" one). With `periodi` the
// selection takes the pieces of every listed period in place of the
// filters' own (a piece once per period it falls in), `indice` telling
// which: grouped by it, one statement gives each period's figures. When
// the periods are `disgiunti` (no day in two of them) each row finds its
// period from its work date alone, with no join to the list: the database
// then reads every row once and can hash the groups.
SelezioneStatistica selezioneStatistica(const FiltriStatistica &f, BaseStatistica base, bool filtri,
                                        const QString &conn, const QList<PeriodoStatistica> *periodi = nullptr,
                                        bool disgiunti = false);
// The filters' part of a selection alone (customer, article, operator,
// price, load metres), a condition on the columns of the pieces' selection
// with its own parameters: a statement over the unfiltered selection can
// then sum the filtered figures beside the whole ones.
SelezioneStatistica condizioneFiltriStatistica(const FiltriStatistica &f, const QString &conn);
// A code of the selection (an article, an operator) on `colonna`, with one
// parameter, the code as typed: compared as the mill's database compares
// codes, letters without regard to case and blanks after the code no part
// of it on either side ("ART1 " as stored is ART1).
QString condizioneCodiceStatistica(const QString &colonna);
// The pieces' work orders as every statistic joins them ("KQ02_PEZZE" then
// this): a work order imported with the blank an importer leaves after its
// number holds the pieces the station stored under the number itself, and
// its customer, article, price and load metres are theirs.
QString joinSchedeStatistica(const QString &conn);
// The department condition of the pieces' selection (BaseStatistica::Pezze),
// a condition on the rows of BaseStatistica::OgniReparto.
QString condizioneRepartoStatistica();
// The period's condition on the work date, its parameters appended to
// `params`. On SQLite a period that spans a large share of the pieces' work
// dates is read by walking the table, not the date index (a look-up per
// row then costs more than reading the rows it skips).
// The days run from `dal` to `al`, both included (platform/db/giorni.h).
QString condizionePeriodoStatistica(QDate dal, QDate al, const QString &conn, Params *params);
// Whether the period spans a large share of the pieces' work dates (more
// than a quarter of the days from the first to the last): a read of it
// walks the whole table, and may walk it in slices (letturaafette.h).
bool periodoATabellaStatistica(QDate dal, QDate al, const QString &conn);
// The defects of the current piece row that the defect figure counts, as a
// value of the pieces' selection (BaseStatistica::Pezze): summed over the
// pieces it gives the figure that BaseStatistica::Difetti counts, in the
// same pass as the pieces' own figures (a piece is one row: its work order
// and progressive are unique).
QString difettiDellaPezzaStatistica();
// The count of a piece's defects in BaseStatistica::PezzeDifetti and
// OgniRepartoDifetti (Null for a piece without any).
QString difettiInSelezioneStatistica();
// The statement `testa` (its select list, with `paramsTesta`), the
// selection and `dopo` (the GROUP BY and what follows, no parameters) as a
// read in slices takes it: the condition of each slice after the
// selection's WHERE clause, and for PezzeDifetti and OgniRepartoDifetti on
// the defects' columns inside their derived table too.
LetturaAFette::Istruzione istruzioneStatistica(const QString &testa, const Params &paramsTesta,
                                               const SelezioneStatistica &s, const QString &dopo);
// What the defects' selection (BaseStatistica::Difetti, and the derived
// table of OgniRepartoDifetti) joins a defect and its piece on, for a read
// of it in slices (letturaafette.h).
LetturaAFette::Unione unionePezzeDifettiStatistica();
// Seconds to whole minutes, halves to even, exactly.
Amount minutiDaSecondi(Amount secondi);
// 100 x part / whole to two decimals; 100 when the whole is not above 0.
Amount percentualeStatistica(Amount parte, Amount tutto);

// Working days (Monday to Friday) after the first one from the earlier date
// to the later one: -1 when the range holds none or is reversed.
int32_t GiorniLavorativi(QDate dopo, QDate prima);

} // namespace tz
