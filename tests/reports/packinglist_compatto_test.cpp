// The compact packing list (print type 13) on the small list of the layout
// tests: two work orders, each on pages of its own under its heading.
#include "reports/packinglist/actpldorvap.h"
#include "reports/packinglist/actpldorvapc.h"
#include "reports/packinglist/actpldorvapnet.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "dbfixturepl.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "reports/packinglist/datipl.h"
#include "fixturecompattapl.h"
#include "support/golden.h"
#include "support/pdfpagine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <stdexcept>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

// The texts of a control's barcodes.
QStringList codiciPL(const Document &doc, const QString &nome)
{
    QStringList out;
    for (const draw::Item *it : rpt::itemsOf(doc, nome))
        out << it->text;
    return out;
}

EsecuzioneCompattaPL esecuzioneP(int tab = 2)
{
    return EsecuzioneCompattaPL(std::make_unique<ActPLDorvaP>(), tab);
}

// The fixture: 2300045 B1 98 m (20 kg) and 50 m, B2 30 m (10 kg); 2300046A
// C1 190 m.
TEST(PackingListCompatto, GoldenDellaListaPiccola)
{
    EsecuzioneCompattaPL e = esecuzioneP();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}, {"Portale/PKL", "/portale/PKL"}});
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2"}));
    EXPECT_EQ(e.t("txtPages"), (QStringList{"2", "2"}));
    EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300046A"}));
    EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
    EXPECT_EQ(e.t("Tot6"), (QStringList{"148,0", "30,0", "190,0"}));
    EXPECT_EQ(e.t("Field262"), QStringList(3, u"Tot.Bagno"_s));
    EXPECT_EQ(e.t("tot15"), (QStringList{"20,00", "10,00", "0,00"}));
    EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.t("dtot6"), (QStringList{"178,0", "190,0"}));
    EXPECT_EQ(e.t("dtot15"), (QStringList{"30,00", "0,00"}));
    EXPECT_EQ(e.t("KQ01_NOTEPL"), (QStringList{"Nota della dispo 2300045", "Nota della dispo 2300046A"}));
    EXPECT_EQ(e.t("Field309"), QStringList{"4"});
    EXPECT_EQ(e.t("ptot6"), QStringList{"368,0"});
    EXPECT_EQ(e.t("ptot15"), QStringList{"30,00"});
    EXPECT_EQ(codiciPL(doc, u"bcode1"_s), QStringList{"230000045"});
    EXPECT_EQ(codiciPL(doc, u"bcode2"_s), QStringList{"230000045"});
    EXPECT_EQ(e.parametri.txtPdfPortale, u"/portale/PKL2023-000045.pdf"_s);
    EXPECT_EQ(e.layout->caption, u"Packing-List P"_s);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_compatto.txt"_s), rpt::dump(doc)));
}

// The print form's "Bagno" or "Scelta" box hides the whole dye-lot footer:
// no dye-lot line prints, the rows keep their dye-lot order, and the work
// order's and the list's totals print as ever.
TEST(PackingListCompatto, PiedeDelBagnoNascosto)
{
    EsecuzioneCompattaPL e = esecuzioneP();
    e.layout->sectionNamed(u"grpBagnoFooter"_s).visible = false;
    e.esegui();
    EXPECT_TRUE(e.t("Field262").isEmpty());
    EXPECT_TRUE(e.t("Tot6").isEmpty());
    EXPECT_TRUE(e.t("tot15").isEmpty());
    EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
    EXPECT_EQ(e.t("lbldato3"), (QStringList{"B1", "B1", "B2", "C1"}));
    EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.t("dtot6"), (QStringList{"178,0", "190,0"}));
    EXPECT_EQ(e.t("ptot6"), QStringList{"368,0"});
}

// The work order's length as the database compares its number, without
// letter case: a piece whose number another workplace wrote in lower case
// is summed once with its work order, also in the group of pieces whose
// work orders are gone.
TEST(PackingListCompatto, LunghezzaDellaDispoSenzaMaiuscole)
{
    const struct {
        const char *nome;
        const char *dispo, *altra;
        bool senzaScheda;
        QStringList dtot6;
    } casi[] = {
        {"dispo in archivio", "2300046A", "2300046a", false, {"178,0", "200,0"}},
        {"dispo non piu in archivio", "2300099A", "2300099a", true, {"20,0", "178,0"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
        if (c.senzaScheda)
            pezzi.pop_back();
        for (const char *dispo : {c.dispo, c.altra}) {
            PezzoFixturePL pezzo{QString::fromLatin1(dispo), u"C1"_s, int(pezzi.size()), 1, 10, 10, 0, 0, 0, 0, 0, 0,
                                 1, 150, 200};
            pezzo.extra[u"KQ01_COD_NUMERO_KQ02"_s] = c.senzaScheda ? DbValue() : DbValue(QString::fromLatin1(c.dispo));
            if (c.senzaScheda)
                pezzi.insert(pezzi.begin(), pezzo);
            else if (QString::fromLatin1(dispo) == QString::fromLatin1(c.altra))
                pezzi.push_back(pezzo);
        }
        EsecuzioneCompattaPL e = esecuzioneP();
        e.ritocca = [pezzi](ServiziPL &s) {
            s.metriLordi = [pezzi](qint64, const std::optional<QString> &dispo) -> std::optional<Amount> {
                std::optional<Amount> tot;
                for (const auto &p : pezzi)
                    if (!dispo || dispo->compare(p.dispo, Qt::CaseInsensitive) == 0)
                        tot = tot.value_or(Amount()) + amountPL(p.lordi);
                return tot;
            };
        };
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("dtot6"), c.dtot6);
    }
}

struct CasoLinguaCompattaPL {
    const char *nome;
    int linguaCliente;
    int cmbLingua, cmbLingua1;
    int tab;
    const char *flag2;
    int cmbyarde, cmbyarde1;
    QString titolo, lunghezza, netti, colore, dispoCliente, bagno;
};

// The language: the customer's, then cmbLingua, then cmbLingua1 past their
// first entry, whatever the tab; the unit: the work order's flag, unless
// the unit combo of the side in front (cmbyarde1 on tab 3) chooses.
TEST(PackingListCompatto, CaptionPerLinguaEUnita)
{
    const QString mt = u"Lung. riscont. (Checked Lenght mt)"_s, nettiMt = u"Metri Netti (Net Lenght mt)"_s;
    const QString yd = u"Lung. riscont. (Checked Lenght yds)"_s, nettiYd = u"Yds nette (Net Lenght yds)"_s;
    const QString it = u"REPORT FINALE DELL'ISPEZIONE"_s, dispo = u"Dispo cilente:"_s;
    const CasoLinguaCompattaPL casi[] = {
        {"italiano", 0, 0, 0, 2, "M", 0, 0, it, mt, nettiMt, u"Colore (color):"_s, dispo, u"Tot.Bagno"_s},
        {"tedesco del cliente", 3, 0, 0, 2, "M", 0, 0, u"KONTROLLE BERICHT (PACKING LIST)"_s,
         u"Brutto Masse Dorvalin (Lunghezza riscontrata) mt"_s, u"Netto Mt (Lunghezza netta)"_s, u"Farbe (Colore)"_s,
         u"Kunden Auftrag (dispo cli.)"_s, u"Summe Farbpartie"_s},
        {"tedesco in yarde della dispo", 3, 0, 0, 2, "Y", 0, 0, u"KONTROLLE BERICHT (PACKING LIST)"_s,
         u"Brutto Masse Dorvalin (Lunghezza riscontrata) yds"_s, u"Netto yds (Lunghezza netta)"_s, u"Farbe (Colore)"_s,
         u"Kunden Auftrag (dispo cli.)"_s, u"Summe Farbpartie"_s},
        {"inglese poi francese", 3, 2, 3, 2, "M", 0, 0, u"Recapitulation du controle (PACKINGLIST)"_s,
         u"Longueur Relevee (Lunghezza riscontrata) mt"_s, u"Mts net (Lunghezza netta) mt"_s, u"Couleur (Colore)"_s,
         dispo, u"Tot.Bain"_s},
        {"inglese", 3, 2, 0, 2, "M", 0, 0, u"INSPECTION SUMMARY REPORT (PACKING LIST)"_s,
         u"Checked Length (Lunghezza riscontrata) mt"_s, u"Net Length (Lunghezza netta) mt"_s, u"Color (Colore)"_s,
         dispo, u"Tot. Shade"_s},
        {"italiano scelto per un cliente tedesco", 3, 1, 0, 2, "M", 0, 0, it, mt, nettiMt, u"Colore (color):"_s, dispo,
         u"Tot.Bagno"_s},
        {"spagnolo", 4, 0, 0, 2, "M", 0, 0, it, u"Metros contados  (Lunghezza riscontrata) "_s,
         u"Metros netos  (Lunghezza netta) "_s, u"Color (colore)"_s, dispo, u"Tot.Bagno"_s},
        {"spagnolo in yarde", 4, 0, 0, 2, "Y", 0, 0, it, yd, nettiYd, u"Color (colore)"_s, dispo, u"Tot.Bagno"_s},
        {"italiano in yarde", 0, 0, 0, 2, "Y", 0, 0, it, yd, nettiYd, u"Colore (color):"_s, dispo, u"Tot.Bagno"_s},
        {"y minuscolo", 0, 0, 0, 2, "y", 0, 0, it, mt, nettiMt, u"Colore (color):"_s, dispo, u"Tot.Bagno"_s},
        {"ristampa: metri da cmbyarde1", 0, 0, 0, 3, "Y", 2, 1, it, mt, nettiMt, u"Colore (color):"_s, dispo,
         u"Tot.Bagno"_s},
        {"nuova lista: yarde da cmbyarde", 0, 0, 0, 2, "M", 2, 1, it, yd, nettiYd, u"Colore (color):"_s, dispo,
         u"Tot.Bagno"_s},
        // The reprint's combo at its first entry keeps the work order's
        // unit, whatever the new-list side's combo says.
        {"ristampa: cmbyarde1 predefinita", 0, 0, 0, 3, "M", 2, 0, it, mt, nettiMt, u"Colore (color):"_s, dispo,
         u"Tot.Bagno"_s},
        // Printed from neither tab: the new-list side's unit combo.
        {"altra scheda: yarde da cmbyarde", 0, 0, 0, 1, "M", 2, 1, it, yd, nettiYd, u"Colore (color):"_s, dispo,
         u"Tot.Bagno"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneCompattaPL e = esecuzioneP(c.tab);
        e.parametri.cmbLingua = {c.cmbLingua, c.cmbLingua1};
        e.parametri.cmbyarde = {c.cmbyarde, c.cmbyarde1};
        OpzioniFixturePL o;
        o.lingua = c.linguaCliente;
        o.flag2 = QString::fromLatin1(c.flag2);
        e.esegui({}, o);
        EXPECT_EQ(e.t("lbltesta").value(0), c.titolo);
        EXPECT_EQ(e.t("lblINT6").value(0), c.lunghezza);
        EXPECT_EQ(e.t("lblINT10").value(0), c.netti);
        EXPECT_EQ(e.t("lbltesta12").value(0), c.colore);
        EXPECT_EQ(e.t("lbltesta33").value(0), c.dispoCliente);
        EXPECT_EQ(e.t("Field262").value(0), c.bagno);
        EXPECT_EQ(e.t("Field305"), QStringList{u"Tot.PKL"_s});
        EXPECT_EQ(e.t("Field291").value(0), u"Tot.Dispo"_s);
    }
}

// Every caption of the work-order heading in every language, in metres and
// in yards: a language without a text of its own keeps the laid-out one.
TEST(PackingListCompatto, OgniCaptionDellaTestataPerLingua)
{
    struct Caption {
        const char *controllo;
        const char *testi[5]; // language code 0 (Italian) to 4 (Spanish)
    };
    const Caption metri[] = {
        {"lbltesta", {"REPORT FINALE DELL'ISPEZIONE", "INSPECTION SUMMARY REPORT (PACKING LIST)", "Recapitulation du controle (PACKINGLIST)", "KONTROLLE BERICHT (PACKING LIST)", "REPORT FINALE DELL'ISPEZIONE"}},
        {"lbldispo", {"DISPOSIZIONE N°:", "DISPOSITION N°", "DISPOSITION N°", "EINTEILUNG N°", "DISPOSIZIONE N°:"}},
        {"lbldata", {"Data:", "Date", "Date", "Datum", "Data:"}},
        {"lbltesta1", {"CLIENTE (Client)", "CLIENT (cliente)", "CLIENT (cliente)", "KUNDE (cliente)", "Cliente  (cliente)"}},
        {"lbltesta2", {"Codice (code)", "Code (codice)", "Code (codice)", "Kode (codice)", "Código (codice)"}},
        {"lbltesta3", {"Nome (name):", "Name (nome)", "Nom (nome)", "Name (nome)", "Nombre (nome)"}},
        {"lbltesta4", {"Divisione (division):", "Division (divisione)", "Division (divisione)", "Abteilung (divisione)", "Divisiòn (divisione)"}},
        {"lbltesta33", {"Dispo cilente:", "Dispo cilente:", "Dispo cilente:", "Kunden Auftrag (dispo cli.)", "Dispo cilente:"}},
        {"lbltesta8", {"ARTICOLO", "SUPPLIER (fornitore)", "Fournisseur (fornitore)", "LIEFERANTE (fornitore)", "PROVEDOOR (fornitore)"}},
        {"lbltesta13", {"Art. (art.):", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)"}},
        {"lbltesta14", {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)", "Diseño (disegno)"}},
        {"lbltesta15", {"Colore (color):", "Color (colore)", "Couleur (colore)", "Farbe (colore)", "Color (colore)"}},
        {"lbltesta17", {"Comp. (fiber content):", "Fiber content (composizione)", "Composition (composizione)", "Zusammensetzung (composizione)", "Composición  (composizione)"}},
        {"lbltesta8b", {"ARTICOLO CLIENTE", "ARTICOLO CLIENTE", "ARTICOLO CLIENTE", "KUNDE ARTIKEL (art.cliente)", "Artículo del cliente (articolo cliente)"}},
        {"lbltesta11", {"Art. (art.):", "Art. (art.)", "Art. (art.)", "Art. (art.)", "Art. (Art.)"}},
        {"lbltesta14b", {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)", "Diseño (disegno)"}},
        {"lbltesta12", {"Colore (color):", "Color (Colore)", "Couleur (Colore)", "Farbe (Colore)", "Color (colore)"}},
        {"lbltesta34", {"Stagione (season):", "Stagione (season):", "Stagione (season):", "Saksl  (stagione)", "Stagione (season):"}},
        {"lbltesta18", {"N.Ordine (p.o. N°):", "VUD (ordine)", "Ordre du client (ordine)", "Kunden Auftrag (ordine)", "Pedido (ordine)"}},
        {"lblINT1", {"N° di controllo (Inspection N°)", "Inspection Piece (N° di controllo)", "N.Rouleau (N° di controllo)", "Stück Nummer (N° di controllo)", "Piezas N. (N° di controllo)"}},
        {"lblINT2", {"Tonalità N° (Shade N°)", "Shade N° (Tonalità N°)", "Tonalité (Tonalità N°)", "Farbpartie Nummer (Tonalità N°)", "Acabado N° (Tonalità N°)"}},
        {"lblINT6", {"Lung. riscont. (Checked Lenght mt)", "Checked Length (Lunghezza riscontrata) mt", "Longueur Relevee (Lunghezza riscontrata) mt", "Brutto Masse Dorvalin (Lunghezza riscontrata) mt", "Metros contados  (Lunghezza riscontrata) "}},
        {"lblINT10", {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt", "Netto Mt (Lunghezza netta)", "Metros netos  (Lunghezza netta) "}},
        {"lblINT11", {"Altezza totale (Overall Widht)", "Overall Width (Altezza totale)", "Laize Totale (Altezza totale)", "Aussenbreite   (Altezza totale)", "Ancho Total (Altezza totale)"}},
        {"lblINT20", {"Dichiarata (Declared)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm", "Declarados (dichiar.) cm"}},
        {"lblINT22", {"Dichiarata (Declared)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm", "Declarados (dichiar.) cm"}},
        {"lblINT21", {"Riscont. (Check.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm", "Contados (riscontr.) cm"}},
        {"lblINT23", {"Riscont. (Check.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm", "Contados (riscontr.) cm"}},
        {"lblINT12", {"Altezza utile (Cuttable Widht)", "Cuttable Width (Altezza utile)", "Laize sans Lisiere (Altezza utile)", "Nutzbreite (Altezza utile)", "Ancho Real (Altezza utile)"}},
        {"lblINT13", {"Stabilità (Stability)", "Hoffman test (Prova di Hoffman)", "Stabilité (Prova di Hoffman)", "Hoffman test (Prova di Hoffman)", "Hoffman test (Prova di Hoffman)"}},
        {"lblint13b", {"C \\ wa", "WA \\ c", "C \\ c", "K \\ c", "WA \\ c"}},
        {"lblint13c", {"T \\ we", "WE \\t", "T \\t", "S \\t", "WE \\t"}},
        {"lblINT14", {"Grammatura (Weight)", "Weight (Grammatura)", "Poids (Grammatura)", "Gewicht (Grammatura)", "Weight (Grammatura)"}},
        {"lblINT24", {"Dich. (Decl.)", "Declared (dichiar.)", "Declaree (dichiar.)", "Soll (dichiar.)", "Declarados (dichiar.)"}},
        {"lblINT25", {"Risc. (Check.)", "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)", "Contados (riscontr.)"}},
        {"lblINT26", {"Risc. (Check.)", "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)", "Contados (riscontr.)"}},
        {"lblINT15", {"Peso pezza (Piece Weight) KG", "Piece Weight(Peso Pezza) KG", "Poids Piece (Peso Pezza) KG", "Stück Gewicht (Peso Pezza) KG", "Piece Weight(Peso Pezza) KG"}},
    };
    const Caption yarde[] = {
        {"lblINT6", {"Lung. riscont. (Checked Lenght yds)", "Checked Length (Lunghezza riscontrata) yds", "Longueur Relevee (Lunghezza riscontrata) yds", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds", "Lung. riscont. (Checked Lenght yds)"}},
        {"lblINT10", {"Yds nette (Net Lenght yds)", "Net Length (Lunghezza netta) yds", "Mts net (Lunghezza netta) yds", "Netto yds (Lunghezza netta)", "Yds nette (Net Lenght yds)"}},
    };
    for (int lingua = 0; lingua <= 4; ++lingua)
        for (bool inYarde : {false, true}) {
            SCOPED_TRACE(std::to_string(lingua) + (inYarde ? " yards" : " metri"));
            EsecuzioneCompattaPL e = esecuzioneP();
            OpzioniFixturePL o;
            o.lingua = lingua;
            o.flag2 = inYarde ? u"Y"_s : u"M"_s;
            e.esegui({}, o);
            for (const Caption *tabella : {metri, yarde})
                for (const Caption *c = tabella; c != (tabella == metri ? std::end(metri) : std::end(yarde)); ++c) {
                    const bool unita = qstrcmp(c->controllo, "lblINT6") == 0 || qstrcmp(c->controllo, "lblINT10") == 0;
                    if (unita && (tabella == yarde) != inYarde)
                        continue;
                    EXPECT_EQ(e.t(QString::fromLatin1(c->controllo)).value(0), QString::fromUtf8(c->testi[lingua]))
                        << c->controllo;
                }
        }
}

// Each work order prints in its own customer's language and its own unit:
// the second starts again from the design captions, and its totals follow
// its unit; the list's length follows the last work order.
TEST(PackingListCompatto, OgniDispoConLaSuaLinguaEUnita)
{
    EsecuzioneCompattaPL e = esecuzioneP();
    OpzioniFixturePL o;
    o.linguaDispo = {{u"2300045"_s, 3}};
    std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
    for (auto &p : pezzi)
        p.extra[u"KQ01_FLAG2"_s] = p.dispo == u"2300045"_s ? u"Y"_s : u"M"_s;
    e.esegui({}, o, pezzi);
    EXPECT_EQ(e.t("lbltesta33"), (QStringList{"Kunden Auftrag (dispo cli.)", "Dispo cilente:"}));
    EXPECT_EQ(e.t("lbltesta12"), (QStringList{"Farbe (Colore)", "Colore (color):"}));
    EXPECT_EQ(e.t("lblINT6"), (QStringList{"Brutto Masse Dorvalin (Lunghezza riscontrata) yds",
                                           "Lung. riscont. (Checked Lenght mt)"}));
    EXPECT_EQ(e.t("Field262"), (QStringList{"Summe Farbpartie", "Summe Farbpartie", "Tot.Bagno"}));
    // 98 m are 107,22 yards; the dye lots 148 and 30 m, the work order 178 m.
    EXPECT_EQ(e.t("lbldato18").value(0), u"107,22"_s);
    EXPECT_EQ(e.t("lbldato18").value(3), u"190"_s);
    EXPECT_EQ(e.t("Tot6"), (QStringList{"161,93", "32,82", "190,0"}));
    EXPECT_EQ(e.t("dtot6"), (QStringList{"194,75", "190,0"}));
    EXPECT_EQ(e.t("ptot6"), QStringList{"368,0"});
}

struct CasoPezzaCompattaPL {
    const char *nome;
    QString idPezza, numerazione;
    // The first piece's global number: nullptr as the fixture has it, ""
    // none (Null), else that number.
    const char *globale;
    QStringList pezze;
    bool netti;
    // Run on the clean list in net weight rather than the model.
    bool pesoNetto = false;
};

// The piece identifier: work order and progressive, or the global number on
// nine digits with IdPezza "generale" (which also drops the net column) or
// for a customer with its own numbering.
TEST(PackingListCompatto, IdentificativoDellaPezza)
{
    const CasoPezzaCompattaPL casi[] = {
        {"dispo e progressivo", {}, {}, nullptr, {"45-1", "45-2", "45-3", "46A-1"}, true},
        {"generale", u"generale"_s, {}, nullptr, {"000000881", "000000882", "000000883", "000000884"}, false},
        {"Generale maiuscolo", u"Generale"_s, {}, nullptr, {"45-1", "45-2", "45-3", "46A-1"}, true},
        {"generale con uno spazio", u"generale "_s, {}, nullptr, {"45-1", "45-2", "45-3", "46A-1"}, true},
        {"numerazione del cliente", {}, u"C"_s, nullptr, {"000000881", "000000882", "000000883", "000000884"}, true},
        {"numerazione del cliente senza numero globale", {}, u"C"_s, "", {"45-1", "000000882", "000000883",
                                                                           "000000884"}, true},
        {"numerazione del cliente con numero globale 0", {}, u"C"_s, "0", {"000000000", "000000882", "000000883",
                                                                            "000000884"}, true},
        {"numerazione del cliente, numero di dieci cifre", {}, u"C"_s, "1234567890", {"234567890", "000000882",
                                                                                       "000000883", "000000884"},
         true},
        {"generale senza numero globale", u"generale"_s, {}, "", {"000000000", "000000882", "000000883",
                                                                  "000000884"}, false},
        {"peso netto, numerazione del cliente senza numero globale", {}, u"C"_s, "", {"000000000", "000000882",
                                                                                       "000000883", "000000884"},
         true, true},
        {"peso netto, numerazione del cliente", {}, u"C"_s, "47", {"000000047", "000000882", "000000883",
                                                                    "000000884"}, true, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneCompattaPL e =
            c.pesoNetto ? EsecuzioneCompattaPL(std::make_unique<ActPLDorvaPNet>(), 2) : esecuzioneP();
        const QString numerazione = c.numerazione;
        e.ritocca = [numerazione](ServiziPL &s) { s.numerazioneCliente = [numerazione](const QString &) { return numerazione; }; };
        std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
        if (c.globale)
            pezzi[0].extra[u"KQ02_NUM_PEZZA"_s] = *c.globale ? DbValue(amountPL(std::stod(c.globale))) : DbValue();
        std::map<QString, QString> imp;
        if (!c.idPezza.isEmpty())
            imp[u"Zerirad/IdPezza"_s] = c.idPezza;
        e.esegui(imp, {}, pezzi);
        EXPECT_EQ(e.t("LBLPEZZA"), c.pezze);
        EXPECT_EQ(e.t("lbldato18").size(), c.netti ? 4 : 0);
        EXPECT_EQ(e.t("lblINT10").size(), c.netti ? 2 : 0);
    }
}

struct CasoAltezzeCompattaPL {
    const char *nome;
    int tab;
    CheckPL chkAltInf;
    QStringList totali, utili;
};

// "alt.inferiori" of the side in front: no measured width above the
// declared one; an empty declared width caps nothing.
TEST(PackingListCompatto, AltezzeInferiori)
{
    const QStringList misurateTotali{"152", "150", "150", "152"}, misurateUtili{"139", "141", "140", "139"};
    const CasoAltezzeCompattaPL casi[] = {
        {"nuova lista", 2, {1, 0}, {"152", "150", "150", "150"}, {"139", "140", "140", "139"}},
        {"ristampa", 3, {0, 1}, {"152", "150", "150", "150"}, {"139", "140", "140", "139"}},
        {"spunta dell'altro lato", 2, {0, 1}, misurateTotali, misurateUtili},
        {"altra scheda", 4, {1, 1}, misurateTotali, misurateUtili},
        {"casella grigia", 2, {2, 0}, misurateTotali, misurateUtili},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneCompattaPL e = esecuzioneP(c.tab);
        e.parametri.chkAltInf = c.chkAltInf;
        std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
        pezzi[0].extra[u"KQ02_alttotdic"_s] = DbValue();
        pezzi[1].extra[u"KQ02_ALTEZZA_P"_s] = u"141"_s;
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("lbldato20"), c.totali);
        EXPECT_EQ(e.t("lbldato22"), c.utili);
    }
}

QString creaImmaginePL(const QString &percorso, int larghezza)
{
    QImage img(larghezza, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    EXPECT_TRUE(img.save(percorso, "PNG"));
    return percorso;
}

struct CasoLogoCompattaPL {
    const char *nome;
    int optTipoLogo;
    bool logoCliente, fileCliente, personale;
    int larghezza; // 0: no picture
    // The customer's logo path as stored, when not the test file's.
    const char *logoSalvato = nullptr;
    // Run on the clean list in net weight rather than the model.
    bool pesoNetto = false;
    // The names the program folder's pictures carry on disk.
    const char *fileDitta = "logo.jpg";
    const char *filePersonale = "Logo_PKL_Pers1.jpg";
    // Where the customer's picture lies, under the program folder.
    const char *fileDelCliente = "cliente.jpg";
};

// The logo: "Logo_PKL_PERS1" takes the personal picture or none; every
// other choice the customer's picture, else logo.jpg (also when the
// customer's file cannot be read).
TEST(PackingListCompatto, LogoDellaTestata)
{
    const CasoLogoCompattaPL casi[] = {
        {"standard", 0, false, false, true, 8},
        {"del cliente", 0, true, true, true, 24},
        {"del cliente illeggibile", 0, true, false, true, 8},
        {"personale", 1, true, true, true, 16},
        {"personale mancante", 1, true, true, false, 0},
        {"PERS2 come lo standard", 2, true, true, true, 24},
        {"del cliente solo spazi", 0, true, true, true, 8, "   "},
        {"peso netto, personale scelto", 1, false, false, true, 8, nullptr, true},
        {"peso netto, personale scelto, del cliente", 1, true, true, true, 24, nullptr, true},
        // The folder's pictures are found whatever the case of their names.
        {"standard in maiuscole", 0, false, false, true, 8, nullptr, false, "LOGO.JPG"},
        {"personale in minuscole", 1, true, true, true, 16, nullptr, false, "logo.jpg", "logo_pkl_pers1.jpg"},
        // The customer's path with "\" between its folders, as the customer
        // parameters keep it: its picture, not logo.jpg in its place.
        {"del cliente, cartelle divise da \\", 0, true, true, true, 24, "Loghi\\cliente.jpg", false, "logo.jpg",
         "Logo_PKL_Pers1.jpg", "Loghi/cliente.jpg"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        creaImmaginePL(cartella.filePath(QString::fromLatin1(c.fileDitta)), 8);
        if (c.personale)
            creaImmaginePL(cartella.filePath(QString::fromLatin1(c.filePersonale)), 16);
        const QString cliente = cartella.filePath(QString::fromLatin1(c.fileDelCliente));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(cliente).path()));
        if (c.fileCliente)
            creaImmaginePL(cliente, 24);
        EsecuzioneCompattaPL e =
            c.pesoNetto ? EsecuzioneCompattaPL(std::make_unique<ActPLDorvaPNet>(), 2) : esecuzioneP();
        e.parametri.optTipoLogo = c.optTipoLogo;
        const bool conLogo = c.logoCliente;
        const QString salvato = c.logoSalvato ? QString::fromLatin1(c.logoSalvato) : cliente;
        e.ritocca = [&](ServiziPL &s) {
            s.cartellaProgramma = cartella.path();
            s.logoCliente = [conLogo, salvato](const QString &) { return conLogo ? salvato : QString(); };
        };
        const Document &doc = e.esegui();
        const auto logo = rpt::itemsOf(doc, u"Image1"_s);
        if (c.larghezza == 0) {
            EXPECT_TRUE(logo.empty() || logo.front()->image.isNull());
        } else {
            ASSERT_EQ(logo.size(), 2u);
            EXPECT_EQ(logo.front()->image.width(), c.larghezza);
        }
    }
}

// A work order of a customer without a logo of its own, after one of a
// customer with one, on a workstation without logo.jpg: its heading prints
// no logo, never the previous customer's.
TEST(PackingListCompatto, LogoDelClientePrecedenteNonResta)
{
    const struct {
        const char *nome;
        std::function<std::unique_ptr<CompactPackingList>()> crea;
        bool fileSecondo; // the second customer names a file that cannot be read
    } casi[] = {
        {"pulito, nessun logo", [] { return std::make_unique<ActPLDorvaP>(); }, false},
        {"pulito, logo illeggibile", [] { return std::make_unique<ActPLDorvaP>(); }, true},
        {"per pezza cliente", [] { return std::make_unique<ActPLDorvaPC>(); }, false},
        {"peso netto, logo illeggibile", [] { return std::make_unique<ActPLDorvaPNet>(); }, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        const QString logoPrimo = creaImmaginePL(cartella.filePath(u"cliente1.jpg"_s), 24);
        const QString logoSecondo = c.fileSecondo ? cartella.filePath(u"mancante.jpg"_s) : QString();
        std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
        for (PezzoFixturePL &p : pezzi)
            p.extra[u"KQ01_cliente"_s] = p.dispo == u"2300045"_s ? u"1"_s : u"2"_s;
        EsecuzioneCompattaPL e(c.crea(), 2);
        e.ritocca = [&](ServiziPL &s) {
            s.cartellaProgramma = cartella.path();
            s.logoCliente = [=](const QString &cliente) { return cliente == u"1"_s ? logoPrimo : logoSecondo; };
        };
        const Document &doc = e.esegui({}, {}, pezzi);
        ASSERT_EQ(doc.pageCount(), 2);
        QList<int> larghezze; // the logo's width on each page, 0 for none
        for (const draw::Page &pagina : doc.pages) {
            int w = 0;
            for (const draw::Item &it : pagina.items)
                if (it.control == u"Image1"_s)
                    w = it.image.isNull() ? 0 : it.image.width();
            larghezze << w;
        }
        EXPECT_EQ(larghezze, (QList<int>{24, 0}));
    }
}

struct CasoPiedeListaCompattaPL {
    const char *nome;
    QString bcBolla;
    bool data;
    QStringList codice;
    int altezza;
    QString portale;
    QString numero = u"45"_s;
    // The list's date when not the fixture's.
    QDate altraData = {};
    // The print form's "Data" box hides the date and its caption.
    bool dataNascosta = false;
};

// The list's barcode only with BCBolla "s", a date and a number; the portal
// name from the list's date, and without one the name the print form gave
// before the run stands.
TEST(PackingListCompatto, CodiceABarreENomePortale)
{
    const CasoPiedeListaCompattaPL casi[] = {
        {"s", u"s"_s, true, {"230000045"}, 1765, u"/p/PKL2023-000045B.pdf"_s},
        {"S maiuscolo", u"S"_s, true, {}, 765, u"/p/PKL2023-000045B.pdf"_s},
        {"nessuna chiave", {}, true, {}, 765, u"/p/PKL2023-000045B.pdf"_s},
        {"senza data", u"s"_s, false, {}, 765, u"/p/PKL2023-000044.pdf"_s},
        // Without a number, or with the "0" of a list not yet numbered
        // definitively, a code of zeros would be every such list's of the
        // year: no code.
        {"senza numero", u"s"_s, true, {}, 765, u"/p/PKL2023-000000B.pdf"_s, QString()},
        {"lista non definitiva", u"s"_s, true, {}, 765, u"/p/PKL2023-000000B.pdf"_s, u"0"_s},
        {"numero di otto cifre", u"s"_s, true, {"232345678"}, 1765, u"/p/PKL2023-12345678B.pdf"_s, u"12345678"_s},
        // An extraction list's number: Code 39 has no small letters, its
        // bars would read "X3A". No code, and the print says so.
        {"parte estratta", u"s"_s, true, {}, 765, u"/p/PKL2023-000x3AB.pdf"_s, u"x3A"_s},
        {"1 gennaio 1900", u"s"_s, true, {"000000045"}, 1765, u"/p/PKL1900-000045B.pdf"_s, u"45"_s,
         QDate(1900, 1, 1)},
        {"data nascosta", u"s"_s, true, {"230000045"}, 1765, u"/p/PKL2023-000045B.pdf"_s, u"45"_s, {}, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedPromptService prompt;
        EsecuzioneCompattaPL e = esecuzioneP();
        e.parametri.pdfalt = u" B "_s;
        e.parametri.txtPdfPortale = u"/p/PKL2023-000044.pdf"_s;
        OpzioniFixturePL o;
        if (!c.data)
            o.data = QDate();
        if (c.altraData.isValid())
            o.data = c.altraData;
        o.numero = c.numero;
        if (c.dataNascosta)
            for (const char *n : {"lbldata", "flddata"})
                e.layout->get(QString::fromLatin1(n)).visible = false;
        const Document &doc = e.esegui({{"Varie/BCBolla", c.bcBolla}, {"Portale/PKL", "/p/PKL"}}, o);
        EXPECT_EQ(codiciPL(doc, u"bcode1"_s), c.codice);
        EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, c.altezza);
        EXPECT_EQ(e.parametri.txtPdfPortale, c.portale);
        EXPECT_EQ(prompt.messages().size(), c.numero == u"x3A"_s ? 1 : 0);
    }
}

// A failed read of the metres stops the run with its message.
TEST(PackingListCompatto, LetturaDeiMetriFallitaFermaLaStampa)
{
    ActPLDorvaP layout;
    ParametriPL p;
    p.tabSele = 2;
    ServiziPL s = serviziFixturePL({});
    s.metriLordi = [](qint64, const std::optional<QString> &) -> std::optional<Amount> {
        throw std::runtime_error("Lettura dei metri della packing list non riuscita: tabella assente");
    };
    layout.imposta(&p, std::move(s));
    const RunResult r = layout.run(righeFixturePL(pezziCompattiPL()));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"tabella assente"_s)) << r.error.toStdString();
    EXPECT_EQ(layout.document().pageCount(), 0);
}

// A work order over two pages: its heading again at the top of the second
// page, also when that page holds only its totals.
TEST(PackingListCompatto, DispoSuDuePagine)
{
    for (int n : {60, 45}) {
        SCOPED_TRACE(n);
        std::vector<PezzoFixturePL> pezzi;
        for (int i = 1; i <= n; ++i)
            pezzi.push_back({"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 1, 150, 200});
        EsecuzioneCompattaPL e = esecuzioneP();
        const Document &doc = e.esegui({}, {}, pezzi);
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2"}));
        EXPECT_EQ(e.t("txtPages"), (QStringList{"2", "2"}));
        EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045"}));
        EXPECT_EQ(e.t("LBLPEZZA").size(), n);
        EXPECT_EQ(e.t("Field308"), QStringList{QString::number(n)});
        const QString pagina2 = rpt::dump(doc).section(u"page 2 "_s, 1);
        EXPECT_EQ(pagina2.contains(u"[Detail.LBLPEZZA]"_s), n == 60);
        EXPECT_TRUE(pagina2.contains(u"[GrpDispoFooter.Field291]"_s));
        EXPECT_TRUE(pagina2.contains(u"[GroupFooter1.Field305]"_s));
    }
}

// One dye-lot code in two work orders: a dye-lot line closes inside each
// work order, each with its own pieces; the work orders' counts add up to
// the list's.
TEST(PackingListCompatto, StessoBagnoInDueDispo)
{
    const std::vector<PezzoFixturePL> pezzi = {
        {"2300045", "B1", 1, 1, 100, 98, 0, 0, 0, 0, 0, 0, 1, 150, 200},
        {"2300045", "B1", 2, 1, 50, 50, 0, 0, 0, 0, 0, 0, 1, 150, 200},
        {"2300046A", "B1", 1, 1, 190, 190, 0, 0, 0, 0, 0, 0, 1, 150, 200},
    };
    EsecuzioneCompattaPL e = esecuzioneP();
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(e.t("Tot6"), (QStringList{"148,0", "190,0"}));
    EXPECT_EQ(e.t("Field308"), (QStringList{"2", "1"}));
    EXPECT_EQ(e.t("dtot6"), (QStringList{"148,0", "190,0"}));
    EXPECT_EQ(e.t("Field309"), QStringList{"3"});
    EXPECT_EQ(e.t("ptot6"), QStringList{"338,0"});
}

// Two work orders, the first over two pages: the pages count through the
// run (1 to 3 of 3), the second work order starts a page of its own, and
// every page has its frame and credit line.
// Also when the first one's page 2 holds only its totals: that page is
// headed by the first work order, in its language, whose totals (its own
// metres) it prints.
TEST(PackingListCompatto, DueDispoLaPrimaSuDuePagine)
{
    for (const auto &[n, metri] : {std::pair{60, "5.940,0"}, {45, "4.455,0"}}) {
        SCOPED_TRACE(n);
        std::vector<PezzoFixturePL> pezzi;
        for (int i = 1; i <= n; ++i)
            pezzi.push_back({"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 1, 150, 200});
        pezzi.push_back({"2300046A", "C1", 1, 1, 190, 188, 0, 0, 0, 0, 0, 0, 1, 150, 200});
        EsecuzioneCompattaPL e = esecuzioneP();
        OpzioniFixturePL o;
        o.linguaDispo = {{u"2300045"_s, 3}};
        const Document &doc = e.esegui({}, o, pezzi);
        ASSERT_EQ(doc.pageCount(), 3);
        EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2", "3"}));
        const QString de = u"KONTROLLE BERICHT (PACKING LIST)"_s;
        EXPECT_EQ(e.t("lbltesta"), (QStringList{de, de, u"REPORT FINALE DELL'ISPEZIONE"_s}));
        EXPECT_EQ(e.t("Field262"), (QStringList{"Summe Farbpartie", "Tot.Bagno"}));
        EXPECT_EQ(e.t("txtPages"), (QStringList{"3", "3", "3"}));
        EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045", "2300046A"}));
        EXPECT_EQ(e.t("Field308"), (QStringList{QString::number(n), "1"}));
        EXPECT_EQ(e.t("dtot6"), (QStringList{QString::fromLatin1(metri), "188,0"}));
        const QStringList pagine = rpt::dump(doc).split(
            QRegularExpression(u"^page \\d+ "_s, QRegularExpression::MultilineOption), Qt::SkipEmptyParts);
        ASSERT_EQ(pagine.size(), 3);
        for (const QString &p : pagine) {
            EXPECT_TRUE(p.contains(u"RoundRect 330,330 11246x16178 corner=300x300"_s));
            EXPECT_TRUE(p.contains(u"angle=900 \"Stampato da TarnoZT\" [PageHeader.]"_s));
        }
        EXPECT_TRUE(pagine[1].contains(u"[GrpDispoFooter.Field291]"_s));
        EXPECT_FALSE(pagine[1].contains(u"46A-1"_s));
        EXPECT_TRUE(pagine[2].contains(u"46A-1"_s));
    }
}

// Every compact layout registered by its class name prints the small list
// and renders it to a PDF whose pages are the document's.
TEST(PackingListCompatto, OgniLayoutCompattoStampaIlSuoPdf)
{
    registerPackingListLayouts();
    for (const char *nome : {"actPLDorvaP", "actPLDorvaPC", "actPLDorvaPNet", "actPLDorvaPN", "actPLDorvaPS",
                             "actPLDorvaPSN"}) {
        SCOPED_TRACE(nome);
        std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(nome));
        auto *pl = dynamic_cast<CompactPackingList *>(creato.get());
        ASSERT_NE(pl, nullptr);
        creato.release();
        EsecuzioneCompattaPL e{std::unique_ptr<CompactPackingList>(pl)};
        const Document &doc = e.esegui({{"Varie/BCBolla", "s"}});
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(tz::test::paginePdfDi(doc), doc.pageCount());
    }
}

// ---- from the database, on both engines --------------------------------------

class PackingListCompattoDbTest : public DbTestPL {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        creaTabelleListaPL("KQ11_GRUPPODIF VARCHAR(5)");
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, "
                                          "KQ01_ARTICOLO, KQ01_FLAG2) VALUES ('2300045', '101', 'STD', 'ART', 'M')")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ12_CLINORM (KQ12_CODCLI_KQ01, KQ12_CODNORM_KQ11, KQ12_LINGUA) VALUES (101, 'STD', 3)")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, 'nota')"),
                           {QDate(2023, 3, 14)}));
        // List 7: two pieces, a scrap piece, and a piece of another list.
        const std::tuple<int, int, int, const char *, double> pezzi[] = {
            {101, 2, 7, "B1", 50}, {102, 1, 7, "B1", 98.25}, {103, 9001, 7, "B2", 12}, {104, 3, 8, "B1", 40},
        };
        for (const auto &[num, prog, lista, bagno, metri] : pezzi)
            ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, "
                                              "KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, "
                                              "KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_BONCONC) "
                                              "VALUES (?, '2300045', ?, ?, ?, 1, ?, 1, 0.25)"),
                               {num, prog, lista, QString::fromLatin1(bagno), *Amount::fromDouble(metri)}));
    }

    const Document &stampa(ActPLDorvaP &layout, ParametriPL &p)
    {
        const RunResult r = eseguiListaDalDatabase(layout, p, conn());
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return layout.document();
    }
};

// The rows the runner's query gives, the look-ups of the database: without
// the scrap pieces ("Dettaglio Scarto") the rows leave the scrap piece out,
// while the work order's and the list's lengths still count it.
TEST_P(PackingListCompattoDbTest, LaListaDalDatabase)
{
    for (int scarto : {0, 1}) {
        SCOPED_TRACE(scarto);
        ParametriPL p;
        p.tabSele = 2;
        p.chkScarto = {scarto, 0};
        ActPLDorvaP layout;
        const Document &doc = stampa(layout, p);
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(texts(doc, u"lbltesta"_s).value(0), u"KONTROLLE BERICHT (PACKING LIST)"_s);
        EXPECT_EQ(texts(doc, u"LBLPEZZA"_s),
                  scarto ? QStringList({"45-1", "45-2"}) : QStringList({"45-1", "45-2", "45-9001"}));
        EXPECT_EQ(texts(doc, u"Tot6"_s), scarto ? QStringList{"148,3"} : QStringList({"148,3", "12,0"}));
        EXPECT_EQ(texts(doc, u"Field308"_s), QStringList{scarto ? u"2"_s : u"3"_s});
        EXPECT_EQ(texts(doc, u"dtot6"_s), QStringList{"160,2"});
        EXPECT_EQ(texts(doc, u"ptot6"_s), QStringList{"160,2"});
        // The list's date as each engine returns it names the portal copy.
        EXPECT_TRUE(p.txtPdfPortale.endsWith(u"2023-000045.pdf"_s)) << p.txtPdfPortale.toStdString();
    }
}

// A work order an importer stored with a blank after its code, on the work
// order and its pieces: the work order's length sums its pieces of the
// list, as without the blank (it read none: 0,0).
TEST_P(PackingListCompattoDbTest, DispoConUnBiancoDopoIlCodice)
{
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2300045 '")));
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2300045 '")));
    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaP layout;
    const Document &doc = stampa(layout, p);
    EXPECT_EQ(texts(doc, u"dtot6"_s), QStringList{"160,2"});
    EXPECT_EQ(texts(doc, u"ptot6"_s), QStringList{"160,2"});
}

// A piece that carries its work order's code with the blank after it (or
// the work order carries it and the piece does not) is that work order's:
// under its heading, with its customer, language and totals, never in a
// heading of its own without work-order data.
TEST_P(PackingListCompattoDbTest, PezzaNellAltraScritturaDellaDispo)
{
    for (const char *dove : {"KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2300045 ' WHERE KQ02_NUM_PEZZA = 101",
                             "KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2300045 '"}) {
        SCOPED_TRACE(dove);
        ASSERT_TRUE(esegui(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2300045'"_s));
        ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2300045'"_s));
        ASSERT_TRUE(esegui(u"UPDATE "_s + QString::fromLatin1(dove)));
        ParametriPL p;
        p.tabSele = 2;
        ActPLDorvaP layout;
        const Document &doc = stampa(layout, p);
        EXPECT_EQ(texts(doc, u"lbltesta"_s), QStringList{u"KONTROLLE BERICHT (PACKING LIST)"_s});
        EXPECT_EQ(texts(doc, u"Field263"_s), QStringList{u"ART"_s});
        EXPECT_EQ(texts(doc, u"LBLPEZZA"_s), QStringList({"45-1", "45-2", "45-9001"}));
        EXPECT_EQ(texts(doc, u"Field308"_s), QStringList{u"3"_s});
        EXPECT_EQ(texts(doc, u"dtot6"_s), QStringList{"160,2"});
    }
}

// A list whose pieces have no length: no length total, of its dye lots
// either, neither 0,0 as if summed nor an earlier text.
TEST_P(PackingListCompattoDbTest, PezzeSenzaLunghezza)
{
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL")));
    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaP layout;
    const Document &doc = stampa(layout, p);
    EXPECT_TRUE(texts(doc, u"Tot6"_s).isEmpty());
    EXPECT_TRUE(texts(doc, u"dtot6"_s).isEmpty());
    EXPECT_TRUE(texts(doc, u"ptot6"_s).isEmpty());
}

// Pieces whose work order is gone (no work-order row): they come first on
// both engines, each piece in its place, whatever order they were stored in.
TEST_P(PackingListCompattoDbTest, PezzeSenzaDispoPrima)
{
    for (const char *dispo : {"2300099", "2300098"})
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, "
                                          "KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, "
                                          "KQ02_MT_LORDI) VALUES (200, ?, 1, 7, 'B1', 1, 10)"),
                           {QString::fromLatin1(dispo)}));
    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaP layout;
    const Document &doc = stampa(layout, p);
    EXPECT_EQ(texts(doc, u"LBLPEZZA"_s), QStringList({"98-1", "99-1", "45-1", "45-2", "45-9001"}));
    EXPECT_EQ(texts(doc, u"Tot6"_s), QStringList({"20,0", "148,3", "12,0"}));
    EXPECT_EQ(texts(doc, u"Field308"_s), QStringList({"2", "3"}));
    EXPECT_EQ(texts(doc, u"dtot6"_s), QStringList({"20,0", "160,2"}));
}

// A piece stored with no work-order code at all, or an empty one, heads the
// group of pieces without a work order: that group's length is its metres,
// never an empty total beside the row that prints them.
TEST_P(PackingListCompattoDbTest, PezzaSenzaCodiceDellaDispo)
{
    for (const DbValue &codice : {DbValue(), DbValue(u""_s)}) {
        SCOPED_TRACE(codice.isNull() ? "Null" : "vuoto");
        ASSERT_TRUE(esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 200"_s));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, "
                                          "KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, "
                                          "KQ02_MT_LORDI) VALUES (200, ?, 1, 7, 'B1', 1, 10)"),
                           {codice}));
        ParametriPL p;
        p.tabSele = 2;
        ActPLDorvaP layout;
        const Document &doc = stampa(layout, p);
        EXPECT_EQ(texts(doc, u"Tot6"_s), QStringList({"10,0", "148,3", "12,0"}));
        EXPECT_EQ(texts(doc, u"dtot6"_s), QStringList({"10,0", "160,2"}));
        EXPECT_EQ(texts(doc, u"ptot6"_s), QStringList{"170,2"});
    }
}

// A piece stored without a progressive is no scrap piece: it prints and
// counts with "Dettaglio Scarto" ticked as without, where only the scrap
// piece (9001) is left out.
TEST_P(PackingListCompattoDbTest, PezzaSenzaProgressivoNonEScarto)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = NULL WHERE KQ02_NUM_PEZZA = 101"_s));
    for (int scarto : {0, 1}) {
        SCOPED_TRACE(scarto);
        ParametriPL p;
        p.tabSele = 2;
        p.chkScarto = {scarto, 0};
        ActPLDorvaP layout;
        const Document &doc = stampa(layout, p);
        EXPECT_EQ(texts(doc, u"Tot6"_s), scarto ? QStringList{"148,3"} : QStringList({"148,3", "12,0"}));
        EXPECT_EQ(texts(doc, u"Field308"_s), QStringList{scarto ? u"2"_s : u"3"_s});
        EXPECT_EQ(texts(doc, u"Field309"_s), QStringList{scarto ? u"2"_s : u"3"_s});
    }
}

// A list of scrap pieces only printed without them: the layout runs on no
// rows and prints no piece, no total and no portal name of its own.
TEST_P(PackingListCompattoDbTest, SoloScartiSenzaRighe)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = KQ02_COD_PROG + 9000 WHERE KQ02_COD_PROG < 9000"_s));
    ParametriPL p;
    p.tabSele = 2;
    p.chkScarto = {1, 0};
    p.txtPdfPortale = u"/p/PKL2023-000044.pdf"_s;
    ActPLDorvaP layout;
    const Document &doc = stampa(layout, p);
    EXPECT_TRUE(texts(doc, u"LBLPEZZA"_s).isEmpty());
    EXPECT_TRUE(texts(doc, u"Field309"_s).isEmpty());
    EXPECT_EQ(p.txtPdfPortale, u"/p/PKL2023-000044.pdf"_s);
}

// The customer's own numbering read from its parameters, its code matched
// as the number the parameters store: "C" names every piece by its global
// number, any other flag or none by work order and progressive.
TEST_P(PackingListCompattoDbTest, NumerazioneDelClienteDalDatabase)
{
    const std::pair<DbValue, QStringList> casi[] = {
        {DbValue(u"C"_s), {"000000102", "000000101", "000000103"}},
        {DbValue(u"c"_s), {"45-1", "45-2", "45-9001"}},
        {DbValue(), {"45-1", "45-2", "45-9001"}},
    };
    for (const auto &[flag, pezze] : casi) {
        SCOPED_TRACE(flag.isNull() ? std::string("Null") : flag.text().toStdString());
        ASSERT_TRUE(esegui(u"UPDATE KQ12_CLINORM SET KQ12_NUMCOMP = ?"_s, {flag}));
        ParametriPL p;
        p.tabSele = 2;
        ActPLDorvaP layout;
        const Document &doc = stampa(layout, p);
        EXPECT_EQ(texts(doc, u"LBLPEZZA"_s), pezze);
    }
}

// Every compact layout from the database: the work order's length as each
// prints it (the customer-piece list unrounded).
TEST_P(PackingListCompattoDbTest, OgniLayoutCompattoDalDatabase)
{
    registerPackingListLayouts();
    const std::pair<const char *, const char *> casi[] = {
        {"actPLDorvaP", "160,2"}, {"actPLDorvaPC", "160,25"}, {"actPLDorvaPNet", "160,2"}, {"actPLTedesco", "160,25"}};
    for (const auto &[nome, metri] : casi) {
        SCOPED_TRACE(nome);
        std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(nome));
        auto *layout = dynamic_cast<CompactPackingList *>(creato.get());
        ASSERT_NE(layout, nullptr);
        ParametriPL p;
        p.tabSele = 2;
        layout->imposta(&p, serviziPLDalDatabase(conn()));
        const QueryPL q = queryDatiPL(7, QString(), p, Database::dialect(conn()));
        layout->dataControl.connectionString = conn();
        layout->dataControl.source = q.sql;
        layout->dataControl.params = q.params;
        const RunResult r = layout->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(texts(layout->document(), u"dtot6"_s), QStringList{QString::fromLatin1(metri)});
        EXPECT_EQ(texts(layout->document(), u"Field308"_s), QStringList{"3"});
    }
}

TZ_INSTANTIATE_DB_TEST(PackingListCompattoDbTest);

} // namespace
namespace {

// The row's two lengths as plain rounded text (no grouping, no trailing
// zeros): a piece without a length shows none, in yards neither (a 0 would
// read as measured at 0 m); in yards (a capital Y only) both from the
// metres, to two decimals.
TEST(PackingListCompatto, LunghezzeDellaRiga)
{
    const struct {
        std::optional<double> metri;
        const char *flag;
        const char *riscontrati, *netti;
    } casi[] = {
        {std::nullopt, "M", nullptr, nullptr},
        {std::nullopt, "Y", nullptr, nullptr},
        {100, "Y", "109,41", "109,41"},
        {100, "y", "100", "100"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.metri.value_or(-1)) + " " + c.flag);
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 0, c.metri.value_or(0), 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        if (!c.metri)
            pezzi[0].extra[u"KQ02_MT_LORDI"_s] = DbValue();
        pezzi[0].extra[u"KQ01_FLAG2"_s] = QString::fromLatin1(c.flag);
        EsecuzioneCompattaPL e = esecuzioneP();
        e.esegui({}, {}, pezzi);
        const auto stampato = [](const char *t) { return t ? QStringList{QString::fromLatin1(t)} : QStringList(); };
        EXPECT_EQ(e.t("lbldato7"), stampato(c.riscontrati));
        EXPECT_EQ(e.t("lbldato18"), stampato(c.netti));
    }
}

// The length totals: a work order's and the list's to one decimal, ties to
// the even digit; a dye lot's in yards converted from its one-decimal text.
TEST(PackingListCompatto, LunghezzeDeiTotaliArrotondate)
{
    const std::pair<double, const char *> casi[] = {{1234.45, "1.234,4"}, {1234.55, "1.234,6"}, {0.05, "0,0"}};
    for (const auto &[metri, atteso] : casi) {
        SCOPED_TRACE(metri);
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 0, metri, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        EsecuzioneCompattaPL e = esecuzioneP();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("dtot6"), QStringList{atteso});
        EXPECT_EQ(e.t("ptot6"), QStringList{atteso});
    }
    std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 0, 1234.46, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    EsecuzioneCompattaPL e = esecuzioneP();
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(e.t("Tot6"), QStringList{"1.234,5"});
    EsecuzioneCompattaPL y = esecuzioneP();
    OpzioniFixturePL o;
    o.flag2 = u"Y"_s;
    y.esegui({}, o, pezzi);
    EXPECT_EQ(y.t("Tot6"), QStringList{"1350,66"});
}

} // namespace
