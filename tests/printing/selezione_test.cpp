/*
 * Checks that codiceDi reads the upper-case code from a list row despite outer blanks or lower
 * case.
 */
#include "printing/selezionestampa.h"

#include <gtest/gtest.h>

using namespace tz::stampe;

TEST(SelezioneStampa, CodiceDallaVoce)
{
    // "XLSRIxyz" has no separator, yet gives its first five characters.
    const struct {
        const char *voce;
        const char *codice;
    } casi[] = {
        {"MATNA - Matricole non assegnate ", "MATNA"},
        {"  difem - Mappatura", "DIFEM"},
        {" csvvantora - CSV Gruppo Vantora ", "CSVVANTORA"},
        {"XLSRIxyz", "XLSRI"},
        {"", ""},
    };
    for (const auto &c : casi)
        EXPECT_EQ(SelezioneStampa::codiceDi(QString::fromUtf8(c.voce)), QString::fromUtf8(c.codice)) << c.voce;
}
