/*
 * Grades a piece of fabric against its norm. calcolaSceltaDaNorma turns the norm's criterion into
 * a mode, gathers the rates that mode needs and hands each to bandaScelta, the highest band
 * becoming the grade. Errors travel as text in RisultatoScelta::errore: a step without a result
 * returns nullopt, and the caller stops at once with the reason already filled in.
 * CalcolaSceltaPezza is the database path: it reads the piece, then its work order, then the norm,
 * and passes them to sceltaPezzaArchiviata. The notation of grades and the check digit stand apart
 * from that path.
 */
#include "scelta.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace tz {

using namespace Qt::StringLiterals;

int bandaScelta(Amount x, Amount soglia2, Amount soglia3)
{
    // With T2 = 10 and T3 = 5, x = 7 is first 1, fails the middle test and ends as 3. The starting
    // 0 does not survive the three tests, so callers are free to use 0 for "no band".
    int banda = x < soglia2 ? 1 : 0;
    if (soglia2 <= x && x < soglia3)
        banda = 2;
    if (x >= soglia3)
        banda = 3;
    return banda;
}

std::optional<Amount> valoreScelta(const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Null: return std::nullopt;
    case DbValue::Type::Amount: return v.amount();
    case DbValue::Type::Text: return regional::readTypedAmount(v.text());
    default: return NullInValuta(v);
    }
}

std::optional<Amount> quozienteScelta(Amount dividendo, Amount divisore)
{
    // Tested before dividing, since in floating point a zero divisor would give an infinity or NaN
    // instead of an error.
    if (divisore.isZero())
        return std::nullopt;
    return Amount::fromDouble(dividendo.toDouble() / divisore.toDouble());
}

namespace {

// A result counts as successful when its errore is empty, so a reason must never be an empty text.
const QString kMetriMancanti = u"metri lordi mancanti"_s;
const QString kMetriZero = u"metri lordi pari a 0"_s;
const QString kDifettiMancanti = u"numero di difetti mancante"_s;
const QString kBonificoMancante = u"bonifico mancante"_s;

// 100 x value / gross metres, or the reason it cannot be had.
std::optional<Amount> perCentoMetri(Amount valore, const std::optional<Amount> &metri, QString *errore)
{
    if (!metri) {
        *errore = kMetriMancanti;
        return std::nullopt;
    }
    // The factor 100 goes in before the division so that the four decimals are those of the
    // percentage: 1 defect on 30 m gives 3.3333, while rounding the ratio first would give 0.0333
    // and then 3.33.
    auto q = quozienteScelta(Amount(100) * valore, *metri);
    if (!q)
        *errore = kMetriZero;
    return q;
}

// The piece's number of defects: P + M + G + "+" (and K where it counts).
std::optional<Amount> numeroDifetti(const ValoriScelta &v, bool contaK, QString *errore)
{
    Amount n;
    // One missing count fails the whole sum; it is not taken as 0, which would grade the piece too
    // well.
    for (const auto *c : {&v.numDifP, &v.numDifM, &v.numDifG, &v.numDifS}) {
        if (!*c) {
            *errore = kDifettiMancanti;
            return std::nullopt;
        }
        n += **c;
    }
    // A missing K count matters only here, so pieces read without it can still be graded by a
    // profile that leaves contaK false.
    if (contaK) {
        if (!v.numDifK) {
            *errore = kDifettiMancanti;
            return std::nullopt;
        }
        n += *v.numDifK;
    }
    return n;
}

// The customers' own scale: 1 below 9 defects per 100 m, 4 up to 11, 5 from
// 11 on; then the comment codes and the customer piece number may change it.
RisultatoScelta sceltaProfilo(const ValoriScelta &v, bool ufficio)
{
    RisultatoScelta r;
    // K is counted here whatever the profile's contaK says.
    auto difetti = numeroDifetti(v, true, &r.errore);
    if (!difetti)
        return r;
    auto perCento = perCentoMetri(*difetti, v.mtLordi, &r.errore);
    if (!perCento)
        return r;
    // 5 defects on 50 m are 10 per 100 m and give 4; 11 exactly gives 5.
    int scelta = *perCento < Amount(9) ? 1 : (*perCento < Amount(11) ? 4 : 5);
    // A 5 reached by the rate alone is final: neither the comment codes nor the customer's piece
    // number are looked at.
    if (scelta < 5 && ufficio) {
        const QString &c = v.commento;
        auto uno = [&c](std::initializer_list<const char *> codici) {
            for (const char *code : codici)
                if (c.contains(QLatin1String(code)))
                    return true;
            return false;
        };
        // The three tests run in rising priority, each overwriting the one before, so their order
        // is the rule: a comment with both "*218" and "*103" goes to 6 and ends at 5.
        if (uno({"*218", "*220", "*222", "*101", "*225", "*227"}))
            scelta = 6;
        if (uno({"*219", "*221", "*223", "*102", "*226", "*228"}))
            scelta = 4;
        if (uno({"*224", "*103", "*229"}))
            scelta = 5;
    } else if (scelta < 5) {
        const QString &c = v.commento;
        // Outside the office the same codes weigh differently: 6 comes from "*227" alone and
        // yields to any later match, "*218" gives 4 instead of 6, and "*219" gives 5 instead of 4.
        if (c.contains(u"*227"_s))
            scelta = 6;
        for (const char *code : {"*218", "*220", "*222", "*223", "*101", "*102", "*225", "*228"})
            if (c.contains(QLatin1String(code)))
                scelta = 4;
        for (const char *code : {"*219", "*221", "*226", "*131", "*127"})
            if (c.contains(QLatin1String(code)))
                scelta = 5;
        if (c.contains(u"*224"_s) || c.contains(u"*103"_s) || c.contains(u"*229"_s))
            scelta = 5;
        // Tested last, so it overrides the comment codes. Blanks are trimmed first because only
        // the first character counts, and only a capital S or T matches.
        const QString cliente = trimBlanks(v.numPezCli);
        if (cliente.startsWith(u'S') || cliente.startsWith(u'T'))
            scelta = 5;
    }
    r.scelta = scelta;
    return r;
}

} // namespace

RisultatoScelta calcolaSceltaDaNorma(const ProfiloScelta &profilo, const ValoriScelta &v, const CriteriNorma &n,
                                     const FontePunti &punti)
{
    // Decided before the criterion is parsed: for these two profiles the norm's criterion and
    // thresholds and the points source are not used.
    if (profilo.criteriStazione && (n.profilo == u"Quzo"_s || n.profilo == u"Quzp"_s))
        return sceltaProfilo(v, profilo.ufficio);

    RisultatoScelta r;
    // The allowance mode is the fallback: it serves a norm without a criterion, any number not
    // listed below, and 8, 5 or 3 when the profile lacks criteriStazione.
    enum class Modo { Nessuna, Punti, PuntiDifetti, FrequenzaDifetti, PuntiMq, Bonifico } modo = Modo::Bonifico;
    ScalaPunti scala = ScalaPunti::Visita;
    if (n.critScelta) {
        auto numero = regional::parseNumber(*n.critScelta);
        if (!numero) {
            r.errore = u"criterio di scelta non numerico: \"%1\""_s.arg(*n.critScelta);
            return r;
        }
        const double c = *numero;
        if (c == 0)
            modo = Modo::Nessuna;
        else if (c == 4 || c == 2)
            modo = Modo::Punti;
        else if (profilo.criteriStazione && c == 8)
            modo = profilo.ufficio ? Modo::FrequenzaDifetti : Modo::PuntiDifetti;
        else if (profilo.criteriStazione && (c == 5 || c == 3))
            modo = Modo::PuntiMq;
        // Chosen apart from the mode because 2 differs from 4, and 3 from 5, only in the scale.
        // Where 3 falls back to the allowance mode the scale is not used.
        if (c == 2 || c == 3)
            scala = ScalaPunti::VisitaG4;
    }

    switch (modo) {
    case Modo::Nessuna:
        // Grade 0 with an empty errore is a success, which is how "no grade asked for" differs
        // from a failure.
        return r;
    case Modo::Punti: {
        // The source must fill errore whenever it returns nullopt; otherwise the early return
        // below would pass for a valid grade 0.
        auto p = punti(scala, &r.errore);
        if (!p)
            return r;
        auto perCento = perCentoMetri(*p, v.mtLordi, &r.errore);
        if (!perCento)
            return r;
        // The rate is held against freq2/3 and the plain points against dife2/3, and the worse
        // band wins. 30 points on 200 m are 15 per 100 m: with freq 20/30 that is band 1, with
        // dife 25/40 the 30 points are band 2, so the grade is 2.
        r.scelta = std::max(bandaScelta(*perCento, n.freq2, n.freq3), bandaScelta(*p, n.dife2, n.dife3));
        return r;
    }
    case Modo::PuntiDifetti: {
        auto p = punti(scala, &r.errore);
        if (!p)
            return r;
        auto puntiPerCento = perCentoMetri(*p, v.mtLordi, &r.errore);
        if (!puntiPerCento)
            return r;
        auto difetti = numeroDifetti(v, profilo.contaK, &r.errore);
        if (!difetti)
            return r;
        auto difettiPerCento = perCentoMetri(*difetti, v.mtLordi, &r.errore);
        if (!difettiPerCento)
            return r;
        // Here dife2/3 bound the defects per 100 m, not a plain total as in the Punti and Bonifico
        // modes.
        r.scelta = std::max(bandaScelta(*puntiPerCento, n.freq2, n.freq3),
                            bandaScelta(*difettiPerCento, n.dife2, n.dife3));
        return r;
    }
    case Modo::FrequenzaDifetti: {
        auto difetti = numeroDifetti(v, profilo.contaK, &r.errore);
        if (!difetti)
            return r;
        auto difettiPerCento = perCentoMetri(*difetti, v.mtLordi, &r.errore);
        if (!difettiPerCento)
            return r;
        r.scelta = bandaScelta(*difettiPerCento, n.dife2, n.dife3);
        return r;
    }
    case Modo::PuntiMq: {
        // No measured width: no grade, and nothing is asked of the points.
        if (v.altezzaMisurata <= Amount())
            return r;
        // The metres are checked by hand because this formula divides directly, without
        // perCentoMetri and its tests.
        if (!v.mtLordi) {
            r.errore = kMetriMancanti;
            return r;
        }
        if (v.mtLordi->isZero()) {
            r.errore = kMetriZero;
            return r;
        }
        auto p = punti(scala, &r.errore);
        if (!p)
            return r;
        // Points per 100 square metres (width in cm): the quotient kept with
        // four decimals as every other one, then to the whole number, so
        // 4.500045 is the half 4.5000 and goes to 4.
        const double q = 10000.0 * p->toDouble() / (v.altezzaMisurata.toDouble() * v.mtLordi->toDouble());
        // The factor 10000 joins the 100 of "per 100 square metres" with the 100 cm in a metre: 30
        // points on 200 m at 150 cm, which is 300 square metres, give 300000 / 30000 = 10.
        const std::optional<Amount> perMq = Amount::fromDouble(q);
        if (!perMq) {
            r.errore = u"punti per 100 m² fuori scala"_s;
            return r;
        }
        r.scelta = bandaScelta(perMq->round(0, Rounding::HalfEven), n.freq2, n.freq3);
        return r;
    }
    case Modo::Bonifico: {
        // A percentage of the gross metres; under bandeSenzaValore a value
        // or metres the piece does not hold give no band (nullopt, no
        // error), while metres of 0 still fail.
        bool fallito = false;
        // Returns nullopt in two senses, told apart by fallito: left false, the band is merely
        // absent and grading goes on; set true, errore holds the reason and the caller must
        // return.
        auto perCento = [&](const std::optional<Amount> &x, const QString &mancante) -> std::optional<Amount> {
            if (profilo.bandeSenzaValore && (!x || !v.mtLordi))
                return std::nullopt;
            if (!x) {
                r.errore = mancante;
                fallito = true;
                return std::nullopt;
            }
            const std::optional<Amount> q = perCentoMetri(*x, v.mtLordi, &r.errore);
            fallito = !q;
            return q;
        };
        const std::optional<Amount> percentuale = perCento(v.bonifico, kBonificoMancante);
        if (fallito)
            return r;
        // Not softened by bandeSenzaValore: the plain count is needed for the third band below, so
        // a missing count still fails.
        auto difetti = numeroDifetti(v, profilo.contaK, &r.errore);
        if (!difetti)
            return r;
        const std::optional<Amount> frequenza = perCento(difetti, kDifettiMancanti);
        if (fallito)
            return r;
        // An absent band becomes 0, below every real band, so std::max passes over it.
        auto banda = [](const std::optional<Amount> &x, Amount t2, Amount t3) {
            return x ? bandaScelta(*x, t2, t3) : 0;
        };
        // Three bands compete: allowance percentage, defects per 100 m and the plain defect count.
        // On 50 m, 2 m of allowance are 4 % and 3 defects are 6 per 100 m, while dife2/3 is
        // compared with the 3 itself.
        r.scelta = std::max({banda(percentuale, n.perc2, n.perc3), banda(frequenza, n.freq2, n.freq3),
                             bandaScelta(*difetti, n.dife2, n.dife3)});
        return r;
    }
    }
    return r;
}

QString notazioneScelta(const QString &scelta, const CriteriNorma &norma)
{
    static const QStringList cifre = {u"1"_s, u"2"_s, u"3"_s};
    const int i = cifre.indexOf(scelta);
    // Grades such as "0", "9" or the empty text pass through. Apply the conversion once only:
    // under scZero "2" becomes "1", and a second pass would make it "0".
    if (i < 0)
        return scelta;
    if (norma.scABC)
        return QStringList{u"A"_s, u"B"_s, u"C"_s}.at(i);
    if (norma.scZero)
        return QStringList{u"0"_s, u"1"_s, u"2"_s}.at(i);
    if (norma.sc5)
        return QStringList{u"1"_s, u"2"_s, u"5"_s}.at(i);
    if (norma.profilo == u"BSK"_s)
        return QStringList{u"A"_s, u"P"_s, u"B"_s}.at(i);
    return scelta;
}

QString sceltaPezzaArchiviata(const DbValue &punti, const ValoriScelta &v, const CriteriNorma &norma)
{
    // The points stored on the piece, for both points criteria.
    FontePunti fonte = [&](ScalaPunti, QString *errore) -> std::optional<Amount> {
        // The requested scale is ignored, as the piece holds a single points value; criteria 2 and
        // 4 therefore grade a stored piece alike.
        if (punti.isNull()) {
            *errore = u"punti mancanti"_s;
            return std::nullopt;
        }
        auto p = valoreScelta(punti);
        if (!p)
            *errore = u"punti non numerici"_s;
        return p;
    };
    RisultatoScelta r = calcolaSceltaDaNorma(SceltaPezzaArchiviata, v, norma, fonte);
    // The reason is dropped here: callers of this function see only the empty text.
    if (!r.riuscito())
        return {};
    return QString::number(r.scelta);
}

ValoriScelta valoriSceltaPezza(const DbValue &mtLordi, const DbValue &bonifico, const DbValue &numDifP,
                               const DbValue &numDifM, const DbValue &numDifG, const DbValue &numDifS)
{
    // The K count, width, comment and customer piece number stay unset; the SceltaPezzaArchiviata
    // profile reaches no branch that reads them.
    ValoriScelta v;
    v.mtLordi = valoreScelta(mtLordi);
    v.bonifico = valoreScelta(bonifico);
    v.numDifP = valoreScelta(numDifP);
    v.numDifM = valoreScelta(numDifM);
    v.numDifG = valoreScelta(numDifG);
    v.numDifS = valoreScelta(numDifS);
    return v;
}

QString CalcolaSceltaPezza(const QString &dispo, Amount progressivo, const QString &connection, bool *illeggibile)
{
    // Cleared before any return, so that a flag left over from an earlier call is not mistaken for
    // this one's.
    if (illeggibile)
        *illeggibile = false;
    if (progressivoDiScarto(progressivo))
        return u"9"_s;
    const QString conn = connectionOrMain(connection);
    // The work order as typed and with the one blank an importer leaves
    // after its number, through the index: reports grade once per piece.
    // Kept under both spellings, it is two work orders with a norm each:
    // only a piece of the spelling given is its piece (one under the other
    // would be graded by a norm not its own), the rows of that spelling
    // first.
    const QString codice = dispo.trimmed();
    const QString comeDato = codiceDellaChiave(dispo);
    const auto fallita = [illeggibile] {
        if (illeggibile)
            *illeggibile = true;
        return QString();
    };

    ValoriScelta v;
    DbValue lavor;
    {
        Query q(conn);
        // The parameters follow the placeholders in order: the two spellings, the progressive,
        // those of the spelling condition and, appended last, the spelling for ORDER BY. A change
        // to the SQL text must keep them in step.
        if (!q.exec(u"SELECT KQ02_LAVOR, KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_NUMDIFP, KQ02_NUMDIFM, KQ02_NUMDIFG, "
                    "KQ02_NUMDIFS FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND KQ02_COD_PROG = ? AND "_s
                        + condizioneSpellingDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s)
                        + u" ORDER BY CASE WHEN KQ02_COD_NUMERO_KQ01 = ? THEN 0 ELSE 1 END LIMIT 1"_s,
                    Params{codice, codice + u' ', progressivo} + parametriSpellingDellaDispo(dispo)
                        << DbValue(comeDato)))
            return fallita();
        // Finding no row is not a read failure: the values stay missing, and grading then fails
        // only if the norm's criterion uses one of them.
        if (q.next()) {
            lavor = q.value(0);
            v = valoriSceltaPezza(q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6));
        }
    }
    QString codiceNorma;
    {
        Query q(conn);
        if (!q.exec(u"SELECT KQ01_NORMA FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                    "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END LIMIT 1"_s,
                    {codice, codice + u' ', comeDato}))
            return fallita();
        // A work order that does not exist gives the empty text without raising illeggibile,
        // unlike the failed read above.
        if (!q.next())
            return {};
        // As stored: of a norm kept under both spellings, the one it names.
        codiceNorma = testoComeSalvato(q.value(0));
    }
    bool normaIlleggibile = false;
    auto norma = caricaCriteriNorma(codiceNorma, conn, &normaIlleggibile);
    // Tested before the missing norm, because a norm that could not be read must be reported as a
    // failure and not as absent.
    if (normaIlleggibile)
        return fallita();
    if (!norma)
        return {};
    return sceltaPezzaArchiviata(lavor, v, *norma);
}

QString sceltaPezzaPerStampa(const QString &dispo, Amount progressivo, const QString &connection)
{
    bool illeggibile = false;
    const QString scelta = CalcolaSceltaPezza(dispo, progressivo, connection, &illeggibile);
    // The empty text alone could also mean a grade that cannot be computed, so the flag decides
    // whether to throw.
    if (illeggibile)
        throw std::runtime_error(QStringLiteral("Lettura della scelta della pezza %1 della disposizione %2 non riuscita")
                                     .arg(progressivo.toDecimalString(), dispo.trimmed())
                                     .toStdString());
    return scelta;
}

QString CifraControllo(const QString &codice)
{
    // Only the characters '0' to '9' count, and short codes are read as if filled with zeros on
    // the right; anything past the eighth character is ignored.
    auto cifra = [&](int posizione) {
        if (posizione >= codice.size())
            return 0;
        const QChar c = codice.at(posizione);
        return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
    };
    int somma = 0;
    for (int i = 0; i < 8; i += 2)
        somma += cifra(i);
    for (int i = 1; i < 8; i += 2) {
        // A doubled digit above 9 is replaced by the sum of its two digits: 7 doubles to 14 and
        // adds 1 + 4 = 5.
        int e = 2 * cifra(i);
        somma += e > 9 ? 1 + (e - 10) : e;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten. For
    // "12345678" the sum is 16 + 22 = 38, so the check digit is 2.
    return QString::number((10 - somma % 10) % 10);
}

} // namespace tz
