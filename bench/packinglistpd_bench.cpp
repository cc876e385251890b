// The compact packing list with defects against bare painting: a list of
// 2,000 pieces, each with three defect lines (6,000 rows, 20 work orders),
// laid out by ActPLDorvaPD and written to PDF, against the same items
// painted straight onto a QPdfWriter with QPainter. The look-ups are
// answered from memory. Rounds taken in turns; prints the medians
// and the median of the rounds' ratios.
#include "reports/packinglist/actpldorvapd.h"
#include "bareprint.h"

#include "platform/canvas/barcode.h"
#include "platform/canvas/canvas.h"
#include "platform/report/backends.h"
#include "platform/report/document.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::packinglist;

namespace {

constexpr int kPdBenchPezze = 2000;
// Must divide kPdBenchPezze exactly. 2000 / 20 gives 100 pieces per order; with 30, the integer
// division gives 66 and piece 1999 would fall in a 31st order.
constexpr int kPdBenchDispo = 20;

// Builds one row per defect, so the piece and work-order values repeat on three consecutive rows.
// Since i only grows, the rows are already grouped by order, then bagno, then piece.
std::unique_ptr<RowSource> pdBenchRighe()
{
    // Names and values are paired by position alone: the 31 names here must keep the order of the
    // 31 values pushed below, so a column added or moved in one list has to change in the other.
    const QStringList colonne{"KQ02_NUM_PACKL_KQ04", "KQ01_COD_NUMERO_KQ02", "KQ02_COD_NUMERO_KQ01", "bagno",
                              "KQ02_BAGNO", "KQ02_COD_PROG", "KQ02_NUM_PEZZA", "KQ02_SCELTA", "KQ02_MT_LORDI",
                              "KQ02_PESO_NETTO", "KQ02_PESOMTQ", "KQ02_PESOMTL", "KQ02_alttotdic", "KQ02_alttotril",
                              "KQ02_ALTEZZADIC", "KQ02_ALTEZZA_P", "KQ02_HOFFTC", "KQ02_HOFFTT", "KQ02_PANNELLO",
                              "KQ01_PESOMTQ", "KQ04_NUMERO", "KQ04_DATA", "KQ12_LINGUA", "KQ01_FLAG2",
                              "KQ01_cliente", "KQ01_ARTICOLO", "KQ01_NOTEPL", "KQ03_DIFETTO_KQ08",
                              "KQ03_DIMENSIONE", "KQ08_DESC_DIF", "KQ03_DA_METRI"};
    // One entry per defect line. The count of three is repeated in the reserve, in the loop over d
    // and in the printed text, which must change together.
    static const char *const codici[3][3] = {{"BUC", "P", "Buco"}, {"MAC", "M", "Macchia"}, {"NOD", "G", "Nodo"}};
    std::vector<std::vector<DbValue>> righe;
    righe.reserve(kPdBenchPezze * 3);
    const int perDispo = kPdBenchPezze / kPdBenchDispo;
    for (int i = 0; i < kPdBenchPezze; ++i) {
        const QString dispo = QStringLiteral("24%1").arg(i / perDispo + 1, 5, 10, QChar(u'0'));
        // Evaluated left to right, (i % perDispo) / 25, giving B0 to B3 within each order. Piece i
        // = 130 gets order 2400002, bagno B1, progressive 31 and number 100130.
        const QString bagno = QStringLiteral("B%1").arg(i % perDispo / 25);
        // Lengths run from 50 to 58 and the defects sit at 3.5, 13.5 and 23.5, so each one falls
        // inside its piece.
        for (int d = 0; d < 3; ++d)
            righe.push_back({DbValue(qint64(7)), dispo, dispo, bagno, bagno, DbValue(qint64(i % perDispo + 1)),
                             DbValue(qint64(100000 + i)), DbValue(qint64(1)), *Amount::fromDouble(50 + i % 17 * 0.5),
                             *Amount::fromDouble(12.5), DbValue(qint64(150)), DbValue(qint64(200)),
                             *Amount::fromDouble(150), *Amount::fromDouble(151), *Amount::fromDouble(140),
                             QStringLiteral("139"), QStringLiteral("-2"), QStringLiteral("1"), QStringLiteral("3"),
                             *Amount::fromDouble(155), QStringLiteral("45"), QDateTime(QDate(2024, 3, 15), QTime()),
                             DbValue(qint64(0)), QStringLiteral("M"), QStringLiteral("C01"), QStringLiteral("ART1"),
                             QStringLiteral("Nota"), QString::fromLatin1(codici[d][0]), QString::fromLatin1(codici[d][1]),
                             QString::fromLatin1(codici[d][2]), *Amount::fromDouble(3.5 + d * 10)});
    }
    return memoryRows(colonne, std::move(righe));
}

// Fixed answers, the same on every call, so that rounds differ neither in content nor in look-up
// cost.
ServiziPL pdBenchServizi()
{
    ServiziPL s;
    s.impostazione = [](const QString &sez, const QString &k) {
        return sez == u"Varie" && k == u"BCBolla" ? QStringLiteral("s") : QString();
    };
    s.logoCliente = [](const QString &) { return QString(); };
    s.numerazioneCliente = [](const QString &) { return QString(); };
    // Ignores both arguments: every request gets 100000.
    s.metriLordi = [](qint64, const std::optional<QString> &) { return std::optional<Amount>(*Amount::fromDouble(1e5)); };
    s.cartellaProgramma = QStringLiteral("/nessuna");
    s.piedeStampa = QStringLiteral("Stampato da TarnoZT");
    return s;
}

// Layout, run and PDF.
int pdBenchMotore(const QString &path, Document *documento = nullptr)
{
    ActPLDorvaPD l;
    ParametriPL p;
    p.tabSele = 2;
    l.imposta(&p, pdBenchServizi());
    // The source is handed over to the run, so each call builds its rows again and that work is
    // part of the call.
    const RunResult r = l.run(pdBenchRighe());
    // A failed run or export ends the process, so no figure is printed for an incomplete PDF.
    if (!r.ok)
        std::abort();
    if (!exportPdf(l.document(), path))
        std::abort();
    // Copied out because the layout is destroyed on return, while the bare side needs the items
    // afterwards.
    if (documento)
        *documento = l.document();
    return l.document().pageCount();
}

void PackingListDifettiPdf(benchmark::State &state)
{
    // Passed as a function, pdBenchMotore loses its default argument, so the comparison has to
    // supply documento itself.
    const tz::bench::ConfrontoPdf c = tz::bench::confrontaConNudo(state, pdBenchMotore);
    std::printf("ActPLDorvaPD, %d pieces with 3 defect lines each, %d pages: layout, run and PDF %.1f ms; "
                "the same items painted bare %.1f ms (medians); ratio %.2fx (rounds %.2f-%.2fx)\n",
                kPdBenchPezze, c.pagine, c.msMotore, c.msNudo, c.rapporto, c.rapportoMin, c.rapportoMax);
}
BENCHMARK(PackingListDifettiPdf)->Name("PackingList/DifettiPdf")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
