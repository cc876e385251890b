// The record layer: field forms, fixed-width and delimited records written
// and read back, refused values, line ends and Windows-1252 files.
#include "platform/records/records.h"

#include "support/testdb.h"

#include <QDate>
#include <QFile>
#include <limits>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using records::Campo;
using records::Forma;
using records::Formato;
using records::Tipo;

// Builds a field from its five basic properties and leaves the others at their defaults. In
// fixed-width formats inizio is a column counted from 1; the delimited formats below pass 0 for
// both position and width, since the separator parts their fields.
Campo rtCampo(const QString &nome, Tipo tipo, Forma forma, int inizio, int larghezza)
{
    Campo c;
    c.nome = nome;
    c.tipo = tipo;
    c.forma = forma;
    c.inizio = inizio;
    c.larghezza = larghezza;
    return c;
}

// A literal takes its own text as its name and the length of that text as its width, so "FIX" at
// column 1 covers columns 1 to 3. It needs no entry in the values given to componi.
Campo rtCostante(const QString &testo, int inizio)
{
    Campo c = rtCampo(testo, Tipo::Testo, Forma::Libera, inizio, int(testo.size()));
    c.costante = testo;
    return c;
}

// "FIX" + code(6, text, cut) + qty(7, amount) + num(5, digits) + day(8) + "|".
Formato rtFisso()
{
    // The columns run on without a gap: 1-3 literal, 4-9 code, 10-16 amount, 17-21 number, 22-29
    // day, 30 closing bar. Changing a width means moving the start of the fields behind it,
    // because a gap is refused (see FieldsMustFollowEachOther).
    Formato f;
    f.nome = u"PROVA"_s;
    Campo codice = rtCampo(u"codice"_s, Tipo::Testo, Forma::CampoFisso, 4, 6);
    // Lets a code longer than six characters be cut to fit. Without this flag the record would be
    // refused, as TextThatMayNotBeCutIsRefused shows.
    codice.taglia = true;
    f.campi = {rtCostante(u"FIX"_s, 1), codice,
               rtCampo(u"qta"_s, Tipo::Importo, Forma::ZeriSinistraValuta, 10, 7),
               rtCampo(u"num"_s, Tipo::Numero, Forma::ZeriSinistra, 17, 5),
               rtCampo(u"giorno"_s, Tipo::Data, Forma::Libera, 22, 8), rtCostante(u"|"_s, 30)};
    return f;
}

// One case of the fixed-width test. The values are not a whole record: they replace single entries
// of a base record, so a case names just the field it is about.
struct CasoForma {
    const char *nome;
    records::Valori valori;
    QString atteso;   // the record, or empty when refused
    QString errore;   // part of the message when refused
};

class RecordFissi : public testing::TestWithParam<CasoForma> {};

// Runs a case through componi and, when it is accepted, back through leggi with the same format.
// The outcome is chosen by errore: an empty one means that the record must be written.
TEST_P(RecordFissi, WritesEachFieldAtItsColumnOrRefusesNamingIt)
{
    const CasoForma &c = GetParam();
    // The base record, which is valid by itself; the case "Base" writes it unchanged. A refusal in
    // another case therefore comes from the value that the case put in.
    records::Valori v = {{u"codice"_s, u"AB"_s}, {u"qta"_s, Amount(150)}, {u"num"_s, 7},
                         {u"giorno"_s, QDate(2026, 12, 17)}};
    // insert replaces the value under an existing key, so a case with Null() turns the base value
    // into a null instead of keeping it.
    for (auto it = c.valori.begin(); it != c.valori.end(); ++it)
        v.insert(it.key(), it.value());
    const records::Riga r = records::componi(rtFisso(), v);
    if (c.errore.isEmpty()) {
        ASSERT_TRUE(r.ok()) << r.errore.toStdString();
        EXPECT_EQ(r.testo, c.atteso);
        // The widths add up: 3 + 6 + 7 + 5 + 8 + 1 = 30. Padding and cutting must not change this,
        // whatever the values are.
        EXPECT_EQ(r.testo.size(), 30);
        // Read back, the values come as they went in (texts trimmed).
        QString errore;
        const auto letti = records::leggi(rtFisso(), r.testo, &errore);
        ASSERT_TRUE(letti) << errore.toStdString();
        // mid counts from 0, so offset 3 is column 4, where the code starts. The expected value
        // comes from the written record and not from the input, because a cut code such as ABCDEF
        // cannot give back the longer text.
        EXPECT_EQ(letti->value(u"codice"_s), DbValue(r.testo.mid(3, 6).trimmed()));
        EXPECT_EQ(letti->value(u"num"_s), v.value(u"num"_s));
    } else {
        // A refused record must leave no partial text behind, and its message must name the format
        // as well as the cause.
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.testo.isEmpty());
        EXPECT_TRUE(r.errore.contains(c.errore)) << r.errore.toStdString();
        EXPECT_TRUE(r.errore.contains(u"PROVA"_s)) << r.errore.toStdString();
    }
}

// Amounts carry four decimals in their raw value: fromRaw(1235000) is 123.5 and fills seven places
// as 00123.5, while Amount(150) has no decimals and becomes 0000150 without a point. The point
// takes up one place, so 1234.56 just fits and 123456.75, nine characters long, is refused. For
// whole amounts the limit lies between 9999999 and 10000000. A text is not converted for a number
// field, even when it reads "12".
INSTANTIATE_TEST_SUITE_P(
    Casi, RecordFissi,
    testing::Values(
        CasoForma{"Base", {}, u"FIXAB    00001500000720261217|"_s, {}},
        CasoForma{"TextTrimmedAndCut", {{u"codice"_s, u"  ABCDEFGH "_s}}, u"FIXABCDEF00001500000720261217|"_s, {}},
        CasoForma{"EmptyText", {{u"codice"_s, Null()}}, u"FIX      00001500000720261217|"_s, {}},
        CasoForma{"AmountWithDecimalPoint", {{u"qta"_s, Amount::fromRaw(1235000)}},
                  u"FIXAB    00123.50000720261217|"_s, {}},
        CasoForma{"AmountBelowOne", {{u"qta"_s, Amount::fromRaw(2500)}}, u"FIXAB    0000.250000720261217|"_s, {}},
        CasoForma{"AmountFillsField", {{u"qta"_s, Amount::fromRaw(12345600)}}, u"FIXAB    1234.560000720261217|"_s,
                  {}},
        CasoForma{"WholeNumberAsAmount", {{u"qta"_s, 42}}, u"FIXAB    00000420000720261217|"_s, {}},
        CasoForma{"ZeroAmount", {{u"qta"_s, Amount(0)}}, u"FIXAB    00000000000720261217|"_s, {}},
        CasoForma{"WholeAmountFillsField", {{u"qta"_s, Amount(9999999)}}, u"FIXAB    99999990000720261217|"_s, {}},
        CasoForma{"WholeAmountTooLong", {{u"qta"_s, Amount(10000000)}}, {}, u"campo qta"_s},
        CasoForma{"NegativeWholeAmount", {{u"qta"_s, Amount(-2)}}, {}, u"negativo"_s},
        CasoForma{"NumberFillsField", {{u"num"_s, 99999}}, u"FIXAB    00001509999920261217|"_s, {}},
        CasoForma{"NumberTooLong", {{u"num"_s, 100000}}, {}, u"campo num"_s},
        CasoForma{"NegativeNumber", {{u"num"_s, -3}}, {}, u"negativo"_s},
        CasoForma{"AmountTooLong", {{u"qta"_s, Amount::fromRaw(1234567500)}}, {}, u"campo qta"_s},
        CasoForma{"NegativeAmount", {{u"qta"_s, Amount::fromRaw(-15000)}}, {}, u"negativo"_s},
        CasoForma{"MissingNumber", {{u"num"_s, Null()}}, {}, u"campo num"_s},
        CasoForma{"TextForNumber", {{u"num"_s, u"12"_s}}, {}, u"campo num"_s},
        CasoForma{"LineBreakInText", {{u"codice"_s, u"A\r\nB"_s}}, {}, u"a capo"_s},
        CasoForma{"CharacterOutsideCp1252", {{u"codice"_s, u"A\u0100"_s}}, {}, u"ANSI"_s}),
    [](const auto &info) { return std::string(info.param.nome); });

// Here taglia stays at its default, so a text that is too long makes the whole record fail.
TEST(RecordFissi, TextThatMayNotBeCutIsRefused)
{
    Formato f;
    f.nome = u"R"_s;
    f.campi = {rtCampo(u"t"_s, Tipo::Testo, Forma::CampoFisso, 1, 3)};
    // The length is judged after trimming: " ab " has four characters, but its two letters fit the
    // three columns and are padded with one blank.
    EXPECT_EQ(records::componi(f, {{u"t"_s, u" ab "_s}}).testo, u"ab "_s);
    const records::Riga r = records::componi(f, {{u"t"_s, u"abcd"_s}});
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.errore.contains(u"campo t"_s)) << r.errore.toStdString();
}

// A format without sign writes the absolute value where a negative one
// would refuse the record; the most negative whole number has none.
TEST(RecordFissi, FieldWithoutSignWritesTheAbsoluteValue)
{
    // Two adjoining fields of 5 and 6 columns, so the records are 11 characters long: -447 gives
    // 00447 and -1.5 gives 0001.5.
    Formato f;
    f.nome = u"R"_s;
    f.campi = {rtCampo(u"n"_s, Tipo::Numero, Forma::ZeriSinistra, 1, 5),
               rtCampo(u"q"_s, Tipo::Importo, Forma::ZeriSinistraValuta, 6, 6)};
    // senzaSegno belongs to the field and not to the format, so it has to be set on both.
    for (Campo &c : f.campi)
        c.senzaSegno = true;
    EXPECT_EQ(records::componi(f, {{u"n"_s, -447}, {u"q"_s, Amount::fromRaw(-15000)}}).testo, u"004470001.5"_s);
    EXPECT_EQ(records::componi(f, {{u"n"_s, 447}, {u"q"_s, Amount(2)}}).testo, u"00447000002"_s);
    // The smallest qint64 is -2^63, while the largest is 2^63 - 1, so negating it would overflow.
    // The refusal speaks of a negative value and not of a field that is too narrow.
    const records::Riga r =
        records::componi(f, {{u"n"_s, std::numeric_limits<qint64>::min()}, {u"q"_s, Amount(2)}});
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.errore.contains(u"negativo"_s)) << r.errore.toStdString();
}

// Field a ends at column 3 and b starts at 5, which leaves column 4 to nobody. componi refuses
// such a format even though both values fit, and it names the field after the gap.
TEST(RecordFissi, FieldsMustFollowEachOther)
{
    Formato f;
    f.nome = u"R"_s;
    f.campi = {rtCampo(u"a"_s, Tipo::Testo, Forma::CampoFisso, 1, 3),
               rtCampo(u"b"_s, Tipo::Testo, Forma::CampoFisso, 5, 3)};
    const records::Riga r = records::componi(f, {{u"a"_s, u"x"_s}, {u"b"_s, u"y"_s}});
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.errore.contains(u"campo b"_s)) << r.errore.toStdString();
}

// A line to read with rtFisso and whether leggi must accept it.
struct CasoLettura {
    const char *nome;
    QString riga;
    bool legge;
};

class RecordFissiLettura : public testing::TestWithParam<CasoLettura> {};

// leggi returns an empty optional for a line that does not match the format and puts the reason in
// errore.
TEST_P(RecordFissiLettura, RefusesLinesThatDoNotMatch)
{
    QString errore;
    const auto v = records::leggi(rtFisso(), GetParam().riga, &errore);
    EXPECT_EQ(v.has_value(), GetParam().legge) << errore.toStdString();
    if (!GetParam().legge) {
        EXPECT_FALSE(errore.isEmpty());
    }
}

// Each bad line breaks one rule. "Short" has 28 of the 30 characters; in "BadNumber" columns 17-21
// hold 0x007, which must not pass as a number; in "BadDate" the day is 202613xx. "WrongLiteral"
// shows that literals are compared on reading and not just skipped.
INSTANTIATE_TEST_SUITE_P(Casi, RecordFissiLettura,
                         testing::Values(CasoLettura{"Good", u"FIXAB    00123.50000720261217|"_s, true},
                                         CasoLettura{"WrongLiteral", u"FAXAB    00001500000720261217|"_s, false},
                                         CasoLettura{"Short", u"FIXAB    0000150000072026121"_s, false},
                                         CasoLettura{"BadNumber", u"FIXAB    00001500x00720261217|"_s, false},
                                         CasoLettura{"BadDate", u"FIXAB    000015000007202613xx|"_s, false}),
                         [](const auto &info) { return std::string(info.param.nome); });

// Covers what the write-and-read test leaves unchecked: the value of an amount with decimals, and
// a day that was left blank.
TEST(RecordFissiLettura, ReadsAmountsAndDates)
{
    // Columns 10-16 hold 00123.5 and columns 17-21 hold 00007, with no space between them; the
    // eight blanks after that are the day. The error argument may be left out.
    const auto v = records::leggi(rtFisso(), u"FIXAB    00123.500007        |"_s);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->value(u"qta"_s), DbValue(Amount::fromRaw(1235000)));
    // A day of blanks reads as null and does not make the line fail, unlike a day with wrong
    // characters.
    EXPECT_TRUE(v->value(u"giorno"_s).isNull());
}

// ---- delimited records ------------------------------------------------------

Formato rtDelimitato(bool ultimoChiuso)
{
    // Three fields parted by bars, with position and width 0. ultimoChiuso decides whether the
    // last one is followed by a bar too.
    Formato f;
    f.nome = u"PEZZA"_s;
    f.separatore = u'|';
    Campo importo = rtCampo(u"metri"_s, Tipo::Importo, Forma::Libera, 0, 0);
    // The separatore of a field is its decimal sign, so 12.5 is written as 12,5. It is a different
    // setting from the separatore of the format, which parts the fields.
    importo.separatore = u',';
    Campo ultimo = rtCampo(u"nota"_s, Tipo::Testo, Forma::Libera, 0, 0);
    // When this is false the last field runs to the end of the line, so a bar inside its text does
    // no harm: 3|0|a|b still reads as three fields.
    ultimo.chiusoDaSeparatore = ultimoChiuso;
    f.campi = {rtCampo(u"pezza"_s, Tipo::Numero, Forma::Libera, 0, 0), importo, ultimo};
    return f;
}

// One delimited record, with the values to write and the line expected from them.
struct CasoDelimitato {
    const char *nome;
    bool ultimoChiuso;
    records::Valori valori;
    QString atteso;
};

class RecordDelimitati : public testing::TestWithParam<CasoDelimitato> {};

// Writes with a format and reads the line back with the same one. The number and the amount must
// return unchanged; the note is covered by the comparison of the written line.
TEST_P(RecordDelimitati, WritesEveryFieldWithItsSeparatorAndReadsItBack)
{
    const CasoDelimitato &c = GetParam();
    const Formato f = rtDelimitato(c.ultimoChiuso);
    const records::Riga r = records::componi(f, c.valori);
    ASSERT_TRUE(r.ok()) << r.errore.toStdString();
    EXPECT_EQ(r.testo, c.atteso);
    const auto v = records::leggi(f, r.testo);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->value(u"pezza"_s), c.valori.value(u"pezza"_s));
    EXPECT_EQ(v->value(u"metri"_s), c.valori.value(u"metri"_s));
}

// fromRaw(125000) is 12.5. The case "EmptyText" gives no note at all: the field is written empty
// but keeps its bar, which makes the line end in two bars.
INSTANTIATE_TEST_SUITE_P(
    Casi, RecordDelimitati,
    testing::Values(CasoDelimitato{"EveryFieldClosed", true,
                                   {{u"pezza"_s, 12}, {u"metri"_s, Amount::fromRaw(125000)}, {u"nota"_s, u"ok"_s}},
                                   u"12|12,5|ok|"_s},
                    CasoDelimitato{"LastFieldOpen", false,
                                   {{u"pezza"_s, 3}, {u"metri"_s, Amount(-3)}, {u"nota"_s, u"ok"_s}},
                                   u"3|-3|ok"_s},
                    CasoDelimitato{"SeparatorInsideTheLastText", false,
                                   {{u"pezza"_s, 3}, {u"metri"_s, Amount(0)}, {u"nota"_s, u"a|b"_s}},
                                   u"3|0|a|b"_s},
                    CasoDelimitato{"EmptyText", true, {{u"pezza"_s, 1}, {u"metri"_s, Amount(1)}}, u"1|1||"_s}),
    [](const auto &info) { return std::string(info.param.nome); });

// A ";" file a spreadsheet opens: a text that would run as a formula
// begins its cell with an apostrophe; a figure (a negative one, a text
// that reads as a number, the "---" of a figure not worked out), a text
// after a literal in its cell and the literals stay as they are; a file
// not meant for a spreadsheet keeps every value as it is.
TEST(RecordDelimitati, ASpreadsheetsFileKeepsFormulasTexts)
{
    // Four fields that give three cells: the text, the amount, and a label that shares its cell
    // with the value behind it.
    Formato f;
    f.nome = u"riga"_s;
    f.separatore = u';';
    // Turns on the protection by apostrophe. The last check of this test turns it off again and
    // expects the bare text.
    f.perFoglio = true;
    Campo testo;
    testo.nome = u"testo"_s;
    Campo importo;
    importo.nome = u"importo"_s;
    importo.tipo = Tipo::Importo;
    importo.forma = Forma::Migliaia;
    // The literal "PL: " is not closed by a separator, so the next field continues the same cell.
    // A value there cannot start a formula, because the cell already begins with PL.
    Campo etichetta;
    etichetta.nome = u"etichetta"_s;
    etichetta.costante = u"PL: "_s;
    etichetta.chiusoDaSeparatore = false;
    Campo attaccato;
    attaccato.nome = u"attaccato"_s;
    f.campi = {testo, importo, etichetta, attaccato};
    // The same value goes into the first cell and behind the label; cella is what the first cell
    // must show. "-Rossi" gets the apostrophe while "-12,50" does not: a leading sign alone does
    // not decide, the rest has to read as a number.
    const struct {
        QString valore;
        QString cella;
    } casi[] = {
        {u"=HYPERLINK(\"http://x.test/\",\"Apri\")"_s, u"'=HYPERLINK(\"http://x.test/\",\"Apri\")"_s},
        {u"+39 0574 1234"_s, u"'+39 0574 1234"_s},
        {u"-Rossi"_s, u"'-Rossi"_s},
        {u"@SOMMA(A1)"_s, u"'@SOMMA(A1)"_s},
        {u"\tX"_s, u"'\tX"_s},
        {u"-12,50"_s, u"-12,50"_s},
        {u"+3"_s, u"+3"_s},
        {u"---"_s, u"---"_s},
        {u"Rossi = Bianchi"_s, u"Rossi = Bianchi"_s},
        // A reader looks past the text's own quotes and blanks.
        {u"\"=1+1\""_s, u"'\"=1+1\""_s},
        {u"  =1+1"_s, u"'  =1+1"_s},
        {u"\" @SUM(A1)"_s, u"'\" @SUM(A1)"_s},
        {u"\"-12,5\""_s, u"\"-12,5\""_s},
        {QString(), QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.valore.toStdString());
        // fromDecimalString takes a decimal point, while the Migliaia form writes a comma and two
        // decimals, so the middle cell reads -12,50 throughout.
        const records::Riga r = records::componi(
            f, {{u"testo"_s, DbValue(c.valore)}, {u"importo"_s, DbValue(*Amount::fromDecimalString(u"-12.5"_s))},
                {u"attaccato"_s, DbValue(c.valore)}});
        ASSERT_TRUE(r.ok()) << r.errore.toStdString();
        // c.valore appears here without the apostrophe, which checks that the text behind the
        // label is left as it is.
        EXPECT_EQ(r.testo, c.cella + u";-12,50;PL: "_s + c.valore + u';');
    }
    // Where texts are quoted: between quotes, their quotes doubled, the
    // apostrophe inside; a figure, an empty text and a value after a literal
    // stay bare.
    f.virgolette = true;
    // In the first row the value is "=1+1" with its own quotes. The apostrophe goes in front, both
    // inner quotes are doubled, and the outer pair goes around the result, apostrophe included.
    const struct {
        QString valore;
        QString riga;
    } quotati[] = {
        {u"\"=1+1\""_s, u"\"'\"\"=1+1\"\"\";-12,50;PL: \"=1+1\";"_s},
        {u"Rossi"_s, u"\"Rossi\";-12,50;PL: Rossi;"_s},
        {u"-12,5"_s, u"-12,5;-12,50;PL: -12,5;"_s},
        {QString(), u";-12,50;PL: ;"_s},
    };
    for (const auto &c : quotati) {
        SCOPED_TRACE(c.valore.toStdString());
        EXPECT_EQ(records::componi(f, {{u"testo"_s, DbValue(c.valore)},
                                       {u"importo"_s, DbValue(*Amount::fromDecimalString(u"-12.5"_s))},
                                       {u"attaccato"_s, DbValue(c.valore)}})
                      .testo,
                  c.riga);
    }
    // Both switches have to go back, or the last check would still see quotes or an apostrophe.
    // The amount is missing from its values and gives an empty cell, while the literal is written
    // even with nothing behind it.
    f.virgolette = false;
    f.perFoglio = false;
    EXPECT_EQ(records::componi(f, {{u"testo"_s, DbValue(u"=1+1"_s)}}).testo, u"=1+1;;PL: ;"_s);
}

// The format expects a bar after the note as well, so a line that ends in "ok" is incomplete. The
// message names the field whose separator is missing.
TEST(RecordDelimitati, MissingSeparatorIsRefused)
{
    QString errore;
    EXPECT_FALSE(records::leggi(rtDelimitato(true), u"12|12,5|ok"_s, &errore));
    EXPECT_TRUE(errore.contains(u"campo nota"_s)) << errore.toStdString();
}

// ---- files ---------------------------------------------------------------

Formato rtTesto()
{
    // A single text field closed by a semicolon. The semicolon after each value lets the file
    // tests tell the end of a record from the line end.
    Formato f;
    f.nome = u"T"_s;
    f.separatore = u';';
    f.campi = {rtCampo(u"t"_s, Tipo::Testo, Forma::Libera, 0, 0)};
    return f;
}

// A kind of line end and the exact bytes that two records must give with it.
struct CasoFine {
    const char *nome;
    records::FineRiga fine;
    QByteArray atteso;
};

class RecordFile : public testing::TestWithParam<CasoFine> {};

// Checks the bytes on disk and not just the decoded text, since a wrong code page could otherwise
// cancel itself out between writing and reading.
TEST_P(RecordFile, WritesCp1252WithTheProfilesLineEndAndReadsItBack)
{
    ScratchFolder cartella;
    const QString percorso = cartella.file(u"out.txt"_s);
    records::FileRecord file(percorso, GetParam().fine);
    // In Windows-1252 the à, the € and the ß take one byte each: E0, 80 and DF.
    ASSERT_TRUE(file.aggiungi(rtTesto(), {{u"t"_s, u"Città €"_s}}));
    ASSERT_TRUE(file.aggiungi(rtTesto(), {{u"t"_s, u"ß"_s}}));
    ASSERT_TRUE(file.salva()) << file.errore().toStdString();
    const QByteArray scritto = cartella.read(u"out.txt"_s);
    EXPECT_EQ(scritto, GetParam().atteso);
    // righe splits the bytes and decodes them. The line end after the last record must not produce
    // a third, empty line.
    EXPECT_EQ(records::righe(scritto, GetParam().fine), (QStringList{u"Città €;"_s, u"ß;"_s}));
}

// A hexadecimal escape in a C++ string takes in every hexadecimal digit that follows, so the
// character after it matters. Here a blank or a semicolon ends it; a letter from a to f or a digit
// would change the byte.
INSTANTIATE_TEST_SUITE_P(Casi, RecordFile,
                         testing::Values(CasoFine{"CrLf", records::FineRiga::CrLf,
                                                  QByteArray("Citt\xe0 \x80;\r\n\xdf;\r\n")},
                                         CasoFine{"Lf", records::FineRiga::Lf, QByteArray("Citt\xe0 \x80;\n\xdf;\n")},
                                         CasoFine{"CrCrLf", records::FineRiga::CrCrLf,
                                                  QByteArray("Citt\xe0 \x80;\r\r\n\xdf;\r\r\n")}),
                         [](const auto &info) { return std::string(info.param.nome); });

// Records back to back: nothing between them, nothing after the last.
TEST(RecordFile, RecordsWithoutLineEnd)
{
    // The records can be told apart here by their own semicolon alone.
    ScratchFolder cartella;
    records::FileRecord file(cartella.file(u"pr.txt"_s), records::FineRiga::Nessuna);
    ASSERT_TRUE(file.aggiungi(rtTesto(), {{u"t"_s, u"PR1"_s}}));
    ASSERT_TRUE(file.aggiungi(rtTesto(), {{u"t"_s, u"PR2"_s}}));
    ASSERT_TRUE(file.salva()) << file.errore().toStdString();
    EXPECT_EQ(cartella.read(u"pr.txt"_s), QByteArray("PR1;PR2;"));
}

// Every refused record is listed with its piece; nothing is written.
TEST(RecordFile, AnomaliesAreListedPieceByPieceAndNothingIsWritten)
{
    ScratchFolder cartella;
    records::FileRecord file(cartella.file(u"an.txt"_s));
    // The number has six digits for five columns. The code, the amount and the day are missing
    // too, so the checks below look at the piece name in front of each message and not at the
    // field.
    EXPECT_FALSE(file.aggiungi(rtFisso(), {{u"num"_s, 123456LL}}, u"pezza 1"_s));
    // A refused record does not stop the checking: this second one is examined as well and gets
    // its own entry in the list.
    EXPECT_FALSE(file.aggiungi(rtFisso(), {{u"num"_s, -3LL}}, u"pezza 2"_s));
    EXPECT_EQ(file.anomalie().size(), 2);
    EXPECT_TRUE(file.anomalie().value(0).startsWith(u"pezza 1: "_s)) << file.anomalie().value(0).toStdString();
    EXPECT_TRUE(file.anomalie().value(1).startsWith(u"pezza 2: "_s));
    // salva fails as long as there are refused records, and its error carries the list down to the
    // second piece.
    EXPECT_FALSE(file.salva());
    EXPECT_TRUE(file.errore().contains(u"pezza 2"_s));
    EXPECT_FALSE(QFile::exists(cartella.file(u"an.txt"_s)));
}

// Three borders of the splitting: a last line without a line end still counts, empty content gives
// no line at all, and a lone line end gives one empty line.
TEST(RecordFile, LinesWithoutFinalLineEnd)
{
    EXPECT_EQ(records::righe("a\r\nb", records::FineRiga::CrLf), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(records::righe("", records::FineRiga::CrLf), QStringList());
    EXPECT_EQ(records::righe("\r\n", records::FineRiga::CrLf), QStringList{QString()});
}

// In Accoda mode the old bytes stay in front and the new records follow. The old content here
// already ends in a line end, so the new record starts on its own line.
TEST(RecordFile, AppendKeepsTheLinesAlreadyThere)
{
    ScratchFolder cartella;
    cartella.write(u"acc.txt"_s, "vecchia;\r\n");
    records::FileRecord file(cartella.file(u"acc.txt"_s), records::FineRiga::CrLf, records::FileRecord::Modo::Accoda);
    ASSERT_TRUE(file.aggiungi(rtTesto(), {{u"t"_s, u"nuova"_s}}));
    ASSERT_TRUE(file.salva()) << file.errore().toStdString();
    EXPECT_EQ(cartella.read(u"acc.txt"_s), QByteArray("vecchia;\r\nnuova;\r\n"));
    // Appending to a file that is not there yet creates it.
    records::FileRecord nuovo(cartella.file(u"nuovo.txt"_s), records::FineRiga::CrLf,
                              records::FileRecord::Modo::Accoda);
    ASSERT_TRUE(nuovo.aggiungi(rtTesto(), {{u"t"_s, u"x"_s}}));
    ASSERT_TRUE(nuovo.salva());
    EXPECT_EQ(cartella.read(u"nuovo.txt"_s), QByteArray("x;\r\n"));
}

// One refusal spoils the whole file, whether it would replace the old content or be added to it.
TEST(RecordFile, ARefusedRecordLeavesTheOldFileAsItWas)
{
    ScratchFolder cartella;
    cartella.write(u"acc.txt"_s, "vecchia;\r\n");
    // Both modes run against the same file. This works because neither run may change it, so the
    // second one starts from the same content.
    for (auto modo : {records::FileRecord::Modo::Sostituisci, records::FileRecord::Modo::Accoda}) {
        records::FileRecord file(cartella.file(u"acc.txt"_s), records::FineRiga::CrLf, modo);
        ASSERT_TRUE(file.aggiungi(rtTesto(), {{u"t"_s, u"buona"_s}}));
        EXPECT_FALSE(file.aggiungi(rtTesto(), {{u"t"_s, u"a\nb"_s}}));
        // A good record after a refused one also returns false: the result of aggiungi tells
        // whether the file can still be saved, not just whether this record was valid.
        EXPECT_FALSE(file.aggiungi(rtTesto(), {{u"t"_s, u"dopo"_s}}));
        EXPECT_FALSE(file.salva());
        // The error still points to the field of the record that was refused, although a good one
        // came after it.
        EXPECT_TRUE(file.errore().contains(u"campo t"_s)) << file.errore().toStdString();
        EXPECT_EQ(cartella.read(u"acc.txt"_s), QByteArray("vecchia;\r\n"));
    }
}

// Adding a record succeeds although the folder is missing; the problem shows when salva has to
// write. The message must hold the path, so that the user can see which folder is meant.
TEST(RecordFile, AFolderThatIsNotThereIsReported)
{
    ScratchFolder cartella;
    records::FileRecord file(cartella.file(u"manca/out.txt"_s));
    ASSERT_TRUE(file.aggiungi(rtTesto(), {{u"t"_s, u"x"_s}}));
    EXPECT_FALSE(file.salva());
    EXPECT_TRUE(file.errore().contains(u"manca/out.txt"_s)) << file.errore().toStdString();
}

// ---- the "###,##0.00" amount form, separators and last columns ---------------

struct CasoMigliaia {
    // An amount, or a null, and the text it must give without the separator.
    const char *nome;
    DbValue valore;
    QString atteso;
};

class RecordMigliaia : public testing::TestWithParam<CasoMigliaia> {};

// Writes a single amount in the Migliaia form and reads it back. The form keeps two decimals, so
// the way back is exact just up to the rounding.
TEST_P(RecordMigliaia, WritesThousandsCommaAndTwoDecimalsAndReadsThemBack)
{
    Formato f;
    f.nome = u"M"_s;
    f.separatore = u'|';
    f.campi = {rtCampo(u"m"_s, Tipo::Importo, Forma::Migliaia, 0, 0)};
    const records::Riga r = records::componi(f, {{u"m"_s, GetParam().valore}});
    ASSERT_TRUE(r.ok()) << r.errore.toStdString();
    EXPECT_EQ(r.testo, GetParam().atteso + u'|');
    const auto letti = records::leggi(f, r.testo);
    ASSERT_TRUE(letti);
    // A null is written as an empty field and reads back as null, not as zero; a real zero is
    // written as 0,00.
    if (GetParam().valore.isNull())
        EXPECT_TRUE(letti->value(u"m"_s).isNull());
    else
        EXPECT_EQ(letti->value(u"m"_s).amount(), GetParam().valore.amount().round(2, Rounding::HalfAwayFromZero));
}

// Raw values count ten-thousandths: 50 is 0.005 and rounds to 0,01; -250 is -0.025 and rounds away
// from zero to -0,03. -10 is -0.001, which rounds to nothing and must lose its minus as well.
// 12345678912 is 1234567.8912, which gets two points for the thousands.
INSTANTIATE_TEST_SUITE_P(
    Casi, RecordMigliaia,
    testing::Values(CasoMigliaia{"Thousands", Amount::fromRaw(12345000), u"1.234,50"_s},
                    CasoMigliaia{"Zero", Amount(0), u"0,00"_s},
                    CasoMigliaia{"Negative", Amount::fromRaw(-32000), u"-3,20"_s},
                    CasoMigliaia{"Millions", Amount::fromRaw(12345678912), u"1.234.567,89"_s},
                    CasoMigliaia{"HalfAwayFromZero", Amount::fromRaw(50), u"0,01"_s},
                    CasoMigliaia{"NegativeHalf", Amount::fromRaw(-250), u"-0,03"_s},
                    CasoMigliaia{"BelowHalfCentIsZeroWithoutSign", Amount::fromRaw(-10), u"0,00"_s},
                    CasoMigliaia{"Null", DbValue(), QString()}),
    [](const auto &info) { return std::string(info.param.nome); });

// In eight columns 1.234,50 fits exactly and 3,00 gets four blanks in front. 12345 would be
// 12.345,00, nine characters, and is refused and not cut. The points and the comma count towards
// the width.
TEST(RecordMigliaia, FixedWidthRightAlignsAndRefusesWhatIsLonger)
{
    Formato f;
    f.nome = u"M"_s;
    f.campi = {rtCampo(u"m"_s, Tipo::Importo, Forma::Migliaia, 1, 8)};
    EXPECT_EQ(records::componi(f, {{u"m"_s, Amount::fromRaw(12345000)}}).testo, u"1.234,50"_s);
    EXPECT_EQ(records::componi(f, {{u"m"_s, Amount(3)}}).testo, u"    3,00"_s);
    const records::Riga r = records::componi(f, {{u"m"_s, Amount(12345)}});
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.errore.contains(u"campo m"_s)) << r.errore.toStdString();
}

// The counterpart of the case "SeparatorInsideTheLastText": the same text is accepted when the
// last field is open and refused when a bar closes it.
TEST(RecordDelimitati, ASeparatorInsideAFieldItClosesIsRefused)
{
    // The reader would end the field at it and shift every later field.
    const records::Riga r =
        records::componi(rtDelimitato(true), {{u"pezza"_s, 3}, {u"metri"_s, Amount(0)}, {u"nota"_s, u"a|b"_s}});
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.testo.isEmpty());
    EXPECT_TRUE(r.errore.contains(u"campo nota"_s)) << r.errore.toStdString();
    EXPECT_TRUE(r.errore.contains(u"separatore"_s)) << r.errore.toStdString();
}

// A delimited format whose second field may not go past a fixed column of the line.
Formato rtUltimaColonna()
{
    Formato f;
    f.nome = u"U"_s;
    f.separatore = u'|';
    Campo b = rtCampo(u"b"_s, Tipo::Testo, Forma::Libera, 0, 0);
    // The column is counted from the start of the line and not from the start of the field. After
    // "ab|" the field starts at column 4, so three characters are left for it; a longer first
    // field leaves fewer.
    b.ultimaColonna = 6;
    f.campi = {rtCampo(u"a"_s, Tipo::Testo, Forma::Libera, 0, 0), b};
    return f;
}

// A line and the text that field b must give.
struct CasoUltimaColonna {
    const char *nome;
    QString riga;
    std::optional<QString> b; // nullopt: the line does not read
};

class RecordUltimaColonna : public testing::TestWithParam<CasoUltimaColonna> {};

// Reading b ends at the separator or at column 6, whichever comes first.
TEST_P(RecordUltimaColonna, ReadsTheFieldNoFurtherThanItsLastColumn)
{
    const auto v = records::leggi(rtUltimaColonna(), GetParam().riga);
    // The assertion also guards the dereference of the expected text below: past this point it has
    // a value whenever v has one.
    ASSERT_EQ(v.has_value(), GetParam().b.has_value());
    if (v) {
        EXPECT_EQ(v->value(u"b"_s).text(), *GetParam().b);
    }
}

// In "ab|cd|xyz" the bar at column 6 ends the field early. In "ab|cdefgh" no bar is needed,
// because the line reaches column 6 and the field is cut there. "ab|cd" has neither a second bar
// nor a sixth column and does not read. In "abcdefg|hi|" b would start at column 9, past its
// limit, and comes back empty.
INSTANTIATE_TEST_SUITE_P(
    Casi, RecordUltimaColonna,
    testing::Values(CasoUltimaColonna{"SeparatorWithin", u"ab|cd|xyz"_s, u"cd"_s},
                    CasoUltimaColonna{"SeparatorRightAfterTheLastColumn", u"ab|cde|x"_s, u"cde"_s},
                    CasoUltimaColonna{"SeparatorBeyondIsCut", u"ab|cdefgh|"_s, u"cde"_s},
                    CasoUltimaColonna{"NoSeparatorButLongEnoughIsCut", u"ab|cdefgh"_s, u"cde"_s},
                    CasoUltimaColonna{"FieldStartsBeyond", u"abcdefg|hi|"_s, QString()},
                    CasoUltimaColonna{"ShortLineWithoutSeparator", u"ab|cd"_s, std::nullopt}),
    [](const auto &info) { return std::string(info.param.nome); });

// Reading cuts at the last column, but writing refuses: "cde" ends on column 6, while "cdef" would
// reach column 7 and lose a character when read back.
TEST(RecordUltimaColonna, WritingBeyondTheLastColumnIsRefused)
{
    EXPECT_EQ(records::componi(rtUltimaColonna(), {{u"a"_s, u"ab"_s}, {u"b"_s, u"cde"_s}}).testo, u"ab|cde|"_s);
    const records::Riga r = records::componi(rtUltimaColonna(), {{u"a"_s, u"ab"_s}, {u"b"_s, u"cdef"_s}});
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.errore.contains(u"campo b"_s)) << r.errore.toStdString();
}

// ripristina undoes a salva that has already succeeded, on the same FileRecord object, which has
// to know what was there before.
TEST(RecordFile, RestorePutsTheFileBackAsItWas)
{
    ScratchFolder cartella;
    cartella.write(u"acc.txt"_s, "vecchia;\r\n");
    records::FileRecord file(cartella.file(u"acc.txt"_s), records::FineRiga::CrLf, records::FileRecord::Modo::Accoda);
    ASSERT_TRUE(file.aggiungi(rtTesto(), {{u"t"_s, u"nuova"_s}}));
    ASSERT_TRUE(file.salva());
    ASSERT_EQ(cartella.read(u"acc.txt"_s), QByteArray("vecchia;\r\nnuova;\r\n"));
    // Restoring has to bring back the old bytes and not delete the file, since it existed before
    // the save.
    ASSERT_TRUE(file.ripristina()) << file.errore().toStdString();
    EXPECT_EQ(cartella.read(u"acc.txt"_s), QByteArray("vecchia;\r\n"));
    // A file that was not there before goes away again.
    records::FileRecord nuovo(cartella.file(u"nuovo.txt"_s), records::FineRiga::CrLf,
                              records::FileRecord::Modo::Accoda);
    ASSERT_TRUE(nuovo.aggiungi(rtTesto(), {{u"t"_s, u"x"_s}}));
    ASSERT_TRUE(nuovo.salva());
    ASSERT_TRUE(nuovo.ripristina());
    EXPECT_FALSE(QFile::exists(cartella.file(u"nuovo.txt"_s)));
}

// Values with the separator or a character Windows-1252 cannot hold: a
// format that substitutes writes a blank or "?" and lists the change; one
// that does not refuses the record as before.
struct CasoSostituzione {
    // A value for one text field, the separator around it, and whether the format may replace what
    // it cannot write.
    const char *nome;
    QChar separatore;
    bool sostituisci;
    QString valore;
    QString atteso;   // the record, empty when refused
    QString avviso;   // part of the listed change (or of the refusal)
};

// The suite covers delimited formats; the fixed-width counterpart is a separate test below.
class RecordSostituzioni : public testing::TestWithParam<CasoSostituzione> {};

TEST_P(RecordSostituzioni, SubstitutesAndListsOrRefuses)
{
    const CasoSostituzione &c = GetParam();
    Formato f;
    f.nome = u"S"_s;
    f.separatore = c.separatore;
    f.sostituisci = c.sostituisci;
    // The number behind the note shows that the record keeps its shape: a separator left inside
    // the note would push the 7 into a third field.
    f.campi = {rtCampo(u"nota"_s, Tipo::Testo, Forma::Libera, 0, 0), rtCampo(u"n"_s, Tipo::Numero, Forma::Libera, 0, 0)};
    const records::Riga r = records::componi(f, {{u"nota"_s, c.valore}, {u"n"_s, 7}});
    // In a refused case avviso is looked for in the error, otherwise in the list of changes. The
    // early return keeps the checks on the written record from running on an empty one.
    if (c.atteso.isEmpty()) {
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.errore.contains(c.avviso)) << r.errore.toStdString();
        return;
    }
    ASSERT_TRUE(r.ok()) << r.errore.toStdString();
    EXPECT_EQ(r.testo, c.atteso);
    // A change must be reported once and name its field, so that whoever gets the file can find
    // the value that differs.
    ASSERT_EQ(r.avvisi.size(), 1) << r.avvisi.join(u'\n').toStdString();
    EXPECT_TRUE(r.avvisi[0].contains(u"campo nota"_s)) << r.avvisi[0].toStdString();
    EXPECT_TRUE(r.avvisi[0].contains(c.avviso)) << r.avvisi[0].toStdString();
}

// The separator is replaced whatever the text means, so "1,5 m" becomes "1 5 m" in a comma file.
// The omega, U+03A9, is listed with lower-case hexadecimal digits. The character U+1F600 takes two
// UTF-16 units in a QString but must give one question mark, not two.
INSTANTIATE_TEST_SUITE_P(
    Casi, RecordSostituzioni,
    testing::Values(
        CasoSostituzione{"SemicolonBecomesBlank", u';', true, u"a;b"_s, u"a b;7;"_s, u"separatore \";\""_s},
        CasoSostituzione{"TabBecomesBlank", u'\t', true, u"a\tb"_s, u"a b\t7\t"_s, u"separatore"_s},
        CasoSostituzione{"CommaBecomesBlank", u',', true, u"1,5 m"_s, u"1 5 m,7,"_s, u"separatore \",\""_s},
        CasoSostituzione{"OmegaBecomesQuestionMark", u';', true, u"\u03A9hm"_s, u"?hm;7;"_s, u"U+03a9"_s},
        CasoSostituzione{"CharacterBeyondTheFirstPlaneIsOneQuestionMark", u';', true,
                         QString::fromUcs4(U"x\U0001F600y"), u"x?y;7;"_s, u"non ANSI"_s},
        CasoSostituzione{"SeparatorRefusedWithoutSubstitution", u';', false, u"a;b"_s, {}, u"contiene il separatore"_s},
        CasoSostituzione{"CharacterRefusedWithoutSubstitution", u';', false, u"\u03A9"_s, {}, u"non è nel codice ANSI"_s}),
    [](const auto &info) { return std::string(info.param.nome); });

// A substituted character counts once in a fixed-width field: the record
// keeps its length.
TEST(RecordSostituzioni, FixedWidthKeepsItsLengthAndTheFileListsTheChange)
{
    ScratchFolder cartella;
    Formato f;
    f.nome = u"F"_s;
    f.sostituisci = true;
    // Four columns for the text and a literal right behind them, which would move if the text came
    // out too long or too short.
    f.campi = {rtCampo(u"t"_s, Tipo::Testo, Forma::CampoFisso, 1, 4), rtCostante(u"|"_s, 5)};
    // Built from the path alone; the bytes expected below show that the default line end is CrLf.
    records::FileRecord file(cartella.file(u"s.txt"_s));
    // The value has four UTF-16 units but three characters. After the substitution "?ab" is three
    // long and is padded with one blank, so the bar stays on column 5.
    ASSERT_TRUE(file.aggiungi(f, {{u"t"_s, QString::fromUcs4(U"\U0001F600ab")}}, u"pezza 9"_s));
    ASSERT_TRUE(file.salva()) << file.errore().toStdString();
    EXPECT_EQ(cartella.read(u"s.txt"_s), QByteArray("?ab |\r\n"));
    // The file gathers the changes of its records and puts the piece in front, as it does for the
    // refused ones.
    ASSERT_EQ(file.sostituzioni().size(), 1);
    EXPECT_TRUE(file.sostituzioni()[0].startsWith(u"pezza 9: "_s)) << file.sostituzioni()[0].toStdString();
}

// Where the separator is looked for in values: every field of a delimited
// record when substituting (the open last one too), the values of a
// fixed-width record parted by literal separators (the literals stand), and
// always before the value is fitted, so that the blank is trimmed or cut
// like a typed one.
struct CasoSeparatoreNelValore {
    // Unlike the earlier cases, each one brings its own format, because the place of the separator
    // is what varies here.
    const char *nome;
    Formato formato;
    QString valore;   // the value of the field "nota"
    QString atteso;   // the record, empty when refused
    QString avviso;   // part of the listed change (or of the refusal); empty when none
};

// separatore makes a delimited record. letterale is for a fixed-width one whose literals act as
// separators: it tells componi which character the values may not contain. With neither, a
// fixed-width record accepts the character.
Formato rtParti(std::optional<QChar> separatore, std::optional<QChar> letterale, bool sostituisci, bool fisso,
                bool ultimoChiuso = true)
{
    Formato f;
    f.nome = u"R"_s;
    f.separatore = separatore;
    f.separatoreLetterale = letterale;
    f.sostituisci = sostituisci;
    // Eight columns: the number in 1, a semicolon in 2, the note in 3-7 and a semicolon in 8. The
    // literals stay as they are; the check concerns the values between them.
    if (fisso) {
        Campo nota = rtCampo(u"nota"_s, Tipo::Testo, Forma::CampoFisso, 3, 5);
        nota.taglia = true;
        f.campi = {rtCampo(u"n"_s, Tipo::Numero, Forma::ZeriSinistra, 1, 1), rtCostante(u";"_s, 2), nota,
                   rtCostante(u";"_s, 8)};
        return f;
    }
    Campo nota = rtCampo(u"nota"_s, Tipo::Testo, Forma::Libera, 0, 0);
    // An open last field behaves differently by mode: with substitution its separators are
    // replaced too, without it they stay in the text.
    nota.chiusoDaSeparatore = ultimoChiuso;
    f.campi = {rtCampo(u"n"_s, Tipo::Numero, Forma::Libera, 0, 0), nota};
    return f;
}

class RecordSeparatoreNelValore : public testing::TestWithParam<CasoSeparatoreNelValore> {};

// Three outcomes are told apart by two strings: an empty atteso means refused, an empty avviso
// means written without a change, and both filled means written with one change listed.
TEST_P(RecordSeparatoreNelValore, SubstitutesRefusesOrLeavesIt)
{
    const CasoSeparatoreNelValore &c = GetParam();
    const records::Riga r = records::componi(c.formato, {{u"n"_s, 7}, {u"nota"_s, c.valore}});
    if (c.atteso.isEmpty()) {
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.errore.contains(u"campo nota"_s)) << r.errore.toStdString();
        EXPECT_TRUE(r.errore.contains(c.avviso)) << r.errore.toStdString();
        return;
    }
    ASSERT_TRUE(r.ok()) << r.errore.toStdString();
    EXPECT_EQ(r.testo, c.atteso);
    // Here the list has to be empty: a value that was left alone must not be reported as changed.
    if (c.avviso.isEmpty()) {
        EXPECT_TRUE(r.avvisi.isEmpty()) << r.avvisi.join(u'\n').toStdString();
        return;
    }
    ASSERT_EQ(r.avvisi.size(), 1) << r.avvisi.join(u'\n').toStdString();
    EXPECT_TRUE(r.avvisi[0].contains(u"campo nota"_s)) << r.avvisi[0].toStdString();
    EXPECT_TRUE(r.avvisi[0].contains(c.avviso)) << r.avvisi[0].toStdString();
}

// ";ab" shows the order of the steps: the semicolon becomes a blank first, then the text is
// trimmed to "ab" and padded to five. Trimming first would leave the blank in front. With a tab as
// separator the semicolon in "b;c" is an ordinary character and stays. The plain fixed record
// keeps "a;b" even with substitution on, as nothing declares the semicolon a separator.
INSTANTIATE_TEST_SUITE_P(
    Casi, RecordSeparatoreNelValore,
    testing::Values(
        CasoSeparatoreNelValore{"OpenLastFieldIsSubstituted", rtParti(u';', {}, true, false, false), u"a;b"_s,
                                u"7;a b"_s, u"separatore \";\" in \"a;b\" scritto come spazio"_s},
        CasoSeparatoreNelValore{"OpenLastFieldWithTabIsSubstituted", rtParti(u'\t', {}, true, false, false),
                                u"a\tb;c"_s, u"7\ta b;c"_s, u"separatore \"\t\" in \"a\tb;c\""_s},
        CasoSeparatoreNelValore{"OpenLastFieldKeepsTheRestWithoutSubstitution", rtParti(u';', {}, false, false, false),
                                u"a;b"_s, u"7;a;b"_s, {}},
        CasoSeparatoreNelValore{"FixedWithLiteralsIsSubstituted", rtParti({}, u';', true, true), u"ab;c"_s,
                                u"7;ab c ;"_s, u"separatore \";\""_s},
        CasoSeparatoreNelValore{"FixedWithLiteralsSubstitutedBeforeTrimming", rtParti({}, u';', true, true),
                                u";ab"_s, u"7;ab   ;"_s, u"separatore \";\""_s},
        CasoSeparatoreNelValore{"FixedWithLiteralsIsRefusedWithoutSubstitution", rtParti({}, u';', false, true),
                                u"ab;c"_s, {}, u"contiene il separatore \";\""_s},
        CasoSeparatoreNelValore{"FixedWithLiteralsWithoutSeparatorInValues", rtParti({}, u';', true, true), u"abc"_s,
                                u"7;abc  ;"_s, {}},
        CasoSeparatoreNelValore{"PlainFixedRecordLeavesTheCharacter", rtParti({}, {}, true, true), u"a;b"_s,
                                u"7;a;b  ;"_s, {}}),
    [](const auto &info) { return std::string(info.param.nome); });

// Line ends and code page of whole files, and the values that may not be
// written: one digit too many or a negative in each number kind leaves no
// file and an anomaly naming the piece and the field.
struct CasoFileFisso {
    // The values again replace entries of a base record, this time for the second of two records
    // in a file.
    const char *nome;
    records::FineRiga fine;
    records::Valori valori;
    QByteArray atteso;   // the file; empty when refused
    QString campo;       // the field the anomaly names
};

class RecordFileFisso : public testing::TestWithParam<CasoFileFisso> {};

Formato rtNumeri()
{
    // Sixteen columns: text 1-3, whole number 4-6, amount with leading zeros 7-10, amount in the
    // Migliaia form 11-16.
    Formato f;
    f.nome = u"N"_s;
    Campo migliaia = rtCampo(u"mig"_s, Tipo::Importo, Forma::Migliaia, 11, 6);
    f.campi = {rtCampo(u"t"_s, Tipo::Testo, Forma::CampoFisso, 1, 3),
               rtCampo(u"int"_s, Tipo::Numero, Forma::ZeriSinistra, 4, 3),
               rtCampo(u"val"_s, Tipo::Importo, Forma::ZeriSinistraValuta, 7, 4), migliaia};
    return f;
}

// Writes two records, the plain base and the base with the changes of the case, then compares the
// whole file or checks that none was made.
TEST_P(RecordFileFisso, WritesTheProfileOrNothing)
{
    const CasoFileFisso &c = GetParam();
    ScratchFolder cartella;
    records::FileRecord file(cartella.file(u"f.txt"_s), c.fine);
    // Gives è, 007, 0012 and 1,00 with two blanks in front. The è also checks the code page, as it
    // must take one byte, E8, or the columns behind it would shift.
    const records::Valori base = {{u"t"_s, u"è"_s}, {u"int"_s, 7}, {u"val"_s, Amount(12)}, {u"mig"_s, Amount(1)}};
    records::Valori v = base;
    for (auto it = c.valori.cbegin(); it != c.valori.cend(); ++it)
        v.insert(it.key(), it.value());
    // The first record is valid, so in a refused case the one anomaly must belong to piece 2. The
    // outcome is judged from salva and the list, not from the results of these two calls.
    file.aggiungi(rtNumeri(), base, u"pezza 1"_s);
    file.aggiungi(rtNumeri(), v, u"pezza 2"_s);
    const bool salvato = file.salva();
    if (c.atteso.isEmpty()) {
        EXPECT_FALSE(salvato);
        ASSERT_EQ(file.anomalie().size(), 1);
        EXPECT_TRUE(file.anomalie()[0].startsWith(u"pezza 2: "_s)) << file.anomalie()[0].toStdString();
        EXPECT_TRUE(file.anomalie()[0].contains(u"campo "_s + c.campo)) << file.anomalie()[0].toStdString();
        // The valid first record must not reach the disk alone.
        EXPECT_FALSE(QFile::exists(cartella.file(u"f.txt"_s)));
        return;
    }
    ASSERT_TRUE(salvato) << file.errore().toStdString();
    EXPECT_EQ(cartella.read(u"f.txt"_s), c.atteso);
}

// The limits by field: 999 fits three columns and 1000 does not; 10000 has five digits for four
// columns; 1000 in the Migliaia form is 1.000,00, eight characters for six, so 999,99 is the
// largest that fits. fromRaw(15000) is 1.5 and fills four columns as 01.5. In "NoLineEnd" the
// second record begins right after the last digit of the first.
INSTANTIATE_TEST_SUITE_P(
    Casi, RecordFileFisso,
    testing::Values(
        CasoFileFisso{"CrLf", records::FineRiga::CrLf, {},
                      QByteArray("\xe8  0070012  1,00\r\n\xe8  0070012  1,00\r\n"), {}},
        CasoFileFisso{"CrCrLf", records::FineRiga::CrCrLf, {{u"int"_s, 999}},
                      QByteArray("\xe8  0070012  1,00\r\r\n\xe8  9990012  1,00\r\r\n"), {}},
        CasoFileFisso{"NoLineEnd", records::FineRiga::Nessuna, {{u"val"_s, Amount::fromRaw(15000)}},
                      QByteArray("\xe8  0070012  1,00\xe8  00701.5  1,00"), {}},
        CasoFileFisso{"WholeOneDigitTooWide", records::FineRiga::CrLf, {{u"int"_s, 1000}}, {}, u"int"_s},
        CasoFileFisso{"WholeNegative", records::FineRiga::CrLf, {{u"int"_s, -1}}, {}, u"int"_s},
        CasoFileFisso{"NumberOneDigitTooWide", records::FineRiga::CrLf, {{u"val"_s, Amount(10000)}}, {}, u"val"_s},
        CasoFileFisso{"NumberNegative", records::FineRiga::CrLf, {{u"val"_s, Amount(-1)}}, {}, u"val"_s},
        CasoFileFisso{"ThousandsOneDigitTooWide", records::FineRiga::CrLf, {{u"mig"_s, Amount(1000)}}, {}, u"mig"_s}),
    [](const auto &info) { return std::string(info.param.nome); });

} // namespace
} // namespace tz::test
