#pragma once
// Five customer layouts of the import form, each a profile of the one
// import frame (importazione.h).
#include "exchange/import/importazione.h"

namespace tz::importazione {

// TIPO1/bis: the article file "ARTIFINI.SEQ" beside the work-order file
// first brings the customer's articles into the article master (fibre,
// washing and brand codes turned into texts by the sections
// "COMPOSIZIONI", "LAVAGGI" and "MARCHI" of pelvanto.ini in the program
// folder); then every work-order line with metres is one work order, which
// takes composition, brand, free text, washing text and widths from its
// article. A missing article file brings no article in; a missing
// pelvanto.ini or code entry gives the empty text in its place; one that is
// there but cannot be read stops the run, nothing written.
FormatoImportazione formatoTipo1Bis();

// Quarvl ("SOLO DISPO"): one work order per line longer than 30 characters
// with metres above 0; the line is kept whole in KQ01_IMPORTATO.
FormatoImportazione formatoQuarvl();

// Nuvra, comma-separated, 13 fields (the last takes the rest of the line):
// consecutive lines agreeing on their first nine fields are one work order
// whose metres are their sum; every line is an origin piece with its metres.
FormatoImportazione formatoNuvra();
// The older twelve-field Nuvra layout: one work order per line, no origin
// pieces; the supplier is the rest of the line less its last character.
FormatoImportazione formatoNuvraDodiciCampi();

// Morlo, tab-separated: every "CO" record is one work order (27 fields, each
// ended by a tab), kept whole in KQ01_IMPORTATO.
FormatoImportazione formatoMorlo();

// Gessaro, fixed width: every line is one work order with the station
// notes, the composition of five fibre slots and the price chosen among the
// customer's three prices by the notes and the finishing code.
FormatoImportazione formatoGessaro();

} // namespace tz::importazione
