// The stock lists, the detail of an issued invoice, the commercial
// statistics, the delivery-note detail and lists, the summary packing list
// and the summary per supplier. Every value typed into the form travels as a
// bound value; the date fields are read before any SQL is written.
#include "campistampa.h"
#include "clienti.h"
#include "querystampa.h"

#include "core/convert.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/giorni.h"
#include "platform/db/sqlnumeri.h"
#include "reports/billing/layoutdettfatt.h"
#include "shipping/ddt/ddt.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tz::stampe {

// Inside a namespace of their own: the print query files are compiled
// together, and each has helpers of the same kind.
namespace magazzino {
namespace {

// A piece's work order under either spelling of the code (with or without
// the one blank an importer leaves after it), either table's index serving
// the look-up from the other: of two work orders kept under both
// spellings, each piece joins the one its own code names (the other only
// when there is none), or it is listed and charged under both.
const QString kPezzeDellaDispo =
    QStringLiteral(" FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON ")
    + stessoCodiceDellaPezza(QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_COD_NUMERO_KQ01")) + u' ';
// A work order's pieces under either spelling of the code: of two work
// orders kept under both spellings, each takes only the pieces its own
// code names (those of the other spelling only when it has none).
const QString kJoinPezzeDellaDispo =
    QStringLiteral(" LEFT JOIN KQ02_PEZZE ON ")
    + stessoCodiceDellaPezza(QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_COD_NUMERO_KQ01")) + u' ';
const QString kJoinPL = QStringLiteral(" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 ");
// The note's head by value, as the note's own readers find it: a head kept
// as "050" is the head of note 50.
QString joinBolla(const Dialect &d)
{
    return giunteTestaDellaBolla(d);
}

// The customer range after " AND" or " WHERE".
Frammento clientiDopo(const ContestoQuery &ctx, const QString &davanti)
{
    return Frammento(davanti) + rangeClienti(ctx.sel, ctx.dialect);
}

// A condition fragment that opens with " AND (" turned into a WHERE clause.
Frammento comeWhere(Frammento f)
{
    const qsizetype i = f.sql.indexOf(QLatin1String("AND"));
    if (i >= 0)
        f.sql.replace(i, 3, QStringLiteral("WHERE"));
    return f;
}

// ---- stock --------------------------------------------------------------

QueryStampa Query_GIARE(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    // The free pieces of the work orders with a piece on a list, each code
    // in both spellings. A piece on no list holds 0 or no value there. A
    // code kept under both spellings is two work orders: each has its own
    // pieces on a list or none, and its free pieces list once, under it.
    Frammento q(u"SELECT *"_s + kPezzeDellaDispo + u" WHERE KQ02_COD_NUMERO_KQ01 IN ("_s
                + grafieDellaRigaDa(
                    u"KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02"_s,
                    u"FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "_s
                        + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_PEZZE.KQ02_COD_NUMERO_KQ01"_s)
                        + u" GROUP BY KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02 "
                          "HAVING (MAX(KQ02_PEZZE.KQ02_NUM_PACKL_KQ04) > 0)"_s,
                    u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s)
                + u") AND (KQ02_PEZZE.KQ02_NUM_PACKL_KQ04 IS NULL OR KQ02_PEZZE.KQ02_NUM_PACKL_KQ04 = 0) "_s);
    q += clientiDopo(ctx, QStringLiteral(" AND"));
    q += rangeDispo(sel);
    q += sel.filtri.FiltroPezze;
    q += sel.filtri.FiltroDispo;
    q += sel.filtri.FiltroDate;
    // The grade as typed ("1.0" with the keypad's point is 1), as the run
    // checked it.
    if (numeroDi(sel, 15) > 0)
        q += Frammento(QStringLiteral(" AND KQ02_SCELTA = ? "), {numeroCampo(sel, 15)});
    if (sel.casella(QStringLiteral("flgScarto")) == 0)
        q += QStringLiteral(" AND KQ02_SCELTA < 9");
    q += QStringLiteral(" ORDER BY KQ01_CLIENTE, KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG ");
    return queryDa(q);
}

// GIACL and GIAAR: the pieces in stock at a day, that is made on or before
// `fatteEntro` and not gone on a delivery note dated on or before `giorno`.
// A piece without a production date takes its work order's date; a piece
// on no packing list, or on one without a delivery note, is still in stock.
// The dates hold a time of day: both days count whole, up to the midnight
// that ends them (giorni.h).
Frammento condizioniGiacenza(const ContestoQuery &ctx, QDate fatteEntro, QDate giorno)
{
    Frammento f = clientiDopo(ctx, QStringLiteral(" WHERE"));
    f += rangeDispo(ctx.sel);
    f += Frammento(QStringLiteral(" AND (COALESCE(KQ02_DATA_LAV, KQ01_DATA) < ?) "), {fineGiorno(fatteEntro)});
    f += Frammento(QStringLiteral(" AND (%1 IS NULL OR %1 >= ?) ").arg(dataUscitaBolla(ctx.dialect)), {fineGiorno(giorno)});
    f += ctx.sel.filtri.FiltroPezze;
    return f;
}

QueryStampa Query_GIACL(ContestoQuery &ctx)
{
    QString err;
    const auto dal = dataCampo(ctx.sel, 31, QStringLiteral("Giacenti dal"), &err);
    if (!dal)
        return queryConErrore(err);
    // Free days beyond a lifetime only keep every piece out.
    const int franchigia = int(qBound(-1000000.0, numeroDi(ctx.sel, 35), 1000000.0));
    // The layout charges a piece up to the delivery date it reads, and
    // reads the first column of a name: the day the piece left, named as
    // the list's own date, stands before the list's columns.
    Frammento q(QStringLiteral("SELECT KQ01_SCHEDE.*, KQ02_PEZZE.*, %1 AS KQ04_DATA_B, KQ04_PACKINGLIST.*, "
                               "COALESCE(KQ02_DATA_LAV, KQ01_DATA) AS PezzaCreataIl ")
                    .arg(dataUscitaBolla(ctx.dialect))
                + kPezzeDellaDispo + kJoinPL);
    q += condizioniGiacenza(ctx, dal->addDays(-franchigia), *dal);
    q += QStringLiteral(" ORDER BY KQ01_CLIENTE, KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG ");
    return queryDa(q);
}

QueryStampa Query_GIAAR(ContestoQuery &ctx)
{
    QString err;
    const auto al = dataCampo(ctx.sel, 32, QStringLiteral("al"), &err);
    if (!al)
        return queryConErrore(err);
    // One line per article, design and colour whatever blank an importer
    // left after them or letter case another form wrote them in (the
    // trimmed code no longer compares case-blind, so its small letters are
    // the key): grouped as stored, the metres of one article came on two
    // lines. Each shows the first of its spellings byte by byte, without
    // the blank, the same on either engine.
    const Dialect &d = ctx.dialect;
    const auto chiave = [](const char *colonna) { return QStringLiteral("LOWER(RTRIM(%1))").arg(QLatin1String(colonna)); };
    const auto scritto = [&d](const char *colonna) {
        return QStringLiteral("MIN(%1)").arg(d.exactSortKey(QStringLiteral("RTRIM(%1)").arg(QLatin1String(colonna))));
    };
    // The customer likewise without that blank: a work order imported as
    // "1001 " is customer 1001's stock, on its line of the article.
    const QString cliente = clienteComeCodice(d, QStringLiteral("KQ01_CLIENTE"));
    Frammento q(QStringLiteral("SELECT MIN(%4) AS CLIENTE, %1 AS ARTICOLO, %2 AS DISEGNO, %3 AS VARIANTE, "
                               "SUM(KQ02_MT_LORDI) AS METRI ")
                    .arg(scritto("KQ01_ARTICOLO"), scritto("KQ01_DISEGNO"), scritto("KQ01_COLORE"),
                         d.exactSortKey(QStringLiteral("RTRIM(KQ01_CLIENTE)")))
                + kPezzeDellaDispo + kJoinPL);
    q += condizioniGiacenza(ctx, *al, *al);
    q += QStringLiteral(" GROUP BY %4, %1, %2, %3 "
                        "ORDER BY %4, %1 NULLS FIRST, %2 NULLS FIRST, %3 NULLS FIRST ")
             .arg(chiave("KQ01_ARTICOLO"), chiave("KQ01_DISEGNO"), chiave("KQ01_COLORE"), cliente);
    return queryDa(q);
}

// ---- invoice detail, commercial statistics -------------------------------

QueryStampa Query_DETFA(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    // The invoice detail's rows are the invoice-detail layouts' own query;
    // the form hands it the numbers of its boxes, read as every print reads
    // them (invoice number, year and VAT section are whole numbers).
    auto intero = [&sel](int campo) { return QString::number(qint64(qBound(-1e15, numeroDi(sel, campo), 1e15))); };
    reports::billing::CriteriDETFA c;
    c.numero = intero(36);
    // A year no date has (0, or one beyond the calendar) finds nothing.
    const double anno = numeroDi(sel, 37);
    c.anno = anno >= 1 && anno <= 9998 ? intero(37) : QStringLiteral("0");
    c.sezioneIva = intero(107);
    c.raggruppamento = std::max(sel.opzione(QStringLiteral("optDettFattTR")), 0);
    c.formato = std::max(sel.opzione(QStringLiteral("optDettFattForm")), 0);
    const QueryComposta q = reports::billing::queryDETFA(c, ctx.dialect.engine());
    return queryDa(Frammento(q.sql, q.params));
}

QueryStampa Query_STCOM(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    QString err;
    const auto da = dataCampo(sel, 11, QStringLiteral("Da Data prod."), &err);
    const auto a = dataCampo(sel, 12, QStringLiteral("A Data prod."), &err);
    if (!da || !a)
        return queryConErrore(err);
    // The reduced form has no quality-norm split: one group for all rows.
    const bool perNorma = ctx.profilo == Profilo::Completo && sel.spuntata(QStringLiteral("chkConNorma"));
    // Piece times are seconds; the statistics show whole minutes. Every
    // piece joined counts, one stored without a global number too, as its
    // metres do: a piece always carries its work order's code, a work order
    // without pieces none.
    Frammento q(QStringLiteral("SELECT %1 AS STAMPA, KQ01_CLIENTE AS CLIENTE, KQ01_CODDES AS RAGSOC, "
                               "KQ01_COD_NUMERO_KQ02 AS DISPO, COUNT(KQ02_COD_NUMERO_KQ01) AS PEZZE, "
                               "SUM(KQ02_MT_LORDI) AS METRI, ROUND(SUM(KQ02_TEMPO_NET) / 60.0, 0) AS TEMPO, "
                               "ROUND(SUM(KQ02_TEMPO_LAV) / 60.0, 0) AS TEMPOL%2 ")
                    .arg(perNorma ? QStringLiteral("'N.' || TRIM(KQ01_NORMA)") : QStringLiteral("'OK'"),
                         perNorma ? QStringLiteral(", TRIM(KQ01_NORMA) AS Norma") : QString()));
    q += QStringLiteral(" FROM KQ01_SCHEDE") + kJoinPezzeDellaDispo;
    q += clientiDopo(ctx, QStringLiteral(" WHERE"));
    q += rangeDispo(sel);
    q += eTraDate(QStringLiteral("KQ02_DATA_LAV"), *da, *a);
    q += sel.filtri.FiltroDispo;
    q += QStringLiteral(" GROUP BY KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_CODDES, KQ01_TEMPO");
    // A norm an importer stored with the blank after it is that norm: as it
    // stands it was a norm of its own, closed with a total of its own and
    // its customers' lines a second time.
    if (perNorma)
        q += QStringLiteral(", TRIM(KQ01_NORMA)");
    // The layout totals each norm, then each customer under it: the rows of
    // one norm (as written, which it heads) come together, or by customer
    // alone a norm of two customers with another between them closed twice,
    // each time with part of its metres. The work orders without a norm
    // close the list.
    if (perNorma)
        q += QStringLiteral(" ORDER BY TRIM(KQ01_NORMA) NULLS LAST, %1, KQ01_CLIENTE")
                 .arg(ctx.dialect.exactSortKey(QStringLiteral("TRIM(KQ01_NORMA)")));
    else
        q += QStringLiteral(" ORDER BY KQ01_CLIENTE");
    return queryDa(q);
}

// ---- delivery notes ---------------------------------------------------------

QueryStampa Query_DDTDT(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    const Dialect &d = ctx.dialect;
    Frammento q(QStringLiteral("SELECT KQ02_PEZZE.*, KQ01_SCHEDE.*, TRIM(KQ02_BAGNO) AS bagno, "
                               "KQ04_NUMERO AS PL, KQ04_DATA AS DataPL, KQ04_N_BOLLA, KQ04_ANNO_B ")
                + kPezzeDellaDispo + kJoinPL);
    // A list on no delivery note (number "0", and year "0" once its note
    // was deleted) is no issued note's.
    q += Frammento(QStringLiteral(" WHERE %1 = ? AND %2 = ? AND %3 ")
                       .arg(testoComeNumero(d, QStringLiteral("KQ04_N_BOLLA")), testoComeNumero(d, QStringLiteral("KQ04_ANNO_B")),
                            listaSuBolla(d)),
                   {DbValue(numeroDi(sel, 41)), DbValue(numeroDi(sel, 40))});
    // The layout closes each article, design, colour and dye bath (trimmed)
    // with their sums: each text as written comes together, and a colour
    // ahead of its baths, or a colour whose baths lie between another's
    // closes twice with part of its metres. The trimmed bath keeps the
    // stored column's order without letter case.
    q += QStringLiteral(" ORDER BY KQ01_ARTICOLO NULLS FIRST, %1, KQ01_DISEGNO NULLS FIRST, %2, KQ01_COLORE NULLS FIRST, "
                        "%3, %4 NULLS FIRST, %5, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG")
             .arg(d.exactSortKey(QStringLiteral("KQ01_ARTICOLO")), d.exactSortKey(QStringLiteral("KQ01_DISEGNO")),
                  d.exactSortKey(QStringLiteral("KQ01_COLORE")),
                  d.exactSortKey(QStringLiteral("LOWER(TRIM(KQ02_BAGNO))")),
                  d.exactSortKey(QStringLiteral("TRIM(KQ02_BAGNO)")));
    return queryDa(q);
}

// The delivery-note date range on the date the "DDT" option names: the
// issue date (a missing one reads as 1 January 2000) or the delivery date,
// kept as the text dd/mm/yyyy and compared as yyyymmdd.
Frammento dateBolla(const SelezioneStampa &sel, QDate da, QDate a)
{
    if (sel.opzione(QStringLiteral("opdtddt")) == 1)
        return Frammento(QStringLiteral(" AND ((substr(KQ16_DATAC, 7, 4) || substr(KQ16_DATAC, 4, 2) || "
                                        "substr(KQ16_DATAC, 1, 2)) BETWEEN ? AND ?) "),
                         {DbValue(da.toString(QStringLiteral("yyyyMMdd"))),
                          DbValue(a.toString(QStringLiteral("yyyyMMdd")))});
    return eTraDate(QStringLiteral("KQ16_DATA"), da, a);
}

// DDTRI, DDTEL, DDTVT: one row per piece that left on a delivery note of
// the date range; NOTA names the note by number and year, as a period over
// two years holds two notes of one number.
QueryStampa Query_DDTEL(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    const QString codice = sel.codice();
    QString err;
    const auto da = dataCampo(sel, 46, QStringLiteral("Da Data"), &err);
    const auto a = dataCampo(sel, 47, QStringLiteral("A Data"), &err);
    if (!da || !a)
        return queryConErrore(err);

    // Article, design and colour: inside the value on the full form (or
    // equal with "uguale alla lettera"), equal on the reduced one; different
    // with "Inverti sel.art.", which wins.
    const Confronto modo = confrontoArticolo(sel, ctx.profilo);
    Frammento filtro;
    const struct {
        int campo;
        const char *colonna;
    } articolo[] = {{18, "KQ01_ARTICOLO"}, {17, "KQ01_DISEGNO"}, {20, "KQ01_COLORE"}};
    for (const auto &c : articolo)
        aggiungiConfronto(filtro, ctx.dialect, QString::fromLatin1(c.colonna), sel.campo(c.campo), modo);
    if (ctx.profilo == Profilo::Completo)
        aggiungiConfronto(filtro, ctx.dialect, QStringLiteral("KQ16_VETTORE1"), sel.campo(90), Confronto::Contiene);
    // DDTRI lists delivered and undelivered notes alike.
    const int stato = codice == QLatin1String("DDTRI") ? 2 : sel.opzione(QStringLiteral("OpCon"));
    if (stato == 0)
        filtro += QStringLiteral(" AND TRIM(COALESCE(KQ16_DATAC, '')) <> '' ");
    else if (stato == 1)
        filtro += QStringLiteral(" AND TRIM(COALESCE(KQ16_DATAC, '')) = '' ");

    Frammento q(
        QStringLiteral(
            "SELECT KQ16_NUMERO AS NUMERO, COALESCE(KQ16_NUMERO, '') || '/' || COALESCE(KQ16_ANNO, '') AS NOTA, "
            "KQ16_DATA AS DATA, KQ16_DATAC AS DATAC, KQ01_CODDES AS Cliente, "
            "KQ01_DESTINA AS DESTINATARIO, KQ16_CAUSALE AS CAUSALE, TRIM(KQ16_VETTORE1) AS VETTORE, "
            "COALESCE(KQ01_ARTICOLO, '') || ' - ' || COALESCE(KQ01_DISEGNO, '') || ' - ' || COALESCE(KQ01_COLORE, '') "
            "AS ARTICOLO, KQ16_COLLI AS COLLI, KQ02_MT_LORDI AS METRI, KQ01_COD_NUMERO_KQ02 AS DISPO, "
            "KQ02_COD_PROG AS PEZZA")
        + kPezzeDellaDispo + kJoinPL + joinBolla(ctx.dialect));
    q += comeWhere(dateBolla(sel, *da, *a));
    q += clientiDopo(ctx, QStringLiteral(" AND"));
    if (ctx.profilo == Profilo::Completo)
        q += sezioneIva(sel);
    q += filtro;
    // The layouts break on the joined article text with its letter case,
    // which the columns sort without: the text last keeps the rows of each
    // together, or "ART1" and "art1" of one note interleave and each closes
    // once per run of rows with part of its metres.
    // The same for the carrier it heads its notes with: a carrier written in
    // another case on a note numbered between two others of one text would
    // close that carrier and open it again.
    if (codice == QLatin1String("DDTVT"))
        q += QStringLiteral(" ORDER BY KQ16_VETTORE1 NULLS FIRST, %1, KQ16_NUMERO NULLS FIRST, KQ16_DATA NULLS FIRST, "
                            "KQ01_ARTICOLO NULLS FIRST, KQ01_DISEGNO NULLS FIRST, KQ01_COLORE NULLS FIRST, ARTICOLO")
                 .arg(ctx.dialect.exactSortKey(QStringLiteral("TRIM(KQ16_VETTORE1)")));
    else
        q += QStringLiteral(" ORDER BY KQ16_NUMERO NULLS FIRST, KQ16_DATA NULLS FIRST, KQ01_ARTICOLO NULLS FIRST, "
                            "KQ01_DISEGNO NULLS FIRST, KQ01_COLORE NULLS FIRST, ARTICOLO");
    return queryDa(q);
}

// Summary per supplier of the pieces that left on the delivery notes of the
// date range; its condition goes to the layout as cwhere1 for the sums the
// layout runs per supplier.
QueryStampa Query_RIEFO(ContestoQuery &ctx)
{
    SelezioneStampa &sel = ctx.sel;
    QString err;
    const auto da = dataCampo(sel, 46, QStringLiteral("Da Data"), &err);
    const auto a = dataCampo(sel, 47, QStringLiteral("A Data"), &err);
    if (!da || !a)
        return queryConErrore(err);
    // By delivery date the differences run the other way (declared less
    // found). The defect count is given by both, so the layout's field has
    // something to show whichever date is chosen; a class no piece counted
    // adds nothing rather than emptying the count.
    const bool consegna = sel.opzione(QStringLiteral("opdtddt")) == 1;
    // A supplier kept with the blank an importer leaves after it is the
    // same supplier, compared as a customer's code is: one row, whose sums
    // the layout reads under either spelling, shown without the blank.
    const QString fornitore = clienteComeCodice(ctx.dialect, QStringLiteral("KQ01_FORNITORE"));
    Frammento q(QStringLiteral(
                    "SELECT MIN(%3) AS FORNITORE, SUM(KQ02_MT_DICHIAR) AS MtDichiaratiLordi, "
                    "SUM(KQ02_MT_LORDI) AS MtRiscontratiLordi, %1 AS DifferenzaMtLordi, SUM(KQ02_BONCONC) AS "
                    "BonificoDichirato, "
                    "SUM(KQ02_BONIFICO) AS BonificoConcesso, %2 AS DifferenzaBonifico, "
                    "COALESCE(SUM(KQ02_NUMDIFP), 0) + COALESCE(SUM(KQ02_NUMDIFM), 0) + COALESCE(SUM(KQ02_NUMDIFG), 0) "
                    "+ COALESCE(SUM(KQ02_NUMDIFS), 0) AS Contadifetti")
                    .arg(consegna ? QStringLiteral("(SUM(KQ02_MT_DICHIAR) - SUM(KQ02_MT_LORDI))")
                                  : QStringLiteral("(SUM(KQ02_MT_LORDI) - SUM(KQ02_MT_DICHIAR))"),
                         consegna ? QStringLiteral("(SUM(KQ02_BONCONC) - SUM(KQ02_BONIFICO))")
                                  : QStringLiteral("(SUM(KQ02_BONIFICO) - SUM(KQ02_BONCONC))"),
                         ctx.dialect.exactSortKey(QStringLiteral("RTRIM(KQ01_FORNITORE)")))
                // Each piece under its own work order's supplier: of two
                // work orders kept under both spellings, joined to both, it
                // was summed for the twin's supplier too.
                + kPezzeDellaDispo + kJoinPL + joinBolla(ctx.dialect));
    Frammento dove = comeWhere(dateBolla(sel, *da, *a));
    dove += clientiDopo(ctx, QStringLiteral(" AND"));
    q += dove;
    q += QStringLiteral(" GROUP BY ") + fornitore;
    sel.consegne.cwhere1 = dove;
    return queryDa(q);
}

// ---- summary packing list ---------------------------------------------------

QueryStampa Query_PLRIE(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    Frammento q(QStringLiteral("SELECT KQ01_SCHEDE.*, CG16_ANAGGEN.*, KQ02_PEZZE.*, KQ04_PACKINGLIST.* FROM KQ01_SCHEDE "));
    q += joinClifor(ctx.dialect, ctx.imp.ditta) + joinAnagrafica();
    q += kJoinPezzeDellaDispo + kJoinPL;
    q += clientiDopo(ctx, QStringLiteral(" WHERE"));
    q += rangeDispo(sel);
    // Equalities on the trimmed values; none is empty here, so a missing
    // column value (read as empty) never matches.
    const struct {
        int campo;
        const char *colonna;
    } uguali[] = {{10, "KQ01_ARTICOLO"}, {38, "KQ01_DISEGNO"}, {39, "KQ01_COLORE"}, {28, "KQ04_NUMERO"}};
    for (const auto &c : uguali)
        aggiungiConfronto(q, ctx.dialect, QString::fromLatin1(c.colonna), sel.campo(c.campo), Confronto::Uguale);
    if (!testoCampo(sel, 29).isEmpty())
        q += Frammento(QStringLiteral(" AND COALESCE(KQ02_SCELTA, 0) = ? "), {DbValue(numeroDi(sel, 29))});
    aggiungiConfronto(q, ctx.dialect, QStringLiteral("KQ02_ALTEZZA_P"), sel.campo(30), Confronto::Uguale);
    q += sel.filtri.FiltroPezze;
    q += sel.filtri.FiltroDispo;
    // "PL numero:" is compared as typed, blanks in front included; blanks
    // after it are no part of it, as the database has always compared it.
    // A list whose number an importer stored with the one blank after it
    // ("1 ") is the list typed, as the other packing-list prints find it.
    if (!testoCampo(sel, 44).isEmpty())
        q += Frammento(QStringLiteral(" AND ")) + listaDelNumero(codiceDigitato(sel.campo(44)))
             + QStringLiteral(" ");
    // The layout heads each packing list: its pieces come together (those
    // on none first), or with no list number asked for a list was headed
    // again after every run of another list's pieces.
    q += QStringLiteral(" ORDER BY KQ04_NUMERO NULLS FIRST, KQ04_ANNO NULLS FIRST, KQ01_CLIENTE, "
                        "KQ01_ARTICOLO NULLS FIRST, KQ01_DISEGNO NULLS FIRST, "
                        "KQ01_COLORE NULLS FIRST, KQ01_COD_NUMERO_KQ02, "
                        "KQ02_SCELTA NULLS FIRST, KQ02_BAGNO NULLS FIRST ");
    return queryDa(q);
}

} // namespace
} // namespace magazzino

void aggiungiQueryMagazzino(TabellaQuery &t)
{
    t.aggiungi(QStringLiteral("GIARE"), magazzino::Query_GIARE);
    t.aggiungi(QStringLiteral("GIACL"), magazzino::Query_GIACL);
    t.aggiungi(QStringLiteral("GIAAR"), magazzino::Query_GIAAR);
    t.aggiungi(QStringLiteral("DETFA"), magazzino::Query_DETFA);
    t.aggiungi(QStringLiteral("STCOM"), magazzino::Query_STCOM);
    t.aggiungi(QStringLiteral("DDTDT"), magazzino::Query_DDTDT);
    t.aggiungi(QStringLiteral("PLRIE"), magazzino::Query_PLRIE);
    t.aggiungi(QStringLiteral("DDTRI"), magazzino::Query_DDTEL);
    t.aggiungi(QStringLiteral("DDTEL"), magazzino::Query_DDTEL);
    t.aggiungi(QStringLiteral("DDTVT"), magazzino::Query_DDTEL);
    t.aggiungi(QStringLiteral("RIEFO"), magazzino::Query_RIEFO);
}

} // namespace tz::stampe
