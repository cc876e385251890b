/*
 * Lays out a printed list of pieces in nested groups, operator outside and day of work inside,
 * with one detail line per piece. The constructor does all the work: it adds the sections from
 * page header to page footer and names the column each field reads. It sets neither a data source
 * nor an order, so rows have to arrive sorted by operator and then by date, or the same heading
 * comes up again.
 */
#include "riep1_pzope.h"

#include "reports/lists/cornice.h"

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

ActPzOpe::ActPzOpe()
{
    caption = u"Riepilogo Pezze per Operatore"_s;
    page.bottomMargin = 500; // the page footer stands inside the frame
    const FontSpec normale{u"Arial"_s, 9};
    const FontSpec grassetto{u"Arial"_s, 9, true};

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1515);
    Field &titolo = ph.addField(u"Field5"_s, {800, 700, 10300, 400});
    titolo.setText(u"Stampa Riepilogo Pezze per Operatore"_s);
    titolo.font = FontSpec{u"Arial"_s, 14, true};
    titolo.align = Align::Center;
    ph.addLine(u"Line2"_s, 800, 1200, 11100, 1200);
    impostaCornice(ph, VarianteCornice::ConCodice);

    Section &g1 = addGroupHeader(u"GroupHeader1"_s, u"KQ02_OPERATORE_KQ06"_s, 615);
    g1.addField(u"Field68"_s, {800, 200, 4000, 300}, u"KQ02_OPERATORE_KQ06"_s).font = FontSpec{u"Arial"_s, 11, true};

    // Columns: left edge and width, caption, detail field and its column
    // (the piece field is bound at activation).
    struct Colonna {
        Tw x, w;
        QString caption, campo, colonna;
    };
    // Each column ends 100 twips before the next begins: Dispo runs from 1200 to 2700, Pezza
    // starts at 2800.
    const Colonna colonne[] = {
        {1200, 1500, u"Dispo"_s, u"Field73"_s, u"KQ01_COD_NUMERO_KQ02"_s},
        {2800, 1000, u"Pezza"_s, u"KQ02_COD_PROG"_s, {}},
        {3900, 1400, u"Zerirad"_s, u"Field74"_s, u"KQ02_MACCHINA"_s},
        {5400, 1300, u"Metri"_s, u"Field69"_s, u"KQ02_MT_LORDI"_s},
        {6800, 1000, u"Scelta"_s, u"Field70"_s, u"KQ02_SCELTA"_s},
        {7900, 2000, u"Bagno"_s, u"Field71"_s, u"KQ02_BAGNO"_s},
    };
    Section &g2 = addGroupHeader(u"GroupHeader2"_s, u"KQ02_DATA_LAV"_s, 855);
    // A station dates a piece with the time it was finished: one day heads
    // all the pieces of that day.
    g2.groupKeyByDay = true;
    g2.addField(u"Field75"_s, {1000, 100, 2500, 280}, u"KQ02_DATA_LAV"_s, u"dd/mm/yyyy"_s).font = grassetto;
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 300);
    int n = 0;
    // Caption and value take the same left edge and width from one table row, so moving a column
    // there moves both.
    for (const Colonna &c : colonne) {
        g2.addLabel(u"Label"_s + QString::number(++n), {c.x, 540, c.w, 240}, c.caption).font = grassetto;
        det.addField(c.campo, {c.x, 30, c.w, 240}, c.colonna).font = normale;
    }
    // Footers are added innermost first, mirroring the headers: the day closes before its
    // operator.
    addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 225);
    Section &gf1 = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 360);
    gf1.addLine(u"Line3"_s, 800, 180, 11100, 180);

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 690);
    aggiungiPiePaginaElenco(pf, 800, 11100);

    // The name must match the Pezza row's field above, whose column was left empty.
    impostaNumeroPezza(u"KQ02_COD_PROG"_s);
}

} // namespace tz::reports
