/*
 * Runs the packing-list layout on small fixtures and prints chosen text fields with qDebug,
 * varying one setting or piece value at a time. It asserts nothing, so a changed result shows only
 * in the output.
 */
#include "reports/packinglistlayouttest.h"
namespace tz { namespace {
using namespace Qt::StringLiterals;
using namespace rpt;
using namespace reports::packinglist;
using namespace fixturepl;
TEST(ZZProbe, Dump)
{
    // Numbers of eight, one and seven digits, each run with the setting in small letter, capital
    // and empty: nine runs.
    for (QString numero : {u"12345678"_s, u"4"_s, u"1234567"_s}) {
        for (QString bc : {u"s"_s, u"S"_s, u""_s}) {
            EsecuzionePL e;
            OpzioniFixturePL o;
            o.numero = numero;
            e.esegui({{"Varie/BCBolla", bc}, {"Portale/PKL", "/p/PL"}}, o);
            qDebug() << numero << bc << e.t("bcode1") << e.t("bcode2") << e.parametri.txtPdfPortale;
            const auto &doc = e.layout->document();
            (void)doc;
        }
    }
    // declared 1000 vs measured 1010
    for (QString inv : {u""_s, u"INV"_s}) {
        // Measured metres exceed the declared ones by 10, so a printed total shows which of the
        // two it came from.
        std::vector<PezzoFixturePL> p = {{"2300045", "B1", 1, 1, 1000, 1010, 1, 0, 0, 0, 2, 1.5, 20, 150, 200}};
        EsecuzionePL e;
        e.esegui({{"PL/DIFMT", inv}}, {}, p);
        qDebug() << inv << e.t("ptot7") << e.t("ptot7b") << e.t("dtot7") << e.t("dtot7b") << e.t("Tot7") << e.t("Tot7b") << e.t("lbldato8") << e.t("lbldato9");
    }
    // no declared, received metres 500 / 0
    for (DbValue carico : {DbValue(qint64(500)), DbValue(qint64(0)), DbValue()}) {
        std::vector<PezzoFixturePL> p = {{"2300045", "B1", 1, 1, 0, 190, 1, 0, 0, 0, 2, 1.5, 20, 150, 200}};
        p[0].extra[u"KQ02_MT_DICHIAR"_s] = DbValue();
        // A stored 0 and a null are separate cases here; p is rebuilt each turn, so neither
        // inherits the previous value.
        p[0].extra[u"KQ01_MT_CARICO"_s] = carico;
        EsecuzionePL e;
        e.esegui({}, {}, p);
        qDebug() << "carico" << e.t("dtot5") << e.t("dtot7") << e.t("dtot7b") << e.t("ptot5") << e.t("ptot7") << e.t("TOT5") << e.t("Tot7");
        // A fresh run on the same pieces, so differences from the line above come from the PL/PL
        // setting alone.
        EsecuzionePL e2;
        e2.esegui({{"PL/PL", "PR"}}, {}, p);
        qDebug() << "carico PR" << e2.t("dtot5") << e2.t("dtot7") << e2.t("dtot7b") << e2.t("ptot5") << e2.t("ptot7") << e2.t("ptot7b");
    }
    // no net weight
    {
        std::vector<PezzoFixturePL> p = pezziFixturePL();
        // Taken by reference: a copy would leave the fixture's weights in place.
        for (auto &x : p) x.peso = 0;
        EsecuzionePL e;
        e.esegui({}, {}, p);
        qDebug() << "pesi" << e.t("Field314") << e.t("Field315") << e.t("Field313") << e.t("ptot15");
    }
}
}}
