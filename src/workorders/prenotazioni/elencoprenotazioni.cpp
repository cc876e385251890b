#include "elencoprenotazioni.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "core/ricerca.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/giorni.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/db/sqlnumeri.h"

#include <cmath>
#include <utility>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

struct ElencoPrenCampo {
    const char16_t *colonna;
    const char16_t *didascalia;
};

const ElencoPrenCampo kElencoPrenCampi[kCampiPrenotazione] = {
    {u"KQ23_CLIENTE", u"Cliente"},           {u"KQ23_ARTICOLO", u"Articolo"},
    {u"KQ23_DISEGNO", u"Disegno"},           {u"KQ23_VARIANTE", u"Variante"},
    {u"KQ23_DATAPREN", u"Data Arrivo"},      {u"KQ23_DATACPREV", u"Data Cons."},
    {u"KQ23_MTPREN", u"MT Pren."},           {u"KQ23_ZERIRAD", u"Zerirad"},
    {u"KQ23_CAMPIONE", u"Campione"},         {u"KQ23_NOTE", u"Note"},
    {u"KQ23_FORNITORE", u"Fornitore"},       {u"KQ23_COMPOSIZIONE", u"Composizione"},
    {u"KQ23_ALTUT", u"Alt.utile"},           {u"KQ23_ALTTOT", u"Alt.totale"},
    {u"KQ23_PESOMTL", u"Peso mtl"},          {u"KQ23_PESOMTQ", u"Peso mtq"},
    {u"KQ23_DESTINATARIO", u"Destinatario"},
};

// The week of the year counted from 0, weeks starting on Sunday, the week
// holding 1 January the first: the numbering the prints have always shown.
QString elencoPrenSettimana(const Dialect &d, const QString &expr)
{
    if (d.isPostgres())
        return u"((CAST(EXTRACT(DOY FROM %1) AS INTEGER) - 1 + "
               "CAST(EXTRACT(DOW FROM DATE_TRUNC('year', %1)) AS INTEGER)) / 7)"_s.arg(expr);
    return u"((CAST(strftime('%j', %1) AS INTEGER) - 1 + CAST(strftime('%w', %1, 'start of year') AS INTEGER)) / 7)"_s
        .arg(expr);
}

// A date filter: a date of exactly ten characters, else none.
std::optional<QDate> elencoPrenData(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.size() != 10)
        return std::nullopt;
    const std::optional<QDateTime> d = regional::parseDateTime(t);
    if (!d || !d->isValid())
        return std::nullopt;
    return d->date();
}

// A stored value as the detail page shows it.
QString elencoPrenTesto(int campo, const DbValue &v)
{
    if (v.isNull())
        return {};
    if (campo == PDataArrivo || campo == PDataConsegna)
        return regional::dateText(NullInData(v).date());
    if (campo == PMetri)
        return regional::formatFixed(NullInValuta(v), 2);
    if (campo == PCampione)
        return regional::numberText(NullInValuta(v));
    return NullInTesto(v);
}

QString elencoPrenColonne()
{
    QStringList colonne;
    for (int i = 0; i < kCampiPrenotazione; ++i)
        colonne << colonnaPrenotazione(i);
    return colonne.join(u", "_s);
}

} // namespace

QString colonnaPrenotazione(int campo)
{
    return campo >= 0 && campo < kCampiPrenotazione ? QString::fromUtf16(kElencoPrenCampi[campo].colonna) : QString();
}

QString didascaliaPrenotazione(int campo)
{
    return campo >= 0 && campo < kCampiPrenotazione ? QString::fromUtf16(kElencoPrenCampi[campo].didascalia)
                                                   : QString();
}

SqlPrenotazioni sqlPrenotazioni(const Dialect &d, const FiltriPrenotazioni &filtri, OrdinePrenotazioni ordine)
{
    SqlPrenotazioni s;
    // The customers named are the configured company's, as on the detail
    // page: a fixed company would name nobody, or another company's
    // customer of the same code, wherever the mill is not company 1000.
    // A customer typed with a blank after it is that customer: the print by
    // customer groups on this code, and the orders below sort on it, so his
    // reservations close together under one total.
    const QString cliente = u"RTRIM(KQ23_CLIENTE)"_s;
    s.sql = u"SELECT "_s + cliente
            + u" AS Clie, CG16_RAGSOANAG AS Cliente, KQ23_FORNITORE AS Fornitore, "
              "KQ23_ARTICOLO AS Articolo, KQ23_DISEGNO AS Disegno, KQ23_VARIANTE AS Variante, "
              "KQ23_MTPREN AS MetriPrenotati, KQ23_DATAPREN AS DataArrivo, KQ23_DATACPREV AS DataConsegna, "_s
            + elencoPrenSettimana(d, u"KQ23_DATAPREN"_s)
            + u" AS Settimana, KQ23_ID AS ID FROM (KQ23_PRENOTAZIONI LEFT JOIN CG44_CLIFOR ON CG44_TIPOCF = 0 "
              "AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = "_s
            + testoComeNumero(d, u"KQ23_CLIENTE"_s)
            + u") LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 WHERE KQ23_MTPREN > 0"_s;
    s.params << DbValue(static_cast<long long>(globals().CodiceDitta));
    static const char16_t *uguali[4] = {u"KQ23_CLIENTE", u"KQ23_ARTICOLO", u"KQ23_DISEGNO", u"KQ23_VARIANTE"};
    for (int i = 0; i < 4; ++i) {
        const QString t = filtri[size_t(i)].trimmed();
        if (t.isEmpty())
            continue;
        // A value typed with a blank after it is stored so: it is still the
        // value filtered for. Trimmed, the column's case-blindness is restated.
        s.sql += u" AND LOWER(RTRIM("_s + QString::fromUtf16(uguali[i]) + u")) = LOWER(?)"_s;
        s.params << DbValue(t);
    }
    // A missing date counts as 1 January 2000.
    const DbValue senzaData(QDate(2000, 1, 1));
    if (const std::optional<QDate> dal = elencoPrenData(filtri[4])) {
        s.sql += u" AND COALESCE(KQ23_DATAPREN, ?) >= ?"_s;
        s.params << senzaData << DbValue(*dal);
    }
    if (const std::optional<QDate> entro = elencoPrenData(filtri[5])) {
        s.sql += u" AND COALESCE(KQ23_DATACPREV, ?) < ?"_s;
        s.params << senzaData << fineGiorno(*entro);
    }
    // Rows without a date, or without a customer, first on both engines.
    auto chiave = [](const QString &c) { return u"CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1"_s.arg(c); };
    switch (ordine) {
    case OrdinePrenotazioni::Elenco:
        s.sql += u" ORDER BY "_s + chiave(u"KQ23_DATACPREV"_s) + u", "_s + chiave(cliente) + u", KQ23_ID"_s;
        break;
    case OrdinePrenotazioni::PerCliente: {
        // The print closes each supplier of a customer with its metres, on
        // the name as written: the name, then its letters as they are (the
        // column sorts without their case), keeps each one's rows together.
        s.sql += u" ORDER BY "_s + chiave(cliente) + u", "_s + chiave(u"KQ23_FORNITORE"_s) + u", "_s
                 + d.exactSortKey(u"KQ23_FORNITORE"_s)
                 + u", "_s + chiave(u"KQ23_DATAPREN"_s) + u", KQ23_ID"_s;
        break;
    }
    case OrdinePrenotazioni::PerSettimana:
        s.sql += u" ORDER BY "_s + chiave(u"KQ23_DATAPREN"_s) + u", "_s + chiave(cliente) + u", KQ23_ID"_s;
        break;
    }
    return s;
}

RichiestaRicerca ricercaArticoloCliente(const QString &cliente)
{
    RichiestaRicerca r;
    r.pCaption = u"Trova Articolo"_s;
    r.pSelect = u"KQ13_CODART AS codice, KQ13_DESCRIZIONE AS descrizione FROM KQ13_ARTICOLI"_s;
    const std::optional<Amount> n = regional::readTypedAmount(cliente.trimmed());
    r.pWhere = u"KQ13_CODCLI = ?"_s;
    r.pParametri = {n ? DbValue(*n) : DbValue()};
    r.pOrder = u"KQ13_CODART"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"codice"_s;
    r.campi = {{u"KQ13_CODART"_s, u"Codice"_s, u"String"_s}, {u"KQ13_DESCRIZIONE"_s, u"Descrizione"_s, u"String"_s}};
    return r;
}

ArchivioPrenotazioni::ArchivioPrenotazioni(QString connessione) : m_conn(std::move(connessione)) {}

std::optional<Prenotazione> ArchivioPrenotazioni::carica(int64_t id, QString *errore) const
{
    Query q(connectionOrMain(m_conn));
    if (!q.exec(u"SELECT "_s + elencoPrenColonne() + u" FROM KQ23_PRENOTAZIONI WHERE KQ23_ID = ?"_s,
                {DbValue(static_cast<long long>(id))})) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next()) {
        if (errore)
            *errore = u"La prenotazione non esiste più"_s;
        return std::nullopt;
    }
    Prenotazione p;
    p.id = id;
    for (int i = 0; i < kCampiPrenotazione; ++i)
        p.campi[size_t(i)] = elencoPrenTesto(i, q.value(i));
    p.letti = p.campi;
    return p;
}

std::optional<int64_t> ArchivioPrenotazioni::registra(const Prenotazione &p, QString *errore,
                                                      QHash<int, QString> *registrati) const
{
    auto rifiuta = [&](const QString &m) -> std::optional<int64_t> {
        if (errore)
            *errore = m;
        return std::nullopt;
    };
    RecordValues v;
    QList<int> scritti; // the fields written, by index
    for (int i = 0; i < kCampiPrenotazione; ++i) {
        const QString testo = p.campi[size_t(i)];
        const QString colonna = colonnaPrenotazione(i);
        if (p.id && p.letti && (*p.letti)[size_t(i)] == testo)
            continue;
        // Entering a number field shows its plain number ("1000,13" for
        // "1.000,13"): the same value read differently is still not typed.
        if (p.id && p.letti && (i == PMetri || i == PCampione) && !testo.trimmed().isEmpty()) {
            const std::optional<Amount> prima = regional::readTypedAmount((*p.letti)[size_t(i)]);
            if (prima && prima == regional::readTypedAmount(testo))
                continue;
        }
        scritti << i;
        if (testo.trimmed().isEmpty()) {
            v.append({colonna, DbValue()});
            continue;
        }
        if (i == PDataArrivo || i == PDataConsegna) {
            const std::optional<QDateTime> d = regional::parseDateTime(testo.trimmed());
            if (!d || !d->isValid())
                return rifiuta(u"Il formato della data non è corretto (%1)"_s.arg(didascaliaPrenotazione(i)));
            v.append({colonna, DbValue(d->date())});
        } else if (i == PMetri || i == PCampione) {
            const std::optional<Amount> a = regional::readTypedAmount(testo);
            if (!a)
                return rifiuta(regional::typedNumberRefused(didascaliaPrenotazione(i)));
            v.append({colonna, DbValue(*a)});
        } else {
            v.append({colonna, DbValue(testo)});
        }
    }
    Transaction tx(connectionOrMain(m_conn));
    RecordWriter w(u"KQ23_PRENOTAZIONI"_s);
    std::optional<int64_t> id = p.id;
    RecordResult r;
    if (p.id) {
        // Nothing changed writes nothing, but a row gone meanwhile is told.
        if (v.isEmpty()) {
            const std::optional<DbValue> n = tx.scalar(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI WHERE KQ23_ID = ?"_s,
                                                       {DbValue(static_cast<long long>(*p.id))});
            r.ok = n.has_value();
            r.error = tx.lastError();
            r.rowsAffected = n ? int(NullInLong(*n)) : 0;
        } else {
            // A field typed here that another workstation changed since it
            // was read (the metres a work order took) is not written over:
            // the save is refused with what is stored now, the page keeps
            // what was typed.
            if (p.letti) {
                const QString sql = u"SELECT "_s + elencoPrenColonne() + u" FROM KQ23_PRENOTAZIONI WHERE KQ23_ID = ?"_s;
                std::optional<Query> ora = tx.selectForUpdate(sql, {DbValue(static_cast<long long>(*p.id))});
                if (!ora)
                    return rifiuta(tx.lastError());
                if (ora->next()) {
                    QStringList cambiati;
                    for (const int i : std::as_const(scritti)) {
                        const QString registrato = elencoPrenTesto(i, ora->value(i));
                        if (registrato == (*p.letti)[size_t(i)])
                            continue;
                        cambiati << u"%1: \"%2\" (era \"%3\")"_s.arg(didascaliaPrenotazione(i), registrato,
                                                                   (*p.letti)[size_t(i)]);
                        if (registrati)
                            registrati->insert(i, registrato);
                    }
                    if (!cambiati.isEmpty())
                        return rifiuta(u"L'altra postazione ha cambiato:\n"_s + cambiati.join(u'\n')
                                       + u"\nLa prenotazione non è stata registrata: confermando di nuovo, i "
                                         "valori di questa pagina sostituiscono quelli registrati."_s);
                } else if (!tx.ok()) {
                    return rifiuta(tx.lastError());
                }
            }
            r = w.update(tx, v, u"KQ23_ID = ?"_s, {DbValue(static_cast<long long>(*p.id))});
        }
        if (r.ok && r.rowsAffected == 0)
            tx.fail(u"La prenotazione è stata eliminata da un altro utente"_s);
    } else {
        r = w.insert(tx, v);
        if (r.ok)
            id = r.id;
    }
    if (!r.ok)
        return rifiuta(r.error);
    if (!tx.commit())
        return rifiuta(tx.lastError());
    return id;
}

bool ArchivioPrenotazioni::elimina(int64_t id, QString *errore, const QHash<int, QString> &mostrati,
                                   bool *cambiata) const
{
    if (cambiata)
        *cambiata = false;
    Transaction tx(connectionOrMain(m_conn));
    // The reservation as the list showed it when the question was answered,
    // read again under its lock.
    if (!mostrati.isEmpty()) {
        std::optional<Query> ora = tx.selectForUpdate(
            u"SELECT "_s + elencoPrenColonne() + u" FROM KQ23_PRENOTAZIONI WHERE KQ23_ID = ?"_s,
            {DbValue(static_cast<long long>(id))});
        if (ora && ora->next()) {
            QStringList diversi;
            for (auto it = mostrati.cbegin(); it != mostrati.cend(); ++it) {
                const QString registrato = elencoPrenTesto(it.key(), ora->value(it.key())).trimmed();
                if (registrato != it.value().trimmed())
                    diversi << u"%1: \"%2\" (era \"%3\")"_s.arg(didascaliaPrenotazione(it.key()), registrato,
                                                               it.value().trimmed());
            }
            if (!diversi.isEmpty()) {
                if (errore)
                    *errore = u"L'altra postazione ha cambiato:\n"_s + diversi.join(u'\n')
                              + u"\nLa prenotazione non è stata eliminata."_s;
                if (cambiata)
                    *cambiata = true;
                return false;
            }
        }
    }
    if (!tx.exec(u"DELETE FROM KQ23_PRENOTAZIONI WHERE KQ23_ID = ?"_s, {DbValue(static_cast<long long>(id))})
        || !tx.commit()) {
        if (errore)
            *errore = tx.lastError();
        return false;
    }
    return true;
}

std::optional<int64_t> ArchivioPrenotazioni::prossimoCampione(QString *errore) const
{
    Query q(connectionOrMain(m_conn));
    if (!q.exec(u"SELECT MAX(KQ23_CAMPIONE) FROM KQ23_PRENOTAZIONI"_s) || !q.next()) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    const Amount massimo = NullInValuta(q.value(0));
    return int64_t(std::floor(massimo.toDouble())) + 1;
}

std::optional<QString> ArchivioPrenotazioni::nomeCliente(const QString &testo, QString *errore) const
{
    const std::optional<Amount> n = regional::readTypedAmount(testo.trimmed());
    Query q(connectionOrMain(m_conn));
    if (!q.exec(u"SELECT CG16_RAGSOANAG FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "
                "WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?"_s,
                {DbValue(int(globals().CodiceDitta)), DbValue(n ? *n : Amount(0))})) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    return q.next() ? NullInTesto(q.value(0)) : QString();
}

} // namespace tz
