/*
 * Builds the chlorinated water sheet from two row tables, the instrument's caption and the
 * results, and fills it from two form boxes and one check box. The check box has no place in the
 * table, so riempi() handles it apart from the rows it copies.
 */
#include "actschedaprovatest17.h"

namespace tz::lab {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

ProfiloScheda test17Profilo()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST17"_s;
    p.titolo = u"SOLIDITÀ DEL COLORE ALL’ACQUA CLORATA (DI PISCINA)"_s;
    p.titoloInglese = u"COLOUR FASTNESS TO CHLORINATED WATER (SWIMMING POOL)"_s;
    p.norma = FonteNorma::Layout;
    p.testoNorma = u"UNI EN ISO 105-E03:2010"_s;
    p.altezzaDettaglio = 14031;
    return p;
}

constexpr RigaB kTest17Strumento[] = {
    {.nome = u"lblStrumento", .italiano = u"Strumento:", .inglese = u"Istrument:"},
};

// The self-staining word is no box of the form: riempi() writes it.
constexpr RigaB kTest17Righe[] = {
    {.nome = u"lblConcentrazione", .italiano = u"Concentrazione di Cl attivo utilizzata: ",
     .inglese = u"Concentration of assets Cl used:", .campo = u"risultato1", .casella = 118, .suffisso = u" mg/l"},
    {.tipo = TipoRigaB::Testo, .nome = u"Field14", .italiano = u"RISULTATI PROVA:", .inglese = u"Test results:",
     .didascaliaCampo = true, .grassetto = true},
    {.nome = u"lblDegradazione", .italiano = u"Degradazione del colore:", .inglese = u"Detaration of colour:",
     .campo = u"risultato2", .casella = 117},
    {.nome = u"lblAutotinzione", .italiano = u"Autotinzione:", .inglese = u"Self-dye:", .campo = u"risultato3"},
};

} // namespace

ActSchedaProvaTEST17::ActSchedaProvaTEST17() : SchedaProva(test17Profilo()), m_blocco(dettaglio())
{
    ColonneRiga strumento;
    strumento.larghezza = 1700;
    costruisciRighe(m_blocco, 2750, 340, strumento, kTest17Strumento);
    // The instrument's name is a constant beside the caption row, on the same top of 2750.
    m_blocco.campo(u"Field13"_s, {1900, 2750, 5000, 284}, u"ROTAWASH COLOURS FASTNESS TESTER"_s);

    ColonneRiga colonne;
    colonne.larghezza = 4400;
    colonne.valore = 4700;
    // The table creates risultato3 although that row names no box; without its field name riempi()
    // would have no control to write the self-staining word to.
    costruisciRighe(m_blocco, 3200, 340, colonne, kTest17Righe);
    onInglese = [this] { m_blocco.applicaInglese(); };
}

void ActSchedaProvaTEST17::riempi(const ValoriModulo &valori)
{
    // Runs before the self-staining word is set, so that word is the last thing written to
    // risultato3. The suffix in the table completes the concentration: 50 in box 118 prints as "50
    // mg/l".
    copiaRighe(*this, valori, kTest17Righe);
    // The same words in both languages.
    setText(u"risultato3"_s, valori.spuntato(u"chautoindu2"_s) ? u"SI"_s : u"NO"_s);
}

} // namespace tz::lab
