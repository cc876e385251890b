/*
 * Overlays formatted quantities and two derived texts on the source grid's display while a work
 * order is loaded; all else passes through, and derived texts stay cached until imposta runs.
 */
#include "grigliaderivata.h"

#include "frmstampacartdati.h"

#include "core/convert.h"
#include "core/modellogriglia.h"
#include "platform/regional.h"

namespace tz::pieces {

void GrigliaDerivata::imposta(bool attiva, const QString &norma)
{
    // Cached texts are keyed by row position, not by piece, so they must go before views read the
    // new rows.
    beginResetModel();
    m_attiva = attiva;
    m_norma = norma;
    m_cache.clear();
    endResetModel();
}

QVariant GrigliaDerivata::data(const QModelIndex &i, int role) const
{
    const bool quantita = i.column() == ColonnaMtLordi || i.column() == ColonnaBonifico || i.column() == ColonnaPeso;
    if (m_attiva && role == Qt::DisplayRole && quantita) {
        if (const auto *griglia = dynamic_cast<const ModelloGriglia *>(sourceModel())) {
            const DbValue v = griglia->valore(i.row(), i.column());
            return v.isNull() ? QString() : regional::formatFixed(NullInValuta(v), 2);
        }
    }
    if (!m_attiva || role != Qt::DisplayRole || (i.column() != ColonnaScCli && i.column() != ColonnaNote))
        return QIdentityProxyModel::data(i, role);
    // The column fills the low eight bits, the row those above: row 3, column 11 gives 779.
    const quint64 chiave = (quint64(i.row()) << 8) | quint64(i.column());
    if (auto it = m_cache.constFind(chiave); it != m_cache.cend())
        return *it;
    // Read from the source: asking this proxy for Note here would re-enter data without end.
    const auto testo = [&](int c) { return sourceModel()->index(i.row(), c).data().toString(); };
    const QString v = i.column() == ColonnaScCli ? sceltaClienteGriglia(testo(ColonnaScelta), m_norma)
                                                 : noteGriglia(testo(ColonnaNotePure), testo(ColonnaNote));
    m_cache.insert(chiave, v);
    return v;
}

} // namespace tz::pieces
