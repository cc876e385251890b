/*
 * Turns an invoicing filter into a list of customers to pick from and hands back the chosen pair.
 * The filter becomes a condition or an error text, the condition becomes a search request, and the
 * dialog runs that request. The two builders take the engine as an argument; only the last
 * function uses the main connection and warns the user.
 */
#include "billing/clientidafatturare.h"

#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/db/sqlnumeri.h"

namespace tz {

using namespace Qt::StringLiterals;


EsitoCondizione condizioneClientiDaFatturare(const FiltroFatturazione &f, Engine engine)
{
    const QString errore = erroreDateFiltro(f, ProfiloFiltro::ClientiDaFatturare);
    if (!errore.isEmpty())
        return {std::nullopt, errore};
    return {condizioneFatturazione(f, engine, ProfiloFiltro::ClientiDaFatturare), {}};
}

RichiestaRicerca richiestaClientiDaFatturare(const CondizioneSql &condizione, int16_t ditta, bool conRagSoc2,
                                             Engine engine)
{
    const Dialect d(engine);
    RichiestaRicerca r;
    r.pCaption = u"Clienti a cui fatturare"_s;
    // DISTINCT works on the whole row: a customer whose work orders carry two different KQ01_CLI_1
    // values is listed twice, once for each.
    r.pSelect =
        u"DISTINCT CG16_RAGSOANAG, "_s + (conRagSoc2 ? u"CG16_RAGSOANAG2, "_s : QString())
        + u"KQ01_CLIENTE, KQ01_CLI_1 FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "_s
        // Of a work order kept under both spellings, each its own pieces:
        // another's piece would bring in a customer with nothing to invoice.
        + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
        + u" LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
          "LEFT JOIN CG44_CLIFOR ON CG44_CLIFOR = %1 AND CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = %2 "
          "LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16"_s.arg(testoComeNumero(d, u"KQ01_CLIENTE"_s))
              .arg(int(ditta));
    // With no condition the filter text must still be a valid expression, so 1=1 keeps every row.
    r.pWhere = condizione.vuota() ? u"1=1"_s : condizione.sql;
    r.pParametri = condizione.params;
    // The name comes through left joins, so customers without a registry row have a null name and
    // head the list.
    r.pOrder = u"CG16_RAGSOANAG NULLS FIRST"_s;
    r.pCodDitta = ditta;
    r.pCampoRitorno = u"KQ01_CLIENTE"_s;
    r.pCampoRitorno2 = u"KQ01_CLI_1"_s;
    return r;
}

bool clientiDaFatturareConRagSoc2()
{
    return LeggiIni(pathZeriradIni(), u"Varie"_s, u"Dorva"_s) == u"P";
}

ClienteDaFatturare clientiDaFatturare(const ParametriFattura &, const FiltroFatturazione &f)
{
    const Engine e = Database::engine(mainConnection());
    const EsitoCondizione c = condizioneClientiDaFatturare(f, e);
    if (!c.condizione) {
        msgBox(c.errore, Buttons::Ok, Icon::Warning, u"Dati non validi"_s);
        return {};
    }
    const RichiestaRicerca r =
        richiestaClientiDaFatturare(*c.condizione, globals().CodiceDitta, clientiDaFatturareConRagSoc2(), e);
    ClienteDaFatturare out;
    out.aperto = true;
    out.cliente = frmZTricerca::Apri(r).trimmed();
    // A blank customer code counts as no choice, and fatturareA then stays empty too.
    out.scelto = !out.cliente.isEmpty();
    // RitornoRicerca2 takes no request, so it is read after Apri returns and only when a row was
    // chosen.
    out.fatturareA = out.scelto ? RitornoRicerca2().trimmed() : QString();
    return out;
}

} // namespace tz
