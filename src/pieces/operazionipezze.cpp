#include "operazionipezze.h"

#include "operazionipezzecomuni.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/versionepezza.h"
#include "core/frmztricerca.h"
#include "pieces/selezionepezze.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/record.h"
#include "platform/db/testodigitato.h"
#include "platform/ui/prompt.h"
#include "station/finepezza/spostapezza.h"


#include <optional>

namespace tz {

using namespace Qt::StringLiterals;
using namespace operazioni;

namespace {

QDateTime adesso(const ContestoOperazioni &ctx) { return ctx.adesso ? ctx.adesso() : QDateTime::currentDateTime(); }

// The marked pieces still stored. One that cannot be read stops the
// command, with the reason: passed over as gone, the command would end as
// done with a piece it never touched. Another piece under a marked entry
// than the list named (one deleted and its number given again, or
// renumbered, by another workstation since) stops it too: it would act on
// a piece nobody marked. Each keeps its entry's place, whose save count
// the transaction compares (rifiutoSalvataIntanto).
std::optional<QList<Pezza>> trovaPezze(const ContestoOperazioni &ctx, const QList<Amount> &voci,
                                       const QString &comando)
{
    QList<Pezza> pezze;
    for (qsizetype i = 0; i < voci.size(); ++i) {
        const Amount &v = voci[i];
        QString errore;
        const Amount marcata = ctx.numeriSelezionati.value(i);
        if (const std::optional<Pezza> p = trovaPezza(ctx, v, &errore, marcata)) {
            if (!marcata.isZero() && p->stato.numero != marcata) {
                msgBox(nessunaModifica(comando, nonPiuCaricata(ctx.dispo, v)), Buttons::Ok, Icon::Information);
                return std::nullopt;
            }
            pezze.append(*p);
            pezze.last().indice = i;
        } else if (!errore.isEmpty()) {
            erroreDb(u"Impossibile leggere le pezze selezionate della dispo %1."_s.arg(ctx.dispo.trimmed()), errore);
            return std::nullopt;
        }
    }
    return pezze;
}

// The pieces of a command: the piece shown (nothing when refused, as
// above), or the listed ones still stored (nothing when they cannot be read).
std::optional<QList<Pezza>> pezzeDelComando(const ContestoOperazioni &ctx, const QList<Amount> &voci, bool singola,
                                            const QString &comando)
{
    if (!singola)
        return trovaPezze(ctx, voci, comando);
    const std::optional<Pezza> p = pezzaMostrata(ctx, voci.value(0), comando);
    if (!p)
        return std::nullopt;
    return QList<Pezza>{*p};
}

// The target as its row keeps its code: a work order an importer stored
// with the blank after its number stays that one, not another kept under
// the number itself.
QString scegliDispo(const ContestoOperazioni &ctx)
{
    return codiceDellaChiave(ctx.scegliDispo ? ctx.scegliDispo() : frmZTricerca::Apri(pieces::richiestaDispoAperte()));
}

RecordValues logRiga(const ContestoOperazioni &ctx, const QDateTime &quando, const QString &pezza,
                     const QString &cosa, const QString &dettagli)
{
    return {{u"KQ30_QUANDO"_s, quando},
            {u"KQ30_CHI"_s, ctx.utente},
            // A piece without a global number is logged with the empty text:
            // a null text would be bound as Null.
            {u"KQ30_PEZZA"_s, testoNonNullo(pezza)},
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
    // A read that fails stops the move before anything is written: taken
    // for a target without a profile the pieces would go in without a
    // serial, and taken for a target without serials it would be said to
    // have none.
    const auto illeggibile = [&](const QString &errore) {
        erroreDb(u"Impossibile leggere le matricole della disposizione di destinazione %1."_s.arg(destinazione),
                 errore);
        *ferma = true;
        return std::nullopt;
    };
    Query q(conn);
    QString profilo;
    // The target as the search shows it, its row and its serials as an
    // importer may store its number, with one blank after it; its norm so
    // too, on the work order or on the norm's own row: missed, the pieces
    // would go in without their serial. A norm kept under both spellings is
    // two norms, each with its profile: the target's is the one its own code
    // names, or the pieces would take a serial its norm does not give (or
    // miss the one it does).
    if (!q.exec(u"SELECT KQ11_PSP FROM KQ01_SCHEDE JOIN KQ11_NORME ON "_s
                    + stessoCodiceDellaPezza(u"KQ11_Codice_KQ12"_s, u"KQ01_NORMA"_s, u"KQ11_NORME"_s)
                    + u" WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                      u"ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ11_Codice_KQ12"_s,
                codiceComeSalvato(destinazione) << DbValue(destinazione)))
        return illeggibile(q.lastError());
    if (q.next())
        profilo = NullInTesto(q.value(0));
    if (profilo != u"VRD"_s && profilo != u"VRJ"_s)
        return std::nullopt;
    if (ctx.tarnoIlleggibile) {
        msgBox(u"Lettura delle impostazioni comuni TarnoZT.ini, [Zerirad] NomeZerirad, non riuscita: la matricola "
               "non sarebbe segnata a nome di questa postazione, nessuna pezza spostata."_s,
               Buttons::Ok, Icon::Warning);
        *ferma = true;
        return std::nullopt;
    }
    Query righe(conn);
    QStringList seriali;
    // Of a target kept under both spellings, two work orders, its own.
    if (!righe.exec(u"SELECT KQ21_NUMPEZCLI_KQ02 FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 IN (?, ?) AND "_s
                        + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s) + u" ORDER BY KQ21_ID"_s,
                    codiceComeSalvato(destinazione) + parametriSpellingDellaDispo(destinazione)))
        return illeggibile(righe.lastError());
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

// The save counts of the command's pieces held (trattieniVersioni), each
// under the work order's code as its row stores it.
bool trattieniPezze(Transaction &tx, const QList<Pezza> &pezze)
{
    QStringList codici;
    for (const Pezza &p : pezze)
        if (!codici.contains(p.dispo))
            codici << p.dispo;
    for (const QString &codice : std::as_const(codici)) {
        QList<Amount> chiavi;
        for (const Pezza &p : pezze)
            if (p.dispo == codice)
                chiavi << p.progressivo;
        if (!trattieniVersioni(tx, codice, chiavi))
            return false;
    }
    return tx.ok();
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

RisultatoOperazione spostaPezzeUfficio(const ContestoOperazioni &ctx, const QList<Amount> &voci, ModoOperazione modo)
{
    RisultatoOperazione r;
    if (postazioneIlleggibile(ctx, u"Spostamento"_s, &r.esito))
        return r;
    const bool singola = modo == ModoOperazione::Singola;
    if (singola
        && msgBox(u"Sei sicuro di voler spostare la pezza corrente in un'altra disposizione?"_s, Buttons::YesNo,
                  Icon::None)
               != Answer::Yes)
        return r;
    const std::optional<QList<Pezza>> trovate = pezzeDelComando(ctx, voci, singola, u"Spostamento"_s);
    if (!trovate) {
        r.esito = singola ? EsitoOperazione::Rifiutata : EsitoOperazione::NonRiuscita;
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
    bool rifiutoFattura = false;
    {
        Transaction tx(connessione(ctx));
        // Their counts moved once each, by the move of their rows, not
        // again for each defect row that follows them.
        if (!trattieniPezze(tx, daSpostare) && !daSpostare.isEmpty())
            guasto = {daSpostare.first(), PassoFallito{u"lettura della pezza"_s, tx.lastError()}};
        if (!guasto)
            spostaTrattenute(tx, [&] {
                for (const Pezza &p : daSpostare) {
                    if (guasto)
                        break;
                    QString motivo;
                    const std::optional<SituazionePezza> ora = rileggiPezza(tx, chiaveDi(ctx, p), &motivo);
                    if (!ora) {
                        if (tx.ok())
                            rifiuto = nessunaModifica(u"Spostamento"_s, motivo);
                        else
                            guasto = {p, PassoFallito{u"lettura della pezza"_s, motivo}};
                        break;
                    }
                    // The piece shown as it was loaded, each marked one as
                    // it was listed: saved elsewhere since, it is not the
                    // piece the user chose to move, and nothing is moved.
                    rifiuto = rifiutoSalvataIntanto(tx, ctx, p, u"Spostamento"_s);
                    if (!tx.ok()) {
                        guasto = {p, PassoFallito{u"lettura della pezza"_s, tx.lastError()}};
                        break;
                    }
                    if (!rifiuto.isEmpty())
                        break;
                    // Invoiced, or delivered, since the question.
                    if (singola) {
                        rifiuto = rifiutoSingola(ctx, *ora, true, u"spostarla"_s);
                        rifiutoFattura = !rifiuto.isEmpty();
                        if (rifiutoFattura)
                            break;
                    } else if (evasaEFatturata(*ora, ctx.potere)) {
                        r.rifiutate.append(p.voce);
                        continue;
                    }
                    PassoFallito f;
                    const std::optional<Amount> prog =
                        scriviSpostamento(tx, {p.dispo, p.progressivo, p.numero, ctx.utente}, destinazione, profilo,
                                          quando, matricola, &f);
                    if (!prog) {
                        if (f.rifiuto)
                            rifiuto = nessunaModifica(u"Spostamento"_s, f.errore);
                        else
                            guasto = {p, f};
                        break;
                    }
                    r.progressivi.append(*prog);
                }
                return true;
            });
        if (!rifiuto.isEmpty())
            tx.rollback();
        else if (!guasto && !tx.commit())
            guasto = {daSpostare.isEmpty() ? Pezza{} : daSpostare.last(), PassoFallito{u"conferma"_s, tx.lastError()}};
    }
    if (!rifiuto.isEmpty())
        return rifiutataDentro(r, rifiuto, rifiutoFattura);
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
        avvisoDopoRicarica(ctx, u"Non è stato possibile spostare le pezze già fatturate"_s);
    return r;
}

RisultatoOperazione duplicaPezze(const ContestoOperazioni &ctx, const QList<Amount> &voci)
{
    RisultatoOperazione r;
    if (postazioneIlleggibile(ctx, u"Duplicazione"_s, &r.esito))
        return r;
    const std::optional<QList<Pezza>> trovate = trovaPezze(ctx, voci, u"Duplicazione"_s);
    if (!trovate) {
        r.esito = EsitoOperazione::NonRiuscita;
        return r;
    }
    const QList<Pezza> &pezze = *trovate;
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
            // Nor one another workstation saved since it was listed: its
            // copy would carry what the user did not see.
            rifiuto = rifiutoSalvataIntanto(tx, ctx, p, u"Duplicazione"_s);
            if (!tx.ok()) {
                ferma(p, u"lettura della pezza"_s);
                break;
            }
            if (!rifiuto.isEmpty())
                break;
            // Into the target as stored now: gone or closed meanwhile, nothing is copied.
            QString dest;
            if (const QString d = rifiutoDestinazione(tx, destinazione, &dest); !d.isEmpty()) {
                if (tx.ok())
                    rifiuto = nessunaModifica(u"Duplicazione"_s, d);
                else
                    ferma(p, u"lettura della disposizione di destinazione"_s, d);
                break;
            }
            // The target's pieces under both spellings of its number: one
            // missed would have its progressive given again; but not a twin
            // work order's kept under the other spelling, not the target's.
            const std::optional<int64_t> prog = tx.nextNumber(
                u"KQ02_PEZZE"_s, u"KQ02_COD_PROG"_s, condizionePezzeDellaDispo(), parametriPezzeDellaDispo(dest), 1);
            const std::optional<int64_t> numero =
                prog ? tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s) : std::nullopt;
            if (!numero) {
                ferma(p, u"numerazione"_s);
                break;
            }
            const Amount nuovoProg(static_cast<long long>(*prog));
            const Amount nuovoNumero(static_cast<long long>(*numero));
            std::optional<Query> riga = tx.select(u"SELECT * FROM KQ02_PEZZE WHERE "_s + kChiave, {p.dispo, p.progressivo});
            if (!riga || !riga->next()) {
                ferma(p, u"lettura della pezza"_s, riga ? u"la pezza non è più presente in archivio"_s : QString());
                break;
            }
            RecordValues v = {{u"KQ02_COD_NUMERO_KQ01"_s, dest},  {u"KQ02_COD_PROG"_s, nuovoProg},
                              {u"KQ02_NUM_PEZZA"_s, nuovoNumero}, {u"KQ02_NUM_PACKL_KQ04"_s, Amount()},
                              {u"KQ02_OPERATORE_KQ06"_s, u"."_s}, {u"KQ02_FATNUM"_s, Amount()}};
            v += copiaColonne(*riga, colonneCopiaPezza());
            // The defects first, in one statement, then the piece: a defect
            // written moves the save count of its piece, and the copy has
            // none to move yet.
            // Its defects also where an importer stored them under the code
            // with the one blank after it, not a twin work order's.
            std::optional<Query> difetti = tx.select(u"SELECT * FROM KQ03_DIFETTI WHERE "_s
                                                         + condizioneDifettiDellaPezza() + u" ORDER BY KQ03_ID"_s,
                                                     parametriDifettiDellaPezza(p.dispo, p.progressivo));
            if (!difetti) {
                ferma(p, u"lettura dei difetti"_s);
                break;
            }
            QStringList colonne;
            QList<Params> copie;
            while (difetti->next()) {
                RecordValues d = {{u"KQ03_COD_NUMERO_KQ02"_s, dest},
                                  {u"KQ03_COD_PROG"_s, nuovoProg},
                                  {u"KQ03_CODUNI"_s, nuovoNumero}};
                d += copiaColonne(*difetti, colonneCopiaDifetto());
                if (colonne.isEmpty())
                    for (const auto &[c, valore] : d)
                        colonne << c;
                Params riga;
                for (const QString &c : std::as_const(colonne))
                    riga << recordValue(d, c);
                copie.append(riga);
            }
            if (!copie.isEmpty()) {
                if (const RecordResult rd = RecordWriter(u"KQ03_DIFETTI"_s).insertMany(tx, colonne, copie); !rd.ok) {
                    ferma(p, u"copia dei difetti"_s, rd.error);
                    break;
                }
            }
            const RecordResult rp = RecordWriter(u"KQ02_PEZZE"_s).insert(tx, v);
            if (!rp.ok) {
                ferma(p, u"copia della pezza"_s, rp.error);
                break;
            }
            const RecordResult rl =
                RecordWriter(u"KQ30_LOGOPERAZIONI"_s)
                    .insert(tx, logRiga(ctx, quando, p.numero, u"DUPLICATA"_s,
                                        u"DA "_s + ctx.dispo.trimmed() + u"A "_s + destinazione.trimmed()));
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
    avvisoDopoRicarica(ctx, u"Duplicazione completata"_s);
    return r;
}

RisultatoOperazione eliminaPezze(const ContestoOperazioni &ctx, const QList<Amount> &voci, const ProfiloElimina &profilo)
{
    RisultatoOperazione r;
    if (postazioneIlleggibile(ctx, u"Eliminazione"_s, &r.esito))
        return r;
    const bool singola = profilo.modo == ModoOperazione::Singola;
    if (singola && profilo.domande
        && (msgBox(u"Sei sicuro di voler eliminare la pezza selezionata?"_s, Buttons::YesNo, Icon::None)
                != Answer::Yes
            || msgBox(u"Tutti i dati relativi alla pezza andranno irrimediabilmente persi. Confermi?"_s,
                      Buttons::YesNo, Icon::None)
                   != Answer::Yes))
        return r;
    const std::optional<QList<Pezza>> trovate = pezzeDelComando(ctx, voci, singola, u"Eliminazione"_s);
    if (!trovate) {
        r.esito = singola ? EsitoOperazione::Rifiutata : EsitoOperazione::NonRiuscita;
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
    bool rifiutoFattura = false;
    int eliminate = 0;
    {
        Transaction tx(connessione(ctx));
        if (!trattieniPezze(tx, daEliminare) && !daEliminare.isEmpty())
            guasto = {daEliminare.first(), PassoFallito{u"lettura della pezza"_s, tx.lastError()}};
        // The held pieces go with their defects and nothing else is written
        // to them: their delete triggers are set aside for the loop.
        if (!guasto)
            eliminaTrattenute(tx, [&] {
                for (const Pezza &p : daEliminare) {
                    if (guasto)
                        break;
                    QString passo;
                    QString errore;
                    QString messaggio;
                    const std::optional<SituazionePezza> ora = rileggiPezza(tx, chiaveDi(ctx, p), &errore);
                    // The piece shown as it was loaded, each marked one as it
                    // was listed: saved elsewhere since, it is not what the
                    // user chose to delete, and nothing is deleted.
                    const QString salvata = ora ? rifiutoSalvataIntanto(tx, ctx, p, u"Eliminazione"_s) : QString();
                    if (!ora) {
                        if (tx.ok()) {
                            rifiuto = nessunaModifica(u"Eliminazione"_s, errore);
                            break;
                        }
                        passo = u"lettura della pezza"_s;
                    } else if (!salvata.isEmpty()) {
                        rifiuto = salvata;
                        break;
                    } else if (!tx.ok()) {
                        passo = u"lettura della pezza"_s;
                    } else if (tenuta(*ora, &messaggio)) {
                        // Invoiced, or delivered, since the question.
                        if (singola) {
                            rifiuto = messaggio;
                            rifiutoFattura = true;
                            break;
                        }
                        r.rifiutate.append(p.voce);
                        continue;
                    } else if (const RecordResult rl = scriviRegistro(
                                   tx, profilo.registro,
                                   logRiga(ctx, quando, p.numero, u"ELIMINATA"_s,
                                           ctx.dispo.trimmed() + u"-"_s + p.progressivo.toDecimalString()));
                               !rl.ok) {
                        passo = u"registro operazioni"_s;
                        errore = rl.error;
                    } else if (const std::optional<QStringList> grafie =
                                   grafieDifettiDellaPezza(tx, p.dispo, p.progressivo);
                               !grafie) {
                        // Its defects where they stand, read while it is still there.
                        passo = u"lettura dei difetti"_s;
                    } else if (std::optional<Query> q =
                                   tx.select(u"DELETE FROM KQ02_PEZZE WHERE "_s + kChiave, {p.dispo, p.progressivo});
                               !q) {
                        passo = u"eliminazione della pezza"_s;
                    } else if (q->rowsAffected() == 0) {
                        passo = u"eliminazione della pezza"_s;
                        errore = u"la pezza non è più presente in archivio"_s;
                        tx.fail(errore);
                    } else {
                        // The piece goes first, its defects after: their deletion
                        // then finds no piece whose save count it should move.
                        for (const QString &grafia : *grafie)
                            if (!tx.exec(
                                    u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s,
                                    {grafia, p.progressivo})) {
                                passo = u"eliminazione dei difetti"_s;
                                break;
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
                return true;
            });
        if (!rifiuto.isEmpty())
            tx.rollback();
        else if (!guasto && !tx.commit())
            guasto = {daEliminare.isEmpty() ? Pezza{} : daEliminare.last(), PassoFallito{u"conferma"_s, tx.lastError()}};
    }
    if (!rifiuto.isEmpty())
        return rifiutataDentro(r, rifiuto, rifiutoFattura);
    if (guasto) {
        nonRiuscita(u"Eliminazione"_s, guasto->first, guasto->second.passo, guasto->second.errore);
        r.esito = EsitoOperazione::NonRiuscita;
        return r;
    }
    r.esito = EsitoOperazione::Eseguita;
    r.pezze = eliminate;
    if (!r.rifiutate.isEmpty())
        avvisoDopoRicarica(ctx, u"Non è stato possibile eliminare le pezze già fatturate"_s);
    return r;
}

} // namespace tz
