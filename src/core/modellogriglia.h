#pragma once
// The rows of a query for the grids of the search and grid dialogs.
//
// The row count comes from the database (a COUNT over the query) and the
// rows are read page by page as the view asks for them, each page a query of
// its own that runs to its end. So a query over a hundred thousand rows opens
// at once, and no statement stays open while the dialog waits for the user
// (an open read would hold back other workstations' writes on SQLite).
// Pages are read with LIMIT / OFFSET over the same query: a query without an
// ORDER BY is paged in the order the database gives, which it keeps for the
// same query on unchanged data; an ORDER BY gets every column after its own
// keys (empty cells first on both engines), so that rows tied on them keep
// one order from page to page.
//
// With the count put off (setConteggioDifferito), a run reads the first page
// only: the rows grow a page at a time as the view asks for more
// (canFetchMore / fetchMore), or all at once when the caller asks for the
// count (completaConteggio). A selection over every piece then shows its
// first page as fast as a bare paged read, and the count follows.
//
// The count can also be read in the background (contaInDisparte): a thread
// of its own, on a connection of its own, counts the query while the screen
// stays free; the count arrives as an event of the thread the model lives
// on and makes every row the model's (conteggioArrivato). A count of an
// earlier run (the query run again, a new filter) is thrown away when it
// arrives; the model waits for the counts still running when it goes.
#include "platform/dbvalue.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>

class QThread;

namespace tz {

// The caption a clerk reads for a column named as the tables name them:
// "KQ02_MT_LORDI" is "Mt. lordi", "KQ01_COD_NUMERO_KQ02" "Disposizione".
// A name of the house's form (two letters, two digits, "_") loses its
// table prefix and the suffix of the table it points to, and its words are
// spelled out; the work order's `testrob` is "Numero originario"; an alias
// the query gave ("AS Cliente") stays as it is.
QString didascaliaColonna(const QString &nome);

// What the grid and search dialogs say when their list cannot be read: an
// empty grid would read as a list without rows.
extern const QString kElencoNonDisponibile;

class ModelloGriglia : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelloGriglia(QObject *parent = nullptr);
    ~ModelloGriglia() override;

    // Runs the query on the connection: reads its columns and first page and
    // counts its rows (unless the count is put off). False when the database
    // rejects it; the model then keeps the rows it showed before.
    bool esegui(const QString &connection, const QString &sql, const Params &params = {});
    // Whether the next runs leave the count for later: rowCount() is then
    // the rows read so far until completaConteggio() or the last page.
    void setConteggioDifferito(bool differito) { m_differito = differito; }
    // Whether rowCount() is every row of the query.
    bool conteggioCompleto() const { return m_completo; }
    // Counts the query's rows now (when still unknown) and makes them all
    // rows of the model; false, the rows kept, when the database refuses.
    bool completaConteggio();
    // Starts the count of the rows of this run in the background; nothing
    // when the count is already known. Its answer comes later as
    // conteggioArrivato (or conteggioFallito, the rows kept); the rows the
    // view reads meanwhile are those read so far.
    void contaInDisparte();
    // Whether a background count of this run is still awaited.
    bool conteggioInCorso() const { return m_inAttesa == m_esecuzione && m_inAttesa != 0; }
    // Whether the database refused the background count of this run.
    bool conteggioRifiutato() const { return m_rifiutato == m_esecuzione && m_rifiutato != 0; }
    // Runs the last query again (after a change to the data).
    bool riesegui();

    // Whether the header shows didascaliaColonna() of each column (the
    // column's own name then in its tooltip) instead of the name itself.
    // The names stay what colonne() and intestazioni() give.
    void setDidascalieLeggibili(bool si) { m_leggibili = si; }

    // A column the grid does not show (a row identity read with the rows).
    void setColonnaNascosta(const QString &name) { m_nomeNascosta = name; }

    // The query's rows; with the count put off, the rows known so far.
    int totale() const { return m_totale; }
    QStringList colonne() const; // the shown columns, as the query names them
    // The captions of the shown columns: the names as the query text or the
    // schema registry spells them (PostgreSQL gives unquoted names in lower
    // case; the grid shows "Codice" for "AS Codice").
    QStringList intestazioni() const;
    // Shown column of that name, without regard to case; -1 when none.
    int indiceColonna(const QString &name) const;
    DbValue valore(int riga, int colonna) const;
    QString testo(int riga, int colonna) const;
    // Whether the row could be read: false when its page was refused, or no
    // longer holds it (rows taken away since the count). Such a row shows
    // empty cells, which are no values of it.
    bool rigaLetta(int riga) const;
    // The hidden column's value of a row (Null without one).
    DbValue valoreNascosto(int riga) const;
    bool haColonnaNascosta() const { return m_nascosta >= 0; }

    const QString &sql() const { return m_sql; }
    const Params &params() const { return m_params; }
    const QString &connessione() const { return m_conn; }

    // The text a grid cell shows: texts as stored (blanks kept), numbers and
    // dates as the regional settings write them, Null as nothing.
    static QString testoValore(const DbValue &v);
    // The query with a page's LIMIT / OFFSET placeholders after it.
    static QString sqlPagina(const QString &sql);
    // A query ending with ORDER BY with the positions of all its columns
    // added as further keys; any other query as it is.
    static QString conSpareggio(const QString &sql, int colonne);

    static constexpr int RighePerPagina = 200;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // The background count of the current run has come: rowCount() is now
    // every row of the query.
    void conteggioArrivato();
    // The database refused the background count; the rows stay as they were.
    void conteggioFallito();

private:
    // A page's values row after row, `colonne` to a row: one block for the
    // page rather than a list for each row.
    struct Pagina {
        QList<DbValue> valori;
        int colonne = 0;
        int righe() const { return colonne > 0 ? int(valori.size() / colonne) : 0; }
    };
    // The values of row `r`, `*colonne` of them (the page's width); null
    // when the row is not there.
    const DbValue *riga(int r, int *colonne) const;
    // Reads a page of the paged text (sqlPagina) with the query's values.
    std::optional<Pagina> leggiPagina(const QString &conn, const QString &paginata, const Params &params,
                                      int pagina, QStringList *nomi) const;
    void ordineSenzaPari();
    void applicaConteggio(int64_t n);
    void conteggioDalThread(quint64 esecuzione, std::optional<int64_t> n);
    int reale(int colonna) const { return colonna >= m_nascosta && m_nascosta >= 0 ? colonna + 1 : colonna; }

    QString m_conn, m_sql;
    QString m_sqlPagine; // the query the pages are read from
    QString m_sqlPaginata; // the same with the page's LIMIT / OFFSET (sqlPagina)
    Params m_params;
    QStringList m_nomi; // every column, hidden one included
    QStringList m_intestazioni;
    int m_nascosta = -1;
    QString m_nomeNascosta;
    int m_totale = 0;
    bool m_differito = false;
    bool m_leggibili = false;
    bool m_completo = true;
    bool m_spareggioDaFare = false; // the tie-break order waits for the second page
    quint64 m_esecuzione = 0; // runs so far; a count belongs to one of them
    quint64 m_inAttesa = 0;   // the run whose background count is awaited
    quint64 m_rifiutato = 0;  // the run whose background count the database refused
    QList<QThread *> m_conteggi; // background counts still running
    mutable QHash<int, Pagina> m_pagine;
    mutable QList<int> m_usate; // pages by last use, oldest first
};

} // namespace tz
