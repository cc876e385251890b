// The defect maps to PDF: 500 pieces of ten work orders, 20 active defects
// each (both faces, three map types, width changes and repeat notes among
// them), read from SQLite through the layout's own data path (the print
// form's query on its data control), run and exported to PDF, against
// painting the same items (the pages the run made) straight onto a
// QPdfWriter with QPainter, its file written as the engine's is. Prints the
// ratio of the two; and the queries of
// a run of 50 pieces and of 500 pieces of the same ten orders, which must be
// the same number: the reads follow the work orders, never the pieces.
//
// The layouts measured are listed by class name in kMappeBench; the other
// defect-map layouts join the list as they are built (a class not
// registered is skipped with the reason).
#include "benchsupport.h"

#include "core/coreschema.h"
#include "core/formregistry.h"
#include "platform/canvas/canvas.h"
#include "platform/filewrite.h"
#include "platform/report/backends.h"
#include "platform/report/report.h"
#include "quality/qualityarea.h"
#include "reports/defects/mappa26.h"
#include "reports/defects/mappawj.h"
#include "reports/lists/registrazione.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace tz;

namespace {

constexpr int kMappeOrdini = 10;
constexpr int kMappePezzePerOrdine = 50;
constexpr int kMappeDifetti = 20;
// Nine rounds: on a loaded machine a single round swings by a third either way.
constexpr int kMappeGiri = 9;

struct MappaBench {
    const char *classe;
    // The queries of the layout's last run; -1 when the layout does not count them.
    std::function<int(const rpt::Report &)> interrogazioni;
};

int mappeBenchWJ(const rpt::Report &r)
{
    const auto *m = dynamic_cast<const reports::ActDifeMAPWJ *>(&r);
    return m ? m->interrogazioni() : -1;
}

int mappeBench26(const rpt::Report &r)
{
    const auto *m = dynamic_cast<const reports::ActDifeMAP *>(&r);
    return m ? m->interrogazioni() : -1;
}

const MappaBench kMappeBench[] = {
    {"ActDifeMAPWJr", mappeBenchWJ},
    {"ActDifeMAP", mappeBench26},
};

QString mappeSql(int pezzePerOrdine)
{
    return QStringLiteral("SELECT KQ01_SCHEDE.*, KQ02_PEZZE.*, KQ11_NORME.* FROM KQ02_PEZZE "
                          "LEFT JOIN KQ01_SCHEDE ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 "
                          "LEFT JOIN KQ11_NORME ON KQ01_NORMA = KQ11_CODICE_KQ12 WHERE KQ02_COD_PROG <= %1 "
                          "ORDER BY KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG")
        .arg(pezzePerOrdine);
}

[[noreturn]] void mappeAbort(const QSqlQuery &q)
{
    std::fprintf(stderr, "insert: %s\n", qPrintable(q.lastError().text()));
    std::abort();
}

bool mappeRiempi(const QString &conn)
{
    Transaction tx(conn);
    QSqlQuery q(tx.database());
    for (const char *s :
         {"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Perc2, KQ11_Perc3, KQ11_critbon) VALUES ('N1', 2, 5, '1')",
          "INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_TIPO, KQ08_DESC_DIF) VALUES ('TAB', '0', 'abrasione')",
          "INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_TIPO, KQ08_DESC_DIF) VALUES ('TBU', '1', 'buco')",
          "INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_TIPO, KQ08_DESC_DIF) VALUES ('TMC', '2', 'macchia')"})
        if (!q.exec(QString::fromLatin1(s)))
            mappeAbort(q);
    QSqlQuery dispo(tx.database()), pezza(tx.database()), difetto(tx.database());
    dispo.prepare(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CODDES, KQ01_ARTICOLO, "
                                 "KQ01_NORMA, KQ01_ALTFIT, KQ01_MT_CARICO) VALUES (?, 'Cliente di prova', 'RASO', "
                                 "'N1', '150', 5000)"));
    pezza.prepare(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, "
                                 "KQ02_MT_LORDI, KQ02_ALTEZZA_P, KQ02_SCELTA, KQ02_BONIFICO, KQ02_NUMDIFP, "
                                 "KQ02_NUMDIFM, KQ02_NUMDIFG, KQ02_NUMDIFS, KQ02_COMMENTO) "
                                 "VALUES (?, ?, ?, ?, 150, 1, 2, 5, 5, 4, 2, 'Pezza controllata')"));
    difetto.prepare(QStringLiteral(
        "INSERT INTO KQ03_DIFETTI (KQ03_STATO, KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_GRPDIF, "
        "KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIFORDA, KQ03_DIFORA, KQ03_BONIFICO, KQ03_RETRO) "
        "VALUES ('A', ?, ?, ?, 'T', ?, ?, ?, ?, ?, 0.1, ?)"));
    const char *const codici[] = {"AB", "BU", "MC"};
    const char *const taglie[] = {"P", "M", "G", "+"};
    int globale = 0;
    for (int o = 1; o <= kMappeOrdini; ++o) {
        const QString numero = QStringLiteral("25%1").arg(o, 5, 10, QLatin1Char('0'));
        dispo.bindValue(0, numero);
        if (!dispo.exec())
            mappeAbort(dispo);
        for (int p = 1; p <= kMappePezzePerOrdine; ++p) {
            const double lordi = 100 + p % 50;
            pezza.bindValue(0, numero);
            pezza.bindValue(1, p);
            pezza.bindValue(2, ++globale);
            pezza.bindValue(3, lordi);
            if (!pezza.exec())
                mappeAbort(pezza);
            for (int d = 0; d < kMappeDifetti; ++d) {
                const double da = lordi * d / kMappeDifetti;
                // One width change and one repeat note per piece, the rest defects.
                const QString codice = d == 7    ? QStringLiteral("ALT")
                                       : d == 13 ? QStringLiteral("RAP")
                                                 : QString::fromLatin1(codici[d % 3]);
                difetto.bindValue(0, numero);
                difetto.bindValue(1, p);
                difetto.bindValue(2, codice);
                difetto.bindValue(3, QString::fromLatin1(taglie[d % 4]));
                difetto.bindValue(4, da);
                difetto.bindValue(5, codice == QStringLiteral("ALT") ? 146.0 : codice == QStringLiteral("RAP") ? 64.0 : da + 0.5 + d % 4);
                difetto.bindValue(6, double(d * 7 % 120));
                difetto.bindValue(7, double(d * 7 % 120 + 10));
                difetto.bindValue(8, d % 3 == 0 ? QStringLiteral("R") : QString());
                if (!difetto.exec())
                    mappeAbort(difetto);
            }
        }
    }
    dispo.finish();
    pezza.finish();
    difetto.finish();
    q.finish();
    if (!tx.commit()) {
        std::fprintf(stderr, "rows: %s\n", qPrintable(tx.lastError()));
        return false;
    }
    return true;
}

bench::BaseDati &mappeDb(bool *pronta)
{
    static bench::BaseDati db;
    static const bool ok = [] {
        bench::applicazione();
        registerCoreArea();
        registerQualityArea();
        reports::registerReportLayouts();
        return db.apri(false, QStringLiteral("mappe")) && mappeRiempi(db.conn);
    }();
    *pronta = ok;
    return db;
}

std::unique_ptr<rpt::Report> mappeLayout(const char *classe, const QString &conn, int pezzePerOrdine)
{
    std::unique_ptr<rpt::Report> r = FormRegistry::instance().createLayout(QString::fromLatin1(classe));
    if (!r)
        return r;
    r->trySet(QStringLiteral("DataControl1"), QStringLiteral("ConnectionString"), conn);
    r->trySet(QStringLiteral("DataControl1"), QStringLiteral("Source"), mappeSql(pezzePerOrdine));
    r->trySet(QStringLiteral("lblLingua"), QStringLiteral("Caption"), QStringLiteral("1"));
    return r;
}

void mappeBareSu(const rpt::Document &doc, QIODevice &out)
{
    QPdfWriter w(&out);
    w.setResolution(1440);
    draw::setDevicePaper(w, draw::A4Portrait);
    QPainter p(&w);
    bool prima = true;
    for (const draw::Page &pagina : doc.pages) {
        if (!prima)
            w.newPage();
        prima = false;
        for (const draw::Item &it : pagina.items) {
            const QRectF box(it.box.left, it.box.top, it.box.width, it.box.height);
            switch (it.kind) {
            case draw::Item::Kind::Line:
                p.setPen(QPen(it.color, it.penWidth));
                p.drawLine(box.topLeft(), box.bottomRight());
                break;
            case draw::Item::Kind::Rect:
            case draw::Item::Kind::RoundRect:
                p.setPen(it.penWidth > 0 ? QPen(it.color, it.penWidth) : QPen(Qt::NoPen));
                p.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
                if (it.kind == draw::Item::Kind::Rect)
                    p.drawRect(box);
                else
                    p.drawRoundedRect(box, it.cornerX / 2.0, it.cornerY / 2.0);
                p.setBrush(Qt::NoBrush);
                break;
            case draw::Item::Kind::Text: {
                const QFont &f = draw::qtFont(it.font);
                p.setFont(f);
                p.setPen(it.color);
                const double ascent = QFontMetricsF(f).ascent();
                if (it.angle == 900) {
                    p.save();
                    p.translate(box.left(), box.bottom());
                    p.rotate(-90);
                    p.drawText(QPointF(0, ascent), it.text);
                    p.restore();
                } else {
                    p.drawText(QPointF(box.left(), box.top() + ascent), it.text);
                }
                break;
            }
            default:
                break;
            }
        }
    }
    p.end();
}

// The items as they are, straight onto the writer: no report, no layout of
// the texts, no measuring. The file is written as the program writes every
// file (beside the target, synced, renamed), so that both sides pay the same
// disk: on a machine whose other work is writing, one sync alone took from
// 5 to 90 ms, and the engine's side paid it while this one did not.
void mappeBare(const rpt::Document &doc, const QString &path)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    mappeBareSu(doc, buffer);
    if (!scriviFile(path, pdf))
        std::abort();
}

void MappeVsBare(benchmark::State &state, const MappaBench &m)
{
    bool pronta = false;
    bench::BaseDati &db = mappeDb(&pronta);
    if (!db.pronta(state, pronta))
        return;
    if (!FormRegistry::instance().createLayout(QString::fromLatin1(m.classe))) {
        state.SkipWithError("layout not registered");
        return;
    }
    const QString pdf = db.dir.filePath(QStringLiteral("mappe.pdf"));
    const QString nudo = db.dir.filePath(QStringLiteral("mappe-bare.pdf"));
    int pagine = 0, interrogazioni = 0, interrogazioniPoche = 0;
    // The layout of the next run is made before its turn (untimed); the
    // bare side paints the pages of the run before it.
    std::unique_ptr<rpt::Report> r, fatto;
    bool usato = true;
    QString errore;
    qint64 corsaMin = INT64_MAX; // the band run alone, the fastest of the rounds
    tz::bench::Turni t;
    for (auto _ : state) {
        t = tz::bench::aTurni(
            kMappeGiri,
            [&] {
                QElapsedTimer corsa;
                corsa.start();
                const rpt::RunResult res = r->run();
                corsaMin = std::min(corsaMin, corsa.nsecsElapsed());
                if (!res.ok) {
                    errore = res.error;
                    return false;
                }
                rpt::exportPdf(r->document(), pdf);
                pagine = r->document().pageCount();
                interrogazioni = m.interrogazioni(*r);
                usato = true;
                return true;
            },
            [&] {
                mappeBare(fatto->document(), nudo);
                return true;
            },
            [&] {
                if (usato) {
                    fatto = std::move(r);
                    r = mappeLayout(m.classe, db.conn, kMappePezzePerOrdine);
                    usato = false;
                }
            });
        if (!t.ok) {
            state.SkipWithError(errore.isEmpty() ? "the run failed" : qPrintable(errore));
            return;
        }
        auto poche = mappeLayout(m.classe, db.conn, kMappePezzePerOrdine / 10);
        if (!poche->run().ok) {
            state.SkipWithError("the run of 50 pieces failed");
            return;
        }
        interrogazioniPoche = m.interrogazioni(*poche);
    }
    const double motore = t.msA, bare = t.msB, rapporto = t.rapporto;
    state.counters["pages"] = pagine;
    state.counters["engine_ms"] = motore;
    state.counters["bare_ms"] = bare;
    state.counters["ratio"] = rapporto;
    state.counters["queries_500"] = interrogazioni;
    state.counters["queries_50"] = interrogazioniPoche;
    std::printf("%s, %d pieces x %d defects, %d pages: engine to PDF %.1f ms, bare painting %.1f ms (medians), "
                "ratio %.2f (rounds %.2f-%.2f; aim <= 1.3; the band run alone %.1f ms)\n",
                m.classe, kMappeOrdini * kMappePezzePerOrdine, kMappeDifetti, pagine, motore, bare, rapporto,
                t.rapportoMin, t.rapportoMax, corsaMin / 1e6);
    std::printf("%s queries per run: %d with 500 pieces, %d with 50 pieces of the same %d work orders%s\n", m.classe,
                interrogazioni, interrogazioniPoche, kMappeOrdini,
                interrogazioni == interrogazioniPoche ? "" : " (they should be equal)");
}

const bool kMappeRegistrati = [] {
    for (const MappaBench &m : kMappeBench)
        benchmark::RegisterBenchmark((std::string("Mappe/") + m.classe + "/PdfVsBare").c_str(),
                                     [&m](benchmark::State &s) { MappeVsBare(s, m); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
