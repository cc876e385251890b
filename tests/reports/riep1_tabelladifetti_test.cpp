// The listing of the defect-code table, by group and whole.
#include "reports/defects/riep1_registrazione.h"
#include "reports/defects/riep1_tabelladifetti.h"

#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/report/document.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;
using namespace Qt::StringLiterals;

namespace {

class Riep1TabellaDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerCoreArea();
        registerRiepiloghi1();
        createSchema();
        globals().PiePagina = u"Stampato da Prova"_s;
        // Inserted out of key order: the listing sorts them.
        for (const auto &[grp, cod, it, punt, en, fr, de, es] :
             {std::tuple{"B", "01", "Buco", "P", "Hole", "Trou", "Loch", "Agujero"},
              std::tuple{"A", "12", "Riga di trama", "L", "Weft bar", "", "", ""},
              std::tuple{"A", "03", "Nodo", "P", "Knot", "Noeud", "Knoten", "Nudo"}}) {
            exec(u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_GrpDif, KQ08_CodDif, KQ08_DESC_DIF, "
                 "KQ08_PUNTIFORM, KQ08_DD_I, KQ08_DD_F, KQ08_T, KQ08_S) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 {DbValue(QString::fromUtf8(grp) + QString::fromUtf8(cod)), DbValue(QString::fromUtf8(grp)),
                  DbValue(QString::fromUtf8(cod)), DbValue(QString::fromUtf8(it)), DbValue(QString::fromUtf8(punt)),
                  *en ? DbValue(QString::fromUtf8(en)) : DbValue(), *fr ? DbValue(QString::fromUtf8(fr)) : DbValue(),
                  *de ? DbValue(QString::fromUtf8(de)) : DbValue(), *es ? DbValue(QString::fromUtf8(es)) : DbValue()});
        }
        exec(u"INSERT INTO KQ32_GRPDIF (KQ32_CODICE, KQ32_DESCRIZIONE) VALUES ('A', 'Tessitura')"_s);
    }
    void TearDown() override
    {
        globals() = Globals{};
        DbTest::TearDown();
    }
    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    Document stampa(const std::optional<QString> &gruppo)
    {
        RecordingSink sink;
        const RunResult r = runTabellaDifetti(sink, conn(), gruppo);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return sink.calls.empty() ? Document{} : sink.calls.front().document;
    }
};

} // namespace

TEST_P(Riep1TabellaDb, OneGroupInCodeOrderWithItsTranslations)
{
    const Document doc = stampa(u"A"_s);
    EXPECT_EQ(texts(doc, u"lbltitolo"_s), QStringList{u"Tabella difetti - gruppo A - Tessitura"_s});
    EXPECT_EQ(texts(doc, u"Field1"_s), (QStringList{u"03"_s, u"12"_s}));
    // Empty translations keep their captions.
    EXPECT_EQ(texts(doc, u"Label5"_s), (QStringList{u"Fr:"_s, u"Fr:"_s}));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep1_tabelladifetti.txt"_s), dump(doc)));
}

TEST_P(Riep1TabellaDb, WholeTableGroupAfterGroup)
{
    const Document doc = stampa(std::nullopt);
    EXPECT_EQ(texts(doc, u"lbltitolo"_s), QStringList{u"Tabella lavorazioni"_s});
    EXPECT_EQ(texts(doc, u"Field1"_s), (QStringList{u"03"_s, u"12"_s, u"01"_s}));
}

TEST_P(Riep1TabellaDb, TitleAndRowsByTypedGroup)
{
    // A group stored with the blanks a fixed-width column leaves after it.
    exec(u"INSERT INTO KQ32_GRPDIF (KQ32_CODICE, KQ32_DESCRIZIONE) VALUES ('C  ', 'Finissaggio')"_s);
    // A group kept under both spellings, "A" and "A ": each its own row.
    exec(u"INSERT INTO KQ32_GRPDIF (KQ32_CODICE, KQ32_DESCRIZIONE) VALUES ('A ', 'Ricamo')"_s);
    struct Caso {
        QString gruppo;
        QString titolo;
        int righe;
    } casi[] = {
        {u" A "_s, u"Tabella difetti - gruppo  A  - Tessitura"_s, 0}, // listed as typed, looked up trimmed
        // Blanks after a code are no part of it, as the mill's database has
        // always compared codes; nor are its letters' case.
        {u"A  "_s, u"Tabella difetti - gruppo A   - Tessitura"_s, 2},
        {u"a"_s, u"Tabella difetti - gruppo a - Tessitura"_s, 2},
        {u"A"_s, u"Tabella difetti - gruppo A - Tessitura"_s, 2},
        {u"A "_s, u"Tabella difetti - gruppo A  - Ricamo"_s, 2},
        {u"B"_s, u"Tabella difetti - gruppo B - "_s, 1}, // no description
        {u""_s, u"Tabella difetti - gruppo  - "_s, 0},
        {u"Z"_s, u"Tabella difetti - gruppo Z - "_s, 0},
        {u"C"_s, u"Tabella difetti - gruppo C - Finissaggio"_s, 0},
        {u"c "_s, u"Tabella difetti - gruppo c  - Finissaggio"_s, 0},
    };
    for (const Caso &c : casi) {
        const Document doc = stampa(c.gruppo);
        EXPECT_EQ(texts(doc, u"lbltitolo"_s), QStringList{c.titolo}) << c.gruppo.toStdString();
        EXPECT_EQ(texts(doc, u"Field1"_s).size(), c.righe) << c.gruppo.toStdString();
    }
}

// A group description that cannot be read stops the listing: its title
// would otherwise pass for a group without a description.
TEST_P(Riep1TabellaDb, AGroupDescriptionThatCannotBeReadStopsTheListing)
{
    exec(u"ALTER TABLE KQ32_GRPDIF RENAME TO TZ_ALTROVE"_s);
    RecordingSink sink;
    const RunResult r = runTabellaDifetti(sink, conn(), u"A"_s);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"gruppo"_s)) << r.error.toStdString();
    EXPECT_TRUE(sink.calls.empty());
    // The whole table reads no group description.
    EXPECT_TRUE(runTabellaDifetti(sink, conn(), std::nullopt).ok);
}

TEST_P(Riep1TabellaDb, RegisteredForTheFormsByClassName)
{
    EXPECT_TRUE(FormRegistry::instance().hasLayout(u"actTabellaDifetti"_s));
    EXPECT_TRUE(FormRegistry::instance().hasQueryJob(u"actTabellaDifetti"_s));
    EXPECT_TRUE(SchemaRegistry::instance().conflicts().isEmpty());
}

TZ_INSTANTIATE_DB_TEST(Riep1TabellaDb);
