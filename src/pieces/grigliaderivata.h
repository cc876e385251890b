#pragma once
// The work order's grid of the office piece form (frmstampacart.h): the
// rows as the grid's query read them, with the two columns it derives
// (frmstampacartdati.h: the grade in the norm's notation, ScCLI, and the
// comment with its codes resolved, Note) worked out once per row shown.
// Over a selection's result the rows are shown as read.
#include <QHash>
#include <QIdentityProxyModel>
#include <QString>

namespace tz::pieces {

class GrigliaDerivata : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // A work order loaded (`attiva`, with its norm) or a selection shown;
    // what was worked out for the rows before is forgotten.
    void imposta(bool attiva, const QString &norma);
    QVariant data(const QModelIndex &i, int role) const override;

private:
    bool m_attiva = false;
    QString m_norma;
    mutable QHash<quint64, QString> m_cache;
};

} // namespace tz::pieces
