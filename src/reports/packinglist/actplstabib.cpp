#include "actplstabib.h"

namespace tz::reports::packinglist {

using namespace tz::rpt;

const TabellaColonnePL &tabellaColonneStabiBPL()
{
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t = tabellaColonneStabiPL();
        // The lot-total list keeps the list's note under its totals.
        t.noteLista = true;
        sostituisciCellaPL(t.intestazioni, {"lblINT9s", 8646, 3402, 1417, 283, nullptr, "STABILITA' AL VAPORE", nullptr,
                                            Align::Center, true});
        // Dye lots, the customer's piece codes and the defect counts stand
        // centred in their columns, as grades and stability values do.
        for (CellaPL &c : t.riga)
            for (const char *n :
                 {"lbldato3", "lbldato4", "lbldato10", "lbldato11", "lbldato12", "lbldato13", "lbldato14"})
                if (qstrcmp(c.nome, n) == 0)
                    c.allinea = Align::Center;
        // The count of the lot's pieces under the dye lot, as the work-order
        // and list footers count theirs: on the list's id, which every row
        // carries, so a piece stored without a progressive counts too.
        t.piedeBagno.push_back({"Field329", 1517, 0, 609, 142, "KQ02_NUM_PACKL_KQ04", nullptr, nullptr, Align::Center,
                                true, Summary::Count});
        // The list's totals in 7 points with the checked metres in bold,
        // the piece count centred like the lot's.
        rigaTotaliListaPL(t.piedeLista, {"Field309"});
        return t;
    }();
    return tabella;
}

ActPLStabiB::ActPLStabiB() : ActPLStabi(tabellaColonneStabiBPL(), QStringLiteral("KQ02_Data_LAV"))
{
    caption = QStringLiteral("Packing-List StabiB");
    // A row without gross metres keeps the percentage the piece stored.
    m_percentualeVuotaSenzaLordi = false;
    // A missing defect count adds 0 to the row's total.
    m_totaleDifettiSoloLeggibili = false;
    // A piece without points rates 0 per 100 metres.
    m_totaleVuotoComeZero = true;

    // A lot is one date's: a piece saved with the hour of its inspection
    // belongs to the lot of the pieces of that day saved without one.
    sectionNamed(QStringLiteral("GroupHeader3")).groupKeyByDay = true;
    sectionNamed(QStringLiteral("GroupHeader1")).newPageBefore = true;
    Section &testata = sectionNamed(QStringLiteral("GrpDispoHeader"));
    testata.newPageBefore = true;
    testata.repeat = Repeat::OnPageIncludeNoDetail;

    setText(QStringLiteral("Field262"), QStringLiteral("Tot.Partita"));

    Section &piede = sectionNamed(QStringLiteral("GroupFooter1"));
    piede.height = 1765;
    piede.printAtBottom = true;
}

void ActPLStabiB::piedeBagnoBeforePrint()
{
    ActPLStabi::piedeBagnoBeforePrint();
    // The totals are those of a lot (dye lot and working date): so captioned
    // in Italian, and in every language with non-standard grades.
    const int l = lingua();
    if (scelteNonStandard() || l < 1 || l > 3)
        setText(QStringLiteral("Field262"), QStringLiteral("Tot.Partita"));
}

void ActPLStabiB::piedeDispoBeforePrint()
{
    Section &piede = sectionNamed(QStringLiteral("GrpDispoFooter"));
    m_bloccoScelte.ripristina(piede);
    ActPLStabi::piedeDispoBeforePrint();
    // English labels its grades also with non-standard grades, by the three
    // fixed lines; the figures keep one line per grade.
    if (scelteNonStandard() && lingua() == 1)
        setText(QStringLiteral("txttotqti"), etichetteScelteBagnoPL(1, NotazioneNormaPL{}));
    // More custom grades than the boxes hold: the received metres stand
    // beside the block's lower lines, and move down with the totals.
    BloccoScelteDispoPL::allunga(piede, get(QStringLiteral("Field321")).rect.top);
}

} // namespace tz::reports::packinglist
