#pragma once
// The personnel cost of a period: the paid time of the staff priced operator
// by operator and day by day (department 1 from the time clock, operators of
// other departments from their inspection times, the staff of departments 2
// onwards from the clock less their piece time or from fixed hours), the
// other cost items of the cost file valued by their unit, and the three
// totals the indicator matrix reads.
//
// The result is a table of 17 parallel text columns, built as the office
// has always seen it: every running cell holds the whole minutes it shows
// after each day, costs are read back at the two decimals shown, and totals
// are sums of shown values. Each cell keeps its number beside its text.
//
// An operator's pieces are those of his code in any case and with any
// blanks after it; but a code kept under both spellings ("P1" and "P1 ",
// the one blank an importer leaves) is two operators, each with the pieces
// of his own spelling (a piece of a spelling no operator holds is the other
// spelling's).
//
// Reads are set-based: one grouped query each for the operators, the clock
// rows by badge and day, the piece seconds by operator and day and the piece
// sums by operator; the day loop then runs in memory. A failed read stops the
// run with one message naming the step, and so does a cost or sum beyond
// what an amount holds; no totals are handed over then.
#include "platform/amount.h"
#include "quality/statistiche.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <optional>

namespace tz::stats {

inline constexpr int kColonneCosto = 17;

struct CellaCosto {
    QString testo;
    Amount valore; // the text read back as a number (0 when it is none)
};

// The 17 columns, each a list of its own; every row gives each column one
// item (empty where it has nothing to show), so row i is item i of every
// column.
class TabellaCosto {
public:
    void aggiungi(int colonna, const QString &testo);
    // The same text to every column: a separator or an empty row.
    void rigaUniforme(const QString &testo);
    // Rewrites the last item of a column.
    void sostituisciUltima(int colonna, const QString &testo);
    const CellaCosto &ultima(int colonna) const { return m_colonne[colonna].back(); }
    int lunghezza(int colonna) const { return int(m_colonne[colonna].size()); }
    // The item, or the empty text past the end of the column.
    QString testo(int colonna, int riga) const;
    Amount valore(int colonna, int riga) const;
    int righe() const { return lunghezza(0); }
    // Columns 1 to 16 right-aligned in their widths, on every row of column 1.
    void allinea();
    // One line per row, the 17 texts separated by "|".
    QString dump() const;

private:
    std::array<QList<CellaCosto>, kColonneCosto> m_colonne;
};

// The three figures the matrix reads back, as the text boxes hold them.
struct TotaliCosto {
    QString tottempo;    // paid minutes closed by "reparto: 1"
    QString totcosti;    // personnel cost of the run
    QString totcostitot; // with the other cost items
};

// What differs between the entry points; one loop serves them all.
struct ProfiloCosto {
    QString nome;
    // Department 1 weekdays: the clock's declared overtime taken first; without
    // it the 480-minute split is the only rule.
    bool straordinarioDichiarato = true;
    // Department 1 counts only clock rows of a badge that some operator not of
    // department "666" carries.
    bool escludi666 = true;
    // The operators of other departments paid on their inspection times.
    bool altriDaPezze = true;
    // The departments listed one by one after "reparto: 1".
    int primoReparto = 2;
    int ultimoReparto = 99;
    // The cost file in the statistics folder.
    QString fileCosti = QStringLiteral("qzbi.ini");
    // Monthly runs, the older one included: the page label counts whole
    // pages of the table rather than the one-row steps of the page buttons.
    enum class ContaPagine { PerRiga, PerPagina };
    ContaPagine contaPagine = ContaPagine::PerRiga;
    // Where the totals go: the period matrix, the matrix by month, or
    // nowhere (the run only fills the form's own table).
    enum class Destinazione { MatricePeriodo, MatriceMensile, Nessuna };
    Destinazione destinazione = Destinazione::MatricePeriodo;
    // The routine of frmStatPers that runs this profile.
    QString puntoIngresso;

    // Older and interactive routines.
    // The last section of the cost file the run values (sections from 000).
    int ultimaVoce = 899;
    // An item of a known unit whose unit value is empty or no number stops
    // the run (the month, older and form's own routines) rather than costing nothing.
    bool valoreUnitarioObbligatorio = false;
    // The shown name of an operator whose inspection times earn no paid
    // minutes among the other operators (his net and gross times still
    // show); empty: every operator earns them.
    QString senzaMinutiPezze;

    static ProfiloCosto Periodo();        // CalcolaCostoPerso
    static ProfiloCosto Mese();           // CalcolaCostoPersoStorico
    static ProfiloCosto MeseAP();         // CalcolaCostoPersoStoricoAP: last year's cost file
    static ProfiloCosto MeseVecchio();    // CalcolaCostoPersoStorico2: departments 2 to 9
    static ProfiloCosto PeriodoVecchio(); // CalcolaCostoPerso2: departments 2 to 9
    static ProfiloCosto Interattivo();    // cmdCalcola2: nothing handed over
    // The profile of a routine's name; nullopt for an unknown name.
    static std::optional<ProfiloCosto> perIngresso(const QString &nome);
};

struct EsitoCosto {
    TabellaCosto tabella;
    std::optional<TotaliCosto> totali; // none when the run stopped or hands nothing over
    ProfiloCosto::Destinazione destinazione = ProfiloCosto::Destinazione::Nessuna;
    QString errore;                    // the message of a run that stopped
    bool riuscito() const { return errore.isEmpty(); }
};

// The cost file `nome` of the statistics folder (the ParBI setting), and
// that file as a message names it: the workstation's own path, with the
// file's name as it is found there.
QString fileDeiCosti(const QString &nome = QStringLiteral("qzbi.ini"));
QString nomeFileDeiCosti(const QString &nome = QStringLiteral("qzbi.ini"));

// A number as the columns show it.
QString testoMinuti(Amount v);  // "###,##0"
QString testoImporto(Amount v); // "###,##0.00"

// The running cells of an operator's day loop: whole minutes after each day.
struct MinutiGiorno {
    Amount ord, str, dom, pagato;
};
// The day's piece minutes from its gross seconds: paid at 1.1 times.
double minutiPezze(Amount secondi);
// One day added to the cells; the weekday as Qt counts it (1 Monday, 7 Sunday).
// Department 1: the clock minutes, the declared overtime taken first.
void giornoReparto1(MinutiGiorno &c, int giornoSettimana, Amount orologio, Amount dichiarato);
// Operators paid on their piece minutes.
void giornoDaPezze(MinutiGiorno &c, int giornoSettimana, double pezzi);
// Staff on the clock: the clock minutes less the piece minutes.
void giornoOrologio(MinutiGiorno &c, int giornoSettimana, Amount orologio, double pezzi);
// Staff on fixed hours: the fixed minutes less the piece minutes, weekdays only.
void giornoOreFisse(MinutiGiorno &c, int giornoSettimana, Amount fisse, double pezzi);

// The CSV file of the table: one line per row, the columns in the order
// 0, 1, 2, 12, 6, 3, 9, 7, 4, 10, 8, 5, 11, 16, 13, 14, 15, each text as it
// stands followed by ";", CR LF, Windows-1252; a ";" inside a text becomes
// a blank, a character the code page cannot hold a "?" and a text a
// spreadsheet would run as a formula gets an apostrophe in front, each
// change listed in `sostituzioni` for the caller to say (the apostrophe once
// for each such text). Written whole through a temporary file; the error,
// or empty.
QString esportaCsvCosto(const TabellaCosto &t, const QString &percorso, QStringList *sostituzioni = nullptr);

// The view of page n (from 1): the heading row, then rows n to n + nElem - 1;
// rows past the end of a column are empty. Each column is one list.
std::array<QStringList, kColonneCosto> paginaCosto(const TabellaCosto &t, int n, int nElem);
// Pages of a table whose page n starts at row n: the last page ends on the
// last row; at least 1. By whole pages: the rows after the heading row
// divided by the page size, rounded up.
int pagineCosto(const TabellaCosto &t, int nElem,
                ProfiloCosto::ContaPagine modo = ProfiloCosto::ContaPagine::PerRiga);

class CostoPersonale {
public:
    // A run of its own: CostoPersonalePeriodi with this one period.
    explicit CostoPersonale(ProfiloCosto profilo, QString connessione = {});
    EsitoCosto calcola(QDate dal, QDate al) const;
    const ProfiloCosto &profilo() const { return m_profilo; }

private:
    ProfiloCosto m_profilo;
    QString m_connessione;
};

// The runs of several periods sharing their reads: the operators, the clock
// rows and the piece seconds of the days from the first period's start to
// the last one's end are read once, the piece sums by operator grouped by
// period in the same pass, and the other items' quantities of every period
// in one grouped read when a run first asks for one. Each run gives what a
// run of its own period gives.
class CostoPersonalePeriodi {
public:
    explicit CostoPersonalePeriodi(QList<PeriodoStatistica> periodi, QString connessione = {});
    ~CostoPersonalePeriodi();
    CostoPersonalePeriodi(const CostoPersonalePeriodi &) = delete;
    CostoPersonalePeriodi &operator=(const CostoPersonalePeriodi &) = delete;

    // The run of one of the periods with a profile; a period not listed
    // is read on its own.
    EsitoCosto calcola(const ProfiloCosto &profilo, QDate dal, QDate al);

private:
    struct Stato;
    std::unique_ptr<Stato> m_s;
};

// The join of the clock rows to their operator in a statement: a badge is
// the operator's whatever the case it is written in and with the blanks
// after it padded away, as the cost run pairs them.
QString joinTimbratureOperatori();

} // namespace tz::stats
