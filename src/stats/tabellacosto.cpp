/*
 * Keeps the cost table as columns of cells, each pairing a text with the amount read back from
 * that text. The aggiungi, rigaUniforme and sostituisciUltima methods fill it, allinea pads the
 * texts, and dump, paginaCosto and pagineCosto only read. Row 0 is the heading, and the length of
 * column 1 is the row count for alignment and paging.
 */
#include "stats/costopersonale.h"

#include "core/convert.h"
#include "platform/regional.h"

#include <algorithm>

// The cost run's table apart from the run: its cells, their texts, the
// alignment, the dump and the page view.
namespace tz::stats {

namespace {

constexpr int kCpLarghezze[kColonneCosto] = {0, 11, 11, 11, 11, 11, 6, 6, 6, 11, 11, 11, 11, 6, 6, 6, 11};

} // namespace

QString testoMinuti(Amount v)
{
    return regional::formatFixed(v, 0, true, Rounding::HalfAwayFromZero);
}

QString testoImporto(Amount v)
{
    return regional::formatFixed(v, 2, true, Rounding::HalfAwayFromZero);
}

void TabellaCosto::aggiungi(int colonna, const QString &testo)
{
    m_colonne[colonna].append(CellaCosto{testo, NullInValuta(DbValue(testo))});
}

void TabellaCosto::rigaUniforme(const QString &testo)
{
    for (int c = 0; c < kColonneCosto; ++c)
        aggiungi(c, testo);
}

// The column must already hold a cell: back() on an empty list is not valid.
void TabellaCosto::sostituisciUltima(int colonna, const QString &testo)
{
    m_colonne[colonna].back() = CellaCosto{testo, NullInValuta(DbValue(testo))};
}

QString TabellaCosto::testo(int colonna, int riga) const
{
    const auto &l = m_colonne[colonna];
    return riga >= 0 && riga < l.size() ? l[riga].testo : QString();
}

Amount TabellaCosto::valore(int colonna, int riga) const
{
    const auto &l = m_colonne[colonna];
    return riga >= 0 && riga < l.size() ? l[riga].valore : Amount();
}

void TabellaCosto::allinea()
{
    const int righe = lunghezza(1);
    for (int r = 0; r < righe; ++r)
        for (int c = 1; c < kColonneCosto; ++c) {
            if (r >= m_colonne[c].size())
                continue;
            // Only the text is padded, the amount stays as it was: 5 characters in a column of 11
            // get 6 blanks in front, and a longer text is kept whole.
            QString &t = m_colonne[c][r].testo;
            if (t.size() < kCpLarghezze[c])
                t = QString(kCpLarghezze[c] - t.size(), u' ') + t;
        }
}

QString TabellaCosto::dump() const
{
    QString out;
    int righe = 0;
    for (const auto &l : m_colonne)
        righe = std::max(righe, int(l.size()));
    for (int r = 0; r < righe; ++r) {
        QStringList campi;
        for (int c = 0; c < kColonneCosto; ++c)
            campi << testo(c, r);
        out += campi.join(u'|') + u'\n';
    }
    return out;
}

std::array<QStringList, kColonneCosto> paginaCosto(const TabellaCosto &t, int n, int nElem)
{
    std::array<QStringList, kColonneCosto> v;
    for (int c = 0; c < kColonneCosto; ++c) {
        v[c] << t.testo(c, 0);
        // With n = 11 and nElem = 10 this takes rows 11 to 20; rows past the end give empty texts,
        // so the page keeps its height.
        for (int r = n; r <= n + nElem - 1; ++r)
            v[c] << t.testo(c, r);
    }
    return v;
}

int pagineCosto(const TabellaCosto &t, int nElem, ProfiloCosto::ContaPagine modo)
{
    // A table of no rows after the heading (a run that stopped) is one empty page.
    if (modo == ProfiloCosto::ContaPagine::PerPagina)
        return nElem > 0 ? std::max(1, (t.lunghezza(1) - 1 + nElem - 1) / nElem) : 1;
    // Here each possible first row counts: 24 rows after the heading with nElem 10 give 24 - 10 +
    // 1 = 15, where PerPagina gives (24 + 9) / 10 = 3.
    return std::max(1, t.lunghezza(1) - 1 - nElem + 1);
}

} // namespace tz::stats
