// The sides of a piece's defect rows through the station's flows: a first
// save, a save again after a label (the list reloaded with back-side marks),
// a reopening with the list of both sides or of one side. Whatever the list
// showed, every stored row keeps its side and its code without the mark, and
// the grade does not move.
#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "quality/rigadifetto.h"
#include "station/difetti/caricadifetti.h"
#include "station/difetti/listadifetti.h"
#include "station/finepezza/finepezza.h"
#include "station/finepezza/registrazione.h"
#include "station/operatoridispo.h"
#include "station/stationtest.h"

#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// SetUp hands this to useDatabase as a function pointer, so it takes no arguments and both
// registrations travel together.
void registraLatiTest()
{
    registerStationOperatoriDispo();
    registerStationFinePezza();
}

// Builds a row in the list's own text form. The last letter of testa is the size and what precedes
// it is the code, so "MACM" is code MAC with size M. The writer's result is dereferenced
// unchecked, so pass only heads it accepts.
QString rigaLati(const QString &testa, int da, int a)
{
    return *scriviRigaDifetto(testa, Amount(da), Amount(a));
}

// Needs no database, hence a plain TEST. It checks the pure conversion in both directions:
// dropping the mark on the way to the tables and putting it back on the way to the list.
TEST(RigaSulSuoLato, TheMarkIsDroppedOnlyWhereTheLoaderPutIt)
{
    struct Caso {
        const char *nome;
        QString testa;
        // What is known of the row from its loading: its stored side and the mark put before its
        // code. An empty value differs from {false, {}}: with the back shown, the first gives a
        // back row and the second stays on the front.
        LatoRiga lato;
        // Decides the side only for a row that has no stored one.
        bool retroMostrato;
        QString testaSalvata;
        bool retro;
    };
    const Caso casi[] = {
        {"entered on the back", u"MACM"_s, {}, true, u"MACM"_s, true},
        {"entered on the front", u"MACM"_s, {}, false, u"MACM"_s, false},
        {"stored front, back shown", u"MACM"_s, {false, {}}, true, u"MACM"_s, false},
        {"stored back, marked", u"RMACM"_s, {true, u"R"_s}, false, u"MACM"_s, true},
        {"stored back, unmarked load", u"MACM"_s, {true, {}}, false, u"MACM"_s, true},
        {"code beginning with R on the front", u"RIGM"_s, {false, {}}, true, u"RIGM"_s, false},
        {"code beginning with R on the back", u"RRIGM"_s, {true, u"R"_s}, false, u"RIGM"_s, true},
        {"back code AP reads as no measure", u"RAPM"_s, {true, u"R"_s}, false, u"APM"_s, true},
        {"mark typed away in the editor", u"MACM"_s, {true, u"R"_s}, false, u"MACM"_s, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const RigaSulLato r = rigaSulSuoLato(rigaLati(c.testa, 30, 30), c.lato, c.retroMostrato);
        EXPECT_EQ(r.riga, rigaLati(c.testaSalvata, 30, 30));
        EXPECT_EQ(r.retro, c.retro);
        // The mark as CaricaDife writes it, and dropped again.
        const auto [segnata, lato] = rigaConSegnoRetro(r.riga, r.retro);
        // The shown side is passed inverted on purpose. The right answer can then come only from
        // the side returned with the marked row; a conversion that fell back on the shown side
        // would fail here.
        EXPECT_EQ(rigaSulSuoLato(segnata, lato, !r.retro).riga, r.riga);
        EXPECT_EQ(rigaSulSuoLato(segnata, lato, !r.retro).retro, r.retro);
    }
    // A head with no room for the mark, and a measure, stay as they are.
    EXPECT_EQ(rigaConSegnoRetro(rigaLati(u"ABCDEFM"_s, 1, 1), true).first, rigaLati(u"ABCDEFM"_s, 1, 1));
    const QString alt = *RigaDifetto{FormaRiga::Chiusa, u"ALT"_s, Amount(5), Amount(140), {}, {}, {}, false, {}, {}}.scrivi();
    EXPECT_EQ(rigaConSegnoRetro(alt, true).first, alt);
}

// Both tests set campi, stato, metri and dati, run the end of piece through ctx, then read the
// tables back. SetUp runs once per test and not once per case, so each pass of a case loop must
// reset the tables and these members itself.
class LatiDifettiTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        // The base set-up and the database come first, because the sheet, client and norm below
        // are written into it.
        StazioneDbTest::SetUp();
        useDatabase(&registraLatiTest);
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\n");
        // The sheet carries client 15 and norm N1, the same keys the next two calls use. Change
        // them together.
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"B7"_s}});
        cliente(15);
        // One M defect keeps the piece first grade, two make it second.
        norma(u"N1"_s, {{u"KQ11_critbon"_s, u"1"_s},
                        {u"KQ11_BonM"_s, Amount(1)},
                        {u"KQ11_BonG"_s, Amount(2)},
                        {u"KQ11_Perc2"_s, Amount(1)},
                        {u"KQ11_Perc3"_s, Amount(3)},
                        {u"KQ11_Freq2"_s, Amount(50)},
                        {u"KQ11_Freq3"_s, Amount(100)},
                        {u"KQ11_Dife2"_s, Amount(5)},
                        {u"KQ11_Dife3"_s, Amount(10)}});
        // Loaded last, once the data it depends on is in place. A failure here is fatal, so the
        // test body does not run.
        ASSERT_EQ(dispo.carica(u"2600001"_s, {}), EsitoCaricamento::Caricata);
    }
    void TearDown() override
    {
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        StazioneDbTest::TearDown();
    }
    // Each call builds a new FinePezza, so between two saves nothing survives except what is in
    // the tables, ctx and dati. That is what lets a second call stand for a later save.
    EsitoFinePezza fine()
    {
        AgganciFinePezza a;
        // A fixed clock keeps the result independent of the day and hour of the run.
        a.adesso = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 30)); };
        dialoghi.rispondi(0);
        FinePezza f(ctx, dati, a);
        return f.esegui();
    }
    // The station's list handed to the end of piece, as the form hands it.
    void daLista(const ListaDifetti &lista)
    {
        // Rows and sides must come from the same list, since each side belongs to a row. Rows
        // added to the list have to be added before this call. dati.retro is not touched here: the
        // test sets it to the side being shown.
        dati.righe = lista.righe();
        dati.immagini = lista.immagini();
        dati.lati = lista.lati();
        dati.entrambiLati = lista.entrambiLati();
    }
    // Returns the first piece found, with no filter or order, so it is meaningful only while the
    // table holds a single piece. Names are put in upper case so that lookups do not depend on how
    // the database reports them. With no row, or a failed query, the hash is empty.
    QHash<QString, DbValue> pezzaSalvata()
    {
        QHash<QString, DbValue> riga;
        Query q(conn());
        if (q.exec(u"SELECT * FROM KQ02_PEZZE"_s) && q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                riga.insert(q.columnName(i).toUpper(), q.value(i));
        return riga;
    }
    // The stored rows as "code size at-from side", in start order.
    QStringList righeSalvate()
    {
        // A back defect MAC of size M at 30, numbered 1, reads "MAC M@30 R #1"; a front one lacks
        // the " R". All rows of the table are listed, whatever their piece, so a duplicate or a
        // leftover shows up as an extra entry.
        QStringList out;
        Query q(conn());
        // Ordering by start gives a fixed sequence only if no two rows start at the same metre;
        // the tests use 30 and 50.
        if (q.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_RETRO, KQ03_PROGDIFE "
                   u"FROM KQ03_DIFETTI ORDER BY KQ03_DA_METRI"_s))
            while (q.next())
                out << NullInTesto(q.value(0)) + u' ' + NullInTesto(q.value(1)) + u'@' + NullInTesto(q.value(2))
                           + (NullInTesto(q.value(3)) == u"R"_s ? u" R"_s : QString()) + u" #"_s
                           + NullInTesto(q.value(4));
        return out;
    }

    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    devices::ConteggioMetri metri;
    // Built from the four members above, so it must stay declared after them: members are
    // initialised in declaration order. The tests later assign new values to those members and do
    // not rebuild ctx.
    ContestoStazione ctx{campi, stato, dispo, metri, {}, {}};
    DatiFinePezza dati;
};

TEST_P(LatiDifettiTest, EveryStoredRowKeepsItsSideAndItsCodeAndTheGradeStays)
{
    // Niente stops at the first save. EtichettaERisalva reloads the list but keeps fields and
    // state, as within one run. The other two start again from the stored piece, with both sides
    // in the list or only the shown one.
    enum class Dopo { Niente, EtichettaERisalva, RiapreEntrambi, RiapreUnLato };
    struct Caso {
        const char *nome;
        QString codice;      // the one defect of the first save, at 30
        bool primoRetro;     // the side shown at the first save
        Dopo dopo;
        // Applied only on a reopening; in the cases without one it repeats primoRetro.
        bool retro;          // the side shown afterwards
        bool aggiunge;       // a FIL G at 50 entered after the reopening
    };
    const Caso casi[] = {
        {"front, first save", u"MAC"_s, false, Dopo::Niente, false, false},
        {"back, first save", u"MAC"_s, true, Dopo::Niente, true, false},
        {"front, label and save again", u"MAC"_s, false, Dopo::EtichettaERisalva, false, false},
        {"back, label and save again", u"MAC"_s, true, Dopo::EtichettaERisalva, true, false},
        {"back R-code, label and save again", u"RIG"_s, true, Dopo::EtichettaERisalva, true, false},
        {"front R-code, label and save again", u"RIG"_s, false, Dopo::EtichettaERisalva, false, false},
        {"front, reopened on the back with both sides", u"MAC"_s, false, Dopo::RiapreEntrambi, true, false},
        {"back, reopened on the front with both sides", u"MAC"_s, true, Dopo::RiapreEntrambi, false, false},
        {"front, reopened on the back side alone", u"MAC"_s, false, Dopo::RiapreUnLato, true, false},
        {"back, reopened on the front side alone", u"MAC"_s, true, Dopo::RiapreUnLato, false, false},
        {"front, reopened on the back, a back defect added", u"MAC"_s, false, Dopo::RiapreEntrambi, true, true},
        {"back, reopened on the back alone, a defect added", u"MAC"_s, true, Dopo::RiapreUnLato, true, true},
        {"front, reopened on the back alone, a defect added", u"MAC"_s, false, Dopo::RiapreUnLato, true, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The helpers read whole tables, so rows of the previous case would spoil this one.
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        campi = CampiTarno();
        campi.imposta(0, u"2600001"_s);
        campi.imposta(42, u"mario"_s);
        campi.imposta(43, u"ST1"_s);
        stato = StationState();
        stato.FrmNascosto = StatoPezza::Nuovo;
        metri.txtvalore = u"120,5"_s;
        // Also clears the sides and the both-sides flag of the previous case. The row below
        // therefore has no stored side and takes the one in dati.retro.
        dati = {};
        dati.retro = c.primoRetro;
        dati.righe = {rigaLati(c.codice + u"M"_s, 30, 30)};
        ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        const QString lato = c.primoRetro ? u" R"_s : QString();
        // The code is expected without any mark: RIG entered on the back is stored as "RIG M@30 R
        // #1", its own R untouched.
        const QString suo = c.codice + u" M@30"_s + lato + u" #1"_s;
        ASSERT_EQ(righeSalvate(), QStringList{suo});
        const Amount scelta = NullInValuta(pezzaSalvata().value(u"KQ02_SCELTA"_s));
        EXPECT_EQ(scelta, Amount(1));
        // Read back from the table, because the reloads below find the rows by it.
        const Amount prog = NullInValuta(pezzaSalvata().value(u"KQ02_COD_PROG"_s));

        ListaDifetti lista;
        if (c.dopo == Dopo::EtichettaERisalva) {
            // The label reloads the list with the back rows marked.
            ASSERT_TRUE(CaricaDife(lista, u"2600001"_s, prog));
            // The head is the first seven characters, padded, hence the trim. A back RIG must show
            // as "RRIGM": one R is the mark, the other belongs to the code.
            EXPECT_EQ(lista.riga(0).left(7).trimmed(), (c.primoRetro ? u"R"_s : QString()) + c.codice + u"M"_s);
            daLista(lista);
        } else if (c.dopo != Dopo::Niente) {
            // Another run of the station: the stored piece taken up again.
            dati = {};
            dati.retro = c.retro;
            stato = StationState();
            stato.FrmNascosto = StatoPezza::Riapri;
            campi = CampiTarno();
            // The stored row goes in first and the three fields are set over it, so their values
            // hold whatever the row contains.
            campi.caricaRiga(OrigineCampo::Pezza, pezzaSalvata());
            campi.imposta(0, u"2600001"_s);
            campi.imposta(42, u"mario"_s);
            campi.imposta(43, u"ST1"_s);
            if (c.dopo == Dopo::RiapreEntrambi)
                ASSERT_TRUE(CaricaDife(lista, u"2600001"_s, prog));
            else if (c.retro)
                ASSERT_TRUE(CaricaDifeRetro(lista, u"2600001"_s, prog));
            else
                ASSERT_TRUE(CaricaDifeFronte(lista, u"2600001"_s, prog));
            // When the only stored row is on the other side, a one-side load leaves the list
            // without it. The added row is then handed over alone, and the hidden one must still
            // survive the save.
            if (c.aggiunge)
                lista.aggiungi(rigaLati(u"FILG"_s, 50, 50));
            daLista(lista);
        }
        if (c.dopo != Dopo::Niente) {
            campi.imposta(35, u"12,5"_s);
            campi.imposta(20, u"B7"_s);
            ASSERT_EQ(fine(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        }

        // Defects are numbered separately on each side. With MAC on the front, a FIL added on the
        // front becomes #2, while one added on the back becomes #1.
        QStringList attese = {suo};
        if (c.aggiunge)
            attese << u"FIL G@50"_s + (c.retro ? u" R"_s : QString())
                          + (c.retro == c.primoRetro ? u" #2"_s : u" #1"_s);
        EXPECT_EQ(righeSalvate(), attese);
        const QHash<QString, DbValue> pezza = pezzaSalvata();
        // The counts cover both sides, so the M defect counts even when the list did not show it.
        EXPECT_EQ(NullInValuta(pezza.value(u"KQ02_NUMDIFM"_s)), Amount(1));
        EXPECT_EQ(NullInValuta(pezza.value(u"KQ02_NUMDIFG"_s)), Amount(c.aggiunge ? 1 : 0));
        // An added G defect may rightly change the grade, so it is compared only when the defects
        // are the same.
        if (!c.aggiunge) {
            EXPECT_EQ(NullInValuta(pezza.value(u"KQ02_SCELTA"_s)), scelta);
        }
        // The station shows the rows as stored, a list of both sides with its marks.
        const bool entrambi = c.dopo == Dopo::EtichettaERisalva || c.dopo == Dopo::RiapreEntrambi;
        // Read after the save, so this is what the run left for the station to show.
        EXPECT_EQ(dati.entrambiLati, entrambi);
        if (entrambi) {
            ASSERT_FALSE(dati.righe.isEmpty());
            EXPECT_EQ(dati.righe.at(0).left(7).trimmed(), (c.primoRetro ? u"R"_s : QString()) + c.codice + u"M"_s);
        }
    }
}

// A suspended piece made definitive takes a finished progressive: every row
// it has goes with it, those of the side the station does not show too,
// each on its side with what it stored (its picture).
TEST_P(LatiDifettiTest, ASuspendedPieceMadeDefinitiveTakesBothItsSidesToItsNewProgressive)
{
    enum class Lista { Fronte, Retro, Entrambi };
    struct Caso {
        const char *nome;
        Lista lista;
    };
    const Caso casi[] = {
        {"front shown alone", Lista::Fronte},
        {"back shown alone", Lista::Retro},
        {"both sides in the list", Lista::Entrambi},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        // Written straight into the tables, so the case starts from a piece at progressive 7000
        // with a row on each side.
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s}, {u"KQ02_COD_PROG"_s, Amount(7000)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(40)}, {u"KQ02_MT_LORDI"_s, Amount(100)},
                                 {u"KQ02_SOSP"_s, u""_s}});
        // Both rows are stored as number 1, which is possible because each side has its own
        // numbering. A null side means front.
        const struct {
            const char *codice, *dimensione;
            int da;
            DbValue retro;
            const char *jpg;
        } righe[] = {{"MAC", "M", 30, DbValue(), "fronte.jpg"}, {"FIL", "G", 50, DbValue(u"R"_s), "retro.jpg"}};
        for (const auto &r : righe)
            scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s}, {u"KQ03_COD_PROG"_s, Amount(7000)},
                                       {u"KQ03_CODUNI"_s, Amount(40)}, {u"KQ03_PROGDIFE"_s, Amount(1)},
                                       {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(r.codice)},
                                       {u"KQ03_DIMENSIONE"_s, QString::fromLatin1(r.dimensione)},
                                       {u"KQ03_DA_METRI"_s, Amount(r.da)}, {u"KQ03_A_METRI"_s, Amount(r.da)},
                                       {u"KQ03_RETRO"_s, r.retro}, {u"KQ03_JPG"_s, QString::fromLatin1(r.jpg)}});
        campi = CampiTarno();
        campi.caricaRiga(OrigineCampo::Pezza, pezzaSalvata());
        campi.imposta(0, u"2600001"_s);
        campi.imposta(42, u"mario"_s);
        campi.imposta(43, u"ST1"_s);
        stato = StationState();
        stato.FrmNascosto = StatoPezza::Riapri;
        metri.txtvalore = u"100"_s;
        dati = {};
        // With both sides in the list, the front counts as the shown side.
        dati.retro = c.lista == Lista::Retro;
        ListaDifetti lista;
        if (c.lista == Lista::Entrambi)
            ASSERT_TRUE(CaricaDife(lista, u"2600001"_s, Amount(7000)));
        else if (dati.retro)
            ASSERT_TRUE(CaricaDifeRetro(lista, u"2600001"_s, Amount(7000)));
        else
            ASSERT_TRUE(CaricaDifeFronte(lista, u"2600001"_s, Amount(7000)));
        daLista(lista);

        AgganciFinePezza a;
        a.adesso = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 30)); };
        // fine() would answer 0 and discard the object, while this test needs another answer and
        // the report read below.
        dialoghi.rispondi(2); // "DEFINITIVA"
        FinePezza f(ctx, dati, a);
        ASSERT_EQ(f.esegui(), EsitoFinePezza::Salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(f.rapporto().codice, 5);
        EXPECT_EQ(NullInValuta(pezzaSalvata().value(u"KQ02_COD_PROG"_s)), Amount(1));
        // This list does not filter by progressive, so rows left behind at 7000 would pass it; the
        // count that follows proves that both moved to 1.
        EXPECT_EQ(righeSalvate(), (QStringList{u"MAC M@30 #1"_s, u"FIL G@50 R #1"_s}));
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1 "
                                      u"AND KQ03_CODUNI = 40"_s, {})),
                  u"2"_s);
        // The picture of the side that was not loaded: nothing in dati carries it, so it can only
        // come from the stored row. With both sides listed no side is hidden, and the check is
        // skipped.
        const QString altro = dati.retro ? u"fronte.jpg"_s : u"retro.jpg"_s;
        if (c.lista != Lista::Entrambi) {
            EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ03_JPG AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_JPG = ?"_s, {altro})),
                      altro);
        }
        const QHash<QString, DbValue> pezza = pezzaSalvata();
        // One M from the front and one G from the back, whichever side was shown.
        EXPECT_EQ(NullInValuta(pezza.value(u"KQ02_NUMDIFM"_s)), Amount(1));
        EXPECT_EQ(NullInValuta(pezza.value(u"KQ02_NUMDIFG"_s)), Amount(1));
    }
}

// Supplies the parameters for the TEST_P bodies above, which would not run without it.
TZ_INSTANTIATE_DB_TEST(LatiDifettiTest);

} // namespace
} // namespace tz
