#include "actschedaprovatest4.h"

#include "blocchi_a.h"

namespace tz::lab {

using namespace Qt::StringLiterals;
using namespace blocchi;

namespace {

ProfiloScheda profiloTest4()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST4"_s;
    p.titolo = u"STABILITA’ DIMENSIONALE AL VAPORE"_s;
    return p;
}

} // namespace

ActSchedaProvaTEST4::ActSchedaProvaTEST4() : SchedaProva(profiloTest4())
{
    rpt::Section &d = dettaglio();
    // The machines line (dry cleaning) stands above the method line (steam).
    intestazione(d, u"tipoprova2"_s, {142, 2693, 10771, 284}, {}).visible = false;
    intestazione(d, u"tipoprova"_s, {142, 3118, 10771, 284}, u"PRESSA HOFFMANN"_s);
    // Warp and weft on one line, warp on the left.
    riga(d, Colonne{142, 1134, 1418, 1417}, u"Label81"_s, u"risultato0"_s, 3827, 284, u"ORDITO"_s);
    riga(d, Colonne{3402, 1134, 4678, 1417}, u"Label79"_s, u"risultato1"_s, 3827, 284, u"TRAMA"_s);

    onInglese = [this] {
        if (m_secco) {
            setText(profilo().nomeTitolo, u"DIMENSIONAL STABILITY IN DRY-COMMERCIAL"_s);
            setText(u"tipoprova2"_s, u"MACHINES: DRY CLEANING INDUSTRIAL"_s);
        } else {
            setText(profilo().nomeTitolo, u"DIMENSIONAL CHANGE TO DRYCLEANING"_s);
            setText(u"tipoprova"_s, u"HOFFMANN PRESS"_s);
            setText(u"tipoprova2"_s, {});
        }
        scriviTesti(*this, {{"Label81", u"WARP"_s}, {"Label79", u"WEFT"_s}});
    };
}

void ActSchedaProvaTEST4::riempi(const ValoriModulo &valori)
{
    setText(u"risultato0"_s, valori.campo(18) + u"%"_s);
    setText(u"risultato1"_s, valori.campo(17) + u"%"_s);
    m_secco = valori.testo(u"tipoprova"_s) == u"LAV SECCO"_s;
    if (!m_secco)
        return;
    // Dry cleaning has no norm line and no press: the machines line instead.
    mostra(*this, {"tipoprova", "tnorma"}, false);
    get(u"tipoprova2"_s).visible = true;
    setText(profilo().nomeTitolo, u"STABILITA' DIMENSIONALE AL LAVAGGIO A SECCO-COMMERCIALE"_s);
    setText(u"tipoprova2"_s, u"MACCHINE: LAVASECCO INDUSTRIALE"_s);
}

} // namespace tz::lab
