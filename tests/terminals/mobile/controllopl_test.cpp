// The packing-list check on both profiles: loading, the reads' outcomes as
// one table, the resume file's bytes and its reload.
#include "palmaritest.h"

#include "support/rigaguasta.h"
#include "terminals/mobile/controllopl.h"

#include <QFile>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::terminals::mobile;

class ControlloPLDb : public PalmariDb {};

TEST_P(ControlloPLDb, LoadsThePiecesOfTheListByYearAndNumber)
{
    ControlloPL c(ProfiloControllo::Palmare);
    c.fuori << u"99"_s;
    QString errore;
    ASSERT_TRUE(c.carica(conn(), u" 2026 "_s, u"7 "_s, &errore)) << errore.toStdString();
    EXPECT_EQ(c.residue, (QStringList{u"1001"_s, u"1002"_s, u"1003"_s}));
    EXPECT_TRUE(c.fuori.isEmpty());
    EXPECT_EQ(c.testoResidue(), u"Pezze residue: 3"_s);

    ControlloPL banco(ProfiloControllo::Banco);
    ASSERT_TRUE(banco.carica(conn(), u"2026"_s, u"7"_s, &errore));
    EXPECT_EQ(banco.residue[0], u"1001        mt.     101,50"_s);
    EXPECT_EQ(banco.residue[1], u"1002        mt.   1.234,25"_s);

    // A piece of the list without a global number stands first on every
    // engine (PostgreSQL would list it last), as an empty row that no read finds.
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s}, {u"KQ02_COD_PROG"_s, 9},
                             {u"KQ02_MT_LORDI"_s, 5}, {u"KQ02_NUM_PACKL_KQ04"_s, m_pl}});
    ASSERT_TRUE(c.carica(conn(), u"2026"_s, u"7"_s, &errore)) << errore.toStdString();
    EXPECT_EQ(c.residue, (QStringList{QString(), u"1001"_s, u"1002"_s, u"1003"_s}));

    // A list of another year, or without pieces: three empty lists.
    ASSERT_TRUE(c.carica(conn(), u"2025"_s, u"7"_s, &errore));
    EXPECT_TRUE(c.residue.isEmpty());
    EXPECT_EQ(c.testoResidue(), u"Pezze residue: 0"_s);

    // A list whose number was stored with a blank after it is the list
    // typed without it.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = '7 ' WHERE KQ04_NUMERO = '7'"_s));
    ASSERT_TRUE(c.carica(conn(), u"2026"_s, u"7"_s, &errore)) << errore.toStdString();
    EXPECT_EQ(c.residue, (QStringList{QString(), u"1001"_s, u"1002"_s, u"1003"_s}));
    // Beside it a list of the year stored as typed: the check is of that
    // list alone, not of both, however the number is typed.
    pezza(2002, u"2600002"_s, 5, 1, {}, packingList(u"2026"_s, u"7"_s));
    for (const QString &digitato : {u"7"_s, u"7 "_s}) {
        ASSERT_TRUE(c.carica(conn(), u"2026"_s, digitato, &errore)) << errore.toStdString();
        EXPECT_EQ(c.residue, QStringList{u"2002"_s}) << digitato.toStdString();
    }
}

// A read that fails at once, or part way (a piece that cannot be read:
// the pieces after it would be missing from the check, and read as
// extraneous), leaves the lists as they were.
TEST_P(ControlloPLDb, AFailedReadLeavesTheListsAsTheyWere)
{
    for (const bool partWay : {true, false}) {
        SCOPED_TRACE(partWay);
        ControlloPL c(ProfiloControllo::Palmare);
        c.residue << u"5"_s;
        std::optional<RigaGuasta> guasta;
        if (partWay)
            guasta.emplace(conn(), u"KQ02_PEZZE"_s, u"KQ02_MT_LORDI"_s, u"KQ02_NUM_PEZZA = 1003"_s);
        else
            ASSERT_TRUE(Query(conn()).exec(u"DROP TABLE KQ04_PACKINGLIST"_s));
        QString errore;
        EXPECT_FALSE(c.carica(conn(), u"2026"_s, u"7"_s, &errore));
        EXPECT_FALSE(errore.isEmpty());
        EXPECT_EQ(c.residue, QStringList{u"5"_s});
    }
}

TZ_INSTANTIATE_DB_TEST(ControlloPLDb);

struct Passo {
    const char *lettura;
    EsitoControllo esito;
    int residue, dentro, fuori;
    const char *ultimaFuori; // the extraneous row just added, when any
};

void controllaPassi(ControlloPL &c, std::initializer_list<Passo> passi)
{
    for (const Passo &p : passi) {
        const QString l = QString::fromLatin1(p.lettura);
        EXPECT_EQ(c.leggi(l), p.esito) << p.lettura;
        EXPECT_EQ(c.residue.size(), p.residue) << p.lettura;
        EXPECT_EQ(c.dentro.size(), p.dentro) << p.lettura;
        EXPECT_EQ(c.fuori.size(), p.fuori) << p.lettura;
        if (p.ultimaFuori) {
            EXPECT_EQ(c.fuori.last(), QString::fromLatin1(p.ultimaFuori)) << p.lettura;
        }
    }
}

TEST(ControlloPL, HandheldReads)
{
    ControlloPL c(ProfiloControllo::Palmare);
    c.residue = {u"1001"_s, u"1002"_s, u"123456789"_s};
    controllaPassi(c, {
        {"000001002", EsitoControllo::Trovata, 2, 1, 0, nullptr},
        {"000001002", EsitoControllo::Riletta, 2, 1, 0, nullptr},     // read again: no list changes
        {"000009999", EsitoControllo::Estranea, 2, 1, 1, "9999"},     // without leading zeros
        {"000009999", EsitoControllo::Estranea, 2, 1, 2, "9999"},     // once per read
        {"ABCDEFGHI", EsitoControllo::Estranea, 2, 1, 3, "0"},        // not a number: piece 0
        // A row's whole number is compared: piece 12345678 is not the
        // nine-digit piece whose first eight digits it shares, and that
        // piece is found by its own label.
        {"012345678", EsitoControllo::Estranea, 2, 1, 4, "12345678"},
        {"123456789", EsitoControllo::Trovata, 1, 2, 4, nullptr},
        {"+00001001", EsitoControllo::Estranea, 1, 2, 5, "0"},        // a sign: no piece, 1001 stays
        {"00001001.", EsitoControllo::Estranea, 1, 2, 6, "0"},
        {"000001001", EsitoControllo::UltimaTrovata, 0, 3, 6, nullptr},
    });
    EXPECT_EQ(c.dentro, (QStringList{u"1002"_s, u"123456789"_s, u"1001"_s}));
    // A row whose number reads as 0 (a piece without a global number) is
    // found by no read that names no piece, nor by a label of zeros.
    c.residue = {u"X"_s, u""_s};
    controllaPassi(c, {
        {"ABCDEFGHI", EsitoControllo::Estranea, 2, 3, 7, "0"},
        {"000000000", EsitoControllo::Estranea, 2, 3, 8, "0"},
    });
    // Reading the last remaining piece: OK and at once ERRORE.
    c.residue = {u"1003"_s};
    controllaPassi(c, {{"000001003", EsitoControllo::UltimaTrovata, 0, 4, 8, nullptr}});
    EXPECT_EQ(suoniEsito(EsitoControllo::UltimaTrovata), (QStringList{u"OK"_s, u"ERRORE"_s}));
    EXPECT_EQ(suoniEsito(EsitoControllo::Riletta), QStringList{u"RILETTO"_s});
    EXPECT_EQ(suoniEsito(EsitoControllo::Estranea), QStringList{u"NO"_s});
}

TEST(ControlloPL, DeskReads)
{
    ControlloPL c(ProfiloControllo::Banco);
    c.residue = {ControlloPL::rigaBanco(u"1001"_s, 5), ControlloPL::rigaBanco(u""_s, 7),
                 ControlloPL::rigaBanco(u"1002"_s, 6), ControlloPL::rigaBanco(u"123456789"_s, 8)};
    controllaPassi(c, {
        {"12345678", EsitoControllo::Estranea, 4, 0, 1, "12345678"}, // not the nine-digit piece
        {"123456789", EsitoControllo::Trovata, 3, 1, 1, nullptr},
    });
    c.fuori.clear();
    c.dentro.clear();
    controllaPassi(c, {
        {" 1001", EsitoControllo::Trovata, 2, 1, 0, nullptr},
        {"1001", EsitoControllo::Estranea, 2, 1, 1, "1001"},       // found pieces are not looked for
        {" 0099 ", EsitoControllo::Estranea, 2, 1, 2, " 0099 "},   // kept exactly as typed
        // Not a number, or zero: no piece, not even the one without a
        // global number that the list holds.
        {"abc", EsitoControllo::Estranea, 2, 1, 3, "abc"},
        {"0", EsitoControllo::Estranea, 2, 1, 4, "0"},
        {"001002", EsitoControllo::Trovata, 1, 2, 4, nullptr},      // any length
    });
}

TEST(ControlloPL, ResumeFileBytesAndReload)
{
    ScratchFolder cartella;
    ControlloPL c(ProfiloControllo::Palmare);
    c.numero = u" 7 "_s;
    c.residue = {u"1001"_s};
    c.dentro = {u"1002"_s, u"1003"_s};
    const QString file = cartella.file(u"salvapl.sav"_s);
    QString errore;
    ASSERT_TRUE(c.salva(file, &errore)) << errore.toStdString();
    EXPECT_EQ(cartella.read(u"salvapl.sav"_s), QByteArray(" 7 \r\n*residue\r\n1001\r\n*dentro\r\n1002\r\n1003\r\n*fuori\r\n"));

    ControlloPL r(ProfiloControllo::Palmare);
    r.residue = {u"5"_s};
    ASSERT_TRUE(r.ricarica(file, &errore));
    EXPECT_EQ(r.numero, u" 7 "_s);
    EXPECT_EQ(r.residue, (QStringList{u"5"_s, u"1001"_s})); // added to what the list held
    ASSERT_TRUE(r.ricarica(file, &errore));
    EXPECT_EQ(r.dentro, (QStringList{u"1002"_s, u"1003"_s, u"1002"_s, u"1003"_s})); // twice doubles

    // Lines under no section or an unknown one are the number; the last one wins.
    ControlloPL s(ProfiloControllo::Palmare);
    s.ricaricaTesto("8\r\n*altro\r\n9\r\n*fuori\r\n77\r\n");
    EXPECT_EQ(s.numero, u"9"_s);
    EXPECT_EQ(s.fuori, QStringList{u"77"_s});

    EXPECT_FALSE(s.ricarica(cartella.file(u"manca.sav"_s), &errore));
    EXPECT_EQ(errore, u"Nessuna lettura salvata"_s);
    // A folder that is not there: told, and nothing half-written.
    EXPECT_FALSE(c.salva(cartella.file(u"manca/salvapl.sav"_s), &errore));
    EXPECT_FALSE(errore.isEmpty());
}

} // namespace
} // namespace tz::test
