// The defect prints' queries on both engines and both forms: the rows each
// code gives on a small mill, the conditions they hand to their layouts, and
// typed text that stays out of the SQL.
#include "datistampe.h"

#include "printing/dispatch.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::StringLiterals;
using namespace tz::stampe;

namespace tz::test {
namespace {

class QueryDifettiTest : public DatiStampeTest {
protected:
    QList<QHash<QString, QString>> righeDi(const QString &codice, SelezioneStampa &sel,
                                           Profilo p = Profilo::Completo)
    {
        const QueryStampa q = costruisci(codice, sel, p);
        EXPECT_TRUE(q.ok()) << q.errore.toStdString();
        return righe(q.query);
    }
    // "w/p" of each row, in order.
    static QStringList pezze(const QList<QHash<QString, QString>> &r)
    {
        QStringList l;
        for (const auto &x : r)
            l << x.value(u"kq01_cod_numero_kq02"_s).right(1) + u'/' + x.value(u"kq02_cod_prog"_s);
        return l;
    }
};

const QStringList kCodici{u"DIFE0"_s, u"DIFE1"_s, u"DIFEC"_s, u"DIFT1"_s, u"DIFER"_s, u"DIFE2"_s, u"DIFEM"_s,
                          u"CARTO"_s, u"PZCAS"_s, u"DIFMR"_s, u"DRUX1"_s, u"DIFMP"_s, u"DIFMC"_s, u"DIFE3"_s,
                          u"DIFE4"_s, u"RDIPA"_s, u"RDIPD"_s, u"RDIPV"_s, u"DIFE5"_s, u"BAGNI"_s, u"SCATO"_s};

// Every optional field of the defect prints filled.
void riempi(SelezioneStampa &s)
{
    const QHash<int, QString> v{{0, u"1001"_s}, {1, u"1005"_s}, {17, u"D"_s},   {18, u"A"_s},  {19, u"A"_s},
                                {20, u"o"_s},   {25, u"B1"_s},  {26, u"1"_s},   {45, u"ORD1"_s}, {76, u"C1"_s},
                                {77, u"O'Brien"_s}, {79, u"T1"_s}, {80, u"L1"_s}, {81, u"7"_s}, {82, u"2024"_s},
                                {83, u"2024"_s}, {84, u"50"_s}, {91, u"E24"_s}, {23, u"1"_s}, {24, u"9"_s},
                                {104, u"L1"_s}, {105, u"T1"_s}};
    for (auto it = v.begin(); it != v.end(); ++it)
        s.setCampo(it.key(), it.value());
}

TEST_P(QueryDifettiTest, OgniCodiceGiraSuEntrambiIDatabase)
{
    // Each code with the form's defaults, and with every optional field
    // filled (the stock-only box ticked on the reduced form).
    for (Profilo p : {Profilo::Completo, Profilo::Ridotto}) {
        for (bool pieno : {false, true}) {
            for (const QString &codice : kCodici) {
                SelezioneStampa sel = selezioneBase();
                if (pieno)
                    riempi(sel);
                sel.setCasella(u"chkGiac"_s, pieno && p == Profilo::Ridotto ? 1 : 0);
                sel.multiDispo = pieno;
                sel.lstDispo = {u"00000001"_s};
                const QueryStampa q = costruisci(codice, sel, p);
                ASSERT_TRUE(q.ok()) << codice.toStdString() << ": " << q.errore.toStdString();
                EXPECT_EQ(segnaposti(q.query.sql), q.query.params.size()) << codice.toStdString();
                righe(q.query);
            }
        }
    }
}

TEST_P(QueryDifettiTest, TestoOstileMaiNellaQuery)
{
    // Every text field the defect prints read holds the hostile text at once
    // (the SQL is full of underscores: "_" is matched literally in the
    // fragments' test). The work-order range holds it too, so no row comes.
    const int campi[] = {0, 1, 2, 3, 17, 18, 19, 20, 23, 24, 25, 26, 45, 76, 77, 79, 80, 81, 82, 83, 84, 91, 97, 104, 105};
    for (const QString &v : valoriOstili()) {
        if (v == u"_"_s)
            continue;
        for (int scheda : {2, 5}) {
            for (Profilo p : {Profilo::Completo, Profilo::Ridotto}) {
                for (const QString &codice : kCodici) {
                    SelezioneStampa sel = selezioneBase();
                    sel.scheda = scheda;
                    for (int campo : campi)
                        sel.setCampo(campo, v);
                    const QueryStampa q = costruisci(codice, sel, p);
                    ASSERT_TRUE(q.ok()) << q.errore.toStdString();
                    EXPECT_FALSE(q.query.sql.contains(v)) << codice.toStdString();
                    const Consegne &c = sel.consegne;
                    for (const Frammento *f : {&c.lblq1, &c.lblq2, &c.lblqr, &c.lblwhere})
                        EXPECT_FALSE(f->sql.contains(v)) << codice.toStdString();
                    if (codice != u"SCATO"_s) {
                        EXPECT_TRUE(righe(q.query).isEmpty()) << codice.toStdString();
                    }
                }
            }
        }
    }
}

TEST_P(QueryDifettiTest, DIFE0DifettiDiUnaDisposizione)
{
    SelezioneStampa sel = selezioneBase();
    sel.setCampo(2, u" 00000001 "_s);
    sel.setCampo(3, u"00000002"_s); // plays no part
    QStringList metri;
    for (const auto &r : righeDi(u"DIFE0"_s, sel))
        metri << r.value(u"kq03_cod_prog"_s) + u':' + r.value(u"kq03_da_metri"_s);
    EXPECT_EQ(metri.join(u' ').toStdString(), "1:5 1:10 1:20 2:1");
    sel.setCampo(2, u""_s);
    EXPECT_TRUE(righeDi(u"DIFE0"_s, sel).isEmpty());

    // A work order of seven characters stored with a blank after its code,
    // on it, its pieces and their defects, as an importer may leave it: the
    // same defects.
    Query q(conn());
    for (const char *sql : {"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '0000001 ' "
                            "WHERE KQ01_COD_NUMERO_KQ02 = '00000001'",
                            "UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '0000001 ' "
                            "WHERE KQ02_COD_NUMERO_KQ01 = '00000001'",
                            "UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = '0000001 ' "
                            "WHERE KQ03_COD_NUMERO_KQ02 = '00000001'"})
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
    sel.setCampo(2, u"0000001"_s);
    metri.clear();
    for (const auto &r : righeDi(u"DIFE0"_s, sel))
        metri << r.value(u"kq03_cod_prog"_s) + u':' + r.value(u"kq03_da_metri"_s);
    EXPECT_EQ(metri.join(u' ').toStdString(), "1:5 1:10 1:20 2:1");
}

TEST_P(QueryDifettiTest, DIFE1UnaRigaPerDifettoEUnaPerPezzaSenza)
{
    const struct Caso {
        const char *nome;
        std::function<void(SelezioneStampa &)> imposta;
        const char *pezze; // rows as "w/p", in order
        Profilo profilo = Profilo::Completo;
    } casi[] = {
        {"all", [](SelezioneStampa &) {}, "1/1 1/1 1/1 1/2 1/9001 2/1 3/1 4/1 4/5 5/1"},
        {"customers", [](SelezioneStampa &s) { s.setCampo(0, u"1005"_s); s.setCampo(1, u"1005x"_s); }, "2/1 4/1 4/5"},
        {"no lower customer: no condition", [](SelezioneStampa &s) { s.setCampo(0, u" "_s); s.setCampo(1, u"1"_s); },
         "1/1 1/1 1/1 1/2 1/9001 2/1 3/1 4/1 4/5 5/1"},
        {"grade by its digits", [](SelezioneStampa &s) { s.setCampo(26, u"2abc"_s); }, "1/2 4/1"},
        {"dye bath", [](SelezioneStampa &s) { s.setCampo(25, u"B4"_s); }, "4/1 4/5"},
        {"season", [](SelezioneStampa &s) { s.setCampo(91, u"i24"_s); }, "2/1"},
        {"reduced: no season", [](SelezioneStampa &s) { s.setCampo(91, u"I24"_s); },
         "1/1 1/1 1/1 1/2 1/9001 2/1 3/1 4/1 4/5 5/1", Profilo::Ridotto},
        {"packing lists 7 to 7", [](SelezioneStampa &s) { s.setCampo(23, u"7"_s); s.setCampo(24, u"7"_s); },
         "1/1 1/1 1/1 3/1"},
        {"packing lists of another year", [](SelezioneStampa &s) {
             s.setCampo(23, u"7"_s);
             s.setCampo(24, u"8"_s);
             s.setCampo(97, u"2023"_s);
         }, ""},
        {"reduced: packing lists without year", [](SelezioneStampa &s) {
             s.setCampo(23, u"7"_s);
             s.setCampo(24, u"7"_s);
             s.setCampo(97, u"2023"_s);
         }, "1/1 1/1 1/1 3/1", Profilo::Ridotto},
        {"stock only drops the range", [](SelezioneStampa &s) {
             s.setCampo(23, u"7"_s);
             s.setCampo(24, u"7"_s);
             s.setCasella(u"chkGiac"_s, 1);
         }, "1/2 1/9001 4/1 4/5 5/1"},
        {"mill and loom of the defect page", [](SelezioneStampa &s) {
             s.scheda = 5;
             s.setCampo(79, u"T2"_s);
             s.setCampo(105, u"T1"_s);
         }, "1/2"},
        {"mill of the summaries' page", [](SelezioneStampa &s) {
             s.scheda = 2;
             s.setCampo(79, u"T2"_s);
             s.setCampo(105, u"T1"_s);
             s.setCampo(104, u"L1"_s);
         }, "1/1 1/1 1/1"},
        {"reduced: always its own mill", [](SelezioneStampa &s) {
             s.scheda = 2;
             s.setCampo(79, u"T2"_s);
             s.setCampo(105, u"T1"_s);
         }, "1/2", Profilo::Ridotto},
    };
    for (const Caso &c : casi) {
        SelezioneStampa sel = selezioneBase();
        c.imposta(sel);
        EXPECT_EQ(pezze(righeDi(u"DIFE1"_s, sel, c.profilo)).join(u' ').toStdString(), c.pezze) << c.nome;
    }
}

// A work order of seven characters whose piece an importer stored with the
// blank after the code, the defect without it and its code in small letters
// with a blank, and the norm in small letters with a blank: each print still
// finds the work order of the piece, the defects of the piece, the defect's
// description and the norm.
TEST_P(QueryDifettiTest, LeTabelleSiTrovanoConIlCodiceNellAltraScrittura)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, "N8"}});
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "0000008"},
                              {u"KQ01_CLIENTE"_s, "1001"},
                              {u"KQ01_ARTICOLO"_s, "ART-Q"},
                              {u"KQ01_STATO"_s, "A"},
                              {u"KQ01_NORMA"_s, "n8 "},
                              {u"KQ01_DATA"_s, QDate(2024, 8, 1)}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "0000008 "},
                             {u"KQ02_COD_PROG"_s, 1},
                             {u"KQ02_SOSP"_s, "S"},
                             {u"KQ02_DATA_LAV"_s, QDate(2024, 8, 2)},
                             {u"KQ02_MT_LORDI"_s, 30}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, "0000008"},
                               {u"KQ03_COD_PROG"_s, 1},
                               {u"KQ03_DIFETTO_KQ08"_s, "d01 "},
                               {u"KQ03_GRPDIF"_s, "A"},
                               {u"KQ03_STATO"_s, "A"},
                               {u"KQ03_DA_METRI"_s, 7},
                               {u"KQ03_BONIFICO"_s, 1}});
    const struct {
        const char *codice;
        QStringList colonne;
        const char *attesa; // the columns of each row, "|" between them, " " between rows
    } casi[] = {
        {"DIFE0", {u"kq02_cod_prog"_s, u"kq03_da_metri"_s, u"kq08_desc_dif"_s, u"kq01_cliente"_s}, "1|7|Buco|1001"},
        {"DIFE1", {u"kq02_cod_prog"_s, u"kq03_da_metri"_s, u"descdifetto"_s, u"kq11_codice_kq12"_s}, "1|7|Buco|N8"},
        {"DIFE2", {u"kq02_cod_prog"_s, u"kq01_cliente"_s, u"kq11_codice_kq12"_s}, "1|1001|N8"},
        {"DIFE3", {u"descrizione"_s, u"numero"_s}, "Buco|1"},
        {"DIFE4", {u"articolo"_s, u"descrizione"_s, u"numero"_s}, "ART-Q|Buco|1"},
        {"RDIPD", {u"kq01_cod_numero_kq02"_s, u"descrizione"_s, u"numero"_s}, "0000008|Buco|1"},
        {"RDIPA", {u"articolo"_s, u"descrizione"_s, u"numero"_s}, "ART-Q|Buco|1"},
        {"DIFE5", {u"articolo"_s, u"cliente"_s}, "ART-Q|1001"},
    };
    for (const auto &c : casi) {
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(2, u"0000008"_s);
        sel.setCampo(3, u"0000008"_s);
        QStringList righeLette;
        for (const auto &r : righeDi(QString::fromLatin1(c.codice), sel)) {
            QStringList valori;
            for (const QString &col : c.colonne)
                valori << r.value(col);
            righeLette << valori.join(u'|');
        }
        EXPECT_EQ(righeLette.join(u' ').toStdString(), c.attesa) << c.codice;
    }
}

// A norm and a defect code each kept under both spellings, two entries of
// their own ("N9" and "N9 ", "D01" Buco and "D01 " Nodo): the work order's
// norm is the one its own spelling names, each defect has the description
// of its own code, and no row comes twice.
TEST_P(QueryDifettiTest, NormaECodiceDifettoSottoDueGrafie)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, "N9"}, {u"KQ11_Descrizione"_s, "Norma A"}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, "N9 "}, {u"KQ11_Descrizione"_s, "Norma B"}});
    scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_CODDIF"_s, "D01 "}, {u"KQ08_GrpDif"_s, "A"}, {u"KQ08_DESC_DIF"_s, "Nodo"}});
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "0000009"},
                              {u"KQ01_CLIENTE"_s, "1001"},
                              {u"KQ01_ARTICOLO"_s, "ART-N"},
                              {u"KQ01_STATO"_s, "A"},
                              {u"KQ01_NORMA"_s, "N9 "},
                              {u"KQ01_DATA"_s, QDate(2024, 8, 1)}});
    for (int prog : {1, 2})
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "0000009"},
                                 {u"KQ02_COD_PROG"_s, prog},
                                 {u"KQ02_SOSP"_s, "S"},
                                 {u"KQ02_DATA_LAV"_s, QDate(2024, 8, 2)},
                                 {u"KQ02_MT_LORDI"_s, 30}});
    for (const auto &[prog, codice, metri] : {std::tuple{1, "D01", 7}, std::tuple{2, "D01 ", 8}})
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, "0000009"},
                                   {u"KQ03_COD_PROG"_s, prog},
                                   {u"KQ03_DIFETTO_KQ08"_s, codice},
                                   {u"KQ03_GRPDIF"_s, "A"},
                                   {u"KQ03_STATO"_s, "A"},
                                   {u"KQ03_DA_METRI"_s, metri},
                                   {u"KQ03_BONIFICO"_s, 1}});
    const struct {
        const char *codice;
        QStringList colonne;
        const char *attesa; // the rows sorted, "|" between columns, " " between rows
    } casi[] = {
        {"DIFE0", {u"kq02_cod_prog"_s, u"kq03_da_metri"_s, u"kq08_desc_dif"_s}, "1|7|Buco 2|8|Nodo"},
        {"DIFE1",
         {u"kq02_cod_prog"_s, u"kq03_da_metri"_s, u"descdifetto"_s, u"kq11_descrizione"_s},
         "1|7|Buco|Norma B 2|8|Nodo|Norma B"},
        {"DIFE2", {u"kq02_cod_prog"_s, u"kq11_descrizione"_s}, "1|Norma B 2|Norma B"},
        {"DIFE3", {u"descrizione"_s, u"numero"_s}, "Buco|1 Nodo|1"},
        {"DIFE4", {u"articolo"_s, u"descrizione"_s, u"numero"_s}, "ART-N|Buco|1 ART-N|Nodo|1"},
        {"RDIPD", {u"kq01_cod_numero_kq02"_s, u"descrizione"_s, u"numero"_s}, "0000009|Buco|1 0000009|Nodo|1"},
        {"DIFE5", {u"articolo"_s, u"cliente"_s}, "ART-N|1001"},
    };
    for (const auto &c : casi) {
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(2, u"0000009"_s);
        sel.setCampo(3, u"0000009"_s);
        QStringList righeLette;
        for (const auto &r : righeDi(QString::fromLatin1(c.codice), sel)) {
            QStringList valori;
            for (const QString &col : c.colonne)
                valori << r.value(col);
            righeLette << valori.join(u'|');
        }
        righeLette.sort();
        EXPECT_EQ(righeLette.join(u' ').toStdString(), c.attesa) << c.codice;
    }
}

// Two work orders kept under both spellings of one number, each with a
// piece 1 and a defect on it, the second with a piece 2 too; a third kept
// only with the blank, its piece written trimmed. Each twin prints only its
// own pieces and their defects, the third still finds its piece.
TEST_P(QueryDifettiTest, DueGrafieDellaDisposizioneOgniPezzaSottoLaSua)
{
    // Each work order's article tells it in the rows, whose codes come
    // trimmed.
    for (const auto &[dispo, articolo] :
         {std::pair{"2400001", "ART-A"}, std::pair{"2400001 ", "ART-B"}, std::pair{"2400002 ", "ART-C"}})
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo},
                                  {u"KQ01_CLIENTE"_s, "1001"},
                                  {u"KQ01_ARTICOLO"_s, articolo},
                                  {u"KQ01_STATO"_s, "A"},
                                  {u"KQ01_DATA"_s, QDate(2024, 8, 1)}});
    const struct {
        const char *dispo;
        int prog;
        int metri;
    } pezzeScritte[] = {{"2400001", 1, 10}, {"2400001 ", 1, 20}, {"2400001 ", 2, 40}, {"2400002", 1, 80}};
    for (const auto &p : pezzeScritte)
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, p.dispo},
                                 {u"KQ02_COD_PROG"_s, p.prog},
                                 {u"KQ02_SOSP"_s, "S"},
                                 {u"KQ02_DATA_LAV"_s, QDate(2024, 8, 2)},
                                 {u"KQ02_MT_LORDI"_s, p.metri}});
    for (const auto &[dispo, metro] : {std::pair{"2400001", 5}, std::pair{"2400001 ", 9}})
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, dispo},
                                   {u"KQ03_COD_PROG"_s, 1},
                                   {u"KQ03_DIFETTO_KQ08"_s, "d01"},
                                   {u"KQ03_GRPDIF"_s, "A"},
                                   {u"KQ03_STATO"_s, "A"},
                                   {u"KQ03_DA_METRI"_s, metro},
                                   {u"KQ03_BONIFICO"_s, 1}});
    const struct {
        const char *codice;
        const char *da; // the range of work orders
        const char *a;
        QStringList colonne;
        const char *attesa; // the columns of each row, "|" between them, ";" between rows
    } casi[] = {
        {"DIFE1",
         "2400001",
         "2400002",
         {u"kq01_articolo"_s, u"kq02_cod_prog"_s, u"kq03_da_metri"_s},
         "ART-A|1|5;ART-B|1|9;ART-B|2|;ART-C|1|"},
        {"DIFE2",
         "2400001",
         "2400002",
         {u"kq01_articolo"_s, u"kq02_cod_prog"_s, u"kq02_mt_lordi"_s},
         "ART-A|1|10;ART-B|1|20;ART-B|2|40;ART-C|1|80"},
        {"DIFE3", "2400001", "2400002", {u"numero"_s}, "2"},
        {"DIFE4", "2400001", "2400002", {u"articolo"_s, u"numero"_s}, "ART-A|1;ART-B|1"},
        {"DIFE0", "2400001", "2400001", {u"kq01_articolo"_s, u"kq02_cod_prog"_s, u"kq03_da_metri"_s}, "ART-A|1|5"},
        {"DIFE0", "2400002", "2400002", {u"kq03_da_metri"_s}, ""},
        // The twin with the blank, as its row stores it: its own defects.
        {"DIFE0", "2400001 ", "2400001 ", {u"kq01_articolo"_s, u"kq02_cod_prog"_s, u"kq03_da_metri"_s}, "ART-B|1|9"},
        {"RDF03", "2400001", "2400001", {u"kq01_articolo"_s, u"kq02_cod_prog"_s, u"kq03_da_metri"_s}, "ART-A|1|5"},
        {"RDF03", "2400001 ", "2400001 ", {u"kq01_articolo"_s, u"kq02_cod_prog"_s, u"kq03_da_metri"_s}, "ART-B|1|9"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice + std::string(" ") + c.da);
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(2, QString::fromLatin1(c.da));
        sel.setCampo(3, QString::fromLatin1(c.a));
        QStringList righeLette;
        for (const auto &r : righeDi(QString::fromLatin1(c.codice), sel)) {
            QStringList valori;
            for (const QString &col : c.colonne)
                valori << r.value(col);
            righeLette << valori.join(u'|');
        }
        EXPECT_EQ(righeLette.join(u';').toStdString(), c.attesa);
    }
    // The gross metres over DIFE0's heading: the pieces of the work order
    // typed, not its twin's; those of a work order kept with the blank.
    const struct {
        const char *dispo;
        const char *metri;
    } metri[] = {{"2400001", "10"}, {"2400001 ", "60"}, {"2400002", "80"}};
    for (const auto &m : metri) {
        SCOPED_TRACE(m.dispo);
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(2, QString::fromLatin1(m.dispo));
        sel.setCampo(3, QString::fromLatin1(m.dispo));
        const Esecutore e = esecutoreDi(u"DIFE0"_s, Profilo::Completo, sel, impostazioni());
        QStringList letti;
        for (const Impostazione &i : e.impostazioni)
            if (i.nome == u"MTRIL"_s)
                for (const auto &r : righe(i.scalare))
                    letti << r.value(u"ritorno"_s);
        ASSERT_EQ(letti.size(), 1);
        EXPECT_EQ(QString::number(letti.first().toDouble()).toStdString(), m.metri);
    }
}

TEST_P(QueryDifettiTest, DIFE1ColonnePackingListELingua)
{
    SelezioneStampa sel = selezioneBase();
    sel.setOpzione(u"optLingua"_s, 2);
    sel.setCampo(2, u"00000002"_s);
    sel.setCampo(3, u"00000002"_s);
    auto r = righeDi(u"DIFE1"_s, sel);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(u"descdifetto"_s), u"Hole"_s);
    EXPECT_FALSE(r[0].contains(u"kq04_numero"_s));

    sel.setCampo(23, u"8"_s);
    sel.setCampo(24, u"8"_s);
    r = righeDi(u"DIFE1"_s, sel);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(u"kq04_numero"_s), u"8"_s);
    EXPECT_TRUE(r[0].contains(u"kq11_codice_kq12"_s));
}

// The rows of a piece in start-metre order, a defect without one first
// on either engine: the sheets hand out the allowance in this order, the
// defect list of a work order and the defect points print it so, ties in
// the order they were entered.
TEST_P(QueryDifettiTest, DIFE1DifettoSenzaMetroPerPrimo)
{
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, "00000001"}, {u"KQ03_COD_PROG"_s, 2},
                               {u"KQ03_DIFETTO_KQ08"_s, "D01"}, {u"KQ03_GRPDIF"_s, "A"}, {u"KQ03_STATO"_s, "A"},
                               {u"KQ03_BONIFICO"_s, 1}});
    SelezioneStampa sel = selezioneBase();
    sel.setCampo(2, u"00000001"_s);
    sel.setCampo(3, u"00000001"_s);
    for (const QString &codice : {u"DIFE1"_s, u"DIFEC"_s, u"DIFT1"_s, u"DIFER"_s, u"DIFE0"_s, u"RDF03"_s}) {
        QStringList metri;
        for (const auto &r : righeDi(codice, sel))
            if (r.value(u"kq02_cod_prog"_s) == u"2"_s)
                metri << r.value(u"kq03_da_metri"_s);
        EXPECT_EQ(metri.size(), 2) << codice.toStdString();
        EXPECT_TRUE(metri.value(0).isEmpty()) << codice.toStdString() << " " << metri.join(u' ').toStdString();
    }
}

// Defects at the same start metre come in the order they were entered, on
// either engine: the order in which they hand out the piece's allowance,
// print and go to the data file.
TEST_P(QueryDifettiTest, DIFE1DifettiAlloStessoMetroNellOrdineInCuiSonoEntrati)
{
    const char *codici[] = {"M1", "N1", "M2", "N2", "M3", "N3", "M4", "N4"};
    for (const char *codice : codici)
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, "00000001"}, {u"KQ03_COD_PROG"_s, 2},
                                   {u"KQ03_DIFETTO_KQ08"_s, codice}, {u"KQ03_GRPDIF"_s, "A"}, {u"KQ03_STATO"_s, "A"},
                                   {u"KQ03_DA_METRI"_s, codice[0] == 'M' ? 40 : 30}, {u"KQ03_BONIFICO"_s, 1}});
    SelezioneStampa sel = selezioneBase();
    sel.setCampo(2, u"00000001"_s);
    sel.setCampo(3, u"00000001"_s);
    for (const QString &codice : {u"DIFE1"_s, u"DIFEC"_s, u"DIFT1"_s, u"DIFER"_s, u"DIFE0"_s, u"RDF03"_s}) {
        QStringList difetti;
        for (const auto &r : righeDi(codice, sel))
            if (r.value(u"kq02_cod_prog"_s) == u"2"_s && r.value(u"kq03_difetto_kq08"_s).size() == 2)
                difetti << r.value(u"kq03_difetto_kq08"_s);
        EXPECT_EQ(difetti.join(u' ').toStdString(), "N1 N2 N3 N4 M1 M2 M3 M4") << codice.toStdString();
    }
}

TEST_P(QueryDifettiTest, DIFE2UnaRigaPerPezzaNellOrdineDelCodice)
{
    const struct Caso {
        const char *codice;
        std::function<void(SelezioneStampa &)> imposta;
        const char *pezze;
        Profilo profilo = Profilo::Completo;
    } casi[] = {
        {"DIFE2", [](SelezioneStampa &) {}, "1/1 1/2 1/9001 2/1 3/1 4/1 4/5 5/1"},
        // Cards go by dye bath first.
        {"CARTO", [](SelezioneStampa &s) { s.setCampo(18, u"ART-A"_s); }, "1/1 1/9001 3/1 1/2"},
        {"PZCAS", [](SelezioneStampa &s) { s.setCampo(76, u"C1"_s); }, "1/1 1/9001"},
        // Pieces per box: by box, then by the global piece number.
        {"PZCAS", [](SelezioneStampa &s) { s.setCampo(3, u"00000004"_s); }, "4/1 1/2 3/1 4/5 1/1 1/9001 2/1"},
        {"DRUX1", [](SelezioneStampa &s) { s.setCampo(18, u"ART-A"_s); }, "1/1 1/9001 3/1 1/2"},
        {"DIFEM", [](SelezioneStampa &s) { s.setCampo(19, u"b"_s); }, "4/1 4/5"},
        {"DIFE2", [](SelezioneStampa &s) { s.setCampo(45, u"ORD2"_s); }, "2/1"},
        {"DIFE2", [](SelezioneStampa &s) { s.setCampo(91, u"I24"_s); }, "2/1"},
        // The range and the stock condition together select nothing.
        {"DIFE2", [](SelezioneStampa &s) {
             s.setCampo(23, u"7"_s);
             s.setCasella(u"chkGiac"_s, 1);
         }, ""},
        {"DIFE2", [](SelezioneStampa &s) { s.setCampo(23, u"7"_s); s.setCampo(24, u"7"_s); }, "1/1 3/1"},
        // Packing-list numbers: as text on the full form, as numbers on the reduced one.
        {"DIFE2", [](SelezioneStampa &s) { s.setCampo(23, u"5"_s); s.setCampo(24, u"12"_s); }, ""},
        {"DIFE2", [](SelezioneStampa &s) { s.setCampo(23, u"5"_s); s.setCampo(24, u"12"_s); }, "1/1 2/1 3/1",
         Profilo::Ridotto},
        // The work-order dates play no part in the piece lists.
        {"DIFE2", [](SelezioneStampa &s) { s.setCampo(4, u"01/01/2025"_s); }, "1/1 1/2 1/9001 2/1 3/1 4/1 4/5 5/1"},
    };
    for (const Caso &c : casi) {
        SelezioneStampa sel = selezioneBase();
        c.imposta(sel);
        const QString codice = QString::fromUtf8(c.codice);
        const auto r = righeDi(codice, sel, c.profilo);
        EXPECT_EQ(pezze(r).join(u' ').toStdString(), c.pezze) << c.codice;
    }
}

// A list whose number an importer stored with the blank after it ("7 ")
// lies in the range of packing lists that ends with its number, on both
// forms.
TEST_P(QueryDifettiTest, DIFE2UnaListaConUnoSpazioDopoIlNumeroNelRange)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = '7 ' WHERE KQ04_NUMERO = '7'"_s))
        << q.lastError().toStdString();
    for (Profilo p : {Profilo::Completo, Profilo::Ridotto}) {
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(23, u"7"_s);
        sel.setCampo(24, u"7"_s);
        EXPECT_EQ(pezze(righeDi(u"DIFE2"_s, sel, p)).join(u' ').toStdString(), "1/1 3/1") << int(p);
    }
}

// In a box a piece without a global number leads, on either engine: the
// box list prints it where the office expects it, not last on one engine.
// "7" and "7 " of one year are two lists (an importer's blank after the
// second's number): one list asked for, by either bound's spelling, prints
// its own pieces alone; a range that takes the number takes both.
TEST_P(QueryDifettiTest, DueListeDelloStessoNumeroNellAnnoOgnunaLeSuePezze)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = '7 ' WHERE KQ04_NUMERO = '8'"_s))
        << q.lastError().toStdString();
    const struct {
        const char *codice;
        const char *da;
        const char *a;
        const char *pezze;
    } casi[] = {
        {"DIFE2", "7", "7", "1/1 3/1"}, {"DIFE2", "7 ", "7 ", "2/1"}, {"DIFE2", "6", "7", "1/1 2/1 3/1"},
        {"DIFEM", "7", "7", "1/1 3/1"}, {"DIFEM", "7 ", "7 ", "2/1"}, {"DIFE1", "7 ", "7 ", "2/1"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.codice) + " '" + c.da + "'-'" + c.a + "'");
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(23, QString::fromLatin1(c.da));
        sel.setCampo(24, QString::fromLatin1(c.a));
        EXPECT_EQ(pezze(righeDi(QString::fromLatin1(c.codice), sel)).join(u' ').toStdString(), c.pezze);
    }
}

TEST_P(QueryDifettiTest, PZCASPezzaSenzaNumeroGlobalePerPrima)
{
    for (const auto &[prog, numero] : {std::pair{7, DbValue(7001)}, std::pair{8, DbValue()}})
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "00000004"}, {u"KQ02_COD_PROG"_s, prog},
                                 {u"KQ02_NUM_PEZZA"_s, numero}, {u"KQ02_SOSP"_s, "S"}, {u"KQ02_CASSA"_s, "C9"}});
    for (const Profilo p : {Profilo::Completo, Profilo::Ridotto}) {
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(76, u"C9"_s);
        EXPECT_EQ(pezze(righeDi(u"PZCAS"_s, sel, p)).join(u' ').toStdString(), "4/8 4/7") << int(p);
    }
}

// The box list opens a block at each change of the box as stored, which
// the column sorts without letter case: the pieces of "C9" and of "c9" each
// come together, the same way first on either engine. A box stored with a
// blank typed after it is the same box, as the label press counts it.
TEST_P(QueryDifettiTest, PZCASUnBloccoPerScritturaDellaCassa)
{
    const struct {
        int prog, numero;
        const char *cassa;
    } righe[] = {{7, 7001, "C9"}, {8, 7002, "c9"}, {9, 7003, "C9"}, {10, 7004, "C9 "}};
    for (const auto &r : righe)
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "00000004"}, {u"KQ02_COD_PROG"_s, r.prog},
                                 {u"KQ02_NUM_PEZZA"_s, r.numero}, {u"KQ02_SOSP"_s, "S"}, {u"KQ02_CASSA"_s, r.cassa}});
    for (const Profilo p : {Profilo::Completo, Profilo::Ridotto}) {
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(76, u"C9"_s);
        EXPECT_EQ(pezze(righeDi(u"PZCAS"_s, sel, p)).join(u' ').toStdString(), "4/7 4/9 4/8 4/10") << int(p);
    }
}

// The card opens a page at each change of the dye lot as stored, which the
// column sorts without letter case: the pieces of "B7" and of "b7" each
// come together on their own card, the same way first on either engine.
TEST_P(QueryDifettiTest, CARTOUnCartellinoPerScritturaDelBagno)
{
    const struct {
        int prog, numero;
        const char *bagno;
    } righe[] = {{7, 7001, "B7"}, {8, 7002, "b7"}, {9, 7003, "B7"}};
    for (const auto &r : righe)
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "00000004"}, {u"KQ02_COD_PROG"_s, r.prog},
                                 {u"KQ02_NUM_PEZZA"_s, r.numero}, {u"KQ02_SOSP"_s, "S"}, {u"KQ02_BAGNO"_s, r.bagno}});
    for (const Profilo p : {Profilo::Completo, Profilo::Ridotto}) {
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(25, u"B7"_s);
        EXPECT_EQ(pezze(righeDi(u"CARTO"_s, sel, p)).join(u' ').toStdString(), "4/7 4/9 4/8") << int(p);
    }
}

// The summary by article and colour opens a block at each change of either
// as stored, which the columns sort without letter case: the pieces of
// "RDX" and of "rdx" each come together with all their grades, so that the
// grade totals of one block are not emptied by the other's pieces.
TEST_P(QueryDifettiTest, DRUX1UnBloccoPerScritturaDellArticolo)
{
    for (const auto &[numero, articolo, colore] : {std::tuple{"00000021", "RDX", "Blu"}, std::tuple{"00000022", "rdx", "Blu"},
                                                  std::tuple{"00000023", "RDX", "BLU"}}) {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, numero}, {u"KQ01_CLIENTE"_s, "1001"},
                                  {u"KQ01_ARTICOLO"_s, articolo}, {u"KQ01_COLORE"_s, colore}, {u"KQ01_STATO"_s, "A"}});
        for (int scelta : {1, 2})
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, numero}, {u"KQ02_COD_PROG"_s, scelta},
                                     {u"KQ02_NUM_PEZZA"_s, 2100 + scelta}, {u"KQ02_SOSP"_s, "S"},
                                     {u"KQ02_SCELTA"_s, scelta}});
    }
    SelezioneStampa sel = selezioneBase();
    sel.setCampo(2, u"00000021"_s);
    sel.setCampo(3, u"00000023"_s);
    EXPECT_EQ(pezze(righeDi(u"DRUX1"_s, sel)).join(u' ').toStdString(), "3/1 3/2 1/1 1/2 2/1 2/2");
}

TEST_P(QueryDifettiTest, CartellinoDelRidottoConsegnaLeCondizioni)
{
    SelezioneStampa sel = selezioneBase();
    sel.setCampo(25, u"B4"_s);
    const QueryStampa q = costruisci(u"CARTO"_s, sel, Profilo::Ridotto);
    ASSERT_FALSE(sel.consegne.lblwhere.isEmpty());
    const auto r = righe(Frammento(u"SELECT COUNT(*) AS n FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "
                                   "KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 LEFT JOIN KQ04_PACKINGLIST ON "
                                   "KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 WHERE "_s) +
                         sel.consegne.lblwhere);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(u"n"_s), u"2"_s);
    EXPECT_EQ(righe(q.query).size(), 2);
}

QStringList riepilogo(const QList<QHash<QString, QString>> &righe, const QStringList &colonne)
{
    QStringList l;
    for (const auto &r : righe) {
        QStringList v;
        for (const QString &c : colonne)
            v << r.value(c);
        l << v.join(u'|');
    }
    return l;
}

TEST_P(QueryDifettiTest, DIFE3SoloDifettiAttivi)
{
    // A state typed in lower case reads as the column does, on either
    // engine: "a" is active, "n" hidden.
    for (const char *stato : {"a", "n"})
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, "00000002"}, {u"KQ03_COD_PROG"_s, 1},
                                   {u"KQ03_DIFETTO_KQ08"_s, "D03"}, {u"KQ03_GRPDIF"_s, "A"}, {u"KQ03_STATO"_s, stato},
                                   {u"KQ03_DA_METRI"_s, 7}, {u"KQ03_BONIFICO"_s, 1}});
    SelezioneStampa sel = selezioneBase();
    QStringList r = riepilogo(righeDi(u"DIFE3"_s, sel), {u"difetto"_s, u"descrizione"_s, u"kq03_stato"_s, u"numero"_s, u"bonifico"_s});
    r.sort();
    // A Null state counts as active and groups apart; the hidden D02 is left out.
    EXPECT_EQ(r.join(u' ').toStdString(), "D01|Buco|A|2|2 D01|Buco||1|1 D02|Macchia|A|1|1 D03||a|1|1");
    // The date fields do not limit it.
    sel.setCampo(4, u"01/01/2030"_s);
    EXPECT_EQ(righeDi(u"DIFE3"_s, sel).size(), 4);
}

// The customer and packing-list conditions of the defect summaries, on
// the active defects of DIFE3: 1/1 (list 7, customer 1001) has D01 active
// and D01 with no state, 1/2 (no list) D02, 2/1 (list 8, customer 1005) D01.
TEST_P(QueryDifettiTest, DIFE3ClientiEPackingList)
{
    const struct Caso {
        const char *nome;
        std::function<void(SelezioneStampa &)> imposta;
        const char *righe;
    } casi[] = {
        {"defaults", [](SelezioneStampa &) {}, "D01|A|2 D01||1 D02|A|1"},
        {"no first customer: no condition", [](SelezioneStampa &s) {
             s.setCampo(0, u""_s);
             s.setCampo(1, u"1001"_s);
         }, "D01|A|2 D01||1 D02|A|1"},
        {"no last customer: up to 0", [](SelezioneStampa &s) {
             s.setCampo(0, u"1001"_s);
             s.setCampo(1, u""_s);
         }, ""},
        {"one customer", [](SelezioneStampa &s) {
             s.setCampo(0, u"1005"_s);
             s.setCampo(1, u"1005abc"_s);
         }, "D01|A|1"},
        {"one packing list", [](SelezioneStampa &s) {
             s.setCampo(23, u"7"_s);
             s.setCampo(24, u"7"_s);
         }, "D01|A|1 D01||1"},
        {"packing list of another year", [](SelezioneStampa &s) {
             s.setCampo(23, u"7"_s);
             s.setCampo(24, u"7"_s);
             s.setCampo(97, u"2023"_s);
         }, ""},
        {"packing-list numbers compare as text", [](SelezioneStampa &s) {
             s.setCampo(23, u"10"_s);
             s.setCampo(24, u"70"_s);
         }, "D01|A|1 D01||1"},
        {"stock only drops the packing-list range", [](SelezioneStampa &s) {
             s.setCampo(23, u"7"_s);
             s.setCampo(24, u"7"_s);
             s.setCasella(u"chkGiac"_s, 1);
         }, "D02|A|1"},
    };
    for (const Caso &c : casi) {
        SelezioneStampa sel = selezioneBase();
        c.imposta(sel);
        QStringList r = riepilogo(righeDi(u"DIFE3"_s, sel), {u"difetto"_s, u"kq03_stato"_s, u"numero"_s});
        r.sort();
        EXPECT_EQ(r.join(u' ').toStdString(), c.righe) << c.nome;
    }
}

TEST_P(QueryDifettiTest, DIFE4PerArticoloEConsegneAlLayout)
{
    SelezioneStampa sel = selezioneBase();
    sel.setCampo(4, u"01/04/2024"_s);
    sel.setCampo(5, u"31/12/2024"_s);
    sel.setCampo(76, u"C2"_s);
    const QueryStampa q = costruisci(u"DIFE4"_s, sel);
    EXPECT_EQ(riepilogo(righe(q.query), {u"articolo"_s, u"difetto"_s, u"numero"_s}).join(u' ').toStdString(),
              "Art-B%|D01|1");
    EXPECT_EQ(sel.consegne.lblq1, sel.filtri.FiltroPezze);
    EXPECT_EQ(sel.consegne.lblq2, sel.filtri.FiltroDispo);

    // A defect of the same piece without a code leads the article's rows.
    ASSERT_TRUE(Query(conn()).exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_GRPDIF, KQ03_STATO) "
                          "SELECT KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_GRPDIF, KQ03_STATO FROM KQ03_DIFETTI "
                          "WHERE KQ03_DIFETTO_KQ08 = 'D01'"_s));
    EXPECT_EQ(riepilogo(righe(costruisci(u"DIFE4"_s, sel).query), {u"articolo"_s, u"difetto"_s, u"numero"_s})
                  .join(u' ')
                  .toStdString(),
              "Art-B%||1 Art-B%|D01|1");

    sel.setCampo(5, u"31/02/2024"_s);
    const ImpostazioniStampe imp = impostazioni();
    ContestoQuery ctx{sel, imp, dialetto(), conn(), Profilo::Completo};
    const QueryStampa errata = (*TabellaQuery::instance().trova(u"DIFE4"_s))(ctx);
    EXPECT_EQ(errata.errore, u"Il campo \"A Data\" non contiene una data valida (gg/mm/aaaa)."_s);
    EXPECT_TRUE(errata.query.isEmpty());
}

TEST_P(QueryDifettiTest, RDIPAncheLePezzeSenzaDifetti)
{
    SelezioneStampa sel = selezioneBase();
    sel.setCampo(2, u"00000004"_s);
    sel.setCampo(3, u"00000004"_s);
    const auto r = righeDi(u"RDIPA"_s, sel);
    EXPECT_EQ(riepilogo(r, {u"articolo"_s, u"difetto"_s, u"numero"_s}).join(u' ').toStdString(), "O'Brien||0");
    EXPECT_TRUE(sel.consegne.lblq1.sql.trimmed().startsWith(u"WHERE"_s));

    sel = selezioneBase();
    sel.setCampo(2, u"00000001"_s);
    sel.setCampo(3, u"00000001"_s);
    // The hidden defect is left out; the piece without defects counts 0, last.
    QStringList d = riepilogo(righeDi(u"RDIPD"_s, sel), {u"kq01_cod_numero_kq02"_s, u"difetto"_s, u"kq03_stato"_s, u"numero"_s});
    ASSERT_EQ(d.size(), 4);
    EXPECT_EQ(d.takeLast(), u"00000001|||0"_s);
    d.sort();
    EXPECT_EQ(d.join(u' ').toStdString(), "00000001|D01|A|1 00000001|D01||1 00000001|D02|A|1");
    const auto v = righeDi(u"RDIPV"_s, sel);
    ASSERT_FALSE(v.isEmpty());
    EXPECT_EQ(v[0].value(u"disegno"_s), u"D1"_s);
    EXPECT_EQ(v[0].value(u"colore"_s), u"Rosso"_s);
    // The layouts run their own sums on the handed conditions.
    const auto n = righe(Frammento(u"SELECT COUNT(*) AS n FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "
                                   "KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 LEFT JOIN KQ03_DIFETTI ON "
                                   "KQ03_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 AND KQ03_COD_PROG = KQ02_COD_PROG "
                                   "LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "_s) +
                         sel.consegne.lblq1);
    ASSERT_EQ(n.size(), 1);
    EXPECT_EQ(n[0].value(u"n"_s), u"4"_s);
}

// The per-work-order layout prints a block per work order: two work orders
// of one article come one after the other, each with its most frequent
// defect first, even where the counts of the two would interleave.
TEST_P(QueryDifettiTest, RDIPDUnBloccoPerDisposizione)
{
    for (const char *codice : {"D01", "D01", "D02"})
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, "00000003"}, {u"KQ03_COD_PROG"_s, 1},
                                   {u"KQ03_DIFETTO_KQ08"_s, codice}, {u"KQ03_GRPDIF"_s, "A"},
                                   {u"KQ03_STATO"_s, "A"}, {u"KQ03_BONIFICO"_s, 1}});
    SelezioneStampa sel = selezioneBase();
    sel.setCampo(2, u"00000001"_s);
    sel.setCampo(3, u"00000003"_s);
    QStringList dispo, terza;
    for (const auto &r : righeDi(u"RDIPD"_s, sel)) {
        if (r.value(u"articolo"_s) != u"ART-A"_s)
            continue;
        dispo << r.value(u"kq01_cod_numero_kq02"_s).right(1);
        if (dispo.last() == u"3"_s)
            terza << r.value(u"difetto"_s) + u'|' + r.value(u"numero"_s);
    }
    EXPECT_EQ(dispo.join(u' ').toStdString(), "1 1 1 1 3 3"); // 1 with its pieces without defects
    EXPECT_EQ(terza.join(u' ').toStdString(), "D01|2 D02|1");
}

// Defects without a code are a row of their own; among rows of one count it
// comes before the codes, on either engine.
TEST_P(QueryDifettiTest, RDIPDDifettiSenzaCodicePrimaDeiCodici)
{
    for (const DbValue &codice : {DbValue(u"D01"_s), DbValue()})
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, "00000003"}, {u"KQ03_COD_PROG"_s, 1},
                                   {u"KQ03_DIFETTO_KQ08"_s, codice}, {u"KQ03_GRPDIF"_s, "A"},
                                   {u"KQ03_STATO"_s, "A"}, {u"KQ03_BONIFICO"_s, 1}});
    SelezioneStampa sel = selezioneBase();
    sel.setCampo(2, u"00000003"_s);
    sel.setCampo(3, u"00000003"_s);
    QStringList righeTerza;
    for (const auto &r : righeDi(u"RDIPD"_s, sel))
        righeTerza << r.value(u"difetto"_s) + u'|' + r.value(u"numero"_s);
    EXPECT_EQ(righeTerza.join(u' ').toStdString(), "|1 D01|1");
}

TEST_P(QueryDifettiTest, DIFE5ClientiEArticoliSullaDataDiLavoro)
{
    SelezioneStampa sel = selezioneBase();
    sel.setCampo(4, u"01/01/2024"_s);
    sel.setCampo(5, u"31/12/2024"_s);
    const auto r = righeDi(u"DIFE5"_s, sel);
    // wo3's piece was worked in 2025, wo1's 9001 has no date.
    EXPECT_EQ(riepilogo(r, {u"cliente"_s, u"articolo"_s}).join(u' ').toStdString(),
              "1001|%' OR 1=1 -- 1001|ART-A 1005|Art-B% 1005|O'Brien");
    const auto n = righe(Frammento(u"SELECT COUNT(*) AS n FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "
                                   "KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 LEFT JOIN KQ04_PACKINGLIST ON "
                                   "KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 WHERE "_s) +
                         sel.consegne.lblqr);
    ASSERT_EQ(n.size(), 1);
    EXPECT_EQ(n[0].value(u"n"_s), u"6"_s);
}

// Two work orders kept under both spellings of one number, each with its
// article and the bath of its own piece: each lists its own bath only,
// never its twin's under its article.
TEST_P(QueryDifettiTest, BAGNIDueGrafieDellaDisposizioneOgnunaIlSuo)
{
    const struct {
        const char *dispo, *articolo, *bagno;
    } gemelle[] = {{"0000010", "ART-T1", "BX"}, {"0000010 ", "ART-T2", "BY"}};
    for (const auto &g : gemelle) {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, g.dispo},
                                  {u"KQ01_CLIENTE"_s, "1001"},
                                  {u"KQ01_ARTICOLO"_s, g.articolo},
                                  {u"KQ01_STATO"_s, "A"},
                                  {u"KQ01_DATA"_s, QDate(2024, 8, 1)}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, g.dispo},
                                 {u"KQ02_COD_PROG"_s, 1},
                                 {u"KQ02_SOSP"_s, "S"},
                                 {u"KQ02_BAGNO"_s, g.bagno},
                                 {u"KQ02_DATA_LAV"_s, QDate(2024, 8, 2)}});
    }
    SelezioneStampa sel = selezioneBase();
    sel.setCampo(2, u"0000010"_s);
    sel.setCampo(3, u"0000010"_s);
    EXPECT_EQ(riepilogo(righeDi(u"BAGNI"_s, sel), {u"kq01_articolo"_s, u"bagno"_s}).join(u' ').toStdString(),
              "ART-T1|BX ART-T2|BY");
}

TEST_P(QueryDifettiTest, BAGNIBagniDellePezze)
{
    const struct Caso {
        const char *nome;
        std::function<void(SelezioneStampa &)> imposta;
        const char *righe;
        Profilo profilo = Profilo::Completo;
    } casi[] = {
        {"work order bath", [](SelezioneStampa &s) { s.setCampo(25, u"B1"_s); },
         "ART-A|D1|Rosso|B1 ART-A|D1|Rosso|B2 ART-A|D2|Rosso|B1"},
        {"blanks trimmed", [](SelezioneStampa &s) { s.setCampo(45, u"ORD2"_s); }, "Art-B%||Blu_1|B2"},
        {"customers always", [](SelezioneStampa &s) { s.setCampo(0, u""_s); s.setCampo(1, u""_s); }, ""},
        {"production dates", [](SelezioneStampa &s) {
             s.setCampo(68, u"01/05/2024"_s);
             s.setCampo(67, u"31/05/2024"_s);
         }, "O'Brien|X|Blu11|B4"},
        {"production dates the wrong way round", [](SelezioneStampa &s) {
             s.setCampo(68, u"31/05/2024"_s);
             s.setCampo(67, u"01/05/2024"_s);
         }, ""},
        {"season", [](SelezioneStampa &s) { s.setCampo(91, u"I24"_s); }, "Art-B%||Blu_1|B2"},
        // The lowest article: every article from that text upwards.
        {"articles from", [](SelezioneStampa &s) { s.setCampo(19, u"Art-B"_s); },
         "Art-B%||Blu_1|B2 O'Brien|X|Blu11|B4"},
        {"reduced: no season", [](SelezioneStampa &s) {
             s.setCampo(91, u"I24"_s);
             s.setCampo(0, u"1005"_s);
             s.setCampo(1, u"1005"_s);
         }, "Art-B%||Blu_1|B2 O'Brien|X|Blu11|B4", Profilo::Ridotto},
        {"work-order dates too", [](SelezioneStampa &s) {
             s.setCampo(4, u"01/01/2025"_s);
         }, "ART-A|D2|Rosso|B1"},
        // No production date, and no piece at all, count as 1 January 2000.
        {"a piece without production date", [](SelezioneStampa &s) {
             s.setCampo(1, u"1001"_s);
             s.setCampo(68, u"01/01/2000"_s);
             s.setCampo(67, u"01/01/2000"_s);
         }, "ART-A|D1|Rosso|B1"},
        {"a work order without pieces", [](SelezioneStampa &s) {
             s.setCampo(0, u"1009"_s);
             s.setCampo(1, u"1009"_s);
         }, "AAA|||"},
        {"a work order without pieces, after 2000", [](SelezioneStampa &s) {
             s.setCampo(0, u"1009"_s);
             s.setCampo(1, u"1009"_s);
             s.setCampo(68, u"02/01/2000"_s);
         }, ""},
    };
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "00000009"}, {u"KQ01_CLIENTE"_s, "1009"},
                              {u"KQ01_ARTICOLO"_s, " AAA "}, {u"KQ01_STATO"_s, "A"}});
    for (const Caso &c : casi) {
        SelezioneStampa sel = selezioneBase();
        c.imposta(sel);
        EXPECT_EQ(riepilogo(righeDi(u"BAGNI"_s, sel, c.profilo),
                            {u"kq01_articolo"_s, u"kq01_disegno"_s, u"kq01_colore"_s, u"bagno"_s})
                      .join(u' ')
                      .toStdString(),
                  c.righe)
            << c.nome;
    }

    // A lot written in small letters is the lot of its capitals: listed
    // once, as the capitals are written, on both engines.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = 'b1 ' WHERE KQ02_COD_NUMERO_KQ01 = '00000001' "
                           "AND KQ02_COD_PROG = 9001"_s))
            << q.lastError().toStdString();
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(25, u"B1"_s);
        EXPECT_EQ(riepilogo(righeDi(u"BAGNI"_s, sel),
                            {u"kq01_articolo"_s, u"kq01_disegno"_s, u"kq01_colore"_s, u"bagno"_s})
                      .join(u' ')
                      .toStdString(),
                  "ART-A|D1|Rosso|B1 ART-A|D1|Rosso|B2 ART-A|D2|Rosso|B1");
    }
    // So is an article, design or colour written in small letters: one
    // heading with every lot of it, as the capitals are written.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = 'art-a ', KQ01_DISEGNO = 'd1', "
                           "KQ01_COLORE = 'ROSSO' WHERE KQ01_COD_NUMERO_KQ02 = '00000003'"_s))
            << q.lastError().toStdString();
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(25, u"B1"_s);
        EXPECT_EQ(riepilogo(righeDi(u"BAGNI"_s, sel),
                            {u"kq01_articolo"_s, u"kq01_disegno"_s, u"kq01_colore"_s, u"bagno"_s})
                      .join(u' ')
                      .toStdString(),
                  "ART-A|D1|ROSSO|B1 ART-A|D1|ROSSO|B2");
    }

    SelezioneStampa sel = selezioneBase();
    sel.setCampo(68, u"ieri"_s);
    ASSERT_TRUE(costruisciFiltri(sel, impostazioni(), dialetto()).isEmpty());
    const ImpostazioniStampe imp = impostazioni();
    ContestoQuery ctx{sel, imp, dialetto(), conn(), Profilo::Completo};
    EXPECT_EQ((*TabellaQuery::instance().trova(u"BAGNI"_s))(ctx).errore,
              u"Il campo \"Da Data\" non contiene una data valida (gg/mm/aaaa)."_s);
}

TEST_P(QueryDifettiTest, SCATOScatoleDelCliente)
{
    scrivi(u"KQ35_SCATOLE"_s, {{u"KQ35_cliente"_s, "1001"}, {u"KQ35_ARTICOLO"_s, "O'Brien"}, {u"KQ35_scatola"_s, "S1"},
                               {u"KQ35_colore"_s, "C1"}});
    scrivi(u"KQ35_SCATOLE"_s, {{u"KQ35_cliente"_s, "1001"}, {u"KQ35_ARTICOLO"_s, "ART-A"}, {u"KQ35_scatola"_s, "S2"},
                               {u"KQ35_colore"_s, "C2"}});
    scrivi(u"KQ35_SCATOLE"_s, {{u"KQ35_cliente"_s, "2000"}, {u"KQ35_ARTICOLO"_s, "ART-A"}, {u"KQ35_scatola"_s, "S3"}});
    scrivi(u"KQ35_SCATOLE"_s, {{u"KQ35_cliente"_s, "1001"}, {u"KQ35_ARTICOLO"_s, "ART-B"}, {u"KQ35_scatola"_s, "S4"},
                               {u"KQ35_colore"_s, "C2"}});
    const struct {
        const char *articolo;
        int inverti;
        const char *scatole;
        const char *colore = "";
    } casi[] = {{"", 0, "S2 S4 S1"}, {"o'b", 0, "S1"}, {"O'Brien", 1, "S2 S4"},
                // Inverted, article and colour both differ.
                {"ART-A", 1, "S1", "C2"},
                {"", 0, "S2 S4", "C2"}};
    for (const auto &c : casi) {
        SelezioneStampa sel = selezioneBase();
        sel.setCampo(0, u"1001"_s);
        sel.setCampo(1, u"1001"_s);
        sel.setCampo(18, QString::fromUtf8(c.articolo));
        sel.setCampo(20, QString::fromUtf8(c.colore));
        sel.setCasella(u"chkinvseleart"_s, c.inverti);
        EXPECT_EQ(riepilogo(righeDi(u"SCATO"_s, sel), {u"kq35_scatola"_s}).join(u' ').toStdString(), c.scatole)
            << c.articolo;
    }
}

TZ_INSTANTIATE_DB_TEST(QueryDifettiTest);

} // namespace
} // namespace tz::test
