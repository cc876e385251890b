/*
 * Forks a child, lowers its file size limit, runs the work there and brings the outcome back
 * through a pipe. The message is one digit for ok followed by the UTF-8 text, so "0no space" reads
 * as a failure with the text "no space".
 */
#include "support/discopieno.h"

#include <QByteArray>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tz::test {

EsitoFiglio conDiscoPieno(qint64 limiteByte, const std::function<EsitoFiglio()> &lavoro)
{
    int tubo[2];
    if (::pipe(tubo) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(tubo[0]);
        ::close(tubo[1]);
        return {};
    }
    if (pid == 0) {
        ::close(tubo[0]);
        // By default this signal would kill the child at the first write past the limit, before
        // the work could report its error.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limite;
        ::getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = rlim_t(limiteByte);
        ::setrlimit(RLIMIT_FSIZE, &limite);
        EsitoFiglio e;
        std::thread t([&] { e = lavoro(); });
        t.join();
        // The pipe is no file: the limit does not bite.
        const QByteArray dati = QByteArray(e.ok ? "1" : "0") + e.testo.toUtf8();
        qsizetype fatto = 0;
        while (fatto < dati.size()) {
            const ssize_t n = ::write(tubo[1], dati.constData() + fatto, size_t(dati.size() - fatto));
            if (n <= 0)
                break;
            fatto += n;
        }
        ::close(tubo[1]);
        ::_exit(0);
    }
    ::close(tubo[1]);
    // Read to the end before waiting: a child whose message overfills the pipe blocks until
    // someone reads, and waiting first would hang both.
    QByteArray letto;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(tubo[0], buf, sizeof buf);
        if (n > 0)
            letto.append(buf, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(tubo[0]);
    int stato = 0;
    while (::waitpid(pid, &stato, 0) < 0 && errno == EINTR) {
    }
    EsitoFiglio e;
    // The digit is sent even with an empty text, so nothing read means that no report came.
    e.finito = WIFEXITED(stato) && WEXITSTATUS(stato) == 0 && !letto.isEmpty();
    if (e.finito) {
        e.ok = letto.startsWith('1');
        e.testo = QString::fromUtf8(letto.mid(1));
    }
    return e;
}

} // namespace tz::test
