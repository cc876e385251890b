/*
 * Shows what the RFID reader finds on a tag, and the piece and work-order data that go with it.
 * The form is created through the registry, and only once the reader's program has been found. A
 * button press and a timer tick end in the same reading routine, which fills the read-only boxes
 * and plays a sound for the outcome. Failures go to the notice line, so automatic reading goes on
 * until it is stopped.
 */
#include "terminals/rfid/frmrfidreader.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/ui/prompt.h"
#include "terminals/rfid/lettorerfid.h"
#include "terminals/suoni.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTime>
#include <QVBoxLayout>

namespace tz::terminals::rfid {

using namespace Qt::StringLiterals;

// An empty command without a reason is not caught by the first test: it goes on as an empty name
// and ends in the "not found" message. Either way the operator has been told before false is
// returned.
bool lettorePresente()
{
    QString perche;
    const QStringList comando = comandoLettore(&perche);
    if (comando.isEmpty() && !perche.isEmpty()) {
        // Settings that cannot be read are no missing program to install.
        msgBox(perche, Buttons::Ok, Icon::Critical);
        return false;
    }
    const QString programma = comando.value(0);
    // A bare name is looked for on the search path, a path where it says.
    const bool c = programma.contains(u'/') ? QFileInfo(programma).isFile()
                                             : !QStandardPaths::findExecutable(programma).isEmpty();
    if (!c)
        msgBox(u"Non trovato il file eseguibile: "_s + programma, Buttons::Ok, Icon::Critical,
               u"Installare eseguibile HUR120-Reder"_s);
    return c;
}

// The box belongs to the dialog; the layout only places it. The name is copied, so a temporary
// buffer will do.
QLineEdit *frmRFIDreader::campo(const char *nome, const QString &etichetta, QFormLayout *f)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setStyleSheet(u"background: rgb(224, 224, 224);"_s);
    f->addRow(etichetta, e);
    return e;
}

frmRFIDreader::frmRFIDreader(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmRFIDreader"_s);
    setWindowTitle(u"RFID Reader"_s);
    auto *vl = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    m_txtValoreEPC = campo("txtValoreEPC", u"EPC"_s, f);
    m_txtValoreUSR = campo("txtValoreUSR", u"USR"_s, f);
    m_txtPezzaNumero = campo("txtPezzaNumero", u"Pz.n."_s, f);
    m_txtDispoNum = campo("txtDispoNum", u"Dispo.n."_s, f);
    const char *art[4] = {"Articolo", "Disegno", "Variante", "BAGNO"};
    for (int i = 0; i < 4; ++i) {
        const QByteArray nome = "txtDatiArt" + QByteArray::number(i);
        m_txtDatiArt[i] = campo(nome.constData(), QString::fromLatin1(art[i]), f);
    }
    vl->addLayout(f);
    m_txtLog = new QLineEdit(this);
    m_txtLog->setObjectName(u"txtLog"_s);
    m_txtLog->setReadOnly(true);
    vl->addWidget(m_txtLog);
    auto *b = new QHBoxLayout;
    m_cmdReadRFID = new QPushButton(u"Legge RFID"_s, this);
    m_cmdAutoRead = new QPushButton(u"Legge Autom."_s, this);
    m_cmdStop = new QPushButton(u"Stop"_s, this);
    m_cmdReadRFID->setObjectName(u"cmdReadRFID"_s);
    m_cmdAutoRead->setObjectName(u"cmdAutoRead"_s);
    m_cmdStop->setObjectName(u"cmdStop"_s);
    // In a dialog, buttons are auto-default unless told otherwise, and Enter would press one of
    // them.
    for (QPushButton *x : {m_cmdReadRFID, m_cmdAutoRead, m_cmdStop}) {
        x->setAutoDefault(false);
        b->addWidget(x);
    }
    vl->addLayout(b);
    connect(m_cmdReadRFID, &QPushButton::clicked, this, &frmRFIDreader::cmdReadRFID);
    connect(m_cmdAutoRead, &QPushButton::clicked, this, &frmRFIDreader::cmdAutoRead);
    connect(m_cmdStop, &QPushButton::clicked, this, &frmRFIDreader::cmdStop);
    // Only the interval is set here; the timer stays still until automatic reading is asked for.
    m_timer1.setInterval(2500);
    connect(&m_timer1, &QTimer::timeout, this, &frmRFIDreader::Timer1Tick);
}

void frmRFIDreader::cmdReadRFID()
{
    // A tick or click that comes while a reading is under way is dropped, not queued.
    if (m_inLettura)
        return;
    m_inLettura = true;
    // The previous tag's data go first, so they never stand beside a reading that fails or finds
    // no work order.
    m_txtPezzaNumero->setText(u"0"_s);
    m_txtDispoNum->clear();
    for (QLineEdit *e : m_txtDatiArt)
        e->clear();
    const LetturaRFID l = leggiRFID(mainConnection());
    m_inLettura = false;
    m_txtValoreEPC->setText(l.epc);
    m_txtValoreUSR->setText(l.usr);
    if (!l.ok) {
        // In automatic mode a message box would stop the station: the
        // notice line tells it, and the next tick tries again. No piece
        // number shows: "0" would read as a tag that holds none.
        m_txtPezzaNumero->clear();
        suona(u"ERRORE"_s);
        m_txtLog->setText(l.messaggio);
        return;
    }
    m_txtPezzaNumero->setText(QString::number(l.pezza));
    if (l.dispo.isEmpty()) {
        // Piece 1234 without a work order shows its number and sounds "NO"; piece 0 shows "0" and
        // stays silent.
        if (l.pezza != 0)
            suona(u"NO"_s);
        return;
    }
    suona(u"OK"_s);
    m_txtDispoNum->setText(l.dispo);
    m_txtDatiArt[0]->setText(l.articolo);
    m_txtDatiArt[1]->setText(l.disegno);
    m_txtDatiArt[2]->setText(l.variante);
    m_txtDatiArt[3]->setText(l.bagno);
}

void frmRFIDreader::cmdAutoRead()
{
    // The first reading comes one interval later, after 2.5 seconds; pressing again while it runs
    // restarts that wait.
    m_timer1.start();
}

void frmRFIDreader::cmdStop()
{
    // The boxes keep the last tag read.
    m_timer1.stop();
    m_txtLog->clear();
}

void frmRFIDreader::Timer1Tick()
{
    // Written before the reading, so that a failure's message replaces it and stays until the next
    // tick.
    m_txtLog->setText(u"Lettura automatica in corso   - "_s + QTime::currentTime().toString(u"hh:mm:ss"_s));
    cmdReadRFID();
}

void registraLettoreRFID()
{
    FormRegistry::instance().registerForm(u"frmRFIDreader"_s, [](const QString &) -> QWidget * {
        // Checked at each opening, not at registration, so a reader program installed meanwhile is
        // found.
        if (!lettorePresente())
            return nullptr;
        return new frmRFIDreader;
    });
}

} // namespace tz::terminals::rfid
