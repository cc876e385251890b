// Delivery plans, work to do, defect and dye-bath summaries over pieces, the
// production statistics and the operators' log: one builder per print code
// (LST10/RIP10/GANTT, PROD1/PROD2 and PROD8/PROD9 share theirs). Every value
// typed into the form travels as a bound value.
#include "campistampa.h"
#include "clienti.h"
#include "querystampa.h"

#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/sqltext.h"
#include "platform/regional.h"
#include "platform/db/sqlnumeri.h"
#include "reports/defects/riep1_difetti.h"

namespace tz::stampe {

// The builders and their helpers, apart from the other query families.
namespace produzione {
namespace {

using namespace Qt::StringLiterals;





// The production days of fields 11 and 12 (the invoice dates for PROD9).
IntervalloDate giorniProduzione(const SelezioneStampa &sel)
{
    if (sel.codice() == u"PROD9"_s)
        return leggiIntervallo(sel, 11, u"Da data FT"_s, 12, u"A data FT"_s);
    return leggiIntervallo(sel, 11, u"Da Data prod."_s, 12, u"A Data prod."_s);
}

// Whole minutes of a sum of seconds.
QString minuti(const QString &secondi)
{
    return u"ROUND(CAST(SUM(%1) AS NUMERIC) / 60.0, 0)"_s.arg(secondi);
}

// Metres per minute, two decimals; the minutes of the group are never 0
// where it is used (every piece counted has more than a minute).
QString metriAlMinuto(const QString &secondi)
{
    return u"ROUND(CAST(SUM(KQ02_MT_LORDI) AS NUMERIC) / %1, 2)"_s.arg(minuti(secondi));
}

// ---- delivery plans -----------------------------------------------------

// LST10, RIP10, GANTT: the open work orders with their received, inspected
// and remaining metres; the code chooses the order.
QueryStampa Query_LST10(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    Frammento f(u"SELECT CG16_RAGSOANAG, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_VARIANTE, KQ01_COLORE, "
                "KQ01_DATA, KQ01_COD_NUMERO_KQ02, KQ01_CONSEGNA, KQ01_STATO, "
                " COALESCE(KQ01_MT_CARICO, 0) as MtCaricati, COALESCE(KQ01_MT_FATTUR, 0) as MtFatturati, "
                "SUM(COALESCE(KQ02_MT_LORDI, 0)) as MtFatturare, "
                " COALESCE(KQ01_PREZZO, 0), SUM(COALESCE(KQ02_MT_LORDI, 0)) * COALESCE(KQ01_PREZZO, 0) as Importo, "
                " COALESCE(KQ01_MT_CARICO, 0) - SUM(COALESCE(KQ02_MT_LORDI, 0)) as Differenza "
                " FROM (KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "_s
                // Of two work orders kept under both spellings, each has
                // inspected (and invoices) the pieces its own code names.
                + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u") "_s
                + joinClifor(ctx.dialect, ctx.imp.ditta) + joinAnagrafica() + u" WHERE KQ01_STATO = 'A' "_s);
    f += sel.filtri.FiltroDate;
    f += u" AND"_s + rangeClienti(ctx.sel, ctx.dialect);
    f += rangeDispo(sel);
    // The reduced form lists every open work order of the ranges.
    if (ctx.profilo == Profilo::Completo) {
        const Confronto c = confrontoArticolo(sel, ctx.profilo);
        aggiungiConfronto(f, ctx.dialect, u"KQ01_ARTICOLO"_s, sel.campo(18), c);
        aggiungiConfronto(f, ctx.dialect, u"KQ01_DISEGNO"_s, sel.campo(17), c);
        aggiungiConfronto(f, ctx.dialect, u"KQ01_COLORE"_s, sel.campo(20), c);
    }
    f += u" GROUP BY KQ01_STATO, CG16_RAGSOANAG, KQ01_CLIENTE, KQ01_ARTICOLO, "
         " KQ01_DISEGNO, KQ01_VARIANTE, KQ01_COLORE, KQ01_MT_CARICO, KQ01_MT_FATTUR, KQ01_PREZZO"
         ", KQ01_DATA, KQ01_COD_NUMERO_KQ02, KQ01_CONSEGNA "_s;
    if (sel.codice() == u"LST10"_s)
        f += u" ORDER BY KQ01_CLIENTE, KQ01_CONSEGNA NULLS FIRST, KQ01_COD_NUMERO_KQ02 "_s;
    else
        f += u" ORDER BY KQ01_CONSEGNA NULLS FIRST, KQ01_CLIENTE, KQ01_COD_NUMERO_KQ02 "_s;
    return queryDa(f);
}

// GANT2, GANT3: per customer (and article) the metres still to inspect on
// open ordinary and free-choice work orders, and the reserved metres. No
// filter of the form applies. The parts are joined with UNION ALL: a work
// order without article and one with the empty one give equal rows, and
// both count. Work without a customer lists first on either engine. The mark is compared on the column itself, so that it reads
// in either case on both engines, as the column is declared (a COALESCE
// around it would compare case by case on SQLite); a blank mark, as a
// fixed-width column of the earlier server holds it, is no mark. A work
// order whose received metres were never written has no work to do, and
// what of it was inspected is not taken off its customer's other orders.
QString lavoroDaFare(const Dialect &d, bool perArticolo)
{
    // The article with Null read as empty and without the blank an importer
    // leaves after it, still compared case-blind as its column is (the
    // trimmed text is cast back to the column's type on PostgreSQL, SQLite
    // is told), so that one article typed in two cases, or kept with that
    // blank, is one row on either engine.
    const auto articolo = [&](const char *colonna) {
        const QString testo = u"COALESCE(RTRIM("_s + QString::fromLatin1(colonna) + u"), '')"_s;
        return d.isPostgres() ? u"CAST("_s + testo + u" AS CITEXT)"_s : testo + u" COLLATE NOCASE"_s;
    };
    // The customer likewise without that blank, Null kept (work without a
    // customer is a row of its own): a customer whose work orders were
    // imported as "1001 " and whose reservations were typed as "1001" is
    // one row, not two each with part of its work.
    const auto cliente = [&](const char *colonna) { return clienteComeCodice(d, QString::fromLatin1(colonna)); };
    // The inspected metres of a work order are its own pieces': a code kept
    // under both spellings is two work orders, and a piece joined to both
    // would be taken off its customer's work twice.
    const QString ispezionati = stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_PEZZE.KQ02_COD_NUMERO_KQ01"_s);
    const QString interna =
        u"SELECT "_s + cliente("KQ01_CLIENTE") + u" AS Cli, "_s + articolo("KQ01_ARTICOLO")
        + u" AS ART, SUM(KQ01_MT_CARICO) AS DaFare, "
          "0 AS Jolly, 0 AS Preno, 0 AS Fatti, 0 AS Fattij FROM KQ01_SCHEDE "
          "WHERE (KQ01_FLAG1 IS NULL OR TRIM(KQ01_FLAG1) = '') AND (KQ01_STATO = 'A') GROUP BY KQ01_CLIENTE, "
          "KQ01_ARTICOLO "
          "UNION ALL SELECT "_s
        + cliente("KQ01_SCHEDE_1.KQ01_CLIENTE") + u", "_s + articolo("KQ01_SCHEDE_1.KQ01_ARTICOLO")
        + u", 0, "
          "SUM(KQ01_SCHEDE_1.KQ01_MT_CARICO), 0, 0, 0 FROM KQ01_SCHEDE AS KQ01_SCHEDE_1 "
          "WHERE (KQ01_SCHEDE_1.KQ01_FLAG1 = 'L') AND (KQ01_SCHEDE_1.KQ01_STATO = 'A') "
          "GROUP BY KQ01_SCHEDE_1.KQ01_CLIENTE, KQ01_SCHEDE_1.KQ01_ARTICOLO "
          "UNION ALL SELECT "_s
        + cliente("KQ23_CLIENTE") + u", "_s + articolo("KQ23_ARTICOLO")
        + u", 0, 0, SUM(KQ23_MTPREN), 0, 0 "
          "FROM KQ23_PRENOTAZIONI GROUP BY KQ23_CLIENTE, KQ23_ARTICOLO "
          "UNION ALL SELECT "_s
        + cliente("KQ01_SCHEDE.KQ01_CLIENTE") + u", "_s + articolo("KQ01_SCHEDE.KQ01_ARTICOLO")
        + u", 0, 0, 0, "
          "SUM(KQ02_PEZZE.KQ02_MT_LORDI), 0 FROM KQ01_SCHEDE LEFT OUTER JOIN KQ02_PEZZE ON "_s
        + ispezionati
        + u" WHERE (KQ01_SCHEDE.KQ01_FLAG1 IS NULL OR TRIM(KQ01_SCHEDE.KQ01_FLAG1) = '') AND "
          u"(KQ01_SCHEDE.KQ01_STATO = 'A') AND KQ01_SCHEDE.KQ01_MT_CARICO IS NOT NULL "
          "GROUP BY KQ01_SCHEDE.KQ01_CLIENTE, KQ01_SCHEDE.KQ01_ARTICOLO "
          "UNION ALL SELECT "_s
        + cliente("KQ01_SCHEDE.KQ01_CLIENTE") + u", "_s + articolo("KQ01_SCHEDE.KQ01_ARTICOLO")
        + u", 0, 0, 0, 0, "
          "SUM(KQ02_PEZZE.KQ02_MT_LORDI) FROM KQ01_SCHEDE LEFT OUTER JOIN KQ02_PEZZE ON "_s
        + ispezionati
        + u" WHERE (KQ01_SCHEDE.KQ01_FLAG1 = 'L') AND (KQ01_SCHEDE.KQ01_STATO = 'A') "
          "AND KQ01_SCHEDE.KQ01_MT_CARICO IS NOT NULL GROUP BY KQ01_SCHEDE.KQ01_CLIENTE, KQ01_SCHEDE.KQ01_ARTICOLO"_s;
    const QString chiave = perArticolo ? u"Cli, ART"_s : u"Cli"_s;
    return u"SELECT "_s + chiave
           + u", SUM(DaFare - Fatti) AS DaFare2, SUM(Jolly - Fattij) AS Jolly2, SUM(Preno) AS Preno2 FROM ("_s
           + interna
           + u") AS derivedtbl_1 WHERE (COALESCE(DaFare, 0) > 0) OR (COALESCE(Jolly, 0) > 0) OR (COALESCE(Preno, 0) > 0) "
             "OR (COALESCE(Fatti, 0) > 0) OR (COALESCE(Fattij, 0) > 0) GROUP BY "_s
           + chiave + u" ORDER BY "_s + sqlOrderWithNullsPlaced(chiave);
}

QueryStampa Query_GANT2(ContestoQuery &ctx)
{
    return queryDa(Frammento(lavoroDaFare(ctx.dialect, false)));
}

QueryStampa Query_GANT3(ContestoQuery &ctx)
{
    return queryDa(Frammento(lavoroDaFare(ctx.dialect, true)));
}

// ---- defect summaries ---------------------------------------------------

// The value of a bound parameter as the heading of a summary shows it.
QString valoreLeggibile(const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Null: return u"NULL"_s;
    case DbValue::Type::Integer: return QString::number(v.integer());
    case DbValue::Type::Amount: return QString::number(v.amount().toDouble());
    case DbValue::Type::Double: return QString::number(v.real());
    case DbValue::Type::Text: return u'\'' + QString(v.text()).replace(u'\'', u"''"_s) + u'\'';
    case DbValue::Type::DateTime: return u'\'' + regional::dateText(v.dateTime().date()) + u'\'';
    case DbValue::Type::Boolean: return v.boolean() ? u"1"_s : u"0"_s;
    }
    return {};
}

// The conditions with their values written in, for the heading of the bath
// summary: shown, never run.
QString testoLeggibile(const Frammento &f)
{
    QString out;
    int p = 0;
    bool inLetterale = false; // a "?" between apostrophes is the SQL's own
    for (QChar c : f.sql) {
        if (c == u'\'')
            inLetterale = !inLetterale;
        if (c == u'?' && !inLetterale && p < f.params.size())
            out += valoreLeggibile(f.params.at(p++));
        else
            out += c;
    }
    return out;
}

struct Raggruppamento {
    const char *select;
    const char *ordine;
    // The column MyDiv shows as stored, which the defect list's and the
    // dye-bath summaries' order follows with its stored text; nullptr where
    // MyDiv folds it.
    const char *comeScritta;
};
// "Raggruppamento aggiuntivo": the extra grouping column MyDiv by option.
constexpr Raggruppamento kRaggruppamenti[] = {
    {" , KQ02_Pannello as MyDiv ", " , KQ02_Pannello NULLS FIRST ", "KQ02_Pannello"},
    {" , KQ02_Lotto as MyDiv ", " , KQ02_Lotto NULLS FIRST ", "KQ02_Lotto"},
    {" , KQ02_Cassa as MyDiv ", " , KQ02_Cassa NULLS FIRST ", "KQ02_Cassa"},
    {" , UPPER(TRIM(KQ02_Commento)) as MyDiv ", " , KQ02_Commento NULLS FIRST ", nullptr},
    {" , KQ02_Commento2 as MyDiv ", " , KQ02_Commento2 NULLS FIRST ", "KQ02_Commento2"},
    {" , KQ02_Commento3 as MyDiv ", " , KQ02_Commento3 NULLS FIRST ", "KQ02_Commento3"},
    {" , UPPER(TRIM(KQ02_NUMPEZCLI)) as MyDiv ", " , KQ02_NUMPEZCLI NULLS FIRST ", nullptr},
    {" , KQ02_ALTEZZA_P as MyDiv ", " , KQ02_ALTEZZA_P NULLS FIRST ", "KQ02_ALTEZZA_P"},
    {" , KQ02_SCELTA as MyDiv ", " , KQ02_SCELTA NULLS FIRST ", nullptr},
    {" , KQ02_TESSITURA as MyDiv ", " , KQ02_TESSITURA NULLS FIRST ", "KQ02_TESSITURA"},
    {" , KQ02_TELAIO as MyDiv ", " , KQ02_TELAIO NULLS FIRST ", "KQ02_TELAIO"},
    {" , UPPER(TRIM(KQ02_Rp1)) as MyDiv ", " , KQ02_Rp1 NULLS FIRST ", nullptr},
};

// RDF01, RDF02: every piece of the selected work orders with its work
// order, customer and packing list, and beside it the average width and
// weight queries, the filter text and, for the bath summaries, the received
// metres counted once per work order.
QueryStampa queryRiepilogoDifetti(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    const int opzione = sel.opzione(u"optRaggAgg"_s);
    const Raggruppamento *ragg =
        opzione >= 0 && opzione < int(std::size(kRaggruppamenti)) ? &kRaggruppamenti[opzione] : nullptr;

    QString select = u"SELECT KQ01_SCHEDE.*, CG16_ANAGGEN.*, KQ02_PEZZE.* , KQ02_Commento as MyNote "_s;
    if (ragg)
        select += QString::fromLatin1(ragg->select);

    const QString from = daSchedePezzeConCliente(ctx.dialect, ctx.imp.ditta)
                         + u" Left join KQ04_PACKINGLIST on KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "_s;

    Frammento filtro(u" WHERE "_s);
    filtro += rangeClienti(ctx.sel, ctx.dialect);
    filtro += rangeDispo(sel);
    // Each an equality on the trimmed field (the print form's one rule,
    // seUguale); a blank field sets nothing. The typed texts are never
    // empty, so the bare column matches as the column read with Null as
    // empty would; the grade is a number, and "0" keeps the pieces of
    // grade 0 and those without a grade.
    const struct {
        int campo;
        const char *colonna;
    } uguali[] = {
        {10, "KQ01_ARTICOLO"},  {38, "KQ01_DISEGNO"},         {39, "KQ01_COLORE"},     {28, "KQ04_NUMERO"},
        {30, "KQ02_ALTEZZA_P"}, {51, "KQ01_COD_NUMERO_KQ02"}, {105, "KQ02_TESSITURA"}, {104, "KQ02_TELAIO"},
    };
    for (const auto &u : uguali)
        filtro += seUguale(sel, u.campo, QString::fromLatin1(u.colonna));
    if (campoPieno(sel, 29))
        filtro += Frammento(u" and COALESCE(KQ02_SCELTA, 0) = ? "_s, {numeroCampo(sel, 29)});
    const QString giacenza = u" AND (COALESCE(KQ02_NUM_PACKL_KQ04, 0) = 0) "_s;
    if (sel.spuntata(u"chkgiace"_s))
        filtro += giacenza;
    if (sel.spuntata(u"chkGiac"_s))
        filtro += giacenza;
    filtro += sel.filtri.FiltroPezze;
    filtro += sel.filtri.FiltroDispo;

    const QString modulo = sel.campo(48).toUpper();
    const bool bagni = sel.spuntata(u"chkRiepilogoBagni"_s);
    // The heights and dye-bath summaries open a group at each change of
    // these texts as stored, which the columns sort without letter case:
    // each one's exact text right after it keeps the pieces of "B1" and of
    // "b1" each together, instead of a group opening again at every piece
    // written the other way.
    const auto testo = [&ctx](const char *colonna) {
        const QString c = QString::fromLatin1(colonna);
        return u", "_s + c + u" NULLS FIRST, "_s + ctx.dialect.exactSortKey(c);
    };
    // The summaries open a page per customer: a customer kept with the
    // importer's blank after its code is the same one, its work orders'
    // articles among each other's rather than in a second run of them.
    const QString perCliente = u" ORDER BY "_s + clienteComeCodice(ctx.dialect, u"KQ01_CLIENTE"_s);
    QString ordine;
    // The grouping MyDiv opens a group at each change of its text as stored
    // too: in the defect list and the dye-bath summaries it is followed by
    // itself as stored, or the boxes "C1" and "c1" of one lot alternate by
    // progressive and each run prints its own partial metres.
    bool raggruppamentoComeScritto = false;
    if (sel.spuntata(u"RiepilogoAltezze"_s))
        ordine = perCliente + testo("KQ01_ARTICOLO") + testo("KQ01_DISEGNO") + testo("KQ01_COLORE")
                 + u", KQ02_ALTEZZA_P NULLS FIRST "_s;
    else if (bagni && (modulo == u"TALIMA"_s || modulo == u"WJ"_s)) {
        ordine = perCliente;
        if (modulo == u"TALIMA"_s)
            ordine += testo("KQ01_RD2") + testo("KQ01_ORDINE");
        ordine += testo("KQ01_ARTICOLO") + testo("KQ01_DISEGNO") + testo("KQ01_COLORE")
                  + u", KQ02_SCELTA NULLS FIRST"_s + testo("KQ02_BAGNO") + u" "_s;
        raggruppamentoComeScritto = true;
    } else {
        // The defect list opens a group at each change of its keys as
        // stored, which the columns sort without letter case: each as stored
        // right after it keeps the pieces of "B1" and "b1" each in one group,
        // where they alternated by progressive, a group and a total for each
        // run of them.
        raggruppamentoComeScritto = true;
        ordine = perCliente + testo("KQ01_ARTICOLO") + testo("KQ01_DISEGNO") + testo("KQ01_COLORE")
                 + u", "_s + (sel.codice() == u"RDF01"_s ? u"KQ01_COD_NUMERO_KQ02, "_s : QString())
                 + u"KQ02_SCELTA NULLS FIRST"_s + testo("KQ02_BAGNO") + u" "_s;
    }
    if (ragg) {
        ordine += QString::fromLatin1(ragg->ordine);
        if (raggruppamentoComeScritto && ragg->comeScritta)
            ordine += u", "_s + ctx.dialect.exactSortKey(QString::fromLatin1(ragg->comeScritta)) + u" "_s;
    }
    ordine += u" , KQ02_COD_PROG "_s;

    QueryStampa q;
    q.query = Frammento(select + from) + filtro + ordine;
    // The average width in whole centimetres: each width and then the
    // average drop their fraction. Only the pieces that have a width count:
    // one without it is no piece 0 wide pulling the average down, and none
    // with a width reads Null. A whole-number sum over the count divides
    // without a fraction on both engines; PostgreSQL's cast would round, so
    // it truncates first.
    const QString larghezza = ctx.dialect.isPostgres() ? u"CAST(TRUNC(KQ02_ALTEZZADIC) AS INTEGER)"_s
                                                       : u"CAST(KQ02_ALTEZZADIC AS INTEGER)"_s;
    q.queryAltezze = Frammento(u"SELECT SUM("_s + larghezza + u") / NULLIF(COUNT(KQ02_ALTEZZADIC), 0) as Ritorno "_s
                               + from)
                     + filtro;
    q.queryPesi = Frammento(u"SELECT AVG(KQ01_PESOMTQ) as Ritorno "_s + from) + filtro;
    q.testoFiltro = testoLeggibile(filtro);
    q.origine = from;
    q.condizione = Frammento(filtro.sql.mid(7), filtro.params); // after " WHERE "
    if (bagni && (modulo == u"WJ"_s || modulo == u"TALIMA"_s)) {
        const Frammento totale =
            Frammento(u"select SUM(KQ01_MT_CARICO) as Ritorno from KQ01_SCHEDE where KQ01_COD_NUMERO_KQ02 IN "
                      "(SELECT DISTINCT KQ01_COD_NUMERO_KQ02"_s
                      + from)
            + filtro + u")"_s;
        const std::optional<DbValue> letto = RitornoChecked(totale.sql, totale.params, ctx.connessione);
        // A read that fails stops the print: the summary would show 0,00
        // received metres and a difference equal to the found ones.
        if (!letto) {
            q.errore = u"Errore nella lettura dei metri ricevuti delle disposizioni selezionate."_s;
            return q;
        }
        // No row or Null leave the total empty (0).
        const DbValue &v = *letto;
        if (v.isNumber())
            q.metriRicevuti = v.type() == DbValue::Type::Amount ? v.amount().toDouble()
                              : v.type() == DbValue::Type::Integer ? double(v.integer())
                                                                   : v.real();
    }
    return q;
}

// RDF03: the defects of the one work order of "Da Disposizione n.", typed
// or stored with the one blank after it an importer leaves (two values of
// the column itself, which its index serves).
QueryStampa Query_RDF03(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    // As a row stores it, the importer's blank kept: trimmed, the field
    // would name the twin without it.
    const QString dispo = codiceDellaChiave(sel.campo(2));
    // Of a work order kept under both spellings, each with its own pieces
    // and defects: the defects are the named one's, each with its piece
    // and work order as every defect list joins them.
    Frammento f(u"Select KQ01_SCHEDE.*, KQ02_PEZZE.*, KQ03_DIFETTI.*, KQ08_TABDIFETTI.* "_s
                    + reports::daDifettiPezzeESchede(u"KQ03_COD_NUMERO_KQ02"_s)
                    + u" where (KQ03_COD_NUMERO_KQ02 IN (?, ?) AND "_s
                    + condizioneSpellingDellaDispo(u"KQ03_COD_NUMERO_KQ02"_s) + u") "_s,
                codiceComeSalvato(dispo) + parametriSpellingDellaDispo(dispo));
    f += sel.filtri.FiltroPezze;
    f += sel.filtri.FiltroDispo;
    if (numeroDi(sel, 29) > 0)
        f += Frammento(u" AND KQ02_SCELTA = ? "_s, {numeroCampo(sel, 29)});
    // The layout opens a block at each change of the piece's comment as
    // stored, which the column sorts without letter case: the comment as
    // stored right after it keeps the pieces of "AB" and of "ab" each
    // together. Within a piece, a defect without start metre comes first
    // and defects at one metre in the order they were entered, on every
    // engine.
    f += u" order by KQ03_COD_NUMERO_KQ02, KQ02_COMMENTO NULLS FIRST, "_s + ctx.dialect.exactSortKey(u"KQ02_COMMENTO"_s)
         + u", KQ03_COD_PROG, KQ03_DA_METRI NULLS FIRST, KQ03_ID "_s;
    return queryDa(f);
}

// ---- production ---------------------------------------------------------

// PROD1, PROD2, PROD3: the inspected pieces per operator with their work
// order and customer. The full form leaves the unworked returns (8000 to
// 8999) out of PROD1 and PROD2.
QueryStampa Query_PROD1(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    const IntervalloDate giorni = giorniProduzione(sel);
    if (!giorni.ok())
        return queryConErrore(giorni.errore);
    const bool prod3 = sel.codice() == u"PROD3"_s;
    const QString anno =
        ctx.dialect.year(u"COALESCE(KQ02_DATA_LAV, %1)"_s.arg(ctx.dialect.dateLiteral(dataMancante())));
    Frammento f(u"SELECT TRIM(UPPER(KQ02_OPERATORE_KQ06)) as Operatore, "_s + anno
                + u" as Anno, KQ01_SCHEDE.*, CG16_ANAGGEN.*, KQ02_PEZZE.* "_s
                + daSchedePezzeConCliente(ctx.dialect, ctx.imp.ditta) + u" WHERE "_s);
    f += rangeClienti(ctx.sel, ctx.dialect);
    f += rangeDispo(sel);
    f += eTraDate(u"KQ02_DATA_LAV"_s, giorni);
    if (!prod3 && ctx.profilo == Profilo::Completo)
        f += u" AND (KQ02_COD_PROG < 8000 or KQ02_COD_PROG > 8999) "_s;
    f += sel.filtri.FiltroDispo;
    f += seOperatore(sel, u"KQ02_OPERATORE_KQ06"_s);
    // PROD3 keeps the work orders without pieces: their row has no piece
    // number and leads its operator's group, on PostgreSQL as on SQLite.
    // The operator is ordered as the layouts group it, trimmed: a code
    // stored with a blank before it is its operator's block, not one ahead.
    // The layout opens a machine's block at each change of the machine as
    // stored, which the column sorts without letter case: the machine as
    // stored, compared byte by byte, keeps each way of writing it together.
    if (!prod3)
        f += u" ORDER BY TRIM(UPPER(KQ02_OPERATORE_KQ06)) NULLS FIRST, KQ02_MACCHINA NULLS FIRST, "_s
             + ctx.dialect.exactSortKey(u"KQ02_MACCHINA"_s) + u", KQ01_CLIENTE, "
             "KQ01_ARTICOLO NULLS FIRST, KQ01_COD_NUMERO_KQ02, "
             "KQ01_DISEGNO NULLS FIRST, KQ01_VARIANTE NULLS FIRST, KQ02_SCELTA NULLS FIRST, KQ02_BAGNO NULLS FIRST "_s;
    else if (ctx.profilo == Profilo::Completo)
        f += u" ORDER BY TRIM(UPPER(KQ02_OPERATORE_KQ06)) NULLS FIRST, KQ02_NUM_PEZZA NULLS FIRST "_s;
    else
        f += u" ORDER BY TRIM(UPPER(KQ02_OPERATORE_KQ06)) NULLS FIRST, KQ02_DATA_LAV NULLS FIRST, KQ02_TEST15 NULLS FIRST, "
             "KQ02_NUM_PEZZA NULLS FIRST "_s;
    return queryDa(f);
}

// PROD4: per operator and time-clock day, the minutes of the day's pieces
// beside the clock's total.
QueryStampa Query_PROD4(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    const IntervalloDate giorni = giorniProduzione(sel);
    if (!giorni.ok())
        return queryConErrore(giorni.errore);
    const QString badge = ctx.dialect.right(u"'00000' || KQ06_OPERATORI.KQ06_BADGE"_s, 5);
    Frammento f(u" SELECT TRIM(UPPER(KQ06_OPERATORI.KQ06_OPERATORE_KQ02)) AS Operatore, KQ24_CTIME.KQ24_DATA AS Data, "_s
                + minuti(u"KQ02_PEZZE.KQ02_TEMPO_LAV"_s) + u" AS TGlobale, "_s + minuti(u"KQ02_PEZZE.KQ02_TEMPO_NET"_s)
                + u" AS TNetto, "_s + badge + u" AS BADGE, KQ24_CTIME.KQ24_TEMPOTOT as TTotale "
                  " FROM KQ24_CTIME LEFT OUTER JOIN KQ06_OPERATORI ON KQ24_CTIME.KQ24_BADGE = "_s
                + badge
                // The day's pieces of the operator, whose code a piece may
                // keep in other letters or with blanks around it, as the
                // other productivity prints read it: compared bare, such
                // pieces were left out of the operator's minutes.
                // The day by the day alone: a station dates a piece with the
                // time it was finished, and compared whole that piece was no
                // piece of the clock's day.
                + u" LEFT OUTER JOIN KQ02_PEZZE ON "_s + ctx.dialect.dateOnly(u"KQ24_CTIME.KQ24_DATA"_s) + u" = "_s
                + ctx.dialect.dateOnly(u"KQ02_PEZZE.KQ02_DATA_LAV"_s)
                + u" AND UPPER(TRIM(KQ02_PEZZE.KQ02_OPERATORE_KQ06)) = UPPER(TRIM(KQ06_OPERATORI.KQ06_OPERATORE_KQ02)) "
                  " Where (COALESCE(KQ02_PEZZE.KQ02_TEMPO_LAV, 0) > 0) AND "_s);
    f += traDate(u"KQ24_DATA"_s, giorni);
    f += seOperatore(sel, u"KQ06_OPERATORI.KQ06_OPERATORE_KQ02"_s);
    f += u" GROUP BY KQ06_OPERATORI.KQ06_OPERATORE_KQ02, KQ24_CTIME.KQ24_DATA, KQ06_OPERATORI.KQ06_BADGE, "
         "KQ24_CTIME.KQ24_TEMPOTOT ORDER BY Data NULLS FIRST, Operatore NULLS FIRST"_s;
    return queryDa(f);
}

// The minute, metre and speed columns of the productivity prints.
QString colonneProduttivita(const QString &lav, const QString &net)
{
    return minuti(lav) + u" AS TGlobale, "_s + minuti(net) + u" AS TNetto, SUM(KQ02_MT_LORDI) as METRI, "_s
           + metriAlMinuto(lav) + u" AS MTMING, "_s + metriAlMinuto(net) + u" AS MTMINN "_s;
}

// Only pieces with more than a minute of gross and of net time count.
const QString kSoglia = u" Where (COALESCE(KQ02_TEMPO_LAV, 0) > 60) and (COALESCE(KQ02_TEMPO_NET, 0) > 60) AND "_s;

// PROD5 (per station), PROD6 (per operator), PROO1 (per operator and
// article): minutes, metres and metres per minute. The rows are grouped by
// the code as it is shown, trimmed and in upper case: a code stored with
// blanks around it is the same station or operator, not a second line of
// the same name with part of its minutes.
QueryStampa queryProduttivita(ContestoQuery &ctx, const QString &codice, bool perArticolo)
{
    const SelezioneStampa &sel = ctx.sel;
    const IntervalloDate giorni = giorniProduzione(sel);
    if (!giorni.ok())
        return queryConErrore(giorni.errore);
    QString select = u" SELECT TRIM(UPPER(%1)) AS Codice, "_s.arg(codice);
    QString from = u" FROM KQ02_PEZZE "_s;
    // The article likewise, without the blank an importer leaves after it
    // (its trimmed code in small letters, as a trimmed code no longer
    // compares case-blind), shown as the first of its spellings byte by
    // byte: grouped as stored, one article made two rows of an operator.
    const QString articolo = u"LOWER(RTRIM(KQ01_ARTICOLO))"_s;
    if (perArticolo) {
        select += u"MIN("_s + ctx.dialect.exactSortKey(u"RTRIM(KQ01_ARTICOLO)"_s) + u") AS KQ01_ARTICOLO, "_s;
        if (ctx.profilo == Profilo::Completo)
            select += u"COUNT(KQ02_COD_NUMERO_KQ01) as PEZZE, SUM(KQ02_BONIFICO) as bonifico, "_s;
        // Of two work orders kept under both spellings, each piece goes
        // under the article of the one its own code names: joined to both,
        // it counted twice.
        from += u"LEFT JOIN KQ01_SCHEDE ON "_s
                + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u" "_s;
    }
    Frammento f(select + colonneProduttivita(u"KQ02_TEMPO_LAV"_s, u"KQ02_TEMPO_NET"_s) + from + kSoglia);
    f += traDate(u"KQ02_DATA_LAV"_s, giorni);
    f += seOperatore(sel, u"KQ02_OPERATORE_KQ06"_s);
    f += u" GROUP BY TRIM(UPPER(%1))%2 ORDER BY CODICE NULLS FIRST"_s.arg(
        codice, perArticolo ? u", "_s + articolo : QString());
    return queryDa(f);
}

QueryStampa Query_PROD5(ContestoQuery &ctx)
{
    return queryProduttivita(ctx, u"KQ02_MACCHINA"_s, false);
}

QueryStampa Query_PROD6(ContestoQuery &ctx)
{
    return queryProduttivita(ctx, u"KQ02_OPERATORE_KQ06"_s, false);
}

QueryStampa Query_PROO1(ContestoQuery &ctx)
{
    return queryProduttivita(ctx, u"KQ02_OPERATORE_KQ06"_s, true);
}

// The work order a piece's line goes under, in capitals: its code
// without the blank an importer leaves after it, so that the pieces of
// both spellings of one work order make one line; but of a number kept
// under both spellings (two work orders) the one with the blank is named
// so, each twin a line with its own pieces.
QString dispoDelMargine()
{
    return u"UPPER("_s + chiaveDispoDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u')';
}

// PROD7 and PROD8/PROD9 of the full form: the pieces with their times and
// invoiced value, per customer and work order (PROD9: invoiced pieces by
// invoice date).
Frammento margineCompleto(const ContestoQuery &ctx, const IntervalloDate &giorni, bool fatturate, const QString &ordine)
{
    // The work order as the reduced form gives it too: the line the
    // layout closes per work order.
    Frammento f(u" SELECT *, "_s + dispoDelMargine()
                + u" as DISPO, KQ01_CLIENTE as CLIENTE, KQ01_CODDES as DESCCLI, "
                  "KQ02_TEMPO_LAV as TGLOBALE, KQ02_TEMPO_NET as TNETTO, KQ01_PREZZO * (KQ02_MT_LORDI) as FATTURATO, "
                  "KQ02_MT_LORDI as METRI "
                  " FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                // Of two work orders kept under both spellings, a piece is
                // priced once, under the one its own code names.
                + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u" Where "_s);
    if (fatturate) {
        f += u" COALESCE(KQ02_FATNUM, 0) > 0 AND "_s;
        f += traDate(u"KQ02_FATDAT"_s, giorni);
    } else {
        f += traDate(u"KQ02_DATA_LAV"_s, giorni);
    }
    f += seOperatore(ctx.sel, u"KQ02_OPERATORE_KQ06"_s);
    f += ordine;
    return f;
}

// PROD7 and PROD8 of the reduced form: one row per work order; PROD8 counts
// every piece with a minute more of each time.
Frammento margineRidotto(const ContestoQuery &ctx, const IntervalloDate &giorni, bool minutoInPiu)
{
    const QString lav = minutoInPiu ? u"KQ02_TEMPO_LAV + 60"_s : u"KQ02_TEMPO_LAV"_s;
    const QString net = minutoInPiu ? u"KQ02_TEMPO_NET + 60"_s : u"KQ02_TEMPO_NET"_s;
    const QString soglia = minutoInPiu
                               ? u" Where (COALESCE(KQ02_TEMPO_LAV, 0) > 0) and (COALESCE(KQ02_TEMPO_NET, 0) > 0) AND "_s
                               : kSoglia;
    // The times stay in seconds, as the pieces' rows of the full form
    // give them: the layouts turn seconds into minutes themselves.
    Frammento f(u" SELECT "_s + dispoDelMargine()
                + u" as Dispo, MIN(KQ02_COD_NUMERO_KQ01) AS KQ02_COD_NUMERO_KQ01, "
                  "KQ01_CLIENTE as CLIENTE, "
                  "KQ01_CODDES as DESCCLI, SUM("_s
                + lav + u") AS TGlobale, SUM("_s + net
                + u") AS TNetto, KQ01_PREZZO, "
                  "ROUND(CAST(KQ01_PREZZO * SUM(KQ02_MT_LORDI) AS NUMERIC), 2) as FATTURATO, "
                  "SUM(KQ02_MT_LORDI) as METRI, "_s
                + metriAlMinuto(lav) + u" AS MTMING, "_s + metriAlMinuto(net)
                + u" AS MTMINN FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                // Each piece once, under the work order its own code names.
                + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u" "_s + soglia);
    f += traDate(u"KQ02_DATA_LAV"_s, giorni);
    f += seOperatore(ctx.sel, u"KQ02_OPERATORE_KQ06"_s);
    // One line per work order as it is shown: its pieces may keep its code
    // with the blank an importer leaves after it or without, and grouped as
    // stored the work order came on two lines, each with part of its metres.
    f += u" GROUP BY %1, KQ01_CLIENTE, KQ01_CODDES, KQ01_PREZZO ORDER BY CLIENTE NULLS FIRST, %1 "_s.arg(
        dispoDelMargine());
    return f;
}

QueryStampa Query_PROD7(ContestoQuery &ctx)
{
    const IntervalloDate giorni = giorniProduzione(ctx.sel);
    if (!giorni.ok())
        return queryConErrore(giorni.errore);
    if (ctx.profilo == Profilo::Ridotto)
        return queryDa(margineRidotto(ctx, giorni, false));
    return queryDa(margineCompleto(ctx, giorni, false, u"ORDER BY CLIENTE NULLS FIRST, DISPO "_s));
}

QueryStampa Query_PROD8(ContestoQuery &ctx)
{
    // A cost that is not a number would price every margin at nothing: the
    // print stops before the cost is kept, so the form reopens with the
    // last one that read.
    const QString costo = ctx.sel.campo(74);
    if (campoPieno(ctx.sel, 74) && !regional::readTypedAmount(costo))
        return queryConErrore(regional::typedNumberRefused(u"Costo orario zerirad"_s));
    // The hourly cost is kept whatever follows, for the form's next opening;
    // the margin layout prices with the cost typed, so a failed write does
    // not stop the print.
    ScriviIni(u"TarnoZT.ini"_s, u"Varie"_s, u"CostoOra"_s, costo);
    const IntervalloDate giorni = giorniProduzione(ctx.sel);
    if (!giorni.ok())
        return queryConErrore(giorni.errore);
    if (ctx.profilo == Profilo::Ridotto)
        return queryDa(margineRidotto(ctx, giorni, true));
    const bool prod9 = ctx.sel.codice() == u"PROD9"_s;
    return queryDa(margineCompleto(ctx, giorni, prod9, u"ORDER BY KQ01_CLIENTE NULLS FIRST, DISPO "_s));
}

// LGOPE: the operators' log-in records of the days.
QueryStampa Query_LGOPE(ContestoQuery &ctx)
{
    const IntervalloDate giorni = giorniProduzione(ctx.sel);
    if (!giorni.ok())
        return queryConErrore(giorni.errore);
    Frammento f(u"SELECT * from KQ26_LOGOPERATORI WHERE "_s);
    f += traDate(u"KQ26_DATA"_s, giorni);
    f += seOperatore(ctx.sel, u"KQ26_OPERATORE"_s);
    f += u" ORDER BY KQ26_DATA NULLS FIRST, UPPER(KQ26_OPERATORE) NULLS FIRST "_s;
    return queryDa(f);
}

} // namespace
} // namespace produzione

void aggiungiQueryProduzione(TabellaQuery &t)
{
    using namespace produzione;
    for (const char *c : {"LST10", "RIP10", "GANTT"})
        t.aggiungi(QString::fromLatin1(c), Query_LST10);
    t.aggiungi(u"GANT2"_s, Query_GANT2);
    t.aggiungi(u"GANT3"_s, Query_GANT3);
    t.aggiungi(u"RDF01"_s, queryRiepilogoDifetti);
    t.aggiungi(u"RDF02"_s, queryRiepilogoDifetti);
    t.aggiungi(u"RDF03"_s, Query_RDF03);
    for (const char *c : {"PROD1", "PROD2", "PROD3"})
        t.aggiungi(QString::fromLatin1(c), Query_PROD1);
    t.aggiungi(u"PROD4"_s, Query_PROD4);
    t.aggiungi(u"PROD5"_s, Query_PROD5);
    t.aggiungi(u"PROD6"_s, Query_PROD6);
    t.aggiungi(u"PROO1"_s, Query_PROO1);
    t.aggiungi(u"PROD7"_s, Query_PROD7);
    t.aggiungi(u"PROD8"_s, Query_PROD8);
    t.aggiungi(u"PROD9"_s, Query_PROD8);
    t.aggiungi(u"LGOPE"_s, Query_LGOPE);
}

} // namespace tz::stampe
