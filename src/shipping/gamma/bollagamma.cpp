#include "shipping/gamma/bollagamma.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"
#include "platform/db/sqlnumeri.h"

#include <QDir>
#include <QHash>
#include <QList>

namespace tz::gamma {

using namespace Qt::StringLiterals;

namespace {

records::Campo bgCampo(const QString &nome, records::Tipo tipo, records::Forma forma, int inizio, int larghezza)
{
    records::Campo c;
    c.nome = nome;
    c.tipo = tipo;
    c.forma = forma;
    c.inizio = inizio;
    c.larghezza = larghezza;
    return c;
}

records::Campo bgCostante(const QString &testo, int inizio)
{
    records::Campo c = bgCampo(testo, records::Tipo::Testo, records::Forma::Libera, inizio, int(testo.size()));
    c.costante = testo;
    return c;
}

} // namespace

const records::Formato &formatoTestata()
{
    using records::Forma;
    using records::Tipo;
    static const records::Formato f = [] {
        records::Formato t;
        t.nome = u"TESTATA"_s;
        records::Campo data = bgCampo(u"data"_s, Tipo::Data, Forma::Libera, 16, 6);
        data.formatoData = u"yyMMdd"_s;
        t.campi = {bgCostante(u"TESTATA"_s, 1), bgCampo(u"numero"_s, Tipo::Numero, Forma::ZeriSinistra, 8, 8), data,
                   bgCampo(u"cliente"_s, Tipo::Numero, Forma::ZeriSinistra, 22, 8), bgCostante(u" "_s, 30)};
        return t;
    }();
    return f;
}

const records::Formato &formatoRighe()
{
    using records::Forma;
    using records::Tipo;
    static const records::Formato f = [] {
        records::Formato r;
        r.nome = u"RIGHE"_s;
        records::Campo articolo = bgCampo(u"articolo"_s, Tipo::Testo, Forma::CampoFisso, 6, 15);
        articolo.taglia = true; // the package takes the first 15 characters of a longer code
        r.campi = {bgCostante(u"RIGHE"_s, 1), articolo,
                   bgCampo(u"quantita"_s, Tipo::Importo, Forma::ZeriSinistraValuta, 21, 8),
                   bgCampo(u"quantita2"_s, Tipo::Importo, Forma::ZeriSinistraValuta, 29, 8), bgCostante(u" "_s, 37)};
        return r;
    }();
    return f;
}

EsitoBollaGamma esportaBollaGamma(const QString &connessione, Amount numero, Amount anno, const QString &cartella,
                                  QDate oggi)
{
    EsitoBollaGamma esito;
    const QString nota = u"Bolla %1/%2"_s.arg(numero.toDecimalString(), anno.toDecimalString());
    const Dialect d = Database::dialect(connessione);
    // Grouped as the package expects one line per article and customer of
    // the note; the order makes the file the same on every engine: a work
    // order without customer first among its article's, as for the article,
    // or the header would name another customer on PostgreSQL.
    const QString sql =
        u"SELECT KQ01_ARTICOLO, KQ01_CLIENTE, SUM(KQ02_MT_LORDI) AS qta, KQ04_DATA_B,"
        " COUNT(*) - COUNT(KQ02_MT_LORDI) AS senzametri FROM KQ02_PEZZE"
        " LEFT JOIN KQ01_SCHEDE ON %3"
        " LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02"
        " WHERE %1 = ? AND %2 = ?"
        " GROUP BY KQ01_ARTICOLO, KQ04_N_BOLLA, KQ04_ANNO_B, KQ04_DATA_B, KQ01_CLIENTE"
        " ORDER BY KQ01_ARTICOLO NULLS FIRST, KQ01_CLIENTE NULLS FIRST"_s.arg(
            testoComeNumero(d, u"KQ04_N_BOLLA"_s), testoComeNumero(d, u"KQ04_ANNO_B"_s),
            // A piece or work order keeping the blank an importer leaves
            // after the number is still that work order's piece: else its
            // metres would go on a line with no article, the header naming
            // no customer. Of a work order kept under both spellings (two
            // work orders), the piece is the one of its own: joined to
            // both, its metres would reach the package on both articles.
            stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s));
    Query q(connessione);
    if (!q.exec(sql, {numero, anno})) {
        esito.errore = u"%1: lettura delle pezze non riuscita (%2)"_s.arg(nota, q.lastError());
        return esito;
    }
    // One line per article and customer (and date of the note's lists) as
    // the codes compare, without regard to case and without the blanks
    // around them: "A100 " of a work order an importer wrote is the "A100"
    // of one typed, and their metres go on one line, spelt as the first
    // group read.
    struct RigaNota {
        DbValue articolo, cliente, data;
        Amount qta;
    };
    QList<RigaNota> righe;
    QHash<QString, qsizetype> posto;
    while (q.next()) {
        // A piece whose gross metres were never stored is no piece of 0
        // metres: its article would reach the package short of it.
        if (NullInIntero(q.value(4)) > 0) {
            esito.errore = u"%1 non esportata: pezze senza metri lordi (articolo %2)"_s.arg(
                nota, NullInTesto(q.value(0)));
            return esito;
        }
        const QString chiave = NullInTesto(q.value(0)).toCaseFolded() + u'\x1f' + NullInTesto(q.value(1)).toCaseFolded()
                               + u'\x1f' + NullInTesto(q.value(3));
        const auto it = posto.constFind(chiave);
        if (it != posto.cend()) {
            righe[*it].qta += NullInValuta(q.value(2));
            continue;
        }
        posto.insert(chiave, righe.size());
        righe.append({q.value(0), q.value(1), q.value(3), NullInValuta(q.value(2))});
    }
    records::FileRecord file(QDir(cartella).filePath(u"BollaGamma.txt"_s));
    bool primo = true;
    for (const RigaNota &r : std::as_const(righe)) {
        if (primo) {
            primo = false;
            // The note's own date, as its lists carry it: a note of 31
            // December sent on 1 January stays a note of its year.
            file.aggiungi(formatoTestata(), {{u"numero"_s, DbValue(NullInIntero(DbValue(numero)))},
                                             {u"data"_s, r.data.isNull() ? DbValue(oggi) : r.data},
                                             {u"cliente"_s, DbValue(NullInIntero(r.cliente))}});
        }
        file.aggiungi(formatoRighe(), {{u"articolo"_s, DbValue(NullInTesto(r.articolo))},
                                       {u"quantita"_s, DbValue(r.qta)},
                                       {u"quantita2"_s, DbValue(r.qta)}});
    }
    if (primo)
        return esito; // no piece on the note: nothing written, an earlier file stays
    if (!file.salva()) {
        esito.errore = u"%1 non esportata: %2"_s.arg(nota, file.errore());
        return esito;
    }
    esito.scritto = true;
    return esito;
}

void EsportaBollaGamma(Amount numero, Amount anno)
{
    const EsitoBollaGamma e = esportaBollaGamma(mainConnection(), numero, anno, programFolder(), QDate::currentDate());
    if (!e.errore.isEmpty())
        msgBox(e.errore, Buttons::Ok, Icon::None); // the program's own title, as every unqualified notice
}

} // namespace tz::gamma
