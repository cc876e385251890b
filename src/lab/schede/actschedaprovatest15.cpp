/*
 * Draws and fills the hot ironing sheet. The constructor places one row for each result, and
 * riempi() writes the temperature, the colour change and the staining on itself directly, then
 * goes through fibreStiro for the six fibres. Row names tie the three places together: the
 * constructor, the English list and the fibre table must use the same ones.
 */
#include "actschedaprovatest15.h"

#include "blocchi_a.h"

namespace tz::lab {

using namespace Qt::StringLiterals;
using namespace blocchi;

namespace {

ProfiloScheda profiloTest15()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST15"_s;
    p.titolo = u"SOLIDITA’ DEL COLORE ALLA STIRATURA A CALDO "_s;
    p.titoloInglese = u"COLOUR FASTNESS TO IRONING HOT"_s;
    return p;
}

// The staining rows: box, value, fibre caption.
struct FibraStiro {
    int box;
    const char *valore;
    const char *etichetta;
};
// The boxes run backwards against the values: box number and value number add up to 102, as in 100
// with risultato2 and 95 with risultato7. Putting the boxes in rising order would print the grades
// beside the wrong fibres.
constexpr FibraStiro fibreStiro[] = {
    {100, "risultato2", "Label80"}, {99, "risultato3", "Label81"}, {98, "risultato4", "Label82"},
    {97, "risultato5", "Label83"},  {96, "risultato6", "Label84"}, {95, "risultato7", "Label85"},
};

} // namespace

ActSchedaProvaTEST15::ActSchedaProvaTEST15() : SchedaProva(profiloTest15())
{
    rpt::Section &d = dettaglio();
    const Colonne c;
    intestazione(d, u"Field13"_s, {142, 3189, 3118, 283}, u"RISULTATI PROVA:"_s);
    riga(d, c, u"Label79"_s, u"risultato0"_s, 3614, 284, u"Temperatura di stiratura : "_s);
    riga(d, c, u"Label86"_s, u"risultato1"_s, 4039, 284, u"degradazione del colore :   "_s);
    riga(d, c, u"Label91"_s, u"risultato1b"_s, 4465, 283, u"scarico del colore su se stesso:  "_s);
    intestazione(d, u"Field14"_s, {142, 5386, 3118, 283}, u"SCARICO COLORE SU:"_s);
    // The fibre's name is given only here, while its box stands in fibreStiro: Label80 is wool and
    // takes box 100. Both places have to change if the fibres are reordered.
    riga(d, c, u"Label80"_s, u"risultato2"_s, 5740, 284, u"LANA"_s);
    riga(d, c, u"Label81"_s, u"risultato3"_s, 6165, 284, u"POLIACRILICO"_s);
    riga(d, c, u"Label82"_s, u"risultato4"_s, 6591, 283, u"POLIESTERE"_s);
    riga(d, c, u"Label83"_s, u"risultato5"_s, 7016, 283, u"POLIAMMIDE"_s);
    riga(d, c, u"Label84"_s, u"risultato6"_s, 7441, 283, u"COTONE"_s);
    riga(d, c, u"Label85"_s, u"risultato7"_s, 7866, 284, u"ACETATO"_s);

    onInglese = [this] {
        scriviTesti(*this, {
            {"Field13", u"TEST RESULTS:"_s},
            {"Label79", u"Ironing temperature:"_s},
            {"Label86", u"Color degradation:"_s},
            {"Label91", u"Color drain on itself:"_s},
            {"Field14", u"STAINING ON:"_s},
            {"Label80", u"WOOL"_s},
            {"Label81", u"ACRYLIC"_s},
            {"Label82", u"POLYESTER"_s},
            {"Label83", u"NYLON"_s},
            {"Label84", u"COTTON"_s},
            {"Label85", u"ACETATE"_s},
        });
    };
}

void ActSchedaProvaTEST15::riempi(const ValoriModulo &valori)
{
    // The unit becomes part of the value, as the row has no column for it: 150 in box 101 prints
    // as "150 °C".
    setText(u"risultato0"_s, valori.campo(101) + u" °C"_s);
    setText(u"risultato1"_s, valori.campo(102));
    setText(u"risultato1b"_s, valori.campo(103));
    // The fibres pass their caption's name along with the value, so that a blank box can take the
    // whole row off the sheet. The three results above are set directly and keep their rows.
    for (const FibraStiro &f : fibreStiro)
        valoreSePieno(*this, QString::fromLatin1(f.valore), QString::fromLatin1(f.etichetta), valori.campo(f.box));
}

} // namespace tz::lab
