#pragma once
// The compact ("pulito") packing lists: portrait, the piece table 11520
// twips wide. For every work order a heading on a new page (logo, title,
// list number, date and page, customer, article and customer-article boxes,
// the column headings), repeated on every further page of the work order,
// also on a page that holds only its totals; one compact row per piece;
// totals per dye lot, per work order (with its packing-list note) and per
// list, with the list's barcode. Five languages, metres or yards.
//
// How a compact layout is made
// ----------------------------
// 1. Its look is data: a TabellaCompattaPL. Start from the model's,
//    tabellaCompattaPL(), and edit your copy once (a static built by a
//    lambda, as the full family does):
//      - cells (CellaPL: name, box, column, design text, format, alignment,
//        shown, engine total, font) of the heading block (testata), the
//        column headings (intestazioni), the row (riga) and the three
//        footers (piedeBagno, piedeDispo, piedeLista): sostituisciCellaPL
//        to move or add one, togliCellaPL to take one out,
//        nascondiCellaPL to lay one out hidden;
//      - cellaPL to change one cell in place;
//      - the rules of each band (linee*), drawn as given (LineaPL):
//        sostituisciLineaPL to move or add one;
//      - the band heights (altezza*) and the caption "Packing-List ...";
//      - the captions by language and unit (caption: heading boxes, column
//        headings, the metre and yard headings; SezioniPlVoce rows of
//        Italian, English, French, German, Spanish). A nullptr text leaves
//        the design text standing; every heading print starts again from
//        the design texts, so a work order never keeps the captions of the
//        one before. The layout's own captions go in captionProprie,
//        written after the shared ones (nullptr there: the shared text
//        stands): ActPLDorvaPC's English order caption is one.
// 2. Its class derives from CompactPackingList, passes the table to the
//    protected constructor, and overrides only the handlers or the
//    single switches below where its behaviour differs (calling the base
//    for what it keeps). The switches: logoPersonale() (the model reads
//    "Logo_PKL_PERS1"), logoDelCliente() (the model prints the customer's
//    logo), pezzaRiga() (the first column's text), numerazioneDelCliente()
//    (the customer's own numbering names the piece), coppieAltezza()
//    (which measured widths "alt.inferiori" caps), testoMetriDispo() and
//    testoMetriLista() (the work order's and the list's length text).
//    A handler that adds to the model's calls it first: ActPLDorvaPNet's
//    row and footers compute their net weights after the model's steps.
//    A value carried between bands lives in a (hidden) control of the table,
//    read with text() and written with setText().
// 3. Register it by class name in registerPackingListLayouts, and add it
//    to the compact tests' registry walk (PDF, database) in
//    tests/reports/packinglist_compatto_test.cpp; tests/reports/
//    fixturecompattapl.h runs any compact layout on the small list.
//
// The hidden fields `lingua` (language code "0" to "4") and `lblyarde`
// (unit, "Y" yards) of the heading carry the work order's language and unit
// to the rows and footers: lingua() and yarde() read them.
#include "layoutpl.h"
#include "sezionipl.h"

#include <QImage>

#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tz::reports::packinglist {

// A rule of a band, from (x1, y1) to (x2, y2).
struct LineaPL {
    const char *nome;
    rpt::Tw x1, y1, x2, y2;
};

// A framed box or picture of the heading, by name.
struct RiquadroPL {
    const char *nome;
    rpt::TwRect box;
};

struct TabellaCompattaPL {
    const char *titolo = "Packing-List P";
    rpt::Tw altezzaTestata = 6525;
    // The heading's picture, its framed boxes, the top of its "Pg. n / m"
    // line; the points marker in the page header or, with puntiInTestata,
    // in the heading; the left edge of the list's barcodes.
    rpt::TwRect logo{283, 425, 5386, 1134};
    std::vector<RiquadroPL> riquadri{{"Shape11", {283, 1559, 2268, 425}},
                                     {"Shape10", {283, 1559, 4678, 1701}},
                                     {"Shape12", {7228, 3118, 4252, 1984}},
                                     {"Shape13", {283, 3402, 4678, 1700}}};
    rpt::Tw altoPagina = 2268;
    rpt::TwRect punti{10346, 283, 1134, 851};
    bool puntiInTestata = false;
    rpt::Tw sinistraBarre = 3827;
    std::vector<CellaPL> testata, intestazioni, riga, piedeBagno, piedeDispo, piedeLista;
    std::vector<LineaPL> lineeTestata, lineeRiga, lineePiedeBagno, lineePiedeDispo, lineePiedeLista;
    rpt::Tw altezzaRiga = 120, altezzaPiedeBagno = 345, altezzaPiedeDispo = 375;
    // Lists that print each piece's defects under it: the row heads a group
    // on the piece (GroupHeader2 on KQ02_NUM_PEZZA), every row of the query
    // is one defect line (Detail, cells `difetto`), and GroupFooter2 closes
    // the piece. Otherwise the row is the Detail and `difetto` is unused.
    bool difettiPerPezza = false;
    std::vector<CellaPL> difetto;
    std::vector<LineaPL> lineeDifetto;
    rpt::Tw altezzaDifetto = 165;
    // The captions by language and unit shared with the model, then the
    // layout's own, written after them (nullptr: the earlier text stands).
    CaptionLayoutPL caption;
    std::span<const SezioniPlVoce> captionProprie;
};

// The model's table (actPLDorvaP).
const TabellaCompattaPL &tabellaCompattaPL();

// The compact lists' page: the frame 330 twips inside the paper and the
// credit line up the left edge, drawn on the current page.
void disegnaPaginaCompattaPL(LayoutPL &layout);

// Editing a layout's copy of a table: a cell by name to change in place
// (the table must have it); a rule replaced by name (added when missing).
CellaPL &cellaPL(std::vector<CellaPL> &celle, const char *nome);
void sostituisciLineaPL(std::vector<LineaPL> &linee, const LineaPL &nuova);

class CompactPackingList : public LayoutPL {
public:
    CompactPackingList();
    // The K7 list's options name its own bands and fields: "Difetti" its
    // defect lines (Detail) and piece footer (GroupFooter2), which here are
    // the piece row, or in the lists that print each piece's defects under
    // it their own defect lines and piece footer, and "Note PL" its note
    // field fldNote, which here (the notes lists) is the piece's comment line.
    bool restaAiNascondi(const QString &nome) const override;
    // The full lists' "Rapporto" shows their ratio column Field322; here it
    // is the heading's hidden gross metres of the piece the heading is bound
    // to, no figure of the work order's. "minimo + scelta" shows the grade
    // lbldato5, which a list that lays it under the piece's identifier
    // keeps hidden.
    bool restaNascosto(const QString &nome) const override;
    // "standard + note"'s steam box moves that list's stability fields
    // Field307 and lbldato23b to the steam results; here they are the
    // washing stability (Hoffman test), under its own heading.
    bool restaLegato(const QString &nome) const override;

protected:
    explicit CompactPackingList(const TabellaCompattaPL &tabella);

    // ---- handlers of the bands ----------------------------------------
    // Heading: Format (page number, logo, net column under IdPezza
    // "generale"), BeforePrint (logo, language, destination, unit,
    // captions), AfterPrint (the portal PDF name).
    virtual void testataFormat();
    virtual void testataBeforePrint();
    virtual void testataAfterPrint();
    // Row: Format (lengths in yards, net column), BeforePrint (first column,
    // lengths rounded, "alt.inferiori").
    virtual void dettaglioFormat();
    virtual void dettaglioBeforePrint();
    // A defect line (lists with difettiPerPezza): Format and BeforePrint;
    // the base prints the bound columns as read.
    virtual void difettoFormat() {}
    virtual void difettoBeforePrint() {}
    // Footers: the dye lot's length and caption, the work order's length,
    // the list's length and barcode.
    virtual void piedeBagnoBeforePrint();
    virtual void piedeDispoBeforePrint();
    virtual void piedeListaBeforePrint();
    // The list's barcode ("BCBolla" "s" and a date) and the list footer's
    // height with or without it.
    void codiceBarreLista();

    // ---- single switches -------------------------------------------------
    // Whether the heading follows "Logo_PKL_PERS1" of optTipoLogo (the
    // model does; a layout that does not always takes the customer's logo
    // or logo.jpg).
    virtual bool logoPersonale() const { return true; }
    // Whether the heading prints the customer's own logo when it has one
    // (a layout that does not always prints logo.jpg).
    virtual bool logoDelCliente() const { return true; }
    // The logo the heading's BeforePrint loads over the Format's (the
    // model: the customer's own file, when it has one and no personal
    // logo is asked for).
    virtual void logoTestata();
    // The captions of the heading for the language and unit.
    virtual void scriviCaption(int lingua, bool yarde);
    // The first column of the row: the piece identifier in LBLPEZZA.
    virtual void pezzaRiga();
    // Whether a customer with its own numbering ("C") gets its pieces named
    // by their global number.
    virtual bool numerazioneDelCliente() const { return true; }
    // Whether that numbering also names a piece without a global number,
    // read as number 0 (nine zeros), rather than leaving it its work order
    // and progressive.
    virtual bool numerazioneSenzaGlobale() const { return false; }
    // The (measured, declared) width pairs "alt.inferiori" caps.
    virtual std::vector<std::pair<const char *, const char *>> coppieAltezza() const;
    // The work order's length as printed in metres (nullopt: no piece has
    // a length, an empty total): one decimal, grouped.
    virtual QString testoMetriDispo(const std::optional<Amount> &metri) const;
    // The net column that pieces known by their global number (IdPezza
    // "generale") do without: its heading and its row field.
    virtual std::vector<const char *> colonneNette() const { return {"lblINT10", "lbldato18"}; }
    // The page counter printed after a blank, the sign's place of the
    // number's text (the lists with defects and the minimal lists).
    virtual bool paginaConSpazio() const { return false; }
    // The list's length as printed in metres; the model's as the work
    // order's.
    virtual QString testoMetriLista(const std::optional<Amount> &metri) const;

    // ---- for the handlers --------------------------------------------------
    int lingua() const;
    bool yarde() const;
    // The gross metres of the list (and work order) from the database.
    std::optional<Amount> metriLordi(const QString &lista, const std::optional<QString> &dispo) const;
    // The gross metres of the work order that closes: over the work-order
    // numbers its pieces carry, one for a work order on file; the group of
    // pieces whose work orders are gone holds several, each counted.
    std::optional<Amount> metriLordiDispo() const;
    // The dye lot's length as the engine sums it; empty in a table that
    // counts the lot's lengths (contaMtBagno) when none of its pieces has one.
    QString metriBagno() const;
    // "###,##0.0" of the metres rounded to one decimal, halves to even.
    static QString metriUnDecimale(Amount metri);
    // A printed length in yards: the yards of its text, as plain text.
    static QString inYarde(const QString &testo);
    // A length total as its footer prints it: in yards when the work order
    // prints in yards. A total that is empty (no piece with a length) stays
    // empty in either unit: the yards of nothing would read as 0 measured.
    QString totaleNellUnita(const QString &metri) const;
    const TabellaCompattaPL &tabella() const { return m_tabella; }
    // The averages and sums of weights no piece carries (the count beside
    // each, where the table has both, is 0): empty, not 0.
    void totaliSenzaValori(std::initializer_list<std::pair<const char *, const char *>> totali);
    // Hides colonneNette() under IdPezza "generale".
    void nascondiNetti();
    // Takes the design captions the headings start from now, at build,
    // rather than at the start of the run: a layout whose headings are text
    // fields keeps none of the captions the print form writes by name (the
    // minimal lists' points headings print over counts per square metre).
    void disegnoDallaCostruzione();
    // "alt.inferiori": a measured width above the declared one prints the
    // declared one (the pairs of coppieAltezza()).
    void limitaAltezze();
    // A row's length field in yards, and rounded to two decimals (halves to
    // even), written as they come, past the field's pattern.
    void lunghezzaInYarde(const char *nome);
    void lunghezzaArrotondata(const char *nome);

    int64_t numpag = 0;
    // zerirad.ini: [Zerirad] IdPezza, [Varie] BCBolla, [Portale] PKL, read
    // once per run.
    QString m_idPezza, m_bcBolla, m_pkl;

private:
    void leggiImpostazioni();
    void ricordaDisegno();
    // Notes the work order of the row in the work-order group it prints in.
    void registraDispoRiga();
    QString numerazione(const QString &cliente);
    const TabellaCompattaPL &m_tabella;
    std::vector<std::pair<QString, QString>> m_captionDisegno;
    // The heading's picture as designed, taken when the run starts.
    QImage m_logoDisegno;
    std::map<QString, QString> m_numerazioni;
    // The heading's group the rows are in (the list and the work order's
    // number, empty for pieces whose work order is gone) and the work
    // orders of its pieces.
    std::optional<QString> m_gruppoDispo;
    std::vector<QString> m_dispoGruppo;
    bool m_letto = false;
    bool m_disegnoFisso = false;
};

} // namespace tz::reports::packinglist
