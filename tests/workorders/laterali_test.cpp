#include "core/argomentiform.h"
#include "core/formregistry.h"
#include "core/frmztgrid.h"
#include "core/modellogriglia.h"
#include "core/ricerca.h"
#include "platform/db/codicesalvato.h"
#include "platform/regional.h"
#include "platform/shell.h"
#include "workorders/ciclo/frmdataeva.h"
#include "workorders/ciclo/registraciclo.h"
#include "workorders/gesttarno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <thread>
#include <tuple>
#include "workorderstest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// What the sheet prints hand the print form: the work order, no state
// condition, the sheet entry chosen.
QString schedaDispo(const QString &numero)
{
    return componiArgomenti({{u"daDispo"_s, numero},
                             {u"aDispo"_s, numero},
                             {u"stato"_s, u"0"_s},
                             {u"stampa"_s, u"SCDIS - Scheda disposizione"_s}});
}

class LateraliDispoTest : public test::WorkordersDbTest {
protected:
    void SetUp() override
    {
        WorkordersDbTest::SetUp();
        scheda(u"2601000"_s, {{u"KQ01_STATO"_s, u"A"_s},
                              {u"KQ01_CLIENTE"_s, u"12"_s},
                              {u"KQ01_SALVA"_s, QDateTime(QDate(2026, 2, 2), QTime(9, 0, 0))}});
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)},
                                   {u"KQ12_NOTEAMMI"_s, u"Pagamento a 30 giorni"_s},
                                   {u"KQ12_NOTELABO"_s, u"   "_s}});
        g.apri();
        g.setCampo(0, u"2601000"_s);
        g.cercaCodice();
    }
    GestTarno g{QString()};
};

TEST_P(LateraliDispoTest, TheCustomersNotes)
{
    const struct {
        int indice;
        const char16_t *testo, *titolo;
    } casi[] = {{0, u"Pagamento a 30 giorni", u"Nota per l'amministrazione"},
                {1, u"nessuna nota", u"Nota per il laboratorio"},
                {2, u"nessuna nota", u"Nota per l'ufficio"}};
    for (const auto &c : casi) {
        g.cmdVediNota(c.indice);
        EXPECT_EQ(prompt.lastMessage(), QString::fromUtf16(c.testo));
        EXPECT_EQ(prompt.shown.last().title, QString::fromUtf16(c.titolo));
    }
    // A customer field that names no customer has no notes: not those of the
    // parameters kept under code 0.
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(0)}, {u"KQ12_NOTEAMMI"_s, u"Nota di nessuno"_s}});
    g.setCampo(1, u"abc"_s);
    g.cmdVediNota(0);
    EXPECT_EQ(prompt.lastMessage(), u"nessuna nota"_s);
    // Parameters that cannot be read are said so: "nessuna nota" would tell
    // the clerk that the customer has none.
    g.setCampo(1, u"12"_s);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ12_CliNorm RENAME TO ASSENTE"_s, {}, conn()));
    g.cmdVediNota(0);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere la nota del cliente 12"_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(prompt.shown.last().title, u"Errore"_s);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE ASSENTE RENAME TO KQ12_CliNorm"_s, {}, conn()));
}

TEST_P(LateraliDispoTest, TheDivisionsOfTheCustomerOnly)
{
    scrivi(u"KQ33_DIVISIONI"_s, {{u"KQ33_Divisione"_s, u"UOMO"_s}, {u"KQ33_Cliente"_s, Amount(12)}});
    scrivi(u"KQ33_DIVISIONI"_s, {{u"KQ33_Divisione"_s, u"DONNA"_s}, {u"KQ33_Cliente"_s, Amount(13)}});
    dialoghi.scegli(u"UOMO"_s);
    g.Command2();
    EXPECT_EQ(g.campo(75), u"UOMO"_s);
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, u"Trova Divisione"_s);
    EXPECT_EQ(dialoghi.ricerche[0].second.pParametri, Params{Amount(12)});
    // The short list of the customer's divisions offers no typed search.
    EXPECT_TRUE(dialoghi.ricerche[0].second.campi.isEmpty());
    const RichiestaRicerca &r = dialoghi.ricerche[0].second;
    const QueryComposta q = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
    Query query(conn());
    ASSERT_TRUE(query.exec(q.sql, q.params)) << query.lastError().toStdString();
    QStringList offerte;
    while (query.next())
        offerte << NullInTesto(query.value(u"Codice"_s));
    EXPECT_EQ(offerte, QStringList{u"UOMO"_s});

    // A customer field that names no customer lists no divisions, not those
    // kept under code 0.
    scrivi(u"KQ33_DIVISIONI"_s, {{u"KQ33_Divisione"_s, u"NESSUNO"_s}, {u"KQ33_Cliente"_s, Amount(0)}});
    g.setCampo(1, u"abc"_s);
    g.Command2();
    ASSERT_EQ(dialoghi.ricerche.size(), 2);
    const RichiestaRicerca &r0 = dialoghi.ricerche[1].second;
    const QueryComposta q0 = componiQuery(r0.pSelect, r0.pWhere, r0.pParametri, {}, r0.pOrder);
    Query query0(conn());
    ASSERT_TRUE(query0.exec(q0.sql, q0.params)) << query0.lastError().toStdString();
    EXPECT_FALSE(query0.next());
    EXPECT_EQ(g.campo(75), u"UOMO"_s);
}

TEST_P(LateraliDispoTest, ThePrintedMarkKeepsTheLockHonest)
{
    QStringList aperti;
    g.apriForm = [&](const QString &f, const QString &a) { aperti << f + u' ' + a; };
    prompt.answer(Answer::Yes);
    g.SD();
    EXPECT_EQ(aperti, QStringList{u"FrmStampeDispo "_s + schedaDispo(u"2601000"_s)});
    EXPECT_EQ(testo(u"2601000"_s, u"KQ01_STAMP"_s), u"S"_s);
    EXPECT_EQ(g.campo(96), u"S"_s);
    // Nobody else saved: the form holds the new token and saves.
    EXPECT_EQ(g.registra(), GestTarno::EsitoSalvataggio::Salvata);

    // Another workstation saves, then this one marks: its next save is still refused.
    GestTarno b(conn());
    altraPostazione([&] {
        b.apri();
        b.setCampo(0, u"2601000"_s);
        b.cercaCodice();
        b.setCampo(5, u"DI B"_s);
        b.registra();
    });
    prompt.answer(Answer::Yes);
    g.SD();
    g.setCampo(5, u"DI A"_s);
    EXPECT_EQ(g.registra(), GestTarno::EsitoSalvataggio::Rifiutata);
    EXPECT_EQ(testo(u"2601000"_s, u"KQ01_ARTICOLO"_s), u"DI B"_s);
}

TEST_P(LateraliDispoTest, TheOlderSheetPrintAsksTheDefinitiveMarkBeforeThePrintForm)
{
    QStringList aperti;
    g.apriForm = [&](const QString &f, const QString &a) {
        aperti << f + u' ' + a + u' ' + testo(u"2601000"_s, u"KQ01_STAMP"_s);
    };
    const qsizetype domandeSiNo = prompt.shown.size();
    dialoghi.rispondi(0); // "Si"
    g.StampaSchedaDispo();
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].tipo, TipoDomanda::Domanda3);
    EXPECT_EQ(dialoghi.domande[0].domanda, u"Stampo la scheda in modo definitivo?"_s);
    EXPECT_EQ(dialoghi.domande[0].risposte.value(0), u"Si"_s);
    EXPECT_EQ(dialoghi.domande[0].risposte.value(1), u"No"_s);
    EXPECT_TRUE(dialoghi.domande[0].risposte.value(2).isEmpty());
    // Marked before the print form opened, and no Yes/No question after it.
    EXPECT_EQ(aperti, QStringList{u"FrmStampeDispo "_s + schedaDispo(u"2601000"_s) + u" S"_s});
    EXPECT_EQ(prompt.shown.size(), domandeSiNo);
    EXPECT_EQ(g.campo(96), u"S"_s);
    EXPECT_NE(NullInData(colonna(u"2601000"_s, u"KQ01_SALVA"_s)), QDateTime(QDate(2026, 2, 2), QTime(9, 0, 0)));
    // The form took the new token: its own next save passes.
    EXPECT_EQ(g.registra(), GestTarno::EsitoSalvataggio::Salvata);

    // "No": the print form still opens, the order is not marked.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STAMP = NULL"_s));
    g.cercaCodice();
    const DbValue token = colonna(u"2601000"_s, u"KQ01_SALVA"_s);
    dialoghi.rispondi(1);
    g.StampaSchedaDispo();
    EXPECT_EQ(aperti.last(), u"FrmStampeDispo "_s + schedaDispo(u"2601000"_s) + u' ');
    EXPECT_TRUE(colonna(u"2601000"_s, u"KQ01_STAMP"_s).isNull());
    EXPECT_EQ(colonna(u"2601000"_s, u"KQ01_SALVA"_s), token);

    // The mark alone.
    dialoghi.rispondi(0);
    g.ConfermaStampaDefinitiva();
    EXPECT_EQ(testo(u"2601000"_s, u"KQ01_STAMP"_s), u"S"_s);
    EXPECT_EQ(aperti.size(), 2);
}

// Field 0 names another stored order than the one loaded: the sheets'
// marks and processing lines would go to that order with the loaded one's
// customer and lock token.
TEST_P(LateraliDispoTest, TheSheetsMarkNoOrderTheFormDidNotLoad)
{
    scheda(u"2601001"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"13"_s}});
    scrivi(u"KQ14_LAVORAZIONI"_s, {{u"KQ14_CODICE"_s, u"12"_s}, {u"KQ14_CODLAV"_s, u"LAV1"_s}, {u"KQ14_PREZZO"_s, Amount(3)}});
    QStringList aperti;
    g.apriForm = [&](const QString &f, const QString &a) { aperti << f + u' ' + a; };
    g.stampaReport = [&](const QString &f, const QString &, const Params &, const QStringList &) {
        aperti << f;
        return true;
    };
    const struct {
        const char *nome;
        std::function<void()> comando;
    } casi[] = {
        {"the order sheet", [&] { g.SD(); }},
        {"the older sheet print", [&] { g.StampaSchedaDispo(); }},
        {"the definitive mark alone", [&] { g.ConfermaStampaDefinitiva(); }},
        {"the processing sheet", [&] { g.CmdScheda(); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        g.setCampo(0, u"2601001"_s);
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        dialoghi.rispondi(0);
        c.comando();
        EXPECT_TRUE(prompt.lastMessage().contains(u"2601001"_s)) << prompt.lastMessage().toStdString();
        EXPECT_TRUE(aperti.isEmpty()) << aperti.join(u' ').toStdString();
        for (const char16_t *col : {u"KQ01_STAMP", u"KQ01_SCHEDAST", u"KQ01_SALVA"})
            EXPECT_TRUE(colonna(u"2601001"_s, QString::fromUtf16(col)).isNull()) << QString::fromUtf16(col).toStdString();
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ05_PROVE"_s), 0);
    }
}

TEST_P(LateraliDispoTest, TheSheetPdfOpensThroughTheShellOrIsToldMissing)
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
    const QString pdf = g.pdfSchedaLavorazione();
    EXPECT_TRUE(pdf.startsWith(QDir::tempPath())) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"2601000"_s));
    QStringList lavori;
    bool scrive = true;
    g.stampaReport = [&](const QString &layout, const QString &, const Params &p, const QStringList &a) {
        EXPECT_EQ(layout, u"ActSchedaLav"_s);
        EXPECT_EQ(p, codiceComeSalvato(u"2601000"_s));
        lavori << a.join(u' ');
        if (!scrive)
            return false;
        QFile f(a.value(1));
        return f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n") > 0;
    };
    g.Command1();
    EXPECT_EQ(lavori, QStringList{u"PDF "_s + pdf});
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
    EXPECT_EQ(g.pdfSchedaLavorazione(), prefisso + u"2601000.pdf"_s);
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
}

// A number given outside the form ("Nuova Esterna", another site's) may
// hold a folder separator: the sheet named after it stays in its folder,
// neither written nor removed anywhere else.
TEST_P(LateraliDispoTest, ASheetPdfNamedAfterTheOrderNumberStaysInItsFolder)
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

// A zerirad.ini that stands but cannot be read may well name the portal's
// folder: the processing sheet says its copy was not made, never leaves
// the customer's portal without it unsaid, and goes on to the mark.
TEST_P(LateraliDispoTest, TheProcessingSheetSaysThePortalCopyIsNotMadeWhenZeriradCannotBeRead)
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
    prompt.answer(Answer::No); // not marked
    g.CmdScheda();
    EXPECT_TRUE(pdf.isEmpty());
    QStringList testi;
    for (const auto &m : prompt.shown)
        testi << m.text;
    ASSERT_EQ(testi.size(), 2) << testi.join(u'|').toStdString();
    EXPECT_TRUE(testi[0].startsWith(u"Impossibile leggere "_s)) << testi[0].toStdString();
    EXPECT_TRUE(testi[0].contains(u"portale"_s)) << testi[0].toStdString();
    EXPECT_EQ(testi[1], u"Desideri considerare stampata la scheda?"_s);
}

TEST_P(LateraliDispoTest, TheLastOrderHandledIsSetBySaveAndByTheProcessingSheet)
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

TEST_P(LateraliDispoTest, TheAdditionalDataOpenOnTheOrder)
{
    QStringList aperti;
    g.apriForm = [&](const QString &f, const QString &a) { aperti << f + u' ' + a; };
    // Not in the build: said, nothing opened.
    g.mnDatiAGG();
    EXPECT_EQ(prompt.lastMessage(), u"Dati AGGIUNTIVI della Disposizione: Non ancora disponibile"_s);
    EXPECT_TRUE(aperti.isEmpty());
    FormRegistry::instance().registerForm(u"frmGestTarnoAGG"_s, [](const QString &) { return new QWidget; });
    g.mnDatiAGG();
    EXPECT_EQ(aperti, QStringList{u"frmGestTarnoAGG 2601000"_s});
    g.cambia();
    g.mnDatiAGG();
    FormRegistry::instance().unregister(u"frmGestTarnoAGG"_s);
    EXPECT_EQ(aperti.size(), 1);
}

// The unlock and the piece module follow the norm's profile (the grouped
// list, the Kalvio buttons): a norm that cannot be read is said, not taken
// for a norm without a profile, and neither opens the wrong way.
TEST_P(LateraliDispoTest, ADoorThatFollowsTheNormSaysANormThatCannotBeRead)
{
    g.setCampo(47, u"N1"_s);
    QStringList aperti;
    g.apriForm = [&](const QString &form, const QString &) { aperti << form; };
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ11_NORME RENAME TO ASSENTE"_s, {}, conn()));
    const struct {
        const char *nome;
        std::function<void()> comando;
    } casi[] = {
        {"Sblocca matricola", [&] { g.cmdsblocca(); }},
        {"Vedi pezze", [&] { g.cmdPezze(); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const qsizetype ricerche = dialoghi.ricerche.size();
        c.comando();
        EXPECT_EQ(dialoghi.ricerche.size(), ricerche);
        EXPECT_TRUE(aperti.isEmpty());
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere la norma N1"_s))
            << prompt.lastMessage().toStdString();
    }
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE ASSENTE RENAME TO KQ11_NORME"_s, {}, conn()));
}

// The grid of the origin pieces deletes a piece nobody holds; one a station
// holds (also one it took while the questions were open) is being inspected,
// and its piece would be saved with no origin: it stays, and the clerk is
// told why.
TEST_P(LateraliDispoTest, TheOriginPiecesGridKeepsAPieceAStationHolds)
{
    const struct {
        const char *nome;
        const char16_t *matricola;
        const char16_t *stazione;  // held when listed (nullptr: free)
        bool presaNelFrattempo;    // a station takes it while the questions are open
        bool eliminata;
    } casi[] = {
        {"free", u"L1", nullptr, false, true},
        {"held by a station", u"L2", u"3", false, false},
        {"taken while the questions were open", u"L3", nullptr, true, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString matricola = QString::fromUtf16(c.matricola);
        RecordValues v{{u"KQ21_DISPNUM_KQ01"_s, u"2601000"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, matricola},
                       {u"KQ21_ORIGINE"_s, u"record "_s + matricola}};
        if (c.stazione)
            v.append({u"KQ21_ZERIRAD"_s, QString::fromUtf16(c.stazione)});
        scrivi(u"KQ21_PEZZEORIGINE"_s, v);
        const VistaGriglia vista = ArchivioDispo::griglia(GrigliaDispo::PezzeOrigine, g.campo(0));
        frmZTgrid f;
        f.carica(vista.titolo, vista.sql, vista.conElimina, vista.parametri, vista.eliminazione);
        int riga = -1;
        for (int r = 0; r < f.modello()->totale(); ++r)
            if (NullInTesto(f.modello()->valore(r, 0)) == matricola)
                riga = r;
        ASSERT_GE(riga, 0);
        f.DataGrid1->setCurrentIndex(f.modello()->index(riga, 0));
        bool presa = false;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
            if (c.presaNelFrattempo && !presa) {
                presa = true;
                ASSERT_TRUE(EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = '5' WHERE KQ21_NUMPEZCLI_KQ02 = ?"_s,
                                      {matricola}, conn()));
            }
        };
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        f.elimina();
        prompt.whileShown = nullptr;
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = ?"_s, {matricola}),
                  c.eliminata ? 0 : 1);
        // A take meanwhile may also read as a row changed since it was
        // listed (PostgreSQL moves a row it updates): kept all the same.
        if (!c.eliminata) {
            EXPECT_TRUE(prompt.lastMessage().contains(u"non è stata eliminata"_s)) << prompt.lastMessage().toStdString();
        }
        if (c.stazione) {
            EXPECT_TRUE(prompt.lastMessage().contains(u"in visita"_s)) << prompt.lastMessage().toStdString();
        }
    }
}

TEST_P(LateraliDispoTest, TheGridsOfTheOrderBindItsNumber)
{
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2601000"_s},
                             {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(77)},
                             {u"KQ02_CASSA"_s, u"C1"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2601000"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"M1"_s}});
    g.cmdCasse();
    g.cmdDettagli();
    g.cmdBolle();
    g.pezzeOrigine();
    ASSERT_EQ(dialoghi.griglie.size(), 4);
    const QStringList titoli = {u"Pezze per cassa"_s, u"Elenco salvataggi"_s,
                                u"Bolle con cui è stata evasa la disposizione corrente"_s,
                                u"Pezze di Origine disposizione 2601000"_s};
    const int righe[] = {1, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const auto &gr = dialoghi.griglie[i];
        EXPECT_EQ(gr.caption, titoli[i]);
        // The boxes, the delivery notes and the origin pieces take the rows
        // under both spellings of the number.
        EXPECT_EQ(gr.parametri, i == 1 ? Params{u"2601000"_s} : codiceComeSalvato(u"2601000"_s));
        // Every grid's query runs on both engines and finds the order's rows.
        Query q(conn());
        ASSERT_TRUE(q.exec(gr.query, gr.parametri)) << q.lastError().toStdString();
        int n = 0;
        while (q.next())
            ++n;
        EXPECT_EQ(n, righe[i]) << gr.caption.toStdString();
    }
    EXPECT_TRUE(dialoghi.griglie[3].conElimina);
}

TEST_P(LateraliDispoTest, UnlockingFreesTheFirstOriginPieceAfterTwoYes)
{
    for (int i = 0; i < 2; ++i)
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2601000"_s},
                                        {u"KQ21_NUMPEZCLI_KQ02"_s, u"M1"_s},
                                        {u"KQ21_ZERIRAD"_s, u"3"_s},
                                        {u"KQ21_DATAI"_s, QDate(2026, 3, 3)}});
    auto liberi = [&] {
        return conta(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE WHERE KQ21_ZERIRAD IS NULL AND KQ21_DATAI IS NULL"_s);
    };
    dialoghi.scegli(u"M1"_s);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::No);
    g.cmdsblocca();
    EXPECT_EQ(liberi(), 0);
    dialoghi.scegli(u"M1"_s);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    g.cmdsblocca();
    EXPECT_EQ(liberi(), 1);
    EXPECT_EQ(dialoghi.ricerche.last().second.pParametri, codiceComeSalvato(u"2601000"_s));

    // A customer piece number stored with its blanks, as some layouts keep it,
    // is unlocked as the list gives it.
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2601000"_s},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"  00123   "_s},
                                    {u"KQ21_ZERIRAD"_s, u"3"_s},
                                    {u"KQ21_DATAI"_s, QDate(2026, 3, 3)}});
    dialoghi.scegli(u"  00123   "_s);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    g.cmdsblocca();
    EXPECT_EQ(liberi(), 2);

    // Of two rows of one number, the first free and the second taken, the
    // taken one is freed: freeing the free one would leave the number taken.
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2601000"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"M2"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2601000"_s},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"M2"_s},
                                    {u"KQ21_ZERIRAD"_s, u"4"_s},
                                    {u"KQ21_DATAI"_s, QDate(2026, 3, 4)}});
    dialoghi.scegli(u"M2"_s);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    g.cmdsblocca();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = 'M2' "
                    "AND KQ21_ZERIRAD IS NULL AND KQ21_DATAI IS NULL"_s),
              2);

    // Announced with the blank an importer leaves after the order's number:
    // a station takes it as the order's, so the unlock frees it.
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2601000 "_s},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"M5"_s},
                                    {u"KQ21_ZERIRAD"_s, u"5"_s},
                                    {u"KQ21_DATAI"_s, QDate(2026, 3, 5)}});
    dialoghi.scegli(u"M5"_s);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    g.cmdsblocca();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = 'M5' "
                    "AND KQ21_ZERIRAD IS NULL AND KQ21_DATAI IS NULL"_s),
              1);
}

// A save that does not go through leaves the stored order with its own
// customer: the lines must not come from the customer typed over it.
// The unlock frees the hold the list showed: a station that took the piece,
// or the hold given up, while the two questions were open is another
// workstation's doing, not the one the clerk chose to undo.
TEST_P(LateraliDispoTest, AnUnlockRefusesAHoldChangedWhileItsQuestionsWereOpen)
{
    const struct {
        const char *nome;
        DbValue stazione, inizio; // the hold written while the first question is open
        const char16_t *ora;      // what the refusal says it is now
    } casi[] = {
        {"another station took it", DbValue(u"5"_s), DbValue(QDate(2026, 3, 6)), u"stazione 5"},
        {"the same station took it again", DbValue(u"3"_s), DbValue(QDate(2026, 3, 6)), u"stazione 3"},
        {"the station gave it up", DbValue(), DbValue(), u"libera"},
    };
    int n = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString matricola = u"MX"_s + QString::number(++n);
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2601000"_s},
                                        {u"KQ21_NUMPEZCLI_KQ02"_s, matricola},
                                        {u"KQ21_ZERIRAD"_s, u"3"_s},
                                        {u"KQ21_DATAI"_s, QDate(2026, 3, 3)}});
        bool scritto = false;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
            if (scritto)
                return;
            scritto = true;
            ASSERT_TRUE(EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = ?, KQ21_DATAI = ? "
                                  "WHERE KQ21_NUMPEZCLI_KQ02 = ?"_s,
                                  {c.stazione, c.inizio, matricola}, conn()));
        };
        dialoghi.scegli(matricola);
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        g.cmdsblocca();
        prompt.whileShown = nullptr;
        const Params p{matricola};
        // The hold stands as the other workstation left it.
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = ? AND "_s
                            + (c.stazione.isNull() ? u"KQ21_ZERIRAD IS NULL"_s : u"KQ21_ZERIRAD IS NOT NULL"_s),
                        p),
                  1);
        EXPECT_TRUE(prompt.lastMessage().contains(u"un'altra postazione"_s)) << prompt.lastMessage().toStdString();
        EXPECT_TRUE(prompt.lastMessage().contains(QString::fromUtf16(c.ora))) << prompt.lastMessage().toStdString();
    }
}

TEST_P(LateraliDispoTest, AProcessingSheetWhoseSaveFailsCopiesNoPriceList)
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

TEST_P(LateraliDispoTest, TheProcessingSheetCopiesThePriceListOnce)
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

// A processing line another workstation is writing for the order (its own
// copy of the price list, or the laboratory's) is waited for: the order then
// has lines and takes no second copy of the list.
TEST_P(LateraliDispoTest, APriceListCopiedAtTwoWorkstationsAtOnceIsCopiedOnce)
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
TEST_P(LateraliDispoTest, WithTheOrderSheetOnTheProcessingSheetButtonPrintsIt)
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

TEST_P(LateraliDispoTest, TheProcessingSheetGoesToThePortalAndIsMarkedOnlyWhenShown)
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
            EXPECT_EQ(p, codiceComeSalvato(u"2601000"_s));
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
        ASSERT_TRUE(q.exec(sql, codiceComeSalvato(u"2601000"_s))) << q.lastError().toStdString();
        EXPECT_TRUE(q.next());
    }
}

// Deleted by another workstation while the question was open, the order
// takes no mark, and the clerk who answered Yes is told: the sheet he
// holds is of an order no longer there.
TEST_P(LateraliDispoTest, TheProcessingSheetMarkOfAnOrderDeletedMeanwhileIsSaid)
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

TEST_P(LateraliDispoTest, TheStateBoxesAskTheDateDialogOnlyWithThePanelLifted)
{
    QStringList aperti;
    // The date dialog as it will work: it writes the state through the state
    // module and hands back the state it stored.
    g.chiediForm = [&](const QString &f, const QString &a) {
        aperti << f + u' ' + a;
        Transaction tx(conn());
        EXPECT_TRUE(applicaTransizione(tx, u"2601000"_s, Transizione::DataEvasa, QDate(2026, 4, 1)));
        EXPECT_TRUE(tx.commit());
        const QString d = regional::dateText(QDate(2026, 4, 1));
        return ritornoDataEva({true, u"S"_s, d, d});
    };
    g.setCampo(5, u"scritto a mano"_s);
    g.dataStato(true); // the panel covers the boxes: nothing
    EXPECT_TRUE(aperti.isEmpty());
    g.modificaStato();
    g.dataStato(true);
    EXPECT_EQ(aperti, QStringList{u"frmdataeva evasa 2601000 noto=A"_s});
    EXPECT_TRUE(g.flag().stato.evasa);
    EXPECT_EQ(g.campo(69), regional::dateText(QDate(2026, 4, 1)));
    EXPECT_EQ(g.campo(68), regional::dateText(QDate(2026, 4, 1)));
    EXPECT_EQ(g.campo(5), u"scritto a mano"_s);
    // The dialog changed no lock token: the save passes and keeps "S".
    EXPECT_EQ(g.registra(), GestTarno::EsitoSalvataggio::Salvata);
    EXPECT_EQ(testo(u"2601000"_s, u"KQ01_STATO"_s), u"S"_s);
    // "Visitata" tells the dialog whether "Evasa" is ticked: a visit then dispatches too.
    for (const bool evasa : {true, false}) {
        aperti.clear();
        g.modificaStato();
        g.flag().stato.evasa = evasa;
        g.dataStato(false);
        // The state the boxes stand for is now the one the dialog stored.
        EXPECT_EQ(aperti, QStringList{u"frmdataeva visitata 2601000"_s + (evasa ? u" S"_s : QString()) + u" noto=S"_s})
            << evasa;
    }
}

// The dialog closed without a "Conferma" stores nothing, so it takes
// nothing from the form either: dates typed into "Fine visita" and "Evasa
// il" stay for the save; a confirmed one shows what it stored.
TEST_P(LateraliDispoTest, TheDateDialogClosedWithoutConfirmingKeepsTheDatesTyped)
{
    const QString fineVisita = regional::dateText(QDate(2026, 3, 5));
    const QString evasaIl = regional::dateText(QDate(2026, 3, 6));
    struct Caso {
        bool evasa;    // the box ticked: "Evasa", else "Visitata"
        bool conferma; // the dialog stored a date
        QString campo68, campo69;
    };
    const QString confermata = regional::dateText(QDate(2026, 4, 1));
    const Caso casi[] = {
        {true, false, fineVisita, evasaIl},
        {false, false, fineVisita, evasaIl},
        // "Fine visita" typed stays: only an empty one takes the dispatch date.
        {true, true, fineVisita, confermata},
    };
    for (const Caso &c : casi) {
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A', KQ01_D_VISITATA = NULL, "
                                       "KQ01_D_EVASA = NULL"_s));
        g.cercaCodice();
        const auto dialogo = [&](const QString &, const QString &) {
            if (!c.conferma)
                return QString();
            Transaction tx(conn());
            EXPECT_TRUE(applicaTransizione(tx, u"2601000"_s, Transizione::DataEvasa, QDate(2026, 4, 1)));
            EXPECT_TRUE(tx.commit());
            return ritornoDataEva({true, u"S"_s, confermata, confermata});
        };
        g.chiediForm = dialogo;
        g.setCampo(68, fineVisita);
        g.setCampo(69, evasaIl);
        g.modificaStato();
        g.dataStato(c.evasa);
        EXPECT_EQ(g.campo(68), c.campo68) << c.evasa << c.conferma;
        EXPECT_EQ(g.campo(69), c.campo69) << c.evasa << c.conferma;
    }
}

// After a "Conferma" the form shows the state and dates the dialog stored,
// as the dialog hands them back: a read of the row that fails afterwards
// must not show them empty (a later save would write the empty dates).
TEST_P(LateraliDispoTest, TheFormShowsTheDatesTheDialogStoredEvenIfTheRowCannotBeReadAgain)
{
    registerWorkordersCiclo();
    globals().StringaConnessione = conn();
    const auto guardia = qScopeGuard([] { globals().StringaConnessione.clear(); });
    const QString scelta = regional::dateText(QDate(2026, 4, 2));
    for (const bool illeggibile : {false, true}) {
        SCOPED_TRACE(illeggibile);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A', KQ01_D_VISITATA = NULL, "
                                       "KQ01_D_EVASA = NULL"_s));
        g.cercaCodice();
        g.chiediForm = [&](const QString &f, const QString &a) {
            std::unique_ptr<QWidget> w(FormRegistry::instance().create(f, a));
            auto *dialogo = qobject_cast<frmdataeva *>(w.get());
            EXPECT_NE(dialogo, nullptr);
            if (!dialogo)
                return QString();
            dialogo->txtdata[2]->setText(scelta);
            dialogo->cmddata_Click(2);
            if (illeggibile) {
                EXPECT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_SCHEDE RENAME TO KQ01_SCHEDE_ALTROVE"_s));
            }
            return w->property(ProprietaRitorno).toString();
        };
        g.modificaStato();
        g.dataStato(true);
        if (illeggibile) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_SCHEDE_ALTROVE RENAME TO KQ01_SCHEDE"_s));
        }
        EXPECT_EQ(testo(u"2601000"_s, u"KQ01_STATO"_s), u"S"_s);
        EXPECT_TRUE(g.flag().stato.evasa);
        EXPECT_TRUE(g.flag().stato.visitata);
        EXPECT_EQ(g.campo(68), scelta);
        EXPECT_EQ(g.campo(69), scelta);
    }
}

// A date typed into the other field, and not saved yet, is the user's: the
// dispatch date dialog fills "Fine visita" only when it is empty, and the
// visit date dialog never touches "Evasa il". The save then stores what
// was typed.
TEST_P(LateraliDispoTest, TheDateDialogKeepsADateTypedIntoTheOtherField)
{
    registerWorkordersCiclo();
    globals().StringaConnessione = conn();
    const auto guardia = qScopeGuard([] { globals().StringaConnessione.clear(); });
    const QString scelta = regional::dateText(QDate(2026, 4, 2));
    const QString digitata = regional::dateText(QDate(2026, 3, 5));
    struct Caso {
        bool evasa;                 // the box ticked: "Evasa", else "Visitata"
        const QString campo68, campo69; // typed before the tick
        const QString atteso68, atteso69;
    };
    const Caso casi[] = {
        {true, digitata, QString(), digitata, scelta},
        {true, QString(), QString(), scelta, scelta},
        {false, QString(), digitata, scelta, digitata},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.evasa);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A', KQ01_D_VISITATA = NULL, "
                                       "KQ01_D_EVASA = NULL"_s));
        g.cercaCodice();
        g.chiediForm = [&](const QString &f, const QString &a) {
            std::unique_ptr<QWidget> w(FormRegistry::instance().create(f, a));
            auto *dialogo = qobject_cast<frmdataeva *>(w.get());
            EXPECT_NE(dialogo, nullptr);
            if (!dialogo)
                return QString();
            dialogo->txtdata[2]->setText(scelta);
            dialogo->cmddata_Click(2);
            return w->property(ProprietaRitorno).toString();
        };
        g.setCampo(68, c.campo68);
        g.setCampo(69, c.campo69);
        g.modificaStato();
        g.dataStato(c.evasa);
        EXPECT_EQ(g.campo(68), c.atteso68);
        EXPECT_EQ(g.campo(69), c.atteso69);
        if (c.evasa) {
            EXPECT_EQ(g.registra(), GestTarno::EsitoSalvataggio::Salvata);
            EXPECT_EQ(regional::dateText(NullInData(colonna(u"2601000"_s, u"KQ01_D_VISITATA"_s)).date()), c.atteso68);
        }
    }
}

// Another workstation dispatched the order after this form loaded it: a
// visit date confirmed on the form's boxes ("A") would put it back to "C".
// The dialog refuses and says the new state; the row and the form stay.
TEST_P(LateraliDispoTest, ADateDialogOnAStateChangedElsewhereWritesNothing)
{
    registerWorkordersCiclo();
    globals().StringaConnessione = conn();
    const auto guardia = qScopeGuard([] { globals().StringaConnessione.clear(); });
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'S', KQ01_D_VISITATA = ?, KQ01_D_EVASA = ?"_s,
                                   {DbValue(QDate(2026, 3, 1)), DbValue(QDate(2026, 3, 2))}));
    g.chiediForm = [&](const QString &f, const QString &a) {
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(f, a));
        auto *dialogo = qobject_cast<frmdataeva *>(w.get());
        EXPECT_NE(dialogo, nullptr);
        if (!dialogo)
            return QString();
        dialogo->cmddata_Click(1);
        return w->property(ProprietaRitorno).toString();
    };
    g.modificaStato();
    g.dataStato(false);
    EXPECT_TRUE(prompt.lastMessage().contains(u"(ora \"S\")"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(testo(u"2601000"_s, u"KQ01_STATO"_s), u"S"_s);
    EXPECT_EQ(NullInData(colonna(u"2601000"_s, u"KQ01_D_VISITATA"_s)).date(), QDate(2026, 3, 1));
    EXPECT_FALSE(g.flag().stato.visitata);
    EXPECT_EQ(g.campo(68), QString());
}

// An order an importer stored with the blank after its number is the
// number's order for every side command: the sheet prints and marks it,
// its definitive print is marked, and the navigation moves past it.
TEST_P(LateraliDispoTest, AnOrderStoredWithABlankAfterItsNumberTakesTheSideCommands)
{
    const QString chiave = u"2601001 "_s;
    scheda(chiave, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    scheda(u"2601002"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    g.setCampo(0, u"2601001"_s);
    g.cercaCodice();
    ASSERT_EQ(g.campo(0), u"2601001"_s);
    ASSERT_EQ(g.campo(1), u"12"_s);
    int righeScheda = -1;
    g.stampaReport = [&](const QString &, const QString &sql, const Params &p, const QStringList &) {
        righeScheda = int(conta(u"SELECT COUNT(*) FROM ("_s + sql + u") x"_s, p));
        return true;
    };
    prompt.answer(Answer::Yes); // considered printed
    g.CmdScheda();
    EXPECT_EQ(righeScheda, 1);
    EXPECT_EQ(testo(chiave, u"KQ01_SCHEDAST"_s), u"X"_s);
    dialoghi.rispondi(0); // "Si": definitive
    g.ConfermaStampaDefinitiva();
    EXPECT_EQ(testo(chiave, u"KQ01_STAMP"_s), u"S"_s) << prompt.lastMessage().toStdString();
    // "<<<" goes up the numbers, ">>>" down.
    g.precedente(true);
    EXPECT_EQ(g.campo(0), u"2601002"_s);
    g.successivo(true);
    EXPECT_EQ(g.campo(0), u"2601001"_s);
    g.successivo(true);
    EXPECT_EQ(g.campo(0), u"2601000"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 LIKE '2601001%'"_s), 1);
}

TZ_INSTANTIATE_DB_TEST(LateraliDispoTest);

} // namespace
} // namespace tz
