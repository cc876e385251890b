#include "terminals/pos/chiosco.h"

#include "core/convert.h"
#include "core/passwords.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/sqlnumeri.h"
#include "shipping/packinglist/stampa/runnerpl.h"

#include <QStringList>

#include <utility>

namespace tz::terminals::pos {

using namespace Qt::StringLiterals;

std::optional<VistaStato> vistaStato(int stato)
{
    switch (stato) {
    case 0:
        return VistaStato{u"PL NON ACORA RICEVUTO IN MAGAZZINO"_s, true, u"PRENDI IN CARICO"_s, false, {}};
    case 1:
        return VistaStato{u"PL IN PREPRAZIONE"_s, true, u"PRONTO PER ESSERE SPEDITO"_s, true,
                          u"ANNULLA PRESA IN CARICO"_s};
    case 2:
        return VistaStato{u"PL PRONTO PER ESSERE SPEDITO"_s, false, {}, true, u"RIPRENDI IN CARICO"_s};
    default:
        return std::nullopt;
    }
}

QString testoConflitto(const std::optional<PLChiosco> &ora)
{
    if (!ora)
        return u"ATTENZIONE: IL PL NON E' PIU' IN ARCHIVIO, E' STATO ELIMINATO DA UN'ALTRA POSTAZIONE"_s;
    QString t = u"ATTENZIONE: IL PL E' STATO MODIFICATO DA UN'ALTRA POSTAZIONE. ORA: "_s;
    const std::optional<VistaStato> v = vistaStato(ora->stato);
    t += v ? v->testo : u"STATO "_s + QString::number(ora->stato);
    QStringList chi;
    if (ora->stato >= 1 && !ora->presoDa.isEmpty())
        chi << u"preso in carico da "_s + ora->presoDa;
    if (ora->stato >= 2 && !ora->prontoDa.isEmpty())
        chi << u"pronto da "_s + ora->prontoDa;
    if (!chi.isEmpty())
        t += u" ("_s + chi.join(u", "_s) + u")"_s;
    if (NullInLong(DbValue(ora->bolla.trimmed())) != 0)
        t += u" - SPEDITO CON LA BOLLA "_s + ora->bolla.trimmed();
    return t;
}

std::optional<CodicePLChiosco> leggiCodicePL(const QString &codice)
{
    const QString c = codice.trimmed();
    if (c.size() < 9)
        return std::nullopt;
    const auto cifre = [](QStringView t) {
        for (QChar ch : t)
            if (ch < u'0' || ch > u'9')
                return false;
        return true;
    };
    const QStringView anno = QStringView(c).left(2);
    const QStringView numero = QStringView(c).right(7);
    if (!cifre(anno) || !cifre(numero))
        return std::nullopt;
    return CodicePLChiosco{2000 + anno.toInt(), numero.toLongLong()};
}

Chiosco::Chiosco(QString principale, QString bis) : m_principale(std::move(principale)), m_bis(std::move(bis)) {}

namespace {

QString chioscoErroreBis()
{
    return u"seconda connessione non impostata ([DataBase] ConnessioneBis di TarnoZT.ini)"_s;
}

// KQ04_ANNO is a number: a year that is not one names no packing list.
std::optional<int> chioscoAnno(const QString &anno)
{
    bool ok = false;
    const int a = anno.trimmed().toInt(&ok);
    return ok ? std::optional<int>(a) : std::nullopt;
}

PLChiosco chioscoRiga(Query &q, const QString &conn, bool bis)
{
    PLChiosco pl;
    pl.connessione = conn;
    pl.bis = bis;
    pl.id = NullInLong(q.value(0));
    pl.numero = NullInTesto(q.value(1)).trimmed();
    pl.anno = NullInTesto(q.value(2)).trimmed();
    pl.data = q.value(3);
    pl.stato = NullInLong(q.value(4));
    pl.cliente = NullInTesto(q.value(5));
    pl.presoDa = NullInTesto(q.value(6));
    pl.prontoDa = NullInTesto(q.value(7));
    pl.bolla = testoComeSalvato(q.value(8));
    return pl;
}

// The list's customer: the destination of its piece with the lowest global
// number, a piece without one first and the pieces without one in their
// work order's order, so that both engines name the same customer.
// A piece's work order: one of the two may keep the blank an importer
// leaves after the code (kChioscoDispo); but of a work order kept under
// both spellings, two work orders, the piece joins the one its own code
// names, or it would be counted twice, under both customers.
const QString kChioscoDispo = stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u' ';
const QString kChioscoSelectPL =
    u"SELECT KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_ANNO, KQ04_DATA, KQ04_STATOM, "
    "(SELECT KQ01_CODDES FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s + kChioscoDispo +
    u"WHERE KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
    "ORDER BY KQ02_NUM_PEZZA NULLS FIRST, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG LIMIT 1) AS CLIENTE, "
    "KQ04_S1OP, KQ04_S2OP, KQ04_N_BOLLA FROM KQ04_PACKINGLIST "_s;

} // namespace

QString Chiosco::erroreBis() const
{
    return m_erroreBis.isEmpty() ? chioscoErroreBis() : m_erroreBis;
}

std::optional<QList<RigaAttesa>> Chiosco::attesa(bool bis, QString *errore) const
{
    const QString &conn = bis ? m_bis : m_principale;
    if (conn.isEmpty()) {
        if (errore)
            *errore = erroreBis();
        return std::nullopt;
    }
    // A return list is told by its number's first three letters in any case:
    // the trimmed number no longer compares case-blind as the column does.
    Query q(conn);
    const bool ok = q.exec(
        u"SELECT KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_ANNO, KQ01_CODDES, SUM(KQ02_MT_LORDI) AS METRI, "
        "COUNT(KQ02_NUM_PEZZA) AS PEZZE, KQ04_CORRIEREIMB "
        "FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "_s + kChioscoDispo +
        u"LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
        "WHERE KQ04_CESSIONARI = 'P' AND COALESCE(KQ04_STATOM, 0) < 2 "
        "AND TRIM(COALESCE(KQ04_NUMERO, '')) <> '' AND UPPER(SUBSTR(TRIM(KQ04_NUMERO), 1, 3)) <> 'RNL' "
        "GROUP BY KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_ANNO, KQ01_CODDES, KQ04_CORRIEREIMB "
        "ORDER BY KQ04_NUM_PACKL_KQ02 DESC, KQ01_CODDES NULLS FIRST"_s);
    if (!ok) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QList<RigaAttesa> righe;
    while (q.next()) {
        RigaAttesa r;
        r.id = NullInLong(q.value(0));
        r.sito = QString::fromLatin1(bis ? kSitoBis : kSitoPrincipale);
        r.numero = NullInTesto(q.value(1));
        r.anno = NullInTesto(q.value(2));
        r.cliente = NullInTesto(q.value(3));
        r.metri = q.value(4);
        r.pezze = NullInLong(q.value(5));
        r.corriere = NullInTesto(q.value(6));
        righe << r;
    }
    return righe;
}

std::optional<QString> Chiosco::operatore(const QString &lettura, QString *errore) const
{
    // A second try on a failure: a kiosk that has sat idle may find its
    // connection dropped, and the reconnection answers the next query.
    QString codice, perche;
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        switch (OperatoreDaBadge(m_principale, lettura, &codice, &perche)) {
        case EsitoBadge::Trovato:
            return codice.trimmed();
        case EsitoBadge::Sconosciuto:
            return QString();
        case EsitoBadge::Errore:
            break;
        }
    }
    if (errore)
        *errore = perche;
    return std::nullopt;
}

std::optional<QList<PLChiosco>> Chiosco::trova(bool bis, const QString &anno, const QString &numero,
                                               QString *errore) const
{
    const QString &conn = bis ? m_bis : m_principale;
    if (conn.isEmpty()) {
        if (errore)
            *errore = erroreBis();
        return std::nullopt;
    }
    QList<PLChiosco> trovati;
    const std::optional<int> a = chioscoAnno(anno);
    if (!a)
        return trovati;
    // The number as the waiting list shows it: one stored with a blank
    // before or after it is the list the operator touched or scanned. The
    // three spellings are values of the column itself, so the year and
    // number's unique index finds them at every touch; a function over
    // the column would read the whole table.
    const QString n = numero.trimmed();
    Query q(conn);
    if (!q.exec(kChioscoSelectPL + u"WHERE KQ04_ANNO = ? AND KQ04_NUMERO IN (?, ?, ?) ORDER BY KQ04_NUM_PACKL_KQ02"_s,
                {DbValue(*a), DbValue(n), DbValue(n + u' '), DbValue(u' ' + n)})) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    while (q.next())
        trovati << chioscoRiga(q, conn, bis);
    return trovati;
}

std::optional<PLChiosco> Chiosco::perId(bool bis, qint64 id, QString *errore) const
{
    const QString &conn = bis ? m_bis : m_principale;
    if (conn.isEmpty()) {
        if (errore)
            *errore = erroreBis();
        return std::nullopt;
    }
    PLChiosco pl;
    pl.connessione = conn;
    pl.bis = bis;
    pl.id = id;
    return rileggi(pl, errore);
}

std::optional<PLChiosco> Chiosco::rileggi(const PLChiosco &pl, QString *errore) const
{
    if (errore)
        errore->clear();
    Query q(pl.connessione);
    if (!q.exec(kChioscoSelectPL + u"WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {DbValue(pl.id)})) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return chioscoRiga(q, pl.connessione, pl.bis);
}

EsitoPasso Chiosco::passo(const PLChiosco &pl, bool avanti, const QString &operatore, const QDateTime &quando,
                          QString *errore) const
{
    QString sql;
    Params params;
    const QString op = operatore.trimmed();
    if (avanti && pl.stato == 0) {
        sql = u"KQ04_STATOM = 1, KQ04_S1OP = ?, KQ04_S1DATA = ?"_s;
        params = {DbValue(op), DbValue(quando)};
    } else if (avanti && pl.stato == 1) {
        sql = u"KQ04_STATOM = 2, KQ04_S2OP = ?, KQ04_S2DATA = ?"_s;
        params = {DbValue(op), DbValue(quando)};
    } else if (!avanti && pl.stato == 1) {
        // The operator becomes the empty text, not Null.
        sql = u"KQ04_STATOM = 0, KQ04_S1OP = '', KQ04_S1DATA = NULL"_s;
    } else if (!avanti && pl.stato == 2) {
        sql = u"KQ04_STATOM = 1, KQ04_S2OP = '', KQ04_S2DATA = NULL"_s;
    } else {
        return EsitoPasso::Nessuno;
    }
    // Written only while the row still holds the state this kiosk showed:
    // a second kiosk that took the same step meanwhile leaves no row to
    // change here, and the database's row lock orders two at once.
    params << DbValue(pl.id) << DbValue(pl.stato);
    QString dove = u" WHERE KQ04_NUM_PACKL_KQ02 = ? AND COALESCE(KQ04_STATOM, 0) = ?"_s;
    // A step back only while the list is on no delivery note other than the
    // one the kiosk showed: shipped meanwhile, it is not taken back into
    // preparation. A step forward still goes, so that the list reaches the
    // shipped ones.
    if (!avanti) {
        dove += u" AND (COALESCE(KQ04_N_BOLLA, '') = ? OR "_s
                + testoNumeroZero(Database::dialect(pl.connessione), u"KQ04_N_BOLLA"_s) + u")"_s;
        params << DbValue(pl.bolla);
    }
    Query q(pl.connessione);
    if (!q.exec(u"UPDATE KQ04_PACKINGLIST SET "_s + sql + dove, params)) {
        if (errore)
            *errore = q.lastError();
        return EsitoPasso::Errore;
    }
    return q.rowsAffected() == 1 ? EsitoPasso::Fatto : EsitoPasso::Conflitto;
}

rpt::DataControl Chiosco::datiNotaImballo(const PLChiosco &pl) const
{
    // The office's rows of the same note, by the list's id (its number may
    // be shared, but for a blank after it, by another list of the year,
    // whose pieces are not packed with it), on the list's own database.
    rpt::DataControl d = tz::pl::datiNotaImballoPL(Amount(static_cast<long long>(pl.id)), true);
    d.connectionString = pl.connessione;
    d.commandTimeout = 60000;
    return d;
}

rpt::DataControl Chiosco::datiControllo(QDate giorno) const
{
    rpt::DataControl d;
    d.connectionString = m_principale;
    d.commandTimeout = 60000;
    // The layout's consignee column shows the destination code.
    d.source =
        u"SELECT KQ04_NUMERO, KQ04_ANNO, KQ04_CORRIEREIMB, KQ04_DATA, KQ01_CODDES, KQ01_CODDES AS KQ04_DESTINATAR, "
        "SUM(KQ02_MT_LORDI) AS METRI, COUNT(KQ02_NUM_PEZZA) AS PEZZE, KQ04_CORRIEREIMB AS CORRIERE, "
        "KQ04_STATOM AS STATO, KQ04_S1OP, KQ04_S2OP, KQ04_S1DATA, KQ04_S2DATA, KQ04_N_BOLLA, KQ04_DATA_B "
        "FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "_s + kChioscoDispo +
        u"LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
        "WHERE UPPER(SUBSTR(TRIM(KQ04_NUMERO), 1, 3)) <> 'RNL' AND KQ04_DATA >= ? AND KQ04_DATA < ? "
        "GROUP BY KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_ANNO, KQ04_CORRIEREIMB, KQ04_DATA, KQ01_CODDES, "
        "KQ04_STATOM, KQ04_S1OP, KQ04_S2OP, KQ04_S1DATA, KQ04_S2DATA, KQ04_N_BOLLA, KQ04_DATA_B "
        "ORDER BY KQ04_NUM_PACKL_KQ02 DESC, KQ01_CODDES NULLS FIRST"_s;
    d.params = {DbValue(giorno), DbValue(giorno.addDays(1))};
    return d;
}

} // namespace tz::terminals::pos
