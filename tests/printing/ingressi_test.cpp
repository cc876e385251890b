// The entry points of the work-order print forms and the callers of the
// other areas: what each hands the run, and who gets control back.
#include "printing/frammenti.h"
#include "printing/ingressi.h"
#include "printing/pagine.h"
#include "printing/printingarea.h"
#include "printing/querystampa.h"

#include "core/argomentiform.h"
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/porte.h"
#include "core/startup.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"
#include "workorders/ciclo/documentichiusura.h"
#include "workorders/ciclo/frmchkchiuse.h"
#include "workorders/workordersarea.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace tz::stampe {
namespace {

using namespace Qt::StringLiterals;

// One call of the run, as the entry point handed it over.
struct Chiamata {
    QString codice;
    int index = -1;
    Profilo profilo = Profilo::Completo;
    QString ritorno;
    SelezioneStampa sel;
};

// Records every run instead of running it.
class Registratore {
public:
    Registratore() { aggancia(); }
    // Again after registerPrintingArea(), which installs the real ones.
    void aggancia()
    {
        impostaEsecuzione([this](SelezioneStampa &sel, int index, Profilo p, const ImpostazioniStampe &) {
            chiamate.append({sel.codice(), index, p, sel.lblRitorno, sel});
            if (documento)
                reports::launcherOutput().preview(*documento);
            return EsitoStampa{};
        });
    }
    ~Registratore()
    {
        impostaEsecuzione({});
        scaricaFormCompleto();
        scaricaFormRidotto();
    }
    QList<Chiamata> chiamate;
    std::optional<rpt::Document> documento;
};

const ImpostazioniStampe kNessuna = ImpostazioniStampe::daTabella({});

TEST(FormRidotto, ACallersCodeSelectsItsEntryAndPage)
{
    const QDate oggi(2026, 3, 9);
    const struct {
        const char16_t *codice;
        const char16_t *voce;
        int scheda;
    } casi[] = {
        {u"DIFE1", u"DIFE1 - Dettaglio Difetti stampa 1", 5},
        {u"DIFEM", u"DIFEM - Mappatura Difetti Pezze", 5},
        {u"DISPO", u"DISPO - Elenco generale delle disposizioni", 0},
        {u"GIARE", u"GIARE - Giacenze Residue", 13},
        {u"PROD1", u"PROD1 - Produzione Operatore/Macchina/Articolo", 3},
        // Gated, unknown, lower case: nothing selected, the prompt stays.
        {u"DIFT1", kNessunaStampa, 0},
        {u"PROD9", kNessunaStampa, 0},
        {u"dife1", kNessunaStampa, 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QString::fromUtf16(c.codice).toStdString());
        StatoRidotto s;
        caricaRidotto(s, kNessuna, oggi);
        s.lblstampa = QString::fromUtf16(c.codice);
        trovaStampaRidotta(s, kNessuna, oggi);
        EXPECT_EQ(s.sel.voce, QString::fromUtf16(c.voce));
        EXPECT_EQ(s.sel.scheda, c.scheda);
    }
}

TEST(FormRidotto, TheLoadDefaultsAndTheReset)
{
    const QDate oggi(2026, 3, 9);
    StatoRidotto s;
    caricaRidotto(s, ImpostazioniStampe::daTabella({{u"zerirad.ini/Zerirad/PLnonChiuse"_s, u"S"_s},
                                                    {u"TarnoZT.ini/Varie/MargCon"_s, u"S"_s},
                                                    {u"TarnoZT.ini/Varie/CostoOra"_s, u"31,5"_s},
                                                    {u"zerirad.ini/StampaMOMA/Riga2"_s, u"Tintoria"_s},
                                                    {u"zerirad.ini/Zerirad/Qvd"_s, u"O"_s}}),
                  oggi);
    const std::pair<int, const char16_t *> attesi[] = {
        {0, u"0"},           {1, u"9999999"},     {2, u"00000000"},   {3, u"ZZZZZZZZ"}, {4, u"01/01/2000"},
        {5, u"09/03/2026"},  {13, u"09/03/2026"}, {14, u"01/01/2026"}, {21, u"0"},      {22, u"9999999999"},
        {31, u"01/03/2026"}, {60, u"Tintoria"},   {64, u"2026"},      {65, u"1"},       {74, u"31,5"},
        {16, u"0"},          {41, u"0"},
        // The full form's own fields are not carried.
        {88, u""},           {94, u""},           {92, u""},
    };
    for (const auto &[n, t] : attesi)
        EXPECT_EQ(s.sel.campo(n), QString::fromUtf16(t)) << n;
    EXPECT_EQ(s.sel.opzione(u"optStatoDispo"_s), 4);
    EXPECT_EQ(s.sel.casella(u"chkNonStamp"_s), 1);
    EXPECT_EQ(s.sel.casella(u"chkNome"_s), 0);
    EXPECT_EQ(s.sel.lblRitorno, u"NO"_s);
    EXPECT_EQ(s.sel.voce, QString::fromUtf16(kNessunaStampa));
    EXPECT_TRUE(s.asp.mostra(u"CostoOra"_s, false));
    // No customer piece frame on this form, whatever Qvd says.
    EXPECT_FALSE(s.sel.frameQvd);

    s.sel.setCampo(22, u"123"_s);
    s.sel.setCampo(17, u"D1"_s);
    s.sel.setCampo(76, u"C9"_s);
    s.sel.setOpzione(u"optStatoDispo"_s, 0);
    ripristina(s.sel, oggi, Profilo::Ridotto);
    EXPECT_EQ(s.sel.campo(22), u"9999999"_s); // seven nines, not the load's ten
    EXPECT_EQ(s.sel.campo(24), u"9999999"_s);
    EXPECT_EQ(s.sel.campo(17), QString());
    EXPECT_EQ(s.sel.campo(13), QString());
    EXPECT_EQ(s.sel.campo(14), QString());
    EXPECT_EQ(s.sel.campo(94), QString());
    EXPECT_EQ(s.sel.campo(76), u"C9"_s);
    EXPECT_EQ(s.sel.opzione(u"optStatoDispo"_s), 4);
}

TEST(FormRidotto, EntriesThatShowAndHideFrames)
{
    const QDate oggi(2026, 3, 9);
    StatoRidotto s;
    caricaRidotto(s, kNessuna, oggi);
    auto scegli = [&](const QString &codice) {
        s.lblstampa = codice;
        ASSERT_TRUE(trovaStampaRidotta(s, kNessuna, oggi));
    };
    s.sel.setCampo(32, u"01/01/2026"_s);
    scegli(u"GIAAR"_s);
    EXPECT_TRUE(s.asp.mostra(u"frmGIAAAR"_s));
    EXPECT_EQ(s.sel.campo(32), u"09/03/2026"_s);
    s.sel.setCampo(32, u"02/02/2026"_s);
    scegli(u"GIACL"_s);
    EXPECT_FALSE(s.asp.mostra(u"frmGIAAAR"_s));
    EXPECT_EQ(s.sel.campo(32), u"02/02/2026"_s);

    scegli(u"DDTVT"_s);
    s.sel.setOpzione(u"OpCon"_s, 0);
    scegli(u"DDTRI"_s);
    EXPECT_FALSE(s.asp.mostra(u"frmCon"_s));
    EXPECT_EQ(s.sel.opzione(u"OpCon"_s), 2);
    s.sel.setOpzione(u"OpCon"_s, 1);
    scegli(u"DDTEL"_s);
    EXPECT_TRUE(s.asp.mostra(u"frmCon"_s));
    EXPECT_EQ(s.sel.opzione(u"OpCon"_s), 1);

    scegli(u"CONPR"_s);
    EXPECT_EQ(s.asp.didascalia(u"frmConse"_s), u"Produzione:"_s);
    EXPECT_EQ(s.sel.opzione(u"optStatoDispo"_s), 0);
    scegli(u"CONSE"_s);
    EXPECT_EQ(s.asp.didascalia(u"frmConse"_s), u"Consegna:"_s);
}

TEST(Ingressi, StampaStampaUnloadsStampaEsternaKeepsTheCallersFlag)
{
    Registratore reg;
    SelezioneStampa &sel = formCompleto(kNessuna);
    // The full form's own load, its list and its click.
    EXPECT_EQ(sel.campo(22), u"9999999999"_s);
    EXPECT_EQ(sel.campo(93), u"000000000000"_s);
    sel.setCampo(2, u"2600001"_s);
    ASSERT_TRUE(scegliVoceCompleta(sel, kNessuna, u"dife2"_s));
    EXPECT_EQ(sel.voce, u"DIFE2 - Riepilogo Pezze Commenti"_s);
    EXPECT_EQ(sel.scheda, 5);
    sel.lblRitorno = u"SI"_s;
    StampaEsterna(sel, Profilo::Completo, kNessuna);
    ASSERT_EQ(reg.chiamate.size(), 1);
    EXPECT_EQ(reg.chiamate[0].codice, u"DIFE2"_s);
    EXPECT_EQ(reg.chiamate[0].ritorno, u"SI"_s);
    EXPECT_TRUE(formCompletoCaricato());
    EXPECT_EQ(formCompleto(kNessuna).campo(2), u"2600001"_s);

    StampaStampa(Profilo::Completo, kNessuna);
    ASSERT_EQ(reg.chiamate.size(), 2);
    EXPECT_EQ(reg.chiamate[1].ritorno, u"SI"_s);
    EXPECT_EQ(reg.chiamate[1].index, 0);
    EXPECT_FALSE(formCompletoCaricato());
    // Loaded again with its defaults and the flag at "NO".
    EXPECT_EQ(formCompleto(kNessuna).campo(2), u"00000000"_s);
    EXPECT_EQ(formCompleto(kNessuna).lblRitorno, u"NO"_s);

    // A code the list does not offer (PZCAS wants KV) selects nothing.
    SelezioneStampa &altra = formCompleto(kNessuna);
    EXPECT_FALSE(scegliVoceCompleta(altra, kNessuna, u"PZCAS"_s));
    EXPECT_EQ(altra.voce, QString::fromUtf16(kNessunaStampa));
    // Nor does it take away the entry chosen before it.
    ASSERT_TRUE(scegliVoceCompleta(altra, kNessuna, u"DIFE1"_s));
    EXPECT_FALSE(scegliVoceCompleta(altra, kNessuna, u"PZCAS"_s));
    EXPECT_EQ(altra.codice(), u"DIFE1"_s);
}

// Every run of the reduced form first selects the entry of the code its
// caller left: that code wins over an entry chosen by hand since; a code
// the list does not offer leaves the hand's choice.
TEST(Ingressi, TheReducedFormsRunSelectsTheCallersCodeFirst)
{
    Registratore reg;
    const struct {
        const char16_t *codice;
        const char16_t *atteso;
    } casi[] = {{u"DIFE1", u"DIFE1"}, {u"DIFEM", u"DIFEM"}, {u"DIFT1", u"DISPO"}, {u"Label13", u"DISPO"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(QString::fromUtf16(c.codice).toStdString());
        StatoRidotto &s = formRidotto(kNessuna);
        s.lblstampa = QString::fromUtf16(c.codice);
        selezionaVoceRidotta(s, 0, kNessuna, QDate::currentDate()); // DISPO, by hand
        eseguiRidotto(s, 0, kNessuna);
        ASSERT_FALSE(reg.chiamate.isEmpty());
        EXPECT_EQ(reg.chiamate.last().codice, QString::fromUtf16(c.atteso));
        EXPECT_EQ(reg.chiamate.last().profilo, Profilo::Ridotto);
    }
    scaricaFormRidotto();
}

// The callers of the other areas, through the registry as they reach them.
class IngressiChiamanti : public testing::Test {
protected:
    void SetUp() override
    {
        registerPrintingArea();
        reg.aggancia();
    }
    void TearDown() override { agganciDocumenti() = {}; }
    test::ScratchFolder cartella;
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    RecordingShellService shell;
    Registratore reg;
};

TEST_F(IngressiChiamanti, TheStationsCratePrintGetsControlBack)
{
    // The crate prints are offered where the workplace has them.
    cartella.write(u"zerirad.ini"_s, "[Varie]\r\nKV=KV\r\n");
    ASSERT_TRUE(FormRegistry::instance().runJob(u"StampaCassa"_s, u"C12"_s));
    ASSERT_EQ(reg.chiamate.size(), 1);
    const Chiamata &c = reg.chiamate[0];
    EXPECT_EQ(c.codice, u"PZCAS"_s);
    EXPECT_EQ(c.profilo, Profilo::Completo);
    EXPECT_EQ(c.index, 0);
    EXPECT_EQ(c.sel.campo(76), u"C12"_s);
    EXPECT_EQ(c.ritorno, u"SI"_s);
    EXPECT_FALSE(shell.ended());
    EXPECT_TRUE(formCompletoCaricato());

    // A crate left blank: the same print, with no crate filter.
    ASSERT_TRUE(FormRegistry::instance().runJob(u"StampaCassa"_s, QString()));
    ASSERT_EQ(reg.chiamate.size(), 2);
    EXPECT_EQ(reg.chiamate[1].codice, u"PZCAS"_s);
    EXPECT_EQ(reg.chiamate[1].sel.campo(76), QString());

    // A workplace without crate prints: the run gets no print chosen, not
    // the entry another caller left on the form.
    cartella.write(u"zerirad.ini"_s, "[Varie]\r\n");
    ASSERT_TRUE(scegliVoceCompleta(formCompleto(kNessuna), kNessuna, u"DIFE1"_s));
    ASSERT_TRUE(FormRegistry::instance().runJob(u"StampaCassa"_s, u"C13"_s));
    ASSERT_EQ(reg.chiamate.size(), 3);
    EXPECT_EQ(reg.chiamate[2].codice, SelezioneStampa::codiceDi(QString::fromUtf16(kNessunaStampa)));
    EXPECT_EQ(formCompleto(kNessuna).codice(), u"DIFE1"_s);
}

TEST_F(IngressiChiamanti, ShowPzPrintsOneWorkOrderOnTheReducedFormThenEnds)
{
    // The work order is looked up before the question: one with a piece.
    test::ScratchDatabase db(tz::Engine::SQLite);
    ASSERT_TRUE(db.createTables());
    {
        Query q(db.connectionString());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02) VALUES ('2400012')"_s));
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG) VALUES ('2400012', 1)"_s));
    }
    globals().StringaConnessione = db.connectionString();
    const struct {
        int16_t risposta;
        const char16_t *codice;
    } casi[] = {{0, u"DIFE1"}, {1, u"DIFEM"}, {2, u"DIFEM"}, {-1, u"DIFEM"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.risposta);
        reg.chiamate.clear();
        shell.calls.clear();
        dialoghi.domande.clear();
        dialoghi.rispondi(c.risposta);
        const Launch l = resolveSwitch(u"/ShowPz 2400012"_s);
        ASSERT_TRUE(FormRegistry::instance().runJob(l.target, l.argument));
        ASSERT_EQ(dialoghi.domande.size(), 1);
        EXPECT_EQ(dialoghi.domande[0].tipo, TipoDomanda::Domanda3);
        EXPECT_EQ(dialoghi.domande[0].domanda, u"Seleziona la stampa da utilizzare"_s);
        EXPECT_EQ(dialoghi.domande[0].risposte.mid(0, 2), (QStringList{u"Lista difetti"_s, u"Mappatura"_s}));
        ASSERT_EQ(reg.chiamate.size(), 1);
        const Chiamata &k = reg.chiamate[0];
        EXPECT_EQ(k.codice, QString::fromUtf16(c.codice));
        EXPECT_EQ(k.profilo, Profilo::Ridotto);
        EXPECT_EQ(k.index, 0);
        EXPECT_EQ(k.sel.campo(2), u"2400012"_s);
        EXPECT_EQ(k.sel.campo(3), u"2400012"_s);
        // Everything else as the load left it: open and inspected orders only.
        EXPECT_EQ(k.sel.opzione(u"optStatoDispo"_s), 4);
        EXPECT_EQ(k.sel.campo(21), u"0"_s);
        EXPECT_EQ(k.ritorno, u"NO"_s);
        EXPECT_TRUE(shell.ended());
    }
    globals().StringaConnessione.clear();
}

TEST_F(IngressiChiamanti, ThePieceFinderAndThePackingStationGetControlBack)
{
    // A workplace that numbers its pieces globally: the number goes to the
    // form as it is handed over.
    cartella.write(u"zerirad.ini"_s, "[Zerirad]\r\nIdPezza=generale\r\n");
    // No piece in their field yet: no question, no print.
    for (const QString &vuota : {QString(), u"0"_s, u"abc"_s})
        ASSERT_TRUE(FormRegistry::instance().runJob(u"StampaDifettiPezza"_s, vuota));
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    EXPECT_TRUE(reg.chiamate.isEmpty());

    dialoghi.rispondi(1);
    ASSERT_TRUE(FormRegistry::instance().runJob(u"StampaDifettiPezza"_s, u"35"_s));
    ASSERT_EQ(reg.chiamate.size(), 1);
    EXPECT_EQ(reg.chiamate[0].codice, u"DIFEM"_s);
    EXPECT_EQ(reg.chiamate[0].profilo, Profilo::Ridotto);
    EXPECT_EQ(reg.chiamate[0].sel.campo(21), u"35"_s);
    EXPECT_FALSE(shell.ended());
    // The form stays loaded with the caller's values.
    EXPECT_TRUE(formRidottoCaricato());
    EXPECT_EQ(formRidotto(kNessuna).sel.campo(22), u"35"_s);
}

TEST_F(IngressiChiamanti, ThePackingListsDefectMapOfGradeTwoPieces)
{
    // The list's number alone, or with its year: a list of another year
    // than the form's "anno PL" (its start value, or one the user typed)
    // must not print the pieces of the list of that number in that year.
    const QString annoForm = formCompleto(kNessuna).campo(97);
    const struct {
        const char *nome;
        QString argomento, annoDigitato, annoAtteso;
        QString numeroAtteso = u"7"_s;
    } casi[] = {
        {"number alone", u"7"_s, QString(), annoForm},
        {"a list of an earlier year", u"7\n2025"_s, QString(), u"2025"_s},
        {"the list's year over the one typed", u"7\n2025"_s, u"2024"_s, u"2025"_s},
        {"a blank year leaves the form's", u"7\n "_s, QString(), annoForm},
        // The number as the list's row stores it: of "7" and "7 " of one
        // year (two lists), the one with the blank.
        {"a number stored with the blank", u"7 \n2025"_s, QString(), u"2025"_s, u"7 "_s},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        scaricaFormCompleto();
        if (!k.annoDigitato.isEmpty())
            formCompleto(kNessuna).setCampo(97, k.annoDigitato);
        reg.chiamate.clear();
        ASSERT_TRUE(FormRegistry::instance().runJob(u"StampaMappaPL"_s, k.argomento));
        ASSERT_EQ(reg.chiamate.size(), 1);
        const Chiamata &c = reg.chiamate[0];
        EXPECT_EQ(c.codice, u"DIFEM"_s);
        EXPECT_EQ(c.profilo, Profilo::Completo);
        EXPECT_EQ(c.sel.campo(23), k.numeroAtteso);
        EXPECT_EQ(c.sel.campo(24), k.numeroAtteso);
        EXPECT_EQ(c.sel.campo(26), u"2"_s);
        EXPECT_EQ(c.sel.campo(97), k.annoAtteso);
        EXPECT_EQ(c.sel.scheda, 5);
        EXPECT_EQ(c.sel.opzione(u"optStatoDispo"_s), 0);
        EXPECT_EQ(c.ritorno, u"SI"_s);
        EXPECT_FALSE(shell.ended());
    }
}

// One caller's filters never narrow the next caller's run: after a crate
// print the packing list's map and the closure check's sheet see no crate,
// after a map the crate print sees no list; what the user typed on the form
// counts in every run and stays there.
TEST_F(IngressiChiamanti, EachCallersFilterLastsForItsOwnRun)
{
    cartella.write(u"zerirad.ini"_s, "[Varie]\r\nKV=KV\r\n");
    formCompleto(kNessuna).setCampo(0, u"C01"_s); // typed by the user
    const SelezioneStampa prima = formCompleto(kNessuna);
    const struct {
        const char *nome;
        std::function<void()> chiama;
        QList<int> campiPropri; // the caller's own fields
    } chiamanti[] = {
        {"crate print", [] { FormRegistry::instance().runJob(u"StampaCassa"_s, u"C12"_s); }, {76}},
        {"packing list's map", [] { FormRegistry::instance().runJob(u"StampaMappaPL"_s, u"7"_s); }, {23, 24, 26}},
        {"closure check's sheet", [] { agganciDocumenti().schedaDifetti(u"DIFE1"_s, u"2600004"_s, nullptr); }, {2, 3}},
    };
    const QList<int> campi{2, 3, 23, 24, 26, 76};
    for (const auto &primo : chiamanti)
        for (const auto &dopo : chiamanti) {
            SCOPED_TRACE(std::string(primo.nome) + " then " + dopo.nome);
            scaricaFormCompleto();
            formCompleto(kNessuna).setCampo(0, u"C01"_s);
            reg.chiamate.clear();
            primo.chiama();
            dopo.chiama();
            ASSERT_EQ(reg.chiamate.size(), 2);
            const SelezioneStampa &visto = reg.chiamate[1].sel;
            for (int campo : campi) {
                SCOPED_TRACE(campo);
                if (!dopo.campiPropri.contains(campo)) {
                    EXPECT_EQ(visto.campo(campo), prima.campo(campo));
                }
            }
        }
    // The crate print leaves the form as the user left it.
    scaricaFormCompleto();
    formCompleto(kNessuna).setCampo(0, u"C01"_s);
    FormRegistry::instance().runJob(u"StampaCassa"_s, u"C12"_s);
    EXPECT_EQ(formCompleto(kNessuna).campo(76), prima.campo(76));
    EXPECT_EQ(formCompleto(kNessuna).campo(0), u"C01"_s);
    EXPECT_EQ(reg.chiamate.last().sel.campo(0), u"C01"_s);
}

TEST_F(IngressiChiamanti, TheClosureCheckKeepsTheDefectSheetItAskedFor)
{
    rpt::Document foglio;
    foglio.pages.resize(2);
    reg.documento = foglio;
    ASSERT_TRUE(agganciDocumenti().schedaDifetti);
    rpt::RecordingSink schermo;
    reports::setLauncherSink(&schermo);
    const auto doc = agganciDocumenti().schedaDifetti(u"DIFE1"_s, u"2600004"_s, nullptr);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->pages.size(), 2u);
    // Kept, not shown; the output in use before is back.
    EXPECT_TRUE(schermo.calls.empty());
    EXPECT_EQ(reports::launcherSink(), &schermo);
    reports::setLauncherSink(nullptr);
    ASSERT_EQ(reg.chiamate.size(), 1);
    EXPECT_EQ(reg.chiamate[0].codice, u"DIFE1"_s);
    EXPECT_EQ(reg.chiamate[0].sel.campo(2), u"2600004"_s);
    EXPECT_EQ(reg.chiamate[0].sel.campo(3), u"2600004"_s);
    EXPECT_EQ(reg.chiamate[0].ritorno, u"SI"_s);
    EXPECT_FALSE(formCompletoCaricato());

    // A code the list lacks: no run, no document.
    EXPECT_FALSE(agganciDocumenti().schedaDifetti(u"DIFT1"_s, u"2600004"_s, nullptr).has_value());
    EXPECT_EQ(reg.chiamate.size(), 1);
    // A run that produced nothing: no document either.
    reg.documento.reset();
    EXPECT_FALSE(agganciDocumenti().schedaDifetti(u"DIFE2"_s, u"2600004"_s, nullptr).has_value());
}

TEST_F(IngressiChiamanti, TheReducedFormIsRegistered)
{
    EXPECT_TRUE(FormRegistry::instance().hasForm(u"FrmStampeDispoExt"_s));
    for (const char16_t *job : {u"StampaCassa", u"StampaMappaDaComando", u"StampaDifettiPezza", u"StampaMappaPL"})
        EXPECT_TRUE(FormRegistry::instance().hasJob(QString::fromUtf16(job))) << QString::fromUtf16(job).toStdString();
}

// The delivery-note summary on its query: a fresh layout on the main
// connection, previewed; a layout not in this build is said, nothing shown.
TEST_F(IngressiChiamanti, TheDeliveryNoteSummaryPreviewsItsQuery)
{
    rpt::RecordingSink schermo;
    reports::setLauncherSink(&schermo);
    FormRegistry::instance().unregister(u"actRieDDT"_s);
    const Frammento query(u"SELECT NUMERO FROM X WHERE A = ?"_s, {u"O'Brien"_s});
    EXPECT_FALSE(stampaddtri(query));
    EXPECT_EQ(prompt.lastMessage(), u"Layout actRieDDT non ancora disponibile"_s);
    EXPECT_TRUE(schermo.calls.empty());

    rpt::DataControl ricevuto;
    FormRegistry::instance().registerLayout(u"actRieDDT"_s, [&ricevuto] {
        auto r = std::make_unique<rpt::Report>();
        r->addSection(rpt::SectionKind::Detail, u"Detail"_s, 200);
        r->env.openRows = [&ricevuto](const rpt::DataControl &d) {
            ricevuto = d;
            return rpt::memoryRows({u"NUMERO"_s}, {{DbValue(u"1"_s)}});
        };
        return r;
    });
    EXPECT_TRUE(stampaddtri(query));
    EXPECT_EQ(schermo.kinds(), QStringList{u"preview"_s});
    EXPECT_EQ(ricevuto.source, query.sql);
    EXPECT_EQ(ricevuto.params, query.params);
    FormRegistry::instance().unregister(u"actRieDDT"_s);
    reports::setLauncherSink(nullptr);
}

// The delivery-note date, customer and supplier ranges of the supplier
// summary, on both engines.
void registraTabelle()
{
    registerCoreArea();
    registerWorkordersArea();
    registerShippingArea();
}

class RieFoTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registraTabelle);
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    int64_t lista(const QString &bolla)
    {
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                   .insert(conn(), {{u"KQ04_NUMERO"_s, bolla + u"L"_s},
                                                    {u"KQ04_ANNO"_s, u"2026"_s},
                                                    {u"KQ04_N_BOLLA"_s, bolla},
                                                    {u"KQ04_ANNO_B"_s, u"2026"_s}});
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.id.value_or(0);
    }
    void pezza(const QString &dispo, int prog, int64_t lista)
    {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, Amount(int(lista))}});
    }
};

TEST_P(RieFoTest, LoadMetresOfTheSuppliersDeliveredOrdersOnce)
{
    const struct {
        const char *numero, *cliente, *fornitore, *carico;
    } schede[] = {{"2600001", "1001", "TESS'A", "100"},
                  {"2600002", "1001", "TESS'A", "40"},
                  {"2600003", "1005", "TESS'A", "7"},
                  {"2600004", "1001", "ALTRO", "900"},
                  {"2600005", "1001", "TESS'A", "3"},
                  {"2600006", "1001", "", "20"}};
    // 2600007 has no supplier at all.
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600007"_s},
                              {u"KQ01_CLIENTE"_s, u"1001"_s},
                              {u"KQ01_MT_CARICO"_s, Amount(30)}});
    for (const auto &s : schede)
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, QString::fromLatin1(s.numero)},
                                  {u"KQ01_CLIENTE"_s, QString::fromLatin1(s.cliente)},
                                  {u"KQ01_FORNITORE"_s, QString::fromLatin1(s.fornitore)},
                                  {u"KQ01_MT_CARICO"_s, *Amount::fromDecimalString(QString::fromLatin1(s.carico))}});
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"10"_s},
                                   {u"KQ16_ANNO"_s, u"2026"_s},
                                   {u"KQ16_DATA"_s, QDate(2026, 3, 2)},
                                   {u"KQ16_DATAC"_s, u"05/04/2026"_s}});
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"11"_s},
                                   {u"KQ16_ANNO"_s, u"2026"_s},
                                   {u"KQ16_DATA"_s, QDate(2026, 3, 20)},
                                   {u"KQ16_DATAC"_s, u"21/03/2026"_s}});
    const int64_t l10 = lista(u"10"_s);
    // The second list keeps its note's number with a leading zero: it is
    // note 11's all the same.
    const int64_t l11 = lista(u"011"_s);
    // 2600001 on both notes, three pieces: counted once.
    pezza(u"2600001"_s, 1, l10);
    pezza(u"2600001"_s, 2, l10);
    pezza(u"2600001"_s, 3, l11);
    pezza(u"2600002"_s, 1, l11);
    pezza(u"2600003"_s, 1, l10); // another customer
    pezza(u"2600004"_s, 1, l10); // another supplier
    pezza(u"2600005"_s, 1, 0);   // on no note: dated 1 January 2000
    pezza(u"2600006"_s, 1, l10); // the empty supplier
    pezza(u"2600007"_s, 1, l10); // no supplier

    const struct {
        const char *da, *a, *cliDa, *cliA;
        int opzione;
        const char *atteso;
    } casi[] = {
        {"01/03/2026", "31/03/2026", "1001", "1001", 0, "140"},
        {"01/03/2026", "10/03/2026", "1001", "1001", 0, "100"},
        {"01/01/2000", "31/03/2026", "1001", "1001", 0, "143"},
        {"01/01/2000", "31/03/2026", "0", "9999999", 0, "150"},
        // On the delivery date (text), never the pieces on no note.
        {"01/01/2000", "31/03/2026", "1001", "1001", 1, "140"},
        {"01/04/2026", "30/04/2026", "1001", "1001", 1, "100"},
        {"01/01/2027", "31/12/2027", "1001", "1001", 0, "0"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.da) + " " + c.a + " " + c.cliDa + " " + std::to_string(c.opzione));
        SelezioneStampa sel;
        sel.setCampo(46, QString::fromLatin1(c.da));
        sel.setCampo(47, QString::fromLatin1(c.a));
        sel.setCampo(0, QString::fromLatin1(c.cliDa));
        sel.setCampo(1, QString::fromLatin1(c.cliA));
        sel.setOpzione(u"opdtddt"_s, c.opzione);
        QString errore;
        EXPECT_EQ(RieFoDicDispo(sel, u"TESS'A"_s, conn(), &errore), *Amount::fromDecimalString(QString::fromLatin1(c.atteso)));
        EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
    }
    // A supplier matching nothing, one written to break out of its quotes,
    // and a field that is no date give 0.
    SelezioneStampa sel;
    sel.setCampo(46, u"01/01/2000"_s);
    sel.setCampo(47, u"31/12/2026"_s);
    sel.setCampo(1, u"9999999"_s);
    sel.setOpzione(u"opdtddt"_s, 0);
    EXPECT_EQ(RieFoDicDispo(sel, u"NESSUNO"_s, conn()), Amount(0));
    EXPECT_EQ(RieFoDicDispo(sel, u"x' OR '1'='1"_s, conn()), Amount(0));
    // The report's row of the work orders with the empty supplier finds
    // those stored with the empty one.
    EXPECT_EQ(RieFoDicDispo(sel, QString(), conn()), Amount(20));
    // The row of the work orders without a supplier finds those alone.
    EXPECT_EQ(RieFoDicDispo(sel, std::nullopt, conn()), Amount(30));
    // A work order an importer kept with the blank after its code, its
    // pieces written with the code trimmed: its metres still count.
    ASSERT_TRUE(Query(conn()).exec(
        u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600002 ' WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s));
    sel.setCampo(0, u"1001"_s);
    sel.setCampo(1, u"1001"_s);
    EXPECT_EQ(RieFoDicDispo(sel, u"TESS'A"_s, conn()), Amount(143));
    // A work order kept under both spellings is two work orders: the pieces
    // of one on a note bring in its load metres, not the other's.
    for (const auto &[numero, carico] : {std::pair{u"2600008"_s, 10}, {u"2600008 "_s, 4}})
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, numero},
                                  {u"KQ01_CLIENTE"_s, u"1001"_s},
                                  {u"KQ01_FORNITORE"_s, u"DOPPIO"_s},
                                  {u"KQ01_MT_CARICO"_s, Amount(carico)}});
    pezza(u"2600008"_s, 1, l10);
    EXPECT_EQ(RieFoDicDispo(sel, u"DOPPIO"_s, conn()), Amount(10));
    sel.setCampo(47, u"31/13/2026"_s);
    QString errore;
    EXPECT_EQ(RieFoDicDispo(sel, u"TESS'A"_s, conn(), &errore), Amount(0));
    EXPECT_EQ(errore, u"Il campo \"A Data\" non contiene una data valida (gg/mm/aaaa)."_s);
}

// A supplier whose delivered work orders hold no declared metres is told
// apart from one that declared 0: the report prints none for it, and no
// difference from them.
TEST_P(RieFoTest, ASupplierWithoutDeclaredMetresIsToldApart)
{
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"10"_s},
                                   {u"KQ16_ANNO"_s, u"2026"_s},
                                   {u"KQ16_DATA"_s, QDate(2026, 3, 2)}});
    const int64_t l10 = lista(u"10"_s);
    const struct {
        const char *numero, *fornitore;
        DbValue carico;
    } schede[] = {{"2600011", "SENZA", DbValue()}, {"2600012", "ZERO", Amount(0)}, {"2600013", "MISTO", DbValue()},
                  {"2600014", "MISTO", Amount(25)}, {"2600015", "MISTO ", Amount(5)}};
    for (const auto &sc : schede) {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, QString::fromLatin1(sc.numero)},
                                  {u"KQ01_CLIENTE"_s, u"1001"_s},
                                  {u"KQ01_FORNITORE"_s, QString::fromLatin1(sc.fornitore)},
                                  {u"KQ01_MT_CARICO"_s, sc.carico}});
        pezza(QString::fromLatin1(sc.numero), 1, l10);
    }
    SelezioneStampa sel;
    sel.setCampo(46, u"01/03/2026"_s);
    sel.setCampo(47, u"31/03/2026"_s);
    sel.setCampo(0, u"1001"_s);
    sel.setCampo(1, u"1001"_s);
    sel.setOpzione(u"opdtddt"_s, 0);
    const struct {
        const char *fornitore;
        bool senza;
        int metri;
    // MISTO also as an importer keeps it, with the blank after the code.
    } casi[] = {{"SENZA", true, 0}, {"ZERO", false, 0}, {"MISTO", false, 30}, {"NESSUNO", true, 0}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.fornitore);
        QString errore;
        bool senza = !c.senza;
        EXPECT_EQ(RieFoDicDispo(sel, QString::fromLatin1(c.fornitore), conn(), &errore, &senza), Amount(c.metri));
        EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
        EXPECT_EQ(senza, c.senza);
    }
}

// The closure check's doors wait for the full print form: open once it is
// registered, and "Altra" hands it the work order alone, by the key its row
// stores (the number typed with blanks around it names the same row).
TEST_P(RieFoTest, TheClosureChecksDoorsOpenOnceThePrintFormIsThere)
{
    ScriptedPromptService prompt;
    registerPrintingArea();
    FormRegistry::instance().unregister(u"FrmStampeDispo"_s);
    {
        FrmChkChiuse chiusa;
        EXPECT_FALSE(chiusa.CmdStampe[0]->isEnabled());
        EXPECT_TRUE(chiusa.CmdStampe[1]->isEnabled());
        EXPECT_TRUE(chiusa.CmdStampe[2]->isEnabled());
    }
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600004"_s}});
    QStringList aperti;
    FormRegistry::instance().registerForm(u"FrmStampeDispo"_s, [&](const QString &a) -> QWidget * {
        aperti << a;
        return new QWidget;
    });
    {
        FrmChkChiuse chiusa;
        EXPECT_TRUE(chiusa.CmdStampe[0]->isEnabled());
        EXPECT_TRUE(portaRaggiungibile(chiusa.CmdStampe[0]));
        chiusa.caricaDispo(u" 2600004 "_s);
        chiusa.CmdStampe_Click(0);
    }
    FormRegistry::instance().unregister(u"FrmStampeDispo"_s);
    agganciDocumenti() = {};
    EXPECT_EQ(aperti, QStringList{u"dispo=2600004"_s});
}

TZ_INSTANTIATE_DB_TEST(RieFoTest);

// The piece finder hands over the global number of the piece it shows.
// Where the workplace numbers pieces by progressive, the defect print is
// still of that piece alone, never of the pieces of other work orders
// whose progressive happens to be that number.
class PezzaTrovataTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registraTabelle);
        registerPrintingArea();
        reg.aggancia();
        for (const char *n : {"2600001", "2600003"})
            scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, n}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"1001"_s}});
        const struct {
            const char *dispo;
            int prog, numero;
        } pezze[] = {{"2600001", 1, 501}, {"2600001", 2, 502}, {"2600003", 502, 900}};
        for (const auto &p : pezze)
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, p.dispo},
                                     {u"KQ02_COD_PROG"_s, Amount(p.prog)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount(p.numero)},
                                     {u"KQ02_SOSP"_s, u"S"_s}});
    }
    void TearDown() override
    {
        scaricaFormRidotto();
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // The pieces, as "work order/progressive", the defect list of a run
    // with that selection gives.
    QStringList pezzeStampate(SelezioneStampa sel, const ImpostazioniStampe &imp)
    {
        const Dialect d = Database::dialect(conn());
        EXPECT_TRUE(costruisciFiltri(sel, imp, d, Profilo::Ridotto).isEmpty());
        ContestoQuery ctx{sel, imp, d, conn(), Profilo::Ridotto};
        const QueryStampa q = (*TabellaQuery::instance().trova(u"DIFE1"_s))(ctx);
        EXPECT_TRUE(q.ok()) << q.errore.toStdString();
        QStringList out;
        Query r(conn());
        EXPECT_TRUE(r.exec(q.query.sql, q.query.params)) << r.lastError().toStdString();
        while (r.next())
            out << NullInTesto(r.value(u"KQ01_COD_NUMERO_KQ02"_s)) + u'/' + NullInTesto(r.value(u"KQ02_COD_PROG"_s));
        out.removeDuplicates();
        return out;
    }
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    Registratore reg;
};

TEST_P(PezzaTrovataTest, TheFindersDefectPrintIsOfItsPieceAlone)
{
    const struct {
        const char *idPezza, *numero;
        QStringList attese; // empty: nothing asked, nothing printed
    } casi[] = {
        {"generale", "502", {u"2600001/2"_s}},
        {"progressivo", "502", {u"2600001/2"_s}},
        {"Generale", "900", {u"2600003/502"_s}},
        // A number no piece carries: said, nothing printed.
        {"progressivo", "777", {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.idPezza) + " " + c.numero);
        m_folder->write(u"zerirad.ini"_s, QByteArray("[Zerirad]\r\nIdPezza=") + c.idPezza + "\r\n");
        const ImpostazioniStampe imp = ImpostazioniStampe::daFile();
        reg.chiamate.clear();
        dialoghi.rispondi(0);
        ASSERT_TRUE(FormRegistry::instance().runJob(u"StampaDifettiPezza"_s, QString::fromLatin1(c.numero)));
        if (c.attese.isEmpty()) {
            EXPECT_TRUE(reg.chiamate.isEmpty());
            EXPECT_TRUE(prompt.lastMessage().contains(QString::fromLatin1(c.numero))) << prompt.lastMessage().toStdString();
            continue;
        }
        ASSERT_EQ(reg.chiamate.size(), 1);
        EXPECT_EQ(reg.chiamate[0].codice, u"DIFE1"_s);
        EXPECT_EQ(pezzeStampate(reg.chiamate[0].sel, imp), c.attese);
    }
}

TZ_INSTANTIATE_DB_TEST(PezzaTrovataTest);

} // namespace
} // namespace tz::stampe
