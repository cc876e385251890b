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
                  QString *errore)
{
    const RecordWriter scatole(u"KQ35_SCATOLE"_s);
    QString ultimo;
    bool inserire = true;
    // Each round settles in its own transaction: a refused insert leaves the
    // transaction failed on PostgreSQL, so the update goes in a fresh one.
    for (int tentativo = 0; tentativo < 6; ++tentativo) {
        Transaction tx(connection);
        RecordResult r;
        if (inserire) {
            r = scatole.insert(tx, {{u"KQ35_cliente"_s, c.cliente},
                                    {u"KQ35_ARTICOLO"_s, c.articolo},
                                    {u"KQ35_disegno"_s, c.disegno},
                                    {u"KQ35_colore"_s, c.colore},
                                    {u"KQ35_scatola"_s, scatola}});
        } else {
            r = scatole.update(tx, {{u"KQ35_scatola"_s, scatola}}, kScatoleChiave, scatoleParametri(c));
        }
        const bool duplicato = r.duplicate || tx.failedOnDuplicate();
        const bool nessuna = r.ok && !inserire && r.rowsAffected == 0;
        if (nessuna)
            tx.rollback();
        else if (tx.commit())
            return true;
        if (nessuna) {
            inserire = true; // deleted in between: insert it again
            continue;
        }
        ultimo = r.ok ? tx.lastError() : r.error;
        if (!duplicato || !inserire)
            break;
        inserire = false;
    }
    if (errore)
        *errore = ultimo.isEmpty() ? u"KQ35_SCATOLE: scrittura non riuscita"_s : ultimo;
    return false;
}

} // namespace tz::prelievo
