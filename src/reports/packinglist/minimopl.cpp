/*
 * Builds three variants of one compact packing list from a single table-making function, then adds
 * the arithmetic each variant needs at print time. The table fixes every cell, rule and caption;
 * the layouts only read and write cells by name. For each piece the format step settles allowances
 * and adds them to the running totals in metres, then turns the row into yards if asked; the
 * before-print step works out net length and defect total from the row's texts. Each footer
 * handler writes its gross, derives the net from that text and clears its own totals for the next
 * group, so the order of these steps matters.
 */
#include "minimopl.h"

#include "platform/report/format.h"

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

// ---- captions by language: Italian, English, French, German, Spanish -------
// Italian nullptr: the design text stands. Only actPLDorvaP2 speaks Spanish;
// the others print their design texts for it, as for Italian.
const SezioniPlVoce kMinimoTestata[] = {
    {"lbltesta", {nullptr, "INSPECTION SUMMARY REPORT (PACKING LIST)", "Recapitulation du controle (PACKINGLIST)",
                  "KONTROLLE BERICHT (PACKING LIST)", nullptr}},
    {"lbldispo", {nullptr, "DISPOSITION N°", "DISPOSITION N°", "EINTEILUNG N°", nullptr}},
    {"lbldata", {nullptr, "Date", "Date", "Datum", nullptr}},
    {"lbltesta1", {nullptr, "CLIENT (cliente)", "CLIENT (cliente)", "KUNDE (cliente)", nullptr}},
    {"lbltesta2", {nullptr, "Code (codice)", "Code (codice)", "Kode (codice)", nullptr}},
    {"lbltesta3", {nullptr, "Name (nome)", "Nom (nome)", "Name (nome)", nullptr}},
    {"lbltesta4", {nullptr, "Division (divisione)", "Division (divisione)", "Abteilung (divisione)", nullptr}},
    {"lbltesta33", {nullptr, nullptr, nullptr, "Kunden Auftrag (dispo cli.)", nullptr}},
    {"lbltesta8", {nullptr, "SUPPLIER (fornitore)", "Fournisseur (fornitore)", "LIEFERANTE (fornitore)", nullptr}},
    {"lbltesta13", {nullptr, "Art. (Art.)", "Art. (Art.)", "Art. (Art.)", nullptr}},
    {"lbltesta14", {nullptr, "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)", nullptr}},
    {"lbltesta15", {nullptr, "Color (colore)", "Couleur (colore)", "Farbe (colore)", nullptr}},
    {"lbltesta17", {nullptr, "Fiber content (composizione)", "Composition (composizione)",
                    "Zusammensetzung (composizione)", nullptr}},
    {"lbltesta8b", {nullptr, nullptr, nullptr, "KUNDE ARTIKEL (art.cliente)", nullptr}},
    // The customer-article box repeats the article box's captions.
    {"lbltesta11", {nullptr, "Art. (art.)", "Art. (art.)", "Art. (art.)", nullptr}},
    {"lbltesta14b", {nullptr, "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)", nullptr}},
    {"lbltesta12", {nullptr, "Color (Colore)", "Couleur (Colore)", "Farbe (Colore)", nullptr}},
    {"lbltesta34", {nullptr, nullptr, nullptr, "Saksl  (stagione)", nullptr}},
    {"lbltesta18", {nullptr, "VRQ (ordine)", "Ordre du client (ordine)", "Kunden Auftrag (ordine)", nullptr}},
};

// Shared by all three variants, although the table built for Scelta lays out no allowance or
// defect headings (lblINT9, lblINT8, lblINT16 to lblINT19). The double backslash prints as one:
// the English heading of the first size reads L\p.
const SezioniPlVoce kMinimoColonne[] = {
    {"lblINT1", {nullptr, "Inspection Piece (N° di controllo)", "N.Rouleau (N° di controllo)",
                 "Stück Nummer (N° di controllo)", nullptr}},
    {"lblINT2", {nullptr, "Shade N° (Tonalità N°)", "Tonalité (Tonalità N°)", "Farbpartie Nummer (Tonalità N°)",
                 nullptr}},
    {"lblINT9", {nullptr, "Allowances (Bonifici)", "Bonification (Bonifici)", "Vergütungen (Bonifici)", nullptr}},
    {"lblINT12", {nullptr, "Cuttable Width (Altezza utile)", "Laize sans Lisiere (Altezza utile)",
                  "Nutzbreite (Altezza utile)", nullptr}},
    {"lblINT22", {nullptr, "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm", nullptr}},
    {"lblINT23", {nullptr, "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm", nullptr}},
    {"lblINT8", {nullptr, "FAULTS (DIFETTI)", "DEFAUTS (DIFETTI)", "ART UND FEHLER ANZAHL (DIFETTI)", nullptr}},
    {"lblINT16", {nullptr, "L\\p", "P", "K\\p", nullptr}},
    {"lblINT17", {nullptr, "M\\m", "M", "M\\m", nullptr}},
    {"lblINT18", {nullptr, "B\\g", "G", "G\\g", nullptr}},
    {"lblINT19", {nullptr, "C\\c", "C", "D\\c", nullptr}},
};

// In yards a language without captions of its own changes only the gross
// heading: the net heading keeps its metres.
const SezioniPlVoce kMinimoMetri[] = {
    {"lblINT6", {nullptr, "Checked Length (Lunghezza riscontrata) mt", "Longueur Relevee (Lunghezza riscontrata) mt",
                 "Brutto Masse Dorvalin (Lunghezza riscontrata) mt", nullptr}},
    {"lblINT10", {nullptr, "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt",
                  "Netto Mt (Lunghezza netta)", nullptr}},
};
// The gross heading needs a text in the Italian and Spanish slots too: its design text ends in
// "mt", so a nullptr there would leave a metre heading above figures in yards.
const SezioniPlVoce kMinimoYarde[] = {
    {"lblINT6", {"Lung. riscont. (Checked Lenght yds)", "Checked Length (Lunghezza riscontrata) yds",
                 "Longueur Relevee (Lunghezza riscontrata) yds", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds",
                 "Lung. riscont. (Checked Lenght yds)"}},
    {"lblINT10", {nullptr, "Net Length (Lunghezza netta) yds", "Mts net (Lunghezza netta) yds",
                  "Netto yds (Lunghezza netta)", nullptr}},
};
// Same entries as kMinimoMetri except the Spanish slots, which hold texts here. A change to an
// Italian, English, French or German heading has to be made in both tables to keep the layouts
// alike.
const SezioniPlVoce kMinimoMetriP2[] = {
    {"lblINT6", {nullptr, "Checked Length (Lunghezza riscontrata) mt", "Longueur Relevee (Lunghezza riscontrata) mt",
                 "Brutto Masse Dorvalin (Lunghezza riscontrata) mt", "Metros contados  (Lunghezza riscontrata) "}},
    {"lblINT10", {nullptr, "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt",
                  "Netto Mt (Lunghezza netta)", "Metros netos  (Lunghezza netta) "}},
};
// Differs from kMinimoYarde only in the Spanish net heading, which is filled here. In Italian the
// net heading still keeps its design text.
const SezioniPlVoce kMinimoYardeP2[] = {
    {"lblINT6", {"Lung. riscont. (Checked Lenght yds)", "Checked Length (Lunghezza riscontrata) yds",
                 "Longueur Relevee (Lunghezza riscontrata) yds", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds",
                 "Lung. riscont. (Checked Lenght yds)"}},
    {"lblINT10", {nullptr, "Net Length (Lunghezza netta) yds", "Mts net (Lunghezza netta) yds",
                  "Netto yds (Lunghezza netta)", "Net Length (Lunghezza netta) yds"}},
};
// actPLDorvaP2's own: the grade and stability headings, and Spanish for
// the captions it shares (the title, lbltesta33 and lbltesta34 keep their
// design texts in Spanish).
const SezioniPlVoce kMinimoProprieP2[] = {
    {"lblINT4", {nullptr, "Quality 1°/2°/3° (Scelta 1°/2°/3°)", "Qualite 1°/2°/3° (Scelta 1°/2°/3°)",
                 "Klassifizierung 1°/2°/3° (Scelta 1°/2°/3°)", "Calidad  1°/2°/3° (Scelta 1°/2°/3°)"}},
    {"lblINT13", {nullptr, "Hoffman test (Prova di Hoffman)", "Stabilité (Prova di Hoffman)",
                  "Hoffman test (Prova di Hoffman)", "Hoffman test (Prova di Hoffman)"}},
    {"lblint13b", {nullptr, "WA \\ c", "C \\ c", "K \\ c", "WA \\ c"}},
    {"lblint13c", {nullptr, "WE \\t", "T \\t", "S \\t", "WE \\t"}},
    {"lbltesta1", {nullptr, nullptr, nullptr, nullptr, "Cliente  (cliente)"}},
    {"lbltesta2", {nullptr, nullptr, nullptr, nullptr, "Código (codice)"}},
    {"lbltesta3", {nullptr, nullptr, nullptr, nullptr, "Nombre (nome)"}},
    {"lbltesta4", {nullptr, nullptr, nullptr, nullptr, "Divisiòn (divisione)"}},
    {"lbltesta8", {nullptr, nullptr, nullptr, nullptr, "PROVEDOOR (fornitore)"}},
    {"lbltesta13", {nullptr, nullptr, nullptr, nullptr, "Art. (Art.)"}},
    {"lbltesta14", {nullptr, nullptr, nullptr, nullptr, "Diseño (disegno)"}},
    {"lbltesta15", {nullptr, nullptr, nullptr, nullptr, "Color (colore)"}},
    {"lbltesta17", {nullptr, nullptr, nullptr, nullptr, "Composición  (composizione)"}},
    {"lbltesta8b", {nullptr, nullptr, nullptr, nullptr, "Artículo del cliente (articolo cliente)"}},
    {"lbltesta11", {nullptr, nullptr, nullptr, nullptr, "Art. (Art.)"}},
    {"lbltesta14b", {nullptr, nullptr, nullptr, nullptr, "Diseño (disegno)"}},
    {"lbltesta12", {nullptr, nullptr, nullptr, nullptr, "Color (colore)"}},
    {"lbltesta18", {nullptr, nullptr, nullptr, nullptr, "Pedido (ordine)"}},
    {"lblINT1", {nullptr, nullptr, nullptr, nullptr, "Piezas N. (N° di controllo)"}},
    {"lblINT2", {nullptr, nullptr, nullptr, nullptr, "Acabado N° (Tonalità N°)"}},
    {"lblINT12", {nullptr, nullptr, nullptr, nullptr, "Ancho Real (Altezza utile)"}},
    {"lblINT22", {nullptr, nullptr, nullptr, nullptr, "Declarados (dichiar.) cm"}},
    {"lblINT23", {nullptr, nullptr, nullptr, nullptr, "Contados (riscontr.) cm"}},
};

// Selects the columns of a table. Difetti has allowance, net length and defect counts; Sartena has
// the same plus a ratio column and more sums in the footers; Scelta drops allowances and defects
// for a grade marker, a second length and the stability columns.
enum class VarianteMinimaPL { Difetti, Sartena, Scelta };

constexpr const char *kMinimoTahoma = "Tahoma";

// Builds the complete table of one variant: page heading, column headings, piece row, three
// footers, rules and captions. The handlers further down find cells by the names given here, so
// renaming a cell means changing the handlers as well. The texts written here are the ones a
// nullptr caption leaves standing.
TabellaCompattaPL creaTabellaMinimaPL(VarianteMinimaPL v)
{
    using A = Align;
    const auto S = Summary::None;
    // Two flags cover three variants: with both false the table is the Difetti one. The branches
    // on !p2 therefore serve Difetti and Sartena together, and zg then tells these two apart.
    const bool zg = v == VarianteMinimaPL::Sartena;
    const bool p2 = v == VarianteMinimaPL::Scelta;
    TabellaCompattaPL t;
    t.titolo = zg ? "Packing-List P3ZG" : "";
    // A fixed label: it carries a text and no column. The numbers are left, top, width and height
    // in twips, in the same order for all the helpers that take four of them.
    auto box = [](const char *nome, Tw l, Tw a, Tw w, Tw h, const char *testo) {
        return CellaPL{nome, l, a, w, h, nullptr, testo, nullptr, A::Left, true, Summary::None, 8.5, true};
    };
    // The counterpart of box: a cell bound to a column and without a text of its own.
    auto campo = [](const char *nome, Tw l, Tw a, Tw w, Tw h, const char *colonna) {
        return CellaPL{nome, l, a, w, h, colonna, nullptr, nullptr, A::Left, true, Summary::None, 10};
    };
    // The first four cells are hidden and carry values rather than print them. VarScelta starts at
    // "NO"; ActPLDorvaP2 rewrites it on each row to "SI" or "NO" according to the grade-change
    // option. The two fldDest cells are hidden as well.
    t.testata = {
        {"Lingua1", 425, 142, 1134, 283, "KQ12_LINGUA", nullptr, nullptr, A::Left, false, S, 12},
        {"lingua", 2976, 142, 1134, 283, nullptr, "lingua", nullptr, A::Left, false, S, 10},
        {"lblyarde", 4961, 142, 2834, 283, "KQ01_FLAG2", nullptr, nullptr, A::Left, false, S, 10},
        {"VarScelta", 8079, 142, 1134, 283, nullptr, "NO", nullptr, A::Left, false, S, 10},
        {"lbltesta", 5669, 567, 5811, 283, nullptr, "REPORT FINALE DELL'ISPEZIONE", nullptr, A::Left, true, S, 12},
        {"lblintesta", 283, 709, 5386, 425, "KQ01_INTESTA", nullptr, nullptr, A::Center, false, S, 14.5, true},
        {"lbldispo", 5669, 992, 2126, 284, nullptr, "DISPOSIZIONE N°:", nullptr, A::Left, true, S, 11, true},
        {"KQ01_COD_NUMERO_KQ02", 7937, 992, 3402, 284, "KQ01_COD_NUMERO_KQ02", nullptr, nullptr, A::Left, true, S, 11,
         true},
        box("lbltesta1", 283, 1559, 1560, 425, "CLIENTE (Client)"),
        box("lbltesta2", 2693, 1559, 1559, 425, "Codice (code)"),
        campo("Field166", 4110, 1559, 992, 425, "KQ01_cliente"),
        {"lblnr", 8929, 1559, 1276, 284, nullptr, "PK-list nr.:", nullptr, A::Left, true, S, 11},
        {"Field45", 10205, 1559, 992, 284, "KQ04_NUMERO", nullptr, nullptr, A::Left, true, S, 11},
        box("lbltesta3", 283, 1984, 1560, 284, "Nome (name):"),
        campo("Field236", 1843, 1984, 3259, 284, "KQ01_coddes"),
        {"lbldata", 8929, 1984, 1134, 284, nullptr, "Data:", nullptr, A::Left, true, S, 11},
        {"flddata", 9638, 1984, 1417, 284, "KQ04_DATA", nullptr, nullptr, A::Left, true, S, 11},
        box("lbltesta4", 283, 2268, 1843, 425, "Divisione (division):"),
        {"txtPage", 9354, 2268, 709, 283, nullptr, nullptr, nullptr, A::Right, true, S, 8, false, kMinimoTahoma},
        {"txtPages", 10346, 2268, 709, 283, nullptr, nullptr, nullptr, A::Left, true, Summary::PageCount, 8, false,
         kMinimoTahoma},
        box("lbltesta33", 283, 2693, 1843, 425, "Dispo cilente:"),
        campo("Field258", 2126, 2693, 2835, 283, "KQ01_DISPOCLI"),
        {"fldDest", 7228, 2935, 2410, 283, nullptr, "DESTINATARIO", nullptr, A::Left, false, S, 8.5, true},
        {"fldDest2", 7228, 3118, 4111, 284, "KQ01_DESTINA", nullptr, nullptr, A::Left, false, S, 10},
        box("lbltesta8", 283, 3402, 2977, 425, "ARTICOLO"),
        box("lbltesta8b", 7228, 3402, 2977, 283, "ARTICOLO CLIENTE"),
        box("lbltesta11", 7228, 3685, 1701, 425, "Art. (art.):"),
        campo("Field263", 2126, 3685, 2409, 425, "KQ01_ARTICOLO"),
        campo("Field244", 8929, 3685, 2551, 425, "KQ01_CLI_ARTIC"),
        box("lbltesta13", 283, 3827, 1418, 425, "Art. (art.):"),
        box("lbltesta14b", 7228, 3969, 1559, 283, "Disegno (pattern):"),
        campo("Field318", 8929, 3969, 2410, 283, "KQ01_DISCLI"),
        box("lbltesta14", 283, 4110, 1560, 284, "Disegno (pattern):"),
        campo("Field267", 2126, 4110, 2409, 284, "KQ01_DISEGNO"),
        box("lbltesta12", 7228, 4252, 1701, 283, "Colore (color):"),
        campo("Field260", 8929, 4252, 2551, 283, "KQ01_COLOCLI"),
        campo("Field269", 2126, 4394, 2409, 283, "KQ01_COLORE"),
        box("lbltesta15", 283, 4394, 1418, 284, "Colore (color):"),
        box("lbltesta34", 7228, 4535, 3118, 284, "Stagione (season):"),
        campo("Field320", 9496, 4535, 1984, 284, "KQ01_Stagione"),
        box("lbltesta17", 283, 4677, 1843, 425, "Comp. (fiber content):"),
        campo("Field271", 2126, 4677, 2835, 567, "KQ01_COMPOSIZ"),
        box("lbltesta18", 7228, 4819, 2552, 283, "N.Ordine (p.o. N°)"),
        campo("Field272", 9496, 4819, 1984, 283, "KQ01_ORDINE"),
    };

    // The column headings.
    auto testa = [](const char *nome, Tw l, Tw a, Tw w, Tw h, const char *testo, bool visibile = true) {
        // Column headings are centred and set at 6 points, smaller than the 7-point rows, since
        // their bilingual texts have to wrap inside narrow columns. Pass false as the last
        // argument for a heading that exists but does not print.
        return CellaPL{nome, l, a, w, h, nullptr, testo, nullptr, A::Center, visibile, Summary::None, 6, true};
    };
    // A hidden copy of the gross length kept among the headings. Both branches below insert the
    // same cell, so it is defined once.
    const CellaPL lordiNascosti{"Field322", 5386, 5244, 567, 142, "KQ02_MT_LORDI", nullptr, "#,##0.0", A::Right,
                                false, S, 7, false, kMinimoTahoma};
    // The three texts common to both branches. They name metres and kilograms; for the two
    // lengths, the yard caption tables replace the text in the languages where they have an entry.
    const char *lordi = "Lung. riscont. (Checked Lenght mt)";
    const char *netti = "Metri Netti (Net Lenght mt)";
    const char *peso = "Peso pezza (Piece Weight) KG";
    if (p2) {
        // Scelta's own columns. The grade heading lblINT4 is hidden, while its column keeps its
        // place between 2976 and 3543, where the row prints the grade-change marker.
        t.intestazioni = {
            testa("lblINT1", 425, 5386, 851, 850, "N° di controllo (Inspection N°)"),
            testa("lblINT2", 1984, 5386, 851, 992, "Tonalità N° (Shade N°)"),
            testa("lblINT4", 2976, 5386, 567, 850, "Scelta 1°/2°/3° (Quality 1°/2°/3°)", false),
            testa("lblINT6", 3685, 5244, 709, 1134, lordi),
            lordiNascosti,
            testa("lblINT10", 4961, 5386, 708, 850, netti),
            testa("Field325", 6094, 5386, 851, 850, peso),
            testa("lblINT22", 7370, 5953, 709, 425, "Dichiarata (Declared)"),
            testa("lblINT12", 7795, 5386, 1276, 425, "Altezza utile (Cuttable Widht)"),
            testa("lblINT23", 8929, 5953, 567, 425, "Riscont. (Check.)"),
            testa("lblint13b", 9921, 5953, 425, 425, "C \\ wa"),
            testa("lblINT13", 10205, 5386, 850, 708, "Stabilità (Stability)"),
            testa("lblint13c", 10913, 5953, 426, 425, "T \\ we"),
        };
        t.lineeTestata = {{"Line80", 283, 5244, 11480, 5244}, {"Line135", 283, 6378, 11480, 6378},
                          {"Line237", 7087, 5811, 11480, 5811}, {"Line129", 8504, 5811, 8504, 6520},
                          {"Line240", 10630, 5811, 10630, 6520}};
        // The vertical rules differ only in their x, so the list holds name and x and the loop
        // adds the common ends: {"Line110", 1701} becomes a line from 1701,5244 to 1701,6520. The
        // horizontal rules above are written out because their ends vary.
        for (const auto &[nome, x] : std::initializer_list<std::pair<const char *, Tw>>{
                 {"Line81", 283}, {"Line110", 1701}, {"Line111", 2976}, {"Line246", 3543}, {"Line112", 4677},
                 {"Line248", 5953}, {"Line126", 7087}, {"Line131", 9638}, {"Line242", 11480}})
            t.lineeTestata.push_back({nome, x, 5244, x, 6520});
    } else {
        // Difetti and Sartena share the control names and differ in position only. Keeping the
        // names equal is what lets one caption table and one set of row handlers serve both, so a
        // new heading should be given the same name in both arms of its choice.
        t.intestazioni = {
            testa("lblINT1", 425, 5386, 851, 850, "N° di controllo (Inspection N°)"),
            testa("lblINT2", 1984, 5386, 851, 992, "Tonalità N° (Shade N°)"),
            testa("lblINT6", 3260, 5244, 709, 1134, lordi),
            lordiNascosti,
            zg ? testa("lblINT9", 4252, 5244, 850, 1134, "BONIFICI  (ALLOW.)")
               : testa("lblINT9", 4394, 5244, 708, 1134, "BONIFICI  (ALLOWANCES)"),
            zg ? testa("lblINT10", 5173, 5244, 709, 1134, netti) : testa("lblINT10", 5386, 5244, 708, 1134, netti),
            zg ? testa("Field325", 6024, 5386, 850, 850, peso) : testa("Field325", 6378, 5386, 850, 850, peso),
            zg ? testa("lblINT12", 8433, 5386, 1276, 425, "Altezza utile (Cuttable Widht)")
               : testa("lblINT12", 8079, 5386, 1275, 425, "Altezza utile (Cuttable Widht)"),
            zg ? testa("lblINT22", 8291, 5953, 709, 425, "Dichiarata (Declared)")
               : testa("lblINT22", 7654, 5953, 708, 425, "Dichiarata (Declared)"),
            testa("lblINT23", 9213, 5953, 567, 425, "Riscont. (Check.)"),
            testa("lblINT8", 9921, 5386, 1559, 283, "DIFETTI (FAULTS)"),
            testa("lblINT16", 9921, 6094, 284, 284, "P\\l"),
            testa("lblINT17", 10205, 6094, 283, 284, "M\\m"),
            testa("lblINT18", 10488, 6094, 284, 284, "G\\b"),
            testa("lblINT19", 10772, 6094, 283, 284, "C\\c"),
            testa("Field205", 11055, 6094, 425, 284, "TOT"),
        };
        // The ratio column is Sartena's alone. It sits between the piece weight and the widths,
        // which is why the columns from the allowance to the widths stand elsewhere than in
        // Difetti.
        if (zg)
            t.intestazioni.push_back(testa("Field326", 7228, 5386, 851, 850, "Rapporto (Ratio)"));
        // These x values must agree with the row's rules further down, or the column lines break
        // between heading and pieces. For Sartena 5102, 5953, 6945 and 9071 are the x of Line249,
        // Line251, Line87 and Line103 in the row; for Difetti 5244, 6236, 7370 and 8787 are.
        const Tw bonifici = zg ? 5102 : 5244, netto = zg ? 5953 : 6236, peso2 = zg ? 6945 : 7370;
        const Tw sotto = zg ? 8220 : 7370, cap = zg ? 9071 : 8787;
        t.lineeTestata = {{"Line80", 283, 5244, 11480, 5244},      {"Line135", 283, 6378, 11480, 6378},
                          {"Line81", 283, 5244, 283, 6520},        {"Line110", 1701, 5244, 1701, 6520},
                          {"Line111", 2976, 5244, 2976, 6520},     {"Line112", 4252, 5244, 4252, 6520},
                          {"Line248", bonifici, 5244, bonifici, 6520}, {"Line250", netto, 5244, netto, 6520},
                          {"Line126", peso2, 5244, peso2, 6520},   {"Line131", 9921, 5244, 9921, 6520},
                          {"Line242", 11480, 5244, 11480, 6520},   {"Line237", sotto, 5811, 9921, 5811},
                          {"Line238", 9921, 5811, 11480, 5811},    {"Line129", cap, 5811, cap, 6520},
                          {"Line132", 10205, 5811, 10205, 6520},   {"Line133", 10488, 5811, 10488, 6520},
                          {"Line134", 11055, 5811, 11055, 6520}};
        // Two rules more than Difetti: one at 8220 closes the ratio column, the other at 10772
        // parts the third defect count from the fourth.
        if (zg) {
            t.lineeTestata.push_back({"Line252", 8220, 5244, 8220, 6520});
            t.lineeTestata.push_back({"Line254", 10772, 5811, 10772, 6520});
        }
    }

    // The piece row: 7-point fields 142 twips high at the top of the row.
    auto dato = [](const char *nome, Tw l, Tw w, const char *colonna, const char *formato = nullptr,
                   A allinea = A::Right, bool visibile = true, const char *testo = nullptr) {
        // The top is fixed at 0 and the height at 142, so a row cell needs only its left and
        // width. Numbers are the common case, hence the right alignment by default.
        return CellaPL{nome, l, 0, w, 142, colonna, testo, formato, allinea, visibile, Summary::None, 7};
    };
    // The cells common to all variants. The hidden ones hold what the handlers need and the reader
    // does not: ActPLDorvaP2 reads the work order from lbldato1 and the progressive from lbldato2
    // to ask for the piece's present grade.
    t.riga = {
        dato("LBLPEZZA", 283, 1500, nullptr, nullptr, A::Left),
        dato("Field324", 425, 851, nullptr, nullptr, A::Left),
        dato("lbldato1", 567, 1134, "KQ02_COD_NUMERO_KQ01", nullptr, A::Left, false),
        dato("lblproggen", 567, 1134, "KQ02_NUM_PEZZA", nullptr, A::Left, false),
        {"Field181", 850, 0, 142, 200, nullptr, "-", nullptr, A::Left, false, S, 7},
        dato("lbldato3", 1843, 1133, "KQ02_BAGNO", nullptr, A::Center),
        dato("lbldato2", 2693, 283, "KQ02_COD_PROG", nullptr, A::Left, false),
    };
    // Stands in the two cells of the row that have no column, the net length and the defect total.
    // ActPLDorvaP3::dettaglioBeforePrint writes both for each row, with an empty text when there
    // is nothing to show, so this text is replaced before printing.
    const char *difetto = "KQ08_COD_DIF_KQ03";
    if (p2) {
        // The gross length appears twice: lbldato7 with one decimal under the gross heading and
        // Field323 with two under the net one. The hidden grade lbldato5 and the visible marker
        // VScelta share one place; the marker's "*" is only its design text, cleared on each row
        // before the grades are compared.
        for (const CellaPL &c : {dato("lbldato5", 2976, 567, "KQ02_SCELTA", nullptr, A::Center, false),
                                 dato("VScelta", 2976, 567, nullptr, nullptr, A::Center, true, "*"),
                                 dato("lbldato7", 3827, 567, "KQ02_MT_LORDI", "#,##0.0"),
                                 dato("Field323", 5102, 567, "KQ02_MT_LORDI", "#,##0.00"),
                                 dato("lbldato27", 6236, 567, "KQ02_PESO_NETTO", "#,##0.0"),
                                 dato("lbldato21", 7512, 567, "KQ02_ALTEZZADIC"),
                                 dato("lbldato22", 8929, 567, "KQ02_ALTEZZA_P"),
                                 dato("Field307", 9921, 425, "KQ02_HOFFTC", nullptr, A::Center, true, "-"),
                                 dato("lbldato23b", 10913, 426, "KQ02_HOFFTT", nullptr, A::Center, true, "-")})
            t.riga.push_back(c);
        for (const auto &[nome, x] : std::initializer_list<std::pair<const char *, Tw>>{
                 {"Line83", 283}, {"Line234", 283}, {"Line84", 1701}, {"Line85", 2976}, {"Line247", 3543},
                 {"Line86", 4677}, {"Line249", 5953}, {"Line87", 7087}, {"Line103", 8504}, {"Line104", 9638},
                 {"Line239", 10630}, {"Line109", 11520}})
            t.lineeRiga.push_back({nome, x, 0, x, 200});
        t.altezzaRiga = 135;
    } else {
        // The grade, hidden: kept inside the page frame under the first column.
        t.riga.insert(t.riga.begin(), dato("lbldato5", 283, 567, "KQ02_SCELTA", nullptr, A::Center, false));
        // The names are the same for Difetti and Sartena, since ActPLDorvaP3's handlers serve
        // both. Net length and defect total have no column because they are computed from the
        // other cells of the row.
        for (const CellaPL &c : {dato("lbldato7", 3118, 851, "KQ02_MT_LORDI", "#,##0.00"),
                                 dato("lbldato15", zg ? 4394 : 4535, 567, "KQ02_BONIFICO", "#,##0.00"),
                                 dato("lbldato18", zg ? 5315 : 5528, zg ? 567 : 566, nullptr, nullptr, A::Right, true,
                                      difetto),
                                 dato("lbldato27", zg ? 6236 : 6520, 567, "KQ02_PESO_NETTO", "#,##0.0"),
                                 dato("lbldato21", zg ? 8362 : 7795, 567, "KQ02_ALTEZZADIC"),
                                 dato("lbldato22", zg ? 9213 : 8929, 567, "KQ02_ALTEZZA_P"),
                                 dato("lbldato10", 9921, 284, "KQ02_NUMDIFP", nullptr, A::Center),
                                 dato("lbldato11", 10205, 283, "KQ02_NUMDIFM", nullptr, A::Center),
                                 dato("lbldato12", 10488, 284, "KQ02_NUMDIFG", nullptr, A::Center),
                                 dato("lbldato13", 10772, 283, "KQ02_NUMDIFS", nullptr, A::Center),
                                 dato("lbldato14", 11055, 425, nullptr, nullptr, A::Center, true, difetto)})
            t.riga.push_back(c);
        if (zg) {
            t.riga.push_back(dato("Field327", 7228, 780, "KQ02_rapporto", nullptr, A::Center));
            // These x values repeat those of the Sartena headings, including 8220 for the ratio
            // column and 10772 between the last two counts. Move a rule in both places or in
            // neither.
            for (const auto &[nome, x] : std::initializer_list<std::pair<const char *, Tw>>{
                     {"Line83", 283}, {"Line234", 283}, {"Line84", 1701}, {"Line85", 2976}, {"Line86", 4252},
                     {"Line249", 5102}, {"Line251", 5953}, {"Line87", 6945}, {"Line253", 8220}, {"Line103", 9071},
                     {"Line91", 9921}, {"Line92", 10205}, {"Line93", 10488}, {"Line94", 10772}, {"Line95", 11055},
                     {"Line255", 11480}, {"Line109", 11520}})
                t.lineeRiga.push_back({nome, x, 0, x, 200});
            // Shorter than the other rules of this row, 142 against 200, so it cannot join the
            // loop above, which gives one length to all.
            t.lineeRiga.push_back({"Line104", 9921, 0, 9921, 142});
            t.altezzaRiga = 150;
        } else {
            // Here the length varies by rule, so each entry carries it as a third number:
            // {"Line86", 4252, 142} runs from the top of the row down to 142, while the outer
            // rules and the first two columns go down to 200.
            for (const auto &[nome, x, l] : std::initializer_list<std::tuple<const char *, Tw, Tw>>{
                     {"Line83", 283, 200}, {"Line234", 283, 200}, {"Line84", 1701, 200}, {"Line85", 2976, 200},
                     {"Line86", 4252, 142}, {"Line249", 5244, 142}, {"Line251", 6236, 142}, {"Line87", 7370, 142},
                     {"Line103", 8787, 142}, {"Line91", 9921, 142}, {"Line104", 9921, 142}, {"Line92", 10205, 142},
                     {"Line93", 10488, 142}, {"Line94", 10772, 142}, {"Line95", 11055, 142}, {"Line109", 11520, 200}})
                t.lineeRiga.push_back({nome, x, 0, x, l});
            t.altezzaRiga = 135;
        }
    }

    // The footers: the lengths under the gross column (in actPLDorvaP2
    // under its second length), the net lengths under the net column.
    const Tw xLordi = p2 ? 5102 : 3118, wLordi = p2 ? 567 : 851;
    // The same lefts as the row's net length (lbldato18) and allowance (lbldato15), so that the
    // totals line up under the figures they sum. Both are used only when the variant is not
    // Scelta.
    const Tw xNetto = zg ? 5315 : 5528, xBon = zg ? 4394 : 4535;
    // A figure of a footer. Without a column or a sum it starts empty and waits for a handler to
    // write it, as the gross and net totals do.
    auto cifra = [](const char *nome, Tw l, Tw a, Tw w, const char *colonna = nullptr, Summary somma = Summary::None,
                    const char *formato = nullptr, bool visibile = true, A allinea = A::Right) {
        return CellaPL{nome, l, a, w, 142, colonna, nullptr, formato, allinea, visibile, somma, 7};
    };
    // All these cells lie on the same spot, which does no harm because none of them prints. They
    // exist to have their value read by name.
    auto nascosto = [&](const char *nome, const char *colonna, Summary somma = Summary::None,
                        const char *formato = nullptr) { return cifra(nome, 6661, 0, 1418, colonna, somma, formato, false); };
    // Tot6 is bound to nothing: in Difetti and Sartena the lot's footer handler writes it from
    // metriBagno(). The plain column sum is kept apart in the hidden TotMtCol.
    t.piedeBagno = {
        {"Field262", 283, 50, 1843, 142, nullptr, "Tot.Bagno", nullptr, A::Left, true, S, 7},
        cifra("Tot6", xLordi, 50, wLordi),
        nascosto("TotMtCol", "KQ02_MT_LORDI", Summary::Sum, "#,##0.0"),
        // How many of the lot's pieces carry a length: a sum over none is no
        // length, as the work order's and the list's totals read.
        nascosto("contaMtBagno", "KQ02_MT_LORDI", Summary::Count),
        nascosto("Tot3", "KQ02_NUMPEZCLI"),
        nascosto("KQ02_BAGNO", "KQ02_BAGNO"),
        nascosto("NUMPL2", "KQ02_NUM_PACKL_KQ04"),
        nascosto("NUMDISPO2", "KQ02_COD_NUMERO_KQ01"),
    };
    // NUMPL, the list's id, lives in this footer but is also read by the handlers of the list's
    // footer, which has no such cell of its own. Removing it here would leave the list total
    // without a list to look up.
    t.piedeDispo = {
        {"Field291", 283, 0, 1134, 283, nullptr, "Tot.Dispo", nullptr, A::Left, true, S, 7},
        // The pieces it prints: counted on the list's id, which every row
        // carries; a piece stored without a progressive is a piece too.
        {"Field308", 1417, 0, 1134, 283, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr, A::Center, true, Summary::Count, 7},
        cifra("dtot6", xLordi, 0, wLordi),
        nascosto("dtot15", "KQ02_PESO_NETTO", Summary::Sum),
        nascosto("Field312", "KQ02_PESOMTL", Summary::Average, "0"),
        nascosto("Field313", "KQ02_PESOMTQ", Summary::Average, "0"),
        // How many pieces carry a weight: an average over none is empty.
        nascosto("contaMtlDispo", "KQ02_PESOMTL", Summary::Count),
        nascosto("contaMtqDispo", "KQ02_PESOMTQ", Summary::Count),
        nascosto("dtot3", "KQ02_NUMPEZCLI"),
        {"KQ01_NOTEPL", 283, 285, 11197, 284, "KQ01_NOTEPL", nullptr, nullptr, A::Left, true, S, 7, false,
         kMinimoTahoma},
        nascosto("NUMPL", "KQ02_NUM_PACKL_KQ04"),
        nascosto("NUMDISPO", "KQ02_COD_NUMERO_KQ01"),
    };
    t.piedeLista = {
        {"Field305", 283, 283, 1134, 284, nullptr, "Tot.PKL", nullptr, A::Left, true, S, 7},
        {"Field309", 1417, 283, 1134, 284, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr, A::Center, true, Summary::Count, 7},
        cifra("ptot6", xLordi, 283, wLordi),
        nascosto("ptot15", "KQ02_PESO_NETTO", Summary::Sum),
        nascosto("Field314", "KQ02_PESOMTL", Summary::Average, "0"),
        nascosto("Field315", "KQ02_PESOMTQ", Summary::Average, "0"),
        nascosto("contaMtlLista", "KQ02_PESOMTL", Summary::Count),
        nascosto("contaMtqLista", "KQ02_PESOMTQ", Summary::Count),
        nascosto("ptot3", "KQ02_NUMPEZCLI"),
    };
    if (!p2) {
        // The allowance sums: printed by the mill variant only; the other
        // writes its own running totals into them.
        t.piedeBagno.push_back(cifra("Field328", xBon, 50, 567, "KQ02_BONIFICO", Summary::Sum, "#,##0.00", zg));
        // The net totals have neither a column nor an output format, so what the handler writes
        // prints as it is: "96,5" stays "96,5". The allowance cell beside it has a two-decimal
        // pattern and shows a plain "2" with its decimals.
        t.piedeBagno.push_back(cifra("tot18", xNetto, 50, 567));
        // The bound sum is what the database rows add up to, but the handlers write over it. With
        // allowances of 2 and 1,5 where the first piece is first grade under "sc.1 = bon.0", the
        // column sums to 3,5 while the rows print 0 and 1,5; the handler's total is 1,5.
        t.piedeDispo.push_back(cifra("Field335", xBon, 0, 567, "KQ02_BONIFICO", Summary::Sum, "#,##0.00", zg));
        t.piedeDispo.push_back(cifra("Field336", xNetto, 0, 567));
        t.piedeLista.push_back(cifra("Field343", xBon, 283, 567, "KQ02_BONIFICO", Summary::Sum, "#,##0.00", zg));
        t.piedeLista.push_back(cifra("Field344", xNetto, 283, 567));
    }
    if (zg) {
        // Net weight, the four defect counts and their total of every group.
        // How many of the group's pieces carry a weight: a sum over none is
        // no weight.
        const struct {
            // Points at the footer's own vector inside t. Adding cells may move the cells but not
            // the vector, so the pointer stays good for the whole loop.
            std::vector<CellaPL> *celle;
            Tw alto;
            // The position gives the meaning: 0 is the net weight, 1 to 4 the defect counts in the
            // order of colonne, 5 their total. chiudiLivello is handed entries 1 to 5 in this same
            // order.
            const char *nomi[6];
            const char *pesate;
        } livelli[] = {
            {&t.piedeBagno, 50, {"Field334", "Field329", "Field330", "Field331", "Field332", "Field333"}, "contaPesoBagno"},
            {&t.piedeDispo, 0, {"Field342", "Field337", "Field338", "Field339", "Field340", "Field341"}, "contaPesoDispo"},
            {&t.piedeLista, 283, {"Field350", "Field345", "Field346", "Field347", "Field348", "Field349"}, "contaPesoLista"}};
        const char *colonne[] = {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"};
        // The lefts of lbldato10 to lbldato13 in the row, so each sum stands under its own count.
        const Tw xDif[] = {9921, 10205, 10488, 10772};
        for (const auto &l : livelli) {
            l.celle->push_back(cifra(l.nomi[0], 6236, l.alto, 567, "KQ02_PESO_NETTO", Summary::Sum, "#,##0.0"));
            // The hidden partner of the weight sum. The footer handlers pass both names to
            // totaliSenzaValori, which needs the count to tell a group where no piece was weighed
            // from one whose weights add up to 0.
            l.celle->push_back(cifra(l.pesate, 6236, l.alto, 567, "KQ02_PESO_NETTO", Summary::Count, nullptr, false));
            // Names are shifted by one because entry 0 is the weight: for the lot, i = 0 places
            // Field329 at 9921 on KQ02_NUMDIFP and i = 3 places Field332 at 10772 on KQ02_NUMDIFS.
            for (int i = 0; i < 4; ++i)
                l.celle->push_back(cifra(l.nomi[i + 1], xDif[i], l.alto, 283, colonne[i], Summary::Sum, nullptr, true,
                                         A::Center));
            // The total of the four counts has no column to sum, so chiudiLivello writes it.
            l.celle->push_back(cifra(l.nomi[5], 11055, l.alto, 425, nullptr, Summary::None, nullptr, true, A::Center));
        }
        // The number of pieces in the lot. The work order's and the list's footers have such a
        // count in every variant; the lot's has one only here.
        t.piedeBagno.push_back({"Field351", 1417, 50, 1134, 142, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr, A::Center,
                                true, Summary::Count, 7});
    }
    t.altezzaPiedeBagno = p2 ? 345 : zg ? 330 : 300;
    t.altezzaPiedeDispo = p2 ? 345 : zg ? 300 : 315;
    t.lineePiedeBagno = {{"Line136", 283, 0, 11520, 0}, {"Line147", 11520, 0, 11520, 200}};
    t.lineePiedeDispo = {{"Line142", 283, 0, 11520, 0}, {"Line243", 11520, 0, 11520, 283}};
    t.lineePiedeLista = {{"Line245", 283, 142, 11520, 142}, {"Line143", 283, 709, 11520, 709}};
    if (p2) {
        // The order counts: page heading, column headings, metres, yards. The last two name the
        // same two controls, so exchanging them would print the wrong unit above the lengths
        // without any error.
        t.caption = {kMinimoTestata, kMinimoColonne, kMinimoMetriP2, kMinimoYardeP2};
        // Only Scelta has captions of its own. For controls such as lbltesta1 the shared table has
        // no Spanish text and this one has nothing but Spanish, so the two complete each other.
        t.captionProprie = kMinimoProprieP2;
    } else {
        t.caption = {kMinimoTestata, kMinimoColonne, kMinimoMetri, kMinimoYarde};
    }
    return t;
}

// Hands out the table of a variant by reference. The tables are built once, all three at the first
// call whichever is asked for, and live until the program ends, so a layout may be created as
// often as needed without building them again.
const TabellaCompattaPL &tabellaMinimaPL(VarianteMinimaPL v)
{
    static const TabellaCompattaPL difetti = creaTabellaMinimaPL(VarianteMinimaPL::Difetti);
    static const TabellaCompattaPL sartena = creaTabellaMinimaPL(VarianteMinimaPL::Sartena);
    static const TabellaCompattaPL scelta = creaTabellaMinimaPL(VarianteMinimaPL::Scelta);
    switch (v) {
    case VarianteMinimaPL::Sartena: return sartena;
    case VarianteMinimaPL::Scelta: return scelta;
    default: return difetti;
    }
}

// The band settings the three share: the dye lot's footer never grows, the
// list's totals sit at the foot of the page.
void impostaSezioniMinimePL(CompactPackingList &l, Tw larghezza)
{
    // The width is the only setting that differs: 11505 for ActPLDorvaP3, 11520 for ActPLDorvaP3ZG
    // and 11550 for ActPLDorvaP2.
    l.page.printWidth = larghezza;
    l.sectionNamed(QStringLiteral("grpBagnoFooter")).canGrow = false;
    l.sectionNamed(QStringLiteral("GroupFooter1")).printAtBottom = true;
    // The names are those of the sections the base layout sets up, not of the vectors in the
    // table. The page header is left out of the list.
    for (const char *n : {"Detail", "grpBagnoFooter", "GrpDispoFooter", "GroupFooter1"})
        l.sectionNamed(QString::fromLatin1(n)).keepTogether = true;
}

} // namespace

// ---- actPLDorvaP3 -----------------------------------------------------------

ActPLDorvaP3::ActPLDorvaP3() : ActPLDorvaP3(tabellaMinimaPL(VarianteMinimaPL::Difetti))
{
    // Runs after the constructor that takes a table, so the sections it looks up by name already
    // exist. ActPLDorvaP3ZG goes through that other constructor too and sets its own width,
    // without passing through this one.
    impostaSezioniMinimePL(*this, 11505);
}

// The part common to ActPLDorvaP3 and ActPLDorvaP3ZG. It hooks the three footers to their methods;
// ActPLDorvaP3ZG hooks up nothing itself and depends on these calls to reach its own versions. The
// lambdas hold this, so the handlers belong to this one object.
ActPLDorvaP3::ActPLDorvaP3(const TabellaCompattaPL &tabella) : CompactPackingList(tabella)
{
    sectionNamed(QStringLiteral("grpBagnoFooter")).onFormat = [this] { piedeBagnoFormat(); };
    sectionNamed(QStringLiteral("GrpDispoFooter")).onFormat = [this] { piedeDispoFormat(); };
    sectionNamed(QStringLiteral("GroupFooter1")).onFormat = [this] { piedeListaFormat(); };
    // The points headings are text fields: what the print form writes into
    // them as captions does not stay; the heading's own points step decides.
    disegnoDallaCostruzione();
}

void ActPLDorvaP3::scriviCaption(int lingua, bool yarde)
{
    // The base goes first because it writes the language captions into the same headings. The
    // other way round, "FAULTS (DIFETTI)" would replace the points heading.
    CompactPackingList::scriviCaption(lingua, yarde);
    // Points by linear metre: the four size columns weigh 1 to 4.
    if (text(QStringLiteral("lblpt")) == QLatin1String("PUNTI")) {
        setText(QStringLiteral("lblINT8"), QStringLiteral("PUNTI (points)"));
        // The same weights that dettaglioBeforePrint applies to the four counts. Headings and
        // multiplication must change together.
        const char *pesi[] = {"1", "2", "3", "4"};
        int i = 0;
        for (const char *n : {"lblINT16", "lblINT17", "lblINT18", "lblINT19"})
            setText(QString::fromLatin1(n), QString::fromLatin1(pesi[i++]));
    }
}

// Prepares a piece in a fixed order: apply the first-grade option, add the allowance to the
// running totals, and only then convert the texts to yards. Converting earlier would put yards
// into totals that the footers subtract from metres.
void ActPLDorvaP3::dettaglioFormat()
{
    // "sc.1 = bon.0": a first-grade piece has neither allowance nor defects.
    bonificoTenuto = !get<Field>(QStringLiteral("lbldato15")).value().isNull();
    if (parametri().spunta(parametri().nobon1sc, LatoForma::Stretta) &&
        text(QStringLiteral("lbldato5")).trimmed() == QLatin1String("1")) {
        // A piece zeroed by the option counts as holding an allowance, even if none was stored, so
        // the total of a group made only of such pieces reads 0 and not empty.
        bonificoTenuto = true;
        setText(QStringLiteral("lbldato15"), formatValue(DbValue(Amount()), QStringLiteral("0.00")));
        // The text "0" is a real count, unlike an empty one. dettaglioBeforePrint therefore finds
        // a counted piece and prints a total of 0 for it.
        for (const char *n : {"lbldato10", "lbldato11", "lbldato12", "lbldato13", "lbldato14"})
            setText(QString::fromLatin1(n), QStringLiteral("0"));
    }
    // The footers net their gross lengths less these: the allowance of a
    // piece without a length, which nets nothing on its own row, would come
    // off the other pieces' lengths.
    bonificoRiga = valorePL(text(QStringLiteral("lbldato15")));
    if (!get<Field>(QStringLiteral("lbldato7")).value().isNull()) {
        // One sum for each footer: btbon for the dye lot, dtbon for the work order, ttbon for the
        // list. Example: a piece of 50 m with allowance 2 and one without a length with allowance
        // 1 leave 2 here, so the footer nets 48 and not 47.
        dtbon = dtbon + bonificoRiga;
        ttbon = ttbon + bonificoRiga;
        btbon = btbon + bonificoRiga;
    }
    nascondiNetti();
    // Gross and allowance are converted separately and the net is taken later from the two
    // results: 45,7 m and 0,914 m become 50 and 1, and the row's net is 49 yards.
    if (yarde())
        for (const char *n : {"lbldato7", "lbldato15"})
            setText(QString::fromLatin1(n), yardePL(text(QString::fromLatin1(n))));
}

// Completes the row from its texts as they stand after formatting, already in yards if yards are
// printed. The net is the rounded gross less the rounded allowance, so the three printed figures
// agree with each other.
void ActPLDorvaP3::dettaglioBeforePrint()
{
    // Identifier, gross length rounded, width cap.
    CompactPackingList::dettaglioBeforePrint();
    // Read after the base has rounded the text. Taken before that call, the net could differ from
    // the printed gross by the rounding.
    const Amount lordi = valorePL(text(QStringLiteral("lbldato7")));
    // Halves go to the even digit: 0,125 becomes 0,12 and 0,135 becomes 0,14.
    const Amount bonifico = valorePL(text(QStringLiteral("lbldato15"))).round(2, Rounding::HalfEven);
    setText(QStringLiteral("lbldato15"), numeroPL(bonifico));
    // A piece stored without a length has no net length: less its
    // allowance it would print a negative one. Its bound value tells, since
    // the text is the converted 0 by now in yards.
    const bool conLordi = !get<Field>(QStringLiteral("lbldato7")).value().isNull();
    setText(QStringLiteral("lbldato18"), conLordi ? numeroPL(lordi - bonifico) : QString());
    // The defects by size, or their points. A count stored as Null counts
    // 0 beside the others: the total never keeps the text of an earlier
    // piece. A piece with no count stored at all has no total: a 0 would
    // read as counted and found clean. The row has no column for generic
    // defects, so "considera difetti generici" adds nothing to it.
    Amount totale;
    // Set by the first count that reads as a number, 0 included. It keeps a piece counted at 0
    // apart from a piece with no counts.
    bool contato = false;
    const bool punti = text(QStringLiteral("lblpt")) == QLatin1String("PUNTI");
    int peso = 1;
    for (const char *n : {"lbldato10", "lbldato11", "lbldato12", "lbldato13"}) {
        const QString conteggio = text(QString::fromLatin1(n));
        contato = contato || importoPL(conteggio).has_value();
        // The weight moves on with each column, also past an empty one, so a missing count does
        // not shift the others. Counts 3, 1, 0, 2 give 6 as defects and 3 + 2 + 0 + 8 = 13 as
        // points.
        totale = totale + valorePL(conteggio) * Amount(punti ? peso++ : 1);
    }
    setText(QStringLiteral("lbldato14"), contato ? numeroPL(totale) : QString());
}

// The checked width comes first and the declared one second, as their headings Riscont. and
// Dichiarata show. Reversing the pair would swap the roles of the two widths.
std::vector<std::pair<const char *, const char *>> ActPLDorvaP3::coppieAltezza() const
{
    return {{"lbldato22", "lbldato21"}};
}

// An unknown length becomes an empty text, not "0". nettoPiede relies on this: it takes an empty
// gross as the sign that there is no net either.
QString ActPLDorvaP3::testoMetriDispo(const std::optional<Amount> &metri) const
{
    return metri ? numeroPL(*metri) : QString();
}

// Works out a footer's net from the gross already written in the control named by lordi. Call it
// after that control is set and before the running allowance is cleared; the gross text and
// bonifico must both be in metres.
QString ActPLDorvaP3::nettoPiede(const char *lordi, Amount bonifico) const
{
    // A gross that is empty (no piece with a length) has no net either: less
    // the allowance it would print a negative length.
    const QString testoLordi = text(QString::fromLatin1(lordi));
    if (testoLordi.trimmed().isEmpty())
        return {};
    // A gross of "98,5" with allowances of 2 gives "96,5" metres, which is then converted as a
    // whole instead of subtracting two rounded yard figures.
    const QString netto = numeroPL(valorePL(testoLordi) - bonifico);
    // Worked out in metres, as the gross text is still here; printed in the
    // unit of the gross total beside it and of the rows' nets above it.
    return yarde() ? inYarde(netto) : netto;
}

// Closes a dye lot. Field328 is hidden in this layout, yet it still receives the running
// allowance.
void ActPLDorvaP3::piedeBagnoFormat()
{
    setText(QStringLiteral("Field328"), numeroPL(btbon));
    setText(QStringLiteral("Tot6"), metriBagno());
    // Must follow the line that writes Tot6, because nettoPiede reads its text back. Before it,
    // the net would be taken from whatever the control held until then.
    setText(QStringLiteral("tot18"), nettoPiede("Tot6", btbon));
    // Cleared only once the net is written. Left standing, the allowances of this lot would also
    // come off the next one.
    btbon = Amount();
}

// Same steps as the lot's footer, one level up. dtbon has been collecting across all the lots of
// the work order, since the lot's footer clears btbon alone.
void ActPLDorvaP3::piedeDispoFormat()
{
    setText(QStringLiteral("dtot6"),
            testoMetriDispo(metriLordiDispo()));
    setText(QStringLiteral("Field335"), numeroPL(dtbon));
    setText(QStringLiteral("Field336"), nettoPiede("dtot6", dtbon));
    dtbon = Amount();
}

void ActPLDorvaP3::piedeListaFormat()
{
    // nullopt in place of a work order asks for the whole list. The list id comes from NUMPL, a
    // cell of the work order's footer, so this reads the value left there by the last work order.
    setText(QStringLiteral("ptot6"), testoMetriDispo(metriLordi(text(QStringLiteral("NUMPL")), std::nullopt)));
    setText(QStringLiteral("Field343"), numeroPL(ttbon));
    setText(QStringLiteral("Field344"), nettoPiede("ptot6", ttbon));
    // Lets a further list in the same print start from nothing.
    ttbon = Amount();
}

// ---- actPLDorvaP3ZG ---------------------------------------------------------

ActPLDorvaP3ZG::ActPLDorvaP3ZG() : ActPLDorvaP3(tabellaMinimaPL(VarianteMinimaPL::Sartena))
{
    impostaSezioniMinimePL(*this, 11520);
    documentName = caption;
}

void ActPLDorvaP3ZG::dettaglioFormat()
{
    // Has to come first: it sets bonificoRiga and bonificoTenuto for this piece and writes the
    // zeros of the first-grade option into the counts read below.
    ActPLDorvaP3::dettaglioFormat();
    // The row's allowance and defect counts as it prints them: a first-grade
    // piece under "sc.1 = bon.0" has none.
    const char *conteggi[] = {"lbldato10", "lbldato11", "lbldato12", "lbldato13"};
    // Each piece is added to all three levels at once. No level is summed from the one beneath it,
    // so clearing the lot at its footer leaves the work order's and the list's sums whole.
    for (LivelloZG *l : {&m_bagno, &m_dispo, &m_lista}) {
        // Takes the allowance of pieces without a length too, unlike btbon and its kin. With
        // allowance 2 on a measured piece and 1 on an unmeasured one, the allowance total reads 3
        // while the net is reduced by 2. The value is in metres even when the row prints yards.
        l->bonifici = l->bonifici + bonificoRiga;
        l->bonificiTenuti = l->bonificiTenuti || bonificoTenuto;
        for (size_t i = 0; i < l->difetti.size(); ++i) {
            const QString conteggio = text(QString::fromLatin1(conteggi[i]));
            // Once one piece of the group has a count of this size the flag stays set, so sizes
            // that were never counted print empty and sizes counted at 0 print 0.
            l->contati[i] = l->contati[i] || importoPL(conteggio).has_value();
            l->difetti[i] = l->difetti[i] + valorePL(conteggio);
        }
    }
}

// Writes the allowance and defect totals of one level and empties that level. The array holds the
// four sizes in the order of livello.difetti, then the control of their total.
void ActPLDorvaP3ZG::chiudiLivello(LivelloZG &livello, const char *bonifico, const std::array<const char *, 5> &difetti)
{
    // The allowances in metres like the net beside them, then in the rows'
    // yards (none stays none); the four defect sums and their total.
    const QString b = QString::fromLatin1(bonifico);
    setText(b, livello.bonificiTenuti ? numeroPL(livello.bonifici) : QString());
    // Reads back the text written just above, so the metres have to be in the control before the
    // conversion.
    setText(b, totaleNellUnita(text(b)));
    Amount totale;
    bool contato = false;
    for (size_t i = 0; i < livello.difetti.size(); ++i) {
        setText(QString::fromLatin1(difetti[i]), livello.contati[i] ? numeroPL(livello.difetti[i]) : QString());
        totale = totale + livello.difetti[i];
        contato = contato || livello.contati[i];
    }
    // Empty only if none of the four sizes was counted. If just one was, the others add 0 and the
    // total prints.
    setText(QString::fromLatin1(difetti[4]), contato ? numeroPL(totale) : QString());
    // Replaces the whole level, flags included. Keeping the flags would print 0 for a next group
    // that has no counts or allowances at all.
    livello = LivelloZG();
}

// Stands in for the ActPLDorvaP3 version instead of extending it: that one would put btbon into
// Field328, which here shows the allowances of all the rows and is written by chiudiLivello.
void ActPLDorvaP3ZG::piedeBagnoFormat()
{
    // The net is the gross less the allowances of the rows with a length.
    setText(QStringLiteral("Tot6"), metriBagno());
    setText(QStringLiteral("tot18"), nettoPiede("Tot6", btbon));
    btbon = Amount();
    chiudiLivello(m_bagno, "Field328", {"Field329", "Field330", "Field331", "Field332", "Field333"});
    // Pairs the weight sum with its count of weighed pieces, so that a lot with no weight recorded
    // does not show a sum of 0.
    totaliSenzaValori({{"Field334", "contaPesoBagno"}});
}

void ActPLDorvaP3ZG::piedeDispoFormat()
{
    setText(QStringLiteral("dtot6"),
            testoMetriDispo(metriLordiDispo()));
    // Uses dtbon and not the level's own allowance sum, because dtbon leaves out the pieces
    // without a length, which add nothing to the gross either.
    setText(QStringLiteral("Field336"), nettoPiede("dtot6", dtbon));
    dtbon = Amount();
    chiudiLivello(m_dispo, "Field335", {"Field337", "Field338", "Field339", "Field340", "Field341"});
    totaliSenzaValori({{"Field342", "contaPesoDispo"}});
}

void ActPLDorvaP3ZG::piedeListaFormat()
{
    setText(QStringLiteral("ptot6"), testoMetriLista(metriLordi(text(QStringLiteral("NUMPL")), std::nullopt)));
    setText(QStringLiteral("Field344"), nettoPiede("ptot6", ttbon));
    ttbon = Amount();
    // The list's level is cleared here and nowhere else while printing, so it gathers the pieces
    // of all the work orders in the list.
    chiudiLivello(m_lista, "Field343", {"Field345", "Field346", "Field347", "Field348", "Field349"});
    totaliSenzaValori({{"Field350", "contaPesoLista"}});
}

// ---- actPLDorvaP2 -----------------------------------------------------------

ActPLDorvaP2::ActPLDorvaP2() : CompactPackingList(tabellaMinimaPL(VarianteMinimaPL::Scelta))
{
    impostaSezioniMinimePL(*this, 11550);
    // Only the left edge of the two barcode controls moves; their top, width and height stay as
    // the base placed them.
    for (const char *n : {"bcode1", "bcode2"})
        get(QString::fromLatin1(n)).rect.left = 3402;
    disegnoDallaCostruzione();
}

void ActPLDorvaP2::dettaglioFormat()
{
    // The gross metres in yards keep both decimals past their one-decimal
    // pattern; the second length prints in its own two-decimal pattern. A
    // piece stored without a length prints none there, in yards as in
    // metres: the yards of nothing would read as 0 measured.
    if (yarde()) {
        lunghezzaInYarde("lbldato7");
        if (!get<Field>(QStringLiteral("Field323")).value().isNull())
            setText(QStringLiteral("Field323"), yardePL(text(QStringLiteral("Field323"))));
    }
    nascondiNetti();
}

// Sets the grade-change marker, then completes the row by calling the identifier, rounding and
// width steps itself. There is no net or defect total to work out, since this variant has no such
// cells.
void ActPLDorvaP2::dettaglioBeforePrint()
{
    const bool variazione = parametri().spunta(parametri().chkVarSC, LatoForma::RistampaAltrimentiNuova);
    setText(QStringLiteral("VarScelta"), variazione ? QStringLiteral("SI") : QStringLiteral("NO"));
    // Cleared for each piece before any test. Otherwise the design text "*", or the mark of the
    // piece before, would stand next to a grade that has not changed.
    setText(QStringLiteral("VScelta"), QString());
    // The grade-change marker: the grade the norm gives the piece now
    // differs from the one stored with it.
    if (variazione && servizi().sceltaPezza) {
        // Asked for each piece by work order and progressive, and only when the option is on and
        // the look-up is set; calling an unset std::function would throw.
        const Amount ora = valorePL(
            servizi().sceltaPezza(text(QStringLiteral("lbldato1")), valorePL(text(QStringLiteral("lbldato2")))));
        // An empty answer, given when the grade cannot be reached, counts as 0 and sets no mark; a
        // present grade of 0 sets none either. Stored 1 and now 2 prints "*", stored 2 and now 2
        // prints nothing.
        if (ora != valorePL(text(QStringLiteral("lbldato5"))) && ora > Amount())
            setText(QStringLiteral("VScelta"), QStringLiteral("*"));
    }
    pezzaRiga();
    // Only the first length is rounded here. Field323, the second one, keeps the two decimals of
    // its own pattern.
    lunghezzaArrotondata("lbldato7");
    limitaAltezze();
}

// This class derives straight from CompactPackingList, so it names the pair itself, checked width
// first as in ActPLDorvaP3.
std::vector<std::pair<const char *, const char *>> ActPLDorvaP2::coppieAltezza() const
{
    return {{"lbldato22", "lbldato21"}};
}

// The work order's length as a plain number, or an empty text when no piece has one. dtot6 has no
// output format, so a number written there prints without added decimals: 98 reads "98".
QString ActPLDorvaP2::testoMetriDispo(const std::optional<Amount> &metri) const
{
    return metri ? numeroPL(*metri) : QString();
}


} // namespace tz::reports::packinglist
