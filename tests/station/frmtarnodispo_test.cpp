#include "station/frmtarno.h"
#include "station/vistatarno.h"

#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/devices/sim/simulatore.h"
#include "platform/ui/prompt.h"
#include "station/comandidispo.h"
#include "station/difetti/difettitarno.h"
#include "station/difetti/salvapezza.h"
#include "quality/rigadifetto.h"
#include "station/finepezza/registrazione.h"
#include "station/frmnotedispo.h"
#include "support/chiusura.h"
#include "support/testdb.h"
#include "stationtest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

using test::stazioneAttendi;

// The station's tables with those of the end of piece, which the move of a
// piece writes.
void registraFrmTarnoDispoTest()
{
    registerStationComandiDispo();
    registerStationFinePezza();
}

// The station form on a database with three work orders: 2600001 (customer
// 15, norm N1 with points and label slots, one piece of 10 m), 2600002
// (customer 16, norm N2, a suspended piece) and 2600003, closed.
class FrmTarnoDispoTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registraFrmTarnoDispoTest);
        test::preparaFrmTarno();
        m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta5]\r\nNome=Grande\r\n");
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_ARTICOLO"_s, u"ART2600001"_s}});
        scheda(u"2600002"_s, u"A"_s, u"16"_s, u"N2"_s, {{u"KQ01_ARTICOLO"_s, u"ART2600002"_s}});
        scheda(u"2600003"_s, u"C"_s, u"16"_s, u"N2"_s, {{u"KQ01_ARTICOLO"_s, u"ART2600003"_s}});
        cliente(15);
        cliente(16);
        norma(u"N1"_s, {{u"KQ11_critbon"_s, u"6"_s},
                        {u"KQ11_GruppoDif"_s, u"A"_s},
                        {u"KQ11_carte1"_s, u"05"_s},
                        {u"KQ11_NOTEZERIRAD"_s, u"nota norma"_s}});
        norma(u"N2"_s, {{u"KQ11_critbon"_s, u"1"_s}});
        pezza(u"2600001"_s, 1, 10);
        pezza(u"2600002"_s, 7001, 5);
    }
    void TearDown() override
    {
        form.reset();
        FormRegistry::instance().unregister(u"frmGestTarno"_s);
        globals().DispoConsegnata.clear();
        StazioneDbTest::TearDown();
    }
    void pezza(const QString &numero, int prog, int metri)
    {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, numero},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_SCELTA"_s, Amount(1)},
                                 {u"KQ02_MT_LORDI"_s, Amount(metri)}});
    }
    QString valore(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        if (!q.exec(sql, p) || !q.next())
            return u"<none>"_s;
        return NullInTesto(q.value(0)).trimmed();
    }

    FrmTarno *apri(const QByteArray &zerirad = {})
    {
        m_folder->write(u"TarnoZT.ini"_s, "[Zerirad]\nNomeZerirad=Z1\n");
        m_folder->write(u"zerirad.ini"_s, zerirad);
        // A piece start is counted, not run; `collega` adds the test's own hooks.
        return test::apriFrmTarno(dialoghi, form, u"MARIO"_s, [this](FrmTarno &f) {
            f.collegamenti.tarno.avviaPezza = [this](FrmTarno &) { ++pezzeAvviate; };
            if (collega)
                collega(f);
        });
    }
    // Types the number into field 0 and presses TrovaDispo.
    void carica(FrmTarno *f, const QString &numero)
    {
        f->campi.imposta(0, numero);
        vista(f).cmdTrovaDispo->click();
    }

    ScriptedDialogs dialoghi;
    ScriptedPromptService prompt;
    test::CollegaFrmTarno collega;
    std::unique_ptr<FrmTarno> form;
    int pezzeAvviate = 0;
};

TEST_P(FrmTarnoDispoTest, LoadFillsTheForm)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    vista(f).chkBonPan->setChecked(true);
    carica(f, u"2600001"_s);
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(vista(f).txtCampo(0)->text(), u"2600001"_s);
    EXPECT_EQ(vista(f).txtCampo(1)->text(), u"15"_s);
    EXPECT_EQ(vista(f).txtCampo(4)->text(), u"ART2600001"_s);
    EXPECT_EQ(vista(f).txtCampo(22)->text(), u"100"_s);
    EXPECT_EQ(vista(f).txtCampo(23)->text(), u"10"_s);
    EXPECT_EQ(vista(f).txtCampo(40)->text(), u"90"_s);
    EXPECT_FALSE(vista(f).chkBonPan->isChecked());
    EXPECT_EQ(vista(f).cmbLingua->currentIndex(), 2);
    EXPECT_EQ(vista(f).cmbYarde->currentIndex(), 1);
    EXPECT_TRUE(vista(f).frmpt->isVisibleTo(f));
    EXPECT_EQ(vista(f).frmpt->findChild<QLabel *>(u"lblPtProvv"_s)->text(), u"Pt."_s);
    EXPECT_EQ(vista(f).frmpt->findChild<QLabel *>(u"lblPtProvMT"_s)->text(), u"Pt \\ 100mt"_s);
    EXPECT_EQ(f->stato.tipopt, u"4"_s);
    EXPECT_EQ(f->stato.lblGRUPPODIF, u"A"_s);
    EXPECT_TRUE(vista(f).chketic[0]->isVisibleTo(f));
    EXPECT_TRUE(vista(f).chketic[0]->isChecked());
    EXPECT_EQ(vista(f).chketic[0]->text(), u"Grande"_s);
    EXPECT_FALSE(vista(f).chketic[1]->isVisibleTo(f));
    EXPECT_EQ(pezzeAvviate, 1); // piece frame shown

    // Through field 0's reprint command the piece frame is hidden: no piece.
    f->mostraPannelloPezza(false);
    carica(f, u"2600002"_s);
    EXPECT_EQ(vista(f).txtCampo(1)->text(), u"16"_s);
    EXPECT_FALSE(vista(f).frmpt->isVisibleTo(f));
    EXPECT_EQ(f->stato.tipopt, u"0"_s);
    EXPECT_FALSE(vista(f).chketic[0]->isVisibleTo(f));
    EXPECT_FALSE(vista(f).chketic[0]->isChecked());
    EXPECT_EQ(pezzeAvviate, 1);
}

TEST_P(FrmTarnoDispoTest, FailedLoadKeepsThePreviousWorkOrder)
{
    struct Caso {
        const char *nome;
        QString numero;
        QString domanda;        // question form
        QString inizioMessaggio; // message box
        QString rompi;          // statement that breaks the database first
    };
    const QList<Caso> casi = {
        {"unknown", u"2600099"_s, u"La scheda richiesta non esiste"_s, {}, {}},
        {"closed", u"2600003"_s, u"La scheda richiesta non esiste"_s, {}, {}},
        {"reprint command", u"s"_s, {}, {}, {}},
        {"norm unreadable", u"2600002"_s, {},
         u"Impossibile caricare la disposizione: errore del database nella lettura della norma."_s,
         u"DROP TABLE KQ11_NORME"_s},
    };
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    carica(f, u"2600001"_s);
    ASSERT_EQ(vista(f).txtCampo(1)->text(), u"15"_s);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        if (!c.rompi.isEmpty()) {
            ASSERT_TRUE(Query(conn()).exec(c.rompi));
        }
        prompt.shown.clear();
        dialoghi.domande.clear();
        carica(f, c.numero);
        EXPECT_EQ(dialoghi.domande.isEmpty() ? QString() : dialoghi.domande.last().domanda, c.domanda);
        EXPECT_TRUE(prompt.lastMessage().startsWith(c.inizioMessaggio)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(prompt.shown.isEmpty(), c.inizioMessaggio.isEmpty());
        // Field 0 names the work order still shown, and all of it stays.
        EXPECT_EQ(vista(f).txtCampo(0)->text(), u"2600001"_s);
        EXPECT_EQ(vista(f).txtCampo(1)->text(), u"15"_s);
        EXPECT_EQ(vista(f).txtCampo(40)->text(), u"90"_s);
        EXPECT_EQ(f->stato.tipopt, u"4"_s);
        EXPECT_TRUE(vista(f).chketic[0]->isChecked());
        ASSERT_TRUE(f->dispo.dispo());
        EXPECT_EQ(f->dispo.dispo()->numero.trimmed(), u"2600001"_s);
        EXPECT_EQ(pezzeAvviate, 1);
    }
}

TEST_P(FrmTarnoDispoTest, ChangeOfWorkOrderReloadsCustomerAndNorm)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    carica(f, u"2600001"_s);
    f->campi.imposta(11, u"55"_s); // the piece under inspection

    // Not confirmed: no search, nothing changes.
    prompt.answer(Answer::No);
    vista(f).cmdCambiaDispo->click();
    EXPECT_TRUE(dialoghi.ricerche.isEmpty());
    EXPECT_EQ(vista(f).txtCampo(0)->text(), u"2600001"_s);

    prompt.answer(Answer::Yes);
    dialoghi.scegli(u"2600002"_s);
    vista(f).cmdCambiaDispo->click();
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    EXPECT_EQ(dialoghi.ricerche.last().second.pOrder, u"KQ01_COD_NUMERO_KQ02"_s);
    EXPECT_EQ(prompt.shown.first().text, u"Sei sicuro di voler spostare la pezza corrente in un'altra disposizione?"_s);
    // A plain Yes / No box under the program's title.
    EXPECT_EQ(prompt.shown.first().icon, Icon::None);
    EXPECT_TRUE(prompt.shown.first().title.isEmpty());
    EXPECT_EQ(vista(f).txtCampo(0)->text(), u"2600002"_s);
    EXPECT_EQ(vista(f).txtCampo(1)->text(), u"16"_s);
    ASSERT_TRUE(f->dispo.dispo());
    EXPECT_EQ(f->dispo.dispo()->norma.critbon.trimmed(), u"1"_s);
    EXPECT_EQ(f->stato.tipopt, u"0"_s);
    EXPECT_FALSE(vista(f).chketic[0]->isVisibleTo(f));
    EXPECT_EQ(vista(f).txtCampo(11)->text(), u"55"_s);
    EXPECT_EQ(pezzeAvviate, 1); // the piece under inspection goes on

    // A cancelled search changes nothing.
    prompt.answer(Answer::Yes);
    vista(f).cmdCambiaDispo->click();
    EXPECT_EQ(vista(f).txtCampo(0)->text(), u"2600002"_s);
}

// The piece under inspection changed to another work order is that work
// order's in the recovery file at once: a crash before the next key brings
// it back under the work order chosen, never under the one it left.
TEST_P(FrmTarnoDispoTest, ChangeOfWorkOrderReachesTheRecoveryFile)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    carica(f, u"2600001"_s);
    ASSERT_TRUE(f->difetti);
    f->difetti->lista.aggiungi(*scriviRigaDifetto(u"AP"_s, Amount(3), Amount(3)));
    ASSERT_TRUE(f->difetti->ScriviSalvaPezza());
    SalvaPezza::attendiScritture();
    ASSERT_EQ(SalvaPezza(m_folder->path()).leggi()->dispo, u"2600001"_s);

    prompt.answer(Answer::Yes);
    dialoghi.scegli(u"2600002"_s);
    vista(f).cmdCambiaDispo->click();
    ASSERT_EQ(vista(f).txtCampo(0)->text(), u"2600002"_s);
    SalvaPezza::attendiScritture();
    const std::optional<DatiSalvaPezza> d = SalvaPezza(m_folder->path()).leggi();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->dispo, u"2600002"_s);
    EXPECT_EQ(d->righe.size(), 1);
}

TEST_P(FrmTarnoDispoTest, SearchLoadsAndShowsTheNotes)
{
    FrmTarno *f = apri("[Varie]\nSowre=S\n");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_NOTEZERIRAD = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                   {u"nota scheda"_s, u"2600001"_s}));
    dialoghi.scegli(u"2600001"_s);
    vista(f).menuVoci.value(u"cercadispo"_s)->trigger();
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    EXPECT_TRUE(dialoghi.ricerche.first().second.pSelect.contains(u"KQ01_DISPOCLI as Dispo,"_s));
    EXPECT_EQ(vista(f).txtCampo(1)->text(), u"15"_s);
    EXPECT_EQ(prompt.messages(), QStringList({u"nota norma"_s, u"nota scheda"_s}));
    EXPECT_EQ(prompt.shown.first().title, u"Attenzione"_s);
    EXPECT_TRUE(vista(f).lblnote->isVisibleTo(f));

    // The banner still on: the notes are not shown again.
    prompt.shown.clear();
    dialoghi.scegli(u"2600001"_s);
    f->cmdRicerca_Click();
    EXPECT_TRUE(prompt.shown.isEmpty());

    // While the search button is disabled (a piece), F7 does nothing.
    vista(f).cmdRicerca->setEnabled(false);
    vista(f).menuVoci.value(u"cercadispo"_s)->trigger();
    EXPECT_EQ(dialoghi.ricerche.size(), 2);
}

// A number kept under both spellings is two work orders: the one chosen
// in the search, or in "Cambia dispo", is the one loaded, its customer and
// norm with it (the save of the piece goes under the work order loaded).
TEST_P(FrmTarnoDispoTest, TheSearchLoadsTheSpellingChosen)
{
    scheda(u"2600004"_s, u"A"_s, u"15"_s, u"N1"_s);
    scheda(u"2600004 "_s, u"A"_s, u"16"_s, u"N2"_s);
    struct Caso {
        const char *nome;
        bool cambia; // "Cambia dispo", else the search
        QString scelto;
        const char *cliente;
        const char *critbon;
    };
    const Caso casi[] = {
        {"search, without the blank", false, u"2600004"_s, "15", "6"},
        {"search, with the blank", false, u"2600004 "_s, "16", "1"},
        {"change, without the blank", true, u"2600004"_s, "15", "6"},
        {"change, with the blank", true, u"2600004 "_s, "16", "1"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        form.reset();
        FrmTarno *f = apri();
        ASSERT_NE(f, nullptr);
        carica(f, u"2600001"_s);
        dialoghi.scegli(c.scelto);
        if (c.cambia) {
            prompt.answer(Answer::Yes);
            vista(f).cmdCambiaDispo->click();
        } else {
            f->cmdRicerca_Click();
        }
        ASSERT_TRUE(f->dispo.dispo());
        EXPECT_EQ(f->dispo.dispo()->numero, c.scelto);
        EXPECT_EQ(vista(f).txtCampo(1)->text(), QString::fromLatin1(c.cliente));
        EXPECT_EQ(f->dispo.dispo()->norma.critbon.trimmed(), QString::fromLatin1(c.critbon));
        // Leaving field 0 afterwards reloads nothing: by its number alone
        // the twin would come in place of the one chosen.
        f->txtCampo0_LostFocus();
        ASSERT_TRUE(f->dispo.dispo());
        EXPECT_EQ(f->dispo.dispo()->numero, c.scelto);
        EXPECT_EQ(vista(f).txtCampo(1)->text(), QString::fromLatin1(c.cliente));
    }
}

// What the operator does in "Note disposizione" once it is open: the text
// typed, then how it is left.
enum class FrmTarnoNotaAzione { Conferma, Invio, Annulla };
struct FrmTarnoNotaPasso {
    QString testo;
    FrmTarnoNotaAzione azione;
};

// Opens the notes through `apri` and plays the steps on the dialog; returns
// the text the dialog showed when it opened ("<none>" when it never opened)
// and whether it was still open after each step.
std::pair<QString, QList<bool>> frmTarnoNote(const std::function<void()> &apri,
                                            const QList<FrmTarnoNotaPasso> &passi)
{
    QString mostrato = u"<none>"_s;
    QList<bool> aperto;
    // Bound to this call: when the dialog never opens, the pending shot
    // goes with it.
    QObject ambito;
    QTimer::singleShot(0, &ambito, [&] {
        auto *d = qobject_cast<FrmNoteDispo *>(QApplication::activeModalWidget());
        if (!d)
            return;
        mostrato = d->Text1->text();
        for (const FrmTarnoNotaPasso &p : passi) {
            d->Text1->setText(p.testo);
            switch (p.azione) {
            case FrmTarnoNotaAzione::Conferma: d->Command1->click(); break;
            case FrmTarnoNotaAzione::Invio: QTest::keyClick(d->Text1, Qt::Key_Return); break;
            case FrmTarnoNotaAzione::Annulla: d->Command2->click(); break;
            }
            aperto << d->isVisible();
        }
        if (d->isVisible())
            d->reject();
    });
    apri();
    return {mostrato, aperto};
}

TEST_P(FrmTarnoDispoTest, NotesOfF6SavedAndShown)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    carica(f, u"2600001"_s);
    const auto nota = [&] {
        return valore(u"SELECT KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2600001"_s});
    };
    // Too long: said, the dialog stays with the text; then saved upper-cased.
    auto [mostrato, aperto] = frmTarnoNote([&] { vista(f).menuVoci.value(u"notedispo"_s)->trigger(); },
                                           {{QString(41, u'a'), FrmTarnoNotaAzione::Conferma},
                                            {u"piega al centro  "_s, FrmTarnoNotaAzione::Invio}});
    EXPECT_EQ(mostrato, QString());
    EXPECT_EQ(aperto, (QList<bool>{true, false}));
    EXPECT_EQ(prompt.messages(), QStringList({u"La nota può contenere al massimo 40 caratteri."_s}));
    EXPECT_EQ(nota(), u"PIEGA AL CENTRO"_s);
    EXPECT_EQ(f->campi.testo(112).trimmed(), u"PIEGA AL CENTRO"_s);

    // Shown trimmed next time; "Annulla" after a change writes nothing.
    std::tie(mostrato, aperto) = frmTarnoNote([&] { f->cmdInternav_Click(7); },
                                              {{u"altro"_s, FrmTarnoNotaAzione::Annulla}});
    EXPECT_EQ(mostrato, u"PIEGA AL CENTRO"_s);
    EXPECT_EQ(nota(), u"PIEGA AL CENTRO"_s);
    EXPECT_EQ(f->campi.testo(112).trimmed(), u"PIEGA AL CENTRO"_s);

    // An emptied text stores an empty note.
    frmTarnoNote([&] { vista(f).cmdInternav.value(7)->click(); }, {{QString(), FrmTarnoNotaAzione::Conferma}});
    EXPECT_EQ(nota(), QString());
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ? AND KQ01_NOTE IS NULL"_s,
                     {u"2600001"_s}),
              u"0"_s);

    // While the counter shows metres the button is hidden: F6 and F5 do nothing.
    prompt.shown.clear();
    dialoghi.domande.clear();
    vista(f).cmdInternav.value(7)->setVisible(false);
    vista(f).cmdInternav.value(4)->setVisible(false);
    std::tie(mostrato, aperto) = frmTarnoNote([&] { vista(f).menuVoci.value(u"notedispo"_s)->trigger(); }, {});
    EXPECT_EQ(mostrato, u"<none>"_s);
    vista(f).menuVoci.value(u"nuovadispo"_s)->trigger();
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(dialoghi.domande.isEmpty());
}

// Two work orders kept under the two spellings of one number, the one
// without the blank closed: the station loads the open one, stored with
// the blank, and its note goes onto that row.
TEST_P(FrmTarnoDispoTest, NotesGoOntoTheRowTheStationLoaded)
{
    scheda(u"2600005"_s, u"C"_s, u"15"_s, u"N1"_s, {{u"KQ01_NOTE"_s, u"DELL'ALTRA"_s}});
    scheda(u"2600005 "_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_NOTE"_s, u"SUA"_s}});
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    carica(f, u"2600005"_s);
    const auto nota = [&](const QString &numero) {
        return valore(u"SELECT KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {numero});
    };
    auto [mostrato, aperto] = frmTarnoNote([&] { vista(f).menuVoci.value(u"notedispo"_s)->trigger(); },
                                           {{u"nuova"_s, FrmTarnoNotaAzione::Conferma}});
    EXPECT_EQ(mostrato, u"SUA"_s);
    EXPECT_EQ(aperto, (QList<bool>{false})) << prompt.lastMessage().toStdString();
    EXPECT_EQ(nota(u"2600005 "_s), u"NUOVA"_s);
    EXPECT_EQ(nota(u"2600005"_s), u"DELL'ALTRA"_s);
}

// The dialog on its own: a work order gone meanwhile is said and nothing is
// written anywhere.
TEST_P(FrmTarnoDispoTest, NotesOfAWorkOrderGoneAreNotWritten)
{
    FrmNoteDispo d(u"2699999"_s, QString(), conn());
    d.Text1->setText(u"nota"_s);
    d.Command1_Click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(prompt.lastMessage(), u"La disposizione 2699999 non esiste più: la nota non è stata salvata."_s);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_NOTE IS NOT NULL AND KQ01_NOTE <> ''"_s), u"0"_s);
}

// The station shows the note as it loaded the work order; an office that
// stored another note since is not written over unseen: the first Conferma
// says what is stored now and keeps the typing, the second stores it.
TEST_P(FrmTarnoDispoTest, ANoteAnotherWorkplaceStoredIsNotWrittenOverUnseen)
{
    const struct {
        const char *caso;
        const char *altra; // the note the office stores meanwhile (null: none)
        QStringList messaggi;
    } casi[] = {
        {"nobody else wrote the note", nullptr, {}},
        {"the office stored another note",
         "taglio a 50",
         {u"La nota della disposizione 2600001 è stata cambiata da un'altra postazione dopo che è stata aperta qui: "
          "ora è \"taglio a 50\". La nota scritta qui è rimasta: premere Conferma per salvarla al suo posto."_s}},
        {"the office cleared the note",
         "",
         {u"La nota della disposizione 2600001 è stata cambiata da un'altra postazione dopo che è stata aperta qui: "
          "ora è \"\". La nota scritta qui è rimasta: premere Conferma per salvarla al suo posto."_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_NOTE = 'NOTA' WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                       {u"2600001"_s}));
        prompt.shown.clear();
        FrmNoteDispo d(u"2600001"_s, u"NOTA"_s, conn());
        d.Text1->setText(u"piega al centro"_s);
        if (c.altra) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_NOTE = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                           {QString::fromUtf8(c.altra), u"2600001"_s}));
        }
        d.Command1_Click();
        EXPECT_EQ(prompt.messages(), c.messaggi);
        EXPECT_EQ(d.Text1->text(), u"piega al centro"_s);
        EXPECT_EQ(d.result(), c.messaggi.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
        if (!c.messaggi.isEmpty()) {
            EXPECT_EQ(valore(u"SELECT KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2600001"_s}),
                      QString::fromUtf8(c.altra));
            // Read, confirmed again: the typed note goes in.
            prompt.shown.clear();
            d.Command1_Click();
            EXPECT_EQ(prompt.messages(), QStringList());
            EXPECT_EQ(d.result(), QDialog::Accepted);
        }
        EXPECT_EQ(d.salvata(), u"PIEGA AL CENTRO"_s);
        EXPECT_EQ(valore(u"SELECT KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2600001"_s}),
                  u"PIEGA AL CENTRO"_s);
    }
}

// Escape closes the notes only as they were shown: a typed note is never
// dropped by a stray key ("Annulla" drops it).
TEST_P(FrmTarnoDispoTest, EscapeNeverDropsATypedNote)
{
    const struct {
        const char *digitato;
        bool aperto;
    } casi[] = {{"X", true}, {"", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.digitato);
        FrmNoteDispo d(u"2600001"_s, u"NOTA"_s, conn());
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.Text1->setFocus();
        d.Text1->end(false);
        QTest::keyClicks(d.Text1, QString::fromLatin1(c.digitato));
        QTest::keyClick(d.Text1, Qt::Key_Escape);
        EXPECT_EQ(d.isVisible(), c.aperto);
        if (c.aperto) {
            test::chiudiFinestra(&d); // nor does the window's close button
            EXPECT_TRUE(d.isVisible());
        }
        EXPECT_EQ(d.Text1->text(), u"NOTA"_s + QString::fromLatin1(c.digitato));
    }
}

TEST_P(FrmTarnoDispoTest, CloseRefusedWithSuspendedPiecesThenClosesAndEmpties)
{
    FrmTarno *f = apri("[ZERIRAD]\nEtiChiu=s\n");
    ASSERT_NE(f, nullptr);
    QList<EtichettaChiusura> etichette;
    f->chiusura.stampaEtichetta = [&](const EtichettaChiusura &e) { etichette.append(e); };

    carica(f, u"2600002"_s);
    f->cmdInternav_Click(8);
    EXPECT_EQ(prompt.lastMessage(), u"Impossibile chiudere la dispo: ci sono ancora delle pezze in sospeso"_s);
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    EXPECT_EQ(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2600002"_s}), u"A"_s);
    EXPECT_EQ(vista(f).txtCampo(0)->text(), u"2600002"_s);
    EXPECT_NE(f->stato.FrmNascosto, StatoPezza::Chiusa);

    carica(f, u"2600001"_s);
    dialoghi.rispondi(0); // "SI"
    vista(f).menuVoci.value(u"ChiudiDispo"_s)->trigger();
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande.first().tipo, TipoDomanda::Domanda3NO); // piece frame shown
    EXPECT_EQ(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2600001"_s}), u"C"_s);
    ASSERT_EQ(etichette.size(), 1);
    EXPECT_EQ(etichette.first().pezze, 1);
    EXPECT_EQ(f->stato.FrmNascosto, StatoPezza::Chiusa);
    // Outside the Qvd mode the station is empty at once, without asking.
    EXPECT_EQ(dialoghi.domande.size(), 1);
    EXPECT_TRUE(vista(f).txtCampo(0)->text().isEmpty());
    EXPECT_TRUE(vista(f).txtCampo(1)->text().isEmpty());
    EXPECT_FALSE(f->dispo.dispo());
}

TEST_P(FrmTarnoDispoTest, PendingCloseWaitsForTheCounterAtZero)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    carica(f, u"2600001"_s);
    // Chosen at the metre-limit question while the counter shows metres.
    f->stato.lblchiudi = u"2600001"_s;
    vista(f).cmdInternav.value(8)->setVisible(false);
    vista(f).menuVoci.value(u"ChiudiDispo"_s)->trigger();
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    EXPECT_EQ(f->stato.testoChiudi(), u"2600001"_s);
    EXPECT_EQ(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2600001"_s}), u"A"_s);

    // The counter back at zero: F9 closes it, and nothing is pending any more.
    vista(f).cmdInternav.value(8)->setVisible(true);
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"ChiudiDispo"_s)->trigger();
    EXPECT_EQ(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2600001"_s}), u"C"_s);
    EXPECT_FALSE(f->stato.lblchiudi.has_value());
}

// F9 closes the work order the station loaded: a number typed into field 0
// and not yet loaded (the field keeps the focus, F9 is a shortcut) names no
// work order the station holds, and nothing is closed, neither that one
// nor the one loaded.
TEST_P(FrmTarnoDispoTest, CloseNeverReachesANumberTypedButNotLoaded)
{
    scheda(u"2600004"_s, u"A"_s, u"15"_s, u"N1"_s);
    const struct {
        const char *nome;
        bool caricata; // 2600001 loaded before the typing
        QString messaggio;
    } casi[] = {
        {"another work order loaded", true,
         u"La disposizione caricata è 2600001, ma il campo della disposizione mostra 2600004: nessuna disposizione è "
         "stata chiusa."_s},
        {"none loaded", false,
         u"Nessuna disposizione è caricata: la disposizione 2600004 non è stata chiusa. Caricarla prima di "
         "chiuderla."_s},
    };
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        f->svuotaStazione();
        if (c.caricata)
            carica(f, u"2600001"_s);
        f->campi.imposta(0, u"2600004"_s);
        prompt.shown.clear();
        dialoghi.domande.clear();
        vista(f).menuVoci.value(u"ChiudiDispo"_s)->trigger();
        EXPECT_TRUE(dialoghi.domande.isEmpty());
        ASSERT_FALSE(prompt.shown.isEmpty());
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
        for (const QString &numero : {u"2600001"_s, u"2600004"_s})
            EXPECT_EQ(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {numero}),
                      u"A"_s);
        EXPECT_NE(f->stato.FrmNascosto, StatoPezza::Chiusa);
        EXPECT_EQ(vista(f).txtCampo(0)->text(), u"2600004"_s);
    }
}

// Two work orders kept under the two spellings of one number, the one
// without the blank closed already: the station loads the open one, stored
// with the blank an importer leaves, holds it when the end of a piece reads
// it again, and F9 closes that row, not the other.
TEST_P(FrmTarnoDispoTest, CloseWritesTheRowTheStationLoaded)
{
    scheda(u"2600005"_s, u"C"_s, u"15"_s, u"N1"_s);
    scheda(u"2600005 "_s, u"A"_s, u"15"_s, u"N1"_s);
    for (const bool rilettura : {false, true}) {
        SCOPED_TRACE(rilettura ? "read again by the end of a piece" : "as loaded");
        ASSERT_TRUE(Query(conn()).exec(
            u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A', KQ01_D_VISITATA = NULL WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
            {u"2600005 "_s}));
        FrmTarno *f = form ? form.get() : apri();
        ASSERT_NE(f, nullptr);
        carica(f, u"2600005"_s);
        ASSERT_TRUE(f->dispo.dispo());
        if (rilettura) {
            ASSERT_EQ(f->dispo.rileggi(), EsitoCaricamento::Caricata);
            EXPECT_EQ(NullInTesto(f->dispo.dispo()->campo(u"KQ01_STATO"_s)), u"A"_s);
        }
        dialoghi.domande.clear();
        dialoghi.rispondi(0); // "SI"
        f->ChiudiDispo_Click();
        ASSERT_EQ(dialoghi.domande.size(), 1) << prompt.lastMessage().toStdString();
        EXPECT_EQ(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2600005 "_s}),
                  u"C"_s);
        EXPECT_NE(valore(u"SELECT KQ01_D_VISITATA FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2600005 "_s}),
                  u""_s);
        // The other spelling's work order as it was: closed, never visited here.
        EXPECT_EQ(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2600005"_s}),
                  u"C"_s);
        EXPECT_EQ(valore(u"SELECT KQ01_D_VISITATA FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2600005"_s}),
                  u""_s);
    }
}

TEST_P(FrmTarnoDispoTest, CloseInQvdModeKeepsTheWorkOrderShown)
{
    FrmTarno *f = apri("[Zerirad]\nQvd=O\n");
    ASSERT_NE(f, nullptr);
    carica(f, u"2600001"_s);
    f->impostaLblPezza(u"P-12"_s);
    dialoghi.rispondi(0);
    f->ChiudiDispo_Click();
    EXPECT_EQ(f->stato.lblQAX, u"QAXs"_s);
    EXPECT_EQ(f->campi.testo(918), u"P-12"_s);
    EXPECT_EQ(vista(f).txtCampo(0)->text(), u"2600001"_s);
    EXPECT_EQ(vista(f).txtCampo(1)->text(), u"15"_s);
}

TEST_P(FrmTarnoDispoTest, CloseWithTheDatabaseUnreachableSaysSoAndKeepsTheStation)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    carica(f, u"2600001"_s);
    ASSERT_TRUE(Query(conn()).exec(u"DROP TABLE KQ02_PEZZE"_s));
    f->ChiudiDispo_Click();
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile chiudere la dispo"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2600001"_s}), u"A"_s);
    EXPECT_EQ(vista(f).txtCampo(0)->text(), u"2600001"_s);
    EXPECT_EQ(vista(f).txtCampo(1)->text(), u"15"_s);
    EXPECT_NE(f->stato.FrmNascosto, StatoPezza::Chiusa);
}

TEST_P(FrmTarnoDispoTest, CommandBarNewWorkOrderAsksUnlessJustClosed)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    carica(f, u"2600001"_s);
    f->campi.imposta(301, u"resta"_s);
    for (QPushButton *b : std::as_const(vista(f).cmdInternav))
        b->setEnabled(true);

    // Members without behaviour do nothing.
    for (int i : {0, 1, 2, 3, 5, 6})
        f->cmdInternav_Click(i);
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    EXPECT_TRUE(prompt.shown.isEmpty());

    dialoghi.rispondi(1); // "No"
    vista(f).cmdInternav.value(4)->click();
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande.first().domanda, u"Vuoi avviare la visita di una nuova disposizione?"_s);
    EXPECT_EQ(vista(f).txtCampo(0)->text(), u"2600001"_s);
    EXPECT_TRUE(f->dispo.dispo());

    vista(f).lblnote->setVisible(true);
    f->mostraPannelloPezza(false);
    dialoghi.rispondi(0); // "Si"
    vista(f).menuVoci.value(u"nuovadispo"_s)->trigger();
    EXPECT_FALSE(f->dispo.dispo());
    EXPECT_TRUE(vista(f).txtCampo(0)->text().isEmpty());
    EXPECT_EQ(vista(f).txtCampo(42)->text(), u"MARIO"_s);
    EXPECT_EQ(f->campi.testo(301), u"resta"_s);
    EXPECT_FALSE(f->stato.visita);
    EXPECT_FALSE(f->stato.NoUpdt);
    EXPECT_FALSE(vista(f).lblnote->isVisibleTo(f));
    EXPECT_TRUE(vista(f).frmPezza->isVisibleTo(f));
    for (QPushButton *b : std::as_const(vista(f).cmdInternav))
        EXPECT_FALSE(b->isEnabled());

    // Right after a closing the question is not asked.
    carica(f, u"2600001"_s);
    f->stato.FrmNascosto = StatoPezza::Chiusa;
    dialoghi.domande.clear();
    f->cmdInternav_Click(4);
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    EXPECT_TRUE(vista(f).txtCampo(0)->text().isEmpty());
}

// The customer rule on the added metres (norm WUQ, customer 1293) holds for
// the work order loaded: once the station is emptied for a new one, a run
// without a work order (the calibration "TEST") measures as any other.
TEST_P(FrmTarnoDispoTest, AddedMetresRuleLeavesWithItsWorkOrder)
{
    struct Caso {
        const char *nome;
        bool svuota; // "Nuova dispo (F5)" answered "Si" after the load
        QString aggiunti;
    };
    const QList<Caso> casi = {
        {"work order loaded", false, u"-1,00"_s},
        {"station emptied", true, u"00,00"_s},
    };
    scheda(u"2600005"_s, u"A"_s, u"1293"_s, u"WUQ"_s);
    cliente(1293);
    norma(u"WUQ"_s);
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        carica(f, u"2600005"_s);
        ASSERT_TRUE(f->dispo.dispo());
        if (c.svuota) {
            dialoghi.rispondi(0); // "Si"
            f->cmdInternav_Click(4);
            ASSERT_FALSE(f->dispo.dispo());
        }
        f->metri.impostaAggiunti(u"00,00"_s);
        devices::Lettura l;
        l.versione = u"024"_s;
        l.inputValue = u"12.34"_s;
        f->metri.timer1(l);
        EXPECT_EQ(f->metri.txtAddMetri, c.aggiunti);
        EXPECT_EQ(vista(f).txtAddMetri->text(), c.aggiunti);
    }
}

// A piece moved into a work order the station then cannot load (its
// customer has no parameters) belongs to that work order: the station does
// not go on showing it under the work order it left, with that one's
// customer and norm for its labels, but empties and says where it went.
TEST_P(FrmTarnoDispoTest, APieceMovedWhereNoLoadFollowsLeavesTheStationEmpty)
{
    scheda(u"2600006"_s, u"A"_s, u"99"_s, u"N1"_s);
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    f->mostraPannelloPezza(false);
    carica(f, u"2600001"_s);
    ASSERT_TRUE(f->dispo.dispo());
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 1"_s));
        ASSERT_TRUE(q.next());
        QHash<QString, DbValue> riga;
        for (int i = 0; i < q.columnCount(); ++i)
            riga.insert(q.columnName(i).toUpper(), q.value(i));
        f->campi.caricaRiga(OrigineCampo::Pezza, riga);
    }
    f->campi.imposta(10, u"1"_s);
    vista(f).cmdSposta->setVisible(true);
    dialoghi.rispondi(0); // "SI"
    prompt.answer(Answer::Yes);
    dialoghi.scegli(u"2600006"_s);
    f->cmdSposta_Click();
    EXPECT_EQ(valore(u"SELECT KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE WHERE KQ02_MT_LORDI = 10"_s), u"2600006"_s);
    EXPECT_TRUE(prompt.messages().contains(u"Si è verificato un errore: cliente inesistente o non specificato"_s))
        << prompt.messages().join(u'|').toStdString();
    EXPECT_EQ(prompt.lastMessage(), u"La pezza è stata spostata nella disposizione 2600006, che non si può caricare: "
                                    "la stazione non mostra più alcuna disposizione."_s);
    EXPECT_FALSE(f->dispo.dispo());
    EXPECT_TRUE(vista(f).txtCampo(0)->text().isEmpty());
    EXPECT_TRUE(vista(f).txtCampo(1)->text().isEmpty());
    EXPECT_TRUE(vista(f).txtCampo(10)->text().isEmpty());
}

// A piece moved into a number kept under both spellings (typed "2600009"
// and an importer's "2600009 ", two work orders) goes to the one chosen,
// and the station loads that one after it, with its customer, not its twin.
TEST_P(FrmTarnoDispoTest, APieceMovedIntoATwinLoadsTheWorkOrderItWentTo)
{
    scheda(u"2600009"_s, u"A"_s, u"15"_s, u"N1"_s);
    scheda(u"2600009 "_s, u"A"_s, u"16"_s, u"N2"_s);
    scheda(u"2600010 "_s, u"A"_s, u"16"_s, u"N2"_s);
    const struct {
        QString scelta, cliente;
    } casi[] = {
        {u"2600009 "_s, u"16"_s}, {u"2600009"_s, u"15"_s}, {u"2600010 "_s, u"16"_s}, // kept only with the blank
    };
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    f->mostraPannelloPezza(false);
    bool primo = true;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.scelta.toStdString());
        if (!primo)
            pezza(u"2600001"_s, 1, 10);
        primo = false;
        carica(f, u"2600001"_s);
        ASSERT_TRUE(f->dispo.dispo());
        {
            Query q(conn());
            ASSERT_TRUE(
                q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 1"_s));
            ASSERT_TRUE(q.next());
            QHash<QString, DbValue> riga;
            for (int i = 0; i < q.columnCount(); ++i)
                riga.insert(q.columnName(i).toUpper(), q.value(i));
            f->campi.caricaRiga(OrigineCampo::Pezza, riga);
        }
        f->campi.imposta(10, u"1"_s);
        vista(f).cmdSposta->setVisible(true);
        dialoghi.rispondi(0); // "SI"
        prompt.answer(Answer::Yes);
        dialoghi.scegli(c.scelta);
        f->cmdSposta_Click();
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {c.scelta}), u"1"_s);
        ASSERT_TRUE(f->dispo.dispo());
        EXPECT_EQ(f->dispo.dispo()->numero, c.scelta);
        EXPECT_EQ(NullInTesto(f->dispo.dispo()->campo(u"KQ01_CLIENTE"_s)), c.cliente);
        EXPECT_EQ(vista(f).txtCampo(0)->text(), c.scelta.trimmed());
    }
}

TEST_P(FrmTarnoDispoTest, PlusLoadsTheWorkOrderTheFormSaved)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    carica(f, u"2600001"_s);
    QString consegna;
    QStringList argomenti;
    FormRegistry::instance().registerForm(u"frmGestTarno"_s, [&](const QString &arg) -> QWidget * {
        argomenti << arg;
        globals().DispoConsegnata = consegna;
        return nullptr;
    });

    // Closed without saving: the station stays as it was.
    f->cmdnuovadispo_Click();
    EXPECT_EQ(argomenti, QStringList({u"Tarno"_s}));
    EXPECT_EQ(vista(f).txtCampo(0)->text(), u"2600001"_s);
    EXPECT_EQ(pezzeAvviate, 1);

    consegna = u"2600002"_s;
    f->cmdnuovadispo_Click();
    EXPECT_EQ(vista(f).txtCampo(0)->text(), u"2600002"_s);
    EXPECT_EQ(vista(f).txtCampo(1)->text(), u"16"_s);
    EXPECT_EQ(pezzeAvviate, 2);
    EXPECT_TRUE(globals().DispoConsegnata.isEmpty());
}

TEST_P(FrmTarnoDispoTest, DayLogArrivalAndDepartureThroughTheForm)
{
    collega = [](FrmTarno &f) { agganciaGiornaleTarno(f); };
    FrmTarno *f = apri("[Zerirad]\nLogga=s\n");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(valore(u"SELECT KQ26_DENTRO FROM KQ26_LOGOPERATORI WHERE KQ26_OPERATORE = ?"_s, {u"MARIO"_s})
                     .startsWith(u"<"_s));
    vista(f).txtAddMetri->setText(u"3,00"_s);
    f->metri.txtAddMetri = u"3,00"_s;
    f->show();
    f->close();
    EXPECT_EQ(dialoghi.fineProgramma, 1);
    const QString fuori =
        valore(u"SELECT KQ26_FUORI FROM KQ26_LOGOPERATORI WHERE KQ26_OPERATORE = ?"_s, {u"MARIO"_s});
    EXPECT_EQ(fuori.size(), 5) << fuori.toStdString();
    EXPECT_EQ(f->metri.txtAddMetri, u"0,00"_s);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(FrmTarnoDispoTest, DayLogUnwritableIsSaidAndTheStationGoesOn)
{
    collega = [](FrmTarno &f) { agganciaGiornaleTarno(f); };
    ASSERT_TRUE(Query(conn()).exec(u"DROP TABLE KQ26_LOGOPERATORI"_s));
    FrmTarno *f = apri("[Zerirad]\nLogga=s\n");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(prompt.messages(),
              QStringList({u"Impossibile registrare l'arrivo dell'operatore nel giornale operatori."_s}));
    f->show();
    f->close();
    EXPECT_EQ(prompt.lastMessage(), u"Impossibile registrare l'uscita dell'operatore nel giornale operatori."_s);
    EXPECT_EQ(dialoghi.fineProgramma, 1);
}

TZ_INSTANTIATE_DB_TEST(FrmTarnoDispoTest);

// The reset and the counter zeroing need no database.
class FrmTarnoAzzeraTest : public test::StazioneFormTest {};

TEST_F(FrmTarnoAzzeraTest, AzzeraMascheraEmptiesTheStation)
{
    dir.write(u"TarnoZT.ini"_s, "[Zerirad]\nNomeZerirad=Z1\n");
    FrmTarno *f = apriForm();
    ASSERT_NE(f, nullptr);
    int pesa = 0;
    f->collegamenti.tarno.chiudiPesa = [&](FrmTarno &) { ++pesa; };
    for (int i : {0, 1, 11, 23, 240, 301, 350})
        f->campi.imposta(i, u"x"_s);
    f->impostaTaglia(u"Fine Sospesa"_s);
    vista(f).chksosp->setChecked(true);
    vista(f).txtdif->setText(u"AB"_s);
    vista(f).listdif->addItem(u"1 AB"_s);
    vista(f).listdifape->addItem(u"AB"_s);
    vista(f).txtCampo(0)->setEnabled(false);
    vista(f).cmdRicerca->setEnabled(false);
    vista(f).Timer1->start();
    f->stato.visita = true;

    f->AzzeraMaschera();
    EXPECT_EQ(pesa, 1);
    EXPECT_EQ(vista(f).cmdTaglia->text(), u"Fine Pezza (F1)"_s);
    EXPECT_FALSE(vista(f).cmdTaglia->isVisibleTo(f));
    EXPECT_FALSE(vista(f).chksosp->isChecked());
    EXPECT_FALSE(vista(f).chksosp->isEnabled());
    // The reset wrote the piece state: the panel drawn from it again (as the
    // next command draws it) shows the reset, not the piece before it.
    f->mostraPezza();
    EXPECT_EQ(vista(f).cmdTaglia->text(), u"Fine Pezza (F1)"_s);
    EXPECT_FALSE(vista(f).chksosp->isChecked());
    EXPECT_FALSE(vista(f).chksosp->isEnabled());
    EXPECT_FALSE(vista(f).CmdStampaCart->isVisibleTo(f));
    EXPECT_FALSE(vista(f).cmdStartTarno->isVisibleTo(f));
    for (int i : {0, 1, 11, 23, 240})
        EXPECT_TRUE(f->campi.testo(i).isEmpty()) << i;
    EXPECT_EQ(f->campi.testo(42), u"MARIO"_s);
    EXPECT_EQ(f->campi.testo(43), u"Z1"_s);
    EXPECT_EQ(f->campi.testo(301), u"x"_s);
    EXPECT_TRUE(vista(f).txtCampo(0)->isEnabled());
    EXPECT_TRUE(vista(f).txtCampo(11)->isReadOnly());
    EXPECT_TRUE(vista(f).txtCampo(22)->isReadOnly());
    EXPECT_EQ(vista(f).txtCampo(23)->palette().color(QPalette::Base), QColor(224, 224, 224));
    EXPECT_EQ(vista(f).txtCampo(0)->palette().color(QPalette::Base), QColor(253, 245, 174));
    EXPECT_TRUE(vista(f).txtdif->text().isEmpty());
    EXPECT_FALSE(vista(f).txtdif->isEnabled());
    EXPECT_EQ(vista(f).txtdif->palette().color(QPalette::Base), QColor(224, 224, 224));
    EXPECT_FALSE(vista(f).cmdCercaDife->isVisibleTo(f));
    EXPECT_TRUE(vista(f).cmdRicerca->isEnabled());
    EXPECT_FALSE(vista(f).Timer1->isActive());
    EXPECT_EQ(vista(f).txtvalore->text(), u"0,00"_s);
    EXPECT_EQ(vista(f).listdif->count(), 0);
    EXPECT_EQ(vista(f).listdifape->count(), 0);
    EXPECT_EQ(f->stato.PrimaALT, u"0"_s);
    EXPECT_TRUE(f->stato.visita); // the reset alone leaves the piece flags
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(FrmTarnoAzzeraTest, CounterZeroingRunsOnTimersThenGoesOn)
{
    devices::sim::OpzioniSimulatore o;
    o.versione = u"024"_s;
    devices::sim::Simulatore sim(o);
    ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
    dir.write(u"TarnoZT.ini"_s, "");
    dir.write(u"zerirad.ini"_s, "");
    ASSERT_TRUE(sim.scriviImpostazioni(dir.path(), u"LettoreCM78"_s));
    FrmTarno *f = apriForm();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->CM78);
    f->metri.txtAddMetri = u"2,50"_s;
    sim.azzeraRegistro();

    int segnali = 0, continuazioni = 0;
    QObject::connect(f, &FrmTarno::contatoreAzzerato, f, [&] { ++segnali; });
    vista(f).Timer1->start();
    f->cmdResetCM_Click([&] { ++continuazioni; });
    // The call returns at once; the piece start goes on from the signal.
    EXPECT_EQ(continuazioni, 0);
    EXPECT_FALSE(vista(f).Timer1->isActive());
    EXPECT_EQ(vista(f).txtAddMetri->text(), u"0,00"_s);
    EXPECT_EQ(vista(f).txtvalore->text(), u"0,00"_s);
    ASSERT_TRUE(stazioneAttendi([&] { return continuazioni == 1; }));
    EXPECT_EQ(segnali, 1);
    EXPECT_TRUE(vista(f).Timer1->isActive()); // back as it was
    vista(f).Timer1->stop();
    int zeri = 0;
    for (const auto &c : sim.comandi())
        zeri += c.byte.startsWith("@A") ? 1 : 0;
    EXPECT_EQ(zeri, 3);
}

} // namespace
} // namespace tz
