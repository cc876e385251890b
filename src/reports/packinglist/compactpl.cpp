#include "compactpl.h"

#include "core/convert.h"
#include "platform/report/format.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

// ---- captions by language: Italian, English, French, German, Spanish -------
// Italian nullptr: the design text of the control stands.
const SezioniPlVoce kCompattaTestata[] = {
    {"lbltesta", {nullptr, "INSPECTION SUMMARY REPORT (PACKING LIST)", "Recapitulation du controle (PACKINGLIST)",
                  "KONTROLLE BERICHT (PACKING LIST)", nullptr}},
    {"lbldispo", {nullptr, "DISPOSITION N°", "DISPOSITION N°", "EINTEILUNG N°", nullptr}},
    {"lbldata", {nullptr, "Date", "Date", "Datum", nullptr}},
    {"lbltesta1", {nullptr, "CLIENT (cliente)", "CLIENT (cliente)", "KUNDE (cliente)", "Cliente  (cliente)"}},
    {"lbltesta2", {nullptr, "Code (codice)", "Code (codice)", "Kode (codice)", "Código (codice)"}},
    {"lbltesta3", {nullptr, "Name (nome)", "Nom (nome)", "Name (nome)", "Nombre (nome)"}},
    {"lbltesta4", {nullptr, "Division (divisione)", "Division (divisione)", "Abteilung (divisione)",
                   "Divisiòn (divisione)"}},
    {"lbltesta33", {nullptr, nullptr, nullptr, "Kunden Auftrag (dispo cli.)", nullptr}},
    {"lbltesta8", {nullptr, "SUPPLIER (fornitore)", "Fournisseur (fornitore)", "LIEFERANTE (fornitore)",
                   "PROVEDOOR (fornitore)"}},
    {"lbltesta13", {nullptr, "Art. (Art.)", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)"}},
    {"lbltesta14", {nullptr, "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)", "Diseño (disegno)"}},
    {"lbltesta15", {nullptr, "Color (colore)", "Couleur (colore)", "Farbe (colore)", "Color (colore)"}},
    {"lbltesta17", {nullptr, "Fiber content (composizione)", "Composition (composizione)",
                    "Zusammensetzung (composizione)", "Composición  (composizione)"}},
    {"lbltesta8b", {nullptr, nullptr, nullptr, "KUNDE ARTIKEL (art.cliente)",
                    "Artículo del cliente (articolo cliente)"}},
    // The customer-article box repeats the article box's captions; in
    // Italian too, so its colour caption reads "color" in lower case.
    {"lbltesta11", {"Art. (art.):", "Art. (art.)", "Art. (art.)", "Art. (art.)", "Art. (Art.)"}},
    {"lbltesta14b", {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)",
                     "Diseño (disegno)"}},
    {"lbltesta12", {"Colore (color):", "Color (Colore)", "Couleur (Colore)", "Farbe (Colore)", "Color (colore)"}},
    {"lbltesta34", {nullptr, nullptr, nullptr, "Saksl  (stagione)", nullptr}},
    {"lbltesta18", {nullptr, "VUD (ordine)", "Ordre du client (ordine)", "Kunden Auftrag (ordine)",
                    "Pedido (ordine)"}},
};

const SezioniPlVoce kCompattaColonne[] = {
    {"lblINT1", {nullptr, "Inspection Piece (N° di controllo)", "N.Rouleau (N° di controllo)",
                 "Stück Nummer (N° di controllo)", "Piezas N. (N° di controllo)"}},
    {"lblINT2", {nullptr, "Shade N° (Tonalità N°)", "Tonalité (Tonalità N°)", "Farbpartie Nummer (Tonalità N°)",
                 "Acabado N° (Tonalità N°)"}},
    {"lblINT11", {nullptr, "Overall Width (Altezza totale)", "Laize Totale (Altezza totale)",
                  "Aussenbreite   (Altezza totale)", "Ancho Total (Altezza totale)"}},
    {"lblINT20", {nullptr, "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm",
                  "Declarados (dichiar.) cm"}},
    {"lblINT22", {nullptr, "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm",
                  "Declarados (dichiar.) cm"}},
    {"lblINT21", {nullptr, "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm",
                  "Contados (riscontr.) cm"}},
    {"lblINT23", {nullptr, "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm",
                  "Contados (riscontr.) cm"}},
    {"lblINT12", {nullptr, "Cuttable Width (Altezza utile)", "Laize sans Lisiere (Altezza utile)",
                  "Nutzbreite (Altezza utile)", "Ancho Real (Altezza utile)"}},
    {"lblINT13", {nullptr, "Hoffman test (Prova di Hoffman)", "Stabilité (Prova di Hoffman)",
                  "Hoffman test (Prova di Hoffman)", "Hoffman test (Prova di Hoffman)"}},
    {"lblint13b", {nullptr, "WA \\ c", "C \\ c", "K \\ c", "WA \\ c"}},
    {"lblint13c", {nullptr, "WE \\t", "T \\t", "S \\t", "WE \\t"}},
    {"lblINT14", {nullptr, "Weight (Grammatura)", "Poids (Grammatura)", "Gewicht (Grammatura)", "Weight (Grammatura)"}},
    {"lblINT24", {nullptr, "Declared (dichiar.)", "Declaree (dichiar.)", "Soll (dichiar.)", "Declarados (dichiar.)"}},
    {"lblINT25", {nullptr, "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)", "Contados (riscontr.)"}},
    {"lblINT26", {nullptr, "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)", "Contados (riscontr.)"}},
    {"lblINT15", {nullptr, "Piece Weight(Peso Pezza) KG", "Poids Piece (Peso Pezza) KG", "Stück Gewicht (Peso Pezza) KG",
                  "Piece Weight(Peso Pezza) KG"}},
};

const SezioniPlVoce kCompattaMetri[] = {
    {"lblINT6", {nullptr, "Checked Length (Lunghezza riscontrata) mt", "Longueur Relevee (Lunghezza riscontrata) mt",
                 "Brutto Masse Dorvalin (Lunghezza riscontrata) mt", "Metros contados  (Lunghezza riscontrata) "}},
    {"lblINT10", {nullptr, "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt",
                  "Netto Mt (Lunghezza netta)", "Metros netos  (Lunghezza netta) "}},
};

const SezioniPlVoce kCompattaYarde[] = {
    {"lblINT6", {"Lung. riscont. (Checked Lenght yds)", "Checked Length (Lunghezza riscontrata) yds",
                 "Longueur Relevee (Lunghezza riscontrata) yds", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds",
                 "Lung. riscont. (Checked Lenght yds)"}},
    {"lblINT10", {"Yds nette (Net Lenght yds)", "Net Length (Lunghezza netta) yds", "Mts net (Lunghezza netta) yds",
                  "Netto yds (Lunghezza netta)", "Yds nette (Net Lenght yds)"}},
};

constexpr const char *kCompattaTahoma = "Tahoma";
constexpr const char *kCompattaArial = "Arial";

TabellaCompattaPL creaTabellaCompattaPL()
{
    using A = Align;
    const auto S = Summary::None;
    TabellaCompattaPL t;
    t.titolo = "Packing-List P";
    // The heading block above the column headings.
    t.testata = {
        {"Lingua1", 425, 142, 1134, 283, "KQ12_LINGUA", nullptr, nullptr, A::Left, false, S, 12},
        {"lingua", 2976, 142, 1134, 283, nullptr, "lingua", nullptr, A::Left, false, S, 10},
        {"lblyarde", 5102, 142, 2835, 283, "KQ01_FLAG2", nullptr, nullptr, A::Left, false, S, 10},
        {"lbltesta", 5669, 567, 5811, 283, nullptr, "REPORT FINALE DELL'ISPEZIONE", nullptr, A::Left, true, S, 12},
        {"lblintesta", 283, 709, 5386, 425, "KQ01_INTESTA", nullptr, nullptr, A::Center, false, S, 14.5, true},
        {"lbldispo", 5669, 992, 2126, 284, nullptr, "DISPOSIZIONE N°:", nullptr, A::Left, true, S, 11, true},
        {"KQ01_COD_NUMERO_KQ02", 7937, 992, 3402, 284, "KQ01_COD_NUMERO_KQ02", nullptr, nullptr, A::Left, true, S, 11,
         true},
        {"lbltesta1", 283, 1559, 1560, 425, nullptr, "CLIENTE (Client)", nullptr, A::Left, true, S, 8.5, true},
        {"lbltesta2", 2693, 1559, 1559, 425, nullptr, "Codice (code)", nullptr, A::Left, true, S, 8.5, true},
        {"Field166", 4110, 1559, 992, 425, "KQ01_cliente", nullptr, nullptr, A::Left, true, S, 10},
        {"lblnr", 8929, 1559, 1276, 284, nullptr, "PK-list nr.:", nullptr, A::Left, true, S, 11},
        {"Field45", 10205, 1559, 992, 284, "KQ04_NUMERO", nullptr, nullptr, A::Left, true, S, 11},
        {"lbltesta3", 283, 1984, 1560, 284, nullptr, "Nome (name):", nullptr, A::Left, true, S, 8.5, true},
        {"Field236", 1843, 1984, 3259, 284, "KQ01_coddes", nullptr, nullptr, A::Left, true, S, 10},
        {"lbldata", 8929, 1984, 1134, 284, nullptr, "Data:", nullptr, A::Left, true, S, 11},
        {"flddata", 9638, 1984, 1417, 284, "KQ04_DATA", nullptr, nullptr, A::Left, true, S, 11},
        {"lbltesta4", 283, 2268, 1843, 425, nullptr, "Divisione (division):", nullptr, A::Left, true, S, 8.5, true},
        {"txtPage", 9354, 2268, 709, 283, nullptr, nullptr, nullptr, A::Right, true, S, 8, false, kCompattaTahoma},
        {"txtPages", 10346, 2268, 709, 283, nullptr, nullptr, nullptr, A::Left, true, Summary::PageCount, 8, false,
         kCompattaTahoma},
        {"fldDest", 7228, 2551, 2410, 284, nullptr, "DESTINATARIO", nullptr, A::Left, false, S, 8.5, true},
        {"lbltesta33", 283, 2693, 1843, 425, nullptr, "Dispo cilente:", nullptr, A::Left, true, S, 8.5, true},
        {"Field258", 2126, 2693, 2835, 283, "KQ01_DISPOCLI", nullptr, nullptr, A::Left, true, S, 10},
        {"fldDest2", 7228, 2835, 4111, 283, "KQ01_DESTINA", nullptr, nullptr, A::Left, false, S, 10},
        {"lbltesta8b", 7228, 3118, 2977, 284, nullptr, "ARTICOLO CLIENTE", nullptr, A::Left, true, S, 8.5, true},
        {"lbltesta8", 283, 3402, 2977, 425, nullptr, "ARTICOLO", nullptr, A::Left, true, S, 8.5, true},
        {"lbltesta11", 7228, 3402, 1701, 425, nullptr, "Art. (art.):", nullptr, A::Left, true, S, 8.5, true},
        {"Field244", 8929, 3402, 2551, 425, "KQ01_CLI_ARTIC", nullptr, nullptr, A::Left, true, S, 10},
        {"Field263", 2126, 3685, 2409, 425, "KQ01_ARTICOLO", nullptr, nullptr, A::Left, true, S, 10},
        {"lbltesta14b", 7228, 3685, 1559, 284, nullptr, "Disegno (pattern):", nullptr, A::Left, true, S, 8.5, true},
        {"Field318", 8929, 3685, 2410, 284, "KQ01_DISCLI", nullptr, nullptr, A::Left, true, S, 10},
        {"lbltesta13", 283, 3827, 1418, 425, nullptr, "Art. (art.):", nullptr, A::Left, true, S, 8.5, true},
        {"lbltesta12", 7228, 3969, 1701, 283, nullptr, "Colore (Color):", nullptr, A::Left, true, S, 8.5, true},
        {"Field260", 8929, 3969, 2551, 283, "KQ01_COLOCLI", nullptr, nullptr, A::Left, true, S, 10},
        {"lbltesta14", 283, 4110, 1560, 284, nullptr, "Disegno (pattern):", nullptr, A::Left, true, S, 8.5, true},
        {"Field267", 2126, 4110, 2409, 284, "KQ01_DISEGNO", nullptr, nullptr, A::Left, true, S, 10},
        {"lbltesta34", 7228, 4252, 3118, 283, nullptr, "Stagione (season):", nullptr, A::Left, true, S, 8.5, true},
        {"Field320", 9496, 4252, 1984, 283, "KQ01_Stagione", nullptr, nullptr, A::Left, true, S, 10},
        {"lbltesta15", 283, 4394, 1418, 283, nullptr, "Colore (color):", nullptr, A::Left, true, S, 8.5, true},
        {"Field269", 2126, 4394, 2409, 283, "KQ01_COLORE", nullptr, nullptr, A::Left, true, S, 10},
        {"lbltesta18", 7228, 4535, 2552, 284, nullptr, "N.Ordine (p.o. N°):", nullptr, A::Left, true, S, 8.5, true},
        {"Field272", 9496, 4535, 1984, 284, "KQ01_ORDINE", nullptr, nullptr, A::Left, true, S, 10},
        {"lbltesta17", 283, 4677, 1843, 425, nullptr, "Comp. (fiber content):", nullptr, A::Left, true, S, 8.5, true},
        {"Field271", 2126, 4677, 2835, 567, "KQ01_COMPOSIZ", nullptr, nullptr, A::Left, true, S, 10},
        {"Field326", 7228, 4819, 2552, 283, nullptr, "Committente:", nullptr, A::Left, true, S, 8.5, true},
        {"Field325", 9496, 4819, 1984, 283, "KQ01_COMMITT", nullptr, nullptr, A::Left, true, S, 10},
    };
    // The column headings at the foot of the heading.
    t.intestazioni = {
        {"lblINT6", 2551, 5244, 709, 1134, nullptr, "Lung. riscont. (Checked Lenght mt)", nullptr, A::Center, true, S,
         6, true},
        {"Field322", 3402, 5244, 567, 142, "KQ02_MT_LORDI", nullptr, "#,##0.0", A::Right, false, S, 7, false,
         kCompattaTahoma},
        {"lblINT1", 283, 5386, 851, 850, nullptr, "N° di controllo (Inspection N°)", nullptr, A::Center, true, S, 6, true,
         kCompattaArial},
        {"lblINT2", 1559, 5386, 850, 992, nullptr, "Tonalità N° (Shade N°)", nullptr, A::Center, true, S, 6, true,
         kCompattaArial},
        {"lblINT10", 3260, 5386, 709, 850, nullptr, "Metri Netti (Net Lenght mt)", nullptr, A::Center, true, S, 6, true},
        {"lblINT11", 4677, 5386, 1417, 567, nullptr, "Altezza totale (Overall Widht)", nullptr, A::Center, true, S, 6,
         true},
        {"lblINT12", 6094, 5386, 1276, 425, nullptr, "Altezza utile (Cuttable Widht)", nullptr, A::Center, true, S, 6,
         true},
        {"lblINT13", 7654, 5386, 850, 567, nullptr, "Stabilità (Stability)", nullptr, A::Center, true, S, 6, true},
        {"lblINT14", 8504, 5386, 1701, 283, nullptr, "Grammatura (Weight)", nullptr, A::Center, true, S, 6, true},
        {"lblINT15", 10488, 5386, 567, 992, nullptr, "Peso pezza (Piece Weight) KG", nullptr, A::Center, true, S, 6,
         true},
        {"Field328", 3969, 5528, 708, 425, nullptr, "Pannelli (Panels)", nullptr, A::Center, true, S, 6, true},
        {"lblINT24", 8504, 5669, 567, 425, nullptr, "Dich. (Decl.)", nullptr, A::Center, true, S, 6, true},
        {"lblINT25", 9071, 5669, 567, 425, nullptr, "Risc. (Check.)", nullptr, A::Center, true, S, 6, true},
        {"lblINT26", 9638, 5669, 567, 425, nullptr, "Risc. (Check.)", nullptr, A::Center, true, S, 6, true},
        {"lblINT20", 4677, 5953, 709, 425, nullptr, "Dichiarata (Declared)", nullptr, A::Center, true, S, 6, true},
        {"lblINT21", 5528, 5953, 566, 425, nullptr, "Riscont. (Check.)", nullptr, A::Center, true, S, 6, true},
        {"lblINT22", 6236, 5953, 709, 425, nullptr, "Dichiarata (Declared)", nullptr, A::Center, true, S, 6, true},
        {"lblINT23", 6945, 5953, 567, 425, nullptr, "Riscont. (Check.)", nullptr, A::Center, true, S, 6, true},
        {"lblint13b", 7654, 5953, 425, 425, nullptr, "C \\ wa", nullptr, A::Center, true, S, 6, true},
        {"lblint13c", 8079, 5953, 425, 425, nullptr, "T \\ we", nullptr, A::Center, true, S, 6, true},
        {"Field250", 8504, 6094, 567, 284, nullptr, "g/m²", nullptr, A::Center, true, S, 7, true},
        {"Field251", 9071, 6094, 567, 284, nullptr, "g/m²", nullptr, A::Center, true, S, 7, true},
        {"Field221", 9638, 6094, 567, 284, nullptr, "g/m", nullptr, A::Center, true, S, 7, true},
    };
    t.lineeTestata = {
        {"Line81", 283, 5244, 283, 6520},     {"Line110", 1417, 5244, 1417, 6520},
        {"Line111", 2409, 5244, 2409, 6520},  {"Line112", 3260, 5244, 3260, 6520},
        {"Line126", 3969, 5244, 3969, 6520},  {"Line246", 4677, 5244, 4677, 6520},
        {"Line128", 6094, 5244, 6094, 6520},  {"Line130", 7512, 5244, 7512, 6520},
        {"Line131", 8504, 5244, 8504, 6520},  {"Line134", 10205, 5244, 10205, 6520},
        {"Line242", 11480, 5244, 11480, 6520}, {"Line132", 9071, 5669, 9071, 6520},
        {"Line133", 9638, 5669, 9638, 6520},  {"Line127", 5386, 5811, 5386, 6520},
        {"Line129", 6945, 5811, 6945, 6520},  {"Line240", 8079, 5811, 8079, 6520},
        {"Line80", 283, 5244, 11480, 5244},   {"Line238", 8504, 5669, 10205, 5669},
        {"Line237", 4677, 5811, 8504, 5811},  {"Line135", 283, 6378, 11480, 6378},
    };
    auto dato = [](const char *nome, Tw l, Tw w, const char *colonna, const char *formato = nullptr,
                   A allinea = A::Right, bool visibile = true, const char *faccia = kCompattaTahoma) {
        return CellaPL{nome, l, 0, w, 142, colonna, nullptr, formato, allinea, visibile, Summary::None, 7, false, faccia};
    };
    t.riga = {
        // The grade, hidden: kept inside the page frame under the first column.
        dato("lbldato5", 283, 567, "KQ02_SCELTA", nullptr, A::Center, false),
        dato("LBLPEZZA", 283, 1500, nullptr, nullptr, A::Left),
        dato("Field324", 425, 851, nullptr, nullptr, A::Left),
        {"Field181", 850, 0, 142, 200, nullptr, "-", nullptr, A::Left, false, S, 7},
        dato("lbldato1", 1134, 1134, "KQ02_COD_NUMERO_KQ01", nullptr, A::Left, false),
        dato("lbldato3", 1417, 1134, "KQ02_BAGNO", nullptr, A::Center, true, nullptr),
        dato("lblproggen", 1701, 1134, "KQ02_NUM_PEZZA", nullptr, A::Left, false),
        dato("lbldato7", 2693, 567, "KQ02_MT_LORDI", "#,##0.0"),
        dato("lbldato18", 3402, 567, "KQ02_MT_LORDI", "#,##0.00"),
        dato("lbldato2", 3969, 283, "KQ02_COD_PROG", nullptr, A::Left, false, nullptr),
        dato("Field327", 4110, 567, "KQ02_PANNELLO"),
        dato("lbldato19", 4677, 567, "KQ02_alttotdic"),
        dato("lbldato20", 5386, 567, "KQ02_alttotril"),
        dato("lbldato21", 6378, 567, "KQ02_ALTEZZADIC"),
        dato("lbldato22", 6945, 567, "KQ02_ALTEZZA_P"),
        dato("Field307", 7654, 425, "KQ02_HOFFTC", nullptr, A::Center),
        dato("lbldato23b", 8079, 425, "KQ02_HOFFTT", nullptr, A::Center),
        dato("lbldato24", 8504, 567, "KQ01_PESOMTQ", "#,##0"),
        dato("lbldato25", 9071, 567, "KQ02_PESOMTQ"),
        dato("lbldato26", 9638, 567, "KQ02_PESOMTL", "#,##0"),
        dato("lbldato27", 10488, 567, "KQ02_PESO_NETTO", "#,##0.00"),
    };
    for (const auto &[nome, x] : std::initializer_list<std::pair<const char *, Tw>>{
             {"Line83", 283}, {"Line234", 283}, {"Line84", 1417}, {"Line85", 2409}, {"Line86", 3260},
             {"Line87", 3969}, {"Line247", 4677}, {"Line101", 5386}, {"Line102", 6094}, {"Line103", 6945},
             {"Line104", 7512}, {"Line239", 8079}, {"Line105", 8504}, {"Line106", 9071}, {"Line107", 9638},
             {"Line108", 10205}, {"Line109", 11520}})
        t.lineeRiga.push_back({nome, x, 0, x, 200});

    // The footers. The lengths Tot6, dtot6 and ptot6 carry no output format:
    // their handlers write the final text.
    t.piedeBagno = {
        {"Tot6", 2551, 0, 709, 142, nullptr, "Tot6", nullptr, A::Right, true, S, 7},
        {"Field262", 283, 50, 1843, 142, nullptr, "Tot.Bagno", nullptr, A::Left, true, S, 7},
        {"Tot3", 2126, 50, 709, 142, "KQ02_NUMPEZCLI", nullptr, nullptr, A::Left, false, S, 7},
        {"tot15", 10205, 50, 850, 142, "KQ02_PESO_NETTO", nullptr, "#,##0.00", A::Right, true, Summary::Sum, 7},
        // How many of the lot's pieces carry a weight: a sum over none is empty.
        {"contaPesoBagno", 10205, 50, 850, 142, "KQ02_PESO_NETTO", nullptr, nullptr, A::Left, false, Summary::Count, 7},
        {"TotMtCol", 2409, 425, 567, 142, "KQ02_MT_LORDI", nullptr, "#,##0.0", A::Right, false, Summary::Sum, 7, true},
        // How many of the lot's pieces carry a length: a sum over none is no
        // length, as the work order's and the list's totals read.
        {"contaMtBagno", 2409, 425, 567, 142, "KQ02_MT_LORDI", nullptr, nullptr, A::Left, false, Summary::Count, 7},
        {"NUMPL2", 6661, 425, 1418, 284, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr, A::Left, false, S, 7},
        {"KQ02_BAGNO", 2409, 567, 1134, 142, "KQ02_BAGNO", nullptr, nullptr, A::Center, false, S, 7, false,
         kCompattaTahoma},
        {"NUMDISPO2", 4819, 567, 850, 142, "KQ02_COD_NUMERO_KQ01", nullptr, nullptr, A::Left, false, S, 7, false,
         kCompattaTahoma},
    };
    // The right border of the footers ends with the band: a rule drawn
    // lower would stretch the band over the next one.
    t.lineePiedeBagno = {{"Line147", 11520, 0, 11520, 345}, {"Line136", 283, 0, 11520, 0}, {"Line241", 283, 283, 11480, 283}};
    t.piedeDispo = {
        {"Field291", 283, 0, 1843, 283, nullptr, "Tot.Dispo", nullptr, A::Left, true, S, 7},
        // The pieces it prints: counted on the list's id, which every row
        // carries; a piece stored without a progressive is a piece too.
        {"Field308", 1417, 0, 1134, 283, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr, A::Center, true, Summary::Count, 7},
        {"dtot3", 2126, 0, 709, 283, "KQ02_NUMPEZCLI", nullptr, nullptr, A::Left, false, S, 7},
        {"dtot6", 2551, 0, 709, 142, nullptr, nullptr, nullptr, A::Right, true, S, 7},
        {"NUMDISPO", 7795, 0, 851, 142, "KQ02_COD_NUMERO_KQ01", nullptr, nullptr, A::Left, false, S, 7, false,
         kCompattaTahoma},
        // The totals line ends on the rule over the note.
        {"Field312", 8787, 50, 1418, 233, "KQ02_PESOMTL", nullptr, "0", A::Right, true, Summary::Average, 7},
        {"Field313", 8787, 50, 851, 233, "KQ02_PESOMTQ", nullptr, "0", A::Right, true, Summary::Average, 7},
        {"dtot15", 10205, 50, 850, 233, "KQ02_PESO_NETTO", nullptr, "#,##0.00", A::Right, true, Summary::Sum, 7},
        {"KQ01_NOTEPL", 283, 283, 11197, 284, "KQ01_NOTEPL", nullptr, nullptr, A::Left, true, S, 7, false,
         kCompattaTahoma},
        {"NUMPL", 6661, 425, 1418, 284, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr, A::Left, false, S, 7},
        // How many pieces carry each weight: an average or a sum over none
        // is empty.
        {"contaMtlDispo", 8787, 50, 709, 233, "KQ02_PESOMTL", nullptr, nullptr, A::Left, false, Summary::Count, 7},
        {"contaMtqDispo", 8787, 50, 709, 233, "KQ02_PESOMTQ", nullptr, nullptr, A::Left, false, Summary::Count, 7},
        {"contaPesoDispo", 10205, 50, 850, 233, "KQ02_PESO_NETTO", nullptr, nullptr, A::Left, false, Summary::Count, 7},
    };
    t.lineePiedeDispo = {{"Line243", 11520, 0, 11520, 375}, {"Line142", 283, 283, 11480, 283}};
    t.piedeLista = {
        {"Field305", 283, 283, 1843, 284, nullptr, "Tot.PKL", nullptr, A::Left, true, S, 7},
        {"Field309", 1417, 283, 1134, 284, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr, A::Center, true, Summary::Count,
         7},
        {"ptot3", 2126, 283, 709, 284, "KQ02_NUMPEZCLI", nullptr, nullptr, A::Left, false, S, 7},
        {"ptot6", 2551, 283, 709, 142, nullptr, nullptr, nullptr, A::Right, true, S, 7},
        {"Field314", 8787, 283, 1418, 284, "KQ02_PESOMTL", nullptr, "0", A::Right, true, Summary::Average, 7},
        {"Field315", 8787, 283, 851, 284, "KQ02_PESOMTQ", nullptr, "0", A::Right, true, Summary::Average, 7},
        {"ptot15", 10205, 283, 850, 284, "KQ02_PESO_NETTO", nullptr, "#,##0.00", A::Right, true, Summary::Sum, 7},
        {"contaMtlLista", 8787, 283, 709, 284, "KQ02_PESOMTL", nullptr, nullptr, A::Left, false, Summary::Count, 7},
        {"contaMtqLista", 8787, 283, 709, 284, "KQ02_PESOMTQ", nullptr, nullptr, A::Left, false, Summary::Count, 7},
        {"contaPesoLista", 10205, 283, 850, 284, "KQ02_PESO_NETTO", nullptr, nullptr, A::Left, false, Summary::Count, 7},
    };
    t.lineePiedeLista = {{"Line207", 283, 0, 283, 709},
                         {"Line244", 11520, 0, 11520, 709},
                         {"Line245", 283, 142, 11520, 142},
                         {"Line143", 283, 709, 11520, 709}};
    t.caption = {kCompattaTestata, kCompattaColonne, kCompattaMetri, kCompattaYarde};
    return t;
}

void compattaLinee(Section &s, const std::vector<LineaPL> &linee)
{
    for (const LineaPL &l : linee)
        s.addLine(QString::fromLatin1(l.nome), l.x1, l.y1, l.x2, l.y2);
}

} // namespace

CellaPL &cellaPL(std::vector<CellaPL> &celle, const char *nome)
{
    for (CellaPL &c : celle)
        if (qstrcmp(c.nome, nome) == 0)
            return c;
    throw std::logic_error(std::string("no cell ") + nome + " in the table");
}

void sostituisciLineaPL(std::vector<LineaPL> &linee, const LineaPL &nuova)
{
    for (LineaPL &l : linee)
        if (qstrcmp(l.nome, nuova.nome) == 0) {
            l = nuova;
            return;
        }
    linee.push_back(nuova);
}

const TabellaCompattaPL &tabellaCompattaPL()
{
    static const TabellaCompattaPL tabella = creaTabellaCompattaPL();
    return tabella;
}

void disegnaPaginaCompattaPL(LayoutPL &layout)
{
    draw::Canvas &c = layout.canvas();
    c.setPenWidth(2);
    const Tw w = layout.page.paperWidth();
    const Tw h = layout.page.paperHeight();
    c.roundRect({330, 330, w - 660, h - 660}, 300, 300);
    c.setFont(draw::FontSpec{QStringLiteral("Tahoma"), 6});
    c.setTextAngle(900);
    c.text({150, 5000, 150, h - 5330}, layout.servizi().piedeStampa);
    c.setTextAngle(0);
}

CompactPackingList::CompactPackingList() : CompactPackingList(tabellaCompattaPL())
{
}

CompactPackingList::CompactPackingList(const TabellaCompattaPL &t) : m_tabella(t)
{
    caption = QString::fromLatin1(t.titolo);
    // Portrait A4: the table (283 to 11520 in the bands) sits just inside
    // the page frame drawn 330 twips inside the paper.
    page.leftMargin = 52;
    page.printWidth = 11520;
    page.topMargin = 400;
    page.bottomMargin = 400;

    Section &ph = addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 0);
    // The points marker the runner writes: never printed, kept on the page.
    if (!t.puntiInTestata)
        ph.addLabel(QStringLiteral("lblpt"), t.punti, QStringLiteral("lblpt")).visible = false;
    // The frame 330 twips inside the paper and the credit line along the
    // left edge, on every page.
    ph.onBeforePrint = [this] { disegnaPaginaCompattaPL(*this); };

    addGroupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("KQ02_NUM_PACKL_KQ04"), 0);
    Section &gdh =
        addGroupHeader(QStringLiteral("GrpDispoHeader"), QStringLiteral("KQ01_COD_NUMERO_KQ02"), t.altezzaTestata);
    gdh.newPageBefore = true;
    gdh.repeat = Repeat::OnPageIncludeNoDetail;
    gdh.add<Picture>(QStringLiteral("Image1"), t.logo);
    aggiungiCellePL(gdh, t.testata);
    for (const RiquadroPL &r : t.riquadri)
        gdh.add<Shape>(QString::fromLatin1(r.nome), r.box);
    if (t.puntiInTestata)
        gdh.addLabel(QStringLiteral("lblpt"), t.punti, QStringLiteral("lblpt")).visible = false;
    Label &pg = gdh.addLabel(QStringLiteral("lblPage"), {8929, t.altoPagina, 425, 283}, QStringLiteral("Pg."));
    Label &of = gdh.addLabel(QStringLiteral("lblOf"), {10063, t.altoPagina, 283, 283}, QStringLiteral("/"));
    for (Label *l : {&pg, &of})
        l->font = draw::FontSpec{QStringLiteral("Tahoma"), 8};
    pg.align = Align::Right;
    of.align = Align::Center;
    aggiungiCellePL(gdh, t.intestazioni);
    compattaLinee(gdh, t.lineeTestata);
    gdh.onFormat = [this] { testataFormat(); };
    gdh.onBeforePrint = [this] { testataBeforePrint(); };
    gdh.onAfterPrint = [this] { testataAfterPrint(); };

    // One dye lot as a code: "b1" typed at one station is the "B1" of another.
    addGroupHeader(QStringLiteral("grpBagnoHeader"), QStringLiteral("bagno"), 0).groupKeyAsCode = true;

    Section &riga = t.difettiPerPezza
                        ? addGroupHeader(QStringLiteral("GroupHeader2"), QStringLiteral("KQ02_NUM_PEZZA"), t.altezzaRiga)
                        : addSection(SectionKind::Detail, QStringLiteral("Detail"), t.altezzaRiga);
    // A piece stored without a global number shares the empty number with
    // any other such piece: its work order and progressive still name it, so
    // the next one opens its own row and counts in the totals.
    if (t.difettiPerPezza)
        riga.groupKeyAlso = {QStringLiteral("KQ02_COD_NUMERO_KQ01"), QStringLiteral("KQ02_COD_PROG")};
    aggiungiCellePL(riga, t.riga);
    compattaLinee(riga, t.lineeRiga);
    riga.onFormat = [this] {
        registraDispoRiga();
        dettaglioFormat();
    };
    riga.onBeforePrint = [this] { dettaglioBeforePrint(); };
    if (t.difettiPerPezza) {
        Section &dif = addSection(SectionKind::Detail, QStringLiteral("Detail"), t.altezzaDifetto);
        aggiungiCellePL(dif, t.difetto);
        compattaLinee(dif, t.lineeDifetto);
        dif.onFormat = [this] { difettoFormat(); };
        dif.onBeforePrint = [this] { difettoBeforePrint(); };
        addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter2"), 0);
    }

    Section &gbf = addSection(SectionKind::GroupFooter, QStringLiteral("grpBagnoFooter"), t.altezzaPiedeBagno);
    aggiungiCellePL(gbf, t.piedeBagno);
    compattaLinee(gbf, t.lineePiedeBagno);
    gbf.onBeforePrint = [this] { piedeBagnoBeforePrint(); };

    Section &gdf = addSection(SectionKind::GroupFooter, QStringLiteral("GrpDispoFooter"), t.altezzaPiedeDispo);
    aggiungiCellePL(gdf, t.piedeDispo);
    compattaLinee(gdf, t.lineePiedeDispo);
    gdf.onBeforePrint = [this] { piedeDispoBeforePrint(); };

    Section &gf1 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), 1765);
    aggiungiCellePL(gf1, t.piedeLista);
    for (auto [nome, top] : {std::pair{"bcode1", 709}, {"bcode2", 1134}}) {
        Barcode &b = gf1.add<Barcode>(QString::fromLatin1(nome), {t.sinistraBarre, Tw(top), 4677, 567});
        b.symbology = draw::Symbology::Code39;
        b.visible = false;
    }
    compattaLinee(gf1, t.lineePiedeLista);
    gf1.onBeforePrint = [this] { piedeListaBeforePrint(); };

    Section &pf = addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), 420);
    for (auto [nome, l, w, testo] : {std::tuple{"TotPagine", 8362, 425, "Pag."}, {"NumPagina", 8787, 284, "Field172"}}) {
        Field &f = pf.addField(QString::fromLatin1(nome), {Tw(l), 142, Tw(w), 283});
        f.setText(QString::fromLatin1(testo));
        f.font.size = 8.5;
        f.visible = false;
    }

    onReportStart = [this] {
        leggiImpostazioni();
        m_logoDisegno = get<Picture>(QStringLiteral("Image1")).image();
        if (!m_disegnoFisso)
            ricordaDisegno();
    };
}

bool CompactPackingList::restaAiNascondi(const QString &nome) const
{
    // A list without its pieces would go out, to the portal too, as the
    // list; a list with defects without its defect lines, as one whose
    // pieces have none. The K7 boxes the runner reads are those of the side
    // in front, where this list is the print type, not the K7 list.
    return traINomi(nome, {"Detail", "fldNote"}) || (m_tabella.difettiPerPezza && traINomi(nome, {"GroupFooter2"}));
}

bool CompactPackingList::restaNascosto(const QString &nome) const
{
    if (nome.compare(QLatin1String("Field322"), Qt::CaseInsensitive) == 0)
        return true;
    // The grade that "minimo + scelta" shows in its own box: a list that
    // keeps it hidden under the piece's identifier would print it over it.
    if (nome.compare(QLatin1String("lbldato5"), Qt::CaseInsensitive) == 0) {
        const rpt::Control *scelta = control(QStringLiteral("lbldato5"));
        const rpt::Control *pezza = control(QStringLiteral("LBLPEZZA"));
        return scelta && pezza && scelta->rect.left < pezza->rect.right() && pezza->rect.left < scelta->rect.right();
    }
    return false;
}

bool CompactPackingList::restaLegato(const QString &nome) const
{
    return nome.compare(QLatin1String("Field307"), Qt::CaseInsensitive) == 0 ||
           nome.compare(QLatin1String("lbldato23b"), Qt::CaseInsensitive) == 0;
}

void CompactPackingList::leggiImpostazioni()
{
    if (m_letto)
        return;
    m_letto = true;
    m_idPezza = impostazione(QStringLiteral("Zerirad"), QStringLiteral("IdPezza"));
    m_bcBolla = impostazione(QStringLiteral("Varie"), QStringLiteral("BCBolla"));
    m_pkl = impostazione(QStringLiteral("Portale"), QStringLiteral("PKL"));
}

void CompactPackingList::ricordaDisegno()
{
    // The captions every heading starts from before its language and unit
    // write theirs: a work order never keeps the previous one's captions.
    m_captionDisegno.clear();
    const CaptionLayoutPL &c = m_tabella.caption;
    for (auto voci : {c.testata, c.colonne, c.colonneMetri, c.colonneYarde, m_tabella.captionProprie})
        for (const SezioniPlVoce &v : voci) {
            const QString nome = QString::fromLatin1(v.nome);
            if (control(nome))
                m_captionDisegno.emplace_back(nome, text(nome));
        }
}

void CompactPackingList::disegnoDallaCostruzione()
{
    ricordaDisegno();
    m_disegnoFisso = true;
}

QString CompactPackingList::numerazione(const QString &cliente)
{
    const QString k = cliente.trimmed();
    auto it = m_numerazioni.find(k);
    if (it == m_numerazioni.end())
        it = m_numerazioni.emplace(k, servizi().numerazioneCliente ? servizi().numerazioneCliente(k) : QString()).first;
    return it->second;
}

int CompactPackingList::lingua() const
{
    return codiceLinguaPL(text(QStringLiteral("lingua")));
}

bool CompactPackingList::yarde() const
{
    return text(QStringLiteral("lblyarde")) == QLatin1String("Y");
}

std::optional<Amount> CompactPackingList::metriLordi(const QString &lista, const std::optional<QString> &dispo) const
{
    if (!servizi().metriLordi)
        return std::nullopt;
    // The work order as given: as a piece stores it, the sum keeps to its
    // own spelling's pieces.
    return servizi().metriLordi(valorePL(lista.trimmed()).wholePart(), dispo);
}

void CompactPackingList::registraDispoRiga()
{
    // The group the heading prints over: the work order within its list, or
    // the whole list where the heading breaks on no column (its total row
    // then counts every piece of the list, and sums every work order's
    // metres beside that count, not the last one's alone).
    const QString chiave = sectionNamed(QStringLiteral("GrpDispoHeader")).groupKey;
    QString gruppo = NullInTesto(value(QStringLiteral("KQ02_NUM_PACKL_KQ04"))) + u'|';
    // The key as the engine breaks on it: two work orders kept under the
    // two spellings of one number are two groups.
    if (!chiave.isEmpty())
        gruppo += testoComeSalvato(value(chiave));
    if (m_gruppoDispo != gruppo) {
        m_gruppoDispo = gruppo;
        m_dispoGruppo.clear();
    }
    // Once per work order the piece joined, as that row stores its number:
    // a piece written "2300046a" or "2300046A " is summed by the query of
    // "2300046A" already, and a second query would count the work order's
    // metres twice. Of a work order kept under both spellings ("2300045"
    // and "2300045 ", two work orders) each sums its own pieces, and both
    // count where one heading spans them. A piece that joined no work order
    // goes by its own number, without letter case and the blank after it.
    const QString scheda = testoComeSalvato(value(QStringLiteral("KQ01_COD_NUMERO_KQ02")));
    const bool diScheda = !scheda.trimmed().isEmpty();
    const QString dispo = diScheda ? scheda : testoComeSalvato(value(QStringLiteral("KQ02_COD_NUMERO_KQ01")));
    const auto stessa = [&](const QString &d) {
        return diScheda ? d.compare(dispo, Qt::CaseInsensitive) == 0
                        : d.trimmed().compare(dispo.trimmed(), Qt::CaseInsensitive) == 0;
    };
    if (std::none_of(m_dispoGruppo.begin(), m_dispoGruppo.end(), stessa))
        m_dispoGruppo.push_back(dispo);
}

std::optional<Amount> CompactPackingList::metriLordiDispo() const
{
    const QString lista = text(QStringLiteral("NUMPL"));
    if (m_dispoGruppo.empty())
        return metriLordi(lista, text(QStringLiteral("NUMDISPO")));
    std::optional<Amount> totale;
    for (const QString &dispo : m_dispoGruppo)
        if (const auto metri = metriLordi(lista, dispo))
            totale = totale.value_or(Amount()) + *metri;
    return totale;
}

QString CompactPackingList::metriUnDecimale(Amount metri)
{
    return formatValue(DbValue(metri.round(1, Rounding::HalfEven)), QStringLiteral("###,##0.0"));
}

QString CompactPackingList::inYarde(const QString &testo)
{
    return numeroPL(valorePL(yardePL(testo.trimmed())));
}

QString CompactPackingList::totaleNellUnita(const QString &metri) const
{
    return yarde() && !metri.trimmed().isEmpty() ? inYarde(metri) : metri;
}

void CompactPackingList::nascondiNetti()
{
    // Pieces known by their global number have no net column.
    if (m_idPezza == QLatin1String("generale"))
        for (const char *n : colonneNette())
            get(QString::fromLatin1(n)).visible = false;
}

// ---- work-order heading ----------------------------------------------------

void CompactPackingList::testataFormat()
{
    ++numpag;
    setText(QStringLiteral("txtPage"), (paginaConSpazio() ? QStringLiteral(" ") : QString()) + QString::number(numpag));
    Picture &logo = get<Picture>(QStringLiteral("Image1"));
    if (logoPersonale() && parametri().optTipoLogo == 1) {
        const std::optional<QString> personale = fileLogoPL(1, {}, servizi().cartellaProgramma);
        if (!personale || !logo.load(*personale))
            logo.clear();
    } else if (!logo.load(fileLogoDittaPL(servizi().cartellaProgramma))) {
        // Without logo.jpg the design's picture, never the logo of the work
        // order before, which may be another customer's.
        logo.set(m_logoDisegno);
    }
    nascondiNetti();
}

void CompactPackingList::testataBeforePrint()
{
    for (const auto &[nome, testo] : m_captionDisegno)
        setText(nome, testo);

    logoTestata();

    const int linguaCliente = linguaClientePL(text(QStringLiteral("Lingua1")));
    setText(QStringLiteral("lingua"), QString::number(parametri().linguaLayout(linguaCliente)));

    const bool destinazione = parametri().spunta(parametri().chkPDest, LatoForma::Stretta);
    get(QStringLiteral("fldDest")).visible = destinazione;
    get(QStringLiteral("fldDest2")).visible = destinazione;

    setText(QStringLiteral("lblyarde"), parametri().flagUnita(text(QStringLiteral("lblyarde"))));
    scriviCaption(lingua(), yarde());
}

void CompactPackingList::logoTestata()
{
    // The personal logo, or none; else the customer's, else logo.jpg (a
    // customer's file that cannot be read leaves logo.jpg of the Format).
    if (!logoDelCliente() || (logoPersonale() && parametri().optTipoLogo == 1))
        return;
    const QString cliente = text(QStringLiteral("Field166")).trimmed();
    const QString logoCliente = servizi().logoCliente ? servizi().logoCliente(cliente) : QString();
    if (const auto file = fileLogoPL(0, logoCliente, servizi().cartellaProgramma))
        get<Picture>(QStringLiteral("Image1")).load(*file);
}

void CompactPackingList::scriviCaption(int lingua, bool yarde)
{
    const CaptionLayoutPL &c = m_tabella.caption;
    scriviVociPL(*this, c.testata, lingua);
    scriviVociPL(*this, c.colonne, lingua);
    scriviVociPL(*this, yarde ? c.colonneYarde : c.colonneMetri, lingua);
    scriviVociPL(*this, m_tabella.captionProprie, lingua);
}

void CompactPackingList::testataAfterPrint()
{
    const QDate giorno = dataListaPL(text(QStringLiteral("flddata")));
    // Without a date of its own the heading names nothing: the name the print
    // form gave this list before the run stands (a list not dated yet takes
    // the day of the print there), and its copy is found under it.
    if (const auto nome = nomePdfPortale(m_pkl, giorno, text(QStringLiteral("Field45")), parametri().pdfalt))
        parametri().txtPdfPortale = *nome;
}

// ---- piece rows -------------------------------------------------------------

void CompactPackingList::dettaglioFormat()
{
    // The yards print as converted, two decimals, past the column's pattern
    // (one decimal in lbldato7 would drop one).
    if (yarde())
        for (const char *n : {"lbldato7", "lbldato18"})
            lunghezzaInYarde(n);
    nascondiNetti();
}

void CompactPackingList::lunghezzaInYarde(const char *nome)
{
    // A piece never measured has no yards either, not the 0 the conversion
    // gives an empty length.
    const QString n = QString::fromLatin1(nome);
    if (!text(n).trimmed().isEmpty())
        get(n).setText(yardePL(text(n)));
}

void CompactPackingList::pezzaRiga()
{
    const QString globale = text(QStringLiteral("lblproggen")).trimmed();
    const Amount numeroGlobale = valorePL(globale);
    const auto noveCifre = [&] { return (QStringLiteral("000000000") + QString::number(numeroGlobale.wholePart())).right(9); };
    QString id = m_idPezza == QLatin1String("generale")
                     ? noveCifre()
                     : idPezzaPL(text(QStringLiteral("lbldato1")), text(QStringLiteral("lbldato2")), globale, {}, {});
    // The customer's own numbering names the piece by its global number,
    // when the piece has one (0 is a number; an empty text is none, unless
    // the layout reads it as 0).
    if (numerazioneDelCliente() && numerazione(text(QStringLiteral("Field166"))) == QLatin1String("C") &&
        (importoPL(globale) || numerazioneSenzaGlobale()))
        id = noveCifre();
    setText(QStringLiteral("LBLPEZZA"), id);
}

std::vector<std::pair<const char *, const char *>> CompactPackingList::coppieAltezza() const
{
    return {{"lbldato20", "lbldato19"}, {"lbldato22", "lbldato21"}};
}

void CompactPackingList::dettaglioBeforePrint()
{
    pezzaRiga();
    for (const char *n : {"lbldato7", "lbldato18"})
        lunghezzaArrotondata(n);
    limitaAltezze();
}

void CompactPackingList::lunghezzaArrotondata(const char *nome)
{
    // As rounded, plain, past the column's pattern: 100 m print "100",
    // 1234,56 "1234,56" (a one-decimal pattern would drop a decimal). A
    // length never recorded stays empty: a 0 would read as a piece measured
    // at 0 m.
    const QString n = QString::fromLatin1(nome);
    if (!text(n).trimmed().isEmpty())
        get(n).setText(numeroPL(valorePL(text(n)).round(2, Rounding::HalfEven)));
}

void CompactPackingList::limitaAltezze()
{
    if (parametri().spunta(parametri().chkAltInf, LatoForma::Stretta))
        for (auto [ril, dic] : coppieAltezza()) {
            const QString dichiarata = text(QString::fromLatin1(dic));
            if (altezzaOltreDichiarataPL(text(QString::fromLatin1(ril)), dichiarata))
                setText(QString::fromLatin1(ril), dichiarata);
        }
}

// ---- footers ----------------------------------------------------------------

QString CompactPackingList::metriBagno() const
{
    if (control(QStringLiteral("contaMtBagno")) && valorePL(text(QStringLiteral("contaMtBagno"))) == Amount())
        return {};
    return text(QStringLiteral("TotMtCol"));
}

void CompactPackingList::piedeBagnoBeforePrint()
{
    const QString metri = metriBagno();
    setText(QStringLiteral("Tot6"), totaleNellUnita(metri));
    totaliSenzaValori({{"tot15", "contaPesoBagno"}});
    const char *caption = "Tot.Bagno";
    switch (lingua()) {
    case 1: caption = "Tot. Shade"; break;
    case 2: caption = "Tot.Bain"; break;
    case 3: caption = "Summe Farbpartie"; break;
    default: break;
    }
    setText(QStringLiteral("Field262"), QString::fromLatin1(caption));
}

QString CompactPackingList::testoMetriDispo(const std::optional<Amount> &metri) const
{
    // No piece with a length has no length to round: an empty total, never
    // 0,0 as if the lengths summed to nothing.
    return metri ? metriUnDecimale(*metri) : QString();
}

QString CompactPackingList::testoMetriLista(const std::optional<Amount> &metri) const
{
    return metri ? metriUnDecimale(*metri) : QString();
}

void CompactPackingList::totaliSenzaValori(std::initializer_list<std::pair<const char *, const char *>> totali)
{
    for (auto [totale, conta] : totali)
        if (control(QString::fromLatin1(totale)) && control(QString::fromLatin1(conta)) &&
            valorePL(text(QString::fromLatin1(conta))) == Amount())
            setText(QString::fromLatin1(totale), {});
}

void CompactPackingList::piedeDispoBeforePrint()
{
    totaliSenzaValori({{"Field312", "contaMtlDispo"}, {"Field313", "contaMtqDispo"}, {"dtot15", "contaPesoDispo"}});
    const QString metri =
        testoMetriDispo(metriLordiDispo());
    setText(QStringLiteral("dtot6"), totaleNellUnita(metri));
}

void CompactPackingList::piedeListaBeforePrint()
{
    totaliSenzaValori({{"Field314", "contaMtlLista"}, {"Field315", "contaMtqLista"}, {"ptot15", "contaPesoLista"}});
    const QString metri = testoMetriLista(metriLordi(text(QStringLiteral("NUMPL")), std::nullopt));
    setText(QStringLiteral("ptot6"), totaleNellUnita(metri));
    codiceBarreLista();
}

void CompactPackingList::codiceBarreLista()
{
    // The asterisks of the barcode text are the symbol's start and stop
    // characters, drawn by the symbology. A list without a number (or with
    // the "0" of one not yet definitive) has no code: seven zeros would be
    // every such list of the year to the handhelds that read it.
    codiceBarreListaPL(*this, controlloCodiceBarre(), dataListaPL(text(QStringLiteral("flddata"))),
                       text(QStringLiteral("Field45")), m_bcBolla == QLatin1String("s"));
}

} // namespace tz::reports::packinglist
