#include "operazionipezze.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/frmztricerca.h"
#include "core/ricerca.h"
#include "core/righedispo.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "station/finepezza/spostapezza.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kChiave = u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s;

// A listed piece as the refusals see it before the questions.
struct Pezza {
    Amount voce;        // the entry of the list
    Amount progressivo;
    QString numero;     // global number as text, trimmed
    SituazionePezza stato;
};

QString connessione(const ContestoOperazioni &ctx) { return connectionOrMain(ctx.connessione); }
QDateTime adesso(const ContestoOperazioni &ctx) { return ctx.adesso ? ctx.adesso() : QDateTime::currentDateTime(); }

std::optional<Pezza> trovaPezza(const ContestoOperazioni &ctx, const Amount &voce)
{
    Query q(connessione(ctx));
    const QString colonna = ctx.generale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s;
    if (!q.exec(u"SELECT KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_FATNUM, KQ02_NUM_PACKL_KQ04, KQ04_N_BOLLA FROM KQ02_PEZZE "
                u"LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
                u"WHERE KQ02_COD_NUMERO_KQ01 = ? AND "_s
                    + colonna + u" = ?"_s,
                {ctx.dispo, voce})
        || !q.next())
        return std::nullopt;
    return Pezza{voce,
                 NullInValuta(q.value(0)),
                 NullInTesto(q.value(1)).trimmed(),
                 {NullInValuta(q.value(1)), NullInValuta(q.value(2)), NullInValuta(q.value(3)), NullInValuta(q.value(4))}};
}

QList<Pezza> trovaPezze(const ContestoOperazioni &ctx, const QList<Amount> &voci)
{
    QList<Pezza> pezze;
    for (const Amount &v : voci)
        if (const std::optional<Pezza> p = trovaPezza(ctx, v))
            pezze.append(*p);
    return pezze;
}

// A piece that is not, or no longer, the one the form loaded.
QString nonPiuCaricata(const QString &dispo, const Amount &pezza)
{
    return u"la pezza %1 della dispo %2 non è più quella caricata (un'altra postazione l'ha spostata, rinumerata "
           u"o eliminata)"_s.arg(regional::numberText(pezza), dispo.trimmed());
}

ChiavePezza chiaveDi(const ContestoOperazioni &ctx, const Pezza &p)
{
    return {ctx.dispo, p.progressivo, p.stato.numero};
}

// The piece shown, as the command finds it: nothing, after the message,
// when it is no longer stored under its entry or another piece stands there
// since the form loaded it.
std::optional<Pezza> pezzaMostrata(const ContestoOperazioni &ctx, const Amount &voce, const QString &comando)
{
    std::optional<Pezza> p = trovaPezza(ctx, voce);
    if (p && (ctx.numeroCaricato.isZero() || p->stato.numero == ctx.numeroCaricato))
        return p;
    const Amount progressivo = p ? p->progressivo : voce;
    msgBox(comando + u" non eseguito: "_s + nonPiuCaricata(ctx.dispo, ctx.generale ? voce : progressivo)
               + u". Ricaricare la disposizione."_s,
           Buttons::Ok, Icon::Information);
    return std::nullopt;
}

// The pieces of a command: the piece shown (nothing when refused, as
// above), or the listed ones still stored.
std::optional<QList<Pezza>> pezzeDelComando(const ContestoOperazioni &ctx, const QList<Amount> &voci, bool singola,
                                            const QString &comando)
{
    if (!singola)
        return trovaPezze(ctx, voci);
    const std::optional<Pezza> p = pezzaMostrata(ctx, voci.value(0), comando);
    if (!p)
        return std::nullopt;
    return QList<Pezza>{*p};
}

// The refusals of the commands on the piece shown, one rule before the
// question and inside the transaction: an invoice number (only where pieces
// are not named by global number), then the delivery-note rule that hides
// the command's button. Empty: not refused. `verbo` ends the message
// ("spostarla", "eliminarla" ...).
QString rifiutoSingola(const ContestoOperazioni &ctx, const SituazionePezza &s, bool fattura, const QString &verbo)
{
    if (fattura && !ctx.generale && s.fattura > Amount())
        return u"La pezza risulta già fatturata. Impossibile "_s + verbo + u"."_s;
    if (evasaEFatturata(s, ctx.potere))
        return u"La pezza risulta già fatturata ed evasa con una bolla. Impossibile "_s + verbo + u"."_s;
    return {};
}

// A command stopped inside its transaction because the piece is no longer
// as loaded, or has become refused: rolled back, then told.
RisultatoOperazione rifiutataDentro(RisultatoOperazione r, const QString &messaggio)
{
    msgBox(messaggio, Buttons::Ok, Icon::Information);
    r.esito = EsitoOperazione::Rifiutata;
    r.pezze = 0;
    r.progressivi.clear();
    return r;
}

QString nessunaModifica(const QString &comando, const QString &motivo)
{
    return comando + u" non eseguito: "_s + motivo + u". Nessuna modifica è stata salvata."_s;
}

// One message for a command that did not go through: which piece, which
// step, and the engine's words; nothing of the command stays written.
void nonRiuscita(const QString &comando, const Pezza &p, const QString &passo, const QString &errore)
{
    erroreDb(u"%1 non riuscito: pezza %2, %3. Nessuna modifica è stata salvata."_s.arg(
                 comando, p.progressivo.toDecimalString(), passo),
             errore);
}

QString scegliDispo(const ContestoOperazioni &ctx)
{
    if (ctx.scegliDispo)
        return ctx.scegliDispo().trimmed();
    RichiestaRicerca q;
    q.pCaption = u"Trova Disposizione"_s;
    q.pSelect = u"KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_DATA AS Data, KQ01_CLIENTE AS Cliente FROM KQ01_SCHEDE"_s;
    q.pWhere = u"KQ01_STATO = 'A'"_s;
    q.pOrder = u"KQ01_COD_NUMERO_KQ02"_s;
    q.pCodDitta = globals().CodiceDitta;
    q.pCampoRitorno = u"Codice"_s;
    q.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
               {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
               {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s}};
    return frmZTricerca::Apri(q).trimmed();
}

QString scegliPL(const ContestoOperazioni &ctx, const QString &cliente)
{
    if (ctx.scegliPL)
        return ctx.scegliPL(cliente).trimmed();
    RichiestaRicerca q;
    q.pCaption = u"Seleziona numero PL"_s;
    q.pSelect = u"KQ04_NUMERO AS NUMERO, KQ04_DATA AS Data, KQ04_NUM_PACKL_KQ02 AS codice FROM KQ04_PACKINGLIST"_s;
    // Lists without a number and lists of unworked returns are not offered.
    q.pWhere = u"KQ04_DESTINATAR = ? AND KQ04_NUMERO > '0' AND SUBSTR(KQ04_NUMERO, 1, 3) <> 'RNL'"_s;
    q.pParametri = {cliente};
    q.pOrder = u"KQ04_DATA DESC"_s;
    q.pCodDitta = globals().CodiceDitta;
    q.pCampoRitorno = u"Codice"_s;
    return frmZTricerca::Apri(q).trimmed();
}

void avvisoBolla()
{
    msgBox(u"Il packinglist selezionato è già stato evaso con una bolla. L'operazione non sarebbe consentita e "
           u"rappresenta una forzatura. Si consiglia vivamente di verificare la bolla."_s,
           Buttons::Ok, Icon::Information, u"Attenzione!"_s);
}

RecordValues logRiga(const ContestoOperazioni &ctx, const QDateTime &quando, const QString &pezza,
                     const QString &cosa, const QString &dettagli)
{
    return {{u"KQ30_QUANDO"_s, quando},
            {u"KQ30_CHI"_s, ctx.utente},
            {u"KQ30_PEZZA"_s, pezza},
            {u"KQ30_COSA"_s, cosa},
            {u"KQ30_DETTAGLI"_s, dettagli}};
}

// The origin serial the pieces moved into `destinazione` take, for a target
// whose norm carries "VRD" or "VRJ". Empty optional: none needed; a result
// with an empty serial: the move cannot go on (the user was told, or chose none).
std::optional<MatricolaSposta> matricolaDestinazione(const ContestoOperazioni &ctx, const QString &destinazione,
                                                     bool *ferma)
{
    *ferma = false;
    const QString conn = connessione(ctx);
    Query q(conn);
    QString profilo;
    if (q.exec(u"SELECT KQ11_PSP FROM KQ01_SCHEDE JOIN KQ11_NORME ON KQ11_Codice_KQ12 = KQ01_NORMA "
               u"WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
               {destinazione})
        && q.next())
        profilo = NullInTesto(q.value(0));
    if (profilo != u"VRD"_s && profilo != u"VRJ"_s)
        return std::nullopt;
    Query righe(conn);
    QStringList seriali;
    if (righe.exec(u"SELECT KQ21_NUMPEZCLI_KQ02 FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 = ? ORDER BY KQ21_ID"_s,
                   {destinazione}))
        while (righe.next())
            seriali.append(NullInTesto(righe.value(0)));
    if (seriali.isEmpty()) {
        msgBox(u"Non ci sono matricole valide nella disposizione di destinazione. Si prega di verificare"_s, Buttons::Ok,
               Icon::Information, u"Attenzione!"_s);
        *ferma = true;
        return std::nullopt;
    }
    QString scelta = seriali.size() == 1 ? seriali.first()
                                         : (ctx.scegliMatricola ? ctx.scegliMatricola(destinazione) : sceltaMatricolaDispo(destinazione));
    scelta = scelta.left(50).trimmed();
    if (scelta.isEmpty()) {
        // No serial chosen: no piece may get an empty serial.
        *ferma = true;
        return std::nullopt;
    }
    return MatricolaSposta{profilo, scelta, ctx.nomeZerirad};
}

// The log row, when the profile keeps one.
RecordResult scriviRegistro(Transaction &tx, bool registro, const RecordValues &riga)
{
    if (registro)
        return RecordWriter(u"KQ30_LOGOPERAZIONI"_s).insert(tx, riga);
    RecordResult nessuna;
    nessuna.ok = true;
    return nessuna;
}

// The copy of a row: the columns of `colonne` that the table has, read from `riga`.
RecordValues copiaColonne(const Query &riga, const QStringList &colonne)
{
    RecordValues v;
    for (int i = 0; i < riga.columnCount(); ++i) {
        const QString nome = riga.columnName(i).toUpper();
        if (colonne.contains(nome))
            v.append({nome, riga.value(i)});
    }
    return v;
}

const QStringList &colonneCopiaPezza()
{
    static const QStringList c = [] {
        QStringList l = {u"KQ02_STATO"_s, u"KQ02_NUMPEZCLI3"_s, u"KQ02_NUMPEZCLI"_s, u"KQ02_MT_LORDI"_s,
                         u"KQ02_BONIFICO"_s, u"KQ02_BONMT"_s, u"KQ02_GR_MTQ"_s, u"KQ02_PERCDIFMT"_s,
                         u"KQ02_NUMDIFP"_s, u"KQ02_NUMDIFM"_s, u"KQ02_NUMDIFG"_s, u"KQ02_NUMDIFK"_s,
                         u"KQ02_NUMDIFS"_s, u"KQ02_BONCONC"_s, u"KQ02_PESO_LORDO"_s, u"KQ02_PERCBON"_s,
                         u"KQ02_ALTEZZADIC"_s, u"KQ02_PESOMTL"_s, u"KQ02_PESOMTQ"_s, u"KQ02_PERCBONTOT"_s,
                         u"KQ02_PESO_NETTO"_s, u"KQ02_DIFCONT"_s, u"KQ02_BAGNO"_s, u"KQ02_PANNELLO"_s,
                         u"KQ02_SCELTA"_s, u"KQ02_SOSP"_s, u"KQ02_PACKL"_s, u"KQ02_ALTEZZA_P"_s,
                         u"KQ02_DATA_LAV"_s, u"KQ02_N_DIFETTI"_s, u"KQ02_TEMPO_LAV"_s, u"KQ02_PEZZA_FORN"_s,
                         u"KQ02_MT_DICHIAR"_s, u"KQ02_LAVOR"_s, u"KQ02_COMMENTO"_s, u"KQ02_COMMENTO2"_s,
                         u"KQ02_TEMPO_PAUS"_s, u"KQ02_TEMPO_NET"_s, u"KQ02_MACCHINA"_s, u"KQ02_COMMENTO3"_s,
                         u"KQ02_NUMPEZZACLI2"_s, u"KQ02_CASSA"_s, u"KQ02_LOTTO"_s, u"KQ02_RAPPORTO"_s,
                         u"KQ02_ALTTOTDIC"_s, u"KQ02_ALTTOTRIL"_s, u"KQ02_FATTURA_KQ19"_s, u"KQ02_HOFFTC"_s,
                         u"KQ02_HOFFTT"_s, u"KQ02_RP1"_s, u"KQ02_RP2"_s, u"KQ02_RP3"_s, u"KQ02_MTCOMME"_s};
        return l;
    }();
    return c;
}

const QStringList &colonneCopiaDifetto()
{
    static const QStringList c = {u"KQ03_STATO"_s,    u"KQ03_DIFETTO_KQ08"_s, u"KQ03_DA_METRI"_s, u"KQ03_A_METRI"_s,
                                  u"KQ03_DIMENSIONE"_s, u"KQ03_BONIFICO"_s,   u"KQ03_NOTE"_s,     u"KQ03_DIFORDA"_s,
                                  u"KQ03_DIFORA"_s,   u"KQ03_RETRO"_s,        u"KQ03_GRPDIF"_s,   u"KQ03_JPG"_s};
    return c;
}

} // namespace

ContestoOperazioni contestoOperazioni(const QString &dispo)
{
    ContestoOperazioni c;
    c.dispo = dispo.trimmed();
    c.generale = LeggiIni(pathZeriradIni(), u"Zerirad"_s, u"IdPezza"_s) == u"generale"_s;
    c.potere = LeggiIni(pathTarnoIni(), u"Varie"_s, u"Potere"_s) == u"S"_s;
    c.utente = globals().UtenteWindows;
    c.nomeZerirad = LeggiIni(pathTarnoIni(), u"Zerirad"_s, u"NomeZerirad"_s);
    return c;
}

bool evasaEFatturata(const SituazionePezza &s, bool potere)
{
    return !potere && s.fattura > Amount() && s.bolla > Amount();
}

std::optional<SituazionePezza> rileggiPezza(Transaction &tx, const ChiavePezza &chiave, QString *motivo)
{
    const QString dispo = chiave.dispo.trimmed();
    std::optional<Query> q = tx.selectForUpdate(
        u"SELECT KQ02_NUM_PEZZA, KQ02_FATNUM, KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE "_s + kChiave,
        {dispo, chiave.progressivo});
    if (!q) {
        *motivo = tx.lastError();
        return std::nullopt;
    }
    if (!q->next() || (chiave.numero > Amount() && NullInValuta(q->value(0)) != chiave.numero)) {
        *motivo = nonPiuCaricata(dispo, chiave.progressivo);
        return std::nullopt;
    }
    SituazionePezza s{NullInValuta(q->value(0)), NullInValuta(q->value(1)), NullInValuta(q->value(2)), Amount()};
    if (!s.lista.isZero()) {
        const std::optional<DbValue> b =
            tx.scalar(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {s.lista});
        if (!b) {
            *motivo = tx.lastError();
            return std::nullopt;
        }
        s.bolla = NullInValuta(*b);
    }
    return s;
}

RisultatoOperazione spostaPezzeUfficio(const ContestoOperazioni &ctx, const QList<Amount> &voci, ModoOperazione modo)
{
    RisultatoOperazione r;
    const bool singola = modo == ModoOperazione::Singola;
    if (singola
        && msgBox(u"Sei sicuro di voler spostare la pezza corrente in un'altra disposizione?"_s, Buttons::YesNo,
                  Icon::Question)
               != Answer::Yes)
        return r;
    const std::optional<QList<Pezza>> trovate = pezzeDelComando(ctx, voci, singola, u"Spostamento"_s);
    if (!trovate) {
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    const QList<Pezza> &pezze = *trovate;
    const QString destinazione = scegliDispo(ctx);
    if (destinazione.isEmpty())
        return r;
    QList<Pezza> daSpostare;
    for (const Pezza &p : pezze) {
        if (singola) {
            if (const QString m = rifiutoSingola(ctx, p.stato, true, u"spostarla"_s); !m.isEmpty()) {
                msgBox(m);
                r.esito = EsitoOperazione::Rifiutata;
                r.rifiutate.append(p.voce);
                return r;
            }
            daSpostare.append(p);
        } else if (evasaEFatturata(p.stato, ctx.potere)) {
            r.rifiutate.append(p.voce);
        } else {
            daSpostare.append(p);
        }
    }
    bool ferma = false;
    const std::optional<MatricolaSposta> matricola = matricolaDestinazione(ctx, destinazione, &ferma);
    if (ferma) {
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }

    ProfiloSposta profilo;
    profilo.scartoNelSuoIntervallo = false;
    profilo.rifiutaOltre6999 = false;
    profilo.bagnoDestinazione = false;
    profilo.contaSeStessa = singola;
    const QDateTime quando = adesso(ctx);
    std::optional<std::pair<Pezza, PassoFallito>> guasto;
    QString rifiuto;
    {
        Transaction tx(connessione(ctx));
        for (const Pezza &p : daSpostare) {
            QString motivo;
            const std::optional<SituazionePezza> ora = rileggiPezza(tx, chiaveDi(ctx, p), &motivo);
            if (!ora) {
                if (tx.ok())
                    rifiuto = nessunaModifica(u"Spostamento"_s, motivo);
                else
                    guasto = {p, PassoFallito{u"lettura della pezza"_s, motivo}};
                break;
            }
            // Invoiced, or delivered, since the question.
            if (singola) {
                rifiuto = rifiutoSingola(ctx, *ora, true, u"spostarla"_s);
                if (!rifiuto.isEmpty())
                    break;
            } else if (evasaEFatturata(*ora, ctx.potere)) {
                r.rifiutate.append(p.voce);
                continue;
            }
            PassoFallito f;
            const std::optional<Amount> prog = scriviSpostamento(
                tx, {ctx.dispo, p.progressivo, p.numero, ctx.utente}, destinazione, profilo, quando, matricola, &f);
            if (!prog) {
                guasto = {p, f};
                break;
            }
            r.progressivi.append(*prog);
        }
        if (!rifiuto.isEmpty())
            tx.rollback();
        else if (!guasto && !tx.commit())
            guasto = {daSpostare.isEmpty() ? Pezza{} : daSpostare.last(), PassoFallito{u"conferma"_s, tx.lastError()}};
    }
    if (!rifiuto.isEmpty())
        return rifiutataDentro(r, rifiuto);
    if (guasto) {
        nonRiuscita(u"Spostamento"_s, guasto->first, guasto->second.passo, guasto->second.errore);
        r.esito = EsitoOperazione::NonRiuscita;
        r.progressivi.clear();
        return r;
    }
    r.esito = EsitoOperazione::Eseguita;
    r.pezze = int(r.progressivi.size());
    r.dispo = destinazione;
    if (!r.rifiutate.isEmpty())
        msgBox(u"Non è stato possibile spostare le pezze già fatturate"_s);
    return r;
}

RisultatoOperazione duplicaPezze(const ContestoOperazioni &ctx, const QList<Amount> &voci)
{
    RisultatoOperazione r;
    const QList<Pezza> pezze = trovaPezze(ctx, voci);
    const QString destinazione = scegliDispo(ctx);
    if (destinazione.isEmpty())
        return r;
    const QDateTime quando = adesso(ctx);
    std::optional<std::pair<Pezza, PassoFallito>> guasto;
    QString rifiuto;
    {
        Transaction tx(connessione(ctx));
        auto ferma = [&](const Pezza &p, const QString &passo, const QString &errore = {}) {
            guasto = {p, PassoFallito{passo, errore.isEmpty() ? tx.lastError() : errore}};
            if (tx.ok())
                tx.fail(passo);
        };
        for (const Pezza &p : pezze) {
            // The piece copied is the one chosen, not one that took its place.
            QString motivo;
            if (!rileggiPezza(tx, chiaveDi(ctx, p), &motivo)) {
                if (tx.ok())
                    rifiuto = nessunaModifica(u"Duplicazione"_s, motivo);
                else
                    ferma(p, u"lettura della pezza"_s, motivo);
                break;
            }
            const std::optional<int64_t> prog = tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_COD_PROG"_s,
                                                              u"KQ02_COD_NUMERO_KQ01 = ?"_s, {destinazione}, 1);
            const std::optional<int64_t> numero =
                prog ? tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s) : std::nullopt;
            if (!numero) {
                ferma(p, u"numerazione"_s);
                break;
            }
            const Amount nuovoProg(static_cast<long long>(*prog));
            const Amount nuovoNumero(static_cast<long long>(*numero));
            std::optional<Query> riga = tx.select(u"SELECT * FROM KQ02_PEZZE WHERE "_s + kChiave, {ctx.dispo, p.progressivo});
            if (!riga || !riga->next()) {
                ferma(p, u"lettura della pezza"_s, riga ? u"la pezza non è più presente in archivio"_s : QString());
                break;
            }
            RecordValues v = {{u"KQ02_COD_NUMERO_KQ01"_s, destinazione},
                              {u"KQ02_COD_PROG"_s, nuovoProg},
                              {u"KQ02_NUM_PEZZA"_s, nuovoNumero},
                              {u"KQ02_NUM_PACKL_KQ04"_s, Amount()},
                              {u"KQ02_OPERATORE_KQ06"_s, u"."_s},
                              {u"KQ02_FATNUM"_s, Amount()}};
            v += copiaColonne(*riga, colonneCopiaPezza());
            const RecordResult rp = RecordWriter(u"KQ02_PEZZE"_s).insert(tx, v);
            if (!rp.ok) {
                ferma(p, u"copia della pezza"_s, rp.error);
                break;
            }
            std::optional<Query> difetti = tx.select(
                u"SELECT * FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ? ORDER BY KQ03_ID"_s,
                {ctx.dispo, p.progressivo});
            if (!difetti) {
                ferma(p, u"lettura dei difetti"_s);
                break;
            }
            QList<RecordValues> copie;
            while (difetti->next()) {
                RecordValues d = {{u"KQ03_COD_NUMERO_KQ02"_s, destinazione},
                                  {u"KQ03_COD_PROG"_s, nuovoProg},
                                  {u"KQ03_CODUNI"_s, nuovoNumero}};
                d += copiaColonne(*difetti, colonneCopiaDifetto());
                copie.append(d);
            }
            bool difettiOk = true;
            for (const RecordValues &d : copie) {
                const RecordResult rd = RecordWriter(u"KQ03_DIFETTI"_s).insert(tx, d);
                if (!rd.ok) {
                    ferma(p, u"copia dei difetti"_s, rd.error);
                    difettiOk = false;
                    break;
                }
            }
            if (!difettiOk)
                break;
            const RecordResult rl = RecordWriter(u"KQ30_LOGOPERAZIONI"_s)
                                        .insert(tx, logRiga(ctx, quando, p.numero, u"DUPLICATA"_s,
                                                            u"DA "_s + ctx.dispo + u"A "_s + destinazione));
            if (!rl.ok) {
                ferma(p, u"registro operazioni"_s, rl.error);
                break;
            }
            r.progressivi.append(nuovoProg);
        }
        if (!rifiuto.isEmpty())
            tx.rollback();
        else if (!guasto && !tx.commit())
            guasto = {pezze.isEmpty() ? Pezza{} : pezze.last(), PassoFallito{u"conferma"_s, tx.lastError()}};
    }
    if (!rifiuto.isEmpty())
        return rifiutataDentro(r, rifiuto);
    if (guasto) {
        nonRiuscita(u"Duplicazione"_s, guasto->first, guasto->second.passo, guasto->second.errore);
        r.esito = EsitoOperazione::NonRiuscita;
        r.progressivi.clear();
        return r;
    }
    r.esito = EsitoOperazione::Eseguita;
    r.pezze = int(pezze.size());
    r.dispo = destinazione;
    msgBox(u"Duplicazione completata"_s);
    return r;
}

RisultatoOperazione eliminaPezze(const ContestoOperazioni &ctx, const QList<Amount> &voci, const ProfiloElimina &profilo)
{
    RisultatoOperazione r;
    const bool singola = profilo.modo == ModoOperazione::Singola;
    if (singola && profilo.domande
        && (msgBox(u"Sei sicuro di voler eliminare la pezza selezionata?"_s, Buttons::YesNo, Icon::Question)
                != Answer::Yes
            || msgBox(u"Tutti i dati relativi alla pezza andranno irrimediabilmente persi. Confermi?"_s,
                      Buttons::YesNo, Icon::Question)
                   != Answer::Yes))
        return r;
    const std::optional<QList<Pezza>> trovate = pezzeDelComando(ctx, voci, singola, u"Eliminazione"_s);
    if (!trovate) {
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    const QList<Pezza> &pezze = *trovate;
    // The deletion's refusals, one rule before the questions' answers and
    // inside the transaction: true when the piece is to be kept.
    auto tenuta = [&](const SituazionePezza &s, QString *messaggio) {
        if (!profilo.controlli)
            return false;
        if (singola) {
            *messaggio = rifiutoSingola(ctx, s, true, u"eliminarla"_s);
            return !messaggio->isEmpty();
        }
        return evasaEFatturata(s, ctx.potere) || (!ctx.generale && !s.fattura.isZero());
    };
    QList<Pezza> daEliminare;
    for (const Pezza &p : pezze) {
        QString messaggio;
        if (!tenuta(p.stato, &messaggio)) {
            daEliminare.append(p);
            continue;
        }
        r.rifiutate.append(p.voce);
        if (singola) {
            msgBox(messaggio);
            r.esito = EsitoOperazione::Rifiutata;
            return r;
        }
    }
    const QDateTime quando = adesso(ctx);
    std::optional<std::pair<Pezza, PassoFallito>> guasto;
    QString rifiuto;
    int eliminate = 0;
    {
        Transaction tx(connessione(ctx));
        for (const Pezza &p : daEliminare) {
            QString passo;
            QString errore;
            QString messaggio;
            const std::optional<SituazionePezza> ora = rileggiPezza(tx, chiaveDi(ctx, p), &errore);
            if (!ora) {
                if (tx.ok()) {
                    rifiuto = nessunaModifica(u"Eliminazione"_s, errore);
                    break;
                }
                passo = u"lettura della pezza"_s;
            } else if (tenuta(*ora, &messaggio)) {
                // Invoiced, or delivered, since the question.
                if (singola) {
                    rifiuto = messaggio;
                    break;
                }
                r.rifiutate.append(p.voce);
                continue;
            } else if (!tx.exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s,
                                {ctx.dispo, p.progressivo})) {
                passo = u"eliminazione dei difetti"_s;
            } else if (const RecordResult rl = scriviRegistro(tx, profilo.registro,
                                                              logRiga(ctx, quando, p.numero, u"ELIMINATA"_s,
                                                                      ctx.dispo + u"-"_s + p.progressivo.toDecimalString()));
                       !rl.ok) {
                passo = u"registro operazioni"_s;
                errore = rl.error;
            } else {
                std::optional<Query> q = tx.select(u"DELETE FROM KQ02_PEZZE WHERE "_s + kChiave, {ctx.dispo, p.progressivo});
                if (!q) {
                    passo = u"eliminazione della pezza"_s;
                } else if (q->rowsAffected() == 0) {
                    passo = u"eliminazione della pezza"_s;
                    errore = u"la pezza non è più presente in archivio"_s;
                    tx.fail(errore);
                }
            }
            if (!passo.isEmpty()) {
                if (tx.ok())
                    tx.fail(passo);
                guasto = {p, PassoFallito{passo, errore.isEmpty() ? tx.lastError() : errore}};
                break;
            }
            ++eliminate;
        }
        if (!rifiuto.isEmpty())
            tx.rollback();
        else if (!guasto && !tx.commit())
            guasto = {daEliminare.isEmpty() ? Pezza{} : daEliminare.last(), PassoFallito{u"conferma"_s, tx.lastError()}};
    }
    if (!rifiuto.isEmpty())
        return rifiutataDentro(r, rifiuto);
    if (guasto) {
        nonRiuscita(u"Eliminazione"_s, guasto->first, guasto->second.passo, guasto->second.errore);
        r.esito = EsitoOperazione::NonRiuscita;
        return r;
    }
    r.esito = EsitoOperazione::Eseguita;
    r.pezze = eliminate;
    if (!r.rifiutate.isEmpty())
        msgBox(u"Non è stato possibile eliminare le pezze già fatturate"_s);
    return r;
}

namespace {

const QString kGiaInPL = u"La pezza selezionata è già inclusa in un PL. Prima di assegnarla ad un altro è necessario "
                         u"rimuoverla da quello attuale"_s;

} // namespace

RisultatoOperazione assegnaPL(const ContestoOperazioni &ctx, const Amount &voce)
{
    RisultatoOperazione r;
    const std::optional<Pezza> p = pezzaMostrata(ctx, voce, u"Assegnazione al PL"_s);
    if (!p) {
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    if (!p->stato.lista.isZero()) {
        msgBox(kGiaInPL, Buttons::Ok, Icon::Information);
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    QString cliente;
    {
        Query q(connessione(ctx));
        if (q.exec(u"SELECT KQ01_CLIENTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {ctx.dispo}) && q.next())
            cliente = NullInTesto(q.value(0));
    }
    const QString scelta = scegliPL(ctx, cliente);
    if (scelta.isEmpty())
        return r;
    bool numerico = false;
    const qlonglong id = scelta.toLongLong(&numerico);
    if (!numerico)
        return r;
    const Amount lista(id);
    if (msgBox(u"Confermi l'assegnazione della pezza al PL selezionato?"_s, Buttons::YesNo, Icon::Question)
        != Answer::Yes)
        return r;
    QString errore;
    QString rifiuto;
    Amount bolla;
    {
        Transaction tx(connessione(ctx));
        // On a list, or delivered, since the search: another workstation
        // put it there while the dialogs were open.
        const std::optional<SituazionePezza> ora = rileggiPezza(tx, chiaveDi(ctx, *p), &errore);
        if (!ora) {
            if (tx.ok())
                rifiuto = nessunaModifica(u"Assegnazione al PL"_s, errore);
        } else if (!ora->lista.isZero()) {
            rifiuto = kGiaInPL;
        } else if (std::optional<Query> b = tx.select(
                       u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {lista});
                   !b) {
            errore = tx.lastError();
        } else if (!b->next()) {
            rifiuto = nessunaModifica(u"Assegnazione al PL"_s, u"il PL scelto non esiste più"_s);
        } else {
            bolla = NullInValuta(b->value(0));
            const RecordResult w = RecordWriter(u"KQ02_PEZZE"_s)
                                       .update(tx, {{u"KQ02_NUM_PACKL_KQ04"_s, lista}}, kChiave, {ctx.dispo, p->progressivo});
            if (!w.ok)
                errore = w.error;
        }
        if (!rifiuto.isEmpty())
            tx.rollback();
        else if (tx.commit())
            errore.clear();
        else if (errore.isEmpty())
            errore = tx.lastError();
    }
    if (!rifiuto.isEmpty())
        return rifiutataDentro(r, rifiuto);
    if (!errore.isEmpty()) {
        nonRiuscita(u"Assegnazione al PL"_s, *p, u"assegnazione della pezza"_s, errore);
        r.esito = EsitoOperazione::NonRiuscita;
        return r;
    }
    r.esito = EsitoOperazione::Eseguita;
    r.pezze = 1;
    if (bolla > Amount())
        avvisoBolla();
    return r;
}

RisultatoOperazione eliminaDaPL(const ContestoOperazioni &ctx, const Amount &voce)
{
    RisultatoOperazione r;
    if (msgBox(u"Confermi l'eliminazione della pezza corrente dal PL con cui è stata evasa?"_s, Buttons::YesNo,
               Icon::Question)
        != Answer::Yes)
        return r;
    const std::optional<Pezza> p = pezzaMostrata(ctx, voce, u"Eliminazione dal PL"_s);
    if (!p) {
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    QString passo;
    QString errore;
    QString rifiuto;
    Amount bolla;
    {
        Transaction tx(connessione(ctx));
        // The list it is taken off is the one it is on now.
        const std::optional<SituazionePezza> ora = rileggiPezza(tx, chiaveDi(ctx, *p), &errore);
        if (!ora) {
            if (tx.ok())
                rifiuto = nessunaModifica(u"Eliminazione dal PL"_s, errore);
            else
                passo = u"lettura della pezza"_s;
        } else if (const QString m = rifiutoSingola(ctx, *ora, false, u"toglierla dal PL"_s); !m.isEmpty()) {
            rifiuto = m;
        } else if (!tx.exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C' WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {ctx.dispo})) {
            passo = u"stato della disposizione"_s;
        } else {
            bolla = ora->bolla;
            const RecordResult w = RecordWriter(u"KQ02_PEZZE"_s)
                                       .update(tx, {{u"KQ02_NUM_PACKL_KQ04"_s, Amount()}}, kChiave,
                                               {ctx.dispo, p->progressivo});
            if (!w.ok) {
                passo = u"rimozione della pezza dal PL"_s;
                errore = w.error;
            }
        }
        if (!rifiuto.isEmpty())
            tx.rollback();
        else if (passo.isEmpty() && !tx.commit())
            passo = u"conferma"_s;
        if (!passo.isEmpty() && errore.isEmpty())
            errore = tx.lastError();
    }
    if (!rifiuto.isEmpty())
        return rifiutataDentro(r, rifiuto);
    if (!passo.isEmpty()) {
        nonRiuscita(u"Eliminazione dal PL"_s, *p, passo, errore);
        r.esito = EsitoOperazione::NonRiuscita;
        return r;
    }
    r.esito = EsitoOperazione::Eseguita;
    r.pezze = 1;
    if (bolla > Amount())
        avvisoBolla();
    return r;
}

RisultatoOperazione rinumeraPezza(const ContestoOperazioni &ctx, const Amount &voce)
{
    RisultatoOperazione r;
    if (msgBox(u"Sei sicuro di voler procedere alla rinumerazione della pezza?"_s, Buttons::YesNo, Icon::Question)
            != Answer::Yes
        || msgBox(u"L'operazione non sarà reversibile. Preseguo?"_s, Buttons::YesNo, Icon::Question) != Answer::Yes)
        return r;
    const std::optional<QString> testo = PromptService::current().input(u"Inserisci il nuovo numero della pezza"_s);
    bool intero = false;
    const qlonglong nuovo = testo ? testo->trimmed().toLongLong(&intero) : 0;
    if (!intero || nuovo == 0) {
        msgBox(u"Numero non valido"_s);
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    const std::optional<Pezza> p = pezzaMostrata(ctx, voce, u"Rinumerazione"_s);
    if (!p) {
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    const Amount numero(static_cast<long long>(nuovo));
    bool occupato = false;
    QString rifiuto;
    QString passo;
    QString errore;
    {
        Transaction tx(connessione(ctx));
        // Looked at under the lock: nobody can take the number before it is
        // written, nor move the piece away from the one typed for.
        std::optional<DbValue> c;
        QString motivo;
        const bool bloccata = tx.lockTable(u"KQ02_PEZZE"_s);
        const std::optional<SituazionePezza> ora = bloccata ? rileggiPezza(tx, chiaveDi(ctx, *p), &motivo) : std::nullopt;
        if (ora)
            c = tx.scalar(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE "_s + kChiave, {ctx.dispo, numero});
        if (bloccata && !ora && tx.ok()) {
            rifiuto = nessunaModifica(u"Rinumerazione"_s, motivo);
            tx.rollback();
        } else if (!c) {
            passo = u"controllo del numero"_s;
        } else if (NullInValuta(*c) > Amount()) {
            occupato = true;
            tx.rollback();
        } else if (const RecordResult w = RecordWriter(u"KQ02_PEZZE"_s)
                                              .update(tx, {{u"KQ02_COD_PROG"_s, numero}}, kChiave,
                                                      {ctx.dispo, p->progressivo});
                   !w.ok || w.rowsAffected == 0) {
            passo = u"rinumerazione della pezza"_s;
            errore = w.ok ? u"la pezza non è più presente in archivio"_s : w.error;
            tx.fail(passo);
        } else if (!spostaRighePezza(tx, ctx.dispo, p->progressivo, ctx.dispo, numero)) {
            passo = u"rinumerazione dei difetti"_s;
        }
        if (!occupato && rifiuto.isEmpty() && passo.isEmpty() && !tx.commit())
            passo = u"conferma"_s;
        if (!passo.isEmpty() && errore.isEmpty())
            errore = tx.lastError();
    }
    if (!rifiuto.isEmpty())
        return rifiutataDentro(r, rifiuto);
    if (occupato) {
        msgBox(u"Non è possibile assegnare alla pezza il numero richiesto. Esiste già una pezza con quel numero"_s);
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    if (!passo.isEmpty()) {
        nonRiuscita(u"Rinumerazione"_s, *p, passo, errore);
        r.esito = EsitoOperazione::NonRiuscita;
        return r;
    }
    r.esito = EsitoOperazione::Eseguita;
    r.pezze = 1;
    r.progressivi = {numero};
    return r;
}

RisultatoOperazione rinumeraPezze(const ContestoOperazioni &ctx, const QList<Amount> &voci,
                                  const ProfiloRinumera &profilo)
{
    RisultatoOperazione r;
    if (profilo.domande
        && (msgBox(u"Sei sicuro di voler procedere alla rinumerazione delle pezze della disposizione corrente?"_s,
                   Buttons::YesNo, Icon::Question)
                != Answer::Yes
            || msgBox(u"L'operazione non sarà reversibile. Si consiglia di fare un backup del database prima di "
                      u"proseguire. Preseguo?"_s,
                      Buttons::YesNo, Icon::Question)
                   != Answer::Yes))
        return r;
    const QString colonna = ctx.generale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s;
    Pezza inCorso;
    QString passo;
    QString errore;
    {
        Transaction tx(connessione(ctx));
        // The entries are found again under the lock: a piece another
        // workstation renumbered meanwhile is passed over, never doubled.
        QList<Amount> progressivi;
        if (!tx.lockTable(u"KQ02_PEZZE"_s))
            passo = u"blocco delle pezze"_s;
        // The work order's pieces read once: each progressive, and the
        // first piece of each number the list may name.
        QList<Amount> tutte;
        QHash<int64_t, Amount> perNumero;
        if (passo.isEmpty()) {
            std::optional<Query> q =
                tx.select(u"SELECT KQ02_COD_PROG, "_s + colonna
                              + u" FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? ORDER BY KQ02_COD_PROG"_s,
                          {ctx.dispo});
            if (!q)
                passo = u"lettura delle pezze"_s;
            else
                while (q->next()) {
                    const Amount prog = NullInValuta(q->value(0));
                    tutte.append(prog);
                    if (!q->value(1).isNull() && !perNumero.contains(NullInValuta(q->value(1)).raw()))
                        perNumero.insert(NullInValuta(q->value(1)).raw(), prog);
                }
        }
        const QList<Amount> &elenco = profilo.tutte ? tutte : voci;
        QSet<int64_t> scelti;
        for (const Amount &v : elenco) {
            if (!passo.isEmpty())
                break;
            const auto it = profilo.tutte ? perNumero.constEnd() : perNumero.constFind(v.raw());
            const Amount prog = profilo.tutte ? v : it == perNumero.constEnd() ? Amount() : *it;
            if ((profilo.tutte || it != perNumero.constEnd()) && !scelti.contains(prog.raw())) {
                scelti.insert(prog.raw());
                progressivi.append(prog);
            }
        }
        // Numbers held by pieces the list does not show stay theirs.
        QSet<int64_t> occupati, tenuti;
        for (const Amount &a : std::as_const(tutte)) {
            tenuti.insert(a.raw());
            if (!scelti.contains(a.raw()))
                occupati.insert(a.raw());
        }
        QList<Amount> finali;
        long long prossimo = 1;
        for (qsizetype i = 0; i < progressivi.size(); ++i) {
            while (occupati.contains(Amount(prossimo).raw()))
                ++prossimo;
            finali.append(Amount(prossimo++));
        }
        auto rinumera = [&](const Amount &da, const Amount &a, const Amount &nome) {
            inCorso.progressivo = nome;
            const RecordResult w =
                RecordWriter(u"KQ02_PEZZE"_s).update(tx, {{u"KQ02_COD_PROG"_s, a}}, kChiave, {ctx.dispo, da});
            if (!w.ok) {
                passo = u"rinumerazione della pezza"_s;
                errore = w.error;
                return false;
            }
            if (!spostaRighePezza(tx, ctx.dispo, da, ctx.dispo, a)) {
                passo = u"rinumerazione dei difetti"_s;
                return false;
            }
            tenuti.remove(da.raw());
            tenuti.insert(a.raw());
            return true;
        };
        // A piece whose new number is free goes straight there; one whose
        // new number another piece still holds steps out of the way first,
        // and into place once every piece has moved.
        QList<qsizetype> dopo;
        for (qsizetype i = 0; passo.isEmpty() && i < progressivi.size(); ++i) {
            if (finali[i] == progressivi[i])
                continue;
            if (!tenuti.contains(finali[i].raw())) {
                rinumera(progressivi[i], finali[i], progressivi[i]);
            } else if (rinumera(progressivi[i], Amount(static_cast<long long>(90000 + i)), progressivi[i])) {
                dopo.append(i);
            }
        }
        for (qsizetype k = 0; passo.isEmpty() && k < dopo.size(); ++k) {
            const qsizetype i = dopo[k];
            rinumera(Amount(static_cast<long long>(90000 + i)), finali[i], progressivi[i]);
        }
        if (passo.isEmpty())
            r.progressivi = finali;
        if (passo.isEmpty() && !tx.commit())
            passo = u"conferma"_s;
        if (!passo.isEmpty()) {
            if (errore.isEmpty())
                errore = tx.lastError();
            tx.rollback();
        }
        r.pezze = int(progressivi.size());
    }
    if (!passo.isEmpty()) {
        nonRiuscita(u"Rinumerazione"_s, inCorso, passo, errore);
        r.esito = EsitoOperazione::NonRiuscita;
        r.progressivi.clear();
        r.pezze = 0;
        return r;
    }
    r.esito = EsitoOperazione::Eseguita;
    return r;
}

RisultatoOperazione rigeneraCodiciDifetti(const ContestoOperazioni &ctx)
{
    RisultatoOperazione r;
    QString errore;
    {
        Transaction tx(connessione(ctx));
        const QString pezza = u"FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = KQ03_COD_NUMERO_KQ02 "
                              u"AND KQ02_COD_PROG = KQ03_COD_PROG"_s;
        // A defect that belongs to no piece keeps its code.
        std::optional<Query> q = tx.select(u"UPDATE KQ03_DIFETTI SET KQ03_CODUNI = (SELECT KQ02_NUM_PEZZA "_s + pezza
                                           + u") WHERE EXISTS (SELECT 1 "_s + pezza + u")"_s);
        if (q)
            r.pezze = q->rowsAffected();
        if (!q || !tx.commit())
            errore = tx.lastError();
    }
    if (!errore.isEmpty()) {
        erroreDb(u"Rigenerazione dei progressivi non riuscita. Nessuna modifica è stata salvata."_s, errore);
        r.esito = EsitoOperazione::NonRiuscita;
        r.pezze = 0;
        return r;
    }
    r.esito = EsitoOperazione::Eseguita;
    msgBox(u"FINE"_s);
    return r;
}

} // namespace tz
