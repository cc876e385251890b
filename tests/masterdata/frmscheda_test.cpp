#include "masterdata/frmscheda.h"

#include "core/argomentiform.h"
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/formregistry.h"
#include "masterdata/masterdataarea.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "quality/qualityarea.h"
#include "reports/lists/registrazione.h"
#include "workorders/workordersarea.h"
#include "support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace tz::masterdata {
namespace {

using namespace Qt::StringLiterals;

void frmTestAree()
{
    registerCoreArea();
    registerQualityArea();
    reports::registerReportLayouts();
    registerWorkordersArea();
    registerMasterdataArea();
}

class FrmSchedaTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&frmTestAree);
        PromptService::setCurrent(&m_prompt);
    }
    void TearDown() override
    {
        PromptService::setCurrent(nullptr);
        DbTest::TearDown();
    }
    ScriptedPromptService m_prompt;
};

// Each form opens by its name, in search mode, with its codes editable and
// its data fields locked.
TEST_P(FrmSchedaTest, OgniFormaSiApreInRicerca)
{
    for (const ProfiloScheda &p : profiliSchede()) {
        SCOPED_TRACE(p.nome.toStdString());
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(p.nome));
        auto *f = qobject_cast<FrmScheda *>(w.get());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), p.titolo);
        // A form working inside one group opens on the choice of it.
        EXPECT_EQ(f->codice2()->isReadOnly(), p.sceltaPrimo);
        for (QLineEdit *e : f->campi())
            EXPECT_TRUE(e->isReadOnly());
        EXPECT_NE(f->pulsante(p.pulsanti.isEmpty() ? u"&Registra"_s : p.pulsanti.first().testo), nullptr);
        EXPECT_EQ(f->pulsante(u"&Duplica"_s) != nullptr, p.duplica);
        EXPECT_EQ(f->pulsante(u"&Stampa"_s) != nullptr || f->pulsante(u"Stampa"_s) != nullptr,
                  !p.stampaLayout.isEmpty() || p.stampaPerPrimo);
        // The searches beside the codes are pictures, no caption.
        for (const QString &nome : {u"cmdcercagruppo"_s, u"cmdRicerca"_s}) {
            if (const auto *b = f->findChild<QToolButton *>(nome)) {
                SCOPED_TRACE(nome.toStdString());
                EXPECT_EQ(b->text(), QString());
                EXPECT_FALSE(b->icon().isNull());
            }
        }
        EXPECT_NE(f->findChild<QToolButton *>(u"cmdcercagruppo"_s) != nullptr, f->codice1() == nullptr);
        EXPECT_TRUE(m_prompt.messages().isEmpty()) << m_prompt.lastMessage().toStdString();
    }
}

// The bottom row of each form, left to right.
TEST_P(FrmSchedaTest, RigaDeiPulsanti)
{
    const struct {
        QString form;
        QStringList pulsanti;
    } casi[] = {
        {u"FrmArt"_s,
         {u"&Registra"_s, u"&Annulla"_s, u"&Nuovo"_s, u"&Duplica"_s, u"&Stampa"_s, u"&Elimina"_s, u"Esci e&xit"_s}},
        {u"FrmArtGen"_s, {u"&Registra"_s, u"&Annulla"_s, u"&Nuovo"_s, u"&Elimina"_s, u"Esci e&xit"_s}},
        {u"FrmDivi"_s, {u"&Registra"_s, u"&Annulla"_s, u"&Nuovo"_s, u"&Elimina"_s}},
        {u"FrmGestDife"_s, {u"&Registra"_s, u"&Annulla"_s, u"&Nuovo"_s, u"&Elimina"_s, u"Stampa"_s, u"&Cambia Gruppo"_s}},
        {u"FrmDesc"_s, {u"&Registra"_s, u"&Annulla"_s, u"&Nuovo"_s, u"&Elimina"_s, u"Stampa"_s}},
        {u"frmGestGRPDif"_s, {u"Registra"_s, u"Annulla"_s, u"Elimina"_s, u"Nuova"_s}},
    };
    const QStringList riga = {u"&Registra"_s, u"&Annulla"_s, u"&Nuovo"_s,  u"&Duplica"_s, u"&Stampa"_s,
                              u"Stampa"_s,    u"&Elimina"_s, u"Esci e&xit"_s, u"&Cambia Gruppo"_s, u"Registra"_s,
                              u"Annulla"_s,   u"Elimina"_s,  u"Nuova"_s};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.form.toStdString());
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(c.form));
        ASSERT_NE(w, nullptr);
        QStringList visti;
        for (const QPushButton *b : w->findChildren<QPushButton *>())
            if (riga.contains(b->text()))
                visti << b->text();
        EXPECT_EQ(visti, c.pulsanti);
    }
}

// Leaving the code looks it up; Esc keeps unsaved edits; a save keeps the
// record shown, after which Esc closes.
TEST_P(FrmSchedaTest, ArticoloDalloSchermo)
{
    FrmScheda f(*profiloScheda(u"FrmArt"_s), conn());
    f.show();
    m_prompt.answer(Answer::Yes);
    f.codice1()->setText(u"5"_s);
    f.codice2()->setText(u"A1"_s);
    emit f.codice2()->editingFinished();
    ASSERT_EQ(m_prompt.messages().size(), 1);
    EXPECT_TRUE(f.codice2()->isReadOnly());
    EXPECT_FALSE(f.campi().first()->isReadOnly());
    f.campi().first()->setText(u"Raso"_s);
    // The field taking the focus is pale yellow, the locked codes grey.
    f.activateWindow();
    f.campi().first()->setFocus();
    QCoreApplication::processEvents();
    if (f.campi().first()->hasFocus()) {
        EXPECT_EQ(f.campi().first()->palette().color(QPalette::Base), QColor(253, 245, 174));
    }
    EXPECT_EQ(f.codice2()->palette().color(QPalette::Base), QColor(224, 224, 224));
    m_prompt.answer(Answer::Cancel);
    GuardiaUscita::di(&f)->premiEsc();
    EXPECT_TRUE(f.isVisible()) << "unsaved edits stay";
    EXPECT_EQ(m_prompt.lastMessage(), u"Registrare le modifiche della voce 5A1 ?"_s);
    m_prompt.answer(Answer::Cancel);
    f.pulsante(u"Esci e&xit"_s)->click();
    EXPECT_TRUE(f.isVisible());
    f.pulsante(u"&Registra"_s)->click();
    EXPECT_EQ(f.campi().first()->text(), u"Raso"_s);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ13_DESCRIZIONE FROM KQ13_ARTICOLI WHERE KQ13_CODART = ?"_s, {u"A1"_s}));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).text(), u"Raso"_s);
    GuardiaUscita::di(&f)->premiEsc();
    EXPECT_FALSE(f.isVisible());
}

// An article stored wider than the sheet's boxes take (the import and the
// general catalogue write as much as the column holds): each box shows the
// stored text whole, and a save of another field leaves it as stored, while
// typing still stops at the box's limit.
TEST_P(FrmSchedaTest, TestoPiuLungoDelCampoRestaIntero)
{
    const struct {
        QString colonna;
        int indice, caratteri, limite;
    } casi[] = {
        {u"KQ13_DESCRIZIONE"_s, 0, 45, 32},
        {u"KQ13_ALTMINMAX"_s, 5, 20, 15},
        {u"KQ13_ARTCLI"_s, 10, 40, 25},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.colonna.toStdString());
        const QString lungo = QString(c.caratteri - 1, u'y') + u'z';
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ13_ARTICOLI"_s));
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, %1) VALUES (5, 'A1', ?)"_s.arg(
                                   c.colonna),
                               {lungo}));
        }
        FrmScheda f(*profiloScheda(u"FrmArt"_s), conn());
        f.show();
        f.codice1()->setText(u"5"_s);
        f.codice2()->setText(u"A1"_s);
        emit f.codice2()->editingFinished();
        ASSERT_FALSE(f.campi()[c.indice]->isReadOnly());
        EXPECT_EQ(f.campi()[c.indice]->text(), lungo);
        f.campi()[6]->setText(u"B12"_s);
        f.pulsante(u"&Registra"_s)->click();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT %1, KQ13_BAGNO FROM KQ13_ARTICOLI WHERE KQ13_CODART = 'A1'"_s.arg(c.colonna)));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).text(), lungo);
        EXPECT_EQ(q.value(1).text(), u"B12"_s);
        // A box emptied and typed into again takes no more than its limit.
        f.pulsante(u"&Nuovo"_s)->click();
        f.codice1()->setText(u"5"_s);
        f.codice2()->setText(u"A2"_s);
        emit f.codice2()->editingFinished();
        f.campi()[c.indice]->setFocus();
        QTest::keyClicks(f.campi()[c.indice], QString(c.caratteri, u'k'));
        EXPECT_EQ(f.campi()[c.indice]->text().size(), c.limite);
    }
}

// A group typed before its code asks nothing and opens the code; the code
// then finds the defect.
TEST_P(FrmSchedaTest, GruppoPrimaDelCodice)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_GrpDif, KQ08_CodDif, KQ08_DESC_DIF) "
                       "VALUES ('ABUC', 'A', 'BUC', 'Buco')"_s));
    FrmScheda f(*profiloScheda(u"FrmGestDife"_s), conn());
    f.show();
    f.activateWindow();
    f.codice1()->setText(u"A"_s);
    // The user moves on to the code: the group's look-up keeps the focus there.
    f.codice2()->setFocus();
    QCoreApplication::processEvents();
    emit f.codice1()->editingFinished();
    EXPECT_TRUE(m_prompt.messages().isEmpty()) << m_prompt.lastMessage().toStdString();
    EXPECT_FALSE(f.codice2()->isReadOnly());
    if (QApplication::focusWidget()) {
        EXPECT_EQ(QApplication::focusWidget(), f.codice2());
    }
    f.codice2()->setText(u"BUC"_s);
    emit f.codice2()->editingFinished();
    EXPECT_TRUE(m_prompt.messages().isEmpty()) << m_prompt.lastMessage().toStdString();
    EXPECT_EQ(f.campi().first()->text(), u"Buco"_s);
    // In edit mode the group takes input like the data fields; the code is
    // locked.
    EXPECT_FALSE(f.codice1()->isReadOnly());
    EXPECT_TRUE(f.codice2()->isReadOnly());
    // Left with its group, the group box locks and the code opens again;
    // the defect shown stays editable.
    emit f.codice1()->editingFinished();
    EXPECT_TRUE(f.codice1()->isReadOnly());
    EXPECT_FALSE(f.codice2()->isReadOnly());
    EXPECT_FALSE(f.campi().first()->isReadOnly());
    EXPECT_EQ(f.campi().first()->text(), u"Buco"_s);
}

// A new defect code as the clerk makes it: "Sì" to the question shows it
// to be filled in; cancelled, no row is left; registered with a description,
// the row holds what was typed. Natura, Alias, Tipologia and Gravità take
// up to 32 characters each.
TEST_P(FrmSchedaTest, NuovoDifettoSoloDaRegistra)
{
    auto righe = [this] {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ08_COD_DIF_KQ03, KQ08_DESC_DIF, KQ08_NATURA, KQ08_ALIAS FROM KQ08_TABDIFETTI"_s));
        QStringList out;
        while (q.next())
            out << NullInTesto(q.value(0)) + u'|' + NullInTesto(q.value(1)) + u'|' + NullInTesto(q.value(2)) + u'|'
                       + NullInTesto(q.value(3));
        return out;
    };
    {
        // Typing stops at the columns' 32 characters.
        FrmScheda g(*profiloScheda(u"FrmGestDife"_s), conn());
        g.show();
        g.codice1()->setText(u"A"_s);
        emit g.codice1()->editingFinished();
        m_prompt.answer(Answer::Yes);
        g.codice2()->setText(u"MACZZ"_s);
        emit g.codice2()->editingFinished();
        for (int i : {5, 6, 7, 8}) {
            QTest::keyClicks(g.campi()[i], QString(40, u'x'));
            EXPECT_EQ(g.campi()[i]->text().size(), 32) << i;
        }
    }
    FrmScheda f(*profiloScheda(u"FrmGestDife"_s), conn());
    f.show();
    f.codice1()->setText(u"A"_s);
    emit f.codice1()->editingFinished();
    m_prompt.answer(Answer::Yes);
    f.codice2()->setText(u"MACZZ"_s);
    emit f.codice2()->editingFinished();
    EXPECT_EQ(f.campi()[7]->text(), u"MACZZ"_s) << "the alias shows the code";
    EXPECT_TRUE(righe().isEmpty());
    f.pulsante(u"&Annulla"_s)->click();
    EXPECT_TRUE(righe().isEmpty());

    m_prompt.answer(Answer::Yes);
    f.codice2()->setText(u"MACZZ"_s);
    emit f.codice2()->editingFinished();
    f.pulsante(u"&Registra"_s)->click();
    EXPECT_TRUE(righe().isEmpty()) << "refused without a description";
    f.campi()[0]->setText(u"Macchia"_s);
    f.campi()[6]->setText(u"tessitura (telaio 4)"_s);
    f.pulsante(u"&Registra"_s)->click();
    EXPECT_EQ(righe(), QStringList{u"AMACZZ|Macchia|tessitura (telaio 4)|MACZZ"_s});
    EXPECT_TRUE(m_prompt.inTransaction.isEmpty());
}

// Every drop-down field of every form: the item a stored letter stands for
// is the one shown, and "&Registra" stores the letter of the item shown,
// whether kept or chosen.
TEST_P(FrmSchedaTest, SceltaAndataERitorno)
{
    struct Caso {
        QString memorizzata; // the letter in the table
        int scelta;          // the item picked before saving; -1 = kept
        QString mostrata;    // the item shown after the look-up
        QString attesa;      // the letter stored by the save
    };
    for (const ProfiloScheda &p : profiliSchede()) {
        for (int k = 0; k < p.campi.size(); ++k) {
            const CampoScheda &c = p.campi[k];
            if (c.scelte.isEmpty())
                continue;
            QList<Caso> casi;
            for (int i = 0; i < c.scelte.size(); ++i) {
                const QString lettera = c.scelte[i].left(1);
                casi << Caso{lettera, -1, c.scelte[i], lettera};
                for (int j = 0; j < c.scelte.size(); ++j)
                    if (j != i)
                        casi << Caso{lettera, j, c.scelte[i], c.scelte[j].left(1)};
            }
            // Nothing stored: the first item.
            casi << Caso{QString(), -1, c.scelte.first(), c.scelte.first().left(1)};
            for (const Caso &caso : casi) {
                SCOPED_TRACE((p.nome + u' ' + c.colonna + u' ' + caso.memorizzata + u' ' + QString::number(caso.scelta))
                                 .toStdString());
                Query q(conn());
                ASSERT_TRUE(q.exec(u"DELETE FROM %1"_s.arg(p.tabella)));
                QStringList colonne;
                Params valori;
                const QString c1 = p.numerico1 ? u"5"_s : u"A"_s;
                if (!p.colonna1.isEmpty()) {
                    colonne << p.colonna1;
                    valori << (p.numerico1 ? DbValue(5) : DbValue(c1));
                }
                colonne << p.colonna2;
                valori << DbValue(u"K1"_s);
                if (!p.colonnaChiave.isEmpty()) {
                    colonne << p.colonnaChiave;
                    valori << DbValue(c1 + u"K1"_s);
                }
                colonne << p.campi.first().colonna << c.colonna;
                valori << DbValue(u"Desc"_s) << (caso.memorizzata.isNull() ? DbValue() : DbValue(caso.memorizzata));
                ASSERT_TRUE(q.exec(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
                                       p.tabella, colonne.join(u", "_s),
                                       QStringList(QList<QString>(colonne.size(), u"?"_s)).join(u", "_s)),
                                   valori))
                    << qPrintable(q.lastError());
                FrmScheda f(p, conn());
                f.show();
                if (f.codice1()) {
                    f.codice1()->setText(c1);
                    emit f.codice1()->editingFinished();
                }
                f.codice2()->setText(u"K1"_s);
                emit f.codice2()->editingFinished();
                auto *lista = f.findChild<QComboBox *>(u"cmbCampo%1"_s.arg(k + 2));
                ASSERT_NE(lista, nullptr);
                EXPECT_EQ(lista->currentText(), caso.mostrata);
                EXPECT_TRUE(lista->isEnabled());
                if (caso.scelta >= 0)
                    lista->setCurrentIndex(caso.scelta);
                const PulsanteScheda registra =
                    p.pulsanti.isEmpty() ? PulsanteScheda{AzioneScheda::Registra, u"&Registra"_s} : p.pulsanti.first();
                f.pulsante(registra.testo)->click();
                EXPECT_TRUE(m_prompt.messages().isEmpty()) << m_prompt.lastMessage().toStdString();
                ASSERT_TRUE(q.exec(u"SELECT %1 FROM %2"_s.arg(c.colonna, p.tabella)));
                ASSERT_TRUE(q.next());
                EXPECT_EQ(q.value(0).text(), caso.attesa);
            }
        }
    }
}

// The defect form opens on the choice of a group, with the bottom row
// disabled; Enter in the empty group does nothing; a group typed opens the
// code; "&Cambia Gruppo" goes back to the choice.
TEST_P(FrmSchedaTest, SceltaDelGruppo)
{
    FrmScheda f(*profiloScheda(u"FrmGestDife"_s), conn());
    f.show();
    const QStringList bottoni = {u"&Registra"_s, u"&Annulla"_s, u"&Nuovo"_s,
                                 u"&Elimina"_s,  u"Stampa"_s,   u"&Cambia Gruppo"_s};
    auto abilitati = [&] {
        QList<bool> a;
        for (const QString &b : bottoni) {
            EXPECT_NE(f.pulsante(b), nullptr) << b.toStdString();
            a << (f.pulsante(b) && f.pulsante(b)->isEnabled());
        }
        return a;
    };
    const QList<bool> tutti(bottoni.size(), true), nessuno(bottoni.size(), false);
    EXPECT_EQ(abilitati(), nessuno);
    EXPECT_FALSE(f.codice1()->isReadOnly());
    EXPECT_TRUE(f.codice2()->isReadOnly());
    EXPECT_EQ(f.pulsante(u"Esci e&xit"_s), nullptr);
    emit f.codice1()->editingFinished();
    EXPECT_EQ(abilitati(), nessuno);
    f.codice1()->setText(u"a"_s);
    emit f.codice1()->editingFinished();
    EXPECT_EQ(abilitati(), tutti);
    EXPECT_TRUE(f.codice1()->isReadOnly());
    EXPECT_FALSE(f.codice2()->isReadOnly());
    EXPECT_EQ(f.logica().codice1, u"a"_s);
    f.codice2()->setText(u"7"_s);
    f.pulsante(u"&Cambia Gruppo"_s)->click();
    EXPECT_EQ(abilitati(), nessuno);
    EXPECT_EQ(f.codice1()->text(), QString());
    EXPECT_FALSE(f.codice1()->isReadOnly());
    EXPECT_TRUE(f.codice2()->isReadOnly());
    EXPECT_EQ(f.codice2()->text(), u"7"_s);
    EXPECT_TRUE(m_prompt.messages().isEmpty()) << m_prompt.lastMessage().toStdString();
}

// The defect search starts from a clean form: the defect being edited is
// dropped first (asked about, its edits dropped by No), and a search closed
// without a choice leaves the form empty in search mode, the group kept.
TEST_P(FrmSchedaTest, RicercaDifettoDaCapo)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_GrpDif, KQ08_CodDif, KQ08_DESC_DIF) "
                       "VALUES ('ABUC', 'A', 'BUC', 'Buco')"_s));
    FrmScheda f(*profiloScheda(u"FrmGestDife"_s), conn());
    f.show();
    f.codice1()->setText(u"A"_s);
    emit f.codice1()->editingFinished();
    f.codice2()->setText(u"BUC"_s);
    emit f.codice2()->editingFinished();
    ASSERT_TRUE(f.codice2()->isReadOnly());
    f.campi().first()->setText(u"Foro"_s);
    QTimer::singleShot(0, [] {
        if (QWidget *d = QApplication::activeModalWidget())
            d->close();
    });
    m_prompt.answer(Answer::No);
    f.findChild<QToolButton *>(u"cmdRicerca"_s)->click();
    EXPECT_EQ(m_prompt.messages(), QStringList{u"Registrare le modifiche della voce ABUC ?"_s});
    EXPECT_EQ(f.codice1()->text(), u"A"_s);
    EXPECT_EQ(f.codice2()->text(), QString());
    EXPECT_FALSE(f.codice2()->isReadOnly());
    EXPECT_EQ(f.campi().first()->text(), QString());
    EXPECT_TRUE(f.campi().first()->isReadOnly());
    ASSERT_TRUE(q.exec(u"SELECT KQ08_DESC_DIF FROM KQ08_TABDIFETTI"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).text(), u"Buco"_s);
}

// The notes beside Tipologia and Natura; a mill set up with ZG reads the
// stages it has.
TEST_P(FrmSchedaTest, NoteDiTipologiaENatura)
{
    const struct {
        QByteArray ini;
        QString natura;
    } casi[] = {
        {{}, u"T= tessitura; R= tintoria;    S= stamperia; F = finissaggio"_s},
        {"[Zerirad]\r\nZG=S\r\n", u"T= tessitura; S=Stamperia; F=Finissaggio"_s},
        {"[Zerirad]\r\nZG=N\r\n", u"T= tessitura; R= tintoria;    S= stamperia; F = finissaggio"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.ini.toStdString());
        m_folder->write(u"zerirad.ini"_s, c.ini);
        FrmScheda f(*profiloScheda(u"FrmGestDife"_s), conn());
        auto *tipo = f.findChild<QLabel *>(u"lblNota7"_s);
        auto *natura = f.findChild<QLabel *>(u"lblNota8"_s);
        ASSERT_NE(tipo, nullptr);
        ASSERT_NE(natura, nullptr);
        EXPECT_EQ(tipo->text(), u"0 = trama; 1 = catena"_s);
        EXPECT_EQ(natura->text(), c.natura);
    }
}

// Closing the form with a code typed in the code box looks nothing up: no
// question, no row.
TEST_P(FrmSchedaTest, ChiusuraSenzaRicerca)
{
    FrmScheda f(*profiloScheda(u"FrmGestDife"_s), conn());
    f.show();
    f.activateWindow();
    f.codice1()->setText(u"A"_s);
    emit f.codice1()->editingFinished();
    f.codice2()->setFocus();
    QCoreApplication::processEvents();
    f.codice2()->setText(u"Z9"_s);
    GuardiaUscita::di(&f)->premiEsc();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(m_prompt.messages().isEmpty()) << m_prompt.lastMessage().toStdString();
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ08_TABDIFETTI"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"0"_s);
}

// The search button while a record is edited: the comments' waits until
// the form is back in search mode, the others' stays at hand.
TEST_P(FrmSchedaTest, RicercaDuranteLaModifica)
{
    const struct {
        QString form, codice;
        bool inModifica;
    } casi[] = {
        {u"FrmDesc"_s, u"AB"_s, false},
        {u"FrmArtGen"_s, u"A1"_s, true},
        {u"frmGestGRPDif"_s, u"Q"_s, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.form.toStdString());
        FrmScheda f(*profiloScheda(c.form), conn());
        f.show();
        auto *ricerca = f.findChild<QToolButton *>(u"cmdRicerca"_s);
        ASSERT_NE(ricerca, nullptr);
        EXPECT_TRUE(ricerca->isEnabled());
        m_prompt.answer(Answer::Yes);
        f.codice2()->setText(c.codice);
        // Enter in the code box.
        emit f.codice2()->returnPressed();
        emit f.codice2()->editingFinished();
        ASSERT_TRUE(f.codice2()->isReadOnly()) << "edit mode";
        EXPECT_EQ(ricerca->isEnabled(), c.inModifica);
        f.pulsante(f.pulsante(u"&Annulla"_s) ? u"&Annulla"_s : u"Annulla"_s)->click();
        EXPECT_FALSE(f.codice2()->isReadOnly());
        EXPECT_TRUE(ricerca->isEnabled());
    }
}

// The group form's "Nuova" asks the code and looks up the answer as it
// stands, cut to the code box's three characters; an empty answer, also
// Cancel's, is looked up like any code.
TEST_P(FrmSchedaTest, GruppoNuovaChiede)
{
    const struct {
        const char *nome;
        std::optional<QString> risposta;
        Answer crea;
        QString codice;   // the code box afterwards
        bool caricato;    // the code box locked, the group shown
        QStringList gruppi;
    } casi[] = {
        {"un codice", u"Q"_s, Answer::Yes, u"Q"_s, true, {u"[Q]|Tessitura"_s}},
        {"un codice lungo", u"ABCD"_s, Answer::Yes, u"ABC"_s, true, {u"[ABC]|Tessitura"_s}},
        {"vuoto, creato", u""_s, Answer::Yes, QString(), true, {u"[]|Tessitura"_s}},
        {"annullato, creato", std::nullopt, Answer::Yes, QString(), true, {u"[]|Tessitura"_s}},
        {"annullato, non creato", std::nullopt, Answer::No, QString(), false, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"DELETE FROM KQ32_GRPDIF"_s);
        m_prompt.shown.clear();
        FrmScheda f(*profiloScheda(u"frmGestGRPDif"_s), conn());
        f.show();
        m_prompt.typeIn(c.risposta);
        m_prompt.answer(c.crea);
        f.pulsante(u"Nuova"_s)->click();
        ASSERT_FALSE(m_prompt.shown.isEmpty());
        EXPECT_EQ(m_prompt.shown.front().text, u"Inserisci il nuovo codice desiderato"_s);
        EXPECT_EQ(m_prompt.messages(), QStringList{u"Il gruppo richiesto non esiste. Si desidera crearla?"_s});
        EXPECT_EQ(f.codice2()->isReadOnly(), c.caricato);
        EXPECT_EQ(f.codice2()->text(), c.codice);
        EXPECT_EQ(!f.campi().first()->isReadOnly(), c.caricato);
        // The group created takes its description by "Registra".
        if (c.caricato) {
            f.campi().first()->setText(u"Tessitura"_s);
            f.pulsante(u"Registra"_s)->click();
        }
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ32_CODICE, KQ32_DESCRIZIONE FROM KQ32_GRPDIF ORDER BY KQ32_CODICE"_s));
        QStringList gruppi;
        while (q.next())
            gruppi << (q.value(0).isNull() ? u"Null"_s : u"["_s + q.value(0).text() + u"]"_s) + u"|"_s
                          + NullInTesto(q.value(1));
        EXPECT_EQ(gruppi, c.gruppi);
    }
}

// The divisions form shows its insertion mark under the codes: "Inserimento"
// from "&Nuovo" until "&Annulla"; a look-up leaves it as it is.
TEST_P(FrmSchedaTest, DivisioniSegnoInserimento)
{
    FrmScheda f(*profiloScheda(u"FrmDivi"_s), conn());
    f.show();
    auto *segno = f.findChild<QLabel *>(u"lbloperazione"_s);
    ASSERT_NE(segno, nullptr);
    EXPECT_EQ(segno->text(), QString());
    f.pulsante(u"&Nuovo"_s)->click();
    EXPECT_EQ(segno->text(), u"Inserimento"_s);
    f.codice1()->setText(u"7"_s);
    f.codice2()->setText(u"NORD"_s);
    emit f.codice2()->editingFinished();
    EXPECT_TRUE(m_prompt.messages().isEmpty()) << m_prompt.lastMessage().toStdString();
    EXPECT_TRUE(f.codice2()->isReadOnly());
    EXPECT_EQ(segno->text(), u"Inserimento"_s);
    f.pulsante(u"&Annulla"_s)->click();
    EXPECT_EQ(segno->text(), QString());
    // The article form keeps its mark hidden.
    FrmScheda art(*profiloScheda(u"FrmArt"_s), conn());
    EXPECT_EQ(art.findChild<QLabel *>(u"lbloperazione"_s), nullptr);
}

// The group form looks its code up on Enter only and colours no field:
// leaving the code box asks nothing, a code refused stays typed, and the
// locked code keeps its own colour.
TEST_P(FrmSchedaTest, GruppoCercaSoloConInvio)
{
    FrmScheda f(*profiloScheda(u"frmGestGRPDif"_s), conn());
    f.show();
    f.codice2()->setText(u"Q"_s);
    emit f.codice2()->editingFinished();
    EXPECT_TRUE(m_prompt.messages().isEmpty()) << m_prompt.lastMessage().toStdString();
    m_prompt.answer(Answer::No);
    emit f.codice2()->returnPressed();
    EXPECT_EQ(m_prompt.messages(), QStringList{u"Il gruppo richiesto non esiste. Si desidera crearla?"_s});
    EXPECT_EQ(f.codice2()->text(), u"Q"_s);
    EXPECT_FALSE(f.codice2()->isReadOnly());
    emit f.codice2()->editingFinished();
    EXPECT_EQ(m_prompt.messages().size(), 1);
    m_prompt.answer(Answer::Yes);
    emit f.codice2()->returnPressed();
    EXPECT_TRUE(f.codice2()->isReadOnly());
    EXPECT_FALSE(f.codice2()->isEnabled());
    EXPECT_NE(f.codice2()->palette().color(QPalette::Base), QColor(224, 224, 224));
    f.pulsante(u"Annulla"_s)->click();
    EXPECT_TRUE(f.codice2()->isEnabled());
    EXPECT_FALSE(f.codice2()->isReadOnly());
}

// Opened by the work-order form with both codes: the record is offered at
// once, and a save hands the article code back and closes the window.
TEST_P(FrmSchedaTest, DallaDisposizione)
{
    m_prompt.answer(Answer::Yes);
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(
        u"FrmArt"_s, componiArgomenti({{u"cliente"_s, u"7"_s}, {u"articolo"_s, u"ZZ 1"_s}, {u"lblProv"_s, u"DISPO"_s}})));
    auto *f = qobject_cast<FrmScheda *>(w.get());
    ASSERT_NE(f, nullptr);
    f->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_prompt.messages(), QStringList{u"L'articolo richiesto non esiste. Si desidera inserirlo?"_s});
    f->campi().first()->setText(u"Popeline"_s);
    f->pulsante(u"&Registra"_s)->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->property(ProprietaRitorno).toString(), u"ZZ 1"_s);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ13_DESCRIZIONE FROM KQ13_ARTICOLI WHERE KQ13_CODCLI = 7"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).text(), u"Popeline"_s);
}

// Of an article kept under both spellings, the work order's own: the form
// opens on the record its article names and hands that code back.
TEST_P(FrmSchedaTest, DallaDisposizioneGemello)
{
    for (const char *sql : {"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE) "
                            "VALUES (7, 'TW1', 'Nudo')",
                            "INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE) "
                            "VALUES (7, 'TW1 ', 'Blanco')"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << qPrintable(q.lastError());
    }
    const struct {
        QString articolo;
        QString mostrato;
    } casi[] = {{u"TW1 "_s, u"Blanco"_s}, {u"TW1"_s, u"Nudo"_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(qPrintable(u'"' + c.articolo + u'"'));
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(
            u"FrmArt"_s,
            componiArgomenti({{u"cliente"_s, u"7"_s}, {u"articolo"_s, c.articolo}, {u"lblProv"_s, u"DISPO"_s}})));
        auto *f = qobject_cast<FrmScheda *>(w.get());
        ASSERT_NE(f, nullptr);
        f->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(m_prompt.messages().isEmpty());
        EXPECT_EQ(f->campi().first()->text(), c.mostrato);
        f->pulsante(u"&Registra"_s)->click();
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(f->property(ProprietaRitorno).toString(), c.articolo);
    }
}

// An article code longer than the code box takes (the work order and the
// table hold 25 characters, the box 20) is the code of its record: handed
// over by the work-order form or reached by ">>>", it finds that record
// and goes back whole, never looked up or inserted cut.
TEST_P(FrmSchedaTest, CodicePiuLungoDellaCasella)
{
    const QString lungo = u"ART-DI-VENTITRE-CARATT"_s + u'I';
    ASSERT_EQ(lungo.size(), 23);
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE) VALUES "
                           "(7, 'AAA', 'Primo'), (7, ?, 'Raso')"_s,
                           {lungo}));
    }
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(
        u"FrmArt"_s, componiArgomenti({{u"cliente"_s, u"7"_s}, {u"articolo"_s, lungo}, {u"lblProv"_s, u"DISPO"_s}})));
    auto *f = qobject_cast<FrmScheda *>(w.get());
    ASSERT_NE(f, nullptr);
    f->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_prompt.messages().isEmpty()) << m_prompt.lastMessage().toStdString();
    EXPECT_EQ(f->codice2()->text(), lungo);
    EXPECT_EQ(f->campi().first()->text(), u"Raso"_s);
    f->pulsante(u"&Registra"_s)->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->property(ProprietaRitorno).toString(), lungo);

    FrmScheda g(*profiloScheda(u"FrmArt"_s), conn());
    g.show();
    g.codice1()->setText(u"7"_s);
    g.codice2()->setText(u"AAA"_s);
    emit g.codice2()->editingFinished();
    ASSERT_EQ(g.campi().first()->text(), u"Primo"_s);
    g.pulsante(u">>>"_s)->click();
    EXPECT_EQ(g.codice2()->text(), lungo);
    EXPECT_EQ(g.campi().first()->text(), u"Raso"_s);
    g.pulsante(u"&Registra"_s)->click();
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ13_CODART FROM KQ13_ARTICOLI ORDER BY KQ13_CODART"_s));
    QStringList codici;
    while (q.next())
        codici << q.value(0).text();
    EXPECT_EQ(codici, (QStringList{u"AAA"_s, lungo}));
    EXPECT_TRUE(m_prompt.messages().isEmpty()) << m_prompt.lastMessage().toStdString();
}

// Enter in a code box: the forms that look up on Enter ask at once; the
// others wait until the code box is left.
TEST_P(FrmSchedaTest, InvioNelCodice)
{
    const struct {
        QString form, codice1, codice2, domanda;
        bool invioCerca;
    } casi[] = {
        {u"FrmArt"_s, u"5"_s, u"A1"_s, u"L'articolo richiesto non esiste. Si desidera inserirlo?"_s, false},
        {u"FrmArtGen"_s, {}, u"A1"_s, u"L'articolo richiesto non esiste. Si desidera inserirlo?"_s, false},
        {u"FrmDivi"_s, u"5"_s, u"NORD"_s, u"La divisione richiesta non esiste. Si desidera inserirla?"_s, false},
        {u"FrmDesc"_s, {}, u"AB"_s, u"Il commento richiesto non esiste. Si desidera inserirlo?"_s, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.form.toStdString());
        const qsizetype prima = m_prompt.messages().size();
        FrmScheda f(*profiloScheda(c.form), conn());
        f.show();
        f.activateWindow();
        if (f.codice1())
            f.codice1()->setText(c.codice1);
        f.codice2()->setFocus();
        QCoreApplication::processEvents();
        if (!f.codice2()->hasFocus())
            GTEST_SKIP() << "no focus on this platform";
        f.codice2()->setText(c.codice2);
        m_prompt.answer(Answer::No);
        QTest::keyClick(f.codice2(), Qt::Key_Return);
        EXPECT_EQ(m_prompt.messages().size() - prima, c.invioCerca ? 1 : 0);
        if (!c.invioCerca) {
            f.pulsante(u"&Registra"_s)->setFocus();
            QCoreApplication::processEvents();
            ASSERT_EQ(m_prompt.messages().size() - prima, 1);
            EXPECT_EQ(m_prompt.lastMessage(), c.domanda);
        }
    }
}

// Entering the empty colour folder asks for its number, in search mode
// too; the focus coming back from a closed question asks nothing.
TEST_P(FrmSchedaTest, CartellaColoreAllIngresso)
{
    FrmScheda f(*profiloScheda(u"FrmArt"_s), conn());
    f.show();
    QLineEdit *cartella = f.campi().value(1);
    ASSERT_NE(cartella, nullptr);
    ASSERT_EQ(cartella->objectName(), u"txtCampo3"_s);
    const struct {
        Qt::FocusReason motivo;
        bool chiede;
    } casi[] = {{Qt::TabFocusReason, true}, {Qt::ActiveWindowFocusReason, false}, {Qt::MouseFocusReason, true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(int(c.motivo));
        const qsizetype prima = m_prompt.messages().size();
        m_prompt.answer(Answer::No);
        QFocusEvent entra(QEvent::FocusIn, c.motivo);
        QCoreApplication::sendEvent(cartella, &entra);
        EXPECT_EQ(m_prompt.messages().size() - prima, c.chiede ? 1 : 0);
        if (c.chiede) {
            EXPECT_EQ(m_prompt.lastMessage(), u"Vuoi generare automaticamente la cartella colore?"_s);
        }
        EXPECT_TRUE(cartella->text().isEmpty());
    }
    // The general catalogue numbers no colour folder: entering it asks nothing.
    FrmScheda generale(*profiloScheda(u"FrmArtGen"_s), conn());
    generale.show();
    QLineEdit *cartellaGenerale = generale.findChild<QLineEdit *>(u"txtCampo3"_s);
    ASSERT_NE(cartellaGenerale, nullptr);
    const qsizetype prima = m_prompt.messages().size();
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(cartellaGenerale, &entra);
    EXPECT_EQ(m_prompt.messages().size(), prima);
}

// An article being edited left from the screen by "<<<", ">>>", the exit
// button, Esc or the locked code box: with unsaved edits the question, and
// what its answer leaves stored and shown.
TEST_P(FrmSchedaTest, LasciareLArticoloDalloSchermo)
{
    const QString domanda = u"Registrare le modifiche della voce 5B2 ?"_s;
    const QString pesoMtl = u"Il campo \"Peso MTL\" deve contenere un numero."_s;
    const struct {
        const char *nome;
        QString via;         // ">>>", "<<<", "esci", "esc", "codice" (the locked code box left)
        QString descrizione; // typed over "Due"; null: nothing typed
        QString peso;        // typed in "Peso MTL"; null: nothing typed
        std::optional<Answer> risposta;
        bool aperta;         // the form still on screen
        QString codice;      // the code shown then
        QString mostrata;    // the description shown then
        QString registrata;  // B2's description in the table
        QStringList messaggi;
    } casi[] = {
        {"AvantiSenzaModifiche", u">>>"_s, {}, {}, {}, true, u"C3"_s, u"Tre"_s, u"Due"_s, {}},
        {"AvantiRegistra", u">>>"_s, u"Nuova"_s, {}, Answer::Yes, true, u"C3"_s, u"Tre"_s, u"Nuova"_s, {domanda}},
        {"AvantiScarta", u">>>"_s, u"Nuova"_s, {}, Answer::No, true, u"C3"_s, u"Tre"_s, u"Due"_s, {domanda}},
        {"AvantiResta", u">>>"_s, u"Nuova"_s, {}, Answer::Cancel, true, u"B2"_s, u"Nuova"_s, u"Due"_s, {domanda}},
        {"IndietroRegistra", u"<<<"_s, u"Nuova"_s, {}, Answer::Yes, true, u"A1"_s, u"Uno"_s, u"Nuova"_s, {domanda}},
        {"IndietroResta", u"<<<"_s, u"Nuova"_s, {}, Answer::Cancel, true, u"B2"_s, u"Nuova"_s, u"Due"_s, {domanda}},
        {"IndietroRegistraRifiutata", u"<<<"_s, u"Nuova"_s, u"uno"_s, Answer::Yes, true, u"B2"_s, u"Nuova"_s,
         u"Due"_s, {domanda, pesoMtl}},
        {"EsciSenzaModifiche", u"esci"_s, {}, {}, {}, false, u"B2"_s, u"Due"_s, u"Due"_s, {}},
        {"EsciRegistra", u"esci"_s, u"Nuova"_s, {}, Answer::Yes, false, u"B2"_s, u"Nuova"_s, u"Nuova"_s, {domanda}},
        {"EsciScarta", u"esci"_s, u"Nuova"_s, {}, Answer::No, false, u"B2"_s, u"Due"_s, u"Due"_s, {domanda}},
        {"EsciResta", u"esci"_s, u"Nuova"_s, {}, Answer::Cancel, true, u"B2"_s, u"Nuova"_s, u"Due"_s, {domanda}},
        {"EsciRegistraRifiutata", u"esci"_s, u"Nuova"_s, u"uno"_s, Answer::Yes, true, u"B2"_s, u"Nuova"_s, u"Due"_s,
         {domanda, pesoMtl}},
        {"EscSenzaModifiche", u"esc"_s, {}, {}, {}, false, u"B2"_s, u"Due"_s, u"Due"_s, {}},
        {"EscRegistra", u"esc"_s, u"Nuova"_s, {}, Answer::Yes, false, u"B2"_s, u"Nuova"_s, u"Nuova"_s, {domanda}},
        {"EscScarta", u"esc"_s, u"Nuova"_s, {}, Answer::No, false, u"B2"_s, u"Due"_s, u"Due"_s, {domanda}},
        {"EscResta", u"esc"_s, u"Nuova"_s, {}, Answer::Cancel, true, u"B2"_s, u"Nuova"_s, u"Due"_s, {domanda}},
        // The locked code holds the record shown: leaving it reads nothing over the typing.
        {"CodiceBloccatoLasciato", u"codice"_s, u"Nuova"_s, {}, {}, true, u"B2"_s, u"Nuova"_s, u"Due"_s, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        m_prompt.shown.clear();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ13_ARTICOLI"_s));
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE) VALUES "
                           "(5, 'A1', 'Uno'), (5, 'B2', 'Due'), (5, 'C3', 'Tre')"_s));
        FrmScheda f(*profiloScheda(u"FrmArt"_s), conn());
        f.show();
        f.codice1()->setText(u"5"_s);
        f.codice2()->setText(u"B2"_s);
        emit f.codice2()->editingFinished();
        ASSERT_TRUE(f.codice2()->isReadOnly()) << "edit mode";
        if (!c.descrizione.isNull())
            f.campi()[0]->setText(c.descrizione);
        if (!c.peso.isNull())
            f.campi()[12]->setText(c.peso);
        if (c.risposta)
            m_prompt.answer(*c.risposta);
        if (c.via == u"esc")
            GuardiaUscita::di(&f)->premiEsc();
        else if (c.via == u"codice")
            emit f.codice2()->editingFinished();
        else
            f.pulsante(c.via == u"esci" ? u"Esci e&xit"_s : c.via)->click();
        EXPECT_EQ(m_prompt.messages(), c.messaggi);
        EXPECT_EQ(f.isVisible(), c.aperta);
        EXPECT_EQ(f.codice2()->text(), c.codice);
        EXPECT_EQ(f.campi()[0]->text(), c.mostrata);
        ASSERT_TRUE(q.exec(u"SELECT KQ13_DESCRIZIONE FROM KQ13_ARTICOLI WHERE KQ13_CODART = 'B2'"_s));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).text(), c.registrata);
    }
}

TZ_INSTANTIATE_DB_TEST(FrmSchedaTest);

} // namespace
} // namespace tz::masterdata
