// The packing lists with notes and by customer piece on the small list: names,
// columns, switches, golden, captions, headings, pages, the portal name, the logo.
#include "reports/packinglistnotetest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace fixturepl;
using namespace reports::packinglistnotetest;

TEST(PackingListNote, RegistratiPerNomeDiClasse)
{
    registerPackingListLayouts();
    const std::pair<const char *, const char *> casi[] = {{"actPLDorvaNote", "Packing-List Note"},
                                                          {"actPLDorvaMadre", "Packing-List Madre"}};
    for (const auto &[classe, titolo] : casi) {
        auto layout = FormRegistry::instance().createLayout(QString::fromLatin1(classe));
        ASSERT_TRUE(layout) << classe;
        EXPECT_EQ(layout->caption, QString::fromLatin1(titolo));
        EXPECT_TRUE(layout->page.isLandscape());
        EXPECT_TRUE(layout->trySet(u"DataControl1"_s, u"Source"_s, u"SELECT 1"_s));
    }
    EXPECT_NE(dynamic_cast<ActPLDorvaNote *>(FormRegistry::instance().createLayout(u"actPLDorvaNote"_s).get()), nullptr);
    EXPECT_NE(dynamic_cast<ActPLDorvaMadre *>(FormRegistry::instance().createLayout(u"actPLDorvaMadre"_s).get()),
              nullptr);
}

// Every column the two lists bind is one the schema declares, so the
// runner's query delivers it on both engines.
TEST(PackingListNote, LeColonneLegateSonoNelloSchema)
{
    registerPackingListLayouts();
    const SchemaRegistry &r = SchemaRegistry::instance();
    const std::map<QString, QString> tabelle = {{u"KQ01"_s, u"KQ01_SCHEDE"_s},
                                                {u"KQ02"_s, u"KQ02_PEZZE"_s},
                                                {u"KQ04"_s, u"KQ04_PACKINGLIST"_s},
                                                {u"KQ12"_s, u"KQ12_CliNorm"_s}};
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre}) {
        EsecuzionePL e = esecuzionePL(tipo);
        for (const auto &s : e.layout->sections())
            for (const auto &c : s->controls()) {
                const auto *f = dynamic_cast<const Field *>(c.get());
                if (!f || f->dataField.isEmpty() || f->dataField == u"bagno"_s)
                    continue;
                const auto t = tabelle.find(f->dataField.left(4).toUpper());
                ASSERT_NE(t, tabelle.end()) << f->dataField.toStdString();
                const TableDef *def = r.table(t->second);
                ASSERT_NE(def, nullptr) << t->second.toStdString();
                EXPECT_NE(def->column(f->dataField), nullptr) << c->name().toStdString() << " " << f->dataField.toStdString();
            }
    }
}

// The controls the runner's switch stages reach: those of the standard
// list but the Varnelli marker and the allowance percentage, with the
// piece's note; the same in both lists.
TEST(PackingListNote, ControlliDegliInterruttori)
{
    const char *presenti[] = {
        "lblpt", "lblscpers", "lblINT16", "lblINT17", "lblINT18", "lblINT19", "Field277", "lblINT8", "Field322",
        "Field323", "lbldato4", "lblINT3", "lbldato5", "lblINT4", "grpBagnoFooter", "txttotqti", "Field276",
        "txttotqt", "txttotqtn", "lbldato6", "lblINT5", "mtdicpl", "dtot5", "ptot5", "TOT5", "Tot7", "Tot7b",
        "lbldato7", "lblINT6", "TotMtPKL", "dtot6", "lbldato8", "lbldato9", "lblINT7", "Field198", "Field199", "dtot7",
        "ptot7", "dtot7b", "ptot7b", "Field205", "lbldato10", "lbldato11", "lbldato12", "lbldato13", "lbldato14",
        "Tot8", "Tot8b", "Tot8c", "Tot8d", "Tot8e", "dtot8", "dtot8b", "dtot8c", "dtot8d", "dtot8e", "ptot8", "ptot8b",
        "ptot8c", "ptot8d", "ptot8e", "lblINT9", "lblINT9b", "lblINT9c", "lblINT9d", "Tot9", "lbldato15", "lbldato16",
        "lbldato17", "lbldato18", "lblINT10", "txtTOTQn", "Tot10", "lblINT11", "lblINT20", "lblINT21", "lbldato19",
        "lbldato20", "lblINT12", "lblINT22", "lblINT23", "lbldato21", "lbldato22", "lblINT13", "lblint13b",
        "lblint13c", "lblINT14", "lblINT24", "lblINT25", "lblINT26", "Field250", "Field251", "Field221", "lbldato24",
        "lbldato25", "lbldato26", "Field313", "Field314", "Field315", "lbldato27", "lblINT15", "tot15", "ptot15",
        "lbltesta32", "Field162", "Image1", "lblintesta", "lbldata", "fldDATA", "lbldispo", "KQ01_COD_NUMERO_KQ02",
        "lbltesta", "KQ01_NOTEPL", "Field275", "lbltesta19", "Field307", "lbldato23b", "Detail", "GroupFooter2",
        "GroupHeader1", "txtnote", "fldNote"};
    const char *assenti[] = {"lblGRAVL", "FldPerBon", "Field306", "dpart", "txttotm2", "GroupHeader3",
                             "grpcoloreHeader", "Field149", "txtnote2", "percdif", "FldNote2", "Label12", "txtpt"};
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre}) {
        EsecuzionePL e = esecuzionePL(tipo);
        for (const char *n : presenti)
            EXPECT_TRUE(e.layout->trySet(QString::fromLatin1(n), u"Visible"_s, u"True"_s)) << n;
        for (const char *n : assenti)
            EXPECT_FALSE(e.layout->trySet(QString::fromLatin1(n), u"Visible"_s, u"True"_s)) << n;
    }
}

// Totals of the small list, the same in both lists but the dye-lot lines,
// which only the notes list prints. Work orders: first declared 100 + 50 +
// 0, checked 98 + 50 + 30, allowance 1,5 + 0,5, defects P 1+2, M 1, G 1,
// C 1 and 3 general ones, weighed pieces 150 and 151 g/m²; second declared
// 200, checked 190, G 2, allowance 2. Each on its own page.
TEST(PackingListNote, GoldenETotaliDellaListaPiccola)
{
    const std::pair<TipoPL, const char *> casi[] = {{TipoPL::Note, "packinglist_note.txt"},
                                                    {TipoPL::Madre, "packinglist_madre.txt"}};
    for (const auto &[tipo, golden] : casi) {
        SCOPED_TRACE(golden);
        EsecuzionePL e = esecuzionePL(tipo);
        e.ritocca = descrizioniFixture;
        const Document &doc = e.esegui({{"Varie/BCBolla", "s"}}, {}, pezziNotePL());
        // The notes list's rows, two lines tall, leave no room under the
        // second work order for the list's totals: they take a third page.
        ASSERT_EQ(doc.pageCount(), tipo == TipoPL::Note ? 3 : 2);
        EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2"}));
        EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300046A"}));
        EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
        EXPECT_EQ(e.t("fldNote").value(0), "Controllata macchia ");
        EXPECT_EQ(e.t("lbldato18"), (QStringList{"96,5", "50", "29,5", "188"}));
        if (tipo == TipoPL::Note) {
            EXPECT_EQ(e.t("Tot8e"), (QStringList{"3", "3", "2"}));
            EXPECT_EQ(e.t("Tot9"), (QStringList{"1,50", "0,50", "2,00"}));
            EXPECT_EQ(e.t("Tot10"), (QStringList{"146,5", "29,5", "188"}));
        } else {
            for (const char *n : {"Field262", "Tot8", "Tot9", "Tot10", "txtTOTQ"})
                EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
        }
        EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
        EXPECT_EQ(e.t("dtot5"), (QStringList{"150", "200"}));
        EXPECT_EQ(e.t("dtot7"), (QStringList{"-28", "10"}));
        EXPECT_EQ(e.t("dtot7b"), (QStringList{"-18,67", "5"}));
        EXPECT_EQ(e.t("dtot8"), (QStringList{"3", "0"}));
        EXPECT_EQ(e.t("dtot8e"), (QStringList{"6", "2"}));
        EXPECT_EQ(e.t("dtot9"), (QStringList{"2,00", "2,00"}));
        EXPECT_EQ(e.t("dtot10"), (QStringList{"176", "188"}));
        EXPECT_EQ(e.t("Field313"), QStringList{"150"}); // 150,5 halves to even; the second weighs nothing
        EXPECT_EQ(e.t("txttotqt").value(0).split(u'\r').join(u'|').simplified(), "128,00| 50,00| 0,00| 0,00");
        EXPECT_EQ(e.t("txttotqti").value(0), "Q 1 \rQ 2 \rQ 3\rScarto");
        // The list: 368 checked against 350 declared.
        attendiTotaliListaPL(e);
        EXPECT_EQ(e.t("ptot15"), QStringList{"30,00"});
        EXPECT_TRUE(e.t("txtnote").isEmpty());
        EXPECT_EQ(itemsOf(doc, u"bcode1"_s).size(), 1u);
        // Both lists print the note on a line of its own under the row's
        // values, the row growing to hold it: the notes list under its
        // column rules (150 + 150), the customer-piece list at 142 (+ 150).
        const auto righe = itemsOf(doc, u"LBLPEZZA"_s);
        const auto note = itemsOf(doc, u"fldNote"_s);
        ASSERT_EQ(righe.size(), 4u);
        ASSERT_EQ(note.size(), 4u);
        EXPECT_EQ(righe[1]->box.top - righe[0]->box.top, tipo == TipoPL::Note ? 300 : 292);
        EXPECT_EQ(note[0]->box.top - righe[0]->box.top, tipo == TipoPL::Note ? 150 : 142);
        // The note starts 751 twips right of the piece number (1134 against
        // 383 on the layout) and runs to 13748.
        EXPECT_EQ(note[0]->box.left - righe[0]->box.left, 751);
        EXPECT_EQ(note[0]->box.right() - righe[0]->box.left, 13748 - 383);
        // The list's totals row 283 twips into its band (the barcode at
        // 709), on its own grid; places against the piece number at 383.
        const auto codice = itemsOf(doc, u"bcode1"_s);
        ASSERT_EQ(codice.size(), 1u);
        const struct {
            const char *nome;
            rpt::Tw sinistra, alto, larghezza, altezza;
        } totali[] = {
            {"Field305", 283, 283, 993, 284},  {"Field309", 1417, 283, 709, 284}, {"ptot5", 3969, 283, 566, 284},
            {"TotMtPKL", 4535, 283, 709, 142},  {"ptot8e", 7795, 283, 284, 284},  {"ptot9", 8787, 283, 426, 284},
            {"ptot10", 10205, 283, 567, 284},   {"Field315", 14740, 283, 567, 284}, {"ptot15", 15874, 283, 567, 284},
            {"LineLista1", 283, 0, 16158, 0},   {"LineLista2", 283, 709, 16158, 0},
            {"LineListaColonna2", 1276, 0, 0, 709}, {"LineListaColonna28", 16441, 0, 0, 709},
        };
        for (const auto &c : totali) {
            SCOPED_TRACE(c.nome);
            const auto v = itemsOf(doc, QString::fromLatin1(c.nome));
            ASSERT_EQ(v.size(), 1u);
            EXPECT_EQ(v[0]->box.left - righe[0]->box.left, c.sinistra - 383);
            EXPECT_EQ(v[0]->box.top - codice[0]->box.top, c.alto - 709);
            EXPECT_EQ(v[0]->box.width, c.larghezza);
            EXPECT_GE(v[0]->box.height, c.altezza); // a field grows to hold its text
        }
        EXPECT_TRUE(itemsOf(doc, u"LineListaColonna29"_s).empty());
        // Every text of the work order's footer at 7 points.
        for (const char *n : {"Field276", "txttotqti", "txttotqt", "Field321", "mtdicpl", "Field308", "dtot6", "dtot10",
                              "Field313", "Field312", "dtot15"}) {
            const auto v = itemsOf(doc, QString::fromLatin1(n));
            ASSERT_FALSE(v.empty()) << n;
            EXPECT_EQ(v[0]->font.size, 7) << n;
        }
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, QString::fromLatin1(golden)), rpt::dump(doc)));
    }
}

struct CasoCaptionNote {
    const char *nome;
    int lingua;
    QString flag2;
    QString punti;
    std::map<QString, QString> attesi; // control -> its text on the first heading
};

TEST(PackingListNote, CaptionPerLinguaEUnita)
{
    const CasoCaptionNote casi[] = {
        {"italiano", 0, "M", "",
         {{"lbltesta", "REPORT FINALE DELL'ISPEZIONE"},
          {"lbltesta33", "Dispo cilente:"},
          {"lbltesta12", "Colore (color):"},
          {"lbltesta8", "ARTICOLO"},
          {"lblINT20", "Dichiarata (Declared)"},
          {"lblINT23", "Riscont. (Check.)"},
          {"Field277", "Difetti (faults) / 100 mt"},
          {"Field198", "mt"}}},
        {"codice sconosciuto come l'italiano", 5, "M", "",
         {{"lbldata", "Data:"}, {"lblINT1", "N° di controllo (Inspection N°)"}, {"lbltesta8", "ARTICOLO"}}},
        {"italiano in yarde", 0, "Y", "",
         {{"lblINT5", "Lung. dichiar. (Declared Length yds)"},
          {"lblINT6", "Lung. riscont. (Checked Lenght yds)"},
          {"lblINT7", "Differenza in  lunghezza   (Lenght Difference)"},
          {"lblINT10", "Metri Netti (Net Lenght mt)"},
          {"Field198", "yds"},
          {"Field277", "Difetti (faults) / 100 yds"}}},
        {"inglese", 1, "M", "",
         {{"lbltesta", "INSPECTION SUMMARY REPORT (PACKING LIST)"},
          {"lbltesta11", "Art. (art.)"},
          {"lbltesta13", "Art. (Art.)"},
          {"lbltesta14b", "Pattern (disegno)"},
          {"lbltesta12", "Color (Colore)"},
          {"lbltesta33", "Dispo cilente:"},
          {"lbltesta8", "SUPPLIER (fornitore)"},
          {"lblINT9b", "TOT"},
          {"lblINT26", "Checked (riscontr.)"},
          {"Field277", "Difetti (faults) / 100 mt"}}},
        {"francese", 2, "M", "",
         {{"lblINT16", "P"}, {"lblINT17", "M"}, {"lblINT18", "G"}, {"lblINT19", "C"}, {"lbltesta8", "Fournisseur (fornitore)"}}},
        {"tedesco", 3, "M", "",
         {{"Field277", "Fehler auf (difetti) 100 mt"},
          {"lblINT9b", "Gesamt (Tot.) mt"},
          {"lblINT9c", "des Lieferantes (Conc.) mt"},
          {"lblINT9d", "Zu belasten (Rich.) mt"},
          {"lbltesta33", "Kunden Auftrag (dispo cli.)"},
          {"lbltesta34", "Saison  (stagione)"},
          {"lbltesta8", "LIEFERANTE (fornitore)"}}},
        {"tedesco in yarde", 3, "Y", "",
         {{"lblINT5", "Brutto Masse Lieferant (Lunghezza dichiarata) yds"},
          {"lblINT9b", "Gesamt (Tot.) yds"},
          {"Field277", "Difetti (faults) / 100 yds"},
          {"Field198", "yds"}}},
        {"spagnolo", 4, "M", "",
         {{"lblINT5", "Metros declarados  (Lunghezza dichiarata) "},
          {"lbldata", "Data:"},
          {"lbltesta", "REPORT FINALE DELL'ISPEZIONE"},
          {"lbldispo", "DISPOSIZIONE N°:"},
          {"lbltesta11", "Art. (Art.)"},
          {"lbltesta12", "Color (colore)"},
          {"lbltesta8", "PROVEDOOR (fornitore)"},
          {"lblINT26", "Contados (riscontr.)"}}},
        {"spagnolo in yarde", 4, "Y", "",
         {{"lblINT5", "Lung. dichiar. (Declared Length yds)"},
          {"lblINT6", "Lung. riscont. (Checked Lenght yds)"},
          {"lblINT7", "Length Difference (Differenza Lunghezza) yds"},
          {"lblINT10", "Net Length (Lunghezza netta) yds"}}},
        {"punti in italiano", 0, "M", "PUNTI",
         {{"lblINT16", "1"}, {"lblINT19", "4"}, {"lblINT8", "PUNTI (points)"}, {"Field277", "Punti (points) / 100 mt"}}},
        {"punti in spagnolo", 4, "M", "PUNTI", {{"lblINT16", "1"}, {"lblINT8", "PUNTI (points)"}}},
        {"punti in inglese", 1, "M", "PUNTI",
         {{"lblINT16", "L\\p"}, {"lblINT8", "FAULTS (DIFETTI)"}, {"Field277", "Punti (points) / 100 mt"}}},
        {"punti in inglese e in yarde", 1, "Y", "PUNTI", {{"Field277", "Difetti (faults) / 100 yds"}}},
        // Points per square metre are not a mode of these lists.
        {"punti al metro quadro", 0, "M", "PUNTIQ",
         {{"lblINT16", "P\\l"}, {"lblINT8", "DIFETTI (FAULTS)"}, {"Field277", "Difetti (faults) / 100 mt"}}},
    };
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre})
        for (const auto &c : casi) {
            SCOPED_TRACE(c.nome);
            EsecuzionePL e = esecuzionePL(tipo);
            if (!c.punti.isEmpty()) {
                ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, c.punti));
            }
            OpzioniFixturePL o;
            o.lingua = c.lingua;
            o.flag2 = c.flag2;
            o.punti = qint64(12);
            e.esegui({}, o);
            for (const auto &[controllo, atteso] : c.attesi)
                EXPECT_EQ(primo(e.t(controllo)), atteso) << controllo.toStdString();
            // The classes keep their counts, whatever the heading says.
            EXPECT_FALSE(e.t("lbldato10").isEmpty());
            EXPECT_EQ(primo(e.t("lbldato14")), c.punti == QLatin1String("PUNTI") ? "12" : "1");
        }
}

// Each heading starts from the design: a work order in metres after one in
// yards prints metres, one in Italian after one in German the Italian texts.
TEST(PackingListNote, OgniTestataParteDalDisegno)
{
    std::vector<PezzoFixturePL> pezzi = pezziNotePL();
    for (int i = 0; i < 3; ++i)
        pezzi[size_t(i)].extra[u"KQ01_FLAG2"_s] = DbValue(u"Y"_s);
    EsecuzionePL e = esecuzionePL(TipoPL::Note);
    OpzioniFixturePL o;
    o.linguaDispo = {{"2300045", 3}, {"2300046A", 0}};
    e.esegui({}, o, pezzi);
    EXPECT_EQ(e.t("Field198"), (QStringList{"yds", "mt"}));
    EXPECT_EQ(e.t("Field277"), (QStringList{"Difetti (faults) / 100 yds", "Difetti (faults) / 100 mt"}));
    EXPECT_EQ(e.t("lblINT5"), (QStringList{"Brutto Masse Lieferant (Lunghezza dichiarata) yds",
                                           "Lung. dichiar. (Declared Length mt)"}));
    EXPECT_EQ(e.t("lbltesta33"), (QStringList{"Kunden Auftrag (dispo cli.)", "Dispo cilente:"}));
    EXPECT_EQ(e.t("lblINT9b"), (QStringList{"Gesamt (Tot.) yds", "TOT"}));
}

// The notes order the pieces before the work order: a work order whose
// pieces carry notes on either side of another's opens twice, each time on
// a new page with its heading and totals.
TEST(PackingListNote, LaNotaPrimaDellaDisposizione)
{
    std::vector<PezzoFixturePL> pezzi = pezziNotePL();
    pezzi[0].commento = u"a"_s;
    pezzi[1].commento = u"a"_s;
    pezzi[3].commento = u"b"_s;
    pezzi[2].commento = u"c"_s;
    std::swap(pezzi[2], pezzi[3]);
    for (auto &p : pezzi)
        p.extra[u"KQ01_NOTEPL"_s] = DbValue(u"nota "_s + p.dispo);
    EsecuzionePL e = esecuzionePL(TipoPL::Note);
    const Document &doc = e.esegui({}, {}, pezzi);
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(e.t("txtPages"), (QStringList{"3", "3", "3"}));
    EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300046A", "2300045"}));
    EXPECT_EQ(e.t("Field308"), (QStringList{"2", "1", "1"}));
    EXPECT_EQ(e.t("dtot6"), (QStringList{"148", "190", "30"}));
    EXPECT_EQ(e.t("KQ01_NOTEPL"), (QStringList{"nota 2300045", "nota 2300046A", "nota 2300045"}));
}

// A work order whose rows fill its page goes on to a page that carries its
// heading again and only its totals.
TEST(PackingListNote, PaginaDeiSoliTotaliConLaTestata)
{
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre}) {
        std::vector<PezzoFixturePL> pezzi;
        const int righe = tipo == TipoPL::Note ? 20 : 21;
        for (int i = 1; i <= righe; ++i)
            pezzi.push_back({"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, u"n"_s});
        EsecuzionePL e = esecuzionePL(tipo);
        const Document &doc = e.esegui({}, {}, pezzi);
        ASSERT_EQ(doc.pageCount(), 2);
        const QString pagina2 = rpt::dump(doc).section(u"page 2 "_s, 1);
        EXPECT_FALSE(pagina2.contains(u"[Detail.LBLPEZZA]"_s));
        EXPECT_TRUE(pagina2.contains(u"[GrpDispoFooter.Field291]"_s));
        EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045"}));
        EXPECT_EQ(e.t("LBLPEZZA").size(), righe);
        EXPECT_EQ(e.t("Field308"), QStringList{QString::number(righe)});
        EXPECT_EQ(e.t("dtot7"), QStringList{QString::number(righe)}); // 1 m short on every piece
    }
}

// The customer-piece list groups consecutive work orders of one customer
// order: the group's packing-list note prints after its last work order.
TEST(PackingListNote, MadreRaggruppaPerOrdineCliente)
{
    std::vector<PezzoFixturePL> pezzi = pezziNotePL();
    pezzi.push_back({"2300047", "D1", 1, 1, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const char *ordini[] = {"ORD1", "ORD1", "ORD1", "ORD1", "ORD2"};
    const char *note[] = {"nota 45", "nota 45", "nota 45", "nota 46", "nota 47"};
    for (size_t i = 0; i < pezzi.size(); ++i) {
        pezzi[i].extra[u"KQ01_ORDINE"_s] = DbValue(QString::fromLatin1(ordini[i]));
        pezzi[i].extra[u"KQ01_NOTEPL"_s] = DbValue(QString::fromLatin1(note[i]));
    }
    EsecuzionePL e = esecuzionePL(TipoPL::Madre);
    const Document &doc = e.esegui({}, {}, pezzi);
    EXPECT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(e.t("KQ01_NOTEPL"), (QStringList{"nota 46", "nota 47"}));
    EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1", "1"}));
    // The notes list closes every work order.
    EsecuzionePL n = esecuzionePL(TipoPL::Note);
    n.esegui({}, {}, pezzi);
    EXPECT_EQ(n.t("KQ01_NOTEPL"), (QStringList{"nota 45", "nota 46", "nota 47"}));
}

// The portal name after each heading; a list without a readable date has
// none, never an earlier list's.
TEST(PackingListNote, NomeDelPdfPortale)
{
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre}) {
        EsecuzionePL e = esecuzionePL(tipo);
        e.parametri.pdfalt = u" B "_s;
        e.esegui({{"Portale/PKL", "/portale/PKL"}});
        EXPECT_EQ(e.parametri.txtPdfPortale, "/portale/PKL2023-000045B.pdf");

        EsecuzionePL senza = esecuzionePL(tipo);
        senza.parametri.txtPdfPortale = u"/portale/PKL2023-000044.pdf"_s;
        OpzioniFixturePL o;
        o.dataTesto = u"31/02/2023"_s;
        senza.esegui({{"Portale/PKL", "/portale/PKL"}}, o);
        EXPECT_EQ(senza.parametri.txtPdfPortale, QString());
    }
}

// The heading's logo: logo.jpg of the program folder when it is there;
// without it the heading keeps the picture it had, in both lists.
TEST(PackingListNote, LogoDellaCartellaDelProgramma)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    QImage rosso(4, 4, QImage::Format_RGB32), blu(4, 4, QImage::Format_RGB32);
    rosso.fill(Qt::red);
    blu.fill(Qt::blue);
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre})
        for (bool file : {true, false}) {
            SCOPED_TRACE(std::string(tipo == TipoPL::Note ? "note" : "madre") + (file ? " logo.jpg" : " senza"));
            QFile::remove(cartella.filePath(u"logo.jpg"_s));
            if (file) {
                ASSERT_TRUE(rosso.save(cartella.filePath(u"logo.jpg"_s)));
            }
            EsecuzionePL e = esecuzionePL(tipo);
            e.layout->get<Picture>(u"Image1"_s).set(blu);
            e.ritocca = [&](ServiziPL &s) { s.cartellaProgramma = cartella.path(); };
            e.esegui();
            const QImage logo = e.layout->get<Picture>(u"Image1"_s).image();
            ASSERT_FALSE(logo.isNull());
            EXPECT_EQ(QColor(logo.pixel(0, 0)).blue() > 200, !file);
        }
}

// The portal name by the list's number and date: padded to six whatever its
// characters, a list without a date named by today's year (the heading
// dates it), a prefix without a separator running into the year.
TEST(PackingListNote, NomeDelPdfPortalePerNumeroEData)
{
    struct Caso {
        const char *nome;
        QString pkl, numero;
        bool data;
        QString atteso;
    };
    const Caso casi[] = {
        {"cartella", u"/portale/"_s, u"123"_s, true, u"/portale/2023-000123.pdf"_s},
        {"prefisso senza separatore", u"/portale/PKL"_s, u"123"_s, true, u"/portale/PKL2023-000123.pdf"_s},
        {"numero con spazi", u"/portale/"_s, u" 7 "_s, true, u"/portale/2023-000007.pdf"_s},
        {"numero di sei cifre", u"/portale/"_s, u"123456"_s, true, u"/portale/2023-123456.pdf"_s},
        // Longer than six: kept whole, so that such lists do not all share
        // one file.
        {"numero di sette caratteri", u"/portale/"_s, u"1234567"_s, true, u"/portale/2023-1234567.pdf"_s},
        // Without a folder the copy goes to the program folder, not to
        // wherever the program was started from.
        {"senza prefisso", u""_s, u"123"_s, true, QDir(tz::programFolder()).filePath(u"2023-000123.pdf"_s)},
        {"parte estratta con lettere", u"/portale/"_s, u"x3A"_s, true, u"/portale/2023-000x3A.pdf"_s},
        {"lista senza numero", u"/portale/"_s, u""_s, true, u"/portale/2023-000000.pdf"_s},
        {"lista senza data", u"/portale/"_s, u"123"_s, false, u"/portale/2024-000123.pdf"_s},
    };
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (tipo == TipoPL::Note ? " (note)" : " (madre)"));
            EsecuzionePL e = esecuzionePL(tipo);
            OpzioniFixturePL o;
            o.numero = c.numero;
            if (!c.data)
                o.data = QDate();
            e.esegui({{"Portale/PKL", c.pkl}}, o);
            EXPECT_EQ(e.parametri.txtPdfPortale, c.atteso);
        }
}

// A work order over three pages heads each of them, numbered on; the next
// work order goes on with the numbering on a page of its own.
TEST(PackingListNote, NumeriDiPaginaSuTrePagine)
{
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre}) {
        SCOPED_TRACE(tipo == TipoPL::Note ? "note" : "madre");
        std::vector<PezzoFixturePL> pezzi;
        for (int i = 1; i <= 45; ++i)
            pezzi.push_back({"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, u"n"_s});
        pezzi.push_back({"2300046", "C1", 1, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, u"n"_s});
        EsecuzionePL e = esecuzionePL(tipo);
        const Document &doc = e.esegui({}, {}, pezzi);
        ASSERT_EQ(doc.pageCount(), 4);
        EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2", "3", "4"}));
        EXPECT_EQ(e.t("txtPages"), (QStringList{"4", "4", "4", "4"}));
        EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045", "2300045", "2300046"}));
    }
}

// A work order whose grade-3 pieces none was measured has no metres of
// grade 3: its grade lines print none, in metres and in yards alike, while
// a grade without pieces prints its 0,00 (the database's sum over pieces
// none of which holds the gross metres is no sum).
TEST(PackingListNote, ScelteSenzaPezzeMisurateVuote)
{
    std::vector<PezzoFixturePL> pezzi = pezziNotePL();
    pezzi[3].extra[u"KQ02_MT_LORDI"_s] = DbValue();
    const struct {
        TipoPL tipo;
        const char *unita;
        QStringList dispo, dispoNetti, bagno;
    } casi[] = {
        {TipoPL::Note, "M", {"0,00", "0,00", "", "0,00"}, {"0,00", "0,00", ""}, {"0,00", "0,00", ""}},
        {TipoPL::Note, "Y", {"0,00", "0,00", "", "0,00"}, {"0,00", "0,00", ""}, {"0,00", "0,00", ""}},
        {TipoPL::Madre, "M", {"0,00", "0,00", "", "0,00"}, {"0,00", "0,00", ""}, {}},
        {TipoPL::Madre, "Y", {"0,00", "0,00", "", "0,00"}, {"0,00", "0,00", ""}, {}},
    };
    const auto linee = [](const QString &testo) {
        QStringList l = testo.split(u'\r');
        for (QString &r : l)
            r = r.trimmed();
        return l;
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.tipo == TipoPL::Note ? "note " : "madre ") + c.unita);
        EsecuzionePL e = esecuzionePL(c.tipo);
        e.ritocca = [pezzi](ServiziPL &s) {
            descrizioniFixture(s);
            s.somma = [pezzi, somma = s.somma](const SommaPL &f) -> std::optional<Amount> {
                int contate = 0, misurate = 0;
                for (const auto &p : pezzi) {
                    if (p.dispo != f.dispo || (f.bagno && *f.bagno != p.bagno) ||
                        (f.scelta ? (p.prog >= 9000 || p.scelta != *f.scelta) : p.prog < 9000))
                        continue;
                    ++contate;
                    const auto l = p.extra.find(u"KQ02_MT_LORDI"_s);
                    if (l == p.extra.end() || !l->second.isNull())
                        ++misurate;
                }
                if (contate > 0 && misurate == 0)
                    return std::nullopt;
                return somma(f);
            };
        };
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.unita);
        e.esegui({}, o, pezzi);
        EXPECT_EQ(linee(e.t("txttotqt").value(1)), c.dispo);
        EXPECT_EQ(linee(e.t("txttotqtn").value(1)), c.dispoNetti);
        if (!c.bagno.isEmpty()) {
            EXPECT_EQ(linee(e.t("txtTOTQ").value(2)), c.bagno);
        }
    }
}

} // namespace
} // namespace tz
