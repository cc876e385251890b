#pragma once
// What sets one label engine apart from another. The station, the office
// piece module and the simplified stations print labels from the same
// layout file with the same phases; they differ in the items named here.
// Each copy of the engine is a named profile; only the station's is built
// and wired so far, the others come as their callers land.
#include <QString>

namespace tz::labels {

struct EngineProfile {
    QString nome;
    // Captions Label01..LabelNN, boxes BoxLn01..BoxLnNN, fields 0..N.
    int ultimaDidascalia = 51;
    int ultimoBox = 11;
    int ultimoCampo = 999;
    // A caption tied by TxLbl NN to a numbered field is left out when the
    // field is empty.
    bool didascalieLegateACampi = true;
    // Captions 01 and 02 are heading captions printed only under the norm
    // flag KQ11_CFLAG10 ("intestazione").
    bool intestazioneDaFlag = true;
    // The order-and-piece line of TarnoZT.ini [Varie] InfoPezzaY.
    bool rigaInfoPezza = true;
    // The key Mappa chooses a full defect map ("MAPPA" alone, "MAPPAOK"
    // under the label).
    bool chiaveMappa = true;
    // The legend printed on the label: listLeg (Italian) or listLeg2 (the
    // work order's language).
    bool legendaInLingua = false;
    // Closing items: care symbols, defect counts, second copy.
    bool simboliLavaggio = true;
    bool contaDifetti = true;
    bool secondaCopia = true;
    // The engine ends the print document at the end of every label.
    bool chiudeDocumento = true;

    // Differences already seen in the other copies, for their profiles to
    // come: the office module answers the map word "MAPPAA4" with an A4
    // map, the simplified stations stop at caption 11 or have none and at
    // field 200, and some copies end no document of their own.

    // The inspection station's engine (frmTarno.PrintEtichetta).
    static const EngineProfile &station();
};

} // namespace tz::labels
