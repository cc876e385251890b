/*
 * Builds the layout of the laboratory test list in the constructor; it runs no query, so the rows
 * must bring the KQ33, KQ34 and KQ14 columns that the fields name. Four groups nest from the
 * outside in: whole list, customer code, customer name, work order. The work order's header
 * carries the captions, the detail carries the tests, and the footers of the two outer groups
 * carry the cost totals. Captions, values and totals take their positions from one column table,
 * so they stay aligned.
 */
#include "acttest.h"

#include "cornice.h"

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

Label &actTestEtichetta(Section &s, const QString &nome, const TwRect &r, const QString &testo)
{
    Label &l = s.addLabel(nome, r, testo);
    l.font.size = 8;
    l.font.bold = true;
    l.wordWrap = false;
    return l;
}

// The name serves both as the control's name and as the data column it reads, so renaming a
// control here would also cut it off from its data.
Field &actTestCampo(Section &s, const QString &nome, const TwRect &r, const QString &formato = {})
{
    Field &f = s.addField(nome, r, nome, formato);
    f.font.size = 8;
    return f;
}

// The four columns of the tests, the same in the captions and the rows.
struct ActTestColonna {
    const char16_t *intestazione;
    const char16_t *campo;
    Tw x, w;
};
// Left edge and width in twips. The columns must not overlap and should end at 11100, where the
// rules end: Note starts at 6100 and is 5000 wide.
constexpr ActTestColonna kActTestColonne[] = {
    {u"Test", u"KQ34_TEST", 800, 1500},
    {u"Prezzo", u"KQ34_PREZZO", 2300, 1200},
    {u"Fornitore", u"KQ14_FORNITORE", 3600, 2400},
    {u"Note", u"KQ34_NOTE", 6100, 5000},
};
// The totals find the price column by its index, so Prezzo must remain the second entry of the
// table.
constexpr Tw kActTestPrezzoX = kActTestColonne[1].x;
constexpr Tw kActTestPrezzoW = kActTestColonne[1].w;

// The same sum serves both totals; the footer it is placed in decides which rows it covers. Its
// width, 1200 - 60 = 1140, equals that of the price field, so the right-aligned figures end on the
// same edge.
Field &actTestSomma(Section &s, const QString &nome, Tw top)
{
    Field &f = s.addField(nome, {kActTestPrezzoX, top, kActTestPrezzoW - 60, 240}, u"KQ34_PREZZO"_s, u"#,##0.00"_s);
    f.summary = Summary::Sum;
    // Tests without a price add nothing: a group none of whose tests has
    // one was read from no price, and shows no cost rather than a nought.
    f.emptyWithoutNumbers = true;
    f.font.size = 8;
    f.font.bold = true;
    f.align = Align::Right;
    return f;
}

} // namespace

ActTest::ActTest()
{
    caption = u"Riepilogo test di laboratorio"_s;
    // No page footer: the rows stop above the frame's bottom edge.
    page.bottomMargin = 500;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1300);
    Label &titolo = ph.addLabel(u"Label4"_s, {800, 700, 7000, 400}, u"Riepilogo test di laboratorio"_s);
    titolo.font.size = 14;
    titolo.font.bold = true;
    titolo.wordWrap = false;
    Label &date = ph.addLabel(u"lbldate"_s, {7900, 780, 3200, 300}, QString());
    date.font.size = 9;
    date.align = Align::Right;
    // The dates are read when the header is formatted, not in the constructor, so a print form set
    // after construction is still seen.
    ph.onFormat = [this] {
        const ModuloStampa m = modulo();
        setText(u"lbldate"_s, testoDalAl(m.dal, m.al));
    };
    impostaCornice(ph, VarianteCornice::Semplice);

    // A group without a key holds the whole list; it exists for its footer, which prints the grand
    // total.
    addGroupHeader(u"GroupHeader4"_s, QString(), 0);
    Section &cliente = addGroupHeader(u"GroupHeader3"_s, u"KQ33_CLIENTE"_s, 340);
    // The laboratory form keeps the customer as typed: a code typed with a
    // blank after it is the same customer, in its one total.
    cliente.groupKeyAsCode = true;
    actTestEtichetta(cliente, u"lblCliente"_s, {800, 50, 900, 240}, u"Cliente:"_s);
    actTestCampo(cliente, u"KQ33_CLIENTE"_s, {1700, 50, 1500, 240}).font.bold = true;
    actTestCampo(cliente, u"KQ33_CLIENTEN"_s, {3300, 50, 7800, 240}).font.bold = true;
    // This header has no height and prints nothing, but a change of name under the same customer
    // code still closes the group and draws its footer's rule. The total stays one per code.
    addGroupHeader(u"GroupHeader1"_s, u"KQ33_CLIENTEN"_s, 0);

    Section &dispo = addGroupHeader(u"GroupHeader2"_s, u"KQ33_COD_NUMERO"_s, 840);
    // One pair is a label at x, we wide, followed directly by its field, wc wide. Dispo visita
    // starts at 2450, its field at 2450 + 1100 = 3550, and it ends at 4550, just before Pezza at
    // 4600.
    struct Coppia {
        const char16_t *etichetta;
        const char16_t *campo;
        Tw x, we, wc, y;
    } coppie[] = {
        {u"Dispo:", u"KQ33_COD_NUMERO", 800, 600, 1000, 20},
        {u"Dispo visita:", u"KQ33_DISPOVISITA", 2450, 1100, 1000, 20},
        {u"Pezza:", u"KQ33_PEZZAVISITA", 4600, 600, 1400, 20},
        {u"Articolo:", u"KQ33_ARTICOLO", 800, 800, 3000, 270},
        {u"Disegno:", u"KQ33_DISEGNO", 4650, 800, 1800, 270},
        {u"Variante:", u"KQ33_VARIANTE", 7300, 800, 3000, 270},
    };
    for (const Coppia &c : coppie) {
        const QString campo = QString::fromUtf16(c.campo);
        actTestEtichetta(dispo, u"lbl"_s + campo, {c.x, c.y, c.we, 240}, QString::fromUtf16(c.etichetta));
        actTestCampo(dispo, campo, {c.x + c.we, c.y, c.wc, 240});
    }
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 240);
    // One pass places the caption in the work order's header and the value in the detail, so the
    // captions are repeated for each work order.
    for (const ActTestColonna &c : kActTestColonne) {
        const QString campo = QString::fromUtf16(c.campo);
        Label &l = actTestEtichetta(dispo, u"lblCol"_s + campo, {c.x, 560, c.w - 60, 240},
                                    QString::fromUtf16(c.intestazione));
        Field &f = actTestCampo(det, campo, {c.x, 0, c.w - 60, 240},
                                campo == u"KQ34_PREZZO"_s ? u"#,##0.00"_s : QString());
        if (campo == u"KQ34_PREZZO"_s)
            l.align = f.align = Align::Right;
    }

    // The footers are added from the innermost group outwards, 2, 1, 3, 4, the reverse of the
    // headers' order 4, 3, 1, 2.
    Section &gf2 = addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 80);
    gf2.addLine(u"Line2"_s, 800, 40, 11100, 40);
    Section &gf1 = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 80);
    gf1.addLine(u"Line1"_s, 800, 40, 11100, 40);
    Section &gf3 = addSection(SectionKind::GroupFooter, u"GroupFooter3"_s, 340);
    actTestEtichetta(gf3, u"lblTotaleCosto"_s, {800, 50, 1400, 240}, u"Totale costo:"_s);
    actTestSomma(gf3, u"TotCliente"_s, 50);
    Section &gf4 = addSection(SectionKind::GroupFooter, u"GroupFooter4"_s, 440);
    gf4.addLine(u"Line4a"_s, 800, 40, 11100, 40);
    gf4.addLine(u"Line4b"_s, 800, 90, 11100, 90);
    actTestEtichetta(gf4, u"lblCostoTotale"_s, {800, 150, 1400, 240}, u"Costo totale:"_s);
    actTestSomma(gf4, u"TotGenerale"_s, 150);

    addSection(SectionKind::PageFooter, u"PageFooter"_s, 0);
}

} // namespace tz::reports
