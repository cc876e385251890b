#include "pieces/editdifetti.h"
#include "platform/regional.h"
#include "strumenti_fixture.h"
#include "support/rigaguasta.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// A list row as the defect list writes it: code and size in 7, four values
// right-aligned in 10, the allowance in 7, then the hidden mark.
QString editRiga(const QString &testa, const QStringList &valori, const QString &bonifico = {}, bool nascosto = false)
{
    QString r = testa.leftJustified(7);
    for (const QString &v : valori)
        r += v.rightJustified(10);
    if (!bonifico.isNull())
        r += bonifico.rightJustified(7);
    return nascosto ? r + u"*****"_s : r;
}

TEST(EditDifetti, RowIntoTheEntryFields)
{
    const struct {
        const char *caso;
        QString riga;
        VoceEntrata attesa;
        QString salvato = {}; // the code as stored
    } casi[] = {
        {"ordinary",
         editRiga(u"12P"_s, {u"3,5"_s, u"4"_s, u""_s, u""_s}, u"0,5"_s),
         {u"12"_s, u"P"_s, u"3,5"_s, u"4"_s, u"0,5"_s, u"0"_s, u"0"_s, false}},
        // Values as wide as their columns read whole.
        {"wide values, hidden",
         editRiga(u"ABCDEFG"_s, {u"123456,125"_s, u"7"_s, u"10"_s, u"20"_s}, u"12,5"_s, true),
         {u"ABCDEF"_s, u"G"_s, u"123456,125"_s, u"7"_s, u"12,5"_s, u"10"_s, u"20"_s, true}},
        {"ALT",
         editRiga(u"ALT"_s, {u"30"_s, u"141"_s}),
         {u"ALT"_s, u"X"_s, u"30"_s, u"141"_s, u"0"_s, u"0"_s, u"0"_s, false}},
        {"hidden RAP reads as shown",
         editRiga(u"RAP"_s, {u"30"_s, u"1,5"_s}, {}, true),
         {u"RAP"_s, u"X"_s, u"30"_s, u"1,5"_s, u"0"_s, u"0"_s, u"0"_s, true}},
        {"STF",
         editRiga(u"STF"_s, {u"12"_s, u"5"_s}) + u"7"_s.rightJustified(20),
         {u"STF"_s, u""_s, u"12"_s, u"5"_s, u""_s, u"0"_s, u"7"_s, false}},
        // Stored without a size: the head is the code alone.
        {"no size stored",
         editRiga(u"ABC"_s, {u"4"_s, u"4"_s, u""_s, u""_s}, u"0"_s),
         {u"ABC"_s, u""_s, u"4"_s, u"4"_s, u"0"_s, u"0"_s, u"0"_s, false},
         u"ABC"_s},
        {"stored code and size",
         editRiga(u"ABP"_s, {u"4"_s, u"4"_s, u""_s, u""_s}, u"0"_s),
         {u"AB"_s, u"P"_s, u"4"_s, u"4"_s, u"0"_s, u"0"_s, u"0"_s, false},
         u"AB"_s},
        // Stored with the one blank after it an importer leaves, as the
        // list writes it: that code, another than "K1", and its size.
        {"stored code with the importer's blank",
         editRiga(u"K1 P"_s, {u"4"_s, u"4"_s, u""_s, u""_s}, u"0"_s),
         {u"K1 "_s, u"P"_s, u"4"_s, u"4"_s, u"0"_s, u"0"_s, u"0"_s, false},
         u"K1 "_s},
        {"stored code without it",
         editRiga(u"K1P"_s, {u"4"_s, u"4"_s, u""_s, u""_s}, u"0"_s),
         {u"K1"_s, u"P"_s, u"4"_s, u"4"_s, u"0"_s, u"0"_s, u"0"_s, false},
         u"K1"_s},
    };
    for (const auto &k : casi) {
        const VoceEntrata v = voceDaRiga(k.riga, k.salvato);
        const auto testi = [](const VoceEntrata &x) {
            return QStringList{x.codice, x.dimensione, x.da, x.a, x.bonifico, x.posDa, x.posA,
                               x.nascosto ? u"nascosto"_s : u"-"_s};
        };
        EXPECT_EQ(testi(v), testi(k.attesa)) << k.caso;
    }
}

TEST(EditDifetti, CaptionsAndPercentageFromTheAbsoluteValue)
{
    EXPECT_EQ(didascalieVoce(u"STS"_s).a, u"%"_s);
    EXPECT_EQ(didascalieVoce(u"SPA"_s).posA, u"Valore"_s);
    EXPECT_EQ(didascalieVoce(u"STF"_s).bon, u"--"_s);
    // Exact text only: lower case or a trailing blank keep the ordinary captions.
    for (const QString &c : {u"stf"_s, u"STF "_s, u"12"_s}) {
        const DidascalieVoce d = didascalieVoce(c);
        EXPECT_EQ(QStringList({d.dim, d.da, d.a, d.posDa, d.posA, d.bon}),
                  QStringList({u"Dim."_s, u"Da"_s, u"A"_s, u"Pos. da"_s, u"Pos. a"_s, u"Bon."_s}))
            << c.toStdString();
    }

    const struct {
        QString codice;
        int utile, totale;
        QString posA;
        std::optional<QString> atteso;
    } casi[] = {
        {u"STF"_s, 140, 150, u"7"_s, u"5"_s},
        {u"STS"_s, 0, 150, u"7,5"_s, u"5"_s},   // no usable width: the total one
        {u"SPA"_s, 145, 0, u"3"_s, u"4"_s},     // half width 72,5 -> 72; 300/72 = 4,17
        {u"SPA"_s, 147, 0, u"3"_s, u"4"_s},     // 73,5 -> 74; 300/74 = 4,05
        {u"STF"_s, 200, 0, u"5"_s, u"2"_s},     // 2,5 -> 2
        {u"STF"_s, 200, 0, u"7"_s, u"4"_s},     // 3,5 -> 4
        {u"STF"_s, 200, 0, u"1,0001"_s, u"1"_s}, // 0,50005 rounded once
        {u"STF"_s, 0, 0, u"7"_s, std::nullopt}, // no width: "A" stays as typed
        {u"SPA"_s, 1, 0, u"7"_s, std::nullopt}, // half width 0
        {u"STF"_s, 140, 0, u"sette"_s, std::nullopt},
        {u"ALT"_s, 140, 0, u"7"_s, std::nullopt},
    };
    for (const auto &k : casi)
        EXPECT_EQ(percentualeDaAssoluto(k.codice, Amount(k.utile), Amount(k.totale), k.posA), k.atteso)
            << k.codice.toStdString() << " " << k.utile << " " << k.posA.toStdString();
}

const QString kEditDispo = u"24E00001"_s;

class EditDifettiTest : public test::StrumentiDbTest {
protected:
    void SetUp() override
    {
        StrumentiDbTest::SetUp();
        scheda(kEditDispo);
        pezza(kEditDispo, 1, 501, {{u"KQ02_MT_LORDI"_s, Amount(100)}});
        pezza(kEditDispo, 2, 502);
    }
    int64_t difetto(const QString &codice, const QString &dim, const QString &da, const QString &a,
                    const QString &bonifico = u"0"_s, const QString &stato = u"A"_s, int prog = 1,
                    const DbValue &retro = DbValue())
    {
        const RecordResult r = RecordWriter(u"KQ03_DIFETTI"_s)
                                   .insert(conn(), {{u"KQ03_COD_NUMERO_KQ02"_s, kEditDispo},
                                                    {u"KQ03_COD_PROG"_s, Amount(prog)},
                                                    {u"KQ03_CODUNI"_s, Amount(500 + prog)},
                                                    {u"KQ03_STATO"_s, stato},
                                                    {u"KQ03_DIFETTO_KQ08"_s, codice},
                                                    {u"KQ03_DIMENSIONE"_s, dim},
                                                    {u"KQ03_DA_METRI"_s, *regional::readTypedAmount(da)},
                                                    {u"KQ03_A_METRI"_s, *regional::readTypedAmount(a)},
                                                    {u"KQ03_BONIFICO"_s, *regional::readTypedAmount(bonifico)},
                                                    {u"KQ03_NOTE"_s, u"n"_s},
                                                    {u"KQ03_RETRO"_s, retro}});
        EXPECT_TRUE(r.ok && r.id) << r.error.toStdString();
        return r.id.value_or(0);
    }
    ContestoDifetti ctx()
    {
        ContestoDifetti c;
        c.connessione = conn();
        c.dispo = kEditDispo;
        c.progressivo = Amount(1);
        c.numeroPezza = Amount(501);
        c.gruppoDifetti = u"T"_s;
        c.metriLordi = Amount(100);
        c.ricalcolaBonifico = [this](QString *) {
            ++ricalcoli;
            // Run inside the command: it sees the rows just written.
            righeAlRicalcolo = difetti(1);
            return !ricalcoloFallisce;
        };
        c.contaDifetti = [this](QString *) {
            ++conteggi;
            return true;
        };
        return c;
    }
    // The defects of a piece, one line each, in start order: code, size,
    // from, to, allowance, state, side.
    QString difetti(int prog)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI, KQ03_BONIFICO, "
                           u"KQ03_STATO, KQ03_RETRO FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND "
                           u"KQ03_COD_PROG = ? ORDER BY KQ03_DA_METRI, KQ03_ID"_s,
                           {kEditDispo, Amount(prog)}))
            << q.lastError().toStdString();
        QStringList l;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 7; ++i)
                c << (q.value(i).isNull() ? u"<null>"_s : NullInTesto(q.value(i)));
            l << c.join(u' ');
        }
        return l.join(u" | "_s);
    }
    DbValue colonnaDifetto(int64_t id, const QString &col)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT "_s + col + u" FROM KQ03_DIFETTI WHERE KQ03_ID = ?"_s,
                           {DbValue(static_cast<long long>(id))}));
        return q.next() ? q.value(0) : DbValue(u"<no row>"_s);
    }
    void guastoDifetti(const QString &operazione)
    {
        if (engine() == Engine::PostgreSQL) {
            sql(u"CREATE FUNCTION tz_guasto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                u"RAISE EXCEPTION 'guasto'; END $$"_s);
            sql(u"CREATE TRIGGER tz_guasto BEFORE %1 ON KQ03_DIFETTI FOR EACH ROW EXECUTE FUNCTION tz_guasto()"_s.arg(
                operazione));
        } else {
            sql(u"CREATE TRIGGER tz_guasto BEFORE %1 ON KQ03_DIFETTI BEGIN SELECT RAISE(ABORT, 'guasto'); END"_s.arg(
                operazione));
        }
    }

    int conta3()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ03_DIFETTI"_s));
        return q.next() ? NullInIntero(q.value(0)) : -1;
    }

    int ricalcoli = 0;
    int conteggi = 0;
    bool ricalcoloFallisce = false;
    QString righeAlRicalcolo;
};

TEST_P(EditDifettiTest, ConfirmReplacesTheRowByIdAndRecomputesInOneGo)
{
    // Two defects alike, one on each face: only the one clicked is replaced.
    const int64_t fronte = difetto(u"12"_s, u"P"_s, u"3,5"_s, u"4"_s, u"0,5"_s);
    difetto(u"12"_s, u"P"_s, u"3,5"_s, u"4"_s, u"0,5"_s, u"A"_s, 1, u"R"_s);
    difetto(u"99"_s, u"G"_s, u"1"_s, u"1"_s, u"0"_s, u"A"_s, 2);
    VoceEntrata v = voceDaRiga(editRiga(u"12P"_s, {u"3,5"_s, u"4"_s, u""_s, u""_s}, u"0,5"_s));
    v.a = u"4.25"_s; // the keypad's point
    ContestoDifetti c = ctx();
    c.retro = false;
    const RisultatoDifetti r = confermaDifetto(c, fronte, v, 3);
    ASSERT_EQ(r.esito, EsitoDifetti::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(colonnaDifetto(fronte, u"KQ03_ID"_s), DbValue(u"<no row>"_s));
    ASSERT_TRUE(r.nuovoId);
    EXPECT_EQ(difetti(1), u"12 P 3,5 4 0,5 A R | 12 P 3,5 4,25 0,5 A "_s);
    EXPECT_EQ(NullInTesto(colonnaDifetto(*r.nuovoId, u"KQ03_PROGDIFE"_s)), u"3"_s);
    EXPECT_EQ(NullInTesto(colonnaDifetto(*r.nuovoId, u"KQ03_GRPDIF"_s)), u"T"_s);
    EXPECT_EQ(NullInTesto(colonnaDifetto(*r.nuovoId, u"KQ03_CODUNI"_s)), u"501"_s);
    // What the entry does not edit the replacing row keeps: the note.
    EXPECT_EQ(colonnaDifetto(*r.nuovoId, u"KQ03_NOTE"_s), DbValue(u"n"_s));
    EXPECT_EQ(colonnaDifetto(*r.nuovoId, u"KQ03_RETRO"_s), DbValue(u""_s));
    EXPECT_EQ(ricalcoli, 1);
    EXPECT_EQ(righeAlRicalcolo, difetti(1));
    EXPECT_EQ(difetti(2), u"99 G 1 1 0 A <null>"_s);
}

// A replaced defect comes back with what the entry frame does not edit: its
// note and its picture, and its face while the side box is hidden (no face
// to take from it). Left out, a back-face defect corrected at a workstation
// without the box would move to the front, and a picture taken at the
// station would be lost.
TEST_P(EditDifettiTest, AReplacedDefectKeepsWhatTheEntryDoesNotEdit)
{
    const struct {
        const char *caso;
        DbValue retro, jpg;
        std::optional<bool> box;
        DbValue attesoRetro;
    } casi[] = {
        {"back face, box hidden", u"R"_s, u"D1_1_3.jpg"_s, std::nullopt, u"R"_s},
        {"no face, box hidden", DbValue(), DbValue(), std::nullopt, DbValue()},
        {"back face, box shown clear", u"R"_s, u"-"_s, false, u""_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        sql(u"DELETE FROM KQ03_DIFETTI"_s);
        const int64_t id = difetto(u"12"_s, u"P"_s, u"3"_s, u"4"_s, u"1"_s, u"A"_s, 1, c.retro);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ03_DIFETTI SET KQ03_JPG = ? WHERE KQ03_ID = ?"_s,
                           {c.jpg, DbValue(static_cast<long long>(id))}));
        VoceEntrata v{u"12"_s, u"M"_s, u"3"_s, u"4"_s, u"2"_s, u"0"_s, u"0"_s, false};
        ContestoDifetti k = ctx();
        k.retro = c.box;
        const RisultatoDifetti r = confermaDifetto(k, id, v, 1);
        ASSERT_EQ(r.esito, EsitoDifetti::Eseguita) << prompt.lastMessage().toStdString();
        ASSERT_TRUE(r.nuovoId);
        EXPECT_EQ(NullInTesto(colonnaDifetto(*r.nuovoId, u"KQ03_DIMENSIONE"_s)), u"M"_s);
        EXPECT_EQ(colonnaDifetto(*r.nuovoId, u"KQ03_RETRO"_s), c.attesoRetro);
        EXPECT_EQ(colonnaDifetto(*r.nuovoId, u"KQ03_JPG"_s), c.jpg);
        EXPECT_EQ(colonnaDifetto(*r.nuovoId, u"KQ03_NOTE"_s), DbValue(u"n"_s));
    }
}

TEST_P(EditDifettiTest, ConfirmSideAndHiddenStateOfTheNewRow)
{
    const struct {
        std::optional<bool> retro;
        bool nascosto;
        QString atteso;
    } casi[] = {
        {std::nullopt, false, u"7 M 1 2 0 A <null>"_s},
        {false, true, u"7 M 1 2 0 N "_s},
        {true, false, u"7 M 1 2 0 A R"_s},
    };
    for (const auto &k : casi) {
        sql(u"DELETE FROM KQ03_DIFETTI"_s);
        ContestoDifetti c = ctx();
        c.retro = k.retro;
        VoceEntrata v{u"7"_s, u"M"_s, u"1"_s, u"2"_s, u""_s, u""_s, u""_s, k.nascosto};
        EXPECT_EQ(confermaDifetto(c, std::nullopt, v, 0).esito, EsitoDifetti::Eseguita);
        EXPECT_EQ(difetti(1), k.atteso);
    }
}

TEST_P(EditDifettiTest, ConfirmRefusesAndWritesNothing)
{
    const int64_t id = difetto(u"12"_s, u"P"_s, u"3"_s, u"4"_s);
    const QString prima = difetti(1);
    VoceEntrata v{u"12"_s, u"P"_s, u"3"_s, u"4"_s, u"0"_s, u"0"_s, u"0"_s, false};

    // The replaced defect gone meanwhile: refused, nothing added.
    VoceEntrata altro = v;
    const RisultatoDifetti r = confermaDifetto(ctx(), id + 1000, altro, 1);
    EXPECT_EQ(r.esito, EsitoDifetti::Rifiutata);
    EXPECT_TRUE(r.ricaricare);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile eliminare questo difetto"_s));
    // A defect of another piece is not this piece's.
    const int64_t altrui = difetto(u"12"_s, u"P"_s, u"3"_s, u"4"_s, u"0"_s, u"A"_s, 2);
    EXPECT_EQ(confermaDifetto(ctx(), altrui, altro, 1).esito, EsitoDifetti::Rifiutata);

    // A number field that holds no number, named by its caption.
    VoceEntrata testo = v;
    testo.bonifico = u"mezzo"_s;
    EXPECT_EQ(confermaDifetto(ctx(), id, testo, 1).esito, EsitoDifetti::Rifiutata);
    EXPECT_EQ(prompt.lastMessage(), regional::typedNumberRefused(u"Bon."_s));

    // The recomputation fails: the replaced defect stays, nothing added.
    ricalcoloFallisce = true;
    VoceEntrata nuova = v;
    nuova.da = u"8"_s;
    EXPECT_EQ(confermaDifetto(ctx(), id, nuova, 1).esito, EsitoDifetti::NonRiuscita);
    // A code wider than its column: refused before anything is written.
    ricalcoloFallisce = false;
    VoceEntrata lunga = v;
    lunga.codice = u"123456789"_s;
    EXPECT_EQ(confermaDifetto(ctx(), id, lunga, 1).esito, EsitoDifetti::Rifiutata);
    // A size wider than its column, though the list could show it: refused
    // by the database, rolled back.
    VoceEntrata taglia = v;
    taglia.dimensione = u"PP"_s;
    EXPECT_EQ(confermaDifetto(ctx(), id, taglia, 1).esito, EsitoDifetti::NonRiuscita);
    EXPECT_EQ(difetti(1), prima);
    EXPECT_EQ(NullInTesto(colonnaDifetto(id, u"KQ03_NOTE"_s)), u"n"_s);

    // A defect its column holds but the piece's defect list cannot show:
    // stored, it would leave the piece without a list to grade, count or
    // print from. Refused before anything is written, said as such.
    const struct {
        const char *caso;
        std::optional<bool> retro;
        QString codice, dimensione, da, bonifico;
    } troppo[] = {
        {"code and size past 7", std::nullopt, u"ABCDEFG"_s, u"P"_s, u"3"_s, u"0"_s},
        {"back side letter makes 8", true, u"ABCDEF"_s, u"P"_s, u"3"_s, u"0"_s},
        {"from metre past 10", std::nullopt, u"12"_s, u"P"_s, u"12345678901"_s, u"0"_s},
        {"allowance past 7", std::nullopt, u"12"_s, u"P"_s, u"3"_s, u"12345678"_s},
    };
    for (const auto &k : troppo) {
        ricalcoli = 0;
        ContestoDifetti c = ctx();
        c.retro = k.retro;
        VoceEntrata largo = v;
        largo.codice = k.codice;
        largo.dimensione = k.dimensione;
        largo.da = k.da;
        largo.bonifico = k.bonifico;
        EXPECT_EQ(confermaDifetto(c, id, largo, 1).esito, EsitoDifetti::Rifiutata) << k.caso;
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Il difetto non entra nell'elenco dei difetti"_s))
            << k.caso << ": " << prompt.lastMessage().toStdString();
        EXPECT_EQ(ricalcoli, 0) << k.caso;
        EXPECT_EQ(difetti(1), prima) << k.caso;
    }
    // As wide as the list holds: stored.
    VoceEntrata giusta = v;
    giusta.codice = u"ABCDEF"_s;
    ContestoDifetti fronte = ctx();
    fronte.retro = false;
    EXPECT_EQ(confermaDifetto(fronte, std::nullopt, giusta, 1).esito, EsitoDifetti::Eseguita);
}

TEST_P(EditDifettiTest, ConfirmOfAReplacedSkewAsksForThePercentage)
{
    const int64_t stf = difetto(u"STF"_s, u""_s, u"12"_s, u"9"_s);
    ContestoDifetti c = ctx();
    c.larghezzaUtile = Amount(140);
    VoceEntrata v{u"STF"_s, u""_s, u"12"_s, u"9"_s, u""_s, u"0"_s, u"7"_s, false};
    prompt.answer(Answer::Yes);
    RisultatoDifetti r = confermaDifetto(c, stf, v, 1);
    ASSERT_EQ(r.esito, EsitoDifetti::Eseguita);
    EXPECT_EQ(v.a, u"5"_s);
    EXPECT_EQ(difetti(1), u"STF  12 5 0 A <null>"_s);
    // No: stored as typed.
    prompt.answer(Answer::No);
    v.a = u"9"_s;
    ASSERT_TRUE(r.nuovoId);
    r = confermaDifetto(c, *r.nuovoId, v, 1);
    ASSERT_EQ(r.esito, EsitoDifetti::Eseguita);
    EXPECT_EQ(difetti(1), u"STF  12 9 0 A <null>"_s);
    // Added with no current row: stored as typed, no question.
    const qsizetype domande = prompt.shown.size();
    v.a = u"8"_s;
    ASSERT_EQ(confermaDifetto(c, std::nullopt, v, 1).esito, EsitoDifetti::Eseguita);
    EXPECT_EQ(prompt.shown.size(), domande);
    EXPECT_EQ(difetti(1), u"STF  12 9 0 A <null> | STF  12 8 0 A <null>"_s);
}

TEST_P(EditDifettiTest, EntryReplacesOnceThenAdds)
{
    const int64_t id = difetto(u"12"_s, u"P"_s, u"3,5"_s, u"4"_s, u"0,5"_s, u"N"_s);
    EntrataDifetto e;
    e.clic(editRiga(u"12P"_s, {u"3,5"_s, u"4"_s, u""_s, u""_s}, u"0,5"_s, true), id);
    EXPECT_TRUE(e.voce().nascosto);
    e.voce().bonifico = u"1"_s;
    ASSERT_EQ(e.conferma(ctx(), 1).esito, EsitoDifetti::Eseguita);
    EXPECT_FALSE(e.corrente());
    // Still hidden: out of the allowance as before. A second "conferma"
    // adds the same values again.
    EXPECT_EQ(difetti(1), u"12 P 3,5 4 1 N <null>"_s);
    ASSERT_EQ(e.conferma(ctx(), 1).esito, EsitoDifetti::Eseguita);
    EXPECT_EQ(difetti(1), u"12 P 3,5 4 1 N <null> | 12 P 3,5 4 1 N <null>"_s);
    // "Nuovo difetto" after a click: added, the clicked one kept.
    e.clic(editRiga(u"12P"_s, {u"3,5"_s, u"4"_s, u""_s, u""_s}, u"1"_s, true), id);
    e.nuovo();
    ASSERT_EQ(e.conferma(ctx(), 2).esito, EsitoDifetti::Eseguita);
    EXPECT_EQ(conta3(), 3);
}

TEST_P(EditDifettiTest, ADefectDeletedWhileTheQuestionIsShownIsNotReplaced)
{
    const int64_t stf = difetto(u"STF"_s, u""_s, u"12"_s, u"9"_s);
    ContestoDifetti c = ctx();
    c.larghezzaUtile = Amount(140);
    // Another workstation deletes the defect while the user reads.
    prompt.whileShown = [this, stf](const ScriptedPromptService::Shown &s) {
        if (s.text.startsWith(u"Si desidera ricalcolare"_s))
            sql(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_ID = "_s + QString::number(stf));
    };
    VoceEntrata v{u"STF"_s, u""_s, u"12"_s, u"9"_s, u""_s, u"0"_s, u"7"_s, false};
    const RisultatoDifetti r = confermaDifetto(c, stf, v, 1);
    prompt.whileShown = {};
    EXPECT_EQ(r.esito, EsitoDifetti::Rifiutata);
    EXPECT_TRUE(r.ricaricare);
    EXPECT_EQ(difetti(1), u""_s);
    EXPECT_EQ(ricalcoli, 0);
}

// While the question is on screen another workstation moves piece 501 away
// and numbers a new piece 1 in its place: no defect command writes to it.
TEST_P(EditDifettiTest, AnotherPieceTakingThePlaceOfTheShownOneDuringTheQuestionIsRefused)
{
    const int64_t stf = difetto(u"STF"_s, u""_s, u"12"_s, u"9"_s);
    const int64_t a = difetto(u"1"_s, u"P"_s, u"1"_s, u"1"_s, u"2"_s);
    const struct {
        const char *nome;
        QString domanda; // the beginning of the question it writes during
        std::function<RisultatoDifetti(const ContestoDifetti &)> comando;
    } casi[] = {
        {"replace a measure", u"Si desidera ricalcolare"_s,
         [&](const ContestoDifetti &c) {
             VoceEntrata v{u"STF"_s, u""_s, u"12"_s, u"9"_s, u""_s, u"0"_s, u"7"_s, false};
             return confermaDifetto(c, stf, v, 2);
         }},
        {"delete", u"Sei sicuro di voler eliminare"_s, [&](const ContestoDifetti &c) { return eliminaDifetti(c, {a}); }},
        {"halve", u"Sei proprio sicuro di voler dimezzare"_s,
         [&](const ContestoDifetti &c) { return dimezzaBonifici(c, {a}); }},
        {"hide", u"Sei proprio icuro di voler nascondere"_s,
         [&](const ContestoDifetti &c) { return nascondiDifetti(c, {a}, true); }},
        {"turn end for end", u"Sei sicuro di voler invertire"_s,
         [&](const ContestoDifetti &c) { return invertiPezza(c, {stf, a}); }},
    };
    const QString prima = difetti(1);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 501 WHERE KQ02_COD_PROG = 1"_s);
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.text.startsWith(c.domanda))
                sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 777 WHERE KQ02_COD_PROG = 1"_s);
        };
        const RisultatoDifetti r = c.comando(ctx());
        prompt.whileShown = {};
        EXPECT_EQ(r.esito, EsitoDifetti::Rifiutata);
        EXPECT_TRUE(r.ricaricare);
        EXPECT_TRUE(prompt.lastMessage().contains(u"non è più quella caricata"_s)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(difetti(1), prima);
        EXPECT_EQ(ricalcoli + conteggi, 0);
    }
    // Addition mode has no question: the piece is checked all the same.
    VoceEntrata nuova{u"9"_s, u"G"_s, u"5"_s, u"5"_s, u""_s, u""_s, u""_s, false};
    EXPECT_EQ(confermaDifetto(ctx(), std::nullopt, nuova, 2).esito, EsitoDifetti::Rifiutata);
    EXPECT_EQ(difetti(1), prima);
}

// A workstation without the right Potere changes no piece that is invoiced
// and whose packing list is delivered, its defects included: each command,
// found so inside its transaction (the delivery note may have come since
// the piece was loaded), is refused and writes nothing. With the right it
// goes through.
TEST_P(EditDifettiTest, ADeliveredInvoicedPieceKeepsItsDefectsWithoutTheRight)
{
    scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_N_BOLLA"_s, u"7"_s}});
    Query l(conn());
    ASSERT_TRUE(l.exec(u"SELECT MAX(KQ04_NUM_PACKL_KQ02) FROM KQ04_PACKINGLIST"_s) && l.next());
    ASSERT_TRUE(Query(conn()).exec(
        u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 5, KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_NUM_PEZZA = 501"_s, {l.value(0)}));
    const struct {
        const char *nome;
        std::function<RisultatoDifetti(const ContestoDifetti &, int64_t)> comando;
    } casi[] = {
        {"add",
         [](const ContestoDifetti &c, int64_t) {
             VoceEntrata v{u"9"_s, u"G"_s, u"5"_s, u"5"_s, u""_s, u""_s, u""_s, false};
             return confermaDifetto(c, std::nullopt, v, 1);
         }},
        {"replace",
         [](const ContestoDifetti &c, int64_t id) {
             VoceEntrata v{u"1"_s, u"P"_s, u"1"_s, u"1"_s, u"3"_s, u""_s, u""_s, false};
             return confermaDifetto(c, id, v, 1);
         }},
        {"delete", [](const ContestoDifetti &c, int64_t id) { return eliminaDifetti(c, {id}); }},
        {"halve", [](const ContestoDifetti &c, int64_t id) { return dimezzaBonifici(c, {id}); }},
        {"hide", [](const ContestoDifetti &c, int64_t id) { return nascondiDifetti(c, {id}, true); }},
        {"turn end for end", [](const ContestoDifetti &c, int64_t id) { return invertiPezza(c, {id}); }},
    };
    for (const auto &c : casi) {
        for (const bool potere : {false, true}) {
            SCOPED_TRACE(c.nome);
            SCOPED_TRACE(potere ? "with the right" : "without the right");
            sql(u"DELETE FROM KQ03_DIFETTI"_s);
            const int64_t id = difetto(u"1"_s, u"P"_s, u"1"_s, u"1"_s, u"2"_s);
            const QString prima = difetti(1);
            ContestoDifetti k = ctx();
            k.senzaPotere = !potere;
            prompt.shown.clear(); // every question answered Yes
            const RisultatoDifetti r = c.comando(k, id);
            EXPECT_EQ(r.esito, potere ? EsitoDifetti::Eseguita : EsitoDifetti::Rifiutata)
                << prompt.lastMessage().toStdString();
            if (potere) {
                EXPECT_NE(difetti(1), prima);
            } else {
                EXPECT_EQ(difetti(1), prima);
                EXPECT_EQ(prompt.lastMessage(),
                          u"La pezza 1 della dispo %1 è fatturata e consegnata con una bolla: la postazione non ha il "
                          "diritto di cambiarne i difetti. Nulla è stato salvato."_s.arg(kEditDispo));
            }
        }
    }
}

TEST_P(EditDifettiTest, DeleteTheSelectedRowsOrNone)
{
    const int64_t a = difetto(u"1"_s, u"P"_s, u"1"_s, u"1"_s);
    const int64_t b = difetto(u"2"_s, u"P"_s, u"2"_s, u"2"_s);
    difetto(u"3"_s, u"P"_s, u"3"_s, u"3"_s);
    prompt.answer(Answer::No);
    EXPECT_EQ(eliminaDifetti(ctx(), {a, b}).esito, EsitoDifetti::Annullata);
    EXPECT_EQ(ricalcoli, 0);
    // One selected row gone: refused whole, the other one kept.
    EXPECT_EQ(eliminaDifetti(ctx(), {a, b + 1000}).esito, EsitoDifetti::Rifiutata);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile eliminare questo difetto"_s));
    // The database refuses: nothing deleted.
    guastoDifetti(u"DELETE"_s);
    EXPECT_EQ(eliminaDifetti(ctx(), {a, b}).esito, EsitoDifetti::NonRiuscita);
    EXPECT_EQ(difetti(1), u"1 P 1 1 0 A <null> | 2 P 2 2 0 A <null> | 3 P 3 3 0 A <null>"_s);
    sql(engine() == Engine::PostgreSQL ? u"DROP TRIGGER tz_guasto ON KQ03_DIFETTI"_s : u"DROP TRIGGER tz_guasto"_s);
    // Two adjacent rows go together; nothing selected still recomputes.
    const RisultatoDifetti r = eliminaDifetti(ctx(), {a, b});
    EXPECT_EQ(r.esito, EsitoDifetti::Eseguita);
    EXPECT_EQ(r.difetti, 2);
    EXPECT_EQ(difetti(1), u"3 P 3 3 0 A <null>"_s);
    EXPECT_EQ(eliminaDifetti(ctx(), {}).esito, EsitoDifetti::Eseguita);
    EXPECT_EQ(ricalcoli, 2);
}

// A piece's defects an importer stored under its work order with the blank
// after the number are listed as its own: they are hidden and deleted as
// its own, never refused as gone.
TEST_P(EditDifettiTest, RowsAnImporterStoredWithTheBlankAreThePieces)
{
    scheda(u"24E0001"_s);
    pezza(u"24E0001"_s, 1, 601);
    ContestoDifetti c = ctx();
    c.dispo = u"24E0001"_s;
    c.numeroPezza = Amount(601);
    const int64_t a = difetto(u"1"_s, u"P"_s, u"1"_s, u"1"_s);
    const int64_t b = difetto(u"2"_s, u"P"_s, u"2"_s, u"2"_s);
    difetto(u"3"_s, u"P"_s, u"3"_s, u"3"_s);
    sql(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = '24E0001 '"_s);
    const struct {
        const char *nome;
        std::function<RisultatoDifetti()> esegui;
        Answer risposta;
        QString dopo;
    } casi[] = {
        {"hidden", [&] { return nascondiDifetti(c, {a}, true); }, Answer::Yes, u"1N 2A 3A"_s},
        {"deleted", [&] { return eliminaDifetti(c, {b}); }, Answer::Yes, u"1N 3A"_s},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        prompt.answer(k.risposta);
        const RisultatoDifetti r = k.esegui();
        EXPECT_EQ(r.esito, EsitoDifetti::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_EQ(r.difetti, 1);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_STATO FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? "
                           u"ORDER BY KQ03_DA_METRI"_s,
                           {u"24E0001 "_s}));
        QStringList righe;
        while (q.next())
            righe << NullInTesto(q.value(0)) + NullInTesto(q.value(1));
        EXPECT_EQ(righe.join(u' '), k.dopo);
    }
}

TEST_P(EditDifettiTest, HalveTheAllowanceOfTheSelectedDefects)
{
    const int64_t a = difetto(u"12"_s, u"P"_s, u"5"_s, u"6"_s, u"1,25"_s);
    const int64_t gemello = difetto(u"12"_s, u"P"_s, u"5"_s, u"6"_s, u"1,25"_s, u"N"_s);
    const int64_t alt = difetto(u"ALT"_s, u"X"_s, u"30"_s, u"141"_s, u"2"_s);
    const int64_t nascosto = difetto(u"13"_s, u"G"_s, u"40"_s, u"41"_s, u"3"_s, u"N"_s);
    const int64_t fermo = difetto(u"14"_s, u"G"_s, u"50"_s, u"51"_s, u"4"_s);
    const RisultatoDifetti r = dimezzaBonifici(ctx(), {a, alt, nascosto});
    ASSERT_EQ(r.esito, EsitoDifetti::Eseguita);
    EXPECT_EQ(r.difetti, 2);
    const struct {
        int64_t id;
        QString atteso;
    } casi[] = {{a, u"0,625"_s}, {gemello, u"1,25"_s}, {alt, u"2"_s}, {nascosto, u"1,5"_s}, {fermo, u"4"_s}};
    for (const auto &k : casi)
        EXPECT_EQ(NullInTesto(colonnaDifetto(k.id, u"KQ03_BONIFICO"_s)), k.atteso) << k.id;
    EXPECT_EQ(ricalcoli, 1);
    // Nothing selected: no defect halved, the piece recomputed all the same.
    const QString dimezzati = difetti(1);
    EXPECT_EQ(dimezzaBonifici(ctx(), {}).esito, EsitoDifetti::Eseguita);
    EXPECT_EQ(difetti(1), dimezzati);
    EXPECT_EQ(ricalcoli, 2);
    // A selected defect gone, or a failing write: nothing halved.
    const QString prima = difetti(1);
    EXPECT_EQ(dimezzaBonifici(ctx(), {a, fermo + 1000}).esito, EsitoDifetti::Rifiutata);
    EXPECT_EQ(prompt.lastMessage(), u"Potrebbe essersi verificata un'anomalia. Si prega di verificare i dati"_s);
    // A selected defect SQLite cannot compute ends the read as after the
    // last one: a failed read, not one gone meanwhile.
    {
        const test::RigaGuasta guasta(conn(), u"KQ03_DIFETTI"_s, u"KQ03_BONIFICO"_s,
                                      u"KQ03_ID = "_s + QString::number(fermo));
        EXPECT_EQ(dimezzaBonifici(ctx(), {a, fermo}).esito, EsitoDifetti::NonRiuscita);
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Errore su"_s)) << prompt.lastMessage().toStdString();
    }
    EXPECT_EQ(difetti(1), prima);
    guastoAggiornamento(u"KQ03_DIFETTI"_s, u"KQ03_DA_METRI"_s, u"50"_s);
    EXPECT_EQ(dimezzaBonifici(ctx(), {a, fermo}).esito, EsitoDifetti::NonRiuscita);
    EXPECT_EQ(difetti(1), prima);
}

TEST_P(EditDifettiTest, HideAndRevealAlwaysRecount)
{
    const int64_t a = difetto(u"1"_s, u"P"_s, u"1"_s, u"1"_s);
    const int64_t b = difetto(u"2"_s, u"P"_s, u"2"_s, u"2"_s, u"0"_s, u"N"_s);
    const int64_t c = difetto(u"3"_s, u"P"_s, u"3"_s, u"3"_s);
    prompt.answer(Answer::No);
    EXPECT_EQ(nascondiDifetti(ctx(), {a, b}, true).esito, EsitoDifetti::Eseguita);
    EXPECT_EQ(conteggi, 1);
    EXPECT_EQ(difetti(1), u"1 P 1 1 0 A <null> | 2 P 2 2 0 N <null> | 3 P 3 3 0 A <null>"_s);
    // A row already hidden stays as it is; a row gone is passed over.
    RisultatoDifetti r = nascondiDifetti(ctx(), {a, b, c + 1000}, true);
    EXPECT_EQ(r.difetti, 1);
    EXPECT_EQ(difetti(1), u"1 P 1 1 0 N <null> | 2 P 2 2 0 N <null> | 3 P 3 3 0 A <null>"_s);
    r = nascondiDifetti(ctx(), {b, c}, false);
    EXPECT_EQ(r.difetti, 1);
    EXPECT_EQ(difetti(1), u"1 P 1 1 0 N <null> | 2 P 2 2 0 A <null> | 3 P 3 3 0 A <null>"_s);
    EXPECT_EQ(conteggi, 3);
    EXPECT_EQ(ricalcoli, 0);
}

TEST_P(EditDifettiTest, InvertTurnsThePieceEndForEnd)
{
    const int64_t d = difetto(u"12"_s, u"P"_s, u"10"_s, u"12"_s);
    const int64_t alt = difetto(u"ALT"_s, u"X"_s, u"30"_s, u"141"_s);
    const int64_t oltre = difetto(u"13"_s, u"G"_s, u"103"_s, u"105"_s);
    const int64_t stf = difetto(u"STF"_s, u""_s, u"20"_s, u"5"_s);
    const int64_t mezzi = difetto(u"14"_s, u"G"_s, u"12,355"_s, u"12,345"_s);
    const int64_t rapx = difetto(u"RAPX"_s, u"P"_s, u"15"_s, u"16"_s);
    const int64_t altx = difetto(u"ALTX"_s, u"P"_s, u"40"_s, u"41"_s);
    const int64_t puntuale = difetto(u"15"_s, u"P"_s, u"10"_s, u"10"_s);
    sql(u"UPDATE KQ03_DIFETTI SET KQ03_A_METRI = NULL WHERE KQ03_ID = %1"_s.arg(puntuale));
    const int64_t senzaInizio = difetto(u"16"_s, u"P"_s, u"5"_s, u"5"_s);
    sql(u"UPDATE KQ03_DIFETTI SET KQ03_DA_METRI = NULL WHERE KQ03_ID = %1"_s.arg(senzaInizio));
    const int64_t componente = difetto(u"COM"_s, u""_s, u"25"_s, u"3"_s);
    const QList<int64_t> tutti = {d, alt, oltre, stf, mezzi, rapx, altx, puntuale, senzaInizio, componente};
    const QString prima = difetti(1);
    prompt.answer(Answer::No);
    invertiPezza(ctx(), tutti);
    EXPECT_EQ(difetti(1), prima);
    ASSERT_EQ(invertiPezza(ctx(), tutti).esito, EsitoDifetti::Eseguita);
    const struct {
        int64_t id;
        QString da, a;
    } casi[] = {
        {d, u"88"_s, u"90"_s},
        {alt, u"70"_s, u"141"_s},
        {oltre, u"5"_s, u"3"_s},
        {stf, u"20"_s, u"5"_s},
        {mezzi, u"87,66"_s, u"87,64"_s}, // halves to even: 87,655 and 87,645
        // A defect code beginning with a measure word turns like any defect,
        // but one beginning with "ALT" stays where it is.
        {rapx, u"84"_s, u"85"_s},
        {altx, u"40"_s, u"41"_s},
        // A defect stored without its end turns its start alone: read as 0
        // the end would make a point into a defect from 100 to 90.
        {puntuale, u"90"_s, u""_s},
        // One stored without its start has no place to turn from: read as
        // 0 it would become a defect from 95 to 100. It stays as stored.
        {senzaInizio, u""_s, u"5"_s},
        // A component mark turns its place and keeps its number, which it
        // holds where a defect holds its end.
        {componente, u"75"_s, u"3"_s},
    };
    for (const auto &k : casi) {
        EXPECT_EQ(NullInTesto(colonnaDifetto(k.id, u"KQ03_DA_METRI"_s)), k.da) << k.id;
        EXPECT_EQ(NullInTesto(colonnaDifetto(k.id, u"KQ03_A_METRI"_s)), k.a) << k.id;
    }
    EXPECT_EQ(ricalcoli + conteggi, 0);
    // Twice: back where they were (within the length, two decimals).
    ASSERT_EQ(invertiPezza(ctx(), {d, alt}).esito, EsitoDifetti::Eseguita);
    EXPECT_EQ(NullInTesto(colonnaDifetto(d, u"KQ03_DA_METRI"_s)), u"10"_s);
    EXPECT_EQ(NullInTesto(colonnaDifetto(alt, u"KQ03_DA_METRI"_s)), u"30"_s);
    // A failing write turns nothing.
    const QString ora = difetti(1);
    guastoAggiornamento(u"KQ03_DIFETTI"_s, u"KQ03_DIFETTO_KQ08"_s, u"'13'"_s);
    EXPECT_EQ(invertiPezza(ctx(), tutti).esito, EsitoDifetti::NonRiuscita);
    EXPECT_EQ(difetti(1), ora);
    // The question comes first; on an empty list Yes then changes nothing.
    prompt.shown.clear();
    prompt.answer(Answer::Yes);
    EXPECT_EQ(invertiPezza(ctx(), {}).esito, EsitoDifetti::Annullata);
    EXPECT_EQ(prompt.messages(), QStringList{u"Sei sicuro di voler invertire la pezza"_s});
    // A piece without gross metres has no other end to turn to: against 0
    // every defect would only swap its two ends. Refused, nothing turned.
    sql(engine() == Engine::PostgreSQL ? u"DROP TRIGGER tz_guasto ON KQ03_DIFETTI"_s : u"DROP TRIGGER tz_guasto"_s);
    for (const Amount lordi : {Amount(), Amount(-5)}) {
        ContestoDifetti c = ctx();
        c.metriLordi = lordi;
        prompt.shown.clear();
        EXPECT_EQ(invertiPezza(c, tutti).esito, EsitoDifetti::Rifiutata);
        EXPECT_EQ(prompt.messages(), (QStringList{u"Sei sicuro di voler invertire la pezza"_s,
                                                  u"Metri lordi della pezza mancanti o pari a 0: "
                                                  u"impossibile invertire la pezza."_s}));
        EXPECT_EQ(difetti(1), ora);
    }
}

TZ_INSTANTIATE_DB_TEST(EditDifettiTest);

} // namespace
} // namespace tz
