/*
 * Reads one stored value by an exact four-column match, keeping a failed read apart from a
 * combination that has no row.
 */
#include "scatoladispo.h"

#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"

#include <QSqlError>

namespace tz {

using namespace Qt::StringLiterals;

// `errore` may be null; `scatola` is written unchecked on success and must not be.
bool leggiScatola(const QString &connection, const CombinazioneScatola &c, QString *scatola, QString *errore)
{
    Query q(connection);
    if (!q.exec(u"SELECT KQ35_scatola FROM KQ35_SCATOLE WHERE KQ35_cliente = ? AND KQ35_ARTICOLO = ? "
                "AND KQ35_disegno = ? AND KQ35_colore = ?"_s,
                {c.cliente, c.articolo, c.disegno, c.colore})) {
        if (errore)
            *errore = q.lastError();
        return false;
    }
    // SQLite reports some failures only at the step that meets them.
    const bool riga = q.next();
    if (!riga && letturaInterrotta(q)) {
        if (errore)
            *errore = q.raw().lastError().text();
        return false;
    }
    // As stored, blanks included.
    *scatola = riga && q.value(0).isText() ? q.value(0).text() : QString();
    // No row and a value not held as text both end here, as an empty box.
    return true;
}

} // namespace tz
