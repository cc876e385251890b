#include "operatori.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/passwords.h"
#include "platform/db/database.h"
#include "platform/db/testodigitato.h"
#include "platform/db/schema.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"

#include <array>

namespace tz::masterdata {

using namespace Qt::StringLiterals;

namespace {

constexpr const char16_t *kOpColonneCosto[4] = {u"KQ06_COSTO1", u"KQ06_COSTO2", u"KQ06_COSTO3", u"KQ06_COSTO4"};
// "Ore fisse": a fixed working day, in minutes.
constexpr int kOpMinutiOreFisse = 480;

// The user code as the table holds and compares it: the blanks typed after
// it are no part of it (a text column pads them away when it compares, so
// "VEC " is VEC and never a second operator beside him).
QString opCodice(const QString &digitato)
{
    return codiceDigitato(digitato);
}

// The condition that finds an operator by its code, on either side without
// the blanks after it and without regard to case, as the table compares.
constexpr char16_t kOpStessoCodice[] = u"UPPER(RTRIM(KQ06_OPERATORE_KQ02)) = UPPER(?)";

// Of the rows kStessoCodice finds, the one a look-up takes: older data may
// keep a code twice, as "VEC" and as "VEC " (the blank an importer leaves),
// two rows. The spelling typed comes first (the one blank after the code
// kept), then the code without blanks, then the others in their order.
// Its values follow kOpStessoCodice's.
constexpr char16_t kOpGrafiaDigitata[] =
    u" ORDER BY CASE WHEN KQ06_OPERATORE_KQ02 = ? THEN 0 WHEN KQ06_OPERATORE_KQ02 = ? THEN 1 ELSE 2 END, "
    u"KQ06_OPERATORE_KQ02";
Params opGrafiaDigitata(const QString &digitato)
{
    const QString c = opCodice(digitato);
    const bool conBlanco = !trimBlanks(c).isEmpty() && digitato == c + u' ';
    return {DbValue(conBlanco ? c + u' ' : c), DbValue(c)};
}

// The code of the row the code typed names, as the row stores it, read in
// `tx` (under the table's lock when it holds one); nullopt when none does,
// and then `illeggibile` tells whether the table could not be read.
std::optional<QString> opChiave(Transaction &tx, const QString &digitato, bool *illeggibile)
{
    std::optional<Query> q =
        tx.select(u"SELECT KQ06_OPERATORE_KQ02 FROM KQ06_OPERATORI WHERE "_s + QString::fromUtf16(kOpStessoCodice)
                      + QString::fromUtf16(kOpGrafiaDigitata),
                  Params{opCodice(digitato)} + opGrafiaDigitata(digitato));
    *illeggibile = !q;
    if (!q || !q->next())
        return std::nullopt;
    return testoComeSalvato(q->value(0));
}

// The name, badge, department, the four rates and the fixed hours as a save
// writes them: the name as typed (an empty field the empty text, as a field
// emptied by hand), badge and department trimmed, a rate 0 when blank or not
// a number.
Params opValori(const DatiOperatore &d)
{
    Params v{testoDigitato(d.nome), testoDigitato(NullInTesto(DbValue(d.badge))),
             testoDigitato(trimBlanks(d.reparto))};
    for (int i = 0; i < 4; ++i)
        v << DbValue(NullInValuta(DbValue(d.costi[i])));
    v << DbValue(int64_t(d.oreFisse ? kOpMinutiOreFisse : 0));
    return v;
}

// The operator's fields as the form edits them, in opValori's order: the
// columns read back, and each one's label for a refusal.
constexpr char16_t kOpColonneLette[] = u"KQ06_NOME, KQ06_BADGE, KQ06_REPARTO, KQ06_COSTO1, KQ06_COSTO2, KQ06_COSTO3, "
                                       u"KQ06_COSTO4, KQ06_COSTO5";
const char16_t *const kOpEtichette[] = {u"Nome completo",   u"Badge",          u"Reparto",
                                        u"Costo ordinario", u"Costo straord.", u"Costo straord. dom.",
                                        u"Costo",           u"Ore fisse"};

// A value as this form compares it: a text trimmed, a figure as a number.
bool opUguali(int k, const DbValue &x, const DbValue &y)
{
    return k < 3 ? NullInTesto(x) == NullInTesto(y) : NullInValuta(x) == NullInValuta(y);
}

// Field k as stored now, for a refusal: "label: value".
QString opOra(int k, const DbValue &v)
{
    return u"%1: %2"_s.arg(QString::fromUtf16(kOpEtichette[k]),
                           k == 7 ? (NullInValuta(v) != Amount() ? u"sì"_s : u"no"_s) : NullInTesto(v));
}

} // namespace

SchedaOperatore::SchedaOperatore(QString connessione) : m_conn(std::move(connessione)) {}

int SchedaOperatore::larghezza(const QString &colonna)
{
    int limite = 30;
    if (colonna.compare(u"KQ06_OPERATORE_KQ02"_s, Qt::CaseInsensitive) == 0)
        limite = 8;
    if (const TableDef *t = SchemaRegistry::instance().table(u"KQ06_OPERATORI"_s))
        if (const ColumnDef *c = t->column(colonna); c && c->type == ColumnType::Text && c->width > 0)
            limite = std::min(limite, c->width);
    return limite;
}

SchedaOperatore::Controllo SchedaOperatore::controllaCodice(ModoOperatore modo, DatiOperatore &dati)
{
    m_errore.clear();
    m_letto.reset();
    if (trimBlanks(dati.codice).isEmpty())
        return Controllo::Vuoto;
    // The secrets stay out of the select: nothing here shows them.
    Query q(m_conn);
    if (!q.exec(u"SELECT KQ06_NOME, KQ06_BADGE, KQ06_REPARTO, KQ06_COSTO1, KQ06_COSTO2, KQ06_COSTO3, "
                u"KQ06_COSTO4, KQ06_COSTO5, KQ06_OPERATORE_KQ02 FROM KQ06_OPERATORI WHERE "_s
                    + QString::fromUtf16(kOpStessoCodice) + QString::fromUtf16(kOpGrafiaDigitata),
                Params{opCodice(dati.codice)} + opGrafiaDigitata(dati.codice))) {
        m_errore = u"Lettura degli operatori non riuscita (%1)"_s.arg(q.lastError());
        return Controllo::Errore;
    }
    const bool trovato = q.next();
    if (modo == ModoOperatore::Nuovo)
        return trovato ? Controllo::GiaInserito : Controllo::Libero;
    if (!trovato)
        return Controllo::Inesistente;
    dati.nome = testoComeSalvato(q.value(0));
    dati.badge = NullInTesto(q.value(1));
    dati.reparto = NullInTesto(q.value(2));
    for (int i = 0; i < 4; ++i)
        dati.costi[i] = NullInTesto(q.value(3 + i));
    dati.oreFisse = NullInValuta(q.value(7)) != Amount();
    m_letto = dati;
    m_chiave = testoComeSalvato(q.value(8));
    return Controllo::Caricato;
}

QString SchedaOperatore::testoCosto(const QString &digitato)
{
    QString t = digitato;
    return NullInTesto(DbValue(NullInValuta(DbValue(PuntoInVirgola(t)))));
}

bool SchedaOperatore::salva(ModoOperatore modo, const DatiOperatore &d, QString *messaggio, QString *titolo)
{
    m_errore.clear();
    messaggio->clear();
    titolo->clear();
    if (trimBlanks(d.codice).isEmpty())
        return false;
    if (d.nuova != d.conferma) {
        *messaggio = u"Le password non coincidono"_s;
        *titolo = u"Attenzione"_s;
        return false;
    }
    const bool conPassword = !trimBlanks(d.nuova).isEmpty();
    const Params valori = opValori(d);

    const QString codice = opCodice(d.codice);
    // The row a change addresses, as stored, and its code once saved.
    QString chiave = codice;
    QString codiceFinale = codice;
    Transaction tx(m_conn);
    // The password is an operator's badge at the dispatch terminal: it is
    // looked for under the table's lock, in the transaction that writes, so
    // that another workstation saving it meanwhile is found and the badge
    // never names two operators.
    if (conPassword && tx.lockTable(u"KQ06_OPERATORI"_s)) {
        QString primo, errore;
        const std::optional<int> n = OperatoriConBadge(m_conn, d.nuova, &primo, &errore);
        if (!n || *n > 1 || (*n == 1 && primo != d.codice)) {
            tx.rollback();
            *messaggio = n ? u"Password già usata da un altro utente"_s
                           : u"Controllo della password non riuscito (%1)"_s.arg(errore);
            return false;
        }
    }
    if (modo == ModoOperatore::Nuovo) {
        // The user-code check ran when the code was left, outside this
        // transaction: looked for again under the table's lock, an operator
        // stored since, or kept with blanks after the code (which the unique
        // index tells apart), is not given a namesake.
        std::optional<DbValue> n;
        if (tx.lockTable(u"KQ06_OPERATORI"_s))
            n = tx.scalar(u"SELECT COUNT(*) FROM KQ06_OPERATORI WHERE "_s + QString::fromUtf16(kOpStessoCodice),
                          {codice});
        if (n && NullInValuta(*n) > Amount()) {
            tx.rollback();
            *messaggio = u"Utente già inserito"_s;
            return false;
        }
        Params p{codice};
        p << valori;
        tx.exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_NOME, KQ06_BADGE, KQ06_REPARTO, "
                u"KQ06_COSTO1, KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO4, KQ06_COSTO5) "
                u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                p);
    } else {
        // The row found by the code typed, as the user-code check found it
        // (the spelling typed of a code kept twice); KQ06_OPERATORE_KQ02
        // takes the code as typed, unless a twin under the other spelling
        // stands beside it.
        static const char16_t *const colonne[] = {u"KQ06_NOME",   u"KQ06_BADGE",  u"KQ06_REPARTO", u"KQ06_COSTO1",
                                                  u"KQ06_COSTO2", u"KQ06_COSTO3", u"KQ06_COSTO4",  u"KQ06_COSTO5"};
        // Read by the check of this very code: each field is written over
        // what it held then, never over another workstation's change.
        const bool letto = m_letto && opCodice(m_letto->codice).compare(codice, Qt::CaseInsensitive) == 0;
        if (tx.lockTable(u"KQ06_OPERATORI"_s)) {
            bool illeggibile = false;
            const std::optional<QString> k =
                letto ? std::optional<QString>(m_chiave) : opChiave(tx, d.codice, &illeggibile);
            if (!k)
                tx.fail(illeggibile ? u"lettura degli operatori non riuscita"_s : u"l'operatore non esiste più"_s);
            else
                chiave = *k;
        }
        const std::optional<DbValue> stessi =
            tx.ok() ? tx.scalar(u"SELECT COUNT(*) FROM KQ06_OPERATORI WHERE "_s + QString::fromUtf16(kOpStessoCodice),
                                {codice})
                    : std::nullopt;
        QStringList set;
        Params p;
        if (!stessi || NullInValuta(*stessi) <= Amount(1)) {
            set << u"KQ06_OPERATORE_KQ02 = ?"_s;
            p << DbValue(codice);
        } else {
            codiceFinale = chiave;
        }
        QStringList conflitti;
        std::optional<std::array<DbValue, 8>> ora;
        if (letto) {
            if (std::optional<Query> q =
                    tx.selectForUpdate(u"SELECT "_s + QString::fromUtf16(kOpColonneLette)
                                           + u" FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 = ?"_s,
                                       {chiave});
                q && q->next()) {
                ora.emplace();
                for (int k = 0; k < 8; ++k)
                    (*ora)[k] = q->value(k);
            }
        }
        const Params prima = letto ? opValori(*m_letto) : Params{};
        QList<int> inConflitto;
        for (int k = 0; k < 8; ++k) {
            // Changed elsewhere since the check: kept when this form left
            // the field as read (or made the same change), else refused.
            if (letto && ora && !opUguali(k, (*ora)[k], prima[k])) {
                if (!opUguali(k, valori[k], prima[k]) && !opUguali(k, (*ora)[k], valori[k])) {
                    conflitti << opOra(k, (*ora)[k]);
                    inConflitto << k;
                }
                continue;
            }
            set << QString::fromUtf16(colonne[k]) + u" = ?"_s;
            p << valori[k];
        }
        if (!conflitti.isEmpty()) {
            tx.rollback();
            // What stands now in the refused fields counts as read: the
            // next "Conferma" writes the screen over it there, and still
            // keeps the other workstation's other changes.
            for (int k : inConflitto) {
                const DbValue &v = (*ora)[k];
                if (k == 0)
                    m_letto->nome = testoComeSalvato(v);
                else if (k == 1)
                    m_letto->badge = NullInTesto(v);
                else if (k == 2)
                    m_letto->reparto = NullInTesto(v);
                else if (k < 7)
                    m_letto->costi[k - 3] = NullInTesto(v);
                else
                    m_letto->oreFisse = NullInValuta(v) != Amount();
            }
            *messaggio = u"L'operatore %1 è stato modificato da un'altra postazione dopo essere stato letto (%2): "
                         "nulla è stato registrato. \"Conferma\" di nuovo registra i dati a schermo."_s.arg(
                             codice, conflitti.join(u"; "_s));
            return false;
        }
        p << DbValue(chiave);
        if (std::optional<Query> q =
                tx.select(u"UPDATE KQ06_OPERATORI SET "_s + set.join(u", "_s) + u" WHERE KQ06_OPERATORE_KQ02 = ?"_s, p);
            q && q->rowsAffected() == 0)
            tx.fail(u"l'operatore non esiste più"_s);
    }
    // The password lives only as its Argon2id hash in KQ06_PWD: a copy
    // older versions kept beside it, in clear or as a fast hash, goes now.
    if (tx.ok() && conPassword) {
        if (!SalvaPasswordOperatore(m_conn, codiceFinale, d.nuova))
            tx.fail(u"password non registrata"_s);
        else
            tx.exec(u"UPDATE KQ06_OPERATORI SET KQ06_MACCHINA = NULL, KQ06_MACCHINA_HASH = NULL "
                    u"WHERE KQ06_OPERATORE_KQ02 = ?"_s,
                    {codiceFinale});
    }
    if (!tx.commit()) {
        m_errore = tx.lastError();
        *messaggio = u"Operatore non registrato (%1)"_s.arg(m_errore);
        return false;
    }
    // Saved: what is stored now is what the screen shows.
    if (modo == ModoOperatore::Modifica && m_letto) {
        DatiOperatore d2 = d;
        d2.badge = NullInTesto(DbValue(d.badge));
        d2.reparto = trimBlanks(d.reparto);
        m_letto = d2;
        m_chiave = codiceFinale;
    }
    return true;
}

bool SchedaOperatore::elimina(const QString &codice, QString *errore)
{
    errore->clear();
    if (trimBlanks(codice).isEmpty())
        return true;
    Transaction tx(m_conn);
    // Pieces name their operator (as the statistics read them, in any
    // letters and blanks around): their personnel cost reads the operator's
    // rates and department, which are not to go from under them. Counted
    // as the delete runs, a piece a station is saving meanwhile waited for
    // and included; a count that cannot be read deletes nothing.
    const std::optional<DbValue> pezze =
        tx.lockTable(u"KQ02_PEZZE"_s)
            ? tx.scalar(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE UPPER(TRIM(KQ02_OPERATORE_KQ06)) = UPPER(?)"_s,
                        {trimBlanks(codice)})
            : std::nullopt;
    // The operator as the user-code check read him goes (of a code kept
    // twice, the row of the spelling typed alone): one another workstation
    // saved otherwise since stays, the user told what he holds now.
    const bool letto = m_letto && opCodice(m_letto->codice).compare(opCodice(codice), Qt::CaseInsensitive) == 0;
    // No operator of the code: nothing to delete.
    bool illeggibile = !tx.lockTable(u"KQ06_OPERATORI"_s);
    const std::optional<QString> chiave =
        illeggibile ? std::nullopt : (letto ? std::optional<QString>(m_chiave) : opChiave(tx, codice, &illeggibile));
    if (illeggibile)
        tx.fail(u"lettura degli operatori non riuscita"_s);
    QStringList cambiati;
    if (letto && chiave) {
        const Params letti = opValori(*m_letto);
        if (std::optional<Query> q = tx.selectForUpdate(u"SELECT "_s + QString::fromUtf16(kOpColonneLette)
                                                            + u" FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 = ?"_s,
                                                        {*chiave});
            q && q->next())
            for (int k = 0; k < 8; ++k)
                if (!opUguali(k, q->value(k), letti[k]))
                    cambiati << opOra(k, q->value(k));
    }
    if (!cambiati.isEmpty()) {
        tx.rollback();
        *errore = u"L'operatore %1 è stato modificato da un'altra postazione dopo essere stato letto (%2): nulla è "
                  "stato eliminato."_s.arg(opCodice(codice), cambiati.join(u"; "_s));
        return false;
    }
    if (pezze && NullInValuta(*pezze) > Amount()) {
        tx.rollback();
        *errore = u"L'operatore %1 non è stato eliminato: è ancora l'operatore di pezze registrate (%2)."_s.arg(
            opCodice(codice), NullInTesto(*pezze));
        return false;
    }
    if (chiave)
        tx.exec(u"DELETE FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 = ?"_s, {*chiave});
    if (!tx.commit()) {
        *errore = u"Operatore non eliminato (%1)"_s.arg(tx.lastError());
        return false;
    }
    return true;
}

bool SchedaOperatore::lista(rpt::OutputSink &uscita, QString *errore)
{
    std::unique_ptr<rpt::Report> r = FormRegistry::instance().createLayout(u"ActUtenti"_s);
    if (!r) {
        *errore = u"Layout ActUtenti non disponibile"_s;
        return false;
    }
    // The list names the operators; their secrets stay out of the select.
    // An operator recorded without a code comes first on every engine.
    r->dataControl.connectionString = m_conn;
    r->dataControl.source =
        u"Select KQ06_OPERATORE_KQ02, KQ06_NOME from KQ06_OPERATORI order by KQ06_OPERATORE_KQ02 NULLS FIRST"_s;
    const rpt::RunResult esito = r->run();
    if (!esito.ok) {
        *errore = u"Stampa non eseguita: "_s + esito.error;
        return false;
    }
    uscita.preview(r->document());
    return true;
}

} // namespace tz::masterdata
