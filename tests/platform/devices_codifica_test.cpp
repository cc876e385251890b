/*
 * Checks codificaTesto, which either returns a text fit for one printer or file language or
 * refuses it with an error naming the field, and campoZpl, which wraps such a text into a complete
 * ZPL field. The tables run from each language's own command characters to the limits of the
 * Windows-1252 code page that all of them share.
 */
#include "platform/devices/codifica.h"

#include <gtest/gtest.h>

namespace tz::devices {
namespace {

using namespace Qt::StringLiterals;

// Each language on the characters it reads as commands: the text as it
// goes out, or refused (empty expectation) with the field named.
TEST(CodificaTesto, OgniLinguaggioSuiSuoiComandi)
{
    struct Caso {
        Linguaggio linguaggio;
        QString testo;
        std::optional<QString> atteso;
    };
    // Joined as a QChar so that a real NUL sits inside the text, which must come out as \00 rather
    // than end the string.
    const QChar nul(u'\0');
    // ZplTesto escapes what it cannot send raw, as a backslash and two hex digits, so ^ becomes
    // \5E and the backslash itself \5C. ZplDato has no escapes and refuses the same characters,
    // and è too. The other languages pass or refuse: ^ is plain text for StampanteVJ and
    // FileEncoder but refused by Zanasi, and the double quote is refused by FileEncoder.
    const Caso casi[] = {
        {Linguaggio::ZplTesto, u"100% CO"_s, u"100% CO"_s},
        {Linguaggio::ZplTesto, u"50% CO ^ 50% PES"_s, u"50% CO \\5E 50% PES"_s},
        {Linguaggio::ZplTesto, u"~JA"_s, u"\\7EJA"_s},
        {Linguaggio::ZplTesto, u"a\\b"_s, u"a\\5Cb"_s},
        {Linguaggio::ZplTesto, u"A\r\nB\tC"_s, u"A\\0D\\0AB\\09C"_s},
        {Linguaggio::ZplTesto, u"x"_s + nul + u"\x7F"_s, u"x\\00\\7F"_s},
        {Linguaggio::ZplTesto, u"Qualità €"_s, u"Qualità €"_s},
        {Linguaggio::ZplDato, u"PC778899"_s, u"PC778899"_s},
        {Linguaggio::ZplDato, u"PC 7/8-9.A"_s, u"PC 7/8-9.A"_s},
        {Linguaggio::ZplDato, u"12^FS"_s, {}},
        {Linguaggio::ZplDato, u"~JA"_s, {}},
        {Linguaggio::ZplDato, u"12\\5E"_s, {}},
        {Linguaggio::ZplDato, u"12\r\n"_s, {}},
        {Linguaggio::ZplDato, u"12è"_s, {}},
        {Linguaggio::StampanteVJ, u"ART55 ^ ~ |"_s, u"ART55 ^ ~ |"_s},
        {Linguaggio::StampanteVJ, u"ART\x03\x02MZERO"_s, {}},
        {Linguaggio::StampanteVJ, u"ART\n55"_s, {}},
        {Linguaggio::Zanasi, u"ART55 ~ \\"_s, u"ART55 ~ \\"_s},
        {Linguaggio::Zanasi, u"^N4^"_s, {}},
        {Linguaggio::Zanasi, u"|G020|"_s, {}},
        {Linguaggio::Zanasi, u"ART\r55"_s, {}},
        {Linguaggio::FileEncoder, u"313233^~|"_s, u"313233^~|"_s},
        {Linguaggio::FileEncoder, u"12\"34"_s, {}},
        {Linguaggio::FileEncoder, u"12\r\n\"34"_s, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        QString errore;
        EXPECT_EQ(codificaTesto(c.linguaggio, c.testo, u"Il bagno"_s, &errore), c.atteso);
        // Ties message and result together: a refusal must fill errore, and an accepted text must
        // not leave a complaint there.
        EXPECT_EQ(errore.startsWith(u"Il bagno contiene "_s), !c.atteso) << errore.toStdString();
    }
    // A control character is named by its hex code because it cannot be shown; a printable one is
    // quoted as it is.
    QString errore;
    codificaTesto(Linguaggio::Zanasi, u"A\rB"_s, u"Il colore"_s, &errore);
    EXPECT_TRUE(errore.contains(u"il carattere di controllo 0D"_s)) << errore.toStdString();
    codificaTesto(Linguaggio::Zanasi, u"A|B"_s, u"Il colore"_s, &errore);
    EXPECT_TRUE(errore.contains(u"il carattere \"|\""_s)) << errore.toStdString();
}

// Every job goes out in Windows-1252: a character the code page lacks is
// refused in every language, naming the field and the character, never
// printed as "?"; the code page's own letters past ASCII go out.
TEST(CodificaTesto, FuoriDaWindows1252Rifiutato)
{
    const Linguaggio linguaggi[] = {Linguaggio::ZplTesto, Linguaggio::StampanteVJ, Linguaggio::Zanasi,
                                    Linguaggio::FileEncoder, Linguaggio::ZplDato};
    // The character is a QString because the emoji takes two UTF-16 units, and the message must
    // quote both, not half a pair. In "Łódź blu" both Ł and ź are missing from the code page, and
    // the first is the one named.
    const struct {
        QString testo;
        QString carattere;
    } fuori[] = {
        {u"Ωmega"_s, u"Ω"_s},
        {u"Łódź blu"_s, u"Ł"_s},
        {u"Rosso \U0001F600"_s, u"\U0001F600"_s},
        {u"Seta \u4E1D"_s, u"\u4E1D"_s},
    };
    for (const Linguaggio l : linguaggi)
        for (const auto &f : fuori) {
            SCOPED_TRACE(f.testo.toStdString());
            QString errore;
            EXPECT_EQ(codificaTesto(l, f.testo, u"Il colore"_s, &errore), std::nullopt) << int(l);
            EXPECT_TRUE(errore.startsWith(u"Il colore contiene il carattere \""_s + f.carattere + u"\""_s))
                << errore.toStdString();
            EXPECT_TRUE(errore.contains(u"Windows-1252"_s)) << errore.toStdString();
        }
    // ZplDato is left out because it refuses accented letters, as "12è" showed. € and Œ are in
    // Windows-1252 but not in Latin-1, so they tell the two apart.
    for (const Linguaggio l : {Linguaggio::ZplTesto, Linguaggio::StampanteVJ, Linguaggio::Zanasi,
                               Linguaggio::FileEncoder})
        EXPECT_EQ(codificaTesto(l, u"Qualità € Œ ß"_s, u"Il colore"_s), u"Qualità € Œ ß"_s) << int(l);
}

TEST(CodificaTesto, CampoZplConEscape)
{
    EXPECT_EQ(campoZpl(u"ART-100"_s, u"Articolo"_s), u"^FH\\^FDART-100^FS"_s);
    EXPECT_EQ(campoZpl(u"X^FS^XZ"_s, u"Articolo"_s), u"^FH\\^FDX\\5EFS\\5EXZ^FS"_s);
    // An empty text still gives a complete field, not a refusal.
    EXPECT_EQ(campoZpl({}, u"Articolo"_s), u"^FH\\^FD^FS"_s);
    QString errore;
    EXPECT_EQ(campoZpl(u"ARTΩ"_s, u"Articolo"_s, &errore), std::nullopt);
    EXPECT_TRUE(errore.startsWith(u"Articolo contiene il carattere \"Ω\""_s)) << errore.toStdString();
}

} // namespace
} // namespace tz::devices
