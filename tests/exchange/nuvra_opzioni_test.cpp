// The form's options reach the layouts they name, and the older Nuvra
// layout, which no option runs, is still there by its key.
#include "exchange/import/formati.h"
#include "exchange/import/registro.h"

#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// One option of the form with what it must lead to. The caption and the layout's name are separate
// fields because they can differ: option 5 shows "SOLO DISPO" but runs "Quarvl".
struct JcOpzione {
    int opzione;
    const char *didascalia;
    const char *nome;
    importazione::Chiusura chiusura;
};

TEST(JcOpzioniImportazione, OgniOpzioneEsegueIlSuoTracciato)
{
    // The options here cover three closings: none, a question about deleting the file, and a plain
    // message.
    const JcOpzione casi[] = {
        {2, "TIPO1/bis", "TIPO1/bis", importazione::Chiusura::Nessuna},
        {5, "SOLO DISPO", "Quarvl", importazione::Chiusura::Nessuna},
        {18, "TIPO21", "Gessaro", importazione::Chiusura::DomandaElimina},
        {20, "TIPO26", "Nuvra", importazione::Chiusura::Messaggio},
        {23, "TIPO32", "Morlo", importazione::Chiusura::Messaggio},
    };
    for (const JcOpzione &c : casi) {
        SCOPED_TRACE(c.opzione);
        EXPECT_EQ(importazione::didascaliaOpzione(c.opzione), QString::fromUtf8(c.didascalia));
        const auto f = importazione::formatoPerOpzione(c.opzione);
        // Must be ASSERT, since the lines below dereference the optional.
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->nome, QString::fromUtf8(c.nome));
        EXPECT_EQ(f->chiusura, c.chiusura);
        // The closing text is compared only for layouts that end with a message.
        if (c.chiusura == importazione::Chiusura::Messaggio) {
            EXPECT_EQ(f->testoChiusura, u"Importazione completata"_s);
        }
    }
}

TEST(JcOpzioniImportazione, NuvraDodiciCampiSoloPerChiave)
{
    bool trovato = false;
    for (const importazione::VoceFormato &v : importazione::registroFormati()) {
        if (QLatin1StringView(v.chiave) == "nuvra12"_L1) {
            trovato = true;
            // The registry's mark for a layout that no option runs.
            EXPECT_EQ(v.opzione, -1);
        }
    }
    // Without this check the loop would pass even if the key were missing from the registry,
    // having compared nothing.
    EXPECT_TRUE(trovato);
    const auto f = importazione::formatoPerNome(u"nuvra12"_s);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->larghezzaOrigine, 0); // no origin pieces
    EXPECT_EQ(f->testoChiusura, u"Importazione completata"_s);
}

} // namespace
} // namespace tz::test
