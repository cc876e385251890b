// Composing a mail with a 10 MB attachment against base64-encoding the same
// bytes.
//
// Mail/Allegato10MB: the message built (the file read, the body and the
// base64 part in 76-character lines) and, apart, QByteArray::toBase64 of the
// attachment already in memory. Prints the medians of rounds taken in
// turns and the median of their ratios (aim: within 1.5x).
#include "benchsupport.h"
#include "platform/mail/messaggio.h"

#include <QFile>
#include <QRandomGenerator>
#include <cstdio>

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
    qsizetype dimensione = 0;
    tz::bench::Turni t;
    for (auto _ : state) {
        t = tz::bench::aTurni(
            kMbGiri,
            [&] {
                const tz::mail::Composto c = tz::mail::componi(m);
                dimensione = c.dati.size();
                return c.errore.isEmpty();
            },
            [&] {
                const QByteArray b = dati.toBase64();
                benchmark::DoNotOptimize(b.constData());
                return true;
            });
        if (!t.ok) {
            state.SkipWithError("the message was not composed");
            return;
        }
    }
    state.counters["composto_ms"] = t.msA;
    state.counters["rapporto"] = t.rapporto;
    std::printf("Mail with a 10 MB attachment (%lld bytes on the wire):\n"
                "  composed %.2f ms, base64 alone %.2f ms (medians), ratio %.2f (rounds %.2f-%.2f; aim <= 1.5)\n",
                (long long)dimensione, t.msA, t.msB, t.rapporto, t.rapportoMin, t.rapportoMax);
}
BENCHMARK(BM_MailAllegato)->Name("Mail/Allegato10MB")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
