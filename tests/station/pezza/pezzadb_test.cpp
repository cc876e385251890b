// Piece lists with full keys, loading a stored piece, the confirmation
// profiles with their reservation, the reopening.
#include "station/pezza/pezzadbtest.h"
#include "platform/regional.h"

#include <QDir>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::kPezzaDispo;
using test::PezzaDbTest;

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
// the row reopens its own piece.
TEST_P(PezzaDbTest, ListIdentifierByTheExactSettingAndTheRowsOwnPiece)
{
    conNorma();
    pezza(1, {{u"KQ02_NUM_PEZZA"_s, Amount(555)}, {u"KQ02_NUMPEZCLI"_s, u"UNO"_s}});
    pezza(555, {{u"KQ02_NUM_PEZZA"_s, Amount(1)}, {u"KQ02_NUMPEZCLI"_s, u"ALTRA"_s}});
    const struct {
        const char *idPezza, *mostrato;
    } casi[] = {{"generale", "555"}, {"Generale", "1"}, {"", "1"}};
    for (const auto &k : casi) {
        SCOPED_TRACE(k.idPezza);
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nIdPezza=" + QByteArray(k.idPezza) + "\r\n");
        stato.FrmNascosto = StatoPezza::Nessuno;
        ContestoStazione c = ctx();
        DatiSceltaPezza d = preparaScelta(c, schermo, false);
        ASSERT_EQ(d.ListPezze.size(), 2);
        EXPECT_EQ(d.ListPezze[0].testo.left(9).trimmed(), QString::fromLatin1(k.mostrato));
        SceltaPezza scelta(c, schermo, d, hook);
        ASSERT_TRUE(scelta.riapri(SceltaPezza::Lista::Pezze, 0));
        EXPECT_EQ(campi.testo(10), u"1"_s);
        EXPECT_EQ(schermo.lblpezza, u"UNO"_s);
    }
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
// what the piece shown before left there.
TEST_P(PezzaDbTest, ALoadedPieceShowsItsOwnCustomerGrade)
{
    conNorma({{u"KQ11_SCABC"_s, true}});
    pezza(1, {{u"KQ02_SCELTA"_s, Amount(2)}});
    pezza(2, {{u"KQ02_SCELTA"_s, DbValue()}});
    struct Caso {
        int prog;
        bool trovata;
        const char *scCli;
    };
    const Caso casi[] = {{1, true, "B"}, {2, true, ""}, {1, true, "B"}, {99, false, ""}};
    ContestoStazione c = ctx();
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.prog);
        campi.imposta(164, u"A"_s); // what the piece shown before left
        SchermoPezza s;
        TrovaPezza t(c, s, hook);
        EXPECT_EQ(t.perProgressivo(kPezzaDispo, Amount(k.prog)), k.trovata);
        EXPECT_EQ(campi.testo(164), QLatin1String(k.scCli));
    }
}

// --- confirming a new piece -------------------------------------------------

struct CasoConferma {
    const char *nome;
    QString psp;
    QStringList origini;       // announced customer pieces ("A1" or "A1=3" reserved by 3)
    QStringList pezzeCliente;  // customer numbers of pieces already there
    QString digitato;
    QList<int16_t> risposte;
    bool barocchi = false;
    bool cflag14 = false;
    bool completata = true;
    QString messaggio;         // the last message, when refused
    QString lblpezza;          // when completed
    QString prenotataA1;       // KQ21_ZERIRAD of A1 afterwards
    QByteArray pztalima = {};  // pztalima.ini [Ultima] Ultima; empty: no file
    QString lretro = {};       // the workplace's name of the back side
    bool dispoConBlank = false; // the work order's number typed with blanks after it
    bool pezzeIlleggibili = false; // the pieces cannot be read (their table renamed for the run)
    bool originiIlleggibili = false; // nor the origin pieces (their table renamed for the run)
    bool originiDispoConBlank = false; // the origin pieces stored under the work order's number and a blank
    bool pezzeDispoConBlank = false; // the pieces already there stored under the work order's number and a blank
    bool pztalimaIlleggibile = false; // pztalima.ini stands but cannot be read (a folder of its name)
};

TEST_P(PezzaDbTest, ConfirmationByProfile)
{
    const QString nonValida = u"La matricola selezionata non è valida."_s;
    const QList<CasoConferma> casi = {
        {"wyk-no-origins", u"WYK"_s, {}, {}, u""_s, {}, false, false, true, {}, u""_s, u"<none>"_s},
        {"wyk-trimmed", u"WYK"_s, {u"A1"_s}, {}, u" A1 "_s, {}, false, false, true, {}, u" A1 "_s, u"7"_s},
        {"wyk-case", u"WYK"_s, {u"A1"_s}, {}, u"a1"_s, {}, false, false, false, nonValida, {}, u""_s},
        {"hzm-blank", u"HZM"_s, {u"A1"_s}, {}, u""_s, {}, false, false, false, nonValida, {}, u""_s},
        {"kv-used", u"K&V"_s, {u"A1=3"_s}, {}, u"A1"_s, {}, false, false, false,
         u"La matricola selezionata è già stata utilizzata."_s, {}, u"3"_s},
        // Reserved by this very station: a second piece from it is refused all the same.
        {"kv-used-here", u"K&V"_s, {u"A1=7"_s}, {}, u"A1"_s, {}, false, false, false,
         u"La matricola selezionata è già stata utilizzata."_s, {}, u"7"_s},
        {"kv-free", u"K&V"_s, {u"A1"_s}, {}, u"A1"_s, {}, false, false, true, {}, u"A1"_s, u"7"_s},
        {"g-unknown", u"G"_s, {u"A1"_s}, {}, u"B9"_s, {}, false, false, false, nonValida, {}, u""_s},
        {"lmr-cut", u"LMR"_s, {u"A1"_s}, {u"A1"_s}, u"A1"_s, {0}, false, false, true, {}, u"A1"_s, u"7"_s},
        {"lmr-change", u"LMR"_s, {u"A1"_s}, {u"A1"_s}, u"A1"_s, {1}, false, false, false, {}, {}, u""_s},
        {"pxw-cancelled", u"PXW"_s, {}, {}, u"X"_s, {1}, false, false, true, {}, u""_s, u"<none>"_s},
        {"pxw-mandatory", u"PXW"_s, {}, {}, u"X"_s, {1}, false, true, false,
         u"Per questo cliente è obbligatorio indicare un numero di matricola"_s, {}, u"<none>"_s},
        {"pl-cut", u""_s, {u"123"_s}, {u"123"_s, u"124"_s}, u"123"_s, {0}, true, false, true, {}, u"125"_s, u""_s},
        {"pl-named", u""_s, {u"A1=3"_s}, {}, u"A1"_s, {0}, true, false, true, {}, u"A1"_s, u"7"_s},
        {"pl-change", u""_s, {u"A1=3"_s}, {}, u"A1"_s, {1}, true, false, false, {}, {}, u"3"_s},
        // A station named by no number: nothing asked, the reservation taken over.
        {"pl-named-not-a-number", u""_s, {u"A1=ST3"_s}, {}, u"A1"_s, {}, true, false, true, {}, u"A1"_s, u"7"_s},
        // A number that is no number, already used: the first free one from 1.
        {"pl-cut-not-numeric", u""_s, {u"AB"_s}, {u"AB"_s, u"1"_s}, u"AB"_s, {0}, true, false, true, {}, u"2"_s,
         u""_s},
        // "T" takes the last number the numbering left, when it has its 10 characters.
        {"t-last-number", u""_s, {}, {}, u"t"_s, {}, false, false, true, {}, u"L260000400"_s, u""_s,
         "[Ultima]\r\nUltima=L260000400\r\n"},
        {"t-short-last-number", u""_s, {}, {}, u"t"_s, {}, false, false, true, {}, u"t"_s, u""_s,
         "[Ultima]\r\nUltima=L26000040\r\n"},
        {"t-no-file", u""_s, {}, {}, u"T"_s, {}, false, false, true, {}, u"T"_s, u""_s},
        // A file that cannot be read is no file without a number: the piece
        // would be labelled with the letter, and nothing is reserved.
        {"t-file-unreadable", u""_s, {u"T"_s}, {}, u"T"_s, {}, false, false, false,
         u"Impossibile leggere pztalima.ini: l'ultimo numero pezza del cliente non è noto."_s, {}, u""_s, {}, {},
         false, false, false, false, false, true},
        // The weaving piece takes the customer number, trimmed.
        {"qv7", u"QV7"_s, {}, {}, u" Q7 "_s, {}, false, false, true, {}, u" Q7 "_s, u""_s},
        {"qv6", u"QV6"_s, {}, {}, u"Q6"_s, {}, false, false, true, {}, u"Q6"_s, u""_s},
        // A back side named "Rovescio" is where a new piece starts.
        {"rovescio", u""_s, {}, {}, u"R1"_s, {}, false, false, true, {}, u"R1"_s, u""_s, {}, u"Rovescio"_s},
        {"retro", u""_s, {}, {}, u"R1"_s, {}, false, false, true, {}, u"R1"_s, u""_s, {}, u"Retro"_s},
        // The work order typed with blanks after it is the one loaded: its
        // origin pieces and its pieces are checked, reserved and counted all the same.
        {"wyk-unknown-blanks", u"WYK"_s, {u"A1"_s}, {}, u"B9"_s, {}, false, false, false, nonValida, {}, u""_s, {}, {},
         true},
        {"kv-free-blanks", u"K&V"_s, {u"A1"_s}, {}, u"A1"_s, {}, false, false, true, {}, u"A1"_s, u"7"_s, {}, {}, true},
        {"pl-cut-blanks", u""_s, {u"123"_s}, {u"123"_s, u"124"_s}, u"123"_s, {0}, true, false, true, {}, u"125"_s, u""_s,
         {}, {}, true},
        // An origin number announced with a blank after it is the number
        // typed: checked, taken, counted and reserved as the plain one.
        {"wyk-announced-blank", u"WYK"_s, {u"A1 "_s}, {}, u"A1"_s, {}, false, false, true, {}, u"A1"_s, u"7"_s},
        {"kv-used-announced-blank", u"K&V"_s, {u"A1 =3"_s}, {}, u"A1"_s, {}, false, false, false,
         u"La matricola selezionata è già stata utilizzata."_s, {}, u"3"_s},
        {"lmr-change-announced-blank", u"LMR"_s, {u"A1 "_s}, {u"A1 "_s}, u"A1"_s, {1}, false, false, false, {}, {},
         u""_s},
        // A reservation mark stored with a blank after it, or blanks alone:
        // the one the question named, or none, is taken over all the same.
        {"pl-named-mark-blank", u""_s, {u"A1=3 "_s}, {}, u"A1"_s, {0}, true, false, true, {}, u"A1"_s, u"7"_s},
        {"kv-free-mark-blanks", u"K&V"_s, {u"A1=  "_s}, {}, u"A1"_s, {}, false, false, true, {}, u"A1"_s, u"7"_s},
        // The pieces already there cannot be counted: the number is not
        // handed over as a free one (a second piece would carry it), nothing
        // is reserved, and the database's message is shown.
        {"pl-unreadable", u""_s, {u"A1"_s}, {u"A1"_s}, u"A1"_s, {}, true, false, false,
         u"Impossibile leggere le pezze della disposizione."_s, {}, u""_s, {}, {}, false, true},
        {"lmr-unreadable", u"LMR"_s, {u"A1"_s}, {u"A1"_s}, u"A1"_s, {}, false, false, false,
         u"Impossibile leggere le pezze della disposizione."_s, {}, u""_s, {}, {}, false, true},
        // The origin pieces cannot be read: no check passes or refuses on
        // what was not read; the number typed stays for another try.
        {"wyk-origins-unreadable", u"WYK"_s, {u"A1"_s}, {}, u"A1"_s, {}, false, false, false,
         u"Impossibile leggere le pezze di origine della disposizione."_s, {}, u""_s, {}, {}, false, false, true},
        {"kv-origins-unreadable", u"K&V"_s, {u"A1"_s}, {}, u"A1"_s, {}, false, false, false,
         u"Impossibile leggere le pezze di origine della disposizione."_s, {}, u""_s, {}, {}, false, false, true},
        {"g-origins-unreadable", u"G"_s, {u"A1"_s}, {}, u"A1"_s, {}, false, false, false,
         u"Impossibile leggere le pezze di origine della disposizione."_s, {}, u""_s, {}, {}, false, false, true},
        {"pl-origins-unreadable", u""_s, {u"A1"_s}, {}, u"A1"_s, {}, true, false, false,
         u"Impossibile leggere le pezze di origine della disposizione."_s, {}, u""_s, {}, {}, false, false, true},
        // Origin pieces an importer stored under the work order's number
        // with a blank after it are the work order's: checked, refused and
        // reserved as the others.
        {"wyk-unknown-under-blank", u"WYK"_s, {u"A1"_s}, {}, u"B9"_s, {}, false, false, false, nonValida, {}, u""_s,
         {}, {}, false, false, false, true},
        {"kv-used-under-blank", u"K&V"_s, {u"A1=3"_s}, {}, u"A1"_s, {}, false, false, false,
         u"La matricola selezionata è già stata utilizzata."_s, {}, u"3"_s, {}, {}, false, false, false, true},
        {"g-free-under-blank", u"G"_s, {u"A1"_s}, {}, u"A1"_s, {}, false, false, true, {}, u"A1"_s, u"7"_s, {}, {},
         false, false, false, true},
        {"pl-named-under-blank", u""_s, {u"A1=3"_s}, {}, u"A1"_s, {0}, true, false, true, {}, u"A1"_s, u"7"_s, {}, {},
         false, false, false, true},
        // Pieces stored under the work order's number with a blank after it
        // carry their customer numbers all the same: a cut never takes one.
        {"pl-cut-pieces-under-blank", u""_s, {u"123"_s}, {u"123"_s, u"124"_s}, u"123"_s, {0}, true, false, true, {},
         u"125"_s, u""_s, {}, {}, false, false, false, false, true},
    };
    for (const CasoConferma &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        conNorma({{u"KQ11_PSP"_s, k.psp}, {u"KQ11_CFLAG14"_s, k.cflag14}});
        if (k.dispoConBlank)
            campi.imposta(0, kPezzaDispo + u"  "_s);
        for (const QString &o : k.origini)
            origine(o.section(u'=', 0, 0), o.section(u'=', 1));
        if (k.originiDispoConBlank)
            EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_DISPNUM_KQ01 = ?"_s, {kPezzaDispo + u' '}, conn());
        int prog = 1;
        for (const QString &p : k.pezzeCliente)
            pezza(prog++, {{u"KQ02_NUMPEZCLI"_s, p}, {u"KQ02_NUM_PEZZA"_s, Amount(prog)}});
        if (k.pezzeDispoConBlank)
            EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ?"_s, {kPezzaDispo + u' '}, conn());
        for (int16_t r : k.risposte)
            dialoghi.rispondi(r);
        QFile::remove(m_folder->path() + u"/pztalima.ini"_s);
        if (!k.pztalima.isEmpty())
            m_folder->write(u"pztalima.ini"_s, k.pztalima);
        if (k.pztalimaIlleggibile) {
            ASSERT_TRUE(QDir().mkpath(m_folder->path() + u"/pztalima.ini"_s));
        }
        schermo = SchermoPezza();
        schermo.ldrittoVisibile = true;
        stato.LRetro = k.lretro;
        schermo.lblBarocchi = k.barocchi ? u"PL"_s : u"NO"_s;
        stato.FrmNascosto = StatoPezza::Nessuno;
        const int messaggi = prompt.messages().size();
        if (k.pezzeIlleggibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE"_s));
        }
        if (k.originiIlleggibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ21_PEZZEORIGINE RENAME TO KQ21_ALTROVE"_s));
        }
        DatiSceltaPezza d;
        d.campo0 = k.digitato;
        d.campo1 = u"12.5"_s;
        ContestoStazione c = ctx();
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_EQ(s.conferma(), k.completata) << prompt.lastMessage().toStdString();
        if (k.pezzeIlleggibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"_s));
        }
        if (k.originiIlleggibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ21_ALTROVE RENAME TO KQ21_PEZZEORIGINE"_s));
            EXPECT_EQ(d.campo0, k.digitato);
        }
        if (k.pztalimaIlleggibile) {
            ASSERT_TRUE(QDir(m_folder->path() + u"/pztalima.ini"_s).removeRecursively());
            EXPECT_EQ(prenotata(u"T"_s), u""_s);
        }
        if (k.completata) {
            EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nuovo);
            EXPECT_EQ(schermo.lblpezza, k.lblpezza);
            EXPECT_EQ(schermo.lblmt, u"12,5"_s);
            const bool qv = k.psp == u"QV7" || k.psp == u"QV6";
            EXPECT_EQ(schermo.lblpztessi, qv ? k.digitato.trimmed() : QString());
            EXPECT_EQ(schermo.lretroVisibile, k.lretro == u"Rovescio");
            EXPECT_EQ(schermo.ldrittoVisibile, k.lretro != u"Rovescio");
            EXPECT_EQ(schermo.coloreContatore, QColor(128, 128, 255));
            EXPECT_EQ(schermo.coloreDifetti, QColor(253, 245, 174));
        } else {
            EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nessuno);
            if (k.messaggio.isEmpty()) {
                EXPECT_EQ(prompt.messages().size(), messaggi) << prompt.lastMessage().toStdString();
            } else {
                ASSERT_GT(prompt.messages().size(), messaggi);
                if (k.pezzeIlleggibili || k.originiIlleggibili) {
                    // The database's own words follow in brackets.
                    EXPECT_TRUE(prompt.lastMessage().startsWith(k.messaggio + u" ("_s))
                        << prompt.lastMessage().toStdString();
                } else {
                    EXPECT_EQ(prompt.lastMessage(), k.messaggio);
                }
            }
        }
        const auto unoA1 = [](const QString &o) { return o.section(u'=', 0, 0).trimmed() == u"A1"; };
        if (std::any_of(k.origini.cbegin(), k.origini.cend(), unoA1)) {
            EXPECT_EQ(prenotata(u"A1"_s), k.prenotataA1);
        }
        if (k.psp == u"G" || k.psp == u"LMR") {
            EXPECT_TRUE(schermo.campo24SolaLettura);
            EXPECT_EQ(schermo.lblCampo24, u"Matricola"_s);
        }
    }
}

// "Proseguio" lists the customer numbers of the work order's pieces begun,
// with the metres inspected of each: those stored under its number with the
// blank an importer leaves after it among them, as the cut counts them.
TEST_P(PezzaDbTest, TheContinuationListsEveryBegunPieceOfTheWorkOrder)
{
    conNorma({{u"KQ11_PSP"_s, u"PXW"_s}});
    pezza(1, {{u"KQ02_NUMPEZCLI"_s, u"A1"_s}, {u"KQ02_MT_LORDI"_s, Amount(10)}});
    pezza(2, {{u"KQ02_NUMPEZCLI"_s, u"B2"_s}, {u"KQ02_MT_LORDI"_s, Amount(20)}});
    pezza(3, {{u"KQ02_NUMPEZCLI"_s, u"A1"_s}, {u"KQ02_MT_LORDI"_s, Amount(5)}});
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_COD_PROG > 1"_s, {kPezzaDispo + u' '},
              conn());
    dialoghi.rispondi(1); // "Proseguio"
    dialoghi.scegli(u"B2"_s);
    DatiSceltaPezza d;
    ContestoStazione c = ctx();
    SceltaPezza s(c, schermo, d, hook);
    ASSERT_TRUE(s.conferma()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(schermo.lblpezza, u"B2"_s);
    ASSERT_FALSE(dialoghi.ricerche.isEmpty());
    const RichiestaRicerca &r = dialoghi.ricerche.last().second;
    const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
    Query q(conn());
    ASSERT_TRUE(q.exec(qc.sql, qc.params)) << q.lastError().toStdString();
    QStringList righe;
    while (q.next())
        righe << NullInTesto(q.value(u"Pezza"_s)) + u" "_s + regional::numberText(NullInValuta(q.value(u"Visitati"_s)));
    EXPECT_EQ(righe, (QStringList{u"A1 15"_s, u"B2 20"_s}));
}

// The declared metres of a new piece: a number is taken as typed, "." for
// the comma; what is no number, or outside the declared metres' range, is
// refused by the field's name before any
// question or reservation, never taken as 0 m, and the dialog stays open on it.
TEST_P(PezzaDbTest, DeclaredMetresThatAreNoNumberOrOutOfRangeAreRefused)
{
    conNorma();
    origine(u"A1"_s);
    const QString noNumero = u"Il valore del campo \"Mt.Dic.\" non è un numero valido"_s;
    const QString troppo = u"Il valore del campo \"Mt.Dic.\" non può superare 9999,99"_s;
    const QString sotto = u"Il valore del campo \"Mt.Dic.\" non può essere inferiore a 0"_s;
    struct Caso {
        QString digitato;
        std::optional<QString> lblmt; // nullopt: refused
        QString rifiuto = {};
    };
    const Caso casi[] = {
        {u"12.5"_s, u"12,5"_s},
        {u"1.234,5"_s, u"1234,5"_s},
        {u""_s, u"0"_s},
        {u"9999,99"_s, u"9999,99"_s},
        {u"dodici"_s, std::nullopt, noNumero},
        {u"12a"_s, std::nullopt, noNumero},
        {u"1e3"_s, std::nullopt, noNumero},
        {u"1000000000000000000000000000,000000000000000000000000000001"_s, std::nullopt, noNumero},
        // Outside the declared metres' range, as the station's field refuses them.
        {u"99999999999"_s, std::nullopt, troppo},
        {u"10000"_s, std::nullopt, troppo},
        {u"-5"_s, std::nullopt, sotto},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.digitato.toStdString());
        EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = NULL"_s, {}, conn());
        schermo = SchermoPezza();
        stato.FrmNascosto = StatoPezza::Nessuno;
        prompt.shown.clear();
        DatiSceltaPezza d;
        d.campo0 = u"A1"_s;
        d.campo1 = k.digitato;
        ContestoStazione c = ctx();
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_EQ(s.conferma(), k.lblmt.has_value());
        if (k.lblmt) {
            EXPECT_EQ(schermo.lblmt, *k.lblmt);
            EXPECT_EQ(prenotata(u"A1"_s), u"7"_s);
        } else {
            EXPECT_EQ(prompt.messages(), QStringList{k.rifiuto});
            EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nessuno);
            EXPECT_TRUE(s.fuocoCampo1);
            EXPECT_EQ(d.campo1, k.digitato); // nothing lost
            EXPECT_EQ(d.campo0, u"A1"_s);
            EXPECT_EQ(prenotata(u"A1"_s), QString()); // nothing reserved
        }
    }
}

// The customer piece number goes onto the piece as it stands: one wider than
// the piece keeps would end an inspection that cannot be stored. It is
// refused by the field's name when the piece is chosen, before any question
// or reservation, and the dialog stays open on it with nothing lost.
TEST_P(PezzaDbTest, ACustomerPieceNumberWiderThanThePieceKeepsIsRefused)
{
    conNorma();
    const QString lungo = QString(31, u'7');
    origine(lungo);
    origine(QString(29, u'7'));
    const QString rifiuto = u"Il campo \"Num.Pezza Cli.\" può contenere al massimo 30 caratteri."_s;
    struct Caso {
        const char *nome;
        QString campo0;
        bool scarto;
        bool scelta;
    };
    const QList<Caso> casi = {
        {"new piece, 31 characters", lungo, false, false},
        {"new piece, 30 with a blank after them", QString(29, u'7') + u' ', false, true},
        {"new scrap piece, 31 characters", lungo, true, false},
        {"new scrap piece, blanks after 30", QString(30, u'7') + u' ', true, false},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = NULL"_s, {}, conn());
        schermo = SchermoPezza();
        stato.FrmNascosto = StatoPezza::Nessuno;
        prompt.shown.clear();
        dialoghi.domande.clear();
        dialoghi.rispondi(0);
        ContestoStazione c = ctx();
        DatiSceltaPezza d = preparaScelta(c, schermo, false);
        d.campo0 = k.campo0;
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_EQ(k.scarto ? s.nuovaPezzaScarto() : s.conferma(), k.scelta) << prompt.lastMessage().toStdString();
        if (k.scelta) {
            EXPECT_EQ(schermo.lblpezza, k.campo0);
            continue;
        }
        EXPECT_EQ(prompt.messages(), QStringList{rifiuto});
        EXPECT_TRUE(dialoghi.domande.isEmpty());
        EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nessuno);
        EXPECT_FALSE(d.completata);
        EXPECT_EQ(d.campo0, k.campo0); // nothing lost
        EXPECT_TRUE(s.fuocoCampo0);
        EXPECT_EQ(prenotata(lungo), QString()); // nothing reserved
    }
}

TEST_P(PezzaDbTest, ProseguiOverwritesOnlyTheReservationItNamed)
{
    // Another station reserves the origin piece while a question is open:
    // the reservation this station saw (another station's, or none) is the
    // only one it takes over.
    struct Caso {
        const char *nome;
        QString psp;
        QString zerirad;       // A1's reservation when the confirmation starts
        bool pezzaLegata;      // a piece of A1 already there
        QString domanda;
        int16_t risposta;      // "Prosegui comunque"
    };
    const Caso casi[] = {
        {"reserved by 3, named", u""_s, u"3"_s, false,
         u"La pezza di origine selezionata risulta prenotata dalla zerirad 3"_s, 0},
        // Seen free (not yet used, as K&V requires): not taken from the station
        // that reserved it since.
        {"k&v seen free", u"K&V"_s, u""_s, true, u"Esiste già una pezza legata a questa pezza di origine"_s, 1},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        conNorma({{u"KQ11_PSP"_s, k.psp}});
        origine(u"A1"_s, k.zerirad);
        if (k.pezzaLegata)
            pezza(1, {{u"KQ02_NUMPEZCLI"_s, u"A1"_s}, {u"KQ02_NUM_PEZZA"_s, Amount(1)}});
        impostaMostraDomanda([this, &k](const RichiestaDomanda &r) -> int16_t {
            EXPECT_EQ(r.domanda, k.domanda);
            EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = '5'"_s, {}, conn());
            return k.risposta;
        });
        schermo.lblBarocchi = u"PL"_s;
        DatiSceltaPezza d;
        d.campo0 = u"A1"_s;
        ContestoStazione c = ctx();
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_FALSE(s.conferma());
        EXPECT_EQ(prenotata(u"A1"_s), u"5"_s);
        EXPECT_EQ(prompt.lastMessage(),
                  u"La pezza di origine selezionata è stata prenotata nel frattempo dalla zerirad 5"_s);
        EXPECT_FALSE(d.completata);
    }
    EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = '5'"_s, {}, conn());

    // The reservation seen is the one overwritten; another one is not.
    EXPECT_EQ(prenotaOrigine(kPezzaDispo, u"A1"_s, u"7"_s, u"3"_s).esito, EsitoPrenotazione::PresaNelFrattempo);
    EXPECT_EQ(prenotata(u"A1"_s), u"5"_s);
    EXPECT_EQ(prenotaOrigine(kPezzaDispo, u"A1"_s, u"7"_s, u"5"_s).esito, EsitoPrenotazione::Prenotata);
    EXPECT_EQ(prenotata(u"A1"_s), u"7"_s);
    EXPECT_EQ(prenotaOrigine(kPezzaDispo, u"ZZ"_s, u"7"_s, std::nullopt).esito, EsitoPrenotazione::NessunaOrigine);
}

// The origin piece found announced before a question is announced still
// when it is reserved: taken away meanwhile (the work order's origin pieces
// imported again without it), the number is refused as not announced,
// never handed to the new piece unchecked.
TEST_P(PezzaDbTest, AnOriginPieceCheckedBeforeAQuestionIsCheckedAgainWhenReserved)
{
    struct Caso {
        const char *nome;
        QString psp;
        bool pl;
        QString zerirad;  // A1's reservation
        QString domanda;
        int16_t risposta; // go on with A1
    };
    const Caso casi[] = {
        {"lmr, pieces of it there", u"LMR"_s, false, u""_s, u"Esiste già una pezza legata a questa pezza di origine"_s,
         0},
        {"g, numbered per origin piece", u"G"_s, true, u"3"_s,
         u"La pezza di origine selezionata risulta prenotata dalla zerirad 3"_s, 0},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        conNorma({{u"KQ11_PSP"_s, k.psp}});
        origine(u"A1"_s, k.zerirad);
        if (!k.pl)
            pezza(1, {{u"KQ02_NUMPEZCLI"_s, u"A1"_s}, {u"KQ02_NUM_PEZZA"_s, Amount(1)}});
        impostaMostraDomanda([this, &k](const RichiestaDomanda &r) -> int16_t {
            EXPECT_EQ(r.domanda, k.domanda);
            EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
            return k.risposta;
        });
        schermo = SchermoPezza();
        schermo.lblBarocchi = k.pl ? u"PL"_s : u"NO"_s;
        stato.FrmNascosto = StatoPezza::Nessuno;
        DatiSceltaPezza d;
        d.campo0 = u"A1"_s;
        ContestoStazione c = ctx();
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_FALSE(s.conferma());
        EXPECT_EQ(prompt.lastMessage(), u"La matricola selezionata non è valida."_s);
        EXPECT_FALSE(d.completata);
        EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nessuno);
        EXPECT_TRUE(s.fuocoCampo0);
    }
}

TEST_P(PezzaDbTest, ActivationAndTheQvdFocusRule)
{
    conNorma({{u"KQ11_PSP"_s, u"WYK"_s}});
    ContestoStazione c = ctx();
    {
        DatiSceltaPezza d;
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_FALSE(s.attivazione());
        EXPECT_TRUE(d.campiSolaLettura);
        // Off the Qvd mode the focus confirms nothing.
        EXPECT_FALSE(s.ingressoCampo0());
        EXPECT_FALSE(d.completata);
    }
    {
        // The barcode entry filled the piece: confirmed at once.
        schermo.lblWyk = u"WYK"_s;
        DatiSceltaPezza d;
        d.campo0 = u"B1"_s;
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_TRUE(s.attivazione());
        EXPECT_EQ(schermo.lblpezza, u"B1"_s);
        schermo.lblWyk.clear();
    }
    {
        // New pieces barred (the metre limit passed, suspended pieces to
        // see to): the barcode starts no new piece past the bar, nor
        // reserves its origin piece; reopening and scrap pieces remain.
        origine(u"B2"_s);
        schermo.lblWyk = u"WYK"_s;
        schermo.lblpezza = u"---"_s;
        stato.FrmNascosto = StatoPezza::Nessuno;
        DatiSceltaPezza d;
        d.campo0 = u"B2"_s;
        d.frame1Visibile = false;
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_FALSE(s.attivazione());
        EXPECT_FALSE(d.completata);
        EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nessuno);
        EXPECT_EQ(schermo.lblpezza, u"---"_s);
        EXPECT_EQ(prenotata(u"B2"_s), u""_s);
        schermo.lblWyk.clear();
        EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
    }
    stato.lblqvd = u"O"_s;
    {
        DatiSceltaPezza d;
        d.ListPezze = {{u"x"_s, kPezzaDispo, Amount(1), Amount(0)}};
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_FALSE(s.ingressoCampo0());
    }
    {
        // The work order's pieces cannot be read: the empty list is no sign
        // of a work order without pieces, and nothing is confirmed or reserved.
        origine(u"Q2"_s);
        schermo.lblpezza = u"Q2"_s;
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE"_s));
        DatiSceltaPezza d = preparaScelta(c, schermo, false);
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"_s));
        EXPECT_EQ(d.campo0, u"Q2"_s);
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_FALSE(s.ingressoCampo0());
        EXPECT_FALSE(d.completata);
        EXPECT_EQ(prenotata(u"Q2"_s), u""_s);
        EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
    }
    {
        DatiSceltaPezza d;
        d.campo0 = u"Q1"_s;
        SceltaPezza s(c, schermo, d, hook);
        EXPECT_TRUE(s.ingressoCampo0());
        EXPECT_EQ(schermo.lblpezza, u"Q1"_s);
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
