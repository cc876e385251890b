#pragma once
// "TarnoZT    Gestione Disposizioni": the office form of one work order. A
// thin window over GestTarno (gesttarno.h); objectNames are the controls'
// names ("txtCampo_12", "cmdInternav_4", "ChkChiusa").
#include "gesttarno.h"

#include <QDialog>
#include <array>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tz {

class frmGestTarno : public QDialog {
    Q_OBJECT
public:
    // `provenienza`: "Tarno" when a station or a processing form opens it to
    // create a work order; anything else from the menus.
    explicit frmGestTarno(const QString &provenienza = {}, QWidget *parent = nullptr,
                          const QString &connection = {});
    ~frmGestTarno() override;

    GestTarno &logica() { return m_logica; }
    QLineEdit *txtCampo(int n) const;
    // Shows the form modally on one work order.
    void ApriScheda(const QString &numero);
    // Shows the form modally on the order its logic holds now, as a caller
    // filled it, without reading it again: what a refused save left unstored
    // stays on screen for the operator to mend and save.
    void ApriCompilata();
    // The second page, the focus on the order's date (field 15); also when
    // the focus leaves the destination's second address line (field 23).
    void cmdAvanti_Click();

    std::array<QPushButton *, 10> cmdInternav{}; // the command bar, by its index
    QPushButton *cmdRegistra = nullptr;
    QPushButton *cmdRicerca = nullptr;
    QPushButton *cmdprec = nullptr;
    QPushButton *cmdsucc = nullptr;
    QPushButton *cmdStato = nullptr;
    QPushButton *cmdVisStato = nullptr;
    QPushButton *cmdEsci = nullptr;
    QPushButton *cmddesegnala = nullptr;
    QPushButton *CmdRicCli = nullptr;   // beside the customer
    QPushButton *CmdRicArt = nullptr;   // beside the article
    QPushButton *cmdArt = nullptr;      // "v" beside the article: the customer's sheet of the article
    QPushButton *cmdAvanti = nullptr;   // ">>>": the second page
    QPushButton *cmdSCPREZZO = nullptr; // beside the price
    QAction *mnAggART = nullptr;        // "Manutenzione", "Aggiorna Altezze e grammature da scheda tecnica"
    QCheckBox *ChkChiusa = nullptr;
    QCheckBox *chkvisitata = nullptr;
    QCheckBox *chkFatt = nullptr;
    QCheckBox *chkjolly = nullptr;
    QCheckBox *chkTGROSSO = nullptr;
    QCheckBox *chkdoppia = nullptr;
    QCheckBox *chkUML = nullptr;
    QCheckBox *chkUMP = nullptr;
    QCheckBox *ChkVisChiuse = nullptr;
    std::array<QRadioButton *, 3> opFatt{};
    std::array<QRadioButton *, 3> opvisita{};
    QLabel *lblSTATO = nullptr;
    QLabel *lblOperazione = nullptr;
    std::array<QLineEdit *, 14> txtCampoNUOVO{}; // the balance of the fabric (4 is not there)
    QPushButton *cmdrefresh = nullptr;
    QPushButton *CmdPEZZA8000 = nullptr; // "Genera reso"
    std::array<QPushButton *, 4> cmdCli{}; // look-ups: supplier (cmdCli2), principal (cmdCli3), destination (cmdCli4), CmdCliFatt
    std::array<QPushButton *, 3> cmdVediNota{};
    QPushButton *Command2 = nullptr;     // divisions
    QPushButton *Command1 = nullptr;     // "v": the processing sheet's PDF
    QPushButton *cmdNorme = nullptr;     // every norm
    QPushButton *cmdNorme2 = nullptr;    // the norms of the customer's orders
    QPushButton *SD = nullptr;           // "Stampa scheda"
    QPushButton *CmdScheda = nullptr;    // "Scheda lavorazione"
    QAction *mnDatiAGG = nullptr;
    QPushButton *cmdCasse = nullptr;     // "Vedi Casse"
    QPushButton *cmdDettagli = nullptr;  // "..." beside "Ultima modifica"
    QPushButton *cmdBolle = nullptr;     // "vedi bolle"
    QPushButton *cmdsblocca = nullptr;   // "Sblocca matricola"
    QPushButton *cmdBagno = nullptr;     // "..." beside the dye bath
    std::array<QPushButton *, 2> cmdCAmp{}; // "genera": 0 look-up (hidden), 1 a new sample
    QPushButton *cmdGest = nullptr;      // "v": the master-data program, customer
    QPushButton *cmdGestCli2 = nullptr;  // "v": invoicing customer
    std::array<QPushButton *, 2> cmdGestF{}; // "v": supplier, principal
    QPushButton *cmdGest2 = nullptr;     // "v": destination
    QPushButton *CmdTrovaPezza = nullptr;  // beside the number: the order of a piece
    QPushButton *cmdPezze = nullptr;       // "Vedi pezze - Gestione Pezze - Ristampa Cartellini"
    QAction *mVis_Pezze = nullptr;         // "Visualizza", "Pezze visitate"
    QPushButton *cmdVelka = nullptr;       // "Pezze origine" (norm profile "VLK")
    QGroupBox *frmscatola = nullptr;       // "Scatola:" ([Varie] Scatole = "s")
    QLineEdit *txtscatola = nullptr;
    QPushButton *cmdScatola = nullptr;
    QPushButton *CmdCompilaScheda = nullptr; // "Esito prove"
    QPushButton *cmdCostoProve = nullptr;  // "Costi Lavorazioni"
    QPushButton *cmdFatProve = nullptr;    // "Vedi prove fatturate"
    QGroupBox *FrmProveFatt = nullptr;     // "Prove già fatturate"
    QPushButton *cmdRavy = nullptr;        // "Ravy"
    QPushButton *cmdDEL8000 = nullptr;     // "Elimina reso"
    std::array<QPushButton *, 2> cmdDti{}; // "Rif. ddt" shows frmRif, "Fornitore" hides it
    QGroupBox *frmRif = nullptr;           // "Riferimenti DDT"
    QPushButton *cmdModiPezze = nullptr;   // "modifica rapida pezze"
    QAction *mFile_StDispo = nullptr;      // "File", "Stampe Disposizione"
    QAction *mFile_StCli = nullptr;        // "File", "Stampe Cliente"
    QAction *mnManPezze = nullptr;         // "Manutenzione", "Variazioni Massive Pezze"
    QLineEdit *txtSezioneIvaDescr = nullptr; // the VAT section of field 104
    QLabel *shstamp = nullptr;             // the print lamp of field 96 ([Dispo] StampDispo = "S")
    QGroupBox *frmStato = nullptr;
    QGroupBox *frame13 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    template <class F> void esegui(F comando);
    void raccogli();
    void mostraStato();
    // The doors whose form is not registered yet stay disabled.
    void abilitaPorte();
    // The background of field n: locked, with the focus, or plain.
    void coloraCampo(int n, bool conFuoco);
    // The VAT section's description and the print lamp, as fields 104 and 96 read.
    void mostraSezioneELampada();
    QLineEdit *nuovoCampo(int n, QWidget *parent);

    GestTarno m_logica;
    std::array<QLineEdit *, NumeroCampiDispo> m_campi{};
    // The caption beside each field that has one: shown and hidden with it.
    std::array<QLabel *, NumeroCampiDispo> m_etichette{};
    void mostraCampo(int n, bool visibile);
    QTabWidget *SSTabDispo = nullptr;
    bool m_attivata = false;
    bool m_inRegola = false; // a field rule is running: the focus it moves runs none
};

} // namespace tz
