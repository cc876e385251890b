/*
 * Lays out the dimensional stability sheet at fixed positions and fills it from the result form.
 * The constructor places captions and value fields and leaves the English captions to onInglese,
 * while riempi writes the values and the title. Because riempi translates the title itself, the
 * language that inglese() reports has to be settled before the fill.
 */
#include "actschedaprovatest5.h"

#include "core/formregistry.h"

namespace tz::lab {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

ProfiloScheda profiloTest5()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST5"_s;
    p.nomeTitolo = u"tipolav"_s; // the title comes from the result form
    p.altezzaPiede = 990;
    return p;
}

} // namespace

ActSchedaProvaTEST5::ActSchedaProvaTEST5() : SchedaProva(profiloTest5())
{
    Section &det = dettaglio();
    const FontSpec carattere{u"Arial"_s, 9};
    struct Riga {
        const char16_t *etichetta, *testo, *campo;
        TwRect rEtichetta, rCampo;
    };
    // Rectangles read left, top, width, height. Warp and weft share the top 4961: warp ends at
    // 3402 + 1133 = 4535, and the weft caption starts at 6520.
    const Riga righe[] = {
        {u"Label82", u"TEMPERATURE", u"risultato0", {142, 3402, 2834, 283}, {3402, 3402, 4535, 283}},
        {u"Label83", u"MACCHINE", u"risultato1", {142, 3827, 2834, 283}, {3402, 3827, 4535, 283}},
        {u"Label85", u"TIPO ASCIUGAMENTO", u"risultato2", {142, 4252, 2834, 283}, {3402, 4252, 4535, 283}},
        {u"Label81", u"ORDITO", u"risultato3", {142, 4961, 2834, 283}, {3402, 4961, 1133, 283}},
        {u"Label79", u"TRAMA", u"risultato4", {6520, 4961, 2834, 283}, {9780, 4961, 1133, 283}},
    };
    for (const Riga &r : righe) {
        Label &l = det.addLabel(QString::fromUtf16(r.etichetta), r.rEtichetta, QString::fromUtf16(r.testo));
        l.font = carattere;
        l.font.bold = true;
        det.addField(QString::fromUtf16(r.campo), r.rCampo).font = carattere;
    }
    onInglese = [this] {
        setText(u"Label82"_s, u"TEMPERATURES"_s);
        setText(u"Label83"_s, u"INSTRUMENTS"_s);
        setText(u"Label85"_s, u"DRYING TYPE"_s);
        setText(u"Label81"_s, u"WARP"_s);
        setText(u"Label79"_s, u"WEFT"_s);
    };
}

void ActSchedaProvaTEST5::riempi(const ValoriModulo &v)
{
    QString titolo = v.testo(u"tipolav"_s);
    // The match is exact, typographic apostrophe included. In English a title other than the
    // washing one prints as dry cleaning; in Italian the form's text passes unchanged.
    if (inglese())
        titolo = titolo == u"STABILITA’ DIMENSIONALE AL LAVAGGIO IN ACQUA"_s
                     ? u"DIMENSIONAL STABILITY TO WASH IN WATER"_s
                     : u"DIMENSIONAL STABILITY IN DRY CLEANING"_s;
    setText(u"tipolav"_s, titolo);
    // The unit is joined to whatever the box holds, so an empty box prints the unit alone.
    setText(u"risultato0"_s, v.campo(21) + u"°C"_s);
    setText(u"risultato1"_s, v.campo(22));
    setText(u"risultato2"_s, v.campo(23));
    setText(u"risultato3"_s, v.campo(19) + u"%"_s);
    setText(u"risultato4"_s, v.campo(20) + u"%"_s);
}

void registerActSchedaProvaTEST5()
{
    FormRegistry::instance().registerLayout(u"actSchedaProvaTEST5"_s,
                                            [] { return std::make_unique<ActSchedaProvaTEST5>(); });
}

} // namespace tz::lab
