/*
 * Turns a piece's defects into a quality score. A ScalaFinestre filters the defects and prices
 * their letters; each remaining defect is reduced to the whole-metre windows it touches, and the
 * windows are added up either in arrays or, for long sparse pieces, from merged ranges, with the
 * same result. The printed-sheet scores load the piece's length and defects from the database and
 * then go through that scorer. Defects still in a station's list can be scored too, once
 * difettoPuntiDellaRiga has converted their rows. The sentences for outcome codes stand apart from
 * the scoring.
 */
#include "puntidifetti.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "rigadifetto.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tz {

using namespace Qt::StringLiterals;

ScalaFinestre ScalaFinestre::visita()
{
    return ScalaFinestre{};
}

ScalaFinestre ScalaFinestre::visitaG4()
{
    ScalaFinestre s;
    s.g = 4;
    // At 0 the letter K is refused by selezionato, so running K defects are left out as well.
    s.k = 0;
    return s;
}

ScalaFinestre ScalaFinestre::visitaUfficio()
{
    ScalaFinestre s = visita();
    s.finestreOltre = 1;
    s.senzaNascosti = true;
    return s;
}

ScalaFinestre ScalaFinestre::visitaG4Ufficio()
{
    ScalaFinestre s = visitaG4();
    s.senzaNascosti = true;
    return s;
}

ScalaFinestre ScalaFinestre::pezza(bool g3, bool codiciX)
{
    ScalaFinestre s;
    s.g = g3 ? 3 : 4;
    s.k = 0;
    s.finestreOltre = 1;
    s.soloVisibili = true;
    s.codici = codiciX ? Codici::SoloX : Codici::SenzaX;
    return s;
}

namespace {

// Points of a spot defect of that letter (exact comparison); 0 when none.
int puntiLettera(const QString &lettera, const ScalaFinestre &s)
{
    if (lettera.size() != 1)
        return 0;
    switch (lettera.at(0).unicode()) {
    case u'P': return s.p;
    case u'M': return s.m;
    case u'G': return s.g;
    case u'K': return s.k;
    case u'+': return s.piu;
    default: return 0;
    }
}

// Whether the scale takes the defect at all: its letter (any case) must be
// one that earns points, and the printed sheets ask more.
bool selezionato(const DifettoPunti &d, const ScalaFinestre &s)
{
    // The letter counts even for a running defect, whose 4 points do not depend on it: with size
    // "X" or none it is not taken. Upper-casing lets a lower-case letter through, which then
    // scores only as a running defect.
    if (puntiLettera(d.dimensione.toUpper(), s) <= 0)
        return false;
    if (s.senzaNascosti && (!d.stato || d.stato->compare(u"N"_s, Qt::CaseInsensitive) == 0))
        return false;
    if (s.soloVisibili) {
        if (!d.stato || d.stato->compare(u"N"_s, Qt::CaseInsensitive) == 0 || !d.codice || !d.daMetri || !d.aMetri)
            return false;
    }
    if (s.codici != ScalaFinestre::Codici::Tutti) {
        // A missing or empty code counts as not beginning with X, so SenzaX takes it and SoloX
        // does not.
        const bool x = d.codice && !d.codice->isEmpty()
                       && (d.codice->at(0) == u'X' || d.codice->at(0) == u'x');
        if (x != (s.codici == ScalaFinestre::Codici::SoloX))
            return false;
    }
    return true;
}

bool inCorsa(const DifettoPunti &d)
{
    return d.daMetri && d.aMetri && *d.daMetri != *d.aMetri;
}

int64_t metroIntero(Amount a) // the window a position lies in (towards minus infinity)
{
    const int64_t raw = a.raw();
    // Division cuts towards zero, so a negative position with a remainder needs one less: -0.5
    // gives 0, then -1. Otherwise a defect ending just before metre 0 would fall in window 0.
    int64_t q = raw / Amount::Scale;
    if (raw % Amount::Scale != 0 && raw < 0)
        --q;
    return q;
}

int limita(int64_t v)
{
    return v > INT_MAX ? INT_MAX : int(v);
}

} // namespace

namespace detail {

int punteggioFinestre(const QList<DifettoPunti> &difetti, Amount metri, const ScalaFinestre &scala,
                      bool forzaSparso)
{
    // The last window scored. A length of 50.5 rounds to the even 50, so this is 50 with
    // finestreOltre 0 and 51 with 1.
    const int64_t ultima = metri.toInteger(Rounding::HalfEven) + scala.finestreOltre;
    if (ultima < 0)
        return 0;

    // Each defect reduced to its windows: running ones cover a range of
    // windows with 4 (the cap), spot ones add their points to one window.
    std::vector<std::pair<int64_t, int64_t>> corse;
    std::vector<std::pair<int64_t, int>> punti;
    int64_t massima = -1;
    for (const DifettoPunti &d : difetti) {
        if (!d.daMetri || !d.aMetri || !selezionato(d, scala))
            continue;
        // Cut to windows 0 to ultima. A defect that ends before metre 0, starts past the last
        // window, or ends in an earlier window than it starts is left with da > a and dropped.
        const int64_t da = std::max<int64_t>(metroIntero(*d.daMetri), 0);
        const int64_t a = std::min(metroIntero(*d.aMetri), ultima);
        if (da > a)
            continue;
        if (inCorsa(d)) {
            corse.emplace_back(da, a);
        } else {
            // The exact letter this time: a lower-case spot defect passed selezionato but earns
            // nothing, and skipping it keeps it from raising massima.
            const int p = puntiLettera(d.dimensione, scala);
            if (p <= 0)
                continue;
            punti.emplace_back(da, p);
        }
        massima = std::max(massima, a);
    }
    if (massima < 0)
        return 0;

    int64_t totale = 0;
    const int64_t finestre = massima + 1;
    // Arrays are used while their size stays in proportion to the defects plus a fixed allowance:
    // 10 defects allow 40 + 65536 = 65576 windows. Past that, one far position would cost more
    // memory than the sparse path needs.
    const int64_t limiteDenso = 4 * int64_t(difetti.size()) + (int64_t(1) << 16);
    if (!forzaSparso && finestre <= limiteDenso) {
        std::vector<int32_t> somma(size_t(finestre), 0);
        // One slot more than the windows, for the -1 after a range that ends in the last one.
        // Ranges 2-4 and 3-6 put +1 at 2 and 3 and -1 at 5 and 7; the running sum is above 0 in
        // windows 2 to 6, worth 20.
        std::vector<int32_t> copertura(size_t(finestre) + 1, 0);
        for (const auto &[da, a] : corse) {
            ++copertura[size_t(da)];
            --copertura[size_t(a) + 1];
        }
        // Capping at each addition equals capping the sum, as points are positive: P, M and G at
        // 1, 2 and 3 give 1, 3, then 4.
        for (const auto &[f, p] : punti)
            somma[size_t(f)] = std::min(somma[size_t(f)] + p, 4);
        int32_t coperte = 0;
        for (int64_t i = 0; i < finestre; ++i) {
            coperte += copertura[size_t(i)];
            // A running defect already fills the window's 4, so its spot points are not added.
            totale += coperte > 0 ? 4 : somma[size_t(i)];
        }
        return limita(totale);
    }

    // Sparse: the union of the running ranges, then the spot windows outside it.
    std::sort(corse.begin(), corse.end());
    std::vector<std::pair<int64_t, int64_t>> unione;
    // Sorted by start, each range needs comparing only with the last one joined. Ranges that touch
    // are joined too: 2-4 and 5-6 become 2-6.
    for (const auto &c : corse) {
        if (!unione.empty() && c.first <= unione.back().second + 1)
            unione.back().second = std::max(unione.back().second, c.second);
        else
            unione.push_back(c);
    }
    for (const auto &[da, a] : unione)
        totale += 4 * (a - da + 1);
    std::unordered_map<int64_t, int> somme;
    somme.reserve(punti.size());
    for (const auto &[f, p] : punti) {
        int &s = somme[f];
        s = std::min(s + p, 4);
    }
    for (const auto &[f, s] : somme) {
        // The pair (f, INT64_MAX) sorts after any range starting at f, so the element before `it`
        // is the last range starting at or before f. Joined ranges do not overlap, so it alone can
        // hold f.
        auto it = std::upper_bound(unione.begin(), unione.end(), std::make_pair(f, INT64_MAX));
        const bool coperta = it != unione.begin() && std::prev(it)->second >= f;
        if (!coperta)
            totale += s;
    }
    return limita(totale);
}

} // namespace detail

int punteggioFinestre(const QList<DifettoPunti> &difetti, Amount metri, const ScalaFinestre &scala)
{
    return detail::punteggioFinestre(difetti, metri, scala, false);
}

// Positions serve only to tell running defects from spots, so the piece's length plays no part. By
// visita(), a P and a G spot in one metre plus a running M give 1 + 3 + 4 = 8.
int punteggioTotale(const QList<DifettoPunti> &difetti, const ScalaFinestre &scala)
{
    int64_t totale = 0;
    for (const DifettoPunti &d : difetti) {
        if (!selezionato(d, scala))
            continue;
        totale += inCorsa(d) ? 4 : puntiLettera(d.dimensione, scala);
    }
    return limita(totale);
}

DifettoPunti difettoPuntiDellaRiga(const QString &riga)
{
    const RigaDifetto r = RigaDifetto::leggi(riga);
    const QString testa = riga.left(ColonneRiga::Codice.larghezza).trimmed();
    DifettoPunti d;
    d.stato = u"A"_s;
    d.daMetri = r.daMetri;
    d.aMetri = r.aMetri;
    // The sizes "X" and empty have no points in puntiLettera, so measure and component rows are
    // converted but do not score.
    if (rigaDiMisura(riga)) {
        d.codice = riga.left(3);
        d.dimensione = u"X"_s;
    } else if (r.tipo() == TipoRiga::Componente) {
        d.codice = u"COM"_s;
        d.dimensione = u""_s; // an empty text, not Null
    } else {
        // A head "12G" gives code "12" and size "G"; a single character is the size, with an empty
        // code.
        d.codice = testa.isEmpty() ? testa : testa.chopped(1);
        if (!testa.isEmpty())
            d.dimensione = testa.right(1);
    }
    return d;
}

std::optional<QList<DifettoPunti>> caricaDifettiPunti(Amount numeroPezza, const QString &connection)
{
    Query q(connectionOrMain(connection));
    if (!q.exec(u"SELECT KQ03_STATO, KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI "
                "FROM KQ03_DIFETTI WHERE KQ03_CODUNI = ?"_s,
                {numeroPezza}))
        return std::nullopt;
    // Null is kept apart from an empty text because the printed sheets refuse a defect whose state
    // or code is missing, but not one where it is empty.
    auto testo = [](const DbValue &v) -> std::optional<QString> {
        if (v.isNull())
            return std::nullopt;
        return testoComeSalvato(v);
    };
    auto metri = [](const DbValue &v) -> std::optional<Amount> {
        if (v.isNull())
            return std::nullopt;
        return v.type() == DbValue::Type::Amount ? v.amount() : NullInValuta(v);
    };
    QList<DifettoPunti> out;
    while (q.next()) {
        DifettoPunti d;
        d.stato = testo(q.value(0));
        d.codice = testo(q.value(1));
        d.dimensione = testo(q.value(2)).value_or(QString());
        d.daMetri = metri(q.value(3));
        d.aMetri = metri(q.value(4));
        out.append(d);
    }
    // A failure met at a row ends the walk as the last row does: a piece
    // scored by the defects before it would score lower than it is.
    if (letturaInterrotta(q))
        return std::nullopt;
    return out;
}

namespace {

int punteggioPezza(Amount numeroPezza, bool g3, bool codiciX, const QString &connection)
{
    // An unnumbered piece has no defects of its own to score: the 0 it
    // would read them by is every unnumbered piece's.
    if (!haNumeroGlobale(DbValue(numeroPezza)))
        return 0;
    // A piece that is not there is scored as a piece of 0 metres.
    const Amount metri = NullInValuta(
        Ritorno(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ? LIMIT 1"_s,
                {numeroPezza}, connection));
    auto difetti = caricaDifettiPunti(numeroPezza, connection);
    if (!difetti)
        return 0;
    return punteggioFinestre(*difetti, metri, ScalaFinestre::pezza(g3, codiciX));
}

} // namespace

int PuntiPezza(Amount numeroPezza, const QString &connection)
{
    return punteggioPezza(numeroPezza, false, false, connection);
}

int PuntiPezzaG3(Amount numeroPezza, const QString &connection)
{
    return punteggioPezza(numeroPezza, true, false, connection);
}

int PuntiPezzaX(Amount numeroPezza, const QString &connection)
{
    return punteggioPezza(numeroPezza, false, true, connection);
}

int PuntiPezzaXG3(Amount numeroPezza, const QString &connection)
{
    return punteggioPezza(numeroPezza, true, true, connection);
}

QString EsitoScelta(const QString &codice)
{
    static const QList<std::pair<QString, QString>> esiti = {
        {u"A-"_s, u"OK FIRST CHOICE - GREEN"_s},
        {u"AC"_s, u"OK FIRST CHOICE – GREEN /DEPOSITO WJ"_s},
        {u"B-"_s, u"OK FIRST CHOICE YELLOW – GREEN BORDELINE"_s},
        {u"BC"_s, u"OK FIRST CHOICE YELLOW – GREEN BORD/ DEPOSITO WJ"_s},
        {u"C-"_s, u"OK FIRST CHOICE YELLOW"_s},
        {u"D-"_s, u"OK FIRST CHOICE ORANGE - APPROVAL"_s},
        {u"E-"_s, u"SECOND CHOICE : REWORK >> COLORE NON CONFORME"_s},
        {u"F-"_s, u"SECOND CHOICE : REWORK >> ASPETTO NON CONFORME"_s},
        {u"G-"_s, u"SECOND CHOICE : REWORK >> RITOCCO"_s},
        {u"H-"_s, u"SECOND CHOICE : REWORK >> PIEGHE"_s},
        {u"I-"_s, u"SECOND CHOICE : REWORK >> MACCHIE"_s},
        {u"K-"_s, u"SECOND CHOICE : REWORK >> PULIZIA RESUDUI DI FINISSAGGIO"_s},
        {u"L-"_s, u"SECOND CHOICE : REJECT TO SUPPLIER >> METRAGGIO CORTO"_s},
        {u"M-"_s, u"SECOND CHOICE : REJECT TO SUPPLIER >>  STAMPA"_s},
        {u"N-"_s, u"SECOND CHOICE : REJECT TO SUPPLIER >>  TINTORIA"_s},
        {u"O-"_s, u"SECOND CHOICE : REJECT TO SUPPLIER >>  FINISSAGGIO"_s},
        {u"P-"_s, u"SECOND CHOICE : REJECT TO SUPPLIER >>  TESSITURA"_s},
        {u"Q-"_s, u"SECOND CHOICE : IMPERFECT >> PONTREL"_s},
        {u"R-"_s, u"SECOND CHOICE : REJECT TO SUPPLIER >>  STAMPA"_s},
        {u"J-"_s, u"OK / STOCK GARVINA"_s},
        {u"S-"_s, u"OK FIRST CHOICE YELLOW – GREEN BORDELINE / R&V CELVORIA"_s},
        {u"T-"_s, u"OK FIRST CHOICE – GREEN / R&V CELVORNIA"_s},
        {u"U-"_s, u"OK FIRST CHOICE YELLOW / R&V CELVORIA"_s},
        {u"V-"_s, u"OK FIRST CHOICE YELLOW / R&V WJ"_s},
        {u"VZ"_s, u"OK FIRST CHOICE YELLOW – GREEN BORDER/ R&V WJ"_s},
        {u"Z-"_s, u"OK FIRST CHOICE – GREEN / R&V  WJ"_s},
    };
    // Compared exactly, case and dash included: "A" alone does not match "A-" and gives "A - ".
    const QString due = codice.left(2);
    for (const auto &[c, testo] : esiti)
        if (c == due)
            return testo;
    return due + u" - "_s;
}

} // namespace tz
