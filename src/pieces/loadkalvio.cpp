#include "loadkalvio.h"

#include "operazionipezzecomuni.h"

#include "core/convert.h"
#include "core/frmztricerca.h"
#include "core/numeropezzacliente.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/db/testodigitato.h"
#include "platform/ui/prompt.h"
#include "station/pezza/sceltapezza.h"

namespace tz::pieces {

using namespace Qt::StringLiterals;

namespace {

struct KalvioRiga {
    qint64 id = 0;
    QString seriale;
};

QString kalvioConn(const ContestoOperazioni &ctx)
{
    return connectionOrMain(ctx.connessione);
}

QDate kalvioOggi(const ContestoOperazioni &ctx)
{
    return (ctx.adesso ? ctx.adesso() : QDateTime::currentDateTime()).date();
}

// The origin rows of the work order in the order the import stored them;
// nullopt when they cannot be read (the user was told).
std::optional<QList<KalvioRiga>> kalvioRighe(const ContestoOperazioni &ctx)
{
    Query q(kalvioConn(ctx));
    // Under the work order as typed or with the one blank the import may
    // leave after its code; of a code kept under both spellings, two work
    // orders, only those of its own.
    if (!q.exec(u"SELECT KQ21_ID, KQ21_NUMPEZCLI_KQ02 FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 IN (?, ?) AND "_s
                    + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s) + u" ORDER BY KQ21_ID"_s,
                codiceComeSalvato(ctx.dispo) + parametriSpellingDellaDispo(ctx.dispo))) {
        erroreDb(u"Impossibile leggere le matricole della disposizione "_s + ctx.dispo.trimmed() + u'.', q.lastError());
        return std::nullopt;
    }
    QList<KalvioRiga> righe;
    while (q.next())
        righe.append({NullInValuta(q.value(0)).toInteger(), NullInTesto(q.value(1))});
    return righe;
}

// A serial wider than the piece's customer number cannot be taken whole:
// refused with a message before anything is written.
bool kalvioSerialeAmmesso(const QString &seriale)
{
    const TableDef *t = SchemaRegistry::instance().table(u"KQ02_PEZZE"_s);
    const ColumnDef *c = t ? t->column(u"KQ02_NUMPEZCLI"_s) : nullptr;
    if (!c || c->width <= 0 || seriale.size() <= c->width)
        return true;
    msgBox(u"La matricola \"%1\" è più lunga dei %2 caratteri del numero pezza cliente: nessuna modifica è stata "
           u"salvata."_s.arg(seriale)
               .arg(c->width));
    return false;
}

bool kalvioPrendi(Transaction &tx, qint64 id, const QDate &oggi)
{
    return RecordWriter(u"KQ21_PEZZEORIGINE"_s)
        .update(tx, {{u"KQ21_ZERIRAD"_s, u"0"_s}, {u"KQ21_DATAI"_s, DbValue(oggi)}}, u"KQ21_ID = ?"_s,
                {DbValue(static_cast<long long>(id))})
        .ok;
}

// The key of a piece as its row stores it: the work order's code with the
// one blank an importer may leave after it, and its progressive.
struct KalvioChiave {
    QString dispo;
    DbValue progressivo;
};

// The piece under `voce`, under the work order's code or under the code
// with the blank an importer leaves after it, as the list shows them, read
// under the lock and compared with the global number the form listed it
// with (0: not compared): while the question or the search was open
// another workstation's renumbering or a piece deleted and numbered again
// may have put another piece under the number, which is not the one to
// take the serial. Its key when it is the piece; else nothing, with the
// refusal in `rifiuto`, or `passo` and `errore` set when the read failed or
// no piece is stored under the entry.
std::optional<KalvioChiave> kalvioTrova(Transaction &tx, const ContestoOperazioni &ctx, const Amount &voce,
                                        const Amount &numero, const QString &comando, QString *rifiuto,
                                        QString *passo, QString *errore)
{
    const QString dispo = ctx.dispo.trimmed();
    const QString colonna = ctx.generale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s;
    // The row of the spelling the form names first: with no global number
    // to tell them apart, the piece shown is the one of its own work order.
    Params p = codiceComeSalvato(dispo);
    p << voce << DbValue(codiceDellaChiave(ctx.dispo));
    std::optional<Query> q = tx.selectForUpdate(
        u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) "
        u"AND "_s
            + colonna + u" = ? ORDER BY CASE WHEN KQ02_COD_NUMERO_KQ01 = ? THEN 0 ELSE 1 END, KQ02_COD_PROG"_s,
        p);
    if (!q) {
        *passo = u"lettura della pezza"_s;
        return std::nullopt;
    }
    while (q->next())
        if (numero <= Amount() || NullInValuta(q->value(2)) == numero)
            return KalvioChiave{testoComeSalvato(q->value(0)), q->value(1)};
    // A row SQLite cannot compute ends the walk as the last one does (and
    // fails the transaction): the piece listed may be that very row, never
    // another workstation's piece in its place.
    if (!tx.ok()) {
        *passo = u"lettura della pezza"_s;
        return std::nullopt;
    }
    if (numero > Amount()) {
        *rifiuto = operazioni::nessunaModifica(comando, operazioni::nonPiuCaricata(dispo, voce));
        return std::nullopt;
    }
    *passo = u"numero pezza cliente"_s;
    *errore = u"la pezza non è più presente in archivio"_s;
    tx.fail(*errore);
    return std::nullopt;
}

// The piece at `chiave` takes `seriale`.
bool kalvioCollega(Transaction &tx, const KalvioChiave &chiave, const QString &seriale, QString *errore)
{
    const RecordResult w = RecordWriter(u"KQ02_PEZZE"_s)
                               .update(tx, {{u"KQ02_NUMPEZCLI"_s, seriale}},
                                       u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                                       {DbValue(chiave.dispo), chiave.progressivo});
    if (!w.ok) {
        *errore = w.error;
        return false;
    }
    if (w.rowsAffected == 0) {
        *errore = u"la pezza non è più presente in archivio"_s;
        tx.fail(*errore);
        return false;
    }
    return true;
}

void kalvioNonRiuscito(const QString &comando, const QString &pezza, const QString &passo, const QString &errore)
{
    erroreDb(u"%1 non riuscito: pezza %2, %3. Nessuna modifica è stata salvata."_s.arg(comando, pezza, passo), errore);
}

} // namespace

RichiestaRicerca richiestaMatricolaKalvio(const QString &dispo, Engine engine)
{
    RichiestaRicerca r;
    r.pCaption = u"Trova Pezza di origine"_s;
    // Declared length as the station's listing shows it.
    r.pSelect = u"KQ21_NUMPEZCLI_KQ02 AS NumeroPezza, SUBSTR(KQ21_ORIGINE, 106, 10) AS PezzaForn, "_s
                + metriDichiaratiKalvio(engine)
                + u" AS MtDic, KQ21_ZERIRAD AS Zerirad, KQ21_DATAI AS DataInizio, KQ21_DISPNUM_KQ01 AS Disposizione, "
                  u"KQ21_CODCLI AS Cliente, KQ21_ORIGINE AS Origine FROM KQ21_PEZZEORIGINE"_s;
    r.pWhere = u"KQ21_DISPNUM_KQ01 IN (?, ?) AND "_s + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s);
    r.pParametri = codiceComeSalvato(dispo) + parametriSpellingDellaDispo(dispo);
    // Free serials first, on either engine (PostgreSQL puts Null last).
    r.pOrder = u"COALESCE(KQ21_ZERIRAD, ''), KQ21_NUMPEZCLI_KQ02 NULLS FIRST"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"NumeroPezza"_s;
    r.campi = {{u"KQ21_NUMPEZCLI_KQ02"_s, u"NumeroPezza"_s, u"String"_s},
               {u"KQ21_DISPNUM_KQ01"_s, u"Disposizione"_s, u"String"_s},
               {u"KQ21_CODCLI"_s, u"CodiceCliente"_s, u"String"_s}};
    return r;
}

EsitoKalvio kalvioPezza(const ContestoOperazioni &ctx, const Amount &voce)
{
    EsitoKalvio r;
    if (operazioni::postazioneIlleggibile(ctx, u"Assegnazione della matricola"_s, &r.esito))
        return r;
    // The work order as its row keeps it: of a code kept under both
    // spellings, its own serials only.
    const QString dispo = codiceDellaChiave(ctx.dispo);
    // The serial as the office writes it, trimmed; its origin row is found
    // however the import stored it (blanks of the customer's record, case),
    // as every reader of a serial finds it: a row left unmarked would be
    // offered to the stations as free.
    const QString scelta =
        (ctx.scegliMatricola ? ctx.scegliMatricola(dispo)
                             : frmZTricerca::Apri(richiestaMatricolaKalvio(dispo, Database::engine(kalvioConn(ctx)))))
            .trimmed();
    if (scelta.isEmpty())
        return r;
    if (!kalvioSerialeAmmesso(scelta)) {
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    QString passo, errore, rifiuto;
    {
        Transaction tx(kalvioConn(ctx));
        // The piece shown as it was loaded.
        const std::optional<KalvioChiave> chiave = kalvioTrova(tx, ctx, voce, ctx.numeroCaricato,
                                                               u"Assegnazione della matricola"_s, &rifiuto, &passo, &errore);
        // And by the save count it was loaded with: saved elsewhere since
        // (its customer number given by a station above all), it is not the
        // piece the user gave the serial to.
        if (chiave) {
            operazioni::Pezza mostrata;
            mostrata.dispo = chiave->dispo;
            mostrata.progressivo = NullInValuta(chiave->progressivo);
            mostrata.stato.numero = ctx.numeroCaricato;
            rifiuto = operazioni::rifiutoSalvataIntanto(tx, ctx, mostrata, u"Assegnazione della matricola"_s);
            if (!tx.ok())
                passo = u"lettura della pezza"_s;
        }
        if (!rifiuto.isEmpty()) {
            tx.rollback();
        } else if (!chiave || !passo.isEmpty()) {
            // the read failed: told below with the engine's words
        } else if (!kalvioCollega(tx, *chiave, scelta, &errore)) {
            passo = u"numero pezza cliente"_s;
        } else {
            const std::optional<DbValue> id =
                tx.scalar(u"SELECT MIN(KQ21_ID) FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 IN (?, ?) AND "_s
                              + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s) + u" AND "_s
                              + stessoNumeroPezza(u"KQ21_NUMPEZCLI_KQ02"_s),
                          codiceComeSalvato(dispo) + parametriSpellingDellaDispo(dispo) << scelta);
            if (!id || (!id->isNull() && !kalvioPrendi(tx, NullInValuta(*id).toInteger(), kalvioOggi(ctx))))
                passo = u"matricola d'origine"_s;
        }
        if (passo.isEmpty() && rifiuto.isEmpty() && !tx.commit())
            passo = u"conferma"_s;
        if (!passo.isEmpty() && errore.isEmpty())
            errore = tx.lastError();
    }
    if (!rifiuto.isEmpty()) {
        msgBox(rifiuto);
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    if (!passo.isEmpty()) {
        kalvioNonRiuscito(u"Assegnazione della matricola"_s, voce.toDecimalString(), passo, errore);
        r.esito = EsitoOperazione::NonRiuscita;
        return r;
    }
    r.esito = EsitoOperazione::Eseguita;
    r.pezze = 1;
    return r;
}

EsitoKalvio kalvioAssegna(const ContestoOperazioni &ctx, const QList<Amount> &voci)
{
    EsitoKalvio r;
    if (operazioni::postazioneIlleggibile(ctx, u"Assegnazione delle matricole"_s, &r.esito))
        return r;
    if (!askYesNo(u"Sei sicuro di voler assegnare automaticamente le matricole alle pezze?"_s))
        return r;
    const std::optional<QList<KalvioRiga>> righe = kalvioRighe(ctx);
    if (!righe) {
        r.esito = EsitoOperazione::NonRiuscita;
        return r;
    }
    if (righe->isEmpty())
        return r;
    if (righe->size() != voci.size()) {
        msgBox(u"Il numero delle matricole è diverso da quello delle pezze. Impossibile procedere con l'assegnazione "
               u"automatica dei numeri"_s);
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    for (const KalvioRiga &k : *righe)
        if (!kalvioSerialeAmmesso(k.seriale)) {
            r.esito = EsitoOperazione::Rifiutata;
            return r;
        }
    const QDate oggi = kalvioOggi(ctx);
    QString passo, errore, pezza, rifiuto;
    {
        Transaction tx(kalvioConn(ctx));
        for (qsizetype i = 0; i < voci.size() && passo.isEmpty() && rifiuto.isEmpty(); ++i) {
            pezza = voci[i].toDecimalString();
            // Each entry's piece as the list named it.
            const std::optional<KalvioChiave> chiave =
                kalvioTrova(tx, ctx, voci[i], ctx.numeriSelezionati.value(i), u"Assegnazione delle matricole"_s,
                            &rifiuto, &passo, &errore);
            if (!chiave)
                break;
            // And as it was listed: a piece another workstation saved since
            // (its customer number given by a station above all) refuses
            // the whole assignment, the serials given in turn to the list.
            operazioni::Pezza listata;
            listata.voce = voci[i];
            listata.dispo = chiave->dispo;
            listata.progressivo = NullInValuta(chiave->progressivo);
            listata.stato.numero = ctx.numeriSelezionati.value(i);
            listata.indice = i;
            rifiuto = operazioni::rifiutoSalvataIntanto(tx, ctx, listata, u"Assegnazione delle matricole"_s);
            if (!tx.ok()) {
                passo = u"lettura della pezza"_s;
                break;
            }
            if (!rifiuto.isEmpty())
                break;
            if (!kalvioCollega(tx, *chiave, righe->at(i).seriale, &errore))
                passo = u"numero pezza cliente"_s;
            else if (!kalvioPrendi(tx, righe->at(i).id, oggi))
                passo = u"matricola d'origine"_s;
        }
        if (!rifiuto.isEmpty())
            tx.rollback();
        else if (passo.isEmpty() && !tx.commit())
            passo = u"conferma"_s;
        if (!passo.isEmpty() && errore.isEmpty())
            errore = tx.lastError();
    }
    if (!rifiuto.isEmpty()) {
        msgBox(rifiuto, Buttons::Ok, Icon::Information);
        r.esito = EsitoOperazione::Rifiutata;
        return r;
    }
    if (!passo.isEmpty()) {
        kalvioNonRiuscito(u"Assegnazione delle matricole"_s, pezza, passo, errore);
        r.esito = EsitoOperazione::NonRiuscita;
        return r;
    }
    r.esito = EsitoOperazione::Eseguita;
    r.pezze = int(voci.size());
    return r;
}

EsitoKalvio kalvioCrea(const ContestoOperazioni &ctx)
{
    EsitoKalvio r;
    if (!askYesNo(u"Sei sicuro di voler creare automaticamente le pezze per tutte le matricole?"_s))
        return r;
    const std::optional<QList<KalvioRiga>> righe = kalvioRighe(ctx);
    if (!righe) {
        r.esito = EsitoOperazione::NonRiuscita;
        return r;
    }
    if (righe->isEmpty())
        return r;
    for (const KalvioRiga &k : *righe)
        if (!kalvioSerialeAmmesso(k.seriale)) {
            r.esito = EsitoOperazione::Rifiutata;
            return r;
        }
    const QDate oggi = kalvioOggi(ctx);
    QString passo, errore, pezza;
    {
        Transaction tx(kalvioConn(ctx));
        for (const KalvioRiga &k : *righe) {
            ProfiloNuovaPezza profilo;
            profilo.bandaPostazione = false;
            profilo.altre = {{u"KQ02_SCELTA"_s, Amount(0)},
                             {u"KQ02_MT_LORDI"_s, Amount(0)},
                             {u"KQ02_MT_DICHIAR"_s, Amount(0)},
                             {u"KQ02_DATA_LAV"_s, DbValue(oggi)},
                             {u"KQ02_NUMPEZCLI"_s, k.seriale},
                             // Saved as the piece save stores a piece without a note:
                             // the note's description the empty text, not Null.
                             {u"KQ02_COMMENTO2"_s, testoDigitato(QString())}};
            pezza = k.seriale;
            const std::optional<NuovaPezzaScritta> n = scriviNuovaPezza(tx, ctx.dispo, profilo, &passo, &errore);
            if (!n)
                break;
            pezza = n->progressivo.toDecimalString();
            if (!kalvioPrendi(tx, k.id, oggi)) {
                passo = u"matricola d'origine"_s;
                break;
            }
            r.create.append(*n);
        }
        if (passo.isEmpty() && !tx.commit())
            passo = u"conferma"_s;
        if (!passo.isEmpty() && errore.isEmpty())
            errore = tx.lastError();
    }
    if (!passo.isEmpty()) {
        kalvioNonRiuscito(u"Creazione delle pezze K&V"_s, pezza, passo, errore);
        r.esito = EsitoOperazione::NonRiuscita;
        r.create.clear();
        return r;
    }
    r.esito = EsitoOperazione::Eseguita;
    r.pezze = int(r.create.size());
    return r;
}

} // namespace tz::pieces
