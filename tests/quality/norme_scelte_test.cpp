#include "core/formregistry.h"
#include "quality/norme_scelte.h"
#include "quality/sceltedialogo.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>
#include <QListWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// The area's dialog of that kind in place of its own registration, the row
// double-clicked as soon as it shows.
void sceltaAutomatica(const char *nome, FrmSceltaNorme::Tipo tipo, int riga)
{
    FormRegistry::instance().unregister(QLatin1String(nome));
    FormRegistry::instance().registerForm(QLatin1String(nome), [=](const QString &caption) -> QWidget * {
        auto *d = new FrmSceltaNorme(tipo, caption);
        QTimer::singleShot(0, d, [d, riga] { d->scegli(riga); });
        return d;
    });
}

TEST(SceltaNorme, ListsReadTheirFilesEachTime)
{
    test::ScratchFolder folder;
    EXPECT_TRUE(righeStampanti().isEmpty());
    // A name holding a comma stays one row, whole.
    folder.write(u"qzprinters.ini"_s,
                 "Stamp001=\\\\server\\Zebra\r\n\r\nStamp012=Etichette ufficio, piano 2\r\nRFID-ZPL=Tag\r\n");
    folder.write(u"QzMagaEtic.ini"_s, "[Generale]\r\nNumero=3\r\n[Etichetta0]\r\nNome=Base\r\n"
                                      "[Etichetta2]\r\nNome=  \r\n[Etichetta3]\r\nNome=Grande\r\n[Etichetta4]\r\nNome=Oltre\r\n");
    folder.write(u"QzCritScelta.ini"_s,
                 "1  Percentuale\r\n4  Quattro punti, per metro\r\n\"5  Punti, per metro quadro\"\r\n");
    EXPECT_EQ(righeStampanti(), (QStringList{u"001 - \\\\server\\Zebra"_s, u"012 - Etichette ufficio, piano 2"_s,
                                             u"ZPL - Tag"_s}));
    // A key that ends in no number is listed, and chosen as 0.
    EXPECT_EQ(numeroRigaScelta(righeStampanti().value(2)), 0);
    EXPECT_EQ(numeroRigaScelta(righeStampanti().value(1)), 12);
    // The criteria are comma-separated fields, one entry each; quotes keep a comma.
    EXPECT_EQ(righeCriteri(u"QzCritScelta.ini"_s), (QStringList{u"1  Percentuale"_s, u"4  Quattro punti"_s,
                                                                u"per metro"_s, u"5  Punti, per metro quadro"_s}));
}

// The printer dialog reads QzPrinters.ini as the printers are looked up by
// their key: a line the look-up takes for key Stamp012 is offered as 012,
// and a file there but not to be read is said, not shown as no printer.
TEST(SceltaNorme, ThePrinterListReadsTheMapAsTheLookUpDoes)
{
    const struct {
        const char *nome;
        QByteArray contenuto; // empty: the file is a folder
        QStringList righe;
        QString messaggio;    // the dialog's one message, when any
    } casi[] = {
        {"LeadingBlanks", "  Stamp012;Etichette\r\nStamp001;Ufficio\r\n",
         {u"012 - Etichette"_s, u"001 - Ufficio"_s}, {}},
        {"FileThatCannotBeRead", {}, {},
         u"Impossibile leggere %1 (file to open is a directory): nessuna stampante da scegliere"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        test::ScratchFolder folder;
        if (c.contenuto.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(folder.file(u"QzPrinters.ini"_s)));
        } else {
            folder.write(u"QzPrinters.ini"_s, c.contenuto);
        }
        ScriptedPromptService prompts;
        FrmSceltaNorme d(FrmSceltaNorme::Tipo::Stampante, u"Selezione stampante"_s);
        QStringList righe;
        for (int i = 0; i < d.lstDati->count(); ++i)
            righe << d.lstDati->item(i)->text();
        EXPECT_EQ(righe, c.righe);
        const QString atteso =
            c.messaggio.isEmpty() ? QString() : c.messaggio.arg(QDir::toNativeSeparators(folder.file(u"QzPrinters.ini"_s)));
        EXPECT_EQ(prompts.messages(), atteso.isEmpty() ? QStringList() : QStringList{atteso});
        if (!righe.isEmpty()) {
            EXPECT_EQ(numeroRigaScelta(righe.first()), 12);
        }
    }
}

TEST(SceltaNorme, ADoubleClickChoosesTheRowNumber)
{
    test::ScratchFolder folder;
    folder.write(u"QzPrinters.ini"_s, "Stamp001=A\r\nStamp012=B\r\n");
    folder.write(u"QzCritBon.ini"_s, "3  Punti\r\n9  Percentuale\r\n");
    azzeraScelte();
    {
        FrmSceltaNorme c(FrmSceltaNorme::Tipo::Criteri, u"Criteri calcolo bonifico"_s);
        ASSERT_EQ(c.lstDati->count(), 2);
    }
    sceltaAutomatica(FormSceltaStampante, FrmSceltaNorme::Tipo::Stampante, 1);
    sceltaAutomatica(FormSceltaCriteri, FrmSceltaNorme::Tipo::Criteri, 1);
    EXPECT_EQ(ScegliStampante(), 12);
    EXPECT_EQ(CriteriBonifico(), 9);
    registerSceltaNormeForms();
    azzeraScelte();
}

// The criteria dialog reads its file by its caption, and a row double-clicked
// answers the leading number of its first three characters.
TEST(SceltaNorme, CriteriaFileByCaptionAndTheNumberOfTheRow)
{
    test::ScratchFolder folder;
    folder.write(u"QzCritScelta.ini"_s, "4  Quattro punti\r\n");
    folder.write(u"QzCritBon.ini"_s, "12 Per lunghezza\r\n7\r\nA5 Lettera\r\n2.5\r\n");
    const struct {
        const char *didascalia;
        QStringList righe;
    } file[] = {
        {"Criteri calcolo scelta", {u"4  Quattro punti"_s}},
        {"Criteri calcolo bonifico", {u"12 Per lunghezza"_s, u"7"_s, u"A5 Lettera"_s, u"2.5"_s}},
        {"criteri calcolo scelta", {u"12 Per lunghezza"_s, u"7"_s, u"A5 Lettera"_s, u"2.5"_s}},
    };
    for (const auto &f : file) {
        FrmSceltaNorme d(FrmSceltaNorme::Tipo::Criteri, QString::fromUtf8(f.didascalia));
        QStringList righe;
        for (int i = 0; i < d.lstDati->count(); ++i)
            righe << d.lstDati->item(i)->text();
        EXPECT_EQ(righe, f.righe) << f.didascalia;
    }
    const struct {
        int riga;
        int atteso;
    } scelte[] = {{0, 12}, {1, 7}, {2, 0}, {3, 2}};
    for (const auto &c : scelte) {
        azzeraScelte();
        sceltaAutomatica(FormSceltaCriteri, FrmSceltaNorme::Tipo::Criteri, c.riga);
        EXPECT_EQ(CriteriBonifico(), c.atteso) << c.riga;
        registerSceltaNormeForms();
    }
    azzeraScelte();
}

// A file of the choice dialogs that stands but cannot be read is said, not
// listed as a file with no rows; one that is not there lists nothing and
// says nothing (it belongs to the installation). No row is there to be
// double-clicked either way, so no number reaches the norm.
TEST(SceltaNorme, AChoiceFileThatCannotBeReadIsSaid)
{
    test::ScratchFolder folder;
    ScriptedPromptService prompt;
    ASSERT_TRUE(QDir().mkpath(folder.file(u"QzCritScelta.ini"_s)));
    ASSERT_TRUE(QDir().mkpath(folder.file(u"QzPrinters.ini"_s)));
    const struct {
        const char *caso;
        FrmSceltaNorme::Tipo tipo;
        QString didascalia;
        QStringList detti;
    } casi[] = {
        {"grading criteria", FrmSceltaNorme::Tipo::Criteri, u"Criteri calcolo scelta"_s,
         {u"Impossibile leggere QzCritScelta.ini (file to open is a directory): nessuna voce da scegliere."_s}},
        {"allowance criteria, no file", FrmSceltaNorme::Tipo::Criteri, u"Criteri calcolo bonifico"_s, {}},
        {"printers", FrmSceltaNorme::Tipo::Stampante, u"Selezione stampante"_s,
         {u"Impossibile leggere "_s + QDir::toNativeSeparators(folder.file(u"QzPrinters.ini"_s))
          + u" (file to open is a directory): nessuna stampante da scegliere"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        prompt.shown.clear();
        FrmSceltaNorme d(c.tipo, c.didascalia);
        EXPECT_EQ(d.lstDati->count(), 0);
        QStringList detti;
        for (const auto &m : prompt.shown)
            detti << m.text;
        EXPECT_EQ(detti, c.detti);
    }
}

} // namespace
} // namespace tz
