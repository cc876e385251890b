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
#include "lateralitest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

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
        // Every grid takes the rows under both spellings of the number, and
        // the order's own spelling, for an order kept under both.
        const Params attesi = i == 1 || i == 3
                                  ? codiceComeSalvato(u"2601000"_s) << parametriSpellingDellaDispo(u"2601000"_s)
                                  : parametriPezzeDellaDispo(u"2601000"_s);
        EXPECT_EQ(gr.parametri, attesi);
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

// A number kept under both spellings is two orders: the boxes and the
// delivery notes of the one loaded are its own pieces', not its twin's. An
// order whose spelling is the only one stored still takes the pieces kept
// under the other.
TEST_P(LateraliDispoTest, TheBoxesAndNotesOfATwinAreItsOwn)
{
    auto lista = [&](const char16_t *bolla) {
        const RecordResult r =
            RecordWriter(u"KQ04_PACKINGLIST"_s)
                .insert(conn(), {{u"KQ04_N_BOLLA"_s, QString::fromUtf16(bolla)}, {u"KQ04_ANNO_B"_s, u"2026"_s}});
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return Amount(static_cast<long long>(r.id.value_or(0)));
    };
    const Amount pl12 = lista(u"12"), pl9 = lista(u"9"), pl5 = lista(u"5");
    for (const char16_t *n : {u"2601003", u"2601003 ", u"2601004 "})
        scheda(QString::fromUtf16(n), {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    const struct {
        const char16_t *numero;
        int prog;
        const char16_t *cassa;
        Amount lista;
    } pezze[] = {{u"2601003", 1, u"C1", pl12},
                 {u"2601003", 2, u"C1", pl12},
                 {u"2601003 ", 1, u"C2", pl9},
                 {u"2601004", 1, u"C3", pl5}}; // the only order is kept with the blank
    for (const auto &p : pezze)
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromUtf16(p.numero)},
                                 {u"KQ02_COD_PROG"_s, Amount(p.prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(p.prog)},
                                 {u"KQ02_CASSA"_s, QString::fromUtf16(p.cassa)},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, p.lista}});
    const struct {
        const char16_t *caricata;
        QStringList casse, bolle;
    } casi[] = {
        {u"2601003", {u"C1|2"_s}, {u"12|2026"_s}},
        {u"2601003 ", {u"C2|1"_s}, {u"9|2026"_s}},
        {u"2601004 ", {u"C3|1"_s}, {u"5|2026"_s}},
    };
    auto righe = [&](const QString &sql, const Params &p) {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        QStringList out;
        while (q.next())
            out << NullInTesto(q.value(0)) + u'|' + NullInTesto(q.value(1));
        return out;
    };
    for (const auto &c : casi) {
        const QString caricata = QString::fromUtf16(c.caricata);
        SCOPED_TRACE(("\"" + caricata + "\"").toStdString());
        GestTarno h{QString()};
        h.apri();
        h.apriChiave(caricata);
        h.setCampo(0, caricata.trimmed());
        h.cercaCodice();
        ASSERT_EQ(h.campo(1), u"12"_s);
        dialoghi.griglie.clear();
        h.cmdCasse();
        h.cmdBolle();
        ASSERT_EQ(dialoghi.griglie.size(), 2);
        EXPECT_EQ(righe(dialoghi.griglie[0].query, dialoghi.griglie[0].parametri), c.casse);
        EXPECT_EQ(righe(dialoghi.griglie[1].query, dialoghi.griglie[1].parametri), c.bolle);
    }
}

// Of an order kept under both spellings of its number (typed and an
// importer's with the blank, two work orders), the boxes, the delivery
// notes and the save history of the one shown are its own: the other's
// pieces, notes and saves are not listed as the shown order's.
TEST_P(LateraliDispoTest, TheGridsOfAnOrderKeptUnderBothSpellingsListItsOwnRows)
{
    scheda(u"2601000 "_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    const struct {
        const char *numero;
        const char *cassa, *bolla;
        int salvataggi; // each writes two "salva" rows into the history
    } casi[] = {{"2601000", "C1", "11", 1}, {"2601000 ", "C2", "22", 2}};
    for (const auto &c : casi) {
        const RecordResult pl =
            RecordWriter(u"KQ04_PACKINGLIST"_s)
                .insert(conn(), {{u"KQ04_N_BOLLA"_s, QString::fromLatin1(c.bolla)}, {u"KQ04_ANNO_B"_s, u"2026"_s}});
        ASSERT_TRUE(pl.ok) << pl.error.toStdString();
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromLatin1(c.numero)},
                                 {u"KQ02_COD_PROG"_s, Amount(1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(1)},
                                 {u"KQ02_CASSA"_s, QString::fromLatin1(c.cassa)},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, Amount(static_cast<int>(pl.id.value_or(0)))}});
        for (int i = 0; i < c.salvataggi; ++i) {
            dialoghi.scegli(QString::fromLatin1(c.numero));
            g.cerca(false);
            ASSERT_EQ(g.registra(), Esito::Salvata);
        }
    }
    auto righe = [&](const QString &sql, const Params &p) {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        QStringList r;
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.columnCount(); ++i)
                v << NullInTesto(q.value(i));
            r << v.join(u'|');
        }
        return r;
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numero);
        dialoghi.griglie.clear();
        dialoghi.scegli(QString::fromLatin1(c.numero));
        g.cerca(false);
        g.cmdCasse();
        g.cmdBolle();
        g.cmdDettagli();
        ASSERT_EQ(dialoghi.griglie.size(), 3);
        EXPECT_EQ(righe(dialoghi.griglie[0].query, dialoghi.griglie[0].parametri),
                  QStringList{QString::fromLatin1(c.cassa) + u"|1"_s});
        EXPECT_EQ(righe(dialoghi.griglie[1].query, dialoghi.griglie[1].parametri),
                  QStringList{QString::fromLatin1(c.bolla) + u"|2026"_s});
        EXPECT_EQ(righe(dialoghi.griglie[2].query, dialoghi.griglie[2].parametri).size(), 2 * c.salvataggi);
    }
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
    // The order under both spellings of its number, and its own spelling.
    EXPECT_EQ(dialoghi.ricerche.last().second.pParametri,
              codiceComeSalvato(u"2601000"_s) << parametriSpellingDellaDispo(u"2601000"_s));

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

// Of an order kept under both spellings of its number (typed and an
// importer's with the blank, two work orders), the lists of its origin
// pieces offer the order's own only: the grid, whose delete removes the row
// chosen, and the unlock's list (with either list of the norm), whose
// choice the unlock would not free for the other's.
TEST_P(LateraliDispoTest, TheOriginPieceListsLeaveOutTheOtherSpellingsOrder)
{
    scheda(u"2601000 "_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    scrivi(
        u"KQ21_PEZZEORIGINE"_s,
        {{u"KQ21_DISPNUM_KQ01"_s, u"2601000 "_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"M10"_s}, {u"KQ21_ZERIRAD"_s, u"6"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s,
           {{u"KQ21_DISPNUM_KQ01"_s, u"2601000"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"M11"_s}, {u"KQ21_ZERIRAD"_s, u"3"_s}});
    g.pezzeOrigine();
    ASSERT_EQ(dialoghi.griglie.size(), 1);
    const auto &gr = dialoghi.griglie[0];
    EXPECT_EQ(gr.caption, u"Pezze di Origine disposizione 2601000"_s);
    QList<std::pair<const char *, QueryComposta>> casi{{"the grid", {gr.query, gr.parametri}}};
    for (const bool conPezze : {false, true}) {
        const RichiestaRicerca r = ArchivioDispo::ricercaPezzeOrigine(u"2601000"_s, conPezze);
        casi.append({conPezze ? "the unlock's list, with the pieces cut from each" : "the unlock's list, one row each",
                     componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder)});
    }
    for (const auto &[caso, q] : casi) {
        SCOPED_TRACE(caso);
        Query l(conn());
        ASSERT_TRUE(l.exec(q.sql, q.params)) << l.lastError().toStdString();
        QStringList elencate;
        while (l.next())
            elencate << NullInTesto(l.value(0));
        EXPECT_EQ(elencate, QStringList{u"M11"_s});
    }
}

// Of an order kept under both spellings of its number (typed and an
// importer's with the blank, two work orders), the unlock frees an origin
// piece of the order shown: the other's, taken by a station under the same
// customer piece number, stays taken.
TEST_P(LateraliDispoTest, UnlockingLeavesTheOriginPieceOfTheOtherSpellingsOrder)
{
    scheda(u"2601000 "_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    // The other order's, announced first.
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2601000 "_s},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"M7"_s},
                                    {u"KQ21_ZERIRAD"_s, u"6"_s},
                                    {u"KQ21_DATAI"_s, QDate(2026, 3, 1)}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2601000"_s},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"M7"_s},
                                    {u"KQ21_ZERIRAD"_s, u"3"_s},
                                    {u"KQ21_DATAI"_s, QDate(2026, 3, 3)}});
    dialoghi.scegli(u"M7"_s);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    g.cmdsblocca();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 = '2601000' "
                    "AND KQ21_ZERIRAD IS NULL AND KQ21_DATAI IS NULL"_s),
              1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 = '2601000 ' "
                    "AND KQ21_ZERIRAD = '6'"_s),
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

// A number kept under both spellings is two orders: the date dialog dates
// the one the form loaded, also when its twin under the other spelling came
// in after the load.
TEST_P(LateraliDispoTest, TheDateDialogDatesTheSpellingTheFormLoaded)
{
    registerWorkordersCiclo();
    globals().StringaConnessione = conn();
    const auto guardia = qScopeGuard([] { globals().StringaConnessione.clear(); });
    const struct {
        const char16_t *caricata, *gemella;
    } casi[] = {{u"2601002", u"2601002 "}, {u"2601002 ", u"2601002"}};
    for (const auto &c : casi) {
        const QString caricata = QString::fromUtf16(c.caricata), gemella = QString::fromUtf16(c.gemella);
        SCOPED_TRACE(("\"" + caricata + "\"").toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 LIKE '2601002%'"_s));
        scheda(caricata, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
        GestTarno h{QString()};
        h.apri();
        h.setCampo(0, u"2601002"_s);
        h.cercaCodice();
        ASSERT_EQ(h.campo(1), u"12"_s);
        scheda(gemella, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
        h.chiediForm = [&](const QString &f, const QString &a) {
            std::unique_ptr<QWidget> w(FormRegistry::instance().create(f, a));
            auto *dialogo = qobject_cast<frmdataeva *>(w.get());
            EXPECT_NE(dialogo, nullptr);
            if (!dialogo)
                return QString();
            dialogo->cmddata_Click(1); // today
            return w->property(ProprietaRitorno).toString();
        };
        h.modificaStato();
        h.dataStato(true);
        EXPECT_EQ(testo(caricata, u"KQ01_STATO"_s), u"S"_s) << prompt.lastMessage().toStdString();
        EXPECT_EQ(testo(gemella, u"KQ01_STATO"_s), u"A"_s);
        EXPECT_TRUE(h.flag().stato.evasa);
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
