// The designs of the per-firm packing lists: bands, controls and column
// rules as data, one profile per firm.
#include "actplfirma.h"

#include <algorithm>
#include <cstring>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

using T = CampoFirmaPL::Tipo;
constexpr Align kL = Align::Left, kR = Align::Right, kC = Align::Center;
constexpr const char *kArial = "Arial";

// The column boundaries of the defect lists (the list of type 27 and its
// older sibling): the rule between lot and defect only runs through the
// caption row and the lines.
const std::vector<Tw> kFirmaColonne{1276, 2268, 3118, 3969, 4535, 5669, 6803, 7654, 8504,
                                    9496, 13039, 13890, 14740, 15024, 15732};

// Works on a copy, so kFirmaColonne itself stays without 10205 and the footers that use it
// directly keep lot and defect undivided.
std::vector<Tw> firmaConDifetto()
{
    std::vector<Tw> x = kFirmaColonne;
    x.push_back(10205);
    // Puts 10205 between 9496 and 13039, so the list stays in ascending order like the shared one.
    std::sort(x.begin(), x.end());
    return x;
}

// The limit is inclusive: 9496 gives the ten rules from 1276 to 9496, while 9495 would stop at
// 8504.
std::vector<Tw> firmaFinoA(Tw limite)
{
    std::vector<Tw> x;
    for (Tw v : kFirmaColonne)
        if (v <= limite)
            x.push_back(v);
    return x;
}

// Swaps a whole control by name, which is how one firm's design is derived from another's. Nothing
// of the old control carries over: whatever the new one leaves out falls back to the defaults of
// CampoFirmaPL. A name that is not found is appended without any warning, so a misspelt name
// leaves the old control in place and adds a second one.
void firmaSostituisci(std::vector<CampoFirmaPL> &campi, const CampoFirmaPL &nuovo)
{
    // Names are C strings, so their characters are compared; comparing the pointers would depend
    // on equal literals sharing one address.
    for (CampoFirmaPL &c : campi)
        if (std::strcmp(c.nome, nuovo.nome) == 0) {
            // The new control takes the old one's position in the list, and the search ends at the
            // first match.
            c = nuovo;
            return;
        }
    campi.push_back(nuovo);
}

// Removes each control of that name; when there is none the list is left as it was, without an
// error.
void firmaTogli(std::vector<CampoFirmaPL> &campi, const char *nome)
{
    std::erase_if(campi, [nome](const CampoFirmaPL &c) { return std::strcmp(c.nome, nome) == 0; });
}

// The last two arguments are the far end of the line, not a size: 283, 0, 16441, 0 is a level line
// that stops at 16441, not one 16441 wide.
CampoFirmaPL firmaRiga(const char *nome, Tw x1, Tw y1, Tw x2, Tw y2)
{
    CampoFirmaPL c{nome, x1, y1, x2, y2};
    c.tipo = T::Riga;
    return c;
}

CampoFirmaPL firmaRiquadro(const char *nome, Tw l, Tw t, Tw w, Tw h)
{
    CampoFirmaPL c{nome, l, t, w, h};
    c.tipo = T::Riquadro;
    return c;
}

// Top and height are fixed, so the logo ends at 992, above the left-hand box that starts at 1134.
// The fixed name lets a derived profile replace the logo through firmaSostituisci.
CampoFirmaPL firmaImmagine(Tw l, Tw w)
{
    CampoFirmaPL c{"Image1", l, 0, w, 992};
    c.tipo = T::Immagine;
    return c;
}

// The heading's caption and value: Arial 8.5, the caption bold.
void firmaVoce(std::vector<CampoFirmaPL> &v, const char *nomeCap, const char *testo, Tw lCap, Tw wCap,
               const char *nomeVal, const char *colonna, Tw lVal, Tw wVal, Tw top, Tw h = 200,
               const char *formato = nullptr)
{
    // The fields are filled by position, and CampoFirmaPL wants left, top, width, height, whereas
    // this helper takes left and width first and the top later. Swapping them would still compile,
    // since all four are Tw.
    v.push_back({nomeCap, lCap, top, wCap, h, nullptr, testo, nullptr, kL, true, 8.5, true, kArial});
    // The caption carries a fixed text and the value a column; both share top and height so that
    // they print on one line. A null column leaves the value empty until a handler writes it.
    v.push_back({nomeVal, lVal, top, wVal, h, colonna, nullptr, formato, kL, true, 8.5, false, kArial});
}

void firmaNumeroLista(std::vector<CampoFirmaPL> &v)
{
    v.push_back({"lblnr", 14031, 0, 1418, 283, nullptr, "PK-list nr.:", nullptr, kL, true, 11, false, kArial});
    v.push_back({"Field45", 15307, 0, 992, 283, "KQ04_NUMERO", nullptr, nullptr, kL, true, 11, false, kArial});
}

void firmaIntestazioneCliente(std::vector<CampoFirmaPL> &v)
{
    // Starts hidden because it lies in the logo's place: same left edge and width as the 5386 wide
    // logo, from 283 to 709 within its height. Showing both would print one over the other.
    v.push_back({"lblintesta", 425, 283, 5386, 426, "KQ01_INTESTA", nullptr, nullptr, kC, false, 14.5, true, kArial});
}

std::vector<CampoFirmaPL> firmaCodiciBarre()
{
    std::vector<CampoFirmaPL> v;
    // The first pair spells out its type because the bare braces after it cannot be deduced by
    // themselves.
    for (auto [nome, top] : {std::pair{"bcode1", 283}, {"bcode2", 709}}) {
        CampoFirmaPL c{nome, 5102, Tw(top), 4678, 567};
        // Both barcodes start hidden, so a handler has to make one visible before it prints.
        c.visibile = false;
        c.tipo = T::CodiceBarre;
        v.push_back(c);
    }
    return v;
}

// A total: Tahoma 6 bold, right-aligned unless said.
CampoFirmaPL firmaTotale(const char *nome, Tw l, Tw w, Tw top = 0, Align a = kR, bool visibile = true,
                         const char *colonna = nullptr, const char *formato = nullptr)
{
    // Without a column the total has neither data nor text and prints nothing until a handler
    // fills it. The height of 142 is that of a detail line.
    return {nome, l, top, w, 142, colonna, nullptr, formato, a, visibile, 6, true};
}

// Same height, size and weight as firmaTotale, but left-aligned and with a fixed text, so a label
// and its total sit on one line.
CampoFirmaPL firmaTitolo(const char *nome, Tw l, Tw w, const char *testo, Tw top = 0)
{
    return {nome, l, top, w, 142, nullptr, testo, nullptr, kL, true, 6, true};
}

BandaFirmaPL firmaPiedePagina()
{
    BandaFirmaPL b{765, {}, {}};
    // The boxes abut from 14031 to the frame's edge: 14031 + 993 = 15024, + 567 = 15591, + 283 =
    // 15874, + 567 = 16441. The page number is right-aligned and the page count left-aligned, so
    // both stay close to the slash whatever their digits.
    b.campi = {
        {"lblPage", 14031, 142, 993, 283, nullptr, "PAG.", nullptr, kL, true, 8},
        {"txtPage", 15024, 142, 567, 283, nullptr, nullptr, nullptr, kR, true, 8},
        {"lblOf", 15591, 142, 283, 283, nullptr, "/", nullptr, kC, true, 8},
        {"txtPages", 15874, 142, 567, 283, nullptr, nullptr, nullptr, kL, true, 8},
        {"tempo", 283, 142, 1500, 283, nullptr, nullptr, nullptr, kL, false, 8},
    };
    return b;
}

// The piece footer of the defect lists: the piece's allowance and net
// metres, its defect count and the counts it is made of.
BandaFirmaPL firmaPiedePezza()
{
    // Two lines of 142 make 284, which the height of 285 just holds. The rules run over the same
    // 285, so they join those of the band below without a gap; a change of height needs the same
    // change in the rules.
    BandaFirmaPL b{285, {}, {kFirmaColonne, 0, 285}};
    // The allowance and net metres end at 15732, below the allowance column of the lines, and the
    // defect count fills the last column. The counts by size and the gross metres start hidden:
    // they bring their columns into the band for the handlers without being drawn.
    b.campi = {
        firmaTitolo("lblINT4", 9638, 3543, "TOT.ALLOWANCE PIECE"),
        {"lbldato15", 15024, 0, 708, 142, "KQ02_BONIFICO", nullptr, "#,##0.00", kR},
        firmaTitolo("Field1", 9638, 3543, "NET MT PIECE", 142),
        {"lbldato18", 15024, 142, 708, 142, "KQ02_MT_NETTI", nullptr, nullptr, kR},
        {"lbldato14", 15732, 0, 709, 142, "KQ02_N_DIFETTI", nullptr, nullptr, kC},
        {"lbldato10", 12331, 0, 283, 142, "KQ02_NUMDIFP", nullptr, nullptr, kR, false},
        {"lbldato11", 12614, 0, 283, 142, "KQ02_NUMDIFM", nullptr, nullptr, kR, false},
        {"lbldato12", 12898, 0, 283, 142, "KQ02_NUMDIFG", nullptr, nullptr, kR, false},
        {"lbldato13", 13181, 0, 283, 142, "KQ02_NUMDIFS", nullptr, nullptr, kR, false},
        {"lbldato7b", 1843, 142, 566, 142, "KQ02_MT_LORDI", nullptr, "#,##0.00", kR, false},
    };
    return b;
}

BandaFirmaPL firmaCommento()
{
    // The rules stop at 9496 because the comment runs from 9638 to 16441 across the defect
    // columns; further rules would cut through its text.
    BandaFirmaPL b{145, {}, {firmaFinoA(9496), 0, 145}};
    b.campi = {{"FldNota", 9638, 0, 6803, 142, "KQ02_COMMENTO"}};
    return b;
}

// The defect columns of a line: code, descriptions, from and to metres,
// size, allowance.
void firmaColonneDifetto(std::vector<CampoFirmaPL> &v, bool inglesePerItaliano)
{
    // The defect's code and its description share the space between 10205 and 13039, which the
    // caption row heads with one caption.
    v.push_back({"lbldatodif", 10205, 0, 425, 142, "KQ03_DIFETTO_KQ08", nullptr, nullptr, kR});
    v.push_back({"lbldatodif1", 10630, 0, 2409, 142, "KQ08_DD_I"});
    // The descriptions lie in the same place (10630, 2409 wide), so a handler must leave just one
    // of them showing. With the flag set, this one starts visible beside lbldatodif1 and a hidden
    // third field is added; without it, lbldatodif1 alone starts visible.
    v.push_back({"lbldatodif6", 10630, 0, 2409, 142, "KQ08_DESC_DIF", nullptr, nullptr, kL, inglesePerItaliano});
    if (inglesePerItaliano)
        v.push_back({"lbldatodif6i", 10630, 0, 2409, 142, "KQ08_DD_I", nullptr, nullptr, kL, false});
    // From here to the allowance each box spans exactly its column between two rules, for example
    // 13039 + 851 = 13890, so moving a boundary means changing the box as well as the rule.
    v.push_back({"lbldatodif2", 13039, 0, 851, 142, "KQ03_da_metri", nullptr, nullptr, kR});
    v.push_back({"lbldatodif3", 13890, 0, 850, 142, "KQ03_a_metri", nullptr, nullptr, kR});
    v.push_back({"lbldatodif4", 14740, 0, 284, 142, "KQ03_dimensione", nullptr, nullptr, kC});
    v.push_back({"lbldatodif5", 15024, 0, 708, 142, "KQ03_bonifico", nullptr, nullptr, kR});
}

// The piece's widths and weights of a defect line.
void firmaColonneMisure(std::vector<CampoFirmaPL> &v)
{
    // Each box ends where the next begins, from 4535 to 10205 (9496 + 709), on the boundaries of
    // kFirmaColonne. Both defect lists use this block, so a change of width here moves both.
    v.push_back({"lbldato20", 4535, 0, 1134, 142, "KQ02_alttotril", nullptr, nullptr, kR});
    v.push_back({"lbldato22", 5669, 0, 1134, 142, "KQ02_ALTEZZA_P", nullptr, nullptr, kR});
    v.push_back({"lbldato25", 6803, 0, 851, 142, "KQ02_PESOMTQ", nullptr, nullptr, kR});
    v.push_back({"lbldato26", 7654, 0, 850, 142, "KQ02_PESOMTL", nullptr, "#,##0", kR});
    v.push_back({"lbldato27", 8504, 0, 992, 142, "KQ02_PESO_NETTO", nullptr, "#,##0.0", kR});
    v.push_back({"Field340", 9496, 0, 709, 142, "KQ02_BAGNO", nullptr, nullptr, kR});
}

// A caption of the caption row.
CampoFirmaPL firmaColonna(const char *nome, Tw l, Tw w, const char *testo, Tw top, Align a = kC)
{
    // The captions are 284 high, two detail lines, and centred unless said; their row's top
    // differs from firm to firm and is therefore an argument.
    return {nome, l, top, w, 284, nullptr, testo, nullptr, a};
}

ProfiloFirmaPL firmaFolvetti()
{
    ProfiloFirmaPL p;
    p.caption = QStringLiteral("Packing-List FLV");
    p.pageHeader = {630, {}, {}};

    // A reference into the profile being built: what is pushed here lands in the heading band
    // directly.
    auto &t = p.testata.campi;
    p.testata.altezza = 3240;
    t.push_back(firmaImmagine(425, 5386));
    firmaIntestazioneCliente(t);
    // Hidden field that brings the customer's language into the band; scriviLingua writes the
    // list's language number into it.
    t.push_back({"Lingua1", 6803, 283, 1134, 200, "KQ12_LINGUA", nullptr, nullptr, kL, false});
    t.push_back({"Field166", 6803, 1205, 992, 200, "KQ01_cliente", nullptr, nullptr, kL, false});
    firmaNumeroLista(t);
    t.push_back(firmaRiquadro("Shape1", 567, 1134, 5102, 1417));
    firmaVoce(t, "l1", "CUSTOMER:", 567, 1559, "Field236", "KQ01_coddes", 1984, 3260, 1134);
    firmaVoce(t, "l2", "ARTICLE:", 567, 1559, "Field263", "KQ01_ARTICOLO", 1984, 3260, 1334);
    firmaVoce(t, "l3", "DESIGN:", 567, 1559, "Field267", "KQ01_DISEGNO", 1984, 3260, 1534);
    firmaVoce(t, "l4", "COLOUR:", 567, 1417, "Field269", "KQ01_COLORE", 1984, 3260, 1734);
    firmaVoce(t, "l5", "DATE:", 567, 1134, "fldDATA", "KQ04_DATA", 1984, 1418, 1934, 200, "dd/mm/yyyy");
    firmaVoce(t, "Field322", "DISPO:", 3402, 1275, "Field321", "KQ01_COD_NUMERO_KQ02", 4110, 1559, 1934);
    firmaVoce(t, "l6", "COMPOSITION:", 567, 1417, "Field364", "KQ01_COMPOSIZ", 1984, 3260, 2134);
    firmaVoce(t, "l7", "DIVISION:", 567, 1417, "Field366", "KQ01_DIVISIONE", 1984, 3260, 2334);
    t.push_back(firmaRiquadro("Shape2", 10772, 1134, 5669, 1134));
    firmaVoce(t, "l8", "CUST.DELIVERY NR.:", 10772, 1984, "Field323", "KQ01_BOLLAN", 12756, 3260, 1134);
    firmaVoce(t, "l9", "ARTICLE DESCR.:", 10772, 1984, "Field330", "KQ01_CLI_ARTIC", 12756, 3260, 1334);
    firmaVoce(t, "l10", "ARTICLE DESIGN:", 10772, 1984, "Field331", "KQ01_DISCLI", 12756, 3260, 1534);
    firmaVoce(t, "l11", "ARTICLE COLOUR:", 10772, 1984, "Field368", "KQ01_COLOCLI", 12756, 3260, 1734);
    firmaVoce(t, "l12", "PEDIDO:", 10772, 1842, "Field328", "KQ01_ORDINE", 12756, 3260, 1934);
    // Top of the caption row. The captions and their rules are both placed from it, so they move
    // together when it changes.
    const Tw c = 2976;
    for (const CampoFirmaPL &k : {
             firmaColonna("l13", 283, 993, "CUST.N.", c), firmaColonna("l14", 1276, 992, "PIECE N", c),
             firmaColonna("l15", 2268, 850, "CHK.MT", c), firmaColonna("l16", 3118, 851, "NET MT", c),
             firmaColonna("Field6", 3969, 566, "<>", c), firmaColonna("l17", 4535, 1134, "GROSS WIDTH", c),
             firmaColonna("l18", 5669, 1134, "USEFUL WDTH", c), firmaColonna("l19", 6803, 851, "SQ/MT GR", c),
             firmaColonna("l20", 7654, 850, "L/MT GR", c), firmaColonna("l21", 8504, 992, "GROSS KG", c),
             firmaColonna("l22", 9496, 709, "LOT", c), firmaColonna("l23", 10205, 2834, "FAULT", c),
             firmaColonna("l24", 13039, 851, "FROM MT", c), firmaColonna("l25", 13890, 850, "TO MT", c),
             firmaColonna("Field15", 14740, 284, "G", c), firmaColonna("l26", 15024, 708, "ALLOW.", c),
             firmaColonna("l27", 15732, 709, "FAULTS", c)})
        t.push_back(k);
    // The caption row has the extra rule at 10205 that parts lot from fault, as the detail lines
    // do. The rules cover the row alone and leave the references above it clear.
    p.testata.regole = {firmaConDifetto(), c, c + 284};

    // A band of height 0 that holds nothing but the line opening a piece; the piece's values print
    // in the detail band, on its first line.
    p.pezza = {0, {firmaRiga("LineaPezza", 283, 0, 16441, 0)}, {}};

    auto &d = p.dettaglio.campi;
    p.dettaglio.altezza = 150;
    // The grade at the left edge of the first column, clear of the frame.
    d.push_back({"fscelta", 283, 0, 284, 142, "KQ02_SCELTA"});
    // Shares the first column with the grade: the number is centred while the grade keeps to the
    // left edge, so short values do not meet.
    d.push_back({"lbldato4", 283, 0, 1134, 142, "KQ02_NUMPEZCLI", nullptr, nullptr, kC});
    d.push_back({"lblproggen", 1276, 0, 992, 142, "KQ02_NUM_PEZZA"});
    d.push_back({"lbldato6", 2268, 0, 850, 142, "KQ02_MT_LORDI", nullptr, nullptr, kR});
    // Net metres have no column, so the value must be written during the run; the format is set
    // here all the same.
    d.push_back({"lbldato7", 3118, 0, 851, 142, nullptr, nullptr, "###,##0.00", kR});
    d.push_back({"lbldato8", 3969, 0, 566, 142, "KQ02_BONIFICO", nullptr, nullptr, kR});
    firmaColonneMisure(d);
    // The flag adds the hidden Italian field and starts the English description visible.
    firmaColonneDifetto(d, true);
    p.dettaglio.regole = {firmaConDifetto(), 0, 150};

    p.commento = firmaCommento();
    p.piedePezza = firmaPiedePezza();

    auto &b = p.piedeBagno.campi;
    p.piedeBagno.altezza = 810;
    // Totals are wider than their column but end on its right-hand rule, so long figures grow
    // leftwards and still line up with the pieces: btot2 is 1559 + 1559 = 3118, the end of the
    // checked metres, and btot5 is 8504 + 992 = 9496, the end of the kilograms. btot2, btot4,
    // btot6 and btot7 start hidden.
    b = {
        firmaRiga("LineaBagno", 283, 0, 16441, 0),
        firmaTitolo("l28", 283, 284, "Lot:"),
        firmaTotale("Field350", 567, 567, 0, kL, true, "KQ02_BAGNO"),
        firmaTotale("btot1", 1276, 992),
        firmaTotale("btot2", 1559, 1559, 0, kR, false),
        firmaTotale("btot3", 2976, 993),
        firmaTotale("btot4", 3543, 992, 0, kR, false),
        firmaTotale("btot5", 8504, 992),
        firmaTotale("btot6", 14740, 992, 0, kR, false),
        firmaTotale("btot7", 15732, 709, 0, kC, false),
    };
    // One box per column for the grade lines, from 200 to 650 in the band. The height of 450 has
    // room for three lines of 142 (426). The labels in tb1 are left-aligned and the figures
    // right-aligned; the explicit Tw conversions are needed because the tuples hold plain
    // integers.
    for (auto [nome, l, w] : {std::tuple{"tb1", 850, 426}, {"tb2", 1276, 992}, {"tb3", 2268, 850},
                              {"tb4", 3118, 851}, {"tb5", 3969, 566}, {"tb6", 8504, 992}})
        b.push_back({nome, Tw(l), 200, Tw(w), 450, nullptr, nullptr, nullptr, std::strcmp(nome, "tb1") == 0 ? kL : kR});
    // Kept out of the loop because it starts at 142 instead of 200 and is hidden in the design.
    b.push_back({"tb7", 14740, 142, 992, 450, nullptr, nullptr, nullptr, kR, false});
    p.piedeBagno.regole = {kFirmaColonne, 0, 810};

    auto &o = p.piedeDispo.campi;
    p.piedeDispo.altezza = 1275;
    // The same boxes as in the lot footer, all visible here, so the work order's totals stand
    // exactly below those of its lots.
    o = {
        firmaRiga("LineaDispo", 283, 0, 16441, 0),
        firmaTitolo("Field337", 283, 851, "TOT."),
        firmaTotale("tot1", 1276, 992),
        firmaTotale("tot2", 1559, 1559),
        firmaTotale("tot3", 2976, 993),
        firmaTotale("tot4", 3543, 992),
        firmaTotale("tot5", 8504, 992),
        firmaTotale("tot6", 14740, 992),
        firmaTotale("tot7", 15732, 709, 0, kC),
    };
    // The barcodes go in after the totals, into the lower part of the band, where no other control
    // is placed.
    for (const CampoFirmaPL &k : firmaCodiciBarre())
        o.push_back(k);
    // The rules end at 275 although the band is 1275 high: the first barcode starts at 283 and
    // spans 5102 to 9780, so longer rules would run through its bars.
    p.piedeDispo.regole = {kFirmaColonne, 0, 275};

    p.note = {285, {firmaTitolo("Field338", 283, 567, "NOTE:"),
                    {"Field339", 850, 0, 15591, 283, "KQ01_NOTEPL"}}, {}};
    p.pageFooter = firmaPiedePagina();

    // Each entry is tied to a caption by control name, so renaming a control means renaming it
    // here too. Captions without an entry, such as TOT., NOTE: and DISPO:, keep the design's text
    // in Italian as well.
    p.italiano = {
        {"l13", {"N.Cli."}}, {"l14", {"Pz.Nr."}}, {"l15", {"MT.Risc."}}, {"l16", {"MT.Netti"}}, {"l17", {"Alt.Tot."}},
        {"l18", {"Alt.Utile"}}, {"l19", {"Gr MTQ"}}, {"l20", {"Gr MTL"}}, {"l21", {"KG"}}, {"l22", {"Lotto"}},
        {"l23", {"Difetto"}}, {"l24", {"Da mt"}}, {"l25", {"Mt"}}, {"l26", {"Bon."}}, {"l27", {"Dif."}},
        {"l1", {"Cliente:"}}, {"l2", {"Articolo:"}}, {"l3", {"Disegno:"}}, {"l4", {"Variante:"}}, {"l5", {"Data:"}},
        {"l6", {"Composizione:"}}, {"l7", {"Divisione:"}}, {"l8", {"DDT Cliente:"}}, {"l9", {"Art. Cli.:"}},
        {"l10", {"Dis.Cli.:"}}, {"l11", {"Colo.Cli.:"}}, {"l12", {"Ordine:"}}, {"l28", {"B:"}},
        {"lblINT4", {"Tot. Bonifico Pezza"}}, {"Field1", {"Mt Netti"}},
    };
    return p;
}

ProfiloFirmaPL firmaMorlo()
{
    // Starts from a fresh copy of the type 27 design, so the edits below do not reach that list,
    // while a change made in firmaFolvetti shows up here too.
    ProfiloFirmaPL p = firmaFolvetti();
    p.caption = QStringLiteral("Tabella Difetti   (actPLMorlo - Logo_PklPers)");
    auto &t = p.testata.campi;
    p.testata.altezza = 3255;
    firmaSostituisci(t, firmaImmagine(567, 5102));
    firmaTogli(t, "lblintesta");
    firmaTogli(t, "Field166");
    firmaSostituisci(t, firmaRiquadro("Shape2", 10772, 709, 5456, 1134));
    // The right-hand block must be removed before it is laid out again: firmaVoce appends without
    // looking for an existing name, so each control would otherwise be in the band twice.
    for (const char *n : {"l8", "Field323", "l9", "Field330", "l10", "Field331", "l11", "Field368", "l12", "Field328"})
        firmaTogli(t, n);
    // The block moves up from 1134 to 709 to make room for the delivery note box below. Its five
    // lines are 212 or 213 apart and end at 1559 + 213 = 1772, inside the box that closes at 1843.
    firmaVoce(t, "l8", "CUST.DELIVERY NR.:", 10772, 1984, "Field323", "KQ01_BOLLAN", 12756, 3260, 709, 213);
    firmaVoce(t, "l9", "ARTICLE DESCR.:", 10772, 1984, "Field330", "KQ01_CLI_ARTIC", 12756, 3260, 921, 213);
    firmaVoce(t, "l10", "ARTICLE DESIGN:", 10772, 1984, "Field331", "KQ01_DISCLI", 12756, 3260, 1134, 213);
    firmaVoce(t, "l11", "ARTICLE COLOUR:", 10772, 1984, "Field368", "KQ01_COLOCLI", 12756, 3260, 1346, 213);
    firmaVoce(t, "l12", "PEDIDO:", 10772, 1842, "Field328", "KQ01_ORDINE", 12756, 3260, 1559, 213);
    t.push_back({"lbltesta19", 10772, 1772, 2622, 425, nullptr, "DDT CONSEGNA (delivery doc.)", nullptr, kL, true, 8,
                 true, kArial});
    t.push_back(firmaRiquadro("Shape14", 10772, 1984, 5456, 567));
    t.push_back({"Field275", 10772, 2268, 2409, 283, "KQ01_BOLLAN", nullptr, nullptr, kL, true, 9, false, kArial});
    t.push_back({"Field327", 13323, 2268, 2409, 283, "KQ01_BOLLAD", nullptr, "mm/dd/yyyy", kL, true, 9, false,
                 kArial});
    // One caption still covers the whole last column, although the lines below split it into grade
    // and defect count.
    firmaSostituisci(t, firmaColonna("l27", 15732, 709, "Chs/Flt", 2976));
    // This firm's caption row is closed on top as well.
    t.push_back(firmaRiga("Line233", 283, 2976, 16441, 2976));

    // Moves the grade from the first column to the last. Its box ends at 15732 + 355 = 16087,
    // exactly where the extra rule is added.
    firmaSostituisci(p.dettaglio.campi, {"fscelta", 15732, 0, 355, 142, "KQ02_SCELTA", nullptr, nullptr, kC});
    // Adds the rule between grade and defect count. The caption row is left out because its
    // caption spans both halves, and the comment band because its text runs across there.
    // Appending keeps the ascending order, since 16087 lies beyond the last boundary.
    for (BandaFirmaPL *b : {&p.dettaglio, &p.piedePezza, &p.piedeBagno, &p.piedeDispo})
        b->regole.x.push_back(16087);
    p.piedePezza.altezza = 315;
    // Must follow the band's height: left at 285, the rules would break off 30 twips above the
    // next band.
    p.piedePezza.regole.a = 315;
    // Moves the count right of the new rule, from 16157 to the frame's edge at 16441. The
    // alignment is not given, so it is left-aligned here instead of centred.
    firmaSostituisci(p.piedePezza.campi, {"lbldato14", 16157, 0, 284, 142, "KQ02_N_DIFETTI"});
    p.piedeBagno.altezza = 780;
    // Reuses the places already in the band, so this has to come after the loop that adds 16087.
    // The rules now begin 71 below the line on top of the band instead of touching it.
    p.piedeBagno.regole = {p.piedeBagno.regole.x, 71, 780};
    firmaSostituisci(p.piedeBagno.campi, firmaTotale("btot7", 15732, 709, 0, kR, false));
    firmaSostituisci(p.piedeDispo.campi, firmaTotale("tot7", 15732, 709));
    // The Italian caption has to change along with the English one replaced above, or an Italian
    // list would still name the defects alone.
    for (SezioniPlVoce &v : p.italiano)
        if (std::strcmp(v.nome, "l27") == 0)
            v.testi[0] = "Sc./Dif.";
    return p;
}

// The heading of the lists of type 29 and of the older list: a left block
// of the work order (labels at 567, values at 2126) and a right block.
void firmaBloccoSinistro(std::vector<CampoFirmaPL> &t, const char *const voci[6][4])
{
    // Each row of voci holds caption name, caption text, value name and column. The rows are read
    // by position: the fifth (index 4) gets the date format and prints at 1134 + 200 * 4 = 1934,
    // and the sixth gets the narrower value. The array arrives as a pointer, so the compiler does
    // not check that there are six rows.
    t.push_back(firmaRiquadro("Shape1", 567, 1134, 4819, 1275));
    for (int i = 0; i < 6; ++i)
        firmaVoce(t, voci[i][0], voci[i][1], 567, 1559, voci[i][2], voci[i][3], 2126, i == 5 ? 3118 : 3260,
                  Tw(1134 + 200 * i), 200, i == 4 ? "dd/mm/yyyy" : nullptr);
}

ProfiloFirmaPL firmaPendraso()
{
    ProfiloFirmaPL p;
    p.caption = QStringLiteral("Packing-List Pendraso");
    p.pageHeader = {420, {}, {}};
    auto &t = p.testata.campi;
    p.testata.altezza = 2790;
    t.push_back(firmaImmagine(425, 5386));
    firmaIntestazioneCliente(t);
    firmaNumeroLista(t);
    // The customer's article, design and colour references stand here under the plain captions;
    // the work order's own come along in the hidden fields further down.
    const char *const sinistra[6][4] = {
        {"lbltesta3", "CLIENTE:", "Field236", "KQ01_coddes"},
        {"lbltesta13", "ARTICOLO:", "Field263", "KQ01_CLI_ARTIC"},
        {"lbltesta14", "DISEGNO:", "Field267", "KQ01_DISCLI"},
        {"lbltesta15", "VARIANTE:", "Field269", "KQ01_COLOCLI"},
        {"lbldata", "DATA:", "fldDATA", "KQ04_DATA"},
        {"Field322", "DISPOSIZION:", "Field321", "KQ01_COD_NUMERO_KQ02"},
    };
    firmaBloccoSinistro(t, sinistra);
    t.push_back(firmaRiquadro("Shape2", 6803, 1134, 5669, 1275));
    // The first row has no column, so the article description is empty until a handler writes it.
    // The tops are 212 or 213 apart and the last line ends at 2197 + 212 = 2409, the bottom of the
    // box.
    const struct {
        const char *cap, *testo, *val, *colonna;
        Tw top;
    } destra[] = {
        {"Field324", "DESC.ART:", "Field330", nullptr, 1134},
        {"Field325", "COMPOSIZIONE:", "Field331", "KQ01_COMPOSIZ", 1346},
        {"Field326", "COLORIS", "Field332", "KQ01_COLORE", 1559},
        {"Field329", "DESTINATAIRE:", "Field328", "KQ01_DIVISIONE", 1772},
        {"Field356", "LIEU DE LIVRAISON:", "Field355", "KQ01_COMMITT", 1984},
        {"Field358", "CLIENT DESTINATAIRE:", "Field357", "KQ01_DESTINA", 2197},
    };
    for (const auto &v : destra)
        firmaVoce(t, v.cap, v.testo, 6803, 2055, v.val, v.colonna, 8858, 3260, v.top, 212);
    // Three hidden fields that bring the work order's own article, design and colour into the
    // heading without printing them.
    t.push_back({"Field351", 6803, 0, 1000, 200, "KQ01_ARTICOLO", nullptr, nullptr, kL, false});
    t.push_back({"Field352", 7803, 0, 1000, 200, "KQ01_DISEGNO", nullptr, nullptr, kL, false});
    t.push_back({"Field353", 8803, 0, 1000, 200, "KQ01_COLORE", nullptr, nullptr, kL, false});
    const Tw c = 2551;
    for (const CampoFirmaPL &k :
         {firmaColonna("Field3", 283, 993, "COMMANDE", c), firmaColonna("Field2", 1276, 992, "PEZZA", c),
          firmaColonna("Field5", 2268, 1134, "METRI LORDI", c), firmaColonna("Field6", 3402, 1133, "METRI NETTI", c),
          firmaColonna("Field8", 4535, 1134, "ALT.TOTALE", c), firmaColonna("Field7", 5669, 1134, "ALT.UTILE", c),
          firmaColonna("Field354", 7512, 992, "KG NET", c), firmaColonna("Field11", 8504, 992, "KG BRUT", c),
          firmaColonna("Field341", 9496, 709, "BAGNO", c), firmaColonna("Field12", 10205, 779, "DIFETTI:", c, kL),
          firmaColonna("Field359", 11339, 212, "P", c), firmaColonna("Field360", 11622, 213, "M", c),
          firmaColonna("Field361", 11976, 213, "G", c), firmaColonna("Field362", 12260, 212, "C", c),
          firmaColonna("Field16", 15024, 708, "BONIF.", c)})
        t.push_back(k);
    const std::vector<Tw> griglia{1276, 2268, 3402, 4535, 5669, 6803, 7654, 8504, 9496, 10205, 15024, 15732};
    p.testata.regole = {griglia, c, c + 284};

    auto &z = p.pezza.campi;
    p.pezza.altezza = 180;
    // The whole piece prints in this band, unlike the defect lists, where it carries just the
    // line. lbldato8 (net metres) and lbldato44 (net kilograms) have no column and are filled
    // during the run. The allowance is bound twice: hidden in lbldato6 and printed in lbldato15.
    z = {
        firmaRiga("LineaPezza", 285, 0, 16440, 0),
        {"lbldato4", 283, 0, 1134, 142, "KQ01_ORDINE", nullptr, nullptr, kC},
        {"lblproggen", 1276, 0, 992, 142, "KQ02_NUM_PEZZA"},
        {"lbldato6", 2268, 0, 283, 142, "KQ02_BONIFICO", nullptr, nullptr, kR, false},
        {"lbldato7", 2551, 0, 851, 142, "KQ02_MT_LORDI", nullptr, "#,##0.00", kR},
        {"lbldato8", 3402, 0, 1133, 142, nullptr, nullptr, nullptr, kR},
        {"lbldato20", 4535, 0, 1134, 142, "KQ02_alttotril", nullptr, nullptr, kR},
        {"lbldato22", 5669, 0, 1134, 142, "KQ02_ALTEZZA_P", nullptr, nullptr, kR},
        {"lbldato44", 7512, 0, 992, 142, nullptr, nullptr, "#,##0.0", kR},
        {"lbldato27", 8504, 0, 992, 142, "KQ02_PESO_NETTO", nullptr, "#,##0.0", kR},
        {"Field340", 9496, 0, 709, 142, "KQ02_BAGNO", nullptr, nullptr, kR},
        {"lbldato10", 11339, 0, 283, 142, "KQ02_NUMDIFP", nullptr, nullptr, kC},
        {"lbldato11", 11622, 0, 284, 142, "KQ02_NUMDIFM", nullptr, nullptr, kC},
        {"lbldato12", 11906, 0, 283, 142, "KQ02_NUMDIFG", nullptr, nullptr, kC},
        {"lbldato13", 12189, 0, 283, 142, "KQ02_NUMDIFS", nullptr, nullptr, kC},
        {"lbldato15", 15024, 0, 708, 142, "KQ02_BONIFICO", nullptr, "#,##0.00", kR},
    };
    p.pezza.regole = {griglia, 0, 180};

    // No defect lines, comment or piece footer on this list: the three bands stay empty with
    // height 0 and take no room between the pieces.
    p.dettaglio = {0, {}, {}};
    p.commento = {0, {}, {}};
    p.piedePezza = {0, {}, {}};

    // The footers drop the rules at 10205 and 15024, which enclose the defect counts of the
    // pieces: these footers do not total them, so ten of the twelve rules remain.
    std::vector<Tw> piedi;
    for (Tw x : griglia)
        if (x != 10205 && x != 15024)
            piedi.push_back(x);
    p.piedeBagno = {420,
                    {firmaRiga("LineaBagno", 283, 0, 16441, 0), firmaTitolo("Field342", 283, 284, "Lot:"),
                     firmaTotale("Field350", 709, 567, 0, kL, true, "KQ02_BAGNO"), firmaTotale("btot1", 1276, 992),
                     firmaTotale("btot3", 2409, 993), firmaTotale("btot44", 7512, 992),
                     firmaTotale("btot5", 8504, 992), firmaTotale("btot6", 14740, 992)},
                    {piedi, 0, 200}};
    // As in the lot footer, each total ends on its column's right-hand rule: tot3 at 2409 + 993 =
    // 3402 below the gross metres and tot4 at 3543 + 992 = 4535 below the net ones. The rules stop
    // at 275, above the barcodes.
    p.piedeDispo = {1275,
                    {firmaRiga("LineaDispo", 283, 0, 16441, 0), firmaTitolo("Field337", 283, 851, "TOT."),
                     firmaTotale("tot1", 1276, 992), firmaTotale("tot3", 2409, 993), firmaTotale("tot4", 3543, 992),
                     firmaTotale("tot44", 7512, 992), firmaTotale("tot5", 8504, 992),
                     firmaTotale("tot6", 14740, 992)},
                    {piedi, 0, 275}};
    for (const CampoFirmaPL &k : firmaCodiciBarre())
        p.piedeDispo.campi.push_back(k);
    p.note = {285, {firmaTitolo("Field338", 283, 567, "NOTE:"), {"Field339", 850, 0, 15591, 283, "KQ01_NOTE"}}, {}};
    p.pageFooter = firmaPiedePagina();
    return p;
}

ProfiloFirmaPL firmaFolvettiOld()
{
    ProfiloFirmaPL p;
    p.caption = QStringLiteral("Packing-List FLO");
    p.pageHeader = {420, {}, {}};
    auto &t = p.testata.campi;
    p.testata.altezza = 2805;
    t.push_back(firmaImmagine(425, 5386));
    firmaIntestazioneCliente(t);
    t.push_back({"Lingua1", 6803, 283, 1134, 200, "KQ12_LINGUA", nullptr, nullptr, kL, false});
    // Printed here, in 10 point, while the list of type 27 carries the same field hidden.
    t.push_back({"Field166", 10134, 354, 992, 426, "KQ01_cliente", nullptr, nullptr, kL, true, 10, false, kArial});
    firmaNumeroLista(t);
    const char *const sinistra[6][4] = {
        {"lbltesta3", "CUSTOMER:", "Field236", "KQ01_coddes"},
        {"lbltesta13", "ARTICLE:", "Field263", "KQ01_ARTICOLO"},
        {"lbltesta14", "DESIGN:", "Field267", "KQ01_DISEGNO"},
        {"lbltesta15", "COLOUR:", "Field269", "KQ01_COLORE"},
        {"lbldata", "DATE:", "fldDATA", "KQ04_DATA"},
        {"Field322", "DISPOSIZION:", "Field321", "KQ01_COD_NUMERO_KQ02"},
    };
    firmaBloccoSinistro(t, sinistra);
    t.push_back(firmaRiquadro("Shape2", 6803, 1134, 5669, 1275));
    // The width is part of each row because the last value is narrower (1559) than the others.
    const struct {
        const char *cap, *testo, *val, *colonna;
        Tw top, larghezza;
    } destra[] = {
        {"Field327", "CUST.DELIVERY NR.:", "Field323", "KQ01_BOLLAN", 1134, 3260},
        {"Field324", "ARTICLE DESCR.:", "Field330", "KQ01_CLI_ARTIC", 1334, 3260},
        {"Field325", "COMPOSITION:", "Field331", "KQ01_COMPOSIZ", 1534, 3260},
        {"Field326", "GROSS WIDTH:", "Field332", "KQ01_ALTEZZA", 1734, 3260},
        {"Field329", "WEIGHT L/MT:", "Field328", "KQ01_PESOMTL", 1934, 3260},
        {"Field334", "SUPPLIER DECL.MT:", "Field333", "KQ01_MT_CARICO", 2126, 1559},
    };
    for (const auto &v : destra)
        firmaVoce(t, v.cap, v.testo, 6803, 1984, v.val, v.colonna, 8787, v.larghezza, v.top);
    const Tw c = 2551;
    for (const CampoFirmaPL &k :
         {firmaColonna("Field3", 283, 993, "CUST.N.", c), firmaColonna("Field2", 1276, 992, "PIECE N", c),
          firmaColonna("Field4", 2268, 850, "CUST.MT", c), firmaColonna("Field5", 3118, 851, "CHK.MT", c),
          firmaColonna("Field6", 3969, 566, "<>", c), firmaColonna("Field8", 4535, 1134, "GROSS WIDTH", c),
          firmaColonna("Field7", 5669, 1134, "USEFUL WDTH", c), firmaColonna("Field9", 6803, 851, "SQ/MT GR", c),
          firmaColonna("Field10", 7654, 850, "L/MT GR", c), firmaColonna("Field11", 8504, 992, "GROSS KG", c),
          firmaColonna("Field341", 9496, 709, "LOT", c), firmaColonna("Field12", 10205, 2834, "FAULT", c),
          firmaColonna("Field13", 13039, 851, "FROM MT", c), firmaColonna("Field14", 13890, 850, "TO MT", c),
          firmaColonna("Field15", 14740, 284, "G", c), firmaColonna("Field16", 15024, 708, "ALLOW.", c),
          firmaColonna("Field18", 15732, 709, "FAULTS", c)})
        t.push_back(k);
    p.testata.regole = {firmaConDifetto(), c, c + 284};

    p.pezza = {0, {firmaRiga("LineaPezza", 283, 0, 16441, 0)}, {}};
    auto &d = p.dettaglio.campi;
    p.dettaglio.altezza = 150;
    d.push_back({"lbldato4", 283, 0, 1134, 142, "KQ02_NUMPEZCLI", nullptr, nullptr, kC});
    d.push_back({"lblproggen", 1276, 0, 992, 142, "KQ02_NUM_PEZZA"});
    // The first two metre columns hold declared and checked metres. The third, captioned <>, has
    // no column and must be written during the run.
    d.push_back({"lbldato6", 2268, 0, 850, 142, "KQ02_MT_DICHIAR", nullptr, nullptr, kR});
    d.push_back({"lbldato7", 3118, 0, 851, 142, "KQ02_MT_LORDI", nullptr, "#,##0.00", kR});
    d.push_back({"lbldato8", 3969, 0, 566, 142, nullptr, nullptr, nullptr, kR});
    firmaColonneMisure(d);
    // Without the flag the Italian description is the one showing in the design and the English
    // one starts hidden, with no third field.
    firmaColonneDifetto(d, false);
    p.dettaglio.regole = {firmaConDifetto(), 0, 150};

    p.commento = firmaCommento();
    p.piedePezza = firmaPiedePezza();
    // Just high enough for one line of totals, since this list has no grade lines; the rules cover
    // the full 210.
    p.piedeBagno = {210,
                    {firmaRiga("LineaBagno", 283, 0, 16441, 0), firmaTitolo("Field342", 283, 284, "Lot:"),
                     firmaTotale("Field350", 709, 567, 0, kL, true, "KQ02_BAGNO"), firmaTotale("btot1", 1276, 992),
                     firmaTotale("btot3", 2976, 993), firmaTotale("btot5", 8504, 992)},
                    {kFirmaColonne, 0, 210}};
    // tot2 is bound to the work order's loaded metres instead of being summed from the pieces, so
    // it carries its column and format here.
    p.piedeDispo = {1275,
                    {firmaRiga("LineaDispo", 283, 0, 16441, 0), firmaTitolo("Field337", 283, 851, "TOT."),
                     firmaTotale("tot1", 1276, 992), firmaTotale("tot2", 1559, 1559, 0, kR, true, "KQ01_MT_CARICO",
                                                                 "###,##0.00"),
                     firmaTotale("tot3", 2976, 993), firmaTotale("tot4", 3543, 992), firmaTotale("tot5", 8504, 992),
                     firmaTotale("tot6", 14740, 992), firmaTotale("tot7", 15732, 709, 0, kC)},
                    {kFirmaColonne, 0, 275}};
    // firmaTotale makes everything bold, so the weight is taken off again afterwards; the label
    // TOT. is skipped and stays bold. The comparison goes through string_view to compare
    // characters, not addresses.
    for (CampoFirmaPL &k : p.piedeDispo.campi)
        if (k.nome != std::string_view("Field337"))
            k.grassetto = false; // this footer's totals are plain
    for (const CampoFirmaPL &k : firmaCodiciBarre())
        p.piedeDispo.campi.push_back(k);
    p.note = {285, {firmaTitolo("Field338", 283, 567, "NOTE:"), {"Field339", 850, 0, 15591, 283, "KQ01_NOTE"}}, {}};
    p.pageFooter = firmaPiedePagina();
    return p;
}

} // namespace

// Built at the first call and kept until the program ends, as the other three profiles are.
// ActPLFirma stores a reference to its profile, so it must outlive each list. The design copies
// kFirmaColonne, which is filled at program start, so it should not be asked for from the
// initialiser of a static object in another source file.
const ProfiloFirmaPL &profiloFolvettiPL()
{
    static const ProfiloFirmaPL p = firmaFolvetti();
    return p;
}

// Has its own complete copy of the type 27 design, so the two profiles share no data and can be
// built in either order.
const ProfiloFirmaPL &profiloMorloPL()
{
    static const ProfiloFirmaPL p = firmaMorlo();
    return p;
}

const ProfiloFirmaPL &profiloPendrasoPL()
{
    static const ProfiloFirmaPL p = firmaPendraso();
    return p;
}

const ProfiloFirmaPL &profiloFolvettiOldPL()
{
    static const ProfiloFirmaPL p = firmaFolvettiOld();
    return p;
}

} // namespace tz::reports::packinglist
