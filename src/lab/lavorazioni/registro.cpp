#include "registro.h"
#include "lab/salvataggioconcorrente.h"

#include "billing/lavorazionidafatturare.h"
#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/testodigitato.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <utility>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRegistroMassimo = 99; // the progressive has two characters

QString registroImporto(const DbValue &v)
{
    if (v.isNull())
        return {};
    QString t = NullInValuta(v).toDecimalString();
    return PuntoInVirgola(t);
}

void registroErrore(const QString &testo, const QString &errore)
{
    msgBox(testo + u" ("_s + errore + u")"_s, Buttons::Ok, Icon::Critical, u"Registro Lavorazioni"_s);
}

// A typed amount: empty is Null, a number is its value, anything else nullopt.
std::optional<DbValue> registroLeggiImporto(const QString &testo)
{
    if (testo.trimmed().isEmpty())
        return DbValue();
    const std::optional<Amount> a = regional::readTypedAmount(testo.trimmed());
    if (!a)
        return std::nullopt;
    return DbValue(*a);
}

// The lines of a work order: either spelling of its number, but of a work
// order kept under both (two work orders, each numbering from 01) only
// those of its own spelling, or one's save or delete would also change the
// other's line of the same progressive and code.
QString registroDellaDispo()
{
    return u"KQ05_CODNUMERO_KQ02 IN (?, ?) AND "_s + condizioneSpellingDellaDispo(u"KQ05_CODNUMERO_KQ02"_s);
}

Params registroParametriDispo(const QString &dispo)
{
    return codiceComeSalvato(dispo) << parametriSpellingDellaDispo(dispo);
}

// One row by what it was read with. Rows numbered by an older register
// can share a progressive within a work order, and a row may have none at
// all: the processing code as read tells such rows apart, and a missing
// progressive or code is matched as the empty text it was shown as. Both
// are read without the blanks an importer left around them, so they are
// compared so too, or such a row could be neither saved nor deleted. The
// work order is found in both of its spellings, as the invoicing marks it.
QString registroDove(bool conCodice)
{
    return u" WHERE "_s + registroDellaDispo() + u" AND TRIM(COALESCE(KQ05_COD_SPROVA, '')) = ?"_s +
           (conCodice ? u" AND TRIM(COALESCE(KQ05_COD_APROVA, '')) = ?"_s : QString());
}

// A row as a read of what it stores gives it back: texts trimmed, amounts
// as stored numbers are shown; an amount that does not read stays as it is.
RigaRegistro registroComeLetta(RigaRegistro r)
{
    for (QString *t : {&r.lavorazione, &r.esito, &r.bagno, &r.fatturata})
        *t = t->trimmed();
    for (QString *t : {&r.prezzo, &r.quantita})
        if (const std::optional<DbValue> v = registroLeggiImporto(*t))
            *t = registroImporto(*v);
    return r;
}

Params registroChiave(const RigaRegistro &r, bool conCodice)
{
    Params p = registroParametriDispo(r.dispo);
    p << testoDigitato(r.progressivo);
    if (conCodice)
        p << testoDigitato(r.lavorazione);
    return p;
}

// The line as stored now, held until the writer's transaction ends, laid
// over the line as read: nullopt when it is gone or could not be read (the
// transaction then failed).
std::optional<RigaRegistro> registroRigaOra(Transaction &tx, const QString &dove, const Params &chiave,
                                            const RigaRegistro &letta)
{
    std::optional<Query> ora = tx.selectForUpdate(
        u"SELECT KQ05_COD_APROVA, KQ05_ESITO, KQ05_BAGNO, KQ05_FATTURATA, KQ05_PREZZO, KQ05_QUANTITA "
        "FROM KQ05_PROVE"_s + dove,
        chiave);
    if (!ora || !ora->next())
        return std::nullopt;
    RigaRegistro adesso = letta;
    adesso.lavorazione = NullInTesto(ora->value(0));
    adesso.esito = NullInTesto(ora->value(1));
    adesso.bagno = NullInTesto(ora->value(2));
    adesso.fatturata = NullInTesto(ora->value(3));
    adesso.prezzo = registroImporto(ora->value(4));
    adesso.quantita = registroImporto(ora->value(5));
    return adesso;
}

} // namespace

RegistroLavorazioni::RegistroLavorazioni(QString connessione) : m_conn(std::move(connessione)) {}

std::optional<QList<RigaRegistro>> RegistroLavorazioni::righe(const QString &dispo)
{
    Query q(m_conn);
    if (!q.exec(u"SELECT KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA, KQ05_COD_APROVA, KQ05_ESITO, KQ05_BAGNO, "
                "KQ05_FATTURATA, KQ05_PREZZO, KQ05_QUANTITA FROM KQ05_PROVE WHERE "_s +
                    registroDellaDispo() + u" ORDER BY KQ05_COD_SPROVA NULLS FIRST"_s,
                registroParametriDispo(dispo))) {
        registroErrore(u"Errore nella lettura delle lavorazioni"_s, q.lastError());
        return std::nullopt;
    }
    QList<RigaRegistro> out;
    // Each line keeps its work order as stored: of a work order kept under
    // both spellings, a line trimmed on its way would be saved and deleted
    // as the other's.
    while (q.next())
        out << RigaRegistro{codiceDellaChiave(testoComeSalvato(q.value(0))),
                            NullInTesto(q.value(1)),
                            NullInTesto(q.value(2)),
                            NullInTesto(q.value(3)),
                            NullInTesto(q.value(4)),
                            NullInTesto(q.value(5)),
                            registroImporto(q.value(6)),
                            registroImporto(q.value(7))};
    return out;
}

std::optional<QString> RegistroLavorazioni::nuovaRiga(const QString &dispo)
{
    // The work order as its row stores it: of one kept under both
    // spellings, the one with the blank numbers and takes its own lines.
    const QString d = codiceDellaChiave(dispo);
    Transaction tx(m_conn);
    const std::optional<int64_t> n =
        tx.nextNumber(u"KQ05_PROVE"_s, u"KQ05_COD_SPROVA"_s, registroDellaDispo(), registroParametriDispo(d));
    if (!n) {
        const QString e = tx.lastError();
        tx.rollback();
        registroErrore(u"Errore nella numerazione della lavorazione"_s, e);
        return std::nullopt;
    }
    // The work order the register shows, looked for again under the lock
    // the numbering took: one deleted meanwhile (its lines with it) takes
    // no new line under its number. A number with the blank is, as the
    // register loads it, a work order kept under both spellings: the other
    // spelling standing is not this one.
    const bool gemella = d != d.trimmed();
    const std::optional<DbValue> c =
        gemella ? tx.scalar(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {DbValue(d)})
                : tx.scalar(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?)"_s,
                            codiceComeSalvato(d));
    if (c && NullInLong(*c) == 0) {
        tx.rollback();
        msgBox(u"La disposizione %1 non c'è più: non vi si possono aggiungere lavorazioni."_s.arg(d.trimmed()),
               Buttons::Ok, Icon::Warning, u"Registro Lavorazioni"_s);
        return std::nullopt;
    }
    if (!c) {
        const QString e = tx.lastError();
        tx.rollback();
        registroErrore(u"Errore nella lettura della disposizione"_s, e);
        return std::nullopt;
    }
    if (*n > kRegistroMassimo) {
        tx.rollback();
        msgBox(u"La disposizione ha già 99 lavorazioni: non se ne possono aggiungere altre."_s, Buttons::Ok,
               Icon::Warning, u"Registro Lavorazioni"_s);
        return std::nullopt;
    }
    const QString prog = QString::number(*n).rightJustified(2, u'0');
    tx.exec(u"INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA) VALUES (?, ?)"_s,
            {DbValue(d), DbValue(prog)});
    if (!tx.commit()) {
        registroErrore(u"La lavorazione non è stata aggiunta"_s, tx.lastError());
        return std::nullopt;
    }
    return prog;
}

bool RegistroLavorazioni::sceltaLavorazione(RigaRegistro &r, const QString &codice, const std::optional<Amount> &prezzo,
                                             const std::optional<RigaRegistro> &letta)
{
    if (codice.trimmed().isEmpty())
        return false;
    r.lavorazione = codice.trimmed();
    // As the price field shows money: two decimals, thousands dots; the
    // typed-number reader takes it back as it stands.
    r.prezzo = regional::formatFixed(prezzo.value_or(Amount()), 2, true, Rounding::HalfAwayFromZero);
    r.quantita = u"1"_s;
    return registra(r, letta);
}

bool RegistroLavorazioni::registra(const RigaRegistro &r, const std::optional<RigaRegistro> &letta,
                                   std::optional<Rilettura> *rilettura)
{
    if (rilettura)
        rilettura->reset();
    const std::optional<DbValue> prezzo = registroLeggiImporto(r.prezzo);
    const std::optional<DbValue> quantita = registroLeggiImporto(r.quantita);
    if (!prezzo || !quantita) {
        msgBox(regional::typedNumberRefused(prezzo ? u"Quantità"_s : u"Prezzo"_s), Buttons::Ok, Icon::Warning,
               u"Registro Lavorazioni"_s);
        return false;
    }
    const struct {
        const char16_t *colonna;
        QString RigaRegistro::*campo;
        DbValue valore;
    } campi[] = {
        {u"KQ05_COD_APROVA", &RigaRegistro::lavorazione, DbValue(r.lavorazione)},
        {u"KQ05_ESITO", &RigaRegistro::esito, DbValue(r.esito)},
        {u"KQ05_BAGNO", &RigaRegistro::bagno, DbValue(r.bagno)},
        {u"KQ05_FATTURATA", &RigaRegistro::fatturata, DbValue(r.fatturata)},
        {u"KQ05_PREZZO", &RigaRegistro::prezzo, *prezzo},
        {u"KQ05_QUANTITA", &RigaRegistro::quantita, *quantita},
    };
    QStringList set;
    Params valori;
    for (const auto &c : campi)
        if (!letta || r.*c.campo != (*letta).*c.campo) {
            set << QString::fromUtf16(c.colonna) + u" = ?"_s;
            valori << c.valore;
        }
    // Without the row as read, the code typed may be new: the work order
    // and the progressive alone address it.
    const Params chiave = registroChiave(letta.value_or(r), letta.has_value());
    const QString dove = registroDove(letta.has_value());
    Transaction tx(m_conn);
    if (letta && !set.isEmpty()) {
        // The row as stored now, held until the save ends, against the row
        // as it was read: the invoicing or another register may have
        // written it since.
        if (const std::optional<RigaRegistro> stored = registroRigaOra(tx, dove, chiave, *letta)) {
            const RigaRegistro &adesso = *stored;
            // Compared as a read gives them back: a price shown "1.234,50"
            // reads "1234,5", and is no other workstation's change.
            const RigaRegistro prima = registroComeLetta(*letta), qui = registroComeLetta(r);
            using C = CampoConcorrente<RigaRegistro>;
            const ConfrontoConcorrente<RigaRegistro> confronto = confrontaConcorrente(
                prima, qui, adesso,
                {C{u"Lavorazione", &RigaRegistro::lavorazione}, C{u"Esito", &RigaRegistro::esito},
                 C{u"Bagno", &RigaRegistro::bagno}, C{u"Fatturata", &RigaRegistro::fatturata},
                 C{u"Prezzo", &RigaRegistro::prezzo}, C{u"Quantità", &RigaRegistro::quantita}});
            QStringList cambiati = confronto.conflitti;
            // Invoiced meanwhile: the invoice holds the code, price and
            // quantity as they were; changing them now is not done unseen.
            const bool fatturataIntanto = prima.fatturata.isEmpty() && !adesso.fatturata.isEmpty() &&
                                          qui.fatturata == prima.fatturata;
            if (fatturataIntanto &&
                (qui.lavorazione != prima.lavorazione || qui.prezzo != prima.prezzo || qui.quantita != prima.quantita))
                cambiati.prepend(u"Fatturata: "_s + adesso.fatturata);
            if (!cambiati.isEmpty()) {
                tx.rollback();
                if (rilettura)
                    *rilettura = Rilettura{adesso, confronto.mostrata};
                msgBox(u"La lavorazione non è stata registrata: la riga %1 della disposizione %2 è stata modificata "
                       "da un'altra postazione nel frattempo (%3).\nSul modulo restano i dati digitati: premere di "
                       "nuovo Registra per scriverli al posto di questi."_s.arg(r.progressivo, r.dispo,
                                                                                 cambiati.join(u"; "_s)),
                       Buttons::Ok, Icon::Warning, u"Registro Lavorazioni"_s);
                return false;
            }
        }
    }
    // The update itself tells whether the row is still there: one deleted
    // meanwhile by another workstation would take none of what was typed.
    // With nothing changed, nothing is written, and the row is looked for.
    bool sparita = false;
    if (set.isEmpty()) {
        if (const std::optional<DbValue> n = tx.scalar(u"SELECT COUNT(*) FROM KQ05_PROVE"_s + dove, chiave))
            sparita = NullInLong(*n) == 0;
    } else if (const std::optional<Query> q =
                   tx.select(u"UPDATE KQ05_PROVE SET "_s + set.join(u", "_s) + dove, valori + chiave)) {
        sparita = q->rowsAffected() == 0;
    }
    if (sparita)
        tx.fail(u"la riga %1 della disposizione %2 non è più nel registro"_s.arg(r.progressivo, r.dispo));
    if (!tx.commit()) {
        registroErrore(u"La lavorazione non è stata registrata"_s, tx.lastError());
        return false;
    }
    return true;
}

bool RegistroLavorazioni::elimina(const RigaRegistro &r)
{
    if (msgBox(u"Confermi l'eliminazione dell'elemento selezionato?"_s, Buttons::YesNo) == Answer::No)
        return false;
    Transaction tx(m_conn);
    // The line as stored against the line the question named, held:
    // invoiced since the register listed it (the invoice holds the line) or
    // changed by another workstation, it is not deleted unseen.
    if (const std::optional<RigaRegistro> adesso =
            registroRigaOra(tx, registroDove(true), registroChiave(r, true), r)) {
        const RigaRegistro prima = registroComeLetta(r);
        QStringList cambiati;
        if (prima.fatturata.isEmpty() && !adesso->fatturata.isEmpty())
            cambiati << u"Fatturata: "_s + adesso->fatturata;
        const struct {
            const char16_t *etichetta;
            QString RigaRegistro::*campo;
        } campi[] = {{u"Esito", &RigaRegistro::esito},
                     {u"Bagno", &RigaRegistro::bagno},
                     {u"Prezzo", &RigaRegistro::prezzo},
                     {u"Quantità", &RigaRegistro::quantita}};
        for (const auto &c : campi)
            if ((*adesso).*c.campo != prima.*c.campo)
                cambiati << QString::fromUtf16(c.etichetta) + u": "_s + (*adesso).*c.campo;
        if (!cambiati.isEmpty())
            tx.fail(u"la riga %1 della disposizione %2 è stata modificata nel frattempo (%3)"_s.arg(
                r.progressivo, r.dispo, cambiati.join(u"; "_s)));
    }
    // The row as the register listed it, and only that one.
    const std::optional<Query> q = tx.ok() ? tx.select(u"DELETE FROM KQ05_PROVE"_s + registroDove(true),
                                                       registroChiave(r, true))
                                           : std::nullopt;
    if (q && q->rowsAffected() == 0)
        tx.fail(u"la riga %1 della disposizione %2 non è più nel registro"_s.arg(r.progressivo, r.dispo));
    if (!tx.commit()) {
        registroErrore(u"La lavorazione non è stata eliminata"_s, tx.lastError());
        return false;
    }
    return true;
}

std::optional<Amount> RegistroLavorazioni::prezzoGenerale(const QString &codice, bool *letto)
{
    Query q(m_conn);
    // The general list by the catalogue's one rule: an owner code left as a
    // blank is a general row too, or its price would come as nought; so
    // is a code stored with a blank after it, which the search lists. Of a
    // code kept under both spellings, the code itself, which the search
    // handed back.
    const bool ok = q.exec(u"SELECT KQ14_PREZZO FROM KQ14_LAVORAZIONI WHERE "_s + codiceDelCatalogo(u"KQ14_CODLAV"_s)
                               + u" AND "_s + lavorazioneDelCatalogoGenerale(u"KQ14_CODICE"_s)
                               + u" ORDER BY CASE WHEN KQ14_CODLAV = ? THEN 0 ELSE 1 END"_s,
                           {DbValue(codice.trimmed()), DbValue(codice.trimmed())});
    if (letto)
        *letto = ok;
    if (!ok) {
        // Said, not passed for a price of nought that would then be stored.
        registroErrore(u"Errore nella lettura del prezzo della lavorazione"_s, q.lastError());
        return std::nullopt;
    }
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return NullInValuta(q.value(0));
}

std::optional<QString> RegistroLavorazioni::descrizione(const QString &codice)
{
    // The general list's text first, as the price the choice brings is the
    // general one; a code only customers price shows the first of theirs.
    // Ordered, not as the engine reads the rows: an edited row moves. Of a
    // code kept under both spellings, the code itself, as for the price.
    Query q(m_conn);
    if (!q.exec(u"SELECT KQ14_DESCRIZIONE FROM KQ14_LAVORAZIONI WHERE "_s + codiceDelCatalogo(u"KQ14_CODLAV"_s)
                    + u" ORDER BY CASE WHEN KQ14_GRPLAV = 'G' AND "_s + lavorazioneDelCatalogoGenerale(u"KQ14_CODICE"_s)
                    + u" THEN 0 ELSE 1 END, KQ14_CODICE NULLS FIRST, CASE WHEN KQ14_CODLAV = ? THEN 0 ELSE 1 END"_s,
                {DbValue(codice.trimmed()), DbValue(codice.trimmed())}))
        return std::nullopt;
    return q.next() ? NullInTesto(q.value(0)) : QString();
}

} // namespace tz::lab
