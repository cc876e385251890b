#pragma once
// What sets one label engine apart from another. The station, the office
// piece module and the simplified stations print labels from the same
// layout file with the same phases; they differ in the items named here.
// Each copy of the engine is a named profile wired to its entry.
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

    // ---- office, simplified-station and uncalled copies of the engine
    // The words of the Mappa key (when chiaveMappa): the station's "MAPPA"
    // and "MAPPAOK"; the office's, which add "MAPPAA4" (an A4 map at the top
    // of the label's page); or the simplified stations', where "MAPPA" alone
    // stops the label: nothing drawn, no map and no end of document.
    enum class ParoleMappa { Stazione, Ufficio, SoloArresto };
    ParoleMappa paroleMappa = ParoleMappa::Stazione;
    // No norm for the work order: nothing is drawn. The simplified stations
    // print without a norm.
    bool controlloNorma = true;
    // A caption line is trimmed before its columns are cut (a value kept
    // in quotes with blanks before it reads as written without them): the
    // piece maintenance form's engine. Otherwise the columns are cut from
    // the value as read.
    bool didascalieRifilate = false;
    // Captions and field captions read in the work order's language
    // (LabelNNi/f/t, CampoPersNNNi/f/t) before the plain key.
    bool didascalieInLingua = true;
    bool campiInLingua = true;
    // The unit of a field caption's [UML] / [UMP]: from the customer's
    // fields 128 and 129, both from the length flag of field 128 (the
    // office's label and the manual-pieces form's uncalled copy: "[UMP]"
    // reads "Lbs" only when that flag is "L"), always metres and
    // kilograms, or left as written.
    enum class UnitaCampi { DaCliente, DaFlagLunghezza, MetriChili, ComeScritte };
    UnitaCampi unitaCampi = UnitaCampi::DaCliente;
    // The norm's flags, "Nascondi note" and an empty field 7 hide fields.
    bool filtriCampi = true;
    // A comment (field 21) beginning with "(" is an internal note and is
    // left out of the label.
    bool commentoTraParentesiNascosto = false;
    // Field 28 (the measured width) converted to yards with the lengths,
    // and no field converted to inches.
    bool yardeCampo28 = false;
    // Field 68 converted to yards with the lengths.
    bool yardeCampo68 = true;
    // Field 21 printed as the described comment (its codes in the label's
    // language, its brackets dropped); without it, as any other field.
    bool campo21Descritto = true;
    // Values are written by their field's rule (yards, inches and pounds,
    // amounts, described comment codes, the grade in the norm's notation);
    // without it every value is printed as trimmed and repeated.
    bool regoleValori = true;
    // Wrapped values: the station's (line breaks made blanks, the comment
    // described), the plain trimmed text, or no wrapping keys at all.
    enum class Acapo { Stazione, TestoSemplice, Nessuno };
    Acapo acapo = Acapo::Stazione;
    // The further lines of a wrapped amount (fields 11, 13 and 68) are cut
    // from the amount with two decimals in seven characters.
    bool acapoImportiFormattati = false;
    // A wrapped comment is trimmed once its codes are described and its
    // brackets dropped: an unknown leading code or a closing bracketed part
    // leaves no blanks at its ends.
    bool acapoCommentoRifilato = false;
    // Headings of the allowance (right-aligned in this many characters) and
    // points columns (right-aligned in six, or the last six as they stand).
    int larghezzaIntestazioneBonifico = 6;
    bool intestazionePuntiAllineata = true;
    // Measure records are the five kinds (ALT, RAP, STF, STS, SPA) or only
    // ALT and RAP (the others are then defects); RapAlt = "SI" prints them
    // in the table where the key is read.
    bool misureCinqueTipi = true;
    bool chiaveRapAlt = true;
    // Rows whose text ends in "***" are hidden defects, left out of the
    // table's first block unless RapAlt = "SI".
    bool difettiCelati = false;
    // The description modes beyond "SI" and "SI+": "SI++" (code, size,
    // description) and the numeric code right-aligned in three.
    bool descrizioneSIPiuPiu = true;
    bool codiceNumerico = true;
    // The code a row shows is the code field less its size letter as it
    // stands: blanks between the code and the letter stay ("XAB M" shows
    // "XAB "); otherwise the code is trimmed.
    bool codiceMostratoIntero = false;
    // A back-side defect is marked "R" before its from-metre in the table
    // and on the map's metre labels.
    bool segnoRetro = true;
    // The allowance column: the station's (the norm's allowance or the
    // stored one, the measured value on ALT/RAP rows), none, or only the
    // measured value of ALT/RAP rows.
    // Norma: the norm's allowance of every row (LabelData::bonificiRiga)
    // with two decimals, blank where it cannot be computed
    // (LabelData::bonificiMancanti); BonNoDec is not read.
    // Ospite: the allowance the host form's own routine gives the row
    // (LabelData::bonificiRiga), two decimals or whole under BonNoDec = "S";
    // a row the routine cannot give (LabelData::bonificiMancanti) leaves
    // its cell unprinted.
    enum class ColonnaBonifico { Stazione, Nessuna, SoloMisure, Norma, Ospite };
    ColonnaBonifico colonnaBonifico = ColonnaBonifico::Stazione;
    // The map's width across: from field 55, the first width reading,
    // fields 2 and 36 and 140 in turn, or field 55 alone (0 draws every
    // band across the whole map). A width record's profile is scaled by
    // the declared width (field 18) or by that reference width.
    bool larghezzaMappaSoloCampo55 = false;
    bool profiloAltezzaSuRiferimento = false;
    // The highest language index whose defect descriptions the map prints
    // (4: Spanish, KQ08_S); beyond it the map prints no description. The
    // defect table prints every language DescrizioneDifetto knows.
    int ultimaLinguaMappa = 4;
    // Where the care symbols stand: the station's, the office's or the
    // simplified stations' places (every table crosses out dry cleaning
    // for a third character "3").
    enum class PostiLavaggio { Stazione, Ufficio, Semplificati };
    PostiLavaggio postiLavaggio = PostiLavaggio::Stazione;
    // The defect counts are drawn before the care symbols.
    bool contaPrimaDeiSimboli = false;

    // A wrapped value leaves its bold on the surface (the simplified
    // stations' engines): what follows the last field, the defect list's
    // headings, prints in it. Otherwise every field ends with bold off.
    bool grassettoDopoAcapo = false;

    // Every field of the range is visited: a field the layout does not
    // place prints its value, and its repeats, where the print position
    // stands, one line under the other; a placed field prints no repeat
    // (the basic station's uncalled copy).
    bool campiNonPostiInColonna = false;
    // A numbered field the form lacks is read as an empty one: a placed
    // field still prints its (empty) value line, so what the drawing puts
    // after it stands where it would under an empty field (the simplified
    // forms' uncalled copies). Otherwise such a field prints no value.
    bool campiMancantiVuoti = false;

    // ---- the piece maintenance form's engine
    // Headings read in the label's language (IntDifi ...) before the plain key.
    bool intestazioniInLingua = true;
    // The description's heading always from the plain IntDif, the other
    // six in the label's language (the manual-pieces form's second engine).
    bool intestazioneDifettoInItaliano = false;
    // The points column (DifPTXX, Intpnt).
    bool colonnaPunti = true;
    // NumMaxDif cuts the table into overflow pages; without it every row
    // is listed under the headings.
    bool limiteRighe = true;
    // Only width readings (ALT) are measures; every other row is a defect.
    bool soloAltMisura = false;
    // DescDif "SI+" and "SI++" modes, and a blank translation replaced by
    // the Italian description in the table.
    bool descrizioniEstese = true;
    // NamFontCmNN / BldFontCmNN choose a field value's face.
    bool fontPerCampo = true;
    // The map's rows pushed apart by MappScMin and continued on a new page
    // past LungPagMap; without it each row stands at its own metre.
    bool mappaSpaziata = true;
    // The rows LungPagMap stops are drawn on a continuation page after the
    // label; without it they are drawn nowhere (the office's label).
    bool seguitoMappa = true;
    // The continuation page comes after everything the label draws (the
    // second column, the care symbols), so those stay on the label's page
    // or on the last page of the rows past NumMaxDif (the simplified forms'
    // second engines); otherwise they follow the continuation onto its page.
    bool seguitoMappaDopoEtichetta = false;

    // ---- the laboratory and processing forms' engines
    // Logos pass through the form's one picture holder
    // (LabelEngine::contenitoreLogo): each logo's file is loaded into it
    // and the holder's picture is painted. An empty file name empties the
    // holder; a file that cannot be read leaves it as it was and paints
    // nothing. A form without a holder paints no logo.
    bool logoNelContenitore = false;
    // MappaStGr = "SI" prints the map's descriptions alone, any other value
    // adds the size letter and the length; the reverse of the later engines.
    bool mappaStGrSoloDescrizione = false;
    // A row's code is the code field less its size letter as it stands: a
    // leading R or X is part of the code the description is looked up by
    // ("RBUC" finds only a code RBUC), and the map prints a row's metre
    // alone, with no mark after it.
    bool codiceComeScritto = false;

    // The inspection station's engine (frmTarno.PrintEtichetta).
    static const EngineProfile &station();
    // The office piece module's engine (FrmStampaCart.PrintEtichetta).
    static const EngineProfile &office();
    // The simplified stations' engines: the basic measuring station
    // (frmTarnoMini.PrintEtichetta) and the manual-pieces form
    // (frmTarnoFitt.PrintEtichetta).
    static const EngineProfile &simplifiedMini();
    static const EngineProfile &simplifiedFitt();
    // The second engines of those forms that nothing calls
    // (frmTarnoMini.PrintEtichetta2, frmTarnoFitt.PrintEtichetta3).
    static const EngineProfile &uncalledMini();
    static const EngineProfile &uncalledFitt();
    // The piece maintenance form's engine (FrmManut.PrintEtichetta): eleven
    // captions and boxes, fields 0 to 53 as they stand, the defect table
    // with the norm's allowances and the label's own map.
    static const EngineProfile &maintenance();
    // The older engine kept by the laboratory form (frmLavoQ.PrintEtichetta)
    // and by the processing register (frmLavo.PrintEtichetta): no norm
    // look-up and none of the later keys, the fields of the form's array
    // only (40 and 8 of them).
    static const EngineProfile &lab();
    static const EngineProfile &processing();

    // ---- second copies (Doppia): the items a copy of the label leaves out
    // or draws its own way. Every default is the station's label; a copy
    // also uses the fields above (codiceNumerico, descrizioneSIPiuPiu,
    // segnoRetro, chiaveRapAlt, intestazionePuntiAllineata,
    // commentoTraParentesiNascosto).
    //
    // The copy drawn after this label at py1 + Doppia on the same surface,
    // with its own profile; none: no copy.
    const EngineProfile *copiaDoppia = nullptr;
    // Field gates: the notes (21) under KQ11_CFLAG12 and the composition
    // (48) under KQ11_flag17.
    bool noteDaFlag12 = true;
    // The grade (17) and field 164 under KQ11_CFLAG13.
    bool sceltaDaFlag13 = true;
    // Field 164 goes with the grade under KQ11_CFLAG13 (the station's); the
    // office's label leaves out only the grade and prints field 164 always.
    bool campo164DaFlag13 = true;
    bool composizioneDaFlag17 = true;
    // Field 17 in the norm's notation (ValoreNorma) rather than as stored.
    bool sceltaInNotazioneNorma = true;
    // RipNCampo/RipDCampo repeats of plain values.
    bool ripetizioniCampi = true;
    // The default face set again after each field; without it a caption is
    // printed in the face of the value before it.
    bool fontPredefinitoDopoCampo = true;
    // The legend (LegY).
    bool legenda = true;
    // Defect table: the second column (MaxDifCol); overflow pages of
    // NumMaxDifC rows; the allowance column always from the norm
    // (LabelData::bonificiRiga), with two decimals unless BonNoDec = "S",
    // never the stored one, blank where the norm cannot give it
    // (LabelData::bonificiMancanti); no table while "Mappatura senza
    // difetti" is ticked.
    bool secondaColonna = true;
    bool righePerPaginaSeguito = true;
    // The rows past NumMaxDif go on a page of their own after the label;
    // without it the first column stops at NumMaxDif and the rest prints
    // nowhere, no page begun for it (the basic station's uncalled copy).
    bool righeOltreLimite = true;
    // On the map's continuation page a measure row's metre stands at the
    // height of the defect row before it (before the first, where the map
    // left its last defect), not in its own slot.
    bool metreMisuraAlDifettoSeguito = false;
    // On the map's continuation page a measure row's metre stands at the
    // height of its point on the width line, as on the map; its own slot
    // stays empty (the laboratory forms' older engine).
    bool metreMisuraAlPuntoSeguito = false;
    // On the map's continuation page every measure row is drawn as a width
    // reading: a point of the width line at the height of its metre, with
    // MappaDescAlt and its value (the simplified forms' second engines);
    // otherwise only ALT rows are, and the others print MappaDescRap.
    bool misureSeguitoComeAlt = false;
    // After a NumMaxDifBis page break the overflow rows start again at line
    // 1 of the new page (the office's label and its copy); otherwise they
    // keep the lines their list position gives them.
    bool seguitoRiparteDopoBis = false;
    // NumMaxDifBis begins a further overflow page every so many rows (the
    // older engine of the laboratory forms knows no such key).
    bool pagineSeguitoBis = true;
    // A MaxDifCol given sends no row to the overflow pages, also when the
    // list fits in the first column (the office's label).
    bool maxDifColSenzaSeguito = false;
    // The back-side mark before a from-metre only where the description
    // mode works the row's code out ("SI", "SI+", and "SI++" on the label's
    // own rows); in any other mode no row is marked (the office's label).
    bool segnoRetroSoloConDescrizione = false;
    bool bonificoSempreCalcolato = false;
    bool tabellaNascostaSenzaDifettiMappa = false;
    // Map: a frame of four sides (else three: the measure line is the right
    // side); every measure row a point of the measure line at the height
    // of its metre (else width readings at their label, the other measures
    // as MappaDescRap texts).
    bool cornicePienaMappa = true;
    bool misureAlMetro = false;

    // The second copy of the station's label (frmTarno.PrintEtichettaDoppia)
    // and of the office piece module's (FrmStampaCart.PrintEtichettaDoppia).
    static const EngineProfile &stationSecondCopy();
    static const EngineProfile &officeSecondCopy();
};

} // namespace tz::labels
