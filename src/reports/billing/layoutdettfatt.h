#pragma once
// The detail of an issued invoice (print code "DETFA" of the work-order
// print forms), one layout built from a profile per variant:
//
//   ActDispoDettFatt          portrait, one line per work order: metres,
//                             price per metre, pieces, amount;
//   ActDispoDettFattOrizz     landscape, one line per work order and
//                             delivery note, with the note, a test amount
//                             and a packaging amount;
//   ActDispoDettFattDDTOrizz  landscape, grouped by delivery note first (the
//                             goods still in stock when invoiced under one
//                             heading), with amount totals per article,
//                             note and invoice;
//   ...P                      the three customer variants: no prices, the
//                             customer's own references on every line and a
//                             title naming the invoice; the per-note one
//                             lists each work order's tests once.
//
// Rows: one per invoiced piece (queryDETFA). Groups: invoice, article (or
// ordering party), work order; the metre sums are the engine's. Captions are
// translated by the language index of the print form each time their
// section is formatted.
#include "datistampefatt.h"

#include "platform/report/outputsink.h"
#include "platform/report/report.h"

#include <QSet>
#include <memory>
#include <optional>

namespace tz::reports::billing {

enum class ModelloDettFatt { Verticale, VerticaleP, Orizzontale, OrizzontaleP, DdtOrizzontale, DdtOrizzontaleP };

// What StampaDETFA takes from the print form (work-order print form or its
// reduced twin): the grouping and format options, the language, the price
// box and the two rates; plus the first-test pair of the invoicing form and
// the two settings the choice and the header read.
struct OpzioniDETFA {
    int raggruppamento = 0; // optDettFattTR: 0 article, 1 ordering party, 2 delivery note
    int formato = 0;        // optDettFattForm: 0 "Verticale compatto", 1 "Orizzontale dettagliato"
    QString lingua = QStringLiteral("1"); // txtLingua
    bool prezzo = false;                  // chkPrz
    QString tariffaTest = QStringLiteral("13,00");    // txtCampo(42)
    QString tariffaImballo = QStringLiteral("0,90");  // txtCampo(43)
    // The invoicing form's pair; its stored defaults when it is not open.
    QString txtContab14;
    QString txtCodPrimaProva = QStringLiteral("PRIMAINCLUSA");
    QString dorva; // zerirad.ini [Varie] Dorva
    bool noAna = false; // TarnoZT.ini [Varie] NoAna = "S"
    // The settings file that stands but could not be read, empty when both
    // read: its keys are not known, and StampaDETFA prints nothing (the
    // models would print the prices the customer's variant leaves out).
    QString impostazioniIlleggibili;

    int indiceLingua() const;
    // "KQ01_ARTICOLO" or "FORNP".
    QString campoRaggruppamento() const;
};

// The layout StampaDETFA runs for the options: grouping by delivery note,
// the per-note layout; else portrait or landscape; the customer variants
// when Dorva is exactly "P" (never the landscape one).
ModelloDettFatt sceltaLayoutDETFA(const OpzioniDETFA &o);

// The rows of "DETFA": the pieces of one invoice (number, year of its date
// and, when above 0, the work orders' VAT section; the three values read
// as numbers from the print form's boxes), with their work order and packing
// list and the computed ARTDISVAR, FORNP, MyBollaNum and NumeroDDT (the
// note's number as the note has it: "12" for a list keeping "012"), ordered
// for the grouping and format chosen.
struct CriteriDETFA {
    QString numero;     // txtCampo(36)
    QString anno;       // txtCampo(37)
    QString sezioneIva; // txtCampo(107); the reduced form has none
    int raggruppamento = 0;
    int formato = 0;
};
QueryComposta queryDETFA(const CriteriDETFA &c, Engine engine);

struct ProfiloDettFatt {
    ModelloDettFatt modello;
    const char *classe;
    bool orizzontale;
    bool perBolla;      // grouped by delivery note first (MyBollaNum)
    bool bollaPerRiga;  // a line per work order and delivery note (KQ04_N_BOLLA group)
    bool cliente;       // customer variant: title, references, no prices
    bool raggruppamentoDalChiamante; // the opener sets the article / ordering-party field
};
const ProfiloDettFatt &profiloDettFatt(ModelloDettFatt m);
std::optional<ModelloDettFatt> modelloDettFatt(const QString &classe);

class LayoutDettFatt : public rpt::Report {
public:
    explicit LayoutDettFatt(ModelloDettFatt modello);
    // What StampaDETFA sets: grouping field, language, amount visibility,
    // the test and packaging headings; and the look-ups.
    void imposta(const OpzioniDETFA &opzioni, ServiziStampeFatt servizi);
    const ProfiloDettFatt &profilo() const { return m_profilo; }
    // The work orders whose tests were listed (per-note customer variant).
    QString elencoDispo() const { return m_eleDispo; }

private:
    void costruisci();
    int lingua() const;
    void traduci(std::initializer_list<const char *> etichette);
    void adattaIntestazioni();
    void testataFattura();
    void rigaDispo();
    void testataBolla();
    void colonnaProve();

    const ProfiloDettFatt &m_profilo;
    OpzioniDETFA m_opzioni;
    ServiziStampeFatt m_servizi;
    long m_pezze = 0;
    QDateTime m_dataFattura;
    // Amounts of the lines so far; none while no line had metres to price.
    std::optional<Amount> m_totA, m_totB, m_totF;
    QString m_eleDispo = QStringLiteral("XXXXXXXXXX");
    QSet<QString> m_dispoConProve; // work orders whose tests are listed, as stored
};

std::unique_ptr<LayoutDettFatt> creaLayoutDettFatt(const QString &classe);

// The print of "DETFA": a new layout of the chosen kind on the query, set
// up from the options, shown in the preview; the run's result back.
rpt::RunResult StampaDETFA(const QueryComposta &query, const OpzioniDETFA &opzioni, rpt::OutputSink &sink,
                           const QString &connection = {});

} // namespace tz::reports::billing
