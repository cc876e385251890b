// Delivery notes: numbering and creation, their weights, parcels and reasons,
// and what stops a note.
#include "shipping/ddttest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using ddttest::ddtImporto;
using ddttest::DdtPezza;
using ddttest::DdtTest;
using ddttest::kDdtAnno;
using ddttest::kDdtOggi;

// ---- Numbering and creation -----------------------------------------------------

class DdtCreazione : public DdtTest {};

// Text that gives no positive weight falls back to 0.4: empty, "0", "-1" and "abc" alike, so a
// tube weight of zero cannot be asked for. Comma and point read the same, and blanks around the
// number are ignored. This needs no database, so it is a plain TEST.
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

// The values sit on both sides of the limits: 8000 to 8999 inclusive are unworked returns, while
// 7999 and 9000 are already worked ones again.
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

// Each row empties the tables, stores the heads and lists it describes, runs cmdFINE once and
// reads the first note back from the database. Gross is net plus one tube for each parcel: ten
// pieces of 25 give 250 + 10 × 0.4 = 254, or 255 with a tube of 0,5. The tube follows the parcels
// and not the pieces: with 25 + 25 + 10 where the last piece has no number, net is 60, parcels are
// 2 and gross is 60 + 0.8.
TEST_P(DdtCreazione, NumberingWeightsParcelsAndReasons)
{
    // Progressives 1 to 10, 25 each and all with a piece number, so that net, gross and parcels
    // are easy to tell apart: 250, 254 and 10.
    const QList<DdtPezza> dieci = [] {
        QList<DdtPezza> l;
        for (int i = 1; i <= 10; ++i)
            l << DdtPezza{i, "25", true};
        return l;
    }();
    struct Caso {
        const char *nome;
        // The next number is one above the highest value here, not above the count or the last
        // text: "13 " and "20" give 21, "12" and " 13" give 14. Only this year's heads count, so
        // 1, 2 and 7 of the year before still let the new year begin at 1.
        QStringList testeAnno;       // numbers already issued this year
        QStringList testeAnnoPrima;  // numbers of the year before
        // The position gives the list its number, the first being "1". An empty outer list means
        // nothing ticked, which is refused; one empty inner list is a ticked list without pieces,
        // which does get a note with zero weights.
        QList<QList<DdtPezza>> liste; // ticked lists "1", "2", ...
        QString tubo;
        // False puts all the ticked lists on one note; true makes one note for each list, with
        // consecutive numbers such as 5, 6 and 7.
        bool perPl = false;
        // Left empty, the row expects a refusal: no head is added and the checks on the stored
        // note are skipped.
        QStringList numeri;          // created, in order
        // The lowest progressive among all the lists of the note decides. With 8001 in list "1"
        // and 3 in list "2" the lowest is 3, hence worked; with 9001 and 8001 it is 8001, hence
        // unworked.
        QString causale;             // of the first note
        // Weights of the first note alone: one note per list over three lists of 25 expects 25 and
        // 25.4, not 75.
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
        // Numbers written by hand in older years keep their blanks: each
        // still counts by its value, in the order and as a number taken.
        {"a number with a blank after it orders by its value", {u"13 "_s, u"20"_s}, {}, {{{1, "25"}}}, {}, false,
         {u"21"_s}, u"RESO LAVORATO"_s, "25", "25.4", 1, {}},
        {"a number with a blank before it orders by its value", {u"12"_s, u" 13"_s}, {}, {{{1, "25"}}}, {}, false,
         {u"14"_s}, u"RESO LAVORATO"_s, "25", "25.4", 1, {}},
        {"a six-digit number with a blank after it is taken", {u"99999"_s, u"100000 "_s}, {}, {{{1, "25"}}}, {},
         false, {u"100001"_s}, u"RESO LAVORATO"_s, "25", "25.4", 1, {}},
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
        // The rows share one database, so heads or lists left by the row before would shift the
        // numbers expected here.
        for (const char *t : {"DELETE FROM KQ02_PEZZE", "DELETE FROM KQ04_PACKINGLIST", "DELETE FROM KQ16_BROGLIACCIO"})
            ASSERT_TRUE(pulisci.exec(QString::fromLatin1(t)));
        prompt.shown.clear();
        for (const QString &n : c.testeAnno)
            testa(n, kDdtAnno);
        for (const QString &n : c.testeAnnoPrima)
            testa(n, QString::number(kDdtOggi.year() - 1));
        // For note "4" this stores list "94" with a piece of progressive 7004, which keeps it
        // clear of the ticked lists "1", "2" and so on. No head 4 exists, so the number can be
        // seen as taken only through the list: after heads 1 to 3 the new note must be 5.
        for (const auto &[numero, anno] : c.listeSenzaTesta)
            lista(u"9"_s + numero, {{7000 + numero.toInt(), "10"}}, numero, anno);
        QStringList spuntate;
        for (int i = 0; i < c.liste.size(); ++i) {
            lista(QString::number(i + 1), c.liste[i]);
            spuntate << QString::number(i + 1);
        }
        // Everything the row describes has to be stored by now, since cmdFINE takes the numbers,
        // the weights and the state of the lists from the database.
        const EsitoBolla e = cmdFINE(conn(), richiesta(spuntate, c.perPl, c.tubo));
        QStringList numeri;
        for (const BollaCreata &b : e.bolle)
            numeri << b.numero;
        EXPECT_EQ(numeri, c.numeri);
        EXPECT_EQ(messaggi(), c.messaggi);
        // In this table success and at least one note go together. With one note per list that is
        // not a general rule: PerListAFailureKeepsTheNotesBeforeIt ends with a note created and ok
        // false.
        EXPECT_EQ(e.ok, !c.numeri.isEmpty());
        // A note to open is handed back only when a single one was made; with one note per list
        // the user gets the message with the numbers instead.
        EXPECT_EQ(e.daAprire.has_value(), !c.perPl && !c.numeri.isEmpty());
        // Counts the whole year, so it also shows that a refused run leaves no head behind and
        // that a run adds no more heads than it reports.
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO WHERE KQ16_ANNO = ?"_s, {kDdtAnno}),
                  c.testeAnno.size() + c.numeri.size());
        // Without a note there is no first element to take below.
        if (c.numeri.isEmpty())
            continue;
        const BollaCreata &b = e.bolle.first();
        EXPECT_GT(b.id, 0);
        Query q(conn());
        // The year is part of the condition because the number alone is not unique: the first row
        // has a "1" of the year before as well as the new one.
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
        // The id handed back must be that of the stored row, as callers use it to reach the head
        // again.
        EXPECT_EQ(NullInLong(q.value(8)), b.id);
        // The carrier column stays NULL in the new head, which is not the same as an empty text.
        EXPECT_TRUE(q.value(9).isNull());
        // Every ticked list carries its note.
        for (int i = 0; i < c.liste.size(); ++i)
            EXPECT_EQ(bollaDi(QString::number(i + 1)), (c.perPl ? c.numeri[i] : b.numero) + u'/' + kDdtAnno);
        // The link on the list holds the note's date besides its number and year.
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

// One list that can no longer be taken refuses the whole note, so list "1", free and asked for
// first, must end up unlinked too.
TEST_P(DdtCreazione, AListTakenMeanwhileStopsTheNoteAndUsesNoNumber)
{
    lista(u"1"_s, {{1, "25"}});
    lista(u"2"_s, {{2, "25"}}, u"9"_s, kDdtAnno); // put on note 9 by another office
    testa(u"9"_s, kDdtAnno);
    const EsitoBolla e = cmdFINE(conn(), richiesta({u"1"_s, u"2"_s}));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(messaggi(), QStringList{u"Il packing list 2/%1 è stato inserito nella bolla 9/%1 nel frattempo: bolla non creata."_s
                                          .arg(kDdtAnno)});
    // "0/" is how bollaDi shows a list on no note.
    EXPECT_EQ(bollaDi(u"1"_s), u"0/"_s);
    EXPECT_EQ(bollaDi(u"2"_s), u"9/"_s + kDdtAnno);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s), 1);
    // The number was not used up.
    prompt.shown.clear();
    // Head 9 is the highest stored, so 10 is the number the refused note would have had. value(0)
    // gives an empty element if the creation fails, which shows as a mismatch instead of an access
    // beyond the end.
    EXPECT_EQ(cmdFINE(conn(), richiesta({u"1"_s})).bolle.value(0).numero, u"10"_s);
}

// An importer leaves a blank after a list's number: the list it lists is
// the list the note takes, both by the number as stored and as typed.
TEST_P(DdtCreazione, AListStoredWithABlankAfterItsNumberIsLinked)
{
    for (const QString &riga : {u"8 "_s, u"8"_s}) {
        SCOPED_TRACE(riga.toStdString());
        // Emptied on each pass, otherwise the second one would number its note 2 and meet the
        // first one's list.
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

// A list number kept under both spellings ("8" and the importer's "8 ")
// is two lists: the one ticked, as the form gives it with the id it was
// read with, is linked; the other stays a candidate.
TEST_P(DdtCreazione, OfAListNumberKeptUnderBothSpellingsTheOneTickedIsLinked)
{
    for (const QString &spuntata : {u"8 "_s, u"8"_s}) {
        SCOPED_TRACE(spuntata.toStdString());
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        Query(conn()).exec(u"DELETE FROM KQ16_BROGLIACCIO"_s);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s);
        const QString altra = spuntata == u"8"_s ? u"8 "_s : u"8"_s;
        // The id is what tells the two lists apart: the number passed below is trimmed and
        // therefore "8" on both passes.
        const int64_t id = lista(spuntata, {{1, "25"}});
        // The weight differs from the ticked list's on purpose: net would be 40 with the wrong
        // list and 65 with both.
        lista(altra, {{2, "40"}});
        prompt.shown.clear();
        RichiestaBolla r = richiesta({});
        r.liste << ListaPerBolla{spuntata.trimmed(), kDdtAnno, id};
        const EsitoBolla e = cmdFINE(conn(), r);
        ASSERT_TRUE(e.ok) << messaggi().join(u'|').toStdString();
        EXPECT_EQ(bollaDi(spuntata), u"1/"_s + kDdtAnno);
        EXPECT_EQ(bollaDi(altra), u"0/"_s);
        // Weighed from the ticked list's pieces alone.
        EXPECT_EQ(e.bolle[0].pesi.netto, ddtImporto("25"));
    }
}

// The lists were listed for one customer: one another office gave to
// another customer since is not put on this customer's note; the same
// customer kept with the importer's blank after its code still is.
TEST_P(DdtCreazione, AListGivenToAnotherCustomerMeanwhileStopsTheNote)
{
    const struct {
        const char *caso;
        QString destinatario;
        bool creata;
    } casi[] = {
        {"the customer listed", u"100"_s, true},
        {"the customer with the importer's blank", u"100 "_s, true},
        {"another customer", u"200"_s, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        Query(conn()).exec(u"DELETE FROM KQ16_BROGLIACCIO"_s);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s);
        lista(u"1"_s, {{1, "25"}});
        // Stands for the other office: the list exists already and only its customer changes,
        // before cmdFINE runs with the customer the form had listed.
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_DESTINATAR = ?"_s, {c.destinatario}));
        prompt.shown.clear();
        RichiestaBolla r = richiesta({u"1"_s});
        // The customer the lists were listed for; cmdFINE compares it with the one now stored on
        // each list, a blank after the code making no difference.
        r.cliente = u"100"_s;
        const EsitoBolla e = cmdFINE(conn(), r);
        EXPECT_EQ(e.ok, c.creata);
        EXPECT_EQ(bollaDi(u"1"_s), c.creata ? u"1/"_s + kDdtAnno : u"0/"_s);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s), c.creata ? 1 : 0);
        EXPECT_EQ(messaggi(), c.creata ? QStringList()
                                       : QStringList{u"Il packing list 1/%1 è stato assegnato al cliente 200 nel "
                                                     "frattempo: bolla non creata."_s.arg(kDdtAnno)});
    }
}

TEST_P(DdtCreazione, AListNoLongerThereIsNamed)
{
    const EsitoBolla e = cmdFINE(conn(), richiesta({u"44"_s}));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(messaggi(), QStringList{u"Il packing list 44/%1 non esiste più: bolla non creata."_s.arg(kDdtAnno)});
}

// The guasto hook returns false to make the creation fail once the lists are linked and before the
// head is stored. Links and head belong to one unit of work: a list left pointing to a note
// without a head would be lost to later notes and keep its number taken.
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

// With one note per list each note stands on its own. List "1" gets 10, after the existing 9, and
// keeps it; list "2" is refused, and list "3" is not tried although it is free. The refusal is
// shown first, then the numbers that were created, so the user knows which notes exist.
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

// When the year's last number cannot be read as a number there is nothing to count on from. The
// creation stops and quotes the stored value instead of starting again from 1, and the list stays
// free.
TEST_P(DdtCreazione, TheLastNumberOfTheYearNotANumberStopsWithAMessage)
{
    lista(u"1"_s, {{1, "25"}});
    testa(u"A7"_s, kDdtAnno);
    EXPECT_FALSE(cmdFINE(conn(), richiesta({u"1"_s})).ok);
    EXPECT_EQ(messaggi(), QStringList{u"L'ultimo numero di bolla dell'anno %1 (\"A7\") non è un numero: impossibile numerare la nuova bolla."_s
                                          .arg(kDdtAnno)});
    EXPECT_EQ(bollaDi(u"1"_s), u"0/"_s);
}

// As text "99999" sorts after "100000", and numbering by text would give 100000 a second time. The
// highest must be found by value, which leads to 100001.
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
    // Serves the prompts for as long as the object lives, so it has to outlive the threads that
    // may call it; the test joins both before it goes out of scope.
    DdtPromptDueUffici() { setCurrent(this); }
    ~DdtPromptDueUffici() override { setCurrent(nullptr); }
    // Atomic because both threads may count a message at the same moment.
    std::atomic<int> messaggi = 0;

protected:
    // Returns Ok whatever the buttons are, so no thread waits for an answer. The count is what
    // matters: the test expects it to stay at zero.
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

// Lists 1 to 8 go to one thread and 9 to 16 to the other, so they compete for note numbers and not
// for lists. All sixteen creations must succeed without a message: a clash over a number has to be
// settled inside cmdFINE and not shown to the user.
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
        // Connections belong to the thread that opened them, so each thread closes its own before
        // it ends.
        Database::closeThreadConnections();
    };
    std::thread a(ufficio, 1), b(ufficio, kNote + 1);
    // Both threads must be done before the counters and the tables are read.
    a.join();
    b.join();
    EXPECT_EQ(create.load(), 2 * kNote);
    EXPECT_EQ(voce.messaggi.load(), 0);
    EXPECT_EQ(conta(u"SELECT COUNT(DISTINCT KQ16_NUMERO) FROM KQ16_BROGLIACCIO"_s), 2 * kNote);
    EXPECT_EQ(conta(u"SELECT COUNT(DISTINCT KQ04_N_BOLLA) FROM KQ04_PACKINGLIST"_s), 2 * kNote);
}

// The note starts with two pieces of 25. A third one of 10 is then added straight to the list, so
// the stored weights are out of date until the question is answered Yes.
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
    // No gives back an empty optional and leaves the stored head alone, still with 2 parcels.
    EXPECT_FALSE(chiediRicalcoloPesi(conn(), idTesta, e.bolle[0].numero, e.bolle[0].anno, pesoTubo({})));
    EXPECT_EQ(conta(u"SELECT KQ16_COLLI FROM KQ16_BROGLIACCIO"_s), 2);
    prompt.answer(Answer::Yes);
    const auto p = chiediRicalcoloPesi(conn(), idTesta, e.bolle[0].numero, e.bolle[0].anno, pesoTubo({}));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->colli, 3);
    EXPECT_EQ(messaggi(), QStringList(2, u"Si desidera ricalcolare i pesi e il numero dei colli?"_s));
    EXPECT_EQ(conta(u"SELECT KQ16_COLLI FROM KQ16_BROGLIACCIO"_s), 3);
    // 25 + 25 + 10 is 60 net, and three parcels at 0.4 add 1.2.
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ16_PESOLORDO FROM KQ16_BROGLIACCIO"_s)), ddtImporto("61.2"));
    // The head saved, renumbered, then deleted, at another workstation
    // while the question was on screen: a save keeps the weights it
    // stored, and says them; the renumbered head keeps its row and its
    // weights, not those of a number that no longer holds its pieces.
    const QString nonEsiste = u"La bolla non esiste più: è stata eliminata o rinumerata da un'altra postazione. I pesi "
                              "non sono stati ricalcolati."_s;
    // The cases build on each other and their order matters: the head is not restored between
    // them, so "renumbered" still finds the 4 parcels stored by "saved". In the first message the
    // net of 60,00 comes from the recalculation above, 70,00 and 4 from the other workstation.
    const struct {
        const char *caso;
        QStringList altrove;
        QString messaggio;
        QString colli; // stored after
    } casi[] = {
        {"saved", {u"UPDATE KQ16_BROGLIACCIO SET KQ16_PESOLORDO = 70, KQ16_COLLI = 4"_s},
         u"La bolla è stata salvata da un'altra postazione mentre la domanda era aperta: i pesi non sono stati "
         "ricalcolati. Ora riporta: Netto Kg. 60,00, Lordo Kg. 70,00, Numero Colli 4."_s,
         u"4"_s},
        {"renumbered", {u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = '99'"_s,
                        u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '99'"_s}, nonEsiste, u"4"_s},
        {"deleted", {u"DELETE FROM KQ16_BROGLIACCIO"_s}, nonEsiste, u"<no row>"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        // The count of the head as the page loaded it.
        const int64_t versione = conta(u"SELECT COALESCE(KQ16_VERSIONE, 0) FROM KQ16_BROGLIACCIO"_s);
        // The changes run before the call, not during the question. Passing the count read earlier
        // is what makes them look like changes made since the page was loaded.
        for (const QString &sql : c.altrove)
            ASSERT_TRUE(Query(conn()).exec(sql));
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        // Even after Yes the result is empty, so the caller gets no weights to show that were not
        // stored.
        EXPECT_FALSE(
            chiediRicalcoloPesi(conn(), idTesta, e.bolle[0].numero, e.bolle[0].anno, pesoTubo({}), versione));
        EXPECT_EQ(messaggi(), (QStringList{u"Si desidera ricalcolare i pesi e il numero dei colli?"_s, c.messaggio}));
        EXPECT_EQ(testo(u"SELECT KQ16_COLLI FROM KQ16_BROGLIACCIO"_s), c.colli);
    }
}

// Inserts straight into the table, past the numbering of cmdFINE, to show that the unique index is
// the last guard. The result marks a duplicate apart from other failures, so a caller can tell a
// taken number from a real error.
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
    // The %1 is filled with the year at the insert below. Inside this test the name hides the
    // fixture's function that stores a head.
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
        // Stores the same year and number twice, which makes the unique index impossible to
        // create; ensure then has to report failure and keep the old index.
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
            // ensure completes a whole group of tables, not a single one.
            const QString gruppo = def->group;
            {
                // Puts the table back into its older state. The unique index is dropped before the
                // rows go in, as it would refuse the second row of a doubled pair. For the lists
                // the insert takes the highest key plus one, so only year and number are doubled.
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
                // Names are compared in capitals, so the letter case the engine reports makes no
                // difference, and other indexes of the table are ignored.
                while (q.next())
                    if (const QString n = q.value(0).text().toUpper(); n == t.vecchio || n == t.unico)
                        indici << n;
                // Exactly one of the two may be left: both together would mean the old one was not
                // dropped, none that the look-ups lost their index.
                EXPECT_EQ(indici, QStringList{c.restaVecchio ? t.vecchio : t.unico});
            }
            // This also prepares the next case, which begins by dropping the unique index and so
            // needs it to exist.
            if (!c.completata) { // the rows set right, the unique index follows
                Transaction tx(conn());
                tx.exec(u"DELETE FROM "_s + t.nome);
                ASSERT_TRUE(tx.commit());
                EXPECT_TRUE(SchemaRegistry::instance().ensure(conn(), gruppo));
            }
        }
}

// Needed for the TEST_P cases of DdtCreazione to run at all; the two plain TESTs at the top do not
// depend on it.
TZ_INSTANTIATE_DB_TEST(DdtCreazione);

} // namespace
} // namespace tz::test
