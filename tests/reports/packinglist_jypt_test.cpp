// The K packing list on the small list of the layout tests, each piece with
// its K defect count ("4p") and some with a comment, the work orders with
// their notes.
#include "reports/packinglist/actpldorvadorva.h"
#include "reports/packinglist/actpljypt.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "fixturepl.h"
#include "support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>
#include <QTemporaryDir>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

// The small list (gross 98, 50, 30 of work order 2300045 in dye lots B1,
// B1, B2; 190 of 2300046A in C1) with K counts 2, 0, 1, 3 and comments.
std::vector<PezzoFixturePL> pezziJYpt()
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    const int k[] = {2, 0, 1, 3};
    const char *commenti[] = {"Macchia al bordo", "", "Fuori tono", "Pezza corta"};
    for (size_t i = 0; i < pezzi.size(); ++i) {
        pezzi[i].extra[u"KQ02_NUMDIFK"_s] = DbValue(qint64(k[i]));
        pezzi[i].commento = QString::fromUtf8(commenti[i]);
        pezzi[i].extra[u"KQ01_NOTE"_s] = u"Note della dispo %1"_s.arg(pezzi[i].dispo);
        pezzi[i].extra[u"KQ01_NOTEPL"_s] = u"Nota PL %1"_s.arg(pezzi[i].dispo);
    }
    return pezzi;
}

EsecuzionePL esecuzioneJYpt(int tab = 2)
{
    EsecuzionePL e(tab);
    e.layout = std::make_unique<ActPLJYpt>();
    return e;
}

TEST(PackingListJYpt, RegistratoPerNomeDiClasse)
{
    registerPackingListLayouts();
    auto layout = FormRegistry::instance().createLayout(u"actPLJYpt"_s);
    ASSERT_TRUE(layout);
    EXPECT_NE(dynamic_cast<ActPLJYpt *>(layout.get()), nullptr);
    EXPECT_EQ(layout->caption, "Packing-List JYpt");
    EXPECT_NE(FormRegistry::instance().createLayout(u"actPLJYpt"_s).get(), layout.get());
}

// The controls the runner's switch stages name: those of the standard list,
// and the comment line; none of the K7 list's, nor Field306.
TEST(PackingListJYpt, ControlliDegliStadiDelRunner)
{
    const struct {
        const char *nomi;
        bool presenti;
    } casi[] = {
        {"GroupFooter1 grpBagnoFooter Image1 lblintesta lblpt lblscpers lblGRAVL lbldato4 lblINT3 "
         "lbldato5 lblINT4 txttotqti Field276 txttotqt txttotqtn lbldato6 lblINT5 mtdicpl dtot5 ptot5 TOT5 Tot7 "
         "Tot7b lbldato7 lblINT6 TotMtPKL dtot6 lbldato8 lbldato9 lblINT7 Field198 Field199 dtot7 ptot7 dtot7b ptot7b "
         "lblINT8 lblINT16 lblINT17 lblINT18 lblINT19 Field205 lbldato10 lbldato11 lbldato12 lbldato13 lbldato14 "
         "Tot8 Tot8b Tot8c Tot8d Tot8e dtot8 ptot8 dtot8b ptot8b dtot8c ptot8c dtot8d ptot8d dtot8e ptot8e lblINT9 "
         "lblINT9b lblINT9c lblINT9d Tot9 FldPerBon lbldato15 lbldato16 lbldato17 lbldato18 lblINT10 txtTOTQn Tot10 "
         "lblINT11 lblINT20 lblINT21 lbldato19 lbldato20 lblINT12 lblINT22 lblINT23 lbldato21 lbldato22 lblINT13 "
         "lblint13b lblint13c lblINT14 lblINT24 lblINT25 lblINT26 Field250 Field251 Field221 lbldato24 lbldato25 "
         "lbldato26 Field313 Field314 Field315 lbldato27 lblINT15 tot15 ptot15 lbltesta32 Field162 lbldata fldDATA "
         "lbldispo KQ01_COD_NUMERO_KQ02 lbltesta Field277 lbldato14b Field322 Field323 Field307 lbldato23b "
         "lbldato3 lblINT2 KQ01_NOTEPL Field275 lbltesta19 fldNote",
         true},
        {"Field306 dpart dpart1 txttotm2 txttotm4 Field149 Field84 Field190 percdif FldNote2 Label12 txtpt", false},
    };
    ActPLJYpt layout;
    for (const auto &c : casi)
        for (const QString &n : QString::fromLatin1(c.nomi).split(u' '))
            EXPECT_EQ(layout.trySet(n, u"Visible"_s, u"True"_s), c.presenti) << n.toStdString();
}

// Two work orders, dye lots B1 and B2 of the first and C1 of the second.
// The "4p" counts 2, 0, 1, 3 add up per dye lot (2, 1, 3), per work order
// (3, 3) and for the list (6) and never join "TOT".
TEST(PackingListJYpt, GoldenETotaliDellaListaPiccola)
{
    EsecuzionePL e = esecuzioneJYpt();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}}, {}, pezziJYpt());
    // Each work order fills most of a page (its totals grow to show the
    // weights under them); the list's totals go to a third page.
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2"}));
    EXPECT_EQ(rpt::pageTexts(doc, 3).contains(u"Tot.PKL"_s), true);
    EXPECT_EQ(e.t("Field327"), (QStringList{"4p", "4p"}));
    EXPECT_EQ(e.t("lblINT16"), (QStringList{"1p", "1p"}));
    EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
    EXPECT_EQ(e.t("Field328"), (QStringList{"2", "0", "1", "3"}));
    EXPECT_EQ(e.t("lbldato14"), (QStringList{"1", "2", "3", "2"}));
    EXPECT_EQ(e.t("fldNote"), (QStringList{"Macchia al bordo", "Fuori tono", "Pezza corta"}));
    // The third piece has no declared length: no difference, never the
    // previous row's.
    EXPECT_EQ(e.t("lbldato8"), (QStringList{"2", "0", "10"}));
    EXPECT_EQ(e.t("lbldato9"), (QStringList{"2", "0", "5"}));

    // Dye lots: B1 P 1, M 1, G 1; B2 P 2, C 1; C1 G 2.
    EXPECT_EQ(e.t("Field262"), (QStringList{"Tot.Bagno", "Tot.Bagno", "Tot.Bagno"}));
    EXPECT_EQ(e.t("Field329"), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(e.t("Tot8d"), (QStringList{"0", "1", "0"}));
    EXPECT_EQ(e.t("Tot8e"), (QStringList{"3", "3", "2"}));
    EXPECT_EQ(e.t("TOT5"), (QStringList{"150", "0", "200"}));
    EXPECT_EQ(e.t("Tot6"), (QStringList{"148,00", "30,00", "190,00"}));
    EXPECT_EQ(e.t("Tot7"), (QStringList{"2", "10"}));
    EXPECT_EQ(e.t("Tot10"), (QStringList{"146,5", "29,5", "188"}));

    // Work orders: declared 150 and 200, checked 178 and 190.
    EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.t("dtot8"), (QStringList{"3", "0"}));
    EXPECT_EQ(e.t("dtot8c"), (QStringList{"1", "2"}));
    EXPECT_EQ(e.t("dtot8d"), (QStringList{"3", "3"}));
    EXPECT_EQ(e.t("Field330"), (QStringList{"1", "0"}));
    EXPECT_EQ(e.t("dtot8e"), (QStringList{"6", "2"}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"-28", "10"}));
    EXPECT_EQ(e.t("dtot7b"), (QStringList{"-18,67", "5"}));
    EXPECT_EQ(e.t("dtot9"), (QStringList{"2,00", "2,00"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"176", "188"}));
    EXPECT_EQ(e.t("Field313").value(0), "150"); // (150 + 151) / 2 halves to even
    EXPECT_EQ(e.t("Field312").value(0), "137"); // (200 + 0 + 210) / 3, the engine's average
    EXPECT_EQ(e.t("dtot15"), (QStringList{"30", "0"}));
    EXPECT_EQ(e.t("FNOTE1"), (QStringList{"Note Dispo:", "Note Dispo:"}));
    EXPECT_EQ(e.t("FNOTE2"), (QStringList{"Note della dispo 2300045", "Note della dispo 2300046A"}));
    EXPECT_EQ(e.t("Field332"), (QStringList{"Nota PL 2300045", "Nota PL 2300046A"}));

    // The list: 368 checked against 350 declared.
    EXPECT_EQ(e.t("Field309"), QStringList{"4"});
    EXPECT_EQ(e.t("Field331"), QStringList{"6"});
    EXPECT_EQ(e.t("ptot8d"), QStringList{"1"});
    EXPECT_EQ(e.t("ptot8e"), QStringList{"8"});
    EXPECT_EQ(e.t("ptot5"), QStringList{"350"});
    EXPECT_EQ(e.t("TotMtPKL"), QStringList{"368,00"});
    EXPECT_EQ(e.t("ptot7"), QStringList{"-18"});
    EXPECT_EQ(e.t("ptot7b"), QStringList{"-5,14"});
    EXPECT_EQ(e.t("ptot10"), QStringList{"364,00"});
    EXPECT_EQ(e.t("Field315"), QStringList{"150"});
    EXPECT_EQ(e.t("Field314"), QStringList{"205"});
    EXPECT_TRUE(e.t("txtnote").isEmpty());
    EXPECT_EQ(rpt::itemsOf(doc, u"bcode1"_s).size(), 1u);
    EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, 1765);

    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_jypt.txt"_s), rpt::dump(doc)));
}

// The heading's captions in the five languages (any other code: Italian) and
// in metres or yards; the dye-lot and work-order footers follow the language.
TEST(PackingListJYpt, CaptionPerLinguaEUnita)
{
    const struct {
        int lingua;
        const char *unita;
        std::map<QString, QString> testi; // control -> its first text
    } casi[] = {
        {0, "M",
         {{"lbltesta", "REPORT FINALE DELL'ISPEZIONE"}, {"lbltesta18", "N.Ordine (p.o. N°)"}, {"lblINT16", "1p"},
          {"lblINT19", "C"}, {"lblINT5", "Lung. dichiar. (Declared Length mt)"},
          {"lblINT10", "Metri Netti (Net Lenght mt)"}, {"Field198", "mt"}, {"Field277", "Difetti (faults) / 100 mt"},
          {"lblINT9d", "Rich."}, {"Field262", "Tot.Bagno"}, {"Field276", "Tot.Scelta"}, {"Field321", "Mt. da bolla"}}},
        {0, "Y",
         {{"lblINT5", "Lung. dichiar. (Declared Length yds)"}, {"lblINT6", "Lung. riscont. (Checked Lenght yds)"},
          {"lblINT10", "Metri Netti (Net Lenght mt)"}, {"Field198", "yds"},
          {"Field277", "Difetti (faults) / 100 yds"}}},
        {1, "M",
         {{"lbltesta", "INSPECTION SUMMARY REPORT (PACKING LIST)"}, {"lbltesta18", "QDV (ordine)"},
          {"lblINT16", "L\\p"}, {"lblINT19", "C\\c"}, {"lblINT5", "Declared Length (Lunghezza dichiarata) mt"},
          {"lblINT10", "Net Length (Lunghezza netta) mt"}, {"lbltesta8", "SUPPLIER (fornitore)"},
          {"Field262", "Tot. Shade"}, {"Field276", "Tot.Quality"}, {"Field321", "Mts received"},
          {"txttotqti", "T.Sh.q1\rT.Sh.q2\rT.Sh.q3"}}},
        {2, "Y",
         {{"lbltesta", "Recapitulation du controle (PACKINGLIST)"}, {"lbltesta18", "Ordre du client (ordine)"},
          {"lblINT16", "P"}, {"lblINT5", "Longueur Declaree (Lunghezza dichiarata) yds"},
          {"lblINT10", "Mts net (Lunghezza netta) yds"}, {"Field198", "yds"},
          {"Field277", "Difetti (faults) / 100 yds"}, {"Field262", "Tot.Bain"}, {"Field276", "Tot.Qualité"}}},
        {3, "M",
         {{"lbltesta", "KONTROLLE BERICHT (PACKING LIST)"}, {"lbltesta18", "Kunden Auftrag (ordine)"},
          {"lblINT16", "K\\p"}, {"lblINT19", "D\\c"}, {"lbltesta34", "Saison  (stagione)"},
          {"lblINT7", "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt"},
          {"lblINT10", "Netto Mt (Lunghezza netta)"}, {"Field277", "Fehler auf (difetti) 100 mt"},
          {"lblINT9b", "Gesamt (Tot.) mt"}, {"lblINT9d", "Zu belasten (Rich.) mt"}, {"Field262", "Summe Farbpartie"},
          {"Field276", "Qualitatsstandard"}, {"txttotqti", "G.Farb.q1\rG.Farb.q2\rG.Farb.q3\rAusfall"}}},
        {3, "Y", {{"lblINT9c", "des Lieferantes (Conc.) yds"}, {"Field277", "Difetti (faults) / 100 yds"}}},
        {4, "M",
         {{"lbltesta", "REPORT FINALE DELL'ISPEZIONE"}, {"lbldata", "Data:"}, {"lbltesta18", "Pedido (ordine)"},
          {"lblINT16", "P\\p"}, {"lblINT5", "Metros declarados  (Lunghezza dichiarata) "},
          {"lblINT10", "Metros netos  (Lunghezza netta) "}, {"lblINT13", "Hoffman test (Prova di Hoffman)"},
          {"Field262", "Tot.Acabado"}, {"Field276", "Tot.Qualidad"}, {"Field321", "Mt. da bolla"}}},
        {4, "Y",
         {{"lblINT5", "Declared Length (Lunghezza dichiarata) yds"}, {"lblINT10", "Net Length (Lunghezza netta) yds"}}},
        {5, "M", {{"lbltesta", "REPORT FINALE DELL'ISPEZIONE"}, {"lbltesta18", "N.Ordine (p.o. N°)"}, {"lblINT16", "1p"}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lingua);
        SCOPED_TRACE(c.unita);
        EsecuzionePL e = esecuzioneJYpt();
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        o.flag2 = QString::fromLatin1(c.unita);
        e.esegui({}, o, pezziJYpt());
        EXPECT_EQ(e.t(u"Field327"_s).value(0), "4p");
        for (const auto &[controllo, testo] : c.testi)
            EXPECT_EQ(e.t(controllo).value(0), testo) << controllo.toStdString();
    }
}

// Every caption of the heading in the five languages, in metres, and the
// four length headings with the unit's sub-captions in metres and yards.
TEST(PackingListJYpt, OgniCaptionDellaTestataPerLingua)
{
    const struct {
        const char *controllo;
        const char *testi[5]; // language code 0 (Italian) to 4 (Spanish)
    } caption[] = {
        {"lbltesta", {"REPORT FINALE DELL'ISPEZIONE", "INSPECTION SUMMARY REPORT (PACKING LIST)", "Recapitulation du controle (PACKINGLIST)", "KONTROLLE BERICHT (PACKING LIST)", "REPORT FINALE DELL'ISPEZIONE"}},
        {"lbldispo", {"DISPOSIZIONE N°:", "DISPOSITION N°", "DISPOSITION N°", "EINTEILUNG N°", "DISPOSIZIONE N°:"}},
        {"lbldata", {"Data:", "Date", "Date", "Datum", "Data:"}},
        {"lbltesta1", {"CLIENTE (Client)", "CLIENT (cliente)", "CLIENT (cliente)", "KUNDE (cliente)", "Cliente  (cliente)"}},
        {"lbltesta2", {"Codice (code)", "Code (codice)", "Code (codice)", "Kode (codice)", "Código (codice)"}},
        {"lbltesta3", {"Nome (name):", "Name (nome)", "Nom (nome)", "Name (nome)", "Nombre (nome)"}},
        {"lbltesta4", {"Divisione (division):", "Division (divisione)", "Division (divisione)", "Abteilung (divisione)", "Divisiòn (divisione)"}},
        {"lbltesta33", {"Dispo cliente:", "Dispo cliente:", "Dispo cliente:", "Kunden Auftrag (dispo cli.)", "Dispo cliente:"}},
        {"lbltesta8", {"ARTICOLO", "SUPPLIER (fornitore)", "Fournisseur (fornitore)", "LIEFERANTE (fornitore)", "PROVEDOOR (fornitore)"}},
        {"lbltesta13", {"Art. (art.):", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)"}},
        {"lbltesta14", {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)", "Diseño (disegno)"}},
        {"lbltesta15", {"Colore (color):", "Color (colore)", "Couleur (colore)", "Farbe (colore)", "Color (colore)"}},
        {"lbltesta17", {"Comp. (fiber content):", "Fiber content (composizione)", "Composition (composizione)", "Zusammensetzung (composizione)", "Composición  (composizione)"}},
        {"lbltesta8b", {"ARTICOLO CLIENTE", "CUSTOMER ARTICLE (articolo cliente)", "Article Client (articolo cliente)", "KUNDE ARTIKEL (art.cliente)", "Artículo del cliente (articolo cliente)"}},
        {"lbltesta11", {"Art. (art.):", "Art. (art.)", "Art. (art.)", "Art. (art.)", "Art. (art.)"}},
        {"lbltesta14b", {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)", "Diseño (disegno)"}},
        {"lbltesta12", {"Colore (color):", "Color (Colore)", "Couleur (Colore)", "Farbe (Colore)", "Color (Colore)"}},
        {"lbltesta34", {"Stagione (season):", "Stagione (season):", "Stagione (season):", "Saison  (stagione)", "Stagione (season):"}},
        {"lbltesta18", {"N.Ordine (p.o. N°)", "QDV (ordine)", "Ordre du client (ordine)", "Kunden Auftrag (ordine)", "Pedido (ordine)"}},
        {"lbltesta32", {"FORNITORE (Supplier):", "SUPPLIER (Fornitore):", "Fournisseur (Fornitore)", "LIEFERANT (fornitore)", "PROVEDOOR (Fornitore):"}},
        {"lbltesta19", {"DDT CONSEGNA (delivery doc.)", "Delivery Doc (ddt)", "Doc de livraison (ddt)", "Liefer-Dokument N° (ddt consegna)", "Documento de Transporte (ddt)"}},
        {"lblINT1", {"N° di controllo (Inspection N°)", "Inspection Piece (N° di controllo)", "N.Rouleau (N° di controllo)", "Stück Nummer (N° di controllo)", "Piezas N. (N° di controllo)"}},
        {"lblINT2", {"Tonalità N° (Shade N°)", "Shade N° (Tonalità N°)", "Tonalité (Tonalità N°)", "Farbpartie Nummer (Tonalità N°)", "Acabado N° (Tonalità N°)"}},
        {"lblINT3", {"N° pezza produttore (Manufacturer Piece N°)", "Manufacturer Piece N° (N° pezza produttore)", "Fournisseur Piece N° (N° pezza produttore)", "Stück N° Lieferant (N° pezza produttore)", "Pieza proveedor N° (N° pezza produttore)"}},
        {"lblINT4", {"Scelta 1°/2°/3° (Quality 1°/2°/3°)", "Quality 1°/2°/3° (Scelta 1°/2°/3°)", "Qualite 1°/2°/3° (Scelta 1°/2°/3°)", "Klassifizierung 1°/2°/3° (Scelta 1°/2°/3°)", "Calidad  1°/2°/3° (Scelta 1°/2°/3°)"}},
        {"lblINT8", {"DIFETTI (FAULTS)", "FAULTS (DIFETTI)", "DEFAUTS (DIFETTI)", "ART UND FEHLER ANZAHL (DIFETTI)", "Defectos  (DIFETTI)"}},
        {"lblINT16", {"1p", "L\\p", "P", "K\\p", "P\\p"}},
        {"lblINT17", {"2p", "M\\m", "M", "M\\m", "M\\m"}},
        {"lblINT18", {"3p", "B\\g", "G", "G\\g", "G\\g"}},
        {"lblINT19", {"C", "C\\c", "C", "D\\c", "C\\c"}},
        {"lblINT9", {"BONIFICI  (ALLOWANCES)", "Allowances (Bonifici)", "Bonification (Bonifici)", "Vergütungen (Bonifici)", "Bonificación (Bonifici)"}},
        {"lblINT11", {"Altezza totale (Overall Widht)", "Overall Width (Altezza totale)", "Laize Totale (Altezza totale)", "Aussenbreite   (Altezza totale)", "Ancho Total (Altezza totale)"}},
        {"lblINT20", {"Dich (Dec.)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm", "Declarados (dichiar.) cm"}},
        {"lblINT21", {"Risc. (Chk.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm", "Contados (riscontr.) cm"}},
        {"lblINT12", {"Altezza utile (Cuttable Widht)", "Cuttable Width (Altezza utile)", "Laize sans Lisiere (Altezza utile)", "Nutzbreite (Altezza utile)", "Ancho Real (Altezza utile)"}},
        {"lblINT22", {"Dic. (Dec.)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm", "Declarados (dichiar.) cm"}},
        {"lblINT23", {"Risc. (Chk.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm", "Contados (riscontr.) cm"}},
        {"lblINT13", {"Stabilità (Stability)", "Hoffman test (Prova di Hoffman)", "Stabilité (Prova di Hoffman)", "Hoffman test (Prova di Hoffman)", "Hoffman test (Prova di Hoffman)"}},
        {"lblint13b", {"C \\ wa", "WA \\ c", "C \\ c", "K \\ c", "WA \\ c"}},
        {"lblint13c", {"T \\ we", "WE \\t", "T \\t", "S \\t", "WE \\t"}},
        {"lblINT14", {"Grammatura (Weight)", "Weight (Grammatura)", "Poids (Grammatura)", "Gewicht (Grammatura)", "Weight (Grammatura)"}},
        {"lblINT24", {"Dich. (Decl.)", "Declared (dichiar.)", "Declaree (dichiar.)", "Soll (dichiar.)", "Declarados (dichiar.)"}},
        {"lblINT25", {"Risc. (Check.)", "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)", "Contados (riscontr.)"}},
        {"lblINT26", {"Risc. (Check.)", "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)", "Contados (riscontr.)"}},
        {"lblINT15", {"Peso pezza (Piece Weight) KG", "Piece Weight(Peso Pezza) KG", "Poids Piece (Peso Pezza) KG", "Stück Gewicht (Peso Pezza) KG", "Piece Weight(Peso Pezza) KG"}},
        {"Field198", {"mt", "mt", "mt", "mt", "mt"}},
        {"Field277", {"Difetti (faults) / 100 mt", "Difetti (faults) / 100 mt", "Difetti (faults) / 100 mt",
                      "Fehler auf (difetti) 100 mt", "Difetti (faults) / 100 mt"}},
        {"lblINT9b", {"TOT", "TOT", "TOT", "Gesamt (Tot.) mt", "TOT"}},
        {"lblINT9c", {"Conc.", "Conc.", "Conc.", "des Lieferantes (Conc.) mt", "Conc."}},
        {"lblINT9d", {"Rich.", "Rich.", "Rich.", "Zu belasten (Rich.) mt", "Rich."}},
    };
    // Declared, checked, difference and net length; nullptr: the stored
    // heading.
    const struct {
        int lingua;
        bool yarde;
        const char *testi[4];
    } lunghezze[] = {
        {0, false, {"Lung. dichiar. (Declared Length mt)", "Lung. riscont. (Checked Lenght mt)", "Differenza in  lunghezza   (Lenght Difference)", "Metri Netti (Net Lenght mt)"}},
        {0, true, {"Lung. dichiar. (Declared Length yds)", "Lung. riscont. (Checked Lenght yds)", "Differenza in  lunghezza   (Lenght Difference)", nullptr}},
        {1, false, {"Declared Length (Lunghezza dichiarata) mt", "Checked Length (Lunghezza riscontrata) mt", "Length Difference (Differenza Lunghezza) mt", "Net Length (Lunghezza netta) mt"}},
        {1, true, {"Declared Length (Lunghezza dichiarata) yds", "Checked Length (Lunghezza riscontrata) yds", "Length Difference (Differenza Lunghezza) yds", "Net Length (Lunghezza netta) yds"}},
        {2, false, {"Longueur Declaree (Lunghezza dichiarata) mt", "Longueur Relevee (Lunghezza riscontrata) mt", "Difference (Differenza Lunghezza) mt", "Mts net (Lunghezza netta) mt"}},
        {2, true, {"Longueur Declaree (Lunghezza dichiarata) yds", "Longueur Relevee (Lunghezza riscontrata) yds", "Difference (Differenza Lunghezza) yds", "Mts net (Lunghezza netta) yds"}},
        {3, false, {"Brutto Masse Lieferant (Lunghezza dichiarata) mt", "Brutto Masse Dorvalin (Lunghezza riscontrata) mt", "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt", "Netto Mt (Lunghezza netta)"}},
        {3, true, {"Brutto Masse Lieferant (Lunghezza dichiarata) yds", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds", "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) yds", "Netto yds (Lunghezza netta)"}},
        {4, false, {"Metros declarados  (Lunghezza dichiarata) ", "Metros contados  (Lunghezza riscontrata) ", "Diferencia (Differenza Lunghezza) ", "Metros netos  (Lunghezza netta) "}},
        {4, true, {"Declared Length (Lunghezza dichiarata) yds", "Checked Length (Lunghezza riscontrata) yds", "Length Difference (Differenza Lunghezza) yds", "Net Length (Lunghezza netta) yds"}},
    };
    for (int lingua = 0; lingua <= 4; ++lingua) {
        for (bool yarde : {false, true}) {
            SCOPED_TRACE(lingua);
            SCOPED_TRACE(yarde ? "yards" : "metri");
            EsecuzionePL e = esecuzioneJYpt();
            OpzioniFixturePL o;
            o.lingua = lingua;
            o.flag2 = yarde ? u"Y"_s : u"M"_s;
            e.esegui({}, o, pezziJYpt());
            if (!yarde) {
                for (const auto &c : caption)
                    EXPECT_EQ(e.t(QString::fromLatin1(c.controllo)).value(0), QString::fromUtf8(c.testi[lingua]))
                        << c.controllo;
            }
            for (const auto &l : lunghezze) {
                if (l.lingua != lingua || l.yarde != yarde)
                    continue;
                const char *nomi[] = {"lblINT5", "lblINT6", "lblINT7", "lblINT10"};
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(e.t(QString::fromLatin1(nomi[k])).value(0),
                              QString::fromUtf8(l.testi[k] ? l.testi[k] : "Metri Netti (Net Lenght mt)"))
                        << nomi[k];
            }
            if (yarde) {
                EXPECT_EQ(e.t(u"Field198"_s).value(0), u"yds"_s);
                EXPECT_EQ(e.t(u"Field277"_s).value(0), u"Difetti (faults) / 100 yds"_s);
                if (lingua == 3) {
                    EXPECT_EQ(e.t(u"lblINT9b"_s).value(0), u"Gesamt (Tot.) yds"_s);
                    EXPECT_EQ(e.t(u"lblINT9c"_s).value(0), u"des Lieferantes (Conc.) yds"_s);
                    EXPECT_EQ(e.t(u"lblINT9d"_s).value(0), u"Zu belasten (Rich.) yds"_s);
                }
            }
        }
    }
}

// A heading in a language that leaves a caption alone prints the stored
// one, not the previous work order's.
TEST(PackingListJYpt, OgniTestataParteDalleCaptionDelDisegno)
{
    EsecuzionePL e = esecuzioneJYpt();
    OpzioniFixturePL o;
    o.linguaDispo = {{"2300045", 3}, {"2300046A", 1}};
    e.layout->trySet(u"lblINT9d"_s, u"Text"_s, u"Rich."_s);
    e.esegui({}, o, pezziJYpt());
    EXPECT_EQ(e.t(u"lblINT9d"_s), (QStringList{"Zu belasten (Rich.) mt", "Rich."}));
    EXPECT_EQ(e.t(u"lblINT16"_s), (QStringList{"K\\p", "L\\p"}));
}

// The form's language and unit boxes: the reprint side's language wins
// over the new list's whatever the tab; the unit is the current tab's.
TEST(PackingListJYpt, LinguaEUnitaDalModulo)
{
    const struct {
        const char *nome;
        int tab;
        std::function<void(ParametriPL &)> prepara;
        QString titolo, dichiarati;
    } casi[] = {
        {"inglese e poi francese", 2,
         [](ParametriPL &p) {
             p.cmbLingua.nuova = 2;
             p.cmbLingua.ristampa = 3;
         },
         u"Recapitulation du controle (PACKINGLIST)"_s, u"Longueur Declaree (Lunghezza dichiarata) mt"_s},
        {"yarde sul lato della nuova lista in ristampa", 3, [](ParametriPL &p) { p.cmbyarde.nuova = 2; },
         u"REPORT FINALE DELL'ISPEZIONE"_s, u"Lung. dichiar. (Declared Length mt)"_s},
        {"yarde in ristampa", 3, [](ParametriPL &p) { p.cmbyarde.ristampa = 2; }, u"REPORT FINALE DELL'ISPEZIONE"_s,
         u"Lung. dichiar. (Declared Length yds)"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneJYpt(c.tab);
        c.prepara(e.parametri);
        e.esegui({}, {}, pezziJYpt());
        EXPECT_EQ(e.t(u"lbltesta"_s).value(0), c.titolo);
        EXPECT_EQ(e.t(u"lblINT5"_s).value(0), c.dichiarati);
    }
}

struct CasoVarianteJYpt {
    const char *nome;
    std::map<QString, QString> interruttori; // control -> caption the runner writes
    std::map<QString, QString> impostazioni;
    std::function<void(ParametriPL &, OpzioniFixturePL &)> prepara;
    std::map<QString, QStringList> testi; // control -> its first texts
    QStringList assenti;                  // controls not drawn
};

// The runner's markers and the settings: the points modes keep the "4p"
// column and its totals; the other variants relabel the heading.
TEST(PackingListJYpt, VariantiDelRunnerEDelleImpostazioni)
{
    const CasoVarianteJYpt casi[] = {
        {"punti", {{"lblpt", "PUNTI"}}, {}, [](ParametriPL &, OpzioniFixturePL &o) { o.punti = qint64(12); },
         {{"lbldato14", {"12"}}, {"lblINT8", {"PUNTI (points)"}}, {"Field277", {"Punti (points) / 100 mt"}},
          {"Field327", {"4p"}}, {"Field328", {"2", "0"}}, {"dtot8d", {"3", "3"}}},
         {"lblINT16", "lblINT19", "lbldato10", "lbldato13"}},
        {"punti in inglese", {{"lblpt", "PUNTI"}}, {},
         [](ParametriPL &, OpzioniFixturePL &o) {
             o.punti = qint64(12);
             o.lingua = 1;
         },
         {{"lblINT8", {"FAULTS (DIFETTI)"}}, {"Field277", {"Punti (points) / 100 mt"}}}, {}},
        {"punti al metro quadro", {{"lblpt", "PUNTIQ"}}, {},
         [](ParametriPL &, OpzioniFixturePL &o) {
             o.punti = qint64(12);
             o.altezzaUtile = qint64(150);
         },
         {{"lbldato14b", {"8"}}, {"Field277", {"Punti (points) / 100 mtQ"}}, {"Field329", {"2", "1", "3"}},
          {"dtot8d", {"3", "3"}}, {"Field331", {"6"}}},
         {"Tot8", "Tot8d", "Tot8e", "dtot8", "Field330", "dtot8e", "ptot8", "ptot8d", "ptot8e", "lbldato13"}},
        {"partita Varnelli", {{"lblGRAVL", "Varnelli"}}, {}, nullptr,
         {{"lbldato4", {"05C307B1"}}, {"lblINT3", {"Partita"}}}, {}},
        // A customer piece number of 20 characters or more prints its last
        // ten; the Varnelli lot replaces it whatever its length.
        {"pezza cliente lunga", {}, {},
         [](ParametriPL &, OpzioniFixturePL &o) { o.pezzaCliente = u"ABCDEFGHIJKLMNOPQRSTUVWXY"_s; },
         {{"lbldato4", {"PQRSTUVWXY"}}}, {}},
        {"pezza cliente di 19 caratteri", {}, {},
         [](ParametriPL &, OpzioniFixturePL &o) { o.pezzaCliente = u"ABCDEFGHIJKLMNOPQRS"_s; },
         {{"lbldato4", {"ABCDEFGHIJKLMNOPQRS"}}}, {}},
        {"pezza cliente lunga con la partita Varnelli", {{"lblGRAVL", "Varnelli"}}, {},
         [](ParametriPL &, OpzioniFixturePL &o) { o.pezzaCliente = u"ABCDEFGHIJKLMNOPQRSTUVWXY"_s; },
         {{"lbldato4", {"05C307B1"}}}, {}},
        {"partita Varnelli in inglese", {{"lblGRAVL", "Varnelli"}}, {},
         [](ParametriPL &, OpzioniFixturePL &o) { o.lingua = 1; },
         {{"lblINT3", {"Manufacturer Piece N° (N° pezza produttore)"}}}, {}},
        {"stabilita al lavaggio in tedesco", {}, {{"PL/PL", "WJ"}},
         [](ParametriPL &, OpzioniFixturePL &o) { o.lingua = 3; },
         {{"lbltesta34", {"Stabilità al lavaggio:"}}, {"Field320", {"4 / 5"}}}, {}},
        {"wj in minuscolo", {}, {{"PL/PL", "wj"}}, nullptr, {{"lbltesta34", {"Stagione (season):"}}}, {}},
        {"PR in italiano", {}, {{"PL/PL", "PR"}}, nullptr,
         {{"lblINT9d", {"%"}}, {"Field321", {"Tot.Dic.", "Tot.Dic."}}, {"dtot7", {"122", "110"}},
          {"ptot5", {"600,00"}}},
         {"lbldato17"}},
        // The loaded metres summed in metres and converted once.
        {"PR in yarde", {}, {{"PL/PL", "PR"}}, [](ParametriPL &, OpzioniFixturePL &o) { o.flag2 = u"Y"_s; },
         {{"ptot5", {"656,46"}}}, {}},
        {"PR in tedesco", {}, {{"PL/PL", "PR"}}, [](ParametriPL &, OpzioniFixturePL &o) { o.lingua = 3; },
         {{"lblINT9d", {"Zu belasten (Rich.) mt"}}}, {}},
        {"scelte non standard in inglese", {{"lblscpers", "PERS"}}, {},
         [](ParametriPL &, OpzioniFixturePL &o) { o.lingua = 1; },
         {{"Field262", {"Tot.Bagno"}}, {"txttotqi", {"t.bgn.q1\rt.bgn.q2\r"}}, {"Field276", {"Tot.Scelta", "Tot.Scelta"}},
          {"Field321", {"Mt. da bolla", "Mt. da bolla"}}, {"txttotqti", {"Q1\rQ2\rScarto", "Q3\rScarto"}}},
         {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneJYpt();
        OpzioniFixturePL o;
        if (c.prepara)
            c.prepara(e.parametri, o);
        for (const auto &[controllo, testo] : c.interruttori)
            ASSERT_TRUE(e.layout->trySet(controllo, u"Caption"_s, testo));
        e.esegui(c.impostazioni, o, pezziJYpt());
        for (const auto &[controllo, attesi] : c.testi)
            EXPECT_EQ(e.t(controllo).mid(0, attesi.size()), attesi) << controllo.toStdString();
        for (const QString &controllo : c.assenti)
            EXPECT_TRUE(e.t(controllo).isEmpty()) << controllo.toStdString();
    }
}

// A heading the runner hid takes its totals with it; the "4p" totals stay
// with the defect headings hidden.
TEST(PackingListJYpt, IntestazioniNascosteNascondonoITotali)
{
    const struct {
        const char *intestazione;
        QStringList nascosti, presenti;
    } casi[] = {
        {"lblINT8", {"Tot8", "Tot8d", "Tot8e", "dtot8", "dtot8c", "Field330", "dtot8e", "ptot8", "ptot8d", "ptot8e"},
         {"Field329", "dtot8d", "Field331", "Field327", "Field328"}},
        {"lblINT6", {"Tot6", "dtot6", "TotMtPKL"}, {"dtot5", "ptot10"}},
        {"lblINT9", {"Tot9", "dtot9", "ptot9"}, {"dtot10"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.intestazione);
        EsecuzionePL e = esecuzioneJYpt();
        ASSERT_TRUE(e.layout->trySet(QString::fromLatin1(c.intestazione), u"Visible"_s, false));
        e.esegui({}, {}, pezziJYpt());
        for (const QString &n : c.nascosti)
            EXPECT_TRUE(e.t(n).isEmpty()) << n.toStdString();
        for (const QString &n : c.presenti)
            EXPECT_FALSE(e.t(n).isEmpty()) << n.toStdString();
    }
}

// The form's switches under the tab rule: "sc.1 = bon.0", general defects,
// the inverted difference, widths capped by the declared ones. The "4p"
// count is never zeroed nor added to "TOT".
TEST(PackingListJYpt, InterruttoriDelModulo)
{
    const struct {
        const char *nome;
        int tab;
        std::map<QString, QString> impostazioni;
        std::function<void(ParametriPL &, OpzioniFixturePL &)> prepara;
        std::map<QString, QStringList> testi;
        QStringList assenti = {}; // controls not drawn
    } casi[] = {
        {"sc.1 = bon.0 dal lato davanti", 2, {}, [](ParametriPL &p, OpzioniFixturePL &) { p.nobon1sc = {1, 0}; },
         {{"lbldato15", {"0,00", "0,00", "0,00", "2,00"}},
          {"lbldato14", {"0", "2", "0", "2"}},
          {"Field328", {"2", "0", "1", "3"}},
          {"Tot9", {"0,00", "0,00", "2,00"}},
          {"dtot8e", {"2", "2"}}}},
        {"sc.1 = bon.0 solo sulla casella dell'altro lato", 3, {},
         [](ParametriPL &p, OpzioniFixturePL &) { p.nobon1sc = {1, 0}; },
         {{"lbldato15", {"1,50", "0,00", "0,50", "2,00"}}}},
        {"difetti generici", 2, {}, [](ParametriPL &p, OpzioniFixturePL &) { p.chkDifGen = {1, 0}; },
         {{"lbldato14", {"3", "2", "4", "6"}}, {"Tot8e", {"5", "4", "6"}}, {"dtot8e", {"9", "6"}}, {"ptot8e", {"15"}}}},
        {"difetti generici in ristampa", 3, {}, [](ParametriPL &p, OpzioniFixturePL &) { p.chkDifGen = {0, 1}; },
         {{"lbldato14", {"3", "2", "4", "6"}}}},
        {"differenza invertita", 2, {{"PL/DIFMT", "INV"}}, nullptr,
         {{"lbldato8", {"-2", "0", "-10"}}, {"lbldato9", {"-2", "0", "-5"}}, {"Tot7", {"-2", "-10"}},
          {"ptot7", {"18"}}}},
        {"larghezze non oltre le dichiarate", 2, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkAltInf = {1, 0};
             o.altezzaUtile = qint64(152);
             o.altezzaDichiarata = qint64(150);
         },
         {{"lbldato22", {"150"}}}},
        // A count without a value counts 0 in the row's total; the stored
        // general defects only join it by the switch.
        {"conteggio vuoto", 2, {}, [](ParametriPL &, OpzioniFixturePL &o) { o.extra[u"KQ02_NUMDIFP"_s] = DbValue(); },
         {{"lbldato14", {"0", "2", "1", "2"}}, {"lbldato14b", {"0", "4", "3", "1"}}}},
        {"conteggio vuoto con i difetti generici", 2, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkDifGen = {1, 0};
             o.extra[u"KQ02_NUMDIFP"_s] = DbValue();
         },
         {{"lbldato14", {"2", "2", "2", "6"}}}},
        // No size counted: the general defects alone are the total by the
        // switch (none counted makes no total, see the footers' cases).
        {"nessun conteggio con i difetti generici", 2, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkDifGen = {1, 0};
             for (const char *n : {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"})
                 o.extra[QString::fromLatin1(n)] = DbValue();
         },
         {{"lbldato14", {"2", "0", "1", "4"}}, {"lbldato14b", {"2", "0", "3", "2"}}}},
        // The destination on the page the list is printed from; on any
        // other page neither box counts.
        {"destinatario in ristampa", 3, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkPDest = {0, 1};
             o.destinazione = u"Magazzino Nord"_s;
         },
         {{"fldDest2", {"Magazzino Nord", "Magazzino Nord"}}, {"fldDest", {"DESTINATARIO", "DESTINATARIO"}}}},
        {"destinatario da un'altra pagina", 1, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkPDest = {1, 1};
             o.destinazione = u"Magazzino Nord"_s;
         },
         {},
         {"fldDest", "fldDest2"}},
        {"destinatario dalla pagina 4", 4, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkPDest = {1, 1};
             o.destinazione = u"Magazzino Nord"_s;
         },
         {},
         {"fldDest", "fldDest2"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneJYpt(c.tab);
        OpzioniFixturePL o;
        if (c.prepara)
            c.prepara(e.parametri, o);
        e.esegui(c.impostazioni, o, pezziJYpt());
        for (const auto &[controllo, attesi] : c.testi)
            EXPECT_EQ(e.t(controllo).mid(0, attesi.size()), attesi) << controllo.toStdString();
        for (const QString &controllo : c.assenti)
            EXPECT_TRUE(e.t(controllo).isEmpty()) << controllo.toStdString();
    }
}

// Yards: the lengths of rows and totals converted once from metres, the
// scrap line of the work order's grade block too; counts and "4p" as they
// are. 100 m = 109,41 yd; scrap 10 m = 10,94 yd; the list's 350 m
// declared = 382,93 yd; the first dye lot's allowance 1,5 m = 1,64 yd.
TEST(PackingListJYpt, YardeConvertiteUnaVolta)
{
    std::vector<PezzoFixturePL> pezzi = pezziJYpt();
    PezzoFixturePL scarto = pezzi[2];
    scarto.prog = 9001;
    scarto.lordi = 10;
    scarto.commento.clear();
    pezzi.insert(pezzi.begin() + 3, scarto);
    const struct {
        const char *unita;
        QString dichiarati, scarto, dtot5, ptot5, tot9;
    } casi[] = {
        {"M", u"100"_s, u"       10,00"_s, u"150"_s, u"350"_s, u"1,50"_s},
        {"Y", u"109,41"_s, u"       10,94"_s, u"164,11"_s, u"382,93"_s, u"1,64"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.unita);
        EsecuzionePL e = esecuzioneJYpt();
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.unita);
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t(u"lbldato6"_s).value(0), c.dichiarati);
        EXPECT_EQ(e.t(u"txttotqt"_s).value(0).split(u'\r').value(3), c.scarto);
        EXPECT_EQ(e.t(u"dtot5"_s).value(0), c.dtot5);
        EXPECT_EQ(e.t(u"ptot5"_s).value(0), c.ptot5);
        EXPECT_EQ(e.t(u"Field329"_s), (QStringList{"2", "2", "3"}));
        EXPECT_EQ(e.t(u"Tot9"_s).value(0), c.tot9);
    }
}

// Non-standard grades: a dye lot with four grades enlarges its grade block,
// the next dye lot has the designed heights again; under "sc.1 = bon.0" the
// work order's grade-1 net line is its gross line though the last row is a
// grade 3.
TEST(PackingListJYpt, ScelteNonStandardAltezzeEScelta1)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int g = 1; g <= 4; ++g)
        pezzi.push_back({"2300045", "B1", g, g, 10, 10, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    pezzi.push_back({"2300045", "B2", 5, 1, 20, 20, 0, 0, 0, 0, 0, 2, 0, 0, 0});
    pezzi.push_back({"2300045", "B2", 6, 3, 10, 10, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    EsecuzionePL e = esecuzioneJYpt();
    e.parametri.nobon1sc = {1, 0};
    e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s);
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(e.t(u"txttotqi"_s), (QStringList{"t.bgn.q1\rt.bgn.q2\rt.bgn.q3\rt.bgn.q4\r", "t.bgn.q1\rt.bgn.q3\r"}));
    // The four grades of the first dye lot print in a block of four lines.
    const std::vector<const draw::Item *> blocchi = rpt::itemsOf(e.layout->document(), u"txttotqi"_s);
    ASSERT_EQ(blocchi.size(), 2u);
    EXPECT_EQ(blocchi[0]->box.height, 708);
    EXPECT_EQ(e.layout->get(u"txttotqi"_s).rect.height, 509);
    EXPECT_EQ(e.layout->sectionNamed(u"grpBagnoFooter"_s).height, 720);
    // Grade 1: 10 + 20 gross; grade 3 10 + 10 less 2 of allowance.
    const QStringList lordi = e.t(u"txttotqt"_s).value(0).split(u'\r');
    const QStringList netti = e.t(u"txttotqtn"_s).value(0).split(u'\r');
    EXPECT_EQ(lordi.value(0).trimmed(), "30,00");
    EXPECT_EQ(netti.value(0).trimmed(), "30,00");
    EXPECT_EQ(netti.value(2).trimmed(), "18,00");
}

// The barcode and the portal name: a list without a readable date or
// without a number has no barcode; without a date no portal name either
// (never the previous list's); a long number is kept whole in the name and
// its last seven characters in the barcode.
TEST(PackingListJYpt, CodiceABarreENomePortale)
{
    const struct {
        const char *nome;
        QString numero, dataTesto, bcBolla;
        QString codice, portale;
    } casi[] = {
        {"lista 57 del 2024", u"57"_s, u"15/01/2024"_s, u"s"_s, u"240000057"_s, u"/p/PKL2024-000057.pdf"_s},
        {"BCBolla maiuscolo", u"57"_s, u"15/01/2024"_s, u"S"_s, {}, u"/p/PKL2024-000057.pdf"_s},
        {"numero di otto caratteri", u"12345678"_s, u"15/01/2024"_s, u"s"_s, u"242345678"_s, u"/p/PKL2024-12345678.pdf"_s},
        {"senza numero", {}, u"15/01/2024"_s, u"s"_s, {}, u"/p/PKL2024-000000.pdf"_s},
        // A list not yet numbered definitively holds "0": its code would be
        // every such list's of the year.
        {"lista non definitiva", u"0"_s, u"15/01/2024"_s, u"s"_s, {}, u"/p/PKL2024-000000.pdf"_s},
        {"data illeggibile", u"57"_s, u"31/02/2024"_s, u"s"_s, {}, {}},
        // A list without a date is dated today (2 May 2024) in its heading
        // and its portal copy; its barcode would name the list of that
        // number of this year, which may be another: no code.
        {"lista senza data", u"57"_s, {}, u"s"_s, {}, u"/p/PKL2024-000057.pdf"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneJYpt();
        e.parametri.txtPdfPortale = u"/p/PKL2023-000044.pdf"_s;
        OpzioniFixturePL o;
        o.numero = c.numero;
        o.dataTesto = c.dataTesto;
        if (c.dataTesto.isEmpty())
            o.data = QDate();
        e.esegui({{"Varie/BCBolla", c.bcBolla}, {"Portale/PKL", "/p/PKL"}}, o, pezziJYpt());
        const auto codici = rpt::itemsOf(e.layout->document(), u"bcode1"_s);
        EXPECT_EQ(codici.empty() ? QString() : codici.front()->text, c.codice);
        EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, c.codice.isEmpty() ? 765 : 1765);
        EXPECT_EQ(e.parametri.txtPdfPortale, c.portale);
    }
}

// The heading's logo: the customer's own, by its full path or by a name
// kept in the program folder, where the workstations have always started;
// logo.jpg of that folder for a customer without one. 40x20 is the
// program's logo, 30x30 the customer's.
TEST(PackingListJYpt, LogoDelCliente)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage programma(40, 20, QImage::Format_RGB32), cliente(30, 30, QImage::Format_RGB32);
    programma.fill(Qt::white);
    cliente.fill(Qt::black);
    ASSERT_TRUE(programma.save(dir.filePath(u"logo.jpg"_s)));
    ASSERT_TRUE(cliente.save(dir.filePath(u"cliente.png"_s)));
    const struct {
        const char *nome;
        QString logo;
        QSize atteso;
    } casi[] = {
        {"senza logo proprio", {}, {40, 20}},
        {"percorso intero", dir.filePath(u"cliente.png"_s), {30, 30}},
        {"nome nella cartella del programma", u"cliente.png"_s, {30, 30}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneJYpt();
        const QString logo = c.logo, cartella = dir.path();
        e.ritocca = [logo, cartella](ServiziPL &s) {
            s.logoCliente = [logo](const QString &) { return logo; };
            s.cartellaProgramma = cartella;
        };
        e.esegui({}, {}, pezziJYpt());
        QList<QSize> loghi;
        for (const draw::Item *it : rpt::itemsOf(e.layout->document(), u"Image1"_s))
            loghi << it->image.size();
        EXPECT_EQ(loghi, (QList<QSize>{c.atteso, c.atteso}));
    }
}

} // namespace

namespace {

// The small list with every declared length, every weight or the loaded
// metres taken away, in a case's language, unit and norm notation.
struct CasoPiediJYpt {
    const char *nome;
    std::map<QString, QString> impostazioni;
    int lingua = 0;
    QString unita = u"M"_s;
    NotazioneNormaPL notazione = {};
    bool senzaDichiarati = false, senzaPesi = false, senzaCarico = false;
    std::map<QString, QStringList> testi; // control -> its texts, lines squeezed
    // No declared length nor loaded metres recorded at all (Null), where
    // the flags above record 0.
    bool nonRegistrati = false;
    // No weight nor weight per metre recorded (Null).
    bool pesiNonRegistrati = false;
    // No defect count by size recorded (Null), "4p" included.
    bool conteggiNonRegistrati = false;
    // No allowance recorded (Null) on the pieces of these work orders.
    std::vector<QString> bonificiNonRegistrati = {};
    // A piece of the first dye lot whose checked length was never stored
    // (40 m declared, 1 m allowance), or no checked length on any piece.
    bool pezzaSenzaLordi = false, lordiNonRegistrati = false;
};

// The dye-lot and work-order footers where a total has nothing to stand on,
// and their captions by language and the norm's scale.
TEST(PackingListJYpt, PiediSenzaDichiaratiPesiOCarico)
{
    const CasoPiediJYpt casi[] = {
        // No declared length on the pieces: the work order's loaded metres
        // stand as its declared total and the difference is taken on them.
        {"senza dichiarati", {}, 0, u"M"_s, {}, true, false, false,
         {{"dtot5", {"300", "300"}}, {"dtot7", {"122", "110"}}, {"dtot7b", {"40,67", "36,67"}},
          {"Tot7", {}}, {"Tot10", {"146,5", "29,5", "188"}}, {"ptot7", {}}, {"ptot7b", {}}}},
        // Nothing declared nor loaded: no difference, in yards as in metres
        // (0 yards would say every declared metre was found).
        {"senza dichiarati ne carico", {}, 0, u"M"_s, {}, true, false, true,
         {{"dtot7", {}}, {"dtot7b", {}}}},
        {"senza dichiarati ne carico in yarde", {}, 0, u"Y"_s, {}, true, false, true,
         {{"dtot7", {}}, {"dtot7b", {}}, {"Tot7", {}}, {"Tot7b", {}}, {"ptot7", {}}}},
        // None of them recorded: no declared total of 0 at any level, in
        // metres or in yards.
        {"dichiarati e carico non registrati", {}, 0, u"M"_s, {}, false, false, false,
         {{"TOT5", {}}, {"dtot5", {}}, {"ptot5", {}}, {"dtot7", {}}, {"ptot7", {}}}, true},
        {"dichiarati e carico non registrati in yarde", {}, 0, u"Y"_s, {}, false, false, false,
         {{"TOT5", {}}, {"dtot5", {}}, {"ptot5", {}}}, true},
        // No piece weighed, nor its weight per metre recorded: no net weight
        // of 0 kg and no average of 0 g/m at any level.
        {"pesi non registrati", {}, 0, u"M"_s, {}, false, false, false,
         {{"tot15", {}}, {"dtot15", {}}, {"Field312", {}}, {"ptot15", {}}}, false, true},
        // No defect counted by size, "4p" included: no count or total of 0
        // at any level, nor in the rows a total of 0 defects and a rate of
        // 0 per 100 metres.
        {"conteggi non registrati", {}, 0, u"M"_s, {}, false, false, false,
         {{"lbldato14", {}}, {"lbldato14b", {}}, {"Tot8", {}}, {"Tot8d", {}}, {"Tot8e", {}}, {"Field329", {}}, {"dtot8", {}}, {"dtot8d", {}},
          {"Field330", {}}, {"dtot8e", {}}, {"ptot8", {}}, {"ptot8d", {}}, {"ptot8e", {}}, {"Field331", {}}},
         false, false, true},
        // No piece of the first work order with an allowance recorded: no
        // allowance of 0,00 for its dye lots nor for it, as its rows print
        // none; it nets its gross whole. The list keeps the second work
        // order's. None in the whole list: no allowance of the list either,
        // in yards no 0.
        {"disposizione senza bonifici", {}, 0, u"M"_s, {}, false, false, false,
         {{"Tot9", {"2,00"}}, {"Tot10", {"148", "30", "188"}}, {"dtot9", {"2,00"}},
          {"dtot10", {"178", "188"}}, {"ptot9", {"2,00"}}, {"ptot10", {"366,00"}}},
         false, false, false, {u"2300045"_s}},
        {"lista senza bonifici, in yarde", {}, 0, u"Y"_s, {}, false, false, false,
         {{"Tot9", {}}, {"dtot9", {}}, {"dtot10", {"194,75", "207,88"}}, {"ptot9", {}},
          {"ptot10", {"402,63"}}},
         false, false, false, {u"2300045"_s, u"2300046A"_s}},
        // Nor in the "PR" mode a per cent of 0,00 of the gross for it.
        {"PR senza bonifici", {{"PL/PL", "PR"}}, 0, u"M"_s, {}, false, false, false,
         {{"dtot9", {"2,00"}}, {"flbmbon", {"1,05"}}, {"ptot9", {"2,00"}}, {"flbmbonp", {"0,54"}}},
         false, false, false, {u"2300045"_s}},
        {"PR lista senza bonifici", {{"PL/PL", "PR"}}, 0, u"M"_s, {}, false, false, false,
         {{"dtot9", {}}, {"flbmbon", {}}, {"ptot9", {}}, {"flbmbonp", {}}},
         false, false, false, {u"2300045"_s, u"2300046A"_s}},
        // A piece without its checked length is no 40 m shortfall and has
        // no allowance to take off a length: its dye lot, work order and
        // the list print no difference, per cent or net, as its row prints
        // none; the others keep their own.
        {"pezza senza metri riscontrati", {}, 0, u"M"_s, {}, false, false, false,
         {{"lbldato8", {"2", "0", "10"}}, {"Tot6", {"148,00", "30,00", "190,00"}}, {"Tot7", {"10"}},
          {"Tot7b", {"5"}}, {"Tot10", {"29,5", "188"}}, {"dtot6", {"178", "190"}}, {"dtot7", {"10"}},
          {"dtot7b", {"5"}}, {"dtot10", {"188"}}, {"TotMtPKL", {"368,00"}}, {"ptot7", {}}, {"ptot7b", {}},
          {"ptot10", {}}},
         false, false, false, {}, true},
        // No checked length anywhere: no checked total of 0 either, in
        // yards as in metres, nor a difference or net from it.
        {"lista senza metri riscontrati, in yarde", {}, 0, u"Y"_s, {}, false, false, false,
         {{"Tot6", {}}, {"Tot7", {}}, {"Tot10", {}}, {"dtot6", {}}, {"dtot7", {}}, {"dtot10", {}},
          {"TotMtPKL", {}}, {"ptot7", {}}, {"ptot10", {}}},
         false, false, false, {}, false, true},
        // Per cents and kilograms are not lengths.
        {"yarde", {}, 0, u"Y"_s, {}, false, false, false,
         {{"Tot7b", {"1,33", "5"}}, {"tot15", {"20,00", "10,00", "0,00"}}, {"dtot7b", {"-18,67", "5"}}, {"ptot7b", {"-5,14"}}}},
        // Nothing weighed: no average of the work order, 0 for the list.
        {"senza pesi", {}, 0, u"M"_s, {}, false, true, false,
         {{"Field313", {}}, {"Field315", {"0"}}, {"Field314", {"0"}}}},
        // "PR" with nothing loaded: minus the gross metres, no per cent.
        {"PR senza carico", {{"PL/PL", "PR"}}, 0, u"M"_s, {}, false, false, true,
         {{"dtot7", {"-178", "-190"}}, {"dtot7b", {}}}},
        {"PR senza carico invertita", {{"PL/PL", "PR"}, {"PL/DIFMT", "INV"}}, 0, u"M"_s, {}, false, false, true,
         {{"dtot7", {"178", "190"}}, {"dtot7b", {}}}},
        // Foreign captions tell the letter scale from the rest only.
        {"spagnolo, scala numerica", {}, 4, u"M"_s, {false, true, false}, false, false, false,
         {{"Field276", {"Tot.Qualidad", "Tot.Qualidad"}},
          {"txttotqti", {"T.Acab.q1|T.Acab.q2|T.Acab.q3", "T.Acab.q1|T.Acab.q2|T.Acab.q3"}},
          {"Field321", {"Mt. da bolla", "Mt. da bolla"}}}},
        {"inglese", {}, 1, u"M"_s, {}, false, false, false,
         {{"Field276", {"Tot.Quality", "Tot.Quality"}}, {"Field321", {"Mts received", "Mts received"}}}},
        {"tedesco, scala da zero", {}, 3, u"M"_s, {false, true, false}, false, false, false,
         {{"txttotqi", {"G.Farb.q1|G.Farb.q2|G.Farb.q3", "G.Farb.q1|G.Farb.q2|G.Farb.q3",
                        "G.Farb.q1|G.Farb.q2|G.Farb.q3"}},
          {"txttotqti", {"G.Farb.q1|G.Farb.q2|G.Farb.q3|Ausfall", "G.Farb.q1|G.Farb.q2|G.Farb.q3|Ausfall"}}}},
        {"italiano, scala da zero", {}, 0, u"M"_s, {false, true, false}, false, false, false,
         {{"txttotqi", {"t.bgn.q0|t.bgn.q1|t.bgn.q2", "t.bgn.q0|t.bgn.q1|t.bgn.q2", "t.bgn.q0|t.bgn.q1|t.bgn.q2"}},
          {"txttotqti", {"Q 0|Q 1|Q 2|Scarto", "Q 0|Q 1|Q 2|Scarto"}}}},
        // Both the letter and the zero-based flags: the letter scale wins.
        {"lettere e zero", {}, 0, u"M"_s, {true, true, false}, false, false, false,
         {{"txttotqti", {"Q A|Q B|Q C|Scarto", "Q A|Q B|Q C|Scarto"}}}},
    };
    for (const CasoPiediJYpt &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi = pezziJYpt();
        for (PezzoFixturePL &p : pezzi) {
            if (c.senzaDichiarati)
                p.dichiarati = 0;
            if (c.senzaPesi)
                p.peso = 0;
            if (std::find(c.bonificiNonRegistrati.begin(), c.bonificiNonRegistrati.end(), p.dispo) !=
                c.bonificiNonRegistrati.end())
                p.extra[u"KQ02_BONIFICO"_s] = DbValue();
            if (c.conteggiNonRegistrati)
                for (const char *n : {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS", "KQ02_NUMDIFK"})
                    p.extra[QString::fromLatin1(n)] = DbValue();
        }
        if (c.pezzaSenzaLordi) {
            PezzoFixturePL senza = pezzi[0];
            senza.prog = 4;
            senza.dichiarati = 40;
            senza.bonifico = 1;
            senza.commento.clear();
            senza.extra[u"KQ02_MT_LORDI"_s] = DbValue();
            pezzi.insert(pezzi.begin() + 2, senza);
        }
        EsecuzionePL e = esecuzioneJYpt();
        const NotazioneNormaPL notazione = c.notazione;
        e.ritocca = [notazione](ServiziPL &s) { s.notazione = [notazione](const QString &) { return notazione; }; };
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        o.flag2 = c.unita;
        if (c.senzaCarico)
            o.extra[u"KQ01_MT_CARICO"_s] = DbValue(Amount());
        if (c.pesiNonRegistrati) {
            o.extra[u"KQ02_PESO_NETTO"_s] = DbValue();
            o.extra[u"KQ02_PESOMTL"_s] = DbValue();
        }
        if (c.lordiNonRegistrati)
            o.extra[u"KQ02_MT_LORDI"_s] = DbValue();
        if (c.nonRegistrati) {
            o.extra[u"KQ02_MT_DICHIAR"_s] = DbValue();
            o.extra[u"KQ01_MT_CARICO"_s] = DbValue();
        }
        e.esegui(c.impostazioni, o, pezzi);
        for (const auto &[controllo, attesi] : c.testi) {
            QStringList t = e.t(controllo);
            for (QString &s : t)
                s = righePL(s);
            EXPECT_EQ(t, attesi) << controllo.toStdString();
        }
    }
}

} // namespace
