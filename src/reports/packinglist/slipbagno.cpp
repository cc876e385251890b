/*
 * Lays out and fills a landscape packing list that groups its pieces by list, article, colour and
 * dye lot. The constructor builds the sections and binds most fields to query columns; what a
 * column can't give directly is written by name at print time from the sections' hooks. The
 * dye-lot heading runs a query of its own for its legend, the piece row works out its difference
 * and allowance, and the group footers derive theirs from the totals already standing in their
 * fields. The language code in m_lingua is shared: the page header and list header hooks set it,
 * and the caption writer called from each captioned section reads it. Control names are therefore
 * the link between layout, caption table and hooks, and have to change together.
 */
#include "slipbagno.h"

#include "platform/db/codicesalvato.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/format.h"

#include <stdexcept>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

// A caption of a section in Italian (the design), German and English;
// nullptr: that language leaves the caption as it stands.
struct BagnoVoce {
    // The texts stand in the order Italian, German, English, which isn't the order of the language
    // codes (1 English, 3 German). All are plain strings, so two swapped in an entry would still
    // compile and print under the wrong language.
    const char *sezione, *nome, *italiano, *tedesco, *inglese;
};

// Each entry serves twice: the constructor takes the Italian text when it creates the label, and
// scriviCaption later replaces it with the German or English one. A name must match its control
// exactly and appear once in the whole table, since the design lookup goes by name without the
// section.
const BagnoVoce kBagnoVoci[] = {
    {"PageHeader", "lbl1", "Fornitore:", "Lieferant:", "Supplier:"},
    {"PageHeader", "lbl2", "Cod. cliente:", "KD.NR:", "Customer no:"},
    {"PageHeader", "lbl3", "Controllate dal", "Kontrolle vom", "Controlling From"},
    {"PageHeader", "lbl3b", "al", "bis", "To"},
    {"PageHeader", "lbl4", "Destinatario:", "Empfaenger:", "Destination:"},
    {"grpBagnoHeader", "lbl5", "Cod. Confezione:", "Konfektions nr.", "Code"},
    {"grpBagnoHeader", "lbl6", "Cod. Fornitore", "Lieferanten nr.", "Supplier code"},
    {"grpBagnoHeader", "lbl7", "Bagno:", "Farbbad", "Dye lot"},
    {"grpBagnoHeader", "lbl8", "Legenda per bagno", "Auflistunf Farbbaeder", "List for dye lot"},
    {"grpBagnoHeader", "lbl9", "Pezze Tot.", "Stuecke tot.", "Pieces Total"},
    {"grpBagnoHeader", "lbl10", "Mt. Tot.", "Mtr.tot.", "Tot.mtrs"},
    {"grpBagnoHeader", "lbl11", "Articolo  \\ Variante\\ Disegno  fornitore", "Artikel / Farbnr.Lieferant",
     "Art\\Col. Supplier"},
    {"grpBagnoHeader", "lbl12", "Articolo \\ variante cliente", "Artikel / Farbnr. Kunde", "Art\\Col. Customer"},
    {"grpBagnoHeader", "lbl13", "Nr. Pezza fornitore", "Stck.Nr. Lft.", "PCE.No. Supp."},
    {"grpBagnoHeader", "lbl14", "Nr.Pez. cliente", "Stck.Nr. Kd.", "PCE.No Cust."},
    {"grpBagnoHeader", "lbl15", "Mt. forn.", "Mtr. Lft.", "Mtr. Suppl."},
    {"grpBagnoHeader", "lbl16", "Mt.Riscontr.", "Ktrl. Mtr.", "Mtr. Found"},
    {"grpBagnoHeader", "lbl17", "Diff. Mt.", "Diff. Mtr.", "Mtr. Diff."},
    {"grpBagnoHeader", "lbl18", "Diff.%", "Diff.%", "Diff.%"},
    {"grpBagnoHeader", "lbl19", "Nuan", "Nuan", "Nuan."},
    {"grpBagnoHeader", "lbl20", "difetti rilevati", "Fehler Kennung", "Found Difects"},
    {"grpBagnoHeader", "lbl20a", "P", "K", "S"},
    {"grpBagnoHeader", "lbl20b", "M", "M", "M"},
    {"grpBagnoHeader", "lbl20c", "G", "G", "L"},
    {"grpBagnoHeader", "lbl20d", "Cont", "Gort.", "Cont."},
    {"grpBagnoHeader", "lbl21", "Bonifico", "Nachlass", "Discount"},
    {"grpBagnoHeader", "lbl22", "Conc.", "Erteilt", "Given"},
    {"grpBagnoHeader", "lbl23", "Rich.", "Erford.", "Req."},
    {"grpBagnoHeader", "lbl24", "Alt. dic.", "Breite Angabe Cm.", "Dclrd Width"},
    {"grpBagnoHeader", "lbl25", "Alt. ril.", "Breite Festgst.Cm.", "Found Width"},
    {"grpBagnoHeader", "lbl26", "Peso Mt/l", "Gewicht Mt\\L", "Weight L\\Mtr."},
    {"grpBagnoHeader", "lbl27", "Peso Mt/q", "Gewicht Mt\\Q", "Weight Sq\\Mtr"},
    {"grpBagnoHeader", "lbl28", "% Bon. su 100 mt.", "% Nachlass auf 100 mtr.", "% Dis. on 100 mtr."},
    {"grpBagnoFooter", "lbl30", "Tot. Bagno:", "Bad Tot.", "Tot Dye Lot"},
    {"grpBagnoFooter", "lbl31", "Nr. pezze:", "Stck. Nr.", "Tot Pcs."},
    {"grpcolorefooter", "lbl32", "Tot. Colore:", "Farbe Tot.", "Tot Colour"},
    {"grpcolorefooter", "lbl31a", "Nr. pezze:", "Stck. Nr.", "Tot Pcs."},
    {"grpcolorefooter", "lbl32b", "Note:", "Anmerkung", nullptr},
    {"GrpDispoFooter", "lbl33", "Tot. Articolo:", "Artikel Tot.", "Tot Article"},
    {"GrpDispoFooter", "lbl31b", "Nr. pezze:", "Stck. Nr.", "Tot Pcs."},
    {"GroupFooter1", "lbl34", "Totale Pezze fornitore:", "Tot.Stck.", "Tot.Pcs"},
    {"GroupFooter1", "lbl34a", "Totale Pezze controllate:", "Tot. Kontrlt. Stck.", "Tot. Controlled Pcs."},
    {"GroupFooter1", "lbl31c", "Nr. pezze:", "Stck. Nr.", "Tot. Pcs"},
    {"GroupFooter1", "lbl31d", "Nr. pezze:", "Stck. Nr.", "Tot. Pcs"},
    {"GroupFooter1", "lbl35", "NOTE:", "Anmerkung", "Note"},
    {"GroupFooter1", "lbl36", "Rif. Vs. Documenti.", "Ihre Document Nr.", "Ref your documents:"},
};

// Finds the Italian text by control name; the first match wins. A name missing from the table
// gives an empty text, so a misspelt name shows up as a blank caption and not as an error.
const char *bagnoDesign(const char *nome)
{
    for (const BagnoVoce &v : kBagnoVoci)
        if (std::string_view(v.nome) == nome)
            return v.italiano;
    return "";
}

FontSpec bagnoFont(double corpo, bool grassetto = false)
{
    FontSpec f;
    f.family = QStringLiteral("Arial");
    f.size = corpo;
    f.bold = grassetto;
    return f;
}

// Adds a label with its text given directly, bold unless told otherwise. Texts that have no entry
// in kBagnoVoci come through here and read the same in each language.
Label &bagnoEtichetta(Section &s, const QString &nome, const TwRect &r, const QString &testo, double corpo = 6,
                      bool grassetto = true, Align a = Align::Left)
{
    Label &l = s.addLabel(nome, r, testo);
    l.font = bagnoFont(corpo, grassetto);
    l.align = a;
    return l;
}

// Adds a label whose text comes from kBagnoVoci, so the name alone ties it to its translations.
Label &bagnoVoce(Section &s, const char *nome, const TwRect &r, double corpo = 6, Align a = Align::Left)
{
    return bagnoEtichetta(s, QString::fromLatin1(nome), r, QString::fromUtf8(bagnoDesign(nome)), corpo, true, a);
}

// Adds a field, never bold. Left without a column it is unbound, and a hook, a summary or the
// caller gives it its content; the reference is returned so that the caller can set the text, the
// summary or the visibility.
Field &bagnoCampo(Section &s, const QString &nome, const TwRect &r, const QString &colonna = {}, Align a = Align::Left,
                  double corpo = 6)
{
    Field &f = s.addField(nome, r, colonna);
    f.font = bagnoFont(corpo);
    f.align = a;
    return f;
}

// The 22 columns of the piece table: left edge and width.
struct BagnoColonna {
    // Both in twips, the left edge measured from the start of the section and not from the first
    // column.
    Tw sinistra, larghezza;
};
// The headings, the piece row and the footers take their places from these widths, so changing one
// moves the columns to its right in the three bands together. Controls placed with literal twips,
// such as the legend box and the rules, do not follow.
constexpr Tw kBagnoLarghezze[] = {1700, 1300, 900, 700, 700, 750, 650, 550, 500, 350, 350,
                                  350,  350,  550, 550, 550, 600, 600, 650, 650, 800, 600};
// Adds the widths of the columns before n to the table's left edge of 120. Column 3 starts at 120
// + 1700 + 1300 = 3120 and is 900 wide. n has to lie between 1 and 22, as nothing checks it before
// the array is read.
BagnoColonna bagnoColonna(int n) // 1-based as the heading numbers them
{
    Tw x = 120;
    for (int i = 1; i < n; ++i)
        x += kBagnoLarghezze[i - 1];
    return {x, kBagnoLarghezze[n - 1]};
}

// The box of a cell in column n, 20 twips in from either side so that neighbouring values don't
// touch: column 3 gives left 3140 and width 860.
TwRect bagnoCella(int n, Tw alto, Tw altezza)
{
    const BagnoColonna c = bagnoColonna(n);
    return {c.sinistra + 20, alto, c.larghezza - 40, altezza};
}

// A number rounded to two decimals, halves to even, as plain text; Null
// prints empty.
QString bagnoNumero(const std::optional<Amount> &v)
{
    return v ? numeroPL(v->round(2)) : QString();
}

// Keeps Null apart from a stored zero, which lets the callers leave a cell empty where nothing was
// recorded and still print a real 0.
std::optional<Amount> bagnoValore(const DbValue &v)
{
    if (v.isNull())
        return std::nullopt;
    return NullInValuta(v);
}

} // namespace

// Adds the sections from the page header down to the page footer. Group headers go from the
// outermost group to the innermost, the group footers the other way round, dye lot first and list
// last. Some steps fetch back by name a control or section added earlier, so they can't be moved
// above the code that creates it.
ActPL::ActPL()
{
    caption = QStringLiteral("Packing List");
    page.setLandscape(true);
    // On an A4 sheet's long side of 16838 twips these margins leave 16838 - 127 - 128 = 16583, the
    // right end of the full-width rules and of the asterisk lines below. Wider margins would need
    // those shortened too.
    page.leftMargin = 127;
    page.rightMargin = 128;
    page.topMargin = 400;
    page.bottomMargin = 400;

    Section &ph = addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 2976);
    bagnoEtichetta(ph, QStringLiteral("Label1"), {120, 60, 1500, 500}, QStringLiteral("R.V.L."), 20);
    bagnoEtichetta(ph, QStringLiteral("Label2"), {1650, 200, 900, 300}, QStringLiteral("S.r.l."), 10);
    bagnoEtichetta(ph, QStringLiteral("Label3"), {120, 560, 2500, 380}, QStringLiteral("Brisvane"), 14);
    // The firm's addresses as the heading carries them.
    const struct {
        const char *nome, *testo;
        Tw x, y;
        bool grassetto;
    } ditta[] = {
        {"Label7", "Sede operativa:", 120, 1000, true},
        {"Label8", "Via del Lanificio 12", 120, 1180, false},
        {"Label9", "59100 Prato (PO)", 120, 1360, false},
        {"Label10", "Tel. 0574 000100 - Fax 0574 000101", 120, 1540, false},
        {"Label11", "Sede legale:", 3000, 1000, true},
        {"Label12", "Piazza del Comune 3", 3000, 1180, false},
        {"Label13", "59100 Prato (PO)", 3000, 1360, false},
        {"Label14", "C.F. e P.IVA 00000000000", 3000, 1540, false},
    };
    // Two columns of labels, at 120 and 3000; the width of 2800 ends the first at 2920, short of
    // the second.
    for (const auto &d : ditta)
        bagnoEtichetta(ph, QString::fromLatin1(d.nome), {d.x, d.y, 2800, 180}, QString::fromLatin1(d.testo), 6,
                       d.grassetto);
    bagnoEtichetta(ph, QStringLiteral("Field46"), {6500, 100, 1800, 300}, QStringLiteral("Packinglist nr.:"), 10);
    bagnoCampo(ph, QStringLiteral("Field45"), {8300, 100, 1800, 300}, QStringLiteral("KQ02_NUM_PACKL_KQ04"),
               Align::Left, 10);
    bagnoVoce(ph, "lbl1", {6500, 600, 1600, 220}, 7);
    bagnoCampo(ph, QStringLiteral("Field162"), {8100, 600, 3000, 220}, QStringLiteral("KQ01_FORNITORE"), Align::Left, 7);
    bagnoVoce(ph, "lbl2", {6500, 850, 1600, 220}, 7);
    bagnoCampo(ph, QStringLiteral("Field166"), {8100, 850, 3000, 220}, QStringLiteral("KQ01_CLIENTE"), Align::Left, 7);
    // The two inspection dates are unbound and start as blank date patterns. legendaBagno writes
    // them although they stand in this section and not in its own, and it leaves them alone for a
    // dye lot without pieces.
    bagnoVoce(ph, "lbl3", {6500, 1100, 1600, 220}, 7);
    bagnoCampo(ph, QStringLiteral("txtdatada"), {8100, 1100, 1300, 220}, {}, Align::Left, 7)
        .setText(QStringLiteral("__/__/____"));
    bagnoVoce(ph, "lbl3b", {9450, 1100, 600, 220}, 7);
    bagnoCampo(ph, QStringLiteral("txtdataa"), {10100, 1100, 1300, 220}, {}, Align::Left, 7)
        .setText(QStringLiteral("__/__/____"));
    bagnoVoce(ph, "lbl4", {11800, 600, 1600, 220}, 7);
    bagnoCampo(ph, QStringLiteral("Field158"), {13400, 600, 3000, 220}, QStringLiteral("KQ01_CODDES"), Align::Left, 7);
    bagnoCampo(ph, QStringLiteral("Field160"), {13400, 850, 3000, 220}, QStringLiteral("KQ01_INDIRDEST"), Align::Left, 7);
    bagnoCampo(ph, QStringLiteral("Field161"), {13400, 1100, 3000, 220}, QStringLiteral("KQ01_INDIRDEST2"), Align::Left,
               7);
    ph.addLine(QStringLiteral("LineTestata"), 120, 2900, 16583, 2900);
    // Sets m_lingua here as well as in the list header's hook, because these captions need it
    // first. If the combos give nothing and the row's language is Null, the code set earlier stays
    // in force.
    ph.onBeforePrint = [this] {
        // The combos; without them, the language of the page's customer, so
        // that the first page follows it as the rest of the list does.
        if (const auto l = linguaCombo())
            m_lingua = QString::number(*l);
        else if (const DbValue c = value(QStringLiteral("KQ12_LINGUA")); !c.isNull())
            m_lingua = NullInTesto(c);
        scriviCaption("PageHeader");
    };

    // A group header of height 0: it marks where a new list begins and holds two hidden fields,
    // the customer's language as read and the language in force.
    Section &g1 = addGroupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("KQ02_NUM_PACKL_KQ04"), 0);
    bagnoCampo(g1, QStringLiteral("Lingua1"), {0, 0, 300, 100}, QStringLiteral("KQ12_LINGUA")).visible = false;
    bagnoCampo(g1, QStringLiteral("lingua"), {400, 0, 300, 100}).visible = false;
    // The customer's language is taken first and the combos override it, so an explicit choice
    // wins for each list of a run. The result also goes to the hidden field lingua, where it can
    // be read by name.
    g1.onBeforePrint = [this] {
        m_lingua = text(QStringLiteral("Lingua1"));
        if (const auto l = linguaCombo())
            m_lingua = QString::number(*l);
        setText(QStringLiteral("lingua"), m_lingua);
    };
    // These two have no height and no controls; they only make the article and colour groups that
    // the footers further down total.
    addGroupHeader(QStringLiteral("GrpDispoHeader"), QStringLiteral("KQ01_ARTICOLO"), 0);
    addGroupHeader(QStringLiteral("grpcoloreHeader"), QStringLiteral("KQ01_COLORE"), 0);

    Section &gb = addGroupHeader(QStringLiteral("grpBagnoHeader"), QStringLiteral("KQ02_BAGNO"), 1410);
    bagnoVoce(gb, "lbl5", {120, 60, 1400, 200}, 7);
    bagnoCampo(gb, QStringLiteral("Field10"), {1520, 60, 1800, 200}, QStringLiteral("KQ01_ARTICOLO"), Align::Left, 7);
    bagnoVoce(gb, "lbl6", {3400, 60, 1300, 200}, 7);
    bagnoCampo(gb, QStringLiteral("Field1"), {4700, 60, 1400, 200}, QStringLiteral("KQ01_CLI_ARTIC"), Align::Left, 7);
    // A fixed dash between the customer's article and colour, a label in spite of its name; it
    // prints even when the fields beside it are empty.
    bagnoEtichetta(gb, QStringLiteral("Field133"), {6100, 60, 150, 200}, QStringLiteral("-"), 7, false);
    bagnoCampo(gb, QStringLiteral("Field132"), {6250, 60, 1400, 200}, QStringLiteral("KQ01_COLOCLI"), Align::Left, 7);
    bagnoVoce(gb, "lbl7", {7700, 60, 900, 200}, 7);
    bagnoCampo(gb, QStringLiteral("Field19"), {8600, 60, 1400, 200}, QStringLiteral("KQ01_BAGNO"), Align::Left, 7);
    // This caption and lbl7b have no entry in kBagnoVoci, so they keep this text whatever the
    // language.
    bagnoEtichetta(gb, QStringLiteral("lbl5b"), {120, 300, 1400, 200}, QStringLiteral("Disp.cliente:"), 7);
    bagnoCampo(gb, QStringLiteral("Field173"), {1520, 300, 1800, 200}, QStringLiteral("KQ01_DISPOCLI"), Align::Left, 7);
    bagnoEtichetta(gb, QStringLiteral("lbl7b"), {3400, 300, 1300, 200}, QStringLiteral("Compos.:"), 7);
    bagnoCampo(gb, QStringLiteral("Field181"), {4700, 300, 5300, 200}, QStringLiteral("KQ01_COMPOSIZ"), Align::Left, 7);
    // The frame of the dye-lot legend. txtconta and txttot inside it are unbound and get their
    // values from legendaBagno, not from engine totals, because they cover more pieces than the
    // group being printed.
    gb.add<Shape>(QStringLiteral("ShapeLegenda"), {12600, 40, 3980, 560});
    bagnoVoce(gb, "lbl8", {12700, 60, 3800, 180}, 6);
    bagnoVoce(gb, "lbl9", {12700, 300, 1000, 200}, 6);
    bagnoCampo(gb, QStringLiteral("txtconta"), {13700, 300, 700, 200}, {}, Align::Right);
    bagnoVoce(gb, "lbl10", {14600, 300, 900, 200}, 6);
    bagnoCampo(gb, QStringLiteral("txttot"), {15500, 300, 1000, 200}, {}, Align::Right);
    // The column headings between two rules.
    gb.addLine(QStringLiteral("LineIntesta1"), 120, 700, 16583, 700);
    gb.addLine(QStringLiteral("LineIntesta2"), 120, 1400, 16583, 1400);
    // Headings over one column take the full height of 640. The two group headings, lbl20 over
    // columns 10 to 13 and lbl21 over 14 and 15, take the upper 300, with their sub-headings
    // starting at 1060.
    const struct {
        const char *nome;
        int colonna, fino; // the heading spans columns colonna..fino
        Tw alto, altezza;
    } intestazioni[] = {
        {"lbl11", 1, 1, 730, 640}, {"lbl12", 2, 2, 730, 640}, {"lbl13", 3, 3, 730, 640}, {"lbl14", 4, 4, 730, 640},
        {"lbl15", 5, 5, 730, 640}, {"lbl16", 6, 6, 730, 640}, {"lbl17", 7, 7, 730, 640}, {"lbl18", 8, 8, 730, 640},
        {"lbl19", 9, 9, 730, 640}, {"lbl20", 10, 13, 730, 300}, {"lbl20a", 10, 10, 1060, 300},
        {"lbl20b", 11, 11, 1060, 300}, {"lbl20c", 12, 12, 1060, 300}, {"lbl20d", 13, 13, 1060, 300},
        {"lbl21", 14, 15, 730, 300}, {"lbl22", 14, 14, 1060, 300}, {"lbl23", 15, 15, 1060, 300},
        {"Field79", 16, 16, 730, 640}, {"lbl24", 17, 17, 730, 640}, {"lbl25", 18, 18, 730, 640},
        {"lbl26", 19, 19, 730, 640}, {"lbl27", 20, 20, 730, 640}, {"lbl28", 21, 21, 730, 640},
        {"lbl29", 22, 22, 730, 640},
    };
    for (const auto &h : intestazioni) {
        const BagnoColonna da = bagnoColonna(h.colonna), a = bagnoColonna(h.fino);
        // Spans from the left edge of the first column to the right edge of the last, less 10
        // twips on each side. For lbl20 that is 7870 + 10 = 7880 on the left and 8920 + 350 - 7870
        // - 20 = 1380 wide.
        const TwRect r{da.sinistra + 10, h.alto, a.sinistra + a.larghezza - da.sinistra - 20, h.altezza};
        const QString nome = QString::fromLatin1(h.nome);
        // Field79 and lbl29 are missing from kBagnoVoci, and bagnoVoce would leave them blank;
        // their texts are given here and scriviCaption never changes them.
        if (nome == u"Field79")
            bagnoEtichetta(gb, nome, r, QStringLiteral("%"), 6, true, Align::Center);
        else if (nome == u"lbl29")
            bagnoEtichetta(gb, nome, r, QStringLiteral("Box"), 6, true, Align::Center);
        else
            bagnoVoce(gb, h.nome, r, 6, Align::Center);
    }
    // The legend looks up the dye lot through Field19 of this same section, so that field must
    // keep its name and its binding for the query to find the right pieces.
    gb.onBeforePrint = [this] {
        legendaBagno();
        scriviCaption("grpBagnoHeader");
    };

    Section &det = addSection(SectionKind::Detail, QStringLiteral("Detail"), 480);
    // One entry per cell: control, bound column, table column and top. An entry with nullptr
    // (Field60, Field135) is unbound and filled by rigaPezza, which also replaces the bound values
    // of Field65 and Field78 with rounded ones. Field177 stands alone on the second line, at 240.
    const struct {
        const char *nome, *colonna;
        int n;
        Tw alto;
        Align a;
    } riga[] = {
        {"Field49", "KQ01_CLI_ARTIC", 1, 0, Align::Left},     {"Field16", "KQ01_ARTICOLO", 2, 0, Align::Left},
        {"Field56", "KQ02_NUMPEZCLI", 3, 0, Align::Left},     {"Field53", "KQ02_COD_PROG", 4, 0, Align::Right},
        {"Field58", "KQ02_MT_DICHIAR", 5, 0, Align::Right},   {"Field59", "KQ02_MT_LORDI", 6, 0, Align::Right},
        {"Field60", nullptr, 7, 0, Align::Right},             {"Field65", "KQ02_PERCDIFMT", 8, 0, Align::Right},
        {"Field129", "KQ02_PANNELLO", 9, 0, Align::Center},   {"Field66", "KQ02_NUMDIFP", 10, 0, Align::Right},
        {"Field67", "KQ02_NUMDIFM", 11, 0, Align::Right},     {"Field68", "KQ02_NUMDIFG", 12, 0, Align::Right},
        {"Field69", "KQ02_DIFCONT", 13, 0, Align::Right},     {"Field74", "KQ02_BONCONC", 14, 0, Align::Right},
        {"Field75", "KQ02_BONIFICO", 15, 0, Align::Right},    {"Field78", "KQ02_PERCBON", 16, 0, Align::Right},
        {"Field80", "KQ02_ALTEZZADIC", 17, 0, Align::Right},  {"Field81", "KQ02_ALTEZZA_P", 18, 0, Align::Right},
        {"Field84", "KQ02_PESOMTL", 19, 0, Align::Right},     {"Field85", "KQ02_PESOMTQ", 20, 0, Align::Right},
        {"Field135", nullptr, 21, 0, Align::Right},           {"Field88", "KQ02_CASSA", 22, 0, Align::Center},
        {"Field177", "KQ01_DISEGNO", 1, 240, Align::Left},
    };
    for (const auto &c : riga)
        bagnoCampo(det, QString::fromLatin1(c.nome), bagnoCella(c.n, c.alto, 220),
                   c.colonna ? QString::fromLatin1(c.colonna) : QString(), c.a);
    // Customer colour beside the article, the work order's colour beside
    // the customer's article.
    const BagnoColonna c1 = bagnoColonna(1), c2 = bagnoColonna(2);
    // Columns 1 and 2 each hold two values, so the cell the loop gave the full width is cut to
    // half. In column 1 it then runs from 140 for 830 twips and ends at 970, exactly where Field50
    // begins. It must follow the loop, as the control is looked up by name.
    control(QStringLiteral("Field49"))->rect.width = c1.larghezza / 2 - 20;
    bagnoCampo(det, QStringLiteral("Field50"), {c1.sinistra + c1.larghezza / 2, 0, c1.larghezza / 2 - 20, 220},
               QStringLiteral("KQ01_COLOCLI"));
    control(QStringLiteral("Field16"))->rect.width = c2.larghezza / 2 - 20;
    bagnoCampo(det, QStringLiteral("Field18"), {c2.sinistra + c2.larghezza / 2, 0, c2.larghezza / 2 - 20, 220},
               QStringLiteral("KQ01_COLORE"));
    const BagnoColonna c16 = bagnoColonna(16);
    // The piece's comment takes the second line from column 2 to the end of column 16, to the
    // right of Field177: left 1840, width 10370 + 550 - 1820 - 40 = 9060.
    bagnoCampo(det, QStringLiteral("Field172"), {c2.sinistra + 20, 240, c16.sinistra + c16.larghezza - c2.sinistra - 40, 220},
               QStringLiteral("KQ02_COMMENTO3"));
    // The rule sits 5 twips above the bottom of the 480-twip row, clear of the second line, which
    // ends at 460.
    det.addLine(QStringLiteral("LineRiga"), 120, 475, 16583, 475);
    det.onBeforePrint = [this] { rigaPezza(); };

    // The counts count rows by the list's id, which every row of the list
    // carries: a piece stored without a global number or without a
    // progressive is a piece all the same.
    const QString kContaPezze = QStringLiteral("KQ02_NUM_PACKL_KQ04");
    // The three group footers: asterisks, caption and key, count, totals.
    static const struct {
        const char *sezione, *asterischi, *caption, *chiave, *colonnaChiave, *contaCaption;
        const char *campi[11]; // count, 5, 6, 7, 8, 10-13, 14, 15 ... 16 separately
        const char *perc;
        Tw altezza;
    } piedi[] = {
        {"grpBagnoFooter", "Label4", "lbl30", "Field93", "KQ01_BAGNO", "lbl31",
         {"Field97", "Field98", "Field99", "Field100", "Field137", "Field101", "Field102", "Field103", "Field104",
          "Field105", "Field106"},
         "Field140", 570},
        {"grpcolorefooter", "Label5", "lbl32", "Field94", "KQ01_COLOCLI", "lbl31a",
         {"Field108", "Field109", "Field110", "Field111", "Field138", "Field112", "Field113", "Field114", "Field115",
          "Field116", "Field117"},
         "Field141", 855},
        {"GrpDispoFooter", "Label6", "lbl33", "Field95", "KQ01_CLI_ARTIC", "lbl31b",
         {"Field119", "Field120", "Field121", "Field122", "Field139", "Field123", "Field124", "Field125", "Field126",
          "Field127", "Field128"},
         "Field142", 735},
    };
    // Runs parallel to campi and colonneTotali: one index gives the field, the column summed and
    // its place. Index 5, for instance, is the sum of KQ02_NUMDIFP in column 10. nullptr marks the
    // count (0) and the difference and its percentage (3 and 4), which totaliPiede works out. A
    // total added to one array has to be added to the others at the same index.
    const char *const somme[] = {nullptr, "KQ02_MT_DICHIAR", "KQ02_MT_LORDI", nullptr, nullptr, "KQ02_NUMDIFP",
                                 "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_DIFCONT", "KQ02_BONCONC", "KQ02_BONIFICO"};
    const int colonneTotali[] = {4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15};
    for (const auto &p : piedi) {
        Section &s = addSection(SectionKind::GroupFooter, QString::fromLatin1(p.sezione), p.altezza);
        bagnoEtichetta(s, QString::fromLatin1(p.asterischi), {120, 0, 16463, 150}, QString(220, u'*'), 5, false);
        bagnoVoce(s, p.caption, {120, 180, 1400, 220}, 7);
        // The article and colour footers show KQ01_CLI_ARTIC and KQ01_COLOCLI, while their groups
        // break on KQ01_ARTICOLO and KQ01_COLORE.
        bagnoCampo(s, QString::fromLatin1(p.chiave), {1520, 180, 1500, 220}, QString::fromLatin1(p.colonnaChiave),
                   Align::Left, 7);
        bagnoVoce(s, p.contaCaption, bagnoCella(3, 180, 220), 7, Align::Right);
        for (int i = 0; i < 11; ++i) {
            Field &f = bagnoCampo(s, QString::fromLatin1(p.campi[i]), bagnoCella(colonneTotali[i], 180, 220),
                                  i == 0 ? kContaPezze : somme[i] ? QString::fromLatin1(somme[i])
                                                                                       : QString(),
                                  Align::Right, 7);
            if (i == 0)
                f.summary = Summary::Count;
            else if (somme[i])
                f.summary = Summary::Sum;
            // A group none of whose pieces holds a declared or a found
            // length has none: 0 metres would read as measured; nor an
            // allowance none of them recorded, granted or claimed. The
            // defect counts stay sums: no count is no defect.
            f.emptyWithoutNumbers = i == 1 || i == 2 || i == 9 || i == 10;
        }
        // The frame around the count takes the count caption into its name, which keeps it
        // distinct in the three footers (ShapeContalbl31, ShapeContalbl31a, ShapeContalbl31b).
        s.add<Shape>(QStringLiteral("ShapeConta") + QString::fromLatin1(p.contaCaption),
                     {bagnoColonna(4).sinistra, 160, bagnoColonna(4).larghezza, 260});
        bagnoCampo(s, QString::fromLatin1(p.perc), bagnoCella(16, 180, 220), {}, Align::Right, 7);
        const auto *piede = &p; // a static table: it outlives the layout
        // Indexes 1 and 2 are the summed lengths, 3 and 4 the cells to fill, 10 the claimed
        // allowance. The order of campi is thus a contract with the parameters of totaliPiede.
        s.onBeforePrint = [this, piede] {
            totaliPiede(piede->campi[0], piede->campi[1], piede->campi[2], piede->campi[3], piede->campi[4],
                        piede->campi[10], piede->perc);
            scriviCaption(piede->sezione);
        };
    }
    // The colour footer alone carries a note line; its height of 855 makes room for it at 500,
    // below the totals. The section exists only once the loop above has run.
    Section &fc = *section(QStringLiteral("grpcolorefooter"));
    bagnoVoce(fc, "lbl32b", {120, 500, 900, 220}, 7);
    bagnoCampo(fc, QStringLiteral("Field179"), {1020, 500, 15000, 220}, QStringLiteral("KQ01_NOTE"), Align::Left, 7);

    Section &f1 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), 2400);
    f1.add<Shape>(QStringLiteral("Shape1"), {120, 100, 4000, 800});
    bagnoVoce(f1, "lbl34", {220, 150, 3800, 220}, 7);
    bagnoVoce(f1, "lbl31c", {220, 450, 1200, 220}, 7);
    Field &n1 = bagnoCampo(f1, QStringLiteral("Field149"), {1420, 450, 700, 220}, kContaPezze,
                           Align::Right, 7);
    n1.summary = Summary::Count;
    bagnoEtichetta(f1, QStringLiteral("lbl3231"), {2200, 450, 700, 220}, QStringLiteral("Metri:"), 7);
    // This length is printed as the row holds it, with no summary, while Field157 in the second
    // box adds up the found metres of the pieces.
    bagnoCampo(f1, QStringLiteral("Field152"), {2900, 450, 1100, 220}, QStringLiteral("KQ04_MT_LORDI"), Align::Right, 7);
    f1.add<Shape>(QStringLiteral("Shape2"), {4300, 100, 4000, 800});
    bagnoVoce(f1, "lbl34a", {4400, 150, 3800, 220}, 7);
    bagnoVoce(f1, "lbl31d", {4400, 450, 1200, 220}, 7);
    Field &n2 = bagnoCampo(f1, QStringLiteral("Field154"), {5600, 450, 700, 220}, kContaPezze,
                           Align::Right, 7);
    n2.summary = Summary::Count;
    bagnoEtichetta(f1, QStringLiteral("Field156"), {6400, 450, 700, 220}, QStringLiteral("Metri:"), 7);
    Field &m2 = bagnoCampo(f1, QStringLiteral("Field157"), {7100, 450, 1100, 220}, QStringLiteral("KQ02_MT_LORDI"),
                           Align::Right, 7);
    m2.summary = Summary::Sum;
    m2.emptyWithoutNumbers = true; // no piece measured, no metres found
    f1.add<Shape>(QStringLiteral("Shape3"), {8500, 100, 8000, 800});
    bagnoVoce(f1, "lbl35", {8600, 150, 1200, 220}, 7);
    bagnoCampo(f1, QStringLiteral("Field146"), {9800, 150, 6600, 700}, QStringLiteral("KQ04_NOTE"), Align::Left, 7);
    f1.add<Shape>(QStringLiteral("Shape4"), {120, 1100, 16380, 800});
    bagnoVoce(f1, "lbl36", {220, 1150, 2500, 220}, 7);
    bagnoCampo(f1, QStringLiteral("Field164"), {2720, 1150, 13700, 700}, QStringLiteral("KQ04_NOTESPED"), Align::Left, 7);
    f1.onFormat = [this] { scriviCaption("GroupFooter1"); };

    Section &pf = addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), 570);
    // Both page fields are hidden, so the footer prints nothing of its own, yet the page number
    // and page count can still be reached by name.
    Field &np = bagnoCampo(pf, QStringLiteral("NumPagina"), {14000, 200, 600, 200});
    np.summary = Summary::PageNumber;
    np.visible = false;
    Field &tp = bagnoCampo(pf, QStringLiteral("TotPagine"), {14700, 200, 600, 200});
    tp.summary = Summary::PageCount;
    tp.visible = false;
}

// Passes an impossible value as the customer's language and checks whether it comes back: if it
// does, the combos chose nothing and the caller falls back on the row's language.
std::optional<int> ActPL::linguaCombo() const
{
    // The combos alone: a customer language the options never give.
    constexpr int nessuna = -1000;
    const int l = parametri().linguaLayout(nessuna);
    if (l == nessuna)
        return std::nullopt;
    return l;
}

// Changes only the captions of the section named, so each hook can call it for its own controls.
// Code 3 gives German and 1 English; blanks around the number are accepted. Any other number, or
// text that isn't one, leaves the captions untouched.
void ActPL::scriviCaption(const char *sezione)
{
    bool ok = false;
    const int codice = m_lingua.trimmed().toInt(&ok);
    if (!ok || (codice != 3 && codice != 1))
        return; // the captions stay as they stand
    for (const BagnoVoce &v : kBagnoVoci) {
        if (std::string_view(v.sezione) != sezione)
            continue;
        const char *testo = codice == 3 ? v.tedesco : v.inglese;
        // A nullptr text is passed over: lbl32b has no English one, so under code 1 it is left as
        // it is.
        if (testo)
            trySet(QString::fromLatin1(v.nome), QStringLiteral("Caption"), QString::fromUtf8(testo));
    }
}

// Writes the legend's count and metres and the page header's two dates from one pass over the
// query. With pieces of 50, Null and 30 metres it counts 3 and totals 80. If none holds a length
// the total is empty, and if no piece is found it is 0 and the dates keep what they show.
void ActPL::legendaBagno()
{
    // The list's pieces of work orders of this dye lot, whatever their
    // article or colour, by inspection date.
    // A piece that keeps its work order's code with the one blank an
    // importer leaves after it, or the work order so, is that work order's;
    // of a work order kept under both spellings, each piece joins the one
    // its code names, or it would count once under each.
    Query q(connectionOrMain(dataControl.connectionString));
    // The date order is what makes the first and last rows the two ends of the inspection period.
    // Undated pieces come first, so a single one leaves the starting date empty, while the end
    // date is empty only when no piece has a date.
    const QString sql =
        QStringLiteral("SELECT KQ02_DATA_LAV, KQ02_MT_LORDI FROM KQ02_PEZZE INNER JOIN KQ01_SCHEDE ON ")
        + stessoCodiceDellaPezza(QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_COD_NUMERO_KQ01"))
        + QStringLiteral(" WHERE KQ02_NUM_PACKL_KQ04 = ? AND KQ01_BAGNO IN (?, ?) "
                         "ORDER BY KQ02_DATA_LAV NULLS FIRST");
    // The dye lot's own list, from its first row: the page header shows the
    // list the page began with, another list's in a run of several.
    const Amount lista = NullInValuta(value(QStringLiteral("KQ02_NUM_PACKL_KQ04")));
    // The dye lot as the heading shows it and with the one blank after it,
    // whichever spelling each work order of the lot keeps.
    if (!q.exec(sql, Params{DbValue(lista)} + codiceComeSalvato(text(QStringLiteral("Field19")))))
        throw std::runtime_error("lettura non riuscita: legenda del bagno: " + q.lastError().toStdString());
    int conta = 0;
    // The metres of the pieces that hold them; none when no piece does.
    std::optional<Amount> totale;
    DbValue prima, ultima;
    while (q.next()) {
        if (conta == 0)
            prima = q.value(0);
        // Overwritten on each row, so after the loop it holds the date of the last one.
        ultima = q.value(0);
        if (!q.value(1).isNull())
            totale = totale.value_or(Amount()) + NullInValuta(q.value(1));
        ++conta;
    }
    setText(QStringLiteral("txtconta"), QString::number(conta));
    // The 0 stands only for a dye lot without pieces; the block below replaces it, with an empty
    // text when pieces exist but none has a length.
    setText(QStringLiteral("txttot"), QStringLiteral("0"));
    if (conta > 0) {
        auto data = [](const DbValue &v) {
            return v.isNull() ? QString() : formatValue(v, QStringLiteral("dd/mm/yyyy"));
        };
        setText(QStringLiteral("txtdataa"), data(ultima));
        setText(QStringLiteral("txtdatada"), data(prima));
        setText(QStringLiteral("txttot"), totale ? numeroPL(*totale) : QString());
    }
}

// Fills the cells that need arithmetic or rounding, working from the row's column values and not
// from the printed texts. Nulls are carried through as missing values, so a result lacking one of
// its terms prints empty instead of being worked out from zero.
void ActPL::rigaPezza()
{
    auto arrotondato = [this](const char *colonna) {
        return bagnoNumero(bagnoValore(value(QString::fromLatin1(colonna))));
    };
    setText(QStringLiteral("Field78"), arrotondato("KQ02_PERCBON"));
    setText(QStringLiteral("Field65"), arrotondato("KQ02_PERCDIFMT"));
    const auto dichiarati = bagnoValore(value(QStringLiteral("KQ02_MT_DICHIAR")));
    const auto lordi = bagnoValore(value(QStringLiteral("KQ02_MT_LORDI")));
    const auto bonifico = bagnoValore(value(QStringLiteral("KQ02_BONIFICO")));
    const auto bonMt = bagnoValore(value(QStringLiteral("KQ02_BONMT")));
    // A declared length that is Null, zero or negative goes to the other branch, as it can be
    // neither compared nor divided by. Otherwise the difference is declared less found: 100
    // declared and 98.5 found give 1.5, and 102 found gives -2.
    if (dichiarati && *dichiarati > Amount()) {
        setText(QStringLiteral("Field60"),
                bagnoNumero(lordi ? std::optional<Amount>(*dichiarati - *lordi) : std::nullopt));
        // Here BONMT is first taken off the claimed allowance: with 5 claimed, 2 of BONMT and 100
        // declared, the percentage is that of 3 on 100. The branch without a declared length
        // divides the whole claim by the found metres.
        setText(QStringLiteral("Field135"), bonifico && bonMt ? bagnoNumero(percentualePL(*bonifico - *bonMt, *dichiarati, 2))
                                                              : QString());
    } else {
        setText(QStringLiteral("Field60"), QString());
        // No gross metres to divide by: an empty cell.
        setText(QStringLiteral("Field135"),
                bonifico && lordi ? bagnoNumero(percentualePL(*bonifico, *lordi, 2)) : QString());
    }
}

// Works from the texts of the footer's own fields, so it has to run after the engine has put the
// group totals there. The percentages are worked out afresh from the totals, since adding up the
// percentages of the pieces would give a meaningless figure.
void ActPL::totaliPiede(const char *conteggio, const char *dichiarati, const char *lordi, const char *differenza,
                        const char *percentuale, const char *richiesto, const char *percBonifico)
{
    Q_UNUSED(conteggio);
    // Without a declared or a found length there is no difference to take,
    // and without a found one nothing to divide the allowance by.
    const std::optional<Amount> dic = importoPL(text(QString::fromLatin1(dichiarati)));
    const std::optional<Amount> lor = importoPL(text(QString::fromLatin1(lordi)));
    setText(QString::fromLatin1(differenza), dic && lor ? numeroPL((*dic - *lor).round(2)) : QString());
    // Reads the difference back as printed, so the percentage agrees with the rounded figure
    // beside it. With 200 declared and 195 found, 5 is written, then read, and the percentage is
    // that of 5 on 200.
    const Amount diffStampata = valorePL(text(QString::fromLatin1(differenza)));
    setText(QString::fromLatin1(percentuale),
            dic && lor ? bagnoNumero(percentualePL(diffStampata, *dic, 2)) : QString());
    // Nor an allowance per 100 m without an allowance claimed to work it out from.
    const std::optional<Amount> ric = importoPL(text(QString::fromLatin1(richiesto)));
    // Divides by the found metres, not the declared ones: 4 claimed on 195 found gives the
    // percentage of 4 on 195.
    setText(QString::fromLatin1(percBonifico), lor && ric ? bagnoNumero(percentualePL(*ric, *lor, 2)) : QString());
    // A declared total of 0 differs from an empty one: the pieces do hold values, but they add up
    // to nothing to compare with. Without this step 50 found metres would print a difference of
    // -50. It has to come last, as it clears what was written above.
    if (text(QString::fromLatin1(dichiarati)) == u"0") {
        setText(QString::fromLatin1(differenza), QString());
        setText(QString::fromLatin1(percentuale), QString());
    }
}

} // namespace tz::reports::packinglist
