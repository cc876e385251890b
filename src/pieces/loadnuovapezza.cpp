/*
 * Inserts new rows into KQ02_PEZZE, working out the work order's code and both piece numbers
 * first. nuovaPezza asks the user, opens the transaction, checks that the work order exists and
 * commits. scriviNuovaPezza reads, numbers and inserts inside a transaction it is given and leaves
 * the commit to its caller. Failures travel back as a step name and an error text, and nuovaPezza
 * shows them once its transaction block has ended.
 */
#include "loadnuovapezza.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "workorders/numerazionedispo.h"

namespace tz::pieces {

using namespace Qt::StringLiterals;

QString sqlDispoNuovePezze(const QString &colonne)
{
    // Three placeholders: two for the IN list, the third only for the sort, which puts the exact
    // spelling asked for in front of its twin.
    return u"SELECT KQ01_COD_NUMERO_KQ02"_s + (colonne.isEmpty() ? QString() : u", "_s + colonne)
           + u" FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
             u"ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"_s;
}

Params parametriDispoNuovePezze(const QString &dispo)
{
    // Order matters: the two spellings fill the IN list, then the key fills the CASE.
    return codiceComeSalvato(dispo) << DbValue(codiceDellaChiave(dispo));
}

QString codiceNuovePezze(const QString &dispo, const QStringList &trovate)
{
    if (trovate.isEmpty() || trovate.first().trimmed().isEmpty())
        return dispo.trimmed();
    // With the single row "26P0004 " the result is "26P0004"; with both "26P0004 " and "26P0004"
    // found, the first is returned untouched, blank included.
    return trovate.size() > 1 ? trovate.first() : trovate.first().trimmed();
}

std::optional<NuovaPezzaScritta> scriviNuovaPezza(Transaction &tx, const QString &dispo, const ProfiloNuovaPezza &profilo,
                                                  QString *passo, QString *errore)
{
    // Common exit for every failed step. An empty `e` means the reason is the transaction's own
    // last error.
    auto ferma = [&](const QString &p, const QString &e) -> std::optional<NuovaPezzaScritta> {
        *passo = p;
        *errore = e.isEmpty() ? tx.lastError() : e;
        // A step can fail without the transaction knowing, so it is marked here; one already
        // failed keeps its first error.
        if (tx.ok())
            tx.fail(*errore);
        return std::nullopt;
    };
    // The piece takes the work order's code as codiceNuovePezze gives it.
    QString propria = codiceDellaChiave(dispo);
    QString codice;
    DbValue bagno;
    {
        std::optional<Query> scheda = tx.select(sqlDispoNuovePezze(u"KQ01_BAGNO"_s), parametriDispoNuovePezze(dispo));
        if (!scheda)
            return ferma(u"lettura della disposizione"_s, {});
        QStringList trovate;
        while (scheda->next()) {
            trovate << testoComeSalvato(scheda->value(0));
            // Only the first row counts: the dye lot must come from the same work order whose
            // spelling sorts first.
            if (trovate.size() == 1)
                bagno = scheda->value(1);
        }
        // The loop also ends when a read fails, and a partial list could pick the wrong code.
        if (!tx.ok())
            return ferma(u"lettura della disposizione"_s, {});
        // From here the stored spelling replaces the typed one, so the progressive is counted on
        // the right pieces.
        if (!trovate.isEmpty())
            propria = trovate.first();
        codice = codiceNuovePezze(dispo, trovate);
    }
    // Counted under both spellings the work order's pieces may be stored
    // with: the unique index holds the two apart, so a progressive missed
    // under one would be given again; a twin work order's are not its own.
    const std::optional<int64_t> prog = tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_COD_PROG"_s, condizionePezzeDellaDispo(),
                                                      parametriPezzeDellaDispo(propria), 1);
    if (!prog)
        return ferma(u"numerazione della pezza"_s, {});
    std::optional<int64_t> numero;
    QString motivo;
    // Only the band branch fills `motivo`; after the other, ferma falls back to the transaction's
    // error.
    if (profilo.bandaPostazione)
        numero = prossimoNumeroPezza(tx, &motivo, true);
    else
        numero = tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s);
    if (!numero)
        return ferma(u"numero generale della pezza"_s, motivo);
    // A work order without a dye lot gives the empty text, not Null.
    const QString lotto = NullInTesto(bagno);
    NuovaPezzaScritta n{Amount(static_cast<long long>(*prog)), Amount(static_cast<long long>(*numero))};
    RecordValues v = {{u"KQ02_COD_NUMERO_KQ01"_s, codice},
                      {u"KQ02_COD_PROG"_s, n.progressivo},
                      {u"KQ02_NUM_PEZZA"_s, n.numero},
                      {u"KQ02_STATO"_s, u"A"_s},
                      {u"KQ02_BAGNO"_s, lotto.isNull() ? QString(0, QChar()) : lotto},
                      {u"KQ02_SOSP"_s, u"S"_s}};
    for (const auto &[colonna, valore] : profilo.altre)
        setRecordValue(v, colonna, valore);
    const RecordResult w = RecordWriter(u"KQ02_PEZZE"_s).insert(tx, v);
    if (!w.ok)
        return ferma(u"scrittura della pezza"_s, w.error);
    return n;
}

EsitoNuovaPezza nuovaPezza(const ContestoOperazioni &ctx)
{
    EsitoNuovaPezza r;
    // The work order as its row keeps it, the importer's blank included.
    const QString dispo = codiceDellaChiave(ctx.dispo);
    if (dispo.isEmpty()) {
        msgBox(u"Nessuna disposizione caricata: caricare prima la disposizione della nuova pezza."_s);
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    if (!askYesNo(u"Confermi la creazione di una nuova pezza?"_s))
        return r;
    QString passo, errore;
    bool assente = false;
    {
        // Opened only after the answer, so no transaction waits on the user.
        Transaction tx(connectionOrMain(ctx.connessione));
        const std::optional<DbValue> c =
            tx.scalar(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?)"_s,
                      codiceComeSalvato(dispo));
        if (!c) {
            passo = u"lettura della disposizione"_s;
            errore = tx.lastError();
        } else if (NullInValuta(*c).isZero()) {
            // Only noted here; the message box comes after the block, with the transaction already
            // closed.
            assente = true;
            tx.rollback();
        } else if (const std::optional<NuovaPezzaScritta> n = scriviNuovaPezza(tx, dispo, {}, &passo, &errore)) {
            r.pezza = *n;
            // A failed commit fills `passo`, which is what marks failure below.
            if (!tx.commit()) {
                passo = u"conferma"_s;
                errore = tx.lastError();
            }
        }
    }
    if (assente) {
        msgBox(u"La disposizione %1 non esiste più: la pezza non è stata creata."_s.arg(dispo));
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    if (!passo.isEmpty()) {
        erroreDb(u"Creazione della nuova pezza non riuscita: disposizione %1, %2. Nessuna modifica è stata salvata."_s.arg(
                     dispo, passo),
                 errore);
        r.esito = EsitoOperazione::NonRiuscita;
        // The numbers were set before the commit and belong to no stored piece.
        r.pezza = {};
        return r;
    }
    r.esito = EsitoOperazione::Eseguita;
    r.voce = ctx.generale ? r.pezza.numero : r.pezza.progressivo;
    return r;
}

} // namespace tz::pieces
