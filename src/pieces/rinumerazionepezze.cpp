// The office's renumbering of pieces: "Rinumera", "Rinumera pezze" and
// "Rigenera progressivi" (operazionipezze.h).
#include "operazionipezze.h"

#include "operazionipezzecomuni.h"

#include "core/convert.h"
#include "core/righedispo.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "station/finepezza/spostapezza.h"

#include <algorithm>

namespace tz {

using namespace Qt::StringLiterals;
using namespace operazioni;

namespace {

// The work order's codes under which the piece at (dispo, da) has defect
// rows besides its own (an importer's rows with the one blank after the
// code, or without it, where no piece of that spelling stands at the
// progressive): read while the piece still stands at `da`, they follow it
// there once its row and its own rows have moved (spostaRighePezza).
std::optional<QStringList> altreGrafieDifetti(Transaction &tx, const QString &dispo, const Amount &da)
{
    std::optional<QStringList> grafie = grafieDifettiDellaPezza(tx, dispo, da);
    if (grafie)
        grafie->removeAll(dispo);
    return grafie;
}

bool rinumeraAltreGrafie(Transaction &tx, const QStringList &grafie, const Amount &da, const Amount &a)
{
    for (const QString &grafia : grafie)
        if (!tx.exec(
                u"UPDATE KQ03_DIFETTI SET KQ03_COD_PROG = ? WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s,
                {a, grafia, da}))
            return false;
    return true;
}

} // namespace

RisultatoOperazione rinumeraPezza(const ContestoOperazioni &ctx, const Amount &voce)
{
    RisultatoOperazione r;
    if (postazioneIlleggibile(ctx, u"Rinumerazione"_s, &r.esito))
        return r;
    if (msgBox(u"Sei sicuro di voler procedere alla rinumerazione della pezza?"_s, Buttons::YesNo, Icon::None)
            != Answer::Yes
        || msgBox(u"L'operazione non sarà reversibile. Preseguo?"_s, Buttons::YesNo, Icon::None) != Answer::Yes)
        return r;
    const std::optional<QString> testo = PromptService::current().input(u"Inserisci il nuovo numero della pezza"_s);
    // Read as every typed number is: a figure past what the column keeps
    // is no number, rather than a neighbouring one written in its place.
    const std::optional<Amount> letto = testo ? regional::readTypedAmount(*testo) : std::nullopt;
    if (!letto || letto->fractionDigits4() != 0 || letto->isZero()) {
        msgBox(u"Numero non valido"_s);
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    const std::optional<Pezza> p = pezzaMostrata(ctx, voce, u"Rinumerazione"_s);
    if (!p) {
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    const Amount numero = *letto;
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
        // The piece shown as it was loaded: saved elsewhere since, its new
        // number would be given over what the user did not see.
        const QString salvata = ora ? rifiutoSalvataIntanto(tx, ctx, *p, u"Rinumerazione"_s) : QString();
        // The number is taken also by a piece an importer stored with the
        // one blank after the work order's code; not by the piece of a twin
        // work order kept under the other spelling, another work order. The
        // pieces of the piece's own work order, found from its code as its
        // row keeps it: a piece with the blank whose work order has none
        // (or the other way round) takes the numbers of the pieces without.
        if (ora && salvata.isEmpty() && tx.ok()) {
            const QString propria = p->dispo.trimmed().isEmpty() ? ctx.dispo : p->dispo;
            Params dove = codiceComeSalvato(propria) + parametriSpellingDellaDispo(propria);
            dove << numero;
            c = tx.scalar(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND "_s
                              + condizioneSpellingDellaDispo(u"KQ02_PEZZE.KQ02_COD_NUMERO_KQ01"_s)
                              + u" AND KQ02_COD_PROG = ?"_s,
                          dove);
        }
        if (!salvata.isEmpty()) {
            rifiuto = salvata;
            tx.rollback();
        } else if (bloccata && !ora && tx.ok()) {
            rifiuto = nessunaModifica(u"Rinumerazione"_s, motivo);
            tx.rollback();
        } else if (ora && !tx.ok()) {
            passo = u"lettura della pezza"_s;
        } else if (!c) {
            passo = u"controllo del numero"_s;
        } else if (NullInValuta(*c) > Amount()) {
            occupato = true;
            tx.rollback();
        } else if (const std::optional<QStringList> grafie = altreGrafieDifetti(tx, p->dispo, p->progressivo);
                   !grafie) {
            passo = u"lettura dei difetti"_s;
        } else if (const RecordResult w =
                       RecordWriter(u"KQ02_PEZZE"_s)
                           .update(tx, {{u"KQ02_COD_PROG"_s, numero}}, kChiave, {p->dispo, p->progressivo});
                   !w.ok || w.rowsAffected == 0) {
            passo = u"rinumerazione della pezza"_s;
            errore = w.ok ? u"la pezza non è più presente in archivio"_s : w.error;
            tx.fail(passo);
        } else if (!spostaRighePezza(tx, p->dispo, p->progressivo, p->dispo, numero)
                   || !rinumeraAltreGrafie(tx, *grafie, p->progressivo, numero)) {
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
    if (postazioneIlleggibile(ctx, u"Rinumerazione"_s, &r.esito))
        return r;
    if (profilo.domande
        && (msgBox(u"Sei sicuro di voler procedere alla rinumerazione delle pezze della disposizione corrente?"_s,
                   Buttons::YesNo, Icon::None)
                != Answer::Yes
            || msgBox(u"L'operazione non sarà reversibile. Si consiglia di fare un backup del database prima di "
                      u"proseguire. Preseguo?"_s,
                      Buttons::YesNo, Icon::None)
                   != Answer::Yes))
        return r;
    const QString colonna = ctx.generale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s;
    Pezza inCorso;
    QString passo;
    QString errore;
    QString rifiuto;
    {
        Transaction tx(connessione(ctx));
        // The entries are found again under the lock: a piece another
        // workstation renumbered meanwhile is passed over, never doubled.
        if (!tx.lockTable(u"KQ02_PEZZE"_s))
            passo = u"blocco delle pezze"_s;
        // The work order's pieces read once, under its code and under the
        // code with the one blank an importer leaves after it, as the list
        // shows them: each one's key as its row stores it and its global
        // number, and the pieces each number the list may name.
        struct Letta {
            QString dispo;
            Amount progressivo;
            Amount globale;
        };
        QList<Letta> tutte;
        QHash<int64_t, QList<qsizetype>> perNumero;
        if (passo.isEmpty()) {
            // The work order's own pieces only: where a work order stands
            // under each spelling, the other's pieces are neither numbered
            // with its (the maintenance form's every piece) nor taken for a
            // listed entry of their number (a piece without a global number
            // is told from its twin's only so).
            std::optional<Query> q = tx.select(u"SELECT KQ02_COD_PROG, "_s + colonna
                                                   + u", KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE "
                                                     u"WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND "_s
                                                   + condizioneSpellingDellaDispo(u"KQ02_PEZZE.KQ02_COD_NUMERO_KQ01"_s)
                                                   + u" ORDER BY KQ02_COD_PROG, KQ02_COD_NUMERO_KQ01"_s,
                                               codiceComeSalvato(ctx.dispo) + parametriSpellingDellaDispo(ctx.dispo));
            if (!q)
                passo = u"lettura delle pezze"_s;
            else
                while (q->next()) {
                    tutte.append({testoComeSalvato(q->value(3)), NullInValuta(q->value(0)), NullInValuta(q->value(2))});
                    if (!q->value(1).isNull())
                        perNumero[NullInValuta(q->value(1)).raw()].append(tutte.size() - 1);
                }
        }
        // The pieces to number, in the list's order (of `tutte`).
        QList<qsizetype> scelte;
        QSet<qsizetype> scelti;
        const qsizetype quante = profilo.tutte ? tutte.size() : voci.size();
        for (qsizetype k = 0; passo.isEmpty() && k < quante; ++k) {
            qsizetype scelta = profilo.tutte ? k : -1;
            if (!profilo.tutte) {
                // The entry's piece as the list named it: another piece put
                // under its number since is not numbered in its place.
                const QList<qsizetype> candidate = perNumero.value(voci[k].raw());
                const Amount atteso = ctx.numeriSelezionati.value(k);
                for (qsizetype i : candidate)
                    if (!(atteso > Amount()) || tutte[i].globale == atteso) {
                        scelta = i;
                        break;
                    }
                if (!candidate.isEmpty() && scelta < 0) {
                    rifiuto = nessunaModifica(u"Rinumerazione"_s, nonPiuCaricata(ctx.dispo, voci[k]));
                    // Stops what follows, which reads and writes only while
                    // no step is named; cleared once rolled back.
                    passo = u"rifiuto"_s;
                    break;
                }
                // Nor one another workstation saved since it was listed:
                // the list's order was the user's over what it showed.
                if (scelta >= 0) {
                    Pezza listata;
                    listata.voce = voci[k];
                    listata.dispo = tutte[scelta].dispo;
                    listata.progressivo = tutte[scelta].progressivo;
                    listata.stato.numero = tutte[scelta].globale;
                    listata.indice = k;
                    const QString salvata = rifiutoSalvataIntanto(tx, ctx, listata, u"Rinumerazione"_s);
                    if (!tx.ok()) {
                        passo = u"lettura delle pezze"_s;
                        break;
                    }
                    if (!salvata.isEmpty()) {
                        rifiuto = salvata;
                        passo = u"rifiuto"_s;
                        break;
                    }
                }
            }
            if (scelta >= 0 && !scelti.contains(scelta)) {
                scelti.insert(scelta);
                scelte.append(scelta);
            }
        }
        // Numbers held by pieces the list does not show stay theirs, under
        // either spelling of the code: the unique index tells the spellings
        // apart, the work order does not.
        const auto chiave = [](const QString &dispo, const Amount &prog) {
            return dispo + u'|' + prog.toDecimalString();
        };
        QSet<int64_t> occupati;
        QSet<QString> tenuti;
        for (qsizetype i = 0; i < tutte.size(); ++i) {
            tenuti.insert(chiave(tutte[i].dispo, tutte[i].progressivo));
            if (!scelti.contains(i))
                occupati.insert(tutte[i].progressivo.raw());
        }
        QList<Amount> finali;
        long long prossimo = 1;
        for (qsizetype i = 0; i < scelte.size(); ++i) {
            while (occupati.contains(Amount(prossimo).raw()))
                ++prossimo;
            finali.append(Amount(prossimo++));
        }
        // The numbers a piece steps out to lie past every number the work
        // order's pieces hold: a piece an older renumbering left at 90000
        // or beyond keeps its number, and no piece is put on it.
        long long primoTemporaneo = 90000;
        for (const Letta &l : std::as_const(tutte))
            primoTemporaneo = std::max(primoTemporaneo, static_cast<long long>(l.progressivo.toInteger()) + 1);
        const auto temporaneo = [primoTemporaneo](qsizetype i) {
            return Amount(static_cast<long long>(primoTemporaneo + i));
        };
        // Every key the moving pieces leave or take, the numbers they step
        // out to included, under the code each row stores: each one's count
        // moves once, by the write of its row. A piece that keeps its
        // number is not held, and so not moved.
        if (passo.isEmpty()) {
            QStringList codici;
            QHash<QString, QList<Amount>> chiavi;
            for (qsizetype i = 0; i < scelte.size(); ++i) {
                const Letta &l = tutte[scelte[i]];
                if (finali[i] == l.progressivo)
                    continue;
                if (!chiavi.contains(l.dispo))
                    codici << l.dispo;
                chiavi[l.dispo] << l.progressivo << finali[i] << temporaneo(i);
            }
            for (const QString &c : std::as_const(codici))
                if (passo.isEmpty() && !trattieniVersioni(tx, c, chiavi.value(c)))
                    passo = u"lettura delle pezze"_s;
        }
        auto rinumera = [&](const QString &dispo, const Amount &da, const Amount &a, const Amount &nome) {
            inCorso.dispo = dispo;
            inCorso.progressivo = nome;
            const std::optional<QStringList> grafie = altreGrafieDifetti(tx, dispo, da);
            if (!grafie) {
                passo = u"lettura dei difetti"_s;
                return false;
            }
            const RecordResult w =
                RecordWriter(u"KQ02_PEZZE"_s).update(tx, {{u"KQ02_COD_PROG"_s, a}}, kChiave, {dispo, da});
            if (!w.ok) {
                passo = u"rinumerazione della pezza"_s;
                errore = w.error;
                return false;
            }
            if (!spostaRighePezza(tx, dispo, da, dispo, a) || !rinumeraAltreGrafie(tx, *grafie, da, a)) {
                passo = u"rinumerazione dei difetti"_s;
                return false;
            }
            tenuti.remove(chiave(dispo, da));
            tenuti.insert(chiave(dispo, a));
            return true;
        };
        // A piece whose new number is free goes straight there; one whose
        // new number another piece still holds steps out of the way first,
        // and into place once every piece has moved. Each piece row moves
        // before its defect rows, between keys all held: the rows follow a
        // piece whose count its own write has moved (spostaTrattenute).
        const bool mossi = passo.isEmpty() && spostaTrattenute(tx, [&] {
            QList<qsizetype> dopo;
            for (qsizetype i = 0; passo.isEmpty() && i < scelte.size(); ++i) {
                const Letta &l = tutte[scelte[i]];
                if (finali[i] == l.progressivo)
                    continue;
                if (!tenuti.contains(chiave(l.dispo, finali[i]))) {
                    rinumera(l.dispo, l.progressivo, finali[i], l.progressivo);
                } else if (rinumera(l.dispo, l.progressivo, temporaneo(i), l.progressivo)) {
                    dopo.append(i);
                }
            }
            for (qsizetype k = 0; passo.isEmpty() && k < dopo.size(); ++k) {
                const qsizetype i = dopo[k];
                const Letta &l = tutte[scelte[i]];
                rinumera(l.dispo, temporaneo(i), finali[i], l.progressivo);
            }
            return passo.isEmpty();
        });
        if (!rifiuto.isEmpty()) {
            // Refused before anything was written.
            tx.rollback();
            passo.clear();
        } else {
            if (passo.isEmpty() && !mossi)
                passo = u"rinumerazione dei difetti"_s;
            if (passo.isEmpty())
                r.progressivi = finali;
            if (passo.isEmpty() && !tx.commit())
                passo = u"conferma"_s;
            if (!passo.isEmpty()) {
                if (errore.isEmpty())
                    errore = tx.lastError();
                tx.rollback();
            }
            r.pezze = int(scelte.size());
        }
    }
    if (!rifiuto.isEmpty())
        return rifiutataDentro(r, rifiuto);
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
        // A defect's piece as every list of a piece's defects takes it: under
        // either spelling of its work order's number, the one it names
        // exactly first. Of a work order kept under both spellings each
        // piece has its own; a defect under the other spelling where no
        // piece of its progressive stands (an importer's piece with the
        // blank, its defects written without it) is still that piece's, and
        // kept a code no piece gave it.
        const QString pezza = u"FROM KQ02_PEZZE WHERE "_s
                              + inCodiceComeSalvato(u"KQ02_COD_NUMERO_KQ01"_s, u"KQ03_COD_NUMERO_KQ02"_s)
                              + u" AND KQ02_COD_PROG = KQ03_COD_PROG AND "_s
                              + soloLaGrafiaPropria(u"KQ02_PEZZE"_s, u"KQ02_COD_NUMERO_KQ01"_s,
                                                    u"KQ03_COD_NUMERO_KQ02"_s, u"KQ02_COD_PROG"_s);
        // A defect that belongs to no piece keeps its code. So does one
        // that already bears its piece's number: a defect row written moves
        // its piece's save count, and every workplace holding such a piece
        // open would have its save refused for a change that is none.
        std::optional<Query> q = tx.select(u"UPDATE KQ03_DIFETTI SET KQ03_CODUNI = (SELECT KQ02_NUM_PEZZA "_s + pezza
                                           + u") WHERE EXISTS (SELECT 1 "_s + pezza
                                           + u" AND KQ02_NUM_PEZZA IS DISTINCT FROM KQ03_CODUNI)"_s);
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
