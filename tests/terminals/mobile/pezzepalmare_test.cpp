// What the handhelds read and write, on both engines: piece look-ups, crate
// moves (two handhelds on one crate at once), dye baths, crates and
// stability values, the reader file, piece and customer information and the
// dispatch of a delivery note.
#include "palmaritest.h"

#include "core/settings.h"
#include "support/rigaguasta.h"
#include "terminals/mobile/pezzepalmare.h"

#include <QDir>
#include <functional>
#include <thread>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::terminals;
using namespace tz::terminals::mobile;

class PezzePalmareDb : public PalmariDb {};

TEST_P(PezzePalmareDb, LooksUpAPieceAndMakesItsRow)
{
    PezzaLetta p = cercaPezza(conn(), 1001);
    ASSERT_TRUE(p.buona()) << p.errore.toStdString();
    EXPECT_EQ(p.riga, u"1001      2600001   501  B7"_s);
    EXPECT_EQ(numeroDaRiga(p.riga), 1001);
    EXPECT_EQ(dispoDaRiga(p.riga), u"2600001"_s);
    // On a packing list: refused when only free pieces count.
    EXPECT_EQ(cercaPezza(conn(), 1001, true).righe, 0);
    EXPECT_TRUE(cercaPezza(conn(), 2001, true).buona());
    EXPECT_EQ(cercaPezza(conn(), 0).righe, 0);
    // The work order kept with the blank an importer leaves after its code,
    // the piece with the code trimmed: the row still names the customer.
    ASSERT_TRUE(Query(conn()).exec(
        u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600001 ' WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s));
    EXPECT_EQ(cercaPezza(conn(), 1001).riga, u"1001      2600001   501  B7"_s);
}

// A piece read is one row, its own work order's: of a work order kept
// under both spellings (two work orders, two customers) each piece names
// the customer of the one its code names exactly; a piece whose spelling
// no work order keeps names the other's.
TEST_P(PezzePalmareDb, APieceOfAWorkOrderKeptUnderBothSpellingsIsReadOnce)
{
    struct Caso {
        const char *nome;
        QStringList dispo; // work orders as kept, customers 601, 602...
        QString pezza;     // the piece's own code
        QString riga;      // the handheld's row of piece 5001
    };
    const Caso casi[] = {
        {"both kept, the piece without the blank",
         {u"2600019"_s, u"2600019 "_s},
         u"2600019"_s,
         u"5001      2600019   601  "_s},
        {"both kept, the piece with the blank",
         {u"2600018"_s, u"2600018 "_s},
         u"2600018 "_s,
         u"5001      2600018   602  "_s},
        {"only the blank kept, the piece without", {u"2600017 "_s}, u"2600017"_s, u"5001      2600017   601  "_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 5001"_s));
        for (qsizetype i = 0; i < c.dispo.size(); ++i)
            scrivi(u"KQ01_SCHEDE"_s,
                   {{u"KQ01_COD_NUMERO_KQ02"_s, c.dispo[i]}, {u"KQ01_CLIENTE"_s, QString::number(601 + i)}});
        pezza(5001, c.pezza, 1, 10);
        const PezzaLetta p = cercaPezza(conn(), 5001);
        ASSERT_TRUE(p.errore.isEmpty()) << p.errore.toStdString();
        EXPECT_EQ(p.righe, 1);
        EXPECT_EQ(p.riga, c.riga);
    }
}

// A look-up whose read fails part way is a failed read the handheld says:
// the rows before the failure are not all there are, and a read that ends
// at the failure is no piece not found.
TEST_P(PezzePalmareDb, ALookUpCutShortIsAFailedRead)
{
    // Piece 1001's work order is the row that cannot be read.
    const struct {
        const char *caso;
        const char *tabella, *colonna, *condizione;
        std::function<QString()> leggi;
    } casi[] = {
        {"piece read", "KQ01_SCHEDE", "KQ01_CLIENTE", "KQ01_CLIENTE = '501'",
         [&] { return cercaPezza(conn(), 1001).errore; }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        RigaGuasta guasta(conn(), QString::fromLatin1(c.tabella), QString::fromLatin1(c.colonna),
                          QString::fromLatin1(c.condizione), true);
        EXPECT_FALSE(c.leggi().isEmpty());
    }
}

TEST_P(PezzePalmareDb, MovesCrates)
{
    struct Caso { const char *da, *a; int pezze; const char *c1001, *c1003; } casi[] = {
        {"A1", "A1", 3, "A1", "A2"},   // to itself: rewritten, unchanged
        {" A1 ", "B9", 3, "B9", "A2"}, // trimmed
        {"ZZ", "B9", 0, "B9", "A2"},   // a crate no piece carries
        {"B9", "", 3, "", "A2"},       // empty destination: out of every crate
    };
    for (const Caso &c : casi) {
        const EsitoModifica e = spostaCassa(conn(), QString::fromLatin1(c.da), QString::fromLatin1(c.a));
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.pezze, c.pezze) << c.da;
        EXPECT_EQ(colonna(1001, u"KQ02_CASSA"_s), QString::fromLatin1(c.c1001)) << c.da;
        EXPECT_EQ(colonna(1003, u"KQ02_CASSA"_s), QString::fromLatin1(c.c1003)) << c.da;
    }
    // A crate code too long for the column: refused, nothing moved.
    const EsitoModifica e = spostaCassa(conn(), u"A2"_s, QString(30, u'X'));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(colonna(1003, u"KQ02_CASSA"_s), u"A2"_s);
    // The destination field as an untouched field hands it over: the pieces
    // get the empty crate, not Null, so a look-up of the empty crate finds them.
    ASSERT_TRUE(spostaCassa(conn(), u"A2"_s, QString()).ok);
    EXPECT_TRUE(testoVuoto(1003, u"KQ02_CASSA"_s));
    // A crate stored in another case or with blanks after it is the crate the
    // label reads: the move takes its pieces too, and leaves other crates alone.
    pezza(3001, u"2600002"_s, 3, 10, u"c5 "_s);
    pezza(3002, u"2600002"_s, 4, 10, u"C5"_s);
    pezza(3003, u"2600002"_s, 5, 10, u"C55"_s);
    const EsitoModifica m = spostaCassa(conn(), u"C5"_s, u"D1"_s);
    ASSERT_TRUE(m.ok) << m.errore.toStdString();
    EXPECT_EQ(m.pezze, 2);
    EXPECT_EQ(colonna(3001, u"KQ02_CASSA"_s), u"D1"_s);
    EXPECT_EQ(colonna(3002, u"KQ02_CASSA"_s), u"D1"_s);
    EXPECT_EQ(colonna(3003, u"KQ02_CASSA"_s), u"C55"_s);
}

TEST_P(PezzePalmareDb, TwoHandheldsMovingOneCrateNeverSplitIt)
{
    for (int i = 0; i < 40; ++i)
        pezza(5000 + i, u"2600002"_s, 100 + i, 1, u"C1"_s);
    const QString c = conn();
    EsitoModifica e1, e2;
    std::thread t1([&] { e1 = spostaCassa(c, u"C1"_s, u"X1"_s); Database::closeThreadConnections(); });
    std::thread t2([&] { e2 = spostaCassa(c, u"C1"_s, u"X2"_s); Database::closeThreadConnections(); });
    t1.join();
    t2.join();
    // Each move is whole: the crate's pieces all went one way. (A move that
    // waited too long for the other may report a failure; never half of one.)
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT DISTINCT KQ02_CASSA FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA BETWEEN 5000 AND 5999"_s));
    QStringList casse;
    while (q.next())
        casse << NullInTesto(q.value(0));
    ASSERT_EQ(casse.size(), 1) << casse.join(u',').toStdString();
    EXPECT_TRUE(casse[0] == u"X1"_s || casse[0] == u"X2"_s);
    EXPECT_EQ(e1.pezze + e2.pezze, 40);
}

TEST_P(PezzePalmareDb, AssignsToListedPiecesAndToAWorkOrder)
{
    pezza(2002, u"2600002"_s, 5, 1);
    EsitoModifica e = assegnaAPezze(conn(), {1001, 1001, 2002, 777}, {{u"KQ02_BAGNO"_s, u"N5"_s}});
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.pezze, 3); // read twice: written twice, alike; 777 is no piece
    EXPECT_EQ(colonna(2002, u"KQ02_BAGNO"_s), u"N5"_s);
    EXPECT_EQ(colonna(1001, u"KQ02_BAGNO"_s), u"N5"_s);
    EXPECT_EQ(colonna(1002, u"KQ02_BAGNO"_s), u""_s);

    // A field never typed into hands over a null text: stored as the empty one.
    e = assegnaAPezze(conn(), {1001, 1002},
                      {{u"KQ02_HOFFTC"_s, u"-2,5"_s}, {u"KQ02_HOFFTT"_s, QString()}});
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(colonna(1002, u"KQ02_HOFFTC"_s), u"-2,5"_s);
    EXPECT_TRUE(testoVuoto(1002, u"KQ02_HOFFTT"_s));
    // A value too long for its column: nothing written, not even the first piece.
    e = assegnaAPezze(conn(), {1003, 1001}, {{u"KQ02_BAGNO"_s, u"TROPPOLUNGO"_s}});
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(colonna(1001, u"KQ02_BAGNO"_s), u"N5"_s);

    e = assegnaADispo(conn(), u" 2600001 "_s, {{u"KQ02_CASSA"_s, QString()}});
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.pezze, 3);
    EXPECT_TRUE(testoVuoto(1002, u"KQ02_CASSA"_s));
    EXPECT_EQ(colonna(2001, u"KQ02_CASSA"_s), u"A1"_s);

    // A piece that carries its work order with a blank after it is of that
    // work order all the same; the next work order's pieces are not.
    pezza(3001, u"2600003 "_s, 1, 10, u"C1"_s);
    pezza(3002, u"26000031"_s, 1, 10, u"C1"_s);
    e = assegnaADispo(conn(), u"2600003"_s, {{u"KQ02_CASSA"_s, u"C2"_s}});
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.pezze, 1);
    EXPECT_EQ(colonna(3001, u"KQ02_CASSA"_s), u"C2"_s);
    EXPECT_EQ(colonna(3002, u"KQ02_CASSA"_s), u"C1"_s);
    // Typed in capitals, kept in small letters with the blank.
    pezza(3004, u"26ab01 "_s, 1, 10, u"C1"_s);
    e = assegnaADispo(conn(), u"26AB01"_s, {{u"KQ02_CASSA"_s, u"C4"_s}});
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.pezze, 1);
    EXPECT_EQ(colonna(3004, u"KQ02_CASSA"_s), u"C4"_s);

    // No work order typed names no piece, not those kept without one.
    pezza(3003, u""_s, 1, 10, u"C1"_s);
    e = assegnaADispo(conn(), u"  "_s, {{u"KQ02_CASSA"_s, u"C3"_s}});
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.pezze, 0);
    EXPECT_EQ(colonna(3003, u"KQ02_CASSA"_s), u"C1"_s);
}

TEST_P(PezzePalmareDb, AWorkOrderKeptUnderBothSpellingsGetsOnlyItsOwnPieces)
{
    // Work orders as kept (one row each), the pieces with their own codes,
    // the code typed, and the pieces that take the new crate.
    struct Caso {
        QStringList dispo;
        QStringList pezze;
        QString digitata;
        QList<qint64> cambiate;
    };
    const Caso casi[] = {
        // Two work orders, one code with and one without the blank.
        {{u"2600009"_s, u"2600009 "_s}, {u"2600009"_s, u"2600009 "_s}, u"2600009"_s, {5001}},
        // Only the one with the blank: its pieces under both spellings.
        {{u"2600008 "_s}, {u"2600008"_s, u"2600008 "_s}, u"2600008"_s, {5001, 5002}},
        // No work order at all: the pieces under both spellings.
        {{}, {u"2600007"_s, u"2600007 "_s}, u"2600007"_s, {5001, 5002}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.digitata.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA >= 5001"_s));
        for (const QString &d : c.dispo)
            scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, d}, {u"KQ01_CLIENTE"_s, u"509"_s}});
        for (qsizetype i = 0; i < c.pezze.size(); ++i)
            pezza(5001 + i, c.pezze[i], 1, 10, u"V"_s);
        const EsitoModifica e = assegnaADispo(conn(), c.digitata, {{u"KQ02_CASSA"_s, u"N"_s}});
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.pezze, c.cambiate.size());
        for (qsizetype i = 0; i < c.pezze.size(); ++i)
            EXPECT_EQ(colonna(5001 + i, u"KQ02_CASSA"_s), c.cambiate.contains(5001 + i) ? u"N"_s : u"V"_s) << i;
    }
}

TEST_P(PezzePalmareDb, ShowsAPieceWithItsPackingList)
{
    InfoPezza p = infoPezza(conn(), 1002);
    ASSERT_TRUE(p.errore.isEmpty()) << p.errore.toStdString();
    EXPECT_EQ(p.righe, 1);
    EXPECT_EQ(p.campi.value(u"KQ04_NUMERO"_s), u"7"_s);
    EXPECT_EQ(p.campi.value(u"KQ02_CASSA"_s), u"A1"_s);
    EXPECT_EQ(infoPezza(conn(), 424242).righe, 0);
}

TEST_P(PezzePalmareDb, DispatchesADeliveryNote)
{
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_ANNO"_s, u"2025"_s}, {u"KQ16_NUMERO"_s, u"1234"_s}, {u"KQ16_DESTINAZIONE"_s, u"501"_s}});
    const auto codice = codiceDocumento(u"250001234"_s);
    ASSERT_TRUE(codice);
    EsitoBolla e = evadiBolla(conn(), *codice, QDateTime(QDate(2026, 3, 4), QTime(7, 5)));
    ASSERT_TRUE(e.errore.isEmpty()) << e.errore.toStdString();
    EXPECT_TRUE(e.trovata);
    auto campo = [&](const char *c) {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT %1 FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = '1234'"_s.arg(QLatin1String(c))));
        return q.next() ? NullInTesto(q.value(0)) : QString();
    };
    EXPECT_EQ(campo("KQ16_DATAC"), u"04/03/2026"_s);
    EXPECT_EQ(campo("KQ16_ORAC"), u"07:05"_s);
    // Dispatched again: the new date and time.
    e = evadiBolla(conn(), *codice, QDateTime(QDate(2026, 3, 5), QTime(18, 40)));
    EXPECT_EQ(campo("KQ16_DATAC"), u"05/03/2026"_s);
    EXPECT_EQ(campo("KQ16_ORAC"), u"18:40"_s);
    // Another year: not found, nothing written.
    e = evadiBolla(conn(), CodiceDocumento{2024, 1234}, QDateTime::currentDateTime());
    EXPECT_FALSE(e.trovata);
    EXPECT_TRUE(e.errore.isEmpty());
    // A note whose number was kept with a blank after it is the note scanned.
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_ANNO"_s, u"2025"_s}, {u"KQ16_NUMERO"_s, u"77 "_s}});
    e = evadiBolla(conn(), CodiceDocumento{2025, 77}, QDateTime(QDate(2026, 3, 6), QTime(9, 15)));
    ASSERT_TRUE(e.errore.isEmpty()) << e.errore.toStdString();
    EXPECT_TRUE(e.trovata);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ16_ORAC FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = '77 '"_s) && q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"09:15"_s);
    // The note as every reader of notes finds it, by value: its number kept
    // with leading zeros or a blank before it.
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_ANNO"_s, u"2025"_s}, {u"KQ16_NUMERO"_s, u"0031"_s}});
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_ANNO"_s, u"2025"_s}, {u"KQ16_NUMERO"_s, u" 32"_s}});
    for (const auto &[numero, kept] : {std::pair{31, "0031"}, std::pair{32, " 32"}}) {
        e = evadiBolla(conn(), CodiceDocumento{2025, numero}, QDateTime(QDate(2026, 3, 7), QTime(10, 0)));
        ASSERT_TRUE(e.errore.isEmpty()) << e.errore.toStdString();
        EXPECT_TRUE(e.trovata) << kept;
        ASSERT_TRUE(q.exec(u"SELECT KQ16_ORAC FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = ?"_s,
                           {QString::fromLatin1(kept)}) && q.next());
        EXPECT_EQ(NullInTesto(q.value(0)), u"10:00"_s) << kept;
    }
}

TEST_P(PezzePalmareDb, ShowsACustomersNoteAndOpenDeliveryNotes)
{
    scrivi(u"KQ12_CLINORM"_s, {{u"KQ12_CodCli_KQ01"_s, 501}, {u"KQ12_NOTEMAG"_s, u"Solo mattina"_s}});
    auto bolla = [&](const char *n, QDate d, const DbValue &datac, const char *destinazione = "501") {
        scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_ANNO"_s, u"2026"_s}, {u"KQ16_NUMERO"_s, QString::fromLatin1(n)},
                                       {u"KQ16_DATA"_s, d},
                                       {u"KQ16_DESTINAZIONE"_s, QString::fromLatin1(destinazione)},
                                       {u"KQ16_VETTORE1"_s, u"Rossi"_s}, {u"KQ16_DATAC"_s, datac}});
    };
    bolla("1", QDate(2026, 1, 10), DbValue());
    bolla("2", QDate(2026, 2, 10), u"  "_s);
    bolla("3", QDate(2026, 3, 10), u"01/03/2026"_s); // dispatched
    bolla("4", QDate(2026, 1, 5), DbValue(), "501 "); // the destination kept with a blank after it
    bolla("5", QDate(2026, 1, 6), DbValue(), "5011"); // another customer
    EXPECT_EQ(clienteDaCodice(u"000000501"_s), u"501"_s);
    EXPECT_EQ(clienteDaCodice(u"501X9"_s), u"501"_s);
    EXPECT_EQ(clienteDaCodice(u"X"_s), u"0"_s);
    InfoCliente c = infoCliente(conn(), u"501"_s);
    ASSERT_TRUE(c.errore.isEmpty()) << c.errore.toStdString();
    EXPECT_EQ(c.nota, u"Solo mattina"_s);
    EXPECT_EQ(c.bolle, (QStringList{u"2 2026 Rossi"_s, u"1 2026 Rossi"_s, u"4 2026 Rossi"_s}));
    c = infoCliente(conn(), u"999"_s);
    EXPECT_TRUE(c.nota.isEmpty());
    EXPECT_TRUE(c.bolle.isEmpty());
}

// A note's destination is a customer number, as the office's notes read
// it: kept with a blank around it or a leading zero it is the customer's;
// another number, or a text holding more than the number, is not.
TEST_P(PezzePalmareDb, AnOpenNoteIsTheCustomersHoweverItsDestinationWasKept)
{
    const struct {
        const char *destinazione;
        bool elencata;
    } casi[] = {{"501", true}, {"501 ", true}, {" 501", true}, {"0501", true}, {"5011", false}, {"501A", false}};
    int numero = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.destinazione);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ16_BROGLIACCIO"_s));
        scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_ANNO"_s, u"2026"_s}, {u"KQ16_NUMERO"_s, QString::number(++numero)},
                                       {u"KQ16_DESTINAZIONE"_s, QString::fromLatin1(c.destinazione)}});
        const InfoCliente i = infoCliente(conn(), u"501"_s);
        ASSERT_TRUE(i.errore.isEmpty()) << i.errore.toStdString();
        EXPECT_EQ(i.bolle.size(), c.elencata ? 1 : 0);
    }
}

TZ_INSTANTIATE_DB_TEST(PezzePalmareDb);

TEST(FileLettore, LinesNameAndNoOverwrite)
{
    EXPECT_EQ(rigaFileLettore(rigaPezza(u"1234567"_s, u"2600001"_s, u"501"_s, {})),
              QByteArray("000000000;001234567;00000000:000000;001\r\n"));
    // A number of more than nine digits keeps its first nine.
    EXPECT_EQ(rigaFileLettore(u"1234567890"_s), QByteArray("000000000;123456789;00000000:000000;001\r\n"));
    const QDateTime quando(QDate(2024, 5, 17), QTime(14, 35, 59));
    EXPECT_EQ(nomeFileLettore(quando), u"2024-05-17-14-35.txt"_s);

    ScratchFolder f;
    const QString cartella = f.path() + u'/';
    // A piece read twice (here also once with leading zeros) is written
    // twice, in the order read.
    EsitoFileLettore e = scriviFileLettore(cartella, {u"1"_s, u"2"_s, u"1"_s, u"000000002"_s}, quando);
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.percorso, f.file(u"2024-05-17-14-35.txt"_s));
    EXPECT_EQ(f.read(u"2024-05-17-14-35.txt"_s),
              QByteArray("000000000;000000001;00000000:000000;001\r\n000000000;000000002;00000000:000000;001\r\n"
                         "000000000;000000001;00000000:000000;001\r\n000000000;000000002;00000000:000000;001\r\n"));
    // The same minute again: a second file, the first one kept.
    e = scriviFileLettore(cartella, {u"9"_s}, quando);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.percorso, f.file(u"2024-05-17-14-35-2.txt"_s));
    EXPECT_EQ(f.read(u"2024-05-17-14-35.txt"_s).count('\n'), 4);
    EXPECT_EQ(QDir(f.path()).entryList(QDir::Files | QDir::Hidden).filter(u".txt"_s).size(), 2);
    // A folder that is not there: told, nothing left behind.
    e = scriviFileLettore(f.path() + u"/manca/"_s, {u"9"_s}, quando);
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.errore.isEmpty());
    // The settings name the folder; empty is the program folder.
    ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"Varie"_s, u"PercoPL"_s, u" /srv/pl/ "_s));
    EXPECT_EQ(cartellaFileLettore(), u"/srv/pl/"_s);
}

} // namespace
} // namespace tz::test
