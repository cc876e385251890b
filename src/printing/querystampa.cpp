#include "querystampa.h"

namespace tz::stampe {

TabellaQuery &TabellaQuery::instance()
{
    static TabellaQuery t;
    return t;
}

TabellaQuery::TabellaQuery()
{
    aggiungiQueryLogistica(*this);
    aggiungiQueryDifetti(*this);
    aggiungiQueryElenchi(*this);
    aggiungiQueryProduzione(*this);
    aggiungiQueryMagazzino(*this);
    aggiungiQueryPezze(*this);
}

void TabellaQuery::aggiungi(const QString &codice, CostruttoreQuery costruttore)
{
    m_costruttori.insert(codice.toUpper(), std::move(costruttore));
}

const CostruttoreQuery *TabellaQuery::trova(const QString &codice) const
{
    auto it = m_costruttori.constFind(codice.toUpper());
    return it == m_costruttori.constEnd() ? nullptr : &it.value();
}

void TabellaQuery::rimuovi(const QString &codice)
{
    m_costruttori.remove(codice.toUpper());
}

QStringList TabellaQuery::codici() const
{
    QStringList c = m_costruttori.keys();
    c.sort();
    return c;
}

} // namespace tz::stampe
