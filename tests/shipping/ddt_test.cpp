// Delivery notes on both engines: numbering and creation, deletion, number
// and date change, stock movement.
#include "shipping/ddt/ddt.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/ui/prompt.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

const QDate kDdtOggi = QDate::currentDate();
const QString kDdtAnno = QString::number(kDdtOggi.year());

Amount ddtImporto(const char *t)
{
    return Amount::fromDecimalString(QString::fromLatin1(t)).value();
}

// A piece of a fixture list: progressive, net weight, with a piece number or not.
struct DdtPezza {
    int prog = 1;
    const char *peso = "25";
    bool numerata = true;
};

class DdtTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerShippingArea);
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001"_s},
                                  {u"KQ01_CLIENTE"_s, u"100"_s},
                                  {u"KQ01_CODDES"_s, u"ROSSI SPA"_s},
                                  {u"KQ01_ARTICOLO"_s, u"ART1"_s},
                                  {u"KQ01_DISEGNO"_s, u"D1"_s},
                                  {u"KQ01_COLORE"_s, u"C1"_s}});
    }
    void TearDown() override
    {
        QStringList inTransazione;
        for (const ScriptedPromptService::Shown &p : prompt.inTransaction)
            inTransazione << p.text;
        EXPECT_EQ(inTransazione, QStringList());
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // A definitive list of customer 100 with its pieces; on a note when `bolla` is given.
    int64_t lista(const QString &numero, const QList<DdtPezza> &pezze = {}, const QString &bolla = u"0"_s,
                  const QString &annoBolla = {}, const QString &dispo = u"2600001"_s)
    {
        RecordValues v{{u"KQ04_STATO"_s, u"A"_s},         {u"KQ04_ANNO"_s, kDdtAnno},
                       {u"KQ04_NUMERO"_s, numero},        {u"KQ04_DESTINATAR"_s, u"100"_s},
                       {u"KQ04_N_BOLLA"_s, bolla},        {u"KQ04_DATA"_s, DbValue(kDdtOggi)}};
        if (!annoBolla.isEmpty())
            v << std::pair{u"KQ04_ANNO_B"_s, DbValue(annoBolla)}
              << std::pair{u"KQ04_DATA_B"_s, DbValue(QDate(2025, 3, 3))};
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s).insert(conn(), v);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        for (const DdtPezza &p : pezze) {
            RecordValues pz{{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                            {u"KQ02_COD_PROG"_s, p.prog},
                            {u"KQ02_MT_LORDI"_s, 100},
                            {u"KQ02_SCELTA"_s, 1},
                            {u"KQ02_PESO_NETTO"_s, ddtImporto(p.peso)},
                            {u"KQ02_NUM_PACKL_KQ04"_s, static_cast<long long>(r.id.value_or(0))}};
            if (p.numerata)
                pz << std::pair{u"KQ02_NUM_PEZZA"_s, DbValue(++m_numeroPezza)};
            scrivi(u"KQ02_PEZZE"_s, pz);
        }
        return r.id.value_or(0);
    }
    void testa(const QString &numero, const QString &anno, QDate data = QDate(2025, 3, 3))
    {
        scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, numero}, {u"KQ16_ANNO"_s, anno}, {u"KQ16_DATA"_s, DbValue(data)}});
    }
    DbValue valore(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        return q.next() ? q.value(0) : DbValue(u"<no row>"_s);
    }
    QString testo(const QString &sql, const Params &p = {}) { return NullInTesto(valore(sql, p)); }
    int conta(const QString &sql, const Params &p = {}) { return NullInLong(valore(sql, p)); }
    QStringList messaggi() const
    {
        QStringList out;
        for (const auto &s : prompt.shown)
            out << s.text;
        return out;
    }
    QString bollaDi(const QString &numeroLista)
    {
        return testo(u"SELECT KQ04_N_BOLLA || '/' || COALESCE(KQ04_ANNO_B, '') FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = ?"_s,
                     {numeroLista});
    }
    RichiestaBolla richiesta(const QStringList &liste, bool perPl = false, const QString &tubo = {})
    {
        RichiestaBolla r;
        for (const QString &l : liste)
            r.liste << ListaPerBolla{l, u' ' + kDdtAnno + u' '};
        r.unDdtPerPl = perPl;
        r.oggi = kDdtOggi;
        r.tubo = pesoTubo(tubo);
        return r;
    }

    ScriptedPromptService prompt;
    int m_numeroPezza = 500;
};

// ---- Numbering and creation -----------------------------------------------------

class DdtCreazione : public DdtTest {};

TEST(DdtPesoTubo, TheTubeWeightReadsCommaOrPointAndFallsBackTo04)
{
    struct Caso {
        QString testo;
        const char *atteso;
    } casi[] = {{u""_s, "0.4"},     {u"0,5"_s, "0.5"}, {u"0.5"_s, "0.5"}, {u" 0,5 "_s, "0.5"}, {u"0"_s, "0.4"},
                {u"-1"_s, "0.4"},   {u"abc"_s, "0.4"}, {u"1,25"_s, "1.25"}};
    for (const Caso &c : casi)
        EXPECT_EQ(pesoTubo(c.testo), ddtImporto(c.atteso)) << c.testo.toStdString();
}

TEST(DdtCausale, TheReasonFollowsTheProgressive)
{
    struct Caso {
        int64_t prog;
        QString causale;
    } casi[] = {{0, u"RESO LAVORATO"_s},        {1, u"RESO LAVORATO"_s},          {7999, u"RESO LAVORATO"_s},
                {8000, u"RESO NON LAVORATO"_s}, {8999, u"RESO NON LAVORATO"_s}, {9000, u"RESO LAVORATO"_s}};
    for (const Caso &c : casi)
        EXPECT_EQ(causaleDaProgressivo(c.prog), c.causale) << c.prog;
}

TEST_P(DdtCreazione, NumberingWeightsParcelsAndReasons)
{
    const QList<DdtPezza> dieci = [] {
        QList<DdtPezza> l;
        for (int i = 1; i <= 10; ++i)
            l << DdtPezza{i, "25", true};
        return l;
    }();
    struct Caso {
        const char *nome;
        QStringList testeAnno;       // numbers already issued this year
        QStringList testeAnnoPrima;  // numbers of the year before
        QList<QList<DdtPezza>> liste; // ticked lists "1", "2", ...
        QString tubo;
        bool perPl = false;
        QStringList numeri;          // created, in order
        QString causale;             // of the first note
        const char *netto, *lordo;
        int colli;
        QStringList messaggi;
        // Lists still on a note ("number", "year") whose head was deleted by
        // hand, one piece each.
        QList<std::pair<QString, QString>> listeSenzaTesta = {};
    } casi[] = {
        {"first of a year", {}, {u"1"_s, u"2"_s, u"7"_s}, {{{1, "25"}}}, {}, false, {u"1"_s}, u"RESO LAVORATO"_s,
         "25", "25.4", 1, {}},
        {"12 after 1 to 11", {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s, u"11"_s},
         {}, {{{1, "25"}}}, {}, false, {u"12"_s}, u"RESO LAVORATO"_s, "25", "25.4", 1, {}},
        {"ten pieces, tube missing", {}, {}, {dieci}, {}, false, {u"1"_s}, u"RESO LAVORATO"_s, "250", "254", 10, {}},
        {"ten pieces, tube 0,5", {}, {}, {dieci}, u"0,5"_s, false, {u"1"_s}, u"RESO LAVORATO"_s, "250", "255", 10, {}},
        {"ten pieces, tube not a number", {}, {}, {dieci}, u"tubo"_s, false, {u"1"_s}, u"RESO LAVORATO"_s, "250", "254",
         10, {}},
        {"a piece without number weighs but is no parcel", {}, {}, {{{1, "25"}, {2, "25"}, {3, "10", false}}}, {}, false,
         {u"1"_s}, u"RESO LAVORATO"_s, "60", "60.8", 2, {}},
        {"unworked returns", {}, {}, {{{8001, "5"}, {8002, "5"}}}, {}, false, {u"1"_s}, u"RESO NON LAVORATO"_s, "10",
         "10.8", 2, {}},
        {"mixed: the lowest progressive decides", {}, {}, {{{8001, "5"}}, {{3, "5"}}}, {}, false, {u"1"_s},
         u"RESO LAVORATO"_s, "10", "10.8", 2, {}},
        {"mixed with scrap: the return decides", {}, {}, {{{9001, "5"}, {8001, "5"}}}, {}, false, {u"1"_s},
         u"RESO NON LAVORATO"_s, "10", "10.8", 2, {}},
        {"a list without pieces", {}, {}, {{}}, {}, false, {u"1"_s}, u"RESO LAVORATO"_s, "0", "0", 0, {}},
        {"one note for two lists", {u"4"_s}, {}, {{{1, "25"}}, {{2, "25"}}}, {}, false, {u"5"_s}, u"RESO LAVORATO"_s,
         "50", "50.8", 2, {}},
        {"un ddt per pl: three numbers", {u"4"_s}, {}, {{{1, "25"}}, {{2, "25"}}, {{3, "25"}}}, {}, true,
         {u"5"_s, u"6"_s, u"7"_s}, u"RESO LAVORATO"_s, "25", "25.4", 1,
         {u"Sono state create le bolle numero:  5; 6; 7;"_s}},
        {"nothing ticked uses no number", {u"4"_s}, {}, {}, {}, false, {}, {}, "0", "0", 0,
         {u"Nessun packinglist selezionato"_s}},
        {"a number lists of a head deleted by hand still carry is not given again", {u"1"_s, u"2"_s, u"3"_s}, {},
         {{{1, "25"}}}, {}, false, {u"5"_s}, u"RESO LAVORATO"_s, "25", "25.4", 1, {}, {{u"4"_s, kDdtAnno}}},
        {"such lists of the year before are no bar", {u"1"_s, u"2"_s, u"3"_s}, {}, {{{1, "25"}}}, {}, false,
         {u"4"_s}, u"RESO LAVORATO"_s, "25", "25.4", 1, {},
         {{u"4"_s, QString::number(kDdtOggi.year() - 1)}}},
        {"nothing ticked, per list", {u"4"_s}, {}, {}, {}, true, {}, {}, "0", "0", 0,
         {u"Nessun packinglist selezionato"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Query pulisci(conn());
        for (const char *t : {"DELETE FROM KQ02_PEZZE", "DELETE FROM KQ04_PACKINGLIST", "DELETE FROM KQ16_BROGLIACCIO"})
            ASSERT_TRUE(pulisci.exec(QString::fromLatin1(t)));
        prompt.shown.clear();
        for (const QString &n : c.testeAnno)
            testa(n, kDdtAnno);
        for (const QString &n : c.testeAnnoPrima)
            testa(n, QString::number(kDdtOggi.year() - 1));
        for (const auto &[numero, anno] : c.listeSenzaTesta)
            lista(u"9"_s + numero, {{7000 + numero.toInt(), "10"}}, numero, anno);
        QStringList spuntate;
        for (int i = 0; i < c.liste.size(); ++i) {
            lista(QString::number(i + 1), c.liste[i]);
            spuntate << QString::number(i + 1);
        }
        const EsitoBolla e = cmdFINE(conn(), richiesta(spuntate, c.perPl, c.tubo));
        QStringList numeri;
        for (const BollaCreata &b : e.bolle)
            numeri << b.numero;
        EXPECT_EQ(numeri, c.numeri);
        EXPECT_EQ(messaggi(), c.messaggi);
        EXPECT_EQ(e.ok, !c.numeri.isEmpty());
        EXPECT_EQ(e.daAprire.has_value(), !c.perPl && !c.numeri.isEmpty());
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO WHERE KQ16_ANNO = ?"_s, {kDdtAnno}),
                  c.testeAnno.size() + c.numeri.size());
        if (c.numeri.isEmpty())
            continue;
        const BollaCreata &b = e.bolle.first();
        EXPECT_GT(b.id, 0);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ16_CAUSALE, KQ16_ASPETTO, KQ16_PORTO, KQ16_TRASPORTO, KQ16_PESONETTO, "
                           "KQ16_COLLI, KQ16_PESOLORDO, KQ16_DATA, KQ16_ID, KQ16_VETTORE1 FROM KQ16_BROGLIACCIO "
                           "WHERE KQ16_NUMERO = ? AND KQ16_ANNO = ?"_s,
                           {b.numero, kDdtAnno}));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(0)), c.causale);
        EXPECT_EQ(NullInTesto(q.value(1)), u"ROTOLI DI TESSUTO"_s);
        EXPECT_EQ(NullInLong(q.value(2)), 1);
        EXPECT_EQ(NullInLong(q.value(3)), 1);
        EXPECT_EQ(NullInValuta(q.value(4)), ddtImporto(c.netto));
        EXPECT_EQ(NullInLong(q.value(5)), c.colli);
        EXPECT_EQ(NullInValuta(q.value(6)), ddtImporto(c.lordo));
        EXPECT_EQ(NullInData(q.value(7)).date(), kDdtOggi);
        EXPECT_EQ(NullInLong(q.value(8)), b.id);
        EXPECT_TRUE(q.value(9).isNull());
        // Every ticked list carries its note.
        for (int i = 0; i < c.liste.size(); ++i)
            EXPECT_EQ(bollaDi(QString::number(i + 1)), (c.perPl ? c.numeri[i] : b.numero) + u'/' + kDdtAnno);
        EXPECT_EQ(NullInData(valore(u"SELECT KQ04_DATA_B FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '1'"_s)).date(),
                  kDdtOggi);
    }
}

TEST_P(DdtCreazione, WithoutATubeWeightTheSettingIsRead)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nPesoTubo=0,5\r\n");
    lista(u"1"_s, {{1, "25"}, {2, "25"}});
    RichiestaBolla r = richiesta({u"1"_s});
    r.tubo.reset();
    const EsitoBolla e = cmdFINE(conn(), r);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.bolle[0].pesi.lordo, ddtImporto("51"));
}

TEST_P(DdtCreazione, AListTakenMeanwhileStopsTheNoteAndUsesNoNumber)
{
    lista(u"1"_s, {{1, "25"}});
    lista(u"2"_s, {{2, "25"}}, u"9"_s, kDdtAnno); // put on note 9 by another office
    testa(u"9"_s, kDdtAnno);
    const EsitoBolla e = cmdFINE(conn(), richiesta({u"1"_s, u"2"_s}));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(messaggi(), QStringList{u"Il packing list 2/%1 è stato inserito nella bolla 9/%1 nel frattempo: bolla non creata."_s
                                          .arg(kDdtAnno)});
    EXPECT_EQ(bollaDi(u"1"_s), u"0/"_s);
    EXPECT_EQ(bollaDi(u"2"_s), u"9/"_s + kDdtAnno);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s), 1);
    // The number was not used up.
    prompt.shown.clear();
    EXPECT_EQ(cmdFINE(conn(), richiesta({u"1"_s})).bolle.value(0).numero, u"10"_s);
}

// An importer leaves a blank after a list's number: the list it lists is
// the list the note takes, both by the number as stored and as typed.
TEST_P(DdtCreazione, AListStoredWithABlankAfterItsNumberIsLinked)
{
    for (const QString &riga : {u"8 "_s, u"8"_s}) {
        SCOPED_TRACE(riga.toStdString());
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        Query(conn()).exec(u"DELETE FROM KQ16_BROGLIACCIO"_s);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s);
        lista(u"8 "_s, {{1, "25"}});
        prompt.shown.clear();
        const EsitoBolla e = cmdFINE(conn(), richiesta({riga}));
        EXPECT_TRUE(e.ok) << messaggi().join(u'|').toStdString();
        EXPECT_EQ(bollaDi(u"8 "_s), u"1/"_s + kDdtAnno);
    }
}

TEST_P(DdtCreazione, AListNoLongerThereIsNamed)
{
    const EsitoBolla e = cmdFINE(conn(), richiesta({u"44"_s}));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(messaggi(), QStringList{u"Il packing list 44/%1 non esiste più: bolla non creata."_s.arg(kDdtAnno)});
}

TEST_P(DdtCreazione, AFailureBetweenLinksAndHeadLeavesNothing)
{
    lista(u"1"_s, {{1, "25"}});
    lista(u"2"_s, {{2, "25"}});
    RichiestaBolla r = richiesta({u"1"_s, u"2"_s});
    r.guasto = [] { return false; };
    const EsitoBolla e = cmdFINE(conn(), r);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.value(0).title, u"Errore"_s);
    EXPECT_EQ(bollaDi(u"1"_s), u"0/"_s);
    EXPECT_EQ(bollaDi(u"2"_s), u"0/"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s), 0);
}

TEST_P(DdtCreazione, PerListAFailureKeepsTheNotesBeforeIt)
{
    lista(u"1"_s, {{1, "25"}});
    lista(u"2"_s, {{2, "25"}}, u"9"_s, kDdtAnno);
    lista(u"3"_s, {{3, "25"}});
    testa(u"9"_s, kDdtAnno);
    const EsitoBolla e = cmdFINE(conn(), richiesta({u"1"_s, u"2"_s, u"3"_s}, true));
    EXPECT_FALSE(e.ok);
    ASSERT_EQ(e.bolle.size(), 1);
    EXPECT_EQ(e.bolle[0].numero, u"10"_s);
    EXPECT_EQ(messaggi(),
              (QStringList{u"Il packing list 2/%1 è stato inserito nella bolla 9/%1 nel frattempo: bolla non creata."_s.arg(kDdtAnno),
                           u"Sono state create le bolle numero:  10;"_s}));
    EXPECT_EQ(bollaDi(u"3"_s), u"0/"_s);
}

TEST_P(DdtCreazione, TheLastNumberOfTheYearNotANumberStopsWithAMessage)
{
    lista(u"1"_s, {{1, "25"}});
    testa(u"A7"_s, kDdtAnno);
    EXPECT_FALSE(cmdFINE(conn(), richiesta({u"1"_s})).ok);
    EXPECT_EQ(messaggi(), QStringList{u"L'ultimo numero di bolla dell'anno %1 (\"A7\") non è un numero: impossibile numerare la nuova bolla."_s
                                          .arg(kDdtAnno)});
    EXPECT_EQ(bollaDi(u"1"_s), u"0/"_s);
}

TEST_P(DdtCreazione, ASixDigitNumberIsNeverGivenTwice)
{
    lista(u"1"_s, {{1, "25"}});
    testa(u"99999"_s, kDdtAnno);
    testa(u"100000"_s, kDdtAnno);
    EXPECT_EQ(cmdFINE(conn(), richiesta({u"1"_s})).bolle.value(0).numero, u"100001"_s);
}

// Answers every prompt with its first button from any thread.
class DdtPromptDueUffici : public PromptService {
public:
    DdtPromptDueUffici() { setCurrent(this); }
    ~DdtPromptDueUffici() override { setCurrent(nullptr); }
    std::atomic<int> messaggi = 0;

protected:
    Answer showMessage(const QString &, Buttons, Icon, const QString &) override
    {
        ++messaggi;
        return Answer::Ok;
    }
    std::optional<QString> showInput(const QString &, const QString &, const QString &, bool) override { return {}; }
    QString showOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString showSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    QString showChooseFolder(const QString &, const QString &) override { return {}; }
    void transactionPrompt(const QString &, const QString &) override { ++messaggi; }
};

TEST_P(DdtCreazione, TwoOfficesCreatingAtOnceGetDistinctNumbers)
{
    constexpr int kNote = 8;
    for (int i = 1; i <= 2 * kNote; ++i)
        lista(QString::number(i), {{i, "10"}});
    DdtPromptDueUffici voce;
    std::atomic<int> create = 0;
    auto ufficio = [&](int primo) {
        for (int i = primo; i < primo + kNote; ++i)
            if (cmdFINE(conn(), richiesta({QString::number(i)})).ok)
                ++create;
        Database::closeThreadConnections();
    };
    std::thread a(ufficio, 1), b(ufficio, kNote + 1);
    a.join();
    b.join();
    EXPECT_EQ(create.load(), 2 * kNote);
    EXPECT_EQ(voce.messaggi.load(), 0);
    EXPECT_EQ(conta(u"SELECT COUNT(DISTINCT KQ16_NUMERO) FROM KQ16_BROGLIACCIO"_s), 2 * kNote);
    EXPECT_EQ(conta(u"SELECT COUNT(DISTINCT KQ04_N_BOLLA) FROM KQ04_PACKINGLIST"_s), 2 * kNote);
}

TEST_P(DdtCreazione, TheRecalculationQuestionRewritesWeightsOnYesOnly)
{
    lista(u"1"_s, {{1, "25"}, {2, "25"}});
    const EsitoBolla e = cmdFINE(conn(), richiesta({u"1"_s}));
    ASSERT_TRUE(e.ok);
    // A piece added to the list afterwards.
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                             {u"KQ02_COD_PROG"_s, 3},
                             {u"KQ02_NUM_PEZZA"_s, 900},
                             {u"KQ02_PESO_NETTO"_s, 10},
                             {u"KQ02_NUM_PACKL_KQ04"_s,
                              static_cast<long long>(NullInLong(valore(u"SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST"_s)))}});
    const int64_t idTesta = NullInLong(valore(u"SELECT KQ16_ID FROM KQ16_BROGLIACCIO"_s));
    prompt.answer(Answer::No);
    EXPECT_FALSE(chiediRicalcoloPesi(conn(), idTesta, e.bolle[0].numero, e.bolle[0].anno, pesoTubo({})));
    EXPECT_EQ(conta(u"SELECT KQ16_COLLI FROM KQ16_BROGLIACCIO"_s), 2);
    prompt.answer(Answer::Yes);
    const auto p = chiediRicalcoloPesi(conn(), idTesta, e.bolle[0].numero, e.bolle[0].anno, pesoTubo({}));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->colli, 3);
    EXPECT_EQ(messaggi(), QStringList(2, u"Si desidera ricalcolare i pesi e il numero dei colli?"_s));
    EXPECT_EQ(conta(u"SELECT KQ16_COLLI FROM KQ16_BROGLIACCIO"_s), 3);
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ16_PESOLORDO FROM KQ16_BROGLIACCIO"_s)), ddtImporto("61.2"));
    // The head renumbered, then deleted, at another workstation while the
    // question was on screen: the renumbered head keeps its row and its
    // weights, not those of a number that no longer holds its pieces.
    const struct {
        const char *caso;
        QStringList altrove;
    } casi[] = {
        {"renumbered", {u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = '99'"_s,
                        u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '99'"_s}},
        {"deleted", {u"DELETE FROM KQ16_BROGLIACCIO"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        for (const QString &sql : c.altrove)
            ASSERT_TRUE(Query(conn()).exec(sql));
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        EXPECT_FALSE(chiediRicalcoloPesi(conn(), idTesta, e.bolle[0].numero, e.bolle[0].anno, pesoTubo({})));
        EXPECT_EQ(messaggi(), (QStringList{u"Si desidera ricalcolare i pesi e il numero dei colli?"_s,
                                           u"La bolla non esiste più: è stata eliminata o rinumerata da un'altra "
                                           "postazione. I pesi non sono stati ricalcolati."_s}));
        EXPECT_EQ(testo(u"SELECT KQ16_COLLI FROM KQ16_BROGLIACCIO"_s), c.altrove.size() == 2 ? u"3"_s : u"<no row>"_s);
    }
}

TEST_P(DdtCreazione, TheDatabaseRefusesASecondHeadOfTheSameNumberAndYear)
{
    testa(u"3"_s, kDdtAnno);
    const RecordResult r = RecordWriter(u"KQ16_BROGLIACCIO"_s).insert(conn(), {{u"KQ16_NUMERO"_s, u"3"_s}, {u"KQ16_ANNO"_s, kDdtAnno}});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.duplicate);
}

// A database an older version made holds an index beside the unique one on
// the same columns (a plain one and a unique one led by the number on the
// notes' heads, a plain one on the lists' year and number): completing its
// structure drops the old one, unless the unique one could not be made (a
// pair twice in the rows), when the old one goes on serving the look-ups.
TEST_P(DdtCreazione, CompletingAnOlderDatabaseDropsTheOldIndexBesideTheUniqueOne)
{
    const QString testa = u"INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO) VALUES ('7', '%1')"_s;
    struct Tabella {
        QString nome, vecchio, unico, creaVecchio, riga;
    };
    const Tabella tabelle[] = {
        {u"KQ16_BROGLIACCIO"_s, u"KQ16_IX_NUMERO"_s, u"KQ16_UX_ANNONUMERO"_s,
         u"CREATE INDEX KQ16_IX_NUMERO ON KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO)"_s, testa},
        {u"KQ16_BROGLIACCIO"_s, u"KQ16_UX_NUMEROANNO"_s, u"KQ16_UX_ANNONUMERO"_s,
         u"CREATE UNIQUE INDEX KQ16_UX_NUMEROANNO ON KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO)"_s, testa},
        {u"KQ04_PACKINGLIST"_s, u"KQ04_IX_ANNONUMERO"_s, u"KQ04_UX_ANNONUMERO"_s,
         u"CREATE INDEX KQ04_IX_ANNONUMERO ON KQ04_PACKINGLIST (KQ04_ANNO, KQ04_NUMERO)"_s,
         u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_ANNO, KQ04_NUMERO) "
         "VALUES ((SELECT COALESCE(MAX(KQ04_NUM_PACKL_KQ02), 0) + 1 FROM KQ04_PACKINGLIST), '%1', '7')"_s},
    };
    struct Caso {
        bool coppiaDoppia;
        bool completata;
        bool restaVecchio;
    };
    const Caso casi[] = {
        {false, true, false},
        {true, false, true},
    };
    for (const Tabella &t : tabelle)
        for (const Caso &c : casi) {
            // An old unique index cannot stand over a pair twice.
            if (c.coppiaDoppia && t.creaVecchio.contains(u"UNIQUE"_s))
                continue;
            SCOPED_TRACE(t.vecchio.toStdString() + (c.coppiaDoppia ? ", a pair twice" : ", distinct pairs"));
            const TableDef *def = SchemaRegistry::instance().table(t.nome);
            ASSERT_TRUE(def);
            const QString gruppo = def->group;
            {
                Transaction tx(conn());
                tx.exec(u"DELETE FROM "_s + t.nome);
                tx.exec(u"DROP INDEX "_s + t.unico);
                tx.exec(t.creaVecchio);
                for (int i = 0; i < (c.coppiaDoppia ? 2 : 1); ++i)
                    tx.exec(t.riga.arg(kDdtAnno));
                ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
            }
            for (int volta = 0; volta < 2; ++volta) { // the second time finds nothing more to do
                QStringList errori;
                EXPECT_EQ(SchemaRegistry::instance().ensure(conn(), gruppo, &errori), c.completata)
                    << errori.join(u'\n').toStdString();
                QStringList indici;
                Query q(conn());
                ASSERT_TRUE(q.exec(Database::dialect(conn()).indexesQuery(), {t.nome}));
                while (q.next())
                    if (const QString n = q.value(0).text().toUpper(); n == t.vecchio || n == t.unico)
                        indici << n;
                EXPECT_EQ(indici, QStringList{c.restaVecchio ? t.vecchio : t.unico});
            }
            if (!c.completata) { // the rows set right, the unique index follows
                Transaction tx(conn());
                tx.exec(u"DELETE FROM "_s + t.nome);
                ASSERT_TRUE(tx.commit());
                EXPECT_TRUE(SchemaRegistry::instance().ensure(conn(), gruppo));
            }
        }
}

TZ_INSTANTIATE_DB_TEST(DdtCreazione);

// ---- Deletion -------------------------------------------------------------------

class DdtEliminazione : public DdtTest {
protected:
    void SetUp() override
    {
        DdtTest::SetUp();
        testa(u"15"_s, u"2025"_s);
        lista(u"1"_s, {{1, "25"}, {2, "25"}}, u"15"_s, u"2025"_s);
        lista(u"2"_s, {{3, "25"}}, u"15"_s, u"2025"_s);
    }
    void fattura() { ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 77 WHERE KQ02_COD_PROG = 3"_s)); }
};

TEST_P(DdtEliminazione, Cases)
{
    const QString domanda = u"Sei sicuro di voler eliminare la bolla numero 15 del cliente ROSSI SPA?"_s;
    const QString fatturate = u"Non è possibile eliminare il DDT perché alcune pezze sono già state fatturate"_s;
    struct Caso {
        const char *nome;
        bool fatturata, potere;
        Answer risposta;
        QString numero;
        EsitoEliminazioneBolla esito;
        QStringList messaggi;
        bool altraBolla = false; // a number that names no note: only the log row
        bool senzaNumero = false; // the invoiced piece has no global number
    } casi[] = {
        {"answered No", false, false, Answer::No, u"15"_s, EsitoEliminazioneBolla::Annullata, {domanda}},
        {"an invoiced piece refuses", true, false, Answer::Yes, u"15"_s, EsitoEliminazioneBolla::Fatturata, {fatturate}},
        // Freed, its list would go out on another note with the piece.
        {"an invoiced piece without a global number refuses", true, false, Answer::Yes, u"15"_s,
         EsitoEliminazioneBolla::Fatturata, {fatturate}, false, true},
        {"not a number", false, false, Answer::Yes, u"1x"_s, EsitoEliminazioneBolla::NumeroNonValido,
         {u"Numero o anno della bolla non valido: \"1x\" / \"2025\"."_s}},
        {"with Potere an invoiced note goes", true, true, Answer::Yes, u"15"_s, EsitoEliminazioneBolla::Eliminata,
         {domanda}},
        {"deleted", false, false, Answer::Yes, u"15"_s, EsitoEliminazioneBolla::Eliminata, {domanda}},
        {"a number without lists or head", false, false, Answer::Yes, u"99"_s, EsitoEliminazioneBolla::Eliminata,
         {u"Sei sicuro di voler eliminare la bolla numero 99 del cliente ?"_s}, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.fatturata)
            fattura();
        if (c.senzaNumero) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_COD_PROG = 3"_s));
        }
        prompt.shown.clear();
        prompt.answer(c.risposta);
        EXPECT_EQ(EliminaBolla(conn(), c.numero, u"2025"_s, c.potere, QDate(2025, 3, 3)), c.esito);
        EXPECT_EQ(messaggi(), c.messaggi);
        if (c.altraBolla) {
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s), 1);
            EXPECT_EQ(bollaDi(u"1"_s), u"15/2025"_s);
            EXPECT_EQ(bollaDi(u"2"_s), u"15/2025"_s);
            EXPECT_EQ(testo(u"SELECT KQ10_VARIABILE FROM KQ10_MEMORIA"_s), u"99-03/03/2025"_s);
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ10_MEMORIA"_s));
            continue;
        }
        const bool via = c.esito == EsitoEliminazioneBolla::Eliminata;
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s), via ? 0 : 1);
        EXPECT_EQ(bollaDi(u"1"_s), via ? u"0/0"_s : u"15/2025"_s);
        EXPECT_EQ(bollaDi(u"2"_s), via ? u"0/0"_s : u"15/2025"_s);
        EXPECT_EQ(testo(u"SELECT KQ10_VARIABILE FROM KQ10_MEMORIA"_s), via ? u"15-03/03/2025"_s : u"<no row>"_s);
        if (via) {
            // The lists keep the deleted note's date; the piece stays invoiced.
            EXPECT_EQ(NullInData(valore(u"SELECT KQ04_DATA_B FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '1'"_s)).date(),
                      QDate(2025, 3, 3));
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_FATNUM = 77"_s), c.fatturata ? 1 : 0);
        }
        if (!c.messaggi.isEmpty() && c.messaggi[0] == domanda) {
            EXPECT_EQ(prompt.shown.value(0).title, u"ATTENZIONE!"_s);
        }
        if (via) {
            // Back to the fixture for the next case.
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ10_MEMORIA"_s));
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = NULL"_s));
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '15', KQ04_ANNO_B = '2025'"_s));
            testa(u"15"_s, u"2025"_s);
        } else {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = NULL"_s));
        }
    }
}

// Another workstation changes note 15 while the question is on screen: the
// Yes deletes nothing, frees no list and writes no log row, and says what
// changed.
TEST_P(DdtEliminazione, ChangedWhileTheQuestionIsOpen)
{
    struct Caso {
        const char *nome;
        std::function<void()> altraPostazione;
        QString messaggio;
        QStringList bolleDelleListe; // lists 1, 2 and 3 afterwards
    };
    const auto eliminaLa15 = [this] {
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ16_BROGLIACCIO"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '0', KQ04_ANNO_B = '0'"_s));
    };
    const Caso casi[] = {
        {"deleted and numbered anew for another customer",
         [&, this] {
             eliminaLa15();
             scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600002"_s}, {u"KQ01_CODDES"_s, u"BIANCHI SRL"_s}});
             lista(u"3"_s, {{4, "25"}}, u"15"_s, u"2025"_s, u"2600002"_s);
             testa(u"15"_s, u"2025"_s);
         },
         u"La bolla numero 15 del 2025 è stata cambiata da un'altra postazione mentre la domanda era aperta: ora è "
         "del cliente BIANCHI SRL. Non è stata eliminata."_s,
         {u"0/0"_s, u"0/0"_s, u"15/2025"_s}},
        {"another list put on it",
         [this] { lista(u"3"_s, {{4, "25"}}, u"15"_s, u"2025"_s); },
         u"La bolla numero 15 del 2025 è stata cambiata da un'altra postazione mentre la domanda era aperta: i suoi "
         "packing list sono cambiati. Non è stata eliminata."_s,
         {u"15/2025"_s, u"15/2025"_s, u"15/2025"_s}},
        {"deleted", eliminaLa15,
         u"La bolla numero 15 del 2025 è stata eliminata da un'altra postazione mentre la domanda era aperta."_s,
         {u"0/0"_s, u"0/0"_s, u"<no row>"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        prompt.shown.clear();
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.title == u"ATTENZIONE!"_s)
                c.altraPostazione();
        };
        prompt.answer(Answer::Yes);
        EXPECT_EQ(EliminaBolla(conn(), u"15"_s, u"2025"_s, false, QDate(2025, 3, 3)), EsitoEliminazioneBolla::Cambiata);
        prompt.whileShown = nullptr;
        EXPECT_EQ(messaggi(), (QStringList{u"Sei sicuro di voler eliminare la bolla numero 15 del cliente ROSSI SPA?"_s,
                                           c.messaggio}));
        EXPECT_EQ((QStringList{bollaDi(u"1"_s), bollaDi(u"2"_s), bollaDi(u"3"_s)}), c.bolleDelleListe);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s), c.bolleDelleListe[2] == u"15/2025"_s ? 1 : 0);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ10_MEMORIA"_s), 0);
    }
}

TEST_P(DdtEliminazione, TheYearsHighestNumberIsGivenAgain)
{
    prompt.answer(Answer::Yes);
    testa(u"16"_s, kDdtAnno);
    testa(u"17"_s, kDdtAnno);
    ASSERT_EQ(EliminaBolla(conn(), u"17"_s, kDdtAnno, false), EsitoEliminazioneBolla::Eliminata);
    lista(u"9"_s, {{9, "1"}});
    EXPECT_EQ(cmdFINE(conn(), richiesta({u"9"_s})).bolle.value(0).numero, u"17"_s);
}

TZ_INSTANTIATE_DB_TEST(DdtEliminazione);

// ---- Number and date change -------------------------------------------------------

class DdtCambioNumero : public DdtTest {
protected:
    void SetUp() override
    {
        DdtTest::SetUp();
        testa(u"15"_s, u"2025"_s);
        testa(u"16"_s, u"2025"_s);
        testa(u"15"_s, u"2024"_s);
        lista(u"1"_s, {{1, "25"}}, u"15"_s, u"2025"_s);
        lista(u"2"_s, {{2, "25"}}, u"15"_s, u"2025"_s);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_BOLLAD = ?"_s, {DbValue(QDate(2025, 3, 1))}));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_DATA_LAV = ?"_s, {DbValue(QDate(2025, 3, 2))}));
    }
};

TEST_P(DdtCambioNumero, Cases)
{
    const QString duplicato =
        u"ESISTE GIA' UNA BOLLA CON IL NUMERO SELEZIONATO. Non è possibile creare due bolle con lo stesso numero"_s;
    struct Caso {
        const char *nome;
        QString numero, anno, data;
        bool dorvalin;
        bool ok;
        QStringList messaggi;
        QString bollaLista;      // "number/year" of list 1 afterwards
        QDate dataLista;
        bool listaSenzaTesta = false; // a list still on note 40/2025, its head deleted by hand
        QString altrove = {};         // "number/year" another workstation gave note 15/2025 first
        bool rifattaAltrove = false;  // another workstation deleted the head loaded and made a new one at 15/2025
    } casi[] = {
        {"date only", u"15"_s, u"2025"_s, u"10/03/2025"_s, false, true, {}, u"15/2025"_s, QDate(2025, 3, 10)},
        {"number taken in the year", u"16"_s, u"2025"_s, u"10/03/2025"_s, false, false, {duplicato}, u"15/2025"_s,
         QDate(2025, 3, 3)},
        {"number taken in the other year", u"15"_s, u"2024"_s, u"10/03/2025"_s, false, false, {duplicato},
         u"15/2025"_s, QDate(2025, 3, 3)},
        {"a free number", u"40"_s, u"2025"_s, u"03/03/2025"_s, false, true, {}, u"40/2025"_s, QDate(2025, 3, 3)},
        {"a number lists of a head deleted by hand still carry", u"40"_s, u"2025"_s, u"03/03/2025"_s, false, false,
         {duplicato}, u"15/2025"_s, QDate(2025, 3, 3), true},
        {"a date that is no date", u"40"_s, u"2025"_s, u"31/02/2025"_s, false, false,
         {u"La data della bolla non è valida: \"31/02/2025\"."_s}, u"15/2025"_s, QDate(2025, 3, 3)},
        {"a number that is no number", u"4a"_s, u"2025"_s, u"03/03/2025"_s, false, false,
         {u"Il numero della bolla deve essere un numero intero maggiore di 0 e l'anno di quattro cifre."_s},
         u"15/2025"_s, QDate(2025, 3, 3)},
        {"Dorvalin: before the customer's note", u"15"_s, u"2025"_s, u"28/02/2025"_s, true, false,
         {u"Non è possibile assegnare una data ddt antecedente alla data della bolla cliente"_s}, u"15/2025"_s,
         QDate(2025, 3, 3)},
        {"Dorvalin: before the inspection", u"15"_s, u"2025"_s, u"01/03/2025"_s, true, false,
         {u"Non è possibile assegnare una data ddt antecedente alla data di lavorazione delle pezze"_s}, u"15/2025"_s,
         QDate(2025, 3, 3)},
        {"Dorvalin: the inspection day passes", u"15"_s, u"2025"_s, u"02/03/2025"_s, true, true, {}, u"15/2025"_s,
         QDate(2025, 3, 2)},
        {"elsewhere no date check", u"15"_s, u"2025"_s, u"01/01/2025"_s, false, true, {}, u"15/2025"_s,
         QDate(2025, 1, 1)},
        {"renumbered at another workstation since it was loaded", u"40"_s, u"2025"_s, u"03/03/2025"_s, false, false,
         {u"La bolla 15/2025 non esiste più: è stata eliminata o rinumerata da un'altra postazione. Nulla è stato "
          "cambiato."_s},
         u"41/2025"_s, QDate(2025, 3, 3), false, u"41/2025"_s},
        {"deleted and made again at its number at another workstation since it was loaded", u"40"_s, u"2025"_s,
         u"03/03/2025"_s, false, false,
         {u"La bolla 15/2025 è stata eliminata e creata di nuovo da un'altra postazione dopo che è stata aperta qui. "
          "Nulla è stato cambiato."_s},
         u"15/2025"_s, QDate(2025, 3, 3), false, {}, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        prompt.shown.clear();
        if (c.listaSenzaTesta)
            lista(u"9"_s, {{9, "5"}}, u"40"_s, u"2025"_s);
        // The head as the page loaded it, before any other workstation.
        RichiestaCambioNumero r{u"15"_s, u"2025"_s, c.numero, c.anno, c.data, c.dorvalin};
        r.idTesta = NullInLong(valore(u"SELECT KQ16_ID FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = '15' AND "
                                      "KQ16_ANNO = '2025'"_s));
        if (!c.altrove.isEmpty()) {
            const QStringList na = c.altrove.split(u'/');
            ASSERT_TRUE(CmdModiNum(conn(), {u"15"_s, u"2025"_s, na[0], na[1], u"03/03/2025"_s, false}).ok);
        }
        if (c.rifattaAltrove) {
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ16_BROGLIACCIO WHERE KQ16_ID = ?"_s, {r.idTesta}));
            testa(u"15"_s, u"2025"_s);
        }
        const EsitoCambioNumero e = CmdModiNum(conn(), r);
        if (c.listaSenzaTesta) {
            EXPECT_EQ(bollaDi(u"9"_s), u"40/2025"_s);
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9"_s));
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '9'"_s));
        }
        EXPECT_EQ(e.ok, c.ok);
        EXPECT_EQ(e.duplicato, c.messaggi == QStringList{duplicato});
        EXPECT_EQ(messaggi(), c.messaggi);
        EXPECT_EQ(bollaDi(u"1"_s), c.bollaLista);
        EXPECT_EQ(bollaDi(u"2"_s), c.bollaLista);
        EXPECT_EQ(NullInData(valore(u"SELECT KQ04_DATA_B FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '2'"_s)).date(),
                  c.dataLista);
        const QStringList nb = c.bollaLista.split(u'/');
        EXPECT_EQ(NullInData(valore(u"SELECT KQ16_DATA FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = ? AND KQ16_ANNO = ?"_s,
                                    {nb[0], nb[1]}))
                      .date(),
                  c.dataLista);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s), 3);
        // Back to note 15/2025 of 3 March.
        RichiestaCambioNumero indietro{nb[0], nb[1], u"15"_s, u"2025"_s, u"03/03/2025"_s, false};
        prompt.shown.clear();
        ASSERT_TRUE(CmdModiNum(conn(), indietro).ok);
    }
}

// On a "Dorvalin" installation each date check looks only at the dates the
// note's work orders and pieces have: a missing one is no bar, and the
// day itself passes.
TEST_P(DdtCambioNumero, DorvalinChecksTheDatesThereAre)
{
    const QString primo = u"Non è possibile assegnare una data ddt antecedente alla data della bolla cliente"_s;
    const QString secondo =
        u"Non è possibile assegnare una data ddt antecedente alla data di lavorazione delle pezze"_s;
    const struct {
        const char *nome;
        QDate bollaCliente, lavorazione;
        QString data;
        QStringList messaggi;
        bool illeggibili = false; // the work orders cannot be read
    } casi[] = {
        {"the customer's note day passes", QDate(2025, 3, 1), QDate(), u"01/03/2025"_s, {}},
        {"a day before the customer's note", QDate(2025, 3, 1), QDate(), u"28/02/2025"_s, {primo}},
        {"no customer's note date: the inspection still counts", QDate(), QDate(2025, 3, 2), u"01/03/2025"_s,
         {secondo}},
        {"no dates at all", QDate(), QDate(), u"01/01/2025"_s, {}},
        {"dates that cannot be read are no pass", QDate(2025, 3, 1), QDate(), u"28/02/2025"_s,
         {u"Controllo delle date della bolla non riuscito: nulla è stato cambiato."_s}, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_BOLLAD = ?"_s,
                                       {c.bollaCliente.isValid() ? DbValue(c.bollaCliente) : DbValue()}));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_DATA_LAV = ?"_s,
                                       {c.lavorazione.isValid() ? DbValue(c.lavorazione) : DbValue()}));
        prompt.shown.clear();
        if (c.illeggibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_SCHEDE RENAME TO KQ01_ALTRE"_s));
        }
        RichiestaCambioNumero r{u"15"_s, u"2025"_s, u"15"_s, u"2025"_s, c.data, true};
        EXPECT_EQ(CmdModiNum(conn(), r).ok, c.messaggi.isEmpty());
        if (c.illeggibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_ALTRE RENAME TO KQ01_SCHEDE"_s));
            // The engine's own text follows, in brackets.
            ASSERT_EQ(prompt.shown.size(), 1);
            prompt.shown[0].text = prompt.shown[0].text.section(u" ("_s, 0, 0);
        }
        EXPECT_EQ(messaggi(), c.messaggi);
        EXPECT_EQ(NullInData(valore(u"SELECT KQ04_DATA_B FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '1'"_s)).date(),
                  c.messaggi.isEmpty() ? NullInData(DbValue(c.data)).date() : QDate(2025, 3, 3));
        RichiestaCambioNumero indietro{u"15"_s, u"2025"_s, u"15"_s, u"2025"_s, u"03/03/2025"_s, false};
        ASSERT_TRUE(CmdModiNum(conn(), indietro).ok);
    }
}

TEST_P(DdtCambioNumero, ANoteWithoutListsChangesItsHeadAlone)
{
    RichiestaCambioNumero r{u"16"_s, u"2025"_s, u"30"_s, u"2025"_s, u"05/03/2025"_s, false};
    ASSERT_TRUE(CmdModiNum(conn(), r).ok);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = '30'"_s), 1);
    EXPECT_EQ(bollaDi(u"1"_s), u"15/2025"_s);
}

TZ_INSTANTIATE_DB_TEST(DdtCambioNumero);

// ---- Stock movement ---------------------------------------------------------------

class DdtMagazzino : public DdtTest {
protected:
    void SetUp() override
    {
        DdtTest::SetUp();
        testa(u"15"_s, u"2025"_s);
        // Three pieces of one work order on two lists; list "2" holds the first.
        lista(u"2"_s, {{1, "10"}}, u"15"_s, u"2025"_s);
        lista(u"1"_s, {{2, "20"}, {3, "30"}}, u"15"_s, u"2025"_s);
    }
    NotaMagazzino nota(const QString &numero = u"15"_s) { return {numero, u"2025"_s, u"03/03/2025"_s, QDate(2025, 3, 5)}; }
};

TEST_P(DdtMagazzino, OneRowPerPieceInListOrder)
{
    prompt.answer(Answer::Yes);
    EXPECT_EQ(generaGiacenza(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(messaggi(), (QStringList{u"Creo il movimento di logistica?"_s, u"Movimento creato"_s}));
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ27_Descrizione, KQ27_DDTIN_quantPZ, KQ27_Ccar_Quant, KQ27_TipoStoc, KQ27_DDTIN_numero, "
                       "KQ27_CodCli, KQ27_CodArt4, KQ27_DDTIN_mittente, KQ27_Stato, KQ27_NatoDa_Mov, KQ27_DDTIN_UMIS, "
                       "KQ27_klog, KQ27_DDTIN_quant FROM KQ27_SCSTOC ORDER BY KQ27_ID"_s));
    QStringList righe;
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < 13; ++i)
            r << NullInTesto(q.value(i));
        righe << r.join(u'|');
    }
    EXPECT_EQ(righe, (QStringList{u"2|1|20|2025|15|100|2600001|ROSSI SPA|G|Carico Tarno|MT|05/03/2025|100"_s,
                                  u"3|1|30|2025|15|100|2600001|ROSSI SPA|G|Carico Tarno|MT|05/03/2025|100"_s,
                                  u"1|1|10|2025|15|100|2600001|ROSSI SPA|G|Carico Tarno|MT|05/03/2025|100"_s}));
    // A second run asks before replacing; No keeps the rows.
    prompt.shown.clear();
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::No);
    EXPECT_EQ(generaGiacenza(conn(), nota()), EsitoMagazzino::Annullato);
    EXPECT_EQ(messaggi().value(1),
              u"Esiste già un movimento di giacenza legato a questa bolla. Desideri eliminarlo e ricrearlo?"_s);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    EXPECT_EQ(generaGiacenza(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 3);
}

// The movements that cannot be counted are said so; nothing is replaced
// without the question.
TEST_P(DdtMagazzino, AMovementCountThatCannotBeReadIsSaid)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ27_SCSTOC RENAME TO KQ27_ALTROVE"_s));
    prompt.answer(Answer::Yes);
    const EsitoMagazzino e = generaGiacenza(conn(), nota());
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ27_ALTROVE RENAME TO KQ27_SCSTOC"_s));
    EXPECT_EQ(e, EsitoMagazzino::Errore);
    ASSERT_EQ(messaggi().size(), 2);
    EXPECT_TRUE(messaggi().at(1).startsWith(u"Errore nella lettura dei movimenti di giacenza della bolla."_s))
        << messaggi().at(1).toStdString();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 0);
}

TEST_P(DdtMagazzino, OneRowPerGroupMarksThePieces)
{
    prompt.answer(Answer::Yes);
    EXPECT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 1);
    EXPECT_EQ(conta(u"SELECT KQ27_DDTIN_quantPZ FROM KQ27_SCSTOC"_s), 3);
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ27_Ccar_Quant FROM KQ27_SCSTOC"_s)), Amount(60));
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ27_DDTIN_quant FROM KQ27_SCSTOC"_s)), Amount(300));
    EXPECT_EQ(conta(u"SELECT KQ27_IDPATER FROM KQ27_SCSTOC"_s), 0);
    // The group's row names no work order and no progressive: empty texts.
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC WHERE KQ27_CodArt4 = '' AND KQ27_Descrizione = ''"_s), 1);
    const int id = conta(u"SELECT KQ27_ID FROM KQ27_SCSTOC"_s);
    EXPECT_GT(id, 0);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_TarLogisC = ?"_s, {id}), 3);
    // Fully marked: refused, nothing written.
    prompt.shown.clear();
    EXPECT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::GiaCaricato);
    EXPECT_EQ(messaggi(), QStringList{u"Le pezze sono già state messe a magazzino"_s});
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 1);
    // The per-piece run finds the grouped row and replaces it; the marks stay.
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    EXPECT_EQ(generaGiacenza(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 3);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_TarLogisC = ?"_s, {id}), 3);
}

// Groups that differ only in the destination: one row each, and the pieces
// of both take the first saved row's id (the marking leaves the destination
// out). A later run after a new piece joined the note writes every group
// again over all its pieces, and marks only the new one.
TEST_P(DdtMagazzino, GroupsByDestinationAndAPartlyMarkedNote)
{
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600002"_s},
                              {u"KQ01_CLIENTE"_s, u"100"_s},
                              {u"KQ01_CODDES"_s, u"BIANCHI SRL"_s},
                              {u"KQ01_ARTICOLO"_s, u"ART1"_s},
                              {u"KQ01_DISEGNO"_s, u"D1"_s},
                              {u"KQ01_COLORE"_s, u"C1"_s}});
    lista(u"3"_s, {{4, "40"}}, u"15"_s, u"2025"_s, u"2600002"_s);
    prompt.answer(Answer::Yes);
    ASSERT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 2);
    EXPECT_EQ(conta(u"SELECT COUNT(DISTINCT KQ02_TarLogisC) FROM KQ02_PEZZE"_s), 1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_TarLogisC = (SELECT MIN(KQ27_ID) FROM KQ27_SCSTOC)"_s),
              4);

    const int primo = conta(u"SELECT MIN(KQ27_ID) FROM KQ27_SCSTOC"_s);
    lista(u"4"_s, {{5, "50"}}, u"15"_s, u"2025"_s);
    prompt.answer(Answer::Yes);
    ASSERT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 4);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_TarLogisC = ?"_s, {primo}), 4);
    EXPECT_EQ(conta(u"SELECT KQ27_DDTIN_quantPZ FROM KQ27_SCSTOC WHERE KQ27_ID > ? AND KQ27_DDTIN_mittente = 'ROSSI SPA'"_s,
                    {primo + 1}),
              4);
    EXPECT_GT(conta(u"SELECT KQ02_TarLogisC FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s), primo + 1);
}

// A work order without design or colour: its pieces are marked like the
// others, so a second run is refused instead of loading the same goods again.
TEST_P(DdtMagazzino, AWorkOrderWithoutDesignOrColourIsMarkedToo)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_DISEGNO = NULL, KQ01_COLORE = NULL"_s));
    prompt.answer(Answer::Yes);
    ASSERT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE COALESCE(KQ02_TarLogisC, 0) = 0"_s), 0);
    prompt.shown.clear();
    EXPECT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::GiaCaricato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 1);
}

TEST_P(DdtMagazzino, APieceWithASharedNumberStaysUnmarked)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 7 WHERE KQ02_COD_PROG IN (2, 3)"_s));
    prompt.answer(Answer::Yes);
    EXPECT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE COALESCE(KQ02_TarLogisC, 0) = 0"_s), 2);
    // The note stays open for another grouped run.
    prompt.shown.clear();
    prompt.answer(Answer::No);
    EXPECT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::Annullato);
    EXPECT_EQ(messaggi(), QStringList{u"Creo il movimento di logistica?"_s});
}

// Another workstation moves the note's pieces to the warehouse while the
// question is on screen: the Yes writes no second movement of the same goods.
TEST_P(DdtMagazzino, MovedElsewhereWhileTheQuestionIsOpen)
{
    prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
        if (s.text != u"Creo il movimento di logistica?"_s)
            return;
        scrivi(u"KQ27_SCSTOC"_s, {{u"KQ27_DDTIN_numero"_s, u"15"_s}, {u"KQ27_TipoStoc"_s, u"2025"_s}});
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_TarLogisC = (SELECT MAX(KQ27_ID) FROM KQ27_SCSTOC)"_s));
    };
    prompt.answer(Answer::Yes);
    EXPECT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::GiaCaricato);
    prompt.whileShown = nullptr;
    EXPECT_EQ(messaggi(), (QStringList{u"Creo il movimento di logistica?"_s,
                                       u"Le pezze della bolla sono state messe a magazzino da un'altra postazione "
                                       "mentre la domanda era aperta: nessun movimento è stato creato."_s}));
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 1);
    EXPECT_EQ(conta(u"SELECT COUNT(DISTINCT KQ02_TarLogisC) FROM KQ02_PEZZE"_s), 1);
}

TEST_P(DdtMagazzino, ANoteWithoutPieces)
{
    prompt.answer(Answer::Yes);
    EXPECT_EQ(generaGiacenza(conn(), nota(u"99"_s)), EsitoMagazzino::NessunaPezza);
    EXPECT_EQ(messaggi(), QStringList{u"Creo il movimento di logistica?"_s});
    prompt.shown.clear();
    EXPECT_EQ(movimentoLogistica(conn(), nota(u"99"_s)), EsitoMagazzino::GiaCaricato);
    EXPECT_EQ(messaggi(), QStringList{u"Le pezze sono già state messe a magazzino"_s});
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 0);
}

TZ_INSTANTIATE_DB_TEST(DdtMagazzino);

} // namespace
} // namespace tz::test
