#include "core/formregistry.h"
#include "platform/regional.h"
#include "platform/shell.h"
#include "platform/ui/uscitaform.h"
#include "workorders/frmgesttarno.h"
#include "workorderstest.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <memory>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class FrmGestTarnoTest : public test::WorkordersDbTest {
protected:
    static bool attendi(const std::function<bool()> &fatto)
    {
        QDeadlineTimer scadenza(5000);
        while (!fatto()) {
            if (scadenza.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }
};

TEST_P(FrmGestTarnoTest, OpenedByAStationItStartsANewOrderAndHandsItBack)
{
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmGestTarno"_s, u"Tarno"_s));
    auto *f = qobject_cast<frmGestTarno *>(w.get());
    ASSERT_NE(f, nullptr);
    f->show();
    ASSERT_TRUE(attendi([&] { return !f->txtCampo(0)->text().isEmpty(); }));
    const QString numero = f->txtCampo(0)->text();
    EXPECT_EQ(numero, yy() + u"00001"_s);
    EXPECT_EQ(globals().DispoConsegnata, numero);
    EXPECT_TRUE(f->txtCampo(0)->isReadOnly());
    EXPECT_FALSE(f->txtCampo(1)->isReadOnly());
    EXPECT_TRUE(f->txtCampo(2)->isReadOnly());
    EXPECT_EQ(f->lblSTATO->text(), u"NON VISITATA"_s);

    f->txtCampo(5)->setText(u"GABARDINE"_s);
    f->chkdoppia->setChecked(true);
    f->cmdRegistra->click();
    EXPECT_EQ(f->cmdRegistra->text(), u"Registra"_s);
    EXPECT_EQ(testo(numero, u"KQ01_ARTICOLO"_s), u"GABARDINE"_s);
    EXPECT_EQ(testo(numero, u"KQ01_DOPPIA"_s), u"D"_s);
    EXPECT_FALSE(f->txtCampo(74)->text().isEmpty());

    // "Cambia dispo" on a form a station opened: emptied and closed.
    f->cmdInternav[2]->click();
    EXPECT_TRUE(attendi([&] { return !f->isVisible(); }));
}

TEST_P(FrmGestTarnoTest, FromTheMenuANumberIsTypedLoadedAndSaved)
{
    scheda(yy() + u"00012"_s, {{u"KQ01_STATO"_s, u"C"_s},
                               {u"KQ01_ARTICOLO"_s, u"RASO"_s},
                               {u"KQ01_SALVA"_s, DbValue(QDateTime(QDate(2026, 12, 22), QTime(16, 24, 53)))}});
    scheda(yy() + u"00013"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    frmGestTarno f(QString(), nullptr, conn());
    f.show();
    EXPECT_FALSE(f.txtCampo(0)->isReadOnly());
    EXPECT_TRUE(f.txtCampo(1)->isReadOnly());
    f.txtCampo(0)->setText(u"12"_s);
    QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
    EXPECT_EQ(f.txtCampo(0)->text(), yy() + u"00012"_s);
    EXPECT_EQ(f.txtCampo(5)->text(), u"RASO"_s);
    // The last save's date and time, whole in its box.
    {
        QLineEdit *salva = f.txtCampo(74);
        ASSERT_EQ(salva->text().size(), 19) << qPrintable(salva->text());
        QStyleOptionFrame opt;
        opt.initFrom(salva);
        opt.rect = salva->rect();
        opt.lineWidth = salva->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, salva);
        const QRect r = salva->style()->subElementRect(QStyle::SE_LineEditContents, &opt, salva);
        EXPECT_LE(salva->fontMetrics().horizontalAdvance(salva->text()), r.width() - 4);
    }
    EXPECT_TRUE(f.chkvisitata->isChecked());
    EXPECT_FALSE(f.ChkChiusa->isChecked());
    EXPECT_EQ(f.lblSTATO->text(), u"VISITATA"_s);
    EXPECT_TRUE(f.frmStato->isVisible());
    f.cmdStato->click();
    EXPECT_FALSE(f.frmStato->isVisible());
    EXPECT_TRUE(f.frame13->isVisible());
    f.chkvisitata->setChecked(false);
    f.cmdVisStato->click();
    EXPECT_EQ(f.lblSTATO->text(), u"NON VISITATA"_s);

    f.txtCampo(5)->setText(u"RASO LUCIDO"_s);
    f.cmdRegistra->click();
    EXPECT_EQ(testo(yy() + u"00012"_s, u"KQ01_ARTICOLO"_s), u"RASO LUCIDO"_s);
    EXPECT_EQ(testo(yy() + u"00012"_s, u"KQ01_STATO"_s), u"A"_s);

    f.cmdprec->click();
    EXPECT_EQ(f.txtCampo(0)->text(), yy() + u"00013"_s);
    EXPECT_TRUE(f.isVisible()); // a form of the menu stays open
}

// A save refused over another workstation's save shows the stored order
// with the clerk's typing laid over it, to be saved again: that typing is
// still unsaved, so Esc must not drop it.
TEST_P(FrmGestTarnoTest, TypingLaidOverAfterARefusedSaveIsKeptFromEsc)
{
    const QString numero = yy() + u"00012"_s;
    scheda(numero, {{u"KQ01_ARTICOLO"_s, u"RASO"_s},
                    {u"KQ01_SALVA"_s, DbValue(QDateTime(QDate(2026, 12, 22), QTime(16, 24, 53)))}});
    frmGestTarno f(QString(), nullptr, conn());
    f.show();
    f.txtCampo(0)->setText(numero);
    QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
    ASSERT_EQ(f.txtCampo(5)->text(), u"RASO"_s);
    // The other workstation's save.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_DISEGNO = 'D2', KQ01_SALVA = ?"_s,
                          {DbValue(QDateTime(QDate(2026, 12, 22), QTime(16, 30, 0)))}));
    f.txtCampo(5)->setText(u"RASO LUCIDO"_s);
    f.cmdRegistra->click();
    ASSERT_TRUE(prompt.lastMessage().contains(u"Controllarle e premere Registra per salvarle."_s))
        << qPrintable(prompt.lastMessage());
    ASSERT_EQ(f.txtCampo(5)->text(), u"RASO LUCIDO"_s);
    EXPECT_EQ(f.txtCampo(6)->text(), u"D2"_s);
    ASSERT_NE(GuardiaUscita::di(&f), nullptr);
    GuardiaUscita::di(&f)->premiEsc();
    EXPECT_TRUE(f.isVisible());
    f.cmdRegistra->click();
    EXPECT_EQ(testo(numero, u"KQ01_ARTICOLO"_s), u"RASO LUCIDO"_s);
    EXPECT_EQ(testo(numero, u"KQ01_DISEGNO"_s), u"D2"_s);
    GuardiaUscita::di(&f)->premiEsc();
    EXPECT_FALSE(f.isVisible());
}

// Marking the sheet printed moves the lock token but stores none of the
// clerk's typing: that typing is still unsaved, so Esc must not drop it.
TEST_P(FrmGestTarnoTest, TypingSurvivesEscAfterTheSheetIsMarkedPrinted)
{
    const QString numero = yy() + u"00014"_s;
    scheda(numero, {{u"KQ01_ARTICOLO"_s, u"RASO"_s},
                    {u"KQ01_SALVA"_s, DbValue(QDateTime(QDate(2026, 12, 22), QTime(16, 24, 53)))}});
    FormRegistry &reg = FormRegistry::instance();
    reg.registerForm(u"FrmStampeDispo"_s, [](const QString &) {
        auto *d = new QDialog;
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    struct Via {
        ~Via() { FormRegistry::instance().unregister(u"FrmStampeDispo"_s); }
    } via;
    frmGestTarno f(QString(), nullptr, conn());
    f.show();
    QCoreApplication::processEvents(); // the first activation, with no number yet
    f.txtCampo(0)->setText(numero);
    QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
    ASSERT_EQ(f.txtCampo(5)->text(), u"RASO"_s);
    const QString token = f.txtCampo(74)->text();
    f.txtCampo(5)->setText(u"RASO LUCIDO"_s);
    prompt.answer(Answer::Yes); // "Considero la disposizione stampata?"
    f.SD->click();
    ASSERT_EQ(testo(numero, u"KQ01_STAMP"_s), u"S"_s) << qPrintable(prompt.messages().join(u'|'));
    ASSERT_NE(f.txtCampo(74)->text(), token);
    ASSERT_EQ(f.txtCampo(5)->text(), u"RASO LUCIDO"_s);
    ASSERT_TRUE(f.isVisible());
    GuardiaUscita::di(&f)->premiEsc();
    EXPECT_TRUE(f.isVisible());
    f.cmdRegistra->click();
    EXPECT_EQ(testo(numero, u"KQ01_ARTICOLO"_s), u"RASO LUCIDO"_s);
}

// A stored value longer than what may be typed into its box (written by an
// import or an older workstation) shows whole and is stored whole when
// another field is corrected; typing still adds nothing beyond the limit.
TEST_P(FrmGestTarnoTest, ALongerStoredValueIsNeverCut)
{
    const struct {
        int campo;
        const char16_t *colonna;
        int lunghezza; // stored, over the box's typing limit
    } casi[] = {{12, u"KQ01_ORDINE", 20}, {22, u"KQ01_INDIRDEST", 80}, {7, u"KQ01_COLORE", 25}};
    RecordValues valori = {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_ARTICOLO"_s, u"RASO"_s}};
    for (const auto &c : casi)
        valori.append({QString::fromUtf16(c.colonna), QString(c.lunghezza - 1, u'x') + u'Z'});
    scheda(yy() + u"00012"_s, valori);
    frmGestTarno f(QString(), nullptr, conn());
    f.show();
    f.txtCampo(0)->setText(u"12"_s);
    QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
    ASSERT_EQ(f.txtCampo(5)->text(), u"RASO"_s);
    f.cmdStato->click();
    for (const auto &c : casi) {
        SCOPED_TRACE(c.campo);
        const QString atteso = QString(c.lunghezza - 1, u'x') + u'Z';
        EXPECT_EQ(f.txtCampo(c.campo)->text(), atteso);
        if (f.txtCampo(c.campo)->isEnabled() && !f.txtCampo(c.campo)->isReadOnly()) {
            f.txtCampo(c.campo)->setFocus();
            f.txtCampo(c.campo)->end(false);
            QTest::keyClick(f.txtCampo(c.campo), Qt::Key_A);
            EXPECT_EQ(f.txtCampo(c.campo)->text(), atteso);
        }
    }
    f.txtCampo(5)->setText(u"RASO LUCIDO"_s);
    f.cmdRegistra->click();
    EXPECT_EQ(testo(yy() + u"00012"_s, u"KQ01_ARTICOLO"_s), u"RASO LUCIDO"_s);
    for (const auto &c : casi)
        EXPECT_EQ(testo(yy() + u"00012"_s, QString::fromUtf16(c.colonna)), QString(c.lunghezza - 1, u'x') + u'Z')
            << c.campo;
}

TEST_P(FrmGestTarnoTest, FieldsTakeNoMoreThanTheirColumns)
{
    frmGestTarno f(QString(), nullptr, conn());
    // Typing stops at the box's limit, one character at a time.
    const struct {
        int campo, limite;
    } casi[] = {{0, 8}, {5, 60}, {47, 3}, {50, 1}};
    for (const auto &c : casi) {
        QLineEdit *e = f.txtCampo(c.campo);
        e->setReadOnly(false); // as edit mode unlocks it
        e->clear();
        for (int i = 0; i <= c.limite; ++i)
            e->insert(u"7"_s);
        EXPECT_EQ(e->text(), QString(c.limite, u'7')) << c.campo;
    }
    for (int n = 0; n < NumeroCampiDispo; ++n)
        ASSERT_NE(f.txtCampo(n), nullptr) << n;
    EXPECT_FALSE(f.txtCampo(96)->isVisibleTo(&f));
}

// Edit mode opens every box but the names; the state dates and the sample
// number stay disabled (their commands fill them), and Tab passes over the
// names and the sample.
TEST_P(FrmGestTarnoTest, EditModeLeavesTheDatesAndTheSampleDisabled)
{
    scheda(yy() + u"00012"_s, {{u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_D_VISITATA"_s, QDate(2026, 3, 5)}});
    frmGestTarno f(QString(), nullptr, conn());
    f.show();
    f.txtCampo(0)->setText(u"12"_s);
    QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
    ASSERT_EQ(f.txtCampo(0)->text(), yy() + u"00012"_s);
    const struct {
        int campo;
        bool scrivibile, abilitato, tabulazione;
    } casi[] = {
        {1, true, true, true},    {2, false, true, false},  {10, false, true, false}, // the name's hidden twin
        {58, false, true, false}, {74, true, true, true},   {68, true, false, false},
        {69, true, false, false}, {72, true, false, false}, {5, true, true, true},
    };
    for (const auto &c : casi) {
        QLineEdit *e = f.txtCampo(c.campo);
        EXPECT_EQ(!e->isReadOnly() && e->isEnabled(), c.scrivibile && c.abilitato) << c.campo;
        EXPECT_EQ(e->isEnabled(), c.abilitato) << c.campo;
        // A hidden box is never reached by Tab, whatever its policy.
        EXPECT_EQ(!e->isHidden() && e->isEnabled() && (e->focusPolicy() & Qt::TabFocus), c.tabulazione)
            << c.campo;
    }
}

// The three label languages share one caption; the menus list their
// entries in the order the office knows them; the buttons nothing shows
// stay hidden.
TEST_P(FrmGestTarnoTest, CaptionsMenuEntriesAndHiddenButtonsAsTheFormShowsThem)
{
    frmGestTarno f(QString(), nullptr, conn());
    const struct {
        const char *pulsante;
        bool nascosto;
    } pulsanti[] = {
        {"cmdAvanti", true},      {"cmdrefresh", true}, {"cmdModiPezze", true}, {"cmdInternav_1", true},
        {"cmdInternav_5", true},  {"cmdInternav_6", true}, {"cmdCAmp_0", true}, {"cmdBolle", false},
        {"cmdCasse", false},      {"cmdRegistra", false},
    };
    for (const auto &p : pulsanti) {
        const auto *b = f.findChild<QPushButton *>(QString::fromLatin1(p.pulsante));
        ASSERT_NE(b, nullptr) << p.pulsante;
        EXPECT_EQ(b->isHidden(), p.nascosto) << p.pulsante;
    }
    // The search buttons beside their fields are pictures without a caption.
    const struct {
        const char *pulsante;
        const char16_t *testo;
        bool figura;
    } testiPulsanti[] = {
        {"cmdRicerca", u"", true},          {"CmdTrovaPezza", u"", true},      {"cmdNorme", u"", true},
        {"cmdNorme2", u"", true},           {"cmdSCPREZZO", u"", true},        {"Command2", u"", true},
        {"cmdprec", u"<<<", false},         {"cmdsucc", u">>>", false},        {"cmdScatola", u"...", false},
        {"cmdsblocca", u"Sblocca matricola", false}, {"cmdVelka", u"Pezze origine", false},
        {"CmdPEZZA8000", u"Genera reso", false},     {"cmdDEL8000", u"Elimina reso", false},
        {"cmdRegistra", u"Registra", false},
    };
    for (const auto &p : testiPulsanti) {
        const auto *b = f.findChild<QPushButton *>(QString::fromLatin1(p.pulsante));
        ASSERT_NE(b, nullptr) << p.pulsante;
        EXPECT_EQ(b->text(), QString::fromUtf16(p.testo)) << p.pulsante;
        EXPECT_EQ(!b->icon().isNull(), p.figura) << p.pulsante;
        if (p.figura) {
            EXPECT_FALSE(b->toolTip().isEmpty()) << p.pulsante;
        }
    }
    const struct {
        const char *etichetta;
        const char16_t *testo;
    } didascalie[] = {
        {"lblCampo_50", u"Lingua"}, {"lblCampo_51", u"Lingua"}, {"lblCampo_52", u"Lingua"},
        {"lblCampo_47", u"Norma"},
    };
    for (const auto &d : didascalie) {
        const auto *l = f.findChild<QLabel *>(QString::fromLatin1(d.etichetta));
        ASSERT_NE(l, nullptr) << d.etichetta;
        EXPECT_EQ(l->text(), QString::fromUtf16(d.testo)) << d.etichetta;
    }
    const struct {
        const char16_t *menu;
        QStringList voci;
    } menu[] = {
        {u"File", {u"Stampe Disposizione"_s, u"Stampe Cliente"_s, QString(), u"Esci"_s}},
        {u"Visualizza",
         {u"Dati AGGIUNTIVI della Disposizione"_s, u"Pezze visitate"_s, u"Pezze di origine"_s, u"Casse"_s}},
        {u"Manutenzione", {u"Aggiorna Altezze e grammature da scheda tecnica"_s, u"Variazioni Massive Pezze"_s}},
    };
    const auto *barra = f.findChild<QMenuBar *>();
    ASSERT_NE(barra, nullptr);
    for (const auto &m : menu) {
        QStringList voci;
        bool trovato = false;
        for (QAction *a : barra->actions()) {
            if (a->text() != QString::fromUtf16(m.menu) || !a->menu())
                continue;
            trovato = true;
            for (QAction *v : a->menu()->actions())
                voci << (v->isSeparator() ? QString() : v->text());
        }
        EXPECT_TRUE(trovato) << QString::fromUtf16(m.menu).toStdString();
        EXPECT_EQ(voci, m.voci) << QString::fromUtf16(m.menu).toStdString();
    }
}

// The switches read as the form opens: exact letters, VediP over
// SicurezzaP, dispomax by its last five digits; a field hidden takes its
// caption with it.
TEST_P(FrmGestTarnoTest, TheOpeningSwitchesShowWhatTheySay)
{
    const struct {
        const char *nome;
        const char *tarno;
        const char *zerirad;
        bool prezzo, campione, scheda, esterna;
        bool anagrafica = true; // the supplier, principal and destination look-ups
    } casi[] = {
        {"nothing set", "", "", true, false, false, false},
        {"price hidden", "", "[Varie]\r\nSicurezzaP=S\r\n", false, false, false, false},
        {"VediP wins", "[Varie]\r\nVediP=S\r\n", "[Varie]\r\nSicurezzaP=S\r\n", true, false, false, false},
        {"StScheda in capitals is no switch", "", "[Dispo]\r\nStScheda=S\r\n", true, false, false, false},
        {"sheet and samples", "", "[Dispo]\r\nStScheda=s\r\n[Varie]\r\nCampioni=s\r\n", true, true, true, false},
        {"dispomax 0049999", "", "[Varie]\r\ndispomax=0049999\r\n", true, false, false, true},
        {"dispomax 100000", "", "[Varie]\r\ndispomax=100000\r\n", true, false, false, false},
        // Without the accounting registry the invoicing-customer look-up stays.
        {"no accounting registry", "[Varie]\r\nNoAna=S\r\n", "", true, false, false, false, false},
        // A zerirad.ini that stands but cannot be read (no text: a folder of
        // that name) may be the one that protects the price: it stays hidden,
        // unless this workstation's own VediP shows it.
        {"zerirad unreadable", "", nullptr, false, false, false, false},
        {"zerirad unreadable, VediP", "[Varie]\r\nVediP=S\r\n", nullptr, true, false, false, false},
    };
    for (const auto &c : casi) {
        m_folder->write(u"TarnoZT.ini"_s, QByteArray(c.tarno));
        const QString percorso = m_folder->path() + u"/zerirad.ini"_s;
        QDir().rmdir(percorso);
        if (c.zerirad) {
            zerirad(QByteArray(c.zerirad));
        } else {
            QFile::remove(percorso);
            ASSERT_TRUE(QDir().mkdir(percorso));
        }
        prompt.shown.clear();
        frmGestTarno f(QString(), nullptr, conn());
        // Said as the form opens, and whether it hides the price; a file
        // read says nothing.
        if (c.zerirad) {
            EXPECT_EQ(prompt.lastMessage(), QString()) << c.nome;
        } else {
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere "_s)) << c.nome;
            EXPECT_TRUE(prompt.lastMessage().endsWith(
                c.prezzo ? u"zerirad.ini: la gestione schede si apre senza le impostazioni che vi stanno."_s
                         : u"zerirad.ini: la gestione schede si apre senza le impostazioni che vi stanno, con il "
                           u"prezzo nascosto."_s))
                << qPrintable(prompt.lastMessage());
        }
        // Shown as far as the form goes (a page of the tabs not in front
        // hides what it holds).
        auto visibile = [&f](const char *nome) {
            const QWidget *w = f.findChild<QWidget *>(QString::fromLatin1(nome));
            return w && !w->isHidden();
        };
        EXPECT_EQ(visibile("lblCampo_48"), c.prezzo) << c.nome;
        EXPECT_EQ(!f.txtCampo(48)->isHidden(), c.prezzo) << c.nome;
        EXPECT_EQ(visibile("lblCampo_72"), c.campione) << c.nome;
        EXPECT_EQ(!f.txtCampo(72)->isHidden(), c.campione) << c.nome;
        EXPECT_EQ(!f.SD->isHidden(), c.scheda) << c.nome;
        EXPECT_EQ(visibile("lblCampo_103"), c.scheda) << c.nome;
        EXPECT_EQ(visibile("lblCampo_102"), !c.scheda) << c.nome;
        EXPECT_EQ(!f.cmdInternav[9]->isHidden(), c.esterna) << c.nome;
        for (const char *b : {"cmdCli2", "cmdCli3", "cmdCli4", "Command2", "Command1"})
            EXPECT_EQ(visibile(b), c.anagrafica) << c.nome << " " << b;
        // The price button goes with the price and with the accounting registry.
        EXPECT_EQ(visibile("cmdSCPREZZO"), c.prezzo && c.anagrafica) << c.nome;
        EXPECT_TRUE(visibile("CmdCliFatt")) << c.nome;
    }
}

// A settings file that stands but cannot be read (a folder in its place,
// as a share that does not answer) is no file without the keys: it may be
// the one that hides the price. The form says so and keeps the price
// hidden unless the file it can read shows it.
TEST_P(FrmGestTarnoTest, ASettingsFileThatCannotBeReadKeepsThePriceHidden)
{
    const struct {
        const char *nome;
        QStringList illeggibili; // the files that cannot be read
        const char *tarno;
        const char *zerirad;
        bool prezzo;
    } casi[] = {
        {"zerirad.ini", {u"zerirad.ini"_s}, "", "", false},
        {"zerirad.ini, VediP in TarnoZT.ini", {u"zerirad.ini"_s}, "[Varie]\r\nVediP=S\r\n", "", true},
        {"TarnoZT.ini, SicurezzaP in zerirad.ini", {u"TarnoZT.ini"_s}, "", "[Varie]\r\nSicurezzaP=S\r\n", false},
        {"both", {u"TarnoZT.ini"_s, u"zerirad.ini"_s}, "", "", false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        m_folder->write(u"TarnoZT.ini"_s, QByteArray(c.tarno));
        zerirad(QByteArray(c.zerirad));
        for (const QString &nome : c.illeggibili) {
            ASSERT_TRUE(QFile::remove(m_folder->file(nome)));
            ASSERT_TRUE(QDir().mkdir(m_folder->file(nome)));
        }
        prompt.shown.clear();
        {
            frmGestTarno f(QString(), nullptr, conn());
            EXPECT_EQ(!f.txtCampo(48)->isHidden(), c.prezzo);
            EXPECT_EQ(!f.findChild<QWidget *>(u"cmdSCPREZZO"_s)->isHidden(), c.prezzo);
            ASSERT_EQ(prompt.shown.size(), 1);
            EXPECT_TRUE(prompt.shown[0].text.startsWith(u"Impossibile leggere "_s)) << prompt.shown[0].text.toStdString();
            for (const QString &nome : c.illeggibili)
                EXPECT_TRUE(prompt.shown[0].text.contains(nome)) << prompt.shown[0].text.toStdString();
        }
        for (const QString &nome : c.illeggibili)
            ASSERT_TRUE(QDir().rmdir(m_folder->file(nome)));
    }
}

// A log table that cannot be read is said on opening, under "Errore".
TEST_P(FrmGestTarnoTest, AnOperationLogThatCannotBeReadIsSaidOnOpening)
{
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ30_LOGOPERAZIONI RENAME TO KQ30_ALTROVE"_s));
    {
        frmGestTarno f(QString(), nullptr, conn());
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_TRUE(prompt.shown[0].text.startsWith(u"Errore nell'apertura della gestione schede. ("_s))
            << prompt.shown[0].text.toStdString();
        EXPECT_TRUE(prompt.shown[0].text.endsWith(u")"_s));
        EXPECT_EQ(prompt.shown[0].title, u"Errore"_s);
        EXPECT_EQ(prompt.shown[0].icon, Icon::Warning);
    }
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ30_ALTROVE RENAME TO KQ30_LOGOPERAZIONI"_s));
    frmGestTarno f(QString(), nullptr, conn());
    EXPECT_EQ(prompt.shown.size(), 1);
}

// Back from the pieces form, where a piece was inspected meanwhile, the
// balance shows it.
TEST_P(FrmGestTarnoTest, BackFromAFormTheBalanceIsReadAgain)
{
    scheda(u"2600057"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_MT_CARICO"_s, Amount(100)}});
    FormRegistry &reg = FormRegistry::instance();
    reg.registerForm(u"FrmStampaCart"_s, [this](const QString &) {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600057"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(1)},
                                 {u"KQ02_MT_LORDI"_s, Amount(10)}});
        auto *d = new QDialog;
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    {
        frmGestTarno f(QString(), nullptr, conn());
        f.show();
        QCoreApplication::processEvents(); // the first activation, with no number yet
        f.txtCampo(0)->setText(u"2600057"_s);
        QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
        ASSERT_EQ(f.txtCampoNUOVO[0]->text(), regional::formatFixed(Amount(0), 2));
        f.cmdPezze->click();
        EXPECT_EQ(f.txtCampoNUOVO[0]->text(), regional::formatFixed(Amount(10), 2));
    }
    reg.unregister(u"FrmStampaCart"_s);
}

// The metres of the three grades stand in the frame "Riepilogo Qualità".
TEST_P(FrmGestTarnoTest, FieldsStandInTheirFrames)
{
    frmGestTarno f(QString(), nullptr, conn());
    const struct {
        int campo;
        const char16_t *cornice;
    } casi[] = {
        {61, u"Riferimenti disposizione"}, {62, u"Riferimenti disposizione"}, {63, u"Riferimenti disposizione"},
        {64, u"Riferimenti disposizione"}, {65, u"Riferimenti disposizione"}, {95, u"Riferimenti DDT"},
        {78, u"Prove già fatturate"},
    };
    for (const auto &c : casi) {
        const auto *frame = qobject_cast<QGroupBox *>(f.txtCampo(c.campo)->parentWidget());
        ASSERT_NE(frame, nullptr) << c.campo;
        EXPECT_EQ(frame->title(), QString::fromUtf16(c.cornice)) << c.campo;
    }
}

TEST_P(FrmGestTarnoTest, TheGradeMetresStandInTheirFrame)
{
    frmGestTarno f(QString(), nullptr, conn());
    for (int i : {5, 6, 7}) {
        const auto *frame = qobject_cast<QGroupBox *>(f.txtCampoNUOVO[size_t(i)]->parentWidget());
        ASSERT_NE(frame, nullptr) << i;
        EXPECT_EQ(frame->title(), u"Riepilogo Qualità"_s) << i;
    }
    EXPECT_EQ(qobject_cast<QGroupBox *>(f.txtCampoNUOVO[8]->parentWidget()), nullptr);
}

TEST_P(FrmGestTarnoTest, TheSheetPdfButtonTellsAMissingFileAndHidesWithoutAccounting)
{
    scheda(u"2600056"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    zerirad("[Portale]\r\nSKL=" + m_folder->file(u"nessuna/SKL_"_s).toUtf8() + "\r\n");
    RecordingShellService shell;
    {
        frmGestTarno f(QString(), nullptr, conn());
        EXPECT_FALSE(f.Command1->isHidden());
        f.show();
        f.txtCampo(0)->setText(u"2600056"_s);
        QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
        ASSERT_EQ(f.txtCampo(0)->text(), u"2600056"_s);
        f.Command1->click();
        EXPECT_TRUE(shell.calls.isEmpty());
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Il file della scheda di lavorazione non esiste"_s))
            << prompt.lastMessage().toStdString();
    }
    m_folder->write(u"TarnoZT.ini"_s, "[Varie]\r\nNoAna=S\r\n");
    frmGestTarno g(QString(), nullptr, conn());
    EXPECT_TRUE(g.Command1->isHidden());
}

TEST_P(FrmGestTarnoTest, AFormHandedANumberLoadsItWhenShown)
{
    scheda(u"2600055"_s, {{u"KQ01_STATO"_s, u"S"_s}, {u"KQ01_ARTICOLO"_s, u"TELA"_s}});
    // The main menu's way: the number written into field 0 before the form shows.
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmGestTarno"_s));
    auto *f = qobject_cast<frmGestTarno *>(w.get());
    ASSERT_NE(f, nullptr);
    f->findChild<QLineEdit *>(u"txtCampo_0"_s)->setText(u"2600055"_s);
    f->show();
    ASSERT_TRUE(attendi([&] { return f->txtCampo(5)->text() == u"TELA"_s; }));
    EXPECT_TRUE(f->ChkChiusa->isChecked());
    EXPECT_TRUE(f->chkvisitata->isChecked());
    EXPECT_TRUE(f->txtCampo(0)->isReadOnly());
}

// A number kept under both spellings is two work orders: the number the
// main menu hands over as its row stores it opens that one, not its twin.
TEST_P(FrmGestTarnoTest, AFormHandedANumberAsStoredLoadsThatRowNotItsTwin)
{
    scheda(u"2600056"_s, {{u"KQ01_ARTICOLO"_s, u"TELA"_s}});
    scheda(u"2600056 "_s, {{u"KQ01_ARTICOLO"_s, u"RASO"_s}});
    const struct {
        const char *campo;
        const char *articolo;
    } casi[] = {{"2600056 ", "RASO"}, {"2600056", "TELA"}, {" 2600056", "TELA"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("'") + c.campo + "'");
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmGestTarno"_s));
        auto *f = qobject_cast<frmGestTarno *>(w.get());
        ASSERT_NE(f, nullptr);
        f->findChild<QLineEdit *>(u"txtCampo_0"_s)->setText(QString::fromLatin1(c.campo));
        f->show();
        EXPECT_TRUE(attendi([&] { return !f->txtCampo(5)->text().isEmpty(); }));
        EXPECT_EQ(f->txtCampo(5)->text(), QString::fromLatin1(c.articolo));
    }
}

TEST_P(FrmGestTarnoTest, LeavingAFieldRunsItsRule)
{
    scheda(u"2600056"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    frmGestTarno f(QString(), nullptr, conn());
    f.show();
    f.activateWindow();
    f.txtCampo(0)->setText(u"2600056"_s);
    QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
    f.findChild<QTabWidget *>(u"SSTabDispo"_s)->setCurrentIndex(1); // the widths are on the second page
    ASSERT_TRUE(f.txtCampo(3)->isVisible());
    f.txtCampo(3)->setFocus();
    ASSERT_TRUE(attendi([&] { return f.txtCampo(3)->hasFocus(); }));
    f.txtCampo(3)->setText(u"150,5"_s);
    f.txtCampo(4)->setFocus();
    ASSERT_TRUE(attendi([&] { return prompt.lastMessage() == u"Dato non corretto"_s; }));
    EXPECT_TRUE(attendi([&] { return f.txtCampo(3)->hasFocus(); })); // kept in the field

    // An amount: the point typed is shown as the comma once left, and the
    // field taking the focus shows the plain amount.
    f.txtCampo(3)->setText(u"150"_s);
    auto *pagine = f.findChild<QTabWidget *>(u"SSTabDispo"_s);
    for (int i = 0; i < pagine->count() && !f.txtCampo(17)->isVisible(); ++i)
        pagine->setCurrentIndex(i);
    ASSERT_TRUE(f.txtCampo(17)->isVisible());
    f.txtCampo(17)->setFocus();
    ASSERT_TRUE(attendi([&] { return f.txtCampo(17)->hasFocus(); }));
    f.txtCampo(17)->setText(u"12.5"_s);
    f.txtCampo(16)->setFocus();
    EXPECT_TRUE(attendi([&] { return f.txtCampo(17)->text() == u"12,5"_s; })) << f.txtCampo(17)->text().toStdString();
    f.txtCampo(17)->setText(u"12,50"_s);
    f.txtCampo(17)->setFocus();
    EXPECT_TRUE(attendi([&] { return f.txtCampo(17)->text() == u"12,5"_s; })) << f.txtCampo(17)->text().toStdString();
}

TEST_P(FrmGestTarnoTest, LeavingTheOpenNumberLoadsItAndADoubleClickOpensIt)
{
    scheda(u"2600058"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_ARTICOLO"_s, u"RASO"_s}});
    scheda(u"2600059"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_ARTICOLO"_s, u"TWILL"_s}});
    frmGestTarno f(QString(), nullptr, conn());
    f.show();
    f.activateWindow();
    QCoreApplication::processEvents();
    f.txtCampo(0)->setFocus();
    ASSERT_TRUE(attendi([&] { return f.txtCampo(0)->hasFocus(); }));
    f.txtCampo(0)->setText(u"2600058"_s);
    f.txtCampo(0)->clearFocus(); // no Enter: leaving the number loads it
    ASSERT_TRUE(attendi([&] { return f.txtCampo(5)->text() == u"RASO"_s; }));
    EXPECT_TRUE(f.txtCampo(0)->isReadOnly());
    // Locked, the number is not loaded again on leaving; a double click opens it.
    QTest::mouseDClick(f.txtCampo(0), Qt::LeftButton);
    EXPECT_FALSE(f.txtCampo(0)->isReadOnly());
    f.txtCampo(0)->setFocus();
    ASSERT_TRUE(attendi([&] { return f.txtCampo(0)->hasFocus(); }));
    f.txtCampo(0)->setText(u"2600059"_s);
    QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
    EXPECT_TRUE(attendi([&] { return f.txtCampo(5)->text() == u"TWILL"_s; }));
    EXPECT_TRUE(f.txtCampo(0)->isReadOnly());
}

TEST_P(FrmGestTarnoTest, LeavingTheDestinationOrTheDoubleInspectionBoxActs)
{
    scheda(u"2600057"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_PREZZO"_s, Amount(4)}});
    frmGestTarno f(QString(), nullptr, conn());
    f.show();
    f.activateWindow();
    QCoreApplication::processEvents(); // the opening's own load, with no number yet
    f.txtCampo(0)->setText(u"2600057"_s);
    QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
    auto *pagine = f.findChild<QTabWidget *>(u"SSTabDispo"_s);
    ASSERT_EQ(pagine->currentIndex(), 0);
    // Leaving the destination's second line goes on to the order's date.
    f.txtCampo(23)->setFocus();
    ASSERT_TRUE(attendi([&] { return f.txtCampo(23)->hasFocus(); }));
    QTest::keyClick(f.txtCampo(23), Qt::Key_Tab);
    EXPECT_TRUE(attendi([&] { return pagine->currentIndex() == 1 && f.txtCampo(15)->hasFocus(); }));
    // ">>>" does the same.
    pagine->setCurrentIndex(0);
    f.cmdAvanti->click();
    EXPECT_EQ(pagine->currentIndex(), 1);
    EXPECT_TRUE(attendi([&] { return f.txtCampo(15)->hasFocus(); }));

    // The box asks as it loses the focus, and the order is stored at once.
    pagine->setCurrentIndex(0);
    f.chkdoppia->setFocus();
    ASSERT_TRUE(attendi([&] { return f.chkdoppia->hasFocus(); }));
    QTest::keyClick(f.chkdoppia, Qt::Key_Space);
    ASSERT_TRUE(f.chkdoppia->isChecked());
    EXPECT_TRUE(prompt.messages().isEmpty());
    QTest::keyClick(f.chkdoppia, Qt::Key_Tab);
    ASSERT_TRUE(attendi([&] { return prompt.messages().size() == 2; }));
    EXPECT_EQ(prompt.messages().first(),
              u"Si è scelto di visitare le pezze due volte. Si desidera adeguare il prezzo?"_s);
    EXPECT_EQ(f.txtCampo(48)->text(), u"8"_s);
    EXPECT_EQ(testo(u"2600057"_s, u"KQ01_DOPPIA"_s), u"D"_s);
    EXPECT_EQ(NullInValuta(colonna(u"2600057"_s, u"KQ01_PREZZO"_s)), Amount(8));
    EXPECT_TRUE(f.chkdoppia->isChecked());
    QCoreApplication::processEvents();
    EXPECT_EQ(prompt.messages().size(), 2); // asked once
}

TZ_INSTANTIATE_DB_TEST(FrmGestTarnoTest);

} // namespace
} // namespace tz
