/*
 * Prints a label's second copy by running the label engine with a copy profile. The two profiles
 * start from one common set of switches and then add their own. The station and office entries
 * differ only in the profile they pass on; the drawing and the closing of the document are shared.
 * The same drawing can also be hung on an engine as a callback, which then receives the origin and
 * the printer object from that engine.
 */
#include "labelsecondcopy.h"

namespace tz::labels {

namespace {

// What both copies share against the station's label.
EngineProfile lscCopyProfile(const QString &name)
{
    EngineProfile c;
    c.nome = name;
    c.ultimaDidascalia = 11;
    c.didascalieLegateACampi = false;
    c.rigaInfoPezza = false;
    c.chiaveMappa = false;
    c.simboliLavaggio = false;
    c.contaDifetti = false;
    c.secondaCopia = false;
    // PrintEtichettaDoppia reads this switch back and ends the document because of it.
    c.chiudeDocumento = true;
    c.noteDaFlag12 = false;
    c.sceltaInNotazioneNorma = false;
    c.ripetizioniCampi = false;
    c.fontPredefinitoDopoCampo = false;
    c.legenda = false;
    c.chiaveRapAlt = false;
    c.descrizioneSIPiuPiu = false;
    c.codiceNumerico = false;
    c.segnoRetro = false;
    c.intestazionePuntiAllineata = false;
    c.secondaColonna = false;
    c.righePerPaginaSeguito = false;
    c.bonificoSempreCalcolato = true;
    c.cornicePienaMappa = false;
    c.misureAlMetro = true;
    return c;
}

} // namespace

const EngineProfile &EngineProfile::stationSecondCopy()
{
    // The lambda runs once, at the first call, and the profile then lives until the program ends,
    // so callers may keep the reference.
    static const EngineProfile p = [] {
        EngineProfile c = lscCopyProfile(QStringLiteral("StationSecondCopy"));
        c.metreMisuraAlDifettoSeguito = true;
        // The station's copy prints the grade whatever the norm's grade
        // flag says: the flag is the first copy's alone.
        c.sceltaDaFlag13 = false;
        return c;
    }();
    return p;
}

const EngineProfile &EngineProfile::officeSecondCopy()
{
    static const EngineProfile p = [] {
        EngineProfile c = lscCopyProfile(QStringLiteral("OfficeSecondCopy"));
        c.composizioneDaFlag17 = false;
        // As the station's copy: the grade flag is the first copy's alone.
        c.sceltaDaFlag13 = false;
        c.commentoTraParentesiNascosto = true;
        c.tabellaNascostaSenzaDifettiMappa = true;
        c.seguitoRiparteDopoBis = true;
        return c;
    }();
    return p;
}

EsitoEtichetta PrintEtichettaDoppia(const EngineProfile &copia, const LayoutSection &layout, int px1, int py1,
                                    const LabelData &data, PrinterObject &dest)
{
    // The outcome is held so that it can be returned after the document is ended.
    const EsitoEtichetta esito = LabelEngine(copia).draw(layout, 0, px1, py1, data, dest);
    // The copy ends the document on every path, also when it drew nothing.
    if (copia.chiudeDocumento)
        dest.endDoc();
    return esito;
}

EsitoEtichetta PrintEtichettaDoppiaStazione(const LayoutSection &layout, int px1, int py1, const LabelData &data,
                                            PrinterObject &dest)
{
    return PrintEtichettaDoppia(EngineProfile::stationSecondCopy(), layout, px1, py1, data, dest);
}

EsitoEtichetta PrintEtichettaDoppiaUfficio(const LayoutSection &layout, int px1, int py1, const LabelData &data,
                                           PrinterObject &dest)
{
    return PrintEtichettaDoppia(EngineProfile::officeSecondCopy(), layout, px1, py1, data, dest);
}

void agganciaSecondaCopia(LabelEngine &engine, const LayoutSection &layout, const LabelData &data)
{
    const EngineProfile *copia = engine.profile().copiaDoppia;
    if (!copia)
        return;
    // The profile's address is copied, while the layout and the data are captured by reference.
    // The engine's first argument is ignored, and the copy's outcome is dropped here.
    engine.secondaCopia = [copia, &layout, &data](int, int px1, int py1, PrinterObject &p) {
        PrintEtichettaDoppia(*copia, layout, px1, py1, data, p);
    };
}

} // namespace tz::labels
