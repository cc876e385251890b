/*
 * Builds the one-line note dialog and turns each outcome of salvaNotaDispo into what the operator
 * sees next. Conferma and Enter share Command1_Click, which sends the typed text together with
 * m_caricata, the note this dialog last knew as stored. Salvata and DispoInesistente close the
 * dialog; the other outcomes keep it open with the typing and put the focus back in the text. A
 * caller reads salvata() once the dialog is accepted.
 */
#include "frmnotedispo.h"

#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/widgets.h"
#include "station/comandidispo.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tz {

// The same nota fills the text box and starts m_caricata, so the first Conferma is sent with the
// note the operator really saw.
FrmNoteDispo::FrmNoteDispo(const QString &numero, const QString &nota, const QString &connection, QWidget *parent)
    : QDialog(parent)
    , m_numero(numero)
    , m_connection(connection)
    , m_caricata(nota)
{
    setObjectName(QStringLiteral("FrmNoteDispo"));
    setWindowTitle(caption());
    auto *l = new QVBoxLayout(this);
    Text1 = new QLineEdit(nota, this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Room for the whole note the column holds (kept in upper case).
    Text1->setMinimumWidth(Text1->fontMetrics().horizontalAdvance(QString(kLunghezzaNotaDispo, u'N')) + 12);
    l->addWidget(Text1);
    auto *bottoni = new QHBoxLayout;
    bottoni->addStretch();
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Conferma"), this);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Annulla"), this);
    bottoni->addWidget(Command1);
    bottoni->addWidget(Command2);
    l->addLayout(bottoni);
    connect(Command1, &QPushButton::clicked, this, &FrmNoteDispo::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmNoteDispo::Command2_Click);
    connect(Text1, &QLineEdit::returnPressed, this, &FrmNoteDispo::Command1_Click);
    // Esc and the window's close button leave only the note as it was
    // shown: a typed one is confirmed, or dropped through "Annulla" alone.
    auto *guardia = new GuardiaUscita(this, [this] { Command2_Click(); });
    guardia->segui({Text1});
}

void FrmNoteDispo::Command1_Click()
{
    const QString testo = Text1->text();
    QString errore;
    QString registrata;
    switch (salvaNotaDispo(m_numero, testo, m_connection, &errore, m_caricata, &registrata)) {
    case EsitoNotaDispo::Salvata:
        // Set before accept(), so a caller woken by the acceptance already finds it: "urgente"
        // typed gives "URGENTE" here.
        m_salvata = testo.toUpper();
        accept();
        return;
    case EsitoNotaDispo::TroppoLunga:
        msgBox(QStringLiteral("La nota può contenere al massimo %1 caratteri.").arg(kLunghezzaNotaDispo),
               Buttons::Ok, Icon::Warning, QStringLiteral("Attenzione!"));
        Text1->setFocus();
        return;
    case EsitoNotaDispo::DispoInesistente:
        // The number is trimmed for the message alone; the save above gets it as the caller gave
        // it.
        msgBox(QStringLiteral("La disposizione ") + m_numero.trimmed()
                   + QStringLiteral(" non esiste più: la nota non è stata salvata."),
               Buttons::Ok, Icon::Warning, QStringLiteral("Attenzione!"));
        reject();
        return;
    case EsitoNotaDispo::Cambiata:
        // The stored note is now the one this dialog answers to: the typing
        // stays, and the next Conferma writes it knowingly.
        m_caricata = registrata;
        // One arg() call fills both places in a single pass, so a "%2" inside either value is not
        // taken for a placeholder, as it could be with chained calls.
        msgBox(QStringLiteral("La nota della disposizione %1 è stata cambiata da un'altra postazione dopo che è "
                              "stata aperta qui: ora è \"%2\". La nota scritta qui è rimasta: premere Conferma per "
                              "salvarla al suo posto.")
                   .arg(m_numero.trimmed(), registrata),
               Buttons::Ok, Icon::Warning, QStringLiteral("Attenzione!"));
        Text1->setFocus();
        return;
    case EsitoNotaDispo::ErroreDatabase:
        // m_caricata stays as it was, so a new Conferma repeats the save against the same earlier
        // note.
        erroreDb(QStringLiteral("Impossibile salvare la nota della disposizione."), errore);
        Text1->setFocus();
        return;
    }
}

void FrmNoteDispo::Command2_Click()
{
    reject();
}

} // namespace tz
