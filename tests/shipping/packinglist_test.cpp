// Packing lists on both engines: numbering, drafts, extraction and packing
// data (the composition: packinglist_composizione_test.cpp; the deletion:
// packinglist_eliminazione_test.cpp).
#include "packinglisttest.h"
#include "shipping/packinglist/form/formpl.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <thread>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// ---- Numbering ---------------------------------------------------------------

class PackingListNumerazione : public PackingListTest {};

TEST_P(PackingListNumerazione, TheNextNumberFollowsTheLastListCreatedInTheYear)
{
    struct Caso {
        const char *nome;
        QList<std::pair<QString, DbValue>> liste; // year, number, in creation order
        QString atteso;
    };
    const QString altro = QString::number(kPlOggi.year() - 1);
    const QList<Caso> casi = {
        {"none", {}, u"1"_s},
        {"after 41", {{kPlAnno, u"41"_s}}, u"42"_s},
        {"creation order, not the highest", {{kPlAnno, u"30"_s}, {kPlAnno, u"12"_s}}, u"13"_s},
        {"12 then 9 gives 10", {{kPlAnno, u"12"_s}, {kPlAnno, u"9"_s}}, u"10"_s},
        {"a number given already is skipped", {{kPlAnno, u"10"_s}, {kPlAnno, u"12"_s}, {kPlAnno, u"9"_s}}, u"11"_s},
        // An importer leaves a blank after a number: it is given all the same.
        {"a number given already with a blank after it is skipped",
         {{kPlAnno, u"10 "_s}, {kPlAnno, u"12"_s}, {kPlAnno, u"9"_s}}, u"11"_s},
        {"extracted part last", {{kPlAnno, u"12"_s}, {kPlAnno, u"x12A"_s}}, u"13"_s},
        {"only 0, RNL, blank, draft",
         {{kPlAnno, u"0"_s}, {kPlAnno, u"RNL2600001-1"_s}, {kPlAnno, u"  "_s}, {kPlAnno, DbValue()}},
         u"1"_s},
        {"other years never count", {{altro, u"50"_s}}, u"1"_s},
        {"RNL after a number", {{kPlAnno, u"7"_s}, {kPlAnno, u"RNL2600001-2"_s}, {kPlAnno, u"x7D"_s}}, u"8"_s},
        // The number column compares case-blind on both engines: a prefix
        // kept in the other case is still a return list or an extracted part.
        {"return list and extracted part in the other case",
         {{kPlAnno, u"7"_s}, {kPlAnno, u"rnl2600001-2"_s}, {kPlAnno, u"X7D"_s}}, u"8"_s},
    };
    for (const Caso &c : casi) {
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        for (const auto &[anno, numero] : c.liste)
            lista(anno, numero);
        Transaction tx(conn());
        QString errore;
        EXPECT_EQ(prossimoNumeroPL(tx, kPlAnno, &errore).value_or(u"<none>"_s), c.atteso) << c.nome << " " << errore.toStdString();
    }
}

TEST_P(PackingListNumerazione, TheIndexRefusesASecondListWithTheSameNumber)
{
    lista(kPlAnno, u"5"_s);
    const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s)
                               .insert(conn(), {{u"KQ04_ANNO"_s, kPlAnno}, {u"KQ04_NUMERO"_s, u"5"_s}});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.duplicate);
}

TEST_P(PackingListNumerazione, TwoWorkstationsNumberingAtOnceNeverShareANumber)
{
    constexpr int kGiri = 15;
    std::atomic<int> falliti = 0;
    auto postazione = [&] {
        for (int i = 0; i < kGiri; ++i) {
            bool fatto = false;
            for (int tentativo = 0; tentativo < 20 && !fatto; ++tentativo) {
                Transaction tx(conn());
                const auto n = prossimoNumeroPL(tx, kPlAnno);
                if (!n)
                    continue;
                const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                           .insert(tx, {{u"KQ04_ANNO"_s, kPlAnno}, {u"KQ04_NUMERO"_s, *n}});
                fatto = r.ok && tx.commit();
            }
            if (!fatto)
                ++falliti;
        }
        Database::closeThreadConnections();
    };
    std::thread a(postazione), b(postazione);
    a.join();
    b.join();
    EXPECT_EQ(falliti.load(), 0);
    EXPECT_EQ(conta(u"SELECT COUNT(DISTINCT KQ04_NUMERO) FROM KQ04_PACKINGLIST"_s), 2 * kGiri);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 2 * kGiri);
}

TEST(PackingListEstrazione, TheBaseAndFirstLetterOfAnExtraction)
{
    struct Caso {
        QString numero, scelta, base;
        QChar lettera;
    } casi[] = {
        {u"12"_s, u"1"_s, u"12"_s, u'A'}, {u"12"_s, u"2"_s, u"12"_s, u'B'}, {u"12"_s, u"3"_s, u"12"_s, u'C'},
        {u"12"_s, u"5"_s, u"12"_s, u'C'}, {u"12"_s, u"4"_s, u"12"_s, u'D'}, {u"12"_s, u""_s, u"12"_s, u'D'},
        {u"12"_s, u" 2 "_s, u"12"_s, u'B'}, {u"x12A"_s, u"1"_s, u"12"_s, u'D'}, {u"x12A "_s, u""_s, u"12"_s, u'D'},
        {u"X12"_s, u"1"_s, u"X12"_s, u'A'}, {u"12 "_s, u"2"_s, u"12"_s, u'B'}, {u" 12"_s, u"1"_s, u"12"_s, u'A'},
        {u" x12A"_s, u"1"_s, u"12"_s, u'D'},
    };
    for (const Caso &c : casi) {
        const BaseEstrazione b = baseEstrazione(c.numero, c.scelta);
        EXPECT_EQ(b.base, c.base) << c.numero.toStdString() << "/" << c.scelta.toStdString();
        EXPECT_EQ(b.lettera, c.lettera) << c.numero.toStdString() << "/" << c.scelta.toStdString();
    }
}

TEST_P(PackingListNumerazione, AnExtractionTakesTheFirstFreeLetter)
{
    struct Caso {
        const char *nome;
        QStringList esistenti;
        QString numero, scelta, atteso;
    } casi[] = {
        {"grade 2, B free", {}, u"12"_s, u"2"_s, u"x12B"_s},
        {"grade 1 while x12A exists", {u"x12A"_s}, u"12"_s, u"1"_s, u"x12D"_s},
        {"D taken too", {u"x12A"_s, u"x12D"_s}, u"12"_s, u"1"_s, u"x12E"_s},
        {"B taken with a blank after it", {u"x12B "_s}, u"12"_s, u"2"_s, u"x12D"_s},
        {"no grade", {}, u"12"_s, u""_s, u"x12D"_s},
        {"re-extraction of x12A", {u"x12A"_s}, u"x12A"_s, u"1"_s, u"x12D"_s},
        {"re-extraction, D and E taken", {u"x12A"_s, u"x12D"_s, u"x12E"_s}, u"x12A"_s, u""_s, u"x12F"_s},
    };
    for (const Caso &c : casi) {
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        for (const QString &n : c.esistenti)
            lista(kPlAnno, n);
        Transaction tx(conn());
        EXPECT_EQ(numeroEstrazioneLibero(tx, kPlAnno, baseEstrazione(c.numero, c.scelta)).value_or(u"<none>"_s), c.atteso)
            << c.nome;
    }
}

TEST(PackingListPortale, ThePortalNameOfEachPreset)
{
    EXPECT_EQ(nomePortalePL(u"/p/pkl/"_s, u"2024"_s, u"37"_s, u""_s), u"/p/pkl/2024-000037.pdf"_s);
    EXPECT_EQ(nomePortalePL(u"/p/pkl/"_s, u"2024"_s, u"37"_s, u"B"_s), u"/p/pkl/2024-000037B.pdf"_s);
    EXPECT_EQ(nomePortalePL(u"/p/PKL"_s, u"2024"_s, u"1234567"_s, u"E"_s), u"/p/PKL2024-1234567E.pdf"_s);
}

TZ_INSTANTIATE_DB_TEST(PackingListNumerazione);

// ---- Drafts, extraction, packing data -------------------------------------------

class PackingListGestione : public PackingListTest {};

TEST_P(PackingListGestione, DraftsAreCleanedPerWorkstation)
{
    scheda(u"2600001"_s, u"C"_s);
    const QDateTime adesso = QDateTime::currentDateTime();
    struct Bozza {
        QString postazione;
        QDateTime creato;
        bool rimossa;
    } bozze[] = {
        {u"PC1"_s, adesso, true},
        {u"PC2"_s, adesso.addSecs(-3600), false},
        {u"PC2"_s, adesso.addDays(-2), true},
    };
    QList<int64_t> id;
    int prog = 1;
    for (const Bozza &b : bozze) {
        id << lista(QString(), DbValue(), {{u"KQ04_POSTAZIONE"_s, b.postazione}, {u"KQ04_CREATO"_s, b.creato}});
        pezza(u"2600001"_s, prog++, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(id.last())}});
    }
    const int64_t definitiva = lista(kPlAnno, u"3"_s);
    pezza(u"2600001"_s, prog++, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(definitiva)}});
    pezza(u"2600001"_s, prog++, {{u"KQ02_NUM_PACKL_KQ04"_s, 99999}}); // its list is gone

    // The form's load frees the pieces only.
    EXPECT_EQ(pulisciBozze(conn(), u"PC1"_s, false, adesso).value_or(-1), 3);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 4);
    EXPECT_EQ(linkPezza(u"2600001"_s, 2), QString::number(id[1]));
    // The wizard's first step deletes them too.
    Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_COD_PROG = 1"_s, {idPL(id[0])});
    EXPECT_EQ(pulisciBozze(conn(), u"PC1"_s, true, adesso).value_or(-1), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {idPL(id[i])}),
                  bozze[i].rimossa ? 0 : 1)
            << i;
    EXPECT_EQ(linkPezza(u"2600001"_s, 4), QString::number(definitiva));
}

TEST_P(PackingListGestione, ExtractionMovesTheTickedPiecesInOneGo)
{
    scheda(u"2600001"_s, u"S"_s);
    const int64_t vecchia = lista(kPlAnno, u"12"_s, {{u"KQ04_DESTINATAR"_s, u"100"_s}, {u"KQ04_COLLI"_s, 4}});
    for (int p = 1; p <= 4; ++p)
        pezza(u"2600001"_s, p, {{u"KQ02_SCELTA"_s, p <= 2 ? 2 : 1}, {u"KQ02_NUM_PACKL_KQ04"_s, idPL(vecchia)}});
    // The grade filter is a grade as typed: one that is no number selects
    // no piece (never the pieces of grade 0).
    pezza(u"2600001"_s, 6, {{u"KQ02_SCELTA"_s, 0}, {u"KQ02_NUM_PACKL_KQ04"_s, idPL(vecchia)}});
    const struct {
        const char *scelta;
        QStringList pezze;
    } filtri[] = {{"2", {u"1"_s, u"2"_s}}, {" 2 ", {u"1"_s, u"2"_s}}, {"0", {u"6"_s}}, {"A", {}}, {"", {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"6"_s}}};
    for (const auto &f : filtri) {
        QStringList pezze;
        for (const PezzaWizard &p : pezzeDellaLista(conn(), kPlAnno, u"12"_s, QString::fromLatin1(f.scelta), false)
                                        .value_or(QList<PezzaWizard>{}))
            pezze << p.idPezza;
        EXPECT_EQ(pezze, f.pezze) << f.scelta;
    }
    Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 6"_s);
    auto caricate = pezzeDellaLista(conn(), kPlAnno, u"12"_s, u"2"_s, false);
    ASSERT_TRUE(caricate);
    ASSERT_EQ(caricate->size(), 2);
    RichiestaEstrazione r{kPlAnno, u"12"_s, u"2"_s, {}, false, kPlAnno, u"12"_s};
    for (const PezzaWizard &p : *caricate)
        r.pezze << RigaPezzo{p.dispo, p.idPezza, p.scelta, true};
    EXPECT_EQ(estraiPezze(conn(), r).value_or(u""_s), u"x12B"_s);
    EXPECT_EQ(messaggi().value(0), u"PackingList creato \rx12B"_s);
    const int64_t nuova = NullInValuta(valore(u"SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = 'x12B'"_s)).wholePart();
    EXPECT_EQ(linkPezza(u"2600001"_s, 1), QString::number(nuova));
    EXPECT_EQ(linkPezza(u"2600001"_s, 3), QString::number(vecchia));
    EXPECT_EQ(testo(u"SELECT KQ04_COLLI FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {idPL(vecchia)}), u"2"_s);
    EXPECT_EQ(testo(u"SELECT KQ04_COLLI FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {idPL(nuova)}), u"2"_s);
    EXPECT_EQ(testo(u"SELECT KQ04_DESTINATAR FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {idPL(nuova)}), u"100"_s);

    // Pieces no longer on the list named: nothing moves, nothing is created.
    prompt.shown.clear();
    r.scelta = u"1"_s;
    EXPECT_FALSE(estraiPezze(conn(), r));
    EXPECT_EQ(messaggi(), QStringList{u"La pezza 1 della disposizione 2600001 è ora nel packing list x12B: un'altra "
                                      "postazione l'ha spostata dopo il caricamento delle pezze. Nessuna pezza è stata "
                                      "estratta: premere \"Seleziona\" per caricarle di nuovo."_s});
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 2);
    // A list that does not exist: silence.
    prompt.shown.clear();
    r.numero = u"13"_s;
    EXPECT_FALSE(estraiPezze(conn(), r));
    EXPECT_EQ(messaggi(), QStringList());

    // The number changed after loading to another list: refused as such,
    // so neither list changes and no "x" list is made.
    const int64_t altra = lista(kPlAnno, u"14"_s, {{u"KQ04_DESTINATAR"_s, u"100"_s}, {u"KQ04_COLLI"_s, 1}});
    pezza(u"2600001"_s, 5, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(altra)}});
    prompt.shown.clear();
    RichiestaEstrazione cambiata{kPlAnno, u"14"_s, u""_s, {{u"2600001"_s, u"3"_s, u"1"_s, true}}, false, kPlAnno, u"12"_s};
    EXPECT_FALSE(estraiPezze(conn(), cambiata));
    EXPECT_EQ(messaggi(), QStringList{u"Il packing list 14 del %1 non è quello caricato (12 del %1): premere \"Seleziona\" "
                                      "per caricarlo. Nessuna pezza è stata estratta."_s.arg(kPlAnno)});
    EXPECT_EQ(linkPezza(u"2600001"_s, 3), QString::number(vecchia));
    EXPECT_EQ(testo(u"SELECT KQ04_COLLI FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {idPL(altra)}), u"1"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO LIKE 'x14%'"_s), 0);
}

// An importer leaves a blank after a list's number, or after the work
// order's code in its pieces: the list typed is loaded, its pieces move.
TEST_P(PackingListGestione, ExtractionOfAListOrPieceStoredWithABlank)
{
    scheda(u"2600001"_s, u"S"_s);
    const struct {
        const char *nome;
        QString numero, dispo;
        QString anno = kPlAnno;         // as typed in the year field
        QStringList esistenti = {};     // extracted parts of the year already there
        QString atteso = u"x12D"_s;
        QString digitato = u"12"_s;     // the number as typed in the number field
    } casi[] = {
        {"list number with a blank", u"12 "_s, u"2600001"_s},
        {"work order with a blank in the pieces", u"12"_s, u"2600001 "_s},
        // The year typed with a blank finds the list; its free letters are
        // those of the list's year.
        {"year typed with a blank, D taken", u"12"_s, u"2600001"_s, kPlAnno + u' ', {u"x12D"_s}, u"x12E"_s},
        // The number typed with a blank finds the list; the new number is
        // the list's, with no blank inside it.
        {"number typed with a blank after it", u"12"_s, u"2600001"_s, kPlAnno, {}, u"x12D"_s, u"12 "_s},
        {"number typed with a blank before it, D taken", u"12"_s, u"2600001"_s, kPlAnno, {u"x12D"_s}, u"x12E"_s,
         u" 12"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s);
        prompt.shown.clear();
        const int64_t vecchia = lista(kPlAnno, c.numero, {{u"KQ04_DESTINATAR"_s, u"100"_s}, {u"KQ04_COLLI"_s, 2}});
        for (const QString &n : c.esistenti)
            lista(kPlAnno, n);
        for (int p = 1; p <= 2; ++p)
            pezza(c.dispo, p, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(vecchia)}});
        const auto caricate = pezzeDellaLista(conn(), c.anno, c.digitato, u""_s, false);
        ASSERT_TRUE(caricate);
        ASSERT_EQ(caricate->size(), 2);
        RichiestaEstrazione r{c.anno, c.digitato, u""_s, {}, false, c.anno, c.digitato};
        r.pezze << RigaPezzo{caricate->at(0).dispo, caricate->at(0).idPezza, caricate->at(0).scelta, true};
        EXPECT_EQ(estraiPezze(conn(), r).value_or(u"<none>"_s), c.atteso) << messaggi().join(u'|').toStdString();
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?"_s, {idPL(vecchia)}), 1);
        EXPECT_EQ(testo(u"SELECT KQ04_COLLI FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {idPL(vecchia)}),
                  u"1"_s);
    }
}

// The rows show each piece's grade, and with a grade filter the letter of
// the new list tells it: a piece another workstation regraded since the
// rows were loaded stays where it is, and nothing moves.
TEST_P(PackingListGestione, ExtractionRefusesAPieceRegradedSinceItWasListed)
{
    scheda(u"2600001"_s, u"S"_s);
    const struct {
        const char *nome;
        const char *filtro;
        DbValue ora;      // piece 2's grade at "Estrapola"
        QString atteso;   // the new number; empty: refused
    } casi[] = {
        {"unchanged", "2", DbValue(2), u"x12B"_s},
        {"regraded", "2", DbValue(1), {}},
        {"ungraded", "2", DbValue(), {}},
        {"regraded, no filter", "", DbValue(3), {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s);
        prompt.shown.clear();
        const int64_t vecchia = lista(kPlAnno, u"12"_s, {{u"KQ04_DESTINATAR"_s, u"100"_s}, {u"KQ04_COLLI"_s, 2}});
        for (int p = 1; p <= 2; ++p)
            pezza(u"2600001"_s, p, {{u"KQ02_SCELTA"_s, 2}, {u"KQ02_NUM_PACKL_KQ04"_s, idPL(vecchia)}});
        const auto caricate = pezzeDellaLista(conn(), kPlAnno, u"12"_s, QString::fromLatin1(c.filtro), false);
        ASSERT_TRUE(caricate);
        ASSERT_EQ(caricate->size(), 2);
        RichiestaEstrazione r{kPlAnno, u"12"_s, QString::fromLatin1(c.filtro), {}, false, kPlAnno, u"12"_s};
        for (const PezzaWizard &p : *caricate)
            r.pezze << RigaPezzo{p.dispo, p.idPezza, p.scelta, true};
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = ? WHERE KQ02_COD_PROG = 2"_s, {c.ora});
        EXPECT_EQ(estraiPezze(conn(), r).value_or(QString()), c.atteso);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?"_s, {idPL(vecchia)}),
                  c.atteso.isEmpty() ? 2 : 0);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), c.atteso.isEmpty() ? 1 : 2);
        if (c.atteso.isEmpty()) {
            ASSERT_EQ(messaggi().size(), 1);
            EXPECT_TRUE(messaggi()[0].startsWith(u"La pezza 2 della disposizione 2600001 ha ora la scelta"_s))
                << messaggi()[0].toStdString();
        }
    }
}

// A ticked piece that another workstation took off the list after
// "Seleziona" (onto another list, off every list, out of the archive): the
// refusal says where it went, and nothing moves.
TEST_P(PackingListGestione, ExtractionSaysWhereAPieceTakenOffTheListWent)
{
    scheda(u"2600001"_s, u"S"_s);
    const struct {
        const char *nome;
        QString modifica;  // on piece 2 after the loading; %1 the id of list 14
        QString dove;      // how the refusal says where it is now
    } casi[] = {
        {"onto list 14", u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = %1 WHERE KQ02_COD_PROG = 2"_s,
         u"è ora nel packing list 14: un'altra postazione l'ha spostata"_s},
        {"off every list", u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_COD_PROG = 2"_s,
         u"non è più in nessun packing list: un'altra postazione l'ha tolta"_s},
        {"out of the archive", u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 2"_s,
         u"non è più in archivio: un'altra postazione l'ha spostata, rinumerata o eliminata"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s);
        prompt.shown.clear();
        const int64_t vecchia = lista(kPlAnno, u"12"_s, {{u"KQ04_DESTINATAR"_s, u"100"_s}, {u"KQ04_COLLI"_s, 2}});
        const int64_t altra = lista(kPlAnno, u"14"_s, {{u"KQ04_DESTINATAR"_s, u"100"_s}});
        for (int p = 1; p <= 2; ++p)
            pezza(u"2600001"_s, p, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(vecchia)}});
        RichiestaEstrazione r{kPlAnno, u"12"_s, u""_s, {}, false, kPlAnno, u"12"_s};
        for (int p = 1; p <= 2; ++p)
            r.pezze << RigaPezzo{u"2600001"_s, QString::number(p), u"1"_s, true};
        ASSERT_TRUE(Query(conn()).exec(c.modifica.arg(altra)));
        EXPECT_FALSE(estraiPezze(conn(), r));
        ASSERT_EQ(messaggi().size(), 1);
        EXPECT_TRUE(messaggi()[0].startsWith(u"La pezza 2 della disposizione 2600001 "_s + c.dove))
            << messaggi()[0].toStdString();
        EXPECT_EQ(linkPezza(u"2600001"_s, 1), QString::number(vecchia));
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 2);
    }
}

// A list a delivery note holds: the part extracted from it ships on that
// note too, so the note still prints, mails and invoices every piece it
// took (the note finds its lists by number and year). A list on no note
// gives a part on none.
TEST_P(PackingListGestione, ExtractionOfAListOnADeliveryNoteStaysOnIt)
{
    scheda(u"2600001"_s, u"S"_s);
    const QDate giorno(2026, 3, 4);
    const struct {
        const char *nome;
        DbValue bolla, annoBolla, dataBolla;
    } casi[] = {
        {"on delivery note 15", u"15"_s, u"2026"_s, giorno},
        {"on no delivery note", u"0"_s, DbValue(), DbValue()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s);
        prompt.shown.clear();
        const int64_t vecchia =
            lista(kPlAnno, u"12"_s,
                  {{u"KQ04_DESTINATAR"_s, u"100"_s}, {u"KQ04_COLLI"_s, 2}, {u"KQ04_N_BOLLA"_s, c.bolla},
                   {u"KQ04_ANNO_B"_s, c.annoBolla}, {u"KQ04_DATA_B"_s, c.dataBolla}});
        for (int p = 1; p <= 2; ++p)
            pezza(u"2600001"_s, p, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(vecchia)}});
        RichiestaEstrazione r{kPlAnno, u"12"_s, u""_s, {{u"2600001"_s, u"2"_s, u"1"_s, true}}, false, kPlAnno, u"12"_s};
        ASSERT_EQ(estraiPezze(conn(), r).value_or(u"<none>"_s), u"x12D"_s) << messaggi().join(u'|').toStdString();
        const QString sql = u"SELECT %1 FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = ?"_s;
        for (const char *col : {"KQ04_N_BOLLA", "KQ04_ANNO_B", "KQ04_DATA_B"}) {
            const QString k = QString::fromLatin1(col);
            EXPECT_EQ(testo(sql.arg(k), {u"x12D"_s}), testo(sql.arg(k), {u"12"_s})) << col;
        }
        EXPECT_EQ(valore(sql.arg(u"KQ04_ANNO_B"_s), {u"x12D"_s}).isNull(), c.annoBolla.isNull());
    }
}

// "Rimuovi" of the maintenance tab frees the ticked pieces of the list
// "Seleziona" loaded, and only of that list: a piece another workstation
// moved elsewhere meanwhile stays where it went, nothing is freed, and the
// refusal says what changed.
TEST_P(PackingListGestione, RemovalFreesOnlyPiecesStillOnTheLoadedList)
{
    scheda(u"2600001"_s, u"S"_s);
    const struct {
        const char *nome;
        QString modifica;     // after the loading; %1 the id of list 14, %2 the year
        int liberate;         // the count returned; -1: refused
        QString rifiuto = {}; // how the refusal begins
        QString dispo = u"2600001"_s; // as the pieces store it
    } casi[] = {
        {"unchanged", u""_s, 2},
        {"piece 2 moved onto list 14", u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = %1 WHERE KQ02_COD_PROG = 2"_s, -1,
         u"La pezza 2 della disposizione 2600001 è ora nel packing list 14: un'altra postazione l'ha spostata dopo "
         "il caricamento delle pezze. Nessuna pezza è stata rimossa"_s},
        {"piece 2 freed meanwhile", u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_COD_PROG = 2"_s, -1,
         u"La pezza 2 della disposizione 2600001 non è più in nessun packing list: un'altra postazione l'ha tolta"_s},
        {"list 12 deleted and made anew", u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = '99' WHERE KQ04_NUMERO = '12'; "
                                          "INSERT INTO KQ04_PACKINGLIST (KQ04_STATO, KQ04_ANNO, KQ04_NUMERO, KQ04_N_BOLLA) "
                                          "VALUES ('A', '%2', '12', '0')"_s, -1,
         u"La pezza 1 della disposizione 2600001 è ora nel packing list 99"_s},
        {"list 12 deleted", u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '12'"_s, -1,
         u"Il packing list 12 del "_s},
        // The row shows the work order trimmed; the pieces keep the blank
        // an importer left after it.
        {"work order stored with a blank", u""_s, 2, {}, u"2600001 "_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s);
        prompt.shown.clear();
        const int64_t caricata = lista(kPlAnno, u"12"_s, {{u"KQ04_DESTINATAR"_s, u"100"_s}});
        const int64_t altra = lista(kPlAnno, u"14"_s, {{u"KQ04_DESTINATAR"_s, u"100"_s}});
        for (int p = 1; p <= 3; ++p)
            pezza(c.dispo, p, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(caricata)}});
        const auto pezze = pezzeDellaLista(conn(), kPlAnno, u"12"_s, u""_s, false);
        ASSERT_TRUE(pezze);
        QList<RigaPezzo> righe;
        for (const PezzaWizard &p : *pezze)
            righe << RigaPezzo{p.dispo.trimmed(), p.idPezza, p.scelta, p.idPezza != u"3"_s};
        const QString modifica = QString(c.modifica).replace(u"%1"_s, QString::number(altra)).replace(u"%2"_s, kPlAnno);
        for (const QString &sql : modifica.split(u"; "_s, Qt::SkipEmptyParts))
            ASSERT_TRUE(Query(conn()).exec(sql));
        const QString prima =
            testo(u"SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 2"_s);
        EXPECT_EQ(pl::rimuoviPezzeDaPL(conn(), righe, false, kPlAnno, u"12"_s).value_or(-1), c.liberate);
        EXPECT_EQ(linkPezza(c.dispo, 3), QString::number(caricata));
        if (c.liberate < 0) {
            ASSERT_EQ(messaggi().size(), 2);
            EXPECT_TRUE(messaggi()[1].startsWith(c.rifiuto)) << messaggi()[1].toStdString();
            EXPECT_EQ(linkPezza(c.dispo, 1), QString::number(caricata));
            EXPECT_EQ(linkPezza(c.dispo, 2), prima);
        } else {
            EXPECT_EQ(linkPezza(c.dispo, 1), u"0"_s);
            EXPECT_EQ(linkPezza(c.dispo, 2), u"0"_s);
        }
    }
}

// A number kept under both spellings is two work orders, each with its own
// piece of the progressive on the list: a ticked row frees the piece of the
// spelling it was listed from, never its twin.
TEST_P(PackingListGestione, RemovalFreesThePieceOfTheSpellingTicked)
{
    const QString senza = u"2600001"_s, con = u"2600001 "_s;
    for (const QString &spuntata : {senza, con}) {
        SCOPED_TRACE('"' + spuntata.toStdString() + '"');
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s);
        const int64_t caricata = lista(kPlAnno, u"12"_s, {{u"KQ04_DESTINATAR"_s, u"100"_s}});
        for (const QString &d : {senza, con}) {
            scheda(d, u"S"_s);
            pezza(d, 1, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(caricata)}});
        }
        const auto pezze = pezzeDellaLista(conn(), kPlAnno, u"12"_s, u""_s, false);
        ASSERT_TRUE(pezze);
        ASSERT_EQ(pezze->size(), 2);
        QList<RigaPezzo> righe;
        for (const PezzaWizard &p : *pezze)
            righe << RigaPezzo{p.dispo.trimmed(), p.idPezza, p.scelta, p.dispoSalvata == spuntata, p.dispoSalvata};
        EXPECT_EQ(pl::rimuoviPezzeDaPL(conn(), righe, false, kPlAnno, u"12"_s).value_or(-1), 1);
        for (const QString &d : {senza, con})
            EXPECT_EQ(linkPezza(d, 1), d == spuntata ? u"0"_s : QString::number(caricata))
                << '"' << d.toStdString() << '"';
    }
}

TEST_P(PackingListGestione, PackingData)
{
    struct Caso {
        const char *nome;
        QByteArray plimbwj;
        bool conInvio;
        std::optional<Answer> risposta;
        QString cessionari;
        QString statom;
        bool illeggibile = false; // zerirad.ini stands but cannot be read
        QString avviso = {};      // said in place of the question
    } casi[] = {
        {"PLIMBWJ empty", "", true, {}, u"X"_s, u"2"_s},
        {"PLIMBWJ s", "s", true, {}, u"X"_s, u"2"_s},
        {"PLIMBWJ S, Yes", "S", true, Answer::Yes, u"P"_s, u"0"_s},
        {"PLIMBWJ S, No", "S", true, Answer::No, u"X"_s, u"2"_s},
        {"second routine never asks", "S", false, {}, u"X"_s, u"2"_s},
        {"zerirad.ini that cannot be read", "S", true, {}, u"X"_s, u"2"_s, true,
         u"Lettura delle impostazioni della postazione (zerirad.ini, [PL] PLIMBWJ) non riuscita: i dati per "
         "l'imballo sono salvati, il packing list non viene inviato all'imballo."_s},
        {"zerirad.ini that cannot be read, second routine", "S", false, {}, u"X"_s, u"2"_s, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        const int64_t id = lista(kPlAnno, u"1"_s, {{u"KQ04_CESSIONARI"_s, u"X"_s}, {u"KQ04_STATOM"_s, 2},
                                                   {u"KQ04_NOTEIMB"_s, u"vecchia"_s}});
        m_folder->write(u"zerirad.ini"_s, "[PL]\r\nPLIMBWJ=" + c.plimbwj + "\r\n");
        if (c.illeggibile) {
            QFile::remove(m_folder->path() + u"/zerirad.ini"_s);
            ASSERT_TRUE(QDir().mkpath(m_folder->path() + u"/zerirad.ini"_s)); // stands, and cannot be read
        }
        prompt.shown.clear();
        if (c.risposta)
            prompt.answer(*c.risposta);
        EXPECT_TRUE(aggiornaDatiImballo(conn(), id, u"Prato"_s, u"BRT"_s, u"01/02/2026"_s, u""_s, c.conInvio)) << c.nome;
        if (c.illeggibile) {
            ASSERT_TRUE(QDir(m_folder->path() + u"/zerirad.ini"_s).removeRecursively());
        }
        EXPECT_EQ(messaggi(), c.risposta                  ? QStringList{u"Vuoi inviare il PL all'imballo?"_s}
                              : !c.avviso.isEmpty()      ? QStringList{c.avviso}
                                                         : QStringList())
            << c.nome;
        EXPECT_EQ(testo(u"SELECT KQ04_CESSIONARI FROM KQ04_PACKINGLIST"_s), c.cessionari) << c.nome;
        EXPECT_EQ(testo(u"SELECT KQ04_STATOM FROM KQ04_PACKINGLIST"_s), c.statom) << c.nome;
        EXPECT_EQ(testo(u"SELECT KQ04_DESTINAIMB || '/' || KQ04_CORRIEREIMB || '/' || KQ04_DATAIMB || '/' || "
                        "COALESCE(KQ04_NOTEIMB, 'null') FROM KQ04_PACKINGLIST"_s),
                  u"Prato/BRT/01/02/2026/"_s)
            << c.nome;
    }
    // The packing station takes the list while the question is on screen:
    // "Yes" sends it no second time (its state and operator stay the
    // station's, the user is told); the packing data are saved all the same.
    {
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        const int64_t id = lista(kPlAnno, u"1"_s, {{u"KQ04_CESSIONARI"_s, u"P"_s}, {u"KQ04_STATOM"_s, 0}});
        m_folder->write(u"zerirad.ini"_s, "[PL]\r\nPLIMBWJ=S\r\n");
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
            prompt.whileShown = nullptr;
            ASSERT_TRUE(Query(conn()).exec(
                u"UPDATE KQ04_PACKINGLIST SET KQ04_STATOM = 1, KQ04_S1OP = 'IMB1' WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                {static_cast<long long>(id)}));
        };
        EXPECT_TRUE(aggiornaDatiImballo(conn(), id, u"Prato"_s, u"BRT"_s, u"01/02/2026"_s, u""_s, true));
        prompt.whileShown = nullptr;
        EXPECT_EQ(messaggi(), (QStringList{u"Vuoi inviare il PL all'imballo?"_s,
                                           u"Il packing list è stato preso dall'imballo mentre si rispondeva: non "
                                           "viene inviato di nuovo."_s}));
        EXPECT_EQ(testo(u"SELECT KQ04_STATOM || '/' || KQ04_S1OP FROM KQ04_PACKINGLIST"_s), u"1/IMB1"_s);
        EXPECT_EQ(testo(u"SELECT KQ04_DESTINAIMB FROM KQ04_PACKINGLIST"_s), u"Prato"_s);
    }
    // Another workstation deletes the list while the question is on screen:
    // the packing data typed are not saved, and the user is told so.
    {
        const int64_t id = lista(kPlAnno, u"2"_s);
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
            prompt.whileShown = nullptr;
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                                           {static_cast<long long>(id)}));
        };
        EXPECT_FALSE(aggiornaDatiImballo(conn(), id, u"Prato"_s, u"BRT"_s, u"01/02/2026"_s, u""_s, true));
        prompt.whileShown = nullptr;
        EXPECT_EQ(messaggi(), (QStringList{u"Vuoi inviare il PL all'imballo?"_s,
                                           u"Il packing list è stato eliminato da un'altra postazione mentre si "
                                           "rispondeva: i dati per l'imballo non sono stati salvati."_s}));
    }
    // A list that is not there: nothing written, and with the key still "S"
    // no question about sending it to packing.
    prompt.shown.clear();
    EXPECT_FALSE(aggiornaDatiImballo(conn(), 424242, u"a"_s, u"b"_s, u"c"_s, u"d"_s, true));
    EXPECT_EQ(messaggi(), QStringList());
    EXPECT_EQ(testo(u"SELECT KQ04_DESTINAIMB FROM KQ04_PACKINGLIST"_s), u"Prato"_s);
    // Fields never filled in (the form empties them after each list) store
    // empty texts, not Null.
    const int64_t id = NullInValuta(valore(u"SELECT MAX(KQ04_NUM_PACKL_KQ02) FROM KQ04_PACKINGLIST"_s)).wholePart();
    EXPECT_TRUE(aggiornaDatiImballo(conn(), id, QString(), QString(), QString(), QString(), false));
    EXPECT_EQ(testo(u"SELECT COALESCE(KQ04_DESTINAIMB, 'null') || '/' || COALESCE(KQ04_CORRIEREIMB, 'null') || '/' || "
                    "COALESCE(KQ04_DATAIMB, 'null') || '/' || COALESCE(KQ04_NOTEIMB, 'null') FROM KQ04_PACKINGLIST"_s),
              u"///"_s);
    // A list that cannot be looked up is not a list that is not there: the
    // packing data were not saved, and the user is told so.
    prompt.shown.clear();
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ04_PACKINGLIST RENAME TO KQ04_ALTRA"_s));
    EXPECT_FALSE(aggiornaDatiImballo(conn(), id, u"a"_s, u"b"_s, u"c"_s, u"d"_s, false));
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ04_ALTRA RENAME TO KQ04_PACKINGLIST"_s));
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi()[0].startsWith(u"Errore nel salvataggio dei dati per l'imballo. ("_s))
        << messaggi()[0].toStdString();
}

TZ_INSTANTIATE_DB_TEST(PackingListGestione);

} // namespace
} // namespace tz::test
