/*
 * Two report layouts are built wholly in their constructors: a summary of gross and net metres per
 * height, and a list of the bagni of each variant. Group headers are added outermost first and
 * their footers innermost first, around the detail section, so the order of the calls sets the
 * nesting. Bound fields take their column from the rows, while unbound ones are filled by format
 * handlers that find other controls by name. Renaming a control therefore means changing the
 * handler that reads it as well.
 */
#include "riep1_altezzebagni.h"

#include "core/convert.h"
#include "platform/programfolder.h"
#include "reports/lists/cornice.h"

#include <QFileInfo>

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

ActListaRiepilogoAlt::ActListaRiepilogoAlt()
{
    caption = u"Riepilogo altezze"_s;
    page.bottomMargin = 500;
    const FontSpec normale{u"Arial"_s, 9};
    const FontSpec grassetto{u"Arial"_s, 9, true};

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 600);
    impostaCornice(ph, VarianteCornice::Protetta);

    // The outermost group, so each customer starts on a new page under its own heading.
    Section &cli = addGroupHeader(u"GroupPackingList"_s, u"KQ01_CLIENTE"_s, 1900);
    // A customer kept with the importer's blank after its code is the same
    // customer, as the rows come ordered by the bare code.
    cli.groupKeyAsCode = true;
    cli.newPageBefore = true;
    Picture &logo = cli.add<Picture>(u"Image1"_s, {800, 0, 2200, 900});
    Label &titolo = cli.addLabel(u"Label1"_s, {3200, 200, 5000, 400}, u"RIEPILOGO ALTEZZE"_s);
    titolo.font = FontSpec{u"Arial"_s, 14, true};
    cli.addLabel(u"Label2"_s, {800, 1000, 1000, 250}, u"Cliente"_s).font = grassetto;
    cli.addField(u"KQ01_CLIENTE"_s, {1900, 1000, 2000, 250}, u"KQ01_CLIENTE"_s).font = grassetto;
    cli.addField(u"KQ01_CODDES"_s, {1900, 1300, 7000, 250}, u"KQ01_CODDES"_s).font = normale;
    Field &data = cli.addField(u"data"_s, {8800, 1000, 2200, 250});
    data.font = normale;
    data.align = Align::Right;
    cli.addLabel(u"lblLingua"_s, {10600, 100, 400, 200}, u"1"_s).visible = false;
    cli.addLine(u"Line1"_s, 800, 1700, 11100, 1700);
    // The logo of the program folder when there is one; the print date
    // stands at the right of the customer.
    cli.onFormat = [this, &logo, &data] {
        const QString file = programFile(u"logo.jpg"_s);
        if (QFileInfo::exists(file))
            logo.load(file);
        data.setText(now().toString(u"dd/MM/yyyy"_s));
    };

    addGroupHeader(u"GroupArticolo"_s, u"KQ01_Articolo"_s, 0);
    addGroupHeader(u"GroupDisegno"_s, u"KQ01_Disegno"_s, 60);
    // Three boxes 3300 wide, set side by side with a gap of 100: the second runs from 4200 to 7500
    // and the third starts at 7600. Inside a box the value starts at x + 1100 and ends at x +
    // 3250, just short of the border.
    Section &var = addGroupHeader(u"GroupVariante"_s, u"KQ01_COLORE"_s, 900);
    for (auto [n, x, testo, campo] : {std::tuple{1, 800, u"Articolo"_s, u"KQ01_Articolo"_s},
                                      std::tuple{2, 4200, u"Disegno"_s, u"KQ01_Disegno"_s},
                                      std::tuple{3, 7600, u"Variante"_s, u"KQ01_COLORE"_s}}) {
        Shape &s = var.add<Shape>(u"Shape"_s + QString::number(n), {x, 40, 3300, 300});
        s.lineWeight = 1;
        var.addLabel(u"lblBox"_s + QString::number(n), {x + 60, 70, 1000, 240}, testo).font = grassetto;
        var.addField(campo, {x + 1100, 70, 2150, 240}, campo).font = normale;
    }
    // These left edges, with the width 1700, are repeated by the fields of GroupFooter7; move both
    // together or the figures leave their captions.
    const Tw colonne[] = {1200, 3000, 4800, 6800};
    const QString didascalie[] = {u"Altezza"_s, u"Pezze"_s, u"Mt.Lordi"_s, u"Mt.Netti"_s};
    for (int i = 0; i < 4; ++i) {
        Label &l = var.addLabel(u"lblCol"_s + QString::number(i + 1), {colonne[i], 500, 1700, 240}, didascalie[i]);
        l.font = grassetto;
        l.align = i == 0 ? Align::Left : Align::Right;
    }
    var.addLine(u"Line2"_s, 1200, 780, 8500, 780);
    // Has no height and prints nothing; it is there to break the rows by height, so that its
    // footer can total them.
    addGroupHeader(u"GroupNote"_s, u"KQ02_ALTEZZA_P"_s, 0);

    // No piece line: the detail's fields stay hidden.
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 0);
    det.visible = false;
    for (const QString &c : {u"KQ02_COD_PROG"_s, u"KQ02_Bagno"_s, u"KQ02_scelta"_s, u"KQ01_COD_NUMERO_KQ02"_s})
        det.addField(c, {1200, 0, 1000, 200}, c).visible = false;

    // The one printed line per height: the detail is hidden, so the figures come from the
    // summaries of this footer.
    Section &gf7 = addSection(SectionKind::GroupFooter, u"GroupFooter7"_s, 260);
    gf7.addField(u"Field33"_s, {1200, 10, 1700, 240}, u"KQ02_ALTEZZA_P"_s).font = normale;
    Field &pezze = gf7.addField(u"Field34"_s, {3000, 10, 1700, 240}, u"KQ02_COD_PROG"_s);
    pezze.summary = Summary::Count;
    Field &lordi = gf7.addField(u"Field35"_s, {4800, 10, 1700, 240}, u"KQ02_MT_LORDI"_s);
    lordi.summary = Summary::Sum;
    // A width none of whose pieces was measured found no metres, not 0,00.
    lordi.emptyWithoutNumbers = true;
    // Bound to no column: the format handler below fills it from Field35 and Field41.
    Field &netti = gf7.addField(u"Field36"_s, {6800, 10, 1700, 240});
    // Never printed, but the handler reads its sum as the allowance to take off the gross metres.
    Field &bonifico = gf7.addField(u"Field41"_s, {8600, 10, 1000, 240}, u"KQ02_BONIFICO"_s);
    bonifico.summary = Summary::Sum;
    bonifico.visible = false;
    for (Field *f : {&pezze, &lordi, &netti}) {
        f->font = normale;
        f->align = Align::Right;
    }
    gf7.onFormat = [this] {
        // No gross metres, no net ones: an allowance alone would print
        // metres below zero.
        if (text(u"Field35"_s).trimmed().isEmpty()) {
            setText(u"Field36"_s, {});
            return;
        }
        // Both sums are read before Field35 is rewritten with its format, so the difference comes
        // from the sums as they stood. Gross 1250.5 with an allowance of 12.25 gives net 1238.25,
        // and the gross is then shown with two decimals.
        const Amount l = NullInValuta(DbValue(text(u"Field35"_s)));
        const Amount b = NullInValuta(DbValue(text(u"Field41"_s)));
        setText(u"Field36"_s, formatValue(DbValue(l - b), u"###,##0.00"_s));
        setText(u"Field35"_s, formatValue(DbValue(l), u"###,##0.00"_s));
    };
    addSection(SectionKind::GroupFooter, u"GroupFooter4"_s, 0);
    // The totals by disegno and by articolo are laid out but kept hidden, and their sections take
    // no height.
    Section &gf3 = addSection(SectionKind::GroupFooter, u"GroupFooter3"_s, 0);
    gf3.visible = false;
    gf3.addLabel(u"lblTotDisegno"_s, {1200, 0, 1500, 200}, u"Disegno"_s);
    gf3.addField(u"TotDisegno"_s, {4800, 0, 1700, 200}, u"KQ02_MT_LORDI"_s).summary = Summary::Sum;
    Section &gf2 = addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 0);
    gf2.visible = false;
    gf2.addLabel(u"lblTotArticolo"_s, {1200, 0, 1500, 200}, u"Articolo"_s);
    gf2.addField(u"TotArticolo"_s, {4800, 0, 1700, 200}, u"KQ02_MT_LORDI"_s).summary = Summary::Sum;
    addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 300);

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 600);
    aggiungiPiePaginaElenco(pf, 800, 11100);
}

// The bagni are gathered across sections: the detail adds to the hidden field BAGNI row by row,
// and the footer of the innermost group prints the text and empties it.
ActBagni::ActBagni()
{
    caption = u"Lista bagni"_s;
    page.bottomMargin = 500;
    const FontSpec normale{u"Arial"_s, 9};
    const FontSpec grassetto{u"Arial"_s, 9, true};

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1300);
    Label &titolo = ph.addLabel(u"Label1"_s, {800, 650, 10300, 400}, u"Lista bagni"_s);
    titolo.font = FontSpec{u"Arial"_s, 14, true};
    titolo.align = Align::Center;
    ph.addLine(u"Line1"_s, 800, 1150, 11100, 1150);
    impostaCornice(ph, VarianteCornice::Semplice);

    // The indent grows by 400 per level: the groups start at 800, 1200 and 1600, and the loop
    // leaves it at 2000. The footer below uses that last value, so its list starts at 2850 and is
    // 8150 wide, ending at 11000.
    Tw rientro = 800;
    for (auto [n, testo, campo] : {std::tuple{1, u"Articolo:"_s, u"KQ01_ARTICOLO"_s},
                                   std::tuple{2, u"Disegno:"_s, u"KQ01_DISEGNO"_s},
                                   std::tuple{3, u"Variante:"_s, u"KQ01_COLORE"_s}}) {
        Section &g = addGroupHeader(u"GroupHeader"_s + QString::number(n), campo, 280);
        g.addLabel(u"lblGruppo"_s + QString::number(n), {rientro, 20, 1100, 240}, testo).font = grassetto;
        g.addField(campo, {rientro + 1150, 20, 5000, 240}, campo).font = normale;
        rientro += 400;
    }
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 0);
    det.addField(u"Field4"_s, {2000, 0, 1000, 200}, u"BAGNO"_s).visible = false;
    det.addField(u"BAGNI"_s, {3000, 0, 1000, 200}).visible = false;
    // Blank values are skipped and the others joined in row order: 12, blank, 15 gives "12; 15; ",
    // with the closing separator kept. Values are not compared, so one that comes on two rows is
    // listed twice.
    det.onFormat = [this] {
        const QString bagno = text(u"Field4"_s).trimmed();
        if (!bagno.isEmpty())
            setText(u"BAGNI"_s, text(u"BAGNI"_s) + bagno + u"; "_s);
    };
    Section &gf3 = addSection(SectionKind::GroupFooter, u"GroupFooter3"_s, 300);
    gf3.addLabel(u"lblBagni"_s, {rientro, 30, 800, 240}, u"Bagni:"_s).font = grassetto;
    Field &elenco = gf3.addField(u"Field5"_s, {rientro + 850, 30, 11000 - rientro - 850, 240});
    elenco.font = normale;
    // A long list wraps onto further lines instead of being cut at the height of 240.
    elenco.canGrow = true;
    // Copy first, then clear: the other way round the list would print empty, and without the
    // clearing the bagni of one variant would run on into the next.
    gf3.onFormat = [this] {
        setText(u"Field5"_s, text(u"BAGNI"_s));
        setText(u"BAGNI"_s, {});
    };
    addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 120);
    addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 0);
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 300);
}

} // namespace tz::reports
