// Serial-number and logistics prints: origin pieces not yet taken (MATNA),
// the pieces of one logistics movement (SPELO), and the anomalies and
// releases of the customer Gessaro (ANSVN, SBSVN, SBDWK).
#include "clienti.h"
#include "frammenti.h"
#include "querystampa.h"

#include "platform/db/codicesalvato.h"
#include "platform/ui/prompt.h"

using namespace Qt::Literals::StringLiterals;

namespace tz::stampe {

// Named, so that the helpers keep to this file in a unity build.
namespace logistica {
namespace {

QueryStampa Query_MATNA(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    QueryStampa q;
    q.query = Frammento(
        u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO AS articolo, KQ01_DISEGNO AS disegno, KQ01_COLORE AS variante, "
        "COUNT(KQ21_NUMPEZCLI_KQ02) AS NonAssegnate "
        " FROM KQ01_SCHEDE LEFT JOIN KQ21_PEZZEORIGINE ON "_s
        // The origin pieces under either spelling of the work order's code
        // (with or without the one blank an importer leaves); of two work
        // orders kept under both spellings, each its own.
        + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ21_DISPNUM_KQ01"_s)
        // A number of blanks is no number, as the empty one is none.
        + u" WHERE COALESCE(KQ21_ZERIRAD, '0') = '0' AND COALESCE(TRIM(KQ21_NUMPEZCLI_KQ02), '') <> '' "_s);
    q.query += seClienti(sel, ctx.dialect);
    q.query += rangeDispo(sel);
    q.query += sel.filtri.FiltroDate;
    q.query += sel.filtri.FiltroDispo;
    q.query += u" GROUP BY KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE "
               "ORDER BY KQ01_COD_NUMERO_KQ02 DESC"_s;
    return q;
}

// The pieces of one logistics movement: the delivery note of the logistics
// stock wins over the unload movement, which wins over the load movement.
QueryStampa Query_SPELO(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    QueryStampa q;
    Frammento condizione;
    if (numeroDi(sel, 98) > 0)
        condizione = Frammento(u"KQ02_TARLOGISC = ?"_s, {numeroCampo(sel, 98)});
    if (numeroDi(sel, 99) > 0)
        condizione = Frammento(u"KQ02_TARLOGISS = ?"_s, {numeroCampo(sel, 99)});
    if (campoPieno(sel, 100)) {
        // A delivery note that is not found is no movement and selects no
        // piece: read as movement 0 it would list the pieces that left with
        // none, as if shipped with that note. The logistics package hands
        // its numbers over padded to the column's width, and the typed
        // number has none of those blanks; the trim takes the column's
        // blindness to case, so both sides are upper-cased.
        condizione = Frammento(u"KQ02_TARLOGISS = (SELECT KQ27_ID FROM KQ27_SCSTOC "
                               "WHERE UPPER(RTRIM(KQ27_DDTOUT_NUMERO)) = UPPER(?) "
                               "AND %1 = ? ORDER BY KQ27_ID LIMIT 1)"_s.arg(ctx.dialect.year(u"KQ27_DDTOUT_DATA"_s)),
                               {testoCampo(sel, 100), numeroCampo(sel, 101)});
    }
    if (condizione.isEmpty()) {
        msgBox(u"FILTRI NON IMPOSTATI"_s);
        q.fermato = true;
        return q;
    }
    // A piece without global number first in its work order, on every
    // engine (PostgreSQL would put it last). The piece's work order under
    // either spelling of its code; of two kept under both, the one its own
    // code names: the twin's row would list it a second time.
    q.query = Frammento(u"SELECT * FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "_s
                        + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u" WHERE "_s)
              + condizione + u" ORDER BY KQ01_COD_NUMERO_KQ02, KQ02_NUM_PEZZA NULLS FIRST"_s;
    return q;
}

enum class Gessaro { Anomalie, Sblocchi, Scarti };

// The pieces of the customer Gessaro in the production period, with the
// customer's record of the accounting package joined.
QueryStampa queryGessaro(ContestoQuery &ctx, Gessaro tipo)
{
    const SelezioneStampa &sel = ctx.sel;
    QueryStampa q;
    const auto da = dataCampo(sel, 11, u"Da Data prod."_s, &q.errore);
    if (!da)
        return q;
    const auto a = dataCampo(sel, 12, u"A Data prod."_s, &q.errore);
    if (!a)
        return q;
    std::optional<QDate> daSblocco, aSblocco;
    if (tipo != Gessaro::Anomalie && campoPieno(sel, 96)) {
        daSblocco = dataCampo(sel, 96, u"Da Data sblocco"_s, &q.errore);
        if (!daSblocco)
            return q;
        aSblocco = dataCampo(sel, 95, u"A Data sblocco"_s, &q.errore);
        if (!aSblocco)
            return q;
    }

    // The company is the program's own number, never typed text.
    q.query = Frammento(u"SELECT KQ02_PEZZE.*, KQ01_SCHEDE.* "_s + daSchedePezzeConCliente(ctx.dialect, ctx.imp.ditta)
                        + u" WHERE "_s);
    if (tipo == Gessaro::Scarti)
        q.query += u" KQ02_SCELTA <> 1 AND "_s;
    q.query += rangeClienti(sel, ctx.dialect);
    q.query += rangeDispo(sel);
    q.query += eTraDate(u"KQ02_DATA_LAV"_s, *da, *a);
    q.query += sel.filtri.FiltroDispo;
    q.query += seOperatore(sel, u"KQ02_OPERATORE_KQ06"_s);

    // Highest piece number first; a row without one (a work order without
    // pieces yet) after every numbered piece, on PostgreSQL as on SQLite.
    if (tipo == Gessaro::Anomalie) {
        q.query += u" AND KQ02_TEST14 = 'A' ORDER BY KQ02_NUM_PEZZA DESC NULLS LAST "_s;
        return q;
    }
    if (daSblocco) {
        q.query += eTraDate(u"KQ02_DSBLOCCO"_s, *daSblocco, *aSblocco);
    }
    const int stato = sel.opzione(u"OpSvn"_s);
    if (stato == 1) // blocked: grade "B" or "T", either case
        q.query += u" AND (UPPER(CAST(KQ02_SCELTA AS TEXT)) IN ('B', 'T')) "_s;
    else if (stato == 2) // released: a release date other than the empty one
        q.query += Frammento(u" AND (KQ02_DSBLOCCO IS NOT NULL AND KQ02_DSBLOCCO <> ?) "_s, {DbValue(dataMancante())});
    q.query += u" ORDER BY KQ02_NUM_PEZZA DESC NULLS LAST "_s;
    return q;
}

QueryStampa Query_ANSVN(ContestoQuery &ctx)
{
    return queryGessaro(ctx, Gessaro::Anomalie);
}

QueryStampa Query_SBSVN(ContestoQuery &ctx)
{
    return queryGessaro(ctx, Gessaro::Sblocchi);
}

QueryStampa Query_SBDWK(ContestoQuery &ctx)
{
    return queryGessaro(ctx, Gessaro::Scarti);
}

} // namespace
} // namespace logistica

void aggiungiQueryLogistica(TabellaQuery &t)
{
    using namespace logistica;
    t.aggiungi(u"MATNA"_s, Query_MATNA);
    t.aggiungi(u"SPELO"_s, Query_SPELO);
    t.aggiungi(u"ANSVN"_s, Query_ANSVN);
    t.aggiungi(u"SBSVN"_s, Query_SBSVN);
    t.aggiungi(u"SBDWK"_s, Query_SBDWK);
}

} // namespace tz::stampe
