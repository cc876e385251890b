#pragma once
// The export form "Esporta dati": a delivery note (number and year), the
// customer's layout among the format options, the few parameters the
// layouts read, and the command that runs the chosen layout's writer. The
// writers are the frame's (esportazione.h); the form hands them its values
// and shows how the run ended. What needs no window is in grigliapezze.h.
#include "exchange/export/esportazione.h"

#include <QDialog>
#include <QList>
#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace tz {

class frmDispoOUT : public QDialog {
    Q_OBJECT
public:
    explicit frmDispoOUT(QWidget *parent = nullptr);

    // The controls, as tests and the handlers reach them.
    // The fields; those of the files' names (campoPercorso) are
    // CasellaPercorso: read them with testoCampo, which gives the whole path.
    std::array<QLineEdit *, 13> txtCampo{};
    static bool campoPercorso(int k);
    QString testoCampo(int k) const;
    std::array<QLineEdit *, 5> txtParam{};
    QLineEdit *txtValoreFisso = nullptr;
    QLineEdit *ProgPlumeri = nullptr;
    QList<QRadioButton *> optTipo;
    std::array<QRadioButton *, 2> optTipo1{};
    std::array<QRadioButton *, 4> optTPezzaN{};
    std::array<QRadioButton *, 5> optTPezzaNFTP{};
    QCheckBox *chkSeparat = nullptr;
    QCheckBox *ChkQuarvl = nullptr;
    QCheckBox *chkEspFileBolVar = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QGroupBox *multisele = nullptr;
    QListWidget *lstmulti = nullptr;
    QListWidget *lstmultia = nullptr;   // hidden: the years of lstmulti's numbers
    QTableWidget *elePezze = nullptr;
    QTableWidget *eleDifetti = nullptr;
    QPlainTextEdit *txtAttenzione = nullptr;
    std::array<QLineEdit *, 5> txtJoin{};
    QPushButton *cmdEsegue = nullptr;
    QPushButton *cmdEsci = nullptr;
    QPushButton *cmdVantora = nullptr;
    QPushButton *cmdCercaBolla = nullptr;
    QPushButton *CmdAutosele = nullptr;
    QPushButton *cmdCambiaPzCli = nullptr;
    QPushButton *cmdElencoPezOrg = nullptr;
    std::array<QPushButton *, 8> CmdNomeFile{};

    // Where the command finds the writer of an option (the registry; tests
    // put writers of their own).
    std::function<const esportazione::FormatoEsportazione *(int)> formatoPerOpzione =
        &esportazione::esportazionePerOpzione;
    std::function<const esportazione::FormatoEsportazione *(const QString &)> formatoPerNome =
        &esportazione::esportazionePerNome;

    // The export folder as the form read it when it opened.
    QString CartellaExp;

    int opzione() const;             // the option ticked
    // A click on an option (what the option's release does).
    void scegliOpzione(int opzione);
    void scegliTipo1(int indice);     // "Tipo 1 standard" / "Tipo 1 /Bis"
    void schedaCliccata(int scheda);  // a click on a parameters tab

    // Handlers.
    void campoCambiato(int indice);
    void invioNumero();              // Enter in the number field
    void cmdPopolaGriglia_Click();   // the pieces of the delivery note
    void rigaPezzaCambiata();        // the detail fields and the defects follow
    void cmdEsegue_Click();
    void cmdVantora_Click();         // the Vantora rows, from their own button only
    void CmdNomeFile_Click(int indice);
    void cmdCercaBolla_Click();
    void CmdAutosele_Click();
    void cmdCambiaPzCli_Click();
    void cmdElencoPezOrg_Click();
    void CmdRicCli_Click();          // the customer of "TIPO 28"
    void CmdRicData_Click(int indice); // its dates: 0 from, 1 to

    // The form's values as the writers read them.
    esportazione::DatiEsportazione dati() const;
    // The pieces the grid shows (the last load).
    const QList<esportazione::Riga> &pezze() const { return m_pezze; }
    const QList<esportazione::Riga> &difetti() const { return m_difetti; }

private:
    // The typed number and year into the lists; false when not added.
    bool aggiungiBollaAllaLista();
    // The checks of every run of the form's note (the number names a note,
    // its year is a year), said as "Dati Mancanti"; true when it may run.
    bool bollaIndicata(int scelta, int listate);
    // A writer's run with the form's values, its anomalies in the box and
    // its closing; the form closes when the closing says so.
    void eseguiScrittore(const esportazione::FormatoEsportazione *f, int numeroOpzione);
    QList<esportazione::Riga> m_pezze;
    QList<esportazione::Riga> m_difetti;
};

} // namespace tz
