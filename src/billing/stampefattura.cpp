/*
 * Turns a pressed button and the parameter block into one job for the to-invoice print.
 * preparaStampaFattura joins the chosen layout and the copied boxes with the caller's row query
 * and piece condition, which it takes over by move. Nothing here runs a query or checks the
 * values.
 */
#include "billing/stampefattura.h"

namespace tz {

using reports::billing::ModelloDaFatturare;

ModelloDaFatturare modelloStampaFattura(const ParametriFattura &p, PulsanteStampaFattura pulsante)
{
    switch (pulsante) {
    case PulsanteStampaFattura::DettaglioPezze: return ModelloDaFatturare::Pezze;
    case PulsanteStampaFattura::StampaTutto:
        return p.optFormatoSt == 1 ? ModelloDaFatturare::Ddt : ModelloDaFatturare::Tutto;
    // Stampa leaves the switch for the return below, where optFormatoSt 1 gives Ddt and any other
    // value Standard.
    case PulsanteStampaFattura::Stampa: break;
    }
    return p.optFormatoSt == 1 ? ModelloDaFatturare::Ddt : ModelloDaFatturare::Standard;
}

reports::billing::ParametriStampeFatt parametriStampeFattura(const ParametriFattura &p,
                                                             PulsanteStampaFattura pulsante)
{
    reports::billing::ParametriStampeFatt s;
    s.chkSeleDataPez = p.chkSeleDataPez;
    s.txtCampo6 = p.txtCampo[6];
    s.txtCampo7 = p.txtCampo[7];
    s.txtCampo9 = p.txtCampo[9];
    s.chkZG = p.chkZG;
    s.chkOpzNonCons = p.chkOpzNonCons;
    s.txtCodPrimaProva = p.txtCodPrimaProva;
    s.txtContab14 = p.txtContab[14];
    s.sottotitolo = p.txtCampo[8];
    s.chkConValori = p.chkConValori;
    // Asked of s itself, so it stays after the boxes are filled; the flag is true only for the
    // piece detail.
    s.titolo = s.titoloStandard(pulsante == PulsanteStampaFattura::DettaglioPezze);
    return s;
}

reports::billing::StampaDaFatturare preparaStampaFattura(const ParametriFattura &p, PulsanteStampaFattura pulsante,
                                                         QueryComposta righe, CondizioneSql condizionePezze)
{
    reports::billing::StampaDaFatturare s;
    s.modello = modelloStampaFattura(p, pulsante);
    s.righe = std::move(righe);
    s.parametri = parametriStampeFattura(p, pulsante);
    s.condizionePezze = std::move(condizionePezze);
    return s;
}

} // namespace tz
