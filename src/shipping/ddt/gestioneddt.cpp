// Deleting a delivery note, changing its number and date, and the stock
// rows it loads.
#include "shipping/ddt/ddt.h"

#include "core/convert.h"
#include "core/settings.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "platform/db/sqlnumeri.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A note's number or year as typed: a whole number above 0, or nothing.
std::optional<qlonglong> gesddtIntero(const QString &testo)
{
    bool ok = false;
    const qlonglong n = testo.trimmed().toLongLong(&ok);
    if (!ok || n <= 0)
        return std::nullopt;
    return n;
}


const char16_t *const kGesddtFatturate = u"Non è possibile eliminare il DDT perché alcune pezze sono già state fatturate";

// What the deletion's question names: the customer, and the packing lists
// it frees. Read for the question and again under the lock, so that a note
// another workstation changed or deleted and numbered anew meanwhile is not
// deleted in the place of the one the user said Yes to.
struct FotoBolla {
    QString cliente;
    QList<int64_t> liste;
    bool operator==(const FotoBolla &) const = default;
};

std::optional<FotoBolla> gesddtFoto(Transaction &tx, qlonglong numero, qlonglong anno)
{
    const Dialect d = tx.dialect();
    // A piece is its work order's also where an importer left the one blank
    // after the code on one side only: the question names its customer; of
    // a work order kept under both spellings, the one of its own. The
    // head joins its lists by value, as the deletion finds it: a head kept
    // as "015" is note 15's, and the question would name no customer.
    const auto c =
        tx.scalar(u"SELECT MIN(KQ01_CODDES) FROM KQ02_PEZZE "
                  "INNER JOIN KQ01_SCHEDE ON %2 "
                  "INNER JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
                  "INNER JOIN KQ16_BROGLIACCIO ON %3 "
                  "WHERE %1"_s.arg(condizioneTestaDellaBolla(d),
                                   stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s),
                                   giuntaTestaDellaBolla(d)),
                  {numero, anno});
    std::optional<Query> l = tx.select(u"SELECT KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE %1 "
                                       "ORDER BY KQ04_NUM_PACKL_KQ02"_s.arg(condizioneListeDellaBolla(d)),
                                       {numero, anno});
    if (!c || !l)
        return std::nullopt;
    FotoBolla f{NullInTesto(*c), {}};
    while (l->next())
        f.liste << NullInLong(l->value(0));
    return f;
}

// Every invoiced piece of the note counts, also one without a global
// number: freeing its list would let it go out again on another note.
std::optional<int> gesddtFatturate(Transaction &tx, qlonglong numero, qlonglong anno)
{
    const auto c = tx.scalar(u"SELECT COUNT(*) FROM KQ02_PEZZE INNER JOIN KQ04_PACKINGLIST "
                             "ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 WHERE %1 AND COALESCE(KQ02_FATNUM, 0) > 0"_s
                                 .arg(condizioneListeDellaBolla(tx.dialect())),
                             {numero, anno});
    if (!c)
        return std::nullopt;
    return NullInLong(*c);
}

} // namespace

// ---- Deletion -------------------------------------------------------------------

PotereEliminazione leggiPotereEliminazione()
{
    PotereEliminazione p;
    p.potere = LeggiIniTutto(pathTarnoIni(), &p.illeggibile).value(u"Varie"_s, u"Potere"_s) == u"S"_s;
    return p;
}

EsitoEliminazioneBolla EliminaBolla(const QString &conn, const QString &numero, const QString &anno, bool potere,
                                    QDate oggi, bool potereIlleggibile)
{
    // Refused for its invoiced pieces: an unreadable TarnoZT.ini is said, or
    // the user would take the file for one that withholds the right.
    const auto rifiutaFatturate = [potereIlleggibile] {
        if (potereIlleggibile)
            msgBox(u"Alcune pezze della bolla sono già state fatturate e la lettura delle impostazioni condivise "
                   "(TarnoZT.ini, [Varie] Potere) non è riuscita: la bolla non viene eliminata."_s,
                   Buttons::Ok, Icon::Warning);
        else
            msgBox(QString::fromUtf16(kGesddtFatturate));
        return EsitoEliminazioneBolla::Fatturata;
    };
    const auto n = gesddtIntero(numero);
    const auto a = gesddtIntero(anno);
    if (!n || !a) {
        msgBox(u"Numero o anno della bolla non valido: \"%1\" / \"%2\"."_s.arg(numero.trimmed(), anno.trimmed()));
        return EsitoEliminazioneBolla::NumeroNonValido;
    }
    FotoBolla chiesta;
    {
        Transaction tx(conn);
        if (!potere) {
            const auto f = gesddtFatturate(tx, *n, *a);
            if (!f) {
                const QString e = tx.lastError();
                tx.rollback();
                erroreDb(u"Errore nell'eliminazione della bolla."_s, e);
                return EsitoEliminazioneBolla::Errore;
            }
            if (*f > 0) {
                tx.rollback();
                return rifiutaFatturate();
            }
        }
        const std::optional<FotoBolla> f = gesddtFoto(tx, *n, *a);
        if (!f) {
            const QString e = tx.lastError();
            tx.rollback();
            erroreDb(u"Errore nell'eliminazione della bolla."_s, e);
            return EsitoEliminazioneBolla::Errore;
        }
        chiesta = *f;
        tx.rollback();
    }
    if (msgBox(u"Sei sicuro di voler eliminare la bolla numero "_s + numero + u" del cliente "_s + chiesta.cliente +
                   u"?"_s,
               Buttons::YesNo, Icon::None, u"ATTENZIONE!"_s) != Answer::Yes)
        return EsitoEliminazioneBolla::Annullata;

    Transaction tx(conn);
    const Dialect d = tx.dialect();
    tx.lockTable(u"KQ16_BROGLIACCIO"_s);
    // Invoiced meanwhile by another office: still refused. The invoicing
    // marks its pieces under the pieces' lock; taken here, an invoice under
    // way is waited for and counted, and none starts on the note's pieces
    // until their lists are freed.
    if (!potere) {
        tx.lockTable(u"KQ02_PEZZE"_s);
        const auto f = gesddtFatturate(tx, *n, *a);
        if (f && *f > 0) {
            tx.rollback();
            return rifiutaFatturate();
        }
    }
    // The note the user said Yes to, or nothing.
    if (const std::optional<FotoBolla> ora = tx.ok() ? gesddtFoto(tx, *n, *a) : std::nullopt; ora && *ora != chiesta) {
        tx.rollback();
        const QString bolla = u"La bolla numero %1 del %2 "_s.arg(numero.trimmed(), anno.trimmed());
        if (ora->cliente.isEmpty() && ora->liste.isEmpty())
            msgBox(bolla + u"è stata eliminata da un'altra postazione mentre la domanda era aperta."_s, Buttons::Ok,
                   Icon::Warning);
        else
            msgBox(bolla + u"è stata cambiata da un'altra postazione mentre la domanda era aperta: "_s +
                       (ora->cliente != chiesta.cliente ? u"ora è del cliente "_s + ora->cliente
                                                        : u"i suoi packing list sono cambiati"_s) +
                       u". Non è stata eliminata."_s,
                   Buttons::Ok, Icon::Warning);
        return EsitoEliminazioneBolla::Cambiata;
    }
    // Freed lists keep the date of the deleted note.
    tx.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '0', KQ04_ANNO_B = '0' WHERE %1"_s.arg(
                condizioneListeDellaBolla(d)),
            {*n, *a});
    const RecordResult log = RecordWriter(u"KQ10_MEMORIA"_s)
                                 .insert(tx, {{u"KQ10_VARIABILE"_s,
                                               (numero.trimmed() + u'-' + NullInTesto(DbValue(oggi)).trimmed()).left(20)}});
    tx.exec(u"DELETE FROM KQ16_BROGLIACCIO WHERE KQ16_ID = (SELECT MIN(KQ16_ID) FROM KQ16_BROGLIACCIO WHERE %1)"_s.arg(
                condizioneTestaDellaBolla(d)),
            {*n, *a});
    if (!tx.commit()) {
        erroreDb(u"Errore nell'eliminazione della bolla."_s, log.ok ? tx.lastError() : log.error);
        return EsitoEliminazioneBolla::Errore;
    }
    return EsitoEliminazioneBolla::Eliminata;
}

// ---- Number and date change ------------------------------------------------------

EsitoCambioNumero CmdModiNum(const QString &conn, const RichiestaCambioNumero &r)
{
    EsitoCambioNumero esito;
    auto rifiuta = [&](const QString &testo, Icon icona) {
        esito.errore = testo;
        msgBox(testo, Buttons::Ok, icona);
        return esito;
    };
    const auto vn = gesddtIntero(r.vecchioNumero);
    const auto va = gesddtIntero(r.vecchioAnno);
    const auto nn = gesddtIntero(r.nuovoNumero);
    const auto na = gesddtIntero(r.nuovoAnno);
    if (!vn || !va)
        return rifiuta(u"Nessuna bolla da modificare."_s, Icon::Warning);
    if (!nn || !na || r.nuovoAnno.trimmed().size() != 4)
        return rifiuta(u"Il numero della bolla deve essere un numero intero maggiore di 0 e l'anno di quattro cifre."_s,
                       Icon::Warning);
    // A date that is no date would leave the old one standing beside the new
    // number: refused, nothing changes.
    const QDateTime dataNuova = NullInData(DbValue(r.nuovaData.trimmed()));
    if (r.nuovaData.trimmed().isEmpty() || dataNuova == nullDate())
        return rifiuta(u"La data della bolla non è valida: \"%1\"."_s.arg(r.nuovaData.trimmed()), Icon::Warning);

    if (r.dorvalin) {
        Query q(conn);
        // A piece stored with the importer's blank after its work-order code
        // is that work order's: its customer's note date still bars. Of a
        // work order kept under both spellings, only its own.
        const QString pezze =
            u"FROM KQ02_PEZZE INNER JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
            "LEFT JOIN KQ01_SCHEDE ON "_s
            + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u" WHERE "_s
            + condizioneListeDellaBolla(Database::dialect(conn));
        // A date that cannot be read is not "no date": the check would pass
        // a date before it. Nothing changes, and the operator is told.
        const auto nonLetta = [&] {
            esito.errore = q.lastError();
            erroreDb(u"Controllo delle date della bolla non riuscito: nulla è stato cambiato."_s, esito.errore);
            return esito;
        };
        // The latest by ordering, not MAX(): the value keeps its column's type.
        if (!q.exec(u"SELECT KQ01_BOLLAD "_s + pezze + u" AND KQ01_BOLLAD IS NOT NULL ORDER BY KQ01_BOLLAD DESC LIMIT 1"_s,
                    {*vn, *va}))
            return nonLetta();
        if (q.next() && !q.value(0).isNull()) {
            const QDateTime bolla = NullInData(q.value(0));
            if (bolla != nullDate() && dataNuova.date() < bolla.date())
                return rifiuta(u"Non è possibile assegnare una data ddt antecedente alla data della bolla cliente"_s,
                               Icon::Information);
        }
        if (!q.exec(u"SELECT KQ02_DATA_LAV "_s + pezze +
                        u" AND KQ02_DATA_LAV IS NOT NULL ORDER BY KQ02_DATA_LAV DESC LIMIT 1"_s,
                    {*vn, *va}))
            return nonLetta();
        if (q.next() && !q.value(0).isNull()) {
            const QDateTime lav = NullInData(q.value(0));
            if (lav != nullDate() && dataNuova.date() < lav.date())
                return rifiuta(
                    u"Non è possibile assegnare una data ddt antecedente alla data di lavorazione delle pezze"_s,
                    Icon::Information);
        }
    }

    const QString duplicato =
        u"ESISTE GIA' UNA BOLLA CON IL NUMERO SELEZIONATO. Non è possibile creare due bolle con lo stesso numero"_s;
    const bool cambiaChiave = *nn != *vn || *na != *va;
    Transaction tx(conn);
    const Dialect d = tx.dialect();
    // Whether the number is free that cannot be read is a failure, said as
    // one: told "a note has it", the user would give up a free number.
    const auto nonVerificato = [&] {
        esito.errore = tx.lastError();
        tx.rollback();
        erroreDb(u"Errore nella modifica del numero della bolla."_s, esito.errore);
        return esito;
    };
    if (!tx.lockTable(u"KQ16_BROGLIACCIO"_s))
        return nonVerificato();
    if (cambiaChiave) {
        const auto c = tx.scalar(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO WHERE "_s + condizioneTestaDellaBolla(d), {*nn, *na});
        if (!c)
            return nonVerificato();
        const auto liste = NullInLong(*c) == 0 ? listeConNumeroBolla(tx, *nn, *na) : std::optional<int64_t>(0);
        if (!liste)
            return nonVerificato();
        if (NullInLong(*c) > 0 || *liste > 0) {
            esito.duplicato = true;
            tx.rollback();
            return rifiuta(duplicato, Icon::Warning);
        }
    }
    // The head the page loaded, by its id: another head at the old number
    // is another note, with its own customer and lists, and is not moved.
    if (r.idTesta != 0) {
        std::optional<Query> q = tx.select(u"SELECT KQ16_ID, KQ16_VERSIONE FROM KQ16_BROGLIACCIO WHERE "_s
                                     + condizioneTestaDellaBolla(d) + u" ORDER BY KQ16_ID"_s,
                                 {*vn, *va});
        if (!q) {
            esito.errore = tx.lastError();
            tx.rollback();
            erroreDb(u"Errore nella modifica del numero della bolla."_s, esito.errore);
            return esito;
        }
        bool trovata = false, altra = false;
        while (q->next()) {
            if (NullInLong(q->value(0)) != r.idTesta) {
                altra = true;
                continue;
            }
            trovata = true;
            esito.salvataAltrove = r.versioneCaricata && versionePezza(q->value(1)) != *r.versioneCaricata;
        }
        if (!trovata && altra) {
            tx.rollback();
            return rifiuta(u"La bolla %1/%2 è stata eliminata e creata di nuovo da un'altra postazione dopo che è "
                           "stata aperta qui. Nulla è stato cambiato."_s.arg(QString::number(*vn), QString::number(*va)),
                           Icon::Warning);
        }
    }
    const QString numeroNuovo = QString::number(*nn);
    const QString annoNuovo = QString::number(*na);
    const RecordResult testa = RecordWriter(u"KQ16_BROGLIACCIO"_s)
                                   .update(tx, {{u"KQ16_NUMERO"_s, numeroNuovo}, {u"KQ16_ANNO"_s, annoNuovo},
                                                {u"KQ16_DATA"_s, DbValue(dataNuova.date())}},
                                           r.idTesta != 0 ? u"KQ16_ID = ? AND "_s + condizioneTestaDellaBolla(d)
                                                          : condizioneTestaDellaBolla(d),
                                           r.idTesta != 0 ? Params{r.idTesta, *vn, *va} : Params{*vn, *va});
    // The note deleted or renumbered at another workstation since it was
    // loaded: no head to rewrite, and its lists (freed, or another note's)
    // must not move either. The typed change stays on the page.
    if (testa.ok && testa.rowsAffected == 0) {
        tx.rollback();
        return rifiuta(u"La bolla %1/%2 non esiste più: è stata eliminata o rinumerata da un'altra postazione. "
                       "Nulla è stato cambiato."_s.arg(QString::number(*vn), QString::number(*va)),
                       Icon::Warning);
    }
    tx.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = ?, KQ04_ANNO_B = ?, KQ04_DATA_B = ? WHERE "_s +
                condizioneListeDellaBolla(d),
            {numeroNuovo, annoNuovo, DbValue(dataNuova.date()), *vn, *va});
    if (!tx.commit()) {
        const bool dup = testa.duplicate || tx.failedOnDuplicate();
        if (dup) {
            esito.duplicato = true;
            return rifiuta(duplicato, Icon::Warning);
        }
        esito.errore = testa.ok ? tx.lastError() : testa.error;
        erroreDb(u"Errore nella modifica del numero della bolla."_s, esito.errore);
        return esito;
    }
    esito.ok = true;
    return esito;
}

// ---- Stock movement -------------------------------------------------------------

namespace {

// A piece is its work order's also where an importer left the one blank
// after the code on one side only: else its stock row would carry no
// customer, sender or article. Of a work order kept under both spellings
// (two work orders), the piece is the one of its own: joined to both, it
// would be written twice, once as the other's.
const QString kGesddtPezzeNota = u"FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                                 + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                                 + u" LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "_s;

// The values every stock row of a note carries.
RecordValues gesddtRigaBase(const NotaMagazzino &n)
{
    return {{u"KQ27_Stato"_s, u"G"_s},
            {u"KQ27_TipoStoc"_s, n.anno.trimmed()},
            {u"KQ27_DataInizio"_s, DbValue(NullInData(DbValue(n.data.trimmed())).date())},
            {u"KQ27_klog"_s, NullInTesto(DbValue(n.oggi)).trimmed()},
            {u"KQ27_DDTIN_numero"_s, n.numero.trimmed()},
            {u"KQ27_DDTIN_data"_s, n.data.trimmed()},
            {u"KQ27_DDTIN_UMIS"_s, u"MT"_s},
            {u"KQ27_cstk2_UMIS"_s, u"MT"_s},
            {u"KQ27_NatoDa_Mov"_s, u"Carico Tarno"_s}};
}

bool gesddtNotaValida(const NotaMagazzino &n)
{
    if (gesddtIntero(n.numero) && gesddtIntero(n.anno) && NullInData(DbValue(n.data.trimmed())) != nullDate())
        return true;
    msgBox(u"Nessuna bolla valida da movimentare (numero, anno o data mancanti)."_s);
    return false;
}

} // namespace

EsitoMagazzino generaGiacenza(const QString &conn, const NotaMagazzino &n)
{
    if (!gesddtNotaValida(n))
        return EsitoMagazzino::Errore;
    if (msgBox(u"Creo il movimento di logistica?"_s, Buttons::YesNo) != Answer::Yes)
        return EsitoMagazzino::Annullato;
    const Params chiave{n.numero.trimmed(), n.anno.trimmed()};
    {
        // A count that cannot be read is not "no movement yet": the one there
        // would be replaced without the question.
        Query q(conn);
        if (!q.exec(u"SELECT COUNT(*) FROM KQ27_SCSTOC WHERE KQ27_DDTIN_numero = ? AND KQ27_TipoStoc = ?"_s, chiave)
            || !q.next()) {
            erroreDb(u"Errore nella lettura dei movimenti di giacenza della bolla."_s, q.lastError());
            return EsitoMagazzino::Errore;
        }
        if (NullInLong(q.value(0)) > 0 &&
            msgBox(u"Esiste già un movimento di giacenza legato a questa bolla. Desideri eliminarlo e ricrearlo?"_s,
                   Buttons::YesNo) != Answer::Yes)
            return EsitoMagazzino::Annullato;
    }
    Transaction tx(conn);
    // Two workstations making the note's movement at once: each would delete
    // the rows it saw and insert its own, and the stock would be doubled.
    // The second waits here and replaces the first's rows.
    tx.lockTable(u"KQ27_SCSTOC"_s);
    const Dialect d = tx.dialect();
    const qlonglong num = *gesddtIntero(n.numero), anno = *gesddtIntero(n.anno);
    tx.exec(u"DELETE FROM KQ27_SCSTOC WHERE KQ27_DDTIN_numero = ? AND KQ27_TipoStoc = ?"_s, chiave);
    // The work order each row names, as its figures go under it: a piece
    // stored with the importer's blank names its work order's code without
    // it, but of a work order kept under both spellings the one of its own,
    // blank included, or its stock row would name the other.
    auto q = tx.select(u"SELECT KQ01_CLIENTE, KQ01_CODDES, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, "_s
                           + chiaveDispoDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                           + u", KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_PESO_NETTO, KQ02_SCELTA "_s + kGesddtPezzeNota
                           + u"WHERE "_s + condizioneListeDellaBolla(d)
                           + u" ORDER BY KQ04_NUMERO NULLS FIRST, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s,
                       {num, anno});
    QList<QList<DbValue>> pezze;
    while (q && q->next()) {
        QList<DbValue> riga;
        for (int i = 0; i < 10; ++i)
            riga << q->value(i);
        pezze << riga;
    }
    int righe = 0;
    const RecordWriter stock(u"KQ27_SCSTOC"_s);
    RecordResult ultimo;
    ultimo.ok = true;
    for (const QList<DbValue> &p : pezze) {
        RecordValues v = gesddtRigaBase(n);
        const DbValue metri = p[7];
        v << std::pair{u"KQ27_CodCli"_s, DbValue(NullInTesto(p[0]))}
          << std::pair{u"KQ27_DDTIN_mittente"_s, DbValue(NullInTesto(p[1]))}
          << std::pair{u"KQ27_CodArt1"_s, DbValue(NullInTesto(p[2]))}
          << std::pair{u"KQ27_CodArt2"_s, DbValue(NullInTesto(p[3]))}
          << std::pair{u"KQ27_CodArt3"_s, DbValue(NullInTesto(p[4]))}
          << std::pair{u"KQ27_CodArt4"_s, DbValue(testoComeSalvato(p[5]))}
          << std::pair{u"KQ27_Descrizione"_s, DbValue(NullInTesto(p[6]))} << std::pair{u"KQ27_DDTIN_quant"_s, metri}
          << std::pair{u"KQ27_natoda_quant"_s, metri} << std::pair{u"KQ27_cstk2_quant"_s, metri}
          << std::pair{u"KQ27_Ccar_Quant"_s, p[8]} << std::pair{u"KQ27_DDTIN_quantPZ"_s, DbValue(1)}
          << std::pair{u"KQ27_DDTIN_aspetto"_s, DbValue(NullInTesto(p[9]))};
        ultimo = stock.insert(tx, v);
        if (!ultimo.ok)
            break;
        ++righe;
    }
    const QString errore = ultimo.ok ? tx.lastError() : ultimo.error;
    if (!tx.commit()) {
        erroreDb(u"Errore nella creazione del movimento di logistica."_s, errore);
        return EsitoMagazzino::Errore;
    }
    if (righe == 0)
        return EsitoMagazzino::NessunaPezza;
    msgBox(u"Movimento creato"_s);
    return EsitoMagazzino::Creato;
}

EsitoMagazzino movimentoLogistica(const QString &conn, const NotaMagazzino &n)
{
    if (!gesddtNotaValida(n))
        return EsitoMagazzino::Errore;
    const qlonglong num = *gesddtIntero(n.numero), anno = *gesddtIntero(n.anno);
    const Dialect d = Database::dialect(conn);
    const QString dellaNota = condizioneListeDellaBolla(d);
    // The note's pieces not yet moved to the warehouse: counted before the
    // question and again under the lock, since another workstation may move
    // them while the question is on screen, and a second run would load the
    // same goods twice.
    const auto daCaricare = [&](Transaction &t) {
        return t.scalar(u"SELECT COUNT(*) "_s + kGesddtPezzeNota + u"WHERE "_s + dellaNota +
                            u" AND COALESCE(KQ02_TarLogisC, 0) = 0"_s,
                        {num, anno});
    };
    {
        Transaction t(conn);
        const std::optional<DbValue> c = daCaricare(t);
        const QString errore = t.lastError();
        t.rollback();
        if (!c) {
            erroreDb(u"Errore nella lettura delle pezze della bolla."_s, errore);
            return EsitoMagazzino::Errore;
        }
        if (NullInLong(*c) == 0) {
            msgBox(u"Le pezze sono già state messe a magazzino"_s);
            return EsitoMagazzino::GiaCaricato;
        }
    }
    if (msgBox(u"Creo il movimento di logistica?"_s, Buttons::YesNo) != Answer::Yes)
        return EsitoMagazzino::Annullato;

    Transaction tx(conn);
    if (!tx.lockTable(u"KQ02_PEZZE"_s)) {
        erroreDb(u"Errore nella creazione del movimento di logistica."_s, tx.lastError());
        return EsitoMagazzino::Errore;
    }
    if (const std::optional<DbValue> c = daCaricare(tx); c && NullInLong(*c) == 0) {
        tx.rollback();
        msgBox(u"Le pezze della bolla sono state messe a magazzino da un'altra postazione mentre la domanda era "
               "aperta: nessun movimento è stato creato."_s,
               Buttons::Ok, Icon::Warning);
        return EsitoMagazzino::GiaCaricato;
    }
    // One customer, whether its code was stored with the importer's blank
    // after it or not: grouped by the code as written, its goods of one
    // article were split over two stock rows.
    const QString cliente = u"CAST(RTRIM(KQ01_CLIENTE) AS CITEXT)"_s;
    auto gruppi = tx.select(u"SELECT %1, KQ01_CODDES, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, "
                            "SUM(KQ02_MT_LORDI), SUM(KQ02_PESO_NETTO), COUNT(KQ02_NUM_PEZZA) "_s.arg(cliente)
                                + kGesddtPezzeNota + u"WHERE "_s + dellaNota
                                + u" GROUP BY %1, KQ01_CODDES, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE"_s.arg(cliente),
                            {num, anno});
    struct Gruppo {
        DbValue cliente, dest, articolo, disegno, colore, metri, peso;
        int pezze = 0;
    };
    QList<Gruppo> lista;
    while (gruppi && gruppi->next())
        lista << Gruppo{gruppi->value(0), gruppi->value(1), gruppi->value(2), gruppi->value(3), gruppi->value(4),
                        gruppi->value(5), gruppi->value(6), NullInLong(gruppi->value(7))};
    const RecordWriter stock(u"KQ27_SCSTOC"_s);
    QString errore;
    for (const Gruppo &g : lista) {
        RecordValues v = gesddtRigaBase(n);
        v << std::pair{u"KQ27_IDPATER"_s, DbValue(0)}
          << std::pair{u"KQ27_CodCli"_s, DbValue(NullInTesto(g.cliente))}
          << std::pair{u"KQ27_DDTIN_mittente"_s, DbValue(NullInTesto(g.dest))}
          << std::pair{u"KQ27_CodArt1"_s, DbValue(NullInTesto(g.articolo))}
          << std::pair{u"KQ27_CodArt2"_s, DbValue(NullInTesto(g.disegno))}
          << std::pair{u"KQ27_CodArt3"_s, DbValue(NullInTesto(g.colore))}
          // A group names no work order and no progressive: empty texts, not Null.
          << std::pair{u"KQ27_CodArt4"_s, DbValue(u""_s)} << std::pair{u"KQ27_Descrizione"_s, DbValue(u""_s)}
          << std::pair{u"KQ27_DDTIN_quant"_s, g.metri} << std::pair{u"KQ27_natoda_quant"_s, g.metri}
          << std::pair{u"KQ27_cstk2_quant"_s, g.metri} << std::pair{u"KQ27_Ccar_Quant"_s, g.peso}
          << std::pair{u"KQ27_DDTIN_quantPZ"_s, DbValue(g.pezze)};
        const RecordResult ins = stock.insert(tx, v);
        if (!ins.ok || !ins.id) {
            errore = ins.error;
            break;
        }
        // The unmarked pieces of the group's customer, article, design and
        // colour, each marked when its piece number names it alone. A Null
        // matches the group's Null, as the grouping took it: compared by
        // plain equality, the pieces of a work order without design or colour
        // were never marked, and every later run loaded the same goods again.
        auto pezze = tx.select(u"SELECT KQ02_NUM_PEZZA "_s + kGesddtPezzeNota + u"WHERE "_s + dellaNota
                                   + u" AND COALESCE(KQ02_TarLogisC, 0) = 0 AND %1 IS NOT DISTINCT FROM ? "
                                     "AND KQ01_ARTICOLO IS NOT DISTINCT FROM ? AND KQ01_DISEGNO IS NOT DISTINCT FROM ? "
                                     "AND KQ01_COLORE IS NOT DISTINCT FROM ?"_s.arg(cliente),
                               {num, anno, g.cliente, g.articolo, g.disegno, g.colore});
        QList<DbValue> numeri;
        while (pezze && pezze->next())
            if (!pezze->value(0).isNull())
                numeri << pezze->value(0);
        for (const DbValue &np : numeri)
            tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_TarLogisC = ? WHERE KQ02_NUM_PEZZA = ? "
                    "AND (SELECT COUNT(*) FROM KQ02_PEZZE p2 WHERE p2.KQ02_NUM_PEZZA = ?) = 1"_s,
                    {DbValue(static_cast<long long>(*ins.id)), np, np});
    }
    if (errore.isEmpty())
        errore = tx.lastError();
    if (!tx.commit()) {
        erroreDb(u"Errore nella creazione del movimento di logistica."_s, errore);
        return EsitoMagazzino::Errore;
    }
    if (lista.isEmpty())
        return EsitoMagazzino::NessunaPezza;
    msgBox(u"Movimento creato"_s);
    return EsitoMagazzino::Creato;
}

} // namespace tz
