// The cost items editor: the items of the cost file, the unit value it
// writes and only that, a file it cannot read, another workplace's save
// in between, and its keys, on the week's cost file of the cost suites.
#include "stats/frmstatpers.h"
#include "stats/costofixture.h"

#include "core/settings.h"
#include "platform/ui/prompt.h"
#include "support/chiusura.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

class EditorCostiDb : public costotest::CostoFixture {};

TEST_P(EditorCostiDb, EditorDeiCostiScriveSoloIlValore)
{
    m_folder->write(u"qzbi.ini"_s, "[005]\r\nDescrizione=Voce\r\nUM=MT\r\nVALUNI=1\r\n"
                                   "[950]\r\nDescrizione=Oltre\r\nVALUNI=3\r\n");
    FrmCosti f;
    ASSERT_EQ(f.cmbCosti->count(), 2);
    EXPECT_EQ(f.Label1->text(), u"/ MT"_s);
    EXPECT_EQ(f.txtcosto->text(), u"1"_s);
    struct {
        const char16_t *digitato, *atteso;
    } casi[] = {{u"2,50", u"2,5"}, {u"1,23456", u"1,2346"}, {u"abc", u"0"},
                // The keypad's point is the decimal comma, never a tenfold value.
                {u"0.5", u"0,5"}, {u" 2.25 ", u"2,25"}, {u"1.234,5", u"1234,5"}};
    for (const auto &c : casi) {
        f.txtcosto->setText(QString::fromUtf16(c.digitato));
        f.txtcosto_Validate();
        EXPECT_EQ(f.txtcosto->text(), QString::fromUtf16(c.atteso));
    }
    f.txtcosto->setText(u"2,5"_s);
    ASSERT_TRUE(f.cmdsalva_Click());
    const QString file = m_folder->file(u"qzbi.ini"_s);
    EXPECT_EQ(LeggiIni(file, u"005"_s, u"VALUNI"_s), u"2,5"_s);
    EXPECT_EQ(LeggiIni(file, u"005"_s, u"UM"_s), u"MT"_s);
    EXPECT_EQ(LeggiIni(file, u"005"_s, u"Descrizione"_s), u"Voce"_s);
    // Typed and not saved: the next item shows its stored value, the file stays.
    f.txtcosto->setText(u"9"_s);
    f.cmbCosti->setCurrentIndex(1);
    f.cmbCosti_Click();
    EXPECT_EQ(f.Label1->text(), QString());
    EXPECT_EQ(f.txtcosto->text(), u"3"_s);
    EXPECT_EQ(LeggiIni(file, u"005"_s, u"VALUNI"_s), u"2,5"_s);
    // An item of no unit still takes a value; letters pressed in with
    // "Salva" are read as a number first and go in as 0.
    f.txtcosto->setText(u"4"_s);
    ASSERT_TRUE(f.cmdsalva_Click());
    EXPECT_EQ(LeggiIni(file, u"950"_s, u"VALUNI"_s), u"4"_s);
    auto *salva = f.findChild<QPushButton *>(u"cmdSalva"_s);
    ASSERT_NE(salva, nullptr);
    EXPECT_EQ(salva->text(), u"Salva"_s);
    f.txtcosto->setText(u"abc"_s);
    salva->click();
    EXPECT_EQ(LeggiIni(file, u"950"_s, u"VALUNI"_s), u"0"_s);
    // A file that cannot be written is said so, not taken as saved, and
    // named as the file the workstation has (as its reading names it).
    const QString cartella = globals().CartellaBI;
    const struct {
        const char *caso;
        QString cartellaBI, nome;
        bool cartellaAlPosto;
    } nonSalvati[] = {
        {"the statistics folder not there", m_folder->file(u"manca"_s), m_folder->file(u"manca/qzbi.ini"_s), false},
        {"a folder in the file's place", cartella, file, true},
    };
    for (const auto &c : nonSalvati) {
        SCOPED_TRACE(c.caso);
        const QByteArray prima = m_folder->read(u"qzbi.ini"_s);
        if (c.cartellaAlPosto) {
            ASSERT_TRUE(QFile::remove(file));
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"qzbi.ini"_s));
        }
        globals().CartellaBI = c.cartellaBI;
        ScriptedPromptService prompt;
        EXPECT_FALSE(f.cmdsalva_Click());
        EXPECT_EQ(prompt.lastMessage(), u"Impossibile salvare il costo nel file "_s + QDir::toNativeSeparators(c.nome));
        globals().CartellaBI = cartella;
        if (c.cartellaAlPosto) {
            ASSERT_TRUE(QDir(m_folder->path()).rmdir(u"qzbi.ini"_s));
            m_folder->write(u"qzbi.ini"_s, prima);
        }
    }
}

// The editor opened on a cost file it cannot read says so rather than
// showing a file of no items; a file not there is one of no items, quietly.
TEST_P(EditorCostiDb, EditorDeiCostiFileIlleggibile)
{
    const QString cartella = globals().CartellaBI;
    const struct {
        const char *nome;
        bool cartellaAlPosto;
        QString cartellaBI, illeggibile; // empty: nothing said
    } casi[] = {
        {"a folder in its place", true, cartella, m_folder->file(u"qzbi.ini"_s)},
        {"the statistics folder not there", false, m_folder->file(u"nessuna"_s),
         m_folder->file(u"nessuna/qzbi.ini"_s)},
        {"missing", false, cartella, QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(m_folder->file(u"qzbi.ini"_s));
        if (c.cartellaAlPosto) {
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"qzbi.ini"_s));
        }
        globals().CartellaBI = c.cartellaBI;
        ScriptedPromptService prompt;
        FrmCosti f;
        EXPECT_EQ(f.cmbCosti->count(), 0);
        if (c.illeggibile.isEmpty()) {
            EXPECT_TRUE(prompt.shown.isEmpty());
        } else {
            EXPECT_EQ(prompt.lastMessage(),
                      u"Impossibile leggere il file dei costi "_s + QDir::toNativeSeparators(c.illeggibile));
        }
        EXPECT_FALSE(f.cmdsalva_Click());
        globals().CartellaBI = cartella;
        QDir(m_folder->path()).rmdir(u"qzbi.ini"_s);
    }
    // Gone unreadable while open: the next item shows nothing, and the value
    // still in the box is never saved as that item's.
    m_folder->write(u"qzbi.ini"_s, "[005]\r\nDescrizione=Voce\r\nVALUNI=1\r\n"
                                   "[006]\r\nDescrizione=Altra\r\nVALUNI=3\r\n");
    FrmCosti f;
    ASSERT_EQ(f.txtcosto->text(), u"1"_s);
    globals().CartellaBI = m_folder->file(u"nessuna"_s);
    ScriptedPromptService prompt;
    f.cmbCosti->setCurrentIndex(1);
    f.cmbCosti_Click();
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere il file dei costi "_s));
    EXPECT_EQ(f.txtcosto->text(), QString());
    globals().CartellaBI = cartella;
    EXPECT_FALSE(f.cmdsalva_Click());
    EXPECT_EQ(LeggiIni(m_folder->file(u"qzbi.ini"_s), u"006"_s, u"VALUNI"_s), u"3"_s);
    f.cmbCosti_Click();
    EXPECT_EQ(f.txtcosto->text(), u"3"_s);
}

// zerirad.ini stood but could not be read at start-up: the cost file's
// folder is not known, whatever CartellaBI holds. The editor says so rather
// than show the file found there, and writes nothing into it.
TEST_P(EditorCostiDb, EditorDeiCostiCartellaNonNota)
{
    m_folder->write(u"qzbi.ini"_s, "[005]\r\nDescrizione=Voce\r\nVALUNI=1\r\n");
    const QByteArray prima = m_folder->read(u"qzbi.ini"_s);
    globals().CartellaBINonLetta = true;
    ScriptedPromptService prompt;
    FrmCosti f;
    EXPECT_EQ(f.cmbCosti->count(), 0);
    EXPECT_TRUE(prompt.lastMessage().contains(u"([Varie] ParBI): la cartella delle statistiche non è nota"_s))
        << prompt.lastMessage().toStdString();
    f.txtcosto->setText(u"7"_s);
    EXPECT_FALSE(f.cmdsalva_Click());
    EXPECT_EQ(m_folder->read(u"qzbi.ini"_s), prima);
    globals().CartellaBINonLetta = false;
}

// "Salva" that has nothing it may write says why, and the file stays as it
// was: a file of no items, or an item whose value could not be read (the
// box then holds no value of the item's, whatever is typed over it).
TEST_P(EditorCostiDb, EditorDeiCostiSalvaSenzaVoceLoDice)
{
    const QString file = m_folder->file(u"qzbi.ini"_s);
    const QString cartella = globals().CartellaBI;
    const struct {
        const char *caso;
        QByteArray contenuto;
        bool illeggibileAllaScelta;
        QString messaggio;
    } casi[] = {
        {"no item", "[005]\r\nUM=MT\r\nVALUNI=1\r\n", false, u"Nessuna voce da salvare."_s},
        {"the item's value not read", "[005]\r\nDescrizione=Voce\r\nVALUNI=1\r\n", true,
         u"Il valore della voce Voce non è stato letto: sceglierla di nuovo prima di salvare."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        m_folder->write(u"qzbi.ini"_s, c.contenuto);
        ScriptedPromptService prompt;
        FrmCosti f;
        if (c.illeggibileAllaScelta) {
            globals().CartellaBI = m_folder->file(u"nessuna"_s);
            f.cmbCosti_Click();
            globals().CartellaBI = cartella;
        }
        f.txtcosto->setText(u"2"_s);
        const qsizetype detti = prompt.shown.size();
        EXPECT_FALSE(f.cmdsalva_Click());
        ASSERT_EQ(prompt.shown.size(), detti + 1);
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
        EXPECT_EQ(m_folder->read(u"qzbi.ini"_s), c.contenuto);
        EXPECT_EQ(f.txtcosto->text(), u"2"_s);
    }
}

// Another workplace saving the item's value while it is open here: "Salva"
// says what it wrote and keeps the value typed, a second "Salva" puts the
// typed one over it. Another item changed meanwhile is left as written.
TEST_P(EditorCostiDb, EditorDeiCostiValoreCambiatoAltrove)
{
    m_folder->write(u"qzbi.ini"_s, "[005]\r\nDescrizione=Voce\r\nUM=MT\r\nVALUNI=1\r\n"
                                   "[006]\r\nDescrizione=Altra\r\nVALUNI=3\r\n");
    const QString file = m_folder->file(u"qzbi.ini"_s);
    ScriptedPromptService prompt;
    FrmCosti f;
    ASSERT_EQ(f.txtcosto->text(), u"1"_s);
    ASSERT_TRUE(ScriviIni(file, u"006"_s, u"VALUNI"_s, u"8"_s));
    f.txtcosto->setText(u"2"_s);
    EXPECT_TRUE(f.cmdsalva_Click());
    EXPECT_EQ(LeggiIni(file, u"005"_s, u"VALUNI"_s), u"2"_s);
    EXPECT_EQ(LeggiIni(file, u"006"_s, u"VALUNI"_s), u"8"_s);
    EXPECT_TRUE(prompt.shown.isEmpty());

    ASSERT_TRUE(ScriviIni(file, u"005"_s, u"VALUNI"_s, u"4,5"_s));
    f.txtcosto->setText(u"7"_s);
    EXPECT_FALSE(f.cmdsalva_Click());
    EXPECT_EQ(prompt.lastMessage(), u"Il valore della voce Voce è stato cambiato da un'altra postazione in \"4,5\" "
                                    "mentre era aperto qui. Premere di nuovo Salva per sostituirlo con quello "
                                    "digitato."_s);
    EXPECT_EQ(LeggiIni(file, u"005"_s, u"VALUNI"_s), u"4,5"_s);
    EXPECT_EQ(f.txtcosto->text(), u"7"_s);
    EXPECT_TRUE(f.cmdsalva_Click());
    EXPECT_EQ(LeggiIni(file, u"005"_s, u"VALUNI"_s), u"7"_s);
    // Saved by the other workplace as typed here: nothing to refuse.
    ASSERT_TRUE(ScriviIni(file, u"005"_s, u"VALUNI"_s, u"9"_s));
    f.txtcosto->setText(u"9"_s);
    const int detti = int(prompt.shown.size());
    EXPECT_TRUE(f.cmdsalva_Click());
    EXPECT_EQ(int(prompt.shown.size()), detti);
}

// The item itself changed by another workplace while it is open here (its
// description or its unit written anew, or the item taken out of the file):
// "Salva" says what it is now and writes nothing, the value typed kept. A
// second "Salva" puts the value over the item as it now stands; an item
// no longer in the file never takes it.
TEST_P(EditorCostiDb, EditorDeiCostiVoceCambiataAltrove)
{
    const QByteArray contenuto = "[005]\r\nDescrizione=Voce\r\nUM=MT\r\nVALUNI=1\r\n"
                                 "[006]\r\nDescrizione=Altra\r\nVALUNI=3\r\n";
    const QString file = m_folder->file(u"qzbi.ini"_s);
    const struct {
        const char *caso;
        const char *chiave, *valore;
        QString messaggio, mostrata, unita;
        bool poiSalva;
    } casi[] = {
        {"description", "Descrizione", "Voce nuova",
         u"La voce Voce è stata cambiata da un'altra postazione mentre era aperta qui: ora è \"Voce nuova\" "
         "/ MT. Premere di nuovo Salva per darle il valore digitato."_s,
         u"Voce nuova"_s, u"/ MT"_s, true},
        {"unit", "UM", "PZ",
         u"La voce Voce è stata cambiata da un'altra postazione mentre era aperta qui: ora è \"Voce\" "
         "/ PEZZA. Premere di nuovo Salva per darle il valore digitato."_s,
         u"Voce"_s, u"/ PEZZA"_s, true},
        {"unit taken away", "UM", "",
         u"La voce Voce è stata cambiata da un'altra postazione mentre era aperta qui: ora è \"Voce\" "
         "senza unità. Premere di nuovo Salva per darle il valore digitato."_s,
         u"Voce"_s, QString(), true},
        {"item taken out", "Descrizione", "",
         u"La voce Voce è stata tolta dal file dei costi da un'altra postazione mentre era aperta qui: "
         "il valore digitato non è stato salvato."_s,
         u"Voce"_s, u"/ MT"_s, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        m_folder->write(u"qzbi.ini"_s, contenuto);
        ScriptedPromptService prompt;
        FrmCosti f;
        ASSERT_EQ(f.txtcosto->text(), u"1"_s);
        ASSERT_TRUE(ScriviIni(file, u"005"_s, QString::fromLatin1(c.chiave), QString::fromLatin1(c.valore)));
        const QByteArray cambiato = m_folder->read(u"qzbi.ini"_s);
        f.txtcosto->setText(u"2"_s);
        EXPECT_FALSE(f.cmdsalva_Click());
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
        EXPECT_EQ(m_folder->read(u"qzbi.ini"_s), cambiato);
        EXPECT_EQ(f.txtcosto->text(), u"2"_s);
        EXPECT_EQ(f.cmbCosti->currentText(), c.mostrata);
        EXPECT_EQ(f.Label1->text(), c.unita);
        EXPECT_EQ(f.cmdsalva_Click(), c.poiSalva);
        EXPECT_EQ(LeggiIni(file, u"005"_s, u"VALUNI"_s), c.poiSalva ? u"2"_s : u"1"_s);
        EXPECT_EQ(LeggiIni(file, u"006"_s, u"VALUNI"_s), u"3"_s);
    }
}

// Esc never drops a value typed and not saved; the window's close button,
// the editor's way out, closes and drops it.
TEST_P(EditorCostiDb, EditorDeiCostiEscNonPerdeIlValore)
{
    m_folder->write(u"qzbi.ini"_s, "[005]\r\nDescrizione=Voce\r\nUM=MT\r\nVALUNI=1\r\n"
                                   "[006]\r\nDescrizione=Altra\r\nVALUNI=3\r\n");
    const struct Caso {
        const char *nome;
        std::function<void(FrmCosti &)> poi;
        bool resta;
    } casi[] = {
        {"as read", [](FrmCosti &) {}, false},
        {"typed", [](FrmCosti &f) { QTest::keyClicks(f.txtcosto, u"7"_s); }, true},
        {"typed and saved", [](FrmCosti &f) {
             QTest::keyClicks(f.txtcosto, u"7"_s);
             ASSERT_TRUE(f.cmdsalva_Click());
         }, false},
        {"typed, then another item chosen", [](FrmCosti &f) {
             QTest::keyClicks(f.txtcosto, u"7"_s);
             f.cmbCosti->setCurrentIndex(1);
             f.cmbCosti_Click();
         }, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        FrmCosti f;
        f.show();
        f.txtcosto->setFocus();
        c.poi(f);
        const QString scritto = f.txtcosto->text();
        QTest::keyClick(f.txtcosto, Qt::Key_Escape);
        EXPECT_EQ(f.isVisible(), c.resta);
        EXPECT_EQ(f.txtcosto->text(), scritto);
        if (c.resta) {
            test::chiudiFinestra(&f);
            EXPECT_FALSE(f.isVisible());
        }
    }
}

// The cost editor by the keys: leaving the value box rewrites it as a
// number each time, the stored text of the next item too; Enter in it
// saves nothing.
TEST_P(EditorCostiDb, EditorDeiCostiDaTastiera)
{
    m_folder->write(u"qzbi.ini"_s, "[005]\r\nDescrizione=Voce\r\nUM=MT\r\nVALUNI=2,50\r\n"
                                   "[006]\r\nDescrizione=Altra\r\nUM=PZ\r\nVALUNI=3,10\r\n");
    const QString file = m_folder->file(u"qzbi.ini"_s);
    const struct {
        const char *digitato;
        Qt::Key tasto;
        const char *mostrato;
    } casi[] = {{"", Qt::Key_Tab, "2,5"}, {"7", Qt::Key_Return, "7"}, {"x", Qt::Key_Return, "0"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.digitato);
        FrmCosti f;
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.txtcosto->setFocus();
        f.txtcosto->selectAll();
        if (*c.digitato)
            QTest::keyClicks(f.txtcosto, QString::fromLatin1(c.digitato));
        QTest::keyClick(f.txtcosto, c.tasto);
        f.cmbCosti->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f.txtcosto->text(), QString::fromLatin1(c.mostrato));
        EXPECT_EQ(LeggiIni(file, u"005"_s, u"VALUNI"_s), u"2,50"_s);
        EXPECT_TRUE(f.isVisible());
        f.cmbCosti->setCurrentIndex(1);
        f.cmbCosti_Click();
        f.txtcosto->setFocus();
        f.cmbCosti->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f.txtcosto->text(), u"3,1"_s);
    }
}

TZ_INSTANTIATE_DB_TEST(EditorCostiDb);

} // namespace
