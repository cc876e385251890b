/*
 * Builds four mail dialogs around a ClienteMail, whose fields hold the message, and, in all but
 * the signature editor, a ControlliMail that shows them: aCampi() copies the controls into the
 * fields, daCampi() the fields into the controls. Work that depends on the window being active
 * hangs on changeEvent(), which calls Form_Activate(). The two monitors also run on a timer: a
 * tick stops it, lets the checker work, and riarma() starts it again unless a warning is still
 * being sent, in which case the checker's conclusa signal does so later. Their warnings leave
 * through azioneInvio, so that the window shows the mail being sent.
 */
#include "terminals/mail/frmposta.h"

#include "core/formregistry.h"
#include "platform/cp1252.h"
#include "platform/filewrite.h"
#include "platform/mail/controllimail.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tz::terminals::posta {

using namespace Qt::StringLiterals;

namespace {

// ActivationChange comes both when the window gains and when it loses activation; the second test
// keeps only the gain.
bool postaAttivata(QWidget *w, QEvent *e)
{
    return e->type() == QEvent::ActivationChange && w->isActiveWindow();
}

// The signature goes after the message once: a window that becomes active
// again (after a message box, the file dialog) does not stack a second copy.
void postaFirma(mail::ClienteMail &cliente, mail::ControlliMail &ctl)
{
    // What the user typed is still only in the controls. Without this copy the check would look at
    // an older message, and daCampi() below would put that one back over the typed text.
    ctl.aCampi();
    const QString firma = mail::ClienteMail::firma();
    const QString msg = cliente.campi.txtMsg;
    // Both texts are compared with LF line ends, since an edit control may hand back LF where the
    // signature has CR LF: "Saluti\r\nMario" and "Saluti\nMario" count as the same.
    auto senzaCr = [](QString t) { return t.replace(u"\r\n"_s, u"\n"_s); };
    if (!firma.isEmpty() && senzaCr(msg).endsWith(senzaCr(firma)))
        return;
    cliente.AggiungiFirma();
    ctl.daCampi();
}

// Every status line of the form's own (the marks' outcome) at the end of "Stato".
void postaStato(mail::ControlliMail &ctl, const QString &riga)
{
    ctl.lstStatus->addItem(riga);
    ctl.lstStatus->scrollToBottom();
    ctl.lstStatus->setCurrentRow(-1);
}

QListWidget *postaLista(const char *nome, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

// ---- frmTestSendMail ---------------------------------------------------------

FrmTestSendMail::FrmTestSendMail(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmTestSendMail"_s);
    setWindowTitle(u"Test Send Mail"_s);
    cliente.CaricaImpostazioniMail();
    ctl = new mail::ControlliMail(cliente, this);
    ctl->lblProgress->clear();
    cmdExit = makeButton(u"cmdExit"_s, u"Uscita"_s, this);
    auto *griglia = new QGridLayout(this);
    // The pages belong to the controls object; the form only places them, the status page across
    // both columns.
    griglia->addWidget(ctl->paginaPrincipale(), 0, 0);
    griglia->addWidget(ctl->paginaAggiuntiva(), 0, 1);
    griglia->addWidget(ctl->paginaStato(), 1, 0, 1, 2);
    auto *fondo = new QHBoxLayout;
    fondo->addStretch(1);
    fondo->addWidget(cmdExit);
    griglia->addLayout(fondo, 2, 0, 1, 2);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 720);
}

void FrmTestSendMail::Form_Activate()
{
    // Once for the form's life: the window becomes active again after the
    // file dialog and after every send's message box, over a message the
    // user may have typed after the signature or stripped of it.
    if (m_firmata)
        return;
    m_firmata = true;
    postaFirma(cliente, *ctl);
}

void FrmTestSendMail::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (postaAttivata(this, e))
        Form_Activate();
}

// ---- FrmFirma ------------------------------------------------------------------

FrmFirma::FrmFirma(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"FrmFirma"_s);
    setWindowTitle(u"Imposta firma mail"_s);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(u"Text1"_s);
    cmdsalva = makeButton(u"cmdsalva"_s, u"Salva"_s, this);
    Command1 = makeButton(u"Command1"_s, u"Annulla"_s, this);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Text1, 1);
    auto *b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(cmdsalva);
    b->addWidget(Command1);
    v->addLayout(b);
    connect(cmdsalva, &QPushButton::clicked, this, [this] { cmdsalva_Click(); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 360);
    // "Annulla" drops a signature typed; Esc and the window's close button
    // never do: over a changed signature they do nothing.
    auto *guardia = new GuardiaUscita(this, [this] { reject(); });
    // The guard watches Text1 for changes. Filling it from the file is a change as well, which is
    // why Form_Activate() calls segnaSalvato() right after.
    guardia->segui({Text1});
}

void FrmFirma::Form_Activate()
{
    // Read when the form opens; coming back from a message box (a save that
    // failed) keeps what the user typed.
    if (m_letta)
        return;
    // Set before anything can open a message box: closing the box activates the window again and
    // would otherwise start a second read.
    m_letta = true;
    QString errore;
    // No value means the read failed. An empty text is a valid signature with nothing in it and
    // stays editable.
    const std::optional<QString> firma = mail::ClienteMail::firmaLetta(&errore);
    if (!firma) {
        // An empty box in place of a signature not read would be saved
        // over it: the editor only shows that it could not read it.
        m_illeggibile = true;
        Text1->setReadOnly(true);
        cmdsalva->setEnabled(false);
        // Marked as saved here too, so that the guard finds no change to protect in an editor that
        // cannot save.
        GuardiaUscita::di(this)->segnaSalvato();
        msgBox(u"Impossibile leggere la firma ("_s + QDir::toNativeSeparators(mail::ClienteMail::fileFirma()) +
                   u"): "_s + errore,
               Buttons::Ok, Icon::Critical, u"Errore"_s);
        return;
    }
    Text1->setPlainText(*firma);
    GuardiaUscita::di(this)->segnaSalvato();
}

// Checks the whole text before touching the file, then fixes the line ends, encodes and writes.
// Every false return leaves the dialog open with the text as typed.
bool FrmFirma::cmdsalva_Click()
{
    // The button is disabled in this state, but the method is public and can be called without it.
    if (m_illeggibile)
        return false;
    QString testo = Text1->toPlainText();
    // The file holds the workstation's 8-bit code page: a character it has
    // no byte for would be saved as "?" under a signature told saved.
    for (qsizetype i = 0; i < testo.size(); ++i) {
        // Surrogates are refused outright: a character outside the basic plane has no byte in an
        // 8-bit code page.
        const QChar c = testo[i];
        if (!c.isSurrogate() && cp1252::canEncode(c.unicode()))
            continue;
        // Such a character takes two QChars. Both go into the message, so that the user sees the
        // character itself and not half of it; a lone surrogate is shown alone.
        const qsizetype n = c.isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate() ? 2 : 1;
        msgBox(u"La firma non è stata salvata: il carattere \""_s + testo.mid(i, n)
                   + u"\" non si può scrivere nel file."_s,
               Buttons::Ok, Icon::Warning);
        return false;
    }
    // Line ends are first brought down to LF and then widened, so that an existing CR LF does not
    // become CR CR LF. With the line end added below, "a\nb" is written as "a\r\nb\r\n".
    testo.replace(u"\r\n"_s, u"\n"_s).replace(u'\n', u"\r\n"_s);
    testo += u"\r\n"_s;
    QString errore;
    if (!scriviFile(mail::ClienteMail::fileFirma(), cp1252::encode(testo), &errore)) {
        msgBox(u"Errore nel salvataggio della firma. ("_s + errore + u')', Buttons::Ok, Icon::Critical, u"Errore"_s);
        return false;
    }
    accept();
    return true;
}

void FrmFirma::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (postaAttivata(this, e))
        Form_Activate();
}

// ---- frmMailVerifica -------------------------------------------------------------

FrmMailVerifica::FrmMailVerifica(QWidget *parent) : QDialog(parent), verifica(cliente)
{
    // The checker works on this form's client by reference. The client is declared before it in
    // the class, so it is built first and destroyed last; swapping the two members would break
    // that.
    setObjectName(u"frmMailVerifica"_s);
    setWindowTitle(u"Test Send Mail"_s);
    cliente.CaricaImpostazioniMail();
    ctl = new mail::ControlliMail(cliente, this);
    ctl->lblProgress->clear();
    cmdExit = makeButton(u"cmdExit"_s, u"Uscita"_s, this);

    auto *pelv = new QWidget(this);
    ListMail = postaLista("ListMail", pelv);
    cmdClearLista = makeButton(u"cmdClearLista"_s, u"Pulisci lista"_s, pelv);
    auto *vp = new QGridLayout(pelv);
    vp->addWidget(ctl->paginaPrincipale(), 0, 0, 2, 1);
    vp->addWidget(ListMail, 0, 1);
    vp->addWidget(cmdClearLista, 1, 1);
    vp->setColumnStretch(0, 2);
    vp->setColumnStretch(1, 1);

    auto *impostazioni = new QWidget(this);
    auto *vi = new QHBoxLayout(impostazioni);
    vi->addWidget(ctl->paginaAggiuntiva(), 1);
    vi->addWidget(ctl->paginaStato(), 1);

    auto *altre = new QWidget(this);
    listdispo = postaLista("listdispo", altre);
    Command1 = makeButton(u"Command1"_s, u"Pulisci lista"_s, altre);
    auto *va = new QVBoxLayout(altre);
    va->addWidget(listdispo, 1);
    va->addWidget(Command1, 0, Qt::AlignRight);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(u"SSTab1"_s);
    SSTab1->addTab(pelv, u"Mail Pelvanto"_s);
    SSTab1->addTab(impostazioni, u"Impostazioni"_s);
    SSTab1->addTab(altre, u"Altre verifiche"_s);
    auto *root = new QVBoxLayout(this);
    root->addWidget(SSTab1, 1);
    root->addWidget(cmdExit, 0, Qt::AlignRight);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    // As each tick stops the timer, this is the pause between the end of one tick and the start of
    // the next, not a fixed rate.
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &FrmMailVerifica::Timer1_Timer);
    connect(cmdClearLista, &QPushButton::clicked, ListMail, &QListWidget::clear);
    connect(Command1, &QPushButton::clicked, listdispo, &QListWidget::clear);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(&verifica, &VerificaMail::rigaMail, ListMail, [this](const QString &r) { ListMail->addItem(r); });
    connect(&verifica, &VerificaMail::rigaDispo, listdispo, [this](const QString &r) { listdispo->addItem(r); });
    // Reports share the status list with the controls' own lines, while found orders and repairs
    // have lists of their own.
    connect(&verifica, &VerificaMail::rapporto, this, [this](const QString &r) { postaStato(*ctl, r); });
    // The in-progress flag is already cleared when this signal comes. riarma() relies on that:
    // with the flag still set it would leave the timer stopped for good.
    connect(&verifica.segnalazione(), &SegnalazioneMail::conclusa, this, [this] { riarma(); });
    // Replaces the default action, which calls the client directly. The check has filled the
    // client's fields, so they are copied to the controls before the send is started through them.
    verifica.segnalazione().azioneInvio = [this] {
        ctl->daCampi();
        ctl->avvia([this] { cliente.cmdSend(); });
    };
    resize(1100, 760);
    // Checks begin with the event loop and do not wait for the window's first activation.
    Timer1->start();
}

// Called after a tick, at activation and when a warning ends. Calling it twice does no harm, since
// starting a running QTimer only restarts its interval.
void FrmMailVerifica::riarma()
{
    if (!verifica.segnalazione().inCorso())
        Timer1->start();
}

void FrmMailVerifica::Timer1_Timer()
{
    // Stopped first, so that a tick lasting longer than the interval, or one that starts a send,
    // is not entered again by its own timer.
    Timer1->stop();
    // Held while a message box of the last send is on screen.
    if (QWidget *m = QApplication::activeModalWidget(); m && m != this) {
        // Simply tries again at the next interval. The form may itself be the active modal window,
        // and that is no reason to wait.
        riarma();
        return;
    }
    // Edits made in the controls must reach the fields before the check uses them. During a send
    // the fields are left as the send found them.
    if (!ctl->invioInCorso())
        ctl->aCampi();
    verifica.tick();
    // If the tick started a warning that is still running, this does nothing and the conclusa
    // handler restarts the timer.
    riarma();
}

// Runs at every activation, with no flag as in FrmTestSendMail: postaFirma() adds nothing while
// the message still ends with the signature.
void FrmMailVerifica::Form_Activate()
{
    postaFirma(cliente, *ctl);
    riarma();
}

void FrmMailVerifica::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (postaAttivata(this, e))
        Form_Activate();
}

// ---- VerVelocita ----------------------------------------------------------------------

VerVelocita::VerVelocita(QWidget *parent) : QDialog(parent), controllo(cliente)
{
    setObjectName(u"VerVelocita"_s);
    setWindowTitle(u"Verifica disposizioni chiuse"_s);
    cliente.CaricaImpostazioniMail();
    ctl = new mail::ControlliMail(cliente, this);
    ctl->messaggiEsito = false;
    ctl->lblProgress->clear();
    ctl->cmdSend->setText(u"Spedisce Mail Manuale"_s);
    ctl->cmdSend->setVisible(false);
    ctl->cmdReset->setVisible(false);
    ctl->cmdBrowse->setText(u"Altri allegati"_s);
    ctl->lblSubject->setText(u"Oggetto della mail"_s);
    cliente.campi.txtSubject = u"Trasmissione documenti Controllo Qualità"_s;
    cliente.campi.txtMsg = u"Buongiorno,\r\nin allegato alla presente vi trasmettiamo\r\n"
                           "i documenti relativi al Controllo Qualità del DDT in oggetto\r\n\r\nDistinti Saluti\r\n"_s;
    // Needed for the default subject and text to last: a check starts by copying the controls into
    // the fields, and empty controls would wipe them.
    ctl->daCampi();

    // The text is a placeholder until Form_Activate() puts the firm's name there.
    nomeditta = new QLabel(u"Label2"_s, ctl->paginaPrincipale());
    nomeditta->setObjectName(u"nomeditta"_s);
    cmdSendListDif = new QPushButton(u"Invia mail"_s, ctl->paginaPrincipale());
    cmdSendListDif->setObjectName(u"cmdSendListDif"_s);
    cmdSendListDif->setEnabled(false);
    // Added to the layout that already holds the controls' send button, hidden above, so both
    // widgets appear in its place.
    ctl->cmdSend->parentWidget()->layout()->addWidget(nomeditta);
    ctl->cmdSend->parentWidget()->layout()->addWidget(cmdSendListDif);

    auto *nota = new QGroupBox(this);
    auto *testoNota = new QLabel(u"Procedura di verifica della velocità di lavorazione delle disposizioni. "
                                 "Si prega di non chiudere mai questa finestra."_s,
                                 nota);
    testoNota->setWordWrap(true);
    Controlla = makeButton(u"Controlla"_s, u"Test manuale"_s, nota);
    auto *hn = new QHBoxLayout(nota);
    hn->addWidget(testoNota, 1);
    hn->addWidget(Controlla);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(u"SSTab1"_s);
    SSTab1->addTab(ctl->paginaPrincipale(), u"Dati Principali Spedizione Mail"_s);
    SSTab1->addTab(ctl->paginaAggiuntiva(), u"Dati Aggiuntivi Spedizione Mail"_s);
    SSTab1->addTab(ctl->paginaStato(), u"Log Operazioni Effettuate"_s);
    auto *root = new QVBoxLayout(this);
    root->addWidget(nota);
    root->addWidget(SSTab1, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    // Starts at 10000 ms, the member's initial value, and holds until an activation reads the
    // configured interval.
    Timer1->setInterval(m_intervallo);
    connect(Timer1, &QTimer::timeout, this, &VerVelocita::Controlla_Click);
    // The button and the timer share one slot, so a manual check stops and restarts the timer just
    // as a timed one does.
    connect(Controlla, &QPushButton::clicked, this, &VerVelocita::Controlla_Click);
    connect(cmdSendListDif, &QPushButton::clicked, ctl, &mail::ControlliMail::cmdSend_Click);
    connect(&controllo, &ControlloVelocita::rapporto, this, [this](const QString &r) { postaStato(*ctl, r); });
    connect(&controllo.segnalazione(), &SegnalazioneMail::conclusa, this, [this] { riarma(); });
    // Like the action of FrmMailVerifica, but it first brings the tab with the main mail data to
    // the front.
    controllo.segnalazione().azioneInvio = [this] {
        SSTab1->setCurrentIndex(0);
        ctl->daCampi();
        ctl->avvia([this] { cliente.cmdSend(); });
    };
    resize(1000, 760);
    Timer1->start();
}

// An interval of 0 stands for a refused setting and keeps the timer stopped; a QTimer started with
// 0 would fire without pause. Passing the interval at each start also puts a changed value into
// effect.
void VerVelocita::riarma()
{
    if (m_intervallo > 0 && !controllo.segnalazione().inCorso())
        Timer1->start(m_intervallo);
    else
        Timer1->stop();
}

// Asks for the interval at every activation, so an edited setting takes effect when the user comes
// back to the window, without reopening it.
void VerVelocita::Form_Activate()
{
    const IntervalloControllo i = controllo.attiva();
    nomeditta->setText(controllo.ditta());
    if (!i.millisecondi) {
        m_intervallo = 0;
        Timer1->stop();
        // Said once for each value refused: closing the box activates the
        // window again.
        if (i.messaggio != m_intervalloRifiutato) {
            // Stored before the box opens, because the activation that follows its closing
            // compares against it.
            m_intervalloRifiutato = i.messaggio;
            postaStato(*ctl, i.messaggio);
            msgBox(i.messaggio, Buttons::Ok, Icon::Warning);
        }
        return;
    }
    // Forgotten once a valid interval is read, so the same bad value is announced again if it
    // returns later.
    m_intervalloRifiutato.clear();
    m_intervallo = *i.millisecondi;
    riarma();
}

// Also works while the interval is refused: the manual check runs once and riarma() leaves the
// timer stopped.
void VerVelocita::Controlla_Click()
{
    Timer1->stop();
    if (!ctl->invioInCorso())
        ctl->aCampi();
    controllo.Controlla_Click();
    riarma();
}

void VerVelocita::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (postaAttivata(this, e))
        Form_Activate();
}

// Each factory makes a new dialog without a parent and keeps no pointer to it, so it belongs to
// whoever asked for it. The string argument is ignored by all four.
void registraPosta()
{
    FormRegistry &f = FormRegistry::instance();
    f.registerForm(u"frmTestSendMail"_s, [](const QString &) -> QWidget * { return new FrmTestSendMail; });
    f.registerForm(u"FrmFirma"_s, [](const QString &) -> QWidget * { return new FrmFirma; });
    f.registerForm(u"frmMailVerifica"_s, [](const QString &) -> QWidget * { return new FrmMailVerifica; });
    f.registerForm(u"VerVelocita"_s, [](const QString &) -> QWidget * { return new VerVelocita; });
}

} // namespace tz::terminals::posta
