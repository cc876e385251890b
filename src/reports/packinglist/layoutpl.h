#pragma once
// What every packing-list layout shares: the print options it is handed
// (ParametriPL, whose txtPdfPortale it writes back), the few look-ups it
// makes besides its rows (settings, customer logo and numbering, grade sums
// per lot and work order, the norm's grade notation, washing tests) and the
// number forms its handlers use.
//
// The look-ups are a table of functions: the program's come from the
// database and zerirad.ini (serviziPLDalDatabase); tests put their own.
#include "codicebarrepl.h"
#include "parametripl.h"

#include "platform/amount.h"
#include "platform/dbvalue.h"
#include "platform/report/report.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

namespace tz::reports::packinglist {

// The notation of a norm's grades 1, 2, 3.
struct NotazioneNormaPL {
    bool abc = false;    // A, B, C
    bool zero = false;   // 0, 1, 2
    bool cinque = false; // 1, 2, 5
};

// A sum over the pieces of one list and one work order (and one dye lot when
// given), read from the database independently of the printed rows.
struct SommaPL {
    // KQ02_MT_LORDI; KQ02_MT_LORDI less its allowance (a piece without one
    // adds its gross metres: dropping it would shorten the total);
    // KQ02_MTCOMME; KQ02_BONIFICO
    enum class Misura { Lordi, Netti, Commerciali, Bonifico };
    Misura misura = Misura::Lordi;
    qint64 lista = 0;
    // The work order as a piece of the group stores it (the importer's
    // blank kept), or trimmed: either spelling's pieces unless both stand.
    QString dispo;
    std::optional<QString> bagno;
    // A grade (pieces that are no scrap: below 9000 or without a
    // progressive), or nullopt: the scrap pieces (9000 and above).
    std::optional<int> scelta;
    // The pieces of these notes alone, each compared as the notes list
    // orders them (letter case aside, without the blanks after it, none as
    // empty); empty: whatever their note.
    std::vector<QString> note;
};

// The totals of a list's pieces, read apart from the printed rows (one
// row per piece): gross metres are nullopt as soon as one piece lacks
// them; the allowance, the panels, the net weight and the declared metres
// are nullopt while no piece held an allowance or a panel, was weighed or
// declared a length (one at 0 did), a piece without one adding nothing.
struct TotaliPezzeListaPL {
    qint64 pezze = 0;
    std::optional<Amount> lordi, bonifico, pannelli, peso, dichiarati;
};

// The balance of a list's work orders: their load metres and the gross
// metres of all their pieces, whatever list holds them. Each nullopt when
// none of them records it (no work order a load, no piece a length): a
// figure never recorded is no 0, which would print as the balance.
struct SaldoDispoListaPL {
    std::optional<Amount> carico, ispezionati;
};

struct ServiziPL {
    // zerirad.ini of the program folder; a missing key reads empty.
    std::function<QString(const QString &sezione, const QString &chiave)> impostazione;
    std::function<QString(const QString &cliente)> logoCliente;        // KQ12_LOGOPL
    std::function<QString(const QString &cliente)> numerazioneCliente; // KQ12_NUMCOMP
    // The washing tests of a work order, "T1 / C1" (" / " when none); the
    // code as the work order stores it, the importer's blank kept.
    std::function<QString(const QString &dispo)> lavaggio;
    std::function<QString(const QString &scelta, const QString &norma)> valoreNorma;
    std::function<NotazioneNormaPL(const QString &norma)> notazione;
    // 0 when no piece matches; nullopt when pieces match and none of them
    // holds the measure (a grade whose pieces were never measured). A
    // failed read throws (the run stops with the message).
    std::function<std::optional<Amount>(const SommaPL &)> somma;
    // A piece comment with its codes written out in a language code (0
    // Italian to 4); unset: the comment as stored. A failed read throws.
    std::function<QString(const QString &testo, int lingua)> descrizioneCommento;
    // The second language of a norm (KQ11_LING2), as stored; empty when the
    // norm has none or is missing. A failed read throws.
    std::function<QString(const QString &norma)> secondaLinguaNorma;
    // The gross metres of every piece of a list, and of one of its work
    // orders when given, whatever the printed rows leave out; nullopt when
    // no piece has a length. A failed read throws (the run stops with the
    // message).
    std::function<std::optional<Amount>(qint64 lista, const std::optional<QString> &dispo)> metriLordi;
    // The grade a piece's norm gives it now ("0" to "3", "9" for scrap;
    // empty when it cannot be reached).
    std::function<QString(const QString &dispo, Amount progressivo)> sceltaPezza;
    // The descriptions of a piece's defects (by its global number) in a
    // language code (0 Italian to 4), "; " between them; empty when none.
    std::function<QString(int lingua, Amount pezza)> descrizioniDifetti;
    // The largest skew recorded on a piece (its "STF" and "STS" defect
    // rows' KQ03_A_METRI), as stored; empty when it has none. A failed
    // read throws (the run stops with the message).
    std::function<QString(Amount pezza)> sbiegoPezza;
    // Both read failures throw (the run stops with the message).
    std::function<TotaliPezzeListaPL(qint64 lista)> totaliPezzeLista;
    std::function<SaldoDispoListaPL(qint64 lista)> saldoDispoLista;
    QString cartellaProgramma;
    QString piedeStampa; // the credit line written along the page
};

// The program's look-ups, on the connection given (empty: the main one).
ServiziPL serviziPLDalDatabase(const QString &connection = {});

// A key of the workstation's zerirad.ini as the packing-list layouts and
// slips read it, afresh at every call; empty when the file or the key is
// missing. A file that stands but cannot be read (no right to it, a share
// not reached) throws: its keys read as unset would print the pieces under
// another number, without the barcode and the portal copy in another
// folder, as if the workplace had none.
QString impostazioneZeriradPL(const QString &sezione, const QString &chiave);

// The packing-list logo file (KQ12_LOGOPL) of the customer the code names,
// as stored; empty for a code that names none (no number, 0, below 0) or
// parameters without one. A read that fails throws: the program's own
// logo would print in the customer's place.
QString logoClientePL(const QString &cliente, const QString &connection = {});

// Base of the packing-list layouts: the block of options and the look-ups
// are handed over before the run (a layout made by the registry starts from
// the defaults of a form just loaded and the program's look-ups).
class LayoutPL : public rpt::Report {
public:
    LayoutPL();
    void imposta(ParametriPL *parametri, ServiziPL servizi);
    // The runner's hide boxes name each column's controls as the standard
    // list lays them out. A layout that holds another column's value under
    // one of those names keeps that control (true) whatever the boxes say.
    virtual bool restaAiNascondi(const QString &) const { return false; }
    // Whether `nome` is one of `nomi`, in any case (the report's names compare so).
    static bool traINomi(const QString &nome, std::initializer_list<const char *> nomi);
    // Its switches show other print types' controls by name too. A layout
    // that holds something else under one of those names keeps that control
    // hidden (true) whatever the switches say.
    virtual bool restaNascosto(const QString &) const { return false; }
    // And they bind other print types' fields to other columns by name: a
    // layout that holds its own value under one of those names keeps its
    // column (true).
    virtual bool restaLegato(const QString &) const { return false; }
    ParametriPL &parametri() { return *m_parametri; }
    const ParametriPL &parametri() const { return *m_parametri; }
    const ServiziPL &servizi() const { return m_servizi; }
    QString impostazione(const QString &sezione, const QString &chiave) const;
    // The print type whose row order the layout's groups are built on, or
    // -1 when the print types selected on the form decide (queryDatiPL).
    virtual int tipoOrdinePL() const { return -1; }

    // The packing-list handlers write the lengths and totals they compute
    // as plain numbers (numeroPL, yardePL, the sums of the footers) and
    // print them in the pattern their column is laid out with: a field with
    // an output format shows such a number formatted ("98" as "98,00"); any
    // other text, and every text of a field without one, as written. The
    // runtime itself leaves a written text alone (rpt::Field::setText).
    void setText(const QString &control, const QString &text);

    // The list footer's barcode check, held for the whole print.
    ControlloCodiceBarrePL &controlloCodiceBarre() { return m_controlloCodice; }

private:
    ControlloCodiceBarrePL m_controlloCodice;
    ParametriPL m_propri;
    ParametriPL *m_parametri = &m_propri;
    ServiziPL m_servizi;
};

// ---- number forms of the handlers ---------------------------------------
// A field's text as an amount (NullInValuta of the text).
Amount valorePL(const QString &testo);
// The same text read as a number the way a computing step needs it:
// nullopt for an empty or non-numeric text, which never stands for 0 (a
// piece without gross metres has no difference and no net to compute).
std::optional<Amount> importoPL(const QString &testo);
// A width kept as text (KQ02_ALTEZZA_P and its kin) as its centimetres: an
// older save kept "150.0" with the point typed for the decimal comma, which
// the regional reading takes for 1500. nullopt for an empty or non-numeric
// text.
std::optional<Amount> larghezzaPL(const QString &testo);
// "alt.inferiori": a measured width above the declared one. Both read as
// the fields show them, so a width kept with the point for its comma
// ("148.5") is 148,5 cm, not the 1485 that would cap it. A piece without a
// declared width (empty, not a number, 0) is never above it.
bool altezzaOltreDichiarataPL(const QString &rilevata, const QString &dichiarata);
// A plain regional number: no grouping, only the decimals needed ("-2,5").
QString numeroPL(Amount v);
// Rounded to n decimals, halves to even.
Amount arrotondaPL(double v, int decimali);
// 100 * a / b rounded to n decimals; nullopt when b is not above 0.
std::optional<Amount> percentualePL(Amount a, Amount b, int decimali);
// The text in yards: metres x 100 / 91.4, two decimals, halves to even.
QString yardePL(const QString &testoMetri);

} // namespace tz::reports::packinglist
