/*
 * Builds the printed sheet of one laboratory test: a common frame of header, detail and footer,
 * with title, norm and notes placed by the profile given to the constructor. The caller sets the
 * record with impostaFonte and may write its own results into the section returned by dettaglio
 * before the run. During the run the section events fill in what is known only then: date,
 * barcodes, the norm from the form and the English captions. A flag cleared at the start and set
 * when a detail is formatted lets the end of the run tell whether the test's row was found.
 */
#include "schedaprova.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "platform/programfolder.h"
#include "reports/defects/riepilogo_cornice.h"
#include "reports/lists/cornice.h"

#include <stdexcept>

namespace tz::lab {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// The frame's captions with their English counterparts. "Tipo test:",
// "Prog. test:", "Note:", "divisione di", the division name and the norm
// line read the same in both languages and are not listed.
struct SchedaTraduzione {
    // The name of a control and the text that replaces its caption. The link is by name alone, so
    // renaming a label in the constructor means changing it in the table too.
    const char16_t *controllo;
    const char16_t *inglese;
};

constexpr SchedaTraduzione schedaCorniceInglese[] = {
    {u"Label57", u"BOARD OF LABORATORY TEST"},
    {u"Label74", u"Customer:"},
    {u"Label68", u"Date:"},
    {u"Label69", u"Dispo laboratory:"},
    {u"Label70", u"Dispo control:"},
    {u"Label71", u"Roll number:"},
    {u"Label64", u"Article:"},
    {u"Label65", u"Design:"},
    {u"Label66", u"Colour:"},
    {u"Label75", u"Composition:"},
    {u"ldis1", u"The results of the tests indicated refer exclusively to the tested sample"},
    {u"ldis2", u"(*) Tests without certification but performed according to the criteria set out in that legislation"},
};

// These fonts hold QString values and are built at program start, so a SchedaProva must not be
// created by a static initialiser of another source file, which might run before them.
const FontSpec schedaTesto{u"Arial"_s, 9};
const FontSpec schedaEtichetta{u"Arial"_s, 9, true};
const FontSpec schedaBarre{u"Code 39"_s, 26.5};

Label &schedaLabel(Section &s, const QString &nome, const TwRect &r, const QString &testo, bool grassetto = true)
{
    Label &l = s.addLabel(nome, r, testo);
    l.font = grassetto ? schedaEtichetta : schedaTesto;
    return l;
}

// With no column the field is unbound and stays empty until setText fills it, as with the date,
// the barcodes and the notes.
Field &schedaField(Section &s, const QString &nome, const TwRect &r, const QString &colonna = {})
{
    Field &f = s.addField(nome, r, colonna);
    f.font = schedaTesto;
    return f;
}

} // namespace

// Code 39 needs an asterisk at each end as its start and stop character. The progressive is padded
// to two places so that it can be told from the order number in front of it: order 4512 with
// progressive 7 gives *451207*.
QString testoBarcodeScheda(const QString &numeroOrdine, const QString &progressivo)
{
    // A progressive of three digits or more does not fit the two places:
    // the barcode then carries the order number alone.
    const int32_t p = NullInLong(DbValue(trimBlanks(progressivo)));
    return u"*"_s + trimBlanks(numeroOrdine) + trimBlanks(ZeriSinistra(p, 2)) + u"*"_s;
}

// Positions and sizes are in twips, 1440 to the inch, so the 360 margins are a quarter of an inch.
// The event handlers set here capture this, so the sheet must stay at the same address for as long
// as they can run.
SchedaProva::SchedaProva(const ProfiloScheda &profilo) : m_profilo(profilo)
{
    caption = u"Scheda test di laboratorio"_s;
    // The frame lies 330 twips inside the paper; the bands stand inside it.
    page.leftMargin = 360;
    page.topMargin = 360;
    page.bottomMargin = 360;

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1980);
    Label &divisione = ph.addLabel(u"Label76"_s, {0, 0, 5669, 709}, u"Orvenia"_s);
    divisione.font = FontSpec{u"Arial Rounded MT Bold"_s, 26.5};
    Label &intestazione = schedaLabel(ph, u"Label57"_s, {5669, 283, 5103, 284}, u" SCHEDA TEST DI LABORATORIO"_s);
    intestazione.font.size = 12;
    schedaLabel(ph, u"Label77"_s, {0, 567, 5669, 283}, u"divisione di"_s, false);
    Picture &logo = ph.add<Picture>(u"Image1"_s, {0, 850, 5669, 1134});
    // The logo is an asset of the installation, beside the program.
    logo.load(programFolder() + u"/logo.jpg"_s);
    schedaLabel(ph, u"Label74"_s, {6094, 992, 1701, 284}, u"Cliente:"_s);
    schedaField(ph, u"Field8"_s, {7795, 992, 3118, 284}, u"KQ33_CLIENTEN"_s);
    schedaLabel(ph, u"Label73"_s, {6094, 1276, 1701, 283}, u"Tipo test:"_s);
    schedaField(ph, u"Field7"_s, {7795, 1276, 3118, 283}, u"KQ34_TEST"_s);
    schedaField(ph, u"Field10"_s, {1276, 1417, 2409, 284}, u"KQ33_COD_NUMERO"_s).visible = false;
    schedaLabel(ph, u"Label68"_s, {6094, 1559, 1701, 284}, u"Data:"_s);
    schedaField(ph, u"DataScheda"_s, {7795, 1559, 3118, 284});
    // The date is that of the print run, not one stored with the test. It is set on every header,
    // before the captions are translated.
    ph.onBeforePrint = [this] {
        setText(u"DataScheda"_s, now().toString(u"dd/MM/yyyy"_s));
        // The credit line between the paper's edge and the frame.
        reports::disegnaCornice(*this, reports::testoPiedeStampa(), 330, 5000, 150);
        applicaInglese();
    };

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, profilo.altezzaDettaglio);
    det.addLine(u"Line1"_s, 71, 0, 11055, 0);
    schedaLabel(det, u"Label69"_s, {142, 142, 1701, 283}, u"Dispo laboratorio:"_s);
    schedaLabel(det, u"Label72"_s, {2409, 142, 1701, 283}, u"Prog. test:"_s);
    schedaLabel(det, u"Label70"_s, {4252, 142, 1701, 283}, u"Dispo visita:"_s);
    schedaLabel(det, u"Label71"_s, {6236, 142, 1701, 283}, u"Pezza visita:"_s);
    schedaField(det, u"Field3"_s, {142, 350, 2267, 284}, u"KQ33_COD_NUMERO"_s);
    schedaField(det, u"Field6"_s, {2409, 350, 1418, 284}, u"KQ34_PROG"_s);
    schedaField(det, u"Field4"_s, {4252, 350, 2409, 284}, u"KQ33_DISPOVISITA"_s);
    schedaField(det, u"Field5"_s, {6236, 350, 1984, 284}, u"KQ33_PEZZAVISITA"_s);
    schedaLabel(det, u"Label64"_s, {142, 709, 1701, 283}, u"Articolo:"_s);
    schedaLabel(det, u"Label65"_s, {2409, 709, 1701, 283}, u"Disegno:"_s);
    schedaLabel(det, u"Label66"_s, {4252, 709, 1701, 283}, u"Variante:"_s);
    schedaField(det, u"bcode1"_s, {6236, 709, 4677, 567}).font = schedaBarre;
    schedaField(det, u"WKLS_CodiceLavorante"_s, {142, 915, 2267, 284}, u"KQ33_ARTICOLO"_s);
    schedaField(det, u"Field1"_s, {2409, 915, 1701, 284}, u"KQ33_DISEGNO"_s);
    schedaField(det, u"Field2"_s, {4252, 915, 1984, 284}, u"KQ33_VARIANTE"_s);
    schedaField(det, u"bcode2"_s, {6236, 1134, 4677, 567}).font = schedaBarre;
    // The composition a line under its caption, as the article's row above
    // (141 twips apart their characters touched), still clear of the rule.
    schedaLabel(det, u"Label75"_s, {142, 1230, 1701, 283}, u"Composizione:"_s);
    schedaField(det, u"Field9"_s, {142, 1440, 6094, 261}, u"KQ33_COMPOSIZIONE"_s);
    det.addLine(u"Line3"_s, 70, 1701, 11055, 1701);
    // The title control takes its name from the profile, and applicaInglese uses the same name to
    // replace the text.
    Field &titolo = schedaField(det, profilo.nomeTitolo, {142, profilo.topTitolo, 10771, 284});
    titolo.font = FontSpec{u"Arial"_s, 11, true};
    titolo.align = Align::Center;
    titolo.setText(profilo.titolo);
    // There are three cases: with Nessuna the tnorma control does not exist, with Layout its text
    // is fixed here, and with Modulo it stays empty until the detail is formatted. Code that
    // writes to tnorma must first rule out Nessuna.
    if (profilo.norma != FonteNorma::Nessuna) {
        Field &norma = schedaField(det, u"tnorma"_s, {profilo.leftNorma, profilo.topNorma, 10771, 284});
        norma.align = Align::Center;
        if (profilo.norma == FonteNorma::Layout)
            norma.setText(profilo.testoNorma);
    }
    det.addLine(u"Line5"_s, 142, profilo.topNote, 11055, profilo.topNote);
    // Everything in the notes block hangs from topNote. The caption starts 70 below the rule and
    // is 284 high, so the notes box starts at 354, exactly where the caption ends: a topNote of
    // 6000 puts them at 6070 and 6354.
    schedaField(det, u"cnote"_s, {142, profilo.topNote + 70, 3118, 284}).setText(u"Note:"_s);
    schedaField(det, u"fnote"_s, {142, profilo.topNote + 354, 10913, profilo.altezzaNote});
    // Formatting a detail proves that a record arrived. The norm is asked of the form here, during
    // the run, so the form must still exist; with no form attached the line is left blank.
    det.onFormat = [this] {
        m_conProva = true;
        if (m_profilo.norma == FonteNorma::Modulo)
            setText(u"tnorma"_s, m_modulo ? m_modulo->norma() : QString());
    };
    // The barcodes are composed here because Field3 and Field6 are bound and have their values
    // only once the record is loaded. Both barcodes carry the same text.
    det.onBeforePrint = [this] {
        const QString barre = testoBarcodeScheda(text(u"Field3"_s), text(u"Field6"_s));
        setText(u"bcode1"_s, barre);
        setText(u"bcode2"_s, barre);
        applicaInglese();
    };

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, profilo.altezzaPiede);
    pf.addLine(u"Line2"_s, 71, 142, 11126, 142);
    schedaLabel(pf, u"lblData"_s, {71, 213, 10984, 212}, QString(), false).visible = false;
    schedaLabel(pf, u"ldis1"_s, {283, 283, 10772, 284},
                u"I risultati delle prove riportate si riferiscono esclusivamente al campione esaminato"_s, false);
    schedaLabel(pf, u"ldis2"_s, {283, 567, 10772, 283},
                u"(*) test privo di certificazione ma eseguito secondo i criteri di cui alla predetta normativa"_s,
                false);
    pf.onBeforePrint = [this] { applicaInglese(); };
    // Without its test's row the sheet would print its frame alone, the
    // results the opener wrote into the detail lost with the form that
    // closes after a print: such a run fails, so the form keeps them.
    onReportStart = [this] { m_conProva = false; };
    // A sheet with no source set is exempt, since it has no row to miss. The exception leaves
    // through the report run, so whoever starts the run has to handle it.
    onReportEnd = [this] {
        if (!m_conProva && !dataControl.source.isEmpty())
            throw std::runtime_error(
                (u"la prova "_s + m_numeroProva + u" non è più nell'ordine di laboratorio"_s).toStdString());
    };
}

SchedaProva::~SchedaProva() = default;

// The left join keeps the test's row even when its order row is missing: the sheet then prints
// with the KQ33 columns null and still counts as found.
void SchedaProva::impostaFonte(const QString &numeroOrdine, int progressivo)
{
    dataControl.connectionString = mainConnection();
    dataControl.source = u"SELECT * FROM KQ34_TESTLABO LEFT JOIN KQ33_DISPOLABO "
                         u"ON KQ34_COD_NUMERO_KQ33 = KQ33_COD_NUMERO "
                         u"WHERE KQ34_COD_NUMERO_KQ33 = ? AND KQ34_PROG = ?"_s;
    // The values follow the order of the question marks in the query, first the order number, then
    // the progressive.
    dataControl.params = {DbValue(trimBlanks(numeroOrdine)), DbValue(progressivo)};
    m_numeroProva = trimBlanks(numeroOrdine) + u"/"_s + QString::number(progressivo);
}

void SchedaProva::impostaNote(const QString &note) { setText(u"fnote"_s, note); }

void SchedaProva::impostaStampatoIl(const QDateTime &quando) { setText(u"lblData"_s, reports::testoStampatoIl(quando)); }

rpt::Section &SchedaProva::dettaglio() const { return sectionNamed(u"Detail"_s); }

// All three must hold: a profile that has an English version, an attached form and its box ticked.
// The pointer is tested before it is used, so a sheet without a form stays in Italian.
bool SchedaProva::inglese() const { return m_profilo.inglese && m_modulo && m_modulo->inglese(); }

void SchedaProva::applicaInglese()
{
    // Read afresh in every event: what counts is the box as it stands while
    // the sheet runs.
    if (!inglese())
        return;
    // Header, detail and footer each call this, so it runs several times per print. Setting the
    // same fixed texts again changes nothing, and an onInglese handler must bear repetition in the
    // same way.
    for (const SchedaTraduzione &t : schedaCorniceInglese)
        setText(QString::fromUtf16(t.controllo), QString::fromUtf16(t.inglese));
    // An empty English title means that the profile has none, and the title already on the sheet
    // stays.
    if (!m_profilo.titoloInglese.isEmpty())
        setText(m_profilo.nomeTitolo, m_profilo.titoloInglese);
    if (onInglese)
        onInglese();
}

} // namespace tz::lab
