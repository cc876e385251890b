// The standard delivery note against bare painting: a note of 50 packing
// lists and 2,000 pieces (200 work orders, about 35 pages) laid out by
// ActBolla and written to PDF, against the same items painted straight onto
// a QPdfWriter with QPainter. The look-ups are answered from memory, as the
// run gathers them before the first page. Prints the ratio (target: 1.5x at
// most).
#include "reports/shipping/actbolla.h"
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
using namespace tz::reports::shipping;

namespace {

// One row of the source stands for one work order. The loop counter also forms the DISPO number,
// so the rows run from 2400000 to 2400199.
constexpr int kDdtBenchDispo = 200; // 10 pieces each: 2,000 pieces

// Builds the rows that esegui reads. The fields of the note's head repeat unchanged on every row,
// while the work order, article, quantities and references change with the counter.
std::unique_ptr<RowSource> ddtBenchRighe()
{
    // Names and values are matched by position: 25 names here, 25 values in each row below. A
    // column added or moved here needs the same change at the same place in the row.
    const QStringList colonne{"KQ04_N_BOLLA", "KQ04_ANNO_B", "KQ04_DATA_B", "KQ01_CLIENTE", "KQ01_CLI_1",
                              "KQ01_CODDES", "KQ01_INDIRDEST", "KQ01_FLAG2", "KQ16_NOTE", "KQ16_CAUSALE",
                              "KQ16_COLLI", "KQ16_PESONETTO", "KQ16_PESOLORDO", "KQ16_PORTO", "KQ16_TRASPORTO",
                              "DISPO", "ARTICOLO", "qta", "qtanet", "qtanet0", "KQ02_FATNUM", "KQ01_BOLLAN",
                              "KQ01_BOLLAD", "KQ01_FORNITORE", "KQ16_RIGA1"};
    std::vector<std::vector<DbValue>> righe;
    // For i = 10 the row holds DISPO 2400010, article RASO10 with design D3, and quantities 1015,
    // 990 and 1000. KQ02_FATNUM is 57 when i is a multiple of 9 (23 rows) and null otherwise, so
    // both cases are laid out. The day 1 + i % 28 stays within 1 to 28, valid in February.
    // KQ16_COLLI is a fixed 2000 and does not follow kDdtBenchDispo.
    for (int i = 0; i < kDdtBenchDispo; ++i)
        righe.push_back({QStringLiteral("15"), QStringLiteral("2024"), QDateTime(QDate(2024, 3, 15), QTime()),
                         QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("Tessitura Rossi"),
                         QStringLiteral("Via Roma 1"), QStringLiteral("M"), QStringLiteral("Consegna al mattino"),
                         QStringLiteral("RESO LAVORATO"), DbValue(qint64(2000)), *Amount::fromDouble(5000),
                         *Amount::fromDouble(5800), QStringLiteral("0"), QStringLiteral("2"),
                         QStringLiteral("24%1").arg(i, 5, 10, QChar(u'0')),
                         QStringLiteral("ART. RASO%1 DIS. D%2 VAR. BLU").arg(i % 13).arg(i % 7),
                         *Amount::fromDouble(1000 + i * 1.5), *Amount::fromDouble(980 + i),
                         *Amount::fromDouble(990 + i), i % 9 == 0 ? DbValue(qint64(57)) : DbValue(),
                         QString::number(300 + i), QDateTime(QDate(2024, 2, 1 + i % 28), QTime()),
                         QStringLiteral("FORN%1").arg(i % 5), QStringLiteral("Pallet")});
    return memoryRows(colonne, std::move(righe));
}

// The lambdas capture nothing, so the returned structure depends on no local of this function and
// each answer follows from the arguments alone.
ServiziBolla ddtBenchServizi()
{
    ServiziBolla s;
    // Only the key BCBolla of section Varie is answered with "s"; any other setting reads as an
    // empty string.
    s.impostazione = [](const QString &sez, const QString &k) {
        return sez == u"Varie" && k == u"BCBolla" ? QStringLiteral("s") : QString();
    };
    s.nomeDitta = QStringLiteral("Tintoria Demo");
    s.intestazione = [](bool, int riga) { return QStringLiteral("Tintoria Demo riga %1").arg(riga); };
    s.piedeStampa = QStringLiteral("Stampato da TarnoZT");
    s.anagrafica = [](qint64) -> std::optional<AnagraficaBolla> {
        return AnagraficaBolla{QString("Rossi Spa"), QString(""), QString("Via Verdi 3"), QString("59100"),
                               QString("Prato"), QString("PO"), QString("Italia")};
    };
    // An empty optional stands for a destination that was not found, as with the two metre
    // look-ups further down that return no value.
    s.destinazione = [](qint64) { return std::optional<DestinazioneBolla>(); };
    s.logoCliente = [](qint64) { return QString(); };
    s.metriDispo = [](const QString &, bool) { return std::optional<Amount>(*Amount::fromDouble(1234.5)); };
    s.metriDichiarati = [](const QString &, const QString &, ChiaveDichiarati, const QString &) {
        return std::optional<Amount>();
    };
    s.metriPezzeArticolo = [](const QString &, const QString &, const QString &, bool, MisuraPezze) {
        return std::optional<Amount>();
    };
    // Work orders whose number ends in 0 count one invoiced piece: 20 of the 200.
    s.pezzeFatturate = [](const QString &d) { return qint64(d.endsWith(u'0') ? 1 : 0); };
    s.noteDdt = [](const QString &, const QString &) { return QStringLiteral("Rif. cliente"); };
    s.riferimentiDdt = [](const QString &, const QString &, const QString &) { return QString(); };
    s.certificazione = [](const QString &) { return QString(); };
    return s;
}

// Layout, run and PDF.
int ddtBenchMotore(const QString &path, Document *documento = nullptr)
{
    // The order matters: parameters and services are set first, then the rows are run, and only
    // then is the document read. Layout, services and rows are made anew at each call, so no call
    // depends on an earlier one.
    ActBolla l;
    ParametriBolla p;
    p.chkdic = true;
    p.chkMTnet = true;
    p.chkFatt = true;
    p.chkTotMT = true;
    l.imposta(p, ddtBenchServizi());
    l.esegui(ddtBenchRighe());
    // A failed export ends the process, so no ratio is ever printed for a PDF that was not
    // written.
    if (!exportPdf(l.document(), path))
        std::abort();
    // The layout is local to this call, so a caller that wants the pages afterwards has them
    // assigned to its own document here.
    if (documento)
        *documento = l.document();
    return l.document().pageCount();
}

void DdtActBollaPdf(benchmark::State &state)
{
    // ddtBenchMotore is passed as a function: the helper calls it for the engine's side and
    // returns the medians and the page count.
    const tz::bench::ConfrontoPdf c = tz::bench::confrontaConNudo(state, ddtBenchMotore);
    std::printf("ActBolla, %d pages: layout, run and PDF %.1f ms; the same items painted bare %.1f ms (medians); "
                "ratio %.2fx (rounds %.2f-%.2fx; target 1.5x)\n",
                c.pagine, c.msMotore, c.msNudo, c.rapporto, c.rapportoMin, c.rapportoMax);
}
// A single iteration is enough, since the rounds behind the medians are taken inside
// confrontaConNudo.
BENCHMARK(DdtActBollaPdf)->Name("Ddt/ActBollaPdf")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
