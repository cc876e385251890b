#include "station/etichette/stampaetichetta.h"

#include "../stationtest.h"
#include "labels/layoutfile.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class StampaEtichettaTest : public test::StazioneFormTest {
protected:
    FrmTarno *apri()
    {
        dir.write(u"TarnoZT.ini"_s, "[Zerirad]\nNomeZerirad=Z1\n[Varie]\nMetraggio=50\n");
        dir.write(u"zerirad.ini"_s, "[Stampa]\nCartellaPdf=stampe\n");
        dir.write(u"QzMagaEtic.ini"_s, "[Etichetta2]\nFontName=Arial\nLabel03=10B00200 00300 Testo\n");
        return apriForm();
    }
    QStringList pdf() const { return QDir(dir.file(u"stampe"_s)).entryList(QDir::Files); }
};

// The messages come before the job: a missing layout or a missing norm
// makes no job and no file.
TEST_F(StampaEtichettaTest, MissingLayoutOrNormIsToldAndMakesNoJob)
{
    FrmTarno *f = apri();
    ASSERT_TRUE(f);
    prompt.shown.clear();
    EXPECT_FALSE(stampaEtichetta(*f, 12, 10, 10, QString()));
    EXPECT_EQ(prompt.lastMessage(), u"Layout Etichetta12 assente in QzMagaEtic.ini"_s);
    EXPECT_FALSE(stampaEtichetta(*f, 2, 10, 10, QString()));
    EXPECT_EQ(prompt.lastMessage(), u"Si è verificato un errore: norma inesistente o non specificata"_s);
    EXPECT_TRUE(pdf().isEmpty());
}

} // namespace
} // namespace tz
