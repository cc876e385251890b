// The workbook exports of the work-order print form: the Pendraso workbook's
// block, the piece cards on label sheets, and the save-a-copy dialogs.
#include "esportazioni_fixture.h"

#include "support/rigaguasta.h"

#include <optional>

namespace tz::test::esportazioni {
namespace {

class EsportazioneDwkTest : public EsportazioniTest {
protected:
    void SetUp() override
    {
        EsportazioniTest::SetUp();
        modello = file(u"esportazione.xlsx"_s);
        ASSERT_TRUE(test::scriviModelloXlsx(modello));
    }

public:
    QString modello;
};

// Rows 1 to 3 of the block as text: the golden of the export's content.
QByteArray bloccoComeTesto(workbook::Sheet &s, int righe)
{
    QByteArray out;
    for (int r = 1; r <= righe; ++r) {
        QStringList celle;
        for (int c = 1; c <= 21; ++c) {
            const QVariant v = s.value(r, c);
            celle << (!v.isValid() ? u"-"_s
                      : v.typeId() == QMetaType::Double ? u"#"_s + QString::number(v.toDouble())
                                                        : u'"' + v.toString() + u'"');
        }
        out += celle.join(u" | "_s).toUtf8() + "\n";
    }
    return out;
}

TEST_P(EsportazioneDwkTest, RiscriveSoloIlBlocco)
{
    const auto prima = test::vociZip(modello, true);
    prompt.chooseFile(modello);
    ASSERT_TRUE(XLSWYKDWK_Click(sel, imp)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(prompt.lastMessage(), u"Operazione completata"_s);
    EXPECT_TRUE(prompt.shown.last().title.isEmpty()) << prompt.shown.last().title.toStdString(); // the program's own
    EXPECT_EQ(prompt.shown.last().icon, Icon::None);

    const auto dopo = test::vociZip(modello, true);
    ASSERT_EQ(dopo.keys(), prima.keys());
    for (auto it = prima.cbegin(); it != prima.cend(); ++it)
        if (it.key() != u"xl/worksheets/sheet1.xml"_s) {
            EXPECT_EQ(dopo.value(it.key()), it.value()) << it.key().toStdString();
        }

    auto wb = workbook::Workbook::open(modello);
    ASSERT_TRUE(wb);
    workbook::Sheet *s = wb->sheet(0);
    ASSERT_TRUE(s);
    // Only the work orders no longer open: 1 and 2 (3 is open, 4 has no state).
    confrontaGolden(bloccoComeTesto(*s, 4), u"xldwk_blocco.txt"_s);
    for (int r = 4; r <= 51; ++r)
        for (int c = 1; c <= 21; ++c)
            EXPECT_FALSE(s->value(r, c).isValid()) << r << "," << c;
    EXPECT_EQ(s->value(1, 22), QVariant(u"fuori a destra"_s));
    EXPECT_EQ(s->value(5, 22), QVariant(42.0));
    EXPECT_EQ(s->value(1001, 1), QVariant(u"sotto il blocco"_s));
    EXPECT_EQ(wb->sheet(1)->value(1, 1), QVariant(u"Foglio di note"_s));
}

// One work order's metres, columns 10 to 21, by what its pieces and
// defects hold: the dominant nature decides the split, and only T, S and F
// in upper case count there.
TEST_P(EsportazioneDwkTest, MetriDiUnaDisposizione)
{
    for (const auto &[cod, natura, grave] :
         {std::tuple{"X1", "X", 5}, {"t1", "t", 9}, {"D5", "S", 2}})
        inserisci(u"KQ08_TABDIFETTI"_s, {{"KQ08_CodDif", cod},
                                         {"KQ08_GrpDif", "A"},
                                         {"KQ08_DESC_DIF", cod},
                                         {"KQ08_NATURA", natura},
                                         {"KQ08_GRAVE", grave}});
    struct Caso {
        const char *nome;
        const char *dispo;
        std::function<void()> prepara;
        const char *colonne; // 10 to 21, "-" an empty cell
    };
    const Caso casi[] = {
        {"no pieces: zeros and the metres received", "00000011",
         [this] {
             disposizione("00000011", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W11"}, {"KQ01_MT_CARICO", 75}});
         },
         "0|75|0|0|0|0|0|0|0|0|0|0"},
        {"every progressive range", "00000012",
         [this] {
             disposizione("00000012", "S", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W12"}});
             pezza("00000012", 1, 1201, "10", 1);
             pezza("00000012", 5001, 1202, "20", 2);
             pezza("00000012", 8001, 1203, "5", 1);
             pezza("00000012", 9001, 1204, "7", 3);
         },
         "42|-|15|20|7|0|0|0|0|0|0|0"},
        {"a nature other than T, S or F, or in lower case", "00000013",
         [this] {
             disposizione("00000013", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W13"}});
             pezza("00000013", 1, 1301, "30", 2);
             difetto("00000013", 1, "X1", "1");
             difetto("00000013", 1, "D1", "9");
             pezza("00000013", 2, 1302, "12", 3);
             difetto("00000013", 2, "t1", "1");
         },
         "42|-|0|30|12|0|0|0|0|0|0|0"},
        {"equal seriousness: the larger allowance", "00000014",
         [this] {
             disposizione("00000014", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W14"}});
             pezza("00000014", 1, 1401, "25", 2);
             difetto("00000014", 1, "D3", "1");
             difetto("00000014", 1, "D5", "3");
             pezza("00000014", 2, 1402, "8", 3);
             difetto("00000014", 2, "D3", "4");
             difetto("00000014", 2, "D4", "1");
         },
         "33|-|0|25|8|0|25|0|8|0|0|0"},
        {"equal seriousness and allowance: the nature first in the alphabet", "00000017",
         [this] {
             disposizione("00000017", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W17"}});
             pezza("00000017", 1, 1701, "20", 2);
             difetto("00000017", 1, "D3", "2");
             difetto("00000017", 1, "D4", "2");
         },
         "20|-|0|20|0|0|0|20|0|0|0|0"},
        {"a hidden rolling defect", "00000015",
         [this] {
             disposizione("00000015", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W15"}});
             pezza("00000015", 1, 1501, "10", 1);
             inserisci(u"KQ03_DIFETTI"_s, {{"KQ03_COD_NUMERO_KQ02", "00000015"},
                                           {"KQ03_COD_PROG", 1},
                                           {"KQ03_DIFETTO_KQ08", "701"},
                                           {"KQ03_GRPDIF", "A"},
                                           {"KQ03_STATO", "N"},
                                           {"KQ03_BONIFICO", *Amount::fromDecimalString(u"2.5"_s)}});
         },
         "10|-|10|0|2,5|0|0|0|0|0|0|2,5"},
        // A piece without a global number is still the piece its defects
        // belong to: found by its work order and progressive.
        {"a piece without a global number", "00000018",
         [this] {
             disposizione("00000018", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W18"}});
             pezza("00000018", 1, 1801, "15", 2);
             difetto("00000018", 1, "D1", "1");
             ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_COD_NUMERO_KQ01 = '00000018'"_s,
                                   {}, conn()));
         },
         "15|-|0|15|0|15|0|0|0|0|0|0"},
        // A seven-character work order an importer stored with the blank
        // after it, its pieces and defects written with the code trimmed.
        {"a work order stored with a blank after its code", "0000019",
         [this] {
             disposizione("0000019 ", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W19"}, {"KQ01_MT_CARICO", 50}});
             pezza("0000019", 1, 1901, "30", 2);
             difetto("0000019", 1, "D5", "1");
             pezza("0000019", 2, 1902, "10", 3);
             difetto("0000019", 2, "701", "1.5");
         },
         "40|10|0|30|11,5|0|30|0|0|0|0|1,5"},
        // Defect codes an importer stored in small letters with the blank
        // after them: the weaving nature of "d1 ", the rolling of "701 ".
        {"defect codes in small letters with a blank after them", "00000020",
         [this] {
             disposizione("00000020", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W20"}});
             pezza("00000020", 1, 2001, "20", 2);
             difetto("00000020", 1, "d1 ", "1");
             pezza("00000020", 2, 2002, "10", 3);
             difetto("00000020", 2, "701 ", "1.5");
         },
         "30|-|0|20|11,5|20|0|0|0|0|0|1,5"},
        // One nature kept both bare and with a blank after it is one
        // nature: its allowances add up against the other's.
        {"a nature stored with a blank after it", "00000021",
         [this] {
             for (const auto &[cod, natura] : {std::pair{"N1", "T"}, {"N2", "T "}, {"N3", "S"}})
                 inserisci(u"KQ08_TABDIFETTI"_s, {{"KQ08_CodDif", cod},
                                                  {"KQ08_GrpDif", "A"},
                                                  {"KQ08_DESC_DIF", cod},
                                                  {"KQ08_NATURA", natura},
                                                  {"KQ08_GRAVE", 7}});
             disposizione("00000021", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W21"}});
             pezza("00000021", 1, 2101, "20", 2);
             difetto("00000021", 1, "N1", "2");
             difetto("00000021", 1, "N2", "2");
             difetto("00000021", 1, "N3", "3");
         },
         "20|-|0|20|0|20|0|0|0|0|0|0"},
        // A defect code kept under both spellings in its group is two codes,
        // each with its own nature and seriousness: a defect takes its own
        // spelling's, not the graver other's.
        {"a defect code kept under both spellings", "00000025",
         [this] {
             for (const auto &[cod, natura, grave] : {std::tuple{"K1", "T", 1}, {"K1 ", "S", 5}})
                 inserisci(u"KQ08_TABDIFETTI"_s, {{"KQ08_CodDif", cod},
                                                  {"KQ08_GrpDif", "A"},
                                                  {"KQ08_DESC_DIF", cod},
                                                  {"KQ08_NATURA", natura},
                                                  {"KQ08_GRAVE", grave}});
             disposizione("00000025", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W25"}});
             pezza("00000025", 1, 2501, "20", 2);
             difetto("00000025", 1, "K1", "1");
             pezza("00000025", 2, 2502, "6", 3);
             difetto("00000025", 2, "K1 ", "1");
         },
         "26|-|0|20|6|20|0|0|0|6|0|0"},
        // A work order kept under both spellings of its number is two work
        // orders, a piece of one progressive under each: each row holds its
        // own pieces' metres, split by its own piece's defects.
        {"both spellings: the bare one", "0000022",
         [this] {
             disposizione("0000022", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W22"}, {"KQ01_MT_CARICO", 50}});
             pezza("0000022", 1, 2201, "30", 2);
             difetto("0000022", 1, "D4", "1");
             disposizione("0000022 ", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W23"}});
             pezza("0000022 ", 1, 2202, "12", 3);
             difetto("0000022 ", 1, "D2", "1");
         },
         "30|20|0|30|0|0|0|30|0|0|0|0"},
        {"both spellings: the one with the blank (W23, seeded above)", "0000023", [] {}, "12|-|0|0|12|0|0|0|0|12|0|0"},
        // Pieces that hold no gross metres measured none: the totals they
        // alone make stay empty, and nothing is missing against them; a
        // total over no piece at all is 0.
        {"pieces without gross metres", "00000024",
         [this] {
             disposizione("00000024", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W24"}, {"KQ01_MT_CARICO", 60}});
             pezza("00000024", 1, 2401, "1", 2);
             difetto("00000024", 1, "D1", "1");
             pezza("00000024", 2, 2402, "1", 3);
             difetto("00000024", 2, "D2", "1");
             ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_COD_NUMERO_KQ01 = '00000024'"_s,
                                   {}, conn()));
         },
         "-|-|0|-|-|-|0|0|0|-|0|0"},
        // No thousands grouping, no trailing zeros; a negative shortfall.
        {"metres past a thousand", "00000016",
         [this] {
             disposizione("00000016", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W16"}, {"KQ01_MT_CARICO", 1000}});
             pezza("00000016", 1, 1601, "1234.50", 1);
         },
         "1234,5|-234,5|1234,5|0|0|0|0|0|0|0|0|0"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        prompt.chooseFile(modello);
        ASSERT_TRUE(XLSWYKDWK_Click(sel, imp)) << prompt.lastMessage().toStdString();
        auto wb = workbook::Workbook::open(modello);
        ASSERT_TRUE(wb);
        workbook::Sheet *s = wb->sheet(0);
        ASSERT_TRUE(s);
        const QString atteso = QString::fromLatin1(c.dispo).right(2);
        int riga = 0;
        for (int r = 2; r <= 20 && !riga; ++r)
            if (s->value(r, 2) == QVariant(u"W"_s + atteso))
                riga = r;
        ASSERT_NE(riga, 0);
        QStringList celle;
        for (int col = 10; col <= 21; ++col) {
            const QVariant v = s->value(riga, col);
            celle << (v.isValid() ? v.toString() : u"-"_s);
        }
        EXPECT_EQ(celle.join(u'|').toStdString(), c.colonne);
    }
}

// Column 2 holds the last eight characters of the customer's order
// reference, the blanks an importer leaves after it not among them.
TEST_P(EsportazioneDwkTest, PdFabbricaUltimiOttoCaratteri)
{
    const struct {
        const char *nome;
        const char *riferimento;
        const char *atteso; // "" an empty cell
    } casi[] = {
        {"twelve characters", "PO-123456789", "23456789"},
        {"five characters", "PO-12", "PO-12"},
        {"kept with the importer's blank", "PO-123456789 ", "23456789"},
        {"blanks only", "   ", ""},
    };
    sel.setCampo(0, u"2420"_s);
    sel.setCampo(1, u"2420"_s);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '00000030'"_s, {}, conn()));
        disposizione("00000030", "C", "2420", {2024, 6, 1}, {{"KQ01_DISPOCLI", c.riferimento}});
        prompt.chooseFile(modello);
        ASSERT_TRUE(XLSWYKDWK_Click(sel, imp)) << prompt.lastMessage().toStdString();
        auto wb = workbook::Workbook::open(modello);
        ASSERT_TRUE(wb);
        workbook::Sheet *s = wb->sheet(0);
        ASSERT_TRUE(s);
        const QVariant v = s->value(2, 2);
        if (*c.atteso) {
            EXPECT_EQ(v.toString(), QString::fromLatin1(c.atteso));
        } else {
            EXPECT_FALSE(v.isValid()) << v.toString().toStdString();
        }
    }
}

// A work order another workstation deletes while the dialog is open is
// left out: the next one takes its row, and no empty row stands between.
TEST_P(EsportazioneDwkTest, UnaDisposizioneCancellataIntantoNonLasciaUnaRigaVuota)
{
    prompt.whileShown = [this](const ScriptedPromptService::Shown &sh) {
        if (sh.kind != u"open"_s)
            return;
        for (const char *sql : {"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '00000001'",
                                "DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '00000001'",
                                "DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '00000001'"})
            ASSERT_TRUE(EseguiSql(QString::fromLatin1(sql), {}, conn())) << sql;
    };
    prompt.chooseFile(modello);
    ASSERT_TRUE(XLSWYKDWK_Click(sel, imp)) << prompt.lastMessage().toStdString();
    prompt.whileShown = {};
    auto wb = workbook::Workbook::open(modello);
    ASSERT_TRUE(wb);
    workbook::Sheet *s = wb->sheet(0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->value(2, 2), QVariant(u"SHORT"_s));
    for (int c = 1; c <= 21; ++c)
        EXPECT_FALSE(s->value(3, c).isValid()) << c;
}

// A work order another workstation takes out of the selection while the
// dialog is open (reopens it, moves it to another customer) is left out as
// the selection now stands; one it brings in (closes it) is written.
TEST_P(EsportazioneDwkTest, LaSelezioneVieneRilettaDopoLaScelta)
{
    const struct {
        const char *nome;
        const char *intanto; // what another workstation writes while the dialog is open
        std::vector<const char *> articoli; // column 6 of rows 2, 3, 4 ("" for an empty row)
    } casi[] = {
        {"reopened", "UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A' WHERE KQ01_COD_NUMERO_KQ02 = '00000001'",
         {"ART2", "", ""}},
        {"another customer", "UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '2419' WHERE KQ01_COD_NUMERO_KQ02 = '00000001'",
         {"ART2", "", ""}},
        {"closed meanwhile", "UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C' WHERE KQ01_COD_NUMERO_KQ02 = '00000003'",
         {"ART1", "ART2", "ART3"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(test::scriviModelloXlsx(modello));
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C', KQ01_CLIENTE = '2414' "
                              "WHERE KQ01_COD_NUMERO_KQ02 = '00000001'"_s,
                              {}, conn()));
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A' WHERE KQ01_COD_NUMERO_KQ02 = '00000003'"_s, {},
                              conn()));
        sel.setCampo(0, u"2414"_s);
        sel.setCampo(1, u"2418"_s);
        prompt.whileShown = [&](const ScriptedPromptService::Shown &sh) {
            if (sh.kind == u"open"_s) {
                ASSERT_TRUE(EseguiSql(QString::fromLatin1(c.intanto), {}, conn()));
            }
        };
        prompt.chooseFile(modello);
        EXPECT_TRUE(XLSWYKDWK_Click(sel, imp)) << prompt.lastMessage().toStdString();
        prompt.whileShown = {};
        auto wb = workbook::Workbook::open(modello);
        ASSERT_TRUE(wb);
        workbook::Sheet *s = wb->sheet(0);
        ASSERT_TRUE(s);
        for (int r = 0; r < 3; ++r) {
            const QVariant v = s->value(r + 2, 6);
            const QString atteso = QString::fromLatin1(c.articoli[size_t(r)]);
            if (atteso.isEmpty()) {
                EXPECT_FALSE(v.isValid()) << "riga " << r + 2 << ": " << v.toString().toStdString();
            } else {
                EXPECT_EQ(v.toString(), atteso) << "riga " << r + 2;
            }
        }
    }
}

// What leaves the workbook as it was: a legacy .xls, a name with no file,
// a failing read (of the selection, or of a work order's figures), no work
// order to export.
TEST_P(EsportazioneDwkTest, NienteCambiaQuandoNonSiPuo)
{
    const QString xls = file(u"vecchio.xls"_s);
    {
        QFile f(xls);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
    }
    std::optional<RigaGuasta> guasta;
    struct Caso {
        const char *nome;
        std::function<void(EsportazioneDwkTest &)> prepara;
        const char *messaggio; // "" for an end without a message
        bool titoloProgramma = false; // a plain notice, under the program's own title
    };
    const Caso casi[] = {
        {"xls", [&](EsportazioneDwkTest &t) { t.prompt.chooseFile(xls); }, "vecchio formato di Excel (.xls)"},
        {"nessun file", [](EsportazioneDwkTest &t) { t.prompt.chooseFile(t.file(u"manca.xlsx"_s)); }, ""},
        {"annullato", [](EsportazioneDwkTest &t) { t.prompt.chooseFile(QString()); }, ""},
        {"nessuna disposizione", [](EsportazioneDwkTest &t) { t.sel.setCampo(2, u"00000009"_s); },
         "Non ci sono dati da esportare", true},
        // The last work order of the selection cannot be read: read part
        // way, the selection would be written as if it were all of it.
        {"una disposizione illeggibile",
         [&guasta](EsportazioneDwkTest &t) {
             t.prompt.chooseFile(t.modello);
             guasta.emplace(t.conn(), u"KQ01_SCHEDE"_s, u"KQ01_STATO"_s,
                            u"KQ01_COD_NUMERO_KQ02 = '00000004'"_s, true);
         },
         "Lettura delle disposizioni da esportare non riuscita"},
        {"lettura fallita",
         [](EsportazioneDwkTest &t) {
             t.prompt.chooseFile(t.modello);
             ASSERT_TRUE(EseguiSql(u"DROP TABLE KQ03_DIFETTI"_s, {}, t.conn()));
         },
         "il file non è stato modificato"},
    };
    const QByteArray originale = leggi(modello);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const SelezioneStampa salvata = sel;
        const int mostrati = int(prompt.shown.size());
        c.prepara(*this);
        EXPECT_FALSE(XLSWYKDWK_Click(sel, imp));
        QStringList nuovi, titoli;
        for (int i = mostrati; i < prompt.shown.size(); ++i)
            if (prompt.shown.at(i).kind == u"message"_s) {
                nuovi << prompt.shown.at(i).text;
                titoli << prompt.shown.at(i).title;
            }
        if (*c.messaggio) {
            ASSERT_EQ(nuovi.size(), 1) << nuovi.join(u'\n').toStdString();
            EXPECT_TRUE(nuovi.first().contains(QString::fromUtf8(c.messaggio))) << nuovi.first().toStdString();
            if (c.titoloProgramma) {
                EXPECT_TRUE(titoli.first().isEmpty()) << titoli.first().toStdString();
            }
        } else {
            EXPECT_TRUE(nuovi.isEmpty()) << nuovi.join(u'\n').toStdString();
        }
        EXPECT_EQ(leggi(modello), originale);
        sel = salvata;
        guasta.reset();
    }
}

// The cards on label sheets, drawn on a recording surface.
class CartelliniTest : public EsportazioniTest {
protected:
    Frammento query(const char *dispo) const
    {
        return Frammento(u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.* FROM KQ02_PEZZE JOIN KQ01_SCHEDE ON "
                         "KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 WHERE KQ02_COD_NUMERO_KQ01 = ? "
                         "ORDER BY KQ02_BAGNO, KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG"_s,
                         {DbValue(dispo)});
    }
    // Runs the cards; the pages drawn.
    std::vector<draw::Page> stampa(const Frammento &q, bool *ok)
    {
        draw::RecordingCanvas canvas;
        *ok = stampaCartellini(sel, q, [&](const std::function<void(labels::PrinterObject &)> &d, QString *) {
            labels::PrinterObject p(canvas);
            d(p);
            return true;
        });
        return canvas.takePages();
    }
};

TEST_P(CartelliniTest, QuattroPezzeDallaSecondaRigaTerzaColonna)
{
    sel.setTesto(u"txtdaR"_s, u"2"_s);
    sel.setTesto(u"txtdaC"_s, u"3"_s);
    bool ok = false;
    rpt::Document doc;
    doc.pages = stampa(query("00000001"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(sel.testo(u"txtdaR"_s), u"4"_s);
    EXPECT_EQ(sel.testo(u"txtdaC"_s), u"1"_s);
    confrontaGolden(rpt::dump(doc).toUtf8(), u"cartellini.txt"_s);
}

// Where the cards land and where the next run starts, by the count of
// pieces and the start cell.
TEST_P(CartelliniTest, CelleEPagine)
{
    for (int i = 1; i <= 16; ++i)
        pezza("00000002", 100 + i, 1000 + i, "12.5", 1, {{"KQ02_BAGNO", "Z"}});
    struct Caso {
        const char *nome;
        int pezze; // 16 or 4 (the first four of work order 2) ...
        const char *r, *c;
        int pagine;
        const char *dopoR, *dopoC;
        const char *primaCella; // "x,y" of the first "Art.:" label
    };
    const Caso casi[] = {
        {"16 da (1,1)", 16, "1", "1", 2, "2", "1", "300,1500"},
        {"15 da (1,1)", 15, "1", "1", 1, "6", "1", "300,1500"},
        {"7 da (1,1)", 7, "1", "1", 1, "4", "1", "300,1500"},
        // From the last cell of a sheet: the second card opens the next one.
        {"2 da (5,3)", 2, "5", "3", 2, "2", "1", "8300,13100"},
        {"colonna 4", 1, "2", "4", 1, "4", "1", "300,7300"},
        // Where a full sheet left off: the card starts the next sheet at its
        // first cell, and no blank sheet is fed before it.
        {"dopo un foglio pieno", 1, "6", "1", 1, "2", "1", "300,1500"},
        {"vuoti", 1, "", "", 1, "2", "1", "300,1500"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        sel.setTesto(u"txtdaR"_s, QString::fromLatin1(c.r));
        sel.setTesto(u"txtdaC"_s, QString::fromLatin1(c.c));
        Frammento q(u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.* FROM KQ02_PEZZE JOIN KQ01_SCHEDE ON "
                    "KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG > 100 "
                    "AND KQ02_COD_PROG <= ? ORDER BY KQ02_COD_PROG"_s,
                    {DbValue("00000002"), DbValue(100 + c.pezze)});
        bool ok = false;
        const auto pagine = stampa(q, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(int(pagine.size()), c.pagine);
        EXPECT_EQ(sel.testo(u"txtdaR"_s), QString::fromLatin1(c.dopoR));
        EXPECT_EQ(sel.testo(u"txtdaC"_s), QString::fromLatin1(c.dopoC));
        ASSERT_FALSE(pagine.empty());
        const auto &primo = pagine.front().items.front();
        EXPECT_EQ(primo.text, u"Art.:"_s);
        EXPECT_EQ(u"%1,%2"_s.arg(primo.box.left).arg(primo.box.top), QString::fromLatin1(c.primaCella));
    }
    // No piece: nothing drawn, the start cell stays.
    sel.setTesto(u"txtdaR"_s, u"3"_s);
    sel.setTesto(u"txtdaC"_s, u"2"_s);
    bool ok = true;
    EXPECT_TRUE(stampa(query("00000099"), &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(sel.testo(u"txtdaR"_s), u"3"_s);
    EXPECT_EQ(sel.testo(u"txtdaC"_s), u"2"_s);
}

// A read of the pieces that fails, at once or at a piece part way, prints
// no card and leaves the start cell: the cards before it are not the
// selection's, and the next run would start past cells left blank.
TEST_P(CartelliniTest, UnaLetturaInterrottaNonStampaCartellini)
{
    for (int prog : {301, 302, 303})
        pezza("00000002", prog, 2000 + prog, "12.5", 1);
    const struct {
        const char *nome;
        const char *pezzeGuaste; // none: the pieces' table is gone
    } casi[] = {
        {"the pieces' table gone", nullptr},
        {"the metres of the second piece", "KQ02_COD_PROG = 302"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sel.setTesto(u"txtdaR"_s, u"2"_s);
        sel.setTesto(u"txtdaC"_s, u"3"_s);
        const int mostrati = int(prompt.shown.size());
        Frammento q(u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.* FROM KQ02_PEZZE JOIN KQ01_SCHEDE ON "
                    "KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG > 300 "
                    "ORDER BY KQ02_COD_PROG"_s,
                    {DbValue("00000002")});
        bool ok = true;
        std::vector<draw::Page> pagine;
        {
            std::optional<RigaGuasta> guasta;
            if (c.pezzeGuaste) {
                guasta.emplace(conn(), u"KQ02_PEZZE"_s, u"KQ02_MT_LORDI"_s, QString::fromLatin1(c.pezzeGuaste));
            } else {
                ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE"_s));
            }
            pagine = stampa(q, &ok);
            if (!c.pezzeGuaste) {
                ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE"_s));
            }
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(pagine.empty()) << pagine.size();
        EXPECT_EQ(sel.testo(u"txtdaR"_s), u"2"_s);
        EXPECT_EQ(sel.testo(u"txtdaC"_s), u"3"_s);
        EXPECT_EQ(int(prompt.shown.size()), mostrati + 1);
    }
}

// The metres on a card are the piece's own: a piece whose gross metres are
// not recorded shows none, never a 0,00 read as its length.
TEST_P(CartelliniTest, IMetriDellaCartaSonoQuelliDellaPezza)
{
    pezza("00000002", 201, 2201, "12.5", 1);
    pezza("00000002", 202, 2202, "7", 1);
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_COD_PROG = 202"_s));
    sel.setTesto(u"txtdaR"_s, u"1"_s);
    sel.setTesto(u"txtdaC"_s, u"1"_s);
    Frammento q(u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.* FROM KQ02_PEZZE JOIN KQ01_SCHEDE ON "
                "KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG > 200 "
                "ORDER BY KQ02_COD_PROG"_s,
                {DbValue("00000002")});
    bool ok = false;
    const auto pagine = stampa(q, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(pagine.size(), 1u);
    // The value beside "Mt:" of the cards in row 1, columns 1 and 2.
    const struct {
        int x;
        const char16_t *metri;
    } casi[] = {{300 + 2300, u"12,50"}, {4300 + 2300, u""}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.x);
        QStringList testi;
        for (const auto &it : pagine.front().items)
            if (it.box.left == c.x && it.box.top == 1500 + 600)
                testi << it.text;
        EXPECT_EQ(testi.join(u'|'), QString::fromUtf16(c.metri));
    }
}

// A list layout in memory: one field per row.
class ListaProva : public rpt::Report {
public:
    explicit ListaProva(int righe)
    {
        addSection(rpt::SectionKind::Detail, u"Detail"_s, 300).addField(u"Campo"_s, {500, 0, 2500, 255}, u"A"_s);
        dataControl.source = u"SELECT A FROM LISTA"_s;
        env.openRows = [righe](const rpt::DataControl &) {
            std::vector<std::vector<DbValue>> r;
            for (int i = 0; i < righe; ++i)
                r.push_back({DbValue(u"riga %1"_s.arg(i))});
            return rpt::memoryRows({u"A"_s}, std::move(r));
        };
    }
};

// The filters of the spreadsheet dialogs, in the dialog's form.
const QString kFiltriFoglio = u"File excel (*.xlsx);;File con Separatore di colonna (*.csv);;Tutti i file (*.*)"_s;

// The spreadsheet copy of a list print: only with pages, only to a chosen
// file, opened only when the user asks.

TEST(SalvaCopiaFoglio, PagineDialogoApertura)
{
    QTemporaryDir dir;
    struct Caso {
        const char *nome;
        int righe;
        const char *file; // "" cancels
        Answer risposta;
        bool salvato, aperto;
        const char *scritto; // the path handed to the output
    };
    const Caso casi[] = {
        {"nessuna pagina", 0, "x.xlsx", Answer::Yes, false, false, ""},
        {"annullato", 3, "", Answer::Yes, false, false, ""},
        {"salvato, non aperto", 3, "copia.xlsx", Answer::No, true, false, "copia.xlsx"},
        {"salvato e aperto", 3, "elenco.xls", Answer::Yes, true, true, "elenco.xls"},
        // The CSV filter chosen: the workbook all the same, under the .csv name.
        {"nome .csv", 3, "copia.csv", Answer::No, true, false, "copia.csv"},
        {"cartella inesistente", 3, "manca/copia.xlsx", Answer::Yes, false, false, "manca/copia.xlsx"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedPromptService prompt;
        RecordingShellService shell;
        rpt::RecordingSink sink(true);
        if (*c.file)
            prompt.chooseFile(dir.filePath(QString::fromLatin1(c.file)));
        else
            prompt.chooseFile(QString());
        prompt.answer(c.risposta);
        ListaProva layout(c.righe);
        EXPECT_EQ(salvaCopiaFoglio(layout, u"ElencoGeneraleDisposizioni.xls"_s, true, sink), c.salvato);
        const auto dialogo = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                          [](const auto &s) { return s.kind == u"save"_s; });
        EXPECT_EQ(dialogo != prompt.shown.cend(), c.righe > 0);
        if (dialogo != prompt.shown.cend()) { // the system's own save title
            EXPECT_EQ(dialogo->title, QString());
            EXPECT_EQ(dialogo->filter, kFiltriFoglio);
        }
        if (*c.scritto) {
            ASSERT_EQ(sink.kinds(), QStringList{u"spreadsheet"_s});
            EXPECT_EQ(sink.calls.front().path, dir.filePath(QString::fromLatin1(c.scritto)));
        } else {
            EXPECT_TRUE(sink.calls.empty());
        }
        EXPECT_EQ(shell.count(u"url"_s), c.aperto ? 1 : 0);
        if (c.aperto) { // the workbook written, under its .xlsx name
            EXPECT_EQ(QUrl(shell.calls.front().target).toLocalFile(), dir.filePath(u"elenco.xlsx"_s));
        }
        if (c.salvato) {
            EXPECT_EQ(propostaFile(u"a.xlsx"_s), dir.filePath(u"a.xlsx"_s));
        }
        EXPECT_FALSE(QFile::exists(dir.filePath(u"manca/copia.xlsx"_s)));
    }
}

TEST(SalvaCopiaFoglio, Xls7ChiedeSoloIlNome)
{
    ScriptedPromptService prompt;
    SelezioneStampa sel;
    sel.setCampo(51, u" 77 "_s);
    EXPECT_EQ(nomeRiepilogoBagni(sel), u"RiepilogoBagni-Dispo77.xlsx"_s);
    // The typed work order is part of the name, never a way to another folder.
    for (const auto &[digitato, nome] : {std::pair{u"../../etc/24"_s, u"RiepilogoBagni-Dispo.._.._etc_24.xlsx"_s},
                                         std::pair{u"a\\b"_s, u"RiepilogoBagni-Dispoa_b.xlsx"_s}}) {
        SelezioneStampa altra;
        altra.setCampo(51, digitato);
        EXPECT_EQ(nomeRiepilogoBagni(altra), nome) << digitato.toStdString();
    }
    sel.setTesto(u"txtNomeFileXls7"_s, u"prima"_s);
    prompt.chooseFile(QString());
    EXPECT_FALSE(chiediFileXls7(sel));
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_EQ(prompt.shown.back().kind, u"save"_s);
    EXPECT_EQ(prompt.shown.back().title, QString());
    EXPECT_EQ(sel.testo(u"txtNomeFileXls7"_s), u"prima"_s);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.front().filter, kFiltriFoglio);
    prompt.chooseFile(u"/tmp/bagni.xlsx"_s);
    EXPECT_TRUE(chiediFileXls7(sel));
    EXPECT_EQ(sel.testo(u"txtNomeFileXls7"_s), u"/tmp/bagni.xlsx"_s);
}

TZ_INSTANTIATE_DB_TEST(EsportazioneDwkTest);
TZ_INSTANTIATE_DB_TEST(CartelliniTest);

} // namespace
} // namespace tz::test::esportazioni
