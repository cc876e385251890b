#include "labels/suffissotaglio.h"

#include "core/convert.h"
#include "core/numeropezzacliente.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/record.h"
#include "platform/db/testodigitato.h"

namespace tz::labels {

using namespace Qt::StringLiterals;

QString prossimoSuffisso(QChar serie, const QString &x)
{
    const QChar l = x.isEmpty() ? QChar() : x.back();
    if (l >= u'0' && l <= u'8')
        return QString(serie) + QChar(l.unicode() + 1);
    if (x == QString(serie) + u'9')
        return QString(serie) + u'A';
    return QString(serie) + QChar(l.unicode() + 1);
}

std::optional<QString> suffissoTaglio(Transaction &tx, const QString &seriale, const QString &profilo,
                                      PrefissoTaglio modo)
{
    const QChar s1 = profilo == u"VRJ"_s ? u'P' : u'W';
    const QChar s2 = profilo == u"VRJ"_s ? u'R' : u'V';
    const QString prefisso = seriale.left(7);
    const bool primiSette = modo == PrefissoTaglio::PrimiSette;
    // Both ways case-blind, as the serial column is (LIKE is on both
    // engines): a serial in another case names the same roll's prefix. A
    // serial shorter than the prefix stored with blanks after it ("A4  ")
    // is the serial: its cuts count.
    // Only the codes shaped as a cut count: the prefix, a series letter in
    // either case and one character, blanks after them aside. The serial
    // of a first piece that sorts above the cuts ("ABCDEFGX12",
    // "ABCDEFGW99") would otherwise stay the highest, and every cut after
    // the first would be given the same code again.
    // The scheme's work orders as stored: one kept with the blank an
    // importer leaves after its number holds the pieces the station stored
    // under the number alone, and one may name its norm with that blank.
    // A cut of theirs missed here would be handed out a second time. But a
    // work order or a norm kept under both spellings is two: a piece joins
    // the one its own code names, and a piece outside the scheme is no cut
    // of it because the other spelling's work order or norm is.
    const QString codice = u"RTRIM(KQ02_NUMPEZCLI)"_s;
    const QString sql =
        u"SELECT MAX(KQ02_NUMPEZCLI) FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
        + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u" LEFT JOIN KQ11_NORME ON "_s
        + stessoCodiceDellaPezza(u"KQ11_CODICE_KQ12"_s, u"KQ01_NORMA"_s, u"KQ11_NORME"_s) + u" WHERE "_s
        + (primiSette ? u"LOWER(SUBSTR(TRIM(KQ02_NUMEXP), 1, 7)) = LOWER(?)"_s : u"KQ02_NUMEXP LIKE ? ESCAPE '\\'"_s)
        + u" AND KQ11_PSP IN (?, ?) AND LENGTH("_s + codice + u") = ? AND UPPER(SUBSTR("_s + codice + u", LENGTH("_s
        + codice + u") - 1, 1))"_s;
    const QString chiave = primiSette ? prefisso : Dialect::likePattern(prefisso, LikeMode::StartsWith);
    const int lunghezza = int(prefisso.size()) + 2;
    // The scheme's norms, their profile code stored with the one blank
    // after it an importer leaves too: the station reads it trimmed.
    const Params schema = codiceComeSalvato(profilo);
    const std::optional<DbValue> massimo = tx.scalar(
        sql + u" IN (?, ?)"_s, {chiave, schema[0], schema[1], lunghezza, QString(s1), QString(s2)});
    if (!massimo)
        return std::nullopt;
    // The suffix is read in capitals, as it is given.
    const QString m = NullInTesto(*massimo).trimmed().right(2).toUpper();
    if (m.isEmpty() || (m.front() != s1 && m.front() != s2))
        return QString(s1) + u'0';
    if (m == QString(s1) + u'Z') {
        const std::optional<DbValue> m2v =
            tx.scalar(sql + u" = ?"_s, {chiave, schema[0], schema[1], lunghezza, QString(s2)});
        if (!m2v)
            return std::nullopt;
        const QString m2 = NullInTesto(*m2v).trimmed().toUpper();
        return m2.isEmpty() ? QString(s2) + u'0' : prossimoSuffisso(s2, m2.right(2));
    }
    // Once the cuts have gone on to the second letter they go on under it:
    // the first letter again would give a code an earlier cut already has.
    return prossimoSuffisso(m.front() == s2 ? s2 : s1, m);
}

bool segnaMatricolaPresa(Transaction &tx, const QString &dispo, const QString &seriale, const QString &postazione,
                         const QDateTime &giorno, Amount metri)
{
    // No serial is no roll: compared trimmed, the empty text would find an
    // origin row an importer left without its number and move its metres.
    if (seriale.trimmed().isEmpty())
        return true;
    // The work order's own rows: of a code kept under both spellings, two
    // work orders, the other's serial of the same number is not this one's.
    Params p = codiceComeSalvato(dispo) + parametriSpellingDellaDispo(dispo);
    p << DbValue(seriale);
    const std::optional<DbValue> id =
        tx.scalar(u"SELECT MIN(KQ21_ID) FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 IN (?, ?) AND "_s
                      + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s) + u" AND "_s
                      + stessoNumeroPezza(u"KQ21_NUMPEZCLI_KQ02"_s),
                  p);
    if (!id)
        return false;
    if (id->isNull())
        return true;
    // The station's name checked against its column (none: the empty text,
    // not Null); the metres added in the statement, over what the row holds.
    const RecordResult r = RecordWriter(u"KQ21_PEZZEORIGINE"_s)
                               .update(tx, {{u"KQ21_ZERIRAD"_s, testoNonNullo(postazione)}, {u"KQ21_DATAI"_s, giorno}},
                                       u"KQ21_ID = ?"_s, {*id});
    if (!r.ok) {
        if (tx.ok())
            tx.fail(r.error);
        return false;
    }
    return tx.exec(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_VISITATI = COALESCE(KQ21_VISITATI, 0) + ? WHERE KQ21_ID = ?"_s,
                   {metri, *id});
}

} // namespace tz::labels
