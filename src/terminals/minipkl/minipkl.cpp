/*
 * Keeps the list of pieces behind the window, with their marks and totals. A number read by
 * `leggiCodice` or cut from a file line by `importa` goes through `MPK_InseriscePezza`, which
 * turns it into a zero-padded key, refuses duplicates, fills the row from the database and sorts
 * the list again. The marks then decide what `spunte` reports and what the deletion of flagged
 * rows removes. `m_rRig` counts from 1 and names the row that "-" will remove; clicks set it, and
 * each total moves it to the last row. `testoAppunti` writes out the rows as listed, while
 * `recordQuarvl` reads each piece from the database again.
 */
#include "terminals/minipkl/minipkl.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/settings.h"
#include "exchange/export/esportazione.h"
#include "exchange/export/scrittori_quarvl.h"
#include "platform/records/records.h"
#include "platform/regional.h"
#include "quality/datidispo.h"
#include "quality/testi.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tz::terminals {

using namespace Qt::StringLiterals;

namespace {

// A value that `Amount` cannot hold is shown as a default `Amount` instead of failing the row.
QString mpklMetri(double v)
{
    // A format pattern rounds a half away from zero.
    return regional::formatFixed(Amount::fromDouble(v).value_or(Amount()), 2, true, Rounding::HalfAwayFromZero);
}

// A piece number from its numeric value: whole, halves to even; nullopt
// beyond the 32-bit range.
std::optional<int64_t> mpklNumero(double v)
{
    const double r = std::nearbyint(v); // the default rounding mode takes halves to even
    // The finite test is needed on its own: NaN compares false with both limits and would reach
    // the cast, which is undefined for it. 2147483647 still passes, 2147483648 does not.
    if (!std::isfinite(r) || r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return int64_t(r);
}

} // namespace

// Keys and candidates are both compared through this value, so that the key 00000123 matches a
// candidate written 123.
double valoreMini(const QString &testo) { return regional::leadingNumber(testo); }

MiniPKL::MiniPKL(bool modoPL, QString connessione) : m_modoPL(modoPL), m_conn(std::move(connessione)) {}

// The order here is the column number used throughout: 2 is the metres, 12 the notes. A row's
// `colonne` holds columns 1 to 12 in this same order, so a column moved here must move in
// `MPK_InseriscePezza`, `TotaleML_Click` and `testoAppunti` too.
const QStringList &MiniPKL::titoli()
{
    static const QStringList t{u"Pezza"_s,  u"Disposizione"_s, u"Metri"_s,    u"Bagno"_s,   u"Scelta"_s,
                               u"Bonifico"_s, u"Altezza"_s,    u"Peso"_s,     u"Articolo"_s, u"Disegno"_s,
                               u"Variante"_s, u"Composizione"_s, u"Note"_s};
    return t;
}

// Compares the text exactly, so it finds only keys padded as `MPK_InseriscePezza` pads them; -1
// when there is none.
int MiniPKL::posizione(const QString &chiave) const
{
    for (int i = 0; i < m_righe.size(); ++i)
        if (m_righe[i].chiave == chiave)
            return i;
    return -1;
}

// Compares the displayed text, not values: "100" comes before "20". The sort is stable, so sorting
// by Variante and then by Articolo leaves the variants in order within each article. Row indices
// taken before the call no longer hold.
void MiniPKL::ordina()
{
    const int c = m_colonnaOrdine;
    std::stable_sort(m_righe.begin(), m_righe.end(), [c](const RigaMini &a, const RigaMini &b) {
        return QString::compare(a.colonna(c), b.colonna(c), Qt::CaseInsensitive) < 0;
    });
}

// The column is remembered, so pieces added later fall into the same order; a column out of range
// changes nothing.
void MiniPKL::ordinaPer(int colonna)
{
    if (colonna < 0 || colonna >= kColonneMini)
        return;
    m_colonnaOrdine = colonna;
    ordina();
}

// Returns the row's index after sorting. A result of -1 has two meanings, told apart by `errore`:
// left untouched for a number below 1, filled in when the database could not be read. A piece the
// database does not have is no error: it is listed, flagged.
int MiniPKL::MPK_InseriscePezza(int64_t numero, QString *errore)
{
    if (numero < 1)
        return -1;
    // Eight digits with leading zeros; a longer number keeps all its digits,
    // so that two pieces of nine digits never share the empty key (the
    // second would be taken as already listed and dropped without a word).
    const QString chiave = QString::number(numero).rightJustified(8, u'0');
    if (const int p = posizione(chiave); p >= 0)
        return p; // never listed twice
    RigaMini r;
    r.chiave = chiave;
    // Narrowed to 32 bits: `leggiCodice` and `importa` have already passed the number through
    // `mpklNumero`, and any new caller must do the same.
    const DatiPezza d = RigaPezza(int32_t(numero), u"KQ02_NUM_PEZZA"_s, m_conn);
    QString errCommento;
    // For a piece not found the note is empty rather than nullopt, because nullopt stands for a
    // failed read and would turn a missing piece into an error.
    const std::optional<QString> note =
        d.trovata ? DescrizioneCommentoLetta(d.commento, 0, m_conn, &errCommento) : std::optional<QString>(QString());
    // Tested before anything is appended, so a failed read leaves the list as it was.
    if (!d.errore.isEmpty() || !note) {
        if (errore)
            *errore = u"Lettura della pezza %1 non riuscita: %2"_s.arg(numero).arg(d.errore.isEmpty() ? errCommento
                                                                                                      : d.errore);
        return -1;
    }
    if (d.trovata) {
        r.marca = kMarcaNormale;
        r.colonne = {d.dispo,
                     mpklMetri(d.metri),
                     d.bagno,
                     d.scelta,
                     regional::formatFixed(d.valoreBonifico, 2, true, Rounding::HalfAwayFromZero),
                     d.altezze,
                     d.pesoNetto,
                     d.articolo,
                     d.disegno,
                     d.colore,
                     d.composizione,
                     *note};
    } else {
        // The blank columns keep the row as wide as the others, and the total passes over it for
        // want of metres. The flag means that menu index 5 will remove it.
        r.marca = kMarcaSegnata;
        for (int i = 1; i < kColonneMini; ++i)
            r.colonne << QString();
    }
    m_righe.append(r);
    ordina();
    // The sort may have moved the new row away from the end, so it is looked up again.
    return posizione(chiave);
}

MiniPKL::Lettura MiniPKL::leggiCodice(const QString &testo, QString *messaggio, int *riga)
{
    const double v = valoreMini(testo);
    // Written as a negation so that NaN is ignored too.
    if (!(v > 0))
        return Lettura::Ignorata;
    const auto n = mpklNumero(v);
    if (!n) {
        if (messaggio)
            *messaggio = u"Attenzione: Overflow"_s;
        return Lettura::Errore;
    }
    QString errore;
    const int p = MPK_InseriscePezza(*n, &errore);
    if (!errore.isEmpty()) {
        if (messaggio)
            *messaggio = u"Attenzione: "_s + errore;
        return Lettura::Errore;
    }
    if (riga)
        *riga = p;
    return Lettura::Aggiunta;
}

// Empties the list, then takes one piece number from each line. A stop on an error returns its
// text and keeps the rows listed so far.
QString MiniPKL::importa(const QByteArray &contenuto, const std::function<QString(const QString &)> &impostazione)
{
    m_righe.clear();
    QByteArray linea;
    int numeroLinea = 0;
    for (qsizetype i = 0; i < contenuto.size(); ++i) {
        const char c = contenuto[i];
        // A line feed by itself does not end a line; only the carriage return does.
        if (c == '\n')
            continue;
        if (c != '\r') {
            linea.append(c);
            continue;
        }
        ++i; // the line feed of the pair, dropped unread
        // Latin-1 gives one character per byte, so the positions below count bytes of the file.
        const QString testo = QString::fromLatin1(linea);
        linea.clear();
        ++numeroLinea;
        const double inizio = valoreMini(impostazione(u"Inizio"_s));
        QString parte;
        if (inizio <= 0) {
            parte = testo.mid(10, 20);
        } else {
            const double lung = valoreMini(impostazione(u"Lung"_s));
            // A negative length ends the import where it stands; said, since
            // the rows so far are only part of the file.
            if (lung < 0)
                return u"la lunghezza Lung di [MiniPKL] in zerirad.ini è negativa"_s;
            const int s = int(std::nearbyint(inizio)), l = int(std::nearbyint(lung));
            // Inizio counts from 1: with Inizio 11 and Lung 8 this takes `mid(10, 8)`, the
            // eleventh to the eighteenth character. A line shorter than the start gives an empty
            // part.
            parte = s > testo.size() ? QString() : testo.mid(s - 1, l);
        }
        const double valore = valoreMini(parte);
        const auto n = mpklNumero(valore);
        if (!n) // ends the import; the rows so far stay
            return u"alla riga %1 il numero %2 è fuori limite"_s.arg(numeroLinea).arg(valore, 0, 'f', 0);
        QString errore;
        // Zero and negative numbers are passed over without a word; only a failed database read
        // ends the import.
        if (*n != 0 && MPK_InseriscePezza(*n, &errore) < 0 && !errore.isEmpty())
            return errore;
    }
    return {};
}

QString MiniPKL::importa(const QByteArray &contenuto)
{
    // Read once for the file: a zerirad.ini that cannot be read is no
    // default position of the number, which would take other characters of
    // this workplace's lines for piece numbers and list other pieces.
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    // Returns before the other overload clears the rows, so the list on screen survives.
    if (illeggibile)
        return u"impossibile leggere zerirad.ini ([MiniPKL] Inizio e Lung): nessuna pezza importata"_s;
    return importa(contenuto, [&zerirad](const QString &chiave) { return zerirad.value(u"MiniPKL"_s, chiave); });
}

// Compares by value and only adds marks: a row matched earlier or by hand stays matched even if it
// is not among the candidates.
void MiniPKL::controllaPL(const QStringList &candidati)
{
    for (RigaMini &r : m_righe) {
        const double v = valoreMini(r.chiave);
        for (const QString &c : candidati)
            if (valoreMini(c) == v)
                r.marca = kMarcaAbbinata;
    }
}

// The result has one entry per candidate, in their order. The inner loop does not stop at the
// first hit, so a number given twice is ticked twice.
QList<bool> MiniPKL::spunte(const QStringList &candidati) const
{
    QList<bool> out(candidati.size(), false);
    for (const RigaMini &r : m_righe) {
        if (r.marca != kMarcaAbbinata)
            continue;
        const double v = valoreMini(r.chiave);
        for (int i = 0; i < candidati.size(); ++i)
            if (valoreMini(candidati[i]) == v)
                out[i] = true;
    }
    return out;
}

// Either button makes the row the one "-" will remove; only the right one changes the mark. In
// packing-list mode it switches between plain and matched and leaves a flagged row flagged;
// otherwise plain becomes flagged and anything else plain.
void MiniPKL::clic(int riga, bool destro)
{
    if (riga < 0 || riga >= m_righe.size())
        return;
    RigaMini &r = m_righe[riga];
    m_pezzaNum = r.chiave;
    m_rRig = riga + 1;
    if (!destro)
        return;
    if (!m_modoPL)
        r.marca = r.marca == kMarcaNormale ? kMarcaSegnata : kMarcaNormale;
    else if (r.marca == kMarcaNormale)
        r.marca = kMarcaAbbinata;
    else if (r.marca == kMarcaAbbinata)
        r.marca = kMarcaNormale;
}

// After any index the remembered row becomes the last one. With five rows and the second clicked,
// "-" removes the second and the next "-" removes the last of the four left.
void MiniPKL::MenuMPKL_Click(int indice)
{
    switch (indice) {
    case 1:
        if (m_rRig >= 1 && m_rRig <= m_righe.size())
            m_righe.removeAt(m_rRig - 1);
        break;
    case 2:
        m_righe.clear();
        m_pezzaNum.clear();
        break;
    case 4:
        for (RigaMini &r : m_righe)
            r.marca = r.marca == kMarcaNormale ? kMarcaSegnata : kMarcaNormale;
        break;
    case 5:
        m_righe.erase(std::remove_if(m_righe.begin(), m_righe.end(),
                                     [](const RigaMini &r) { return r.marca == kMarcaSegnata; }),
                      m_righe.end());
        break;
    default:
        break; // "+" adds nothing
    }
    m_rRig = int(m_righe.size());
    TotaleML_Click();
}

// Overwrites matched marks too, so `spunte` ticks nothing until rows are matched again.
void MiniPKL::selezionaTutto()
{
    for (RigaMini &r : m_righe)
        r.marca = kMarcaSegnata;
}

void MiniPKL::rimuoviSelezione()
{
    for (RigaMini &r : m_righe)
        r.marca = kMarcaNormale;
}

// Adds up the metres as displayed, already rounded to two decimals, so the total agrees with the
// figures on screen. The count takes in every row, also those without metres, and the total stays
// "0" when no row has any.
void MiniPKL::TotaleML_Click()
{
    m_totaleML = u"0"_s;
    m_lblCount = int(m_righe.size());
    Amount tot;
    for (const RigaMini &r : m_righe) {
        const auto v = regional::parseNumber(r.colonna(2).trimmed());
        if (!v)
            continue; // a piece not found has no metres
        tot += Amount::fromDouble(*v).value_or(Amount());
        m_totaleML = regional::formatFixed(tot, 2, true, Rounding::HalfAwayFromZero);
    }
    m_rRig = int(m_righe.size());
}

// One line per piece, the number without its leading zeros: 00001234 is written 1234.
QString MiniPKL::testoAppunti() const
{
    QString t;
    for (const RigaMini &r : m_righe) {
        bool ok = false;
        const qlonglong n = r.chiave.toLongLong(&ok);
        if (!ok)
            continue;
        const auto c = [&r](int i) { return r.colonna(i).trimmed(); };
        t += u"Pezza: "_s + QString::number(n) + u" Disposizione:"_s + c(1) + u" Articolo:"_s + c(8)
             + u" Disegno:"_s + c(9) + u" Variante:"_s + c(10) + u" Metri:"_s + c(2) + u" Bagno:"_s + c(3)
             + u" Note:"_s + c(12) + u"\r\n"_s;
    }
    return t;
}

// Builds text and anomalies in local variables and hands them over only at the end: a failed read
// returns false with `testo` and `anomalie` untouched. A piece whose values do not fit is named in
// `anomalie` and the others go on.
bool MiniPKL::recordQuarvl(QString *testo, QStringList *anomalie, QString *errore) const
{
    QString t;
    QStringList anom;
    for (const RigaMini &r : m_righe) {
        bool ok = false;
        const qlonglong n = r.chiave.toLongLong(&ok);
        if (!ok)
            continue;
        QString err;
        const auto righe = esportazione::pezzaConLista(m_conn, Amount(n), &err);
        if (!righe) {
            if (errore)
                *errore = err;
            return false;
        }
        if (righe->isEmpty())
            continue; // the database no longer has the piece
        const esportazione::Riga &p = righe->first();
        // A width typed as no number would be copied as 000: the piece is
        // left out and named, as one whose value does not fit.
        const QString larghezza = esportazione::misuraNonNumerica(p, u"KQ02_ALTEZZA_P"_s);
        if (!larghezza.isEmpty()) {
            anom << larghezza;
            continue;
        }
        records::Valori v = esportazione::valoriPezzaQuarvl(
            p, DbValue((long long)NullInValuta(p.value(u"KQ04_N_BOLLA"_s)).toInteger(Rounding::HalfEven)), false);
        // The customer's record carries no signs: numbers go as their size.
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.value().isNumber())
                it.value() = DbValue((long long)std::llabs(NullInValuta(it.value()).toInteger(Rounding::HalfEven)));
        const records::Riga rec = records::componi(esportazione::formatoPezzaQuarvl(), v);
        if (!rec.ok()) {
            anom << u"Pezza %1: %2"_s.arg(n).arg(rec.errore);
            continue;
        }
        // Reached only by a record composed in full, so the text never holds part of a piece.
        t += rec.testo + u"\r\n"_s;
    }
    if (testo)
        *testo = t;
    if (anomalie)
        *anomalie = anom;
    return true;
}

} // namespace tz::terminals
