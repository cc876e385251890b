#pragma once
// Customer payment due dates as the accounting package keeps them, with the
// mill's payment note of each one (a note beginning with "PAGATO" marks it
// paid), their total, and the save of a note. No window here.
#include "core/ricerca.h"
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace tz {

class Dialect;

enum class StatoScadenze { Tutte = 0, Aperte = 1, Chiuse = 2 };
enum class OrdineScadenze { Cliente = 0, Scadenza = 1, NumDocumento = 2 };

struct FiltroScadenze {
    int ditta = 0;
    QString daCliente = QStringLiteral("0");
    QString aCliente = QStringLiteral("9999999");
    QDate daData = QDate(2000, 1, 1);
    QDate aData = QDate::currentDate();
    StatoScadenze stato = StatoScadenze::Aperte;
    OrdineScadenze ordine = OrdineScadenze::Cliente;
};

struct QueryScadenze {
    QString sql;
    Params params;
};

// The leading number of a text; 0 when it has none.
long long valoreNumericoScadenze(const QString &testo);

// The list (every column of the due date, name, note, terms), in the chosen
// order; for the print the order always starts with the customer name, each
// way of writing a name apart (the print heads and totals it as written).
QueryScadenze queryScadenze(const Dialect &d, const FiltroScadenze &f, bool perStampa = false);
// The sum of the amounts over the same rows, exact; 0 when there are none.
// `senzaImporti`, when given, tells rows none of which holds an amount: their
// total is none, not 0 as if summed.
std::optional<Amount> totaleScadenze(const QString &conn, const FiltroScadenze &f, bool *senzaImporti = nullptr);
// An amount of the list, or its total: "##,##0.00" with Italian separators,
// a half cent away from zero as the printed list rounds it.
QString formatoTotaleScadenze(Amount totale);

// Company, registration, accounting line and the two progressives.
using ChiaveScadenza = std::array<long long, 5>;

// The note of a due date, trimmed; std::nullopt when it has no note row,
// or when it cannot be read, and then `errore` says why (it stays empty
// for no row).
std::optional<QString> leggiNotaScadenza(const QString &conn, const ChiaveScadenza &k, QString *errore = nullptr);

// "PAGATO il dd/mm/yyyy".
QString notaPagato(QDate giorno);

struct EsitoNota {
    bool ok = false;
    QString errore;
    // Refused because another workstation changed the note after `letta`:
    // the note stored now (a second save over it then replaces it knowingly).
    std::optional<QString> notaAltrove;
};
// Writes the trimmed note: a new row with its key the first time, the note
// only afterwards. A note longer than the column is refused before anything
// is written; the read and the write are one transaction. `letta` is the note
// the user started from (empty when there was none): when the stored note
// differs from it, and from the one to write, another workstation wrote in
// the meantime and nothing is written, so its note is not lost unseen.
EsitoNota salvaNotaScadenza(const QString &conn, const ChiaveScadenza &k, const QString &nota,
                            const QString &letta);

// The name of the company's customer whose code is the trimmed text as a
// whole number; empty when there is none or the text is not a number.
// std::nullopt when the look-up failed.
std::optional<QString> nomeClienteScadenze(const QString &conn, int ditta, const QString &testo);

// The year whose documents and invoiced pieces the note dialog lists: that
// of the document date ("dd/mm/yyyy"), 1900 when the text is not a date.
int annoDocumentoScadenza(const QString &dataDoc);

// The note dialog's two lists, for the search dialog used as a viewer: the
// rows of every document header of the accounting package with that number
// in that year, and the mill's pieces (with their work order) invoiced with
// that number in that year. Number and year are bound values.
RichiestaRicerca richiestaRigheDocumento(int ditta, const QString &numeroDoc, const QString &dataDoc);
RichiestaRicerca richiestaPezzeFatturate(int ditta, const QString &numeroDoc, const QString &dataDoc);

} // namespace tz
