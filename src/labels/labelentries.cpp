#include "labelentries.h"

#include "core/formattazione.h"
#include "labels/labelsecondcopy.h"
#include "platform/ui/prompt.h"
#include "quality/testi.h"

namespace tz::labels {

using namespace Qt::StringLiterals;

EsitoEtichetta stampaEtichettaProfilo(const EngineProfile &profile, int etNum, int px1, int py1, const LabelData &data,
                                      PrinterObject &dest, const AgganciEtichetta &agganci, LayoutFile *file)
{
    LayoutFile &f = file ? *file : LayoutFile::program();
    f.refresh();
    if (!fileLayoutLetto(f))
        return EsitoEtichetta::DatiIlleggibili;
    const LayoutSection layout = f.layout(etNum);
    if (!layout.exists()) {
        msgBox(messaggioLayoutAssente(etNum));
        return EsitoEtichetta::LayoutMancante;
    }
    if (profile.controlloNorma && !data.normaTrovata) {
        msgBox(messaggioNormaAssente());
        return EsitoEtichetta::NormaMancante;
    }
    if (!layoutEntroPagina(layout, dest.paper(), profile))
        return EsitoEtichetta::ValoreFuoriPagina;
    LabelEngine engine(profile);
    engine.secondaCopia = agganci.secondaCopia;
    if (!engine.secondaCopia)
        agganciaSecondaCopia(engine, layout, data);
    engine.mappaDifetti = agganci.mappaDifetti;
    engine.mappaDifettiOK = agganci.mappaDifettiOK;
    engine.mappaDifettiA4 = agganci.mappaDifettiA4;
    const EsitoEtichetta esito = engine.draw(layout, etNum, px1, py1, data, dest);
    // Where the word only stops the label, nothing at all came out: a job
    // that prints nothing must not pass for a label.
    if (esito == EsitoEtichetta::SoloMappa && profile.chiaveMappa
        && profile.paroleMappa == EngineProfile::ParoleMappa::SoloArresto)
        msgBox(messaggioSoloMappa(etNum));
    return esito;
}

EsitoEtichetta stampaEtichettaOspite(const EngineProfile &profile, int etNum, int px1, int py1, const LabelData &data,
                                     PrinterObject &dest, ContenitoreLogo *contenitore, LayoutFile *file)
{
    LayoutFile &f = file ? *file : LayoutFile::program();
    f.refresh();
    // A file that cannot be read is told: its layouts are not absent.
    if (!fileLayoutLetto(f))
        return EsitoEtichetta::DatiIlleggibili;
    const LayoutSection layout = f.layout(etNum);
    if (!layout.exists())
        return EsitoEtichetta::LayoutMancante;
    // A value beyond the page would keep the surface busy for ever: that
    // one is told, as at every entry.
    if (!layoutEntroPagina(layout, dest.paper(), profile))
        return EsitoEtichetta::ValoreFuoriPagina;
    LabelEngine engine(profile);
    engine.contenitoreLogo = contenitore;
    return engine.draw(layout, etNum, px1, py1, data, dest);
}

LabelData datiEtichettaSemplificata(const QHash<int, QString> &campi)
{
    LabelData d;
    d.campi = campi;
    // No norm is loaded on these forms: the flags read "not set", the
    // language Italian and the units metres.
    d.normaTrovata = false;
    d.lingua = 0;
    d.yarde = false;
    return d;
}

namespace ufficio {
EsitoEtichetta PrintEtichetta(int etNum, int px1, int py1, const LabelData &data, PrinterObject &dest,
                              const AgganciEtichetta &agganci, LayoutFile *file)
{
    return stampaEtichettaProfilo(EngineProfile::office(), etNum, px1, py1, data, dest, agganci, file);
}
} // namespace ufficio

namespace manutenzione {
EsitoEtichetta PrintEtichetta(int etNum, int px1, int py1, const LabelData &data, PrinterObject &dest,
                              LayoutFile *file)
{
    return stampaEtichettaProfilo(EngineProfile::maintenance(), etNum, px1, py1, data, dest, {}, file);
}
} // namespace manutenzione

namespace mini {
EsitoEtichetta PrintEtichetta(int etNum, int px1, int py1, const LabelData &data, PrinterObject &dest,
                              LayoutFile *file)
{
    return stampaEtichettaProfilo(EngineProfile::simplifiedMini(), etNum, px1, py1, data, dest, {}, file);
}
EsitoEtichetta PrintEtichetta2(int etNum, int px1, int py1, const LabelData &data, PrinterObject &dest,
                               LayoutFile *file)
{
    return stampaEtichettaProfilo(EngineProfile::uncalledMini(), etNum, px1, py1, data, dest, {}, file);
}
} // namespace mini

namespace fitt {
EsitoEtichetta PrintEtichetta(int etNum, int px1, int py1, const LabelData &data, PrinterObject &dest,
                              LayoutFile *file)
{
    return stampaEtichettaProfilo(EngineProfile::simplifiedFitt(), etNum, px1, py1, data, dest, {}, file);
}
EsitoEtichetta PrintEtichetta3(int etNum, int px1, int py1, const LabelData &data, PrinterObject &dest,
                               LayoutFile *file)
{
    // This engine prints the note with its comment codes written out, in the
    // first language (the form has no language of its own); the form's data
    // carry the note as typed, so it is described here, where it is printed,
    // and the other engines of the form look nothing up.
    //
    // A note whose comments cannot be read would print with its codes
    // dropped, as if it said less: no label, and the reason. A layout that
    // does not place the note, or keeps it at 0 across and down, asks
    // nothing of the comments.
    LabelData d = data;
    LayoutFile &f = file ? *file : LayoutFile::program();
    f.refresh();
    if (!f.layout(etNum).placesField(21))
        return stampaEtichettaProfilo(EngineProfile::uncalledFitt(), etNum, px1, py1, d, dest, {}, &f);
    QString lettura;
    const auto descrivi = [&](QString &dove, const QString &nota) {
        if (!dove.isEmpty())
            return true;
        const std::optional<QString> letta = DescrizioneCommentoLetta(nota, 0, {}, &lettura);
        dove = letta.value_or(QString());
        return letta.has_value();
    };
    if (!descrivi(d.commentoDescritto, d.campo(21).trimmed())
        || !descrivi(d.commentoDescrittoAcapo, AcapoInSpazi(d.campo(21)).trimmed())) {
        msgBox(u"Lettura dei dati dell'etichetta della pezza non riuscita: commenti della nota non letti ("_s + lettura
                   + u")"_s,
               Buttons::Ok, Icon::Warning);
        return EsitoEtichetta::DatiIlleggibili;
    }
    return stampaEtichettaProfilo(EngineProfile::uncalledFitt(), etNum, px1, py1, d, dest, {}, &f);
}
} // namespace fitt

} // namespace tz::labels
