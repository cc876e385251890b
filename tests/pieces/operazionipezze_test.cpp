#include "core/convert.h"
#include "core/coreschema.h"
#include "labels/suffissotaglio.h"
#include "pieces/operazionipezze.h"
#include "pieces/piecesarea.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "station/finepezza/spostapezza.h"
#include "station/stationarea.h"
#include "support/testdb.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

void registraOperazioniTest()
{
    registerCoreArea();
    registerQualityArea();
    registerStationArea();
    registerShippingArea();
    registerPiecesArea();
}

const QString kOrigine = u"2600001"_s;
const QString kDest = u"2600002"_s;

class OperazioniPezzeTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registraOperazioniTest);
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"NV"_s}, {u"KQ11_PSP"_s, u"VRD"_s}});
        scheda(kOrigine, u"N1"_s);
        scheda(kDest, u"N1"_s);
        for (int p : {1, 12, 7000})
            pezza(kDest, p, 100 + p);
    }
    void TearDown() override
    {
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    QString valore(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        return q.next() ? (q.value(0).isNull() ? u"<null>"_s : NullInTesto(q.value(0))) : u"<none>"_s;
    }
    int conta(const QString &daDove, const Params &p = {})
    {
        return valore(u"SELECT COUNT(*) FROM "_s + daDove, p).toInt();
    }
    void scheda(const QString &numero, const QString &norma, const QString &stato = u"A"_s)
    {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, numero},
                                  {u"KQ01_STATO"_s, stato},
                                  {u"KQ01_CLIENTE"_s, u"15"_s},
                                  {u"KQ01_NORMA"_s, norma},
                                  {u"KQ01_BAGNO"_s, u"B-"_s + numero}});
    }
    // A piece with two defect rows (one hidden), 50 m.
    void pezza(const QString &dispo, int prog, int numero, const RecordValues &altri = {})
    {
        RecordValues v = {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                          {u"KQ02_COD_PROG"_s, Amount(prog)},
                          {u"KQ02_NUM_PEZZA"_s, Amount(numero)},
                          {u"KQ02_MT_LORDI"_s, Amount(50)},
                          {u"KQ02_BAGNO"_s, u"OLD"_s},
                          {u"KQ02_SOSP"_s, u"S"_s},
                          {u"KQ02_OPERATORE_KQ06"_s, u"MARIO"_s}};
        v += altri;
        scrivi(u"KQ02_PEZZE"_s, v);
        for (int i = 1; i <= 2; ++i)
            scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, dispo},
                                       {u"KQ03_COD_PROG"_s, Amount(prog)},
                                       {u"KQ03_CODUNI"_s, Amount(numero)},
                                       {u"KQ03_STATO"_s, i == 1 ? u"S"_s : u"N"_s},
                                       {u"KQ03_DIFETTO_KQ08"_s, u"X"_s},
                                       {u"KQ03_DA_METRI"_s, Amount(i)}});
    }
    void lista(int id, int bolla)
    {
        scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, Amount(id)},
                                       {u"KQ04_NUMERO"_s, QString::number(id)},
                                       {u"KQ04_DESTINATAR"_s, u"15"_s},
                                       {u"KQ04_N_BOLLA"_s, Amount(bolla)}});
    }
    void matricola(const QString &dispo, const QString &seriale, int visitati)
    {
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, dispo},
                                        {u"KQ21_NUMPEZCLI_KQ02"_s, seriale},
                                        {u"KQ21_VISITATI"_s, Amount(visitati)}});
    }
    ContestoOperazioni ctx(const QString &dispo = kOrigine)
    {
        ContestoOperazioni c;
        c.connessione = conn();
        c.dispo = dispo;
        c.utente = u"MARIO"_s;
        c.nomeZerirad = u"UFF"_s;
        c.adesso = [] { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); };
        c.scegliDispo = [] { return kDest; };
        return c;
    }
    // Progressives of a work order, in order.
    QString progressivi(const QString &dispo)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? ORDER BY KQ02_COD_PROG"_s,
                           {dispo}));
        QStringList l;
        while (q.next())
            l.append(NullInTesto(q.value(0)));
        return l.join(u' ');
    }
    // Every row the commands may write, to compare before and after.
    QString istantanea()
    {
        QStringList righe;
        for (const QString &t : {u"KQ01_SCHEDE"_s, u"KQ02_PEZZE"_s, u"KQ03_DIFETTI"_s, u"KQ21_PEZZEORIGINE"_s,
                                 u"KQ30_LOGOPERAZIONI"_s}) {
            Query q(conn());
            EXPECT_TRUE(q.exec(u"SELECT * FROM "_s + t));
            QStringList tab;
            while (q.next()) {
                QStringList c;
                for (int i = 0; i < q.columnCount(); ++i)
                    c.append(NullInTesto(q.value(i)));
                tab.append(c.join(u'|'));
            }
            tab.sort();
            righe += tab;
        }
        return righe.join(u'\n');
    }
    // A write that the database refuses: every `operazione` on `tabella`.
    void guasto(const QString &tabella, const QString &operazione)
    {
        if (engine() == Engine::PostgreSQL) {
            esegui(u"CREATE OR REPLACE FUNCTION tz_guasto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                   "RAISE EXCEPTION 'guasto'; END $$"_s);
            esegui(u"CREATE TRIGGER tz_guasto BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION tz_guasto()"_s.arg(
                operazione, tabella));
        } else {
            esegui(u"CREATE TRIGGER tz_guasto BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'guasto'); END"_s.arg(
                operazione, tabella));
        }
        m_guasto = tabella;
    }
    void togliGuasto()
    {
        esegui(engine() == Engine::PostgreSQL ? u"DROP TRIGGER tz_guasto ON "_s + m_guasto : u"DROP TRIGGER tz_guasto"_s);
    }

    ScriptedPromptService prompt;
    QString m_guasto;
};

TEST_P(OperazioniPezzeTest, MoveTakesTheNextFinishedProgressiveAndKeepsTheRest)
{
    pezza(kOrigine, 3, 503, {{u"KQ02_FATNUM"_s, Amount(15)}});
    pezza(kOrigine, 9004, 504);
    const RisultatoOperazione r = spostaPezzeUfficio(ctx(), {Amount(3), Amount(9004)}, ModoOperazione::Multipla);
    ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    // A scrap piece is numbered like a finished one; invoiced on no list is moved.
    EXPECT_EQ(r.progressivi, (QList<Amount>{Amount(13), Amount(14)}));
    EXPECT_EQ(progressivi(kDest), u"1 12 13 14 7000"_s);
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {kOrigine}), 0);
    EXPECT_EQ(valore(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 13"_s), u"503"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_FATNUM FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 13"_s), u"15"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_BAGNO FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 13"_s), u"OLD"_s);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = 14 AND KQ03_CODUNI = 504"_s,
                    {kDest}),
              2);
    EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI WHERE KQ30_COSA = 'SPOSTATA' AND KQ30_DETTAGLI = 'DA 2600001A 2600002' "
                    u"AND KQ30_CHI = 'MARIO'"_s),
              2);
    EXPECT_TRUE(prompt.messages().isEmpty());

    // A piece without a global number is logged with the empty text, not Null.
    pezza(kOrigine, 5, 0);
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_COD_PROG = 5"_s));
    }
    ASSERT_EQ(spostaPezzeUfficio(ctx(), {Amount(5)}, ModoOperazione::Multipla).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI WHERE KQ30_COSA = 'SPOSTATA' AND KQ30_PEZZA = ''"_s), 1);
}

// The target's pieces stored under its number with the blank after it an
// importer leaves are the target's own: the piece moved or copied there
// takes a progressive past theirs, never one already held.
TEST_P(OperazioniPezzeTest, MoveAndCopyNumberPastTheTargetsPiecesStoredWithABlank)
{
    struct Caso {
        const char *nome;
        bool copia;
        int conSpazio; // progressive of a target piece stored with the blank
        int progressivo;
    };
    const Caso casi[] = {
        {"move", false, 13, 14},
        {"copy", true, 7001, 7002},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        pezza(kOrigine, 3, 503);
        pezza(kDest + u' ', c.conSpazio, 600 + c.conSpazio);
        ContestoOperazioni x = ctx(kOrigine);
        x.scegliDispo = [] { return kDest; };
        const RisultatoOperazione r = c.copia ? duplicaPezze(x, {Amount(3)})
                                              : spostaPezzeUfficio(x, {Amount(3)}, ModoOperazione::Multipla);
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_EQ(r.progressivi, QList<Amount>{Amount(c.progressivo)});
        esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_PROG NOT IN (1, 12, 7000)"_s);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG NOT IN (1, 12, 7000)"_s);
    }
}

// The target chosen is deleted or closed by another workstation while the
// choice is on screen: the move and the copy read it again as they write,
// refuse with its number, and no piece or defect is left without a work
// order.
TEST_P(OperazioniPezzeTest, MoveAndCopyIntoATargetGoneMeanwhileAreRefused)
{
    pezza(kOrigine, 3, 503);
    const struct {
        const char *nome;
        const char *dintanto; // what the other workstation does while the choice is open
        const char *motivo;
    } casi[] = {
        {"deleted", "DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?", "non è più in archivio"},
        {"closed", "UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C' WHERE KQ01_COD_NUMERO_KQ02 = ?", "è chiusa"},
    };
    for (const auto &k : casi) {
        for (const bool copia : {false, true}) {
            SCOPED_TRACE(std::string(k.nome) + (copia ? " copy" : " move"));
            esegui(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600009'"_s);
            scheda(u"2600009"_s, u"N1"_s);
            ContestoOperazioni x = ctx();
            x.scegliDispo = [&] {
                esegui(QString::fromLatin1(k.dintanto), {u"2600009"_s});
                return u"2600009"_s;
            };
            prompt.shown.clear();
            const RisultatoOperazione r = copia ? duplicaPezze(x, {Amount(3)})
                                                : spostaPezzeUfficio(x, {Amount(3)}, ModoOperazione::Multipla);
            EXPECT_EQ(r.esito, EsitoOperazione::Rifiutata);
            EXPECT_TRUE(prompt.lastMessage().contains(u"la disposizione di destinazione 2600009 "_s
                                                      + QString::fromUtf8(k.motivo)))
                << prompt.lastMessage().toStdString();
            EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600009'"_s), 0);
            EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600009'"_s), 0);
            EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = 3"_s, {kOrigine}), 1);
        }
    }
}

// An open target whose state was stored in a small letter: the search
// offers it as open (the column compares without regard to case), and the
// move and the copy take it so.
TEST_P(OperazioniPezzeTest, MoveAndCopyIntoAnOpenTargetWhoseStateIsInASmallLetter)
{
    scheda(u"2600009"_s, u"N1"_s, u"a"_s);
    pezza(kOrigine, 3, 503);
    pezza(kOrigine, 4, 504);
    ContestoOperazioni x = ctx();
    x.scegliDispo = [] { return u"2600009"_s; };
    EXPECT_EQ(duplicaPezze(x, {Amount(3)}).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(spostaPezzeUfficio(x, {Amount(4)}, ModoOperazione::Multipla).esito, EsitoOperazione::Eseguita)
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600009'"_s), 2);
}

TEST_P(OperazioniPezzeTest, FinishedRangeFullGoesOnTo7000)
{
    esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7000"_s);
    esegui(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 6999 WHERE KQ02_COD_PROG = 12"_s);
    pezza(kOrigine, 3, 503);
    const RisultatoOperazione r = spostaPezzeUfficio(ctx(), {Amount(3)}, ModoOperazione::Multipla);
    ASSERT_EQ(r.esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(r.progressivi, QList<Amount>{Amount(7000)});
}

TEST_P(OperazioniPezzeTest, MoveRefusalsComeBeforeAnyWrite)
{
    lista(7, 12);
    lista(8, 0);
    pezza(kOrigine, 3, 503, {{u"KQ02_FATNUM"_s, Amount(15)}, {u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)}});
    pezza(kOrigine, 4, 504, {{u"KQ02_FATNUM"_s, Amount(15)}, {u"KQ02_NUM_PACKL_KQ04"_s, Amount(8)}});

    // Invoiced and delivered: passed over unless the right is given.
    RisultatoOperazione r = spostaPezzeUfficio(ctx(), {Amount(3), Amount(4)}, ModoOperazione::Multipla);
    EXPECT_EQ(r.esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(r.rifiutate, QList<Amount>{Amount(3)});
    EXPECT_EQ(prompt.lastMessage(), u"Non è stato possibile spostare le pezze già fatturate"_s);
    EXPECT_EQ(progressivi(kOrigine), u"3"_s);
    ContestoOperazioni c = ctx();
    c.potere = true;
    EXPECT_EQ(spostaPezzeUfficio(c, {Amount(3)}, ModoOperazione::Multipla).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(progressivi(kOrigine), QString());

    // The single move refuses any invoice by progressive, none by global number.
    pezza(kOrigine, 5, 505, {{u"KQ02_FATNUM"_s, Amount(15)}});
    const QString prima = istantanea();
    r = spostaPezzeUfficio(ctx(), {Amount(5)}, ModoOperazione::Singola);
    EXPECT_EQ(r.esito, EsitoOperazione::Rifiutata);
    EXPECT_EQ(prompt.lastMessage(), u"La pezza risulta già fatturata. Impossibile spostarla."_s);
    prompt.answer(Answer::No);
    EXPECT_EQ(spostaPezzeUfficio(ctx(), {Amount(5)}, ModoOperazione::Singola).esito, EsitoOperazione::Annullata);
    c = ctx();
    c.scegliDispo = [] { return u"  "_s; };
    EXPECT_EQ(spostaPezzeUfficio(c, {Amount(5)}, ModoOperazione::Multipla).esito, EsitoOperazione::Annullata);
    EXPECT_EQ(istantanea(), prima);
    c = ctx();
    c.generale = true;
    EXPECT_EQ(spostaPezzeUfficio(c, {Amount(505)}, ModoOperazione::Singola).esito, EsitoOperazione::Eseguita);
}

TEST_P(OperazioniPezzeTest, SerialTargetWithoutSerialsMovesNothing)
{
    scheda(u"2600003"_s, u"NV"_s);
    pezza(kOrigine, 3, 503);
    const QString prima = istantanea();
    ContestoOperazioni c = ctx();
    c.scegliDispo = [] { return u"2600003"_s; };
    for (ModoOperazione m : {ModoOperazione::Singola, ModoOperazione::Multipla}) {
        EXPECT_EQ(spostaPezzeUfficio(c, {Amount(3)}, m).esito, EsitoOperazione::Rifiutata);
        EXPECT_EQ(prompt.lastMessage(),
                  u"Non ci sono matricole valide nella disposizione di destinazione. Si prega di verificare"_s);
        EXPECT_EQ(istantanea(), prima);
    }
    // Several serials and none chosen: no piece gets an empty serial.
    matricola(u"2600003"_s, u"A"_s, 0);
    matricola(u"2600003"_s, u"B"_s, 0);
    const QString conMatricole = istantanea();
    c.scegliMatricola = [](const QString &) { return QString(); };
    EXPECT_EQ(spostaPezzeUfficio(c, {Amount(3)}, ModoOperazione::Multipla).esito, EsitoOperazione::Rifiutata);
    EXPECT_EQ(istantanea(), conMatricole);
    // The target's profile or its serials cannot be read: the pieces would
    // go in without a serial, or the target be said to have none. Nothing
    // moves and the database's message is shown.
    c.scegliMatricola = [](const QString &) { return u"A"_s; };
    for (const QString &tabella : {u"KQ11_NORME"_s, u"KQ21_PEZZEORIGINE"_s}) {
        SCOPED_TRACE(tabella.toStdString());
        esegui(u"ALTER TABLE %1 RENAME TO KQ_ALTROVE"_s.arg(tabella));
        EXPECT_EQ(spostaPezzeUfficio(c, {Amount(3)}, ModoOperazione::Multipla).esito, EsitoOperazione::Rifiutata);
        EXPECT_TRUE(prompt.lastMessage().startsWith(
            u"Impossibile leggere le matricole della disposizione di destinazione 2600003. ("_s))
            << prompt.lastMessage().toStdString();
        esegui(u"ALTER TABLE KQ_ALTROVE RENAME TO %1"_s.arg(tabella));
        EXPECT_EQ(istantanea(), conMatricole);
    }
}

TEST_P(OperazioniPezzeTest, SerialTargetGivesCustomerNumbersAndMovesTheMetres)
{
    scheda(u"2600003"_s, u"NV"_s);
    matricola(u"2600003"_s, u"ABCDEFG45"_s, 10);
    matricola(kOrigine, u"OLD1"_s, 200);
    pezza(kOrigine, 3, 503, {{u"KQ02_NUMEXP"_s, u"OLD1"_s}});
    pezza(kOrigine, 4, 504, {{u"KQ02_NUMEXP"_s, u"OLD1"_s}});
    ContestoOperazioni c = ctx();
    c.scegliDispo = [] { return u"2600003"_s; };
    const RisultatoOperazione r = spostaPezzeUfficio(c, {Amount(3), Amount(4)}, ModoOperazione::Multipla);
    ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(valore(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s), u"ABCDEFG45"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 504"_s), u"ABCDEFGW0"_s);
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_NUMEXP = 'ABCDEFG45'"_s), 2);
    EXPECT_EQ(valore(u"SELECT KQ21_VISITATI FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = 'ABCDEFG45'"_s), u"110"_s);
    EXPECT_EQ(valore(u"SELECT KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = 'ABCDEFG45'"_s), u"UFF"_s);
    EXPECT_EQ(valore(u"SELECT KQ21_VISITATI FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = 'OLD1'"_s), u"100"_s);

    // A workstation without a name marks the serial with the empty text, not Null.
    pezza(kOrigine, 6, 506, {{u"KQ02_NUMEXP"_s, u"OLD1"_s}});
    c.nomeZerirad = QString();
    ASSERT_EQ(spostaPezzeUfficio(c, {Amount(6)}, ModoOperazione::Multipla).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = 'ABCDEFG45' AND KQ21_ZERIRAD = ''"_s), 1);
}

// The serial target itself stored with the blank an importer leaves after
// its code: its profile is read all the same, and the piece moved there
// takes its serial rather than going in without one.
TEST_P(OperazioniPezzeTest, SerialTargetStoredWithABlankAfterItsCodeGivesItsSerial)
{
    scheda(u"2600003 "_s, u"NV"_s);
    matricola(u"2600003"_s, u"ABCDEFG45"_s, 10);
    matricola(kOrigine, u"OLD1"_s, 200);
    pezza(kOrigine, 3, 503, {{u"KQ02_NUMEXP"_s, u"OLD1"_s}});
    ContestoOperazioni c = ctx();
    c.scegliDispo = [] { return u"2600003"_s; };
    const RisultatoOperazione r = spostaPezzeUfficio(c, {Amount(3)}, ModoOperazione::Multipla);
    ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(valore(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s), u"ABCDEFG45"_s);
}

// A piece of the serial target stored under its number with the blank after
// it an importer leaves already carries the serial: the piece moved there
// is given the next number under it, not the serial a second time.
TEST_P(OperazioniPezzeTest, SerialTargetCountsItsPiecesStoredWithABlank)
{
    scheda(u"2600003"_s, u"NV"_s);
    matricola(u"2600003"_s, u"ABCDEFG45"_s, 10);
    matricola(kOrigine, u"OLD1"_s, 200);
    pezza(u"2600003 "_s, 1, 501, {{u"KQ02_NUMEXP"_s, u"ABCDEFG45"_s}, {u"KQ02_NUMPEZCLI"_s, u"ABCDEFG45"_s}});
    pezza(kOrigine, 3, 503, {{u"KQ02_NUMEXP"_s, u"OLD1"_s}});
    ContestoOperazioni c = ctx();
    c.scegliDispo = [] { return u"2600003"_s; };
    const RisultatoOperazione r = spostaPezzeUfficio(c, {Amount(3)}, ModoOperazione::Multipla);
    ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_NE(valore(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s), u"ABCDEFG45"_s);
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_NUMPEZCLI = 'ABCDEFG45'"_s), 1);
}

// The serials are handed on trimmed; the rows whose metres move are the
// ones the choice showed, however the importer stored their numbers.
TEST_P(OperazioniPezzeTest, SerialsStoredWithBlanksStillTakeAndGiveTheMetres)
{
    scheda(u"2600003"_s, u"NV"_s);
    struct Caso {
        const char *nome;
        QString destinazione; // the target's serial as stored
        QString origine;      // the serial the piece came from, as stored
        QString giaLi = {};   // the serial of a piece already in the target, as stored
        QString numeroCliente = u"ABCDEFG45"_s; // the moved piece's customer number
        QString dopoDispo = {}; // after the work-order codes of the serial rows, as an importer stores them
    };
    // A piece already there under the serial, however stored, makes the
    // moved one a cut of it: the serial a second time would name two pieces.
    const QList<Caso> casi = {
        {"as-typed", u"ABCDEFG45"_s, u"OLD1"_s},
        {"blanks-after", u"ABCDEFG45  "_s, u"OLD1 "_s},
        {"one there as typed", u"ABCDEFG45"_s, u"OLD1"_s, u"ABCDEFG45"_s, u"ABCDEFGW0"_s},
        {"one there with blanks after", u"ABCDEFG45"_s, u"OLD1"_s, u"ABCDEFG45 "_s, u"ABCDEFGW0"_s},
        {"one there in small letters", u"ABCDEFG45"_s, u"OLD1"_s, u"abcdefg45"_s, u"ABCDEFGW0"_s},
        {"rows under the work orders with a blank", u"ABCDEFG45"_s, u"OLD1"_s, {}, u"ABCDEFG45"_s, u" "_s},
    };
    int numero = 700;
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        esegui(u"DELETE FROM KQ21_PEZZEORIGINE"_s);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600003'"_s);
        if (!k.giaLi.isEmpty())
            pezza(u"2600003"_s, 1, 600, {{u"KQ02_NUMEXP"_s, k.giaLi}, {u"KQ02_NUMPEZCLI"_s, k.giaLi}});
        matricola(u"2600003"_s + k.dopoDispo, k.destinazione, 10);
        matricola(kOrigine + k.dopoDispo, k.origine, 200);
        ++numero;
        pezza(kOrigine, numero - 690, numero, {{u"KQ02_NUMEXP"_s, u"OLD1"_s}});
        ContestoOperazioni c = ctx();
        c.scegliDispo = [] { return u"2600003"_s; };
        ASSERT_EQ(spostaPezzeUfficio(c, {Amount(numero - 690)}, ModoOperazione::Multipla).esito,
                  EsitoOperazione::Eseguita)
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(valore(u"SELECT KQ21_VISITATI FROM KQ21_PEZZEORIGINE WHERE RTRIM(KQ21_DISPNUM_KQ01) = '2600003'"_s),
                  u"60"_s);
        EXPECT_EQ(valore(u"SELECT KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE WHERE RTRIM(KQ21_DISPNUM_KQ01) = '2600003'"_s),
                  u"UFF"_s);
        EXPECT_EQ(valore(u"SELECT KQ21_VISITATI FROM KQ21_PEZZEORIGINE WHERE RTRIM(KQ21_DISPNUM_KQ01) = ?"_s, {kOrigine}),
                  u"150"_s);
        EXPECT_EQ(valore(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s, {Amount(numero)}),
                  k.numeroCliente);
    }
}

// A serial target whose own row an importer stored with a blank after its
// number, chosen as the search shows it: its profile still gives the moved
// piece its serial, in both moves.
TEST_P(OperazioniPezzeTest, SerialTargetStoredWithABlankStillGivesItsSerial)
{
    scheda(u"2600004 "_s, u"NV"_s);
    matricola(u"2600004 "_s, u"ABCDEFG45"_s, 10);
    pezza(kOrigine, 3, 503);
    pezza(kOrigine, 4, 504);
    ContestoOperazioni c = ctx();
    c.scegliDispo = [] { return u"2600004"_s; };
    ASSERT_EQ(spostaPezzeUfficio(c, {Amount(3)}, ModoOperazione::Singola).esito, EsitoOperazione::Eseguita)
        << prompt.lastMessage().toStdString();
    ASSERT_EQ(spostaPezzeUfficio(c, {Amount(4)}, ModoOperazione::Multipla).esito, EsitoOperazione::Eseguita)
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(valore(u"SELECT KQ02_NUMEXP FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s), u"ABCDEFG45"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s), u"ABCDEFG45"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 504"_s), u"ABCDEFGW0"_s);
    EXPECT_EQ(valore(u"SELECT KQ21_VISITATI FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = 'ABCDEFG45'"_s), u"110"_s);
}

// The suffix follows the highest customer number given under the serial's
// first seven characters in any work order of the same profile.
TEST_P(OperazioniPezzeTest, CustomerNumberSuffixFollowsTheHighestUnderThePrefix)
{
    scheda(u"2600003"_s, u"NV"_s);
    scheda(u"2600005"_s, u"NV"_s);
    matricola(u"2600003"_s, u"ABCDEFG45"_s, 0);
    pezza(u"2600003"_s, 1, 301, {{u"KQ02_NUMEXP"_s, u"ABCDEFG45"_s}, {u"KQ02_NUMPEZCLI"_s, u"ABCDEFG45"_s}});
    struct Caso {
        QStringList altri; // customer numbers of a piece of another "VRD" work order
        QString atteso;
    };
    const Caso casi[] = {
        {{}, u"ABCDEFGW0"_s},
        {{u"ABCDEFGW8"_s}, u"ABCDEFGW9"_s},
        {{u"ABCDEFGW9"_s}, u"ABCDEFGWA"_s},
        {{u"ABCDEFGWZ"_s}, u"ABCDEFGV0"_s},
        {{u"ABCDEFGWZ"_s, u"ABCDEFGV3"_s}, u"ABCDEFGV4"_s},
        // The last cut stored with a blank after it is still the last.
        {{u"ABCDEFGWZ"_s, u"ABCDEFGV2"_s, u"ABCDEFGV3 "_s}, u"ABCDEFGV4"_s},
        // A serial under the prefix that sorts above the cuts is no cut.
        {{u"ABCDEFGX12"_s, u"ABCDEFGW0"_s}, u"ABCDEFGW1"_s},
        {{u"ABCDEFGW99"_s, u"ABCDEFGW3"_s}, u"ABCDEFGW4"_s},
        // A cut typed in small letters is a cut all the same.
        {{u"abcdefgw4"_s}, u"ABCDEFGW5"_s},
    };
    int n = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.atteso.toStdString());
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600005'"_s);
        int i = 0;
        for (const QString &a : c.altri) {
            ++i;
            pezza(u"2600005"_s, i, 800 + 10 * n + i, {{u"KQ02_NUMEXP"_s, u"ABCDEFG99"_s}, {u"KQ02_NUMPEZCLI"_s, a}});
        }
        const int numero = 900 + n++;
        pezza(kOrigine, 3, numero);
        ContestoOperazioni x = ctx();
        x.scegliDispo = [] { return u"2600003"_s; };
        ASSERT_EQ(spostaPezzeUfficio(x, {Amount(3)}, ModoOperazione::Multipla).esito, EsitoOperazione::Eseguita);
        EXPECT_EQ(valore(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s, {Amount(numero)}), c.atteso);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s, {Amount(numero)});
    }
}

// Where one piece lands, by the target chosen and the way it is moved.
TEST_P(OperazioniPezzeTest, MoveByTargetAndWay)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"NJ"_s}, {u"KQ11_PSP"_s, u"VRJ"_s}});
    scheda(u"2600003"_s, u"NV"_s);
    scheda(u"2600004"_s, u"N1"_s);
    scheda(u"2600006"_s, u"NJ"_s);
    scheda(u"2600007"_s, u"NJ"_s);
    pezza(u"2600004"_s, 9001, 401); // a scrap piece only
    matricola(u"2600003"_s, u"ABCDEFG45"_s, 0);
    matricola(u"2600006"_s, u"HIJKLMN45"_s, 0);
    pezza(u"2600006"_s, 1, 601, {{u"KQ02_NUMEXP"_s, u"HIJKLMN45"_s}, {u"KQ02_NUMPEZCLI"_s, u"HIJKLMN45"_s}});
    // A piece of another VRJ work order under the same seven characters.
    pezza(u"2600007"_s, 1, 701, {{u"KQ02_NUMEXP"_s, u"HIJKLMN99"_s}, {u"KQ02_NUMPEZCLI"_s, u"HIJKLMNP9"_s}});
    struct Caso {
        const char *nome;
        QString dispo;
        ModoOperazione modo;
        QString seriale; // the piece's serial before the move
        int progressivo;
        QString numeroCliente; // empty: kept as it was
        QString dettagli;
    };
    const Caso casi[] = {
        {"the work order shown: its next progressive", kOrigine, ModoOperazione::Multipla, {}, 4, {},
         u"DA 2600001A 2600001"_s},
        {"a target without finished pieces starts at 1", u"2600004"_s, ModoOperazione::Multipla, {}, 1, {},
         u"DA 2600001A 2600004"_s},
        {"one serial, taken without asking", u"2600003"_s, ModoOperazione::Multipla, {}, 1, u"ABCDEFG45"_s,
         u"DA 2600001A 2600003"_s},
        {"single move of a piece that has the serial already counts itself", u"2600003"_s, ModoOperazione::Singola,
         u"ABCDEFG45"_s, 1, u"ABCDEFGW0"_s, u"DA 2600001A 2600003"_s},
        {"multiple move of the same piece does not", u"2600003"_s, ModoOperazione::Multipla, u"ABCDEFG45"_s, 1,
         u"ABCDEFG45"_s, u"DA 2600001A 2600003"_s},
        {"VRJ after P9 comes PA, single move", u"2600006"_s, ModoOperazione::Singola, u"HIJKLMN45"_s, 2,
         u"HIJKLMNPA"_s, u"DA 2600001A 2600006"_s},
        {"VRJ after P9 comes PA, multiple move", u"2600006"_s, ModoOperazione::Multipla, u"HIJKLMN45"_s, 2,
         u"HIJKLMNPA"_s, u"DA 2600001A 2600006"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ30_LOGOPERAZIONI"_s);
        esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_CODUNI = 503"_s);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s);
        pezza(kOrigine, 3, 503,
              c.seriale.isEmpty() ? RecordValues{{u"KQ02_NUMPEZCLI"_s, u"PRIMA"_s}}
                                  : RecordValues{{u"KQ02_NUMPEZCLI"_s, u"PRIMA"_s}, {u"KQ02_NUMEXP"_s, c.seriale}});
        ContestoOperazioni x = ctx();
        const QString dispo = c.dispo;
        x.scegliDispo = [dispo] { return dispo; };
        bool chiesta = false;
        x.scegliMatricola = [&chiesta](const QString &) {
            chiesta = true;
            return QString();
        };
        prompt.answer(Answer::Yes);
        const RisultatoOperazione r = spostaPezzeUfficio(x, {Amount(3)}, c.modo);
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_FALSE(chiesta);
        EXPECT_EQ(valore(u"SELECT KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s), c.dispo);
        EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s),
                  QString::number(c.progressivo));
        EXPECT_EQ(valore(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s),
                  c.numeroCliente.isEmpty() ? u"PRIMA"_s : c.numeroCliente);
        EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_CODUNI = 503 AND KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s,
                        {c.dispo, Amount(c.progressivo)}),
                  2);
        EXPECT_EQ(valore(u"SELECT KQ30_DETTAGLI FROM KQ30_LOGOPERAZIONI WHERE KQ30_COSA = 'SPOSTATA'"_s), c.dettagli);
    }
}

// Confirmed with no entry marked, or with the target's search closed:
// nothing is written, and only a copy that ran says it is done.
TEST_P(OperazioniPezzeTest, ListCommandsWithNothingToDo)
{
    pezza(kOrigine, 3, 503);
    const QString prima = istantanea();
    struct Caso {
        const char *nome;
        std::function<RisultatoOperazione(const ContestoOperazioni &, const QList<Amount> &)> esegui;
        QList<Amount> voci;
        QString destinazione; // what the target's search gives back
        bool chiedeDestinazione;
        QStringList messaggi;
    };
    const auto sposta = [](const ContestoOperazioni &x, const QList<Amount> &v) {
        return spostaPezzeUfficio(x, v, ModoOperazione::Multipla);
    };
    const auto duplica = [](const ContestoOperazioni &x, const QList<Amount> &v) { return duplicaPezze(x, v); };
    const Caso casi[] = {
        {"move, nothing marked", sposta, {}, kDest, true, {}},
        {"copy, nothing marked", duplica, {}, kDest, true, {u"Duplicazione completata"_s}},
        {"delete, nothing marked",
         [](const ContestoOperazioni &x, const QList<Amount> &v) {
             return eliminaPezze(x, v, {ModoOperazione::Multipla});
         },
         {}, kDest, false, {}},
        {"move, search closed", sposta, {Amount(3)}, QString(), true, {}},
        {"copy, search closed", duplica, {Amount(3)}, QString(), true, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        prompt.shown.clear();
        ContestoOperazioni x = ctx();
        bool chiesta = false;
        const QString destinazione = c.destinazione;
        x.scegliDispo = [&chiesta, destinazione] {
            chiesta = true;
            return destinazione;
        };
        c.esegui(x, c.voci);
        EXPECT_EQ(chiesta, c.chiedeDestinazione);
        EXPECT_EQ(prompt.messages(), c.messaggi);
        EXPECT_EQ(istantanea(), prima);
    }
}

// Marked pieces that cannot be read are not taken for pieces no longer
// there: the command stops before its target is asked, says why and does
// not tell of a copy it never made.
TEST_P(OperazioniPezzeTest, MarkedPiecesThatCannotBeReadStopTheListCommands)
{
    lista(7, 0);
    pezza(kOrigine, 3, 503, {{u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)}});
    pezza(kOrigine, 4, 504);
    const QString prima = istantanea();
    struct Caso {
        const char *nome;
        std::function<RisultatoOperazione(const ContestoOperazioni &, const QList<Amount> &)> esegui;
    };
    const Caso casi[] = {
        {"move", [](const ContestoOperazioni &x, const QList<Amount> &v) {
             return spostaPezzeUfficio(x, v, ModoOperazione::Multipla);
         }},
        {"copy", [](const ContestoOperazioni &x, const QList<Amount> &v) { return duplicaPezze(x, v); }},
        {"delete", [](const ContestoOperazioni &x, const QList<Amount> &v) {
             return eliminaPezze(x, v, {ModoOperazione::Multipla});
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        prompt.shown.clear();
        ContestoOperazioni x = ctx();
        bool chiesta = false;
        x.scegliDispo = [&chiesta] {
            chiesta = true;
            return kDest;
        };
        esegui(u"ALTER TABLE KQ04_PACKINGLIST RENAME TO KQ04_VIA"_s);
        const RisultatoOperazione r = c.esegui(x, {Amount(3), Amount(4)});
        esegui(u"ALTER TABLE KQ04_VIA RENAME TO KQ04_PACKINGLIST"_s);
        EXPECT_EQ(r.esito, EsitoOperazione::NonRiuscita);
        EXPECT_FALSE(chiesta);
        EXPECT_FALSE(prompt.messages().contains(u"Duplicazione completata"_s));
        EXPECT_TRUE(prompt.lastMessage().contains(u"pezze"_s)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(istantanea(), prima);
    }
}

// The piece shown that cannot be read is not said to be gone: the command
// on it stops with the database's reason and writes nothing.
TEST_P(OperazioniPezzeTest, AShownPieceThatCannotBeReadIsNotCalledGone)
{
    lista(7, 0);
    pezza(kOrigine, 3, 503);
    const QString prima = istantanea();
    struct Caso {
        const char *nome;
        std::function<RisultatoOperazione(const ContestoOperazioni &)> esegui;
    };
    const Caso casi[] = {
        {"move", [](const ContestoOperazioni &x) { return spostaPezzeUfficio(x, {Amount(3)}, ModoOperazione::Singola); }},
        {"delete", [](const ContestoOperazioni &x) { return eliminaPezze(x, {Amount(3)}, {ModoOperazione::Singola}); }},
        {"renumber", [](const ContestoOperazioni &x) { return rinumeraPezza(x, Amount(3)); }},
        {"on a list", [](const ContestoOperazioni &x) { return assegnaPL(x, Amount(3)); }},
        {"off its list", [](const ContestoOperazioni &x) { return eliminaDaPL(x, Amount(3)); }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        prompt.typeIn(u"30"_s);
        ContestoOperazioni x = ctx();
        x.scegliPL = [](const QString &) { return u"7"_s; };
        esegui(u"ALTER TABLE KQ04_PACKINGLIST RENAME TO KQ04_VIA"_s);
        const RisultatoOperazione r = c.esegui(x);
        esegui(u"ALTER TABLE KQ04_VIA RENAME TO KQ04_PACKINGLIST"_s);
        EXPECT_NE(r.esito, EsitoOperazione::Eseguita);
        EXPECT_FALSE(prompt.lastMessage().contains(u"non è più quella caricata"_s)) << prompt.lastMessage().toStdString();
        EXPECT_TRUE(prompt.lastMessage().contains(u"Impossibile leggere la pezza"_s)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(istantanea(), prima);
    }
}

TEST(SuffissoSerialeTest, RunsThroughDigitsThenLettersOfEachLetter)
{
    struct Caso {
        char lettera;
        const char *ultimi;
        const char *atteso;
    };
    for (const Caso &c : {Caso{'W', "W0", "W1"}, Caso{'W', "W8", "W9"}, Caso{'W', "W9", "WA"}, Caso{'W', "WK", "WL"},
                          Caso{'W', "WY", "WZ"},
                          Caso{'V', "V3", "V4"}, Caso{'V', "V9", "VA"}, Caso{'V', "VZ", "V["}, Caso{'P', "P9", "PA"},
                          Caso{'R', "R9", "RA"}}) {
        SCOPED_TRACE(c.ultimi);
        EXPECT_EQ(labels::prossimoSuffisso(QChar::fromLatin1(c.lettera), QString::fromLatin1(c.ultimi)),
                  QString::fromLatin1(c.atteso));
    }
}

TEST_P(OperazioniPezzeTest, DuplicateCopiesPieceAndDefectsUnderNewNumbers)
{
    lista(7, 12);
    pezza(kOrigine, 3, 503, {{u"KQ02_FATNUM"_s, Amount(15)}, {u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)},
                             {u"KQ02_COMMENTO"_s, u"nota"_s}});
    pezza(kOrigine, 9001, 504);
    const RisultatoOperazione r = duplicaPezze(ctx(), {Amount(3), Amount(9001)});
    ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    // After the highest of any range of the target; global numbers after the table's highest.
    EXPECT_EQ(r.progressivi, (QList<Amount>{Amount(7001), Amount(7002)}));
    EXPECT_EQ(prompt.lastMessage(), u"Duplicazione completata"_s);
    EXPECT_EQ(progressivi(kOrigine), u"3 9001"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7001"_s), u"7101"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7002"_s), u"7102"_s);
    for (const char *c : {"KQ02_FATNUM", "KQ02_NUM_PACKL_KQ04"})
        EXPECT_EQ(valore(u"SELECT %1 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7001"_s.arg(QLatin1String(c))), u"0"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_OPERATORE_KQ06 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7001"_s), u"."_s);
    EXPECT_EQ(valore(u"SELECT KQ02_COMMENTO FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7001"_s), u"nota"_s);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = 7001 AND KQ03_CODUNI = 7101"_s,
                    {kDest}),
              2);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 7001 AND KQ03_STATO = 'N'"_s), 1);
    EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI WHERE KQ30_COSA = 'DUPLICATA' AND KQ30_PEZZA = '503'"_s), 1);
}

TEST_P(OperazioniPezzeTest, DuplicateByTargetAndOrigin)
{
    lista(7, 12);
    scheda(u"2600004"_s, u"N1"_s);        // no pieces
    scheda(u"2600008"_s, u"N1"_s, u"C"_s); // an origin no longer open
    const RecordValues valori = {{u"KQ02_FATNUM"_s, Amount(15)},
                                 {u"KQ02_FATDAT"_s, QDate(2026, 2, 1)},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)},
                                 {u"KQ02_PACKL"_s, u"S"_s},
                                 {u"KQ02_FATTURA_KQ19"_s, Amount(4)},
                                 {u"KQ02_SCELTA"_s, u"2"_s},
                                 {u"KQ02_BONIFICO"_s, Amount(3)},
                                 {u"KQ02_NUMPEZCLI"_s, u"C-1"_s},
                                 {u"KQ02_DATA_LAV"_s, QDate(2026, 1, 10)},
                                 {u"KQ02_MACCHINA"_s, u"Z3"_s}};
    struct Caso {
        const char *nome;
        QString origine, destinazione;
        bool difetti;
        int progressivo;
    };
    const Caso casi[] = {
        {"a target without pieces starts at 1", kOrigine, u"2600004"_s, true, 1},
        {"a piece without defects: its row and the log row only", kOrigine, kDest, false, 7001},
        {"an origin no longer open", u"2600008"_s, kDest, true, 7001},
    };
    const auto schedaDest = [&] {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN ('2600002', '2600004') "
                           "ORDER BY KQ01_COD_NUMERO_KQ02"_s));
        QStringList r;
        while (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                r << NullInTesto(q.value(i));
        return r.join(u'|');
    };
    const QString schedePrima = schedaDest();
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        pezza(c.origine, 3, 503, valori);
        if (!c.difetti)
            esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = 3"_s, {c.origine});
        const int difettiPrima = conta(u"KQ03_DIFETTI"_s);
        const int logPrima = conta(u"KQ30_LOGOPERAZIONI"_s);
        ContestoOperazioni x = ctx(c.origine);
        const QString dest = c.destinazione;
        x.scegliDispo = [dest] { return dest; };
        const RisultatoOperazione r = duplicaPezze(x, {Amount(3)});
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_EQ(r.progressivi, QList<Amount>{Amount(c.progressivo)});
        const QString dove = u" FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s;
        const Params chiave = {c.destinazione, Amount(c.progressivo)};
        // Copied as they stand: nothing re-graded, no list, no invoice.
        for (const auto &[colonna, atteso] :
             {std::pair{"KQ02_SCELTA", "2"}, {"KQ02_BONIFICO", "3"}, {"KQ02_NUMPEZCLI", "C-1"}, {"KQ02_MACCHINA", "Z3"},
              {"KQ02_PACKL", "S"}, {"KQ02_FATTURA_KQ19", "4"}, {"KQ02_FATNUM", "0"}, {"KQ02_NUM_PACKL_KQ04", "0"},
              {"KQ02_FATDAT", "<null>"}})
            EXPECT_EQ(valore(u"SELECT "_s + QLatin1String(colonna) + dove, chiave), QString::fromLatin1(atteso))
                << colonna;
        EXPECT_EQ(valore(u"SELECT KQ02_DATA_LAV"_s + dove, chiave).left(10),
                  valore(u"SELECT KQ02_DATA_LAV FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s).left(10));
        EXPECT_EQ(conta(u"KQ03_DIFETTI"_s) - difettiPrima, c.difetti ? 2 : 0);
        EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI"_s) - logPrima, 1);
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = 3"_s, {c.origine}), 1);
        esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s, chiave);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s, chiave);
        esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_CODUNI = 503"_s);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s);
    }
    EXPECT_EQ(schedaDest(), schedePrima);
}

TEST_P(OperazioniPezzeTest, DeleteRemovesPieceAndDefectsAndLogsIt)
{
    // A piece without a global number is logged with the empty text, not Null.
    // A piece without defects is deleted and logged like any other.
    const struct {
        int prog, numero;
        bool senzaNumero;
        QString pezza;
        bool senzaDifetti = false;
    } casi[] = {{3, 512, false, u"512"_s}, {4, 0, true, u""_s}, {5, 515, false, u"515"_s, true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.prog);
        pezza(kOrigine, c.prog, c.numero);
        if (c.senzaDifetti)
            esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = ?"_s, {Amount(c.prog)});
        if (c.senzaNumero) {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_COD_PROG = ?"_s,
                               {Amount(c.prog)}));
        }
        const RisultatoOperazione r = eliminaPezze(ctx(), {Amount(c.prog)});
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita);
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {kOrigine}), 0);
        EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ?"_s, {kOrigine}), 0);
        EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI WHERE KQ30_COSA = 'ELIMINATA' AND KQ30_PEZZA = ? "
                        u"AND KQ30_DETTAGLI = ?"_s,
                        {c.pezza, kOrigine + u"-"_s + QString::number(c.prog)}),
                  1);
    }
}

TEST_P(OperazioniPezzeTest, DeleteRefusalsByModeAndSettings)
{
    lista(7, 12);
    struct Caso {
        ModoOperazione modo;
        bool generale;
        bool potere;
        int lista;
        bool eliminata;
        DbValue fattura = Amount(15);
    };
    const QString bolla = valore(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = 7"_s);
    const Caso casi[] = {
        {ModoOperazione::Singola, false, false, 0, false},
        {ModoOperazione::Singola, true, false, 0, true},
        {ModoOperazione::Multipla, false, true, 7, false},  // the invoice test by progressive ignores the right
        {ModoOperazione::Multipla, true, true, 7, true},
        {ModoOperazione::Multipla, true, false, 7, false},
        {ModoOperazione::Multipla, true, false, 0, true},
        {ModoOperazione::Singola, false, false, 0, true, DbValue()}, // no invoice number
        {ModoOperazione::Singola, false, false, 0, true, Amount(0)},
        // On a delivered list but not invoiced: deleted in either mode.
        {ModoOperazione::Singola, false, false, 7, true, Amount(0)},
        {ModoOperazione::Singola, true, false, 7, true, Amount(0)},
        {ModoOperazione::Multipla, false, false, 7, true, Amount(0)},
    };
    int i = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(i);
        const int prog = 20 + i++;
        pezza(kOrigine, prog, 600 + prog, {{u"KQ02_FATNUM"_s, c.fattura}, {u"KQ02_NUM_PACKL_KQ04"_s, Amount(c.lista)}});
        pezza(kOrigine, prog + 50, 700 + prog);
        ContestoOperazioni x = ctx();
        x.generale = c.generale;
        x.potere = c.potere;
        const Amount voce(c.generale ? 600 + prog : prog);
        const Amount altra(c.generale ? 700 + prog : prog + 50);
        QList<Amount> voci{voce};
        if (c.modo == ModoOperazione::Multipla)
            voci.append(altra);
        eliminaPezze(x, voci, {c.modo});
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s, {Amount(prog)}), c.eliminata ? 0 : 1);
        // The packing list itself is left as it was.
        EXPECT_EQ(valore(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = 7"_s), bolla);
        if (c.modo == ModoOperazione::Multipla) {
            EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s, {Amount(prog + 50)}), 0);
        }
        if (!c.eliminata) {
            EXPECT_EQ(prompt.lastMessage(), c.modo == ModoOperazione::Singola
                                                ? u"La pezza risulta già fatturata. Impossibile eliminarla."_s
                                                : u"Non è stato possibile eliminare le pezze già fatturate"_s);
        }
    }
}

TEST_P(OperazioniPezzeTest, PackingListAssignmentAndRemoval)
{
    lista(7, 0);
    lista(8, 12);
    pezza(kOrigine, 3, 503);
    ContestoOperazioni c = ctx();
    QString cliente;
    c.scegliPL = [&](const QString &cl) {
        cliente = cl;
        return u"8"_s;
    };
    ASSERT_EQ(assegnaPL(c, Amount(3)).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(cliente, u"15"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3"_s), u"8"_s);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Il packinglist selezionato è già stato evaso"_s));
    // Already on a list: refused before the search.
    const int mostrati = int(prompt.shown.size());
    EXPECT_EQ(assegnaPL(c, Amount(3)).esito, EsitoOperazione::Rifiutata);
    EXPECT_EQ(prompt.shown.size(), mostrati + 1);
    ASSERT_EQ(eliminaDaPL(c, Amount(3)).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(valore(u"SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3"_s), u"0"_s);
    EXPECT_EQ(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {kOrigine}), u"C"_s);
    EXPECT_EQ(prompt.shown.size(), mostrati + 3); // question and warning
    // The work order's customer cannot be read: the lists offered would be
    // those of no customer. Nothing is offered nor assigned.
    cliente = u"mai chiesto"_s;
    esegui(u"ALTER TABLE KQ01_SCHEDE RENAME TO KQ01_ALTROVE"_s);
    EXPECT_EQ(assegnaPL(c, Amount(3)).esito, EsitoOperazione::Rifiutata);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere il cliente della disposizione "_s))
        << prompt.lastMessage().toStdString();
    esegui(u"ALTER TABLE KQ01_ALTROVE RENAME TO KQ01_SCHEDE"_s);
    EXPECT_EQ(cliente, u"mai chiesto"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3"_s), u"0"_s);
    // The work order stored with the blank an importer leaves after its
    // code, its piece without: its customer's lists are offered, and taking
    // the piece off its list marks that work order inspected.
    esegui(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ?, KQ01_STATO = 'A' WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
           {kOrigine + u' ', kOrigine});
    ASSERT_EQ(assegnaPL(c, Amount(3)).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(cliente, u"15"_s);
    ASSERT_EQ(eliminaDaPL(c, Amount(3)).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {kOrigine + u' '}),
              u"C"_s);
}

TEST_P(OperazioniPezzeTest, PackingListSearchOffersTheCustomersNumberedLists)
{
    const struct {
        int id;
        DbValue numero;
        const char *cliente;
        QDate data;
    } liste[] = {
        {11, u"12"_s, "15", QDate(2026, 3, 1)},  {12, u"0"_s, "15", QDate(2026, 3, 2)},
        {13, u""_s, "15", QDate(2026, 3, 3)},    {14, DbValue(), "15", QDate(2026, 3, 4)},
        {15, u"RNL1"_s, "15", QDate(2026, 3, 6)}, {16, u"A7"_s, "15", QDate(2026, 3, 5)},
        {17, u"20"_s, "16", QDate(2026, 3, 7)},
        // A list of unworked returns whose number was typed in lower case.
        {18, u"rnl2"_s, "15", QDate(2026, 3, 8)},
        // The customer's code stored with the blank an importer leaves after it.
        {19, u"21"_s, "15 ", QDate(2026, 2, 1)},
    };
    for (const auto &l : liste)
        scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, Amount(l.id)},
                                       {u"KQ04_NUMERO"_s, l.numero},
                                       {u"KQ04_DESTINATAR"_s, QString::fromLatin1(l.cliente)},
                                       {u"KQ04_DATA"_s, l.data}});
    const RichiestaRicerca q = richiestaScegliPL(u"15"_s);
    EXPECT_EQ(q.pCaption, u"Seleziona numero PL"_s);
    Query s(conn());
    ASSERT_TRUE(s.exec(u"SELECT "_s + q.pSelect + u" WHERE "_s + q.pWhere + u" ORDER BY "_s + q.pOrder, q.pParametri))
        << s.lastError().toStdString();
    QStringList offerte;
    while (s.next())
        offerte << NullInTesto(s.value(u"codice"_s)) + u'/' + NullInTesto(s.value(u"NUMERO"_s));
    // Newest first; a number beginning with a letter is above "0".
    EXPECT_EQ(offerte, (QStringList{u"16/A7"_s, u"11/12"_s, u"19/21"_s}));
}

TEST_P(OperazioniPezzeTest, PackingListAssignmentAndRemovalByListAndState)
{
    lista(7, 0);
    lista(8, 12);
    struct Caso {
        const char *nome;
        bool assegna;
        DbValue prima;  // the piece's link before
        QString scelta; // the list chosen in the search
        QString stato;  // the work order's state before
        QString dopo;   // the link after
        QString statoDopo;
        bool avviso;
        int domande; // questions and messages shown
    };
    const Caso casi[] = {
        {"no link: the search opens, no warning", true, DbValue(), u"7"_s, u"A"_s, u"7"_s, u"A"_s, false, 1},
        {"link 0: assigned, then the warning", true, Amount(0), u"8"_s, u"A"_s, u"8"_s, u"A"_s, true, 2},
        {"search closed: nothing asked or written", true, DbValue(), QString(), u"A"_s, u"<null>"_s, u"A"_s, false, 0},
        {"removed from a list without delivery note, dispatched", false, Amount(7), {}, u"S"_s, u"0"_s, u"C"_s, false, 1},
        {"removed from a delivered list, open", false, Amount(8), {}, u"A"_s, u"0"_s, u"C"_s, true, 2},
        {"removed though on no list", false, DbValue(), {}, u"A"_s, u"0"_s, u"C"_s, false, 1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_CODUNI = 503"_s);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s);
        pezza(kOrigine, 3, 503, {{u"KQ02_NUM_PACKL_KQ04"_s, c.prima}});
        esegui(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {c.stato, kOrigine});
        ContestoOperazioni x = ctx();
        const QString scelta = c.scelta;
        x.scegliPL = [scelta](const QString &) { return scelta; };
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        const RisultatoOperazione r = c.assegna ? assegnaPL(x, Amount(3)) : eliminaDaPL(x, Amount(3));
        EXPECT_EQ(r.esito, c.scelta.isEmpty() && c.assegna ? EsitoOperazione::Annullata : EsitoOperazione::Eseguita)
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(valore(u"SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s), c.dopo);
        EXPECT_EQ(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {kOrigine}),
                  c.statoDopo);
        EXPECT_EQ(int(prompt.shown.size()), c.domande);
        EXPECT_EQ(prompt.lastMessage().startsWith(u"Il packinglist selezionato è già stato evaso"_s), c.avviso);
    }
}

TEST_P(OperazioniPezzeTest, RenumberOnePieceTypedNumber)
{
    pezza(kOrigine, 4, 504);
    pezza(kOrigine, 9, 509);
    for (const char *testo : {"0", "", "abc", "3,5", "2.5", "9223372036854775807", "1000000000000000"}) {
        SCOPED_TRACE(testo);
        prompt.typeIn(QString::fromLatin1(testo));
        EXPECT_EQ(rinumeraPezza(ctx(), Amount(4)).esito, EsitoOperazione::Rifiutata);
        EXPECT_EQ(prompt.lastMessage(), u"Numero non valido"_s);
    }
    EXPECT_EQ(rinumeraPezza(ctx(), Amount(4)).esito, EsitoOperazione::Rifiutata); // cancelled
    // Number 11 is held by a piece an importer stored with a blank after the
    // work order's code: a piece of the work order all the same.
    pezza(kOrigine + u' ', 11, 511);
    for (const char *testo : {"4", "9", "11"}) {
        prompt.typeIn(QString::fromLatin1(testo));
        EXPECT_EQ(rinumeraPezza(ctx(), Amount(4)).esito, EsitoOperazione::Rifiutata);
        EXPECT_EQ(prompt.lastMessage(),
                  u"Non è possibile assegnare alla pezza il numero richiesto. Esiste già una pezza con quel numero"_s);
    }
    EXPECT_EQ(progressivi(kOrigine), u"4 9"_s);
    prompt.typeIn(u" 20 "_s);
    ASSERT_EQ(rinumeraPezza(ctx(), Amount(4)).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(progressivi(kOrigine), u"9 20"_s);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 20 AND KQ03_CODUNI = 504"_s), 2);
    EXPECT_EQ(valore(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 20"_s), u"504"_s);
    // Any range, a negative number too: the defects follow.
    const struct {
        const char *testo;
        int da, a;
    } numeri[] = {{"9001", 20, 9001}, {"-3", 9001, -3}};
    for (const auto &n : numeri) {
        SCOPED_TRACE(n.testo);
        prompt.typeIn(QString::fromLatin1(n.testo));
        ASSERT_EQ(rinumeraPezza(ctx(), Amount(n.da)).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 504"_s), QString::number(n.a));
        EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = ? AND KQ03_CODUNI = 504"_s, {Amount(n.a)}), 2);
    }
    // By global number in the "generale" mode: the entry 9 names the piece
    // numbered 9, not the one whose progressive is 9.
    pezza(kOrigine, 6, 9);
    ContestoOperazioni g = ctx();
    g.generale = true;
    prompt.typeIn(u"30"_s);
    ASSERT_EQ(rinumeraPezza(g, Amount(9)).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(progressivi(kOrigine), u"-3 9 30"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 30"_s), u"9"_s);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 30 AND KQ03_CODUNI = 9"_s), 2);
}

TEST_P(OperazioniPezzeTest, RenumberListedPiecesSkipsNumbersOfUnlistedOnes)
{
    pezza(kOrigine, 3, 503);
    pezza(kOrigine, 5, 505);
    pezza(kOrigine, 9001, 509);
    pezza(kOrigine, 2, 502); // not listed (a piece not closed)
    const auto versione = [&](int numero) {
        return valore(u"SELECT COALESCE(KQ02_VERSIONE, 0) FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = %1"_s.arg(numero));
    };
    const QString versione502 = versione(502), versione509 = versione(509);
    const RisultatoOperazione r = rinumeraPezze(ctx(), {Amount(3), Amount(5), Amount(9001)});
    ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(r.progressivi, (QList<Amount>{Amount(1), Amount(3), Amount(4)}));
    EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 509"_s), u"4"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 502"_s), u"2"_s);
    // The piece left where it was keeps its save count: a workplace holding
    // it saves on; one moved holds another.
    EXPECT_EQ(versione(502), versione502);
    EXPECT_NE(versione(509), versione509);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 4 AND KQ03_CODUNI = 509"_s), 2);
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_PROG >= 90000"_s), 0);
    // By global number in the "generale" mode.
    ContestoOperazioni c = ctx();
    c.generale = true;
    ASSERT_EQ(rinumeraPezze(c, {Amount(509), Amount(503)}).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 509"_s), u"1"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 503"_s), u"4"_s);
}

// A number held by a piece an importer stored under the work order's code
// with a blank after it stays that piece's: renumbered pieces pass it over.
TEST_P(OperazioniPezzeTest, RenumberSkipsNumbersHeldUnderTheCodeWithABlank)
{
    pezza(kOrigine, 3, 503);
    pezza(kOrigine, 5, 505);
    pezza(kOrigine + u' ', 1, 501);
    const RisultatoOperazione r = rinumeraPezze(ctx(), {Amount(3), Amount(5)});
    ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(r.progressivi, (QList<Amount>{Amount(2), Amount(3)}));
    EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 505"_s), u"3"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 501"_s), u"1"_s);
}

// The maintenance form: deletion without invoice tests or log row,
// renumbering of every piece of the work order, defect codes regenerated.
TEST_P(OperazioniPezzeTest, MaintenanceProfiles)
{
    lista(7, 12);
    pezza(kOrigine, 3, 503, {{u"KQ02_FATNUM"_s, Amount(15)}, {u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)}});
    pezza(kOrigine, 7001, 504);
    pezza(kOrigine, 9002, 505);
    pezza(kOrigine, 9003, 506);
    ASSERT_EQ(eliminaPezze(ctx(), {Amount(9003)}, ProfiloElimina::manutenzione()).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI"_s), 0);
    ProfiloRinumera tutte;
    tutte.tutte = true;
    ASSERT_EQ(rinumeraPezze(ctx(), {}, tutte).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(progressivi(kOrigine), u"1 2 3"_s);
    EXPECT_EQ(valore(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 505"_s), u"3"_s);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = 3 AND KQ03_CODUNI = 505"_s,
                    {kOrigine}),
              2);
    ASSERT_EQ(eliminaPezze(ctx(), {Amount(1)}, ProfiloElimina::manutenzione()).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(progressivi(kOrigine), u"2 3"_s);

    esegui(u"UPDATE KQ03_DIFETTI SET KQ03_CODUNI = 0"_s);
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, kOrigine}, {u"KQ03_COD_PROG"_s, Amount(77)},
                               {u"KQ03_CODUNI"_s, Amount(9)}});
    ASSERT_EQ(rigeneraCodiciDifetti(ctx()).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(prompt.lastMessage(), u"FINE"_s);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_PROG = 2 AND KQ03_CODUNI = 504"_s), 2);
    EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = 12 AND KQ03_CODUNI = 112"_s,
                    {kDest}),
              2);
    EXPECT_EQ(valore(u"SELECT KQ03_CODUNI FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 77"_s), u"9"_s);
}

// Each command with the database refusing each of its writes in turn: one
// message naming the piece and the step, nothing of it left written.
TEST_P(OperazioniPezzeTest, AFailureAtAnyWriteStepLeavesTheDatabaseUnchanged)
{
    scheda(u"2600003"_s, u"NV"_s);
    matricola(u"2600003"_s, u"ABCDEFG45"_s, 10);
    matricola(kOrigine, u"OLD1"_s, 200);
    lista(7, 0);
    pezza(kOrigine, 3, 503, {{u"KQ02_NUMEXP"_s, u"OLD1"_s}});
    pezza(kOrigine, 4, 504);
    struct Caso {
        const char *comando;
        const char *tabella;
        const char *operazione;
        const char *passo;
        const char *passoSqlite = nullptr; // where SQLite fails at another step
    };
    const Caso casi[] = {
        {"sposta", "KQ03_DIFETTI", "UPDATE", "spostamento dei difetti"},
        {"sposta", "KQ21_PEZZEORIGINE", "UPDATE", "metri delle matricole"},
        {"sposta", "KQ30_LOGOPERAZIONI", "INSERT", "registro operazioni"},
        // The piece's row is the move's first write of the piece table on
        // both engines: its defect rows follow it, and no trigger writes the
        // piece again for them.
        {"sposta", "KQ02_PEZZE", "UPDATE", "spostamento della pezza"},
        {"duplica", "KQ02_PEZZE", "INSERT", "copia della pezza"},
        {"duplica", "KQ03_DIFETTI", "INSERT", "copia dei difetti"},
        {"duplica", "KQ30_LOGOPERAZIONI", "INSERT", "registro operazioni"},
        {"elimina", "KQ03_DIFETTI", "DELETE", "eliminazione dei difetti"},
        {"elimina", "KQ30_LOGOPERAZIONI", "INSERT", "registro operazioni"},
        {"elimina", "KQ02_PEZZE", "DELETE", "eliminazione della pezza"},
        {"rinumera", "KQ02_PEZZE", "UPDATE", "rinumerazione della pezza"},
        {"rinumera", "KQ03_DIFETTI", "UPDATE", "rinumerazione dei difetti"},
        {"rinumeraUna", "KQ03_DIFETTI", "UPDATE", "rinumerazione dei difetti"},
        {"assegnaPL", "KQ02_PEZZE", "UPDATE", "assegnazione della pezza"},
        {"eliminaDaPL", "KQ01_SCHEDE", "UPDATE", "stato della disposizione"},
        {"eliminaDaPL", "KQ02_PEZZE", "UPDATE", "rimozione della pezza dal PL"},
    };
    const QString prima = istantanea();
    for (const Caso &c : casi) {
        const QString comando = QString::fromLatin1(c.comando);
        SCOPED_TRACE(comando.toStdString() + " " + c.tabella + " " + c.operazione);
        guasto(QString::fromLatin1(c.tabella), QString::fromLatin1(c.operazione));
        ContestoOperazioni x = ctx();
        x.scegliDispo = [] { return u"2600003"_s; };
        x.scegliPL = [](const QString &) { return u"7"_s; };
        // Two pieces where the command takes several.
        const QList<Amount> due{Amount(4), Amount(3)};
        RisultatoOperazione r;
        if (comando == u"sposta")
            r = spostaPezzeUfficio(x, due, ModoOperazione::Multipla);
        else if (comando == u"duplica")
            r = duplicaPezze(x, due);
        else if (comando == u"elimina")
            r = eliminaPezze(x, due, {ModoOperazione::Multipla});
        else if (comando == u"rinumera")
            r = rinumeraPezze(x, due);
        else if (comando == u"rinumeraUna") {
            prompt.typeIn(u"30"_s);
            r = rinumeraPezza(x, Amount(3));
        } else if (comando == u"assegnaPL")
            r = assegnaPL(x, Amount(3));
        else
            r = eliminaDaPL(x, Amount(3));
        togliGuasto();
        EXPECT_EQ(r.esito, EsitoOperazione::NonRiuscita);
        EXPECT_TRUE(prompt.lastMessage().contains(u"pezza "_s)) << prompt.lastMessage().toStdString();
        const char *passo = engine() == Engine::SQLite && c.passoSqlite ? c.passoSqlite : c.passo;
        EXPECT_TRUE(prompt.lastMessage().contains(QString::fromLatin1(passo))) << prompt.lastMessage().toStdString();
        EXPECT_EQ(istantanea(), prima);
    }
    if (engine() == Engine::PostgreSQL)
        esegui(u"DROP FUNCTION tz_guasto()"_s);
}

// Two workstations moving pieces into one work order, and renumbering one
// work order, at the same moment: no progressive is ever given twice.
TEST_P(OperazioniPezzeTest, TwoConnectionsAtOnceKeepProgressivesUnique)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "two connections writing at once: PostgreSQL";
    constexpr int kPezze = 15;
    scheda(u"2600004"_s, u"N1"_s);
    for (int i = 1; i <= kPezze; ++i) {
        pezza(kOrigine, i, 1000 + i);
        pezza(u"2600004"_s, i, 2000 + i);
    }
    std::atomic<int> falliti{0};
    std::atomic<bool> via{false};
    const QString connessione = conn();
    auto sposta = [&](const QString &origine) {
        while (!via.load())
            std::this_thread::yield();
        for (int i = 1; i <= kPezze; ++i) {
            ContestoOperazioni c = ctx(origine);
            c.connessione = connessione;
            if (spostaPezzeUfficio(c, {Amount(i)}, ModoOperazione::Multipla).esito != EsitoOperazione::Eseguita)
                ++falliti;
        }
        Database::closeThreadConnections();
    };
    {
        std::thread a(sposta, kOrigine), b(sposta, u"2600004"_s);
        via = true;
        a.join();
        b.join();
    }
    EXPECT_EQ(falliti.load(), 0);
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {kDest}), 3 + 2 * kPezze);
    EXPECT_EQ(valore(u"SELECT COUNT(DISTINCT KQ02_COD_PROG) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {kDest}),
              QString::number(3 + 2 * kPezze));
    EXPECT_EQ(valore(u"SELECT MAX(KQ02_COD_PROG) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG < 7000"_s,
                     {kDest}),
              QString::number(12 + 2 * kPezze));

    // Both renumber the target's listed pieces, each from the list it saw.
    QList<Amount> elenco;
    for (int i = 1; i <= 12 + 2 * kPezze; ++i)
        elenco.append(Amount(i));
    std::atomic<int> riusciti{0};
    via = false;
    auto rinumera = [&] {
        while (!via.load())
            std::this_thread::yield();
        for (int giro = 0; giro < 3; ++giro) {
            ContestoOperazioni c = ctx(kDest);
            c.connessione = connessione;
            QList<Amount> voci = elenco;
            std::reverse(voci.begin(), voci.end());
            if (rinumeraPezze(c, voci, {false}).esito == EsitoOperazione::Eseguita)
                ++riusciti;
        }
        Database::closeThreadConnections();
    };
    {
        std::thread a(rinumera), b(rinumera);
        via = true;
        a.join();
        b.join();
    }
    EXPECT_GT(riusciti.load(), 0);
    EXPECT_EQ(valore(u"SELECT COUNT(DISTINCT KQ02_COD_PROG) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {kDest}),
              QString::number(3 + 2 * kPezze));
    EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_PROG >= 90000"_s), 0);
}

// Another workstation writes while this one's dialog or question is open:
// each command finds the piece again inside its transaction and refuses
// what no longer holds, writing nothing, or passes over what its multiple
// form passes over.
TEST_P(OperazioniPezzeTest, WhatAnotherWorkstationChangesDuringTheDialogIsCheckedAgain)
{
    const QString nome = u"zz-altra-postazione"_s;
    QSqlDatabase altraDb = Database::openDedicated(conn(), nome);
    ASSERT_TRUE(altraDb.isOpen());
    auto altra = [&](const QString &sql) {
        Query q(altraDb);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().toStdString();
    };
    const QString pezza3 = u" WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 3"_s;
    const QString inFattura = u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 555"_s + pezza3;
    const QString evasa = u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 555, KQ02_NUM_PACKL_KQ04 = 5"_s + pezza3;
    // Moved away, and a new piece took its progressive.
    const QString sostituita = u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 999"_s + pezza3;
    const QString giaFatturata = u"La pezza risulta già fatturata. Impossibile "_s;
    const QString evasaFatturata = u"La pezza risulta già fatturata ed evasa con una bolla. Impossibile "_s;
    const QString nonCaricata = u"non è più quella caricata"_s;
    struct Caso {
        const char *nome;
        QString scrittura;   // what the other workstation writes
        QString durante;     // the question it writes during; empty: the search dialog
        std::function<RisultatoOperazione(ContestoOperazioni &)> comando;
        EsitoOperazione esito;
        QString messaggio;   // contained in the last message
        QString dopo;        // the piece's work order, progressive and list afterwards
    };
    const Caso casi[] = {
        {"assign: put meanwhile on list 5, which has a delivery note", u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 5"_s + pezza3,
         {}, [](ContestoOperazioni &c) { return assegnaPL(c, Amount(3)); }, EsitoOperazione::Rifiutata,
         u"già inclusa in un PL"_s, u"2600001 3 5"_s},
        {"assign: another piece in its place", sostituita, {},
         [](ContestoOperazioni &c) { return assegnaPL(c, Amount(3)); }, EsitoOperazione::Rifiutata, nonCaricata,
         u"2600001 3 0"_s},
        {"assign: the list chosen deleted", u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = 6"_s, {},
         [](ContestoOperazioni &c) { return assegnaPL(c, Amount(3)); }, EsitoOperazione::Rifiutata,
         u"il PL scelto non esiste più"_s, u"2600001 3 0"_s},
        {"assign: nothing changed", {}, {}, [](ContestoOperazioni &c) { return assegnaPL(c, Amount(3)); },
         EsitoOperazione::Eseguita, u"Confermi l'assegnazione"_s, u"2600001 3 6"_s},
        {"single move: invoiced meanwhile", inFattura, {},
         [](ContestoOperazioni &c) { return spostaPezzeUfficio(c, {Amount(3)}, ModoOperazione::Singola); },
         EsitoOperazione::Rifiutata, giaFatturata + u"spostarla."_s, u"2600001 3 0"_s},
        {"single move by global number: invoiced and delivered meanwhile", evasa, {},
         [](ContestoOperazioni &c) {
             c.generale = true;
             return spostaPezzeUfficio(c, {Amount(503)}, ModoOperazione::Singola);
         },
         EsitoOperazione::Rifiutata, evasaFatturata + u"spostarla."_s, u"2600001 3 5"_s},
        {"single move by global number, with the right: moved", evasa, {},
         [](ContestoOperazioni &c) {
             c.generale = true;
             c.potere = true;
             return spostaPezzeUfficio(c, {Amount(503)}, ModoOperazione::Singola);
         },
         EsitoOperazione::Eseguita, u"Sei sicuro di voler spostare"_s, u"2600002 13 5"_s},
        {"single move: another piece in its place", sostituita, u"Sei sicuro di voler spostare"_s,
         [](ContestoOperazioni &c) { return spostaPezzeUfficio(c, {Amount(3)}, ModoOperazione::Singola); },
         EsitoOperazione::Rifiutata, nonCaricata, u"2600001 3 0"_s},
        {"multiple move: the invoiced and delivered one passed over", evasa, {},
         [](ContestoOperazioni &c) {
             return spostaPezzeUfficio(c, {Amount(3), Amount(4)}, ModoOperazione::Multipla);
         },
         EsitoOperazione::Eseguita, u"Non è stato possibile spostare le pezze già fatturate"_s, u"2600001 3 5"_s},
        {"duplicate: another piece in its place", sostituita, {},
         [](ContestoOperazioni &c) { return duplicaPezze(c, {Amount(3), Amount(4)}); }, EsitoOperazione::Rifiutata,
         u"Duplicazione non eseguita: "_s, u"2600001 3 0"_s},
        {"duplicate: the piece changed, said as it is", sostituita, {},
         [](ContestoOperazioni &c) { return duplicaPezze(c, {Amount(3), Amount(4)}); }, EsitoOperazione::Rifiutata,
         nonCaricata, u"2600001 3 0"_s},
        {"single deletion: invoiced between the two questions", inFattura, u"Tutti i dati relativi"_s,
         [](ContestoOperazioni &c) { return eliminaPezze(c, {Amount(3)}); }, EsitoOperazione::Rifiutata,
         giaFatturata + u"eliminarla."_s, u"2600001 3 0"_s},
        {"removal from the list: invoiced and delivered meanwhile", evasa, u"Confermi l'eliminazione della pezza"_s,
         [](ContestoOperazioni &c) { return eliminaDaPL(c, Amount(3)); }, EsitoOperazione::Rifiutata,
         evasaFatturata + u"toglierla dal PL."_s, u"2600001 3 5"_s},
        {"renumbering: another piece in its place", sostituita, u"L'operazione non sarà reversibile"_s,
         [this](ContestoOperazioni &c) {
             prompt.typeIn(u"30"_s);
             return rinumeraPezza(c, Amount(3));
         },
         EsitoOperazione::Rifiutata, nonCaricata, u"2600001 3 0"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? OR KQ03_COD_PROG NOT IN (1, 12, 7000)"_s, {kOrigine});
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? OR KQ02_COD_PROG NOT IN (1, 12, 7000)"_s, {kOrigine});
        esegui(u"DELETE FROM KQ04_PACKINGLIST"_s);
        esegui(u"DELETE FROM KQ30_LOGOPERAZIONI"_s);
        lista(5, 2);
        lista(6, 0);
        pezza(kOrigine, 3, 503);
        pezza(kOrigine, 4, 504);
        const QString prima = istantanea();
        ContestoOperazioni x = ctx();
        x.numeroCaricato = Amount(503); // as the form loaded the piece shown
        bool scritto = false;
        auto scrivi = [&] {
            if (!scritto && !c.scrittura.isEmpty())
                altra(c.scrittura);
            scritto = true;
        };
        if (c.durante.isEmpty()) {
            x.scegliDispo = [&] {
                scrivi();
                return kDest;
            };
            x.scegliPL = [&](const QString &) {
                scrivi();
                return u"6"_s;
            };
        } else {
            prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
                if (s.text.startsWith(c.durante))
                    scrivi();
            };
        }
        const RisultatoOperazione r = c.comando(x);
        prompt.whileShown = {};
        EXPECT_TRUE(scritto || c.scrittura.isEmpty());
        EXPECT_EQ(r.esito, c.esito);
        EXPECT_TRUE(prompt.lastMessage().contains(c.messaggio)) << prompt.lastMessage().toStdString();
        // An invoice refusal is the plain notice it is before any dialog.
        if (prompt.lastMessage().startsWith(giaFatturata) || prompt.lastMessage().startsWith(evasaFatturata)) {
            EXPECT_EQ(prompt.shown.last().icon, Icon::None);
        }
        EXPECT_EQ(valore(u"SELECT KQ02_COD_NUMERO_KQ01 || ' ' || CAST(CAST(KQ02_COD_PROG AS INTEGER) AS VARCHAR(10)) "
                         u"|| ' ' || CAST(CAST(COALESCE(KQ02_NUM_PACKL_KQ04, 0) AS INTEGER) AS VARCHAR(10)) "
                         u"FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA IN (503, 999)"_s),
                  c.dopo);
        if (r.esito == EsitoOperazione::Rifiutata) {
            // Nothing of the command is written: only the other workstation's change.
            EXPECT_EQ(conta(u"KQ30_LOGOPERAZIONI"_s), 0);
            EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {kDest}), 3);
            EXPECT_EQ(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {kOrigine}), u"A"_s);
            EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ?"_s, {kOrigine}), 4);
        }
        if (c.scrittura.isEmpty() && r.esito == EsitoOperazione::Rifiutata) {
            EXPECT_EQ(istantanea(), prima);
        }
    }
    altraDb.close();
    altraDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(nome);
}

TZ_INSTANTIATE_DB_TEST(OperazioniPezzeTest);

} // namespace
} // namespace tz
