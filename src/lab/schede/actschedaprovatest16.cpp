/*
 * Builds the thread count sheet from a single table that holds the number of measurements and the
 * two series, warp and weft, each under its own heading. The constructor turns the table into
 * controls through m_blocco, and riempi() goes through the same table to copy the form boxes. The
 * order of the table is the order on the sheet, whatever the box numbers are.
 */
#include "actschedaprovatest16.h"

namespace tz::lab {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

ProfiloScheda test16Profilo()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST16"_s;
    p.titolo = u"NUMERO DI FILI PER UNITA' DI LUNGHEZZA"_s;
    p.titoloInglese = u"NUMBER OF THREADS PER UNIT OF LENGTH"_s;
    // This sheet prints no standard, so the profile gives no text for one.
    p.norma = FonteNorma::Nessuna;
    p.altezzaDettaglio = 14031;
    return p;
}

// The averages are typed on the form like the determinations. The captions
// of the two series repeat, so each control carries its series' letter.
constexpr RigaB kTest16Righe[] = {
    {.nome = u"lblMisurazioni", .italiano = u"Numero misurazioni eseguite:", .inglese = u"Performed measurements:",
     .campo = u"risultato0", .casella = 110},
    {.tipo = TipoRigaB::Testo, .nome = u"Field14", .italiano = u"Numero di fili di ordito/cm",
     .inglese = u"Number of warp / cm wires", .didascaliaCampo = true, .grassetto = true},
    {.nome = u"lblOrdito1", .italiano = u"Prima determinazione n.", .inglese = u"1st determination nr",
     .campo = u"risultato1", .casella = 104},
    {.nome = u"lblOrdito2", .italiano = u"Seconda determinazione n.", .inglese = u"2nd determination nr",
     .campo = u"risultato2", .casella = 105},
    {.nome = u"lblOrdito3", .italiano = u"Terza determinazione n.", .inglese = u"3rd determination nr",
     .campo = u"risultato3", .casella = 106},
    {.nome = u"lblOrdito4", .italiano = u"Quarta determinazione n.", .inglese = u"4rt determination nr",
     .campo = u"risultato4", .casella = 107},
    {.nome = u"lblOrdito5", .italiano = u"Quita determinazione n.", .inglese = u"5ft determination nr",
     .campo = u"risultato5", .casella = 108},
    {.nome = u"lblOrditoMedia", .italiano = u"Media n.", .inglese = u"Average nr", .campo = u"risultato6",
     .casella = 109},
    {.tipo = TipoRigaB::Testo, .nome = u"Field15", .italiano = u"Numero di trame/cm",
     .inglese = u"Number of weft/ cm wires", .didascaliaCampo = true, .grassetto = true},
    {.nome = u"lblTrama1", .italiano = u"Prima determinazione n.", .inglese = u"1st determination nr",
     .campo = u"risultato7", .casella = 111},
    {.nome = u"lblTrama2", .italiano = u"Seconda determinazione n.", .inglese = u"2nd determination nr",
     .campo = u"risultato8", .casella = 112},
    {.nome = u"lblTrama3", .italiano = u"Terza determinazione n.", .inglese = u"3rd determination nr",
     .campo = u"risultato9", .casella = 113},
    {.nome = u"lblTrama4", .italiano = u"Quarta determinazione n.", .inglese = u"4rt determination nr",
     .campo = u"risultato10", .casella = 114},
    {.nome = u"lblTrama5", .italiano = u"Quita determinazione n.", .inglese = u"5ft determination nr",
     .campo = u"risultato11", .casella = 115},
    {.nome = u"lblTramaMedia", .italiano = u"Media n.", .inglese = u"Average nr", .campo = u"risultato12",
     .casella = 116},
};

} // namespace

// m_blocco is built on the section that dettaglio() returns. This works because the base class is
// constructed before the members.
ActSchedaProvaTEST16::ActSchedaProvaTEST16() : SchedaProva(test16Profilo()), m_blocco(dettaglio())
{
    ColonneRiga colonne;
    colonne.larghezza = 3600;
    // No unit column is set: the rows carry no unit, and "/cm" stands in the headings of the two
    // series.
    colonne.valore = 3900;
    // The names in the table must stay unique, since values are written to controls by name. That
    // is why the two "Media n." rows are lblOrditoMedia and lblTramaMedia.
    costruisciRighe(m_blocco, 2551, 340, colonne, kTest16Righe);
    onInglese = [this] { m_blocco.applicaInglese(); };
}

void ActSchedaProvaTEST16::riempi(const ValoriModulo &valori)
{
    // Box numbers do not follow the fields evenly. Boxes 104 to 109 go to risultato1 to
    // risultato6, box 110 to risultato0, and boxes 111 to 116 to risultato7 to risultato12. The
    // distance is thus 103 for the warp and 104 for the weft, so a field's number cannot be worked
    // out from its box with one formula.
    copiaRighe(*this, valori, kTest16Righe);
}

} // namespace tz::lab
