// The callers of the other areas end to end: what each hands the real run
// reaches the code's runner with the rows of its selection, and the document
// goes to the one output every print goes through.
#include "datistampe.h"

#include "printing/esegui.h"
#include "printing/frmstampedispo.h"
#include "printing/ingressi.h"

#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/startup.h"
#include "platform/db/database.h"
#include "platform/mail/controllimail.h"
#include "platform/programfolder.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"
#include "workorders/ciclo/documentichiusura.h"
#include "workorders/ciclo/frmchkchiuse.h"
#include "workorders/gesttarno.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace tz::stampe {
namespace {

using namespace Qt::StringLiterals;

// The layouts not built yet that the callers' codes open: stood in by one
// line per row (the work order, the piece) on the main connection.
const QStringList kSegnaposti{u"ActDifeC"_s, u"ActDIFE1"_s, u"ActDIFE1p"_s};

std::unique_ptr<rpt::Report> segnaposto()
{
    auto r = std::make_unique<rpt::Report>();
    rpt::Section &d = r->addSection(rpt::SectionKind::Detail, u"Detail"_s, 240);
    d.addField(u"fldDispo"_s, {500, 0, 1500, 240}, u"KQ01_COD_NUMERO_KQ02"_s);
    d.addField(u"fldPezza"_s, {2000, 0, 1500, 240}, u"KQ02_NUM_PEZZA"_s);
    d.addField(u"fldCliente"_s, {3500, 0, 1500, 240}, u"KQ01_CLIENTE"_s);
    return r;
}

class Chiamanti : public test::DatiStampeTest {
protected:
    void SetUp() override
    {
        DatiStampeTest::SetUp();
        globals().StringaConnessione = conn();
        reports::setLauncherSink(&schermo);
        scaricaFormCompleto();
        scaricaFormRidotto();
    }
    void TearDown() override
    {
        for (const QString &c : kSegnaposti)
            FormRegistry::instance().unregister(c);
        scaricaFormCompleto();
        scaricaFormRidotto();
        reports::setLauncherSink(nullptr);
        globals().StringaConnessione.clear();
        DatiStampeTest::TearDown();
    }
    static void segnaposti(const QStringList &classi = kSegnaposti)
    {
        for (const QString &c : classi)
            FormRegistry::instance().registerLayout(c, &segnaposto);
    }
    // The work orders and pieces of the one document previewed (the
    // work-order sheet prints its number in the field of its column).
    QStringList dispoStampate() const { return stampateIn({u"fldDispo"_s, u"KQ01_COD_NUMERO_KQ02"_s}); }
    QStringList pezzeStampate() const { return stampate(u"fldPezza"_s); }
    QStringList stampate(const QString &campo) const { return stampateIn({campo}); }
    QStringList stampateIn(const QStringList &campi) const
    {
        if (schermo.kinds() != QStringList{u"preview"_s})
            return {u"<"_s + schermo.kinds().join(u',') + u'>'};
        QStringList t;
        for (const QString &campo : campi)
            t += rpt::texts(*schermo.last(u"preview"_s), campo);
        t.removeDuplicates();
        return t;
    }

    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    RecordingShellService shell;
    rpt::RecordingSink schermo;
};

// The full print form as the work-order form opens it: the pairs applied,
// then, unless the opener asked for the print at once, the user's entry and
// "&Stampa".
struct FormAperto {
    QString argomento;
    std::unique_ptr<FrmStampeDispo> form;
};

// Opens "FrmStampeDispo" through the registry as GestTarno's apriForm does,
// keeping the form to press its buttons afterwards.
std::function<void(const QString &, const QString &)> apriNelRegistro(FormAperto &aperto)
{
    return [&aperto](const QString &nome, const QString &argomento) {
        ASSERT_EQ(nome, u"FrmStampeDispo"_s);
        aperto.argomento = argomento;
        QWidget *w = FormRegistry::instance().create(nome, argomento);
        aperto.form.reset(qobject_cast<FrmStampeDispo *>(w));
        ASSERT_TRUE(aperto.form);
    };
}

void scegliEStampa(FrmStampeDispo &f, const QString &codice)
{
    for (int i = 0; i < f.lstStampeDisponibili->count(); ++i) {
        if (f.lstStampeDisponibili->item(i)->text().startsWith(codice)) {
            f.lstStampeDisponibili->setCurrentRow(i);
            f.clickRiga(i);
            f.cmdEsegue_Click(0);
            return;
        }
    }
    FAIL() << "no entry " << codice.toStdString();
}

TEST_P(Chiamanti, TheWorkOrderFormsPrintsReachTheirWorkOrderOrCustomer)
{
    segnaposti();
    GestTarno g{conn()};
    FormAperto aperto;
    g.apriForm = apriNelRegistro(aperto);
    // The work order loaded, as the sheet commands act on the loaded one only.
    g.setCampo(0, u"00000001"_s);
    g.cercaCodice();
    ASSERT_EQ(g.campo(1), u"1001"_s);

    // "Stampe Dispo": the work order, every state; the user's print.
    g.stampe(0);
    ASSERT_TRUE(aperto.form);
    EXPECT_TRUE(schermo.calls.empty());
    scegliEStampa(*aperto.form, u"SCDIS"_s);
    EXPECT_EQ(dispoStampate(), QStringList{u"00000001"_s});

    // "Stampe Cliente": the customer's work orders only.
    schermo.calls.clear();
    g.stampe(8);
    ASSERT_TRUE(aperto.form);
    scegliEStampa(*aperto.form, u"DISPO"_s);
    ASSERT_EQ(schermo.kinds(), QStringList{u"preview"_s}) << prompt.messages().join(u'|').toStdString();
    const QString testi = rpt::texts(*schermo.last(u"preview"_s)).join(u'|');
    EXPECT_TRUE(testi.contains(u"00000001"_s)) << testi.toStdString();
    EXPECT_FALSE(testi.contains(u"00000002"_s) || testi.contains(u"00000004"_s)) << testi.toStdString();

    // The sheet print: the sheet's entry chosen on the work order, printed
    // by the user ("Considero la disposizione stampata?" No).
    schermo.calls.clear();
    prompt.answer(Answer::No);
    g.SD();
    ASSERT_TRUE(aperto.form);
    EXPECT_TRUE(schermo.calls.empty());
    EXPECT_TRUE(aperto.form->selezione().voce.startsWith(u"SCDIS"_s));
    aperto.form->cmdEsegue_Click(0);
    EXPECT_EQ(dispoStampate(), QStringList{u"00000001"_s});

    // "Ravy": printed at once, on behalf of the work-order form: the
    // technical sheet of that work order alone (its design is its own).
    schermo.calls.clear();
    g.cmdRavy();
    EXPECT_EQ(stampate(u"KQ13_DISEGNO"_s), QStringList{u"D1"_s});
    ASSERT_EQ(schermo.kinds(), QStringList{u"preview"_s});
    EXPECT_EQ(schermo.last(u"preview"_s)->pageCount(), 1);
    EXPECT_EQ(aperto.form->selezione().lblRitorno, u"SI"_s);
}

// A number kept under both spellings is two work orders, here of two
// designs: the work-order form's sheet ("Stampa scheda") and technical
// sheet ("Ravy") print the order loaded, never its twin's sheet beside it.
TEST_P(Chiamanti, TheWorkOrderFormsSheetsAreOfTheSpellingLoaded)
{
    for (const auto &[numero, disegno] : {std::pair{"2611", "DA"}, std::pair{"2611 ", "DB"}}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_STATO, KQ01_DISEGNO) "
                           "VALUES (?, '1001', 'A', ?)"_s,
                           {QString::fromLatin1(numero), QString::fromLatin1(disegno)}))
            << q.lastError().toStdString();
    }
    const QStringList disegni{u"Field178"_s, u"KQ01_DISEGNO"_s, u"KQ13_DISEGNO"_s};
    const struct {
        const char *caricata, *disegno;
    } casi[] = {{"2611", "DA"}, {"2611 ", "DB"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(("'" + std::string(c.caricata) + "'").c_str());
        GestTarno g{conn()};
        FormAperto aperto;
        g.apriForm = apriNelRegistro(aperto);
        const QString caricata = QString::fromLatin1(c.caricata);
        if (caricata.endsWith(u' '))
            g.apriChiave(caricata);
        g.setCampo(0, caricata.trimmed());
        g.cercaCodice();
        ASSERT_EQ(g.campo(1), u"1001"_s);
        const QStringList attesi{QString::fromLatin1(c.disegno)};

        schermo.calls.clear();
        prompt.answer(Answer::No);
        g.SD();
        ASSERT_TRUE(aperto.form);
        aperto.form->cmdEsegue_Click(0);
        EXPECT_EQ(stampateIn(disegni), attesi);

        schermo.calls.clear();
        g.cmdRavy();
        EXPECT_EQ(stampateIn(disegni), attesi);
    }
}

// A code whose layout is not in this build: its message, nothing else.
TEST_P(Chiamanti, AnUnbuiltLayoutSaysSoAndProducesNothing)
{
    // A build without the technical sheet.
    FormRegistry::instance().unregister(u"actRaveltonDaDispo"_s);
    GestTarno g{conn()};
    FormAperto aperto;
    g.apriForm = apriNelRegistro(aperto);
    g.setCampo(0, u"00000001"_s);
    g.cmdRavy();
    EXPECT_TRUE(schermo.calls.empty());
    EXPECT_EQ(prompt.messages(), QStringList{u"Layout actRaveltonDaDispo non ancora disponibile"_s});
}

// The closure check's processing sheet: the sheet of its work order alone,
// through the query the work-order form prints it with.
TEST_P(Chiamanti, TheClosureChecksProcessingSheetIsItsWorkOrders)
{
    const AgganciDocumenti &a = agganciDocumenti();
    ASSERT_TRUE(a.schedaLavorazione);
    const std::optional<rpt::Document> doc = a.schedaLavorazione(u"00000003"_s);
    ASSERT_TRUE(doc) << prompt.messages().join(u'|').toStdString();
    EXPECT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(rpt::texts(*doc, u"Field176"_s), QStringList{u"00000003"_s});
    EXPECT_EQ(rpt::texts(*doc, u"Field178"_s), QStringList{u"D2"_s});
    EXPECT_TRUE(schermo.calls.empty()); // made, not shown
}

// The test sheet of a work order an importer stored with the blank after its
// number, kept under either spelling (the laboratory writes the number as
// typed): the processing sheet the work-order form, the closure check and
// the portal copy print shows its results, not an empty grid.
TEST_P(Chiamanti, TheProcessingSheetFindsItsTestsUnderEitherSpelling)
{
    // The work-order form asks for the number as it shows it, without the
    // blank the order is stored with.
    const struct {
        const char *dispo, *prove, *chiesta = nullptr;
    } casi[] = {{"2607", "2607 "}, {"2608 ", "2608"}, {"2609 ", "2609 ", "2609"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("'") + c.dispo + "' '" + c.prove + "'");
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_DISEGNO) "
                           "VALUES (?, '1001', 'D6')"_s,
                           {QString::fromLatin1(c.dispo)}))
            << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ17_TABPROVE (KQ17_COD_NUM_KQ01, KQ17_COLORE1) VALUES (?, 'OK')"_s,
                           {QString::fromLatin1(c.prove)}))
            << q.lastError().toStdString();
        const std::optional<rpt::Document> doc =
            agganciDocumenti().schedaLavorazione(QString::fromLatin1(c.chiesta ? c.chiesta : c.dispo));
        ASSERT_TRUE(doc) << prompt.messages().join(u'|').toStdString();
        EXPECT_EQ(doc->pageCount(), 1);
        EXPECT_EQ(rpt::texts(*doc, u"KQ17_COLORE1"_s), QStringList{u"OK"_s});
    }
}

// The closure check's "Altra": the bare number is the work order.
TEST_P(Chiamanti, TheClosureChecksOtherPrintIsOnItsWorkOrder)
{
    segnaposti();
    FormRegistry::instance().registerForm(u"FrmStampeDispo"_s, [](const QString &a) -> QWidget * {
        FrmStampeDispo f(a);
        scegliEStampa(f, u"SCDIS"_s);
        return new QWidget; // no dialog to wait on
    });
    {
        FrmChkChiuse chiusa;
        chiusa.caricaDispo(u" 00000003 "_s);
        chiusa.CmdStampe_Click(0);
    }
    registraFrmStampeDispo();
    EXPECT_EQ(dispoStampate(), QStringList{u"00000003"_s});
}

// The station's crate print: the pieces of the crate, control back.
TEST_P(Chiamanti, TheStationsCratePrintListsThePiecesOfTheCrate)
{
    segnaposti();
    // Without the setting the list offers no crate print: nothing but the warning.
    ASSERT_TRUE(FormRegistry::instance().runJob(u"StampaCassa"_s, u"C1"_s));
    EXPECT_EQ(prompt.messages(), QStringList{u"Attenzione, occorre selezionare una stampa disponibile!"_s});
    EXPECT_TRUE(schermo.calls.empty());
    prompt.shown.clear();
    scaricaFormCompleto();

    QFile ini(programFolder() + u"/zerirad.ini"_s);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Varie]\r\nKV=KV\r\n");
    ini.close();
    ASSERT_TRUE(FormRegistry::instance().runJob(u"StampaCassa"_s, u"C1"_s));
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
    QStringList pezze = pezzeStampate();
    pezze.sort();
    EXPECT_EQ(pezze, (QStringList{u"101"_s, u"103"_s}));
    EXPECT_FALSE(shell.ended());
}

// "/ShowPz": one work order as a defect list or map on the reduced form,
// then the program ends; a work order that cannot be printed is said so,
// with nothing printed.
TEST_P(Chiamanti, ShowPzPrintsTheWorkOrder)
{
    segnaposti();
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "00000009"}, {u"KQ01_CLIENTE"_s, "1001"},
                              {u"KQ01_STATO"_s, "A"}});
    // Codes of seven characters an importer stored with the blank after
    // them: work order 0000007 and its piece both, work order 0000006 on its
    // piece only.
    for (const char *dispo : {"0000007 ", "0000006"})
        scrivi(u"KQ01_SCHEDE"_s,
               {{u"KQ01_COD_NUMERO_KQ02"_s, dispo}, {u"KQ01_CLIENTE"_s, "1001"}, {u"KQ01_STATO"_s, "A"}});
    for (const char *dispo : {"0000007 ", "0000006 "})
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                 {u"KQ02_COD_PROG"_s, 1},
                                 {u"KQ02_NUM_PEZZA"_s, dispo[6] == '7' ? 701 : 601},
                                 {u"KQ02_SOSP"_s, "S"},
                                 {u"KQ02_MT_LORDI"_s, 50}});
    // Two numbers kept under both spellings, each two work orders: of
    // 0000008 each with a piece, of 0000005 the one with the blank alone.
    for (const char *dispo : {"0000008", "0000008 ", "0000005", "0000005 "})
        scrivi(u"KQ01_SCHEDE"_s,
               {{u"KQ01_COD_NUMERO_KQ02"_s, dispo}, {u"KQ01_CLIENTE"_s, "1001"}, {u"KQ01_STATO"_s, "A"}});
    for (const auto &[dispo, numero] :
         {std::pair{"0000008", 801}, std::pair{"0000008 ", 802}, std::pair{"0000005 ", 502}})
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                 {u"KQ02_COD_PROG"_s, 1},
                                 {u"KQ02_NUM_PEZZA"_s, numero},
                                 {u"KQ02_SOSP"_s, "S"},
                                 {u"KQ02_MT_LORDI"_s, 50}});
    const struct {
        const char16_t *riga;
        int16_t risposta;
        QStringList pezze;   // printed by the defect list's stand-in
        QString messaggio;   // shown instead of a print
    } casi[] = {
        {u"/ShowPz 00000001", 0, {u"101"_s, u"103"_s}, {}},
        {u"/ShowPz  00000004 ", 0, {u"401"_s, u"5"_s}, {}},
        {u"/ShowPz 2600081", 0, {}, u"La disposizione 2600081 non esiste: nessuna stampa."_s},
        {u"/ShowPz 00000009", 0, {}, u"La disposizione 00000009 non ha pezze: nessuna stampa."_s},
        {u"/ShowPz 0000007", 0, {u"701"_s}, {}},
        {u"/ShowPz 0000006", 0, {u"601"_s}, {}},
        // The number names the work order of its spelling, never the twin.
        {u"/ShowPz 0000008", 0, {u"801"_s}, {}},
        {u"/ShowPz 0000005", 0, {}, u"La disposizione 0000005 non ha pezze: nessuna stampa."_s},
        {u"/ShowPz", 0, {}, u"Indicare dopo /ShowPz il numero della disposizione da stampare."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QString::fromUtf16(c.riga).toStdString());
        schermo.calls.clear();
        shell.calls.clear();
        prompt.shown.clear();
        scaricaFormRidotto();
        dialoghi.rispondi(c.risposta);
        const Launch l = resolveSwitch(QString::fromUtf16(c.riga));
        ASSERT_TRUE(FormRegistry::instance().runJob(l.target, l.argument));
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
            QStringList pezze = pezzeStampate();
            pezze.sort();
            EXPECT_EQ(pezze, c.pezze);
        } else {
            EXPECT_EQ(prompt.messages(), QStringList{c.messaggio});
            EXPECT_TRUE(schermo.calls.empty());
        }
        EXPECT_TRUE(shell.ended());
    }
    // The map of the same work order: the real layout, its pieces only.
    schermo.calls.clear();
    scaricaFormRidotto();
    dialoghi.rispondi(1);
    const Launch l = resolveSwitch(u"/ShowPz 00000001"_s);
    ASSERT_TRUE(FormRegistry::instance().runJob(l.target, l.argument));
    ASSERT_EQ(schermo.kinds(), QStringList{u"preview"_s});
    const QString testi = rpt::texts(*schermo.last(u"preview"_s)).join(u'|');
    EXPECT_TRUE(testi.contains(u"00000001"_s)) << testi.toStdString();
    EXPECT_FALSE(testi.contains(u"00000004"_s)) << testi.toStdString();
}

// The piece finder's defect print of one piece: of a number kept under
// both spellings (two work orders, a piece 1 each), the piece's own defect
// list, never the twin's piece of that progressive beside it.
TEST_P(Chiamanti, ThePiecesDefectPrintIsOfItsOwnWorkOrder)
{
    segnaposti();
    for (const auto &[dispo, numero] : {std::pair{"0000008", 801}, std::pair{"0000008 ", 802}}) {
        scrivi(u"KQ01_SCHEDE"_s,
               {{u"KQ01_COD_NUMERO_KQ02"_s, dispo}, {u"KQ01_CLIENTE"_s, "1001"}, {u"KQ01_STATO"_s, "A"}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                 {u"KQ02_COD_PROG"_s, 1},
                                 {u"KQ02_NUM_PEZZA"_s, numero},
                                 {u"KQ02_SOSP"_s, "S"},
                                 {u"KQ02_MT_LORDI"_s, 50}});
    }
    for (const char16_t *pezza : {u"801", u"802"}) {
        SCOPED_TRACE(QString::fromUtf16(pezza).toStdString());
        schermo.calls.clear();
        scaricaFormRidotto();
        dialoghi.rispondi(0);
        ASSERT_TRUE(FormRegistry::instance().runJob(u"StampaDifettiPezza"_s, QString::fromUtf16(pezza)));
        EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
        EXPECT_EQ(pezzeStampate(), QStringList{QString::fromUtf16(pezza)});
    }
}

// The defect list of one work order prints beside it the gross metres of
// all its pieces, the same text on either engine.
TEST_P(Chiamanti, TheWorkOrdersDefectListCarriesItsGrossMetres)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 12.5 WHERE KQ02_COD_NUMERO_KQ01 = '00000001' AND KQ02_COD_PROG = 2"_s));
    const struct {
        const char *dispo, *metri;
    } casi[] = {{"00000001", "112,5"}, {"00000003", "50"}, {"00000009", ""}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo);
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(2, QString::fromLatin1(c.dispo));
        sel.voce = u"DIFE0"_s;
        sel.voceSelezionata = u"DIFE0"_s;
        const EsitoStampa e = cmdEsegue_Click(sel, 0, Profilo::Ridotto, impostazioni());
        EXPECT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_TRUE(e.impostazioni.contains(u"MTRIL.Text="_s + QString::fromLatin1(c.metri)))
            << e.impostazioni.join(u'\n').toStdString();
    }
}

// DISPO and GIARE reach the work-order lists with the rows of their filters.
TEST_P(Chiamanti, TheWorkOrderListsGetTheirRows)
{
    // A piece of a partly shipped work order still in stock.
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "00000002"}, {u"KQ02_COD_PROG"_s, 2}, {u"KQ02_NUM_PEZZA"_s, 202},
                             {u"KQ02_SOSP"_s, "S"}, {u"KQ02_SCELTA"_s, 1}, {u"KQ02_NUM_PACKL_KQ04"_s, 0},
                             {u"KQ02_MT_LORDI"_s, 50}, {u"KQ02_DATA_LAV"_s, QDate(2024, 4, 2)}});
    for (const char16_t *codice : {u"DISPO", u"GIARE"}) {
        const QString c = QString::fromUtf16(codice);
        SCOPED_TRACE(c.toStdString());
        schermo.calls.clear();
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(0, u"1005"_s);
        sel.setCampo(1, u"1005"_s);
        sel.setCampo(31, u"01/01/2000"_s);
        sel.setCampo(32, u"31/12/2030"_s);
        sel.voce = c;
        sel.voceSelezionata = c;
        const EsitoStampa e = cmdEsegue_Click(sel, 0, Profilo::Completo, impostazioni());
        EXPECT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.runner, c == u"DISPO"_s ? u"ActDispo"_s : u"ActGiaRe"_s);
        ASSERT_EQ(schermo.kinds(), QStringList{u"preview"_s});
        const QString testi = rpt::texts(*schermo.last(u"preview"_s)).join(u'|');
        EXPECT_TRUE(testi.contains(u"00000002"_s)) << testi.toStdString();
        EXPECT_FALSE(testi.contains(u"00000001"_s)) << testi.toStdString();
    }
}

// The closure check's defect sheet: the document kept, not shown; with its
// layout not built yet, the reason handed back and no message in the middle
// of the check's run.
TEST_P(Chiamanti, TheClosureChecksDefectSheetIsKeptOrSaysWhyNot)
{
    FormRegistry::instance().unregister(u"ActDIFE1p"_s); // the layout missing
    ASSERT_TRUE(agganciDocumenti().schedaDifetti);
    QString errore;
    EXPECT_FALSE(agganciDocumenti().schedaDifetti(u"DIFE1"_s, u"00000001"_s, &errore).has_value());
    EXPECT_EQ(errore, u"Layout ActDIFE1p non ancora disponibile"_s);
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(schermo.calls.empty());
    EXPECT_EQ(reports::launcherSink(), &schermo);

    segnaposti();
    errore.clear();
    const auto doc = agganciDocumenti().schedaDifetti(u"DIFE1"_s, u"00000001"_s, &errore);
    ASSERT_TRUE(doc.has_value()) << errore.toStdString();
    QStringList pezze = rpt::texts(*doc, u"fldPezza"_s);
    pezze.removeDuplicates();
    pezze.sort();
    // The open piece 102 is left out, as the form's load leaves "includi pezze non chiuse".
    EXPECT_EQ(pezze, (QStringList{u"101"_s, u"103"_s}));
    EXPECT_TRUE(schermo.calls.empty());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// The check's mailing with "Invia mail": the sheet becomes an attachment;
// without its layout the mailing's log says why and nothing stops it.
TEST_P(Chiamanti, TheClosureChecksMailingAttachesTheSheet)
{
    FormRegistry::instance().unregister(u"ActDIFE1p"_s); // the layout missing
    rpt::RecordingSink pdf(true);
    {
        FrmChkChiuse chiusa;
        chiusa.setUscita(&pdf);
        chiusa.caricaDispo(u"00000001"_s);
        chiusa.chkmail->setChecked(true);
        chiusa.CmdStampe_Click(1);
        EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.lastMessage().toStdString();
        EXPECT_TRUE(pdf.calls.empty());
        EXPECT_TRUE(chiusa.txtAttach->text().isEmpty());
        QStringList log;
        for (int i = 0; i < chiusa.ctl->lstStatus->count(); ++i)
            log << chiusa.ctl->lstStatus->item(i)->text();
        EXPECT_EQ(log, QStringList{u"Layout ActDIFE1p non ancora disponibile"_s});

        // Asked for to be seen: the reason in a message, once the run is over.
        chiusa.chkmail->setChecked(false);
        chiusa.CmdStampe_Click(1);
        EXPECT_EQ(prompt.messages(), QStringList{u"Layout ActDIFE1p non ancora disponibile"_s});
        EXPECT_TRUE(pdf.calls.empty());
    }
    prompt.shown.clear();
    segnaposti();
    {
        FrmChkChiuse chiusa;
        chiusa.setUscita(&pdf);
        chiusa.caricaDispo(u"00000001"_s);
        chiusa.chkmail->setChecked(true);
        chiusa.CmdStampe_Click(1);
        EXPECT_EQ(pdf.kinds(), QStringList{u"pdf"_s});
        EXPECT_TRUE(chiusa.txtAttach->text().endsWith(u"dife1.pdf"_s)) << chiusa.txtAttach->text().toStdString();
    }
    EXPECT_TRUE(schermo.calls.empty());
}

// A number kept under both spellings is two work orders, here of two
// customers: the defect sheet the closure check mails is of the one it
// loaded, never with the twin's block (its customer) beside it.
TEST_P(Chiamanti, TheClosureChecksDefectSheetIsOfTheSpellingItLoaded)
{
    segnaposti();
    const struct {
        const char *caricata, *gemella;
    } casi[] = {{"2610", "2610 "}, {"2610 ", "2610"}};
    for (const auto &c : casi) {
        const QString caricata = QString::fromLatin1(c.caricata), gemella = QString::fromLatin1(c.gemella);
        SCOPED_TRACE(("'" + caricata + "'").toStdString());
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 LIKE '2610%'"_s));
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 LIKE '2610%'"_s));
        for (const QString &n : {caricata, gemella}) {
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_STATO) "
                               "VALUES (?, ?, 'C')"_s,
                               {n, n == caricata ? u"1001"_s : u"1005"_s}))
                << q.lastError().toStdString();
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, "
                               "KQ02_SOSP) VALUES (?, 1, ?, 'S')"_s,
                               {n, n == caricata ? 611 : 612}))
                << q.lastError().toStdString();
        }
        rpt::RecordingSink pdf(true);
        FrmChkChiuse chiusa;
        chiusa.setUscita(&pdf);
        chiusa.caricaDispo(caricata);
        chiusa.chkmail->setChecked(true);
        chiusa.CmdStampe_Click(1);
        ASSERT_EQ(pdf.kinds(), QStringList{u"pdf"_s}) << prompt.messages().join(u'|').toStdString();
        QStringList clienti = rpt::texts(pdf.calls.back().document, u"fldCliente"_s);
        clienti.removeDuplicates();
        EXPECT_EQ(clienti, QStringList{u"1001"_s});
    }
}

TZ_INSTANTIATE_DB_TEST(Chiamanti);

} // namespace
} // namespace tz::stampe
