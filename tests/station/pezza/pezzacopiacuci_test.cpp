// Copying another piece's values, and sewing a suspended piece on.
#include "core/versionepezza.h"
#include "station/difetti/caricadifetti.h"
#include "station/pezza/frmsceltapezza.h"
#include "station/pezza/pezzadbtest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::kPezzaDispo;
using test::PezzaDbTest;

// --- copy and sewing ----------------------------------------------------------

TEST_P(PezzaDbTest, CopyTakesTheValuesOnlyAfterASave)
{
    conNorma();
    pezza(12, {{u"KQ02_MT_LORDI"_s, Amount(77)}, {u"KQ02_NUMPEZCLI"_s, u"SRC"_s}, {u"KQ02_PESO_LORDO"_s, Amount(9)},
               {u"KQ02_NUMPEZCLI3"_s, u"N3"_s}});
    campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_MT_LORDI"_s, Amount(5)}, {u"KQ02_PESO_LORDO"_s, Amount(1)}});
    QList<int64_t> caricati;
    hook.caricaDifetti = [&](const QString &, Amount p, LatoDifetti) {
        caricati.append(p.wholePart());
        return true;
    };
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
            return true;
        };
        caricati.clear();
        dialoghi.rispondi(0);
        dialoghi.scegli(kPezzaDispo + u" "_s);
        prompt.typeIn(u"12"_s);
        ContestoStazione c = ctx();
        EXPECT_EQ(CopiaPezza(c, schermo, hook).esegui(), CopiaPezza::Esito::NonSalvata);
        EXPECT_EQ(caricati, QList<int64_t>{12});
        EXPECT_EQ(dispoDifetti, kPezzaDispo);
        // The source piece itself stored so, its defects beside it: they
        // are read at its own key, whichever spelling the search gave.
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_COD_PROG = 12"_s,
                                       {kPezzaDispo + u" "_s}));
        for (const QString &cercata : {kPezzaDispo, kPezzaDispo + u" "_s}) {
            SCOPED_TRACE(cercata.toStdString());
            caricati.clear();
            dialoghi.rispondi(0);
            dialoghi.scegli(cercata);
            prompt.typeIn(u"12"_s);
            ContestoStazione ci = ctx();
            EXPECT_EQ(CopiaPezza(ci, schermo, hook).esegui(), CopiaPezza::Esito::NonSalvata);
            EXPECT_EQ(caricati, QList<int64_t>{12});
            EXPECT_EQ(dispoDifetti, kPezzaDispo + u" "_s);
        }
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_COD_PROG = 12"_s,
                                       {kPezzaDispo}));
        hook.caricaDifetti = [&](const QString &, Amount p, LatoDifetti) {
        caricati.append(p.wholePart());
        return true;
    };
    }
    // The source's defects cannot be read: nothing is ended, nothing copied.
    {
        hook.caricaDifetti = [](const QString &, Amount, LatoDifetti) { return false; };
        copiaVista = false;
        fine = EsitoFinePezza::Salvata;
        dialoghi.rispondi(0);
        dialoghi.scegli(kPezzaDispo);
        prompt.typeIn(u"12"_s);
        ContestoStazione c = ctx();
        EXPECT_EQ(CopiaPezza(c, schermo, hook).esegui(), CopiaPezza::Esito::Errore);
        EXPECT_FALSE(copiaVista);
        EXPECT_FALSE(schermo.copiando);
        EXPECT_EQ(campi.testo(11), u"5"_s);
        fine = EsitoFinePezza::NonSalvata;
        hook.caricaDifetti = [&](const QString &, Amount p, LatoDifetti) {
            caricati.append(p.wholePart());
            return true;
        };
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

// The source piece's defects are loaded as every reader of a piece's
// defects takes them: under either spelling of its work order's number (an
// importer's piece stored with the blank after it, its defects written
// without it, or the other way round); of a number kept under both
// spellings, two work orders each with a piece 12, the piece chosen's own.
TEST_P(PezzaDbTest, CopyLoadsTheSourcesDefectsUnderEitherSpelling)
{
    conNorma();
    const QString altra = kPezzaDispo + u' ';
    const struct {
        const char *nome;
        QString pezza, difetti; // the source piece's key, its defects'
        bool gemella;           // a piece 12 of the other spelling beside it, with defect Z
        QString scelta;         // the work order the search gives
        QStringList lista;      // the codes loaded
    } casi[] = {
        {"piece with the blank, defects without", altra, kPezzaDispo, false, kPezzaDispo, {u"XP"_s}},
        {"piece without, defects with the blank", kPezzaDispo, altra, false, kPezzaDispo, {u"XP"_s}},
        {"twin work orders, the one without", kPezzaDispo, kPezzaDispo, true, kPezzaDispo, {u"XP"_s}},
        {"twin work orders, the one with the blank", altra, altra, true, altra, {u"XP"_s}},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        for (const char *t : {"KQ03_DIFETTI", "KQ02_PEZZE"})
            EseguiSql(u"DELETE FROM "_s + QString::fromLatin1(t), {}, conn());
        EseguiSql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {altra}, conn());
        if (k.gemella)
            scheda(altra, u"A"_s, u"15"_s, u"N1"_s);
        const auto scriviPezza = [&](const QString &dispo) {
            scrivi(u"KQ02_PEZZE"_s,
                   {{u"KQ02_COD_NUMERO_KQ01"_s, dispo}, {u"KQ02_COD_PROG"_s, Amount(12)}, {u"KQ02_SOSP"_s, u"N"_s}});
        };
        const auto scriviDifetto = [&](const QString &dispo, const QString &codice) {
            scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, dispo},
                                       {u"KQ03_COD_PROG"_s, Amount(12)},
                                       {u"KQ03_DIFETTO_KQ08"_s, codice},
                                       {u"KQ03_DIMENSIONE"_s, u"P"_s},
                                       {u"KQ03_DA_METRI"_s, Amount(3)},
                                       {u"KQ03_A_METRI"_s, Amount(4)}});
        };
        scriviPezza(k.pezza);
        scriviDifetto(k.difetti, u"X"_s);
        if (k.gemella) {
            const QString gemella = k.pezza == altra ? kPezzaDispo : altra;
            scriviPezza(gemella);
            scriviDifetto(gemella, u"Z"_s);
        }
        ListaDifetti lista;
        hook.caricaDifetti = [&](const QString &d, Amount p, LatoDifetti) { return CaricaDife(lista, d, p, conn()); };
        hook.finePezza = [](bool) { return EsitoFinePezza::NonSalvata; };
        schermo.pezzaVisibile = true;
        dialoghi.rispondi(0);
        dialoghi.scegli(k.scelta);
        prompt.typeIn(u"12"_s);
        ContestoStazione c = ctx();
        EXPECT_EQ(CopiaPezza(c, schermo, hook).esegui(), CopiaPezza::Esito::NonSalvata)
            << prompt.lastMessage().toStdString();
        QStringList codici;
        for (const QString &r : lista.righe())
            codici << r.left(7).trimmed();
        EXPECT_EQ(codici, k.lista);
    }
}

// Of a number kept under both spellings, two work orders, the search gives
// the one chosen as its row stores it: the piece copied is that work
// order's, never the other's at the same progressive.
TEST_P(PezzaDbTest, CopyTakesThePieceOfTheWorkOrderChosen)
{
    conNorma();
    const QString gemella = kPezzaDispo + u' ';
    scheda(gemella, u"A"_s, u"15"_s, u"N1"_s);
    const struct {
        const char *nome;
        QString scelta;         // the work order the search gives
        bool soloNellaSemplice; // piece 12 stands under the bare number alone
        CopiaPezza::Esito esito;
        QString difettiDa; // the work order the defects are read under
    } casi[] = {
        {"the bare one", kPezzaDispo, false, CopiaPezza::Esito::NonSalvata, kPezzaDispo},
        {"the one with the blank", gemella, false, CopiaPezza::Esito::NonSalvata, gemella},
        {"the one with the blank, without piece 12", gemella, true, CopiaPezza::Esito::PezzaMancante, {}},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        pezza(12, {{u"KQ02_NUMPEZCLI"_s, u"SEMPLICE"_s}});
        if (!k.soloNellaSemplice)
            pezza(12, {{u"KQ02_COD_NUMERO_KQ01"_s, gemella}, {u"KQ02_NUMPEZCLI"_s, u"GEMELLA"_s}});
        QStringList letti;
        hook.caricaDifetti = [&](const QString &d, Amount, LatoDifetti) {
            letti << d;
            return true;
        };
        hook.finePezza = [](bool) { return EsitoFinePezza::NonSalvata; };
        dialoghi.rispondi(0);
        dialoghi.scegli(k.scelta);
        prompt.typeIn(u"12"_s);
        ContestoStazione c = ctx();
        EXPECT_EQ(CopiaPezza(c, schermo, hook).esegui(), k.esito);
        if (k.difettiDa.isEmpty()) {
            EXPECT_TRUE(letti.isEmpty()) << qPrintable(letti.join(u'|'));
        } else {
            EXPECT_EQ(letti, QStringList{k.difettiDa});
        }
    }
}

class PezzaCuciTest : public PezzaDbTest {
protected:
    void SetUp() override
    {
        PezzaDbTest::SetUp();
        conNorma();
        righe();
    }
    // The piece shown (5, 100 m, three defects), the suspended piece 7003
    // (20 m, one defect) and the pieces at the edges of the range.
    void righe()
    {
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
    // The save count the piece shown holds at `chiave`, as a load reads it
    // with its row.
    void conVersione(const QString &chiave)
    {
        campi.impostaColonna(OrigineCampo::Pezza, colonnaVersionePezza(),
                             NullInTesto(valore(u"SELECT "_s + colonnaVersionePezza()
                                                    + u" FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                                                      u"AND KQ02_COD_PROG = 5"_s,
                                                {chiave})));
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
    const std::optional<QList<RigaSospesa>> righe = CuciPezza(c, hook).elenco();
    ASSERT_TRUE(righe.has_value());
    for (const RigaSospesa &r : *righe)
        progs.append(r.prog.wholePart());
    EXPECT_EQ(progs, (QList<int64_t>{7003, 7999}));

    // Pieces that cannot be read are no work order without suspended pieces.
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE"_s));
    QString errore;
    const std::optional<QList<RigaSospesa>> illeggibili = CuciPezza(c, hook).elenco(&errore);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"_s));
    EXPECT_FALSE(illeggibili.has_value());
    EXPECT_FALSE(errore.isEmpty());
}

// A suspended piece an importer stored under the number with a blank after
// it is the work order's own; of a number kept under both spellings, two
// work orders, the other one's suspended pieces are not offered to sew.
TEST_P(PezzaCuciTest, TheListHoldsTheLoadedWorkOrdersOwnSuspendedPieces)
{
    const QString importata = kPezzaDispo + u' ';
    pezza(7100, {{u"KQ02_COD_NUMERO_KQ01"_s, importata}, {u"KQ02_NUM_PEZZA"_s, Amount(171)}});
    const struct {
        const char *nome;
        bool gemella;         // a work order stands under the other spelling too
        bool caricataGemella; // ... and the station loaded that one (the bare one closed)
        QList<int64_t> progs;
    } casi[] = {
        {"one work order", false, false, {7000, 7003, 7100, 7999}},
        {"two, the bare one loaded", true, false, {7000, 7003, 7999}},
        {"two, the one with the blank loaded", true, true, {7100}},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ11_NORME"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 <> ?"_s, {kPezzaDispo}, conn());
        EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = ?"_s, {k.caricataGemella ? u"C"_s : u"A"_s}, conn());
        if (k.gemella)
            scheda(importata, k.caricataGemella ? u"A"_s : u"C"_s, u"15"_s, u"N1"_s);
        conNorma();
        ASSERT_EQ(dispo.dispo()->numero, k.caricataGemella ? importata : kPezzaDispo);
        ContestoStazione c = ctx();
        const std::optional<QList<RigaSospesa>> righe = CuciPezza(c, hook).elenco();
        ASSERT_TRUE(righe.has_value());
        QList<int64_t> progs;
        for (const RigaSospesa &r : *righe)
            progs.append(r.prog.wholePart());
        EXPECT_EQ(progs, k.progs);
    }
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

// The piece shown gone from the archive since its end (a piece stored
// without a global number has no save count to tell): nothing is sewn, the
// suspended piece and its defects stay as they are.
TEST_P(PezzaCuciTest, AJoinOntoAPieceNoLongerThereSewsNothing)
{
    EseguiSql(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 5"_s, {}, conn());
    EseguiSql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s, {}, conn());
    const QStringList prima = difetti();
    ContestoStazione c = ctx();
    QString errore;
    EXPECT_EQ(CuciPezza(c, hook).cuci(Amount(7003), &errore), CuciPezza::Esito::Errore);
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(difetti(), prima);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7003"_s)), u"20"_s);
    EXPECT_EQ(campi.testo(11), u"100"_s);
}

// The suspended piece listed is the one sewn: sewn meanwhile by another
// station and another piece suspended into its progressive since, the row
// chosen names a piece that is no longer there, and nothing is sewn.
TEST_P(PezzaCuciTest, TheRowChosenSewsThePieceItListed)
{
    ContestoStazione c = ctx();
    const std::optional<QList<RigaSospesa>> righe = CuciPezza(c, hook).elenco();
    ASSERT_TRUE(righe.has_value());
    const auto riga = std::find_if(righe->cbegin(), righe->cend(),
                                   [](const RigaSospesa &r) { return r.prog == Amount(7003); });
    ASSERT_NE(riga, righe->cend());
    EseguiSql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7003"_s, {}, conn());
    pezza(7003, {{u"KQ02_MT_LORDI"_s, Amount(15)}, {u"KQ02_NUM_PEZZA"_s, Amount(108)}});
    const QStringList prima = difetti();
    EXPECT_EQ(CuciPezza(c, hook).cuci(riga->prog, nullptr, riga->numero), CuciPezza::Esito::Sparita);
    EXPECT_EQ(difetti(), prima);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s)), u"100"_s);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7003"_s)), u"108"_s);
    EXPECT_EQ(campi.testo(11), u"100"_s);
    // The piece it listed, still there, is sewn.
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 107 WHERE KQ02_COD_PROG = 7003"_s, {}, conn());
    EXPECT_EQ(CuciPezza(c, hook).cuci(riga->prog, nullptr, riga->numero), CuciPezza::Esito::Cucita);
    EXPECT_EQ(campi.testo(11), u"115"_s);
}

// The sewn defects that cannot be read back into the list: the list still
// holds the rows before the sewing, so the station keeps the save count it
// had and its next save is refused rather than storing those rows over the
// sewn ones; read back, it takes the count its own sewing left.
TEST_P(PezzaCuciTest, ASewingWhoseDefectsCannotBeReadBackKeepsTheCountItHad)
{
    for (const bool letti : {false, true}) {
        SCOPED_TRACE(letti ? "read back" : "not read back");
        EseguiSql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7003"_s, {}, conn());
        pezza(7003, {{u"KQ02_MT_LORDI"_s, Amount(20)}, {u"KQ02_NUM_PEZZA"_s, Amount(107)}});
        // The station holds the piece as it loaded it, with its count.
        const QString versione = u"SELECT "_s + colonnaVersionePezza() + u" FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s;
        const QString prima = NullInTesto(valore(versione));
        campi.impostaColonna(OrigineCampo::Pezza, colonnaVersionePezza(), prima);
        campi.impostaColonna(OrigineCampo::Pezza, u"KQ02_NUM_PEZZA"_s, u"105"_s);
        hook.caricaDifetti = [letti](const QString &, Amount, LatoDifetti) { return letti; };
        ContestoStazione c = ctx();
        ASSERT_EQ(CuciPezza(c, hook).cuci(Amount(7003)), CuciPezza::Esito::Cucita);
        const QString registrata = NullInTesto(valore(versione));
        ASSERT_NE(registrata, prima);
        EXPECT_EQ(campi.testoColonna(OrigineCampo::Pezza, colonnaVersionePezza()), letti ? registrata : prima);
    }
}

// The sewing stores the piece's metres, weight and count itself: the piece
// as loaded and then sewn has nothing waiting for a save, so the next piece
// start does not end it again; a note typed before the sewing, which it did
// not store, still waits.
TEST_P(PezzaCuciTest, ASewingLeavesOnlyWhatWasTypedUnsaved)
{
    const struct {
        const char *caso;
        const char *nota;
        bool modificata;
    } casi[] = {
        {"nothing typed", nullptr, false},
        {"a note typed", "da rivedere", true},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.caso);
        EseguiSql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7003"_s, {}, conn());
        pezza(7003, {{u"KQ02_MT_LORDI"_s, Amount(20)}, {u"KQ02_NUM_PEZZA"_s, Amount(107)}});
        campi.caricaRiga(OrigineCampo::Pezza,
                         {{u"KQ02_COD_PROG"_s, Amount(5)},
                          {u"KQ02_NUM_PEZZA"_s, Amount(105)},
                          {u"KQ02_MT_LORDI"_s, valore(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s)},
                          {u"KQ02_PESO_NETTO"_s,
                           valore(u"SELECT KQ02_PESO_NETTO FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s)},
                          {colonnaVersionePezza(),
                           valore(u"SELECT "_s + colonnaVersionePezza() + u" FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s)}});
        campi.imposta(10, u"5"_s);
        if (k.nota)
            campi.imposta(21, QString::fromLatin1(k.nota));
        ContestoStazione c = ctx();
        ASSERT_EQ(CuciPezza(c, hook).cuci(Amount(7003)), CuciPezza::Esito::Cucita);
        EXPECT_EQ(campi.pezzaModificata(), k.modificata);
    }
}

// The piece shown stored by another workplace since the station loaded it:
// nothing is sewn, and the refusal says what that workplace stored. A piece
// stored without a global number (another program's) carries its save count
// all the same, and is not sewn over either.
TEST_P(PezzaCuciTest, AJoinOntoAPieceStoredElsewhereSaysWhatChanged)
{
    const struct {
        const char *nome;
        DbValue numero;
    } casi[] = {
        {"with its global number", DbValue(Amount(105))},
        {"without a global number", DbValue()},
    };
    const QString versione = u"SELECT "_s + colonnaVersionePezza() + u" FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s;
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = 12.5, KQ02_NUM_PEZZA = ? WHERE KQ02_COD_PROG = 5"_s,
                  {k.numero}, conn());
        // The row as the station loaded it: its key, its number, its count.
        campi.impostaColonna(OrigineCampo::Pezza, u"KQ02_COD_NUMERO_KQ01"_s, kPezzaDispo);
        campi.impostaColonna(OrigineCampo::Pezza, colonnaVersionePezza(), NullInTesto(valore(versione)));
        campi.impostaColonna(OrigineCampo::Pezza, u"KQ02_NUM_PEZZA"_s, NullInTesto(k.numero));
        EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = 13 WHERE KQ02_COD_PROG = 5"_s, {}, conn());
        const QStringList prima = difetti();
        ContestoStazione c = ctx();
        QString errore;
        EXPECT_EQ(CuciPezza(c, hook).cuci(Amount(7003), &errore), CuciPezza::Esito::Errore);
        EXPECT_TRUE(errore.startsWith(messaggioPezzaCambiata(kPezzaDispo, Amount(5)))) << qPrintable(errore);
        EXPECT_TRUE(errore.contains(u"Kg: qui \"12,5\", registrato \"13\""_s)) << qPrintable(errore);
        EXPECT_EQ(difetti(), prima);
        EXPECT_FALSE(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7003"_s).isNull());
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_PESO_NETTO FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s)), u"13"_s);
        EXPECT_EQ(campi.testo(11), u"100"_s);
    }
}

// The length and weight as the operator typed them since the end of the
// piece: a "." stands for the comma, as the end of piece reads them. The
// metres reached (which the next save stores, and the recovery file keeps)
// are the sewn length as stored, also where the length was typed since.
TEST_P(PezzaCuciTest, JoinSumsTheValuesAsTyped)
{
    struct Caso {
        QString metri, peso;
        QString metriDopo, pesoDopo;
        QString rifiuto; // the join refused, nothing changed
        QString mostrati; // the metres reached after it (100,00 before)
    };
    const QList<Caso> casi = {
        {u"100"_s, u"12,5"_s, u"120"_s, u"19,75"_s, {}, u"120,00"_s},
        {u"100.5"_s, u"12.5"_s, u"120,5"_s, u"19,75"_s, {}, u"120,50"_s},
        {u"98"_s, u"12,5"_s, u"118"_s, u"19,75"_s, {}, u"118,00"_s},
        // No weight yet: the suspended piece's.
        {u"100"_s, u""_s, u"120"_s, u"7,25"_s, {}, u"120,00"_s},
        // A length or weight that is no number is not 0: the piece's own
        // metres or kilograms would be lost in the sum.
        {u"10O"_s, u"12,5"_s, u"10O"_s, u"12,5"_s, u"Il valore del campo \"Mt. Ril\" non è un numero valido"_s,
         u"100,00"_s},
        {u"100"_s, u"12,5kg"_s, u"100"_s, u"12,5kg"_s, u"Il valore del campo \"Kg\" non è un numero valido"_s,
         u"100,00"_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE((k.metri + u' ' + k.peso).toStdString());
        metri.impostaAggiunti(u"0"_s);
        metri.impostaValore(u"100,00"_s);
        EseguiSql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7003"_s, {}, conn());
        pezza(7003, {{u"KQ02_MT_LORDI"_s, Amount(20)}, {u"KQ02_PESO_NETTO"_s, *Amount::fromDecimalString(u"7.25")},
                     {u"KQ02_NUM_PEZZA"_s, Amount(107)}});
        EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 100, KQ02_PESO_NETTO = 12.5 WHERE KQ02_COD_PROG = 5"_s, {},
                  conn());
        const QStringList difettiPrima = difetti();
        campi.imposta(11, k.metri);
        campi.imposta(35, k.peso);
        ContestoStazione c = ctx();
        QString errore;
        ASSERT_EQ(CuciPezza(c, hook).cuci(Amount(7003), &errore),
                  k.rifiuto.isEmpty() ? CuciPezza::Esito::Cucita : CuciPezza::Esito::Errore);
        EXPECT_EQ(errore, k.rifiuto);
        EXPECT_EQ(campi.testo(11), k.metriDopo);
        EXPECT_EQ(campi.testo(35), k.pesoDopo);
        EXPECT_EQ(contatore, k.mostrati);
        if (k.rifiuto.isEmpty()) {
            EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_PESO_NETTO FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s)), k.pesoDopo);
        } else {
            EXPECT_EQ(difetti(), difettiPrima);
            EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s)), u"100"_s);
            EXPECT_FALSE(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7003"_s).isNull());
        }
    }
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

// The pieces of a work order whose number an importer stored with a blank
// after it, as the piece start and the closing count them among the
// suspended pieces (field 0 holds the number without it): listed and sewn,
// the sewn defects stored under the piece shown as it is stored.
TEST_P(PezzaCuciTest, PiecesStoredWithTheImportersBlankAreListedAndSewn)
{
    struct Caso {
        const char *nome;
        QList<int> conSpazio;        // the progressives stored with the blank
        QList<int> difettiConSpazio; // the progressives whose defects are
    };
    const QList<Caso> casi = {
        {"the suspended piece imported, the piece shown ended here", {7003}, {7003}},
        {"the piece shown imported", {5}, {5}},
        {"both imported", {5, 7003}, {5, 7003}},
        {"the suspended piece imported, its defects under the number alone", {7003}, {}},
        {"the piece shown imported, its defects under the number alone", {5}, {}},
        {"the piece shown ended here, its defects under the blank", {}, {5}},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ03_DIFETTI"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        righe();
        for (int prog : k.conSpazio)
            EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_COD_PROG = ?"_s,
                      {kPezzaDispo + u' ', Amount(prog)}, conn());
        for (int prog : k.difettiConSpazio)
            EseguiSql(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = ? WHERE KQ03_COD_PROG = ?"_s,
                      {kPezzaDispo + u' ', Amount(prog)}, conn());
        const QString chiave = k.conSpazio.contains(5) ? kPezzaDispo + u' ' : kPezzaDispo;
        // The piece shown as the station loaded it, at its key.
        campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_COD_NUMERO_KQ01"_s, chiave},
                                               {u"KQ02_COD_PROG"_s, Amount(5)},
                                               {u"KQ02_MT_LORDI"_s, Amount(100)},
                                               {u"KQ02_PESO_NETTO"_s, *Amount::fromDecimalString(u"12.5")}});
        conVersione(chiave);
        ContestoStazione c = ctx();
        const std::optional<QList<RigaSospesa>> elenco = CuciPezza(c, hook).elenco();
        ASSERT_TRUE(elenco.has_value());
        QList<int64_t> progs;
        for (const RigaSospesa &r : *elenco)
            progs.append(r.prog.wholePart());
        EXPECT_EQ(progs, (QList<int64_t>{7000, 7003, 7999}));

        // The list shows the sewn piece's rows read back.
        ListaDifetti lista;
        hook.caricaDifetti = [&](const QString &d, Amount p, LatoDifetti) { return CaricaDife(lista, d, p, conn()); };
        QString errore;
        ASSERT_EQ(CuciPezza(c, hook).cuci(Amount(7003), &errore, Amount(107)), CuciPezza::Esito::Cucita)
            << qPrintable(errore);
        EXPECT_EQ(lista.conta(), 3);
        EXPECT_EQ(difetti(), (QStringList{u"5 Y 5-7"_s, u"5 X 30-32"_s, u"5 ALT 50-31"_s}));
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s)), u"120"_s);
        EXPECT_TRUE(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7003"_s).isNull());
        EXPECT_EQ(testoComeSalvato(valore(u"SELECT KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s)), chiave);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ03_COD_NUMERO_KQ02, KQ03_CODUNI FROM KQ03_DIFETTI"_s));
        while (q.next()) {
            EXPECT_EQ(testoComeSalvato(q.value(0)), chiave);
            EXPECT_EQ(NullInTesto(q.value(1)), u"105"_s);
        }
        EXPECT_EQ(campi.testo(11), u"120"_s);
    }
}

// An order kept under both spellings (imported once with the importer's
// blank, once without) holds a piece 5 and a piece 7003 under each: the
// sewing takes the suspended piece the row chosen listed, by its global
// number, and moves the rows of the two pieces it sews, never those of
// their namesakes under the other spelling.
TEST_P(PezzaCuciTest, TheNamesakesUnderTheOtherSpellingKeepTheirDefects)
{
    const QString altra = kPezzaDispo + u' ';
    struct Caso {
        const char *nome;
        int numero; // the global number of the suspended piece chosen
        QStringList difetti, chiavi;
        const char *restaMetri; // the length of the 7003 left
    };
    const QList<Caso> casi = {
        {"the one without the blank",
         107,
         {u"7003 W 1-2"_s, u"5 Y 5-7"_s, u"5 X 30-32"_s, u"5 Z 40-41"_s, u"5 ALT 50-31"_s},
         {u"ALT|2600001|105"_s, u"W|2600001 |207"_s, u"X|2600001|105"_s, u"Y|2600001|105"_s, u"Z|2600001 |205"_s},
         "50"},
        {"the one with the blank",
         207,
         {u"5 W 1-2"_s, u"7003 Y 5-7"_s, u"5 Z 40-41"_s, u"5 X 60-62"_s, u"5 ALT 80-31"_s},
         {u"ALT|2600001|105"_s, u"W|2600001|105"_s, u"X|2600001|105"_s, u"Y|2600001|107"_s, u"Z|2600001 |205"_s},
         "20"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ03_DIFETTI"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        righe();
        for (const auto &[prog, numero] : {std::pair{5, 205}, std::pair{7003, 207}})
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, altra},
                                     {u"KQ02_COD_PROG"_s, Amount(prog)},
                                     {u"KQ02_MT_LORDI"_s, Amount(50)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount(numero)},
                                     {u"KQ02_SOSP"_s, u"N"_s}});
        for (const auto &[prog, codice, da] : {std::tuple{5, u"Z"_s, 40}, std::tuple{7003, u"W"_s, 1}})
            scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, altra},
                                       {u"KQ03_COD_PROG"_s, Amount(prog)},
                                       {u"KQ03_DIFETTO_KQ08"_s, codice},
                                       {u"KQ03_DA_METRI"_s, Amount(da)},
                                       {u"KQ03_A_METRI"_s, Amount(da + 1)},
                                       {u"KQ03_CODUNI"_s, Amount(prog == 5 ? 205 : 207)}});
        ContestoStazione c = ctx();
        QString errore;
        ASSERT_EQ(CuciPezza(c, hook).cuci(Amount(7003), &errore, Amount(k.numero)), CuciPezza::Esito::Cucita)
            << qPrintable(errore);
        EXPECT_EQ(difetti(), k.difetti);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_COD_NUMERO_KQ02, KQ03_CODUNI FROM KQ03_DIFETTI "
                           u"ORDER BY KQ03_DIFETTO_KQ08"_s));
        QStringList chiavi;
        while (q.next())
            chiavi.append(NullInTesto(q.value(0)) + u'|' + testoComeSalvato(q.value(1)) + u'|'
                          + NullInTesto(q.value(2)));
        EXPECT_EQ(chiavi, k.chiavi);
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7003"_s)),
                  QString::fromLatin1(k.restaMetri));
    }
}

// A work order kept under both spellings holds two pieces at one
// progressive: the sewing moves the defects of the two pieces it joins, at
// the keys their rows are stored under, and leaves the other ones' alone.
TEST_P(PezzaCuciTest, TheOtherSpellingsPiecesKeepTheirDefects)
{
    const struct {
        const char *nome;
        int prog;          // the other piece's progressive, under the blank
        const char *resta; // its defect afterwards
    } casi[] = {
        {"a piece at the progressive of the piece shown", 5, "5 Z 40-41"},
        {"a suspended piece at the progressive chosen", 7003, "7003 Z 40-41"},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        EseguiSql(u"DELETE FROM KQ03_DIFETTI"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        righe();
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kPezzaDispo + u' '},
                                 {u"KQ02_COD_PROG"_s, Amount(k.prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(300 + k.prog)},
                                 {u"KQ02_SOSP"_s, u"N"_s}});
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, kPezzaDispo + u' '},
                                   {u"KQ03_COD_PROG"_s, Amount(k.prog)},
                                   {u"KQ03_DIFETTO_KQ08"_s, u"Z"_s},
                                   {u"KQ03_DA_METRI"_s, Amount(40)},
                                   {u"KQ03_A_METRI"_s, Amount(41)}});
        campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_COD_NUMERO_KQ01"_s, kPezzaDispo},
                                               {u"KQ02_COD_PROG"_s, Amount(5)},
                                               {u"KQ02_MT_LORDI"_s, Amount(100)},
                                               {u"KQ02_PESO_NETTO"_s, *Amount::fromDecimalString(u"12.5")}});
        conVersione(kPezzaDispo);
        ContestoStazione c = ctx();
        QString errore;
        ASSERT_EQ(CuciPezza(c, hook).cuci(Amount(7003), &errore, Amount(107)), CuciPezza::Esito::Cucita)
            << qPrintable(errore);
        EXPECT_EQ(difetti(), (QStringList{u"5 Y 5-7"_s, u"5 X 30-32"_s, QString::fromLatin1(k.resta),
                                          u"5 ALT 50-31"_s}));
        EXPECT_EQ(NullInTesto(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ?"_s,
                                     {kPezzaDispo + u' '})),
                  u"1"_s);
    }
}

// Two suspended pieces at one progressive, under the work order's number
// and under the importer's blank after it, are two rows of the list: the
// row chosen sews its own piece, at its key, and leaves the other listed.
TEST_P(PezzaCuciTest, TheRowChosenAmongTwoSpellingsSewsItsOwnPiece)
{
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kPezzaDispo + u' '},
                             {u"KQ02_COD_PROG"_s, Amount(7003)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(207)},
                             {u"KQ02_MT_LORDI"_s, Amount(30)},
                             {u"KQ02_SOSP"_s, u"N"_s}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, kPezzaDispo + u' '},
                               {u"KQ03_COD_PROG"_s, Amount(7003)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"Z"_s},
                               {u"KQ03_DA_METRI"_s, Amount(1)},
                               {u"KQ03_A_METRI"_s, Amount(2)}});
    ContestoStazione c = ctx();
    CuciPezza cuci(c, hook);
    const std::optional<QList<RigaSospesa>> elenco = cuci.elenco();
    ASSERT_TRUE(elenco.has_value());
    int scelta = -1;
    for (int i = 0; i < elenco->size(); ++i)
        if ((*elenco)[i].numero == Amount(207))
            scelta = i;
    ASSERT_GE(scelta, 0);
    FrmSosp f(cuci, *elenco);
    f.listsosp->setCurrentRow(scelta);
    f.listsosp_Enter();
    EXPECT_TRUE(prompt.messages().isEmpty()) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(difetti(), (QStringList{u"5 Z 1-2"_s, u"7003 Y 5-7"_s, u"5 X 40-42"_s, u"5 ALT 60-31"_s}));
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_MT_LORDI FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s)), u"130"_s);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7003"_s)), u"107"_s);
}

TZ_INSTANTIATE_DB_TEST(PezzaCuciTest);

} // namespace
} // namespace tz
