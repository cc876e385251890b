#include "layoutpl.h"

#include "datipl.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "platform/report/format.h"
#include "quality/clinorm.h"
#include "quality/criterinorma.h"
#include "quality/datidispo.h"
#include "quality/norma.h"
#include "quality/scelta.h"
#include "quality/testi.h"

#include <cmath>
#include <stdexcept>

namespace tz::reports::packinglist {

namespace {

// One value of a scalar query the list prints as read: Null when there is no row,
// and a read that fails stops the list with `cosa` in its message.
DbValue layoutPlLettura(const QString &connection, const QString &sql, const Params &params, const char *cosa)
{
    Query q(connectionOrMain(connection));
    if (!q.exec(sql, params))
        throw std::runtime_error(
            QStringLiteral("Lettura %1 non riuscita: %2").arg(QLatin1String(cosa), q.lastError()).toStdString());
    return q.next() ? q.value(0) : DbValue();
}

// The pieces of one work order, as an SQL condition with two placeholders
// for `codice` (already trimmed) and `codice` + " ": the work order as shown
// or with the one blank after it an importer leaves on the code (on the
// work order and its pieces alike), two values of the column itself, so
// its index still finds them. No code is also the Null of a piece stored
// without one: both head the group of pieces without a work order, whose
// metres they are.
QString condizioneDispoPL(const QString &codice)
{
    return codice.isEmpty() ? QStringLiteral("(KQ02_COD_NUMERO_KQ01 IN (?, ?) OR KQ02_COD_NUMERO_KQ01 IS NULL)")
                            : QStringLiteral("KQ02_COD_NUMERO_KQ01 IN (?, ?)");
}

// The same for `dispo` as a piece of the group stores it, with its values.
// Of a work order kept under both spellings (two work orders, each group
// of its own) a piece under the other spelling is the other's: it is left
// out where a work order stands under its spelling and one under the
// spelling given. A code given trimmed for a work order kept with the
// blank names no work order, and takes both spellings as before.
std::pair<QString, Params> dispoDellaSommaPL(const QString &dispo)
{
    const QString codice = dispo.trimmed();
    QString sql = condizioneDispoPL(codice);
    Params p{codice, codice + u' '};
    if (!codice.isEmpty()) {
        sql += QStringLiteral(" AND ") + condizioneSpellingDellaDispo(QStringLiteral("KQ02_COD_NUMERO_KQ01"));
        p << parametriSpellingDellaDispo(dispo);
    }
    return {sql, p};
}

} // namespace

QString logoClientePL(const QString &cliente, const QString &connection)
{
    // Keyed by the customer the code names, as the numbering: a code that
    // names none has no parameters, not the defaults kept under code 0.
    const int64_t codice = codiceDelCliente(cliente);
    if (codice <= 0)
        return QString();
    return NullInTesto(layoutPlLettura(connection,
                                       QStringLiteral("SELECT KQ12_LOGOPL FROM KQ12_CLINORM WHERE KQ12_CODCLI_KQ01 = ?"),
                                       {Amount(static_cast<long long>(codice))}, "del logo del cliente"));
}

QString impostazioneZeriradPL(const QString &sezione, const QString &chiave)
{
    bool illeggibile = false;
    const ProfileFile::Parsed letto = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        throw std::runtime_error(QStringLiteral("Impossibile leggere zerirad.ini ([%1] %2): packing list non stampata.")
                                     .arg(sezione, chiave)
                                     .toStdString());
    return letto.value(sezione, chiave);
}

ServiziPL serviziPLDalDatabase(const QString &connection)
{
    ServiziPL s;
    // A zerirad.ini that stands but cannot be read stops the list (the
    // differences would print with the wrong sign, besides).
    s.impostazione = impostazioneZeriradPL;
    s.logoCliente = [connection](const QString &cliente) { return logoClientePL(cliente, connection); };
    s.numerazioneCliente = [connection](const QString &cliente) {
        // A customer's parameters are keyed by a number: a code that names
        // no customer has none, on either engine (PostgreSQL would refuse
        // a comparison with a text, SQLite find no row), and the rows kept
        // under code 0 are nobody's.
        const int64_t codice = codiceDelCliente(cliente);
        if (codice <= 0)
            return QString();
        // A preset that cannot be read is no preset: the rows would name
        // every piece by another number than the one on its label.
        return NullInTesto(layoutPlLettura(connection,
                                           QStringLiteral("SELECT KQ12_NUMCOMP FROM KQ12_CLINORM WHERE KQ12_CODCLI_KQ01 = ?"),
                                           {Amount(static_cast<long long>(codice))},
                                           "della numerazione delle pezze del cliente"));
    };
    // Results that cannot be read are no " / " of a work order without tests.
    // The work order as shown or with the one blank after it an importer
    // leaves on the code, which its test row then carries too. Both results
    // from one row, the one the test sheet shows (the code as written
    // first): read apart, a work order with a row under each spelling
    // could print the result of one sheet beside the class of the other.
    // Of a work order kept under both spellings (two work orders) each
    // has the sheet of its own spelling alone.
    s.lavaggio = [connection](const QString &dispo) {
        const QString codice = dispo.trimmed();
        // A heading without a work order (its pieces' work order gone) has
        // no tests: the empty code is that of every sheet saved without one.
        if (codice.isEmpty())
            return QStringLiteral(" / ");
        Params p = codiceComeSalvato(dispo);
        p << parametriSpellingDellaDispo(dispo);
        Query q(connectionOrMain(connection));
        if (!q.exec(QStringLiteral("SELECT KQ17_LAVAGGIOT1, KQ17_LAVAGGIOC1 FROM KQ17_TABPROVE "
                                   "WHERE KQ17_COD_NUM_KQ01 IN (?, ?) AND ")
                        + condizioneSpellingDellaDispo(QStringLiteral("KQ17_COD_NUM_KQ01"))
                        + QStringLiteral(" ORDER BY KQ17_COD_NUM_KQ01"),
                    p))
            throw std::runtime_error(QStringLiteral("Lettura della stabilità al lavaggio non riuscita: %1")
                                         .arg(q.lastError())
                                         .toStdString());
        const bool riga = q.next();
        const QString t = riga ? NullInTesto(q.value(0)) : QString();
        const QString c = riga ? NullInTesto(q.value(1)) : QString();
        return t + QStringLiteral(" / ") + c;
    };
    // A norm that cannot be read has no notation to fall back on: the
    // digits would print another grade than the norm's ("1" is the second
    // grade of a norm counting from 0).
    s.valoreNorma = [connection](const QString &scelta, const QString &norma) {
        bool illeggibile = false;
        const QString v = ValoreNorma(scelta, norma, connection, &illeggibile);
        if (illeggibile)
            throw std::runtime_error(QStringLiteral("Lettura della norma %1 non riuscita").arg(norma).toStdString());
        return v;
    };
    // Comments that cannot be read stop the list: its notes would print
    // without their descriptions, as if the codes had none.
    s.descrizioneCommento = [connection](const QString &testo, int lingua) {
        QString errore;
        const std::optional<QString> t = DescrizioneCommentoLetta(testo, lingua, connection, &errore);
        if (!t)
            throw std::runtime_error(
                QStringLiteral("Lettura dei commenti delle note non riuscita: %1").arg(errore).toStdString());
        return *t;
    };
    // A second language that cannot be read is no norm without one: the
    // notes and the footers would print in the default language.
    // The norm as the work order names it, the importer's blank kept, read
    // by the one look-up of a norm: of a norm kept under both spellings the
    // work order's own, as its notation; a code stored only under the other
    // spelling still found.
    s.secondaLinguaNorma = [connection](const QString &norma) {
        // A work order that names no norm has none: a row kept under the
        // empty code is no norm of its.
        if (norma.trimmed().isEmpty())
            return QString();
        Query q(connectionOrMain(connection));
        const QString colonna = QStringLiteral("KQ11_LING2");
        // The look-up reads every column: one without the language is a
        // table that cannot be read, not a norm without one.
        if (!selezionaNorma(q, codiceDellaChiave(norma)) || q.indexOf(colonna) < 0)
            throw std::runtime_error(QStringLiteral("Lettura della seconda lingua della norma non riuscita: %1")
                                         .arg(q.lastError().isEmpty() ? colonna : q.lastError())
                                         .toStdString());
        return q.next() ? NullInTesto(q.value(colonna)) : QString();
    };
    s.notazione = [connection](const QString &norma) {
        NotazioneNormaPL n;
        bool illeggibile = false;
        // The code as named, the importer's blank kept: of a norm kept
        // under both spellings, the work order's own.
        const auto c = caricaCriteriNorma(norma, connection, &illeggibile);
        if (illeggibile)
            throw std::runtime_error(QStringLiteral("Lettura della norma %1 non riuscita").arg(norma).toStdString());
        if (c) {
            n.abc = c->scABC;
            n.zero = c->scZero;
            n.cinque = c->sc5;
        }
        return n;
    };
    s.somma = [connection](const SommaPL &f) {
        // With the count of the pieces summed: a sum over pieces none of
        // which holds the measure is none, a sum over no piece 0.
        QString sql = f.misura == SommaPL::Misura::Lordi
                          ? QStringLiteral("SELECT SUM(KQ02_MT_LORDI), COUNT(*) FROM KQ02_PEZZE WHERE ")
                      : f.misura == SommaPL::Misura::Commerciali
                          ? QStringLiteral("SELECT SUM(KQ02_MTCOMME), COUNT(*) FROM KQ02_PEZZE WHERE ")
                      : f.misura == SommaPL::Misura::Bonifico
                          ? QStringLiteral("SELECT SUM(KQ02_BONIFICO), COUNT(*) FROM KQ02_PEZZE WHERE ")
                          : QStringLiteral("SELECT SUM(KQ02_MT_LORDI - COALESCE(KQ02_BONIFICO, 0)), COUNT(*) "
                                           "FROM KQ02_PEZZE WHERE ");
        Params p;
        // A piece stored without a progressive is no scrap: it sums in its
        // grade, not in scrap, as its row prints with the list's pieces.
        if (f.scelta) {
            sql += condizioneNonScartoPL() + QStringLiteral(" AND KQ02_SCELTA = ? AND ");
            p << DbValue(qint64(*f.scelta));
        } else {
            sql += QStringLiteral("KQ02_COD_PROG >= 9000 AND ");
        }
        // A work order stored "2300045 " sums its pieces, not 0; the group
        // without a work order those stored without a code too.
        const auto [dispo, valoriDispo] = dispoDellaSommaPL(f.dispo);
        sql += QStringLiteral("KQ02_NUM_PACKL_KQ04 = ? AND ") + dispo;
        p << DbValue(qint64(f.lista)) << valoriDispo;
        if (f.bagno) {
            // The rows group on the dye lot without its blanks and letter
            // case aside, so a dye lot stored as "B1 ", " B1" or "b1" is that
            // group's: compared as such on every engine (a function's result
            // keeps neither engine's case-blind comparison of the column); a
            // piece without a lot is the lot without a code's, as it groups.
            sql += QStringLiteral(" AND LOWER(COALESCE(LTRIM(RTRIM(KQ02_BAGNO)), '')) = LOWER(?)");
            // The empty code as a text, not as Null, which equals nothing.
            const QString lotto = f.bagno->trimmed();
            p << (lotto.isNull() ? QString::fromLatin1("") : lotto);
        }
        if (!f.note.empty()) {
            QStringList segnaposti;
            for (const QString &n : f.note) {
                segnaposti << QStringLiteral("LOWER(RTRIM(?))");
                p << (n.isNull() ? QString::fromLatin1("") : n);
            }
            sql += QStringLiteral(" AND LOWER(RTRIM(COALESCE(KQ02_COMMENTO, ''))) IN (%1)").arg(segnaposti.join(u", "));
        }
        // A sum over no piece is 0; a sum that cannot be read is no 0.
        Query q(connectionOrMain(connection));
        if (!q.exec(sql, p))
            throw std::runtime_error(QStringLiteral("Lettura dei metri per scelta della packing list non riuscita: %1")
                                         .arg(q.lastError())
                                         .toStdString());
        if (!q.next())
            return std::optional<Amount>(Amount());
        if (q.value(0).isNull())
            return NullInValuta(q.value(1)).isZero() ? std::optional<Amount>(Amount()) : std::nullopt;
        return std::optional<Amount>(NullInValuta(q.value(0)));
    };
    s.metriLordi = [connection](qint64 lista, const std::optional<QString> &dispo) -> std::optional<Amount> {
        QString sql = QStringLiteral("SELECT SUM(KQ02_MT_LORDI) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?");
        Params p{DbValue(lista)};
        if (dispo) {
            const auto [condizione, valori] = dispoDellaSommaPL(*dispo);
            sql += QStringLiteral(" AND ") + condizione;
            p << valori;
        }
        Query q(connectionOrMain(connection));
        if (!q.exec(sql, p))
            throw std::runtime_error(
                QStringLiteral("Lettura dei metri della packing list non riuscita: %1").arg(q.lastError()).toStdString());
        if (!q.next() || q.value(0).isNull())
            return std::nullopt;
        return NullInValuta(q.value(0));
    };
    s.sceltaPezza = [connection](const QString &dispo, Amount progressivo) {
        return sceltaPezzaPerStampa(dispo, progressivo, connection);
    };
    s.descrizioniDifetti = [connection](int lingua, Amount pezza) {
        QString errore;
        const std::optional<QString> descrizioni = DifettiDescLetta(lingua, pezza, connection, &errore);
        if (!descrizioni)
            throw std::runtime_error(
                QStringLiteral("Lettura dei difetti della pezza non riuscita: %1").arg(errore).toStdString());
        return *descrizioni;
    };
    s.sbiegoPezza = [connection](Amount pezza) {
        // An unnumbered piece has no skew of its own: the 0 it would read it
        // by is every unnumbered piece's.
        if (!haNumeroGlobale(DbValue(pezza)))
            return QString();
        // Each skew code as written or with the one blank after it an
        // importer leaves: values of the column itself, which its index
        // still serves (the list reads one piece at a time).
        Params p{DbValue(pezza)};
        p << codiceComeSalvato(QStringLiteral("STF")) << codiceComeSalvato(QStringLiteral("STS"));
        Query q(connectionOrMain(connection));
        if (!q.exec(QStringLiteral("SELECT MAX(KQ03_A_METRI) FROM KQ03_DIFETTI WHERE KQ03_CODUNI = ? "
                                   "AND KQ03_DIFETTO_KQ08 IN (?, ?, ?, ?)"),
                    p))
            throw std::runtime_error(
                QStringLiteral("Lettura dello sbiego della pezza non riuscita: %1").arg(q.lastError()).toStdString());
        return q.next() ? NullInTesto(q.value(0)) : QString();
    };
    s.totaliPezzeLista = [connection](qint64 lista) {
        Query q(connectionOrMain(connection));
        if (!q.exec(QStringLiteral("SELECT KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_PANNELLO, KQ02_PESO_NETTO, KQ02_MT_DICHIAR "
                                   "FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?"),
                    {DbValue(lista)}))
            throw std::runtime_error(
                QStringLiteral("Lettura delle pezze della packing list non riuscita: %1").arg(q.lastError()).toStdString());
        TotaliPezzeListaPL t;
        t.lordi = Amount();
        auto aggiungi = [](std::optional<Amount> &somma, const DbValue &v) {
            if (v.isNull())
                somma.reset();
            else if (somma)
                *somma += NullInValuta(v);
        };
        while (q.next()) {
            ++t.pezze;
            aggiungi(t.lordi, q.value(0));
            // A piece without an allowance has none to add: it must not
            // empty the list's allowance and net totals, nor give a list
            // none of whose pieces holds one an allowance of 0.
            if (!q.value(1).isNull())
                t.bonifico = t.bonifico.value_or(Amount()) + NullInValuta(q.value(1));
            if (!q.value(2).isNull())
                t.pannelli = t.pannelli.value_or(Amount()) + NullInValuta(q.value(2));
            if (!q.value(3).isNull())
                t.peso = t.peso.value_or(Amount()) + NullInValuta(q.value(3));
            if (!q.value(4).isNull())
                t.dichiarati = t.dichiarati.value_or(Amount()) + NullInValuta(q.value(4));
        }
        // A failure met at a piece ends the walk as the last piece does:
        // the totals of the pieces before it are not the list's.
        if (letturaInterrotta(q))
            throw std::runtime_error(
                QStringLiteral("Lettura delle pezze della packing list non riuscita: %1").arg(q.lastError()).toStdString());
        return t;
    };
    s.saldoDispoLista = [connection](qint64 lista) {
        const auto fallita = [](const Query &q) {
            return std::runtime_error(
                QStringLiteral("Lettura del saldo delle disposizioni non riuscita: %1").arg(q.lastError()).toStdString());
        };
        // The work orders of the list's pieces, each as the pieces name it
        // and with the one blank an importer leaves after it: a work order
        // or a piece of it stored so is the same work order's (two values
        // of each column, which their indexes serve). Of a number kept
        // under both spellings ("2300046" and "2300046 ", two work orders)
        // only the one the list's pieces name: the other's load and pieces
        // are no work order's of this list.
        const QString in =
            QStringLiteral(" IN (%1)")
                .arg(codiciDellaLoroGrafiaDa(
                    QStringLiteral("KQ02_COD_NUMERO_KQ01"),
                    QStringLiteral(
                        "FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ? AND KQ02_COD_NUMERO_KQ01 IS NOT NULL"),
                    QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02")));
        SaldoDispoListaPL saldo;
        const std::pair<std::optional<Amount> *, QString> letture[] = {
            {&saldo.carico, QStringLiteral("SELECT SUM(KQ01_MT_CARICO) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02") + in},
            {&saldo.ispezionati, QStringLiteral("SELECT SUM(KQ02_MT_LORDI) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01") + in},
        };
        for (const auto &[valore, sql] : letture) {
            Query q(connectionOrMain(connection));
            if (!q.exec(sql, {DbValue(lista)}))
                throw fallita(q);
            // A sum over rows none of which holds the figure is Null.
            if (q.next() && !q.value(0).isNull())
                *valore = NullInValuta(q.value(0));
        }
        return saldo;
    };
    s.cartellaProgramma = programFolder();
    s.piedeStampa = globals().PiePagina;
    return s;
}

LayoutPL::LayoutPL() : m_servizi(serviziPLDalDatabase()) {}

bool LayoutPL::traINomi(const QString &nome, std::initializer_list<const char *> nomi)
{
    for (const char *n : nomi)
        if (nome.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void LayoutPL::imposta(ParametriPL *parametri, ServiziPL servizi)
{
    m_parametri = parametri ? parametri : &m_propri;
    m_servizi = std::move(servizi);
}

QString LayoutPL::impostazione(const QString &sezione, const QString &chiave) const
{
    return m_servizi.impostazione ? m_servizi.impostazione(sezione, chiave) : QString();
}

void LayoutPL::setText(const QString &control, const QString &text)
{
    rpt::Control &c = get(control);
    const auto *f = c.kind() == rpt::ControlKind::Field ? static_cast<const rpt::Field *>(&c) : nullptr;
    c.setText(f && !f->outputFormat.isEmpty() ? rpt::formatText(text, f->outputFormat) : text);
}

Amount valorePL(const QString &testo)
{
    return NullInValuta(DbValue(testo));
}

std::optional<Amount> importoPL(const QString &testo)
{
    return regional::parseAmount(testo);
}

std::optional<Amount> larghezzaPL(const QString &testo)
{
    return regional::readTypedAmount(testo.trimmed());
}

bool altezzaOltreDichiarataPL(const QString &rilevata, const QString &dichiarata)
{
    // A width never declared (none, or the 0 of a box left alone) caps
    // nothing: read as 0 it would blank the width the station measured.
    const std::optional<Amount> d = larghezzaPL(dichiarata);
    if (!d || !(*d > Amount()))
        return false;
    return larghezzaPL(rilevata).value_or(Amount()) > *d;
}

QString numeroPL(Amount v)
{
    return rpt::plainText(DbValue(v));
}

Amount arrotondaPL(double v, int decimali)
{
    if (!std::isfinite(v))
        return Amount();
    // Rounded once, straight to `decimali`: taking the double to an amount's
    // four decimals first would round twice (1,845018 to 1,8450, then 1,84).
    const auto a = Amount::fromDouble(roundDecimal(v, decimali, Rounding::HalfEven));
    return a ? *a : Amount();
}

std::optional<Amount> percentualePL(Amount a, Amount b, int decimali)
{
    if (!(b > Amount()))
        return std::nullopt;
    return arrotondaPL((a * Amount(100)).toDouble() / b.toDouble(), decimali);
}

QString yardePL(const QString &testoMetri)
{
    return MetriInYarde(DbValue(testoMetri));
}

} // namespace tz::reports::packinglist
