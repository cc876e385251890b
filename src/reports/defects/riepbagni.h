#pragma once
// The dye-bath summary "RIEPILOGO BAGNI" of the selected work orders:
// customer by customer, for each article, design and colour the work-order
// data, then for each grade the gross metres of each dye lot and of each
// group of pieces inside it (the grouping chosen on the print form, column
// MyDiv), the grade's metres and pieces, and at the end of the customer the
// received, found and requested metres, their difference, the share of the
// found metres that are not first grade, the stability values and the
// notes. No piece lines. Beside the print, the same bands can fill one
// workbook per colour ("XLS7", riepbagni_foglio.h).
//
// Two profiles of one layout:
// - Standard (`actListaRiepilogoBagni`): one customer block per customer;
//   the opener writes the language, the filter text and the typed captions
//   into the layout; the copy is English with "ingl." or for a customer
//   whose second language is 1.
// - Talima (`actListaRiepilogoBagniTalima`): one block per customer order
//   (KQ01_ORDINE); the colour header shows the order reference; each block
//   header reads the language and the typed captions from the print form
//   itself; the copy is always Italian, without the delivery date and the
//   principal in its header, and a grouping row is written once its band
//   is printed, without the bobbin references.
//
// The share: 100 x (found - first-grade metres) / found of the block, with
// the first-grade metres of that block alone (its own grade-1 groups, every
// colour of it), "0" when nothing was found. A total over pieces none of
// which was measured (no gross metres stored) prints nothing, and neither
// do the difference and the share of a block so found. A grade's piece
// count counts pieces: the row of a work order without pieces is none.
//
// The received and requested metres: those of the block's own work orders,
// each counted once, as the rows hold them; the difference is found minus
// received. Where no work order of the block holds a figure it stays empty,
// and so does the difference, rather than print 0,00 and a difference of
// all found metres. Rows without the received column keep the figure the
// opener wrote into the field.
#include "riepbagni_foglio.h"
#include "riepilogo_cornice.h"

#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QSet>

namespace tz::reports::defects {

enum class ProfiloBagni { Standard, Talima };

// What the summary reads of the print form that runs it.
struct OpzioniBagni {
    bool copiaFoglio = false; // chkXLS "XLS7"
    QString nomeFile;         // txtNomeFileXls7: the base name of the copies
    bool inglese = false;     // chkIngl "ingl." of the work-order print form
    bool sceltaZero = false;  // chkPrimetta "scelta 0": grades 1 to 3 shown one lower
    // Read by the Talima profile at each block header.
    QString lingua = QStringLiteral("1");           // txtLingua
    QString tipoControllo = QStringLiteral("standard"); // txtCampo(49)
    QString mano = QStringLiteral("OK");            // txtCampo(50)
    QString dispoC;                                 // txtCampo(51)
    QString stabilita;                              // txtCampo(55)
    QString trama;                                  // txtCampo(56)
    QString catena;                                 // txtCampo(57)
    // The data source's FROM clause and selection (without WHERE), its
    // values bound: the bobbin references of the copy are read on it.
    QString origine;
    QString condizione;
    Params parametri;
};

class ActListaRiepilogoBagni : public Riepilogo {
public:
    explicit ActListaRiepilogoBagni(ProfiloBagni profilo = ProfiloBagni::Standard);

    ProfiloBagni profilo() const { return m_profilo; }
    OpzioniBagni opzioni;

    // Grade text as the summary shows it: with "scelta 0", grades 1, 2, 3
    // become 0, 1, 2; anything else as it stands.
    static QString sceltaMostrata(const QString &scelta, bool sceltaZero);
    // "0" when found is 0, else 100 x (found - first grade) / found as
    // "##,##0.00" and " %".
    static QString percentualeNonPrima(Amount trovati, Amount prima);

    // What the copy could not do, told after the run.
    QStringList avvisiFoglio() const { return m_copia.avvisi(); }

private:
    int lingua() const;
    void nuovoColore();

    ProfiloBagni m_profilo;
    int m_pezzi = 0;
    Amount m_primaBlocco;  // grade-1 metres of the current customer block
    // A figure of the block's own work orders, each counted once.
    struct MetriDispo {
        bool colonna = false; // the rows carry it (the print form's data source always does)
        bool letti = false;   // some work order of the block holds a figure
        Amount somma;
        void aggiungi(const DbValue &v);
        // "##,##0.00", empty when no work order holds a figure.
        QString testo() const;
    };
    MetriDispo m_ricevutiBlocco; // KQ01_MT_CARICO
    MetriDispo m_richiestiBlocco; // KQ01_MT_SCARICO
    QSet<QString> m_dispoBlocco;
    CopiaBagni m_copia;
};

class ActListaRiepilogoBagniTalima : public ActListaRiepilogoBagni {
public:
    ActListaRiepilogoBagniTalima() : ActListaRiepilogoBagni(ProfiloBagni::Talima) {}
};

// Both profiles by class name in the form registry.
void registerRiepilogoBagni();

} // namespace tz::reports::defects
