/*
 * Builds and fills a packing list that prints one row per piece with its defects below it, then
 * totals per colour and for the whole list. The constructor lays out the sections and attaches the
 * handlers; the reference block's handler settles language and unit into two hidden cells that the
 * later handlers read through yarde() and inglese(). Piece rows add their metres and kilograms to
 * running sums that the colour footer prints and clears. The list footer ignores those sums and
 * asks the services for figures by list number. Amounts stay in metres and kilograms until they
 * are written to a cell, and a missing figure is carried as an empty optional, so that it prints
 * as an empty cell.
 */
#include "actplk7d.h"

#include "sezionipl.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/report/format.h"

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

using A = Align;
constexpr Summary kK7S = Summary::None;

// Builds a visible cell with no data column. A null text makes an empty slot that a handler or the
// constructor fills later through setText. The braces fill CellaPL by position, so the order of
// the values here has to follow its fields.
CellaPL testoK7(const char *nome, Tw l, Tw t, Tw w, Tw h, const char *testo, double corpo = 8.5, bool grassetto = false,
                A a = A::Left)
{
    return {nome, l, t, w, h, nullptr, testo, nullptr, a, true, kK7S, corpo, grassetto};
}

// Builds a visible cell bound to a data column, with an optional number format. The handlers read
// these cells back as text, so the names given here are also the keys they use.
CellaPL campoK7(const char *nome, Tw l, Tw t, Tw w, Tw h, const char *colonna, const char *formato = nullptr,
                A a = A::Left, double corpo = 8.5)
{
    return {nome, l, t, w, h, colonna, nullptr, formato, a, true, kK7S, corpo};
}

// Builds an invisible cell, which carries a value for the handlers and not for the page. With a
// null column it starts empty and serves as a place to keep a result worked out during the run.
CellaPL nascostoK7(const char *nome, Tw l, Tw t, const char *colonna)
{
    return {nome, l, t, 567, 142, colonna, nullptr, nullptr, A::Left, false, kK7S, 8.5};
}

// Column headings: name, stored and English text, place.
struct IntestazioneK7 {
    // `testo` is what the constructor puts in the cell. A null `inglese` means that English has no
    // caption of its own and the stored one stays.
    const char *nome, *testo, *inglese;
    Tw l, t, w, h;
};
// Used twice: the constructor creates the heading cells from it, and riferimentiFormat walks it
// again to set their captions, so a heading added here gets both. Each cell ends at 2409 (2126 +
// 283, or 1984 + 425), just inside the 2415 of its section, which puts the headings directly above
// the first piece.
const IntestazioneK7 kIntestazioniK7[] = {
    {"Field138", "Cli", "Cust.", 283, 2126, 426, 283},
    {"Field54", "Pezza", "Piece", 709, 2126, 567, 283},
    {"Field195", "Pz.Cli", nullptr, 1276, 2126, 567, 283},
    {"Field12", "Articolo", "Article", 1843, 2126, 850, 283},
    {"Field132", "Disegno", "Design", 2835, 2126, 850, 283},
    {"Field14", "Colore", "Colour", 3685, 2126, 567, 283},
    {"Field134", "Metri", nullptr, 4394, 2126, 567, 283},
    {"Field148", "Bonifico", "Allow.", 5102, 2126, 709, 283},
    {"Field152", "Netti", "Net", 5953, 2126, 567, 283},
    {"Field193", "Dic.", nullptr, 6520, 2126, 567, 283},
    {"Field86", "Peso Mt/l", "Pd/YL", 7087, 1984, 567, 425},
    {"Field87", "Peso Mt/q", "Pd/Yq", 7654, 1984, 566, 425},
    {"Field136", "Peso", "Weig.", 8362, 2126, 567, 283},
    {"Field82", "Alt. lorda", "Wid.Dec.", 9071, 1984, 425, 425},
    {"Field83", "Alt. utile", "Wid.Rel.", 9496, 1984, 425, 425},
    {"Field130", "Pan.", nullptr, 9921, 2126, 567, 283},
    {"Field154", "Bagno", "Shade", 10488, 2126, 567, 283},
    {"Field190", "Sc.", nullptr, 11055, 2126, 425, 283},
};

// The list totals' captions that English changes.
struct CaptionTotaleK7 {
    // Both texts must be given. Unlike the headings, these captions have no fallback for a null
    // `inglese`: QString::fromLatin1 would turn it into an empty string and blank the caption.
    const char *nome, *testo, *inglese;
};
// The names must match caption cells of the list footer. The `testo` values repeat the ones given
// there, because piedeListaBeforePrint writes them back whenever the language is not English;
// change them in both places.
const CaptionTotaleK7 kCaptionTotaliK7[] = {
    {"Field91", "Tot. Metri:", "Tot.Yard:"},
    {"txttotm4", "Tot. Bon:", "Tot.Allow:"},
    {"txttotm5", "Tot. Netto:", "Tot.Net.:"},
};

// Brings an amount into the text form in which cells and unit converters exchange figures. It
// shares its name with the cell builder above and is told apart by its single argument.
QString testoK7(Amount v)
{
    return NullInTesto(DbValue(v));
}

QString yardeK7(const QString &testo)
{
    return MetriInYarde(DbValue(testo));
}

QString libbreK7(const QString &testo)
{
    return KgInLibbre(DbValue(testo));
}

// A total weight in the list's unit; none when no piece was weighed, in
// pounds as in kilograms.
QString pesoK7(const std::optional<Amount> &v, bool yarde)
{
    if (!v)
        return {};
    return yarde ? libbreK7(testoK7(*v)) : testoK7(*v);
}

// A total length in the list's unit; none when it is not known, in yards
// as in metres (0 yards would read as measured).
QString lunghezzaK7(const std::optional<Amount> &v, bool yarde)
{
    if (!v)
        return {};
    return yarde ? yardeK7(testoK7(*v)) : testoK7(*v);
}

} // namespace

// Sections are added in print order: the group headers from the outermost inwards, the detail,
// then the footers in reverse, so that each footer closes its own header. A new group needs its
// header and its footer at mirrored places, even when both are empty. The handlers capture `this`,
// so the report must stay at the same address once built.
ActPLk7d::ActPLk7d()
{
    caption = QStringLiteral("Packing-List K7");
    page.leftMargin = 52;
    page.printWidth = 11520;
    page.topMargin = 400;
    page.bottomMargin = 400;

    addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 570);

    Section &titolo = addGroupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("KQ02_NUM_PACKL_KQ04"), 2430);
    aggiungiCellePL(titolo, {
                                campoK7("Field143", 2976, 1134, 2693, 283, "KQ01_INTESTA", nullptr, A::Left, 12),
                                testoK7("Field5", 4110, 1843, 2693, 283, "P A C K I N G - L  I S T", 10),
                                testoK7("Field167", 8787, 1843, 851, 283, "Numero:"),
                                campoK7("Field45", 9780, 1843, 992, 283, "KQ04_NUMERO"),
                                testoK7("Field168", 8787, 2126, 993, 283, "del:"),
                                campoK7("Field306", 9780, 2126, 1417, 283, "KQ04_DATA"),
                            });

    Section &rif = addGroupHeader(QStringLiteral("GroupHeader3"), QStringLiteral("KQ02_NUM_PACKL_KQ04"), 2415);
    // Regrouped by work order (the runner's "K7 per dispo"), a work order's
    // pieces with and without the blank an importer leaves after its code
    // are one block: the rows come by the work order they join.
    rif.groupKeyAsCode = true;
    // The hidden cells at the end work in pairs. lblYard1 and lblLingua1 receive the customer's
    // settings from the data, while lblyard and lbllingua have no column and hold the values that
    // riferimentiFormat settles on. fldPL keeps the list number for the services called in the
    // list footer.
    std::vector<CellaPL> riferimenti = {
        testoK7("Field171", 283, 567, 1134, 283, "Destinatario:"),
        campoK7("Field169", 1417, 567, 2268, 283, "KQ01_CODDES"),
        campoK7("Field172", 1417, 850, 2268, 284, "KQ01_INDIRDEST"),
        campoK7("Field173", 1417, 1134, 2268, 283, "KQ01_INDIRDEST2"),
        testoK7("Field312", 283, 1559, 1134, 284, "Divis. \\cliente:"),
        campoK7("Field311", 1417, 1559, 3118, 567, "KQ01_DIVISIONE"),
        testoK7("Field177", 4535, 850, 993, 284, "Ns.Dispo:"),
        campoK7("Field176", 5528, 850, 1842, 284, "KQ01_COD_NUMERO_KQ02"),
        testoK7("Field181", 4535, 1134, 993, 283, "Vs.Articolo:"),
        campoK7("Field180", 5528, 1134, 1842, 283, "KQ01_CLI_ARTIC"),
        testoK7("Field308", 4535, 1417, 1134, 284, "Stamperia:"),
        campoK7("Field307", 5528, 1417, 1842, 284, "KQ01_COMMITT"),
        testoK7("Field175", 8646, 567, 708, 283, "Ordine:"),
        campoK7("Field174", 9354, 567, 1843, 283, "KQ01_ORDINE"),
        testoK7("Field179", 8362, 850, 992, 284, "Vs.Dispo:"),
        campoK7("Field178", 9354, 850, 1843, 284, "KQ01_DISPOCLI"),
        testoK7("Field183", 8362, 1134, 992, 283, "Vs.Colore:"),
        campoK7("Field182", 9354, 1134, 1843, 283, "KQ01_COLOCLI"),
        testoK7("Field310", 8362, 1417, 992, 284, "Rif.Dispo:"),
        campoK7("Field309", 9354, 1417, 1843, 284, "KQ01_RD1"),
        nascostoK7("lblYard1", 283, 0, "KQ12_Yard"),
        nascostoK7("fldPL", 850, 0, "KQ02_NUM_PACKL_KQ04"),
        nascostoK7("lblyard", 1417, 0, nullptr),
        nascostoK7("lblLingua1", 283, 142, "KQ12_lingua"),
        nascostoK7("lbllingua", 850, 142, nullptr),
    };
    for (const IntestazioneK7 &i : kIntestazioniK7)
        riferimenti.push_back(testoK7(i.nome, i.l, i.t, i.w, i.h, i.testo, 8.5, true, A::Center));
    aggiungiCellePL(rif, riferimenti);
    rif.onFormat = [this] { riferimentiFormat(); };

    addGroupHeader(QStringLiteral("GrpDispoHeader"), QStringLiteral("KQ01_ARTICOLO"), 15);
    // The colour is compared as a code too. Were two spellings of one code to open two groups, the
    // colour footer would run between them and split the totals.
    addGroupHeader(QStringLiteral("grpcoloreHeader"), QStringLiteral("KQ01_COLORE"), 0).groupKeyAsCode = true;
    addGroupHeader(QStringLiteral("grpBagnoHeader"), QStringLiteral("KQ02_BAGNO"), 0);
    // The piece: its work order and its progressive. The global number may
    // be empty and is not unique, so it cannot tell two pieces apart; the
    // work order is a group of its own, empty, around the piece, so that
    // the same progressive of two work orders never shares a line.
    // Pieces stored without a progressive share the empty one: their global
    // numbers still tell them apart, so each prints its own line.
    addGroupHeader(QStringLiteral("grpPezzaDispoHeader"), QStringLiteral("KQ02_COD_NUMERO_KQ01"), 0);
    Section &pezza = addGroupHeader(QStringLiteral("GroupHeader2"), QStringLiteral("KQ02_COD_PROG"), 330);
    pezza.groupKeyAlso = {QStringLiteral("KQ02_NUM_PEZZA")};
    aggiungiCellePL(pezza, {
                               campoK7("Field1", 283, 0, 426, 283, "KQ01_CLIENTE"),
                               campoK7("Field53", 709, 0, 425, 283, "KQ02_COD_PROG"),
                               campoK7("Field194", 1276, 0, 567, 283, "KQ02_NUMPEZCLI"),
                               campoK7("Field16", 1843, 0, 992, 283, "KQ01_ARTICOLO"),
                               campoK7("Field131", 2835, 0, 850, 283, "KQ01_DISEGNO"),
                               campoK7("Field18", 3685, 0, 567, 283, "KQ01_COLORE"),
                               campoK7("Field151", 4252, 0, 567, 283, "KQ02_MT_LORDI", "0.00", A::Right),
                               campoK7("Field149", 4819, 0, 850, 283, "KQ02_BONIFICO", "0.00", A::Right),
                               campoK7("Field153", 5528, 0, 850, 283, "mtnetti", "0.00", A::Right),
                               campoK7("Field192", 6094, 0, 851, 283, "KQ02_MT_DICHIAR", "0.00", A::Right),
                               campoK7("Field84", 6945, 0, 567, 283, "KQ02_PESOMTL", nullptr, A::Right),
                               campoK7("Field85", 7512, 0, 567, 283, "KQ02_PESOMTQ", nullptr, A::Right),
                               campoK7("Field135", 8079, 0, 708, 283, "KQ02_PESO_NETTO", nullptr, A::Right),
                               campoK7("Field80", 8787, 0, 567, 283, "KQ02_alttotril", nullptr, A::Right),
                               campoK7("Field81", 9354, 0, 567, 283, "KQ02_ALTEZZA_P", nullptr, A::Right),
                               campoK7("Field129", 9921, 0, 567, 283, "KQ02_PANNELLO", nullptr, A::Right),
                               campoK7("Field155", 10488, 0, 425, 283, "KQ02_BAGNO"),
                               campoK7("Field191", 11055, 0, 284, 283, "KQ02_SCELTA", nullptr, A::Right),
                               testoK7("txtnote", 850, 283, 567, 284, "Note:"),
                               campoK7("txtnote2", 1417, 283, 9780, 284, "KQ02_COMMENTO"),
                           });
    // The sums are taken in the piece's header and not in the detail, which prints once per
    // defect: a piece of 50 metres with three defects has to add 50 to its colour, not 150.
    pezza.onFormat = [this] { pezzaFormat(); };
    // Converting is kept apart from summing, because it overwrites the same cells that pezzaFormat
    // reads. The sums have to be taken while the cells still hold metres and kilograms.
    pezza.onBeforePrint = [this] { pezzaBeforePrint(); };

    Section &det = addSection(SectionKind::Detail, QStringLiteral("Detail"), 285);
    aggiungiCellePL(det, {
                             campoK7("Field158", 1134, 0, 283, 283, "KQ03_DIMENSIONE"),
                             testoK7("LblD", 1417, 0, 142, 283, "-"),
                             campoK7("Field157", 1559, 0, 3827, 283, "KQ08_DESC_DIF"),
                             testoK7("lbld1", 5528, 0, 708, 283, "da mt."),
                             campoK7("Field159", 6236, 0, 1134, 283, "KQ03_da_metri"),
                             testoK7("lblD2", 7370, 0, 567, 283, "a mt."),
                             campoK7("Field160", 7937, 0, 1701, 283, "KQ03_A_metri"),
                         });
    det.onBeforePrint = [this] { difettoBeforePrint(); };

    // The four size counters stand before the letters L, M, G and V. txtpt has no column;
    // piedePezzaBeforePrint works it out from those counters.
    Section &piedePezza = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter2"), 810);
    aggiungiCellePL(piedePezza, {
                                    testoK7("Label2", 709, 142, 1134, 283, "Totale Difetti"),
                                    campoK7("Field161", 1843, 142, 567, 283, "KQ02_N_DIFETTI", nullptr, A::Right),
                                    testoK7("Label3", 2551, 142, 283, 283, ":"),
                                    campoK7("Field162", 2976, 142, 425, 283, "KQ02_NUMDIFP", nullptr, A::Right),
                                    testoK7("Label4", 3402, 142, 283, 283, "L"),
                                    campoK7("Field163", 3827, 142, 425, 283, "KQ02_NUMDIFm", nullptr, A::Right),
                                    testoK7("Label5", 4252, 142, 283, 283, "M"),
                                    campoK7("Field164", 4677, 142, 425, 283, "KQ02_NUMDIFg", nullptr, A::Right),
                                    testoK7("Label6", 5102, 142, 283, 283, "G"),
                                    campoK7("Field165", 5528, 142, 425, 283, "KQ02_NUMDIFs", nullptr, A::Right),
                                    testoK7("Label7", 5953, 142, 283, 283, "V"),
                                    testoK7("Label12", 6661, 142, 567, 283, "Punti:"),
                                    testoK7("txtpt", 7228, 142, 567, 283, nullptr, 8.5, false, A::Right),
                                    testoK7("Label9", 142, 567, 11197, 283, nullptr),
                                });
    // A rule of dashes closes each piece.
    setText(QStringLiteral("Label9"), QString(167, u'-'));
    piedePezza.onBeforePrint = [this] { piedePezzaBeforePrint(); };
    addSection(SectionKind::GroupFooter, QStringLiteral("grpPezzaDispoFooter"), 0);

    addSection(SectionKind::GroupFooter, QStringLiteral("grpBagnoFooter"), 30);

    // The value cells are empty here and filled by piedeColoreBeforePrint. Their numbers don't
    // follow the page: txttot is the gross length, txttot2 the allowance, txttot3 the net, txttot6
    // the weight and txttot5 the panels.
    Section &colore = addSection(SectionKind::GroupFooter, QStringLiteral("grpcolorefooter"), 435);
    aggiungiCellePL(colore, {
                                testoK7("Label1", 142, 0, 2693, 283, nullptr, 10, true),
                                testoK7("Field145", 2693, 0, 1417, 283, "Tot. variante:", 10, true),
                                testoK7("txttot", 3402, 0, 1417, 283, nullptr, 10, true, A::Right),
                                testoK7("txttot2", 4252, 0, 1417, 283, nullptr, 10, true, A::Right),
                                testoK7("txttot3", 4961, 0, 1417, 283, nullptr, 10, true, A::Right),
                                testoK7("Label10", 6803, 0, 1276, 283, nullptr, 10, true),
                                testoK7("txttot6", 7654, 0, 1275, 283, nullptr, 10, true, A::Right),
                                testoK7("Label11", 9071, 0, 709, 283, nullptr, 10, true),
                                testoK7("txttot5", 10063, 0, 425, 283, nullptr, 10, true, A::Right),
                            });
    // Only the first entry spells out std::pair: it gives the list its element type, and the bare
    // braces after it convert to that.
    for (auto [nome, n] : {std::pair{"Label1", 30}, {"Label10", 14}, {"Label11", 8}})
        setText(QString::fromLatin1(nome), QString(n, u'-'));
    colore.onBeforePrint = [this] { piedeColoreBeforePrint(); };

    addSection(SectionKind::GroupFooter, QStringLiteral("GrpDispoFooter"), 0);
    addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter3"), 0);

    Section &lista = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), 3150);
    std::vector<CellaPL> totali;
    // Each entry yields two cells on the same line, a caption and an empty right-aligned value.
    // `l` and `vl` are their left edges and `t` their common top; caption width, height and font
    // size are the same for all and are set in the loop below.
    const struct {
        const char *caption, *testo;
        Tw l, t;
        const char *valore;
        Tw vl, vw;
    } righe[] = {
        {"Field91", "Tot. Metri:", 425, 283, "txttotM", 2551, 1418},
        {"txttotm4", "Tot. Bon:", 4252, 283, "txttotm2", 6378, 1134},
        {"txttotm5", "Tot. Netto:", 7654, 283, "txttotm3", 9780, 1700},
        {"txttotm6", "Tot. Dic:", 425, 709, "txttotm7", 2551, 1134},
        {"txttotm8", "Differenza:", 4252, 709, "txttotm9", 6378, 1134},
        {"percdif1", "% Difett.:", 7654, 709, "PERCDIF", 9780, 1700},
        {"Field139", "Tot. num. roll:", 425, 1134, "txttotC", 2551, 1134},
        {"Field185", "Tot.Weight Kg:", 4252, 1134, "txttotW", 6378, 1134},
        {"txttotpan2", "Tot. Pan.:", 7654, 1134, "txtTotPan", 9780, 1417},
        {"dpart4", "Tot.Dic.Dispo:", 425, 1559, "dpart5", 2551, 1701},
        {"dpart", "Diff.Mt Partita:", 4252, 1559, "dpart1", 6378, 1134},
        {"dpart2", "% Diff. Partita:", 7654, 1559, "dpart3", 9780, 1700},
    };
    for (const auto &r : righe) {
        totali.push_back(testoK7(r.caption, r.l, r.t, 2126, 340, r.testo, 14.5, true));
        totali.push_back(testoK7(r.valore, r.vl, r.t, r.vw, 340, nullptr, 14.5, false, A::Right));
    }
    totali.push_back(testoK7("FldNote2", 425, 1984, 1134, 283, "Note:", 11.5, true));
    totali.push_back(testoK7("notepl", 425, 2268, 11055, 850, nullptr, 11.5, true));
    // The two notes are only sources: piedeListaBeforePrint joins them into notepl, the cell that
    // prints.
    totali.push_back(nascostoK7("FldNote", 425, 2835, "KQ04_NOTE"));
    totali.push_back(nascostoK7("fldnoted", 1134, 2835, "KQ01_NOTE"));
    aggiungiCellePL(lista, totali);
    // The balance prints only when the runner shows it.
    for (const char *n : {"dpart", "dpart1", "dpart2", "dpart3", "dpart4", "dpart5"})
        get(QString::fromLatin1(n)).visible = false;
    lista.onBeforePrint = [this] { piedeListaBeforePrint(); };

    Section &pf = addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), 675);
    aggiungiCellePL(pf, {
                            testoK7("lblPage", 9213, 142, 425, 283, "Pg.", 8),
                            {"txtPage", 9638, 142, 567, 283, nullptr, nullptr, nullptr, A::Right, true,
                             Summary::PageNumber, 8},
                            testoK7("lblOf", 10346, 142, 283, 283, "/", 8),
                            {"txtPages", 10630, 142, 567, 283, nullptr, nullptr, nullptr, A::Left, true,
                             Summary::PageCount, 8},
                        });
}

// Only exactly "Y" means yards; an empty cell or another value means metres. The answer holds only
// after riferimentiFormat has filled lblyard for the current block.
bool ActPLk7d::yarde() const
{
    return text(QStringLiteral("lblyard")) == QLatin1String("Y");
}

// Language code 1 is English, with blanks around it ignored. Every other code, or none, keeps the
// stored captions. It reads the cell that riferimentiFormat fills.
bool ActPLk7d::inglese() const
{
    return text(QStringLiteral("lbllingua")).trimmed() == QLatin1String("1");
}

void ActPLk7d::riferimentiFormat()
{
    // The language: the customer's, replaced by either language list past
    // its first entry, the reprint's last.
    QString lingua = text(QStringLiteral("lblLingua1"));
    // Entry 0 leaves the language as it is, and entry n stands for code n - 1. With customer code
    // "0", a first choice of 2 and a reprint choice of 0, the result is "1", English. If the
    // reprint choice were 1, it would come last and bring the code back to "0".
    for (int voce : {parametri().cmbLingua.nuova, parametri().cmbLingua.ristampa})
        if (voce > 0)
            lingua = QString::number(voce - 1);
    setText(QStringLiteral("lbllingua"), lingua);
    // The unit: the customer's flag, replaced the same way ("M" metri, "Y"
    // yards).
    QString unita = text(QStringLiteral("lblYard1"));
    // Entry 1 sets metres and entry 2 yards; any other entry leaves the unit found so far. With
    // first choice 2 and reprint choice 1 the list prints in metres.
    for (int voce : {parametri().cmbyarde.nuova, parametri().cmbyarde.ristampa})
        if (voce == 1 || voce == 2)
            unita = voce == 1 ? QStringLiteral("M") : QStringLiteral("Y");
    setText(QStringLiteral("lblyard"), unita);

    const bool en = inglese();
    // The stored captions are copied once, before the first setText below. Taken later, the copy
    // could pick up English captions or "Yards", and a following block in another language or unit
    // could not get its own headings back.
    if (m_intestazioni.empty())
        for (const IntestazioneK7 &i : kIntestazioniK7)
            m_intestazioni[QString::fromLatin1(i.nome)] = text(QString::fromLatin1(i.nome));
    for (const IntestazioneK7 &i : kIntestazioniK7) {
        const QString nome = QString::fromLatin1(i.nome);
        // The caption is written in both cases, not just for English, so a block also undoes what
        // the block before it left in the cells.
        setText(nome, en && i.inglese ? QString::fromLatin1(i.inglese) : m_intestazioni[nome]);
    }
    // Has to follow the loop, which puts the stored caption back into Field134 and would wipe out
    // "Yards".
    if (yarde())
        setText(QStringLiteral("Field134"), QStringLiteral("Yards"));
}

// Adds the piece's figures to the sums of its colour, in metres and kilograms as read from the
// data. Gross length and the other figures treat a gap differently: pieces of 50, none and 30
// metres leave the gross sum empty, while allowances of 1.5, none and 0.5 add up to 2.
void ActPLk7d::pezzaFormat()
{
    // A piece without a gross length leaves its colour without one: the
    // sum of the others is no total of the colour.
    const std::optional<Amount> lordi = importoPL(text(QStringLiteral("Field151")));
    // Once empty, the sum stays empty for the rest of the colour, since both operands are needed
    // to go on. Only the reset in piedeColoreBeforePrint starts it again.
    m_lordi = m_lordi && lordi ? std::optional<Amount>(*m_lordi + *lordi) : std::nullopt;
    // A piece without an allowance takes nothing off its colour's.
    if (const std::optional<Amount> bonifico = importoPL(text(QStringLiteral("Field149"))))
        m_bonifico = m_bonifico.value_or(Amount()) + *bonifico;
    if (const std::optional<Amount> pannello = importoPL(text(QStringLiteral("Field129"))))
        m_pannelli = m_pannelli.value_or(Amount()) + *pannello;
    if (const std::optional<Amount> peso = importoPL(text(QStringLiteral("Field135"))))
        m_peso = m_peso.value_or(Amount()) + *peso;
}

void ActPLk7d::pezzaBeforePrint()
{
    if (!yarde())
        return;
    // A length or weight the piece lacks stays empty: converted it would
    // print 0, a piece measured or weighed at nothing.
    const auto converti = [this](const char *nome, const auto &inUnita) {
        const QString n = QString::fromLatin1(nome);
        const QString testo = text(n);
        if (importoPL(testo))
            setText(n, inUnita(testo));
    };
    for (const char *n : {"Field151", "Field149", "Field153"})
        converti(n, yardeK7);
    converti("Field135", libbreK7);
    // The same two factors for the linear and the square weight.
    for (const char *n : {"Field84", "Field85"})
        converti(n, [](const QString &testo) {
            // The product is rounded to two decimals once, at the end: 300 gives 300 * 0.0352 *
            // 1.0936 = 11.548..., printed as 11.55.
            return numeroPL(arrotondaPL(valorePL(testo).toDouble() * 0.0352 * 1.0936, 2));
        });
}

void ActPLk7d::difettoBeforePrint()
{
    if (!yarde())
        return;
    setText(QStringLiteral("lbld1"), QStringLiteral("da yrd."));
    setText(QStringLiteral("lblD2"), QStringLiteral("a yrd."));
    // A piece without defects has one line without metres: it keeps none.
    for (const char *n : {"Field159", "Field160"}) {
        const QString testo = text(QString::fromLatin1(n));
        if (importoPL(testo))
            setText(QString::fromLatin1(n), yardeK7(testo));
    }
}

// Computes the piece's points by weighting the four size counters 1, 2, 3 and 4 in the order of
// the cells. Counters of 3, 1, 0 and 2 give 3 + 2 + 0 + 8 = 13.
void ActPLk7d::piedePezzaBeforePrint()
{
    // A counter missing counts 0 beside the others; a piece none of whose
    // sizes was counted has no points to print.
    Amount punti;
    bool contata = false;
    int peso = 1;
    for (const char *n : {"Field162", "Field163", "Field164", "Field165"}) {
        const std::optional<Amount> conto = importoPL(text(QString::fromLatin1(n)));
        contata = contata || conto.has_value();
        // The weight goes up on every pass, also for a missing counter, so it stays tied to the
        // size: with the first counter missing and the second at 2, the points are 4.
        punti = punti + conto.value_or(Amount()) * peso++;
    }
    setText(QStringLiteral("txtpt"), contata ? numeroPL(punti) : QString());
}

// Prints the colour's totals from the sums of pezzaFormat and clears them for the next colour.
// Lengths and weight are converted here from the metre and kilogram sums, not added up from
// converted rows.
void ActPLk7d::piedeColoreBeforePrint()
{
    const std::optional<Amount> lordi = m_lordi, bonifico = m_bonifico, pannelli = m_pannelli, peso = m_peso;
    // The gross sum restarts from zero and the others from empty, and the two are not
    // interchangeable. An empty gross sum means that a piece had no length, so starting empty
    // would keep every total of the next colour from forming. The others start empty so that a
    // colour without any such figure prints an empty cell and not 0.
    m_lordi = Amount();
    m_bonifico.reset();
    m_pannelli.reset();
    m_peso.reset();
    const bool y = yarde();
    // No gross length, no gross or net total: an empty cell in either unit.
    auto lunghezza = [y](const std::optional<Amount> &v) { return lunghezzaK7(v, y); };
    setText(QStringLiteral("txttot"), lunghezza(lordi));
    setText(QStringLiteral("txttot2"), lunghezza(bonifico));
    // A missing allowance takes nothing off, so the net equals the gross; a missing gross length
    // leaves no net either.
    setText(QStringLiteral("txttot3"),
            lunghezza(lordi ? std::optional<Amount>(*lordi - bonifico.value_or(Amount())) : std::nullopt));
    setText(QStringLiteral("txttot6"), pesoK7(peso, y));
    setText(QStringLiteral("txttot5"), pannelli ? testoK7(*pannelli) : QString());
}

void ActPLk7d::piedeListaBeforePrint()
{
    // The list's own note comes first and the work order's after a carriage return, on a line of
    // its own.
    setText(QStringLiteral("notepl"), text(QStringLiteral("FldNote")) + QChar(13) + text(QStringLiteral("fldnoted")));

    // The list's pieces, one row each, whatever the printed rows (one per
    // defect) hold.
    const qint64 lista = valorePL(text(QStringLiteral("fldPL"))).wholePart();
    // The service may be unset. The totals then come from a default-built struct, and the footer
    // is still filled instead of calling an empty function.
    const TotaliPezzeListaPL t = servizi().totaliPezzeLista ? servizi().totaliPezzeLista(lista) : TotaliPezzeListaPL{};
    const bool y = yarde();
    // A length no piece may lack: empty when one does.
    auto lunghezza = [y](const std::optional<Amount> &v) { return lunghezzaK7(v, y); };
    // A difference exists only when both figures do. Treating a missing one as 0 would print the
    // other as if it were the whole difference.
    auto differenza = [](const std::optional<Amount> &a, const std::optional<Amount> &b) -> std::optional<Amount> {
        if (!a || !b)
            return std::nullopt;
        return *a - *b;
    };
    setText(QStringLiteral("txttotC"), QString::number(t.pezze));
    setText(QStringLiteral("txttotM"), lunghezza(t.lordi));
    setText(QStringLiteral("txttotm2"), lunghezza(t.bonifico));
    setText(QStringLiteral("txttotm7"), lunghezza(t.dichiarati));
    // Gross minus declared, so the figure is negative when more was declared than measured: 480
    // against 500 gives -20.
    setText(QStringLiteral("txttotm9"), lunghezza(differenza(t.lordi, t.dichiarati)));
    // Here a missing allowance is passed as zero, as in the colour totals, so only a missing gross
    // length empties the net.
    setText(QStringLiteral("txttotm3"), lunghezza(differenza(t.lordi, t.bonifico.value_or(Amount()))));
    setText(QStringLiteral("txttotW"), pesoK7(t.peso, y));
    // Allowance as a percentage of the gross metres, in metres; no gross
    // metres: an empty cell.
    const auto perc = t.lordi && t.bonifico ? percentualePL(*t.bonifico, *t.lordi, 2) : std::nullopt;
    setText(QStringLiteral("PERCDIF"), perc ? numeroPL(*perc) : QString());
    setText(QStringLiteral("txtTotPan"), t.pannelli ? testoK7(*t.pannelli) : QString());
    const bool en = inglese();
    for (const CaptionTotaleK7 &c : kCaptionTotaliK7)
        setText(QString::fromLatin1(c.nome), QString::fromLatin1(en ? c.inglese : c.testo));

    // The balance of the list's work orders, in metres; a figure none of
    // them recorded leaves what it enters empty.
    const SaldoDispoListaPL s = servizi().saldoDispoLista ? servizi().saldoDispoLista(lista) : SaldoDispoListaPL{};
    const QString formato = QStringLiteral("###,##0.00");
    // Inspected minus loaded metres, negative when less was inspected than loaded. The cells are
    // filled even while they are hidden, so whoever makes them visible finds the figures there.
    const std::optional<Amount> scarto = differenza(s.ispezionati, s.carico);
    setText(QStringLiteral("dpart1"), scarto ? formatValue(DbValue(*scarto), formato) : QString());
    setText(QStringLiteral("dpart5"), s.carico ? formatValue(DbValue(*s.carico), formato) : QString());
    // The percentage is read back from the two cells just written, so it starts from the figures
    // as formatted there, and both must be set first. With 485 inspected and 500 loaded, dpart1 is
    // -15.00, dpart5 is 500.00 and the result is -3.00.
    const auto percSaldo = scarto && s.carico
                               ? percentualePL(valorePL(text(QStringLiteral("dpart1"))),
                                               valorePL(text(QStringLiteral("dpart5"))), 4)
                               : std::nullopt;
    setText(QStringLiteral("dpart3"), percSaldo ? formatValue(DbValue(*percSaldo), formato) : QString());
}

} // namespace tz::reports::packinglist
