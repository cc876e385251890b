// F2 at the station runs whichever label command the station shows, and
// nothing while a piece is under inspection or the button is disabled.
#include <QApplication>
#include "stationtest.h"

#include "core/formregistry.h"
#include "labels/stampacartellino.h"
#include "station/frmtarno.h"
#include "station/vistatarno.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class FrmTarnoStampaTest : public test::StazioneFormTest {};

TEST_F(FrmTarnoStampaTest, F2RunsTheLabelCommandTheStationShows)
{
    enum class Corre { Nessuno, Cartellino, Gemelle };
    const struct {
        const char *nome;
        bool inIspezione, gemelle, abilitato;
        Corre atteso;
    } casi[] = {
        {"piece under inspection", true, false, true, Corre::Nessuno},
        {"button disabled", false, false, false, Corre::Nessuno},
        {"ordinary", false, false, true, Corre::Cartellino},
        {"twin mode", false, true, true, Corre::Gemelle},
    };
    FrmTarno *f = apriForm();
    ASSERT_NE(f, nullptr);
    for (const auto &c : casi) {
        prompt.shown.clear();
        f->mostraPannelloPezza(c.inIspezione);
        vista(f).lblGemelle->setVisible(c.gemelle);
        vista(f).cmdSdoppia->setVisible(c.gemelle);
        vista(f).CmdStampaCart->setVisible(!c.gemelle);
        vista(f).cmdSdoppia->setEnabled(c.abilitato);
        vista(f).CmdStampaCart->setEnabled(c.abilitato);
        vista(f).menuVoci.value(u"stampacart"_s)->trigger();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.nome; // the pointer is back to normal
        // Without a database each command stops at once with its own message.
        const QString testi = prompt.messages().join(u"|"_s);
        switch (c.atteso) {
        case Corre::Nessuno:
            EXPECT_TRUE(testi.isEmpty()) << c.nome << ": " << qPrintable(testi);
            break;
        case Corre::Cartellino:
            EXPECT_EQ(testi, labels::testoErroreStampa(1)) << c.nome;
            break;
        case Corre::Gemelle:
            EXPECT_TRUE(testi.startsWith(u"Pezze gemelle non create"_s)) << c.nome << ": " << qPrintable(testi);
            break;
        }
    }
}

TEST_F(FrmTarnoStampaTest, QvdClosingStepIsWrittenBackAfterThePrint)
{
    // The steps after the labels, as the station joins them: on a Qvd
    // station the closing step runs once per piece below 7000; its comment
    // without line breaks goes back to the press, which stores it with the
    // piece and then shows it, and "QAXs" comes back into the station.
    struct Caso {
        const char *nome;
        const char *progressivo;
        const char *qax;
        const char *commentoAtteso;
        const char *qaxAtteso;
    };
    const Caso casi[] = {
        {"first press", "5", "QAX", "RIGA 1RIGA 2", "QAXs"},
        {"closing step already run", "5", "QAXs", "RIGA 1\r\nRIGA 2", "QAXs"},
        {"progressive 7000 or more", "7001", "QAX", "RIGA 1\r\nRIGA 2", "QAX"},
    };
    FrmTarno *f = apriForm();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->collegamenti.stampa.dopoStampa);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString commento = u"RIGA 1\r\nRIGA 2"_s;
        f->campi.imposta(21, commento);
        f->stato.lblQAX = QString::fromLatin1(c.qax);
        labels::DopoStampa d;
        d.numProgStampa = 2;
        d.qvd = true;
        d.progressivo = QString::fromLatin1(c.progressivo);
        d.commento = commento;
        d.lblQAX = f->stato.lblQAX;
        const labels::EsitoDopoStampa e = f->collegamenti.stampa.dopoStampa(*f, d);
        EXPECT_TRUE(e.errore.isEmpty()) << qPrintable(e.errore);
        EXPECT_EQ(e.commento.value_or(commento), QString::fromLatin1(c.commentoAtteso));
        EXPECT_EQ(f->campi.testo(21), commento);
        EXPECT_EQ(f->stato.lblQAX, QString::fromLatin1(c.qaxAtteso));
        // The print command takes the caption from the result for its failure path.
        EXPECT_EQ(e.lblQAX, QString::fromLatin1(c.qaxAtteso));
    }
}

TEST_F(FrmTarnoStampaTest, CrateAskedWithTheCurrentPieceCrate)
{
    // The crate print runs on the crate the operator gives; a blank crate
    // prints every crate, a cancelled question nothing.
    const FormRegistry::Copia registro = FormRegistry::instance().copia();
    QStringList stampate;
    FormRegistry::instance().registerJob(u"StampaCassa"_s, [&](const QString &c) { stampate << c; });
    FrmTarno *f = apriForm();
    ASSERT_NE(f, nullptr);
    f->campi.imposta(93, u"12"_s);
    const struct {
        const char *nome;
        std::optional<QString> risposta;
        QStringList stampate;
    } casi[] = {
        {"proposed crate", u"12"_s, {u"12"_s}},
        {"blank crate", u""_s, {QString()}},
        {"cancelled", std::nullopt, {}},
    };
    for (const auto &c : casi) {
        prompt.shown.clear();
        stampate.clear();
        prompt.typeIn(c.risposta);
        f->cmdStCassa_Click();
        ASSERT_FALSE(prompt.shown.isEmpty()) << c.nome;
        EXPECT_EQ(prompt.shown.first().kind, u"input"_s) << c.nome;
        EXPECT_EQ(prompt.shown.first().text, u"Scegli la cassa da stampare"_s) << c.nome;
        EXPECT_EQ(prompt.shown.first().title, u"Stampa per cassa"_s) << c.nome;
        EXPECT_EQ(stampate, c.stampate) << c.nome;
    }
    FormRegistry::instance().ripristina(registro);
}

} // namespace
} // namespace tz
