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
//    "Logo_PKL_PERS1"), pezzaRiga() (the first column's text), coppieAltezza()
//    (which measured widths "alt.inferiori" caps), testoMetriDispo() (the
//    work order's length text).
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

struct TabellaCompattaPL {
    const char *titolo = "Packing-List P";
    std::vector<CellaPL> testata, intestazioni, riga, piedeBagno, piedeDispo, piedeLista;
    std::vector<LineaPL> lineeTestata, lineeRiga, lineePiedeBagno, lineePiedeDispo, lineePiedeLista;
    rpt::Tw altezzaRiga = 120, altezzaPiedeBagno = 345, altezzaPiedeDispo = 375;
    // The captions by language and unit shared with the model, then the
    // layout's own, written after them (nullptr: the earlier text stands).
    CaptionLayoutPL caption;
    std::span<const SezioniPlVoce> captionProprie;
};

// The model's table (actPLDorvaP).
const TabellaCompattaPL &tabellaCompattaPL();

// Editing a layout's copy of a table: a cell by name to change in place
// (the table must have it); a rule replaced by name (added when missing).
CellaPL &cellaPL(std::vector<CellaPL> &celle, const char *nome);
void sostituisciLineaPL(std::vector<LineaPL> &linee, const LineaPL &nuova);

class CompactPackingList : public LayoutPL {
public:
    CompactPackingList();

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
    // Footers: the dye lot's length and caption, the work order's length,
    // the list's length and barcode.
    virtual void piedeBagnoBeforePrint();
    virtual void piedeDispoBeforePrint();
    virtual void piedeListaBeforePrint();

    // ---- single switches -------------------------------------------------
    // Whether the heading follows "Logo_PKL_PERS1" of optTipoLogo (the
    // model does; a layout that does not always takes the customer's logo
    // or logo.jpg).
    virtual bool logoPersonale() const { return true; }
    // The logo the heading's BeforePrint loads over the Format's (the
    // model: the customer's own file, when it has one and no personal
    // logo is asked for).
    virtual void logoTestata();
    // The captions of the heading for the language and unit.
    virtual void scriviCaption(int lingua, bool yarde);
    // The first column of the row: the piece identifier in LBLPEZZA.
    virtual void pezzaRiga();
    // The (measured, declared) width pairs "alt.inferiori" caps.
    virtual std::vector<std::pair<const char *, const char *>> coppieAltezza() const;
    // The work order's length as printed in metres (nullopt: no piece has
    // a length): one decimal, grouped.
    virtual QString testoMetriDispo(const std::optional<Amount> &metri) const;

    // ---- for the handlers --------------------------------------------------
    int lingua() const;
    bool yarde() const;
    // The gross metres of the list (and work order) from the database.
    std::optional<Amount> metriLordi(const QString &lista, const std::optional<QString> &dispo) const;
    // "###,##0.0" of the metres rounded to one decimal, halves to even; 0
    // when there are none.
    static QString metriUnDecimale(const std::optional<Amount> &metri);
    // A printed length in yards: the yards of its text, as plain text.
    static QString inYarde(const QString &testo);
    // The list's barcode from the list's date and number into bcode1 and
    // bcode2, shown only under BCBolla "s"; the list footer's height
    // follows.
    void codiceBarreLista();
    const TabellaCompattaPL &tabella() const { return m_tabella; }

    int64_t numpag = 0;
    // zerirad.ini: [Zerirad] IdPezza, [Varie] BCBolla, [Portale] PKL, read
    // once per run.
    QString m_idPezza, m_bcBolla, m_pkl;

private:
    void leggiImpostazioni();
    void ricordaDisegno();
    void nascondiNetti();
    // The averages of weights no piece carries: empty, not 0.
    void medieSenzaPesi(std::initializer_list<std::pair<const char *, const char *>> medie);
    QString numerazione(const QString &cliente);
    const TabellaCompattaPL &m_tabella;
    std::vector<std::pair<QString, QString>> m_captionDisegno;
    std::map<QString, QString> m_numerazioni;
    bool m_letto = false;
};

} // namespace tz::reports::packinglist
