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

// The potassium chloride series in the right column, each value on the line
// of the distilled-water caption named here.
constexpr RigaB kTest3Kcl[] = {
    {.nome = u"Label81", .campo = u"risultato4", .casella = 13, .suffisso = u"°C"},
    {.nome = u"Label79", .campo = u"risultato5", .casella = 14},
    {.nome = u"Label80", .campo = u"risultato6", .casella = 15},
    {.nome = u"Field18", .campo = u"risultato7", .casella = 16},
};

constexpr Tw kTest3Destra = 6600; // left edge of the right column

} // namespace

ActSchedaProvaTEST3::ActSchedaProvaTEST3() : SchedaProva(test3Profilo()), m_blocco(dettaglio())
{
    ColonneRiga colonne;
    colonne.larghezza = 3000;
    colonne.valore = 3300;
    costruisciRighe(m_blocco, 2835, 340, colonne, kTest3Righe);
    // The two series side by side: each heading over its own column.
    Control &acqua = get(u"tipoprova"_s);
    acqua.rect.width = kTest3Destra - acqua.rect.left;
    m_blocco.campo(u"tipoprovakcl"_s, {kTest3Destra, acqua.rect.top, 11055 - kTest3Destra, acqua.rect.height},
                   u"SOLUZIONE DI KCL"_s, u"KCL SOLUTION"_s)
        .font.bold = true;
    for (const RigaB &r : kTest3Kcl) {
        const TwRect &riga = get(QString::fromUtf16(r.nome)).rect;
        m_blocco.campo(QString::fromUtf16(r.campo), {kTest3Destra, riga.top, colonne.larghezzaValore, riga.height});
    }
    onInglese = [this] { m_blocco.applicaInglese(); };
}

void ActSchedaProvaTEST3::riempi(const ValoriModulo &valori)
{
    copiaRighe(*this, valori, kTest3Righe);
    copiaRighe(*this, valori, kTest3Kcl);
}

} // namespace tz::lab
