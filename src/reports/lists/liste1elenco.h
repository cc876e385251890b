#pragma once
// The general list of work orders per customer and its variants: one line
// per work order (per work order and weaving mill in the weaving-mill
// variant) with its declared, inspected, delivered and held metres and its
// metres by grade, grouped by customer and by the opener's group field, with
// a total line per group and per customer. One layout, four profiles:
// - ActDispoList2: customer, then order / supplier / article (LST2A, C, D,
//   E, F, X); the caption of Label16 picks the stock or inspected reading
//   of the grade columns;
// - ActDispoListS: the spreadsheet shape (LSTSX), with first inspection
//   date, supplier, its delivery note and piece counts, no totals;
// - ActDispoList2B: customer, article, colour (LST2B);
// - ActDispoList2T: customer, article, colour, weaving mill (LST2T), every
//   figure limited to the row's weaving mill.
// Every figure of a row comes from one query on the work order's pieces; an
// open work order without declared metres shows no stock or difference.
// A query that fails stops the run: a list with figures read as 0 would
// look right and be wrong.
#include "elenco.h"

#include "platform/amount.h"

#include <QDate>
#include <array>
#include <optional>

namespace tz::reports {

enum class ProfiloElencoDispo { Generale, Pezze, Colore, Tessitura };

// What the list reads of the work-order print form at its run: "Bagni",
// the customer range (txtCampo 0 and 1), the name shown beside the first
// customer, and the print-code choice of the page frame.
struct SceltaElencoDispo {
    bool bagni = false;
    QString clienteDa;
    QString clienteA;
    QString nomeCliente;
    CodiceStampa codice;
};

// The figures of one work order's pieces (of one weaving mill when asked).
struct FigureDispo {
    Amount visitati;          // pieces below 8000 or from 9000 up
    Amount resiNonLavorati;   // pieces 8000 to 8999
    Amount consegnati;        // pieces on a packing list with a delivery note
    std::array<Amount, 4> scelta{};     // grades 1, 2, 3, 9, every number
    std::array<Amount, 4> consegnatiScelta{}; // delivered, grades 1, 2, 3 (and 5 when told), 9
    int pezzeVisitate = 0;    // worked pieces with metres
    int pezzePrima = 0;       // of them grade 1
    int pezzeSeconda = 0;     // of them grade 2
    std::optional<QDate> primaVisita; // none when a worked piece has no date, or no piece
};

// The figures of work order `dispo` (its code as its row stores it), its
// pieces found with the code or with the one blank after it an importer
// leaves, whichever of the work order and its pieces keeps it; of a code
// kept under both spellings, two work orders, each counts only the pieces
// of its own spelling; `tessitura` limits them to a weaving mill as stored,
// blanks and all (a null text: the pieces never given one; an empty one:
// those given the empty mill), as the opener groups them. `terzaConQuinta`: the delivered metres of grade 3 count grade
// 5 too. nullopt when the query fails.
std::optional<FigureDispo> figureDispo(const QString &dispo, const std::optional<QString> &tessitura,
                                       bool terzaConQuinta, const QString &connection);

// "Bagni: " and each distinct non-blank dye lot of the pieces of work order
// `dispo` (found as figureDispo finds them), ascending, each followed by "; ".
// The blanks around a lot and its letter case do not make another lot.
// nullopt when the query fails.
std::optional<QString> bagniDispo(const QString &dispo, const QString &connection);

class ActDispoListFamiglia : public rpt::Report {
public:
    explicit ActDispoListFamiglia(ProfiloElencoDispo profilo);
    ProfiloElencoDispo profilo() const { return m_profilo; }
    SceltaElencoDispo scelta; // set by the opener from the print form

private:
    void riga();
    void chiudiTotali(int livello, const QString &prefisso);
    Amount stampa(const QString &campo, Amount valore, const QString &formato = QStringLiteral("##,##0.0"));

    ProfiloElencoDispo m_profilo;
    // Totals by level: 0 customer, 1 article/group, 2 colour, 3 weaving mill;
    // eight computed columns each, as printed, and whether any row of the
    // group printed a figure there: a total of none prints none.
    std::array<std::array<Amount, 8>, 4> m_totali{};
    std::array<std::array<bool, 8>, 4> m_stampati{};
};

class ActDispoList2 : public ActDispoListFamiglia {
public:
    ActDispoList2() : ActDispoListFamiglia(ProfiloElencoDispo::Generale) {}
};
class ActDispoListS : public ActDispoListFamiglia {
public:
    ActDispoListS() : ActDispoListFamiglia(ProfiloElencoDispo::Pezze) {}
};
class ActDispoList2B : public ActDispoListFamiglia {
public:
    ActDispoList2B() : ActDispoListFamiglia(ProfiloElencoDispo::Colore) {}
};
class ActDispoList2T : public ActDispoListFamiglia {
public:
    ActDispoList2T() : ActDispoListFamiglia(ProfiloElencoDispo::Tessitura) {}
};

// The four layouts, the delivery statistics and the productivity and
// commercial summaries and the summary per supplier in the form registry, by
// class name.
void registerListe1();

} // namespace tz::reports
