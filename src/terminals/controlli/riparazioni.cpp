#include "terminals/controlli/riparazioni.h"

#include "platform/regional.h"

#include "core/convert.h"
#include "core/righedispo.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"

#include <QLocale>
#include <utility>

namespace tz::terminals::controlli {

using namespace Qt::StringLiterals;

RiparazioniDisposizioni::RiparazioniDisposizioni(QString connessione, Timbro timbro)
    : m_conn(std::move(connessione)), m_timbro(timbro)
{
}

bool RiparazioniDisposizioni::copiaValida(const QString &testrob)
{
    const QString t = testrob.trimmed();
    return t.startsWith(u'1') && (t.size() == 7 || t.size() == 8);
}

QString RiparazioniDisposizioni::timbro(const QDateTime &ora) const
{
    if (m_timbro == Timbro::Data)
        // The regional short date, not the machine's locale: the stamp is stored.
        return regional::dateText(ora.date());
    return NullInTesto(DbValue(ora));
}

EsitoRiparazioni RiparazioniDisposizioni::passo(const QDateTime &ora) const
{
    EsitoRiparazioni e;
    if (rinumera(e, ora))
        dataVisita(e, ora);
    return e;
}

namespace {

bool ripFallito(EsitoRiparazioni &e, const QString &cosa, const Query &q)
{
    e.ok = false;
    e.errore = cosa + u" ("_s + q.lastError() + u")"_s;
    return false;
}

} // namespace

bool RiparazioniDisposizioni::rinumera(EsitoRiparazioni &e, const QDateTime &ora) const
{
    QString numero, copia, riga;
    {
        // Read and let go before the transaction: a statement left open on
        // the connection would hold an old view of the database under it.
        // Blanks after the copy or the number make no other number (the
        // columns compare so everywhere else): such an order is in order, and
        // taking its copy would move it and its pieces to a number with a
        // blank after it, under which no look-up finds them.
        Query q(m_conn);
        if (!q.exec(u"SELECT KQ01_COD_NUMERO_KQ02, TESTROB, KQ01_SALVA FROM KQ01_SCHEDE "
                    "WHERE RTRIM(COALESCE(TESTROB, '')) <> '' "
                    "AND LOWER(RTRIM(TESTROB)) <> LOWER(RTRIM(KQ01_COD_NUMERO_KQ02)) "
                    "ORDER BY KQ01_SALVA DESC NULLS LAST, KQ01_COD_NUMERO_KQ02 LIMIT 1"_s))
            return ripFallito(e, u"Errore nella lettura delle disposizioni da rinumerare"_s, q);
        if (!q.next())
            return true;
        // The number and its copy as stored, blanks included: the order is
        // found by its number and takes exactly its copy, so that the two no
        // longer differ and the order drops out of the check.
        numero = testoComeSalvato(q.value(0));
        copia = testoComeSalvato(q.value(1));
        riga = timbro(ora) + u" - "_s + NullInTesto(q.value(2)) + u" - "_s + copia + u" - "_s + numero;
    }
    if (!copiaValida(copia)) {
        e.righe << riga;
        return true;
    }
    // The order goes back with every row that carries its number, or not at
    // all: a number some row already carries, or an order that shares its
    // number with another, waits for a person. Such a refusal stays first in
    // its selection and comes back every pass, so it is found without locks;
    // only an order free to move locks the tables it moves through, and is
    // looked at again under the lock, so that two checks at once move it once.
    SpostamentoDispo s = spostamentoPossibile(m_conn, numero, copia, u"TESTROB = ?"_s, {DbValue(copia)});
    if (s.esito == EsitoSpostamento::Spostata) {
        Transaction tx(m_conn);
        s = spostaDisposizione(tx, numero, copia, u"TESTROB = ?"_s, {DbValue(copia)});
        if (s.esito == EsitoSpostamento::Spostata && !tx.commit())
            s = {EsitoSpostamento::Errore, {}, tx.lastError()};
        else if (s.esito != EsitoSpostamento::Spostata)
            tx.rollback();
    }
    switch (s.esito) {
    case EsitoSpostamento::Spostata:
        e.righe << riga;
        return true;
    case EsitoSpostamento::Occupato:
        e.righe << riga + u" - NUMERO GIA' USATO ("_s + s.tabella + u"), NON RINUMERATA"_s;
        return true;
    case EsitoSpostamento::Doppia:
        e.righe << riga + u" - PIU' DISPOSIZIONI CON QUESTO NUMERO, NON RINUMERATA"_s;
        return true;
    case EsitoSpostamento::Sparita:
        // Another workstation moved or changed it since the look-up.
        e.righe << riga + u" - GIA' MODIFICATA DA UN'ALTRA POSTAZIONE"_s;
        return true;
    case EsitoSpostamento::Errore:
        break;
    }
    e.ok = false;
    e.errore = u"Errore nella rinumerazione della disposizione "_s + numero + u" ("_s + s.errore + u")"_s;
    return false;
}

bool RiparazioniDisposizioni::dataVisita(EsitoRiparazioni &e, const QDateTime &ora) const
{
    // Missing: no value, the placeholder day 1 January 2001, or the zero
    // date an empty date is stored as.
    const QDateTime segnaposto(QDate(2001, 1, 1), QTime(0, 0));
    const QDateTime zero = nullDate();
    const QString mancante = u"(KQ01_D_VISITATA IS NULL OR (KQ01_D_VISITATA >= ? AND KQ01_D_VISITATA < ?) "
                             "OR (KQ01_D_VISITATA >= ? AND KQ01_D_VISITATA < ?))"_s;
    const Params giorniMancanti{DbValue(segnaposto), DbValue(segnaposto.addDays(1)), DbValue(zero),
                                DbValue(zero.addDays(1))};
    const QString senzaVisita =
        u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_SALVA, KQ01_DATA FROM KQ01_SCHEDE "
        "WHERE (KQ01_STATO IS NULL OR KQ01_STATO <> 'A') AND "_s + mancante;
    // Most passes find no order without its date: the pieces are not read then.
    {
        Query c(m_conn);
        if (!c.exec(senzaVisita + u" LIMIT 1"_s, giorniMancanti))
            return ripFallito(e, u"Errore nella lettura delle disposizioni senza data di visita"_s, c);
        if (!c.next())
            return true;
    }
    // Only an order with a date to give: one without its own date and
    // without a dated finished piece would stay missing, be found first at
    // every pass and hold up every order after it.
    Query q(m_conn);
    if (!q.exec(senzaVisita
                    + u" AND (KQ01_DATA IS NOT NULL OR EXISTS (SELECT 1 FROM KQ02_PEZZE WHERE "_s
                    + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                    + u" AND KQ02_COD_PROG < 7000 AND KQ02_DATA_LAV IS NOT NULL))"
                      " ORDER BY KQ01_COD_NUMERO_KQ02 LIMIT 1"_s,
                giorniMancanti))
        return ripFallito(e, u"Errore nella lettura delle disposizioni senza data di visita"_s, q);
    if (!q.next())
        return true;
    // The number as stored, blanks included: the order is found by it, and
    // a trimmed copy would not find it. Its pieces are those stored under
    // either spelling, with or without the blank an importer leaves; but of
    // an order kept under both spellings, two orders, only its own: the
    // other's pieces give it no date.
    const QString numero = testoComeSalvato(q.value(0));
    const DbValue salva = q.value(1);
    DbValue data = q.value(2);
    Query p(m_conn);
    if (!p.exec(u"SELECT KQ02_DATA_LAV FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo()
                    + u" AND KQ02_COD_PROG < 7000 ORDER BY KQ02_DATA_LAV DESC NULLS LAST LIMIT 1"_s,
                parametriPezzeDellaDispo(numero)))
        return ripFallito(e, u"Errore nella lettura delle pezze della disposizione "_s + numero, p);
    if (p.next() && !p.value(0).isNull())
        data = p.value(0);
    QString riga = u"CHIUSURA "_s + timbro(ora) + u" - "_s + NullInTesto(salva) + u" - "_s + numero;
    // Nothing to write: the log does not call it closed.
    if (data.isNull()) {
        e.righe << riga + u" - NESSUNA DATA DA ASSEGNARE"_s;
        return true;
    }
    if (primaDellaData)
        primaDellaData(numero);
    Query u(m_conn);
    // What the look-up found is asked again by the write itself: an order
    // another workstation reopened since is open, and an open order has no
    // inspection date to receive.
    if (!u.exec(u"UPDATE KQ01_SCHEDE SET KQ01_D_VISITATA = ? WHERE KQ01_COD_NUMERO_KQ02 = ? "
                "AND (KQ01_STATO IS NULL OR KQ01_STATO <> 'A') AND "_s + mancante,
                Params{data, DbValue(numero)} + giorniMancanti))
        return ripFallito(e, u"Errore nella scrittura della data di visita della disposizione "_s + numero, u);
    // Deleted, dated or reopened by another workstation since the look-up:
    // nothing was written, and the log does not say it was.
    if (u.rowsAffected() == 0)
        riga += u" - GIA' MODIFICATA DA UN'ALTRA POSTAZIONE"_s;
    e.righe << riga;
    return true;
}

} // namespace tz::terminals::controlli
