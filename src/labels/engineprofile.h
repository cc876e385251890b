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

    // ---- second copies (Doppia): the items a copy of the label leaves out
    // or draws its own way. Every default is the station's label.
    //
    // The copy drawn after this label at py1 + Doppia on the same surface,
    // with its own profile; none: no copy.
    const EngineProfile *copiaDoppia = nullptr;
    // Field gates: the notes (21) under KQ11_CFLAG12 and the composition
    // (48) under KQ11_flag17; notes whose text begins with "(" left out.
    bool noteDaFlag12 = true;
    bool composizioneDaFlag17 = true;
    bool noteTraParentesiNascoste = false;
    // Field 17 in the norm's notation (ValoreNorma) rather than as stored.
    bool sceltaInNotazioneNorma = true;
    // RipNCampo/RipDCampo repeats of plain values.
    bool ripetizioniCampi = true;
    // The default face set again after each field; without it a caption is
    // printed in the face of the value before it.
    bool fontPredefinitoDopoCampo = true;
    // The legend (LegY).
    bool legenda = true;
    // Defect table: measure rows under RapAlt; "SI++" (code, size and
    // description); the code right-aligned as a number in three; the
    // back-side "R" before the from metre; the points heading right-aligned
    // in six (else its last six characters); the second column (MaxDifCol);
    // overflow pages of NumMaxDifC rows.
    bool righeMisuraInTabella = true;
    bool descrizioneConTaglia = true;
    bool codiceNumerico = true;
    bool segnoRetroInTabella = true;
    bool intestazionePuntiAllineata = true;
    bool secondaColonna = true;
    bool righePerPaginaSeguito = true;
    // The allowance column always from the norm (LabelData::bonificiRiga),
    // with two decimals unless BonNoDec = "S"; else the stored allowance.
    bool bonificoSempreCalcolato = false;
    // No table while "Mappatura senza difetti" is ticked.
    bool tabellaNascostaSenzaDifettiMappa = false;
    // Map: a frame of four sides (else three: the measure line is the right
    // side); every measure row a point of the measure line at the height
    // of its metre (else width readings at their label, the other measures
    // as MappaDescRap texts); metre labels marked "R" on the back side.
    bool cornicePienaMappa = true;
    bool misureAlMetro = false;
    bool segnoRetroInMappa = true;

    // The second copy of the station's label (frmTarno.PrintEtichettaDoppia)
    // and of the office piece module's (FrmStampaCart.PrintEtichettaDoppia).
    static const EngineProfile &stationSecondCopy();
    static const EngineProfile &officeSecondCopy();
};

} // namespace tz::labels
