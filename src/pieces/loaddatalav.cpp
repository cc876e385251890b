#include "loaddatalav.h"

#include "operazionipezzecomuni.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/domande.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"

namespace tz::pieces {

using namespace Qt::StringLiterals;

namespace {

const QString kComandoDataLav = u"Modifica della data di lavorazione"_s;

// Unworked returns keep their date.
const QString kDataLavEsclusi = u" AND NOT (KQ02_COD_PROG >= 8000 AND KQ02_COD_PROG <= 8999)"_s;

} // namespace

std::optional<QDate> leggiDataLavorazione(const QString &testo)
{
    if (testo.size() != 10 || testo.at(2) != u'/' || testo.at(5) != u'/')
        return std::nullopt;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!testo.at(i).isDigit())
            return std::nullopt;
    const QDate d(testo.mid(6, 4).toInt(), testo.mid(3, 2).toInt(), testo.left(2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

RisultatoOperazione cambiaDataLavorazione(const ContestoOperazioni &ctx, const std::optional<Amount> &voce,
                                          const QList<Amount> &voci, const QString &dispoElenco)
{
    RisultatoOperazione r;
    if (operazioni::postazioneIlleggibile(ctx, kComandoDataLav, &r.esito))
        return r;
    const int16_t scelta = Domanda3(u"Vuoi modificare:"_s, u"La singola pezza"_s, u"Tutta la disposizione"_s,
                                    u"Niente, annulla"_s);
    if (scelta != 0 && scelta != 1)
        return r;
    const bool singola = scelta == 0;
    if (singola && !voce) {
        msgBox(u"Nessuna pezza caricata."_s);
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    const QString testo =
        PromptService::current().input(u"Inserisci la nuova data (in formato dd/mm/yyyy)"_s).value_or(QString());
    const std::optional<QDate> data = leggiDataLavorazione(testo);
    if (!data) {
        msgBox(u"La data inserita non è valida"_s);
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    if (!askYesNo(u"Confermi l'assegnazione della data "_s + testo
                  + (singola ? u" alla pezza corrente?"_s : u" a tutte le pezze della disposizione corrente?"_s)))
        return r;

    const QString colonna = ctx.generale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s;
    // The entry's pieces under the work order's code or under the code with
    // the one blank an importer leaves after it, as the list shows them;
    // each is then dated at the key its row stores. Of a work order kept
    // under both spellings only its own spelling's: its twin's piece of the
    // same number is another work order's.
    const QString dove = condizionePezzeDellaDispo() + u" AND "_s + colonna + u" = ?"_s;
    const QString dispo = codiceDellaChiave(singola || dispoElenco.trimmed().isEmpty() ? ctx.dispo : dispoElenco);
    const QList<Amount> elenco = singola ? QList<Amount>{*voce} : voci;
    QString errore;
    Amount inCorso;
    bool assente = false;
    bool altra = false; // another piece under the number of the piece shown
    QString salvata;    // the piece shown saved elsewhere since it was loaded
    {
        Transaction tx(connectionOrMain(ctx.connessione));
        for (qsizetype i = 0; i < elenco.size(); ++i) {
            const Amount &v = elenco[i];
            inCorso = v;
            // The piece shown, or each listed one, as it was loaded: under
            // its number another workstation's renumbering, or a piece
            // deleted and its number given again, may have put another
            // piece, whose date is not the one to change.
            const Amount atteso = singola ? ctx.numeroCaricato : ctx.numeriSelezionati.value(i);
            // The piece shown at the spelling it was loaded under first: with
            // no global number to compare, of a work order kept under both
            // spellings it is that one alone.
            Params p = parametriPezzeDellaDispo(dispo);
            p << v << DbValue(dispo);
            std::optional<Query> q = tx.selectForUpdate(
                u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE "_s + dove
                    + u" ORDER BY CASE WHEN KQ02_COD_NUMERO_KQ01 = ? THEN 0 ELSE 1 END, KQ02_COD_PROG"_s,
                p);
            if (!q) {
                errore = tx.lastError();
                if (tx.ok())
                    tx.fail(errore);
                break;
            }
            // A listed entry not compared: every piece under its number, as
            // before; the piece shown: the first, of its own spelling.
            QList<Params> chiavi;
            bool trovata = false;
            while (q->next()) {
                if (q->value(1).isNull())
                    continue;
                trovata = true;
                if (atteso > Amount() && NullInValuta(q->value(2)) != atteso)
                    continue;
                chiavi.append({DbValue(testoComeSalvato(q->value(0))), q->value(1)});
                if (atteso > Amount() || singola)
                    break;
            }
            // A row SQLite cannot compute ends the walk as the last one does
            // (and fails the transaction): the piece loaded may be that very
            // row, never another workstation's piece in its place.
            if (!tx.ok()) {
                errore = tx.lastError();
                break;
            }
            if (!trovata) {
                // A listed piece gone meanwhile has no date to change.
                if (!singola)
                    continue;
                assente = true;
                break;
            }
            if (chiavi.isEmpty()) {
                altra = true;
                break;
            }
            // The piece shown as it was loaded, each listed one as it was
            // listed: saved elsewhere since, it is not the piece the user
            // chose to date, and no piece is dated.
            if (singola || chiavi.size() == 1) {
                operazioni::Pezza mostrata;
                mostrata.voce = v;
                mostrata.dispo = chiavi.first().value(0).text();
                mostrata.progressivo = NullInValuta(chiavi.first().value(1));
                mostrata.stato.numero = atteso;
                mostrata.indice = singola ? -1 : i;
                salvata = operazioni::rifiutoSalvataIntanto(tx, ctx, mostrata, kComandoDataLav);
                if (!tx.ok()) {
                    errore = tx.lastError();
                    break;
                }
                if (!salvata.isEmpty())
                    break;
            }
            for (const Params &k : std::as_const(chiavi)) {
                const RecordResult w = RecordWriter(u"KQ02_PEZZE"_s)
                                           .update(tx, {{u"KQ02_DATA_LAV"_s, DbValue(*data)}},
                                                   u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s + kDataLavEsclusi, k);
                if (!w.ok) {
                    errore = w.error;
                    break;
                }
                r.pezze += w.rowsAffected;
            }
            if (!errore.isEmpty())
                break;
        }
        if (assente || altra || !salvata.isEmpty())
            tx.rollback();
        else if (!tx.commit() && errore.isEmpty())
            errore = tx.lastError().isEmpty() ? u"conferma non riuscita"_s : tx.lastError();
    }
    if (!salvata.isEmpty())
        return operazioni::rifiutataDentro(r, salvata);
    if (altra) {
        msgBox(operazioni::nessunaModifica(kComandoDataLav, operazioni::nonPiuCaricata(dispo, inCorso)));
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    if (assente) {
        msgBox(u"La pezza %1 non è più presente in archivio: nessuna modifica è stata salvata."_s.arg(
            inCorso.toDecimalString()));
        r.esito = EsitoOperazione::Rifiutata;
        r.pezze = 0;
        return r;
    }
    if (!errore.isEmpty()) {
        erroreDb(u"Modifica della data di lavorazione non riuscita: pezza %1. Nessuna modifica è stata salvata."_s.arg(
                     inCorso.toDecimalString()),
                 errore);
        r.esito = EsitoOperazione::NonRiuscita;
        r.pezze = 0;
        return r;
    }
    r.esito = EsitoOperazione::Eseguita;
    if (!singola)
        avvisoDopoRicarica(ctx, u"Modifica completata"_s, true);
    else if (r.pezze > 0)
        avvisoDopoRicarica(ctx, u"Modifica effettuata"_s);
    return r;
}

} // namespace tz::pieces
