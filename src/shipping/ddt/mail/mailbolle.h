#pragma once
// The mailing of an issued delivery note: its PDF and the portal PDFs of its
// packing lists, to the customer, the carrier and the extra addresses kept
// for that carrier and customer.
//
// The delivery-note form opens the mailing with the note's PDF path, number
// and year. Each activation then loads the note:
//   customer     KQ01_CLIENTE of the note's first piece
//   recipients   the customer's "Mail bolle" (KQ12_MAIL2), then the
//                carrier's second contacts line (KQ20_CONTATTI2), then the
//                extra addresses (KQ41_INDIRIZZIAGGIUNTIVI.INDIRIZZI) of the
//                first row for the carrier and the customer; one list, each
//                address once, no empty entries
//   attachments  the note's PDF first, then for each packing list of the
//                note its portal files [Portale] PKL + yyyy-nnnnnn + "",
//                "B" .. "E" + ".pdf" that exist, named as the packing-list
//                printing names them (yyyy: the year of the list's own date);
//                a file already in the list is not added again
// A note whose packing lists cannot be found cannot be mailed: "Si è
// verificato un errore. Impossibile inviare la mail." and the form closes;
// so too, with its own message, when zerirad.ini stands but cannot be read
// (the folder of the lists' PDFs unknown).
//
// The carrier of the note (KQ16_VETTORE1) is a block of text lines of which
// the first is the carrier's name; the look-ups use that first line,
// trimmed, so a note that carries the whole block finds its carrier too.
//
// Sender, server, Bcc and password come from tarno.ml through the mail
// layer (the password stored encrypted, written only when it changed); the
// signature firma.txt is appended once, at the first activation with a note.
// The send runs on the mail component's own thread. Before it starts every
// attachment must exist: a missing one stops the send with "allegato non
// trovato: <path>" and the fields stay as they are for another try.
#include "platform/mail/clientemail.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tz::ddt {

// A packing list of the note: its number as stored and its own date.
struct ListaMailBolla {
    QString numero;
    QDate data;
};

// What the mailing reads of a note. Look-ups that find nothing (or fail)
// give empty texts.
struct DatiMailBolla {
    QString cliente;         // KQ01_CLIENTE of the first piece, untrimmed
    QString vettore;         // KQ16_VETTORE1 as stored
    QString mailCliente;     // KQ12_MAIL2
    QString contattiVettore; // KQ20_CONTATTI2
    QString aggiuntivi;      // INDIRIZZI of KQ41_INDIRIZZIAGGIUNTIVI
    QList<ListaMailBolla> liste; // in the order the database returns them
    bool listeLette = true;      // false when the list query failed
    bool destinatariLetti = true; // false when a read of the customer, carrier or addresses failed
};

// Reads the note (number and year trimmed, every value bound).
DatiMailBolla caricaDatiMailBolla(const QString &numero, const QString &anno, const QString &connection = {});

// The carrier's name in a carrier block: its first line, trimmed.
QString nomeVettoreBolla(const QString &blocco);

// The recipient list of the parts, in order: every part split at ";", each
// address trimmed, empty entries dropped, an address met again (whatever
// its letter case) dropped; joined with ";".
QString unisciDestinatari(const QStringList &parti);

// The portal files of the lists that exist, list by list, main file then
// "B" to "E". `pkl` is zerirad.ini [Portale] PKL.
QStringList fileListeBolla(const QString &pkl, const QList<ListaMailBolla> &liste);

// "Trasmissione documenti Controllo Qualità", with a number
// " - DDT " and the trimmed number.
QString oggettoMailBolle(const QString &numero = {});
// The default message, CR LF line ends, ending with one.
QString testoMailBolle();
// The customer's name in the accounting package (customer type 0 of the
// company); empty when there is none.
QString nomeClienteMailBolle(const QString &cliente, const QString &connection = {});

class MailBolle : public QObject {
    Q_OBJECT
public:
    explicit MailBolle(QObject *parent = nullptr);
    ~MailBolle() override;

    mail::ClienteMail &cliente() { return m_cliente; }
    mail::CampiMail &campi() { return m_cliente.campi; }

    // Opening: subject, message and options at their defaults, the sender
    // settings of tarno.ml.
    void apri();
    // What the delivery-note form hands over, in this order.
    void impostaNota(const QString &pdfNota, const QString &numero, const QString &anno);

    enum class Attivazione { Chiudi, Caricata };
    // The form became active: a blank number closes it; otherwise the
    // signature (the first time only) and the note's loading. Chiudi also
    // when the note has no packing list (after the message).
    Attivazione attiva();
    // Loads customer, carrier, recipients and attachments; false (after the
    // message) when the note has no packing list.
    bool cmdMostraPKL_Click();

    const QString &numero() const { return m_numero; }
    const QString &anno() const { return m_anno; }
    const DatiMailBolla &dati() const { return m_dati; }

    // The customer's name label: hidden with [Varie] NoAna "S" (letter case
    // ignored), "cliente non trovato" for a blank code, else the name.
    bool etichettaClienteVisibile() const { return m_etichettaVisibile; }
    const QString &etichettaCliente() const { return m_etichetta; }
    // Sets the customer code and, by the rule above, the label and the
    // recipient's name.
    void impostaCliente(const QString &codice);

    // "Invia mail" is enabled exactly while the recipients are not blank.
    bool invioAbilitato() const;
    // "Invia mail": checks the attachments and starts the send. False when
    // nothing started (a missing attachment, said to the user).
    bool cmdSendListDif_Click();
    bool inCorso() const { return m_cliente.bloccoDuranteInvio(); }

signals:
    void spedizioneTerminata(bool riuscita);

private:
    QString m_numero;
    QString m_anno;
    DatiMailBolla m_dati;
    QString m_etichetta = QStringLiteral("-");
    bool m_etichettaVisibile = true;
    bool m_firmaAggiunta = false;
    mail::ClienteMail m_cliente;
};

} // namespace tz::ddt
