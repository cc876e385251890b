#include "stampaetichetta.h"

#include "core/formattazione.h"
#include "core/settings.h"
#include "labels/labeloutput.h"
#include "labels/labelsecondcopy.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "core/convert.h"
#include "quality/stazione.h"
#include "quality/testi.h"
#include "station/campi/campifrmtarno.h"
#include "station/campitarno.h"
#include "station/difetti/caricadifetti.h"
#include "station/difetti/difettitarno.h"
#include "station/frmtarno.h"

namespace tz {

using namespace Qt::StringLiterals;

AgganciEtichettaStazione &agganciEtichettaStazione()
{
    static AgganciEtichettaStazione a;
    return a;
}

std::optional<labels::LabelData> datiEtichettaStazione(FrmTarno &f, const labels::LayoutSection &layout)
{
    labels::LabelData d;
    const auto &dispo = f.dispo.dispo();
    const QString codiceNorma = dispo ? NullInTesto(dispo->campo(u"KQ01_Norma"_s)).trimmed() : QString();
    if (codiceNorma.isEmpty() || !labels::caricaNormaEtichetta(d, codiceNorma)) {
        msgBox(labels::messaggioNormaAssente());
        return std::nullopt;
    }
    for (int i : CampiTarno::esistenti(0, 999))
        d.campi.insert(i, f.campi.testo(i));
    d.lingua = dispo->indiceLingua;
    d.yarde = dispo->indiceYarde == 1;
    if (!dispo->gruppoDifetti.trimmed().isEmpty())
        d.gruppoDifetti = dispo->gruppoDifetti.trimmed();

    // The defect list of the piece, reloaded from the database.
    if (f.difetti) {
        const auto prog = regional::readTypedAmount(d.campo(10).trimmed()).value_or(Amount());
        CaricaDife(f.difetti->lista, d.campo(0).trimmed(), prog);
        d.righeDifetti = f.difetti->lista.righe();
        d.descrizioniIt = f.difetti->lista.descrizioni();
        d.descrizioniLingua = f.difetti->lista.descrizioni2();
    }
    labels::caricaTabellaDifetti(d);
    d.costruisciLegende();

    const auto numeroPezza = regional::readTypedAmount(d.campo(41).trimmed());
    if (numeroPezza)
        d.primaLarghezza = labels::primaLarghezzaPezza(*numeroPezza);
    // The allowances by the norm: for BonNoDec "S", and for the second copy,
    // whose table always shows them.
    const bool copia = !layout.text(u"Doppia"_s).trimmed().isEmpty();
    if ((layout.text(u"BonNoDec"_s) == u"S" || copia) && !d.righeDifetti.isEmpty()) {
        PezzaStazione p = campiFrmPezza(f);
        p.listaDifetti = d.righeDifetti;
        ValutazioneStazione v(p);
        for (qsizetype i = 0; i < d.righeDifetti.size(); ++i)
            d.bonificiRiga.push_back(v.BonificoRigaDifetto(int(i)));
    }
    labels::caricaSceltaNorma(d);
    d.commentoDescritto = DescrizioneCommento(d.campo(21).trimmed(), d.lingua);
    d.commentoDescrittoAcapo = DescrizioneCommento(AcapoInSpazi(d.campo(21)).trimmed(), d.lingua);
    if (layout.text(u"ContaDif"_s) == u"S" && numeroPezza)
        labels::caricaContaDifetti(d, *numeroPezza, layout.whole(u"ContaDifX"_s), layout.text(u"ContaDifY"_s));
    d.infoPezzaY = LeggiIni(pathTarnoIni(), u"Varie"_s, u"InfoPezzaY"_s);
    return d;
}

labels::EsitoEtichetta PrintEtichetta(FrmTarno &f, int etNum, int px1, int py1, labels::PrinterObject &dest)
{
    labels::LayoutFile &file = labels::LayoutFile::program();
    file.refresh();
    const labels::LayoutSection layout = file.layout(etNum);
    if (!layout.exists()) {
        msgBox(labels::messaggioLayoutAssente(etNum));
        return labels::EsitoEtichetta::LayoutMancante;
    }
    const auto data = datiEtichettaStazione(f, layout);
    if (!data)
        return labels::EsitoEtichetta::NormaMancante;
    labels::LabelEngine engine(labels::EngineProfile::station());
    auto &a = agganciEtichettaStazione();
    if (a.secondaCopia)
        engine.secondaCopia = [&f, &a](int n, int x, int y, labels::PrinterObject &p) { a.secondaCopia(f, n, x, y, p); };
    else
        labels::agganciaSecondaCopia(engine, layout, *data);
    if (a.mappaDifetti)
        engine.mappaDifetti = [&f, &a](labels::PrinterObject &p) { a.mappaDifetti(f, p); };
    if (a.mappaDifettiOK)
        engine.mappaDifettiOK = [&f, &a](labels::PrinterObject &p) { a.mappaDifettiOK(f, p); };
    return engine.draw(layout, etNum, px1, py1, *data, dest);
}

bool stampaEtichetta(FrmTarno &f, int etNum, int px1, int py1, const QString &stampante)
{
    labels::LayoutFile &file = labels::LayoutFile::program();
    file.refresh();
    if (!file.hasSection(labels::layoutSectionName(etNum))) {
        msgBox(labels::messaggioLayoutAssente(etNum));
        return false;
    }
    const labels::LayoutSection layout = file.layout(etNum);
    // Everything is read (and every message told) before the job begins.
    const auto data = datiEtichettaStazione(f, layout);
    if (!data)
        return false;
    static const labels::BarcodeFontMap barcodes = labels::BarcodeFontMap::site();
    labels::LabelOutput out = labels::LabelOutput::perStazione(stampante, layout.sectionName());
    out.setBarcodeFonts(&barcodes);
    labels::LabelEngine engine(labels::EngineProfile::station());
    auto &a = agganciEtichettaStazione();
    if (a.secondaCopia)
        engine.secondaCopia = [&f, &a](int n, int x, int y, labels::PrinterObject &p) { a.secondaCopia(f, n, x, y, p); };
    else
        labels::agganciaSecondaCopia(engine, layout, *data);
    if (a.mappaDifetti)
        engine.mappaDifetti = [&f, &a](labels::PrinterObject &p) { a.mappaDifetti(f, p); };
    if (a.mappaDifettiOK)
        engine.mappaDifettiOK = [&f, &a](labels::PrinterObject &p) { a.mappaDifettiOK(f, p); };
    const bool ok = out.esegui([&](labels::PrinterObject &p) { engine.draw(layout, etNum, px1, py1, *data, p); });
    if (!ok)
        msgBox(out.errore());
    return ok;
}

} // namespace tz
