// The piece, packing-list, origin-piece, work-order sheet and laboratory
// test prints. Every value typed into the form travels as a bound value; the
// date fields are read before any SQL is written.
#include "campistampa.h"
#include "clienti.h"
#include "dispatch.h"
#include "querystampa.h"

#include "core/convert.h"
#include "core/numeropezzacliente.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/sqlnumeri.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

namespace tz::stampe {

// Inside a namespace of their own: the print query files are compiled
// together, and each has helpers of the same kind.
namespace pezze {
namespace {


// ---- pieces per operator ---------------------------------------------------

QueryStampa Query_PZOPE(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    QString err;
    const auto da = dataCampo(sel, 52, QStringLiteral("Da Data prod."), &err);
    const auto a = dataCampo(sel, 53, QStringLiteral("A Data prod."), &err);
    if (!da || !a)
        return queryConErrore(err);
    // The piece's work order under either spelling of its code (with or
    // without the one blank an importer leaves), through its index; of two
    // work orders kept under both spellings, the one the piece's own code
    // names, or every piece came twice, once under its twin's customer.
    Frammento q(QStringLiteral("SELECT KQ01_SCHEDE.*, KQ02_PEZZE.* FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON ")
                + stessoCodiceDellaPezza(QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_COD_NUMERO_KQ01"))
                + QStringLiteral(" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 WHERE "));
    q += intervalloDispo(sel, QStringLiteral("KQ01_COD_NUMERO_KQ02"));
    // The customer range only when its first field is filled in.
    q += seClienti(sel, ctx.dialect);
    q += eTraDate(QStringLiteral("KQ02_DATA_LAV"), *da, *a);
    // The operator as typed or with the one blank after it that a code
    // brought in from a file may carry: two values of the column itself,
    // so that its index still serves. Compared bare, the pieces stored
    // with the blank were left out of the operator's list.
    if (const QString op = testoCampo(sel, 54); !op.isEmpty())
        q += Frammento(QStringLiteral(" AND (KQ02_OPERATORE_KQ06 IN (?, ?)) "), {op, op + u' '});
    q += sel.filtri.FiltroPezze;
    q += sel.filtri.FiltroDispo;
    // The layout opens an operator's block at each change of the code as
    // stored, which the column sorts without letter case: "OP1" and "op1"
    // came interleaved by work order, each run a block of its own. The code
    // as stored, compared byte by byte on either engine, keeps each together.
    // Under each operator it heads each inspection day: the day comes
    // before the work order, or a day of two work orders with another day
    // between them was headed twice, its pieces parted. A piece without a
    // day leads its operator's pieces, on either engine. The day by the day
    // alone: a station dates a piece with the time it was finished, and the
    // pieces of one day go by work order, not by the hour.
    q += QStringLiteral(" ORDER BY KQ02_OPERATORE_KQ06 NULLS FIRST, %1, %2 NULLS FIRST, "
                        "KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG ")
             .arg(ctx.dialect.exactSortKey(QStringLiteral("KQ02_OPERATORE_KQ06")),
                  ctx.dialect.dateOnly(QStringLiteral("KQ02_DATA_LAV")));
    return queryDa(q);
}

// ---- packing lists ------------------------------------------------------------

// The work orders with their customer names, pieces and packing lists.
Frammento sorgentePL(const ContestoQuery &ctx)
{
    Frammento f(QStringLiteral(" FROM KQ01_SCHEDE "));
    f += joinClifor(ctx.dialect, ctx.imp.ditta) + joinAnagrafica();
    // The work order's pieces under either spelling of its code; of two
    // work orders kept under both spellings, each piece under its own only,
    // or it would come twice, once with the twin's customer.
    f += QStringLiteral(" LEFT JOIN KQ02_PEZZE ON ")
         + stessoCodiceDellaPezza(QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_COD_NUMERO_KQ01"))
         + QStringLiteral(" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 ");
    return f;
}

// The packing list asked for: its number as typed, blanks after it no
// part of it as the database has always compared it (tested on the trimmed
// text: nothing when blank), and its year as a number. The year column
// holds the year's digits, so it is compared with the number's text. The
// number is found as typed and with the one blank after it an importer
// leaves on a list's number ("1 " is list 1), as the reprint finds it.
struct ListaChiesta {
    bool data = false;
    QString numero;
    QString anno;
};

ListaChiesta listaChiesta(const SelezioneStampa &sel)
{
    ListaChiesta l;
    l.data = !testoCampo(sel, 44).isEmpty();
    l.numero = codiceDigitato(sel.campo(44));
    l.anno = interoDi(sel, 69);
    return l;
}

Frammento condizioneLista(const ListaChiesta &l, const QString &prefisso = {})
{
    // As typed before the number too: " 1" is no list 1.
    return listaDelNumero(l.numero, prefisso)
           + Frammento(QStringLiteral(" AND %1KQ04_ANNO = ?").arg(prefisso), {DbValue(l.anno)});
}

QueryStampa Query_PLSPE(ContestoQuery &ctx)
{
    const ListaChiesta l = listaChiesta(ctx.sel);
    // Every piece joined counts, one stored without a global number too: a
    // piece always carries its work order's number, a work order without
    // pieces none.
    // A work order is one line whether its pieces carry its code with the
    // blank an importer leaves after it or without, in either letter case:
    // grouped on the code as stored, the note listed it twice, each line
    // with part of its pieces. But a number kept under both spellings is
    // two work orders, each piece joined to its own: each has its line,
    // grouped on the work order a piece is joined to (a work order without
    // pieces on the list none, as before).
    const QString dispo =
        QStringLiteral("CASE WHEN KQ02_COD_NUMERO_KQ01 IS NULL THEN NULL ELSE KQ01_COD_NUMERO_KQ02 END");
    // A list is its number and its year: lists are numbered afresh each
    // year, and grouped on the number alone list 1 of one year summed its
    // work orders' pieces with those of list 1 of another.
    Frammento q(QStringLiteral("SELECT MIN(KQ02_COD_NUMERO_KQ01) AS KQ02_COD_NUMERO_KQ01, KQ01_CLIENTE, KQ04_NUMERO, "
                               "KQ04_ANNO, COUNT(KQ02_COD_NUMERO_KQ01) AS PEZZE "));
    q += sorgentePL(ctx);
    if (l.data)
        q += Frammento(QStringLiteral(" WHERE ")) + condizioneLista(l);
    q += QStringLiteral(" GROUP BY %1, KQ01_CLIENTE, KQ04_NUMERO, KQ04_ANNO ").arg(dispo);
    // The note groups on the list: the rows of one list together, so that
    // each list is one group with its destination, on both engines.
    q += QStringLiteral(" ORDER BY KQ04_NUMERO NULLS FIRST, KQ04_ANNO NULLS FIRST, %1 NULLS FIRST, "
                        "KQ01_CLIENTE NULLS FIRST ")
             .arg(dispo);
    return queryDa(q);
}

// PLIMB, PLBCO, PLSTA: every work order with a piece on the list, with its
// pieces on that list first and then its pieces on no list; the pieces on
// other lists are left out.
QueryStampa listaConPezzeLibere(ContestoQuery &ctx, const QString &colonne)
{
    const ListaChiesta l = listaChiesta(ctx.sel);
    Frammento q(colonne);
    q += sorgentePL(ctx);
    if (l.data) {
        // The list's work orders in both spellings of their codes: a free
        // piece may lack the one blank the list's pieces carry, or the other
        // way round. But the other spelling of a work order kept under both
        // is another work order, whose free pieces are not the list's.
        const Frammento lista = condizioneLista(l, QStringLiteral("KQ04_PACKINGLIST."));
        q += Frammento(QStringLiteral(" WHERE KQ02_COD_NUMERO_KQ01 IN (")
                           + codiciDellaLoroGrafiaDa(QStringLiteral("KQ02_COD_NUMERO_KQ01"),
                                                     QStringLiteral("FROM KQ02_PEZZE LEFT JOIN KQ04_PACKINGLIST ON "
                                                                    "KQ02_PEZZE.KQ02_NUM_PACKL_KQ04 = "
                                                                    "KQ04_PACKINGLIST.KQ04_NUM_PACKL_KQ02 WHERE ")
                                                         + lista.sql,
                                                     QStringLiteral("KQ01_SCHEDE"),
                                                     QStringLiteral("KQ01_COD_NUMERO_KQ02")),
                       lista.params);
        q += QStringLiteral(") AND (COALESCE(KQ02_NUM_PACKL_KQ04, 0) = 0 OR (");
        q += condizioneLista(l);
        q += QStringLiteral(")) ");
    }
    // The free pieces (no list) after the pieces of the list, on both engines;
    // without a list number the work orders without pieces come first, each
    // in its own place. A work order sorts by its code without letter case
    // or the blank after it, so the pieces of both spellings come together
    // and the slips print it once, its list's pieces first; two work orders
    // kept under both spellings one after the other, each with its own.
    q += QStringLiteral(" ORDER BY LOWER(RTRIM(KQ02_COD_NUMERO_KQ01)) NULLS FIRST, KQ01_COD_NUMERO_KQ02, "
                        "KQ04_NUMERO DESC NULLS LAST, KQ02_COD_PROG ");
    return queryDa(q);
}

const QString kColonneBarCode =
    QStringLiteral("SELECT KQ04_NUMERO AS numeroPL, KQ04_NUMERO, KQ01_CODDES AS CLIENTE, KQ02_PEZZE.* ");

QueryStampa Query_PLIMB(ContestoQuery &ctx)
{
    return listaConPezzeLibere(ctx, QStringLiteral("SELECT KQ04_NUM_PACKL_KQ02 AS numeroPL, KQ04_NUMERO, KQ04_ANNO, "
                                                   "KQ01_CODDES AS CLIENTE, KQ01_SCHEDE.*, KQ02_PEZZE.* "));
}

QueryStampa Query_PLBCO(ContestoQuery &ctx)
{
    return listaConPezzeLibere(ctx, kColonneBarCode);
}

QueryStampa Query_PLBCI(ContestoQuery &ctx)
{
    const ListaChiesta l = listaChiesta(ctx.sel);
    Frammento q(kColonneBarCode);
    q += sorgentePL(ctx);
    if (l.data)
        q += Frammento(QStringLiteral(" WHERE ")) + condizioneLista(l);
    q += QStringLiteral(" ORDER BY KQ01_RD2 NULLS FIRST, KQ01_ORDINE NULLS FIRST, KQ01_ARTICOLO NULLS FIRST, "
                        "KQ01_DISEGNO NULLS FIRST, KQ01_COLORE NULLS FIRST, KQ01_COD_NUMERO_KQ02, "
                        "KQ02_BAGNO NULLS FIRST, KQ02_SCELTA NULLS FIRST, KQ02_COD_PROG ");
    return queryDa(q);
}

// The dispatch state of the packing lists of one year in a number range.
// Numbers are compared on seven characters with leading zeros, so 12 lies
// between 5 and 999999; lists numbered on seven characters or more are left
// out. The reduced form reads the range as whole numbers and leaves out the
// lists whose number is not one.
QueryStampa Query_EVAPL(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    const Dialect &d = ctx.dialect;
    const bool ridotto = ctx.profilo == Profilo::Ridotto;
    // The number without the blank after it an importer leaves ("12 " is
    // list 12): with it the key would be another number's and the list
    // would fall out of the range that ends with its own.
    const QString numero = QStringLiteral("RTRIM(KQ04_NUMERO)");
    const QString chiave = d.right(QStringLiteral("'0000000' || ") + numero, 7);
    auto chiaveDi = [&](int campo) {
        const QString t = ridotto ? interoDi(sel, campo) : testoCampo(sel, campo);
        return (QStringLiteral("0000000") + t).right(7);
    };
    // The year as typed, blanks after it no part of it.
    const QString anno = ridotto ? interoDi(sel, 87) : codiceDigitato(sel.campo(87));
    Frammento q(QStringLiteral("SELECT * FROM KQ04_PACKINGLIST WHERE KQ04_ANNO = ? AND LENGTH(%2) < 7 "
                               "AND %1 >= ? AND %1 <= ? ")
                    .arg(chiave, numero),
                {DbValue(anno), DbValue(chiaveDi(86)), DbValue(chiaveDi(85))});
    if (ridotto)
        q += d.isPostgres() ? QStringLiteral(" AND %1 ~ '^[0-9]+$' ").arg(numero)
                            : QStringLiteral(" AND %1 <> '' AND %1 NOT GLOB '*[^0-9]*' ").arg(numero);
    q += Frammento(QStringLiteral(" AND "))
         + intervalloClienti(d, QStringLiteral("KQ04_DESTINATAR"), numeroCampo(sel, 0), numeroCampo(sel, 1))
         + QStringLiteral(" ");
    q += QStringLiteral(" ORDER BY %1 ").arg(chiave);
    return queryDa(q);
}

// ---- origin pieces, work-order sheets ---------------------------------------

// The origin pieces announced by the customer with the inspected piece of
// the same work order carrying the same customer number; PZORN keeps those
// without a numbered inspected piece. The pieces carry the number trimmed,
// an origin row may keep the customer's blanks: the number is matched as
// the proposal of customer numbers matches it (the pieces of the origin's
// own work order only, which the index serves).
//
// A piece and an origin piece under the two spellings of one code are of
// one work order only while one of the spellings names none: a code kept
// under both is two work orders, and the other's piece of the same
// customer number is no inspection of this one's origin piece.
QString pezzaDellaDispoDellOrigine(const QString &pezza, const QString &origine)
{
    const QString schede = QStringLiteral("KQ01_SCHEDE"), codice = QStringLiteral("KQ01_COD_NUMERO_KQ02");
    return stessoCodiceSalvato(pezza, origine) + QStringLiteral(" AND (%1 = %2 OR ").arg(pezza, origine)
           + senzaAltraGrafia(schede, codice, origine, pezza) + QStringLiteral(" OR ")
           + senzaAltraGrafia(schede, codice, pezza, origine) + u')';
}

QueryStampa pezzeOrigine(ContestoQuery &ctx, bool soloNonAssegnate)
{
    const SelezioneStampa &sel = ctx.sel;
    Frammento q(
        QStringLiteral("SELECT KQ21_PEZZEORIGINE.*, KQ02_NUM_PEZZA, KQ02_BAGNO FROM KQ21_PEZZEORIGINE "
                       "LEFT JOIN KQ02_PEZZE ON ")
        + pezzaDellaDispoDellOrigine(QStringLiteral("KQ02_COD_NUMERO_KQ01"), QStringLiteral("KQ21_DISPNUM_KQ01"))
        + QStringLiteral(" AND ")
        + stessoNumeroPezza(QStringLiteral("KQ02_NUMPEZCLI"), QStringLiteral("KQ21_NUMPEZCLI_KQ02"))
        + QStringLiteral(" WHERE "));
    q += intervalloDispo(sel, QStringLiteral("KQ21_DISPNUM_KQ01"));
    // Unassigned: no numbered piece of its work order carries the number. A
    // test on the joined row alone kept an origin carried by a piece without
    // a number and by a numbered one, on the row of the first.
    if (soloNonAssegnate)
        q += QStringLiteral(" AND COALESCE(KQ02_NUM_PEZZA, 0) = 0 AND NOT EXISTS (SELECT 1 FROM KQ02_PEZZE "
                            "NUMERATA WHERE ")
             + pezzaDellaDispoDellOrigine(QStringLiteral("NUMERATA.KQ02_COD_NUMERO_KQ01"),
                                          QStringLiteral("KQ21_DISPNUM_KQ01"))
             + QStringLiteral(" AND ")
             + stessoNumeroPezza(QStringLiteral("NUMERATA.KQ02_NUMPEZCLI"), QStringLiteral("KQ21_NUMPEZCLI_KQ02"))
             + QStringLiteral(" AND COALESCE(NUMERATA.KQ02_NUM_PEZZA, 0) <> 0) ");
    // The customer piece number typed, matched the same way.
    if (!testoCampo(sel, 75).isEmpty())
        q += Frammento(QStringLiteral(" AND ") + stessoNumeroPezza(QStringLiteral("KQ21_NUMPEZCLI_KQ02")) + u' ',
                       {DbValue(sel.campo(75))});
    return queryDa(q);
}

QueryStampa Query_PZORI(ContestoQuery &ctx)
{
    return pezzeOrigine(ctx, false);
}

QueryStampa Query_PZORN(ContestoQuery &ctx)
{
    return pezzeOrigine(ctx, true);
}

// SCDIS and SCRAV: the work orders of the range, nothing else filters them.
QueryStampa Query_SCDIS(ContestoQuery &ctx)
{
    return queryDa(Frammento(QStringLiteral("SELECT * FROM KQ01_SCHEDE WHERE "))
                     + intervalloDispo(ctx.sel, QStringLiteral("KQ01_COD_NUMERO_KQ02")));
}

// ---- serial-number summary of chosen delivery notes --------------------------

// MATCO: the pieces of the delivery notes listed in "Selezione ddt" (each
// entry "year - number"), every entry whether selected or not. Without
// one, the user is told and nothing runs. The query goes to the summary's
// layout whichever button was pressed.
QueryStampa Query_MATCO(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    QueryStampa r;
    if (sel.lstddt.isEmpty()) {
        msgBox(QStringLiteral("Occorre selezionare almeno una bolla"), Buttons::Ok);
        r.fermato = true;
        return r;
    }
    // The one query of the summary, as the print runs it.
    r.query = queryGravl(sel.lstddt, ctx.dialect);
    return r;
}

// ---- laboratory tests ----------------------------------------------------------

// TESTL all tests of the general list, TESTI those whose catalogue row
// names no supplier (done in house), TESTE those that name one.
QueryStampa Query_TEST(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    const QString codice = sel.codice();
    QString err;
    const auto da = dataCampo(sel, 4, QStringLiteral("Da Data"), &err);
    const auto a = dataCampo(sel, 5, QStringLiteral("A Data"), &err);
    if (!da || !a)
        return queryConErrore(err);
    // A test finds its general catalogue row also when the row's code was
    // stored with a blank after it (or the test's own was). A code the
    // catalogue keeps under both spellings, within one group and one owner,
    // is two tests: each test takes the row of its own spelling, or it was
    // listed twice and under the other's supplier too.
    const QString catalogo = stessoCodiceSalvato(QStringLiteral("KQ14_CODLAV"), QStringLiteral("KQ34_TEST"))
                             + QStringLiteral(" AND ")
                             + soloLaGrafiaPropria(QStringLiteral("KQ14_LAVORAZIONI"), QStringLiteral("KQ14_CODLAV"),
                                                   QStringLiteral("KQ34_TEST"), QStringLiteral("KQ14_GRPLAV"),
                                                   QStringLiteral("COALESCE(TRIM(ESATTA.KQ14_CODICE), '') = "
                                                                  "COALESCE(TRIM(KQ14_LAVORAZIONI.KQ14_CODICE), '')"));
    Frammento q;
    if (ctx.profilo == Profilo::Ridotto)
        // Every test of the ranges, also one whose code is not (or not yet)
        // in the general list; the general row only lends its supplier.
        q = Frammento(QStringLiteral("SELECT KQ34_TESTLABO.*, KQ33_DISPOLABO.*, KQ14_FORNITORE FROM KQ34_TESTLABO "
                                     "LEFT JOIN KQ14_LAVORAZIONI ON (%1 AND KQ14_GRPLAV = 'G') "
                                     "LEFT JOIN KQ33_DISPOLABO ON KQ33_COD_NUMERO = KQ34_COD_NUMERO_KQ33 WHERE ")
                          .arg(catalogo));
    else if (codice == QLatin1String("TESTE"))
        q = Frammento(QStringLiteral("SELECT * FROM KQ34_TESTLABO LEFT JOIN KQ14_LAVORAZIONI ON (%1 "
                                     "AND KQ14_GRPLAV = 'G') LEFT JOIN KQ33_DISPOLABO ON KQ33_COD_NUMERO = "
                                     "KQ34_COD_NUMERO_KQ33 WHERE KQ14_GRPLAV = 'G' AND "
                                     "TRIM(COALESCE(KQ14_FORNITORE, '')) <> '' AND ")
                          .arg(catalogo));
    else
        q = Frammento(QStringLiteral("SELECT * FROM KQ34_TESTLABO LEFT JOIN KQ14_LAVORAZIONI ON %1 "
                                     "LEFT JOIN KQ33_DISPOLABO ON KQ33_COD_NUMERO = KQ34_COD_NUMERO_KQ33 "
                                     "WHERE KQ14_GRPLAV = 'G' AND %2")
                          .arg(catalogo, codice == QLatin1String("TESTI")
                                             ? QStringLiteral("TRIM(COALESCE(KQ14_FORNITORE, '')) = '' AND ")
                                             : QString()));
    q += intervalloDispo(sel, QStringLiteral("KQ33_COD_NUMERO"));
    q += eTraDate(QStringLiteral("KQ34_DATAINIZIO"), *da, *a);
    // The customer range compares the texts as typed, when the first
    // customer is a number other than 0 (a text that is no number is 0).
    // The laboratory form keeps the customer as typed, a blank after it
    // too: the last customer of the range is taken with it.
    if (NullInValuta(DbValue(sel.campo(0).trimmed())) != Amount())
        q += Frammento(QStringLiteral(" AND KQ33_CLIENTE >= ? AND KQ33_CLIENTE <= ? "),
                       {DbValue(sel.campo(0)), DbValue(codiceFineIntervallo(sel.campo(1)))});
    q += QStringLiteral(" ORDER BY KQ33_CLIENTE NULLS FIRST, KQ33_CLIENTEN NULLS FIRST, KQ33_COD_NUMERO, KQ34_PROG ");
    return queryDa(q);
}

} // namespace
} // namespace pezze

void aggiungiQueryPezze(TabellaQuery &t)
{
    t.aggiungi(QStringLiteral("PZOPE"), pezze::Query_PZOPE);
    t.aggiungi(QStringLiteral("PLSPE"), pezze::Query_PLSPE);
    t.aggiungi(QStringLiteral("PLIMB"), pezze::Query_PLIMB);
    t.aggiungi(QStringLiteral("PLBCO"), pezze::Query_PLBCO);
    t.aggiungi(QStringLiteral("PLSTA"), pezze::Query_PLBCO);
    t.aggiungi(QStringLiteral("PLBCI"), pezze::Query_PLBCI);
    t.aggiungi(QStringLiteral("EVAPL"), pezze::Query_EVAPL);
    t.aggiungi(QStringLiteral("PZORI"), pezze::Query_PZORI);
    t.aggiungi(QStringLiteral("PZORN"), pezze::Query_PZORN);
    t.aggiungi(QStringLiteral("SCDIS"), pezze::Query_SCDIS);
    t.aggiungi(QStringLiteral("SCRAV"), pezze::Query_SCDIS);
    t.aggiungi(QStringLiteral("MATCO"), pezze::Query_MATCO);
    t.aggiungi(QStringLiteral("TESTL"), pezze::Query_TEST);
    t.aggiungi(QStringLiteral("TESTI"), pezze::Query_TEST);
    t.aggiungi(QStringLiteral("TESTE"), pezze::Query_TEST);
}

} // namespace tz::stampe
