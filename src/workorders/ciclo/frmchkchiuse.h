#pragma once
// "Verifica disposizioni chiuse": the office takes the closed work orders
// whose closure has not been signalled, one at a time or a chosen set in
// turn, makes their documents for the customer and marks each "OK
// SEGNALATO" or passes over it ("ANNULLA"); "xls" exports the list.
#include "documentichiusura.h"
#include "verificachiuse.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tz {

namespace rpt {
class OutputSink;
}

class FrmChkChiuse : public QDialog {
    Q_OBJECT
public:
    explicit FrmChkChiuse(QWidget *parent = nullptr);
    ~FrmChkChiuse() override;

    // The search; true when a work order is loaded afterwards.
    bool cmdTrova_Click();
    // Loads a work order and its customer's parameters.
    void caricaDispo(const QString &numero);
    // 0 "OK SEGNALATO", 1 "ANNULLA", 2 "ESCI".
    void cmdOK_Click(int index);
    void listdispo_ItemClick(int riga);
    // "xls": the CSV of the closed work orders not signalled.
    void cmdXLS_Click();

    // Documents.
    void cmdMostraPKL_Click();
    void cmdVerificaSchedaLav_Click();
    void CmdStampe_Click(int index);
    // The files to attach to the mail.
    QStringList allegatiDaInviare() const;
    // Where documents are previewed and exported (the Qt outputs unless a
    // test sets another; not owned).
    void setUscita(rpt::OutputSink *sink) { m_uscita = sink; }

    QLineEdit *txtCampo[6] = {};
    QLabel *lbldescliWiz = nullptr;
    QListWidget *ListDispo = nullptr;
    QLineEdit *txtSelezionatoMS = nullptr;
    QLineEdit *txtCountMax = nullptr;
    QCheckBox *chkCosaSped[3] = {};
    QPushButton *cmdMostraPKL = nullptr;
    QPushButton *cmdVerificaSchedaLav = nullptr;
    QPushButton *CmdStampe[3] = {};
    QCheckBox *chkmail = nullptr;
    QLineEdit *txtAttach = nullptr;
    QLabel *lblATTENDERE = nullptr;
    QPushButton *cmdOK[3] = {};
    QPushButton *cmdXLS = nullptr;

    SelezioneMultipla selezione;
    DocumentiChiusura documenti;

private:
    rpt::OutputSink &uscita();
    void svuotaAllegati();
    void mostraRiga();
    void abilitaBoxes();
    void spunta(int box, bool on);
    void anteprimaEsporta(const rpt::Document &doc, TipoDocumento tipo, const QString &numero, int box,
                          const QString &domanda, const QString &titolo);

    rpt::OutputSink *m_uscita = nullptr;
    std::unique_ptr<rpt::OutputSink> m_qt;
};

} // namespace tz
