/*
 * Builds the sheet for abrasion up to breakdown from two row tables, one for the instrument's
 * caption and one for the results. The constructor lays both out through m_blocco and adds the
 * instrument's name by hand; riempi() then copies the form boxes into the result fields by way of
 * the second table.
 */
#include "actschedaprovatest13.h"

namespace tz::lab {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

ProfiloScheda test13Profilo()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST13"_s;
    p.titolo = u"RESISTENZA ALL'ABRASIONE: DETERIORAMENTO DELLA PROVETTA FINO A ROTTURA"_s;
    p.titoloInglese = u"WEAR RESISTANCE: DETERIORATION OF THE TUBE TO BREAK"_s;
    p.norma = FonteNorma::Layout;
    p.testoNorma = u"UNI EN ISO 12947-2:2000 (*)"_s;
    p.topNorma = 2551;
    p.leftNorma = 71;
    // The notes start at 11835 and are 1772 high, so they end at 13607; changing one number alone
    // moves that lower edge.
    p.topNote = 11835;
    p.altezzaNote = 1772;
    p.altezzaPiede = 990;
    return p;
}

constexpr RigaB kTest13Strumento[] = {
    {.nome = u"lblStrumento", .italiano = u"Strumento:", .inglese = u"Instrument"},
};

// The average is typed on the form like the three counts.
constexpr RigaB kTest13Righe[] = {
    {.tipo = TipoRigaB::Testo, .nome = u"lblRottura", .italiano = u"ROTTURA DELLA PROVETTA",
     .inglese = u"BREAKING THE TUBE", .grassetto = true},
    {.nome = u"lblProvetta1", .italiano = u"1ª provetta: cicli a fine prova",
     .inglese = u"1st test tube: cycles at the end of test", .unita = u"cicli", .campo = u"risultato1", .casella = 83},
    {.nome = u"lblProvetta2", .italiano = u"2ª provetta: cicli a fine prova",
     .inglese = u"2nd test tube: cycles at the end of test", .unita = u"cicli", .campo = u"risultato2", .casella = 84},
    {.nome = u"lblProvetta3", .italiano = u"3ª provetta: cicli a fine prova",
     .inglese = u"3rd test tube: cycles at the end of test", .unita = u"cicli", .campo = u"risultato3", .casella = 85},
    {.nome = u"lblMedia", .italiano = u"VALORE MEDIO", .inglese = u"AVERAGE VALUE", .unita = u"cicli",
     .campo = u"risultato4", .casella = 86},
    {.nome = u"lblPeso", .italiano = u"Peso applicato", .inglese = u"Load applied:", .unita = u"kPa",
     .campo = u"risultato5", .casella = 87},
};

} // namespace

ActSchedaProvaTEST13::ActSchedaProvaTEST13() : SchedaProva(test13Profilo()), m_blocco(dettaglio())
{
    ColonneRiga strumento;
    strumento.larghezza = 1700;
    costruisciRighe(m_blocco, 3050, 340, strumento, kTest13Strumento);
    // The instrument's name is a constant outside the table, on the same top of 3050 as its
    // caption.
    m_blocco.campo(u"Field13"_s, {1900, 3050, 5000, 284}, u"ABRASIOMETRO MARTINDALE"_s);

    ColonneRiga colonne;
    colonne.larghezza = 4400;
    // The unit stands between caption and value: it starts at 4700 and has 900 before the value
    // column at 5600.
    colonne.unita = 4700;
    colonne.valore = 5600;
    costruisciRighe(m_blocco, 3550, 340, colonne, kTest13Righe);
    onInglese = [this] { m_blocco.applicaInglese(); };
}

void ActSchedaProvaTEST13::riempi(const ValoriModulo &valori)
{
    // Nothing is calculated: box 86 goes to risultato4 as it stands, even if it does not match the
    // cycles in boxes 83 to 85.
    copiaRighe(*this, valori, kTest13Righe);
}

} // namespace tz::lab
