/*
 * Prepares a database with delivery-note rows for the form's tests and captures the messages shown
 * while they run. SetUp passes the table declarations to the database base class and then creates
 * the scripted dialogs. Rows are not written there: a test calls nota() for the ready-made note,
 * or scrivi() and lista() for its own. Prompts collect in one scripted service, which messaggi()
 * reads back.
 */
#pragma once
// The delivery-note form offscreen on both engines: the shipping area and the
// report layouts declared, scripted prompts and dialogs, and note 7/2025 with
// one packing list of two pieces beside two free lists.
#include "shipping/ddt/form/frmboll.h"

#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace tz::test {

using namespace Qt::StringLiterals;

// The layouts declare the columns they read of the accounting stand-ins.
inline void ddtFormAree()
{
    reports::registerReportLayouts();
    registerShippingArea();
}

class FrmBollForm : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&ddtFormAree);
        dialoghi = std::make_unique<ScriptedDialogs>();
    }
    void TearDown() override
    {
        // Released by hand because members are destroyed after TearDown; otherwise the scripted
        // dialogs would outlive the base class's cleanup.
        dialoghi.reset();
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        // ASSERT_TRUE leaves just this function, so after a failed insert the caller carries on
        // with its next row.
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // Returns the new row's id, which pieces store as their link, or 0 if the insert gave none.
    // EXPECT_TRUE is used because ASSERT_TRUE cannot return from a function with a result.
    int64_t lista(const QString &numero, const QString &nBolla, const QString &annoB)
    {
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                   .insert(conn(), {{u"KQ04_NUMERO"_s, numero},
                                                    {u"KQ04_ANNO"_s, u"2025"_s},
                                                    {u"KQ04_DATA"_s, QDate(2025, 3, 1)},
                                                    {u"KQ04_DESTINATAR"_s, u"100"_s},
                                                    {u"KQ04_N_BOLLA"_s, nBolla},
                                                    {u"KQ04_ANNO_B"_s, annoB}});
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.id.value_or(0);
    }
    // Note 7/2025 with one list and two pieces; two free lists.
    void nota()
    {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"D1"_s},
                                  {u"KQ01_CLIENTE"_s, u"100"_s},
                                  {u"KQ01_CODDES"_s, u"STUDIO ZETRA S.R.L."_s},
                                  {u"KQ01_ARTICOLO"_s, u"ART1"_s}});
        // The id is kept, not the list number "1": the pieces below point to the id.
        const int64_t l = lista(u"1"_s, u"7"_s, u"2025"_s);
        for (int p = 1; p <= 2; ++p)
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s},
                                     {u"KQ02_COD_PROG"_s, p},
                                     {u"KQ02_NUM_PEZZA"_s, p},
                                     {u"KQ02_MT_LORDI"_s, 10},
                                     {u"KQ02_PESO_NETTO"_s, 5},
                                     {u"KQ02_NUM_PACKL_KQ04"_s, l}});
        // Number 7 and year 2025 match KQ04_N_BOLLA and KQ04_ANNO_B of the first list, which ties
        // the two together.
        scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"7"_s},
                                       {u"KQ16_ANNO"_s, u"2025"_s},
                                       {u"KQ16_DATA"_s, QDate(2025, 3, 3)},
                                       {u"KQ16_CAUSALE"_s, u"RESO LAVORATO"_s},
                                       {u"KQ16_VETTORE1"_s, u"BRT\rVIA A"_s},
                                       {u"KQ16_SPEDIRE"_s, u"S"_s},
                                       {u"KQ16_PORTO"_s, 0},
                                       {u"KQ16_TRASPORTO"_s, 0}});
        // Free lists carry note number "0" and a null year. The second has letters in its number,
        // so that column must be handled as text.
        lista(u"2"_s, u"0"_s, QString());
        lista(u"RNL3"_s, u"0"_s, QString());
    }
    QStringList messaggi() const
    {
        QStringList out;
        for (const auto &s : prompt.shown)
            out << s.text;
        return out;
    }
    void zerirad(const QString &sez, const QString &k, const QString &v) { ScriviIni(pathZeriradIni(), sez, k, v); }

    // GoogleTest builds a new fixture object for every test, so messages do not carry over.
    ScriptedPromptService prompt;
    std::unique_ptr<ScriptedDialogs> dialoghi;
};

} // namespace tz::test
