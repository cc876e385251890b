// Piece lists with full keys, loading a stored piece, the reopening (the
// confirmation of a new piece: pezzaconferma_test.cpp).
#include "station/pezza/pezzadbtest.h"
#include "support/rigaguasta.h"
#include "core/settings.h"
#include "platform/regional.h"

#include <QDir>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::kPezzaDispo;
using test::PezzaDbTest;
using test::RigaGuasta;

// --- the lists -------------------------------------------------------------

TEST_P(PezzaDbTest, ListsFilterByRangeAndSuspendedMark)
{
    conNorma({{u"KQ11_PROGORIG"_s, true}});
    pezza(1);
    pezza(2, {{u"KQ02_SOSP"_s, DbValue()}});
    pezza(7000, {{u"KQ02_SOSP"_s, u"S"_s}});
    pezza(7001);
    pezza(8000);
    pezza(9001);
    const auto progs = [](const QList<RigaPezzaLista> &l) {
        QList<int64_t> out;
        for (const RigaPezzaLista &r : l)
            out.append(r.prog.wholePart());
        return out;
    };
    ContestoStazione c = ctx();
    DatiSceltaPezza d = preparaScelta(c, schermo, false);
    EXPECT_EQ(progs(d.ListPezze), (QList<int64_t>{1, 7001, 8000}));
    EXPECT_EQ(progs(d.listscarti), (QList<int64_t>{9001}));
    EXPECT_EQ(schermo.lblBarocchi, u"PL"_s);
    EXPECT_TRUE(d.frame1Visibile);

    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nVediChiuse=s\r\n");
    d = preparaScelta(c, schermo, true);
    EXPECT_EQ(progs(d.ListPezze), (QList<int64_t>{1, 2, 7000, 7001, 8000}));
    EXPECT_FALSE(d.frame1Visibile);

    // Pieces that cannot be read are no work order without pieces: the
    // empty lists are said, with the database's words, before the choice.
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE"_s));
    d = preparaScelta(c, schermo, false);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"_s));
    EXPECT_TRUE(d.ListPezze.isEmpty());
    EXPECT_FALSE(d.listeLette);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere le pezze della disposizione: le pezze da "
                                                u"riaprire non sono elencate. ("_s))
        << prompt.lastMessage().toStdString();
}

// An importer stores a work order's pieces under its number with a blank
// after it: they are its pieces. But a number kept under both spellings is
// two work orders, and each lists only the pieces of its own spelling, to
// reopen and store over: the other's are another work order's.
TEST_P(PezzaDbTest, ListsHoldTheLoadedWorkOrdersOwnPieces)
{
    const QString importata = kPezzaDispo + u' ';
    const struct {
        const char *nome;
        bool gemella;         // a work order stands under the other spelling too
        bool caricataGemella; // ... and the station loaded that one (the bare one closed)
        QList<int64_t> pezze, scarti;
    } casi[] = {
        {"one work order", false, false, {1, 2}, {9001, 9002}},
        {"two, the bare one loaded", true, false, {1}, {9001}},
        {"two, the one with the blank loaded", true, true, {2}, {9002}},
    };
    const auto progs = [](const QList<RigaPezzaLista> &l) {
        QList<int64_t> out;
        for (const RigaPezzaLista &r : l)
            out.append(r.prog.wholePart());
        return out;
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 <> ?"_s, {kPezzaDispo}, conn());
        EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = ?"_s, {k.caricataGemella ? u"C"_s : u"A"_s}, conn());
        if (k.gemella)
            scheda(importata, k.caricataGemella ? u"A"_s : u"C"_s, u"15"_s, u"N1"_s);
        conNorma();
        ASSERT_EQ(dispo.dispo()->numero, k.caricataGemella ? importata : kPezzaDispo);
        pezza(1, {{u"KQ02_NUM_PEZZA"_s, Amount(11)}});
        pezza(2, {{u"KQ02_COD_NUMERO_KQ01"_s, importata}, {u"KQ02_NUM_PEZZA"_s, Amount(22)}});
        pezza(9001);
        pezza(9002, {{u"KQ02_COD_NUMERO_KQ01"_s, importata}});
        ContestoStazione c = ctx();
        const DatiSceltaPezza d = preparaScelta(c, schermo, false);
        EXPECT_EQ(progs(d.ListPezze), k.pezze);
        EXPECT_EQ(progs(d.listscarti), k.scarti);
    }
}

// The new piece's prefill: in the Qvd mode the panel's piece and metres, the
// work order's reference for the norm profile "KVZ" in place of the piece;
// and the origin numbering mark, "NO" when the norm leaves it out.
TEST_P(PezzaDbTest, NewPiecePrefillAndOriginNumberingMark)
{
    EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_RD1 = ' R1 '"_s, {}, conn());
    const struct {
        const char *nome;
        bool qvd;
        RecordValues norma;
        const char *campo0, *campo1, *barocchi;
        const char *lblpezza = "P9", *lblmt = "55"; // the panel's labels
    } casi[] = {
        {"qvd", true, {}, "P9", "55", "NO"},
        // The labels as the station shows them before any piece ("---"):
        // no number and no metres, never "---" confirmed as the customer's
        // number or refused as metres.
        {"qvd, no piece yet", true, {}, "", "", "NO", "---", "---"},
        {"qvd, metres not yet", true, {}, "P9", "", "NO", "P9", "---"},
        {"qvd kvz", true, {{u"KQ11_PSP"_s, u"KVZ"_s}}, "R1", "55", "NO"},
        {"kvz", false, {{u"KQ11_PSP"_s, u"KVZ"_s}}, "R1", "", "NO"},
        {"other profile", false, {{u"KQ11_PSP"_s, u"KVX"_s}}, "", "", "NO"},
        {"progressive origins", false, {{u"KQ11_PROGORIG"_s, true}}, "", "", "PL"},
        {"no progressive origins", false, {{u"KQ11_PROGORIG"_s, false}}, "", "", "NO"},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        conNorma(k.norma);
        stato.lblqvd = k.qvd ? u"O"_s : QString();
        schermo.lblpezza = QString::fromUtf8(k.lblpezza);
        schermo.lblmt = QString::fromUtf8(k.lblmt);
        schermo.lblBarocchi = u"?"_s;
        ContestoStazione c = ctx();
        const DatiSceltaPezza d = preparaScelta(c, schermo, false);
        EXPECT_EQ(d.campo0, QString::fromUtf8(k.campo0));
        EXPECT_EQ(d.campo1, QString::fromUtf8(k.campo1));
        EXPECT_EQ(schermo.lblBarocchi, QString::fromUtf8(k.barocchi));
    }
}

// The list shows the global number only for exactly "generale"; either way
// the row reopens its own piece, loaded as the list was built: by its
// number (the side asked, on a workplace that names a back side) with
// "generale", also when zerirad.ini can no longer be read at the choice.
TEST_P(PezzaDbTest, ListIdentifierByTheExactSettingAndTheRowsOwnPiece)
{
    conNorma();
    pezza(1, {{u"KQ02_NUM_PEZZA"_s, Amount(555)}, {u"KQ02_NUMPEZCLI"_s, u"UNO"_s}});
    pezza(555, {{u"KQ02_NUM_PEZZA"_s, Amount(1)}, {u"KQ02_NUMPEZCLI"_s, u"ALTRA"_s}});
    stato.LRetro = u"Retro"_s;
    const struct {
        const char *idPezza, *mostrato;
        bool latoChiesto;
        bool illeggibileDopo = false; // zerirad.ini a folder of its name once the lists are filled
    } casi[] = {
        {"generale", "555", true},
        {"Generale", "1", false},
        {"", "1", false},
        {"generale", "555", true, true},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(std::string(k.idPezza) + (k.illeggibileDopo ? ", unreadable at the choice" : ""));
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nIdPezza=" + QByteArray(k.idPezza) + "\r\n");
        stato.FrmNascosto = StatoPezza::Nessuno;
        ContestoStazione c = ctx();
        DatiSceltaPezza d = preparaScelta(c, schermo, false);
        ASSERT_EQ(d.ListPezze.size(), 2);
        EXPECT_EQ(d.ListPezze[0].testo.left(9).trimmed(), QString::fromLatin1(k.mostrato));
        if (k.illeggibileDopo) {
            QFile::remove(pathZeriradIni());
            ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
        }
        dialoghi.domande.clear();
        if (k.latoChiesto)
            dialoghi.rispondi(0); // "FRONTE"
        SceltaPezza scelta(c, schermo, d, hook);
        ASSERT_TRUE(scelta.riapri(SceltaPezza::Lista::Pezze, 0));
        EXPECT_EQ(dialoghi.domande.size(), k.latoChiesto ? 1 : 0);
        EXPECT_EQ(campi.testo(10), u"1"_s);
        EXPECT_EQ(schermo.lblpezza, u"UNO"_s);
        if (k.illeggibileDopo) {
            ASSERT_TRUE(QDir(pathZeriradIni()).removeRecursively());
        }
    }
    stato.LRetro.clear();
    // A piece stored without a global number shows none with "generale",
    // and is reopened all the same: by its progressive.
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_COD_PROG = 555"_s, {}, conn());
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nIdPezza=generale\r\n");
    stato.FrmNascosto = StatoPezza::Nessuno;
    ContestoStazione c = ctx();
    DatiSceltaPezza d = preparaScelta(c, schermo, false);
    ASSERT_EQ(d.ListPezze.size(), 2);
    EXPECT_EQ(d.ListPezze[1].testo.left(9).trimmed(), QString());
    SceltaPezza scelta(c, schermo, d, hook);
    EXPECT_TRUE(scelta.riapri(SceltaPezza::Lista::Pezze, 1)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(campi.testo(10), u"555"_s);
    EXPECT_EQ(schermo.lblpezza, u"ALTRA"_s);
}

TEST_P(PezzaDbTest, ReopeningTakesTheRowsFullKeyNotItsText)
{
    conNorma();
    // Two global numbers whose last nine digits are the same.
    pezza(1, {{u"KQ02_NUM_PEZZA"_s, Amount(1000000012)}, {u"KQ02_NUMPEZCLI"_s, u"UNO"_s}});
    pezza(2, {{u"KQ02_NUM_PEZZA"_s, Amount(2000000012)}, {u"KQ02_NUMPEZCLI"_s, u"DUE"_s}});
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nIdPezza=generale\r\n");
    ContestoStazione c = ctx();
    DatiSceltaPezza d = preparaScelta(c, schermo, false);
    ASSERT_EQ(d.ListPezze.size(), 2);
    EXPECT_EQ(d.ListPezze[0].testo.left(9), d.ListPezze[1].testo.left(9));
    SceltaPezza scelta(c, schermo, d, hook);
    // Removed since the list was filled: said, and the dialog stays open.
    EseguiSql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1"_s, {}, conn());
    EXPECT_FALSE(scelta.riapri(SceltaPezza::Lista::Pezze, 0));
    EXPECT_EQ(prompt.lastMessage(), u"La pezza scelta non esiste più."_s);
    EXPECT_FALSE(d.completata);
    ASSERT_TRUE(scelta.riapri(SceltaPezza::Lista::Pezze, 1));
    EXPECT_EQ(schermo.lblpezza, u"DUE"_s);
    EXPECT_EQ(stato.FrmNascosto, StatoPezza::Riapri);
    EXPECT_TRUE(d.completata);
}

// A row chosen is the piece it showed, not whatever holds its progressive
// when Enter comes: between the list and the choice another workplace may
// have renumbered the work order's pieces or numbered a new one where the
// piece was.
TEST_P(PezzaDbTest, ReopeningTakesThePieceTheRowShowed)
{
    conNorma();
    const struct {
        const char *nome;
        QStringList nelFrattempo; // run after the lists were filled
        const char *lblpezza;     // the piece reopened; empty: none
        bool senzaNumero = false; // the piece listed was stored without a global number
    } casi[] = {
        {"unchanged", {}, "UNO"},
        {"the progressives swapped",
         {u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 9 WHERE KQ02_COD_PROG = 1"_s,
          u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 1 WHERE KQ02_COD_PROG = 2"_s,
          u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 2 WHERE KQ02_COD_PROG = 9"_s},
         "UNO"},
        {"renumbered", {u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 5 WHERE KQ02_COD_PROG = 1"_s}, "UNO"},
        {"a new piece numbered where it was",
         {u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 700, KQ02_NUMPEZCLI = 'NUOVA' WHERE KQ02_COD_PROG = 1"_s}, ""},
        // Listed without a global number: still so, it is the piece; a
        // numbered one in its place since is another piece.
        {"without a number, unchanged", {}, "UNO", true},
        {"without a number, a new piece numbered where it was",
         {u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 700, KQ02_NUMPEZCLI = 'NUOVA' WHERE KQ02_COD_PROG = 1"_s}, "",
         true},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        pezza(1, {{u"KQ02_NUM_PEZZA"_s, k.senzaNumero ? DbValue() : DbValue(Amount(500))},
                  {u"KQ02_NUMPEZCLI"_s, u"UNO"_s}});
        pezza(2, {{u"KQ02_NUM_PEZZA"_s, Amount(600)}, {u"KQ02_NUMPEZCLI"_s, u"DUE"_s}});
        schermo = SchermoPezza();
        stato.FrmNascosto = StatoPezza::Nessuno;
        ContestoStazione c = ctx();
        DatiSceltaPezza d = preparaScelta(c, schermo, false);
        ASSERT_EQ(d.ListPezze.size(), 2);
        for (const QString &sql : k.nelFrattempo)
            ASSERT_TRUE(Query(conn()).exec(sql)) << sql.toStdString();
        SceltaPezza scelta(c, schermo, d, hook);
        prompt.shown.clear();
        const bool riaperta = scelta.riapri(SceltaPezza::Lista::Pezze, 0);
        if (*k.lblpezza) {
            EXPECT_TRUE(riaperta) << prompt.lastMessage().toStdString();
            EXPECT_EQ(schermo.lblpezza, QString::fromLatin1(k.lblpezza));
            EXPECT_EQ(campi.testo(41), k.senzaNumero ? QString() : u"500"_s);
        } else {
            EXPECT_FALSE(riaperta);
            EXPECT_EQ(prompt.lastMessage(), u"La pezza scelta non esiste più."_s);
            EXPECT_NE(stato.FrmNascosto, StatoPezza::Riapri);
            EXPECT_FALSE(schermo.stampaCartAbilitato);
        }
    }
}

// A piece that cannot be read is not a piece gone: the failed read is said,
// and the dialog stays open for another Enter.
TEST_P(PezzaDbTest, ReopeningAPieceThatCannotBeReadSaysSo)
{
    conNorma();
    pezza(1, {{u"KQ02_NUM_PEZZA"_s, Amount(555)}, {u"KQ02_NUMPEZCLI"_s, u"UNO"_s}});
    ContestoStazione c = ctx();
    DatiSceltaPezza d = preparaScelta(c, schermo, false);
    ASSERT_EQ(d.ListPezze.size(), 1);
    SceltaPezza scelta(c, schermo, d, hook);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE"_s));
    const bool riaperta = scelta.riapri(SceltaPezza::Lista::Pezze, 0);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"_s));
    EXPECT_FALSE(riaperta);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere la pezza scelta."_s))
        << prompt.lastMessage().toStdString();
    EXPECT_FALSE(d.completata);
    EXPECT_NE(stato.FrmNascosto, StatoPezza::Riapri);
    ASSERT_TRUE(scelta.riapri(SceltaPezza::Lista::Pezze, 0));
    EXPECT_EQ(schermo.lblpezza, u"UNO"_s);
}

// --- loading a stored piece -------------------------------------------------

TEST_P(PezzaDbTest, LoadByNumberAsksTheSideAndLoadsByProgressive)
{
    conNorma();
    pezza(7003, {{u"KQ02_NUM_PEZZA"_s, Amount(555)}, {u"KQ02_SOSP"_s, u"s"_s}});
    stato.LRetro = u"Rovescio"_s;
    QList<std::tuple<QString, int64_t, LatoDifetti>> caricati;
    bool difettiIlleggibili = false;
    hook.caricaDifetti = [&](const QString &d, Amount p, LatoDifetti l) {
        caricati.append({d, p.wholePart(), l});
        return !difettiIlleggibili;
    };
    dialoghi.rispondi(1); // "DRITTO"
    ContestoStazione c = ctx();
    TrovaPezza t(c, schermo, hook);
    ASSERT_TRUE(t.perNumero(kPezzaDispo, Amount(555)));
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].risposte.mid(0, 2), (QStringList{u"ROVESCIO"_s, u"DRITTO"_s}));
    ASSERT_EQ(caricati.size(), 1);
    EXPECT_EQ(caricati[0], std::make_tuple(kPezzaDispo, int64_t(7003), LatoDifetti::Fronte));
    EXPECT_TRUE(schermo.ldrittoVisibile);
    EXPECT_FALSE(schermo.lretroVisibile);
    EXPECT_FALSE(schermo.chksosp); // lower-case "s" is not suspended
    EXPECT_TRUE(schermo.chksospAbilitato);
    EXPECT_EQ(campi.testo(10), u"7003"_s);
    EXPECT_FALSE(schermo.blocchi.value(11, true));
    EXPECT_TRUE(schermo.blocchi.value(41));

    // The work order typed with blanks after it (field 0 as the cut and
    // reopen and the piece choice hand it over) is the work order loaded:
    // its piece is found, by either number, and its defects are loaded
    // under the work order as stored.
    for (const bool perNumero : {true, false}) {
        SCOPED_TRACE(perNumero);
        caricati.clear();
        dialoghi.rispondi(1);
        SchermoPezza s;
        TrovaPezza tb(c, s, hook);
        EXPECT_TRUE(perNumero ? tb.perNumero(kPezzaDispo + u"  "_s, Amount(555))
                              : tb.perProgressivo(kPezzaDispo + u" "_s, Amount(7003)));
        EXPECT_EQ(campi.testo(10), u"7003"_s);
        ASSERT_EQ(caricati.size(), 1);
        EXPECT_EQ(std::get<0>(caricati[0]), kPezzaDispo);
    }

    // A number the work order lacks: no row, nothing else touched.
    SchermoPezza prima;
    TrovaPezza t2(c, prima, hook);
    EXPECT_FALSE(t2.perProgressivo(kPezzaDispo, Amount(99)));
    EXPECT_TRUE(prima.blocchi.isEmpty());
    EXPECT_FALSE(prima.chksospAbilitato);
    EXPECT_EQ(campi.testo(10), QString());
    EXPECT_EQ(caricati.size(), 1);

    // Its defects cannot be read: the piece is not loaded, as if absent, so
    // no save replaces its defects with none.
    difettiIlleggibili = true;
    SchermoPezza senzaDifetti;
    TrovaPezza t3(c, senzaDifetti, hook);
    EXPECT_FALSE(t3.perProgressivo(kPezzaDispo, Amount(7003)));
    EXPECT_FALSE(t3.errore().isEmpty());
    EXPECT_TRUE(t3.riga().isEmpty());
    EXPECT_TRUE(senzaDifetti.blocchi.isEmpty());
    EXPECT_FALSE(senzaDifetti.chksospAbilitato);
    EXPECT_FALSE(senzaDifetti.stampaCartAbilitato);
    EXPECT_EQ(campi.testo(10), QString());
}

// The piece of the spelling given that cannot be read is no piece of the
// other spelling: a load that took the row met before it would reopen (and
// its save write) another work order's piece.
TEST_P(PezzaDbTest, ALoadWhosePieceCannotBeReadTakesNoOtherSpellingsPiece)
{
    conNorma();
    const QString importata = kPezzaDispo + u' ';
    scrivi(
        u"KQ02_PEZZE"_s,
        {{u"KQ02_COD_NUMERO_KQ01"_s, kPezzaDispo}, {u"KQ02_COD_PROG"_s, Amount(1)}, {u"KQ02_NUM_PEZZA"_s, Amount(11)}});
    scrivi(
        u"KQ02_PEZZE"_s,
        {{u"KQ02_COD_NUMERO_KQ01"_s, importata}, {u"KQ02_COD_PROG"_s, Amount(1)}, {u"KQ02_NUM_PEZZA"_s, Amount(12)}});
    bool difettiCaricati = false;
    hook.caricaDifetti = [&](const QString &, Amount, LatoDifetti) {
        difettiCaricati = true;
        return true;
    };
    ContestoStazione c = ctx();
    SchermoPezza s;
    TrovaPezza t(c, s, hook);
    bool trovata = false;
    {
        const RigaGuasta guasta(conn(), u"KQ02_PEZZE"_s, u"KQ02_MT_LORDI"_s,
                                u"KQ02_COD_NUMERO_KQ01 = '2600001 '"_s);
        trovata = t.perProgressivo(importata, Amount(1));
    }
    EXPECT_FALSE(trovata);
    EXPECT_FALSE(t.errore().isEmpty());
    EXPECT_TRUE(t.riga().isEmpty());
    EXPECT_EQ(campi.testo(41), QString());
    EXPECT_FALSE(difettiCaricati);
}

// A new scrap piece: labelled "SCARTO" unless a customer number was typed,
// which it takes as typed, blanks included; "NO" leaves everything.
// An importer stores a work order's pieces under its number with a blank
// after it: a load finds them whichever spelling it is given, and of an
// order kept under both, the piece of the spelling given (a list's row
// names its piece's own). The defects come from the key of the row found.
TEST_P(PezzaDbTest, ALoadFindsThePieceUnderEitherSpellingOfItsWorkOrder)
{
    conNorma();
    const QString importata = kPezzaDispo + u' ';
    scrivi(
        u"KQ02_PEZZE"_s,
        {{u"KQ02_COD_NUMERO_KQ01"_s, kPezzaDispo}, {u"KQ02_COD_PROG"_s, Amount(1)}, {u"KQ02_NUM_PEZZA"_s, Amount(11)}});
    scrivi(
        u"KQ02_PEZZE"_s,
        {{u"KQ02_COD_NUMERO_KQ01"_s, importata}, {u"KQ02_COD_PROG"_s, Amount(1)}, {u"KQ02_NUM_PEZZA"_s, Amount(12)}});
    scrivi(
        u"KQ02_PEZZE"_s,
        {{u"KQ02_COD_NUMERO_KQ01"_s, importata}, {u"KQ02_COD_PROG"_s, Amount(2)}, {u"KQ02_NUM_PEZZA"_s, Amount(22)}});
    QStringList caricati;
    hook.caricaDifetti = [&](const QString &d, Amount, LatoDifetti) {
        caricati << d;
        return true;
    };
    const struct {
        const char *dispo;
        bool perNumero;
        int chiave;
        const char *numero;  // field 41 after the load
        const char *difetti; // the work order the defects are loaded under
    } casi[] = {
        {"2600001", false, 1, "11", "2600001"},  {"2600001 ", false, 1, "12", "2600001 "},
        {"2600001", false, 2, "22", "2600001 "}, {"2600001", true, 12, "12", "2600001 "},
        {"2600001 ", true, 11, "11", "2600001"},
    };
    ContestoStazione c = ctx();
    for (const auto &k : casi) {
        SCOPED_TRACE(std::string("'") + k.dispo + "' " + std::to_string(k.chiave));
        caricati.clear();
        SchermoPezza s;
        TrovaPezza t(c, s, hook);
        const QString dispoData = QString::fromLatin1(k.dispo);
        ASSERT_TRUE(k.perNumero ? t.perNumero(dispoData, Amount(k.chiave))
                                : t.perProgressivo(dispoData, Amount(k.chiave)));
        EXPECT_EQ(campi.testo(41), QString::fromLatin1(k.numero));
        EXPECT_EQ(caricati, QStringList{QString::fromLatin1(k.difetti)});
    }
}

TEST_P(PezzaDbTest, NewScrapPieceLabelAsTyped)
{
    conNorma();
    struct Caso {
        QString campo0;
        int16_t risposta;
        bool creata;
        QString lblpezza;
    };
    const QList<Caso> casi = {
        {u""_s, 0, true, u"SCARTO"_s},
        {u"   "_s, 0, true, u"SCARTO"_s},
        {u"  12"_s, 0, true, u"  12"_s},
        {u"ab "_s, 0, true, u"ab "_s},
        {u"12"_s, 1, false, u"PRIMA"_s},
        {u"12"_s, -1, false, u"PRIMA"_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.campo0.toStdString() + " " + std::to_string(k.risposta));
        schermo = SchermoPezza();
        schermo.lblpezza = u"PRIMA"_s;
        stato.FrmNascosto = StatoPezza::Nessuno;
        dialoghi.domande.clear();
        dialoghi.rispondi(k.risposta);
        ContestoStazione c = ctx();
        DatiSceltaPezza d = preparaScelta(c, schermo, false);
        d.campo0 = k.campo0;
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_EQ(s.nuovaPezzaScarto(), k.creata);
        ASSERT_EQ(dialoghi.domande.size(), 1);
        EXPECT_EQ(dialoghi.domande[0].domanda, u"Vuoi creare una nuova pezza DI SCARTO?"_s);
        EXPECT_EQ(schermo.lblpezza, k.lblpezza);
        EXPECT_EQ(stato.FrmNascosto, k.creata ? StatoPezza::Scarto : StatoPezza::Nessuno);
        EXPECT_EQ(d.completata, k.creata);
    }
}

// The side asked by the workplace's naming of the back, and what each answer
// loads and shows; fields past the numbered walk (329, 927) keep their lock.
TEST_P(PezzaDbTest, LoadByNumberTheSideByTheNamingAndTheAnswer)
{
    conNorma();
    pezza(3, {{u"KQ02_NUM_PEZZA"_s, Amount(555)}});
    struct Caso {
        const char *nome;
        QString retro;
        int16_t risposta; // -1: none (the question closed)
        QStringList risposte; // the two answers offered; empty: not asked
        LatoDifetti lato;
        bool lretro, ldritto;
        QColor contatore;
    };
    const QList<Caso> casi = {
        {"no back side", u""_s, -1, {}, LatoDifetti::Tutti, false, false, QColor()},
        {"blanks only", u"  "_s, -1, {}, LatoDifetti::Tutti, false, false, QColor()},
        {"Rovescio, ROVESCIO", u"Rovescio"_s, 0, {u"ROVESCIO"_s, u"DRITTO"_s}, LatoDifetti::Retro, true, false,
         QColor()},
        {"Retro, FRONTE", u"Retro"_s, 0, {u"FRONTE"_s, u"RETRO"_s}, LatoDifetti::Fronte, false, false, QColor()},
        {"Retro, RETRO", u"Retro"_s, 1, {u"FRONTE"_s, u"RETRO"_s}, LatoDifetti::Retro, true, false,
         QColor(Qt::black)},
        {"Retro, no answer", u"Retro"_s, -1, {u"FRONTE"_s, u"RETRO"_s}, LatoDifetti::Tutti, false, false, QColor()},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        stato.LRetro = k.retro;
        dialoghi.domande.clear();
        if (!k.risposte.isEmpty())
            dialoghi.rispondi(k.risposta);
        std::optional<LatoDifetti> lato;
        hook.caricaDifetti = [&](const QString &, Amount, LatoDifetti l) {
            lato = l;
            return true;
        };
        SchermoPezza s;
        s.blocchi.insert(329, true);
        s.blocchi.insert(927, false);
        ContestoStazione c = ctx();
        TrovaPezza t(c, s, hook);
        ASSERT_TRUE(t.perNumero(kPezzaDispo, Amount(555)));
        ASSERT_EQ(dialoghi.domande.size(), k.risposte.isEmpty() ? 0 : 1);
        if (!k.risposte.isEmpty()) {
            EXPECT_EQ(dialoghi.domande[0].domanda, u"Vuoi visitare il fronte o il retro della pezza?"_s);
            EXPECT_EQ(dialoghi.domande[0].risposte.mid(0, 2), k.risposte);
        }
        EXPECT_EQ(lato, k.lato);
        EXPECT_EQ(s.lretroVisibile, k.lretro);
        EXPECT_EQ(s.ldrittoVisibile, k.ldritto);
        if (k.contatore.isValid()) {
            EXPECT_EQ(s.coloreContatore, k.contatore);
        }
        EXPECT_TRUE(s.blocchi.value(329));
        EXPECT_FALSE(s.blocchi.value(927, true));
        EXPECT_EQ(campi.testo(10), u"3"_s);
    }
}

// "Sc.Cli" (field 164) is no column: a piece taken up shows its own grade in
// the norm's notation, and a load that finds no piece leaves none, never
// what the piece shown before left there. Of a norm kept under both
// spellings ("N1" and "N1 ", two norms), the notation is the one of the norm
// the work order names.
TEST_P(PezzaDbTest, ALoadedPieceShowsItsOwnCustomerGrade)
{
    conNorma({{u"KQ11_SCABC"_s, true}});
    norma(u"N1 "_s);
    pezza(1, {{u"KQ02_SCELTA"_s, Amount(2)}});
    pezza(2, {{u"KQ02_SCELTA"_s, DbValue()}});
    struct Caso {
        int prog;
        bool trovata;
        const char *scCli;
        QString norma = u"N1"_s; // the work order's
    };
    const Caso casi[] = {{1, true, "B"},           {2, true, ""}, {1, true, "B"}, {99, false, ""},
                         {1, true, "2", u"N1 "_s}, {1, true, "B"}};
    ContestoStazione c = ctx();
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.prog);
        SCOPED_TRACE(k.norma.toStdString() + "|");
        if (testoComeSalvato(dispo.dispo()->campo(u"KQ01_NORMA"_s)) != k.norma) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ?"_s, {k.norma}));
            ASSERT_EQ(dispo.carica(kPezzaDispo, {}), EsitoCaricamento::Caricata);
        }
        campi.imposta(164, u"A"_s); // what the piece shown before left
        SchermoPezza s;
        TrovaPezza t(c, s, hook);
        EXPECT_EQ(t.perProgressivo(kPezzaDispo, Amount(k.prog)), k.trovata);
        EXPECT_EQ(campi.testo(164), QLatin1String(k.scCli));
    }
}

// --- reopening ----------------------------------------------------------------

TEST_P(PezzaDbTest, ReopenedPieceContinuesFromItsLength)
{
    struct Caso {
        int maggiora;
        SceltaPezza::Lista lista;
        QString addMetri, txtmet;
        int lordi = 126;
        QString numPezCli = u"P4"_s; // shown as stored, blanks included
        // The side: LRetro's caption and whether it is shown; the rows the
        // defect list holds after the load; the counter question asked and
        // its answer (0 "SI", 1 "NO").
        QString lretro = {};
        bool lretroVisibile = false;
        int righe = 0;
        QString domanda = {};
        int16_t risposta = -1;
    };
    const QList<Caso> casi = {
        {5, SceltaPezza::Lista::Pezze, u"120"_s, u"1"_s},
        {0, SceltaPezza::Lista::Pezze, u"126"_s, u"1"_s},
        // A scrap piece too: from the marked-up 126 m its end of piece
        // would mark the metres up a second time.
        {5, SceltaPezza::Lista::Scarti, u"120"_s, u"0"_s},
        // Metres stored since by the office (no longer 120 m marked up):
        // they stand, taken back before the mark-up, so that the end of the
        // piece stores 90 m again rather than 94,5.
        {5, SceltaPezza::Lista::Pezze, u"85,71"_s, u"1"_s, 90},
        {0, SceltaPezza::Lista::Pezze, u"126"_s, u"1"_s, 126, u" P4 "_s},
        // The face of a piece inspected face and back, nothing on it yet: "SI" starts from 0.
        {5, SceltaPezza::Lista::Pezze, u"0"_s, u"1"_s, 126, u"P4"_s, u"Rovescio"_s, false, 0,
         u"Vuoi azzerare il contametri per visitare il dritto?"_s, 0},
        {5, SceltaPezza::Lista::Pezze, u"120"_s, u"1"_s, 126, u"P4"_s, u"Rovescio"_s, true},
        // The back under another naming: "NO" keeps the piece's length.
        {5, SceltaPezza::Lista::Pezze, u"120"_s, u"1"_s, 126, u"P4"_s, u"Retro"_s, true, 0,
         u"Vuoi azzerare il contametri per visitare il retro?"_s, 1},
        {5, SceltaPezza::Lista::Pezze, u"0"_s, u"1"_s, 126, u"P4"_s, u"Retro"_s, true, 0,
         u"Vuoi azzerare il contametri per visitare il retro?"_s, 0},
        {5, SceltaPezza::Lista::Pezze, u"120"_s, u"1"_s, 126, u"P4"_s, u"Retro"_s, false},
        // Defects already on the side: it goes on from the piece's length.
        {5, SceltaPezza::Lista::Pezze, u"120"_s, u"1"_s, 126, u"P4"_s, u"Retro"_s, true, 2},
        // A scrap piece is never asked.
        {5, SceltaPezza::Lista::Scarti, u"120"_s, u"0"_s, 126, u"P4"_s, u"Retro"_s, true},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.maggiora);
        SCOPED_TRACE(k.lretro.toStdString() + (k.lretroVisibile ? " shown" : " hidden"));
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        conNorma({{u"KQ11_maggiora"_s, Amount(k.maggiora)}});
        const int prog = k.lista == SceltaPezza::Lista::Scarti ? 9001 : 4;
        pezza(prog, {{u"KQ02_MT_LORDI"_s, Amount(k.lordi)},
                     {u"KQ02_LUNGORIGINALE"_s, Amount(120)},
                     {u"KQ02_NUMPEZCLI"_s, k.numPezCli},
                     {u"KQ02_N_DIFETTI"_s, Amount(3)},
                     {u"KQ02_STF3"_s, u"1,5"_s},
                     {u"KQ02_TESSITURA"_s, u"TESS"_s}});
        schermo = SchermoPezza();
        metri = devices::ConteggioMetri();
        metri.txtmetstd = u"1"_s;
        stato.LRetro = k.lretro;
        hook.righeDifetti = [&k] { return k.righe; };
        dialoghi.domande.clear();
        if (k.risposta >= 0)
            dialoghi.rispondi(k.risposta);
        ContestoStazione c = ctx();
        DatiSceltaPezza d = preparaScelta(c, schermo, false);
        schermo.lretroVisibile = k.lretroVisibile;
        SceltaPezza s(c, schermo, d, hook);
        ASSERT_TRUE(s.riapri(k.lista, 0));
        QStringList chieste;
        for (const RichiestaDomanda &q : dialoghi.domande)
            chieste.append(q.domanda);
        EXPECT_EQ(chieste, k.domanda.isEmpty() ? QStringList() : QStringList{k.domanda});
        if (!k.domanda.isEmpty()) {
            EXPECT_EQ(dialoghi.domande[0].risposte.mid(0, 2), (QStringList{u"SI"_s, u"NO"_s}));
        }
        EXPECT_EQ(metri.txtAddMetri, k.addMetri);
        EXPECT_EQ(metri.txtmet, k.txtmet);
        EXPECT_EQ(schermo.lblpezza, k.numPezCli);
        EXPECT_EQ(schermo.txtNDif, u"3"_s);
        EXPECT_EQ(schermo.lbltessi, u"TESS"_s);
        EXPECT_EQ(campi.testo(203), u"1,5"_s);
        EXPECT_TRUE(stato.visita);
    }
}

TZ_INSTANTIATE_DB_TEST(PezzaDbTest);

} // namespace
} // namespace tz
