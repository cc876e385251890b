// The scrap pieces at the end of a piece: the dialog's list, a stored scrap
// piece taken up with the metres and rows just inspected, and a new one.
#include "station/finepezza/finepezzatest.h"
#include "station/difetti/recuperopezza.h"
#include "support/rigaguasta.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::FinePezzaTest;
using test::rigaFp;
using test::RigaGuasta;

TEST_P(FinePezzaTest, ScrapPieceTakenUpAddsTheLengthToTheChosenOne)
{
    zerirad("Scarto=\r\n");
    pezzaSalvata(9000, 50, {});
    pezzaSalvata(9001, 51, {u"S"_s});
    // A row without its mark (an older station's) is not offered.
    pezzaSalvata(9002, 52, {});
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = NULL WHERE KQ02_COD_PROG = 9002"_s));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_N_DIFETTI = 2, KQ02_NUMPEZCLI = 'C9'"_s));
    // Metres of four decimals are written as the other piece lists write them.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 12.125 WHERE KQ02_COD_PROG = 9000"_s));
    AgganciFinePezza a;
    QStringList mostrate;
    a.sceltaScarto = [&](const QStringList &righe) -> std::optional<int> {
        mostrate = righe;
        contatore = u"999"_s; // the counter keeps running under the dialog
        return 1;
    };
    dati.righe = {rigaFp(u"AP"_s, 3, 3), *scriviRigaDifetto(u"ALT"_s, Amount(3), Amount(148))};
    dati.immagini = {u"a.jpg"_s, QString()};
    dati.nDif = u"3"_s;
    contatore = u"10"_s;
    dialoghi.rispondi(2);
    ASSERT_EQ(fine(a), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(mostrate, (QStringList{u"  9000      12,13mt"_s, u"  9001      40,00mt"_s}));
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 3);
    // 40 m stored + 10 m inspected; the reading taken under the dialog is not used.
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9001"_s)),
              Amount(50));
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_N_DIFETTI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9001"_s)),
              Amount(5));
    ASSERT_EQ(dati.righe.size(), 3);
    EXPECT_EQ(RigaDifetto::leggi(dati.righe[1]).daMetri, Amount(43));
    EXPECT_EQ(RigaDifetto::leggi(dati.righe[2]).daMetri, Amount(43));
    EXPECT_EQ(RigaDifetto::leggi(dati.righe[2]).aMetri, Amount(148));
    EXPECT_EQ(dati.immagini, (QStringList{QString(), u"a.jpg"_s, QString()}));
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 9001"_s), 3);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_JPG = 'a.jpg' AND KQ03_DA_METRI = 43"_s), 1);
}

// A scrap piece an importer stored under its work order with the blank after
// the number: offered by the scrap dialog, taken up where it is stored, one
// row with its own defects and those just inspected beside it.
TEST_P(FinePezzaTest, AnImportedScrapPieceIsOfferedAndTakenUpWhereItIsStored)
{
    zerirad("Scarto=\r\n");
    pezzaSalvata(9000, 50, {u"S"_s});
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600001 '"_s));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = '2600001 '"_s));
    AgganciFinePezza a;
    QStringList mostrate;
    a.sceltaScarto = [&](const QStringList &righe) -> std::optional<int> {
        mostrate = righe;
        return 0;
    };
    dati.righe = {rigaFp(u"AP"_s, 3, 3)};
    dati.immagini = {QString()};
    contatore = u"10"_s;
    dialoghi.rispondi(2);
    ASSERT_EQ(fine(a), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(mostrate, (QStringList{u"  9000      40,00mt"_s}));
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE "
                                  u"WHERE KQ02_COD_NUMERO_KQ01 = '2600001 ' AND KQ02_COD_PROG = 9000"_s)),
              Amount(50));
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600001 ' AND KQ03_COD_PROG = 9000"_s), 2);
    EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), 2);
}

// A running defect still open at the end lies where it was opened on the
// piece just inspected: taken up into a scrap piece, it follows on from the
// scrap piece's length as the closed rows do, and ends at the count.
TEST_P(FinePezzaTest, OpenDefectClosedWhereItWasOpened)
{
    zerirad("Scarto=\r\n");
    const struct {
        const char *nome;
        bool scarto; // "SCARTO", the stored scrap piece of 40 m chosen
        int da, a;
    } casi[] = {
        {"a new piece", false, 5, 10},
        {"taken up into a scrap piece", true, 45, 50},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        pezzaSalvata(9000, 50, {});
        AgganciFinePezza a;
        a.sceltaScarto = [](const QStringList &) -> std::optional<int> { return 0; };
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.righe.clear();
        dati.immagini.clear();
        dati.aperti = {u"XM     "_s + QString::number(5).rightJustified(10)};
        contatore = u"10"_s;
        dialoghi.rispondi(c.scarto ? 2 : 0);
        prompt.answer(Answer::Yes); // close the open defect
        ASSERT_EQ(fine(a), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ03_COD_PROG, KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI "
                           u"WHERE KQ03_DIFETTO_KQ08 = 'X'"_s)
                    && q.next());
        EXPECT_EQ(NullInValuta(q.value(0)), Amount(c.scarto ? 9000 : 1));
        EXPECT_EQ(NullInValuta(q.value(1)), Amount(c.da));
        EXPECT_EQ(NullInValuta(q.value(2)), Amount(c.a));
        EXPECT_FALSE(q.next());
        ASSERT_FALSE(dati.righe.isEmpty());
        EXPECT_EQ(RigaDifetto::leggi(dati.righe.last()).daMetri, Amount(c.da));
    }
}

// Another workstation stores the chosen scrap piece while this end of piece
// is still asking: the save is refused, naming the scrap piece, and F1 ends
// the piece again (the rows stay on the station, the piece a new one), to
// choose the scrap piece as it is stored now; the refusal says what the
// other workstation changed.
TEST_P(FinePezzaTest, ScrapPieceStoredMeanwhileIsRefusedAndChosenAgain)
{
    zerirad("Scarto=\r\n");
    pezzaSalvata(9000, 50, {u"S"_s});
    AgganciFinePezza a;
    a.sceltaScarto = [](const QStringList &) -> std::optional<int> { return 0; };
    bool altra = false;
    a.adesso = [&] {
        if (!altra) {
            altra = true;
            EXPECT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 45, "
                                           u"KQ02_VERSIONE = COALESCE(KQ02_VERSIONE, 0) + 1 WHERE KQ02_COD_PROG = 9000"_s));
        }
        return QDateTime(QDate(2026, 3, 5), QTime(9, 30));
    };
    dati.righe = {rigaFp(u"AP"_s, 3, 3)};
    dati.immagini = {QString()};
    contatore = u"10"_s;
    dialoghi.rispondi(2);
    ASSERT_EQ(fine(a), EsitoFinePezza::NonSalvata);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"La pezza di scarto 9000 della dispo 2600001 è stata salvata, "
                                                u"spostata o eliminata da un'altra postazione"_s))
        << prompt.lastMessage().toStdString();
    EXPECT_TRUE(prompt.lastMessage().contains(u"F1"_s)) << prompt.lastMessage().toStdString();
    // With what the other workplace stored over the scrap piece as chosen.
    EXPECT_TRUE(prompt.lastMessage().contains(u"Mt. Ril: qui \"40\", registrato \"45\""_s))
        << prompt.lastMessage().toStdString();
    // Not a stored piece of this station's: F1 does not reopen one.
    EXPECT_FALSE(rapporto.rifiutata);
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9000"_s)),
              Amount(45));
    EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), 1);
    EXPECT_EQ(dati.righe, QStringList{rigaFp(u"AP"_s, 3, 3)});
}

// The rows just inspected follow on from the length of the scrap piece they
// are added to: a defect moves whole, a measure only where it was taken,
// its value (a width, a ratio, a skew or bowing in per cent) kept.
TEST(AccodaRigheScarto, RowsInspectedFollowOnFromTheScrapPiece)
{
    const struct {
        const char *codice;
        int da, a, daDopo, aDopo;
    } casi[] = {
        {"AP", 3, 3, 43, 43}, {"BM", 3, 5, 43, 45}, {"ALT", 3, 148, 43, 148}, {"RAP", 3, 12, 43, 12},
        {"STF", 3, 2, 43, 2}, {"STS", 3, 3, 43, 3},   {"SPA", 3, 1, 43, 1},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        const QString riga = *scriviRigaDifetto(QString::fromLatin1(c.codice), Amount(c.da), Amount(c.a));
        const QStringList righe = accodaRigheScarto({u"X"_s}, {riga}, Amount(40));
        ASSERT_EQ(righe.size(), 2);
        EXPECT_EQ(righe.at(0), u"X"_s);
        const RigaDifetto r = RigaDifetto::leggi(righe.at(1));
        EXPECT_EQ(r.daMetri, Amount(c.daDopo));
        EXPECT_EQ(r.aMetri, Amount(c.aDopo));
    }
}

// A scrap piece stored under the norm's mark-up holds its length marked up
// once: taken up, it goes on from its length as measured, and the end of
// the piece marks up the whole once, the rows just inspected following on
// from that length.
TEST_P(FinePezzaTest, ScrapPieceTakenUpIsMarkedUpOnce)
{
    zerirad("Scarto=\r\n");
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_maggiora = 10"_s));
    caricaDispo();
    pezzaSalvata(9000, 50, {u"S"_s});
    // 40 m measured, stored as 44.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 44, KQ02_LUNGORIGINALE = 40"_s));
    AgganciFinePezza a;
    a.sceltaScarto = [](const QStringList &) -> std::optional<int> { return 0; };
    dati.righe = {rigaFp(u"AP"_s, 3, 3)};
    dati.immagini = {QString()};
    contatore = u"10"_s;
    dialoghi.rispondi(2);
    ASSERT_EQ(fine(a), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ02_MT_LORDI, KQ02_LUNGORIGINALE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9000"_s)
                && q.next());
    EXPECT_EQ(NullInValuta(q.value(0)), Amount(55));
    EXPECT_EQ(NullInValuta(q.value(1)), Amount(50));
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 9000 AND KQ03_DIFETTO_KQ08 = 'A' AND KQ03_DA_METRI = 43"_s), 1);
}

// A recovery file the station could not mark saved (killed between the
// save and the mark, or the mark not writable) names a new piece: taken up
// into a scrap piece, that inspection is the scrap piece's, and so is the
// one the scrap piece was first stored by. Neither is offered again by
// "RECU" as a new piece, which would store its rows a second time; after a
// second take-up the last two are known.
TEST_P(FinePezzaTest, ScrapPieceTakenUpKnowsItsInspectionsForStored)
{
    zerirad("Scarto=\r\n");
    pezzaSalvata(9000, 50, {u"S"_s});
    const QString primo = u"6f1c2a4e-1111-4000-8000-000000000001"_s;
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_RECUPERO = ?"_s, {primo}));
    // The mark each run's recovery file names, written at its start.
    QStringList file;
    AgganciFinePezza a;
    a.scriviRecupero = [&](const ContestoStazione &, const DatiFinePezza &) { file << contrassegnoPezza(stato); };
    a.sceltaScarto = [](const QStringList &) -> std::optional<int> { return 0; };
    const auto registrata = [this](const QString &contrassegno) {
        DatiSalvaPezza d{u"10"_s, {}, {}, {rigaFp(u"AP"_s, 3, 3)}};
        d.contrassegno = contrassegno;
        d.dispo = u"2600001"_s;
        return esaminaRecupero(d, conn()).stato == StatoRecupero::Registrata;
    };
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dati.righe = {rigaFp(u"AP"_s, 3, 3)};
        dati.immagini = {QString()};
        contatore = u"10"_s;
        dialoghi.rispondi(2);
        ASSERT_EQ(fine(a), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        ASSERT_EQ(file.size(), volta + 1);
        EXPECT_TRUE(registrata(file.last()));
        EXPECT_TRUE(registrata(volta == 0 ? primo : file.first()));
    }
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
    // A mark of no piece is still a new piece's.
    EXPECT_FALSE(registrata(u"6f1c2a4e-2222-4000-8000-000000000002"_s));
}

// The rows of the chosen scrap piece are replaced by the save: rows that
// cannot be read are not taken for none, which would delete them.
TEST_P(FinePezzaTest, ScrapPieceWhoseRowsCannotBeReadKeepsThem)
{
    zerirad("Scarto=\r\n");
    pezzaSalvata(9000, 50, {u"S"_s, u"T"_s});
    // A start too wide for the list's column: the rows cannot be laid out.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ03_DIFETTI SET KQ03_DA_METRI = 12345678901 WHERE KQ03_DIFETTO_KQ08 = 'T'"_s));
    AgganciFinePezza a;
    a.sceltaScarto = [](const QStringList &) -> std::optional<int> { return 0; };
    dialoghi.rispondi(2);
    EXPECT_EQ(fine(a), EsitoFinePezza::NonSalvata);
    EXPECT_TRUE(prompt.lastMessage().contains(u"difetti della pezza di scarto"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 9000"_s), 2);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_DIFETTO_KQ08 = 'T' AND KQ03_DA_METRI = 12345678901"_s), 1);
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9000"_s)),
              Amount(40));
}

// The chosen scrap piece that cannot be read is not one gone meanwhile: the
// failed read is said, and nothing is stored.
TEST_P(FinePezzaTest, ScrapPieceThatCannotBeReadSaysSoNotThatItIsGone)
{
    zerirad("Scarto=\r\n");
    pezzaSalvata(9000, 50, {u"S"_s});
    AgganciFinePezza a;
    // The database fails between the list and the read of the piece chosen.
    a.sceltaScarto = [&](const QStringList &) -> std::optional<int> {
        EXPECT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE"_s));
        return 0;
    };
    dialoghi.rispondi(2);
    const EsitoFinePezza e = fine(a);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"_s));
    EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere la pezza di scarto scelta: pezza non salvata."_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9000"_s)),
              Amount(40));
}

// The scrap list of a "generale" station names its pieces by their global
// number, whole however many digits it has: the last six alone could name
// another piece of the list. Metres too wide for the column show asterisks.
TEST_P(FinePezzaTest, ScrapListNamesEachPieceWhole)
{
    const std::optional<QList<VoceScarto>> vuota = vociScarto(u"2600001"_s, true, conn());
    ASSERT_TRUE(vuota);
    EXPECT_TRUE(vuota->isEmpty());
    pezzaSalvata(9000, 26000123, {});
    pezzaSalvata(9001, 25000123, {});
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 1234567 WHERE KQ02_COD_PROG = 9001"_s));
    const std::optional<QList<VoceScarto>> voci = vociScarto(u" 2600001 "_s, true, conn());
    ASSERT_TRUE(voci);
    QStringList righe;
    for (const VoceScarto &v : *voci)
        righe << v.riga;
    EXPECT_EQ(righe, (QStringList{u"26000123      40,00mt"_s, u"25000123 **********mt"_s}));
}

// A number kept under both spellings is two work orders: each offers its
// own scrap pieces, never its twin's, whose reopening would put the length
// just inspected into another work order's piece.
TEST_P(FinePezzaTest, TwinWorkOrdersOfferTheirOwnScrapPieces)
{
    scheda(u"2600001 "_s, u"A"_s, u"15"_s, u"N1"_s);
    pezzaSalvata(9000, 50, {});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s},
                             {u"KQ02_COD_PROG"_s, Amount(9000)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(60)},
                             {u"KQ02_MT_LORDI"_s, Amount(7)},
                             {u"KQ02_SOSP"_s, u""_s}});
    const struct {
        QString dispo; // the work order as its row stores it
        QStringList righe;
    } casi[] = {
        {u"2600001"_s, {u"    50      40,00mt"_s}},
        {u"2600001 "_s, {u"    60       7,00mt"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString());
        const std::optional<QList<VoceScarto>> voci = vociScarto(c.dispo, true, conn());
        ASSERT_TRUE(voci);
        QStringList righe;
        for (const VoceScarto &v : *voci) {
            righe << v.riga;
            EXPECT_EQ(v.dispo, c.dispo);
        }
        EXPECT_EQ(righe, c.righe);
    }
}

// The scrap list offers the scrap pieces of the work order the station
// loaded (its key as stored). A number kept under both spellings is two work
// orders, each with its own scrap pieces; a piece stored with the blank an
// importer leaves, where no twin stands, is still one of the work order's.
TEST_P(FinePezzaTest, ScrapListOffersTheLoadedWorkOrdersOwnPieces)
{
    struct Caso {
        const char *nome;
        QString caricata;
        bool gemella;
        QStringList attese; // work order and progressive of each piece offered
    };
    const QList<Caso> casi = {
        {"the plain number beside its twin", u"2600001"_s, true, {u"2600001/9000"_s}},
        {"the twin with the blank", u"2600001 "_s, true, {u"2600001 /9001"_s}},
        {"the plain number alone", u"2600001"_s, false, {u"2600001/9000"_s, u"2600001 /9001"_s}},
    };
    pezzaSalvata(9000, 50, {});
    pezzaSalvata(9001, 51, {});
    ASSERT_TRUE(
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600001 ' WHERE KQ02_COD_PROG = 9001"_s));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s));
        if (c.gemella)
            scheda(u"2600001 "_s, u"A"_s, u"15"_s, u"N1"_s);
        const std::optional<QList<VoceScarto>> voci = vociScarto(c.caricata, false, conn());
        ASSERT_TRUE(voci);
        QStringList offerte;
        for (const VoceScarto &v : *voci)
            offerte << v.dispo + u"/"_s + NullInTesto(DbValue(v.progressivo));
        EXPECT_EQ(offerte, c.attese);
    }
}

// A read of the scrap pieces that fails at one of them is no shorter list:
// the operator would be offered the pieces before it only, and a length
// meant for a scrap piece left out would start a new one. The run says the
// read failed, with the database's own reason, and stores nothing.
TEST_P(FinePezzaTest, ScrapListReadCutShortShowsNoListAndStoresNothing)
{
    zerirad("Scarto=\r\n");
    pezzaSalvata(9000, 50, {});
    pezzaSalvata(9001, 51, {});
    pezzaSalvata(9002, 52, {});
    AgganciFinePezza a;
    bool mostrato = false;
    a.sceltaScarto = [&](const QStringList &) -> std::optional<int> {
        mostrato = true;
        return std::nullopt;
    };
    dialoghi.rispondi(2);
    EsitoFinePezza e;
    {
        const RigaGuasta guasta(conn(), u"KQ02_PEZZE"_s, u"KQ02_MT_LORDI"_s, u"KQ02_COD_PROG = 9001"_s);
        e = fine(a);
    }
    EXPECT_EQ(e, EsitoFinePezza::NonSalvata);
    EXPECT_FALSE(mostrato);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere le pezze di scarto della disposizione."_s))
        << prompt.lastMessage().toStdString();
    EXPECT_FALSE(prompt.lastMessage().endsWith(u"()"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 3);
}

// A new piece ended onto the stored scrap piece 9000 ("SCARTO", the piece
// listed): the scrap piece stored with `set` (an UPDATE's SET list, bound
// to `valori`), the station's new piece with a row at 10 m and 20 m run,
// then set by `prepara`.
class ScartoRipresoTest : public FinePezzaTest {
protected:
    EsitoFinePezza suScarto(const QString &set, const Params &valori, const std::function<void()> &prepara = {})
    {
        zerirad("Scarto=\r\n");
        AgganciFinePezza a;
        a.sceltaScarto = [](const QStringList &) -> std::optional<int> { return 0; };
        EXPECT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        pezzaSalvata(9000, 50, {});
        EXPECT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET "_s + set, valori));
        // A new piece again: the run before left the station on the piece it stored.
        dati = {};
        dati.righe = {rigaFp(u"AP"_s, 10, 10)};
        contatore = u"20"_s;
        stato.FrmNascosto = StatoPezza::Nuovo;
        if (prepara)
            prepara();
        dialoghi.rispondi(2);
        return fine(a);
    }
    QString delloScarto(const QString &colonna)
    {
        return NullInTesto(valore(u"SELECT %1 AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9000"_s.arg(colonna)));
    }
};

// A scrap piece taken up keeps the comment it is stored with: what this
// inspection gives (the comment field, the notes typed in the defect entry)
// follows it, as it follows a stored piece's own comment when it is ended
// again. Nothing typed leaves it as stored; the two together past what the
// column holds store nothing, the scrap piece's comment untouched.
TEST_P(ScartoRipresoTest, ItKeepsItsComment)
{
    const QString lunga = QString(245, u'x');
    const struct {
        const char *caso;
        QString salvato, campo, appunti, atteso;
        bool salvata;
    } casi[] = {
        {"nothing typed", u"nodo"_s, {}, {}, u"nodo"_s, true},
        {"a comment and notes", u"nodo"_s, u"macchia"_s, u" vedi campione "_s, u"nodo macchia vedi campione"_s, true},
        {"too long together", lunga, u"macchia"_s, {}, lunga, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        const EsitoFinePezza e = suScarto(u"KQ02_COMMENTO = ?"_s, {c.salvato}, [&] {
            campi.imposta(21, c.campo);
            stato.lblAppunti = c.appunti;
        });
        EXPECT_EQ(e, c.salvata ? EsitoFinePezza::Salvata : EsitoFinePezza::NonSalvata)
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(delloScarto(u"KQ02_COMMENTO"_s), c.atteso);
        if (c.salvata)
            EXPECT_TRUE(delloScarto(u"KQ02_COMMENTO2"_s).startsWith(u"nodo"_s));
        else
            EXPECT_TRUE(prompt.lastMessage().contains(u"La pezza di scarto ha già le sue note"_s))
                << prompt.lastMessage().toStdString();
    }
}

// A scrap piece taken up keeps the weaving mill, loom and weaving piece it
// is stored with, as it keeps its customer number: the piece just inspected
// without them leaves them as stored; what it has fills those the scrap
// piece lacks.
TEST_P(ScartoRipresoTest, ItKeepsItsWeavingData)
{
    const struct {
        const char *caso;
        QString salvato, mostrato, atteso;
    } casi[] = {
        {"none shown", u"TX"_s, {}, u"TX"_s},
        {"another shown", u"TX"_s, u"NUOVA"_s, u"TX"_s},
        {"none stored", {}, u"NUOVA"_s, u"NUOVA"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_EQ(suScarto(u"KQ02_TESSITURA = ?, KQ02_TELAIO = ?, KQ02_PZTESSI = ?"_s,
                           {c.salvato, c.salvato, c.salvato},
                           [&] { dati.lbltessi = dati.lbltela = dati.lblpztessi = c.mostrato; }),
                  EsitoFinePezza::Salvata)
            << prompt.lastMessage().toStdString();
        for (const QString &colonna : {u"KQ02_TESSITURA"_s, u"KQ02_TELAIO"_s, u"KQ02_PZTESSI"_s})
            EXPECT_EQ(delloScarto(colonna), c.atteso) << colonna.toStdString();
        EXPECT_EQ(dati.lbltessi, c.atteso);
    }
}

// A scrap piece taken up keeps the ratio it is stored with when the piece
// just inspected gives no panel length, as a stored piece ended again does;
// a panel length given is its ratio.
TEST_P(ScartoRipresoTest, ItKeepsItsRatioWithoutAPanelLength)
{
    const struct {
        const char *caso;
        QString pannello;
        int atteso;
    } casi[] = {
        {"no panel length", {}, 120},
        {"a panel length", u"95"_s, 95},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_EQ(suScarto(u"KQ02_RAPPORTO = 120"_s, {}, [&] { dati.panL = c.pannello; }), EsitoFinePezza::Salvata)
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInValuta(DbValue(delloScarto(u"KQ02_RAPPORTO"_s))), Amount(c.atteso));
    }
}

// A scrap piece taken up that is stored accepted stays accepted: the box
// the station shows is the new piece's, unticked unless ticked for it.
TEST_P(ScartoRipresoTest, ItStaysAccepted)
{
    const struct {
        const char *caso;
        int salvata;
        bool mostrata;
        int attesa;
    } casi[] = {
        {"stored accepted", 1, false, 1},
        {"ticked now", 0, true, 1},
        {"neither", 0, false, 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_EQ(suScarto(u"KQ02_ACCETTATA = ?"_s, {c.salvata}, [&] { dati.accettata = c.mostrata; }),
                  EsitoFinePezza::Salvata)
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInValuta(DbValue(delloScarto(u"KQ02_ACCETTATA"_s))), Amount(c.attesa));
        // The station holds the piece as stored: its next save writes it so.
        EXPECT_EQ(dati.accettata, c.attesa == 1);
    }
}

// A scrap piece taken up keeps the customer's numbers it is stored with
// (its export number, its customer reference): the customer schemes read
// them as the scrap piece stores them, not from the fields of the piece
// just inspected, which have none, and so neither empty them nor step a
// counter for a number it has.
TEST_P(ScartoRipresoTest, ItKeepsItsCustomerNumbers)
{
    const struct {
        const char *caso;
        const char *tabella, *profilo; // the profile code that chooses the scheme
        QString colonna, salvato;
    } casi[] = {
        {"export number of the norm LMR", "KQ11_NORME SET KQ11_PSP", "LMR", u"KQ02_NUMEXP"_s, u"SER0001"_s},
        {"reference of the customer Wyk", "KQ12_CLINORM SET KQ12_PSP", "Wyk", u"KQ02_RP1"_s, u"B12500004200"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_PSP = NULL"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ12_CLINORM SET KQ12_PSP = NULL, KQ12_CONTA = '25000007'"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE "_s + QString::fromLatin1(c.tabella) + u" = ?"_s,
                                       {QString::fromLatin1(c.profilo)}));
        ASSERT_EQ(suScarto(c.colonna + u" = ?"_s, {c.salvato}), EsitoFinePezza::Salvata)
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(delloScarto(c.colonna), c.salvato);
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ12_CONTA AS Ritorno FROM KQ12_CLINORM"_s)).trimmed(), u"25000007"_s);
    }
}

// A scrap piece taken up keeps the skew and bowing measures it is stored
// with where the piece just inspected measured nothing (a blank entry); an
// entry measured now is stored over it.
TEST_P(ScartoRipresoTest, ItKeepsItsSkewMeasuresNotMeasuredAgain)
{
    ASSERT_EQ(suScarto(u"KQ02_STF1 = '3', KQ02_STF2 = '4'"_s, {}, [&] { campi.imposta(202, u"6,5"_s); }),
              EsitoFinePezza::Salvata)
        << prompt.lastMessage().toStdString();
    const struct {
        int stf;
        const char *atteso;
    } casi[] = {{1, "3"}, {2, "6.5"}, {3, "0"}};
    for (const auto &c : casi)
        EXPECT_EQ(NullInValuta(DbValue(delloScarto(u"KQ02_STF%1"_s.arg(c.stf)))),
                  *Amount::fromDecimalString(QString::fromLatin1(c.atteso)))
            << "KQ02_STF" << c.stf;
}

// A scrap piece taken up keeps the dye bath it is stored with (the scrap
// bath of a work order without one, say): the piece start shows the new
// piece with the work order's bath, none for such a work order, and that
// is not the scrap piece's. A scrap piece stored without a bath takes the
// one shown.
TEST_P(ScartoRipresoTest, ItKeepsItsDyeBath)
{
    const struct {
        const char *caso;
        QString salvato, mostrato, atteso;
    } casi[] = {
        {"the scrap bath, none shown", u"SC"_s, {}, u"SC"_s},
        {"its bath, another shown", u"SC"_s, u"B7"_s, u"SC"_s},
        {"none stored", {}, u"B7"_s, u"B7"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        // The new piece as the piece start shows it: its row with the work order's bath.
        ASSERT_EQ(suScarto(u"KQ02_BAGNO = ?"_s, {c.salvato},
                           [&] { campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_BAGNO"_s, c.mostrato}}); }),
                  EsitoFinePezza::Salvata)
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(delloScarto(u"KQ02_BAGNO"_s), c.atteso);
    }
}

// A scrap piece taken up keeps the agreed allowance it is stored with: the
// piece just inspected has none (its field typed before the end is no
// allowance agreed), and one stored without any is stored with 0.
TEST_P(ScartoRipresoTest, ItKeepsItsAgreedAllowance)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_boncon = ?"_s, {true}));
    const struct {
        const char *caso;
        DbValue salvato;
        const char *digitato, *atteso;
    } casi[] = {
        {"stored, none typed", Amount(4), "", "4"},
        {"stored, typed before the end", Amount(4), "9", "4"},
        {"none stored", DbValue(), "9", "0"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_EQ(suScarto(u"KQ02_BONCONC = ?"_s, {c.salvato},
                           [&] { campi.imposta(27, QString::fromLatin1(c.digitato)); }),
                  EsitoFinePezza::Salvata)
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInValuta(DbValue(delloScarto(u"KQ02_BONCONC"_s))),
                  *Amount::fromDecimalString(QString::fromLatin1(c.atteso)));
    }
}

// A scrap piece taken up keeps the metre difference it is stored with: field
// 25 shows the piece just inspected's.
TEST_P(ScartoRipresoTest, ItKeepsItsMetreDifference)
{
    const struct {
        const char *caso;
        DbValue salvato;
        const char *mostrato, *atteso;
    } casi[] = {
        {"stored, none shown", Amount(5), "", "5"},
        {"stored, the new piece's shown", Amount(5), "12", "5"},
        {"none stored", DbValue(), "12", "0"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_EQ(
            suScarto(u"KQ02_BONMT = ?"_s, {c.salvato}, [&] { campi.imposta(25, QString::fromLatin1(c.mostrato)); }),
            EsitoFinePezza::Salvata)
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInValuta(DbValue(delloScarto(u"KQ02_BONMT"_s))),
                  *Amount::fromDecimalString(QString::fromLatin1(c.atteso)));
    }
}

// A new scrap piece of a work order without a dye bath takes the station's
// scrap bath; one of a work order with a bath keeps the work order's.
TEST_P(FinePezzaTest, NewScrapPieceTakesTheScrapBathOnlyWithoutTheWorkOrdersOwn)
{
    struct Caso {
        const char *nome, *bagnoDispo, *zerirad, *atteso;
    };
    const Caso casi[] = {
        {"blank bath, scrap bath set", " ", "Scarto=\r\nBagnoScarto=BS9\r\n", "BS9"},
        {"blank bath, no scrap bath", "", "Scarto=\r\n", ""},
        {"the work order's bath", "B7", "Scarto=\r\nBagnoScarto=BS9\r\n", "B7"},
    };
    AgganciFinePezza a;
    a.sceltaScarto = [](const QStringList &) -> std::optional<int> { return std::nullopt; };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_BAGNO = ?"_s, {QString::fromLatin1(c.bagnoDispo)}));
        zerirad(QByteArray(c.zerirad));
        caricaDispo();
        stato.FrmNascosto = StatoPezza::Nuovo;
        dati.primaEsecuzione = true;
        dialoghi.rispondi(2); // "SCARTO"
        ASSERT_EQ(fine(a), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_BAGNO FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9000"_s) && q.next());
        EXPECT_TRUE(q.value(0).isText()); // no bath at all: an empty text, not Null
        EXPECT_EQ(NullInTesto(q.value(0)), QString::fromLatin1(c.atteso));
    }
}

TZ_INSTANTIATE_DB_TEST(ScartoRipresoTest);

} // namespace
} // namespace tz
