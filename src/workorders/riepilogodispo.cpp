#include "riepilogodispo.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "quality/datidispo.h"
#include "platform/db/sqlnumeri.h"

namespace tz {

using namespace Qt::StringLiterals;

std::array<QString, 14> RiepilogoDispo::testi() const
{
    auto m = [](Amount a) { return regional::formatFixed(a, 2); };
    std::array<QString, 14> t{};
    t[0] = m(visitati);
    t[1] = m(consegnati);
    t[2] = QString::number(pezzeConsegnate);
    t[3] = m(resi);
    t[5] = m(prima);
    t[6] = m(seconda);
    t[7] = m(terza);
    t[8] = m(bonifico);
    t[9] = m(scartati);
    t[10] = giacenza ? m(*giacenza) : QString();
    return t;
}

std::optional<RiepilogoDispo> calcolaRiepilogoDispo(const QString &numero, std::optional<Amount> caricati,
                                                    bool visitata,
                                                    const QString &connection)
{
    const QString conn = connectionOrMain(connection);
    // The key as the row stores it: of a number kept under both spellings
    // (two work orders), this one's pieces and defects only, as the
    // returned and delivered metres (MetriDispoLetto) take them.
    const QString n = codiceDellaChiave(numero);
    // A figure that could not be read ends the summary: a box showing 0,00
    // for a read that failed would pass for fabric that is not there.
    bool letto = true;
    const QString pezze =
        u"KQ02_COD_NUMERO_KQ01 IN (?, ?) AND "_s + condizioneSpellingDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s);
    const Params parametriPezze = codiceComeSalvato(n) << parametriSpellingDellaDispo(n);
    auto valore = [&](const QString &sql, const Params &p) {
        const std::optional<DbValue> v = RitornoChecked(sql, p, conn);
        letto = letto && v.has_value();
        return v.value_or(DbValue());
    };
    auto somma = [&](const QString &condizione) {
        return NullInValuta(valore(u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno FROM KQ02_PEZZE WHERE "_s + pezze + u" AND "_s
                                       + condizione,
                                   parametriPezze))
            .round(2);
    };
    auto figura = [&](const QString &chiave) {
        const std::optional<Amount> v = MetriDispoLetto(n, chiave, conn);
        letto = letto && v.has_value();
        return v.value_or(Amount()).round(2);
    };
    RiepilogoDispo r;
    r.visitati = somma(u"(KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000)"_s);
    // Every figure as its box shows it (two decimals), so that the stock is
    // the sum of what the clerk reads above it.
    r.resi = figura(u"RNL"_s);
    r.prima = somma(u"KQ02_SCELTA = 1"_s);
    r.seconda = somma(u"KQ02_SCELTA = 2"_s);
    r.terza = somma(u"KQ02_SCELTA IN (3, 5)"_s);
    r.bonifico = NullInValuta(valore(u"SELECT SUM(KQ03_BONIFICO) AS Ritorno FROM KQ03_DIFETTI WHERE "_s
                                         + condizioneDifettiDellaDispo()
                                         + u" AND KQ03_STATO = 'A' "
                                           "AND (KQ03_DIMENSIONE IS NULL OR KQ03_DIMENSIONE <> 'X')"_s,
                                     parametriDifettiDellaDispo(n)))
                     .round(2);
    r.scartati = somma(u"KQ02_COD_PROG >= 9000"_s);
    r.consegnati = figura(u"MetriConsegnati"_s);
    r.pezzeConsegnate =
        NullInLong(valore(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE INNER JOIN KQ04_PACKINGLIST "
                          "ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 WHERE "_s
                              + pezze
                              + u" AND KQ02_NUM_PEZZA IS NOT NULL AND KQ02_NUM_PACKL_KQ04 > 0 AND %1 > 0"_s.arg(
                                  testoComeNumero(Database::dialect(conn), u"KQ04_N_BOLLA"_s)),
                          parametriPezze));
    if (!letto)
        return std::nullopt;
    // An order not inspected yet has its stock from the metres received: with
    // none on the order, received less delivered would show the delivered
    // metres as a shortage, and 0 received as an empty warehouse.
    if (visitata)
        r.giacenza = (r.visitati + r.resi - r.consegnati).round(2);
    else if (caricati)
        r.giacenza = (*caricati - r.consegnati).round(2);
    return r;
}

} // namespace tz
