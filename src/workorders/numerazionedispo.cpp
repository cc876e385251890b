#include "numerazionedispo.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/regional.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kNdTabella = u"KQ01_SCHEDE"_s;
const QString kNdNumero = u"KQ01_COD_NUMERO_KQ02"_s;

QString ndSetteCifre(int64_t n)
{
    return QString::number(n).rightJustified(7, u'0');
}

} // namespace

int ultimeCinqueCifre(const QString &valore)
{
    // The setting as a whole number: a text that is not one reads 0 ("12abc" too).
    const int64_t v = NullInValuta(DbValue(valore.trimmed())).wholePart();
    const QString testo = u"000000"_s + QString::number(v > 0 ? v : 0);
    return testo.right(5).toInt();
}

BandaDispo leggiBandaDispo(bool *illeggibile)
{
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), illeggibile);
    return {ultimeCinqueCifre(zerirad.value(u"Varie"_s, u"dispomin"_s)),
            ultimeCinqueCifre(zerirad.value(u"Varie"_s, u"dispomax"_s))};
}

std::optional<BandaDispo> bandaDispoPerNumerare(QString *motivo)
{
    bool illeggibile = false;
    const BandaDispo banda = leggiBandaDispo(&illeggibile);
    if (illeggibile) {
        if (motivo)
            *motivo = u"Impossibile leggere zerirad.ini ([Varie] dispomin, dispomax)"_s;
        return std::nullopt;
    }
    return banda;
}

QString prefissoAnno(int anno)
{
    return QString::number(((anno % 100) + 100) % 100).rightJustified(2, u'0');
}

namespace {

// The year's numbers that count, within the band: (basso, alto]. A band
// whose minimum lies above its maximum starts at its minimum and runs to
// the year's end: the first number is the minimum + 1, as the workplace
// asked, and the next ones count on from it instead of repeating it.
std::pair<int64_t, int64_t> ndIntervallo(int anno, const BandaDispo &banda)
{
    const int64_t base = int64_t(((anno % 100) + 100) % 100) * 100000;
    if (!banda.attiva())
        return {base, base + 99999};
    return {base + banda.min5, base + (banda.min5 > banda.max5 ? 99999 : banda.max5)};
}

// The number `n` when the band still holds it; else nullopt and the message.
std::optional<QString> ndEntro(int64_t n, int anno, const BandaDispo &banda, QString *motivo)
{
    const auto [basso, alto] = ndIntervallo(anno, banda);
    if (n > alto) {
        if (motivo)
            *motivo = banda.attiva()
                          ? u"I numeri di disposizione da %1 a %2 sono esauriti: nessuna disposizione creata."_s
                                .arg(ndSetteCifre(basso + 1), ndSetteCifre(alto))
                          : u"I numeri di disposizione dell'anno %1 sono esauriti: nessuna disposizione creata."_s
                                .arg(prefissoAnno(anno));
        return std::nullopt;
    }
    return ndSetteCifre(n);
}

// The first number from `n` on that names no origin pieces. A deleted work
// order's origin pieces stay under its number until the archive clean-up:
// drawn again, the number would give the new order those rolls (another
// customer's, maybe) at the stations, on the labels and in the exports.
// Under either spelling of the number (the blank an importer leaves).
// nullopt when the look-up fails (the transaction has failed).
std::optional<int64_t> ndSenzaPezzeRimaste(Transaction &tx, int64_t n)
{
    for (;; ++n) {
        const std::optional<DbValue> rimaste = tx.scalar(
            u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 IN (?, ?)"_s,
            codiceComeSalvato(ndSetteCifre(n)));
        if (!rimaste)
            return std::nullopt;
        if (NullInLong(*rimaste) == 0)
            return n;
    }
}

} // namespace

std::optional<QString> ProssimoNumeroDispo(Transaction &tx, int anno, const BandaDispo &banda, QString *motivo,
                                           bool contaDuplicati)
{
    if (motivo)
        motivo->clear();
    const auto [basso, alto] = ndIntervallo(anno, banda);
    // A number stored with blanks after it (an importer leaves one) is that
    // number, at the top of the band too: drawn again it would be a second
    // work order that every look-up takes for the first.
    const auto n = tx.nextNumber(kNdTabella, kNdNumero,
                                 u"LENGTH(RTRIM(KQ01_COD_NUMERO_KQ02)) = 7 AND KQ01_COD_NUMERO_KQ02 > ? "
                                 "AND RTRIM(KQ01_COD_NUMERO_KQ02) <= ?"_s,
                                 {ndSetteCifre(basso), ndSetteCifre(alto)}, basso + 1);
    if (!n)
        return std::nullopt;
    int64_t prossimo = *n;
    if (contaDuplicati && !banda.attiva()) {
        // Without a band the form counts a duplicate's progressive too:
        // 2600150A stored makes the next number 2600151.
        auto q = tx.select(u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE LENGTH(KQ01_COD_NUMERO_KQ02) > 7 "
                           "AND SUBSTR(KQ01_COD_NUMERO_KQ02, 1, 7) > ? AND SUBSTR(KQ01_COD_NUMERO_KQ02, 1, 7) <= ?"_s,
                           {ndSetteCifre(basso), ndSetteCifre(alto)});
        if (!q)
            return std::nullopt;
        while (q->next()) {
            const QString sette = q->value(0).isText() ? q->value(0).text().left(7) : QString();
            bool cifre = sette.size() == 7;
            for (const QChar c : sette)
                cifre = cifre && c >= u'0' && c <= u'9';
            if (cifre)
                prossimo = std::max<int64_t>(prossimo, sette.toLongLong() + 1);
        }
    }
    const std::optional<int64_t> libero = ndSenzaPezzeRimaste(tx, prossimo);
    if (!libero)
        return std::nullopt;
    return ndEntro(*libero, anno, banda, motivo);
}

std::optional<QString> SerieDispo::prossimo(Transaction &tx, QString *motivo)
{
    std::optional<QString> n;
    if (m_ultimo.isEmpty()) {
        n = ProssimoNumeroDispo(tx, m_anno, m_banda, motivo);
    } else {
        if (motivo)
            motivo->clear();
        // The transaction's own rows are the highest: on from the last one,
        // past numbers a deleted order's origin pieces still name.
        const std::optional<int64_t> libero = ndSenzaPezzeRimaste(tx, m_ultimo.toLongLong() + 1);
        if (!libero)
            return std::nullopt;
        n = ndEntro(*libero, m_anno, m_banda, motivo);
    }
    if (n)
        m_ultimo = *n;
    return n;
}

std::optional<QString> numeroLibero(Transaction &tx, const QString &numero, const BandaDispo &banda, bool *cambiato,
                                    QString *motivo)
{
    if (cambiato)
        *cambiato = false;
    if (motivo)
        motivo->clear();
    // The numbering lock first: nobody may store this number between the
    // look-up and our insert.
    if (!tx.nextNumber(kNdTabella, kNdNumero, u"1 = 0"_s))
        return std::nullopt;
    // Taken under either of its stored spellings (the blank an importer leaves).
    const auto c = tx.scalar(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?)"_s,
                             codiceComeSalvato(numero));
    if (!c)
        return std::nullopt;
    if (NullInLong(*c) == 0)
        return numero;
    // The taken number's progressive + 1 under this year's prefix, as the
    // office expects; when that one is taken too (or there is no
    // progressive to count on), the year's next number instead of a twin.
    // Only within the workplace's band: past its top the next number is
    // another workplace's.
    bool cifre = false;
    const int progressivo = numero.mid(2, 5).trimmed().toInt(&cifre);
    const int anno = QDate::currentDate().year();
    const auto [basso, alto] = ndIntervallo(anno, banda);
    const int64_t candidato = basso - basso % 100000 + progressivo + 1;
    if (cifre && progressivo >= 0 && progressivo < 99999 && candidato > basso && candidato <= alto) {
        const QString seguente = prefissoAnno(anno) + QString::number(progressivo + 1).rightJustified(5, u'0');
        const auto s = tx.scalar(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?)"_s,
                                 codiceComeSalvato(seguente));
        if (!s)
            return std::nullopt;
        // Nor one a deleted order's origin pieces still name.
        const std::optional<int64_t> senzaPezze =
            NullInLong(*s) == 0 ? ndSenzaPezzeRimaste(tx, candidato) : std::optional<int64_t>();
        if (NullInLong(*s) == 0 && !senzaPezze)
            return std::nullopt;
        if (senzaPezze == candidato) {
            if (cambiato)
                *cambiato = true;
            return seguente;
        }
    }
    const auto nuovo = ProssimoNumeroDispo(tx, anno, banda, motivo, true);
    if (nuovo && cambiato)
        *cambiato = true;
    return nuovo;
}

std::optional<QString> NuovoCodiceDuplicato(Transaction &tx, const QString &codice)
{
    const QString base = codice.trimmed();
    if (base.size() < 7)
        return std::nullopt;
    const QString sette = base.left(7);
    if (!tx.nextNumber(kNdTabella, kNdNumero, u"1 = 0"_s))
        return QString();
    auto q = tx.select(u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE SUBSTR(KQ01_COD_NUMERO_KQ02, 1, 7) = ?"_s,
                       {sette});
    if (!q)
        return QString();
    QChar piuAlta;
    while (q->next()) {
        const QString c = q->value(0).isText() ? q->value(0).text().trimmed() : QString();
        if (c.size() == 8) {
            const QChar l = c.at(7).toUpper();
            if (l >= u'A' && l <= u'Z' && (piuAlta.isNull() || l > piuAlta))
                piuAlta = l;
            else if (!(l >= u'A' && l <= u'Z'))
                piuAlta = u'Z'; // a suffix that is no letter: nothing sure to follow it
        }
    }
    if (piuAlta.isNull())
        return sette + u'A';
    if (piuAlta >= u'Z')
        return QString();
    return sette + QChar(piuAlta.unicode() + 1);
}

std::optional<int64_t> prossimoNumeroPezza(Transaction &tx, QString *motivo, bool oltreLaBanda)
{
    if (motivo)
        motivo->clear();
    // A file that stands but cannot be read is no band: read as none, the
    // number would be drawn from another workplace's.
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile) {
        if (motivo)
            *motivo = u"Impossibile leggere zerirad.ini ([Varie] pezzamin, pezzamax): nessun numero di pezza "
                      "assegnato."_s;
        return std::nullopt;
    }
    const int64_t minimo = int64_t(regional::leadingNumber(zerirad.value(u"Varie"_s, u"pezzamin"_s)));
    const int64_t massimo = int64_t(regional::leadingNumber(zerirad.value(u"Varie"_s, u"pezzamax"_s)));
    const int64_t primo = minimo > 0 ? minimo + 1 : 1;
    std::optional<int64_t> n;
    if (massimo > 0)
        n = tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, u"KQ02_NUM_PEZZA >= ? AND KQ02_NUM_PEZZA <= ?"_s,
                          {Amount(static_cast<long long>(minimo)), Amount(static_cast<long long>(massimo))}, primo);
    else {
        n = tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, {}, {}, 1);
        // Without a band the minimum only starts an empty table: once pieces
        // exist the number follows the highest, whatever the minimum says.
        if (n && *n == 1 && !oltreLaBanda)
            n = primo;
    }
    if (n && massimo > 0 && *n > massimo && !oltreLaBanda) {
        if (motivo)
            *motivo = u"I numeri di pezza da %1 a %2 sono esauriti."_s.arg(minimo).arg(massimo);
        return std::nullopt;
    }
    if (n && massimo > 0 && *n > massimo) {
        // Past a used-up band the number may already be another
        // workplace's: then the one after the whole table's highest, which
        // nobody holds, rather than a piece that can never be written.
        const std::optional<DbValue> preso =
            tx.scalar(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s, {Amount(static_cast<long long>(*n))});
        if (!preso)
            return std::nullopt;
        if (NullInLong(*preso) > 0)
            n = tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, {}, {}, 1);
    }
    return n;
}

QString completaCodiceBreve(const QString &testo, int anno)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return testo;
    auto tutteCifre = [](QStringView s) {
        if (s.isEmpty())
            return false;
        for (QChar c : s)
            if (!c.isDigit())
                return false;
        return true;
    };
    const QString yy = prefissoAnno(anno);
    if (t.size() <= 5 && tutteCifre(t))
        return yy + t.rightJustified(5, u'0');
    if (t.size() <= 6 && t.back().isLetter() && tutteCifre(QStringView(t).chopped(1)))
        return yy + t.chopped(1).rightJustified(5, u'0') + t.back().toUpper();
    return testo;
}

} // namespace tz
