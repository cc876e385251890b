// Piece start and choice on the database: lists with full keys, loading a
// stored piece, the confirmation profiles with their reservation, the
// reopening, the start's steps, cut and reopen, copy and sewing.
#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/domande.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "station/pezza/avviopezza.h"
#include "station/pezza/copiacucipezza.h"
#include "station/pezza/sceltapezza.h"
#include "station/pezza/trovapezza.h"
#include "station/stationtest.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

const QString kPezzaDispo = u"2600001"_s;

class PezzaDbTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registerStationPezza);
        scheda(kPezzaDispo, u"A"_s, u"15"_s, u"N1"_s);
        cliente(15, {{u"KQ12_ATTCONT"_s, u"N"_s}, {u"KQ12_CONTA"_s, Amount(41)}});
        campi.imposta(43, u"7"_s);
        metri.txtmetstd = u"1"_s;
    }
    void TearDown() override
    {
        impostaMostraDomanda({});
        StazioneDbTest::TearDown();
    }
    // The norm with these columns, and the work order loaded with it.
    void conNorma(const RecordValues &colonne = {})
    {
        norma(u"N1"_s, colonne);
        ASSERT_EQ(dispo.carica(kPezzaDispo, {}), EsitoCaricamento::Caricata);
        campi.imposta(0, kPezzaDispo);
    }
    void pezza(int prog, const RecordValues &altri = {})
    {
        RecordValues v = {{u"KQ02_COD_NUMERO_KQ01"_s, kPezzaDispo}, {u"KQ02_COD_PROG"_s, Amount(prog)}};
        v += altri;
        if (std::none_of(altri.cbegin(), altri.cend(), [](const auto &c) { return c.first == u"KQ02_SOSP"; }))
            v.append({u"KQ02_SOSP"_s, u"N"_s});
        scrivi(u"KQ02_PEZZE"_s, v);
    }
    void difetto(int prog, const QString &codice, int da, std::optional<int> a)
    {
        DbValue aMetri;
        if (a)
            aMetri = Amount(*a);
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, kPezzaDispo},
                                   {u"KQ03_COD_PROG"_s, Amount(prog)},
                                   {u"KQ03_DIFETTO_KQ08"_s, codice},
                                   {u"KQ03_DA_METRI"_s, Amount(da)},
                                   {u"KQ03_A_METRI"_s, aMetri}});
    }
    void origine(const QString &numero, const QString &zerirad = {}, int metri = 0)
    {
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, kPezzaDispo},
                                        {u"KQ21_NUMPEZCLI_KQ02"_s, numero},
                                        {u"KQ21_ZERIRAD"_s, zerirad.isEmpty() ? DbValue() : DbValue(zerirad)},
                                        {u"KQ21_METRI"_s, Amount(metri)}});
    }
    QString prenotata(const QString &numero)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE WHERE TRIM(KQ21_NUMPEZCLI_KQ02) = ?"_s, {numero}));
        return q.next() ? NullInTesto(q.value(0)) : u"<none>"_s;
    }
    DbValue valore(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        return q.next() ? q.value(0) : DbValue();
    }
    ContestoStazione ctx()
    {
        return ContestoStazione{campi, stato, dispo, metri, {}, {}};
    }

    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    SchermoPezza schermo;
    AgganciPezza hook;
    devices::ConteggioMetri metri;
    QString &contatore = metri.txtvalore; // what the counter shows
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
};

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
    } casi[] = {
        {"qvd", true, {}, "P9", "55", "NO"},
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
        schermo.lblpezza = u"P9"_s;
        schermo.lblmt = u"55"_s;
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
    hook.caricaDifetti = [&](const QString &d, Amount p, LatoDifetti l) { caricati.append({d, p.wholePart(), l}); };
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
}

// A new scrap piece: labelled "SCARTO" unless a customer number was typed,
// which it takes as typed, blanks included; "NO" leaves everything.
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
        hook.caricaDifetti = [&](const QString &, Amount, LatoDifetti l) { lato = l; };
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
        int prog = 1;
        for (const QString &p : k.pezzeCliente)
            pezza(prog++, {{u"KQ02_NUMPEZCLI"_s, p}, {u"KQ02_NUM_PEZZA"_s, Amount(prog)}});
        for (int16_t r : k.risposte)
            dialoghi.rispondi(r);
        QFile::remove(m_folder->path() + u"/pztalima.ini"_s);
        if (!k.pztalima.isEmpty())
            m_folder->write(u"pztalima.ini"_s, k.pztalima);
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

// --- the piece start -----------------------------------------------------------

class PezzaAvvioTest : public PezzaDbTest {
protected:
    void SetUp() override
    {
        PezzaDbTest::SetUp();
        // The zeroing ends later, on the event loop, as the counter's does.
        hook.azzeraContatore = [this](std::function<void()> poi) {
            ++azzeramenti;
            QTimer::singleShot(1, [poi] { poi(); });
        };
        hook.avviaTempi = [this] { ++tempi; };
        hook.timer1 = [this](bool a) { timer1 = a; };
        hook.arma = [this](const ArmaPezza &a) { armata = a; };
        hook.inverti = [this] { ++invertiti; };
        hook.chiudiDispo = [this] { ++chiusure; };
        hook.mostraScelta = [this](SceltaPezza &s) {
            ++scelte;
            if (sceltaFinta)
                sceltaFinta(s);
        };
    }
    std::optional<EsitoAvvioPezza> avvia(AvvioPezza &a)
    {
        std::optional<EsitoAvvioPezza> esito;
        a.avvia([&esito](EsitoAvvioPezza e) { esito = e; });
        test::stazioneAttendi([&] { return esito.has_value(); });
        return esito;
    }
    int azzeramenti = 0, tempi = 0, invertiti = 0, chiusure = 0, scelte = 0;
    bool timer1 = false;
    std::optional<ArmaPezza> armata;
    QString &contatore2 = metri.txtvalore2; // the counter between pieces
    std::function<void(SceltaPezza &)> sceltaFinta;
};

TEST_P(PezzaAvvioTest, NewPieceFromTheChoiceAfterThreeZeroings)
{
    conNorma();
    origine(u"ORIG1"_s);
    QString etichettaAllaScelta;
    sceltaFinta = [&](SceltaPezza &s) {
        etichettaAllaScelta = schermo.lblpezza;
        s.dati().campo0 = u"N-1"_s;
        s.conferma();
    };
    campi.imposta(55, u"160,4"_s);
    contatore = u"3.5"_s;
    ContestoStazione c = ctx();
    AvvioPezza a(c, schermo, hook);
    schermo.lblpezza = u"---"_s;
    stato.lblQAX = u"QAXs"_s;
    ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
    EXPECT_EQ(azzeramenti, 3);
    EXPECT_EQ(scelte, 1);
    EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nuovo);
    EXPECT_EQ(etichettaAllaScelta, u"ORIG1"_s);
    EXPECT_EQ(schermo.lblpezza, u"N-1"_s);
    EXPECT_EQ(stato.lblQAX, u"QAX"_s);
    EXPECT_TRUE(stato.visita);
    EXPECT_FALSE(stato.NoUpdt);
    EXPECT_EQ(tempi, 1);
    EXPECT_TRUE(timer1);
    ASSERT_TRUE(armata.has_value());
    EXPECT_FALSE(armata->riaperta);
    EXPECT_EQ(armata->massimoLarghezza, 160);
    EXPECT_EQ(stato.lblinizio, u"3,5"_s);
    EXPECT_EQ(schermo.txtNDif, u"0"_s);
    EXPECT_EQ(invertiti, 0);
}

// "---" takes the work order's first announced origin piece, whatever its
// number, the same on every engine, also once a station has reserved it (an
// update that moves the row on some engines).
TEST_P(PezzaAvvioTest, TheFirstOriginPieceIsTheFirstAnnounced)
{
    for (bool prenotata : {false, true}) {
        SCOPED_TRACE(prenotata ? "reserved" : "free");
        EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        conNorma();
        origine(u"Z9"_s);
        origine(u"A1"_s);
        origine(u"M5"_s);
        if (prenotata)
            EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = '5' WHERE KQ21_NUMPEZCLI_KQ02 = 'Z9'"_s, {},
                      conn());
        QString etichettaAllaScelta;
        sceltaFinta = [&](SceltaPezza &s) {
            etichettaAllaScelta = schermo.lblpezza;
            s.dati().campo0 = u"N-1"_s;
            s.conferma();
        };
        ContestoStazione c = ctx();
        AvvioPezza a(c, schermo, hook);
        schermo.lblpezza = u"---"_s;
        ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
        EXPECT_EQ(etichettaAllaScelta, u"Z9"_s);
    }
}

TEST_P(PezzaAvvioTest, LabelFromTheFirstOriginPieceAndCustomerCounter)
{
    // "---": the first origin piece of the work order; none: the customer
    // counter numbers it (KQ12_ATTCONT "A"), stored.
    EseguiSql(u"UPDATE KQ12_CLINORM SET KQ12_ATTCONT = 'A'"_s, {}, conn());
    conNorma();
    sceltaFinta = [](SceltaPezza &s) {
        // The label as the piece start left it, then a new piece keeping it.
        s.dati().campo0.clear();
        s.conferma();
    };
    ContestoStazione c = ctx();
    AvvioPezza a(c, schermo, hook);
    ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
    EXPECT_EQ(schermo.lblpezza, u"42"_s);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ12_CONTA FROM KQ12_CLINORM"_s)), u"42"_s);

    // A scrap piece keeps its label: no number drawn.
    sceltaFinta = [this](SceltaPezza &s) {
        dialoghi.rispondi(0);
        s.nuovaPezzaScarto();
    };
    schermo.lblpezza = u"---"_s;
    ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
    EXPECT_EQ(schermo.lblpezza, u"SCARTO"_s);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ12_CONTA FROM KQ12_CLINORM"_s)), u"42"_s);

    // A stored piece reopened without a customer number draws one too; with
    // its own number it keeps it and draws none.
    sceltaFinta = [](SceltaPezza &s) { EXPECT_TRUE(s.riapri(SceltaPezza::Lista::Pezze, 0)); };
    for (const auto &[numero, atteso, conta] :
         {std::tuple{DbValue(), u"43"_s, u"43"_s}, std::tuple{DbValue(u"C4"_s), u"C4"_s, u"43"_s}}) {
        SCOPED_TRACE(atteso.toStdString());
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        pezza(4, {{u"KQ02_NUMPEZCLI"_s, numero}, {u"KQ02_MT_LORDI"_s, Amount(10)}});
        schermo.lblpezza = u"PRIMA"_s;
        ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
        EXPECT_EQ(stato.FrmNascosto, StatoPezza::Riapri);
        EXPECT_EQ(schermo.lblpezza, atteso);
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ12_CONTA FROM KQ12_CLINORM"_s)), conta);
    }
}

TEST_P(PezzaAvvioTest, MetreLimit)
{
    struct Caso {
        const char *nome;
        QString blocco;
        QString ispezionati;
        int prog;
        QList<int16_t> risposte;
        EsitoAvvioPezza esito;
        bool domanda;
        bool frame1;
        QString campo0 = kPezzaDispo; // field 0 as typed
    };
    const QList<Caso> casi = {
        {"no-limit", u""_s, u"500"_s, 1, {}, EsitoAvvioPezza::Avviata, false, true},
        {"limit-0", u"0"_s, u"500"_s, 1, {}, EsitoAvvioPezza::Avviata, false, true},
        {"limit-not-a-number", u"x"_s, u"500"_s, 1, {}, EsitoAvvioPezza::Avviata, false, true},
        {"equal", u"10"_s, u"110"_s, 1, {}, EsitoAvvioPezza::Avviata, false, true},
        {"over-close", u"10"_s, u"110.01"_s, 1, {1}, EsitoAvvioPezza::ChiusuraDispo, true, true},
        {"over-change", u"10"_s, u"110.01"_s, 1, {0}, EsitoAvvioPezza::CambioDispo, true, true},
        {"over-suspended", u"10"_s, u"110.01"_s, 7000, {}, EsitoAvvioPezza::Avviata, false, false},
        {"over-7999", u"10"_s, u"110.01"_s, 7999, {}, EsitoAvvioPezza::Avviata, false, false},
        // 8000 is a returned piece, not a suspended one.
        {"over-8000", u"10"_s, u"110.01"_s, 8000, {1}, EsitoAvvioPezza::ChiusuraDispo, true, true},
        // The work order found with blanks typed after it is the same work
        // order here: its pieces are over the limit.
        {"over, typed with blanks after", u"10"_s, u"110.01"_s, 1, {1}, EsitoAvvioPezza::ChiusuraDispo, true, true,
         kPezzaDispo + u"  "_s},
        {"over-suspended, typed with blanks after", u"10"_s, u"110.01"_s, 7000, {}, EsitoAvvioPezza::Avviata, false,
         false, kPezzaDispo + u"  "_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        conNorma();
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nBloccoMetri=" + k.blocco.toLatin1() + "\r\n");
        pezza(k.prog, {{u"KQ02_MT_LORDI"_s, *Amount::fromDecimalString(k.ispezionati)}});
        stato.lblchiudi.reset();
        dialoghi.domande.clear();
        for (int16_t r : k.risposte)
            dialoghi.rispondi(r);
        bool frame1 = false;
        sceltaFinta = [&frame1](SceltaPezza &s) {
            frame1 = s.dati().frame1Visibile;
            s.dati().campo0 = u"N"_s;
            s.conferma();
        };
        const int chiusurePrima = chiusure;
        campi.imposta(0, k.campo0);
        ContestoStazione c = ctx();
        AvvioPezza a(c, schermo, hook);
        EXPECT_EQ(avvia(a), k.esito);
        EXPECT_EQ(dialoghi.domande.size(), k.domanda ? 1 : 0);
        if (k.esito == EsitoAvvioPezza::ChiusuraDispo) {
            EXPECT_EQ(stato.testoChiudi(), kPezzaDispo);
            EXPECT_EQ(chiusure, chiusurePrima + 1);
            // The next start does nothing while the closing is pending.
            const int prima = azzeramenti;
            EXPECT_EQ(avvia(a), EsitoAvvioPezza::Fermata);
            EXPECT_EQ(azzeramenti, prima);
        }
        if (k.esito == EsitoAvvioPezza::Avviata) {
            EXPECT_EQ(frame1, k.frame1);
        }
        if (k.prog == 7000) {
            EXPECT_EQ(prompt.lastMessage(), u"E' stato superato il limite di metri previsto per la disposizione ma ci "
                                            u"sono delle pezze in sospeso. Si prega di verificare le pezze sospese"_s);
        }
    }
}

TEST_P(PezzaAvvioTest, SelvedgePrinterGetsAZeroingAndItsMessage)
{
    conNorma();
    m_folder->write(u"TarnoZT.ini"_s, "[StampaCimossa]\r\nNumeroPorta=1\r\n");
    pezza(4);
    int messaggi = 0;
    hook.inviaCimossa = [&messaggi] { ++messaggi; };
    ContestoStazione c = ctx();
    AvvioPezza a(c, schermo, hook);
    sceltaFinta = [](SceltaPezza &s) { s.conferma(); };
    ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
    EXPECT_EQ(azzeramenti, 4);
    EXPECT_EQ(messaggi, 1);
    // A reopened piece: no extra zeroing.
    sceltaFinta = [](SceltaPezza &s) { s.riapri(SceltaPezza::Lista::Pezze, 0); };
    ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
    EXPECT_EQ(azzeramenti, 7);
    EXPECT_EQ(messaggi, 2);
}

TEST_P(PezzaAvvioTest, CalibrationRunAndCarriedMetres)
{
    // "TEST": no dialog, no counter, armed at once; Continua "s" with the
    // panel hidden carries the second counter's metres over.
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nContinua=s\r\n");
    campi.imposta(0, u"TEST"_s);
    schermo.pezzaVisibile = false;
    contatore = u"100,00"_s;
    contatore2 = u"125,40"_s;
    ContestoStazione c = ctx();
    AvvioPezza a(c, schermo, hook);
    ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
    EXPECT_EQ(scelte, 0);
    EXPECT_EQ(metri.txtAddMetri, u"25,4"_s);
    EXPECT_TRUE(schermo.pezzaVisibile);
}

// The width sliders reach the usable width, else the width, else 140, each
// rounded to a whole number.
TEST_P(PezzaAvvioTest, WidthSlidersReachTheWorkOrdersWidth)
{
    const struct {
        const char *utile, *altezza;
        int massimo;
    } casi[] = {
        {"160,4", "180", 160}, {"0", "160", 160}, {"", "160", 160}, {"0", "0", 140},
        {"", "", 140},         {"x", "150,5", 150}, {"151,5", "", 152},
    };
    campi.imposta(0, u"TEST"_s);
    for (const auto &k : casi) {
        SCOPED_TRACE(std::string(k.utile) + " / " + k.altezza);
        campi.imposta(55, QString::fromUtf8(k.utile));
        campi.imposta(2, QString::fromUtf8(k.altezza));
        armata.reset();
        ContestoStazione c = ctx();
        AvvioPezza a(c, schermo, hook);
        ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
        ASSERT_TRUE(armata.has_value());
        EXPECT_EQ(armata->massimoLarghezza, k.massimo);
    }
}

TEST_P(PezzaAvvioTest, NewPieceStartsFromCleanFields)
{
    // The station shows piece 1 as its end left it: counts, points, grade,
    // weight, notes, the skew and new-roll data, "Sospesa" ticked, open for
    // changes. A new piece (new, scrap, calibration run) starts clean once the
    // piece shown has been stored with what it showed; a reopened one shows
    // its own row.
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nVediChiuse=s\r\n"); // suspended pieces listed
    conNorma();
    campi.caricaRiga(OrigineCampo::Dispo, {{u"KQ01_CLIENTE"_s, u"15"_s}});
    pezza(2, {{u"KQ02_NUMDIFP"_s, Amount(7)}, {u"KQ02_COMMENTO"_s, u"SECONDA"_s}, {u"KQ02_SOSP"_s, u"S"_s}});
    const RecordPezza mostrata = {
        {u"KQ02_COD_PROG"_s, Amount(1)},        {u"KQ02_NUM_PEZZA"_s, Amount(900)},
        {u"KQ02_NUMDIFP"_s, Amount(3)},         {u"KQ02_NUMDIFM"_s, Amount(2)},
        {u"KQ02_NUMDIFG"_s, Amount(1)},         {u"KQ02_NUMDIFS"_s, Amount(1)},
        {u"KQ02_DIFCONT"_s, Amount(4)},         {u"KQ02_NUMDIFK"_s, Amount(1)},
        {u"KQ02_LAVOR"_s, u"12,5"_s},           {u"KQ02_PESO_NETTO"_s, Amount(21)},
        {u"KQ02_COMMENTO"_s, u"PRIMA"_s},       {u"KQ02_SOSP"_s, u"S"_s},
        {u"KQ02_TEST1"_s, u"LI"_s},
    };
    struct Caso {
        const char *nome;
        std::function<void(SceltaPezza &)> scelta; // empty: the calibration run, no dialog
        bool nuova;                                 // not a reopening
        const char *campo30, *campo21;              // what the next piece shows
        bool sospesa;
    };
    const Caso casi[] = {
        {"nuova pezza",
         [](SceltaPezza &s) {
             s.dati().campo0 = u"N-2"_s;
             s.conferma();
         },
         true, "", "", false},
        {"nuova pezza di scarto",
         [this](SceltaPezza &s) {
             dialoghi.rispondi(0); // "SI"
             s.nuovaPezzaScarto();
         },
         true, "", "", false},
        {"taratura", {}, true, "", "", false},
        {"riapertura",
         [](SceltaPezza &s) {
             const QList<RigaPezzaLista> &righe = s.dati().ListPezze;
             for (int i = 0; i < righe.size(); ++i)
                 if (righe[i].prog == Amount(2))
                     s.riapri(SceltaPezza::Lista::Pezze, i);
         },
         false, "7", "SECONDA", true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        campi.imposta(0, c.scelta ? kPezzaDispo : u"TEST"_s);
        campi.caricaRiga(OrigineCampo::Pezza, mostrata);
        campi.imposta(164, u"2"_s);
        campi.imposta(201, u"1,5"_s);
        campi.imposta(301, u"ROTOLO"_s);
        campi.imposta(35, u"21,4"_s); // typed after the end
        stato.FrmNascosto = StatoPezza::Nessuno;
        schermo.chksosp = true;
        schermo.cmdTaglia = SchermoPezza::captionSalvaModifiche();
        QStringList salvata;
        hook.finePezza = [&](bool) {
            salvata = {campi.testo(10), campi.testo(30), campi.testo(35), campi.testo(164)};
            return EsitoFinePezza::Salvata;
        };
        sceltaFinta = c.scelta;
        ContestoStazione ct = ctx();
        AvvioPezza a(ct, schermo, hook);
        ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
        EXPECT_EQ(campi.testo(30), QString::fromUtf8(c.campo30));
        EXPECT_EQ(campi.testo(21), QString::fromUtf8(c.campo21));
        EXPECT_EQ(schermo.chksosp, c.sospesa);
        // The piece shown is stored as it shows, before anything is emptied
        // or another piece loaded.
        EXPECT_EQ(salvata, (QStringList{u"1"_s, u"3"_s, u"21,4"_s, u"2"_s}));
        if (c.nuova) {
            for (int i : {10, 31, 32, 33, 34, 35, 41, 54, 164, 201, 301, 350})
                EXPECT_TRUE(campi.testo(i).isEmpty()) << i << " " << qPrintable(campi.testo(i));
            // Nothing of piece 1 goes into the new piece's row.
            EXPECT_TRUE(campi.rigaDaSalvare(OrigineCampo::Pezza).value(u"KQ02_COMMENTO"_s).isEmpty());
            EXPECT_TRUE(campi.testoColonna(OrigineCampo::Pezza, u"KQ02_TEST1"_s).isEmpty());
        } else {
            EXPECT_EQ(campi.testo(10), u"2"_s);
        }
        // The work order and the station stay.
        EXPECT_EQ(campi.testo(1), u"15"_s);
        EXPECT_EQ(campi.testo(43), u"7"_s);
    }
}

TEST_P(PezzaAvvioTest, ReopenedSuspendedPieceMirroredUnlessTheNormSaysNo)
{
    for (const QString &flag2 : {u"N"_s, u""_s}) {
        SCOPED_TRACE(flag2.toStdString());
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        conNorma({{u"KQ11_flag2"_s, flag2}});
        pezza(7003, {{u"KQ02_MT_LORDI"_s, Amount(20)}});
        sceltaFinta = [](SceltaPezza &s) { s.riapri(SceltaPezza::Lista::Pezze, 0); };
        invertiti = 0;
        ContestoStazione c = ctx();
        AvvioPezza a(c, schermo, hook);
        ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
        EXPECT_EQ(stato.FrmNascosto, StatoPezza::Riapri);
        EXPECT_TRUE(armata->riaperta);
        EXPECT_EQ(invertiti, flag2 == u"N" ? 0 : 1);
    }
}

TEST_P(PezzaAvvioTest, CutAndReopenStopsUnlessSaved)
{
    conNorma({{u"KQ11_maggiora"_s, Amount(5)}});
    pezza(3, {{u"KQ02_NUM_PEZZA"_s, Amount(900)}, {u"KQ02_MT_LORDI"_s, Amount(126)},
              {u"KQ02_LUNGORIGINALE"_s, Amount(120)}, {u"KQ02_NUMPEZCLI"_s, u"C3"_s}});
    campi.imposta(0, kPezzaDispo);
    ContestoStazione c = ctx();
    AvvioPezza a(c, schermo, hook);
    const auto taglia = [&a] {
        std::optional<EsitoAvvioPezza> esito;
        a.tagliaRiapri([&esito](EsitoAvvioPezza e) { esito = e; });
        test::stazioneAttendi([&] { return esito.has_value(); });
        return esito;
    };
    hook.finePezza = [](bool) { return EsitoFinePezza::NonSalvata; };
    schermo.lblpezza = u"PRIMA"_s;
    EXPECT_EQ(taglia(), EsitoAvvioPezza::NonSalvata);
    EXPECT_EQ(azzeramenti, 0);
    EXPECT_EQ(schermo.lblpezza, u"PRIMA"_s);
    EXPECT_NE(stato.FrmNascosto, StatoPezza::Riapri);

    // Saved: the row just saved (field 41) comes back under inspection.
    hook.finePezza = [this](bool copia) {
        EXPECT_FALSE(copia);
        campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_NUM_PEZZA"_s, Amount(900)}});
        return EsitoFinePezza::Salvata;
    };
    EXPECT_EQ(taglia(), EsitoAvvioPezza::Avviata);
    EXPECT_EQ(azzeramenti, 3);
    EXPECT_EQ(schermo.lblpezza, u"C3"_s);
    EXPECT_EQ(metri.txtAddMetri, u"120"_s);
    EXPECT_EQ(stato.FrmNascosto, StatoPezza::Riapri);
    EXPECT_EQ(stato.lblPezzaTemp, u"900"_s);
    EXPECT_EQ(scelte, 0);
}

TEST_P(PezzaAvvioTest, QvdPauseReopensThePieceJustEnded)
{
    conNorma();
    stato.lblqvd = u"O"_s;
    pezza(3, {{u"KQ02_NUM_PEZZA"_s, Amount(900)}, {u"KQ02_MT_LORDI"_s, Amount(50)}});
    campi.imposta(41, u"900"_s);
    sceltaFinta = [](SceltaPezza &s) { s.attivazione(); };
    ContestoStazione c = ctx();
    AvvioPezza a(c, schermo, hook);
    schermo.pezzaVisibile = true;
    EXPECT_TRUE(a.pausaQvd()); // a piece under inspection: nothing
    EXPECT_EQ(scelte, 0);
    schermo.pezzaVisibile = false;
    std::optional<EsitoAvvioPezza> esito;
    EXPECT_TRUE(a.pausaQvd([&esito](EsitoAvvioPezza e) { esito = e; }));
    ASSERT_TRUE(test::stazioneAttendi([&] { return esito.has_value(); }));
    EXPECT_EQ(*esito, EsitoAvvioPezza::Avviata);
    EXPECT_EQ(stato.FrmNascosto, StatoPezza::Riapri);
    EXPECT_EQ(metri.txtAddMetri, u"50"_s);
    EXPECT_EQ(schermo.lblqvdr, u"QVDR"_s);
    EXPECT_EQ(invertiti, 1);

    stato.lblqvd.clear();
    EXPECT_FALSE(a.pausaQvd());
}

// --- copy and sewing ----------------------------------------------------------

TEST_P(PezzaDbTest, CopyTakesTheValuesOnlyAfterASave)
{
    conNorma();
    pezza(12, {{u"KQ02_MT_LORDI"_s, Amount(77)}, {u"KQ02_NUMPEZCLI"_s, u"SRC"_s}, {u"KQ02_PESO_LORDO"_s, Amount(9)},
               {u"KQ02_NUMPEZCLI3"_s, u"N3"_s}});
    campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_MT_LORDI"_s, Amount(5)}, {u"KQ02_PESO_LORDO"_s, Amount(1)}});
    QList<int64_t> caricati;
    hook.caricaDifetti = [&](const QString &, Amount p, LatoDifetti) { caricati.append(p.wholePart()); };
    EsitoFinePezza fine = EsitoFinePezza::NonSalvata;
    bool copiaVista = false;
    hook.finePezza = [&](bool copia) {
        copiaVista = copia && schermo.copiando;
        return fine;
    };
    const auto copia = [&] {
        dialoghi.rispondi(0);
        dialoghi.scegli(kPezzaDispo);
        prompt.typeIn(u"12,7 x"_s);
        ContestoStazione c = ctx();
        return CopiaPezza(c, schermo, hook).esegui();
    };
    EXPECT_EQ(copia(), CopiaPezza::Esito::NonSalvata);
    EXPECT_TRUE(copiaVista);
    EXPECT_FALSE(schermo.copiando);
    EXPECT_EQ(caricati, QList<int64_t>{12});
    EXPECT_EQ(campi.testo(11), u"5"_s);

    // The typed text is read as its leading number, "." its decimals: a
    // progressive the work order lacks, nothing typed or the box cancelled
    // (progressive 0) stop before any defect is loaded or anything ended.
    struct Scritto {
        std::optional<QString> testo;
        CopiaPezza::Esito esito;
    };
    const QList<Scritto> scritti = {
        {u"12 x"_s, CopiaPezza::Esito::NonSalvata},
        {u" 12"_s, CopiaPezza::Esito::NonSalvata},
        {u"12.7"_s, CopiaPezza::Esito::PezzaMancante},
        {u"99"_s, CopiaPezza::Esito::PezzaMancante},
        {u"x12"_s, CopiaPezza::Esito::PezzaMancante},
        {u""_s, CopiaPezza::Esito::PezzaMancante},
        {std::nullopt, CopiaPezza::Esito::PezzaMancante},
    };
    for (const Scritto &k : scritti) {
        SCOPED_TRACE(k.testo.value_or(u"<cancelled>"_s).toStdString());
        caricati.clear();
        copiaVista = false;
        dialoghi.rispondi(0);
        dialoghi.scegli(kPezzaDispo);
        prompt.typeIn(k.testo);
        ContestoStazione c = ctx();
        EXPECT_EQ(CopiaPezza(c, schermo, hook).esegui(), k.esito);
        const bool trovata = k.esito == CopiaPezza::Esito::NonSalvata;
        // Two empty lists are not compared: Qt's operator== hands memcmp a null pointer.
        EXPECT_EQ(caricati.isEmpty(), !trovata);
        if (trovata) {
            EXPECT_EQ(caricati, QList<int64_t>{12});
        }
        EXPECT_EQ(copiaVista, trovata);
        EXPECT_EQ(campi.testo(11), u"5"_s);
    }
    // A work order stored with a blank after its number comes back from the
    // search with it; its pieces and defects carry the number without it.
    {
        QString dispoDifetti;
        hook.caricaDifetti = [&](const QString &d, Amount p, LatoDifetti) {
            dispoDifetti = d;
            caricati.append(p.wholePart());
        };
        caricati.clear();
        dialoghi.rispondi(0);
        dialoghi.scegli(kPezzaDispo + u" "_s);
        prompt.typeIn(u"12"_s);
        ContestoStazione c = ctx();
        EXPECT_EQ(CopiaPezza(c, schermo, hook).esegui(), CopiaPezza::Esito::NonSalvata);
        EXPECT_EQ(caricati, QList<int64_t>{12});
        EXPECT_EQ(dispoDifetti, kPezzaDispo);
        hook.caricaDifetti = [&](const QString &, Amount p, LatoDifetti) { caricati.append(p.wholePart()); };
    }
    // The work-order search cancelled: no input box.
    {
        dialoghi.rispondi(0);
        dialoghi.scegli(QString());
        prompt.shown.clear();
        ContestoStazione c = ctx();
        EXPECT_EQ(CopiaPezza(c, schermo, hook).esegui(), CopiaPezza::Esito::Annullata);
        EXPECT_TRUE(prompt.shown.isEmpty());
    }

    fine = EsitoFinePezza::Salvata;
    EXPECT_EQ(copia(), CopiaPezza::Esito::Copiata);
    EXPECT_EQ(campi.testo(11), u"77"_s);
    EXPECT_EQ(campi.testo(24), u"SRC"_s);
    EXPECT_EQ(campi.riga(OrigineCampo::Pezza).value(u"KQ02_PESO_LORDO"_s), u"1"_s);

    // The copied values are not stored yet: the next piece start stores
    // them with the piece before it empties the station, as it does with
    // anything else changed after the end of a piece.
    {
        QStringList salvate;
        hook.finePezza = [&](bool copiando) {
            if (copiando) // the end of the piece stores the fields as shown
                campi.caricaRiga(OrigineCampo::Pezza,
                                 {{u"KQ02_MT_LORDI"_s, Amount(5)}, {u"KQ02_PESO_LORDO"_s, Amount(1)}});
            else
                // What the save stores: the fields, and the copied column no field shows.
                salvate.append(campi.testo(11) + u' ' + campi.testo(24) + u' '
                               + campi.rigaDaSalvare(OrigineCampo::Pezza).value(u"KQ02_NUMPEZCLI3"_s));
            return EsitoFinePezza::Salvata;
        };
        EXPECT_EQ(copia(), CopiaPezza::Esito::Copiata);
        schermo.cmdTaglia = u"Salva modifiche (F1)"_s;
        schermo.pezzaVisibile = false;
        ContestoStazione c = ctx();
        AvvioPezza a(c, schermo, hook);
        a.avvia([](EsitoAvvioPezza) {});
        EXPECT_EQ(salvate, QStringList{u"77 SRC N3"_s});
        schermo.pezzaVisibile = true;
    }

    // "NO" opens nothing; no piece under inspection, nothing is asked.
    const qsizetype ricerche = dialoghi.ricerche.size();
    dialoghi.rispondi(1);
    ContestoStazione c = ctx();
    EXPECT_EQ(CopiaPezza(c, schermo, hook).esegui(), CopiaPezza::Esito::Annullata);
    EXPECT_EQ(dialoghi.ricerche.size(), ricerche);
    schermo.pezzaVisibile = false;
    const int domande = dialoghi.domande.size();
    EXPECT_EQ(CopiaPezza(c, schermo, hook).esegui(), CopiaPezza::Esito::Annullata);
    EXPECT_EQ(dialoghi.domande.size(), domande);
}

class PezzaCuciTest : public PezzaDbTest {
protected:
    void SetUp() override
    {
        PezzaDbTest::SetUp();
        conNorma();
        pezza(5, {{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_PESO_NETTO"_s, *Amount::fromDecimalString(u"12.5")},
                  {u"KQ02_NUM_PEZZA"_s, Amount(105)}});
        pezza(7003, {{u"KQ02_MT_LORDI"_s, Amount(20)}, {u"KQ02_PESO_NETTO"_s, *Amount::fromDecimalString(u"7.25")},
                     {u"KQ02_NUM_PEZZA"_s, Amount(107)}});
        for (int p : {6999, 7000, 7999, 8000})
            pezza(p);
        difetto(5, u"X"_s, 10, 12);
        difetto(5, u"ALT"_s, 30, 31);
        difetto(7003, u"Y"_s, 5, 7);
        // Each defect carries the global number of its piece, as the end of
        // a piece writes it.
        EseguiSql(u"UPDATE KQ03_DIFETTI SET KQ03_CODUNI = (SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE "
                  u"WHERE KQ02_COD_NUMERO_KQ01 = KQ03_COD_NUMERO_KQ02 AND KQ02_COD_PROG = KQ03_COD_PROG)"_s,
                  {}, conn());
        campi.imposta(0, kPezzaDispo);
        campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_COD_PROG"_s, Amount(5)},
                                               {u"KQ02_MT_LORDI"_s, Amount(100)},
                                               {u"KQ02_PESO_NETTO"_s, *Amount::fromDecimalString(u"12.5")}});
    }
    QStringList difetti()
    {
        QStringList out;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI "
                           u"ORDER BY KQ03_DA_METRI"_s));
        while (q.next())
            out.append(NullInTesto(q.value(0)) + u' ' + NullInTesto(q.value(1)) + u' ' + NullInTesto(q.value(2))
                       + u'-' + NullInTesto(q.value(3)));
        return out;
    }
};

TEST_P(PezzaCuciTest, ListLeavesOutThePieceShownAndOtherRanges)
{
    campi.imposta(10, u"7000"_s);
    ContestoStazione c = ctx();
    QList<int64_t> progs;
    for (const RigaSospesa &r : CuciPezza(c, hook).elenco())
        progs.append(r.prog.wholePart());
    EXPECT_EQ(progs, (QList<int64_t>{7003, 7999}));
}

TEST_P(PezzaCuciTest, JoinShiftsMovesSumsAndDeletes)
{
    int ricalcoli = 0;
    hook.ricalcolaBonifico = [&] { ++ricalcoli; };
    ContestoStazione c = ctx();
    ASSERT_EQ(CuciPezza(c, hook).cuci(Amount(7003)), CuciPezza::Esito::Cucita);
    EXPECT_EQ(difetti(), (QStringList{u"5 Y 5-7"_s, u"5 X 30-32"_s, u"5 ALT 50-31"_s}));
    // The packing lists, labels, exports and points find a piece's defects
    // by its global number: the sewn-on defects are found under the piece's.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ03_DIFETTO_KQ08 FROM KQ03_DIFETTI WHERE KQ03_CODUNI = 105 ORDER BY KQ03_DA_METRI"_s));
    QStringList codici;
    while (q.next())
        codici.append(NullInTesto(q.value(0)));
    EXPECT_EQ(codici, (QStringList{u"Y"_s, u"X"_s, u"ALT"_s}));
    EXPECT_TRUE(valore(u"SELECT KQ03_ID FROM KQ03_DIFETTI WHERE KQ03_CODUNI = 107"_s).isNull());
    EXPECT_EQ(campi.testo(11), u"120"_s);
    EXPECT_EQ(campi.testo(35), u"19,75"_s);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s)), u"120"_s);
    EXPECT_TRUE(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7003"_s).isNull());
    EXPECT_EQ(ricalcoli, 1);
    // Gone now: a second join finds nothing and changes nothing.
    EXPECT_EQ(CuciPezza(c, hook).cuci(Amount(7003)), CuciPezza::Esito::Sparita);
    EXPECT_EQ(CuciPezza(c, hook).cuci(Amount(5)), CuciPezza::Esito::Errore);
}

TEST_P(PezzaCuciTest, AFailureAtTheLastStepChangesNothing)
{
    // The deletion of the suspended row is refused: every step before it is undone.
    struct Pulizia {
        QString c;
        bool pg;
        ~Pulizia()
        {
            EseguiSql(u"DROP TRIGGER pezza_no"_s + (pg ? u" ON KQ02_PEZZE"_s : QString()), {}, c);
            if (pg)
                EseguiSql(u"DROP FUNCTION pezza_rifiuta()"_s, {}, c);
        }
    } pulizia{conn(), engine() == Engine::PostgreSQL};
    if (engine() == Engine::PostgreSQL) {
        ASSERT_TRUE(EseguiSql(u"CREATE FUNCTION pezza_rifiuta() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'no'; "
                              u"END $$ LANGUAGE plpgsql"_s, {}, conn()));
        ASSERT_TRUE(EseguiSql(u"CREATE TRIGGER pezza_no BEFORE DELETE ON KQ02_PEZZE FOR EACH ROW EXECUTE FUNCTION "
                              u"pezza_rifiuta()"_s, {}, conn()));
    } else {
        ASSERT_TRUE(EseguiSql(u"CREATE TRIGGER pezza_no BEFORE DELETE ON KQ02_PEZZE BEGIN SELECT RAISE(ABORT, 'no'); "
                              u"END"_s, {}, conn()));
    }
    const QStringList prima = difetti();
    ContestoStazione c = ctx();
    QString errore;
    EXPECT_EQ(CuciPezza(c, hook).cuci(Amount(7003), &errore), CuciPezza::Esito::Errore);
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(difetti(), prima);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s)), u"100"_s);
    EXPECT_EQ(campi.testo(11), u"100"_s);
}

// --- origin pieces -------------------------------------------------------------

TEST_P(PezzaDbTest, OriginListingsRunOnTheEngine)
{
    conNorma();
    QString record(260, u'0');
    record.replace(105, 10, u"FORN000001"_s);
    record.replace(153, 9, u"000012345"_s);
    record.replace(41, 7, u"0012345"_s);
    record.replace(244, 6, u"001250"_s);
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, kPezzaDispo},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"A12"_s},
                                    {u"KQ21_METRI"_s, *Amount::fromDecimalString(u"1234.5")},
                                    {u"KQ21_ORIGINE"_s, record}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600099"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUMPEZCLI"_s, u"A12"_s}, {u"KQ02_MT_LORDI"_s, Amount(30)}});
    struct Caso {
        QString psp;
        QString colonna;
        QString atteso;
    };
    const QList<Caso> casi = {
        {u"K&V"_s, u"PezzaForn"_s, u"FORN000001"_s},
        {u"K&V"_s, u"MtDic"_s, u"12"_s},
        {u"Bxn"_s, u"MetriDic"_s, u"00123,45"_s},
        {u"Bxn"_s, u"MtVisitati"_s, u"30"_s},
        {u"OBQ"_s, u"METRI"_s, u"0012,50"_s},
        {u"VLK"_s, u"METRI"_s, u"1234,5"_s},
        {u""_s, u"MetriDic"_s, u"1234,5"_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE((k.psp + u' ' + k.colonna).toStdString());
        const RicercaOrigine r = ricercaOrigine(kPezzaDispo, k.psp, false, false, true, engine());
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT "_s + r.richiesta.pSelect + u" WHERE "_s + r.richiesta.pWhere + u" ORDER BY "_s
                               + r.richiesta.pOrder,
                           r.richiesta.pParametri))
            << q.lastError().toStdString();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(u"NumeroPezza"_s)), u"A12"_s);
        EXPECT_EQ(NullInTesto(q.value(k.colonna)), k.atteso);
        if (r.lista == ListaOrigine::Predefinita) {
            const QString ritorno = NullInTesto(q.value(u"Ritorno"_s));
            EXPECT_EQ(ritorno.left(53), u"A12"_s + QString(50, u' '));
            EXPECT_EQ(NullInValuta(DbValue(ritorno.mid(53).replace(u'.', u','))), *Amount::fromDecimalString(u"1234.5"));
        }
    }
    // After a choice: the "OBQ" metres normalised; the dialog's default
    // listing split into number and metres.
    EXPECT_EQ(metriOrigine(ListaOrigine::OBQ, kPezzaDispo, u" A12"_s), u"12,5"_s);
    dialoghi.scegli(u"A12"_s + QString(50, u' ') + u"1234.50"_s);
    DatiSceltaPezza d;
    ContestoStazione c = ctx();
    SceltaPezza s(c, schermo, d, hook);
    s.ricercaOrigine();
    EXPECT_EQ(d.campo0, u"A12"_s);
    EXPECT_EQ(d.campo1, u"1234,50"_s);
    EXPECT_FALSE(d.campo1Bloccato);

    // The station's own search: field 24; cancelled, nothing.
    dialoghi.scegli(u"A12"_s);
    EXPECT_TRUE(trovaPezzaOrigine(c, schermo));
    EXPECT_EQ(campi.testo(24), u"A12"_s);
    EXPECT_FALSE(trovaPezzaOrigine(c, schermo));
    EXPECT_EQ(campi.testo(24), u"A12"_s);

    // The number stored with the customer's blanks: the pieces inspected
    // from it, which carry it trimmed, still count.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_NUMPEZCLI_KQ02 = 'A12   '"_s, {}, conn()));
    const RicercaOrigine bxn = ricercaOrigine(kPezzaDispo, u"Bxn"_s, false, false, true, engine());
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT "_s + bxn.richiesta.pSelect + u" WHERE "_s + bxn.richiesta.pWhere, bxn.richiesta.pParametri))
        << q.lastError().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(u"MtVisitati"_s)), u"30"_s);
    EXPECT_EQ(metriOrigine(ListaOrigine::VLK, kPezzaDispo, u"A12"_s), u"1234,5"_s);
}

// The "K&V" listing reads its declared metres from digits alone: a field of
// blanks, letters or a record too short shows nothing, on either engine,
// and the listing still opens.
TEST_P(PezzaDbTest, KvDeclaredMetresShowOnlyFromDigits)
{
    conNorma();
    struct Caso {
        QString numero;
        QString campo; // characters 154 to 162 of the record; empty: the record ends before them
        QString atteso;
    };
    const QList<Caso> casi = {
        {u"A1"_s, u"000012345"_s, u"12"_s},
        {u"A2"_s, u"   12999 "_s, u"12"_s},
        {u"A3"_s, u"0001A2345"_s, u""_s},
        {u"A4"_s, u"         "_s, u""_s},
        {u"A5"_s, u""_s, u""_s},
    };
    for (const Caso &k : casi) {
        QString record(153, u'0');
        record += k.campo;
        scrivi(u"KQ21_PEZZEORIGINE"_s,
               {{u"KQ21_DISPNUM_KQ01"_s, kPezzaDispo}, {u"KQ21_NUMPEZCLI_KQ02"_s, k.numero}, {u"KQ21_ORIGINE"_s, record}});
    }
    const RicercaOrigine r = ricercaOrigine(kPezzaDispo, u"K&V"_s, false, false, true, engine());
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT "_s + r.richiesta.pSelect + u" WHERE "_s + r.richiesta.pWhere + u" ORDER BY "_s
                           + r.richiesta.pOrder,
                       r.richiesta.pParametri))
        << q.lastError().toStdString();
    QMap<QString, QString> letti;
    while (q.next())
        letti.insert(NullInTesto(q.value(u"NumeroPezza"_s)), NullInTesto(q.value(u"MtDic"_s)));
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.numero.toStdString());
        EXPECT_EQ(letti.value(k.numero, u"(assente)"_s), k.atteso);
    }
}

// In the piece choice the metres of a "VLK" or "OBQ" origin fill the
// declared metres and lock them; a cancelled search leaves text and lock.
TEST_P(PezzaDbTest, OriginMetresLockTheDeclaredMetresOnlyAfterAChoice)
{
    QString record(260, u'0');
    record.replace(244, 6, u"001250"_s);
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, kPezzaDispo},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"A12"_s},
                                    {u"KQ21_METRI"_s, *Amount::fromDecimalString(u"1234.5")},
                                    {u"KQ21_ORIGINE"_s, record}});
    const struct {
        const char *psp;
        std::optional<QString> scelta; // nullopt: cancelled
        const char *campo0, *campo1;
        bool bloccato;
        bool illeggibile = false; // the origin pieces cannot be read once chosen
    } casi[] = {
        {"VLK", u"A12"_s, "A12", "1234,5", true},
        {"OBQ", u"A12"_s, "A12", "12,5", true},
        {"VLK", std::nullopt, "", "7", false},
        {"K&V", u"A12"_s, "A12", "7", false},
        // Metres that could not be read are not an empty field locked
        // against typing: the metres typed stay, open, with the database's message.
        {"VLK", u"A12"_s, "A12", "7", false, true},
        {"OBQ", u"A12"_s, "A12", "7", false, true},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(std::string(k.psp) + (k.scelta ? " chosen" : " cancelled") + (k.illeggibile ? ", unreadable" : ""));
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        conNorma({{u"KQ11_PSP"_s, QString::fromLatin1(k.psp)}});
        if (k.scelta)
            dialoghi.scegli(*k.scelta);
        DatiSceltaPezza d;
        d.campo1 = u"7"_s;
        ContestoStazione c = ctx();
        SceltaPezza s(c, schermo, d, hook);
        const int messaggi = prompt.messages().size();
        if (k.illeggibile) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ21_PEZZEORIGINE RENAME TO KQ21_ALTROVE"_s));
        }
        s.ricercaOrigine();
        if (k.illeggibile) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ21_ALTROVE RENAME TO KQ21_PEZZEORIGINE"_s));
            ASSERT_EQ(prompt.messages().size(), messaggi + 1);
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere i metri della pezza di origine. ("_s))
                << prompt.lastMessage().toStdString();
        } else {
            EXPECT_EQ(prompt.messages().size(), messaggi);
        }
        EXPECT_EQ(d.campo0, QString::fromLatin1(k.campo0));
        EXPECT_EQ(d.campo1, QString::fromLatin1(k.campo1));
        EXPECT_EQ(d.campo1Bloccato, k.bloccato);
    }
}

TEST_P(PezzaDbTest, RemainingMetresPanel)
{
    conNorma();
    origine(u"P1"_s, {}, 100);
    pezza(1, {{u"KQ02_NUMPEZCLI"_s, u"P1"_s}, {u"KQ02_MT_LORDI"_s, Amount(30)}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600099"_s}, {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUMPEZCLI"_s, u"P1"_s}, {u"KQ02_MT_LORDI"_s, Amount(20)}});
    const PannelloQvdr p = pannelloQvdr(u"P1"_s, kPezzaDispo, DbValue(Amount(1000)));
    EXPECT_EQ(p.txtQVDR1, u"100,00"_s);
    EXPECT_EQ(p.txtQVDR2, u"50,00"_s);
    EXPECT_EQ(p.lblQvdrVisP, u"50,00"_s);
    EXPECT_EQ(p.txtQVDR3, u"50,00"_s);
    EXPECT_EQ(p.lblQVDR1, u"1.000,00"_s);
    EXPECT_EQ(p.lblQVDR2, u"30,00"_s);
    EXPECT_EQ(p.lblQVDR3, u"970,00"_s);
    // A customer piece nobody announced: empty, the difference counting 0.
    const PannelloQvdr vuoto = pannelloQvdr(u"NO"_s, u"2600077"_s, DbValue(Amount(0)));
    EXPECT_EQ(vuoto.txtQVDR1, QString());
    EXPECT_EQ(vuoto.txtQVDR3, u"0,00"_s);
    // A work order without load metres: the load empty, the remainder
    // counting it 0.
    const PannelloQvdr senzaCarico = pannelloQvdr(u"P1"_s, kPezzaDispo, DbValue());
    EXPECT_EQ(senzaCarico.lblQVDR1, QString());
    EXPECT_EQ(senzaCarico.lblQVDR2, u"30,00"_s);
    EXPECT_EQ(senzaCarico.lblQVDR3, u"-30,00"_s);
    // Announced metres with more decimals than shown: a half cent goes up.
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, kPezzaDispo},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"P2"_s},
                                    {u"KQ21_METRI"_s, Amount::fromRaw(101250)}});
    const PannelloQvdr mezzo = pannelloQvdr(u"P2"_s, kPezzaDispo, DbValue(Amount::fromRaw(10001250)));
    EXPECT_EQ(mezzo.txtQVDR1, u"10,13"_s);
    // Never inspected: nothing inspected shown, the remainder all of it.
    EXPECT_EQ(mezzo.txtQVDR2, QString());
    EXPECT_EQ(mezzo.lblQvdrVisP, QString());
    EXPECT_EQ(mezzo.txtQVDR3, u"10,13"_s);
    EXPECT_EQ(mezzo.lblQVDR1, u"1.000,13"_s);

    // A number announced with the blanks of the customer's record is the
    // number read.
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, kPezzaDispo},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"P3   "_s},
                                    {u"KQ21_METRI"_s, Amount(40)}});
    const PannelloQvdr bianchi = pannelloQvdr(u"P3"_s, kPezzaDispo, DbValue(Amount(1000)));
    EXPECT_EQ(bianchi.txtQVDR1, u"40,00"_s);
    EXPECT_EQ(bianchi.txtQVDR3, u"40,00"_s);

    // The work order's pieces stored with the blank an importer leaves after
    // its number are inspected metres of the work order too.
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kPezzaDispo + u' '}, {u"KQ02_COD_PROG"_s, Amount(2)},
                             {u"KQ02_NUMPEZCLI"_s, u"P9"_s}, {u"KQ02_MT_LORDI"_s, Amount(5)}});
    const PannelloQvdr conBianco = pannelloQvdr(u"P1"_s, kPezzaDispo, DbValue(Amount(1000)));
    EXPECT_EQ(conBianco.lblQVDR2, u"35,00"_s);
    EXPECT_EQ(conBianco.lblQVDR3, u"965,00"_s);
}

TEST_P(PezzaAvvioTest, QvdPieceTakesTheCustomerPieceReadIntoThePanel)
{
    // A work order without load metres.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = NULL"_s));
    conNorma();
    origine(u"P1"_s, {}, 100);
    stato.lblqvd = u"O"_s;
    // Field 24 still shows the customer piece of the piece ended before; the
    // one read into the panel (txtQVDR4) is the piece now under inspection.
    stato.txtQVDR4 = u"P1"_s;
    campi.imposta(24, u"P0"_s);
    schermo.lblmt = u"100"_s;
    std::optional<PannelloQvdr> pannello;
    hook.mostraPannelloQvdr = [&](const PannelloQvdr &p) { pannello = p; };
    sceltaFinta = [](SceltaPezza &s) { s.conferma(); };
    ContestoStazione c = ctx();
    AvvioPezza a(c, schermo, hook);
    ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
    EXPECT_EQ(schermo.lblpezza, u"P1"_s);
    ASSERT_TRUE(pannello.has_value());
    EXPECT_EQ(pannello->txtQVDR1, u"100,00"_s);
    // The load the work order lacks shows empty, the remainder counting it 0.
    EXPECT_EQ(pannello->lblQVDR1, QString());
    EXPECT_EQ(pannello->lblQVDR3, u"0,00"_s);
    EXPECT_EQ(schermo.lblmt, QString());
}

TEST_P(PezzaAvvioTest, QvdWithoutWorkOrderNumberStopsOnLetturaNonValida)
{
    stato.lblqvd = u"O"_s;
    campi.imposta(0, u"TEST"_s);
    // The calibration run in the Qvd mode still needs the number back in field 0.
    ContestoStazione c = ctx();
    AvvioPezza a(c, schermo, hook);
    ASSERT_EQ(avvia(a), EsitoAvvioPezza::Avviata);
    campi.imposta(0, u" "_s);
    sceltaFinta = [](SceltaPezza &s) {
        s.dati().campo0 = u"X"_s;
        s.conferma();
    };
    armata.reset();
    EXPECT_EQ(avvia(a), EsitoAvvioPezza::LetturaNonValida);
    EXPECT_EQ(prompt.lastMessage(), u"Lettura non valida"_s);
    EXPECT_EQ(campi.testo(0), QString());
    EXPECT_FALSE(armata.has_value());
}

TZ_INSTANTIATE_DB_TEST(PezzaDbTest);
TZ_INSTANTIATE_DB_TEST(PezzaAvvioTest);
TZ_INSTANTIATE_DB_TEST(PezzaCuciTest);

} // namespace
} // namespace tz
