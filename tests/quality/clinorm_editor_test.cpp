#include "clinormeditor.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace clinormtest;

TEST_P(CliNormEditorTest, ANewCustomerIsSavedAndReadBack)
{
    ASSERT_NE(FormRegistry::instance().create(u"FrmCliNorm"_s), nullptr);
    FrmCliNorm f;
    EXPECT_FALSE(f.txtCampo(0)->isReadOnly());
    EXPECT_TRUE(f.txtCampo(1)->isReadOnly());

    f.cmdInternav[3]->click(); // "&Nuovo"
    EXPECT_EQ(f.lblOperazione->text(), u"Inserimento"_s);
    carica(f, u" 4711 "_s);
    EXPECT_TRUE(prompt.shown.isEmpty()); // no question after "&Nuovo"
    EXPECT_TRUE(f.txtCampo(0)->isReadOnly());
    EXPECT_FALSE(f.txtCampo(1)->isReadOnly());
    EXPECT_EQ(f.txtCampo(19)->text(), u"prezzo standard"_s);
    for (QComboBox *c : f.cmbLingua)
        EXPECT_EQ(c->currentText(), u"Italiano"_s);

    scrivi(f, 1, u"N1"_s);
    scrivi(f, 17, u"12,5"_s);
    scrivi(f, 50, u"   "_s);
    scrivi(f, 7, u" nota laboratorio "_s);
    emit f.cmbStampa1->activated(0);
    f.chkYard->setChecked(true);
    f.chkCont[1]->click();
    f.chkCont[3]->click();
    EXPECT_FALSE(f.chkCont[1]->isChecked()); // the numbering options exclude each other
    f.cmbLingua[1]->setCurrentIndex(2);
    f.cmbPL[1]->setCurrentIndex(11);
    f.casellaPreset(3, 12)->setChecked(true);
    f.casellaPreset(1, 32)->setChecked(true);
    f.chkPL1F75->setChecked(true);
    f.cmdInternav[0]->click(); // "&Registra"

    EXPECT_EQ(f.lblOperazione->text(), u""_s);
    EXPECT_EQ(f.txtCampo(0)->text(), u""_s);
    EXPECT_EQ(f.txtCampo(1)->text(), u""_s);
    EXPECT_FALSE(f.txtCampo(0)->isReadOnly());
    EXPECT_EQ(f.cmbPL[1]->currentIndex(), 0);
    // The preset boxes keep showing the stored row.
    EXPECT_TRUE(f.casellaPreset(3, 12)->isChecked());

    const CliNorm r = caricaCliNorm(4711).value();
    EXPECT_EQ(r.CodNorm_KQ11, u"N1"_s);
    EXPECT_EQ(r.prezzo(2), *Amount::fromDecimalString(u"12.5"));
    EXPECT_EQ(r.prezzo(1), Amount());
    EXPECT_EQ(r.descPrezzo(1), u"prezzo standard"_s);
    EXPECT_EQ(r.NOTELABO, u"nota laboratorio"_s);
    EXPECT_EQ(righe(u"KQ12_NOTELABO = ?"_s, {u" nota laboratorio "_s}), 1); // notes as typed
    EXPECT_EQ(righe(u"KQ12_CLIFAT IS NULL"_s), 1);
    EXPECT_EQ(r.STAMPA1, u"     "_s);
    EXPECT_EQ(r.Yard, u"Y"_s);
    EXPECT_EQ(r.ATTCONT, u"Q"_s);
    EXPECT_EQ(r.Lingua, u"0"_s);
    EXPECT_EQ(r.Lingua2, u"2"_s);
    EXPECT_EQ(r.preset(2).TP, 11);
    EXPECT_EQ(r.preset(1).TP, 0);
    EXPECT_TRUE(r.preset(3).flag(12));
    EXPECT_TRUE(r.preset(1).flag(32));
    EXPECT_FALSE(r.preset(1).flag(33));
    EXPECT_TRUE(r.PL1F75);
    EXPECT_EQ(r.NOFOR, u""_s);
    EXPECT_EQ(r.KIT, u""_s);
    // Outside the mill the delivered-goods option is neither shown nor written.
    EXPECT_TRUE(f.chkfatcon->isHidden());
    EXPECT_EQ(righe(u"KQ12_FATCON IS NULL"_s), 1);
}

TEST_P(CliNormEditorTest, ALoadShowsTheRowAndASaveUpdatesIt)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11, KQ12_PREZZO, KQ12_PREZZO2, "
                          "KQ12_PREZZO3, KQ12_PREZZO4, KQ12_DESCPREZZO4, KQ12_STAMPA1, KQ12_STAMPA2, KQ12_ATTCONT, "
                          "KQ12_NOFOR, KQ12_Lingua, KQ12_Lingua3, KQ12_PL2TP, KQ12_FATCON, KQ12_CLIFAT, KQ12_PL4F20) "
                          "VALUES (12, 'AB', 0, 0, -1, 7.5, ' quarto ', '     ', 'DIFE2', 'E', 'N', '-1', '4', 5, 1, '900', ?)"_s,
                          {true}));
    FrmCliNorm f;
    prompt.answer(Answer::No); // must not be asked
    carica(f, u"012"_s);
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(f.txtCampo(0)->isReadOnly()); // still in edit mode
    EXPECT_EQ(f.txtCampo(1)->text(), u"AB"_s);
    EXPECT_EQ(f.txtCampo(3)->text(), u"0"_s);   // price 1: 0 shows 0
    EXPECT_EQ(f.txtCampo(17)->text(), u""_s);   // prices 2..15: 0 or less show empty
    EXPECT_EQ(f.txtCampo(18)->text(), u""_s);
    EXPECT_EQ(f.txtCampo(32)->text(), u"7,5"_s);
    EXPECT_EQ(f.txtCampo(34)->text(), u"quarto"_s);
    EXPECT_EQ(f.txtCampo(2)->text(), u""_s);    // Null counter
    EXPECT_EQ(f.txtCampo(14)->text(), u"     "_s);
    EXPECT_EQ(f.cmbStampa1->currentIndex(), 0);
    EXPECT_EQ(f.cmbStampa2->currentIndex(), 2);
    EXPECT_TRUE(f.chkCont[2]->isChecked());
    EXPECT_TRUE(f.chkNofor->isChecked());
    EXPECT_EQ(f.cmbLingua[0]->currentIndex(), -1);
    EXPECT_EQ(f.cmbLingua[1]->currentIndex(), 0); // a Null language reads "Italiano"
    EXPECT_EQ(f.cmbLingua[2]->currentIndex(), 4);
    EXPECT_EQ(f.cmbPL[1]->currentIndex(), 5);
    EXPECT_TRUE(f.casellaPreset(4, 20)->isChecked());

    scrivi(f, 8, u"amministrazione"_s);
    scrivi(f, 50, u""_s);
    f.cmdInternav[0]->click();
    EXPECT_EQ(righe(), 1);
    const CliNorm r = caricaCliNorm(12).value();
    EXPECT_EQ(r.NOTEAMMI, u"amministrazione"_s);
    EXPECT_EQ(r.Lingua, u"-1"_s);
    EXPECT_EQ(r.Lingua2, u"0"_s);
    EXPECT_EQ(r.Lingua3, u"4"_s);
    EXPECT_EQ(r.prezzo(3), Amount()); // an empty price field is stored as 0
    EXPECT_EQ(r.prezzo(4), *Amount::fromDecimalString(u"7.5"));
    EXPECT_EQ(r.STAMPA2, u"DIFE2"_s);
    EXPECT_EQ(r.ATTCONT, u"E"_s);
    EXPECT_EQ(r.FATCON, 1); // kept: not this mill's option
    EXPECT_EQ(r.CLIFAT, u""_s);
    EXPECT_TRUE(r.preset(4).flag(20));
}

// Norms kept under both spellings ("N7" and "N7 ", two norms): a save
// that did not touch a norm field leaves the customer on the norm he had,
// the default and each alternative, whichever spelling it is.
TEST_P(CliNormEditorTest, ANormFieldLeftAloneKeepsItsSpelling)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12) VALUES ('N7'), ('N7 ')"_s));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11, KQ12_Norm2, KQ12_Norm3, "
                          "KQ12_Norm4) VALUES (12, 'N7 ', 'N7 ', 'N7', 'N7 ')"_s));
    FrmCliNorm f;
    carica(f, u"12"_s);
    scrivi(f, 8, u"amministrazione"_s);
    scrivi(f, 43, u"N7"_s); // norm 4 retyped without the blank: the other norm
    f.cmdInternav[0]->click();
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.lastMessage().toStdString();
    const struct {
        const char *colonna, *attesa;
    } casi[] = {{"KQ12_CodNorm_KQ11", "N7 "},
                {"KQ12_Norm2", "N7 "},
                {"KQ12_Norm3", "N7"},
                {"KQ12_Norm4", "N7"},
                {"KQ12_NOTEAMMI", "amministrazione"}};
    for (const auto &c : casi)
        EXPECT_EQ(Ritorno(u"SELECT %1 AS Ritorno FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = 12"_s.arg(
                              QString::fromLatin1(c.colonna)))
                      .text(),
                  QString::fromLatin1(c.attesa))
            << c.colonna;
}

// A box's letter another writer stored in lower case is the same letter to
// every query: the box shows ticked, and a save leaves the option on.
TEST_P(CliNormEditorTest, ALetterStoredInLowerCaseTicksItsBoxAndSurvivesTheSave)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11, KQ12_Yard, KQ12_NOFOR, "
                          "KQ12_NONUMFT, KQ12_ATTCONT, KQ12_KIT, KQ12_NUMCOMP, KQ12_FLARTCLI) "
                          "VALUES (3, 'C', 'y', 'n', 'n', 'a', 'k', 'c', 'a')"_s));
    FrmCliNorm f;
    carica(f, u"3"_s);
    const struct {
        const char *nome;
        QCheckBox *casella;
        QString CliNorm::*colonna;
        const char16_t *salvata;
    } casi[] = {
        {"KQ12_Yard", f.chkYard, &CliNorm::Yard, u"Y"},       {"KQ12_NOFOR", f.chkNofor, &CliNorm::NOFOR, u"N"},
        {"KQ12_NONUMFT", f.chkNoNumFT, &CliNorm::NONUMFT, u"N"}, {"KQ12_ATTCONT", f.chkCont[1], &CliNorm::ATTCONT, u"A"},
        {"KQ12_KIT", f.chkKit, &CliNorm::KIT, u"K"},          {"KQ12_NUMCOMP", f.chkNumComp, &CliNorm::NUMCOMP, u"C"},
        {"KQ12_FLARTCLI", f.flartcli, &CliNorm::FLARTCLI, u"A"},
    };
    for (const auto &c : casi)
        EXPECT_TRUE(c.casella->isChecked()) << c.nome;
    f.cmdInternav[0]->click();
    const CliNorm r = caricaCliNorm(3).value();
    for (const auto &c : casi)
        EXPECT_EQ((r.*c.colonna).toUpper(), QString::fromUtf16(c.salvata)) << c.nome;
}

// The stations and the numbering exporter advance the customer's piece
// counter while the form shows the customer: a save must not put it back to
// what was read, or the next pieces repeat numbers. A counter the user
// typed is his, once he is told what it became meanwhile and saves again.
TEST_P(CliNormEditorTest, ACounterAdvancedMeanwhileIsKeptUnlessTyped)
{
    struct Caso {
        const char *digitato; // nullptr: left as shown
        int atteso;
    } casi[] = {{nullptr, 42}, {"5", 5}, {"", 0}};
    for (const Caso &c : casi) {
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ12_CliNorm"_s));
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11, KQ12_CONTA) "
                              "VALUES (12, 'AB', 41)"_s));
        FrmCliNorm f;
        carica(f, u"12"_s);
        ASSERT_EQ(f.txtCampo(2)->text(), u"41"_s);
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ12_CliNorm SET KQ12_CONTA = KQ12_CONTA + 1"_s)); // a piece numbered
        scrivi(f, 8, u"amministrazione"_s);
        if (c.digitato)
            scrivi(f, 2, QString::fromLatin1(c.digitato));
        f.cmdInternav[0]->click();
        if (c.digitato) {
            EXPECT_TRUE(prompt.lastMessage().contains(u"CONTA: qui \"%1\", registrato \"42\""_s.arg(c.atteso)))
                << qPrintable(prompt.lastMessage());
            EXPECT_EQ(caricaCliNorm(12).value().NOTEAMMI, QString());
            EXPECT_EQ(f.txtCampo(2)->text(), QString::fromLatin1(c.digitato));
            f.cmdInternav[0]->click();
        }
        const CliNorm r = caricaCliNorm(12).value();
        EXPECT_EQ(r.NOTEAMMI, u"amministrazione"_s);
        EXPECT_EQ(r.CONTA, Amount(c.atteso)) << (c.digitato ? c.digitato : "untouched");
    }
}

// Two workstations edit one customer: each save writes what its clerk
// changed, never the other's values as they were when it loaded them.
TEST_P(CliNormEditorTest, TwoWorkstationsEditingOneCustomerKeepEachOthersChanges)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11, KQ12_PREZZO2, KQ12_Yard, "
                          "KQ12_PL2F11) VALUES (12, 'AB', 3, 'M', ?)"_s,
                          {false}));
    FrmCliNorm a, b;
    carica(a, u"12"_s);
    carica(b, u"12"_s);
    scrivi(a, 17, u"5"_s);
    a.chkYard->setChecked(true);
    a.casellaPreset(2, 11)->setChecked(true);
    a.cmdInternav[0]->click();
    scrivi(b, 1, u"CD"_s);
    b.cmdInternav[0]->click();
    EXPECT_TRUE(prompt.shown.isEmpty());
    const CliNorm r = caricaCliNorm(12).value();
    EXPECT_EQ(r.CodNorm_KQ11, u"CD"_s);
    EXPECT_EQ(r.prezzo(2), Amount(5));
    EXPECT_EQ(r.Yard, u"Y"_s);
    EXPECT_TRUE(r.preset(2).flag(11));
    EXPECT_EQ(righe(), 1);
}

// A column stored Null shows as the form's default ("Italiano", an empty
// price, "M") and a save writes that default: when another workstation
// stores a value there meanwhile, a clerk who left the field alone keeps
// the other's value and is asked nothing.
TEST_P(CliNormEditorTest, AFieldLeftAsShownKeepsWhatAnotherWorkstationStoredOverItsNull)
{
    const struct {
        const char *colonna;
        const char *valore;
    } casi[] = {
        {"KQ12_PREZZO", "5"},   {"KQ12_PREZZO2", "4"}, {"KQ12_Lingua2", "'1'"},
        {"KQ12_PL1TP", "3"},    {"KQ12_Yard", "'Y'"},  {"KQ12_ATTCONT", "'S'"},
        {"KQ12_DESCPREZZO", "'listino'"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.colonna);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ12_CliNorm"_s));
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11) VALUES (12, 'AB')"_s));
        prompt.shown.clear();
        FrmCliNorm f;
        carica(f, u"12"_s);
        const QString colonna = QString::fromLatin1(c.colonna), valore = QString::fromLatin1(c.valore);
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ12_CliNorm SET %1 = %2"_s.arg(colonna, valore))); // the other workstation
        scrivi(f, 8, u"amministrazione"_s);
        f.cmdInternav[0]->click();
        EXPECT_TRUE(prompt.shown.isEmpty()) << qPrintable(prompt.lastMessage());
        EXPECT_EQ(righe(u"KQ12_NOTEAMMI = 'amministrazione' AND %1 = %2"_s.arg(colonna, valore)), 1);
    }
    // The same save refused over a field both changed: saved again, it
    // still leaves the other's value where the form shows its default.
    ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ12_CliNorm"_s));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11) VALUES (12, 'AB')"_s));
    prompt.shown.clear();
    FrmCliNorm f;
    carica(f, u"12"_s);
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ12_CliNorm SET KQ12_PREZZO = 5, KQ12_NOTEAMMI = 'altra'"_s));
    scrivi(f, 8, u"amministrazione"_s);
    f.cmdInternav[0]->click();
    EXPECT_TRUE(prompt.lastMessage().contains(u"NOTEAMMI: qui \"amministrazione\", registrato \"altra\""_s))
        << qPrintable(prompt.lastMessage());
    EXPECT_FALSE(prompt.lastMessage().contains(u"PREZZO"_s)) << qPrintable(prompt.lastMessage());
    f.cmdInternav[0]->click();
    EXPECT_EQ(righe(u"KQ12_NOTEAMMI = 'amministrazione' AND KQ12_PREZZO = 5"_s), 1);
}

// Both change one field: the second is told what the first stored, keeps
// what he typed, and writes it by saving again; the same value typed by
// both is no change of the other's.
TEST_P(CliNormEditorTest, TwoWorkstationsChangingOneFieldTellTheSecond)
{
    const struct {
        const char *secondo;
        bool avvisato;
    } casi[] = {{"7", true}, {"5", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.secondo);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ12_CliNorm"_s));
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11, KQ12_PREZZO2) "
                              "VALUES (12, 'AB', 3)"_s));
        prompt.shown.clear();
        FrmCliNorm a, b;
        carica(a, u"12"_s);
        carica(b, u"12"_s);
        scrivi(a, 17, u"5"_s);
        a.cmdInternav[0]->click();
        scrivi(b, 17, QString::fromLatin1(c.secondo));
        scrivi(b, 8, u"amministrazione"_s);
        b.cmdInternav[0]->click();
        if (c.avvisato) {
            EXPECT_EQ(prompt.lastMessage(), u"L'altra postazione ha cambiato:\nPREZZO2: qui \"7\", registrato \"5\"\n"
                                            "Salvando di nuovo, i valori di questa maschera sostituiscono quelli "
                                            "registrati."_s);
            EXPECT_EQ(caricaCliNorm(12).value().prezzo(2), Amount(5));
            EXPECT_EQ(caricaCliNorm(12).value().NOTEAMMI, QString());
            EXPECT_EQ(b.txtCampo(17)->text(), u"7"_s);
            b.cmdInternav[0]->click();
        } else {
            EXPECT_TRUE(prompt.shown.isEmpty()) << qPrintable(prompt.lastMessage());
        }
        const CliNorm r = caricaCliNorm(12).value();
        EXPECT_EQ(r.prezzo(2), Amount(QString::fromLatin1(c.secondo).toInt()));
        EXPECT_EQ(r.NOTEAMMI, u"amministrazione"_s);
    }
}

TEST_P(CliNormEditorTest, ARefusedCreationStoresNothing)
{
    FrmCliNorm f;
    prompt.answer(Answer::No);
    carica(f, u"55"_s);
    EXPECT_EQ(prompt.lastMessage(),
              u"Le impostazioni del cliente richiesto non sono ancora state caricate. Si desidera inserirle ora?"_s);
    EXPECT_FALSE(f.txtCampo(0)->isReadOnly());
    EXPECT_TRUE(f.txtCampo(1)->isReadOnly());
    scrivi(f, 1, u"N1"_s);
    f.cmdInternav[0]->click();
    EXPECT_EQ(prompt.lastMessage(), u"Nessun cliente caricato: non c'è niente da registrare."_s);
    EXPECT_EQ(righe(), 0);

    // A code that is no positive whole number gets no row, nor one past
    // what the accounting package's codes hold, which no reader would reach.
    for (const QString &codice : {u"abc"_s, u"-3"_s, u"12,5"_s, u"9999999999"_s}) {
        prompt.answer(Answer::Yes);
        carica(f, codice);
        EXPECT_EQ(prompt.lastMessage(), u"Il codice cliente deve essere un numero intero maggiore di zero."_s);
        EXPECT_FALSE(f.txtCampo(0)->isReadOnly());
    }
    // A code of blanks only loads nothing and asks nothing, even with a row for 0.
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11) VALUES (0, 'Z')"_s));
    const int mostrati = prompt.shown.size();
    carica(f, u"   "_s);
    EXPECT_EQ(prompt.shown.size(), mostrati);
    EXPECT_FALSE(f.txtCampo(0)->isReadOnly());
    EXPECT_NE(f.txtCampo(1)->text(), u"Z"_s);
    EXPECT_EQ(f.lblOperazione->text(), u""_s);
    ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ12_CliNorm"_s));
    // Cancel drops a created row that was never saved.
    prompt.answer(Answer::Yes);
    carica(f, u"56"_s);
    scrivi(f, 1, u"N1"_s);
    f.cmdInternav[1]->click();
    EXPECT_EQ(righe(), 0);
    EXPECT_EQ(f.txtCampo(0)->text(), u""_s);
}

TEST_P(CliNormEditorTest, IncompleteOrNonNumericDataIsRefusedAndKept)
{
    FrmCliNorm f;
    prompt.answer(Answer::Yes);
    carica(f, u"7"_s);
    scrivi(f, 7, u"da tenere"_s);
    f.cmdInternav[0]->click();
    EXPECT_EQ(prompt.lastMessage(), u"Dati incompleti"_s);
    EXPECT_EQ(f.txtCampo(7)->text(), u"da tenere"_s);
    EXPECT_TRUE(f.txtCampo(0)->isReadOnly());

    scrivi(f, 1, u"N1"_s);
    scrivi(f, 33, u"1.234,5"_s);
    scrivi(f, 33, u"12,5,1"_s);
    f.cmdInternav[0]->click();
    EXPECT_EQ(prompt.lastMessage(), u"Il campo \"Prezzo 5\" deve contenere un numero."_s);
    EXPECT_EQ(f.txtCampo(7)->text(), u"da tenere"_s);
    EXPECT_EQ(righe(), 0);

    scrivi(f, 33, u"1.234,5"_s);
    f.cmdInternav[0]->click();
    EXPECT_EQ(caricaCliNorm(7)->prezzo(5), *Amount::fromDecimalString(u"1234.5"));

    // A save the database refuses says so and keeps the form as it was.
    carica(f, u"7"_s);
    scrivi(f, 7, u"modifica persa?"_s);
    ASSERT_TRUE(EseguiSql(u"DROP TABLE KQ12_CliNorm"_s));
    f.cmdInternav[0]->click();
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Errore nel salvataggio dei parametri del cliente. ("_s));
    EXPECT_EQ(prompt.shown.last().title, u"Errore"_s);
    EXPECT_EQ(f.txtCampo(7)->text(), u"modifica persa?"_s);
    EXPECT_EQ(f.txtCampo(0)->text(), u"7"_s);
    EXPECT_TRUE(f.txtCampo(0)->isReadOnly());
}

TEST_P(CliNormEditorTest, TypedNumbersAreReadTheOneWay)
{
    FrmCliNorm f;
    prompt.answer(Answer::Yes);
    carica(f, u"9"_s);
    scrivi(f, 1, u"N1"_s);
    scrivi(f, 33, u"9"_s);
    f.cmdInternav[0]->click();
    const struct {
        const char *digitato;
        const char *letto;
    } casi[] = {{"0.45", "0.45"}, {"2,5", "2.5"}, {"1.234", "1.234"}, {"1.234,5", "1234.5"}};
    for (const auto &c : casi) {
        carica(f, u"9"_s);
        scrivi(f, 33, QString::fromLatin1(c.digitato));
        f.cmdInternav[0]->click();
        EXPECT_EQ(caricaCliNorm(9)->prezzo(5), *Amount::fromDecimalString(QString::fromLatin1(c.letto))) << c.digitato;
    }
    // Not a number: refused, the input kept, nothing stored.
    carica(f, u"9"_s);
    scrivi(f, 33, u"abc"_s);
    f.cmdInternav[0]->click();
    EXPECT_EQ(prompt.lastMessage(), u"Il campo \"Prezzo 5\" deve contenere un numero."_s);
    EXPECT_EQ(f.txtCampo(33)->text(), u"abc"_s);
    EXPECT_EQ(caricaCliNorm(9)->prezzo(5), *Amount::fromDecimalString(u"1234.5"));
}

TEST_P(CliNormEditorTest, ACustomerInsertedMeanwhileIsNotInsertedTwice)
{
    FrmCliNorm f;
    prompt.answer(Answer::Yes);
    carica(f, u"12"_s);
    scrivi(f, 1, u"N1"_s);
    // Another workstation saves the same customer first.
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11) VALUES (12, 'ALT')"_s));
    f.cmdInternav[0]->click();
    EXPECT_EQ(prompt.lastMessage(), u"L'altra postazione ha cambiato:\nCodNorm_KQ11: qui \"N1\", registrato \"ALT\"\n"
                                    "Salvando di nuovo, i valori di questa maschera sostituiscono quelli registrati."_s);
    EXPECT_EQ(righe(), 1);
    EXPECT_EQ(caricaCliNorm(12)->CodNorm_KQ11, u"ALT"_s);
    EXPECT_EQ(f.txtCampo(1)->text(), u"N1"_s);

    // And one deleted meanwhile is not saved into thin air.
    f.cmdInternav[1]->click();
    carica(f, u"12"_s);
    ASSERT_EQ(f.txtCampo(1)->text(), u"ALT"_s);
    scrivi(f, 1, u"N2"_s);
    ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ12_CliNorm"_s));
    f.cmdInternav[0]->click();
    EXPECT_EQ(prompt.lastMessage(), u"Errore nel salvataggio dei parametri del cliente. "
                                    "(i parametri del cliente sono stati eliminati da un'altra postazione)"_s);
    EXPECT_EQ(f.txtCampo(1)->text(), u"N2"_s);
}

// Two workstations begin the same new customer: the second to save writes
// what its clerk typed into the row the first stored, and keeps the first's
// values where the form still shows its defaults.
TEST_P(CliNormEditorTest, ACustomerCreatedMeanwhileTakesWhatThisClerkTyped)
{
    FrmCliNorm f;
    prompt.answer(Answer::Yes);
    carica(f, u"12"_s);
    ASSERT_EQ(f.logica().riga(), GestCliNorm::Riga::Nuova);
    scrivi(f, 1, u"N1"_s);
    scrivi(f, 8, u"da questa postazione"_s);
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11, KQ12_PREZZO, KQ12_Lingua2) "
                          "VALUES (12, 'N1', 5, '1')"_s));
    prompt.shown.clear();
    f.cmdInternav[0]->click();
    EXPECT_TRUE(prompt.shown.isEmpty()) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(righe(), 1);
    const CliNorm r = caricaCliNorm(12).value();
    EXPECT_EQ(r.CodNorm_KQ11, u"N1"_s);
    EXPECT_EQ(r.NOTEAMMI, u"da questa postazione"_s);
    EXPECT_EQ(r.prezzo(1), Amount(5));
    EXPECT_EQ(r.Lingua2, u"1"_s);
    EXPECT_EQ(r.descPrezzo(1), u"prezzo standard"_s);

    // Both filled in the norm: the clerk is told, and what he typed is still
    // his to save, so Esc keeps it.
    FrmCliNorm g;
    g.show();
    prompt.answer(Answer::Yes);
    carica(g, u"13"_s);
    scrivi(g, 1, u"N2"_s);
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11) VALUES (13, 'ALT')"_s));
    g.cmdInternav[0]->click();
    EXPECT_TRUE(prompt.lastMessage().contains(u": qui \"N2\", registrato \"ALT\""_s)) << qPrintable(prompt.lastMessage());
    GuardiaUscita::di(&g)->premiEsc();
    EXPECT_TRUE(g.isVisible());
    g.cmdInternav[0]->click();
    EXPECT_EQ(caricaCliNorm(13).value().CodNorm_KQ11, u"N2"_s);
}

TEST_P(CliNormEditorTest, DeleteAsksAndNoKeepsTheForm)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11) VALUES (30, 'A')"_s));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11) VALUES (31, 'B')"_s));
    FrmCliNorm f;
    carica(f, u"30"_s);
    scrivi(f, 7, u"non salvata"_s);
    prompt.answer(Answer::No);
    f.cmdInternav[2]->click();
    EXPECT_EQ(prompt.shown.last().title, u"Elimina"_s);
    EXPECT_EQ(prompt.lastMessage(), u"Sei sicuro di voler eliminare questa voce ?"_s);
    EXPECT_EQ(righe(), 2);
    EXPECT_EQ(f.txtCampo(0)->text(), u"30"_s);
    EXPECT_EQ(f.txtCampo(1)->text(), u"A"_s);
    EXPECT_EQ(f.txtCampo(7)->text(), u"non salvata"_s);
    EXPECT_EQ(f.lblOperazione->text(), u"Modifica"_s);

    prompt.answer(Answer::Yes);
    f.cmdInternav[2]->click();
    EXPECT_EQ(righe(u"KQ12_CodCli_KQ01 = 30"_s), 0);
    EXPECT_EQ(righe(), 1);
    EXPECT_EQ(f.txtCampo(0)->text(), u""_s);
    EXPECT_EQ(f.txtCampo(1)->text(), u""_s);

    // With no code nothing is asked, and the form is cleared all the same.
    const int mostrati = prompt.shown.size();
    f.cmdInternav[2]->click();
    EXPECT_EQ(prompt.shown.size(), mostrati);
}

// Another workstation changes the customer's parameters while the question
// is on screen: the Yes deletes nothing and says what changed, the customer
// still shown. The piece counter a station moved meanwhile does not stop it.
TEST_P(CliNormEditorTest, ParametersChangedWhileTheDeleteQuestionIsOpenAreNotDeleted)
{
    const struct {
        const char *nome;
        const char16_t *sql;
        const char16_t *detto; // nullptr: deleted
    } casi[] = {
        {"norm changed", u"UPDATE KQ12_CliNorm SET KQ12_CodNorm_KQ11 = 'B'",
         u"L'altra postazione ha cambiato:\nNorma: qui \"A\", registrato \"B\"\nI parametri del cliente non sono "
         u"stati eliminati."},
        {"counter moved by a station", u"UPDATE KQ12_CliNorm SET KQ12_CONTA = 9", nullptr},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ12_CliNorm"_s));
        ASSERT_TRUE(EseguiSql(
            u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11, KQ12_CONTA) VALUES (32, 'A', 4)"_s));
        FrmCliNorm f;
        carica(f, u"32"_s);
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.text == u"Sei sicuro di voler eliminare questa voce ?"_s) {
                ASSERT_TRUE(EseguiSql(QString::fromUtf16(c.sql)));
            }
        };
        prompt.answer(Answer::Yes);
        f.cmdInternav[2]->click();
        prompt.whileShown = nullptr;
        if (c.detto) {
            EXPECT_EQ(prompt.lastMessage(), QString::fromUtf16(c.detto));
            EXPECT_EQ(righe(u"KQ12_CodCli_KQ01 = 32"_s), 1);
            EXPECT_EQ(f.txtCampo(0)->text(), u"32"_s);
            EXPECT_EQ(f.lblOperazione->text(), u"Modifica"_s);
        } else {
            EXPECT_EQ(righe(u"KQ12_CodCli_KQ01 = 32"_s), 0);
            EXPECT_EQ(f.txtCampo(0)->text(), u""_s);
        }
    }
}

TEST_P(CliNormEditorTest, EditModeUnticksTheUnboundBoxesButTheTwoDocumentOptions)
{
    FrmCliNorm f;
    struct Caso {
        QCheckBox *casella;
        bool restaInModifica;
    };
    const Caso casi[] = {
        {f.chkYard, false},    {f.chkCont[0], false}, {f.chkCont[1], false}, {f.chkCont[2], false},
        {f.chkCont[3], false}, {f.chkKit, false},     {f.chkNumComp, false}, {f.flartcli, false},
        {f.chkfatcon, false},  {f.chkNofor, true},    {f.chkNoNumFT, true},
    };
    for (const Caso &c : casi) {
        const std::string nome = c.casella->objectName().toStdString();
        c.casella->setChecked(true);
        f.cmdMode[0]->click();
        EXPECT_TRUE(c.casella->isChecked()) << nome; // view mode unticks nothing
        f.cmdMode[1]->click();
        EXPECT_EQ(c.casella->isChecked(), c.restaInModifica) << nome;
        c.casella->setChecked(false);
    }
}

TEST_P(CliNormEditorTest, AnotherCustomerLoadedWhileEditingShowsItsOwnRow)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11, KQ12_Yard, KQ12_KIT) "
                          "VALUES (1, 'A', 'Y', 'K')"_s));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11, KQ12_Yard) "
                          "VALUES (2, 'B', 'M')"_s));
    FrmCliNorm f;
    carica(f, u"1"_s);
    scrivi(f, 4, u"modificata"_s);
    // Leaving the locked code field again keeps what was typed.
    f.cmdCercaCodice->click();
    EXPECT_EQ(f.txtCampo(4)->text(), u"modificata"_s);
    EXPECT_TRUE(f.chkYard->isChecked());

    // Another customer over the edit: asked first; No keeps the edit.
    prompt.answer(Answer::No);
    ricerche.risposte << u"2"_s;
    f.cmdTrovacliImp->click();
    EXPECT_EQ(prompt.lastMessage(),
              u"Le modifiche al cliente 1 non sono state registrate e andranno perse. Continuare?"_s);
    EXPECT_EQ(f.txtCampo(0)->text(), u"1"_s);
    EXPECT_EQ(f.txtCampo(4)->text(), u"modificata"_s);
    prompt.answer(Answer::Yes);
    f.cmdTrovacliImp->click();
    EXPECT_EQ(f.txtCampo(0)->text(), u"2"_s);
    EXPECT_EQ(f.txtCampo(1)->text(), u"B"_s);
    EXPECT_EQ(f.txtCampo(4)->text(), u""_s);
    EXPECT_FALSE(f.chkYard->isChecked());
    f.cmdInternav[0]->click();
    const CliNorm uno = caricaCliNorm(1).value(), due = caricaCliNorm(2).value();
    EXPECT_EQ(uno.CodNorm_KQ11, u"A"_s);
    EXPECT_EQ(uno.Yard, u"Y"_s);
    EXPECT_EQ(uno.KIT, u"K"_s);
    EXPECT_EQ(due.CodNorm_KQ11, u"B"_s);
    EXPECT_EQ(due.Yard, u"M"_s);
    EXPECT_EQ(due.NOTEZERIRAD, u""_s);
}

// Esc (and the window's close button) leave the form, never over a
// customer's edits not saved: the clerk saves them or drops them with
// "Annulla" or "Esci e&xit". The code typed to look a customer up is no edit.
TEST_P(CliNormEditorTest, EscNeverDropsACustomersEdits)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11) VALUES (1, 'A')"_s));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11) VALUES (2, 'B')"_s));
    const struct Caso {
        const char *nome;
        std::function<void(FrmCliNorm &)> poi; // after customer 1 is loaded
        bool resta;
    } casi[] = {
        {"loaded only", [](FrmCliNorm &) {}, false},
        {"note left as typed", [](FrmCliNorm &f) { scrivi(f, 4, u"lasciata"_s); }, true},
        {"box ticked", [](FrmCliNorm &f) { f.chkNofor->setChecked(!f.chkNofor->isChecked()); }, true},
        {"preset flag ticked", [](FrmCliNorm &f) { f.casellaPreset(2, 5)->setChecked(true); }, true},
        {"edit dropped by Annulla", [](FrmCliNorm &f) {
             scrivi(f, 4, u"annullata"_s);
             f.cmdInternav[1]->click();
         }, false},
        {"edit saved", [](FrmCliNorm &f) {
             scrivi(f, 4, u"salvata"_s);
             f.cmdInternav[0]->click();
         }, false},
        {"delete answered No", [this](FrmCliNorm &f) {
             scrivi(f, 4, u"non eliminata"_s);
             prompt.answer(Answer::No);
             f.cmdInternav[2]->click();
         }, true},
        {"another customer loaded over the edit, answered Yes", [this](FrmCliNorm &f) {
             scrivi(f, 4, u"sovrascritta"_s);
             prompt.answer(Answer::Yes);
             ricerche.risposte << u"2"_s;
             f.cmdTrovacliImp->click();
         }, false},
        {"another customer over the edit, answered No", [this](FrmCliNorm &f) {
             scrivi(f, 4, u"tenuta"_s);
             prompt.answer(Answer::No);
             ricerche.risposte << u"2"_s;
             f.cmdTrovacliImp->click();
             ricerche.risposte.clear();
         }, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        FrmCliNorm f;
        f.show();
        carica(f, u"1"_s);
        ASSERT_EQ(f.txtCampo(1)->text(), u"A"_s);
        c.poi(f);
        ASSERT_NE(GuardiaUscita::di(&f), nullptr);
        GuardiaUscita::di(&f)->premiEsc();
        EXPECT_EQ(f.isVisible(), c.resta);
    }
    // Only a code typed to look a customer up: Esc leaves.
    FrmCliNorm f;
    f.show();
    scrivi(f, 0, u"1"_s);
    GuardiaUscita::di(&f)->premiEsc();
    EXPECT_FALSE(f.isVisible());
}

TEST_P(CliNormEditorTest, EachLoadSetsThePrintListsTheirKnownChoicesOnly)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11, KQ12_STAMPA1, KQ12_STAMPA2) "
                          "VALUES (20, 'A', 'DIFE2', 'DIFE1'), (21, 'B', '     ', 'DIFE2'), (22, 'C', 'XYZ', 'dife1')"_s));
    FrmCliNorm f;
    struct Caso {
        const char *codice;
        int stampa1, stampa2;
    };
    // The last customer's choices are none of the list's: the lists stay as they were.
    const Caso casi[] = {{"20", 2, 1}, {"21", 0, 2}, {"22", 0, 2}};
    bool primo = true;
    for (const Caso &c : casi) {
        if (primo) {
            carica(f, QString::fromLatin1(c.codice));
        } else {
            ricerche.risposte << QString::fromLatin1(c.codice);
            f.cmdTrovacliImp->click();
        }
        primo = false;
        ASSERT_EQ(f.txtCampo(0)->text(), QString::fromLatin1(c.codice));
        EXPECT_EQ(f.cmbStampa1->currentIndex(), c.stampa1) << c.codice;
        EXPECT_EQ(f.cmbStampa2->currentIndex(), c.stampa2) << c.codice;
    }
}

// The first password is offered while none is set; one another workstation
// sets while the questions are on screen is not replaced by it, and the
// prices stay locked to whoever does not know it.
TEST_P(CliNormEditorTest, TheFirstPricePasswordNeverReplacesOneSetMeanwhile)
{
    m_folder->write(u"TarnoZT.ini"_s, "[Varie]\r\nVediP=S\r\n");
    const struct {
        const char *nome;
        bool altrove; // another workstation sets "altrui" meanwhile
        const char16_t *valida;
        bool sbloccati;
    } casi[] = {
        {"none set meanwhile", false, u"mia", true},
        {"set meanwhile elsewhere", true, u"altrui", false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ36_PWD"_s));
        FrmCliNorm f;
        prompt.answer(Answer::Yes);
        carica(f, u"6"_s);
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (c.altrove && s.text == u"Sei proprio sicuro di voler modificare la password di gestione?"_s) {
                ASSERT_TRUE(salvaPasswordPrezzi(u"altrui"_s));
            }
        };
        prompt.answer(Answer::Yes); // set one now
        prompt.typeIn(u"mia"_s);
        prompt.answer(Answer::Yes); // sure
        f.cmdPrezzi->click();
        prompt.whileShown = nullptr;
        EXPECT_EQ(verificaPasswordPrezzi(QString::fromUtf16(c.valida)), EsitoPasswordPrezzi::Valida);
        EXPECT_EQ(f.txtCampo(17)->isEnabled(), c.sbloccati);
        EXPECT_EQ(f.cmdPrezzi->text(), c.sbloccati ? u"Modifica password"_s : u"Gestisci prezzi"_s);
        if (c.altrove) {
            EXPECT_EQ(prompt.lastMessage(), u"Un'altra postazione ha impostato nel frattempo la password per la "
                                            "gestione dei prezzi: la password non è stata modificata."_s);
        }
    }
}

// A change of the password replaces the one this clerk unlocked the prices
// with: one another workstation changed since (before the click or while
// the question was on screen) stands, and the clerk is told.
TEST_P(CliNormEditorTest, AChangedPasswordNeverReplacesOneChangedMeanwhile)
{
    m_folder->write(u"TarnoZT.ini"_s, "[Varie]\r\nVediP=S\r\n");
    const struct {
        const char *nome;
        bool primaDelClic, durante; // another workstation sets "altrui"
        const char16_t *valida;
    } casi[] = {
        {"unchanged", false, false, u"nuova"},
        {"changed before the click", true, false, u"altrui"},
        {"changed while asked", false, true, u"altrui"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(salvaPasswordPrezzi(u"segreta"_s));
        FrmCliNorm f;
        prompt.typeIn(u"segreta"_s);
        f.cmdPrezzi->click();
        ASSERT_EQ(f.cmdPrezzi->text(), u"Modifica password"_s);
        if (c.primaDelClic) {
            ASSERT_TRUE(salvaPasswordPrezzi(u"altrui"_s));
        }
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (c.durante && s.text == u"Sei proprio sicuro di voler modificare la password di gestione?"_s) {
                ASSERT_TRUE(salvaPasswordPrezzi(u"altrui"_s));
            }
        };
        prompt.typeIn(u"nuova"_s);
        prompt.answer(Answer::Yes);
        f.cmdPrezzi->click();
        prompt.whileShown = nullptr;
        EXPECT_EQ(verificaPasswordPrezzi(QString::fromUtf16(c.valida)), EsitoPasswordPrezzi::Valida);
        if (c.primaDelClic || c.durante) {
            EXPECT_EQ(prompt.lastMessage(), u"Un'altra postazione ha cambiato nel frattempo la password per la "
                                            "gestione dei prezzi: la password non è stata modificata."_s);
        } else {
            // Changed twice by the same clerk: the second replaces his first.
            prompt.typeIn(u"terza"_s);
            prompt.answer(Answer::Yes);
            f.cmdPrezzi->click();
            EXPECT_EQ(verificaPasswordPrezzi(u"terza"_s), EsitoPasswordPrezzi::Valida);
        }
        EXPECT_EQ(f.cmdPrezzi->text(), u"Modifica password"_s);
    }
}

TEST_P(CliNormEditorTest, PricesStayLockedUntilThePasswordIsGiven)
{
    m_folder->write(u"TarnoZT.ini"_s, "[Varie]\r\nVediP=S\r\n");
    ASSERT_TRUE(salvaPasswordPrezzi(u"segreta"_s));
    FrmCliNorm f;
    EXPECT_FALSE(f.cmdPrezzi->isHidden());
    EXPECT_EQ(f.cmdPrezzi->text(), u"Gestisci prezzi"_s);
    prompt.answer(Answer::Yes);
    carica(f, u"4"_s);
    for (int c : campiListinoPrezzi())
        EXPECT_FALSE(f.txtCampo(c)->isEnabled()) << c;
    EXPECT_TRUE(f.txtCampo(13)->isEnabled()); // unprotected prices stay open

    // A wrong password unlocks nothing and shows no message.
    prompt.shown.clear();
    prompt.typeIn(u"Segreta"_s);
    f.cmdPrezzi->click();
    EXPECT_EQ(prompt.messages(), QStringList());
    EXPECT_FALSE(f.txtCampo(17)->isEnabled());
    EXPECT_EQ(f.cmdPrezzi->text(), u"Gestisci prezzi"_s);

    prompt.typeIn(u"segreta"_s);
    f.cmdPrezzi->click();
    for (int c : campiListinoPrezzi())
        EXPECT_TRUE(f.txtCampo(c)->isEnabled()) << c;
    EXPECT_EQ(f.cmdPrezzi->text(), u"Modifica password"_s);

    scrivi(f, 1, u"N4"_s);
    scrivi(f, 17, u"3,5"_s);
    scrivi(f, 64, u"9"_s);
    scrivi(f, 63, u"quindicesimo"_s);
    f.cmdInternav[0]->click();
    const CliNorm r = caricaCliNorm(4).value();
    EXPECT_EQ(r.prezzo(2), *Amount::fromDecimalString(u"3.5"));
    EXPECT_EQ(r.prezzo(15), Amount(9));
    EXPECT_EQ(r.descPrezzo(15), u"quindicesimo"_s);
    // The list stays open across saves and view mode; in view mode it is read-only.
    EXPECT_TRUE(f.txtCampo(17)->isEnabled());
    EXPECT_TRUE(f.txtCampo(17)->isReadOnly());

    // Changing the password: No keeps it, a cancelled entry stores nothing, Yes replaces it.
    prompt.typeIn(u"nuova"_s);
    prompt.answer(Answer::No);
    f.cmdPrezzi->click();
    EXPECT_EQ(prompt.lastMessage(), u"Sei proprio sicuro di voler modificare la password di gestione?"_s);
    prompt.typeIn(std::nullopt);
    f.cmdPrezzi->click();
    EXPECT_EQ(verificaPasswordPrezzi(u"segreta"_s), EsitoPasswordPrezzi::Valida);
    prompt.typeIn(u"nuova"_s);
    prompt.answer(Answer::Yes);
    f.cmdPrezzi->click();
    EXPECT_EQ(verificaPasswordPrezzi(u"nuova"_s), EsitoPasswordPrezzi::Valida);
    EXPECT_EQ(f.cmdPrezzi->text(), u"Modifica password"_s);
}

TEST_P(CliNormEditorTest, WithoutAPasswordTheFirstOneIsSetNeverEmpty)
{
    m_folder->write(u"zerirad.ini"_s, "[Varie]\r\nSicurezzaP=S\r\n");
    FrmCliNorm f;
    // Protected prices are hidden and locked, their captions with them.
    const QStringList didascalie = {u"lblPrezzo"_s, u"lblAltriPrezzi"_s};
    EXPECT_TRUE(f.txtCampo(3)->isHidden());
    EXPECT_TRUE(f.cmdAltri->isHidden());
    for (const QString &d : didascalie) {
        ASSERT_NE(f.findChild<QLabel *>(d), nullptr) << d.toStdString();
        EXPECT_TRUE(f.findChild<QLabel *>(d)->isHidden()) << d.toStdString();
    }
    EXPECT_FALSE(f.txtCampo(32)->isEnabled());

    prompt.answer(Answer::Yes);
    prompt.typeIn(u""_s);
    f.cmdPrezzi->click();
    EXPECT_EQ(prompt.lastMessage(), u"La password non può essere vuota."_s);
    prompt.answer(Answer::Yes);
    prompt.typeIn(std::nullopt);
    f.cmdPrezzi->click();
    EXPECT_EQ(passwordPrezziImpostata(), false);
    EXPECT_FALSE(f.txtCampo(32)->isEnabled());

    prompt.answer(Answer::Yes); // set one now?
    prompt.typeIn(u"abc"_s);
    prompt.answer(Answer::Yes); // sure?
    f.cmdPrezzi->click();
    EXPECT_EQ(verificaPasswordPrezzi(u"abc"_s), EsitoPasswordPrezzi::Valida);
    EXPECT_TRUE(f.txtCampo(32)->isEnabled());
    EXPECT_FALSE(f.txtCampo(3)->isHidden());
    for (const QString &d : didascalie)
        EXPECT_FALSE(f.findChild<QLabel *>(d)->isHidden()) << d.toStdString();
}

TEST_P(CliNormEditorTest, OpeningSettingsAreReadByTheExactLetter)
{
    struct Caso {
        const char *tarno, *zerirad; // nullptr: a file that cannot be read
        bool nomeInCampo, fatcon, contTlm, prezziNascosti, prezziAperti;
        QString detto = {}; // besides the file, in what the clerk is told
    };
    const Caso casi[] = {
        // A file that cannot be read may be the one that protects the
        // prices: they stay behind the password, and the clerk is told why;
        // zerirad.ini may offer the optional print types of the presets too.
        {nullptr, "", false, false, false, true, false, u"prezzi"_s},
        {"", nullptr, false, false, false, true, false, u"tipi di stampa"_s},
        {"", "", false, false, false, false, true},
        {"[Varie]\r\nNoAna=S\r\n", "[Norme]\r\nContTlm=S\r\n", true, false, true, false, true},
        {"[Varie]\r\nNoAna=s\r\nVediP=s\r\n", "[Norme]\r\nContTlm=s\r\n[Varie]\r\nSicurezzaP=s\r\n", false,
         false, false, false, true},
        {"[Varie]\r\nVediP=S\r\n", "[Varie]\r\nSicurezzaP=S\r\n", false, false, false, false, false},
        {"[Varie]\r\nNomeDitta=Dorvalin S.p.A.\r\n", "", false, true, false, false, true},
        {"[Varie]\r\nNomeDitta=DORVALIN S.p.A.\r\n", "", false, false, false, false, true},
    };
    for (const Caso &c : casi) {
        for (const auto &[file, testo] : {std::pair{"TarnoZT.ini", c.tarno}, std::pair{"zerirad.ini", c.zerirad}}) {
            QFile::remove(m_folder->path() + u'/' + QLatin1String(file));
            QDir(m_folder->path()).rmdir(QLatin1String(file));
            if (testo)
                m_folder->write(QLatin1String(file), testo);
            else
                QDir(m_folder->path()).mkdir(QLatin1String(file));
        }
        const qsizetype mostrati = prompt.messages().size();
        FrmCliNorm f;
        const std::string nome = std::string(c.tarno ? c.tarno : "<unreadable>") + " | "
                                 + (c.zerirad ? c.zerirad : "<unreadable>");
        const QStringList detti = prompt.messages().mid(mostrati);
        if (c.tarno && c.zerirad) {
            EXPECT_EQ(detti, QStringList()) << nome;
        } else {
            ASSERT_EQ(detti.size(), 1) << nome;
            EXPECT_TRUE(detti[0].startsWith(u"Impossibile leggere "_s)) << detti[0].toStdString();
            EXPECT_TRUE(detti[0].contains(QLatin1String(c.tarno ? "zerirad.ini" : "TarnoZT.ini"))) << nome;
            EXPECT_TRUE(detti[0].contains(c.detto)) << detti[0].toStdString();
        }
        EXPECT_EQ(!f.txtCampo(38)->isHidden(), c.nomeInCampo) << nome;
        EXPECT_EQ(f.lbldescli->isHidden(), c.nomeInCampo) << nome;
        EXPECT_EQ(!f.chkfatcon->isHidden(), c.fatcon) << nome;
        EXPECT_EQ(!f.chkCont[3]->isHidden(), c.contTlm) << nome;
        EXPECT_EQ(f.txtCampo(3)->isHidden(), c.prezziNascosti) << nome;
        EXPECT_EQ(f.cmdAltri->isHidden(), c.prezziNascosti) << nome;
        EXPECT_EQ(f.txtCampo(32)->isEnabled(), c.prezziAperti) << nome;
        if (!c.prezziAperti) {
            EXPECT_FALSE(f.cmdPrezzi->isHidden()) << nome;
            EXPECT_EQ(f.cmdPrezzi->text(), u"Gestisci prezzi"_s) << nome;
        }
    }
}

TEST_P(CliNormEditorTest, ThePlaceholderCodeIsStoredAndShownAgain)
{
    FrmCliNorm f;
    prompt.answer(Answer::Yes);
    carica(f, u"8"_s);
    scrivi(f, 1, u"N8"_s);
    ASSERT_EQ(f.cmbPL[2]->itemText(14), u"----"_s);
    f.cmbPL[2]->setCurrentIndex(14);
    f.cmdInternav[0]->click();
    EXPECT_EQ(caricaCliNorm(8)->preset(3).TP, 14);
    carica(f, u"8"_s);
    EXPECT_EQ(f.cmbPL[2]->currentIndex(), 14);
}

TZ_INSTANTIATE_DB_TEST(CliNormEditorTest);

} // namespace
} // namespace tz
