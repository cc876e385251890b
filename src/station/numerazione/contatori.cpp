/*
 * Steps the counters held in KQ12_CliNorm, KQ11_NORME and KQ40_PROGRESSIVI, from which piece
 * numbers are made. Each step reads its row with selectForUpdate, works out the next value and
 * writes it through the caller's transaction, which it neither commits nor rolls back. An empty
 * result means failure, with the reason in the caller's error text, so the caller must then give
 * up its transaction. The customer counter alone is driven by a profile, which decides the year
 * key, mark, serial width and step.
 */
#include "contatori.h"
#include "numerazione.h"

#include "core/convert.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"

#include <algorithm>

namespace tz {

using namespace Qt::StringLiterals;

namespace profili {
// name, year digits, mark, serial width, first, step, prefix, linked, Null stays
const ProfiloContatore NumeraRP1ClienteCollegato{u"NumeraRP1ClienteCollegato"_s, 2, -1, 6, 1, 1, {}, true, false};
const ProfiloContatore NumeraRP1{u"NumeraRP1"_s, 2, -1, 6, 1, 1, {}, false, false};
// Five digits followed by "00": a serial of 7 digits stepping by 100, so
// the cut numbers can take the last two.
const ProfiloContatore NumeraPezzaL{u"NumeraPezzaL"_s, 2, -1, 7, 100, 100, u"L"_s, false, false};
const ProfiloContatore NumeraPezzaQ{u"NumeraPezzaQ"_s, 2, -1, 7, 100, 100, u"Q"_s, false, false};
const ProfiloContatore NumeraPezzaP{u"NumeraPezzaP"_s, 2, -1, 5, 1, 1, u"P"_s, false, false};
// The mark sits between year and serial: the first counter of 2025 is 25, 7, 0000100, that is
// 2570000100.
const ProfiloContatore NumeraPezza7{u"NumeraPezza7"_s, 2, 7, 7, 100, 100, {}, false, false};
const ProfiloContatore NumeraPezza6{u"NumeraPezza6"_s, 2, 6, 7, 100, 100, {}, false, false};
// A one-digit year key and a first serial of 10001 make 510001 the first counter of 2025.
const ProfiloContatore NumeraPezzaAnno{u"NumeraPezzaAnno"_s, 1, -1, 5, 10001, 1, {}, false, false};
const ProfiloContatore IncrementaContatore{u"IncrementaContatore"_s, 0, -1, 0, 1, 1, {}, false, true};
const ProfiloContatore ContatoreSemplice{u"ContatoreSemplice"_s, 0, -1, 0, 1, 1, {}, false, true};
} // namespace profili

namespace {

qint64 numContPotenza(int esponente)
{
    // An exponent of 0 gives 1, so a profile without mark or year digits needs no special case.
    qint64 p = 1;
    for (int i = 0; i < esponente; ++i)
        p *= 10;
    return p;
}

bool numContErrore(QString *errore, const QString &testo)
{
    if (errore)
        *errore = testo;
    return false;
}

} // namespace

QString cifreFisse(qint64 n, int larghezza)
{
    if (n < 0)
        return {};
    const QString s = QString::number(n);
    // A number too wide is refused rather than cut: 45 in width 5 gives "00045", 123456 gives an
    // empty string.
    if (s.size() > larghezza)
        return {};
    return QString(larghezza - s.size(), u'0') + s;
}

QString ProfiloContatore::testo(qint64 contatore) const
{
    const int w = larghezza();
    const QString s = QString::number(contatore);
    // Puts back the zeros a number loses: with width 8 the counter 5000001 of year 05 reads
    // "05000001". Unlike cifreFisse, a counter wider than the profile comes back whole, and width
    // 0 adds no zeros.
    return w > s.size() ? QString(w - s.size(), u'0') + s : s;
}

QString messaggioNormaNonCorretta() { return QStringLiteral("NORMA IMPOSTATA NON CORRETTAMENTE"); }

std::optional<PassoContatore> passoContatoreCliente(Transaction &tx, const ProfiloContatore &p,
                                                    const Amount &codice, const QString &psp3, int anno,
                                                    QString *errore)
{
    DbValue chiave = codice;
    // For a linked profile the key comes from psp3 alone and `codice` is not used. From here on
    // `chiave` names the row both read and written, so the linked customer's counter moves.
    if (p.clienteCollegato) {
        const QString collegato = psp3.trimmed();
        const std::optional<Amount> c = Amount::fromDecimalString(collegato);
        if (collegato.isEmpty() || !c) {
            numContErrore(errore, messaggioNormaNonCorretta());
            return std::nullopt;
        }
        chiave = *c;
    }
    std::optional<Query> q =
        tx.selectForUpdate(u"SELECT KQ12_CONTA FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s, {chiave});
    if (!q) {
        numContErrore(errore, u"Errore nella lettura del contatore del cliente: "_s + tx.lastError());
        return std::nullopt;
    }
    if (!q->next()) {
        numContErrore(errore, p.clienteCollegato
                                  ? messaggioNormaNonCorretta()
                                  : u"Parametri del cliente %1 non trovati: contatore pezze non disponibile."_s
                                        .arg(NullInTesto(chiave)));
        return std::nullopt;
    }
    PassoContatore out;
    out.prima = q->value(0);
    // Blank text counts as never set, just like Null.
    const bool nullo = out.prima.isNull() || (out.prima.isText() && out.prima.text().trimmed().isEmpty());
    if (nullo && p.nullResta)
        return out; // a counter never set gives no number and stays as it is

    // -1 stands for a counter never set. It fails the `prima >= 0` test below, so a yearly counter
    // starts at its first serial.
    const qint64 prima = nullo ? -1 : NullInValuta(out.prima).wholePart();
    qint64 dopo = 0;
    if (p.cifreAnno == 0) {
        // A negative stored value is raised to 0 first, so the plain counter then gives one step,
        // 1 for the profiles above.
        dopo = std::max<qint64>(prima, 0) + p.passo;
        if (p.cifre > 0 && dopo >= numContPotenza(p.cifre)) {
            numContErrore(errore, u"Contatore pezze del cliente esaurito (%1)."_s.arg(prima));
            return std::nullopt;
        }
    } else {
        const qint64 annoChiave = anno % numContPotenza(p.cifreAnno);
        const int resto = (p.marca >= 0 ? 1 : 0) + p.cifre;
        // These powers of ten split the counter into its parts. For NumeraPezza7 `resto` is 8
        // (mark plus 7 digits): dividing by 100000000 leaves the year key, and the remainder by
        // 10000000 leaves the serial.
        const qint64 potenzaResto = numContPotenza(resto);
        const qint64 potenzaSeriale = numContPotenza(p.cifre);
        qint64 seriale = p.primo;
        // Only a counter of this year's form goes on; any other restarts.
        if (prima >= 0 && prima < numContPotenza(p.cifreAnno + resto) && prima / potenzaResto == annoChiave) {
            // The serial is rounded down to a whole step before stepping, so digits below the step
            // do not carry on. With step 100, 2570001234 has serial 1234, cut to 1200 and stepped
            // to 1300, giving 2570001300.
            seriale = (prima % potenzaSeriale) / p.passo * p.passo + p.passo;
            // After 9999900 in a 7-digit serial the next step is 10000000, which would spill into
            // the mark or the year key, so it is refused before anything is written.
            if (seriale >= potenzaSeriale) {
                numContErrore(errore, u"Numerazione annuale del cliente esaurita: il contatore %1 è all'ultimo numero dell'anno."_s
                                          .arg(p.testo(prima)));
                return std::nullopt;
            }
        }
        // Reassembles year key, mark and serial. A profile without mark adds 0 there, and its
        // `resto` leaves no place for one.
        dopo = annoChiave * potenzaResto + (p.marca >= 0 ? p.marca * potenzaSeriale : 0) + seriale;
    }
    if (!tx.exec(u"UPDATE KQ12_CliNorm SET KQ12_CONTA = ? WHERE KQ12_CodCli_KQ01 = ?"_s, {Amount(dopo), chiave})) {
        numContErrore(errore, u"Errore nella scrittura del contatore del cliente: "_s + tx.lastError());
        return std::nullopt;
    }
    out.dopo = dopo;
    return out;
}

std::optional<qint64> passoContatoreNorma(Transaction &tx, const QString &norma, const QString &colonna,
                                          QString *errore, QString *psp)
{
    // The norm stored as named or with the one blank after its code an
    // importer leaves, as every look-up of a norm finds it; of a norm kept
    // under both spellings (two norms, each with its counters) the one the
    // code names as given, the importer's blank kept. The counter is
    // written back on the row that was read.
    const QString codice = norma.trimmed();
    // The column name is put into the SQL text because a name cannot be a bound parameter.
    // codiceComeSalvato has to supply the two values of the IN list; the one appended after them
    // serves the ORDER BY, whose first row is the only one read.
    std::optional<Query> q =
        tx.selectForUpdate(u"SELECT %1, KQ11_PSP, KQ11_Codice_KQ12 FROM KQ11_NORME WHERE KQ11_Codice_KQ12 IN (?, ?) "
                           "ORDER BY CASE WHEN KQ11_Codice_KQ12 = ? THEN 0 ELSE 1 END, KQ11_Codice_KQ12"_s.arg(colonna),
                           codiceComeSalvato(norma) << DbValue(codiceDellaChiave(norma)));
    if (!q) {
        numContErrore(errore, u"Errore nella lettura del contatore della norma: "_s + tx.lastError());
        return std::nullopt;
    }
    if (!q->next()) {
        numContErrore(errore, u"Norma %1 del contatore inesistente."_s.arg(codice));
        return std::nullopt;
    }
    const qint64 dopo = NullInValuta(q->value(0)).wholePart() + 1;
    // Filled before the counter is written, so it may hold a value even when the function then
    // fails.
    if (psp)
        *psp = NullInTesto(q->value(1));
    const DbValue memorizzato = q->value(2);
    if (!tx.exec(u"UPDATE KQ11_NORME SET %1 = ? WHERE KQ11_Codice_KQ12 = ?"_s.arg(colonna),
                 {Amount(dopo), memorizzato})) {
        numContErrore(errore, u"Errore nella scrittura del contatore della norma: "_s + tx.lastError());
        return std::nullopt;
    }
    return dopo;
}

std::optional<qint64> passoProgressivi(Transaction &tx, const QString &par1, const QString &par2, QString *errore)
{
    std::optional<Query> q = tx.selectForUpdate(
        u"SELECT KQ40_VALORI FROM KQ40_PROGRESSIVI WHERE KQ40_PAR1 = ? AND KQ40_PAR2 = ?"_s, {par1, par2});
    if (!q) {
        numContErrore(errore, u"Errore nella lettura dei progressivi: "_s + tx.lastError());
        return std::nullopt;
    }
    // 1 is the value for a pair that has no row yet; an existing row replaces it with its own
    // value plus 1. The number returned is the one stored: a row at 7 is written as 8 and gives 8.
    qint64 valore = 1;
    bool ok = false;
    if (q->next()) {
        valore = NullInValuta(q->value(0)).wholePart() + 1;
        ok = tx.exec(u"UPDATE KQ40_PROGRESSIVI SET KQ40_VALORI = ? WHERE KQ40_PAR1 = ? AND KQ40_PAR2 = ?"_s,
                     {Amount(valore), par1, par2});
    } else {
        ok = tx.exec(u"INSERT INTO KQ40_PROGRESSIVI (KQ40_PAR1, KQ40_PAR2, KQ40_VALORI) VALUES (?, ?, ?)"_s,
                     {par1, par2, Amount(valore)});
    }
    if (!ok) {
        numContErrore(errore, u"Errore nella scrittura dei progressivi: "_s + tx.lastError());
        return std::nullopt;
    }
    return valore;
}

} // namespace tz
