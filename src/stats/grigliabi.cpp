/*
 * Lays out the rows of the indicator matrix and holds its grid of texts and cell colours. A
 * profile pairs row titles with indicator numbers in two parallel lists, built once and shared by
 * every grid. A new grid copies the titles into column 0 and keeps row 0 for the headings, so
 * title i stands on row i + 1. Callers then set the width and read or write single cells, with
 * coordinates checked against the current size.
 */
#include "colonnabi_interno.h"

namespace tz::stats {

using namespace bi;

namespace {
QStringList biTitoliCompleta();
} // namespace

namespace bi {

// The first call builds all three profiles, whichever is asked for, and the reference returned
// stays good while the program runs. completa has to come before ridotta, which starts as a copy
// of it.
const ProfiloRigheBI &biProfilo(ProfiloMatrice profilo)
{
    static const ProfiloRigheBI completa = [] {
        ProfiloRigheBI p;
        p.titoli = biTitoliCompleta();
        // In the complete layout the indicator number is also the grid row, so this count must
        // equal the number of titles for the two lists to stay parallel.
        for (int r = 1; r <= kRigheCompleta; ++r)
            p.indicatori << r;
        return p;
    }();
    static const ProfiloRigheBI ridotta = [] {
        ProfiloRigheBI p = completa;
        p.quoteConSegno = true;
        p.unitarioComeTesto = true;
        return p;
    }();
    static const ProfiloRigheBI mensile = [] {
        ProfiloRigheBI p;
        // The number is the indicator's, not the row's: "VA % CQ tessuto" is the second entry and
        // stands on row 2, yet carries 4, its row in the complete matrix. Title and number have to
        // move together.
        const std::pair<const char *, int> righe[] = {
            {"VA EU CQ tessuto", 1},
            {"VA % CQ tessuto", 4},
            {"", 6},
            {"VENDITE EU extra CQ tessuto", 7},
            {"VA EU totale azienda", 8},
            {"VA % AZIENDA", 9},
            {"VENDITE EU CQ tessuto", 10},
            {"VENDITE EU % sul CQ tessuto totale azieda", 11},
            {"", 12},
            {"MT.CONTROLLATI", 13},
            {"MT.% sul totale azienda", 14},
            {"%  SPALMATURA  ARRIVO MT.", kBISpalmatura},
            {"PM AL MT FATTURATO", 15},
            {"PM AL MT COSTO", 16},
            {"EU/MIN", kBIEuroMinuto},
            {"minuti netti", 19},
            {"minuti globali", 20},
            {"minuti pagati", 21},
            {"MT/MIN NETTI", 22},
            {"MT/MIN COMPLESSIVI", 23},
            {"MT/MIN PAGATI", 24},
            {"% VISITA", 25},
            {"% CHIUSURA", 26},
            {"% FERMO", 27},
            {"", 28},
            {"GG totali lavorati", 29},
            {"MT/gg lav.", 30},
            {"GG totali previsti", 31},
            {"MT/gg prev.", 32},
            {"% GG tot. lavorati su previsti", 33},
            {"% gg lavorati", 34},
            {"N.PEZZE", 35},
            {"MT. X PEZZA", 36},
            {"N.DIFETTI", 37},
            {"% DIFETTI SU 100 MT", 38},
            {"N.DISPO RISCONTRATE", 39},
            {"MT. X DISPO", 40},
            {"", 41},
            {"PERSONALE costo minuto zerirad", kBICostoMinuto},
            {"PERSONALE costo totale", kBICostoPersonale},
            {"AMMORT+CONSUMI+FINANZIARI costo totale", kBICostiGiornalieri},
            {"ENERGIA +TRASPORTO  costo totale", kBICostiMetro},
            {"TUBO+SCOCH+IMBALLI+ETICHETTE+ADESIVI totale", kBICostiPezzo},
            {"", kBINonScritta},
        };
        for (const auto &[t, i] : righe) {
            p.titoli << QString::fromLatin1(t);
            p.indicatori << i;
        }
        p.periodoPerColonna = true;
        p.coloraTotali = true;
        p.costoIntero = true;
        return p;
    }();
    switch (profilo) {
    case ProfiloMatrice::Completa: return completa;
    case ProfiloMatrice::Ridotta: return ridotta;
    case ProfiloMatrice::Mensile: return mensile;
    }
    return completa;
}

} // namespace bi

// ---- Grid --------------------------------------------------------------

GrigliaMatriceBI::GrigliaMatriceBI(ProfiloMatrice profilo)
{
    const QStringList t = titoli(profilo);
    // One row more than the titles, for the headings; the colours take the same shape and start
    // unset.
    m_celle.resize(t.size() + 1);
    m_colori.resize(t.size() + 1);
    for (int r = 0; r < m_celle.size(); ++r) {
        m_celle[r].resize(2);
        m_colori[r].resize(2);
        if (r > 0)
            m_celle[r][0] = t.at(r - 1);
    }
    // The month matrix heads its columns, "TOT" too, when it is computed:
    // until then its heading row is empty.
    if (profilo != ProfiloMatrice::Mensile)
        m_celle[0][1] = u"TOT"_s;
}

QStringList GrigliaMatriceBI::titoli(ProfiloMatrice profilo)
{
    return biProfilo(profilo).titoli;
}

namespace {
// The first 41 titles are written out, the empty ones being spacer rows. Four rows for each cost
// block follow: personnel starts on row 42, the first entry of kVociBI on row 46.
QStringList biTitoliCompleta()
{
    QStringList t = {
        u"VA EU CQ tessuto"_s, u"EU VA Teorico"_s, u"% VA Teorico"_s, u"VA % CQ tessuto"_s,
        u"VA % CQ tessuto differenziato dalla media"_s, QString(), u"VENDITE EU extra CQ tessuto"_s,
        u"VA EU totale azienda"_s, u"VA % AZIENDA"_s, u"VENDITE EU CQ tessuto"_s,
        u"VENDITE EU % sul CQ tessuto totale azieda"_s, QString(), u"MT.CONTROLLATI"_s,
        u"MT.% sul totale azienda"_s, u"PM AL MT FATTURATO"_s, u"PM AL MT COSTO"_s, u"EU/H Reale"_s,
        u"EU/H Teoriche"_s, u"minuti netti"_s, u"minuti globali"_s, u"minuti pagati"_s, u"MT/MIN NETTI"_s,
        u"MT/MIN COMPLESSIVI"_s, u"MT/MIN PAGATI"_s, u"% VISITA"_s, u"% CHIUSURA"_s, u"% FERMO"_s, QString(),
        u"GG totali lavorati"_s, u"MT/gg lav."_s, u"GG totali previsti"_s, u"MT/gg prev."_s,
        u"% GG tot. lavorati su previsti"_s, u"% gg lavorati"_s, u"N.PEZZE"_s, u"MT. X PEZZA"_s,
        u"N.DIFETTI"_s, u"% DIFETTI SU 100 MT"_s, u"N.DISPO RISCONTRATE"_s, u"MT. X DISPO"_s, QString(),
    };
    QStringList blocchi = {u"PERSONALE costo minuto zerirad"_s};
    for (const VoceBI &v : kVociBI)
        blocchi << QString::fromLatin1(v.titolo);
    for (const QString &b : blocchi)
        t << b << u"costo totale"_s << u"% su ricavi CQ TESSUTO"_s << QString();
    // A new entry in kVociBI adds four rows, and kRigheCompleta has to grow with it. The check
    // runs just where Q_ASSERT is active.
    Q_ASSERT(t.size() == kRigheCompleta);
    return t;
}
} // namespace

// All rows get the same width, since the one m_colonne bounds every access. Zero or less gives 1,
// which keeps the titles. Narrowing drops the cells beyond the new width: going from 33 to 2 and
// back leaves columns 2 to 32 blank.
void GrigliaMatriceBI::impostaColonne(int n)
{
    m_colonne = std::max(n, 1);
    for (int r = 0; r < m_celle.size(); ++r) {
        m_celle[r].resize(m_colonne);
        m_colori[r].resize(m_colonne);
    }
}

// Outside the grid the answer is an empty string, the same as for a blank cell.
QString GrigliaMatriceBI::testo(int riga, int colonna) const
{
    if (riga < 0 || riga >= righe() || colonna < 0 || colonna >= m_colonne)
        return {};
    return m_celle[riga][colonna];
}

// A write outside the grid is dropped without notice and does not widen it, so impostaColonne
// comes first.
void GrigliaMatriceBI::scrivi(int riga, int colonna, const QString &testo)
{
    if (riga >= 0 && riga < righe() && colonna >= 0 && colonna < m_colonne)
        m_celle[riga][colonna] = testo;
}

std::optional<uint32_t> GrigliaMatriceBI::colore(int riga, int colonna) const
{
    if (riga < 0 || riga >= righe() || colonna < 0 || colonna >= m_colonne)
        return std::nullopt;
    return m_colori[riga][colonna];
}

// Passing nullopt takes the cell's colour off again.
void GrigliaMatriceBI::colora(int riga, int colonna, std::optional<uint32_t> colore)
{
    if (riga >= 0 && riga < righe() && colonna >= 0 && colonna < m_colonne)
        m_colori[riga][colonna] = colore;
}

} // namespace tz::stats
