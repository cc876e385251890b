/*
 * Prints the formaldehyde sheet, where most texts are fixed and the form supplies only the
 * specimen mass, the mean concentration and one tick. The constructor writes the fixed texts,
 * riempi adds the units and turns the tick into a SI/NO pair, and onInglese swaps the captions
 * that differ.
 */
#include "actschedaprovatest8.h"

#include "blocchi_a.h"

namespace tz::lab {

using namespace Qt::StringLiterals;
using namespace blocchi;

namespace {

ProfiloScheda profiloTest8()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST8"_s;
    p.titolo = u"FORMALDEIDE LIBERA ED IDROLIZZATA"_s;
    p.titoloInglese = u"FREE AND HYDROLYZED FORMALDEHYDE"_s;
    return p;
}

// Adds a captioned tick box in Arial 9. It starts without a mark of its own here; riempi sets the
// state later by the box's name.
rpt::CheckBox &casellaTest8(rpt::Section &d, const QString &nome, const rpt::TwRect &r, const QString &testo)
{
    rpt::CheckBox &c = d.add<rpt::CheckBox>(nome, r);
    c.caption = testo;
    c.font.family = u"Arial"_s;
    c.font.size = 9;
    return c;
}

} // namespace

ActSchedaProvaTEST8::ActSchedaProvaTEST8() : SchedaProva(profiloTest8())
{
    rpt::Section &d = dettaglio();
    campo(d, u"tipoprova"_s, {142, 2551, 10771, 284}, u"(metodo per estrazione acquosa)"_s);
    etichetta(d, u"Label83"_s, {142, 3685, 2834, 284}, u"Strumento:"_s);
    campo(d, u"Field14"_s, {5102, 3685, 3685, 284}, u"spettofotometro JENWAY 7315"_s);
    etichetta(d, u"Label82"_s, {142, 4110, 2834, 284}, u"Massa provette esaminate:\t\t"_s);
    campo(d, u"risultato0"_s, {5102, 4110, 2268, 284});
    etichetta(d, u"Label81"_s, {142, 4677, 2834, 284}, u"Range della retta di taratura: "_s);
    campo(d, u"Field13"_s, {5102, 4677, 2693, 284}, u"mg/kg 15÷600"_s);
    // The result the sheet is for, in bold.
    etichetta(d, u"Label79"_s, {142, 5244, 4535, 284}, u"CONCENTRAZIONE DI FORMALDEIDE (media):"_s).font.bold = true;
    campo(d, u"risultato1"_s, {5102, 5244, 2126, 284}).font.bold = true;
    // The caption is 567 high to take more than one line. It ends at 5953 + 567 = 6520, as do the
    // SI and NO boxes (6236 + 284), so they align with its foot.
    etichetta(d, u"Label84"_s, {142, 5953, 5527, 567},
              u"Campione pervenuto confezionato come previsto dal metodo di prova (imbustato in politene avvolto in  foglio di alluminio):"_s);
    casellaTest8(d, u"CHSI"_s, {6378, 6236, 1134, 284}, u"SI"_s);
    casellaTest8(d, u"CHNO"_s, {7370, 6236, 1134, 284}, u"NO"_s);

    // "NO" is the same word in both languages; the norm line keeps its text.
    onInglese = [this] {
        // The instrument model in Field14 and the range in Field13 are not listed, so they read
        // the same in both languages.
        scriviTesti(*this, {
            {"tipoprova", u"(Water extraction method)"_s},
            {"Label83", u"Instrument"_s},
            {"Label82", u"Massa tubes examined:"_s},
            {"Label81", u"Range of the calibration curve:"_s},
            {"Label79", u"CONCENTRATION OF FORMALDEHYDE (average):"_s},
            {"Label84", u"Received sample packaged as required by the test method (packed in polythene wrapped in aluminum foil):"_s},
            {"CHSI", u"YES"_s},
        });
    };
}

void ActSchedaProvaTEST8::riempi(const ValoriModulo &valori)
{
    setText(u"risultato0"_s, valori.campo(35) + u" g"_s);
    setText(u"risultato1"_s, valori.campo(36) + u" mg/kg"_s);
    // One form box drives both marks, so exactly one is set: ticked gives SI, unticked gives NO.
    // An unanswered question therefore prints as NO.
    const bool confezionato = valori.spuntato(u"ChkF1"_s);
    get<rpt::CheckBox>(u"CHSI"_s).checked = confezionato;
    get<rpt::CheckBox>(u"CHNO"_s).checked = !confezionato;
}

} // namespace tz::lab
