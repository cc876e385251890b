// The twin command: a piece split in two labels, its second twin numbered
// inside the station's range; a refusal or failure leaves nothing.
#include "station/stampacartellinotest.h"

#include "core/settings.h"
#include "platform/filewrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using labels::EsitoStampa;
using test::StampaCartellinoTest;

class GemelleTest : public StampaCartellinoTest {
protected:
    labels::EsitoGemelle premiGemelle()
    {
        labels::AgganciGemelle g;
        if (!zeriradDalFile)
            g.zerirad = a.zerirad;
        g.guasto = guasto;
        g.suffissoBagno = suffissoGemelle;
        g.fileCoppia = fileCoppia;
        g.modificheNonSalvate = [this] { return campi.pezzaModificata(); };
        g.caricaPezza = [this](const QString &, const QString &numero, QString *) {
            const QString prog = NullInTesto(Ritorno(u"SELECT KQ02_COD_PROG AS Ritorno FROM KQ02_PEZZE WHERE "
                                                     "KQ02_NUM_PEZZA = ?"_s,
                                                     {NullInValuta(DbValue(numero))}, conn()));
            if (prog.isEmpty())
                return false;
            mostra(int(NullInValuta(DbValue(prog)).wholePart()));
            s.sospesa = false;
            return true;
        };
        g.stampa = [this](int gemella) {
            labels::StampaCartellino c(s, a);
            gemelleStampate << gemella;
            return c.esegui(gemella);
        };
        labels::Gemelle gm(s, coppia, g, 0, 0);
        return gm.esegui();
    }
    void difetto(int prog, int numero, const char *da, const char *a_)
    {
        RecordValues v = {{u"KQ03_COD_NUMERO_KQ02"_s, dispoSalvata}, {u"KQ03_COD_PROG"_s, Amount(prog)},
                          {u"KQ03_CODUNI"_s, Amount(numero)},      {u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s},
                          {u"KQ03_DA_METRI"_s, Amount(1)},         {u"KQ03_A_METRI"_s, Amount(1)}};
        if (*da)
            v.append({u"KQ03_DIFORDA"_s, *Amount::fromDecimalString(QString::fromUtf8(da))});
        if (*a_)
            v.append({u"KQ03_DIFORA"_s, *Amount::fromDecimalString(QString::fromUtf8(a_))});
        scrivi(u"KQ03_DIFETTI"_s, v);
    }
    labels::CoppiaGemelle coppia;
    QString fileCoppia;
    // The split reads its settings from the station's zerirad.ini, as the
    // station does, rather than from the test's keys.
    bool zeriradDalFile = false;
    std::function<bool(const QString &)> guasto;
    std::function<void()> suffissoGemelle; // the split's dye-lot suffix on the station's fields
    QList<int> gemelleStampate;
};

TEST_P(GemelleTest, SplitMovesTheSecondHalfAndPrintsBoth)
{
    // W = 140 (no widths): the split at 70.
    {
        Transaction t(conn());
        ASSERT_TRUE(t.exec(u"UPDATE KQ01_SCHEDE SET KQ01_ALTEZZA = NULL"_s));
        ASSERT_TRUE(t.commit());
    }
    pezza(3, 200);
    difetto(1, 101, "70", "75");
    difetto(1, 101, "80", "90");
    difetto(1, 101, "60", "80");
    difetto(1, 101, "", "");
    mostra(1);
    ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Stampate);
    EXPECT_EQ(coppia.gemella[0], u"101"_s);
    EXPECT_EQ(coppia.gemella[1], u"201"_s);
    EXPECT_EQ(gemelleStampate, (QList<int>{1, 2}));
    // The second twin: next number, next progressive below 7000, the roll's data.
    EXPECT_EQ(colonna(u"KQ02_NUM_PEZZA"_s, 4), u"201"_s);
    EXPECT_EQ(colonna(u"KQ02_MT_LORDI"_s, 4), u"40"_s);
    EXPECT_EQ(colonna(u"KQ02_BAGNO"_s, 4), u"B7"_s);
    const QString moved = ElencoRitorno(u"SELECT KQ03_DIFORDA AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 4 AND "
                                        "KQ03_CODUNI = 201 ORDER BY KQ03_DIFORDA"_s,
                                        u";"_s, {}, conn());
    EXPECT_EQ(moved, u"10"_s);
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1"_s, {},
                                   conn())),
              Amount(3));
    // Both printed: the first twin's run is run 1, the second's run 2.
    ASSERT_EQ(dopo.size(), 2);
    EXPECT_EQ(dopo[0].numProgStampa, 1);
    EXPECT_TRUE(dopo[1].secondaGemella);

    // A further press on a printed twin reprints the pair, no third piece.
    mostra(1);
    s.sospesa = true;
    gemelleStampate.clear();
    ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Ristampate);
    EXPECT_EQ(gemelleStampate, (QList<int>{1, 2}));
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s, {}, conn())), Amount(3));
}

// A reprint loads both twins afresh from the archive: what was typed on the
// twin shown since it was stored would go without a word, and its label
// print the stored values. The reprint is refused instead, the typing kept.
TEST_P(GemelleTest, AReprintOverTypingNotSavedIsRefused)
{
    mostra(1);
    ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Stampate);
    const struct {
        const char *nome;
        const char *peso; // typed into the weight of the twin shown; empty: nothing typed
        labels::EsitoGemelle esito;
    } casi[] = {{"typed and not saved", "13", labels::EsitoGemelle::Rifiutata},
                {"nothing typed", "", labels::EsitoGemelle::Ristampate}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        mostra(2); // the second twin, as stored
        s.sospesa = true;
        if (*c.peso)
            campi.imposta(35, QString::fromUtf8(c.peso));
        gemelleStampate.clear();
        stampe.clear();
        EXPECT_EQ(premiGemelle(), c.esito);
        if (c.esito == labels::EsitoGemelle::Rifiutata) {
            EXPECT_TRUE(gemelleStampate.isEmpty());
            EXPECT_TRUE(stampe.isEmpty());
            EXPECT_EQ(campi.testo(35), QString::fromUtf8(c.peso));
            EXPECT_EQ(colonna(u"KQ02_PESO_NETTO"_s, 2), u"12"_s);
        } else {
            EXPECT_EQ(gemelleStampate, (QList<int>{1, 2}));
        }
    }
}

// The split moves the stored defect rows and loads both twins afresh: rows
// taken away or changed on the roll shown since its save would be lost and
// the roll split by the rows it no longer has. The split is refused first.
TEST_P(GemelleTest, ASplitOverDefectRowsNotStoredIsRefused)
{
    const struct {
        const char *nome;
        bool righeCambiate;
        labels::EsitoGemelle esito;
        int pezze;
    } casi[] = {{"rows changed since the save", true, labels::EsitoGemelle::Rifiutata, 1},
                {"rows as stored", false, labels::EsitoGemelle::Stampate, 2}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        mostra(1);
        gemelleStampate.clear();
        s.difettiNonRegistrati = [&c] { return c.righeCambiate; };
        EXPECT_EQ(premiGemelle(), c.esito);
        EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s, {}, conn())), Amount(c.pezze));
        EXPECT_EQ(gemelleStampate.isEmpty(), c.esito == labels::EsitoGemelle::Rifiutata);
    }
}

// A suspended piece (progressive 7000 or more) is split without the piece
// checks: its second twin takes the work order's next finished progressive.
TEST_P(GemelleTest, ASuspendedPieceIsSplitWithoutChecksIntoTheNextFinishedProgressive)
{
    pezza(7005, 300, {{u"KQ02_PESO_NETTO"_s, DbValue()}});
    mostra(7005);
    ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Stampate) << prompt.lastMessage().toStdString();
    EXPECT_EQ(coppia.gemella[0], u"300"_s);
    EXPECT_EQ(colonna(u"KQ02_NUM_PEZZA"_s, 2), coppia.gemella[1]);
    EXPECT_EQ(colonna(u"KQ02_MT_LORDI"_s, 2), u"40"_s);
    EXPECT_EQ(gemelleStampate, (QList<int>{1, 2}));
}

// A piece of the work order stored under its number with the blank after it
// an importer leaves holds its progressive: the second twin takes the one
// past it, not the same progressive under the other spelling.
TEST_P(GemelleTest, TheSecondTwinNumbersPastPiecesStoredWithABlank)
{
    pezza(3, 200, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s}});
    mostra(1);
    ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Stampate) << prompt.lastMessage().toStdString();
    EXPECT_EQ(colonna(u"KQ02_NUM_PEZZA"_s, 4), coppia.gemella[1]);
    EXPECT_EQ(colonna(u"KQ02_NUM_PEZZA"_s, 2), u""_s);
}

// The second twin's progressive follows the work order's own pieces: of a
// work order kept under both spellings ("2600001" and "2600001 "), the
// other's pieces are another work order's and leave no gap in this one's;
// an importer's work order kept with the blank alone counts its pieces
// under either spelling.
TEST_P(GemelleTest, TheSecondTwinsProgressiveIsItsOwnWorkOrders)
{
    const struct {
        const char *gemella; // a work order kept under the other spelling; none: nullptr
        const char *chiave;  // the roll's work order as stored
        const char *altra;   // the spelling of the piece numbered 40
        int progressivo;
    } casi[] = {{nullptr, "2600001", "2600001 ", 41},
                {"2600001 ", "2600001", "2600001 ", 2},
                {"2600001 ", "2600001 ", "2600001", 2}};
    bool gemellaScritta = false;
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.chiave) + "|" + c.altra + (c.gemella ? "|gemella" : ""));
        if (c.gemella && !gemellaScritta) {
            gemellaScritta = true;
            scheda(QString::fromUtf8(c.gemella), u"A"_s, u"15"_s, u"N1"_s);
        }
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        coppia = labels::CoppiaGemelle();
        s.sospesa = false;
        dispoSalvata = QString::fromUtf8(c.chiave);
        pezza(1, 101, {{u"KQ02_COD_NUMERO_KQ01"_s, dispoSalvata}});
        pezza(40, 140, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromUtf8(c.altra)}});
        s.chiaveDispo = dispoSalvata;
        mostra(1);
        ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Stampate) << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_COD_PROG AS Ritorno FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s,
                                      {NullInValuta(DbValue(coppia.gemella[1]))}, conn())),
                  QString::number(c.progressivo));
    }
}

// A roll an importer stored under its work order with the blank after the
// number, its defects too, field 0 showing the number without it: the split
// stores the first twin, copies it and moves its second half's defects where
// they are stored, and the second twin goes under the same work order.
TEST_P(GemelleTest, ARollStoredWithABlankIsSplitWhereItIsStored)
{
    dispoSalvata = u"2600001 "_s;
    {
        Transaction t(conn());
        ASSERT_TRUE(t.exec(u"UPDATE KQ01_SCHEDE SET KQ01_ALTEZZA = NULL"_s));
        ASSERT_TRUE(t.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600001 '"_s));
        ASSERT_TRUE(t.commit());
    }
    difetto(1, 101, "80", "90");
    difetto(1, 101, "10", "20");
    mostra(1);
    campi.imposta(35, u"13"_s);
    ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Stampate) << prompt.lastMessage().toStdString();
    EXPECT_EQ(gemelleStampate, (QList<int>{1, 2}));
    const auto pezzaA = [&](const char *col, int prog) {
        return NullInTesto(Ritorno(u"SELECT "_s + QString::fromUtf8(col) + u" AS Ritorno FROM KQ02_PEZZE WHERE "
                                   "KQ02_COD_NUMERO_KQ01 = '2600001 ' AND KQ02_COD_PROG = ?"_s,
                                   {Amount(prog)}, conn()));
    };
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s, {}, conn())), Amount(2));
    EXPECT_EQ(pezzaA("KQ02_PESO_NETTO", 1), u"13"_s);
    EXPECT_EQ(pezzaA("KQ02_NUM_PEZZA", 2), coppia.gemella[1]);
    EXPECT_EQ(pezzaA("KQ02_PESO_NETTO", 2), u"13"_s);
    EXPECT_EQ(ElencoRitorno(u"SELECT KQ03_DIFORDA AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = "
                            "'2600001 ' AND KQ03_COD_PROG = 2 AND KQ03_CODUNI = ?"_s,
                            u";"_s, {NullInValuta(DbValue(coppia.gemella[1]))}, conn()),
              u"10"_s);
    EXPECT_EQ(ElencoRitorno(u"SELECT KQ03_DIFORDA AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1"_s, u";"_s, {},
                            conn()),
              u"10"_s);
}

// The roll's defects are found under either spelling of its work order (a
// defect stored without the blank an importer left after the roll's number,
// or with it), as the station lists them: one in the second half moves to
// the second twin under the twin's own spelling. One under the other
// spelling where a piece of the same progressive stands there is that
// piece's, and stays.
TEST_P(GemelleTest, TheSecondHalfMovesUnderEitherSpellingOfTheRollsWorkOrder)
{
    {
        Transaction t(conn());
        ASSERT_TRUE(t.exec(u"UPDATE KQ01_SCHEDE SET KQ01_ALTEZZA = NULL"_s));
        ASSERT_TRUE(t.commit());
    }
    const struct {
        const char *rotolo, *difetto;
        bool altraPezza; // a piece of the same progressive under the defect's spelling
        const char *spostato, *rimasto;
    } casi[] = {{"2600001", "2600001 ", false, "10", ""},
                {"2600001 ", "2600001", false, "10", ""},
                {"2600001", "2600001", false, "10", ""},
                {"2600001", "2600001 ", true, "", "80"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.rotolo) + "|" + c.difetto + (c.altraPezza ? "|altra" : ""));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        coppia = labels::CoppiaGemelle();
        s.sospesa = false;
        dispoSalvata = QString::fromUtf8(c.rotolo);
        pezza(1, 101, {{u"KQ02_COD_NUMERO_KQ01"_s, dispoSalvata}});
        if (c.altraPezza)
            pezza(1, 901, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromUtf8(c.difetto)}});
        dispoSalvata = QString::fromUtf8(c.difetto);
        difetto(1, c.altraPezza ? 901 : 101, "80", "90");
        dispoSalvata = QString::fromUtf8(c.rotolo);
        mostra(1);
        ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Stampate) << prompt.lastMessage().toStdString();
        const DbValue n = NullInValuta(DbValue(coppia.gemella[1]));
        EXPECT_EQ(ElencoRitorno(u"SELECT KQ03_DIFORDA AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? "
                                "AND KQ03_CODUNI = ?"_s,
                                u";"_s, {dispoSalvata, n}, conn())
                      .toStdString(),
                  c.spostato);
        EXPECT_EQ(ElencoRitorno(u"SELECT KQ03_DIFORDA AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1"_s, u";"_s,
                                {}, conn())
                      .toStdString(),
                  c.rimasto);
    }
}

TEST_P(GemelleTest, TheSecondTwinCopiesTheRollAsStoredBeforeTheLotSuffix)
{
    // The suffix the whole roll's allowance gives is neither twin's: each
    // twin's own allowance decides its suffix when it is printed. Here the
    // first twin's half gives "B", the second's none; a lot already
    // suffixed stays as it is.
    ini.insert(u"Norme/Bagno1"_s, u"s"_s);
    s.cbagno1 = true;
    suffissoGemelle = [this] { campi.imposta(20, campi.testo(20) + u"A"_s); };
    a.suffissoBagno = [this] {
        const QString lotto = campi.testo(20);
        if (campi.testo(41).trimmed() == u"101" && !QStringList{u"A"_s, u"B"_s, u"S"_s, u"H"_s}.contains(lotto.right(1)))
            campi.imposta(20, lotto + u"B"_s);
    };
    pezza(3, 200);
    mostra(1);
    ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Stampate);
    EXPECT_EQ(colonna(u"KQ02_NUM_PEZZA"_s, 4), u"201"_s);
    EXPECT_EQ(colonna(u"KQ02_BAGNO"_s, 4), u"B7"_s);
    EXPECT_EQ(colonna(u"KQ02_BAGNO"_s, 1), u"B7B"_s);
}

// A twin whose label press stored nothing keeps "Sospesa" clear; pressed
// again, it is still one of the pair split here: the pair is printed again,
// never split into a third piece carrying the whole roll's metres.
TEST_P(GemelleTest, ATwinWhosePrintStoredNothingIsNotSplitAgain)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const struct {
        const char *nome;
        int mostrata; // the progressive the station shows at the second press
        bool riavvio; // the station closed (or crashed) between the two presses
    } casi[] = {{"second twin, as the split leaves it", 2, false},
                {"first twin called back", 1, false},
                {"first twin after a restart", 1, true},
                {"second twin after a restart", 2, true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        {
            Transaction t(conn());
            ASSERT_TRUE(t.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG <> 1"_s));
            ASSERT_TRUE(t.exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = NULL"_s));
            ASSERT_TRUE(t.commit());
        }
        coppia = {};
        fileCoppia = labels::percorsoCoppiaGemelle(cartella.path());
        QFile::remove(fileCoppia);
        // Both twins' presses stop before storing anything.
        s.psp = u"Quzo"_s;
        a.calcolaScelta = [] { return std::optional<Amount>(); };
        mostra(1);
        s.sospesa = false;
        ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Stampate);
        ASSERT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s, {}, conn())), Amount(2));
        if (c.riavvio)
            coppia = labels::leggiCoppiaGemelle(fileCoppia);
        mostra(c.mostrata);
        s.sospesa = false;
        gemelleStampate.clear();
        EXPECT_EQ(premiGemelle(), labels::EsitoGemelle::Ristampate);
        EXPECT_EQ(gemelleStampate, (QList<int>{1, 2}));
        EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s, {}, conn())), Amount(2));
    }
}

// The pair's file: what it holds after a split, and what a missing, cut or
// foreign file gives back (no pair, so a press splits as on a fresh
// station). A file that stands but cannot be read (here a folder of its
// name) is no pair either, but the roll it names may be split already: a
// press then splits nothing. A file that cannot be written says so and the
// labels still print.
TEST_P(GemelleTest, ThePairFileHoldsTwoPieceNumbersOrNoPair)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString percorso = labels::percorsoCoppiaGemelle(cartella.path());
    const struct {
        const char *nome;
        const char *contenuto; // nullptr: no file
        const char *prima, *seconda;
        bool illeggibile = false; // the file a folder of its name
    } casi[] = {
        {"no file", nullptr, "gemella1", "gemella2"},
        {"a pair", "101\n201\n", "101", "201"},
        {"one line", "101\n", "gemella1", "gemella2"},
        {"not numbers", "101\nabc\n", "gemella1", "gemella2"},
        {"an unnumbered piece", "0\n201\n", "gemella1", "gemella2"},
        {"unreadable", nullptr, "gemella1", "gemella2", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(percorso);
        QDir(percorso).removeRecursively();
        if (c.contenuto) {
            ASSERT_TRUE(scriviFile(percorso, QByteArray(c.contenuto)));
        }
        if (c.illeggibile) {
            ASSERT_TRUE(QDir().mkpath(percorso));
        }
        const labels::CoppiaGemelle letta = labels::leggiCoppiaGemelle(percorso);
        EXPECT_EQ(letta.gemella[0], QString::fromLatin1(c.prima));
        EXPECT_EQ(letta.gemella[1], QString::fromLatin1(c.seconda));
        EXPECT_EQ(!letta.illeggibile.isEmpty(), c.illeggibile);
        if (c.illeggibile) {
            // The station's press on the first twin of the pair it could not
            // read: no split, nothing stored, nothing printed.
            coppia = letta;
            mostra(1);
            const QString prima = pezze();
            prompt.shown.clear();
            EXPECT_EQ(premiGemelle(), labels::EsitoGemelle::Rifiutata);
            EXPECT_TRUE(prompt.lastMessage().contains(u"gemelle.txt"_s)) << prompt.lastMessage().toStdString();
            EXPECT_EQ(pezze(), prima);
            EXPECT_TRUE(gemelleStampate.isEmpty());
            coppia = labels::CoppiaGemelle();
            QDir(percorso).removeRecursively();
        }
    }

    fileCoppia = cartella.filePath(u"manca/gemelle.txt"_s);
    pezza(3, 200);
    mostra(1);
    ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Stampate);
    EXPECT_EQ(gemelleStampate, (QList<int>{1, 2}));
    EXPECT_TRUE(prompt.messages().join(u' ').contains(u"la coppia non è stata registrata"_s))
        << qPrintable(prompt.messages().join(u' '));
}

// A twin of the pair deleted elsewhere since the split: the reprint prints
// the other one and says which label it could not print.
TEST_P(GemelleTest, AReprintTellsOfATwinNoLongerStored)
{
    const struct {
        const char *nome;
        int eliminata, mostrata; // progressives: the twin deleted, the one shown
        QList<int> stampate;
        const char *messaggio;
    } casi[] = {
        {"second twin deleted", 2, 1, {1},
         "Pezza gemella 102 della dispo 2600001 non trovata: cartellino non stampato."},
        {"first twin deleted", 1, 2, {2},
         "Pezza gemella 101 della dispo 2600001 non trovata: cartellino non stampato."},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        {
            Transaction t(conn());
            ASSERT_TRUE(t.exec(u"DELETE FROM KQ02_PEZZE"_s));
            ASSERT_TRUE(t.commit());
        }
        pezza(1, 101);
        coppia = {};
        mostra(1);
        s.sospesa = false;
        ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Stampate);
        ASSERT_EQ(coppia.gemella[1], u"102"_s);
        {
            Transaction t(conn());
            ASSERT_TRUE(t.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s, {Amount(c.eliminata)}));
            ASSERT_TRUE(t.commit());
        }
        mostra(c.mostrata);
        s.sospesa = true;
        gemelleStampate.clear();
        prompt.shown.clear();
        EXPECT_EQ(premiGemelle(), labels::EsitoGemelle::Ristampate);
        EXPECT_EQ(gemelleStampate, c.stampate);
        EXPECT_TRUE(prompt.messages().contains(QString::fromUtf8(c.messaggio)))
            << prompt.messages().join(u"|"_s).toStdString();
    }
}

// The roll stored by another workplace since the station showed it is not
// split: nothing stored, and the refusal says what the other one changed.
TEST_P(GemelleTest, ARollStoredElsewhereSinceItWasShownIsNotSplit)
{
    difetto(1, 101, "100", "110");
    mostra(1);
    s.versionePezza = [this] { return campi.riga(OrigineCampo::Pezza).value(u"KQ02_VERSIONE"_s); };
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 185.5"_s));
    const QString prima = pezze();
    EXPECT_EQ(premiGemelle(), labels::EsitoGemelle::Rifiutata);
    EXPECT_EQ(pezze(), prima);
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1"_s, {},
                                   conn())),
              Amount(1));
    EXPECT_TRUE(gemelleStampate.isEmpty());
    EXPECT_TRUE(prompt.lastMessage().startsWith(messaggioPezzaCambiata(u"2600001"_s, Amount(1))))
        << prompt.lastMessage().toStdString();
    EXPECT_TRUE(prompt.lastMessage().contains(u"qui \"40\", registrato \"185,5\""_s))
        << prompt.lastMessage().toStdString();
}

TEST_P(GemelleTest, ReprintWithoutPairOrOfAnotherPieceIsRefused)
{
    pezza(3, 300);
    for (int prog : {1, 3}) {
        mostra(prog);
        s.sospesa = true;
        if (prog == 3) {
            coppia.gemella[0] = u"101"_s;
            coppia.gemella[1] = u"102"_s;
        }
        EXPECT_EQ(premiGemelle(), labels::EsitoGemelle::Rifiutata) << prog;
        EXPECT_TRUE(gemelleStampate.isEmpty());
    }
}

TEST_P(GemelleTest, AFieldTheRecordRefusesMakesNoTwin)
{
    mostra(1);
    const QString prima = pezze();
    for (const test::CampoRifiutato &c : test::campiRifiutati()) {
        SCOPED_TRACE(c.campo);
        const QString era = campi.testo(c.campo);
        campi.imposta(c.campo, c.testo);
        prompt.shown.clear();
        EXPECT_EQ(premiGemelle(), labels::EsitoGemelle::Rifiutata);
        EXPECT_EQ(prompt.messages(), QStringList{c.messaggio});
        EXPECT_EQ(pezze(), prima);
        EXPECT_TRUE(gemelleStampate.isEmpty());
        campi.imposta(c.campo, era);
    }
}

// The split's own checks take the station's settings (the lot rule of
// "generale" numbering, the missing lot, the weight limit): a zerirad.ini
// that stands but cannot be read (here a folder of its name) is no file
// without them, and the roll is not split on checks it never passed.
TEST_P(GemelleTest, UnreadableSettingsSplitNothing)
{
    zeriradDalFile = true;
    const struct {
        const char *nome;
        bool leggibile;
        labels::EsitoGemelle esito;
    } casi[] = {{"illeggibile", false, labels::EsitoGemelle::Rifiutata},
                {"leggibile", true, labels::EsitoGemelle::Stampate}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(pathZeriradIni());
        QDir(pathZeriradIni()).removeRecursively();
        if (c.leggibile)
            m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nNoBagno=s\r\n");
        else
            ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
        mostra(1);
        const QString prima = pezze();
        prompt.shown.clear();
        EXPECT_EQ(premiGemelle(), c.esito);
        if (!c.leggibile) {
            ASSERT_EQ(prompt.messages().size(), 1);
            EXPECT_TRUE(prompt.lastMessage().contains(u"zerirad.ini"_s)) << prompt.lastMessage().toStdString();
            EXPECT_EQ(pezze(), prima);
            EXPECT_TRUE(gemelleStampate.isEmpty());
        } else {
            EXPECT_EQ(gemelleStampate, (QList<int>{1, 2}));
        }
    }
    QDir(pathZeriradIni()).removeRecursively();
}

TEST_P(GemelleTest, FailedSplitLeavesNothing)
{
    difetto(1, 101, "100", "110");
    mostra(1);
    guasto = [](const QString &p) { return p == u"divisione"; };
    ASSERT_EQ(premiGemelle(), labels::EsitoGemelle::Fallita);
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s, {}, conn())), Amount(1));
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1"_s, {},
                                   conn())),
              Amount(1));
    EXPECT_TRUE(gemelleStampate.isEmpty());
    EXPECT_EQ(coppia.gemella[0], u"gemella1"_s);
}

TEST_P(GemelleTest, SecondTwinNumberInsideTheStationRange)
{
    struct Caso {
        const char *nome;
        std::vector<std::optional<int>> numeri; // stored KQ02_NUM_PEZZA, nullopt: Null
        qint64 pmin, pmax;
        int64_t atteso;
    };
    const Caso casi[] = {
        {"highest plus one", {101, 205}, 0, 0, 206},
        {"every number Null: pmin plus one", {std::nullopt, std::nullopt}, 500, 0, 501},
        {"every number Null, pmin 0", {std::nullopt}, 0, 0, 1},
        {"a Null among numbers", {std::nullopt, 101}, 500, 0, 102},
        {"no piece at all", {}, 500, 0, 1},
        {"range: highest inside it", {101, 520, 700}, 500, 600, 521},
        {"empty range starts at its first number", {101, 700}, 500, 600, 501},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        {
            Transaction t(conn());
            ASSERT_TRUE(t.exec(u"DELETE FROM KQ02_PEZZE"_s));
            ASSERT_TRUE(t.commit());
        }
        for (size_t i = 0; i < c.numeri.size(); ++i) {
            DbValue numero;
            if (c.numeri[i])
                numero = Amount(*c.numeri[i]);
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                     {u"KQ02_COD_PROG"_s, Amount(qint64(i + 1))},
                                     {u"KQ02_NUM_PEZZA"_s, numero}});
        }
        Transaction tx(conn());
        const auto n = labels::gmNumeroGemella(tx, c.pmin, c.pmax);
        tx.rollback();
        ASSERT_TRUE(n.has_value());
        EXPECT_EQ(*n, c.atteso);
    }
}

TEST_P(GemelleTest, SplitOfPiecesWithoutNumbersTakesPminPlusOne)
{
    // The first twin itself has no global number: the second one is the
    // station's first number, and the pair records it.
    {
        Transaction t(conn());
        ASSERT_TRUE(t.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL"_s));
        ASSERT_TRUE(t.commit());
    }
    mostra(1);
    labels::AgganciGemelle g;
    g.zerirad = a.zerirad;
    labels::Gemelle gm(s, coppia, g, 300, 0);
    ASSERT_EQ(gm.esegui(), labels::EsitoGemelle::Stampate);
    EXPECT_EQ(coppia.gemella[1], u"301"_s);
    EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_COD_PROG AS Ritorno FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s,
                                  {Amount(301)}, conn())),
              u"2"_s);
}

// The pair of an unnumbered roll holds no number for its first twin: the
// next unnumbered roll is not taken for it, it is split in its turn.
TEST_P(GemelleTest, TheNextUnnumberedRollIsNotTakenForThePair)
{
    {
        Transaction t(conn());
        ASSERT_TRUE(t.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL"_s));
        ASSERT_TRUE(t.commit());
    }
    pezza(5, 0, {{u"KQ02_NUM_PEZZA"_s, DbValue()}});
    labels::AgganciGemelle g;
    g.zerirad = a.zerirad;
    mostra(1);
    ASSERT_EQ(labels::Gemelle(s, coppia, g, 300, 0).esegui(), labels::EsitoGemelle::Stampate);
    ASSERT_EQ(coppia.gemella[1], u"301"_s);
    mostra(5);
    s.sospesa = false;
    EXPECT_EQ(labels::Gemelle(s, coppia, g, 300, 0).esegui(), labels::EsitoGemelle::Stampate);
    EXPECT_EQ(coppia.gemella[1], u"302"_s);
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s, {}, conn())), Amount(4));
}

TEST_P(GemelleTest, AFullStationRangeMakesNoTwin)
{
    mostra(1);
    labels::AgganciGemelle g;
    g.zerirad = a.zerirad;
    labels::Gemelle gm(s, coppia, g, 100, 101); // 101 is the first twin's: the range is full
    ASSERT_EQ(gm.esegui(), labels::EsitoGemelle::Fallita);
    EXPECT_TRUE(prompt.lastMessage().startsWith(
        u"Pezze gemelle non create: i numeri pezza della stazione (da 100 a 101) sono finiti"_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s, {}, conn())), Amount(1));
    EXPECT_EQ(coppia.gemella[1], u"gemella2"_s);
}

// The work order's finished pieces have reached 6999: a second twin at
// 7000 would be a suspended piece. No twin is made and nothing is stored.
TEST_P(GemelleTest, NoFinishedProgressiveLeftMakesNoTwin)
{
    pezza(6999, 500);
    mostra(1);
    labels::AgganciGemelle g;
    g.zerirad = a.zerirad;
    labels::Gemelle gm(s, coppia, g, 0, 0);
    ASSERT_EQ(gm.esegui(), labels::EsitoGemelle::Fallita);
    EXPECT_EQ(prompt.lastMessage(), u"Pezze gemelle non create: i progressivi delle pezze finite della disposizione "
                                    "2600001 sono finiti (6999)."_s);
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s, {}, conn())), Amount(2));
    EXPECT_EQ(coppia.gemella[1], u"gemella2"_s);
}

TZ_INSTANTIATE_DB_TEST(GemelleTest);

} // namespace
} // namespace tz
