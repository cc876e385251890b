// The packing-list spreadsheet export on SQLite, a list of 2,000 pieces:
//  - "xls" through the export (its query, the record layer, the file
//    written through a temporary file) against a bare loop writing the
//    same rows from the same query with plain appends, written through the
//    same house writer; the two files are compared byte for byte before anything is timed (aim: at most 2x);
//  - "xls zor." through the workbook-template layer (a copy of a template
//    filled from row 2) against libxlsxwriter writing the same cells to a
//    new workbook under a temporary name, synced and renamed; the cells of the two workbooks from row 2 are compared
//    before anything is timed (aim: at most 2x).
// Each side runs once untimed, then both take turns (who goes first
// alternating) for a number of rounds; prints the median and the best time
// of each side and the ratio of the medians (on a loaded machine one lucky
// round of either side moves the ratio of the bests, hardly the medians).
#include "benchsupport.h"

#include "platform/db/codicesalvato.h"
#include "core/convert.h"
#include "platform/cellafoglio.h"
#include "platform/db/database.h"
#include "platform/filewrite.h"
#include "platform/ui/prompt.h"
#include "platform/workbook/workbook.h"
#include "shipping/plexport/esportapl.h"
#include "shipping/shippingarea.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

constexpr int kPlbPezze = 2000;
constexpr int kPlbPerDispo = 100;

[[noreturn]] void plbFallito(const QString &perche)
{
    std::fprintf(stderr, "%s\n", qPrintable(perche));
    std::abort();
}

struct PlbDb : tz::bench::BaseDati {
    PlbDb()
    {
        tz::bench::applicazione();
        tz::registerShippingArea();
        if (!apri(false, u"plexport"_s))
            plbFallito(u"the benchmark database could not be made"_s);
        tz::Transaction tx(conn);
        tx.exec(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_ANNO, KQ04_DATA) "
                "VALUES (1, '15', '2026', ?)"_s,
                {QDate(2026, 3, 2)});
        for (int i = 0; i < kPlbPezze; ++i) {
            const int dispo = i / kPlbPerDispo;
            const QString numero = QString::number(2600001 + dispo);
            if (i % kPlbPerDispo == 0)
                tx.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO, KQ01_COLORE, KQ01_COLOCLI, "
                        "KQ01_CODDES, KQ01_ORDINE, KQ01_PESOMTQ) VALUES (?, 'RASO', 'BLU', '123', 'Cliente', '4711', 200)"_s,
                        {numero});
            tx.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                    "KQ02_NUM_PEZZA, KQ02_NUMPEZCLI, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_DICHIAR, KQ02_MT_LORDI, "
                    "KQ02_BONIFICO, KQ02_NUMDIFP, KQ02_NUMDIFM, KQ02_NUMDIFG, KQ02_NUMDIFS, KQ02_alttotdic, "
                    "KQ02_alttotril, KQ02_ALTEZZADIC, KQ02_ALTEZZA_P, KQ02_PESOMTQ, KQ02_PESOMTL, KQ02_PESO_NETTO) "
                    "VALUES (?, ?, 1, ?, ?, 'B1', 1, 50, ?, 0.5, 1, 0, 2, 0, '150', '148', 145, '144', 201, 0.25, ?)"_s,
                    {numero, i % kPlbPerDispo + 1, 100000 + i, u"C%1"_s.arg(i),
                     tz::Amount::fromRaw(500000 + int64_t(i % 50) * 1250), tz::Amount::fromRaw(123000 + int64_t(i % 7) * 10000)});
        }
        if (!tx.commit())
            plbFallito(u"seed: "_s + tx.lastError());
    }
};

// The plain layout's rows by hand: the same selection and order.
const QString kPlbSql =
    u"SELECT KQ04_NUMERO, KQ01_CODDES, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_BAGNO, KQ02_NUMPEZCLI, KQ02_SCELTA, "
    "KQ02_MT_DICHIAR, KQ02_MT_LORDI, KQ02_NUMDIFP, KQ02_NUMDIFM, KQ02_NUMDIFG, KQ02_NUMDIFS, "
    "KQ02_NUMDIFP + KQ02_NUMDIFM + KQ02_NUMDIFG + KQ02_NUMDIFS, KQ02_BONIFICO, KQ02_MT_LORDI - KQ02_BONIFICO, "
    "KQ02_ALTTOTDIC, KQ02_ALTTOTRIL, KQ02_ALTEZZADIC, KQ02_ALTEZZA_P, KQ01_PESOMTQ, KQ02_PESOMTQ, KQ02_PESOMTL, "
    "KQ02_PESO_NETTO FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "_s
    + tz::inCodiceComeSalvato(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
    + u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
      "WHERE KQ02_COD_NUMERO_KQ01 IN ("_s
    + tz::codiciComeSalvatiDa(u"KQ02_COD_NUMERO_KQ01"_s, u"FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?"_s)
    + u") "
      "AND (KQ02_NUM_PACKL_KQ04 IS NULL OR KQ02_NUM_PACKL_KQ04 = 0 OR KQ02_NUM_PACKL_KQ04 = ?) "
      "ORDER BY KQ02_COD_NUMERO_KQ01, COALESCE(KQ02_NUM_PACKL_KQ04, -1) DESC, KQ02_COD_PROG"_s;

void plbNudo(const QString &conn, const QString &percorso)
{
    QByteArray out = "PL; Cliente; Dispo; Pezza; Bagno; Pezza Cli; Scelta; Mt Dic; Mt Rilevati; P; M; G; C; NumDifTot; "
                     "Bonifico; Mt Netti; Alt Tot Dic; AltTotRil; AltUtDic; AltUtRil; PesoMTQDic; PesoMTQRil; "
                     "PesoMTLRil; Peso\r\n";
    tz::Query q(conn);
    if (!q.exec(kPlbSql, {1, 1}))
        plbFallito(q.lastError());
    while (q.next()) {
        for (int c = 0; c < 24; ++c) {
            if (c)
                out += ';';
            // A text as every file a spreadsheet opens holds it (in quotes
            // unless a figure or empty), the rule the export follows.
            const tz::DbValue v = q.value(c);
            out += (v.isText() ? tz::foglio::cella(v.text()) : tz::NullInTesto(v)).toLatin1();
        }
        out += "\r\n";
    }
    // Through the house writer, as the export's file: the same sync.
    QString errore;
    if (!tz::scriviFile(percorso, out, &errore))
        plbFallito(u"cannot write "_s + percorso + u": "_s + errore);
}

// The Zorvane cells written to a new workbook.
void plbLibxlsxwriter(const QString &conn, const QString &percorso)
{
    tz::Query q(conn);
    if (!q.exec(u"SELECT KQ01_ORDINE, KQ01_COLOCLI, KQ02_ALTEZZA_P, KQ02_BAGNO, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                "KQ02_MT_LORDI, KQ02_PESO_NETTO FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = "
                "KQ02_COD_NUMERO_KQ01 WHERE KQ02_NUM_PACKL_KQ04 = ? ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_BAGNO, "
                "KQ02_COD_PROG"_s,
                {1}))
        plbFallito(q.lastError());
    // Written under a temporary name, synced and renamed: what the house
    // writer does with the template layer's workbook.
    const QString provvisorio = percorso + u".lxw"_s;
    lxw_workbook *wb = workbook_new(QFile::encodeName(provvisorio).constData());
    lxw_worksheet *s = workbook_add_worksheet(wb, nullptr);
    worksheet_write_string(s, 0, 0, "ORDINE", nullptr);
    lxw_row_t r = 1;
    while (q.next()) {
        worksheet_write_number(s, r, 0, tz::NullInLong(q.value(0)), nullptr);
        worksheet_write_number(s, r, 1, tz::NullInLong(q.value(1)), nullptr);
        worksheet_write_number(s, r, 2, tz::NullInLong(q.value(2)), nullptr);
        worksheet_write_string(s, r, 3, tz::NullInTesto(q.value(3)).toUtf8().constData(), nullptr);
        const QString prog = tz::NullInTesto(q.value(5));
        worksheet_write_string(s, r, 4, (tz::NullInTesto(q.value(4)) + (prog.size() == 1 ? u"0"_s : QString()) + prog)
                                            .toUtf8().constData(), nullptr);
        const double m = tz::NullInValuta(q.value(6)).toDouble(), p = tz::NullInValuta(q.value(7)).toDouble();
        worksheet_write_number(s, r, 5, m, nullptr);
        worksheet_write_number(s, r, 6, m, nullptr);
        worksheet_write_number(s, r, 7, p, nullptr);
        worksheet_write_number(s, r, 8, p + 0.4, nullptr);
        ++r;
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        plbFallito(u"libxlsxwriter: cannot write "_s + percorso);
    QFile f(provvisorio);
    if (!f.open(QIODevice::ReadWrite) || ::fsync(f.handle()) != 0)
        plbFallito(u"cannot sync "_s + provvisorio);
    f.close();
    if (std::rename(QFile::encodeName(provvisorio).constData(), QFile::encodeName(percorso).constData()) != 0)
        plbFallito(u"cannot rename "_s + provvisorio);
}

void plbModello(const QString &percorso)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(percorso).constData());
    lxw_worksheet *s = workbook_add_worksheet(wb, "PL");
    lxw_format *b = workbook_add_format(wb);
    format_set_bold(b);
    for (int c = 0; c < 9; ++c)
        worksheet_write_string(s, 0, lxw_col_t(c), "TESTA", b);
    workbook_add_worksheet(wb, "Note");
    if (workbook_close(wb) != LXW_NO_ERROR)
        plbFallito(u"template: cannot write "_s + percorso);
}

QByteArray plbLeggi(const QString &p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The cells of the first sheet from row 2 on, row by row ("" for an empty
// cell): the template's own first row and the new workbook's heading aside.
// A number by its 15 significant digits, as a spreadsheet shows it:
// libxlsxwriter writes 16 ("12.7"), the template layer the shortest form
// that reads back as the same double ("12.700000000000001" for 12.3 + 0.4).
QStringList plbCelle(const QString &percorso)
{
    QString e;
    const auto libro = tz::workbook::Workbook::open(percorso, &e);
    tz::workbook::Sheet *s = libro ? libro->sheet(0) : nullptr;
    if (!s)
        plbFallito(u"cannot read "_s + percorso + u": "_s + e);
    QStringList out;
    for (int r = 2; r <= s->lastRow(); ++r)
        for (int c = 1; c <= 9; ++c)
        {
            const QVariant v = s->value(r, c);
            out << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString());
        }
    return out;
}

double plbMediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct PlbTempi {
    double migliore[2] = {1e300, 1e300};
    double mediana[2] = {0, 0};
};

// Both sides once untimed, then `giri` rounds of each, the two taking turns
// and the one that goes first alternating (neither always finds the other's
// traces in the caches).
PlbTempi plbTempi(int giri, const std::function<void()> &nudo, const std::function<void()> &frame)
{
    nudo();
    frame();
    std::vector<double> ms[2];
    const std::function<void()> *lati[2] = {&nudo, &frame};
    for (int g = 0; g < giri; ++g)
        for (int k = 0; k < 2; ++k) {
            const int lato = (g + k) % 2;
            QElapsedTimer t;
            t.start();
            (*lati[lato])();
            ms[lato].push_back(double(t.nsecsElapsed()) / 1e6);
        }
    PlbTempi out;
    for (int lato = 0; lato < 2; ++lato) {
        out.migliore[lato] = *std::min_element(ms[lato].begin(), ms[lato].end());
        out.mediana[lato] = plbMediana(ms[lato]);
    }
    return out;
}

void BM_EsportaPLXlsEZorvane(benchmark::State &state)
{
    PlbDb db;
    const QTemporaryDir uscita;
    tz::ScriptedPromptService prompt;
    tz::plexport::OpzioniEsportaPL o;
    o.cartella = uscita.path();
    o.modello = uscita.filePath(u"Template.xlsx"_s);
    plbModello(o.modello);
    auto esporta = [&](tz::plexport::LayoutPL l, const QString &file) {
        tz::plexport::RichiestaEsportazionePL r;
        r.idLista = tz::Amount(1);
        r.tab = 3;
        r.gemelli[int(l)] = 1;
        r.connessione = db.conn;
        prompt.chooseFile(file);
        if (!tz::plexport::EsportaPL(r, o))
            plbFallito(u"export: "_s + prompt.lastMessage());
        prompt.shown.clear();
    };
    const QString xls = uscita.filePath(u"PL-15.csv"_s), nudo = uscita.filePath(u"nudo.csv"_s);
    const QString zor = uscita.filePath(u"PL-15.xlsx"_s), lxw = uscita.filePath(u"lxw.xlsx"_s);
    esporta(tz::plexport::LayoutPL::Semplice, xls);
    plbNudo(db.conn, nudo);
    if (plbLeggi(xls) != plbLeggi(nudo))
        plbFallito(u"the two \"xls\" files differ"_s);
    esporta(tz::plexport::LayoutPL::Zorvane, zor);
    plbLibxlsxwriter(db.conn, lxw);
    const QStringList celle = plbCelle(zor);
    if (celle.size() != kPlbPezze * 9 || celle != plbCelle(lxw))
        plbFallito(u"the two \"xls zor.\" workbooks differ"_s);
    constexpr int kGiri = 11;
    for (auto _ : state) {
        const PlbTempi x = plbTempi(kGiri, [&] { plbNudo(db.conn, nudo); },
                                    [&] { esporta(tz::plexport::LayoutPL::Semplice, xls); });
        const PlbTempi z = plbTempi(kGiri, [&] { plbLibxlsxwriter(db.conn, lxw); },
                                    [&] { esporta(tz::plexport::LayoutPL::Zorvane, zor); });
        std::printf("\"xls\", %d pieces: bare %.1f ms (best %.1f), export %.1f ms (best %.1f), ratio %.2f\n",
                    kPlbPezze, x.mediana[0], x.migliore[0], x.mediana[1], x.migliore[1], x.mediana[1] / x.mediana[0]);
        std::printf("\"xls zor.\", %d rows: libxlsxwriter %.1f ms (best %.1f), template %.1f ms (best %.1f), "
                    "ratio %.2f\n",
                    kPlbPezze, z.mediana[0], z.migliore[0], z.mediana[1], z.migliore[1], z.mediana[1] / z.mediana[0]);
    }
}
BENCHMARK(BM_EsportaPLXlsEZorvane)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
