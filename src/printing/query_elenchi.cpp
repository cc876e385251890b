// Work-order lists, the season summary, delivery statistics, the warehouse
// registers and the reprint of the processing sheet: one builder per print
// code (codes that share a query share a builder). Every value typed into
// the form travels as a bound value; the texts of the joins and of the
// conditions are the program's own.
#include "campistampa.h"
#include "clienti.h"
#include "querystampa.h"

#include "platform/db/codicesalvato.h"
#include "platform/db/sqlnumeri.h"
#include "shipping/ddt/ddt.h"

namespace tz::stampe {

// The builders and their helpers, apart from the other query families.
namespace elenchi {
namespace {

using namespace Qt::StringLiterals;

// The customer range, then the work-order range.
Frammento condizioneRange(const ContestoQuery &ctx)
{
    return rangeClienti(ctx.sel, ctx.dialect) + rangeDispo(ctx.sel);
}

// RSTAG: one row per work order with the sums of its pieces. A class a
// piece has no count for adds nothing to the piece's defects, rather than
// dropping the piece from the total.
QueryStampa querySTAGIONE(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    Frammento f(u"Select MAX(KQ01_ORDINE) as ORDINE, MAX(KQ01_STAGIONE) as STAGIONE, MAX(KQ01_FORNITORE) as FORNITORE, "
                "MAX(KQ01_ARTICOLO) as CODICE, MAX(KQ01_COLORE) as COLORE, MAX(KQ01_MT_CARICO) as MtDICHIARATI, "
                "SUM(KQ02_MT_LORDI) as MtRISCONTRATI, SUM(COALESCE(KQ02_NUMDIFP, 0) + COALESCE(KQ02_NUMDIFM, 0) + "
                "COALESCE(KQ02_NUMDIFG, 0) + COALESCE(KQ02_NUMDIFS, 0)) as DIFETTI, "
                "SUM(KQ02_NUMDIFP) as P, SUM(KQ02_NUMDIFM) as M, SUM(KQ02_NUMDIFG) as G, SUM(KQ02_NUMDIFS) as C, "
                "SUM(KQ02_BONIFICO) as BONIFICI "
                " from KQ02_PEZZE Left join KQ01_SCHEDE on "_s
                // Of two work orders kept under both spellings, each piece
                // sums under the one its own code names.
                + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                + u" Left join KQ04_PACKINGLIST on KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
                  " Left join KQ11_NORME on "_s
                // A norm kept under both spellings is two norms: joined to
                // both, every piece summed twice.
                + inCodiceComeSalvato(u"KQ11_Codice_KQ12"_s, u"KQ01_NORMA"_s) + u" AND "_s
                + soloLaGrafiaPropria(u"KQ11_NORME"_s, u"KQ11_Codice_KQ12"_s, u"KQ01_NORMA"_s) + u" where "_s);
    f += intervalloDispo(sel);
    // Without a first customer there is no customer condition at all.
    f += seClienti(sel, ctx.dialect);
    f += daArticolo(sel);
    f += seUguale(sel, 25, u"KQ02_BAGNO"_s);
    // The grade is a number in the pieces.
    f += seUguale(sel, 26, u"KQ02_SCELTA"_s, true);
    f += seUguale(sel, 91, u"KQ01_STAGIONE"_s);
    f += seUguale(sel, 45, u"KQ01_ORDINE"_s);
    // Packing-list numbers and year are texts; the bounds are the numbers
    // the fields start with, written without decimals when whole.
    if (numeroDi(sel, 23) > 0) {
        f += Frammento(u" AND ("_s) + listeTra(numeroListaCampo(sel, 23), numeroListaCampo(sel, 24))
             + Frammento(u" and KQ04_ANNO = ?) "_s, {testoCampo(sel, 97)});
    }
    if (sel.spuntata(u"chkGiac"_s))
        f += u" AND (COALESCE(KQ02_NUM_PACKL_KQ04, 0) = 0) "_s;
    f += sel.filtri.FiltroPezze;
    f += sel.filtri.FiltroDispo;
    f += u" group by KQ01_COD_NUMERO_KQ02, KQ01_ORDINE, KQ01_STAGIONE, KQ01_FORNITORE, KQ01_ARTICOLO, KQ01_COLORE "
         " order by KQ01_ORDINE NULLS FIRST, KQ01_STAGIONE NULLS FIRST, KQ01_FORNITORE NULLS FIRST, "
         "KQ01_ARTICOLO NULLS FIRST, KQ01_COLORE NULLS FIRST "_s;
    return queryDa(f);
}

// The columns of the general list, in the order the list has always had.
const char *const kColonneDispo =
    "KQ01_STATO, KQ01_COD_NUMERO_KQ02, KQ01_DATA, KQ01_CLIENTE, KQ01_CLI_ARTIC, KQ01_ARTICOLO, KQ01_ALTEZZA, "
    "KQ01_ALTEZZAUT, KQ01_COLORE, KQ01_COLOCLI, KQ01_MT_CARICO, KQ01_PESOMTL, KQ01_PESOMTQ, KQ01_PEZZETOT, "
    "KQ01_COMPOSIZ, KQ01_FINISSAG, KQ01_DISEGNO, KQ01_BAGNO, KQ01_PAN, KQ01_LINGUA, KQ01_INDIRDEST, "
    "KQ01_INDIRDEST2, KQ01_SPECULATA, KQ01_CLI_1, KQ01_VARIANTE, KQ01_NOTE, KQ01_CODDES, KQ01_BOLLAN, KQ01_BOLLAD, "
    "KQ01_CONSEGNA, KQ01_FORNITORE, KQ01_DISPOCLI, KQ01_NOTEINT, KQ01_COMMITT, KQ01_DESTINA, KQ01_NORMA, "
    "KQ01_PREZZO, KQ01_FINISSAGGIO, KQ01_DISCLI, KQ01_STAGIONE, KQ01_ALTMINMAX, KQ01_PESMINMAX, KQ01_RD1, "
    "KQ01_RD2, KQ01_RD3, KQ01_RD4, KQ01_D_EVASA, KQ01_D_VISITATA, KQ01_ANNORDINE, KQ01_DIVISIONE, KQ01_ORDINE, "
    "KQ01_RITOCCHI, KQ01_TESSITURA, KQ01_TELAIO, KQ01_LAVORI, KQ01_RIFDDT, KQ01_STAMP, KQ01_NOTEZERIRAD, "
    "KQ01_NOTEPL, KQ01_RD5, CG16_codice, CG16_ragsoanag, CG16_indirizzo, CG16_ragsoanagex, CG16_ragsofisc, "
    "CG16_comana_cg01, CG16_cap, CG16_citta, CG16_prov, CG16_alias, CG16_partiva, CG16_tel1num, CG16_faxnum, "
    "CG16_codfiscale, nazione";

// SCVLK, SCVLD, MOMAC (and DISPO of the reduced form): every column of the
// work order and of its customer's registry.
QueryStampa querySchedeClienti(ContestoQuery &ctx)
{
    Frammento f(u"SELECT KQ01_SCHEDE.*, CG16_ANAGGEN.* "_s + daSchedeConCliente(ctx.dialect, ctx.imp.ditta) + u" WHERE "_s);
    f += condizioneRange(ctx);
    f += ctx.sel.filtri.FiltroDispo;
    f += ctx.sel.filtri.FiltroDate;
    f += u" ORDER BY KQ01_DATA NULLS FIRST, KQ01_COD_NUMERO_KQ02 "_s;
    return queryDa(f);
}

// DISPO: the general list, with the customer's registry and the inspected
// metres of each work order. The reduced form lists the work orders alone.
QueryStampa queryDISPO(ContestoQuery &ctx)
{
    if (ctx.profilo == Profilo::Ridotto)
        return querySchedeClienti(ctx);
    const QString colonne = QString::fromLatin1(kColonneDispo);
    Frammento f(u"SELECT "_s + colonne + u", SUM(KQ02_MT_LORDI) as VISITATI "_s
                + daSchedeConCliente(ctx.dialect, ctx.imp.ditta)
                + u" left join KQ02_PEZZE on "_s
                // Of two work orders kept under both spellings, each sums
                // the pieces its own code names.
                + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u" WHERE "_s);
    f += condizioneRange(ctx);
    f += ctx.sel.filtri.FiltroDispo;
    f += ctx.sel.filtri.FiltroDate;
    f += u" GROUP BY "_s + colonne + u" ORDER BY KQ01_DATA NULLS FIRST, KQ01_COD_NUMERO_KQ02 "_s;
    return queryDa(f);
}

const char *const kColonneConsegne =
    "SELECT MIN(KQ01_COD_NUMERO_KQ02) as KQ01_COD_NUMERO_KQ02, SUM(KQ02_MT_LORDI) as KQ02_MT_LORDI, "
    "MIN(KQ01_ARTICOLO) as KQ01_ARTICOLO, MIN(KQ01_CLIENTE) as KQ01_CLIENTE, MIN(KQ01_CODDES) as KQ01_CODDES, "
    "MIN(KQ01_MT_CARICO) as KQ01_MT_CARICO, MIN(KQ01_DATA) as KQ01_DATA, MIN(KQ01_BOLLAD) as KQ01_BOLLAD";

IntervalloDate periodoConsegna(const SelezioneStampa &sel)
{
    return leggiIntervallo(sel, 68, u"Da Data"_s, 67, u"A Data"_s);
}

// CONSE, CONCL: the work orders whose first delivery falls in the period,
// with the metres of their pieces on packing lists (returns left out).
QueryStampa queryCONSE(ContestoQuery &ctx)
{
    const IntervalloDate periodo = periodoConsegna(ctx.sel);
    if (!periodo.ok())
        return queryConErrore(periodo.errore);
    // The first delivery note its pieces left on; a list whose note was
    // deleted has left on none.
    const QString uscita = dataUscitaBolla(ctx.dialect);
    Frammento f(QString::fromLatin1(kColonneConsegne) + u", MIN("_s + uscita + u") As CONSEGNA "_s
                + daSchedeConCliente(ctx.dialect, ctx.imp.ditta)
                + u" left join KQ02_PEZZE ON "_s
                // Of two work orders kept under both spellings, each piece
                // counts for the one its own code names.
                + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                + u" left join KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
                  " WHERE "_s
                // A return list is one whatever the case of its prefix, as
                // the number column compares everywhere else.
                + u"UPPER("_s + ctx.dialect.left(u"KQ04_NUMERO"_s, 3)
                + u") <> 'RNL' AND COALESCE(KQ02_MT_LORDI, 0) > 0 AND "_s);
    f += condizioneRange(ctx);
    f += ctx.sel.filtri.FiltroDispo;
    f += ctx.sel.filtri.FiltroDate;
    f += u" GROUP BY KQ01_COD_NUMERO_KQ02 HAVING "_s;
    f += traDate(u"MIN("_s + uscita + u')', periodo);
    f += u" ORDER BY KQ01_CLIENTE "_s;
    return queryDa(f);
}

// CONPR: the pieces inspected in the period, per work order, with the
// first and last inspection day.
QueryStampa queryCONPR(ContestoQuery &ctx)
{
    const IntervalloDate periodo = periodoConsegna(ctx.sel);
    if (!periodo.ok())
        return queryConErrore(periodo.errore);
    Frammento f(QString::fromLatin1(kColonneConsegne) + u", MIN(KQ02_DATA_LAV) as INIZIO, MAX(KQ02_DATA_LAV) as FINE "_s
                + daSchedeConCliente(ctx.dialect, ctx.imp.ditta)
                + u" left join KQ02_PEZZE ON "_s
                // Each piece for its own work order, as CONSE counts it.
                + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                + u" WHERE COALESCE(KQ02_MT_LORDI, 0) > 0 AND "_s);
    f += condizioneRange(ctx);
    f += eTraDate(u"KQ02_DATA_LAV"_s, periodo);
    f += ctx.sel.filtri.FiltroDispo;
    f += ctx.sel.filtri.FiltroDate;
    f += u" GROUP BY KQ01_COD_NUMERO_KQ02 ORDER BY KQ01_CLIENTE "_s;
    return queryDa(f);
}

// MOMAS: one row per work order and delivery note of the period; no other
// filter applies.
QueryStampa queryMOMAS(ContestoQuery &ctx)
{
    const IntervalloDate periodo = leggiIntervallo(ctx.sel, 14, u"Da Data"_s, 13, u"A Data"_s);
    if (!periodo.ok())
        return queryConErrore(periodo.errore);
    // Every row holds a note's number (the WHERE below): one note is one
    // line however each list keeps its number ("050" is note 50), named as
    // the note has it.
    const QString numero = testoComeNumero(ctx.dialect, u"KQ04_N_BOLLA"_s);
    Frammento f(u"select KQ01_COD_NUMERO_KQ02 As Dispo, KQ01_DATA As DataDispo, CAST(%1 AS TEXT) as NumeroBolla, "
                "KQ16_DATA as DataBolla, SUM(KQ02_MT_LORDI) as METRI, KQ16_CAUSALE AS CAUSALE, CG16_RAGSOANAG, "
                "KQ16_DESTINAZIONE, KQ01_COMMITT "
                " from KQ02_PEZZE left join KQ01_SCHEDE on "_s.arg(numero)
                // Of two work orders kept under both spellings, each piece
                // counts for the one its own code names.
                + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                + u" left join KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02"_s
                // The note's head by value: a head kept as "050" dates note 50.
                + giunteTestaDellaBolla(ctx.dialect) + joinClifor(ctx.dialect, ctx.imp.ditta) + joinAnagrafica()
                + u" WHERE "_s
                // A list without a delivery note (number empty or 0) is never listed.
                + numero + u" > 0 and "_s);
    f += traDate(u"KQ16_DATA"_s, periodo);
    // The register goes by year and note number as numbers: the numbers
    // are texts, and as texts note 10 came before note 9.
    f += u" group by KQ01_COD_NUMERO_KQ02, KQ01_DATA, %2, KQ04_ANNO_B, KQ16_CAUSALE, KQ16_DATA, "
         "CG16_RAGSOANAG, KQ16_DESTINAZIONE, KQ01_COMMITT "
         " order by %1 NULLS FIRST, KQ04_ANNO_B NULLS FIRST, %2 "_s
             .arg(testoComeNumero(ctx.dialect, u"KQ04_ANNO_B"_s), numero);
    return queryDa(f);
}

// SCLAV: the work orders with their test results, for the reprint of the
// processing sheet. The full form restricts it by the work-order dates and
// by a range of packing lists; the reduced form by neither.
QueryStampa querySCLAV(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    Frammento f(u"SELECT KQ01_SCHEDE.*, KQ17_TABPROVE.* "
                " FROM (KQ01_SCHEDE left join KQ17_TABPROVE on "_s
                // Of two work orders kept under both spellings, each sheet
                // has the results its own code names, as the work-order
                // form's sheet does: joined to both, it printed either.
                + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ17_COD_NUM_KQ01"_s) + u") WHERE "_s);
    f += condizioneRange(ctx);
    if (ctx.profilo == Profilo::Completo) {
        const IntervalloDate date = leggiIntervallo(sel, 4, u"Da Data"_s, 5, u"A Data"_s);
        if (!date.ok())
            return queryConErrore(date.errore);
        f += eTraDate(u"KQ01_DATA"_s, date);
        if (numeroDi(sel, 94) > 0) {
            // The upper number "0" stands for the lower one (one list).
            // Each as a list's row stores it: the one blank after it an
            // importer leaves names that list, not its twin without it.
            const QString da = codiceDellaChiave(sel.campo(94));
            const QString a = numeroDi(sel, 106) == 0 ? da : codiceDellaChiave(sel.campo(106));
            // The work orders of the lists' pieces, in both spellings of the
            // code; of two work orders kept under both, only the one a
            // piece's own code names.
            const Frammento liste = listeTra(da, a);
            f += Frammento(u" AND KQ01_COD_NUMERO_KQ02 IN ("_s
                               + codiciDellaLoroGrafiaDa(u"KQ02_COD_NUMERO_KQ01"_s,
                                                         u"from KQ02_PEZZE Left join KQ04_PACKINGLIST on "
                                                         "KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 where "_s
                                                             + liste.sql,
                                                         u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s)
                               + u") "_s,
                           liste.params);
        }
    }
    f += sel.filtri.FiltroDispo;
    f += u" ORDER BY KQ01_DATA NULLS FIRST, KQ01_COD_NUMERO_KQ02 "_s;
    return queryDa(f);
}

// The work-order lists grouped by customer, and the touch-up list.
QueryStampa queryListato(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    const QString codice = sel.codice();
    // A missing part is an empty text: joined as Null it would make the
    // key Null, and work orders of different articles one group.
    const QString artdisvar = u"(TRIM(COALESCE(KQ01_ARTICOLO, '')) || TRIM(COALESCE(KQ01_DISEGNO, '')) || "
                              "TRIM(COALESCE(KQ01_COLORE, ''))) as ARTDISVAR "_s;
    Frammento f;
    if (codice == u"LST2T"_s) {
        f += u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, KQ01_STATO, "
             "KQ01_ORDINE, KQ01_CLI_ARTIC, KQ01_DATA, KQ01_MT_CARICO, KQ02_TESSITURA, CG16_RAGSOANAG, "_s
             + artdisvar
             + u" FROM (KQ01_SCHEDE left join KQ02_PEZZE ON "_s
             // Of two work orders kept under both spellings, each has the
             // mills of the pieces its own code names, not its twin's.
             + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u' '
             + joinClifor(ctx.dialect, ctx.imp.ditta) + u") "_s + joinAnagrafica();
    } else {
        f += u"SELECT KQ01_SCHEDE.*, CG16_ANAGGEN.*, "_s + artdisvar + daSchedeConCliente(ctx.dialect, ctx.imp.ditta);
    }
    f += u" WHERE "_s;
    f += condizioneRange(ctx);
    f += daArticolo(sel);
    f += seUguale(sel, 25, u"KQ01_BAGNO"_s);
    f += seUguale(sel, 45, u"KQ01_ORDINE"_s);
    f += seUguale(sel, 91, u"KQ01_STAGIONE"_s);
    if (codice == u"RITOC"_s)
        f += u" AND ((COALESCE(KQ01_RITOCCHI, '000:00') <> '000:00') or (COALESCE(KQ01_LAVORI, '000:00') <> '000:00')) "_s;
    f += sel.filtri.FiltroDispo;
    f += sel.filtri.FiltroDate;
    // The lists open a block under the customer at each change of the order,
    // supplier or article as stored, which the columns sort without letter
    // case: that key as stored right after it keeps the rows of "ORD1" and
    // "ord1" each together, where the date after it interleaved them into a
    // block per run of rows.
    // Under the customer's name its code, the lists' customer: the work
    // orders of each of two customers of one name (or of none, unknown to
    // the accounting package) come together. A code stored with the blank
    // after it is the same customer, its rows among the others'.
    const QString perCliente = u" ORDER BY CG16_RAGSOANAG NULLS FIRST, RTRIM(KQ01_CLIENTE), "_s;
    const Dialect &d = ctx.dialect;
    auto chiave = [&d](const QString &colonna) {
        return colonna + u" NULLS FIRST, "_s + d.exactSortKey(colonna) + u", "_s;
    };
    if (codice == u"LST2A"_s || codice == u"LST2C"_s)
        f += perCliente + chiave(u"KQ01_ORDINE"_s)
             + u"KQ01_DATA NULLS FIRST, KQ01_COD_NUMERO_KQ02 "_s;
    else if (codice == u"LST2E"_s || codice == u"LST2F"_s)
        f += perCliente + chiave(u"KQ01_FORNITORE"_s)
             + u"KQ01_DATA NULLS FIRST, KQ01_COD_NUMERO_KQ02 "_s;
    else if (codice == u"LST2B"_s)
        // And it totals each colour as written under the article.
        f += perCliente + chiave(u"KQ01_ARTICOLO"_s) + chiave(u"KQ01_COLORE"_s)
             + u"KQ01_DATA NULLS FIRST, KQ01_COD_NUMERO_KQ02 "_s;
    else if (codice == u"LST2T"_s)
        // Its layout totals each article, each colour under it and each
        // weaving mill under that: the rows come in that nesting, or (mill
        // first) an article with another article between its mills was
        // totalled twice, each time with part of its metres.
        f += u" GROUP BY KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, KQ01_STATO, "
             "KQ01_ORDINE, KQ01_CLI_ARTIC, KQ01_DATA, KQ01_MT_CARICO, KQ02_TESSITURA, CG16_RAGSOANAG "
             "ORDER BY CG16_RAGSOANAG NULLS FIRST, RTRIM(KQ01_CLIENTE), "_s
             + chiave(u"KQ01_ARTICOLO"_s) + chiave(u"KQ01_COLORE"_s) + chiave(u"KQ02_TESSITURA"_s)
             + u"KQ01_DATA NULLS FIRST, KQ01_COD_NUMERO_KQ02 "_s;
    else if (codice == u"RITOC"_s) {
        // The touch-up list totals each article, design and colour run
        // together (ARTDISVAR) under the customer: ordered by the article
        // alone, a design of two work orders with another design dated
        // between them was totalled twice, each time with part of its time.
        // The key as written right after it, as the layout breaks on it.
        const QString chiaveRitocchi = u"(TRIM(COALESCE(KQ01_ARTICOLO, '')) || TRIM(COALESCE(KQ01_DISEGNO, '')) || "
                                       "TRIM(COALESCE(KQ01_COLORE, '')))"_s;
        f += perCliente + u"LOWER("_s + chiaveRitocchi + u"), "_s
             + d.exactSortKey(chiaveRitocchi) + u", KQ01_DATA NULLS FIRST, KQ01_COD_NUMERO_KQ02 "_s;
    } else
        f += perCliente + chiave(u"KQ01_ARTICOLO"_s)
             + u"KQ01_DATA NULLS FIRST, KQ01_COD_NUMERO_KQ02 "_s;
    return queryDa(f);
}

} // namespace
} // namespace elenchi

void aggiungiQueryElenchi(TabellaQuery &t)
{
    using namespace elenchi;
    t.aggiungi(u"RSTAG"_s, querySTAGIONE);
    t.aggiungi(u"DISPO"_s, queryDISPO);
    for (const char *c : {"SCVLK", "SCVLD", "MOMAC"})
        t.aggiungi(QString::fromLatin1(c), querySchedeClienti);
    t.aggiungi(u"CONSE"_s, queryCONSE);
    t.aggiungi(u"CONCL"_s, queryCONSE);
    t.aggiungi(u"CONPR"_s, queryCONPR);
    t.aggiungi(u"MOMAS"_s, queryMOMAS);
    t.aggiungi(u"SCLAV"_s, querySCLAV);
    for (const char *c : {"LST2A", "LST2B", "LST2C", "LST2D", "LST2E", "LST2F", "LST2X", "LSTSX", "LST2T", "RITOC"})
        t.aggiungi(QString::fromLatin1(c), queryListato);
}

} // namespace tz::stampe
