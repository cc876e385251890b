// Composing a mail with a 10 MB attachment against base64-encoding the same
// bytes.
//
// Mail/Allegato10MB: the message built (the file read, the body and the
// base64 part in 76-character lines) and, apart, QByteArray::toBase64 of the
// attachment already in memory. Prints both times (best of the runs) and
// the ratio (aim: within 1.5x).
#include "benchsupport.h"
#include "platform/mail/messaggio.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr qsizetype kMbDimensione = 10 * 1024 * 1024;
constexpr int kMbGiri = 10;

void BM_MailAllegato(benchmark::State &state)
{
    tz::bench::applicazione();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("scheda.pdf"));
    QByteArray dati(kMbDimensione, Qt::Uninitialized);
    QRandomGenerator gen(38);
    for (qsizetype i = 0; i < dati.size(); ++i)
        dati[i] = char(gen.bounded(256));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size()) {
            state.SkipWithError("attachment not written");
            return;
        }
    }
    tz::mail::Messaggio m;
    m.mittente = QStringLiteral("spedizioni@tintoria.example");
    m.destinatari = QStringLiteral("cliente@example.com");
    m.oggetto = QStringLiteral("Packing list");
    m.testo = QStringLiteral("In allegato la packing list.");
    m.allegati = file;
    double composto = std::numeric_limits<double>::max(), base64 = composto;
    qsizetype dimensione = 0;
    for (auto _ : state) {
        for (int i = 0; i < kMbGiri; ++i) {
            QElapsedTimer t;
            t.start();
            const tz::mail::Composto c = tz::mail::componi(m);
            composto = std::min(composto, double(t.nsecsElapsed()) / 1e6);
            if (!c.errore.isEmpty()) {
                state.SkipWithError("the message was not composed");
                return;
            }
            dimensione = c.dati.size();
            t.restart();
            const QByteArray b = dati.toBase64();
            base64 = std::min(base64, double(t.nsecsElapsed()) / 1e6);
            benchmark::DoNotOptimize(b.constData());
        }
    }
    state.counters["composto_ms"] = composto;
    state.counters["rapporto"] = composto / base64;
    std::printf("Mail with a 10 MB attachment (%lld bytes on the wire):\n"
                "  composed %.2f ms, base64 alone %.2f ms, ratio %.2f (aim <= 1.5)\n",
                (long long)dimensione, composto, base64, composto / base64);
}
BENCHMARK(BM_MailAllegato)->Name("Mail/Allegato10MB")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
