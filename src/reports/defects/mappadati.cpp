#include "mappadati.h"

#include "quality/scelta.h"

#include "mappa26.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

using namespace Qt::StringLiterals;

namespace tz::mappa {

DatiMappe::DatiMappe(QString connection) : m_connection(std::move(connection)) {}

const CatalogoDifetti *DatiMappe::catalogo()
{
    if (m_catalogo)
        return &*m_catalogo;
    Query q(connectionOrMain(m_connection));
    ++m_interrogazioni;
    // Of two rows whose codes read alike once trimmed (" TAB", "TAB"), the
    // first by the stored code, as the label engine reads the table: not
    // whichever the engine happens to return first. A code kept with the
    // one blank after it an importer leaves ("TAB ") is a code of its own
    // (chiaveCodiceDifetto), as for the label engine.
    if (!q.exec(u"SELECT KQ08_COD_DIF_KQ03, KQ08_TIPO, KQ08_DESC_DIF, KQ08_DD_I, KQ08_DD_F, KQ08_T, KQ08_S "
                "FROM KQ08_TABDIFETTI ORDER BY KQ08_COD_DIF_KQ03, KQ08_DESC_DIF NULLS FIRST"_s)) {
        m_errore = q.lastError();
        return nullptr;
    }
    CatalogoDifetti cat;
    while (q.next()) {
        const QString chiave = chiaveCodiceDifetto(testoComeSalvato(q.value(0)));
        // The first row of a key wins, as the single-value look-up did.
        if (cat.contains(chiave))
            continue;
        VoceCatalogo v;
        v.tipo = q.value(1);
        for (int i = 0; i < 5; ++i)
            v.descrizioni[size_t(i)] = NullInTesto(q.value(2 + i));
        cat.insert(chiave, std::move(v));
    }
    m_catalogo = std::move(cat);
    return &*m_catalogo;
}

const std::vector<DifettoMappa> *DatiMappe::difetti(const QString &dispo, int progressivo)
{
    const QString chiave = codiceDellaChiave(dispo);
    auto it = m_perDispo.constFind(chiave);
    if (it == m_perDispo.cend()) {
        Query q(connectionOrMain(m_connection));
        ++m_interrogazioni;
        // The work order under either spelling, each piece's defects its
        // own (condizioneDifettiDellaDispo). A row without start metre or
        // size first, and rows at the same metre and size in the order they
        // were entered, on every engine.
        const QString sql = u"SELECT KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_GRPDIF, KQ03_DA_METRI, KQ03_A_METRI, "
                            "KQ03_DIMENSIONE, KQ03_DIFORDA, KQ03_DIFORA, KQ03_RETRO, KQ03_BONIFICO FROM KQ03_DIFETTI "
                            "WHERE KQ03_STATO = 'A' AND "_s
                            + condizioneDifettiDellaDispo()
                            + u" ORDER BY KQ03_COD_PROG, CASE WHEN KQ03_DA_METRI IS NULL THEN 0 ELSE 1 END, "
                              "KQ03_DA_METRI, CASE WHEN KQ03_DIMENSIONE IS NULL THEN 0 ELSE 1 END, KQ03_DIMENSIONE, "
                              "KQ03_ID"_s;
        if (!q.exec(sql, parametriDifettiDellaDispo(chiave))) {
            m_errore = q.lastError();
            return nullptr;
        }
        QHash<int, std::vector<DifettoMappa>> pezze;
        while (q.next())
            pezze[NullInIntero(q.value(0))].push_back(
                {q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6), q.value(7), q.value(8),
                 q.value(9)});
        it = m_perDispo.insert(chiave, std::move(pezze));
    }
    const auto pezza = it->constFind(progressivo);
    return pezza == it->cend() ? &m_nessuno : &*pezza;
}

std::optional<QString> DatiMappe::sceltaCalcolata(const std::function<DbValue(const QString &)> &colonna,
                                                  Amount progressivo)
{
    if (progressivoDiScarto(progressivo))
        return u"9"_s;
    // As the work order stores it: of a norm kept under both spellings, the
    // one it names (caricaCriteriNorma keeps the importer's blank).
    const QString codiceNorma = testoComeSalvato(colonna(u"KQ01_NORMA"_s));
    auto it = m_norme.find(codiceNorma);
    if (it == m_norme.end()) {
        ++m_interrogazioni;
        bool illeggibile = false;
        std::optional<CriteriNorma> criteri = caricaCriteriNorma(codiceNorma, m_connection, &illeggibile);
        // Not kept: a norm that could not be read is no norm without criteria.
        if (illeggibile) {
            m_errore = u"norma %1 non leggibile"_s.arg(codiceNorma);
            return std::nullopt;
        }
        it = m_norme.insert(codiceNorma, std::move(criteri));
    }
    if (!*it)
        return QString();
    return sceltaPezzaArchiviata(colonna(u"KQ02_LAVOR"_s),
                                 valoriSceltaPezza(colonna(u"KQ02_MT_LORDI"_s), colonna(u"KQ02_BONIFICO"_s),
                                                   colonna(u"KQ02_NUMDIFP"_s), colonna(u"KQ02_NUMDIFM"_s),
                                                   colonna(u"KQ02_NUMDIFG"_s), colonna(u"KQ02_NUMDIFS"_s)),
                                 **it);
}

void registerMappeDifetti()
{
    reports::registerMappe26();
}

std::optional<Amount> bonificoDellaPezza(const std::vector<DifettoMappa> &righe)
{
    Amount somma;
    bool conBonifico = righe.empty();
    for (const DifettoMappa &r : righe) {
        somma += NullInValuta(r.bonifico);
        conBonifico = conBonifico || !r.bonifico.isNull();
    }
    return conBonifico ? std::optional<Amount>(somma) : std::nullopt;
}

// Of a work order kept under both spellings, a row under the other spelling
// is the other order's: a piece where its order stands, a defect where its
// piece stands (its own spelling's where both or neither hold one), as the
// piece blocks take them. Without an order under the other spelling every
// row of either is the order's.
QString sqlBonificoDisposizione()
{
    // A work order under the spelling bound, and a piece under the spelling
    // bound at the defect's progressive: the values come in the order
    // parametriBonificoDisposizione gives them (own, other, own; then other
    // for the order, own and other for the pieces; other; other for the
    // order, other and own for the pieces).
    const QString dispo = u"EXISTS (SELECT 1 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?)"_s;
    const QString pezzaSotto = u"EXISTS (SELECT 1 FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                               "AND KQ02_COD_PROG = KQ03_COD_PROG)"_s;
    return u"SELECT CASE WHEN COUNT(*) > 0 AND COUNT(KQ03_BONIFICO) = 0 THEN NULL "
           "ELSE COALESCE(SUM(KQ03_BONIFICO), 0) END AS RITORNO FROM KQ03_DIFETTI "
           "WHERE KQ03_STATO = 'A' AND KQ03_COD_NUMERO_KQ02 IN (?, ?) AND ("
           // Under its own spelling: the order's unless its piece stands
           // under the other order's spelling only.
           "(KQ03_COD_NUMERO_KQ02 = ? AND (NOT %1 OR %2 OR NOT %2)) "
           // Under the other spelling: the order's when no order stands
           // there, or its piece stands under the own spelling only.
           "OR (KQ03_COD_NUMERO_KQ02 = ? AND (NOT %1 OR (NOT %2 AND %2))))"_s.arg(dispo, pezzaSotto);
}

Params parametriBonificoDisposizione(const QString &codice)
{
    const QString propria = codiceDellaChiave(codice);
    const QString altra = propria.endsWith(u' ') ? propria.trimmed() : propria + u' ';
    return {DbValue(propria), DbValue(altra), DbValue(propria), DbValue(altra), DbValue(propria), DbValue(altra),
            DbValue(altra), DbValue(altra),   DbValue(altra),   DbValue(propria)};
}

QString sqlMetriDisposizione()
{
    return u"SELECT CASE WHEN COUNT(*) > 0 AND COUNT(KQ02_MT_LORDI) = 0 THEN NULL "
           "ELSE COALESCE(SUM(KQ02_MT_LORDI), 0) END AS RITORNO FROM KQ02_PEZZE WHERE "_s
           + condizionePezzeDellaDispo();
}

Params parametriMetriDisposizione(const QString &codice) { return parametriPezzeDellaDispo(codice); }

} // namespace tz::mappa
