#pragma once
// The parts of the indicator matrix (colonnabi.h) its files share, for them
// alone: the cost items and the indicators, the rows of each profile, the
// cells' number formats, the selection fields of a run and the grouped
// reads of the figures. The files along the matrix's jobs:
//   grigliabi.cpp  the grid and the rows each profile shows;
//   cifrebi.cpp    reading the figures: the grouped reads, the columns' list;
//   colonnabi.cpp  computing a column's rows from the figures, the run;
//   colorabi.cpp   colouring a column against the thresholds.
#include "colonnabi.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace tz::stats::bi {

using namespace Qt::StringLiterals;

constexpr int kRigheCompleta = 85;

// The cost items in row order: section, title of the per-unit row, daily
// (a cost per planned day) or per unit, and what is counted.
enum class QuantitaBI { Metri, Pezze, Difetti };
struct VoceBI {
    const char *sezione;
    const char *titolo;
    bool giornaliera;
    QuantitaBI quantita;
};
inline constexpr VoceBI kVociBI[10] = {
    {"110", "AMMORTAMENTI al metro", true, QuantitaBI::Metri},
    {"120", "CONSUMI al metro", true, QuantitaBI::Metri},
    {"130", "FINANZIARI al metro", true, QuantitaBI::Metri},
    {"510", "ENERGIA al metro", false, QuantitaBI::Metri},
    {"520", "TRASPORTO al metro", false, QuantitaBI::Metri},
    {"530", "TUBO per pezza", false, QuantitaBI::Pezze},
    {"570", "SCOCH per pezza", false, QuantitaBI::Pezze},
    {"540", "IMBALLO per pezza", false, QuantitaBI::Pezze},
    {"560", "ETICHETTE per pezza", false, QuantitaBI::Pezze},
    {"550", "ADESIVO difetto", false, QuantitaBI::Difetti},
};

// What the calculator forms for a column: indicators 1 to 85 are the rows
// of the full matrix, the month matrix adds its own below. A profile lays
// the indicators out on its rows.
enum : int {
    kBINonScritta = 0, // a row the calculator leaves as it is
    kBISpalmatura = kRigheCompleta + 1, // metres of the period over those of its whole years
    kBIEuroMinuto,      // column 1: sales per paid minute
    kBICostoMinuto,     // personnel cost per paid minute, every column
    kBICostoPersonale,  // the column's paid minutes at that cost, every column
    kBICostiGiornalieri, // items per planned day, charged by metre
    kBICostiMetro,      // items per metre
    kBICostiPezzo,      // items per piece and per defect
    kBIIndicatori,
};

struct ProfiloRigheBI {
    QStringList titoli;
    QVector<int> indicatori; // row r (from 1) shows indicators[r - 1]
    // Every column is a period of its own: it computes its own figures and
    // hand-over values, and keeps the period's paid minutes and revenue
    // where they cannot be shared out, as column 1 does.
    bool periodoPerColonna = false;
    // The cost shares keep the sign of a negative sales value (the
    // per-day consumption share excepted).
    bool quoteConSegno = false;
    // A per-unit value that is no number is shown as the file holds it.
    bool unitarioComeTesto = false;
    // Column 1 is coloured like the others.
    bool coloraTotali = false;
    // The column's cost and extra revenue enter the value added as they are
    // formed (the personnel share a quotient in double precision), and the
    // paid-time rows divide by the column's paid minutes as they are formed:
    // neither is first taken to four decimals.
    bool costoIntero = false;
};

// The rows of a profile and how it fills them (grigliabi.cpp).
const ProfiloRigheBI &biProfilo(ProfiloMatrice profilo);

// The cells' numbers: a double as an amount (0 when it is none), a cell's
// text as an amount, two decimals halves to even, a format pattern's
// rounding (to its last digit, a half away from zero), the plain number.
Amount biDaDouble(double v);
Amount biValuta(const QString &t);
double bi2(double v);
QString biFmt(double v, int decimali);
QString biFmt(Amount v, int decimali);
QString biPiano(Amount v);
QString biPiano(double v);
// The quantity a cost item is charged on.
Amount biQuantita(const CifreBI &c, QuantitaBI q);

// ---- Reading the figures (cifrebi.cpp) -----------------------------------

// Runs a grouped statement: column 0 the key (when grouped), the others the
// figures, handed to `riga` row by row.
template <typename F>
bool biEsegui(const QString &sql, const Params &params, const QString &conn, const QString &passo,
              QString *errore, F riga)
{
    Query q(conn);
    if (!q.exec(sql, params)) {
        if (errore)
            *errore = u"Calcolo interrotto: lettura non riuscita (%1)"_s.arg(passo);
        return false;
    }
    while (q.next())
        riga(q);
    // Not every statement sorts before its first row (the customers' names
    // come as read): one that cannot be read ends the walk as the last does,
    // and the rows after it would be missing from the figures.
    if (letturaInterrotta(q)) {
        if (errore)
            *errore = u"Calcolo interrotto: lettura non riuscita (%1)"_s.arg(passo);
        return false;
    }
    return true;
}

// The selection fields of a run as the single sums' filters: the column's
// (the key field of the dimension left out when `senzaChiave`: the
// grouping stands for it) and the period's (its dates and every load
// metre), and whether both dates were read.
struct FiltriBI {
    FiltriStatistica colonna, periodo;
    bool dateValide = false;
    bool clienteValido = true; // clienteMatriceValido
    QString metriRifiutati;    // metriMatriceNonValidi
};
FiltriBI biFiltri(const CampiMatriceBI &c, bool senzaChiave, ChiaveMatrice chiave);
// The run may read with these filters: true, or false with the message of
// the first box that refuses it (the period, the customer, the load metres).
bool biSelezioneValida(const FiltriBI &f, QString *errore);
// The customer of the customer field as a number: customer codes run past
// what 16 bits hold; a code beyond 32 bits stays beyond every customer.
int32_t biCliente(const QString &campo);

// The key of a customer's figures in the grouped reads: a code that holds
// a number (as the database reads one: an optional sign, digits, an
// optional "." and digits) is keyed by that number; any other stored code
// by its trimmed text, in the case the engine compares codes, behind a mark
// no number has. Read as a number, every such code would be customer 0 and
// their columns would show one another's pieces.
bool biClienteNumerico(const QString &codice);
QString biChiaveClienteTesto(const QString &codice, bool postgres);

// One selection of the figures: its filters and whether they apply.
// `soloQuote`: only the figures the shares divide by are wanted (metres,
// sales, work dates of every department); the others stay 0.
struct SceltaBI {
    FiltriStatistica f;
    bool filtri = true;
    bool soloQuote = false;
};

// The grouped figures of several selections of the same period (or the
// same `periodi`), each in its own table, in as many statements as one
// selection takes: the selections that coincide are summed once, and
// different ones are summed side by side over the pieces of the period
// without the filters, each figure counting only the rows within its
// selection's filters. With `periodi` every figure is grouped by period as
// well: the key is then the period's index, "\x1f" and the column key.
// `totali`, with a key and no periods: also each selection's figures over
// all its groups, from the same read (the sums summed by the database over
// the groups, the distinct values of the groups listed and joined).
std::optional<QList<QHash<QString, CifreBI>>> biCifreInsieme(const QList<SceltaBI> &scelte,
                                                             std::optional<ChiaveMatrice> chiave,
                                                             const QList<PeriodoStatistica> *periodi,
                                                             const QString &conn, QString *errore,
                                                             QList<CifreBI> *totali = nullptr);
// One selection's grouped figures.
std::optional<QHash<QString, CifreBI>> biCifre(const FiltriStatistica &f, bool filtri,
                                               std::optional<ChiaveMatrice> chiave,
                                               const QList<PeriodoStatistica> *periodi, const QString &conn,
                                               QString *errore);
// The key of a period's figures (of a column key within it) in the grouped
// reads of several periods.
QString biChiavePeriodo(int indice, const QString &chiave = {});

} // namespace tz::stats::bi
