#include "testi.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/regional.h"
#include "datidispo.h"
#include "platform/db/sqlnumeri.h"

#include <QHash>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

QString connessioneTesti(const QString &c)
{
    return connectionOrMain(c);
}

// The comment column of a language.
QString colonnaCommento(int lingua)
{
    switch (lingua) {
    case 1: return u"KQ15_DESC1"_s;
    case 2: return u"KQ15_DESC2"_s;
    case 3: return u"KQ15_DESC3"_s;
    case 4: return u"KQ15_DESC4"_s;
    default: return u"KQ15_DESC0"_s;
    }
}

// The defect-description column of a language.
QString colonnaDifetto(int lingua)
{
    switch (lingua) {
    case 1: return u"KQ08_DD_I"_s;
    case 2: return u"KQ08_DD_F"_s;
    case 3: return u"KQ08_T"_s;
    case 4: return u"KQ08_S"_s;
    default: return u"KQ08_DESC_DIF"_s;
    }
}

// The comment's text in the language, trimmed; empty when there is none.
// nullopt, with `errore`, when the comments cannot be read.
std::optional<QString> testoCommento(const QString &codice, int lingua, const QString &connection, QString *errore)
{
    // The three characters after the "*" may hold a shorter code and the
    // blank that follows it in the text, and a code may be stored with the
    // blank an importer leaves after it: the mill's database has always
    // compared codes padded. Both spellings, through the index (a label and
    // a report line look comments up once per piece).
    const QString c = codiceDigitato(codice);
    // An asterisk with no code after it (the text's end, or blanks) names
    // no comment: a row kept under the empty code is none of its.
    if (c.isEmpty())
        return QString();
    // Of a code kept under both spellings (two comments, "12" and "12 "),
    // the one the three characters spell as they stand: "*12 " names "12 ",
    // "*12" at the text's end "12"; either when there is only one.
    const QString propria = codiceDellaChiave(codice);
    Query q(connessioneTesti(connection));
    if (!q.exec(u"SELECT %1 FROM KQ15_COMMENTI WHERE KQ15_CODICE IN (?, ?) AND %2 ORDER BY KQ15_CODICE"_s.arg(
                    colonnaCommento(lingua), soloLaGrafiaPropria(u"KQ15_COMMENTI"_s, u"KQ15_CODICE"_s, u"?"_s)),
                {c, c + u' ', propria, propria})) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    return q.next() ? NullInTesto(q.value(0)) : QString();
}

// nullopt, with `errore`, when a comment cannot be read; `soloLetti`
// false goes on past such a comment with an empty text.
std::optional<QString> sostituisciCommenti(const QString &testo, int lingua, bool esteso, const QString &connection,
                                           bool soloLetti, QString *errore)
{
    static const QHash<QString, QString> fissi = {
        {u"218"_s, u"H AL LIMITE"_s},
        {u"219"_s, u"H NON CONFORME"_s},
        {u"220"_s, u"PESO LEGG.NON CONFORME"_s},
        {u"221"_s, u"PESO NON CNFORME "_s},
        {u"222"_s, u"LEGG.C/C"_s},
        {u"223"_s, u"C/C"_s},
        {u"224"_s, u"FORTE C/C"_s},
        {u"101"_s, u"LEGG.FUORI RAPP."_s},
        {u"102"_s, u"FUORI RAPP.MEDIO"_s},
        {u"103"_s, u"FORTE FUORI RAPP."_s},
        {u"225"_s, u"LUNGHEZZA PANNELO LEGG.ERRATA"_s},
        {u"226"_s, u"LUNGHEZZA PANNELLO ERRATA "_s},
    };
    QString out;
    const qsizetype n = testo.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = testo.at(i);
        if (c != u'*') {
            out += c;
            continue;
        }
        const QString codice = testo.mid(i + 1, 3);
        i += 3; // the "*" and its code are used up
        if (esteso && fissi.contains(codice)) {
            out += fissi.value(codice);
        } else {
            const std::optional<QString> t = testoCommento(codice, lingua, connection, errore);
            if (!t && soloLetti)
                return std::nullopt;
            out += t.value_or(QString());
        }
        out += u' ';
    }
    return out;
}

// The distinct values of the single column of a query, each as text, joined.
// `tieniVuoti`: an empty value still adds its separator; otherwise it is skipped.
// `senzaMaiuscole`: values that differ only by case are one value, the first kept.
std::optional<QString> elenco(const QString &sql, const Params &params, const QString &separatore, bool tieniVuoti,
                              bool taglia, const QString &connection, bool senzaMaiuscole = false,
                              QString *errore = nullptr)
{
    Query q(connessioneTesti(connection));
    if (!q.exec(sql, params)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QString out;
    bool qualcuno = false;
    QStringList visti;
    while (q.next()) {
        const DbValue v = q.value(0);
        QString t = testoComeSalvato(v);
        if (taglia)
            t = t.trimmed();
        if (t.isEmpty() && !tieniVuoti)
            continue;
        if (senzaMaiuscole) {
            if (visti.contains(t, Qt::CaseInsensitive))
                continue;
            visti << t;
        }
        out += separatore + t;
        qualcuno = true;
    }
    if (qualcuno)
        out.remove(0, separatore.size());
    return out;
}

} // namespace

QString DescrizioneCommento(const QString &testo, int lingua, const QString &connection)
{
    return *sostituisciCommenti(testo, lingua, false, connection, false, nullptr);
}

std::optional<QString> DescrizioneCommentoLetta(const QString &testo, int lingua, const QString &connection,
                                                QString *errore)
{
    return sostituisciCommenti(testo, lingua, false, connection, true, errore);
}

std::optional<QString> commentoSpiegatoPezza(const QString &commento, const QString &connection, QString *errore)
{
    const std::optional<QString> letto = DescrizioneCommentoLetta(commento, 0, connection, errore);
    if (!letto)
        return std::nullopt;
    const QString &spiegato = *letto;
    int larghezza = 0;
    if (const TableDef *t = SchemaRegistry::instance().table(u"KQ02_PEZZE"_s))
        for (const ColumnDef &c : t->columns)
            if (c.name.compare(u"KQ02_COMMENTO2"_s, Qt::CaseInsensitive) == 0)
                larghezza = c.width;
    const QString testo = larghezza > 0 ? spiegato.left(larghezza) : spiegato;
    return testo.isNull() ? u""_s : testo;
}

QString DescrizioneCommentoEsteso(const QString &testo, int lingua, const QString &connection)
{
    return *sostituisciCommenti(testo, lingua, true, connection, false, nullptr);
}

std::optional<QString> DescrizioneCommentoEstesoLetta(const QString &testo, int lingua, const QString &connection,
                                                      QString *errore)
{
    return sostituisciCommenti(testo, lingua, true, connection, true, errore);
}

QString TogliParentesi(const QString &testo, const QString &)
{
    QString out;
    bool dentro = false;
    for (const QChar c : testo) {
        if (c == u'(')
            dentro = true;
        else if (c == u')')
            dentro = false;
        else if (!dentro)
            out += c;
    }
    return out;
}

QString DifettiDesc(int lingua, Amount numeroPezza, const QString &connection)
{
    return DifettiDescLetta(lingua, numeroPezza, connection, nullptr).value_or(QString());
}

std::optional<QString> DifettiDescLetta(int lingua, Amount numeroPezza, const QString &connection, QString *errore)
{
    // An unnumbered piece has no defects of its own to describe: the 0 it
    // would read them by is every unnumbered piece's.
    if (!haNumeroGlobale(DbValue(numeroPezza)))
        return QString();
    const QString colonna = colonnaDifetto(lingua);
    // Null descriptions first, as the list has always begun with them. One
    // description whatever its letter case and the blanks after it, as the
    // database has always compared texts (the column is case-blind, blanks
    // after a text are not).
    // A defect code stored with the blank an importer leaves after it, on
    // either side, is the same code; the defect table's index still serves
    // (labels describe their piece one by one). A code kept under both
    // spellings within its group is two entries, and the defect's own
    // spelling names its entry: joined to both, the label would list a
    // description the defect does not have.
    const QString sql =
        u"SELECT MIN(%1) AS difetto FROM KQ03_DIFETTI LEFT JOIN KQ08_TABDIFETTI "
        "ON %2 AND KQ08_GrpDif = KQ03_GRPDIF AND %3 "
        "WHERE KQ03_CODUNI = ? AND KQ03_DIMENSIONE IN ('P', 'M', 'G', '+') "
        "GROUP BY LOWER(RTRIM(%1)) ORDER BY LOWER(RTRIM(%1)) NULLS FIRST"_s.arg(
            colonna, inCodiceComeSalvato(u"KQ08_CodDif"_s, u"KQ03_DIFETTO_KQ08"_s),
            soloLaGrafiaPropria(u"KQ08_TABDIFETTI"_s, u"KQ08_CodDif"_s, u"KQ03_DIFETTO_KQ08"_s, u"KQ08_GrpDif"_s));
    return elenco(sql, {numeroPezza}, u"; "_s, true, false, connection, false, errore);
}

QString DifettiDescIt(Amount numeroPezza, const QString &connection)
{
    return DifettiDesc(0, numeroPezza, connection);
}

QString DifettiDescI(Amount numeroPezza, const QString &connection)
{
    return DifettiDesc(1, numeroPezza, connection);
}

QString DifettiDescF(Amount numeroPezza, const QString &connection)
{
    return DifettiDesc(2, numeroPezza, connection);
}

QString DifettiDescT(Amount numeroPezza, const QString &connection)
{
    return DifettiDesc(3, numeroPezza, connection);
}

QString DifettiDescS(Amount numeroPezza, const QString &connection)
{
    return DifettiDesc(4, numeroPezza, connection);
}

QString NoteDdt(const QString &numero, const QString &anno, const QString &connection)
{
    return NoteDdtChecked(numero, anno, connection).value_or(QString());
}

std::optional<QString> NoteDdtChecked(const QString &numero, const QString &anno, const QString &connection,
                                      QString *errore)
{
    const auto n = regional::parseAmount(numero.trimmed());
    const auto a = regional::parseAmount(anno.trimmed());
    if (!n || !a)
        return QString();
    const QString conn = connessioneTesti(connection);
    const Dialect d = Database::dialect(conn);
    // In the order of the work orders, as the goods print: unordered, each
    // engine listed the notes its own way.
    // A piece keeping the blank an importer leaves after its work order's
    // number, or a work order keeping it, is still that work order's; of a
    // work order kept under both spellings (two work orders), the one of its
    // own, or the note would carry the other's reference, whose pieces it
    // does not hold.
    const QString sql = u"SELECT KQ01_RIFDDT AS Nota FROM KQ02_PEZZE "
                        "LEFT JOIN KQ01_SCHEDE ON %3 "
                        "LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
                        "WHERE %1 = ? AND %2 = ? GROUP BY KQ01_RIFDDT "
                        "ORDER BY MIN(KQ02_COD_NUMERO_KQ01) NULLS FIRST, Nota NULLS FIRST"_s
                            .arg(testoComeNumero(d, u"KQ04_N_BOLLA"_s), testoComeNumero(d, u"KQ04_ANNO_B"_s),
                                 stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s));
    // Notes that differ only by blanks around them or by case are one note;
    // each note is compared whole, commas inside it included.
    return elenco(sql, {*n, *a}, u", "_s, false, true, conn, true, errore);
}

QString ListaRd1(const QString &filtro, const QString &scelta, const QString &bagno, const QString &connection)
{
    // The report's selection begins with its lead-in " WHERE": the rest is
    // joined to these conditions as one condition of its own. A work order
    // kept under both spellings is two work orders: a piece gives its own
    // one's reference, as it gives its note.
    if (filtro.size() < 6)
        return {};
    return ListaRd1Checked(u" FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                               + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u' ',
                           filtro.mid(6), {}, scelta, bagno, connection)
        .value_or(QString());
}

std::optional<QString> ListaRd1Checked(const QString &da, const QString &condizione, const Params &parametri,
                                       const QString &scelta, const QString &bagno, const QString &connection)
{
    const QString resto = condizione.trimmed();
    const auto grado = regional::parseAmount(scelta.trimmed());
    if (resto.isEmpty() || !grado)
        return QString();
    // In the order of their work orders, as the notes of a delivery note:
    // unordered, each engine listed them its own way. One reference whatever
    // its letter case and the blanks after it. The lot compared as stored,
    // as the summary's group holds it: its column compares without letter
    // case, and "b1" would list the bobbins of lot "B1" as well.
    const QString lotto = Database::dialect(connessioneTesti(connection)).exactSortKey(u"KQ02_BAGNO"_s);
    const QString sql = u"SELECT MIN(KQ01_RD1) "_s + da + u" WHERE KQ02_SCELTA = ? AND "_s + lotto + u" = ? AND ("_s + resto
                        + u") GROUP BY LOWER(RTRIM(KQ01_RD1)) "
                          "ORDER BY MIN(KQ02_COD_NUMERO_KQ01) NULLS FIRST, LOWER(RTRIM(KQ01_RD1)) NULLS FIRST"_s;
    return elenco(sql, Params{*grado, bagno} + parametri, u", "_s, true, false, connection);
}

QString UnitaMisuraCliente(const QString &testo, const QString &flag, const QString &)
{
    const qsizetype l = testo.indexOf(u"[UML]"_s);
    const qsizetype p = testo.indexOf(u"[UMP]"_s);
    if (l < 0 && p < 0)
        return testo;
    const bool lunghezza = l >= 0 && (p < 0 || l < p);
    const qsizetype at = lunghezza ? l : p;
    const QString unita = lunghezza ? (flag == u"Y"_s ? u"Yds"_s : u"Mt"_s) : (flag == u"L"_s ? u"Lbs"_s : u"Kg"_s);
    return testo.left(at) + unita + testo.mid(at + 5);
}

} // namespace tz
