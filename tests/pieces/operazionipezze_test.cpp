// The piece operations: moves and copies into another work order, their
// progressives, serial targets and customer numbers, the list commands.
#include "operazionipezze_fixture.h"
#include "core/settings.h"
#include "pieces/loaddatalav.h"
#include "pieces/loadkalvio.h"
#include "support/rigaguasta.h"

#include <QDir>
#include <QFile>

namespace tz::test::operazioni {
namespace {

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

// The target's finished range full: the moved piece goes on to 7000, and
// past the target's highest piece when a suspended piece already holds 7000
// (taken again, the move could never be written).
TEST_P(OperazioniPezzeTest, FinishedRangeFullGoesOnTo7000)
{
    const struct {
        const char *nome;
        bool tieni7000; // the target's suspended piece 7000 stays
        int atteso;
    } casi[] = {{"7000 free", false, 7000}, {"7000 taken", true, 7001}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ03_DIFETTI"_s);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        pezza(kDest, 1, 101);
        pezza(kDest, 6999, 112);
        if (c.tieni7000)
            pezza(kDest, 7000, 7100);
        pezza(kOrigine, 3, 503);
        const RisultatoOperazione r = spostaPezzeUfficio(ctx(), {Amount(3)}, ModoOperazione::Multipla);
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_EQ(r.progressivi, QList<Amount>{Amount(c.atteso)});
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s, {kDest, Amount(c.atteso)}),
                  1);
    }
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

// The serial moved onto is marked with this workstation's name from
// TarnoZT.ini: a file that stands but cannot be read would mark it with the
// empty text, and the stations would take it for a serial nobody holds.
TEST_P(OperazioniPezzeTest, SerialTargetTakesTheWorkstationNameOnlyFromASettingsFileThatReads)
{
    scheda(u"2600003"_s, u"NV"_s);
    matricola(u"2600003"_s, u"ABCDEFG45"_s, 10);
    const struct {
        const char *caso;
        bool illeggibile;
        EsitoOperazione esito;
        const char *zerirad; // the serial's KQ21_ZERIRAD after the move
    } casi[] = {
        {"the file reads", false, EsitoOperazione::Eseguita, "7"},
        {"the file stands but cannot be read", true, EsitoOperazione::Rifiutata, nullptr},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.caso);
        esegui(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = NULL, KQ21_VISITATI = 10"_s);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        pezza(kOrigine, 3, 503);
        QFile::remove(m_folder->file(u"TarnoZT.ini"_s));
        if (k.illeggibile)
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"TarnoZT.ini"_s));
        else
            ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"Zerirad"_s, u"NomeZerirad"_s, u"7"_s));
        ContestoOperazioni c = contestoOperazioni(kOrigine);
        QDir(m_folder->path()).rmdir(u"TarnoZT.ini"_s);
        c.connessione = conn();
        c.scegliDispo = [] { return u"2600003"_s; };
        const QString prima = istantanea();
        EXPECT_EQ(spostaPezzeUfficio(c, {Amount(3)}, ModoOperazione::Multipla).esito, k.esito)
            << prompt.lastMessage().toStdString();
        if (k.zerirad) {
            EXPECT_EQ(valore(u"SELECT KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE"_s), QString::fromLatin1(k.zerirad));
        } else {
            EXPECT_EQ(istantanea(), prima);
            EXPECT_EQ(prompt.lastMessage(),
                      u"Lettura delle impostazioni comuni TarnoZT.ini, [Zerirad] NomeZerirad, non riuscita: la "
                      "matricola non sarebbe segnata a nome di questa postazione, nessuna pezza spostata."_s);
        }
    }
}

// The serial target itself, or its norm, stored with the blank an importer
// leaves after the code: its profile is read all the same, and the piece
// moved there takes its serial rather than going in without one. A norm
// kept under both spellings is two norms: the target's profile is the one
// of the norm its own code names.
TEST_P(OperazioniPezzeTest, SerialTargetStoredWithABlankAfterItsCodeGivesItsSerial)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"NW "_s}, {u"KQ11_PSP"_s, u"VRD"_s}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"NX"_s}, {u"KQ11_PSP"_s, u"K&V"_s}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"NX "_s}, {u"KQ11_PSP"_s, u"VRD"_s}});
    const struct {
        const char *nome;
        QString dispo; // the target as stored
        QString norma; // its norm as the work order names it
        bool seriale = true; // the piece takes the target's serial
    } casi[] = {
        {"work order with a blank", u"2600003 "_s, u"NV"_s},
        {"its norm with a blank", u"2600004"_s, u"NV "_s},
        {"the norm's own row with a blank", u"2600005"_s, u"NW"_s},
        {"its norm with a blank, kept under both spellings", u"2600006"_s, u"NX "_s},
        {"its norm without, kept under both spellings", u"2600007"_s, u"NX"_s, false},
    };
    int numero = 503;
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        const QString dispo = k.dispo.trimmed();
        scheda(k.dispo, k.norma);
        matricola(dispo, u"ABCDEFG"_s + QString::number(numero), 10);
        pezza(kOrigine, numero - 500, numero);
        ContestoOperazioni c = ctx();
        c.scegliDispo = [dispo] { return dispo; };
        const RisultatoOperazione r = spostaPezzeUfficio(c, {Amount(numero - 500)}, ModoOperazione::Multipla);
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_EQ(valore(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s, {Amount(numero)}),
                  k.seriale ? u"ABCDEFG"_s + QString::number(numero) : u"<null>"_s);
        ++numero;
    }
}

// Two serial targets kept under both spellings are two work orders, each
// with its own one serial: the piece moved into either takes that one
// without a question, and its metres go onto that row only.
TEST_P(OperazioniPezzeTest, SerialTargetKeptUnderBothSpellingsGivesItsOwnSerial)
{
    const QString nudo = u"2600003"_s;
    const QString conBlank = nudo + u' ';
    scheda(nudo, u"NV"_s);
    scheda(conBlank, u"NV"_s);
    const struct {
        QString dispo;   // the target chosen, as stored
        QString propria; // its serial
        QString altra;   // the twin's
    } casi[] = {
        {conBlank, u"BBBBBBB22"_s, u"AAAAAAA11"_s},
        {nudo, u"AAAAAAA11"_s, u"BBBBBBB22"_s},
    };
    int numero = 503;
    for (const auto &k : casi) {
        SCOPED_TRACE(k.dispo.toStdString());
        esegui(u"DELETE FROM KQ21_PEZZEORIGINE"_s);
        matricola(nudo, u"AAAAAAA11"_s, 10);
        matricola(conBlank, u"BBBBBBB22"_s, 10);
        pezza(kOrigine, numero - 500, numero);
        ContestoOperazioni c = ctx();
        const QString dispo = k.dispo;
        c.scegliDispo = [dispo] { return dispo; };
        bool chiesta = false;
        const QString altra = k.altra;
        c.scegliMatricola = [&chiesta, altra](const QString &) {
            chiesta = true;
            return altra;
        };
        const RisultatoOperazione r = spostaPezzeUfficio(c, {Amount(numero - 500)}, ModoOperazione::Multipla);
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_FALSE(chiesta);
        EXPECT_EQ(valore(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s, {Amount(numero)}),
                  k.propria);
        EXPECT_EQ(valore(u"SELECT KQ21_VISITATI FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = ?"_s, {k.propria}),
                  u"60"_s);
        EXPECT_EQ(valore(u"SELECT KQ21_VISITATI FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = ?"_s, {k.altra}),
                  u"10"_s);
        ++numero;
    }
}

// A piece of the serial target stored under its number with the blank after
// it an importer leaves already carries the serial: the piece moved there
// is given the next number under it, not the serial a second time.
TEST_P(OperazioniPezzeTest, SerialTargetCountsItsPiecesStoredWithABlankOrWithoutAGlobalNumber)
{
    // A piece of the target without a global number carries the serial
    // just the same.
    const struct {
        const char16_t *destinazione, *comeSalvata, *seriale;
        bool numerata;
        int prog, numero;
    } casi[] = {{u"2600003", u"2600003 ", u"ABCDEFG45", true, 3, 503},
                {u"2600004", u"2600004", u"HIJKLMN45", false, 4, 504}};
    matricola(kOrigine, u"OLD1"_s, 200);
    for (const auto &k : casi) {
        const QString destinazione = QString::fromUtf16(k.destinazione);
        const QString seriale = QString::fromUtf16(k.seriale);
        scheda(destinazione, u"NV"_s);
        matricola(destinazione, seriale, 10);
        pezza(QString::fromUtf16(k.comeSalvata), 1, k.numero - 2,
              {{u"KQ02_NUMEXP"_s, seriale}, {u"KQ02_NUMPEZCLI"_s, seriale}});
        if (!k.numerata) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_NUM_PEZZA = ?"_s,
                                           {Amount(k.numero - 2)}));
        }
        pezza(kOrigine, k.prog, k.numero, {{u"KQ02_NUMEXP"_s, u"OLD1"_s}});
        ContestoOperazioni c = ctx();
        c.scegliDispo = [destinazione] { return destinazione; };
        const RisultatoOperazione r = spostaPezzeUfficio(c, {Amount(k.prog)}, ModoOperazione::Multipla);
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        const QString dato = u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = %1"_s.arg(k.numero);
        EXPECT_NE(valore(dato), seriale) << seriale.toStdString();
        EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_NUMPEZCLI = '%1'"_s.arg(seriale)), 1) << seriale.toStdString();
    }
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
        QString pezzaSeriale = u"OLD1"_s; // the moved piece's serial before the move
        QString origineDopo = u"150"_s;   // the origin row's inspected metres afterwards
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
        // A piece that came from no serial gives no metres back, not even to
        // an origin row an importer left without its number.
        {"piece without a serial, origin row without one", u"ABCDEFG45"_s, u""_s, {}, u"ABCDEFG45"_s, {}, u""_s,
         u"200"_s},
        {"piece with a blank serial, origin row with blanks", u"ABCDEFG45"_s, u"  "_s, {}, u"ABCDEFG45"_s, {},
         u" "_s, u"200"_s},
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
        pezza(kOrigine, numero - 690, numero, {{u"KQ02_NUMEXP"_s, k.pezzaSeriale}});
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
                  k.origineDopo);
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
// on it stops with the database's reason and writes nothing. The packing
// lists it is read with cannot be read at all; or the row loaded, stored
// under the code with the blank an importer leaves beside one under the
// code itself, cannot be computed: SQLite meets it only at its step, where
// the walk ends as after the last row.
TEST_P(OperazioniPezzeTest, AShownPieceThatCannotBeReadIsNotCalledGone)
{
    lista(7, 0);
    pezza(kOrigine, 3, 503);
    pezza(kOrigine + u' ', 3, 603);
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
    for (const bool rigaGuasta : {false, true}) {
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (rigaGuasta ? ", its row cannot be computed" : ", no packing lists"));
            prompt.shown.clear();
            prompt.answer(Answer::Yes);
            prompt.answer(Answer::Yes);
            prompt.typeIn(u"30"_s);
            ContestoOperazioni x = ctx();
            x.scegliPL = [](const QString &) { return u"7"_s; };
            RisultatoOperazione r;
            if (rigaGuasta) {
                x.numeroCaricato = Amount(603);
                const test::RigaGuasta guasta(conn(), u"KQ02_PEZZE"_s, u"KQ02_FATNUM"_s, u"KQ02_NUM_PEZZA = 603"_s);
                r = c.esegui(x);
            } else {
                esegui(u"ALTER TABLE KQ04_PACKINGLIST RENAME TO KQ04_VIA"_s);
                r = c.esegui(x);
                esegui(u"ALTER TABLE KQ04_VIA RENAME TO KQ04_PACKINGLIST"_s);
            }
            EXPECT_NE(r.esito, EsitoOperazione::Eseguita);
            EXPECT_FALSE(prompt.lastMessage().contains(u"non è più quella caricata"_s))
                << prompt.lastMessage().toStdString();
            EXPECT_TRUE(prompt.lastMessage().contains(u"Impossibile leggere la pezza"_s))
                << prompt.lastMessage().toStdString();
            EXPECT_EQ(istantanea(), prima);
        }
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

// The workplace's zerirad.ini stands but cannot be read: whether its pieces
// are named by global number or by progressive is not known, and a command
// that went on would look the piece up by the wrong column. Each command
// says so and stops before its first question, nothing written.
TEST_P(OperazioniPezzeTest, CommandsStopBeforeAnyQuestionWhenTheWorkplaceFileCannotBeRead)
{
    pezza(kOrigine, 3, 503);
    QFile::remove(m_folder->file(u"zerirad.ini"_s));
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
    ContestoOperazioni c = contestoOperazioni(kOrigine);
    QDir(m_folder->path()).rmdir(u"zerirad.ini"_s);
    c.connessione = conn();
    c.scegliDispo = [] { return kDest; };
    const struct {
        const char *comando;
        std::function<EsitoOperazione()> esegui;
    } casi[] = {
        {"move one", [&] { return spostaPezzeUfficio(c, {Amount(3)}, ModoOperazione::Singola).esito; }},
        {"move the list", [&] { return spostaPezzeUfficio(c, {Amount(3)}, ModoOperazione::Multipla).esito; }},
        {"copy", [&] { return duplicaPezze(c, {Amount(3)}).esito; }},
        {"delete one", [&] { return eliminaPezze(c, {Amount(3)}).esito; }},
        {"assign to a packing list", [&] { return assegnaPL(c, Amount(3)).esito; }},
        {"take off its packing list", [&] { return eliminaDaPL(c, Amount(3)).esito; }},
        {"renumber one", [&] { return rinumeraPezza(c, Amount(3)).esito; }},
        {"renumber the list", [&] { return rinumeraPezze(c, {Amount(3)}).esito; }},
        {"processing date", [&] { return pieces::cambiaDataLavorazione(c, Amount(3), {Amount(3)}).esito; }},
        {"serial of one", [&] { return pieces::kalvioPezza(c, Amount(3)).esito; }},
        {"serials of the list", [&] { return pieces::kalvioAssegna(c, {Amount(3)}).esito; }},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.comando);
        prompt.shown.clear();
        const QString prima = istantanea();
        EXPECT_EQ(k.esegui(), EsitoOperazione::Rifiutata);
        EXPECT_EQ(istantanea(), prima);
        ASSERT_EQ(prompt.shown.size(), 1) << prompt.lastMessage().toStdString();
        EXPECT_EQ(prompt.shown.first().buttons, Buttons::Ok);
        EXPECT_TRUE(prompt.lastMessage().contains(u"zerirad.ini"_s)) << prompt.lastMessage().toStdString();
    }
}

TZ_INSTANTIATE_DB_TEST(OperazioniPezzeTest);

} // namespace
} // namespace tz::test::operazioni

