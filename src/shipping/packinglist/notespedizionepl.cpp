#include "shipping/packinglist/notespedizionepl.h"

#include "core/convert.h"
#include "platform/db/codicesalvato.h"
#include "quality/clinorm.h"

#include <algorithm>

namespace tz {

using namespace Qt::StringLiterals;

int plcCodiceLingua(const QString &testo)
{
    const auto v = Amount::fromDecimalString(testo);
    if (!v || *v != Amount(static_cast<long long>(v->wholePart())))
        return -1;
    return int(std::clamp<int64_t>(v->wholePart(), -1, 99));
}

QString plcRigaBolla(Transaction &tx, const QString &dispo, const QString &cliente)
{
    // The work order also where its code keeps the importer's blank; the
    // one stored exactly as given first, then the code without the blank.
    Params pd = codiceComeSalvato(dispo);
    pd << DbValue(dispo);
    auto q = tx.select(u"SELECT KQ01_BOLLAN, KQ01_BOLLAD, KQ01_CLIENTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 "
                       "IN (?, ?) ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, "
                       "LENGTH(KQ01_COD_NUMERO_KQ02)"_s,
                       pd);
    if (!q || !q->next())
        return {};
    const DbValue bollaN = q->value(0);
    const DbValue bollaD = q->value(1);
    const DbValue suoCliente = q->value(2);
    // A work order that came with no incoming note has none to settle: a
    // line "Saldo DDT numero  del ;" would name none to the customer.
    if (NullInTesto(bollaN).trimmed().isEmpty())
        return {};
    // A customer that names no customer has no language: the one kept
    // under code 0 is nobody's.
    const int64_t codice = codiceDelCliente(NullInTesto(suoCliente));
    const auto lingua = codice > 0 ? tx.scalar(u"SELECT KQ12_Lingua FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s,
                                               {Amount(static_cast<long long>(codice))})
                                   : std::optional<DbValue>();
    // The code is a short text compared by its value ("01" is English); an
    // empty one, or one that is no number, names no language.
    const QString t = lingua ? NullInTesto(*lingua).trimmed() : QString();
    const int l = t.isEmpty() ? -1 : plcCodiceLingua(t);
    // One incoming note however each work order stored its number (an
    // importer keeps the blanks of the customer's record): the line prints
    // it trimmed, and a sibling still open is one whatever its blanks, and
    // the customer's whether or not a blank follows its customer code.
    // A customer number is the customer's however a work order stores it
    // (" 100", "0100", the importer's "100 "), as the wizard offers them.
    Params pa{bollaN};
    QString delCliente = u"KQ01_CLIENTE IN (?, ?)"_s;
    if (codiceDelCliente(cliente) > 0) {
        const CondizioneClienteDispo cc = condizioneClienteDispo(tx.dialect(), cliente);
        delCliente = cc.sql;
        pa << cc.valore;
    } else {
        pa << codiceComeSalvato(cliente);
    }
    const auto aperte = tx.scalar(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE LOWER(TRIM(KQ01_BOLLAN)) = LOWER(TRIM(?)) "
                                  "AND "_s
                                      + delCliente + u" AND KQ01_STATO IN ('A', 'C')"_s,
                                  pa);
    const bool saldo = !aperte || NullInLong(*aperte) == 0;
    QString prefisso;
    if (l == 0)
        prefisso = saldo ? u"Saldo DDT numero "_s : u"Acconto DDT numero "_s;
    else if (l == 1)
        prefisso = saldo ? u"Balance DDT nr. "_s : u"Account DDT nr. "_s;
    else if (l == 3)
        prefisso = saldo ? u"Saldo DDT numero "_s : u"Teilbetrag DDT nr. "_s;
    else
        return {};
    return prefisso + NullInTesto(bollaN).trimmed() + u" del "_s + NullInTesto(bollaD) + u';';
}

QString plcNoteSped(const QStringList &righe)
{
    constexpr qsizetype larghezza = 254;
    // No line at all is the empty text, never Null.
    QString out = u""_s;
    for (int i = 0; i < righe.size(); ++i) {
        if (i > 0 && righe[i] == righe[i - 1])
            continue;
        const QString riga = righe[i].trimmed();
        if (riga.isEmpty())
            continue;
        const QString con = out.isEmpty() ? riga : out + u' ' + riga;
        if (con.size() > larghezza)
            break;
        out = con;
    }
    return testoNonNullo(out);
}

} // namespace tz
