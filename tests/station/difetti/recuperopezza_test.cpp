// The recovery file through the station form, on a database: a piece ended
// with F1 never comes back through "RECU", whatever the station writes after
// the save; a piece the station lost before its F1 does, and is stored once.
#include "core/convert.h"
#include "core/sqlzt.h"
#include "platform/regional.h"
#include "quality/rigadifetto.h"
#include "station/comandidispo.h"
#include "station/difetti/difettitarno.h"
#include "station/difetti/salvapezza.h"
#include "station/finepezza/finepezza.h"
#include "station/finepezza/registrazione.h"
#include "station/frmtarno.h"
#include "station/vistatarno.h"
#include "station/stationtest.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

void recuperoRegistra()
{
    registerStationComandiDispo();
    registerStationFinePezza();
}

class RecuperoPezzaFormTest : public test::StazioneFormDbTest {
protected:
    void SetUp() override
    {
        StazioneFormDbTest::SetUp();
        useDatabase(&recuperoRegistra);
        test::preparaFrmTarno();
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s);
        cliente(15);
        // The metres are marked up by 5 % at the save: the counter the
        // station shows afterwards is not the one the save wrote.
        norma(u"N1"_s, {{u"KQ11_maggiora"_s, Amount(5)}});
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\n");
    }
    // The station opened afresh (the one before is gone as in a crash, with
    // no close) on a new piece of the work order, the counter at `metri`.
    FrmTarno *nuovaPezza(const QString &metri)
    {
        form.reset();
        FrmTarno *f = apriForm();
        if (!f)
            return nullptr;
        f->campi.imposta(0, u"2600001"_s);
        if (!f->cmdTrovaDispo_Click())
            return nullptr;
        test::pezzaDaFinire(f);
        f->metri.impostaValore(metri);
        return f;
    }
    void digita(FrmTarno *f, const QString &testo)
    {
        vista(f).txtdif->setEnabled(true);
        QTest::keyClicks(vista(f).txtdif, testo);
        QTest::keyClick(vista(f).txtdif, Qt::Key_Return);
        SalvaPezza::attendiScritture();
    }
    void f1(FrmTarno *f)
    {
        dialoghi.rispondi(0);
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    }
    // "RECU" on a station started afresh: the message it gives, empty when
    // it asked and restored.
    QString recuDopoRiavvio()
    {
        FrmTarno *f = nuovaPezza(u"0,00"_s);
        if (!f)
            return u"<station not opened>"_s;
        prompt.shown.clear();
        digita(f, u"RECU"_s);
        EXPECT_TRUE(f->difetti->lista.vuota());
        return prompt.lastMessage();
    }
    int conta(const QString &tabella)
    {
        return int(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM "_s + tabella)).toInteger());
    }

};

TEST_P(RecuperoPezzaFormTest, NoWriteAfterTheSaveBringsThePieceBack)
{
    struct Caso {
        const char *nome;
        std::function<void(FrmTarno *)> dopo; // what the station does after the save
        QString contatore;                    // the counter the recovery file then holds
    };
    const QList<Caso> casi = {
        {"close, the counter as shown after the mark-up",
         [](FrmTarno *f) {
             agganciaGiornaleTarno(*f);
             f->show();
             f->close();
         },
         u"58,28"_s},
        {"F1 refused: the weight is missing",
         [this](FrmTarno *f) {
             f1(f);
             EXPECT_EQ(prompt.lastMessage(), u"Peso mancante. Impossibile salvare la pezza"_s);
         },
         u"58,28"_s},
        {"Enter in the defect entry field", [this](FrmTarno *f) { digita(f, u"MAN"_s); }, u"58,28"_s},
        {"the counter moved on, then the close",
         [](FrmTarno *f) {
             f->metri.impostaValore(u"60,10"_s);
             f->difetti->ScriviSalvaPezza(true);
         },
         u"60,10"_s},
    };
    int pezze = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        FrmTarno *f = nuovaPezza(u"55,5"_s);
        ASSERT_TRUE(f);
        f->difetti->lista.aggiungi(*scriviRigaDifetto(u"AP"_s, Amount(10), Amount(10)));
        digita(f, u"MAN"_s);
        f1(f);
        ++pezze;
        ASSERT_EQ(conta(u"KQ02_PEZZE"_s), pezze) << prompt.lastMessage().toStdString();
        ASSERT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s);
        EXPECT_EQ(vista(f).txtvalore->text(), u"58,28"_s);

        c.dopo(f);
        const std::optional<DatiSalvaPezza> file = SalvaPezza(m_folder->path()).leggi();
        ASSERT_TRUE(file);
        EXPECT_EQ(file->contatore, c.contatore);

        EXPECT_EQ(recuDopoRiavvio(), u"Nessuna pezza da recuperare"_s);
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), pezze);
        EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), pezze);
    }
    // One confirmation per piece ended; "RECU" asked nothing.
    EXPECT_EQ(dialoghi.domande.size(), casi.size());
}

TEST_P(RecuperoPezzaFormTest, APieceLostBeforeItsF1ComesBackAndIsStoredOnce)
{
    FrmTarno *f = nuovaPezza(u"40,00"_s);
    ASSERT_TRUE(f);
    f->difetti->lista.aggiungi(*scriviRigaDifetto(u"AP"_s, Amount(10), Amount(10)));
    vista(f).LBLPEZZA->setText(u"CLI-9"_s);
    digita(f, u"MAN"_s);

    // The station is gone before F1; started again, "RECU" asks and restores.
    f = nuovaPezza(u"0,00"_s);
    ASSERT_TRUE(f);
    dialoghi.rispondi(0);
    digita(f, u"recu"_s);
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].domanda, u"Vuoi recuperare l'ultima pezza?"_s);
    EXPECT_EQ(f->difetti->lista.conta(), 1);
    EXPECT_EQ(vista(f).LBLPEZZA->text(), u"CLI-9"_s);
    // Where the restore puts the metres counted before the loss.
    EXPECT_EQ(vista(f).txtAddMetri->text(), u"40,00"_s);

    f->metri.impostaValore(u"40,00"_s);
    f1(f);
    ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), 1);
    // Stored: offered no more.
    EXPECT_EQ(recuDopoRiavvio(), u"Nessuna pezza da recuperare"_s);
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
}

TZ_INSTANTIATE_DB_TEST(RecuperoPezzaFormTest);

} // namespace
} // namespace tz
