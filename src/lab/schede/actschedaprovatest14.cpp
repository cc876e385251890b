/*
 * Draws and fills the sheet for the change of appearance after abrasion. One table,
 * righeAbrasione, drives both the layout in the constructor and the copying in riempi(), so a row
 * added there is drawn and filled without further code. Its English caption is the exception:
 * onInglese has its own list, keyed by the same label names.
 */
#include "actschedaprovatest14.h"

#include "blocchi_a.h"

namespace tz::lab {

using namespace Qt::StringLiterals;
using namespace blocchi;

namespace {

ProfiloScheda profiloTest14()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST14"_s;
    p.titolo = u"RESISTENZA ALL'ABRASIONE: "_s;
    p.titoloInglese = u"WEAR RESISTANCE:"_s;
    p.norma = FonteNorma::Layout;
    p.testoNorma = u"UNI EN ISO 12947-4:2000 (*)"_s;
    p.topNorma = 2551;
    p.leftNorma = 71;
    p.topNote = 11764;
    p.altezzaNote = 1843;
    p.altezzaPiede = 990;
    return p;
}

// The rows under the instrument: caption, unit, value, its box.
struct RigaAbrasione {
    const char *etichetta;
    const char *unita;
    const char *valore;
    // Each row gives its own top because the steps are not quite even: 5102 to 5528 is 426, the
    // others are 425.
    rpt::Tw top;
    const char16_t *testo;
    const char16_t *testoUnita;
    int box;
};
// After the load each specimen takes two rows, first the rubs and then the grade. The second
// specimen, for instance, has box 91 in risultato4 and box 92 in risultato5.
constexpr RigaAbrasione righeAbrasione[] = {
    {"Label82", "Label104", "risultato1", 4677, u"Peso applicato", u"g", 88},
    {"Label113", "Label114", "risultato2", 5102, u"Prima provetta", u"giri", 89},
    {"Label115", "Label116", "risultato3", 5528, u"Cambiamento di tono", u"grado", 90},
    {"Label117", "Label118", "risultato4", 5953, u"Seconda provetta", u"giri", 91},
    {"Label119", "Label120", "risultato5", 6378, u"Cambiamento di tono", u"grado", 92},
    {"Label121", "Label122", "risultato6", 6803, u"Terza provetta", u"giri", 93},
    {"Label123", "Label124", "risultato7", 7228, u"Cambiamento di tono", u"grado", 94},
};

} // namespace

ActSchedaProvaTEST14::ActSchedaProvaTEST14() : SchedaProva(profiloTest14())
{
    rpt::Section &d = dettaglio();
    // The title is narrower than on the other sheets, with the kind of
    // assessment under it.
    get(profilo().nomeTitolo).rect = {354, 1984, 10276, 284};
    // Sits directly under the title, which starts at 1984 and is 284 high: 1984 + 284 = 2268.
    intestazione(d, u"Field14"_s, {354, 2268, 10276, 284}, u"VALUTAZIONE DEL CAMBIAMENTO DI ASPETTO"_s);
    etichetta(d, u"Label111"_s, {142, 3402, 1204, 284}, u"Strumento:"_s);
    // Starts where the caption ends, at 142 + 1204 = 1346.
    campo(d, u"Field13"_s, {1346, 3402, 4252, 284}, u"ABRASIOMETRO MARTINDALE"_s);
    for (const RigaAbrasione &r : righeAbrasione) {
        const rpt::Tw h = 284;
        etichetta(d, QString::fromLatin1(r.etichetta), {142, r.top, 3260, h}, QString::fromUtf16(r.testo));
        // The unit column ends where the value begins: 4252 + 850 = 5102.
        etichetta(d, QString::fromLatin1(r.unita), {4252, r.top, 850, h}, QString::fromUtf16(r.testoUnita));
        campo(d, QString::fromLatin1(r.valore), {5102, r.top, 1134, h});
    }

    // The units stay as they are in English.
    onInglese = [this] {
        scriviTesti(*this, {
            {"Field14", u"ASSESSMENT OF CHANGE OF APPEARANCE"_s},
            {"Label111", u"Instrument"_s},
            {"Label82", u"Load applied:"_s},
            {"Label113", u"1st tube:"_s},
            {"Label115", u"Change of tone"_s},
            {"Label117", u"2nd tube:"_s},
            {"Label119", u"Change of tone"_s},
            {"Label121", u"3rd tube:"_s},
            {"Label123", u"Change of tone"_s},
        });
    };
}

void ActSchedaProvaTEST14::riempi(const ValoriModulo &valori)
{
    // Values are copied without their unit, which is a label of its own. Nothing is hidden here,
    // so a blank box leaves its caption and unit on the sheet.
    for (const RigaAbrasione &r : righeAbrasione)
        setText(QString::fromLatin1(r.valore), valori.campo(r.box));
}

} // namespace tz::lab
