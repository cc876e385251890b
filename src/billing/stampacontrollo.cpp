/*
 * Builds the control print's data in one pass over the parameter block: test-price marks are
 * cleared, the filter is read, and its date check decides whether to go on. Layout, query and
 * selection then come from that same filter, so they agree.
 */
#include "billing/stampacontrollo.h"
#include "reports/billing/datistampefatt.h"

namespace tz {

using namespace Qt::StringLiterals;

QString titoloDaFatturare(const ParametriFattura &p)
{
    return reports::billing::titoloDaFatturare(p.chkOpzNonCons, false);
}

DatiStampaFatturazione stampaControlloTutto(ParametriFattura &p, int ditta, Engine engine)
{
    DatiStampaFatturazione d;
    p.txtMode.clear();
    p.txtProvPrAttivo.fill(false);
    p.txtProvPrRosso.fill(false);
    const FiltroFatturazione f = leggiFiltroFatturazione(p, ditta, false);
    d.errore = erroreDateFiltro(f, ProfiloFiltro::Controllo);
    // By now the marks are already cleared, but this function has not yet written the new
    // selection text.
    if (!d.ok())
        return d;
    d.layout = p.optFormatoSt == 0 ? u"ActDispoFatturareTutto"_s : u"ActDispoFattDDT"_s;
    d.titolo = titoloDaFatturare(p);
    d.sottotitolo = p.txtCampo[8];
    d.conValori = p.optFormatoSt == 0 && p.chkConValori;
    d.query = queryDisposizioniDaFatturare(f, engine, ProfiloFiltro::Controllo);
    d.selezione = condizioneFatturazione(f, engine, ProfiloFiltro::Controllo);
    d.testoSelezione = testoCondizioneFatturazione(f, ProfiloFiltro::Controllo);
    p.txtSelezionePezzeWHERE = d.testoSelezione;
    return d;
}

} // namespace tz
