#include "datipl.h"

#include "platform/db/codicesalvato.h"
#include "platform/db/sqlnumeri.h"

namespace tz::reports::packinglist {

namespace {

// The dye lot by its trimmed code, letter case aside, as the lists group it,
// then as stored, then the grade: " B2" would otherwise come between "" and
// "B1", and "b1" after "B2", and split the lot into two footers.
const QString kLottoEScelta =
    QStringLiteral("LOWER(TRIM(KQ02_BAGNO)) NULLS FIRST, KQ02_BAGNO NULLS FIRST, KQ02_SCELTA NULLS FIRST, ");
// For the lists that group a dye lot only by its trimmed code, letter case
// aside: its grades in ascending order whatever spelling each piece carries
// ("B1" and the "B1 " an importer left; none and an empty one), not one
// spelling's grades after the other's. Only a layout's own order: the lists
// grouping on the code as stored need each spelling's rows together.
const QString kLottoPerScelta = QStringLiteral(
    "COALESCE(LOWER(TRIM(KQ02_BAGNO)), '') NULLS FIRST, KQ02_SCELTA NULLS FIRST, KQ02_BAGNO NULLS FIRST, ");

QString datiPlOrdineStandard(const ParametriPL &p, int tipoLayout)
{
    // A piece whose work order is gone has empty work-order columns: such
    // pieces come first, as SQLite orders them, on both engines, and the
    // piece's own work order ends the ties between them (its work order and
    // progressive name one piece).
    const QString coda = QStringLiteral("KQ02_COD_PROG NULLS FIRST, KQ02_COD_NUMERO_KQ01 NULLS FIRST");
    // The commercial list, the list by order and the stability lists.
    const bool lottoPerScelta = tipoLayout == 14 || tipoLayout == 24 || tipoLayout == 26;
    const QString standard = QStringLiteral("KQ01_COD_NUMERO_KQ02 NULLS FIRST, ")
                             + (lottoPerScelta ? kLottoPerScelta : kLottoEScelta) + coda;
    // The layout's own order; otherwise the first print type of the list
    // that is selected on either side.
    auto tipo = [&](int t) { return tipoLayout >= 0 ? tipoLayout == t : p.tipoSelezionato(t); };
    // By note as the database compares it, without letter case or the
    // blanks after it: a piece noted "nota " would otherwise sort after the
    // other work orders' "nota" pieces and open its work order again. A
    // piece without a note (Null) prints as one with an empty note and
    // sorts with it, or the empty-noted pieces of one work order would come
    // after every other work order's unnoted pieces.
    if (tipo(15))
        return QStringLiteral("LOWER(RTRIM(COALESCE(KQ02_COMMENTO, ''))), ") + standard;
    // By customer order as the list by order groups it (ordine): without
    // its blanks, letter case aside, none as empty. "ord1 " imported on one
    // work order would otherwise sort after "ORD2" and open its order again.
    if (tipo(24))
        return QStringLiteral("KQ01_RD2 NULLS FIRST, COALESCE(UPPER(TRIM(KQ01_ORDINE)), ''), KQ01_ARTICOLO NULLS FIRST, "
                              "KQ01_DISEGNO NULLS FIRST, KQ01_COLORE NULLS FIRST, ") + standard;
    if (tipo(25))
        return QStringLiteral("KQ01_COD_NUMERO_KQ02 NULLS FIRST, KQ02_NUMPEZCLI NULLS FIRST, ") + kLottoEScelta + coda;
    // By article and colour as codes compare, without letter case or the
    // blanks after them: "art1 " would otherwise sort after every "ART1"
    // colour and open a second blue of the article after its red.
    if (tipo(36))
        return QStringLiteral("LOWER(RTRIM(KQ01_ARTICOLO)) NULLS FIRST, LOWER(RTRIM(KQ01_COLORE)) NULLS FIRST, "
                              "KQ01_COD_NUMERO_KQ02 NULLS FIRST, ")
               + coda;
    if (tipo(41))
        return QStringLiteral("KQ01_COD_NUMERO_KQ02 NULLS FIRST, ") + coda;
    return standard;
}

QString datiPlOrdineDifetti(const ParametriPL &p, bool tutti)
{
    // A piece without defects has one row with empty defect columns: first,
    // as SQLite orders it. Defects at the same metre by their code, so that
    // every engine prints them in one order.
    const QString ultimo = tutti ? QStringLiteral("KQ03_DIFETTO_KQ08 NULLS FIRST")
                                 : QStringLiteral("KQ03_DA_METRI NULLS FIRST, KQ03_DIFETTO_KQ08 NULLS FIRST");
    // The piece's own work order after its progressive: pieces whose work
    // order is gone share the empty work-order columns, and two of them with
    // one progressive would have their defects interleaved by metre, each
    // piece printed (and counted) once per run of its rows. A piece without
    // a progressive comes first, as SQLite orders it, on both engines. The
    // global number last: two pieces of one work order stored without a
    // progressive would have their defects interleaved too.
    const QString pezza =
        QStringLiteral("KQ02_COD_PROG NULLS FIRST, KQ02_COD_NUMERO_KQ01 NULLS FIRST, KQ02_NUM_PEZZA NULLS FIRST, ");
    const bool ristampa = p.lato(LatoForma::RistampaAltrimentiNuova) == LatoPL::Ristampa;
    const bool k7PerDispo = ristampa ? p.opstb == 4 : p.opst == 4;
    if (k7PerDispo)
        return QStringLiteral("KQ01_COD_NUMERO_KQ02 NULLS FIRST, KQ01_ARTICOLO NULLS FIRST, KQ01_COLORE NULLS FIRST, ")
               + pezza + ultimo;
    if (p.spunta(p.chkVarnelli, LatoForma::RistampaAltrimentiNuova))
        // The piece before its defects, so that a piece's rows stand together
        // with every defect row too: ordered by defect code first, two pieces
        // of one lot and grade sharing a code would interleave, and the first
        // would print and count once more after the second.
        return QStringLiteral("KQ01_ARTICOLO NULLS FIRST, KQ01_COLORE NULLS FIRST, KQ01_COD_NUMERO_KQ02 NULLS FIRST, "
                              "KQ01_DATA NULLS FIRST, KQ01_RD1 NULLS FIRST, ")
               + kLottoEScelta + pezza + ultimo;
    return QStringLiteral("KQ01_ARTICOLO NULLS FIRST, KQ01_COLORE NULLS FIRST, KQ01_COD_NUMERO_KQ02 NULLS FIRST, ")
           + kLottoEScelta + pezza + ultimo;
}

} // namespace

QString condizioneNonScartoPL()
{
    return QStringLiteral("(KQ02_COD_PROG IS NULL OR KQ02_COD_PROG < 9000)");
}

QueryPL queryDatiPL(qint64 idLista, const QString &modo, const ParametriPL &parametri, const Dialect &dialetto,
                    int tipoLayout)
{
    // The customer's parameters by the customer the work order's code names:
    // the rows kept under code 0 (defaults, strays) are nobody's.
    const QString parametriCliente =
        testoComeNumero(dialetto, QStringLiteral("KQ01_CLIENTE")) + QStringLiteral(" AND KQ12_CODCLI_KQ01 > 0");
    // The piece's work order under either spelling of its code: a piece may
    // carry the blank an importer left after the code where its work order
    // does not, or the other way round, and it is that work order's piece
    // all the same, under its heading with its customer. Of a work order
    // kept under both spellings, the piece is the one of its own.
    const QString dispoDellaPezza =
        QStringLiteral("LEFT JOIN KQ01_SCHEDE ON ")
        + stessoCodiceDellaPezza(QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_COD_NUMERO_KQ01"))
        + QStringLiteral(" ");
    QueryPL q;
    const bool difetti = modo == QLatin1String("D") || modo == QLatin1String("C");
    const bool tutti = modo == QLatin1String("C");
    // "D" leaves the hidden defects out in the join itself: a piece whose
    // defects are all hidden keeps its one row with empty defect columns.
    // A piece without a global number has no defects of its own: the 0 it
    // would join them by is every unnumbered piece's.
    const char *statoDifetti = tutti ? "" : " AND (KQ03_STATO IS NULL OR KQ03_STATO <> 'N')";
    // MTNETTI, the net metres: a piece without an allowance has its whole
    // gross length net, as the totals count it (a plain difference is Null).
    // bagno, the dye lot the rows group on: without its blanks, letter case
    // aside, and empty for a piece without one, so that such pieces and blank
    // ones make one dye lot, the one the grade blocks sum. ordine, the customer order the
    // lists by order group on, likewise and letter case aside, as the
    // database compares codes: "ORD1" and "ord1 " are one order. BONRIC, the
    // requested allowance: the allowance less what was granted, none granted
    // when the piece carries no granted allowance. dispoSenzaOrdine, the
    // piece's work order (as its code is compared) where that work order
    // names no customer order: work orders without one share no heading
    // of the lists by order.
    if (!difetti) {
        q.sql = QStringLiteral(
            "SELECT KQ01_SCHEDE.*, KQ12_CLINORM.*, KQ02_PEZZE.*, COALESCE(UPPER(TRIM(KQ02_BAGNO)), '') AS bagno, "
            "COALESCE(UPPER(TRIM(KQ01_ORDINE)), '') AS ordine, "
            "CASE WHEN COALESCE(TRIM(KQ01_ORDINE), '') = '' THEN UPPER(TRIM(KQ02_COD_NUMERO_KQ01)) END "
            "AS dispoSenzaOrdine, "
            "KQ02_BONIFICO - COALESCE(KQ02_BONCONC, 0) AS BONRIC, KQ04_PACKINGLIST.* "
            "FROM KQ02_PEZZE ") + dispoDellaPezza + QStringLiteral(
            "LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
            "LEFT JOIN KQ12_CLINORM ON KQ12_CODCLI_KQ01 = ") + parametriCliente + QStringLiteral(" "
            "WHERE KQ02_NUM_PACKL_KQ04 = ?");
        q.params << DbValue(qint64(idLista));
        // Scrap detail: only the box of the side in front counts.
        if (parametri.spunta(parametri.chkScarto, LatoForma::Stretta))
            q.sql += QStringLiteral(" AND ") + condizioneNonScartoPL();
        q.sql += QStringLiteral(" ORDER BY ") + datiPlOrdineStandard(parametri, tipoLayout);
        return q;
    }
    q.sql = QStringLiteral(
        "SELECT '.' AS IDPEZZA, KQ02_MT_LORDI - COALESCE(KQ02_BONIFICO, 0) AS MTNETTI, "
        "COALESCE(UPPER(TRIM(KQ02_BAGNO)), '') AS bagno, "
        "COALESCE(UPPER(TRIM(KQ01_ORDINE)), '') AS ordine, "
        "KQ03_DIFETTI.*, KQ01_SCHEDE.*, KQ02_PEZZE.*, KQ12_CLINORM.*, KQ04_PACKINGLIST.*, KQ08_TABDIFETTI.*, "
        "KQ11_NORME.* "
        "FROM KQ02_PEZZE "
        "LEFT JOIN KQ03_DIFETTI ON KQ03_CODUNI = KQ02_NUM_PEZZA AND KQ02_NUM_PEZZA <> 0") +
        QString::fromLatin1(statoDifetti) + QStringLiteral(" ") + dispoDellaPezza + QStringLiteral(
        "LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
        "LEFT JOIN KQ12_CLINORM ON KQ12_CODCLI_KQ01 = ") + parametriCliente + QStringLiteral(" "
        // The customer's norm under either spelling of its code: the
        // parameters or the norm may keep the blank an importer leaves. A
        // norm kept under both spellings is two norms, and the parameters'
        // own spelling names theirs: joined to both, every defect would
        // print twice, once by the other norm's defect group.
        "LEFT JOIN KQ11_NORME ON ") + inCodiceComeSalvato(QStringLiteral("KQ11_CODICE_KQ12"),
                                                          QStringLiteral("KQ12_CODNORM_KQ11")) + QStringLiteral(" AND ")
        + soloLaGrafiaPropria(QStringLiteral("KQ11_NORME"), QStringLiteral("KQ11_CODICE_KQ12"),
                              QStringLiteral("KQ12_CODNORM_KQ11")) + QStringLiteral(" "
        // A defect code stored with the blank an importer leaves after it,
        // on either side, is the same code and has its description; the
        // defect table's index still serves. A code kept under both
        // spellings within the group is two entries, and the defect's own
        // spelling names its entry: joined to both, the defect would print
        // twice and count twice.
        "LEFT JOIN KQ08_TABDIFETTI ON ") + inCodiceComeSalvato(QStringLiteral("KQ08_CODDIF"),
                                                               QStringLiteral("KQ03_DIFETTO_KQ08")) + QStringLiteral(
        " AND KQ08_GRPDIF = KQ11_GRUPPODIF AND ")
        + soloLaGrafiaPropria(QStringLiteral("KQ08_TABDIFETTI"), QStringLiteral("KQ08_CODDIF"),
                              QStringLiteral("KQ03_DIFETTO_KQ08"), QStringLiteral("KQ08_GRPDIF")) + QStringLiteral(" "
        "WHERE KQ02_NUM_PACKL_KQ04 = ?");
    q.params << DbValue(qint64(idLista));
    q.sql += QStringLiteral(" ORDER BY ") + datiPlOrdineDifetti(parametri, tutti);
    return q;
}

} // namespace tz::reports::packinglist
