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
#include "station/pezzamostrata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// TarnoZT.ini places the order-and-piece box of every label: one there but
// not to be read would print the label without it. Why it could not be
// read ("TarnoZT.ini non letto (path)"), empty when it was.
QString stetLeggiTarno(ProfileFile::Parsed &tarno)
{
    bool illeggibile = false;
    tarno = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    return illeggibile ? u"TarnoZT.ini non letto ("_s + pathTarnoIni() + u")"_s : QString();
}

} // namespace

std::optional<labels::LabelData> datiEtichettaStazione(FrmTarno &f, const labels::LayoutSection &layout)
{
    labels::LabelData d;
    // A read that fails would print the rows the list held before, the
    // defects undescribed, or leave out what could not be read, as if the
    // piece were so: no label, and the reason.
    const auto illeggibile = [](const QString &cosa) {
        msgBox(u"Lettura dei dati dell'etichetta della pezza non riuscita: "_s + cosa, Buttons::Ok, Icon::Warning);
        return std::nullopt;
    };
    const auto &dispo = f.dispo.dispo();
    const QString codiceNorma = dispo ? NullInTesto(dispo->campo(u"KQ01_Norma"_s)).trimmed() : QString();
    QString erroreNorma;
    if (codiceNorma.isEmpty() || !labels::caricaNormaEtichetta(d, codiceNorma, {}, &erroreNorma)) {
        // A norm that cannot be read is not a work order without one.
        if (!erroreNorma.isEmpty())
            return illeggibile(u"norma non letta ("_s + erroreNorma + u")"_s);
        msgBox(labels::messaggioNormaAssente());
        return std::nullopt;
    }
    for (int i : CampiTarno::esistenti(0, 999))
        d.campi.insert(i, f.campi.testo(i));
    // The care code is read place by place (washing, ironing, dry
    // cleaning), as the importer kept it: a blank is a place without a
    // symbol. The field shows it trimmed, which would move the next
    // characters into places not theirs (" 31" read as "do not wash"); a
    // code the operator changed is printed as typed.
    if (d.campi.contains(139)) {
        const DbValue cura = dispo->campo(u"KQ01_TXT2"_s);
        if (NullInTesto(cura) == d.campi.value(139))
            d.campi[139] = testoComeSalvato(cura);
    }
    // The label's language is the entry of the station's list: a work
    // order's language the list does not have is no entry (Italian texts).
    const Controllo lingua = f.controlliStazione.c("cmbLingua");
    const Controllo senzaNote = f.controlliStazione.c("chkNoNote");
    const int lingue = lingua.presente() ? lingua.righe() : 0;
    d.lingua = dispo->indiceLingua >= 0 && dispo->indiceLingua < lingue ? dispo->indiceLingua : -1;
    d.noNote = senzaNote.presente() && senzaNote.spuntato();
    d.yarde = dispo->indiceYarde == 1;
    if (!dispo->gruppoDifetti.trimmed().isEmpty())
        d.gruppoDifetti = dispo->gruppoDifetti.trimmed();

    // The defect list of the piece, reloaded from the database, and the
    // descriptions of its codes (a code of its own that begins with R
    // would otherwise read as a back-side mark).
    if (f.difetti) {
        const auto prog = regional::readTypedAmount(d.campo(10).trimmed()).value_or(Amount());
        // At the key the station loaded the piece from: by the number alone
        // an importer's piece would print, and leave the list, without them.
        if (!CaricaDife(f.difetti->lista, dispoPezzaMostrata(f.campi), prog))
            return illeggibile(u"difetti della pezza non letti"_s);
        d.righeDifetti = f.difetti->lista.righe();
        d.descrizioniIt = f.difetti->lista.descrizioni();
        d.descrizioniLingua = f.difetti->lista.descrizioni2();
    }
    if (!labels::caricaTabellaDifetti(d))
        return illeggibile(u"descrizioni dei difetti non lette"_s);
    d.costruisciLegende();

    const auto numeroPezza = regional::readTypedAmount(d.campo(41).trimmed());
    // The first width reading scales the label's own map.
    if (numeroPezza && layout.text(u"MappaDif"_s) == u"SI") {
        const std::optional<double> larghezza = labels::primaLarghezzaPezza(*numeroPezza);
        if (!larghezza)
            return illeggibile(u"prima lettura dell'altezza non letta"_s);
        d.primaLarghezza = *larghezza;
    }
    // The allowances by the norm: for BonNoDec "S", and for the second copy,
    // whose table always shows them.
    const bool copia = !layout.text(u"Doppia"_s).trimmed().isEmpty();
    if ((layout.text(u"BonNoDec"_s) == u"S" || copia) && !d.righeDifetti.isEmpty()) {
        PezzaStazione p = campiFrmPezza(f);
        p.listaDifetti = d.righeDifetti;
        ValutazioneStazione v(p);
        // A row the norm could not give an allowance prints none, not a 0.
        for (qsizetype i = 0; i < d.righeDifetti.size(); ++i) {
            d.bonificiRiga.push_back(v.BonificoRigaDifetto(int(i)));
            // Unread is not an allowance the norm cannot give: the label
            // would print every row without one.
            if (v.bonificoRigaIlleggibile())
                return illeggibile(u"bonifico delle righe non letto"_s);
            if (v.bonificoRigaFallito())
                d.bonificiMancanti.append(int(i));
        }
        misureInStazione(f, p);
    }
    // The grade in the norm's notation: a norm that cannot be read would
    // print the grade as stored ("1" where the customer reads "A").
    if (!labels::caricaSceltaNorma(d))
        return illeggibile(u"notazione della scelta non letta dalla norma"_s);
    // The note with its comment codes spelled out: one that cannot be read
    // would print with its codes dropped, as if the note said less.
    {
        QString lettura;
        const std::optional<QString> descritto =
            DescrizioneCommentoLetta(d.campo(21).trimmed(), d.lingua, {}, &lettura);
        const std::optional<QString> descrittoAcapo =
            descritto ? DescrizioneCommentoLetta(AcapoInSpazi(d.campo(21)).trimmed(), d.lingua, {}, &lettura)
                      : std::nullopt;
        if (!descritto || !descrittoAcapo)
            return illeggibile(u"commenti della nota non letti ("_s + lettura + u")"_s);
        d.commentoDescritto = *descritto;
        d.commentoDescrittoAcapo = *descrittoAcapo;
    }
    if (layout.text(u"ContaDif"_s) == u"S" && numeroPezza && !labels::caricaContaDifetti(d, *numeroPezza, layout))
        return illeggibile(u"conteggio dei difetti non letto"_s);
    {
        ProfileFile::Parsed tarno;
        if (const QString errore = stetLeggiTarno(tarno); !errore.isEmpty())
            return illeggibile(errore);
        d.infoPezzaY = tarno.value(u"Varie"_s, u"InfoPezzaY"_s);
    }
    return d;
}

labels::SorgenteMappa sorgenteMappaStazione(FrmTarno &f, const labels::LabelData &d)
{
    const Controllo lingua = f.controlliStazione.c("cmbLingua");
    labels::SorgenteMappa s = labels::sorgenteMappaDaEtichetta(d, lingua.presente() ? lingua.rigaCorrente() : -1);
    // The work order as the loaded piece's row keeps it, as the label's
    // defect list is read: field 0 shows it trimmed, which of an order kept
    // under both spellings names the other one's piece too.
    s.dispo = dispoPezzaMostrata(f.campi);
    return s;
}

namespace {

// One engine per label with the station's hooks. The maps are drawn on
// the page the surface has open; what a "MAPPAOK" map leaves of its legend
// goes on a continuation page just before the label's document ends.
class StetMotore {
public:
    StetMotore(FrmTarno &f, const labels::LayoutSection &layout, const labels::LabelData &data)
        : engine(labels::EngineProfile::station())
    {
        // The hooks hold this object: it stays where it was made.
        auto &a = f.collegamenti.etichetta;
        if (a.secondaCopia)
            engine.secondaCopia = [&f, &a](int n, int x, int y, labels::PrinterObject &p) {
                a.secondaCopia(f, n, x, y, p);
            };
        else
            labels::agganciaSecondaCopia(engine, layout, data);
        if (a.mappaDifetti)
            engine.mappaDifetti = [&f, &a, &data](labels::PrinterObject &p) {
                // The map opens the page itself once it has something to
                // draw: a map left out sends no blank sheet.
                stetSegnala(f, a.mappaDifetti(f, data, p));
                // The map ends its own document; the surface knows it too.
                p.endDoc();
            };
        if (a.mappaDifettiOK) {
            engine.mappaDifettiOK = [this, &f, &a, &data](labels::PrinterObject &p) {
                p.beginPage();
                labels::MappaEsito e = a.mappaDifettiOK(f, data, p);
                stetSegnala(f, e);
                seguito = std::move(e.seguito);
            };
            engine.primaDellaFine = [this](labels::PrinterObject &p) {
                labels::disegnaSeguitoMappa(p.canvas(), seguito, labels::profili::stazioneOK());
                seguito.clear();
            };
        }
    }
    StetMotore(const StetMotore &) = delete;
    StetMotore &operator=(const StetMotore &) = delete;
    labels::LabelEngine engine;

private:
    static void stetSegnala(FrmTarno &f, const labels::MappaEsito &e)
    {
        if (!e.messaggio.isEmpty())
            f.statusLine(e.messaggio);
    }
    std::vector<labels::LineaLegenda> seguito;
};

} // namespace

namespace {

// Why the defect map the layout names (Mappa "MAPPA" or "MAPPAOK") cannot
// be read; empty when it can, or when the layout names none. Drawn inside
// the job, a map that cannot be read comes out as no map at all, "MAPPA"
// as no label, while the job passes for a printed one: asked before it.
QString stetMappaNonLetta(FrmTarno &f, const labels::LayoutSection &layout, const labels::LabelData &d)
{
    const QString mappa = layout.text(u"Mappa"_s);
    const auto &a = f.collegamenti.etichetta;
    const labels::ProfiloMappa *profilo = nullptr;
    if (mappa == u"MAPPA" && a.mappaDifetti)
        profilo = &labels::profili::stazione();
    else if (mappa == u"MAPPAOK" && a.mappaDifettiOK)
        profilo = &labels::profili::stazioneOK();
    if (!profilo)
        return {};
    QString errore;
    labels::raccogliDatiMappa(sorgenteMappaStazione(f, d), *profilo, f.contesto().connection, &errore);
    return errore.isEmpty() ? QString() : u"Mappa difetti non stampata: "_s + errore;
}

} // namespace

labels::EsitoEtichetta PrintEtichetta(FrmTarno &f, int etNum, int px1, int py1, labels::PrinterObject &dest)
{
    labels::LayoutFile &file = labels::LayoutFile::program();
    file.refresh();
    if (!labels::fileLayoutLetto(file))
        return labels::EsitoEtichetta::DatiIlleggibili;
    const labels::LayoutSection layout = file.layout(etNum);
    if (!layout.exists()) {
        msgBox(labels::messaggioLayoutAssente(etNum));
        return labels::EsitoEtichetta::LayoutMancante;
    }
    if (!labels::layoutEntroPagina(layout, dest.paper()))
        return labels::EsitoEtichetta::ValoreFuoriPagina;
    const auto data = datiEtichettaStazione(f, layout);
    // Nothing drawn; the message said why (no norm, or a read that failed).
    if (!data)
        return labels::EsitoEtichetta::NormaMancante;
    StetMotore m(f, layout, *data);
    return m.engine.draw(layout, etNum, px1, py1, *data, dest);
}

QString rifiutoEtichettaStazione(FrmTarno &, int etNum, const QString &stampante)
{
    labels::LayoutFile &file = labels::LayoutFile::program();
    file.refresh();
    // The paper of the job stampaEtichetta makes: a printer's and the PDF
    // folder's are the same.
    const QString rifiuto = labels::rifiutoLayout(file, etNum, labels::LabelOutput::stampante(stampante).paper());
    if (!rifiuto.isEmpty())
        return rifiuto;
    // Asked before the piece is stored: found only by the label, it would
    // leave the piece marked printed with no label out.
    ProfileFile::Parsed tarno;
    if (const QString errore = stetLeggiTarno(tarno); !errore.isEmpty())
        return errore + u": etichetta non stampata"_s;
    bool zeriradIlleggibile = false;
    labels::LabelOutput::cartellaPdf(&zeriradIlleggibile);
    if (zeriradIlleggibile)
        return labels::LabelOutput::messaggioZeriradIlleggibile();
    return {};
}

bool stampaEtichetta(FrmTarno &f, int etNum, int px1, int py1, const QString &stampante)
{
    labels::LayoutFile &file = labels::LayoutFile::program();
    file.refresh();
    if (!labels::fileLayoutLetto(file))
        return false;
    if (!file.hasSection(labels::layoutSectionName(etNum))) {
        msgBox(labels::messaggioLayoutAssente(etNum));
        return false;
    }
    const labels::LayoutSection layout = file.layout(etNum);
    // Everything is read (and every message told) before the job begins.
    labels::LabelOutput out = labels::LabelOutput::perStazione(stampante, layout.sectionName());
    // The station's zerirad.ini places the job and names its barcode fonts:
    // one there but not to be read would print the label elsewhere, its
    // barcodes as their characters. Read at every label, as the layouts are.
    bool barreIlleggibili = false;
    const labels::BarcodeFontMap barcodes = labels::BarcodeFontMap::site(&barreIlleggibili);
    if (!out.rifiuto().isEmpty() || barreIlleggibili) {
        msgBox(labels::LabelOutput::messaggioZeriradIlleggibile(), Buttons::Ok, Icon::Warning);
        return false;
    }
    if (!labels::layoutEntroPagina(layout, out.paper()))
        return false;
    const auto data = datiEtichettaStazione(f, layout);
    if (!data)
        return false;
    if (const QString mappa = stetMappaNonLetta(f, layout, *data); !mappa.isEmpty()) {
        msgBox(mappa, Buttons::Ok, Icon::Warning);
        return false;
    }
    out.setBarcodeFonts(&barcodes);
    StetMotore m(f, layout, *data);
    const bool ok = out.esegui([&](labels::PrinterObject &p) { m.engine.draw(layout, etNum, px1, py1, *data, p); });
    if (!ok)
        msgBox(out.errore());
    else if (out.tipo() == labels::LabelOutput::Tipo::Pdf) {
        // Where the label went, rather than a printer it never reached; a
        // layout that draws nothing at the station (an office map) makes no
        // file, and the status says so instead of naming the last one.
        if (QFileInfo::exists(out.file()))
            f.statusLine(u"Etichetta salvata in "_s + QDir::toNativeSeparators(out.file()));
        else
            f.statusLine(u"Etichetta "_s + QString::number(etNum) + u": nulla da stampare"_s);
    }
    return ok;
}

} // namespace tz
