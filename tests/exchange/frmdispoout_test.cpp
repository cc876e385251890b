// The export form offscreen: what it reads when it opens, the options'
// effects, the delivery-note check and the dispatch to the chosen writer
// with its closing, the piece and defect grids of a delivery note and the
// proposal of customer piece numbers.
#include "exchange/exchangearea.h"
#include "exchange/export/frmdispoout.h"
#include "exchange/export/grigliapezze.h"

#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/ricerca.h"
#include "quality/normericerche_scriptate.h"
#include "core/formregistry.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QApplication>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
namespace esp = tz::esportazione;

// What the fake writer of the dispatch tests saw, and what it answers.
esp::DatiEsportazione xaVisti;
int xaChiamate = 0;
esp::EsitoEsportazione xaRisposta;

esp::EsitoEsportazione xaScrittoreFinto(const esp::DatiEsportazione &d, const QString &)
{
    xaVisti = d;
    ++xaChiamate;
    return xaRisposta;
}

class FrmDispoOUT : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, m_folder->file(u"uscita"_s)));
        xaChiamate = 0;
        xaVisti = {};
        xaRisposta = {};
    }
    // A delivery note 12 of 2026 on two packing lists: pieces of two work
    // orders, the second's article sorting first; one hidden defect.
    void bolla()
    {
        auto ins = [&](const QString &t, const RecordValues &v) {
            const RecordResult r = RecordWriter(t).insert(conn(), v);
            EXPECT_TRUE(r.ok) << r.error.toStdString();
            return r.id.value_or(0);
        };
        ins(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"12"_s}, {u"KQ16_ANNO"_s, u"2026"_s}});
        const int64_t pl1 = ins(u"KQ04_PACKINGLIST"_s, {{u"KQ04_N_BOLLA"_s, u"12"_s}, {u"KQ04_ANNO_B"_s, u"2026"_s}});
        const int64_t pl2 = ins(u"KQ04_PACKINGLIST"_s, {{u"KQ04_N_BOLLA"_s, u"12"_s}, {u"KQ04_ANNO_B"_s, u"2026"_s}});
        const int64_t altra = ins(u"KQ04_PACKINGLIST"_s, {{u"KQ04_N_BOLLA"_s, u"12"_s}, {u"KQ04_ANNO_B"_s, u"2025"_s}});
        ins(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001"_s}, {u"KQ01_ARTICOLO"_s, u"RASO"_s},
                               {u"KQ01_COLORE"_s, u"BLU"_s}});
        ins(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600002"_s}, {u"KQ01_ARTICOLO"_s, u"PIQUET"_s},
                               {u"KQ01_COLORE"_s, u"BLU"_s}});
        const struct {
            const char *dispo;
            int prog, numero;
            int64_t pl;
            const char *cliente;
        } pezze[] = {{"2600001", 2, 5, pl1, nullptr}, {"2600001", 1, 9, pl2, "C1"}, {"2600002", 1, 7, pl1, nullptr},
                     {"2600002", 2, 8, altra, nullptr}};
        for (const auto &p : pezze)
            ins(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromLatin1(p.dispo)},
                                  {u"KQ02_COD_PROG"_s, Amount(p.prog)},
                                  {u"KQ02_NUM_PEZZA"_s, Amount(p.numero)},
                                  {u"KQ02_NUM_PACKL_KQ04"_s, Amount(static_cast<long long>(p.pl))},
                                  {u"KQ02_NUMPEZCLI"_s, p.cliente ? DbValue(QString::fromLatin1(p.cliente)) : DbValue()}});
        const struct {
            const char *stato;
            int da;
            const char *codice;
        } difetti[] = {{"A", 30, "MAC"}, {"N", 5, "BUC"}, {"A", 10, "NOD"}};
        for (const auto &d : difetti)
            ins(u"KQ03_DIFETTI"_s, {{u"KQ03_STATO"_s, QString::fromLatin1(d.stato)},
                                    {u"KQ03_COD_NUMERO_KQ02"_s, u"2600002"_s},
                                    {u"KQ03_COD_PROG"_s, Amount(1)},
                                    {u"KQ03_DA_METRI"_s, Amount(d.da)},
                                    {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(d.codice)}});
        for (const char *n : {"O2", "O1"})
            ins(u"KQ21_PEZZEORIGINE"_s,
                {{u"KQ21_DISPNUM_KQ01"_s, u"2600001"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, QString::fromLatin1(n)}});
    }
    static QStringList colonna(QTableWidget *t, const QString &nome)
    {
        int c = -1;
        for (int k = 0; k < t->columnCount(); ++k)
            if (t->horizontalHeaderItem(k)->text().compare(nome, Qt::CaseInsensitive) == 0)
                c = k;
        QStringList v;
        for (int r = 0; c >= 0 && r < t->rowCount(); ++r)
            v.append(t->item(r, c)->text());
        return v;
    }
};

TEST_P(FrmDispoOUT, OpensWithTheSettingsAndDefaults)
{
    struct Caso {
        const char *idPezza;
        bool tipo30;
    };
    for (const Caso &c : {Caso{"generale", true}, Caso{"", false}, Caso{"Generale", false}}) {
        ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"IdPezza"_s, QString::fromLatin1(c.idPezza)));
        ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Bxn"_s, u"CodPZ"_s, u"3000000"_s));
        frmDispoOUT f;
        EXPECT_EQ(f.windowTitle(), u"Esporta dati"_s);
        EXPECT_EQ(f.optTipo.size(), 41);
        EXPECT_EQ(f.optTipo[31]->isVisibleTo(&f), c.tipo30) << c.idPezza;
        EXPECT_TRUE(f.optTipo[30]->isVisibleTo(&f));
        EXPECT_EQ(f.txtCampo[3]->text(), QDate::currentDate().toString(u"yyyy"_s));
        EXPECT_EQ(f.txtCampo[11]->text(), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
        EXPECT_EQ(f.txtValoreFisso->text(), u"3000000"_s);
        EXPECT_EQ(f.CartellaExp, m_folder->file(u"uscita/"_s));
        // The files the export writes by default, in the export folder.
        EXPECT_EQ(f.testoCampo(4), QDir::toNativeSeparators(m_folder->file(u"uscita/WJG.dat"_s)));
        EXPECT_EQ(f.testoCampo(5), QDir::toNativeSeparators(m_folder->file(u"uscita/DDT-FTP.txt"_s)));
        EXPECT_EQ(f.txtParam[2]->text(), u"997"_s);
        EXPECT_EQ(f.ProgPlumeri->text(), u"120000000"_s);
        EXPECT_EQ(f.cmdEsegue->text(), u"&Esporta"_s);
        EXPECT_FALSE(f.cmdVantora->isVisibleTo(&f));
        // The TIPO1 layouts name a piece by the customer's number unless told otherwise.
        EXPECT_TRUE(f.optTPezzaN[3]->isChecked());
        EXPECT_EQ(f.dati().tipoPezza, 3);
    }
    // The menu's entry opens it.
    EXPECT_TRUE(FormRegistry::instance().hasForm(u"frmDispoOUT"_s));
}

// The workplace's settings file stands but cannot be read: the form says
// so when it opens, as the fixed value it adds to the absolute number is
// then none, "TIPO 30" stays hidden, and so does the "Vantora" button
// whatever note is typed (the key that shows it cannot be read).
TEST_P(FrmDispoOUT, UnreadableWorkplaceSettingsAreSaidWhenItOpens)
{
    QFile::remove(pathZeriradIni());
    ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
    ScriptedPromptService prompt;
    QString alAvvio;
    {
        frmDispoOUT f;
        ASSERT_EQ(prompt.shown.size(), 1);
        alAvvio = prompt.lastMessage();
        EXPECT_TRUE(f.txtValoreFisso->text().isEmpty());
        EXPECT_FALSE(f.optTipo[31]->isVisibleTo(&f));
        // The note's pieces cannot be listed either (their order is the
        // file's), which the grid says; the button stays hidden.
        f.txtCampo[2]->setText(u"45"_s);
        EXPECT_FALSE(f.cmdVantora->isVisibleTo(&f));
    }
    QDir(pathZeriradIni()).removeRecursively();
    EXPECT_TRUE(alAvvio.startsWith(u"Impossibile leggere "_s)) << alAvvio.toStdString();
    for (const QString &detto : {u"[Bxn] CodPZ"_s, u"\"TIPO 30\""_s, u"\"Vantora\" ([EXP] Vantora)"_s})
        EXPECT_TRUE(alAvvio.contains(detto)) << alAvvio.toStdString();
    // Readable, it opens without a word.
    ScriptedPromptService muto;
    {
        frmDispoOUT f;
    }
    EXPECT_TRUE(muto.shown.isEmpty());
}

// The shared settings file stands but cannot be read: the export folder
// is not known, so the file names the form proposes lie in the program's
// own folder; said as it opens, or an export run once the file reads again
// would write there, where the customer's pick-up finds nothing.
TEST_P(FrmDispoOUT, AnUnreadableExportFolderIsSaidWhenItOpens)
{
    QFile::remove(pathTarnoIni());
    ASSERT_TRUE(QDir().mkpath(pathTarnoIni()));
    ScriptedPromptService prompt;
    {
        frmDispoOUT f;
    }
    QDir(pathTarnoIni()).removeRecursively();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere "_s)) << prompt.lastMessage().toStdString();
    for (const QString &detto : {u"TarnoZT.ini"_s, u"[EXP] PercPre"_s})
        EXPECT_TRUE(prompt.lastMessage().contains(detto)) << prompt.lastMessage().toStdString();
}

// The export folder's path never widens the form: from a deep folder the
// file boxes show it shortened to the room they have, whole in the tooltip,
// in the box while it has the focus, and in what the export is handed.
TEST_P(FrmDispoOUT, ADeepExportFolderDoesNotWidenTheForm)
{
    int larghezza = 0;
    // Deep, yet within the 255 characters a settings value holds, whatever
    // folder the test runs in.
    const QString base = m_folder->file(u"uscita"_s);
    const QString profonda = base + u'/' + QString(std::max<qsizetype>(20, 230 - base.size()), u'p');
    for (const QString &cartella : {base, profonda}) {
        SCOPED_TRACE(cartella.size());
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, cartella));
        frmDispoOUT f;
        f.show();
        QApplication::processEvents();
        if (larghezza == 0)
            larghezza = f.width();
        EXPECT_EQ(f.width(), larghezza);
        const QString atteso = QDir::toNativeSeparators(cartella + u"/WJG.dat"_s);
        EXPECT_EQ(f.testoCampo(4), atteso);
        EXPECT_EQ(f.txtCampo[4]->toolTip(), atteso);
        EXPECT_LE(f.txtCampo[4]->fontMetrics().horizontalAdvance(f.txtCampo[4]->displayText()),
                  f.txtCampo[4]->width());
        EXPECT_EQ(f.dati().campi[4], atteso);
        // With the focus the whole path is there to be read and typed over.
        f.activateWindow();
        f.txtCampo[4]->setFocus();
        QApplication::processEvents();
        if (f.txtCampo[4]->hasFocus()) {
            EXPECT_EQ(f.txtCampo[4]->text(), atteso);
        }
        f.txtCampo[4]->setText(u"altro.dat"_s);
        EXPECT_EQ(f.testoCampo(4), u"altro.dat"_s);
    }
}

TEST_P(FrmDispoOUT, OptionsSetTheirTabAndFiles)
{
    frmDispoOUT f;
    const QString cartella = f.CartellaExp;
    f.scegliOpzione(7);
    EXPECT_EQ(f.SSTab1->currentIndex(), 3);
    f.scegliOpzione(9);
    EXPECT_EQ(f.SSTab1->currentIndex(), 0);
    EXPECT_EQ(f.testoCampo(0), cartella + u"PL.txt"_s);
    EXPECT_EQ(f.testoCampo(1), cartella + u"Dife.txt"_s);
    f.txtCampo[1]->setText(u"altro.txt"_s);
    f.scegliOpzione(13);
    EXPECT_EQ(f.testoCampo(0), cartella + u"PezzeInBolla.txt"_s);
    EXPECT_EQ(f.testoCampo(1), u"altro.txt"_s);
    f.scegliOpzione(14);
    EXPECT_EQ(f.SSTab1->currentIndex(), 0); // no tab of its own
    f.scegliOpzione(2);
    EXPECT_TRUE(f.optTipo1[1]->isChecked());
    f.scegliOpzione(3);
    EXPECT_TRUE(f.optTipo1[0]->isChecked());
    EXPECT_TRUE(f.optTPezzaN[1]->isChecked());
    f.scegliTipo1(1);
    EXPECT_EQ(f.opzione(), 2);
    f.scegliTipo1(0);
    EXPECT_EQ(f.opzione(), 0);
    // A tab click selects the tab's option unless the chosen one shows it.
    f.scegliOpzione(6);
    f.schedaCliccata(2);
    EXPECT_EQ(f.opzione(), 6);
    f.schedaCliccata(4);
    EXPECT_EQ(f.opzione(), 29);
    f.schedaCliccata(1);
    EXPECT_EQ(f.opzione(), 1);
}

TEST_P(FrmDispoOUT, TheNumberNamesTheTransferFileAndShowsVantora)
{
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"EXP"_s, u"Vantora"_s, u"DSN=vantora"_s));
    frmDispoOUT f;
    // A number that is not one, or not above 0, does not show it.
    for (const QString &n : {u"12abc"_s, u"0"_s, u"-3"_s}) {
        f.txtCampo[2]->setText(n);
        EXPECT_FALSE(f.cmdVantora->isVisibleTo(&f)) << n.toStdString();
    }
    f.txtCampo[2]->setText(u"4"_s);
    f.txtCampo[2]->setText(u"45"_s);
    EXPECT_EQ(f.testoCampo(5), f.CartellaExp + u"XXX00000000045.dat"_s);
    EXPECT_TRUE(f.cmdVantora->isVisibleTo(&f));
    // The number as the transfer file's name takes it: rounded, halves to
    // even, without sign, in 11 digits; none when it has more.
    const struct {
        const char *numero;
        const char *nome;
    } nomi[] = {
        {"-45", "XXX00000000045.dat"},
        {"44.5", "XXX00000000044.dat"},
        {"45.5", "XXX00000000046.dat"},
        {"12345678901", "XXX12345678901.dat"},
        {"123456789012", "XXX.dat"},
        {"99999999999.5", "XXX.dat"},
    };
    for (const auto &n : nomi) {
        f.txtCampo[2]->setText(QString::fromLatin1(n.numero));
        EXPECT_EQ(f.testoCampo(5), f.CartellaExp + QString::fromLatin1(n.nome)) << n.numero;
    }
    f.txtCampo[2]->clear();
    EXPECT_TRUE(f.cmdVantora->isVisibleTo(&f)); // nothing hides it again
}

TEST_P(FrmDispoOUT, SeveralDeliveryNotesForTipo15)
{
    frmDispoOUT f;
    f.txtCampo[2]->setText(u"12"_s);
    f.txtCampo[3]->setText(u"2025"_s);
    f.scegliOpzione(16);
    EXPECT_TRUE(f.multisele->isVisibleTo(&f));
    EXPECT_TRUE(f.txtCampo[2]->text().isEmpty());
    f.txtCampo[2]->setText(u"14"_s);
    f.txtCampo[3]->setText(u"2026"_s);
    // Enter as the user presses it: the note joins the list, and no button
    // of the form is pressed with it.
    f.show();
    QStringList premuti;
    for (QPushButton *b : f.findChildren<QPushButton *>())
        QObject::connect(b, &QPushButton::clicked, &f, [&premuti, b] { premuti << b->objectName(); });
    QTest::keyClick(f.txtCampo[2], Qt::Key_Return);
    EXPECT_EQ(premuti, QStringList());
    EXPECT_TRUE(f.txtCampo[2]->text().isEmpty());
    EXPECT_EQ(f.dati().multi, (QStringList{u"12/2025"_s, u"14/2026"_s}));
    // Another option hides the list again; choosing TIPO 15 anew starts it empty.
    f.scegliOpzione(1);
    EXPECT_FALSE(f.multisele->isVisibleTo(&f));
    f.scegliOpzione(16);
    EXPECT_EQ(f.lstmulti->count(), 0);
    // A year the list cannot take: the message, and the typed number stays
    // in its field to be mended, whether chosen with the option or with Enter.
    {
        ScriptedPromptService prompt;
        f.txtCampo[2]->setText(u"15"_s);
        f.txtCampo[3]->setText(u"2x"_s);
        f.invioNumero();
        EXPECT_EQ(prompt.lastMessage(), u"Il campo \"anno\" vuole un anno da 1 a 9999, solo cifre"_s);
        EXPECT_EQ(f.txtCampo[2]->text(), u"15"_s);
        f.scegliOpzione(16);
        EXPECT_EQ(f.txtCampo[2]->text(), u"15"_s);
        EXPECT_EQ(f.lstmulti->count(), 0);
        f.txtCampo[3]->setText(u"2026"_s);
    }
    // Enter outside TIPO 15 adds nothing.
    f.scegliOpzione(1);
    f.txtCampo[2]->setText(u"20"_s);
    f.invioNumero();
    EXPECT_EQ(f.lstmulti->count(), 0);
    EXPECT_EQ(f.txtCampo[2]->text(), u"20"_s);
}

TEST_P(FrmDispoOUT, TheCommandChecksAndDispatches)
{
    ScriptedPromptService prompt;
    frmDispoOUT f;
    f.formatoPerOpzione = [](int k) -> const esp::FormatoEsportazione * {
        // The fake answers alone: no delivery note is looked up for it.
        static const esp::FormatoEsportazione finto{"finto", 5, esp::Chiusura::Anomalie, &xaScrittoreFinto,
                                                     esp::SenzaPezze::ComeDaTracciato, false};
        return k == 5 || k == 0 ? &finto : nullptr;
    };
    // No delivery note.
    f.scegliOpzione(5);
    f.cmdEsegue_Click();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.last().text, u"Attenzione, occorre indicare un DDT da esportare!"_s);
    EXPECT_EQ(prompt.shown.last().title, u"Dati Mancanti"_s);
    EXPECT_EQ(prompt.shown.last().icon, Icon::Warning);
    EXPECT_EQ(xaChiamate, 0);
    // The notes TIPO 15 listed stand for TIPO 15 only: another option,
    // which hides that list, still wants a note of its own, and "12abc" is
    // none (it would export note 12 with the typed text in its records).
    f.scegliOpzione(16);
    f.txtCampo[2]->setText(u"14"_s);
    f.invioNumero();
    ASSERT_EQ(f.lstmulti->count(), 1);
    f.scegliOpzione(5);
    for (const QString &numero : {QString(), u"12abc"_s}) {
        f.txtCampo[2]->setText(numero);
        f.cmdEsegue_Click();
        EXPECT_EQ(prompt.lastMessage(), u"Attenzione, occorre indicare un DDT da esportare!"_s) << numero.toStdString();
        EXPECT_EQ(xaChiamate, 0) << numero.toStdString();
    }
    f.txtCampo[2]->clear();

    // A delivery note whose year holds letters is refused, naming the year.
    f.txtCampo[2]->setText(u"12"_s);
    for (const QString &anno : {u"2x"_s, u"x26"_s, u"20,26"_s}) {
        f.txtCampo[3]->setText(anno);
        f.cmdEsegue_Click();
        EXPECT_EQ(prompt.lastMessage(), u"Il campo \"anno\" vuole un anno da 1 a 9999, solo cifre"_s)
            << anno.toStdString();
        EXPECT_EQ(xaChiamate, 0);
    }
    f.txtCampo[2]->clear();
    f.txtCampo[3]->setText(QDate::currentDate().toString(u"yyyy"_s));

    // TIPO 28 needs none; its writer is not there: said so.
    f.scegliOpzione(29);
    f.cmdEsegue_Click();
    EXPECT_EQ(prompt.lastMessage(), u"Formato non ancora disponibile"_s);

    // TIPO1 with the other flow ticked, and TIPO 39: nothing runs, nothing said.
    f.txtCampo[2]->setText(u"12"_s);
    const qsizetype prima = prompt.shown.size();
    f.optTipo[0]->setChecked(true);
    f.optTipo1[1]->setChecked(true);
    f.cmdEsegue_Click();
    f.scegliOpzione(40);
    f.cmdEsegue_Click();
    EXPECT_EQ(prompt.shown.size(), prima);
    EXPECT_EQ(xaChiamate, 0);

    // The writer gets the form's values; the closing lists its anomalies
    // (the box stays as the command left it); the form stays open.
    f.scegliOpzione(5);
    f.txtCampo[4]->setText(u"C:\\PL.dat"_s);
    f.txtParam[3]->setText(u"1234"_s);
    f.optTPezzaNFTP[4]->setChecked(true);
    f.chkSeparat->setChecked(true);
    xaRisposta.ok = true;
    xaRisposta.anomalie = {u"Pezza 7: metri mancanti"_s};
    f.show();
    f.cmdEsegue_Click();
    ASSERT_EQ(xaChiamate, 1);
    EXPECT_EQ(xaVisti.bolla, 12);
    EXPECT_EQ(xaVisti.anno, QDate::currentDate().year());
    EXPECT_EQ(xaVisti.opzione, 5);
    EXPECT_EQ(xaVisti.campi[4], u"C:\\PL.dat"_s);
    EXPECT_EQ(xaVisti.param[3], u"1234"_s);
    EXPECT_EQ(xaVisti.tipoPezzaFtp, 4);
    EXPECT_TRUE(xaVisti.separatore);
    EXPECT_TRUE(f.txtAttenzione->toPlainText().isEmpty());
    EXPECT_NE(f.txtAttenzione->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(prompt.shown.last().title, u"Esportazione da verificare"_s);
    EXPECT_TRUE(prompt.lastMessage().contains(u"Pezza 7: metri mancanti"_s));
    EXPECT_TRUE(f.isVisible());

    // A clean run: the box is emptied, the closing says so, the form closes.
    xaRisposta.anomalie.clear();
    f.cmdEsegue_Click();
    EXPECT_TRUE(f.txtAttenzione->toPlainText().isEmpty());
    EXPECT_NE(f.txtAttenzione->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(prompt.lastMessage(), u"Esportazione effettuata, è possibile continuare con i lavori."_s);
    EXPECT_FALSE(f.isVisible());

    // A failed run: its message, the form stays for another try.
    f.show();
    xaRisposta.ok = false;
    xaRisposta.errore = u"Cartella non scrivibile: /x"_s;
    f.cmdEsegue_Click();
    EXPECT_EQ(prompt.lastMessage(), u"Cartella non scrivibile: /x"_s);
    EXPECT_EQ(prompt.shown.last().icon, Icon::Critical);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
}

// Where a run's anomalies are shown: in the closing's message when it lists
// them, else in the form's box, red.
TEST_P(FrmDispoOUT, AnomaliesGoToTheBoxOnlyWhenTheClosingDoesNotListThem)
{
    struct Caso {
        esp::Chiusura chiusura;
        std::optional<bool> rosso; // what the writer says of its lines
        bool nelRiquadro, inRosso;
    };
    const Caso casi[] = {
        {esp::Chiusura::Anomalie, {}, false, false},
        {esp::Chiusura::ControlloPezze, {}, false, false},
        {esp::Chiusura::ControlloPezzeDoppio, {}, false, false},
        {esp::Chiusura::CodiciDifetto, {}, true, true},
        {esp::Chiusura::VerificaDispo, {}, true, true},
        {esp::Chiusura::Semplice, {}, true, true},
        // A writer for whose customer none of these lines is an alarm:
        // listed, the box keeps its background.
        {esp::Chiusura::VerificaDispo, false, true, false},
        {esp::Chiusura::VerificaDispo, true, true, true},
    };
    for (const Caso &c : casi) {
        ScriptedPromptService prompt;
        frmDispoOUT f;
        const esp::FormatoEsportazione finto{"finto", 5, c.chiusura, &xaScrittoreFinto,
                                             esp::SenzaPezze::ComeDaTracciato, false};
        f.formatoPerOpzione = [&](int) { return &finto; };
        f.scegliOpzione(5);
        f.txtCampo[2]->setText(u"12"_s);
        xaRisposta = {};
        xaRisposta.ok = true;
        xaRisposta.anomalie = {u"Pezza 7: metri mancanti"_s};
        xaRisposta.rosso = c.rosso;
        f.cmdEsegue_Click();
        EXPECT_EQ(f.txtAttenzione->toPlainText(), c.nelRiquadro ? u"Pezza 7: metri mancanti"_s : QString())
            << int(c.chiusura);
        EXPECT_EQ(f.txtAttenzione->palette().color(QPalette::Base) == QColor(255, 0, 0), c.inRosso)
            << int(c.chiusura);
    }
}

TEST_P(FrmDispoOUT, TheVantoraButtonRunsItsWriter)
{
    ScriptedPromptService prompt;
    frmDispoOUT f;
    QString chiesto;
    f.formatoPerNome = [&](const QString &chiave) -> const esp::FormatoEsportazione * {
        static const esp::FormatoEsportazione finto{"vantora", -1, esp::Chiusura::Semplice, &xaScrittoreFinto,
                                                     esp::SenzaPezze::ComeDaTracciato, false};
        chiesto = chiave;
        return &finto;
    };
    f.txtCampo[2]->setText(u"8"_s);
    xaRisposta.ok = true;
    f.cmdVantora_Click();
    EXPECT_EQ(chiesto, u"vantora"_s);
    ASSERT_EQ(xaChiamate, 1);
    EXPECT_EQ(xaVisti.bolla, 8);
    EXPECT_EQ(prompt.lastMessage(), u"Esportazione effettuata, è possibile continuare con i lavori."_s);
    // The button stays once shown: a number since cleared, or one that is
    // not the note its digits read, sends nothing, as "&Esporta" would.
    for (const QString &n : {u""_s, u"12,5"_s, u"1.234"_s}) {
        f.txtCampo[2]->setText(n);
        f.cmdVantora_Click();
        EXPECT_EQ(xaChiamate, 1) << n.toStdString();
        EXPECT_EQ(prompt.lastMessage(), u"Attenzione, occorre indicare un DDT da esportare!"_s) << n.toStdString();
    }
    f.txtCampo[2]->setText(u"8"_s);
    // A year read by its leading digits would send the note of year 2.
    f.txtCampo[3]->setText(u"2x"_s);
    f.cmdVantora_Click();
    EXPECT_EQ(xaChiamate, 1);
    EXPECT_EQ(prompt.lastMessage(), regional::typedYearRefused(u"anno"_s, 1, 9999));
    f.txtCampo[3]->setText(u"2026"_s);
    // Not there yet: said so.
    f.formatoPerNome = [](const QString &) { return static_cast<const esp::FormatoEsportazione *>(nullptr); };
    f.cmdVantora_Click();
    EXPECT_EQ(prompt.lastMessage(), u"Formato non ancora disponibile"_s);
}

TEST_P(FrmDispoOUT, TheDispatchAsksForTheChosenOption)
{
    // The writer looked up is the chosen option's; none registered: the
    // layout is not there yet.
    ScriptedPromptService prompt;
    frmDispoOUT f;
    f.txtCampo[2]->setText(u"999"_s);
    int visti = 0;
    f.formatoPerOpzione = [&](int k) {
        ++visti;
        EXPECT_EQ(k, f.opzione());
        return static_cast<const esp::FormatoEsportazione *>(nullptr);
    };
    for (int k : {1, 3, 4, 5, 29, 39, 16}) {
        f.scegliOpzione(k);
        f.cmdEsegue_Click();
        EXPECT_EQ(prompt.lastMessage(), u"Formato non ancora disponibile"_s) << k;
    }
    EXPECT_EQ(visti, 7);
}

TEST_P(FrmDispoOUT, TheGridsShowThePiecesAndActiveDefects)
{
    bolla();
    for (const bool generale : {false, true}) {
        ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"IdPezza"_s, generale ? u"generale"_s : u""_s));
        frmDispoOUT f;
        f.txtCampo[3]->setText(u"2026"_s);
        f.txtCampo[2]->setText(u"12"_s);
        // Article first (PIQUET before RASO); then work order and progressive,
        // or the global number under "generale". The piece of another year's
        // note with the same number is not there.
        EXPECT_EQ(colonna(f.elePezze, u"Disposizione"_s), (QStringList{u"2600002"_s, u"2600001"_s, u"2600001"_s}));
        EXPECT_EQ(colonna(f.elePezze, u"NumPezza"_s),
                  generale ? (QStringList{u"1"_s, u"2"_s, u"1"_s}) : (QStringList{u"1"_s, u"1"_s, u"2"_s}));
        EXPECT_EQ(f.elePezze->horizontalHeaderItem(0)->text(), u"NumPezza"_s);
        // After the four named ones, the work order's columns, then the
        // piece's, the packing list's and the delivery note's.
        QStringList prefissi;
        for (int c = 4; c < f.elePezze->columnCount(); ++c) {
            const QString p = f.elePezze->horizontalHeaderItem(c)->text().left(5).toUpper();
            if (p.startsWith(u"KQ"_s) && (prefissi.isEmpty() || prefissi.last() != p))
                prefissi << p;
        }
        EXPECT_EQ(prefissi, (QStringList{u"KQ01_"_s, u"KQ02_"_s, u"KQ04_"_s, u"KQ16_"_s}));
        EXPECT_EQ(f.txtJoin[0]->text(), u"2600002"_s);
        EXPECT_EQ(f.txtJoin[2]->text(), u"7"_s);
        // The first piece's active defects, by start metre; the hidden one is not there.
        EXPECT_EQ(colonna(f.eleDifetti, u"KQ03_DIFETTO_KQ08"_s), (QStringList{u"NOD"_s, u"MAC"_s}));
        f.elePezze->setCurrentCell(1, 0);
        EXPECT_EQ(f.txtJoin[0]->text(), u"2600001"_s);
        EXPECT_EQ(f.eleDifetti->rowCount(), 0);
        EXPECT_EQ(f.dati().bolla, 12);
    }
    // An unknown note empties the grids.
    frmDispoOUT f;
    f.txtCampo[2]->setText(u"abc"_s);
    EXPECT_EQ(f.elePezze->rowCount(), 0);
    EXPECT_TRUE(f.txtJoin[0]->text().isEmpty());
}

// A grid that cannot be read says so, naming what was being read: shown
// empty it would pass for a delivery note without pieces, or a piece
// without defects.
TEST_P(FrmDispoOUT, AGridThatCannotBeReadSaysSo)
{
    bolla();
    struct Caso {
        const char *nome;
        const char *tabella;
        const char *frase;
        int righe;
    };
    const Caso casi[] = {
        {"pieces", "KQ04_PACKINGLIST", "Lettura delle pezze della bolla 12/2026 non riuscita (", 0},
        {"defects", "KQ03_DIFETTI", "Lettura dei difetti della pezza 2600002/1 non riuscita (", 3},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString tabella = QString::fromLatin1(c.tabella);
        ScriptedPromptService prompt;
        frmDispoOUT f;
        f.txtCampo[3]->setText(u"2026"_s);
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE %1 RENAME TO KQ_ALTROVE"_s.arg(tabella)));
        f.txtCampo[2]->setText(u"12"_s);
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTROVE RENAME TO %1"_s.arg(tabella)));
        ASSERT_FALSE(prompt.shown.isEmpty());
        EXPECT_EQ(prompt.shown.last().title, u"Errore"_s);
        EXPECT_TRUE(prompt.lastMessage().startsWith(QString::fromLatin1(c.frase))) << prompt.lastMessage().toStdString();
        EXPECT_EQ(f.elePezze->rowCount(), c.righe);
        EXPECT_EQ(f.eleDifetti->rowCount(), 0);
    }
}

TEST_P(FrmDispoOUT, ProposeAssociationAsksThenNumbersThePieces)
{
    bolla();
    ScriptedPromptService prompt;
    frmDispoOUT f;
    f.txtCampo[3]->setText(u"2026"_s);
    f.txtCampo[2]->setText(u"12"_s);
    prompt.answer(Answer::No);
    f.CmdAutosele_Click();
    EXPECT_EQ(prompt.shown.last().title, u"Cambia numero di pezza cliente"_s);
    EXPECT_EQ(colonna(f.elePezze, u"NpzCliente"_s), (QStringList{u""_s, u"C1"_s, u""_s}));
    prompt.answer(Answer::Yes);
    f.CmdAutosele_Click();
    // 2600001/2 gets the lowest of its origin pieces; 2600002 has none left.
    EXPECT_EQ(colonna(f.elePezze, u"NpzCliente"_s), (QStringList{u""_s, u"C1"_s, u"O1"_s}));
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
}

// "Selez./Cambia Pezza": the origin pieces of the current piece's work
// order, with their announced and inspected metres, as the search finds
// them on the engine; the one chosen becomes the piece's customer number, a
// blank choice keeps the old one. The list of the work order's origin
// pieces runs on the same join.
TEST_P(FrmDispoOUT, TheOriginSearchChangesTheCustomerNumber)
{
    bolla();
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ORIGINE = ? WHERE KQ21_NUMPEZCLI_KQ02 = 'O1'"_s,
                           {QString(41, u' ') + u"0012550 RASO"_s}));
    }
    const auto righe = [this](const QString &sql, const Params &p) {
        QList<QStringList> out;
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << sql.toStdString() << ": " << q.lastError().toStdString();
        while (q.next()) {
            QStringList r;
            for (int c = 0; c < q.columnCount(); ++c)
                r << NullInTesto(q.value(c));
            out << r;
        }
        return out;
    };
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    frmDispoOUT f;
    f.txtCampo[3]->setText(u"2026"_s);
    f.txtCampo[2]->setText(u"12"_s);
    f.elePezze->setCurrentCell(2, 0);
    ASSERT_EQ(f.txtJoin[0]->text(), u"2600001"_s);
    prompt.answer(Answer::No);
    f.cmdCambiaPzCli_Click();
    EXPECT_TRUE(dialoghi.ricerche.isEmpty());

    prompt.answer(Answer::Yes);
    dialoghi.scegli(u"O2"_s);
    f.cmdCambiaPzCli_Click();
    EXPECT_EQ(colonna(f.elePezze, u"NpzCliente"_s), (QStringList{u""_s, u"C1"_s, u"O2"_s}));
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    const RichiestaRicerca &r = dialoghi.ricerche.last().second;
    EXPECT_EQ(r.pCaption, u"Trova Pezza di origine"_s);
    const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
    EXPECT_EQ(righe(qc.sql, qc.params),
              (QList<QStringList>{{u"O1"_s, u"00125,50"_s, u"2600001"_s, u""_s}, {u"O2"_s, u""_s, u"2600001"_s, u""_s}}));

    prompt.answer(Answer::Yes);
    dialoghi.scegli(u"  "_s);
    f.cmdCambiaPzCli_Click();
    EXPECT_EQ(colonna(f.elePezze, u"NpzCliente"_s).value(2), u"O2"_s);

    // The piece deleted at another workplace while the grid showed it: the
    // choice is stored nowhere, and the user is told so.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 2"_s));
    }
    prompt.answer(Answer::Yes);
    dialoghi.scegli(u"O1"_s);
    f.cmdCambiaPzCli_Click();
    EXPECT_EQ(prompt.shown.last().title, u"Errore"_s);
    EXPECT_TRUE(prompt.lastMessage().contains(u"2600001/2 non esiste più"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(colonna(f.elePezze, u"NpzCliente"_s), (QStringList{u""_s, u"C1"_s}));
    f.elePezze->setCurrentCell(1, 0);
    ASSERT_EQ(f.txtJoin[0]->text(), u"2600001"_s);

    f.cmdElencoPezOrg_Click();
    ASSERT_EQ(dialoghi.griglie.size(), 1);
    EXPECT_EQ(dialoghi.griglie.last().caption, u"Pezze di Origine disposizione 2600001"_s);
    EXPECT_EQ(righe(dialoghi.griglie.last().query, dialoghi.griglie.last().parametri).size(), 2);

    // An origin number the importer stored with the customer's blanks joins
    // the pieces given it trimmed: both lists show their inspected metres.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_NUMPEZCLI_KQ02 = 'O1   ' WHERE KQ21_NUMPEZCLI_KQ02 = 'O1'"_s));
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 42 WHERE KQ02_NUMPEZCLI = 'C1'"_s));
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUMPEZCLI = 'O1' WHERE KQ02_NUMPEZCLI = 'C1'"_s));
    }
    const auto visitatiDiO1 = [&](const QList<QStringList> &tutte, int colonnaMetri) {
        for (const QStringList &r : tutte)
            if (r.value(0).trimmed() == u"O1")
                return r.value(colonnaMetri);
        return u"<none>"_s;
    };
    EXPECT_EQ(visitatiDiO1(righe(qc.sql, qc.params), 3), u"42"_s);
    EXPECT_EQ(visitatiDiO1(righe(dialoghi.griglie.last().query, dialoghi.griglie.last().parametri), 3), u"42"_s);
    // The same origin announced twice (a work-order file imported again):
    // one row in each list, its pieces' metres counted once.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, KQ21_ORIGINE) "
                           "SELECT KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, KQ21_ORIGINE FROM KQ21_PEZZEORIGINE "
                           "WHERE KQ21_NUMPEZCLI_KQ02 = 'O1   '"_s))
            << q.lastError().toStdString();
    }
    EXPECT_EQ(visitatiDiO1(righe(qc.sql, qc.params), 3), u"42"_s);
    EXPECT_EQ(visitatiDiO1(righe(dialoghi.griglie.last().query, dialoghi.griglie.last().parametri), 3), u"42"_s);
    // Origin pieces announced under the work order with the blank after it
    // that an importer leaves are still this order's: both lists find them.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_DISPNUM_KQ01 = '2600001 ' "
                           "WHERE KQ21_DISPNUM_KQ01 = '2600001'"_s));
    }
    EXPECT_EQ(righe(qc.sql, qc.params).size(), 2);
    EXPECT_EQ(righe(dialoghi.griglie.last().query, dialoghi.griglie.last().parametri).size(), 2);
    // An origin announced without a number has no piece inspected from it:
    // the metres of the pieces that have no number either are not its own.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUMPEZCLI = '', KQ02_MT_LORDI = 30 "
                           "WHERE KQ02_NUMPEZCLI IS NULL"_s));
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02) "
                           "VALUES ('2600001', '  ')"_s));
    }
    const auto visitatiSenzaNumero = [](const QList<QStringList> &tutte, int colonnaMetri) {
        for (const QStringList &r : tutte)
            if (r.value(0).trimmed().isEmpty())
                return r.value(colonnaMetri);
        return u"<none>"_s;
    };
    EXPECT_EQ(visitatiSenzaNumero(righe(qc.sql, qc.params), 3), u""_s);
    EXPECT_EQ(visitatiSenzaNumero(righe(dialoghi.griglie.last().query, dialoghi.griglie.last().parametri), 3), u""_s);
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
}

// A work order kept under both spellings ("2600001" and "2600001 ") is two
// work orders, each with the origin pieces announced under its own: the
// search of "Selez./Cambia Pezza" and the list of the origin pieces of the
// current piece offer its own order's only, the number chosen from them
// going to that piece.
TEST_P(FrmDispoOUT, TheOriginListsOfATwinWorkOrderAreItsOwn)
{
    bolla();
    {
        const auto ins = [&](const QString &t, const RecordValues &v) {
            const RecordResult r = RecordWriter(t).insert(conn(), v);
            ASSERT_TRUE(r.ok) << r.error.toStdString();
        };
        ins(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001 "_s},
                               {u"KQ01_ARTICOLO"_s, u"RASO"_s},
                               {u"KQ01_COLORE"_s, u"BLU"_s}});
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE KQ04_ANNO_B = '2026' "
                           "ORDER BY KQ04_NUM_PACKL_KQ02"_s)
                    && q.next());
        ins(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s},
                              {u"KQ02_COD_PROG"_s, Amount(1)},
                              {u"KQ02_NUM_PEZZA"_s, Amount(30)},
                              {u"KQ02_NUM_PACKL_KQ04"_s, q.value(0)}});
        for (const char *n : {"T2", "T1"})
            ins(u"KQ21_PEZZEORIGINE"_s,
                {{u"KQ21_DISPNUM_KQ01"_s, u"2600001 "_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, QString::fromLatin1(n)}});
    }
    struct Caso {
        const char *dispo;   // the current piece's work order, as stored
        const char *numero;  // its global number
        QStringList offerte; // the origin pieces both lists show
        const char *scelta;  // chosen in the search
    };
    const Caso casi[] = {
        {"2600001", "9", {u"O1"_s, u"O2"_s}, "O1"},
        {"2600001 ", "30", {u"T1"_s, u"T2"_s}, "T2"},
    };
    const auto numeri = [this](const QString &sql, const Params &p) {
        QStringList out;
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << sql.toStdString() << ": " << q.lastError().toStdString();
        while (q.next())
            out << NullInTesto(q.value(0));
        out.sort();
        return out;
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string("piece of '") + c.dispo + "'");
        ScriptedPromptService prompt;
        ScriptedDialogs dialoghi;
        frmDispoOUT f;
        f.txtCampo[3]->setText(u"2026"_s);
        f.txtCampo[2]->setText(u"12"_s);
        const QString dispo = QString::fromLatin1(c.dispo);
        int riga = -1;
        for (int r = 0; r < f.elePezze->rowCount(); ++r) {
            f.elePezze->setCurrentCell(r, 0);
            if (f.txtJoin[2]->text() == QString::fromLatin1(c.numero))
                riga = r;
        }
        ASSERT_GE(riga, 0);
        f.elePezze->setCurrentCell(riga, 0);
        prompt.answer(Answer::Yes);
        dialoghi.scegli(QString::fromLatin1(c.scelta));
        f.cmdCambiaPzCli_Click();
        ASSERT_EQ(dialoghi.ricerche.size(), 1);
        const RichiestaRicerca &r = dialoghi.ricerche.last().second;
        const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
        EXPECT_EQ(numeri(qc.sql, qc.params), c.offerte);
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                               "AND KQ02_COD_PROG = 1"_s,
                               {dispo})
                        && q.next());
            EXPECT_EQ(NullInTesto(q.value(0)), QString::fromLatin1(c.scelta));
        }
        f.elePezze->setCurrentCell(riga, 0);
        f.cmdElencoPezOrg_Click();
        ASSERT_EQ(dialoghi.griglie.size(), 1);
        EXPECT_EQ(numeri(dialoghi.griglie.last().query, dialoghi.griglie.last().parametri), c.offerte);
    }
}

TEST_P(FrmDispoOUT, FileButtonsGoThroughTheSaveDialog)
{
    ScriptedPromptService prompt;
    frmDispoOUT f;
    const std::pair<int, int> bottoni[] = {{0, 0}, {1, 1}, {2, 4}, {3, 6}, {4, 7}, {5, 5}, {6, 8}, {7, 9}};
    for (const auto &[bottone, campo] : bottoni) {
        const QString prima = f.txtCampo[campo]->text();
        f.CmdNomeFile_Click(bottone); // cancelled: the field keeps its text
        EXPECT_EQ(f.txtCampo[campo]->text(), prima) << bottone;
        prompt.chooseFile(u"/tmp/scelto%1.txt"_s.arg(bottone));
        f.CmdNomeFile_Click(bottone);
        EXPECT_EQ(f.txtCampo[campo]->text(), u"/tmp/scelto%1.txt"_s.arg(bottone)) << bottone;
    }
    EXPECT_EQ(prompt.shown.last().kind, u"save"_s);
    EXPECT_EQ(prompt.shown.last().title, QString());
    EXPECT_EQ(prompt.shown.last().filter,
              u"File di testo (*.txt);;File con Separatore di colonna (*.csv);;Tutti i file (*.*)"_s);
}

// The note search lists the notes of the pieces with their heads, a head
// found by value as every reader of a note finds it: note 12 of 2026 is
// offered with its head kept as "012", and the year of the head comes
// with it.
TEST_P(FrmDispoOUT, TheNoteSearchFindsAHeadKeptWithZeros)
{
    bolla();
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = '012'"_s)) << q.lastError().toStdString();
    }
    ScriptedDialogs dialoghi;
    frmDispoOUT f;
    dialoghi.scegli(u"012"_s);
    f.cmdCercaBolla_Click();
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    const RichiestaRicerca &r = dialoghi.ricerche.last().second;
    const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
    Query q(conn());
    ASSERT_TRUE(q.exec(qc.sql, qc.params)) << q.lastError().toStdString();
    QStringList note;
    while (q.next())
        note << NullInTesto(q.value(u"NUMERO"_s)) + u'/' + NullInTesto(q.value(u"ANNO"_s));
    EXPECT_TRUE(note.contains(u"012/2026"_s)) << note.join(u' ').toStdString();
}

// The note search names the customer of the note's pieces whichever of a
// piece and its work order keeps the blank an importer leaves after the
// code: a note offered with no customer, or twice, is not the note chosen.
TEST_P(FrmDispoOUT, TheNoteSearchNamesTheCustomerOfAWorkOrderKeptWithABlank)
{
    bolla();
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_CODDES = 'Tessitura Rossi', "
                           "KQ01_COD_NUMERO_KQ02 = KQ01_COD_NUMERO_KQ02 || ' '"_s))
            << q.lastError().toStdString();
    }
    ScriptedDialogs dialoghi;
    frmDispoOUT f;
    dialoghi.scegli(u"12"_s);
    f.cmdCercaBolla_Click();
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    const RichiestaRicerca &r = dialoghi.ricerche.last().second;
    const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
    Query q(conn());
    ASSERT_TRUE(q.exec(qc.sql, qc.params)) << q.lastError().toStdString();
    QStringList note;
    while (q.next())
        note << NullInTesto(q.value(u"NUMERO"_s)) + u'/' + NullInTesto(q.value(u"ANNO"_s)) + u' '
                    + NullInTesto(q.value(u"Cliente"_s));
    // Note 12 of 2026 once, with its customer; the pieces of the list on
    // note 12 of 2025, which has no head, under no note.
    EXPECT_EQ(note, (QStringList{u"12/2026 Tessitura Rossi"_s, u"/ Tessitura Rossi"_s}));
}

TEST_P(FrmDispoOUT, SearchesFillTheirFields)
{
    ScriptedDialogs dialoghi;
    RicercheScriptate ricerche;
    frmDispoOUT f;
    // The delivery-note search: its number replaces the field (and names
    // the transfer file); a cancelled search empties it.
    dialoghi.scegli(u"31"_s);
    f.cmdCercaBolla_Click();
    EXPECT_EQ(f.txtCampo[2]->text(), u"31"_s);
    EXPECT_EQ(f.testoCampo(5), f.CartellaExp + u"XXX00000000031.dat"_s);
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    EXPECT_EQ(dialoghi.ricerche.last().second.pCaption, u"Trova Bolla"_s);
    // The note chosen is a number of its year: the year comes with it, so
    // that note 33 of 2025 is not exported as note 33 of this year.
    const QString anno = f.txtCampo[3]->text();
    dialoghi.scegli(ScriptedDialogs::SceltaRicerca{u"33"_s, u"2025"_s, {}, {}});
    f.cmdCercaBolla_Click();
    EXPECT_EQ(f.txtCampo[2]->text(), u"33"_s);
    EXPECT_EQ(f.dati().bolla, 33);
    EXPECT_EQ(f.dati().anno, 2025);
    f.txtCampo[3]->setText(anno);
    // A search that names no year leaves the field's.
    dialoghi.scegli(u"34"_s);
    f.cmdCercaBolla_Click();
    EXPECT_EQ(f.dati().bolla, 34);
    EXPECT_EQ(f.txtCampo[3]->text(), anno);
    // With the list of TIPO 15 shown the number joins it too.
    f.scegliOpzione(16);
    dialoghi.scegli(u"32"_s);
    f.cmdCercaBolla_Click();
    EXPECT_EQ(f.txtCampo[2]->text(), u"32"_s);
    EXPECT_EQ(f.dati().multi.last(), u"32/"_s + f.txtCampo[3]->text());
    f.cmdCercaBolla_Click();
    EXPECT_TRUE(f.txtCampo[2]->text().isEmpty());

    // The customer of TIPO 28: the accounting package's search, or the
    // customer parameters' one under [Varie] NoAna "S".
    ricerche.clienti = {0, 1001};
    f.CmdRicCli_Click();
    EXPECT_EQ(f.txtCampo[10]->text(), u"0"_s);
    f.CmdRicCli_Click();
    EXPECT_EQ(f.txtCampo[10]->text(), u"1001"_s);
    ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"Varie"_s, u"NoAna"_s, u"S"_s));
    dialoghi.scegli(u"1002"_s);
    f.CmdRicCli_Click();
    EXPECT_EQ(f.txtCampo[10]->text(), u"1002"_s);
    EXPECT_EQ(dialoghi.ricerche.last().second.pCaption, u"Trova Cliente"_s);

    // The dates.
    dialoghi.scegliData(u"01/02/2026"_s);
    f.CmdRicData_Click(1);
    EXPECT_EQ(f.txtCampo[12]->text(), u"01/02/2026"_s);
    EXPECT_EQ(dialoghi.dateChieste.last(), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
}

// The shared settings stand but cannot be read: whether the site searches
// its customers in the accounting package or in the customer parameters
// ([Varie] NoAna) is not known, so no search opens and the field keeps its
// customer, rather than one picked from a registry the site may not use.
TEST_P(FrmDispoOUT, AnUnreadableSharedSettingsFileOpensNoCustomerSearch)
{
    ScriptedDialogs dialoghi;
    RicercheScriptate ricerche;
    frmDispoOUT f;
    ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"Varie"_s, u"NoAna"_s, u"S"_s));
    QFile::remove(pathTarnoIni());
    ASSERT_TRUE(QDir().mkpath(pathTarnoIni())); // stands, and cannot be read
    ricerche.clienti = {1001};
    dialoghi.scegli(u"1002"_s);
    ScriptedPromptService prompt;
    f.CmdRicCli_Click();
    ASSERT_TRUE(QDir(pathTarnoIni()).removeRecursively());
    EXPECT_EQ(f.txtCampo[10]->text(), u"0"_s);
    EXPECT_TRUE(dialoghi.ricerche.isEmpty());
    EXPECT_EQ(ricerche.clienti, QList<int64_t>{1001});
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere "_s)) << prompt.lastMessage().toStdString();
    EXPECT_TRUE(prompt.lastMessage().contains(u"[Varie] NoAna"_s)) << prompt.lastMessage().toStdString();
}

TZ_INSTANTIATE_DB_TEST(FrmDispoOUT);

} // namespace
} // namespace tz::test
