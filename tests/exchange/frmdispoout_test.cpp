// The export form offscreen: what it reads when it opens, the options'
// effects, the delivery-note check and the dispatch to the chosen writer
// with its closing, the file buttons and the searches (the grids of a
// delivery note and the customer piece numbers: frmdispoout_griglie_test.cpp).
#include "exchange/frmdispoouttest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
namespace esp = tz::esportazione;
using namespace frmdispoouttest;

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
