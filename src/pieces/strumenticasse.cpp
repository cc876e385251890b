#include "strumenticasse.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/recordpezza.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The trimmed value, then blanks up to the width (a longer value takes the room it needs).
QString colonna(const QString &v, int larghezza)
{
    return trimBlanks(v).leftJustified(larghezza, u' ');
}

} // namespace

AssegnazioneCasse::AssegnazioneCasse(QString connessione) : m_conn(std::move(connessione)) {}

bool AssegnazioneCasse::caricaL(const QString &idPackingList, QString *errore)
{
    m_righe.clear();
    m_id = trimBlanks(idPackingList);
    // Pieces on no list carry 0: an id that is no whole number above 0
    // names no list, and must not bring them in for their crates to be
    // cleared by the confirmation.
    const std::optional<Amount> id = regional::readTypedAmount(m_id);
    if (!id || *id <= Amount(0) || id->fractionDigits4() != 0)
        return false;
    Query q(m_conn);
    if (!q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUMPEZCLI, KQ02_NUM_PEZZA FROM KQ02_PEZZE "
                "WHERE KQ02_NUM_PACKL_KQ04 = ? ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s,
                {*id})) {
        if (errore)
            *errore = q.lastError();
        return false;
    }
    while (q.next())
        // The work order as the piece stores it (an importer may leave a
        // blank after it): the key the confirmation writes by. The row shows it trimmed.
        m_righe.append({testoComeSalvato(q.value(0)), NullInTesto(q.value(1)), NullInTesto(q.value(2)), {},
                        NullInValuta(q.value(3))});
    return !m_righe.isEmpty();
}

QStringList AssegnazioneCasse::righe() const
{
    QStringList r;
    for (const Riga &x : m_righe) {
        const QString base = colonna(x.dispo, 12) + colonna(x.prog, 7) + colonna(x.pezzaCliente, 30);
        r << (x.assegnata ? base.left(40).leftJustified(40, u' ') + x.cassa : base);
    }
    return r;
}

void AssegnazioneCasse::seleziona(int riga, bool si)
{
    if (riga >= 0 && riga < m_righe.size())
        m_righe[riga].selezionata = si;
}

bool AssegnazioneCasse::assegna(const QString &cassa)
{
    // The piece's own rule for the column (its width).
    const RecordCampi r = recordPezzaDaCampi({{u"KQ02_CASSA"_s, trimBlanks(cassa)}},
                                             [](const QString &) { return u"Cassa"_s; });
    if (!r.ok()) {
        msgBox(r.rifiuto, Buttons::Ok, Icon::Warning);
        return false;
    }
    for (Riga &x : m_righe)
        if (x.selezionata) {
            x.cassa = cassa;
            x.assegnata = true;
            x.selezionata = false;
        }
    return true;
}

int AssegnazioneCasse::conferma(QStringList *saltate)
{
    Transaction t(m_conn);
    int scritte = 0;
    QString pezza;
    for (const Riga &x : std::as_const(m_righe)) {
        pezza = trimBlanks(x.dispo) + u'/' + x.prog;
        // A row given no crate clears the piece's crate to the empty text.
        const QString cassa = trimBlanks(x.cassa);
        // The piece of the row by its place and, when it has one, its global
        // number: another piece renumbered into the place since the load
        // would take the crate chosen for the one the row showed.
        QString sql = u"UPDATE KQ02_PEZZE SET KQ02_CASSA = ? WHERE KQ02_NUM_PACKL_KQ04 = ? "
                      "AND KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s;
        Params valori{cassa.isEmpty() ? u""_s : cassa, NullInValuta(DbValue(m_id)), x.dispo,
                      NullInValuta(DbValue(x.prog))};
        if (x.numero > Amount()) {
            sql += u" AND KQ02_NUM_PEZZA = ?"_s;
            valori << x.numero;
        }
        const std::optional<Query> q = t.select(sql, valori);
        if (!q)
            break;
        if (q->rowsAffected() > 0)
            ++scritte;
        else if (saltate)
            *saltate << pezza;
    }
    const bool ok = t.ok();
    const QString err = t.lastError();
    if (!ok || !t.commit()) {
        t.rollback();
        erroreDb(u"Assegnazione delle casse non riuscita sulla pezza %1; nessuna cassa scritta."_s.arg(pezza),
                 ok ? t.lastError() : err);
        return -1;
    }
    return scritte;
}

} // namespace tz
