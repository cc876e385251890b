/*
 * Checks the lookup that turns an Italian caption into one of five languages. The dictionary is a
 * table of rows by language: column 1 holds the Italian text, which is also the search key, and
 * columns 2 to 5 hold the translations. Traduci takes the first row whose key matches, so the
 * order of the rows is part of the behaviour. The tests cover in turn the lookup's rules, the
 * texts that the prints quote, and the shape of the table itself.
 */
#include "core/dizionario.h"

#include "support/qtprint.h"

#include <gtest/gtest.h>

using namespace tz;

// Case and outer blanks do not matter when the label is compared, and a text that is found comes
// back trimmed. A label that is not found comes back exactly as given, blanks included. Language 0
// is a real but empty column: a known label gives empty text there, while an unknown one is still
// returned. Languages 9 and -1 have no column, so even the known "Cliente" comes back untouched.
TEST(Dizionario, Traduci)
{
    struct Case { int16_t lingua; QString label; QString out; };
    const Case cases[] = {
        {2, u"cliente"_qs, u"Customer"_qs},
        {4, u"  Cliente "_qs, u"Kunde"_qs},
        {2, u"Note"_qs, u"Notes"_qs},               // row 18 wins over row 36
        {4, u"NOTE"_qs, u"Kommentar"_qs},
        {2, u"ALTEZZA"_qs, u"Width"_qs},            // row 16, not "WIDTH"
        {3, u"Centro\\Cimossa"_qs, u"Centre/Lisiere"_qs}, // trailing blank trimmed
        {3, u"Pezza for.:"_qs, u"Piece Fourn.:"_qs},  // row 42, never the empty row 80
        {2, u"Mt.Tot.Bonif."_qs, u"Tot.mts Allow."_qs}, // row 11, not 43
        {2, u"DIFETTOSITÀ"_qs, u"Defects"_qs},       // accented capital matches row 23
        {1, u"difettosità"_qs, u"Difettosità"_qs},   // language 1: the dictionary's Italian
        {5, u"CONTROLLO FRONTE-RETRO"_qs, u"CONTROL DELANTE E DETRàS"_qs},
        {3, u"Merce in giacenza al momento della fatturazione"_qs, u"Controlées et dans notre magasin:"_qs},
        {4, u"Disposizione"_qs, u"Einteilung N°"_qs},
        {2, u"P"_qs, u"L"_qs}, {4, u"C"_qs, u"D"_qs}, {5, u"Sc."_qs, u"Cal."_qs},
        {0, u"Scelta"_qs, u""_qs},
        {2, u" Non in dizionario "_qs, u" Non in dizionario "_qs},
        {0, u" Non in dizionario "_qs, u" Non in dizionario "_qs},
        {2, u""_qs, u""_qs},
        {9, u"Cliente"_qs, u"Cliente"_qs},          // no such language slot
        {-1, u" Cliente"_qs, u" Cliente"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Traduci(c.lingua, c.label), c.out) << c.label.toStdString() << " / " << c.lingua;
}

// The rows the prints quote, each in its five languages as the customer
// reads it: the defect lists' and maps' captions, the size letters, the
// summaries' piece, grade, allowance and density captions.
TEST(Dizionario, QuotedRowsInTheirFiveLanguages)
{
    // The texts are null-terminated UTF-16 literals, which QString::fromUtf16 reads up to the
    // terminator.
    struct Riga { const char16_t *testi[5]; };
    const Riga righe[] = {
        {{u"Cliente", u"Customer", u"Client", u"Kunde", u"Cliente"}},
        {{u"Ordine", u"Order", u"Ordre", u"Auftrag", u"Pedido"}},
        {{u"Disposizione", u"Disposition", u"Disposition", u"Einteilung N°", u"Albarán"}},
        {{u"Variante", u"Color", u"Coloris", u"Farbe", u"Variante"}},
        {{u"Mt.Tot.Bonif.", u"Tot.mts Allow.", u"Tot.Mt Bonifiés", u"Gesamte Mts Verguetung", u"Mts.Bonificados"}},
        {{u"Note Dispo", u"Notes Disposition", u"Notes Disposition", u"Kommentar", u"Notas del albarán"}},
        {{u"Pezza N.", u"Roll Nr.", u"Rouleau N.", u"Rolle N.", u"Pieza N."}},
        {{u"kg", u"kg", u"kg", u"kg", u"kg"}},
        {{u"Altezza", u"Width", u"Laize", u"Breite", u"Ancho"}},
        {{u"Scelta", u"Quality", u"Choix", u"Klassifiz.", u"Calidad"}},
        {{u"Note", u"Notes", u"Notes", u"Kommentar", u"Notas"}},
        {{u"Bagno", u"Shade", u"Bain", u"Farbpartie", u"Acabado"}},
        {{u"Bonifico", u"Allow.", u"Bonific.", u"Verguetung", u"Bonificación"}},
        {{u"P", u"L", u"P", u"K", u"P"}},
        {{u"M", u"M", u"M", u"M", u"M"}},
        {{u"G", u"B", u"G", u"G", u"G"}},
        {{u"C", u"C", u"C", u"D", u"C"}},
        {{u"Tot.dif. su 100mt", u"Tot.defect 100mts", u"Tot.défauts 100mts", u"Fehler /100mts", u"Tot. Def. en 100 mts"}},
        {{u"Note Dispo:", u"Notes Dispostion:", u"Notes:", u"Kommentar Lief:", u"Notas del albarán:"}},
        {{u"Pezza for.:", u"Roll Supplier:", u"Piece Fourn.:", u"N.Rolle Lieferant:", u"Piezas proveedor:"}},
        {{u"Colore\\Variante a campione", u"Color", u"Coloris", u"Farbe", u"Color\\variante de la muestra"}},
        {{u"Centro\\Cimossa", u"Side center Side", u"Centre/Lisiere", u"Kantenablauf", u"Centro/Orilla"}},
        {{u"Sc.", u"Ql", u"Ch", u"Kl", u"Cal."}},
        {{u"Stampa Mappatura Pezze", u"Defect List 2", u"Liste Defauts 2", u"Fehler List 2", u"Mapeos de defectos"}},
        {{u"SPANCIATURA", u"BOWING", u"SPANCIATURA", u"SPANCIATURA", u"Panza"}},
        {{u"CONTROLLO FRONTE-RETRO", u"CONTROLLO FRONTE-RETRO", u"CONTROLLO FRONTE-RETRO", u"CONTROLLO FRONTE-RETRO",
          u"CONTROL DELANTE E DETRàS"}},
        {{u"Merce in giacenza al momento della fatturazione", u"Inspected and stocked in our warehouse:",
          u"Controlées et dans notre magasin:", u"Lagerbestande rollen:", u"Piezas en existencia"}},
    };
    // The Italian text is both the key and the expected result for language 1. As an unknown label
    // is returned unchanged, it is a translation differing from the Italian that shows the row was
    // really found.
    for (const Riga &r : righe) {
        const QString italiano = QString::fromUtf16(r.testi[0]);
        // The languages count from 1 and the array from 0, hence l - 1. The loop relies on the
        // language constants being consecutive.
        for (int16_t l = LinguaItaliano; l <= LinguaSpagnolo; ++l)
            EXPECT_EQ(Traduci(l, italiano), QString::fromUtf16(r.testi[l - 1])) << italiano.toStdString() << " / " << l;
    }
}

// Entries fill rows 1 to 96. Row 0, rows 97 to 100 and column 0 are margins that must stay empty;
// a text in column 0 would change what language 0 returns.
TEST(Dizionario, EveryRowIsFilled)
{
    // A hard stop, because the loop below uses this count as its bound.
    ASSERT_EQ(NumeroVoci, 96);
    EXPECT_TRUE(Dizionario[0][LinguaItaliano].empty());
    for (int r = 97; r <= 100; ++r)
        EXPECT_TRUE(Dizionario[r][LinguaItaliano].empty()) << r;
    for (int r = 1; r <= NumeroVoci; ++r) {
        EXPECT_TRUE(Dizionario[r][0].empty()) << r;
        // Row 80 may lack its French text because row 42 answers the same key first.
        for (int l = LinguaItaliano; l <= LinguaSpagnolo; ++l)
            EXPECT_TRUE(!Dizionario[r][l].empty() || (r == 80 && l == LinguaFrancese)) << r << "/" << l;
    }
    // A few keys fix the row order that the first-match rule depends on.
    EXPECT_EQ(QStringView(Dizionario[1][1]), u"Cliente");
    EXPECT_EQ(QStringView(Dizionario[49][1]), u"Colore\\Variante a campione");
    // The table is compared as stored, with its trailing blank; Traduci returns this text without
    // it.
    EXPECT_EQ(QStringView(Dizionario[50][3]), u"Centre/Lisiere ");
    EXPECT_EQ(QStringView(Dizionario[84][1]), u"ZODIZAZAZA FINISSAGGIO");
    // The key of the last entry: a row added or removed further up would shift it.
    EXPECT_EQ(QStringView(Dizionario[96][1]), u"A Secco");
}
