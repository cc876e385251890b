// The load of the full work-order print form: start values of the fields,
// check boxes, options and frames, from the settings and today's date.
#include "printing/predefiniti.h"

#include <gtest/gtest.h>

using namespace tz::stampe;
using namespace Qt::StringLiterals;

// With no settings at all, what the load gives depends on the date alone. From 15 March 2026 it
// derives today (15/03/2026), the first of the month (01/03/2026 in field 31), the first of the
// year (01/01/2026 in field 14) and the bare year (2026 in field 37).
TEST(PredefinitiStampe, WithoutSettingsEveryFieldHasItsStartValue)
{
    // The date is passed in rather than read from the clock, so the expected texts hold on
    // whatever day the test runs.
    const SelezioneStampa s = predefinitiStampeDispo(ImpostazioniStampe{}, QDate(2026, 3, 15));
    // Field number and expected text, in no numeric order; each row stands alone. The comparison
    // is on text, so leading zeros, the number of digits and the decimal comma all count: "0,001"
    // would not match "0.001".
    const struct {
        int campo;
        const char16_t *valore;
    } casi[] = {
        {0, u"0"}, {1, u"9999999"}, {2, u"00000000"}, {3, u"ZZZZZZZZ"}, {4, u"01/01/2000"}, {5, u"15/03/2026"},
        {21, u"0"}, {22, u"9999999999"}, {66, u"00000000"}, {93, u"000000000000"}, {92, u"999999999999"},
        {6, u"340"}, {7, u"8"}, {8, u"8"}, {9, u"10"}, {49, u"standard"}, {50, u"OK"},
        {11, u"15/03/2026"}, {12, u"15/03/2026"}, {74, u"0,0000"}, {68, u"01/01/2000"}, {67, u"15/03/2026"},
        {23, u"0"}, {24, u"999999"}, {97, u"2026"}, {82, u"2026"}, {83, u"2026"},
        {31, u"01/03/2026"}, {32, u"15/03/2026"}, {33, u"0,001"}, {34, u"0"}, {35, u"30"},
        {36, u"0"}, {37, u"2026"}, {42, u"13,00"}, {43, u"0,90"}, {40, u"2026"}, {41, u"0"}, {69, u"2026"},
        {46, u"01/01/2000"}, {47, u"15/03/2026"}, {52, u"15/03/2026"}, {53, u"15/03/2026"},
        {59, u""}, {63, u""}, {64, u"2026"}, {65, u"1"}, {14, u"01/01/2026"}, {13, u"15/03/2026"},
        {86, u"0"}, {85, u"999999"}, {87, u"2026"}, {94, u"0"}, {106, u"0"}, {88, u"2026"}, {101, u"2026"},
        {18, u""}, {76, u""}, {107, u""}, {27, u""}, {78, u""},
    };
    // The expectation does not stop the loop, so one run reports each wrong field; the number in
    // the message tells them apart.
    for (const auto &c : casi)
        EXPECT_EQ(s.campo(c.campo), QString::fromUtf16(c.valore)) << "campo " << c.campo;
    // Field numbers run from 0, so 108 fields end at 107, the highest number in the table above.
    EXPECT_EQ(s.campi.size(), 108);

    // A default QString equals an empty one, so this accepts null and empty text alike.
    EXPECT_EQ(s.testo(u"txtParamFATT0"_s), QString());
    EXPECT_EQ(s.testo(u"txtLingua"_s), u"1"_s);
    EXPECT_EQ(s.testo(u"Txtfascia1"_s), u"10"_s);
    EXPECT_EQ(s.testo(u"txtfascia2"_s), u"20"_s);
    EXPECT_EQ(s.testo(u"txtdaR"_s), u"1"_s);
    EXPECT_EQ(s.opzione(u"optStatoDispo"_s), 4);
    EXPECT_EQ(s.opzione(u"optDisegno"_s), 0);
    EXPECT_EQ(s.opzione(u"optLingua"_s), 0);
    EXPECT_EQ(s.opzione(u"optempo"_s), 1);
    EXPECT_EQ(s.opzione(u"OpCon"_s), 2);
    // This group starts at -1, not at 0 as optDisegno and optLingua do, so the two values must
    // stay distinct.
    EXPECT_EQ(s.opzione(u"optRaggAgg"_s), -1);
    for (const char16_t *c : {u"chkStScelta", u"chkStDifBon", u"chkDifett", u"chkStBagno", u"chkStNote",
                              u"chkStNoteDispo", u"chkGiacLdett", u"chkPrz"})
        EXPECT_TRUE(s.spuntata(QString::fromUtf16(c)));
    // The first three of these are ticked by settings in the last test; here they prove that the
    // start state is unticked.
    for (const char16_t *c : {u"chkNome", u"chkNonStamp", u"chkRapporto", u"chkAstScelta", u"chkNoCli", u"chkPT"})
        EXPECT_FALSE(s.spuntata(QString::fromUtf16(c)));
    EXPECT_FALSE(s.frameQvd);
    EXPECT_EQ(s.scheda, 0);
    EXPECT_EQ(s.lblRitorno, u"NO"_s);
    EXPECT_EQ(s.codice(), u"SELEZ"_s); // the prompt text names no print

    const Aspetto a = aspettoIniziale(ImpostazioniStampe{});
    // The first five names are the ones the settings of the last test bring into view; the other
    // four are checked here only.
    for (const char16_t *n : {u"frmQVD", u"optRaggAgg_9", u"optRaggAgg_10", u"CostoOra", u"frmCarto",
                              u"chkNoComme", u"chkd100", u"frmGIAAAR", u"frmSblocco"})
        EXPECT_FALSE(a.mostra(QString::fromUtf16(n))) << QString::fromUtf16(n).toStdString();
}

// The last day of the year exposes a slip of one day or one month, which would already give 2026,
// while the month start must still be 01/12/2025.
TEST(PredefinitiStampe, OnNewYearsEveTheYearStartsAreOfThatYear)
{
    const SelezioneStampa s = predefinitiStampeDispo(ImpostazioniStampe{}, QDate(2025, 12, 31));
    EXPECT_EQ(s.campo(14), u"01/01/2025"_s);
    EXPECT_EQ(s.campo(31), u"01/12/2025"_s);
    EXPECT_EQ(s.campo(5), u"31/12/2025"_s);
    EXPECT_EQ(s.campo(37), u"2025"_s);
}

// Each setting on its exact value, and the same key with another case.
TEST(PredefinitiStampe, TheSettingsTickShowAndFill)
{
    // The expected letter differs by key: telaio and CartKVZ take a small s, Qvd a capital O, the
    // other flags a capital S.
    const ImpostazioniStampe imp = ImpostazioniStampe::daTabella({
        {u"zerirad.ini/Zerirad/PLnonChiuse"_s, u"S"_s},
        {u"zerirad.ini/Varie/CodStampe"_s, u"S"_s},
        {u"zerirad.ini/Varie/DifeAlt"_s, u"S"_s},
        {u"TarnoZT.ini/Varie/MargCon"_s, u"S"_s},
        {u"TarnoZT.ini/Varie/CostoOra"_s, u"42,5000"_s},
        {u"TarnoZT.ini/Varie/DocFatturaSuGestionale"_s, u"CLS-FATIMM"_s},
        {u"zerirad.ini/StampaMOMA/Riga1"_s, u"TINTORIA SRL"_s},
        {u"zerirad.ini/StampaMOMA/Riga5"_s, u"P.IVA 0123"_s},
        {u"zerirad.ini/Zerirad/Qvd"_s, u"O"_s},
        {u"zerirad.ini/Zerirad/telaio"_s, u"s"_s},
        {u"zerirad.ini/Varie/CartKVZ"_s, u"s"_s},
    });
    const SelezioneStampa s = predefinitiStampeDispo(imp, QDate(2026, 3, 15));
    EXPECT_TRUE(s.spuntata(u"chkNonStamp"_s));
    EXPECT_TRUE(s.spuntata(u"chkNome"_s));
    EXPECT_TRUE(s.spuntata(u"chkRapporto"_s));
    EXPECT_EQ(s.campo(74), u"42,5000"_s);
    EXPECT_EQ(s.testo(u"txtParamFATT0"_s), u"CLS-FATIMM"_s);
    EXPECT_EQ(s.campo(59), u"TINTORIA SRL"_s);
    // Riga2 is not set, so its field stays empty and Riga5 still lands in field 63: the lines keep
    // their places and do not close up.
    EXPECT_EQ(s.campo(60), QString());
    EXPECT_EQ(s.campo(63), u"P.IVA 0123"_s);
    EXPECT_TRUE(s.frameQvd);
    const Aspetto a = aspettoIniziale(imp);
    for (const char16_t *n : {u"frmQVD", u"optRaggAgg_9", u"optRaggAgg_10", u"CostoOra", u"frmCarto"})
        EXPECT_TRUE(a.mostra(QString::fromUtf16(n))) << QString::fromUtf16(n).toStdString();

    // Qvd is left out of this table, so frmQVD is checked below with its key missing, not with
    // another case.
    const ImpostazioniStampe altroCaso = ImpostazioniStampe::daTabella({
        {u"zerirad.ini/Zerirad/PLnonChiuse"_s, u"s"_s},
        {u"zerirad.ini/Varie/CodStampe"_s, u"s"_s},
        {u"zerirad.ini/Varie/DifeAlt"_s, u"s"_s},
        {u"TarnoZT.ini/Varie/MargCon"_s, u"s"_s},
        {u"TarnoZT.ini/Varie/CostoOra"_s, u"42,5000"_s},
        {u"zerirad.ini/Zerirad/telaio"_s, u"S"_s},
        {u"zerirad.ini/Varie/CartKVZ"_s, u"S"_s},
    });
    const SelezioneStampa t = predefinitiStampeDispo(altroCaso, QDate(2026, 3, 15));
    EXPECT_FALSE(t.spuntata(u"chkNonStamp"_s));
    EXPECT_FALSE(t.spuntata(u"chkNome"_s));
    EXPECT_FALSE(t.spuntata(u"chkRapporto"_s));
    // CostoOra is set here too, but MargCon is not the exact "S", so the field keeps its start
    // value. Field 74 thus has three outcomes: "0,0000" without the flag, the configured text with
    // both, empty with the flag alone.
    EXPECT_EQ(t.campo(74), u"0,0000"_s);
    const Aspetto b = aspettoIniziale(altroCaso);
    for (const char16_t *n : {u"frmQVD", u"optRaggAgg_9", u"optRaggAgg_10", u"CostoOra", u"frmCarto"})
        EXPECT_FALSE(b.mostra(QString::fromUtf16(n))) << QString::fromUtf16(n).toStdString();

    // The hourly cost shown without a value of its own reads empty.
    const SelezioneStampa u = predefinitiStampeDispo(
        ImpostazioniStampe::daTabella({{u"TarnoZT.ini/Varie/MargCon"_s, u"S"_s}}), QDate(2026, 3, 15));
    EXPECT_EQ(u.campo(74), QString());
}
