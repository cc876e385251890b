#pragma once
// The rows of one invoice draft, written into the journal of the accounting
// package ("Open" kind) while the registration walks the list of invoices
// to issue: the inspected metres (delivered at once, in stock collected and
// written when the invoice closes, or per delivery note), the processings
// of the customer's work orders, the laboratory tests, the packaging and
// the logistics service.
//
// Everything here runs inside the registration's transaction and writes
// through the journal writers; a failed step marks the transaction failed
// and returns its reason. The checks that can refuse a list (more than 500
// in-stock entries, a language without its names) are made by the
// registration before the transaction opens; the functions here repeat
// them only as a guard.
//
// Numbers of the list are read as the list shows them (Italian forms,
// "1.234,5"). In-stock quantities are rounded to 2 decimals and prices to 4,
// a half away from zero, as the display forms round them.
#include "billing/brogliaccio.h"
#include "billing/lstdispo.h"
#include "billing/parametrifattura.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace tz {

class Transaction;

// At most this many in-stock entries in one invoice.
inline constexpr int kMaxGiacenzeFattura = 500;

// Article codes of the priced rows.
namespace articoloRiga {
inline const QString Giacenza = QStringLiteral("Visita-02");
inline const QString ProveForfait = QStringLiteral("Visita-03");
inline const QString ProvaTipo = QStringLiteral("Visita-04");
inline const QString Imballo = QStringLiteral("Visita-05");
inline const QString TubiGrossi = QStringLiteral("Visita-06");
inline const QString Logistica = QStringLiteral("Visita-07");
inline const QString Consegnate = QStringLiteral("Visita-09");
inline const QString PerDdt = QStringLiteral("Visita-10");
inline const QString Lavorazione = QStringLiteral("Lavoraz");
} // namespace articoloRiga

// The list's display rounding: quantities 2 decimals, prices 4, halves away
// from zero.
Amount quantitaDaLista(Amount v);
Amount prezzoDaLista(Amount v);
// A number of a list field, in the list's display form ("1.234,5"); 0 when
// it is not a number.
Amount numeroCampo(const QString &testo);
// A price typed on the form (tests, packaging, large tubes, logistics), read
// as every typed number is: "0,90" and the keypad's "0.90" are 0.90, never
// 90; blank is 0; nullopt when the text is no number ("1.2.3", "2 euro").
std::optional<Amount> prezzoDigitato(const QString &testo);

// Fields 16..21 and 28 of a group total, in the order their rows are written,
// with the index of their code and name boxes.
struct TipoProva {
    int campo;
    int indice;
};
const std::array<TipoProva, 7> &tipiProva();

// The running state of one registration (one journal at a time).
struct ContestoFattura {
    ContestoFattura(Transaction &t, const ParametriFattura &par) : tx(t), p(par) {}
    Transaction &tx;
    const ParametriFattura &p;
    bool open = true;           // accounting-package kind "Open"
    int32_t entita = 0;
    int64_t numero = 0;         // journal being written; 0 before the first header
    int32_t cliente = 0;        // customer of the invoice being written
    QString codIva;
    Amount fattoreLordo = Amount(1);
    QString commento;           // the customer's document comment
    int32_t centro = 0, contoCentro = 0, sottocCentro = 0;

    struct Giacenza {
        QString descrizione;
        Amount qta;
        Amount prezzo;
    };
    QList<Giacenza> giacenze;
    std::array<Amount, 29> prove{}; // test counts by list field (16..21, 28)
    Amount imballi, tubiGrossi;
    // Rows made and not yet written: a journal's rows go in one batch.
    QList<RigaBrogliaccio> inAttesa;
};

// Writes the rows made so far into the current journal.
QString scriviRigheInAttesa(ContestoFattura &c);

// A text row ("2"); `articolo` is empty but for the processings' heading.
// Rows are kept in the context and written by scriviRigheInAttesa.
QString rigaDescrizione(ContestoFattura &c, const QString &testo, const QString &articolo = {});
// A priced row ("3") with the invoice's VAT code and gross factor.
QString rigaPrezzo(ContestoFattura &c, const QString &articolo, const QString &descrizione, const QString &um,
                   Amount qta, Amount netto);

// One group total: its in-stock entry, its delivered row, and its sums of
// tests and packed pieces.
QString passoTotaleGruppo(ContestoFattura &c, const RigaDispo &r);
// When an invoice closes: in-stock rows, test rows, packaging rows and the
// logistics row, in this order; the collections are emptied.
QString chiudiFattura(ContestoFattura &c);
// When an invoice opens: the customer's processing lines not invoiced yet
// (a heading and one row each); every line of their work orders is marked
// invoiced.
QString righeLavorazioni(ContestoFattura &c, int32_t sezioneSelezione);
// The two options below read the pieces marked with the invoice number, not
// the list: each journal gets those of its own customer (c.cliente), the
// customer a piece is invoiced to being its work order's customer to
// invoice, or the work order's customer when there is none. So a list of
// invoices for several customers bills each one its own metres, once.
//
// With "Unico criterio pezze evase con DDT", when the journal closes: one
// row per delivery note and price of its customer's marked pieces.
QString righePerDdt(ContestoFattura &c, int32_t numeroFattura, int32_t sezione, QDate dataFattura);
// With "Fattura per DDT\Art.", after the walk, journal by journal: the metre
// rows written again per delivery note and article of its customer's pieces.
QString ricostruisciPerDdtArticolo(ContestoFattura &c, int32_t numeroFattura, int32_t sezione, QDate dataFattura);
// Before those rows are written: the pieces marked with the invoice number
// whose customer has no journal in the list (`clienti`) would be in no
// invoice. Fails the transaction, naming them, when there are any.
QString pezzeSenzaFattura(Transaction &tx, int32_t numeroFattura, int32_t sezione, QDate dataFattura,
                          const QList<int32_t> &clienti);

} // namespace tz
