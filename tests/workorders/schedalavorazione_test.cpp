// The processing sheet of the work-order form: its price-list lines, its
// print, its copy for the customer's portal and its printed mark, and the
// sheet's PDF opened with "v".
#include "core/formregistry.h"
#include "platform/shell.h"
#include "lateralitest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <thread>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class SchedaLavorazioneTest : public LateraliDispoTest {};

TEST_P(SchedaLavorazioneTest, TheSheetPdfOpensThroughTheShellOrIsToldMissing)
{
    // A temporary folder of this test's own: the sheet's file is one per user
    // and order, and the other engine's run of this test writes, shows and
    // deletes the same name at the same time.
    QTemporaryDir temporanea;
    ASSERT_TRUE(temporanea.isValid());
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporanea.path()));
    const auto ripristina = qScopeGuard([&] {
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
    });
    RecordingShellService shell;
    // No portal folder: the sheet is written for this order in the temporary folder.
    zerirad("");
    QStringList lavori;
    bool scrive = true;
    g.stampaReport = [&](const QString &layout, const QString &, const Params &p, const QStringList &a) {
        EXPECT_EQ(layout, u"ActSchedaLav"_s);
        EXPECT_EQ(p, ArchivioDispo::parametriSchedaLavorazione(u"2601000"_s));
        lavori << a.join(u' ');
        if (!scrive)
            return false;
        QFile f(a.value(1));
        return f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n") > 0;
    };
    g.Command1();
    ASSERT_EQ(lavori.size(), 1);
    ASSERT_TRUE(lavori[0].startsWith(u"PDF "_s));
    const QString pdf = lavori[0].mid(4);
    EXPECT_TRUE(pdf.startsWith(QDir::tempPath())) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"2601000"_s));
    ASSERT_EQ(shell.calls.size(), 1);
    EXPECT_EQ(shell.calls[0].kind, u"url"_s);
    EXPECT_EQ(QUrl(shell.calls[0].target).toLocalFile(), pdf);

    // The export fails: the file of the earlier "v" is not shown again.
    scrive = false;
    g.Command1();
    EXPECT_EQ(shell.calls.size(), 1);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Il file della scheda di lavorazione non esiste"_s))
        << prompt.lastMessage().toStdString();
    EXPECT_FALSE(QFile::exists(pdf));

    // The portal's copy: opened when there, told when missing, never written here.
    QTemporaryDir portale;
    ASSERT_TRUE(portale.isValid());
    const QString prefisso = portale.path() + u"/SKL_"_s;
    zerirad("[Portale]\r\nSKL=" + prefisso.toUtf8() + "\r\n");
    lavori.clear();
    g.Command1();
    EXPECT_TRUE(lavori.isEmpty());
    EXPECT_EQ(shell.calls.size(), 1);
    EXPECT_TRUE(prompt.lastMessage().contains(QDir::toNativeSeparators(prefisso + u"2601000.pdf"_s)));
    QFile copia(prefisso + u"2601000.pdf"_s);
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.close();
    g.Command1();
    ASSERT_EQ(shell.calls.size(), 2);
    EXPECT_EQ(QUrl(shell.calls[1].target).toLocalFile(), prefisso + u"2601000.pdf"_s);

    // The desktop cannot open it: told.
    shell.succeed = false;
    const qsizetype detti = prompt.shown.size();
    g.Command1();
    EXPECT_EQ(prompt.shown.size(), detti + 1);

    // A zerirad.ini that stands but cannot be read (a folder of that name)
    // may well name the portal: no sheet is written in the temporary folder
    // in place of the portal's copy, nothing is opened, and the form says why.
    shell.succeed = true;
    QFile::remove(m_folder->file(u"zerirad.ini"_s));
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
    lavori.clear();
    const qsizetype aperti = shell.calls.size();
    g.Command1();
    EXPECT_TRUE(lavori.isEmpty());
    EXPECT_EQ(shell.calls.size(), aperti);
    EXPECT_TRUE(prompt.lastMessage().contains(u"zerirad.ini"_s)) << prompt.lastMessage().toStdString();
    ASSERT_TRUE(QDir(m_folder->path()).rmdir(u"zerirad.ini"_s));
}

// A number given outside the form ("Nuova Esterna", another site's) may
// hold a folder separator: the sheet named after it stays in its folder,
// neither written nor removed anywhere else.
TEST_P(SchedaLavorazioneTest, ASheetPdfNamedAfterTheOrderNumberStaysInItsFolder)
{
    QTemporaryDir temporanea, portale;
    ASSERT_TRUE(temporanea.isValid());
    ASSERT_TRUE(portale.isValid());
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporanea.path()));
    const auto ripristina = qScopeGuard([&] {
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
    });
    RecordingShellService shell;
    const QString numero = u"../x/ab"_s;
    scheda(numero, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    g.setCampo(0, numero);
    g.cercaCodice();
    ASSERT_EQ(g.campo(0), numero);
    const struct {
        const char *nome;
        bool conPortale;
        std::function<void()> comando;
        QString cartella;
    } casi[] = {
        {"the portal copy of the processing sheet", true,
         [&] {
             prompt.answer(Answer::Yes); // the PDF copy
             prompt.answer(Answer::No);  // not marked
             g.CmdScheda();
         },
         portale.path()},
        {"the sheet \"v\" opens without a portal", false, [&] { g.Command1(); }, QDir::tempPath()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        zerirad(c.conPortale ? "[Portale]\r\nSKL=" + portale.path().toUtf8() + "/SKL_\r\n" : QByteArray());
        QStringList pdf;
        g.stampaReport = [&](const QString &, const QString &, const Params &, const QStringList &a) {
            if (a.value(0) == u"PDF"_s)
                pdf << a.value(1);
            return true;
        };
        c.comando();
        ASSERT_EQ(pdf.size(), 1);
        EXPECT_EQ(QFileInfo(pdf[0]).absolutePath(), QFileInfo(c.cartella).absoluteFilePath()) << pdf[0].toStdString();
    }
}

// A number kept under both spellings is two orders ("2601003" and an
// importer's "2601003 "): each sheet goes to a file of its own, the portal's
// copy and the one "v" writes alike, the blank before ".pdf"; the order
// without it keeps the name the portal reads.
TEST_P(SchedaLavorazioneTest, EachTwinOrdersSheetPdfHasItsOwnName)
{
    QTemporaryDir portale;
    ASSERT_TRUE(portale.isValid());
    RecordingShellService shell;
    scheda(u"2601003"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    scheda(u"2601003 "_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"13"_s}});
    const QString suffisso = u"-"_s + parteNomeFile(globals().UtenteWindows) + u"-"_s;
    const struct {
        const char *nome;
        QString numero;
        bool conPortale;
        QString file;
    } casi[] = {
        {"the portal copy, the order without the blank", u"2601003"_s, true, u"SKL_2601003.pdf"_s},
        {"the portal copy, the order with the blank", u"2601003 "_s, true, u"SKL_2601003 .pdf"_s},
        {"\"v\" without a portal, the order without the blank", u"2601003"_s, false,
         u"TarnoZT-scheda"_s + suffisso + u"2601003.pdf"_s},
        {"\"v\" without a portal, the order with the blank", u"2601003 "_s, false,
         u"TarnoZT-scheda"_s + suffisso + u"2601003 .pdf"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        zerirad(c.conPortale ? "[Portale]\r\nSKL=" + portale.path().toUtf8() + "/SKL_\r\n" : QByteArray());
        if (c.numero.endsWith(u' '))
            g.apriChiave(c.numero);
        g.setCampo(0, c.numero.trimmed());
        g.cercaCodice();
        ASSERT_EQ(g.campo(1), c.numero.endsWith(u' ') ? u"13"_s : u"12"_s);
        QStringList pdf;
        g.stampaReport = [&](const QString &, const QString &, const Params &, const QStringList &a) {
            if (a.value(0) == u"PDF"_s)
                pdf << a.value(1);
            return true;
        };
        if (c.conPortale) {
            prompt.answer(Answer::Yes); // the PDF copy
            prompt.answer(Answer::No);  // not marked
            g.CmdScheda();
        } else {
            g.Command1();
        }
        ASSERT_EQ(pdf.size(), 1);
        EXPECT_EQ(QFileInfo(pdf[0]).fileName(), c.file);
    }
}

// A zerirad.ini that stands but cannot be read may well name the portal's
// folder: the processing sheet never goes out without the customer's
// portal copy unsaid. Its save comes first and stops it there, naming the
// file (the save cannot tell the section and the certification check
// either): no sheet, no question about marking it.
TEST_P(SchedaLavorazioneTest, TheProcessingSheetSaysThePortalCopyIsNotMadeWhenZeriradCannotBeRead)
{
    QFile::remove(m_folder->file(u"zerirad.ini"_s));
    ASSERT_TRUE(QDir().mkdir(m_folder->file(u"zerirad.ini"_s)));
    const auto ripristina = qScopeGuard([&] { QDir().rmdir(m_folder->file(u"zerirad.ini"_s)); });
    QStringList pdf;
    g.stampaReport = [&](const QString &, const QString &, const Params &, const QStringList &a) {
        if (a.value(0) == u"PDF"_s)
            pdf << a.value(1);
        return true;
    };
    g.CmdScheda();
    EXPECT_TRUE(pdf.isEmpty());
    QStringList testi;
    for (const auto &m : prompt.shown)
        testi << m.text;
    ASSERT_EQ(testi.size(), 1) << testi.join(u'|').toStdString();
    EXPECT_TRUE(testi[0].startsWith(u"Impossibile leggere zerirad.ini"_s)) << testi[0].toStdString();
}

TEST_P(SchedaLavorazioneTest, TheLastOrderHandledIsSetBySaveAndByTheProcessingSheet)
{
    // The processing sheet sets it even when its sheet cannot be shown.
    g.stampaReport = [](const QString &, const QString &, const Params &, const QStringList &) { return false; };
    g.CmdScheda();
    EXPECT_EQ(globals().UltimaDispoGestita, u"2601000"_s);
    // Opened by no station: the station's hand-over stays empty.
    EXPECT_TRUE(globals().DispoConsegnata.isEmpty());
    globals().UltimaDispoGestita.clear();
    g.setCampo(5, u"ART"_s);
    EXPECT_EQ(g.registra(), GestTarno::EsitoSalvataggio::Salvata);
    EXPECT_EQ(globals().UltimaDispoGestita, u"2601000"_s);
    // A refused save leaves it alone.
    globals().UltimaDispoGestita.clear();
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_SALVA = ?"_s, {QDateTime(QDate(2030, 1, 1), QTime(8, 0))}));
    g.setCampo(5, u"ART2"_s);
    EXPECT_EQ(g.registra(), GestTarno::EsitoSalvataggio::Rifiutata);
    EXPECT_TRUE(globals().UltimaDispoGestita.isEmpty());
}

TEST_P(SchedaLavorazioneTest, AProcessingSheetWhoseSaveFailsCopiesNoPriceList)
{
    scrivi(u"KQ14_LAVORAZIONI"_s, {{u"KQ14_CODICE"_s, u"13"_s}, {u"KQ14_CODLAV"_s, u"ALTRO"_s}, {u"KQ14_PREZZO"_s, Amount(9)}});
    const struct {
        const char *nome;
        std::function<void(GestTarno &)> prima;
    } casi[] = {
        {"another workstation saved meanwhile",
         [&](GestTarno &) {
             ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_SALVA = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                   {QDateTime(QDate(2026, 2, 3), QTime(10, 0, 0)), u"2601000"_s}, conn()));
         }},
        {"a price that does not read", [](GestTarno &h) { h.digitaCampo(48, u"abc"_s); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '12'"_s, {}, conn()));
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ05_PROVE"_s, {}, conn()));
        GestTarno h{QString()};
        h.apri();
        h.setCampo(0, u"2601000"_s);
        h.cercaCodice();
        QStringList aperti;
        h.stampaReport = [&](const QString &f, const QString &, const Params &, const QStringList &) {
            aperti << f;
            return true;
        };
        c.prima(h);
        h.digitaCampo(1, u"13"_s);
        prompt.answer(Answer::Yes);
        h.CmdScheda();
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ05_PROVE"_s), 0);
        EXPECT_TRUE(aperti.isEmpty());
        EXPECT_EQ(testo(u"2601000"_s, u"KQ01_CLIENTE"_s), u"12"_s);
    }
}

TEST_P(SchedaLavorazioneTest, TheProcessingSheetCopiesThePriceListOnce)
{
    for (const auto &[codice, lav, prezzo] : {std::tuple{u"12"_s, u"LAV1"_s, 3}, {u"0000012"_s, u"LAV2"_s, 4},
                                               {u"12"_s, u"LAV3"_s, 5}, {u"13"_s, u"ALTRO"_s, 9},
                                               // the code with the blank an older program left after it
                                               {u"0000012 "_s, u"LAV4"_s, 7},
                                               // a laboratory test code as long as the catalogue's
                                               {u"12"_s, u"SOL CLORATA PISCINA"_s, 6}})
        scrivi(u"KQ14_LAVORAZIONI"_s, {{u"KQ14_CODICE"_s, codice}, {u"KQ14_CODLAV"_s, lav}, {u"KQ14_PREZZO"_s, Amount(prezzo)}});
    QStringList aperti;
    g.stampaReport = [&](const QString &f, const QString &, const Params &p, const QStringList &a) {
        aperti << f + u' ' + NullInTesto(p.value(0)) + u' ' + a.join(u' ');
        return true;
    };
    // Pieces announced, delivered and metres invoiced left empty are stored as 0.
    for (int i : {24, 25, 26})
        g.setCampo(i, u" "_s);
    prompt.answer(Answer::Yes);
    g.CmdScheda();
    EXPECT_EQ(aperti, QStringList{u"ActSchedaLav 2601000 ANTEPRIMA -1"_s});
    for (const char16_t *c : {u"KQ01_PEZZETOT", u"KQ01_PEZZECON", u"KQ01_MT_FATTUR"})
        EXPECT_EQ(colonna(u"2601000"_s, QString::fromUtf16(c)), DbValue(Amount(0))) << QString::fromUtf16(c).toStdString();
    EXPECT_EQ(testo(u"2601000"_s, u"KQ01_SCHEDAST"_s), u"X"_s);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ05_COD_SPROVA, KQ05_COD_APROVA, KQ05_PREZZO, KQ05_STATO, KQ05_QUANTITA FROM KQ05_PROVE "
                       "ORDER BY KQ05_COD_SPROVA"_s));
    QStringList righe;
    while (q.next())
        righe << NullInTesto(q.value(0)) + u' ' + NullInTesto(q.value(1)) + u' ' + NullInTesto(q.value(2)) + u' '
                     + NullInTesto(q.value(3)) + u' ' + NullInTesto(q.value(4));
    EXPECT_EQ(righe, (QStringList{u"1 LAV1 3 A 1"_s, u"2 LAV2 4 A 1"_s, u"3 LAV3 5 A 1"_s, u"4 LAV4 7 A 1"_s,
                                  u"5 SOL CLORATA PISCINA 6 A 1"_s}));
    // An order with lines gets no more.
    prompt.answer(Answer::No);
    g.CmdScheda();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ05_PROVE"_s), 5);
    // Lines stored with a blank after the order's number are its own too, as
    // the invoicing bills them: a second copy would bill the list twice.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ05_PROVE SET KQ05_CODNUMERO_KQ02 = '2601000 '"_s, {}, conn()));
    prompt.answer(Answer::No);
    g.CmdScheda();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ05_PROVE"_s), 5);
    // Without a customer: nothing is printed.
    g.setCampo(1, u""_s);
    g.CmdScheda();
    EXPECT_EQ(prompt.lastMessage(), u"Dati incompleti"_s);
    EXPECT_EQ(aperti.size(), 3);
    // An order another workstation deleted meanwhile gets no lines of no work order.
    ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ05_PROVE"_s, {}, conn()));
    ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2601000"_s}, conn()));
    g.setCampo(1, u"12"_s);
    g.CmdScheda();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ05_PROVE"_s), 0);
    EXPECT_EQ(aperti.size(), 3);
}

// A number kept under both spellings is two orders, each billed its own
// processing lines: the lines of the twin are no lines of the order shown,
// which takes its customer's price list all the same, under its own
// spelling, and the sheet shown is its own.
TEST_P(SchedaLavorazioneTest, TheProcessingSheetOfATwinIsOfThatOrder)
{
    scrivi(u"KQ14_LAVORAZIONI"_s,
           {{u"KQ14_CODICE"_s, u"12"_s}, {u"KQ14_CODLAV"_s, u"LAV1"_s}, {u"KQ14_PREZZO"_s, Amount(3)}});
    const struct {
        const char16_t *caricata, *gemella;
    } casi[] = {{u"2601005", u"2601005 "}, {u"2601005 ", u"2601005"}};
    for (const auto &c : casi) {
        const QString caricata = QString::fromUtf16(c.caricata), gemella = QString::fromUtf16(c.gemella);
        SCOPED_TRACE(("\"" + caricata + "\"").toStdString());
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ05_PROVE"_s, {}, conn()));
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 LIKE '2601005%'"_s, {}, conn()));
        for (const QString &n : {caricata, gemella})
            scheda(n, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
        scrivi(u"KQ05_PROVE"_s, {{u"KQ05_CODNUMERO_KQ02"_s, gemella},
                                 {u"KQ05_STATO"_s, u"A"_s},
                                 {u"KQ05_COD_APROVA"_s, u"GIA"_s},
                                 {u"KQ05_COD_SPROVA"_s, u"1"_s}});
        GestTarno h{QString()};
        h.apri();
        h.apriChiave(caricata);
        h.setCampo(0, u"2601005"_s);
        h.cercaCodice();
        ASSERT_EQ(h.campo(1), u"12"_s);
        // The sheet shown is of the order loaded.
        QStringList stampate;
        h.stampaReport = [&](const QString &, const QString &sql, const Params &p, const QStringList &) {
            Query q(conn());
            EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
            while (q.next())
                stampate << u'"' + testoComeSalvato(q.value(u"KQ01_COD_NUMERO_KQ02"_s)) + u'"';
            return true;
        };
        prompt.answer(Answer::No);
        h.CmdScheda();
        EXPECT_EQ(stampate, QStringList{u'"' + caricata + u'"'});
        // "v" without a portal folder writes the same sheet.
        stampate.clear();
        zerirad("");
        h.Command1();
        EXPECT_EQ(stampate, QStringList{u'"' + caricata + u'"'});
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ05_PROVE WHERE KQ05_CODNUMERO_KQ02 = ? AND KQ05_COD_APROVA = 'LAV1'"_s,
                        {caricata}),
                  1);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ05_PROVE WHERE KQ05_CODNUMERO_KQ02 = ?"_s, {gemella}), 1);
    }
}

// A processing line another workstation is writing for the order (its own
// copy of the price list, or the laboratory's) is waited for: the order then
// has lines and takes no second copy of the list.
TEST_P(SchedaLavorazioneTest, APriceListCopiedAtTwoWorkstationsAtOnceIsCopiedOnce)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "two connections writing at once: PostgreSQL (SQLite's writers wait for each other)";
    scrivi(u"KQ14_LAVORAZIONI"_s, {{u"KQ14_CODICE"_s, u"12"_s}, {u"KQ14_CODLAV"_s, u"LAV1"_s}, {u"KQ14_PREZZO"_s, Amount(3)}});
    Transaction altra(conn());
    ASSERT_TRUE(altra.exec(u"INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_STATO, KQ05_COD_APROVA, KQ05_COD_SPROVA) "
                           "VALUES (?, 'A', 'LAV1', '1')"_s,
                           {u"2601000"_s}));
    std::atomic<bool> finito = false;
    bool copiato = false;
    std::thread t([&] {
        QString errore;
        copiato = ArchivioDispo(conn()).copiaListino(u"2601000"_s, u"12"_s, &errore);
        Database::closeThreadConnections();
        finito = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(finito.load()); // the copy waits for the other line
    ASSERT_TRUE(altra.commit());
    t.join();
    EXPECT_TRUE(copiato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ05_PROVE WHERE KQ05_CODNUMERO_KQ02 = '2601000'"_s), 1);
}

// A workplace that prints the order sheet ([Dispo] StScheda = "s"): the
// processing-sheet button prints that sheet instead, and marks that one.
TEST_P(SchedaLavorazioneTest, WithTheOrderSheetOnTheProcessingSheetButtonPrintsIt)
{
    scrivi(u"KQ14_LAVORAZIONI"_s, {{u"KQ14_CODICE"_s, u"12"_s}, {u"KQ14_CODLAV"_s, u"LAV1"_s}, {u"KQ14_PREZZO"_s, Amount(3)}});
    zerirad("[Dispo]\r\nStScheda=s\r\n[Portale]\r\nSKL=/srv/portale/\r\n");
    g.apri();
    g.setCampo(0, u"2601000"_s);
    g.cercaCodice();
    QStringList aperti, stampe;
    g.apriForm = [&](const QString &f, const QString &a) { aperti << f + u' ' + a; };
    g.stampaReport = [&](const QString &f, const QString &, const Params &, const QStringList &) {
        stampe << f;
        return true;
    };
    prompt.answer(Answer::Yes);
    g.CmdScheda();
    EXPECT_EQ(aperti, QStringList{u"FrmStampeDispo "_s + schedaDispo(u"2601000"_s)});
    EXPECT_EQ(prompt.lastMessage(), u"Considero la disposizione stampata?"_s);
    EXPECT_TRUE(stampe.isEmpty());
    EXPECT_EQ(testo(u"2601000"_s, u"KQ01_STAMP"_s), u"S"_s);
    EXPECT_EQ(testo(u"2601000"_s, u"KQ01_SCHEDAST"_s), u""_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ05_PROVE"_s), 0);
}

TEST_P(SchedaLavorazioneTest, TheProcessingSheetGoesToThePortalAndIsMarkedOnlyWhenShown)
{
    struct Caso {
        const char *ini;
        bool anteprimaRiuscita;
        QList<Answer> risposte;
        QStringList lavori;
        const char16_t *segno;
    };
    const QString pdf = u"/srv/portale/SKL_2601000.pdf"_s;
    const Caso casi[] = {
        // No portal folder: no PDF question.
        {"", true, {Answer::Yes}, {u"ANTEPRIMA -1"_s}, u"X"},
        {"[Portale]\r\nSKL=/srv/portale/SKL_\r\n", true, {Answer::Yes, Answer::Yes},
         {u"ANTEPRIMA -1"_s, u"PDF "_s + pdf}, u"X"},
        {"[Portale]\r\nSKL=/srv/portale/SKL_\r\n", true, {Answer::No, Answer::No}, {u"ANTEPRIMA -1"_s}, u""},
        // The sheet could not be shown: nothing copied, nothing marked, nothing asked.
        {"[Portale]\r\nSKL=/srv/portale/SKL_\r\n", false, {}, {u"ANTEPRIMA -1"_s}, u""},
    };
    for (const Caso &c : casi) {
        zerirad(c.ini);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_SCHEDAST = NULL"_s));
        QStringList lavori;
        QString sql;
        g.stampaReport = [&](const QString &layout, const QString &s, const Params &p, const QStringList &a) {
            EXPECT_EQ(layout, u"ActSchedaLav"_s);
            EXPECT_EQ(p, ArchivioDispo::parametriSchedaLavorazione(u"2601000"_s));
            sql = s;
            lavori << a.join(u' ');
            return c.anteprimaRiuscita;
        };
        for (Answer a : c.risposte)
            prompt.answer(a);
        const qsizetype domande = prompt.shown.size();
        g.CmdScheda();
        EXPECT_EQ(lavori, c.lavori) << c.ini;
        EXPECT_EQ(testo(u"2601000"_s, u"KQ01_SCHEDAST"_s), QString::fromUtf16(c.segno)) << c.ini;
        EXPECT_EQ(prompt.shown.size() - domande, c.risposte.size()) << c.ini;
        // The sheet's data: the order with its test results, on both engines.
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, ArchivioDispo::parametriSchedaLavorazione(u"2601000"_s))) << q.lastError().toStdString();
        EXPECT_TRUE(q.next());
    }
}

// Deleted by another workstation while the question was open, the order
// takes no mark, and the clerk who answered Yes is told: the sheet he
// holds is of an order no longer there.
TEST_P(SchedaLavorazioneTest, TheProcessingSheetMarkOfAnOrderDeletedMeanwhileIsSaid)
{
    g.stampaReport = [](const QString &, const QString &, const Params &, const QStringList &) { return true; };
    prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
        if (s.text == u"Desideri considerare stampata la scheda?"_s) {
            ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2601000'"_s, {}, conn()));
        }
    };
    prompt.answer(Answer::Yes);
    g.CmdScheda();
    prompt.whileShown = nullptr;
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 0);
    EXPECT_TRUE(prompt.lastMessage().contains(u"2601000 non esiste più"_s)) << prompt.lastMessage().toStdString();
}

TZ_INSTANTIATE_DB_TEST(SchedaLavorazioneTest);

} // namespace
} // namespace tz
