#include "terminals/pos/frmpos.h"

#include "core/coreschema.h"
#include "core/domande.h"
#include "core/formregistry.h"
#include "core/passwords.h"
#include "platform/db/database.h"
#include "platform/report/outputsink.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"
#include "terminals/scannersource.h"
#include "terminals/suoni.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::terminals;
using namespace tz::terminals::pos;
using namespace Qt::StringLiterals;

namespace {

void frmPosAree()
{
    registerCoreArea();
    registerShippingArea();
}

void posEsegui(const QString &conn, const QString &sql, const Params &p = {})
{
    Query q(conn);
    ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
}

void posPL(const QString &conn, int id, const QString &numero, const QString &coddes)
{
    posEsegui(conn, u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_ANNO, KQ04_DATA, "
                     "KQ04_CESSIONARI, KQ04_STATOM) VALUES (?, ?, 2026, ?, 'P', 0)"_s,
              {id, numero, DbValue(QDate::currentDate())});
    const QString dispo = QString::number(2600000 + id);
    posEsegui(conn, u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CODDES) VALUES (?, ?)"_s, {dispo, coddes});
    posEsegui(conn, u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_NUM_PACKL_KQ04, "
                     "KQ02_MT_LORDI, KQ02_COD_PROG) VALUES (?, ?, ?, 50, 1)"_s,
              {id * 10, dispo, id});
}

// A stand-in for the packaging note: what its opener handed it.
struct NotaRegistrata {
    QString connessione, fbis;
    Params params;
    int volte = 0;
};
NotaRegistrata g_posNota;

class PosNotaFinta : public rpt::Report {
public:
    PosNotaFinta()
    {
        rpt::Section &s = addSection(rpt::SectionKind::ReportHeader, u"ReportHeader"_s, 100);
        s.addField(u"FBis"_s, {0, 0, 100, 100}).setText(u"NO"_s);
        s.onFormat = [this] {
            g_posNota.connessione = dataControl.connectionString;
            g_posNota.params = dataControl.params;
            g_posNota.fbis = control(u"FBis"_s)->text();
            ++g_posNota.volte;
        };
    }
};

} // namespace

class FrmPOSDb : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&frmPosAree);
        m_bis = std::make_unique<tz::test::ScratchDatabase>(engine());
        ASSERT_TRUE(m_bis->createTables());
        m_folder->write(u"TarnoZT.ini"_s, ("[DataBase]\r\nConnessioneBis=" + m_bis->connectionString() + "\r\n").toUtf8());
        posEsegui(conn(), u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_PWD) VALUES ('ANNA', ?)"_s,
                  {HashPassword(u"77"_s)});
        posPL(conn(), 1, u"10"_s, u"WJCLI"_s);
        posPL(m_bis->connectionString(), 1, u"10"_s, u"ZGCLI"_s); // same number on the other site
        m_registro = FormRegistry::instance().copia();
        FormRegistry::instance().registerLayout(u"actPLImbWJ"_s, [] { return std::make_unique<PosNotaFinta>(); });
        g_posNota = {};
        impostaMostraDomanda([this](const RichiestaDomanda &r) {
            domande << r.domanda;
            return int16_t(risposte.isEmpty() ? 0 : risposte.takeFirst());
        });
        impostaUscitaChiosco(&sink);
    }
    void TearDown() override
    {
        impostaUscitaChiosco(nullptr);
        impostaMostraDomanda({});
        FormRegistry::instance().ripristina(m_registro);
        m_bis.reset();
        DbTest::TearDown();
    }
    template <class T> T *w(FrmPOS &f, const QString &nome) { return f.findChild<T *>(nome); }
    // A badge read, and its check (on a thread of its own) done.
    void badge(FrmPOS &f, const QString &codice)
    {
        f.lettoreBadge()->immetti(codice);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.verificaBadgeInCorso(); }, 10000));
    }
    bool visibile(FrmPOS &f, const QString &nome) { return f.findChild<QWidget *>(nome)->isVisibleTo(&f); }

    std::unique_ptr<tz::test::ScratchDatabase> m_bis;
    FormRegistry::Copia m_registro;
    QStringList domande;
    QList<int> risposte;
    rpt::RecordingSink sink;
    ScriptedPromptService prompt;
    RecordingShellService shell;
    SuoniRegistrati suoni;
};

TEST_P(FrmPOSDb, BadgeListSecondSiteStepAndPrint)
{
    FrmPOS f;
    f.show();
    EXPECT_TRUE(visibile(f, u"fraBadge"_s));
    EXPECT_TRUE(visibile(f, u"lblavviso"_s)); // lists wait
    EXPECT_TRUE(f.timer2().isActive());

    badge(f, u"78"_s);
    EXPECT_EQ(domande.value(0), u"ATTENZIONE: OPERATORE NON RICONOSCIUTO"_s);
    EXPECT_TRUE(f.operatore().isEmpty());
    badge(f, u"77"_s);
    EXPECT_EQ(f.operatore(), u"ANNA"_s);
    EXPECT_TRUE(visibile(f, u"fraLista"_s));
    EXPECT_FALSE(visibile(f, u"fraBadge"_s));

    auto *grid = w<QTableWidget>(f, u"Grid1"_s);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), u"WJ"_s);
    EXPECT_EQ(grid->item(1, 0)->text(), u"ZG"_s);
    EXPECT_EQ(grid->item(1, 3)->text(), u"ZGCLI"_s);
    // Metres and pieces right-aligned, the metres in the mill's number style.
    EXPECT_EQ(grid->item(0, 4)->text(), u"50,00"_s);
    EXPECT_EQ(grid->item(0, 5)->text(), u"1"_s);
    for (int c : {4, 5}) {
        EXPECT_TRUE(grid->item(0, c)->textAlignment() & Qt::AlignRight) << c;
    }

    // "NO" leaves the list as it was.
    risposte = {1};
    emit grid->cellClicked(1, 1);
    EXPECT_EQ(domande.last(), u"Aprire il PL numero 10"_s);
    EXPECT_FALSE(f.plCorrente());
    EXPECT_TRUE(f.timer1().isActive());

    // A code left half read in the barcode field goes with the opening.
    w<QLineEdit>(f, u"txtPL"_s)->setText(u"2600"_s);
    risposte = {0};
    emit grid->cellClicked(1, 1);
    ASSERT_TRUE(f.plCorrente());
    EXPECT_TRUE(w<QLineEdit>(f, u"txtPL"_s)->text().isEmpty());
    EXPECT_TRUE(f.plCorrente()->bis);
    EXPECT_EQ(w<QLineEdit>(f, u"txtCampo2"_s)->text(), u"ZGCLI"_s);
    EXPECT_EQ(w<QLabel>(f, u"lblstato"_s)->text(), u"PL NON ACORA RICEVUTO IN MAGAZZINO"_s);
    EXPECT_FALSE(visibile(f, u"cmdIndietro"_s));
    EXPECT_EQ(w<QPushButton>(f, u"cmdAvanti"_s)->text(), u"PRENDI IN CARICO"_s);

    w<QPushButton>(f, u"cmdAvanti"_s)->click();
    EXPECT_EQ(w<QLabel>(f, u"lblstato"_s)->text(), u"PL IN PREPRAZIONE"_s);
    Query q(m_bis->connectionString());
    ASSERT_TRUE(q.exec(u"SELECT KQ04_STATOM, KQ04_S1OP FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = 1"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0), DbValue(1));
    EXPECT_EQ(q.value(1), DbValue(u"ANNA"_s));
    Query m(conn());
    ASSERT_TRUE(m.exec(u"SELECT KQ04_STATOM FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = 1"_s));
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.value(0), DbValue(0)); // the main site's list of that number is untouched

    w<QPushButton>(f, u"cmdStampa"_s)->click();
    EXPECT_EQ(g_posNota.volte, 1);
    EXPECT_EQ(g_posNota.fbis, u"BIS"_s);
    EXPECT_EQ(g_posNota.connessione, m_bis->connectionString());
    EXPECT_EQ(sink.kinds(), QStringList{u"preview"_s});

    // A minute without a displayed change logs the operator out.
    f.Timer1Tick();
    EXPECT_TRUE(f.operatore().isEmpty());
    EXPECT_TRUE(visibile(f, u"fraBadge"_s));
    EXPECT_TRUE(visibile(f, u"cmdspegni"_s));
}

TEST_P(FrmPOSDb, BarcodeOpensTheMainSitesList)
{
    FrmPOS f;
    badge(f, u"77"_s);
    w<QPushButton>(f, u"cmdBCode"_s)->click();
    EXPECT_TRUE(visibile(f, u"fraBarcode"_s));
    EXPECT_EQ(w<QPushButton>(f, u"cmdBCode"_s)->text(), u"Visualizza lista"_s);

    struct Caso { const char *codice; bool trovato; } casi[] = {
        {"260000011", false}, {"2600001", false}, {"XX0000010", false}};
    for (const Caso &c : casi) {
        domande.clear();
        f.lettorePL()->immetti(QString::fromLatin1(c.codice));
        EXPECT_EQ(f.plCorrente().has_value(), c.trovato) << c.codice;
        EXPECT_EQ(domande.value(0), u"ATTENZIONE: PACKINGLIST NON RICONOSCIUTO"_s) << c.codice;
    }
    // List 10 of 2026 stands on both sites, and the code names no site: the
    // operator says which ("WJ" here).
    domande.clear();
    risposte = {0};
    f.lettorePL()->immetti(u"260000010"_s);
    ASSERT_TRUE(f.plCorrente());
    EXPECT_EQ(domande, QStringList{u"Il PL numero 10 del 2026 è presente in entrambi i database: quale aprire?"_s});
    EXPECT_FALSE(f.plCorrente()->bis);
    EXPECT_EQ(w<QLineEdit>(f, u"txtCampo2"_s)->text(), u"WJCLI"_s);
    EXPECT_EQ(suoni.suonati.last(), u"OK"_s);

    w<QPushButton>(f, u"cmdStampa"_s)->click();
    EXPECT_EQ(g_posNota.fbis, u"NO"_s);
    EXPECT_EQ(g_posNota.connessione, conn());
}

// A code names no site: it opens the list wherever it alone stands, never
// a list of that number on the site of the list opened before.
TEST_P(FrmPOSDb, ABarcodeOpensItsListOnWhicheverSiteHasIt)
{
    posPL(m_bis->connectionString(), 2, u"20"_s, u"ZGSOLO"_s);
    posPL(conn(), 3, u"30"_s, u"WJSOLO"_s);
    posPL(m_bis->connectionString(), 3, u"30 "_s, u"ZGALTRO"_s); // stored with a blank: the same number
    FrmPOS f;
    badge(f, u"77"_s);
    w<QPushButton>(f, u"cmdBCode"_s)->click();
    struct Caso {
        const char *codice;
        QList<int> risposte;
        int domande;
        const char *cliente; // nullptr: nothing opened
        bool bis;
    } casi[] = {
        {"260000020", {}, 0, "ZGSOLO", true},   // the second site's only
        {"260000010", {1}, 1, "ZGCLI", true},   // on both: "ZG" chosen
        {"260000010", {0}, 1, "WJCLI", false},  // on both: "WJ" chosen
        {"260000010", {2}, 1, nullptr, false},  // on both: "NO", nothing opened
        {"260000030", {0}, 1, "WJSOLO", false}, // on both, one stored with a blank
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.codice);
        w<QPushButton>(f, u"cmdPL"_s)->click();
        w<QPushButton>(f, u"cmdBCode"_s)->click();
        const std::optional<PLChiosco> prima = f.plCorrente();
        domande.clear();
        risposte = c.risposte;
        f.lettorePL()->immetti(QString::fromLatin1(c.codice));
        EXPECT_EQ(domande.size(), c.domande);
        if (!c.cliente) {
            EXPECT_EQ(f.plCorrente().has_value(), prima.has_value());
            continue;
        }
        ASSERT_TRUE(f.plCorrente());
        EXPECT_EQ(f.plCorrente()->bis, c.bis);
        EXPECT_EQ(w<QLineEdit>(f, u"txtCampo2"_s)->text(), QString::fromLatin1(c.cliente));
    }
    // After a list of the second site was opened, a code of a list the main
    // site alone has still opens it there.
    w<QPushButton>(f, u"cmdPL"_s)->click();
    w<QPushButton>(f, u"cmdBCode"_s)->click();
    posPL(conn(), 4, u"40"_s, u"WJQUARANTA"_s);
    domande.clear();
    f.lettorePL()->immetti(u"260000040"_s);
    ASSERT_TRUE(f.plCorrente());
    EXPECT_TRUE(domande.isEmpty());
    EXPECT_FALSE(f.plCorrente()->bis);
    EXPECT_EQ(w<QLineEdit>(f, u"txtCampo2"_s)->text(), u"WJQUARANTA"_s);
}

// The reader ends each code with Enter; the last button touched must not
// take it too (it would leave the packing list just opened).
TEST_P(FrmPOSDb, EnterEndingABarcodeReachesNoButton)
{
    FrmPOS f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    badge(f, u"77"_s);
    for (const QString &nome : {u"cmdPL"_s, u"cmdBCode"_s}) {
        auto *b = w<QPushButton>(f, nome);
        b->setFocus(); // a touched button takes the focus
        b->click();
    }
    ASSERT_TRUE(visibile(f, u"fraBarcode"_s));
    QLineEdit *campo = f.lettorePL()->campo();
    campo->setFocus();
    QTest::keyClicks(campo, u"260000010"_s);
    QTest::keyClick(campo, Qt::Key_Return);
    ASSERT_TRUE(f.plCorrente());
    EXPECT_TRUE(visibile(f, u"fraPL"_s));
    EXPECT_FALSE(visibile(f, u"fraLista"_s));
    EXPECT_FALSE(visibile(f, u"fraBarcode"_s));
}

// A list declared ready has left the waiting list, yet its barcode still
// opens it, with the one step it allows: back into preparation.
TEST_P(FrmPOSDb, AReadyListIsNotListedButOpensByBarcode)
{
    posEsegui(conn(), u"UPDATE KQ04_PACKINGLIST SET KQ04_STATOM = 2"_s);
    FrmPOS f;
    badge(f, u"77"_s);
    auto *grid = w<QTableWidget>(f, u"Grid1"_s);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), u"ZG"_s);
    f.lettorePL()->immetti(u"260000010"_s);
    ASSERT_TRUE(f.plCorrente());
    EXPECT_FALSE(f.plCorrente()->bis);
    EXPECT_EQ(w<QLabel>(f, u"lblstato"_s)->text(), u"PL PRONTO PER ESSERE SPEDITO"_s);
    EXPECT_FALSE(visibile(f, u"cmdAvanti"_s));
    ASSERT_TRUE(visibile(f, u"cmdIndietro"_s));
    EXPECT_EQ(w<QPushButton>(f, u"cmdIndietro"_s)->text(), u"RIPRENDI IN CARICO"_s);
    w<QPushButton>(f, u"cmdIndietro"_s)->click();
    EXPECT_EQ(w<QLabel>(f, u"lblstato"_s)->text(), u"PL IN PREPRAZIONE"_s);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ04_STATOM, KQ04_S2OP, KQ04_S2DATA FROM KQ04_PACKINGLIST"_s) && q.next());
    EXPECT_EQ(NullInLong(q.value(0)), 1);
    EXPECT_EQ(q.value(1), DbValue(QString()));
    EXPECT_TRUE(q.value(2).isNull());
}

// Two lists of one year whose numbers differ by the blank an import left
// after one of them show alike in the grid: the row touched opens its own
// list, not the first of that number.
TEST_P(FrmPOSDb, ATouchedRowOpensItsOwnListAmongListsOfOneNumber)
{
    posPL(conn(), 2, u"12"_s, u"PRIMO"_s);
    posPL(conn(), 3, u"12 "_s, u"SECONDO"_s);
    FrmPOS f;
    badge(f, u"77"_s);
    auto *grid = w<QTableWidget>(f, u"Grid1"_s);
    for (const auto &[riga, id, cliente] : {std::tuple{0, 3, "SECONDO"}, std::tuple{1, 2, "PRIMO"}}) {
        SCOPED_TRACE(riga);
        ASSERT_EQ(grid->item(riga, 1)->text(), u"12"_s);
        risposte = {0};
        emit grid->cellClicked(riga, 1);
        ASSERT_TRUE(f.plCorrente());
        EXPECT_EQ(f.plCorrente()->id, id);
        EXPECT_EQ(w<QLineEdit>(f, u"txtCampo2"_s)->text(), QString::fromLatin1(cliente));
        w<QPushButton>(f, u"cmdPL"_s)->click();
    }
}

TEST_P(FrmPOSDb, AStepTakenElsewhereIsRefusedAndShown)
{
    FrmPOS f;
    badge(f, u"77"_s);
    f.lettorePL()->immetti(u"260000010"_s);
    ASSERT_TRUE(f.plCorrente());
    // Another kiosk takes it meanwhile.
    posEsegui(conn(), u"UPDATE KQ04_PACKINGLIST SET KQ04_STATOM = 1, KQ04_S1OP = 'LUCA' WHERE KQ04_NUM_PACKL_KQ02 = 1"_s);
    domande.clear();
    w<QPushButton>(f, u"cmdAvanti"_s)->click();
    ASSERT_EQ(domande.size(), 1);
    EXPECT_TRUE(domande[0].contains(u"ALTRA POSTAZIONE"_s));
    EXPECT_EQ(w<QLabel>(f, u"lblstato"_s)->text(), u"PL IN PREPRAZIONE"_s);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ04_S1OP FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = 1"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0), DbValue(u"LUCA"_s));
}

// A step another kiosk or the office got to first is refused with what the
// list is now and who moved it, or with the list gone; the row keeps what
// the other workplace wrote.
TEST_P(FrmPOSDb, ARefusedStepSaysWhatTheOtherWorkplaceDid)
{
    const struct {
        const char *nome;
        int statoAperto;    // the state the kiosk shows
        QString altrove;    // what the other workplace writes meanwhile
        QStringList detto;  // what the refusal says
    } casi[] = {
        {"taken in charge elsewhere", 0,
         u"UPDATE KQ04_PACKINGLIST SET KQ04_STATOM = 1, KQ04_S1OP = 'LUCA' WHERE KQ04_NUM_PACKL_KQ02 = 1"_s,
         {u"PL IN PREPRAZIONE"_s, u"LUCA"_s}},
        {"declared ready elsewhere", 1,
         u"UPDATE KQ04_PACKINGLIST SET KQ04_STATOM = 2, KQ04_S2OP = 'MARIO' WHERE KQ04_NUM_PACKL_KQ02 = 1"_s,
         {u"PL PRONTO PER ESSERE SPEDITO"_s, u"MARIO"_s}},
        {"deleted by the office", 0, u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = 1"_s,
         {u"NON E' PIU' IN ARCHIVIO"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        posEsegui(conn(), u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = 1"_s);
        posEsegui(conn(), u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_ANNO, KQ04_DATA, "
                          "KQ04_CESSIONARI, KQ04_STATOM, KQ04_S1OP) VALUES (1, '10', 2026, ?, 'P', ?, ?)"_s,
                  {DbValue(QDate::currentDate()), c.statoAperto, c.statoAperto ? u"ANNA"_s : QString()});
        FrmPOS f;
        badge(f, u"77"_s);
        f.lettorePL()->immetti(u"260000010"_s);
        ASSERT_TRUE(f.plCorrente());
        posEsegui(conn(), c.altrove);
        domande.clear();
        w<QPushButton>(f, u"cmdAvanti"_s)->click();
        ASSERT_EQ(domande.size(), 1) << domande.join(u" | "_s).toStdString();
        EXPECT_TRUE(domande[0].contains(u"ALTRA POSTAZIONE"_s)) << domande[0].toStdString();
        for (const QString &d : c.detto)
            EXPECT_TRUE(domande[0].contains(d)) << domande[0].toStdString();
    }
}

// A barcode names a year and a number, and each site numbers its own lists:
// with the second site unreadable the list scanned may be its own. A list
// of that number on the main site opens only when the operator says so; with
// none there the failure is told, not "not recognised".
TEST_P(FrmPOSDb, AScanWhileTheSecondSiteCannotBeReadIsNotTakenForTheMainOnesList)
{
    const struct {
        const char *nome;
        const char *codice;
        QList<int> risposte;
        bool aperta;        // the main site's list 10 opened
        const char *detto;  // in the question or the message
        bool impostazioni = false; // TarnoZT.ini, which names the second site, cannot be read
    } casi[] = {
        {"a list of both sites, not opened", "260000010", {1}, false, "secondo database"},
        {"a list of both sites, opened on SI", "260000010", {0}, true, "secondo database"},
        {"a number the main site lacks", "260000011", {}, false, "secondo database"},
        // Settings that cannot be read name no second site, but are no
        // settings without one: the list in hand may be the other site's.
        {"settings unreadable, not opened", "260000010", {1}, false, "TarnoZT.ini", true},
        {"settings unreadable, opened on SI", "260000010", {0}, true, "TarnoZT.ini", true},
    };
    const QString tarno = m_folder->file(u"TarnoZT.ini"_s);
    const QByteArray impostazioni = ("[DataBase]\r\nConnessioneBis=" + m_bis->connectionString() + "\r\n").toUtf8();
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        posEsegui(m_bis->connectionString(), u"ALTER TABLE KQ04_PACKINGLIST RENAME TO KQ04_ALTROVE"_s);
        if (c.impostazioni) {
            ASSERT_TRUE(QFile::remove(tarno));
            ASSERT_TRUE(QDir().mkpath(tarno));
        }
        FrmPOS f;
        if (c.impostazioni) {
            ASSERT_TRUE(QDir(tarno).removeRecursively());
            m_folder->write(u"TarnoZT.ini"_s, impostazioni);
            EXPECT_TRUE(w<QLabel>(f, u"lblErrore"_s)->text().contains(u"TarnoZT.ini"_s));
        }
        badge(f, u"77"_s);
        domande.clear();
        prompt.shown.clear();
        risposte = c.risposte;
        f.lettorePL()->immetti(QString::fromLatin1(c.codice));
        posEsegui(m_bis->connectionString(), u"ALTER TABLE KQ04_ALTROVE RENAME TO KQ04_PACKINGLIST"_s);
        QStringList detti = domande;
        for (const auto &m : prompt.shown)
            detti << m.text;
        ASSERT_EQ(detti.size(), 1) << detti.join(u" | "_s).toStdString();
        EXPECT_TRUE(detti[0].contains(QString::fromLatin1(c.detto))) << detti[0].toStdString();
        EXPECT_EQ(f.plCorrente().has_value(), c.aperta);
        if (c.aperta) {
            EXPECT_FALSE(f.plCorrente()->bis);
            EXPECT_EQ(f.plCorrente()->id, 1);
        }
    }
}

TEST_P(FrmPOSDb, ShutdownRunsTheConfiguredCommandAfterYes)
{
    FrmPOS f;
    risposte = {1};
    w<QPushButton>(f, u"cmdspegni"_s)->click();
    EXPECT_EQ(domande.last(), u"Sei sicuro di voler spegnere il computer?"_s);
    EXPECT_EQ(shell.count(u"program"_s), 0);
    risposte = {0};
    w<QPushButton>(f, u"cmdspegni"_s)->click();
    ASSERT_EQ(shell.count(u"program"_s), 1);
    EXPECT_EQ(shell.calls.last().target, u"systemctl"_s);
    EXPECT_EQ(shell.calls.last().arguments, QStringList{u"poweroff"_s});

    m_folder->write(u"TarnoZT.ini"_s, "[POS]\r\nSpegni=sudo /sbin/shutdown -h now\r\n");
    EXPECT_EQ(comandoSpegnimento(), (QStringList{u"sudo"_s, u"/sbin/shutdown"_s, u"-h"_s, u"now"_s}));

    // Settings that cannot be read name no command: the default one is not
    // run in place of the one configured, and the kiosk says why.
    const QString tarno = m_folder->file(u"TarnoZT.ini"_s);
    ASSERT_TRUE(QFile::remove(tarno));
    ASSERT_TRUE(QDir().mkpath(tarno));
    prompt.shown.clear();
    risposte = {0};
    w<QPushButton>(f, u"cmdspegni"_s)->click();
    EXPECT_EQ(shell.count(u"program"_s), 1);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.contains(u"TarnoZT.ini"_s)) << prompt.shown[0].text.toStdString();
    ASSERT_TRUE(QDir(tarno).removeRecursively());

    w<QPushButton>(f, u"cmdFINE"_s)->click();
    EXPECT_TRUE(shell.ended());
}

TEST_P(FrmPOSDb, UnreachableSecondSiteIsShownAndTheMainOneServed)
{
    m_folder->write(u"TarnoZT.ini"_s, "[DataBase]\r\nConnessioneBis=" +
                                          m_folder->file(u"manca.db"_s).toUtf8() + "\r\n");
    FrmPOS f;
    EXPECT_TRUE(visibile(f, u"lblErrore"_s));
    EXPECT_TRUE(w<QLabel>(f, u"lblErrore"_s)->text().contains(u"secondo database"_s));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(domande.isEmpty());
    badge(f, u"77"_s);
    ASSERT_EQ(w<QTableWidget>(f, u"Grid1"_s)->rowCount(), 1);
    EXPECT_EQ(w<QTableWidget>(f, u"Grid1"_s)->item(0, 0)->text(), u"WJ"_s);
}

TEST_P(FrmPOSDb, InactivityTimerStartsAndStopsAsTheScreensChange)
{
    FrmPOS f;
    EXPECT_TRUE(f.timer1().isActive());
    EXPECT_EQ(f.timer1().interval(), 60000);
    f.timer1().stop();
    badge(f, u"77"_s); // a badge does not restart it
    EXPECT_FALSE(f.timer1().isActive());
    f.lettorePL()->immetti(u"260000010"_s);
    EXPECT_TRUE(f.timer1().isActive()); // a shown list does
    w<QPushButton>(f, u"cmdPL"_s)->click();
    EXPECT_FALSE(f.timer1().isActive()); // "Cambia PL" stops it
    EXPECT_TRUE(visibile(f, u"fraLista"_s));
    EXPECT_FALSE(f.timer2().isActive()); // the notice shows without flashing
    w<QPushButton>(f, u"cmdOper"_s)->click();
    EXPECT_TRUE(f.timer1().isActive());
    EXPECT_TRUE(f.operatore().isEmpty());
}

// The waiting-lists alarm: red behind a text of the window-background colour,
// then the button colour behind dark blue, every tick, while the badge screen
// shows; the notice paints no background of its own.
TEST_P(FrmPOSDb, AlarmFlashesRedThenBlueOnGrey)
{
    FrmPOS f;
    f.resize(1180, 900);
    f.show();
    ASSERT_TRUE(visibile(f, u"fraBadge"_s));
    auto *avviso = w<QLabel>(f, u"lblavviso"_s);
    const QColor pulsante = QApplication::palette(&f).color(QPalette::Button);
    auto sfondo = [&] {
        const QImage img = f.grab().toImage();
        return img.pixelColor(3, img.height() - 3); // a corner no child covers
    };
    auto dietroAvviso = [&] { // as the form shows it: the notice's top-left corner
        const QImage img = f.grab().toImage();
        const QPoint p = avviso->mapTo(&f, QPoint(1, 1));
        return img.pixelColor(p);
    };
    f.Timer2Tick();
    EXPECT_EQ(sfondo(), QColor(255, 0, 0));
    EXPECT_EQ(dietroAvviso(), QColor(255, 0, 0));
    EXPECT_EQ(avviso->palette().color(QPalette::WindowText), f.palette().color(QPalette::Base));
    f.Timer2Tick();
    EXPECT_EQ(sfondo(), pulsante);
    EXPECT_EQ(dietroAvviso(), pulsante);
    EXPECT_EQ(avviso->palette().color(QPalette::WindowText), QColor(0, 0, 192));
}

// The badge is checked off the window's thread: the screen says it is
// checking while it does, and reads that come meanwhile are checked in turn,
// in the order they came, none lost.
TEST_P(FrmPOSDb, BadgeReadsAreCheckedInTurnWhileTheScreenSaysSo)
{
    struct Caso {
        const char *nome;
        QStringList letture;
        QString operatore;    // who is at the kiosk at the end
        int nonRiconosciuti;  // "OPERATORE NON RICONOSCIUTO" shown
    };
    const Caso casi[] = {
        {"sconosciuto poi ANNA", {u"78"_s, u"77"_s}, u"ANNA"_s, 1},
        {"ANNA due volte", {u"77"_s, u"77"_s}, u"ANNA"_s, 0},
        {"due sconosciuti", {u"78"_s, u"79"_s}, QString(), 2},
        {"tre letture", {u"78"_s, u"79"_s, u"77"_s}, u"ANNA"_s, 2},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        domande.clear();
        FrmPOS f;
        f.show();
        // What the screen said while each answer was shown.
        QList<bool> verificaDuranteRisposta;
        impostaMostraDomanda([&](const RichiestaDomanda &r) {
            domande << r.domanda;
            verificaDuranteRisposta << visibile(f, u"lblVerifica"_s);
            return int16_t(0);
        });
        for (const QString &l : c.letture)
            f.lettoreBadge()->immetti(l);
        // The reads were taken while the first was being checked.
        EXPECT_TRUE(f.verificaBadgeInCorso());
        EXPECT_TRUE(visibile(f, u"lblVerifica"_s));
        EXPECT_EQ(w<QLabel>(f, u"lblVerifica"_s)->text(), u"Verifica del badge in corso…"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.verificaBadgeInCorso(); }, 10000));
        EXPECT_FALSE(visibile(f, u"lblVerifica"_s));
        EXPECT_EQ(f.operatore(), c.operatore);
        EXPECT_EQ(domande.count(u"ATTENZIONE: OPERATORE NON RICONOSCIUTO"_s), c.nonRiconosciuti);
        // "Checking" stays only while another read waits behind the answer.
        for (qsizetype i = 0; i < verificaDuranteRisposta.size(); ++i)
            EXPECT_EQ(verificaDuranteRisposta[i], i + 1 < c.letture.size()) << i;
        EXPECT_EQ(visibile(f, u"fraBadge"_s), c.operatore.isEmpty());
    }
}

TZ_INSTANTIATE_DB_TEST(FrmPOSDb);
