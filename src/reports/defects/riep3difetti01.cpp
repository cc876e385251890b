/*
 * Builds a whole list layout in its constructor: nested group headers from the customer down to
 * the chosen grouping, one row per piece, then footers that sum the found metres from the
 * innermost group outwards. Captions are created in Italian and rewritten when their band is
 * formatted, in the language numbered by the hidden label lblLingua. The chosen grouping sits in
 * consegne, which still holds its default during construction, so the bands look at it only while
 * formatting. Headers and footers pair by position, so a level added on one side needs its
 * counterpart on the other.
 */
#include "riep3difetti01.h"

#include "core/convert.h"
#include "core/dizionario.h"
#include "reports/lists/cornice.h"

namespace tz::reports::defects {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

const FontSpec kRdf01Normale{u"Arial"_s, 9};
const FontSpec kRdf01Grassetto{u"Arial"_s, 9, true};
const QString kRdf01Metri = u"#,##0.00"_s;

// The Italian captions the bands translate, by control.
const QHash<QString, QString> &rdf01Didascalie()
{
    // Filled on the first call and kept. The keys must equal the control names used in the
    // constructor, because traduci looks a caption up by the name of the label it writes to; a
    // name absent here would be translated from an empty text.
    static const QHash<QString, QString> d{
        {u"Label1"_s, u"Cliente"_s},   {u"Label2"_s, u"Articolo"_s}, {u"Label3"_s, u"Disegno"_s},
        {u"Label4"_s, u"Variante"_s},  {u"Label5"_s, u"Sc."_s},      {u"Label6"_s, u"Bagno"_s},
        {u"Label7"_s, u"Pezza n."_s},  {u"Label8"_s, u"Altezza"_s},  {u"Label9"_s, u"Bonifico"_s},
        {u"Label10"_s, u"Metri"_s},    {u"Label11"_s, u"Totale"_s},
    };
    return d;
}

// The name serves both as control name and as lookup key; a name the table does not hold becomes
// the printed text itself.
Label &rdf01Didascalia(Section &s, const QString &nome, const TwRect &r)
{
    Label &l = s.addLabel(nome, r, rdf01Didascalie().value(nome, nome));
    l.font = kRdf01Grassetto;
    return l;
}

// Returns the field so that the caller can go on changing it in the same statement, as the key
// fields do with the bold font and the figures with their alignment.
Field &rdf01Campo(Section &s, const QString &nome, const TwRect &r, const QString &colonna, const QString &formato = {})
{
    Field &f = s.addField(nome, r, colonna, formato);
    f.font = kRdf01Normale;
    return f;
}

// A group's found metres, summed by the engine over the group; a group
// none of whose pieces was measured found none, not 0,00.
Field &rdf01Totale(Section &s, const QString &nome, Tw top)
{
    Field &f = rdf01Campo(s, nome, {8700, top, 1500, 255}, u"KQ02_MT_LORDI"_s, kRdf01Metri);
    f.summary = Summary::Sum;
    f.emptyWithoutNumbers = true;
    f.align = Align::Right;
    f.font = kRdf01Grassetto;
    return f;
}

} // namespace

// The label's text passes through the currency conversion and is rounded to a whole number: the
// initial text 1 gives language 1.
int ActListaRiepilogoDifetti01::lingua() const
{
    return qRound(NullInValuta(DbValue(text(u"lblLingua"_s))).toDouble());
}

// Starts from the Italian caption in the table and not from what the label shows, so that a band
// formatted again for the next customer does not translate a text already translated.
void ActListaRiepilogoDifetti01::traduci(const QStringList &nomi)
{
    const auto n = int16_t(lingua());
    for (const QString &nome : nomi)
        setText(nome, Traduci(n, rdf01Didascalie().value(nome)));
}

ActListaRiepilogoDifetti01::ActListaRiepilogoDifetti01()
{
    caption = u"Lista Riepilogo difetti"_s;
    page.printWidth = 11010;
    page.bottomMargin = 500; // the page footer inside the frame
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 0);
    impostaCornice(ph, VarianteCornice::ConCodice);

    Section &cliente = addGroupHeader(u"GroupPackingList"_s, u"KQ01_CLIENTE"_s, 900);
    // A customer kept with the importer's blank after its code is the same
    // customer: one page, as the rows come ordered by the bare code.
    cliente.groupKeyAsCode = true;
    cliente.newPageBefore = true;
    rdf01Didascalia(cliente, u"Label1"_s, {800, 550, 1000, 255});
    rdf01Campo(cliente, u"KQ01_CLIENTE"_s, {800, 820, 1000, 255}, u"KQ01_CLIENTE"_s).font = kRdf01Grassetto;
    rdf01Campo(cliente, u"KQ01_CODDES"_s, {1900, 820, 6000, 255}, u"KQ01_CODDES"_s).font = kRdf01Grassetto;
    cliente.addLine(u"Line1"_s, 800, 1120, 10800, 1120);
    // Carries the language number for lingua() without printing; it reads 1 until another text is
    // written to it.
    cliente.addLabel(u"lblLingua"_s, {10000, 550, 400, 255}, u"1"_s).visible = false;
    cliente.height = 1180;
    cliente.onFormat = [this] { traduci({u"Label1"_s}); };

    // The order of these calls is the nesting, outermost first. This header has no height and no
    // controls: it opens the level whose metres GroupFooter2 closes.
    addGroupHeader(u"GroupArticolo"_s, u"KQ01_Articolo"_s, 0);
    addGroupHeader(u"GroupDisegno"_s, u"KQ01_Disegno"_s, 60);
    Section &variante = addGroupHeader(u"GroupVariante"_s, u"KQ01_COLORE"_s, 700);
    variante.add<Shape>(u"Shape1"_s, {800, 60, 10000, 580}).lineWeight = 1;
    rdf01Didascalia(variante, u"Label2"_s, {900, 100, 2500, 255});
    rdf01Didascalia(variante, u"Label3"_s, {3600, 100, 2500, 255});
    rdf01Didascalia(variante, u"Label4"_s, {6300, 100, 2500, 255});
    // Article and design print in the colour's box because their own headers hold no controls.
    rdf01Campo(variante, u"Field1"_s, {900, 360, 2600, 255}, u"KQ01_Articolo"_s);
    rdf01Campo(variante, u"Field3"_s, {3600, 360, 2600, 255}, u"KQ01_Disegno"_s);
    rdf01Campo(variante, u"Field5"_s, {6300, 360, 2600, 255}, u"KQ01_COLORE"_s);
    variante.onFormat = [this] { traduci({u"Label2"_s, u"Label3"_s, u"Label4"_s}); };

    // The list by work order (RDF01) keys this band on the work order, so
    // that its grade, bath and grouping groups close with each work order
    // even where the next one starts with the same grade and bath; without
    // a key (RDF02) it never breaks and the work orders of a colour mix.
    addGroupHeader(u"GroupDispo"_s, QString(), 0);
    addGroupHeader(u"GroupScelta"_s, u"KQ02_scelta"_s, 0);
    addGroupHeader(u"GroupBagno"_s, u"KQ02_Bagno"_s, 120);
    Section &note = addGroupHeader(u"GroupNote"_s, u"MyDiv"_s, 330);
    // A grouping that runs over the end of a page gets its column captions again on the next one.
    note.repeat = Repeat::OnPage;
    rdf01Didascalia(note, u"Label5"_s, {900, 20, 500, 255});
    rdf01Didascalia(note, u"Label6"_s, {1500, 20, 1000, 255});
    rdf01Didascalia(note, u"Label7"_s, {2600, 20, 2000, 255});
    rdf01Didascalia(note, u"Label8"_s, {4700, 20, 900, 255});
    rdf01Didascalia(note, u"Label9"_s, {5700, 20, 1200, 255}).align = Align::Right;
    rdf01Didascalia(note, u"Label10"_s, {7000, 20, 1300, 255}).align = Align::Right;
    // Neither Telaio nor Pz.Tessitura is in the caption table or passed to traduci, so both stay
    // Italian whatever the language.
    Label &telaio = note.addLabel(u"Label13"_s, {8500, 20, 1000, 255}, u"Telaio"_s);
    telaio.font = kRdf01Grassetto;
    telaio.visible = false;
    Label &pzTessitura = note.addLabel(u"Label14"_s, {9600, 20, 1200, 255}, u"Pz.Tessitura"_s);
    pzTessitura.font = kRdf01Grassetto;
    pzTessitura.visible = false;
    note.addLine(u"Line2"_s, 800, 300, 10800, 300);
    // These two captions and the fields Field26 and Field27 of the detail turn visible on the same
    // test, grouping 9. The two tests must change together, or values would print without
    // captions.
    note.onFormat = [this] {
        traduci({u"Label5"_s, u"Label6"_s, u"Label7"_s, u"Label8"_s, u"Label9"_s, u"Label10"_s});
        if (consegne.raggruppamento == kRaggruppamentoTessitura) {
            get(u"Label13"_s).visible = true;
            get(u"Label14"_s).visible = true;
        }
    };

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 270);
    rdf01Campo(det, u"Field15"_s, {900, 0, 500, 255}, u"KQ02_scelta"_s);
    rdf01Campo(det, u"Field2"_s, {1500, 0, 1000, 255}, u"KQ02_Bagno"_s);
    // Work order, fixed slash and piece number form one printed reference: order 1234 with piece 5
    // reads as 1234 / 5.
    rdf01Campo(det, u"COD_NUMERO"_s, {2600, 0, 1100, 255}, u"KQ01_COD_NUMERO_KQ02"_s);
    det.addLabel(u"Label12"_s, {3700, 0, 150, 255}, u"/"_s).font = kRdf01Normale;
    rdf01Campo(det, u"KQ02_COD_PROG"_s, {3850, 0, 800, 255}, u"KQ02_COD_PROG"_s);
    rdf01Campo(det, u"Altezza"_s, {4700, 0, 900, 255}, u"KQ02_ALTEZZA_P"_s);
    rdf01Campo(det, u"Field22"_s, {5700, 0, 1200, 255}, u"KQ02_BONIFICO"_s, kRdf01Metri).align = Align::Right;
    rdf01Campo(det, u"Field4"_s, {7000, 0, 1300, 255}, u"KQ02_MT_LORDI"_s, kRdf01Metri).align = Align::Right;
    rdf01Campo(det, u"Field26"_s, {8500, 0, 1000, 255}, u"KQ02_TELAIO"_s).visible = false;
    rdf01Campo(det, u"Field27"_s, {9600, 0, 1200, 255}, u"KQ02_PZTESSI"_s).visible = false;
    det.onFormat = [this] {
        if (consegne.raggruppamento == kRaggruppamentoTessitura) {
            get(u"Field26"_s).visible = true;
            get(u"Field27"_s).visible = true;
        }
    };
    impostaNumeroPezza(u"KQ02_COD_PROG"_s);

    // The footers, from the grouping out to the customer: the group's key
    // as its last row has it and its found metres.
    Section &f7 = addSection(SectionKind::GroupFooter, u"GroupFooter7"_s, 300);
    rdf01Campo(f7, u"Field25"_s, {2600, 20, 5000, 255}, u"MyDiv"_s);
    rdf01Totale(f7, u"Field21"_s, 20);
    // One row per footer, innermost first, the reverse of the headers from GroupArticolo to
    // GroupBagno. Reordering the rows would attach a total to the wrong level.
    const struct {
        const char *sezione, *chiave, *colonna, *totale;
        bool regolaSopra;
    } piedi[] = {
        {"GroupFooter6", "Field20", "KQ02_Bagno", "Field18", true},
        {"GroupFooter5", "Field19", "KQ02_Scelta", "Field16", true},
        {"GroupFooter4", "Field10", "KQ01_VARIANTE", "Field8", false},
        {"GroupFooter3", "Field11", "KQ01_Disegno", "Field9", false},
        {"GroupFooter2", "Field13", "KQ01_Articolo", "Field12", false},
    };
    // Line1 and Line2 are taken by the headers. Each of the five rows draws one rule, above or
    // below, so the names run from Line3 to Line7 and do not meet Line9 of the customer footer.
    int regola = 3;
    for (const auto &p : piedi) {
        Section &s = addSection(SectionKind::GroupFooter, QString::fromLatin1(p.sezione), 360);
        // With the rule above, at 40, the text moves down to 80; otherwise it starts at 20 and the
        // rule closes the band at 320.
        const Tw riga = p.regolaSopra ? 80 : 20;
        if (p.regolaSopra)
            s.addLine(u"Line"_s + QString::number(regola++), 7000, 40, 10800, 40);
        rdf01Campo(s, QString::fromLatin1(p.chiave), {2600, riga, 5000, 255}, QString::fromLatin1(p.colonna)).font =
            kRdf01Grassetto;
        rdf01Totale(s, QString::fromLatin1(p.totale), riga);
        if (!p.regolaSopra)
            s.addLine(u"Line"_s + QString::number(regola++), 800, 320, 10800, 320);
        // GroupDispo stands between colour and grade among the headers, so its empty footer has to
        // follow the grade's and precede the colour's. Left out, the footers after it would each
        // close one level too far in.
        if (qstrcmp(p.sezione, "GroupFooter5") == 0)
            addSection(SectionKind::GroupFooter, u"GroupFooterDispo"_s, 0);
    }
    Section &f1 = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 400);
    // The customer's footer shows a translated caption instead of the group's key, hence its place
    // outside the table above.
    rdf01Didascalia(f1, u"Label11"_s, {2600, 40, 2000, 255});
    rdf01Totale(f1, u"Field14"_s, 40);
    f1.addLine(u"Line9"_s, 800, 340, 10800, 340);
    f1.onFormat = [this] { traduci({u"Label11"_s}); };

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 600);
    aggiungiPiePaginaElenco(pf, 800, 10800);
}

} // namespace tz::reports::defects
