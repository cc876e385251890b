// Enter in the station's defect entry field with 500 rows already in the
// list, against the bare write of the same recovery file through the same
// writer (ScritturaFile).
//
//  - BM_InvioDifetto: one Enter on a point defect code ("12P") at row 500:
//    the recovery file handed to its writer (500 rows), the code looked up
//    in the defect table (SQLite), the row built at the counter reading,
//    its allowance by the grading of the station (work order and norm read
//    as the station loaded them), the count refreshed. Before each Enter,
//    untimed, the row of the last one is taken out again (every one runs at
//    row 500) and the recovery writer's thread has finished with the disk.
//    Rounds taken in turns with the bare write (the side going first
//    alternating), each side one Enter or one write; the counter
//    "rapporto" is the median of the rounds' ratios (aim: at most 2), "ms"
//    the Enter's median (aim below 5 ms).
//  - BM_SalvaPezzaNudo: the bare write alone, its median.
#include "core/globals.h"
#include "benchsupport.h"
#include "platform/db/database.h"
#include "platform/filewrite.h"
#include "platform/db/schema.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"
#include "station/campitarno.h"
#include "station/caricadispo.h"
#include "station/difetti/inserimentodifetti.h"
#include "station/difetti/registradifetti.h"
#include "station/difetti/salvapezza.h"
#include "station/statostazione.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tz;

namespace {

constexpr int DifettiRighe = 500;

struct DifettiBanco {
    QTemporaryDir dir;
    QString conn;
    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    ListaDifetti lista;
    ValoriDifetti valori;
    SchermoPezza schermo;
    devices::ConteggioMetri metri;
    std::unique_ptr<InserimentoDifetti> entrata;
    QByteArray file;
};

DifettiBanco &difettiBanco()
{
    static std::unique_ptr<DifettiBanco> b;
    if (b)
        return *b;
    static std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "tarnozt_bench";
        static char *argv[] = {name, nullptr};
        // Widgets for the list boxes (offscreen when no display is set).
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    }
    b = std::make_unique<DifettiBanco>();
    // No window may wait for an answer here: every prompt is answered at once.
    static ScriptedPromptService prompt;
    b->conn = QStringLiteral("Driver=QSQLITE;Database=%1/difetti.db").arg(b->dir.path());
    Database::createIfMissing(b->conn);
    registerStationDifetti();
    QStringList errors;
    if (!SchemaRegistry::instance().ensure(b->conn, {}, &errors)) {
        std::fprintf(stderr, "schema: %s\n", qPrintable(errors.join(u'\n')));
        std::abort();
    }
    Transaction tx(b->conn);
    tx.exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_NORMA, KQ01_CLIENTE) "
                           "VALUES ('2400001', 'N1', '1')"));
    tx.exec(QStringLiteral("INSERT INTO KQ12_CLINORM (KQ12_CodCli_KQ01) VALUES (1)"));
    tx.exec(QStringLiteral("INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_critbon, KQ11_BonP, KQ11_BonPp) "
                           "VALUES ('N1', '1', 0.5, 10)"));
    for (int i = 0; i < 200; ++i)
        tx.exec(QStringLiteral("INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_GrpDif, KQ08_CodDif, "
                               "KQ08_PUNTIFORM, KQ08_DESC_DIF) VALUES (?, 'A', ?, 'P', ?)"),
                {QStringLiteral("A%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("%1").arg(i, 3, 10, QChar(u'0')),
                 QStringLiteral("Difetto %1").arg(i)});
    if (!tx.commit()) {
        std::fprintf(stderr, "data: %s\n", qPrintable(tx.lastError()));
        std::abort();
    }
    globals().StringaConnessione = b->conn;
    setProgramFolder(b->dir.path());
    b->stato.lblGRUPPODIF = QStringLiteral("A");
    b->campi.imposta(0, QStringLiteral("2400001"));
    for (int i = 0; i < DifettiRighe; ++i)
        b->lista.aggiungi(QStringLiteral("%1P   %2%2         0         0    0,5")
                              .arg(i % 200, 3, 10, QChar(u'0'))
                              .arg(QString::number(i).rightJustified(10, u' ')),
                          QStringLiteral("-"));
    // The work order as the station holds it once loaded, with its norm.
    DispoStazione d;
    d.numero = QStringLiteral("2400001");
    d.norma.critbon = QStringLiteral("1");
    d.norma.BonP = Amount::fromRaw(5000);
    d.norma.BonPp = Amount(10);
    d.gruppoDifetti = QStringLiteral("A");
    b->dispo.ripristina(d);
    b->metri.txtvalore = QStringLiteral("1234,56");
    ContestoStazione ctx{b->campi, b->stato, b->dispo, b->metri, b->conn, {}};
    AgganciDifetti h;
    h.posizioneOrizzontale = [](const ValoriDifetti &) { return PosizioneOrizzontale{}; };
    b->entrata = std::make_unique<InserimentoDifetti>(ctx, b->lista, b->valori, b->schermo, h, b->dir.path());
    b->file = SalvaPezza::contenuto({QStringLiteral("1234,56"), {}, {}, b->lista.righe()});
    return *b;
}

constexpr int DifettiGiri = 101;

// The bare side: the recovery file as the Enter hands it over, written
// through the program's one file writer.
bool difettiScriviNudo(DifettiBanco &b)
{
    return scriviFile(b.dir.filePath(QStringLiteral("nudo.txt")), b.file);
}

void BM_SalvaPezzaNudo(benchmark::State &state)
{
    DifettiBanco &b = difettiBanco();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto inizio = std::chrono::steady_clock::now();
        if (!difettiScriviNudo(b))
            return state.SkipWithError("the bare write failed");
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio).count());
    }
    state.counters["ms"] = tz::bench::mediana(ms);
}
BENCHMARK(BM_SalvaPezzaNudo)->Unit(benchmark::kMillisecond);

// Enter on "12P" at the end of the list against the bare write, in turns;
// before each turn the list is put back at its size and the recovery
// writer's thread is waited for, untimed.
void difettiInvioCronometrato(benchmark::State &state, DifettiBanco &b, const char *nome)
{
    const int righe = b.lista.conta();
    const auto prima = [&](int) {
        while (b.lista.conta() > righe)
            b.lista.rimuovi(b.lista.conta() - 1);
        SalvaPezza::attendiScritture();
    };
    const auto invio = [&] {
        b.entrata->tasto(QStringLiteral("12P"), QChar(13));
        return b.lista.conta() == righe + 1;
    };
    tz::bench::Turni t;
    for (auto _ : state)
        t = tz::bench::aTurniPreparati(DifettiGiri, invio, [&] { return difettiScriviNudo(b); }, prima);
    prima(0);
    if (!t.ok)
        return state.SkipWithError("the Enter or the bare write failed");
    state.counters["ms"] = t.msA;
    state.counters["nudo_ms"] = t.msB;
    state.counters["rapporto"] = t.rapporto;
    std::printf("%s: Enter %.3f ms, bare write %.3f ms, ratio %.2fx (rounds %.2f-%.2f; aim 2x, Enter below 5 ms)\n",
                nome, t.msA, t.msB, t.rapporto, t.rapportoMin, t.rapportoMax);
}

void BM_InvioDifetto(benchmark::State &state)
{
    difettiInvioCronometrato(state, difettiBanco(), "InvioDifetto");
}
BENCHMARK(BM_InvioDifetto)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same Enter with the station's list boxes showing the model (listdif,
// the two description lists, the pictures, the open defects): what the
// window's thread does in all.
void BM_InvioDifettoConListe(benchmark::State &state)
{
    DifettiBanco &b = difettiBanco();
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        state.SkipWithError("no widgets in this run");
        return;
    }
    QListWidget caselle[5];
    VistaListaDifetti vista(b.lista, {&caselle[0], &caselle[1], &caselle[2], &caselle[3], &caselle[4]});
    difettiInvioCronometrato(state, b, "InvioDifettoConListe");
}
BENCHMARK(BM_InvioDifettoConListe)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
