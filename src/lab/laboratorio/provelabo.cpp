#include "provelabo.h"
#include "lab/salvataggioconcorrente.h"

#include "lab/lavorazioni/catalogo.h"

#include "billing/lavorazionidafatturare.h"
#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/testodigitato.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <utility>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

void proveLaboErrore(const QString &testo, const QString &errore)
{
    msgBox(testo + u" ("_s + errore + u")"_s, Buttons::Ok, Icon::Critical, u"TarnoZT"_s);
}

// The order the window shows, held until its new tests are written: one
// another workstation deleted meanwhile takes none, or they would stand
// under a number no order has.
void proveLaboOrdinePresente(Transaction &tx, const QString &ordine)
{
    if (std::optional<Query> o = tx.selectForUpdate(
            u"SELECT KQ33_COD_NUMERO FROM KQ33_DISPOLABO WHERE KQ33_COD_NUMERO = ?"_s, {DbValue(ordine)});
        o && !o->next())
        tx.fail(u"la disposizione di laboratorio %1 non c'è più"_s.arg(ordine));
}

std::optional<int> proveLaboProssima(Transaction &tx, const QString &ordine)
{
    const std::optional<int64_t> n =
        tx.nextNumber(u"KQ34_TESTLABO"_s, u"KQ34_PROG"_s, u"KQ34_COD_NUMERO_KQ33 = ?"_s, {DbValue(ordine)});
    return n ? std::optional<int>(int(*n)) : std::nullopt;
}

// Runs the update of one test; the update itself tells whether the test is
// still there, so one deleted meanwhile by another workstation fails the
// write instead of passing for done with nothing stored.
void proveLaboAggiorna(Transaction &tx, const QString &sql, const Params &p, const QString &ordine, int prog)
{
    const std::optional<Query> q = tx.select(sql, p);
    if (q && q->rowsAffected() == 0)
        tx.fail(u"la prova %1 della disposizione di laboratorio %2 non c'è più"_s.arg(prog).arg(ordine));
}

QString proveLaboImporto(const DbValue &v)
{
    if (v.isNull())
        return {};
    QString t = NullInValuta(v).toDecimalString();
    return PuntoInVirgola(t);
}

QString proveLaboData(const DbValue &v)
{
    if (v.isNull())
        return {};
    const QDateTime d = NullInData(v);
    return d == nullDate() ? QString() : regional::dateText(d.date());
}

const QString kProveLaboUna = u"SELECT KQ34_TEST, KQ34_STATO, KQ34_PREZZO, KQ34_OPERATORE, KQ34_DATAINIZIO, "
                              "KQ34_ORAINIZIO, KQ34_ORAFINE, KQ34_NOTE FROM KQ34_TESTLABO "
                              "WHERE KQ34_COD_NUMERO_KQ33 = ? AND KQ34_PROG = ?"_s;

// One test of kProveLaboUna as the frame shows it.
ProvaLabo proveLaboRiga(const Query &q, const QString &ordine, int prog)
{
    ProvaLabo p;
    p.ordine = ordine;
    p.prog = prog;
    // The code is kept as stored: the result form compares it exactly.
    p.test = testoComeSalvato(q.value(0));
    p.stato = NullInTesto(q.value(1));
    p.prezzo = proveLaboImporto(q.value(2));
    p.operatore = NullInTesto(q.value(3));
    p.data = proveLaboData(q.value(4));
    p.oraInizio = NullInTesto(q.value(5));
    p.oraFine = NullInTesto(q.value(6));
    p.note = testoComeSalvato(q.value(7));
    return p;
}

// A test as a read of what it stores gives it back, for comparing with
// one: "12.50" written reads "12,5", "1/2/2026" "01/02/2026", times and the
// operator trimmed. What does not read stays as it is.
ProvaLabo proveLaboComeLetta(ProvaLabo p)
{
    if (const std::optional<Amount> a = regional::readTypedAmount(p.prezzo.trimmed()))
        p.prezzo = proveLaboImporto(DbValue(*a));
    if (const std::optional<QDateTime> d = regional::parseDateTime(p.data.trimmed()); d && d->isValid())
        p.data = regional::dateText(d->date());
    for (QString *t : {&p.operatore, &p.oraInizio, &p.oraFine})
        *t = t->trimmed();
    return p;
}

} // namespace

ProveLabo::ProveLabo(QString connessione) : m_conn(std::move(connessione)) {}

std::optional<int> ProveLabo::nuovaProva(const QString &ordine)
{
    Transaction tx(m_conn);
    proveLaboOrdinePresente(tx, ordine);
    const std::optional<int> prog = proveLaboProssima(tx, ordine);
    if (prog)
        tx.exec(u"INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_STATO) VALUES (?, ?, ?)"_s,
                {DbValue(ordine), DbValue(*prog), DbValue(QString::fromUtf16(StatoDaVerificare))});
    if (!prog || !tx.commit()) {
        proveLaboErrore(u"La prova non è stata aggiunta"_s, tx.lastError());
        return std::nullopt;
    }
    return prog;
}

std::optional<int> ProveLabo::sceltaTest(const QString &ordine, int prog, const QString &codice, int *ultimo,
                                         const std::optional<QString> &testLetto)
{
    const QString c = codice.trimmed();
    if (c.isEmpty())
        return std::nullopt;
    Transaction tx(m_conn);
    // The general row of the code, also one stored with a blank after it,
    // which the search lists: its price and its kit. Of a code kept under
    // both spellings, the code itself, which the search handed back.
    std::optional<Query> g = tx.select(
        u"SELECT KQ14_PREZZO, KQ14_KIT FROM KQ14_LAVORAZIONI WHERE KQ14_GRPLAV = 'G' AND "_s
            + codiceDelCatalogo(u"KQ14_CODLAV"_s) + u" ORDER BY CASE WHEN KQ14_CODLAV = ? THEN 0 ELSE 1 END"_s,
        {DbValue(c), DbValue(c)});
    DbValue prezzo;
    QString kit;
    if (g && g->next()) {
        prezzo = g->value(0);
        // The members as the kit holds them: a blank before the first code
        // belongs to it as much as one before any other.
        kit = testoComeSalvato(g->value(1));
    }
    Params valori{DbValue(c), DbValue(QString::fromUtf16(StatoDaEseguire)), prezzo, DbValue(ordine), DbValue(prog)};
    QString sql = u"UPDATE KQ34_TESTLABO SET KQ34_TEST = ?, KQ34_STATO = ?, KQ34_PREZZO = ? "
                  "WHERE KQ34_COD_NUMERO_KQ33 = ? AND KQ34_PROG = ?"_s;
    if (testLetto) {
        // The test the frame holds, by its code as read: checked again as
        // it is rewritten.
        sql += u" AND COALESCE(KQ34_TEST, '') = ?"_s;
        valori << testoDigitato(*testLetto);
        const std::optional<Query> q = tx.select(sql, valori);
        if (q && q->rowsAffected() == 0)
            tx.fail(u"la prova %1 della disposizione di laboratorio %2 non è più quella aperta: un'altra postazione "
                    "l'ha eliminata o le ha dato un'altra lavorazione"_s.arg(prog).arg(ordine));
    } else {
        proveLaboAggiorna(tx, sql, valori, ordine, prog);
    }
    int mostrato = prog;
    const QStringList membri = kit.trimmed().isEmpty() ? QStringList() : caricaKit(kit);
    if (!membri.isEmpty())
        proveLaboOrdinePresente(tx, ordine);
    for (const QString &m : membri) {
        const std::optional<int> p = proveLaboProssima(tx, ordine);
        if (!p)
            break;
        tx.exec(u"INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_TEST, KQ34_PROG, KQ34_PREZZO, KQ34_STATO) "
                "VALUES (?, ?, ?, ?, ?)"_s,
                {DbValue(ordine), DbValue(m), DbValue(*p), DbValue(Amount()),
                 DbValue(QString::fromUtf16(StatoDaEseguire))});
        mostrato = *p;
    }
    if (!g || !tx.commit()) {
        proveLaboErrore(u"La prova non è stata registrata"_s, tx.lastError());
        return std::nullopt;
    }
    if (ultimo)
        *ultimo = mostrato;
    if (!membri.isEmpty())
        msgBox(u"Sono stati aggiunti tutti gli elementi del kit"_s, Buttons::Ok, Icon::None, u"TarnoZT"_s);
    return int(membri.size());
}

std::optional<QList<RigaProvaLabo>> ProveLabo::elenco(const QString &ordine)
{
    Query q(m_conn);
    if (!q.exec(u"SELECT KQ34_PROG, KQ34_TEST, KQ34_STATO FROM KQ34_TESTLABO WHERE KQ34_COD_NUMERO_KQ33 = ? "
                "ORDER BY KQ34_PROG"_s,
                {DbValue(ordine)})) {
        proveLaboErrore(u"Errore nella lettura delle prove"_s, q.lastError());
        return std::nullopt;
    }
    QList<RigaProvaLabo> out;
    while (q.next())
        out << RigaProvaLabo{int(NullInIntero(q.value(0))), NullInTesto(q.value(1)), NullInTesto(q.value(2))};
    // A walk cut short by a failure is no list: the tests read until then
    // are not all the order has.
    if (letturaInterrotta(q)) {
        proveLaboErrore(u"Errore nella lettura delle prove"_s, q.lastError());
        return std::nullopt;
    }
    return out;
}

std::optional<ProvaLabo> ProveLabo::leggi(const QString &ordine, int prog, bool *letto)
{
    Query q(m_conn);
    const bool ok = q.exec(kProveLaboUna, {DbValue(ordine), DbValue(prog)});
    if (letto)
        *letto = ok;
    if (!ok) {
        proveLaboErrore(u"Errore nella lettura della prova"_s, q.lastError());
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return proveLaboRiga(q, ordine, prog);
}

bool ProveLabo::scrivi(const ProvaLabo &caricata, const ProvaLabo &p, QString *errore,
                       std::optional<Rilettura> *rilettura)
{
    if (rilettura)
        rilettura->reset();
    QStringList campi;
    Params valori;
    const auto cambia = [&](const QString &colonna, const QString &prima, const QString &ora, const DbValue &v) {
        if (prima != ora) {
            campi << colonna + u" = ?"_s;
            valori << v;
        }
    };
    if (p.prezzo != caricata.prezzo) {
        DbValue prezzo;
        if (!p.prezzo.trimmed().isEmpty()) {
            const std::optional<Amount> a = regional::readTypedAmount(p.prezzo.trimmed());
            if (!a) {
                msgBox(regional::typedNumberRefused(u"Prezzo"_s), Buttons::Ok, Icon::Warning, u"TarnoZT"_s);
                return false;
            }
            prezzo = DbValue(*a);
        }
        campi << u"KQ34_PREZZO = ?"_s;
        valori << prezzo;
    }
    if (p.data != caricata.data) {
        DbValue data;
        if (!p.data.trimmed().isEmpty()) {
            const std::optional<QDateTime> d = regional::parseDateTime(p.data.trimmed());
            if (!d || !d->isValid()) {
                msgBox(u"Il valore del campo \"Data\" non è una data valida"_s, Buttons::Ok, Icon::Warning,
                       u"TarnoZT"_s);
                return false;
            }
            data = DbValue(d->date());
        }
        campi << u"KQ34_DATAINIZIO = ?"_s;
        valori << data;
    }
    cambia(u"KQ34_TEST"_s, caricata.test, p.test, DbValue(p.test));
    cambia(u"KQ34_STATO"_s, caricata.stato, p.stato, DbValue(p.stato));
    cambia(u"KQ34_OPERATORE"_s, caricata.operatore, p.operatore, DbValue(p.operatore.trimmed()));
    cambia(u"KQ34_ORAINIZIO"_s, caricata.oraInizio, p.oraInizio, DbValue(p.oraInizio.trimmed()));
    cambia(u"KQ34_ORAFINE"_s, caricata.oraFine, p.oraFine, DbValue(p.oraFine.trimmed()));
    cambia(u"KQ34_NOTE"_s, caricata.note, p.note, DbValue(p.note));
    Transaction tx(m_conn);
    if (!campi.isEmpty()) {
        // The test as stored now, held until the write ends, against the
        // test as this frame read it: another workstation may have started,
        // finished or edited it since.
        std::optional<Query> q = tx.selectForUpdate(kProveLaboUna, {DbValue(p.ordine), DbValue(p.prog)});
        if (q && q->next()) {
            const ProvaLabo ora = proveLaboRiga(*q, p.ordine, p.prog);
            using C = CampoConcorrente<ProvaLabo>;
            const ConfrontoConcorrente<ProvaLabo> confronto = confrontaConcorrente(
                proveLaboComeLetta(caricata), proveLaboComeLetta(p), ora,
                {C{u"Lavorazione", &ProvaLabo::test}, C{u"Stato", &ProvaLabo::stato}, C{u"Prezzo", &ProvaLabo::prezzo},
                 C{u"Operatore", &ProvaLabo::operatore}, C{u"Data", &ProvaLabo::data},
                 C{u"Inizio", &ProvaLabo::oraInizio}, C{u"Fine", &ProvaLabo::oraFine}, C{u"Note", &ProvaLabo::note}});
            if (!confronto.conflitti.isEmpty()) {
                tx.rollback();
                if (rilettura)
                    *rilettura = Rilettura{ora, confronto.mostrata};
                msgBox(u"La prova %1 della disposizione di laboratorio %2 non è stata registrata: un'altra postazione "
                       "l'ha modificata nel frattempo (%3).\nSul modulo restano i dati digitati: premere di nuovo "
                       "Registra per scriverli al posto di questi."_s.arg(p.prog)
                           .arg(p.ordine, confronto.conflitti.join(u"; "_s)),
                       Buttons::Ok, Icon::Warning, u"TarnoZT"_s);
                return false;
            }
        }
    }
    // With nothing changed the update still runs, unchanged, so a test
    // deleted meanwhile is said as with any other save.
    if (campi.isEmpty())
        campi << u"KQ34_PROG = KQ34_PROG"_s;
    valori << DbValue(p.ordine) << DbValue(p.prog);
    proveLaboAggiorna(tx,
                      u"UPDATE KQ34_TESTLABO SET "_s + campi.join(u", "_s) +
                          u" WHERE KQ34_COD_NUMERO_KQ33 = ? AND KQ34_PROG = ?"_s,
                      valori, p.ordine, p.prog);
    if (!tx.commit()) {
        if (errore)
            *errore = tx.lastError();
        else
            proveLaboErrore(u"La prova non è stata registrata"_s, tx.lastError());
        return false;
    }
    return true;
}

bool ProveLabo::elimina(const QString &ordine, int prog, const QString &test, const QString &stato)
{
    Transaction tx(m_conn);
    // The test the question named, checked again as it is deleted: its
    // code as listed (trimmed, as the list shows it) tells it from a test
    // that took its progressive since, its state from one another
    // workstation finished or reopened meanwhile.
    const std::optional<Query> q =
        tx.select(u"DELETE FROM KQ34_TESTLABO WHERE KQ34_COD_NUMERO_KQ33 = ? AND KQ34_PROG = ? "
                  "AND COALESCE(TRIM(KQ34_TEST), '') = ? AND COALESCE(TRIM(KQ34_STATO), '') = ?"_s,
                  {DbValue(ordine), DbValue(prog), testoDigitato(test.trimmed()), testoDigitato(stato.trimmed())});
    if (q && q->rowsAffected() == 0) {
        // What stands there now, for the refusal to say.
        QString ora;
        if (std::optional<Query> r = tx.select(u"SELECT KQ34_TEST, KQ34_STATO FROM KQ34_TESTLABO "
                                                     "WHERE KQ34_COD_NUMERO_KQ33 = ? AND KQ34_PROG = ?"_s,
                                                     {DbValue(ordine), DbValue(prog)});
            r && r->next())
            ora = u" (ora: "_s + NullInTesto(r->value(0)) + u", "_s + NullInTesto(r->value(1)) + u")"_s;
        tx.fail(u"la prova %1 (%2) della disposizione di laboratorio %3 non è più quella dell'elenco: "
                "è stata eliminata, sostituita o modificata da un'altra postazione%4"_s.arg(prog)
                    .arg(test.trimmed(), ordine, ora));
    }
    if (!tx.commit()) {
        proveLaboErrore(u"La prova non è stata eliminata"_s, tx.lastError());
        return false;
    }
    return true;
}

std::optional<QString> ProveLabo::fornitore(const QString &codice)
{
    Query q(m_conn);
    // The code itself first, as for its price and kit.
    if (!q.exec(u"SELECT KQ14_FORNITORE FROM KQ14_LAVORAZIONI WHERE KQ14_GRPLAV = 'G' AND "_s
                    + codiceDelCatalogo(u"KQ14_CODLAV"_s) + u" ORDER BY CASE WHEN KQ14_CODLAV = ? THEN 0 ELSE 1 END"_s,
                {DbValue(codice.trimmed()), DbValue(codice.trimmed())})) {
        proveLaboErrore(u"Errore nella lettura del catalogo"_s, q.lastError());
        return std::nullopt;
    }
    return q.next() ? NullInTesto(q.value(0)) : QString();
}

} // namespace tz::lab
