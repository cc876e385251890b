// The small reports of issued delivery notes: the per-carrier list with its
// totals (each note counted once), the note's content by colour and dye bath
// with its two heading forms, and the invoice summary's title.
#include "reports/shipping/listebolle.h"

#include "core/formregistry.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"

#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::shipping;
using namespace Qt::StringLiterals;

// Values are matched to columns by position, so each row must follow the order of colonne. The
// rows come in by value: a caller may move its own or pass a constant table, which is then copied.
std::unique_ptr<RowSource> listeRighe(const QStringList &colonne, std::vector<std::vector<DbValue>> righe)
{
    return memoryRows(colonne, std::move(righe));
}

TEST(DdtListe, CarrierListCountsEachNoteOnce)
{
    // NOTA joins number and year and tells notes apart where NUMERO cannot: 3/2024 and 3/2025
    // share the number 3 and the carrier.
    const QStringList col{u"VETTORE"_s, u"NUMERO"_s, u"NOTA"_s,  u"ARTICOLO"_s, u"DATA"_s,
                          u"COLLI"_s,   u"DATAC"_s,  u"METRI"_s, u"CLIENTE"_s};
    // Note 3 of SDA in two years of the period: two notes, each with its
    // parcels and metres.
    std::vector<std::vector<DbValue>> r = {
        {u"BRT"_s, u"1"_s, u"1/2025"_s, u"A"_s, QDate(2025, 3, 1), u"3"_s, u"01/03/2025"_s, Amount(100), u"ROSSI"_s},
        {u"BRT"_s, u"1"_s, u"1/2025"_s, u"B"_s, QDate(2025, 3, 1), u"3"_s, u"01/03/2025"_s, Amount(50), u"ROSSI"_s},
        {u"BRT"_s, u"2"_s, u"2/2025"_s, u"A"_s, QDate(2025, 3, 2), u""_s, u""_s, Amount(20), u"BIANCHI"_s},
        {u"SDA"_s, u"3"_s, u"3/2024"_s, u"C"_s, QDate(2024, 3, 4), u"2"_s, u""_s, Amount(7), u"NERI"_s},
        {u"SDA"_s, u"3"_s, u"3/2025"_s, u"C"_s, QDate(2025, 3, 4), u"4"_s, u""_s, Amount(1000), u"VERDI"_s},
    };
    // Note 1 has two article rows that both carry its 3 parcels. Metres add up per row, 100 + 50 =
    // 150, but parcels count once per note: 3 + 0 + 2 + 4 = 9, with the blank of note 2 adding
    // nothing. All metres give 150 + 20 + 7 + 1000 = 1177.
    ActEleDDTvt l;
    const RunResult rr = l.run(listeRighe(col, std::move(r)));
    ASSERT_TRUE(rr.ok) << rr.error.toStdString();
    EXPECT_EQ(texts(l.document(), u"fldVettore"_s), (QStringList{u"BRT"_s, u"SDA"_s}));
    // Number 3 is expected twice in a row, which fails if the list groups by NUMERO alone.
    EXPECT_EQ(texts(l.document(), u"fldNumero"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"3"_s}));
    EXPECT_EQ(texts(l.document(), u"fldCliente"_s), (QStringList{u"ROSSI"_s, u"BIANCHI"_s, u"NERI"_s, u"VERDI"_s}));
    EXPECT_EQ(texts(l.document(), u"fldMetri"_s), (QStringList{u"150,00"_s, u"20,00"_s, u"7,00"_s, u"1.000,00"_s}));
    // The totals are read from the layout after the run, and the two printed fields below must
    // agree with them.
    EXPECT_EQ(l.totaleColli(), 9);
    EXPECT_EQ(l.totaleMetri(), Amount(1177));
    EXPECT_EQ(texts(l.document(), u"fldTotMetri"_s), QStringList{u"1.177,00"_s});
    EXPECT_EQ(texts(l.document(), u"fldTotColli"_s), QStringList{u"9"_s});
}

// Figures no note holds print none, not 0 as if measured or counted: a
// note whose pieces have no metres, the metres total where no note has
// any, the parcels total where no note has its parcels.
TEST(DdtListe, CarrierListPrintsNoFigureNoNoteHolds)
{
    const QStringList vt{u"VETTORE"_s, u"NUMERO"_s, u"NOTA"_s,  u"ARTICOLO"_s, u"DATA"_s,
                         u"COLLI"_s,   u"DATAC"_s,  u"METRI"_s, u"CLIENTE"_s};
    // Each call makes a one-row note of the same carrier and customer, so the cases differ just in
    // metres and parcels. Parcels default to 3, and a null DbValue stands for a figure the note
    // does not hold.
    const auto nota = [](const char *numero, const DbValue &metri, const DbValue &colli = u"3"_s) {
        const QString n = QString::fromLatin1(numero);
        return std::vector<DbValue>{u"BRT"_s, n, n + u"/2025"_s, u"A"_s, QDate(2025, 3, 1), colli, u""_s, metri,
                                    u"ROSSI"_s};
    };
    // Skipped figures do not spoil the totals: two notes of 3 parcels still give 6 when one has no
    // metres, and 100 + 5 = 105 metres stand when one has no parcels. In the last case one note
    // has null parcels and the other a blank text, and both count as absent.
    const struct {
        const char *caso;
        std::vector<std::vector<DbValue>> righe;
        QStringList metri, totale, colli;
    } vettori[] = {
        // An empty figure draws nothing.
        {"a note without metres beside one with", {nota("1", Amount(100)), nota("2", DbValue())}, {u"100,00"_s},
         {u"100,00"_s}, {u"6"_s}},
        {"no note with metres", {nota("2", DbValue())}, {}, {}, {u"3"_s}},
        {"a note without parcels beside one with", {nota("1", Amount(100)), nota("2", Amount(5), DbValue())},
         {u"100,00"_s, u"5,00"_s}, {u"105,00"_s}, {u"3"_s}},
        {"no note with parcels", {nota("1", Amount(100), DbValue()), nota("2", Amount(5), u""_s)},
         {u"100,00"_s, u"5,00"_s}, {u"105,00"_s}, {}},
    };
    for (const auto &c : vettori) {
        SCOPED_TRACE(c.caso);
        // A new layout for each case keeps the totals of one from reaching the next.
        ActEleDDTvt l;
        const RunResult rr = l.run(listeRighe(vt, c.righe));
        ASSERT_TRUE(rr.ok) << rr.error.toStdString();
        EXPECT_EQ(texts(l.document(), u"fldMetri"_s), c.metri);
        EXPECT_EQ(texts(l.document(), u"fldTotMetri"_s), c.totale);
        EXPECT_EQ(texts(l.document(), u"fldTotColli"_s), c.colli);
    }
}

// Metres no piece holds print none, not 0,00 as if measured: a dye bath or
// a colour whose pieces have no metres.
TEST(DdtListe, NoteContentPrintsNoMetresNoPieceHolds)
{
    const QStringList dt{u"KQ04_N_BOLLA"_s, u"KQ04_ANNO_B"_s, u"KQ01_ARTICOLO"_s, u"KQ01_DISEGNO"_s,
                         u"KQ01_COLORE"_s,  u"Bagno"_s,       u"KQ02_BAGNO"_s,    u"KQ02_MT_LORDI"_s,
                         u"KQ02_NUM_PEZZA"_s};
    // One row is one piece. Note, article, design and colour are fixed, so the pieces form a
    // single colour group that is split by dye bath alone; the bath is written to both of its
    // columns.
    const auto pezza = [](const char *bagno, const DbValue &metri, int numero) {
        const QString b = QString::fromLatin1(bagno);
        return std::vector<DbValue>{u"15"_s, u"2025"_s, u"ART"_s, u"D"_s, u"C"_s, b, b, metri, numero};
    };
    // With B1 empty and B2 at 5, one bath figure is printed and the colour total is 5,00. With B1
    // alone, neither the bath nor the colour prints a figure.
    const struct {
        const char *caso;
        std::vector<std::vector<DbValue>> righe;
        QStringList bagni, colore;
    } dettagli[] = {
        // An empty figure draws nothing.
        {"a dye bath without metres", {pezza("B1", DbValue(), 1), pezza("B2", Amount(5), 2)}, {u"5,00"_s},
         {u"5,00"_s}},
        {"a colour without metres", {pezza("B1", DbValue(), 1)}, {}, {}},
    };
    for (const auto &c : dettagli) {
        SCOPED_TRACE(c.caso);
        ActDDTDT l(false);
        const RunResult rr = l.run(listeRighe(dt, c.righe));
        ASSERT_TRUE(rr.ok) << rr.error.toStdString();
        EXPECT_EQ(texts(l.document(), u"fldMetri4"_s), c.bagni);
        EXPECT_EQ(texts(l.document(), u"fldMetri3"_s), c.colore);
    }
}

TEST(DdtListe, NoteContentByColourAndDyeBath)
{
    const QStringList col{u"KQ04_N_BOLLA"_s, u"KQ04_ANNO_B"_s, u"KQ01_ARTICOLO"_s, u"KQ01_DISEGNO"_s,
                          u"KQ01_COLORE"_s,  u"Bagno"_s,       u"KQ02_BAGNO"_s,    u"KQ02_MT_LORDI"_s,
                          u"KQ02_NUM_PEZZA"_s};
    // Running a layout takes ownership of its row source, so the rows are built afresh for each
    // heading form.
    const auto righe = [&] {
        return listeRighe(col, {{u"15"_s, u"2025"_s, u"ART"_s, u"D"_s, u"C"_s, u"B1"_s, u"B1"_s, Amount(10), 1},
                                {u"15"_s, u"2025"_s, u"ART"_s, u"D"_s, u"C"_s, u"B1"_s, u"B1"_s, Amount(20), 2},
                                {u"15"_s, u"2025"_s, u"ART"_s, u"D"_s, u"C"_s, u"B2"_s, u"B2"_s, Amount(5), 3}});
    };
    // The groups must come out the same under both headings: B1 has 10 + 20 = 30 metres in 2
    // pieces, B2 has 5 in 1, and the colour has 35 in 3.
    for (const bool intestazione : {false, true}) {
        SCOPED_TRACE(intestazione);
        ActDDTDT l(intestazione);
        const RunResult rr = l.run(righe());
        ASSERT_TRUE(rr.ok) << rr.error.toStdString();
        EXPECT_EQ(texts(l.document(), u"fldLotto"_s), (QStringList{u"B1"_s, u"B2"_s}));
        EXPECT_EQ(texts(l.document(), u"fldMetri4"_s), (QStringList{u"30,00"_s, u"5,00"_s}));
        EXPECT_EQ(texts(l.document(), u"fldPezze4"_s), (QStringList{u"2"_s, u"1"_s}));
        EXPECT_EQ(texts(l.document(), u"fldMetri3"_s), QStringList{u"35,00"_s});
        EXPECT_EQ(texts(l.document(), u"fldPezze3"_s), QStringList{u"3"_s});
        // The two forms exclude each other: false prints the full title in lblTitolo and leaves
        // fldDDT empty, true prints the bare number in fldDDT and no title.
        EXPECT_EQ(texts(l.document(), u"lblTitolo"_s),
                  intestazione ? QStringList() : QStringList{u"Dettaglio DDT 15/2025"_s});
        EXPECT_EQ(texts(l.document(), u"fldDDT"_s), intestazione ? QStringList{u"15"_s} : QStringList());
    }
}

TEST(DdtListe, InvoiceSummaryLayoutAndRegistration)
{
    ActRieBolla l;
    // The title is set before the run because the run lays out the document. The blanks around " 7
    // " and "2025 " must be gone in the result, "7/2025".
    l.setText(u"lblIntesta"_s, titoloDettaglioDdt(u" 7 "_s, u"2025 "_s));
    // One row has no invoice number and the other has 77; both must still print their quantity.
    const RunResult rr = l.run(listeRighe({u"KQ01_ARTICOLO"_s, u"qta"_s, u"KQ02_FATNUM"_s},
                                          {{u"ART1"_s, Amount(170), DbValue()}, {u"ART2"_s, Amount(30), 77}}));
    ASSERT_TRUE(rr.ok) << rr.error.toStdString();
    EXPECT_EQ(texts(l.document(), u"lblIntesta"_s), QStringList{u"Dettaglio DDT 7/2025"_s});
    EXPECT_EQ(texts(l.document(), u"Field6"_s), (QStringList{u"170,00"_s, u"30,00"_s}));
    // Query jobs and layout classes are looked up under different names, such as DDTDT and
    // actDDTDT, so both lists are checked after registration. A name missing from either would
    // break the step that asks for it.
    registerListeBolle();
    for (const char16_t *job : {u"ActRieBolla", u"DDTDT", u"DDTVT"})
        EXPECT_TRUE(FormRegistry::instance().hasQueryJob(QString::fromUtf16(job)));
    for (const char16_t *cls : {u"ActRieBolla", u"actDDTDT", u"acteleDDTvt"})
        EXPECT_TRUE(FormRegistry::instance().createLayout(QString::fromUtf16(cls)) != nullptr);
}

} // namespace
