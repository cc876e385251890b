#include "billing/comandifattura.h"

#include "billing/clientidafatturare.h"
#include "billing/dettagliopezze.h"
#include "billing/dispodafatturare.h"
#include "billing/fatturemesse.h"
#include "billing/filtrofatturazione.h"
#include "billing/forzatura.h"
#include "billing/frmfattura.h"
#include "billing/frmfatturawizard.h"
#include "billing/lavorazionidafatturare.h"
#include "billing/registrazione.h"
#include "billing/stampacontrollo.h"
#include "billing/stampefattura.h"
#include "billing/verifiche.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/modellogriglia.h"
#include "platform/db/database.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"

#include <QApplication>
#include <QCursor>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

Engine cfEngine()
{
    return Database::engine(mainConnection());
}

int cfDitta()
{
    return globals().CodiceDitta;
}

// The hourglass for the length of a routine.
struct CfClessidra {
    CfClessidra() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~CfClessidra() { QApplication::restoreOverrideCursor(); }
};

void cfAvviso(frmFattura &f, const QString &testo, Icon icona = Icon::Warning)
{
    msgBox(testo, Buttons::Ok, icona, f.windowTitle());
}

// The grid of "Elenco Fatture da emettere" on a query.
void cfGriglia(frmFattura &f, const QueryComposta &q)
{
    auto *m = new ModelloGriglia;
    // Captions a clerk reads; the columns keep their names for the
    // double-click and the prints.
    m->setDidascalieLeggibili(true);
    if (!m->esegui(mainConnection(), q.sql, q.params)) {
        delete m;
        cfAvviso(f, u"Elenco delle disposizioni non disponibile"_s, Icon::Critical);
        return;
    }
    f.impostaModelloGriglia(m);
}

// A to-invoice print: the layout the button and the print format choose, on
// the rows of the selection just made, shown as a preview.
void cfStampa(frmFattura &f, const DatiStampaFatturazione &dati, PulsanteStampaFattura pulsante)
{
    ParametriFattura &p = f.parametri();
    if (!dati.ok()) {
        cfAvviso(f, dati.errore);
        return;
    }
    // The detail of the pieces only prints: the kept selection, the grid and
    // a list waiting to be registered stay as the preview left them.
    if (pulsante != PulsanteStampaFattura::DettaglioPezze) {
        p.selezionePezze = dati.selezione;
        p.improntaPezze.clear(); // a print lists no invoices to register
        p.txtSelezionePezzeWHERE = dati.testoSelezione;
        cfGriglia(f, dati.query);
        f.lstDispo().clear();
        f.mostraLstDispo();
        f.mostraTab(0);
    }
    reports::billing::StampaDaFatturare stampa = preparaStampaFattura(p, pulsante, dati.query, dati.selezione);
    // The layouts that count the pieces still to invoice count them under the
    // form's piece query as "Stampa Dettaglio Pezze" would select them now,
    // whichever button made the rows: the control print's own rows ask
    // nothing of the state or the delivery, its count does. Built as that
    // button builds it, after the title is given: the readable copy goes to
    // txtQueryDettaglioFatturazione, and "Unico criterio" unticks
    // chkOpzNonCons for the lines' formula.
    if (reports::billing::profiloDaFatturare(stampa.modello).pezzeDellaQueryFattura) {
        const EsitoDettaglioPezze e = dettaglioFatturazione(p, cfDitta(), cfEngine());
        if (!e.ok()) {
            cfAvviso(f, e.errore);
            return;
        }
        stampa.condizionePezze = condizioneFatturazione(e.filtro, cfEngine(), ProfiloFiltro::DettaglioPezze);
        stampa.parametri.chkOpzNonCons = p.chkOpzNonCons;
    }
    const rpt::RunResult r = reports::billing::stampaDaFatturare(stampa, reports::launcherOutput(), mainConnection());
    if (!r.ok)
        cfAvviso(f, u"Stampa non eseguita: "_s + r.error, Icon::Critical);
}

std::optional<FiltroFatturazione> cfFiltro(frmFattura &f, bool regolaStato)
{
    // The look-ups read the selection as the filter would, without its side
    // effect on the form unless the button is one of the selection's own.
    ParametriFattura copia = f.parametri();
    ParametriFattura &p = regolaStato ? f.parametri() : copia;
    const EsitoFiltro e = costruisciFiltroFatturazione(p, cfDitta());
    if (!e.filtro) {
        cfAvviso(f, e.errore);
        return std::nullopt;
    }
    return e.filtro;
}

} // namespace

void collegaComandiFattura(frmFattura &f)
{
    frmFattura *fp = &f;
    // Preview of the work orders to invoice.
    f.impostaComando(u"cmdInternav(2)"_s, [fp] {
        ParametriFattura &p = fp->parametri();
        EsitoAnteprima a;
        {
            CfClessidra c;
            a = anteprimaDisposizioni(p, cfDitta(), mainConnection());
        }
        if (!a.ok()) {
            fp->lstDispo().clear();
            fp->mostraLstDispo();
            cfAvviso(*fp, a.errore);
            return;
        }
        p.selezionePezze = a.selezione;
        p.improntaPezze = a.impronta;
        cfGriglia(*fp, a.query);
        fp->lstDispo() = a.lista;
        fp->mostraLstDispo();
        fp->mostraTab(p.chkAntDettaglio ? 1 : 2);
    });
    f.impostaComando(u"cmdInternav(0)"_s, [fp] {
        cfStampa(*fp, stampaDisposizioniDaFatturare(fp->parametri(), cfDitta(), cfEngine()),
                 PulsanteStampaFattura::Stampa);
    });
    f.impostaComando(u"cmdStampaTUTTO"_s, [fp] {
        // The reminder of the last invoice issued is read afresh first, as
        // the command bar does.
        fp->regole().aggiornaUltimaFattura();
        cfStampa(*fp, stampaControlloTutto(fp->parametri(), cfDitta(), cfEngine()),
                 PulsanteStampaFattura::StampaTutto);
    });
    f.impostaComando(u"cmdDettaglioFatturazione(0)"_s, [fp] {
        cfStampa(*fp, stampaDettaglioPezze(fp->parametri(), cfDitta(), cfEngine()),
                 PulsanteStampaFattura::DettaglioPezze);
    });
    f.impostaComando(u"cmdDettaglioFatturazione(1)"_s, [fp] {
        const EsitoDettaglioPezze d = dettaglioFatturazione(fp->parametri(), cfDitta(), cfEngine());
        if (!d.ok()) {
            cfAvviso(*fp, d.errore);
            return;
        }
        frmZTricerca::Apri(ricercaDettaglioPezze(d.filtro, cfEngine(), int16_t(cfDitta())));
        const std::optional<Amount> metri = metriDettaglioPezze(d.selezione, mainConnection());
        if (!metri)
            cfAvviso(*fp, u"Totale dei metri non disponibile"_s, Icon::Critical);
        else
            msgBox(messaggioTotaleDettaglio(*metri), Buttons::Ok, Icon::Information, u"Totale"_s);
    });
    f.impostaComando(u"cmdDettaglioFatturazione(2)"_s, [fp] {
        const EsitoDettaglioPezze d = dettaglioFatturazione(fp->parametri(), cfDitta(), cfEngine());
        if (!d.ok())
            cfAvviso(*fp, d.errore);
    });
    f.impostaComando(u"cmdVisPezze"_s, [fp] {
        const std::optional<RichiestaRicerca> r =
            ricercaPezzeSelezionate(fp->parametri().selezionePezze, int16_t(cfDitta()));
        if (r)
            frmZTricerca::Apri(*r);
        else
            msgBox(u"La visualizzazione è possibile impostando un criterio"_s, Buttons::Ok, Icon::Information,
                   u"Dati non visualizzabili"_s);
    });
    f.impostaComando(u"cmdMetri"_s, [fp] {
        const std::optional<Amount> m = metriPezzeSelezionate(fp->parametri().selezionePezze, mainConnection());
        if (!m)
            cfAvviso(*fp, u"Totale dei metri non disponibile"_s, Icon::Critical);
        else
            msgBox(messaggioMetriSelezionati(*m), Buttons::Ok, Icon::Information,
                   u"Totale metri lordi delle pezze selezionate"_s);
    });

    // Registration of the list: the invoice marks and, for the "Open"
    // package, the journals. The form closes after a clean run and stays
    // open with its log otherwise.
    f.impostaComando(u"cmdRegistra"_s, [fp] {
        ParametriFattura &p = fp->parametri();
        const EsitoRegistrazione e =
            registraFatture(p, fp->lstDispo(), p.selezionePezze, p.improntaPezze, mainConnection(),
                            PromptService::current());
        if (e.chiudiForm())
            fp->close();
    });

    // Corrections of issued invoices.
    f.impostaComando(u"cmdForzaVal"_s, [fp] {
        const EsitoForzatura e = forzaNumeroFattura(fp->parametri(), fp->parametri().selezionePezze, 0);
        (void)e; // index 0 tells the operator itself
    });
    f.impostaComando(u"cmdForzaValDaNum"_s, [fp] { sostituisciNumeroFattura(fp->parametri()); });
    f.impostaComando(u"cmdFattPerDDT"_s, [fp] { ddtDiQuestaFattura(fp->parametri()); });
    f.impostaComando(u"cmdPezzeDiQuestaFatt"_s, [fp] { pezzeDiQuestaFattura(fp->parametri()); });
    // The routine tells the total (or why there is none) itself.
    f.impostaComando(u"cmdQuantiMetriQFat"_s, [fp] { metriDiQuestaFattura(fp->parametri()); });
    f.impostaComando(u"CmdRicFattEmess"_s, [fp] { cercaFatturaEmessa(fp->parametri()); });
    f.impostaComando(u"cmdVisElenco"_s, [fp] { elencoFattureRegistrate(fp->parametri()); });
    f.impostaComando(u"cmdElencoFatture"_s, [fp] { dispoDaFatturare(fp->parametri()); });

    // Cross-checks and look-ups.
    f.impostaComando(u"cmdCercaClienteFatturare"_s, [fp] {
        const std::optional<FiltroFatturazione> filtro = cfFiltro(*fp, true);
        if (!filtro)
            return;
        const ClienteDaFatturare c = clientiDaFatturare(fp->parametri(), *filtro);
        if (!c.aperto)
            return;
        fp->regole().setTxtWizard(1, c.cliente);
        fp->regole().setTxtWizard(2, c.fatturareA);
    });
    f.impostaComando(u"cmdAnteProveCli"_s, [fp] { anteprimaLavorazioniCliente(fp->parametri()); });
    f.impostaComando(u"cmdAntProve"_s, [fp] { anteprimaLavorazioni(fp->parametri()); });
    f.impostaComando(u"cmdDispoAperteCPezze(2)"_s, [fp] {
        const std::optional<FiltroFatturazione> filtro = cfFiltro(*fp, false);
        if (filtro)
            dispoAperteConPezze(fp->parametri(), *filtro);
    });
    for (int i = 0; i < 2; ++i) {
        f.impostaComando(u"cmdDispoSenzaPrezzi(%1)"_s.arg(i), [fp, i] { dispoSenzaPrezzi(fp->parametri(), i); });
        f.impostaComando(u"CmdRicDispo(%1)"_s.arg(i), [fp, i] { ricercaDispo(fp->parametri(), i); });
    }
    f.impostaComando(u"cmdDispoSenzaSezIva"_s, [] { dispoSenzaSezIva(); });

    // The wizards, with the guided frame's four texts.
    f.impostaComando(u"OldWiz"_s,
                     [fp] { apriFatturaWizard(ProfiloWizard::PerCliente, fp->parametri().txtWizard); });
    f.impostaComando(u"cmdWizFattura"_s,
                     [fp] { apriFatturaWizard(ProfiloWizard::PerCliente, fp->parametri().txtWizard); });
    f.impostaComando(u"cmdWizFatturaDDT"_s,
                     [fp] { apriFatturaWizard(ProfiloWizard::PerBolla, fp->parametri().txtWizard); });
    collegaFatturaWizard(CollegamentoFatturaWizard{
        [] () -> ParametriFattura & { return frmFattura::istanza()->parametri(); },
        [](const LstDispo &righe) { frmFattura::istanza()->riceviWizard(righe); }});
}

} // namespace tz
