#include "engineprofile.h"

namespace tz::labels {

const EngineProfile &EngineProfile::station()
{
    static const EngineProfile p = [] {
        EngineProfile s;
        s.nome = QStringLiteral("Station");
        s.copiaDoppia = &EngineProfile::stationSecondCopy();
        return s;
    }();
    return p;
}

// ---- office, simplified-station and uncalled copies of the engine

const EngineProfile &EngineProfile::office()
{
    static const EngineProfile p = [] {
        EngineProfile s;
        s.nome = QStringLiteral("Office");
        s.paroleMappa = ParoleMappa::Ufficio;
        s.commentoTraParentesiNascosto = true;
        s.unitaCampi = UnitaCampi::DaFlagLunghezza;
        s.larghezzaIntestazioneBonifico = 8;
        s.intestazionePuntiAllineata = false;
        s.segnoRetroSoloConDescrizione = true;
        s.maxDifColSenzaSeguito = true;
        s.seguitoRiparteDopoBis = true;
        s.difettiCelati = true;
        s.profiloAltezzaSuRiferimento = true;
        s.seguitoMappa = false;
        // The office's map has no Spanish column.
        s.ultimaLinguaMappa = 3;
        s.postiLavaggio = PostiLavaggio::Ufficio;
        s.contaPrimaDeiSimboli = true;
        s.campo164DaFlag13 = false;
        s.acapoImportiFormattati = true;
        s.acapoCommentoRifilato = true;
        s.copiaDoppia = &EngineProfile::officeSecondCopy();
        // The office's print command ends the document after each label.
        s.chiudeDocumento = false;
        return s;
    }();
    return p;
}

namespace {

// What the four engines of the simplified forms share: no norm, no
// language, no field rules, the ALT and RAP measures only, no allowance,
// no counts and no second copy.
EngineProfile engprofSemplificato()
{
    EngineProfile s;
    s.controlloNorma = false;
    s.didascalieInLingua = false;
    s.campiInLingua = false;
    s.ultimaDidascalia = 11;
    s.ultimoCampo = 200;
    s.didascalieLegateACampi = false;
    s.intestazioneDaFlag = false;
    s.rigaInfoPezza = false;
    s.paroleMappa = EngineProfile::ParoleMappa::SoloArresto;
    s.unitaCampi = EngineProfile::UnitaCampi::ComeScritte;
    s.filtriCampi = false;
    s.regoleValori = false;
    s.acapo = EngineProfile::Acapo::TestoSemplice;
    s.intestazionePuntiAllineata = false;
    // No back-side mark before a metre.
    s.segnoRetro = false;
    s.misureCinqueTipi = false;
    s.chiaveRapAlt = false;
    s.descrizioneSIPiuPiu = false;
    s.codiceNumerico = false;
    s.segnoRetro = false;
    s.colonnaBonifico = EngineProfile::ColonnaBonifico::Nessuna;
    s.larghezzaMappaSoloCampo55 = true;
    s.postiLavaggio = EngineProfile::PostiLavaggio::Semplificati;
    s.contaDifetti = false;
    s.secondaCopia = false;
    return s;
}

} // namespace

const EngineProfile &EngineProfile::simplifiedMini()
{
    static const EngineProfile p = [] {
        EngineProfile s = engprofSemplificato();
        s.nome = QStringLiteral("SimplifiedMini");
        s.grassettoDopoAcapo = true;
        return s;
    }();
    return p;
}

const EngineProfile &EngineProfile::simplifiedFitt()
{
    static const EngineProfile p = [] {
        EngineProfile s = engprofSemplificato();
        s.nome = QStringLiteral("SimplifiedFitt");
        s.grassettoDopoAcapo = true;
        s.ultimaDidascalia = 0;
        s.unitaCampi = UnitaCampi::MetriChili;
        return s;
    }();
    return p;
}

const EngineProfile &EngineProfile::uncalledMini()
{
    static const EngineProfile p = [] {
        EngineProfile s = engprofSemplificato();
        s.nome = QStringLiteral("UncalledMini");
        // The map's continuation is a sheet of its own, after the label.
        s.seguitoMappaDopoEtichetta = true;
        // The map's descriptions go as far as German; the table's take Spanish too.
        s.ultimaLinguaMappa = 3;
        s.chiaveMappa = false;
        s.misureSeguitoComeAlt = true;
        s.codiceMostratoIntero = true;
        s.ultimoCampo = 20;
        s.campiNonPostiInColonna = true;
        s.campiMancantiVuoti = true;
        // Nor a page for the rows past NumMaxDif.
        s.righeOltreLimite = false;
        // That copy has no care-symbol block at all.
        s.simboliLavaggio = false;
        s.acapo = Acapo::Nessuno;
        return s;
    }();
    return p;
}

const EngineProfile &EngineProfile::uncalledFitt()
{
    static const EngineProfile p = [] {
        EngineProfile s = engprofSemplificato();
        s.nome = QStringLiteral("UncalledFitt");
        // The map's continuation is a sheet of its own, after the label.
        s.seguitoMappaDopoEtichetta = true;
        s.ultimaLinguaMappa = 3;
        s.misureSeguitoComeAlt = true;
        s.codiceMostratoIntero = true;
        s.intestazioneDifettoInItaliano = true;
        s.campiMancantiVuoti = true;
        // Under yards the lengths and the widths 18 and 28 are converted,
        // field 68 is not and no width goes to inches.
        s.yardeCampo28 = true;
        s.yardeCampo68 = false;
        // The manual-pieces copy writes values by their rules and wraps as
        // the station does, with the customer's length flag for both unit
        // placeholders and the five measures.
        s.unitaCampi = UnitaCampi::DaFlagLunghezza;
        s.regoleValori = true;
        s.acapo = Acapo::Stazione;
        s.acapoImportiFormattati = true;
        s.misureCinqueTipi = true;
        s.chiaveRapAlt = true;
        s.descrizioneSIPiuPiu = true;
        s.colonnaBonifico = ColonnaBonifico::SoloMisure;
        s.postiLavaggio = PostiLavaggio::Ufficio;
        return s;
    }();
    return p;
}

const EngineProfile &EngineProfile::maintenance()
{
    static const EngineProfile p = [] {
        EngineProfile s;
        s.nome = QStringLiteral("Maintenance");
        s.ultimaDidascalia = 11;
        s.ultimoBox = 11;
        s.ultimoCampo = 53;
        s.didascalieLegateACampi = false;
        s.intestazioneDaFlag = false;
        s.rigaInfoPezza = false;
        s.chiaveMappa = false;
        s.didascalieInLingua = false;
        s.didascalieRifilate = true;
        s.campiInLingua = false;
        // The form's figures are metres and kilograms as stored: a caption's
        // "[UML]" or "[UMP]" names them so rather than printing itself.
        s.unitaCampi = UnitaCampi::MetriChili;
        s.filtriCampi = false;
        s.regoleValori = false;
        s.acapo = Acapo::TestoSemplice;
        s.ripetizioniCampi = false;
        s.fontPerCampo = false;
        s.intestazioniInLingua = false;
        s.colonnaPunti = false;
        s.limiteRighe = false;
        s.secondaColonna = false;
        s.righePerPaginaSeguito = false;
        s.soloAltMisura = true;
        s.chiaveRapAlt = false;
        s.descrizioniEstese = false;
        s.descrizioneSIPiuPiu = false;
        s.codiceNumerico = false;
        s.segnoRetro = false;
        s.colonnaBonifico = ColonnaBonifico::Norma;
        s.legenda = false;
        s.simboliLavaggio = false;
        s.contaDifetti = false;
        s.secondaCopia = false;
        s.cornicePienaMappa = false;
        s.misureAlMetro = true;
        s.mappaSpaziata = false;
        // Every band runs across the whole map: the form has no field 55,
        // so the map has no reference width for positions across.
        s.larghezzaMappaSoloCampo55 = true;
        return s;
    }();
    return p;
}

// ---- the older engine of the laboratory and processing forms

namespace {

EngineProfile engprofLaboratorio()
{
    EngineProfile s;
    // Eleven captions, as the boxes.
    s.ultimaDidascalia = 11;
    // None of the later keys: captions tied to fields, faces per field,
    // repeats, the table's second column and overflow pages, RapAlt, "SI++",
    // Mappa, the legend, the counts, the second copy, the care symbols.
    s.didascalieLegateACampi = false;
    s.fontPerCampo = false;
    s.ripetizioniCampi = false;
    s.secondaColonna = false;
    s.righePerPaginaSeguito = false;
    s.pagineSeguitoBis = false;
    s.chiaveRapAlt = false;
    s.descrizioneSIPiuPiu = false;
    s.chiaveMappa = false;
    s.legenda = false;
    s.contaDifetti = false;
    s.secondaCopia = false;
    s.simboliLavaggio = false;
    // No InfoPezzaY line and no norm look-up: nothing hides a field by the
    // norm's flags, and the grade and the notes print as they stand.
    s.rigaInfoPezza = false;
    s.controlloNorma = false;
    s.intestazioneDaFlag = false;
    s.filtriCampi = false;
    s.noteDaFlag12 = false;
    s.composizioneDaFlag17 = false;
    s.sceltaInNotazioneNorma = false;
    s.campo21Descritto = false;
    s.yardeCampo28 = true;
    // A wrapped value is the field's text trimmed, its line breaks kept.
    s.acapo = EngineProfile::Acapo::TestoSemplice;
    // Only width readings are measures; the map's frame has three sides.
    s.soloAltMisura = true;
    s.cornicePienaMappa = false;
    // The host form's allowance routine; logos through its picture box.
    s.colonnaBonifico = EngineProfile::ColonnaBonifico::Ospite;
    s.logoNelContenitore = true;
    // The points heading as its last six characters.
    s.intestazionePuntiAllineata = false;
    // No back-side mark before a metre, none read off a code, and a code
    // written as it stands, numeric or not.
    s.segnoRetro = false;
    s.codiceComeScritto = true;
    s.codiceNumerico = false;
    // The map: positions across from field 55 alone, each width reading a
    // point of the width line at the height of its metre (scaled by field
    // 18), descriptions up to German, MappaStGr read the other way round.
    s.larghezzaMappaSoloCampo55 = true;
    s.misureAlMetro = true;
    s.ultimaLinguaMappa = 3;
    s.mappaStGrSoloDescrizione = true;
    s.metreMisuraAlPuntoSeguito = true;
    return s;
}

} // namespace

const EngineProfile &EngineProfile::lab()
{
    static const EngineProfile p = [] {
        EngineProfile s = engprofLaboratorio();
        s.nome = QStringLiteral("Lab");
        // The custom-field loop runs from 0 to the count of the form's field
        // array (40), that number included.
        s.ultimoCampo = 40;
        return s;
    }();
    return p;
}

const EngineProfile &EngineProfile::processing()
{
    static const EngineProfile p = [] {
        EngineProfile s = engprofLaboratorio();
        s.nome = QStringLiteral("Processing");
        s.ultimoCampo = 8; // 0 to the count of the form's 8 fields
        return s;
    }();
    return p;
}

} // namespace tz::labels
