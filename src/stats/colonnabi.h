#pragma once
// The indicator matrix: one column of 85 indicator rows per customer,
// article, operator or price of a period (column 1 being the totals "TOT"),
// computed from the statistic figures of the pieces, the personnel totals of
// the period and the unit values of the cost file, then coloured against the
// per-row thresholds of ParamBI.ini.
//
// The figures of every column come from grouped sums (one query per kind of
// figure, grouped by the column key) on the very selection of the single
// statistic sums, computed once per run when column 1 is computed. A read
// that fails stops the run with one message; nothing is read as 0.
//
// The grid is made in grigliabi.cpp, the figures read in cifrebi.cpp, the
// rows computed in colonnabi.cpp and coloured in colorabi.cpp; what those
// share is in colonnabi_interno.h.
#include "costopersonale.h"
#include "platform/amount.h"
#include "quality/statistiche.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <functional>
#include <optional>

namespace tz::stats {

// Which matrix is computed: the rows it has and how they are filled.
enum class ProfiloMatrice {
    Completa, // 85 rows: FrmStatBI
    Ridotta,  // 85 rows: FrmStatBIrid; cost shares keep their sign, unit values that are no number shown as typed
    Mensile,  // 44 rows: FrmStatBIStorico, every column a period of its own (see PeriodoColonnaBI)
};

// The dimension that forms the columns from 2 on.
enum class ChiaveMatrice { Cliente, Articolo, Operatore, SoloTotali, Prezzo };

// The matrix's period and filter fields, as texts the way the form holds them.
struct CampiMatriceBI {
    QString daData, aData;               // the period, "dd/mm/yyyy"
    QString cliente, articolo, operatore; // the column key goes in the field of its dimension
    QString prezzo = QStringLiteral("-1"); // a price with a decimal point, "-1" for every price
    QString mtDa, mtA;                   // load metres of the work order; "a mt" 0 or empty = 9999999
};

// The totals of the personnel cost of the period, as the personnel cost
// computation wrote them: paid minutes, personnel cost, total cost.
// The personnel-cost engine's three totals, as "conferma periodo" hands them over.
using TotaliPersonaleBI = TotaliCosto;

// The sums of several months' totals, as the month matrix writes them for
// its four-month and year columns: each figure "###,##0.00". A sum beyond
// what an amount holds sets `oltre` (its text would show the range's end).
TotaliPersonaleBI sommaTotaliBI(const QList<TotaliPersonaleBI> &mesi, bool *oltre = nullptr);

// One column of the month matrix: its own period, the personnel totals of
// that period (CostoPersonale run with ProfiloCosto::Mese, or MeseAP for a
// previous-year month, or sommaTotaliBI of the months it sums) and the cost
// file its rates come from (empty: percorsoQzbi()).
//
//   const EsitoCosto e = CostoPersonale(ProfiloCosto::Mese(), conn).calcola(dal, al);
//   if (!e.totali) ... stop with e.errore, nothing computed
//   matrice.impostaPeriodoColonna({dal, al, *e.totali, {}});
//   if (!matrice.CalcolaColonnaBI(colonna, &errore)) ... stop with errore
struct PeriodoColonnaBI {
    QDate dal, al;
    TotaliPersonaleBI totali;
    QString fileCosti;
};

// The values column 1 hands to every column of the same run (the month
// matrix: every column to itself).
struct PassaggioBI {
    QString vendextra;
    QString lcosto[12];
};

// The matrix grid: row 0 the headings, column 0 the titles; every cell a
// text and, optionally, its own background colour (0xBBGGRR).
class GrigliaMatriceBI {
public:
    explicit GrigliaMatriceBI(ProfiloMatrice profilo = ProfiloMatrice::Completa);
    static QStringList titoli(ProfiloMatrice profilo);

    int righe() const { return int(m_celle.size()); }
    int colonne() const { return m_colonne; }
    // Keeps column 0 (titles) and the columns below n with their contents
    // (the totals of column 1 stay between runs); at least the titles.
    void impostaColonne(int n);
    QString testo(int riga, int colonna) const;
    void scrivi(int riga, int colonna, const QString &testo);
    std::optional<uint32_t> colore(int riga, int colonna) const;
    void colora(int riga, int colonna, std::optional<uint32_t> colore);

private:
    int m_colonne = 2;
    QVector<QVector<QString>> m_celle;
    QVector<QVector<std::optional<uint32_t>>> m_colori;
};

// The figures of one group of pieces, rounded as the single sums round them.
struct CifreBI {
    Amount metri, valore, tempoNetto, tempoLavoro, pezze, dispo, giorniOper, difetti;
    Amount giorniSenzaReparto; // distinct work dates over every department
    // Whether a piece recorded its metres, a net or a working time, and
    // whether one has a sales value (its metres and its work order's
    // price): the metres, minutes or sales of pieces none of which did are
    // none, not 0.
    bool metriRilevati = false, nettoRilevato = false, lavoroRilevato = false, valoreRilevato = false;
};

// Grouped figures: key -> figures. With no key expression one group, "".
// Keys: customers as their number (a stored code that holds none as
// "\x1e" and its trimmed text), prices as the price's plain decimal text,
// articles and operators as their trimmed text.
// `filtri` false: the whole period, as the percentages' divisor.
std::optional<QHash<QString, CifreBI>> cifreRaggruppate(const FiltriStatistica &f, bool filtri,
                                                        std::optional<ChiaveMatrice> chiave,
                                                        const QString &connection, QString *errore);

// The columns from 2 on: the non-empty codes of the dimension met on the
// pieces of the period within the filters, most metres first (equal metres
// in the order of their codes, on every engine), and their
// headings (customers: code, "-", name; prices as the workstation writes them).
struct ColonneBI {
    QStringList codici, intestazioni;
};

// How the columns are listed. "Calcola" of every matrix form lists within
// the load-metre range, knows the price dimension, gives a blank code no
// column and heads customer columns with their names. The older column-list
// loader (ElencaColonneBI) does none of that: every other choice than
// customer, article or operator lists the pieces without an operator, and
// every code, a blank one too, is listed under its bare code.
struct ProfiloElencoBI {
    bool metriCarico = true; // the load metres of the work order within "da mt" / "a mt"
    bool prezzo = true;      // "Prezzo" lists prices (else it lists as "Solo totali")
    bool codiciVuoti = false; // a blank code is listed too
    bool nomiClienti = true;  // a customer heading is code, "-", name

    static ProfiloElencoBI Calcola() { return {}; }
    static ProfiloElencoBI ElencoVecchio() { return {false, false, true, false}; }
};

// A period box ("Da Data", "A Data") holds a day as the workstation reads
// dates ("dd/mm/yyyy", "1/2/2025" too); an empty box or any other text is
// refused with this message, by the forms as the box is left and by a run
// before it reads anything.
std::optional<QDate> dataMatrice(const QString &campo);
QString dataMatriceNonValida();

// The customer box is empty or holds a whole number not below 0: anything
// else would read as no customer filter and show the company's figures
// under the customer typed, so the matrices refuse it with this message.
bool clienteMatriceValido(const QString &cliente);
QString clienteMatriceNonValido();

// The load-metre boxes "da mt" and "a mt" are read as the user types a
// number (regional::readTypedAmount: "1999.5" is 1999,5); an empty box is no
// bound. A box that holds no number would read as no bound and show every
// work order's figures under the bounds typed, so the matrices refuse it:
// the message naming the first such box, or the empty text when both read.
QString metriMatriceNonValidi(const CampiMatriceBI &campi);

std::optional<ColonneBI> elencoColonneBI(const CampiMatriceBI &campi, ChiaveMatrice chiave,
                                         const QString &connection, QString *errore,
                                         const ProfiloElencoBI &profilo = ProfiloElencoBI::Calcola());

class MatriceBI {
public:
    explicit MatriceBI(ProfiloMatrice profilo = ProfiloMatrice::Completa, const QString &connection = {});

    CampiMatriceBI campi;
    TotaliPersonaleBI totali;
    PassaggioBI passaggio;
    ChiaveMatrice chiave = ChiaveMatrice::Cliente;
    GrigliaMatriceBI griglia;

    // The cost file the calculator reads; empty: percorsoQzbi().
    QString fileCosti;

    // Month matrix: before CalcolaColonnaBI(colonna) the caller hands the
    // column its period, totals and cost file; the selection fields of
    // `campi` (customer, article, operator, load metres) stay the user's and
    // the price is "-1". Each column then computes its own revenue, planned
    // days, cost rates and working minutes; rows 14 and 15 of column 1 (the
    // current year) read the totals, the other columns their own cost.
    // The columns may be computed in any order; none reads another. Of
    // `chiave` only Operatore counts: a department-1 operator typed in
    // `campi.operatore` is then paid on the clock.
    void impostaPeriodoColonna(const PeriodoColonnaBI &p);
    // Month matrix: the periods of the columns about to be computed. The
    // first column of one of them reads the figures of all of them at once
    // (grouped by period, so the statements do not grow with the columns)
    // and each column then takes its own from memory. They are read again
    // when the selection fields or the dimension change; a column of a
    // period not listed reads its own.
    void preparaInsieme(const QList<PeriodoStatistica> &periodi);

    // Fills column `colonna` (1 = totals, computed first: it reads the
    // figures of the run and writes the hand-over values). False with the
    // message in `errore` when a read failed: the column is then left as it was.
    bool CalcolaColonnaBI(int colonna, QString *errore);
    // The whole run of "Calcola": the columns of the dimension, then each
    // column computed (column 1 first) and, from column 2 on, coloured. The
    // key field of the dimension is empty again at the end. `avanzamento`,
    // when given, is told each column as it starts. False with the message
    // when a box refuses the run or a read failed: the run stops there and
    // the grid, the codes, the hand-over values and the price field are put
    // back as the run found them.
    bool calcolaGriglia(QString *errore, const std::function<void(int, int)> &avanzamento = {});
    QStringList codiciColonne; // the codes of columns 2 on
    // The dimension the grid's columns stand for: that of the last run that
    // laid them out (a refused or stopped run leaves the grid, and this, as
    // they were, whatever `chiave` now holds).
    ChiaveMatrice chiaveGriglia = ChiaveMatrice::Cliente;

    // The older column-list loader, which no command runs: it lists the
    // columns as ProfiloElencoBI::ElencoVecchio() does, gives the grid one
    // column per listed code after the titles (no totals column: the codes
    // head the columns from 1 on), keeps the codes in `codiciColonne` with
    // the first one current (`codiceCorrente`, -1 with none) and computes
    // nothing. The filters stay as they are. False with the message when the
    // listing failed: grid and codes are then left as they were.
    bool ElencaColonneBI(QString *errore);
    int codiceCorrente = -1;

    // Colours rows 1 to 82 of a column from 2 on against ParamBI.ini, read
    // once for the column; rows 83 to 85 and column 1 are never touched.
    // The month matrix colours its rows 1 to 44 and any column from 1 on.
    // No file is no thresholds (every row white); a file that is there and
    // cannot be read gives false with the message, the colours left as they
    // were: painted white, the column would claim that no row has any.
    bool ColoraColonnaBI(int colonna, QString *errore = nullptr);

    // The cost file of the statistics folder.
    static QString percorsoQzbi();

private:
    // What a column that is a period of its own reads before it is computed.
    struct Periodo {
        CifreBI totale, periodo;
        Amount metriTutti, valoreTutti, giorniTutti, metriAnni, ricavi;
        int64_t giorniPrevisti = 0;
        QHash<QString, Amount> minutiOrologio, tempoOperatore;
    };
    bool preparaRun(QString *errore);
    bool preparaPeriodi(const QString &firma, QString *errore);
    // The operator statistic's reads for the periods: each operator's
    // department into m_reparti, and by period his clock minutes and his own
    // work time, keyed by chiaveOperatore.
    bool leggiOperatori(const QList<PeriodoStatistica> &periodi, QList<QHash<QString, Amount>> &orologio,
                        QList<QHash<QString, Amount>> &tempo, QString *errore);
    QString firmaSelezione() const;
    QString chiaveDelCampo() const;
    QString chiaveOperatore(const QString &codice) const;

    ProfiloMatrice m_profilo;
    QString m_conn;
    bool m_pronto = false;
    CifreBI m_totale, m_periodo;
    QHash<QString, CifreBI> m_gruppi;
    Amount m_metriTutti, m_valoreTutti, m_giorniTutti;
    Amount m_metriAnni; // month matrix: the selection's metres over the whole years of the period
    int64_t m_giorniPrevisti = 0;
    // The operator statistic: department, clock minutes and own work time per operator.
    QHash<QString, QString> m_reparti;
    QHash<QString, Amount> m_minutiOrologio, m_tempoOperatore;
    std::optional<Amount> m_ricaviPronti; // the period's revenue when already read
    QList<PeriodoStatistica> m_daPreparare;
    QHash<PeriodoStatistica, Periodo> m_pronti;
    QString m_firmaPronti; // the selection the prepared periods were read with
};

} // namespace tz::stats
