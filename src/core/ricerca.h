#pragma once
// The queries of the search dialogs (frmZTricerca and its variants,
// frmZTricerca2) and the state behind them, kept apart from the windows.
//
// The fixed parts of a query (column list with its FROM part, filter, order)
// come from the calling code; what the user types only ever travels as a
// bound value, with the LIKE wildcards in it escaped so that it matches
// literally. The typed condition and the caller's filter are each put in
// parentheses before they are joined, so a filter holding OR keeps its
// meaning.
#include "platform/db/connectioninfo.h"
#include "platform/db/sqltext.h"
#include "platform/dbvalue.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace tz {

// One searchable column: the column expression as the filter sees it (pRic),
// its caption in the search-field list (pRicAS) and its type (pRicTipo:
// "String", "Date", "Currency").
struct CampoRicerca {
    QString colonna;
    QString caption;
    QString tipo;
};

// The arguments of Apri of the search dialogs.
struct RichiestaRicerca {
    QString pCaption;
    QString pSelect;       // column list and FROM part (may begin with DISTINCT)
    QString pWhere;        // fixed filter; "1=1" for none; may end with GROUP BY (frmZTricerca2)
    QString pOrder;        // order list; blank for none
    int16_t pCodDitta = 0; // shown only
    QString pCampoRitorno;
    QString pModoEscl;     // "NON ESCLUSIVO" (exactly) for a dialog that does not block
    // pRic1/pRicAS1/pRicTipo1 ...: three for frmZTricerca, up to 17 for
    // frmZTricerca2; entries a caller does not need stay empty. A first
    // column "*" offers every grid column as a search field.
    QList<CampoRicerca> campi;
    QString pCampoRitorno2; // frmZTricerca only
    QString pCampoRitorno3; // frmZTricerca only, shown only
    // Values of the "?" placeholders of pWhere, in order (pSelect has none).
    Params pParametri;

    // A look-up in one table: each column shown under its caption (also its
    // alias in the query), searchable as text, ordered by the first one, with
    // no fixed filter; the chosen row gives the column captioned `ritorno`
    // (the first one when empty). `distinti` lists each row once.
    static RichiestaRicerca suTabella(const QString &caption, const QString &tabella,
                                      const QList<QPair<QString, QString>> &colonne,
                                      const QString &ritorno = {}, bool distinti = false);

    bool nonEsclusivo() const { return pModoEscl == u"NON ESCLUSIVO"; }
    bool tutteLeColonne() const { return !campi.isEmpty() && campi.first().colonna == u"*"; }
};

// A condition with its bound values.
struct CondizioneSql {
    QString sql;
    Params params;
    bool vuota() const { return sql.trimmed().isEmpty(); }
};

struct QueryComposta {
    QString sql;
    Params params;
};

// The match modes offered for text and date columns, and for amounts.
const QStringList &modiTesto();  // "Inizia con", "Termina con", "Contiene", "=AllaLettera", "=Valore"
const QStringList &modiValuta(); // "=", ">", "<"
// The modes offered for a column type: amounts ("Currency", exactly) get the comparisons.
const QStringList &modiPerTipo(const QString &tipo);

// The condition on `colonna` for what the user typed under the match mode,
// the text always a bound value. Under "Inizia con", "Termina con" and
// "Contiene" the % and _ typed are LIKE's wildcards (any run of characters,
// any one character); a "\" is itself. The text is trimmed except for
// "=Valore" and the comparisons. nullopt when
// the mode is none of the known ones (the previous condition then stays) or
// the text is not a value of the column's type (a number for "Currency" and
// the comparisons, a date for "Date"). Numbers are read as every typed number
// (regional::readTypedAmount: "12.5" is 12.5, "1.000,5" is 1000.5).
// "=AllaLettera" and "=Valore" on a column not typed "Currency" or "Date"
// compare a text value with the text itself, without regard to the case of
// any letter, and any other value with the typed value as the column's type
// takes it: "0012" finds the code "0012", not 12.
// A text holding the character U+0000 (pasted, never typed) is refused in
// every mode, `errore` then saying so: the engines cannot compare it (SQLite
// takes the text as ending there, PostgreSQL refuses the statement).
std::optional<CondizioneSql> condizioneRicerca(const QString &colonna, const QString &tipo,
                                               const QString &modo, const QString &testo, Engine engine,
                                               QString *errore = nullptr);
// The message of a search text holding U+0000.
extern const QString kRicercaCarattereNullo;

// SELECT pSelect WHERE (condition) AND (filter) [GROUP BY ... of the filter]
// [ORDER BY order]. A blank filter counts as no filter; a GROUP BY (and what
// follows it) at the end of the filter stays after the WHERE clause.
QueryComposta componiQuery(const QString &select, const QString &where, const Params &whereParams,
                           const CondizioneSql &condizione, const QString &order);

// A name written as an SQL identifier (double quotes, inner quotes doubled).
QString identificatoreSql(const QString &name);

// Words of an SQL text at the top level, to find its clauses.
using ParolaSql = SqlWord;
inline QList<SqlWord> paroleAltoLivello(const QString &sql) { return sqlTopLevelWords(sql); }

// What a search dialog keeps between its commands: the parts of the query,
// the typed condition and the searchable columns.
class StatoRicerca {
public:
    // `slotCampi`: 3 for frmZTricerca, 17 for frmZTricerca2.
    explicit StatoRicerca(int slotCampi = 3) : m_slot(slotCampi) {}

    // Apri: keeps the query parts, empties the condition and fills the
    // searchable-column table (left as it was when the first column is "*").
    void imposta(const RichiestaRicerca &r);
    // The search fields offered (captions not blank, in argument order) and
    // their types; in the all-columns mode the grid's column captions,
    // typeless, searched under the names the database gives them.
    void offriCampi(const QStringList &intestazioniGriglia, const QStringList &nomiGriglia = {});
    const QStringList &campiOfferti() const { return m_offerti; }
    const QStringList &tipiOfferti() const { return m_tipi; }
    QString tipoOfferto(int index) const;

    // The condition for a search on the field with that caption (the last
    // slot with an equal caption, exactly); in the all-columns mode a grid
    // column of that name. nullopt when there is no such field or the text
    // does not fit (see condizioneRicerca, whose `errore` it passes on).
    std::optional<CondizioneSql> condizionePer(const QString &caption, const QString &modo,
                                               const QString &testo, Engine engine,
                                               QString *errore = nullptr) const;

    const CondizioneSql &condizione() const { return m_condizione; }
    void setCondizione(const CondizioneSql &c) { m_condizione = c; }
    void pulisci() { m_condizione = {}; }
    const QString &ordine() const { return m_ordine; }
    void setOrdine(const QString &o) { m_ordine = o; }
    // The order by the grid column at that place (0-based), by its position:
    // a caption need not be a valid SQL name. Empty cells first on both
    // engines, as SQLite gives them.
    void ordinaPerColonna(int colonna) { m_ordine = QString::number(colonna + 1) + QStringLiteral(" NULLS FIRST"); }

    QueryComposta query() const;
    const QList<CampoRicerca> &campi() const { return m_campi; }
    bool tutteLeColonne() const { return m_tutte; }

private:
    int m_slot;
    QString m_select, m_where, m_ordine;
    Params m_whereParams;
    CondizioneSql m_condizione;
    QList<CampoRicerca> m_campi;
    QStringList m_offerti, m_tipi, m_nomiGriglia;
    bool m_tutte = false;
};

// The destination address that frmZTricercaINDI hands to the delivery-note
// form when a row is chosen: the columns "riga1" .. "riga4", "cap", "citta",
// "nazione" of the row, trimmed, Null as the empty text.
struct IndirizzoDestinazione {
    QString riga1, riga2, riga3, riga4, cap, citta, nazione;
    bool operator==(const IndirizzoDestinazione &) const = default;
};
using ScriviIndirizzoFn = std::function<void(const IndirizzoDestinazione &)>;

// The search dialogs, for the seam that lets tests (and code under test)
// answer them without a window.
enum class DialogoRicerca { frmZTricerca, frmZTricercaGrande, frmZTricercaINDI, frmZTricerca2 };
// The chosen value, as Apri returns it. The hook may give the answers a
// dialog would give (risposteRicerca(): the second return column, the rows
// chosen) for the run it answers; for frmZTricercaINDI it gets the opener's
// address writer (empty for the others).
using MostraRicercaFn =
    std::function<QString(DialogoRicerca, const RichiestaRicerca &, const ScriviIndirizzoFn &)>;
// Installs the hook; an empty function restores the dialogs. Each call of
// the hook is a run of its own: the answers of the run before are forgotten
// first.
void impostaMostraRicerca(MostraRicercaFn fn);
const MostraRicercaFn &mostraRicercaHook();

// What a search dialog run hands back besides Apri's value, read by the
// forms after Apri. One owner keeps it: every run (a window loading its
// request, or a call of the hook) starts by forgetting the answers of the
// run before and then fills what its command gives, so an answer never
// outlives the run that gave it and one dialog (or test) never reads
// another's.
class RisposteRicerca {
public:
    // Rows chosen together: slots 1 to PostiScelti hold their values.
    static constexpr int32_t PostiScelti = 499;

    // A run starts: no second return column, no rows chosen.
    void inizia();
    // Command 0 of frmZTricerca: the second return column of the chosen row.
    void setRitorno2(const QString &valore) { m_ritorno2 = valore; }
    // Command 2 of frmZTricerca2: the rows chosen, in order; every one is
    // counted, the first PostiScelti are kept.
    void setScelti(const QStringList &valori);

    const QString &ritorno2() const { return m_ritorno2; }
    // 501 entries; slot 0 and the slots beyond the count are empty.
    const QStringList &scelti() const { return m_scelti; }
    int32_t numScelti() const { return m_numScelti; }

private:
    QString m_ritorno2;
    QStringList m_scelti = QStringList(PostiScelti + 2);
    int32_t m_numScelti = 0;
};
RisposteRicerca &risposteRicerca();

// The names the forms read after Apri.
// The second return column of the row chosen with command 0 (frmZTricerca).
inline const QString &RitornoRicerca2() { return risposteRicerca().ritorno2(); }
// Rows chosen together with command 2 of frmZTricerca2: slots 1 to 499 hold
// their values; NumSceltiRicerca counts every chosen row, also beyond 499.
inline const QStringList &SceltiRicerca() { return risposteRicerca().scelti(); }
inline int32_t NumSceltiRicerca() { return risposteRicerca().numScelti(); }

} // namespace tz
