#include "actschedaprovatest3.h"

namespace tz::lab {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

ProfiloScheda test3Profilo()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST3"_s;
    p.titolo = u"pH DELL’ESRATTO ACQUOSO"_s;
    p.titoloInglese = u"pH OF AQUEOUS EXTRACT"_s;
    p.altezzaPiede = 990;
    return p;
}

// "Prova 1" has no box on the form: the line prints its caption alone.
constexpr RigaB kTest3Righe[] = {
    {.tipo = TipoRigaB::Testo, .nome = u"tipoprova", .italiano = u"ACQUA DISTILLATA", .inglese = u"DISTILLATED WATER",
     .didascaliaCampo = true, .grassetto = true},
    {.nome = u"Label81", .italiano = u"Temperatura", .inglese = u"Temperature", .campo = u"risultato0", .casella = 9,
     .suffisso = u"°C"},
    {.tipo = TipoRigaB::Testo, .nome = u"Field13", .italiano = u"RISULTATI PROVE:", .inglese = u"TEST RESULTS",
     .didascaliaCampo = true, .grassetto = true},
    {.nome = u"Label82", .italiano = u"Prova 1", .inglese = u"Test 1"},
    {.nome = u"Label79", .italiano = u"Prova 2", .inglese = u"Test 2", .campo = u"risultato1", .casella = 10},
    {.nome = u"Label80", .italiano = u"Prova 3", .inglese = u"Test 3", .campo = u"risultato2", .casella = 11},
    {.nome = u"Field18", .italiano = u"MEDIA:", .inglese = u"AVERAGE:", .didascaliaCampo = true, .campo = u"risultato3",
     .casella = 12},
};

} // namespace

ActSchedaProvaTEST3::ActSchedaProvaTEST3() : SchedaProva(test3Profilo()), m_blocco(dettaglio())
{
    ColonneRiga colonne;
    colonne.larghezza = 3000;
    colonne.valore = 3300;
    costruisciRighe(m_blocco, 2835, 340, colonne, kTest3Righe);
    onInglese = [this] { m_blocco.applicaInglese(); };
}

void ActSchedaProvaTEST3::riempi(const ValoriModulo &valori)
{
    copiaRighe(*this, valori, kTest3Righe);
}

} // namespace tz::lab
