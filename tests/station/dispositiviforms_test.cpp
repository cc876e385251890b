/*
 * Drives the station's small forms as an operator would, with ScriptedPromptService answering
 * their boxes, a ScratchFolder holding TarnoZT.ini and FineContata standing in for the program's
 * end. Most FrmConfig tests take one path: prepare the file, build the form, type into fields,
 * queue an answer, close, then check message, end count, visibility and file. The order matters:
 * the folder must stand before a form reads its settings, and the answer must be queued before the
 * close that asks for it. The last two tests cover a setup form that closes without writing and a
 * preview that writes RTF.
 */
#include "core/formregistry.h"
#include "core/frmscoper.h"
#include "core/settings.h"
#include "platform/ui/prompt.h"
#include "station/dispositiviforms.h"
#include "station/frmanteprima.h"
#include "station/frmconfig.h"
#include "station/frmsetuplocal.h"
#include "support/testdb.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace tz {
namespace {

// Counts the program's ends instead of ending.
struct FineContata {
    // Compared with exactly 0 or 1 in the tests, so an end that fires twice fails as surely as one
    // that never comes.
    int volte = 0;
    // The hook keeps a pointer to this object, so a copy of FineContata would leave it counting in
    // the first one.
    FineContata() { impostaFineProgramma([this] { ++volte; }); }
    // Takes the hook away before the counter it points to is gone. The tests declare the counter
    // before the form, so the form is destroyed first and cannot reach a dead counter.
    ~FineContata() { impostaFineProgramma({}); }
};

// Ten keys for nine fields: Dec has no field of its own, which lets a test see whether a save
// leaves other keys alone. The scale's Indirizzo is present but empty. Tests compare the file with
// these bytes, so the line ends and the order of keys count too.
const QByteArray kConfigIniIniziale = "[LettoreCM78]\r\nNumeroPorta=1\r\nImpostazioniPorta=9600,n,8,1\r\n"
                                      "Versione=039\r\nIndirizzo=01\r\nDec=2\r\n"
                                      "[LettorePeso]\r\nNumeroPorta=2\r\nImpostazioniPorta=4800,e,7,1\r\n"
                                      "Versione=Pavone\r\nIndirizzo=\r\n"
                                      "[Zerirad]\r\nNomeZerirad=Z3\r\n";

TEST(StationDevicesForms, RegisteredByName)
{
    // Called twice on purpose: a repeated registration must leave each name still creating its
    // form.
    registerStationDevices();
    registerStationDevices();
    test::ScratchFolder folder;
    ScriptedPromptService prompts; // frmWinSocket's missing-address box
    for (const char *nome : {"frmSetupLocal", "FrmConfig", "frmWinSocket", "frmAnteprima"}) {
        // The test owns what the registry creates, so each form is destroyed before the next name
        // is tried.
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(QString::fromLatin1(nome)));
        // Must stop here on a null form, as the next check dereferences it.
        ASSERT_TRUE(w) << nome;
        EXPECT_EQ(w->objectName(), QString::fromLatin1(nome));
    }
}

TEST(FrmConfigTest, MostraINoveValoriESalvaSuSi)
{
    test::ScratchFolder folder;
    folder.write(QStringLiteral("TarnoZT.ini"), kConfigIniIniziale);
    ScriptedPromptService prompts;
    FineContata fine;
    FrmConfig form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Configurazione zerirad"));
    // Taken before show(), so the loading may not depend on the form becoming visible.
    const FrmConfig::Valori letti = form.valori();
    // Fields 0 to 3 are the counter's, 4 to 7 the scale's and 8 is NomeZerirad. The "2" at index 4
    // is the scale's NumeroPorta, not the counter's Dec, which has the same text.
    EXPECT_EQ(letti, (FrmConfig::Valori{"1", "9600,n,8,1", "039", "01", "2", "4800,e,7,1", "Pavone", "", "Z3"}));

    form.show();
    // One field gets another accepted value and one is emptied: the save must write the empty text
    // over "Z3" rather than skip it.
    form.txtcampo(6)->setText(QStringLiteral("SCDp"));
    form.txtcampo(8)->setText(QString());
    // Enter in a field is no "Chiudi": nothing asked, the form stays.
    QTest::keyClick(form.txtcampo(6), Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(prompts.messages().isEmpty());
    // Queued before the click, since the box opens and is answered while the click is still being
    // handled.
    prompts.answer(Answer::Yes);
    QTest::mouseClick(form.cmdChiudi(), Qt::LeftButton);
    // The whole list is compared, so a second question or an additional notice would fail here.
    ASSERT_EQ(prompts.messages(), QStringList{QStringLiteral("Vuoi salvare le modifiche apportate?")});
    EXPECT_EQ(prompts.shown.first().buttons, Buttons::YesNo);
    EXPECT_EQ(fine.volte, 1);
    EXPECT_FALSE(form.isVisible());
    // Read back from the file, not from the form's fields, so it shows what was really stored.
    const FrmConfig::Valori scritti = FrmConfig::leggi();
    EXPECT_EQ(scritti, (FrmConfig::Valori{"1", "9600,n,8,1", "039", "01", "2", "4800,e,7,1", "SCDp", "", ""}));
    // A key the form does not show must survive the save.
    EXPECT_EQ(LeggiIni(pathTarnoIni(), QStringLiteral("LettoreCM78"), QStringLiteral("Dec")), QStringLiteral("2"));
}

TEST(FrmConfigTest, NoLasciaIlFileETerminaComunque)
{
    // Closed by its frame, by "Chiudi" and by Escape in a field: each asks, and each ends.
    const std::function<void(FrmConfig &)> chiusure[] = {
        [](FrmConfig &f) { f.close(); },
        [](FrmConfig &f) { f.cmdChiudi()->click(); },
        [](FrmConfig &f) { QTest::keyClick(f.txtcampo(0), Qt::Key_Escape); },
    };
    // Folder, prompts, counter and form are new for each way of closing, so no end or message
    // carries over from the previous one.
    for (const auto &chiudi : chiusure) {
        test::ScratchFolder folder;
        folder.write(QStringLiteral("TarnoZT.ini"), kConfigIniIniziale);
        ScriptedPromptService prompts;
        FineContata fine;
        FrmConfig form;
        form.show();
        // An acceptable value different from the stored "1": if No were taken as Yes, the file
        // would change.
        form.txtcampo(0)->setText(QStringLiteral("7"));
        prompts.answer(Answer::No);
        chiudi(form);
        EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Vuoi salvare le modifiche apportate?")});
        EXPECT_EQ(fine.volte, 1);
        EXPECT_FALSE(form.isVisible());
        // Bytes rather than values: a rewrite with the same values but other line ends or order
        // would also fail.
        EXPECT_EQ(folder.read(QStringLiteral("TarnoZT.ini")), kConfigIniIniziale);
    }
}

TEST(FrmConfigTest, FileVuotoCreaLeNoveChiavi)
{
    test::ScratchFolder folder;
    ScriptedPromptService prompts;
    FineContata fine;
    FrmConfig form;
    // No file was written here. A missing file gives empty fields, unlike one that stands but
    // cannot be read, which a later test covers.
    for (int i = 0; i < FrmConfig::NumeroCampi; ++i)
        EXPECT_TRUE(form.txtcampo(i)->text().isEmpty());
    form.show();
    // Empty fields pass the checks, so Yes saves them and ends the program.
    prompts.answer(Answer::Yes);
    form.close();
    EXPECT_EQ(fine.volte, 1);
    const QByteArray ini = folder.read(QStringLiteral("TarnoZT.ini"));
    // With empty values a stored key is a line such as "NomeZerirad=", so looking for the name and
    // its equals sign proves that the key was created.
    for (const ChiaveConfig &k : FrmConfig::chiavi())
        EXPECT_TRUE(ini.contains(QByteArray(k.chiave) + '=')) << k.sezione << ' ' << k.chiave;
}

TEST(FrmConfigTest, ValoriRifiutatiNonScrivonoNulla)
{
    struct Caso {
        // Index for txtcampo(); the other eight fields keep the accepted values of the file.
        int campo;
        // Null stands for a text of 256 characters, built in the loop.
        const char *valore;
        // Part of the message that tells the user which field to correct; the word in brackets
        // separates the counter's field from the scale's field of the same name.
        const char *nomeNelMessaggio;
    } casi[] = {
        {0, "COM1", "Numero Porta (Contametri)"},
        {4, "-1", "Numero Porta (Bilancia)"},
        // Beyond the 16 bits the station reads a port number into: saved, the
        // station would start with the counter taken as not set up.
        {0, "40000", "Numero Porta (Contametri)"},
        {1, "9600;n;8;1", "Impostazioni Com (Contametri)"},
        {5, "4800,x,8,1", "Impostazioni Com (Bilancia)"},
        {1, "9600,n,9,1", "Impostazioni Com (Contametri)"},
        {1, "9600,n,8,3", "Impostazioni Com (Contametri)"},
        {2, "040", "Modello (Contametri)"},
        {6, "scdp", "Modello (Bilancia)"},
        // Inside the counter's "@" commands a "@" begins one of its own.
        {3, "01@P01", "Indirizzo (Contametri)"},
        {8, nullptr, "Zerirad numero"}, // 256 characters
        // A character the file's code page has no byte for.
        {8, "Z\xce\xa9", "Zerirad numero"},
    };
    for (const Caso &c : casi) {
        // Decoded as UTF-8, so the two bytes after "Z" become the single character Ω.
        const QString valore = c.valore ? QString::fromUtf8(c.valore) : QString(256, u'9');
        SCOPED_TRACE(valore.left(20).toStdString());
        test::ScratchFolder folder;
        folder.write(QStringLiteral("TarnoZT.ini"), kConfigIniIniziale);
        ScriptedPromptService prompts;
        FineContata fine;
        FrmConfig form;
        form.show();
        form.txtcampo(c.campo)->setText(valore);
        prompts.answer(Answer::Yes);
        form.close();
        // A refused value overrides the Yes: the program neither ends nor hides the form, so the
        // typing can be corrected.
        EXPECT_EQ(fine.volte, 0);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(prompts.lastMessage().contains(QString::fromLatin1(c.nomeNelMessaggio)))
            << prompts.lastMessage().toStdString();
        // The valid fields are not saved either: checking comes before any writing.
        EXPECT_EQ(folder.read(QStringLiteral("TarnoZT.ini")), kConfigIniIniziale);

        // Put right, the next close saves and ends.
        form.txtcampo(c.campo)->setText(QString());
        // The close that was refused has had its answer, so the next one gets its own.
        prompts.answer(Answer::Yes);
        form.close();
        EXPECT_EQ(fine.volte, 1);
        EXPECT_FALSE(form.isVisible());
    }
    // The accepting side of the same rules: blanks around a number, a speed without the other
    // parts, port 0, an upper-case parity letter, 1.5 stop bits and empty fields all pass, and an
    // empty result means no objection.
    EXPECT_TRUE(FrmConfig::controlla({" 3 ", "19200", "", "", "0", "9600,N,8,1.5", "WIN9", "", ""}).isEmpty());
}

TEST(FrmConfigTest, FileNonScrivibileLasciaLeChiaviComeEranoEIlModuloAperto)
{
    test::ScratchFolder folder;
    folder.write(QStringLiteral("TarnoZT.ini"), kConfigIniIniziale);
    const QString ini = pathTarnoIni();
    // Readable but not writable, so the form opens normally and only the save fails.
    QFile::setPermissions(ini, QFile::ReadOwner);
    ScriptedPromptService prompts;
    FineContata fine;
    FrmConfig form;
    form.show();
    form.txtcampo(0)->setText(QStringLiteral("7"));
    // The two changed fields belong to different sections, so a save that stored one before
    // failing on the other would show in the file.
    form.txtcampo(6)->setText(QStringLiteral("WIN9"));
    prompts.answer(Answer::Yes);
    form.close();
    EXPECT_EQ(prompts.lastMessage(), QStringLiteral("Impossibile scrivere %1").arg(ini));
    EXPECT_EQ(fine.volte, 0);
    EXPECT_TRUE(form.isVisible());
    // The typed text stays in the field, so the user can try again without entering it anew.
    EXPECT_EQ(form.txtcampo(6)->text(), QStringLiteral("WIN9"));
    // Given back so that the read-only state does not outlast the test.
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(folder.read(QStringLiteral("TarnoZT.ini")), kConfigIniIniziale);
}

TEST(FrmConfigTest, FileDivenutoIlleggibileDopoLAperturaNonEScrittoEIlModuloRestaAperto)
{
    // Read at the opening, then a folder in its place (a share lost while
    // the form is open): Yes says it could not be read, not written.
    test::ScratchFolder folder;
    folder.write(QStringLiteral("TarnoZT.ini"), kConfigIniIniziale);
    const QString ini = pathTarnoIni();
    ScriptedPromptService prompts;
    FineContata fine;
    FrmConfig form;
    form.show();
    // Proves that the opening read went well, so the message checked below can only come from the
    // save.
    ASSERT_TRUE(prompts.messages().isEmpty());
    // The name has to be free before the folder can take it. A folder there exists for the file
    // system but cannot be read as a settings file.
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(QDir().mkdir(ini));
    form.txtcampo(6)->setText(QStringLiteral("WIN9"));
    prompts.answer(Answer::Yes);
    form.close();
    EXPECT_EQ(prompts.lastMessage(),
              QStringLiteral("Impossibile leggere le impostazioni da %1: nulla è stato salvato.")
                  .arg(QDir::toNativeSeparators(ini)));
    EXPECT_EQ(fine.volte, 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.txtcampo(6)->text(), QStringLiteral("WIN9"));
    // rmdir succeeds only on an empty folder, so this also shows that the save left nothing inside
    // it.
    ASSERT_TRUE(QDir().rmdir(ini));
    // With the folder gone, no file may have appeared under the name either.
    EXPECT_FALSE(QFile::exists(ini));
}

TEST(FrmConfigTest, FileIlleggibileAllAperturaNonVieneSostituitoDaiCampiVuoti)
{
    // A folder in the file's place while the form opens (as a share that
    // cannot be reached): the empty fields are not the station's settings,
    // and a Yes once the file is back must not write them over it.
    test::ScratchFolder folder;
    const QString ini = pathTarnoIni();
    ASSERT_TRUE(QDir().mkdir(ini));
    ScriptedPromptService prompts;
    FineContata fine;
    FrmConfig form;
    form.show();
    // The failure is told once, at the opening, not once per field.
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.lastMessage().startsWith(QStringLiteral("Impossibile leggere le impostazioni da %1")
                                                      .arg(QDir::toNativeSeparators(ini))))
        << prompts.lastMessage().toStdString();
    for (int i = 0; i < FrmConfig::NumeroCampi; ++i)
        EXPECT_TRUE(form.txtcampo(i)->text().isEmpty());

    // The file becomes readable again while the form still holds the empty fields of the failed
    // opening, the moment at which a save would do the damage.
    ASSERT_TRUE(QDir().rmdir(ini));
    folder.write(QStringLiteral("TarnoZT.ini"), kConfigIniIniziale);
    form.txtcampo(8)->setText(QStringLiteral("Z9"));
    prompts.answer(Answer::Yes);
    form.close();
    // What happened at the opening decides, not the present state of the file: Yes is refused
    // although the file could now be read and written.
    EXPECT_EQ(fine.volte, 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.txtcampo(8)->text(), QStringLiteral("Z9"));
    EXPECT_EQ(folder.read(QStringLiteral("TarnoZT.ini")), kConfigIniIniziale);

    // No still ends the program, the file as it was.
    prompts.answer(Answer::No);
    form.close();
    EXPECT_EQ(fine.volte, 1);
    EXPECT_EQ(folder.read(QStringLiteral("TarnoZT.ini")), kConfigIniIniziale);
}

TEST(FrmConfigTest, UnSalvataggioAltroveMentreEraApertoNonVienePerso)
{
    // Another station saves TarnoZT.ini while the form is open here.
    struct Caso {
        const char *nome;
        // Field saved by the other station, with its value, while this form still holds what it
        // read at the opening.
        int altroCampo;
        const char *altroValore;
        int campo;
        const char *digitato;
        // Whether the first Yes is refused. That takes both a change of the same field elsewhere
        // and a different value typed here; equal values are no conflict.
        bool rifiutato;
    } casi[] = {
        {"another field changed there: both stay", 6, "WIN9", 0, "7", false},
        {"the same field changed there: said, the typing kept", 8, "Z7", 8, "Z9", true},
        {"the same value typed in both places", 8, "Z9", 8, "Z9", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        test::ScratchFolder folder;
        folder.write(QStringLiteral("TarnoZT.ini"), kConfigIniIniziale);
        ScriptedPromptService prompts;
        FineContata fine;
        FrmConfig form;
        form.show();
        const ChiaveConfig &altra = FrmConfig::chiavi()[c.altroCampo];
        // Must follow the form's construction, otherwise the form would load the new value and
        // there would be no conflict to detect.
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), QString::fromUtf8(altra.sezione), QString::fromUtf8(altra.chiave),
                              QString::fromUtf8(c.altroValore)));
        form.txtcampo(c.campo)->setText(QString::fromUtf8(c.digitato));
        prompts.answer(Answer::Yes);
        form.close();
        // Built in two steps: the file as it was plus the other station's value, and the typed
        // value only further down. For the refused case index 8 goes from "Z3" to "Z7" here and to
        // "Z9" after the second Yes.
        FrmConfig::Valori attesi{"1", "9600,n,8,1", "039", "01", "2", "4800,e,7,1", "Pavone", "", "Z3"};
        attesi[c.altroCampo] = QString::fromUtf8(c.altroValore);
        if (c.rifiutato) {
            EXPECT_EQ(fine.volte, 0);
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.txtcampo(c.campo)->text(), QString::fromUtf8(c.digitato));
            // The message must name both the field and the value found in the file, so the user
            // knows what a second Yes would replace. The texts are fixed because a single case is
            // refused.
            EXPECT_TRUE(prompts.lastMessage().contains(QStringLiteral("\"Zerirad numero\"")))
                << prompts.lastMessage().toStdString();
            EXPECT_TRUE(prompts.lastMessage().contains(QStringLiteral("\"Z7\""))) << prompts.lastMessage().toStdString();
            EXPECT_EQ(FrmConfig::leggi(), attesi);
            // Told, a second Yes puts the typed value over it.
            prompts.answer(Answer::Yes);
            form.close();
        }
        // Only after the refused branch, since until the second Yes the file still holds the other
        // station's value.
        attesi[c.campo] = QString::fromUtf8(c.digitato);
        // One end in the refused case too: the first close did not count.
        EXPECT_EQ(fine.volte, 1);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(FrmConfig::leggi(), attesi);
    }
}

TEST(FrmSetupLocalTest, ChiudeSenzaScrivereEColoraIlCampoAttivo)
{
    test::ScratchFolder folder;
    frmSetupLocal form;
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("TarnoZT  Setup Locale      Configurazione di questa stazione di lavoro"));
    EXPECT_EQ(form.cmbBilancia()->currentText(), QStringLiteral("indicare la bilancia in uso"));
    EXPECT_EQ(form.cmbContametri()->itemText(0), QStringLiteral("00 - Nessun Contametri"));
    EXPECT_EQ(form.cmdInternav(1)->text(), QStringLiteral("&Registra"));

    form.show();
    // A widget gets the keyboard focus only in an active window, and the colour follows the focus.
    QApplication::setActiveWindow(&form);
    const QColor giallo(253, 245, 174);
    // Two fields in turn, so the second pass also checks that field 0 loses its colour when field
    // 3 gains it.
    for (int i : {0, 3}) {
        form.txtCampo(i)->setFocus();
        QApplication::processEvents();
        for (int j = 0; j < frmSetupLocal::NumeroCampi; ++j)
            EXPECT_EQ(form.txtCampo(j)->palette().color(QPalette::Base) == giallo, j == i) << i << ' ' << j;
    }

    // Enter in a field is no button: the form stays.
    QTest::keyClick(form.txtCampo(3), Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());

    // Both choices are changed first, so the button has something it could have written.
    form.cmbBilancia()->setCurrentIndex(1);
    form.cmbContametri()->setCurrentIndex(1);
    QTest::mouseClick(form.cmdInternav(1), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // The button reads "Registra", yet closing by it creates no file in the folder.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST(FrmAnteprimaTest, ScriveLRtfComeImpaginato)
{
    test::ScratchFolder folder;
    const QString file = folder.file(QStringLiteral("PREVIEW.rtf"));
    frmAnteprima doc;
    doc.Titolo()->setText(QStringLiteral("PACKING LIST"));

    // Nothing written: a valid document without text.
    doc.svuota();
    ASSERT_TRUE(doc.salva(file));
    const QByteArray vuoto = folder.read(QStringLiteral("PREVIEW.rtf"));
    EXPECT_TRUE(vuoto.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(vuoto.contains("Courier New"));
    // RTF gives font sizes in half points, so 17 is 8.5 points.
    EXPECT_TRUE(vuoto.contains("\\fs17"));
    EXPECT_FALSE(vuoto.contains("\\par\r\n"));
    EXPECT_TRUE(vuoto.trimmed().endsWith('}'));

    // Lines come in ending with a carriage return; testo() gives them back with "\n", and the file
    // has "\par" in their place.
    doc.aggiungi(QStringLiteral("Pz   Metri\r"));
    doc.aggiungi(QStringLiteral("  1   12,50 {à} \\ €\r"));
    doc.aggiungi(QStringLiteral("Ω"));
    EXPECT_EQ(doc.testo(), QStringLiteral("Pz   Metri\n  1   12,50 {à} \\ €\nΩ"));
    ASSERT_TRUE(doc.salva(file)); // replaces the earlier file
    const QByteArray rtf = folder.read(QStringLiteral("PREVIEW.rtf"));
    // Braces and the backslash are RTF syntax and get a backslash before them. "à" and "€" have
    // bytes in code page 1252, e0 and 80, and are written as hex; Ω has none there, so it goes out
    // as its Unicode number 937 with "?" for readers that cannot show it.
    EXPECT_TRUE(rtf.contains("Pz   Metri\\par\r\n  1   12,50 \\{\\'e0\\} \\\\ \\'80\\par\r\n\\u937?"))
        << rtf.toStdString();
    // Saving over an earlier file leaves no temporary or backup file beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("PREVIEW.rtf")});

    // A folder that does not exist: refused with the reason, nothing left behind.
    QString errore;
    EXPECT_FALSE(doc.salva(folder.file(QStringLiteral("manca/PREVIEW.rtf")), &errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("PREVIEW.rtf")));
}

} // namespace
} // namespace tz
