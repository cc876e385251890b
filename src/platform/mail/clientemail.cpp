#include "clientemail.h"

#include "platform/cp1252.h"
#include "platform/filewrite.h"
#include "platform/profilefile.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"
#include "segreto.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace tz::mail {

namespace {

const QString SezioneMl = QStringLiteral("Ml");

// tarno.ml read once, whole: a missing file holds no settings; one that
// stands but cannot be read is nullopt, with the text that says so.
std::optional<ProfileFile::Parsed> leggiMlTutto(QString *avviso)
{
    const QString percorso = ClienteMail::fileImpostazioni();
    const QFileInfo fi(percorso);
    if (!fi.exists() && fi.absoluteDir().exists())
        return ProfileFile::Parsed();
    QString motivo;
    const std::optional<QByteArray> dati = leggiFileIntero(percorso, &motivo);
    if (!dati) {
        *avviso = QStringLiteral("Impostazioni di posta non lette: impossibile leggere %1 (%2). Nessuna mail spedita.")
                      .arg(QDir::toNativeSeparators(percorso), motivo);
        return std::nullopt;
    }
    return ProfileFile::parseAll(*dati);
}

bool pieno(const QString &v)
{
    return !v.trimmed().isEmpty();
}

} // namespace

ClienteMail::ClienteMail(QObject *parent) : QObject(parent)
{
    connect(&m_componente, &SendMail::finito, this, [this](bool ok) {
        campi.txtServer = m_componente.server.smtp;
        emit spedizioneTerminata(ok);
    });
}

QString ClienteMail::fileImpostazioni()
{
    return programFile(QStringLiteral("tarno.ml"));
}

QString ClienteMail::fileFirma()
{
    return programFile(QStringLiteral("firma.txt"));
}

QString ClienteMail::firma()
{
    return firmaLetta().value_or(QString());
}

std::optional<QString> ClienteMail::firmaLetta(QString *errore)
{
    const QString percorso = fileFirma();
    if (!QFileInfo(percorso).isFile())
        return QString();
    const std::optional<QByteArray> dati = leggiFileIntero(percorso, errore);
    if (!dati)
        return std::nullopt;
    return cp1252::decode(*dati);
}

QByteArray ClienteMail::improntaImpostazioni() const
{
    const QFileInfo ml(fileImpostazioni());
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString &v : {campi.txtServer, campi.txtPopServer, campi.txtFrom, campi.txtUserName, campi.txtPassword,
                             QString::number(campi.login), QString::number(campi.popLogin),
                             QString::number(ml.exists() ? ml.lastModified().toMSecsSinceEpoch() : -1),
                             QString::number(ml.exists() ? ml.size() : -1)}) {
        h.addData(v.toUtf8());
        h.addData(QByteArrayView("\0", 1));
    }
    return h.result();
}

void ClienteMail::CaricaImpostazioniMail()
{
    m_componente.setPersistentSettings(true);
    const Server &s = m_componente.server;
    const Messaggio &m = m_componente.messaggio;
    campi.txtServer = s.smtp;
    campi.txtPopServer = s.pop3;
    campi.txtFrom = m.mittente;
    campi.txtFromName = m.nomeMittente;
    campi.txtUserName = s.utente;
    setEncoding(m.codifica == Codifica::UUEncode ? 1 : 0);
    campi.login = s.login;

    // One read of the file. One that stands but cannot be read leaves the
    // remembered values, as a missing one does, but the send that would go
    // without the blind copies and the password is refused (cmdSend).
    m_mlNonLetto.clear();
    const ProfileFile::Parsed ml = leggiMlTutto(&m_mlNonLetto).value_or(ProfileFile::Parsed());
    if (!m_mlNonLetto.isEmpty())
        emit m_componente.Status(m_mlNonLetto);
    auto chiave = [&ml](const char *k) { return ml.value(SezioneMl, QLatin1String(k)); };
    campi.txtPassword = svela(chiave("Pwd"));
    campi.txtBcc = chiave("ccn");

    const QString server = chiave("Server");
    const QString pop = chiave("Pop");
    const QString nome = chiave("Nome");
    const QString indirizzo = chiave("Indirizzo");
    if (pieno(server))
        campi.txtServer = server;
    if (pieno(pop))
        campi.txtPopServer = pop;
    if (pieno(nome))
        campi.txtFromName = nome;
    if (pieno(indirizzo)) {
        campi.txtFrom = indirizzo;
        campi.txtUserName = indirizzo;
    }
}

void ClienteMail::AggiungiFirma()
{
    QString errore;
    const std::optional<QString> letta = firmaLetta(&errore);
    if (letta) {
        campi.txtMsg += *letta;
        return;
    }
    // A signature that stands but cannot be read is said: the mail would
    // otherwise leave unsigned with nobody told.
    msgBox(QStringLiteral("Impossibile leggere la firma (") + QDir::toNativeSeparators(fileFirma())
               + QStringLiteral("): ") + errore + QStringLiteral("\r\nLa mail è composta senza la firma."),
           Buttons::Ok, Icon::Warning, QStringLiteral("Attenzione"));
}

void ClienteMail::ClearTextBoxesOnForm()
{
    for (QString *t : {&campi.txtServer, &campi.txtPopServer, &campi.txtFromName, &campi.txtFrom, &campi.txtToName,
                       &campi.txtTo, &campi.txtCc, &campi.txtCcName, &campi.txtBcc, &campi.txtSubject, &campi.txtMsg,
                       &campi.txtAttach, &campi.txtUserName, &campi.txtPassword})
        t->clear();
}

void ClienteMail::reset()
{
    ClearTextBoxesOnForm();
    CaricaImpostazioniMail();
}

void ClienteMail::setEncoding(int encoding)
{
    campi.encoding = encoding == 1 ? 1 : 0;
    if (campi.encoding == 1) {
        campi.html = false;
        campi.receipt = false;
        campi.login = false;
    }
}

int ClienteMail::prioritaDaPosizione(int posizione)
{
    return posizione == 1 ? 1 : posizione == 2 ? 5 : 3;
}

QStringList ClienteMail::vociPriorita()
{
    return {QStringLiteral("Normal"), QStringLiteral("High"), QStringLiteral("Low")};
}

void ClienteMail::aggiungiAllegati(const QStringList &percorsi)
{
    for (const QString &p : percorsi) {
        if (p.isEmpty())
            continue;
        if (campi.txtAttach.isEmpty())
            campi.txtAttach = p;
        else
            campi.txtAttach += u';' + p;
    }
}

void ClienteMail::cmdSend()
{
    // Settings not read, at the load or now, are no settings: the mail is
    // not sent, and the reason goes the way of any failed send.
    QString nonLetto = m_mlNonLetto;
    const std::optional<ProfileFile::Parsed> ml = leggiMlTutto(&nonLetto);
    if (!nonLetto.isEmpty()) {
        m_componente.rifiuta(nonLetto, ClasseErrore::Impostazione);
        return;
    }
    auto chiave = [&ml](const char *k) { return ml->value(SezioneMl, QLatin1String(k)); };
    Messaggio &m = m_componente.messaggio;
    Server &s = m_componente.server;
    m.separatore = u';';
    s.smtp = campi.txtServer;
    m.mittente = campi.txtFrom;
    m.nomeMittente = campi.txtFromName;
    m.destinatari = campi.txtTo;
    m.nomiDestinatari = campi.txtToName;
    m.copia = campi.txtCc;
    m.nomiCopia = campi.txtCcName;
    m.copiaNascosta = campi.txtBcc;
    // The blind copies of this send are what every mailing form offers next.
    if (scriviCcn && chiave("ccn") != campi.txtBcc) {
        // The mail goes all the same; the user learns the next one will
        // offer the old list.
        if (!ProfileFile::write(fileImpostazioni(), SezioneMl, QStringLiteral("ccn"), campi.txtBcc))
            emit m_componente.Status(QStringLiteral("Copie nascoste non salvate: impossibile scrivere ")
                                     + QDir::toNativeSeparators(fileImpostazioni()));
        // This mail goes to all of them; the next one is offered the list as
        // the file reads it back.
        else if (!ProfileFile::fitsValue(campi.txtBcc))
            emit m_componente.Status(
                QStringLiteral("Le copie nascoste hanno %1 caratteri: tarno.ml [Ml] ccn ne rilegge solo i primi %2 "
                               "per i prossimi invii.")
                    .arg(campi.txtBcc.size())
                    .arg(ProfileFile::MaxValueLength));
    }
    m.rispondiA = campi.txtFrom;
    m.oggetto = campi.txtSubject;
    m.testo = campi.txtMsg;
    m.allegati = campi.txtAttach.trimmed();
    m.html = campi.html;
    m.baseContenuti.clear();
    m.codifica = campi.encoding == 1 ? Codifica::UUEncode : Codifica::Mime;
    m.priorita = campi.priority;
    m.ricevuta = campi.receipt;
    s.login = campi.login;
    s.popLogin = campi.popLogin;
    s.utente = campi.txtUserName;
    s.password = campi.txtPassword;
    s.serverLocale = chiave("ServerLocale").trimmed() == QLatin1String("1");
    // Stored encrypted, and only when it changed: a new nonce each time
    // would otherwise rewrite the file at every send. A value still held in
    // clear is replaced even when it is the same password. One sealed by
    // another installation read as an empty field: left unless a password
    // was typed here, so the other user keeps theirs.
    const QString memorizzato = chiave("Pwd");
    const bool daScrivere = campi.txtPassword.isEmpty()
                                ? !memorizzato.isEmpty() && !sigillatoAltrove(memorizzato)
                                : !(protetto(memorizzato) && svela(memorizzato) == campi.txtPassword);
    if (daScrivere) {
        QString errore;
        const QString p = proteggi(campi.txtPassword, &errore);
        // A password that cannot be protected is not stored at all: never
        // in clear.
        if (errore.isEmpty()) {
            if (!ProfileFile::write(fileImpostazioni(), SezioneMl, QStringLiteral("Pwd"), p))
                emit m_componente.Status(QStringLiteral("Password non salvata: impossibile scrivere ")
                                         + QDir::toNativeSeparators(fileImpostazioni()));
        } else
            emit m_componente.Status(errore);
    }
    s.pop3 = campi.txtPopServer;
    m.maxDestinatari = 100;
    m_componente.Send();
}

} // namespace tz::mail
