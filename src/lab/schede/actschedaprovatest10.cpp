/*
 * Lays out and fills the tear strength sheet from a table of four test codes. riempi() looks the
 * code up first and keeps the row it finds in m_variante; the titles, the second direction block
 * and the English texts follow from that row. The constructor draws both direction blocks, and
 * riempi() hides the second for a one-direction code. onInglese reads m_variante and m_senso, so
 * it has nothing to translate until riempi() has found a variant.
 */
#include "actschedaprovatest10.h"

#include "blocchi_a.h"

namespace tz::lab {

using namespace Qt::StringLiterals;
using namespace blocchi;

namespace {

ProfiloScheda profiloTest10()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST10"_s;
    p.nomeTitolo = u"INTESTA"_s;
    p.topNorma = 2551;
    p.leftNorma = 0;
    p.topNote = 10984;
    p.altezzaNote = 1630;
    p.altezzaDettaglio = 13050;
    p.altezzaPiede = 990;
    return p;
}

// "LACE ALA 1" and "LACE ALA 2" share their titles and differ only in the last member, which
// decides whether the second direction is printed; the two PANT codes do the same.
constexpr ActSchedaProvaTEST10::Variante variantiLace[] = {
    {u"LACE PANT 1", u"TEST: FORZA DI LACERAZIONE DI PROVETTE A PANTALONE", u"TEST: OF TEARING STRENGTH OF TUBES A PANTS", false},
    {u"LACE PANT 2", u"TEST: FORZA DI LACERAZIONE DI PROVETTE A PANTALONE", u"TEST: OF TEARING STRENGTH OF TUBES A PANTS", true},
    {u"LACE ALA 1", u"TEST: FORZA DI LACERAZIONE DI PROVETTE AD ALA", u"TEST: OF TEARING STRENGTH OF TUBES WING", false},
    {u"LACE ALA 2", u"TEST: FORZA DI LACERAZIONE DI PROVETTE AD ALA", u"TEST: OF TEARING STRENGTH OF TUBES WING", true},
};

// One direction block: heading, direction, average with its unit.
void sensoLace(rpt::Section &d, rpt::Tw top, const char *intesta, const char *senso, const char *voce,
               const char *valore, const char *unita, const QString &titolo)
{
    // Everything hangs from top: the average row lies 425 below the headings, so the block at 3118
    // has its value at 3543 and the one at 4252 has it at 4677.
    intestazione(d, QString::fromLatin1(intesta), {142, top, 1701, 284}, titolo);
    intestazione(d, QString::fromLatin1(senso), {1984, top, 8929, 284}, {});
    etichetta(d, QString::fromLatin1(voce), {142, top + 425, 2268, 284}, u"Valore medio:"_s);
    campo(d, QString::fromLatin1(valore), {2551, top + 425, 1417, 284});
    etichetta(d, QString::fromLatin1(unita), {4110, top + 425, 567, 284}, u"N"_s);
}

} // namespace

const ActSchedaProvaTEST10::Variante *ActSchedaProvaTEST10::variante(const QString &codice)
{
    // The pointer returned leads into the constant table, so it stays valid for the whole run and
    // m_variante can hold it without owning anything.
    for (const Variante &v : variantiLace)
        if (codice == QStringView(v.codice))
            return &v;
    return nullptr;
}

QString ActSchedaProvaTEST10::sensoInglese(const QString &senso)
{
    return senso == u"LACERAZIONE FILI DI TRAMA"_s ? u"WARP TEAR WIRE"_s : u"WEFT TEAR WIRE"_s;
}

ActSchedaProvaTEST10::ActSchedaProvaTEST10() : SchedaProva(profiloTest10())
{
    rpt::Section &d = dettaglio();
    sensoLace(d, 3118, "intesta2", "intesta3", "p6", "r6", "intesta4", u"1 senso"_s);
    sensoLace(d, 4252, "intesta6", "intesta7", "p10", "r10", "intesta8", u"2 senso"_s);
    // The footer rule of this sheet is drawn a little further right.
    get<rpt::Line>(u"Line2"_s).rect = {142, 142, 11197 - 142, 0};

    // The English texts belong to the variant: without one the block keeps
    // what it was drawn with. "1 senso", "2 senso" and "N" stay.
    onInglese = [this] {
        if (!m_variante)
            return;
        setText(profilo().nomeTitolo, QString::fromUtf16(m_variante->titoloInglese));
        setText(u"intesta3"_s, sensoInglese(m_senso[0]));
        setText(u"p6"_s, u"Average value:"_s);
        // For a one-direction code riempi() has hidden the second block, so its texts are left
        // alone.
        if (m_variante->dueSensi) {
            setText(u"intesta7"_s, sensoInglese(m_senso[1]));
            setText(u"p10"_s, u"Average value:"_s);
        }
    };
}

void ActSchedaProvaTEST10::riempi(const ValoriModulo &valori)
{
    m_variante = variante(valori.testo(u"lblTIPO"_s));
    if (!m_variante)
        return;
    // The direction texts are kept as the form gives them because onInglese translates from these
    // members and not from the sheet. Running it again therefore gives the same words.
    m_senso[0] = valori.testo(u"cmbSensol0"_s);
    m_senso[1] = valori.testo(u"cmbSensol1"_s);
    setText(profilo().nomeTitolo, QString::fromUtf16(m_variante->titolo));
    setText(u"intesta3"_s, m_senso[0]);
    setText(u"p6"_s, u"Valore medio:"_s);
    setText(u"r6"_s, valori.campo(69));
    if (m_variante->dueSensi) {
        setText(u"intesta7"_s, m_senso[1]);
        setText(u"p10"_s, u"Valore medio:"_s);
        setText(u"r10"_s, valori.campo(70));
    } else {
        // The constructor has drawn the second block whatever the code, so for "LACE PANT 1" its
        // five controls are hidden here by name. A control added to sensoLace() needs its name in
        // this list too.
        mostra(*this, {"intesta6", "intesta7", "intesta8", "p10", "r10"}, false);
    }
}

} // namespace tz::lab
