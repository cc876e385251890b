// The form's options reach the Vandoro, Ostrani, Varostel and Ostrani WJ
// layouts under the captions the form shows, the older Ostrani WJ layout
// by its key only; the supplier code of the Ostrani WJ files is read from
// the workplace's settings, a missing key told apart from a blank one.
#include "exchange/import/formati.h"
#include "exchange/import/formati_ostrani.h"
#include "exchange/import/registro.h"

#include "support/testdb.h"

#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::importazione;

TEST(FormatiOstrani, EachOptionRunsTheLayoutOfItsCaption)
{
    struct Caso {
        int opzione;
        const char *chiave;
        QString nome; // the caption of the option, the profile's name
    };
    const Caso casi[] = {
        {10, "vandoro", u"TIPO8"_s},
        {13, "ostrani", u"TIPO13"_s},
        {15, "varostel", u"TIPO18"_s},
        {22, "ostraniwj", u"TIPO31"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.chiave);
        EXPECT_EQ(didascaliaOpzione(c.opzione), c.nome);
        const std::optional<FormatoImportazione> perOpzione = formatoPerOpzione(c.opzione);
        ASSERT_TRUE(perOpzione.has_value());
        EXPECT_EQ(perOpzione->nome, c.nome);
        const std::optional<FormatoImportazione> perChiave = formatoPerNome(QString::fromLatin1(c.chiave));
        ASSERT_TRUE(perChiave.has_value());
        EXPECT_EQ(perChiave->nome, c.nome);
    }
}

TEST(FormatiOstrani, TheOlderOstraniWJLayoutHasNoOption)
{
    int voci = 0;
    for (const VoceFormato &v : registroFormati())
        if (QLatin1StringView(v.chiave) == "ostraniwj_vecchio"_L1) {
            ++voci;
            EXPECT_EQ(v.opzione, -1);
        }
    EXPECT_EQ(voci, 1);
    for (int o = 0; o < NumeroOpzioni; ++o) {
        if (const std::optional<FormatoImportazione> f = formatoPerOpzione(o)) {
            EXPECT_NE(f->nome, formatoOstraniWJVecchio().nome) << o;
        }
    }
}

TEST(FormatiOstrani, SupplierCodeSettingMissingOrBlank)
{
    struct Caso {
        const char *nome;
        std::optional<QByteArray> zerirad; // nullopt: no file
        QString codice;                    // blank: no check
    };
    const Caso casi[] = {
        {"no settings file: no check", std::nullopt, u""_s},
        {"key in another section: no check", QByteArray("[Varie]\r\nFornitoreVrd=VRD001\r\n[EXP]\r\nVantora=\r\n"), u""_s},
        {"blank value: no check", QByteArray("[EXP]\r\nFornitoreVrd=\r\n"), u""_s},
        {"blanks only: no check", QByteArray("[EXP]\r\nFornitoreVrd=   \r\n"), u""_s},
        {"the code", QByteArray("[EXP]\r\nFornitoreVrd=VRD001\r\n"), u"VRD001"_s},
        {"names in another case", QByteArray("[exp]\r\nfornitorevrd=VRD001\r\n"), u"VRD001"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ScratchFolder cartella;
        if (c.zerirad)
            cartella.write(u"zerirad.ini"_s, *c.zerirad);
        EXPECT_EQ(fornitoreOstraniWJ().trimmed(), c.codice);
    }
}

} // namespace
} // namespace tz::test
