/*
 * Gives tests of the export form a prepared workplace and a writer that touches no file. SetUp
 * runs before each test, points the export folder at a scratch path and clears the three globals
 * below. It inserts no rows, so a test that needs a delivery note calls bolla() itself. A dispatch
 * test fills xaRisposta, lets the command reach xaScrittoreFinto, then checks xaChiamate and
 * xaVisti. The globals are inline, so the test files linked into one program share a single copy.
 */
#pragma once
// The export form offscreen on both engines: the fixture its test files
// share (the workplace's export folder, a delivery note on two packing
// lists, a grid's column) and the fake writer of the dispatch tests.
#include "exchange/exchangearea.h"
#include "exchange/export/frmdispoout.h"
#include "exchange/export/grigliapezze.h"

#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/ricerca.h"
#include "quality/normericerche_scriptate.h"
#include "core/formregistry.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QApplication>
#include <gtest/gtest.h>

namespace tz::test::frmdispoouttest {

using namespace Qt::StringLiterals;
namespace esp = tz::esportazione;

// What the fake writer of the dispatch tests saw, and what it answers.
inline esp::DatiEsportazione xaVisti;
inline int xaChiamate = 0;
inline esp::EsitoEsportazione xaRisposta;

// Ignores its second argument. Only the last call's data survives in xaVisti, so check xaChiamate
// as well when a second call would matter.
inline esp::EsitoEsportazione xaScrittoreFinto(const esp::DatiEsportazione &d, const QString &)
{
    xaVisti = d;
    ++xaChiamate;
    return xaRisposta;
}

class FrmDispoOUT : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, m_folder->file(u"uscita"_s)));
        // The globals outlive the fixture object; without this reset a test would start with the
        // previous test's count, data and answer.
        xaChiamate = 0;
        xaVisti = {};
        xaRisposta = {};
    }
    // A delivery note 12 of 2026 on two packing lists: pieces of two work
    // orders, the second's article sorting first; one hidden defect.
    void bolla()
    {
        // Returns the new record's id, or 0 when the insert fails. The failure is reported but
        // does not stop the test, so later rows may then refer to packing list 0.
        auto ins = [&](const QString &t, const RecordValues &v) {
            const RecordResult r = RecordWriter(t).insert(conn(), v);
            EXPECT_TRUE(r.ok) << r.error.toStdString();
            return r.id.value_or(0);
        };
        ins(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"12"_s}, {u"KQ16_ANNO"_s, u"2026"_s}});
        const int64_t pl1 = ins(u"KQ04_PACKINGLIST"_s, {{u"KQ04_N_BOLLA"_s, u"12"_s}, {u"KQ04_ANNO_B"_s, u"2026"_s}});
        const int64_t pl2 = ins(u"KQ04_PACKINGLIST"_s, {{u"KQ04_N_BOLLA"_s, u"12"_s}, {u"KQ04_ANNO_B"_s, u"2026"_s}});
        // Same note number, other year: a lookup by number alone would also bring in piece 8.
        const int64_t altra = ins(u"KQ04_PACKINGLIST"_s, {{u"KQ04_N_BOLLA"_s, u"12"_s}, {u"KQ04_ANNO_B"_s, u"2025"_s}});
        ins(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001"_s}, {u"KQ01_ARTICOLO"_s, u"RASO"_s},
                               {u"KQ01_COLORE"_s, u"BLU"_s}});
        ins(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600002"_s}, {u"KQ01_ARTICOLO"_s, u"PIQUET"_s},
                               {u"KQ01_COLORE"_s, u"BLU"_s}});
        // Note 12 of 2026 holds pieces 5, 9 and 7. Progressive 2 of 2600001 is inserted before 1,
        // so insertion order cannot pass for sorted order: by article, then progressive, the
        // pieces come out 7, 9, 5.
        const struct {
            const char *dispo;
            int prog, numero;
            int64_t pl;
            const char *cliente;
        } pezze[] = {{"2600001", 2, 5, pl1, nullptr}, {"2600001", 1, 9, pl2, "C1"}, {"2600002", 1, 7, pl1, nullptr},
                     {"2600002", 2, 8, altra, nullptr}};
        for (const auto &p : pezze)
            ins(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromLatin1(p.dispo)},
                                  {u"KQ02_COD_PROG"_s, Amount(p.prog)},
                                  {u"KQ02_NUM_PEZZA"_s, Amount(p.numero)},
                                  {u"KQ02_NUM_PACKL_KQ04"_s, Amount(static_cast<long long>(p.pl))},
                                  {u"KQ02_NUMPEZCLI"_s, p.cliente ? DbValue(QString::fromLatin1(p.cliente)) : DbValue()}});
        // All three belong to piece 7. Sorted by metres, the visible ones are NOD at 10 and MAC at
        // 30; BUC at 5 would come first if state N were let through.
        const struct {
            const char *stato;
            int da;
            const char *codice;
        } difetti[] = {{"A", 30, "MAC"}, {"N", 5, "BUC"}, {"A", 10, "NOD"}};
        for (const auto &d : difetti)
            ins(u"KQ03_DIFETTI"_s, {{u"KQ03_STATO"_s, QString::fromLatin1(d.stato)},
                                    {u"KQ03_COD_NUMERO_KQ02"_s, u"2600002"_s},
                                    {u"KQ03_COD_PROG"_s, Amount(1)},
                                    {u"KQ03_DA_METRI"_s, Amount(d.da)},
                                    {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(d.codice)}});
        // Inserted in reverse, so a list showing O1 first has really been sorted.
        for (const char *n : {"O2", "O1"})
            ins(u"KQ21_PEZZEORIGINE"_s,
                {{u"KQ21_DISPNUM_KQ01"_s, u"2600001"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, QString::fromLatin1(n)}});
    }
    // Finds the column by its caption, ignoring case. An unknown caption gives an empty list, just
    // as a table without rows does. Every header and every cell read must have an item.
    static QStringList colonna(QTableWidget *t, const QString &nome)
    {
        int c = -1;
        for (int k = 0; k < t->columnCount(); ++k)
            if (t->horizontalHeaderItem(k)->text().compare(nome, Qt::CaseInsensitive) == 0)
                c = k;
        QStringList v;
        for (int r = 0; c >= 0 && r < t->rowCount(); ++r)
            v.append(t->item(r, c)->text());
        return v;
    }
};


} // namespace tz::test::frmdispoouttest
