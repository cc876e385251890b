/*
 * Builds the field changes for a stored piece as plain data; no field is touched here. One field
 * may get several entries, and since they are applied in list order the last one decides its lock,
 * so moving a rule changes the result. The ini reader fills the text settings only and leaves the
 * other inputs at their defaults, for its caller to set.
 */
#include "campidopo.h"


namespace tz {

using namespace Qt::StringLiterals;

CampiDopoSalvataggio campiDopoSalvataggio(const InputCampiDopo &in)
{
    CampiDopoSalvataggio r;
    auto apri = [&](int i) { r.campi.append({i, false, std::nullopt, true}); };
    auto chiudi = [&](int i) { r.campi.append({i, true, true, false}); };
    // Leaves the tab stop unchanged: 24, opened by the loop, keeps its own when it is locked
    // later.
    auto blocca = [&](int i, bool b) { r.campi.append({i, b, std::nullopt, std::nullopt}); };

    for (int i = 11; i <= 90; ++i)
        apri(i);
    for (int i : {220, 221, 222, 223, 235})
        apri(i);
    if (in.txt1 == u"s"_s)
        apri(94);
    if (in.txt2 == u"s"_s)
        apri(95);
    if (in.matricola)
        blocca(24, true);
    for (int i : {22, 23, 36, 40, 41, 25, 26, 60, 18, 30, 31, 32, 33, 54, 15, 16, 29, 164})
        chiudi(i);
    r.campi.append({34, true, true, std::nullopt});
    r.campi.append({27, !in.bonificoConcordato, true, in.bonificoConcordato});
    if (in.bon == u"b"_s)
        chiudi(13);
    // An empty setting closes 19, 58 and 57, while an empty Bon leaves 13 open.
    if (in.pan != u"s"_s)
        chiudi(19);
    if (in.lot != u"s"_s)
        chiudi(58);
    if (in.pad == u"s"_s) {
        // Open again on the background it has: grey when Lot closed it.
        r.campi.append({58, false, in.lot != u"s"_s, true});
        r.etichetta40 = u"Pan.Dif."_s;
    }
    if (in.rap != u"s"_s)
        chiudi(57);

    if (in.attCont == u"A"_s) {
        r.fuoco = 11;
        blocca(24, true);
    }
    blocca(24, in.profiloNorma == u"K&V"_s || in.profiloNorma == u"TZW"_s);
    // Must follow the norm's entry, which would otherwise unlock 24 again for the other profiles.
    if (in.matricola) {
        blocca(24, true);
        r.fuoco = 11;
    }
    if (in.profiloCliente == u"Wyk"_s || in.profiloCliente == u"HZM"_s) {
        blocca(24, true);
        blocca(94, true);
    }
    if (in.remaldi)
        r.campi.append({24, true, true, std::nullopt});
    return r;
}

InputCampiDopo leggiInputCampiDopo(const ProfileFile::Parsed &zerirad)
{
    InputCampiDopo in;
    in.txt1 = zerirad.value(u"Zerirad"_s, u"txt1"_s);
    in.txt2 = zerirad.value(u"Zerirad"_s, u"txt2"_s);
    in.bon = zerirad.value(u"Campi"_s, u"Bon"_s);
    in.pan = zerirad.value(u"Campi"_s, u"Pan"_s);
    in.lot = zerirad.value(u"Campi"_s, u"Lot"_s);
    in.pad = zerirad.value(u"Campi"_s, u"PaD"_s);
    in.rap = zerirad.value(u"Campi"_s, u"rap"_s);
    return in;
}

} // namespace tz
