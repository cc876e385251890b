// The test register's forms offscreen on both engines: opened by name with
// a host, the level applied, insertion and the duplicate dialog, edits saved
// when moving and refused when bad, Esc asking, deletion per tab, the print
// selection, outcome changes, attachments.
#include "lab/labarea.h"
#include "lab/registroprove/frmregistroprove.h"

#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/ricerca.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/report/rtf.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

// Handed to useDatabase in SetUp. The lab area has to be registered before a test calls apri(),
// which asks the registry for the form by its name.
void frmRegAree()
{
    registerCoreArea();
    registerLabArea();
}

// A host whose answers are plain public members. The form keeps a pointer to it, so a test may
// change a member while the form is open and the next action sees the new value, as the outcome
// test does when it turns "mario" into "anna".
class OspiteProva : public OspiteRegistroProve {
public:
    // The default level "3" is the one deletion asks for, so a test that doesn't set a level may
    // insert, print and delete.
    QString l = u"3"_s, u = u"mario"_s, r;
    QString livello() const override { return l; }
    QString utente() const override { return u; }
    QString radiceAllegati() const override { return r; }
    // Makes a name out of its arguments, so a test can tell which kind and which code the form
    // looked up: kind "C" with 45 gives "C:45", kind "F" with 77 gives "F:77".
    QString TrovaCOD(double codice, const QString &tipo) const override
    {
        return tipo + u':' + QString::number(codice);
    }
};

// Every test starts from two saved entries, one print template on disk and an ini file naming its
// folder. The form from apri() points at members of this fixture, so it must be destroyed before
// them; the tests ensure this by holding it in a local.
class FrmRegistroProveDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&frmRegAree);
        RegistroProve reg(conn());
        for (const char *art : {"RASO", "TWILL"}) {
            // A new entry has just its id and date. It is read back and completed before salva, so
            // the date given here stays in it: 4 March 2026, found later as "04/03/2026".
            const int64_t id = reg.aggiungi(QDate(2026, 3, 4)).value();
            VoceRegistro v = reg.elenco(id)->front();
            v.campi[Art] = QString::fromUtf8(art);
            v.campi[CodCli] = u"45"_s;
            ASSERT_TRUE(reg.salva(v));
            // Oldest first: ids[0] is RASO and ids[1] is TWILL. The form lists them the other way
            // round, so it opens on ids[1].
            ids << id;
        }
        QDir(m_folder->path()).mkpath(u"prove"_s);
        // The file name without its extension becomes a print type, "LAVAGGIO", in the form's
        // combo and in the print selection.
        m_folder->write(u"prove/LAVAGGIO.rtf"_s, "{\\rtf1 Lavaggio}");
        ScriviIni(pathZeriradIni(), u"Test"_s, u"ModelliProve"_s, m_folder->file(u"prove"_s));
        // The trailing slash is part of the root; the attachments test puts its files in the PR
        // folder beneath it.
        ospite.r = m_folder->path() + u'/';
    }
    std::unique_ptr<FrmRegistroProve> apri()
    {
        // The widget stays owned here until the cast has succeeded, so a form of another class is
        // still deleted on the early return. After release() the raw pointer goes straight into
        // its new owner.
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmRegistroProve"_s));
        auto *f = qobject_cast<FrmRegistroProve *>(w.get());
        EXPECT_TRUE(f);
        if (!f)
            return nullptr;
        w.release();
        std::unique_ptr<FrmRegistroProve> out(f);
        out->impostaOspite(&ospite);
        out->impostaUscita(&sink);
        return out;
    }
    // Reads an entry's outcome rows from the database rather than from the grid, one
    // "name|outcome|user" string per row. An empty last part means that no user is stamped on the
    // row.
    QStringList fogli(int64_t id)
    {
        QStringList out;
        const QList<EsitoRegistro> e = RegistroProve(conn()).esiti(id).value();
        for (const EsitoRegistro &x : e)
            out << x.nome + u'|' + x.esito + u'|' + x.utente;
        return out;
    }
    ScriptedPromptService prompts;
    RecordingShellService shell;
    rpt::RecordingSink sink;
    OspiteProva ospite;
    QList<int64_t> ids;
};

TEST_P(FrmRegistroProveDb, OpensOnTheNewestWithItsSampleSheet)
{
    auto f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), u"Registro Prove"_s);
    ASSERT_EQ(f->DataGrid1()->rowCount(), 2);
    EXPECT_EQ(f->txtID()->text(), QString::number(ids[1]));
    EXPECT_EQ(f->txtFields(Art)->text(), u"TWILL"_s);
    // The code 45 saved in SetUp, passed through the host's TrovaCOD.
    EXPECT_EQ(f->DesCli()->text(), u"C:45"_s);
    // The built-in sample sheet comes first, then the one template found in the folder.
    EXPECT_EQ(f->TipoStampa()->count(), 2);
    EXPECT_EQ(f->TipoStampa()->itemText(1), u"LAVAGGIO"_s);
    // The current entry got its "Allegato Campioni" row, with no stamp.
    EXPECT_EQ(fogli(ids[1]), QStringList{u"Allegato Campioni|non verificato|"_s});
    // The older entry has no row yet: the sample sheet's row is made when an entry becomes
    // current, not for the whole list at opening.
    EXPECT_TRUE(fogli(ids[0]).isEmpty());
    ASSERT_EQ(f->DataGrid2()->rowCount(), 1);
    EXPECT_EQ(f->DataGrid2()->item(0, 0)->text(), u"Allegato Campioni"_s);
    // The first columns of both grids as wide as laid out, in twips, or
    // wider where the heading needs it (the form-fit check reads them).
    const struct {
        QTableWidget *griglia;
        int colonna, twip;
    } larghezze[] = {{f->DataGrid1(), 0, 1300}, {f->DataGrid1(), 1, 800}, {f->DataGrid1(), 2, 2000},
                     {f->DataGrid2(), 0, 8000}, {f->DataGrid2(), 1, 6000}};
    // A twip is 1/1440 of an inch, so the least width depends on the grid's resolution: at 96 dots
    // per inch 1300 twips are 86.67, rounded to 87 pixels, and 8000 are 533.
    for (const auto &l : larghezze)
        EXPECT_GE(l.griglia->columnWidth(l.colonna), qRound(l.twip * l.griglia->logicalDpiX() / 1440.0))
            << l.griglia->objectName().toStdString() << ' ' << l.colonna;
    // 1 steps down the list, towards the older entry, and 0 steps back up. Past the end the form
    // stays where it is, without a message.
    f->cmdMove_Click(1);
    EXPECT_EQ(f->txtID()->text(), QString::number(ids[0]));
    EXPECT_EQ(fogli(ids[0]).size(), 1);
    f->cmdMove_Click(1); // already the last
    EXPECT_EQ(f->txtID()->text(), QString::number(ids[0]));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_P(FrmRegistroProveDb, LevelAppliedAndChecked)
{
    auto f = apri();
    ASSERT_TRUE(f);
    // One form goes through the levels in this order, so the last case reaches level 0 from level
    // 3. It expects the frame enabled there, with one refusal told.
    struct {
        const char *livello;
        int opzione;
        bool frame;
        bool negato;
    } casi[] = {{"1", 1, false, false}, {"2", 2, true, false}, {"3", 3, true, false}, {"0", 0, true, true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.livello);
        // Emptied for each case, so that the count below covers this level change alone.
        prompts.shown.clear();
        f->txtLivello()->setText(QString::fromUtf8(c.livello));
        EXPECT_TRUE(f->optLivelloAccesso(c.opzione)->isChecked());
        EXPECT_EQ(f->Frame1()->isEnabled(), c.frame);
        EXPECT_EQ(prompts.shown.size(), c.negato ? 1 : 0);
        if (c.negato) {
            EXPECT_TRUE(prompts.lastMessage().endsWith(u"almeno al valore [1]"_s));
        }
    }
    // Level 2 inserts but does not delete.
    f->txtLivello()->setText(u"2"_s);
    prompts.shown.clear();
    // Refused before any question is asked: no answer is scripted here, and both entries are still
    // in the register.
    f->cmdElimina_Click();
    EXPECT_TRUE(prompts.lastMessage().endsWith(u"[SKT_PROVE] almeno al valore [3]"_s));
    EXPECT_EQ(RegistroProve(conn()).elenco()->size(), 2);
    // 0 inserts a blank entry and makes it current, so the fields and the id read below are those
    // of the new one. It gets its sample sheet row like an entry reached by moving.
    f->cmdInsert_Click(0);
    EXPECT_EQ(f->DataGrid1()->rowCount(), 3);
    EXPECT_EQ(f->txtFields(CodCli)->text(), u"0"_s);
    EXPECT_EQ(f->txtFields(Data)->text(), regional::dateText(QDate::currentDate()));
    EXPECT_EQ(fogli(f->txtID()->text().toLongLong()), QStringList{u"Allegato Campioni|non verificato|"_s});
    // Level 1 only looks, but "Cambia Esito" still changes an outcome.
    f->txtLivello()->setText(u"1"_s);
    EXPECT_FALSE(f->DataGrid2()->isEnabled());
    // No is an answer to the outcome question, not a way out of it: it records "NON superata" and
    // stamps the host's user.
    prompts.answer(Answer::No);
    f->cmdCambiaEsito_Click();
    EXPECT_EQ(fogli(f->txtID()->text().toLongLong()), QStringList{u"Allegato Campioni|NON superata|mario"_s});
    // A text with no number is level 0.
    f->txtLivello()->setText(u"-"_s);
    // Cleared after the level change, which tells a refusal of its own, so that the two counted
    // below come from the insertion and the print.
    prompts.shown.clear();
    f->cmdInsert_Click(0);
    f->cmdStampaElenco_Click();
    EXPECT_EQ(prompts.shown.size(), 2); // the two refusals
    // The two entries of SetUp and the one inserted at level 2.
    EXPECT_EQ(RegistroProve(conn()).elenco()->size(), 3);
    EXPECT_TRUE(sink.calls.empty());
}

TEST_P(FrmRegistroProveDb, DuplicateDialogNeedsOneFieldChanged)
{
    auto f = apri();
    ASSERT_TRUE(f);
    int mostrati = 0;
    // Takes the place of running the dialog modally: it gets the dialog, acts on it and returns
    // the result code the form goes by. It runs twice, and mostrati tells the cancelled round from
    // the one that registers.
    f->mostraDialogo = [&](QDialog &d) {
        auto *dup = qobject_cast<FrmRegistroProveDuplica *>(&d);
        EXPECT_TRUE(dup);
        if (!dup)
            return int(QDialog::Rejected);
        ++mostrati;
        EXPECT_EQ(dup->windowTitle(), u"Duplicazione Scheda"_s);
        EXPECT_EQ(dup->chkCampo(0)->text(), u"Codice Cliente"_s);
        EXPECT_EQ(dup->chkCampo(8)->text(), u"Cod.Art. For"_s);
        EXPECT_EQ(dup->txtNew(Art)->text(), u"TWILL"_s);
        dup->cmdRegistra_Click(); // every box ticked: refused, stays open
        EXPECT_EQ(prompts.shown.last().title, u"Non duplicate tutti i campi"_s);
        // A result of 0 is what a dialog never closed has, but also what Rejected gives. That is
        // why the Esc check further down listens to finished instead.
        EXPECT_EQ(dup->result(), 0);
        if (mostrati == 1)
            return int(QDialog::Rejected); // "Annulla"
        dup->txtNew(Var)->setText(u"V9"_s);
        // setText does not emit textEdited, which Qt keeps for typing by the user, so the signal
        // is sent by hand. It is what unticks the field's box.
        emit dup->txtNew(Var)->textEdited(u"V9"_s);
        EXPECT_FALSE(dup->chkCampo(Var)->isChecked());
        // Esc never drops the changed copy ("Annulla" does).
        bool chiuso = false;
        QObject::connect(dup, &QDialog::finished, [&] { chiuso = true; });
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dup, &esc);
        EXPECT_FALSE(chiuso);
        EXPECT_EQ(dup->txtNew(Var)->text(), u"V9"_s);
        // With one box unticked the same button now accepts, and the accepted result makes the
        // form write the copy.
        dup->cmdRegistra_Click();
        return dup->result();
    };
    f->cmdInsert_Click(1);
    EXPECT_EQ(RegistroProve(conn()).elenco()->size(), 2);
    f->cmdInsert_Click(1);
    ASSERT_EQ(f->DataGrid1()->rowCount(), 3);
    // The fields left ticked come from the entry copied; the one typed over has its new value.
    EXPECT_EQ(f->txtFields(Art)->text(), u"TWILL"_s);
    EXPECT_EQ(f->txtFields(Var)->text(), u"V9"_s);
    EXPECT_EQ(f->txtFields(CodCli)->text(), u"45"_s);
    // Only on the entries' tab.
    f->SSTab1()->setCurrentIndex(2);
    EXPECT_FALSE(f->cmdInsert(0)->isEnabled());
    EXPECT_FALSE(f->cmdInsert(1)->isEnabled());
}

TEST_P(FrmRegistroProveDb, EditsSavedOnMovingRefusedWhenBadEscAsks)
{
    auto f = apri();
    ASSERT_TRUE(f);
    // Typing takes two steps here, because setText alone emits textChanged but not textEdited.
    f->txtFields(Dis)->setText(u"D7"_s);
    emit f->txtFields(Dis)->textEdited(u"D7"_s);
    f->txtValutazione()->setHtml(u"<b>buona</b> tenuta"_s);
    // Moving is what saves: no "Conferma" is pressed before the entry is read back.
    f->cmdMove_Click(1);
    const VoceRegistro v = RegistroProve(conn()).elenco(ids[1])->front();
    EXPECT_EQ(v.campi[Dis], u"D7"_s);
    // The evaluation is stored as RTF, so it is parsed before comparing; the plain text drops the
    // bold and keeps the words.
    QTextDocument d;
    rpt::readRtf(v.valutazione, d);
    EXPECT_EQ(rpt::plainTextWithCr(d), u"buona tenuta"_s);

    f->txtFields(Data)->setText(u"32/13/2026"_s);
    emit f->txtFields(Data)->textEdited(u"x"_s);
    // There is an entry in this direction, so staying on ids[0] can come from the refused date
    // alone.
    f->cmdMove_Click(0);
    EXPECT_TRUE(prompts.lastMessage().contains(u"Data prova"_s));
    EXPECT_EQ(f->txtID()->text(), QString::number(ids[0])); // stays on the entry
    // Esc asks; Cancel keeps the form and the edits.
    prompts.answer(Answer::Cancel);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Shown first, because isVisible is false for a form that was never shown and the check after
    // Cancel would fail.
    f->show();
    QApplication::sendEvent(f.get(), &esc);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->txtFields(Data)->text(), u"32/13/2026"_s);
    // No drops them.
    prompts.answer(Answer::No);
    QApplication::sendEvent(f.get(), &esc);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(RegistroProve(conn()).elenco(ids[0])->front().campi[Data], u"04/03/2026"_s);
    EXPECT_TRUE(prompts.inTransaction.isEmpty());
}

// Another workstation changed the entry since the register listed it: the
// save writes what was typed here, and leaves the others' fields as they
// now stand. A field typed over what the other stored is refused once,
// saying what stands now, with the typing kept and the other's fields
// shown; the next "Conferma" writes it.
TEST_P(FrmRegistroProveDb, ASaveWritesOnlyWhatWasTyped)
{
    // In the last case both sides write the article: SATIN here, TWILL elsewhere. The first save
    // must be refused, naming TWILL and bringing in the other description; the second writes SATIN
    // and keeps that description.
    const struct {
        const char *nome;
        int campo; // typed here
        const char *digitato;
        const char *altrove; // SET clause run meanwhile on the entry
        // The evaluation is a member of its own in VoceRegistro, not one of campi, hence a value
        // that is no index.
        int campoAltrove;    // the field it changed (-1: the evaluation)
        const char *atteso;
        const char *rifiuto = nullptr; // the first save refused, naming this
    } casi[] = {
        {"article typed, description changed elsewhere", Art, "SATIN", "WKPR_Descrizione = 'altrove'", Descrizione,
         "altrove"},
        {"date typed, customer changed elsewhere", Data, "05/03/2026", "WKPR_CodCli = 77", CodCli, "77"},
        {"design typed, evaluation written elsewhere", Dis, "D7", "WKPR_Valutazione = 'altrove'", -1, "altrove"},
        {"article typed by both", Art, "SATIN", "WKPR_Art = 'TWILL', WKPR_Descrizione = 'altrove'", Descrizione,
         "altrove", "Articolo: TWILL"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = apri();
        ASSERT_TRUE(f);
        ASSERT_EQ(f->txtID()->text(), QString::number(ids[1]));
        // Runs after the form has listed the entry, so what the form holds is now older than the
        // row. The SET clause is joined in as text because it names columns; the id is bound.
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE WKPR0000 SET "_s + QString::fromUtf8(c.altrove) + u" WHERE WKPR_ID = ?"_s,
                                       {DbValue(static_cast<long long>(ids[1]))}));
        const QString digitato = QString::fromUtf8(c.digitato);
        f->txtFields(c.campo)->setText(digitato);
        emit f->txtFields(c.campo)->textEdited(digitato);
        // The messages pile up over the cases, so counts are taken from here: one more if the case
        // has a refusal, none otherwise.
        const qsizetype detti = prompts.shown.size();
        if (c.rifiuto) {
            EXPECT_FALSE(f->cmdOK_Click());
            ASSERT_EQ(prompts.shown.size(), detti + 1);
            EXPECT_TRUE(prompts.shown.last().text.contains(QString::fromUtf8(c.rifiuto)))
                << prompts.shown.last().text.toStdString();
            EXPECT_NE(RegistroProve(conn()).elenco(ids[1])->front().campi[c.campo], digitato); // nothing written
            EXPECT_EQ(f->txtFields(c.campo)->text(), digitato);
            // campoAltrove is an index here without the test for -1 made further down, so a case
            // with a refusal must name a real field as changed elsewhere.
            EXPECT_EQ(f->txtFields(c.campoAltrove)->text(), QString::fromUtf8(c.atteso));
        }
        ASSERT_TRUE(f->cmdOK_Click());
        EXPECT_EQ(prompts.shown.size(), detti + (c.rifiuto ? 1 : 0));
        const VoceRegistro v = RegistroProve(conn()).elenco(ids[1])->front();
        EXPECT_EQ(v.campi[c.campo], digitato);
        // The evaluation is compared as stored, without parsing RTF: the plain "altrove" written
        // by the UPDATE would not survive a save that rewrote it from the form's text box.
        EXPECT_EQ(c.campoAltrove < 0 ? v.valutazione : v.campi[c.campoAltrove], QString::fromUtf8(c.atteso));
        // Back as the listing had it, for the next case.
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE WKPR0000 SET WKPR_Art = NULL, WKPR_Descrizione = NULL WHERE WKPR_ID = ?"_s,
                                       {DbValue(static_cast<long long>(ids[1]))}));
    }
    EXPECT_TRUE(prompts.inTransaction.isEmpty());
}

TEST_P(FrmRegistroProveDb, DeletePerTab)
{
    auto f = apri();
    ASSERT_TRUE(f);
    // Written straight to the database behind the form's back, so the grid shows the second row
    // only after the refresh that follows.
    RegistroProve(conn()).registraStampe(ids[1], {u"LAVAGGIO"_s}, QDate(2026, 3, 5), u"x"_s);
    f->cmdAggiornaElencoEsiti_Click();
    ASSERT_EQ(f->DataGrid2()->rowCount(), 2);
    f->SSTab1()->setCurrentIndex(2);
    // On this tab the button does nothing: not even a question is asked.
    f->cmdElimina_Click();
    EXPECT_TRUE(prompts.shown.isEmpty());
    f->SSTab1()->setCurrentIndex(1);
    // Row 1 is the LAVAGGIO test; the sample sheet in row 0 has to survive the deletion.
    f->DataGrid2()->selectRow(1);
    prompts.answer(Answer::Yes);
    f->cmdElimina_Click();
    EXPECT_EQ(prompts.lastMessage(), u"Confermi l'eliminazione del test ?"_s);
    EXPECT_TRUE(prompts.shown.last().icon == Icon::None);
    EXPECT_EQ(fogli(ids[1]), QStringList{u"Allegato Campioni|non verificato|"_s});
    f->SSTab1()->setCurrentIndex(0);
    prompts.answer(Answer::No);
    f->cmdElimina_Click();
    EXPECT_EQ(prompts.lastMessage(), u"Confermi l'eliminazione della prova  ?"_s);
    EXPECT_EQ(prompts.shown.last().title, u"ATTENZIONE"_s);
    EXPECT_TRUE(prompts.shown.last().icon == Icon::None);
    EXPECT_EQ(f->DataGrid1()->rowCount(), 2);
    prompts.answer(Answer::Yes);
    f->cmdElimina_Click();
    EXPECT_EQ(f->DataGrid1()->rowCount(), 1);
    // The outcome rows go together with their entry.
    EXPECT_TRUE(fogli(ids[1]).isEmpty());
}

TEST_P(FrmRegistroProveDb, PrintSelectionAndOutcomeChange)
{
    auto f = apri();
    ASSERT_TRUE(f);
    f->mostraDialogo = [&](QDialog &d) {
        auto *s = qobject_cast<FrmRegistroProveStampa *>(&d);
        EXPECT_TRUE(s);
        if (!s)
            return int(QDialog::Rejected);
        EXPECT_EQ(s->List1()->count(), 2);
        EXPECT_EQ(s->List1()->item(1)->text(), u"LAVAGGIO"_s);
        s->List1()->item(1)->setSelected(true);
        // Prints the items selected in the list, here the template alone. The sink records the job
        // as "print" instead of sending it to a printer.
        s->cmdStampa_Click(0);
        return s->result();
    };
    f->cmdStampaElenco_Click();
    EXPECT_EQ(sink.kinds(), QStringList{u"print"_s});
    // Printing adds a row for the template and stamps the user on it, while the sample sheet's row
    // stays unstamped.
    EXPECT_EQ(fogli(ids[1]), (QStringList{u"Allegato Campioni|non verificato|"_s, u"LAVAGGIO|non verificato|mario"_s}));
    ASSERT_EQ(f->DataGrid2()->rowCount(), 2);

    f->DataGrid2()->selectRow(1);
    EXPECT_EQ(f->txtFieldsEsiti(2)->text(), u"LAVAGGIO"_s);
    prompts.answer(Answer::Yes);
    f->cmdCambiaEsito_Click();
    EXPECT_EQ(prompts.shown.last().title, u"Cambia esito della prova LAVAGGIO"_s);
    EXPECT_EQ(prompts.shown.last().text, u"La Prova è stata superata ? "_s);
    EXPECT_EQ(fogli(ids[1])[1], u"LAVAGGIO|SUPERATA|mario"_s);
    // The list read again stands on its first row.
    EXPECT_EQ(f->DataGrid2()->currentRow(), 0);
    EXPECT_EQ(f->txtFieldsEsiti(2)->text(), u"Allegato Campioni"_s);
    ospite.u = u"anna"_s;
    // Selected again because the outcome change before it read the list anew and went back to row
    // 0.
    f->DataGrid2()->selectRow(1);
    prompts.answer(Answer::Cancel);
    f->cmdCambiaEsito_Click();
    // Cancel leaves the outcome as it was but still stamps the current user: SUPERATA stays, and
    // "mario" becomes "anna".
    EXPECT_EQ(fogli(ids[1])[1], u"LAVAGGIO|SUPERATA|anna"_s);
}

TEST_P(FrmRegistroProveDb, AttachmentsOfTheCurrentEntry)
{
    QDir(m_folder->path()).mkpath(u"PR"_s);
    // Attachments are matched by this stem, the id filled with zeros to five digits after "26": id
    // 2 gives "2600002". Both extensions written below count as documents.
    const QString radice = u"26"_s + QString::number(ids[1]).rightJustified(5, u'0');
    m_folder->write(u"PR/"_s + radice + u".pdf"_s, "%PDF");
    m_folder->write(u"PR/"_s + radice + u".jpeg"_s, "x");
    auto f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->lblInfo()->text(), u"2 documenti allegati"_s);
    // isHidden looks at the label's own flag alone, while isVisibleTo also takes in the parents up
    // to the form. Neither needs the form to be shown.
    EXPECT_FALSE(f->lblPreview()->isHidden());
    EXPECT_TRUE(f->imgGraffetta()->isVisibleTo(f.get()));
    f->imgGraffetta_Click();
    EXPECT_EQ(f->SSTab1()->currentIndex(), 3);
    // The shell service records the call, so nothing is really opened; the list's second position
    // is the pdf.
    f->flb_DblClick(1);
    ASSERT_EQ(shell.calls.size(), 1);
    EXPECT_TRUE(shell.calls[0].target.endsWith(radice + u".pdf"_s));
    f->cmdMove_Click(1);
    EXPECT_EQ(f->lblInfo()->text(), u"0 documenti allegati"_s);
    EXPECT_TRUE(f->lblPreview()->isHidden());
    EXPECT_FALSE(f->imgGraffetta()->isVisibleTo(f.get()));
}

TEST_P(FrmRegistroProveDb, SearchesOfEntriesAndCustomers)
{
    auto f = apri();
    ASSERT_TRUE(f);
    QList<RichiestaRicerca> chieste;
    QString risposta;
    // Stands in for the search window: it keeps the request and returns whatever risposta holds at
    // that moment. Captured by reference, risposta can be changed between searches without setting
    // this again.
    f->impostaRicerca([&](const RichiestaRicerca &r) {
        chieste << r;
        return risposta;
    });
    risposta = QString::number(ids[0]);
    f->cmdRicerca_Click();
    ASSERT_EQ(chieste.size(), 1);
    EXPECT_EQ(chieste[0].pCaption, u"Trova Prova"_s);
    EXPECT_EQ(chieste[0].pCampoRitorno, u"Numero"_s);
    // The entry found becomes the whole list, not just the current row.
    ASSERT_EQ(f->DataGrid1()->rowCount(), 1);
    EXPECT_EQ(f->txtFields(Art)->text(), u"RASO"_s);
    // Closed without a choice: every entry again.
    risposta.clear();
    f->cmdRicerca_Click();
    EXPECT_EQ(f->DataGrid1()->rowCount(), 2);

    // The blanks around the code are dropped before it reaches the field and the host's lookup.
    risposta = u" 77 "_s;
    f->RicCli_Click();
    EXPECT_EQ(chieste.last().pCaption, u"Trova Cliente"_s);
    EXPECT_EQ(f->txtFields(CodCli)->text(), u"77"_s);
    EXPECT_EQ(f->DesCli()->text(), u"C:77"_s);
    f->RicFor_Click();
    EXPECT_EQ(chieste.last().pCaption, u"Trova Fornitore"_s);
    EXPECT_EQ(f->DesFor()->text(), u"F:77"_s);
    // Both searches' queries run on the stand-ins.
    for (const RichiestaRicerca &r : chieste) {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT "_s + r.pSelect + u" WHERE "_s + r.pWhere + u" ORDER BY "_s + r.pOrder))
            << q.lastError().toStdString();
    }
    // A code brought in by a search counts as an edit: it is saved without any typing in the
    // field.
    EXPECT_TRUE(f->cmdOK_Click());
    EXPECT_EQ(RegistroProve(conn()).elenco(ids[1])->front().campi[CodFor], u"77"_s);
}

TEST_P(FrmRegistroProveDb, PrintTypeRowAndTemplateOpening)
{
    auto f = apri();
    ASSERT_TRUE(f);
    // Typing a print type makes its row once it is typed whole, not per letter.
    f->TipoStampa()->setEditText(u"L"_s);
    f->TipoStampa()->setEditText(u"LAVAGGIO"_s);
    // Two changes of the text so far and still just the sample sheet's row. The row is made by
    // editingFinished, and unlike a printed one it has no user.
    EXPECT_EQ(fogli(ids[1]).size(), 1);
    emit f->TipoStampa()->lineEdit()->editingFinished();
    EXPECT_EQ(fogli(ids[1]), (QStringList{u"Allegato Campioni|non verificato|"_s, u"LAVAGGIO|non verificato|"_s}));
    EXPECT_EQ(f->DataGrid2()->rowCount(), 2);
    f->cmdWord_Click();
    ASSERT_EQ(shell.calls.size(), 1);
    EXPECT_TRUE(shell.calls[0].target.endsWith(u"prove/LAVAGGIO.rtf"_s));
    // A print type without a template opens nothing and says nothing.
    const QString ultimo = prompts.lastMessage();
    f->TipoStampa()->setEditText(u"MANCA"_s);
    f->cmdWord_Click();
    EXPECT_EQ(shell.calls.size(), 1);
    EXPECT_EQ(prompts.lastMessage(), ultimo);
}

// A zerirad.ini that stands but cannot be read names no templates' folder:
// the print and the template's opening say so rather than offering the
// sample sheet alone, or opening nothing, as if no folder were set.
TEST_P(FrmRegistroProveDb, AnUnreadableSettingsFileIsSaidByPrintAndTemplate)
{
    const struct {
        const char *nome;
        bool stampa; // "Stampa", else the template's opening
    } casi[] = {{"print", true}, {"template", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(QFile::remove(pathZeriradIni()));
        // A folder in the file's place exists but cannot be read as a file, which gives the
        // failure without touching permissions.
        ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
        auto f = apri();
        ASSERT_TRUE(f);
        bool dialogo = false;
        f->mostraDialogo = [&](QDialog &) {
            dialogo = true;
            return int(QDialog::Rejected);
        };
        f->TipoStampa()->setEditText(u"LAVAGGIO"_s);
        shell.calls.clear();
        // Counted after the form is open and the print type set, so that the one message expected
        // can come from the button alone.
        const qsizetype prima = prompts.shown.size();
        if (c.stampa)
            f->cmdStampaElenco_Click();
        else
            f->cmdWord_Click();
        EXPECT_FALSE(dialogo);
        EXPECT_TRUE(shell.calls.isEmpty());
        ASSERT_EQ(prompts.shown.size(), prima + 1);
        EXPECT_TRUE(prompts.lastMessage().contains(u"zerirad.ini"_s)) << prompts.lastMessage().toStdString();
        // Folder out, file back: the next case begins by removing a file of this name, and would
        // stop there if the folder were still in its place.
        ASSERT_TRUE(QDir(m_folder->path()).rmdir(u"zerirad.ini"_s));
        ScriviIni(pathZeriradIni(), u"Test"_s, u"ModelliProve"_s, m_folder->file(u"prove"_s));
    }
}

// The TEST_P bodies above are patterns without a parameter; this gives them the values to run
// with.
TZ_INSTANTIATE_DB_TEST(FrmRegistroProveDb);

} // namespace
