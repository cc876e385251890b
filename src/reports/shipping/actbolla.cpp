/*
 * Builds the bodies of the five delivery notes and picks the layout class for a model or a class
 * name. Constructors add sections in reading order: the shared page header and note group, a body
 * from one of the helpers here, the shared footers, and at the end a pass of ritaglia over the
 * sections. The helpers give controls fixed names and install handlers that run during printing
 * and find those controls by name, hidden ones included. Control texts are thus the shared state,
 * and steps that rewrite a figure depend on their order: the net figure is picked before it is
 * turned into yards.
 */
#include "actbolla.h"

#include "arredobolla.h"

#include "core/convert.h"

namespace tz::reports::shipping {

using namespace tz::rpt;

namespace {

// The run of blanks before a closing parenthesis is where the figure goes: a right-aligned field
// lies over the caption and ends a little before it. In the work-order heading the declared metres
// end at 1134 + 3685 = 4819 and their caption at 2551 + 2410 = 4961, so changing the blanks or
// either rectangle moves the number out of its gap.
const char *const kActBollaCaricata = "Merce caricata con DDT n.";
const char *const kActBollaDic = " (mt dic.                            )";
const char *const kActBollaNetti = "   (netti                    )";
const char *const kActBollaLordi = "    lordi";

FontSpec actBollaTahoma(bool grassetto = false)
{
    return FontSpec{QStringLiteral("Tahoma"), 10, grassetto};
}

// A null column makes an unbound field, which a handler fills by name. The field comes back by
// reference so that the caller can set alignment, font or visibility on the same control.
Field &actBollaCampo(Section &s, const char *nome, const TwRect &r, const char *colonna = nullptr,
                     const char *formato = nullptr)
{
    return s.addField(QString::fromLatin1(nome), r, colonna ? QString::fromLatin1(colonna) : QString(),
                      formato ? QString::fromLatin1(formato) : QString());
}

// The caption is read as UTF-8 while names, columns and formats go through Latin-1, so a caption
// may hold accented letters.
Field &actBollaTesto(Section &s, const char *nome, const TwRect &r, const char *testo)
{
    Field &f = actBollaCampo(s, nome, r);
    f.setText(QString::fromUtf8(testo));
    return f;
}

// Carries a column's value to the handlers without printing it. The rectangle is a dummy, as the
// field stays hidden.
Field &actBollaNascosto(Section &s, const char *nome, const char *colonna, const char *formato = nullptr)
{
    Field &f = actBollaCampo(s, nome, {0, 0, 1000, 283}, colonna, formato);
    f.visible = false;
    return f;
}

void actBollaMostra(Report &r, std::initializer_list<const char *> nomi, bool visibile)
{
    for (const char *n : nomi)
        r.get(QString::fromLatin1(n)).visible = visibile;
}

QString actBollaTestoDi(const Report &r, const char *nome)
{
    return r.text(QString::fromLatin1(nome));
}

// The incoming-note line: the list, then the supplier and the ordering party
// when asked. The work-order heading trims what it has before each addition;
// the article bodies append to the list as it stands, so an empty list
// still reads " - " supplier " (rif. " ordering party ")".
enum class AggiuntaFornitore { RitagliaOgniPasso, Accoda };

// Needs the fields KQ01_FORNITORE and KQ01_COMMITT on the layout, which is why the bodies add them
// hidden. With the list "10 ", supplier F and ordering party C, RitagliaOgniPasso gives "10 - F
// (rif. C)" and Accoda "10  - F (rif. C)", with the stored blank kept. With both switches off the
// list comes back untouched, trailing blanks included.
QString actBollaConFornitore(const LayoutBolla &l, QString t, AggiuntaFornitore modo)
{
    const auto base = [modo](const QString &x) { return modo == AggiuntaFornitore::RitagliaOgniPasso ? trimBlanks(x) : x; };
    if (l.parametri().ChcFor)
        t = base(t) + QStringLiteral(" - ") + trimBlanks(actBollaTestoDi(l, "KQ01_FORNITORE"));
    if (l.parametri().chkcom)
        t = base(t) + QStringLiteral(" (rif. ") + trimBlanks(actBollaTestoDi(l, "KQ01_COMMITT")) + u')';
    return t;
}

// Yards: the unit caption and the metre texts of a line.
void actBollaYarde(LayoutBolla &l, const char *unita, const QString &metri, const QString &yarde,
                   std::initializer_list<const char *> numeri)
{
    // The caption is written in both cases, so a row in metres does not inherit the yards caption
    // of a row before it. The figures are touched for yards alone and must hold their final metre
    // value by now: a figure replaced after this call would print in metres under "Yds".
    const bool y = inYardeBolla(l);
    l.setText(QString::fromLatin1(unita), y ? yarde : metri);
    if (!y)
        return;
    // The yards print as the conversion writes them, without grouping: the
    // field's number format is kept for the next rows' values only.
    for (const char *n : numeri) {
        Control &c = l.get(QString::fromLatin1(n));
        // A line whose pieces have no metres prints no figure, in yards as
        // in metres: converted, the empty text would read 0 yards.
        if (trimBlanks(c.text()).isEmpty())
            continue;
        const QString y = yardeBolla(c.text());
        // Only a Field has a number format to set aside; another kind of control just takes the
        // text. The format is emptied before the text is set and put back afterwards, and the
        // three steps have to stay in that order.
        if (auto *f = dynamic_cast<Field *>(&c)) {
            const QString formato = f->outputFormat;
            f->outputFormat.clear();
            f->setText(y);
            f->outputFormat = formato;
        } else {
            c.setText(y);
        }
    }
}

// Comes last in each constructor, because it walks the sections that exist at that moment: a
// section added later would miss ritaglia.
void actBollaConcludi(LayoutBolla &l)
{
    for (auto &s : l.sections())
        l.ritaglia(*s);
}

// ---- standard and per packing list: the work-order heading and line -----------

// Heading of a work order: incoming note, declared and grey metres.
void actBollaTestataDispo(LayoutBolla &l, bool perLista)
{
    // Shared by the standard and the packing-list layout. With perLista the customer's order has
    // no place here, since the article line shows it as fldstamp2, and a hidden field holds the
    // work order for the handler below.
    Section &s = l.addGroupHeader(QStringLiteral("GroupDispoHeader"), QStringLiteral("DISPO"), 855);
    actBollaTesto(s, "Label1", {142, 142, 2409, 283}, kActBollaCaricata);
    actBollaCampo(s, "KQ01_BOLLAN", {2693, 142, 8220, 283}, "KQ01_BOLLAN").align = Align::Center;
    actBollaNascosto(s, "KQ01_FORNITORE", "KQ01_FORNITORE");
    actBollaNascosto(s, "KQ01_COMMITT", "KQ01_COMMITT");
    actBollaNascosto(s, "KQ01_BOLLAD", "KQ01_BOLLAD", "dd/mm/yy");
    actBollaCampo(s, "fldDic2", {1134, 425, 3685, 283}).align = Align::Right;
    actBollaTesto(s, "fldDic", {2551, 425, 2410, 283}, kActBollaDic);
    if (!perLista) {
        actBollaTesto(s, "txtordine", {5102, 425, 992, 283}, "Ordine: ").visible = false;
        actBollaCampo(s, "txtordine2", {6094, 425, 2835, 283}, "KQ01_ORDINE").visible = false;
    }
    // Laid over its caption like the declared metres, one line lower: top 709 instead of 425. The
    // before-print handler relies on these two tops when it closes the gap.
    actBollaCampo(s, "fldgreggi2", {1134, 709, 3685, 283}).align = Align::Right;
    actBollaTesto(s, "fldgreggi", {1984, 709, 3118, 283}, " (mt dic. greggi                            )");
    if (perLista)
        actBollaNascosto(s, "dispo", "DISPO");
    // With chkNoDDT the heading takes no height at all, declared and grey metres included, since
    // they share this section with the incoming note.
    s.onFormat = [&l, &s] {
        if (l.parametri().chkNoDDT)
            s.height = 0;
    };
    // The number line is built up in the control itself: first the date is joined to the number,
    // then supplier and ordering party are added to that result. Swapping the two steps would put
    // the date behind the supplier.
    s.onBeforePrint = [&l, perLista] {
        const ParametriBolla &p = l.parametri();
        Field &data = l.get<Field>(QStringLiteral("KQ01_BOLLAD"));
        // Both a Null and the value that nullDate stands for count as no date. The number then
        // prints without " del ", rather than with an empty or meaningless date after it.
        if (!data.value().isNull() && NullInData(data.value()) != nullDate())
            l.setText(QStringLiteral("KQ01_BOLLAN"), trimBlanks(actBollaTestoDi(l, "KQ01_BOLLAN"))
                                                       + QStringLiteral(" del ") + trimBlanks(data.text()));
        l.setText(QStringLiteral("KQ01_BOLLAN"), actBollaConFornitore(l, actBollaTestoDi(l, "KQ01_BOLLAN"), AggiuntaFornitore::RitagliaOgniPasso));
        actBollaMostra(l, {"fldDic", "fldDic2"}, p.chkdic);
        if (p.chkgreggi) {
            actBollaMostra(l, {"fldgreggi", "fldgreggi2"}, true);
            // Reads the visibility set just above, so the declared metres must be switched first.
            // When they are hidden the grey metres move up from top 709 to 425 and leave no blank
            // line. The move is not undone, which fits a switch that belongs to the options of the
            // run.
            if (!l.get(QStringLiteral("fldDic")).visible) {
                l.get(QStringLiteral("fldgreggi")).rect.top = l.get(QStringLiteral("fldDic")).rect.top;
                l.get(QStringLiteral("fldgreggi2")).rect.top = l.get(QStringLiteral("fldDic2")).rect.top;
            }
        } else {
            actBollaMostra(l, {"fldgreggi", "fldgreggi2"}, false);
        }
        // The work order as stored: "2400007" and "2400007 " may be two.
        const QString dispo =
            perLista ? actBollaTestoDi(l, "dispo") : testoComeSalvato(l.value(QStringLiteral("DISPO")));
        // The flag picks the figure: false asks for the declared metres, true for the grey ones.
        // Both are looked up by work order, not taken from the current row.
        l.setText(QStringLiteral("fldDic2"), formatoBolla(l.dati().metriDispo(dispo, false), QStringLiteral("###,##0.00")));
        l.setText(QStringLiteral("fldgreggi2"), formatoBolla(l.dati().metriDispo(dispo, true), QStringLiteral("###,##0.00")));
    };
}

// The article line of a work order.
void actBollaRigaDispo(LayoutBolla &l, bool perLista)
{
    Section &s = l.addSection(SectionKind::Detail, QStringLiteral("Detail"), perLista ? 600 : 990);
    actBollaCampo(s, "ARTICOLO", {142, 0, 7937, 283}, "ARTICOLO");
    // Right of the unit column's rule, drawn on the page at 8500 (8000 in the band).
    actBollaTesto(s, "Field198", TwRect{8008, 0, 921, 283}, "Metri");
    actBollaCampo(s, "Field1", perLista ? TwRect{9354, 0, 1276, 283} : TwRect{8079, 0, 2551, 283}, "qta", "#,##0.00")
        .align = Align::Right;
    actBollaTesto(s, "fldlordi", {8929, 0, 1843, 283}, kActBollaLordi);
    actBollaTesto(s, "lblFATT", {5811, 0, 2268, 283}, perLista ? "GIA' FATTURATA" : "MERCE GIA' FATTURATA").visible =
        false;
    // In the packing-list layout the heading already has a field "dispo", so the one in the line
    // is named DISPOS; the two names then differ by more than case. The handler below has to ask
    // for the right one in each layout.
    actBollaNascosto(s, perLista ? "DISPOS" : "DISPO", "DISPO");
    actBollaNascosto(s, "mtnet0", "qtanet0", "#,##0.00");
    Field &mtnet = actBollaCampo(s, "mtnet", {8079, 283, 2551, 283}, "qtanet", "#,##0.00");
    mtnet.align = Align::Right;
    mtnet.visible = false;
    actBollaTesto(s, "fldNetti", {8929, 283, 1843, 283}, kActBollaNetti);
    if (!perLista) {
        actBollaTesto(s, "LBLFAT2", {3189, 283, 3260, 283}, "Merce fatturata con documento n.");
        actBollaCampo(s, "LBLFAT", {6449, 283, 2551, 283}, "KQ02_FATNUM");
    }
    actBollaTesto(s, "txtartcli", {142, 283, 708, 283}, "Art.Cli.:").visible = false;
    actBollaCampo(s, "txtartcli2", {850, 283, 2268, 283}, "KQ01_CLI_ARTIC").visible = false;
    if (perLista) {
        actBollaTesto(s, "fldstamp", {5315, 283, 1276, 283}, "Ordine:").visible = false;
        actBollaCampo(s, "fldstamp2", {6094, 283, 2552, 283}, "KQ01_ORDINE").visible = false;
    } else {
        actBollaCampo(s, "RD5", {850, 567, 7229, 283}, "KQ01_RD5").visible = false;
    }
    s.onFormat = [&l, &s, perLista] {
        const ParametriBolla &p = l.parametri();
        actBollaMostra(l, {"mtnet", "fldNetti", "fldlordi"}, p.chkMTnet);
        // Set afresh for each row, so a row that needed two lines does not pass its height on. The
        // second line starts at 283, below a height of 255, and ends at 566, within 600; the cases
        // that follow can raise the height but do not lower it.
        s.height = p.chkMTnet ? 600 : 255;
        // Puts the first-grade net figure in the place of the net one. It must come before the
        // yards conversion further down, which works on whatever text mtnet holds.
        if (p.chk0bon)
            l.setText(QStringLiteral("mtnet"), actBollaTestoDi(l, "mtnet0"));
        if (l.get(QStringLiteral("txtartcli2")).visible)
            s.height = 600;
        // The packing-list line has neither LBLFAT nor LBLFAT2, so the whole invoice part is left
        // to the standard layout. With invoice number 25 and nothing hiding it, caption and number
        // both show and the row gets its second line; with 0 the caption goes and the number field
        // stays as bound.
        if (!perLista) {
            // The caption comes with an invoice number; the number prints
            // as bound, on the second line when the row has one.
            const bool fattura = valoreBolla(actBollaTestoDi(l, "LBLFAT")) > Amount();
            if (fattura)
                s.height = 600;
            // Two ways to suppress the invoice reference: the switch of this run, or the setting
            // "NoFTddt" at "s" for good. Either is enough.
            const bool nascondi = p.chkfat2
                               || l.dati().impostazione(QStringLiteral("Varie"), QStringLiteral("NoFTddt")) == u"s";
            actBollaMostra(l, {"LBLFAT"}, !nascondi);
            actBollaMostra(l, {"LBLFAT2"}, fattura && !nascondi);
            l.get(QStringLiteral("lblFATT")).visible =
                p.chkFatt && l.dati().pezzeFatturate(actBollaTestoDi(l, "DISPO")) > 0;
        }
        // Runs after the net figure has been chosen, so both Field1 and mtnet are converted from
        // their final metres.
        actBollaYarde(l, "Field198", QStringLiteral("Metri"), QStringLiteral("Yds"), {"Field1", "mtnet"});
        if (perLista)
            l.get(QStringLiteral("lblFATT")).visible =
                p.chkFatt && l.dati().pezzeFatturate(actBollaTestoDi(l, "DISPOS")) > 0;
    };
}

// ---- by article and by customer order: incoming notes, then the article line ---

struct ElencoDdtBolla {
    QString elenco; // the incoming notes of the current group
    QString ultimo; // the number handled last
};

void actBollaCorpoArticolo(LayoutBolla &l, ModelloBolla modello)
{
    // The by-article and by-customer-order layouts share this body. The flag changes fonts, the
    // reference fields, the key for declared metres and the certification line.
    const bool talima = modello == ModelloBolla::OrdineCliente;
    // Shared ownership is needed because the detail and footer handlers use the list long after
    // this function has returned; a local captured by reference would be gone by then.
    auto stato = std::make_shared<ElencoDdtBolla>();
    // Two empty groups on the same column, there for their footers. The inner one, GroupHeader1,
    // closes first, so GroupFooter1 with the incoming notes prints above the article line in
    // GroupDispoFooter.
    l.addGroupHeader(QStringLiteral("GroupDispoHeader"), QStringLiteral("DISPO"), 0);
    l.addGroupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("DISPO"), 0);

    // Has no height and prints nothing; its rows exist to feed the list of incoming notes and the
    // sums of the footers.
    Section &det = l.addSection(SectionKind::Detail, QStringLiteral("Detail"), 0);
    actBollaNascosto(det, "KQ01_BOLLAN2", "KQ01_BOLLAN");
    // Only a repeat of the number handled last is skipped: 10, 10, 11 lists
    // 10, 11; 10, 11, 10 lists all three. The number is taken trimmed: an
    // importer stores it with a blank after it, and "10 " is the same note
    // as "10" (listed once, with no blank before the comma).
    det.onBeforePrint = [&l, stato] {
        const QString n = trimBlanks(actBollaTestoDi(l, "KQ01_BOLLAN2"));
        // The first number goes in without a comma. This test also has to come before the
        // comparison, because the number handled last is not reset between groups: if one group
        // ends with 11 and the next begins with 11, the empty list lets it in again.
        if (trimBlanks(stato->elenco).isEmpty())
            stato->elenco = n;
        else if (n == stato->ultimo)
            return;
        else
            stato->elenco += QStringLiteral(", ") + n;
        stato->ultimo = n;
    };

    Section &gf1 = l.addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), 825);
    actBollaTesto(gf1, "Label1", {0, 142, 2409, 283}, kActBollaCaricata);
    actBollaCampo(gf1, "KQ02_BOLLAN", {2551, 142, 4536, 567});
    actBollaNascosto(gf1, "KQ01_FORNITORE", "KQ01_FORNITORE");
    actBollaNascosto(gf1, "KQ01_COMMITT", "KQ01_COMMITT");
    actBollaNascosto(gf1, "KQ01_BOLLAD", "KQ01_BOLLAD", "dd/mm/yy");
    Field &dic2 = actBollaTesto(gf1, "fldDic2", {0, 425, 2409, 284}, talima ? "Metri" : "");
    dic2.align = Align::Right;
    if (talima)
        dic2.font = actBollaTahoma();
    actBollaTesto(gf1, "fldDic", {142, 425, 2409, 284}, kActBollaDic);
    actBollaNascosto(gf1, "DISPO", "DISPO");
    gf1.onFormat = [&l, &gf1] {
        if (l.parametri().chkNoDDT)
            gf1.height = 0;
    };
    gf1.onBeforePrint = [&l, stato, talima] {
        // The list is used first and emptied on the next line, so that the following group starts
        // from nothing. Clearing it earlier would lose the notes; not clearing it would carry them
        // into the next article.
        l.setText(QStringLiteral("KQ02_BOLLAN"), actBollaConFornitore(l, trimBlanks(stato->elenco), AggiuntaFornitore::Accoda));
        stato->elenco.clear();
        actBollaMostra(l, {"fldDic", "fldDic2"}, l.parametri().chkdic);
        // Looked up by note number and year, read from the page header's fields, and by the
        // group's key in DISPO. The kind of key must match how the layout groups its rows:
        // customer reference, order and article here, or article, design and colour.
        l.setText(QStringLiteral("fldDic2"),
                  formatoBolla(l.dati().metriDichiarati(
                                   actBollaTestoDi(l, "Field3"), actBollaTestoDi(l, "KQ04_ANNO_B"),
                                   talima ? ChiaveDichiarati::Rd2OrdineArticolo : ChiaveDichiarati::ArticoloDisegnoColore,
                                   actBollaTestoDi(l, "DISPO")),
                               QStringLiteral("###,##0.00")));
    };

    Section &gdf = l.addSection(SectionKind::GroupFooter, QStringLiteral("GroupDispoFooter"), talima ? 945 : 720);
    Field &art = actBollaCampo(gdf, "ARTICOLO", {142, 0, 7937, 283}, "ARTICOLO");
    if (talima)
        art.font = actBollaTahoma();
    actBollaTesto(gdf, "lblFATT", {5811, 0, 2268, 283}, "GIA' FATTURATA").visible = false;
    Field &unita = actBollaTesto(gdf, "Field198", {8079, 0, 992, 283}, "Metri");
    if (talima) {
        unita.font = actBollaTahoma(true);
        unita.align = Align::Right;
    }
    actBollaTesto(gdf, "fldlordi", {8929, 0, 1843, 283}, kActBollaLordi);
    Field &qta = actBollaCampo(gdf, "Field1", {9354, 0, 1276, 283}, "qta", "#,##0.00");
    qta.align = Align::Right;
    qta.summary = Summary::Sum;
    // The sum restarts with each GroupDispoHeader group, so the article line shows its own metres
    // and not a running total of the note.
    qta.summaryGroup = QStringLiteral("GroupDispoHeader");
    // A group whose work orders have no metres prints none, not 0,00.
    qta.emptyWithoutNumbers = true;
    Field &mtnet = actBollaCampo(gdf, "mtnet", {8079, 283, 2551, 284}, "qtanet", "#,##0.00");
    mtnet.align = Align::Right;
    mtnet.summary = Summary::Sum;
    mtnet.summaryGroup = QStringLiteral("GroupDispoHeader");
    mtnet.emptyWithoutNumbers = true;
    mtnet.visible = false;
    // The first-grade net figure summed over the group like the net one.
    Field &mtnet0 = actBollaNascosto(gdf, "mtnet0", "qtanet0", "#,##0.00");
    mtnet0.summary = Summary::Sum;
    mtnet0.summaryGroup = QStringLiteral("GroupDispoHeader");
    mtnet0.emptyWithoutNumbers = true;
    actBollaTesto(gdf, "fldNetti", {8929, 283, 1843, 284}, kActBollaNetti);
    actBollaNascosto(gdf, "DISPOS", "DISPOS");
    if (talima) {
        Field &rif = actBollaTesto(gdf, "txtordined", {142, 283, 425, 284}, "Rif.:");
        rif.font = actBollaTahoma(true);
        rif.align = Align::Right;
        actBollaCampo(gdf, "txtordined2", {709, 283, 992, 284}, "KQ01_RD2").font = actBollaTahoma();
        actBollaCampo(gdf, "Field221", {1701, 283, 1984, 284}, "KQ01_ORDINE").font = actBollaTahoma();
        actBollaCampo(gdf, "fldCertificazione", {170, 624, 10318, 283});
    } else {
        actBollaTesto(gdf, "txtordine", {567, 283, 992, 283}, "Ordine: ").visible = false;
        actBollaCampo(gdf, "txtordine2", {1559, 283, 2835, 283}, "KQ01_ORDINE").visible = false;
        actBollaTesto(gdf, "txtartcli", {142, 283, 708, 283}, "Art.Cli.:").visible = false;
        actBollaCampo(gdf, "txtartcli2", {850, 283, 2268, 283}, "KQ01_CLI_ARTIC").visible = false;
    }
    gdf.onFormat = [&l, &gdf, talima] {
        const ParametriBolla &p = l.parametri();
        actBollaMostra(l, {"mtnet", "fldNetti", "fldlordi"}, p.chkMTnet);
        // Without net metres the height is 700 in both layouts. With them the article layout takes
        // 600, and the customer-order one keeps its 945, which holds the certification line ending
        // at 624 + 283 = 907.
        if (!p.chkMTnet)
            gdf.height = 700;
        else if (!talima)
            gdf.height = 600;
        if (p.chk0bon)
            l.setText(QStringLiteral("mtnet"), actBollaTestoDi(l, "mtnet0"));
        actBollaYarde(l, "Field198", QStringLiteral("Metri"), QStringLiteral("Yds"), {"Field1", "mtnet"});
        const QString dispos = actBollaTestoDi(l, "DISPOS");
        // The certification field exists in the customer-order layout alone, so the test guards
        // the lookup by name as well as the query. It is asked by DISPOS, not by the group's key
        // DISPO.
        if (talima)
            l.setText(QStringLiteral("fldCertificazione"), l.dati().certificazione(dispos));
        l.get(QStringLiteral("lblFATT")).visible = p.chkFatt && l.dati().pezzeFatturate(dispos) > 0;
    };
}

// ---- by article and dye bath ------------------------------------------------------

void actBollaCorpoBagno(LayoutBolla &l)
{
    // The heading prints ahead of its dye-bath lines, so its metres cannot be summed from rows
    // still to come: the unbound fields are filled by queries for the whole article in the format
    // handler.
    Section &gdh = l.addGroupHeader(QStringLiteral("GroupDispoHeader"), QStringLiteral("DISPO"), 1245);
    actBollaCampo(gdh, "Field223", {425, 425, 7087, 284}, "ARTICOLO").font = actBollaTahoma();
    actBollaTesto(gdh, "Field228", {8362, 425, 851, 284}, "Metri").font = actBollaTahoma();
    Field &metri = actBollaCampo(gdh, "FldMetri", {6945, 425, 3685, 284});
    metri.font = actBollaTahoma();
    metri.align = Align::Right;
    actBollaNascosto(gdh, "DISPO", "DISPO");
    actBollaTesto(gdh, "Label1", {142, 142, 2409, 283}, kActBollaCaricata);
    actBollaNascosto(gdh, "KQ01_FORNITORE", "KQ01_FORNITORE");
    actBollaCampo(gdh, "KQ02_BOLLAN", {2608, 170, 5102, 227});
    actBollaNascosto(gdh, "KQ01_COMMITT", "KQ01_COMMITT");
    actBollaTesto(gdh, "fldNetti", {8929, 709, 1843, 283}, kActBollaNetti);
    actBollaTesto(gdh, "fldlordi", {8646, 425, 1842, 284}, kActBollaLordi);
    Field &mtnet = actBollaCampo(gdh, "mtnet", {9354, 709, 1276, 283});
    mtnet.align = Align::Right;
    mtnet.visible = false;
    Field &dic2 = actBollaCampo(gdh, "fldDic2", {4110, 425, 3685, 284});
    dic2.font = actBollaTahoma();
    dic2.align = Align::Right;
    actBollaTesto(gdh, "fldDic", {5528, 425, 2409, 284}, kActBollaDic);
    Field &ac2 = actBollaCampo(gdh, "txtartcli2", {2268, 709, 3826, 283}, "KQ01_CLI_ARTIC");
    ac2.font = actBollaTahoma();
    ac2.visible = false;
    actBollaTesto(gdh, "txtartcli", {1134, 709, 1134, 283}, "Art.Cliente:").visible = false;
    Field &st2 = actBollaCampo(gdh, "fldstamp2", {6520, 709, 1842, 283}, "KQ01_ORDINE");
    st2.font = actBollaTahoma();
    st2.visible = false;
    actBollaTesto(gdh, "fldstamp", {5244, 709, 1276, 283}, "Dispo Stamp:").visible = false;
    actBollaNascosto(gdh, "mtnet0", "qtanet0", "#,##0.00");
    actBollaCampo(gdh, "fldCertificazione", {397, 964, 10318, 283}, "KQ01_Certif2");

    Section &det = l.addSection(SectionKind::Detail, QStringLiteral("Detail"), 285);
    actBollaCampo(det, "Field221", {1346, 0, 2268, 283}, "KQ02_BAGNO").font = actBollaTahoma();
    actBollaCampo(det, "Field1", {4323, 0, 1275, 283}, "qta", "#,##0.00").align = Align::Right;
    actBollaTesto(det, "Field224", {709, 0, 708, 283}, "Lotto:").font = actBollaTahoma();
    actBollaTesto(det, "Field225", {3614, 0, 709, 283}, "Metri:").font = actBollaTahoma();
    actBollaCampo(det, "Field226", {6449, 0, 850, 283}, "colli", "#,##0").align = Align::Right;
    actBollaTesto(det, "Field227", {5740, 0, 709, 283}, "Pezze:").font = actBollaTahoma();
    actBollaNascosto(det, "DISPOS", "DISPOS");
    actBollaTesto(det, "lblFATT", {7370, 0, 2268, 283}, "GIA' FATTURATA").visible = false;

    Section &gdf = l.addSection(SectionKind::GroupFooter, QStringLiteral("GroupDispoFooter"), 300);

    // The net-metre switch sizes the dye-bath lines and the space after each
    // article for the rest of the run.
    auto altezze = [&l, &det, &gdf] {
        // With net metres the dye-bath line grows from 285 to 600 and the footer keeps 300;
        // without them the line keeps 285 and the footer grows to 700. Repeated calls change
        // nothing more.
        if (l.parametri().chkMTnet)
            det.height = 600;
        else
            gdf.height = 700;
    };
    gdh.onFormat = [&l, altezze] {
        const ParametriBolla &p = l.parametri();
        DatiBolla &d = l.dati();
        const QString numero = actBollaTestoDi(l, "Field3");
        const QString anno = actBollaTestoDi(l, "KQ04_ANNO_B");
        const QString chiave = actBollaTestoDi(l, "DISPO");
        const QString formato = QStringLiteral("##,###,##0.00");
        // The incoming-note line is hidden control by control here, not by setting the height to 0
        // as elsewhere, because this section also carries the article and its metres.
        actBollaMostra(l, {"Label1", "KQ02_BOLLAN"}, !p.chkNoDDT);
        l.setText(QStringLiteral("FldMetri"),
                  formatoBolla(d.metriPezzeArticolo(numero, anno, chiave, p.chkDispoCli, MisuraPezze::Lordi), formato));
        // With "sc 1 = 0 bon." the net figure counts the first-grade pieces
        // of the whole article at full length.
        l.setText(QStringLiteral("mtnet"),
                  formatoBolla(d.metriPezzeArticolo(numero, anno, chiave, p.chkDispoCli,
                                                    p.chk0bon ? MisuraPezze::NettiSc1 : MisuraPezze::Netti),
                               formato));
        l.setText(QStringLiteral("fldDic2"),
                  formatoBolla(d.metriDichiarati(numero, anno, ChiaveDichiarati::ArticoloDisegnoColoreTagliati, chiave),
                               formato));
        l.setText(QStringLiteral("KQ02_BOLLAN"), actBollaConFornitore(l, d.riferimentiDdt(numero, anno, chiave), AggiuntaFornitore::Accoda));
        actBollaMostra(l, {"mtnet", "fldNetti", "fldlordi"}, p.chkMTnet);
        // Called in the heading too, ahead of the first dye-bath line, so that this line already
        // has its height; the footer alone would be too late for the first article.
        altezze();
        actBollaMostra(l, {"fldDic", "fldDic2"}, p.chkdic);
    };
    det.onFormat = [&l] {
        // The invoiced-pieces query runs only with chkFatt on, thanks to the short circuit.
        // Assigning the result both ways clears the mark left by an earlier line.
        l.get(QStringLiteral("lblFATT")).visible =
            l.parametri().chkFatt && l.dati().pezzeFatturate(actBollaTestoDi(l, "DISPOS")) > 0;
    };
    det.onBeforePrint = [&l] {
        actBollaYarde(l, "Field225", QStringLiteral("Metri:"), QStringLiteral("Yds"), {"Field1"});
    };
    gdf.onFormat = altezze;
}

} // namespace

// The order of the calls fixes the nesting: the note's group is opened outside the work order's,
// and the footers follow from the inside out. The empty GroupDispoFooter closes the group that
// actBollaTestataDispo opened.
ActBolla::ActBolla() : LayoutBolla(ModelloBolla::Standard)
{
    aggiungiTestataBolla(*this);
    aggiungiGruppoNotaBolla(*this);
    actBollaTestataDispo(*this, false);
    actBollaRigaDispo(*this, false);
    addSection(SectionKind::GroupFooter, QStringLiteral("GroupDispoFooter"), 0);
    aggiungiPiediBolla(*this);
    actBollaConcludi(*this);
}

ActBollaPL::ActBollaPL() : LayoutBolla(ModelloBolla::PerPackingList)
{
    aggiungiTestataBolla(*this);
    aggiungiGruppoNotaBolla(*this);
    // Opened between the note's group and the work order's, so a packing list holds whole work
    // orders. GroupFooter1 further down is its footer and must come after GroupDispoFooter.
    addGroupHeader(QStringLiteral("GroupPL"), QStringLiteral("PL"), 195);
    actBollaTestataDispo(*this, true);
    actBollaRigaDispo(*this, true);
    addSection(SectionKind::GroupFooter, QStringLiteral("GroupDispoFooter"), 0);
    addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), 360);
    aggiungiPiediBolla(*this);
    actBollaConcludi(*this);
}

ActBollaSet::ActBollaSet() : LayoutBolla(ModelloBolla::PerArticolo)
{
    aggiungiTestataBolla(*this);
    aggiungiGruppoNotaBolla(*this);
    // The model goes both to the base class, from which the page furniture picks its profile, and
    // to the body. The two must be the same.
    actBollaCorpoArticolo(*this, ModelloBolla::PerArticolo);
    aggiungiPiediBolla(*this);
    actBollaConcludi(*this);
}

ActBollaTalima::ActBollaTalima() : LayoutBolla(ModelloBolla::OrdineCliente)
{
    aggiungiTestataBolla(*this);
    aggiungiGruppoNotaBolla(*this);
    actBollaCorpoArticolo(*this, ModelloBolla::OrdineCliente);
    aggiungiPiediBolla(*this);
    actBollaConcludi(*this);
}

ActBollaSet2::ActBollaSet2() : LayoutBolla(ModelloBolla::ArticoloBagno)
{
    aggiungiTestataBolla(*this);
    aggiungiGruppoNotaBolla(*this);
    actBollaCorpoBagno(*this);
    aggiungiPiediBolla(*this);
    actBollaConcludi(*this);
}

QString classeLayoutBolla(ModelloBolla modello)
{
    // These names must match the ones creaLayoutBolla compares with, as the result is meant to be
    // a class name it can build. There is no default case; a value outside the five falls through
    // to the empty string, for which creaLayoutBolla gives nullptr.
    switch (modello) {
    case ModelloBolla::Standard: return QStringLiteral("ActBolla");
    case ModelloBolla::PerArticolo: return QStringLiteral("ActBollaSet");
    case ModelloBolla::PerPackingList: return QStringLiteral("ActBollaPL");
    case ModelloBolla::ArticoloBagno: return QStringLiteral("ActBollaSet2");
    case ModelloBolla::OrdineCliente: return QStringLiteral("ActBollaTalima");
    }
    return {};
}

std::unique_ptr<LayoutBolla> creaLayoutBolla(const QString &classe)
{
    // Compares the whole name and ignores case, so "actbollaset" finds ActBollaSet while
    // "ActBolla" does not match the longer names; the order of the tests is free.
    auto is = [&](const char *n) { return classe.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("ActBolla"))
        return std::make_unique<ActBolla>();
    if (is("ActBollaSet"))
        return std::make_unique<ActBollaSet>();
    if (is("ActBollaPL"))
        return std::make_unique<ActBollaPL>();
    if (is("ActBollaSet2"))
        return std::make_unique<ActBollaSet2>();
    if (is("ActBollaTalima"))
        return std::make_unique<ActBollaTalima>();
    return nullptr;
}

} // namespace tz::reports::shipping
