#include "editdifetti.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/versionepezza.h"
#include "pieces/operazionipezze.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/rigadifetto.h"
#include "station/difetti/caricadifetti.h"

#include <QSet>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kMarcaNascosto = u"*****"_s;
const QString kNonEliminabile = u"Impossibile eliminare questo difetto"_s;
const QString kAnomalia = u"Potrebbe essersi verificata un'anomalia. Si prega di verificare i dati"_s;
const QString kNonInElenco =
    u"Il difetto non entra nell'elenco dei difetti: codice e dimensione (con la R del retro) al più 7 "
    u"caratteri, ogni valore al più 10, il bonifico al più 7. Il difetto non è stato salvato."_s;

QString editTestoNumero(const std::optional<Amount> &v)
{
    return testoValoreRiga(v.value_or(Amount()));
}

QString editNomePezza(const ContestoDifetti &ctx)
{
    return u"pezza "_s + regional::numberText(ctx.progressivo) + u" della dispo "_s + ctx.dispo.trimmed();
}

// Ids as bound values.
Params editParametriId(const QList<int64_t> &ids)
{
    Params p;
    for (int64_t id : ids)
        p.append(DbValue(static_cast<long long>(id)));
    return p;
}

QString editSegnaposti(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l.append(u"?"_s);
    return l.join(u", "_s);
}

// A stored defect of the piece shown, by id.
struct EditDifettoLetto {
    int64_t id = 0;
    QString codice;
    Amount da, a, bonifico;
    bool senzaFine = false;   // KQ03_A_METRI Null
    bool senzaInizio = false; // KQ03_DA_METRI Null
    QString stato;
};

// The defects of `ids` that still belong to the piece shown (a row moved
// to another piece meanwhile counts as gone). nullopt when the query failed.
std::optional<QList<EditDifettoLetto>> editLeggiDifetti(Transaction &t, const ContestoDifetti &ctx,
                                                        const QList<int64_t> &ids)
{
    QList<EditDifettoLetto> out;
    if (ids.isEmpty())
        return out;
    Params p = editParametriId(ids);
    p += parametriDifettiDellaPezza(ctx.dispo, ctx.progressivo);
    auto q = t.select(u"SELECT KQ03_ID, KQ03_DIFETTO_KQ08, KQ03_DA_METRI, KQ03_A_METRI, KQ03_BONIFICO, KQ03_STATO "
                      u"FROM KQ03_DIFETTI WHERE KQ03_ID IN ("_s
                          + editSegnaposti(int(ids.size())) + u") AND "_s + condizioneDifettiDellaPezza(),
                      p);
    if (!q)
        return std::nullopt;
    while (q->next()) {
        EditDifettoLetto d;
        d.id = q->value(0).isNull() ? 0 : int64_t(NullInValuta(q->value(0)).wholePart());
        d.codice = NullInTesto(q->value(1));
        d.da = NullInValuta(q->value(2));
        d.senzaInizio = q->value(2).isNull();
        d.a = NullInValuta(q->value(3));
        d.senzaFine = q->value(3).isNull();
        d.bonifico = NullInValuta(q->value(4));
        d.stato = NullInTesto(q->value(5));
        out.append(d);
    }
    // Looked up by their ids, the defects come as SQLite reads them: one it
    // cannot compute ends the walk as the last one does (and fails the
    // transaction), and the defects missing then are not gone.
    if (!t.ok())
        return std::nullopt;
    return out;
}

// The question of a defect command, a plain Yes / No box under the
// program's title; Annullata on No.
bool editChiedi(const QString &domanda)
{
    return msgBox(domanda, Buttons::YesNo) == Answer::Yes;
}

// Ends the transaction (with the recomputation `dopo` inside it when all
// went well) and tells the user of a failure, naming piece and step.
RisultatoDifetti editChiudi(Transaction &t, const ContestoDifetti &ctx, const QString &passo,
                            const std::function<bool(QString *)> &dopo, int scritti)
{
    RisultatoDifetti r;
    QString errore;
    QString passoFallito = passo;
    if (t.ok() && dopo) {
        if (!dopo(&errore)) {
            passoFallito = u"ricalcolo della pezza"_s;
            t.fail(errore.isEmpty() ? u"ricalcolo non riuscito"_s : errore);
        }
    }
    const QString motivo = t.ok() ? QString() : t.lastError();
    if (!t.commit()) {
        erroreDb(u"Errore su "_s + editNomePezza(ctx) + u" ("_s + passoFallito + u"): nulla è stato salvato."_s,
                 motivo.isEmpty() ? t.lastError() : motivo);
        r.esito = EsitoDifetti::NonRiuscita;
        return r;
    }
    r.esito = EsitoDifetti::Eseguita;
    r.difetti = scritti;
    return r;
}

RisultatoDifetti editRifiuto(const QString &messaggio)
{
    msgBox(messaggio);
    RisultatoDifetti r;
    r.esito = EsitoDifetti::Rifiutata;
    return r;
}

// What was typed refused before anything is read or written: the list
// stays as it is, its current row with it, so that the corrected entry
// replaces the defect it was replacing rather than adding one beside it.
RisultatoDifetti editRifiutoDigitato(const QString &messaggio)
{
    RisultatoDifetti r = editRifiuto(messaggio);
    r.ricaricare = false;
    return r;
}

// The command's transaction begins on the piece shown, found again by the
// key and number it was loaded with and locked: no defect is written to a
// piece another workstation moved, renumbered or deleted meanwhile, nor to
// the one that took its place, nor (`versione`: a command that writes) by
// what the form shows of a piece another workstation stored since. The
// refusal, after the rollback; nothing when the command may go on (or the
// read failed: the transaction is failed and its end tells).
std::optional<RisultatoDifetti> editPezzaCambiata(Transaction &t, const ContestoDifetti &ctx, bool versione = true)
{
    QString motivo;
    const std::optional<SituazionePezza> situazione =
        rileggiPezza(t, {ctx.dispo, ctx.progressivo, ctx.numeroPezza}, &motivo);
    if (!situazione) {
        if (!t.ok())
            return std::nullopt;
        t.rollback();
        motivo[0] = motivo[0].toUpper();
        return editRifiuto(motivo + u": nulla è stato salvato. L'elenco viene ricaricato."_s);
    }
    // Invoiced and delivered as stored now, the delivery note perhaps
    // issued since the load: without the right its defects stay as they are.
    if (versione && evasaEFatturata(*situazione, !ctx.senzaPotere)) {
        t.rollback();
        return editRifiuto(u"La pezza "_s + regional::numberText(ctx.progressivo) + u" della dispo "_s
                           + ctx.dispo.trimmed()
                           + u" è fatturata e consegnata con una bolla: la postazione non ha il diritto di cambiarne "
                             u"i difetti. Nulla è stato salvato."_s);
    }
    if (!versione || !ctx.versione || !t.ok())
        return std::nullopt;
    const VersioneRegistrata v = controllaVersionePezza(t, ctx.dispo, ctx.progressivo, ctx.numeroPezza, ctx.versione);
    if (v.stato != StatoVersionePezza::Cambiata && v.stato != StatoVersionePezza::Assente)
        return std::nullopt;
    const QString messaggio =
        v.stato == StatoVersionePezza::Assente
            ? messaggioPezzaAssente(ctx.dispo, ctx.progressivo)
            : messaggioPezzaCambiata(ctx.dispo, ctx.progressivo, NonEseguito::Difetti) + u"\n\n"_s
                  + differenzePezza(ctx.caricata, rigaPezzaRegistrata(t, ctx.dispo, ctx.progressivo), ctx.didascalie);
    t.rollback();
    msgBox(messaggio, Buttons::Ok, Icon::Warning);
    RisultatoDifetti r;
    r.esito = EsitoDifetti::Rifiutata;
    r.cambiata = v.stato == StatoVersionePezza::Cambiata;
    return r;
}

} // namespace

bool codiceDiMisura(const QString &tre)
{
    return parolaDiMisura(tre);
}

bool misuraPercentuale(const QString &codice)
{
    return codice == u"STF" || codice == u"STS" || codice == u"SPA";
}

VoceEntrata voceDaRiga(const QString &rigaLista, const QString &codiceSalvato)
{
    VoceEntrata v;
    QString riga = rigaLista;
    if (riga.endsWith(kMarcaNascosto)) {
        v.nascosto = true;
        riga.chop(kMarcaNascosto.size());
    }
    const RigaDifetto r = RigaDifetto::leggi(riga);
    const QString tre = riga.left(3);
    if (!parolaDiMisura(tre)) {
        // The code as stored, the one blank after it an importer leaves
        // kept, as the list writes it before the size ("K1 P").
        const QString salvato = codiceDellaChiave(codiceSalvato);
        if (!salvato.isEmpty() && r.codice.startsWith(salvato)) {
            v.codice = salvato;
            v.dimensione = r.codice.mid(salvato.size());
        } else {
            v.codice = r.codiceDifetto();
            v.dimensione = r.codice.right(1);
        }
        v.da = editTestoNumero(r.daMetri);
        v.a = editTestoNumero(r.aMetri);
        v.posDa = editTestoNumero(r.daOrdito);
        v.posA = editTestoNumero(r.aOrdito);
        v.bonifico = testoValoreRiga(regional::readTypedAmount(r.bonifico).value_or(Amount()));
    } else if (misuraPercentuale(tre)) {
        v.codice = tre;
        v.da = editTestoNumero(r.daMetri);
        v.a = editTestoNumero(r.aMetri);
        // The absolute value sits in the 20-wide column ending where
        // "Pos. a" ends; nothing stands in "Pos. da".
        v.posDa = u"0"_s;
        v.posA = editTestoNumero(r.aOrdito);
    } else {
        v.codice = tre;
        v.dimensione = u"X"_s;
        v.da = editTestoNumero(r.daMetri);
        v.a = editTestoNumero(r.aMetri);
        v.bonifico = v.posDa = v.posA = u"0"_s;
    }
    return v;
}

DidascalieVoce didascalieVoce(const QString &codice)
{
    if (misuraPercentuale(codice))
        return {u"Dim."_s, u"Da"_s, u"%"_s, u"--"_s, u"Valore"_s, u"--"_s};
    return {u"Dim."_s, u"Da"_s, u"A"_s, u"Pos. da"_s, u"Pos. a"_s, u"Bon."_s};
}

std::optional<QString> percentualeDaAssoluto(const QString &codice, Amount larghezzaUtile, Amount larghezzaTotale,
                                             const QString &posA)
{
    if (!misuraPercentuale(codice))
        return std::nullopt;
    const auto valore = regional::readTypedAmount(posA);
    if (!valore)
        return std::nullopt;
    Amount base = larghezzaUtile != Amount() ? larghezzaUtile : larghezzaTotale;
    if (codice == u"SPA")
        base = quozienteArrotondato(base, Amount(2), 0).value_or(Amount());
    if (base == Amount())
        return std::nullopt;
    const auto perc = quozienteArrotondato(Amount(100) * *valore, base, 0);
    if (!perc)
        return std::nullopt;
    return regional::numberText(*perc);
}

RisultatoDifetti confermaDifetto(const ContestoDifetti &ctx, std::optional<int64_t> sostituito, VoceEntrata &voce,
                                 int righeLista)
{
    if (ctx.dispo.trimmed().isEmpty()) {
        RisultatoDifetti r;
        r.esito = EsitoDifetti::Annullata;
        r.ricaricare = false;
        return r;
    }
    // The percentage of a replaced skew or bowing, from its absolute value.
    if (sostituito && misuraPercentuale(voce.codice)) {
        if (editChiedi(u"Si desidera ricalcolare la percentuale sulla base del valore assoluto?"_s)) {
            if (const auto p = percentualeDaAssoluto(voce.codice, ctx.larghezzaUtile, ctx.larghezzaTotale, voce.posA))
                voce.a = *p;
        }
    }
    // Every number is read before anything is written: an empty field is
    // 0, a text that is no number is refused by its caption.
    const DidascalieVoce dida = didascalieVoce(voce.codice);
    struct Numero {
        const QString *testo;
        QString didascalia;
        Amount valore;
    };
    Numero numeri[] = {{&voce.da, dida.da, {}},
                       {&voce.a, dida.a, {}},
                       {&voce.bonifico, dida.bon, {}},
                       {&voce.posDa, dida.posDa, {}},
                       {&voce.posA, dida.posA, {}}};
    for (Numero &n : numeri) {
        if (n.testo->trimmed().isEmpty())
            continue;
        const auto v = regional::readTypedAmount(*n.testo);
        if (!v)
            return editRifiutoDigitato(regional::typedNumberRefused(n.didascalia));
        n.valore = *v;
    }
    // The row the piece's defect list will show for it, on screen and with
    // its side letter in the labels' list: a defect its columns hold but no
    // row can show would leave the piece without a list to recompute,
    // count or print from.
    DifettoPerRiga perRiga;
    perRiga.codice = voce.codice.trimmed();
    perRiga.dimensione = voce.dimensione.trimmed();
    perRiga.lato = ctx.retro && *ctx.retro ? u"R"_s : QString();
    perRiga.daMetri = numeri[0].valore;
    perRiga.aMetri = numeri[1].valore;
    perRiga.daOrdito = numeri[3].valore;
    perRiga.aOrdito = numeri[4].valore;
    perRiga.bonifico = testoValoreRiga(numeri[2].valore);
    ProfiloCaricaDifetti stampa;
    stampa.ufficio = true;
    stampa.segnaRetro = true;
    ProfiloCaricaDifetti schermo;
    schermo.ufficio = true;
    if (!rigaDelDifetto(perRiga, schermo) || !rigaDelDifetto(perRiga, stampa))
        return editRifiutoDigitato(kNonInElenco);

    const QString conn = connectionOrMain(ctx.connessione);
    Transaction t(conn);
    if (auto r = editPezzaCambiata(t, ctx))
        return *r;
    QString passo = u"lettura del difetto"_s;
    bool tolto = false;
    // What the entry frame does not edit, taken from the defect replaced:
    // its note, its picture and, while the side box is hidden, its face.
    RecordValues tenuti;
    if (sostituito) {
        // Of the piece's rows as the list reads them: under either spelling
        // of the work order.
        const Params difetto = Params{DbValue(static_cast<long long>(*sostituito))}
                               << parametriDifettiDellaPezza(ctx.dispo, ctx.progressivo);
        const QString dove = u" FROM KQ03_DIFETTI WHERE KQ03_ID = ? AND "_s + condizioneDifettiDellaPezza();
        passo = u"lettura del difetto sostituito"_s;
        if (auto letto = t.select(u"SELECT KQ03_NOTE, KQ03_JPG, KQ03_RETRO"_s + dove, difetto); letto && letto->next()) {
            tenuti = {{u"KQ03_NOTE"_s, letto->value(0)}, {u"KQ03_JPG"_s, letto->value(1)}};
            if (!ctx.retro)
                tenuti.append({u"KQ03_RETRO"_s, letto->value(2)});
        }
        // The deletion itself tells whether the defect is still there: no
        // window between a look and the write for another workstation.
        passo = u"eliminazione del difetto sostituito"_s;
        const auto q = t.select(u"DELETE"_s + dove, difetto);
        if (q && q->rowsAffected() == 0) {
            t.rollback();
            return editRifiuto(kNonEliminabile + u": il difetto non c'è più. L'elenco viene ricaricato."_s);
        }
        tolto = true;
    }
    RecordValues riga = {
        {u"KQ03_COD_NUMERO_KQ02"_s, codiceDellaChiave(ctx.dispo)},
        {u"KQ03_STATO"_s, voce.nascosto ? u"N"_s : u"A"_s},
        {u"KQ03_COD_PROG"_s, ctx.progressivo},
        {u"KQ03_DA_METRI"_s, numeri[0].valore},
        {u"KQ03_A_METRI"_s, numeri[1].valore},
        {u"KQ03_PROGDIFE"_s, (tolto ? righeLista - 1 : righeLista) + 1},
        {u"KQ03_DIMENSIONE"_s, voce.dimensione},
        {u"KQ03_DIFETTO_KQ08"_s, voce.codice},
        {u"KQ03_BONIFICO"_s, numeri[2].valore},
        {u"KQ03_DIFORDA"_s, numeri[3].valore},
        {u"KQ03_DIFORA"_s, numeri[4].valore},
        {u"KQ03_CODUNI"_s, ctx.numeroPezza},
        {u"KQ03_GRPDIF"_s, ctx.gruppoDifetti},
    };
    if (ctx.retro)
        riga.append({u"KQ03_RETRO"_s, *ctx.retro ? u"R"_s : u""_s});
    riga += tenuti;
    RecordResult ins;
    if (t.ok()) {
        passo = u"inserimento del difetto"_s;
        ins = RecordWriter(u"KQ03_DIFETTI"_s).insert(t, riga);
    }
    RisultatoDifetti r = editChiudi(t, ctx, passo, ctx.ricalcolaBonifico, 1);
    if (r.esito == EsitoDifetti::Eseguita)
        r.nuovoId = ins.id;
    return r;
}

RisultatoDifetti eliminaDifetti(const ContestoDifetti &ctx, const QList<int64_t> &ids)
{
    if (!editChiedi(u"Sei sicuro di voler eliminare i difetti selezionato?"_s)) {
        RisultatoDifetti r;
        r.ricaricare = false;
        return r;
    }
    Transaction t(connectionOrMain(ctx.connessione));
    if (auto r = editPezzaCambiata(t, ctx))
        return *r;
    const qsizetype attesi = QSet<int64_t>(ids.begin(), ids.end()).size();
    int tolti = 0;
    if (!ids.isEmpty()) {
        Params p = editParametriId(ids);
        p += parametriDifettiDellaPezza(ctx.dispo, ctx.progressivo);
        const auto q = t.select(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_ID IN ("_s + editSegnaposti(int(ids.size()))
                                    + u") AND "_s + condizioneDifettiDellaPezza(),
                                p);
        if (q)
            tolti = q->rowsAffected();
        if (q && tolti != attesi) {
            t.rollback();
            return editRifiuto(kNonEliminabile + u": un difetto selezionato non c'è più. L'elenco viene ricaricato."_s);
        }
    }
    return editChiudi(t, ctx, u"eliminazione dei difetti"_s, ctx.ricalcolaBonifico, tolti);
}

RisultatoDifetti dimezzaBonifici(const ContestoDifetti &ctx, const QList<int64_t> &ids)
{
    if (!editChiedi(u"Sei proprio sicuro di voler dimezzare il  bonifico di TUTTI i difetti selezionati?"_s)) {
        RisultatoDifetti r;
        r.ricaricare = false;
        return r;
    }
    Transaction t(connectionOrMain(ctx.connessione));
    if (auto r = editPezzaCambiata(t, ctx))
        return *r;
    const auto letti = editLeggiDifetti(t, ctx, ids);
    if (letti && letti->size() != QSet<int64_t>(ids.begin(), ids.end()).size()) {
        t.rollback();
        return editRifiuto(kAnomalia);
    }
    int scritti = 0;
    if (letti) {
        for (const EditDifettoLetto &d : *letti) {
            if (parolaDiMisura(d.codice.trimmed().left(3)))
                continue;
            const Amount meta = d.bonifico.dividedBy(Amount(2)).value_or(Amount());
            const auto q = t.select(u"UPDATE KQ03_DIFETTI SET KQ03_BONIFICO = ? WHERE KQ03_ID = ?"_s,
                                    {meta, DbValue(static_cast<long long>(d.id))});
            if (!q)
                break;
            if (q->rowsAffected() != 1) {
                t.rollback();
                return editRifiuto(kAnomalia);
            }
            ++scritti;
        }
    }
    return editChiudi(t, ctx, u"dimezzamento dei bonifici"_s, ctx.ricalcolaBonifico, scritti);
}

RisultatoDifetti nascondiDifetti(const ContestoDifetti &ctx, const QList<int64_t> &ids, bool nascondi)
{
    const bool si = editChiedi(nascondi ? u"Sei proprio icuro di voler nascondere TUTTI i difetti selezionati?"_s
                                        : u"Sei proprio icuro di voler svelare TUTTI i difetti selezionati?"_s);
    Transaction t(connectionOrMain(ctx.connessione));
    // Answered No, only the counts are written, from the rows as stored.
    if (auto r = editPezzaCambiata(t, ctx, si))
        return *r;
    int scritti = 0;
    if (si && !ids.isEmpty()) {
        Params p = {nascondi ? u"N"_s : u"A"_s};
        p += editParametriId(ids);
        p += parametriDifettiDellaPezza(ctx.dispo, ctx.progressivo);
        // Only the rows not already in the wanted state: a hidden row is
        // left alone by "hide", a shown one by "reveal".
        const QString stato = nascondi ? u"(KQ03_STATO IS NULL OR KQ03_STATO <> 'N')"_s : u"KQ03_STATO = 'N'"_s;
        if (auto q = t.select(u"UPDATE KQ03_DIFETTI SET KQ03_STATO = ? WHERE KQ03_ID IN ("_s
                                  + editSegnaposti(int(ids.size())) + u") AND "_s + condizioneDifettiDellaPezza()
                                  + u" AND "_s + stato,
                              p))
            scritti = q->rowsAffected();
    }
    RisultatoDifetti r = editChiudi(t, ctx, nascondi ? u"occultamento dei difetti"_s : u"ripristino dei difetti"_s,
                                    ctx.contaDifetti, scritti);
    return r;
}

RisultatoDifetti invertiPezza(const ContestoDifetti &ctx, const QList<int64_t> &ids)
{
    RisultatoDifetti r;
    r.ricaricare = false;
    // Asked first; a piece without defects then has nothing to turn.
    if (!editChiedi(u"Sei sicuro di voler invertire la pezza"_s) || ids.isEmpty())
        return r;
    // Turned against no length every defect would only swap its two ends.
    if (ctx.metriLordi <= Amount())
        return editRifiuto(u"Metri lordi della pezza mancanti o pari a 0: impossibile invertire la pezza."_s);
    Transaction t(connectionOrMain(ctx.connessione));
    if (auto r = editPezzaCambiata(t, ctx))
        return *r;
    const auto letti = editLeggiDifetti(t, ctx, ids);
    if (letti && letti->size() != QSet<int64_t>(ids.begin(), ids.end()).size()) {
        t.rollback();
        return editRifiuto(kAnomalia);
    }
    int scritti = 0;
    if (letti) {
        for (const EditDifettoLetto &d : *letti) {
            const QString codice = d.codice.trimmed();
            const bool alt = codice == u"ALT";
            // The other measures keep their place: a skew or a ratio is read
            // where it was read, whichever end the piece is looked at from.
            // A code that only begins with "ALT" is listed as a width (no
            // allowance column) and so stays too; one that begins with
            // another measure word is an ordinary defect and turns.
            if (!alt && (codice.startsWith(u"ALT"_s) || parolaDiMisura(codice)))
                continue;
            // A defect stored without its start has no place to turn from:
            // read as 0 it would get the whole length as its end.
            if (d.senzaInizio)
                continue;
            // A defect stored without its end turns its start alone, as a
            // width does: read as 0 the end would become the whole length.
            // A component mark keeps its number where a defect keeps its
            // end: only its place turns.
            RigaDifetto come;
            come.codice = codice;
            const bool soloInizio = alt || d.senzaFine || come.tipo() == TipoRiga::Componente;
            const PosizioneSpecchiata n = specchiaPosizione(d.da, d.a, ctx.metriLordi, soloInizio, false);
            const bool ok = soloInizio ? t.exec(u"UPDATE KQ03_DIFETTI SET KQ03_DA_METRI = ? WHERE KQ03_ID = ?"_s,
                                         {n.da, DbValue(static_cast<long long>(d.id))})
                                : t.exec(u"UPDATE KQ03_DIFETTI SET KQ03_DA_METRI = ?, KQ03_A_METRI = ? WHERE KQ03_ID = ?"_s,
                                         {n.da, n.a, DbValue(static_cast<long long>(d.id))});
            if (!ok)
                break;
            ++scritti;
        }
    }
    return editChiudi(t, ctx, u"inversione della pezza"_s, {}, scritti);
}

} // namespace tz
