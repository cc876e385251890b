#pragma once
// "Gestione lavorazioni da fatturare": the processing rows of the work
// orders with their catalogue description, filtered by customer, work
// order, date, state of the work order and invoiced flag; the invoiced flag
// of one row forced either way; the list exported for a spreadsheet.
#include "pieces/strumenticsv.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace tz {
class Dialect;
}

namespace tz::lab {

struct FiltroDaFatturare {
    QString daCliente = QStringLiteral("0"), aCliente = QStringLiteral("9999999");
    QString daDispo = QStringLiteral("00000000"), aDispo = QStringLiteral("ZZZZZZZZ");
    QString daData = QStringLiteral("01/01/2000"), aData;
    QString finoAl; // limit date of the "Spedite" and "visitata" options
    bool escludiDuplicati = true;
    bool soloDaFatturare = true;
    // 0 all, 1 open, 2 dispatched by the limit, 3 inspected by the limit, 4 open or closed.
    int stato = 3;
    // 0 customer, 1 work order, 2 work-order date.
    int ordine = 0;

    // The filters of a fresh form: up to today, limit the last day of the previous month.
    static FiltroDaFatturare iniziale(QDate oggi);
};

// The captions of the list's columns, in order (also the export's header).
const QStringList &colonneDaFatturare();

// The list's query. A date box that holds no date counts as 1 January 1900,
// a customer box not starting with a number as 0. std::nullopt with
// `errore` when option 2 or 3 is chosen and the limit date is no date.
std::optional<SqlSelezione> sqlDaFatturare(const Dialect &d, const FiltroDaFatturare &f, QString *errore);

// One processing row, as the "Forza stato" command finds it: `dispo` its
// work order as the list read it (with the one blank after it an importer
// leaves, when so stored), which tells a work order kept under both
// spellings from the other.
struct ChiaveLavorazione {
    QString dispo, progressivo, codice;
};

class LavorazioniDaFatturare {
public:
    explicit LavorazioniDaFatturare(QString connessione);

    // The list; std::nullopt when it could not be read (message shown).
    std::optional<GrigliaDati> elenco(const FiltroDaFatturare &f);
    // "Forza stato": asks whether to mark the row invoiced (its flag is not
    // "X") or to invoice again; false when nothing was written (blank work
    // order, No, or a refused write with its message).
    bool forzaStato(const ChiaveLavorazione &k, const QString &fatturata);

private:
    QString m_conn;
};

} // namespace tz::lab
