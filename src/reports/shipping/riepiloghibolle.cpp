#include "reports/shipping/riepiloghibolle.h"

#include "core/formregistry.h"
#include "reports/lists/cornice.h"

namespace tz::reports::shipping {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

constexpr Tw kSinistra = 800;
constexpr Tw kDestra = 11100;

// The lists' small Tahoma type; a data field when `dato` is given.
Control &scritta(Section &s, const QString &nome, const TwRect &r, const QString &testo, const QString &dato = {},
                 const QString &formato = {})
{
    Control *c = nullptr;
    if (dato.isEmpty()) {
        c = &s.addLabel(nome, r, testo);
    } else {
        c = &s.addField(nome, r, dato, formato);
    }
    c->font.family = u"Tahoma"_s;
    c->font.size = 8;
    return *c;
}

// Page header with the frame and the title; the rows stop above the
// frame's bottom edge.
Section &intestazione(Report &r, Tw altezza)
{
    r.page.bottomMargin = 500;
    Section &ph = r.addSection(SectionKind::PageHeader, u"PageHeader"_s, altezza);
    Control &t = scritta(ph, u"lblTitolo"_s, {kSinistra, 550, 9000, 330}, u"Riepilogo bolle emesse"_s);
    t.font.size = 12;
    t.font.bold = true;
    ph.onFormat = [&r] { disegnaCornice(r, testoPiedeStampa()); };
    return ph;
}

} // namespace

// ---- acteleDDT / acteleDDTpro ----------------------------------------------------------

ActEleDDT::ActEleDDT(bool causale)
{
    caption = causale ? u"DDTEL - Elenco Bolle Emesse (causale)"_s : u"DDTEL - Elenco Bolle Emesse"_s;
    Section &ph = intestazione(*this, 1200);
    const struct {
        const char16_t *testo;
        Tw x;
    } colonne[] = {{u"bolla:", 800},  {u"data:", 1800},   {u"destinatario:", 3000},
                   {u"colli:", 6800}, {u"mt:", 7600}, {causale ? u"causale:" : u"trasporto:", 9200}};
    int i = 0;
    for (const auto &c : colonne)
        scritta(ph, u"lblCol%1"_s.arg(i++), {c.x, 900, 1300, 250}, QString::fromUtf16(c.testo)).font.bold = true;
    ph.addLine(u"lnTitolo"_s, kSinistra, 1180, kDestra, 1180);
    // A note is its number and year (NOTA): a period over two years holds
    // two notes of one number, which the number alone would fold into one
    // line with the metres of both.
    addGroupHeader(u"GroupHeader1"_s, u"NOTA"_s, 0);
    addGroupHeader(u"GroupHeader2"_s, u"ARTICOLO"_s, 0);
    addSection(SectionKind::Detail, u"Detail"_s, 0);
    addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 0);
    // The note's own values repeat on every row of it: the band shows them
    // once, with the metres of all its rows.
    Section &f1 = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 260);
    scritta(f1, u"fldNumero"_s, {800, 0, 900, 250}, {}, u"NUMERO"_s);
    scritta(f1, u"fldData"_s, {1800, 0, 1100, 250}, {}, u"DATA"_s, u"dd/mm/yyyy"_s);
    scritta(f1, u"fldCliente"_s, {3000, 0, 3700, 250}, {}, u"CLIENTE"_s);
    scritta(f1, u"fldColli"_s, {6800, 0, 700, 250}, {}, u"COLLI"_s).align = Align::Right;
    Field &metri = static_cast<Field &>(scritta(f1, u"fldMetri"_s, {7600, 0, 1400, 250}, {}, u"METRI"_s, u"#,##0.00"_s));
    metri.summary = Summary::Sum;
    // A note none of whose pieces has its metres recorded has no total:
    // 0,00 would say they were measured as nothing.
    metri.emptyWithoutNumbers = true;
    metri.align = Align::Right;
    if (causale)
        scritta(f1, u"fldCausale"_s, {9200, 0, 1900, 250}, {}, u"CAUSALE"_s);
    else
        scritta(f1, u"fldDataC"_s, {9200, 0, 1400, 250}, {}, u"DATAC"_s);
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 0);
}

// ---- actRieDDT ---------------------------------------------------------------------------

ActRieDDT::ActRieDDT()
{
    caption = u"DDTRI - Riepilogo Bolle Emesse"_s;
    Section &ph = intestazione(*this, 950);
    ph.addLine(u"lnTitolo"_s, kSinistra, 930, kDestra, 930);
    // By number and year, as the list of notes above.
    Section &g1 = addGroupHeader(u"GroupHeader1"_s, u"NOTA"_s, 300);
    scritta(g1, u"lblBolla"_s, {800, 30, 600, 250}, u"Bolla:"_s).font.bold = true;
    scritta(g1, u"fldNumero"_s, {1400, 30, 1100, 250}, {}, u"NUMERO"_s).font.bold = true;
    scritta(g1, u"lblData"_s, {2700, 30, 600, 250}, u"data:"_s);
    scritta(g1, u"fldData"_s, {3300, 30, 1200, 250}, {}, u"DATA"_s, u"dd/mm/yyyy"_s);
    scritta(g1, u"lblColli"_s, {4700, 30, 600, 250}, u"colli:"_s);
    scritta(g1, u"fldColli"_s, {5300, 30, 800, 250}, {}, u"COLLI"_s);
    addGroupHeader(u"GroupHeader2"_s, u"ARTICOLO"_s, 0);
    addSection(SectionKind::Detail, u"Detail"_s, 0);
    Section &f2 = addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 260);
    scritta(f2, u"fldArticolo"_s, {1400, 0, 6000, 250}, {}, u"ARTICOLO"_s);
    scritta(f2, u"lblMt"_s, {7600, 0, 400, 250}, u"mt"_s);
    Field &metri = static_cast<Field &>(scritta(f2, u"fldMetri"_s, {8000, 0, 1400, 250}, {}, u"METRI"_s, u"#,##0.00"_s));
    metri.summary = Summary::Sum;
    // As on the list: an article without metres recorded has no total.
    metri.emptyWithoutNumbers = true;
    metri.align = Align::Right;
    addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 100);
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 0);
}

void registerRiepiloghiBolle()
{
    FormRegistry &reg = FormRegistry::instance();
    reg.registerLayout(u"acteleDDT"_s, [] { return std::make_unique<ActEleDDT>(false); });
    reg.registerLayout(u"acteleDDTpro"_s, [] { return std::make_unique<ActEleDDT>(true); });
    reg.registerLayout(u"actRieDDT"_s, [] { return std::make_unique<ActRieDDT>(); });
}

} // namespace tz::reports::shipping
