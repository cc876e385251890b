/*
 * Gives each test a work order row and the helpers to fill and inspect the tables around it. SetUp
 * stores only the work order, so a test that needs norm N1 writes it with norma(). Pieces come
 * from the base fixture and are followed by their defects, which carry the piece's progressive and
 * global number. After a recomputation the stored columns are read back as text and compared as
 * lists.
 */
#pragma once
// The office re-grading against the database: work order 24000001 under
// norm N1, with the pieces and defects its tests write and the columns a
// recomputation stores, read back.
#include "pieces/regradeufficio.h"
#include "platform/regional.h"
#include "quality/bonifico.h"
#include "strumenti_fixture.h"
#include "support/rigaguasta.h"

#include <functional>

namespace tz::regrade_test {

using namespace Qt::StringLiterals;

// The text must be a valid decimal with a point, such as "12.5": the parse result is dereferenced
// unchecked.
inline Amount regradeV(const char *s)
{
    return *Amount::fromDecimalString(QString::fromLatin1(s));
}

inline const QString kDispo = u"24000001"_s;

class RegradeUfficioTest : public test::StrumentiDbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because scheda() already writes to the database.
        StrumentiDbTest::SetUp();
        scheda(kDispo, {{u"KQ01_NORMA"_s, u"N1"_s}});
    }
    void norma(const QString &codice, const RecordValues &altri)
    {
        RecordValues v{{u"KQ11_Codice_KQ12"_s, codice}};
        v += altri;
        scrivi(u"KQ11_NORME"_s, v);
    }
    // A defect of piece (prog, numero); returns its id.
    QString difetto(int prog, int numero, const QString &codice, const QString &taglia, const char *da, const char *a,
                    const RecordValues &altri = {})
    {
        RecordValues v{{u"KQ03_COD_NUMERO_KQ02"_s, kDispo},
                       {u"KQ03_COD_PROG"_s, Amount(prog)},
                       {u"KQ03_CODUNI"_s, Amount(numero)},
                       {u"KQ03_DIFETTO_KQ08"_s, codice},
                       {u"KQ03_DIMENSIONE"_s, taglia},
                       {u"KQ03_DA_METRI"_s, regradeV(da)},
                       {u"KQ03_A_METRI"_s, regradeV(a)},
                       {u"KQ03_STATO"_s, u"A"_s}};
        // Applied after the defaults, so a KQ03_STATO of "N" in altri takes the place of "A".
        for (const auto &[colonna, valore] : altri)
            setRecordValue(v, colonna, valore);
        scrivi(u"KQ03_DIFETTI"_s, v);
        Query q(conn());
        // The highest id is the new row's as long as ids grow with each insert and nothing else
        // writes here.
        EXPECT_TRUE(q.exec(u"SELECT MAX(KQ03_ID) FROM KQ03_DIFETTI"_s) && q.next());
        return NullInTesto(q.value(0));
    }
    QStringList bonificiDifetti(int prog)
    {
        Query q(conn());
        // Id order matches the order of the difetto() calls, which the expected lists rely on. The
        // filter is the progressive alone, whatever the work order.
        EXPECT_TRUE(q.exec(u"SELECT KQ03_BONIFICO FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = ? ORDER BY KQ03_ID"_s,
                           {Amount(prog)}));
        QStringList out;
        while (q.next())
            out << NullInTesto(q.value(0));
        return out;
    }
    // The columns a recomputation writes, as text.
    QStringList statoPezza(int numero)
    {
        QStringList out;
        // Tests slice this list by position: mid(0, 5) is the allowance part, mid(5) starts at the
        // grade, mid(6) at the counts. A column added or moved shifts them.
        for (const char *c : {"KQ02_BONIFICO", "KQ02_DIFCONT", "KQ02_LAVOR", "KQ02_PERCBON", "KQ02_MTCOMME",
                              "KQ02_SCELTA", "KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS",
                              "KQ02_NUMDIFK", "KQ02_N_DIFETTI"})
            out << testoPezza(numero, QString::fromLatin1(c));
        return out;
    }
};

} // namespace tz::regrade_test
