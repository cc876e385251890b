// The print form's run of the defect prints that head each piece, on their
// real data sources: two pieces of one progressive that follow each other in
// the rows are two pieces, each with its own line or block and its own
// figures, also where no work-order row tells them apart (the one work
// order, on file or not, of a piece stored "2400101" and one "2400101 ").
#include "printing/esegui.h"
#include "printing/predefiniti.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "reports/lists/registrazione.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::stampe;
using namespace Qt::StringLiterals;

namespace {

// Both spellings side by side: the work orders on file, and each piece's
// own work-order code as stored (both of progressive 1).
struct CasoPezze {
    const char *nome;
    QStringList schede;
    QStringList dispoPezze;
};
const CasoPezze kCasiPezze[] = {
    {"one work order not on file, a piece under each spelling", {}, {u"2400101"_s, u"2400101 "_s}},
    {"one work order on file, a piece under each spelling", {u"2400101"_s}, {u"2400101"_s, u"2400101 "_s}},
    {"twin work orders, each with a piece 1", {u"2400101"_s, u"2400101 "_s}, {u"2400101"_s, u"2400101 "_s}},
};

class StessoProgressivoDispatchDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerWorkordersArea();
        registerQualityArea();
        reports::registerReportLayouts();
        createSchema();
        globals().StringaConnessione = conn();
        globals().PiePagina = u"Stampato da Prova"_s;
        reports::setLauncherSink(&sink);
    }
    void TearDown() override
    {
        reports::setLauncherSink(nullptr);
        globals() = Globals{};
        DbTest::TearDown();
    }
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << sql.toStdString() << ": " << q.lastError().toStdString();
    }
    // The first piece 100 m with one small defect, the second 200 m with two
    // large ones, each defect of a defective component (1 on the first
    // piece, 2 on the second); one box, one lot and one comment for both.
    // Both stored first grade, which the work order's norm (by points per
    // 100 m) gives the first piece (3 points on 100 m), not the second (12
    // on 200 m).
    void carica(const CasoPezze &c)
    {
        for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ03_DIFETTI", "KQ11_NORME"})
            esegui(u"DELETE FROM "_s + QString::fromLatin1(t));
        esegui(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_critscelta, KQ11_Freq2, KQ11_Freq3, KQ11_Dife2, "
               "KQ11_Dife3) VALUES ('N4', '4', 5, 10, 20, 40)"_s);
        for (const QString &s : c.schede)
            esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_STATO, "
                   "KQ01_MT_CARICO, KQ01_NORMA) VALUES (?, '1', 'RASO', 'A', 1000, 'N4')"_s,
                   {s});
        for (int i = 0; i < 2; ++i) {
            const QString dispo = c.dispoPezze.at(i);
            esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_NUMPEZCLI, "
                   "KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_LAVOR, KQ02_CASSA, KQ02_BAGNO, KQ02_COMMENTO, KQ02_SCELTA, "
                   "KQ02_ALTEZZA_P, KQ02_SOSP) VALUES (?, 1, ?, ?, ?, ?, ?, 'C1', 'B1', 'pulita', 1, '150', 'S')"_s,
                   {dispo, DbValue(701 + i), QString(u"CLI-"_s + QChar(u'A' + i)), DbValue(100 * (i + 1)),
                    DbValue(1 + 3 * i), QString::number(3 + 9 * i)});
            for (int n = 0; n <= i; ++n)
                esegui(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_CODUNI, "
                       "KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIFETTO_KQ08, KQ03_GRPDIF, KQ03_DIMENSIONE, "
                       "KQ03_BONIFICO, KQ03_STATO, KQ03_NOTE) VALUES (?, 1, ?, ?, ?, 'COM', 'T', ?, ?, 'A', ?)"_s,
                       {dispo, DbValue(701 + i), DbValue(10 + 20 * (i + n)), DbValue(10 + 20 * (i + n)),
                        QString::fromLatin1(i == 0 ? "P" : "G"), DbValue(1 + i), QString::number(i + 1)});
        }
    }
    SelezioneStampa selezione(const QString &voce) const
    {
        SelezioneStampa s = predefinitiStampeDispo(imp, QDate::currentDate());
        s.voce = voce;
        s.voceSelezionata = voce;
        s.setTesto(u"txtLingua"_s, u"1"_s);
        s.setCampo(2, u"2400101"_s);
        s.setCampo(3, u"2400101"_s);
        s.setCasella(u"chkStDifBon"_s, 1);
        s.setCasella(u"chkStScelta"_s, 1);
        // "Tutte le disposizioni": also pieces whose work order is not on file.
        s.setOpzione(u"optStatoDispo"_s, 0);
        return s;
    }
    const rpt::Document *stampa(SelezioneStampa &sel)
    {
        sink.calls.clear();
        const EsitoStampa esito = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
        EXPECT_TRUE(esito.ok) << esito.errore.toStdString();
        const rpt::Document *d = sink.last(u"preview"_s);
        EXPECT_NE(d, nullptr);
        return d;
    }

    rpt::RecordingSink sink;
    ScriptedPromptService prompt;
    ImpostazioniStampe imp = ImpostazioniStampe::daTabella({});
};

} // namespace

// Each print's piece figures in the three cases, a piece's (or a defect
// row's) fields side by side. The prints of a range of work orders take no
// piece whose work order is not on file; those of one typed work order
// take, of twins, the typed one's piece alone.
TEST_P(StessoProgressivoDispatchDb, EachPieceOfOneProgressivePrintsItsOwnFigures)
{
    const struct {
        const char *voce;
        QStringList campi;
        QStringList attesi[3]; // per case, in the order of kCasiPezze
        QHash<QString, QString> impostazioni = {};
    } stampe[] = {
        // Metres, and the grade checked against the piece's own figures.
        {"DIFE2 - Riepilogo Pezze Commenti ",
         {u"KQ02_MT_LORDI"_s, u"KQ02_SCELTA"_s},
         {{}, {u"100,00 1"_s, u"200,00 1*"_s}, {u"100,00 1"_s, u"200,00 1*"_s}}},
        {"PZCAS - Pezze per cassa", {u"KQ02_MT_LORDI"_s}, {{}, {u"100,00"_s, u"200,00"_s}, {u"100,00"_s, u"200,00"_s}}},
        {"CARTO - Cartoncino", {u"KQ02_MT_LORDI"_s}, {{}, {u"100,00"_s, u"200,00"_s}, {u"100,00"_s, u"200,00"_s}}},
        // Customer piece, counts of small and large defects, allowance,
        // grade checked.
        {"DIFE1 - Dettaglio Difetti stampa 1",
         {u"Field72"_s, u"lblTotDifP"_s, u"lblTotDifG"_s, u"TotaleBonificoPezza"_s, u"KQ02_SCELTA"_s},
         {{}, {u"CLI-A 1 0 1,00 1"_s, u"CLI-B 0 2 4,00 1*"_s}, {u"CLI-A 1 0 1,00 1"_s, u"CLI-B 0 2 4,00 1*"_s}}},
        // The sheet by global number lists each piece's defective components
        // under it.
        {"DIFE1 - Dettaglio Difetti stampa 1",
         {u"RiepCompPEZZA"_s},
         {{},
          {u" #  Componenti difettosi\r\n01 1"_s, u" #  Componenti difettosi\r\n02 2"_s},
          {u" #  Componenti difettosi\r\n01 1"_s, u" #  Componenti difettosi\r\n02 2"_s}},
         {{u"zerirad.ini/Zerirad/IdPezza"_s, u"generale"_s}}},
        // The defect rows share out their own piece's allowance.
        {"DIFE1 - Dettaglio Difetti stampa 1",
         {u"Field51"_s, u"Field55"_s},
         {{},
          {u"10,00 1,00"_s, u"30,00 2,00"_s, u"50,00 2,00"_s},
          {u"10,00 1,00"_s, u"30,00 2,00"_s, u"50,00 2,00"_s}}},
        // Metres, points, points per 100 m.
        {"RDF03 - Lista Riepilogo difetti A Punti",
         {u"MTRILE"_s, u"punti"_s, u"PTML"_s},
         {{u"100,00 3 3"_s, u"200,00 12 6"_s}, {u"100,00 3 3"_s, u"200,00 12 6"_s}, {u"100,00 3 3"_s}}},
        {"DIFE0 - Difetti della disposizione",
         {u"KQ02_NUMPEZCLI"_s, u"KQ02_MT_LORDI"_s},
         {{u"CLI-A 100"_s, u"CLI-B 200"_s}, {u"CLI-A 100"_s, u"CLI-B 200"_s}, {u"CLI-A 100"_s}}},
    };
    for (size_t i = 0; i < std::size(kCasiPezze); ++i) {
        const CasoPezze &c = kCasiPezze[i];
        carica(c);
        for (const auto &s : stampe) {
            SCOPED_TRACE(std::string(c.nome) + " | " + s.voce + " | " + s.campi.join(u' ').toStdString());
            imp = ImpostazioniStampe::daTabella(s.impostazioni);
            SelezioneStampa sel = selezione(QString::fromLatin1(s.voce));
            const rpt::Document *d = stampa(sel);
            ASSERT_NE(d, nullptr);
            QList<QStringList> colonne;
            qsizetype righe = 0;
            for (const QString &campo : s.campi) {
                colonne << rpt::texts(*d, campo);
                righe = std::max(righe, colonne.last().size());
            }
            QStringList stampati;
            for (qsizetype r = 0; r < righe; ++r) {
                QStringList riga;
                for (const QStringList &col : colonne)
                    riga << col.value(r, u"?"_s);
                stampati << riga.join(u' ');
            }
            // The data sources leave the order of two pieces of one
            // progressive open, and the engines take them each its way.
            stampati.sort();
            EXPECT_EQ(stampati, s.attesi[i]);
        }
    }
}

// The defect sheet's data file holds a piece line for each piece, the
// second of one progressive too.
TEST_P(StessoProgressivoDispatchDb, TheDefectSheetsFileHasALineForEachPiece)
{
    const int righePezza[] = {0, 2, 2};
    for (size_t i = 0; i < std::size(kCasiPezze); ++i) {
        const CasoPezze &c = kCasiPezze[i];
        SCOPED_TRACE(c.nome);
        carica(c);
        QTemporaryDir dir;
        SelezioneStampa sel = selezione(u"DIFE1 - Dettaglio Difetti stampa 1"_s);
        sel.setCampo(27, dir.filePath(u"dett.txt"_s));
        ASSERT_NE(stampa(sel), nullptr);
        QFile f(dir.filePath(u"dett.txt"_s));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString testo = QString::fromLatin1(f.readAll());
        EXPECT_EQ(testo.count(u"\r\nP;"_s), righePezza[i]);
        EXPECT_EQ(testo.count(u"\r\nF;"_s), 3 * (righePezza[i] / 2));
    }
}

// Two pieces of one progressive whose defects interleave by metre (the
// second piece's first defect before the first piece's): the defect sheet
// heads each piece once, with its own counts and allowance, and its data
// file holds one piece line each, on every engine.
TEST_P(StessoProgressivoDispatchDb, InterleavedDefectsOfTwoPiecesHeadEachPieceOnce)
{
    const QStringList attese[] = {{}, {u"CLI-A 1 0"_s, u"CLI-B 0 3"_s}, {u"CLI-A 1 0"_s, u"CLI-B 0 3"_s}};
    for (size_t i = 0; i < std::size(kCasiPezze); ++i) {
        const CasoPezze &c = kCasiPezze[i];
        SCOPED_TRACE(c.nome);
        carica(c);
        esegui(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_CODUNI, KQ03_DA_METRI, "
               "KQ03_A_METRI, KQ03_DIFETTO_KQ08, KQ03_GRPDIF, KQ03_DIMENSIONE, KQ03_BONIFICO, KQ03_STATO, KQ03_NOTE) "
               "VALUES (?, 1, 702, 5, 5, 'COM', 'T', 'G', 2, 'A', '2')"_s,
               {c.dispoPezze.at(1)});
        QTemporaryDir dir;
        SelezioneStampa sel = selezione(u"DIFE1 - Dettaglio Difetti stampa 1"_s);
        sel.setCampo(27, dir.filePath(u"dett.txt"_s));
        const rpt::Document *d = stampa(sel);
        ASSERT_NE(d, nullptr);
        const QStringList pezze = rpt::texts(*d, u"Field72"_s), piccoli = rpt::texts(*d, u"lblTotDifP"_s),
                          grandi = rpt::texts(*d, u"lblTotDifG"_s);
        QStringList stampati;
        for (qsizetype r = 0; r < pezze.size(); ++r)
            stampati << pezze[r] + u' ' + piccoli.value(r, u"?"_s) + u' ' + grandi.value(r, u"?"_s);
        stampati.sort();
        EXPECT_EQ(stampati, attese[i]);
        QFile f(dir.filePath(u"dett.txt"_s));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromLatin1(f.readAll()).count(u"\r\nP;"_s), attese[i].size());
    }
}

TZ_INSTANTIATE_DB_TEST(StessoProgressivoDispatchDb);
