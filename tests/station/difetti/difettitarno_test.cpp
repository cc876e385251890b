#include "core/formregistry.h"
#include "quality/bonifico.h"
#include "station/difetti/difettitarno.h"
#include "station/difetti/salvapezza.h"
#include "station/frmtarno.h"
#include "station/vistatarno.h"
#include "station/stationtest.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include "platform/ui/prompt.h"
#include <gtest/gtest.h>

using namespace tz;
using namespace Qt::StringLiterals;

namespace {

class DifettiTarnoFormTest : public test::StazioneFormTest {
protected:
    FrmTarno *apri()
    {
        dir.write(u"TarnoZT.ini"_s, "[Varie]\nMetraggio=50\n");
        dir.write(u"zerirad.ini"_s, "");
        FrmTarno *f = apriForm();
        if (f)
            vista(f).txtdif->setEnabled(true);
        return f;
    }
    void digita(FrmTarno *f, const QString &testo)
    {
        QTest::keyClicks(vista(f).txtdif, testo);
        QTest::keyClick(vista(f).txtdif, Qt::Key_Return);
    }
};

TEST_F(DifettiTarnoFormTest, TheEntryFieldDrivesTheModelAndTheLists)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->difetti, nullptr);
    f->metri.impostaValore(u"12,5"_s);
    digita(f, u"man"_s);
    EXPECT_EQ(f->stato.contaman, 1);
    EXPECT_EQ(vista(f).txtdif->text(), QString());
    // The recovery file was written before the word, with the counter shown.
    SalvaPezza s(dir.path());
    ASSERT_TRUE(s.leggi());
    EXPECT_EQ(s.leggi()->contatore, u"12,5"_s);
    // The form's controls go in and out of the entry: MET writes txtmet.
    prompt.typeIn(u"120"_s);
    digita(f, u"MET"_s);
    EXPECT_EQ(vista(f).txtmet->text(), u"120"_s);
    EXPECT_EQ(vista(f).txtmetstd->text(), u"120"_s);
    // The lists show the model; pictures and second descriptions in step.
    f->difetti->lista.aggiungi(u"ALT           1       148"_s);
    EXPECT_EQ(vista(f).listdif->count(), 1);
    EXPECT_EQ(vista(f).listdescdif->count(), 1);
    EXPECT_EQ(f->difetti->lstjpg->count(), 1);
    EXPECT_EQ(f->difetti->listDescDif2->count(), 1);
    // F12 while the search button is shown: code and size wait in the field.
    vista(f).cmdCercaDife->show();
    dialoghi.scegli(u"012"_s);
    prompt.typeIn(u"M"_s);
    vista(f).menuVoci.value(u"cercadife"_s)->trigger();
    EXPECT_EQ(vista(f).txtdif->text(), u"012M"_s);
    vista(f).txtdif->clear();
    // F1 goes to the end of the piece.
    int fine = 0;
    f->collegamenti.difetti.finePezza = [&fine](FrmTarno &) { ++fine; };
    QTest::keyClick(vista(f).txtdif, Qt::Key_F1);
    EXPECT_EQ(fine, 1);
    // The station reset empties the rows and the open defects.
    f->difetti->lista.apri(u"013M         10"_s);
    f->AzzeraMaschera();
    EXPECT_TRUE(f->difetti->lista.vuota());
    EXPECT_TRUE(f->difetti->lista.aperti().isEmpty());
    EXPECT_EQ(vista(f).listdifape->count(), 0);
}

// The allowance of a "W" row typed at a station without the manual
// allowance form: stored with the decimal comma; a text that is no number,
// or wider than the row's allowance column, is said and asked again with
// what was typed, never stored as 0 or cut; a blank entry asks again,
// Cancel gives nothing (the entry keeps the value confirmed before).
TEST(DifettiTarnoBonificoManuale, TypedAllowanceIsStoredAsANumber)
{
    FormRegistry::instance().unregister(QStringLiteral("frmBonManuale"));
    struct Caso {
        const char *nome;
        QList<std::optional<QString>> digitati;
        std::optional<QString> atteso;
        int domande;
        QStringList messaggi = {};
        QString riproposto = {}; // what the second box proposes
    };
    const QString nonNumero = u"Il valore del campo \"Bonifico\" non è un numero valido"_s;
    const QString troppoLargo = u"Il valore inserito non è corretto"_s;
    const Caso casi[] = {
        {"decimal point", {u" 1.5 "_s}, u"1,5"_s, 1},
        {"decimal comma", {u"2,50"_s}, u"2,5"_s, 1},
        {"no number", {u"abc"_s, u"3"_s}, u"3"_s, 2, {nonNumero}, u"abc"_s},
        {"blank asks again", {u"   "_s, u"3"_s}, u"3"_s, 2},
        {"cancel", {std::nullopt}, std::nullopt, 1},
        {"wider than the column", {u"12345678"_s, u"1,5"_s}, u"1,5"_s, 2, {troppoLargo}, u"12345678"_s},
        {"seven characters fit", {u"12345,6"_s}, u"12345,6"_s, 1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedPromptService prompt;
        for (const auto &d : c.digitati)
            prompt.typeIn(d);
        EXPECT_EQ(chiediBonificoManuale(), c.atteso);
        QStringList proposti;
        for (const auto &s : prompt.shown)
            if (s.kind == u"input") {
                proposti << s.proposto;
                EXPECT_EQ(s.text, u"Inserisci il bonifico:"_s);
            }
        EXPECT_EQ(proposti.size(), c.domande);
        if (c.domande > 1) {
            EXPECT_EQ(proposti.value(1), c.riproposto);
        }
        EXPECT_EQ(prompt.messages(), c.messaggi);
    }
}

// Where the program has its manual allowance form, the station shows that
// form and takes what it leaves in BonificoManuale; closed without Enter,
// nothing (the value confirmed before stays). No input box is shown. A
// value wider than the row's allowance column is said, and the same form
// shown again, its box as typed, the value confirmed before standing.
class BonificoManualeFinto : public QDialog {
public:
    BonificoManualeFinto(QList<std::optional<QString>> digitati, int &mostrato)
        : m_digitati(std::move(digitati)), m_mostrato(mostrato)
    {
    }
    int exec() override
    {
        ++m_mostrato;
        const std::optional<QString> d = m_digitati.isEmpty() ? std::nullopt : m_digitati.takeFirst();
        if (!d)
            return QDialog::Rejected;
        BonificoManuale = *d;
        return QDialog::Accepted;
    }

private:
    QList<std::optional<QString>> m_digitati;
    int &m_mostrato;
};

TEST(DifettiTarnoBonificoManuale, TheProgramsFormIsShownWhereThereIsOne)
{
    const QString nome = QStringLiteral("frmBonManuale");
    struct Caso {
        const char *nome;
        QList<std::optional<QString>> confermati;
        std::optional<QString> atteso;
        int mostrato;
        QStringList messaggi;
    };
    const Caso casi[] = {
        {"confirmed", {u"1,5"_s}, u"1,5"_s, 1, {}},
        {"closed", {std::nullopt}, std::nullopt, 1, {}},
        {"wider than the column", {u"12345678"_s, u"1,5"_s}, u"1,5"_s, 2, {u"Il valore inserito non è corretto"_s}},
        {"wider, then closed",
         {u"-12345,6"_s, std::nullopt},
         std::nullopt,
         2,
         {u"Il valore inserito non è corretto"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        int aperti = 0, mostrato = 0;
        FormRegistry::instance().registerForm(nome, [&](const QString &) -> QWidget * {
            ++aperti;
            return new BonificoManualeFinto(c.confermati, mostrato);
        });
        BonificoManuale = QStringLiteral("7");
        ScriptedPromptService prompt;
        EXPECT_EQ(chiediBonificoManuale(), c.atteso);
        // One form: the box keeps what was typed when it is shown again.
        EXPECT_EQ(aperti, 1);
        EXPECT_EQ(mostrato, c.mostrato);
        EXPECT_EQ(prompt.messages(), c.messaggi);
        EXPECT_EQ(BonificoManuale, c.atteso.value_or(QStringLiteral("7")));
        FormRegistry::instance().unregister(nome);
    }
    BonificoManuale.clear();
}

} // namespace
