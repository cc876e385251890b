#include "actplspelo.h"

namespace tz::reports::packinglist {

using namespace tz::rpt;

ActPLSPELO::ActPLSPELO()
{
    caption = QStringLiteral("Spedizioni logistica");

    Section &gh1 = addGroupHeader(QStringLiteral("GroupHeader1"), {}, 825);
    campo(gh1, "Field18", 142, 0, 1984, 425, nullptr, "Num.Scarico:", 16, true);
    campo(gh1, "Field41", 2268, 0, 2126, 425, "KQ02_TarLogisS", nullptr, 16);
    campo(gh1, "Field58", 6945, 142, 1984, 425, nullptr, "Pezze:", 16, true);
    campo(gh1, "npezze", 8929, 71, 1843, 567, nullptr, nullptr, 20.5);
    gh1.addLine(QStringLiteral("Line4"), 135, 780, 10772, 780);
    gh1.onFormat = [this] {
        // The pieces of the first row's unloading movement, over the whole
        // piece table, one stored without a global number too. A first
        // piece that has not left yet has no movement, none or 0 stored
        // (no stock row has id 0): it names and counts nothing, where 0
        // would head the note with every piece that has not left.
        const QString scarico = text(QStringLiteral("Field41")).trimmed();
        if (valorePL(scarico) <= Amount()) {
            setText(QStringLiteral("Field41"), QString());
            setText(QStringLiteral("npezze"), QString());
            return;
        }
        setText(QStringLiteral("npezze"), ritorno(QStringLiteral("SELECT COUNT(*) AS ritorno FROM KQ02_PEZZE "
                                                                 "WHERE KQ02_TarLogisS = ?"),
                                                  {scarico}));
    };

    // One heading per work order: on the code as each piece stores it, a
    // work order whose pieces carry it with and without the blank an
    // importer leaves was headed again at every piece of the other spelling.
    Section &gh2 = addGroupHeader(QStringLiteral("GroupHeader2"), QStringLiteral("KQ01_COD_NUMERO_KQ02"), 2340);
    campo(gh2, "Field10", 142, 142, 2267, 425, nullptr, "Disposizione", 18, true);
    campo(gh2, "dispo", 2409, 142, 1701, 425, "KQ02_COD_NUMERO_KQ01", nullptr, 18);
    campo(gh2, "Field42", 142, 567, 1417, 425, nullptr, "Articolo:", 16, true);
    campo(gh2, "op", 1559, 567, 9142, 425, "KQ01_ARTICOLO", nullptr, 16);
    campo(gh2, "Field44", 142, 992, 1417, 425, nullptr, "Disegno:", 16, true);
    campo(gh2, "Field43", 1559, 992, 3969, 425, "KQ01_DISEGNO", nullptr, 16);
    campo(gh2, "Field46", 5669, 992, 1418, 425, nullptr, "Variante:", 16, true);
    campo(gh2, "Field45", 7087, 992, 3826, 425, "KQ01_COLORE", nullptr, 16);
    campo(gh2, "Field59", 992, 1913, 1843, 426, nullptr, "Num.Pezza", 18);
    campo(gh2, "Field65", 2976, 1913, 2268, 426, nullptr, "Pezza Cliente", 18, false, Align::Right);
    campo(gh2, "Field60", 5386, 1913, 992, 426, nullptr, "Scelta", 18);
    campo(gh2, "Field61", 6378, 1913, 1134, 426, nullptr, "Bagno", 18);
    campo(gh2, "Field64", 7654, 1913, 1133, 426, nullptr, "Cassa", 18);
    campo(gh2, "Field62", 8433, 1913, 2126, 426, nullptr, "Mt.Lordi", 18, false, Align::Right);
    campo(gh2, "cli", 142, 1500, 1000, 200, "KQ01_CLIENTE", nullptr, 8).visible = false;
    campo(gh2, "FBis", 1200, 1500, 1000, 200, nullptr, "NO", 8).visible = false;
    regolePezze(gh2, 1772, 2339);

    aggiungiRighePezze(420);
    aggiungiPiedi(0, 990);
}

} // namespace tz::reports::packinglist
