// The stability packing list on the small list of the layout tests, its
// pieces carrying steam and washing stability values.
#include "reports/packinglist/actplstabi.h"
#include "reports/packinglist/actplstabib.h"
#include "reports/packinglist/actplstabin.h"
#include "reports/packinglist/registrazionepl.h"

#include "reports/packinglist/datipl.h"

#include "core/formregistry.h"
#include "core/settings.h"
#include "dbfixturepl.h"
#include "fixturestabipl.h"
#include "support/golden.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

// The registry creates a layout from its class name as plain text, so the three strings are a
// contract with whatever stores or asks for them: renaming a class without keeping its registered
// name breaks the lookup here. The captions are compared letter by letter.
TEST(PackingListStabi, RegistratiPerNomeDiClasse)
{
    // The layouts must be registered before createLayout can find them. The next test registers
    // again for itself, so either test can run alone or in any order.
    registerPackingListLayouts();
    const struct {
        const char *classe, *titolo;
    } casi[] = {{"actPLStabi", "Packing-List Stabi"},
                {"actPLStabiN", "Packing-List StabiN"},
                {"actPLStabiB", "Packing-List StabiB"}};
    // ASSERT_TRUE stops the test on an unknown name before the pointer is dereferenced; the checks
    // after it use EXPECT, so one wrong caption does not hide the others.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.classe);
        auto layout = FormRegistry::instance().createLayout(QString::fromLatin1(c.classe));
        ASSERT_TRUE(layout);
        // The notes list and the list with lots must also be an ActPLStabi, since code that
        // handles the stability lists may hold them through that type, as the database test on the
        // grades does.
        EXPECT_NE(dynamic_cast<ActPLStabi *>(layout.get()), nullptr);
        EXPECT_EQ(layout->caption, QString::fromLatin1(c.titolo));
        EXPECT_TRUE(layout->trySet(u"DataControl1"_s, u"Source"_s, u"SELECT 1"_s));
    }
}

// The names the runner's switches reach: those of the standard list but the
// allowance columns'; the notes list also carries its note field.
TEST(PackingListStabi, NomiDeiControlliDegliInterruttori)
{
    // The names are one literal cut at the blanks. Adjacent literals are joined without a
    // separator, so each piece but the last must end with a blank: without it the last name of one
    // row and the first of the next would merge into a name no control has.
    const QStringList presenti = QString::fromLatin1(
        "lbldato4 lblINT3 lbldato5 lblINT4 grpBagnoFooter txttotqti Field276 txttotqt txttotqtn lbldato6 lblINT5 "
        "mtdicpl dtot5 ptot5 TOT5 Tot7 Tot7b lbldato7 lblINT6 TotMtPKL dtot6 lbldato8 lbldato9 lblINT7 Field198 "
        "Field199 dtot7 ptot7 dtot7b ptot7b lblINT8 lblINT16 lblINT17 lblINT18 lblINT19 Field205 lbldato10 lbldato11 "
        "lbldato12 lbldato13 lbldato14 Tot8 Tot8b Tot8c Tot8d Tot8e dtot8 dtot8b dtot8c dtot8d dtot8e ptot8 ptot8b "
        "ptot8c ptot8d ptot8e Tot9 lbldato15 lbldato15s lbldato16 lblINT10 lbldato18 txtTOTQn Tot10 lblINT11 "
        "lblINT20 lblINT21 lbldato19 lbldato20 lblINT12 lblINT22 lblINT23 lbldato21 lbldato22 lblINT13 lblint13b "
        "lblint13c lblINT14 lblINT24 lblINT25 lblINT26 Field250 Field251 Field221 lbldato24 lbldato25 lbldato26 "
        "Field313 Field314 Field315 lblINT15 lbldato27 tot15 ptot15 lbltesta32 Field162 Image1 lblintesta lbldata "
        "fldDATA lbldispo KQ01_COD_NUMERO_KQ02 lbltesta Field277 lbldato14b KQ01_NOTEPL Field275 lbltesta19 "
        "Field322 Field323 Field307 lbldato23b lblpt lblscpers lblGRAVL")
                                  .split(u' ');
    // For these names trySet must answer false. The refusal is part of the contract: it shows that
    // the control does not exist on these lists, while a hidden control would still accept the
    // value.
    const QStringList assenti{u"lblINT9"_s, u"lblINT9b"_s, u"lblINT9c"_s, u"lblINT9d"_s, u"FldPerBon"_s,
                              u"lbldato17"_s};
    const struct {
        const char *classe;
        bool note;
    } casi[] = {{"actPLStabi", false}, {"actPLStabiN", true}, {"actPLStabiB", false}};
    registerPackingListLayouts();
    // The same two name lists are checked on a fresh layout of each class, so a control dropped
    // from one derived list is reported with that class's name in the trace.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.classe);
        auto layout = FormRegistry::instance().createLayout(QString::fromLatin1(c.classe));
        ASSERT_TRUE(layout);
        for (const QString &n : presenti)
            EXPECT_TRUE(layout->trySet(n, u"Visible"_s, u"True"_s)) << n.toStdString();
        for (const QString &n : assenti)
            EXPECT_FALSE(layout->trySet(n, u"Visible"_s, u"True"_s)) << n.toStdString();
        // Compared with the flag rather than expected true, so it also fails if fldNote turns up
        // on a list that should have none.
        EXPECT_EQ(layout->trySet(u"fldNote"_s, u"Visible"_s, u"True"_s), c.note);
    }
}

// Two work orders, dye lots B1 and B2 of the first and C1 of the second:
// the stability values as read, the allowance hidden at every level but in
// the net lengths.
TEST(PackingListStabi, GoldenETotaliDellaListaPiccola)
{
    // The fixture is run once and its texts are read back by control name: e.t gives the texts a
    // control printed, in document order. A control that prints nothing contributes no entry, so
    // several lists below are shorter than the number of rows or footers.
    EsecuzionePL e = esecuzioneStabiPL();
    // The bar-code setting is on here with the lower-case letter; TotaliAiMargini shows that the
    // capital one draws no bcode1 item. The whole page, drawn that way, goes into the golden text
    // at the end.
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}}, {}, pezziStabiPL());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("txtPage"), (QStringList{" 1", " 2"}));
    EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
    EXPECT_EQ(e.t("lbldato15s"), (QStringList{"-2", "-1", "0", "-2,5"}));
    EXPECT_EQ(e.t("lbldato16"), (QStringList{"1,5", "0,5", "0", "1"}));
    EXPECT_EQ(e.t("Field307"), (QStringList{"-3", "-2", "-1", "-4"}));
    EXPECT_EQ(e.t("lbldato23b"), (QStringList{"2", "1", "0", "3"}));
    // Of these names Field327 alone has to print, twice; the others must leave no text at all.
    // Keeping it in the same loop shows that the lookup itself works and that the zeros are not
    // due to a document without texts.
    for (const char *n : {"lbldato15", "Tot9", "dtot9", "ptot9", "lblINT9", "Field327"})
        EXPECT_EQ(e.t(QString::fromLatin1(n)).size(), n == std::string("Field327") ? 2 : 0) << n;
    EXPECT_EQ(prima(e.t("lblINT9s")), "STABILITA' AL VAPORE");
    EXPECT_EQ(prima(e.t("Field327")), "C\\wa");
    EXPECT_EQ(prima(e.t("lblINT13")), "STABILITA' AL LAVAGGIO");
    // Rows: declared less checked; net is checked less allowance (1,5 and
    // 0,5 on the first and third piece, 2 on the fourth).
    EXPECT_EQ(e.t("lbldato8"), (QStringList{"2", "0", "10"}));
    // The net of the third piece is there although its difference is missing above: 30 - 0,5 =
    // 29,5 needs no declared length, the difference does.
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"96,5", "50", "29,5", "188"}));
    // Defects per 100 metres checked, rounded to a whole number: 1 on 98 m gives 1,02 and prints
    // 1, 2 on 50 m gives 4, 3 on 30 m gives 10, 2 on 190 m gives 1,05 and prints 1.
    EXPECT_EQ(e.t("lbldato14b"), (QStringList{"1", "4", "10", "1"}));
    // Dye lots B1, B2, C1.
    EXPECT_EQ(e.t("Field262"), QStringList(3, u"Tot.Bagno"_s));
    // B1 adds its two pieces, 98 + 50 = 148; B2 and C1 have one piece each.
    EXPECT_EQ(e.t("Tot6"), (QStringList{"148,00", "30,00", "190,00"}));
    // Two texts for three dye lots: B1 is 150 - 148 = 2 and C1 is 200 - 190 = 10, while B2 has no
    // declared metres and prints no difference instead of -30.
    EXPECT_EQ(e.t("Tot7"), (QStringList{"2", "10"}));
    // The sums of the rows' defects: 1 + 2 for B1, 3 for B2, 2 for C1. The work orders below add
    // these again, 3 + 3 = 6 and 2, and the list ends at 8.
    EXPECT_EQ(e.t("Tot8e"), (QStringList{"3", "3", "2"}));
    // The sums of the rows' nets: 96,5 + 50 = 146,5, then 29,5 and 188.
    EXPECT_EQ(e.t("Tot10"), (QStringList{"146,5", "29,5", "188"}));
    // Work orders: 150 / 200 declared, 178 / 190 checked, allowance 2 / 2.
    EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.t("dtot5"), (QStringList{"150", "200"}));
    // The work order counts all its checked metres, those of B2 included, so it is 150 - 178 = -28
    // and not the 2 that B1 alone shows. The second is 200 - 190 = 10.
    EXPECT_EQ(e.t("dtot7"), (QStringList{"-28", "10"}));
    // The difference over the declared metres: -28 / 150 = -18,67 per cent and 10 / 200 = 5 per
    // cent, the latter printed without decimals.
    EXPECT_EQ(e.t("dtot7b"), (QStringList{"-18,67", "5"}));
    EXPECT_EQ(e.t("dtot8e"), (QStringList{"6", "2"}));
    // Checked less allowance at this level: 178 - 2 = 176 and 190 - 2 = 188.
    EXPECT_EQ(e.t("dtot10"), (QStringList{"176", "188"}));
    EXPECT_EQ(prima(e.t("Field313")), "150"); // 150,5 halves to even
    EXPECT_EQ(e.t("Field276"), QStringList(2, u"Tot.Scelta"_s));
    EXPECT_EQ(e.t("Field321"), QStringList(2, u"Mt. da bolla"_s));
    // The list.
    EXPECT_EQ(e.t("Field305"), QStringList{"Tot.PKL"});
    EXPECT_EQ(e.t("Field309"), QStringList{"4"});
    // The list adds the work orders: 150 + 200 = 350 declared and 178 + 190 = 368 checked. The
    // difference is then 350 - 368 = -18, and -18 / 350 gives -5,14 per cent; the percentage is
    // computed from the totals, not averaged from the work orders' percentages.
    EXPECT_EQ(e.t("ptot5"), QStringList{"350"});
    EXPECT_EQ(e.t("TotMtPKL"), QStringList{"368,00"});
    EXPECT_EQ(e.t("ptot7"), QStringList{"-18"});
    EXPECT_EQ(e.t("ptot7b"), QStringList{"-5,14"});
    EXPECT_EQ(e.t("ptot8e"), QStringList{"8"});
    // 368 checked less 4 of allowance, or the work orders' 176 + 188. The list level prints two
    // decimals where the work orders print none.
    EXPECT_EQ(e.t("ptot10"), QStringList{"364,00"});
    EXPECT_EQ(e.t("Field314"), QStringList{"205"});
    EXPECT_EQ(e.t("Field315"), QStringList{"150"});
    // The sum of the rows' lbldato27, 20 + 0 + 10 + 0, the values that the test on yards lists.
    EXPECT_EQ(e.t("ptot15"), QStringList{"30,00"});
    // The list's totals carry no note of the list (the row's fixture has
    // one): the notes these lists print are each work order's.
    EXPECT_TRUE(e.t("txtnote").isEmpty());

    // The dump holds the whole document, so it catches changes in controls that no line above
    // names. A wanted change of the layout needs the stored text renewed with it; the figures
    // above stay as the readable check of the arithmetic.
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_stabi.txt"_s), rpt::dump(doc)));
}

// One run of the caption test: the customer's language code, the unit, and the captions expected
// in it. The texts pair with kControlliCaptionStabi by position alone, so a caption added or moved
// there must be added or moved in every case.
struct CasoCaptionStabiPL {
    int lingua;
    bool yarde;
    // lbltesta, lbldata, lbltesta11, lbltesta12, lbltesta14b, lblINT5,
    // lblINT7, lblINT10, lblINT13, lblint13c, lblINT26, Field277, lblINT16,
    // Field262, Field276, txttotqi of the first dye lot
    const char *testi[16];
};

// Its length drives the comparison loop, and it must stay equal to the size of testi. A case with
// fewer texts would still compile: the missing ones become null pointers, which read as empty
// strings and then differ from the printed caption.
const char *const kControlliCaptionStabi[] = {"lbltesta",  "lbldata",   "lbltesta11", "lbltesta12",
                                              "lbltesta14b", "lblINT5", "lblINT7",    "lblINT10",
                                              "lblINT13",  "lblint13c", "lblINT26",   "Field277",
                                              "lblINT16",  "Field262",  "Field276",   "txttotqi"};

// Codes 0 to 4 stand for Italian, English, French, German and Spanish. The expected texts are
// written out in full instead of being built from a language and a unit, because the captions do
// not follow one rule for both.
TEST(PackingListStabi, CaptionPerLinguaEUnita)
{
    // The unit does not reach every caption alike. In Italian yards change the declared-length and
    // defects captions and leave the net one; in German they change the difference and the net
    // too; in Spanish they bring English length captions. The last text of each case is one
    // multi-line text, its grades separated by a carriage return.
    const CasoCaptionStabiPL casi[] = {
        {0, false, {"REPORT FINALE DELL'ISPEZIONE", "Data:", "Art. (art.):", "Colore (color):", "Disegno (pattern):",
                    "Lung. dichiar. (Declared Length mt)", "Differenza in  lunghezza   (Lenght Difference)",
                    "Metri Netti (Net Lenght mt)", "STABILITA' AL LAVAGGIO", "T \\ we", "Risc. (Check.)",
                    "Difetti (faults) / 100 mt", "P\\l", "Tot.Bagno", "Tot.Scelta", "t.bgn.q1\rt.bgn.q2\rt.bgn.q3"}},
        {0, true, {"REPORT FINALE DELL'ISPEZIONE", "Data:", "Art. (art.):", "Colore (color):", "Disegno (pattern):",
                   "Lung. dichiar. (Declared Length yds)", "Differenza in  lunghezza   (Lenght Difference)",
                   "Metri Netti (Net Lenght mt)", "STABILITA' AL LAVAGGIO", "T \\ we", "Risc. (Check.)",
                   "Difetti (faults) / 100 yds", "P\\l", "Tot.Bagno", "Tot.Scelta", "t.bgn.q1\rt.bgn.q2\rt.bgn.q3"}},
        {1, false, {"INSPECTION SUMMARY REPORT (PACKING LIST)", "Date", "Art. (art.)", "Color (Colore)",
                    "Pattern (disegno)", "Declared Length (Lunghezza dichiarata) mt",
                    "Length Difference (Differenza Lunghezza) mt", "Net Length (Lunghezza netta) mt",
                    "Hoffman test (Prova di Hoffman)", "WE \\t", "Checked (riscontr.)", "Difetti (faults) / 100 mt",
                    "L\\p", "Tot. Shade", "Tot.Quality", "T.Sh.q1\rT.Sh.q2\rT.Sh.q3"}},
        {2, false, {"Recapitulation du controle (PACKINGLIST)", "Date", "Art. (art.)", "Couleur (Colore)",
                    "Des. (disegno)", "Longueur Declaree (Lunghezza dichiarata) mt",
                    "Difference (Differenza Lunghezza) mt", "Mts net (Lunghezza netta) mt",
                    "Stabilité (Prova di Hoffman)", "T \\t", "Relevee (riscontr.)", "Difetti (faults) / 100 mt", "P",
                    "Tot.Bain", "Tot.Qualité", "t.bain.q1\rt.bain.q2\rt.bain.q3"}},
        {3, false, {"KONTROLLE BERICHT (PACKING LIST)", "Datum", "Art. (art.)", "Farbe (Colore)", "Des. (disegno)",
                    "Brutto Masse Lieferant (Lunghezza dichiarata) mt",
                    "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt",
                    "Netto Mt (Lunghezza netta)", "Hoffman test (Prova di Hoffman)", "S \\t", "Ist (riscontr.)",
                    "Fehler auf (difetti) 100 mt", "K\\p", "Summe Farbpartie", "Qualitatsstandard",
                    "G.Farb.q1\rG.Farb.q2\rG.Farb.q3"}},
        {3, true, {"KONTROLLE BERICHT (PACKING LIST)", "Datum", "Art. (art.)", "Farbe (Colore)", "Des. (disegno)",
                   "Brutto Masse Lieferant (Lunghezza dichiarata) yds",
                   "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) yds",
                   "Netto yds (Lunghezza netta)", "Hoffman test (Prova di Hoffman)", "S \\t", "Ist (riscontr.)",
                   "Difetti (faults) / 100 yds", "K\\p", "Summe Farbpartie", "Qualitatsstandard",
                   "G.Farb.q1\rG.Farb.q2\rG.Farb.q3"}},
        // Spanish: the title and date stay, the customer's article headings
        // copy the mill's, the footers print in Italian.
        {4, false, {"REPORT FINALE DELL'ISPEZIONE", "Data:", "Art. (Art.)", "Color (colore)", "Diseño (disegno)",
                    "Metros declarados  (Lunghezza dichiarata) ", "Diferencia (Differenza Lunghezza) ",
                    "Metros netos  (Lunghezza netta) ", "Hoffman test (Prova di Hoffman)", "WE \\t",
                    "Contados (riscontr.)", "Difetti (faults) / 100 mt", "P\\p", "Tot.Bagno", "Tot.Scelta",
                    "t.bgn.q1\rt.bgn.q2\rt.bgn.q3"}},
        {4, true, {"REPORT FINALE DELL'ISPEZIONE", "Data:", "Art. (Art.)", "Color (colore)", "Diseño (disegno)",
                   "Lung. dichiar. (Declared Length yds)", "Length Difference (Differenza Lunghezza) yds",
                   "Net Length (Lunghezza netta) yds", "Hoffman test (Prova di Hoffman)", "WE \\t",
                   "Contados (riscontr.)", "Difetti (faults) / 100 yds", "P\\p", "Tot.Bagno", "Tot.Scelta",
                   "t.bgn.q1\rt.bgn.q2\rt.bgn.q3"}},
        // A customer code outside 1 to 4 is Italian.
        {5, false, {"REPORT FINALE DELL'ISPEZIONE", "Data:", "Art. (art.):", "Colore (color):", "Disegno (pattern):",
                    "Lung. dichiar. (Declared Length mt)", "Differenza in  lunghezza   (Lenght Difference)",
                    "Metri Netti (Net Lenght mt)", "STABILITA' AL LAVAGGIO", "T \\ we", "Risc. (Check.)",
                    "Difetti (faults) / 100 mt", "P\\l", "Tot.Bagno", "Tot.Scelta", "t.bgn.q1\rt.bgn.q2\rt.bgn.q3"}},
    };
    // A new execution for each case, so that no caption set by one language can remain on the
    // layout for the next one. OgniTestataParteDalleCaptionDelDisegno covers that risk within one
    // run.
    for (const auto &c : casi) {
        SCOPED_TRACE(u"lingua %1 %2"_s.arg(c.lingua).arg(c.yarde ? "yarde" : "metri").toStdString());
        EsecuzionePL e = esecuzioneStabiPL();
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        // Here the unit comes from the work order's letter, not from the form's unit list, which
        // OpzioniDellaTestata covers.
        o.flag2 = c.yarde ? u"Y"_s : u"M"_s;
        e.esegui({}, o, pezziStabiPL());
        // Only the first text of each control is compared, that of the first heading or of the
        // first dye lot. The expected text is read as UTF-8 because the French and Spanish
        // captions hold accented letters.
        for (size_t i = 0; i < std::size(kControlliCaptionStabi); ++i)
            EXPECT_EQ(prima(e.t(QString::fromLatin1(kControlliCaptionStabi[i]))), QString::fromUtf8(c.testi[i]))
                << kControlliCaptionStabi[i];
        // The two checked-weight headings read alike.
        EXPECT_EQ(prima(e.t(u"lblINT26"_s)), prima(e.t(u"lblINT25"_s)));
    }
}

// The heading of an Italian work order after a German one prints the
// design's captions, not the German ones left behind.
TEST(PackingListStabi, OgniTestataParteDalleCaptionDelDisegno)
{
    // One layout object prints both headings, so a caption changed for the first work order is
    // still on the control when the second is formatted. The heading has to restore the design's
    // captions before it applies a language.
    EsecuzionePL e = esecuzioneStabiPL();
    OpzioniFixturePL o;
    // The language is given per work order, keyed by its full number: German for the first,
    // Italian for the second. The order matters, since Italian first would pass even without the
    // restoring.
    o.linguaDispo = {{"2300045", 3}, {"2300046A", 0}};
    e.esegui({}, o, pezziStabiPL());
    // Two texts, one per work order. Without the reset the second would repeat the German one, as
    // Italian itself writes nothing over it.
    EXPECT_EQ(e.t("lblINT13"), (QStringList{"Hoffman test (Prova di Hoffman)", "STABILITA' AL LAVAGGIO"}));
    EXPECT_EQ(e.t("lbltesta33"), (QStringList{"Kunden Auftrag (dispo cli.)", "Dispo cliente:"}));
    EXPECT_EQ(e.t("Field277"), (QStringList{"Fehler auf (difetti) 100 mt", "Difetti (faults) / 100 mt"}));
}

// One run with the runner's switches and the workplace's settings: what is set before the run, the
// first text expected of some controls, and the controls that must print nothing.
struct CasoInterruttoreStabiPL {
    const char *nome;
    int lingua;
    // Control name and the text to put in it. These are controls of the layout used as switches:
    // the run reads their text to choose a mode.
    std::vector<std::pair<QString, QString>> interruttori;
    // Keys are written as section/key, the form the fixture takes them in, for example PL/PL.
    std::map<QString, QString> impostazioni;
    std::vector<std::pair<QString, QString>> testi; // first text of each
    // No text at all is expected from these, whether the control is hidden or does not exist on
    // the list.
    QStringList assenti;
    // Last and with a default, so that the cases in metres can leave it out and only the one in
    // yards names it.
    QString flag2 = QStringLiteral("M");
};

// Two switches and one setting, crossed with the languages, because the result depends on which
// caption is written last. In Italian and Spanish the points mode renames lblINT8; in French and
// German the language's own caption remains there, while Field277 still changes to points.
TEST(PackingListStabi, PuntiLottoELavaggio)
{
    // The points modes remove the columns of the single defect types, heading and rows, so each
    // case names a different one of them among the absent. Yards win over points in Field277: that
    // case expects the defects caption per 100 yds. The lot cases expect a composed code in
    // lbldato4; RigaDellaPezzaAiMargini takes it apart.
    const CasoInterruttoreStabiPL casi[] = {
        {"punti in italiano", 0, {{"lblpt", "PUNTI"}}, {},
         {{"lblINT8", "PUNTI (points)"}, {"Field277", "Punti (points) / 100 mt"}}, {"lblINT16", "lbldato10"}},
        {"punti in spagnolo", 4, {{"lblpt", "PUNTI"}}, {},
         {{"lblINT8", "PUNTI (points)"}, {"Field277", "Punti (points) / 100 mt"}}, {"lblINT19", "lbldato13"}},
        // The second stage writes the language's defects caption again.
        {"punti in tedesco", 3, {{"lblpt", "PUNTIQ"}}, {},
         {{"lblINT8", "ART UND FEHLER ANZAHL (DIFETTI)"}, {"Field277", "Punti (points) / 100 mtQ"}},
         {"lblINT16", "Tot8", "dtot8e", "ptot8e"}},
        {"partita in italiano", 0, {{"lblGRAVL", "Varnelli"}}, {},
         {{"lblINT3", "Partita"}, {"lbldato4", "05C307B1"}}, {}},
        {"partita in inglese", 1, {{"lblGRAVL", "Varnelli"}}, {},
         {{"lblINT3", "Manufacturer Piece N° (N° pezza produttore)"}, {"lbldato4", "05C307B1"}}, {}},
        {"partita in tedesco", 3, {{"lblGRAVL", "Varnelli"}}, {},
         {{"lblINT3", "Stück N° Lieferant (N° pezza produttore)"}}, {}},
        {"punti in francese", 2, {{"lblpt", "PUNTI"}}, {},
         {{"lblINT8", "DEFAUTS (DIFETTI)"}, {"Field277", "Punti (points) / 100 mt"}}, {"lblINT17", "lbldato11"}},
        {"punti in yarde", 0, {{"lblpt", "PUNTIQ"}}, {},
         {{"lblINT8", "PUNTI (points)"}, {"Field277", "Difetti (faults) / 100 yds"}}, {"lblINT18", "lbldato12"},
         u"Y"_s},
        // The washing results in the season box win over the German caption.
        {"lavaggio in tedesco", 3, {}, {{"PL/PL", "WJ"}},
         {{"lbltesta34", "Stabilità al lavaggio:"}, {"Field320", "4 / 5"}}, {}},
        // The allowance in per cent is no mode of the stability lists.
        {"impostazione PR", 0, {}, {{"PL/PL", "PR"}},
         {{"Field321", "Mt. da bolla"}, {"dtot5", "150"}, {"ptot5", "350"}}, {"FldPerBon", "flbmbon"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneStabiPL();
        // The switches are set on the layout before the run, since they are read during it. A
        // refused name stops the test: otherwise the case would run in the plain mode and report
        // misleading captions.
        for (const auto &[controllo, testo] : c.interruttori)
            ASSERT_TRUE(e.layout->trySet(controllo, u"Text"_s, testo));
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        o.flag2 = c.flag2;
        e.esegui(c.impostazioni, o, pezziStabiPL());
        for (const auto &[controllo, testo] : c.testi)
            EXPECT_EQ(prima(e.t(controllo)), testo) << controllo.toStdString();
        // Checks the whole document, not just the first text, so a column that comes back on a
        // later row is caught too.
        for (const QString &controllo : c.assenti)
            EXPECT_TRUE(e.t(controllo).isEmpty()) << controllo.toStdString();
    }
}

// The heading's options from the packing-list form, by the page in front
// (2 a new list, 3 a reprint, 0 neither): the language lists both read,
// the reprint's last; the destination and the unit list by the page in
// front; the work order's unit letter exactly "Y"; an ordering party of
// blanks is none; a list without a date shows today's.
TEST(PackingListStabi, OpzioniDellaTestata)
{
    using Prepara = std::function<void(ParametriPL &, OpzioniFixturePL &)>;
    // Each case is the page in front, a function that changes the form and the fixture, and the
    // result. The form's pairs hold the new list's value first and the reprint's second, which is
    // why {1, 0} and {0, 1} give different lists.
    const struct {
        const char *nome;
        int tab;
        Prepara prepara;
        std::vector<std::pair<QString, QString>> testi; // first text of each
        QStringList assenti;
    } casi[] = {
        {"tedesco sulla nuova lista, inglese in ristampa",
         2,
         [](ParametriPL &p, OpzioniFixturePL &) {
             // The form's language list counts from 1, with 0 for no choice, so it stands one
             // above the customer's code: 4 is German (3) and 2 is English (1). Both are chosen
             // here, and the reprint's is read last and wins even with the new list in front.
             p.cmbLingua = {4, 2};
         },
         {{"lbltesta", "INSPECTION SUMMARY REPORT (PACKING LIST)"}},
         {}},
        {"le due lingue con la ristampa davanti",
         3,
         [](ParametriPL &p, OpzioniFixturePL &) {
             p.cmbLingua = {4, 2};
         },
         {{"lbltesta", "INSPECTION SUMMARY REPORT (PACKING LIST)"}},
         {}},
        {"tedesco sulla nuova lista su un'altra scheda",
         0,
         [](ParametriPL &p, OpzioniFixturePL &) {
             // With the reprint's list at 0 the new list's German stays, though neither of the two
             // pages is in front: the language does not depend on the page.
             p.cmbLingua = {4, 0};
         },
         {{"lbltesta", "KONTROLLE BERICHT (PACKING LIST)"}},
         {}},
        {"italiano scelto per un cliente inglese",
         2,
         [](ParametriPL &p, OpzioniFixturePL &o) {
             // 1 is Italian chosen on purpose, not the absence of a choice. It must win over the
             // customer's English, so the code cannot treat Italian as the default to be skipped.
             p.cmbLingua = {1, 0};
             o.lingua = 1;
         },
         {{"lbltesta", "REPORT FINALE DELL'ISPEZIONE"}},
         {}},
        {"destinatario sulla nuova lista",
         2,
         [](ParametriPL &p, OpzioniFixturePL &o) {
             // The tick alone is enough only on the page it belongs to. The name of the addressee
             // comes from the data, the tick decides whether the two controls print.
             p.chkPDest = {1, 0};
             o.destinazione = u"Magazzino Nord"_s;
         },
         {{"fldDest", "DESTINATARIO"}, {"fldDest2", "Magazzino Nord"}},
         {}},
        {"destinatario in ristampa",
         3,
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkPDest = {0, 1};
             o.destinazione = u"Magazzino Nord"_s;
         },
         {{"fldDest2", "Magazzino Nord"}},
         {}},
        {"destinatario della nuova lista con la ristampa davanti",
         3,
         [](ParametriPL &p, OpzioniFixturePL &o) {
             // The same tick as two cases above, with the reprint in front: the new list's tick is
             // not read and nothing prints.
             p.chkPDest = {1, 0};
             o.destinazione = u"Magazzino Nord"_s;
         },
         {},
         {"fldDest", "fldDest2"}},
        {"destinatario su un'altra scheda",
         0,
         [](ParametriPL &p, OpzioniFixturePL &o) {
             // Both ticks are on, yet neither page is in front, so the destination stays hidden.
             // Language and unit behave differently on such a page.
             p.chkPDest = {1, 1};
             o.destinazione = u"Magazzino Nord"_s;
         },
         {},
         {"fldDest", "fldDest2"}},
        {"yarde dalla lista della nuova lista su un'altra scheda",
         0,
         [](ParametriPL &p, OpzioniFixturePL &) {
             // 2 is yards, 1 is metres, 0 is no choice. On a page that is neither of the two the
             // new list's choice is the one read: 100 m print as 109,41.
             p.cmbyarde = {2, 0};
         },
         {{"lblINT5", "Lung. dichiar. (Declared Length yds)"}, {"lbldato6", "109,41"}},
         {}},
        {"yarde della nuova lista con la ristampa davanti",
         3,
         [](ParametriPL &p, OpzioniFixturePL &) {
             // With the reprint in front its own list is read, and it holds no choice, so the work
             // order's unit decides and the metres remain.
             p.cmbyarde = {2, 0};
         },
         {{"lblINT5", "Lung. dichiar. (Declared Length mt)"}, {"lbldato6", "100"}},
         {}},
        {"metri scelti per una disposizione in yarde",
         3,
         [](ParametriPL &p, OpzioniFixturePL &o) {
             // The explicit choice of metres on the reprint wins over the work order's letter, and
             // with it both the caption and the figure stay in metres.
             p.cmbyarde = {0, 1};
             o.flag2 = u"Y"_s;
         },
         {{"lblINT5", "Lung. dichiar. (Declared Length mt)"}, {"lbldato6", "100"}},
         {}},
        {"disposizione in y minuscola",
         2,
         [](ParametriPL &, OpzioniFixturePL &o) { o.flag2 = u"y"_s; },
         {{"lblINT5", "Lung. dichiar. (Declared Length mt)"}, {"lbldato6", "100"}},
         {}},
        {"committente",
         2,
         [](ParametriPL &, OpzioniFixturePL &o) {
             // Both names are filled in so that the case shows which one wins: the ordering party
             // takes the place of the supplier in Field162.
             o.extra[u"KQ01_FORNITORE"_s] = u"Tintoria Blu"_s;
             o.committente = u"Confezioni Verdi"_s;
         },
         {{"Field162", "Confezioni Verdi"}},
         {}},
        {"committente di soli spazi",
         2,
         [](ParametriPL &, OpzioniFixturePL &o) {
             o.extra[u"KQ01_FORNITORE"_s] = u"Tintoria Blu"_s;
             // The text is not empty, so a plain test for emptiness would print blanks in the
             // heading. It must be trimmed first, and the supplier then shows.
             o.committente = u"   "_s;
         },
         {{"Field162", "Tintoria Blu"}},
         {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // The page in front goes into the execution when it is made; the preparing function then
        // changes the rest of the form. Both must happen before esegui, which prints with what it
        // finds.
        EsecuzionePL e = esecuzioneStabiPL(c.tab);
        OpzioniFixturePL o;
        c.prepara(e.parametri, o);
        e.esegui({}, o, pezziStabiPL());
        for (const auto &[controllo, testo] : c.testi)
            EXPECT_EQ(prima(e.t(controllo)), testo) << controllo.toStdString();
        for (const QString &controllo : c.assenti)
            EXPECT_TRUE(e.t(controllo).isEmpty()) << controllo.toStdString();
    }
    {
        SCOPED_TRACE("lista senza data");
        EsecuzionePL e = esecuzioneStabiPL();
        OpzioniFixturePL o;
        // A default QDate is null, which stands for a list without a date. The expected text is
        // taken from the layout's own clock and the same formatting function, so the check does
        // not depend on the day of the run.
        o.data = QDate();
        e.esegui({}, o, pezziStabiPL());
        // The run's today, as the layout's clock gives it.
        EXPECT_EQ(prima(e.t(u"fldDATA"_s)), NullInTesto(e.layout->env.now().date()));
    }
}

// Yards: lengths converted once from metres; the stability values, widths
// and weights as read; the allowance totals kept in metres until their
// footer converts them.
TEST(PackingListStabi, YardeUnaVoltaSoloSulleLunghezze)
{
    // The yard is taken as 0,914 m: 98 / 0,914 = 107,22 and 100 / 0,914 = 109,41. A more exact
    // factor, 0,9144, would change the printed decimals and fail these checks.
    EsecuzionePL e = esecuzioneStabiPL();
    OpzioniFixturePL o;
    o.flag2 = u"Y"_s;
    e.esegui({}, o, pezziStabiPL());
    // 98 m = 107,22 yd, 100 m = 109,41 yd; net 107,22 - 1,64 (1,5 m).
    EXPECT_EQ(prima(e.t("lbldato7")), "107,22");
    EXPECT_EQ(prima(e.t("lbldato6")), "109,41");
    // 109,41 - 107,22 = 2,19, the same as 2 m divided by 0,914. A difference converted again after
    // that would read 2,39.
    EXPECT_EQ(prima(e.t("lbldato8")), "2,19");
    EXPECT_EQ(prima(e.t("lbldato18")), "105,58");
    // The stability values are numbers beside the lengths in the same row, so a conversion applied
    // to the whole row would show up here: 1,5 in lbldato16 would become 1,64.
    EXPECT_EQ(e.t("lbldato15s"), (QStringList{"-2", "-1", "0", "-2,5"}));
    EXPECT_EQ(e.t("lbldato16"), (QStringList{"1,5", "0,5", "0", "1"}));
    EXPECT_EQ(e.t("lbldato27"), (QStringList{"20,00", "0,00", "10,00", "0,00"}));
    // Work order 2300045: checked 178 m, allowance 2 m: net 176 m = 192,56 yd.
    EXPECT_EQ(prima(e.t("dtot6")), "194,75");
    // 176 / 0,914 = 192,56, which is also 194,75 - 2,19. If the rows' allowance were added up
    // already in yards and the footer converted it once more, 2,39 would be taken off instead of
    // 2,19.
    EXPECT_EQ(prima(e.t("dtot10")), "192,56");
    // The list: 364 m net = 398,25 yd; the per cent as in metres.
    EXPECT_EQ(e.t("ptot10"), QStringList{"398,25"});
    // -18 / 350 in metres. Both terms carry the same factor in yards, so the percentage must not
    // move.
    EXPECT_EQ(e.t("ptot7b"), QStringList{"-5,14"});
}

// Yards on a piece missing one length (the first piece: 100 m declared, 98
// found, 1,5 allowance, 96,5 stored net): an empty declared length or
// allowance is 0 yards; an empty found length stays empty and nets nothing.
TEST(PackingListStabi, YardeSuLunghezzeVuote)
{
    // Each case empties one column and checks three figures, because the net must survive a
    // missing declared length but not treat a missing allowance as a missing net. An empty list
    // among the expected values means that the control prints no text.
    const struct {
        const char *colonna;
        QStringList dichiarati, differenza, netti;
    } casi[] = {
        {"KQ02_MT_DICHIAR", {u"0"_s}, {}, {u"105,58"_s}},
        {"KQ02_BONIFICO", {u"109,41"_s}, {u"2,19"_s}, {u"107,22"_s}},
        {"KQ02_MT_LORDI", {u"109,41"_s}, {}, {u"105,58"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.colonna);
        // A list of one piece, so each control has at most one text and the whole lists can be
        // compared.
        std::vector<PezzoFixturePL> pezzi{pezziStabiPL().front()};
        // An empty database value, not a zero: the two print differently here. With the allowance
        // empty the net is the whole 107,22; with the found length empty the net is not computed
        // anew and the stored 96,5 prints as 96,5 / 0,914 = 105,58.
        pezzi[0].extra[QString::fromLatin1(c.colonna)] = DbValue();
        EsecuzionePL e = esecuzioneStabiPL();
        OpzioniFixturePL o;
        o.flag2 = u"Y"_s;
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("lbldato6"), c.dichiarati);
        EXPECT_EQ(e.t("lbldato8"), c.differenza);
        EXPECT_EQ(e.t("lbldato18"), c.netti);
    }
}

// "sc.1 = bon.0": grade-1 pieces print no allowance and no defects, and add
// none; their stability values print as read. In the per-grade block the
// option changes nothing on this list.
TEST(PackingListStabi, Scelta1SenzaBonifico)
{
    EsecuzionePL e = esecuzioneStabiPL();
    // The first member is the new list's option, the page this execution has in front;
    // RigaDellaPezzaAiMargini shows that the reprint's one has no effect here.
    e.parametri.nobon1sc = {1, 0};
    // Turns on the block by the customer's own grades, which is needed for the last check of this
    // test.
    ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Text"_s, u"PERS"_s));
    e.esegui({}, {}, pezziStabiPL());
    // Pieces 1 and 3 are of grade 1 and print their checked length, 98 and 30. The second has no
    // allowance to lose, and the fourth keeps its own: 190 - 2 = 188.
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"98", "50", "30", "188"}));
    EXPECT_EQ(e.t("lbldato14"), (QStringList{"0", "2", "0", "2"}));
    EXPECT_EQ(e.t("lbldato15s"), (QStringList{"-2", "-1", "0", "-2,5"}));
    EXPECT_EQ(e.t("lbldato16"), (QStringList{"1,5", "0,5", "0", "1"}));
    // The totals must leave out what the rows leave out: 98 + 50 = 148 for B1 and the full 30 for
    // B2. A total taken from the stored allowance would give 146,5 and 29,5, as on the plain list.
    EXPECT_EQ(e.t("Tot10"), (QStringList{"148", "30", "188"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"178", "188"}));
    // 178 + 188 = 366: of the 4 m of allowance only the fourth piece's 2 m are still taken off.
    EXPECT_EQ(e.t("ptot10"), QStringList{"366,00"});
    // Grade 1 of 2300045: 128 gross, 126 net.
    EXPECT_EQ(prima(e.t("txttotqtn")).split(u'\r').value(0).trimmed(), "126,00");
}

// The checked length's heading hidden by the runner takes its totals at
// every level with it, the work order's too.
TEST(PackingListStabi, LunghezzaRiscontrataNascostaConITotali)
{
    // The heading is the master of its column: the run reads its visibility and hides the totals
    // that belong to it. A total added to this column later has to follow the heading as well.
    EsecuzionePL e = esecuzioneStabiPL();
    // Set before the run, on the heading alone. The checks then read controls that the test never
    // touched.
    ASSERT_TRUE(e.layout->trySet(u"lblINT6"_s, u"Visible"_s, false));
    e.esegui({}, {}, pezziStabiPL());
    EXPECT_TRUE(e.t("Tot6").isEmpty());
    EXPECT_TRUE(e.t("dtot6").isEmpty());
    // The neighbouring declared total still prints, so the hiding is limited to the checked length
    // and the footer as a whole is not suppressed.
    EXPECT_EQ(e.t("dtot5"), (QStringList{"150", "200"}));
}

// A piece without its C count (the first: P 1, 2 stored defects, 98 m): the
// stability lists, the one with notes too, keep the stored total and rate
// it per 100; the list with lot totals counts the missing count as 0.
TEST(PackingListStabi, TotaleDifettiConUnConteggioMancante)
{
    // The same piece goes through the three lists because they differ in one rule: whether a
    // missing count makes the stored total stand or is added as nothing. The last case keeps all
    // the counts and shows that the total is then recounted to 1, not read from the stored 2.
    const struct {
        const char *nome;
        // A function that makes the layout, so that each case gets a new one and the table needs
        // no object of its own.
        std::function<std::unique_ptr<ActPLDorvaDorva>()> layout;
        bool conteggioMancante;
        QString totale, perCento;
    } casi[] = {
        {"stabilità", [] { return std::make_unique<ActPLStabi>(); }, true, u"2"_s, u"2"_s},
        {"stabilità con note", [] { return std::make_unique<ActPLStabiN>(); }, true, u"2"_s, u"2"_s},
        {"stabilità con partite", [] { return std::make_unique<ActPLStabiB>(); }, true, u"1"_s, u"1"_s},
        {"stabilità, conteggi presenti", [] { return std::make_unique<ActPLStabi>(); }, false, u"1"_s, u"1"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // The execution is made empty and its layout put in by hand, since esecuzioneStabiPL would
        // give the plain stability list in every case.
        EsecuzionePL e;
        e.layout = c.layout();
        std::vector<PezzoFixturePL> pezzi = pezziStabiPL();
        if (c.conteggioMancante)
            pezzi[0].extra[u"KQ02_NUMDIFS"_s] = DbValue();
        e.esegui({}, {}, pezzi);
        // Stored total kept: 2 on 98 m is 2,04 per 100 and prints 2. Recounted with the missing
        // count as 0: 1 on 98 m is 1,02 and prints 1. Both figures follow the same total, so they
        // are checked together.
        EXPECT_EQ(prima(e.t("lbldato14")), c.totale);
        EXPECT_EQ(prima(e.t("lbldato14b")), c.perCento);
    }
}

} // namespace

namespace {

// The totals' edge cases: "inv" and "S" are not the switches' values; a list
// with no declared metres and no weights, in yards; a list of scrap only on
// the customer's own grades; "Generale" is not the global numbering.
TEST(PackingListStabi, TotaliAiMargini)
{
    {
        // Three settings differ from their active values in letter case only. The results must
        // equal those of a list without settings: the usual sign, no bar code, the piece number by
        // work order.
        EsecuzionePL e = esecuzioneStabiPL();
        e.esegui({{"PL/DIFMT", "inv"}, {"Varie/BCBolla", "S"}, {"Zerirad/IdPezza", "Generale"}}, {}, pezziStabiPL());
        EXPECT_EQ(e.t("ptot7"), QStringList{"-18"});
        EXPECT_TRUE(itemsOf(e.layout->document(), u"bcode1"_s).empty());
        EXPECT_EQ(prima(e.t("LBLPEZZA")), "45-1");
    }
    {
        // The global numbering: the global number to nine digits; a
        // customer's own numbering is no rule of these lists.
        const struct {
            // The setting, the rule the customer would ask for, and the number expected on the
            // first piece. That piece's global number is 881, filled with zeros on the left to
            // nine digits.
            const char *idPezza, *numerazioneCliente, *atteso;
        } casi[] = {{"generale", "", "000000881"}, {"", "C", "45-1"}};
        for (const auto &c : casi) {
            SCOPED_TRACE(c.idPezza);
            EsecuzionePL e = esecuzioneStabiPL();
            const QString cliente = QString::fromLatin1(c.numerazioneCliente);
            // Replaces one service just before the run. The text is captured by value at both
            // levels, because the inner function is called later, when the list asks for the
            // customer's rule.
            e.ritocca = [cliente](ServiziPL &s) { s.numerazioneCliente = [cliente](const QString &) { return cliente; }; };
            e.esegui({{"Zerirad/IdPezza", c.idPezza}}, {}, pezziStabiPL());
            EXPECT_EQ(prima(e.t("LBLPEZZA")), c.atteso);
        }
    }
    {
        EsecuzionePL e = esecuzioneStabiPL();
        // The exact value turns the difference round to checked less declared at every level
        // below: 368 - 350 = 18 for the list, 178 - 150 = 28 and 190 - 200 = -10 for the work
        // orders, 148 - 150 = -2 and -10 for the dye lots. B2, with no declared metres, stays
        // without a text.
        e.esegui({{"PL/DIFMT", "INV"}}, {}, pezziStabiPL());
        EXPECT_EQ(e.t("ptot7"), QStringList{"18"});
        EXPECT_EQ(e.t("dtot7"), (QStringList{"28", "-10"}));
        EXPECT_EQ(e.t("Tot7"), (QStringList{"-2", "-10"}));
    }
    {
        // Weights and declared metres are zeroed on all the pieces, so the averages and
        // percentages lose their divisor. Some controls then print 0 and others nothing; the two
        // outcomes are not interchangeable.
        std::vector<PezzoFixturePL> pezzi = pezziStabiPL();
        for (PezzoFixturePL &p : pezzi) {
            p.peso = 0;
            p.dichiarati = 0;
        }
        EsecuzionePL e = esecuzioneStabiPL();
        OpzioniFixturePL o;
        o.flag2 = u"Y"_s;
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("Field314"), QStringList{"0"});
        EXPECT_EQ(e.t("Field315"), QStringList{"0"});
        // An empty text here, against the 0 of the two averages of the list above.
        EXPECT_TRUE(e.t("Field313").isEmpty());
        // The report's own average of the weights per metre still prints:
        // (200 + 0 + 210) / 3 and 0.
        EXPECT_EQ(e.t("Field312"), (QStringList{"137", "0"}));
        // The list: no declared metres, no difference in yards as in
        // metres (0 would say every declared metre was found), no per cent.
        EXPECT_TRUE(e.t("ptot7").isEmpty());
        EXPECT_TRUE(e.t("ptot7b").isEmpty());
        EXPECT_TRUE(e.t("Tot7").isEmpty());
        EXPECT_TRUE(e.t("Tot7b").isEmpty());
        // The work orders fall back on the delivery-note metres (300 m).
        EXPECT_EQ(e.t("dtot7"), (QStringList{"133,48", "120,35"}));
    }
    {
        // The shift of the progressive number by 9000 is what makes the pieces scrap; nothing else
        // about them changes.
        std::vector<PezzoFixturePL> pezzi = pezziStabiPL();
        for (PezzoFixturePL &p : pezzi)
            p.prog += 9000;
        EsecuzionePL e = esecuzioneStabiPL();
        // The own-grades block must be on, as this is where a list with no graded piece could
        // leave an empty or broken table.
        ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Text"_s, u"PERS"_s));
        e.esegui({}, {}, pezzi);
        // One text per work order, each with the scrap line alone. The net column has no line for
        // scrap and prints nothing at all.
        EXPECT_EQ(e.t("txttotqti"), (QStringList{"Scarto", "Scarto"}));
        EXPECT_TRUE(e.t("txttotqtn").isEmpty());
    }
}

} // namespace

namespace {

// One piece of the small list (grade 1, 100 m declared, 98 found, counts
// P 1 and 2 general defects, 1,5 allowance) with one change per case: what
// its row prints.
TEST(PackingListStabi, RigaDellaPezzaAiMargini)
{
    using Prepara = std::function<void(ParametriPL &, OpzioniFixturePL &, PezzoFixturePL &)>;
    // The cases share one base piece, so a result can be compared with the unchanged row:
    // difference 2, defects 1, net 96,5. Each case names just the controls its change should
    // affect.
    const struct {
        const char *nome;
        Prepara prepara;
        std::map<QString, QString> impostazioni;
        // The full list of texts for each control, not just the first; the run has one piece, so a
        // list has one entry, or none when the control must stay blank.
        std::map<QString, QStringList> testi;
        // The runner's switches: points caption, lot marker.
        std::vector<std::pair<QString, QString>> interruttori = {};
    } casi[] = {
        {"scelta 1 senza bonifico, con i difetti generici",
         [](ParametriPL &p, OpzioniFixturePL &, PezzoFixturePL &) {
             // The counted defects are cleared with the allowance, but the general ones, added by
             // the second option, are not: the total is 2 and the rate 2 / 98 gives 2. The
             // clearing must therefore act on the single counts and not on the total.
             p.nobon1sc.nuova = 1;
             p.chkDifGen.nuova = 1;
         },
         {}, {{"lbldato10", {"0"}}, {"lbldato14", {"2"}}, {"lbldato18", {"98"}}, {"lbldato14b", {"2"}}}},
        {"scelta 1 senza bonifico, in punti",
         [](ParametriPL &p, OpzioniFixturePL &o, PezzoFixturePL &) {
             // Points are not cleared: 7 still prints while the net is the full 98. The option
             // concerns defects counted by type and the allowance.
             p.nobon1sc.nuova = 1;
             o.punti = qint64(7);
         },
         {}, {{"lbldato14", {"7"}}, {"lbldato18", {"98"}}}, {{"lblpt", "PUNTI"}}},
        {"pezza senza punti",
         [](ParametriPL &, OpzioniFixturePL &o, PezzoFixturePL &) { o.punti = DbValue(); }, {},
         {{"lbldato14", {}}, {"lbldato14b", {}}}, {{"lblpt", "PUNTI"}}},
        {"scelta 1 senza bonifico solo sull'altro lato",
         [](ParametriPL &p, OpzioniFixturePL &, PezzoFixturePL &) { p.nobon1sc.ristampa = 1; }, {},
         {{"lbldato10", {"1"}}, {"lbldato14", {"1"}}, {"lbldato18", {"96,5"}}}},
        {"scelta 1 scritta tra spazi",
         [](ParametriPL &p, OpzioniFixturePL &, PezzoFixturePL &z) {
             p.nobon1sc.nuova = 1;
             // The grade arrives as text with blanks around it and must be trimmed before it is
             // compared, otherwise the piece would keep its allowance and defect.
             z.extra[u"KQ02_SCELTA"_s] = u" 1 "_s;
         },
         {}, {{"lbldato14", {"0"}}, {"lbldato18", {"98"}}}},
        {"scelta 2 mai azzerata",
         [](ParametriPL &p, OpzioniFixturePL &, PezzoFixturePL &z) {
             // The option is on, but the piece is of grade 2, so both the defect and the 1,5 m of
             // allowance remain.
             p.nobon1sc.nuova = 1;
             z.scelta = 2;
         },
         {}, {{"lbldato14", {"1"}}, {"lbldato18", {"96,5"}}}},
        {"100 riscontrati su 95 dichiarati",
         [](ParametriPL &, OpzioniFixturePL &, PezzoFixturePL &z) {
             // More metres found than declared: 95 - 100 = -5, and -5 / 95 = -5,26. The divisor is
             // the declared length; with the checked one the result would be -5.
             z.lordi = 100;
             z.dichiarati = 95;
         },
         {}, {{"lbldato8", {"-5"}}, {"lbldato9", {"-5,26"}}}},
        {"100 riscontrati su 95 dichiarati, differenza invertita",
         [](ParametriPL &, OpzioniFixturePL &, PezzoFixturePL &z) {
             // The setting turns the sign of the difference and of the percentage together; the
             // divisor stays 95.
             z.lordi = 100;
             z.dichiarati = 95;
         },
         {{"PL/DIFMT", "INV"}}, {{"lbldato8", {"5"}}, {"lbldato9", {"5,26"}}}},
        {"dichiarati non numerici",
         [](ParametriPL &, OpzioniFixturePL &, PezzoFixturePL &z) { z.extra[u"KQ02_MT_DICHIAR"_s] = u"abc"_s; }, {},
         {{"lbldato8", {}}, {"lbldato9", {}}}},
        {"un difetto su 200 metri",
         [](ParametriPL &, OpzioniFixturePL &, PezzoFixturePL &z) { z.lordi = 200; }, {}, {{"lbldato14b", {"0"}}}},
        {"tre difetti su 200 metri",
         [](ParametriPL &, OpzioniFixturePL &, PezzoFixturePL &z) {
             // 3 on 200 m is 1,5 and prints 2, while the case above, 1 on 200 m, is 0,5 and prints
             // 0: a half goes to the even number. Rounding halves up would print 1 there.
             z.lordi = 200;
             z.p = 3;
         },
         {}, {{"lbldato14b", {"2"}}}},
        {"nessun metro riscontrato",
         [](ParametriPL &, OpzioniFixturePL &, PezzoFixturePL &z) { z.lordi = 0; }, {}, {{"lbldato14b", {}}}},
        {"punti al metro quadro senza altezza",
         [](ParametriPL &, OpzioniFixturePL &o, PezzoFixturePL &) {
             // Points per square metre need the useful width as a divisor. With a width of 0 the
             // rate stays blank, while the points themselves still print.
             o.punti = qint64(12);
             o.altezzaUtile = qint64(0);
         },
         {}, {{"lbldato14", {"12"}}, {"lbldato14b", {}}, {"lbldato10", {}}, {"lbldato13", {}}},
         {{"lblpt", "PUNTIQ"}}},
        {"91,40 metri dichiarati in yarde",
         [](ParametriPL &, OpzioniFixturePL &o, PezzoFixturePL &z) {
             o.flag2 = u"Y"_s;
             // 91,4 / 0,914 is exactly 100, which makes a second conversion easy to see. The
             // stability value and lbldato27 of the same row must not change.
             z.dichiarati = 91.4;
         },
         {}, {{"lbldato6", {"100"}}, {"lbldato15s", {"-2"}}, {"lbldato27", {"20,00"}}}},
        {"91,40 metri di bonifico in yarde",
         [](ParametriPL &, OpzioniFixturePL &o, PezzoFixturePL &z) {
             o.flag2 = u"Y"_s;
             // An allowance of 91,4 m is 100 yd, so the net is 107,22 - 100 = 7,22. Subtracting it
             // before the conversion would give 6,6 m and the same 7,22: the two ways must agree.
             z.bonifico = 91.4;
         },
         {}, {{"lbldato18", {"7,22"}}}},
        {"altezza dichiarata vuota, alt.inferiori: la misurata resta",
         [](ParametriPL &p, OpzioniFixturePL &o, PezzoFixturePL &) {
             // The option prints the smaller of the measured and declared widths. Without a
             // declared width there is nothing to compare: taking the empty value as 0 would print
             // 0 instead of 152.
             p.chkAltInf.nuova = 1;
             o.altezzaUtile = qint64(152);
         },
         {}, {{"lbldato22", {"152"}}}},
        {"numero generale a nove cifre",
         [](ParametriPL &, OpzioniFixturePL &, PezzoFixturePL &z) { z.extra[u"KQ02_NUM_PEZZA"_s] = qint64(1234); },
         {{"Zerirad/IdPezza", "generale"}}, {{"LBLPEZZA", {"000001234"}}}},
        {"numero generale scritto con la maiuscola: la regola della disposizione",
         [](ParametriPL &, OpzioniFixturePL &, PezzoFixturePL &z) { z.extra[u"KQ02_NUM_PEZZA"_s] = qint64(1234); },
         {{"Zerirad/IdPezza", "Generale"}}, {{"LBLPEZZA", {"45-1"}}}},
        {"disposizione con la lettera in fondo",
         [](ParametriPL &, OpzioniFixturePL &, PezzoFixturePL &z) { z.dispo = u"2300045B"_s; }, {},
         {{"LBLPEZZA", {"45B-1"}}}},
        {"disposizione con lo spazio dell'importazione",
         [](ParametriPL &, OpzioniFixturePL &, PezzoFixturePL &z) { z.dispo = u"2300045 "_s; }, {},
         {{"LBLPEZZA", {"45-1"}}}},
        {"alt.inferiori: 152 misurata su 150 dichiarata stampa 150",
         [](ParametriPL &p, OpzioniFixturePL &o, PezzoFixturePL &) {
             // The smaller of 152 and 150 is the declared width, and it prints in place of the
             // measured one.
             p.chkAltInf.nuova = 1;
             o.altezzaUtile = qint64(152);
             o.altezzaDichiarata = qint64(150);
         },
         {}, {{"lbldato22", {"150"}}}},
        {"alt.inferiori: 148 misurata su 150 dichiarata resta",
         [](ParametriPL &p, OpzioniFixturePL &o, PezzoFixturePL &) {
             // The measured 148 is already the smaller, so the option must not raise it to the
             // declared 150.
             p.chkAltInf.nuova = 1;
             o.altezzaUtile = qint64(148);
             o.altezzaDichiarata = qint64(150);
         },
         {}, {{"lbldato22", {"148"}}}},
        {"alt.inferiori solo sull'altro lato: la misurata resta",
         [](ParametriPL &p, OpzioniFixturePL &o, PezzoFixturePL &) {
             // The option is ticked for the reprint while the new list is in front, so it is not
             // applied and 152 prints.
             p.chkAltInf.ristampa = 1;
             o.altezzaUtile = qint64(152);
             o.altezzaDichiarata = qint64(150);
         },
         {}, {{"lbldato22", {"152"}}}},
        {"partita di un giorno di ottobre, misura a tre cifre",
         [](ParametriPL &, OpzioniFixturePL &, PezzoFixturePL &z) {
             // The lot code is the day in two digits, a letter for the month, the last digit of
             // the year, the last two digits of KQ02_RP1 and the dye lot: 05, L, 4, 23, 12.
             // October is L because the Italian alphabet, counted without J and K, has L in tenth
             // place. Without a date the first three parts drop out; without the measure its place
             // is filled with 00.
             z.extra[u"KQ01_DATA"_s] = QDateTime(QDate(2024, 10, 5), QTime());
             z.extra[u"KQ02_RP1"_s] = u"123"_s;
             z.bagno = u"12"_s;
         },
         {}, {{"lbldato4", {"05L42312"}}}, {{"lblGRAVL", "Varnelli"}}},
        {"partita di una disposizione senza data",
         [](ParametriPL &, OpzioniFixturePL &, PezzoFixturePL &z) { z.extra[u"KQ01_DATA"_s] = DbValue(); }, {},
         {{"lbldato4", {"07B1"}}}, {{"lblGRAVL", "Varnelli"}}},
        {"partita senza misura",
         [](ParametriPL &, OpzioniFixturePL &, PezzoFixturePL &z) { z.extra[u"KQ02_RP1"_s] = DbValue(); }, {},
         {{"lbldato4", {"05C300B1"}}}, {{"lblGRAVL", "Varnelli"}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneStabiPL();
        OpzioniFixturePL o;
        // The vector is made anew for each case and the function changes its one piece in place,
        // so the change must come before the pieces are handed to esegui.
        std::vector<PezzoFixturePL> pezzi{pezziStabiPL().front()};
        c.prepara(e.parametri, o, pezzi.front());
        for (const auto &[controllo, testo] : c.interruttori)
            ASSERT_TRUE(e.layout->trySet(controllo, u"Text"_s, testo));
        e.esegui(c.impostazioni, o, pezzi);
        for (const auto &[controllo, attesi] : c.testi)
            EXPECT_EQ(e.t(controllo), attesi) << controllo.toStdString();
    }
}

} // namespace

namespace {

// From the database, on both engines: with the washing setting each work
// order's heading shows its washing results, weft first, each trimmed; a
// work order without a result row shows the bare separator.
class PackingListStabiDbTest : public DbTestPL {};

TEST_P(PackingListStabiDbTest, RisultatiDiLavaggioPerDisposizione)
{
    // The shared helper makes the tables of the list, and the argument adds a column to them. The
    // table of the test results is not among them, so it is created here.
    creaTabelleListaPL("KQ11_SCABC INTEGER");
    ASSERT_TRUE(esegui(u"CREATE TABLE KQ17_TABPROVE (KQ17_COD_NUM_KQ01 VARCHAR(8), KQ17_LAVAGGIOT1 VARCHAR(50), "
                       "KQ17_LAVAGGIOC1 VARCHAR(50))"_s));
    // The blanks around the values are there on purpose, to show that each result is trimmed
    // before the two are joined. The second work order gets no row in this table.
    ASSERT_TRUE(esegui(u"INSERT INTO KQ17_TABPROVE VALUES ('2300045', ' -1,5 ', '-2 ')"_s));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, NULL)"_s, {QDate(2023, 3, 14)}));
    for (const char *dispo : {"2300045", "2300046"}) {
        ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_FLAG2) "
                           "VALUES (?, '101', 'M')"_s,
                           {QString::fromLatin1(dispo)}));
        // Both pieces name list 7, the number the query asks for below; that link is what brings
        // the two work orders into the same list.
        ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                           "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI) VALUES (1, ?, 1, 7, 'B1', 1, 50)"_s,
                           {QString::fromLatin1(dispo)}));
    }

    // The layout receives a pointer to these parameters, so they are declared before it and
    // outlive the run.
    ParametriPL p;
    p.tabSele = 2;
    ActPLStabi layout;
    // The services read this test's database, while the settings are replaced by a function that
    // answers WJ for PL/PL and nothing for other keys. The workplace's own file therefore cannot
    // influence the result. The replacement is made before imposta receives the services.
    ServiziPL servizi = serviziPLDalDatabase(conn());
    servizi.impostazione = [](const QString &sezione, const QString &chiave) {
        return sezione == u"PL"_s && chiave == u"PL"_s ? u"WJ"_s : QString();
    };
    layout.imposta(&p, servizi);
    // The query is built for the dialect of the connection in use, which lets the same test run on
    // both engines. Its values travel separately in params, so source and params must be set
    // together.
    const QueryPL q = queryDatiPL(7, QString(), p, Database::dialect(conn()));
    layout.dataControl.connectionString = conn();
    layout.dataControl.source = q.sql;
    layout.dataControl.params = q.params;
    const rpt::RunResult r = layout.run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The first work order joins KQ17_LAVAGGIOT1 and KQ17_LAVAGGIOC1 in that order. The second
    // must not repeat the first one's values, which would still be on the control if the missing
    // row were skipped.
    EXPECT_EQ(rpt::texts(layout.document(), u"Field320"_s), (QStringList{u"-1,5 / -2"_s, u" / "_s}));
    EXPECT_EQ(rpt::texts(layout.document(), u"lbltesta34"_s), QStringList(2, u"Stabilità al lavaggio:"_s));
}

// The workplace's zerirad.ini as the list reads it: its keys when it can be
// read, no list at all when it stands but cannot be (a share not reached,
// no right to it), never the empty keys of a workplace without settings: the
// differences would print with the wrong sign, the pieces under another
// number, the portal copy in the wrong folder.
TEST_P(PackingListStabiDbTest, ZeriradIllegibileFermaLaLista)
{
    creaTabelleListaPL("KQ11_SCABC INTEGER");
    ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, NULL)"_s, {QDate(2023, 3, 14)}));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_FLAG2) "
                       "VALUES ('2300045', '101', 'M')"_s));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                       "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_DICHIAR, KQ02_MT_LORDI) "
                       "VALUES (1, '2300045', 1, 7, 'B1', 1, 95, 100)"_s));
    const struct {
        const char *nome;
        bool leggibile;
    } casi[] = {{"leggibile", true}, {"illeggibile", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // The path may hold a file or a folder, depending on what ran before, and each call
        // removes one of the two kinds. Both are needed to start from nothing.
        QFile::remove(pathZeriradIni());
        QDir(pathZeriradIni()).removeRecursively();
        // A folder in the place of the file gives a path that exists but cannot be read as
        // settings. This works the same for any user, while file permissions would not stop a
        // privileged one.
        if (c.leggibile)
            ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"PL"_s, u"DIFMT"_s, u"INV"_s));
        else
            ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
        ParametriPL p;
        p.tabSele = 2;
        ActPLStabi layout;
        // Goes through the real reading of the settings, unlike the tests that replace the service
        // with a function, since that reading is what is under test.
        const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
        // Takes the folder away before the checks, as a failed ASSERT leaves the test at once and
        // later tests would find it. The readable case's file is removed by the next turn of the
        // loop.
        QDir(pathZeriradIni()).removeRecursively();
        if (c.leggibile) {
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            // 95 declared and 100 checked print 5 with the setting read; -5 would mean that the
            // key was lost on the way.
            EXPECT_EQ(rpt::texts(layout.document(), u"lbldato8"_s), QStringList{u"5"_s});
        } else {
            // The run must fail as a whole: the error names the file, so the user knows what to
            // look for, and no page exists that could be printed by mistake.
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.error.contains(u"zerirad.ini"_s)) << r.error.toStdString();
            EXPECT_TRUE(layout.document().pages.empty());
        }
    }
}

// A dye lot whose pieces carry its code in two spellings (the blank an
// importer leaves after it; none and an empty one) is one lot, its grades
// in ascending order across the spellings.
TEST_P(PackingListStabiDbTest, ScelteInOrdineNelBagnoScrittoInDueModi)
{
    // The extra columns are added to the tables the helper creates, in the form of a column list
    // as in CREATE TABLE.
    creaTabelleListaPL("KQ11_SCABC INTEGER, KQ11_LING2 VARCHAR(3)");
    ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, NULL)"_s, {QDate(2023, 3, 14)}));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_FLAG2) "
                       "VALUES ('2300045', '101', 'M')"_s));
    // In both lots the lower grade is on the later piece and under the other spelling. Sorting by
    // the code as stored, or by the piece's number, would therefore not give the expected order.
    const struct {
        int prog;
        DbValue bagno;
        int scelta;
    } pezze[] = {{1, u"B1"_s, 2}, {2, u"B1 "_s, 1}, {3, DbValue(), 2}, {4, u""_s, 1}};
    for (const auto &z : pezze)
        ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                           "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI) VALUES (?, '2300045', ?, 7, ?, ?, 50)"_s,
                           {880 + z.prog, z.prog, z.bagno, z.scelta}));
    // The grade order is checked on the plain list and on the one with notes, with the same rows
    // in the database.
    for (const bool note : {false, true}) {
        SCOPED_TRACE(note ? "con note" : "stabilità");
        ParametriPL p;
        p.tabSele = 2;
        std::unique_ptr<ActPLStabi> layout = note ? std::make_unique<ActPLStabiN>() : std::make_unique<ActPLStabi>();
        const rpt::RunResult r = eseguiListaDalDatabase(*layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // The lot without a code comes first, with grade 1 (piece 4) before grade 2 (piece 3),
        // then B1 with piece 2 before piece 1. The null and the empty code are mixed by grade, as
        // are the two spellings of B1.
        EXPECT_EQ(rpt::texts(layout->document(), u"LBLPEZZA"_s), (QStringList{"45-4", "45-3", "45-2", "45-1"}));
        // Two lot footers. Four would mean that each spelling opened a group of its own, even with
        // the rows in the right order.
        EXPECT_EQ(rpt::texts(layout->document(), u"Field262"_s).size(), 2);
    }
}

// Two work orders of one list kept under both spellings ("2300045" and
// "2300045 ", the importer's blank), each with its own piece, test sheet
// and delivery-note metres: each heading, row and footer prints its own
// spelling's figures, never the twin's or both together.
TEST_P(PackingListStabiDbTest, DisposizioniGemelleNellaLista)
{
    creaTabelleListaPL("KQ11_SCABC INTEGER");
    ASSERT_TRUE(esegui(u"CREATE TABLE KQ17_TABPROVE (KQ17_COD_NUM_KQ01 VARCHAR(8), KQ17_LAVAGGIOT1 VARCHAR(50), "
                       "KQ17_LAVAGGIOC1 VARCHAR(50))"_s));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, NULL)"_s, {QDate(2023, 3, 14)}));
    // The twin's figures are double the first one's and the washing results all differ, so a
    // figure taken from the wrong spelling, or a sum of both, can be recognised at once.
    const struct {
        const char *dispo, *lavaggioT, *lavaggioC;
        qint64 carico, lordi, dichiarati;
    } gemelle[] = {{"2300045", "-1", "-2", 100, 50, 40}, {"2300045 ", "-3", "-4", 200, 100, 80}};
    qint64 numero = 0;
    for (const auto &g : gemelle) {
        const QString dispo = QString::fromLatin1(g.dispo);
        ASSERT_TRUE(esegui(u"INSERT INTO KQ17_TABPROVE VALUES (?, ?, ?)"_s,
                           {dispo, QString::fromLatin1(g.lavaggioT), QString::fromLatin1(g.lavaggioC)}));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_FLAG2, KQ01_MT_CARICO) "
                           "VALUES (?, '101', 'M', ?)"_s,
                           {dispo, Amount(g.carico)}));
        // The pieces share the progressive number, the dye lot and the grade. The spelling of the
        // work order is thus what tells the two groups apart, and a comparison that ignores
        // trailing blanks would merge them.
        ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                           "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_MT_DICHIAR) "
                           "VALUES (?, ?, 1, 7, 'B1', 1, ?, ?)"_s,
                           {++numero, dispo, Amount(g.lordi), Amount(g.dichiarati)}));
    }

    ParametriPL p;
    p.tabSele = 2;
    ActPLStabi layout;
    ServiziPL servizi = serviziPLDalDatabase(conn());
    // The washing setting is needed so that the heading reads the test sheet, one of the three
    // places where the twins could be confused.
    servizi.impostazione = [](const QString &sezione, const QString &chiave) {
        return sezione == u"PL"_s && chiave == u"PL"_s ? u"WJ"_s : QString();
    };
    layout.imposta(&p, servizi);
    const QueryPL q = queryDatiPL(7, QString(), p, Database::dialect(conn()));
    layout.dataControl.connectionString = conn();
    layout.dataControl.source = q.sql;
    layout.dataControl.params = q.params;
    const rpt::RunResult r = layout.run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Captures the layout by reference and reads its document at each call, so it is of use only
    // after the run.
    const auto t = [&layout](const char *c) { return rpt::texts(layout.document(), QString::fromLatin1(c)); };
    // The first spelling's figures, then the twin's.
    EXPECT_EQ(t("KQ01_COD_NUMERO_KQ02"), (QStringList{u"2300045"_s, u"2300045 "_s}));
    EXPECT_EQ(t("Field320"), (QStringList{u"-1 / -2"_s, u"-3 / -4"_s}));
    EXPECT_EQ(t("Tot6"), (QStringList{u"50,00"_s, u"100,00"_s}));
    EXPECT_EQ(t("dtot5"), (QStringList{u"40"_s, u"80"_s}));
    // 40 - 50 = -10 and 80 - 100 = -20. If the declared or checked metres of the twins were added
    // together, both footers would show a multiple of these.
    EXPECT_EQ(t("dtot7"), (QStringList{u"-10"_s, u"-20"_s}));
    EXPECT_EQ(t("Field308"), (QStringList{u"1"_s, u"1"_s}));
    EXPECT_EQ(t("mtdicpl"), (QStringList{u"100"_s, u"200"_s}));
    // Both blocks are multi-line texts, so the first grade line is cut out and trimmed.
    // QStringList::value gives an empty string for a position that is not there, so a missing
    // footer fails the comparison instead of stopping the program.
    EXPECT_EQ(t("txtTOTQ").value(1).split(u'\r').value(0).trimmed(), u"100,00"_s);
    EXPECT_EQ(t("txttotqt").value(0).split(u'\r').value(0).trimmed(), u"50,00"_s);
    EXPECT_EQ(t("txttotqt").value(1).split(u'\r').value(0).trimmed(), u"100,00"_s);
    // The list holds both.
    EXPECT_EQ(t("TotMtPKL"), QStringList{u"150,00"_s});
    EXPECT_EQ(t("Field309"), QStringList{u"2"_s});
}

// A TEST_P body has no run of its own: this line gives the fixture its connections. It names the
// class, so a second database fixture in this place would need a line of its own.
TZ_INSTANTIATE_DB_TEST(PackingListStabiDbTest);

} // namespace
