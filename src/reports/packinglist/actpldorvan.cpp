#include "actpldorvan.h"

#include "compactpl.h"
#include "platform/db/codicesalvato.h"
#include "platform/programfolder.h"
#include "platform/report/format.h"
#include "quality/puntidifetti.h"

#include <QFileInfo>
#include <QSet>

namespace tz::reports::packinglist {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// A caption by language: [1] English, [2] French, [3] German, [4] Spanish;
// nullptr: that language writes nothing and the caption keeps its text.
// Heading captions written before the washing-stability step: the title...
const SezioniPlVoce kNTitoli[] = {
    {"lbldata", {nullptr, "Date", "Date", "Datum", "Fecha"}},
    {"lbltesta",
     {nullptr, "INSPECTION SUMMARY REPORT (PACKING LIST)", "Recapitulation du controle (PACKINGLIST)",
      "KONTROLLE BERICHT (PACKING LIST)", "INFORME RESUMIDO DE INSPECCION (PACKING LIST)"}},
    {"lbldispo", {nullptr, "DISPOSITION N°", "DISPOSITION N°", "EINTEILUNG N°", "DISPOSICION N°"}},
};

// ... and the boxes.
const SezioniPlVoce kNPrimaPassata[] = {
    {"lbltesta33", {nullptr, nullptr, nullptr, "Kunden Auftrag (dispo cli.)", nullptr}},
    {"lbltesta34", {nullptr, nullptr, nullptr, "Saison  (stagione)", nullptr}},
    {"lbltesta8b",
     {nullptr, "CUSTOMER ARTICLE (articolo cliente)", "Article Client (articolo cliente)",
      "KUNDE ARTIKEL (art.cliente)", nullptr}},
    {"lbltesta32", {nullptr, "SUPPLIER (Fornitore):", "Fournisseur (Fornitore)", "LIEFERANT (fornitore)", nullptr}},
};
const SezioniPlVoce kNPrimaPassataMetri[] = {
    {"Field277", {nullptr, nullptr, nullptr, "Fehler auf (difetti) 100 mt", nullptr}},
};

// The article box: written with the first captions, so that the customer
// article's box copies them, and again with the column headings.
const SezioniPlVoce kNArticolo[] = {
    {"lbltesta13", {nullptr, "Art. (Art.)", "Art. (Art.)", "Art. (Art.)", nullptr}},
    {"lbltesta14", {nullptr, "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)", nullptr}},
    {"lbltesta15", {nullptr, "Color (colore)", "Couleur (colore)", "Farbe (colore)", nullptr}},
};

// Written last: the column headings and the boxes. lblINT26 then repeats
// lblINT25.
const SezioniPlVoce kNSecondaPassata[] = {
    {"lblINT1",
     {nullptr, "Inspection Piece (N° di controllo)", "N.Rouleau (N° di controllo)", "Stück Nummer (N° di controllo)",
      nullptr}},
    {"lblINT2", {nullptr, "Shade N° (Tonalità N°)", "Tonalité (Tonalità N°)", "Farbpartie Nummer (Tonalità N°)", nullptr}},
    {"lblINT3",
     {nullptr, "Manufacturer Piece N° (N° pezza produttore)", "Fournisseur Piece N° (N° pezza produttore)",
      "Stück N° Lieferant (N° pezza produttore)", nullptr}},
    {"lblINT4",
     {nullptr, "Quality 1°/2°/3° (Scelta 1°/2°/3°)", "Qualite 1°/2°/3° (Scelta 1°/2°/3°)",
      "Klassifizierung 1°/2°/3° (Scelta 1°/2°/3°)", nullptr}},
    {"lblINT8", {nullptr, "FAULTS (DIFETTI)", "DEFAUTS (DIFETTI)", "ART UND FEHLER ANZAHL (DIFETTI)", nullptr}},
    {"lblINT9", {nullptr, "Allowances (Bonifici)", "Bonification (Bonifici)", "Vergütungen (Bonifici)", nullptr}},
    {"lblINT11",
     {nullptr, "Overall Width (Altezza totale)", "Laize Totale (Altezza totale)", "Aussenbreite   (Altezza totale)",
      nullptr}},
    {"lblINT12",
     {nullptr, "Cuttable Width (Altezza utile)", "Laize sans Lisiere (Altezza utile)", "Nutzbreite (Altezza utile)",
      nullptr}},
    {"lblINT13",
     {nullptr, "Hoffman test (Prova di Hoffman)", "Stabilité (Prova di Hoffman)", "Hoffman test (Prova di Hoffman)",
      nullptr}},
    {"lblint13b", {nullptr, "WA \\ c", "C \\ c", "K \\ c", nullptr}},
    {"lblint13c", {nullptr, "WE \\t", "T \\t", "S \\t", nullptr}},
    {"lblINT14", {nullptr, "Weight (Grammatura)", "Poids (Grammatura)", "Gewicht (Grammatura)", nullptr}},
    {"lblINT15",
     {nullptr, "Piece Weight(Peso Pezza) KG", "Poids Piece (Peso Pezza) KG", "Stück Gewicht (Peso Pezza) KG", nullptr}},
    {"lblINT16", {nullptr, "L\\p", "P", "K\\p", nullptr}},
    {"lblINT17", {nullptr, "M\\m", "M", "M\\m", nullptr}},
    {"lblINT18", {nullptr, "B\\g", "G", "G\\g", nullptr}},
    {"lblINT19", {nullptr, "C\\c", "C", "D\\c", nullptr}},
    {"lblINT20", {nullptr, "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm", nullptr}},
    {"lblINT21", {nullptr, "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm", nullptr}},
    {"lblINT22", {nullptr, "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm", nullptr}},
    {"lblINT23", {nullptr, "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm", nullptr}},
    {"lblINT24", {nullptr, "Declared (dichiar.)", "Declaree (dichiar.)", "Soll (dichiar.)", nullptr}},
    {"lblINT25", {nullptr, "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)", nullptr}},
    {"lbltesta1", {nullptr, "CLIENT (cliente)", "CLIENT (cliente)", "KUNDE (cliente)", nullptr}},
    {"lbltesta2", {nullptr, "Code (codice)", "Code (codice)", "Kode (codice)", nullptr}},
    {"lbltesta3", {nullptr, "Name (nome)", "Nom (nome)", "Name (nome)", nullptr}},
    {"lbltesta4", {nullptr, "Division (divisione)", "Division (divisione)", "Abteilung (divisione)", nullptr}},
    {"lbltesta8", {nullptr, "SUPPLIER (fornitore)", "Fournisseur (fornitore)", "LIEFERANTE (fornitore)", nullptr}},
    {"lbltesta11", {nullptr, "Art. (art.)", "Art. (art.)", "Art. (art.)", nullptr}},
    {"lbltesta12", {nullptr, "Color (Colore)", "Couleur (Colore)", "Farbe (Colore)", nullptr}},
    {"lbltesta17",
     {nullptr, "Fiber content (composizione)", "Composition (composizione)", "Zusammensetzung (composizione)", nullptr}},
    {"lbltesta18", {nullptr, "VUD (ordine)", "Ordre du client (ordine)", "Kunden Auftrag (ordine)", nullptr}},
    {"lbltesta19",
     {nullptr, "Delivery Doc (ddt)", "Doc de livraison (ddt)", "Liefer-Dokument N° (ddt consegna)", nullptr}},
};
const SezioniPlVoce kNSecondaPassataMetri[] = {
    {"lblINT5",
     {nullptr, "Declared Length (Lunghezza dichiarata) mt", "Longueur Declaree (Lunghezza dichiarata) mt",
      "Brutto Masse Lieferant (Lunghezza dichiarata) mt", nullptr}},
    {"lblINT6",
     {nullptr, "Checked Length (Lunghezza riscontrata) mt", "Longueur Relevee (Lunghezza riscontrata) mt",
      "Brutto Masse Dorvalin (Lunghezza riscontrata) mt", nullptr}},
    {"lblINT9b", {nullptr, nullptr, nullptr, "Gesamt (Tot.) mt", nullptr}},
    {"lblINT9c", {nullptr, nullptr, nullptr, "des Lieferantes (Conc.) mt", nullptr}},
    {"lblINT9d", {nullptr, nullptr, nullptr, "Zu belasten (Rich.) mt", nullptr}},
    {"lblINT10",
     {nullptr, "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt", "Netto Mt (Lunghezza netta)", nullptr}},
    {"lblINT7",
     {nullptr, "Length Difference (Differenza Lunghezza) mt", "Difference (Differenza Lunghezza) mt",
      "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt", nullptr}},
};
const SezioniPlVoce kNSecondaPassataYarde[] = {
    {"lblINT5",
     {nullptr, "Declared Length (Lunghezza dichiarata) yds", "Longueur Declaree (Lunghezza dichiarata) yds",
      "Brutto Masse Lieferant (Lunghezza dichiarata) yds", nullptr}},
    {"lblINT6",
     {nullptr, "Checked Length (Lunghezza riscontrata) yds", "Longueur Relevee (Lunghezza riscontrata) yds",
      "Brutto Masse Dorvalin (Lunghezza riscontrata) yds", nullptr}},
    {"lblINT9b", {nullptr, nullptr, nullptr, "Gesamt (Tot.) yds", nullptr}},
    {"lblINT9c", {nullptr, nullptr, nullptr, "des Lieferantes (Conc.) yds", nullptr}},
    {"lblINT9d", {nullptr, nullptr, nullptr, "Zu belasten (Rich.) yds", nullptr}},
    {"lblINT10",
     {nullptr, "Net Length (Lunghezza netta) yds", "Mts net (Lunghezza netta) yds", "Netto yds (Lunghezza netta)",
      nullptr}},
    {"lblINT7",
     {nullptr, "Length Difference (Differenza Lunghezza) yds", "Difference (Differenza Lunghezza) yds",
      "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) yds", nullptr}},
};

// The twin's Spanish captions, all written with the first captions; a
// second text is the yard row. lblINT26 then repeats lblINT25.
struct VoceSpagnolaPL {
    const char *nome;
    const char *metri;
    const char *yarde = nullptr;
};
const VoceSpagnolaPL kNWJSpagnolo[] = {
    {"lblINT1", "Pieza de inspección n.° (N° di controllo)"},
    {"lblINT2", "Tono n.º (Tonalità N°)"},
    {"lblINT3", "Pieza del fabricante n.° (N° pezza produttore)"},
    {"lblINT4", "Calidad 1° /2° /3° (Scelta 1°/2°/3°)"},
    {"lblINT5", "Longitud declarada (Lunghezza dichiarata) mt", "Longitud declarada (Lunghezza dichiarata) yds"},
    {"lblINT6", "Longitud verificada (Lunghezza riscontrata) mt", "Longitud verificada (Lunghezza riscontrata) yds"},
    {"lblINT7", "Diferencia de longitud (Differenza Lunghezza) mt", "Diferencia de longitud (Differenza Lunghezza) yds"},
    {"lblINT10", "Longitud neta (Lunghezza netta) mt", "Longitud neta (Lunghezza netta) yds"},
    {"lblINT8", "DEFECTOS(DIFETTI)"},
    {"lblINT9", "Tolerancias (Bonifici)"},
    {"lblINT11", "Anchura total (Altezza totale)"},
    {"lblINT12", "Anchura cortable (Altezza utile)"},
    {"lblINT13", "Prueba de Hoffman (Prova di Hoffman)"},
    {"lblint13b", "U \\ c"},
    {"lblint13c", "T \\t"},
    {"lblINT14", "Peso (Grammatura)"},
    {"lblINT15", "Peso por pieza (Peso Pezza) KG"},
    {"lblINT16", "P\\p"},
    {"lblINT17", "M\\m"},
    {"lblINT18", "G\\g"},
    {"lblINT19", "C\\c"},
    {"lblINT20", "Declarado (dichiar.) cm"},
    {"lblINT21", "Verificado (riscontr.) cm"},
    {"lblINT22", "Declarado (dichiar.) cm"},
    {"lblINT23", "Verificado (riscontr.) cm"},
    {"lblINT24", "Declarado (dichiar.)"},
    {"lblINT25", "Verificado (riscontr.)"},
    {"lbltesta1", "CLIENTE (cliente)"},
    {"lbltesta2", "Código (codice)"},
    {"lbltesta3", "Nombre (nome)"},
    {"lbltesta4", "División (divisione)"},
    {"lbltesta8", "PROVEEDOR(fornitore)"},
    {"lbltesta8b", "Artículo del cliente (articolo cliente)"},
    {"lbltesta11", "Art. (art.)"},
    {"lbltesta12", "Color (Colore)"},
    {"lbltesta32", "PROVEEDOR(Fornitore):"},
    {"lbltesta13", "Art. (Art.)"},
    {"lbltesta14", "Diseño (disegno)"},
    {"lbltesta15", "Color (colore)"},
    {"lbltesta17", "Composición (composizione)"},
    {"lbltesta18", "Pedido (ordine)"},
    {"lbltesta19", "Documento de envío (ddt)"},
};

void nCopia(Report &r, const char *da, const char *a)
{
    if (r.control(QString::fromLatin1(da)) && r.control(QString::fromLatin1(a)))
        r.setText(QString::fromLatin1(a), r.text(QString::fromLatin1(da)));
}

QString nFormato(Amount v)
{
    return formatValue(DbValue(v), QStringLiteral("###,##0.00"));
}

// The common cells of the two lists: the standard table with the width and
// stability columns moved left (no panels column), the stability column's
// own rule drawn as a named line, the note line under the piece, the
// hidden norm and language fields, the dye-lot outcome code and the work
// order's notes.
TabellaColonnePL colonneComuniNPL()
{
    TabellaColonnePL t = tabellaColonneDorvaPL();
    // The heading has no delivery-note date under its number, and the
    // list's totals no list note.
    t.dataBolla = false;
    t.noteLista = false;
    // The list's net weight is the plain sum, as the work order's.
    cellaPL(t.piedeLista, "ptot15").formato = nullptr;
    t.griglia.bordi = {383,  1417, 2126, 3260, 3827, 4535, 5244,  5811,  6520,  6803,  7087,  7370,  7654,  8079, 8646,
                       9213, 9638, 10063, 10772, 11480, 12047, 12756, 13323, 14173, 14740, 15307, 15874, 16341};
    t.griglia.gruppi = {
        {"LineIntSotto1", 5244, 6520, 4110},   // length difference: mt, %
        {"LineIntSotto2", 6520, 10063, 3827},  // defects and allowances
        {"LineIntSotto4", 10772, 14173, 3827}, // total and cuttable width, stability
        {"LineIntSotto5", 14173, 15874, 3685}, // weights
    };
    t.griglia.sottoColonne = {{5811, 4110},  {6803, 3827},  {7087, 3827},  {7370, 3827},
                              {7654, 3827},  {8079, 3827},  {9213, 3827},  {9638, 3827},
                              {11480, 3827}, {12756, 3827}, {14740, 3685}, {15307, 3685}};

    togliCellaPL(t.intestazioni, "Field325");
    auto intestazione = [&](const char *nome, Tw l, Tw top, Tw w, Tw h, const char *testo) {
        sostituisciCellaPL(t.intestazioni, {nome, l, top, w, h, nullptr, testo, nullptr, Align::Center, true});
    };
    intestazione("lblINT11", 10772, 3402, 1275, 425, "Altezza totale (Overall Widht)");
    intestazione("lblINT20", 10772, 3969, 708, 425, "Dichiarata (Declared)");
    intestazione("lblINT21", 11480, 3969, 567, 425, "Riscont. (Check.)");
    intestazione("lblINT12", 12047, 3402, 1276, 425, "Altezza utile (Cuttable Widht)");
    intestazione("lblINT22", 12047, 3969, 709, 425, "Dichiarata (Declared)");
    intestazione("lblINT23", 12756, 3969, 567, 425, "Riscont. (Check.)");
    intestazione("lblINT13", 13323, 3402, 850, 496, "Stabilità Vapore (Stability)");
    intestazione("lblint13b", 13323, 3969, 425, 425, "T \\ we");
    intestazione("lblint13c", 13748, 3969, 425, 425, "C \\ wa");

    auto riga = [&](const char *nome, Tw l, Tw w, const char *colonna) {
        sostituisciCellaPL(t.riga, {nome, l, 0, w, 150, colonna, nullptr, nullptr, Align::Right, true});
    };
    riga("lbldato19", 10772, 708, "KQ02_alttotdic");
    riga("lbldato20", 11480, 567, "KQ02_alttotril");
    riga("lbldato21", 12047, 709, "KQ02_ALTEZZADIC");
    riga("lbldato22", 12756, 567, "KQ02_ALTEZZA_P");
    sostituisciCellaPL(t.riga, {"Field307", 13323, 0, 425, 150, "KQ02_HOFFTC", nullptr, nullptr, Align::Center, true});
    sostituisciCellaPL(t.riga, {"lbldato23b", 13748, 0, 425, 150, "KQ02_HOFFTT", nullptr, nullptr, Align::Center, true});
    // The work order's measure 1 where the standard list has its panels;
    // Field326 is the heading's greige metres here.
    togliCellaPL(t.riga, "Field326");
    sostituisciCellaPL(t.riga, {"Field324", 383, 0, 283, 150, "KQ01_RP1", nullptr, nullptr, Align::Center, false,
                                Summary::None, 0});
    sostituisciCellaPL(t.riga, {"norma", 9213, 0, 850, 150, "KQ01_NORMA", nullptr, nullptr, Align::Left, false,
                                Summary::None, 0});
    sostituisciCellaPL(t.riga, {"lingua1b", 383, 0, 1134, 150, "KQ12_LINGUA", nullptr, nullptr, Align::Left, false,
                                Summary::None, 0});
    sostituisciCellaPL(t.riga, {"Field181", 850, 0, 142, 150, nullptr, nullptr, nullptr, Align::Left, false,
                                Summary::None, 0});
    sostituisciCellaPL(t.riga, {"fldNote", 1559, 150, 12614, 141, "KQ02_COMMENTO", nullptr, nullptr, Align::Left, true,
                                Summary::None, 7});

    sostituisciCellaPL(t.piedeBagno, {"JKQ02_BAGNO", 383, 425, 1276, 142, "KQ02_BAGNO", nullptr, nullptr, Align::Left,
                                      false, Summary::None, 0});
    sostituisciCellaPL(t.piedeDispo, {"FNOTE1", 383, 1559, 1034, 142, nullptr, "Note Dispo:", nullptr, Align::Left, true,
                                      Summary::None, 7});
    sostituisciCellaPL(t.piedeDispo, {"FNOTE2", 1417, 1559, 14924, 284, "KQ01_NOTE", nullptr, nullptr, Align::Left,
                                      true, Summary::None, 7});
    // The packing-list note under the work order's note, in its totals.
    sostituisciCellaPL(t.piedeDispo, {"KQ01_NOTEPL", 1417, 1843, 14924, 283, "KQ01_NOTEPL", nullptr, nullptr,
                                      Align::Left, true, Summary::None, 7});
    // The list's totals row lies 283 twips into its band, in places of its
    // own: the counts centred, every text at 7 points, the gross metres
    // bold on one line. The piece count and the weights keep between two
    // of the band's rules (the weights right-aligned to the same edges), so
    // that no rule runs through a figure.
    spostaRigaListaPL(t, 283);
    spostaCellePL(t.piedeLista, {{"Field309", 1417, 709},
                                 {"ptot3", 2551, 709},
                                 {"ptot5", 3969, 566},
                                 {"ptot8e", 7795, 284},
                                 {"ptot9", 8787, 426},
                                 {"ptot10", 10205, 567},
                                 {"Field315", 14740, 567},
                                 {"Field314", 15307, 567},
                                 {"ptot15", 15874, 567}});
    rigaTotaliListaPL(t.piedeLista, {"Field309", "ptot8", "ptot8b", "ptot8c", "ptot8d", "ptot8e"});
    for (CellaPL &c : t.piedeLista)
        if (c.alto == 283)
            c.altezza = 284;
    cellaPL(t.piedeLista, "TotMtPKL").altezza = 142;
    return t;
}

} // namespace

const TabellaColonnePL &tabellaColonneNPL()
{
    static const TabellaColonnePL tabella = colonneComuniNPL();
    return tabella;
}

const TabellaColonnePL &tabellaColonneNWJPL()
{
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t = colonneComuniNPL();
        // A narrower dye-lot column, a wider manufacturer's piece column.
        for (Tw &x : t.griglia.bordi)
            x = x == 1417 ? 1276 : x == 2126 ? 1772 : x;
        t.griglia.saltaPiedi = {1276, 1772};
        sostituisciCellaPL(t.intestazioni, {"lblINT2", 1276, 3402, 496, 992, nullptr, "Tonalità (Shade)", nullptr,
                                            Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"lblINT3", 1772, 3402, 1488, 850, nullptr,
                                            "N° pezza produttore (Manufacturer Piece N°)", nullptr, Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"lblINT13", 13323, 3402, 850, 425, nullptr, "Stabilità Vapore (Stability)",
                                            nullptr, Align::Center, true});
        sostituisciCellaPL(t.riga, {"lbldato3", 1276, 0, 496, 150, "KQ02_BAGNO", nullptr, nullptr, Align::Right, true});
        sostituisciCellaPL(t.riga,
                           {"lbldato4", 1772, 0, 1488, 150, "KQ02_NUMPEZCLI", nullptr, nullptr, Align::Right, true});
        sostituisciCellaPL(t.riga, {"fldNote", 1276, 150, 12897, 141, "KQ02_COMMENTO", nullptr, nullptr, Align::Left,
                                    true, Summary::None, 7});
        sostituisciCellaPL(t.piedeDispo, {"Field308", 1276, 1200, 850, 283, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr,
                                          Align::Right, true, Summary::Count});
        // The work order's average weight per metre and net weight are laid
        // out hidden, inside the band.
        sostituisciCellaPL(t.piedeDispo, {"Field312", 15024, 2693, 850, 283, "KQ02_PESOMTL", nullptr, "0", Align::Right,
                                          false, Summary::Average});
        sostituisciCellaPL(t.piedeDispo, {"dtot15", 15591, 2693, 750, 283, "KQ02_PESO_NETTO", nullptr, nullptr,
                                          Align::Right, false, Summary::Sum});
        // Gross and net yards of each level, under "Mt. Netti in Yarde".
        sostituisciCellaPL(t.piedeBagno, {"TotYGr1", 13323, 0, 638, 142, nullptr, nullptr, nullptr, Align::Left, true,
                                          Summary::None, 7});
        sostituisciCellaPL(t.piedeBagno, {"TotYNt1", 13465, 213, 708, 141, nullptr, nullptr, nullptr, Align::Right,
                                          true, Summary::None, 7});
        sostituisciCellaPL(t.piedeDispo, {"TotYGr2", 13323, 1134, 638, 142, nullptr, nullptr, nullptr, Align::Left, true,
                                          Summary::None, 7});
        sostituisciCellaPL(t.piedeDispo, {"TotYNt2", 13465, 1276, 708, 141, nullptr, nullptr, nullptr, Align::Right,
                                          true, Summary::None, 7});
        sostituisciCellaPL(t.piedeLista, {"TotYGr3", 13323, 283, 638, 142, nullptr, nullptr, nullptr, Align::Left, true,
                                          Summary::None, 7});
        sostituisciCellaPL(t.piedeLista, {"TotYNt3", 13465, 425, 708, 142, nullptr, nullptr, nullptr, Align::Right,
                                          true, Summary::None, 7});
        return t;
    }();
    return tabella;
}

// ---- actPLDorvaN ------------------------------------------------------------

ActPLDorvaN::ActPLDorvaN() : ActPLDorvaN(tabellaColonneNPL())
{
}

ActPLDorvaN::ActPLDorvaN(const TabellaColonnePL &colonne) : ActPLDorvaDorva(colonne)
{
    caption = QStringLiteral("Packing-List N  Con decodifica Bagno");

    // Every list and every work order from a new page, their headings
    // again at the top of each page they run over (the work order's also
    // on a page that carries only its totals).
    Section &gruppoLista = sectionNamed(QStringLiteral("GroupHeader1"));
    gruppoLista.newPageBefore = true;
    gruppoLista.repeat = Repeat::OnPage;

    // The article box makes room for the greige metres declared, between
    // the colour and the composition.
    Section &testata = sectionNamed(QStringLiteral("GrpDispoHeader"));
    testata.newPageBefore = true;
    testata.repeat = Repeat::OnPageIncludeNoDetail;
    for (const char *n : {"lbltesta15", "Field269"}) {
        get(QString::fromLatin1(n)).rect.top = 2339;
        get(QString::fromLatin1(n)).rect.height = 212;
    }
    for (const char *n : {"lbltesta17", "Field271"}) {
        get(QString::fromLatin1(n)).rect.top = 2764;
        get(QString::fromLatin1(n)).rect.height = 354;
    }
    Field &greggi = testata.addField(QStringLiteral("Field325"), {5102, 2551, 1418, 213});
    greggi.setText(QStringLiteral("MT.Dic.Greggi"));
    greggi.font.size = 7;
    testata.addField(QStringLiteral("Field326"), {6945, 2551, 2409, 213}, QStringLiteral("KQ01_MT_SCARICO"),
                     QStringLiteral("#,##0.00"));
    // The season and the order stand after their captions' longest texts,
    // the French and German order captions.
    for (const char *n : {"Field320", "Field272"})
        get(QString::fromLatin1(n)).rect.left = 11906;
    // The supplier's box: the supplier and, on request, the destination
    // above a rule, the delivery document under it, so that a destination
    // never prints over the document's caption.
    for (const auto &[nome, alto] : {std::pair{"Field162", Tw(1701)}, std::pair{"fldDest", Tw(1984)},
                                     std::pair{"fldDest2", Tw(2200)}, std::pair{"lbltesta19", Tw(2450)},
                                     std::pair{"Field275", Tw(2835)}})
        get(QString::fromLatin1(nome)).rect.top = alto;
    get(QStringLiteral("lbltesta19")).rect.height = 385;
    const Control &fornitore = get(QStringLiteral("Shape5"));
    testata.addLine(QStringLiteral("LineFornitore"), fornitore.rect.left, 2450,
                    fornitore.rect.left + fornitore.rect.width, 2450);
    // The rule between the stability sub-columns, which the twin's yard
    // column shows by name.
    testata.addLine(QStringLiteral("Line240"), 13748, 3969, 13748, 4500);

    Section &det = sectionNamed(QStringLiteral("Detail"));
    det.height = 195;
    // The rules that run down beside the note line when there is one: the
    // table's borders and the rule after the piece's identity.
    const Tw bagno = colonne.griglia.bordi.at(1);
    det.addLine(QStringLiteral("Line234"), 383, 0, 383, 200);
    det.addLine(QStringLiteral("Line84"), bagno, 0, bagno, 200);
    det.addLine(QStringLiteral("Line109"), 16341, 0, 16341, 200);
    det.addLine(QStringLiteral("Line239"), 13748, 0, 13748, 150);

    // A dye lot, work order or list none of whose pieces declares a length
    // has no declared total, none weighed no net weight, none carrying a
    // weight per metre no average of it, none recording an allowance no
    // allowance total (the net is then the gross; the list's allowance is
    // empty while none of its work orders holds one), and one none of whose
    // pieces was measured nor stored a net no net: the engine's sum over
    // none would print 0 (0 yards), as if every piece had recorded 0. A 0
    // recorded sums.
    totaliSenzaNumeriVuoti({"dtot5", "Tot10", "dtot10", "Tot9", "dtot9"});
    m_bonificiNonRegistratiVuoti = true;
    // Nor a count of 0 defects of a size none of its pieces was counted by;
    // and a piece line none of whose sizes was counted, nor general defects
    // add to, no total of 0 defects (and no rate per 100 m) either.
    m_conteggiNonRegistratiVuoti = true;
    m_totaleDifettiVuotoSenzaAlcunConteggio = true;
    // Nor 0,00 metres in the grade blocks for a grade, or the scrap, whose
    // pieces were never measured; a grade without pieces reads 0,00.
    m_scelteNonMisurateVuote = true;
    // A piece not yet measured is none short: its declared metres stay out
    // of the footers' differences (their declared totals still print them).
    m_dichiaratiSoloDelleMisurate = true;

    sectionNamed(QStringLiteral("grpBagnoFooter")).height = 735;
    // The dye lot's block opens with a dashed rule and closes with a heavy
    // one under its grade lines.
    get<Line>(QStringLiteral("LineBagno1")).lineStyle = Qt::DashLine;
    Line &chiusura = get<Line>(QStringLiteral("LineBagno2"));
    chiusura.rect.top = 709;
    chiusura.lineWeight = 3;
    sectionNamed(QStringLiteral("GrpDispoFooter")).height = 2160;
    Section &lista = sectionNamed(QStringLiteral("GroupFooter1"));
    lista.height = 1765;
    lista.printAtBottom = true;
    // The list footer's caption plain from the band's left rule up to the
    // next one; heavy rules frame the band's top 709 twips on the footer's
    // own columns, which keep the standard dye-lot column in the twin too.
    // The band draws no rule between the first two defect sizes nor between
    // the stability's sub-columns, and two at the rate column's left edge,
    // one for each of its two fields.
    Field &totale = get<Field>(QStringLiteral("Field305"));
    totale.rect = {283, 283, 1417 - 283, 284};
    totale.font.bold = false;
    for (const char *n : {"LineLista1", "LineLista2"}) {
        Line &l = get<Line>(QString::fromLatin1(n));
        l.rect = {283, qstrcmp(n, "LineLista1") == 0 ? 0 : 709, 16441 - 283, 0};
        l.lineWeight = 3;
    }
    righelliLista({283, 1417, 2126, 3260, 3827, 4535, 5244, 5811, 6520, 7087, 7370, 7654, 8079, 8079, 8646,
                   9213, 9638, 10063, 10772, 11480, 12047, 12756, 13323, 14173, 14740, 15307, 15874, 16441});
    setText(QStringLiteral("Field276"), QStringLiteral("Tot. per scelta"));
    setText(QStringLiteral("Field321"), QStringLiteral("Mt. Caricati"));
    // The work order's totals row between two heavy rules at 1134 and 1417,
    // its figures kept inside them; the grade block runs down to the first,
    // with no rule over the received metres.
    Section &dispo = sectionNamed(QStringLiteral("GrpDispoFooter"));
    get(QStringLiteral("LineDispo4")).visible = false;
    for (const auto &[nome, y] : {std::pair{"LineDispo1", Tw(1134)}, std::pair{"LineDispo2", Tw(1417)}}) {
        Line &l = get<Line>(QString::fromLatin1(nome));
        l.rect.top = y;
        l.lineWeight = 3;
    }
    for (int n = 1; Control *r = control(QStringLiteral("LineDispoColonna") + QString::number(n)); ++n)
        r->rect = {r->rect.left, 1134, 0, 1417 - 1134};
    for (const auto &c : dispo.controls())
        if (c->kind() == ControlKind::Field && c->rect.top == 1200)
            c->rect.height = std::min(c->rect.height, Tw(1417 - 1200));
    get(QStringLiteral("txttotqti")).rect = {get(QStringLiteral("txttotqti")).rect.left, 142, 993, 992};
    get(QStringLiteral("txttotqt")).rect = {3260, 152, 1984, 840};
    get(QStringLiteral("txttotqtn")).rect = {8787, 142, 1985, 850};

    // The type of these lists: the piece line in Tahoma 7, every text of the
    // dye-lot and work-order footers in Arial 7 (the work order's caption
    // plain, its notes and the twin's yard totals in Tahoma), the counts
    // centred in their narrow columns.
    for (const char *nome : {"Detail", "grpBagnoFooter", "GrpDispoFooter"})
        for (const auto &c : sectionNamed(QString::fromLatin1(nome)).controls())
            if (c->kind() == ControlKind::Field) {
                Field &f = static_cast<Field &>(*c);
                f.font.size = 7;
                if (qstrcmp(nome, "Detail") == 0)
                    f.font.family = QStringLiteral("Tahoma");
            }
    for (const char *nome : {"FNOTE2", "KQ01_NOTEPL", "TotYGr1", "TotYNt1", "TotYGr2", "TotYNt2", "TotYGr3", "TotYNt3"})
        if (Control *c = control(QString::fromLatin1(nome)))
            c->font.family = QStringLiteral("Tahoma");
    for (const char *nome :
         {"lbldato3", "lbldato4", "lbldato10", "lbldato11", "lbldato12", "lbldato13", "lbldato14", "lbldato14b",
          "Tot8", "Tot8b", "Tot8c", "Tot8d", "Tot8e", "Field308", "dtot8", "dtot8b", "dtot8c", "dtot8d", "dtot8e"})
        get<Field>(QString::fromLatin1(nome)).align = Align::Center;
    get<Field>(QStringLiteral("Field291")).font.bold = false;
    // The metres by grade end at the right edge of the gross and the net
    // metres' columns.
    for (const char *nome : {"txtTOTQ", "txtTOTQn", "txttotqt", "txttotqtn"})
        get<Field>(QString::fromLatin1(nome)).align = Align::Right;
    // The loaded metres end at the declared column's right edge: in the
    // delivery-note variant they stand in the totals row in that column's
    // place, and from the left they would start under the grades.
    get<Field>(QStringLiteral("mtdicpl")).align = Align::Right;
    // The heading's type: the title 12 points, the list's number and date 11,
    // the work order's number 11 in bold, the page counter Tahoma 8, the
    // customer's heading 14.5 in bold; the
    // boxes' captions 8.5 in bold over their figures in 10 (but the supplier
    // box's, which at that size overruns its box in every language); the
    // column headings 6 in bold, the allowance's sub-headings 5.5, the
    // units 7 in bold.
    struct Carattere {
        const char *nome;
        double corpo;
        bool grassetto;
    };
    for (const Carattere &c : std::initializer_list<Carattere>{
             {"lbltesta", 12, false}, {"lblnr", 11, false}, {"Field45", 11, false}, {"lbldata", 11, false},
             {"fldDATA", 11, false}, {"lbldispo", 11, true}, {"KQ01_COD_NUMERO_KQ02", 11, true}})
        if (Control *k = control(QString::fromLatin1(c.nome))) {
            k->font.size = c.corpo;
            k->font.bold = c.grassetto;
        }
    for (const char *nome : {"lblPage", "txtPage", "lblOf", "txtPages"})
        if (Control *k = control(QString::fromLatin1(nome))) {
            k->font.family = QStringLiteral("Tahoma");
            k->font.size = 8;
        }
    get(QStringLiteral("lblPage")).align = Align::Right;
    get(QStringLiteral("txtPage")).align = Align::Right;
    get(QStringLiteral("lblOf")).align = Align::Center;
    for (const auto &c : testata.controls()) {
        const QString n = c->name();
        if (n.startsWith(u"lbltesta") && n != u"lbltesta" && n != u"lbltesta32") {
            c->font.size = 8.5;
            c->font.bold = true;
        } else if (n.startsWith(u"lblINT") || (n.startsWith(u"lblint") && n != u"lblintesta") || n == u"Field277" ||
                   n == u"Field322" || n == u"Field205") {
            c->font.size = 6;
            c->font.bold = true;
        }
    }
    // The customer's own heading, printed in the logo's place on request.
    Control &intestazione = get(QStringLiteral("lblintesta"));
    intestazione.font.size = 14.5;
    intestazione.font.bold = true;
    intestazione.align = Align::Center;
    for (const char *nome : {"fldDest", "Field325"})
        if (Control *k = control(QString::fromLatin1(nome))) {
            k->font.size = 8.5;
            k->font.bold = true;
        }
    for (const char *nome : {"lblINT9b", "lblINT9c", "lblINT9d"}) {
        get(QString::fromLatin1(nome)).font.size = 5.5;
        get(QString::fromLatin1(nome)).font.bold = false;
    }
    for (const char *nome : {"Field198", "Field199", "Field250", "Field251", "Field221"}) {
        get(QString::fromLatin1(nome)).font.size = 7;
        get(QString::fromLatin1(nome)).font.bold = true;
    }
    // The units of the length difference stand from their boxes' left.
    for (const char *nome : {"Field198", "Field199"})
        get(QString::fromLatin1(nome)).align = Align::Left;

    // A figure wider than its cell (a work order of ten thousand metres and
    // more, a roll of thousands of yards in the twin's yard column, a
    // customer's piece number of up to nineteen characters, which prints
    // whole) stays on its line, running out of its cell: broken between its
    // digits it would read as two figures, and the piece number would run
    // into the note under it. Captions, the piece's identity and dye lot,
    // and the notes still wrap.
    const QSet<QString> testi{u"LBLPEZZA"_s, u"lbldato3"_s, u"fldNote"_s, u"Field262"_s, u"txttotqi"_s,
                              u"Field276"_s, u"txttotqti"_s, u"Field321"_s, u"Field291"_s, u"Field305"_s,
                              u"FNOTE1"_s,   u"FNOTE2"_s,    u"KQ01_NOTEPL"_s};
    for (const char *nome : {"Detail", "grpBagnoFooter", "GrpDispoFooter", "GroupFooter1"})
        for (const auto &c : sectionNamed(QString::fromLatin1(nome)).controls())
            if (c->kind() == ControlKind::Field && !testi.contains(c->name()))
                static_cast<Field &>(*c).wordWrap = false;

    // The work order's two weights share a stretch of their row: at 7 points
    // a net weight of four figures would print over the average beside it.
    for (const char *nome : {"Field312", "dtot15"})
        get<Field>(QString::fromLatin1(nome)).font.size = 6;
}

int ActPLDorvaN::lingua() const
{
    bool intero = false;
    const int n = text(QStringLiteral("lingua")).trimmed().toInt(&intero);
    return intero && n >= 1 && n <= 4 ? n : 0;
}

QString ActPLDorvaN::yardeUnaVolta(const QString &testo) const
{
    return yarde() ? testo : yardePL(testo);
}

std::optional<QString> ActPLDorvaN::fileLogoTestata()
{
    // Whatever its letter case, as every list finds it: "Logo.JPG" is the logo.
    const QString file = fileLogoDittaPL(servizi().cartellaProgramma);
    if (QFileInfo::exists(file))
        return file;
    return std::nullopt;
}

void ActPLDorvaN::caricaLogo()
{
    if (const auto file = fileLogoTestata())
        get<Picture>(QStringLiteral("Image1")).load(*file);
}

void ActPLDorvaN::testataFormat()
{
    ActPLDorvaDorva::testataFormat();
    // The greige metres where the pieces carry the global number, else the
    // composition moves up into their row.
    const bool greggi = m_idPezza == QLatin1String("generale");
    get(QStringLiteral("Field325")).visible = greggi;
    get(QStringLiteral("Field326")).visible = greggi;
    if (!greggi) {
        get(QStringLiteral("lbltesta17")).rect.top = get(QStringLiteral("Field325")).rect.top;
        get(QStringLiteral("Field271")).rect.top = get(QStringLiteral("Field326")).rect.top;
    }
}

void ActPLDorvaN::scriviCaptionTestata(int lingua)
{
    // The lot caption first: the captions of a language write over it.
    if (text(QStringLiteral("lblGRAVL")) == QLatin1String("Varnelli"))
        setText(QStringLiteral("lblINT3"), QStringLiteral("Partita"));
    if (lingua > 3)
        return;
    scriviVociPL(*this, kNTitoli, lingua, false);
    scriviVociPL(*this, kNPrimaPassata, lingua, false);
    if (!yarde())
        scriviVociPL(*this, kNPrimaPassataMetri, lingua, false);
    scriviVociPL(*this, kNArticolo, lingua, false);
}

void ActPLDorvaN::scriviIntestazioniColonne(int lingua)
{
    // The customer article's box repeats the article box's captions.
    nCopia(*this, "lbltesta13", "lbltesta11");
    nCopia(*this, "lbltesta14", "lbltesta14b");
    nCopia(*this, "lbltesta15", "lbltesta12");
    if (punti() == QLatin1String("PUNTI")) {
        int n = 0;
        for (const char *c : {"lblINT16", "lblINT17", "lblINT18", "lblINT19"})
            setText(QString::fromLatin1(c), QString::number(++n));
        setText(QStringLiteral("Field277"), QStringLiteral("Punti (points) / 100 mt"));
        setText(QStringLiteral("lblINT8"), QStringLiteral("PUNTI (points)"));
    }
    if (yarde()) {
        setText(QStringLiteral("lblINT5"), QStringLiteral("Lung. dichiar. (Declared Length yds)"));
        setText(QStringLiteral("Field277"), QStringLiteral("Difetti (faults) / 100 yds"));
        setText(QStringLiteral("lblINT6"), QStringLiteral("Lung. riscont. (Checked Lenght yds)"));
        setText(QStringLiteral("Field198"), QStringLiteral("yds"));
    }
    if (lingua > 3)
        return;
    scriviVociPL(*this, kNSecondaPassata, lingua, false);
    if (yarde())
        scriviVociPL(*this, kNSecondaPassataYarde, lingua, false);
    else
        scriviVociPL(*this, kNSecondaPassataMetri, lingua, false);
    scriviVociPL(*this, kNArticolo, lingua, false);
    if (lingua >= 1)
        nCopia(*this, "lblINT25", "lblINT26");
}

QString ActPLDorvaN::secondaLingua(const QString &norma)
{
    // The norm as the work order names it: of one kept under both
    // spellings, each prints in its own language.
    const QString k = codiceDellaChiave(norma);
    auto it = m_lingueNorma.find(k);
    if (it == m_lingueNorma.end())
        it = m_lingueNorma
                 .emplace(k, servizi().secondaLinguaNorma ? servizi().secondaLinguaNorma(k).trimmed() : QString())
                 .first;
    return it->second;
}

QString ActPLDorvaN::nota(const QString &testo, int lingua)
{
    if (testo.trimmed().isEmpty() || !servizi().descrizioneCommento)
        return testo;
    const std::pair<QString, int> k{testo, lingua};
    auto it = m_note.find(k);
    if (it == m_note.end())
        it = m_note.emplace(k, servizi().descrizioneCommento(testo, lingua)).first;
    return it->second;
}

void ActPLDorvaN::dettaglioBeforePrint()
{
    // From the first piece on, the work order's lines and footers speak the
    // norm's second language (none: the base language).
    setText(QStringLiteral("lingua"), secondaLingua(text(QStringLiteral("norma"))));
    setText(QStringLiteral("fldNote"), nota(text(QStringLiteral("fldNote")), lingua()));

    // Points per square metre count in the footers only: the line prints
    // its defects and their rate per 100 m as without points.
    Control &pt = get(QStringLiteral("lblpt"));
    const QString marcatore = pt.text();
    if (marcatore == QLatin1String("PUNTIQ"))
        pt.setText(QString());
    ActPLDorvaDorva::dettaglioBeforePrint();
    pt.setText(marcatore);

    // A line without a note takes no room for it, so that the borders, down
    // to 200 or to the foot of the twin's taller band, run on into the next
    // line; with a note the band makes room for it and they run down beside
    // it.
    const bool conNota = !text(QStringLiteral("fldNote")).trimmed().isEmpty();
    get(QStringLiteral("fldNote")).visible = conNota;
    const Tw basso = conNota ? 354 : std::max(Tw(200), sectionNamed(QStringLiteral("Detail")).height);
    for (const char *n : {"Line84", "Line234", "Line109"})
        get(QString::fromLatin1(n)).rect.height = basso;
}

void ActPLDorvaN::piedeBagnoBeforePrint()
{
    // A block of more than three grades makes the band taller: its closing
    // rule goes down with it, under the last grade line.
    get(QStringLiteral("LineBagno2")).rect.top =
        std::max(Tw(709), sectionNamed(QStringLiteral("grpBagnoFooter")).height - 26);
    // Rounded where the lot declares a length: a lot none of whose pieces
    // declares one has no declared total, and its empty sum is no 0 metres
    // (nor, converted, 0 yards).
    if (const std::optional<Amount> dichiarati = importoPL(text(QStringLiteral("TOT5"))))
        setText(QStringLiteral("TOT5"), numeroPL(dichiarati->round(2, Rounding::HalfEven)));
    // The footers of this list know no Spanish: Italian for it.
    const QString l = text(QStringLiteral("lingua"));
    if (lingua() == 4)
        setText(QStringLiteral("lingua"), QStringLiteral("0"));
    ActPLDorvaDorva::piedeBagnoBeforePrint();
    setText(QStringLiteral("lingua"), l);

    // A dye lot coded with its outcome ("A-12", "AC-3") is captioned with it.
    // The outcome's text ("SECOND CHOICE : REJECT TO SUPPLIER >> ...") runs
    // on its one line across the empty columns up to the gross metres, a
    // point smaller than the captions so that the longest stands whole,
    // from then on for every dye lot of the list: in the caption's own
    // column it would wrap over the grade labels. The code letter case
    // aside, as the lot groups: "a-12" typed at one station is the "A-12"
    // of another, and its caption must not hang on which typed the last piece.
    const QString codice = text(QStringLiteral("JKQ02_BAGNO")).trimmed().toUpper();
    if ((codice.size() > 1 && codice.at(1) == u'-') || (codice.size() > 2 && codice.at(2) == u'-')) {
        Control &caption = get(QStringLiteral("Field262"));
        caption.rect.width = 4514 - caption.rect.left;
        caption.font.size = 6;
        caption.setText(EsitoScelta(codice));
    }
}

void ActPLDorvaN::piedeDispoFormat()
{
    ActPLDorvaDorva::piedeDispoFormat();
    if (!m_noteNote)
        m_noteNote = impostazione(QStringLiteral("PL"), QStringLiteral("NoteNote"));
    const bool note = *m_noteNote == QLatin1String("S");
    get(QStringLiteral("FNOTE1")).visible = note;
    get(QStringLiteral("FNOTE2")).visible = note;
}

void ActPLDorvaN::piedeDispoBeforePrint()
{
    Section &piede = sectionNamed(QStringLiteral("GrpDispoFooter"));
    m_bloccoScelte.ripristina(piede);
    const QString l = text(QStringLiteral("lingua"));
    if (lingua() == 4)
        setText(QStringLiteral("lingua"), QStringLiteral("0"));
    ActPLDorvaDorva::piedeDispoBeforePrint();
    setText(QStringLiteral("lingua"), l);
    // With the customer's own grades the block holds a line per grade
    // present and the scrap line: a block longer than the standard one
    // reaches the received metres, which lie inside its boxes, and pushes
    // them, the totals row and the notes down, so that no total prints over
    // another.
    BloccoScelteDispoPL::allunga(piede, get(QStringLiteral("Field321")).rect.top);
}

// ---- actPLDorvaNWJ ----------------------------------------------------------

ActPLDorvaNWJ::ActPLDorvaNWJ() : ActPLDorvaN(tabellaColonneNWJPL())
{
    caption = QStringLiteral("Packing-List NWJ Con decodifica Bagno");
    sectionNamed(QStringLiteral("Detail")).height = 210;
    sectionNamed(QStringLiteral("grpBagnoFooter")).height = 720;
    sectionNamed(QStringLiteral("GrpDispoFooter")).height = 3405;
}

std::optional<QString> ActPLDorvaNWJ::fileLogoTestata()
{
    // The first personal logo, or none at all when its file is missing; the
    // other personal choices print the standard logo.
    if (parametri().optTipoLogo == 1) {
        // The first personal logo as every list names it, letter case aside.
        return fileLogoPL(1, {}, servizi().cartellaProgramma);
    }
    return ActPLDorvaN::fileLogoTestata();
}

void ActPLDorvaNWJ::caricaLogo()
{
    if (parametri().optTipoLogo == 1)
        ActPLDorvaDorva::caricaLogo();
    else
        ActPLDorvaN::caricaLogo();
}

void ActPLDorvaNWJ::scriviCaptionTestata(int lingua)
{
    ActPLDorvaN::scriviCaptionTestata(lingua);
    // The Spanish title is the longest: at 12 points it would overrun its line.
    get(QStringLiteral("lbltesta")).font.size = lingua == 4 ? 10 : 12;
    if (lingua != 4)
        return;
    scriviVociPL(*this, kNTitoli, lingua, false);
    for (const VoceSpagnolaPL &v : kNWJSpagnolo)
        setText(QString::fromLatin1(v.nome), QString::fromUtf8(yarde() && v.yarde ? v.yarde : v.metri));
    nCopia(*this, "lblINT25", "lblINT26");
}

void ActPLDorvaNWJ::scriviIntestazioniColonne(int lingua)
{
    ActPLDorvaN::scriviIntestazioniColonne(lingua);
    if (!colonnaYarde())
        return;
    setText(QStringLiteral("lblINT13"), QStringLiteral("Length YARDE"));
    setText(QStringLiteral("lblint13c"), QStringLiteral("Net"));
    setText(QStringLiteral("lblint13b"), QStringLiteral("Grs"));
    get(QStringLiteral("Line239")).visible = true;
    get(QStringLiteral("Line240")).visible = true;
}

void ActPLDorvaNWJ::scriviYarde(const char *campo, const QString &testo)
{
    Control &c = get(QString::fromLatin1(campo));
    c.setText(testo.trimmed().isEmpty() ? QString() : nFormato(valorePL(yardeUnaVolta(testo))));
    c.font.size = 6;
}

void ActPLDorvaNWJ::dettaglioBeforePrint()
{
    ActPLDorvaN::dettaglioBeforePrint();
    if (!colonnaYarde())
        return;
    for (const char *n : {"Line239", "Line240", "Field307", "lbldato23b"})
        get(QString::fromLatin1(n)).visible = true;
    scriviYarde("Field307", text(QStringLiteral("lbldato7")));
    scriviYarde("lbldato23b", text(QStringLiteral("lbldato18")));
    // A piece of a thousand yards and more stands whole in its narrow
    // sub-column only in the narrower face.
    for (const char *n : {"Field307", "lbldato23b"})
        get(QString::fromLatin1(n)).font.family = QStringLiteral("Arial");
}

void ActPLDorvaNWJ::piedeBagnoBeforePrint()
{
    ActPLDorvaN::piedeBagnoBeforePrint();
    if (!colonnaYarde())
        return;
    scriviYarde("TotYGr1", text(QStringLiteral("Tot6")));
    scriviYarde("TotYNt1", text(QStringLiteral("Tot10")));
}

void ActPLDorvaNWJ::piedeDispoBeforePrint()
{
    ActPLDorvaN::piedeDispoBeforePrint();
    if (!colonnaYarde())
        return;
    scriviYarde("TotYGr2", text(QStringLiteral("dtot6")));
    scriviYarde("TotYNt2", text(QStringLiteral("dtot10")));
}

void ActPLDorvaNWJ::piedeListaBeforePrint()
{
    ActPLDorvaN::piedeListaBeforePrint();
    if (!colonnaYarde())
        return;
    scriviYarde("TotYGr3", text(QStringLiteral("TotMtPKL")));
    scriviYarde("TotYNt3", text(QStringLiteral("ptot10")));
}

} // namespace tz::reports::packinglist
