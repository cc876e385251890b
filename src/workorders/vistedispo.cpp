// The views the work-order form opens on one order: its grids (pieces per
// box, saves, delivery notes, origin pieces), its test sheet and the
// searches of orders and origin pieces.
#include "archiviodispo.h"

#include "core/globals.h"
#include "core/numeropezzacliente.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/sqlnumeri.h"

namespace tz {

using namespace Qt::StringLiterals;

VistaGriglia ArchivioDispo::griglia(GrigliaDispo g, const QString &numero)
{
    // The columns' names are the grid's captions: words a clerk reads,
    // quoted so that every engine keeps their case. The rows come in an
    // order of their own, the same on every engine.
    switch (g) {
    // `numero` is the order's key as its row stores it: of an order kept
    // under both spellings, two work orders, each grid lists the rows of
    // its own (its pieces, their notes, its saves), never the other's.
    case GrigliaDispo::PezzePerCassa:
        return {u"Pezze per cassa"_s,
                u"SELECT KQ02_CASSA AS \"CASSA\", COUNT(KQ02_NUM_PEZZA) AS \"PEZZE\" FROM KQ02_PEZZE WHERE "_s
                    + condizionePezzeDellaDispo() + u" GROUP BY KQ02_CASSA ORDER BY KQ02_CASSA NULLS FIRST"_s,
                parametriPezzeDellaDispo(numero)};
    case GrigliaDispo::Salvataggi:
        // Older saves were logged under the number trimmed: either spelling
        // is the order's while it has no twin.
        return {u"Elenco salvataggi"_s,
                u"SELECT KQ30_QUANDO AS \"Salvata il\", KQ30_CHI AS \"Salvata da\" FROM KQ30_LOGOPERAZIONI "
                "WHERE KQ30_COSA = 'DISPO' AND KQ30_PEZZA IN (?, ?) AND "_s
                    + condizioneSpellingDellaDispo(u"KQ30_PEZZA"_s) + u" ORDER BY KQ30_QUANDO DESC NULLS LAST"_s,
                codiceComeSalvato(numero) << parametriSpellingDellaDispo(numero)};
    case GrigliaDispo::Bolle: {
        // The order's pieces under both spellings of its number, as every
        // look-up of them: one stored with the blank an importer leaves left
        // its delivery note out, by the filter and by a join on the order's
        // row, which the order shown has anyway. Number and year kept as
        // text are read as numbers: a list whose head is kept as "057" was
        // shipped with note 57, listed once, and note 9 comes before 10.
        const Dialect d = Database::dialect(mainConnection());
        return {u"Bolle con cui è stata evasa la disposizione corrente"_s,
                u"SELECT DISTINCT %1 AS \"Bolla\", %2 AS \"Anno\" FROM KQ02_PEZZE "
                "LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
                "WHERE "_s.arg(testoComeNumero(d, u"KQ04_N_BOLLA"_s), testoComeNumero(d, u"KQ04_ANNO_B"_s))
                    + condizionePezzeDellaDispo() + u" ORDER BY 2 NULLS FIRST, 1 NULLS FIRST"_s,
                parametriPezzeDellaDispo(numero)};
    }
    case GrigliaDispo::PezzeOrigine:
        // Under both spellings of the number too: an importer may leave a
        // blank after it, and the stations take such an origin piece as the
        // order's.
        // Its delete leaves a piece a station is inspecting (its piece would
        // be saved with no origin), also one taken while the user answered.
        // Of an order kept under both spellings, two work orders, its own
        // only (`numero` its key as stored): the row deleted is the one
        // chosen among this order's.
        return {u"Pezze di Origine disposizione "_s + trimBlanks(numero),
                u"SELECT KQ21_NUMPEZCLI_KQ02 AS \"NumeroPezza\", KQ21_ORIGINE AS \"Origine\" FROM KQ21_PEZZEORIGINE "
                "WHERE KQ21_DISPNUM_KQ01 IN (?, ?) AND "_s
                    + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s),
                codiceComeSalvato(numero) << parametriSpellingDellaDispo(numero), true, eliminazionePezzaOrigine()};
    }
    return {};
}

QString ArchivioDispo::sqlSchedaLavorazione()
{
    // The test sheet under either spelling of the number, as the laboratory
    // reads and writes it (it keeps the number as typed, without the blank
    // an importer leaves on the work order, or with it): joined exactly, the
    // sheet printed, mailed and copied to the portal an empty grid. A sheet
    // under each spelling prints the one written first, as the reprint does.
    // An order kept under both spellings is two orders: the sheet is the one
    // the number names as spelled, with its own results, never both.
    return u"SELECT * FROM KQ01_SCHEDE LEFT JOIN KQ17_TABPROVE ON "_s
           + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ17_COD_NUM_KQ01"_s)
           + u" WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) AND "_s
           + condizioneSpellingDellaDispo(u"KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02"_s) + u" ORDER BY KQ17_COD_NUM_KQ01"_s;
}

Params ArchivioDispo::parametriSchedaLavorazione(const QString &numero)
{
    return codiceComeSalvato(numero) << parametriSpellingDellaDispo(numero);
}

RichiestaRicerca ArchivioDispo::ricercaDispo(bool evase, int visitaIniziata)
{
    // The pieces of each order under both spellings of its number (the
    // blank after it an importer leaves), as the load summary counts them;
    // compared as stored, so the index on the pieces' number serves. Of an
    // order kept under both spellings, two orders, each its own pieces: the
    // other's would show as its inspected metres and started inspection.
    const QString minimo = u"COALESCE(MIN(KQ02_COD_PROG), 0)"_s;
    RichiestaRicerca r;
    r.pCaption = u"Trova Disposizione"_s;
    r.pSelect = u"KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_DATA AS Data, KQ01_CLIENTE AS Cliente, KQ01_CODDES AS RagSoc, "
                "KQ01_SezioneIva AS SezIva, KQ01_ARTICOLO AS Articolo, KQ01_DISEGNO AS Disegno, "
                "KQ01_COLORE AS VARIANTE, SUM(KQ02_MT_LORDI) AS VISITATI, KQ01_MT_CARICO AS CARICO, "
                "MIN(KQ02_COD_PROG) AS PrPezza FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "_s
                + inCodiceComeSalvato(u"KQ02_COD_NUMERO_KQ01"_s, u"KQ01_COD_NUMERO_KQ02"_s) + u" AND "_s
                + soloLaGrafiaPropria(u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s);
    r.pWhere = (evase ? u"1=1"_s : u"(KQ01_STATO IS NULL OR (KQ01_STATO <> 'S' AND KQ01_STATO <> 'F'))"_s)
               + u" GROUP BY KQ01_COD_NUMERO_KQ02, KQ01_DATA, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, "
                 "KQ01_CODDES, KQ01_SezioneIva, KQ01_MT_CARICO"_s;
    if (visitaIniziata == 1)
        r.pWhere += u" HAVING "_s + minimo + u" > 0 AND "_s + minimo + u" < 8000"_s;
    else if (visitaIniziata == 2)
        r.pWhere += u" HAVING ("_s + minimo + u" = 0 OR "_s + minimo + u" >= 8000)"_s;
    r.pOrder = u"KQ01_COD_NUMERO_KQ02 DESC"_s;
    r.pCampoRitorno = u"Codice"_s;
    const auto c = [](const char16_t *colonna, const char16_t *caption, const char16_t *tipo) {
        return CampoRicerca{QString::fromUtf16(colonna), QString::fromUtf16(caption), QString::fromUtf16(tipo)};
    };
    r.campi = {c(u"KQ01_COD_NUMERO_KQ02", u"Codice", u"String"),
               c(u"KQ01_ARTICOLO", u"Articolo", u"String"),
               c(u"KQ01_DISEGNO", u"Disegno", u"String"),
               c(u"KQ01_COLORE", u"Variante", u"String"),
               c(u"KQ01_DATA", u"Data", u"Date"),
               c(u"KQ01_CLIENTE", u"Cliente", u"String"),
               c(u"KQ01_DISPOCLI", u"DispoCli", u"String"),
               c(u"KQ01_NORMA", u"Norma", u"String"),
               c(u"KQ01_BOLLAN", u"Bolla Cli", u"String"),
               c(u"KQ01_ORDINE", u"Ordine", u"String"),
               c(u"KQ01_DESTINA", u"Destinatario", u"String"),
               c(u"KQ01_FORNITORE", u"Fornitore", u"String")};
    return r;
}

namespace {

// Of a piece and an origin piece joined by either spelling of their work
// order (`uno` and `altro` the two rows' own codes): no work order but the
// one `altro` names keeps the spelling of `uno`. Held one way or the other,
// the two rows are of one order: of a number kept under both spellings (two
// orders) a piece goes only with the origin pieces of its own spelling,
// while a row under a spelling no order keeps goes with the other.
QString adPezzaDellOrigine(const QString &uno, const QString &altro)
{
    return senzaAltraGrafia(u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s, altro, uno);
}

} // namespace

RichiestaRicerca ArchivioDispo::ricercaPezzeOrigine(const QString &chiave, bool conPezze)
{
    // A typed criterion restricts the origin pieces before they are grouped;
    // the pieces inspected from one are matched by export number, which the
    // pieces carry trimmed while the origin row may keep the customer's
    // blanks (the pieces of its own work order only: the index serves that).
    // The order's number under both spellings, piece and origin row alike:
    // an importer may leave a blank after it, and a station takes such an
    // origin piece as the order's. But of an order kept under both
    // spellings, two work orders, only its own origin pieces: the unlock
    // frees no other order's.
    const QString sue = u"KQ21_DISPNUM_KQ01 IN (?, ?) AND "_s + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s);
    RichiestaRicerca r;
    r.pCaption = u"Trova Pezza di origine"_s;
    if (conPezze) {
        r.pSelect =
            u"KQ21_NUMPEZCLI_KQ02 AS NumeroPezza, KQ21_ZERIRAD AS Zerirad, MIN(KQ02_OPERATORE_KQ06) AS operatore, "
            "COUNT(KQ02_NUM_PEZZA) AS Pezze, SUM(KQ02_MT_LORDI) AS Metri, KQ21_DATAI AS DataInizio, "
            "KQ21_DISPNUM_KQ01 AS Disposizione, KQ21_CODCLI AS Cliente FROM KQ21_PEZZEORIGINE "
            "LEFT JOIN KQ02_PEZZE ON "_s
            + inCodiceComeSalvato(u"KQ02_COD_NUMERO_KQ01"_s, u"KQ21_DISPNUM_KQ01"_s) + u" AND ("_s
            + adPezzaDellOrigine(u"KQ21_DISPNUM_KQ01"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u" OR "_s
            + adPezzaDellOrigine(u"KQ02_COD_NUMERO_KQ01"_s, u"KQ21_DISPNUM_KQ01"_s) + u") AND "_s
            + stessoNumeroPezza(u"KQ02_NUMEXP"_s, u"KQ21_NUMPEZCLI_KQ02"_s);
        r.pWhere = sue + u" GROUP BY KQ21_NUMPEZCLI_KQ02, KQ21_ZERIRAD, KQ21_DATAI, KQ21_DISPNUM_KQ01, KQ21_CODCLI"_s;
    } else {
        r.pSelect = u"KQ21_NUMPEZCLI_KQ02 AS NumeroPezza, KQ21_ZERIRAD AS Zerirad, KQ21_DATAI AS DataInizio, "
                    "KQ21_DISPNUM_KQ01 AS Disposizione, KQ21_CODCLI AS Cliente, KQ21_ORIGINE AS Origine "
                    "FROM KQ21_PEZZEORIGINE"_s;
        r.pWhere = sue;
    }
    r.pParametri = codiceComeSalvato(chiave) << parametriSpellingDellaDispo(chiave);
    r.pOrder = u"KQ21_ZERIRAD NULLS FIRST, KQ21_NUMPEZCLI_KQ02 NULLS FIRST"_s;
    r.pCampoRitorno = u"NumeroPezza"_s;
    r.campi = {{u"KQ21_NUMPEZCLI_KQ02"_s, u"NumeroPezza"_s, u"String"_s},
               {u"KQ21_DISPNUM_KQ01"_s, u"Disposizione"_s, u"String"_s},
               {u"KQ21_CODCLI"_s, u"CodiceCliente"_s, u"String"_s}};
    return r;
}

} // namespace tz
