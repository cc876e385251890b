#include "sendmail.h"

#include "platform/profilefile.h"
#include "segreto.h"

#include <QPointer>
#include <QRegularExpression>
#include <QThread>

#include <curl/curl.h>

#include <mutex>

namespace tz::mail {

namespace {

const QString SezioneMemoria = QStringLiteral("SendMail");

void curlPronto()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QByteArray urlDi(const QString &host, const char *schema)
{
    const QString h = host.trimmed();
    if (h.contains(QStringLiteral("://")))
        return h.toUtf8();
    return QByteArray(schema) + "://" + h.toUtf8();
}

// The lines the server sent, for the status list and for the reason of a
// failure. What the program sends is not shown (it carries the login): of
// each command only its verb is kept, to know which command a reply answers.
struct DialogoCurl {
    EventiTrasporto *eventi = nullptr;
    // The last command sent before the session's closing, and the last line
    // of the reply that came to it (empty while none came). A reply stands
    // for its command only: a refused EHLO that libcurl passes over with HELO
    // is answered by HELO's reply, and a line that drops inside DATA leaves
    // DATA's "354" as the last thing said, which refuses nothing.
    QString comando;
    QString rispostaAlComando;
    // QUIT went out: after a refusal libcurl still closes with "221 Bye",
    // which explains nothing.
    bool chiusura = false;
};

// The verb of a command line, or empty for a continuation of the previous
// command (the lines of a login carry only credentials).
QString verboDi(const QString &riga)
{
    static const QStringList verbi{
        QStringLiteral("EHLO"), QStringLiteral("HELO"), QStringLiteral("STARTTLS"), QStringLiteral("AUTH"),
        QStringLiteral("MAIL"), QStringLiteral("RCPT"), QStringLiteral("DATA"),     QStringLiteral("RSET"),
        QStringLiteral("NOOP"), QStringLiteral("QUIT"), QStringLiteral("CAPA"),     QStringLiteral("STLS"),
        QStringLiteral("USER"), QStringLiteral("PASS"), QStringLiteral("APOP"),     QStringLiteral("LIST"),
        QStringLiteral("STAT")};
    const QString v = riga.section(u' ', 0, 0).trimmed().toUpper();
    return verbi.contains(v) ? v : QString();
}

// A final refusal: a reply line starting with 4xx or 5xx.
bool rifiuto(const QString &r)
{
    return r.size() >= 3 && (r[0] == u'4' || r[0] == u'5') && r[1].isDigit() && r[2].isDigit();
}

int debugCurl(CURL *, curl_infotype tipo, char *dati, size_t n, void *utente)
{
    auto *d = static_cast<DialogoCurl *>(utente);
    if (tipo == CURLINFO_HEADER_OUT) {
        if (d->chiusura)
            return 0;
        const QString v = verboDi(QString::fromUtf8(dati, qsizetype(std::min<size_t>(n, 16))));
        if (v == QLatin1String("QUIT")) {
            d->chiusura = true;
            return 0;
        }
        if (!v.isEmpty())
            d->comando = v;
        d->rispostaAlComando.clear();
        return 0;
    }
    if (tipo != CURLINFO_HEADER_IN)
        return 0;
    const QString testo = QString::fromUtf8(dati, qsizetype(n));
    for (const QString &riga : testo.split(u'\n')) {
        const QString r = riga.trimmed();
        if (r.isEmpty())
            continue;
        if (!d->chiusura)
            d->rispostaAlComando = r;
        d->eventi->stato(r);
    }
    return 0;
}

int progressoCurl(void *utente, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<EventiTrasporto *>(utente)->annullato() ? 1 : 0;
}

struct LetturaCurl {
    const QByteArray *dati = nullptr;
    qsizetype pos = 0;
    int ultimo = -1;
    EventiTrasporto *eventi = nullptr;
    // libcurl has the whole message: what is left is its final dot and the
    // server's answer to it.
    bool tuttoConsegnato() const { return dati && pos >= dati->size(); }
};

size_t leggiCurl(char *buf, size_t size, size_t nitems, void *utente)
{
    auto *l = static_cast<LetturaCurl *>(utente);
    const qsizetype resto = l->dati->size() - l->pos;
    const qsizetype n = std::min<qsizetype>(resto, qsizetype(size * nitems));
    memcpy(buf, l->dati->constData() + l->pos, size_t(n));
    l->pos += n;
    const int pct = l->dati->isEmpty() ? 100 : int(l->pos * 100 / l->dati->size());
    if (pct != l->ultimo) {
        l->ultimo = pct;
        l->eventi->progresso(pct);
    }
    return size_t(n);
}

size_t scartaCurl(char *, size_t size, size_t nitems, void *)
{
    return size * nitems;
}

// One easy handle with the settings both sessions share.
struct ManigliaCurl {
    CURL *c = curl_easy_init();
    char errore[CURL_ERROR_SIZE] = {};
    DialogoCurl dialogo;
    bool cifraturaObbligata = false;
    ~ManigliaCurl() { curl_easy_cleanup(c); }

    void imposta(const Server &s, EventiTrasporto &ev, bool conLogin)
    {
        dialogo.eventi = &ev;
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errore);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        // A password never crosses the network in clear: with one to send,
        // a server without TLS is refused before the login. Without one
        // (an open relay of the site) or to a server declared local,
        // STARTTLS is taken whenever the server offers it.
        cifraturaObbligata = conLogin && !s.password.isEmpty() && !s.serverLocale;
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(cifraturaObbligata ? CURLUSESSL_ALL : CURLUSESSL_TRY));
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(s.secondiConnessione));
        curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(s.secondiInattivita));
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(s.secondiInattivita));
        curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, debugCurl);
        curl_easy_setopt(c, CURLOPT_DEBUGDATA, &dialogo);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progressoCurl);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &ev);
        if (!s.fileCA.isEmpty())
            curl_easy_setopt(c, CURLOPT_CAINFO, QFile::encodeName(s.fileCA).constData());
        if (conLogin) {
            curl_easy_setopt(c, CURLOPT_USERNAME, s.utente.toUtf8().constData());
            curl_easy_setopt(c, CURLOPT_PASSWORD, s.password.toUtf8().constData());
        }
    }

    // The reply to the command that failed, when it is a refusal; empty
    // when the session broke off instead. A line that broke (a send or
    // receive error, nothing received) or a time-out decides nothing
    // whatever was said before it. libcurl reports a refused MAIL, RCPT or
    // DATA as a send error too: there the reply to that command, when it is
    // a refusal, is what failed; after any other command a send error is the
    // line.
    QString rifiutoDecisivo(CURLcode rc) const
    {
        switch (rc) {
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_ABORTED_BY_CALLBACK:
            return {};
        case CURLE_SEND_ERROR:
            if (dialogo.comando != QLatin1String("MAIL") && dialogo.comando != QLatin1String("RCPT") &&
                dialogo.comando != QLatin1String("DATA"))
                return {};
            break;
        default:
            break;
        }
        return rifiuto(dialogo.rispostaAlComando) ? dialogo.rispostaAlComando : QString();
    }

    // A server's 5xx to the command that failed: to MAIL, RCPT or DATA the
    // message is refused; to the login, the secure connection or the
    // greeting the settings are. A login denied without a reply code, and a
    // password that may not go because the server offers no encryption, are
    // the settings too. So are a 530 (a login is required) to any command
    // and a security or policy refusal (enhanced code 5.7.x: relay denied, a
    // sender this login may not use) to MAIL or RCPT: the login is missing
    // or not the one the server wants, and every message fails alike until
    // it is mended. To DATA a 5.7.x refuses the message's content. Its 4xx,
    // a session that broke off (no connection, a time-out, the line dropped)
    // and anything else without a reply may go through later.
    ClasseErrore classe(CURLcode rc) const
    {
        const QString r = rifiutoDecisivo(rc);
        if (r.isEmpty() && (rc == CURLE_LOGIN_DENIED || (rc == CURLE_USE_SSL_FAILED && cifraturaObbligata)))
            return ClasseErrore::Impostazione;
        if (r.isEmpty() || r[0] != u'5')
            return ClasseErrore::Transitorio;
        if (r.startsWith(QLatin1String("530")))
            return ClasseErrore::Impostazione;
        const QString &c = dialogo.comando;
        if (c == QLatin1String("MAIL") || c == QLatin1String("RCPT")) {
            static const QRegularExpression politica(QStringLiteral("^5[0-9][0-9][ -]5\\.7\\.[0-9]{1,3}(\\s|$)"));
            return politica.match(r).hasMatch() ? ClasseErrore::Impostazione : ClasseErrore::Permanente;
        }
        if (c == QLatin1String("DATA"))
            return ClasseErrore::Permanente;
        return ClasseErrore::Impostazione;
    }

    // The server was given the whole message and its answer never came: it
    // may have stored it, and a later try may deliver it twice.
    static bool forseArrivato(CURLcode rc, const LetturaCurl &l)
    {
        return rc == CURLE_OPERATION_TIMEDOUT && l.tuttoConsegnato();
    }

    // The reason in Italian, for status lines and message boxes; libcurl's
    // own text (English) goes to the log only, with its code.
    QString motivo(CURLcode rc, const QString &host, bool pop) const
    {
        const QString dettaglio = errore[0] ? QString::fromUtf8(errore) : QString::fromUtf8(curl_easy_strerror(rc));
        qWarning("TarnoZT mail: server %s, codice curl %d: %s", qPrintable(host), int(rc), qPrintable(dettaglio));
        const QString rifiutato = rifiutoDecisivo(rc);
        const QString risposta = !rifiutato.isEmpty() ? rifiutato : dialogo.rispostaAlComando;
        switch (rc) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return QStringLiteral("Impossibile connettersi al server %1: nome del server sconosciuto").arg(host);
        case CURLE_COULDNT_CONNECT:
            return QStringLiteral("Impossibile connettersi al server %1: server spento, irraggiungibile o porta "
                                  "chiusa")
                .arg(host);
        case CURLE_OPERATION_TIMEDOUT:
            return QStringLiteral("Il server %1 non risponde entro il tempo di attesa").arg(host);
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            return QStringLiteral("Connessione con il server %1 interrotta").arg(host);
        case CURLE_LOGIN_DENIED:
            if (risposta.isEmpty())
                return pop ? QStringLiteral("Accesso POP3 rifiutato dal server %1").arg(host)
                           : QStringLiteral("Accesso rifiutato dal server %1").arg(host);
            return (pop ? QStringLiteral("Accesso POP3 rifiutato dal server %1: %2")
                        : QStringLiteral("Accesso rifiutato dal server %1: %2"))
                .arg(host, risposta);
        case CURLE_USE_SSL_FAILED:
            if (!rifiutato.isEmpty() && dialogo.comando == QLatin1String("STARTTLS"))
                return QStringLiteral("Il server %1 ha rifiutato la connessione sicura: %2").arg(host, rifiutato);
            if (cifraturaObbligata)
                return QStringLiteral("Il server %1 non offre una connessione sicura: la password non è stata "
                                      "spedita. Se il server è locale, impostare ServerLocale=1 nella sezione [Ml] "
                                      "di tarno.ml")
                    .arg(host);
            [[fallthrough]];
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            return QStringLiteral("Connessione sicura non riuscita con %1: certificato o cifratura non "
                                  "accettati")
                .arg(host);
        case CURLE_ABORTED_BY_CALLBACK:
            return QStringLiteral("Spedizione annullata");
        case CURLE_SEND_ERROR:
            if (rifiutato.isEmpty())
                return QStringLiteral("Connessione con il server %1 interrotta").arg(host);
            [[fallthrough]];
        default:
            // What the server answered is its own text, the one thing that
            // tells the mail's administrator what went wrong.
            if (!risposta.isEmpty())
                return QStringLiteral("Il server %1 ha risposto: %2").arg(host, risposta);
            return QStringLiteral("Errore con il server %1 (codice %2)").arg(host).arg(int(rc));
        }
    }
};

// The reason when the server was given the whole message and did not
// answer within the inactivity time: the next try may deliver it twice.
QString motivoSenzaConferma(const Server &s)
{
    const QString attesa = s.secondiInattivita == 1 ? QStringLiteral("1 secondo")
                                                    : QStringLiteral("%1 secondi").arg(s.secondiInattivita);
    return QStringLiteral("Il server %1 non ha confermato il messaggio entro %2: risposta non ricevuta: il messaggio "
                          "potrebbe essere già arrivato")
        .arg(s.smtp.trimmed(), attesa);
}

class TrasportoCurl : public Trasporto {
public:
    bool invia(const Server &s, const QString &mittente, const QStringList &busta, const QByteArray &dati,
               EventiTrasporto &ev, QString *errore) override
    {
        curlPronto();
        if (s.smtp.trimmed().isEmpty()) {
            *errore = QStringLiteral("Manca il server SMTP");
            ev.classeErrore(ClasseErrore::Impostazione);
            return false;
        }
        if (s.popLogin && !accessoPop(s, ev, errore))
            return false;

        ManigliaCurl h;
        if (!h.c) {
            *errore = QStringLiteral("Libreria di rete non disponibile");
            ev.classeErrore(ClasseErrore::Transitorio);
            return false;
        }
        h.imposta(s, ev, s.login);
        curl_easy_setopt(h.c, CURLOPT_URL, urlDi(s.smtp, "smtp").constData());
        const QByteArray da = '<' + mittente.toUtf8() + '>';
        curl_easy_setopt(h.c, CURLOPT_MAIL_FROM, da.constData());
        curl_slist *rcpt = nullptr;
        for (const QString &r : busta)
            rcpt = curl_slist_append(rcpt, ('<' + r.toUtf8() + '>').constData());
        curl_easy_setopt(h.c, CURLOPT_MAIL_RCPT, rcpt);
        LetturaCurl lettura{&dati, 0, -1, &ev};
        curl_easy_setopt(h.c, CURLOPT_READFUNCTION, leggiCurl);
        curl_easy_setopt(h.c, CURLOPT_READDATA, &lettura);
        curl_easy_setopt(h.c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h.c, CURLOPT_INFILESIZE_LARGE, curl_off_t(dati.size()));

        ev.stato(QStringLiteral("Connessione a %1").arg(s.smtp.trimmed()));
        const CURLcode rc = curl_easy_perform(h.c);
        curl_slist_free_all(rcpt);
        if (rc != CURLE_OK) {
            *errore = ManigliaCurl::forseArrivato(rc, lettura) ? motivoSenzaConferma(s)
                                                                : h.motivo(rc, s.smtp.trimmed(), false);
            ev.classeErrore(h.classe(rc));
            return false;
        }
        ev.stato(QStringLiteral("Messaggio consegnato al server"));
        return true;
    }

private:
    static bool accessoPop(const Server &s, EventiTrasporto &ev, QString *errore)
    {
        if (s.pop3.trimmed().isEmpty()) {
            *errore = QStringLiteral("Manca il server POP3");
            ev.classeErrore(ClasseErrore::Impostazione);
            return false;
        }
        ManigliaCurl h;
        if (!h.c) {
            *errore = QStringLiteral("Libreria di rete non disponibile");
            ev.classeErrore(ClasseErrore::Transitorio);
            return false;
        }
        h.imposta(s, ev, true);
        // The login is what counts; the mailbox listing is thrown away.
        curl_easy_setopt(h.c, CURLOPT_URL, (urlDi(s.pop3, "pop3") + '/').constData());
        curl_easy_setopt(h.c, CURLOPT_WRITEFUNCTION, scartaCurl);
        ev.stato(QStringLiteral("Accesso POP3 a %1").arg(s.pop3.trimmed()));
        const CURLcode rc = curl_easy_perform(h.c);
        if (rc != CURLE_OK) {
            *errore = h.motivo(rc, s.pop3.trimmed(), true);
            ev.classeErrore(h.classe(rc));
            return false;
        }
        return true;
    }
};

} // namespace

std::shared_ptr<Trasporto> trasportoSmtp()
{
    return std::make_shared<TrasportoCurl>();
}

SendMail::SendMail(QObject *parent) : QObject(parent), m_trasporto(trasportoSmtp())
{
    curlPronto();
}

SendMail::~SendMail()
{
    if (m_thread) {
        m_annulla->store(true);
        m_thread->wait();
        delete m_thread;
    }
}

void SendMail::setTrasporto(std::shared_ptr<Trasporto> t)
{
    m_trasporto = t ? std::move(t) : trasportoSmtp();
}

QString SendMail::testoProgresso(int percento)
{
    return QString::number(percento) + QStringLiteral("% complete");
}

QString SendMail::testoErrore(const QString &motivo)
{
    return QStringLiteral("Errore di spedizione: \r\n") + motivo;
}

QString SendMail::testoSuccesso()
{
    return QStringLiteral("Spedizione eseguita correttamente!");
}

QString SendMail::fileMemoria()
{
    return cartellaUtente() + QStringLiteral("/sendmail.ini");
}

void SendMail::setPersistentSettings(bool on)
{
    m_persistente = on;
    if (on)
        richiama();
}

void SendMail::richiama()
{
    const QString f = fileMemoria();
    auto v = [&](const char *k) { return ProfileFile::read(f, SezioneMemoria, QString::fromLatin1(k)); };
    server.smtp = v("SMTPHost");
    server.pop3 = v("POP3Host");
    messaggio.mittente = v("From");
    messaggio.nomeMittente = v("FromDisplayName");
    server.utente = v("UserName");
    messaggio.codifica = v("EncodeType") == QLatin1String("1") ? Codifica::UUEncode : Codifica::Mime;
    server.login = v("UseAuthentication") == QLatin1String("1");
}

void SendMail::ricorda() const
{
    const QString f = fileMemoria();
    if (!QDir().mkpath(cartellaUtente()))
        return;
    auto w = [&](const char *k, const QString &val) {
        if (ProfileFile::read(f, SezioneMemoria, QString::fromLatin1(k)) != val)
            ProfileFile::write(f, SezioneMemoria, QString::fromLatin1(k), val);
    };
    w("SMTPHost", server.smtp);
    w("POP3Host", server.pop3);
    w("From", messaggio.mittente);
    w("FromDisplayName", messaggio.nomeMittente);
    w("UserName", server.utente);
    w("EncodeType", messaggio.codifica == Codifica::UUEncode ? QStringLiteral("1") : QStringLiteral("0"));
    w("UseAuthentication", server.login ? QStringLiteral("1") : QStringLiteral("0"));
}

namespace {

// Hands the transport's reports to the component's thread as queued signals.
class EventiAccodati : public EventiTrasporto {
public:
    EventiAccodati(SendMail *c, std::shared_ptr<std::atomic_bool> annulla) : m_c(c), m_annulla(std::move(annulla)) {}
    void classeErrore(ClasseErrore c) override { classe = c; }
    ClasseErrore classe = ClasseErrore::Permanente;
    void stato(const QString &riga) override
    {
        QMetaObject::invokeMethod(m_c, [c = m_c, riga] { emit c->Status(riga); }, Qt::QueuedConnection);
    }
    void progresso(int p) override
    {
        QMetaObject::invokeMethod(m_c, [c = m_c, p] { emit c->Progress(p); }, Qt::QueuedConnection);
    }
    bool annullato() const override { return m_annulla->load(); }

private:
    SendMail *m_c;
    std::shared_ptr<std::atomic_bool> m_annulla;
};

} // namespace

void SendMail::Send()
{
    if (m_thread) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_classe = ClasseErrore::Transitorio;
                m_motivo = QStringLiteral("Una spedizione è già in corso");
                emit SendFailed(m_motivo);
            },
            Qt::QueuedConnection);
        return;
    }
    m_classe = ClasseErrore::Permanente;
    m_motivo.clear();
    if (m_persistente)
        ricorda();
    m_annulla = std::make_shared<std::atomic_bool>(false);
    m_riuscito = std::make_shared<std::atomic_bool>(false);
    auto riuscito = m_riuscito;
    auto annulla = m_annulla;
    m_thread = QThread::create([this, m = messaggio, s = server, t = m_trasporto, annulla, riuscito] {
        EventiAccodati ev(this, annulla);
        QString errore;
        ev.stato(QStringLiteral("Preparazione del messaggio"));
        const Composto c = componi(m);
        bool ok = false;
        // A message that cannot be made fails the same way every time.
        ClasseErrore classe = ClasseErrore::Permanente;
        if (!c.errore.isEmpty()) {
            errore = c.errore;
        } else {
            ev.progresso(0);
            ok = t->invia(s, m.mittente.trimmed(), c.busta, c.dati, ev, &errore);
            if (!ok && errore.isEmpty())
                errore = QStringLiteral("Spedizione non riuscita");
            classe = ev.classe;
        }
        riuscito->store(ok);
        if (ok)
            QMetaObject::invokeMethod(this, [this] { emit SendSuccesful(); }, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(
                this,
                [this, errore, classe] {
                    m_classe = classe;
                    m_motivo = errore;
                    emit SendFailed(errore);
                },
                Qt::QueuedConnection);
    });
    connect(m_thread, &QThread::finished, this, &SendMail::threadTerminato, Qt::QueuedConnection);
    m_thread->start();
}

void SendMail::rifiuta(const QString &motivo, ClasseErrore classe)
{
    QMetaObject::invokeMethod(
        this,
        [this, motivo, classe] {
            m_classe = classe;
            m_motivo = motivo;
            emit SendFailed(motivo);
            emit finito(false);
        },
        Qt::QueuedConnection);
}

void SendMail::threadTerminato()
{
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    emit finito(m_riuscito && m_riuscito->load());
}

} // namespace tz::mail
