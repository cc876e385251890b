#include "platform/regional.h"
#include "platform/shell.h"
#include "workorders/gesttarno.h"
#include "workorders/riepilogodispo.h"
#include "workorderstest.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class RiepilogoDispoTest : public test::WorkordersDbTest {
protected:
    void pezza(int prog, int metri, DbValue scelta = DbValue(), DbValue packl = DbValue(), DbValue numero = 1)
    {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600700"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_MT_LORDI"_s, Amount(metri)},
                                 {u"KQ02_SCELTA"_s, scelta},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, packl},
                                 {u"KQ02_NUM_PEZZA"_s, numero}});
    }
    void packingList(int id, const QString &bolla)
    {
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA) VALUES (?, ?)"_s,
                              {id, bolla}, conn()));
    }
    void difetto(int bonifico, const QString &stato, const QString &dimensione)
    {
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600700"_s},
                                   {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_STATO"_s, stato},
                                   {u"KQ03_DIMENSIONE"_s, dimensione},
                                   {u"KQ03_BONIFICO"_s, Amount(bonifico)}});
    }
};

TEST_P(RiepilogoDispoTest, TheBalanceOfTheFabric)
{
    const RiepilogoDispo vuoto = *calcolaRiepilogoDispo(u"2600700"_s, Amount(300), false, conn());
    EXPECT_EQ(vuoto.giacenza, Amount(300));
    EXPECT_EQ(calcolaRiepilogoDispo(u"2600700"_s, Amount(300), true, conn())->giacenza, Amount(0));
    EXPECT_EQ(vuoto.testi()[2], u"0"_s);

    packingList(1, u"15"_s);
    packingList(2, u"0"_s);
    pezza(1, 100, 1, 1);
    pezza(2, 40, 2, 2);          // on a list without a delivery note
    pezza(3, 30, 5);
    pezza(8001, 50, DbValue(), 1); // a return, delivered
    pezza(9001, 10, 3);          // scrap
    difetto(2, u"A"_s, u"P"_s);
    difetto(7, u"A"_s, u"X"_s);
    difetto(5, u"N"_s, u"G"_s);
    struct Caso {
        Amount RiepilogoDispo::*figura;
        Amount atteso;
    } casi[] = {
        {&RiepilogoDispo::visitati, Amount(180)}, {&RiepilogoDispo::resi, Amount(50)},
        {&RiepilogoDispo::prima, Amount(100)},    {&RiepilogoDispo::seconda, Amount(40)},
        {&RiepilogoDispo::terza, Amount(40)},     {&RiepilogoDispo::bonifico, Amount(2)},
        {&RiepilogoDispo::scartati, Amount(10)},  {&RiepilogoDispo::consegnati, Amount(150)},
    };
    const RiepilogoDispo r = *calcolaRiepilogoDispo(u"2600700"_s, Amount(300), false, conn());
    for (const Caso &c : casi)
        EXPECT_EQ(r.*c.figura, c.atteso);
    EXPECT_EQ(r.pezzeConsegnate, 2);
    EXPECT_EQ(r.giacenza, Amount(150));
    EXPECT_EQ(calcolaRiepilogoDispo(u"2600700"_s, Amount(300), true, conn())->giacenza, Amount(80));
    EXPECT_EQ(r.testi()[0], regional::formatFixed(Amount(180), 2));
    EXPECT_EQ(r.testi()[11], u""_s);

    // The stock adds up the boxes as shown: 100,00 + 0,01 - 0,00, though the
    // unrounded metres would give 100,00.
    auto metri = [&](int prog, const char16_t *m, DbValue packl) {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600701"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_MT_LORDI"_s, *Amount::fromDecimalString(QStringView(m))},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, packl},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(prog)}});
    };
    metri(1, u"100", DbValue());
    metri(2, u"0.004", 1);
    metri(8001, u"0.006", DbValue());
    const RiepilogoDispo arrotondato = *calcolaRiepilogoDispo(u"2600701"_s, Amount(300), true, conn());
    EXPECT_EQ(arrotondato.testi()[3], regional::formatFixed(*Amount::fromDecimalString(u"0.01"), 2));
    EXPECT_EQ(arrotondato.testi()[1], regional::formatFixed(Amount(0), 2));
    EXPECT_EQ(arrotondato.giacenza, *Amount::fromDecimalString(u"100.01"));
}

// Pieces and defects an importer stored with the one blank after the
// order's number belong to the order in every box, as in the returned and
// delivered metres: counted in some boxes only, the stock would go negative.
TEST_P(RiepilogoDispoTest, PiecesStoredWithABlankAfterTheNumberCountInEveryBox)
{
    packingList(1, u"15"_s);
    for (const auto &[prog, metri, scelta, packl] :
         {std::tuple{1, 100, DbValue(1), DbValue(1)}, {8001, 50, DbValue(), DbValue()}, {9001, 10, DbValue(3), DbValue()}})
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600702 "_s},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_MT_LORDI"_s, Amount(metri)},
                                 {u"KQ02_SCELTA"_s, scelta},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, packl},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(prog)}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600702 "_s},
                               {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_STATO"_s, u"A"_s},
                               {u"KQ03_DIMENSIONE"_s, u"P"_s},
                               {u"KQ03_BONIFICO"_s, Amount(2)}});
    const RiepilogoDispo r = *calcolaRiepilogoDispo(u"2600702"_s, Amount(300), true, conn());
    EXPECT_EQ(r.visitati, Amount(110));
    EXPECT_EQ(r.resi, Amount(50));
    EXPECT_EQ(r.prima, Amount(100));
    EXPECT_EQ(r.terza, Amount(10));
    EXPECT_EQ(r.bonifico, Amount(2));
    EXPECT_EQ(r.scartati, Amount(10));
    EXPECT_EQ(r.consegnati, Amount(100));
    EXPECT_EQ(r.pezzeConsegnate, 1);
    EXPECT_EQ(r.giacenza, Amount(60));
}

// Of a number kept under both spellings (typed "2600703" and an importer's
// "2600703 ", two work orders), each order's boxes add up its own pieces,
// defects and deliveries, not its twin's; an order kept only with the blank
// takes its pieces under either spelling.
TEST_P(RiepilogoDispoTest, EachSpellingOfANumberHasItsOwnBalance)
{
    packingList(1, u"15"_s);
    scheda(u"2600703"_s);
    scheda(u"2600703 "_s);
    scheda(u"2600704 "_s);
    const struct {
        QString dispo;
        int prog, metri;
    } pezze[] = {{u"2600703"_s, 1, 100}, {u"2600703 "_s, 1, 40}, {u"2600703 "_s, 8001, 7}, {u"2600704"_s, 1, 30}};
    for (const auto &p : pezze) {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, p.dispo},
                                 {u"KQ02_COD_PROG"_s, Amount(p.prog)},
                                 {u"KQ02_MT_LORDI"_s, Amount(p.metri)},
                                 {u"KQ02_SCELTA"_s, DbValue(1)},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, DbValue(1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(p.prog)}});
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, p.dispo},
                                   {u"KQ03_COD_PROG"_s, Amount(p.prog)},
                                   {u"KQ03_STATO"_s, u"A"_s},
                                   {u"KQ03_DIMENSIONE"_s, u"P"_s},
                                   {u"KQ03_BONIFICO"_s, Amount(p.metri / 10)}});
    }
    const struct {
        QString numero;
        int visitati, resi, bonifico, consegnati, pezzeConsegnate;
    } casi[] = {
        {u"2600703"_s, 100, 0, 10, 100, 1},
        {u"2600703 "_s, 40, 7, 4, 47, 2},
        {u"2600704 "_s, 30, 0, 3, 30, 1},
        {u"2600704"_s, 30, 0, 3, 30, 1}, // typed: the order kept only with the blank
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numero.toStdString());
        const std::optional<RiepilogoDispo> r = calcolaRiepilogoDispo(c.numero, Amount(300), true, conn());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->visitati, Amount(c.visitati));
        EXPECT_EQ(r->prima, Amount(c.visitati + c.resi));
        EXPECT_EQ(r->resi, Amount(c.resi));
        EXPECT_EQ(r->bonifico, Amount(c.bonifico));
        EXPECT_EQ(r->consegnati, Amount(c.consegnati));
        EXPECT_EQ(r->pezzeConsegnate, c.pezzeConsegnate);
        EXPECT_EQ(r->giacenza, Amount(c.visitati + c.resi - c.consegnati));
    }
}

// The stock of an order not yet inspected is the metres received less the
// delivered: with no received metres on the order the stock is not known,
// and its box stays empty rather than show the delivered metres as a
// shortage (or 0,00 as an empty warehouse).
TEST_P(RiepilogoDispoTest, TheStockOfAnOrderWithoutReceivedMetresIsNotKnown)
{
    packingList(1, u"15"_s);
    pezza(1, 100, 1, 1);
    pezza(2, 40, 2);
    const struct {
        const char *quando;
        QString stato;
        DbValue caricati;
        QString giacenza;
    } casi[] = {
        {"received metres", u"A"_s, Amount(300), regional::formatFixed(Amount(200), 2)},
        {"none received, not inspected", u"A"_s, DbValue(), QString()},
        {"none received, inspected", u"C"_s, DbValue(), regional::formatFixed(Amount(40), 2)},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.quando);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE"_s, {}, conn()));
        scheda(u"2600700"_s, {{u"KQ01_STATO"_s, c.stato}, {u"KQ01_MT_CARICO"_s, c.caricati}});
        GestTarno g(conn());
        g.apri();
        g.setCampo(0, u"2600700"_s);
        g.cercaCodice();
        EXPECT_EQ(g.riepilogo(10), c.giacenza);
        EXPECT_EQ(g.riepilogo(1), regional::formatFixed(Amount(100), 2));
    }
}

// A command that leaves the form showing no order takes the balance of the
// order it dropped with it: beside an empty number the boxes would tell
// that order's metres as if they were another's.
TEST_P(RiepilogoDispoTest, TheBalanceGoesWithTheOrderTheFormDrops)
{
    scheda(u"2600700"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_MT_CARICO"_s, Amount(300)}});
    pezza(1, 100, 1);
    const struct {
        const char *comando;
        std::function<void(GestTarno &)> esegui;
    } casi[] = {
        {"Cambia dispo", [](GestTarno &g) { g.cambia(); }},
        {"duplicate not confirmed",
         [this](GestTarno &g) {
             prompt.answer(Answer::No); // no save first
             prompt.answer(Answer::No); // not confirmed
             g.duplica();
         }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.comando);
        GestTarno g(conn());
        g.apri();
        g.setCampo(0, u"2600700"_s);
        g.cercaCodice();
        ASSERT_EQ(g.riepilogo(0), regional::formatFixed(Amount(100), 2));
        c.esegui(g);
        EXPECT_EQ(g.campo(0), QString());
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(g.riepilogo(i), QString()) << i;
    }
}

// A figure that cannot be read leaves every box of the work-order form
// empty and says so: zeros would pass for fabric that is not there.
TEST_P(RiepilogoDispoTest, AFigureThatCannotBeReadLeavesTheBoxesEmptyAndIsSaid)
{
    scheda(u"2600700"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_MT_CARICO"_s, Amount(300)}});
    pezza(1, 100, 1);
    for (const char *tabella : {"KQ03_DIFETTI", "KQ04_PACKINGLIST"}) {
        SCOPED_TRACE(tabella);
        ASSERT_TRUE(EseguiSql(u"ALTER TABLE %1 RENAME TO ASSENTE"_s.arg(QString::fromLatin1(tabella)), {}, conn()));
        EXPECT_FALSE(calcolaRiepilogoDispo(u"2600700"_s, Amount(300), false, conn()).has_value());
        GestTarno g(conn());
        g.apri();
        g.setCampo(0, u"2600700"_s);
        g.cercaCodice();
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(g.riepilogo(i), QString()) << i;
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile calcolare il riepilogo della disposizione 2600700"_s))
            << prompt.lastMessage().toStdString();
        ASSERT_TRUE(EseguiSql(u"ALTER TABLE ASSENTE RENAME TO %1"_s.arg(QString::fromLatin1(tabella)), {}, conn()));
    }
    GestTarno g(conn());
    g.apri();
    g.setCampo(0, u"2600700"_s);
    g.cercaCodice();
    EXPECT_EQ(g.riepilogo(0), regional::formatFixed(Amount(100), 2));
}

TEST_P(RiepilogoDispoTest, TakingBackTheClosureSignalSavesTheOrder)
{
    // The mark as stored: a "v" is signalled too, as the closure check
    // reads the column, so it can be taken back as well.
    const struct {
        QString numero, flag;
    } casi[] = {{u"2600800"_s, u"V"_s}, {u"2600801"_s, u"v"_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.flag.toStdString());
        scheda(c.numero, {{u"KQ01_STATO"_s, u"C"_s},
                          {u"KQ01_FLAG5"_s, c.flag},
                          {u"KQ01_Dataeva"_s, QDate(2026, 2, 3)}});
        GestTarno g(conn());
        g.apri();
        g.setCampo(0, c.numero);
        g.cercaCodice();
        ASSERT_TRUE(g.flag().desegnala);
        g.cmddesegnala();
        EXPECT_FALSE(g.flag().desegnala);
        EXPECT_EQ(testo(c.numero, u"KQ01_FLAG5"_s), u""_s);
        EXPECT_TRUE(colonna(c.numero, u"KQ01_Dataeva"_s).isNull());
        EXPECT_EQ(righeLog(c.numero), 2);
    }
}

TEST_P(RiepilogoDispoTest, TheMasterDataProgramIsStartedWithItsArguments)
{
    RecordingShellService shell;
    GestTarno g(conn());
    g.apri();
    g.setCampo(1, u"12"_s);
    g.anagrafica(0);
    EXPECT_EQ(prompt.lastMessage().left(32), u"Attenzione, manca il programma: "_s);
    EXPECT_EQ(prompt.shown.last().title, u"Gestione Anagrafica Cliente"_s);
    EXPECT_TRUE(shell.calls.isEmpty());

    m_folder->write(u"AnagrafZT.exe"_s, "");
    const struct {
        int quale;
        QStringList argomenti;
    } casi[] = {{0, {u"C"_s, u"12"_s}}, {1, {u"C"_s}}, {2, {u"F"_s}}, {3, {u"A"_s}}, {4, {u"A"_s}}};
    for (const auto &c : casi) {
        g.anagrafica(c.quale);
        ASSERT_FALSE(shell.calls.isEmpty());
        EXPECT_TRUE(shell.calls.last().target.endsWith(u"AnagrafZT.exe"_s));
        EXPECT_EQ(shell.calls.last().arguments, c.argomenti) << c.quale;
    }
    // Destinations of the program's own: its form, never the outside program.
    zerirad("[Varie]\r\nDestina=S\r\n");
    QStringList aperti;
    g.apriForm = [&](const QString &f, const QString &) { aperti << f; };
    const qsizetype prima = shell.calls.size();
    g.anagrafica(4);
    EXPECT_EQ(shell.calls.size(), prima);
    EXPECT_EQ(aperti, QStringList{u"FrmDestina"_s});

    // The program is the one named in the read that found no Destina: a
    // zerirad.ini that reads empty from then on (saved meanwhile, a share
    // that drops) does not start the default program in its place. The
    // file here gives its keys to the first read only.
    QDir().mkpath(m_folder->file(u"bin"_s));
    m_folder->write(u"bin/anagrafiche"_s, "x");
    QFile::remove(m_folder->file(u"zerirad.ini"_s));
    const QByteArray percorso = QFile::encodeName(m_folder->file(u"zerirad.ini"_s));
    ASSERT_EQ(::mkfifo(percorso.constData(), 0600), 0);
    std::atomic<bool> fatto = false;
    std::thread scrittore([&] {
        const int fd = ::open(percorso.constData(), O_WRONLY);
        const QByteArray testo = "[Varie]\r\nProgrammaAnagrafiche=bin/anagrafiche\r\n";
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t n = ::write(fd, testo.constData(), size_t(testo.size()));
            ::close(fd);
        }
        while (!fatto) {
            const int altro = ::open(percorso.constData(), O_WRONLY | O_NONBLOCK);
            if (altro >= 0)
                ::close(altro);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    aperti.clear();
    g.anagrafica(4);
    fatto = true;
    scrittore.join();
    QFile::remove(m_folder->file(u"zerirad.ini"_s));
    EXPECT_TRUE(aperti.isEmpty());
    ASSERT_EQ(shell.calls.size(), prima + 1);
    EXPECT_EQ(shell.calls.last().target, m_folder->file(u"bin/anagrafiche"_s));
}

TZ_INSTANTIATE_DB_TEST(RiepilogoDispoTest);

} // namespace
} // namespace tz
