#pragma once
// "TarnoZT    Gestione PackingList": the one window of packing lists. A
// thin form over the composition (packinglist.h), the print routines
// (stampa/) and the maintenance routines: its five tabs hold the wizard of
// a new list (customer and filters, work orders, pieces, "Fine (Stampa)"),
// the reprint and the extraction of pieces.
//
// The print options live in one ControlliPL (the report parameter block
// and the form's named print controls): every handler first collects the
// widgets into it, calls the logic, then shows it back, so the mapping of
// widgets to options is written once (raccogliControlli / mostraControlli).
// objectNames are the controls' names ("txtCampo_0", "OPST_12", "OPPROb_5").
//
// One class, its jobs in files beside this one: frmpacklist.cpp the
// opening, the fields and the mapping of widgets to the print controls;
// frmpacklistpagine.cpp the five tabs; frmpacklistopzioni.cpp the print
// options of tab 0 and their twins on tab 3; frmpacklistwizard.cpp the
// wizard's steps and "Fine (Stampa)"; frmpacklistristampa.cpp the reprint,
// deletion and exports of stored lists and the maintenance tab.
#include "shipping/packinglist/form/formpl.h"
#include "shipping/packinglist/stampa/runnerpl.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <array>
#include <map>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace tz {

class FrmPackList : public QDialog {
    Q_OBJECT
public:
    explicit FrmPackList(QWidget *parent = nullptr, const QString &connection = {});

    // The print routines' outside services (layouts, output, exports); tests
    // replace them before they press a button.
    pl::ServiziStampaPL servizi;
    // The print controls as the logic sees them (in step with the widgets
    // after every handler).
    pl::ControlliPL &controlli() { return m_c; }

    QLineEdit *txtCampo(int n) const;
    QCheckBox *box(const QString &nome) const; // a named check box, nullptr when none
    QRadioButton *opst(int indice) const;
    QRadioButton *opstb(int indice) const;

    QTabWidget *TabSele = nullptr;
    // Tab 0
    QLabel *lbldescli = nullptr;
    QPushButton *CmdRicCli = nullptr;
    QCheckBox *chkNonStamp = nullptr, *chkPLdispo = nullptr, *chkPLScelta = nullptr, *chkinvseleart = nullptr;
    QComboBox *cmbLingua = nullptr, *cmbyarde = nullptr;
    std::array<QPushButton *, 5> ImpPL{};
    std::array<QRadioButton *, 4> optTipoLogo{};
    QRadioButton *OpOrd = nullptr, *OpOrd2 = nullptr;
    QGroupBox *frmPLIMB = nullptr;
    QPushButton *cmdAvanti1 = nullptr, *CmdRistampa = nullptr, *cmdManutenzione = nullptr;
    // Tab 1
    QTreeWidget *LstDispo = nullptr;
    QPushButton *CmdAvanti2 = nullptr, *CmdIndietro2 = nullptr, *cmdSel1 = nullptr, *CmdDesel1 = nullptr;
    // Tab 2
    QTreeWidget *lstpezze = nullptr;
    QPushButton *cmdFine = nullptr, *cmdsel2 = nullptr, *cmddesel2 = nullptr, *cmdIndietro3 = nullptr,
                *cmdImportaPezze = nullptr;
    QLineEdit *TxtNote = nullptr, *txtPDFMail = nullptr, *txtPdfPortale = nullptr;
    QPlainTextEdit *TxtNotePezze = nullptr, *txtesito = nullptr;
    QListWidget *listbolle = nullptr;
    QLabel *pdfalt = nullptr;
    // Tab 3
    QListWidget *ListPL = nullptr;
    QPushButton *cmdCerca2 = nullptr, *cmdRicercaD = nullptr, *cmdStampa = nullptr, *cmdSel = nullptr,
                *cmdDesel = nullptr, *CmdStmp = nullptr, *cmdElimina = nullptr, *cmdExp = nullptr,
                *cmdVantora = nullptr, *cmdTesmiraDorva = nullptr;
    std::array<QPushButton *, 5> ImpPLb{};
    QComboBox *cmbLingua1 = nullptr, *cmbyarde1 = nullptr;
    QRadioButton *opOrdB = nullptr, *OpOrd2B = nullptr;
    QGroupBox *frmPLIMBb = nullptr;
    // Tab 4
    QTreeWidget *lstPezzePL = nullptr;
    QPushButton *cmdSele = nullptr, *cmdEstrapola = nullptr;
    QPushButton *cmdRimuovi = nullptr; // hidden: its click frees the ticked pieces of lstPezzePL

    // The handlers, callable as the buttons call them.
    void cmdAvanti1_Click();
    void CmdAvanti2_Click();
    void cmdFine_Click();
    void cercaRistampa();      // the reprint search, run by every change of its filters
    void cmdSele_Click();
    void cmdEstrapola_Click();
    void ImpPL_Click(int indice);
    void ImpPLb_Click(int indice);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *costruisciFiltri();
    QWidget *costruisciDispo();
    QWidget *costruisciPezze();
    QWidget *costruisciRistampa();
    QWidget *costruisciManutenzione();
    // The print options of one side (tab 0 or its twins on tab 3).
    QWidget *costruisciTipiStampa(bool ristampa);
    QWidget *costruisciNascondi(bool ristampa);
    QWidget *costruisciK7(bool ristampa);
    QWidget *costruisciOpzioni(bool ristampa);
    QCheckBox *nuovaCasella(const QString &nome, const QString &didascalia, QWidget *parent);
    QLineEdit *nuovoCampo(int n, const QString &esempio, QWidget *parent);
    QTreeWidget *nuovaListaSpunte(const QStringList &colonne, QWidget *parent);
    void registraVisibile(const QString &nome, QWidget *w);

    // The one mapping of widgets to the print controls.
    void raccogliControlli();
    void mostraControlli();
    void disponiTipi(bool ristampa);

    void apertura();
    void cambioCampo(int n);
    void cambioCliente();
    void coloraCampi(QLineEdit *conFuoco);
    void eliminaPL();
    void esportaPL(const QString &job);
    void cercaDispo();
    void cercaClienteRistampa();

    QString m_conn;
    pl::ControlliPL m_c;
    pl::ImpostazioniFormPL m_imp;
    std::map<int, QLineEdit *> m_campi;
    // Named check boxes in creation order (an array's boxes by index, so
    // box 22 is read after box 5, whose click copies into it).
    QList<std::pair<QString, QCheckBox *>> m_caselle;
    QHash<QString, QCheckBox *> m_casellePerNome; // lower-cased
    QHash<QString, QWidget *> m_visibili;         // lower-cased control name -> widget
    QButtonGroup *m_grpOpst = nullptr;
    QButtonGroup *m_grpOpstb = nullptr;
    QButtonGroup *m_grpLogo = nullptr;
    QHash<int, QRadioButton *> m_opst, m_opstb;
    QGridLayout *m_grigliaOpst = nullptr, *m_grigliaOpstb = nullptr;
    bool m_inMostra = false;
    // The list whose pieces "Seleziona" put into lstPezzePL, as typed then,
    // and whether its rows name them by their global number.
    QString m_annoManutenzione, m_numeroManutenzione;
    bool m_idPezzaGeneraleManutenzione = false;
    // Whether lstpezze names its pieces by their global number ([Zerirad]
    // IdPezza "generale" when the wizard listed them): "Fine (Stampa)"
    // finds each row's piece by the number the row shows.
    bool m_idPezzaGeneraleWizard = false;
    // The pieces of lstpezze as the wizard read them, with their save
    // counts: "Fine (Stampa)" takes only pieces nobody saved since.
    QHash<QString, PezzaMostrata> m_pezzeMostrate;
};

} // namespace tz
