#pragma once
// The mailing of a closed work order's quality documents to the customer
// (the mail side of the closed-work-order check): the mail fields with their
// defaults, the recipient and subject of the current work order, the
// documents attached, and the two sends — "Spedisce Mail con gli allegati
// selezionati" (the customer's predefined prints, then the ticked
// documents) and "Spedisce Mail Manuale" (what the fields hold).
//
// Documents (packing list, work sheet, defect sheets "DIFE1" and "DIFE2")
// are made by other areas; the mailing reaches them through one hook that
// writes a document into a path it is given and answers with the file, or
// with nothing when there was nothing to make or the export failed. Each
// mailing job has a private temporary folder (its own, or the one of the
// form that makes the documents): its files never collide with another
// job's or another user's, are attached only once they exist, and
// are deleted after a send that went through (they stay, with the list, for
// another try after a failure) and when the job is emptied or ends.
//
// The mailing never marks a work order as signalled; `esito()` tells the
// form whether the last send went through.
#include "platform/mail/clientemail.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace tz::workorders {

enum class DocumentoChiusa { PackingList, SchedaProve, Dife1, Dife2 };

// Makes a document of the work order. With a destination, exports it there
// and answers with the file written; with an empty destination shows it
// (nothing to attach). nullopt when nothing was made.
using EsportaDocumentoChiusa = std::function<std::optional<QString>(
    DocumentoChiusa documento, const QString &numero, const QString &destinazione)>;

// What the mailing and the closed-work-order check need of the current work
// order and its customer.
struct DatiMailChiusa {
    QString numero;      // KQ01_COD_NUMERO_KQ02, trimmed
    QString chiave;      // KQ01_COD_NUMERO_KQ02 as the row stores it: the key a write addresses
    QString cliente;     // KQ01_CLIENTE
    QString nomeCliente; // the customer's name as the check form shows it
    QString mail1;       // KQ12_MAIL1: address for the packing list
    QString mail3;       // KQ12_MAIL3: address for prints
    QString stampa1;     // KQ12_STAMPA1, KQ12_STAMPA2: predefined prints
    QString stampa2;
};

// How the reading went: a work order whose customer's parameters could not
// be read comes back without addresses and prints, which must not be taken
// for a customer who wants no mail.
enum class LetturaMailChiusa { Letta, NonTrovata, DispoNonLetta, ParametriNonLetti };

// The work order and its customer's parameters (a customer code that is not
// a number has none); nullopt when there is no such work order or it could
// not be read. The number names the row stored with it or with the one
// blank an importer leaves after it (its own row when both exist). The name is
// left empty (the check form finds it).
std::optional<DatiMailChiusa> caricaDatiMailChiusa(const QString &numero, const QString &connection = {},
                                                   LetturaMailChiusa *esito = nullptr);

// "Trasmissione documenti Controllo Qualità", and with a work order
// " - disposizione " and its trimmed number.
QString oggettoMailChiusa(const QString &numero = {});
// The default message, CR LF line ends, ending with one.
QString testoMailChiusa();
// The predefined prints to run, in order: "DIFE1" then "DIFE2", each when
// it is the first choice, or the second one different from the first
// (compared trimmed, without regard to case). Any other code runs nothing.
QStringList stampePredefinite(const QString &stampa1, const QString &stampa2);
// The code of a defect-sheet document ("DIFE1", "DIFE2").
QString codiceStampa(DocumentoChiusa d);
// The name of a document's file in the job's folder: "PackingList_<n>.pdf",
// "SchedaProve_<n>.pdf", "dife1.pdf", "dife2.pdf". The number is trimmed and
// keeps only its plain characters, so that it always names a file of that
// folder.
QString nomeFileChiusa(DocumentoChiusa d, const QString &numero);

class MailChiusa : public QObject {
    Q_OBJECT
public:
    enum class Esito { Nessuno, InCorso, Riuscito, Fallito };

    explicit MailChiusa(EsportaDocumentoChiusa esporta, QObject *parent = nullptr);
    ~MailChiusa() override;

    mail::ClienteMail &cliente() { return m_cliente; }
    mail::CampiMail &campi() { return m_cliente.campi; }

    // Opening of the form: the subject and message defaults, the settings
    // of tarno.ml.
    void apri();
    // The form becoming active: on the first time with a work order loaded,
    // the signature is appended to the message once.
    void attiva();
    // The current work order changed: recipient, its name and subject. The
    // job's files of the previous work order are dropped.
    void impostaDisposizione(const DatiMailChiusa &d);
    const DatiMailChiusa &disposizione() const { return m_dati; }
    // "Spedisce Mail con gli allegati selezionati" is enabled only while
    // the recipient is not blank.
    bool automaticaAbilitata() const;

    // "Invia mail": defect sheets go to files and to the attachment list.
    bool inviaMail = true;
    // Boxes "Packing List" and "Scheda Lavorazione Prove ": attach the
    // previewed document at sending time.
    bool allegaPackingList = false;
    bool allegaSchedaProve = false;

    // A form that makes its documents in a folder of its own hands it over
    // before the first document: the job's files are made and deleted
    // there (the folder itself stays the form's).
    void usaCartella(const QString &cartella);
    // When set, the automatic send attaches what this answers, asked once
    // the predefined prints have run (the form's attachment list with its
    // ticked previews), in place of the boxes above.
    std::function<QStringList()> allegatiDaInviare;

    // Makes a document into the job's folder (the previews of the packing
    // list and the work sheet call this); the file, or nullopt.
    std::optional<QString> produci(DocumentoChiusa d);
    // A document the form made itself in the job's folder (its previews):
    // deleted with the job's other files.
    void adotta(DocumentoChiusa d, const QString &file);
    // A defect-sheet button: with "Invia mail" the sheet is made and
    // attached, else only shown.
    void stampa(DocumentoChiusa d);

    // The automatic send: asks "Conferma spedizione Stampe predefinite via
    // mail ? ", runs the predefined prints, adds the ticked documents, sends.
    // False when the user said No or the send did not start.
    bool cmdSendListDif_Click();
    // The manual send of what the fields hold.
    void cmdSend_Click();
    // Reset: empties the mail fields, reloads the settings.
    void cmdReset_Click();
    // After "OK SEGNALATO", "ANNULLA" or a new search: empty list, unticked
    // boxes, the job's files deleted.
    void svuotaAllegati();

    // The outcome of the last send of the current work order: Nessuno when
    // none was started for it (a send of the work order shown before does
    // not count).
    Esito esito() const { return m_numeroEsito == m_dati.numero ? m_esito : Esito::Nessuno; }
    // The attachment list as it stands (the form's field).
    QString allegati() const { return m_cliente.campi.txtAttach; }
    // The job's temporary folder (for the print forms' own files).
    QString cartellaLavoro() const;

signals:
    void spedizioneTerminata(bool riuscita);

private:
    QString percorso(DocumentoChiusa d) const;
    void aggiungi(const QString &file);
    bool delLavoro(const QString &file) const;
    void ricorda(DocumentoChiusa d, const QString &file);
    void rimuoviFileLavoro(bool soloAllegati);
    void terminata(bool ok);

    EsportaDocumentoChiusa m_esporta;
    DatiMailChiusa m_dati;
    std::unique_ptr<QTemporaryDir> m_cartella;
    QString m_cartellaModulo; // the form's folder, when it gave one
    QString m_numeroEsito;    // the work order of the last send
    QStringList m_prodotti; // the file made for each document (by its enum value); empty for none
    bool m_firmaAggiunta = false;
    Esito m_esito = Esito::Nessuno;
    QStringList m_inviati;  // the job's files of the send under way
    QStringList m_rinviati; // files to delete once that send is over
    // Last, so it goes first: a send under way ends before the job's
    // folder is removed.
    mail::ClienteMail m_cliente;
};

} // namespace tz::workorders
