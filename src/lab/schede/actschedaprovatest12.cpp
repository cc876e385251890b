/*
 * Builds the pilling sheet from three row tables: the instrument, the graded results and the note
 * that explains the grades. The constructor lays them out from top to bottom through m_blocco,
 * then adjusts single controls it finds by name, so those names must agree with the tables.
 * riempi() copies form boxes through the middle table, the one whose rows carry box numbers.
 */
#include "actschedaprovatest12.h"

namespace tz::lab {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

ProfiloScheda test12Profilo()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST12"_s;
    p.titolo = u"TENDENZA ALLA FORMAZIONE DI PELOSITA' SUPERFICIALE E DI PALLINE (pilling)"_s;
    p.titoloInglese = u"PROPENSITY TO SURFACE PILLING (MARTINDALE)"_s;
    // The text of the standard is a constant of this profile, so it does not depend on anything
    // riempi() receives.
    p.norma = FonteNorma::Layout;
    p.testoNorma = u"UNI EN ISO 12945-2:2002 (*)"_s;
    p.leftNorma = 71;
    p.altezzaPiede = 990;
    return p;
}

// The row has a caption but no value field: the constructor places the instrument's name itself,
// as a constant that no form box supplies.
constexpr RigaB kTest12Strumento[] = {
    {.nome = u"lblStrumento", .italiano = u"Strumento:", .inglese = u"Instrument"},
};

// The abradant has no English caption: it prints in Italian in both
// languages.
constexpr RigaB kTest12Righe[] = {
    {.nome = u"lblGiri125", .italiano = u"Valutazione aspetto a 125 giri", .inglese = u"Change at 125 revs.",
     .unita = u"grado", .campo = u"risultato1", .casella = 73},
    {.nome = u"lblGiri500", .italiano = u"Valutazione aspetto a 500 giri", .inglese = u"Change at 500 revs.",
     .unita = u"grado", .campo = u"risultato2", .casella = 75},
    {.nome = u"lblGiri1000", .italiano = u"Valutazione aspetto a 1000 giri", .inglese = u"Change at 1000 revs.",
     .unita = u"grado", .campo = u"risultato3", .casella = 76},
    {.nome = u"lblGiri2000", .italiano = u"Valutazione aspetto a 2000 giri", .inglese = u"Change at 2000 revs.",
     .unita = u"grado", .campo = u"risultato4", .casella = 77},
    {.nome = u"lblGiri5000", .italiano = u"Valutazione aspetto a 5000 giri", .inglese = u"Change at 5000 revs.",
     .unita = u"grado", .campo = u"risultato5", .casella = 78},
    {.nome = u"lblGiri7000", .italiano = u"Valutazione aspetto a 7000 giri", .inglese = u"Change at 7000 revs.",
     .unita = u"grado", .campo = u"risultato6", .casella = 79},
    {.tipo = TipoRigaB::Testo, .nome = u"lblGradoFinale",
     .italiano = u"Il grado finale sopra riportato si riferiscle a pelosità e pilling.",
     .inglese = u"The final grade above refers to pilling and fuzzing"},
    {.nome = u"lblProvette", .italiano = u"Numero delle provette:", .inglese = u"Nr of specimens:", .unita = u"n.",
     .campo = u"risultato7", .casella = 80},
    {.nome = u"lblAbradente", .italiano = u"Abradente usato:", .campo = u"risultato8", .casella = 81},
    {.nome = u"lblCarico", .italiano = u"Carico applicato:", .inglese = u"Load applied:", .unita = u"g.",
     .campo = u"risultato9", .casella = 82},
};

// These rows are text alone, with neither value field nor box, so riempi() does not use them. The
// descriptions of grades 3, 2 and 1 are long and ask for a height of 510, twice the 255 that the
// constructor sets for the rows of the note.
constexpr RigaB kTest12Nota[] = {
    {.tipo = TipoRigaB::Testo, .nome = u"lblNota", .italiano = u"NOTA ESPLICATIVA DEI RISULTATI:",
     .inglese = u"EXPLANATORY NOTE OF THE RESULTS", .grassetto = true},
    {.tipo = TipoRigaB::Testo, .nome = u"lblGrado5", .italiano = u"grado 5: Nessun cambiamento",
     .inglese = u"Grade 5: no change"},
    {.tipo = TipoRigaB::Testo, .nome = u"lblGrado4",
     .italiano = u"grado 4: Leggera pelosità superficiale e/o formazione di pilling",
     .inglese = u"Grade 4: slight surface fuzzing and/or partially formed pills"},
    {.tipo = TipoRigaB::Testo, .nome = u"lblGrado3",
     .italiano = u"grado 3: Moderata pelosità superficiale e/o moderato pilling; palline di dimensione e densità "
                 u"variabile che ricoprono parzialmente la superficie della provetta",
     .inglese = u"Grade 3: moderate surface fuzzing and/or moderate pilling. Pills of varying size and density "
                u"partially covering the speciement surface",
     .altezza = 510},
    {.tipo = TipoRigaB::Testo, .nome = u"lblGrado2",
     .italiano = u"grado 2: Distinta pelosità superficiale e/o distinto pilling; palline di dimensione e densità "
                 u"variabile che ricoprono un'ampia parte sulla provetta",
     .inglese = u"Grade 2: distinct surface fuzzing and/or distinct pilling. Pills of varying size and density "
                u"covering a large proportion of the speciement surface",
     .altezza = 510},
    {.tipo = TipoRigaB::Testo, .nome = u"lblGrado1",
     .italiano = u"grado 1: Intensa pelosità superficiale e/o intenso pilling; palline di dimensione e densità "
                 u"variabile che ricoprono l'intera superficie della provetta",
     .inglese = u"Grade 1: dense surface fuzzing and/or severe pilling. Pills of varying size and density "
                u"covering the whole of the speciemen surface",
     .altezza = 510},
};

} // namespace

ActSchedaProvaTEST12::ActSchedaProvaTEST12() : SchedaProva(test12Profilo()), m_blocco(dettaglio())
{
    ColonneRiga strumento;
    strumento.larghezza = 1700;
    costruisciRighe(m_blocco, 2750, 340, strumento, kTest12Strumento);
    // Shares the top of 2750 with the caption row and starts at 1900, beyond the 1700 given to the
    // caption's width; the two have to be moved together.
    m_blocco.campo(u"Field13"_s, {1900, 2750, 5000, 284}, u"ABRASIOMETRO MARTINDALE"_s);

    ColonneRiga colonne;
    colonne.larghezza = 4400;
    colonne.unita = 4700;
    colonne.valore = 5600;
    // The return value gives the note its place: the note starts 300 below it, so its top is not a
    // separate number to be kept in step with this table.
    const Tw fondo = costruisciRighe(m_blocco, 3200, 340, colonne, kTest12Righe);
    // The abradant is a text, not a grade: its field starts right after the
    // caption and runs across the unit and value columns.
    Label &abradente = get<Label>(u"lblAbradente"_s);
    // The rows share a caption width of 4400; this one is cut to 2000 to make way for the field
    // that starts at 2200. These changes must follow costruisciRighe(), which creates the controls
    // that get() looks up.
    abradente.rect.width = 2000;
    Field &abradenteCampo = get<Field>(u"risultato8"_s);
    abradenteCampo.rect.left = 2200;
    // Keeps the right edge level with the other values. They end at 5600 + larghezzaValore; this
    // field starts at 2200 and is 3400 + larghezzaValore wide, which ends at the same place. A new
    // left edge has to be changed here as well.
    abradenteCampo.rect.width = colonne.valore + colonne.larghezzaValore - 2200;

    ColonneRiga nota;
    nota.altezza = 255;
    costruisciRighe(m_blocco, fondo + 300, 300, nota, kTest12Nota);
    // The font size is set control by control after the build. Each name is looked up as a Label,
    // so a row marked didascaliaCampo, whose caption is a Field, would not fit in this table.
    for (const RigaB &riga : kTest12Nota)
        get<Label>(QString::fromUtf16(riga.nome)).font.size = 9;
    onInglese = [this] { m_blocco.applicaInglese(); };
}

void ActSchedaProvaTEST12::riempi(const ValoriModulo &valori)
{
    // The table pairs boxes with fields, and the numbers have a gap: box 73 goes to risultato1 but
    // box 75 to risultato2, because 74 is read by the TEST11 sheet.
    copiaRighe(*this, valori, kTest12Righe);
}

} // namespace tz::lab
