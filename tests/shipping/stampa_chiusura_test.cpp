#include "core/dialoghiscriptati.h"
#include "core/settings.h"
#include "reports/lists/registrazione.h"
#include "shipping/packinglist/stampa/chiusurapl.h"
#include "stampatest.h"
#include "workorders/ciclo/frmchkchiuse.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tz::pl {
namespace {

using namespace Qt::StringLiterals;

class ChiusuraPLTest : public test::StampaDbTest {
public:
    // Reached by the preparations of the table of cases.
    using StampaDbTest::conn;
    using StampaDbTest::scrivi;
    using StampaDbTest::servizi;
    using StampaDbTest::m_folder;

protected:
    void SetUp() override
    {
        StampaDbTest::SetUp();
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001"_s},
                                  {u"KQ01_STATO"_s, u"C"_s},
                                  {u"KQ01_CLIENTE"_s, u"12"_s},
                                  {u"KQ01_CODDES"_s, u"Tessiture Rossi"_s},
                                  {u"KQ01_D_VISITATA"_s, DbValue(QDate(2026, 3, 1))},
                                  {u"KQ01_DATA"_s, DbValue(QDate(2026, 1, 2))}});
        // Two free pieces, one with no list at all (not free), one on a
        // definitive list of its own.
        chiusuraPezza(1, Amount(0));
        chiusuraPezza(2, Amount(0));
        chiusuraPezza(3, DbValue());
        lista(u"7"_s, u"2026"_s, u"2600001"_s, {4});
    }
    void TearDown() override
    {
        agganciDocumenti() = {};
        StampaDbTest::TearDown();
    }
    void chiusuraPezza(int prog, const DbValue &lista)
    {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(500 + prog)},
                                 {u"KQ02_NUMPEZCLI"_s, u"P%1"_s.arg(prog)},
                                 {u"KQ02_SCELTA"_s, u"1"_s},
                                 {u"KQ02_MT_LORDI"_s, Amount(100)},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, lista}});
    }
    // The lists and every piece's link, as text.
    QString stato()
    {
        QStringList out;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_COLLI FROM KQ04_PACKINGLIST "
                           "ORDER BY KQ04_NUM_PACKL_KQ02"_s));
        while (q.next())
            out << u"L%1:%2:%3"_s.arg(NullInTesto(q.value(0)), NullInTesto(q.value(1)), NullInTesto(q.value(2)));
        EXPECT_TRUE(q.exec(u"SELECT KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG"_s));
        while (q.next())
            out << u"P%1>%2"_s.arg(NullInTesto(q.value(0)), q.value(1).isNull() ? u"null"_s : NullInTesto(q.value(1)));
        return out.join(u' ');
    }
    QList<PezzaLibera> libere()
    {
        const auto p = PezzeLibere(conn(), u"2600001"_s, false);
        EXPECT_TRUE(p);
        return p.value_or(QList<PezzaLibera>());
    }
    static QStringList testi(const rpt::Document &doc) { return rpt::texts(doc); }
    QString ultimaLista()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT MAX(KQ04_NUM_PACKL_KQ02) FROM KQ04_PACKINGLIST"_s));
        return q.next() ? NullInTesto(q.value(0)) : QString();
    }
};

// The closure check with the program's own hooks and the standard layout:
// the preview leaves the lists and the links as they were and writes its
// PDF into the check's temporary folder; only a Yes stores the list.
TEST_P(ChiusuraPLTest, ThePreviewStoresNothingAndOnlyAYesRecordsTheProvisionalList)
{
    reports::registerReportLayouts();
    installaAgganciChiusuraPL();
    const QString prima = stato();
    ScriptedDialogs dialoghi;
    dialoghi.scegli(u"2600001"_s);
    FrmChkChiuse form;
    form.setUscita(&sink);
    ASSERT_TRUE(form.cmdTrova_Click());

    prompt.answer(Answer::No);
    form.cmdMostraPKL_Click();
    EXPECT_EQ(stato(), prima);
    EXPECT_FALSE(form.chkCosaSped[0]->isChecked());
    ASSERT_EQ(sink.kinds(), (QStringList{u"pdf"_s, u"preview"_s}));
    const QString pdf = sink.calls[0].path;
    EXPECT_TRUE(pdf.startsWith(form.documenti.cartella() + u'/')) << pdf.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    const QStringList t = testi(sink.calls[0].document);
    EXPECT_TRUE(t.contains(u"P1"_s) && t.contains(u"P2"_s)) << t.join(u'|').toStdString();
    EXPECT_FALSE(t.contains(u"P3"_s) || t.contains(u"P4"_s));
    EXPECT_FALSE(prompt.messages().contains(u"PackingList creato \r"_s));

    prompt.answer(Answer::Yes);
    form.cmdMostraPKL_Click();
    EXPECT_TRUE(form.chkCosaSped[0]->isChecked());
    const QString dopo = stato();
    EXPECT_NE(dopo, prima);
    const QString nuova = ultimaLista();
    EXPECT_TRUE(dopo.contains(u"L%1::2"_s.arg(nuova))) << dopo.toStdString(); // no number: provisional
    EXPECT_TRUE(dopo.contains(u"P1>%1 P2>%1 P3>null"_s.arg(nuova))) << dopo.toStdString();

    // Its pieces are no longer free.
    form.cmdMostraPKL_Click();
    EXPECT_EQ(prompt.lastMessage(), u"Nessuna pezza disponibile nelle disposizioni selezionate"_s);
    EXPECT_EQ(stato(), dopo);
}

// A free piece an importer stored with the blank after the order's number
// is one of the order's free pieces: previewed, and put on the list a Yes
// records with the others.
TEST_P(ChiusuraPLTest, AFreePieceStoredWithABlankAfterTheNumberIsOnTheList)
{
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s},
                             {u"KQ02_COD_PROG"_s, Amount(5)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(505)},
                             {u"KQ02_NUMPEZCLI"_s, u"P5"_s},
                             {u"KQ02_SCELTA"_s, u"1"_s},
                             {u"KQ02_MT_LORDI"_s, Amount(100)},
                             {u"KQ02_NUM_PACKL_KQ04"_s, Amount(0)}});
    QStringList progressivi;
    for (const PezzaLibera &p : libere())
        progressivi << p.pezza;
    EXPECT_EQ(progressivi, (QStringList{u"1"_s, u"2"_s, u"5"_s}));

    reports::registerReportLayouts();
    installaAgganciChiusuraPL();
    ScriptedDialogs dialoghi;
    dialoghi.scegli(u"2600001"_s);
    FrmChkChiuse form;
    form.setUscita(&sink);
    ASSERT_TRUE(form.cmdTrova_Click());
    prompt.answer(Answer::Yes);
    form.cmdMostraPKL_Click();
    ASSERT_TRUE(form.chkCosaSped[0]->isChecked()) << prompt.lastMessage().toStdString();
    EXPECT_TRUE(stato().contains(u"P5>%1"_s.arg(ultimaLista()))) << stato().toStdString();
}

// Which layout the preview prints, from the form's opening choice and the
// customer's first preset, and what stops it; the layout reads the list
// while it exists for the preview's transaction only.
TEST_P(ChiusuraPLTest, ThePreviewPrintsInThePrintTypeOfTheCustomerAndTellsWhatStopsIt)
{
    const struct {
        const char *caso;
        std::function<void(ChiusuraPLTest &)> prepara;
        QStringList classi;    // layouts asked for
        bool documento;
        QString messaggio;     // the last message, when one is due
    } casi[] = {
        {"no preset: the standard layout", [](ChiusuraPLTest &) {}, {u"actPLDorvaDorva"_s}, true, {}},
        {"preset 1 minimo + difetti",
         [](ChiusuraPLTest &t) {
             t.scrivi(u"KQ12_CLINORM"_s, {{u"KQ12_CODCLI_KQ01"_s, Amount(12)}, {u"KQ12_PL1TP"_s, Amount(5)}});
         },
         {u"actPLDorvaP3"_s},
         true,
         {}},
        {"preset 1 names a layout not built yet",
         [](ChiusuraPLTest &t) {
             t.scrivi(u"KQ12_CLINORM"_s, {{u"KQ12_CODCLI_KQ01"_s, Amount(12)}, {u"KQ12_PL1TP"_s, Amount(9)}});
         },
         {u"actPLDorvaP"_s},
         false,
         u"Layout actPLDorvaP non ancora disponibile"_s},
        {"the form opens on a demo type, which prints nothing",
         [](ChiusuraPLTest &) { ScriviIni(u"TarnoZT.ini"_s, u"PL"_s, u"PL00"_s, u"ss"_s); },
         {},
         false,
         u"Il tipo di stampa scelto non stampa il packing list: nessuna anteprima."_s},
        {"a piece taken by another office meanwhile",
         [](ChiusuraPLTest &t) {
             ASSERT_TRUE(Query(t.conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 99 WHERE KQ02_COD_PROG = 2"_s));
         },
         {u"actPLDorvaDorva"_s},
         false,
         u"La pezza 2 della disposizione 2600001 è stata inserita in un altro packing list nel frattempo: packing "
         "list non creato."_s},
        {"a piece taken meanwhile by another office's list: named",
         [](ChiusuraPLTest &t) {
             t.scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, Amount(99)}, {u"KQ04_NUMERO"_s, u"77"_s},
                                              {u"KQ04_STATO"_s, u"A"_s}});
             ASSERT_TRUE(Query(t.conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 99 WHERE KQ02_COD_PROG = 2"_s));
         },
         {u"actPLDorvaDorva"_s},
         false,
         u"La pezza 2 della disposizione 2600001 è stata inserita nel packing list 77 nel frattempo: packing list "
         "non creato."_s},
        {"a layout run that fails is told after the transaction",
         [](ChiusuraPLTest &t) {
             t.servizi.sorgenteDati = [](const QString &, const ControlliPL &, const Amount &) {
                 rpt::DataControl d;
                 d.source = u"SELECT NESSUNA_COLONNA FROM NESSUNA_TABELLA"_s;
                 return d;
             };
         },
         {u"actPLDorvaDorva"_s},
         false,
         u"Errore nella stampa della packing list: "_s},
        // Unread, TarnoZT.ini would leave the type the form's design selects,
        // and the customer would get the list in a layout nobody chose.
        {"the shared settings cannot be read",
         [](ChiusuraPLTest &t) {
             QFile::remove(t.m_folder->file(u"TarnoZT.ini"_s));
             ASSERT_TRUE(QDir(t.m_folder->path()).mkdir(u"TarnoZT.ini"_s));
         },
         {},
         false,
         u"Lettura delle impostazioni comuni TarnoZT.ini, [PL] PL00-PL99, non riuscita: non si sa in quale tipo di "
         "stampa uscirebbe il packing list, nessuna anteprima."_s},
        // Unread, zerirad.ini would offer none of the types it adds, and the
        // customer's type could be one of them.
        {"the workstation's settings cannot be read",
         [](ChiusuraPLTest &t) {
             // The shared settings readable again after the case before.
             ASSERT_TRUE(QDir(t.m_folder->file(u"TarnoZT.ini"_s)).removeRecursively());
             t.m_folder->write(u"TarnoZT.ini"_s, "[PL]\r\n");
             QFile::remove(t.m_folder->file(u"zerirad.ini"_s));
             ASSERT_TRUE(QDir(t.m_folder->path()).mkdir(u"zerirad.ini"_s));
         },
         {},
         false,
         u"Lettura delle impostazioni della postazione zerirad.ini, [PL] PL00-PL99 e [Varie] JY, non riuscita: non si "
         "sa in quale tipo di stampa uscirebbe il packing list, nessuna anteprima."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ12_CLINORM"_s));
        ScriviIni(u"TarnoZT.ini"_s, u"PL"_s, u"PL00"_s, {});
        const auto pezze = libere(); // as the closure check listed them
        ASSERT_EQ(pezze.size(), 2);
        const auto sorgente = servizi.sorgenteDati;
        c.prepara(*this);
        const QString prima = stato();
        creati.clear();
        prompt.shown.clear();
        const auto doc = anteprimaPackingListChiusura(u"12"_s, pezze, servizi);
        servizi.sorgenteDati = sorgente;
        EXPECT_EQ(creati, c.classi);
        EXPECT_EQ(doc.has_value(), c.documento);
        EXPECT_EQ(stato(), prima);
        if (c.messaggio.isEmpty())
            EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.messages().join(u'|').toStdString();
        else
            EXPECT_TRUE(prompt.lastMessage().startsWith(c.messaggio)) << prompt.lastMessage().toStdString();
        if (doc) {
            // The stand-in layout prints the customer piece numbers of the list's rows.
            const QStringList t = testi(*doc);
            EXPECT_TRUE(t.contains(u"P1"_s) && t.contains(u"P2"_s)) << t.join(u'|').toStdString();
        }
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_COD_PROG IN (1, 2)"_s));
        QDir(m_folder->path()).rmdir(u"TarnoZT.ini"_s);
    }
}

// The clerk's Yes answers for the list just seen: a piece another
// workstation saved after the pieces were listed for the preview would go
// out on a list that is not the one mailed. Refused, naming what changed;
// nothing is stored.
TEST_P(ChiusuraPLTest, AYesRecordsOnlyThePiecesAsPreviewed)
{
    const struct {
        const char *caso;
        QString modifica;   // what another workstation saves on piece 2 after the listing
        QString cambiato;   // named in the refusal; empty: the list is recorded
    } casi[] = {
        {"unchanged", {}, {}},
        {"metres saved since", u"KQ02_MT_LORDI = 120"_s, u"Metri: qui \"100\", registrato \"120\""_s},
        {"grade saved since", u"KQ02_SCELTA = 2"_s, u"Scelta: qui \"1\", registrato \"2\""_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO IS NULL"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0, KQ02_MT_LORDI = 100, "
                                       "KQ02_SCELTA = '1' WHERE KQ02_COD_PROG IN (1, 2)"_s));
        const auto pezze = libere(); // as the closure check listed them for the preview
        ASSERT_EQ(pezze.size(), 2);
        if (!c.modifica.isEmpty()) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET %1 WHERE KQ02_COD_PROG = 2"_s.arg(c.modifica)));
        }
        const QString prima = stato();
        prompt.shown.clear();
        EXPECT_EQ(registraPackingListChiusura(u"12"_s, pezze, servizi), c.cambiato.isEmpty());
        if (c.cambiato.isEmpty()) {
            EXPECT_TRUE(stato().contains(u"P1>%1 P2>%1"_s.arg(ultimaLista()))) << stato().toStdString();
        } else {
            EXPECT_EQ(stato(), prima);
            const QString m = prompt.lastMessage();
            EXPECT_TRUE(m.startsWith(u"La pezza 2 della disposizione 2600001"_s)) << m.toStdString();
            EXPECT_TRUE(m.contains(c.cambiato)) << m.toStdString();
        }
    }
}

// The closure check names each piece by the ids it listed them with, as
// [Zerirad] IdPezza read then; the Yes records those very pieces, however
// zerirad.ini reads by then: read as the other kind, an id would name
// another piece of the order, or none.
TEST_P(ChiusuraPLTest, AYesRecordsThePiecesByTheIdsTheyWereListedWith)
{
    const struct {
        const char *caso;
        bool generale;       // the ids the pieces were listed with
        const char *zerirad; // zerirad.ini at the Yes; nullptr: stands, and cannot be read
    } casi[] = {
        {"global numbers throughout", true, "[Zerirad]\r\nIdPezza=generale\r\n"},
        {"global numbers, then the setting gone", true, ""},
        {"global numbers, then zerirad.ini unreadable", true, nullptr},
        {"progressives, then global numbers", false, "[Zerirad]\r\nIdPezza=generale\r\n"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO IS NULL"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_COD_PROG IN (1, 2)"_s));
        const auto pezze = PezzeLibere(conn(), u"2600001"_s, c.generale);
        ASSERT_TRUE(pezze && pezze->size() == 2);
        QDir(m_folder->path()).rmdir(u"zerirad.ini"_s);
        QFile::remove(m_folder->file(u"zerirad.ini"_s));
        if (c.zerirad)
            m_folder->write(u"zerirad.ini"_s, c.zerirad);
        else
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
        prompt.shown.clear();
        EXPECT_TRUE(registraPackingListChiusura(u"12"_s, *pezze, servizi)) << prompt.messages().join(u" | "_s).toStdString();
        EXPECT_TRUE(stato().contains(u"P1>%1 P2>%1 P3>null"_s.arg(ultimaLista()))) << stato().toStdString();
    }
    QDir(m_folder->path()).rmdir(u"zerirad.ini"_s);
}

// A work order kept under both spellings of its number ("2600001" and
// "2600001 ", two work orders), each with free pieces of the same
// progressives: the closure check of either records its own pieces, never
// the other's, and is not refused for pieces it did not list.
TEST_P(ChiusuraPLTest, AWorkOrderUnderBothSpellingsRecordsItsOwnPieces)
{
    scrivi(u"KQ01_SCHEDE"_s,
           {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001 "_s}, {u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    for (int prog : {1, 2})
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(600 + prog)},
                                 {u"KQ02_SCELTA"_s, u"1"_s},
                                 {u"KQ02_MT_LORDI"_s, Amount(80)},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, Amount(0)}});
    // The pieces on a list, as work order (its blank shown as "_") and
    // progressive.
    const auto sullaLista = [this] {
        QStringList out;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 > 0 "
                           "AND KQ02_COD_PROG < 4 ORDER BY KQ02_NUM_PEZZA"_s));
        while (q.next())
            out << QString(testoComeSalvato(q.value(0))).replace(u' ', u'_') + u'/' + NullInTesto(q.value(1));
        return out;
    };
    const struct {
        QString chiave;
        QStringList pezze;
    } casi[] = {
        {u"2600001"_s, {u"2600001/1"_s, u"2600001/2"_s}},
        {u"2600001 "_s, {u"2600001_/1"_s, u"2600001_/2"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.chiave.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO IS NULL"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_COD_PROG < 3"_s));
        const auto pezze = PezzeLibere(conn(), c.chiave, false);
        ASSERT_TRUE(pezze && pezze->size() == 2);
        prompt.shown.clear();
        EXPECT_TRUE(registraPackingListChiusura(u"12"_s, *pezze, servizi))
            << prompt.messages().join(u" | "_s).toStdString();
        EXPECT_EQ(sullaLista(), c.pezze);
    }
}

// A number kept under both spellings is two work orders, each with a piece
// 1 of its own: the closure check lists the free pieces of the one it
// loaded, and a Yes puts those very pieces on the list, never the twin's
// piece of the same progressive.
TEST_P(ChiusuraPLTest, AYesOnAnOrderWithATwinRecordsItsOwnPieces)
{
    const struct {
        const char16_t *caricata, *gemella;
    } casi[] = {{u"2600002", u"2600002 "}, {u"2600002 ", u"2600002"}};
    for (const auto &c : casi) {
        const QString caricata = QString::fromUtf16(c.caricata), gemella = QString::fromUtf16(c.gemella);
        SCOPED_TRACE(("\"" + caricata + "\"").toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO IS NULL"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 LIKE '2600002%'"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 LIKE '2600002%'"_s));
        for (const QString &n : {caricata, gemella}) {
            scrivi(u"KQ01_SCHEDE"_s,
                   {{u"KQ01_COD_NUMERO_KQ02"_s, n}, {u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, n},
                                     {u"KQ02_COD_PROG"_s, Amount(1)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount(n == caricata ? 601 : 602)},
                                     {u"KQ02_SCELTA"_s, u"1"_s},
                                     {u"KQ02_MT_LORDI"_s, Amount(100)},
                                     {u"KQ02_NUM_PACKL_KQ04"_s, Amount(0)}});
        }
        const auto pezze = PezzeLibere(conn(), caricata, false);
        ASSERT_TRUE(pezze && pezze->size() == 1);
        prompt.shown.clear();
        EXPECT_TRUE(registraPackingListChiusura(u"12"_s, *pezze, servizi))
            << prompt.messages().join(u" | "_s).toStdString();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_NUM_PEZZA, KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE "
                           "WHERE KQ02_COD_NUMERO_KQ01 LIKE '2600002%' ORDER BY KQ02_NUM_PEZZA"_s));
        QStringList legami;
        while (q.next())
            legami << NullInTesto(q.value(0)) + u'>' + NullInTesto(q.value(1));
        EXPECT_EQ(legami, (QStringList{u"601>"_s + ultimaLista(), u"602>0"_s}));
    }
}

TZ_INSTANTIATE_DB_TEST(ChiusuraPLTest);

} // namespace
} // namespace tz::pl
