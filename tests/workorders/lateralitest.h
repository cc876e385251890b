#pragma once
// The work order the side commands' tests run on, loaded in the form, and
// what its sheet prints hand the print form.
#include "core/argomentiform.h"
#include "workorders/gesttarno.h"
#include "workorderstest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// What the sheet prints hand the print form: the work order by its key,
// no state condition, the sheet entry chosen.
inline QString schedaDispo(const QString &numero)
{
    return componiArgomenti(
        {{u"dispo"_s, numero}, {u"stato"_s, u"0"_s}, {u"stampa"_s, u"SCDIS - Scheda disposizione"_s}});
}

class LateraliDispoTest : public test::WorkordersDbTest {
protected:
    void SetUp() override
    {
        WorkordersDbTest::SetUp();
        scheda(u"2601000"_s, {{u"KQ01_STATO"_s, u"A"_s},
                              {u"KQ01_CLIENTE"_s, u"12"_s},
                              {u"KQ01_SALVA"_s, QDateTime(QDate(2026, 2, 2), QTime(9, 0, 0))}});
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)},
                                   {u"KQ12_NOTEAMMI"_s, u"Pagamento a 30 giorni"_s},
                                   {u"KQ12_NOTELABO"_s, u"   "_s}});
        g.apri();
        g.setCampo(0, u"2601000"_s);
        g.cercaCodice();
    }
    GestTarno g{QString()};
};

} // namespace
} // namespace tz
