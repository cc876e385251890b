// The packing lists with notes and by customer piece on the small list of
// the layout tests: two work orders, dye lots B1 and B2 of the first and C1
// of the second, four pieces, each with a note.
#include "reports/packinglist/actpldorvamadre.h"
#include "reports/packinglist/actpldorvanote.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "platform/db/schema.h"
#include "platform/programfolder.h"
#include "fixturepl.h"
#include "support/golden.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

enum class TipoPL { Note, Madre };

EsecuzionePL esecuzionePL(TipoPL tipo, int tab = 2)
{
    EsecuzionePL e(tab);
    if (tipo == TipoPL::Note)
        e.layout = std::make_unique<ActPLDorvaNote>();
    else
        e.layout = std::make_unique<ActPLDorvaMadre>();
    return e;
}

// The fixture's pieces with a note each, in the order both lists read them
// (one note for all, so the order is the work order's).
std::vector<PezzoFixturePL> pezziNotePL()
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    for (auto &p : pezzi)
        p.commento = QStringLiteral("Controllata *A01");
    pezzi[3].extra = {{u"KQ02_NUMPEZCLI"_s, DbValue(u"P-77"_s)}};
    return pezzi;
}

// The comment codes written out: "*A01" is "macchia" in Italian, "stain"
// in English.
void descrizioniFixture(ServiziPL &s)
{
    s.descrizioneCommento = [](const QString &testo, int lingua) {
        QString t = testo;
        return t.replace(u"*A01"_s, lingua == 1 ? u"stain "_s : u"macchia "_s);
    };
}

QString primo(const QStringList &l)
{
    return l.value(0);
}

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

struct CasoRigaNote {
    const char *nome;
    std::map<QString, QString> impostazioni;
    std::function<void(ParametriPL &, OpzioniFixturePL &)> prepara;
    std::map<QString, QStringList> note, madre; // control -> its first texts
    QString punti = {};                        // caption of lblpt
};

TEST(PackingListNote, RigaDellaPezza)
{
    const CasoRigaNote casi[] = {
        {"pezza generale a nove cifre", {{"Zerirad/IdPezza", "generale"}}, nullptr,
         {{"LBLPEZZA", {"000000881", "000000882"}}}, {{"LBLPEZZA", {"000000881"}}}},
        {"pezza Generale non conta", {{"Zerirad/IdPezza", "Generale"}}, nullptr, {{"LBLPEZZA", {"45-1"}}},
         {{"LBLPEZZA", {"45-1"}}}},
        {"disposizione con la lettera", {}, nullptr, {{"LBLPEZZA", {"45-1", "45-2", "45-3", "46A-1"}}},
         {{"LBLPEZZA", {"45-1", "45-2", "45-3", "46A-1"}}}},
        {"pezza cliente di 25 caratteri", {}, [](ParametriPL &, OpzioniFixturePL &o) {
             o.pezzaCliente = u"ABCDEFGHIJKLMNOPQRSTUVWXY"_s;
         },
         {{"lbldato4", {"PQRSTUVWXY"}}}, {{"lbldato4", {"ABCDEFGHIJKLMNOPQRSTUVWXY"}}}},
        {"pezza cliente di 20 caratteri", {}, [](ParametriPL &, OpzioniFixturePL &o) {
             o.pezzaCliente = u"ABCDEFGHIJKLMNOPQRST"_s;
         },
         {{"lbldato4", {"KLMNOPQRST"}}}, {{"lbldato4", {"ABCDEFGHIJKLMNOPQRST"}}}},
        {"pezza cliente di 19 caratteri", {}, [](ParametriPL &, OpzioniFixturePL &o) {
             o.pezzaCliente = u"ABCDEFGHIJKLMNOPQRS"_s;
         },
         {{"lbldato4", {"ABCDEFGHIJKLMNOPQRS"}}}, {{"lbldato4", {"ABCDEFGHIJKLMNOPQRS"}}}},
        // 98 m = 107,22 yd; the zeroed allowances of the grade-1 piece (the
        // allowance column's format shows two decimals either way).
        {"scelta 1 senza bonifico in yarde", {}, [](ParametriPL &p, OpzioniFixturePL &o) {
             p.nobon1sc.nuova = 1;
             o.flag2 = u"Y"_s;
         },
         {{"lbldato15", {"0,00", "0,00"}}, {"lbldato16", {"0"}}, {"lbldato18", {"107,22"}}},
         {{"lbldato15", {"0,00", "0,00"}}, {"lbldato16", {"0,00"}}, {"lbldato18", {"107,22"}}}},
        // In yards an empty allowance converts to 0: the piece nets its
        // gross, 98 m = 107,22 yd.
        {"bonifico vuoto in yarde", {}, [](ParametriPL &, OpzioniFixturePL &o) {
             o.flag2 = u"Y"_s;
             o.extra[u"KQ02_BONIFICO"_s] = DbValue();
         },
         {{"lbldato17", {"0", "0"}}, {"lbldato18", {"107,22"}}}, {{"lbldato17", {"0", "0"}}, {"lbldato18", {"107,22"}}}},
        {"scelta 1 senza bonifico in metri", {}, [](ParametriPL &p, OpzioniFixturePL &) { p.nobon1sc.nuova = 1; },
         {{"lbldato15", {"0,00", "0,00"}}, {"lbldato18", {"98"}}, {"lbldato14", {"0", "2"}}},
         {{"lbldato15", {"0,00", "0,00"}}, {"lbldato18", {"98"}}, {"lbldato14", {"0", "2"}}}},
        // The grade-1 piece's counts are zeroed, not its general defects
        // nor its points: the row total prints those.
        {"scelta 1 senza bonifico con i difetti generici", {}, [](ParametriPL &p, OpzioniFixturePL &) {
             p.nobon1sc.nuova = 1;
             p.chkDifGen.nuova = 1;
         },
         {{"lbldato14", {"2", "2"}}}, {{"lbldato14", {"2", "2"}}}},
        {"scelta 1 senza bonifico a punti", {}, [](ParametriPL &p, OpzioniFixturePL &o) {
             p.nobon1sc.nuova = 1;
             o.punti = qint64(12);
         },
         {{"lbldato14", {"12", "12"}}}, {{"lbldato14", {"12", "12"}}}, "PUNTI"},
        {"note nella lingua della disposizione", {}, [](ParametriPL &, OpzioniFixturePL &o) { o.lingua = 1; },
         {{"fldNote", {"Controllata stain "}}}, {{"fldNote", {"Controllata stain "}}}},
        // 12 points on 98 m: 12 per 100 m; a piece without points: 0.
        {"punti della pezza", {}, [](ParametriPL &, OpzioniFixturePL &o) { o.punti = qint64(12); },
         {{"lbldato14", {"12"}}, {"lbldato14b", {"12"}}}, {{"lbldato14", {"12"}}, {"lbldato14b", {"12"}}}, "PUNTI"},
        {"pezza senza punti", {}, nullptr, {{"lbldato14b", {"0"}}}, {{"lbldato14b", {"0"}}}, "PUNTI"},
    };
    for (const auto &c : casi)
        for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre}) {
            SCOPED_TRACE(std::string(c.nome) + (tipo == TipoPL::Note ? " (note)" : " (madre)"));
            EsecuzionePL e = esecuzionePL(tipo);
            e.ritocca = descrizioniFixture;
            if (!c.punti.isEmpty()) {
                ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, c.punti));
            }
            OpzioniFixturePL o;
            if (c.prepara)
                c.prepara(e.parametri, o);
            e.esegui(c.impostazioni, o, pezziNotePL());
            for (const auto &[controllo, attesi] : tipo == TipoPL::Note ? c.note : c.madre)
                EXPECT_EQ(e.t(controllo).mid(0, attesi.size()), attesi) << controllo.toStdString();
        }
}

// The row and footer switches by the side in front: general defects
// (fixture: 2, 0, 1 general defects on the first work order's pieces, 4 on
// the second's), the length difference turned round, lower widths.
TEST(PackingListNote, InterruttoriDellaRigaEDeiPiedi)
{
    struct Caso {
        const char *nome;
        int tab;
        std::function<void(ParametriPL &, OpzioniFixturePL &)> prepara;
        std::map<QString, QString> impostazioni;
        std::map<QString, QStringList> attesi; // control -> its first texts
    };
    const Caso casi[] = {
        {"difetti generici dal lato davanti", 2, [](ParametriPL &p, OpzioniFixturePL &) { p.chkDifGen = {1, 0}; }, {},
         {{"lbldato14", {"3", "2", "4"}}, {"dtot8e", {"9", "6"}}, {"ptot8e", {"15"}}}},
        {"difetti generici dalla ristampa", 3, [](ParametriPL &p, OpzioniFixturePL &) { p.chkDifGen = {0, 1}; }, {},
         {{"lbldato14", {"3"}}, {"dtot8e", {"9", "6"}}, {"ptot8e", {"15"}}}},
        {"difetti generici spuntati sull'altro lato", 3, [](ParametriPL &p, OpzioniFixturePL &) { p.chkDifGen = {1, 0}; },
         {}, {{"lbldato14", {"1"}}, {"dtot8e", {"6", "2"}}, {"ptot8e", {"8"}}}},
        {"scheda dei filtri: nessun interruttore", 0,
         [](ParametriPL &p, OpzioniFixturePL &) {
             p.chkDifGen = {1, 1};
             p.nobon1sc = {1, 1};
         },
         {}, {{"lbldato15", {"1,50"}}, {"dtot8e", {"6", "2"}}}},
        {"differenza invertita", 2, nullptr, {{"PL/DIFMT", "INV"}},
         {{"lbldato8", {"-2"}}, {"lbldato9", {"-2"}}, {"dtot7", {"28", "-10"}}, {"ptot7", {"18"}}}},
        {"differenza INV solo in maiuscolo", 2, nullptr, {{"PL/DIFMT", "inv"}}, {{"lbldato8", {"2"}}, {"ptot7", {"-18"}}}},
        // No piece declares its length: the work order's declared total is
        // its loaded metres (300), the list's stays 0 with no difference,
        // which in yards prints the converted empty text, 0.
        {"senza metri dichiarati", 2,
         [](ParametriPL &, OpzioniFixturePL &o) { o.extra[u"KQ02_MT_DICHIAR"_s] = DbValue(Amount()); }, {},
         {{"dtot5", {"300", "300"}}, {"dtot7", {"122", "110"}}, {"dtot7b", {"40,67", "36,67"}}, {"ptot5", {"0"}}}},
        {"senza metri dichiarati in yarde", 2,
         [](ParametriPL &, OpzioniFixturePL &o) {
             o.extra[u"KQ02_MT_DICHIAR"_s] = DbValue(Amount());
             o.flag2 = u"Y"_s;
         },
         {}, {{"dtot5", {"328,23", "328,23"}}, {"dtot7", {"133,48", "120,35"}}, {"ptot7", {"0"}}}},
        {"altezze inferiori", 2,
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkAltInf.nuova = 1;
             o.altezzaUtile = qint64(152);
             o.altezzaDichiarata = qint64(150);
         },
         {}, {{"lbldato22", {"150"}}}},
        {"altezze inferiori dall'altro lato", 3,
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkAltInf.nuova = 1;
             o.altezzaUtile = qint64(148);
             o.altezzaDichiarata = qint64(150);
         },
         {}, {{"lbldato22", {"148"}}}},
    };
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (tipo == TipoPL::Note ? " (note)" : " (madre)"));
            EsecuzionePL e = esecuzionePL(tipo, c.tab);
            OpzioniFixturePL o;
            if (c.prepara)
                c.prepara(e.parametri, o);
            e.esegui(c.impostazioni, o, pezziNotePL());
            for (const auto &[controllo, attesi] : c.attesi)
                EXPECT_EQ(e.t(controllo).mid(0, attesi.size()), attesi) << controllo.toStdString();
        }
}

// The grade blocks: Spanish names its grades in Italian, the scrap line is
// in the work order's unit, the grade listing names its lines in English by
// the three standard grades and nets grade 1's gross under "sc.1 = bon.0".
TEST(PackingListNote, BlocchiDelleScelte)
{
    std::vector<PezzoFixturePL> pezzi = pezziNotePL();
    pezzi.insert(pezzi.begin() + 3, {"2300045", "B2", 9001, 1, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, u"Controllata *A01"_s});
    struct Caso {
        const char *nome;
        int lingua;
        QString flag2, scelte;
        int nobon;
        QString field262, txttotqi, field276, txttotqti, txttotqt, txttotqtn;
    };
    const Caso casi[] = {
        {"spagnolo", 4, "M", "", 0, "Tot.Bagno", "t.bgn.q1\rt.bgn.q2\rt.bgn.q3", "Tot.Scelta",
         "Q 1 \rQ 2 \rQ 3\rScarto", "128,00|50,00|0,00|50,00", "126,00|50,00|0,00"},
        {"scarto in yarde", 0, "Y", "", 0, "Tot.Bagno", "t.bgn.q1\rt.bgn.q2\rt.bgn.q3", "Tot.Scelta",
         "Q 1 \rQ 2 \rQ 3\rScarto", "140,04|54,70|0,00|54,70", "137,86|54,70|0,00"},
        {"elenco in inglese", 1, "M", "PERS", 0, "Tot.Bagno", "t.bgn.q1\rt.bgn.q2\r", "Tot.Quality",
         "T.Sh.q1\rT.Sh.q2\rT.Sh.q3", "128,00|50,00|50,00", "126,00|50,00|"},
        {"elenco con scelta 1 senza bonifico", 0, "M", "PERS", 1, "Tot.Bagno", "t.bgn.q1\rt.bgn.q2\r", "Tot.Scelta",
         "Q1\rQ2\rScarto", "128,00|50,00|50,00", "128,00|50,00|"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzionePL(TipoPL::Note);
        if (!c.scelte.isEmpty()) {
            ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, c.scelte));
        }
        e.parametri.nobon1sc.nuova = c.nobon;
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        o.flag2 = c.flag2;
        e.esegui({}, o, pezzi);
        auto righe = [](const QString &t) {
            QStringList l = t.split(u'\r');
            for (QString &r : l)
                r = r.trimmed();
            return l.join(u'|');
        };
        EXPECT_EQ(primo(e.t("Field262")), c.field262);
        EXPECT_EQ(primo(e.t("txttotqi")), c.txttotqi);
        EXPECT_EQ(primo(e.t("Field276")), c.field276);
        EXPECT_EQ(primo(e.t("txttotqti")), c.txttotqti);
        EXPECT_EQ(righe(primo(e.t("txttotqt"))), c.txttotqt);
        EXPECT_EQ(righe(primo(e.t("txttotqtn"))), c.txttotqtn);
    }
}

// The heading's switches: hidden headings hide their totals, the
// destination by the side in front, the ordering party as written, the
// washing stability at the mill "WJ".
TEST(PackingListNote, InterruttoriDellaTestata)
{
    {
        EsecuzionePL e = esecuzionePL(TipoPL::Note);
        ASSERT_TRUE(e.layout->trySet(u"lblINT6"_s, u"Visible"_s, false));
        ASSERT_TRUE(e.layout->trySet(u"lblINT9"_s, u"Visible"_s, false));
        e.esegui();
        for (const char *n : {"Tot6", "dtot6", "Tot9", "ptot9"})
            EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
        EXPECT_EQ(e.t("TotMtPKL"), QStringList{"368,00"});
        EXPECT_FALSE(e.t("dtot9").isEmpty());
    }
    for (int tab : {2, 3}) {
        EsecuzionePL e = esecuzionePL(TipoPL::Madre, tab);
        e.parametri.chkPDest.nuova = 1;
        OpzioniFixturePL o;
        o.destinazione = u"Magazzino Nord"_s;
        o.committente = u" Rossi SpA "_s;
        e.esegui({{"PL/PL", "WJ"}}, o);
        EXPECT_EQ(e.t("fldDest2").size(), tab == 2 ? 2 : 0) << tab;
        EXPECT_EQ(primo(e.t("Field162")), " Rossi SpA ");
        EXPECT_EQ(primo(e.t("lbltesta34")), "Stabilità al lavaggio:");
        EXPECT_EQ(primo(e.t("Field320")), "4 / 5");
    }
    // "PR" is not a variant of these lists.
    EsecuzionePL pr = esecuzionePL(TipoPL::Note);
    pr.esegui({{"PL/PL", "PR"}});
    EXPECT_EQ(primo(pr.t("lblINT9d")), "Rich.");
    EXPECT_EQ(pr.t("Field321"), (QStringList{"Mt. da bolla", "Mt. da bolla"}));
    EXPECT_EQ(pr.t("dtot7"), (QStringList{"-28", "10"}));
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

} // namespace

namespace {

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

} // namespace

namespace {

// The row's own figures on one piece of grade 2: the length difference and
// its percentage (halves to even), the row total by the points mode and the
// general-defects switch, its rate per 100 (halves to even), the lengths in
// yards (in the gross column's two decimals).
TEST(PackingListNote, CifreDellaRiga)
{
    struct Caso {
        const char *nome;
        double dichiarati, lordi;
        int p, m, generali;
        QString punti, difmt, flag2;
        bool difGen;
        DbValue fldpt;
        QString diff, perc, totale, per100, lordo;
    };
    const Caso casi[] = {
        {"corta di un metro e mezzo", 100, 98.5, 1, 0, 0, "", "", "M", false, {}, "1,5", "1,5", "1", "1", "98,50"},
        {"differenza invertita", 100, 98.5, 1, 0, 0, "", "INV", "M", false, {}, "-1,5", "-1,5", "1", "1", "98,50"},
        {"più lunga della dichiarata", 150, 152.25, 0, 0, 0, "", "", "M", false, {}, "-2,25", "-1,5", "0", "0",
         "152,25"},
        {"senza dichiarati", 0, 98, 0, 0, 0, "", "", "M", false, {}, "", "", "0", "0", "98,00"},
        {"mezzo difetto ogni cento metri", 100, 200, 1, 0, 0, "", "", "M", false, {}, "-100", "-100", "1", "0",
         "200,00"},
        {"un difetto e mezzo ogni cento metri", 100, 200, 1, 2, 0, "", "", "M", false, {}, "-100", "-100", "3", "2",
         "200,00"},
        {"senza lordi", 100, 0, 1, 2, 0, "", "", "M", false, {}, "100", "100", "3", "", "0,00"},
        {"punti", 300, 300, 1, 2, 0, "PUNTI", "", "M", false, DbValue(qint64(12)), "0", "0", "12", "4", "300,00"},
        {"punti al metro quadro contano i difetti", 300, 300, 1, 2, 0, "PUNTIQ", "", "M", false,
         DbValue(qint64(12)), "0", "0", "3", "1", "300,00"},
        {"difetti generici", 300, 300, 1, 2, 3, "", "", "M", true, {}, "0", "0", "6", "2", "300,00"},
        {"difetti generici non spuntati", 300, 300, 1, 2, 3, "", "", "M", false, {}, "0", "0", "3", "1", "300,00"},
        {"cento metri in yarde", 100, 100, 0, 0, 0, "", "", "Y", false, {}, "0", "0", "0", "0", "109,41"},
        {"cinquanta metri in yarde", 50, 50, 0, 0, 0, "", "", "Y", false, {}, "0", "0", "0", "0", "54,70"},
    };
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (tipo == TipoPL::Note ? " (note)" : " (madre)"));
            EsecuzionePL e = esecuzionePL(tipo);
            if (!c.punti.isEmpty()) {
                ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, c.punti));
            }
            e.parametri.chkDifGen.nuova = c.difGen ? 1 : 0;
            PezzoFixturePL pezza{"2300045", "B1", 1, 2, c.dichiarati, c.lordi, c.p, c.m, 0, 0, c.generali, 0, 0, 0, 0};
            OpzioniFixturePL o;
            o.flag2 = c.flag2;
            o.punti = c.fldpt;
            std::map<QString, QString> impostazioni;
            if (!c.difmt.isEmpty())
                impostazioni[u"PL/DIFMT"_s] = c.difmt;
            e.esegui(impostazioni, o, {pezza});
            EXPECT_EQ(primo(e.t("lbldato8")), c.diff);
            EXPECT_EQ(primo(e.t("lbldato9")), c.perc);
            EXPECT_EQ(primo(e.t("lbldato14")), c.totale);
            EXPECT_EQ(primo(e.t("lbldato14b")), c.per100);
            EXPECT_EQ(primo(e.t("lbldato7")), c.lordo);
        }
}

} // namespace

namespace {

// The heading's language and unit by the customer, the two language lists
// (the reprint's wins, whatever the tab) and the unit list of the side in
// front; an empty or blank list date prints today's.
TEST(PackingListNote, LinguaUnitaEDataDellaTestata)
{
    struct Caso {
        const char *nome;
        int tab;
        int linguaCliente;
        CoppiaPL<int> cmbLingua, cmbyarde;
        QString flag2;
        QString dataTesto; // "-": the fixture's date
        QString lbltesta, field198, data;
    };
    const QString it = u"REPORT FINALE DELL'ISPEZIONE"_s, en = u"INSPECTION SUMMARY REPORT (PACKING LIST)"_s,
                  fr = u"Recapitulation du controle (PACKINGLIST)"_s;
    const Caso casi[] = {
        {"nessuna scelta", 2, 0, {0, 0}, {0, 0}, "M", "-", it, "mt", "14/03/2023"},
        {"tedesco e poi inglese in ristampa", 2, 2, {4, 2}, {0, 0}, "M", "-", en, "mt", "14/03/2023"},
        {"tedesco e poi inglese dai filtri", 0, 2, {4, 2}, {0, 0}, "M", "-", en, "mt", "14/03/2023"},
        {"italiano scelto per un cliente francese", 2, 2, {1, 0}, {0, 0}, "M", "-", it, "mt", "14/03/2023"},
        {"cliente francese", 3, 2, {0, 0}, {0, 0}, "M", "-", fr, "mt", "14/03/2023"},
        {"y minuscola in metri", 2, 0, {0, 0}, {0, 0}, "y", "-", it, "mt", "14/03/2023"},
        {"yarde scelte sul davanti", 2, 0, {0, 0}, {2, 0}, "M", "-", it, "yds", "14/03/2023"},
        {"metri scelti sul davanti", 2, 0, {0, 0}, {1, 0}, "Y", "-", it, "mt", "14/03/2023"},
        {"in ristampa conta la sua", 3, 0, {0, 0}, {2, 0}, "M", "-", it, "mt", "14/03/2023"},
        {"in ristampa yarde", 3, 0, {0, 0}, {0, 2}, "M", "-", it, "yds", "14/03/2023"},
        {"data vuota", 2, 0, {0, 0}, {0, 0}, "M", "", it, "mt", "02/05/2024"},
        {"data bianca", 2, 0, {0, 0}, {0, 0}, "M", "   ", it, "mt", "02/05/2024"},
    };
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (tipo == TipoPL::Note ? " (note)" : " (madre)"));
            EsecuzionePL e = esecuzionePL(tipo, c.tab);
            e.parametri.cmbLingua = c.cmbLingua;
            e.parametri.cmbyarde = c.cmbyarde;
            OpzioniFixturePL o;
            o.lingua = c.linguaCliente;
            o.flag2 = c.flag2;
            if (c.dataTesto != u"-"_s) {
                o.data = QDate();
                o.dataTesto = c.dataTesto;
            }
            e.esegui({}, o);
            EXPECT_EQ(primo(e.t("lbltesta")), c.lbltesta);
            EXPECT_EQ(primo(e.t("Field198")), c.field198);
            EXPECT_EQ(primo(e.t("fldDATA")), c.data);
        }
}

} // namespace

namespace {

// The list's footer: the barcode of the list's year and number (the
// renderer adds the start and stop characters) and the
// band's height by "BCBolla", the weight averages over the weighed pieces,
// the net metres worked out in metres before the yards, the general
// defects by the side in front.
TEST(PackingListNote, PiedeDellaLista)
{
    struct Caso {
        const char *nome;
        QString bcBolla, numero;
        std::vector<PezzoFixturePL> pezzi;
        QString flag2 = u"M"_s;
        int tab = 2;
        CheckPL difGen = {};
        std::map<QString, QStringList> attesi = {};
        QStringList codice = {};
        rpt::Tw altezza = 765;
    };
    const PezzoFixturePL mille{"2300045", "B1", 1, 2, 0, 1000, 3, 1, 0, 2, 4, 12.5, 0, 0, 0};
    const std::vector<PezzoFixturePL> pesati = {{"2300045", "B1", 1, 2, 100, 100, 0, 0, 0, 0, 0, 0, 5, 200, 120},
                                                {"2300045", "B1", 2, 2, 100, 100, 0, 0, 0, 0, 0, 0, 5, 200, 121},
                                                {"2300045", "B1", 3, 2, 100, 100, 0, 0, 0, 0, 0, 0, 0, 900, 900},
                                                {"2300045", "B1", 4, 2, 100, 100, 0, 0, 0, 0, 0, 0, 5, 200, 122}};
    const Caso casi[] = {
        {"codice a barre", u"s"_s, u"12"_s, {mille}, u"M"_s, 2, {}, {}, {"230000012", "230000012"}, 1765},
        {"numero di otto caratteri", u"s"_s, u"12345678"_s, {mille}, u"M"_s, 2, {}, {}, {"232345678", "232345678"},
         1765},
        {"numero con lettere", u"s"_s, u"12A"_s, {mille}, u"M"_s, 2, {}, {}, {"23000012A", "23000012A"}, 1765},
        {"BCBolla S maiuscola", u"S"_s, u"12"_s, {mille}},
        {"BCBolla si", u"si"_s, u"12"_s, {mille}},
        {"pesi medi dei soli pesati", {}, u"45"_s, pesati, u"M"_s, 2, {}, {{"Field314", {"121"}}, {"Field315", {"200"}}}},
        {"nessuna pezza pesata", {}, u"45"_s, {mille}, u"M"_s, 2, {}, {{"Field314", {"0"}}, {"Field315", {"0"}}}},
        {"netti in metri", {}, u"45"_s, {mille}, u"M"_s, 2, {},
         {{"TotMtPKL", {"1.000,00"}}, {"ptot9", {"12,50"}}, {"ptot10", {"987,50"}}, {"ptot7", {}}, {"ptot7b", {}}}},
        {"netti in yarde", {}, u"45"_s, {mille}, u"Y"_s, 2, {},
         {{"TotMtPKL", {"1094,09"}}, {"ptot9", {"13,68"}}, {"ptot10", {"1080,42"}}, {"ptot7", {"0"}}, {"ptot7b", {}}}},
        {"difetti senza generici", {}, u"45"_s, {mille}, u"M"_s, 2, {}, {{"ptot8e", {"6"}}}},
        {"difetti generici dal davanti", {}, u"45"_s, {mille}, u"M"_s, 2, {1, 0}, {{"ptot8e", {"10"}}}},
        {"generici spuntati sul davanti, stampa dalla ristampa", {}, u"45"_s, {mille}, u"M"_s, 3, {1, 0},
         {{"ptot8e", {"6"}}}},
    };
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (tipo == TipoPL::Note ? " (note)" : " (madre)"));
            EsecuzionePL e = esecuzionePL(tipo, c.tab);
            e.parametri.chkDifGen = c.difGen;
            OpzioniFixturePL o;
            o.numero = c.numero;
            o.flag2 = c.flag2;
            const Document &doc = e.esegui({{"Varie/BCBolla", c.bcBolla}}, o, c.pezzi);
            QStringList codici;
            for (const char *n : {"bcode1", "bcode2"})
                for (const draw::Item *it : rpt::itemsOf(doc, QString::fromLatin1(n)))
                    codici << it->text;
            EXPECT_EQ(codici, c.codice);
            EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, c.altezza);
            for (const auto &[controllo, attesi] : c.attesi)
                EXPECT_EQ(e.t(controllo), attesi) << controllo.toStdString();
        }
}

} // namespace

namespace {

// The dye-lot footer of the non-standard grades: more than three grades
// of a metre or more grow the block and the band, and every later dye lot
// keeps the grown heights; a grade of less than half a metre is listed but
// does not grow the band.
TEST(PackingListNote, AltezzeDelPiedeBagnoPerScelteNonStandard)
{
    const auto pezza = [](const char *bagno, int prog, int scelta, double lordi) {
        return PezzoFixturePL{"2300045", bagno, prog, scelta, 0, lordi, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    };
    const struct {
        const char *nome;
        std::vector<PezzoFixturePL> pezzi;
        QString ultimoBlocco;
        rpt::Tw righe, piede;
    } casi[] = {
        {"quattro scelte, poi un bagno di due",
         {pezza("B1", 1, 1, 10), pezza("B1", 2, 2, 10), pezza("B1", 3, 4, 10), pezza("B1", 4, 7, 10),
          pezza("B2", 5, 1, 10), pezza("B2", 6, 2, 10)},
         "t.bgn.q1|t.bgn.q2|", 708, 910},
        {"la quarta sotto il mezzo metro",
         {pezza("B1", 1, 1, 10), pezza("B1", 2, 2, 10), pezza("B1", 3, 3, 10), pezza("B1", 4, 4, 0.4)},
         "t.bgn.q1|t.bgn.q2|t.bgn.q3|t.bgn.q4|", 708, 720},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzionePL(TipoPL::Note);
        ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
        e.esegui({}, {}, c.pezzi);
        EXPECT_EQ(righePL(e.t("txttotqi").value(e.t("txttotqi").size() - 1)), c.ultimoBlocco);
        for (const char *n : {"txttotqi", "txtTOTQ", "txtTOTQn"})
            EXPECT_EQ(e.layout->get(QString::fromLatin1(n)).rect.height, c.righe) << n;
        EXPECT_EQ(e.layout->sectionNamed(u"grpBagnoFooter"_s).height, c.piede);
    }
}

// The dye-lot footer's caption and grade labels by the work order's
// language and its norm's notation: only the layout's own language knows
// 0 / 1 / 2 and 1 / 2 / 5; Spanish and an unknown code print the Italian.
TEST(PackingListNote, EtichetteDelBagnoPerLinguaENorma)
{
    struct Caso {
        int lingua;
        NotazioneNormaPL notazione;
        QString field262, txttotqi;
    };
    const NotazioneNormaPL abc{true, false, false}, zero{false, true, false}, cinque{false, false, true}, nessuna{};
    const Caso casi[] = {
        {3, abc, "Summe Farbpartie", "G.Farb.qA|G.Farb.qB|G.Farb.qC"},
        {3, zero, "Summe Farbpartie", "G.Farb.q1|G.Farb.q2|G.Farb.q3"},
        {2, abc, "Tot.Bain", "t.bain.qA|t.bain.qB|t.bain.qC"},
        {2, cinque, "Tot.Bain", "t.bain.q1|t.bain.q2|t.bain.q3"},
        {1, abc, "Tot. Shade", "T.Sh.qA|T.Sh.qB|T.Sh.qC"},
        {1, zero, "Tot. Shade", "T.Sh.q1|T.Sh.q2|T.Sh.q3"},
        {0, abc, "Tot.Bagno", "t.bgn.qA|t.bgn.qB|t.bgn.qC"},
        {0, zero, "Tot.Bagno", "t.bgn.q0|t.bgn.q1|t.bgn.q2"},
        {0, cinque, "Tot.Bagno", "t.bgn.q1|t.bgn.q2|t.bgn.q5"},
        {0, nessuna, "Tot.Bagno", "t.bgn.q1|t.bgn.q2|t.bgn.q3"},
        {4, zero, "Tot.Bagno", "t.bgn.q0|t.bgn.q1|t.bgn.q2"},
        {4, abc, "Tot.Bagno", "t.bgn.qA|t.bgn.qB|t.bgn.qC"},
        {5, cinque, "Tot.Bagno", "t.bgn.q1|t.bgn.q2|t.bgn.q5"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::to_string(c.lingua) + " " + c.txttotqi.toStdString());
        EsecuzionePL e = esecuzionePL(TipoPL::Note);
        const NotazioneNormaPL n = c.notazione;
        e.ritocca = [n](ServiziPL &s) { s.notazione = [n](const QString &) { return n; }; };
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        e.esegui({}, o);
        EXPECT_EQ(primo(e.t("Field262")), c.field262);
        EXPECT_EQ(righePL(primo(e.t("txttotqi"))), c.txttotqi);
    }
}

} // namespace

namespace {

// The work order's footer on one work order: the received metres standing
// in for missing declared ones, the weight average (halves to even), the
// grade block by language and listing, the "sc.1 = bon.0" switch by the side
// in front, yards, and a figure too wide for its line.
TEST(PackingListNote, PiedeDellaDisposizione)
{
    auto pezza = [](int prog, int scelta, double dichiarati, double lordi, double bonifico, double peso, int mtq) {
        return PezzoFixturePL{"2300045", "B1", prog, scelta, dichiarati, lordi, 0, 0, 0, 0, 0, bonifico, peso, mtq, 0};
    };
    const std::vector<PezzoFixturePL> base = {pezza(1, 1, 100, 98, 1, 0, 0), pezza(2, 2, 50, 50, 0.5, 0, 0),
                                              pezza(9001, 9, 0, 10, 0, 0, 0)};
    struct Caso {
        const char *nome;
        std::vector<PezzoFixturePL> pezzi;
        int lingua = 0;
        QString scelte = {}, flag2 = u"M"_s;
        int tab = 2;
        CheckPL nobon = {};
        DbValue caricati = DbValue(amountPL(300));
        std::map<QString, QString> attesi = {}; // control -> its text, lines joined with "|"
    };
    const Caso casi[] = {
        {"senza dichiarati né caricati", {pezza(1, 2, 0, 98, 0, 0, 0)}, 0, {}, u"M"_s, 2, {}, DbValue(),
         {{"dtot5", "0"}, {"dtot7", ""}, {"dtot7b", ""}}},
        {"senza dichiarati, 1500 caricati", {pezza(1, 2, 0, 1480, 0, 0, 0)}, 0, {}, u"M"_s, 2, {},
         DbValue(amountPL(1500)), {{"dtot5", "1500"}, {"dtot7", "20"}, {"dtot7b", "1,33"}}},
        // The received metres rounded to two decimals, halves to even,
        // and the difference measured against them.
        {"senza dichiarati, 1234,567 caricati", {pezza(1, 2, 0, 1200, 0, 0, 0)}, 0, {}, u"M"_s, 2, {},
         DbValue(amountPL(1234.567)), {{"dtot5", "1234,57"}, {"dtot7", "34,57"}, {"dtot7b", "2,8"}}},
        {"pesi di 151 e 152", {pezza(1, 2, 10, 10, 0, 5, 151), pezza(2, 2, 10, 10, 0, 5, 152), pezza(3, 2, 10, 10, 0, 0, 900)},
         0, {}, u"M"_s, 2, {}, DbValue(amountPL(300)), {{"Field313", "152"}}},
        {"nessuna pezza pesata", base, 0, {}, u"M"_s, 2, {}, DbValue(amountPL(300)), {{"Field313", ""}}},
        {"elenco delle scelte 2 e 7", {pezza(1, 2, 10, 10, 0, 0, 0), pezza(2, 7, 10, 20, 1, 0, 0)}, 0, u"PERS"_s,
         u"M"_s, 2, {}, DbValue(amountPL(300)),
         {{"txttotqti", "Q2|Q7|Scarto"}, {"txttotqt", "10,00|20,00|0,00"}, {"txttotqtn", "10,00|19,00|"}}},
        {"elenco in inglese", {pezza(1, 2, 10, 10, 0, 0, 0), pezza(2, 7, 10, 20, 1, 0, 0)}, 1, u"PERS"_s, u"M"_s, 2,
         {}, DbValue(amountPL(300)), {{"txttotqti", "T.Sh.q1|T.Sh.q2|T.Sh.q3"}, {"Field321", "Mts received"}}},
        {"francese", base, 2, {}, u"M"_s, 2, {}, DbValue(amountPL(300)),
         {{"Field276", "Tot.Qualité"}, {"txttotqti", "t.bain.q1|t.bain.q2|t.bain.q3"},
          {"txttotqt", "98,00|50,00|0,00|10,00"}, {"Field321", "Mt. da bolla"}}},
        {"tedesco", base, 3, {}, u"M"_s, 2, {}, DbValue(amountPL(300)),
         {{"Field276", "Qualitatsstandard"}, {"txttotqti", "G.Farb.q1|G.Farb.q2|G.Farb.q3|Ausfall"}}},
        {"sc.1 = bon.0 dal davanti", base, 0, {}, u"M"_s, 2, {1, 0}, DbValue(amountPL(300)),
         {{"txttotqtn", "98,00|49,50|0,00"}, {"dtot9", "0,50"}, {"dtot10", "157,5"}}},
        {"sc.1 = bon.0 spuntato sul davanti, stampa dalla ristampa", base, 0, {}, u"M"_s, 3, {1, 0},
         DbValue(amountPL(300)), {{"txttotqtn", "97,00|49,50|0,00"}, {"dtot9", "1,50"}}},
        {"in yarde", {pezza(1, 1, 100, 100, 0, 0, 0), pezza(9001, 9, 0, 100, 0, 0, 0)}, 0, {}, u"Y"_s, 2, {},
         DbValue(amountPL(300)),
         {{"txttotqt", "109,41|0,00|0,00|109,41"}, {"dtot6", "218,82"}, {"mtdicpl", "328,23"}}},
        {"cifra troppo larga", {pezza(1, 1, 100, 12345678, 0, 0, 0)}, 0, {}, u"M"_s, 2, {}, DbValue(amountPL(300)),
         {{"txttotqt", "************|0,00|0,00|0,00"}}},
    };
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (tipo == TipoPL::Note ? " (note)" : " (madre)"));
            EsecuzionePL e = esecuzionePL(tipo, c.tab);
            if (!c.scelte.isEmpty()) {
                ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, c.scelte));
            }
            e.parametri.nobon1sc = c.nobon;
            OpzioniFixturePL o;
            o.lingua = c.lingua;
            o.flag2 = c.flag2;
            o.extra[u"KQ01_MT_CARICO"_s] = c.caricati;
            e.esegui({}, o, c.pezzi);
            for (const auto &[controllo, atteso] : c.attesi)
                EXPECT_EQ(righePL(primo(e.t(controllo))), atteso) << controllo.toStdString();
        }
}

} // namespace

namespace {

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

} // namespace

namespace {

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

} // namespace

namespace {

// The dye-lot footer's length figures: the difference and its percentage
// by "DIFMT" (exactly "INV" turns them round), none without declared
// metres, and in yards the lengths converted after the percentage is
// worked out in metres.
TEST(PackingListNote, PiedeDelBagno)
{
    struct Caso {
        const char *nome;
        double dichiarati, lordi;
        QString difmt, flag2;
        std::map<QString, QString> attesi;
        bool scelta1SenzaBonifico = false;
    };
    const Caso casi[] = {
        {"dichiarati 1000, riscontrati 980", 1000, 980, "", "M",
         {{"TOT5", "1000"}, {"Tot6", "980,00"}, {"Tot7", "20"}, {"Tot7b", "2"}, {"Tot10", "979"}}},
        {"INV", 1000, 980, "INV", "M", {{"Tot7", "-20"}, {"Tot7b", "-2"}}},
        {"inv in minuscolo", 1000, 980, "inv", "M", {{"Tot7", "20"}, {"Tot7b", "2"}}},
        {"senza dichiarati", 0, 980, "", "M", {{"Tot7", ""}, {"Tot7b", ""}}},
        {"dichiarati negativi", -5, 980, "INV", "M", {{"Tot7", ""}, {"Tot7b", ""}}},
        // Grade 1 without allowance: the piece rows' allowance is 0, the
        // grade block still nets the stored one; the general defects count
        // as stored.
        {"sc.1 = bon.0 con i difetti generici", 1000, 980, "", "M",
         {{"Tot9", "0,00"}, {"Tot10", "980"}, {"txtTOTQn", "979,00|0,00|0,00"}, {"Tot8e", "3"}}, true},
        {"in yarde", 1000, 980, "", "Y",
         {{"TOT5", "1094,09"}, {"Tot6", "1072,21"}, {"Tot7", "21,88"}, {"Tot7b", "2"}, {"Tot9", "1,09"},
          {"Tot10", "1071,12"}, {"txtTOTQ", "1.072,21|0,00|0,00"}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzionePL(TipoPL::Note);
        e.parametri.nobon1sc.nuova = c.scelta1SenzaBonifico ? 1 : 0;
        e.parametri.chkDifGen.nuova = c.scelta1SenzaBonifico ? 1 : 0;
        OpzioniFixturePL o;
        o.flag2 = c.flag2;
        std::map<QString, QString> impostazioni;
        if (!c.difmt.isEmpty())
            impostazioni[u"PL/DIFMT"_s] = c.difmt;
        e.esegui(impostazioni, o, {{"2300045", "B1", 1, 1, c.dichiarati, c.lordi, 1, 0, 0, 0, 3, 1, 0, 0, 0}});
        for (const auto &[controllo, atteso] : c.attesi)
            EXPECT_EQ(righePL(primo(e.t(controllo))), atteso) << controllo.toStdString();
    }
}

} // namespace
