#include "spostapezza.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/numeropezzacliente.h"
#include "core/versionepezza.h"
#include "labels/suffissotaglio.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/testodigitato.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "station/comandidispo.h"
#include "station/pezzamostrata.h"

namespace tz {

using namespace Qt::StringLiterals;

// The origin-serial search of the work order: the serial, 50 blanks and the
// declared metres as the database writes them.
QString sceltaMatricolaDispo(const QString &dispo)
{
    RichiestaRicerca q;
    q.pCaption = u"Seleziona la matricola"_s;
    q.pSelect = u"KQ21_NUMPEZCLI_KQ02 AS NumeroPezza, KQ21_METRI AS MetriDic, KQ21_VISITATI AS Visitati, "
                "KQ21_ZERIRAD AS Zerirad, KQ21_DATAI AS DataVisita, KQ21_DISPNUM_KQ01 AS Disposizione, "
                "KQ21_CODCLI AS Cliente, KQ21_ORIGINE AS Origine, COALESCE(KQ21_NUMPEZCLI_KQ02, '') || '"_s
                + QString(50, u' ')
                + u"' || COALESCE(CAST(KQ21_METRI AS VARCHAR(30)), '') AS RITORNO FROM KQ21_PEZZEORIGINE"_s;
    // Under the work order as typed or with the blank an importer leaves;
    // of a code kept under both spellings, its own serials only.
    q.pWhere = u"KQ21_DISPNUM_KQ01 IN (?, ?) AND "_s + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s);
    q.pParametri = codiceComeSalvato(dispo) + parametriSpellingDellaDispo(dispo);
    q.pOrder = u"KQ21_ZERIRAD NULLS FIRST, KQ21_NUMPEZCLI_KQ02 NULLS FIRST"_s;
    q.pCodDitta = globals().CodiceDitta;
    q.pCampoRitorno = u"Ritorno"_s;
    q.campi = {{u"KQ21_NUMPEZCLI_KQ02"_s, u"NumeroPezza"_s, u"String"_s},
               {u"KQ21_DISPNUM_KQ01"_s, u"Disposizione"_s, u"String"_s},
               {u"KQ21_CODCLI"_s, u"CodiceCliente"_s, u"String"_s}};
    return frmZTricerca::Apri(q);
}

namespace {

// Customer piece number and serial of a piece moved into a "VRD"/"VRJ"
// target: the serial itself for its first piece there, else the serial's
// first seven characters and the next suffix given under them.
std::optional<QString> numeroCliente(Transaction &tx, const MatricolaSposta &m, const QString &destinazione,
                                     bool giaConSeriale)
{
    // A piece there whose serial was stored with blanks is under the serial
    // too, and so is one stored under the target's number with the blank an
    // importer leaves, and one without a global number: given the serial
    // itself again, two pieces would carry one number. A twin work order's
    // pieces under the other spelling are not the target's.
    const std::optional<DbValue> n = tx.scalar(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo()
                                                   + u" AND "_s + stessoNumeroPezza(u"KQ02_NUMEXP"_s),
                                               parametriPezzeDellaDispo(destinazione) << m.seriale);
    if (!n)
        return std::nullopt;
    if (NullInValuta(*n).toInteger() + (giaConSeriale ? 1 : 0) == 0)
        return m.seriale;
    const std::optional<QString> suffisso =
        labels::suffissoTaglio(tx, m.seriale, m.profilo, labels::PrefissoTaglio::IniziaCon);
    if (!suffisso)
        return std::nullopt;
    return m.seriale.left(7) + *suffisso;
}

} // namespace

QString rifiutoDestinazione(Transaction &tx, const QString &destinazione, QString *chiave)
{
    const QString d = destinazione.trimmed();
    // The target as chosen, or stored with the blank an importer leaves
    // after its number; the exact one first (of two kept under both
    // spellings, the one chosen).
    std::optional<Query> q = tx.selectForUpdate(
        u"SELECT KQ01_STATO, KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
        "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END LIMIT 1"_s,
        codiceComeSalvato(d) << DbValue(codiceDellaChiave(destinazione)));
    if (!q) {
        if (tx.ok())
            tx.fail(u"lettura della disposizione di destinazione non riuscita"_s);
        return tx.lastError();
    }
    if (!q->next())
        return u"la disposizione di destinazione "_s + d + u" non è più in archivio"_s;
    if (chiave)
        *chiave = testoComeSalvato(q->value(1));
    // Rows older than the state read open; the state in any letters, as
    // the column compares it (the search offered "a" as open).
    const QString stato = NullInTesto(q->value(0)).trimmed();
    if (!stato.isEmpty() && stato.compare(u"A"_s, Qt::CaseInsensitive) != 0)
        return u"la disposizione di destinazione "_s + d + u" è chiusa"_s;
    return {};
}

std::optional<QStringList> grafieDifettiDellaPezza(Transaction &tx, const QString &dispo, const Amount &progressivo)
{
    std::optional<Query> q =
        tx.select(u"SELECT DISTINCT KQ03_COD_NUMERO_KQ02 FROM KQ03_DIFETTI WHERE "_s + condizioneDifettiDellaPezza(),
                  parametriDifettiDellaPezza(dispo, progressivo));
    if (!q)
        return std::nullopt;
    QStringList grafie;
    while (q->next())
        grafie << testoComeSalvato(q->value(0));
    if (!tx.ok())
        return std::nullopt;
    return grafie;
}

std::optional<Amount> scriviSpostamento(Transaction &tx, const PezzaDaSpostare &pezza, const QString &destinazione,
                                        const ProfiloSposta &profilo, const QDateTime &adesso,
                                        const std::optional<MatricolaSposta> &matricola, PassoFallito *fallito,
                                        QString *chiaveDestinazione)
{
    auto ferma = [&](const QString &passo, const QString &errore = {}) -> std::optional<Amount> {
        if (tx.ok())
            tx.fail(errore.isEmpty() ? passo : errore);
        if (fallito)
            *fallito = {passo, errore.isEmpty() ? tx.lastError() : errore};
        return std::nullopt;
    };
    // Every write below goes to the target as stored: of a number kept
    // under both spellings the other one is another work order.
    QString dest;
    if (const QString r = rifiutoDestinazione(tx, destinazione, &dest); !r.isEmpty()) {
        const bool letta = tx.ok();
        ferma(u"disposizione di destinazione"_s, r);
        if (fallito)
            fallito->rifiuto = letta;
        return std::nullopt;
    }
    const QString chiave = u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s;
    // The piece row is locked first, its defect rows after it, as every
    // writer of the piece does: a move that wrote the defects first would
    // wait for the piece while holding them, against a save that holds the
    // piece and waits for its defects.
    std::optional<Query> riga =
        tx.selectForUpdate(u"SELECT KQ02_NUMEXP, KQ02_MT_LORDI, KQ02_VERSIONE FROM KQ02_PEZZE WHERE "_s + chiave,
                           {pezza.origine, pezza.progressivo});
    if (!riga)
        return ferma(u"lettura della pezza"_s);
    Query &letta = *riga;
    if (!letta.next())
        return ferma(u"lettura della pezza"_s, u"la pezza non è più presente in archivio"_s);
    const QString serialePrima = NullInTesto(letta.value(0)).left(50).trimmed();
    const Amount lordi = NullInValuta(letta.value(1));
    const int64_t versione = versionePezza(letta.value(2));

    const bool scarto = profilo.scartoNelSuoIntervallo && pezza.progressivo >= Amount(9000);
    // The target's own pieces, under either spelling of its number: one
    // missed would have its progressive given again, while those of a twin
    // work order under the other spelling are not the target's.
    const QString delleSue = condizionePezzeDellaDispo();
    const Params sue = parametriPezzeDellaDispo(dest);
    const std::optional<int64_t> nuovo =
        scarto
            ? tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_COD_PROG"_s, delleSue + u" AND KQ02_COD_PROG >= 9000"_s, sue, 9000)
            : tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_COD_PROG"_s, delleSue + u" AND KQ02_COD_PROG < 7000"_s, sue, 1);
    if (!nuovo)
        return ferma(u"numerazione"_s);
    if (!scarto && *nuovo > 6999 && profilo.rifiutaOltre6999)
        return ferma(u"numerazione"_s, u"numerazione delle pezze finite esaurita"_s);
    std::optional<int64_t> libero = nuovo;
    if (!scarto && *nuovo > 6999) {
        // Past a full finished range the number may be a suspended piece's
        // already: then the one after the target's highest piece, which no
        // piece holds, rather than a move that can never be written.
        const std::optional<DbValue> preso =
            tx.scalar(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE "_s + delleSue + u" AND KQ02_COD_PROG = ?"_s,
                      Params(sue) << DbValue(Amount(static_cast<long long>(*nuovo))));
        if (!preso)
            return ferma(u"numerazione"_s);
        if (NullInLong(*preso) > 0)
            libero = tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_COD_PROG"_s, delleSue, sue, 1);
        if (!libero)
            return ferma(u"numerazione"_s);
    }
    const Amount prog(static_cast<long long>(*libero));

    RecordValues valori;
    if (matricola) {
        const std::optional<QString> numero = numeroCliente(
            tx, *matricola, dest,
            profilo.contaSeStessa && chiaveNumeroPezza(serialePrima) == chiaveNumeroPezza(matricola->seriale));
        if (!numero)
            return ferma(u"numero pezza cliente"_s);
        valori += {{u"KQ02_NUMEXP"_s, matricola->seriale}, {u"KQ02_NUMPEZCLI"_s, *numero}};
        // The metres move from the serial the piece came from to the new one
        // (the first row of each, a missing one passed over).
        const QDateTime oggi(adesso.date(), QTime(0, 0));
        if (!labels::segnaMatricolaPresa(tx, dest, matricola->seriale, matricola->nomeZerirad, oggi, lordi)
            || !labels::segnaMatricolaPresa(tx, pezza.origine, serialePrima, matricola->nomeZerirad, oggi, -lordi))
            return ferma(u"metri delle matricole"_s);
    }

    if (!RecordWriter(u"KQ30_LOGOPERAZIONI"_s)
             .insert(tx, {{u"KQ30_QUANDO"_s, adesso},
                          {u"KQ30_CHI"_s, pezza.chi},
                          // No global number: the empty text, not Null.
                          {u"KQ30_PEZZA"_s, testoNonNullo(pezza.numeroPezza)},
                          {u"KQ30_COSA"_s, u"SPOSTATA"_s},
                          {u"KQ30_DETTAGLI"_s, u"DA "_s + pezza.origine.trimmed() + u"A "_s + dest.trimmed()}})
             .ok)
        return ferma(u"registro operazioni"_s);

    if (profilo.bagnoDestinazione) {
        // The dye lot of the target itself, not of its twin under the other spelling.
        const std::optional<DbValue> bagno =
            tx.scalar(u"SELECT KQ01_BAGNO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {dest});
        if (!bagno)
            return ferma(u"bagno della destinazione"_s);
        // A target without a dye lot gives the piece an empty one, not Null.
        const QString testo = NullInTesto(*bagno);
        valori.append({u"KQ02_BAGNO"_s, testoNonNullo(testo)});
    }
    // Its defects where they stand, read while the piece is still there.
    const std::optional<QStringList> grafie = grafieDifettiDellaPezza(tx, pezza.origine, pezza.progressivo);
    if (!grafie)
        return ferma(u"lettura dei difetti"_s);
    // The move raises the count itself: on SQLite a statement that leaves it
    // makes the piece trigger write the wide row a second time. The row is
    // locked since it was read, and the trigger still overrules a lower one.
    valori += {
        {u"KQ02_COD_NUMERO_KQ01"_s, dest}, {u"KQ02_COD_PROG"_s, prog}, {colonnaVersionePezza(), DbValue(versione + 1)}};
    const RecordResult rr = RecordWriter(u"KQ02_PEZZE"_s).update(tx, valori, chiave, {pezza.origine, pezza.progressivo});
    if (!rr.ok)
        return ferma(u"spostamento della pezza"_s, rr.error);
    if (rr.rowsAffected == 0)
        return ferma(u"spostamento della pezza"_s, u"la pezza non è più presente in archivio"_s);
    // The defect rows after the piece (locked since it was read): at the
    // key they leave no piece stands any more, at the one they reach the
    // piece this transaction has just written, whose count moved with it;
    // PostgreSQL's statement trigger passes over both, where before it
    // wrote the wide piece row a second time.
    for (const QString &grafia : *grafie)
        if (!tx.exec(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = ?, KQ03_COD_PROG = ? "
                     u"WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s,
                     {dest, prog, grafia, pezza.progressivo}))
            return ferma(u"spostamento dei difetti"_s);
    if (chiaveDestinazione)
        *chiaveDestinazione = dest;
    return prog;
}

RisultatoSposta spostaPezza(ContestoStazione &ctx, const OpzioniSposta &opzioni)
{
    RisultatoSposta r;
    CampiTarno &campi = ctx.campi;
    const QString conn = connectionOrMain(ctx.connection);
    // The piece at the key the station loaded it from (an importer's blank
    // after the work order's number included), read and moved there.
    const QString origine = dispoPezzaMostrata(campi);
    const Amount progressivo = regional::readTypedAmount(campi.testo(10)).value_or(Amount());

    // The piece the station shows, as it loaded it (its place, global
    // number and save count): after a renumbering or a move by another
    // workplace the row at that place is another piece, never the one moved.
    ScritturaPezzaMostrata mostrata(campi);
    const Amount numeroCaricato =
        regional::readTypedAmount(campi.riga(OrigineCampo::Pezza).value(u"KQ02_NUM_PEZZA"_s).trimmed()).value_or(Amount());
    const QString etichettaStampata =
        u"Non è possibile spostare una pezza di cui è già stato stampato il cartellino. Rivolgersi all'ufficio"_s;
    bool letta = false;
    bool caricata = false;
    QString sosp;
    Amount numero;
    {
        // Read and let go before the questions: a statement left open on
        // SQLite would keep the other workplaces from writing meanwhile.
        Query q(conn);
        caricata = !campi.testo(10).trimmed().isEmpty();
        if (caricata && !q.exec(u"SELECT KQ02_SOSP, KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                                u"AND KQ02_COD_PROG = ?"_s,
                                {origine, progressivo})) {
            // Unread is not a printed label: the operator is told what failed.
            erroreDb(u"Impossibile leggere la pezza da spostare: non è stata spostata."_s, q.lastError());
            r.esito = EsitoSposta::Rifiutata;
            return r;
        }
        letta = caricata && q.next();
        if (letta) {
            sosp = NullInTesto(q.value(0));
            numero = NullInValuta(q.value(1));
        }
    }
    // A piece the station loaded as stored (its row carries its save count)
    // that is no longer at its place was moved, renumbered or deleted by
    // another workplace: said as such, not as a printed label.
    const bool daArchivio = campi.riga(OrigineCampo::Pezza).contains(colonnaVersionePezza());
    if ((letta && numeroCaricato > Amount() && numero != numeroCaricato) || (caricata && !letta && daArchivio)) {
        msgBox(messaggioPezzaAssente(origine, progressivo, NonEseguito::Spostamento), Buttons::Ok, Icon::Warning);
        r.esito = EsitoSposta::Rifiutata;
        return r;
    }
    if (!letta || sosp == u"S"_s) {
        msgBox(etichettaStampata, Buttons::Ok, Icon::Information);
        r.esito = EsitoSposta::Rifiutata;
        return r;
    }
    if (!opzioni.pulsanteVisibile)
        return r;
    if (Domanda3(u"ATTENZIONE!!! Il comando selezionato SPOSTERA' LA PEZZA APPENA VISITATA dalla disposizione correte ad "
                 u"un'altra disposizione. Confermi di voler eseguire l'operazione?"_s,
                 u"SI"_s, u"NO"_s, QString())
        != 0) {
        r.fuocoDifetti = true;
        return r;
    }
    if (msgBox(u"Sei sicuro di voler spostare la pezza corrente in un'altra disposizione? \r(se desideri semplicemente "
               u"fare una nuova pezza in una nuova dispo, premi NO. Premi SI solo se vuoi spostare in un'altra "
               u"disposizione la pezza appena fatta.)"_s,
               Buttons::YesNo, Icon::Warning, u"ATTENZIONE!!!"_s)
        != Answer::Yes) {
        r.fuocoDifetti = true;
        return r;
    }
    // The target as the search gives it, its row's key (an importer's blank
    // after the number kept): of a number kept under both spellings the
    // trimmed one is the other work order.
    const QString scelta = opzioni.scegliDispo ? opzioni.scegliDispo() : apriRicercaDispo(ricercaCambiaDispo());
    if (scelta.trimmed().isEmpty())
        return r;
    const QString destinazione = codiceDellaChiave(scelta);
    QString chiaveDestinazione = destinazione;

    const QDateTime adesso = opzioni.adesso ? opzioni.adesso() : QDateTime::currentDateTime();
    QString errore;
    QString rifiuto; // the piece is no longer as loaded: told as it stands, nothing written
    bool rifiutata = false;
    {
        Transaction tx(conn);
        // Checked again where it is written: the piece as loaded, its label
        // still to print.
        rifiuto = mostrata.controlla(tx, NonEseguito::Spostamento);
        // With what the other workplace stored over the piece as shown here.
        if (!rifiuto.isEmpty())
            rifiuto += mostrata.cosaCambiata(tx);
        if (rifiuto.isEmpty() && tx.ok()) {
            const std::optional<DbValue> sosp = tx.scalar(
                u"SELECT KQ02_SOSP FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                {origine, progressivo});
            if (sosp && NullInTesto(*sosp) == u"S"_s)
                rifiuto = etichettaStampata;
        }
        PassoFallito fallito;
        const std::optional<Amount> prog =
            !rifiuto.isEmpty() || !tx.ok()
                ? std::nullopt
                : scriviSpostamento(tx, {origine, progressivo, campi.testo(41).trimmed(), campi.testo(42)},
                                    destinazione, ProfiloSposta{}, adesso, std::nullopt, &fallito, &chiaveDestinazione);
        if (!rifiuto.isEmpty()) {
            tx.rollback();
        } else if (!prog || !tx.commit()) {
            errore = fallito.errore.isEmpty() ? tx.lastError() : fallito.errore;
            rifiutata = fallito.rifiuto;
            tx.rollback();
        } else {
            r.progressivo = *prog;
        }
    }
    if (!rifiuto.isEmpty()) {
        msgBox(rifiuto, Buttons::Ok, Icon::Warning);
        r.esito = EsitoSposta::Rifiutata;
        return r;
    }
    if (!errore.isEmpty()) {
        r.esito = rifiutata ? EsitoSposta::Rifiutata : EsitoSposta::NonRiuscita;
        if (rifiutata) {
            msgBox(u"Spostamento della pezza non eseguito: "_s + errore + u'.', Buttons::Ok, Icon::Warning);
            return r;
        }
        erroreDb(u"Spostamento della pezza non eseguito."_s, errore);
        return r;
    }

    // What the operator typed on the piece since it was stored is no part
    // of the move, which writes its own columns: it stays typed over the
    // moved row, for "Salva modifiche" and the recovery file as before,
    // rather than going with the row the move reads back.
    const QList<std::pair<int, QString>> digitati = campi.datiPezzaDigitati();
    if (opzioni.dopoConferma)
        opzioni.dopoConferma();
    campi.imposta(0, chiaveDestinazione.trimmed());
    Query riga(conn);
    const bool riletta = riga.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                                   {chiaveDestinazione, r.progressivo});
    const bool trovata = riletta && riga.next();
    QHash<QString, DbValue> valori;
    if (trovata) {
        for (int i = 0; i < riga.columnCount(); ++i)
            valori.insert(riga.columnName(i).toUpper(), riga.value(i));
    } else {
        const QHash<QString, QString> mostrata = campi.riga(OrigineCampo::Pezza);
        for (auto it = mostrata.cbegin(); it != mostrata.cend(); ++it)
            valori.insert(it.key(), DbValue(it.value()));
        // The move stands; the piece shown is at its new place, so that no
        // later write addresses the place it left (another piece of the
        // target may be there by then), and its save count is the one it
        // was loaded with, which a later save finds moved.
        valori.insert(u"KQ02_COD_NUMERO_KQ01"_s, chiaveDestinazione);
        valori.insert(u"KQ02_COD_PROG"_s, r.progressivo);
    }
    campi.caricaRiga(OrigineCampo::Pezza, valori);
    for (const auto &[indice, testo] : digitati)
        campi.imposta(indice, testo);
    if (!trovata) {
        const QString perche = !riletta
                                   ? riga.lastError()
                                   : u"non è più presente in archivio (eliminata o spostata da un'altra postazione)"_s;
        msgBox(u"La pezza è stata spostata nella disposizione %1 con il progressivo %2, ma non è stato possibile "
               "rileggerla: %3. Ricaricare la pezza prima di modificarla."_s.arg(
                   chiaveDestinazione.trimmed(), regional::numberText(r.progressivo), perche),
               Buttons::Ok, Icon::Warning);
    }
    r.esito = EsitoSposta::Spostata;
    r.dispo = chiaveDestinazione;
    return r;
}

} // namespace tz
