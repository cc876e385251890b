#include "actpldorvapc.h"

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

// Captions of this layout written over the shared ones.
const SezioniPlVoce kVociPCPL[] = {
    {"lbltesta18", {nullptr, "KDW (ordine)", nullptr, nullptr, nullptr}},
};

} // namespace

std::span<const SezioniPlVoce> captionProprieClientePL()
{
    return kVociPCPL;
}

const TabellaCompattaPL &tabellaCompattaPCPL()
{
    static const TabellaCompattaPL tabella = [] {
        TabellaCompattaPL t = tabellaCompattaPL();
        t.titolo = "Packing-List PC";
        t.altezzaRiga = 180;
        // The customer's piece number is wider than the mill's identifier:
        // the first column runs to 1984, the dye lot's is the narrower.
        CellaPL &int1 = cellaPL(t.intestazioni, "lblINT1");
        int1.larghezza = 1701;
        CellaPL &int2 = cellaPL(t.intestazioni, "lblINT2");
        int2.sinistra = 1984;
        int2.larghezza = 425;
        int2.testo = "Tonalità (Shade)";
        sostituisciLineaPL(t.lineeTestata, {"Line110", 1984, 5244, 1984, 6520});
        sostituisciLineaPL(t.lineeRiga, {"Line84", 1984, 0, 1984, 200});
        for (const char *n : {"LBLPEZZA", "Field324", "Field181", "lbldato1", "lblproggen"})
            togliCellaPL(t.riga, n);
        sostituisciCellaPL(t.riga, {"lbldato4", 283, 0, 1701, 142, "KQ02_NUMPEZCLI", nullptr, nullptr, Align::Left, true,
                                    Summary::None, 7, false, "Tahoma"});
        CellaPL &bagno = cellaPL(t.riga, "lbldato3");
        bagno.sinistra = 1984;
        bagno.larghezza = 425;
        t.captionProprie = captionProprieClientePL();
        return t;
    }();
    return tabella;
}

ActPLDorvaPC::ActPLDorvaPC() : CompactPackingList(tabellaCompattaPCPL())
{
}

std::vector<std::pair<const char *, const char *>> ActPLDorvaPC::coppieAltezza() const
{
    return {{"lbldato22", "lbldato21"}};
}

QString ActPLDorvaPC::testoMetriDispo(const std::optional<Amount> &metri) const
{
    // As the database sums it: no rounding, no grouping; no piece with a
    // length is an empty total, in yards too.
    return metri ? numeroPL(*metri) : QString();
}

} // namespace tz::reports::packinglist
