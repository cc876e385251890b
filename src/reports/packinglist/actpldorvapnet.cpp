/*
 * Prints a net weight beside each recorded one by taking a fixed tare off for every weighed piece.
 * The table is the model's, with its weight block split in two; the nets have no column behind
 * them and are written by the handlers. Rows count the weighed pieces while they format, then
 * write their own net before printing. The two footers turn their recorded totals and those counts
 * into group nets, then clear the counts, so a footer must run after all its rows.
 */
#include "actpldorvapnet.h"
#include "actpldorvapc.h"

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

constexpr double kTaraPNetPL = 0.4; // kg a piece

} // namespace

const TabellaCompattaPL &tabellaCompattaPNetPL()
{
    // Built once, on first use, from a copy, so the model's own table stays as it is for the other
    // lists.
    static const TabellaCompattaPL tabella = [] {
        TabellaCompattaPL t = tabellaCompattaPL();
        t.titolo = "Packing-List PNet";
        t.altezzaRiga = 150;
        t.altezzaPiedeBagno = 330;
        t.altezzaPiedeDispo = 1140;
        // The heading is the clean layout's by customer piece, captions
        // included.
        t.captionProprie = captionProprieClientePL();
        // The weight block splits in two columns: the net weight from 10205,
        // the recorded (gross) weight from 10862.
        CellaPL &netto = cellaPL(t.intestazioni, "lblINT15");
        // 57 twips inside the rule at 10205; the row's net value, 567 wide from here, ends at
        // 10829, short of the new rule at 10862.
        netto.sinistra = 10262;
        netto.testo = "Peso Netto (Net Weight) KG";
        sostituisciCellaPL(t.intestazioni, {"Field329", 10890, 5386, 567, 992, nullptr, "Peso Lordo (Gross Weight) KG",
                                            nullptr, Align::Center, true, Summary::None, 6, true});
        sostituisciLineaPL(t.lineeTestata, {"Line249", 10862, 5244, 10862, 6520});
        cellaPL(t.riga, "lbldato27").sinistra = 10919;
        sostituisciCellaPL(t.riga, {"lbldato28", 10262, 0, 567, 142, nullptr, nullptr, "#,##0.00", Align::Right, true,
                                    Summary::None, 7, false, "Tahoma"});
        sostituisciLineaPL(t.lineeRiga, {"Line248", 10862, 0, 10862, 200});
        // The dye lot's and the work order's net weights left of their
        // recorded weights; the list keeps its one total.
        CellaPL &tot15 = cellaPL(t.piedeBagno, "tot15");
        // The two totals sit side by side: the net ends at 10855, this one at 11512, just inside
        // the border at 11520.
        tot15.sinistra = 10862;
        tot15.larghezza = 650;
        sostituisciCellaPL(t.piedeBagno, {"contab", 1417, 50, 709, 142, "KQ02_COD_PROG", nullptr, nullptr, Align::Left,
                                          false, Summary::Count, 7});
        sostituisciCellaPL(t.piedeBagno, {"Field330", 10205, 50, 650, 142, nullptr, nullptr, "#,##0.00", Align::Right,
                                          true, Summary::None, 7});
        sostituisciLineaPL(t.lineePiedeBagno, {"Line147", 11520, 0, 11520, 330});
        CellaPL &dtot15 = cellaPL(t.piedeDispo, "dtot15");
        dtot15.sinistra = 10862;
        dtot15.larghezza = 650;
        sostituisciCellaPL(t.piedeDispo, {"Field331", 10205, 50, 650, 233, nullptr, nullptr, "#,##0.00", Align::Right,
                                          true, Summary::None, 7});
        sostituisciLineaPL(t.lineePiedeDispo, {"Line243", 11520, 0, 11520, 1134});
        return t;
    }();
    return tabella;
}

ActPLDorvaPNet::ActPLDorvaPNet() : CompactPackingList(tabellaCompattaPNetPL())
{
}

QString ActPLDorvaPNet::nettoPL(const QString &peso, int pezze) const
{
    // No weight summed, no net: an unweighed group nets nothing, not 0.
    if (peso.trimmed().isEmpty())
        return {};
    // Three weighed pieces recorded at 61.50 carry 1.2 of tare and net 60.30.
    const Amount tara = arrotondaPL(double(pezze) * kTaraPNetPL, 4);
    return numeroPL((valorePL(peso) - tara).round(2, Rounding::HalfEven));
}

bool ActPLDorvaPNet::pesata() const
{
    return valorePL(text(QStringLiteral("lbldato27"))) > Amount();
}

void ActPLDorvaPNet::dettaglioFormat()
{
    CompactPackingList::dettaglioFormat();
    // One piece counts for both levels: dye lots of 3 and 2 weighed pieces take off 1.2 and 0.8,
    // their work order 2.0.
    if (pesata()) {
        ++m_pesateBagno;
        ++m_pesateDispo;
    }
}

void ActPLDorvaPNet::dettaglioBeforePrint()
{
    CompactPackingList::dettaglioBeforePrint();
    setText(QStringLiteral("lbldato28"), pesata() ? nettoPL(text(QStringLiteral("lbldato27")), 1) : QString());
}

void ActPLDorvaPNet::piedeBagnoBeforePrint()
{
    CompactPackingList::piedeBagnoBeforePrint();
    setText(QStringLiteral("Field330"), nettoPL(text(QStringLiteral("tot15")), m_pesateBagno));
    // Left standing, this count would charge the next dye lot with this one's tare.
    m_pesateBagno = 0;
}

void ActPLDorvaPNet::piedeDispoBeforePrint()
{
    CompactPackingList::piedeDispoBeforePrint();
    setText(QStringLiteral("Field331"), nettoPL(text(QStringLiteral("dtot15")), m_pesateDispo));
    m_pesateDispo = 0;
}

} // namespace tz::reports::packinglist
