#include "ricerca.h"

#include "convert.h"
#include "globals.h"
#include "platform/db/dialect.h"
#include "platform/regional.h"

#include <algorithm>
#include <limits>

namespace tz {

namespace {

MostraRicercaFn &ricercaHook()
{
    static MostraRicercaFn fn;
    return fn;
}

// A typed number as the value to bind: whole numbers as integers, so that a
// text column compared with it sees "12", not "12.0".
DbValue numero(const Amount &a)
{
    if (a.fractionDigits4() == 0)
        return DbValue(qlonglong(a.wholePart()));
    return DbValue(a);
}

// "=Valore": the text taken as a value of the column's type. Amount
// columns need a number, date columns a date; for the others a text that
// reads as a number is bound as that number (the database compares it with
// the column as its type asks), any other text as text. Numbers are read as
// every typed number is (regional::readTypedAmount).
std::optional<DbValue> valoreTipizzato(const QString &testo, const QString &tipo)
{
    if (tipo == u"Currency") {
        const auto a = regional::readTypedAmount(testo);
        if (!a)
            return std::nullopt;
        return numero(*a);
    }
    if (tipo == u"Date") {
        const auto d = regional::parseDateTime(testo);
        if (!d)
            return std::nullopt;
        return DbValue(*d);
    }
    if (const auto a = regional::readTypedAmount(testo))
        return numero(*a);
    return DbValue(testo);
}

} // namespace

const QStringList &modiTesto()
{
    static const QStringList modi = {QStringLiteral("Inizia con"), QStringLiteral("Termina con"),
                                     QStringLiteral("Contiene"), QStringLiteral("=AllaLettera"),
                                     QStringLiteral("=Valore")};
    return modi;
}

const QStringList &modiValuta()
{
    static const QStringList modi = {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")};
    return modi;
}

const QStringList &modiPerTipo(const QString &tipo)
{
    return tipo == u"Currency" ? modiValuta() : modiTesto();
}

const QString kRicercaCarattereNullo =
    QStringLiteral("Il testo da cercare contiene un carattere nullo (codice 0), che la ricerca non può "
                   "confrontare: toglierlo e ripetere la ricerca.");

std::optional<CondizioneSql> condizioneRicerca(const QString &colonna, const QString &tipo,
                                               const QString &modo, const QString &testo, Engine engine,
                                               QString *errore)
{
    if (testo.contains(QChar(u'\0'))) {
        if (errore)
            *errore = kRicercaCarattereNullo;
        return std::nullopt;
    }
    const Dialect d(engine);
    const QString col = u'(' + colonna + u')';
    // The column's text without the blanks after it: the mill's database
    // has always compared texts so ("ABC " is ABC, for = and for LIKE), and
    // the typed text is trimmed too. Searches already compare through a
    // function (the case folding), so this costs no index.
    const QString colTesto = d.isPostgres() ? QStringLiteral("RTRIM(CAST(%1 AS TEXT))").arg(col)
                                            : QStringLiteral("RTRIM(%1)").arg(col);
    const QString m = modo.trimmed();
    const QString t = trimBlanks(testo);
    // The % and _ the user types are LIKE's wildcards; the text stays a
    // bound value.
    auto like = [&](LikeMode lm) {
        return CondizioneSql{d.likeInsensitive(colTesto), {Dialect::likePatternWildcards(t, lm)}};
    };
    if (m == u"Inizia con")
        return like(LikeMode::StartsWith);
    if (m == u"Termina con")
        return like(LikeMode::EndsWith);
    if (m == u"Contiene")
        return like(LikeMode::Contains);
    // A "String" column may be a number or a text. A text value equals
    // the text typed, without regard to the case of any letter (the
    // column's own comparison folds only A to Z on SQLite); any other value
    // equals `altro` as the database compares it with the column's type.
    auto uguale = [&](const QString &testoUguale, const DbValue &altro) {
        return CondizioneSql{QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 = ? END")
                                 .arg(d.isTextValue(col), d.likeInsensitive(colTesto), col),
                             {Dialect::likePattern(testoUguale, LikeMode::Exact), altro}};
    };
    if (m == u"=AllaLettera")
        return uguale(t, t);
    if (m == u"=Valore") {
        const auto v = valoreTipizzato(testo, tipo);
        if (!v)
            return std::nullopt;
        // A typed number is that number for a numeric column and the very
        // text typed for a text one, so that "0012" finds the code "0012"
        // and not "12".
        if (tipo != u"Currency" && tipo != u"Date")
            return uguale(testo, *v);
        return CondizioneSql{col + QStringLiteral(" = ?"), {*v}};
    }
    if (m == u"=" || m == u">" || m == u"<") {
        const auto a = regional::readTypedAmount(testo);
        if (!a)
            return std::nullopt;
        return CondizioneSql{col + u' ' + m + QStringLiteral(" ?"), {numero(*a)}};
    }
    return std::nullopt;
}

RichiestaRicerca RichiestaRicerca::suTabella(const QString &caption, const QString &tabella,
                                             const QList<QPair<QString, QString>> &colonne,
                                             const QString &ritorno, bool distinti)
{
    RichiestaRicerca r;
    r.pCaption = caption;
    QStringList elenco;
    for (const auto &[colonna, titolo] : colonne) {
        elenco << colonna + QStringLiteral(" as ") + titolo;
        r.campi.append({colonna, titolo, QStringLiteral("String")});
    }
    r.pSelect = (distinti ? QStringLiteral("distinct ") : QString()) + elenco.join(QStringLiteral(", "))
                + QStringLiteral(" FROM ") + tabella;
    r.pWhere = QStringLiteral("1=1");
    r.pOrder = colonne.isEmpty() ? QString() : colonne.first().first;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = !ritorno.isEmpty() ? ritorno : colonne.isEmpty() ? QString() : colonne.first().second;
    return r;
}

QString identificatoreSql(const QString &name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QueryComposta componiQuery(const QString &select, const QString &where, const Params &whereParams,
                           const CondizioneSql &condizione, const QString &order)
{
    // A GROUP BY (HAVING, ORDER BY) closing the caller's filter must stay
    // after the WHERE clause: it is split off and put back after it.
    QString filtro = where;
    QString coda;
    const QList<ParolaSql> parole = paroleAltoLivello(where);
    for (qsizetype k = 0; k < parole.size(); ++k) {
        const QString &w = parole[k].word;
        const bool by = k + 1 < parole.size() && parole[k + 1].word == u"BY";
        if (((w == u"GROUP" || w == u"ORDER") && by) || w == u"HAVING") {
            filtro = where.left(parole[k].pos);
            coda = where.mid(parole[k].pos);
            break;
        }
    }

    QueryComposta q;
    q.sql = QStringLiteral("SELECT ") + select;
    QStringList parti;
    if (!condizione.vuota()) {
        parti << u'(' + condizione.sql + QStringLiteral("\n)");
        q.params += condizione.params;
    }
    if (!filtro.trimmed().isEmpty())
        parti << u'(' + filtro + QStringLiteral("\n)");
    q.params += whereParams;
    if (!parti.isEmpty())
        q.sql += QStringLiteral("\nWHERE ") + parti.join(QStringLiteral(" AND "));
    if (!coda.trimmed().isEmpty())
        q.sql += u'\n' + coda;
    // Empty values first going up, last going down, on either engine.
    if (!order.trimmed().isEmpty())
        q.sql += QStringLiteral("\nORDER BY ") + sqlOrderWithNullsPlaced(order);
    return q;
}

// ---------------------------------------------------------------- state

void StatoRicerca::imposta(const RichiestaRicerca &r)
{
    m_select = r.pSelect;
    m_where = r.pWhere;
    m_whereParams = r.pParametri;
    m_ordine = r.pOrder;
    m_condizione = {};
    m_tutte = r.tutteLeColonne();
    if (!m_tutte) {
        m_campi = r.campi.mid(0, m_slot);
        while (m_campi.size() < m_slot)
            m_campi.append(CampoRicerca{});
    }
}

void StatoRicerca::offriCampi(const QStringList &intestazioniGriglia, const QStringList &nomiGriglia)
{
    m_offerti.clear();
    m_tipi.clear();
    m_nomiGriglia = nomiGriglia.size() == intestazioniGriglia.size() ? nomiGriglia : intestazioniGriglia;
    if (m_tutte) {
        m_offerti = intestazioniGriglia;
        for (qsizetype i = 0; i < intestazioniGriglia.size(); ++i)
            m_tipi << QString();
        return;
    }
    for (const CampoRicerca &c : m_campi) {
        if (c.caption.trimmed().isEmpty())
            continue;
        m_offerti << c.caption;
        m_tipi << c.tipo;
    }
}

QString StatoRicerca::tipoOfferto(int index) const
{
    return index >= 0 && index < m_tipi.size() ? m_tipi[index] : QString();
}

std::optional<CondizioneSql> StatoRicerca::condizionePer(const QString &caption, const QString &modo,
                                                         const QString &testo, Engine engine,
                                                         QString *errore) const
{
    if (m_tutte) {
        // Only a column the grid shows, written as a quoted name: the field
        // box can be typed into, and what is typed there is no SQL.
        const qsizetype i = m_offerti.lastIndexOf(caption);
        if (i < 0 || i >= m_nomiGriglia.size())
            return std::nullopt;
        return condizioneRicerca(identificatoreSql(m_nomiGriglia[i]), QString(), modo, testo, engine, errore);
    }
    const CampoRicerca *found = nullptr;
    for (const CampoRicerca &c : m_campi)
        if (!c.caption.trimmed().isEmpty() && c.caption == caption)
            found = &c;
    if (!found || found->colonna.trimmed().isEmpty())
        return std::nullopt;
    return condizioneRicerca(found->colonna, found->tipo, modo, testo, engine, errore);
}

QueryComposta StatoRicerca::query() const
{
    return componiQuery(m_select, m_where, m_whereParams, m_condizione, m_ordine);
}

void impostaMostraRicerca(MostraRicercaFn fn)
{
    if (!fn) {
        ricercaHook() = {};
        return;
    }
    ricercaHook() = [fn = std::move(fn)](DialogoRicerca d, const RichiestaRicerca &r, const ScriviIndirizzoFn &s) {
        risposteRicerca().inizia();
        return fn(d, r, s);
    };
}

const MostraRicercaFn &mostraRicercaHook()
{
    return ricercaHook();
}

void RisposteRicerca::inizia()
{
    m_ritorno2.clear();
    setScelti({});
}

void RisposteRicerca::setScelti(const QStringList &valori)
{
    m_scelti = QStringList(PostiScelti + 2);
    for (qsizetype i = 0; i < valori.size() && i < PostiScelti; ++i)
        m_scelti[i + 1] = valori[i];
    m_numScelti = int32_t(std::min<qsizetype>(valori.size(), std::numeric_limits<int32_t>::max()));
}

RisposteRicerca &risposteRicerca()
{
    static RisposteRicerca risposte;
    return risposte;
}

} // namespace tz
