/*
 * Builds the whole layout in the constructor and leaves the figures to the report engine: rows
 * come from bound fields and totals from summary fields, with no handler touching the data. One
 * table of columns drives both the headings, repeated in each customer's header, and the detail
 * fields beneath them. The sections nest as title group, customer group and detail, and the
 * footers close them in reverse. The only handler draws the frame and side text on each page
 * header.
 */
#include "actscade.h"

#include "cornice.h"

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

Label &actScadeEtichetta(Section &s, const QString &nome, const TwRect &r, const QString &testo, bool grassetto = false)
{
    Label &l = s.addLabel(nome, r, testo);
    l.font.family = u"Tahoma"_s;
    l.font.size = 8;
    l.font.bold = grassetto;
    return l;
}

Field &actScadeCampo(Section &s, const QString &nome, const TwRect &r, const QString &dato, const QString &formato = {})
{
    Field &f = s.addField(nome, r, dato, formato);
    f.font.family = u"Tahoma"_s;
    f.font.size = 8;
    return f;
}

// Left edge and width of each column, the same in the headings and the rows.
struct ActScadeColonna {
    // The campo text is used as the detail field's name, as its data column and, after "lbl", as
    // the heading's name, so it must be unique in the table.
    const char16_t *intestazione;
    const char16_t *campo;
    Tw x, w;
    const char16_t *formato;
    bool destra;
};

// The total fields take their position from entry 2, the amount; moving that entry means changing
// the index used below.
constexpr ActScadeColonna kActScadeColonne[] = {
    {u"N.Doc", u"EF01_NUMDOC", 800, 750, u"", true},
    {u"Data Scad.", u"EF01_SCADE_S", 1650, 1050, u"", false},
    {u"Importo Scad.", u"EF01_IMPEFF_S", 2700, 1400, u"#,##0.00", true},
    {u"N.Rata", u"EF01_NUMRATA", 4150, 750, u"", true},
    {u"Data Doc.", u"EF01_DATADOC", 5000, 1000, u"", false},
    {u"Situazione", u"EF04_NOTEAMMIN", 6050, 2550, u"", false},
    {u"Descrizione Pagamento", u"CG62_DESCPAG", 8650, 2450, u"", false},
};

} // namespace

ActScade::ActScade()
{
    caption = u"Scadenze"_s;
    // No page footer: the rows stop above the frame's bottom edge.
    page.bottomMargin = 500;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 700);
    ph.addLine(u"Line1"_s, 800, 600, 11100, 600);
    ph.onFormat = [this] { disegnaCornice(*this, testoPiedeStampa()); };

    // With no key field this group spans the whole list: the title opens it and GroupFooter1
    // closes it with the overall total.
    Section &titolo = addGroupHeader(u"GroupHeader1"_s, QString(), 500);
    actScadeEtichetta(titolo, u"lblTitolo"_s, {800, 50, 6000, 380}, u"Scadenze"_s, true).font.size = 14;

    // A customer is its name and its code: two the accounting package names
    // alike are two customers, each with its own total.
    Section &cliente = addGroupHeader(u"GroupHeader2"_s, u"CG16_RAGSOANAG"_s, 620);
    cliente.groupKeyAlso = {u"EF01_CLIFOR_CG44"_s};
    actScadeCampo(cliente, u"fldCliente"_s, {800, 60, 10300, 260}, u"CG16_RAGSOANAG"_s).font.bold = true;
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 240);
    // Each pass adds a heading to the customer header and its field to the detail at the same left
    // edge and width, which keeps the two aligned.
    for (const ActScadeColonna &c : kActScadeColonne) {
        const QString campo = QString::fromUtf16(c.campo);
        Label &l = actScadeEtichetta(cliente, u"lbl"_s + campo, {c.x, 360, c.w - 60, 240},
                                     QString::fromUtf16(c.intestazione), true);
        Field &f = actScadeCampo(det, campo, {c.x, 0, c.w - 60, 240}, campo, QString::fromUtf16(c.formato));
        l.wordWrap = false;
        if (c.destra)
            l.align = f.align = Align::Right;
    }
    // The headings start at 360 and are 240 high, so the line at 600 runs just beneath them,
    // inside the header's 620.
    cliente.addLine(u"Line2"_s, 800, 600, 11100, 600);

    const ActScadeColonna &importo = kActScadeColonne[2];
    Section &totCliente = addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 340);
    actScadeEtichetta(totCliente, u"lblTotCliente"_s, {800, 40, 1800, 240}, u"Tot.cliente"_s, true);
    Field &sc = actScadeCampo(totCliente, u"fldTotCliente"_s, {importo.x, 40, importo.w - 60, 240}, u"EF01_IMPEFF_S"_s,
                              u"#,##0.00"_s);
    // The sum covers the group this footer closes; the field in GroupFooter1 adds up the same
    // column over the outer group.
    sc.summary = Summary::Sum;
    // Due dates none of which holds an amount total none, not 0,00.
    sc.emptyWithoutNumbers = true;
    sc.align = Align::Right;
    sc.font.bold = true;

    Section &tot = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 420);
    tot.addLine(u"Line3"_s, 800, 30, 11100, 30);
    actScadeEtichetta(tot, u"lblTotale"_s, {800, 100, 1800, 260}, u"Totale"_s, true);
    Field &st = actScadeCampo(tot, u"fldTotale"_s, {importo.x, 100, importo.w - 60, 260}, u"EF01_IMPEFF_S"_s,
                              u"#,##0.00"_s);
    st.summary = Summary::Sum;
    // The same rule as for a customer: a list without a single amount leaves the total blank.
    st.emptyWithoutNumbers = true;
    st.align = Align::Right;
    st.font.bold = true;

    // The height of 0 takes no room from the rows.
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 0);
}

} // namespace tz::reports
