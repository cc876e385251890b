#pragma once
// The bands of the full packing-list layouts, built once and reused by each
// layout of the family: the work-order heading (logo, title, list number,
// date and page, the customer, article, customer-article and supplier
// boxes, the hidden switch fields), the column headings of the piece table,
// the piece row, and the dye-lot, work-order and list footers, with their
// captions in the five languages and in metres or yards.
//
// A builder adds its controls, with the names and places the runner and the
// handlers reach them by, to a section the layout made; the caption writers
// set the texts of those controls for a language code (0 Italian, 1
// English, 2 French, 3 German, 4 Spanish).
#include "layoutpl.h"

#include "platform/report/report.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace tz::reports::packinglist {

// The language code the hidden field `lingua` holds: "1" to "4", anything
// else Italian (0).
int codiceLinguaPL(const QString &testoLingua);

// ---- the piece table as data ------------------------------------------------
// One cell of the piece table in one band: its control's name and box, the
// column it is bound to, its design caption, format, alignment, whether it
// shows, and the engine's total over its group (none, sum, count, average).
// corpo is the font size; 0 keeps the control's defaults (a hidden helper
// field that only the handlers read); grassetto and carattere (the face,
// nullptr: the layout's default) are the rest of the font.
struct CellaPL {
    const char *nome;
    rpt::Tw sinistra, alto, larghezza, altezza;
    const char *colonna = nullptr;
    const char *testo = nullptr;
    const char *formato = nullptr;
    rpt::Align allinea = rpt::Align::Right;
    bool visibile = true;
    rpt::Summary somma = rpt::Summary::None;
    double corpo = 6;
    bool grassetto = false;
    const char *carattere = nullptr;
};

// The grid the bands draw: the column boundaries from the table's left edge
// to its right edge (the headings, the rows and the three footers draw
// their column rules on these places, so the grid runs straight down the
// page whatever the runner hides); the rules under a group heading spanning
// sub-columns; for each sub-column boundary the height its rule starts
// from under its group's heading; the boundaries the footers' captions
// span (no rule there).
struct GrigliaPL {
    struct Gruppo {
        const char *nome;
        rpt::Tw sinistra, destra, y;
    };
    std::vector<rpt::Tw> bordi;
    std::vector<Gruppo> gruppi;
    std::vector<std::pair<rpt::Tw, rpt::Tw>> sottoColonne;
    std::vector<rpt::Tw> saltaPiedi;
};

// A caption in the five languages: Italian, English, French, German,
// Spanish; nullptr: that language writes nothing (the design's or the
// earlier text stands).
struct SezioniPlVoce {
    const char *nome;
    const char *testi[5];
};
// Writes each caption's text for the language code ("1" to "4", anything
// else Italian; Italian only with ancheItaliano) on the control of its
// name; a caption without a text there, or a control the layout lacks, is
// passed over.
void scriviVociPL(rpt::Report &r, std::span<const SezioniPlVoce> voci, int lingua, bool ancheItaliano = true);

// A layout's captions by language: the heading boxes and the title, the
// column headings that do not depend on the unit, and those in metres and
// in yards.
struct CaptionLayoutPL {
    std::span<const SezioniPlVoce> testata, colonne, colonneMetri, colonneYarde;
    // Written before colonne: the family's common headings for the lists
    // that print them (colonneComuniPL), none for the others.
    std::span<const SezioniPlVoce> colonneComuni = {};
};
// The column headings the standard, the commercial and the JY lists print
// alike (piece number, shade, grade, defects, allowances, widths, stability,
// weight), in the five languages.
std::span<const SezioniPlVoce> colonneComuniPL();
// The standard list's.
const CaptionLayoutPL &captionDorvaPL();

// A layout's columns at every level: the headings, the piece row and the
// totals of the dye lot, the work order and the list, each in the order
// its band draws them, and the grid they sit in. A layout of the family
// starts from the standard table and changes the cells it places
// differently; its captions by language come with it (none: the standard
// list's).
struct TabellaColonnePL {
    std::vector<CellaPL> intestazioni, riga, piedeBagno, piedeDispo, piedeLista;
    GrigliaPL griglia;
    const CaptionLayoutPL *caption = nullptr;
    // The heading carries the "Varnelli" switch lblGRAVL (lot code in the
    // customer-piece column); a layout without it never prints lot codes.
    bool lottoVarnelli = true;
    // The heading's delivery-note date (Field327) and the list footer's note
    // (txtnote), which some layouts of the family do not print.
    bool dataBolla = true;
    bool noteLista = true;
    // How far into the list footer its totals row lies, in twips; moved
    // with spostaRigaListaPL.
    rpt::Tw altoRigaLista = 100;
    // Where the footers' captions and grade captions start, in twips: the
    // table's left edge.
    rpt::Tw sinistraDidascalie = 383;
};
const TabellaColonnePL &tabellaColonneDorvaPL();
void aggiungiCellePL(rpt::Section &s, const std::vector<CellaPL> &celle);
// Editing a layout's copy of a table: a cell replaced by name (added when
// the table lacks it), taken out, or laid out hidden so the shared handlers
// still reach it by name.
void sostituisciCellaPL(std::vector<CellaPL> &celle, const CellaPL &nuova);
void togliCellaPL(std::vector<CellaPL> &celle, const char *nome);
void nascondiCellaPL(std::vector<CellaPL> &celle, const char *nome);
// The list's totals row standing out from the work orders' rows above it:
// a size larger, the gross metres in bold, the cells named centred.
void rigaTotaliListaPL(std::vector<CellaPL> &celle, std::initializer_list<const char *> centrate);
// Cells of a band moved across onto a layout's own grid, by name.
struct PostoPL {
    const char *nome;
    rpt::Tw sinistra, larghezza;
};
void spostaCellePL(std::vector<CellaPL> &celle, std::initializer_list<PostoPL> posti);
// The list footer's totals row, caption and rules included, moved to lie
// alto twips into its band.
void spostaRigaListaPL(TabellaColonnePL &t, rpt::Tw alto);

// ---- builders -------------------------------------------------------------
// Each adds the band's own items around the cells of the table it is given.
void aggiungiTestataDispoPL(rpt::Section &s);
// The same for a layout's own table: without the "Varnelli" switch when
// lottoVarnelli is false, and without the delivery-note date when the
// layout prints none (dataBolla false) or names a heading cell Field327.
void aggiungiTestataDispoPL(rpt::Section &s, const TabellaColonnePL &t);
// Whether the heading of that table carries the delivery-note date.
bool dataBollaInTestataPL(const TabellaColonnePL &t);
void aggiungiIntestazioniColonnePL(rpt::Section &s, const TabellaColonnePL &t);
void aggiungiRigaPezzaPL(rpt::Section &detail, const TabellaColonnePL &t);
void aggiungiPiedeBagnoPL(rpt::Section &s, const TabellaColonnePL &t);
void aggiungiPiedeDispoPL(rpt::Section &s, const TabellaColonnePL &t);
void aggiungiPiedeListaPL(rpt::Section &s, const TabellaColonnePL &t);

// ---- captions -------------------------------------------------------------
// The names of the captions of the heading boxes and the title.
QStringList nomiCaptionTestataPL();
// The captions of the heading boxes and the title (a layout's own table,
// or the standard list's).
void scriviCaptionTestataPL(rpt::Report &r, int lingua, const CaptionLayoutPL &caption = captionDorvaPL());
// Which points modes hide the four counts by size: their sub-headings
// lblINT16 to lblINT19 and the rows' lbldato10 to lbldato13. The standard
// list hides them for points per metre and per square metre alike; the
// per-order list only per square metre, printing the counts of a points
// list per metre under "1" to "4". The commercial list heads its columns
// for points per metre only: per square metre its headings, and its
// totals by size, print as without points, and only its rows leave the
// counts out.
enum class ConteggiInPuntiPL { NascostiInPunti, NascostiSoloPuntiQ, PuntiQSoloNelleRighe };
// The column headings for the language and unit, with the points and
// Varnelli variants (points: the caption of lblpt "PUNTI" or "PUNTIQ").
void scriviIntestazioniColonnePL(rpt::Report &r, int lingua, bool yarde, const QString &punti, bool varnelli,
                                 const CaptionLayoutPL &caption = captionDorvaPL(),
                                 ConteggiInPuntiPL conteggi = ConteggiInPuntiPL::NascostiInPunti);
// Hides the dye-lot, work-order and list totals of every hidden heading;
// never shows anything.
void nascondiTotaliColonneNascostePL(rpt::Report &r);

// Captions of the grade lines of the dye-lot footer (standard grades) and
// of its block, joined with CR.
QString captionPiedeBagnoPL(int lingua);
QString etichetteScelteBagnoPL(int lingua, const NotazioneNormaPL &n);
// The same for the work-order footer (the scrap label included where the
// language has one).
QString captionPiedeDispoPL(int lingua);
QString etichetteScelteDispoPL(int lingua, const NotazioneNormaPL &n);
// The captions of a block of custom grades in a language: its grade prefix
// followed by each grade listed ("T.Sh.q5"), joined with CR.
QString etichetteScelteElencatePL(int lingua, const std::vector<int> &scelte);

// The work-order footer's grade block (txttotqti, txttotqt, txttotqtn) of
// the full lists: a block of more lines than its boxes hold (custom grades)
// grows, 177 twips a line as the dye-lot footer's block, and pushes what
// stands below it (the received metres, the totals row) down by as much,
// so that no total prints over another. Every work order's footer starts
// again from the design (as the runner's settings left it), so a short
// block after a long one is laid out as designed.
class BloccoScelteDispoPL {
public:
    // Before the footer's texts are written: the design given back (taken
    // at the first footer).
    void ripristina(rpt::Section &piede);
    // After: the block grown to the lines its shown boxes hold. A layout
    // whose received metres stand inside the block's boxes, under its lines,
    // names the top of that row (sotto): what stands there or lower moves.
    static void allunga(rpt::Section &piede, std::optional<rpt::Tw> sotto = std::nullopt);

private:
    std::vector<std::pair<rpt::Control *, rpt::TwRect>> m_disegno;
    rpt::Tw m_altezza = 0;
};

// ---- row values -----------------------------------------------------------
// What the barcode of a list without a number (none, or the "0" of a list
// not yet numbered definitively) holds: the seven zeros that some layouts
// print, or no code where a code of zeros would name another list.
enum class SenzaNumeroPL { SetteZeri, NessunCodice };
// The text of the list's barcode: "*", the last two characters of the
// trimmed year, the trimmed number padded with zeros to seven characters
// (its last seven), "*"; without a number as senzaNumero says, and no code
// for a year that is not one (missing, or not digits).
QString testoCodiceBarrePL(const QString &anno, const QString &numero, SenzaNumeroPL senzaNumero);
// The same with the year of the list's date; empty without a date.
QString testoCodiceBarrePL(const QDate &data, const QString &numero, SenzaNumeroPL senzaNumero);
// The list footer's barcode pair ("bcode1", "bcode2" in "GroupFooter1") of
// list `numero` dated `data` as stored: printed where the settings ask for
// it (`richiesto`, BCBolla "s") and the list has a code (a date, a number
// that is not "0") that Code 39 carries as written; the footer 1765 twips
// high with it, 765 without. A code asked for that it does not carry is
// said through the prompt service as `controllo` says, and the list prints
// without it.
void codiceBarreListaPL(rpt::Report &r, ControlloCodiceBarrePL &controllo, const QDate &data, const QString &numero,
                        bool richiesto);
// The piece identifier: the global number when IdPezza is "generale", else
// the work order's progressive (its leading digits after the year, with its
// letter suffix) "-" the piece progressive; the global number padded to nine
// digits when the customer's numbering flag is "C" and the piece has one
// (with IdPezza "generale" also when it has none: nine zeros).
QString idPezzaPL(const QString &dispo, const QString &progressivo, const QString &globale,
                  const QString &impostazioneIdPezza, const QString &numerazioneCliente);
// The Varnelli lot code: day of the work-order date, month letter, last
// digit of the year, measure 1 and dye lot to two digits ("05C30712").
QString lottoVarnelliPL(const QString &dataDispo, const QString &misura1, const QString &bagno);

} // namespace tz::reports::packinglist
