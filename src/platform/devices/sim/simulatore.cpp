/*
 * Plays the station's serial and network devices so that the readers have something to talk to
 * without hardware. `avvia` opens either a pseudo-terminal or a TCP server on localhost. Bytes
 * from `leggiPty` or from a socket meet in `dati`, which cuts them into commands for `esegui`;
 * replies go through `rispondi`, where the configured disturbance is applied, and out by `scrivi`.
 * Weight indicators are not asked: a timer drives `emettiPeso`. The metres are computed from a
 * base and a running clock, and `scriviImpostazioni` needs the port or device name that `avvia`
 * has set.
 */
#include "simulatore.h"

#include "platform/cp1252.h"
#include "platform/filewrite.h"
#include "platform/profilefile.h"
#include "platform/programfolder.h"

#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace tz::devices::sim {

namespace {
constexpr char kSimStx = '\x02';
constexpr char kSimCr = '\r';

// Fixed-width hundredths without a point: 33.3 in five digits is "03330". Negative values become
// zero, and digits beyond the width are lost from the left, so 1234.56 in five digits is "23456".
QByteArray simCentesimi(double v, int cifre)
{
    const long long c = std::llround(std::max(0.0, v) * 100.0);
    return QByteArray::number(c).rightJustified(cifre, '0').right(cifre);
}
// The one list behind both `avversitaDaNome` and `nomiAvversita`, so a name added here can be
// parsed and is listed too.
const std::pair<const char *, Avversita> kSimModi[] = {
    {"normale", Avversita::Nessuna},          {"muto", Avversita::NessunaRisposta},
    {"parziali", Avversita::FrameParziali},   {"doppi", Avversita::DueFrame},
    {"tardivo", Avversita::RispostaTardiva},  {"caduta", Avversita::ConnessioneCaduta},
    {"guasti", Avversita::FrameGuasti},
};
} // namespace

// Surrounding blanks and letter case do not matter; an unknown name gives nullopt rather than
// falling back to "normale".
std::optional<Avversita> avversitaDaNome(const QString &nome)
{
    for (const auto &[n, a] : kSimModi)
        if (nome.trimmed().compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return a;
    return std::nullopt;
}

QStringList nomiAvversita()
{
    QStringList r;
    for (const auto &m : kSimModi)
        r << QString::fromLatin1(m.first);
    return r;
}

Simulatore::Simulatore(const OpzioniSimulatore &opzioni, QObject *parent)
    : QObject(parent)
    , m_opz(opzioni)
{
    // The RFID printer is a network printer.
    if (m_opz.genere == Genere::StampanteRfid)
        m_opz.tcp = true;
    // Two clocks: `m_orologio` stamps received commands and is not restarted here, so stamps stay
    // comparable across a stop and a new `avvia`; `m_corsa` measures the run since the last
    // `setMetri`.
    m_orologio.start();
    m_corsa.start();
}

// The link is removed here and not in `ferma`, so after a mere stop its name remains, pointing at
// a terminal that is gone, until `avvia` replaces it.
Simulatore::~Simulatore()
{
    ferma();
    if (!m_opz.collegamento.isEmpty())
        QFile::remove(m_opz.collegamento);
}

bool Simulatore::attivo() const
{
    return m_master >= 0 || (m_server && m_server->isListening());
}

// The link's name is preferred because it stays the same over restarts, while the system may give
// the terminal another name each time.
QString Simulatore::dispositivo() const
{
    return m_opz.collegamento.isEmpty() ? m_nomeSlave : m_opz.collegamento;
}

// Zero until the first successful listen; kept after `ferma`, because `avvia` listens on it again.
quint16 Simulatore::porta() const
{
    return m_portaTcp;
}

// `velocita` counts per second and the clock in milliseconds: base 10, speed 0.5 and 4000 ms
// elapsed give 12.
double Simulatore::metri() const
{
    return m_metriBase + m_opz.velocita * double(m_corsa.elapsed()) / 1000.0;
}

// Base and clock change together; without the restart, the run already elapsed would be added to
// the new value.
void Simulatore::setMetri(double m)
{
    m_metriBase = m;
    m_corsa.restart();
}

bool Simulatore::avvia()
{
    if (attivo())
        return true;
    // Half a command left from before a stop would otherwise be joined to the first one after it.
    m_parziale.clear();
    if (m_opz.tcp) {
        // The server outlives `ferma`, so it is created and connected once; connecting again at a
        // restart would handle connections twice.
        if (!m_server) {
            m_server = new QTcpServer(this);
            connect(m_server, &QTcpServer::newConnection, this, [this] {
                // One signal may stand for several waiting connections, so the queue is emptied.
                while (QTcpSocket *s = m_server->nextPendingConnection()) {
                    ++m_connessioni;
                    // Keeps the highest number of connections open at the same moment, which shows
                    // whether a client really shares a single one.
                    m_maxConnessioni = std::max(m_maxConnessioni, m_connessioni);
                    connect(s, &QTcpSocket::readyRead, this, [this, s] { dati(s->readAll(), s); });
                    connect(s, &QTcpSocket::disconnected, this, [this, s] {
                        --m_connessioni;
                        s->deleteLater();
                    });
                }
            });
        }
        // A restarted machine comes back on the port it had.
        if (!m_server->listen(QHostAddress::LocalHost, m_portaTcp)) {
            m_errore = m_server->errorString();
            return false;
        }
        // At the first start the port asked for is 0 and the system picks a free one; storing it
        // is what lets the next start ask for the same.
        m_portaTcp = m_server->serverPort();
    } else {
        int master = -1, slave = -1;
        char nome[256] = {};
        if (::openpty(&master, &slave, nome, nullptr, nullptr) != 0) {
            m_errore = QString::fromLocal8Bit(strerror(errno));
            return false;
        }
        // Raw, so the terminal neither echoes nor rewrites the bytes. The
        // slave stays open here, so the master side never sees a hang-up
        // while no reader has the port open.
        termios t {};
        if (::tcgetattr(slave, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(slave, TCSANOW, &t);
        }
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        // Stored before the link is made, so that `ferma` can close both descriptors if linking
        // fails.
        m_master = master;
        m_slave = slave;
        m_nomeSlave = QString::fromLocal8Bit(nome);
        if (!m_opz.collegamento.isEmpty()) {
            // Linking fails when the name already exists, for example left by an earlier run.
            QFile::remove(m_opz.collegamento);
            if (!QFile::link(m_nomeSlave, m_opz.collegamento)) {
                m_errore = QStringLiteral("collegamento %1 non creato").arg(m_opz.collegamento);
                ferma();
                return false;
            }
        }
        m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &Simulatore::leggiPty);
    }
    if (m_opz.genere == Genere::Pavone || m_opz.genere == Genere::Pavone102 || m_opz.genere == Genere::Win9) {
        if (!m_flusso) {
            m_flusso = new QTimer(this);
            connect(m_flusso, &QTimer::timeout, this, &Simulatore::emettiPeso);
        }
        // Counted afresh at each start, so the stream begins with its unstable frames again.
        m_pesiEmessi = 0;
        m_flusso->start(m_opz.intervalloPesoMs);
    }
    return true;
}

// Can be called when nothing is open. The TCP port number, the metres and the recorded commands
// are kept for a later `avvia`.
void Simulatore::ferma()
{
    if (m_flusso)
        m_flusso->stop();
    // The notifier goes before its descriptor is closed; otherwise it would watch a number that is
    // invalid or reused by another file.
    delete m_notifier;
    m_notifier = nullptr;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
    if (m_server) {
        // Closing only ends listening. Accepted sockets are children of the server and stay
        // connected until aborted below.
        m_server->close();
        for (QTcpSocket *s : m_server->findChildren<QTcpSocket *>())
            s->abort();
    }
}

// Reads until the terminal is drained. This relies on the master being non-blocking: in blocking
// mode the last read would hang the event loop. The null socket tells `dati` that replies go to
// the terminal.
void Simulatore::leggiPty()
{
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            dati(QByteArray(buf, int(n)), nullptr);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
}

// Splits the stream regardless of how it was cut in transit. "@" and STX open a command that runs
// to CR, while a bare "C" or "A" is complete in itself. From "xC@p01" the "x" is dropped, "C" is
// executed and "@p01" waits for its CR.
void Simulatore::dati(const QByteArray &b, QTcpSocket *da)
{
    m_ricevuti += b;
    if (m_opz.genere == Genere::Stampante || m_opz.genere == Genere::StampanteRfid) {
        // Printer data has no commands to cut out, so each chunk is recorded as it arrived; one
        // print job may fill several entries.
        m_comandi.append({b, m_orologio.elapsed()});
        if (m_opz.genere == Genere::StampanteRfid && !m_opz.fileRicevuti.isEmpty()) {
            scriviFile(m_opz.fileRicevuti, m_ricevuti);
        }
        emit comandoRicevuto(b);
        return;
    }
    m_parziale += b;
    while (!m_parziale.isEmpty()) {
        const char c = m_parziale.at(0);
        if (c == '@' || c == kSimStx) {
            const qsizetype fine = m_parziale.indexOf(kSimCr);
            if (fine < 0)
                break;
            // The CR stays in the command; `esegui` tells the STX "A" forms apart by total length.
            const QByteArray comando = m_parziale.left(fine + 1);
            m_parziale.remove(0, fine + 1);
            esegui(comando, da);
        } else if (c == 'C' || c == 'A') {
            m_parziale.remove(0, 1);
            esegui(QByteArray(1, c), da);
        } else {
            m_parziale.remove(0, 1);
        }
    }
}

// With two decimals 33.3 becomes "0033.30". Padding the address to two characters keeps the value
// where the reader cuts it: after six characters for "024", after seven for the "@p" and "@t"
// forms. The SCD frame ignores address and decimals, and an unknown version gives an empty frame.
QByteArray Simulatore::frameMetri(const QString &versione, const QString &indirizzo, double metri, int decimali)
{
    const QByteArray addr = cp1252::encode(indirizzo).leftJustified(2, ' ');
    const int larghezza = 5 + decimali;
    // A running counter shows the hundredths it has completed; the small
    // margin keeps a value set exactly (33,3) from reading as 33,29 because
    // it is not exact in binary.
    const double scala = std::pow(10, decimali);
    const QByteArray valore = QByteArray::number(std::max(0.0, std::floor(metri * scala + 1e-6) / scala), 'f', decimali)
                                  .rightJustified(larghezza, '0');
    if (versione == u"024")
        return "@C" + addr + ": " + valore + kSimCr;
    if (versione == u"039" || versione == u"017")
        return "@p" + addr + ":  " + valore + kSimCr;
    if (versione == u"039t")
        return "@t" + addr + ":  " + valore + kSimCr;
    if (versione == u"SCD" || versione == u"SCDp")
        return QByteArray() + kSimStx + 'M' + simCentesimi(metri, 5) + 'm' + kSimCr;
    return {};
}

QByteArray Simulatore::framePesoScd(double kg)
{
    return QByteArray() + kSimStx + 'P' + simCentesimi(kg, 5) + 'k' + kSimCr;
}

// The same 12.5 stable is "S 01250 kg" for `Pavone`, "?  012.50" with its point for `Pavone102`,
// and "S", six spaces and "001250" for `Win9`, each between STX and CR.
QByteArray Simulatore::framePesoIndicatore(Genere g, double kg, bool stabile)
{
    switch (g) {
    case Genere::Pavone:
        return QByteArray() + kSimStx + (stabile ? 'S' : 'U') + ' ' + simCentesimi(kg, 5) + " kg" + kSimCr;
    case Genere::Pavone102: {
        const QByteArray v = QByteArray::number(kg, 'f', 2).rightJustified(6, '0');
        return QByteArray() + kSimStx + (stabile ? '?' : 'U') + "  " + v + kSimCr;
    }
    case Genere::Win9:
        return QByteArray() + kSimStx + (stabile ? 'S' : 'U') + "      " + simCentesimi(kg, 6) + kSimCr;
    default:
        return {};
    }
}

// Records and announces the command before acting, so a listener hears of it before the reply
// leaves. Zeroing and presets send no reply. Of the STX "A" commands, three bytes zero the counter
// and eight carry a preset in hundredths: "03330" sets 33.3.
void Simulatore::esegui(const QByteArray &comando, QTcpSocket *da)
{
    m_comandi.append({comando, m_orologio.elapsed()});
    emit comandoRicevuto(comando);
    const bool guasto = m_opz.avversita == Avversita::FrameGuasti;
    if (comando == "C") {
        rispondi(guasto ? QByteArray("Cxx12yz") : "C" + simCentesimi(metri(), 6), da);
        return;
    }
    if (comando == "A") {
        setMetri(0);
        return;
    }
    const char lettera = comando.size() > 1 ? comando.at(1) : 0;
    if (comando.at(0) == '@') {
        if (lettera == 'C' || lettera == 'p' || lettera == 't') {
            // The reply's form follows the configured version, not the letter received, and the
            // address in the command is not compared.
            QByteArray r = frameMetri(m_opz.versione, m_opz.indirizzo, metri(), m_opz.decimali);
            // Replaces the last five characters of the value and the CR: "0033.30" arrives as
            // "00ab.cd", still a complete frame but not a number.
            if (guasto)
                r = r.left(r.size() - 6) + "ab.cd" + kSimCr;
            rispondi(r, da);
        } else if (lettera == 'A' || lettera == 'P' || lettera == 'T') {
            setMetri(0);
        }
        return;
    }
    // STX commands of the SCD units.
    if (lettera == 'M')
        rispondi(guasto ? QByteArray() + kSimStx + "M?" + kSimCr : frameMetri(QStringLiteral("SCD"), {}, metri(), 2), da);
    else if (lettera == 'P')
        rispondi(framePesoScd(m_opz.peso), da);
    else if (lettera == 'A' && comando.size() == 3)
        setMetri(0);
    else if (lettera == 'A' && comando.size() == 8)
        setMetri(comando.mid(2, 5).toInt() / 100.0);
}

void Simulatore::rispondi(const QByteArray &r, QTcpSocket *a)
{
    // A delayed reply may outlive its socket. The guarded pointer notices that, and `tcp` keeps a
    // vanished socket from being mistaken for the null that means the terminal.
    QPointer<QTcpSocket> dest(a);
    const bool tcp = a != nullptr;
    auto invia = [this, dest, tcp](const QByteArray &b) {
        if (tcp && !dest)
            return;
        scrivi(b, dest);
    };
    switch (m_opz.avversita) {
    case Avversita::NessunaRisposta:
        return;
    case Avversita::ConnessioneCaduta:
        if (a)
            a->abort();
        else
            // Not from inside the pseudo-terminal's own notification.
            QTimer::singleShot(0, this, &Simulatore::ferma);
        return;
    case Avversita::DueFrame:
        // Both copies go in a single write, so the reader can find two complete frames in one
        // read.
        invia(r + r);
        return;
    case Avversita::RispostaTardiva:
        QTimer::singleShot(m_opz.ritardoMs, this, [invia, r] { invia(r); });
        return;
    case Avversita::FrameParziali: {
        // For a 15-byte frame, 7 bytes go now and 8 after `ritardoMs`.
        const qsizetype meta = r.size() / 2;
        invia(r.left(meta));
        QTimer::singleShot(m_opz.ritardoMs, this, [invia, r, meta] { invia(r.mid(meta)); });
        return;
    }
    // Covers the normal case and `FrameGuasti`, whose damage `esegui` has already put into the
    // reply.
    default:
        invia(r);
    }
}

void Simulatore::scrivi(const QByteArray &b, QTcpSocket *a)
{
    if (a) {
        a->write(b);
        return;
    }
    // A delayed reply can come due after `ferma`, when there is no terminal left to write to.
    if (m_master >= 0) {
        const ssize_t n = ::write(m_master, b.constData(), size_t(b.size()));
        Q_UNUSED(n);
    }
}

void Simulatore::emettiPeso()
{
    // With `instabili` at 3, frames one to three are unstable and the fourth is the first stable
    // one. The count also advances while the device is mute, so silence uses up unstable frames.
    const bool stabile = m_pesiEmessi >= m_opz.instabili;
    ++m_pesiEmessi;
    const QByteArray f = framePesoIndicatore(m_opz.genere, m_opz.peso, stabile);
    if (m_opz.avversita == Avversita::NessunaRisposta)
        return;
    if (m_opz.avversita == Avversita::FrameParziali) {
        // Frames cut anywhere by the serial line: halves in separate writes.
        scrivi(f.left(f.size() / 2), nullptr);
        // A third of the interval lets the second half leave before the next frame is due: 100 ms
        // out of 300.
        QTimer::singleShot(m_opz.intervalloPesoMs / 3, this, [this, f] { scrivi(f.mid(f.size() / 2), nullptr); });
        return;
    }
    scrivi(f, nullptr);
}

// Call after `avvia`: before it the port is 0 and, without a link, the device name is empty.
// Writing stops at the first failure, and earlier keys stay written.
bool Simulatore::scriviImpostazioni(const QString &cartella, const QString &sezione) const
{
    const QString ini = findFileNoCase(cartella, QStringLiteral("TarnoZT.ini"));
    auto w = [&](const QString &s, const QString &k, const QString &v) { return ProfileFile::write(ini, s, k, v); };
    if (m_opz.genere == Genere::StampanteRfid) {
        return ProfileFile::write(findFileNoCase(cartella, QStringLiteral("zerirad.ini")), QStringLiteral("RFID"),
                                  QStringLiteral("Stampante"), QStringLiteral("tcp:127.0.0.1:%1").arg(porta()));
    }
    if (m_opz.tcp) {
        return w(QStringLiteral("Ambiente"), QStringLiteral("ZeriradIP40"), QStringLiteral("127.0.0.1"))
               && w(QStringLiteral("Ambiente"), QStringLiteral("ZeriradPorta40"), QString::number(porta()));
    }
    // The indicators are chosen by version name, and `Pavone102` differs from `Pavone` only by the
    // address "102", so the configured values are replaced for them.
    QString versione = m_opz.versione, indirizzo = m_opz.indirizzo;
    if (m_opz.genere == Genere::Pavone || m_opz.genere == Genere::Pavone102) {
        versione = QStringLiteral("Pavone");
        indirizzo = m_opz.genere == Genere::Pavone102 ? QStringLiteral("102") : QString();
    } else if (m_opz.genere == Genere::Win9) {
        versione = QStringLiteral("WIN9");
        indirizzo.clear();
    }
    bool ok = w(sezione, QStringLiteral("Dispositivo"), dispositivo())
              && w(sezione, QStringLiteral("ImpostazioniPorta"), QStringLiteral("9600,n,8,1"));
    // A positive port number already in the file is kept; an empty, non-numeric or non-positive
    // one becomes 1.
    const QString numero = ProfileFile::read(ini, sezione, QStringLiteral("NumeroPorta")).trimmed();
    if (ok && (numero.toInt() <= 0))
        ok = w(sezione, QStringLiteral("NumeroPorta"), QStringLiteral("1"));
    if (ok && m_opz.genere != Genere::Stampante)
        ok = w(sezione, QStringLiteral("Versione"), versione) && w(sezione, QStringLiteral("Indirizzo"), indirizzo);
    return ok;
}

} // namespace tz::devices::sim
