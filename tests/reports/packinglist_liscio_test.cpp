// The plain packing list on the small list: its golden and totals, the pages of
// totals and of the list's footer alone, its captions, defect totals, average weights.
#include "reports/packinglistlayouttest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace rpt;
using namespace reports::packinglist;
using namespace fixturepl;
using reports::packinglistlayouttest::esecuzioneLiscioPL;
using reports::packinglistlayouttest::primaRiga;

TEST(PackingListLiscio, RegistratoPerNomeDiClasse)
{
    tz::reports::registerReportLayouts();
    auto layout = FormRegistry::instance().createLayout(QStringLiteral("actPLDorvaLiscio"));
    ASSERT_TRUE(layout);
    EXPECT_NE(dynamic_cast<ActPLDorvaLiscio *>(layout.get()), nullptr);
    EXPECT_EQ(layout->caption, "Packing-List Liscio");
    EXPECT_TRUE(layout->trySet(QStringLiteral("DataControl1"), QStringLiteral("Source"), QStringLiteral("SELECT 1")));
}

// Two work orders, dye lots B1 and B2 of the first and C1 of the second,
// four pieces: every work order on its own page, the dye-lot totals never
// printed, the list's totals at the foot of the last page.
TEST(PackingListLiscio, GoldenETotaliDellaListaPiccola)
{
    EsecuzionePL e = esecuzioneLiscioPL();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}});
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2"}));
    EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300046A"}));
    for (const char *n : {"Field262", "Tot8", "Tot8e", "Tot9", "Tot10", "txtTOTQ"})
        EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
    EXPECT_EQ(e.t("LBLPEZZA").size(), 4);
    // Work orders. First: declared 100 + 50 + 0, checked 98 + 50 + 30,
    // allowance 1,5 + 0,5, defects P 1+2, M 1, G 1, C 1; weighed pieces 150
    // and 151 g/m². Second: declared 200, checked 190, G 2, allowance 2.
    EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.t("dtot5"), (QStringList{"150", "200"}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"-28", "10"}));
    EXPECT_EQ(e.t("dtot7b"), (QStringList{"-18,67", "5"}));
    EXPECT_EQ(e.t("dtot8"), (QStringList{"3", "0"}));
    EXPECT_EQ(e.t("dtot8e"), (QStringList{"6", "2"}));
    EXPECT_EQ(e.t("dtot9"), (QStringList{"2,00", "2,00"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"176", "188"}));
    EXPECT_EQ(e.t("Field313").value(0), "150"); // 150,5 halves to even
    EXPECT_EQ(e.t("Field321"), (QStringList{"Mt. da bolla", "Mt. da bolla"}));
    // The list: 368 checked against 350 declared.
    EXPECT_EQ(e.t("Field305"), QStringList{"Tot.PKL"});
    attendiTotaliListaPL(e);
    EXPECT_EQ(e.t("ptot15"), QStringList{"30,00"});
    EXPECT_TRUE(e.t("txtnote").isEmpty());

    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(QStringLiteral("reports"), QStringLiteral("packinglist_liscio.txt")),
                                      rpt::dump(doc)));
}

// The list's totals row as drawn: in the plain and K lists 283 twips into
// the band (the barcode stands at 709), the piece count centred from 1559,
// the checked metres in bold; the lot-total stability list centres its count
// in the dye-lot column and bolds the checked metres too.
TEST(PackingListLiscio, RigaDeiTotaliDellaLista)
{
    const struct {
        const char *nome;
        std::function<std::unique_ptr<ActPLDorvaDorva>()> layout;
        Tw sottoIlCodice; // Field305's top above bcode1's
        Tw sinistraConteggio; // Field309's left from the caption's left edge
        bool difettiCentrati = false; // the defect counts centred too
        bool didascaliaNormale = false; // the caption "Tot.PKL" not in bold
    } casi[] = {
        {"liscio", [] { return std::make_unique<ActPLDorvaLiscio>(); }, 709 - 283, 1559 - 383},
        {"K", [] { return std::make_unique<ActPLJYpt>(); }, 709 - 283, 1559 - 383},
        {"stabilita con partite", [] { return std::make_unique<ActPLStabiB>(); }, 709 - 100, 1417 - 383},
        {"senza dichiarati", [] { return std::make_unique<ActPLDorvaND>(); }, 709 - 283, 1417 - 283, true, true},
        {"completa vecchia", [] { return std::make_unique<ActPLDorva>(); }, 709 - 283, 1417 - 283, true, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e;
        e.layout = c.layout();
        const Document &doc = e.esegui({{"Varie/BCBolla", "s"}});
        const auto voce = [&doc](const char *nome) -> const draw::Item * {
            const auto v = rpt::itemsOf(doc, QString::fromLatin1(nome));
            return v.size() == 1 ? v.front() : nullptr;
        };
        const draw::Item *caption = voce("Field305");
        const draw::Item *codice = voce("bcode1");
        const draw::Item *conteggio = voce("Field309");
        const draw::Item *lordi = voce("TotMtPKL");
        ASSERT_TRUE(caption && codice && conteggio && lordi);
        EXPECT_EQ(codice->box.top - caption->box.top, c.sottoIlCodice);
        EXPECT_EQ(conteggio->box.top, caption->box.top);
        EXPECT_EQ(conteggio->box.left - caption->box.left, c.sinistraConteggio);
        EXPECT_EQ(conteggio->align, draw::Align::Center);
        EXPECT_TRUE(lordi->font.bold);
        EXPECT_EQ(caption->font.bold, !c.didascaliaNormale);
        if (c.difettiCentrati) {
            for (const char *n : {"ptot8", "ptot8b", "ptot8c", "ptot8d", "ptot8e"}) {
                const draw::Item *conta = voce(n);
                ASSERT_TRUE(conta) << n;
                EXPECT_EQ(conta->align, draw::Align::Center) << n;
                EXPECT_EQ(conta->box.top, caption->box.top) << n;
            }
        }
    }
}

// A work order whose rows fill the first page: its totals go to a page of
// their own, under its heading again, with the list's totals at the foot.
// The same in the K list, whose rows are taller and whose dye-lot totals
// print.
TEST(PackingListLiscio, PaginaDeiSoliTotaliConLaTestata)
{
    const struct {
        const char *nome;
        std::unique_ptr<ActPLDorvaDorva> (*layout)();
        int pezzi;
    } casi[] = {
        {"liscio", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorvaLiscio>()); }, 41},
        {"K", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLJYpt>()); }, 25},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi;
        for (int i = 1; i <= c.pezzi; ++i)
            pezzi.push_back({"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        EsecuzionePL e;
        e.layout = c.layout();
        const Document &doc = e.esegui({}, {}, pezzi);
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(e.t("LBLPEZZA").size(), c.pezzi);
        const QString pagina2 = rpt::dump(doc).section(QStringLiteral("page 2 "), 1);
        EXPECT_FALSE(pagina2.contains(QStringLiteral("[Detail.LBLPEZZA]")));
        EXPECT_TRUE(pagina2.contains(QStringLiteral("[GrpDispoFooter.Field291]")));
        EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2"}));
        EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045"}));
        EXPECT_EQ(e.t("Field308"), QStringList{QString::number(c.pezzi)});
        EXPECT_EQ(e.t("dtot7"), QStringList{QString::number(c.pezzi)}); // 100 declared, 99 checked each
        EXPECT_EQ(e.t("ptot7b"), QStringList{"1"});
        // The list's totals at the foot of the page: below the middle of it.
        const auto totali = rpt::itemsOf(doc, QStringLiteral("Field305"));
        ASSERT_EQ(totali.size(), 1u);
        EXPECT_GT(totali.front()->box.top, doc.pages.back().paper.height / 2);
    }
}

// A work order whose rows and totals fill the first page: the list's
// totals go alone to a last page with no work-order heading, so the page
// counter does not reach the page count; that page keeps the frame and the
// credit line.
TEST(PackingListLiscio, PaginaDelSoloPiedeDellaLista)
{
    const struct {
        const char *nome;
        std::unique_ptr<ActPLDorvaDorva> (*layout)();
        int pezzi;
        QStringList pagine; // txtPage as printed
    } casi[] = {
        {"liscio", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorvaLiscio>()); }, 16, {"1"}},
        {"K", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLJYpt>()); }, 37, {"1", "2"}},
        {"stabilita con partite", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLStabiB>()); },
         11, {" 1"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi;
        for (int i = 1; i <= c.pezzi; ++i)
            pezzi.push_back({"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        EsecuzionePL e;
        e.layout = c.layout();
        const Document &doc = e.esegui({}, {}, pezzi);
        const int ultima = doc.pageCount() - 1;
        ASSERT_EQ(ultima, c.pagine.size());
        EXPECT_EQ(sezioniDellaPaginaPL(doc, ultima), (QSet<QString>{"PageHeader", "GroupFooter1"}));
        EXPECT_EQ(e.t("txtPage"), c.pagine);
        EXPECT_EQ(e.t("txtPages").value(0), QString::number(doc.pageCount()));
        EXPECT_EQ(e.t("Field308"), QStringList{QString::number(c.pezzi)});
        EXPECT_EQ(e.t("Field309"), QStringList{QString::number(c.pezzi)});
        int cornici = 0;
        bool credito = false;
        for (const draw::Item &it : doc.pages[size_t(ultima)].items) {
            if (it.kind == draw::Item::Kind::RoundRect && it.control.isEmpty())
                ++cornici;
            if (it.kind == draw::Item::Kind::Text && it.angle == 900 && it.text == QLatin1String("Stampato da TarnoZT"))
                credito = true;
        }
        EXPECT_EQ(cornici, 1);
        EXPECT_TRUE(credito);
    }
}

// Every caption of the heading in the five languages and both units:
// those that do not depend on the unit, then the unit's own.
TEST(PackingListLiscio, OgniCaptionDellaTestataPerLinguaEUnita)
{
    const struct {
        const char *controllo;
        const char *testi[5]; // language code 0 (Italian) to 4 (Spanish)
    } caption[] = {
        {"lbldata", {"Data:", "Date", "Date", "Datum", "Data:"}},
        {"lbltesta", {"REPORT FINALE DELL'ISPEZIONE", "INSPECTION SUMMARY REPORT (PACKING LIST)", "Recapitulation du controle (PACKINGLIST)", "KONTROLLE BERICHT (PACKING LIST)", "REPORT FINALE DELL'ISPEZIONE"}},
        {"lbldispo", {"DISPOSIZIONE N°:", "DISPOSITION N°", "DISPOSITION N°", "EINTEILUNG N°", "DISPOSIZIONE N°:"}},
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
        {"lbltesta18", {"N.Ordine (p.o. N°)", "VUD (ordine)", "Ordre du client (ordine)", "Kunden Auftrag (ordine)", "Pedido (ordine)"}},
        {"lbltesta32", {"FORNITORE (Supplier):", "SUPPLIER (Fornitore):", "Fournisseur (Fornitore)", "LIEFERANT (fornitore)", "PROVEDOOR (Fornitore):"}},
        {"lbltesta19", {"DDT CONSEGNA (delivery doc.)", "Delivery Doc (ddt)", "Doc de livraison (ddt)", "Liefer-Dokument N° (ddt consegna)", "Documento de Transporte (ddt)"}},
        {"lblINT1", {"N° di controllo (Inspection N°)", "Inspection Piece (N° di controllo)", "N.Rouleau (N° di controllo)", "Stück Nummer (N° di controllo)", "Piezas N. (N° di controllo)"}},
        {"lblINT2", {"Tonalità N° (Shade N°)", "Shade N° (Tonalità N°)", "Tonalité (Tonalità N°)", "Farbpartie Nummer (Tonalità N°)", "Acabado N° (Tonalità N°)"}},
        {"lblINT3", {"N° pezza produttore (Manufacturer Piece N°)", "Manufacturer Piece N° (N° pezza produttore)", "Fournisseur Piece N° (N° pezza produttore)", "Stück N° Lieferant (N° pezza produttore)", "Pieza proveedor N° (N° pezza produttore)"}},
        {"lblINT4", {"Scelta 1°/2°/3° (Quality 1°/2°/3°)", "Quality 1°/2°/3° (Scelta 1°/2°/3°)", "Qualite 1°/2°/3° (Scelta 1°/2°/3°)", "Klassifizierung 1°/2°/3° (Scelta 1°/2°/3°)", "Calidad  1°/2°/3° (Scelta 1°/2°/3°)"}},
        {"lblINT8", {"DIFETTI (FAULTS)", "FAULTS (DIFETTI)", "DEFAUTS (DIFETTI)", "ART UND FEHLER ANZAHL (DIFETTI)", "Defectos  (DIFETTI)"}},
        {"lblINT16", {"P\\l", "L\\p", "P", "K\\p", "P\\p"}},
        {"lblINT17", {"M\\m", "M\\m", "M", "M\\m", "M\\m"}},
        {"lblINT18", {"G\\b", "B\\g", "G", "G\\g", "G\\g"}},
        {"lblINT19", {"C\\c", "C\\c", "C", "D\\c", "C\\c"}},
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
    };
    const struct {
        const char *controllo;
        bool yarde;
        const char *testi[5];
    } perUnita[] = {
        {"lblINT5", false, {"Lung. dichiar. (Declared Length mt)", "Declared Length (Lunghezza dichiarata) mt", "Longueur Declaree (Lunghezza dichiarata) mt", "Brutto Masse Lieferant (Lunghezza dichiarata) mt", "Metros declarados  (Lunghezza dichiarata) "}},
        {"lblINT5", true, {"Lung. dichiar. (Declared Length yds)", "Declared Length (Lunghezza dichiarata) yds", "Longueur Declaree (Lunghezza dichiarata) yds", "Brutto Masse Lieferant (Lunghezza dichiarata) yds", "Declared Length (Lunghezza dichiarata) yds"}},
        {"lblINT6", false, {"Lung. riscont. (Checked Lenght mt)", "Checked Length (Lunghezza riscontrata) mt", "Longueur Relevee (Lunghezza riscontrata) mt", "Brutto Masse Dorvalin (Lunghezza riscontrata) mt", "Metros contados  (Lunghezza riscontrata) "}},
        {"lblINT6", true, {"Lung. riscont. (Checked Lenght yds)", "Checked Length (Lunghezza riscontrata) yds", "Longueur Relevee (Lunghezza riscontrata) yds", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds", "Checked Length (Lunghezza riscontrata) yds"}},
        {"lblINT7", false, {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) mt", "Difference (Differenza Lunghezza) mt", "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt", "Diferencia (Differenza Lunghezza) "}},
        {"lblINT7", true, {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) yds", "Difference (Differenza Lunghezza) yds", "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) yds", "Length Difference (Differenza Lunghezza) yds"}},
        {"lblINT9b", false, {"TOT", "TOT", "TOT", "Gesamt (Tot.) mt", "TOT"}},
        {"lblINT9b", true, {"TOT", "TOT", "TOT", "Gesamt (Tot.) yds", "TOT"}},
        {"lblINT9c", false, {"Conc.", "Conc.", "Conc.", "des Lieferantes (Conc.) mt", "Conc."}},
        {"lblINT9c", true, {"Conc.", "Conc.", "Conc.", "des Lieferantes (Conc.) yds", "Conc."}},
        {"lblINT9d", false, {"Rich.", "Rich.", "Rich.", "Zu belasten (Rich.) mt", "Rich."}},
        {"lblINT9d", true, {"Rich.", "Rich.", "Rich.", "Zu belasten (Rich.) yds", "Rich."}},
        {"lblINT10", false, {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt", "Netto Mt (Lunghezza netta)", "Metros netos  (Lunghezza netta) "}},
        {"lblINT10", true, {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) yds", "Mts net (Lunghezza netta) yds", "Netto yds (Lunghezza netta)", "Net Length (Lunghezza netta) yds"}},
        {"Field198", false, {"mt", "mt", "mt", "mt", "mt"}},
        {"Field198", true, {"yds", "yds", "yds", "yds", "yds"}},
        {"Field277", false, {"Difetti (faults) / 100 mt", "Difetti (faults) / 100 mt", "Difetti (faults) / 100 mt",
                             "Fehler auf (difetti) 100 mt", "Difetti (faults) / 100 mt"}},
        {"Field277", true, {"Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds",
                            "Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds"}},
    };
    for (int lingua = 0; lingua <= 4; ++lingua) {
        for (bool yarde : {false, true}) {
            SCOPED_TRACE(lingua);
            SCOPED_TRACE(yarde ? "yards" : "metri");
            EsecuzionePL e = esecuzioneLiscioPL();
            OpzioniFixturePL o;
            o.lingua = lingua;
            o.flag2 = yarde ? QStringLiteral("Y") : QStringLiteral("M");
            e.esegui({}, o);
            for (const auto &c : caption)
                EXPECT_EQ(primaRiga(e.t(QString::fromLatin1(c.controllo))), QString::fromUtf8(c.testi[lingua]))
                    << c.controllo;
            for (const auto &c : perUnita) {
                if (c.yarde == yarde) {
                    EXPECT_EQ(primaRiga(e.t(QString::fromLatin1(c.controllo))), QString::fromUtf8(c.testi[lingua]))
                        << c.controllo;
                }
            }
        }
    }
}

// A heading in a language that leaves a caption alone prints the design's,
// not the previous work order's.
TEST(PackingListLiscio, OgniTestataParteDalleCaptionDelDisegno)
{
    EsecuzionePL e = esecuzioneLiscioPL();
    OpzioniFixturePL o;
    o.linguaDispo = {{"2300045", 3}, {"2300046A", 1}};
    e.esegui({}, o);
    EXPECT_EQ(e.t("lblINT9b"), (QStringList{"Gesamt (Tot.) mt", "TOT"}));
    EXPECT_EQ(e.t("lblINT9d"), (QStringList{"Zu belasten (Rich.) mt", "Rich."}));
    EXPECT_EQ(e.t("lblINT1"), (QStringList{"Stück Nummer (N° di controllo)", "Inspection Piece (N° di controllo)"}));
}

// The row's defect total is the sum of its counts only when every count
// reads as a number: a piece without one keeps its stored total (the first
// piece: P 1, no C count, 2 stored), and the rate per 100 follows it. In the
// points prints the total is the piece's points as kept (98 m checked, 150
// cm wide), a point typed for the decimal comma included.
TEST(PackingListLiscio, TotaleDifettiDellaRiga)
{
    const auto punti = [](const char *testo) {
        return [testo](ParametriPL &, std::vector<PezzoFixturePL> &pezzi) {
            pezzi[0].extra[QStringLiteral("KQ02_LAVOR")] = QString::fromLatin1(testo);
            pezzi[0].extra[QStringLiteral("KQ02_ALTEZZA_P")] = QStringLiteral("150");
        };
    };
    const struct {
        const char *nome;
        std::function<void(ParametriPL &, std::vector<PezzoFixturePL> &)> prepara;
        QString totale, perCento;
        const char *pt = nullptr; // the caption of lblpt
    } casi[] = {
        {"punti per 100 m", punti("12"), QStringLiteral("12"), QStringLiteral("12"), "PUNTI"},
        {"punti per 100 m con la virgola", punti("12,5"), QStringLiteral("12,5"), QStringLiteral("13"), "PUNTI"},
        {"punti per 100 m con il punto per la virgola", punti("12.5"), QStringLiteral("12.5"), QStringLiteral("13"),
         "PUNTI"},
        {"punti per 100 m² con il punto per la virgola", punti("12.5"), QStringLiteral("12.5"), QStringLiteral("9"),
         "PUNTIQ"},
        {"conteggi presenti: la loro somma", nullptr, QStringLiteral("1"), QStringLiteral("1")},
        {"conteggio mancante: il totale registrato",
         [](ParametriPL &, std::vector<PezzoFixturePL> &pezzi) { pezzi[0].extra[QStringLiteral("KQ02_NUMDIFS")] = DbValue(); },
         QStringLiteral("2"), QStringLiteral("2")},
        {"difetti generici con un conteggio mancante",
         [](ParametriPL &p, std::vector<PezzoFixturePL> &pezzi) {
             p.chkDifGen.nuova = 1;
             pezzi[0].extra[QStringLiteral("KQ02_NUMDIFM")] = DbValue();
         },
         QStringLiteral("2"), QStringLiteral("2")},
        {"difetti generici", [](ParametriPL &p, std::vector<PezzoFixturePL> &) { p.chkDifGen.nuova = 1; },
         QStringLiteral("3"), QStringLiteral("3")},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneLiscioPL();
        std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
        if (c.prepara)
            c.prepara(e.parametri, pezzi);
        if (c.pt) {
            ASSERT_TRUE(e.layout->trySet(QStringLiteral("lblpt"), QStringLiteral("Caption"), QString::fromLatin1(c.pt)));
        }
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(primaRiga(e.t("lbldato14")), c.totale);
        EXPECT_EQ(primaRiga(e.t("lbldato14b")), c.perCento);
    }
}

// The work order's and the list's weights per square metre average only the
// pieces with a net weight, rounded to a whole gram with halves to the even
// one (an average of 125,5 reads 126, one of 124,5 reads 124).
TEST(PackingListLiscio, PesiMediDelleSolePezzePesate)
{
    const struct {
        const char *nome;
        double peso1, peso2;
        int mtq1, mtq2;
        QString dispo, lista;
    } casi[] = {
        {"125 e 126", 10, 12, 125, 126, u"126"_s, u"126"_s},
        {"124 e 125", 10, 12, 124, 125, u"124"_s, u"124"_s},
        {"una sola pesata", 10, 0, 125, 300, u"125"_s, u"125"_s},
        {"nessuna pesata", 0, 0, 125, 126, QString(), u"0"_s},
    };
    const std::pair<const char *, std::function<std::unique_ptr<ActPLDorvaDorva>()>> layout[] = {
        {"liscio", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorvaLiscio>()); }},
        {"stabib", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLStabiB>()); }},
    };
    for (const auto &[nomeLayout, crea] : layout)
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(nomeLayout) + ": " + c.nome);
            EsecuzionePL e;
            e.layout = crea();
            e.esegui({}, {},
                     {{"2300045", "B1", 1, 1, 100, 98, 0, 0, 0, 0, 0, 0, c.peso1, c.mtq1, 200},
                      {"2300045", "B1", 2, 1, 100, 98, 0, 0, 0, 0, 0, 0, c.peso2, c.mtq2, 200}});
            EXPECT_EQ(e.t("Field313").value(0), c.dispo);
            EXPECT_EQ(e.t("Field315"), QStringList{c.lista});
        }
}


// The work-order and list totals where a figure they stand on is missing:
// a piece of the first work order (40 m declared, 1 m allowance) without
// its checked length is no 40 m shortfall and has no allowance to take off
// a length, so its work order and the list print no difference, per cent
// or net, as its row prints none; the second work order keeps its own
// (a total left empty prints nothing).
TEST(PackingListLiscio, TotaliSenzaUnDato)
{
    using Prepara = std::function<void(OpzioniFixturePL &, std::vector<PezzoFixturePL> &)>;
    const auto senzaLordi = [](OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) {
        PezzoFixturePL senza = z[0];
        senza.prog = 4;
        senza.dichiarati = 40;
        senza.bonifico = 1;
        senza.extra[u"KQ02_MT_LORDI"_s] = DbValue();
        z.insert(z.begin() + 3, senza);
    };
    const struct {
        const char *nome;
        Prepara prepara;
        std::map<QString, QString> impostazioni;
        std::map<QString, QStringList> testi;
    } casi[] = {
        {"pezza senza metri riscontrati", senzaLordi, {},
         {{"dtot6", {"178", "190"}},
          {"dtot7", {"10"}},
          {"dtot7b", {"5"}},
          {"dtot10", {"188"}},
          {"ptot7", {}},
          {"ptot7b", {}},
          {"ptot10", {}}}},
        {"pezza senza metri riscontrati, in yarde",
         [senzaLordi](OpzioniFixturePL &o, std::vector<PezzoFixturePL> &z) {
             senzaLordi(o, z);
             o.flag2 = u"Y"_s;
         },
         {},
         {{"dtot7", {"10,94"}}, {"dtot10", {"205,69"}}, {"ptot7", {}}, {"ptot10", {}}}},
        // No piece of the second work order, or of the list, with a checked
        // length: no checked total of 0 either, in metres or in yards.
        {"disposizione senza metri riscontrati",
         [](OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) { z[3].extra[u"KQ02_MT_LORDI"_s] = DbValue(); },
         {},
         {{"dtot6", {"178"}}, {"dtot7", {"-28"}}, {"dtot10", {"176"}}, {"TotMtPKL", {"178,00"}}, {"ptot7", {}}}},
        {"lista senza metri riscontrati, in yarde",
         [](OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             o.extra[u"KQ02_MT_LORDI"_s] = DbValue();
             o.flag2 = u"Y"_s;
         },
         {}, {{"dtot6", {}}, {"dtot7", {}}, {"dtot10", {}}, {"TotMtPKL", {}}, {"ptot7", {}}, {"ptot10", {}}}},
        // No piece declaring a length, nor delivery-note metres to stand in:
        // no declared total of 0, in metres or in yards, and no difference
        // from it.
        {"lista senza metri dichiarati",
         [](OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             o.extra[u"KQ02_MT_DICHIAR"_s] = DbValue();
             o.extra[u"KQ01_MT_CARICO"_s] = DbValue();
         },
         {}, {{"dtot5", {}}, {"dtot7", {}}, {"dtot7b", {}}, {"ptot5", {}}, {"ptot7", {}}, {"ptot7b", {}}}},
        {"lista senza metri dichiarati, in yarde",
         [](OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             o.extra[u"KQ02_MT_DICHIAR"_s] = DbValue();
             o.extra[u"KQ01_MT_CARICO"_s] = DbValue();
             o.flag2 = u"Y"_s;
         },
         {}, {{"dtot5", {}}, {"ptot5", {}}}},
        // No piece weighed, nor its weight per metre recorded: no net weight
        // of 0 kg and no average of 0 g/m for a work order or the list.
        {"lista senza pesi",
         [](OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             o.extra[u"KQ02_PESO_NETTO"_s] = DbValue();
             o.extra[u"KQ02_PESOMTL"_s] = DbValue();
         },
         {}, {{"dtot15", {}}, {"Field312", {}}, {"ptot15", {}}}},
        // No piece of the first work order with an allowance recorded: no
        // allowance of 0,00 for it, nor in yards 0; the list keeps the
        // second work order's, and nets its gross metres whole. None in the
        // whole list: no allowance of the list either.
        {"disposizione senza bonifici",
         [](OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) {
             for (size_t i : {0, 1, 2})
                 z[i].extra[u"KQ02_BONIFICO"_s] = DbValue();
         },
         {}, {{"dtot9", {"2,00"}}, {"dtot10", {"178", "188"}}, {"ptot9", {"2,00"}}, {"ptot10", {"366,00"}}}},
        {"lista senza bonifici, in yarde",
         [](OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             o.extra[u"KQ02_BONIFICO"_s] = DbValue();
             o.flag2 = u"Y"_s;
         },
         {}, {{"dtot9", {}}, {"dtot10", {"194,75", "207,88"}}, {"ptot9", {}}, {"ptot10", {"402,63"}}}},
        // No piece with a count of G or C defects: no total of 0 for those
        // sizes; the others as counted.
        {"nessun conteggio di difetti G e C",
         [](OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             o.extra[u"KQ02_NUMDIFG"_s] = DbValue();
             o.extra[u"KQ02_NUMDIFS"_s] = DbValue();
         },
         {}, {{"dtot8c", {}}, {"dtot8d", {}}, {"ptot8c", {}}, {"ptot8d", {}}, {"dtot8", {"3", "0"}}, {"ptot8", {"3"}}}},
        // No count of any size: no defect total of 0 either.
        {"nessun conteggio di difetti",
         [](OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             for (const char *n : {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"})
                 o.extra[QString::fromLatin1(n)] = DbValue();
         },
         {}, {{"dtot8", {}}, {"dtot8e", {}}, {"ptot8", {}}, {"ptot8e", {}}}},
        {"pezza senza metri riscontrati, metri caricati", senzaLordi, {{"PL/PL", "PR"}},
         {{"dtot7", {"110"}}, {"dtot7b", {"36,67"}}, {"ptot7", {}}, {"ptot7b", {}}}},
        // [PL] PL "PR" takes the differences against the metres received
        // (300 a work order). A work order that recorded none has no 0 to
        // take them against: no difference, and the list, missing one work
        // order's, no received total; one that recorded 0 is short of all
        // its gross metres.
        {"metri caricati a zero", [](OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             o.extra[u"KQ01_MT_CARICO"_s] = DbValue(Amount());
         },
         {{"PL/PL", "PR"}}, {{"dtot7", {"-178", "-190"}}, {"dtot7b", {}}, {"ptot5", {"0,00"}}, {"ptot7", {}}}},
        {"metri caricati non registrati", [](OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             o.extra[u"KQ01_MT_CARICO"_s] = DbValue();
         },
         {{"PL/PL", "PR"}},
         {{"mtdicpl", {}}, {"dtot7", {}}, {"dtot7b", {}}, {"ptot5", {}}, {"ptot7", {}}, {"ptot7b", {}}}},
        {"metri caricati non registrati, in yarde", [](OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             o.extra[u"KQ01_MT_CARICO"_s] = DbValue();
             o.flag2 = u"Y"_s;
         },
         {{"PL/PL", "PR"}}, {{"mtdicpl", {}}, {"dtot7", {}}, {"dtot7b", {}}, {"ptot5", {}}, {"ptot7", {}}}},
        {"metri caricati di una sola disposizione", [](OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) {
             z[3].extra[u"KQ01_MT_CARICO"_s] = DbValue();
         },
         {{"PL/PL", "PR"}},
         {{"mtdicpl", {"300"}}, {"dtot7", {"122"}}, {"dtot7b", {"40,67"}}, {"ptot5", {}}, {"ptot7", {}},
          {"ptot7b", {}}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneLiscioPL();
        OpzioniFixturePL o;
        std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
        c.prepara(o, pezzi);
        e.esegui(c.impostazioni, o, pezzi);
        for (const auto &[controllo, attesi] : c.testi)
            EXPECT_EQ(e.t(controllo), attesi) << controllo.toStdString();
    }
}


// The work order's grade block: with the fixed grades its four lines fit the
// boxes as designed; a work order of five or nine custom grades lists more
// lines than the boxes hold (each grade and the scrap line), and the block
// grows, pushing the received metres and the totals row down, so that every
// line prints clear of them.
TEST(PackingListLiscio, BloccoScelteDellaDispoIntero)
{
    std::vector<PezzoFixturePL> cinque, nove;
    for (int g = 1; g <= 9; ++g)
        (g <= 5 ? cinque : nove).push_back({"2300045", "B1", g, g, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    nove.insert(nove.begin(), cinque.begin(), cinque.end());
    const struct {
        const char *nome;
        bool scelteNonStandard;
        std::vector<PezzoFixturePL> pezzi;
        qsizetype righe; // the figures' lines, scrap included
    } casi[] = {
        {"tre scelte", false, {pezziFixturePL()[0]}, 4},
        {"cinque scelte", true, cinque, 6},
        {"nove scelte", true, nove, 10},
    };
    const std::pair<const char *, std::function<std::unique_ptr<ActPLDorvaDorva>()>> layout[] = {
        {"liscio", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorvaLiscio>()); }},
        {"stabib", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLStabiB>()); }},
    };
    for (const auto &[nomeLayout, crea] : layout)
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(nomeLayout) + ": " + c.nome);
            EsecuzionePL e;
            e.layout = crea();
            if (c.scelteNonStandard) {
                ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
            }
            const Document &doc = e.esegui({}, {}, c.pezzi);
            const auto unico = [&doc](const char *nome) -> const draw::Item * {
                const auto v = rpt::itemsOf(doc, QString::fromLatin1(nome));
                return v.size() == 1 ? v.front() : nullptr;
            };
            const draw::Item *lordi = unico("txttotqt");
            const draw::Item *carico = unico("Field321");
            const draw::Item *totali = unico("Field291");
            ASSERT_TRUE(lordi && carico && totali);
            QStringList linee = lordi->text.split(u'\r');
            if (linee.size() > 1 && linee.back().isEmpty())
                linee.removeLast();
            EXPECT_EQ(linee.size(), c.righe);
            const Tw fondo = lordi->box.top + 177 * Tw(c.righe);
            EXPECT_GE(lordi->box.top + lordi->box.height, fondo);
            EXPECT_GE(carico->box.top, fondo);
            EXPECT_GE(totali->box.top, carico->box.top + carico->box.height);
        }
}

} // namespace
} // namespace tz
