#include "actpldorvand.h"

#include "sezionipl.h"

#include "platform/report/format.h"

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

QString ndFormato(Amount v, const char *formato)
{
    return formatValue(DbValue(v), QString::fromLatin1(formato));
}

} // namespace

const TabellaColonnePL &tabellaColonneNDPL()
{
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t = tabellaColonneActDorvaPL();
        t.griglia.bordi = {383,  1417, 2126, 3260,  3827,  4535,  5669,  6520,  7370,  8929, 9354,
                           9638, 9921, 10205, 10630, 12047, 13323, 13748, 14173, 15024, 15874, 16341};
        t.griglia.gruppi = {
            {"LineIntSotto3", 4535, 7370, 3685},   // allowances
            {"LineIntSotto2", 8929, 10630, 3685},  // defects by size and total
            {"LineIntSotto4", 13323, 14173, 3969}, // stability
            {"LineIntSotto5", 14173, 15874, 3685}, // weights
        };
        t.griglia.sottoColonne = {{5669, 3685}, {6520, 3685},  {9354, 3685},  {9638, 3685},
                                  {9921, 3685}, {10205, 3685}, {13748, 3969}, {15024, 3685}};

        // Headings: the measured widths and weights have no captions of
        // their own here; the declared ones are laid out hidden.
        for (const char *n : {"lblINT21", "lblINT23", "lblINT25", "lblINT26"})
            togliCellaPL(t.intestazioni, n);
        for (const CellaPL &c : std::initializer_list<CellaPL>{
                 {"lblINT5", 3827, 3260, 708, 1134, nullptr, "Lung. dichiar. (Declared Length mt)", nullptr, Align::Center, false},
                 {"lblINT6", 3827, 3260, 708, 1134, nullptr, "Lung. riscont. (Checked Lenght mt)", nullptr, Align::Center, true},
                 {"lblINT7", 3827, 3402, 708, 708, nullptr, "Differenza in  lunghezza   (Lenght Difference)", nullptr,
                  Align::Center, false},
                 {"Field198", 3827, 4110, 283, 284, nullptr, "mt", nullptr, Align::Center, false},
                 {"Field199", 4110, 4110, 283, 284, nullptr, "%", nullptr, Align::Center, false},
                 {"lblINT9", 4677, 3402, 2551, 283, nullptr, "BONIFICI  (ALLOWANCES)", nullptr, Align::Center, true},
                 {"lblINT9b", 4961, 3827, 567, 567, nullptr, "TOT", nullptr, Align::Center, true},
                 {"lblINT9c", 5811, 3827, 709, 567, nullptr, "Conc.", nullptr, Align::Center, true},
                 {"lblINT9d", 6661, 3827, 426, 567, nullptr, "Rich.", nullptr, Align::Center, true},
                 {"lblINT10", 7795, 3260, 851, 1134, nullptr, "Metri Netti (Net Lenght mt)", nullptr, Align::Center, true},
                 {"lblINT8", 9071, 3402, 1559, 283, nullptr, "DIFETTI (FAULTS)", nullptr, Align::Center, true},
                 {"lblINT16", 9071, 4110, 283, 284, nullptr, "P\\l", nullptr, Align::Center, true},
                 {"lblINT17", 9354, 4110, 284, 284, nullptr, "M\\m", nullptr, Align::Center, true},
                 {"lblINT18", 9638, 4110, 283, 284, nullptr, "G\\b", nullptr, Align::Center, true},
                 {"lblINT19", 9921, 4110, 284, 284, nullptr, "C\\c", nullptr, Align::Center, true},
                 {"Field205", 10205, 4110, 425, 284, nullptr, "TOT", nullptr, Align::Center, true},
                 {"Field277", 10205, 3827, 425, 283, nullptr, "Difetti (faults) / 100 mt", nullptr, Align::Center, false},
                 {"Field322", 10205, 3827, 425, 283, nullptr, "Rapporto", nullptr, Align::Center, false},
                 {"lblINT11", 10772, 3685, 1275, 567, nullptr, "Altezza totale (Overall Widht)", nullptr, Align::Center, true},
                 {"lblINT20", 10630, 4110, 708, 284, nullptr, "Dichiarata (Declared)", nullptr, Align::Center, false},
                 {"lblINT12", 12047, 3685, 1276, 425, nullptr, "Altezza utile (Cuttable Widht)", nullptr, Align::Center, true},
                 {"lblINT22", 12047, 4110, 709, 284, nullptr, "Dichiarata (Declared)", nullptr, Align::Center, false},
                 {"lblINT13", 13323, 3402, 850, 567, nullptr, "Stabilità (Stability)", nullptr, Align::Center, true},
                 {"lblint13b", 13323, 3969, 425, 425, nullptr, "C \\ wa", nullptr, Align::Center, true},
                 {"lblint13c", 13748, 3969, 425, 425, nullptr, "T \\ we", nullptr, Align::Center, true},
                 {"lblINT14", 14173, 3402, 1701, 283, nullptr, "Grammatura (Weight)", nullptr, Align::Center, true},
                 {"lblINT24", 14173, 3685, 567, 425, nullptr, "Dich. (Decl.)", nullptr, Align::Center, false},
                 {"Field250", 14173, 4110, 567, 284, nullptr, "g/m²", nullptr, Align::Center, false},
                 {"Field251", 14457, 3969, 567, 283, nullptr, "g/m²", nullptr, Align::Center, true},
                 {"Field221", 15307, 3969, 567, 283, nullptr, "g/m", nullptr, Align::Center, true},
             })
            sostituisciCellaPL(t.intestazioni, c);

        togliCellaPL(t.riga, "Field324");
        togliCellaPL(t.riga, "KQ02_Data_LAV");
        for (const CellaPL &c : std::initializer_list<CellaPL>{
                 {"LBLPEZZA", 383, 0, 1034, 150, nullptr, nullptr, nullptr, Align::Left, true},
                 {"lbldato6", 3827, 0, 708, 150, "KQ02_MT_DICHIAR", nullptr, nullptr, Align::Right, false},
                 {"lbldato7", 3969, 0, 566, 150, "KQ02_MT_LORDI", nullptr, "#,##0.00", Align::Right, true},
                 {"lbldato8", 3827, 0, 708, 150, nullptr, nullptr, nullptr, Align::Right, false},
                 {"lbldato9", 3827, 0, 708, 150, "KQ02_PERCDIFMT", nullptr, nullptr, Align::Right, false},
                 {"lbldato15", 5102, 0, 426, 150, "KQ02_BONIFICO", nullptr, "#,##0.00", Align::Right, true},
                 {"lbldato16", 5953, 0, 567, 150, "KQ02_BONCONC", nullptr, nullptr, Align::Right, true},
                 {"lbldato17", 6661, 0, 426, 150, "KQ02_BONIFICO", nullptr, nullptr, Align::Right, true},
                 {"FldPerBon", 6661, 0, 426, 150, "KQ02_PERCBON", nullptr, "##0.00", Align::Right, false},
                 {"lbldato18", 7937, 0, 567, 150, "KQ02_MT_NETTI", nullptr, "#,##0.00", Align::Right, true},
                 {"lbldato10", 9071, 0, 283, 150, "KQ02_NUMDIFP", nullptr, nullptr, Align::Right, true},
                 {"lbldato11", 9354, 0, 284, 150, "KQ02_NUMDIFM", nullptr, nullptr, Align::Right, true},
                 {"lbldato12", 9638, 0, 283, 150, "KQ02_NUMDIFG", nullptr, nullptr, Align::Right, true},
                 {"lbldato13", 9921, 0, 284, 150, "KQ02_NUMDIFS", nullptr, nullptr, Align::Right, true},
                 {"lbldato14", 10205, 0, 425, 150, "KQ02_N_DIFETTI", nullptr, nullptr, Align::Right, true},
                 {"lbldato14b", 10205, 0, 425, 150, nullptr, nullptr, nullptr, Align::Right, false},
                 {"Field323", 10205, 0, 425, 150, "KQ02_RAPPORTO", nullptr, nullptr, Align::Right, false},
                 {"lbldato19", 10630, 0, 425, 150, "KQ02_alttotdic", nullptr, nullptr, Align::Right, false},
                 {"lbldato20", 11055, 0, 567, 150, "KQ02_alttotril", nullptr, nullptr, Align::Right, true},
                 {"lbldato21", 12047, 0, 425, 150, "KQ02_ALTEZZADIC", nullptr, nullptr, Align::Right, false},
                 {"lbldato22", 12331, 0, 567, 150, "KQ02_ALTEZZA_P", nullptr, nullptr, Align::Right, true},
                 {"lbldato24", 14173, 0, 284, 150, "KQ01_PESOMTQ", nullptr, "#,##0", Align::Right, false},
                 {"lbldato25", 14457, 0, 567, 150, "KQ02_PESOMTQ", nullptr, nullptr, Align::Right, true},
                 {"lbldato26", 15307, 0, 567, 150, "KQ02_PESOMTL", nullptr, "#,##0", Align::Right, true},
             })
            sostituisciCellaPL(t.riga, c);

        for (const CellaPL &c : std::initializer_list<CellaPL>{
                 {"TOT5", 3827, 0, 708, 142, "KQ02_MT_DICHIAR", nullptr, nullptr, Align::Right, false, Summary::Sum},
                 {"Tot6", 3827, 0, 708, 142, nullptr, nullptr, nullptr, Align::Right, true, Summary::None},
                 {"Tot7", 3827, 0, 708, 142, nullptr, nullptr, nullptr, Align::Right, false, Summary::None},
                 {"Tot7b", 3827, 0, 708, 142, "KQ02_PERCDIFMT", nullptr, nullptr, Align::Right, false, Summary::Sum},
                 {"Tot9", 5102, 0, 426, 142, "KQ02_BONIFICO", nullptr, "#,##0.00", Align::Right, true, Summary::Sum},
                 // The allowance in per cent of the dye lot's gross metres.
                 {"totp", 6520, 0, 567, 142, "KQ02_MT_NETTI", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"Tot10", 7937, 0, 567, 142, "KQ02_MT_NETTI", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"Tot8", 9071, 0, 283, 142, "KQ02_NUMDIFP", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"Tot8b", 9354, 0, 284, 142, "KQ02_NUMDIFM", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"Tot8c", 9638, 0, 283, 142, "KQ02_NUMDIFG", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"Tot8d", 9921, 0, 284, 142, "KQ02_NUMDIFS", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"Tot8e", 10205, 0, 425, 142, "KQ02_N_DIFETTI", nullptr, nullptr, Align::Right, true, Summary::Sum},
             })
            sostituisciCellaPL(t.piedeBagno, c);

        togliCellaPL(t.piedeDispo, "flbmbon");
        for (const char *n : {"dtot5", "dtot6", "dtot7", "dtot7b", "Field312", "dtot15"})
            nascondiCellaPL(t.piedeDispo, n);
        for (const CellaPL &c : std::initializer_list<CellaPL>{
                 {"dtot9", 5102, 1200, 426, 283, "KQ02_BONIFICO", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"dtot10", 7937, 1200, 567, 283, "KQ02_MT_NETTI", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"dtot8", 9071, 1200, 283, 283, "KQ02_NUMDIFP", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"dtot8b", 9354, 1200, 284, 283, "KQ02_NUMDIFM", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"dtot8c", 9638, 1200, 283, 283, "KQ02_NUMDIFG", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"dtot8d", 9921, 1200, 284, 283, "KQ02_NUMDIFS", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"dtot8e", 10205, 1200, 425, 283, "KQ02_N_DIFETTI", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"Field313", 14457, 1200, 567, 283, "KQ02_PESOMTQ", nullptr, "0", Align::Right, true, Summary::Sum},
             })
            sostituisciCellaPL(t.piedeDispo, c);

        togliCellaPL(t.piedeLista, "flbmbonp");
        for (const char *n : {"ptot5", "ptot7", "ptot7b", "ptot10"})
            nascondiCellaPL(t.piedeLista, n);
        for (const CellaPL &c : std::initializer_list<CellaPL>{
                 {"TotMtPKL", 3827, 283, 708, 283, "KQ02_MT_LORDI", nullptr, "#,##0.00", Align::Right, true, Summary::Sum},
                 {"ptot9", 5102, 283, 426, 283, "KQ02_BONIFICO", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"ptot8", 9071, 283, 283, 283, "KQ02_NUMDIFP", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"ptot8b", 9354, 283, 284, 283, "KQ02_NUMDIFM", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"ptot8c", 9638, 283, 283, 283, "KQ02_NUMDIFG", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"ptot8d", 9921, 283, 284, 283, "KQ02_NUMDIFS", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"ptot8e", 10205, 283, 425, 283, "KQ02_N_DIFETTI", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"Field315", 14173, 283, 851, 283, nullptr, nullptr, "0", Align::Right, true, Summary::None},
                 {"Field314", 15024, 283, 850, 283, nullptr, nullptr, "0", Align::Right, true, Summary::None},
                 {"ptot15", 15874, 283, 467, 283, "KQ02_PESO_NETTO", nullptr, "#,##0.00", Align::Right, true, Summary::Sum},
             })
            sostituisciCellaPL(t.piedeLista, c);
        rigaTotaliListaPL(t.piedeLista, {"Field309"});
        // The list's totals row lies 283 twips into its band, as in the
        // older list, on a grid of its own: the counts centred in their
        // boxes, the gross metres a half-height box, the net weight between
        // the last two rules so that no rule runs through the figure.
        spostaCellePL(t.piedeLista, {{"Field309", 1417, 709}, {"ptot8e", 10346, 284}, {"Field315", 14173, 851},
                                     {"Field314", 15024, 850}, {"ptot15", 15874, 567}});
        for (CellaPL &c : t.piedeLista) {
            if (c.alto == t.altoRigaLista)
                c.altezza = qstrcmp(c.nome, "TotMtPKL") == 0 ? 142 : 284;
            for (const char *n : {"ptot8", "ptot8b", "ptot8c", "ptot8d", "ptot8e"})
                if (qstrcmp(c.nome, n) == 0)
                    c.allinea = Align::Center;
        }
        return t;
    }();
    return tabella;
}

ActPLDorvaND::ActPLDorvaND() : ActPLDorva(tabellaColonneNDPL())
{
    caption = QStringLiteral("Packing-List ND");
    sectionNamed(QStringLiteral("GrpDispoFooter")).height = 1425;
    sectionNamed(QStringLiteral("GroupFooter2")).height = 60;
    get(QStringLiteral("KQ01_NOTEPL")).rect.height = 60;
    // The grade blocks stand under the gross and the net columns.
    get(QStringLiteral("txtTOTQ")).rect.left = 1984;
    get(QStringLiteral("txtTOTQn")).rect.left = 5953;
    get(QStringLiteral("txttotqtn")).rect.left = 5953;
    // In yards an empty allowance of the row reads 0 and the row nets its
    // gross on it.
    m_yardeVuoteComeZero = true;
    // The list footer's caption and its top and bottom rules are the older
    // list's; its column rules stand on the footer's own grid.
    righelliLista({283, 1417, 2126, 3260, 3827, 4535, 5669, 6520, 7370, 8929, 9354, 9921, 10205, 10630, 11480,
                   12047, 12756, 13323, 14173, 15024, 15874, 16441});
}

// The running totals are the standard list's: the rows add to them, the
// footers print them.
void ActPLDorvaND::dettaglioFormat()
{
    ActPLDorvaDorva::dettaglioFormat();
}

void ActPLDorvaND::dettaglioBeforePrint()
{
    ActPLDorvaDorva::dettaglioBeforePrint();
    const Amount lordi = valorePL(text(QStringLiteral("lbldato7")));
    if (punti() == QLatin1String("PUNTI")) {
        // Points by size: 1, 2, 3, 4. A size count that is missing gives no
        // points of its own: the row keeps the total the piece stored.
        std::optional<Amount> somma = Amount();
        int peso = 1;
        for (const char *n : {"lbldato10", "lbldato11", "lbldato12", "lbldato13"}) {
            const auto conteggio = importoPL(text(QString::fromLatin1(n)));
            if (!conteggio) {
                somma.reset();
                break;
            }
            *somma = *somma + *conteggio * Amount(peso++);
        }
        setText(QStringLiteral("lbldato14"), somma ? numeroPL(*somma) : text(QStringLiteral("DifGen")));
        const auto totale = importoPL(text(QStringLiteral("lbldato14")));
        const auto per100 = totale ? percentualePL(*totale, lordi, 0) : std::nullopt;
        setText(QStringLiteral("lbldato14b"), per100 ? numeroPL(*per100) : QString());
    }
    // The net metres in their pattern; a net the row could not work out
    // (no gross length or no allowance) stays as it is, not a net of 0.
    if (const auto netti = importoPL(text(QStringLiteral("lbldato18"))))
        setText(QStringLiteral("lbldato18"), ndFormato(*netti, "###,##0.00"));
}

void ActPLDorvaND::piedeBagnoFormat()
{
    ActPLDorvaDorva::piedeBagnoFormat();
    // The allowance totals are the rows' sums; where no piece of the group
    // recorded an allowance the engine's own sum binds nothing, and the
    // footer prints no allowance of 0,00.
    totaleNonRegistrato("Tot9");
    // A dye lot without gross metres, or without any allowance recorded,
    // has no percentage: an empty cell.
    const auto bonifico = importoPL(text(QStringLiteral("Tot9")));
    const auto p = bonifico ? percentualePL(*bonifico, valorePL(text(QStringLiteral("TotMtCol"))), 2) : std::nullopt;
    setText(QStringLiteral("totp"), p ? ndFormato(*p, "##0.00") : QString());
}

void ActPLDorvaND::piedeBagnoBeforePrint()
{
    ActPLDorvaDorva::piedeBagnoBeforePrint();
    // The percentage is the dye lot's allowance too: with the allowance
    // columns left out it goes with them, as the allowance totals do.
    if (!get(QStringLiteral("lblINT9")).visible)
        get(QStringLiteral("totp")).visible = false;
    // The net total keeps its pattern in metres; in yards it is the
    // converted plain number. A lot without any net has none to lay out.
    if (!yarde())
        if (const auto netti = importoPL(text(QStringLiteral("Tot10"))))
            setText(QStringLiteral("Tot10"), ndFormato(*netti, "###,##0.00"));
}

void ActPLDorvaND::piedeDispoFormat()
{
    ActPLDorvaDorva::piedeDispoFormat();
    totaleNonRegistrato("dtot9");
}

void ActPLDorvaND::piedeListaFormat()
{
    ActPLDorvaDorva::piedeListaFormat();
    totaleNonRegistrato("ptot9");
}

} // namespace tz::reports::packinglist
