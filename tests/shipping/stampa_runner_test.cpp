#include "core/settings.h"
#include "reports/packinglist/actpldorvap.h"
#include "reports/packinglist/actpldorvapd.h"
#include "reports/packinglist/actpllumaro.h"
#include "reports/packinglist/actpldorvadorva.h"
#include "reports/packinglist/registrazionepl.h"
#include "core/formregistry.h"
#include "reports/packinglist/minimopl.h"
#include "shipping/packinglist/stampa/controllipl.h"
#include "shipping/packinglist/stampa/runnerpl.h"
#include "stampatest.h"
#include "support/rigaguasta.h"

#include "../reports/fixturepl.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimeZone>

#include <optional>

namespace tz::pl {
namespace {

using namespace Qt::StringLiterals;
using test::LayoutFintoPL;

class RunnerPLTest : public test::StampaDbTest {
protected:
    QString portale() const { return m_folder->file(u"portale/"_s); }
};

TEST_P(RunnerPLTest, PdfCopiesAndThePortalLog)
{
    const Amount id = lista(u"123"_s, u"2024"_s, u"2400001"_s, {1, 2});
    const struct {
        const char *caso;
        bool cartellaPortale; // the PKL folder exists
        bool logp;            // [Portale] logp set
        bool mail;            // chkPDFMail ticked
        const char *uscita;
        QStringList chiamate;  // outputs asked, "pdf:<file name>"
        bool voceLog;          // a section for the list in the log
        bool datiRifiutati;    // the database refuses the layout's query
        bool logInCartellaMancante = false; // logp names a file in a folder that does not exist
        bool datiSenzaRighe = false;        // the layout's rows leave every piece out (scrap detail)
    } casi[] = {
        {"portal copy written", true, true, false, "pdf", {u"pdf:2024-000123C.pdf"_s}, false, false},
        {"portal folder missing: message and log", false, true, false, "pdf", {u"pdf:2024-000123C.pdf"_s}, true, false},
        {"portal folder missing, no log path", false, false, false, "pdf", {u"pdf:2024-000123C.pdf"_s}, false, false},
        {"mail copy then preview", true, true, true, "", {u"pdf:mail.pdf"_s, u"preview"_s}, true, false},
        {"pdf run with mail goes to the mail file", true, true, true, "pdf", {u"pdf:mail.pdf"_s, u"preview"_s}, true,
         false},
        {"print run: preview only", true, true, false, "", {u"preview"_s}, false, false},
        {"layout's data refused: no copy, logged", true, true, false, "pdf", {}, true, true},
        // The portal would never hear of the missing copy: said.
        {"log that cannot be written is said", true, true, false, "pdf", {}, false, true, true},
        // A list of scrap pieces printed with the scrap detail: a blank page
        // would go out as the list, and over its portal copy.
        {"layout's rows all left out: no copy, logged", true, true, false, "pdf", {}, true, false, false, true},
        {"layout's rows all left out: no preview", true, true, false, "", {}, false, false, false, true},
    };
    const auto datiBuoni = servizi.sorgenteDati;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        QDir(portale()).removeRecursively();
        if (c.cartellaPortale)
            QDir().mkpath(portale());
        QFile::remove(m_folder->file(u"portale.log"_s));
        const QString logp = c.logInCartellaMancante ? m_folder->file(u"manca/portale.log"_s)
                             : c.logp                ? m_folder->file(u"portale.log"_s)
                                                     : QString();
        m_folder->write(u"zerirad.ini"_s, ("[Portale]\r\nPKL=" + portale().toUtf8() + "\r\nlogp=" + logp.toUtf8() +
                                           "\r\n"));
        sink.calls.clear();
        prompt.shown.clear();
        servizi.sorgenteDati = datiBuoni;
        if (c.datiRifiutati)
            servizi.sorgenteDati = [](const QString &, const ControlliPL &, const Amount &) {
                rpt::DataControl d;
                d.source = u"SELECT NESSUNA_COLONNA FROM KQ02_Pezze"_s;
                return d;
            };
        if (c.datiSenzaRighe)
            servizi.sorgenteDati = [](const QString &, const ControlliPL &, const Amount &lista) {
                rpt::DataControl d;
                d.source = u"SELECT KQ02_COD_PROG, KQ02_NUMPEZCLI FROM KQ02_Pezze WHERE KQ02_NUM_PACKL_KQ04 = ? "
                           "AND KQ02_COD_PROG >= 9000"_s;
                d.params = {DbValue(lista)};
                return d;
            };
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(2);
        f.par.pdfalt = u"C"_s;
        f.setBox(u"chkPDFMail"_s, c.mail ? 1 : 0);
        f.par.txtPDFMail = m_folder->file(u"mail.pdf"_s);
        LayoutFintoPL l;
        EXPECT_EQ(ConfiguraReportPL(id, l, {}, QString::fromLatin1(c.uscita), f, servizi), u""_s);
        QStringList chiamate;
        for (const auto &k : sink.calls)
            chiamate << (k.kind == u"pdf" ? u"pdf:"_s + QFileInfo(k.path).fileName() : k.kind);
        EXPECT_EQ(chiamate, c.chiamate);
        EXPECT_EQ(f.par.txtPdfPortale, portale() + u"2024-000123C.pdf"_s);
        const QString sezione = NullInTesto(id);
        const QString logFile = m_folder->file(u"portale.log"_s);
        EXPECT_EQ(!LeggiIni(logFile, sezione, u"file"_s).isEmpty(), c.voceLog);
        if (c.voceLog) {
            EXPECT_EQ(LeggiIni(logFile, sezione, u"file"_s), f.par.txtPdfPortale);
            EXPECT_EQ(LeggiIni(logFile, sezione, u"utente"_s), u"tester"_s);
            // The time as the system writes it, without the time zone.
            const QString ora = LeggiIni(logFile, sezione, u"ora"_s);
            EXPECT_FALSE(ora.isEmpty());
            EXPECT_FALSE(ora.contains(QTimeZone::systemTimeZone().abbreviation(QDateTime::currentDateTime())))
                << ora.toStdString();
        }
        if (!c.cartellaPortale && !c.mail) {
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile scrivere il PDF "_s + portale()))
                << prompt.lastMessage().toStdString();
        }
        EXPECT_EQ(prompt.lastMessage().startsWith(u"Impossibile registrare nel log del portale "_s + logp),
                  c.logInCartellaMancante)
            << prompt.lastMessage().toStdString();
    }
}

// The portal copy's name before the run, from the list's own row: a list
// not yet dated takes the year of the day it is printed, as its heading
// does, never the name another list left behind.
TEST_P(RunnerPLTest, PortalNameOfAListWithoutDate)
{
    const Amount id = lista(u"123"_s, u"2024"_s, u"2400001"_s, {1});
    Transaction tx(conn());
    ASSERT_TRUE(tx.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_DATA = NULL WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {id}));
    ASSERT_TRUE(tx.commit());
    QDir().mkpath(portale());
    m_folder->write(u"zerirad.ini"_s, "[Portale]\r\nPKL=" + portale().toUtf8() + "\r\n");
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(2);
    f.par.txtPdfPortale = portale() + u"2023-000044.pdf"_s;
    LayoutFintoPL l;
    l.env.now = [] { return QDateTime(QDate(2026, 1, 7), QTime(10, 0)); };
    EXPECT_EQ(ConfiguraReportPL(id, l, {}, u"pdf"_s, f, servizi), u""_s);
    ASSERT_EQ(sink.calls.size(), 1);
    EXPECT_EQ(sink.calls.front().path, portale() + u"2026-000123.pdf"_s);
    EXPECT_EQ(f.par.txtPdfPortale, portale() + u"2026-000123.pdf"_s);
}

// Pieces that cannot be read are said and nothing is printed: a list that
// could not be read is not a list without pieces. A portal run logs the
// list as missing, as a failed run does.
TEST_P(RunnerPLTest, PiecesThatCannotBeReadAreSaidAndNothingIsPrinted)
{
    const Amount id = lista(u"123"_s, u"2024"_s, u"2400001"_s, {1, 2});
    QDir().mkpath(portale());
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO ASSENTE"_s));
    for (const char *uscita : {"", "pdf"}) {
        SCOPED_TRACE(uscita);
        const QString logFile = m_folder->file(u"portale.log"_s);
        QFile::remove(logFile);
        m_folder->write(u"zerirad.ini"_s, "[Portale]\r\nPKL=" + portale().toUtf8() + "\r\nlogp=" + logFile.toUtf8() + "\r\n");
        sink.calls.clear();
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(2);
        LayoutFintoPL l;
        ConfiguraReportPL(id, l, {}, QString::fromLatin1(uscita), f, servizi);
        EXPECT_TRUE(sink.calls.empty());
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere le pezze del packing list"_s))
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(!LeggiIni(logFile, NullInTesto(id), u"file"_s).isEmpty(), *uscita != 0);
    }
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE ASSENTE RENAME TO KQ02_PEZZE"_s));
}

// The list's own row that cannot be read, once its pieces were: said as a
// failed read and nothing printed, never a copy under an empty name (which
// told the clerk only that the PDF could not be written). A portal run logs
// the list as missing, as a failed run does.
TEST_P(RunnerPLTest, AListRowThatCannotBeReadIsSaidAndNothingIsPrinted)
{
    const Amount id = lista(u"123"_s, u"2024"_s, u"2400001"_s, {1, 2});
    QDir().mkpath(portale());
    const auto datiBuoni = servizi.sorgenteDati;
    for (const char *uscita : {"", "pdf"}) {
        SCOPED_TRACE(uscita);
        const QString logFile = m_folder->file(u"portale.log"_s);
        QFile::remove(logFile);
        m_folder->write(u"zerirad.ini"_s, "[Portale]\r\nPKL=" + portale().toUtf8() + "\r\nlogp=" + logFile.toUtf8() + "\r\n");
        sink.calls.clear();
        prompt.shown.clear();
        // The row breaks between the read of the pieces and that of the name.
        std::optional<test::RigaGuasta> guasta;
        servizi.sorgenteDati = [&](const QString &modo, const ControlliPL &c, const Amount &lista) {
            guasta.emplace(conn(), u"KQ04_PACKINGLIST"_s, u"KQ04_DATA"_s, u"1 = 1"_s, test::RigaGuasta::Tipo::Data);
            return datiBuoni(modo, c, lista);
        };
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(2);
        LayoutFintoPL l;
        ConfiguraReportPL(id, l, {}, QString::fromLatin1(uscita), f, servizi);
        guasta.reset();
        EXPECT_TRUE(sink.calls.empty());
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere il packing list"_s))
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(LeggiIni(logFile, NullInTesto(id), u"utente"_s).isEmpty(), *uscita == 0);
    }
    servizi.sorgenteDati = datiBuoni;
}

// A list not yet dated, printed by a layout whose heading finds no date of
// the list to name the copy by (the compact, the minimal, the defect, the
// Drux, the full and the signed lists): the name the runner gave from the list's own row stands,
// never an earlier list's, the copy is written under it and the portal log
// does not report it missing.
TEST_P(RunnerPLTest, AListWithoutDateKeepsThePortalNameTheRunnerGave)
{
    using Crea = std::function<std::unique_ptr<rpt::Report>()>;
    const std::tuple<const char *, Crea, const char *> layout[] = {
        {"compatta", [] { return std::make_unique<reports::packinglist::ActPLDorvaP>(); }, ""},
        {"minima", [] { return std::make_unique<reports::packinglist::ActPLDorvaP3>(); }, ""},
        {"pulito + difetti", [] { return std::make_unique<reports::packinglist::ActPLDorvaPD>(); }, "D"},
        {"Drux", [] { return std::make_unique<reports::packinglist::ActPLLumaro>(); }, ""},
        {"completa", [] { return std::make_unique<reports::packinglist::ActPLDorvaDorva>(); }, ""},
        {"firma", [] {
             reports::packinglist::registerPackingListLayouts();
             return FormRegistry::instance().createLayout(u"actPLMorlo"_s);
         }, ""},
    };
    const Amount id = lista(u"123"_s, u"2024"_s, u"2400001"_s, {1});
    Transaction tx(conn());
    ASSERT_TRUE(tx.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_DATA = NULL WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {id}));
    ASSERT_TRUE(tx.commit());
    QDir().mkpath(portale());
    const QString logFile = m_folder->file(u"portale.log"_s);
    m_folder->write(u"zerirad.ini"_s, "[Portale]\r\nPKL=" + portale().toUtf8() + "\r\nlogp=" + logFile.toUtf8() + "\r\n");
    servizi.sorgenteDati = nullptr;
    const QString copia = portale() + u"2026-000123.pdf"_s;
    for (const auto &[nome, crea, modo] : layout) {
        SCOPED_TRACE(nome);
        QFile::remove(copia);
        QFile::remove(logFile);
        sink.calls.clear();
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(2);
        f.par.txtPdfPortale = portale() + u"2023-000044.pdf"_s;
        const std::unique_ptr<rpt::Report> l = crea();
        l->env.now = [] { return QDateTime(QDate(2026, 1, 7), QTime(10, 0)); };
        EXPECT_EQ(ConfiguraReportPL(id, *l, QString::fromLatin1(modo), u"pdf"_s, f, servizi), u""_s);
        ASSERT_EQ(sink.calls.size(), 1u) << prompt.lastMessage().toStdString();
        EXPECT_EQ(sink.calls.front().path, copia);
        EXPECT_TRUE(QFile::exists(copia));
        EXPECT_EQ(f.par.txtPdfPortale, copia);
        // No entry at all: one with an empty file name is a copy reported missing.
        for (const char *chiave : {"file", "utente"})
            EXPECT_TRUE(LeggiIni(logFile, NullInTesto(id), QString::fromLatin1(chiave)).isEmpty()) << chiave;
    }
}

// The compact list on the stored tables: the customer's language, its own
// numbering and its logo are read from its parameters by the customer code
// of the work order, on both engines.
TEST_P(RunnerPLTest, CompactListReadsTheCustomerParameters)
{
    const Amount id = lista(u"45"_s, u"2024"_s, u"2400001"_s, {1, 2});
    QImage immagine(24, 4, QImage::Format_RGB32);
    immagine.fill(Qt::red);
    const QString logo = m_folder->file(u"cliente.jpg"_s);
    ASSERT_TRUE(immagine.save(logo, "PNG"));
    const struct {
        const char *numerazione;
        QStringList pezze;
        bool logoCliente;
    } casi[] = {
        {"C", {"000000101", "000000102"}, true},
        {"", {"1-1", "1-2"}, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numerazione);
        Transaction tx(conn());
        ASSERT_TRUE(tx.exec(u"DELETE FROM KQ12_CLINORM"_s));
        ASSERT_TRUE(tx.commit());
        scrivi(u"KQ12_CLINORM"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)},
                                    {u"KQ12_LINGUA"_s, u"3"_s},
                                    {u"KQ12_NUMCOMP"_s, QString::fromLatin1(c.numerazione)},
                                    {u"KQ12_LOGOPL"_s, c.logoCliente ? logo : QString()}});
        servizi.sorgenteDati = nullptr;
        sink.calls.clear();
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(2);
        reports::packinglist::ActPLDorvaP l;
        ConfiguraReportPL(id, l, {}, {}, f, servizi);
        const rpt::Document *doc = sink.last(u"preview"_s);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(rpt::texts(*doc, u"LBLPEZZA"_s), c.pezze);
        EXPECT_EQ(rpt::texts(*doc, u"lbltesta"_s).value(0), u"KONTROLLE BERICHT (PACKING LIST)"_s);
        EXPECT_EQ(rpt::texts(*doc, u"flddata"_s).value(0), u"05/03/2024"_s);
        EXPECT_EQ(rpt::texts(*doc, u"Field45"_s).value(0), u"45"_s);
        if (c.logoCliente) {
            const auto immagini = rpt::itemsOf(*doc, u"Image1"_s);
            ASSERT_EQ(immagini.size(), 1u);
            EXPECT_EQ(immagini.front()->image.width(), 24);
        }
    }
}

// A list whose own row cannot be read, or whose stored date is no date (a
// text only SQLite keeps), never takes the name another list left behind:
// its copy is never written over that list's. With its date unreadable it
// still names the copy by its own number.
TEST_P(RunnerPLTest, AListWithoutAUsableRowTakesNoEarlierName)
{
    const struct {
        const char *caso;
        const char *guasto;
        bool soloSQLite;
        const char *copiaFinisce; // the one copy written, by the end of its name; nullptr: any
    } casi[] = {
        {"riga mancante", "DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?", false, nullptr},
        {"data illeggibile", "UPDATE KQ04_PACKINGLIST SET KQ04_DATA = 'non datata' WHERE KQ04_NUM_PACKL_KQ02 = ?",
         true, "-000123.pdf"},
    };
    QDir().mkpath(portale());
    m_folder->write(u"zerirad.ini"_s, "[Portale]\r\nPKL=" + portale().toUtf8() + "\r\n");
    const QString altra = portale() + u"2023-000044.pdf"_s;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        if (c.soloSQLite && engine() != Engine::SQLite)
            continue;
        for (const char *tabella : {"DELETE FROM KQ02_PEZZE", "DELETE FROM KQ04_PACKINGLIST"})
            ASSERT_TRUE(Query(conn()).exec(QString::fromLatin1(tabella)));
        const Amount id = lista(u"123"_s, u"2024"_s, u"2400001"_s, {1});
        Transaction tx(conn());
        ASSERT_TRUE(tx.exec(QString::fromLatin1(c.guasto), {id}));
        ASSERT_TRUE(tx.commit());
        sink.calls.clear();
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(2);
        f.par.txtPdfPortale = altra;
        LayoutFintoPL l;
        ConfiguraReportPL(id, l, {}, u"pdf"_s, f, servizi);
        for (const auto &k : sink.calls)
            EXPECT_NE(k.path, altra);
        EXPECT_NE(f.par.txtPdfPortale, altra);
        EXPECT_FALSE(QFile::exists(altra));
        if (c.copiaFinisce) {
            ASSERT_EQ(sink.calls.size(), 1u);
            EXPECT_TRUE(sink.calls.front().path.endsWith(QString::fromLatin1(c.copiaFinisce)))
                << sink.calls.front().path.toStdString();
        }
    }
}

// The workstation's settings stand but cannot be read: the portal folder
// is unknown, so the portal run writes no copy (it went to the program
// folder under the bare name, and the portal never had it) and says why;
// the preview and the mail copy, which need no portal folder, go as ever.
// The portal log that would report the missing copy cannot be known
// either: a run that would log it says it did not.
TEST_P(RunnerPLTest, PortalSettingsThatCannotBeReadWriteNoCopy)
{
    const Amount id = lista(u"123"_s, u"2024"_s, u"2400001"_s, {1, 2});
    const struct {
        const char *uscita;
        bool mail;
        QStringList chiamate;
        bool detto;
        bool logDetto; // the log not written is said
    } casi[] = {
        {"pdf", false, {}, true, false},
        {"", false, {u"preview"_s}, false, false},
        {"pdf", true, {u"pdf:mail.pdf"_s, u"preview"_s}, false, true},
    };
    const QString ini = m_folder->path() + u"/zerirad.ini"_s;
    QFile::remove(ini);
    ASSERT_TRUE(QDir().mkpath(ini)); // stands, and cannot be read
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.uscita) + " " + std::to_string(c.mail));
        sink.calls.clear();
        prompt.shown.clear();
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(2);
        f.setBox(u"chkPDFMail"_s, c.mail ? 1 : 0);
        f.par.txtPDFMail = m_folder->file(u"mail.pdf"_s);
        LayoutFintoPL l;
        ConfiguraReportPL(id, l, {}, QString::fromLatin1(c.uscita), f, servizi);
        QStringList chiamate;
        for (const auto &k : sink.calls)
            chiamate << (k.kind == u"pdf" ? u"pdf:"_s + QFileInfo(k.path).fileName() : k.kind);
        EXPECT_EQ(chiamate, c.chiamate);
        EXPECT_EQ(prompt.messages().contains(u"Lettura delle impostazioni della postazione zerirad.ini, [Portale] PKL, "
                                             "non riuscita: la copia del packing list per il portale non è stata "
                                             "scritta."_s),
                  c.detto)
            << prompt.messages().join(u" | "_s).toStdString();
        EXPECT_EQ(prompt.messages().contains(u"Lettura delle impostazioni della postazione zerirad.ini, [Portale] logp, "
                                             "non riuscita: la copia mancante del packing list per il portale non è "
                                             "stata registrata nel log del portale."_s),
                  c.logDetto)
            << prompt.messages().join(u" | "_s).toStdString();
    }
    ASSERT_TRUE(QDir(ini).removeRecursively());
}

TEST_P(RunnerPLTest, AListWithoutPiecesShowsAndWritesNothing)
{
    const Amount id = lista(u"7"_s, u"2024"_s, u"2400001"_s, {});
    m_folder->write(u"zerirad.ini"_s, "[Portale]\r\nlogp=" + m_folder->file(u"portale.log"_s).toUtf8() +
                                           "\r\n[PL]\r\nPLIMBWJ=S\r\n");
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(3);
    f.setCampo(15, u"corriere"_s);
    f.setBox(u"chkLPIMBb"_s, 1);
    LayoutFintoPL l;
    ConfiguraReportPL(id, l, {}, u"pdf"_s, f, servizi);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(imballi.isEmpty());
    EXPECT_FALSE(QFile::exists(m_folder->file(u"portale.log"_s)));
}

TEST_P(RunnerPLTest, PackingDataAndPackagingNote)
{
    const Amount id = lista(u"8"_s, u"2024"_s, u"2400001"_s, {1});
    const struct {
        const char *caso;
        const char *plimbwj;
        int tab;
        QList<std::pair<int, QString>> campi;
        QList<Answer> risposte;
        QStringList imballi;
        QStringList messaggi;
        QString dopo15; // txtCampo(15) afterwards
        bool archivio = false; // stored by the composition's own routine, not the stand-ins
        bool eliminata = false; // another workstation deletes the list while the question is open
        bool illeggibile = false; // zerirad.ini stands but cannot be read
    } casi[] = {
        {"new list: stored without a question", "S", 2, {{70, u"Milano"_s}, {73, u"01/04/2024"_s}}, {},
         {u"2:Milano||01/04/2024|"_s}, {}, u""_s},
        {"new list: a date alone stores nothing", "S", 2, {{73, u"01/04/2024"_s}}, {}, {}, {}, u""_s},
        {"reprint: asked, Yes stores and empties", "S", 3, {{14, u"Roma"_s}, {15, u"BRT"_s}, {17, u"02/04"_s}},
         {Answer::Yes}, {u"1:Roma|BRT|02/04|"_s}, {u"Vuoi aggiornare i dati per l'imballo"_s}, u""_s},
        {"reprint: No keeps the fields", "S", 3, {{15, u"BRT"_s}}, {Answer::No}, {},
         {u"Vuoi aggiornare i dati per l'imballo"_s}, u"BRT"_s},
        {"reprint: destination alone asks nothing", "S", 3, {{14, u"Roma"_s}}, {}, {}, {}, u""_s},
        {"not S: nothing stored, nothing asked", "", 3, {{15, u"BRT"_s}}, {}, {}, {}, u"BRT"_s},
        // Unread, the key would pass for one that keeps no packing data:
        // what was typed would be dropped without a word.
        {"settings that cannot be read: said, nothing stored", "S", 3, {{15, u"BRT"_s}}, {}, {},
         {u"Lettura delle impostazioni della postazione zerirad.ini, [PL] PLIMBWJ, non riuscita: i dati per "
          "l'imballo non sono stati salvati."_s},
         u"BRT"_s, false, false, true},
        {"new list, settings that cannot be read: said, nothing stored", "S", 2, {{70, u"Milano"_s}}, {}, {},
         {u"Lettura delle impostazioni della postazione zerirad.ini, [PL] PLIMBWJ, non riuscita: i dati per "
          "l'imballo non sono stati salvati."_s},
         u""_s, false, false, true},
        // The list refuses a carrier longer than it keeps: said, and the
        // fields keep what was typed.
        {"reprint: a refused store keeps the fields", "S", 3, {{14, u"Roma"_s}, {15, QString(101, u'B')}},
         {Answer::Yes, Answer::No}, {},
         {u"Vuoi aggiornare i dati per l'imballo"_s, u"Vuoi inviare il PL all'imballo?"_s,
          u"Errore nel salvataggio dei dati per l'imballo."_s},
         QString(101, u'B'), true},
        {"reprint: a store that succeeds empties them", "S", 3, {{14, u"Roma"_s}, {15, u"BRT"_s}},
         {Answer::Yes, Answer::No}, {},
         {u"Vuoi aggiornare i dati per l'imballo"_s, u"Vuoi inviare il PL all'imballo?"_s}, u""_s, true},
        // Last: the list is gone afterwards.
        {"reprint: the list deleted while asked is said, the fields kept", "S", 3, {{14, u"Roma"_s}, {15, u"BRT"_s}},
         {Answer::Yes}, {},
         {u"Vuoi aggiornare i dati per l'imballo"_s,
          u"Il packing list è stato eliminato da un'altra postazione mentre si rispondeva: i dati per l'imballo non "
          "sono stati salvati."_s},
         u"BRT"_s, false, true},
    };
    const auto imballoFinto = servizi.aggiornaPlImb;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        servizi.aggiornaPlImb = c.archivio ? nullptr : imballoFinto;
        m_folder->write(u"zerirad.ini"_s, QByteArray("[PL]\r\nPLIMBWJ=") + c.plimbwj + "\r\n");
        if (c.illeggibile) {
            QFile::remove(m_folder->path() + u"/zerirad.ini"_s);
            ASSERT_TRUE(QDir().mkpath(m_folder->path() + u"/zerirad.ini"_s)); // stands, and cannot be read
        }
        imballi.clear();
        prompt.shown.clear();
        for (Answer a : c.risposte)
            prompt.answer(a);
        if (c.eliminata) {
            servizi.aggiornaPlImb = nullptr;
            prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
                prompt.whileShown = nullptr;
                ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                                               {DbValue(id)}));
            };
        }
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(c.tab);
        for (const auto &[n, t] : c.campi)
            f.setCampo(n, t);
        LayoutFintoPL l;
        ConfiguraReportPL(id, l, {}, {}, f, servizi);
        if (c.illeggibile) {
            ASSERT_TRUE(QDir(m_folder->path() + u"/zerirad.ini"_s).removeRecursively());
        }
        EXPECT_EQ(imballi, c.imballi);
        // A refusal's message ends with the engine's own reason.
        QStringList messaggi;
        for (const QString &m : prompt.messages())
            messaggi << m.section(u" ("_s, 0, 0);
        EXPECT_EQ(messaggi, c.messaggi);
        EXPECT_EQ(f.campo(15), c.dopo15);
        // The shipping date stays typed when the other packing fields are emptied.
        for (const auto &[n, t] : c.campi)
            if (n == 17) {
                EXPECT_EQ(f.campo(17), t);
            }
        if (c.archivio) {
            EXPECT_EQ(f.campo(14), c.dopo15.isEmpty() ? QString() : u"Roma"_s);
            Query q(conn());
            ASSERT_TRUE(q.exec(u"SELECT KQ04_CORRIEREIMB FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
                               {DbValue(id)}) &&
                        q.next());
            EXPECT_EQ(NullInTesto(q.value(0)), c.dopo15.isEmpty() ? u"BRT"_s : QString());
        }
    }
    servizi.aggiornaPlImb = imballoFinto;
    // The packaging note: not built yet, said once per list in a row.
    m_folder->write(u"zerirad.ini"_s, "");
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(2);
    f.setBox(u"chkLPIMB"_s, 1);
    prompt.shown.clear();
    for (int volta = 0; volta < 2; ++volta) {
        LayoutFintoPL l;
        ConfiguraReportPL(id, l, {}, {}, f, servizi);
    }
    EXPECT_EQ(prompt.messages(), QStringList{u"Layout actPLImb non ancora disponibile"_s});
    EXPECT_EQ(f.testo(u"lblultimo"_s), NullInTesto(id));
}

TEST_P(RunnerPLTest, DemoStageSummarisesThePieceNotes)
{
    const Amount id = lista(u"9"_s, u"2024"_s, u"2400001"_s, {1, 2, 3});
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ? WHERE KQ02_COD_PROG = ?"_s, {u" macchia  "_s, Amount(1)}, conn()));
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ? WHERE KQ02_COD_PROG = ?"_s, {u"   "_s, Amount(2)}, conn()));
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_LINGUA2 = ?"_s, {u"2"_s}, conn()));
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(3);
    f.selezionaOpstb(0);
    f.setBox(u"OpFct2b"_s, 1);
    LayoutFintoPL l;
    l.sectionNamed(u"GroupFooter1"_s).addField(u"RNP1"_s, {0, 0, 5000, 200}).visible = false;
    ConfiguraReportPL(id, l, {}, {}, f, servizi);
    // The comment as stored, its blanks included.
    EXPECT_EQ(f.par.txtNotePezze, u"101 -  macchia  \r"_s);
    EXPECT_EQ(f.par.cmbLingua.nuova, 2);
    EXPECT_EQ(f.par.cmbLingua.ristampa, 2);
    EXPECT_EQ(l.tryGet(u"RNP1"_s, u"Height"_s).toInt(), 280);
    EXPECT_EQ(l.sectionNamed(u"GroupFooter1"_s).height, 580);

    // The work order's language picks the entry of both language boxes;
    // a number past the last entry leaves them as they were.
    const struct {
        DbValue lingua2;
        int attesa;
    } lingue[] = {{DbValue(), 0}, {DbValue(u"x"_s), 0}, {DbValue(u"5"_s), 5}, {DbValue(u"6"_s), 3}};
    for (const auto &c : lingue) {
        SCOPED_TRACE(NullInTesto(c.lingua2).toStdString());
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_LINGUA2 = ?"_s, {c.lingua2}, conn()));
        f.par.cmbLingua = {3, 3};
        LayoutFintoPL altro;
        ConfiguraReportPL(id, altro, {}, {}, f, servizi);
        EXPECT_EQ(f.par.cmbLingua.nuova, c.attesa);
        EXPECT_EQ(f.par.cmbLingua.ristampa, c.attesa);
    }

    // A piece of the list whose work order is gone comes first on both
    // engines: its note heads the summary and its empty language is the one
    // both boxes take.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_LINGUA2 = ?"_s, {u"2"_s}, conn()));
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400099"_s}, {u"KQ02_COD_PROG"_s, Amount(7)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(999)}, {u"KQ02_COMMENTO"_s, u"buco"_s},
                             {u"KQ02_NUM_PACKL_KQ04"_s, id}});
    f.par.cmbLingua = {3, 3};
    LayoutFintoPL orfana;
    ConfiguraReportPL(id, orfana, {}, {}, f, servizi);
    EXPECT_EQ(f.par.txtNotePezze, u"999 - buco\r101 -  macchia  \r"_s);
    EXPECT_EQ(f.par.cmbLingua.nuova, 0);
    EXPECT_EQ(f.par.cmbLingua.ristampa, 0);

    // That piece keeping its work order's code with the blank an importer
    // leaves after it is the work order's: in its place, with its language.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ? WHERE KQ02_NUM_PEZZA = ?"_s,
                          {u"2400001 "_s, Amount(999)}, conn()));
    f.par.cmbLingua = {3, 3};
    LayoutFintoPL conSpazio;
    ConfiguraReportPL(id, conSpazio, {}, {}, f, servizi);
    EXPECT_EQ(f.par.txtNotePezze, u"101 -  macchia  \r999 - buco\r"_s);
    EXPECT_EQ(f.par.cmbLingua.nuova, 2);
    EXPECT_EQ(f.par.cmbLingua.ristampa, 2);

    // Stored without a progressive, it comes first among its work order's
    // pieces on both engines, as the list's rows give it.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = NULL WHERE KQ02_NUM_PEZZA = ?"_s, {Amount(999)},
                          conn()));
    LayoutFintoPL senzaProgressivo;
    ConfiguraReportPL(id, senzaProgressivo, {}, {}, f, servizi);
    EXPECT_EQ(f.par.txtNotePezze, u"999 - buco\r101 -  macchia  \r"_s);
}

TEST_P(RunnerPLTest, PackagingNoteRows)
{
    const Amount id = lista(u"8"_s, u"2024"_s, u"2400001"_s, {1, 2});
    const Amount altra = lista(u"9"_s, u"2024"_s, u"2400001"_s, {3});
    lista(u"10"_s, u"2024"_s, u"2400002"_s, {4});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400001"_s}, {u"KQ02_COD_PROG"_s, Amount(5)}}); // on no list
    ASSERT_FALSE(altra.isZero());
    const struct {
        bool wj;
        QStringList righe; // progressive:list number
    } casi[] = {
        {true, {u"1:8"_s, u"2:8"_s}},
        {false, {u"1:8"_s, u"2:8"_s, u"5:"_s}},
    };
    for (const auto &c : casi) {
        const rpt::DataControl d = datiNotaImballoPL(id, c.wj);
        Query q(conn());
        ASSERT_TRUE(q.exec(d.source, d.params)) << q.lastError().toStdString();
        QStringList righe;
        while (q.next())
            righe << NullInTesto(q.value(u"KQ02_COD_PROG"_s)) + u':' + NullInTesto(q.value(u"KQ04_NUMERO"_s));
        righe.sort();
        EXPECT_EQ(righe, c.righe) << c.wj;
    }
}

// The note's rows come in print order: a work order's free pieces after the
// list's own, whichever of its pieces keep the one blank an importer leaves
// after the code. Free pieces first would head the note with a piece on no
// list: its count 0 and the list's pieces under "NON SPEDIRE".
TEST_P(RunnerPLTest, PackagingNoteRowsListFirstInEitherSpelling)
{
    const struct {
        const char *dispoLista, *dispoLibera;
    } casi[] = {
        {"2400003 ", "2400003"},
        {"2400004", "2400004 "},
    };
    int numero = 20;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispoLista);
        const Amount id = lista(QString::number(++numero), u"2024"_s, QString::fromLatin1(c.dispoLista), {1, 2});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromLatin1(c.dispoLibera)},
                                 {u"KQ02_COD_PROG"_s, Amount(5)}});
        const rpt::DataControl d = datiNotaImballoPL(id, false);
        Query q(conn());
        ASSERT_TRUE(q.exec(d.source, d.params)) << q.lastError().toStdString();
        QStringList righe;
        while (q.next())
            righe << NullInTesto(q.value(u"KQ02_COD_PROG"_s)) + u':' + NullInTesto(q.value(u"KQ04_NUMERO"_s));
        const QString n = QString::number(numero);
        EXPECT_EQ(righe, (QStringList{u"1:"_s + n, u"2:"_s + n, u"5:"_s}));
    }
}

// A piece of the list stored without a progressive comes first among its
// work order's on both engines, as the list's rows give it, in the note
// with and without the packaging data.
TEST_P(RunnerPLTest, PackagingNoteRowsPieceWithoutProgressiveFirst)
{
    const Amount id = lista(u"30"_s, u"2024"_s, u"2400005"_s, {1, 2});
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = NULL WHERE KQ02_NUMPEZCLI = 'C2'"_s, {}, conn()));
    for (bool wj : {true, false}) {
        SCOPED_TRACE(wj);
        const rpt::DataControl d = datiNotaImballoPL(id, wj);
        Query q(conn());
        ASSERT_TRUE(q.exec(d.source, d.params)) << q.lastError().toStdString();
        QStringList righe;
        while (q.next())
            righe << NullInTesto(q.value(u"KQ02_NUMPEZCLI"_s));
        EXPECT_EQ(righe, (QStringList{u"C2"_s, u"C1"_s}));
    }
}

TZ_INSTANTIATE_DB_TEST(RunnerPLTest);

} // namespace
} // namespace tz::pl
