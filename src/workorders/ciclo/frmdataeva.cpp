/*
 * Offers three dates for one work order and stores the one the user confirms. The constructor
 * builds the rows and keeps the mode in a hidden label; Form_Activate and cmddata_Click both read
 * it back from there through modoDataEva, so that text must stay as the opener gave it.
 * ProponiDateEva supplies the proposals, and ConfermaDataEva receives the text of the confirmed
 * row.
 */
#include "frmdataeva.h"

#include "core/argomentiform.h"
#include "core/globals.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tz {

frmdataeva::frmdataeva(const QString &modo, const SchedaDataEva &scheda, QWidget *parent)
    : QDialog(parent)
    , m_scheda(scheda)
{
    setObjectName(QStringLiteral("frmdataeva"));
    setWindowTitle(QStringLiteral("Imposta data"));
    lblcontrolla = new QLabel(modo, this);
    lblcontrolla->setObjectName(QStringLiteral("lblcontrolla"));
    lblcontrolla->setVisible(false);
    const QString etichette[3] = {QString(), QStringLiteral("Data del giorno"), QStringLiteral("Data libera")};
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        lbldata[i] = new QLabel(etichette[i], this);
        txtdata[i] = new QLineEdit(this);
        txtdata[i]->setObjectName(QStringLiteral("txtdata%1").arg(i));
        txtdata[i]->setMaxLength(10);
        cmddata[i] = new QPushButton(QStringLiteral("Conferma"), this);
        cmddata[i]->setObjectName(QStringLiteral("cmddata%1").arg(i));
        // Buttons in a dialog are auto-default: without this, Enter in a date field could press
        // the Conferma of another row.
        cmddata[i]->setAutoDefault(false);
        connect(cmddata[i], &QPushButton::clicked, this, [this, i] { cmddata_Click(i); });
        grid->addWidget(lbldata[i], i, 0);
        grid->addWidget(txtdata[i], i, 1);
        grid->addWidget(cmddata[i], i, 2);
    }
    // Last, because it reads lblcontrolla and fills labels and fields that must already exist; row
    // 0 has no caption until then.
    Form_Activate();
}

void frmdataeva::Form_Activate()
{
    const ProposteDataEva p =
        ProponiDateEva(mainConnection(), m_scheda.numero, modoDataEva(lblcontrolla->text()), QDate::currentDate());
    lbldata[0]->setText(p.etichetta);
    txtdata[0]->setText(p.dalDatabase);
    txtdata[1]->setText(p.oggi);
    txtdata[2]->setText(p.libera);
}

void frmdataeva::cmddata_Click(int i)
{
    m_esito = ConfermaDataEva(mainConnection(), m_scheda, modoDataEva(lblcontrolla->text()), txtdata[i]->text(),
                              QDateTime::currentDateTime());
    // When nothing was written the window stays open with the text as typed, ready for another
    // try.
    if (m_esito.scritto) {
        // The opener shows the row as stored, as read inside the write: a
        // read of its own afterwards could fail and show the dates empty.
        setProperty(ProprietaRitorno, ritornoDataEva(m_esito));
        accept();
    }
}

} // namespace tz
