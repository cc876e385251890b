#include "labels/labeldata.h"
#include "labels/labelentries.h"
#include "labels/layoutfile.h"
#include "labels/printerobject.h"
#include "platform/canvas/canvas.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "quality/rigadifetto.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace tz::labels {
namespace {

using namespace Qt::StringLiterals;

class LabelDataDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerQualityArea);
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
};

TEST_P(LabelDataDb, NormGroupDescriptionsAndFirstWidthReadBeforeTheJob)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"STD"_s}, {u"KQ11_GruppoDif"_s, u"A"_s}});
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"ABUC"_s}, {u"KQ08_DESC_DIF"_s, u"buco"_s},
                                  {u"KQ08_DD_I"_s, u"hole"_s}, {u"KQ08_S"_s, u"agujero"_s}, {u"KQ08_GrpDif"_s, u"A"_s},
                                  {u"KQ08_CodDif"_s, u"BUC"_s}});
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"BFUO"_s}, {u"KQ08_DESC_DIF"_s, u"fuori"_s},
                                  {u"KQ08_GrpDif"_s, u"B"_s}, {u"KQ08_CodDif"_s, u"FUO"_s}});
    // An apostrophe in a value goes through as a bound value.
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"AOLI"_s}, {u"KQ08_DESC_DIF"_s, u"macchia d'olio"_s},
                                  {u"KQ08_GrpDif"_s, u"A"_s}, {u"KQ08_CodDif"_s, u"OLI"_s}});
    // Two codes alike once trimmed, the later stored first by its code: the
    // first by the stored code gives the description on either engine, also
    // after the other row was saved again.
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"AMAC"_s}, {u"KQ08_DESC_DIF"_s, u"macchia"_s}});
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"A MAC"_s}, {u"KQ08_DESC_DIF"_s, u"macchia larga"_s}});
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ08_TABDIFETTI SET KQ08_DD_I = 'stain' WHERE KQ08_COD_DIF_KQ03 = 'AMAC'"_s));
    // A code stored in lower case is the group's too: the database matches
    // codes without regard to case.
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"aspo"_s}, {u"KQ08_DESC_DIF"_s, u"sporco"_s},
                                  {u"KQ08_GrpDif"_s, u"a"_s}, {u"KQ08_CodDif"_s, u"spo"_s}});
    for (const auto &[da, valore] : std::vector<std::pair<int, int>>{{30, 152}, {5, 148}})
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_DIFETTO_KQ08"_s, u"ALT"_s}, {u"KQ03_CODUNI"_s, Amount(77)},
                                   {u"KQ03_DA_METRI"_s, Amount(da)}, {u"KQ03_A_METRI"_s, Amount(valore)}});

    LabelData d;
    ASSERT_TRUE(caricaNormaEtichetta(d, u" STD "_s, conn()));
    EXPECT_TRUE(d.normaTrovata);
    EXPECT_EQ(d.gruppoDifetti, u"A"_s);
    EXPECT_FALSE(d.cflagSet(1)) << "an empty flag is not set";
    ASSERT_TRUE(caricaTabellaDifetti(d, conn()));
    EXPECT_EQ(d.tabellaDifetti.size(), 4);
    EXPECT_EQ(d.tabellaDifetti.value(u"MAC"_s).it, u"macchia larga"_s);
    EXPECT_EQ(d.tabellaDifetti.value(u"SPO"_s).it, u"sporco"_s);
    EXPECT_EQ(d.tabellaDifetti.value(u"BUC"_s).en, u"hole"_s);
    EXPECT_EQ(d.tabellaDifetti.value(u"BUC"_s).es, u"agujero"_s);
    EXPECT_EQ(d.tabellaDifetti.value(u"OLI"_s).it, u"macchia d'olio"_s);
    EXPECT_EQ(primaLarghezzaPezza(Amount(77), conn()), 148);
    EXPECT_EQ(primaLarghezzaPezza(Amount(78), conn()), 0);
    // A width without its metre comes first on every engine.
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_DIFETTO_KQ08"_s, u"ALT"_s}, {u"KQ03_CODUNI"_s, Amount(79)},
                               {u"KQ03_DA_METRI"_s, Amount(5)}, {u"KQ03_A_METRI"_s, Amount(148)}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_DIFETTO_KQ08"_s, u"ALT"_s}, {u"KQ03_CODUNI"_s, Amount(79)},
                               {u"KQ03_DA_METRI"_s, DbValue()}, {u"KQ03_A_METRI"_s, Amount(140)}});
    EXPECT_EQ(primaLarghezzaPezza(Amount(79), conn()), 140);
    // Two widths at one metre: the first typed, also once it was stored again.
    for (int valore : {146, 150})
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_DIFETTO_KQ08"_s, u"ALT"_s}, {u"KQ03_CODUNI"_s, Amount(80)},
                                   {u"KQ03_DA_METRI"_s, Amount(5)}, {u"KQ03_A_METRI"_s, Amount(valore)}});
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ03_DIFETTI SET KQ03_DIFORDA = 1 WHERE KQ03_A_METRI = 146"_s));
    EXPECT_EQ(primaLarghezzaPezza(Amount(80), conn()), 146);
    // A width record stored with a blank after its code is the width record
    // the piece's defect list shows (its code trimmed).
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_DIFETTO_KQ08"_s, u"ALT "_s}, {u"KQ03_CODUNI"_s, Amount(81)},
                               {u"KQ03_DA_METRI"_s, Amount(5)}, {u"KQ03_A_METRI"_s, Amount(147)}});
    EXPECT_EQ(primaLarghezzaPezza(Amount(81), conn()), 147);
    // An unnumbered piece has no width readings of its own: 0 is every
    // unnumbered piece's number, not this one's.
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_DIFETTO_KQ08"_s, u"ALT"_s}, {u"KQ03_CODUNI"_s, Amount(0)},
                               {u"KQ03_DA_METRI"_s, Amount(5)}, {u"KQ03_A_METRI"_s, Amount(151)}});
    EXPECT_EQ(primaLarghezzaPezza(Amount(0), conn()), 0);

    LabelData missing;
    EXPECT_FALSE(caricaNormaEtichetta(missing, u"XYZ"_s, conn()));
    EXPECT_FALSE(missing.normaTrovata);
    EXPECT_EQ(messaggioNormaAssente(), u"Si è verificato un errore: norma inesistente o non specificata"_s);
    EXPECT_EQ(messaggioLayoutAssente(12), u"Layout Etichetta12 assente in QzMagaEtic.ini"_s);
}

// A norm without a defect group: the table's codes are the list's codes as
// they stand (the group of no characters before them), whether the norm
// keeps its group as Null, as no characters or as a blank.
TEST_P(LabelDataDb, ANormWithoutAGroupFindsTheCodesAsTheyStand)
{
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"BUC"_s}, {u"KQ08_DESC_DIF"_s, u"buco"_s},
                                  {u"KQ08_DD_I"_s, u"hole"_s}});
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"AMAC"_s}, {u"KQ08_DESC_DIF"_s, u"macchia"_s}});
    const struct {
        const char *nome;
        DbValue gruppo;
    } casi[] = {{"Null", DbValue()}, {"no characters", DbValue(u""_s)}, {"a blank", DbValue(u" "_s)}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ11_NORME"_s));
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"STD"_s}, {u"KQ11_GruppoDif"_s, c.gruppo}});
        LabelData d;
        ASSERT_TRUE(caricaNormaEtichetta(d, u"STD"_s, conn()));
        ASSERT_TRUE(caricaTabellaDifetti(d, conn()));
        EXPECT_EQ(d.tabellaDifetti.value(u"BUC"_s).it, u"buco"_s);
        EXPECT_EQ(d.tabellaDifetti.value(u"BUC"_s).en, u"hole"_s);
        // Another group's code is no code of the list's.
        EXPECT_FALSE(d.tabellaDifetti.contains(u"MAC"_s));
        EXPECT_EQ(d.tabellaDifetti.value(u"AMAC"_s).it, u"macchia"_s);
    }
}

// Of a norm kept under both spellings ("ST" and "ST "), two norms, a
// label of a work order naming one prints its grade in that norm's
// notation and explains its codes by that norm's defect group; a spelling
// no norm is kept under takes the other's.
TEST_P(LabelDataDb, TheNormOfTheWorkOrdersOwnSpelling)
{
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"ABUC"_s}, {u"KQ08_DESC_DIF"_s, u"buco"_s}});
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"BBUC"_s}, {u"KQ08_DESC_DIF"_s, u"bucatura"_s}});
    struct Norma {
        const char *codice, *gruppo, *notazione;
    };
    const struct {
        const char *norma;
        std::vector<Norma> norme;
        const char *scelta, *buco;
    } casi[] = {
        {"ST", {{"ST", "A", "KQ11_SCABC"}, {"ST ", "B", "KQ11_SC5"}}, "B", "buco"},
        {"ST ", {{"ST", "A", "KQ11_SCABC"}, {"ST ", "B", "KQ11_SC5"}}, "2", "bucatura"},
        {"ST ", {{"ST", "A", "KQ11_SCABC"}}, "B", "buco"},
        {"ST", {{"ST ", "B", "KQ11_SC5"}}, "2", "bucatura"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("'") + c.norma + "', norme: " + std::to_string(c.norme.size()));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ11_NORME"_s));
        // Written as an importer leaves them: the editor keeps a code to
        // its three characters.
        for (const Norma &n : c.norme) {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_GruppoDif, %1) VALUES (?, ?, ?)"_s.arg(
                                   QString::fromLatin1(n.notazione)),
                               {QString::fromLatin1(n.codice), QString::fromLatin1(n.gruppo), true}))
                << q.lastError().toStdString();
        }
        LabelData d;
        d.campi.insert(17, u"2"_s);
        ASSERT_TRUE(caricaNormaEtichetta(d, QString::fromLatin1(c.norma), conn()));
        ASSERT_TRUE(caricaSceltaNorma(d, conn()));
        EXPECT_EQ(d.sceltaNorma, QString::fromLatin1(c.scelta));
        ASSERT_TRUE(caricaTabellaDifetti(d, conn()));
        EXPECT_EQ(d.tabellaDifetti.value(u"BUC"_s).it, QString::fromLatin1(c.buco));
    }
}

// A defect code kept under both spellings in the norm's group ("K1" and
// "K1 ", the one blank an importer leaves) is two codes, each with its
// description: a piece's defect stored under either finds its own.
TEST_P(LabelDataDb, ACodeKeptUnderBothSpellingsIsTwoCodes)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"STD"_s}, {u"KQ11_GruppoDif"_s, u"A"_s}});
    for (const auto &[codice, descrizione] : {std::pair{"AK1", "uno"}, std::pair{"AK1 ", "uno importato"}})
        scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, QString::fromLatin1(codice)},
                                      {u"KQ08_DESC_DIF"_s, QString::fromLatin1(descrizione)}});
    const struct {
        const char *codice, *descrizione;
    } casi[] = {{"K1 ", "uno importato"}, {"K1", "uno"}};
    int metro = 0;
    for (const auto &c : casi)
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_STATO"_s, u"A"_s},
                                   {u"KQ03_COD_NUMERO_KQ02"_s, u"2400001"_s},
                                   {u"KQ03_COD_PROG"_s, 1},
                                   {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(c.codice)},
                                   {u"KQ03_DIMENSIONE"_s, u"P"_s},
                                   {u"KQ03_DA_METRI"_s, Amount(++metro)},
                                   {u"KQ03_A_METRI"_s, Amount(metro)}});
    LabelData d;
    ASSERT_TRUE(caricaNormaEtichetta(d, u"STD"_s, conn()));
    ASSERT_TRUE(caricaTabellaDifetti(d, conn()));
    const QStringList righe = righeDifettiPezza(u"2400001"_s, Amount(1), FacciaDifetti::Tutte, conn());
    ASSERT_EQ(righe.size(), 2);
    for (qsizetype i = 0; i < righe.size(); ++i) {
        SCOPED_TRACE(casi[i].codice);
        const RigaDifetto r = leggiRigaDifetto(righe[i], &d.tabellaDifetti);
        EXPECT_EQ(r.codice, u"K1"_s);
        EXPECT_EQ(d.tabellaDifetti.value(chiaveCodiceDifetto(r.codiceRicerca)).it,
                  QString::fromLatin1(casi[i].descrizione));
    }
}

TEST_P(LabelDataDb, ManualPiecesSecondEngineWritesTheNotesCommentCodesOut)
{
    // The note of field 21 as the label prints it: its comment codes in
    // the first language, its bracketed parts dropped.
    scrivi(u"KQ15_COMMENTI"_s, {{u"KQ15_CODICE"_s, u"001"_s}, {u"KQ15_DESC0"_s, u"strappo"_s}, {u"KQ15_DESC1"_s, u"tear"_s}});
    scrivi(u"KQ15_COMMENTI"_s, {{u"KQ15_CODICE"_s, u"ABC"_s}, {u"KQ15_DESC0"_s, u"  macchia  "_s}});
    // A code kept under both spellings: two comments.
    scrivi(u"KQ15_COMMENTI"_s, {{u"KQ15_CODICE"_s, u"K1"_s}, {u"KQ15_DESC0"_s, u"uno"_s}});
    scrivi(u"KQ15_COMMENTI"_s, {{u"KQ15_CODICE"_s, u"K1 "_s}, {u"KQ15_DESC0"_s, u"uno importato"_s}});
    struct Caso {
        QString nota;
        QString stampata;
    };
    const Caso casi[] = {
        {u"*001(interna) fine"_s, u"strappo  fine"_s},
        {u"*999 x"_s, u"  x"_s}, // an unknown code leaves its blank alone
        {u"nota (x) fine"_s, u"nota  fine"_s},
        // A code is found whatever its letter case, on every engine, and
        // its text is printed trimmed.
        {u"*abc x"_s, u"macchia  x"_s},
        // A code cut short by the end of the note is no code of the table.
        {u"fine *00"_s, u"fine  "_s},
        // The three characters after "*" name the comment as they spell it:
        // "K1 " the one kept with the blank, "K1" at the note's end the other.
        {u"*K1 x"_s, u"uno importato x"_s},
        {u"fine *K1"_s, u"fine uno "_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nota.toStdString());
        test::ScratchFolder folder;
        folder.write(u"QzMagaEtic.ini"_s, "[Etichetta3]\r\nCampoP_XX21=1000\r\nCampoP_YY21=2000\r\n");
        LayoutFile file(folder.file(u"QzMagaEtic.ini"_s));
        draw::RecordingCanvas canvas;
        PrinterObject p(canvas);
        ASSERT_EQ(fitt::PrintEtichetta3(3, 0, 0, datiEtichettaSemplificata({{21, c.nota}}), p, &file),
                  EsitoEtichetta::Stampata);
        QStringList valori;
        for (const auto &pg : canvas.pages())
            for (const draw::Item &it : pg.items)
                if (it.kind == draw::Item::Kind::Text && it.box.left == 1000 && it.box.top == 2000 && !it.text.isEmpty())
                    valori << it.text;
        EXPECT_EQ(valori, QStringList{c.stampata});
    }
}

TEST_P(LabelDataDb, ManualPiecesSecondEngineTellsANoteItCannotWriteOut)
{
    // The comments cannot be read: the label would print the note with its
    // codes dropped, as if it said less. No label, and the reason.
    ASSERT_TRUE(Query(conn()).exec(u"DROP TABLE KQ15_COMMENTI"_s));
    struct Caso {
        QString nota;
        bool stampata;
        QByteArray layout = "[Etichetta3]\r\nCampoP_XX21=1000\r\nCampoP_YY21=2000\r\n";
    };
    const Caso casi[] = {
        {u"*001 fine"_s, false},
        // A note without codes asks nothing of the table.
        {u"nota (x) fine"_s, true},
        // Nor does a layout that does not print the note.
        {u"*001 fine"_s, true, "[Etichetta3]\r\nCampoP_XX05=1000\r\nCampoP_YY05=2000\r\n"},
        // Nor one whose note stands at 0 across and down, which places it
        // nowhere.
        {u"*001 fine"_s, true, "[Etichetta3]\r\nCampoP_XX21=0\r\nCampoP_YY21=-50\r\nCampoPers21=Note\r\n"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nota.toStdString() + " " + c.layout.toStdString());
        test::ScratchFolder folder;
        folder.write(u"QzMagaEtic.ini"_s, c.layout);
        LayoutFile file(folder.file(u"QzMagaEtic.ini"_s));
        ScriptedPromptService prompts;
        draw::RecordingCanvas canvas;
        PrinterObject p(canvas);
        const EsitoEtichetta esito =
            fitt::PrintEtichetta3(3, 0, 0, datiEtichettaSemplificata({{21, c.nota}}), p, &file);
        EXPECT_EQ(esito == EsitoEtichetta::Stampata, c.stampata);
        EXPECT_EQ(p.ended(), c.stampata);
        if (c.stampata) {
            EXPECT_TRUE(prompts.messages().isEmpty());
        } else {
            EXPECT_TRUE(canvas.pages().empty() || canvas.pages().front().items.empty());
            ASSERT_EQ(prompts.messages().size(), 1);
            EXPECT_TRUE(prompts.messages().front().startsWith(
                u"Lettura dei dati dell'etichetta della pezza non riuscita: commenti della nota non letti"_s))
                << prompts.messages().front().toStdString();
        }
    }
}

TZ_INSTANTIATE_DB_TEST(LabelDataDb);

} // namespace
} // namespace tz::labels
