/*
 * Builds a compact packing list that prints few columns and one total row, starting from the table
 * shared by the compact lists. The table function copies that table, hides or replaces most of its
 * cells and hands it to the constructor, which then adjusts the sections by name. Many cells are
 * hidden but still bound to data columns: the row and footer methods read their input from them by
 * name, so a cell renamed or removed in the table breaks a method further down. Lengths are
 * converted in both the rows and the totals when the list is in yards.
 */
#include "actpltedesco.h"

#include "actplvosk.h"

#include <QDir>

namespace tz::reports::packinglist {

using namespace tz::rpt;

// Built on the first call and kept for the life of the program; later calls return the same
// constant table. The changes are made on a copy, so the shared compact table stays as it is for
// its other users.
const TabellaCompattaPL &tabellaTedescoPL()
{
    static const TabellaCompattaPL tabella = [] {
        using A = Align;
        const auto S = Summary::None;
        TabellaCompattaPL t = tabellaCompattaPL();
        t.titolo = "Packing-List Tedesco";
        // Of the heading only the list number, the date and the page counter
        // print; the date field is Field306, and Field326 is the row's.
        togliCellaPL(t.testata, "Field326");
        togliCellaPL(t.testata, "Field325");
        // Its hidden heading is the skew list's, order caption included.
        cellaPL(t.testata, "lbltesta18").testo = "N.Ordine (p.o. N°)";
        // Hide everything first, then show the few cells that print. A cell made visible before
        // this loop would be hidden again by it.
        for (CellaPL &c : t.testata)
            c.visibile = false;
        for (const char *nome : {"lblnr", "Field45"})
            cellaPL(t.testata, nome).visibile = true;
        // The cell is renamed in place, so from here on it is found as "Field306" and no longer as
        // "flddata".
        CellaPL &data = cellaPL(t.testata, "flddata");
        data.nome = "Field306";
        data.sinistra = 4677;
        data.visibile = true;
        CellaPL &lblData = cellaPL(t.testata, "lbldata");
        lblData.sinistra = 3969;
        lblData.larghezza = 1133;
        lblData.visibile = true;
        // The counter fits between the labels the constructor places: "lblPage" ends at 3969 + 425
        // = 4394, this cell at 4394 + 708 = 5102, and "lblOf" at 5102 + 284 = 5386, where the page
        // total begins. Moving one means moving the others.
        CellaPL &pagina = cellaPL(t.testata, "txtPage");
        pagina.sinistra = 4394;
        pagina.larghezza = 708;
        pagina.visibile = true;
        CellaPL &pagine = cellaPL(t.testata, "txtPages");
        pagine.sinistra = 5386;
        pagine.larghezza = 708;
        pagine.visibile = true;
        // Hidden, with "NO" as its design text; dettaglioBeforePrint writes SI or NO into it for
        // each row.
        sostituisciCellaPL(t.testata, {"VarScelta", 10346, 2268, 709, 283, nullptr, "NO", nullptr, A::Left, false, S, 8});
        // The column captions are hidden; Field328 is the row's second width.
        togliCellaPL(t.intestazioni, "Field328");
        for (CellaPL &c : t.intestazioni)
            c.visibile = false;
        t.lineeTestata = {
            {"Line80", 283, 5244, 11480, 5244},   {"Line135", 283, 6378, 11480, 6378},
            {"Line237", 7087, 5811, 11480, 5811}, {"Line81", 283, 5244, 283, 6520},
            {"Line110", 1701, 5244, 1701, 6520},  {"Line111", 2976, 5244, 2976, 6520},
            {"Line112", 3543, 5244, 3543, 6520},  {"Line126", 4677, 5244, 4677, 6520},
            {"Line246", 5953, 5244, 5953, 6520},  {"Line128", 7087, 5244, 7087, 6520},
            {"Line130", 9638, 5244, 9638, 6520},  {"Line242", 11480, 5244, 11480, 6520},
            {"Line131", 8504, 5811, 8504, 6520},  {"Line134", 10630, 5811, 10630, 6520},
        };
        // A hidden cell that carries a column's value for the row methods. It sits at 425, below
        // the row's height of 210, and takes no room among the printed cells.
        auto nascosto = [](const char *nome, Tw l, const char *colonna, const char *testo = nullptr,
                           const char *formato = nullptr) {
            return CellaPL{nome, l, 425, 567, 142, colonna, testo, formato, Align::Left, false, Summary::None, 7};
        };
        auto dato = [](const char *nome, Tw l, Tw w, const char *colonna, const char *formato = nullptr) {
            return CellaPL{nome, l, 0, w, 142, colonna, nullptr, formato, Align::Right, true, Summary::None, 7, false,
                           "Tahoma"};
        };
        // Gross metres are bound twice: "Field323" prints them with two decimals, "lbldato7" is
        // the hidden copy. Both need the yards conversion, which is why dettaglioFormat goes
        // through the two names.
        t.riga = {
            dato("Field326", 850, 1843, "KQ02_BAGNO"),
            dato("Field327", 3685, 567, "KQ02_ALTEZZA_P"),
            dato("Field328", 8646, 567, "KQ02_ALTEZZA_P"),
            dato("Field323", 9921, 567, "KQ02_MT_LORDI", "#,##0.00"),
            nascosto("lbldato1", 283, "KQ02_COD_NUMERO_KQ01"),
            nascosto("lblproggen", 850, "KQ02_NUM_PEZZA"),
            nascosto("lbldato2", 1417, "KQ02_COD_PROG"),
            nascosto("lbldato5", 1984, "KQ02_SCELTA"),
            nascosto("LBLPEZZA", 2551, nullptr),
            nascosto("VScelta", 3118, nullptr, "*"),
            nascosto("lbldato7", 3685, "KQ02_MT_LORDI", nullptr, "#,##0.0"),
            nascosto("lbldato21", 4252, "KQ02_ALTEZZADIC"),
            nascosto("lbldato22", 4819, "KQ02_ALTEZZA_P"),
            nascosto("lbldato3", 5386, "KQ02_BAGNO"),
            nascosto("lbldato23b", 5953, "KQ02_HOFFTT", "-"),
            nascosto("Field307", 6520, "KQ02_HOFFTC"),
            nascosto("lbldato27", 7087, "KQ02_PESO_NETTO", nullptr, "#,##0.0"),
        };
        // Empty lists and a zero height replace what the copied table brought along; left out, the
        // compact list's own rules and dye-lot footer would remain.
        t.lineeRiga = {};
        t.altezzaRiga = 210;
        t.piedeBagno = {};
        t.lineePiedeBagno = {};
        t.altezzaPiedeBagno = 0;
        // "dtot6" has no column because piedeDispoBeforePrint writes it. "NUMPL" is hidden but
        // needed: piedeListaBeforePrint reads the list's id from it.
        t.piedeDispo = {
            {"Field291", 283, 0, 1843, 283, nullptr, "Tot.Dispo", nullptr, A::Left, true, S, 8, true},
            // The piece rows it prints: counted on the list's id, which every
            // row carries; a piece stored without a progressive is a row too.
            {"Field308", 1417, 0, 1134, 283, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr, A::Center, true, Summary::Count,
             8},
            {"dtot6", 4961, 0, 708, 142, nullptr, nullptr, nullptr, A::Right, true, S, 7},
            {"NUMPL", 6661, 0, 1418, 142, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr, A::Left, false, S, 7},
            {"NUMDISPO", 7795, 0, 851, 142, "KQ02_COD_NUMERO_KQ01", nullptr, nullptr, A::Left, false, S, 7},
            {"dtot15", 8646, 0, 567, 142, "KQ02_PESO_NETTO", nullptr, "#,##0.0", A::Right, false, Summary::Sum, 7},
        };
        t.lineePiedeDispo = {{"Line142", 283, 283, 11480, 283}, {"Line243", 11520, 0, 11520, 1134}};
        t.altezzaPiedeDispo = 420;
        // Every cell here is hidden: with the work-order group spanning the list, the footer above
        // already prints the list's totals.
        t.piedeLista = {
            {"Field305", 283, 0, 1417, 283, nullptr, "Tot.PKL", nullptr, A::Left, false, S, 8, true},
            {"Field309", 1417, 0, 1134, 283, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr, A::Center, false, Summary::Count,
             8},
            {"ptot6", 4961, 0, 708, 142, nullptr, nullptr, nullptr, A::Right, false, S, 7},
            {"ptot15", 8646, 0, 567, 142, "KQ02_PESO_NETTO", nullptr, "#,##0.0", A::Right, false, Summary::Sum, 7},
        };
        t.lineePiedeLista = {{"Line244", 11520, 0, 11520, 709}};
        t.caption.colonne = {};
        t.caption.colonneMetri = {};
        t.caption.colonneYarde = {};
        t.captionProprie = captionProprieVoskPL();
        return t;
    }();
    return tabella;
}

ActPLTedesco::ActPLTedesco() : CompactPackingList(tabellaTedescoPL())
{
    sectionNamed(QStringLiteral("PageHeader")).height = 3060;
    // One heading and one total row per packing list, repeated at the top
    // of every page; no dye-lot group.
    Section &testata = sectionNamed(QStringLiteral("GrpDispoHeader"));
    // Without a key a change of work order no longer closes the group, so its footer adds up the
    // whole list.
    testata.groupKey.clear();
    testata.newPageBefore = false;
    sectionNamed(QStringLiteral("grpBagnoHeader")).groupKey.clear();
    sectionNamed(QStringLiteral("grpBagnoFooter")).visible = false;
    sectionNamed(QStringLiteral("GroupFooter1")).height = 780;
    get(QStringLiteral("Image1")).visible = false;
    for (const char *n : {"Shape10", "Shape11", "Shape12", "Shape13"})
        get(QString::fromLatin1(n)).visible = false;
    get(QStringLiteral("lblPage")).rect = {3969, 2268, 425, 283};
    get(QStringLiteral("lblOf")).rect = {5102, 2268, 284, 283};
}

// ---- heading ----------------------------------------------------------------

void ActPLTedesco::testataFormat()
{
    // A counter of heading prints, as the page counter; it stops at its
    // largest value.
    if (numpag < 32767)
        ++numpag;
    // Written after the increment: a heading that finds 4 shows 5, and once 32767 is reached it
    // repeats.
    setText(QStringLiteral("txtPage"), QString::number(numpag));
    get<Picture>(QStringLiteral("Image1")).load(fileLogoDittaPL(servizi().cartellaProgramma));
}

// The base runs first, so that hiding the two consignee fields has the last word over whatever it
// set.
void ActPLTedesco::testataBeforePrint()
{
    CompactPackingList::testataBeforePrint();
    // This layout prints no consignee.
    get(QStringLiteral("fldDest")).visible = false;
    get(QStringLiteral("fldDest2")).visible = false;
}

// The captions come from the Vosk table, so the language has to go through that layout's own
// mapping before the base looks them up.
void ActPLTedesco::scriviCaption(int lingua, bool yarde)
{
    CompactPackingList::scriviCaption(linguaCaptionVoskPL(lingua), yarde);
}

// ---- piece rows -------------------------------------------------------------

QString ActPLTedesco::etichettaPezza() const
{
    // The work order's part of the label, then the global number or the
    // progressive after the "-".
    const QString globale = text(QStringLiteral("lblproggen"));
    // Only "generale" selects the global number; any other setting takes the progressive, as in
    // "1234A-12".
    const QString numero = m_idPezza == QLatin1String("generale") ? globale : text(QStringLiteral("lbldato2"));
    // The setting is passed empty because the choice of number has already been made above.
    return idPezzaPL(text(QStringLiteral("lbldato1")), numero, globale, {}, {});
}

void ActPLTedesco::dettaglioFormat()
{
    setText(QStringLiteral("LBLPEZZA"), etichettaPezza());
    if (!yarde())
        return;
    // A piece without a length has none in yards either: converted, the
    // empty text would print as 0,00, a piece measured at nothing.
    for (const char *n : {"lbldato7", "Field323"}) {
        const QString testo = text(QString::fromLatin1(n));
        if (importoPL(testo))
            setText(QString::fromLatin1(n), yardePL(testo));
    }
}

void ActPLTedesco::dettaglioBeforePrint()
{
    const bool variazione = parametri().spunta(parametri().chkVarSC, LatoForma::RistampaAltrimentiNuova);
    setText(QStringLiteral("VarScelta"), variazione ? QStringLiteral("SI") : QStringLiteral("NO"));
    // Cleared for each row: the design text is "*", and a star left from an earlier row would
    // otherwise mark this one.
    setText(QStringLiteral("VScelta"), {});
    if (variazione && servizi().sceltaPezza) {
        const Amount registrata = valorePL(text(QStringLiteral("lbldato5")));
        // The grade is worked out again from work order and progressive and compared as a number.
        // Stored 1 and calculated 2 gives a star; a calculated 0 gives none, whatever is stored.
        const Amount calcolata = valorePL(servizi().sceltaPezza(text(QStringLiteral("lbldato1")),
                                                                    valorePL(text(QStringLiteral("lbldato2")))));
        if (registrata != calcolata && calcolata > Amount())
            setText(QStringLiteral("VScelta"), QStringLiteral("*"));
    }
    setText(QStringLiteral("LBLPEZZA"), etichettaPezza());
    const QString metri = QStringLiteral("lbldato7");
    // Half-even rounding takes a tie to the even digit: 0.125 becomes 0.12, 0.375 becomes 0.38.
    // Only the hidden copy is rewritten; "Field323" keeps its text.
    setText(metri, numeroPL(valorePL(text(metri)).round(2, Rounding::HalfEven)));
}

// ---- totals -----------------------------------------------------------------

QString ActPLTedesco::metriTedesco(const std::optional<Amount> &metri) const
{
    // The sum as the database gives it, empty when no piece has a length,
    // in yards too (the compact footers' rule).
    return totaleNellUnita(metri ? numeroPL(*metri) : QString());
}

void ActPLTedesco::piedeDispoBeforePrint()
{
    setText(QStringLiteral("dtot6"),
            metriTedesco(metriLordiDispo()));
}

void ActPLTedesco::piedeListaBeforePrint()
{
    // The list's id is read from a cell of the work-order footer, so that cell must still hold it
    // when the list footer is reached.
    setText(QStringLiteral("ptot6"), metriTedesco(metriLordi(text(QStringLiteral("NUMPL")), std::nullopt)));
}

} // namespace tz::reports::packinglist
