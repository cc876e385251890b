/*
 * Turns the texts of a form's bound fields into typed values for a KQ02_PEZZE row, or into one
 * refusal message with the column it concerns. recordPezzaDaCampi walks the columns and picks the
 * checks by the type the schema registry gives: first whether the text reads as a number, then
 * whether the number is within the column's limits, or for plain text whether it fits the width.
 * The check functions share one convention: std::nullopt means accepted, a text is the message to
 * show. The first refusal ends the walk.
 */
#include "recordpezza.h"

#include "platform/db/schema.h"
#include "platform/regional.h"

#include <algorithm>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kTabellaPezze = u"KQ02_PEZZE"_s;

// Widths in centimetres kept as text (fields 28, 59 and 60).
bool larghezzaInTesto(const QString &colonna)
{
    static const QStringList larghezze = {u"KQ02_ALTEZZA_P"_s, u"KQ02_ALTTOTRIL"_s, u"KQ02_ALTTOTDIC"_s};
    return larghezze.contains(colonna, Qt::CaseInsensitive);
}

// What the commands give themselves, whatever the fields show.
bool nonDaiCampi(const QString &colonna)
{
    static const QStringList colonne = {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s, u"KQ02_NUM_PEZZA"_s,
                                        u"KQ02_DATA_LAV"_s};
    return colonne.contains(colonna, Qt::CaseInsensitive);
}

int caratteri(const QString &testo)
{
    // Counts code points, not the UTF-16 units of QString::size(): a character outside the basic
    // plane counts once, where size() gives 2.
    return int(testo.toUcs4().size());
}

} // namespace

std::optional<LimitePezza> limitePezza(const QString &colonna)
{
    struct Riga {
        const char *colonna;
        LimitePezza limite;
    };
    const Amount metri = Amount(9999) + Amount::fromRaw(9900);
    const Amount larghezza = Amount(999) + Amount::fromRaw(9900);
    static const Riga righe[] = {
        {"KQ02_MT_LORDI", {Amount(), metri}},    {"KQ02_MT_DICHIAR", {Amount(), metri}},
        {"KQ02_BONIFICO", {Amount(), metri}},    {"KQ02_BONCONC", {Amount(), metri}},
        {"KQ02_MTCOMME", {Amount(), metri}},     {"KQ02_PESO_NETTO", {Amount(), metri}},
        {"KQ02_SCELTA", {Amount(), Amount(9), true}},
        {"KQ02_ALTEZZADIC", {Amount(), larghezza}}, {"KQ02_ALTTOTDIC", {Amount(), larghezza}},
        {"KQ02_ALTEZZA_P", {Amount(), Amount(999)}}, {"KQ02_ALTTOTRIL", {Amount(), Amount(999)}},
        {"KQ02_NUMDIFK", {Amount(), Amount(999), true}},
    };
    // A column that is not in the table has no limits, and rifiutoLimitePezza then accepts
    // whatever value it is given.
    for (const Riga &r : righe)
        if (colonna.compare(QLatin1String(r.colonna), Qt::CaseInsensitive) == 0)
            return r.limite;
    return std::nullopt;
}

std::optional<QString> rifiutoLimitePezza(const QString &colonna, Amount valore, const QString &didascalia)
{
    const std::optional<LimitePezza> l = limitePezza(colonna);
    if (!l)
        return std::nullopt;
    // Both limits are themselves allowed. KQ02_SCELTA goes from 0 to 9 in whole numbers: 10 is
    // refused as too large, -1 as too small, and 2.5 because it differs from its whole part 2.
    if (valore > l->massimo)
        return regional::typedNumberTooLarge(didascalia, l->massimo);
    if (valore < l->minimo)
        return u"Il valore del campo \"%1\" non può essere inferiore a %2"_s.arg(didascalia,
                                                                             regional::numberText(l->minimo));
    if (l->intero && Amount(static_cast<long long>(valore.wholePart())) != valore)
        return u"Il valore del campo \"%1\" deve essere un numero intero"_s.arg(didascalia);
    return std::nullopt;
}

QString testoLarghezza(const QString &testo)
{
    QString t = testo.trimmed();
    // A point is taken for the decimal mark only where there is no comma: "150.5" becomes "150,5",
    // while "1.234,5" keeps its point.
    if (!t.contains(u','))
        t.replace(u'.', u',');
    return t;
}

std::optional<QString> rifiutoTestoPezza(const QString &colonna, const QString &testo, const QString &didascalia)
{
    const TableDef *t = SchemaRegistry::instance().table(kTabellaPezze);
    const ColumnDef *c = t ? t->column(colonna) : nullptr;
    // A column the schema lacks, a type other than Text or a width of 0 or less sets no limit; a
    // text of exactly the width passes.
    if (!c || c->type != ColumnType::Text || c->width <= 0 || caratteri(testo) <= c->width)
        return std::nullopt;
    return u"Il campo \"%1\" può contenere al massimo %2 caratteri."_s.arg(didascalia).arg(c->width);
}

std::optional<QString> rifiutoNumeroCampo(const QString &testo, const QString &didascalia, const QString &colonna)
{
    // An empty text is accepted, so std::nullopt from here does not promise a number:
    // recordPezzaDaCampi tests for empty again before it dereferences readTypedAmount.
    if (testo.trimmed().isEmpty())
        return std::nullopt;
    bool entra = true;
    if (!colonna.isEmpty()) {
        const TableDef *t = SchemaRegistry::instance().table(kTabellaPezze);
        const ColumnDef *c = t ? t->column(colonna) : nullptr;
        // Measured trimmed because testoLarghezza trims before the text is recorded, and changing
        // points to commas keeps the length. A number too long for its column gets the same
        // message as a text that is no number.
        entra = !c || c->type != ColumnType::Text || c->width <= 0 || caratteri(testo.trimmed()) <= c->width;
    }
    if (entra && regional::readTypedAmount(testo))
        return std::nullopt;
    return regional::typedNumberRefused(didascalia);
}

RecordCampi recordPezzaDaCampi(const QHash<QString, QString> &legati, const DidascaliaColonna &didascalia)
{
    RecordCampi r;
    const TableDef *t = SchemaRegistry::instance().table(kTabellaPezze);
    // By column name, so that the field refused first is always the same one.
    QStringList colonne = legati.keys();
    std::sort(colonne.begin(), colonne.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString &nome : std::as_const(colonne)) {
        const ColumnDef *c = t ? t->column(nome) : nullptr;
        if (!c || nonDaiCampi(c->name))
            continue;
        const QString testo = legati.value(nome);
        const QString d = didascalia ? didascalia(c->name) : QString();
        const QString campo = d.isEmpty() ? c->name : d;
        auto rifiuta = [&](const QString &messaggio) {
            // Values gathered from earlier columns are cleared, so a refused record carries only
            // the message and the column.
            r.rifiuto = messaggio;
            r.colonna = c->name;
            r.valori.clear();
            return r;
        };
        switch (c->type) {
        case ColumnType::Money:
        case ColumnType::Integer:
        case ColumnType::Double: {
            if (const auto no = rifiutoNumeroCampo(testo, campo))
                return rifiuta(*no);
            // An emptied number field is recorded as Null, not left out of the record.
            if (testo.trimmed().isEmpty()) {
                setRecordValue(r.valori, c->name, DbValue());
                break;
            }
            const Amount v = *regional::readTypedAmount(testo);
            if (const auto fuori = rifiutoLimitePezza(c->name, v, campo))
                return rifiuta(*fuori);
            if (c->type == ColumnType::Integer)
                setRecordValue(r.valori, c->name, DbValue(static_cast<long long>(v.toInteger())));
            else if (c->type == ColumnType::Double)
                setRecordValue(r.valori, c->name, DbValue(v.toDouble()));
            else
                setRecordValue(r.valori, c->name, DbValue(v));
            break;
        }
        case ColumnType::Text:
        case ColumnType::Memo:
            // Widths pass the number checks but are recorded as text: " 150.5 " becomes "150,5".
            // An empty one skips the limits, having no amount to test.
            if (larghezzaInTesto(c->name)) {
                if (const auto no = rifiutoNumeroCampo(testo, campo, c->name))
                    return rifiuta(*no);
                if (!testo.trimmed().isEmpty())
                    if (const auto fuori = rifiutoLimitePezza(c->name, *regional::readTypedAmount(testo), campo))
                        return rifiuta(*fuori);
                setRecordValue(r.valori, c->name, DbValue(testoLarghezza(testo)));
                break;
            }
            if (const auto lungo = rifiutoTestoPezza(c->name, testo, campo))
                return rifiuta(*lungo);
            // Recorded as typed, outer spaces included, so rifiutoTestoPezza counts those spaces
            // too.
            setRecordValue(r.valori, c->name, DbValue(testo));
            break;
        // Fields of these types are passed over: they neither enter the record nor cause a
        // refusal.
        case ColumnType::DateTime:
        case ColumnType::Boolean:
        case ColumnType::Identity:
            break;
        }
    }
    return r;
}

} // namespace tz
