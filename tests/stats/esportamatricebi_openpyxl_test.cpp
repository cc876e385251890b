// The indicator matrix's workbooks as another reader sees them: each export
// read back by openpyxl (the system Python), cell by cell: the typed value,
// the kind (number or text), the fill, and the template's cells outside the
// block left as they were. Skipped when python3-openpyxl is not installed.
#include "stats/esportamatricebi.h"
#include "stats/frmstatbi.h"

#include "core/apridocumento.h"
#include "core/frmztgrid.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"
#include "support/modelloxlsx.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

const QString kOpxPython = u"/usr/bin/python3"_s;

// Why the read-back cannot run here, or empty.
QString opxMancante()
{
    static const QString motivo = [] {
        if (!QFile::exists(kOpxPython))
            return u"%1 missing: the workbook read-back needs the system Python"_s.arg(kOpxPython);
        QProcess p;
        p.start(kOpxPython, {u"-c"_s, u"import openpyxl"_s});
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return u"python3-openpyxl is not installed: the workbook read-back needs it "
                   "(apt-get install python3-openpyxl)"_s;
        return QString();
    }();
    return motivo;
}

// One cell as openpyxl reads it.
struct OpxCella {
    QString tipo;  // "n", "s", "f", "b"; empty: no value
    QJsonValue valore;
    QString riempimento; // "RRGGBB" of a solid fill, "other", empty: none
    QString formato;
};

struct OpxLibro {
    QStringList fogli;
    QHash<std::pair<int, int>, OpxCella> celle;
    // A cell of the first sheet, 1-based; a cell openpyxl did not list is empty.
    OpxCella cella(int riga, int colonna) const { return celle.value({riga, colonna}); }
};

std::optional<OpxLibro> opxLeggi(const QString &path, QString *errore)
{
    QProcess p;
    p.start(kOpxPython, {QStringLiteral(TZ_TEST_SUPPORT_DIR "/libro_openpyxl.py"), path});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *errore = QString::fromUtf8(p.readAllStandardError());
        return std::nullopt;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &pe);
    if (!doc.isObject()) {
        *errore = pe.errorString();
        return std::nullopt;
    }
    OpxLibro l;
    for (const QJsonValue &v : doc.object().value(u"sheets"_s).toArray())
        l.fogli << v.toString();
    for (const QJsonValue &v : doc.object().value(u"cells"_s).toArray()) {
        const QJsonObject o = v.toObject();
        l.celle.insert({o.value(u"r"_s).toInt(), o.value(u"c"_s).toInt()},
                       {o.value(u"k"_s).toString(), o.value(u"v"_s), o.value(u"fill"_s).toString(),
                        o.value(u"fmt"_s).toString()});
    }
    return l;
}

class MatriceBIOpenpyxl : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString m = opxMancante(); !m.isEmpty())
            GTEST_SKIP() << m.toStdString();
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(m_dir.filePath(u"prog"_s));
        setProgramFolder(m_dir.filePath(u"prog"_s));
        ASSERT_TRUE(test::scriviModelloXlsx(m_dir.filePath(u"prog/MatriceBI.xlsx"_s)));
    }
    void TearDown() override
    {
        setProgramFolder(QString());
        impostaApriDocumento({});
    }

    // The export as the buttons run it, the name chosen "<nome>.xls" (a new
    // file), opening declined; the workbook as openpyxl reads it.
    OpxLibro esporta(const GrigliaMatriceBI &g, RigheLibroBI scelta, const QString &nome)
    {
        impostaApriDocumento([](const QString &) {});
        ScriptedPromptService prompt;
        prompt.chooseFile(m_dir.filePath(nome + u".xls"_s));
        prompt.answer(Answer::No);
        EXPECT_TRUE(esportaLibroMatriceBI(g, scelta)) << prompt.lastMessage().toStdString();
        return leggi(m_dir.filePath(nome + u".xlsx"_s));
    }

    static OpxLibro leggi(const QString &path)
    {
        QString errore;
        const auto l = opxLeggi(path, &errore);
        EXPECT_TRUE(l) << errore.toStdString();
        return l.value_or(OpxLibro{});
    }

    // Ten columns: typed figures, texts with blanks, a threshold colour, white,
    // colour 0, a system colour; column 10 left uncoloured over the
    // template's yellow figures.
    static GrigliaMatriceBI griglia()
    {
        GrigliaMatriceBI g;
        g.impostaColonne(10);
        g.scrivi(0, 2, u"1001-ROSSI; SPA"_s);
        g.scrivi(0, 3, u"1002"_s);
        g.scrivi(1, 1, u" 1.234,50 "_s);
        g.scrivi(1, 2, u" 12,5 "_s);
        g.colora(1, 2, 0xFFFFFF);
        g.scrivi(1, 3, u"ok"_s);
        g.colora(1, 3, 0x8080FF);
        g.colora(1, 4, 0x80FF80);
        g.colora(1, 5, 0x80FFFF);
        g.colora(2, 2, 0);
        g.colora(2, 3, 0x80000005u);
        g.scrivi(3, 2, u"-3"_s);
        g.scrivi(4, 2, u"0,25"_s);
        g.scrivi(5, 2, u"------"_s);
        g.scrivi(7, 2, u" testo "_s);
        g.scrivi(13, 1, u"5.000"_s);
        g.scrivi(20, 1, u"300"_s);
        return g;
    }

    QTemporaryDir m_dir;
};

void opxNumero(const OpxCella &c, double atteso, const char *dove)
{
    EXPECT_EQ(c.tipo, u"n"_s) << dove;
    EXPECT_DOUBLE_EQ(c.valore.toDouble(), atteso) << dove;
}

void opxTesto(const OpxCella &c, const QString &atteso, const char *dove)
{
    EXPECT_EQ(c.tipo, u"s"_s) << dove;
    EXPECT_EQ(c.valore.toString(), atteso) << dove;
}

TEST_F(MatriceBIOpenpyxl, WholeGridValuesKindsAndFills)
{
    const GrigliaMatriceBI g = griglia();
    const OpxLibro l = esporta(g, RigheLibroBI::Tutte, u"Export"_s);
    EXPECT_EQ(l.fogli, (QStringList{u"Dati"_s, u"Note"_s}));

    // The cells the Italian spreadsheet types, one by one.
    const struct {
        const char *cella;
        int r, c;
        const char *tipo;
        double numero;
        const char *testo;
        const char *riempimento;
    } casi[] = {
        {"A1", 1, 1, "", 0, "", "808080"},               // empty corner: the template's heading goes
        {"B1", 1, 2, "s", 0, "TOT", "808080"},           // heading row wins over the totals column
        {"C1", 1, 3, "s", 0, "1001-ROSSI; SPA", "808080"},
        {"D1", 1, 4, "n", 1002, "", "808080"},           // a customer code alone is a number
        {"A2", 2, 1, "s", 0, "VA EU CQ tessuto", "808080"},
        {"B2", 2, 2, "n", 1234.5, "", "B4B4B4"},
        {"C2", 2, 3, "n", 12.5, "", "FFFFFF"},
        {"D2", 2, 4, "s", 0, "ok", "FF8080"},           // 0x8080FF is blue-green-red
        {"E2", 2, 5, "", 0, "", "80FF80"},
        {"F2", 2, 6, "", 0, "", "FFFF80"},
        {"C3", 3, 3, "", 0, "", ""},                     // colour 0: no fill
        {"D3", 3, 4, "", 0, "", ""},                     // a system colour: no fill
        {"C4", 4, 3, "n", -3, "", ""},
        {"C5", 5, 3, "n", 0.25, "", ""},
        {"C6", 6, 3, "s", 0, "------", ""},
        {"A7", 7, 1, "", 0, "", "808080"},               // an empty title empties the template's "vecchio"
        {"C8", 8, 3, "s", 0, "testo", ""},               // trimmed
        {"B14", 14, 2, "n", 5000, "", "B4B4B4"},
        {"B21", 21, 2, "n", 300, "", "B4B4B4"},
        {"J2", 2, 10, "", 0, "", "FFFF00"},              // uncoloured: the template's yellow stays, its figure goes
        {"A86", 86, 1, "", 0, "", "808080"},
        {"A84", 84, 1, "s", 0, "costo totale", "808080"},
    };
    for (const auto &k : casi) {
        const OpxCella c = l.cella(k.r, k.c);
        EXPECT_EQ(c.tipo, QString::fromLatin1(k.tipo)) << k.cella;
        if (c.tipo == u"n"_s)
            EXPECT_DOUBLE_EQ(c.valore.toDouble(), k.numero) << k.cella;
        else if (c.tipo == u"s"_s) {
            EXPECT_EQ(c.valore.toString(), QString::fromUtf8(k.testo)) << k.cella;
        }
        EXPECT_EQ(c.riempimento, QString::fromLatin1(k.riempimento)) << k.cella;
    }

    // Every cell of the grid lands at (r + 1, c + 1): no value where the
    // grid's text is blank, the titles as texts, the grey fills.
    for (int r = 0; r < g.righe(); ++r) {
        for (int c = 0; c < g.colonne(); ++c) {
            const OpxCella x = l.cella(r + 1, c + 1);
            const QString dove = u"grid %1,%2"_s.arg(r).arg(c);
            if (g.testo(r, c).trimmed().isEmpty())
                EXPECT_TRUE(x.tipo.isEmpty()) << dove.toStdString();
            else if (c == 0)
                opxTesto(x, g.testo(r, c).trimmed(), qPrintable(dove));
            if (r == 0 || c == 0)
                EXPECT_EQ(x.riempimento, u"808080"_s) << dove.toStdString();
            else if (c == 1) {
                EXPECT_EQ(x.riempimento, u"B4B4B4"_s) << dove.toStdString();
            }
        }
    }

    // Outside the block the template stands: its formulas, formats, texts.
    const OpxCella formula = l.cella(2, 14);
    EXPECT_EQ(formula.tipo, u"f"_s);
    EXPECT_EQ(formula.valore.toString(), u"=J2*2"_s);
    opxTesto(l.cella(1, 22), u"fuori a destra"_s, "V1");
    opxNumero(l.cella(5, 22), 42, "V5");
    EXPECT_EQ(l.cella(5, 22).formato, u"#,##0.00"_s);
    EXPECT_EQ(l.cella(5, 22).riempimento, u"FFFF00"_s);
    opxTesto(l.cella(1001, 1), u"sotto il blocco"_s, "A1001");
}

TEST_F(MatriceBIOpenpyxl, ShortMatricesRowsAndKinds)
{
    const GrigliaMatriceBI g = griglia();
    OpxLibro l = esporta(g, RigheLibroBI::Semplificata, u"Sempli"_s);
    opxTesto(l.cella(1, 2), u"TOT"_s, "B1");
    EXPECT_TRUE(l.cella(2, 1).tipo.isEmpty()); // grid row 6, a spacing row
    EXPECT_EQ(l.cella(2, 1).riempimento, u"808080"_s);
    opxTesto(l.cella(9, 1), u"MT.CONTROLLATI"_s, "A9");
    opxNumero(l.cella(9, 2), 5000, "B9");
    EXPECT_EQ(l.cella(9, 2).riempimento, u"B4B4B4"_s);
    opxTesto(l.cella(18, 1), u"MT/gg lav."_s, "A18");
    opxTesto(l.cella(19, 1), u"minuti globali"_s, "A19"); // row 20 after row 30
    opxNumero(l.cella(19, 2), 300, "B19");
    opxTesto(l.cella(25, 1), u"% su ricavi CQ TESSUTO"_s, "A25");
    opxTesto(l.cella(26, 1), u"vecchio"_s, "A26"); // below the 25 rows: the template's
    EXPECT_TRUE(l.cella(26, 1).riempimento.isEmpty());

    l = esporta(g, RigheLibroBI::SemplificataOperatore, u"Operatore"_s);
    opxTesto(l.cella(2, 1), u"MT.CONTROLLATI"_s, "A2");
    opxNumero(l.cella(2, 2), 5000, "B2");
    opxTesto(l.cella(4, 1), u"minuti pagati"_s, "A4");
    opxTesto(l.cella(15, 1), u"% su ricavi CQ TESSUTO"_s, "A15");
    opxTesto(l.cella(16, 1), u"vecchio"_s, "A16");
}

// The form's buttons before any calculation: the titles and "TOT" only.
TEST_F(MatriceBIOpenpyxl, FormButtons)
{
    FrmStatBI f;
    impostaApriDocumento([](const QString &) {});
    ScriptedPromptService prompt;
    prompt.chooseFile(m_dir.filePath(u"Form.xls"_s));
    prompt.answer(Answer::No);
    f.cmdXlsNew_Click();
    OpxLibro l = leggi(m_dir.filePath(u"Form.xlsx"_s));
    opxTesto(l.cella(1, 2), u"TOT"_s, "B1");
    opxTesto(l.cella(83, 1), u"ADESIVO difetto"_s, "A83");
    EXPECT_EQ(l.cella(86, 2).riempimento, u"B4B4B4"_s);
    EXPECT_TRUE(l.cella(86, 3).riempimento.isEmpty());

    f.OpTipoStat[2]->setChecked(true);
    prompt.chooseFile(m_dir.filePath(u"Form2.xlsx"_s));
    prompt.answer(Answer::No);
    f.cmdSempli_Click();
    l = leggi(m_dir.filePath(u"Form2.xlsx"_s));
    opxTesto(l.cella(4, 1), u"minuti pagati"_s, "A4");
    opxTesto(l.cella(16, 1), u"vecchio"_s, "A16");
}

} // namespace
