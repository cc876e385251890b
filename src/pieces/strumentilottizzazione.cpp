#include "strumentilottizzazione.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/giorni.h"
#include "platform/regional.h"
#include "platform/db/sqlnumeri.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A typed number: nullopt for the empty text; refused (errore set) when it is no number.
std::optional<Amount> numeroDigitato(const QString &testo, const QString &didascalia, QString *errore, bool *rifiutato)
{
    if (trimBlanks(testo).isEmpty())
        return std::nullopt;
    const std::optional<Amount> n = regional::readTypedAmount(testo);
    if (!n) {
        *errore = regional::typedNumberRefused(didascalia);
        *rifiutato = true;
    }
    return n;
}

} // namespace

SelezioneLottizzazione selezioneLottizzazionePredefinita(QDate oggi, QString *avviso)
{
    SelezioneLottizzazione s;
    s.anno = QString::number(oggi.year());
    s.daData = u"01/01/"_s + QString::number(oggi.year());
    s.aData = regional::dateText(oggi);
    bool illeggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    s.sezioneIva = trimBlanks(ini.value(u"Fatturazione"_s, u"SezioneIva"_s));
    if (illeggibile && avviso)
        *avviso = u"Impossibile leggere zerirad.ini ([Fatturazione] SezioneIva): la sezione IVA non è proposta."_s;
    return s;
}

std::optional<SqlSelezione> sqlLottizzazione(const QString &connessione, const SelezioneLottizzazione &s, int k,
                                             QString *errore)
{
    using T = SelezioneLottizzazione::Tipo;
    QString err;
    bool rifiutato = false;
    auto rifiuta = [&](const QString &m) -> std::optional<SqlSelezione> {
        if (errore)
            *errore = m;
        return std::nullopt;
    };
    const Dialect dialect = Database::dialect(connessione);
    const QString qualita =
        u"KQ02_RP1 AS \"QuaLott\", COALESCE(KQ02_NUMDIFP, 0) AS \"NumDif_P\", COALESCE(KQ02_NUMDIFM, 0) AS \"NumDif_M\", "
        "COALESCE(KQ02_NUMDIFG, 0) AS \"NumDif_G\", "
        "COALESCE(KQ02_NUMDIFP, 0) + COALESCE(KQ02_NUMDIFM, 0) + COALESCE(KQ02_NUMDIFG, 0) AS \"NumDif_TOT\", "
        "KQ15_DESC0, KQ02_NUM_PEZZA AS \"PezzaNum\", KQ02_PEZZE.*, KQ01_SCHEDE.*"_s;
    // The piece's work order under either spelling of its code (the blank an
    // importer leaves on one of the two): its customer, VAT section and
    // article select the piece, and its columns are listed beside it. A code
    // kept under both spellings is two work orders: each piece goes with
    // its own only, once. The quality lot's comment likewise, where the
    // piece's reference or the comment's code keeps that blank; of two
    // comments under both spellings, the one the piece's own names.
    const QString da = u" FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                       + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                       + u" LEFT JOIN KQ15_COMMENTI ON "_s + stessoCodiceSalvato(u"KQ15_CODICE"_s, u"KQ02_RP1"_s)
                       + u" AND "_s + soloLaGrafiaPropria(u"KQ15_COMMENTI"_s, u"KQ15_CODICE"_s, u"KQ02_RP1"_s);
    // The work order a piece goes under, without letter case: its code
    // without the blank after it, its pieces in both spellings together;
    // but of a code kept under both spellings, each work order apart. The
    // pieces of one work order and delivery note by their number: else
    // each engine gives them in an order of its own.
    const QString dispoDellaPezza = chiaveDispoDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s);
    const QString dispoPezza = u"LOWER("_s + dispoDellaPezza + u")"_s;
    const QString pl = u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02"_s;
    SqlSelezione q;
    QStringList dove;
    bool totaliBolla = false;
    if (s.tipo == T::Disposizione) {
        // A work order's code is its number, possibly with a letter after
        // it ("2400123S"): the number it starts with names it; a text that
        // starts with none is refused.
        if (!(regional::leadingNumber(trimBlanks(s.dispo)) > 0)) {
            numeroDigitato(s.dispo, u"Numero"_s, &err, &rifiutato);
            return rifiuta(rifiutato ? err : u"Indicare il numero della disposizione"_s);
        }
        q.sql = u"SELECT "_s + qualita + da;
        // The code and the code with the one blank after it an importer
        // leaves: two values of the column itself, so its index serves. Of
        // a code kept under both spellings, the pieces of the work order the
        // field names as stored (the search gives it so).
        dove << u"KQ02_COD_NUMERO_KQ01 IN (?, ?) AND "_s + condizioneSpellingDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s);
        q.params << codiceComeSalvato(s.dispo) << parametriSpellingDellaDispo(s.dispo);
    } else {
        // A date field that holds no date reads as 1 January 1900.
        const auto giorno = [](const QString &testo) {
            const std::optional<QDateTime> d = regional::parseDateTime(trimBlanks(testo));
            return d && d->isValid() ? d->date() : QDate(1900, 1, 1);
        };
        const QDate d1 = giorno(s.daData);
        const QDate d2 = giorno(s.aData);
        const std::optional<Amount> numero = numeroDigitato(s.numero, u"Numero"_s, &err, &rifiutato);
        const std::optional<Amount> anno = rifiutato ? std::nullopt : numeroDigitato(s.anno, u"Anno"_s, &err, &rifiutato);
        if (rifiutato)
            return rifiuta(err);
        const bool bolla = s.tipo == T::Bolla;
        totaliBolla = bolla && k == 2;
        // A piece without an allowance counts its whole gross in the net
        // metres: a plain difference would be Null and drop the piece from the
        // sum. A piece never measured has no net metres: a grade of such
        // pieces alone shows none, as its gross, not 0.
        // A list may keep its note's number with zeros before it ("077" is
        // note 77): the note's totals are one row, whichever list holds it.
        if (totaliBolla)
            q.sql = u"SELECT MIN(KQ02_COD_NUMERO_KQ01) AS \"Disposizione\", KQ04_DATA_B AS \"DataBolla\", "_s
                    + numeroDellaBolla(dialect) + u" AS \"Bolla\", "
                    "KQ01_CODDES AS \"Fornitore\", KQ01_ORDINE AS \"PO\", KQ01_COLORE AS \"Item\", KQ01_MT_CARICO AS \"MT_Dichiarati\", "
                    "SUM(KQ02_MT_LORDI) AS \"MetriRiscontrati\", SUM(KQ02_BONIFICO) AS \"Bonifico\", "
                    "SUM(KQ02_MT_LORDI - COALESCE(KQ02_BONIFICO, 0)) AS \"MT_Riscontrati_Netti\", "
                    "KQ02_SCELTA AS \"Scelta\""_s;
        else if (!bolla && k == 2)
            q.sql = u"SELECT KQ02_COD_NUMERO_KQ01 AS \"Disposizione\", KQ02_NUM_PEZZA AS \"NumeroPezza\", KQ02_BAGNO AS \"Bagno\", "
                    "KQ02_SCELTA AS \"Scelta\", KQ01_DISEGNO AS \"Disegno\", KQ01_COLORE AS \"Variante\", KQ01_ORDINE AS \"Ordine\", "
                    "KQ02_MT_LORDI AS \"MetriRiscontrati\", KQ02_BONIFICO AS \"MetriConbonifico\", "
                    "KQ02_ALTEZZA_P AS \"AltezzaUtileRilevata\", KQ02_ALTTOTRIL AS \"AltezzaTotaleRilevata\", "
                    "KQ02_PESOMTL AS \"PesoMTL\", KQ02_PESOMTQ AS \"PesoMTQ\", KQ02_PESO_NETTO AS \"PesoPezza\""_s;
        else
            q.sql = u"SELECT "_s + qualita + u", KQ04_PACKINGLIST.*"_s;
        q.sql += da + pl;
        // A piece on no packing list counts as dated 1 January 2000.
        const QString colData = bolla ? u"KQ04_DATA_B"_s : u"KQ04_DATA"_s;
        dove << u"COALESCE(%1, ?) >= ? AND COALESCE(%1, ?) < ?"_s.arg(colData);
        q.params << DbValue(QDate(2000, 1, 1)) << DbValue(d1) << DbValue(QDate(2000, 1, 1)) << fineGiorno(d2);
        // Numbers and years are texts that hold numbers: " 78" and "7 " are
        // 78 and 7, as an import may have stored them.
        if (numero && *numero > Amount(0)) {
            dove << testoComeNumero(dialect, bolla ? u"KQ04_N_BOLLA"_s : u"KQ04_NUMERO"_s) + u" = ?"_s;
            q.params << DbValue(Amount(static_cast<long long>(numero->wholePart())));
        }
        if (anno && *anno > Amount(0)) {
            dove << testoComeNumero(dialect, u"KQ04_ANNO"_s) + u" = ?"_s;
            q.params << DbValue(Amount(static_cast<long long>(anno->wholePart())));
        }
    }
    if (s.scelta >= 1 && s.scelta <= 3) {
        dove << u"KQ02_SCELTA = ?"_s;
        q.params << DbValue(Amount(s.scelta));
    }
    const std::optional<Amount> sezione = numeroDigitato(s.sezioneIva, u"SezIva"_s, &err, &rifiutato);
    const std::optional<Amount> cliente =
        rifiutato ? std::nullopt : numeroDigitato(s.cliente, u"Cd.Cliente"_s, &err, &rifiutato);
    if (rifiutato)
        return rifiuta(err);
    if (sezione && *sezione > Amount(0)) {
        dove << u"KQ01_SezioneIva = ?"_s;
        q.params << DbValue(static_cast<long long>(sezione->wholePart()));
    }
    if (cliente && *cliente > Amount(0)) {
        // The work order's customer is a typed text: " 12", "12 " and "012" are customer 12.
        dove << testoComeNumero(dialect, u"KQ01_CLIENTE"_s) + u" = ?"_s;
        q.params << DbValue(Amount(static_cast<long long>(cliente->wholePart())));
    }
    const QString articolo = trimBlanks(s.articolo);
    if (!articolo.isEmpty()) {
        // "%" and "_" typed are the user's wildcards. The codes as the office
        // reads them, without the blank an importer may leave after them:
        // "SETA" typed is the article stored "SETA ".
        dove << u"(%1 OR %2)"_s.arg(dialect.likeInsensitive(u"RTRIM(KQ01_COLORE)"_s),
                                    dialect.likeInsensitive(u"RTRIM(KQ01_ARTICOLO)"_s));
        q.params << DbValue(articolo) << DbValue(articolo);
    }
    q.sql += u" WHERE "_s + dove.join(u" AND "_s);
    if (totaliBolla)
        q.sql += u" GROUP BY "_s + dispoPezza + u", KQ04_DATA_B, "_s + numeroDellaBolla(dialect)
                 + u", KQ01_CODDES, KQ01_ORDINE, KQ01_COLORE, KQ01_MT_CARICO, KQ02_SCELTA"_s;
    if (s.tipo == T::Bolla)
        q.sql += u" ORDER BY "_s + dispoPezza + u", KQ04_DATA_B NULLS FIRST, "_s
                 + (totaliBolla ? numeroDellaBolla(dialect) : u"KQ04_N_BOLLA"_s) + u" NULLS FIRST"_s
                 + (totaliBolla ? u", KQ02_SCELTA NULLS FIRST"_s : u", KQ02_NUM_PEZZA"_s);
    else
        // The print groups by dye lot as written: its letters as they are
        // keep the pieces of each lot together.
        q.sql += u" ORDER BY KQ02_NUM_PACKL_KQ04 NULLS FIRST, "_s + dispoPezza + u", KQ02_BAGNO NULLS FIRST, "_s
                 + dialect.exactSortKey(u"KQ02_BAGNO"_s) + u", KQ02_NUM_PEZZA"_s;
    if (s.limita1000)
        q.sql += u" LIMIT 1000"_s;
    return q;
}

} // namespace tz
