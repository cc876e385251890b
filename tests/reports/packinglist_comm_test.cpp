// The commercial packing list on the small list of the layout tests, with
// commercial metres and comments on its pieces.
#include "reports/packinglist/actpldorvacomm.h"
#include "reports/packinglist/actpldorvan.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "fixturepl.h"
#include "support/golden.h"

#include <gtest/gtest.h>
#include <map>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

// The pieces of the small list, each with its commercial metres and a
// comment: gross 98/50/30 (work order 2300045) and 190 (2300046A).
std::vector<PezzoFixturePL> pezziCommPL()
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    const double commerciali[] = {95, 50, 27.5, 186};
    const char *commenti[] = {"Macchia al bordo", "", "Fuori tono", "Pezza corta"};
    for (size_t i = 0; i < pezzi.size(); ++i) {
        pezzi[i].commerciali = commerciali[i];
        pezzi[i].commento = QString::fromUtf8(commenti[i]);
    }
    return pezzi;
}

EsecuzionePL esecuzioneCommPL()
{
    EsecuzionePL e;
    e.layout = std::make_unique<ActPLDorvaComm>();
    return e;
}

TEST(PackingListComm, RegistratoPerNomeDiClasse)
{
    registerPackingListLayouts();
    auto layout = FormRegistry::instance().createLayout(QStringLiteral("actPLDorvaComm"));
    ASSERT_TRUE(layout);
    EXPECT_NE(dynamic_cast<ActPLDorvaComm *>(layout.get()), nullptr);
    EXPECT_EQ(layout->caption, "Packing-List Commerciale");
    EXPECT_TRUE(layout->trySet(QStringLiteral("fldNote"), QStringLiteral("Visible"), QStringLiteral("True")));
}

// Allowance is gross less commercial metres, so the net column shows the
// commercial metres: 98-95 = 3, 50-50 = 0, 30-27,5 = 2,5, 190-186 = 4.
TEST(PackingListComm, BonificoELordiMenoCommerciali)
{
    EsecuzionePL e = esecuzioneCommPL();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}}, {}, pezziCommPL());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("lbldato17"), (QStringList{"95", "50", "27,5", "186"}));
    EXPECT_EQ(e.t("lbldato15"), (QStringList{"3,00", "0,00", "2,50", "4,00"}));
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"95", "50", "27,5", "186"}));
    EXPECT_EQ(e.t("Field322").value(0), "Metri commerciali");
    // Shown only for "commerciale + note".
    EXPECT_TRUE(e.t("fldNote").isEmpty());

    // Dye lots B1 (95 + 50), B2 (27,5), C1 (186): their allowance is the
    // recorded one (1,5 + 0, 0,5, 2).
    EXPECT_EQ(e.t("Field323"), (QStringList{"145,00", "27,50", "186,00"}));
    EXPECT_EQ(e.t("Tot9"), (QStringList{"1,50", "0,50", "2,00"}));
    // Work orders: gross 178 and 190 less commercial 172,5 and 186.
    EXPECT_EQ(e.t("Field324"), (QStringList{"172,5", "186"}));
    EXPECT_EQ(e.t("dtot9"), (QStringList{"5,50", "4,00"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"172,5", "186"}));
    // The list: 368 gross, 358,5 commercial.
    EXPECT_EQ(e.t("Field325"), QStringList{"358,5"});
    EXPECT_EQ(e.t("ptot9"), QStringList{"9,50"});
    EXPECT_EQ(e.t("ptot10"), QStringList{"358,50"});
    // Grade blocks: gross and commercial metres of grades 1 to 3.
    EXPECT_EQ(e.t("txtTOTQn").value(0).split(u'\r').join(u'|').simplified(), "95,00| 50,00| 0,00");

    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(QStringLiteral("reports"), QStringLiteral("packinglist_comm.txt")),
                                      rpt::dump(doc)));
}

// The headings of the commercial list in every language and unit, where
// they differ from the standard list's or follow the unit: the net
// metres are "Metri Utili", the width sub-headings are written out, the
// Spanish length headings in yards are the Italian ones, the English order
// is "KVR".
TEST(PackingListComm, IntestazioniPerLinguaEUnita)
{
    using V = std::map<QString, QString>;
    const struct {
        int lingua;
        const char *unita;
        V attese;
    } casi[] = {
        {0, "M",
         {{"lblINT10", "Metri Utili (Net Lenght mt)"}, {"lblINT20", "Dichiarata (Declared)"},
          {"lblINT21", "Riscont. (Check.)"}, {"lblINT22", "Dichiarata (Declared)"}, {"lblINT23", "Riscont. (Check.)"},
          {"lblINT5", "Lung. dichiar. (Declared Length mt)"}, {"lbltesta18", "N.Ordine (p.o. N°)"},
          {"lbltesta33", "Dispo cilente:"}, {"lbltesta12", "Colore (color):"}, {"Field322", "Metri commerciali"},
          {"lblINT9", "BONIFICI  (ALLOWANCES)"}, {"Field198", "mt"}, {"Field277", "Difetti (faults) / 100 mt"}}},
        {0, "Y",
         {{"lblINT10", "Metri Utili (Net Lenght mt)"}, {"lblINT5", "Lung. dichiar. (Declared Length yds)"},
          {"lblINT6", "Lung. riscont. (Checked Lenght yds)"},
          {"lblINT7", "Differenza in  lunghezza   (Lenght Difference)"}, {"Field198", "yds"},
          {"Field277", "Difetti (faults) / 100 yds"}}},
        {1, "M",
         {{"lblINT10", "Net Length (Lunghezza netta) mt"}, {"lblINT20", "Declared (dichiar.) cm"},
          {"lbltesta18", "KVR (ordine)"}, {"lbltesta33", "Dispo cilente:"}, {"lbltesta34", "Stagione (season):"},
          {"lbltesta8", "SUPPLIER (fornitore)"}, {"lbltesta", "INSPECTION SUMMARY REPORT (PACKING LIST)"},
          {"Field322", "Metri commerciali"}}},
        {1, "Y", {{"lblINT10", "Net Length (Lunghezza netta) yds"}, {"lblINT7", "Length Difference (Differenza Lunghezza) yds"}}},
        {2, "M", {{"lblINT10", "Mts net (Lunghezza netta) mt"}, {"lbltesta12", "Couleur (Colore)"}, {"lblINT16", "P"}}},
        {3, "M",
         {{"lblINT10", "Netto Mt (Lunghezza netta)"}, {"lbltesta33", "Kunden Auftrag (dispo cli.)"},
          {"lbltesta34", "Saison  (stagione)"}, {"Field277", "Fehler auf (difetti) 100 mt"}, {"lbldata", "Datum"}}},
        {3, "Y", {{"lblINT10", "Netto yds (Lunghezza netta)"}}},
        {4, "M",
         {{"lblINT10", "Metros netos  (Lunghezza netta) "}, {"lblINT5", "Metros declarados  (Lunghezza dichiarata) "},
          {"lbltesta11", "Art. (Art.)"}, {"lbltesta12", "Color (colore)"}, {"lbltesta", "REPORT FINALE DELL'ISPEZIONE"},
          {"lbltesta33", "Dispo cilente:"}, {"lblINT23", "Contados (riscontr.) cm"}}},
        {4, "Y",
         {{"lblINT5", "Lung. dichiar. (Declared Length yds)"}, {"lblINT6", "Lung. riscont. (Checked Lenght yds)"},
          {"lblINT7", "Length Difference (Differenza Lunghezza) yds"}, {"lblINT10", "Net Length (Lunghezza netta) yds"},
          {"Field198", "yds"}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.lingua) + c.unita);
        EsecuzionePL e = esecuzioneCommPL();
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        o.flag2 = QString::fromLatin1(c.unita);
        e.esegui({}, o, pezziCommPL());
        for (const auto &[controllo, testo] : c.attese)
            EXPECT_EQ(e.t(controllo).value(0), testo) << controllo.toStdString();
    }
}

// Points mode, as the page draws it. Points per metre ("PUNTI"): Italian
// and Spanish print the points headings over the sub-headings "1" to "4",
// the other languages their defect headings, and every row keeps its
// counts by size; the per-100 heading reads points. Points per square
// metre ("PUNTIQ"): neither the sub-headings nor the counts print.
TEST(PackingListComm, IntestazioniEConteggiAPunti)
{
    const QStringList conteggi{"1", "0", "2", "0"};
    const struct {
        const char *punti;
        int lingua;
        const char *difetti;
        QStringList sottotitoli, conteggi;
        const char *per100;
    } casi[] = {
        {"PUNTI", 0, "PUNTI (points)", {"1", "2", "3", "4"}, conteggi, "Punti (points) / 100 mt"},
        {"PUNTI", 1, "FAULTS (DIFETTI)", {"L\\p", "M\\m", "B\\g", "C\\c"}, conteggi, "Punti (points) / 100 mt"},
        {"PUNTI", 3, "ART UND FEHLER ANZAHL (DIFETTI)", {"K\\p", "M\\m", "G\\g", "D\\c"}, conteggi,
         "Punti (points) / 100 mt"},
        {"PUNTI", 4, "PUNTI (points)", {"1", "2", "3", "4"}, conteggi, "Punti (points) / 100 mt"},
        {"PUNTIQ", 0, "PUNTI (points)", {}, {}, "Punti (points) / 100 mtQ"},
        {"PUNTIQ", 1, "FAULTS (DIFETTI)", {}, {}, "Punti (points) / 100 mtQ"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.punti) + " " + std::to_string(c.lingua));
        EsecuzionePL e = esecuzioneCommPL();
        ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, QString::fromLatin1(c.punti)));
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        e.esegui({}, o, pezziCommPL());
        // Drawn once per work-order heading: two work orders.
        EXPECT_EQ(e.t(u"lblINT8"_s), QStringList(2, QString::fromUtf8(c.difetti)));
        QStringList sotto;
        for (const char *n : {"lblINT16", "lblINT17", "lblINT18", "lblINT19"})
            sotto << e.t(QString::fromLatin1(n)).value(0);
        EXPECT_EQ(sotto, c.sottotitoli.isEmpty() ? QStringList(4, QString()) : c.sottotitoli);
        EXPECT_EQ(e.t(u"lbldato10"_s), c.conteggi);
        EXPECT_EQ(e.t(u"Field277"_s).value(0), QString::fromUtf8(c.per100));
    }
}

// The columns sit on the commercial grid: the piece from the table's left
// edge, the commercial metres between the allowance and the net metres,
// their totals under them.
TEST(PackingListComm, ColonneSullaGrigliaCommerciale)
{
    EsecuzionePL e = esecuzioneCommPL();
    e.esegui({}, {}, pezziCommPL());
    const struct {
        const char *nome;
        rpt::Tw sinistra, larghezza;
    } celle[] = {
        {"LBLPEZZA", 283, 1200},  {"lbldato7", 4677, 567},  {"lbldato15", 8787, 567}, {"lbldato17", 9496, 567},
        {"lbldato18", 10205, 567}, {"lbldato19", 10913, 567}, {"lbldato21", 12189, 567}, {"lbldato27", 15874, 567},
        {"Field322", 9496, 709},  {"lblINT9", 8787, 709},   {"Field323", 9496, 567},  {"Field324", 9496, 567},
        {"Field325", 9496, 567},
    };
    for (const auto &c : celle) {
        SCOPED_TRACE(c.nome);
        const rpt::Control *k = e.layout->control(QString::fromLatin1(c.nome));
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->rect.left, c.sinistra);
        EXPECT_EQ(k->rect.width, c.larghezza);
    }
}

// "commerciale + note": the runner shows the comment line under each row.
TEST(PackingListComm, RigaDelCommentoPerCommercialePiuNote)
{
    EsecuzionePL e = esecuzioneCommPL();
    ASSERT_TRUE(e.layout->trySet(QStringLiteral("fldNote"), QStringLiteral("Visible"), true));
    // The comment written out in the list's language (English here).
    e.ritocca = [](ServiziPL &s) {
        s.descrizioneCommento = [](const QString &testo, int lingua) {
            return testo.isEmpty() ? testo : u"%1 [%2]"_s.arg(testo).arg(lingua);
        };
    };
    OpzioniFixturePL o;
    o.lingua = 1;
    e.esegui({}, o, pezziCommPL());
    const QStringList note = e.t("fldNote");
    for (const char *c : {"Macchia al bordo [1]", "Fuori tono [1]", "Pezza corta [1]"})
        EXPECT_TRUE(note.contains(QString::fromUtf8(c))) << c;
    EXPECT_TRUE(rpt::dump(e.layout->document()).contains(QStringLiteral("[Detail.fldNote]")));
}

// In yards the allowance is worked out from the converted lengths:
// 98 m = 107,22 yd, 95 m = 103,94 yd.
TEST(PackingListComm, BonificoInYarde)
{
    EsecuzionePL e = esecuzioneCommPL();
    OpzioniFixturePL o;
    o.flag2 = QStringLiteral("Y");
    e.esegui({}, o, pezziCommPL());
    EXPECT_EQ(e.t("lbldato17").value(0), "103,94");
    EXPECT_EQ(e.t("lbldato15").value(0), "3,28");
    EXPECT_EQ(e.t("lbldato18").value(0), "103,94");
}

// "sc.1 = bon.0": a grade-1 piece prints no allowance and its gross as net,
// and adds nothing to its dye lot's recorded allowance.
TEST(PackingListComm, Scelta1SenzaBonifico)
{
    EsecuzionePL e = esecuzioneCommPL();
    e.parametri.nobon1sc = {1, 0};
    e.esegui({}, {}, pezziCommPL());
    EXPECT_EQ(e.t("lbldato15"), (QStringList{"0,00", "0,00", "0,00", "4,00"}));
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"98", "50", "30", "186"}));
    EXPECT_EQ(e.t("Tot9"), (QStringList{"0,00", "0,00", "2,00"}));
}

} // namespace
namespace {

// A list of 1000 gross and 970 commercial metres: allowance 30 and net 970;
// in yards every list figure is the converted number's plain text, also
// the gross total laid out with grouping, in this list as in the standard
// and "standard + note" ones.
TEST(PackingListComm, TotaliDellaListaInYardeSenzaSeparatori)
{
    const std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 1000, 1000, 0, 0, 0, 0, 0, 30, 0, 0, 0, 970}};
    {
        EsecuzionePL e = esecuzioneCommPL();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("TotMtPKL"), QStringList{"1.000,00"});
        EXPECT_EQ(e.t("ptot9"), QStringList{"30,00"});
        EXPECT_EQ(e.t("ptot10"), QStringList{"970,00"});
    }
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EsecuzionePL e = k == 0 ? esecuzioneCommPL() : EsecuzionePL();
        if (k == 2)
            e.layout = std::make_unique<ActPLDorvaN>();
        OpzioniFixturePL o;
        o.flag2 = u"Y"_s;
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("TotMtPKL"), QStringList{"1094,09"});
        EXPECT_EQ(e.t("dtot6"), QStringList{"1094,09"});
        EXPECT_EQ(e.t("Tot6"), QStringList{"1094,09"});
        if (k == 0) {
            EXPECT_EQ(e.t("Field325"), QStringList{"1061,27"});
            EXPECT_EQ(e.t("ptot9"), QStringList{"32,82"});
            EXPECT_EQ(e.t("ptot10"), QStringList{"1061,27"});
        }
    }
}

} // namespace
