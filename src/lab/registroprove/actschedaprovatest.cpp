/*
 * Lays out the printed laboratory test sheet and makes it available under a layout name. The
 * constructor places the controls at fixed twip positions, section by section, and two callbacks
 * fill in what is known only while the report runs: the date and frame for the page header, the
 * barcodes for the detail. Some fields are bound to WKPR_ columns; those given no column take
 * their text by control name, so names and layout have to change together.
 */
#include "actschedaprovatest.h"

#include "lab/registroprove/registroprove.h"

#include "core/formregistry.h"
#include "reports/lists/cornice.h"

#include <QTextDocument>

namespace tz::lab {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// The laboratory sheets' page frame: 330 inside the paper, the credit line
// from 5000 down the left margin.
constexpr Tw kSchedaTestRientro = 330;
constexpr Tw kSchedaTestCimaTesto = 5000;
// The credit line stands 150 twips from the paper's edge, as on the
// laboratory's other sheets.
constexpr Tw kSchedaTestSinistraTesto = 150;

Label &schedaTestEtichetta(Section &s, const QString &nome, const TwRect &r, const QString &testo)
{
    Label &l = s.addLabel(nome, r, testo);
    l.font = FontSpec{u"Tahoma"_s, 9, true};
    l.wordWrap = false;
    return l;
}

// Without `colonna` the field is bound to no column and stays so until its text is set by name, as
// happens to DataScheda. Neither wrapping nor growing is allowed, so a long value cannot push down
// the controls below it.
Field &schedaTestCampo(Section &s, const QString &nome, const TwRect &r, const QString &colonna = {})
{
    Field &f = s.addField(nome, r, colonna);
    f.font = FontSpec{u"Tahoma"_s, 9};
    f.wordWrap = false;
    f.canGrow = false;
    return f;
}

// The text set here only holds the place: the detail's onBeforePrint replaces it in bcode1 and
// bcode2. A barcode field added elsewhere would keep the sample digits unless it is filled too.
Field &schedaTestBarre(Section &s, const QString &nome, const TwRect &r)
{
    Field &f = s.addField(nome, r);
    f.font = FontSpec{u"Code 39"_s, 26.5};
    f.setText(u"*123456789*"_s);
    f.canGrow = false;
    return f;
}

} // namespace

// Spaces around `nome` are ignored but case counts; a name that differs from kAllegatoCampioni
// gets the TEST prefix.
QString prefissoStampaScheda(const QString &nome)
{
    return nome.trimmed() == kAllegatoCampioni ? u"(actSchedaProvaCQ) Stampato il "_s
                                               : u"(actSchedaProvaTEST) Stampato il "_s;
}

// Both callbacks capture `this`, so the object must stay at the same address and outlive the
// report run.
ActSchedaProvaTEST::ActSchedaProvaTEST()
{
    caption = u" SCHEDA TEST DI LABORATORIO"_s;

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 2100);
    Label &titolo = ph.addLabel(u"Label57"_s, {3200, 500, 6500, 450}, u" SCHEDA TEST DI LABORATORIO"_s);
    titolo.font = FontSpec{u"Tahoma"_s, 14, true};
    titolo.wordWrap = false;
    ph.add<Picture>(u"Image1"_s, {600, 450, 2400, 1000});
    schedaTestEtichetta(ph, u"Label68"_s, {8300, 1100, 700, 250}, u"Data:"_s);
    Field &data = schedaTestCampo(ph, u"DataScheda"_s, {9000, 1100, 1500, 250});
    data.outputFormat = u"DD/MM/YYYY"_s;
    schedaTestEtichetta(ph, u"Label73"_s, {600, 1600, 1100, 250}, u"Tipo test:"_s);
    schedaTestCampo(ph, u"Field7"_s, {1700, 1600, 3900, 250});
    schedaTestEtichetta(ph, u"Label74"_s, {5800, 1600, 900, 250}, u"Cliente:"_s);
    schedaTestCampo(ph, u"Field8"_s, {6700, 1600, 4600, 250});
    schedaTestCampo(ph, u"Field10"_s, {9000, 800, 1500, 250}, u"WKPR_ID"_s).visible = false;
    ph.onFormat = [this] {
        // The date is that of formatting, not one stored with the entry, so a reprint on a later
        // day shows the later day.
        get<Field>(u"DataScheda"_s).setText(formatValue(DbValue(now().date()), u"DD/MM/YYYY"_s));
        reports::disegnaCornice(*this, reports::testoPiedeStampa(), kSchedaTestRientro, kSchedaTestCimaTesto,
                                kSchedaTestSinistraTesto);
    };

    // The sheets of one entry together; a register row is its own group.
    addGroupHeader(u"GroupHeaderID"_s, u"WKPR_ID"_s, 0);

    // The height has to cover TestoRTF, which cannot grow: 2050 + 11338 = 13388, leaving 112 twips
    // of the 13500. With the page header and footer the sheet takes 2100 + 13500 + 450 = 16050
    // twips, about 28.3 cm of paper height.
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 13500);
    schedaTestEtichetta(det, u"Label69"_s, {600, 100, 1700, 250}, u"Dispo laboratorio:"_s);
    schedaTestCampo(det, u"Field3"_s, {2300, 100, 1400, 250}, u"WKPR_ID"_s);
    schedaTestEtichetta(det, u"Label70"_s, {3800, 100, 1300, 250}, u"Dispo visita:"_s);
    schedaTestCampo(det, u"Field4"_s, {5100, 100, 1300, 250});
    schedaTestEtichetta(det, u"Label71"_s, {6500, 100, 1300, 250}, u"Pezza visita:"_s);
    schedaTestCampo(det, u"Field5"_s, {7800, 100, 1200, 250});
    schedaTestEtichetta(det, u"Label72"_s, {9100, 100, 1100, 250}, u"Prog. test:"_s);
    schedaTestCampo(det, u"Field6"_s, {10200, 100, 1000, 250});
    schedaTestEtichetta(det, u"Label75"_s, {600, 450, 1700, 250}, u"Composizione:"_s);
    schedaTestCampo(det, u"Field9"_s, {2300, 450, 8900, 250});
    schedaTestBarre(det, u"bcode1"_s, {600, 800, 4600, 600});
    schedaTestBarre(det, u"bcode2"_s, {6600, 800, 4600, 600});
    det.addLine(u"Line1"_s, 600, 1500, 11300, 1500);
    schedaTestEtichetta(det, u"Label64"_s, {600, 1600, 900, 250}, u"Articolo:"_s);
    schedaTestCampo(det, u"WKLS_CodiceLavorante"_s, {1500, 1600, 2600, 250}, u"WKPR_Art"_s);
    schedaTestEtichetta(det, u"Label65"_s, {4200, 1600, 900, 250}, u"Disegno:"_s);
    schedaTestCampo(det, u"Field1"_s, {5100, 1600, 2400, 250}, u"WKPR_Dis"_s);
    schedaTestEtichetta(det, u"Label66"_s, {7600, 1600, 900, 250}, u"Variante:"_s);
    schedaTestCampo(det, u"Field2"_s, {8500, 1600, 2700, 250}, u"WKPR_Var"_s);
    det.addLine(u"Line3"_s, 600, 1950, 11300, 1950);
    RichText &testo = det.add<RichText>(u"TestoRTF"_s, {500, 2050, 10913, 11338});
    testo.font = FontSpec{u"Times New Roman"_s, 10};
    testo.canGrow = false;
    // Runs just before printing because the code is built from the text Field3 and Field6 hold for
    // the current row; both barcodes get the same code.
    det.onBeforePrint = [this] {
        const QString codice = codiceBarreScheda(text(u"Field3"_s), text(u"Field6"_s));
        setText(u"bcode1"_s, codice);
        setText(u"bcode2"_s, codice);
    };

    // Closes the group opened by GroupHeaderID; both are 0 high, so grouping takes no room on the
    // page.
    addSection(SectionKind::GroupFooter, u"GroupFooterID"_s, 0);

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 450);
    pf.addLine(u"Line2"_s, 600, 60, 11300, 60);
    // The print stamp is written by the opener but, as designed, never shown.
    Label &stamp = pf.addLabel(u"lblData"_s, {600, 120, 9000, 250}, u"-"_s);
    stamp.font = FontSpec{u"Tahoma"_s, 7};
    stamp.visible = false;
}

// Must run before the layout is requested by this name; each request builds a new sheet, so no
// control text carries over from one to the next.
void registerActSchedaProvaTEST()
{
    FormRegistry::instance().registerLayout(u"actSchedaProvaTEST"_s, [] { return std::make_unique<ActSchedaProvaTEST>(); });
}

} // namespace tz::lab
