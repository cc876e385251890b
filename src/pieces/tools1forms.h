#pragma once
// The windows of the piece maintenance tools and traceability reports:
// thin forms over the logic of strumenti*.h. Each form keeps only what its
// controls show; every button calls the logic, which asks and tells through
// the prompt service.
#include "pieces/strumenticertificazioni.h"
#include "pieces/strumentilottizzazione.h"
#include "pieces/strumentimanutenzione.h"
#include "pieces/strumentimodifica.h"

#include <QDialog>
#include <QList>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tz {

namespace rpt {
class OutputSink;
}

// Registers the forms and the two layouts of the tools.
void registerTools1();

// Where the reports' previews of these forms go (tests record them).
rpt::OutputSink &tools1Output();
rpt::OutputSink *setTools1Output(rpt::OutputSink *sink);

// The grid the report forms show their rows in.
void tools1RiempiGriglia(QTableWidget *t, const GrigliaDati &g);

// "Gestione logistica".
class FrmLogi : public QDialog {
    Q_OBJECT
public:
    explicit FrmLogi(QWidget *parent = nullptr, QDate oggi = QDate::currentDate());
    QLineEdit *txtCampo(int i) const { return i == 0 ? m_cliente : i == 4 ? m_da : m_a; }
    void cmdEsegui_Click();

private:
    QLineEdit *m_cliente, *m_da, *m_a;
};

// "Report Tracciabilità Certificazioni".
class FrmCertificazioni : public QDialog {
    Q_OBJECT
public:
    explicit FrmCertificazioni(QWidget *parent = nullptr, QDate oggi = QDate::currentDate());
    // False when the selection was refused or could not be read (said to
    // the user); the list shown stays as it was.
    bool cmdAnteprima_Click(int index);
    void cmdEsportaXLS_Click();
    QLineEdit *txtCampo(int i) const { return i == 4 ? m_da : m_a; }
    QCheckBox *chkNoNulla() const { return m_noNulla; }
    QCheckBox *chkDett() const { return m_dett; }
    QTableWidget *griglia() const { return m_griglia; }
    QString didascalia() const;

private:
    SelezioneCertificazioni selezione() const;
    QLineEdit *m_da, *m_a;
    QCheckBox *m_noNulla, *m_dett;
    QTableWidget *m_griglia;
    QLabel *m_ctlADO;
};

// "Qualità e Lottizzazione ".
class FrmQuaLottiz : public QDialog {
    Q_OBJECT
public:
    explicit FrmQuaLottiz(QWidget *parent = nullptr, QDate oggi = QDate::currentDate());
    // 0 "Anteprima", 1 "Stampa", 2 "Report Lot/Qual Lx".
    void cmdInternav_Click(int k);
    void cmdEsportaXLS_Click();
    QRadioButton *optTipo(int i) const { return m_tipo[i]; }
    QRadioButton *chkScelta(int i) const { return m_scelta[i]; }
    QLineEdit *txtDispoNum() const { return m_dispo; }
    QLineEdit *txtPklNum(int i) const { return m_pkl[i]; }
    QCheckBox *chkMX1000() const { return m_mx1000; }
    QTableWidget *griglia() const { return m_griglia; }
    const GrigliaDati &dati() const { return m_dati; }

private:
    SelezioneLottizzazione selezione() const;
    QRadioButton *m_tipo[3];
    QRadioButton *m_scelta[4];
    QLineEdit *m_dispo;
    QLineEdit *m_pkl[7];
    QCheckBox *m_mx1000;
    QTableWidget *m_griglia;
    QLabel *m_ctlADO, *m_attendere;
    GrigliaDati m_dati;
};

// "Modifica dati pezza".
class FrmModiBagno : public QDialog {
    Q_OBJECT
public:
    explicit FrmModiBagno(QWidget *parent = nullptr);
    QLineEdit *txtLeggeBarCode() const { return m_barcode; }
    QLineEdit *txtbagno() const { return m_valore; }
    QLineEdit *txtCampo(int i) const { return i == 0 ? m_cliente : m_dispo; }
    QComboBox *cmbcampo() const { return m_campo; }
    QListWidget *lstpezze() const { return m_lista; }
    void leggiBarCode();
    void cmdRicerca_Click();
    void CmdRicDispo_Click();
    void cmdSele_Click();
    void cmdElimina_Click();
    void cmdannulla_Click();
    void assegna();

private:
    void mostra();
    ModificaDatiPezza m_logica;
    QLineEdit *m_barcode, *m_valore, *m_cliente, *m_dispo;
    QComboBox *m_campo;
    QListWidget *m_lista;
};

// "Modifica rapida pezze" (scanned pieces) and "Modifica pezze" (a work order's pieces).
class FrmModiPezze : public QDialog {
    Q_OBJECT
public:
    FrmModiPezze(ModificaRapida::Modo modo, QWidget *parent = nullptr);
    QLineEdit *txtCampo0() const { return m_campo0; }
    QLineEdit *txtvalore() const { return m_valore; }
    QComboBox *CMBCAMPI() const { return m_campi; }
    QListWidget *ListPL() const { return m_lista; }
    void invioCampo0();
    void cmdEsegui_Click();
    void cmdAzzera_Click(int index);

protected:
    bool event(QEvent *e) override;

private:
    void mostra();
    void selezioneCambiata();
    ModificaRapida m_logica;
    ModificaRapida::Modo m_modo;
    QLineEdit *m_campo0, *m_valore;
    QComboBox *m_campi;
    QListWidget *m_lista;
    bool m_mostrando = false;
};

// "Manutenzione Massiva Pezze".
class FrmManutenzionePezze : public QDialog {
    Q_OBJECT
public:
    FrmManutenzionePezze(const QString &dispo, QWidget *parent = nullptr, QDate oggi = QDate::currentDate());
    void cmdAnteprima_Click();
    void cmdEsegue_Click();
    void sceltaAzione(int i);
    QLineEdit *txtNumPezza(int i) const { return m_pezza[i]; }
    QLineEdit *txtDatiModif(int i) const { return m_modif[i]; }
    QLineEdit *txtUltimo(int i) const { return m_ultimo[i]; }
    QLineEdit *txtDatiModifDB() const { return m_bagno; }
    QRadioButton *optAzione(int i) const { return m_azione[i]; }
    QPushButton *cmdEsegue() const { return m_esegue; }
    QTableWidget *griglia() const { return m_griglia; }
    // The dye lot typed for the highlighted piece, stored as the row is left
    // (and when the form closes).
    bool salvaBagno();
    // Closing (Esc, the window's button, "Esci") first stores a dye lot
    // typed and not yet stored; a refused one keeps the form open.
    void done(int r) override;

private:
    bool bagnoInSospeso() const;
    void mostra();
    std::unique_ptr<ManutenzioneMassiva> m_logica;
    QLineEdit *m_dispo, *m_pezza[2], *m_modif[4], *m_ultimo[2], *m_bagno;
    QRadioButton *m_azione[3];
    QPushButton *m_esegue;
    QTableWidget *m_griglia;
    QLabel *m_ctlADO;
    int m_rigaBagno = -1;
};

} // namespace tz
