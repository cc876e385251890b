/*
 * Lays out the reservation list, in its two orders, and the comparison of two journals. One
 * constructor serves both orders: its flag chooses the columns, their widths and the groups, and
 * the rest of the code is shared. A single table of columns then fills the innermost group heading
 * with captions and the detail with fields, and notes where the metres stand. The totals come last
 * because they need that position.
 */
#include "liste3prenotazioni.h"
#include "liste3comune.h"

#include "cornice.h"

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {


// "Totale:" (or the caption given) and the sum of the reserved metres,
// under the metres column.
void prenoTotale(Section &s, const QString &suffisso, const QString &testo, Tw xMetri)
{
    // The suffix keeps the names of the two totals in one report apart. The caption ends 100
    // before the metres: with xMetri at 5800 it runs from 800 to 5700.
    s.addLine(u"Line"_s + suffisso, 800, 40, 11100, 40);
    Label &l = liste3::etichetta(s, u"lbl"_s + suffisso, {800, 100, xMetri - 900, 240}, testo);
    l.align = Align::Right;
    Field &f = liste3::campo(s, u"fld"_s + suffisso, {xMetri, 100, 1140, 240}, u"MetriPrenotati"_s, u"#,##0.00"_s);
    f.summary = Summary::Sum;
    // Reservations none of which holds reserved metres total none: 0,00
    // would read as metres reserved.
    f.emptyWithoutNumbers = true;
    f.font.bold = true;
    f.align = Align::Right;
}

} // namespace

ActPrenoFamiglia::ActPrenoFamiglia(bool perSettimana)
{
    caption = u"Prenotazioni"_s;
    OpzioniElenco o;
    o.titolo = u"Prenotazioni"_s;
    const Elenco e = costruisciElenco(*this, o, {});
    get<Label>(u"lblTitolo"_s).rect.width = 5000;
    Field &data = e.pageHeader->addField(u"flddata"_s, {6100, 750, 5000, 300});
    data.font = FontSpec{u"Arial"_s, 8};
    data.align = Align::Right;
    // This assignment replaces a handler the page header may already have, so the frame has to be
    // drawn here together with the date, which has no database column.
    e.pageHeader->onFormat = [this] {
        disegnaCornice(*this, testoPiedeStampa());
        setText(u"flddata"_s, dataStampaElaborata(now()));
    };

    struct Colonna {
        const char16_t *testo, *campo;
        Tw w;
        const char16_t *formato;
        Align align;
    };
    std::vector<Colonna> colonne;
    if (perSettimana)
        colonne = {{u"Cliente", u"Cliente", 1600, u"", Align::Left}, {u"Fornitore", u"Fornitore", 1500, u"", Align::Left}};
    // By week, customer and supplier take 3100 more on each line, so the other columns shrink to
    // stay inside the right edge at 11100. The columns end at 11000 by week and at 10000 by
    // customer.
    const Tw a = perSettimana ? 1400 : 2000, dv = perSettimana ? 1000 : 1500, dt = perSettimana ? 950 : 1200;
    colonne.insert(colonne.end(), {{u"Articolo", u"Articolo", a, u"", Align::Left},
                                   {u"Disegno", u"Disegno", dv, u"", Align::Left},
                                   {u"Variante", u"Variante", dv, u"", Align::Left},
                                   {u"Metri", u"MetriPrenotati", 1200, u"#,##0.00", Align::Right},
                                   {u"Data Arrivo", u"DataArrivo", dt, u"dd/mm/yy", Align::Left},
                                   {u"Data Cons.", u"DataConsegna", dt, u"dd/mm/yy", Align::Left},
                                   {u"Sett.", u"Settimana", 600, u"", Align::Right}});

    // Outermost the whole list, for its closing total.
    addGroupHeader(u"GroupTotale"_s, QString(), 0);
    Section *intestazione = nullptr;
    if (perSettimana) {
        Section &gh = addGroupHeader(u"GroupSettimana"_s, u"SETTIMANA"_s, 660);
        liste3::etichetta(gh, u"lblGruppoSettimana"_s, {800, 60, 1300, 240}, u"SETTIMANA:"_s);
        liste3::campo(gh, u"fldSettimana"_s, {2100, 60, 1000, 240}, u"Settimana"_s).font.bold = true;
        intestazione = &gh;
    } else {
        // This group prints nothing itself; the customer is shown in the supplier's heading. It is
        // needed so that the same supplier under the next customer starts a new heading and a new
        // total.
        addGroupHeader(u"GroupCliente"_s, u"clie"_s, 0);
        Section &gh = addGroupHeader(u"GroupFornitore"_s, u"FORNITORE"_s, 980);
        Shape &box = gh.add<Shape>(u"ShapeIntestazione"_s, {800, 40, 10300, 560});
        box.lineWeight = 1;
        liste3::etichetta(gh, u"lblGruppoCliente"_s, {900, 80, 1200, 240}, u"CLIENTE:"_s);
        liste3::campo(gh, u"fldClie"_s, {2100, 80, 1000, 240}, u"Clie"_s).font.bold = true;
        liste3::campo(gh, u"fldCliente"_s, {3200, 80, 7800, 240}, u"Cliente"_s).font.bold = true;
        liste3::etichetta(gh, u"lblGruppoFornitore"_s, {900, 340, 1200, 240}, u"FORNITORE:"_s);
        liste3::campo(gh, u"fldFornitore"_s, {2100, 340, 8900, 240}, u"Fornitore"_s).font.bold = true;
        intestazione = &gh;
    }
    // Measured from the bottom of the heading, so both heights work: 660 puts the captions at 360,
    // and 980 puts them at 680, below the box that ends at 600.
    const Tw yDidascalie = intestazione->height - 300;
    Tw x = 800, xMetri = 0;
    for (const Colonna &c : colonne) {
        const QString campo = QString::fromUtf16(c.campo);
        Label &l = liste3::etichetta(*intestazione, u"lbl"_s + campo, {x, yDidascalie, c.w - 60, 240},
                                  QString::fromUtf16(c.testo));
        Field &f = liste3::campo(*e.detail, campo, {x, 0, c.w - 60, 240}, campo, QString::fromUtf16(c.formato));
        l.align = f.align = c.align;
        // Both totals are placed at this x, so the column has to be found by this name before
        // prenoTotale is called.
        if (campo == u"MetriPrenotati"_s)
            xMetri = x;
        x += c.w;
    }
    intestazione->addLine(u"LineDidascalie"_s, 800, intestazione->height - 40, 11100, intestazione->height - 40);

    prenoTotale(addSection(SectionKind::GroupFooter, perSettimana ? u"GroupFooterSettimana"_s : u"GroupFooterFornitore"_s, 400),
                u"Totale"_s, u"Totale:"_s, xMetri);
    // Footers are added from the innermost group outwards, the reverse of the headers. The
    // customer's footer is empty but holds its place, so that the next one closes the whole list.
    if (!perSettimana)
        addSection(SectionKind::GroupFooter, u"GroupFooterCliente"_s, 0);
    prenoTotale(addSection(SectionKind::GroupFooter, u"GroupFooterTotale"_s, 400), u"TotalePrenotazioni"_s,
                u"Totale prenotazioni:"_s, xMetri);
}

ActMOVMOC::ActMOVMOC()
{
    caption = u"Verifica movimenti"_s;
    OpzioniElenco o;
    o.titolo = u"Verifica movimenti"_s;
    o.piePagina = false;
    // Field1 and Field8 are named explicitly because the opener reaches them by these names to
    // bind them to other columns; their captions stay the same in either case.
    costruisciElenco(*this, o,
                     {{u"Data"_s, u"DataRegistrazione"_s, 1400, u"dd/mm/yyyy"_s, Align::Left, u"Field1"_s},
                      {u"Numero"_s, u"ProgRegistrazione"_s, 1100, {}, Align::Right, u"Field8"_s},
                      {u"Valore MOV"_s, u"ImportoMOVC"_s, 1800, u"#,##0.00"_s, Align::Right},
                      {u"Valore MOC"_s, u"ImportoMOCR"_s, 1800, u"#,##0.00"_s, Align::Right},
                      {u"Sezione"_s, u"Sezione"_s, 1300, {}, Align::Center},
                      {u"N.Documento"_s, u"numerodocumento"_s, 1900}});
}

} // namespace tz::reports
