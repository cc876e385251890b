#pragma once
// The to-invoice layouts of the invoicing form, one layout built from a
// profile per variant:
//
//   ActDispoFatturare       the standard check list: per work order metres
//                           loaded, inspected, delivered, in stock, invoiced
//                           and to invoice, price, amount, pieces not yet
//                           invoiced and tests; totals per article,
//                           invoice-to customer and report;
//   ActDispoFatturareTutto  the same on every work order still to invoice,
//                           with an alert band on open work orders and on
//                           those with no piece left to invoice, a compact
//                           article footer;
//   ActDispoFattDDT         the metres with the list of delivery notes in
//                           place of the invoicing columns, no price group;
//   ActDispoFatturarePezze  one line per piece, engine sums and piece counts.
//
// Rows are grouped by customer name, invoice-to customer, article and price
// (no price group in the delivery-note variant); the query orders them so.
// Every figure is written into its field as text in the field's format and
// read back from that text: sums and formulas work on the values as
// printed.
#include "datistampefatt.h"

#include "platform/report/outputsink.h"
#include "platform/report/report.h"

#include <memory>

namespace tz::reports::billing {

enum class ModelloDaFatturare { Standard, Tutto, Ddt, Pezze };

struct ColonnaDaFatturare {
    const char *etichetta;  // caption label
    const char *caption;
    rpt::Tw sinistraEtichetta, larghezzaEtichetta;
    const char *campo;      // detail field
    const char *datoCampo;  // bound column, or nullptr when the handler writes it
    const char *formato;
    rpt::Tw sinistraCampo, larghezzaCampo;
    const char *totaleArticolo; // footer fields under the column (nullptr: none)
    rpt::Tw sinistraTotArticolo, larghezzaTotArticolo;
    const char *totaleCliFatt;
    rpt::Tw sinistraTotCliFatt, larghezzaTotCliFatt;
};

struct ProfiloDaFatturare {
    ModelloDaFatturare modello;
    const char *classe;
    const char *titolo; // the caption stored for Titolo
    rpt::Tw altezzaPageHeader, altezzaCliFatt, altezzaPrezzo, altezzaDetail, altezzaPiedePrezzo,
        altezzaPiedeArticolo, altezzaPiedeCliFatt, altezzaPiedeGenerale;
    bool gruppoPrezzo;      // the price group exists
    bool figurePerRiga;     // the detail computes metres from the pieces
    bool colonneFattura;    // invoiced, to invoice, price, amount, tests
    bool bandaAllerta;      // ShAlert on open work orders and work orders with nothing to invoice
    bool dettaglioCresce;   // the detail grows with the delivery-note list
    bool pezzeDellaQueryFattura; // NUMPEZ from the invoicing form's piece condition (else P)
    std::vector<ColonnaDaFatturare> colonne;
};

const ProfiloDaFatturare &profiloDaFatturare(ModelloDaFatturare m);
const char *classeDaFatturare(ModelloDaFatturare m);
std::optional<ModelloDaFatturare> modelloDaFatturare(const QString &classe);

class LayoutDaFatturare : public rpt::Report {
public:
    explicit LayoutDaFatturare(ModelloDaFatturare modello);
    // The boxes of the invoicing form and the look-ups; before the run.
    void imposta(const ParametriStampeFatt &parametri, ServiziStampeFatt servizi);
    const ProfiloDaFatturare &profilo() const { return m_profilo; }
    const ParametriStampeFatt &parametri() const { return m_parametri; }

private:
    void costruisciTestata();
    void costruisciGruppi();
    void costruisciPezze();
    void formatDettaglio();
    void piedeArticolo();
    void piedeCliFatt();
    void piedeGenerale();
    void decodificaCliFatt();
    void testataPagina();

    const ProfiloDaFatturare &m_profilo;
    ParametriStampeFatt m_parametri;
    ServiziStampeFatt m_servizi;

    struct Totali {
        Amount ril, scar, giac, fatt, dafatt, importo, prove, pezze;
        void azzera() { *this = Totali{}; }
    };
    Totali m_articolo, m_cliFatt;
    Amount m_generaleDaFatt, m_generaleImporto;
    ContaProve m_proveCliFatt;
    // Piece detail: pieces of the current price group and invoice-to customer.
    int m_pezzePrezzo = 0;
    int m_pezzeCliFatt = 0;
};

std::unique_ptr<LayoutDaFatturare> creaLayoutDaFatturare(const QString &classe);

// The grade the delivery-note list leaves out: the number in txtCampo(9),
// "0" when the box is empty or holds no number (so an empty box leaves out
// the pieces of grade 0 or without grade, as the list always did).
QString sceltaBolleDaFatturare(const ParametriStampeFatt &p);

// The print of the invoicing form's buttons: reads the rows of `righe`
// (the to-invoice query or the piece query), computes the figures of their
// work orders in one grouped query per batch, runs the layout and shows it.
// A date box that does not read as a date, or a query that fails, stops
// before anything is shown and gives the message back.
struct StampaDaFatturare {
    ModelloDaFatturare modello = ModelloDaFatturare::Standard;
    QueryComposta righe;
    ParametriStampeFatt parametri;
    CondizioneSql condizionePezze; // the form's current piece condition
};
rpt::RunResult stampaDaFatturare(const StampaDaFatturare &stampa, rpt::OutputSink &sink,
                                 const QString &connection = {});
// The same on rows already read (the preview's list, a wizard's rows):
// stampa.righe is not run.
rpt::RunResult stampaDaFatturare(const StampaDaFatturare &stampa, std::unique_ptr<rpt::RowSource> righe,
                                 rpt::OutputSink &sink, const QString &connection = {});

} // namespace tz::reports::billing
