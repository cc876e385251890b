/*
 * Builds the sections the packing-list layouts have in common and supplies their texts in five
 * languages. A layout starts from a table of cells and grid borders, changes a copy of it where it
 * differs, and the aggiungi functions turn the result into controls, hidden ones included. Later
 * the scrivi functions find those controls by name and put in captions by language, unit and way
 * of counting, so control names tie the two stages together. Columns must be hidden before their
 * totals are, and the quality block of the disposition footer is restored before it is stretched.
 * The rest builds texts for the footers, the bar code, the piece number and the lot.
 */
#include "sezionipl.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/canvas/barcode.h"
#include "platform/ui/prompt.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

// Parts the lines of the stacked quality blocks. BloccoScelteDispoPL::allunga counts lines by
// splitting on the same character, so a change here has to be made there too.
constexpr QChar kSezioniPlCr = u'\r';

// Common way to add a field. A null column leaves it unbound and a null format leaves the format
// empty. The returned reference points to the control in the section, so callers can set font or
// summary on it straight away.
Field &sezioniPlCampo(Section &s, const char *nome, Tw l, Tw t, Tw w, Tw h, const QString &testo = {},
                      const char *colonna = nullptr, const char *formato = nullptr, bool visibile = true)
{
    // The braces give left, top, width and height, in that order; the right and bottom edges are
    // never passed.
    Field &f = s.addField(QString::fromLatin1(nome), {l, t, w, h},
                          colonna ? QString::fromLatin1(colonna) : QString(),
                          formato ? QString::fromLatin1(formato) : QString());
    // An empty text is not written, so a field meant for a column or for later filling is left as
    // addField made it.
    if (!testo.isEmpty())
        f.setText(testo);
    // A hidden field is added all the same: handlers can then find it by name, read its value or
    // switch it on.
    f.visible = visibile;
    return f;
}

// A name the report does not have is passed over without a word. That lets one caption table serve
// layouts that lack some of its columns, but it also means a misspelt name shows up only as a
// caption that stays unchanged.
void sezioniPlTesto(Report &r, const char *nome, const QString &testo)
{
    if (Control *c = r.control(QString::fromLatin1(nome)))
        c->setText(testo);
}

// Heading boxes: Italian (design), English, French, German, Spanish.
const SezioniPlVoce kSezioniPlTestata[] = {
    {"lbltesta", {"REPORT FINALE DELL'ISPEZIONE", "INSPECTION SUMMARY REPORT (PACKING LIST)",
                  "Recapitulation du controle (PACKINGLIST)", "KONTROLLE BERICHT (PACKING LIST)",
                  "REPORT FINALE DELL'ISPEZIONE"}},
    {"lbldispo", {"DISPOSIZIONE N°:", "DISPOSITION N°", "DISPOSITION N°", "EINTEILUNG N°", "DISPOSIZIONE N°:"}},
    {"lbldata", {"Data:", "Date", "Date", "Datum", "Data:"}},
    {"lbltesta1", {"CLIENTE (Client)", "CLIENT (cliente)", "CLIENT (cliente)", "KUNDE (cliente)",
                   "Cliente  (cliente)"}},
    {"lbltesta2", {"Codice (code)", "Code (codice)", "Code (codice)", "Kode (codice)", "Código (codice)"}},
    {"lbltesta3", {"Nome (name):", "Name (nome)", "Nom (nome)", "Name (nome)", "Nombre (nome)"}},
    {"lbltesta4", {"Divisione (division):", "Division (divisione)", "Division (divisione)",
                   "Abteilung (divisione)", "Divisiòn (divisione)"}},
    {"lbltesta33", {"Dispo cliente:", "Dispo cliente:", "Dispo cliente:", "Kunden Auftrag (dispo cli.)",
                    "Dispo cliente:"}},
    {"lbltesta8", {"ARTICOLO", "SUPPLIER (fornitore)", "Fournisseur (fornitore)", "LIEFERANTE (fornitore)",
                   "PROVEDOOR (fornitore)"}},
    {"lbltesta13", {"Art. (art.):", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)"}},
    {"lbltesta14", {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)",
                    "Diseño (disegno)"}},
    {"lbltesta15", {"Colore (color):", "Color (colore)", "Couleur (colore)", "Farbe (colore)", "Color (colore)"}},
    {"lbltesta17", {"Comp. (fiber content):", "Fiber content (composizione)", "Composition (composizione)",
                    "Zusammensetzung (composizione)", "Composición  (composizione)"}},
    {"lbltesta8b", {"ARTICOLO CLIENTE", "CUSTOMER ARTICLE (articolo cliente)", "Article Client (articolo cliente)",
                    "KUNDE ARTIKEL (art.cliente)", "Artículo del cliente (articolo cliente)"}},
    {"lbltesta11", {"Art. (art.):", "Art. (art.)", "Art. (art.)", "Art. (art.)", "Art. (art.)"}},
    {"lbltesta14b", {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)",
                     "Diseño (disegno)"}},
    {"lbltesta12", {"Colore (color):", "Color (Colore)", "Couleur (Colore)", "Farbe (Colore)", "Color (Colore)"}},
    {"lbltesta34", {"Stagione (season):", "Stagione (season):", "Stagione (season):", "Saison  (stagione)",
                    "Stagione (season):"}},
    {"lbltesta18", {"N.Ordine (p.o. N°)", "VUD (ordine)", "Ordre du client (ordine)", "Kunden Auftrag (ordine)",
                    "Pedido (ordine)"}},
    {"lbltesta32", {"FORNITORE (Supplier):", "SUPPLIER (Fornitore):", "Fournisseur (Fornitore)",
                    "LIEFERANT (fornitore)", "PROVEDOOR (Fornitore):"}},
    {"lbltesta19", {"DDT CONSEGNA (delivery doc.)", "Delivery Doc (ddt)", "Doc de livraison (ddt)",
                    "Liefer-Dokument N° (ddt consegna)", "Documento de Transporte (ddt)"}},
};

// The column headings every full list of the family prints alike.
const SezioniPlVoce kColonneComuniPL[] = {
    {"lblINT1", {"N° di controllo (Inspection N°)", "Inspection Piece (N° di controllo)",
                 "N.Rouleau (N° di controllo)", "Stück Nummer (N° di controllo)", "Piezas N. (N° di controllo)"}},
    {"lblINT2", {"Tonalità N° (Shade N°)", "Shade N° (Tonalità N°)", "Tonalité (Tonalità N°)",
                 "Farbpartie Nummer (Tonalità N°)", "Acabado N° (Tonalità N°)"}},
    {"lblINT3", {"N° pezza produttore (Manufacturer Piece N°)", "Manufacturer Piece N° (N° pezza produttore)",
                 "Fournisseur Piece N° (N° pezza produttore)", "Stück N° Lieferant (N° pezza produttore)",
                 "Pieza proveedor N° (N° pezza produttore)"}},
    {"lblINT4", {"Scelta 1°/2°/3° (Quality 1°/2°/3°)", "Quality 1°/2°/3° (Scelta 1°/2°/3°)",
                 "Qualite 1°/2°/3° (Scelta 1°/2°/3°)", "Klassifizierung 1°/2°/3° (Scelta 1°/2°/3°)",
                 "Calidad  1°/2°/3° (Scelta 1°/2°/3°)"}},
    {"lblINT8", {"DIFETTI (FAULTS)", "FAULTS (DIFETTI)", "DEFAUTS (DIFETTI)", "ART UND FEHLER ANZAHL (DIFETTI)",
                 "Defectos  (DIFETTI)"}},
    {"lblINT9", {"BONIFICI  (ALLOWANCES)", "Allowances (Bonifici)", "Bonification (Bonifici)",
                 "Vergütungen (Bonifici)", "Bonificación (Bonifici)"}},
    {"lblINT11", {"Altezza totale (Overall Widht)", "Overall Width (Altezza totale)", "Laize Totale (Altezza totale)",
                  "Aussenbreite   (Altezza totale)", "Ancho Total (Altezza totale)"}},
    {"lblINT12", {"Altezza utile (Cuttable Widht)", "Cuttable Width (Altezza utile)",
                  "Laize sans Lisiere (Altezza utile)", "Nutzbreite (Altezza utile)", "Ancho Real (Altezza utile)"}},
    {"lblINT13", {"Stabilità (Stability)", "Hoffman test (Prova di Hoffman)", "Stabilité (Prova di Hoffman)",
                  "Hoffman test (Prova di Hoffman)", "Hoffman test (Prova di Hoffman)"}},
    {"lblint13b", {"C \\ wa", "WA \\ c", "C \\ c", "K \\ c", "WA \\ c"}},
    {"lblint13c", {"T \\ we", "WE \\t", "T \\t", "S \\t", "WE \\t"}},
    {"lblINT14", {"Grammatura (Weight)", "Weight (Grammatura)", "Poids (Grammatura)", "Gewicht (Grammatura)",
                  "Weight (Grammatura)"}},
    {"lblINT24", {"Dich. (Decl.)", "Declared (dichiar.)", "Declaree (dichiar.)", "Soll (dichiar.)",
                  "Declarados (dichiar.)"}},
    {"lblINT25", {"Risc. (Check.)", "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)",
                  "Contados (riscontr.)"}},
    {"lblINT26", {"Risc. (Check.)", "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)",
                  "Contados (riscontr.)"}},
    {"lblINT15", {"Peso pezza (Piece Weight) KG", "Piece Weight(Peso Pezza) KG", "Poids Piece (Peso Pezza) KG",
                  "Stück Gewicht (Peso Pezza) KG", "Piece Weight(Peso Pezza) KG"}},
};

// The standard list's other column headings that do not depend on the unit.
const SezioniPlVoce kSezioniPlColonne[] = {
    {"lblINT16", {"P\\l", "L\\p", "P", "K\\p", "P\\p"}},
    {"lblINT17", {"M\\m", "M\\m", "M", "M\\m", "M\\m"}},
    {"lblINT18", {"G\\b", "B\\g", "G", "G\\g", "G\\g"}},
    {"lblINT19", {"C\\c", "C\\c", "C", "D\\c", "C\\c"}},
    {"lblINT20", {"Dich (Dec.)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm",
                  "Declarados (dichiar.) cm"}},
    {"lblINT22", {"Dic. (Dec.)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm",
                  "Declarados (dichiar.) cm"}},
    {"lblINT21", {"Risc. (Chk.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm",
                  "Contados (riscontr.) cm"}},
    {"lblINT23", {"Risc. (Chk.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm",
                  "Contados (riscontr.) cm"}},
};

// Unit-dependent headings; nullptr: the language writes nothing (the
// Italian or the earlier text stands).
const SezioniPlVoce kSezioniPlColonneMetri[] = {
    {"lblINT5", {"Lung. dichiar. (Declared Length mt)", "Declared Length (Lunghezza dichiarata) mt",
                 "Longueur Declaree (Lunghezza dichiarata) mt", "Brutto Masse Lieferant (Lunghezza dichiarata) mt",
                 "Metros declarados  (Lunghezza dichiarata) "}},
    {"lblINT6", {"Lung. riscont. (Checked Lenght mt)", "Checked Length (Lunghezza riscontrata) mt",
                 "Longueur Relevee (Lunghezza riscontrata) mt", "Brutto Masse Dorvalin (Lunghezza riscontrata) mt",
                 "Metros contados  (Lunghezza riscontrata) "}},
    {"lblINT7", {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) mt",
                 "Difference (Differenza Lunghezza) mt",
                 "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt",
                 "Diferencia (Differenza Lunghezza) "}},
    {"Field198", {"mt", "mt", "mt", "mt", "mt"}},
    {"lblINT9b", {"TOT", nullptr, nullptr, "Gesamt (Tot.) mt", nullptr}},
    {"lblINT9c", {"Conc.", nullptr, nullptr, "des Lieferantes (Conc.) mt", nullptr}},
    {"lblINT9d", {"Rich.", nullptr, nullptr, "Zu belasten (Rich.) mt", nullptr}},
    {"lblINT10", {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt",
                  "Netto Mt (Lunghezza netta)", "Metros netos  (Lunghezza netta) "}},
};

// Names the same eight controls as kSezioniPlColonneMetri. Only one of the two tables is written
// for a report, so a control listed in just one of them would keep its earlier text under the
// other unit.
const SezioniPlVoce kSezioniPlColonneYarde[] = {
    {"lblINT5", {"Lung. dichiar. (Declared Length yds)", "Declared Length (Lunghezza dichiarata) yds",
                 "Longueur Declaree (Lunghezza dichiarata) yds", "Brutto Masse Lieferant (Lunghezza dichiarata) yds",
                 "Declared Length (Lunghezza dichiarata) yds"}},
    {"lblINT6", {"Lung. riscont. (Checked Lenght yds)", "Checked Length (Lunghezza riscontrata) yds",
                 "Longueur Relevee (Lunghezza riscontrata) yds", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds",
                 "Checked Length (Lunghezza riscontrata) yds"}},
    {"lblINT7", {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) yds",
                 "Difference (Differenza Lunghezza) yds",
                 "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) yds",
                 "Length Difference (Differenza Lunghezza) yds"}},
    {"Field198", {"yds", "yds", "yds", "yds", "yds"}},
    {"lblINT9b", {"TOT", nullptr, nullptr, "Gesamt (Tot.) yds", nullptr}},
    {"lblINT9c", {"Conc.", nullptr, nullptr, "des Lieferantes (Conc.) yds", nullptr}},
    {"lblINT9d", {"Rich.", nullptr, nullptr, "Zu belasten (Rich.) yds", nullptr}},
    {"lblINT10", {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) yds", "Mts net (Lunghezza netta) yds",
                  "Netto yds (Lunghezza netta)", "Net Length (Lunghezza netta) yds"}},
};


// A vertical rule on every column boundary of the grid from `alto` to
// `basso`, but on those in `salta` (a caption spanning columns); named
// prefix + 1, 2, ... in order. `altoDi` gives a boundary its own top (a
// sub-column starts under its group's heading).
void sezioniPlRighelli(Section &s, const GrigliaPL &g, const char *prefisso, Tw alto, Tw basso,
                       const std::vector<Tw> &salta = {}, const std::function<Tw(Tw)> &altoDi = {})
{
    // Counts the rules drawn, not the borders passed. With the footers skipping 1417 and 2126, the
    // rule at 3260 is number 2 there but number 4 in the headings, so a number does not name the
    // same column in every section.
    int n = 0;
    for (const Tw x : g.bordi) {
        // Compares exact positions. A layout that moves a border must move the matching entry of
        // the skip list too, or the rule comes back through the caption.
        if (std::find(salta.begin(), salta.end(), x) != salta.end())
            continue;
        // The line runs straight down: the same x at both ends, with only its top open to change
        // by altoDi.
        s.addLine(QString::fromLatin1(prefisso) + QString::number(++n), x, altoDi ? altoDi(x) : alto, x, basso);
    }
}

// A rule across the whole table at `y`.
void sezioniPlTraverso(Section &s, const GrigliaPL &g, const char *nome, Tw y)
{
    // A layout may leave the grid empty; front() and back() on an empty vector would be undefined.
    // The borders must be in ascending order, since the first and last are taken as the table's
    // edges.
    if (!g.bordi.empty())
        s.addLine(QString::fromLatin1(nome), g.bordi.front(), y, g.bordi.back(), y);
}

} // namespace

// Writes one language of a caption table onto the report. Names are read as Latin-1 and texts as
// UTF-8, because the texts carry accents and signs such as "N°".
void scriviVociPL(Report &r, std::span<const SezioniPlVoce> voci, int lingua, bool ancheItaliano)
{
    // The index follows the order of the texts in the tables: 0 Italian, 1 English, 2 French, 3
    // German, 4 Spanish. A code outside 1 to 4, such as 7, falls back to 0 and cannot run past the
    // array.
    const int i = (lingua >= 1 && lingua <= 4) ? lingua : 0;
    // Without ancheItaliano the design texts are taken to be standing already. A report that has
    // been translated before would not be brought back to Italian by such a call.
    if (i == 0 && !ancheItaliano)
        return;
    // A null text leaves the control alone, which differs from an empty string: that one would
    // clear it.
    for (const auto &v : voci)
        if (v.testi[i])
            sezioniPlTesto(r, v.nome, QString::fromUtf8(v.testi[i]));
}

// The standard set of caption tables; a layout with other wording passes its own set to the scrivi
// functions instead.
const CaptionLayoutPL &captionDorvaPL()
{
    // The five tables go in by position and hold the same type of entry, so swapping two of them
    // would still compile and put, say, yard headings on a list in metres.
    static const CaptionLayoutPL caption{kSezioniPlTestata, kSezioniPlColonne, kSezioniPlColonneMetri,
                                         kSezioniPlColonneYarde, kColonneComuniPL};
    return caption;
}

// Gives out a view of the static table, valid for the whole run. A layout with its own column
// captions can still use these for the headings it shares.
std::span<const SezioniPlVoce> colonneComuniPL()
{
    return kColonneComuniPL;
}

// Turns the language column's text into the index used by the caption tables. " 3 " gives 3, while
// an empty text, "5" or "03" gives 0, that is Italian.
int codiceLinguaPL(const QString &testoLingua)
{
    const QString t = testoLingua.trimmed();
    // Whole strings are compared instead of converting first, so spellings toInt would accept,
    // such as "+1" or "01", do not count as a language.
    if (t == QLatin1String("1") || t == QLatin1String("2") || t == QLatin1String("3") || t == QLatin1String("4"))
        return t.toInt();
    return 0;
}

// The full column design that the aggiungi functions draw from. It is const and shared by all
// callers, so a layout that needs changes copies it and works on the copy with the helpers further
// down.
const TabellaColonnePL &tabellaColonneDorvaPL()
{
    // Built once, at the first call, by a lambda run on the spot; later calls return the same
    // object.
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t;
    // Thirty borders for twenty-nine columns, left to right. Cells do not take their place from
    // here: moving a column means changing its border and also its cells in the headings, the row
    // and each footer.
    t.griglia.bordi = {383,   1417,  2126,  3260,  3827,  4535,  5244,  5811,  6520,  6803,
                       7087,  7370,  7654,  8079,  8646,  9213,  9638,  10063, 10772, 11480,
                       12047, 12472, 12898, 13323, 13748, 14173, 14740, 15307, 15874, 16341};
    // Name, left end, right end and height of the rule under a group's heading. For the defects
    // the heading starts at 3402 and is 283 high, so its rule lies at 3685.
    t.griglia.gruppi = {
        {"LineIntSotto1", 5244, 6520, 4110},   // length difference: mt, %
        {"LineIntSotto2", 6520, 8646, 3685},   // defects by size, total, per 100
        {"LineIntSotto3", 8646, 10063, 3685},  // allowances
        {"LineIntSotto4", 11480, 14173, 3969}, // total and cuttable width, stability
        {"LineIntSotto5", 14173, 15874, 3685}, // weights
    };
    // Borders inside a group, with the height where their rule begins: 5811 starts at 4110, under
    // the length-difference heading. 12472 and 13323 also lie within LineIntSotto4 but are left
    // out, because they part whole headings and run the full height.
    t.griglia.sottoColonne = {
        {5811, 4110},  {6803, 3685},  {7087, 3685},  {7370, 3685},  {7654, 3685},  {8079, 3685},
        {9213, 3685},  {9638, 3685},  {12047, 3969}, {12898, 3969}, {13748, 3969}, {14740, 3685},
        {15307, 3685},
    };
    // Borders the captions of the shade and disposition footers run across. They must be values
    // found in bordi, or nothing is skipped.
    t.griglia.saltaPiedi = {1417, 2126};
    // After the name come left, top, width and height, then column, text, format, alignment and
    // visibility. Field322 is hidden and lies over Field277: a layout that prints the ratio has to
    // swap these two here and also lbldato14b and Field323 in the row.
    t.intestazioni = {
        {"lblINT1", 383, 3402, 851, 850, nullptr, "N° di controllo (Inspection N°)", nullptr, Align::Center, true},
        {"lblINT2", 1417, 3402, 709, 992, nullptr, "Tonalità N° (Shade N°)", nullptr, Align::Center, true},
        {"lblINT3", 2126, 3402, 1134, 850, nullptr, "N° pezza produttore (Manufacturer Piece N°)", nullptr, Align::Center, true},
        {"lblINT4", 3260, 3402, 567, 850, nullptr, "Scelta 1°/2°/3° (Quality 1°/2°/3°)", nullptr, Align::Center, true},
        {"lblINT5", 3827, 3260, 708, 1134, nullptr, "Lung. dichiar. (Declared Length mt)", nullptr, Align::Center, true},
        {"lblINT6", 4535, 3260, 709, 1134, nullptr, "Lung. riscont. (Checked Lenght mt)", nullptr, Align::Center, true},
        {"lblINT7", 5244, 3402, 1276, 708, nullptr, "Differenza in  lunghezza   (Lenght Difference)", nullptr, Align::Center, true},
        {"Field198", 5386, 4110, 283, 284, nullptr, "mt", nullptr, Align::Center, true},
        {"Field199", 5953, 4110, 283, 284, nullptr, "%", nullptr, Align::Center, true},
        {"lblINT8", 6520, 3402, 2126, 283, nullptr, "DIFETTI (FAULTS)", nullptr, Align::Center, true},
        {"lblINT16", 6520, 4110, 283, 284, nullptr, "P\\l", nullptr, Align::Center, true},
        {"lblINT17", 6803, 4110, 283, 284, nullptr, "M\\m", nullptr, Align::Center, true},
        {"lblINT18", 7087, 4110, 283, 284, nullptr, "G\\b", nullptr, Align::Center, true},
        {"lblINT19", 7370, 4110, 283, 284, nullptr, "C\\c", nullptr, Align::Center, true},
        {"Field205", 7654, 4110, 425, 284, nullptr, "TOT", nullptr, Align::Center, true},
        {"Field277", 8079, 3827, 567, 567, nullptr, "Difetti (faults) / 100 mt", nullptr, Align::Center, true},
        {"Field322", 8079, 3969, 567, 283, nullptr, "Rapporto", nullptr, Align::Center, false},
        {"lblINT9", 8646, 3402, 1417, 283, nullptr, "BONIFICI  (ALLOWANCES)", nullptr, Align::Center, true},
        {"lblINT9b", 8646, 3827, 567, 567, nullptr, "TOT", nullptr, Align::Center, true},
        {"lblINT9c", 9213, 3827, 425, 567, nullptr, "Conc.", nullptr, Align::Center, true},
        {"lblINT9d", 9638, 3827, 425, 567, nullptr, "Rich.", nullptr, Align::Center, true},
        {"lblINT10", 10063, 3260, 709, 1134, nullptr, "Metri Netti (Net Lenght mt)", nullptr, Align::Center, true},
        {"Field325", 10772, 3260, 708, 1134, nullptr, "Pannelli (Panels)", nullptr, Align::Center, true},
        {"lblINT11", 11480, 3402, 992, 567, nullptr, "Altezza totale (Overall Widht)", nullptr, Align::Center, true},
        {"lblINT20", 11480, 3969, 426, 425, nullptr, "Dich (Dec.)", nullptr, Align::Center, true},
        {"lblINT21", 12047, 3969, 425, 425, nullptr, "Risc. (Chk.)", nullptr, Align::Center, true},
        {"lblINT12", 12472, 3402, 851, 425, nullptr, "Altezza utile (Cuttable Widht)", nullptr, Align::Center, true},
        {"lblINT22", 12472, 3969, 426, 425, nullptr, "Dic. (Dec.)", nullptr, Align::Center, true},
        {"lblINT23", 12898, 3969, 425, 425, nullptr, "Risc. (Chk.)", nullptr, Align::Center, true},
        {"lblINT13", 13323, 3402, 850, 921, nullptr, "Stabilità (Stability)", nullptr, Align::Center, true},
        {"lblint13b", 13323, 3969, 425, 425, nullptr, "C \\ wa", nullptr, Align::Center, true},
        {"lblint13c", 13748, 3969, 425, 425, nullptr, "T \\ we", nullptr, Align::Center, true},
        {"lblINT14", 14173, 3402, 1701, 283, nullptr, "Grammatura (Weight)", nullptr, Align::Center, true},
        {"lblINT24", 14173, 3685, 567, 425, nullptr, "Dich. (Decl.)", nullptr, Align::Center, true},
        {"lblINT25", 14740, 3685, 567, 425, nullptr, "Risc. (Check.)", nullptr, Align::Center, true},
        {"lblINT26", 15307, 3685, 567, 425, nullptr, "Risc. (Check.)", nullptr, Align::Center, true},
        {"Field250", 14173, 4110, 567, 284, nullptr, "g/m²", nullptr, Align::Center, true},
        {"Field251", 14740, 4110, 567, 284, nullptr, "g/m²", nullptr, Align::Center, true},
        {"Field221", 15307, 4110, 567, 284, nullptr, "g/m", nullptr, Align::Center, true},
        {"lblINT15", 15874, 3402, 467, 992, nullptr, "Peso pezza (Piece Weight) KG", nullptr, Align::Center, true},
    };
    // A name does not tell the column: KQ02_Data_LAV is bound to KQ01_DATA, and KQ01_RD1 to
    // KQ02_RP1. The hidden cells from lbldato1 on are stacked at the left edge and carry row
    // values for lookup by name. FldPerBon shares the place of lbldato17, so showing it means
    // hiding the other.
    t.riga = {
        {"LBLPEZZA", 383, 0, 851, 150, nullptr, nullptr, nullptr, Align::Left, true},
        {"lbldato3", 1417, 0, 709, 150, "KQ02_BAGNO", nullptr, nullptr, Align::Right, true},
        {"lbldato4", 2126, 0, 1134, 150, "KQ02_NUMPEZCLI", nullptr, nullptr, Align::Right, true},
        {"lbldato5", 3260, 0, 567, 150, "KQ02_SCELTA", nullptr, nullptr, Align::Center, true},
        {"lbldato6", 3827, 0, 708, 150, "KQ02_MT_DICHIAR", nullptr, nullptr, Align::Right, true},
        {"lbldato7", 4535, 0, 709, 150, "KQ02_MT_LORDI", nullptr, "#,##0.00", Align::Right, true},
        {"lbldato8", 5244, 0, 567, 150, nullptr, nullptr, nullptr, Align::Right, true},
        {"lbldato9", 5811, 0, 567, 150, "KQ02_PERCDIFMT", nullptr, nullptr, Align::Right, true},
        {"lbldato10", 6520, 0, 283, 150, "KQ02_NUMDIFP", nullptr, nullptr, Align::Right, true},
        {"lbldato11", 6803, 0, 284, 150, "KQ02_NUMDIFM", nullptr, nullptr, Align::Right, true},
        {"lbldato12", 7087, 0, 283, 150, "KQ02_NUMDIFG", nullptr, nullptr, Align::Right, true},
        {"lbldato13", 7370, 0, 284, 150, "KQ02_NUMDIFS", nullptr, nullptr, Align::Right, true},
        {"lbldato14", 7654, 0, 425, 150, "KQ02_N_DIFETTI", nullptr, nullptr, Align::Right, true},
        {"lbldato14b", 8079, 0, 567, 150, nullptr, nullptr, nullptr, Align::Right, true},
        {"Field323", 8079, 0, 567, 150, "KQ02_RAPPORTO", nullptr, nullptr, Align::Right, false},
        {"lbldato15", 8646, 0, 567, 150, "KQ02_BONIFICO", nullptr, "#,##0.00", Align::Right, true},
        {"lbldato16", 9213, 0, 425, 150, "KQ02_BONCONC", nullptr, nullptr, Align::Right, true},
        {"lbldato17", 9638, 0, 425, 150, "KQ02_BONIFICO", nullptr, nullptr, Align::Right, true},
        {"FldPerBon", 9638, 0, 425, 150, "KQ02_PERCBON", nullptr, nullptr, Align::Right, false},
        {"lbldato18", 10063, 0, 709, 150, "KQ02_MT_NETTI", nullptr, nullptr, Align::Right, true},
        {"Field324", 10772, 0, 708, 150, "KQ02_PANNELLO", nullptr, nullptr, Align::Right, true},
        {"lbldato19", 11480, 0, 426, 150, "KQ02_alttotdic", nullptr, nullptr, Align::Right, true},
        {"lbldato20", 12047, 0, 425, 150, "KQ02_alttotril", nullptr, nullptr, Align::Right, true},
        {"lbldato21", 12472, 0, 426, 150, "KQ02_ALTEZZADIC", nullptr, nullptr, Align::Right, true},
        {"lbldato22", 12898, 0, 425, 150, "KQ02_ALTEZZA_P", nullptr, nullptr, Align::Right, true},
        {"Field307", 13323, 0, 425, 150, "KQ02_HOFFTC", nullptr, nullptr, Align::Right, true},
        {"lbldato23b", 13748, 0, 425, 150, "KQ02_HOFFTT", nullptr, nullptr, Align::Right, true},
        {"lbldato24", 14173, 0, 567, 150, "KQ01_PESOMTQ", nullptr, "#,##0", Align::Right, true},
        {"lbldato25", 14740, 0, 567, 150, "KQ02_PESOMTQ", nullptr, nullptr, Align::Right, true},
        {"lbldato26", 15307, 0, 567, 150, "KQ02_PESOMTL", nullptr, "#,##0", Align::Right, true},
        {"lbldato27", 15874, 0, 467, 150, "KQ02_PESO_NETTO", nullptr, "#,##0.00", Align::Right, true},
        {"lbldato1", 383, 0, 283, 150, "KQ02_COD_NUMERO_KQ01", nullptr, nullptr, Align::Right, false},
        {"lbldato2", 383, 0, 283, 150, "KQ02_COD_PROG", nullptr, nullptr, Align::Right, false},
        {"lblproggen", 383, 0, 283, 150, "KQ02_NUM_PEZZA", nullptr, nullptr, Align::Right, false},
        {"DifGen", 383, 0, 283, 150, "KQ02_N_DIFETTI", nullptr, nullptr, Align::Right, false},
        {"fldpt", 383, 0, 283, 150, "KQ02_LAVOR", nullptr, nullptr, Align::Right, false},
        {"fldaltp", 383, 0, 283, 150, "KQ02_ALTEZZA_P", nullptr, nullptr, Align::Right, false},
        {"Field326", 383, 0, 283, 150, "KQ01_rp1", nullptr, nullptr, Align::Right, false},
        {"KQ02_Data_LAV", 383, 0, 283, 150, "KQ01_DATA", nullptr, "dd/mm/yyyy", Align::Right, false},
        {"KQ01_RD1", 383, 0, 283, 150, "KQ02_RP1", nullptr, nullptr, Align::Right, false},
    };
    // Tot6 and Tot7 have neither column nor summary and stay blank until something writes them,
    // while the hidden TotMtCol carries the sum of KQ02_MT_LORDI. Case matters in these names: the
    // cell helpers compare exactly, so "Tot5" would not find TOT5.
    t.piedeBagno = {
        {"TOT5", 3969, 0, 566, 142, "KQ02_MT_DICHIAR", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"TotMtCol", 2835, 425, 567, 142, "KQ02_MT_LORDI", nullptr, "#,##0.00", Align::Right, false, Summary::Sum},
        {"Tot6", 4535, 0, 709, 142, nullptr, nullptr, nullptr, Align::Right, true, Summary::None},
        {"Tot7", 5244, 0, 567, 142, nullptr, nullptr, nullptr, Align::Right, true, Summary::None},
        {"Tot7b", 5811, 0, 567, 142, "KQ02_PERCDIFMT", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"Tot8", 6520, 0, 283, 142, "KQ02_NUMDIFP", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"Tot8b", 6803, 0, 284, 142, "KQ02_NUMDIFM", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"Tot8c", 7087, 0, 283, 142, "KQ02_NUMDIFG", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"Tot8d", 7370, 0, 284, 142, "KQ02_NUMDIFS", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"Tot8e", 7654, 0, 425, 142, "KQ02_N_DIFETTI", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"Tot9", 8787, 0, 426, 142, "KQ02_BONIFICO", nullptr, "#,##0.00", Align::Right, true, Summary::Sum},
        {"Tot10", 10205, 0, 567, 142, "KQ02_MT_NETTI", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"tot15", 15874, 0, 467, 142, "KQ02_PESO_NETTO", nullptr, "#,##0.00", Align::Right, true, Summary::Sum},
        {"DifGenB", 383, 283, 283, 142, "KQ02_N_DIFETTI", nullptr, nullptr, Align::Right, false, Summary::Sum},
        {"KQ02_BAGNO", 2409, 567, 1134, 142, "KQ02_BAGNO", nullptr, nullptr, Align::Left, false, Summary::None, 0},
        {"NUMPL2", 7087, 425, 1417, 284, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr, Align::Left, false, Summary::None, 0},
        {"NUMDISPO2", 4819, 567, 850, 142, "KQ02_COD_NUMERO_KQ01", nullptr, nullptr, Align::Left, false, Summary::None, 0},
        {"Tot3", 2551, 0, 709, 142, "KQ02_NUMPEZCLI", nullptr, nullptr, Align::Left, false, Summary::None, 0},
    };
    // Cells at top 1200 with height 283 end at 1483, exactly on the lower rule
    // aggiungiPiedeDispoPL draws for the totals row; the upper one lies at 1190.
    t.piedeDispo = {
        // The pieces it prints: counted on the list's id, which every row
        // carries; a piece stored without a progressive is a piece too.
        {"Field308", 1417, 1200, 851, 283, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr, Align::Right, true, Summary::Count},
        {"dtot5", 3969, 1200, 566, 283, "KQ02_MT_DICHIAR", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"dtot6", 4677, 1200, 567, 283, "KQ02_MT_LORDI", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"dtot7", 5244, 1200, 567, 283, nullptr, nullptr, nullptr, Align::Right, true, Summary::None},
        {"dtot7b", 5811, 1200, 567, 283, "KQ02_PERCDIFMT", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"dtot8", 6520, 1200, 283, 283, "KQ02_NUMDIFP", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"dtot8b", 6803, 1200, 284, 283, "KQ02_NUMDIFM", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"dtot8c", 7087, 1200, 283, 283, "KQ02_NUMDIFG", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"dtot8d", 7370, 1200, 284, 283, "KQ02_NUMDIFS", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"dtot8e", 7795, 1200, 284, 283, "KQ02_N_DIFETTI", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"dtot9", 8787, 1200, 426, 283, "KQ02_BONIFICO", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"flbmbon", 9638, 1200, 425, 283, nullptr, nullptr, "###,##0.00", Align::Right, false, Summary::None},
        {"dtot10", 10205, 1200, 567, 283, "KQ02_MT_NETTI", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"Field313", 14740, 1200, 567, 283, "KQ02_PESOMTQ", nullptr, "0", Align::Right, true, Summary::Sum},
        {"Field312", 15024, 3118, 850, 284, "KQ02_PESOMTL", nullptr, "0", Align::Right, true, Summary::Average},
        {"dtot15", 15591, 3118, 750, 284, "KQ02_PESO_NETTO", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"DifGenD", 383, 0, 283, 284, "KQ02_N_DIFETTI", nullptr, nullptr, Align::Right, false, Summary::Sum},
        {"NUMPL", 5811, 10, 1417, 142, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr, Align::Left, false, Summary::None, 0},
        {"NUMDISPO", 3969, 10, 850, 142, "KQ02_COD_NUMERO_KQ01", nullptr, nullptr, Align::Left, false, Summary::None, 0},
        {"dtot3", 2409, 1200, 709, 283, "KQ02_NUMPEZCLI", nullptr, nullptr, Align::Right, false, Summary::Sum},
    };
    // The visible cells share the top 100, which is what lets spostaRigaListaPL move them as one
    // row. Those with no column and no summary print only what is written into them later.
    t.piedeLista = {
        {"Field309", 1417, 100, 709, 283, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr, Align::Right, true, Summary::Count},
        {"ptot3", 2126, 100, 1134, 283, "KQ02_NUMPEZCLI", nullptr, nullptr, Align::Right, false, Summary::Sum},
        {"ptot5", 3827, 100, 708, 283, "KQ02_MT_DICHIAR", nullptr, nullptr, Align::Right, true, Summary::Sum},
        {"TotMtPKL", 4535, 100, 709, 283, "KQ02_MT_LORDI", nullptr, "#,##0.00", Align::Right, true, Summary::Sum},
        {"ptot7", 5244, 100, 567, 283, nullptr, nullptr, nullptr, Align::Right, true, Summary::None},
        {"ptot7b", 5811, 100, 567, 283, nullptr, nullptr, nullptr, Align::Right, true, Summary::None},
        {"ptot8", 6520, 100, 283, 283, nullptr, nullptr, nullptr, Align::Right, true, Summary::None},
        {"ptot8b", 6803, 100, 284, 283, nullptr, nullptr, nullptr, Align::Right, true, Summary::None},
        {"ptot8c", 7087, 100, 283, 283, nullptr, nullptr, nullptr, Align::Right, true, Summary::None},
        {"ptot8d", 7370, 100, 284, 283, nullptr, nullptr, nullptr, Align::Right, true, Summary::None},
        {"ptot8e", 7654, 100, 425, 283, nullptr, nullptr, nullptr, Align::Right, true, Summary::None},
        {"DifGenP", 383, 0, 283, 283, "KQ02_N_DIFETTI", nullptr, nullptr, Align::Right, false, Summary::Sum},
        {"ptot9", 8646, 100, 567, 283, nullptr, nullptr, nullptr, Align::Right, true, Summary::None},
        {"flbmbonp", 9638, 100, 425, 283, nullptr, nullptr, "###,##0.00", Align::Right, false, Summary::None},
        {"ptot10", 10063, 100, 709, 283, nullptr, nullptr, nullptr, Align::Right, true, Summary::None},
        {"Field315", 14740, 100, 567, 283, nullptr, nullptr, "0", Align::Right, true, Summary::None},
        {"Field314", 15307, 100, 567, 283, nullptr, nullptr, "0", Align::Right, true, Summary::None},
        {"ptot15", 15874, 100, 467, 283, "KQ02_PESO_NETTO", nullptr, "#,##0.00", Align::Right, true, Summary::Sum},
    };
        return t;
    }();
    return tabella;
}

// Puts a changed cell in the place of the one with the same name, so the order in which controls
// are added does not change. The whole cell is replaced: nothing of the old one is merged into
// fields the new one leaves at their defaults.
void sostituisciCellaPL(std::vector<CellaPL> &celle, const CellaPL &nuova)
{
    // Names are compared by content, not by pointer. The first match is the one replaced, so a
    // name should stand once in a list.
    auto it = std::find_if(celle.begin(), celle.end(),
                           [&](const CellaPL &c) { return qstrcmp(c.nome, nuova.nome) == 0; });
    // With no such cell the new one goes to the end, which makes this also the way to add a
    // column's cell.
    if (it != celle.end())
        *it = nuova;
    else
        celle.push_back(nuova);
}

// Takes the cell out altogether, so no control of that name is created from this list and later
// lookups by name do not find one. Use nascondiCellaPL when a value still has to be read. An
// unknown name changes nothing.
void togliCellaPL(std::vector<CellaPL> &celle, const char *nome)
{
    std::erase_if(celle, [&](const CellaPL &c) { return qstrcmp(c.nome, nome) == 0; });
}

// The cell still becomes a control with its column and summary; only the printing is switched off.
void nascondiCellaPL(std::vector<CellaPL> &celle, const char *nome)
{
    for (CellaPL &c : celle)
        if (qstrcmp(c.nome, nome) == 0)
            c.visibile = false;
}

// Gives the whole totals row of the list one look, so it is to be called after cells have been
// added or replaced: a cell put in later keeps its own size.
void rigaTotaliListaPL(std::vector<CellaPL> &celle, std::initializer_list<const char *> centrate)
{
    for (CellaPL &c : celle) {
        // Setting a size has a second effect: aggiungiCellePL applies font and alignment only to
        // cells whose size is above zero, so a cell that had none now gets its alignment as well.
        c.corpo = 7;
        if (qstrcmp(c.nome, "TotMtPKL") == 0)
            c.grassetto = true;
        // Names in centrate that the row does not hold are simply never matched.
        if (std::any_of(centrate.begin(), centrate.end(), [&c](const char *n) { return qstrcmp(c.nome, n) == 0; }))
            c.allinea = rpt::Align::Center;
    }
}

// Changes left and width only; top and height stay. The grid is not touched, so the borders need
// moving separately for the rules to follow the cells.
void spostaCellePL(std::vector<CellaPL> &celle, std::initializer_list<PostoPL> posti)
{
    // Places are applied in the order given, so for a name listed twice the last one stands. A
    // name without a cell has no effect.
    for (const PostoPL &p : posti)
        for (CellaPL &c : celle)
            if (qstrcmp(c.nome, p.nome) == 0) {
                c.sinistra = p.sinistra;
                c.larghezza = p.larghezza;
            }
}

// Shifts the totals row of the list to a new top. The caption and the rules follow by themselves,
// because aggiungiPiedeListaPL takes them from altoRigaLista: with a top of 300 the rules lie at
// 290 and 583.
void spostaRigaListaPL(TabellaColonnePL &t, rpt::Tw alto)
{
    // Only cells standing at the row's present top belong to the row; one placed elsewhere in the
    // footer, such as DifGenP at 0, is left where it is when the row is at 100.
    for (CellaPL &c : t.piedeLista)
        if (c.alto == t.altoRigaLista)
            c.alto = alto;
    // Has to come after the loop, which recognises the row's cells by the old value.
    t.altoRigaLista = alto;
}

// The step from table to controls, used for the headings, the piece row and the three footers
// alike. Cells are added in list order.
void aggiungiCellePL(Section &s, const std::vector<CellaPL> &celle)
{
    for (const CellaPL &c : celle) {
        // The cell's text is read as UTF-8 while name, column and format are Latin-1, so accents
        // belong in the text only.
        Field &f = sezioniPlCampo(s, c.nome, c.sinistra, c.alto, c.larghezza, c.altezza,
                                  c.testo ? QString::fromUtf8(c.testo) : QString(), c.colonna, c.formato, c.visibile);
        // Without a summary the field keeps its default instead of being set to None.
        if (c.somma != Summary::None)
            f.summary = c.somma;
        // A size of zero means the cell takes no styling from the table: its bold flag, typeface
        // and alignment are ignored too, not just the size.
        if (c.corpo > 0) {
            f.font.size = c.corpo;
            f.font.bold = c.grassetto;
            // A null typeface keeps the family the field already has, with the new size and
            // weight.
            if (c.carattere)
                f.font.family = QString::fromLatin1(c.carattere);
            f.align = c.allinea;
        }
    }
}

// Short form for layouts that keep the standard column table.
void aggiungiTestataDispoPL(Section &s)
{
    aggiungiTestataDispoPL(s, tabellaColonneDorvaPL());
}

// Says whether the delivery note's date belongs in the page heading. A layout that has a column
// heading named Field327 already uses that name for a column, so the heading must not add a second
// control called the same.
bool dataBollaInTestataPL(const TabellaColonnePL &t)
{
    // With no headings at all none_of is true, and dataBolla decides alone.
    return t.dataBolla && std::none_of(t.intestazioni.begin(), t.intestazioni.end(), [](const CellaPL &c) {
               return qstrcmp(c.nome, "Field327") == 0;
           });
}

// Lays out the page heading down to 3118, just above the column headings that start at 3260. The
// column table is needed for two choices only: the delivery date and the lot field. The captions
// are the Italian design texts, which scriviCaptionTestataPL rewrites by name.
void aggiungiTestataDispoPL(Section &s, const TabellaColonnePL &t)
{
    s.add<Picture>(QStringLiteral("Image1"), {425, 370, 5386, 1020});
    // Lies inside the picture's area and starts hidden: a text heading to use in place of the
    // image, since the two would overlap.
    sezioniPlCampo(s, "lblintesta", 425, 709, 5386, 425, {}, "KQ01_INTESTA", nullptr, false);
    // Caption helper: size 7, returning the field so that the title can also be made bold. Inside
    // it, t is the top of the field and hides the column table of the same name.
    auto titolo = [&](const char *nome, Tw l, Tw t, Tw w, Tw h, const char *testo) -> Field & {
        Field &f = sezioniPlCampo(s, nome, l, t, w, h, QString::fromUtf8(testo));
        f.font.size = 7;
        return f;
    };
    titolo("lbltesta", 6236, 425, 5953, 284, "REPORT FINALE DELL'ISPEZIONE").font.bold = true;
    titolo("lbldispo", 6236, 850, 2126, 284, "DISPOSIZIONE N°:");
    sezioniPlCampo(s, "KQ01_COD_NUMERO_KQ02", 8291, 850, 3402, 284, {}, "KQ01_COD_NUMERO_KQ02");
    titolo("lblnr", 14102, 425, 1276, 284, "PK-list nr.:");
    sezioniPlCampo(s, "Field45", 15307, 425, 992, 284, {}, "KQ04_NUMERO");
    titolo("lbldata", 14102, 780, 1134, 283, "Data:");
    sezioniPlCampo(s, "fldDATA", 14811, 780, 1417, 283, {}, "KQ04_DATA");
    s.addLabel(QStringLiteral("lblPage"), {14090, 1063, 355, 283}, QStringLiteral("Pg."));
    // Added without column, text or summary, unlike txtPages two lines below, which gets the page
    // count from its summary. The page number has to be written into it.
    sezioniPlCampo(s, "txtPage", 14457, 1063, 354, 283);
    s.addLabel(QStringLiteral("lblOf"), {14811, 1063, 213, 283}, QStringLiteral("/"));
    sezioniPlCampo(s, "txtPages", 15024, 1063, 637, 283).summary = Summary::PageCount;
    sezioniPlCampo(s, "FldCOMM", 11906, 992, 1700, 425, {}, "KQ01_COMMITT", nullptr, false);

    // The boxes all start at 1417 and are 1701 high, so they close on one line at 3118. The last,
    // at 13961 with width 2380, ends at 16341, the right edge of the standard grid.
    s.add<Shape>(QStringLiteral("Shape1"), {383, 1417, 4578, 1701});
    s.add<Shape>(QStringLiteral("Shape2"), {383, 1417, 2168, 426});
    titolo("lbltesta1", 383, 1417, 1460, 426, "CLIENTE (Client)");
    titolo("lbltesta2", 2693, 1417, 1559, 426, "Codice (code)");
    sezioniPlCampo(s, "Field166", 4110, 1417, 992, 426, {}, "KQ01_cliente");
    titolo("lbltesta3", 383, 1843, 1460, 283, "Nome (name):");
    sezioniPlCampo(s, "Field236", 1843, 1843, 3259, 283, {}, "KQ01_coddes");
    titolo("lbltesta4", 383, 2126, 1743, 425, "Divisione (division):");
    titolo("lbltesta33", 383, 2551, 1743, 425, "Dispo cliente:");
    sezioniPlCampo(s, "Field258", 2126, 2551, 2835, 284, {}, "KQ01_DISPOCLI");

    s.add<Shape>(QStringLiteral("Shape3"), {5102, 1417, 4252, 1701});
    titolo("lbltesta8", 5102, 1417, 2977, 426, "ARTICOLO");
    titolo("lbltesta13", 5102, 1701, 1418, 425, "Art. (art.):");
    sezioniPlCampo(s, "Field263", 6945, 1701, 2409, 425, {}, "KQ01_ARTICOLO");
    titolo("lbltesta14", 5102, 2126, 1559, 283, "Disegno (pattern):");
    sezioniPlCampo(s, "Field267", 6945, 2126, 2409, 283, {}, "KQ01_DISEGNO");
    titolo("lbltesta15", 5102, 2409, 1418, 284, "Colore (color):");
    sezioniPlCampo(s, "Field269", 6945, 2409, 2409, 284, {}, "KQ01_COLORE");
    titolo("lbltesta17", 5102, 2693, 1843, 425, "Comp. (fiber content):");
    sezioniPlCampo(s, "Field271", 6945, 2693, 2409, 567, {}, "KQ01_COMPOSIZ");

    s.add<Shape>(QStringLiteral("Shape4"), {9638, 1417, 4252, 1701});
    titolo("lbltesta8b", 9638, 1417, 4252, 284, "ARTICOLO CLIENTE");
    titolo("lbltesta11", 9638, 1701, 1701, 425, "Art. (art.):");
    sezioniPlCampo(s, "Field244", 11339, 1701, 2551, 425, {}, "KQ01_CLI_ARTIC");
    titolo("lbltesta14b", 9638, 1984, 1559, 284, "Disegno (pattern):");
    sezioniPlCampo(s, "Field318", 11339, 1984, 2409, 284, {}, "KQ01_DISCLI");
    titolo("lbltesta12", 9638, 2268, 1701, 283, "Colore (color):");
    sezioniPlCampo(s, "Field260", 11339, 2268, 2551, 283, {}, "KQ01_COLOCLI");
    titolo("lbltesta34", 9638, 2551, 3118, 284, "Stagione (season):");
    sezioniPlCampo(s, "Field320", 11339, 2551, 2551, 284, {}, "KQ01_Stagione");
    titolo("lbltesta18", 9638, 2835, 2551, 283, "N.Ordine (p.o. N°)");
    sezioniPlCampo(s, "Field272", 11339, 2835, 2409, 283, {}, "KQ01_ORDINE");

    s.add<Shape>(QStringLiteral("Shape5"), {13961, 1417, 2380, 1701});
    titolo("lbltesta32", 14031, 1417, 2310, 284, "FORNITORE (Supplier):");
    sezioniPlCampo(s, "Field162", 14031, 1559, 2310, 284, {}, "KQ01_FORNITORE");
    // Caption and value for the consignee are hidden together; a layout that wants them has to
    // show both.
    sezioniPlCampo(s, "fldDest", 14031, 1843, 2310, 283, QStringLiteral("DESTINATARIO"), nullptr, nullptr, false);
    sezioniPlCampo(s, "fldDest2", 14031, 2055, 2310, 284, {}, "KQ01_DESTINA", nullptr, false);
    titolo("lbltesta19", 13961, 2126, 2380, 425, "DDT CONSEGNA (delivery doc.)");
    sezioniPlCampo(s, "Field275", 13961, 2551, 2380, 284, {}, "KQ01_BOLLAN");
    // The same test is available to layouts, so whoever reads or writes Field327 can know
    // beforehand whether the heading has it.
    if (dataBollaInTestataPL(t))
        sezioniPlCampo(s, "Field327", 13961, 2835, 2380, 283, {}, "KQ01_BOLLAD", "mm/dd/yyyy");

    // Switches between the runner and the handlers, never printed.
    sezioniPlCampo(s, "lblyarde", 6236, 142, 2835, 283, {}, "KQ01_FLAG2", nullptr, false);
    // Two fields with similar names: Lingua1 carries the customer's language column, while lingua
    // is bound to nothing and holds only what code puts into it.
    sezioniPlCampo(s, "Lingua1", 425, 0, 1134, 283, {}, "KQ12_LINGUA", nullptr, false);
    sezioniPlCampo(s, "lingua", 2976, 0, 1134, 283, {}, nullptr, nullptr, false);
    // Exists only for layouts that ask for the lot, so code shared between layouts has to allow
    // for its absence.
    if (t.lottoVarnelli)
        sezioniPlCampo(s, "lblGRAVL", 10630, 142, 1134, 283, {}, nullptr, nullptr, false);
    sezioniPlCampo(s, "NormaB", 383, 0, 850, 142, {}, "KQ01_NORMA", nullptr, false);
    // These hidden labels have no column and act as plain text stores. difeGEN starts at "NO", the
    // other two start empty.
    s.addLabel(QStringLiteral("lblpt"), {12472, 283, 1134, 851}, {}).visible = false;
    s.addLabel(QStringLiteral("lblscpers"), {13606, 283, 1134, 851}, {}).visible = false;
    s.addLabel(QStringLiteral("difeGEN"), {4819, 0, 850, 425}, QStringLiteral("NO")).visible = false;
}

// Draws the headings in the band from 3260 to 4500. Both limits are fixed here, so heading cells
// have to stay within them: the standard ones end at 4394 at the lowest.
void aggiungiIntestazioniColonnePL(Section &s, const TabellaColonnePL &t)
{
    aggiungiCellePL(s, t.intestazioni);
    // The grid of the headings: the rules above and under them, the column
    // rules (a sub-column's from under its group's heading down), and the
    // rules between a group's heading and its sub-headings.
    const GrigliaPL &g = t.griglia;
    sezioniPlTraverso(s, g, "LineIntestazioni1", 3260);
    sezioniPlTraverso(s, g, "LineIntestazioni2", 4500);
    // Looks each border up among the sub-columns: 5811 gets 4110 and so begins under its group's
    // heading, while 5244 is not listed and starts at the top of the band.
    sezioniPlRighelli(s, g, "LineIntColonna", 3260, 4500, {}, [&g](Tw x) {
        for (const auto &[bordo, y] : g.sottoColonne)
            if (bordo == x)
                return y;
        // The cast gives this return the same type as the one above, which a lambda without a
        // declared return type requires.
        return Tw(3260);
    });
    // Group rules are placed by the numbers in gruppi, not derived from the borders, so a layout
    // that moves or drops columns has to adjust them as well.
    for (const GrigliaPL::Gruppo &r : g.gruppi)
        s.addLine(QString::fromLatin1(r.nome), r.sinistra, r.y, r.destra, r.y);
}

// One line of the list. The row is 150 high in the standard cells as well as in the rules, so a
// layout with taller cells needs to look at both.
void aggiungiRigaPezzaPL(Section &d, const TabellaColonnePL &t)
{
    aggiungiCellePL(d, t.riga);
    // The row's cells and the rule under it.
    sezioniPlRighelli(d, t.griglia, "LineRigaColonna", 0, 150);
    // Under the row only; the line closing the top of the first row is the lower neighbour's or
    // the heading's concern, not drawn here.
    sezioniPlTraverso(d, t.griglia, "LineRiga1", 150);
}

// Footer closing a shade: a totals row from 0 to 142 and, under it, three blocks for the breakdown
// by quality. The caption starts at sinistraDidascalie, so a layout can move it without touching
// the cells.
void aggiungiPiedeBagnoPL(Section &s, const TabellaColonnePL &t)
{
    // The caption and the totals sit in the row between its two rules.
    const Tw x = t.sinistraDidascalie;
    sezioniPlCampo(s, "Field262", x, 0, 1743, 142, QStringLiteral("Tot.Bagno")).font.size = 6;
    // The blocks get no text and no column here. Their tops, 200 and 142, keep them under the
    // totals row, and size 6 leaves room for several lines, as etichetteScelteBagnoPL produces.
    for (auto [nome, l, top, w, h] : {std::tuple{"txttotqi", x, 200, 993, 509}, {"txtTOTQ", 2693, 142, 2551, 567},
                                    {"txtTOTQn", 8220, 142, 2552, 567}}) {
        Field &f = sezioniPlCampo(s, nome, l, top, w, h);
        f.font.size = 6;
    }
    aggiungiCellePL(s, t.piedeBagno);
    // The totals row: its top and bottom rules and the column rules but
    // where the caption "Tot.Bagno" spans the first columns.
    sezioniPlTraverso(s, t.griglia, "LineBagno1", 0);
    sezioniPlTraverso(s, t.griglia, "LineBagno2", 142);
    // Skipping the borders in saltaPiedi leaves the caption's first columns undivided; the
    // remaining rules are numbered without gaps.
    sezioniPlRighelli(s, t.griglia, "LineBagnoColonna", 0, 142, t.griglia.saltaPiedi);
}

// Footer closing a disposition, from the top: the quality caption and its three blocks, the
// received metres at 980, then the totals row at 1200. When the blocks need more lines,
// BloccoScelteDispoPL moves everything below them.
void aggiungiPiedeDispoPL(Section &s, const TabellaColonnePL &t)
{
    const Tw x = t.sinistraDidascalie;
    sezioniPlCampo(s, "Field276", x, 10, 1560, 142, QStringLiteral("Tot.Scelta")).font.size = 6;
    // All three blocks end at 975, as 142 + 833 and 152 + 823. allunga finds them by these names
    // and takes their common bottom as the place where the lower rows begin, so names and heights
    // matter beyond the drawing.
    for (auto [nome, l, top, w, h] : {std::tuple{"txttotqti", x, 142, 893, 833}, {"txttotqt", 3260, 152, 1984, 823},
                                    {"txttotqtn", 8787, 142, 1985, 833}}) {
        Field &f = sezioniPlCampo(s, nome, l, top, w, h);
        f.font.size = 6;
    }
    sezioniPlCampo(s, "Field321", x, 980, 1560, 142, QStringLiteral("Mt. da bolla")).font.size = 6;
    // Bound to a KQ01 column, so it shows the disposition's own figure and not a sum over the
    // pieces printed.
    sezioniPlCampo(s, "mtdicpl", 3402, 980, 1133, 142, {}, "KQ01_MT_CARICO").font.size = 6;
    Field &tot = sezioniPlCampo(s, "Field291", x, 1200, 1743, 217, QStringLiteral("Tot.Dispo"));
    tot.font.size = 7;
    tot.font.bold = true;
    aggiungiCellePL(s, t.piedeDispo);
    // The rules closing the piece rows, over the received metres and
    // around the totals row, whose column rules leave the caption
    // "Tot.Dispo" across the first columns.
    sezioniPlTraverso(s, t.griglia, "LineDispo1", 1190);
    // Lower edge of the totals row. Being below 975, this rule and the one at 1190 travel with the
    // row when the footer is stretched.
    sezioniPlTraverso(s, t.griglia, "LineDispo2", 1483);
    sezioniPlTraverso(s, t.griglia, "LineDispo3", 0);
    // Placed exactly at the bottom of the quality blocks, so a stretched block pushes it down too:
    // allunga moves controls whose top is at or below that mark.
    sezioniPlTraverso(s, t.griglia, "LineDispo4", 975);
    sezioniPlRighelli(s, t.griglia, "LineDispoColonna", 1190, 1483, t.griglia.saltaPiedi);
}

// Last footer, with the totals of the whole list, the bar codes and, where the layout has them,
// the notes.
void aggiungiPiedeListaPL(Section &s, const TabellaColonnePL &t)
{
    const Tw riga = t.altoRigaLista;
    // The caption goes from 383 to 1417, exactly the first column, which is why the rules of this
    // row skip no border as those of the other footers do.
    Field &cap = sezioniPlCampo(s, "Field305", 383, riga, 1034, 283, QStringLiteral("Tot.PKL"));
    cap.font.size = 7;
    cap.font.bold = true;
    aggiungiCellePL(s, t.piedeLista);
    for (auto [nome, top] : {std::pair{"bcode1", 709}, {"bcode2", 1134}}) {
        // Both codes are created hidden and without data. codiceBarreListaPL fills them with the
        // same text and decides whether they print.
        Barcode &b = s.add<Barcode>(QString::fromLatin1(nome), {6236, Tw(top), 4677, 567});
        b.symbology = draw::Symbology::Code39;
        b.visible = false;
    }
    // The note stays at 450 wherever the totals row goes. A row 283 high therefore has to start at
    // 167 or higher up for the two not to meet.
    if (t.noteLista)
        sezioniPlCampo(s, "txtnote", 383, 450, 5800, 250, {}, "KQ04_NOTE").font.size = 7;
    // The totals row of the list: its top and bottom rules and the column rules.
    sezioniPlTraverso(s, t.griglia, "LineLista1", riga - 10);
    // The rules are reckoned from the row's top, 10 above it and 283 below, so moving
    // altoRigaLista is enough.
    sezioniPlTraverso(s, t.griglia, "LineLista2", riga + 283);
    sezioniPlRighelli(s, t.griglia, "LineListaColonna", riga - 10, riga + 283);
}

// The heading controls of the standard caption table, in its order. A layout's own caption set is
// not consulted, so names found only there are absent.
QStringList nomiCaptionTestataPL()
{
    QStringList nomi;
    for (const auto &v : kSezioniPlTestata)
        nomi << QString::fromLatin1(v.nome);
    return nomi;
}

// Italian is written too, so a heading that was in another language returns to Italian.
void scriviCaptionTestataPL(Report &r, int lingua, const CaptionLayoutPL &caption)
{
    scriviVociPL(r, caption.testata, lingua, true);
}

// Puts the right words over the columns: first the captions by language and unit, then the changes
// that depend on the way defects are counted. The order matters, since the later steps write over
// texts the tables have just set.
void scriviIntestazioniColonnePL(Report &r, int lingua, bool yarde, const QString &punti, bool varnelli,
                                 const CaptionLayoutPL &caption, ConteggiInPuntiPL conteggi)
{
    // Limited here as well, though scriviVociPL does it again, because the steps below test the
    // index directly for 0 and 3.
    const int i = (lingua >= 1 && lingua <= 4) ? lingua : 0;
    // Read before any table is written: a "%" in this heading marks a list with allowance
    // percentages, and the Italian table would replace it with "Rich.". It is put back afterwards
    // except in German, which has its own words.
    const bool pr = r.text(QStringLiteral("lblINT9d")) == QLatin1String("%");
    // The tables go from the most general to the most specific, so if a layout's own set names a
    // heading that is also among the common ones, its text prevails.
    scriviVociPL(r, caption.colonneComuni, i, true);
    scriviVociPL(r, caption.colonne, i, true);
    if (yarde)
        scriviVociPL(r, caption.colonneYarde, i, true);
    else
        scriviVociPL(r, caption.colonneMetri, i, true);
    // The allowance percentage keeps its "%" but where a language writes its own.
    if (pr && !(i == 3))
        sezioniPlTesto(r, "lblINT9d", QStringLiteral("%"));
    // Comes after the tables because they write lblINT3 as well. Translated lists keep the
    // ordinary heading.
    if (i == 0 && varnelli)
        sezioniPlTesto(r, "lblINT3", QStringLiteral("Partita"));

    // "PUNTI" always turns the headings to points. "PUNTIQ" does so unless the layout asked for
    // PuntiQSoloNelleRighe, in which case the headings stay those of defects.
    const bool inPunti = punti == QLatin1String("PUNTI") ||
                         (punti == QLatin1String("PUNTIQ") && conteggi != ConteggiInPuntiPL::PuntiQSoloNelleRighe);
    QString per100;
    // Yards are tested first, so a list in yards gets this caption whatever the value of punti.
    // The German wording is reached only for metres counted in defects.
    if (yarde)
        per100 = QStringLiteral("Difetti (faults) / 100 yds");
    else if (inPunti)
        per100 = punti == QLatin1String("PUNTI") ? QStringLiteral("Punti (points) / 100 mt")
                                                 : QStringLiteral("Punti (points) / 100 mtQ");
    else if (i == 3)
        per100 = QStringLiteral("Fehler auf (difetti) 100 mt");
    else
        per100 = QStringLiteral("Difetti (faults) / 100 mt");
    // None of the standard caption tables names Field277, so this is the only place in these
    // functions that sets it.
    sezioniPlTesto(r, "Field277", per100);
    if (inPunti) {
        // With "PUNTI" the four counts stay visible unless the layout asked for NascostiInPunti.
        // With "PUNTIQ", once past the test above, they are hidden in either case.
        const bool nascosti = conteggi == ConteggiInPuntiPL::NascostiInPunti || punti == QLatin1String("PUNTIQ");
        int n = 1;
        for (const char *nome : {"lblINT16", "lblINT17", "lblINT18", "lblINT19"}) {
            // In Italian the four size letters become 1, 2, 3 and 4; the translations keep their
            // letters.
            if (i == 0)
                sezioniPlTesto(r, nome, QString::number(n));
            // Counted outside the language test and before the visibility test, so each heading
            // keeps its number by position.
            ++n;
            // Controls are switched off here but never on again, so the result relies on a report
            // whose columns start out visible.
            if (Control *c = r.control(QString::fromLatin1(nome)); c && nascosti)
                c->visible = false;
        }
        // The cells of the piece row under those four headings. The footers' totals for the same
        // columns are not touched by this function.
        for (const char *nome : {"lbldato10", "lbldato11", "lbldato12", "lbldato13"})
            if (Control *c = r.control(QString::fromLatin1(nome)); c && nascosti)
                c->visible = false;
        // Renames the group heading over the counts, again in Italian only, after the common table
        // has written "DIFETTI (FAULTS)".
        if (i == 0)
            sezioniPlTesto(r, "lblINT8", QStringLiteral("PUNTI (points)"));
    }
}

// Hides the footer totals of columns whose heading is hidden, so no figure prints under an empty
// heading. It reads the headings' visibility, so it has to run after all the hiding of columns is
// done.
void nascondiTotaliColonneNascostePL(Report &r)
{
    struct SezioniPlTotali {
        const char *intestazione;
        // The longest row has fifteen names, which leaves one null at the end to stop the loop. A
        // sixteenth name would use up that place and the loop would run past the array, so the
        // size has to grow with it.
        const char *totali[16]; // up to the first nullptr
    };
    // Tied by control names over all three footers. Which totals go with a heading is decided by
    // this table alone, not by their position, so a layout's extra totals are not hidden unless
    // they are listed.
    static const SezioniPlTotali kTabella[] = {
        {"lblINT3", {"ptot3", "Tot3", "dtot3"}},
        {"lblINT5", {"ptot5", "TOT5", "dtot5"}},
        {"lblINT6", {"ptot6", "Tot6", "TotMtPKL"}},
        {"lblINT7", {"ptot7", "ptot7b", "Tot7", "Tot7b", "dtot7", "dtot7b"}},
        {"lblINT8", {"ptot8", "ptot8b", "ptot8c", "ptot8d", "ptot8e", "Tot8", "Tot8b", "Tot8c", "Tot8d", "Tot8e",
                     "dtot8", "dtot8b", "dtot8c", "dtot8d", "dtot8e"}},
        {"lblINT9", {"Tot9"}},
        {"lblINT10", {"Tot10"}},
        {"lblINT15", {"tot15"}},
    };
    for (const auto &[intestazione, totali] : kTabella) {
        const Control *h = r.control(QString::fromLatin1(intestazione));
        // A heading the layout does not have counts as no instruction: its totals keep their
        // visibility, as they do under a visible heading.
        if (!h || h->visible)
            continue;
        for (const char *const *t = totali; *t; ++t)
            if (Control *c = r.control(QString::fromLatin1(*t)))
                c->visible = false;
    }
}

namespace {

// The marks of the three qualities in the customer's notation. If more than one flag is set, abc
// wins over zero and zero over cinque. Exactly three marks come back in every case, and
// etichetteScelteDispoPL relies on that when it takes them by index.
QStringList sezioniPlLettere(const NotazioneNormaPL &n)
{
    if (n.abc)
        return {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    if (n.zero)
        return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    if (n.cinque)
        return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")};
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
}

// Text in front of each quality mark. The default covers Italian and any code outside 1 to 4.
QString sezioniPlPrefisso(int lingua)
{
    switch (lingua) {
    case 1: return QStringLiteral("T.Sh.q");
    case 2: return QStringLiteral("t.bain.q");
    case 3: return QStringLiteral("G.Farb.q");
    case 4: return QStringLiteral("T.Acab.q");
    default: return QStringLiteral("t.bgn.q");
    }
}

// Joins with the separator between lines only, none at the end, so three labels give three lines
// when they are counted.
QString sezioniPlUnisci(const QStringList &righe)
{
    return righe.join(kSezioniPlCr);
}

} // namespace

// Caption for the totals row of a shade. The default matches the design text of Field262.
QString captionPiedeBagnoPL(int lingua)
{
    switch (lingua) {
    case 1: return QStringLiteral("Tot. Shade");
    case 2: return QStringLiteral("Tot.Bain");
    case 3: return QStringLiteral("Summe Farbpartie");
    case 4: return QStringLiteral("Tot.Acabado");
    default: return QStringLiteral("Tot.Bagno");
    }
}

// One label per quality, on lines of their own. In Italian the notation with zero gives
// "t.bgn.q0", "t.bgn.q1" and "t.bgn.q2"; in English the same notation gives "T.Sh.q1" to
// "T.Sh.q3". Pass a code from codiceLinguaPL: a value such as 7 would count as a translation here
// and still get the Italian prefix.
QString etichetteScelteBagnoPL(int lingua, const NotazioneNormaPL &n)
{
    // The translations know only the letters or the plain 1, 2, 3.
    const QStringList lettere = lingua == 0 ? sezioniPlLettere(n)
                                : n.abc     ? sezioniPlLettere(NotazioneNormaPL{true, false, false})
                                            : sezioniPlLettere(NotazioneNormaPL{});
    QStringList righe;
    // The order of the marks is the order of the lines, so the figures written beside them have to
    // follow it.
    for (const QString &l : lettere)
        righe << sezioniPlPrefisso(lingua) + l;
    return sezioniPlUnisci(righe);
}

// Same pattern as the shade caption; the default is the design text of Field276.
QString captionPiedeDispoPL(int lingua)
{
    switch (lingua) {
    case 1: return QStringLiteral("Tot.Quality");
    case 2: return QStringLiteral("Tot.Qualité");
    case 3: return QStringLiteral("Qualitatsstandard");
    case 4: return QStringLiteral("Tot.Qualidad");
    default: return QStringLiteral("Tot.Scelta");
    }
}

// Labels for the quality block of a disposition. Italian has a form of its own with a fourth line
// for scrap; the translations reuse the shade labels.
QString etichetteScelteDispoPL(int lingua, const NotazioneNormaPL &n)
{
    if (lingua == 0) {
        // With the abc notation the lines are "Q A ", "Q B ", "Q C" and "Scarto". The blank after
        // the first two is part of the text.
        const QStringList l = sezioniPlLettere(n);
        return sezioniPlUnisci({QStringLiteral("Q ") + l[0] + u' ', QStringLiteral("Q ") + l[1] + u' ',
                                QStringLiteral("Q ") + l[2], QStringLiteral("Scarto")});
    }
    QString righe = etichetteScelteBagnoPL(lingua, n);
    // Only German gets a fourth line among the translations, so the number of lines depends on the
    // language: four in Italian and German, three in the others.
    if (lingua == 3)
        righe += kSezioniPlCr + QStringLiteral("Ausfall");
    return righe;
}

// Labels for a given set of grades instead of the fixed three: in Italian, 1 and 3 give "t.bgn.q1"
// and "t.bgn.q3". The order is kept, a repeated grade gives a repeated line, and an empty set
// gives an empty text.
QString etichetteScelteElencatePL(int lingua, const std::vector<int> &scelte)
{
    QStringList righe;
    for (int g : scelte)
        righe << sezioniPlPrefisso(lingua) + QString::number(g);
    return sezioniPlUnisci(righe);
}

// Call it before each allunga. The first call notes the designed place of every control, later
// ones put them back, so growth from one disposition does not add up in the next. One object
// serves one footer, as it keeps plain pointers to that footer's controls.
void BloccoScelteDispoPL::ripristina(rpt::Section &piede)
{
    // An empty list means nothing has been noted yet. The first call must therefore come while the
    // footer still has its design, or a stretched state would be taken for it.
    if (m_disegno.empty()) {
        for (const auto &c : piede.controls())
            m_disegno.emplace_back(c.get(), c->rect);
        m_altezza = piede.height;
        return;
    }
    // Only controls present at the first call are restored, and they must still exist, as the
    // pointers do not keep them alive.
    for (const auto &[c, r] : m_disegno)
        c->rect = r;
    piede.height = m_altezza;
}

// Makes room for the quality lines in the disposition footer. In the standard design, five lines
// need 885; from the top at 152 they reach 1037, which is 62 past the threshold of 975. The metres
// row then goes from 980 to 1042 and the footer grows by 62. Four lines end at 860 and nothing
// moves.
void BloccoScelteDispoPL::allunga(rpt::Section &piede, std::optional<rpt::Tw> sotto)
{
    // Room for one printed line of the block. The blocks are set in size 6, so a larger font would
    // call for a larger value.
    constexpr rpt::Tw riga = 177;
    const char *const blocco[] = {"txttotqti", "txttotqt", "txttotqtn"};
    const auto delBlocco = [&](const rpt::Control &c) {
        return std::any_of(std::begin(blocco), std::end(blocco),
                           [&](const char *n) { return c.name() == QLatin1String(n); });
    };
    // The highest line count of the visible blocks is used for all three: they stand side by side
    // and their lines belong together.
    qsizetype righe = 0;
    rpt::Tw soglia = 0; // the block's bottom as designed: the rows below start there
    rpt::Tw fondo = 0;  // the bottom its lines need
    // A block the runner left out ("Scelta") takes no room.
    for (const auto &c : piede.controls()) {
        if (!delBlocco(*c) || !c->visible)
            continue;
        QStringList linee = c->text().split(u'\r');
        // A text ending in a separator yields one empty piece too many, which is dropped: "a", "b"
        // and a closing separator are two lines. The size test keeps an empty text at one line.
        if (linee.size() > 1 && linee.back().isEmpty())
            linee.removeLast();
        righe = std::max(righe, linee.size());
        soglia = std::max(soglia, c->rect.bottom());
    }
    // Takes the place of the blocks' own bottom for a footer whose lower rows begin somewhere
    // else.
    if (sotto)
        soglia = *sotto;
    // Needs a loop of its own because the line count is final only once every block has been seen.
    for (const auto &c : piede.controls())
        if (delBlocco(*c) && c->visible)
            fondo = std::max(fondo, c->rect.top + riga * rpt::Tw(righe));
    // The lines fit, so the footer keeps its design entirely, block heights included. With no
    // visible block fondo is 0, and a threshold of zero or more ends here too.
    if (fondo <= soglia)
        return;
    const rpt::Tw oltre = fondo - soglia;
    for (const auto &c : piede.controls()) {
        // Three cases. A block is made tall enough for its lines, hidden ones as well; a control
        // starting at or below the threshold moves down; one that starts above and reaches past it
        // is stretched, so a vertical line crossing the mark stays unbroken.
        if (delBlocco(*c))
            c->rect.height = std::max(c->rect.height, riga * rpt::Tw(righe));
        else if (c->rect.top >= soglia)
            c->rect.top += oltre;
        else if (c->rect.bottom() > soglia)
            c->rect.height += oltre;
    }
    // By the same amount the rows have moved, so the space under the last row stays as designed.
    piede.height += oltre;
}

// Text of a list's bar code: the last two digits of the year and the number in seven places,
// between asterisks. Year "1999" and number "153" give "*990000153*". An empty result means there
// is no code to print.
QString testoCodiceBarrePL(const QString &anno, const QString &numero, SenzaNumeroPL senzaNumero)
{
    // "0" is the number of a list not yet numbered definitively: a code of
    // zeros would name every such list of the year, as no number would.
    const QString n = numero.trimmed();
    // Only an empty number or exactly "0" counts as missing, after trimming. With the other
    // setting the same input yields seven zeros.
    if (senzaNumero == SenzaNumeroPL::NessunCodice && (n.isEmpty() || n == QLatin1String("0")))
        return {};
    // A year not held, or not a year, has no two digits to give: a code
    // without them would name another list to the handhelds that read it.
    const QString a = anno.trimmed();
    // The range test admits only 0 to 9, where QChar::isDigit would also accept digits of other
    // scripts. A year of two digits is enough, as only the last two are used.
    if (a.size() < 2 || std::any_of(a.begin(), a.end(), [](QChar c) { return c < u'0' || c > u'9'; }))
        return {};
    // Fills up with zeros and cuts from the left, so a number of more than seven characters loses
    // its first ones: "12345678" becomes "2345678".
    const QString num = (QStringLiteral("000000000000") + n).right(7);
    // The asterisk is the start and stop character of Code 39.
    return u'*' + a.right(2) + num + u'*';
}

// For callers that hold the list's date: the year comes from it and everything else is as above.
QString testoCodiceBarrePL(const QDate &data, const QString &numero, SenzaNumeroPL senzaNumero)
{
    // An invalid date has no year to use, so the answer is the same as for an unusable year.
    if (!data.isValid())
        return {};
    return testoCodiceBarrePL(QString::number(data.year()), numero, senzaNumero);
}

// Tells whether the code can be drawn and, if not, lets the user know. The data must be in the
// report already, since it is read back from the control.
bool ControlloCodiceBarrePL::ammette(rpt::Report &r, const QString &numero)
{
    // Looking at one of the two codes is enough, as codiceBarreListaPL gives both the same data.
    const rpt::Barcode &b = r.get<rpt::Barcode>(QStringLiteral("bcode1"));
    // Empty data is let through without a message, so true does not mean there is a code; the
    // caller has to test for that itself.
    if (b.data.isEmpty() || draw::carriesAsWritten(b.symbology, b.data))
        return true;
    const QString n = numero.trimmed();
    // Each number is announced once in the life of this object, so several copies of a list bring
    // up one message. Trimming makes "12" and "12 " the same number.
    if (!m_detti.contains(n)) {
        m_detti.insert(n);
        msgBox(QStringLiteral("Il numero della packing list %1 non si può scrivere nel codice a barre: la lista si "
                              "stampa senza codice a barre.")
                   .arg(n),
               Buttons::Ok, Icon::Warning, QStringLiteral("Packing List"));
    }
    return false;
}

// Fills the two codes of the list footer, shows or hides them together and fits the footer's
// height to the outcome.
void codiceBarreListaPL(rpt::Report &r, ControlloCodiceBarrePL &controllo, const QDate &data, const QString &numero,
                        bool richiesto)
{
    const QString codice = testoCodiceBarrePL(data, numero, SenzaNumeroPL::NessunCodice);
    // Takes off the two asterisks, so the controls receive only the characters between them. For
    // an empty text the start lies beyond its end and mid gives an empty string.
    const QString dati = codice.mid(1, codice.size() - 2);
    // Has to come before the check below, which reads the data of bcode1.
    for (const char *n : {"bcode1", "bcode2"})
        r.get<rpt::Barcode>(QString::fromLatin1(n)).data = dati;
    // richiesto stands first so that no warning appears for a code nobody asked for. The last test
    // is needed because ammette also says yes to empty data.
    const bool stampato = richiesto && controllo.ammette(r, numero) && !dati.isEmpty();
    r.get(QStringLiteral("bcode1")).visible = stampato;
    r.get(QStringLiteral("bcode2")).visible = stampato;
    // With the codes the footer holds the lower one, which ends at 1701; without them 765 still
    // leaves room for the note ending at 700. The height is set on each call, so it also shrinks
    // again after a list that had codes.
    r.sectionNamed(QStringLiteral("GroupFooter1")).height = stampato ? 1765 : 765;
}

// Name under which a piece is printed: the global number under the "generale" setting, otherwise
// the disposition's number and the piece's progressive. Customer numbering "C" can then replace it
// with nine digits.
QString idPezzaPL(const QString &dispo, const QString &progressivo, const QString &globale,
                  const QString &impostazioneIdPezza, const QString &numerazioneCliente)
{
    QString id;
    if (impostazioneIdPezza == QLatin1String("generale")) {
        // Taken as it stands apart from the blanks at its ends, so a piece with no global number
        // gets an empty name at this point.
        id = globale.trimmed();
    } else {
        const QString d = dispo.trimmed();
        // Any last character that is not a digit counts as the letter and is carried over to the
        // name.
        const bool conLettera = !d.isEmpty() && !d.back().isDigit();
        // The first two characters are dropped and the digits that follow are the number.
        // "9900123A" leaves "00123A", hence 123 with the letter A.
        const QString resto = d.mid(2);
        int cifre = 0;
        while (cifre < resto.size() && resto.at(cifre).isDigit())
            ++cifre;
        // Going through a number removes the leading zeros. With no digits, or too many to fit,
        // toLongLong returns 0 and the name begins with "0".
        const QString numero = QString::number(resto.left(cifre).toLongLong());
        const QString prog = numeroPL(valorePL(progressivo));
        // For the example above and a progressive that comes out as 7 the name is "123A-7";
        // without the letter it is "123-7".
        id = conLettera ? numero + d.back() + u'-' + prog : numero + u'-' + prog;
    }
    // A piece without a global number keeps the name just built: nine
    // zeros would be every such piece's. The workplace's own global
    // numbering reads the missing number as 0, as it always has.
    if (numerazioneCliente == QLatin1String("C") &&
        (importoPL(globale) || impostazioneIdPezza == QLatin1String("generale")))
        id = (QStringLiteral("0000000000") + globale.trimmed()).right(9);
    // Under "C" a global number of 4521 has become "000004521" by now. A number longer than nine
    // digits keeps its last nine.
    return id;
}

// Builds the lot as day, month letter, last digit of the year, then two places each for the
// measure and the shade. It cuts by position, so the date has to be text with the day first, two
// digits for day and month, one separator between them, and the year at the end.
QString lottoVarnelliPL(const QString &dataDispo, const QString &misura1, const QString &bagno)
{
    const QString d = dataDispo.trimmed();
    // Takes the fourth and fifth characters as the month; a day written with one digit would shift
    // them.
    const QString mese = LetteraMese(valorePL(d.mid(3, 2)));
    // For day 14, month 03, a year ending in 9, measure "5" and shade "12" the lot is 14, the
    // letter for March, 9, 05 and 12. Longer values keep their last two characters, so "145" gives
    // "45", and an empty one gives "00".
    return d.left(2) + mese + d.right(1) + (QStringLiteral("00") + misura1.trimmed()).right(2) +
           (QStringLiteral("00") + bagno.trimmed()).right(2);
}

} // namespace tz::reports::packinglist
