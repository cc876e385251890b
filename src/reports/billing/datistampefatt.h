#pragma once
// What the to-invoice layouts are handed and the figures they print per
// work order.
//
// The layouts read a handful of the invoicing form's selection boxes while
// they format a line; the form lives in the billing area, which this one
// must not depend on, so the opener copies those boxes into
// ParametriStampeFatt. The per-line figures (inspected, delivered, invoiced
// and returned metres, pieces still to invoice) are not asked for line by
// line: the runner reads the rows first and computes the figures of all
// their work orders with one grouped query per batch of work orders
// (figureDispoFatt), then the layout looks them up. A failed query stops the
// print with its message: a figure that could not be read is never printed
// as 0.
#include "core/ricerca.h"
#include "platform/amount.h"
#include "platform/dbvalue.h"
#include "platform/report/rows.h"
#include "quality/datidispo.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>
#include <optional>

namespace tz::reports::billing {

// "Disposizioni da fatturare", with " anche se non ancora consegnate" for
// the work orders not yet delivered, " - Dettaglio Pezze" for the detail.
QString titoloDaFatturare(bool nonConsegnate, bool dettaglio);

// Whether the first test of each kind is in the inspection price, so that
// the counts of tests to invoice leave it out: `codiceCliente` is the code
// the guided customer's price list holds (the invoicing form's
// txtContab(14), empty when the list has none), `codicePrimaProva` the
// form's code for "prima prova inclusa" (txtCodPrimaProva); compared
// trimmed. An empty form code is no first test included, whatever the
// customer's box holds. The one rule of the preview, the to-invoice prints
// and the issued-invoice details.
bool primaProvaInclusa(const QString &codiceCliente, const QString &codicePrimaProva);

// The invoicing form's boxes the to-invoice layouts read (the opener copies
// them: parametriStampeFattura in the billing area). By default every box
// is clear and the first-test code is the stored one.
struct ParametriStampeFatt {
    bool chkSeleDataPez = false;
    QString txtCampo6;  // first inspection date, dd/mm/yyyy
    QString txtCampo7;  // last inspection date and delivery-note date limit
    QString txtCampo9;  // grade to leave out; empty for none
    bool chkZG = false; // only stations above 100
    bool chkOpzNonCons = false;
    QString txtCodPrimaProva = QStringLiteral("PRIMAINCLUSA");
    QString txtContab14; // the guided customer's first-test code, or empty
    QString titolo;      // empty: the layout's own caption
    QString sottotitolo; // txtCampo(8)
    bool chkConValori = false;

    // The first test of each kind left out (the guided customer has it in
    // its price).
    bool saltaPrimaProva() const { return primaProvaInclusa(txtContab14, txtCodPrimaProva); }
    // The title the opener gives: with "anche se non ancora consegnate" when
    // chkOpzNonCons is ticked; `dettaglio` adds " - Dettaglio Pezze".
    QString titoloStandard(bool dettaglio) const { return titoloDaFatturare(chkOpzNonCons, dettaglio); }
    // txtCampo(7) and txtCampo(6) as dates (invalid when they do not read).
    QDate dataFine() const;
    QDate dataInizio() const;
    // The grade of txtCampo(9) when it is a number above 0.
    std::optional<Amount> sceltaEsclusa() const;
};

// The figures of one work order over its pieces, under the piece filter P
// (inspection dates, stations, and for the standard layouts the grade).
struct FigureDispoFatt {
    Amount visitati;   // all pieces, any progressive
    Amount scaricati;  // on a delivery note dated up to txtCampo(7)
    Amount fatturati;  // carrying an invoice number
    Amount resi;       // unworked returns, progressives 8000 to 8999
    int pezzeNonFatturate = 0;     // pieces with a global number and no invoice number
    int pezzeQueryFattura = 0;     // the same, under the invoicing form's piece condition instead of P
};

// Which filter the figures take: the standard layouts leave the grade out
// of P, the delivery-note layout never does.
enum class FiltroPezzeFatt { ConScelta, SenzaScelta };

struct RichiestaFigureFatt {
    ParametriStampeFatt parametri;
    FiltroPezzeFatt filtro = FiltroPezzeFatt::ConScelta;
    // The invoicing form's current piece condition over unqualified columns
    // of KQ01_SCHEDE, KQ02_PEZZE and KQ04_PACKINGLIST (empty: none), for
    // the count of pieces still to invoice of the standard layouts.
    CondizioneSql condizionePezze;
};

struct EsitoFigureFatt {
    bool ok = false;
    QString errore;
    // By trimmed work-order number; of a work order kept under both
    // spellings, the one with the importer's blank by that number as stored.
    QHash<QString, FigureDispoFatt> figure;
};

// One grouped query per batch of work orders; work orders without pieces
// have no entry (all their figures are 0).
EsitoFigureFatt figureDispoFatt(const QString &connection, const QStringList &dispo,
                                const RichiestaFigureFatt &richiesta);

// Whether the price list of customer `cliente` (group "C") holds the test
// code `prova`: the customer's code and the test's as a row may store them,
// with the blank an older program left after them, in any letters. nullopt
// when the list cannot be read (never taken for "not held": the test would
// be billed). The invoicing form's first test and the customer invoice
// detail ask this one question.
std::optional<bool> listinoComprendeProva(const QString &connection, qint64 cliente, const QString &prova);

// The look-ups of the to-invoice and invoice-detail layouts; the program's
// come from the database (serviziStampeFattDalDatabase), tests put tables.
struct ServiziStampeFatt {
    // The figures of a work order (its number as the row keeps it); nullopt
    // stops the run.
    std::function<std::optional<FigureDispoFatt>(const QString &dispo)> figure;
    std::function<ContaProve(const QString &dispo, bool saltaPrimo)> prove;
    // Delivery notes still to invoice of a work order, "; " between them.
    std::function<QString(const QString &dispo, QDate data, const QString &scelta)> bolle;
    // The accounting package's name of a customer code; empty when none.
    // A read that fails throws (the run stops with the message), here and
    // in primaInclusa.
    std::function<QString(qint64 codice)> nomeCliente;
    // True when the customer's price list holds the first-test code.
    std::function<bool(qint64 codice)> primaInclusa;
    QString piedeStampa; // the credit line along the page
};

// What a print read ahead for all its work orders at once.
struct PrecalcoloStampeFatt {
    // Without figures read ahead a line cannot be printed: its figure
    // look-up fails and stops the run rather than print zeros.
    bool figureLette = false;
    QHash<QString, FigureDispoFatt> figure;
    // The tests, counted with the first test (index 0) and without it (1),
    // when read ahead.
    std::optional<QHash<QString, ContaProve>> prove[2];
    // The delivery notes for the one date and grade of the print.
    std::optional<QHash<QString, QString>> bolle;
};

// The program's look-ups on the connection (empty: the main one), for the
// company of the global settings. They answer from what was read ahead;
// tests not read ahead are read once per work order and choice.
ServiziStampeFatt serviziStampeFattDalDatabase(const QString &connection, PrecalcoloStampeFatt letti = {});

// The rows of a print read before the run, with the work orders they name
// (KQ01_COD_NUMERO_KQ02, trimmed, each once in order of appearance).
struct RigheStampaFatt {
    std::vector<rpt::Row> righe;
    QStringList dispo;
    QString errore; // not empty when the rows could not be read
};
RigheStampaFatt leggiRigheStampaFatt(rpt::RowSource &sorgente);
// The rows again, for the run.
std::unique_ptr<rpt::RowSource> righeInMemoriaFatt(std::vector<rpt::Row> righe);

// A figure as the layouts write it and read it back: the text in the
// field's format, and the text read as NullInValuta reads it.
QString testoFigura(Amount v, const QString &formato);
Amount valoreTesto(const QString &testo);
// The plain text of an amount: no thousands, decimal comma, at most four
// decimals, no trailing zeros ("123,45", "-3").
QString testoImportoSemplice(Amount v);
// The test counts as the layouts list them: the count followed by the tag
// of each kind above 0, in the kinds' order ("2 Lav 1 Sol ").
QString testoProve(const ContaProve &c);

} // namespace tz::reports::billing
