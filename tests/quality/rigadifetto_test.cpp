// The defect code without its back-side mark, the one rule every reader of a
// marked code goes through.
#include "quality/rigadifetto.h"

#include <QSet>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

TEST(CodiceSenzaSegnoRetro, KeepsCodesOfTheTableAndDropsOneMark)
{
    const QSet<QString> gruppo = {u"BUC"_s, u"RIG"_s, u"XAB"_s, u"IG"_s};
    struct Caso {
        const char *codice;
        bool conTabella;
        const char *atteso;
        bool segnato;
    };
    const Caso casi[] = {
        {"RIG", true, "RIG", false},    // rigatura: a code of its own, even with IG in the group
        {"RRIG", true, "RIG", true},    // rigatura on the back
        {"RBUC", true, "BUC", true},    // buco on the back
        {"rBUC", true, "BUC", true},    // the mark in either case
        {"XBUC", true, "BUC", true},    // the station's X mark
        {"XAB", true, "XAB", false},    // a code of the group beginning with X
        {"BUC", true, "BUC", false},    // no mark
        {" RBUC ", true, "BUC", true},  // blanks around
        {"R", true, "", true},          // the mark alone
        {"", true, "", false},
        {"RIG", false, "IG", true},     // no table to ask: every leading R is a mark
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.codice);
        QStringList chiesti;
        const auto nellaTabella = [&](const QString &k) {
            chiesti << k;
            return gruppo.contains(k);
        };
        const CodiceSenzaRetro r = codiceSenzaSegnoRetro(
            QString::fromLatin1(c.codice), c.conTabella ? std::function<bool(const QString &)>(nellaTabella) : nullptr);
        EXPECT_EQ(r.codice, QString::fromLatin1(c.atteso));
        EXPECT_EQ(r.segnato, c.segnato);
        // Only a code beginning with R or X is looked up.
        const QString t = QString::fromLatin1(c.codice).trimmed();
        if (t.isEmpty() || (t.front().toUpper() != u'R' && t.front().toUpper() != u'X')) {
            EXPECT_TRUE(chiesti.isEmpty());
        }
    }
}

} // namespace
} // namespace tz
