#pragma once
// FrmStampeDispoExt, "TarnoZT   Stampa Disposizioni": the reduced
// work-order print form. The widgets only mirror its state (ridotto.h); its
// commands, field events and searches are the full form's rules run with
// the reduced profile (pagine.h, ricerchestampe.h). The widgets are the
// filter fields txtCampo(n), the options, the print list and the option
// pages, which no tab strip shows since only the chosen entry picks them.
// Its runs go through the same entry as every caller's (ingressi.h) and
// give control back: the form never ends the program.
#include "ingressi.h"
#include "pagine.h"

#include <QDialog>
#include <QHash>
#include <QMap>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace tz::stampe {

class FrmStampeDispoExt : public QDialog {
    Q_OBJECT
public:
    explicit FrmStampeDispoExt(const ImpostazioniStampe &imp, QWidget *parent = nullptr);

    StatoRidotto &stato() { return m_stato; }
    // Filter field n; nullptr for an index the form does not carry.
    QLineEdit *txtCampo(int n) const { return m_campi.value(n); }
    QCheckBox *casella(const QString &nome) const { return m_caselle.value(nome); }
    QRadioButton *opzione(const QString &gruppo, int indice) const;

    // The commands, as the buttons and the list run them.
    void lstStampeDisponibili_Click(int indice);
    EsitoStampa lstStampeDisponibili_DblClick();
    EsitoStampa cmdEsegue_Click(int index);
    void cmdRipristina_Click();
    void cmdMulti_Click();
    void cmdUgualeDispo_Click(int indice);
    void optLingua_Click(int indice);
    void CmdRicCli_Click(int indice);
    // Index 0, 1, 2 of CmdRicDispo; 3 stands for CmdRicDispoDWK.
    void CmdRicDispo_Click(int indice);
    void CmdRicArt_Click();
    void CmdRicFattEmess_Click();
    void cmdCercaBolla_Click();
    void CmdNomeFile_Click();
    // The calendar button of field n.
    void calendario(int campo);
    // Field events.
    void txtCampo_Change(int n);
    void txtCampo66_Invio();

    // What the field events look up; tests replace it.
    LettureCampi letture = LettureCampi::database();

    // Widgets -> selection and back.
    void leggiControlli();
    void mostraStato();

    QLabel *lbldescli[2] = {};
    QListWidget *lstStampeDisponibili = nullptr;
    QLineEdit *txtStampa = nullptr;
    QLineEdit *txtLingua = nullptr;
    QLineEdit *txtNomeFileXls7 = nullptr;
    QLineEdit *txtParamFATT0 = nullptr;
    QLineEdit *txtdaC = nullptr;
    QLineEdit *txtdaR = nullptr;
    QStackedWidget *SSTab1 = nullptr;
    QGroupBox *frmMultiDispo = nullptr;
    QGroupBox *frmConse = nullptr;
    QGroupBox *frmCon = nullptr;
    QGroupBox *frmCostoOra = nullptr;
    QGroupBox *frmCarto = nullptr;
    QGroupBox *frmGIAAAR = nullptr;
    QListWidget *lstDispo = nullptr;
    QPushButton *cmdMulti = nullptr;
    QPushButton *cmdEsegue[2] = {};
    QPushButton *cmdRipristina = nullptr;
    QPushButton *cmdEsci = nullptr;

protected:
    // Got and lost focus of a field: the fields' backgrounds.
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void coloraCampi(QLineEdit *attivo);
    QLineEdit *nuovoCampo(int n);
    QWidget *costruisciPagina(int pagina);
    void gruppoOpzioni(const QString &gruppo, const QStringList &captions, QWidget *dove);
    void imposta(int n, const QString &testo);
    // A date range "Da Data" / "A Data" with calendar buttons, from row 0;
    // the next free row.
    int righeDate(class QGridLayout *g, QWidget *dove, int da, int a);
    // After a command: the change events of the fields it wrote.
    void cambiDopoComando(const QMap<int, QString> &prima);
    void mostraEtichette();

    ImpostazioniStampe m_imp;
    StatoRidotto m_stato;
    QMap<int, QLineEdit *> m_campi;
    QHash<QString, QCheckBox *> m_caselle;
    QHash<QString, QList<QRadioButton *>> m_opzioni;
    bool m_aggiorna = false; // the widgets are being written from the state
};

} // namespace tz::stampe
