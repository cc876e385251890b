/*
 * Prints rubbing fastness as two halves of one page, dry on the left and wet on the right, with
 * matching tops so the grades can be compared across. The constructor fixes all captions and
 * positions, riempi writes just the four grades, and onInglese replaces captions without touching
 * the grades.
 */
#include "actschedaprovatest7.h"

#include "blocchi_a.h"

namespace tz::lab {

using namespace Qt::StringLiterals;
using namespace blocchi;

namespace {

ProfiloScheda profiloTest7()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST7"_s;
    p.titolo = u"SOLIDITA’ DEL COLORE ALLO SFREGAMENTO"_s;
    p.titoloInglese = u"COLOUR FASTNESS TO RUBBING"_s;
    p.topNote = 12543;
    p.altezzaNote = 1063;
    return p;
}

} // namespace

ActSchedaProvaTEST7::ActSchedaProvaTEST7() : SchedaProva(profiloTest7())
{
    rpt::Section &d = dettaglio();
    // The dry half uses the default columns of Colonne. The wet half gives caption left and width,
    // then value left and width: 5811 + 2835 = 8646, short of the value at 9071.
    const Colonne secco;
    const Colonne umido{5811, 2835, 9071, 1134};

    // The dry test on the left, the wet test on the right.
    intestazione(d, u"tipoprova"_s, {142, 3118, 5102, 284}, u"PROVA A SECCO"_s);
    intestazione(d, u"Field17"_s, {5811, 3118, 5102, 284}, u"PROVA A UMIDO"_s);
    intestazione(d, u"Field13"_s, {142, 3685, 3118, 284}, u"RISULTATI PROVA:"_s);
    intestazione(d, u"Field18"_s, {5811, 3685, 3118, 284}, u"RISULTATI PROVA:"_s);
    riga(d, secco, u"Label79"_s, u"risultato0"_s, 4110, 284, u"Ordito"_s);
    riga(d, umido, u"Label81"_s, u"risultato2"_s, 4110, 284, u"Ordito"_s);
    riga(d, secco, u"Label80"_s, u"risultato1"_s, 4535, 284, u"Trama"_s);
    riga(d, umido, u"Label82"_s, u"risultato3"_s, 4535, 284, u"Trama"_s);
    // Below each heading the room for the samples, down to the notes.
    intestazione(d, u"Field14"_s, {142, 5244, 3118, 284}, u"CAMPIONE ORIGINALE:"_s);
    intestazione(d, u"Field23"_s, {5811, 5244, 3118, 284}, u"CAMPIONE ORIGINALE:"_s);
    // The gaps are where samples go: the original has 5528 to 9638, the rubbed warp 9921 to 11622,
    // and the weft 11906 to the notes at 12543. Moving topNote changes the last one.
    intestazione(d, u"Field15"_s, {142, 9638, 3118, 283}, u"ORDITO:"_s);
    intestazione(d, u"Field21"_s, {5811, 9638, 3118, 283}, u"ORDITO:"_s);
    intestazione(d, u"Field16"_s, {142, 11622, 3118, 284}, u"TRAMA:"_s);
    intestazione(d, u"Field22"_s, {5811, 11622, 3118, 284}, u"TRAMA:"_s);

    onInglese = [this] {
        scriviTesti(*this, {
            {"tipoprova", u"DRY TEST"_s},
            {"Field17", u"WET TEST"_s},
            {"Field13", u"TEST RESULTS:"_s},
            {"Field18", u"TEST RESULTS:"_s},
            {"Label79", u"WARP"_s},
            {"Label81", u"WARP"_s},
            {"Label80", u"WEFT"_s},
            {"Label82", u"WEFT"_s},
            {"Field14", u"ORIGINAL SAMPLE"_s},
            {"Field23", u"ORIGINAL SAMPLE"_s},
            {"Field15", u"WARP"_s},
            {"Field21", u"WARP"_s},
            {"Field16", u"WEFT"_s},
            {"Field22", u"WEFT"_s},
        });
    };
}

void ActSchedaProvaTEST7::riempi(const ValoriModulo &valori)
{
    // Within each test the form numbers weft before warp, so the boxes cross: dry warp is 32 and
    // dry weft 31, wet warp 34 and wet weft 33.
    setText(u"risultato0"_s, valori.campo(32));
    setText(u"risultato1"_s, valori.campo(31));
    setText(u"risultato2"_s, valori.campo(34));
    setText(u"risultato3"_s, valori.campo(33));
}

} // namespace tz::lab
