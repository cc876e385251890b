#pragma once
// The laboratory test sheets. Every sheet (actSchedaProvaTEST1 to TEST18)
// is one frame - the division's header and logo, the sample's
// identification with its two barcodes, the title and the norm line, the
// notes, the two disclaimers, the English switch - around a result block of
// its own. The frame is SchedaProva; each sheet derives from it, adds its
// block's controls to the detail (below the norm line, above the notes)
// and fills them from the result form's boxes in riempi().
//
// A sheet never runs alone: a "Stampa" button of the result form creates a
// fresh instance (by class name through the form registry's layouts),
// points it at the test's row, fills it and previews it. While it runs the
// sheet reads back the norm label and the current tab's "Inglese" box
// through ModuloRisultati.
#include "platform/report/report.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

namespace tz::lab {

// The result form's boxes as they stand when a sheet is filled: the
// opener's snapshot, so a sheet depends on no widget.
struct ValoriModulo {
    int tab = -1;                  // the tab whose "Stampa" was pressed (tabs 5 and 10 share a sheet)
    QHash<int, QString> txtCampo;  // txtcampo(i), as typed
    QHash<QString, QString> testi; // other controls by name: "lblTIPO", "tipoprova", "tipolav", "TIPOSUD",
                                   // "cmbSenso0", "cmbSenso1", "cmbSensol0", "cmbSensol1", rich text "rt1"
    QSet<QString> spuntati;        // names of the ticked check boxes ("chkautoindu", "chautoindu2", "lava1")
    QString note;                  // the tab's note box
    bool lanaSuRigaSeta = false;   // tab 5: box 29 stands on box 71's row (the water layout)

    QString campo(int i) const { return txtCampo.value(i); }
    QString testo(const QString &nome) const { return testi.value(nome); }
    bool spuntato(const QString &nome) const { return spuntati.contains(nome); }
};

// What a running sheet reads of the result form.
class ModuloRisultati {
public:
    virtual ~ModuloRisultati() = default;
    virtual QString norma() const = 0; // the caption of the label tnorma
    virtual bool inglese() const = 0;  // the "Inglese" box of the current tab
};

// Where a sheet's norm line comes from.
enum class FonteNorma { Modulo, Layout, Nessuna };

// The frame's differences between the eighteen sheets (twips).
struct ProfiloScheda {
    QString classe;          // "actSchedaProvaTEST15"
    QString titolo;          // the title in the layout (may be empty: set by the opener)
    QString titoloInglese;   // empty: the block sets its own English title
    QString nomeTitolo = QStringLiteral("Field12"); // the title field's name
    rpt::Tw topTitolo = 1984;
    FonteNorma norma = FonteNorma::Modulo;
    QString testoNorma;      // FonteNorma::Layout
    rpt::Tw topNorma = 2268;
    rpt::Tw leftNorma = 142;
    rpt::Tw topNote = 11906; // Line5
    rpt::Tw altezzaNote = 1701;
    rpt::Tw altezzaDettaglio = 14025;
    rpt::Tw altezzaPiede = 975;
    bool inglese = true;     // false: no English switch at all (the free-text sheet)
};

// The two barcodes' text: "*", the order number, the progressive on two
// digits (none from 100 up), "*"; both trimmed, the progressive read as a
// whole number.
QString testoBarcodeScheda(const QString &numeroOrdine, const QString &progressivo);

class SchedaProva : public rpt::Report {
public:
    explicit SchedaProva(const ProfiloScheda &profilo);
    ~SchedaProva() override;

    const ProfiloScheda &profilo() const { return m_profilo; }

    // The data control's source: the test and its laboratory order, both
    // values bound (order number trimmed as text, progressive as a number).
    // A run that finds no such test fails (RunResult::error names it):
    // nothing is previewed.
    void impostaFonte(const QString &numeroOrdine, int progressivo);
    // The result form read back while the sheet runs; must outlive the run.
    void setModulo(const ModuloRisultati *modulo) { m_modulo = modulo; }
    // The opener's steps: result values (per sheet), notes, print time.
    virtual void riempi(const ValoriModulo &valori) = 0;
    void impostaNote(const QString &note);
    void impostaStampatoIl(const QDateTime &quando);

protected:
    // The detail, for the block's controls.
    rpt::Section &dettaglio() const;
    // The English switch as the result form has it now (false without a
    // form, and always false when the profile has no switch).
    bool inglese() const;
    // The block's English captions: run by the frame in each before-print
    // event (page header, detail, page footer) when the switch is on, after
    // the frame's own captions.
    std::function<void()> onInglese;

private:
    void applicaInglese();
    ProfiloScheda m_profilo;
    const ModuloRisultati *m_modulo = nullptr;
    QString m_numeroProva; // "order/progressive", for the refusal
    bool m_conProva = false; // the run formatted the test's row
};

} // namespace tz::lab
