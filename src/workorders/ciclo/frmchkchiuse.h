#pragma once
// "Verifica disposizioni chiuse": the office takes the closed work orders
// whose closure has not been signalled, one at a time or a chosen set in
// turn, makes their documents for the customer, mails them and marks each
// "OK SEGNALATO" or passes over it ("ANNULLA"); "xls" exports the list.
//
// The mail fields stand on the tabs "Dati Principali Spedizione Mail",
// "Dati Aggiuntivi Spedizione Mail" and "Log Operazioni Effettuate".
// "Spedisce Mail con gli allegati selezionati" (enabled while the
// recipient is not blank) makes the customer's predefined defect sheets and
// mails them with the ticked previews: the attachments are
// allegatiDaInviare(). "Spedisce Mail Manuale" mails what the fields hold.
// The mailing marks nothing: "OK SEGNALATO" after a send that failed, or
// that is still going, asks before marking the work order signalled (a No
// leaves the work order, the list and the files for another try).
#include "documentichiusura.h"
#include "verificachiuse.h"
#include "workorders/mail/mailchiuse.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QPushButton;
class QTabWidget;

namespace tz {

namespace rpt {
class OutputSink;
}
namespace mail {
class ControlliMail;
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

    // Mail: "Spedisce Mail con gli allegati selezionati".
    void cmdSendListDif_Click();
    // Where documents are previewed and exported (the Qt outputs unless a
    // test sets another; not owned).
    void setUscita(rpt::OutputSink *sink) { m_uscita = sink; }

    QLineEdit *txtCampo[6] = {};
    QLabel *lbldescliWiz = nullptr;
    QTreeWidget *ListDispo = nullptr;
    QLineEdit *txtSelezionatoMS = nullptr;
    QLineEdit *txtCountMax = nullptr;
    QCheckBox *chkCosaSped[3] = {};
    QPushButton *cmdMostraPKL = nullptr;
    QPushButton *cmdVerificaSchedaLav = nullptr;
    QPushButton *CmdStampe[3] = {};
    QCheckBox *chkmail = nullptr;
    QLineEdit *txtAttach = nullptr; // the mail's "Allegati"
    QLabel *lblATTENDERE = nullptr;
    QPushButton *cmdOK[3] = {};
    QPushButton *cmdXLS = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QPushButton *cmdSendListDif = nullptr;

    SelezioneMultipla selezione;
    DocumentiChiusura documenti;
    // After `documenti`: the mailing's files live in its folder.
    workorders::MailChiusa mail;
    mail::ControlliMail *ctl = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    rpt::OutputSink &uscita();
    void svuotaAllegati();
    // Changes the mailing's fields between the controls' values and the
    // controls showing the result.
    void aggiornaMail(const std::function<void()> &cambia);
    std::optional<QString> documentoPerMail(workorders::DocumentoChiusa d, const QString &numero,
                                            const QString &destinazione);
    void mostraRiga();
    void abilitaBoxes();
    void spunta(int box, bool on);
    void anteprimaEsporta(const rpt::Document &doc, TipoDocumento tipo, const QString &numero, int box,
                          const QString &domanda, const QString &titolo);

    rpt::OutputSink *m_uscita = nullptr;
    std::unique_ptr<rpt::OutputSink> m_qt;
    workorders::DatiMailChiusa m_dispo;
};

} // namespace tz
