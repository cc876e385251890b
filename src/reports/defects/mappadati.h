#pragma once
// What the defect map reports read from the database, read once per run:
// the defect table (map types and the descriptions in the five languages) in
// one query, and the active defects of a work order, all its pieces at once,
// the first time one of its pieces asks. The number of queries of a run thus
// follows the work orders, never the pieces or their defects.
//
// A failed read is no empty map: the caller stops the run with the message.
#include "mappadisegno.h"

#include "platform/amount.h"
#include "quality/criterinorma.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace tz::mappa {

class DatiMappe {
public:
    explicit DatiMappe(QString connection = {});

    // The defect table; nullptr (and errore() says why) when it cannot be read.
    const CatalogoDifetti *catalogo();
    // The active rows of a piece, by start metre then size letter; nullptr
    // when the work order's defects cannot be read. `dispo` is the work
    // order as the piece's row stores it (codiceDellaChiave: an importer's
    // blank after it kept): of an order kept under both spellings, each with
    // a piece of the progressive, a piece's rows are those of its own.
    const std::vector<DifettoMappa> *difetti(const QString &dispo, int progressivo);
    const QString &errore() const { return m_errore; }
    // The grade check of the maps: the grade the piece of a row would get by
    // its work order's norm (KQ01_NORMA), from the piece's stored columns as
    // the row carries them (`colonna`: KQ02_LAVOR, KQ02_MT_LORDI,
    // KQ02_BONIFICO, KQ02_NUMDIFP/M/G/S); "9" for a scrap piece; empty when
    // the work order has no such norm; nullopt (and errore() says why) when
    // the norms cannot be read. Each norm is read once per run.
    std::optional<QString> sceltaCalcolata(const std::function<DbValue(const QString &)> &colonna,
                                           Amount progressivo);
    // How many queries the run has made so far.
    int interrogazioni() const { return m_interrogazioni; }

private:
    QString m_connection;
    std::optional<CatalogoDifetti> m_catalogo;
    QHash<QString, QHash<int, std::vector<DifettoMappa>>> m_perDispo;
    std::vector<DifettoMappa> m_nessuno;
    QHash<QString, std::optional<CriteriNorma>> m_norme;
    QString m_errore;
    int m_interrogazioni = 0;
};

// The allowance a piece block prints: the sum of its active rows'
// allowances; 0 for a piece without active rows; nullopt when it has rows
// none of which holds one (nothing to total, no net metres either).
std::optional<Amount> bonificoDellaPezza(const std::vector<DifettoMappa> &righe);

// The statement of a work order's allowance total on the maps' headers and
// its values for the work order as its row stores it (codiceDellaChiave):
// the sum of its active defects' allowances, found under either spelling of
// the code, Null when active defects hold none (nothing to total), 0 when it
// has no active defect. Of an order kept under both spellings a defect is
// the order's whose piece of its progressive stands (its own spelling's
// where both or neither hold one), as the piece blocks take it.
QString sqlBonificoDisposizione();
Params parametriBonificoDisposizione(const QString &codice);
// The same for its measured metres: the sum of its pieces' gross metres,
// Null when pieces hold none (nothing was measured), 0 when it has no piece;
// a piece under the other spelling is the order's unless a work order
// stands under that spelling.
QString sqlMetriDisposizione();
Params parametriMetriDisposizione(const QString &codice);

// Everything the defect map reports register.
void registerMappeDifetti();

} // namespace tz::mappa
