#include "actschedaprovatest11.h"

namespace tz::lab {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

ProfiloScheda test11Profilo()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST11"_s;
    p.titolo = u"MASSA AREICA peso gr/m²"_s;
    p.titoloInglese = u"MASS PER UNIT AREA"_s;
    p.altezzaPiede = 990;
    return p;
}

// The boxes of the tab stand in the form's order, not the sheet's.
constexpr RigaB kTest11Righe[] = {
    {.nome = u"Label82", .italiano = u"Prova 1", .inglese = u"Test 1", .campo = u"risultato1", .casella = 74,
     .suffisso = u" gr/m²"},
    {.nome = u"Label79", .italiano = u"Prova 2", .inglese = u"Test 2", .campo = u"risultato2", .casella = 72,
     .suffisso = u" gr/m²"},
    {.nome = u"Label80", .italiano = u"Prova 3", .inglese = u"Test 3", .campo = u"risultato3", .casella = 68,
     .suffisso = u" gr/m²"},
    // The mean's caption is a field of the sheet; it turns English with the
    // test rows above it, as the pH sheet's mean does.
    {.nome = u"Field18", .italiano = u"MEDIA:", .inglese = u"AVERAGE", .didascaliaCampo = true, .campo = u"risultato4",
     .casella = 65, .suffisso = u" gr/m²"},
};

} // namespace

ActSchedaProvaTEST11::ActSchedaProvaTEST11() : SchedaProva(test11Profilo()), m_blocco(dettaglio())
{
    ColonneRiga colonne;
    colonne.larghezza = 3000;
    colonne.valore = 3300;
    costruisciRighe(m_blocco, 2835, 340, colonne, kTest11Righe);
    onInglese = [this] { m_blocco.applicaInglese(); };
}

void ActSchedaProvaTEST11::riempi(const ValoriModulo &valori)
{
    copiaRighe(*this, valori, kTest11Righe);
}

} // namespace tz::lab
