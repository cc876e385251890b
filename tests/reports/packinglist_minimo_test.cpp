// The minimal packing lists (print types 16, 19 and 22) on the small list of
// the layout tests: two work orders, each on pages of its own.
#include "reports/packinglist/minimopl.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "dbfixturepl.h"
#include "fixtureminimopl.h"
#include "platform/db/database.h"
#include "reports/packinglist/datipl.h"
#include "support/golden.h"
#include "support/pdfpagine.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

// The texts of a control's barcodes.
QStringList codiciMinimoPL(const Document &doc, const QString &nome)
{
    QStringList out;
    for (const draw::Item *it : rpt::itemsOf(doc, nome))
        out << it->text;
    return out;
}

struct CasoGoldenMinimoPL {
    const char *layout;
    const char *golden;
    QString caption;
    QStringList netti, difetti, netBagno, netDispo, netLista;
};

// The fixture: 2300045 B1 98 m (allowance 1.5, P1) and 50 m (M1 G1), B2 30 m
// (0.5, P2 S1); 2300046A C1 190 m (2, G2). Generic defects never count.
TEST(PackingListMinimo, GoldenDellaListaPiccola)
{
    const CasoGoldenMinimoPL casi[] = {
        {"actPLDorvaP3", "packinglist_minimo_p3.txt", u""_s, {"96,5", "50", "29,5", "188"}, {"1", "2", "3", "2"},
         {"146,5", "29,5", "188"}, {"176", "188"}, {"364"}},
        {"actPLDorvaP3ZG", "packinglist_minimo_p3zg.txt", u"Packing-List P3ZG"_s, {"96,5", "50", "29,5", "188"},
         {"1", "2", "3", "2"}, {"146,5", "29,5", "188"}, {"176", "188"}, {"364"}},
        {"actPLDorvaP2", "packinglist_minimo_p2.txt", u""_s, {}, {}, {}, {}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.layout);
        EsecuzioneCompattaPL e = esecuzioneCompattaPL(c.layout);
        const Document &doc = e.esegui({{"Varie/BCBolla", "s"}, {"Portale/PKL", "/portale/PKL"}});
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(e.layout->caption, c.caption);
        EXPECT_EQ(e.t("txtPage"), (QStringList{" 1", " 2"}));
        EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
        EXPECT_EQ(e.t("lbldato18"), c.netti);
        EXPECT_EQ(e.t("lbldato14"), c.difetti);
        EXPECT_EQ(e.t("Tot6"), (QStringList{"148,0", "30,0", "190,0"}));
        EXPECT_EQ(e.t("tot18"), c.netBagno);
        EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
        EXPECT_EQ(e.t("dtot6"), (QStringList{"178", "190"}));
        EXPECT_EQ(e.t("Field336"), c.netDispo);
        EXPECT_EQ(e.t("Field309"), QStringList{"4"});
        EXPECT_EQ(e.t("ptot6"), QStringList{"368,0"});
        EXPECT_EQ(e.t("Field344"), c.netLista);
        EXPECT_EQ(codiciMinimoPL(doc, u"bcode1"_s), QStringList{"230000045"});
        EXPECT_EQ(e.parametri.txtPdfPortale, u"/portale/PKL2023-000045.pdf"_s);
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, QString::fromLatin1(c.golden)),
                                          rpt::dump(doc)));
    }
}

// The mill variant prints the sums of every group: allowance, net weight,
// the four defect counts and their total, and the dye lot's pieces.
TEST(PackingListMinimo, SartenaStampaLeSommeDeiGruppi)
{
    EsecuzioneCompattaPL e = esecuzioneCompattaPL("actPLDorvaP3ZG");
    OpzioniFixturePL o;
    o.extra[u"KQ02_RAPPORTO"_s] = u"1,25"_s;
    e.esegui({}, o);
    EXPECT_EQ(e.t("Field327"), QStringList(4, u"1,25"_s));
    EXPECT_EQ(e.t("Field328"), (QStringList{"1,50", "0,50", "2,00"}));
    EXPECT_EQ(e.t("Field333"), (QStringList{"3", "3", "2"}));
    EXPECT_EQ(e.t("Field351"), (QStringList{"2", "1", "1"}));
    EXPECT_EQ(e.t("Field335"), (QStringList{"2,00", "2,00"}));
    EXPECT_EQ(e.t("Field341"), (QStringList{"6", "2"}));
    EXPECT_EQ(e.t("Field343"), QStringList{"4,00"});
    EXPECT_EQ(e.t("Field349"), QStringList{"8"});
    EXPECT_EQ(e.t("Field326"), QStringList(2, u"Rapporto (Ratio)"_s));
    EXPECT_EQ(e.t("lblINT9"), QStringList(2, u"BONIFICI  (ALLOW.)"_s));
}

struct CasoLinguaMinimoPL {
    const char *nome;
    const char *layout;
    int linguaCliente, cmbLingua;
    const char *flag2;
    const char *punti;
    std::map<QString, QString> attese;
    // The reprint's language list, the tab in front, the unit lists and the
    // destination boxes; whether the destination prints.
    int cmbLingua1 = 0;
    int tab = 2;
    CoppiaPL<int> cmbyarde{0, 0};
    CheckPL chkPDest{0, 0};
    bool destinazione = false;
    // The grade column shown, as "minimo + scelta" shows it.
    bool scelta = false;
};

// The captions by the work order's language and unit; Spanish only in the
// layout without defects, the points headings only in those with them.
TEST(PackingListMinimo, CaptionPerLinguaEUnita)
{
    const CasoLinguaMinimoPL casi[] = {
        {"italiano", "actPLDorvaP3", 0, 0, "M", "lblpt",
         {{"lbltesta", "REPORT FINALE DELL'ISPEZIONE"}, {"lblINT6", "Lung. riscont. (Checked Lenght mt)"},
          {"lblINT10", "Metri Netti (Net Lenght mt)"}, {"lbltesta12", "Colore (color):"},
          {"lblINT9", "BONIFICI  (ALLOWANCES)"}, {"lblINT16", "P\\l"}, {"Field262", "Tot.Bagno"}}},
        {"italiano in yarde", "actPLDorvaP3", 0, 0, "Y", "lblpt",
         {{"lblINT6", "Lung. riscont. (Checked Lenght yds)"}, {"lblINT10", "Metri Netti (Net Lenght mt)"}}},
        {"tedesco in yarde", "actPLDorvaP3", 3, 0, "Y", "lblpt",
         {{"lblINT6", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds"}, {"lblINT10", "Netto yds (Lunghezza netta)"},
          {"lbltesta33", "Kunden Auftrag (dispo cli.)"}, {"lbltesta34", "Saksl  (stagione)"},
          {"lblINT8", "ART UND FEHLER ANZAHL (DIFETTI)"}, {"lblINT19", "D\\c"}, {"Field262", "Summe Farbpartie"},
          {"Field291", "Tot.Dispo"}, {"Field305", "Tot.PKL"}}},
        {"spagnolo senza caption", "actPLDorvaP3", 4, 0, "M", "lblpt",
         {{"lbltesta1", "CLIENTE (Client)"}, {"lblINT6", "Lung. riscont. (Checked Lenght mt)"}}},
        {"francese a punti", "actPLDorvaP3", 2, 0, "M", "PUNTI",
         {{"lblINT8", "PUNTI (points)"}, {"lblINT16", "1"}, {"lblINT19", "4"}, {"lblINT9", "Bonification (Bonifici)"},
          {"Field262", "Tot.Bain"}}},
        {"francese a punti al mq", "actPLDorvaP3", 2, 0, "M", "PUNTIQ",
         {{"lblINT8", "DEFAUTS (DIFETTI)"}, {"lblINT16", "P"}, {"lblINT18", "G"}}},
        {"inglese scelto sulla maschera", "actPLDorvaP3ZG", 3, 2, "M", "lblpt",
         {{"lbltesta", "INSPECTION SUMMARY REPORT (PACKING LIST)"}, {"lblINT9", "Allowances (Bonifici)"},
          {"lbltesta12", "Color (Colore)"}, {"Field326", "Rapporto (Ratio)"}, {"Field262", "Tot. Shade"}}},
        {"spagnolo in metri", "actPLDorvaP2", 4, 0, "M", "PUNTI",
         {{"lbltesta", "REPORT FINALE DELL'ISPEZIONE"}, {"lbltesta33", "Dispo cilente:"},
          {"lbltesta34", "Stagione (season):"}, {"lblINT6", "Metros contados  (Lunghezza riscontrata) "},
          {"lblINT10", "Metros netos  (Lunghezza netta) "}, {"lbltesta12", "Color (colore)"},
          {"lbltesta8b", "Artículo del cliente (articolo cliente)"}, {"lblINT13", "Hoffman test (Prova di Hoffman)"},
          {"lblint13b", "WA \\ c"}, {"Field262", "Tot.Bagno"}}},
        {"spagnolo in yarde", "actPLDorvaP2", 4, 0, "Y", "lblpt",
         {{"lblINT6", "Lung. riscont. (Checked Lenght yds)"}, {"lblINT10", "Net Length (Lunghezza netta) yds"}}},
        {"tedesco senza difetti", "actPLDorvaP2", 3, 0, "M", "lblpt",
         {{"lblint13b", "K \\ c"}, {"lblint13c", "S \\t"}, {"lbltesta", "KONTROLLE BERICHT (PACKING LIST)"}}},
        {"francese senza difetti", "actPLDorvaP2", 2, 0, "M", "lblpt",
         {{"lblINT13", "Stabilité (Prova di Hoffman)"}, {"lblint13b", "C \\ c"}, {"lblint13c", "T \\t"}}},
        {"italiano senza difetti", "actPLDorvaP2", 0, 0, "M", "lblpt",
         {{"lblINT13", "Stabilità (Stability)"}, {"lblint13b", "C \\ wa"}, {"lblint13c", "T \\ we"}}},
        // The reprint's language list wins over the new list's, on any tab.
        {"tedesco sulla prima, inglese in ristampa", "actPLDorvaP3", 0, 4, "M", "lblpt",
         {{"lbltesta", "INSPECTION SUMMARY REPORT (PACKING LIST)"}, {"lbldata", "Date"}}, 2, 3},
        {"tedesco sulla prima, inglese in ristampa, nuova lista", "actPLDorvaP3", 0, 4, "M", "lblpt",
         {{"lbltesta", "INSPECTION SUMMARY REPORT (PACKING LIST)"}}, 2, 2},
        {"y minuscola: metri", "actPLDorvaP3", 1, 0, "y", "lblpt",
         {{"lblINT6", "Checked Length (Lunghezza riscontrata) mt"}, {"lblINT10", "Net Length (Lunghezza netta) mt"},
          {"lbldato7", "98"}, {"Tot6", "148,0"}, {"dtot6", "178"}, {"ptot6", "368,0"}, {"Field262", "Tot. Shade"},
          {"Field291", "Tot.Dispo"}}},
        // The unit list of the side in front: the new list's is not read on
        // the reprint tab.
        {"yarde solo sulla nuova lista, in ristampa", "actPLDorvaP3", 1, 0, "M", "lblpt",
         {{"lblINT6", "Checked Length (Lunghezza riscontrata) mt"}}, 0, 3, {2, 0}},
        {"yarde sulla nuova lista", "actPLDorvaP3", 1, 0, "M", "lblpt",
         {{"lblINT6", "Checked Length (Lunghezza riscontrata) yds"}, {"lblINT10", "Net Length (Lunghezza netta) yds"}},
         0, 2, {2, 0}},
        {"metri in ristampa su dispo in yarde", "actPLDorvaP3", 3, 0, "Y", "lblpt",
         {{"lblINT6", "Brutto Masse Dorvalin (Lunghezza riscontrata) mt"}, {"lblINT10", "Netto Mt (Lunghezza netta)"}},
         0, 3, {0, 1}},
        {"destinatario sulla nuova lista", "actPLDorvaP3", 0, 0, "M", "lblpt", {{"fldDest", "DESTINATARIO"}}, 0, 2,
         {0, 0}, {1, 0}, true},
        {"st.destinat. spuntato ma ristampa senza destinatario", "actPLDorvaP3", 0, 0, "M", "lblpt", {}, 0, 3, {0, 0},
         {1, 0}, false},
        {"destinatario in ristampa", "actPLDorvaP2", 0, 0, "M", "lblpt", {{"fldDest", "DESTINATARIO"}}, 0, 3, {0, 0},
         {0, 1}, true},
        {"destinatario su un'altra scheda", "actPLDorvaP3ZG", 0, 0, "M", "lblpt", {}, 0, 1, {0, 0}, {1, 1}, false},
        // The grade heading: its caption in every language when shown; with
        // "minimo" it stays hidden.
        {"scelta in francese", "actPLDorvaP2", 2, 0, "M", "lblpt",
         {{"lblINT4", "Qualite 1°/2°/3° (Scelta 1°/2°/3°)"}}, 0, 2, {0, 0}, {0, 0}, false, true},
        {"scelta in tedesco", "actPLDorvaP2", 3, 0, "M", "lblpt",
         {{"lblINT4", "Klassifizierung 1°/2°/3° (Scelta 1°/2°/3°)"}}, 0, 2, {0, 0}, {0, 0}, false, true},
        {"scelta in spagnolo", "actPLDorvaP2", 4, 0, "Y", "lblpt",
         {{"lblINT4", "Calidad  1°/2°/3° (Scelta 1°/2°/3°)"}}, 0, 2, {0, 0}, {0, 0}, false, true},
        {"scelta in inglese", "actPLDorvaP2", 1, 0, "M", "lblpt",
         {{"lblINT4", "Quality 1°/2°/3° (Scelta 1°/2°/3°)"}}, 0, 2, {0, 0}, {0, 0}, false, true},
        {"scelta in italiano a punti", "actPLDorvaP2", 0, 0, "M", "PUNTI",
         {{"lblINT4", "Scelta 1°/2°/3° (Quality 1°/2°/3°)"}, {"lblINT13", "Stabilità (Stability)"}}, 0, 2, {0, 0},
         {0, 0}, false, true},
        {"minimo: la scelta resta nascosta", "actPLDorvaP2", 2, 0, "M", "lblpt", {{"lblINT4", ""}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneCompattaPL e = esecuzioneCompattaPL(c.layout, c.tab);
        e.parametri.cmbLingua = {c.cmbLingua, c.cmbLingua1};
        e.parametri.cmbyarde = c.cmbyarde;
        e.parametri.chkPDest = c.chkPDest;
        ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, QString::fromLatin1(c.punti)));
        if (c.scelta) {
            ASSERT_TRUE(e.layout->trySet(u"lblINT4"_s, u"Visible"_s, true));
        }
        OpzioniFixturePL o;
        o.lingua = c.linguaCliente;
        o.flag2 = QString::fromLatin1(c.flag2);
        o.destinazione = u"Magazzino Prato"_s;
        e.esegui({}, o);
        for (const auto &[control, testo] : c.attese)
            EXPECT_EQ(e.t(control).value(0), testo) << control.toStdString();
        EXPECT_EQ(!e.t("fldDest").isEmpty(), c.destinazione);
        EXPECT_EQ(!e.t("fldDest2").isEmpty(), c.destinazione);
    }
}

// A Spanish work order after a German one starts again from the design
// captions.
TEST(PackingListMinimo, OgniDispoRiparteDalleCaptionDiDisegno)
{
    EsecuzioneCompattaPL e = esecuzioneCompattaPL("actPLDorvaP2");
    OpzioniFixturePL o;
    o.lingua = 4;
    o.linguaDispo = {{u"2300045"_s, 3}};
    e.esegui({}, o);
    EXPECT_EQ(e.t("lbltesta33"), (QStringList{"Kunden Auftrag (dispo cli.)", "Dispo cilente:"}));
    EXPECT_EQ(e.t("lblINT1"), (QStringList{"Stück Nummer (N° di controllo)", "Piezas N. (N° di controllo)"}));

    // A work order in yards, then one in metres: the second prints the metre
    // heading again, and its rows their metres.
    std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
    for (PezzoFixturePL &p : pezzi)
        if (p.dispo == u"2300045"_s)
            p.extra[u"KQ01_FLAG2"_s] = u"Y"_s;
    EsecuzioneCompattaPL y = esecuzioneCompattaPL("actPLDorvaP3");
    y.esegui({}, {}, pezzi);
    EXPECT_EQ(y.t("lblINT6"), (QStringList{"Lung. riscont. (Checked Lenght yds)", "Lung. riscont. (Checked Lenght mt)"}));
    EXPECT_EQ(y.t("lblINT10"), QStringList(2, u"Metri Netti (Net Lenght mt)"_s));
    EXPECT_EQ(y.t("lbldato7").value(3), u"190"_s);
}

struct CasoRigaMinimoPL {
    const char *nome;
    int tab;
    CheckPL nobon;
    const char *flag2;
    const char *punti;
    std::vector<PezzoFixturePL> pezzi;
    QStringList lordi, bonifici, netti, difetti, tot18, field328;
};

// The row of the layout with defects: "sc.1 = bon.0" on the side in front,
// yards, points, and a count stored as Null.
TEST(PackingListMinimo, RigaConDifetti)
{
    PezzoFixturePL nullo = pezzoMinimoPL(2, 2, 20, 0, 1, 0, 0, 0);
    nullo.extra[u"KQ02_NUMDIFM"_s] = DbValue();
    // No count stored at all: no total either, not a 0 as if counted.
    PezzoFixturePL senzaConteggi = pezzoMinimoPL(1, 2, 20, 0);
    for (const char *c : {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"})
        senzaConteggi.extra[QString::fromLatin1(c)] = DbValue();
    const std::vector<PezzoFixturePL> due = {pezzoMinimoPL(1, 1, 100, 10, 2, 1, 0, 1),
                                             pezzoMinimoPL(2, 2, 50, 2.5, 0, 1, 1, 1)};
    const CasoRigaMinimoPL casi[] = {
        {"senza opzioni", 2, {0, 0}, "M", "lblpt", due, {"100", "50"}, {"10,00", "2,50"}, {"90", "47,5"}, {"4", "3"},
         {"137,5"}, {}},
        {"prima scelta senza bonifico", 2, {1, 0}, "M", "lblpt", due, {"100", "50"}, {"0,00", "2,50"}, {"100", "47,5"},
         {"0", "3"}, {"147,5"}, {}},
        {"in ristampa conta solo il gemello", 3, {1, 0}, "M", "lblpt", due, {"100", "50"}, {"10,00", "2,50"},
         {"90", "47,5"}, {"4", "3"}, {"137,5"}, {}},
        {"il gemello in ristampa", 3, {0, 1}, "M", "lblpt", due, {"100", "50"}, {"0,00", "2,50"}, {"100", "47,5"},
         {"0", "3"}, {"147,5"}, {}},
        {"sulla prima scheda nessuna", 0, {1, 1}, "M", "lblpt", due, {"100", "50"}, {"10,00", "2,50"}, {"90", "47,5"},
         {"4", "3"}, {"137,5"}, {}},
        {"punti", 2, {0, 0}, "M", "PUNTI", due, {"100", "50"}, {"10,00", "2,50"}, {"90", "47,5"}, {"8", "9"}, {"137,5"},
         {}},
        {"punti al mq", 2, {0, 0}, "M", "PUNTIQ", due, {"100", "50"}, {"10,00", "2,50"}, {"90", "47,5"}, {"4", "3"},
         {"137,5"}, {}},
        {"yarde", 2, {0, 0}, "Y", "lblpt", {pezzoMinimoPL(1, 2, 100, 10)}, {"109,41"}, {"10,94"}, {"98,47"}, {"0"},
         {"98,47"}, {}},
        {"conteggio nullo", 2, {0, 0}, "M", "lblpt", {pezzoMinimoPL(1, 2, 10, 0, 1, 1, 1, 1), nullo}, {"10", "20"},
         {"0,00", "0,00"}, {"10", "20"}, {"4", "1"}, {"30"}, {}},
        {"nessun conteggio", 2, {0, 0}, "M", "lblpt", {senzaConteggi}, {"20"}, {"0,00"}, {"20"}, {}, {"20"}, {}},
        {"nessun conteggio in punti", 2, {0, 0}, "M", "PUNTI", {senzaConteggi}, {"20"}, {"0,00"}, {"20"}, {},
         {"20"}, {}},
    };
    for (const char *layout : {"actPLDorvaP3", "actPLDorvaP3ZG"})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(layout) + " " + c.nome);
            EsecuzioneCompattaPL e = esecuzioneCompattaPL(layout, c.tab);
            e.parametri.nobon1sc = c.nobon;
            ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, QString::fromLatin1(c.punti)));
            OpzioniFixturePL o;
            o.flag2 = QString::fromLatin1(c.flag2);
            o.extra[u"KQ02_RAPPORTO"_s] = u"1,255"_s;
            e.esegui({}, o, c.pezzi);
            // The mill variant's ratio prints as stored: in yards, for a
            // grade-1 piece under "sc.1 = bon.0", with points.
            if (QLatin1StringView(layout) == "actPLDorvaP3ZG") {
                EXPECT_EQ(e.t("Field327"), QStringList(qsizetype(c.pezzi.size()), u"1,255"_s));
            }
            EXPECT_EQ(e.t("lbldato7"), c.lordi);
            EXPECT_EQ(e.t("lbldato15"), c.bonifici);
            EXPECT_EQ(e.t("lbldato18"), c.netti);
            EXPECT_EQ(e.t("lbldato14"), c.difetti);
            // The running totals take the allowance in metres; the net of
            // the footer is the gross less them, then in the rows' unit (90 m
            // are 98,47 yds; the allowance's 10,94 yds taken as metres would
            // give 97,44).
            if (QLatin1StringView(layout) == "actPLDorvaP3") {
                EXPECT_EQ(e.t("tot18"), c.tot18);
            }
        }
}

// A piece with defects of three sizes and generic defects, which no column
// shows: the total is the three sizes', also with "considera difetti
// generici" (never the text of the piece before).
TEST(PackingListMinimo, DifettiGenericiFuoriDalTotale)
{
    PezzoFixturePL tre = pezzoMinimoPL(1, 2, 80, 0, 2, 1, 3, 0);
    tre.generali = 5;
    PezzoFixturePL senza = pezzoMinimoPL(2, 2, 80, 0);
    senza.generali = 2;
    for (int difGen : {0, 1}) {
        SCOPED_TRACE(difGen);
        EsecuzioneCompattaPL e = esecuzioneCompattaPL("actPLDorvaP3");
        e.parametri.chkDifGen = {difGen, 0};
        e.esegui({}, {}, {tre, senza});
        EXPECT_EQ(e.t("lbldato14"), (QStringList{"6", "0"}));
        EXPECT_EQ(e.t("lbldato12"), (QStringList{"3", "0"}));
    }
}

// The running allowances start again at every dye lot, work order and list:
// the mill variant prints the engine's sums instead.
TEST(PackingListMinimo, TotaliCorrentiPerLivello)
{
    EsecuzioneCompattaPL e = esecuzioneCompattaPL("actPLDorvaP3");
    e.esegui();
    EXPECT_EQ(e.t("tot18"), (QStringList{"146,5", "29,5", "188"}));
    EXPECT_EQ(e.t("Field336"), (QStringList{"176", "188"}));
    EXPECT_EQ(e.t("Field344"), QStringList{"364"});
}

// IdPezza "generale": the piece's global number; the net column hides in
// the layout with defects, stays in the mill variant; the layout without
// defects hides the heading alone.
TEST(PackingListMinimo, IdPezzaGenerale)
{
    const struct {
        const char *layout;
        bool netti, intestazione;
        const char *idPezza = "generale";
    } casi[] = {{"actPLDorvaP3", false, false},
                {"actPLDorvaP3ZG", true, true},
                {"actPLDorvaP2", false, false},
                // The exact text alone: another case or a blank hides nothing.
                {"actPLDorvaP3", true, true, "Generale"},
                {"actPLDorvaP3", true, true, " generale"},
                {"actPLDorvaP2", false, true, "generale "}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.layout) + " [" + c.idPezza + "]");
        EsecuzioneCompattaPL e = esecuzioneCompattaPL(c.layout);
        e.esegui({{"Zerirad/IdPezza", c.idPezza}});
        const bool generale = QLatin1StringView(c.idPezza) == "generale";
        EXPECT_EQ(e.t("LBLPEZZA").value(0), generale ? e.t("LBLPEZZA").value(0).right(9) : u"45-1"_s);
        EXPECT_EQ(e.t("LBLPEZZA").value(0).size(), generale ? 9 : 4);
        EXPECT_EQ(!e.t("lbldato18").isEmpty(), c.netti);
        // The footers' net figures print whatever the rows hide.
        if (QLatin1StringView(c.layout) != "actPLDorvaP2") {
            EXPECT_EQ(e.t("tot18").size(), 3);
            EXPECT_EQ(e.t("Field336").size(), 2);
            EXPECT_EQ(e.t("Field344").size(), 1);
        }
        EXPECT_EQ(!e.t("lblINT10").isEmpty(), c.intestazione);
        if (QLatin1StringView(c.layout) == "actPLDorvaP2") {
            EXPECT_EQ(e.t("Field323").size(), 4);
        }
    }
}

struct CasoNumerazioneMinimoPL {
    const char *layout;
    const char *numerazione;
    const char *globale; // the first piece's global number; nullptr: as laid out
    QStringList pezze;
};

// A customer numbering its pieces ("C") names them by the nine-digit
// global number. Without a global number the layout with defects keeps
// work order and progressive; the layout without defects pads the empty
// text, nine zeros.
TEST(PackingListMinimo, NumerazioneDelCliente)
{
    const CasoNumerazioneMinimoPL casi[] = {
        {"actPLDorvaP3", "", nullptr, {"45-1", "45-2", "45-3", "46A-1"}},
        {"actPLDorvaP3", "c", nullptr, {"45-1", "45-2", "45-3", "46A-1"}},
        {"actPLDorvaP3", "C", nullptr, {"000000881", "000000882", "000000883", "000000884"}},
        {"actPLDorvaP3", "C", "1234567890", {"234567890", "000000882", "000000883", "000000884"}},
        {"actPLDorvaP3", "C", "", {"45-1", "000000882", "000000883", "000000884"}},
        {"actPLDorvaP3ZG", "C", "", {"45-1", "000000882", "000000883", "000000884"}},
        {"actPLDorvaP2", "C", nullptr, {"000000881", "000000882", "000000883", "000000884"}},
        {"actPLDorvaP2", "C", "47", {"000000047", "000000882", "000000883", "000000884"}},
        {"actPLDorvaP2", "C", "", {"000000000", "000000882", "000000883", "000000884"}},
        {"actPLDorvaP2", "", "", {"45-1", "45-2", "45-3", "46A-1"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.numerazione + " " + (c.globale ? c.globale : "-"));
        EsecuzioneCompattaPL e = esecuzioneCompattaPL(c.layout);
        const QString numerazione = QString::fromLatin1(c.numerazione);
        e.ritocca = [numerazione](ServiziPL &s) {
            s.numerazioneCliente = [numerazione](const QString &) { return numerazione; };
        };
        std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
        if (c.globale)
            pezzi[0].extra[u"KQ02_NUM_PEZZA"_s] = *c.globale ? DbValue(amountPL(std::stod(c.globale))) : DbValue();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("LBLPEZZA"), c.pezze);
    }
}

struct CasoSceltaMinimoPL {
    const char *nome;
    int tab;
    CheckPL varSC;
    QStringList marcati;
};

// The grade-change marker of the layout without defects: the grade the norm
// gives now, above 0 and other than the stored one, with "variaz. scelta"
// of the side in front (the new-list box on any tab but the reprint's).
TEST(PackingListMinimo, SegnoDiCambioScelta)
{
    const CasoSceltaMinimoPL casi[] = {
        {"non richiesto", 2, {0, 0}, {}},
        {"nuova lista", 2, {1, 0}, {"*"}},
        {"prima scheda", 0, {1, 0}, {"*"}},
        {"ristampa col box della nuova lista", 3, {1, 0}, {}},
        {"ristampa", 3, {0, 1}, {"*"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneCompattaPL e = esecuzioneCompattaPL("actPLDorvaP2", c.tab);
        e.parametri.chkVarSC = c.varSC;
        std::vector<std::pair<QString, Amount>> chiesti;
        e.ritocca = [&](ServiziPL &s) {
            // Now: 45-1 stays 1, 45-2 becomes 1 (was 2), 45-3 cannot be
            // graded, 46A-1 grade 0.
            s.sceltaPezza = [&chiesti](const QString &dispo, Amount prog) {
                chiesti.emplace_back(dispo, prog);
                if (dispo == u"2300046A"_s)
                    return u"0"_s;
                return prog == Amount(3) ? QString() : u"1"_s;
            };
        };
        e.esegui();
        EXPECT_EQ(e.t("VScelta"), c.marcati);
        EXPECT_EQ(chiesti.size(), c.marcati.isEmpty() ? 0u : 4u);
        EXPECT_EQ(e.t("VarScelta").size(), 0); // hidden
    }
}

// "alt.inferiori" caps the measured width at the declared one.
TEST(PackingListMinimo, AltezzaInferiore)
{
    for (const char *layout : {"actPLDorvaP3", "actPLDorvaP3ZG", "actPLDorvaP2"}) {
        SCOPED_TRACE(layout);
        std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
        pezzi[0].extra[u"KQ02_ALTEZZADIC"_s] = u"150"_s;
        pezzi[0].extra[u"KQ02_ALTEZZA_P"_s] = u"152"_s;
        pezzi[1].extra[u"KQ02_ALTEZZADIC"_s] = u"150"_s;
        pezzi[1].extra[u"KQ02_ALTEZZA_P"_s] = u"148"_s;
        // No declared width: nothing to cap at, the measured width stays.
        pezzi[2].extra[u"KQ02_ALTEZZADIC"_s] = DbValue();
        pezzi[2].extra[u"KQ02_ALTEZZA_P"_s] = u"151"_s;
        // A width kept with the point for its comma is 148,5 cm, narrower
        // than the declared 150: it prints as kept, never capped as 1485.
        pezzi[3].extra[u"KQ02_ALTEZZADIC"_s] = u"150"_s;
        pezzi[3].extra[u"KQ02_ALTEZZA_P"_s] = u"148.5"_s;
        for (int spunta : {0, 1}) {
            EsecuzioneCompattaPL e = esecuzioneCompattaPL(layout);
            e.parametri.chkAltInf = {spunta, 0};
            e.esegui({}, {}, pezzi);
            EXPECT_EQ(e.t("lbldato22"),
                      spunta ? QStringList({"150", "148", "151", "148.5"}) : QStringList({"152", "148", "151", "148.5"}));
        }
    }
}

// The logo: "Logo_PKL_PERS1" without its file leaves the frame blank in
// the layouts that follow the option; the mill variant prints logo.jpg. A
// customer's own packing-list logo never reaches these lists.
TEST(PackingListMinimo, LogoDellaTestata)
{
    const struct {
        const char *layout;
        int opt;
        int larghezza;
        bool logoCliente = false;
    } casi[] = {{"actPLDorvaP3", 1, 0},         {"actPLDorvaP2", 1, 0},         {"actPLDorvaP3ZG", 1, 8},
                {"actPLDorvaP3", 2, 8},         {"actPLDorvaP3", 0, 8, true},   {"actPLDorvaP2", 0, 8, true},
                {"actPLDorvaP3ZG", 0, 8, true}, {"actPLDorvaP2", 3, 8},         {"actPLDorvaP3ZG", 2, 8},
                {"actPLDorvaP3ZG", 3, 8}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.opt));
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        QImage img(8, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(cartella.filePath(u"logo.jpg"_s), "PNG"));
        EsecuzioneCompattaPL e = esecuzioneCompattaPL(c.layout);
        e.parametri.optTipoLogo = c.opt;
        QImage proprio(30, 30, QImage::Format_RGB32);
        proprio.fill(Qt::black);
        ASSERT_TRUE(proprio.save(cartella.filePath(u"cliente.png"_s)));
        e.ritocca = [&](ServiziPL &s) {
            s.cartellaProgramma = cartella.path();
            if (c.logoCliente)
                s.logoCliente = [&](const QString &) { return cartella.filePath(u"cliente.png"_s); };
        };
        const Document &doc = e.esegui();
        const auto logo = rpt::itemsOf(doc, u"Image1"_s);
        if (c.larghezza == 0) {
            EXPECT_TRUE(logo.empty() || logo.front()->image.isNull());
        } else {
            ASSERT_FALSE(logo.empty());
            EXPECT_EQ(logo.front()->image.width(), c.larghezza);
        }
    }
}

// BCBolla "s" shows the two barcodes in a 1765-twip footer; anything else
// leaves the line of totals alone in 765 twips.
TEST(PackingListMinimo, CodiceABarre)
{
    for (const char *layout : {"actPLDorvaP3", "actPLDorvaP3ZG", "actPLDorvaP2"})
        for (const char *bc : {"s", "S", "si", ""}) {
            SCOPED_TRACE(std::string(layout) + " " + bc);
            EsecuzioneCompattaPL e = esecuzioneCompattaPL(layout);
            e.esegui({{"Varie/BCBolla", bc}});
            const bool si = QLatin1StringView(bc) == "s";
            EXPECT_EQ(codiciMinimoPL(e.layout->document(), u"bcode2"_s), si ? QStringList{"230000045"} : QStringList{});
            EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, si ? 1765 : 765);
        }
}

// A work order over two pages: its heading again on the second page, the
// pages numbered over the run, the list's totals at the foot of the last.
TEST(PackingListMinimo, DispoSuDuePagine)
{
    for (const char *layout : {"actPLDorvaP3", "actPLDorvaP3ZG", "actPLDorvaP2"}) {
        SCOPED_TRACE(layout);
        std::vector<PezzoFixturePL> pezzi;
        for (int i = 1; i <= 60; ++i)
            pezzi.push_back(pezzoMinimoPL(i, 2, 100, 1, 1));
        EsecuzioneCompattaPL e = esecuzioneCompattaPL(layout);
        const Document &doc = e.esegui({}, {}, pezzi);
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(e.t("txtPage"), (QStringList{" 1", " 2"}));
        EXPECT_EQ(e.t("txtPages"), (QStringList{"2", "2"}));
        EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045"}));
        EXPECT_EQ(e.t("LBLPEZZA").size(), 60);
        EXPECT_EQ(e.t("Field308"), QStringList{"60"});
        // A row carried over to the next page adds its allowance once.
        if (QLatin1StringView(layout) == "actPLDorvaP3") {
            EXPECT_EQ(e.t("Field344"), QStringList{"5940"});
        }
        const QString pagina2 = rpt::dump(doc).section(u"page 2 "_s, 1);
        EXPECT_TRUE(pagina2.contains(u"[Detail.LBLPEZZA]"_s));
        EXPECT_TRUE(pagina2.contains(u"[GroupFooter1.Field305]"_s));
    }
}

// A work order over three pages and a second one on a page of its own: the
// heading and the frame on every page, the pages numbered 1 to the last
// over both work orders.
TEST(PackingListMinimo, DueDispoSuQuattroPagine)
{
    for (const char *layout : {"actPLDorvaP3", "actPLDorvaP3ZG", "actPLDorvaP2"}) {
        SCOPED_TRACE(layout);
        std::vector<PezzoFixturePL> pezzi;
        for (int i = 1; i <= 130; ++i)
            pezzi.push_back(pezzoMinimoPL(i, 2, 100, 1, 1));
        pezzi.push_back({"2300046A", "C1", 1, 3, 200, 190, 0, 0, 2, 0, 4, 2, 0, 0, 0});
        EsecuzioneCompattaPL e = esecuzioneCompattaPL(layout);
        const Document &doc = e.esegui({}, {}, pezzi);
        ASSERT_EQ(doc.pageCount(), 4);
        EXPECT_EQ(e.t("txtPage"), (QStringList{" 1", " 2", " 3", " 4"}));
        EXPECT_EQ(e.t("txtPages"), QStringList(4, u"4"_s));
        EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045", "2300045", "2300046A"}));
        for (int pagina = 0; pagina < 4; ++pagina) {
            const QSet<QString> sezioni = sezioniDellaPaginaPL(doc, pagina);
            EXPECT_TRUE(sezioni.contains(u"PageHeader"_s)) << pagina;
        }
        EXPECT_EQ(e.t("Field308"), (QStringList{"130", "1"}));
    }
}

// Every minimal layout registered by its class name renders its PDF.
TEST(PackingListMinimo, OgniLayoutMinimoStampaIlSuoPdf)
{
    for (const char *nome : {"actPLDorvaP3", "actPLDorvaP3ZG", "actPLDorvaP2"}) {
        SCOPED_TRACE(nome);
        EsecuzioneCompattaPL e = esecuzioneCompattaPL(nome);
        const Document &doc = e.esegui({{"Varie/BCBolla", "s"}});
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(tz::test::paginePdfDi(doc), doc.pageCount());
    }
}

// ---- from the database, on both engines --------------------------------------

class PackingListMinimoDbTest : public DbTestPL {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        creaTabelleListaPL("KQ11_GRUPPODIF VARCHAR(5)");
        for (const char *c : {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"})
            ASSERT_TRUE(esegui(QStringLiteral("ALTER TABLE KQ02_PEZZE ADD %1 INTEGER").arg(QString::fromLatin1(c))));
        ASSERT_TRUE(esegui(QStringLiteral("ALTER TABLE KQ02_PEZZE ADD KQ02_RAPPORTO NUMERIC(12,4)")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, "
                                          "KQ01_ARTICOLO, KQ01_FLAG2) VALUES ('2300045', '101', 'STD', 'ART', 'M')")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ12_CLINORM (KQ12_CODCLI_KQ01, KQ12_CODNORM_KQ11, KQ12_LINGUA) VALUES (101, 'STD', 2)")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, 'nota')"),
                           {QDate(2023, 3, 14)}));
        // List 7: two pieces, one with a defect count stored as Null, and a
        // scrap piece; a piece of another list.
        const std::tuple<int, int, int, const char *, double, DbValue> pezzi[] = {
            {101, 2, 7, "B1", 50, DbValue(1)},
            {102, 1, 7, "B1", 98.25, DbValue()},
            {103, 9001, 7, "B2", 12, DbValue(2)},
            {104, 3, 8, "B1", 40, DbValue(1)},
        };
        for (const auto &[num, prog, lista, bagno, metri, difetti] : pezzi)
            ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, "
                                              "KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, "
                                              "KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_BONCONC, KQ02_NUMDIFP, "
                                              "KQ02_NUMDIFM, KQ02_NUMDIFG, KQ02_NUMDIFS) "
                                              "VALUES (?, '2300045', ?, ?, ?, 1, ?, 1, 0.25, 1, ?, 0, 1)"),
                               {num, prog, lista, QString::fromLatin1(bagno), *Amount::fromDouble(metri), difetti}));
        for (const auto &[num, rapporto] : {std::pair{102, 1.25}, {101, 0.0}, {103, 12.5}})
            ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_RAPPORTO = ? WHERE KQ02_NUM_PEZZA = ?"),
                               {*Amount::fromDouble(rapporto), num}));
    }

    const Document &stampa(CompactPackingList &layout, ParametriPL &p)
    {
        const RunResult r = eseguiListaDalDatabase(layout, p, conn());
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return layout.document();
    }
};

// The rows of the runner's query, the look-ups of the database: French
// captions of the customer, the defect totals (a Null count as 0), the
// lengths of the work order and the list with the scrap piece.
TEST_P(PackingListMinimoDbTest, LaListaDalDatabase)
{
    for (const char *nome : {"actPLDorvaP3", "actPLDorvaP3ZG", "actPLDorvaP2"}) {
        SCOPED_TRACE(nome);
        ParametriPL p;
        p.tabSele = 2;
        std::unique_ptr<CompactPackingList> layout = creaCompattaPL(nome);
        ASSERT_NE(layout, nullptr);
        const Document &doc = stampa(*layout, p);
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(texts(doc, u"lbltesta"_s).value(0), u"Recapitulation du controle (PACKINGLIST)"_s);
        EXPECT_EQ(texts(doc, u"LBLPEZZA"_s), QStringList({"45-1", "45-2", "45-9001"}));
        EXPECT_EQ(texts(doc, u"Tot6"_s), QStringList({"148,3", "12,0"}));
        EXPECT_EQ(texts(doc, u"Field262"_s), QStringList(2, u"Tot.Bain"_s));
        EXPECT_EQ(texts(doc, u"dtot6"_s), QStringList{"160,25"});
        EXPECT_EQ(texts(doc, u"ptot6"_s), QStringList{"160,2"});
        // The list's date as each engine returns it: the same heading, the
        // same portal name.
        EXPECT_EQ(texts(doc, u"flddata"_s), QStringList{"14/03/2023"});
        EXPECT_TRUE(p.txtPdfPortale.endsWith(u"2023-000045.pdf"_s)) << p.txtPdfPortale.toStdString();
        if (QLatin1StringView(nome) != "actPLDorvaP2") {
            EXPECT_EQ(texts(doc, u"lbldato14"_s), QStringList({"2", "3", "4"}));
            EXPECT_EQ(texts(doc, u"Field336"_s), QStringList{"157,25"});
        }
        // The mill variant's ratio, as stored, alike on both engines.
        if (QLatin1StringView(nome) == "actPLDorvaP3ZG") {
            EXPECT_EQ(texts(doc, u"Field327"_s), QStringList({"1,25", "0", "12,5"}));
        }
    }
}

// "Dettaglio Scarto" takes the scrap piece out of the rows and the counts;
// the gross sums of the work order and the list, read from the piece table,
// still count it.
TEST_P(PackingListMinimoDbTest, LoScartoFuoriDalleRigheContaNeiMetri)
{
    for (const char *nome : {"actPLDorvaP3", "actPLDorvaP3ZG", "actPLDorvaP2"}) {
        SCOPED_TRACE(nome);
        ParametriPL p;
        p.tabSele = 2;
        p.chkScarto = {1, 0};
        std::unique_ptr<CompactPackingList> layout = creaCompattaPL(nome);
        ASSERT_NE(layout, nullptr);
        const Document &doc = stampa(*layout, p);
        EXPECT_EQ(texts(doc, u"LBLPEZZA"_s), QStringList({"45-1", "45-2"}));
        EXPECT_EQ(texts(doc, u"Field308"_s), QStringList{"2"});
        EXPECT_EQ(texts(doc, u"Field309"_s), QStringList{"2"});
        EXPECT_EQ(texts(doc, u"Tot6"_s).size(), 1);
        EXPECT_EQ(texts(doc, u"dtot6"_s), QStringList{"160,25"});
        EXPECT_EQ(texts(doc, u"ptot6"_s), QStringList{"160,2"});
    }
}

// The scrap piece's dye lot stored without a length: no lot total, and its
// allowance off no net; the other lot and the work order net their pieces.
TEST_P(PackingListMinimoDbTest, LottoSenzaLunghezze)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_NUM_PEZZA = 103"_s));
    for (const char *nome : {"actPLDorvaP3", "actPLDorvaP3ZG", "actPLDorvaP2"}) {
        SCOPED_TRACE(nome);
        ParametriPL p;
        p.tabSele = 2;
        std::unique_ptr<CompactPackingList> layout = creaCompattaPL(nome);
        ASSERT_NE(layout, nullptr);
        const Document &doc = stampa(*layout, p);
        EXPECT_EQ(texts(doc, u"Tot6"_s), QStringList{"148,3"});
        EXPECT_EQ(texts(doc, u"dtot6"_s), QStringList{"148,25"});
        if (QLatin1StringView(nome) != "actPLDorvaP2") {
            EXPECT_EQ(texts(doc, u"tot18"_s), QStringList{"146,3"});
            EXPECT_EQ(texts(doc, u"Field336"_s), QStringList{"146,25"});
        }
    }
}

TZ_INSTANTIATE_DB_TEST(PackingListMinimoDbTest);

} // namespace
