/*
 * Feeds a Qt item view with the rows of an SQL query through a bounded cache of pages. A run reads
 * the first page and, when that page is full, either counts the rows at once or leaves the total
 * to be found by scrolling, by a direct count or by a counting thread. Cells are then served from
 * the cache, which reads a missing page on demand. Pages fit together only while they come from
 * one SQL text, so changing that text empties the cache. Runs are numbered, so a background count
 * that outlives its run is recognised and dropped.
 */
#include "modellogriglia.h"

#include <QRegularExpression>

#include "convert.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/schema.h"
#include "ricerca.h"
#include "sqlzt.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

#include <string_view>

namespace tz {

// A const at namespace scope is private to its source file unless declared extern first: the
// declaration in the included header is what lets the dialogs link to this one.
const QString kElencoNonDisponibile = QStringLiteral("Lettura dei dati non riuscita: l'elenco non è disponibile.");

namespace {
// Pages kept in memory at once: 64 pages of 200 rows, so 12800 rows at most. fetchMore() and
// riga() drop the page unused for longest before they add one beyond this.
constexpr int MaxPagine = 64;

// The spelling of a column name as the query text (its words read once by
// the caller, on the first name that needs them) or the registry writes it.
QString spelling(const QString &name, const QString &sql, std::optional<QList<ParolaSql>> &parole)
{
    if (name != name.toLower())
        return name; // the database kept the case: it is the query's own
    // The list belongs to the caller and is filled here once, so a query with forty lower-case
    // names is still split into words a single time.
    if (!parole)
        parole = paroleAltoLivello(sql);
    // The first match in the text wins: with "x AS Codice ... ORDER BY codice" the name "codice"
    // is shown as "Codice". The query goes before the registry, so an alias keeps the case its
    // writer gave it even when a table has a column of the same name.
    for (const ParolaSql &w : *parole)
        if (w.len == name.size() && QStringView(sql).mid(w.pos, w.len).compare(name, Qt::CaseInsensitive) == 0)
            return sql.mid(w.pos, w.len);
    for (const TableDef &t : SchemaRegistry::instance().tables())
        for (const ColumnDef &c : t.columns)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return c.name;
    // Neither the query nor the registry knows the name, as for an unnamed expression: it is shown
    // as the database gave it.
    return name;
}

// Whether a word that limits a query's rows (LIMIT, OFFSET, FETCH, FOR) can
// stand in the text at all, in any case: a look at its letters, cheaper than
// reading its words. A letter beyond ASCII may read as one of theirs in
// upper case: the words are read then.
bool puoLimitare(QStringView sql)
{
    // Lower case, because the letters of the text are folded to lower case before they are
    // compared.
    static constexpr std::string_view chiavi[] = {"limit", "offset", "fetch", "for"};
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = sql[i].unicode();
        if (c > 0x7f)
            return true;
        // Setting bit 0x20 turns an ASCII capital into its small letter and leaves a small letter
        // alone, so 'L' (0x4C) and 'l' (0x6C) both compare as 'l'.
        const char16_t minuscola = c | 0x20;
        for (std::string_view k : chiavi) {
            // The length test comes before the inner loop, which would otherwise read past the end
            // of a text that finishes in "lim".
            if (minuscola != k[0] || i + qsizetype(k.size()) > n)
                continue;
            size_t j = 1;
            while (j < k.size() && sql[i + qsizetype(j)].unicode() <= 0x7f
                   && (sql[i + qsizetype(j)].unicode() | 0x20) == k[j])
                ++j;
            // Word boundaries are not checked: "informato" contains "for" and answers true. That
            // only costs the caller a full reading of the words, which then finds no such keyword;
            // a false answer, by contrast, must be certain.
            if (j == k.size())
                return true;
        }
    }
    return false;
}
} // namespace

ModelloGriglia::ModelloGriglia(QObject *parent)
    : QAbstractTableModel(parent)
{
}

ModelloGriglia::~ModelloGriglia()
{
    // A count still running posts its answer to this model: it ends first
    // (its answer, posted to a model that is going, is dropped with it).
    for (QThread *t : std::as_const(m_conteggi)) {
        // wait() handles no events, so the list cannot change under this loop. The finished()
        // handlers that would also delete these threads are dropped with the model, and each
        // thread is deleted once.
        t->wait();
        delete t;
    }
}

QString ModelloGriglia::testoValore(const DbValue &v)
{
    if (v.isText())
        return v.text();
    return NullInTesto(v);
}

QString ModelloGriglia::sqlPagina(const QString &sql)
{
    // Blanks and semicolons at the end go first: text added after a semicolon would be a statement
    // of its own.
    QString body = sql;
    while (!body.isEmpty() && (body.back().isSpace() || body.back() == u';'))
        body.chop(1);
    // The words are read only when one of them can be there at all: a long
    // select list costs its reading more than the rest of a page's set-up.
    bool limitata = false;
    if (puoLimitare(body))
        for (const ParolaSql &w : paroleAltoLivello(body))
            if (w.word == u"LIMIT" || w.word == u"OFFSET" || w.word == u"FETCH" || w.word == u"FOR")
                limitata = true;
    // A query that limits its own rows is wrapped, so that the page is cut out of its result and
    // the two limits do not meet in one SELECT. The line break before the bracket keeps a closing
    // "--" comment from swallowing it; the plain form below starts a new line for the same reason.
    if (limitata)
        return QStringLiteral("SELECT * FROM (\n") + body + QStringLiteral("\n) tz_pagina LIMIT ? OFFSET ?");
    return body + QStringLiteral("\nLIMIT ? OFFSET ?");
}

QString ModelloGriglia::conSpareggio(const QString &sql, int colonne)
{
    // The trimmed copy is used for the result only. Where no keys are added the untouched `sql` is
    // returned, because the callers compare the answer with their own text to learn whether
    // anything changed.
    QString body = sql;
    while (!body.isEmpty() && (body.back().isSpace() || body.back() == u';'))
        body.chop(1);
    const QList<ParolaSql> w = paroleAltoLivello(body);
    // The last ORDER BY found is the one that counts, and the new keys can only be appended if its
    // key list runs to the end of the text.
    qsizetype ordine = -1;
    for (qsizetype k = 0; k + 1 < w.size(); ++k)
        if (w[k].word == u"ORDER" && w[k + 1].word == u"BY")
            ordine = k;
    if (ordine < 0 || colonne <= 0)
        return sql;
    // Something follows the keys, so a key added at the end would land in the wrong clause: such a
    // query keeps its own order.
    for (qsizetype k = ordine; k < w.size(); ++k)
        if (w[k].word == u"LIMIT" || w[k].word == u"OFFSET" || w[k].word == u"FETCH"
            || w[k].word == u"FOR" || w[k].word == u"UNION" || w[k].word == u";")
            return sql;
    // Ties broken with an empty cell first, as SQLite orders it: PostgreSQL
    // would put it last, and the same rows would page in another order.
    QString out = body + u'\n';
    // Keys are given by column position, which needs no names or quoting. With two columns, "ORDER
    // BY b" becomes "ORDER BY b", a new line, then ", 1 NULLS FIRST, 2 NULLS FIRST". Rows still
    // tied after this are equal in all their columns, so their order cannot be seen.
    for (int i = 1; i <= colonne; ++i)
        out += QStringLiteral(", ") + QString::number(i) + QStringLiteral(" NULLS FIRST");
    return out;
}

std::optional<ModelloGriglia::Pagina> ModelloGriglia::leggiPagina(const QString &conn, const QString &paginata,
                                                                  const Params &params, int pagina,
                                                                  QStringList *nomi) const
{
    // An empty optional means the page could not be read; a page with no rows is a valid answer.
    // Callers rely on the difference.
    if (conn.isEmpty())
        return std::nullopt;
    Params p = params;
    // These two values fill the LIMIT and OFFSET placeholders sqlPagina() put at the end, so they
    // must follow the query's own parameters, in this order. Page 3 binds 200 and 600. The product
    // is made in 64 bits so that a high page number cannot overflow an int.
    p << DbValue(RighePerPagina) << DbValue(qlonglong(pagina) * RighePerPagina);
    Query q(conn);
    if (!q.exec(paginata, p))
        return std::nullopt;
    // The columns described once (each description is built afresh by the
    // driver, types and tables of every column).
    const QSqlRecord colonne = q.raw().record();
    const int n = colonne.count();
    // Only the first page of a run asks for the names; later pages pass null.
    if (nomi) {
        nomi->clear();
        for (int i = 0; i < n; ++i)
            *nomi << colonne.fieldName(i);
    }
    Pagina righe;
    righe.colonne = n;
    righe.valori.reserve(qsizetype(n) * RighePerPagina);
    while (q.next())
        for (int i = 0; i < n; ++i)
            righe.valori.emplaceBack(q.value(i));
    // Rows gathered before an interruption are thrown away: a partial page would look like a short
    // one, which fetchMore() takes for the end of the query.
    if (letturaInterrotta(q))
        return std::nullopt;
    // A short page (a query of a few rows, the last page) keeps only its own.
    if (righe.righe() < RighePerPagina)
        righe.valori.squeeze();
    return righe;
}

bool ModelloGriglia::esegui(const QString &connection, const QString &sql, const Params &params)
{
    QStringList nomi;
    // The paged text worked out once for the run, not for each page.
    QString paginata = sqlPagina(sql);
    // Everything up to beginResetModel() works on local variables, so that a refusal can return
    // with the model still showing its former rows.
    auto prima = leggiPagina(connection, paginata, params, 0, &nomi);
    if (!prima)
        return false;
    int64_t totale = prima->righe();
    QString sqlPagine = sql;
    // Fewer than 200 rows are the whole result, and their number is the count. Exactly 200 may be
    // all of them or just the beginning, so only a full page calls for a count or for more pages.
    const bool piene = totale == RighePerPagina;
    // Put off: the first page as read. Its order is made free of ties (the
    // first page read again) only when a second page is wanted.
    if (piene && !m_differito) {
        const auto n = ContaRecordChecked(sql, params, connection);
        if (!n)
            return false;
        totale = *n;
        // More than one page: the pages are read in an order without ties.
        const QString spareggio = conSpareggio(sql, int(nomi.size()));
        // The first page is read again because the added keys may change which tied rows belong to
        // it. If the database refuses the longer text, the query's own text stays in use for all
        // pages.
        if (spareggio != sql) {
            const QString paginataSpareggio = sqlPagina(spareggio);
            if (auto p = leggiPagina(connection, paginataSpareggio, params, 0, nullptr)) {
                prima = std::move(p);
                sqlPagine = spareggio;
                paginata = paginataSpareggio;
            }
        }
    }
    beginResetModel();
    // From here on, answers of background counts started for earlier runs no longer match and are
    // ignored.
    ++m_esecuzione;
    m_conn = connection;
    m_sql = sql;
    m_sqlPagine = sqlPagine;
    m_sqlPaginata = paginata;
    m_params = params;
    m_nomi = nomi;
    // The hidden column is looked up by name on each run, since another query may have it at
    // another position or not at all.
    m_nascosta = -1;
    if (!m_nomeNascosta.isEmpty())
        for (int i = 0; i < m_nomi.size(); ++i)
            if (m_nomi[i].compare(m_nomeNascosta, Qt::CaseInsensitive) == 0)
                m_nascosta = i;
    // Qt numbers rows with int, so a larger count is cut to the largest int.
    m_totale = int(std::min<int64_t>(totale, std::numeric_limits<int>::max()));
    m_completo = !(piene && m_differito);
    m_spareggioDaFare = !m_completo;
    m_intestazioni.clear();
    std::optional<QList<ParolaSql>> parole;
    for (int i = 0; i < m_nomi.size(); ++i)
        if (i != m_nascosta)
            m_intestazioni << spelling(m_nomi[i], sql, parole);
    // Cached pages and their order of use describe the former query: both are emptied together,
    // and the page just read becomes the only entry.
    m_pagine.clear();
    m_usate.clear();
    m_pagine.insert(0, std::move(*prima));
    m_usate << 0;
    endResetModel();
    return true;
}

void ModelloGriglia::ordineSenzaPari()
{
    // Does its work once in a run whose count was put off. Both callers run it before they add
    // rows, so that no later page is read in one order while the first page stands in another.
    if (!m_spareggioDaFare)
        return;
    m_spareggioDaFare = false;
    const QString spareggio = conSpareggio(m_sql, int(m_nomi.size()));
    // No keys could be added, so the pages already read remain valid.
    if (spareggio == m_sqlPagine)
        return;
    m_sqlPagine = spareggio;
    m_sqlPaginata = sqlPagina(spareggio);
    // The first page was read in the old order. It is dropped here and read again by riga() when
    // the view, told by dataChanged, asks for its cells. The number of rows is unchanged, so no
    // model reset is needed and the selection is not lost.
    m_pagine.clear();
    m_usate.clear();
    const int mostrate = std::min(m_totale, int(RighePerPagina));
    if (mostrate > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(mostrate - 1, columnCount() - 1));
}

bool ModelloGriglia::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_completo;
}

void ModelloGriglia::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    ordineSenzaPari();
    // While the count is open the rows have come in full pages, so m_totale is a multiple of 200:
    // with 400 rows shown the next page is number 2, at offset 400. If the query has exactly 400
    // rows, that read returns none and closes the count.
    const int pagina = m_totale / RighePerPagina;
    auto letta = leggiPagina(m_conn, m_sqlPaginata, m_params, pagina, nullptr);
    const int righe = letta ? letta->righe() : 0;
    // A page that cannot be read ends the rows rather than being asked for
    // again at every scroll.
    if (righe < RighePerPagina)
        m_completo = true;
    if (righe == 0)
        return;
    beginInsertRows({}, m_totale, m_totale + righe - 1);
    // Room is made before the insertion, so the page about to be shown is never the one dropped.
    while (m_pagine.size() >= MaxPagine && !m_usate.isEmpty())
        m_pagine.remove(m_usate.takeFirst());
    m_pagine.insert(pagina, std::move(*letta));
    m_usate << pagina;
    m_totale += righe;
    endInsertRows();
}

bool ModelloGriglia::completaConteggio()
{
    if (m_completo)
        return true;
    // Counts the query as given, since the tie-break keys alter the order of the rows and not
    // their number. The calling thread waits for the answer.
    const auto n = ContaRecordChecked(m_sql, m_params, m_conn);
    if (!n)
        return false;
    applicaConteggio(*n);
    return true;
}

void ModelloGriglia::contaInDisparte()
{
    // One count at a time for a run. Before the first run m_completo is true, so no count can
    // start under run number 0, which stands for "none".
    if (m_completo || conteggioInCorso())
        return;
    m_inAttesa = m_esecuzione;
    m_rifiutato = 0;
    // The thread gets copies of the text, values and connection name, because the members may be
    // replaced by a new run while it counts. It uses `this` only to post the answer, and the
    // destructor waits for it, so the pointer stays valid.
    QThread *t = QThread::create([this, esecuzione = m_esecuzione, sql = m_sql, params = m_params, conn = m_conn] {
        const std::optional<int64_t> n = ContaRecordChecked(sql, params, conn);
        // The thread's own connection goes with it.
        Database::closeThreadConnections();
        // Queued, so that the answer is handled in the thread the model lives on, where rows may
        // be changed and views told.
        QMetaObject::invokeMethod(
            this, [this, esecuzione, n] { conteggioDalThread(esecuzione, n); }, Qt::QueuedConnection);
    });
    m_conteggi << t;
    // Connected before start(), or a very quick count could finish unnoticed. finished() is
    // emitted just before the thread really ends, hence the wait() ahead of the delete;
    // removeOne() makes sure that a thread is deleted only by whoever takes it off the list.
    connect(t, &QThread::finished, this, [this, t] {
        if (m_conteggi.removeOne(t)) {
            t->wait();
            delete t;
        }
    });
    t->start();
}

void ModelloGriglia::conteggioDalThread(quint64 esecuzione, std::optional<int64_t> n)
{
    // If run 3 started the count and the query has since become run 4, the answer for 3 stops
    // here. m_inAttesa needs no reset: holding 3, it no longer equals the current run.
    if (esecuzione != m_esecuzione)
        return; // a count of an earlier run
    // Cleared before the signals, so that a slot asking conteggioInCorso() hears that the wait is
    // over and may start another count.
    m_inAttesa = 0;
    if (!n) {
        m_rifiutato = esecuzione;
        emit conteggioFallito();
        return;
    }
    // The rows read to their end meanwhile (scrolled on) are counted already.
    if (!m_completo)
        applicaConteggio(*n);
    emit conteggioArrivato();
}

void ModelloGriglia::applicaConteggio(int64_t n)
{
    // Must come first: once all rows exist the view can jump to a distant page, which has to be
    // read in the same order as the first.
    ordineSenzaPari();
    // Set before rows are inserted, since a view may ask canFetchMore() in answer to the
    // insertion.
    m_completo = true;
    const int tutte = int(std::min<int64_t>(n, std::numeric_limits<int>::max()));
    // Rows are announced without being read: with 200 shown and a count of 1350, rows 200 to 1349
    // are inserted and riga() reads their pages as they come into sight.
    if (tutte > m_totale) {
        beginInsertRows({}, m_totale, tutte - 1);
        m_totale = tutte;
        endInsertRows();
    } else if (tutte < m_totale) {
        // Rows deleted since the pages were read: the pages are read afresh.
        beginRemoveRows({}, tutte, m_totale - 1);
        m_totale = tutte;
        m_pagine.clear();
        m_usate.clear();
        endRemoveRows();
    }
}

bool ModelloGriglia::riesegui()
{
    // The arguments are the members themselves, taken by reference. esegui() therefore assigns
    // each to itself; emptying m_sql or m_params there before the last use of `sql` or `params`
    // would empty the arguments too.
    return esegui(m_conn, m_sql, m_params);
}

QStringList ModelloGriglia::colonne() const
{
    QStringList out = m_nomi;
    if (m_nascosta >= 0)
        out.removeAt(m_nascosta);
    return out;
}

QStringList ModelloGriglia::intestazioni() const
{
    return m_intestazioni;
}

int ModelloGriglia::indiceColonna(const QString &name) const
{
    if (name.isEmpty())
        return -1;
    // The search runs over the shown columns, so the result can go straight to valore() and
    // testo(), which allow for the hidden column themselves.
    const QStringList c = colonne();
    for (int i = 0; i < c.size(); ++i)
        if (c[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const DbValue *ModelloGriglia::riga(int r, int *colonne) const
{
    *colonne = 0;
    if (r < 0 || r >= m_totale)
        return nullptr;
    // Row 437 is on page 2, at place 37 (437 = 2 * 200 + 37).
    const int pagina = r / RighePerPagina;
    auto it = m_pagine.find(pagina);
    if (it == m_pagine.end()) {
        // A page that cannot be read shows empty rows rather than being
        // asked for again at every repaint.
        Pagina letta = leggiPagina(m_conn, m_sqlPaginata, m_params, pagina, nullptr).value_or(Pagina());
        // A failed page is stored as an empty one and takes a place in the cache like the others;
        // it is tried again only after it has been dropped or the cache emptied.
        while (m_pagine.size() >= MaxPagine && !m_usate.isEmpty())
            m_pagine.remove(m_usate.takeFirst());
        it = m_pagine.insert(pagina, std::move(letta));
    } else {
        // Taken out of its old place and appended again below, which keeps m_usate ordered from
        // the page unused for longest to the latest, with no page listed twice.
        m_usate.removeOne(pagina);
    }
    m_usate << pagina;
    const int k = r % RighePerPagina;
    // The page holds fewer rows than the count promised, or none because its read failed.
    if (k >= it->righe())
        return nullptr;
    *colonne = it->colonne;
    // Points into the cached page: to be used at once, as the next call may drop that page and a
    // new run empties the cache.
    return it->valori.constData() + qsizetype(k) * it->colonne;
}

DbValue ModelloGriglia::valore(int r, int colonna) const
{
    int n = 0;
    const DbValue *row = riga(r, &n);
    // reale() steps over the hidden column: with column 2 hidden, shown columns 0 and 1 stay as
    // they are and shown column 2 is read from position 3.
    const int c = reale(colonna);
    if (!row || colonna < 0 || c >= n)
        return {};
    return row[c];
}

QString ModelloGriglia::testo(int r, int colonna) const
{
    return testoValore(valore(r, colonna));
}

bool ModelloGriglia::rigaLetta(int r) const
{
    int n = 0;
    // Asking this reads the page if it is not in the cache, so the call may cost a query.
    return riga(r, &n) != nullptr;
}

DbValue ModelloGriglia::valoreNascosto(int r) const
{
    int n = 0;
    const DbValue *row = riga(r, &n);
    // Checked against the width of the page actually read, not only against the list of names.
    if (!row || m_nascosta < 0 || m_nascosta >= n)
        return {};
    return row[m_nascosta];
}

int ModelloGriglia::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_totale;
}

int ModelloGriglia::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_nomi.size()) - (m_nascosta >= 0 ? 1 : 0);
}

QVariant ModelloGriglia::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return testo(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        // Alignment follows the value of the single cell and not a type of the column, so one
        // column can hold cells aligned both ways.
        const DbValue v = valore(index.row(), index.column());
        if (v.isNumber())
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant ModelloGriglia::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Guards the accesses to m_intestazioni below: a section outside the shown columns gets an
    // empty caption.
    const bool colonna = orientation == Qt::Horizontal && section >= 0 && section < m_intestazioni.size();
    if (role == Qt::ToolTipRole && m_leggibili && colonna)
        return m_intestazioni[section];
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        if (!colonna)
            return QString();
        return m_leggibili ? didascaliaColonna(m_intestazioni[section]) : m_intestazioni[section];
    }
    // Rows carry no number: the vertical header gets an empty value in place of Qt's default
    // count.
    return QVariant();
}

QString didascaliaColonna(const QString &nome)
{
    // The middle group is lazy so that the optional suffix can match: "KQ01_COD_NUMERO_KQ02" gives
    // "COD_NUMERO", where a greedy group would keep "_KQ02" as well. The pattern is compiled once,
    // as headers ask for captions again and again.
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z]{2}[0-9]{2}_(.+?)(_[A-Za-z]{2}[0-9]{2})?$"));
    const QRegularExpressionMatch m = forma.match(nome);
    if (!m.hasMatch()) {
        // The tables' few columns named otherwise, and the sums the delivery
        // note's queries name in lower case.
        static const QHash<QString, QString> alias = {
            {QStringLiteral("testrob"), QStringLiteral("Numero originario")},
            {QStringLiteral("qta"), QStringLiteral("Mt. lordi")},
            {QStringLiteral("qtanet"), QStringLiteral("Mt. netti")},
            {QStringLiteral("qtanet0"), QStringLiteral("Mt. netti (1ª scelta lordi)")},
            {QStringLiteral("peso"), QStringLiteral("Peso netto")},
            {QStringLiteral("colli"), QStringLiteral("Colli")},
        };
        // Looked up in lower case, so "QTA" and "qta" get the same caption; a name not listed
        // comes back with its case untouched.
        if (const auto i = alias.constFind(nome.toLower()); i != alias.cend())
            return *i;
        return nome;
    }
    // The keys of the table below are in capitals, so a new entry must be too or it will never be
    // found. Captions are not unique (ALTEZZA_P and ALTEZZAUT both read "Altezza utile"): columns
    // are to be found by name, not by caption.
    const QString corpo = m.captured(1).toUpper();
    // The columns every grid of pieces and work orders shows, by their
    // names on the floor.
    static const QHash<QString, QString> note = {
        {QStringLiteral("COD_NUMERO"), QStringLiteral("Disposizione")},
        {QStringLiteral("NUM_PEZZA"), QStringLiteral("Pezza")},
        {QStringLiteral("COD_PROG"), QStringLiteral("Prog.")},
        {QStringLiteral("NUMPEZCLI"), QStringLiteral("Pezza cliente")},
        {QStringLiteral("DISPOCLI"), QStringLiteral("Dispo cliente")},
        {QStringLiteral("CLI_ARTIC"), QStringLiteral("Articolo cliente")},
        {QStringLiteral("MT_LORDI"), QStringLiteral("Mt. lordi")},
        {QStringLiteral("MT_NETTI"), QStringLiteral("Mt. netti")},
        {QStringLiteral("MT_CARICO"), QStringLiteral("Mt. carico")},
        {QStringLiteral("N_DIFETTI"), QStringLiteral("Num. difetti")},
        {QStringLiteral("NUM_PACKL"), QStringLiteral("Packing list")},
        {QStringLiteral("PESO_NETTO"), QStringLiteral("Peso netto")},
        {QStringLiteral("PESO_LORDO"), QStringLiteral("Peso lordo")},
        {QStringLiteral("ALTEZZA_P"), QStringLiteral("Altezza utile")},
        {QStringLiteral("ALTTOTRIL"), QStringLiteral("Altezza totale")},
        {QStringLiteral("DATA_LAV"), QStringLiteral("Data lavorazione")},
        {QStringLiteral("TEMPO_LAV"), QStringLiteral("Tempo lavorazione")},
        {QStringLiteral("PEZZETOT"), QStringLiteral("Pezze totali")},
        {QStringLiteral("CODDES"), QStringLiteral("Destinatario")},
        {QStringLiteral("DESTINATAR"), QStringLiteral("Destinatario")},
        {QStringLiteral("N_BOLLA"), QStringLiteral("Bolla")},
        {QStringLiteral("ANNO_B"), QStringLiteral("Anno bolla")},
        {QStringLiteral("DATA_B"), QStringLiteral("Data bolla")},
        {QStringLiteral("GR_MTQ"), QStringLiteral("Gr/mq")},
        {QStringLiteral("RAGSOANAG"), QStringLiteral("Ragione sociale")},
        {QStringLiteral("SOSP"), QStringLiteral("Chiusa")},
        {QStringLiteral("BONMT"), QStringLiteral("Mt. bonifico")},
        {QStringLiteral("PERCDIFMT"), QStringLiteral("% difetti/mt")},
        {QStringLiteral("NUMDIFP"), QStringLiteral("Difetti P")},
        {QStringLiteral("NUMDIFM"), QStringLiteral("Difetti M")},
        {QStringLiteral("NUMDIFG"), QStringLiteral("Difetti G")},
        {QStringLiteral("NUMDIFS"), QStringLiteral("Difetti S")},
        {QStringLiteral("NUMDIFK"), QStringLiteral("Difetti K")},
        {QStringLiteral("BONCONC"), QStringLiteral("Bonifico concordato")},
        {QStringLiteral("PERCBON"), QStringLiteral("% bonifico")},
        {QStringLiteral("PERCBONTOT"), QStringLiteral("% bonifico totale")},
        {QStringLiteral("ALTEZZADIC"), QStringLiteral("Altezza dichiarata")},
        {QStringLiteral("ALTEZZAUT"), QStringLiteral("Altezza utile")},
        {QStringLiteral("PESOMTL"), QStringLiteral("Peso/ml")},
        {QStringLiteral("PESOMTQ"), QStringLiteral("Peso/mq")},
        {QStringLiteral("MT_DICHIAR"), QStringLiteral("Mt. dichiarati")},
        {QStringLiteral("MTCOMME"), QStringLiteral("Mt. commerciali")},
        {QStringLiteral("TEMPO_PAUS"), QStringLiteral("Tempo pausa")},
        {QStringLiteral("TEMPO_NET"), QStringLiteral("Tempo netto")},
        {QStringLiteral("PEZZA_FORN"), QStringLiteral("Pezza fornitore")},
        {QStringLiteral("COLOCLI"), QStringLiteral("Colore cliente")},
        {QStringLiteral("COMPOSIZ"), QStringLiteral("Composizione")},
        {QStringLiteral("FINISSAG"), QStringLiteral("Finissaggio")},
        {QStringLiteral("INDIRDEST"), QStringLiteral("Indirizzo destinatario")},
        {QStringLiteral("D_VISITATA"), QStringLiteral("Data visita")},
        {QStringLiteral("D_EVASA"), QStringLiteral("Data evasione")},
        {QStringLiteral("NOTEZERIRAD"), QStringLiteral("Note stazione")},
        {QStringLiteral("ID"), QStringLiteral("Id")},
        {QStringLiteral("STATO"), QStringLiteral("Stato")},
        {QStringLiteral("CLIENTE"), QStringLiteral("Cliente")},
        {QStringLiteral("CLI_1"), QStringLiteral("Cliente fatturazione")},
        {QStringLiteral("TGROSSO"), QStringLiteral("Tubo grosso")},
        {QStringLiteral("SEZIONEIVA"), QStringLiteral("Sezione IVA")},
        {QStringLiteral("OPERATORE"), QStringLiteral("Operatore")},
        {QStringLiteral("FATNUM"), QStringLiteral("Num. fattura")},
        {QStringLiteral("FATDAT"), QStringLiteral("Data fattura")},
        {QStringLiteral("FATTURA"), QStringLiteral("Riga fattura")},
        {QStringLiteral("VERFAT"), QStringLiteral("Fattura forzata")},
        {QStringLiteral("DSBLOCCO"), QStringLiteral("Data sblocco")},
        {QStringLiteral("TARLOGISC"), QStringLiteral("Mov. logistica carico")},
        {QStringLiteral("TARLOGISS"), QStringLiteral("Mov. logistica scarico")},
        {QStringLiteral("LUNGORIGINALE"), QStringLiteral("Lunghezza originale")},
        {QStringLiteral("PZTESSI"), QStringLiteral("Pezza tessitura")},
        {QStringLiteral("NUMPEZZACLI2"), QStringLiteral("Pezza cliente 2")},
        {QStringLiteral("NUMPEZCLI3"), QStringLiteral("Pezza cliente 3")},
        {QStringLiteral("NUMEXP"), QStringLiteral("Num. esportazione")},
        {QStringLiteral("IMPORTSTATUS"), QStringLiteral("Stato importazione")},
        {QStringLiteral("STABILITA"), QStringLiteral("Stabilità")},
        {QStringLiteral("HOFFTC"), QStringLiteral("Hoffman tempo ciclo")},
        {QStringLiteral("HOFFTT"), QStringLiteral("Hoffman tempo totale")},
        {QStringLiteral("VERSIONE"), QStringLiteral("Salvataggi")},
        {QStringLiteral("DIFCONT"), QStringLiteral("Difetti continui")},
    };
    if (const auto i = note.constFind(corpo); i != note.cend())
        return *i;
    // Otherwise its words: "MT" and "NUM" as the mill abbreviates them.
    QStringList parole = corpo.toLower().split(u'_', Qt::SkipEmptyParts);
    // "KQ02_NUM_COLLI" is not in the table, so its words "num" and "colli" become "num." and
    // "colli", and the result is "Num. colli".
    for (QString &p : parole) {
        if (p == u"mt")
            p = QStringLiteral("mt.");
        else if (p == u"num" || p == u"n")
            p = QStringLiteral("num.");
        else if (p == u"cod")
            p = QStringLiteral("cod.");
    }
    QString t = parole.join(u' ');
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    // A body made of underscores alone leaves no words; the full name is shown rather than an
    // empty header.
    return t.isEmpty() ? nome : t;
}

} // namespace tz
