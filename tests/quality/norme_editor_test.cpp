#include "platform/ui/uscitaform.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "core/startup.h"
#include "normericerche_scriptate.h"
#include "platform/ui/prompt.h"
#include "quality/frmgestnorme.h"
#include "quality/norma.h"
#include "quality/qualityarea.h"
#include "quality/stazione.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class NormeEditorTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerQualityArea);
    }
    void TearDown() override
    {
        // Nothing is ever asked or said while a transaction holds the database.
        QStringList inTransazione;
        for (const ScriptedPromptService::Shown &p : prompt.inTransaction)
            inTransazione << p.text;
        EXPECT_EQ(inTransazione, QStringList());
        DbTest::TearDown();
    }

    static void scrivi(frmGestNorme &f, int campo, const QString &testo) { f.txtCampo(campo)->setText(testo); }
    static void mostraCodice(frmGestNorme &f, const QString &codice)
    {
        scrivi(f, 0, codice);
        QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
    }

    ScriptedPromptService prompt;
    test::RicercheScriptate ricerche;
};

TEST_P(NormeEditorTest, ANewNormIsSavedWithItsDefaultsAndReadBack)
{
    frmGestNorme f;
    ASSERT_NE(FormRegistry::instance().create(u"frmGestNorme"_s), nullptr);
    prompt.answer(Answer::Yes);
    mostraCodice(f, u"N1"_s);
    EXPECT_EQ(prompt.lastMessage(), u"La norma richiesta non esiste. Si desidera crearla?"_s);
    ASSERT_TRUE(f.logica().mostrata());
    EXPECT_FALSE(f.txtCampo(0)->isEnabled());
    // The defaults of a new norm.
    EXPECT_TRUE(f.OpArr[1]->isChecked());
    EXPECT_TRUE(f.OpArrD[1]->isChecked());
    EXPECT_EQ(f.txtCampo(27)->text(), u"1"_s);
    EXPECT_EQ(f.txtCampo(28)->text(), u"1"_s);
    EXPECT_TRUE(f.casella(u"KQ11_CFLAG1"_s)->isChecked());
    EXPECT_TRUE(f.casella(u"KQ11_flag17"_s)->isChecked());
    EXPECT_FALSE(f.casella(u"KQ11_CFLAG10"_s)->isChecked());
    EXPECT_FALSE(f.casella(u"KQ11_CFLAG14"_s)->isChecked());

    scrivi(f, 1, u"Norma di prova"_s);
    scrivi(f, 2, u"1,5"_s);
    scrivi(f, 52, u"3"_s);         // slot 2 with a layout and no printer
    scrivi(f, 11, u"  "_s);        // a blank threshold
    f.OpArr[2]->setChecked(true);  // 50 cm
    f.chkInv->setChecked(true);
    f.casella(u"KQ11_CFLAG14"_s)->setChecked(true);
    f.cmdOK->click();

    // Saved, then the form is empty and ready for the next code.
    EXPECT_FALSE(f.logica().mostrata());
    EXPECT_TRUE(f.txtCampo(0)->isEnabled());
    EXPECT_EQ(f.txtCampo(0)->text(), u""_s);
    EXPECT_EQ(f.txtCampo(1)->text(), u""_s);

    const Norma n = caricaNorma(u"N1"_s).value();
    EXPECT_EQ(n.Descrizione, u"Norma di prova"_s);
    EXPECT_EQ(n.BonP, *Amount::fromDecimalString(u"1.5"));
    for (Amount soglia : {n.Perc2, n.Perc3, n.Freq2, n.Freq3, n.Dife2, n.Dife3})
        EXPECT_EQ(soglia, Amount(999));
    EXPECT_EQ(n.carte2, u"3"_s);
    EXPECT_EQ(n.st2, u"0"_s);
    EXPECT_EQ(n.carte1, u""_s);
    EXPECT_EQ(n.st1, u""_s);
    EXPECT_EQ(n.flag1, u"C"_s);
    EXPECT_EQ(n.ArrD, u"V"_s);
    EXPECT_EQ(n.flag2, u"N"_s);
    EXPECT_EQ(n.flag3, u"P"_s);
    EXPECT_EQ(n.NoBonLin, u"F"_s);
    EXPECT_EQ(n.critscelta, u"1"_s);
    EXPECT_TRUE(n.CFLAG1);
    EXPECT_TRUE(n.CFLAG14);
    EXPECT_FALSE(n.CFLAG10);
    // Num2 and Num3 blank become 0, not Null.
    EXPECT_EQ(ContaRecord(u"SELECT * FROM KQ11_NORME WHERE KQ11_Num2 = 0 AND KQ11_Num3 = 0"_s), 1);
}

TEST_P(NormeEditorTest, CreationRefusedOrCancelled)
{
    frmGestNorme f;
    // No to the question: nothing shown, the code stays typed, no row.
    prompt.answer(Answer::No);
    mostraCodice(f, u"N2"_s);
    EXPECT_FALSE(f.logica().mostrata());
    EXPECT_TRUE(f.txtCampo(0)->isEnabled());
    EXPECT_EQ(f.txtCampo(0)->text(), u"N2"_s);
    EXPECT_EQ(ContaRecord(u"SELECT * FROM KQ11_NORME"_s), 0);

    // "Nuova" with a new code, then "Annulla": the row keeps its code alone.
    prompt.typeIn(u"N3"_s);
    prompt.answer(Answer::Yes);
    f.cmdNuovo->click();
    ASSERT_TRUE(f.logica().mostrata());
    f.cmdAnnulla->click();
    EXPECT_FALSE(f.logica().mostrata());
    const Norma n = caricaNorma(u"N3"_s).value();
    EXPECT_EQ(n.flag1, u""_s);
    EXPECT_EQ(n.critscelta, u""_s);
    EXPECT_FALSE(n.CFLAG1);

    // "Nuova" with an existing code shows it without a question; a cancelled
    // or blank answer does nothing.
    const int domande = prompt.messages().size();
    prompt.typeIn(u"n3"_s);
    f.cmdNuovo->click();
    EXPECT_TRUE(f.logica().mostrata());
    EXPECT_EQ(prompt.messages().size(), domande);
    f.cmdAnnulla->click();
    prompt.typeIn(std::nullopt);
    f.cmdNuovo->click();
    prompt.typeIn(u"  "_s);
    f.cmdNuovo->click();
    EXPECT_FALSE(f.logica().mostrata());
    // A code longer than three characters is refused before anything is stored.
    prompt.typeIn(u"ABCD"_s);
    f.cmdNuovo->click();
    EXPECT_EQ(prompt.lastMessage(), u"Il codice della norma può avere al massimo 3 caratteri."_s);
    EXPECT_EQ(ContaRecord(u"SELECT * FROM KQ11_NORME"_s), 1);
}

TEST_P(NormeEditorTest, AStoredNormShowsAndKeepsItsValues)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione, KQ11_flag1, KQ11_ArrD, "
                          "KQ11_flag2, KQ11_flag3, KQ11_BonM, KQ11_SCABC, KQ11_NoBonLin) "
                          "VALUES ('S1', 'Stoffa', 'X', 'P', 'N', 'N', 2.25, ?, 'V')"_s,
                          {true}));
    frmGestNorme f;
    mostraCodice(f, u"s1"_s);
    ASSERT_TRUE(f.logica().mostrata());
    EXPECT_EQ(f.txtCampo(1)->text(), u"Stoffa"_s);
    EXPECT_EQ(f.txtCampo(4)->text(), u"2,25"_s);
    EXPECT_TRUE(f.OpArr[0]->isChecked()); // an unknown value shows "nessuna"
    EXPECT_TRUE(f.OpArrD[2]->isChecked());
    EXPECT_TRUE(f.chkInv->isChecked());
    EXPECT_TRUE(f.chkNoPeso->isChecked());
    EXPECT_TRUE(f.casella(u"KQ11_SCABC"_s)->isChecked());
    f.cmdOK->click();
    const Norma n = caricaNorma(u"S1"_s).value();
    EXPECT_EQ(n.flag2, u"N"_s);
    EXPECT_EQ(n.flag3, u"N"_s);
    EXPECT_EQ(n.flag1, u"F"_s);
    EXPECT_EQ(n.ArrD, u"P"_s);
    EXPECT_EQ(n.NoBonLin, u"F"_s);
    EXPECT_EQ(n.BonM, *Amount::fromDecimalString(u"2.25"));
    EXPECT_TRUE(n.SCABC);
}

// A norm stored with the blank an importer leaves after its code is the one
// every station grades by: the editor shows, saves, copies and deletes that
// row, never sets up a second, empty norm beside it that readers would take.
TEST_P(NormeEditorTest, ANormStoredWithABlankAfterItsCodeIsTheOneEdited)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione, KQ11_BonG) "
                          "VALUES ('AB ', 'Importata', 3)"_s));
    const QString quante = u"SELECT * FROM KQ11_NORME"_s;
    frmGestNorme f;
    mostraCodice(f, u"ab"_s);
    ASSERT_TRUE(f.logica().mostrata());
    EXPECT_TRUE(prompt.shown.isEmpty()); // no offer to create it
    EXPECT_EQ(f.txtCampo(1)->text(), u"Importata"_s);

    scrivi(f, 1, u"Cambiata"_s);
    f.cmdOK->click();
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(ContaRecord(quante), 1);
    EXPECT_EQ(caricaNorma(u"AB"_s)->Descrizione, u"Cambiata"_s);

    // A copy to its code without the blank is a copy to a code in use.
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12) VALUES ('SRC')"_s));
    mostraCodice(f, u"SRC"_s);
    prompt.typeIn(u"ab"_s);
    f.cmdDuplica->click();
    EXPECT_EQ(prompt.lastMessage(), u"Esiste già una norma con il codice desiderato"_s);
    EXPECT_EQ(ContaRecord(quante), 2);
    f.cmdAnnulla->click();

    mostraCodice(f, u"AB"_s);
    prompt.answer(Answer::Yes);
    f.cmdElimina->click();
    EXPECT_FALSE(f.logica().mostrata());
    EXPECT_FALSE(caricaNorma(u"AB"_s));
    EXPECT_EQ(ContaRecord(quante), 1);
}

// A norm kept under both spellings is two norms: the one picked in the
// search grid, with or without the importer's blank, is the one shown and
// saved; its twin keeps what it holds.
TEST_P(NormeEditorTest, ANormPickedFromTheSearchIsTheSpellingPicked)
{
    struct Caso {
        const char *scelto, *mostrata, *gemella;
    };
    const Caso casi[] = {
        {"AB ", "Con spazio", "Senza spazio"},
        {"AB", "Senza spazio", "Con spazio"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.scelto);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ11_NORME"_s));
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione) "
                              "VALUES ('AB', 'Senza spazio'), ('AB ', 'Con spazio')"_s));
        frmGestNorme f;
        ricerche.risposte << QString::fromLatin1(c.scelto);
        f.cmdRicerca->click();
        ASSERT_TRUE(f.logica().mostrata());
        EXPECT_EQ(f.txtCampo(1)->text(), QString::fromLatin1(c.mostrata));
        scrivi(f, 1, u"Cambiata"_s);
        f.cmdOK->click();
        EXPECT_TRUE(prompt.shown.isEmpty());
        const QString scelto = QString::fromLatin1(c.scelto);
        const QString gemella = scelto.endsWith(u' ') ? u"AB"_s : u"AB "_s;
        EXPECT_EQ(Ritorno(u"SELECT KQ11_Descrizione AS Ritorno FROM KQ11_NORME WHERE KQ11_Codice_KQ12 = ?"_s, {scelto})
                      .text(),
                  u"Cambiata"_s);
        EXPECT_EQ(Ritorno(u"SELECT KQ11_Descrizione AS Ritorno FROM KQ11_NORME WHERE KQ11_Codice_KQ12 = ?"_s, {gemella})
                      .text(),
                  QString::fromLatin1(c.gemella));
    }
}

// Two workstations edit one norm: each save writes what its clerk changed,
// never the other's values as they were when it loaded them.
TEST_P(NormeEditorTest, TwoWorkstationsEditingOneNormKeepEachOthersChanges)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione, KQ11_BonG, KQ11_flag1, "
                          "KQ11_ArrD, KQ11_flag2, KQ11_flag3, KQ11_NoBonLin, KQ11_SCABC) "
                          "VALUES ('T1', 'Prima', 3, 'V', 'V', 'I', 'P', 'F', ?)"_s,
                          {false}));
    frmGestNorme a, b;
    mostraCodice(a, u"T1"_s);
    mostraCodice(b, u"T1"_s);
    scrivi(a, 6, u"4"_s);
    a.casella(u"KQ11_SCABC"_s)->setChecked(true);
    a.OpArr[2]->setChecked(true);
    a.cmdOK->click();
    scrivi(b, 1, u"Seconda"_s);
    b.cmdOK->click();
    EXPECT_TRUE(prompt.shown.isEmpty());
    const Norma n = caricaNorma(u"T1"_s).value();
    EXPECT_EQ(n.Descrizione, u"Seconda"_s);
    EXPECT_EQ(n.BonG, Amount(4));
    EXPECT_TRUE(n.SCABC);
    EXPECT_EQ(n.flag1, u"C"_s);
}

// A norm just created holds its code alone while its clerk fills it in: a
// second workstation that opens and saves it meanwhile keeps what it wrote
// where the first clerk typed nothing, and is named where both did.
TEST_P(NormeEditorTest, ANewNormSavedElsewhereBeforeItsCreatorSavesKeepsBoth)
{
    frmGestNorme a, b;
    prompt.answer(Answer::Yes);
    mostraCodice(a, u"N3"_s);
    ASSERT_TRUE(a.logica().mostrata());
    mostraCodice(b, u"N3"_s);
    ASSERT_TRUE(b.logica().mostrata());
    scrivi(b, 1, u"Dalla seconda"_s);
    scrivi(b, 29, u"2"_s);
    b.cmdOK->click();
    ASSERT_TRUE(prompt.shown.size() == 1) << qPrintable(prompt.lastMessage());
    scrivi(a, 6, u"4"_s);
    scrivi(a, 29, u"3"_s);
    a.cmdOK->click();
    EXPECT_TRUE(prompt.lastMessage().contains(u": qui \"3\", registrato \"2\""_s)) << qPrintable(prompt.lastMessage());
    EXPECT_TRUE(a.logica().mostrata());
    a.cmdOK->click();
    const Norma n = caricaNorma(u"N3"_s).value();
    EXPECT_EQ(n.Descrizione, u"Dalla seconda"_s);
    EXPECT_EQ(n.BonG, Amount(4));
    EXPECT_EQ(n.BonxPnt, Amount(3));
    EXPECT_TRUE(n.CFLAG1);
}

// A column stored Null shows as the editor's default (an empty threshold
// saved as 999, "nessuna", an unticked box) and a save writes that default:
// when another workstation stores a value there meanwhile, a clerk who left
// the field alone keeps the other's value and is asked nothing.
TEST_P(NormeEditorTest, AFieldLeftAsShownKeepsWhatAnotherWorkstationStoredOverItsNull)
{
    const struct {
        const char *colonna;
        DbValue valore;
    } casi[] = {
        {"KQ11_Perc2", Amount(5)}, {"KQ11_BonP", Amount(2)}, {"KQ11_Num2", Amount(7)},
        {"KQ11_flag1", DbValue("C")}, {"KQ11_ArrD", DbValue("P")}, {"KQ11_flag2", DbValue("N")},
        {"KQ11_NoBonLin", DbValue("V")}, {"KQ11_CFLAG3", DbValue(true)},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.colonna);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ11_NORME"_s));
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione) VALUES ('T1', 'Prima')"_s));
        prompt.shown.clear();
        frmGestNorme f;
        mostraCodice(f, u"T1"_s);
        ASSERT_TRUE(f.logica().mostrata());
        const QString colonna = QString::fromLatin1(c.colonna);
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ11_NORME SET %1 = ?"_s.arg(colonna), {c.valore})); // the other workstation
        scrivi(f, 1, u"Seconda"_s);
        f.cmdOK->click();
        EXPECT_TRUE(prompt.shown.isEmpty()) << qPrintable(prompt.lastMessage());
        EXPECT_EQ(ContaRecord(u"SELECT * FROM KQ11_NORME WHERE KQ11_Descrizione = 'Seconda' AND %1 = ?"_s.arg(colonna),
                              {c.valore}),
                  1);
    }
}

// Both change one field: the second is told what the first stored under
// the field's caption, keeps what he typed, and writes it by saving again.
TEST_P(NormeEditorTest, TwoWorkstationsChangingOneFieldTellTheSecond)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione) VALUES ('T1', 'Prima')"_s));
    frmGestNorme a, b;
    mostraCodice(a, u"T1"_s);
    mostraCodice(b, u"T1"_s);
    scrivi(a, 1, u"Seconda"_s);
    a.cmdOK->click();
    scrivi(b, 1, u"Terza"_s);
    b.cmdOK->click();
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"L'altra postazione ha cambiato:\n"_s));
    EXPECT_TRUE(prompt.lastMessage().contains(u": qui \"Terza\", registrato \"Seconda\"\n"_s))
        << qPrintable(prompt.lastMessage());
    EXPECT_EQ(caricaNorma(u"T1"_s).value().Descrizione, u"Seconda"_s);
    EXPECT_TRUE(b.logica().mostrata());
    b.cmdOK->click();
    EXPECT_EQ(caricaNorma(u"T1"_s).value().Descrizione, u"Terza"_s);
}

// The stations number pieces from the norm's counters while the norm is
// shown here: a save must not put a counter back to what it read, or the
// next pieces take numbers already given. A counter the user typed is his,
// once he is told what it became meanwhile and saves again.
TEST_P(NormeEditorTest, CountersAdvancedMeanwhileAreKeptUnlessTyped)
{
    struct Caso {
        int campo;
        const char *colonna;
        const char *digitato; // nullptr: left as shown
        int atteso;
    } casi[] = {
        {39, "KQ11_conta", nullptr, 11},
        {43, "KQ11_conta2", nullptr, 21},
        {44, "KQ11_conta3", nullptr, 31},
        {39, "KQ11_conta", "5", 5},
        {44, "KQ11_conta3", "", 0},
    };
    for (const Caso &c : casi) {
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ11_NORME"_s));
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_conta, KQ11_conta2, KQ11_conta3) "
                              "VALUES ('C1', 10, 20, 30)"_s));
        frmGestNorme f;
        mostraCodice(f, u"C1"_s);
        ASSERT_TRUE(f.logica().mostrata());
        const QString colonna = QString::fromLatin1(c.colonna);
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ11_NORME SET %1 = %1 + 1"_s.arg(colonna))); // a station's piece
        scrivi(f, 1, u"Cambiata"_s);
        if (c.digitato)
            scrivi(f, c.campo, QString::fromLatin1(c.digitato));
        f.cmdOK->click();
        if (c.digitato) {
            EXPECT_TRUE(prompt.lastMessage().contains(
                u": qui \"%1\", registrato \"%2\""_s.arg(QString::fromLatin1(c.digitato)).arg(c.atteso == 5 ? 11 : 31)))
                << qPrintable(prompt.lastMessage());
            EXPECT_EQ(ContaRecord(u"SELECT * FROM KQ11_NORME WHERE KQ11_Descrizione = 'Cambiata'"_s), 0);
            f.cmdOK->click();
        }
        EXPECT_EQ(ContaRecord(u"SELECT * FROM KQ11_NORME WHERE KQ11_Descrizione = 'Cambiata' AND "_s
                              + u"COALESCE(%1, 0) = %2"_s.arg(colonna).arg(c.atteso)),
                  1)
            << c.colonna << " " << (c.digitato ? c.digitato : "untouched");
    }
}

TEST_P(NormeEditorTest, StoredFlagsSelectTheirOptionsByTheExactLetter)
{
    struct Caso {
        const char *flag1, *arrD, *flag2, *flag3;
        int opArr, opArrD;
        bool inv, noPeso;
    };
    const Caso casi[] = {
        {"C", "P", "N", "N", 2, 2, true, true},
        {"V", "V", "I", "P", 1, 1, false, false},
        {"F", "F", "N", "P", 0, 0, true, false},
        // Another letter case is another value: the stations round nothing on it.
        {"c", "p", "n", "n", 0, 0, false, false},
        {"v", "v", "I", "n", 0, 0, false, false},
    };
    int k = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(k);
        const QString codice = u"R%1"_s.arg(k++);
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_flag1, KQ11_ArrD, KQ11_flag2, KQ11_flag3) "
                              "VALUES (?, ?, ?, ?, ?)"_s,
                              {codice, QString::fromLatin1(c.flag1), QString::fromLatin1(c.arrD),
                               QString::fromLatin1(c.flag2), QString::fromLatin1(c.flag3)}));
        frmGestNorme f;
        mostraCodice(f, codice);
        ASSERT_TRUE(f.logica().mostrata());
        EXPECT_TRUE(f.OpArr[size_t(c.opArr)]->isChecked());
        EXPECT_TRUE(f.OpArrD[size_t(c.opArrD)]->isChecked());
        EXPECT_EQ(f.chkInv->isChecked(), c.inv);
        EXPECT_EQ(f.chkNoPeso->isChecked(), c.noPeso);
    }
}

TEST_P(NormeEditorTest, ANumberFieldWithTextIsRefusedAndTheInputKept)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione) VALUES ('T1', 'Prima')"_s));
    frmGestNorme f;
    mostraCodice(f, u"T1"_s);
    scrivi(f, 1, u"Seconda"_s);
    scrivi(f, 29, u"1,5x"_s);
    f.cmdOK->click();
    EXPECT_EQ(prompt.lastMessage(), u"Il campo \"Bon. per pnt.\" deve contenere un numero."_s);
    EXPECT_TRUE(f.logica().mostrata());
    EXPECT_EQ(f.txtCampo(1)->text(), u"Seconda"_s);
    EXPECT_EQ(caricaNorma(u"T1"_s)->Descrizione, u"Prima"_s);

    // A save the database refuses says so and keeps the norm on screen.
    scrivi(f, 29, u"1,5"_s);
    ASSERT_TRUE(EseguiSql(u"DROP TABLE KQ11_NORME"_s));
    f.cmdOK->click();
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Errore nel salvataggio della norma. ("_s));
    EXPECT_TRUE(f.logica().mostrata());
    EXPECT_EQ(f.txtCampo(1)->text(), u"Seconda"_s);
}

TEST_P(NormeEditorTest, TypedNumbersAreReadTheOneWay)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_BonP) VALUES ('R1', 7)"_s));
    frmGestNorme f;
    const struct {
        const char *digitato;
        const char *letto;
    } casi[] = {{"2.5", "2.5"}, {"2,5", "2.5"}, {" 0.45 ", "0.45"}, {"1.234,5", "1234.5"}, {"-3", "-3"}};
    for (const auto &c : casi) {
        mostraCodice(f, u"R1"_s);
        scrivi(f, 2, QString::fromLatin1(c.digitato));
        f.cmdOK->click();
        EXPECT_EQ(caricaNorma(u"R1"_s)->BonP, *Amount::fromDecimalString(QString::fromLatin1(c.letto))) << c.digitato;
    }

    // Not a number: refused with the field's name, everything typed kept
    // (blanks the save would fill included), nothing stored.
    for (const QString &testo : {u"abc"_s, u"1.2.3"_s, u"2,5,0"_s}) {
        mostraCodice(f, u"R1"_s);
        scrivi(f, 2, testo);
        scrivi(f, 10, u""_s);
        f.cmdOK->click();
        EXPECT_EQ(prompt.lastMessage(), u"Il campo \"Bonifico dif. \"P\"\" deve contenere un numero."_s) << testo.toStdString();
        EXPECT_TRUE(f.logica().mostrata());
        EXPECT_EQ(f.txtCampo(2)->text(), testo);
        EXPECT_EQ(f.txtCampo(10)->text(), u""_s);
        EXPECT_EQ(caricaNorma(u"R1"_s)->BonP, Amount(-3));
        f.cmdAnnulla->click();
    }
}

TEST_P(NormeEditorTest, AnOverLongCodeSetsNothingUp)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione) VALUES ('P1', 'Prima')"_s));
    frmGestNorme f;
    for (QPushButton *comando : {f.cmdNuovo, f.cmdDuplica}) {
        mostraCodice(f, u"P1"_s);
        scrivi(f, 1, u"in corso"_s);
        prompt.typeIn(u"NORM"_s);
        comando->click();
        EXPECT_EQ(prompt.lastMessage(), u"Il codice della norma può avere al massimo 3 caratteri."_s);
        EXPECT_EQ(f.txtCampo(0)->text(), u"P1"_s);
        EXPECT_EQ(f.txtCampo(1)->text(), u"in corso"_s);
        EXPECT_EQ(ContaRecord(u"SELECT * FROM KQ11_NORME"_s), 1);
        f.cmdAnnulla->click();
    }
    // A new code whose creation is declined leaves the shown norm alone too.
    mostraCodice(f, u"P1"_s);
    prompt.typeIn(u"P2"_s);
    prompt.answer(Answer::No);
    f.cmdNuovo->click();
    EXPECT_EQ(f.txtCampo(0)->text(), u"P1"_s);
    EXPECT_EQ(f.txtCampo(1)->text(), u"Prima"_s);
}

TEST_P(NormeEditorTest, DuplicateCopiesTheStoredSourceButNotItsCounters)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione, KQ11_BonG, KQ11_carte5, "
                          "KQ11_PSP, KQ11_PSP2, KQ11_VJTIPO, KQ11_CFLAG9, KQ11_flag30, KQ11_conta, KQ11_FCONTA, "
                          "KQ11_conta2, KQ11_conta3, KQ11_CONTEST, KQ11_boncon, KQ11_maggiora, KQ11_NoBon, "
                          "KQ11_SC5, KQ11_GestComponenti) "
                          "VALUES ('SRC', 'Sorgente', 3, '7', 'BSK', 'P2', 'EURO', ?, ?, 10, ?, 20, 30, 'SRC', ?, 5, 2, ?, ?)"_s,
                          {true, true, true, true, true, true}));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12) VALUES ('OLD')"_s));
    frmGestNorme f;

    // With no norm shown nothing is asked.
    f.cmdDuplica->click();
    EXPECT_TRUE(prompt.shown.isEmpty());

    mostraCodice(f, u"SRC"_s);
    scrivi(f, 1, u"non salvata"_s);
    // To an existing code: refused, the shown norm unchanged.
    prompt.typeIn(u"old"_s);
    f.cmdDuplica->click();
    EXPECT_EQ(prompt.lastMessage(), u"Esiste già una norma con il codice desiderato"_s);
    EXPECT_EQ(f.txtCampo(1)->text(), u"non salvata"_s);

    prompt.typeIn(u" CPY "_s);
    f.cmdDuplica->click();
    ASSERT_TRUE(f.logica().mostrata());
    EXPECT_EQ(f.txtCampo(0)->text(), u"CPY"_s);
    EXPECT_EQ(f.txtCampo(1)->text(), u"Sorgente"_s); // the stored value, not the unsaved one

    const Norma c = caricaNorma(u"CPY"_s).value();
    EXPECT_EQ(c.Codice_KQ12, u"CPY"_s);
    EXPECT_EQ(c.BonG, Amount(3));
    EXPECT_EQ(c.carte5, u"7"_s);
    EXPECT_EQ(c.PSP, u"BSK"_s);
    EXPECT_EQ(c.PSP2, u"P2"_s);
    EXPECT_EQ(c.VJTIPO, u"EURO"_s);
    EXPECT_TRUE(c.CFLAG9);
    EXPECT_EQ(ContaRecord(u"SELECT * FROM KQ11_NORME WHERE KQ11_Codice_KQ12 = 'CPY' AND KQ11_flag30 = ?"_s, {true}), 1);
    EXPECT_EQ(c.conta, Amount());
    EXPECT_EQ(c.conta2, Amount());
    EXPECT_EQ(c.conta3, Amount());
    EXPECT_EQ(c.CONTEST, u""_s);
    EXPECT_EQ(c.maggiora, Amount());
    EXPECT_EQ(c.NoBon, Amount());
    EXPECT_FALSE(c.FCONTA || c.boncon || c.SC5 || c.GestComponenti);
    EXPECT_EQ(caricaNorma(u"SRC"_s)->Descrizione, u"Sorgente"_s);
}

TEST_P(NormeEditorTest, DeleteAsksAndNoKeepsTheEdits)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12) VALUES ('D1')"_s));
    frmGestNorme f;
    mostraCodice(f, u"D1"_s);
    scrivi(f, 1, u"non salvata"_s);
    prompt.answer(Answer::No);
    f.cmdElimina->click();
    EXPECT_EQ(prompt.lastMessage(), u"Sei sicuro di voler eliminare la norma corrente?"_s);
    EXPECT_TRUE(f.logica().mostrata());
    EXPECT_EQ(f.txtCampo(0)->text(), u"D1"_s);
    EXPECT_EQ(f.txtCampo(1)->text(), u"non salvata"_s);
    EXPECT_TRUE(caricaNorma(u"D1"_s));

    prompt.answer(Answer::Yes);
    f.cmdElimina->click();
    EXPECT_FALSE(f.logica().mostrata());
    EXPECT_EQ(f.txtCampo(1)->text(), u""_s);
    EXPECT_FALSE(caricaNorma(u"D1"_s));
}

// Another workstation changes the norm while the question is on screen:
// the Yes deletes nothing and says what changed, the norm still shown. A
// counter a station moved meanwhile is no change of the norm's rules.
TEST_P(NormeEditorTest, ANormChangedWhileTheDeleteQuestionIsOpenIsNotDeleted)
{
    const struct {
        const char *nome;
        const char16_t *sql;
        const char16_t *detto; // nullptr: deleted
    } casi[] = {
        {"description changed", u"UPDATE KQ11_NORME SET KQ11_Descrizione = 'Altra'",
         u"L'altra postazione ha cambiato:\nDescrizione: qui \"Prima\", registrato \"Altra\"\nLa norma non è "
         u"stata eliminata."},
        {"counter moved by a station", u"UPDATE KQ11_NORME SET KQ11_conta = 8", nullptr},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ11_NORME"_s));
        ASSERT_TRUE(EseguiSql(
            u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione, KQ11_conta) VALUES ('D2', 'Prima', 7)"_s));
        frmGestNorme f;
        mostraCodice(f, u"D2"_s);
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.text == u"Sei sicuro di voler eliminare la norma corrente?"_s) {
                ASSERT_TRUE(EseguiSql(QString::fromUtf16(c.sql)));
            }
        };
        prompt.answer(Answer::Yes);
        f.cmdElimina->click();
        prompt.whileShown = nullptr;
        if (c.detto) {
            EXPECT_EQ(prompt.lastMessage(), QString::fromUtf16(c.detto));
            EXPECT_TRUE(f.logica().mostrata());
            EXPECT_EQ(f.txtCampo(0)->text(), u"D2"_s);
            EXPECT_TRUE(caricaNorma(u"D2"_s));
        } else {
            EXPECT_FALSE(f.logica().mostrata());
            EXPECT_FALSE(caricaNorma(u"D2"_s));
        }
    }
}

// Esc (and the window's close button) leave the editor, never over a
// norm's edits not saved: the clerk saves them or drops them with "Annulla".
TEST_P(NormeEditorTest, EscNeverDropsANormsEdits)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione) VALUES ('E1', 'Prima')"_s));
    const struct Caso {
        const char *nome;
        std::function<void(frmGestNorme &)> poi; // after an edit of the description
        bool resta;
    } casi[] = {
        {"edit left as typed", [](frmGestNorme &) {}, true},
        {"edit dropped by Annulla", [](frmGestNorme &f) { f.cmdAnnulla->click(); }, false},
        {"edit saved", [](frmGestNorme &f) { f.cmdOK->click(); }, false},
        {"delete answered No", [this](frmGestNorme &f) {
             prompt.answer(Answer::No);
             f.cmdElimina->click();
         }, true},
        {"copy to a code in use refused", [this](frmGestNorme &f) {
             prompt.typeIn(u"E1"_s);
             f.cmdDuplica->click();
         }, true},
        {"copy cancelled", [this](frmGestNorme &f) {
             prompt.typeIn(std::nullopt);
             f.cmdDuplica->click();
         }, true},
        {"new code cancelled", [this](frmGestNorme &f) {
             prompt.typeIn(std::nullopt);
             f.cmdNuovo->click();
         }, true},
        {"search cancelled", [](frmGestNorme &f) { f.cmdRicerca->click(); }, true},
        {"another norm shown by Nuova", [this](frmGestNorme &f) {
             prompt.typeIn(u"E2"_s);
             f.cmdNuovo->click();
         }, false},
    };
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione) VALUES ('E2', 'Altra')"_s));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        frmGestNorme f;
        f.show();
        mostraCodice(f, u"E1"_s);
        ASSERT_TRUE(f.logica().mostrata());
        scrivi(f, 1, QString::fromLatin1(c.nome)); // never the stored text
        c.poi(f);
        GuardiaUscita::di(&f)->premiEsc();
        EXPECT_EQ(f.isVisible(), c.resta);
    }
    // Only a code typed to look a norm up: Esc leaves.
    frmGestNorme f;
    f.show();
    f.txtCampo(0)->setText(u"E1"_s);
    GuardiaUscita::di(&f)->premiEsc();
    EXPECT_FALSE(f.isVisible());
}

TEST_P(NormeEditorTest, WithNoNormShownDuplicateAndSaveDoNothing)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione) VALUES ('E1', 'Prima')"_s));
    frmGestNorme f;
    scrivi(f, 0, u"E1"_s);
    scrivi(f, 1, u"mai mostrata"_s);
    prompt.typeIn(u"E2"_s);
    f.cmdDuplica->click();
    f.cmdOK->click();
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_FALSE(f.logica().mostrata());
    EXPECT_EQ(ContaRecord(u"SELECT * FROM KQ11_NORME"_s), 1);
    EXPECT_EQ(caricaNorma(u"E1"_s)->Descrizione, u"Prima"_s);
}

TEST_P(NormeEditorTest, LookUpsFillTheirFields)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione) VALUES ('L1', 'Cercata')"_s));
    frmGestNorme f;
    ricerche.risposte << u"L1"_s;
    f.cmdRicerca->click();
    ASSERT_TRUE(f.logica().mostrata());
    EXPECT_EQ(f.txtCampo(1)->text(), u"Cercata"_s);
    EXPECT_EQ(ricerche.richieste.last().pCaption, u"Trova Norma"_s);
    EXPECT_EQ(ricerche.richieste.last().pCampoRitorno, u"Codice"_s);

    ricerche.scelte << 7 << 12 << 4;
    f.cmdcercastamp[1]->click();
    f.cmdcercacart[4]->click();
    f.cmdcercacrits->click();
    EXPECT_EQ(f.txtCampo(57)->text(), u"7"_s);
    EXPECT_EQ(f.txtCampo(55)->text(), u"12"_s);
    EXPECT_EQ(f.txtCampo(28)->text(), u"4"_s);
    // A choice dialog closed without a choice leaves its field alone.
    const QString bonifico = f.txtCampo(27)->text();
    for (QPushButton *b : {f.cmdcercacrits, f.cmdcercabon, f.cmdcercacart[4], f.cmdcercastamp[1]})
        b->click();
    EXPECT_EQ(f.txtCampo(28)->text(), u"4"_s);
    EXPECT_EQ(f.txtCampo(55)->text(), u"12"_s);
    EXPECT_EQ(f.txtCampo(57)->text(), u"7"_s);
    EXPECT_EQ(f.txtCampo(27)->text(), bonifico);

    // Cancelled group searches leave their fields alone.
    scrivi(f, 26, u"A"_s);
    f.cmdcercagruppo->click();
    EXPECT_EQ(f.txtCampo(26)->text(), u"A"_s);
    EXPECT_EQ(ricerche.richieste.last().pCaption, u"Trova Gruppo Difetti"_s);
    ricerche.risposte << u"TIN"_s;
    f.CmdGruppoLav->click();
    EXPECT_EQ(f.txtCampo(31)->text(), u"TIN"_s);
}

// A pick wider than its column (a defect group of three letters, a label
// layout or printer past 99) shows whole and is refused by the save, where
// the box cut it and the norm was stored with another group or layout.
TEST_P(NormeEditorTest, APickWiderThanItsColumnIsShownWholeAndRefused)
{
    struct Caso {
        const char *nome;
        int campo, larghezza;
        const char16_t *scelto;
        const char16_t *messaggio;
        std::function<void(frmGestNorme &, test::RicercheScriptate &)> cerca;
    };
    const Caso casi[] = {
        {"defect group", 26, 1, u"ABC", u"Il campo \"Gruppo Dif.\" può contenere al massimo 1 caratteri.",
         [](frmGestNorme &f, test::RicercheScriptate &r) {
             r.risposte << u"ABC"_s;
             f.cmdcercagruppo->click();
         }},
        {"label layout", 51, 2, u"100", u"Il campo \"Cartellini\" può contenere al massimo 2 caratteri.",
         [](frmGestNorme &f, test::RicercheScriptate &r) {
             r.scelte << 100;
             f.cmdcercacart[0]->click();
         }},
        {"printer", 56, 2, u"123", u"Il campo \"Stampante\" può contenere al massimo 2 caratteri.",
         [](frmGestNorme &f, test::RicercheScriptate &r) {
             r.scelte << 123;
             f.cmdcercastamp[0]->click();
         }},
    };
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione, KQ11_GruppoDif, KQ11_carte1, "
                          "KQ11_st1) VALUES ('W1', 'Prima', 'A', '1', '2')"_s));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        frmGestNorme f;
        mostraCodice(f, u"W1"_s);
        c.cerca(f, ricerche);
        EXPECT_EQ(f.txtCampo(c.campo)->text(), QString::fromUtf16(c.scelto));
        f.cmdOK->click();
        EXPECT_EQ(prompt.lastMessage(), QString::fromUtf16(c.messaggio));
        const Norma n = caricaNorma(u"W1"_s).value();
        EXPECT_EQ(QStringList({n.GruppoDif, n.carte1, n.st1}), QStringList({u"A"_s, u"1"_s, u"2"_s}));
        // Typing still stops at the column's width.
        f.txtCampo(c.campo)->clear();
        QTest::keyClicks(f.txtCampo(c.campo), u"9999"_s);
        EXPECT_EQ(f.txtCampo(c.campo)->text().size(), c.larghezza);
    }
}

TEST_P(NormeEditorTest, SettingsShowFramesAndLockThePercentageIncrease)
{
    {
        frmGestNorme f;
        EXPECT_TRUE(f.frmVarie->isHidden());
        EXPECT_TRUE(f.FrmWJ->isHidden());
        EXPECT_TRUE(f.frmlunminima->isHidden());
        EXPECT_TRUE(f.casella(u"KQ11_flag18"_s)->isHidden());
        EXPECT_TRUE(f.txtCampo(40)->isEnabled());
    }
    m_folder->write(u"zerirad.ini"_s, "[Norme]\r\nBagno1=s\r\nVideoJet=S\r\nLunMinima=s\r\n[Varie]\r\nVarAlt=s\r\n");
    m_folder->write(u"tarno.ini"_s, "[Varie]\r\nMaggiorazione=S\r\n");
    frmGestNorme f;
    EXPECT_FALSE(f.frmVarie->isHidden());
    EXPECT_TRUE(f.FrmWJ->isHidden()); // "S" is not "s"
    EXPECT_FALSE(f.frmlunminima->isHidden());
    EXPECT_FALSE(f.casella(u"KQ11_flag18"_s)->isHidden());
    EXPECT_FALSE(f.txtCampo(40)->isEnabled());

    // A tarno.ini that cannot be read may be the one that locks the
    // percentage increase: it stays locked, and the clerk is told why.
    QFile::remove(m_folder->file(u"tarno.ini"_s));
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"tarno.ini"_s));
    const qsizetype mostrati = prompt.messages().size();
    frmGestNorme g;
    EXPECT_FALSE(g.txtCampo(40)->isEnabled());
    ASSERT_EQ(prompt.messages().size(), mostrati + 1);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere "_s)) << prompt.lastMessage().toStdString();
    EXPECT_TRUE(prompt.lastMessage().contains(u"tarno.ini"_s, Qt::CaseInsensitive));
    EXPECT_FALSE(g.frmlunminima->isHidden()); // zerirad.ini still read
}

// The profile grading's codes have four characters: the editor's box takes
// them, the norm stores them and a piece of the norm grades by the profile
// (5 defects on 50 m: 10 per 100 m, grade 4).
TEST_P(NormeEditorTest, AFourCharacterProfileCodeIsSavedAndGrades)
{
    frmGestNorme f;
    prompt.answer(Answer::Yes);
    mostraCodice(f, u"QZ"_s);
    ASSERT_TRUE(f.logica().mostrata());
    QTest::keyClicks(f.txtCampo(25), u"Quzo"_s);
    EXPECT_EQ(f.txtCampo(25)->text(), u"Quzo"_s);
    f.cmdOK->click();
    EXPECT_FALSE(f.logica().mostrata()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(caricaNorma(u"QZ"_s)->PSP, u"Quzo"_s);

    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_NORMA) VALUES ('2400001', 'QZ')"_s));
    PezzaStazione p;
    p.dispo = u"2400001"_s;
    p.progressivo = u"1"_s;
    p.mtLordi = Amount(50);
    p.numDifP = Amount(5);
    for (DbValue *c : {&p.numDifM, &p.numDifG, &p.numDifS, &p.numDifK})
        *c = Amount();
    EXPECT_EQ(ValutazioneStazione(p, conn()).CalcolaScelta(), Amount(4));
    p.commento = u"*227"_s;
    EXPECT_EQ(ValutazioneStazione(p, conn()).CalcolaScelta(), Amount(6));
}

// A database made when the profile code held three characters is widened
// by the set-up (the schema brought up to date), its norms kept.
TEST_P(NormeEditorTest, TheSetUpWidensANarrowProfileCode)
{
    TableDef vecchia = *SchemaRegistry::instance().table(u"KQ11_NORME"_s);
    for (ColumnDef &c : vecchia.columns)
        if (c.name == u"KQ11_PSP"_s)
            c.width = 3;
    ASSERT_TRUE(EseguiSql(SchemaRegistry::dropStatement(vecchia, engine())));
    for (const QString &sql : SchemaRegistry::createStatements(vecchia, engine()))
        ASSERT_TRUE(EseguiSql(sql)) << sql.toStdString();
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione, KQ11_PSP) "
                          "VALUES ('N1', 'Prima', 'BSK')"_s));
    const RecordWriter norme(u"KQ11_NORME"_s);
    // The narrow column refuses the code (the database's own check).
    EXPECT_FALSE(EseguiSql(u"UPDATE KQ11_NORME SET KQ11_PSP = 'Quzo'"_s));

    QStringList errori;
    const QString gruppo = vecchia.group;
    ASSERT_TRUE(SchemaRegistry::instance().ensure(conn(), gruppo, &errori)) << errori.join(u'\n').toStdString();
    EXPECT_TRUE(norme.update(conn(), {{u"KQ11_PSP"_s, u"Quzo"_s}}, u"KQ11_Codice_KQ12 = ?"_s, {u"N1"_s}).ok);
    const Norma n = caricaNorma(u"N1"_s).value();
    EXPECT_EQ(n.PSP, u"Quzo"_s);
    EXPECT_EQ(n.Descrizione, u"Prima"_s);
    // Still refused beyond the declared width, and a second set-up changes nothing.
    EXPECT_FALSE(EseguiSql(u"UPDATE KQ11_NORME SET KQ11_PSP = 'ABCDEFGHIJK'"_s));
    ASSERT_TRUE(SchemaRegistry::instance().ensure(conn(), gruppo, &errori)) << errori.join(u'\n').toStdString();
    EXPECT_EQ(caricaNorma(u"N1"_s)->PSP, u"Quzo"_s);
}

TZ_INSTANTIATE_DB_TEST(NormeEditorTest);

TEST(SwitchNorme, TheSwitchesOpenTheTwoEditors)
{
    registerQualityArea();
    for (const auto &[sw, form] : {std::pair{u"/NORME"_s, u"frmGestNorme"_s}, std::pair{u" /clinorm "_s, u"FrmCliNorm"_s}}) {
        const Launch l = resolveSwitch(sw);
        EXPECT_EQ(l.target, form);
        EXPECT_TRUE(FormRegistry::instance().hasForm(l.target));
    }
}

} // namespace
} // namespace tz
