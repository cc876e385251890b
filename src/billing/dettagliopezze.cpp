#include "billing/dettagliopezze.h"

#include "core/convert.h"
#include "platform/db/codicesalvato.h"
#include "reports/billing/datistampefatt.h"
#include "core/sqlzt.h"
#include "platform/regional.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kDpColonne =
    u"CG16_RAGSOANAG AS _ClienteCommittente, KQ01_CLIENTE AS _CodCliente, KQ02_COD_NUMERO_KQ01 AS _Disposizione, "
    "KQ02_COD_PROG AS _PezzaN, KQ01_CLI_1 AS _CliFatturare, KQ01_ARTICOLO AS _Articolo, KQ02_MT_LORDI AS _Metri, "
    "KQ02_DATA_LAV AS _DataVisita, KQ02_FATNUM AS _FattNum, KQ02_FATDAT AS _FattData, KQ04_N_BOLLA AS DDTnum, "
    "KQ04_DATA_B AS DDTdata, COALESCE(KQ01_PREZZO, 0) AS Prezzo, "
    "COALESCE(KQ02_MT_LORDI, 0) * COALESCE(KQ01_PREZZO, 0) AS Importo, "
    "KQ02_PEZZE.*, KQ01_SCHEDE.*, KQ04_PACKINGLIST.*, CG16_ANAGGEN.*"_s;

// The pieces with their work orders and packing lists, as a kept selection
// reads them: each piece once, with its own work order.
const QString kDpPezzeDispoPackl = u"KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                                   + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                                   + u" "
                                     "LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02"_s;

// The detail's order: customer, customer to invoice, article, price,
// design, colour, work order and piece. `nulliPrima` for a search dialog,
// which places the empty values of each key first.
//
// On PostgreSQL the keys go as one row value, compared field by field as
// the list is, each field under its own collation, a missing value after
// the others as the list places it going up. Each row carries every
// column of four tables, and a sort on several keys reads each key after
// the first from the far end of the row, walking its columns, at every
// comparison of two rows tied on the customer: a month's thousands of
// pieces took seconds to sort. A row value is one key, read once.
QString dpOrdine(Engine e, bool nulliPrima)
{
    QStringList chiavi{chiaveOrdineTesto(e, u"KQ01_CLIENTE"_s),  chiaveOrdineTesto(e, u"KQ01_CLI_1"_s),
                       chiaveOrdineTesto(e, u"KQ01_ARTICOLO"_s), u"COALESCE(KQ01_PREZZO, 0)"_s,
                       chiaveOrdineTesto(e, u"KQ01_DISEGNO"_s),  chiaveOrdineTesto(e, u"KQ01_COLORE"_s)};
    if (e != Engine::PostgreSQL) {
        chiavi << u"KQ02_COD_NUMERO_KQ01"_s << u"KQ02_COD_PROG"_s;
        return chiavi.join(u", "_s);
    }
    // The keys above are never Null; these two may be.
    for (const QString &c : {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s}) {
        if (nulliPrima)
            chiavi << c + u" IS NOT NULL"_s;
        chiavi << c;
    }
    return u"ROW("_s + chiavi.join(u", "_s) + u")"_s;
}

} // namespace

QueryComposta selezioneDettaglioPezze(const FiltroFatturazione &f, Engine engine)
{
    const QueryComposta t = tabelleDaPezze(f, engine);
    const CondizioneSql c = condizioneFatturazione(f, engine, ProfiloFiltro::DettaglioPezze);
    return {t.sql + u" WHERE "_s + c.sql, t.params + c.params};
}

QString testoSelezioneDettaglioPezze(const FiltroFatturazione &f)
{
    return testoTabelleDaPezze(f) + u" WHERE "_s + testoCondizioneFatturazione(f, ProfiloFiltro::DettaglioPezze);
}

QueryComposta queryDettaglioPezze(const FiltroFatturazione &f, Engine engine)
{
    const QueryComposta s = selezioneDettaglioPezze(f, engine);
    return {u"SELECT "_s + kDpColonne + u" FROM "_s + s.sql + u" ORDER BY "_s + dpOrdine(engine, false), s.params};
}

EsitoDettaglioPezze dettaglioFatturazione(ParametriFattura &p, int ditta, Engine engine)
{
    EsitoDettaglioPezze e;
    e.filtro = leggiFiltroFatturazione(p, ditta, true);
    e.errore = erroreDateFiltro(e.filtro, ProfiloFiltro::DettaglioPezze);
    if (!e.ok())
        return e;
    e.selezione = selezioneDettaglioPezze(e.filtro, engine);
    p.txtQueryDettaglioFatturazione = testoSelezioneDettaglioPezze(e.filtro);
    return e;
}

DatiStampaFatturazione stampaDettaglioPezze(ParametriFattura &p, int ditta, Engine engine)
{
    DatiStampaFatturazione d;
    const EsitoDettaglioPezze e = dettaglioFatturazione(p, ditta, engine);
    d.errore = e.errore;
    if (!d.ok())
        return d;
    d.layout = u"ActDispoFatturarePezze"_s;
    d.titolo = reports::billing::titoloDaFatturare(p.chkOpzNonCons, true);
    d.sottotitolo = p.txtCampo[8];
    d.query = queryDettaglioPezze(e.filtro, engine);
    d.selezione = condizioneFatturazione(e.filtro, engine, ProfiloFiltro::DettaglioPezze);
    d.testoSelezione = testoCondizioneFatturazione(e.filtro, ProfiloFiltro::DettaglioPezze);
    return d;
}

RichiestaRicerca ricercaDettaglioPezze(const FiltroFatturazione &f, Engine engine, int16_t ditta)
{
    const QueryComposta t = tabelleDaPezze(f, engine);
    const CondizioneSql c = condizioneFatturazione(f, engine, ProfiloFiltro::DettaglioPezze);
    RichiestaRicerca r;
    r.pCaption = u"Dettaglio pezze da fatturare"_s;
    r.pSelect = kDpColonne + u" FROM "_s + t.sql;
    r.pWhere = c.sql;
    r.pParametri = c.params;
    r.pOrder = dpOrdine(engine, true);
    r.pCodDitta = ditta;
    r.pCampoRitorno = u"KQ02_NUM_PEZZA"_s;
    return r;
}

std::optional<Amount> metriDettaglioPezze(const QueryComposta &selezione, const QString &connection)
{
    const auto v = RitornoChecked(u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno FROM "_s + selezione.sql, selezione.params,
                                  connection);
    if (!v)
        return std::nullopt;
    return NullInValuta(*v);
}

QString messaggioTotaleDettaglio(Amount metri)
{
    return u"Totale dei metri selezionati: "_s + regional::formatFixed(metri, 2, true, Rounding::HalfAwayFromZero);
}

std::optional<RichiestaRicerca> ricercaPezzeSelezionate(const CondizioneSql &selezione, int16_t ditta)
{
    if (selezione.vuota())
        return std::nullopt;
    RichiestaRicerca r;
    r.pCaption = u"Elenco Fatture"_s;
    r.pSelect = u"KQ02_PEZZE.*, KQ01_SCHEDE.* FROM "_s + kDpPezzeDispoPackl;
    r.pWhere = selezione.sql.trimmed();
    r.pParametri = selezione.params;
    r.pOrder = u"KQ02_COD_NUMERO_KQ01, KQ02_NUM_PEZZA"_s;
    r.pCodDitta = ditta;
    r.pCampoRitorno = u"KQ02_NUM_PEZZA"_s;
    return r;
}

std::optional<Amount> metriPezzeSelezionate(const CondizioneSql &selezione, const QString &connection)
{
    if (selezione.vuota())
        return Amount();
    return metriDettaglioPezze({kDpPezzeDispoPackl + u" WHERE "_s + selezione.sql, selezione.params}, connection);
}

QString messaggioMetriSelezionati(Amount metri)
{
    return regional::formatFixed(metri, 1, true, Rounding::HalfAwayFromZero) + u" metri"_s;
}

} // namespace tz
