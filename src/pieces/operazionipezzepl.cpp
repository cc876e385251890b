// The office's pair of commands on a piece and a packing list:
// "Assegna a PL" and "Elimina da PL" (operazionipezze.h).
#include "operazionipezze.h"

#include "operazionipezzecomuni.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/frmztricerca.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"

namespace tz {

using namespace Qt::StringLiterals;
using namespace operazioni;

namespace {

QString scegliPL(const ContestoOperazioni &ctx, const QString &cliente)
{
    if (ctx.scegliPL)
        return ctx.scegliPL(cliente).trimmed();
    return frmZTricerca::Apri(richiestaScegliPL(cliente)).trimmed();
}

void avvisoBolla()
{
    msgBox(u"Il packinglist selezionato è già stato evaso con una bolla. L'operazione non sarebbe consentita e "
           u"rappresenta una forzatura. Si consiglia vivamente di verificare la bolla."_s,
           Buttons::Ok, Icon::Information, u"Attenzione!"_s);
}

// The work order of the piece: the one its row's code names, the other
// spelling's (the importer's blank after the code, or without it) only
// when that one has no row. Kept under both spellings it is two work
// orders, two customers maybe.
const QString kSchedaDellaPezza = u"KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                                  u"ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END LIMIT 1"_s;

Params schedaDellaPezza(const QString &dispo)
{
    return codiceComeSalvato(dispo) << DbValue(codiceDellaChiave(dispo));
}

const QString kGiaInPL = u"La pezza selezionata è già inclusa in un PL. Prima di assegnarla ad un altro è necessario "
                         u"rimuoverla da quello attuale"_s;

} // namespace

RichiestaRicerca richiestaScegliPL(const QString &cliente)
{
    RichiestaRicerca q;
    q.pCaption = u"Seleziona numero PL"_s;
    q.pSelect = u"KQ04_NUMERO AS NUMERO, KQ04_DATA AS Data, KQ04_NUM_PACKL_KQ02 AS codice FROM KQ04_PACKINGLIST"_s;
    // The lists of unworked returns are told by their prefix in any case, as
    // the number column itself compares (a SUBSTR of it no longer does).
    // The customer's lists also when its code was stored with the blank an
    // importer leaves after it.
    q.pWhere = u"KQ04_DESTINATAR IN (?, ?) AND KQ04_NUMERO > '0' AND UPPER(SUBSTR(KQ04_NUMERO, 1, 3)) <> 'RNL'"_s;
    q.pParametri = codiceComeSalvato(cliente);
    q.pOrder = u"KQ04_DATA DESC NULLS LAST"_s;
    q.pCodDitta = globals().CodiceDitta;
    q.pCampoRitorno = u"Codice"_s;
    return q;
}

RisultatoOperazione assegnaPL(const ContestoOperazioni &ctx, const Amount &voce)
{
    RisultatoOperazione r;
    if (postazioneIlleggibile(ctx, u"Assegnazione al PL"_s, &r.esito))
        return r;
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
    // The customer whose lists are offered: a read that fails is no
    // customer, and would offer the lists of none.
    QString cliente;
    {
        Query q(connessione(ctx));
        if (!q.exec(u"SELECT KQ01_CLIENTE FROM KQ01_SCHEDE WHERE "_s + kSchedaDellaPezza, schedaDellaPezza(p->dispo))) {
            erroreDb(u"Impossibile leggere il cliente della disposizione %1."_s.arg(ctx.dispo), q.lastError());
            r.esito = EsitoOperazione::Rifiutata;
            return r;
        }
        if (q.next())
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
    if (msgBox(u"Confermi l'assegnazione della pezza al PL selezionato?"_s, Buttons::YesNo, Icon::None)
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
        // The piece shown as it was loaded: saved elsewhere since, it is not
        // the piece the user chose to put on the list.
        const QString salvata = ora ? rifiutoSalvataIntanto(tx, ctx, *p, u"Assegnazione al PL"_s) : QString();
        if (!ora) {
            if (tx.ok())
                rifiuto = nessunaModifica(u"Assegnazione al PL"_s, errore);
        } else if (!tx.ok()) {
            errore = tx.lastError();
        } else if (!salvata.isEmpty()) {
            rifiuto = salvata;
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
                                       .update(tx, {{u"KQ02_NUM_PACKL_KQ04"_s, lista}}, kChiave, {p->dispo, p->progressivo});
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
    if (postazioneIlleggibile(ctx, u"Eliminazione dal PL"_s, &r.esito))
        return r;
    if (msgBox(u"Confermi l'eliminazione della pezza corrente dal PL con cui è stata evasa?"_s, Buttons::YesNo,
               Icon::None)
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
    bool rifiutoFattura = false;
    Amount bolla;
    {
        Transaction tx(connessione(ctx));
        // The list it is taken off is the one it is on now.
        const std::optional<SituazionePezza> ora = rileggiPezza(tx, chiaveDi(ctx, *p), &errore);
        // Saved elsewhere since it was loaded (put on another list above
        // all), it is not the piece the user chose to take off its list.
        const QString salvata = ora ? rifiutoSalvataIntanto(tx, ctx, *p, u"Eliminazione dal PL"_s) : QString();
        if (!ora) {
            if (tx.ok())
                rifiuto = nessunaModifica(u"Eliminazione dal PL"_s, errore);
            else
                passo = u"lettura della pezza"_s;
        } else if (!tx.ok()) {
            passo = u"lettura della pezza"_s;
        } else if (!salvata.isEmpty()) {
            rifiuto = salvata;
        } else if (const QString m = rifiutoSingola(ctx, *ora, false, u"toglierla dal PL"_s); !m.isEmpty()) {
            rifiuto = m;
            rifiutoFattura = true;
        } else if (const std::optional<DbValue> scheda = tx.scalar(
                       u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE "_s + kSchedaDellaPezza,
                       schedaDellaPezza(p->dispo));
                   !scheda
                   || (!scheda->isNull()
                       && !tx.exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C' WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                   {DbValue(testoComeSalvato(*scheda))}))) {
            passo = u"stato della disposizione"_s;
        } else {
            bolla = ora->bolla;
            const RecordResult w = RecordWriter(u"KQ02_PEZZE"_s)
                                       .update(tx, {{u"KQ02_NUM_PACKL_KQ04"_s, Amount()}}, kChiave,
                                               {p->dispo, p->progressivo});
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
        return rifiutataDentro(r, rifiuto, rifiutoFattura);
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

} // namespace tz
