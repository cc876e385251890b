#include "exchange/export/scrittori_ostrani_interno.h"

#include "core/convert.h"
#include "core/numeropezzacliente.h"
#include "core/settings.h"
#include "exchange/export/numpezzacli.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "workorders/statodispo.h"
#include "platform/regional.h"
#include "shipping/ddt/ddt.h"
#include <QDateTime>

namespace tz::esportazione::ostrani {

using namespace Qt::StringLiterals;
using records::Campo;
using records::Forma;
using records::Formato;
using records::Tipo;
using records::Valori;

// ---- Field tables ----------------------------------------------------------

// A literal at its column, as the tables below list them.
Campo xcCostante(const QString &testo, int inizio)
{
    return records::campoCostante(u"costante"_s, inizio, testo);
}

// A fixed-width record whose fields are each followed by ";" (the
// customers read them by position and by separator alike): the columns
// follow from the widths, a ";" after every field that `aperti` does not
// name. Positions are those of the layout tables when every field has its
// full width, which the record layer enforces. A ";" inside a value would
// shift every later field for the customer's reader: it becomes a blank
// and is listed.
Formato xcSeparato(const QString &nome, const QList<Campo> &campi, const QStringList &aperti)
{
    Formato f{nome, {}, std::nullopt};
    f.separatoreLetterale = u';';
    f.sostituisci = true;
    int colonna = 1;
    for (Campo c : campi) {
        c.inizio = colonna;
        colonna += c.larghezza;
        f.campi.append(c);
        if (!aperti.contains(c.nome)) {
            f.campi.append(xcCostante(u";"_s, colonna));
            ++colonna;
        }
    }
    return f;
}

// A figure of a layout that writes the digits of its size: a value below
// zero goes without its sign (an allowance entered with a minus, a defect
// ending before its start).
Campo xcSenzaSegno(Campo c)
{
    c.senzaSegno = true;
    return c;
}
// Metres, allowances and positions so, as amounts.
Campo xcMetri(const QString &nome, int inizio, int larghezza)
{
    return xcSenzaSegno(records::campoValuta(nome, inizio, larghezza));
}

// ---- Values ----------------------------------------------------------------

// The column as a number times `fattore`, made whole with halves to the even
// neighbour.
DbValue xcScalato(const DbValue &v, int fattore)
{
    return DbValue((NullInValuta(v) * Amount(fattore)).round(0));
}
DbValue xcArrotondato(Amount a)
{
    return DbValue(a.round(0));
}
DbValue xcTestoDi(const DbValue &v)
{
    return DbValue(NullInTesto(v));
}
// The last `n` characters of the text (all of it when shorter).
QString xcDestra(const QString &t, int n)
{
    return t.size() <= n ? t : t.right(n);
}
// The leading number of a text, as Val reads it: 0 when there is none.
int64_t xcValNumero(const QString &t)
{
    const QString s = t.trimmed();
    qsizetype k = 0;
    while (k < s.size() && s[k].isDigit())
        ++k;
    return k == 0 ? 0 : s.left(std::min<qsizetype>(k, 18)).toLongLong();
}
// The delivery-note number as the form shows it.
QString xcNumeroBolla(const DatiEsportazione &d)
{
    const QString t = d.campi[2].trimmed();
    return t.isEmpty() ? QString::number(d.bolla) : t;
}
// Characters `da` to `a` (from 1) of a text; what lies beyond its end is missing.
QString xcTratto(const QString &t, int da, int a)
{
    return t.mid(da - 1, a - da + 1);
}
QString xcEtichetta(const Riga &r)
{
    return u"Pezza %1"_s.arg(NullInTesto(r.value(u"KQ02_NUM_PEZZA"_s)));
}

std::optional<QList<Riga>> xcLeggi(const QString &connessione, const QString &sql, const Params &p, QString *errore)
{
    Query q(connessione);
    if (!q.exec(sql, p)) {
        *errore = q.lastError();
        return std::nullopt;
    }
    QList<Riga> righe;
    std::shared_ptr<const QStringList> colonne;
    while (q.next()) {
        if (!colonne) {
            QStringList nomi;
            for (int i = 0; i < q.columnCount(); ++i)
                nomi.append(q.columnName(i));
            colonne = std::make_shared<const QStringList>(nomi);
        }
        QList<DbValue> valori;
        for (int i = 0; i < colonne->size(); ++i)
            valori.append(q.value(i));
        righe.append(Riga(colonne, std::move(valori)));
    }
    return righe;
}

DbValue xcScalare(const QString &connessione, const QString &sql, const Params &p, QString *errore)
{
    Query q(connessione);
    if (!q.exec(sql, p)) {
        *errore = q.lastError();
        return {};
    }
    return q.next() ? q.value(0) : DbValue();
}

// The pieces of the delivery note ordered by customer piece number, as
// Ostrani and Terzolo want them.
std::optional<QList<Riga>> xcPezzePerNumeroCliente(const QString &connessione, const DatiEsportazione &d,
                                                   QString *errore)
{
    return xcLeggi(connessione,
                   u"SELECT KQ02_PEZZE.*, KQ01_SCHEDE.*, KQ04_PACKINGLIST.*, "
                   "KQ02_COD_PROG AS NumPezza, KQ02_NUM_PEZZA AS IDPezza, KQ02_NUMPEZCLI AS NpzCliente, "
                   "KQ01_COD_NUMERO_KQ02 AS Disposizione "
                   "FROM KQ02_PEZZE "_s
                       + unisciDispoDellaPezza()
                       + u" LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
                         "WHERE "_s + condizioneListeDellaBolla(Database::dialect(connessione)) + u" "_s
                   // Pieces not yet numbered come first on every engine (PostgreSQL
                   // put them last), and pieces of one roll that tie on all of these
                   // go by work order and progressive: the order decides which piece
                   // takes which export number and running number.
                   "ORDER BY KQ02_NUMPEZCLI NULLS FIRST, KQ01_ARTICOLO NULLS FIRST, KQ01_COLORE NULLS FIRST, "
                   "KQ02_NUM_PEZZA NULLS FIRST, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s,
                   {d.bolla, d.anno}, errore);
}

// The end of a run: the files written all or none, the run's outcome.
EsitoEsportazione xcChiudi(FileEsportazione &files, EsitoEsportazione esito)
{
    salvaEsportazione(files, esito);
    return esito;
}

} // namespace tz::esportazione::ostrani
