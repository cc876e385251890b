/*
 * Pins down how numbered fields, their columns and the two rows behind them, work order and piece,
 * stay in step, with no database involved. Static lookups are held against fixed tables of
 * indices, while a fresh object per test takes rows as name and value pairs. Text set through a
 * number or a column name must come back through the other road, through fields sharing the column
 * and in the row handed out. Listeners assigned before a write record which fields or rows were
 * told of it.
 */
#include "station/campitarno.h"

#include <QSet>
#include <gtest/gtest.h>

namespace tz {
namespace {

TEST(CampiTarno, BindingsAreDeclaredOncePerIndex)
{
    // One set spans both origins, so an index listed twice under one origin fails just as one
    // listed under both does.
    QSet<int> visti;
    for (OrigineCampo o : {OrigineCampo::Dispo, OrigineCampo::Pezza})
        for (int i : CampiTarno::campiLegati(o)) {
            EXPECT_FALSE(visti.contains(i)) << "field " << i << " bound twice";
            visti.insert(i);
            EXPECT_TRUE(CampiTarno::indiceValido(i));
            EXPECT_EQ(CampiTarno::origine(i), o);
        }

    // Names come back as declared, hence the lower-case "KQ02_rp4". An index out of range, such as
    // 928 or -1, answers like an unbound field: no origin and an empty column.
    const struct {
        int indice;
        OrigineCampo origine;
        const char *colonna;
    } casi[] = {
        {0, OrigineCampo::Nessuna, ""},          {1, OrigineCampo::Dispo, "KQ01_CLIENTE"},
        {22, OrigineCampo::Dispo, "KQ01_MT_CARICO"}, {10, OrigineCampo::Pezza, "KQ02_COD_PROG"},
        {97, OrigineCampo::Pezza, "KQ02_rp4"},   {329, OrigineCampo::Pezza, "KQ02_STF9"},
        {350, OrigineCampo::Pezza, "KQ02_NUMDIFK"}, {927, OrigineCampo::Pezza, "KQ02_CASSA"},
        {42, OrigineCampo::Nessuna, ""},         {164, OrigineCampo::Nessuna, ""},
        {928, OrigineCampo::Nessuna, ""},        {-1, OrigineCampo::Nessuna, ""},
    };
    for (const auto &c : casi) {
        EXPECT_EQ(CampiTarno::origine(c.indice), c.origine) << c.indice;
        EXPECT_EQ(CampiTarno::colonna(c.indice), QString::fromLatin1(c.colonna)) << c.indice;
    }
}

TEST(CampiTarno, FieldsOfOneColumnShowTheSameValue)
{
    // Each pair shares a column: 11 and 76 both show KQ02_MT_LORDI. Setting 11 to "12,5" must show
    // in 76 and report both numbers, or a box on screen would keep the old text. The second write
    // goes the other way, so neither field is the master.
    const std::pair<int, int> coppie[] = {{11, 76}, {36, 55}, {45, 8}, {1, 47}, {94, 901}, {93, 927}, {29, 54}};
    for (const auto &[a, b] : coppie) {
        CampiTarno c;
        QList<int> cambiati;
        c.cambiato = [&](int i) { cambiati.append(i); };
        ASSERT_TRUE(c.imposta(a, QStringLiteral("12,5")));
        EXPECT_EQ(c.testo(b), u"12,5") << a << " -> " << b;
        EXPECT_TRUE(cambiati.contains(a) && cambiati.contains(b)) << a << " / " << b;
        c.imposta(b, QStringLiteral("7"));
        EXPECT_EQ(c.testo(a), u"7") << b << " -> " << a;
    }
}

TEST(CampiTarno, RowsLoadIntoTheirFieldsAndTypedValuesGoBack)
{
    CampiTarno c;
    // Set before the load, so the check on field 0 below has a text that a load could wrongly
    // erase.
    c.imposta(0, QStringLiteral("D100"));
    // The lower-case name must still find its column, the blanks around ROSSI are trimmed, and the
    // amount 1260 shows as plain digits.
    c.caricaRiga(OrigineCampo::Dispo, {{QStringLiteral("kq01_cliente"), DbValue(QStringLiteral(" ROSSI "))},
                                       {QStringLiteral("KQ01_MT_CARICO"), DbValue(Amount(1260))},
                                       {QStringLiteral("KQ01_NOTE"), DbValue()}});
    EXPECT_EQ(c.testo(1), u"ROSSI");
    EXPECT_EQ(c.testo(47), u"ROSSI");
    EXPECT_EQ(c.testo(22), u"1260");
    EXPECT_EQ(c.testo(112), u"");   // Null
    EXPECT_EQ(c.testo(4), u"");     // not in the row
    EXPECT_EQ(c.testo(0), u"D100"); // unbound fields are not the row's

    c.caricaRiga(OrigineCampo::Pezza, {{QStringLiteral("KQ02_RP4"), DbValue(QStringLiteral("x"))}});
    EXPECT_EQ(c.testo(97), u"x"); // declared "KQ02_rp4": names match whatever their case
    c.imposta(21, QStringLiteral("commento"));
    EXPECT_EQ(c.riga(OrigineCampo::Pezza).value(QStringLiteral("KQ02_COMMENTO")), u"commento");
    // The piece's comment goes into the piece row alone; asked of the work-order row, the column
    // gives null.
    EXPECT_TRUE(c.riga(OrigineCampo::Dispo).value(QStringLiteral("KQ02_COMMENTO")).isNull());

    // A new work-order row replaces the old one whole.
    c.caricaRiga(OrigineCampo::Dispo, {{QStringLiteral("KQ01_ARTICOLO"), DbValue(QStringLiteral("ART"))}});
    // Field 1 held ROSSI from the first load. Merging the rows instead of replacing them would
    // leave that customer beside the new article.
    EXPECT_EQ(c.testo(1), u"");
    EXPECT_EQ(c.testo(78), u"ART");
}

// What SQLite keeps of a number written into a text column ("4.0" for 4)
// shows as PostgreSQL keeps it in a measure; a code stays as stored.
TEST(CampiTarno, AWholeRealTextInAMeasureColumnLoadsWithoutItsDecimal)
{
    // A decimal is dropped only when it is a point and a zero after at least one digit: "-12.0"
    // becomes "-12", while "1.5", "4,0" and ".0" stay. The last two columns hold codes, where
    // "12.0" is not the same as "12".
    const struct {
        const char *colonna;
        const char *salvato;
        const char *mostrato;
    } casi[] = {
        {"KQ02_STF1", "4.0", "4"},       {"kq02_stf10", "-12.0", "-12"},  {"KQ02_ALTEZZA_P", "145.0", "145"},
        {"KQ02_alttotril", "150.0", "150"}, {"KQ02_STF2", "1.5", "1.5"},  {"KQ02_STF3", "4,0", "4,0"},
        {"KQ02_STF4", ".0", ".0"},       {"KQ02_NUMPEZCLI", "12.0", "12.0"}, {"KQ02_RP1", "7.0", "7.0"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.colonna);
        CampiTarno campi;
        campi.caricaRiga(OrigineCampo::Pezza,
                         {{QString::fromLatin1(c.colonna), DbValue(QString::fromLatin1(c.salvato))}});
        // Asked for in upper case even when loaded as "kq02_stf10": the row handed out keys its
        // columns that way.
        EXPECT_EQ(campi.riga(OrigineCampo::Pezza).value(QString::fromLatin1(c.colonna).toUpper()),
                  QString::fromLatin1(c.mostrato));
    }
    // The same column given a real number instead of text must read the same, here through its
    // field, 211.
    CampiTarno campi;
    campi.caricaRiga(OrigineCampo::Pezza, {{QStringLiteral("KQ02_STF1"), DbValue(4.0)}});
    EXPECT_EQ(campi.testo(211), QStringLiteral("4"));
}

TEST(CampiTarno, ColumnsWithoutANumberAreBoundByName)
{
    CampiTarno c;
    QList<OrigineCampo> righe;
    QList<int> cambiati;
    c.rigaCambiata = [&](OrigineCampo o) { righe.append(o); };
    c.cambiato = [&](int i) { cambiati.append(i); };
    c.caricaRiga(OrigineCampo::Pezza, {{QStringLiteral("KQ02_TEST1"), DbValue(QStringLiteral("JQC"))}});
    // One load gives one notice for the row, which the count of two after the write by name relies
    // on.
    EXPECT_EQ(righe, QList<OrigineCampo>{OrigineCampo::Pezza});
    EXPECT_EQ(c.testoColonna(OrigineCampo::Pezza, QStringLiteral("kq02_test1")), u"JQC");

    // Written by name: into the row the save reads, the boxes told.
    c.impostaColonna(OrigineCampo::Pezza, QStringLiteral("KQ02_TEST1"), QStringLiteral("LI"));
    EXPECT_EQ(c.riga(OrigineCampo::Pezza).value(QStringLiteral("KQ02_TEST1")), u"LI");
    EXPECT_EQ(righe.size(), 2);
    // A column some numbered fields show: they show it too.
    cambiati.clear();
    c.impostaColonna(OrigineCampo::Pezza, QStringLiteral("KQ02_MT_LORDI"), QStringLiteral("12,5"));
    EXPECT_EQ(c.testo(11), u"12,5");
    EXPECT_EQ(c.testo(76), u"12,5");
    EXPECT_TRUE(cambiati.contains(11) && cambiati.contains(76));
    // The same text again tells nobody.
    righe.clear();
    c.impostaColonna(OrigineCampo::Pezza, QStringLiteral("KQ02_TEST1"), QStringLiteral("LI"));
    EXPECT_TRUE(righe.isEmpty());

    // The list was emptied above and the repeated write added nothing, so a piece entry found now
    // comes from the clearing.
    c.svuotaTutto();
    EXPECT_TRUE(righe.contains(OrigineCampo::Pezza));
    EXPECT_EQ(c.testoColonna(OrigineCampo::Pezza, QStringLiteral("KQ02_TEST1")), u"");
}

TEST(CampiTarno, UnfilledAndOutOfRangeFieldsReadEmpty)
{
    CampiTarno c;
    for (int i : {75, 117, 123, 150, 161, 919, 922, 925})
        EXPECT_EQ(c.testo(i), u"") << i;
    // 928 is one past 927, the last field. A refused write returns false and leaves nothing behind
    // to read.
    EXPECT_FALSE(c.imposta(928, QStringLiteral("x")));
    EXPECT_FALSE(c.imposta(-1, QStringLiteral("x")));
    EXPECT_EQ(c.testo(928), u"");
    EXPECT_TRUE(c.imposta(919, QStringLiteral("lab")));
    EXPECT_EQ(c.testo(919), u"lab");
    c.svuotaTutto();
    EXPECT_EQ(c.testo(919), u"");
}

TEST(CampiTarno, TypingLimits)
{
    // Field 24 stops at 30, the length its refusal message in campiRifiutati names. A limit of 0
    // does not mean that no text fits: field 0 has it and still holds "D100" in the row test.
    const std::pair<int, int> casi[] = {
        {21, 250}, {24, 30}, {28, 0}, {59, 0}, {93, 4}, {94, 50}, {97, 50}, {223, 50}, {901, 50}, {903, 50},
        {927, 50}, {130, 30}, {178, 30}, {188, 30}, {211, 30}, {218, 30}, {219, 0}, {220, 30}, {222, 30},
        {329, 30}, {1, 0}, {0, 0}, {904, 0},
    };
    for (const auto &[i, n] : casi)
        EXPECT_EQ(CampiTarno::limite(i), n) << i;
}

TEST(CampiTarno, ExistingFieldsCaptionsAndPieceData)
{
    // The total catches a field added or dropped anywhere in the table, including numbers the
    // samples below do not name.
    EXPECT_EQ(CampiTarno::esistenti(0, CampiTarno::IndiceMassimo).size(), 266);
    // Both ends of the range count, so 0 and 350 must be in the list.
    const QList<int> fino350 = CampiTarno::esistenti(0, 350);
    for (int i : {124, 125, 127, 131, 151, 156, 165, 171, 175, 176, 183, 224, 228, 241, 300, 306, 339})
        EXPECT_FALSE(fino350.contains(i)) << i;
    for (int i : {0, 123, 126, 219, 240, 301, 305, 329, 338, 350})
        EXPECT_TRUE(fino350.contains(i)) << i;
    // Numbering has gaps: 926 does not exist although 925 and 927 do, so a number within range is
    // not yet a field.
    for (int i : {351, 700, 711, 900, 926, 928, -1})
        EXPECT_FALSE(CampiTarno::esiste(i)) << i;
    for (int i : {701, 710, 901, 925, 927})
        EXPECT_TRUE(CampiTarno::esiste(i)) << i;

    const std::pair<int, const char *> didascalie[] = {
        {0, "Dispo"}, {35, "Kg"}, {24, "Num.Pezza Cli."}, {164, "Sc.Cli"}, {927, "Ubicaz."}, {305, "Pz.Tess:"},
        {75, ""}};
    for (const auto &[i, d] : didascalie)
        EXPECT_EQ(CampiTarno::didascalia(i), QString::fromUtf8(d)) << i;

    for (int i : {10, 11, 17, 21, 24, 35, 57, 93, 201, 305, 701, 927})
        EXPECT_TRUE(CampiTarno::datoPezza(i)) << i;
    // Existing is not enough to be piece data: 126 is a field, and 1 and 22 are bound to the work
    // order.
    for (int i : {0, 1, 8, 22, 40, 63, 126, 918})
        EXPECT_FALSE(CampiTarno::datoPezza(i)) << i;
}

TEST(CampiTarno, LabelTextsNeverReachTheWorkOrderRow)
{
    // 69 and 71 are label texts: the work order's weight stays its own.
    CampiTarno c;
    // Field 46 shows this column. The label texts set next must change neither the field nor the
    // row.
    c.caricaRiga(OrigineCampo::Dispo, {{QStringLiteral("KQ01_PESOMTQ"), DbValue(QStringLiteral("120"))}});
    c.imposta(69, QStringLiteral("2600001 / 01"));
    c.imposta(71, QStringLiteral("*260000101*"));
    EXPECT_EQ(c.testo(46), u"120");
    EXPECT_EQ(c.riga(OrigineCampo::Dispo).value(QStringLiteral("KQ01_PESOMTQ")), u"120");
    EXPECT_EQ(CampiTarno::origine(69), OrigineCampo::Nessuna);
}

} // namespace
} // namespace tz
