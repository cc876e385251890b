/*
 * Compares a row as an editor loaded it with what its save would write and with what the database
 * holds now, so that a save can notice what another workstation changed meanwhile.
 * stessoValoreLetto decides when two values count as equal; valoriCambiati uses it to drop columns
 * the form left alone, and cambiatiAltrove to tell a real conflict from two equal edits.
 * cambiatiDallaLettura runs the same check with the loaded values in place of the form's. Loaded
 * values are looked up by upper-case column name, so `letta` must be keyed that way.
 */
#include "normevalori.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/regional.h"

namespace tz {

using namespace Qt::StringLiterals;

bool flagSpuntato(const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Boolean: return v.boolean();
    case DbValue::Type::Integer: return v.integer() != 0;
    case DbValue::Type::Amount: return v.amount() != Amount();
    case DbValue::Type::Double: return v.real() != 0.0;
    case DbValue::Type::Text: {
        const QString t = v.text().trimmed();
        if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t.compare(u"vero", Qt::CaseInsensitive) == 0)
            return true;
        const auto n = regional::parseNumber(t);
        return n && *n != 0.0;
    }
    default: return false;
    }
}

bool stessoValoreLetto(const DbValue &letto, const DbValue &scritto)
{
    if (scritto.isNull() || letto.isNull())
        return scritto.isNull() && letto.isNull();
    // A text read never equals a written number, even when its digits are the same.
    const bool numero = letto.type() == DbValue::Type::Amount || letto.type() == DbValue::Type::Integer
                        || letto.type() == DbValue::Type::Double;
    switch (scritto.type()) {
    // Compared as ticks, not as stored: a column read as -1 matches a written true.
    case DbValue::Type::Boolean: return flagSpuntato(letto) == scritto.boolean();
    case DbValue::Type::Amount: return numero && NullInValuta(letto) == scritto.amount();
    case DbValue::Type::Integer:
        return numero && NullInValuta(letto) == Amount(static_cast<long long>(scritto.integer()));
    case DbValue::Type::Text: return letto.isText() && letto.text() == scritto.text();
    default: return false;
    }
}

RecordValues valoriCambiati(const RecordValues &valori, const QHash<QString, DbValue> &letta)
{
    RecordValues cambiati;
    for (const auto &[colonna, valore] : valori) {
        const auto it = letta.constFind(colonna.toUpper());
        if (it == letta.cend() || !stessoValoreLetto(*it, valore))
            cambiati.append({colonna, valore});
    }
    return cambiati;
}

// Changes both `valori` and `letta`. Say the load read 10, the row now holds 12 and the form
// writes 15: the first call gives a line and puts 12 in `letta`; a second call finds the stored 12
// equal to it, gives no line and leaves 15 to be written.
std::optional<QStringList> cambiatiAltrove(Transaction &tx, const QString &tabella, const QString &chiave,
                                           const Params &valoriChiave, RecordValues &valori,
                                           QHash<QString, DbValue> &letta,
                                           const std::function<QString(const QString &)> &didascalia,
                                           const QHash<QString, DbValue> &comeMostrati)
{
    if (valori.isEmpty())
        return QStringList();
    QStringList colonne;
    for (const auto &v : valori)
        colonne << v.first;
    // The columns are asked for in the order of `valori`, so result column i belongs to valori[i]
    // in the loop below.
    std::optional<Query> q = tx.selectForUpdate(
        u"SELECT "_s + colonne.join(u", "_s) + u" FROM "_s + tabella + u" WHERE "_s + chiave, valoriChiave);
    if (!q)
        return std::nullopt;
    QStringList righe;
    if (!q->next())
        return righe; // gone: the writer says so by the rows it writes
    RecordValues daScrivere;
    for (int i = 0; i < valori.size(); ++i) {
        const auto &[colonna, valore] = valori[i];
        const DbValue registrato = q->value(i);
        const auto it = letta.find(colonna.toUpper());
        // Null and an empty text read the same to the clerk: an editor
        // that writes a Null it showed as empty changed nothing of his.
        if (it == letta.end() || *it == registrato
            || NullInTesto(*it).trimmed() == NullInTesto(registrato).trimmed()) {
            daScrivere.append(valori[i]);
            continue;
        }
        if (stessoValoreLetto(registrato, valore)) {
            *it = registrato;
            daScrivere.append(valori[i]);
            continue;
        }
        // Left as the load read it: a save made again, after a refusal over
        // another field, must not take the other's value for the clerk's.
        const auto mostrato = comeMostrati.constFind(colonna.toUpper());
        // Skipping the append to daScrivere is what takes the column out of `valori`.
        if (mostrato != comeMostrati.cend() && *mostrato == valore)
            continue;
        daScrivere.append(valori[i]);
        const QString nome = didascalia ? didascalia(colonna) : QString();
        // Without a caption the name is cut after its first underscore. With no underscore indexOf
        // gives -1, mid starts at 0 and the whole name stays.
        righe << (nome.isEmpty() ? colonna.mid(colonna.indexOf(u'_') + 1) : nome) + u": qui \""_s
                     + NullInTesto(valore).trimmed() + u"\", registrato \""_s + NullInTesto(registrato).trimmed()
                     + u'"';
        *it = registrato;
    }
    valori = daScrivere;
    return righe;
}

std::optional<QStringList> cambiatiDallaLettura(Transaction &tx, const QString &tabella, const QString &chiave,
                                                const Params &valoriChiave, const QHash<QString, DbValue> &letta,
                                                const std::function<bool(const QString &)> &ignora,
                                                const std::function<QString(const QString &)> &didascalia)
{
    QStringList colonne = letta.keys();
    colonne.sort();
    RecordValues comeLetti;
    for (const QString &c : colonne)
        if (!ignora || !ignora(c))
            comeLetti.append({c, letta.value(c)});
    // What the load read is what "this form" holds: a column another
    // workstation changed is one whose stored value is no longer it.
    QHash<QString, DbValue> copia = letta;
    // cambiatiAltrove overwrites its record and its map, so it gets comeLetti and a copy, and the
    // caller's `letta` stays as loaded. When every column is ignored, the result is an empty list
    // without a query.
    return cambiatiAltrove(tx, tabella, chiave, valoriChiave, comeLetti, copia, didascalia);
}

// The second sentence holds because cambiatiAltrove has put the stored values in `letta`, so the
// next save finds no conflict there.
QString salvataggioSuCambiati(const QStringList &righe)
{
    return u"L'altra postazione ha cambiato:\n"_s + righe.join(u'\n')
           + u"\nSalvando di nuovo, i valori di questa maschera sostituiscono quelli registrati."_s;
}

QString campoNonNumerico(const QString &nomeCampo)
{
    return QStringLiteral("Il campo \"%1\" deve contenere un numero.").arg(nomeCampo);
}

DbValue valoreColonna(const Query &q, const QString &colonna)
{
    const int i = q.indexOf(colonna);
    return i < 0 ? DbValue() : q.value(i);
}

} // namespace tz
