#include "scatole.h"

#include "platform/db/database.h"
#include "platform/db/record.h"

namespace tz::prelievo {

using namespace Qt::StringLiterals;

namespace {

const QString kScatoleChiave =
    u"KQ35_cliente = ? AND KQ35_ARTICOLO = ? AND KQ35_disegno = ? AND KQ35_colore = ?"_s;

Params scatoleParametri(const CombinazioneScatola &c)
{
    return {c.cliente, c.articolo, c.disegno, c.colore};
}

} // namespace

bool salvaScatola(const QString &connection, const CombinazioneScatola &c, const QString &scatola,
                  const QString &letta, QString *errore, bool *cambiata, QString *attuale)
{
    const RecordWriter scatole(u"KQ35_SCATOLE"_s);
    QString ultimo;
    if (cambiata)
        *cambiata = false;
    // The row changed only while it holds the box read; failing that, a row
    // that is there holds another workstation's box; none is inserted (a
    // refused insert: one was inserted in between, looked at again in the
    // next round, in a fresh transaction: a refused insert leaves the
    // transaction failed on PostgreSQL).
    const QString chiave = kScatoleChiave + u" AND COALESCE(KQ35_scatola, '') = ?"_s;
    for (int tentativo = 0; tentativo < 6; ++tentativo) {
        Transaction tx(connection);
        Params p = scatoleParametri(c);
        p << letta;
        RecordResult r = scatole.update(tx, {{u"KQ35_scatola"_s, scatola}}, chiave, p);
        if (r.ok && r.rowsAffected == 0) {
            std::optional<Query> q =
                tx.select(u"SELECT KQ35_scatola FROM KQ35_SCATOLE WHERE "_s + kScatoleChiave, scatoleParametri(c));
            if (!q) {
                ultimo = tx.lastError();
                break;
            }
            if (q->next()) {
                const QString ora = q->value(0).isText() ? q->value(0).text() : QString();
                tx.rollback();
                if (cambiata)
                    *cambiata = true;
                if (attuale)
                    *attuale = ora;
                if (errore)
                    *errore = u"scatola cambiata da un'altra postazione"_s;
                return false;
            }
            r = scatole.insert(tx, {{u"KQ35_cliente"_s, c.cliente},
                                    {u"KQ35_ARTICOLO"_s, c.articolo},
                                    {u"KQ35_disegno"_s, c.disegno},
                                    {u"KQ35_colore"_s, c.colore},
                                    {u"KQ35_scatola"_s, scatola}});
        }
        const bool duplicato = r.duplicate || tx.failedOnDuplicate();
        if (tx.commit())
            return true;
        ultimo = r.ok ? tx.lastError() : r.error;
        if (!duplicato)
            break;
    }
    if (errore)
        *errore = ultimo.isEmpty() ? u"KQ35_SCATOLE: scrittura non riuscita"_s : ultimo;
    return false;
}

} // namespace tz::prelievo
