// The columns the packing-list layouts read, present on both engines once the
// layouts are registered, whichever other areas are: a missing one would
// leave its cell empty on every list without a word.
#include "reports/packinglist/registrazionepl.h"
#include "reports/packinglist/schemapl.h"

#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace tz::reports::packinglist;

namespace {

// Table and the columns of it the layouts' queries and bound fields read.
const struct {
    const char *tabella;
    const char *colonne;
} kLetteDaiLayout[] = {
    {"KQ01_SCHEDE",
     "KQ01_ARTICOLO KQ01_BOLLAN KQ01_CLIENTE KQ01_CLI_ARTIC KQ01_CODDES KQ01_COD_NUMERO_KQ02 KQ01_COLOCLI "
     "KQ01_COLORE KQ01_COMMITT KQ01_COMPOSIZ KQ01_DATA KQ01_DESTINA KQ01_DISCLI KQ01_DISEGNO KQ01_DISPOCLI "
     "KQ01_FLAG2 KQ01_FORNITORE KQ01_INTESTA KQ01_LINGUA2 KQ01_MT_CARICO KQ01_MT_SCARICO KQ01_NORMA KQ01_NOTE "
     "KQ01_NOTEPL KQ01_ORDINE KQ01_PESOMTQ KQ01_RD1 KQ01_RD2 KQ01_RP1 KQ01_STAGIONE"},
    {"KQ02_PEZZE",
     "KQ02_Test2 KQ02_NUMDIFK KQ02_Data_LAV KQ02_ALTEZZADIC KQ02_ALTEZZA_P KQ02_alttotdic KQ02_alttotril "
     "KQ02_BAGNO KQ02_BONCONC KQ02_BONIFICO KQ02_COD_NUMERO_KQ01 KQ02_COD_PROG KQ02_COMMENTO KQ02_HOFFTC "
     "KQ02_HOFFTT KQ02_LAVOR KQ02_MTCOMME KQ02_MT_DICHIAR KQ02_MT_LORDI KQ02_MT_NETTI KQ02_NUMDIFG "
     "KQ02_NUMDIFM KQ02_NUMDIFP KQ02_NUMDIFS KQ02_NUMPEZCLI KQ02_NUM_PACKL_KQ04 KQ02_NUM_PEZZA KQ02_N_DIFETTI "
     "KQ02_PANNELLO KQ02_PERCBON KQ02_PERCDIFMT KQ02_PESOMTL KQ02_PESOMTQ KQ02_PESO_NETTO KQ02_RAPPORTO "
     "KQ02_RP1 KQ02_SCELTA KQ02_TEST1 KQ02_TEST5 KQ02_PESO KQ02_TEST3 KQ02_TEST4 KQ02_MACCHINA"},
    {"KQ04_PACKINGLIST", "KQ04_DATA KQ04_NUMERO KQ04_NUM_PACKL_KQ02 KQ04_ANNO"},
    {"KQ11_NORME", "KQ11_LING2"},
    {"KQ12_CliNorm", "KQ12_CodCli_KQ01 KQ12_LINGUA KQ12_LOGOPL KQ12_NUMCOMP KQ12_NOTEMAG"},
};

class PackingListSchemaTest : public test::DbTest {};

TEST_P(PackingListSchemaTest, TheColumnsTheLayoutsReadExistAfterRegistration)
{
    useDatabase(&registerPackingListLayouts);
    const SchemaRegistry &r = SchemaRegistry::instance();
    EXPECT_EQ(r.conflicts(), QStringList());
    QStringList lette;
    for (const auto &t : kLetteDaiLayout)
        for (const QString &c : QString::fromLatin1(t.colonne).split(u' '))
            lette << QString::fromLatin1(t.tabella) + u'.' + c;
    // What the layouts declare themselves is among what they read.
    for (const QString &d : colonneSchemaPL())
        EXPECT_TRUE(lette.contains(d, Qt::CaseInsensitive)) << d.toStdString();
    for (const QString &tc : lette) {
        const QString tabella = tc.section(u'.', 0, 0), colonna = tc.section(u'.', 1);
        const TableDef *t = r.table(tabella);
        ASSERT_NE(t, nullptr) << tabella.toStdString();
        EXPECT_NE(t->column(colonna), nullptr) << tc.toStdString();
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(colonna, tabella)))
            << tc.toStdString() << ": " << q.lastError().toStdString();
    }
}

TZ_INSTANTIATE_DB_TEST(PackingListSchemaTest);

} // namespace
