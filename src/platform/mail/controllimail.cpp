/*
 * Builds the three pages of mail controls and carries their values to and from the `campi` of a
 * ClienteMail. Controls and fields are two separate copies, so a handler that works on the fields
 * calls aCampi() first and shows the result afterwards. A send runs through avvia(), which hands
 * the fields over, blocks the button and runs the action; the client's spedizioneTerminata signal
 * then leads to fine(), which lifts the block. Meanwhile the signals of SendMail feed the progress
 * label, the status list and the message boxes. The encoding choice and the ticks act on one
 * another through `toggled`, so a change made by code has the same effects as a click.
 */
#include "controllimail.h"

#include "clientemail.h"
#include "platform/ui/prompt.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tz::mail {

namespace {

QLineEdit *campoMail(const char *nome, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

QCheckBox *spuntaMail(const char *nome, const QString &testo, const QString &suggerimento, QWidget *parent)
{
    auto *c = new QCheckBox(testo, parent);
    c->setObjectName(QString::fromLatin1(nome));
    c->setToolTip(suggerimento);
    return c;
}

// Rounds to the nearest pixel at 15 twips each (1440 twips to the inch, 96 dots to the inch), for
// values from zero up: 2475 gives 2482 / 15 = 165, and 3555 gives 3562 / 15 = 237.
int pixelDaTwip(int twips)
{
    return (twips + 7) / 15;
}

} // namespace

// The pages are children of `parent`, not of this object, and the form may place them elsewhere.
// `cliente` is held by reference and must live as long as the controls are in use.
ControlliMail::ControlliMail(ClienteMail &cliente, QWidget *parent) : QObject(parent), m_cliente(cliente)
{
    // Looks at the client when it runs, not now. A form may put another action here, but not an
    // empty one: calling an empty std::function throws.
    azioneInvio = [this] { m_cliente.cmdSend(); };

    // Main data: recipients, subject, message, attachments, progress.
    m_principale = new QWidget(parent);
    txtToName = campoMail("txtToName", m_principale);
    txtTo = campoMail("txtTo", m_principale);
    txtSubject = campoMail("txtSubject", m_principale);
    txtMsg = new QPlainTextEdit(m_principale);
    txtMsg->setObjectName(QStringLiteral("txtMsg"));
    txtMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtAttach = campoMail("txtAttach", m_principale);
    cmdBrowse = makeButton(QStringLiteral("cmdBrowse"), QStringLiteral("Inserisce Allegato"), m_principale);
    cmdSend = makeButton(QStringLiteral("cmdSend"), QStringLiteral("Spedisce"), m_principale);
    cmdReset = makeButton(QStringLiteral("cmdReset"), QStringLiteral("Reset"), m_principale);
    lblProgress = new QLabel(m_principale);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    auto *fp = new QFormLayout(m_principale);
    fp->addRow(QStringLiteral("Nome Destinatario"), txtToName);
    fp->addRow(QStringLiteral("EMail Destinatario"), txtTo);
    lblSubject = new QLabel(QStringLiteral("Oggetto"), m_principale);
    fp->addRow(lblSubject, txtSubject);
    fp->addRow(QStringLiteral("Messaggio"), txtMsg);
    auto *riga = new QHBoxLayout;
    riga->addWidget(txtAttach, 1);
    riga->addWidget(cmdBrowse);
    fp->addRow(QStringLiteral("Allegati"), riga);
    auto *bottoni = new QHBoxLayout;
    bottoni->addWidget(lblProgress, 1);
    bottoni->addWidget(cmdReset);
    bottoni->addWidget(cmdSend);
    fp->addRow(bottoni);

    // Further data: server, sender, copies, options.
    m_aggiuntiva = new QWidget(parent);
    txtServer = campoMail("txtServer", m_aggiuntiva);
    txtPopServer = campoMail("txtPopServer", m_aggiuntiva);
    txtFromName = campoMail("txtFromName", m_aggiuntiva);
    txtFrom = campoMail("txtFrom", m_aggiuntiva);
    txtCc = campoMail("txtCc", m_aggiuntiva);
    txtCcName = campoMail("txtCcName", m_aggiuntiva);
    txtBcc = campoMail("txtBcc", m_aggiuntiva);
    lblPopServer = new QLabel(QStringLiteral("POP3 Server"), m_aggiuntiva);
    lblPopServer->setObjectName(QStringLiteral("lblPopServer"));
    auto *fa = new QFormLayout(m_aggiuntiva);
    fa->addRow(QStringLiteral("SMTP Server"), txtServer);
    fa->addRow(lblPopServer, txtPopServer);
    fa->addRow(QStringLiteral("Nome Mittente"), txtFromName);
    fa->addRow(QStringLiteral("EMail Mittente"), txtFrom);
    fa->addRow(QStringLiteral("Cc: Email"), txtCc);
    fa->addRow(QStringLiteral("Cc: Name"), txtCcName);
    fa->addRow(QStringLiteral("Bcc: Email"), txtBcc);

    fraOptions = new QGroupBox(QStringLiteral("Options"), m_aggiuntiva);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    // The two radio buttons share fraOptions as parent, which makes them exclusive: checking one
    // unchecks the other.
    optEncodeType[0] = new QRadioButton(QStringLiteral("MIME"), fraOptions);
    optEncodeType[0]->setObjectName(QStringLiteral("optEncodeType0"));
    optEncodeType[0]->setToolTip(QStringLiteral("Use MIME encoding for Mail & Attachments."));
    optEncodeType[1] = new QRadioButton(QStringLiteral("UUEncode"), fraOptions);
    optEncodeType[1]->setObjectName(QStringLiteral("optEncodeType1"));
    optEncodeType[1]->setToolTip(QStringLiteral("Use UU Encoding for Attachments."));
    optEncodeType[0]->setChecked(true);
    const QString tipLogin = QStringLiteral("Use Login Authorization When Connecting to a Host");
    ckLogin = spuntaMail("ckLogin", QStringLiteral("Login"), tipLogin, fraOptions);
    ckPopLogin = spuntaMail("ckPopLogin", QStringLiteral("POP Login"), tipLogin, fraOptions);
    ckHtml = spuntaMail("ckHtml", QStringLiteral("Html"), QStringLiteral("Mail Body is HTML / Plain Text"), fraOptions);
    ckReceipt = spuntaMail("ckReceipt", QStringLiteral("Receipt"), QStringLiteral("Request a Return Receipt"), fraOptions);
    cboPriority = new QComboBox(fraOptions);
    cboPriority->setObjectName(QStringLiteral("cboPriority"));
    cboPriority->setToolTip(QStringLiteral("Sets the Prioirty of the Mail Message"));
    cboPriority->addItems(ClienteMail::vociPriorita());
    // eventFilter() then sees the keys before the list does.
    cboPriority->installEventFilter(this);
    txtUserName = campoMail("txtUserName", fraOptions);
    txtPassword = campoMail("txtPassword", fraOptions);
    txtPassword->setEchoMode(QLineEdit::Password);
    // Each character masked by "*", whatever the platform's own mark.
    txtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    lblUserName = new QLabel(QStringLiteral("Username:"), fraOptions);
    lblPassword = new QLabel(QStringLiteral("Password:"), fraOptions);
    auto *fo = new QFormLayout(fraOptions);
    auto *codifica = new QHBoxLayout;
    codifica->addWidget(optEncodeType[0]);
    codifica->addWidget(optEncodeType[1]);
    fo->addRow(codifica);
    auto *spunte = new QHBoxLayout;
    // The casts give the braced list one element type; with mixed pointer types the loop would not
    // compile.
    for (QWidget *w : {static_cast<QWidget *>(ckLogin), static_cast<QWidget *>(ckHtml), static_cast<QWidget *>(ckReceipt),
                       static_cast<QWidget *>(ckPopLogin)})
        spunte->addWidget(w);
    fo->addRow(spunte);
    fo->addRow(cboPriority);
    fo->addRow(lblUserName, txtUserName);
    fo->addRow(lblPassword, txtPassword);
    fa->addRow(fraOptions);

    // The status lines.
    m_stato = new QWidget(parent);
    lstStatus = new QListWidget(m_stato);
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    // A report of the monitors names the work order, the outcome and the
    // server's answer in one line: wrapped, it reads without scrolling.
    lstStatus->setWordWrap(true);
    // The items are laid out again when the list is resized, so the wrapped lines follow the new
    // width.
    lstStatus->setResizeMode(QListView::Adjust);
    lstStatus->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *fs = new QVBoxLayout(m_stato);
    fs->addWidget(new QLabel(QStringLiteral("Stato"), m_stato));
    fs->addWidget(lstStatus);

    // Connected only now that every control exists, because the handlers use the pointers of
    // several of them. One radio button is enough: exclusive choice makes MIME toggle whichever of
    // the two is clicked.
    connect(optEncodeType[0], &QRadioButton::toggled, this, [this] { applicaCodifica(); });
    connect(ckLogin, &QCheckBox::toggled, this, [this] { applicaLogin(); });
    connect(ckPopLogin, &QCheckBox::toggled, this, [this] { applicaLogin(); });
    connect(cmdSend, &QPushButton::clicked, this, &ControlliMail::cmdSend_Click);
    connect(cmdReset, &QPushButton::clicked, this, &ControlliMail::cmdReset_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &ControlliMail::cmdBrowse_Click);

    SendMail &c = m_cliente.componente();
    connect(&c, &SendMail::Progress, this,
            [this](int p) { lblProgress->setText(SendMail::testoProgresso(p)); });
    // Adding a line must leave none highlighted, so the selection and the current row are both
    // dropped after the scroll.
    connect(&c, &SendMail::Status, this, [this](const QString &s) {
        lstStatus->addItem(s);
        lstStatus->scrollToBottom();
        lstStatus->clearSelection();
        lstStatus->setCurrentRow(-1);
    });
    // `messaggiEsito` is read when the signal arrives, so a form can still change it after
    // construction.
    connect(&c, &SendMail::SendFailed, this, [this](const QString &motivo) {
        if (messaggiEsito)
            msgBox(SendMail::testoErrore(motivo));
        lblProgress->clear();
    });
    connect(&c, &SendMail::SendSuccesful, this, [this] {
        if (messaggiEsito)
            msgBox(SendMail::testoSuccesso());
        lblProgress->clear();
    });
    // fine() comes before the signal is passed on: a listener that starts the next send from it
    // would otherwise be turned away by `m_inCorso` in avvia().
    connect(&m_cliente, &ClienteMail::spedizioneTerminata, this, [this](bool ok) {
        fine();
        emit spedizioneTerminata(ok);
    });

    // Needed once by hand: the boxes start unticked and setting an unchanged state emits no
    // `toggled`, so the login rows and the POP3 server would stay visible until the first tick.
    applicaLogin();
    daCampi();
}

// The override cursor belongs to the whole application. If the controls go away in the middle of a
// send, fine() no longer runs and the busy pointer would remain. No widget is touched here, so it
// does not matter whether the pages are already gone.
ControlliMail::~ControlliMail()
{
    if (m_cursore)
        QApplication::restoreOverrideCursor();
}

// Returning true ends the handling of the key, so the list's search by typed letter never starts.
// Key presses with Up and Down, and events of other kinds, go on as usual.
bool ControlliMail::eventFilter(QObject *o, QEvent *e)
{
    if (o == cboPriority && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k != Qt::Key_Up && k != Qt::Key_Down)
            return true;
    }
    return QObject::eventFilter(o, e);
}

// Unticking Login emits `toggled`, so applicaLogin() runs from here too. POP Login is not touched:
// if it is ticked, the user name and password rows stay visible under UUEncode. The priority list
// is disabled but keeps its position, which aCampi() still reads.
void ControlliMail::applicaCodifica()
{
    const bool mime = optEncodeType[0]->isChecked();
    if (!mime) {
        ckHtml->setChecked(false);
        ckReceipt->setChecked(false);
        ckLogin->setChecked(false);
    }
    for (QWidget *w : {static_cast<QWidget *>(cboPriority), static_cast<QWidget *>(ckHtml),
                       static_cast<QWidget *>(ckReceipt), static_cast<QWidget *>(ckLogin)})
        w->setEnabled(mime);
}

// Labels and fields are hidden separately, each being a widget of its own. Hiding does not empty a
// field: aCampi() still hands over a password that is out of sight.
void ControlliMail::applicaLogin()
{
    const bool righe = ckLogin->isChecked() || ckPopLogin->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(lblUserName), static_cast<QWidget *>(txtUserName),
                       static_cast<QWidget *>(lblPassword), static_cast<QWidget *>(txtPassword)})
        w->setVisible(righe);
    lblPopServer->setVisible(ckPopLogin->isChecked());
    txtPopServer->setVisible(ckPopLogin->isChecked());
    fraOptions->setMinimumHeight(pixelDaTwip(altezzaOpzioni()));
}

int ControlliMail::altezzaOpzioni() const
{
    return ckLogin->isChecked() || ckPopLogin->isChecked() ? AltezzaOpzioniLogin : AltezzaOpzioni;
}

// Setting the text of a line edit moves its cursor to the end and drops its undo history, so
// fields that already hold the right value are left alone.
void ControlliMail::daCampi()
{
    const CampiMail &c = m_cliente.campi;
    const std::pair<QLineEdit *, const QString *> testi[] = {
        {txtServer, &c.txtServer}, {txtPopServer, &c.txtPopServer}, {txtFromName, &c.txtFromName},
        {txtFrom, &c.txtFrom},     {txtToName, &c.txtToName},       {txtTo, &c.txtTo},
        {txtCc, &c.txtCc},         {txtCcName, &c.txtCcName},       {txtBcc, &c.txtBcc},
        {txtSubject, &c.txtSubject}, {txtAttach, &c.txtAttach},     {txtUserName, &c.txtUserName},
        {txtPassword, &c.txtPassword},
    };
    for (const auto &[e, v] : testi)
        if (e->text() != *v)
            e->setText(*v);
    if (txtMsg->toPlainText() != c.txtMsg)
        txtMsg->setPlainText(c.txtMsg);
    // Before the ticks: a switch to UUEncode runs applicaCodifica(), which clears three of them,
    // and the client's values must be the last ones set.
    optEncodeType[c.encoding == 1 ? 1 : 0]->setChecked(true);
    ckHtml->setChecked(c.html);
    ckReceipt->setChecked(c.receipt);
    ckLogin->setChecked(c.login);
    ckPopLogin->setChecked(c.popLogin);
    // The inverse of prioritaDaPosizione(): 1 goes to position 1, 5 to position 2, anything else
    // to 0. A priority of 4 thus shows as "Normal", and the next aCampi() stores it as 3.
    cboPriority->setCurrentIndex(c.priority == 1 ? 1 : c.priority == 5 ? 2 : 0);
}

// Overwrites every field of `campi`, so a value set there by code is lost unless daCampi() has
// shown it first. Line ends in the message are brought to LF before they become CR LF; otherwise a
// CR LF already there would turn into CR CR LF.
void ControlliMail::aCampi()
{
    CampiMail &c = m_cliente.campi;
    c.txtServer = txtServer->text();
    c.txtPopServer = txtPopServer->text();
    c.txtFromName = txtFromName->text();
    c.txtFrom = txtFrom->text();
    c.txtToName = txtToName->text();
    c.txtTo = txtTo->text();
    c.txtCc = txtCc->text();
    c.txtCcName = txtCcName->text();
    c.txtBcc = txtBcc->text();
    c.txtSubject = txtSubject->text();
    c.txtAttach = txtAttach->text();
    c.txtUserName = txtUserName->text();
    c.txtPassword = txtPassword->text();
    // The text box gives LF line ends; the message goes with CR LF.
    c.txtMsg = txtMsg->toPlainText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    c.encoding = optEncodeType[1]->isChecked() ? 1 : 0;
    c.html = ckHtml->isChecked();
    c.receipt = ckReceipt->isChecked();
    c.login = ckLogin->isChecked();
    c.popLogin = ckPopLogin->isChecked();
    c.priority = ClienteMail::prioritaDaPosizione(cboPriority->currentIndex());
}

void ControlliMail::cmdSend_Click()
{
    avvia(azioneInvio);
}

// The disabled button stops only its own clicks; `m_inCorso` also stops the form's other send
// buttons. The list is cleared before the action, so the status lines the action itself emits
// remain. `azione` may be a reference to `azioneInvio`, which must therefore not be replaced while
// it runs.
void ControlliMail::avvia(const std::function<void()> &azione)
{
    if (m_inCorso)
        return;
    aCampi();
    cmdSend->setEnabled(false);
    lstStatus->clear();
    m_inCorso = true;
    if (!m_cursore) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_cursore = true;
    }
    azione();
    daCampi();
    // An action that sent nothing (the user declined) leaves the controls
    // ready again at once.
    if (!m_cliente.bloccoDuranteInvio())
        fine();
}

// May run twice for one send, when the end signal arrives while the action is still running and
// avvia() then finds the client idle. Override cursors are stacked, and `m_cursore` makes sure
// that the one pushed is popped once. Only the server and the attachments are refreshed: what was
// typed in the other controls during the send stays.
void ControlliMail::fine()
{
    m_inCorso = false;
    if (m_cursore) {
        QApplication::restoreOverrideCursor();
        m_cursore = false;
    }
    cmdSend->setEnabled(true);
    txtServer->setText(m_cliente.campi.txtServer);
    txtAttach->setText(m_cliente.campi.txtAttach);
}

// Encoding and Login are not among the choices kept: the client reloads both from what the
// component remembers, and if that is UUEncode, setEncoding() also clears HTML and receipt.
void ControlliMail::cmdReset_Click()
{
    // The switches as the user left them: the reset empties the text boxes
    // and reloads the settings, the HTML, receipt, POP login and priority
    // choices stay.
    aCampi();
    m_cliente.reset();
    lstStatus->clear();
    lblProgress->clear();
    daCampi();
}

void ControlliMail::cmdBrowse_Click()
{
    // Several files of one folder may be picked at once, each added whole.
    const QStringList scelti = PromptService::current().openFiles(
        QStringLiteral("Select File Attachment(s)"), QString(),
        QStringLiteral("All Files (*);;HTML Files (*.htm *.html *.shtml);;Images (*.bmp *.jpg *.gif)"));
    // A cancelled choice leaves controls and fields as they were.
    if (scelti.isEmpty())
        return;
    // The client appends to its own copy of the list, so whatever was typed in the box has to
    // reach it first. With "a.pdf" in the box and b.pdf and c.pdf picked, the result is "a.pdf;"
    // followed by the two full paths, separated by ";".
    aCampi();
    m_cliente.aggiungiAllegati(scelti);
    txtAttach->setText(m_cliente.campi.txtAttach);
}

} // namespace tz::mail
