// The dispatch of the print codes: which runner each code of each form
// reaches, and what it sets on its layout from the selection and the
// settings, by name.
#include "printing/dispatch.h"
#include "printing/pagine.h"

#include "core/formregistry.h"
#include "reports/lists/liste1elenco.h"
#include "reports/lists/registrazione.h"
#include "reports/packinglist/actplspelo.h"
#include "platform/db/sqlnumeri.h"
#include "platform/report/report.h"
#include "reports/packinglist/registrazionepl.h"
#include "reports/packinglist/slippl.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace tz::stampe;
using namespace Qt::StringLiterals;

namespace {

// The selection as the forms leave it when the user picked the code's row.
SelezioneStampa selezione(const QString &codice)
{
    // The language box starts at "1", which is why cases that never touch it still expect
    // lblLingua.Caption=1. A case that needs another language overwrites it afterwards.
    SelezioneStampa s;
    // With the code MATNA this gives voce "MATNA - stampa", and voceSelezionata the same text with
    // a blank at its end. The two are separate fields, so a case can clear or alter the selected
    // row alone and leave voce as it was.
    s.voce = codice + u" - stampa"_s;
    s.voceSelezionata = s.voce + u' ';
    s.setTesto(u"txtLingua"_s, u"1"_s);
    return s;
}

// The keys are whole paths of file, section and key, such as "zerirad.ini/Zerirad/Qvd". The
// default empty table stands for an installation where no setting has been written.
ImpostazioniStampe impostazioni(const QHash<QString, QString> &valori = {})
{
    return ImpostazioniStampe::daTabella(valori);
}

// Folds a runner into one string, so that a table of plain texts can state the expected result
// whatever its kind. Nothing to run gives an empty string, and a query job gets the prefix
// "query:", as in "query:StampaDETFA", so it can't be taken for a layout class of the same name.
QString esecutore(const Esecutore &e)
{
    switch (e.tipo) {
    case Esecutore::Tipo::Nulla:
        return {};
    case Esecutore::Tipo::QueryJob:
        return u"query:"_s + e.classe;
    case Esecutore::Tipo::Cartellini:
        return u"cartellini"_s;
    // A layout leaves the switch and returns its bare class name. The return after the switch also
    // gives the function a value on every path.
    case Esecutore::Tipo::Layout:
        break;
    }
    return e.classe;
}

// Each setting becomes a text of the form "name.Property=value", for example
// "TotDif100.Visible=False". The list keeps the order of the runner, but the tests only search it,
// so a change of order alone breaks nothing.
QStringList impostate(const Esecutore &e)
{
    QStringList l;
    for (const Impostazione &i : e.impostazioni)
        l << i.descrizione();
    return l;
}

// The runner of every code the two forms know, with the settings files
// empty and the code's row selected.
const QHash<QString, QString> &attesiCompleto()
{
    // An empty string is a real expectation here: the code is known, but the dispatch gives it no
    // runner. Several codes share one class, as LST2A and LST2E do with ActDispoList2. This table
    // can't tell them apart, so what differs between them has to be checked through their
    // settings.
    static const QHash<QString, QString> a{
        {u"MATNA"_s, u"ActMATNA"_s},
        {u"SPELO"_s, u"actPLSPELO"_s},
        {u"DIFE0"_s, u"ActDifeDispo"_s},
        {u"EVAPL"_s, u"actStatoPL"_s},
        {u"DIFE1"_s, u"ActDIFE1p"_s},
        {u"DIFEC"_s, u"ActDife1Comm"_s},
        {u"DIFT1"_s, u"ActDIFE1TES"_s},
        {u"DIFER"_s, u"ActDIFE1FR"_s},
        {u"DIFE2"_s, u"ActDife2p"_s},
        {u"DIFEM"_s, u"ActDifeMAP"_s},
        {u"CARTO"_s, u"ActCARTO"_s},
        {u"PZCAS"_s, u"ActDifeC"_s},
        {u"DIFMR"_s, u"ActDifeMAPWJr"_s},
        {u"DRUX1"_s, u"ActLumaro"_s},
        {u"DIFMP"_s, u"ActDifeMAPjyK"_s},
        {u"DIFMC"_s, QString()},
        {u"DIFE3"_s, u"ActDife3"_s},
        {u"DIFE4"_s, u"ActDife4"_s},
        {u"RDIPA"_s, u"ActDife4o"_s},
        {u"RDIPD"_s, u"ActDife4od"_s},
        {u"RDIPV"_s, u"ActDife4ov"_s},
        {u"DIFE5"_s, u"ActDife5"_s},
        {u"RSTAG"_s, QString()}, // always the grid: the dispatch never sees it
        {u"DISPO"_s, u"ActDispo"_s},
        {u"SCVLK"_s, u"ActSchedaVelka"_s},
        {u"SCVLD"_s, u"ActSchedaVelkaDispo"_s},
        {u"CONSE"_s, u"ActConse"_s},
        {u"CONCL"_s, u"ActConseC"_s},
        {u"CONPR"_s, u"ActConPR"_s},
        {u"MOMAC"_s, u"actRegMag_Carico"_s},
        {u"MOMAS"_s, u"actRegMag_Sca"_s},
        {u"SCLAV"_s, u"ActSchedaLav"_s},
        {u"LST2A"_s, u"ActDispoList2"_s},
        {u"LST2B"_s, u"ActDispoList2B"_s},
        {u"LST2C"_s, u"ActDispoList2"_s},
        {u"LST2D"_s, u"ActDispoList2"_s},
        {u"LST2X"_s, u"ActDispoList2"_s},
        {u"LSTSX"_s, u"ActDispoListS"_s},
        {u"LST2E"_s, u"ActDispoList2"_s},
        {u"LST2F"_s, u"ActDispoList2"_s},
        {u"LST2T"_s, u"ActDispoList2T"_s},
        {u"RITOC"_s, u"ActRITO"_s},
        {u"LST10"_s, u"actTZStat_LisConsegna"_s},
        {u"RIP10"_s, u"actTZStat_RipConsegna"_s},
        {u"GANTT"_s, u"actTZStat_RipGantt"_s},
        {u"GANT2"_s, u"ActGant2"_s},
        {u"GANT3"_s, u"ActGant3"_s},
        {u"RDF01"_s, u"actListaRiepilogoDifetti01"_s},
        {u"RDF02"_s, u"actListaRiepilogoDifetti01"_s},
        {u"RDF03"_s, u"ActRdf3"_s},
        {u"PROD1"_s, u"actTZStat_PROD1"_s},
        {u"PROD2"_s, u"actTZStat_PROD2"_s},
        {u"ANSVN"_s, u"ActANSVN"_s},
        {u"SBSVN"_s, u"ActSBSVN"_s},
        {u"SBDWK"_s, QString()},
        {u"LGOPE"_s, u"ActLog"_s},
        {u"PROD3"_s, u"actTZStat_PROD3"_s},
        {u"PROD4"_s, u"actTZStat_PROD4"_s},
        {u"PROD5"_s, u"actTZStat_PROD5"_s},
        {u"PROD6"_s, u"actTZStat_PROD5"_s},
        {u"PROO1"_s, u"actProdQvd"_s},
        {u"PROD7"_s, u"actTZStat_PROD7"_s},
        {u"PROD8"_s, u"actTZStat_PROD8"_s},
        {u"PROD9"_s, u"actTZStat_PROD8"_s},
        {u"GIARE"_s, u"ActGiaRe"_s},
        {u"GIACL"_s, u"actGiacLogistica"_s},
        {u"GIAAR"_s, QString()},
        {u"DETFA"_s, u"query:StampaDETFA"_s},
        {u"STCOM"_s, u"actStCOMwj"_s},
        {u"DDTDT"_s, u"query:DDTDT"_s},
        {u"PLRIE"_s, u"actIndi"_s},
        {u"DDTRI"_s, u"actRieDDT"_s},
        {u"DDTEL"_s, u"acteleDDTpro"_s},
        {u"DDTVT"_s, u"query:DDTVT"_s},
        {u"RIEFO"_s, u"actRIEFO"_s},
        {u"PZOPE"_s, u"actPzOpe"_s},
        {u"PLSPE"_s, u"actPLSpe"_s},
        {u"PLIMB"_s, u"actPLImb"_s},
        {u"PLBCO"_s, u"actPLBCode"_s},
        {u"PLSTA"_s, u"actPLTest"_s},
        {u"PLBCI"_s, u"actPLBCode"_s},
        {u"PZORI"_s, u"ActPZORI"_s},
        {u"PZORN"_s, u"ActPZORI"_s},
        {u"SCDIS"_s, u"ActDispoGest"_s},
        {u"SCRAV"_s, u"actRaveltonDaDispo"_s},
        {u"MATCO"_s, QString()}, // its query step prints by itself
        {u"SCATO"_s, u"ActScato"_s},
        {u"TESTL"_s, u"ActTest"_s},
        {u"TESTI"_s, u"ActTest"_s},
        {u"TESTE"_s, u"ActTest"_s},
        {u"BAGNI"_s, u"ActBagni"_s},
    };
    return a;
}

// The reduced form: its rows where they differ from the full form's.
QString attesoRidotto(const QString &codice)
{
    // The lookup asks contains() first, because an empty value is a valid answer and must not fall
    // back to the full form's table. PROD9 shows it: the full form expects actTZStat_PROD8, the
    // reduced one no runner at all.
    static const QHash<QString, QString> diversi{
        {u"DIFE1"_s, u"ActDIFE1"_s}, {u"DIFE2"_s, u"ActDife2"_s}, {u"DDTEL"_s, u"acteleDDT"_s},
        {u"PROO1"_s, QString()},     {u"PROD9"_s, QString()},     {u"GIAAR"_s, QString()},
    };
    return diversi.contains(codice) ? diversi.value(codice) : attesiCompleto().value(codice);
}

} // namespace

// Walks the lists of known codes rather than the keys of the table, so a code newly added to
// either form fails here until its runner is written down.
TEST(Dispatch, OgniCodiceDeiDueFormRaggiungeIlSuoEsecutore)
{
    const ImpostazioniStampe imp = impostazioni();
    for (Profilo p : {Profilo::Completo, Profilo::Ridotto}) {
        for (const QString &c : codiciNoti(p)) {
            SCOPED_TRACE(c.toStdString() + (p == Profilo::Completo ? " completo" : " ridotto"));
            // value() on a missing key returns an empty string, which looks just like "no runner
            // expected". Without this check a forgotten code that reaches no runner would pass
            // unnoticed. The assertion ends the whole test at the first such code.
            ASSERT_TRUE(attesiCompleto().contains(c)) << "code without an expected runner";
            const QString atteso = p == Profilo::Completo ? attesiCompleto().value(c) : attesoRidotto(c);
            // The settings are empty, so this checks the choice made when no installation key is
            // present. Choices that depend on a key are covered by the cases further down.
            EXPECT_EQ(esecutore(esecutoreDi(c, p, selezione(c), imp)), atteso);
        }
    }
    // Every code of the reduced form is one of the full form's.
    for (const QString &c : codiciNoti(Profilo::Ridotto))
        EXPECT_TRUE(codiceNoto(c, Profilo::Completo)) << c.toStdString();
    // DIFE4 is on the reduced list but its chain does not know it.
    EXPECT_FALSE(codiceNoto(u"DIFE4"_s, Profilo::Ridotto));
    // A text of five capitals is not enough to be taken for a code.
    EXPECT_FALSE(codiceNoto(u"SELEZ"_s, Profilo::Completo));
}

// The packing-list slips of both forms reach a built layout, which takes
// the packaging data typed on the form that runs it.
TEST(Dispatch, LeDistinteDiImballoRaggiungonoIlLoroLayout)
{
    // The layouts must be in the registry before hasLayout() and preparaLayout() are asked for
    // them. Filling it here means this test doesn't depend on another one having run first.
    reports::packinglist::registerPackingListLayouts();
    for (Profilo p : {Profilo::Completo, Profilo::Ridotto}) {
        for (const char *codice : {"PLIMB", "PLBCO", "PLBCI", "PLSTA", "PLSPE"}) {
            SCOPED_TRACE(codice);
            const QString c = QString::fromLatin1(codice);
            SelezioneStampa s = selezione(c);
            // The four fields end up in the slip's imballo as destination, carrier, notes and
            // shipping date. Each holds a different text, so two swapped fields would show up in
            // the comparisons below. Both forms use the same field numbers.
            s.setCampo(70, u"Prato"_s);
            s.setCampo(71, u"BRT"_s);
            s.setCampo(72, u"fragile"_s);
            s.setCampo(73, u"21/03/2025"_s);
            const Esecutore e = esecutoreDi(c, p, s, impostazioni());
            // Only for a layout is e.classe a name that the registry can be asked about, so the
            // test stops here for any other kind.
            ASSERT_EQ(e.tipo, Esecutore::Tipo::Layout);
            EXPECT_TRUE(FormRegistry::instance().hasLayout(e.classe)) << e.classe.toStdString();
            EsitoStampa esito;
            // The query is left empty because the test reads only what was copied from the
            // selection. When no layout comes back, the reason is in esito.errore, which the
            // assertion prints.
            const auto l = preparaLayout(e, s, QueryStampa{}, esito);
            ASSERT_TRUE(l) << esito.errore.toStdString();
            // slip points into the object held by l and is valid only as long as l lives. The cast
            // gives null when the class is not one of the slips, and the assertion after it stops
            // the test before the pointer is used.
            const auto *slip = dynamic_cast<const reports::packinglist::SlipPL *>(l.get());
            ASSERT_TRUE(slip);
            EXPECT_EQ(slip->imballo.destinazione, u"Prato"_s);
            EXPECT_EQ(slip->imballo.corriere, u"BRT"_s);
            EXPECT_EQ(slip->imballo.note, u"fragile"_s);
            EXPECT_EQ(slip->imballo.dataSpedizione, u"21/03/2025"_s);
            // The opener sets no caption: the origin marker keeps its design
            // text (the shipping note has none).
            if (c != u"PLSPE"_s) {
                EXPECT_EQ(l->tryGet(u"lblProv"_s, u"Caption"_s).toString(), u"stampe"_s);
            }
        }
    }
}

// Runs one table of cases through the dispatch. Each starts from the default selection, changes
// it, and compares the runner and the settings by name. To cover a new rule, add a row, preferably
// with a neighbour that differs in a single input, as the wj and WJ rows do.
TEST(Dispatch, LeImpostazioniDellaRigaSecondoSelezioneEFile)
{
    // One row of the table: the inputs of the dispatch first, then what must come out. The rows
    // are filled by position, so the order of the members matters.
    struct Caso {
        const char *nome;
        Profilo profilo;
        QString codice;
        QHash<QString, QString> ini;
        // Applied after the default selection is built, so it can replace the language or the
        // selected row as well as add fields.
        std::function<void(SelezioneStampa &)> prepara;
        // Written as esecutore() writes it: empty when nothing must run, with the prefix "query:"
        // for a job.
        QString esecutore;
        // These must match in full, value included. Further settings on the runner are tolerated,
        // so a row lists only those it is about.
        QStringList presenti;
        // A short prefix excludes more than one name: "fbon" also rules out fbon2.DataField, and
        // "Label1" would also catch Label18.Caption. Write the property too when only one control
        // is meant.
        QStringList assenti; // prefixes "name.Property" that must not be set
    };
    // For rows that print the default selection as it stands.
    const auto nulla = [](SelezioneStampa &) {};
    // The values under these two keys are compared with their case: "O" brings in the allowance on
    // DIFE3 while "o" leaves it out on DIFE4, and "generale" selects acteleDDT for DDTEL while
    // "Generale" doesn't.
    const QString qvd = u"zerirad.ini/Zerirad/Qvd"_s;
    const QString idPezza = u"zerirad.ini/Zerirad/IdPezza"_s;
    const std::vector<Caso> casi = {
        {"DIFE1 Qvd wins over IdPezza", Profilo::Completo, u"DIFE1"_s, {{qvd, u"O"_s}, {idPezza, u"generale"_s}},
         nulla, u"ActDIFE1qvd"_s, {u"DataControl1.CommandTimeout=60000"_s}, {}},
        {"DIFE1 generale", Profilo::Completo, u"DIFE1"_s, {{idPezza, u"generale"_s}},
         [](SelezioneStampa &s) {
             // The blanks around the path are dropped before it becomes the caption, unlike those
             // around the language number, which some layouts receive exactly as typed.
             s.setCampo(27, u"  C:\\Dett.txt "_s);
             // A box holds 0 for clear, 1 for ticked and 2 for greyed. Here a greyed box counts as
             // not ticked: chkStBagno at 2 gives KQ02_BAGNO.Visible=False. That doesn't hold for
             // every box, as the chkNoCli rows show.
             s.setCasella(u"chkd100"_s, 2);
             s.setCasella(u"chkStScelta"_s, 1);
             s.setCasella(u"chkStBagno"_s, 2);
         },
         u"ActDIFE1"_s,
         {u"lblFileName.Caption=C:\\Dett.txt"_s, u"TotDif100.Visible=False"_s, u"Field94.Visible=False"_s,
          u"Label1.Visible=True"_s, u"KQ02_BAGNO.Visible=False"_s, u"KQ01_coddes.Visible=True"_s},
         {}},
        {"DIFER ignores the per-100-metres box", Profilo::Completo, u"DIFER"_s, {},
         [](SelezioneStampa &s) { s.setCasella(u"chkd100"_s, 1); }, u"ActDIFE1FR"_s, {},
         {u"TotDif100.Visible"_s, u"DataControl1.CommandTimeout"_s}},
        {"DIFE2 hides commercial metres on the p layout", Profilo::Completo, u"DIFE2"_s, {},
         [](SelezioneStampa &s) { s.setCasella(u"chkNoComme"_s, 1); }, u"ActDife2p"_s,
         {u"Field108.Visible=False"_s, u"MTCOMM.Visible=False"_s}, {u"KQ02_BAGNO.Visible"_s}},
        {"DIFE2 generale keeps them", Profilo::Completo, u"DIFE2"_s, {{idPezza, u"generale"_s}},
         [](SelezioneStampa &s) { s.setCasella(u"chkNoComme"_s, 1); }, u"ActDife2"_s, {}, {u"Field108.Visible"_s}},
        {"DIFEC with chkNoCli greyed hides the customer", Profilo::Completo, u"DIFEC"_s, {},
         [](SelezioneStampa &s) {
             // For this box any state but clear hides the customer, so 2 works like 1: KQ01_coddes
             // and Field58 both go to False. A test for "equal to 1" would leave them visible.
             s.setCasella(u"chkNoCli"_s, 2);
             s.setCasella(u"chkStDifBon"_s, 1);
         },
         u"ActDife1Comm"_s,
         {u"KQ01_coddes.Visible=False"_s, u"Field58.Visible=False"_s, u"txtBOn.Visible=True"_s,
          u"MetriComm.Visible=True"_s},
         {u"DataControl1.CommandTimeout"_s}},
        {"DIFEM Bagno without Bonifico, customer greyed", Profilo::Completo, u"DIFEM"_s, {},
         [](SelezioneStampa &s) {
             // Only the first of the two boxes is ticked. Field90 and KQ02_BAGNO follow chkStBagno
             // and turn visible, while Field107 follows chkStDifBon and stays hidden.
             s.setCasella(u"chkStBagno"_s, 1);
             s.setCasella(u"chkStDifBon"_s, 0);
             s.setCasella(u"chkNoCli"_s, 2);
         },
         u"ActDifeMAP"_s,
         {u"Field90.Visible=True"_s, u"KQ02_BAGNO.Visible=True"_s, u"Field107.Visible=False"_s,
          u"KQ01_coddes.Visible=False"_s, u"Field58.Visible=False"_s},
         {u"DataControl1.CommandTimeout"_s}},
        {"DIFMP Bonifico without Bagno, customer ticked", Profilo::Completo, u"DIFMP"_s,
         {{u"zerirad.ini/Varie/JY"_s, u"JY"_s}},
         [](SelezioneStampa &s) {
             // The same two boxes the other way round, so the three Visible values are reversed
             // too. Together the two rows catch a field tied to the wrong box.
             s.setCasella(u"chkStBagno"_s, 0);
             s.setCasella(u"chkStDifBon"_s, 1);
             s.setCasella(u"chkNoCli"_s, 1);
         },
         u"ActDifeMAPjyK"_s,
         {u"Field90.Visible=False"_s, u"KQ02_BAGNO.Visible=False"_s, u"Field107.Visible=True"_s,
          u"KQ01_coddes.Visible=False"_s, u"Field58.Visible=False"_s},
         {}},
        {"DIFEM customer clear", Profilo::Completo, u"DIFEM"_s, {},
         [](SelezioneStampa &s) { s.setCasella(u"chkNoCli"_s, 0); }, u"ActDifeMAP"_s,
         {u"KQ01_coddes.Visible=True"_s, u"Field58.Visible=True"_s}, {}},
        // The map reads the language number as the box holds it.
        {"DIFEM language as typed", Profilo::Completo, u"DIFEM"_s, {},
         [](SelezioneStampa &s) { s.setTesto(u"txtLingua"_s, u" 2 "_s); }, u"ActDifeMAP"_s,
         {u"lblLingua.Caption= 2 "_s}, {}},
        {"DIFEM WJ before JY", Profilo::Completo, u"DIFEM"_s,
         {{u"zerirad.ini/Varie/WJ"_s, u"WJ"_s}, {u"zerirad.ini/Varie/JY"_s, u"JY"_s}},
         [](SelezioneStampa &s) { s.setCasella(u"chkStBagno"_s, 1); }, u"ActDifeMAPWJ"_s,
         {u"DataControl1.CommandTimeout=60000"_s, u"Field90.Visible=True"_s}, {u"KQ02_BAGNO.Visible"_s}},
        {"DIFEM wj in lower case is not the WJ installation", Profilo::Completo, u"DIFEM"_s,
         {{u"zerirad.ini/Varie/WJ"_s, u"wj"_s}, {u"zerirad.ini/Varie/JY"_s, u"JY"_s}}, nulla, u"ActDifeMAPjy"_s,
         {u"KQ02_BAGNO.Visible=False"_s}, {u"DataControl1.CommandTimeout"_s}},
        {"DIFMC outside the WJ installation", Profilo::Completo, u"DIFMC"_s, {{u"zerirad.ini/Varie/WJ"_s, u"wj"_s}},
         nulla, QString(), {}, {}},
        {"DIFMR Rovescio", Profilo::Completo, u"DIFMR"_s, {{u"zerirad.ini/Varie/Retro"_s, u"Rovescio"_s}}, nulla,
         u"ActDifeMAPWJr"_s, {u"lverso1.Caption=Rovescio:"_s, u"lverso2.Caption=Dritto:"_s},
         {u"DataControl1.CommandTimeout"_s}},
        {"RDF01 wj in lower case", Profilo::Completo, u"RDF01"_s, {},
         [](SelezioneStampa &s) {
             // Field 48 picks the dye-bath summary whatever its case, so "wj" is enough for
             // actListaRiepilogoBagni. The change of Field33 is stricter and doesn't happen in
             // lower case. Field 49 is copied to lblTipoContr.
             s.setCasella(u"chkRiepilogoBagni"_s, 1);
             s.setCampo(48, u"wj"_s);
             s.setCampo(49, u"standard"_s);
         },
         u"actListaRiepilogoBagni"_s, {u"lblTipoContr.Caption=standard"_s, u"KQ01_MT_CARICO.Text=0,00"_s},
         {u"Field33.DataField"_s}},
        {"RDF01 WJ shows the customer's reference", Profilo::Completo, u"RDF01"_s, {},
         [](SelezioneStampa &s) {
             // With capitals the same layout also has Field33 bound to KQ01_DISPOCLI. This row and
             // the one before it keep the two comparisons apart: one ignores case, the other
             // doesn't.
             s.setCasella(u"chkRiepilogoBagni"_s, 1);
             s.setCampo(48, u"WJ"_s);
         },
         u"actListaRiepilogoBagni"_s, {u"Field33.DataField=KQ01_DISPOCLI"_s}, {}},
        {"RDF02 TALIMA after a blank is no dye-bath summary", Profilo::Completo, u"RDF02"_s, {},
         [](SelezioneStampa &s) {
             // Field 48 is compared without trimming. The leading blank makes " TALIMA" match no
             // summary, so the print falls back to the plain defect list although the summary box
             // is ticked.
             s.setCasella(u"chkRiepilogoBagni"_s, 1);
             s.setCampo(48, u" TALIMA"_s);
         },
         u"actListaRiepilogoDifetti01"_s, {u"lblLingua.Caption=1"_s}, {}},
        {"RDF01 closes its groups with each work order", Profilo::Completo, u"RDF01"_s, {}, nulla,
         u"actListaRiepilogoDifetti01"_s, {u"GroupDispo.DataField=KQ01_COD_NUMERO_KQ02"_s}, {}},
        {"RDF02 mixes the work orders of a colour", Profilo::Completo, u"RDF02"_s, {}, nulla,
         u"actListaRiepilogoDifetti01"_s, {}, {u"GroupDispo.DataField"_s}},
        {"reduced RDF01 by work order too", Profilo::Ridotto, u"RDF01"_s, {}, nulla,
         u"actListaRiepilogoDifetti01"_s, {u"GroupDispo.DataField=KQ01_COD_NUMERO_KQ02"_s}, {}},
        {"RDF02 talima", Profilo::Ridotto, u"RDF02"_s, {},
         [](SelezioneStampa &s) {
             // Lower case is accepted here, so only a blank, not the case, keeps the Talima
             // summary from being chosen.
             s.setCasella(u"chkRiepilogoBagni"_s, 1);
             s.setCampo(48, u"talima"_s);
         },
         u"actListaRiepilogoBagniTalima"_s, {}, {u"lblLingua.Caption"_s}},
        {"RDF02 Altezze without a summary module", Profilo::Completo, u"RDF02"_s, {},
         [](SelezioneStampa &s) {
             // Field 48 stays empty, so no dye-bath summary applies, and the heights layout is
             // reached even with chkRiepilogoBagni ticked.
             s.setCasella(u"chkRiepilogoBagni"_s, 1);
             s.setCasella(u"RiepilogoAltezze"_s, 1);
         },
         u"actListaRiepilogoAlt"_s, {}, {}},
        {"reduced RDF01 Altezze", Profilo::Ridotto, u"RDF01"_s, {},
         [](SelezioneStampa &s) { s.setCasella(u"RiepilogoAltezze"_s, 1); }, u"actListaRiepilogoAlt"_s, {},
         {u"lblLingua.Caption"_s}},
        {"reduced RDF02 WJ before Altezze", Profilo::Ridotto, u"RDF02"_s, {},
         [](SelezioneStampa &s) {
             // Both boxes are ticked and field 48 names a summary: the summary wins over the
             // heights. The language is set to 3 to show that the caption comes from the box and
             // not from a fixed 1.
             s.setCasella(u"chkRiepilogoBagni"_s, 1);
             s.setCasella(u"RiepilogoAltezze"_s, 1);
             s.setCampo(48, u"wj"_s);
             s.setTesto(u"txtLingua"_s, u"3"_s);
         },
         u"actListaRiepilogoBagni"_s, {u"lblLingua.Caption=3"_s}, {}},
        {"PROD2 the one inline time-out", Profilo::Completo, u"PROD2"_s, {},
         [](SelezioneStampa &s) {
             // The dates go into the title as typed. The second one is short on purpose: "31/3/24"
             // must not come out as 31/03/2024.
             s.setCampo(11, u"01/03/2024"_s);
             s.setCampo(12, u"31/3/24"_s);
         },
         u"actTZStat_PROD2"_s,
         {u"lblTitolo.Caption=Riepilogo Produzione Operatore Macchina Articolo dal 01/03/2024 al 31/3/24"_s,
          u"DataControl1.CommandTimeout=60000"_s},
         {}},
        {"PROD9 on the PROD8 layout", Profilo::Completo, u"PROD9"_s, {}, nulla, u"actTZStat_PROD8"_s,
         {u"Label5.Caption=Mt.Fatturati"_s}, {}},
        {"PROD6 operator caption", Profilo::Completo, u"PROD6"_s, {}, nulla, u"actTZStat_PROD5"_s,
         {u"Inte.Caption=Operatore"_s}, {}},
        {"PROD5 on the same layout, its machine caption", Profilo::Completo, u"PROD5"_s, {}, nulla,
         u"actTZStat_PROD5"_s, {u"Inte.Caption=Zerirad"_s}, {}},
        {"DDTEL Generale is not generale", Profilo::Completo, u"DDTEL"_s, {{idPezza, u"Generale"_s}}, nulla,
         u"acteleDDTpro"_s, {}, {}},
        {"DDTEL generale", Profilo::Completo, u"DDTEL"_s, {{idPezza, u"generale"_s}}, nulla, u"acteleDDT"_s, {}, {}},
        {"DIFE4 Qvd lower case keeps the allowance hidden", Profilo::Completo, u"DIFE4"_s, {{qvd, u"o"_s}}, nulla,
         u"ActDife4"_s, {}, {u"fbon"_s}},
        {"DIFE3 Qvd O", Profilo::Completo, u"DIFE3"_s, {{qvd, u"O"_s}}, nulla, u"ActDife3"_s,
         {u"fbon.Visible=True"_s, u"fbon2.DataField=BONIFICO"_s}, {}},
        {"RDIPA always shows the allowance", Profilo::Completo, u"RDIPA"_s, {}, nulla, u"ActDife4o"_s,
         {u"fbon2.Visible=True"_s}, {}},
        {"TESTI without a selected row", Profilo::Completo, u"TESTI"_s, {},
         [](SelezioneStampa &s) { s.voceSelezionata.clear(); }, QString(), {}, {}},
        {"TESTI from the list row", Profilo::Completo, u"TESTI"_s, {}, nulla, u"ActTest"_s,
         {u"Label4.Caption=Riepilogo test di laboratorio interni"_s}, {}},
        {"RDIPV with a blank before the row's code", Profilo::Completo, u"RDIPV"_s, {},
         [](SelezioneStampa &s) { s.voceSelezionata = u" RDIPV - x"_s; }, QString(), {}, {}},
        {"GIACL greyed detail box prints the rows", Profilo::Completo, u"GIACL"_s, {},
         [](SelezioneStampa &s) {
             // The greyed state counts as ticked for this box, and the detail band keeps a height
             // of 240. Field 33 is passed on as text, so its comma and its three decimals survive.
             s.setCasella(u"chkGiacLdett"_s, 2);
             s.setCampo(33, u"0,001"_s);
         },
         u"actGiacLogistica"_s, {u"Detail.Height=240"_s, u"MPrezzo.Caption=0,001"_s}, {}},
        {"SCLAV Predefinita and no supplier", Profilo::Completo, u"SCLAV"_s, {},
         [](SelezioneStampa &s) {
             // Option 0 reaches the layout as the text -1, not as 0. The ticked chkNoFor hides
             // both lbl2 and Field162, whereas on the reduced form the matching row names lbl2
             // alone.
             s.setOpzione(u"optLingua"_s, 0);
             s.setCasella(u"chkNoFor"_s, 1);
         },
         u"ActSchedaLav"_s, {u"txtLINGUA.Text=-1"_s, u"lbl2.Visible=False"_s, u"Field162.Visible=False"_s}, {}},
        {"STCOM tempo globale", Profilo::Completo, u"STCOM"_s, {}, [](SelezioneStampa &s) { s.setOpzione(u"optempo"_s, 1); },
         u"actStCOMwj"_s, {u"Field4.DataField=tempol"_s, u"Field9.DataField=tempol"_s}, {}},
        {"STCOM tempo netto", Profilo::Completo, u"STCOM"_s, {}, [](SelezioneStampa &s) { s.setOpzione(u"optempo"_s, 2); },
         u"actStCOMwj"_s, {u"Field4.DataField=tempo"_s}, {}},
        {"MOMAC register heading", Profilo::Completo, u"MOMAC"_s, {},
         [](SelezioneStampa &s) {
             // Fields 4 and 5 give the period in the title, 64 the year and 61 the third heading
             // line. The year is followed by " / " in anno.Text, so the expected text ends with a
             // blank.
             s.setCampo(4, u"01/01/2024"_s);
             s.setCampo(5, u"31/12/2024"_s);
             s.setCampo(64, u"2024"_s);
             s.setCampo(61, u"Riga 3"_s);
         },
         u"actRegMag_Carico"_s,
         {u"LabelTitolo.Caption=Movimenti di carico dal 01/01/2024 al 31/12/2024"_s, u"anno.Text=2024 / "_s,
          u"intesta3.Text=Riga 3"_s},
         {}},
        {"reduced MOMAS titled by its delivery-note dates", Profilo::Ridotto, u"MOMAS"_s, {},
         [](SelezioneStampa &s) {
             // Both pairs of dates are filled with different periods, so a title built from the
             // wrong pair fails. The right pair runs backwards: field 14 is the start and field 13
             // the end.
             s.setCampo(4, u"01/01/2024"_s);
             s.setCampo(5, u"31/12/2024"_s);
             s.setCampo(14, u"01/02/2024"_s);
             s.setCampo(13, u"29/02/2024"_s);
         },
         u"actRegMag_Sca"_s, {u"LabelTitolo.Caption=Movimenti di scarico dal 01/02/2024 al 29/02/2024"_s}, {}},
        {"LST2E supplier heading", Profilo::Completo, u"LST2E"_s, {}, nulla, u"ActDispoList2"_s,
         {u"GroupHeader1.DataField=KQ01_FORNITORE"_s, u"Label5.Caption=Fornitore"_s,
          u"KQ01_ORDINE.DataField=KQ01_FORNITORE"_s},
         {u"Label16.Caption"_s}},
        // The spreadsheet copy of the list per customer and article "Con Mt Totali".
        {"LST2X the total-metre captions", Profilo::Completo, u"LST2X"_s, {}, nulla, u"ActDispoList2"_s,
         {u"GroupHeader1.DataField=KQ01_ARTICOLO"_s, u"Label16.Caption=Mt.Ver.1"_s, u"Label17.Caption=Mt.Ver.2"_s,
          u"Label18.Caption=Mt.Ver.3"_s, u"Label19.Caption=T.Scarto"_s},
         {u"Label5"_s}},
        {"LSTSX only the grade captions", Profilo::Completo, u"LSTSX"_s, {}, nulla, u"ActDispoListS"_s,
         {u"Label18.Caption=Mt.Ver.3"_s}, {u"Label19"_s, u"Label5"_s}},
        {"RDF03 language", Profilo::Completo, u"RDF03"_s, {}, [](SelezioneStampa &s) { s.setTesto(u"txtLingua"_s, u" 3"_s); },
         u"ActRdf3"_s, {u"lblLingua.Caption= 3"_s}, {}},
        {"reduced DIFEM always the plain map", Profilo::Ridotto, u"DIFEM"_s, {{u"zerirad.ini/Varie/WJ"_s, u"WJ"_s}},
         nulla, u"ActDifeMAP"_s, {u"KQ02_BAGNO.Visible=False"_s}, {u"DataControl1.CommandTimeout"_s}},
        {"reduced DIFE3 without allowance", Profilo::Ridotto, u"DIFE3"_s, {{qvd, u"O"_s}}, nulla, u"ActDife3"_s, {},
         {u"fbon"_s}},
        {"reduced PROD3 titled as PROD2", Profilo::Ridotto, u"PROD3"_s, {},
         [](SelezioneStampa &s) {
             // On the reduced form PROD3 runs its own layout under the title that PROD2 has on the
             // full form. The next row feeds the same two dates to the full form and expects a
             // different title.
             s.setCampo(11, u"1/3"_s);
             s.setCampo(12, u"2/3"_s);
         },
         u"actTZStat_PROD3"_s, {u"lblTitolo.Caption=Riepilogo Produzione Operatore Macchina Articolo dal 1/3 al 2/3"_s},
         {}},
        {"full PROD3", Profilo::Completo, u"PROD3"_s, {},
         [](SelezioneStampa &s) {
             s.setCampo(11, u"1/3"_s);
             s.setCampo(12, u"2/3"_s);
         },
         u"actTZStat_PROD3"_s, {u"lblTitolo.Caption=Riepilogo Produzione Operatore\\Pezza dal 1/3 al 2/3"_s}, {}},
        {"reduced SCLAV hides the supplier only", Profilo::Ridotto, u"SCLAV"_s, {},
         [](SelezioneStampa &s) { s.setCasella(u"chkNoFor"_s, 1); }, u"ActSchedaLav"_s, {u"lbl2.Visible=False"_s},
         {u"txtLINGUA"_s}},
        {"reduced RDF01 WJ keeps the order field", Profilo::Ridotto, u"RDF01"_s, {},
         [](SelezioneStampa &s) {
             // The same input as the full form's WJ row. Here Field33 must be left alone and the
             // language caption is set.
             s.setCasella(u"chkRiepilogoBagni"_s, 1);
             s.setCampo(48, u"WJ"_s);
         },
         u"actListaRiepilogoBagni"_s, {u"lblLingua.Caption=1"_s}, {u"Field33"_s}},
        {"reduced DIFE1 always the plain sheet", Profilo::Ridotto, u"DIFE1"_s, {{qvd, u"O"_s}}, nulla, u"ActDIFE1"_s,
         {u"KQ01_coddes.Visible=True"_s}, {u"DataControl1.CommandTimeout"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The selection has to be finished before the dispatch is called, because the runner and
        // its settings are worked out from it in that one call. Building it anew for each row
        // keeps one row's changes out of the next.
        SelezioneStampa s = selezione(c.codice);
        c.prepara(s);
        const Esecutore e = esecutoreDi(c.codice, c.profilo, s, impostazioni(c.ini));
        // A mismatch is recorded without stopping, so the settings of the same row and the
        // remaining rows are still checked.
        EXPECT_EQ(esecutore(e), c.esecutore);
        const QStringList fatte = impostate(e);
        // On a failure the whole list of settings is printed after the missing one, which shows at
        // once whether the name or only the value is wrong.
        for (const QString &p : c.presenti)
            EXPECT_TRUE(fatte.contains(p)) << p.toStdString() << "\n" << fatte.join(u'\n').toStdString();
        // Nothing is compared when the runner has no settings, so for a row that expects no runner
        // the check of the class is the one that counts.
        for (const QString &a : c.assenti)
            for (const QString &f : fatte)
                EXPECT_FALSE(f.startsWith(a)) << f.toStdString();
    }
}

// The arguments of a query job are read here by position, so their number and order are part of
// what is tested, not only their values.
TEST(Dispatch, ArgomentiDeiQueryJob)
{
    SelezioneStampa s = selezione(u"DDTDT"_s);
    s.setCasella(u"chkDetDDTDT"_s, 1);
    // A box that isn't ticked still yields one argument, an empty string. The list never shrinks
    // to nothing, so the expected value below is a list holding QString() and not an empty list.
    EXPECT_EQ(esecutoreDi(u"DDTDT"_s, Profilo::Completo, s, impostazioni()).argomenti, QStringList{u"1"_s});
    s.setCasella(u"chkDetDDTDT"_s, 2); // greyed is not ticked
    EXPECT_EQ(esecutoreDi(u"DDTDT"_s, Profilo::Completo, s, impostazioni()).argomenti, QStringList{QString()});

    SelezioneStampa f = selezione(u"DETFA"_s);
    f.setOpzione(u"optDettFattTR"_s, 2);
    f.setOpzione(u"optDettFattForm"_s, 1);
    f.setTesto(u"txtLingua"_s, u"3"_s);
    f.setCasella(u"chkPrz"_s, 1);
    f.setCampo(42, u"13,00"_s);
    f.setCampo(43, QString());
    const Esecutore e = esecutoreDi(u"DETFA"_s, Profilo::Completo, f, impostazioni());
    // The order is optDettFattTR, optDettFattForm, language, chkPrz, field 42, field 43. The
    // amount keeps its decimal comma, and the empty field 43 still takes the sixth place.
    EXPECT_EQ(e.argomenti, (QStringList{u"2"_s, u"1"_s, u"3"_s, u"1"_s, u"13,00"_s, QString()}));
}

TEST(Dispatch, CopieFoglioDelleListeEDelRiepilogoBagni)
{
    const Esecutore x = esecutoreDi(u"LST2X"_s, Profilo::Completo, selezione(u"LST2X"_s), impostazioni());
    // LST2X is printed only as a spreadsheet copy. LST2A runs on the same layout class but carries
    // no file name, so the copy depends on the code and not on the class.
    EXPECT_TRUE(x.soloCopiaFoglio);
    EXPECT_EQ(x.nomeCopiaFoglio, u"ElencoGeneraleDisposizioni.xlsx"_s);
    EXPECT_TRUE(esecutoreDi(u"LST2A"_s, Profilo::Completo, selezione(u"LST2A"_s), impostazioni()).nomeCopiaFoglio.isEmpty());

    SelezioneStampa s = selezione(u"RDF01"_s);
    s.setCasella(u"chkRiepilogoBagni"_s, 1);
    s.setCampo(48, u"WJ"_s);
    // The blanks around the number are there to be removed: " 24A " must give
    // "RiepilogoBagni-Dispo24A.xlsx".
    s.setCampo(51, u" 24A "_s);
    s.setCasella(u"chkRTF"_s, 1);
    s.setCasella(u"chkXLS"_s, 1);
    // Both ticked: only the spreadsheet copy, the preview after it.
    Esecutore e = esecutoreDi(u"RDF01"_s, Profilo::Completo, s, impostazioni());
    EXPECT_EQ(e.nomeCopiaFoglio, u"RiepilogoBagni-Dispo24A.xlsx"_s);
    EXPECT_FALSE(e.soloCopiaFoglio);
    EXPECT_FALSE(e.chiediXls7);
    // With only the spreadsheet box left, no name is fixed by the dispatch. The runner instead
    // carries the request flag chiediXls7, so the two ways to a spreadsheet exclude each other.
    s.setCasella(u"chkRTF"_s, 0);
    e = esecutoreDi(u"RDF01"_s, Profilo::Completo, s, impostazioni());
    EXPECT_TRUE(e.nomeCopiaFoglio.isEmpty());
    EXPECT_TRUE(e.chiediXls7);
    // The Talima summary offers no export and asks for no name: its copy
    // takes the name already typed.
    s.setCampo(48, u"Talima"_s);
    // chkXLS is still ticked from above. Both states of chkRTF are tried on both forms, because
    // each of the two led to an export with WJ in field 48 and neither may do so now.
    for (int rtf : {0, 1}) {
        s.setCasella(u"chkRTF"_s, rtf);
        for (Profilo p : {Profilo::Completo, Profilo::Ridotto}) {
            e = esecutoreDi(u"RDF01"_s, p, s, impostazioni());
            EXPECT_EQ(e.classe, u"actListaRiepilogoBagniTalima"_s);
            EXPECT_TRUE(e.nomeCopiaFoglio.isEmpty()) << rtf;
            EXPECT_FALSE(e.chiediXls7) << rtf;
        }
    }
}

TEST(Dispatch, QueryGravlLegaAnniENumeri)
{
    // Each entry is "year - number". The second has further text after its number and the third
    // has a year that is no number, so the three together show what is kept of an entry and what
    // is dropped.
    const Frammento q = queryGravl({u"2024 - 15"_s, u"2023 - 7' OR 1=1 --"_s, u"abcd - x"_s}, Dialect());
    // The values travel as parameters, so no part of an entry's text may appear in the statement.
    EXPECT_FALSE(q.sql.contains(u"OR 1=1"_s));
    // One condition per entry, joined by "or", the first without it.
    EXPECT_TRUE(q.sql.contains(u"where ( ("_s)) << q.sql.toStdString();
    // Three entries need two joints between their conditions, so the count is 2. A third match
    // would mean an "or" left hanging after the last one.
    EXPECT_EQ(q.sql.count(u" = ?) or ("_s), 2) << q.sql.toStdString();
    // The notes by their numbers and years as values: a list keeping "057"
    // comes with note 57's.
    EXPECT_TRUE(q.sql.contains(u") order by "_s + testoComeNumero(Dialect(), u"KQ04_N_BOLLA"_s) + u" NULLS FIRST, "_s
                               + testoComeNumero(Dialect(), u"KQ04_ANNO_B"_s) + u" NULLS FIRST, KQ01_ARTICOLO NULLS FIRST"_s))
        << q.sql.toStdString();
    // Two parameters for each of the three entries: the year sits at the even index and the number
    // at the odd one. The assertion guards the indexing below.
    ASSERT_EQ(q.params.size(), 6);
    EXPECT_EQ(q.params[0].integer(), 2024);
    EXPECT_EQ(q.params[1].integer(), 15);
    // From "7' OR 1=1 --" only the leading 7 is taken.
    EXPECT_EQ(q.params[3].integer(), 7);
    // A year without digits becomes 0. The entry is not dropped, so the later parameters keep
    // their places.
    EXPECT_EQ(q.params[4].integer(), 0);
}

// The work-order lists asked for one customer print, for rows without
// a customer of their own, the name the form shows beside "Da Cliente":
// the one the look-up gave when the code was typed, emptied with it.
TEST(Dispatch, GliElenchiPerClienteStampanoIlNomeMostratoDalModulo)
{
    reports::registerReportLayouts();
    LettureCampi l;
    // Stands in for the look-up of the customer's name. Only code 123 has a name, any other gives
    // an empty one, and the first argument plays no part.
    l.nomeCliente = [](int, int codice) { return codice == 123 ? u"ROSSI SPA"_s : QString(); };
    const ImpostazioniStampe imp = impostazioni();
    SelezioneStampa sel = selezione(u"LST2A"_s);
    // The state of the form is kept across the calls of cambia(), as it is while a user types.
    // Creating it anew at each change would lose the name found earlier.
    Aspetto asp = aspettoIniziale(imp);
    // The new text goes into the selection first, because cambioCampo() is given only the field's
    // index and must find the text there. Both objects are captured by reference, so the changes
    // add up.
    const auto cambia = [&](int i, const QString &t) {
        sel.setCampo(i, t);
        cambioCampo(sel, asp, i, imp, l);
    };
    // Goes the whole way from the selection to the built layout, so it checks the name that is
    // printed and not just the one shown on the form.
    const auto nomeStampato = [&] {
        const Esecutore e = esecutoreDi(u"LST2A"_s, Profilo::Completo, sel, imp);
        EsitoStampa esito;
        const auto r = preparaLayout(e, sel, QueryStampa{}, esito);
        const auto *f = dynamic_cast<const reports::ActDispoListFamiglia *>(r.get());
        // A layout that is missing or of another family gives this marker. An empty string would
        // be wrong here, since it is the expected result of the last check.
        return f ? f->scelta.nomeCliente : u"(nessun elenco)"_s;
    };
    cambia(0, u"123"_s);
    cambia(1, u"123"_s);
    EXPECT_EQ(nomeStampato(), u"ROSSI SPA"_s);
    // Field 1 still holds 123. Emptying field 0 alone must clear the name, so a name left over
    // from the earlier look-up would be caught.
    cambia(0, QString());
    EXPECT_EQ(nomeStampato(), QString());
}

// The slips of the full form print on layouts that are built: the
// logistics shipping note gets the movement's query on the main database.
TEST(Dispatch, LaSpedizioneLogisticaStampaSulSuoLayout)
{
    reports::registerReportLayouts();
    SelezioneStampa s = selezione(u"SPELO"_s);
    // The number typed here matches the parameter of the query below, but the query is written by
    // hand: the test covers how it is passed on, not how it is built.
    s.setCampo(98, u"30"_s);
    QueryStampa q;
    q.query = Frammento(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_TARLOGISC = ?"_s, {DbValue(qint64(30))});
    // The query is given both here and to preparaLayout(). The other tests leave this last
    // argument out.
    const Esecutore e = esecutoreDi(u"SPELO"_s, Profilo::Completo, s, impostazioni(), q);
    ASSERT_EQ(e.tipo, Esecutore::Tipo::Layout);
    EXPECT_TRUE(FormRegistry::instance().hasLayout(e.classe));
    EsitoStampa esito;
    const auto l = preparaLayout(e, s, q, esito);
    ASSERT_TRUE(l) << esito.errore.toStdString();
    // Being registered only proves that the name is known. The cast proves that the object built
    // under that name is the shipping note itself.
    EXPECT_NE(dynamic_cast<const reports::packinglist::ActPLSPELO *>(l.get()), nullptr);
    // Statement and parameters must arrive together and unchanged: the text holds one placeholder,
    // and its value 30 exists only in the parameter list.
    EXPECT_EQ(l->dataControl.source, q.query.sql);
    EXPECT_EQ(l->dataControl.params, q.query.params);
}
