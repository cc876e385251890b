// The defect prints of both work-order print forms: defect sheets, piece
// lists, maps, cards and pieces per box, the defect summaries, the defect
// rate per article and the dye baths per article. Every typed value is bound.
#include "query_difetti.h"

#include "clienti.h"
#include "frammenti.h"
#include "reports/defects/riep1_difetti.h"

#include "platform/db/codicesalvato.h"
#include "platform/db/sqlnumeri.h"

using namespace Qt::Literals::StringLiterals;

namespace tz::stampe {

// Named, so that the helpers keep to this file in a unity build.
namespace difetti {

namespace {

bool completo(const ContestoQuery &ctx)
{
    return ctx.profilo == Profilo::Completo;
}

// Customer range, when "Da Cliente" holds something.
Frammento condBagno(const SelezioneStampa &sel)
{
    return seUguale(sel, 25, u"KQ02_BAGNO"_s);
}

// The grade is a number: the typed grade by its leading digits.
Frammento condScelta(const SelezioneStampa &sel)
{
    return seUguale(sel, 26, u"KQ02_SCELTA"_s, true);
}

// The season: a field of the full form only.
Frammento condStagione(const ContestoQuery &ctx)
{
    if (!completo(ctx))
        return {};
    return seUguale(ctx.sel, 91, u"KQ01_STAGIONE"_s);
}

bool daPL(const SelezioneStampa &sel)
{
    return numeroDi(sel, 23) > 0;
}

bool giacenza(const SelezioneStampa &sel)
{
    return sel.spuntata(u"chkGiac"_s);
}

// The packing-list numbers (a text column) between the numbers typed, as
// text; on the full form within the year of "anno PL". The reduced form's
// piece selection compares them as numbers.
Frammento condPL(const ContestoQuery &ctx, bool comeNumeri = false)
{
    Frammento f = comeNumeri
                      ? Frammento(u" AND ((%1 BETWEEN ? AND ?)"_s.arg(testoComeNumero(ctx.dialect, u"KQ04_NUMERO"_s)),
                                  {numeroCampo(ctx.sel, 23), numeroCampo(ctx.sel, 24)})
                      : Frammento(u" AND ("_s) + listeTra(numeroListaCampo(ctx.sel, 23), numeroListaCampo(ctx.sel, 24));
    if (completo(ctx))
        f += Frammento(u" AND KQ04_ANNO = ?"_s, {testoCampo(ctx.sel, 97)});
    f += u") "_s;
    return f;
}

Frammento condGiacenza(const SelezioneStampa &sel)
{
    if (!giacenza(sel))
        return {};
    return Frammento(u" AND (COALESCE(KQ02_NUM_PACKL_KQ04, 0) = 0) "_s);
}

Frammento filtriPezzeDispo(const SelezioneStampa &sel)
{
    return sel.filtri.FiltroPezze + sel.filtri.FiltroDispo;
}

// Conditions 1 to 6 of the summaries: customer, dye bath, grade, season,
// packing-list range (not with "Solo pezze in giacenza"), stock only.
Frammento condizioniRiepilogo(const ContestoQuery &ctx)
{
    Frammento f = seClienti(ctx.sel, ctx.dialect) + condBagno(ctx.sel) + condScelta(ctx.sel) + condStagione(ctx);
    if (daPL(ctx.sel) && !giacenza(ctx.sel))
        f += condPL(ctx);
    f += condGiacenza(ctx.sel);
    return f;
}

// The selection of the summaries: the work-order range, the work date
// (none for DIFE3), conditions 1 to 6 and the shared fragments.
Frammento selezioneRiepilogo(const ContestoQuery &ctx, const Frammento &date = {})
{
    return intervalloDispo(ctx.sel) + date + condizioniRiepilogo(ctx) + filtriPezzeDispo(ctx.sel);
}

// The piece's work date between "Da Data" and "A Data".
std::optional<Frammento> intervalloLavorazione(const ContestoQuery &ctx, QString *errore)
{
    const auto da = dataCampo(ctx.sel, 4, u"Da Data"_s, errore);
    if (!da)
        return std::nullopt;
    const auto a = dataCampo(ctx.sel, 5, u"A Data"_s, errore);
    if (!a)
        return std::nullopt;
    return eTraDate(u"KQ02_DATA_LAV"_s, *da, *a);
}

// The joins between the work order, its pieces, their defects, the defect
// table and the norm take the code in both spellings (with or without the
// one blank an importer leaves after it), each table's index serving the
// look-up from whichever the planner reads first: a piece stored "0000008 " under the work order
// 0000008, a defect under either, a defect code "d01 " or a norm "n8 " are
// found all the same. A defect code kept under both spellings within its
// group, or a norm kept so, is two entries: the defect's or the work
// order's own spelling names its entry, or every row came twice, once
// with the other entry's description or norm, and every count doubled.
const QString kJoinDifettoDesc =
    u" LEFT JOIN KQ08_TABDIFETTI ON (("_s + inCodiceComeSalvato(u"KQ08_CODDIF"_s, u"KQ03_DIFETTO_KQ08"_s)
    + u") AND (KQ08_GRPDIF = KQ03_GRPDIF) AND "_s
    + soloLaGrafiaPropria(u"KQ08_TABDIFETTI"_s, u"KQ08_CODDIF"_s, u"KQ03_DIFETTO_KQ08"_s, u"KQ08_GRPDIF"_s) + u") "_s;
const QString kJoinNorma = u" LEFT JOIN KQ11_NORME ON "_s + inCodiceComeSalvato(u"KQ11_CODICE_KQ12"_s, u"KQ01_NORMA"_s)
                           + u" AND "_s + soloLaGrafiaPropria(u"KQ11_NORME"_s, u"KQ11_CODICE_KQ12"_s, u"KQ01_NORMA"_s)
                           + u' ';
// Of two work orders kept under both spellings ("2400001" and "2400001 "),
// each takes only the pieces its own code names, and each piece only the
// defects of its own spelling where the twin has a piece of the same
// progressive: else each piece printed under both work orders.
const QString kPezzeDelleSchede = reports::daSchedePezzeEDifetti();
const QString kSchedeDellePezze = u" FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                                  + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u' ';

// The summaries by article (design, colour) group the codes trimmed, and a
// trimmed column no longer compares case-blind on either engine: they group
// by the trimmed code in small letters instead, so that "RDIP" and "rdip "
// are one article as everywhere else, and show one spelling of it.
QString trimmata(const QString &colonna)
{
    return u"LTRIM(RTRIM("_s + colonna + u"))"_s;
}

QString chiaveGruppo(const QString &colonna)
{
    return u"LOWER("_s + trimmata(colonna) + u")"_s;
}

// The spelling a group shows: the first as stored, byte by byte, of the
// rows of its partition (the keys up to its own), the same on either
// engine and on every row of the block, whose header breaks on it.
QString scritturaGruppo(const Dialect &d, const QStringList &colonne)
{
    QStringList partizione;
    for (const QString &c : colonne)
        partizione << chiaveGruppo(c);
    return u"MIN(MIN("_s + d.exactSortKey(trimmata(colonne.last())) + u")) OVER (PARTITION BY "_s
           + partizione.join(u", "_s) + u")"_s;
}

// The work order's defect list, with the pieces narrowed by the shared filters.
QueryStampa Query_DIFE0(ContestoQuery &ctx)
{
    const Frammento filtri = filtriPezzeDispo(ctx.sel);
    QueryStampa q;
    // Of a work order kept under both spellings, only the defects of the one
    // named: the field as a row stores it, the importer's blank kept (the
    // field trimmed would print the twin without it).
    const QString dispo = codiceDellaChiave(ctx.sel.campo(2));
    q.query =
        Frammento(reports::sqlDifettiDispo(
                      u" AND "_s + condizioneSpellingDellaDispo(u"KQ03_DIFETTI.KQ03_COD_NUMERO_KQ02"_s) + filtri.sql),
                  reports::parametriDifettiDispo(dispo) + parametriSpellingDellaDispo(dispo) + filtri.params);
    return q;
}

// The rows of the defect sheets (DIFE1, DIFEC, DIFT1, DIFER): one per defect
// of each selected piece, one with empty defect columns for a piece without.
QueryStampa Query_DIFE1(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    const bool conPL = daPL(sel) && !giacenza(sel);
    QueryStampa q;
    q.query = Frammento(u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.*, "_s);
    if (conPL)
        q.query += u" KQ04_PACKINGLIST.*,"_s;
    q.query += u" KQ03_DIFETTI.*, KQ08_TABDIFETTI.*, KQ11_NORME.* "_s;
    q.query += sel.filtri.ColonnaDescDifetto;
    q.query += kPezzeDelleSchede + u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "_s
               + kJoinDifettoDesc + kJoinNorma;
    q.query += u" WHERE "_s;
    q.query += intervalloDispo(sel);
    q.query += seClienti(ctx.sel, ctx.dialect) + condBagno(sel) + condScelta(sel);
    // Weaving mill and loom: with the summaries' page in front, its own two
    // fields (full form only).
    const bool paginaRiepiloghi = completo(ctx) && sel.scheda == 2;
    q.query += seUguale(sel, paginaRiepiloghi ? 105 : 79, u"KQ02_TESSITURA"_s);
    q.query += seUguale(sel, paginaRiepiloghi ? 104 : 80, u"KQ02_TELAIO"_s);
    q.query += condStagione(ctx);
    if (conPL)
        q.query += condPL(ctx);
    q.query += condGiacenza(sel);
    q.query += filtriPezzeDispo(sel);
    // A piece's rows together, also of two pieces of one progressive under
    // the two spellings of its work order's number (the sheet heads a piece
    // where its own code changes: by the metre alone their defects would
    // interleave, each piece headed twice and its allowance split). Within
    // a piece, a defect without start metre comes first, and defects at the
    // same metre in the order they were entered, on every engine: the rows
    // hand out the piece's allowance in this order.
    q.query += u" ORDER BY KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG, "_s
               + ctx.dialect.exactSortKey(u"KQ02_COD_NUMERO_KQ01"_s) + u", KQ03_DA_METRI NULLS FIRST, KQ03_ID "_s;
    return q;
}

// One row per selected piece (DIFE2, DIFEM, CARTO, PZCAS, DIFMR, DRUX1,
// DIFMP, DIFMC), ordered by the code.
QueryStampa Query_DIFE2(ContestoQuery &ctx)
{
    SelezioneStampa &sel = ctx.sel;
    QueryStampa q;
    q.query = Frammento(u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.*, KQ11_NORME.* "_s);
    if (daPL(sel))
        q.query += u" ,KQ04_PACKINGLIST.* "_s;
    q.query +=
        kSchedeDellePezze + u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "_s + kJoinNorma;
    Frammento cond = intervalloDispo(sel);
    cond += seClienti(ctx.sel, ctx.dialect);
    cond += daArticolo(sel);
    // Article, design and colour are in FiltroDispo, by the same rule.
    cond += condBagno(sel) + condScelta(sel) + condStagione(ctx);
    cond += seUguale(sel, 45, u"KQ01_ORDINE"_s);
    // Here the packing-list range stands whatever "Solo pezze in giacenza" says.
    if (daPL(sel))
        cond += condPL(ctx, !completo(ctx));
    cond += condGiacenza(sel);
    cond += filtriPezzeDispo(sel);
    q.query += u" WHERE "_s;
    q.query += cond;

    const QString codice = sel.codice();
    if (codice == u"CARTO"_s) {
        // The card opens a page at each change of the lot as stored, which
        // the column sorts without letter case: the lot as stored right
        // after it keeps the pieces of "B7" and "b7" each on one card, where
        // they alternated by progressive, a card for each run of them.
        q.query += u" ORDER BY KQ02_BAGNO NULLS FIRST, "_s + ctx.dialect.exactSortKey(u"KQ02_BAGNO"_s)
                   + u", KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG, "_s + ctx.dialect.exactSortKey(u"KQ02_COD_NUMERO_KQ01"_s)
                   + u' ';
        // The card report's totals per dye bath repeat the selection.
        if (!completo(ctx))
            sel.consegne.lblwhere = cond;
    } else if (codice == u"PZCAS"_s) {
        // The layout opens a box at each change of the box as stored, which
        // the column sorts without letter case: the box as stored right
        // after it keeps the pieces of "C9" and "c9" each together.
        q.query += u" ORDER BY KQ02_CASSA NULLS FIRST, "_s + ctx.dialect.exactSortKey(u"KQ02_CASSA"_s)
                   + u", KQ02_NUM_PEZZA NULLS FIRST "_s;
    } else if (codice == u"DRUX1"_s) {
        // The layout opens a block at each change of the article and of the
        // colour as stored, and empties its grade totals there: each as
        // stored right after it keeps "RDX" and "rdx" each in one block with
        // all its grades, where they alternated grade by grade.
        q.query += u" ORDER BY KQ01_ARTICOLO NULLS FIRST, "_s + ctx.dialect.exactSortKey(u"KQ01_ARTICOLO"_s)
                   + u", KQ01_COLORE NULLS FIRST, "_s + ctx.dialect.exactSortKey(u"KQ01_COLORE"_s)
                   + u", KQ02_SCELTA NULLS FIRST, KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG "_s;
    } else {
        // Two pieces of one progressive, under the two spellings of their
        // work order's number, in one order on every engine.
        q.query += u" ORDER BY KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG, "_s
                   + ctx.dialect.exactSortKey(u"KQ02_COD_NUMERO_KQ01"_s) + u' ';
    }
    return q;
}

// Each defect once, with its own piece and its piece's own work order: of
// a number kept under both spellings, the twin's piece of the same
// progressive and the twin work order are not its own.
// The summaries select by the pieces' work orders and lists: each defect's
// work order is its piece's.
const QString kTabelleRiepilogo = reports::daDifettiPezzeESchede(u"KQ02_COD_NUMERO_KQ01"_s)
                                  + u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "_s;

const QString kDifettoAttivo = u" WHERE (KQ03_STATO IS NULL OR KQ03_STATO = 'A') AND "_s;

// A defect code is one whatever its letter case and the blank an importer
// leaves after it, as the code table finds it: grouped bare, "D01", "d01"
// and "D01 " made a line each with part of the findings, and the prevailing
// defect came out below a rarer one. Each line shows the first spelling in
// byte order, the same on either engine.
const QString kChiaveDifetto = chiaveGruppo(u"KQ03_DIFETTO_KQ08"_s);

QString conteggi(const Dialect &d)
{
    return u"MIN("_s + d.exactSortKey(trimmata(u"KQ03_DIFETTO_KQ08"_s))
           + u") AS DIFETTO, KQ08_DESC_DIF AS DESCRIZIONE, COUNT(KQ03_ID) AS NUMERO, "
             "SUM(KQ03_BONIFICO) AS BONIFICO, KQ03_STATO "_s;
}

// Defects by type.
QueryStampa Query_DIFE3(ContestoQuery &ctx)
{
    QueryStampa q;
    q.query = Frammento(u" SELECT "_s + conteggi(ctx.dialect) + kTabelleRiepilogo + kDifettoAttivo);
    q.query += selezioneRiepilogo(ctx);
    q.query += u" GROUP BY "_s + kChiaveDifetto + u", KQ08_DESC_DIF, KQ03_STATO "_s;
    return q;
}

// Defects by type within each article; the layout repeats FiltroPezze and
// FiltroDispo in its own metre totals. The defects without a code lead
// their article, on either engine.
QueryStampa Query_DIFE4(ContestoQuery &ctx)
{
    QueryStampa q;
    const auto date = intervalloLavorazione(ctx, &q.errore);
    if (!date)
        return q;
    q.query = Frammento(u" SELECT "_s + scritturaGruppo(ctx.dialect, {u"KQ01_ARTICOLO"_s}) + u" AS ARTICOLO, "_s
                        + conteggi(ctx.dialect) + kTabelleRiepilogo + kDifettoAttivo);
    q.query += selezioneRiepilogo(ctx, *date);
    ctx.sel.consegne.lblq1 = ctx.sel.filtri.FiltroPezze;
    ctx.sel.consegne.lblq2 = ctx.sel.filtri.FiltroDispo;
    // The layout's metres per article count the pieces of this same
    // selection (season and packing-list year included).
    ctx.sel.consegne.lblqr = selezioneRiepilogo(ctx, *date);
    const QString articolo = chiaveGruppo(u"KQ01_ARTICOLO"_s);
    q.query += u" GROUP BY "_s + articolo + u", "_s + kChiaveDifetto + u", KQ08_DESC_DIF, KQ03_STATO ORDER BY "_s
               + articolo + u" NULLS FIRST, "_s + kChiaveDifetto + u" NULLS FIRST"_s;
    return q;
}

// Prevailing defects per article (RDIPA), work order (RDIPD) or article,
// design and colour (RDIPV): from the work orders, so that pieces without
// defects still give their group.
// Among rows of one count the defects without a code come first, on
// either engine.
QueryStampa Query_RDIP(ContestoQuery &ctx)
{
    QueryStampa q;
    const auto date = intervalloLavorazione(ctx, &q.errore);
    if (!date)
        return q;
    const QString codice = ctx.sel.codice();
    QString select;
    QString coda;
    const QString articolo = chiaveGruppo(u"KQ01_ARTICOLO"_s);
    if (codice == u"RDIPD"_s) {
        select = u" SELECT KQ01_COD_NUMERO_KQ02, MIN(KQ01_DATA) AS KQ01_DATA, MIN(KQ01_MT_CARICO) AS KQ01_MT_CARICO, "
                 "MIN(KQ01_NORMA) AS KQ01_NORMA, LTRIM(RTRIM(KQ01_ARTICOLO)) AS ARTICOLO, "
                 "LTRIM(RTRIM(KQ01_DISEGNO)) AS DISEGNO, LTRIM(RTRIM(KQ01_COLORE)) AS COLORE, "_s +
                 conteggi(ctx.dialect);
        coda = u" GROUP BY KQ01_COD_NUMERO_KQ02, LTRIM(RTRIM(KQ01_ARTICOLO)), LTRIM(RTRIM(KQ01_DISEGNO)), "
               "LTRIM(RTRIM(KQ01_COLORE)), "_s
               + kChiaveDifetto
               + u", KQ08_DESC_DIF, KQ03_STATO "
                 "ORDER BY LTRIM(RTRIM(KQ01_ARTICOLO)) NULLS FIRST, KQ01_COD_NUMERO_KQ02, COUNT(KQ03_ID) DESC, "_s
               + kChiaveDifetto + u" NULLS FIRST"_s;
    } else if (codice == u"RDIPV"_s) {
        const QString disegno = chiaveGruppo(u"KQ01_DISEGNO"_s);
        const QString colore = chiaveGruppo(u"KQ01_COLORE"_s);
        select = u" SELECT "_s + scritturaGruppo(ctx.dialect, {u"KQ01_ARTICOLO"_s}) + u" AS ARTICOLO, "_s
                 + scritturaGruppo(ctx.dialect, {u"KQ01_ARTICOLO"_s, u"KQ01_DISEGNO"_s}) + u" AS DISEGNO, "_s
                 + scritturaGruppo(ctx.dialect, {u"KQ01_ARTICOLO"_s, u"KQ01_DISEGNO"_s, u"KQ01_COLORE"_s})
                 + u" AS COLORE, "_s + conteggi(ctx.dialect);
        coda = u" GROUP BY "_s + articolo + u", "_s + disegno + u", "_s + colore + u", "_s + kChiaveDifetto
               + u", KQ08_DESC_DIF, KQ03_STATO ORDER BY "_s + articolo + u" NULLS FIRST, "_s + disegno
               + u" NULLS FIRST, "_s + colore + u" NULLS FIRST, COUNT(KQ03_ID) DESC, "_s + kChiaveDifetto
               + u" NULLS FIRST"_s;
    } else {
        select = u" SELECT "_s + scritturaGruppo(ctx.dialect, {u"KQ01_ARTICOLO"_s}) + u" AS ARTICOLO, "_s
                 + conteggi(ctx.dialect);
        coda = u" GROUP BY "_s + articolo + u", "_s + kChiaveDifetto + u", KQ08_DESC_DIF, KQ03_STATO ORDER BY "_s
               + articolo + u" NULLS FIRST, COUNT(KQ03_ID) DESC, "_s + kChiaveDifetto + u" NULLS FIRST"_s;
    }
    const QString tabelle = kPezzeDelleSchede
                            + u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "_s
                            + kJoinDifettoDesc + kJoinNorma;

    const Frammento condizioni = Frammento(kDifettoAttivo) + selezioneRiepilogo(ctx, *date);
    // The layouts of RDIPA and RDIPV add their own conditions to it.
    ctx.sel.consegne.lblq1 = condizioni;

    q.query = Frammento(select + tabelle) + condizioni + coda;
    return q;
}

// Customers and articles of the selected pieces; the layout computes the
// defect rates itself on the same conditions.
QueryStampa Query_DIFE5(ContestoQuery &ctx)
{
    QueryStampa q;
    const auto date = intervalloLavorazione(ctx, &q.errore);
    if (!date)
        return q;
    const Frammento condizioni = Frammento(u" "_s) + selezioneRiepilogo(ctx, *date);
    ctx.sel.consegne.lblqr = condizioni;
    // One row per block: its spelling needs no partition. A customer kept
    // with the importer's blank after its code is the same customer, one
    // block whose bands the layout reads under either spelling.
    const QString articolo = chiaveGruppo(u"KQ01_ARTICOLO"_s);
    const QString cliente = clienteComeCodice(ctx.dialect, u"KQ01_CLIENTE"_s);
    q.query = Frammento(u" SELECT MIN("_s + ctx.dialect.exactSortKey(trimmata(u"KQ01_ARTICOLO"_s)) + u") AS ARTICOLO, MIN("_s
                        + ctx.dialect.exactSortKey(u"RTRIM(KQ01_CLIENTE)"_s) + u") AS Cliente "_s + kSchedeDellePezze
                        + u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 WHERE "_s);
    q.query += condizioni;
    q.query += u" GROUP BY "_s + articolo + u", "_s + cliente + u" ORDER BY "_s + cliente + u", "_s + articolo
               + u" NULLS FIRST"_s;
    return q;
}

// The dye baths of the pieces per article, design and colour, in the
// production period of the "Consegna" frame.
QueryStampa Query_BAGNI(ContestoQuery &ctx)
{
    const SelezioneStampa &sel = ctx.sel;
    QueryStampa q;
    const auto da = dataCampo(sel, 68, u"Da Data"_s, &q.errore);
    if (!da)
        return q;
    const auto a = dataCampo(sel, 67, u"A Data"_s, &q.errore);
    if (!a)
        return q;
    // An article, design, colour or lot is one whatever its letter case, as
    // the columns compare them (the trimming alone would lose that): "B1"
    // and "b1" are listed once, under one heading of "RASO" and "raso".
    // Each is printed as the first of its ways of writing in byte order, the
    // same on both engines; a heading takes it over all the rows under it,
    // so that the layout's group does not open again at a lot whose own
    // rows write the article the other way.
    const Dialect &d = ctx.dialect;
    const auto pulito = [](const char *colonna) { return u"RTRIM(LTRIM(%1))"_s.arg(QString::fromLatin1(colonna)); };
    const auto chiave = [&](const char *colonna) { return u"LOWER("_s + pulito(colonna) + u')'; };
    const auto primo = [&](const char *colonna) { return u"MIN("_s + d.exactSortKey(pulito(colonna)) + u')'; };
    const QString art = chiave("KQ01_ARTICOLO"), dis = chiave("KQ01_DISEGNO"), col = chiave("KQ01_COLORE");
    q.query = Frammento(u"SELECT MIN(%1) OVER (PARTITION BY %2) AS KQ01_ARTICOLO, "
                        "MIN(%3) OVER (PARTITION BY %2, %4) AS KQ01_DISEGNO, "
                        "MIN(%5) OVER (PARTITION BY %2, %4, %6) AS KQ01_COLORE, %7 AS BAGNO "
                        "FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON %8 WHERE "_s.arg(
                            primo("KQ01_ARTICOLO"), art, primo("KQ01_DISEGNO"), dis, primo("KQ01_COLORE"), col,
                            primo("KQ02_BAGNO"),
                            // Of two work orders kept under both spellings, each
                            // takes the baths of its own pieces only.
                            stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)));
    // The customer range always applies: both fields empty select customer 0.
    q.query += rangeClienti(sel, ctx.dialect);
    q.query += rangeDispo(sel);
    q.query += eTraDate(u"KQ02_DATA_LAV"_s, *da, *a);
    q.query += daArticolo(sel);
    // The bath typed is the work order's; the rows list the pieces' baths.
    q.query += seUguale(sel, 25, u"KQ01_BAGNO"_s);
    q.query += seUguale(sel, 45, u"KQ01_ORDINE"_s);
    q.query += condStagione(ctx);
    q.query += sel.filtri.FiltroDispo;
    q.query += sel.filtri.FiltroDate;
    const QString bagno = chiave("KQ02_BAGNO");
    q.query += u" GROUP BY %1, %2, %3, %4 ORDER BY %1 NULLS FIRST, %2 NULLS FIRST, %3 NULLS FIRST, %4 NULLS FIRST "_s
                   .arg(art, dis, col, bagno);
    return q;
}

} // namespace
} // namespace difetti

QueryStampa Query_DIFE1(ContestoQuery &ctx)
{
    return difetti::Query_DIFE1(ctx);
}

void aggiungiQueryDifetti(TabellaQuery &t)
{
    using namespace difetti;
    t.aggiungi(u"DIFE0"_s, Query_DIFE0);
    for (const char *c : {"DIFE1", "DIFEC", "DIFT1", "DIFER"})
        t.aggiungi(QString::fromLatin1(c), difetti::Query_DIFE1);
    for (const char *c : {"DIFE2", "DIFEM", "CARTO", "PZCAS", "DIFMR", "DRUX1", "DIFMP", "DIFMC"})
        t.aggiungi(QString::fromLatin1(c), Query_DIFE2);
    t.aggiungi(u"DIFE3"_s, Query_DIFE3);
    t.aggiungi(u"DIFE4"_s, Query_DIFE4);
    for (const char *c : {"RDIPA", "RDIPD", "RDIPV"})
        t.aggiungi(QString::fromLatin1(c), Query_RDIP);
    t.aggiungi(u"DIFE5"_s, Query_DIFE5);
    t.aggiungi(u"BAGNI"_s, Query_BAGNI);
    // The boxes' list is built from the same article, design and colour rule.
    t.aggiungi(u"SCATO"_s, FiltroScatole);
}

} // namespace tz::stampe
