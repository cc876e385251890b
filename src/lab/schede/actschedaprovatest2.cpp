#include "actschedaprovatest2.h"

#include "blocchi_a.h"

namespace tz::lab {

using namespace Qt::StringLiterals;
using namespace blocchi;

namespace {

ProfiloScheda profiloTest2()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST2"_s;
    p.titolo = u"SOLIDITA’ DEL COLORE ALLO SFREGAMENTO"_s;
    p.topNote = 12472;
    p.altezzaNote = 1134;
    p.altezzaPiede = 960;
    return p;
}

} // namespace

ActSchedaProvaTEST2::ActSchedaProvaTEST2() : SchedaProva(profiloTest2())
{
    rpt::Section &d = dettaglio();
    const Colonne c;
    intestazione(d, u"tipoprova"_s, {142, 3118, 5102, 284}, {});
    intestazione(d, u"Field13"_s, {142, 3685, 3118, 284}, u"RISULTATI PROVA:"_s);
    riga(d, c, u"Label79"_s, u"risultato0"_s, 4110, 284, u"Ordito"_s);
    riga(d, c, u"Label80"_s, u"risultato1"_s, 4535, 284, u"Trama"_s);
    // Each heading leaves room below it for the samples.
    intestazione(d, u"Field14"_s, {142, 5244, 3118, 284}, u"CAMPIONE ORIGINALE:"_s);
    intestazione(d, u"Field15"_s, {142, 7654, 3118, 284}, u"ORDITO:"_s);
    intestazione(d, u"Field16"_s, {142, 10064, 3118, 284}, u"TRAMA:"_s);

    // Runs in each band of the run: the test type it reads may already be
    // the English one, so both spellings pick the same title.
    onInglese = [this] {
        const QString tipo = text(u"tipoprova"_s);
        if (tipo == u"PROVA A SECCO"_s || tipo == u"DRY TEST"_s) {
            setText(profilo().nomeTitolo, u"COLOR FASTNESS TO DRY RUBBING"_s);
            setText(u"tipoprova"_s, u"DRY TEST"_s);
        } else if (tipo == u"PROVA A UMIDO"_s || tipo == u"WET TEST"_s) {
            setText(profilo().nomeTitolo, u"COLOR FASTNESS TO WET RUBBING"_s);
            setText(u"tipoprova"_s, u"WET TEST"_s);
        } else {
            // Any other test type has no English text on this sheet and
            // prints as the form holds it.
            setText(profilo().nomeTitolo, u"COLOR FASTNESS TO RUBBING (DRY AND WET)"_s);
        }
        scriviTesti(*this, {
            {"Field13", u"TEST RESULTS"_s},
            {"Label79", u"Warp:"_s},
            {"Label80", u"Weft:"_s},
            {"Field14", u"ORIGINAL SAMPLE:"_s},
            {"Field15", u"Warp:"_s},
            {"Field16", u"Weft:"_s},
        });
    };
}

void ActSchedaProvaTEST2::riempi(const ValoriModulo &valori)
{
    setText(u"risultato0"_s, valori.campo(7));
    setText(u"risultato1"_s, valori.campo(8));
    setText(u"tipoprova"_s, valori.testo(u"tipoprova"_s));
}

} // namespace tz::lab
