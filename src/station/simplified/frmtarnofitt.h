#pragma once
// The manual-pieces form ("Pezze Manuali"): a work-order header with the
// customer looked up in the accounting package, a grid of pieces typed by
// hand, one label per piece (layout 0 at 10, 10 on the printer of
// "Stamp000") and a fixed-width packing list saved as PREVIEW.rtf in the
// program folder and opened with the desktop's viewer, headed by the mill's
// name of TarnoZT.ini [Varie] NomeDitta (a file that cannot be read is said
// at opening, the name left for the operator to write).
//
// Its numbered fields are handled as the basic station's (colours, arrow
// keys on fields 0 to 99) and, at close, fields 0 to 99 go to the same keys
// of tarnobasic.ini. Its counter panel stays hidden and reaches no device:
// no port is opened, so it never contends with a basic station, and F3 to
// F5 do nothing.
#include "campisemplificati.h"
#include "pannellocontametri.h"
#include "pezzemanuali.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace tz::reports::packinglist {
class ActPLDorvaMano;
}

namespace tz {

class frmTarnoFitt : public QDialog {
    Q_OBJECT
public:
    explicit frmTarnoFitt(QWidget *parent = nullptr);
    ~frmTarnoFitt() override;

    void Form_Load();
    void Form_Unload();

    void CmdRicCli_Click();
    // The name look-up of field 1.
    void txtCampo_Change(int numero);
    void cmdPezze_Click();
    void cmdDel_Click();
    void CmdStampaCart_Click(); // "Stampa": one label per piece row
    void cmdStampa_Click();     // F2: one label from the fields as they stand
    void cmdPL_Click();
    void stampapl_Click();
    void cmdEsci_Click();

    // The cell editor on grid cell (riga from 1, colonna).
    void ApriEditorCella(int riga, int colonna);
    // Enter in the editor.
    void textflex_Invio();

    // The packing list of lstpl in the compact family's layout; the layout
    // goes to `mostraLayout` when set, else it is shown as a preview.
    std::unique_ptr<reports::packinglist::ActPLDorvaMano> ComponiPackingList();
    std::function<void(reports::packinglist::ActPLDorvaMano &)> mostraLayout;

    semplificate::LavoroStampa lavoroStampa;

    semplificate::CampiNumerati *campi() const { return m_campi; }
    semplificate::GrigliaPezze &griglia() { return m_griglia; }
    semplificate::PannelloContametri *pannello() const { return m_pannello; }
    QStringList righeLista() const { return m_lista; }
    // The grid's current cell (row from 1).
    int rigaCorrente() const { return m_riga; }
    int colonnaCorrente() const { return m_colonna; }

    QLineEdit *txtintesta = nullptr;
    QTableWidget *Flex = nullptr;
    QLineEdit *textflex = nullptr;
    QListWidget *lstpl = nullptr;
    QPushButton *cmdPezze = nullptr;
    QPushButton *CmdStampaCart = nullptr;
    QPushButton *cmdPL = nullptr;
    QPushButton *stampapl = nullptr;
    QPushButton *cmdDel = nullptr;
    QPushButton *cmdEsci = nullptr;
    QPushButton *CmdRicCli = nullptr;
    QGroupBox *Frame3 = nullptr;
    QLineEdit *txtValore = nullptr;
    QLineEdit *txtAddMetri = nullptr;
    QAction *cmdStampa = nullptr;
    QAction *cmdAzzCm = nullptr;
    QAction *Pesapezza = nullptr;
    QAction *cmdPresele = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;
    void done(int r) override;

private:
    void aggiornaFlex();
    // The editor over its cell (m_riga, m_colonna) as the grid draws it now.
    void posizionaEditor();
    // One label from the fields as they stand, its label number (field 67)
    // composed from them first; false when it did not print (the operator
    // has been told why).
    bool stampaEtichetta();
    // The text of an open cell editor into its cell: what the operator sees
    // over the cell is what "Stampa" and "Packinglist" take from the grid.
    void confermaEditor();
    // Some field the operator types into holds text (not those the form
    // fills from the grid, the label number or the customer's name).
    bool campiDigitati() const;
    // The cell editor holds text the grid does not have yet (not stored by
    // Enter).
    bool editorDigitato() const;

    semplificate::CampiNumerati *m_campi = nullptr;
    semplificate::PannelloContametri *m_pannello = nullptr;
    semplificate::GrigliaPezze m_griglia;
    QStringList m_lista;
    int m_riga = 1;
    int m_colonna = 0;
    QString m_ultimoErroreCliente;
    bool m_scaricata = false;
};

void registerFrmTarnoFitt();

} // namespace tz
