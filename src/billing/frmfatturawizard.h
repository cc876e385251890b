#pragma once
// The invoicing wizards' windows, by customer (`frmFatturaWizard`) and by
// delivery note (`frmFatturaWizardDDT`): thin, non-modal windows over
// billing/wizardfattura.h, opened beside the invoicing form.
#include "billing/lstdispo.h"
#include "billing/parametrifattura.h"
#include "billing/wizardfattura.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTreeView;

namespace tz {

class FfwGriglia;

// How the wizards reach the invoicing form; the invoicing form connects it
// once (collegaFatturaWizard). Without it the wizards read the design
// defaults and keep what they generate to themselves.
struct CollegamentoFatturaWizard {
    // The invoicing form's parameter block, loading the form (hidden) when
    // it is not open: the wizards read its document type (txtParamFATT(0))
    // for their date check and write "Wizard" into its txtMode.
    std::function<ParametriFattura &()> parametri;
    // The rows of "Genera Fatture": the invoicing form replaces its list
    // LstDispo with them, shows itself on the tab "Emissione Documenti" and
    // refreshes the last invoice issued. Called after txtMode was set.
    std::function<void(const LstDispo &)> consegna;
};
void collegaFatturaWizard(CollegamentoFatturaWizard collegamento);

class frmFatturaWizardBase : public QWidget {
    Q_OBJECT
public:
    explicit frmFatturaWizardBase(ProfiloWizard profilo, QWidget *parent = nullptr);
    ~frmFatturaWizardBase() override;

    // What the invoicing form's wizard buttons do: its four guided texts
    // copied in order into this window's fields (each copy that changes a
    // field runs the field's rule), then the window shown, not modal.
    void apri(const std::array<QString, 4> &testi);

    // The event handlers, callable from tests.
    void txtWizard_Change(int indice, const QString &testo);
    void CmdRicCliWiz_Click(int indice);
    void CmdRicDataFinoAlGG_Click();
    void cmdDataFatt_Click();
    void cmdAggiorna_Click();
    void cmdStampaBozza_Click();
    void cmdGeneraFatture_Click();

    AlberoWizardFattura *albero() const { return m_albero; }
    const CampiWizard &campi() const { return m_campi; }
    // The rows of the last successful "Genera Fatture".
    const LstDispo &ultimaConsegna() const { return m_consegnate; }

    QLabel *txtGuida = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtWizard[4] = {};
    QPushButton *CmdRicDataFinoAlGG = nullptr;
    QPushButton *CmdRicCliWiz[2] = {};
    QLabel *lbldescliWiz[2] = {};
    QPushButton *cmdDataFatt = nullptr;
    QLabel *lblAvvisi = nullptr;
    QPushButton *cmdAggiorna = nullptr;
    QPushButton *cmdStampaBozza = nullptr;
    QPushButton *cmdGeneraFatture = nullptr;
    QPushButton *cmdEsci = nullptr;
    QTableView *DataGrid1 = nullptr;
    QTreeView *TreeView1 = nullptr;
    QPlainTextEdit *txtLog = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

private:
    void mostraCampi();
    ParametriFattura &parametri();

    ProfiloWizard m_profilo;
    CampiWizard m_campi;
    AlberoWizardFattura *m_albero = nullptr;
    FfwGriglia *m_griglia = nullptr;
    LstDispo m_consegnate;
};

// "Fattura Wizard - Generazione Fattura Guidata per Pezza": by customer,
// work order and piece.
class frmFatturaWizard : public frmFatturaWizardBase {
    Q_OBJECT
public:
    explicit frmFatturaWizard(QWidget *parent = nullptr);
};

// The same caption; by customer, delivery note, work order and piece.
class frmFatturaWizardDDT : public frmFatturaWizardBase {
    Q_OBJECT
public:
    explicit frmFatturaWizardDDT(QWidget *parent = nullptr);
};

// The invoicing form's wizard buttons: the one window of the profile,
// made when it is not open, given the four texts and shown.
frmFatturaWizardBase *apriFatturaWizard(ProfiloWizard profilo, const std::array<QString, 4> &testi);

// Registers both windows in the form registry under their names.
void registerFatturaWizardForms();

} // namespace tz
