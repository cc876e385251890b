/*
 * Drives a metre counter over a serial port or, in network mode, a machine over TCP, and reports
 * through signals. An operation that returns false was refused and emits no finishing signal; one
 * that returns true has emitted it or will do so later. m_op marks the operation under way, and
 * one timer is rewired for whichever operation needs it. Network operations connect, send, wait
 * and close, and all of them end in reteFine, which frees the connection shared by the readers.
 */
#include "lettore.h"

#include "platform/cp1252.h"
#include "platform/ui/prompt.h"
#include "testo.h"

#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>

namespace tz::devices {

namespace {
// The one connection to the networked machine serves one operation at a
// time, whichever reader started it.
QPointer<Lettore> g_lettoreReteInUso;

// Longest wait for the networked machine's connection and answer beyond the
// configured waits.
constexpr int kLettoreReteMarginMs = 2000;
// A run of silent polls this long is reported in the title; a single one is
// the normal start of a serial exchange.
constexpr int kLettoreSilenziSegnalati = 3;

// For the SCD versions the STX is looked for in the frame as it came, while the length is taken
// after taglioSpazi. For the others the value cut out by valoreSeriale must read as a number, so
// an unknown version, whose cut is empty, depends on valoreLettura accepting empty text.
bool lettoreRispostaValida(const QString &version, const QString &frame)
{
    if (version == u"SCD" || version == u"SCDp") {
        const qsizetype n = taglioSpazi(frame).size();
        return frame.startsWith(QChar(STX)) && (n == 8 || n == 9);
    }
    return valoreLettura(Lettore::valoreSeriale(version, frame)).has_value();
}

// "C" and six digits, the last complete one in what the machine sent.
std::optional<QByteArray> lettoreUltimaRispostaRete(const QByteArray &r)
{
    // The mark and its digits take seven bytes, so the search starts at size - 7 and a shorter
    // answer skips the loop. "C000120C000125C00" has 17 bytes: the search starts at 10, passes
    // over the unfinished tail and finds 000125 at 7.
    for (qsizetype i = r.size() - 7; i >= 0; --i) {
        if (r.at(i) != 'C')
            continue;
        const QByteArray cifre = r.mid(i + 1, 6);
        if (std::all_of(cifre.begin(), cifre.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return cifre;
    }
    return std::nullopt;
}
} // namespace

Lettore::Lettore(const ConfigPorta &porta, const ConfigRete &rete, QObject *parent)
    : QObject(parent)
    , Version(porta.versione)
    , Address(porta.indirizzo)
    , PortSettings(porta.impostazioni)
    , PortNumber(porta.numero)
    , Dispositivo(porta.dispositivo)
    , m_rete(rete)
{
    // Single shot: a step that must repeat, such as the preset frame, starts the timer again
    // itself.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
}

Lettore::~Lettore()
{
    // A reader destroyed in the middle of an operation gives the shared connection back to the
    // others.
    if (g_lettoreReteInUso == this)
        g_lettoreReteInUso = nullptr;
    chiudiPorta();
}

// With version 024 and address "05" this is "@C05" and CR; the SCD commands carry no address. An
// unknown version gives nullopt, which Load reports as a version error.
std::optional<QByteArray> Lettore::LoadCommand(const QString &version, const QString &address)
{
    const QByteArray a = cp1252::encode(address);
    if (version == u"024")
        return "@C" + a + CR;
    if (version == u"039" || version == u"017")
        return "@p" + a + CR;
    if (version == u"039t")
        return "@t" + a + CR;
    if (version == u"SCD")
        return QByteArray() + STX + 'M' + CR;
    if (version == u"SCDp")
        return QByteArray() + STX + 'P' + CR;
    return std::nullopt;
}

// SCDp can be read but has no zeroing command here, so Reset ends with false for it.
std::optional<QByteArray> Lettore::ResetCommand(const QString &version, const QString &address)
{
    const QByteArray a = cp1252::encode(address);
    if (version == u"024")
        return "@A" + a + CR;
    if (version == u"039" || version == u"017")
        return "@P" + a + CR;
    if (version == u"039t")
        return "@T" + a + CR;
    if (version == u"SCD")
        return QByteArray() + STX + 'A' + CR;
    return std::nullopt;
}

// The address goes between the "@" that opens a command and the CR that ends it, so either
// character inside it would break the command in two. An empty address passes, and versions that
// send no address are not checked.
std::optional<QString> Lettore::rifiutoIndirizzo(const QString &version, const QString &address)
{
    if (version != u"024" && version != u"039" && version != u"017" && version != u"039t")
        return std::nullopt;
    for (const QChar c : address)
        if (c == u'@' || c.unicode() < 0x20 || c.unicode() > 0x7E)
            return QStringLiteral("Indirizzo del contametri non valido: \"%1\" (solo lettere, cifre e segni, "
                                  "senza @)")
                .arg(address);
    return std::nullopt;
}

// Drops a fixed header, six characters for 024 and seven for the 039 family and 017, and the last
// character: with 024, "ABCDEF123.4X" gives "123.4". SCD versions have no offset here and give an
// empty string.
QString Lettore::valoreSeriale(const QString &version, const QString &s)
{
    qsizetype da = -1;
    if (version == u"024")
        da = 6;
    else if (version == u"039" || version == u"017" || version == u"039t")
        da = 7;
    // Leaves at least one character after the header, which chopped(1) needs.
    if (da < 0 || da >= s.size())
        return {};
    return s.mid(da).chopped(1);
}

QString Lettore::InputValue() const
{
    // reteDati stores the bare six digits, so there is no header to cut.
    if (inRete())
        return InputString;
    return valoreSeriale(Version, InputString);
}

bool Lettore::occupato() const
{
    // In network mode a reader is also busy while another one holds the connection.
    return m_op != Operazione::Nessuna || (inRete() && g_lettoreReteInUso);
}

QString Lettore::nomeDispositivo() const
{
    if (inRete())
        return QStringLiteral("Contametri in rete %1:%2").arg(m_rete.host).arg(m_rete.porta);
    return Dispositivo;
}

// The step is remembered because fault titles begin with the last one reached, as in "2-preopen =
// ...".
void Lettore::imposta(const QString &p)
{
    m_passo = p;
    emit passo(p);
}

// After a loss the state is Perso while the retry wait runs and Riconnessione once it is over,
// until a valid reading clears m_perso.
Collegamento Lettore::collegamento() const
{
    if (!m_perso)
        return Collegamento::Attivo;
    return m_prossimoTentativo.hasExpired() ? Collegamento::Riconnessione : Collegamento::Perso;
}

// A fault can set m_perso but not clear it: a bad answer on a lost link does not count as the link
// being back.
void Lettore::segnalaGuasto(const QString &errore, bool perso)
{
    m_aggiornato = false;
    m_perso = m_perso || perso;
    emit titolo(m_passo + QStringLiteral(" = ") + nomeDispositivo() + QStringLiteral(": ") + errore);
}

// ---- serial port ----

bool Lettore::apriPorta()
{
    if (m_porta && m_porta->isOpen())
        return true;
    if (!PortNumber || *PortNumber <= 0 || Dispositivo.isEmpty()) {
        m_aggiornato = false;
        emit titolo(QStringLiteral("Contametri non configurato"));
        return false;
    }
    // Within RiprovaMs of a failure the port is left alone and no new title is emitted, so
    // frequent polls do not hammer a missing device.
    if (!m_prossimoTentativo.hasExpired())
        return false;
    if (!m_porta) {
        m_porta = new QSerialPort(this);
        connect(m_porta, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
            switch (e) {
            case QSerialPort::ResourceError:
            case QSerialPort::ReadError:
            case QSerialPort::WriteError:
            case QSerialPort::PermissionError:
            case QSerialPort::DeviceNotFoundError:
                // A failed open also raises errorOccurred; the port is not open then, and the
                // branch after open() reports it, so the fault is told once.
                if (m_porta->isOpen())
                    erroreSeriale();
                break;
            default:
                break;
            }
        });
    }
    m_porta->setPortName(Dispositivo);
    if (!m_porta->open(QIODevice::ReadWrite)) {
        m_prossimoTentativo.setRemainingTime(RiprovaMs);
        segnalaGuasto(m_porta->errorString(), true);
        return false;
    }
    applicaImpostazioniPorta(*m_porta, PortSettings);
    // Half a frame from before the reopening must not be joined to the first new bytes.
    m_ricevuto.clear();
    return true;
}

// The device went away (cable pulled, adapter unplugged): close, report,
// and try again in a while.
void Lettore::erroreSeriale()
{
    // The text is taken first, because closing the port and clearing the error can wipe it.
    const QString errore = m_porta->errorString();
    m_porta->close();
    m_porta->clearError();
    m_prossimoTentativo.setRemainingTime(RiprovaMs);
    segnalaGuasto(errore, true);
}

// InputString keeps its old text; m_aggiornato is what tells that it is no longer current.
void Lettore::scartaRicevuti()
{
    if (m_porta && m_porta->isOpen())
        m_porta->readAll();
    m_ricevuto.clear();
    m_aggiornato = false;
}

void Lettore::chiudiPorta()
{
    if (m_porta && m_porta->isOpen())
        m_porta->close();
}

bool Lettore::scriviSeriale(const QByteArray &dati)
{
    if (!m_porta || !m_porta->isOpen())
        return false;
    // True means the bytes were accepted for sending, not that the counter has received them. A
    // write error may already have reached erroreSeriale through errorOccurred and closed the
    // port; the isOpen check below keeps it from being handled twice.
    if (m_porta->write(dati) != dati.size()) {
        if (m_porta->isOpen())
            erroreSeriale();
        return false;
    }
    return true;
}

void Lettore::prendiRisposta()
{
    // The rest kept from the previous poll comes first, so a frame split between two polls is put
    // together again.
    QByteArray dati = m_ricevuto + m_porta->readAll();
    Taglio t = ultimoFrame(dati);
    // Noise without any CR must not pile up.
    m_ricevuto = t.resto.right(256);
    if (t.troppoLungo) {
        m_aggiornato = false;
        m_silenzi = 0;
        ++m_scartate;
        emit titolo(QStringLiteral("%1: risposta troppo lunga (scartate: %2)").arg(nomeDispositivo()).arg(m_scartate));
        return;
    }
    // The first two silent polls in a row mark the value as not current without a title; the third
    // and those after it emit one. An overlong or invalid answer resets the count, since the
    // device did speak.
    if (!t.frame) {
        m_aggiornato = false;
        ++m_silenzi;
        if (m_silenzi >= kLettoreSilenziSegnalati)
            emit titolo(QStringLiteral("%1: nessuna risposta").arg(nomeDispositivo()));
        return;
    }
    m_silenzi = 0;
    const QString frame = cp1252::decode(*t.frame);
    if (!lettoreRispostaValida(Version, frame)) {
        m_aggiornato = false;
        ++m_scartate;
        emit titolo(QStringLiteral("%1: risposta non valida (scartate: %2)").arg(nomeDispositivo()).arg(m_scartate));
        return;
    }
    // Reached by a valid frame alone: after silence or a bad answer the last good text stays, with
    // m_aggiornato false.
    InputString = frame;
    m_aggiornato = true;
    m_perso = false;
}

// ---- operations ----

bool Lettore::Load()
{
    if (inRete()) {
        if (g_lettoreReteInUso || m_op != Operazione::Nessuna)
            return false;
        // Too soon after a failure the network read is refused without letturaFinita. The serial
        // path differs: there apriPorta declines and the read still ends with
        // letturaFinita(false).
        if (!m_prossimoTentativo.hasExpired()) {
            m_aggiornato = false;
            return false;
        }
        m_op = Operazione::LetturaRete;
        reteConnetti();
        return true;
    }
    if (m_op != Operazione::Nessuna)
        return false;
    imposta(QStringLiteral("0-start"));
    const auto comando = LoadCommand(Version, Address);
    if (!comando) {
        segnalaGuastoSemplice(erroreVersione());
        emit letturaFinita(false);
        return true;
    }
    if (const std::optional<QString> rifiuto = rifiutoIndirizzo(Version, Address)) {
        segnalaGuastoSemplice(*rifiuto);
        emit letturaFinita(false);
        return true;
    }
    if (!apriPorta() || !scriviSeriale(*comando)) {
        m_aggiornato = false;
        emit letturaFinita(false);
        return true;
    }
    // The answer to the command just written is not waited for. This takes what has arrived so
    // far, normally the answer to the previous poll, so the first read after opening the port
    // usually finds nothing.
    prendiRisposta();
    emit letturaFinita(m_aggiornato);
    return true;
}

// For faults in the settings: m_perso and the retry wait stay as they are, since the link itself
// has not failed.
void Lettore::segnalaGuastoSemplice(const QString &errore)
{
    m_aggiornato = false;
    emit titolo(m_passo + QStringLiteral(" = ") + errore);
}

bool Lettore::comandoRete(const QByteArray &comando)
{
    if (!inRete() || g_lettoreReteInUso || m_op != Operazione::Nessuna)
        return false;
    m_op = Operazione::ComandoRete;
    // May be empty: reteConnetti then sends nothing and a successful connection is the whole
    // result.
    m_comando = comando;
    reteConnetti();
    return true;
}

bool Lettore::Reset()
{
    if (inRete()) {
        if (g_lettoreReteInUso || m_op != Operazione::Nessuna)
            return false;
        m_op = Operazione::ResetRete;
        reteConnetti();
        return true;
    }
    if (m_op != Operazione::Nessuna)
        return false;
    auto fine = [this](bool riuscito) {
        // Queued so that resetFinito arrives after Reset has returned, as it does on the timed
        // path. Serial Load, by contrast, emits letturaFinita before it returns.
        QMetaObject::invokeMethod(this, [this, riuscito] { emit resetFinito(riuscito); }, Qt::QueuedConnection);
    };
    if (const std::optional<QString> rifiuto = rifiutoIndirizzo(Version, Address)) {
        segnalaGuastoSemplice(*rifiuto);
        fine(false);
        return true;
    }
    const auto comando = ResetCommand(Version, Address);
    // Answers to reads sent before the zeroing tell the old metres.
    if (comando)
        scartaRicevuti();
    if (!comando || !apriPorta() || !scriviSeriale(*comando)) {
        fine(false);
        return true;
    }
    if (Version == u"039t") {
        // This version takes two commands, "@T" and, after a pause, "@P". m_op stays set in
        // between, so Load and the other operations are refused and cannot slip a command into the
        // sequence.
        m_op = Operazione::Reset039t;
        // The timer still carries the handler of the operation that used it last; left connected,
        // it would run on this timeout too.
        m_timer->disconnect();
        connect(m_timer, &QTimer::timeout, this, [this] {
            const bool riuscito = scriviSeriale("@P" + cp1252::encode(Address) + CR);
            // Cleared before the signal, so a slot can start the next operation straight away.
            m_op = Operazione::Nessuna;
            emit resetFinito(riuscito);
        });
        m_timer->start(PausaReset039tMs);
        return true;
    }
    fine(true);
    return true;
}

bool Lettore::PRESEL()
{
    if (m_op != Operazione::Nessuna)
        return false;
    // The check above avoids asking for nothing; preseleziona checks again because it can be
    // called directly and time passes while the prompt waits.
    return preseleziona(PromptService::current().input(QStringLiteral("Inserisci il valore da impostare")));
}

bool Lettore::preseleziona(const std::optional<QString> &risposta)
{
    if (m_op != Operazione::Nessuna)
        return false;
    // Cancelled: nothing is sent. No value, or one that is no number, is
    // refused like one out of range: preset to 0, the count of the piece
    // under the counter would be gone on a slip of the keys.
    if (!risposta) {
        emit preselFinita(false, QString());
        return true;
    }
    const std::optional<Amount> letto = valoreLettura(risposta->trimmed());
    const Amount valore = letto.value_or(Amount());
    // The limit is tested on rounded hundredths, the unit that is sent: 999.994 becomes 99999 and
    // passes, 999.996 becomes 100000 and is refused, as it would not fit the five digits. 12.34
    // becomes 1234 and is sent as "A01234" between STX and CR.
    const Amount centesimi = (valore * Amount(100)).round(0);
    if (!letto || valore < Amount() || centesimi > Amount(99999)) {
        const QString m = QStringLiteral("Valore non valido: la preselezione va da 0 a 999,99");
        msgBox(m, Buttons::Ok, Icon::Warning);
        emit preselFinita(false, m);
        return true;
    }
    // Built back from the rounded hundredths, so the notice names the value sent rather than the
    // text typed.
    m_preselTesto = testoSemplice(*centesimi.dividedBy(Amount(100)));
    m_framePresel = QByteArray() + STX + 'A'
                    + QByteArray::number(qlonglong(centesimi.toInteger())).rightJustified(5, '0') + CR;
    m_preselInviati = 0;
    m_preselErrore.clear();
    m_op = Operazione::Presel;
    m_timer->disconnect();
    // Sends the frame up to three times, T1 milliseconds apart, and stops at the first failure.
    // The first send is the direct call below, the others come from the timer, and the last run
    // reports the outcome. No answer is awaited, so success means that all three writes were
    // accepted.
    auto invia = [this] {
        if (!apriPorta() || !scriviSeriale(m_framePresel)) {
            m_preselErrore = m_porta ? m_porta->errorString() : QStringLiteral("Contametri non configurato");
            if (m_preselErrore.isEmpty())
                m_preselErrore = QStringLiteral("porta non disponibile");
        }
        ++m_preselInviati;
        if (m_preselInviati < 3 && m_preselErrore.isEmpty()) {
            m_timer->start(std::max(0, m_rete.t1));
            return;
        }
        m_op = Operazione::Nessuna;
        QString m;
        const bool ok = m_preselErrore.isEmpty();
        // Answers to reads sent before the preset tell the metres before it.
        if (ok)
            scartaRicevuti();
        if (ok)
            m = QStringLiteral("Preselezione impostata a ") + m_preselTesto;
        else if (Dispositivo.isEmpty()) // no port to name: only why
            m = QStringLiteral("Preselezione non riuscita: ") + m_preselErrore;
        else
            m = QStringLiteral("Preselezione non riuscita: %1: %2").arg(Dispositivo, m_preselErrore);
        // The value set is a plain notice; a preset that failed warns.
        msgBox(m, Buttons::Ok, ok ? Icon::None : Icon::Warning);
        emit preselFinita(ok, m);
    };
    connect(m_timer, &QTimer::timeout, this, invia);
    invia();
    return true;
}

// ---- networked machine ----

void Lettore::reteConnetti()
{
    // Callers set m_op first, because the handlers below choose what to send and how to finish
    // from it. They have also checked that no other reader holds the connection.
    g_lettoreReteInUso = this;
    m_risposta.clear();
    imposta(QStringLiteral("0-start"));
    // The socket and its handlers are made once and kept for later operations. They read m_op when
    // a signal comes instead of capturing it, so the same handlers serve reads, zeroings and
    // commands.
    if (!m_socket) {
        m_socket = new QTcpSocket(this);
        connect(m_socket, &QTcpSocket::connected, this, [this] {
            imposta(QStringLiteral("3-Open"));
            imposta(QStringLiteral("4-presend"));
            if (m_op == Operazione::ComandoRete) {
                if (!m_comando.isEmpty()) {
                    m_socket->write(m_comando);
                    imposta(QStringLiteral("5-send data ") + cp1252::decode(m_comando));
                }
                // With no command the timer fires at once and its handler ends the operation as
                // successful.
                m_timer->start(m_comando.isEmpty() ? 0 : std::max(RispostaComandoMs, m_rete.t2));
            } else if (m_op == Operazione::LetturaRete) {
                m_socket->write("C");
                imposta(QStringLiteral("5-send data C"));
                imposta(QStringLiteral("61-get data"));
            } else {
                m_socket->write("A");
                imposta(QStringLiteral("5-send data A"));
                // The machine does not answer a zeroing: give it T1 to take it.
                m_timer->start(std::max(0, m_rete.t1));
            }
        });
        connect(m_socket, &QTcpSocket::readyRead, this, &Lettore::reteDati);
        connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
            // A machine that closes once it has answered has done its part.
            if (m_op == Operazione::ComandoRete && e == QAbstractSocket::RemoteHostClosedError) {
                // The last bytes can arrive together with the close, so they are collected before
                // deciding. An empty command or "A" needs no answer; another command closed
                // without one falls through to the failure below.
                m_risposta = (m_risposta + m_socket->readAll()).left(RispostaComandoMassima);
                if (m_comando.isEmpty() || m_comando == "A" || !m_risposta.isEmpty()) {
                    reteFine(true, {});
                    return;
                }
            }
            // reteFine clears m_op before it aborts the socket, so an error that comes after the
            // end is ignored here.
            if (m_op == Operazione::LetturaRete || m_op == Operazione::ResetRete || m_op == Operazione::ComandoRete)
                reteFine(false, m_socket->errorString(), true);
        });
    }
    m_timer->disconnect();
    // What a timeout means depends on the operation. For a zeroing or an answered command on an
    // open connection it is the normal end; for a read it is a failure, since a good reading has
    // already finished in reteDati.
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_op == Operazione::ComandoRete && m_socket->state() == QAbstractSocket::ConnectedState) {
            const bool risposto = m_comando.isEmpty() || m_comando == "A" || !m_risposta.isEmpty();
            reteFine(risposto, risposto ? QString() : QStringLiteral("nessuna risposta"));
            return;
        }
        if (m_op == Operazione::ResetRete && m_socket->state() == QAbstractSocket::ConnectedState) {
            reteFine(true, {});
            return;
        }
        if (m_op == Operazione::LetturaRete && !m_risposta.isEmpty()) {
            emit titolo(cp1252::decode(m_risposta));
            ++m_scartate;
            reteFine(false, QStringLiteral("risposta non valida (scartate: %1)").arg(m_scartate));
            return;
        }
        // Connected and silent is a device that does not answer; no
        // connection at all is a machine that cannot be reached.
        const bool connesso = m_socket->state() == QAbstractSocket::ConnectedState;
        reteFine(false, connesso ? QStringLiteral("nessuna risposta") : QStringLiteral("connessione non riuscita"),
                 !connesso);
    });
    imposta(QStringLiteral("2-preopen"));
    // Drops whatever is left of an earlier connection, so that connecting starts from a closed
    // socket.
    m_socket->abort();
    m_socket->connectToHost(m_rete.host, m_rete.porta);
    // A read keeps this one limit for connection and answer together: with T2 at 500 it is 2 * 500
    // + 2000 = 3000 ms. Commands and zeroings restart the timer once connected.
    m_timer->start(2 * std::max(0, m_rete.t2) + kLettoreReteMarginMs);
}

void Lettore::reteDati()
{
    // TCP may deliver an answer in pieces, so the bytes add up here: "C0001" gives no reading yet,
    // and "25" after it completes 000125.
    m_risposta += m_socket->readAll();
    if (m_op == Operazione::ComandoRete) {
        // A machine that does not stop talking: what it said is shown cut.
        if (m_risposta.size() > RispostaComandoMassima) {
            m_risposta.truncate(RispostaComandoMassima);
            reteFine(true, {});
            return;
        }
        // The answer is taken whole once the line has been quiet a moment.
        m_timer->start(SilenzioComandoMs);
        return;
    }
    if (m_op != Operazione::LetturaRete)
        return;
    if (const auto cifre = lettoreUltimaRispostaRete(m_risposta)) {
        emit titolo(cp1252::decode(m_risposta));
        InputString = QString::fromLatin1(*cifre);
        m_aggiornato = true;
        m_perso = false;
        imposta(QStringLiteral("8"));
        reteFine(true, {});
    } else if (m_risposta.size() > 64) {
        // Up to 64 bytes without a reading the operation goes on waiting for more or for the
        // timer; beyond that the answer is given up at once.
        emit titolo(cp1252::decode(m_risposta.left(64)));
        ++m_scartate;
        reteFine(false, QStringLiteral("risposta non valida (scartate: %1)").arg(m_scartate));
    }
}

void Lettore::reteFine(bool riuscita, const QString &errore, bool perso)
{
    const Operazione op = m_op;
    // Comes before the abort and the signals: socket errors from closing are then ignored, and a
    // slot finds the reader idle. The operation is kept in op to pick the right signal.
    m_op = Operazione::Nessuna;
    m_timer->stop();
    if (!riuscita) {
        // Any failed network operation starts this wait, but among them only Load respects it;
        // Reset and comandoRete try again at once.
        m_prossimoTentativo.setRemainingTime(RiprovaMs);
        segnalaGuasto(errore, perso);
    }
    imposta(QStringLiteral("8-preclose"));
    m_socket->abort();
    imposta(QStringLiteral("9-close"));
    if (g_lettoreReteInUso == this)
        g_lettoreReteInUso = nullptr;
    // Signals come last, with the socket closed and the shared connection free, so a slot can
    // start another operation on this or another reader.
    if (op == Operazione::ComandoRete)
        emit comandoReteFinito(riuscita, m_risposta, errore);
    else if (op == Operazione::LetturaRete)
        emit letturaFinita(riuscita);
    else
        emit resetFinito(riuscita);
}

} // namespace tz::devices
