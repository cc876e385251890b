/*
 * Turns a database error into an Italian sentence for the user, with the engine's own text after
 * it in brackets. The QSqlError overload gathers the code and the texts and hands them to the
 * other overload, which asks italiano() for the sentence. That function tells from the shape of
 * the code whether it is an SQLite number or an SQLSTATE and looks it up in the matching table. An
 * empty result means "not known" all along the way, and only testoErroreDb replaces it with a
 * general sentence.
 */
#include "platform/db/erroredb.h"

namespace tz {

namespace {

// SQLite's primary result codes (the low byte of the extended ones).
QString perSqlite(int codice)
{
    // Extended codes carry the primary one in the low byte: 2067 is 8 * 256 + 19, so it lands on
    // case 19. An extended code without a sentence of its own thus still gets that of its family.
    switch (codice & 0xff) {
    case 3: // SQLITE_PERM
    case 23: // SQLITE_AUTH
        return QStringLiteral("Accesso al database non consentito");
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return QStringLiteral("Il database è occupato da un'altra postazione: riprovare tra poco");
    case 7: // SQLITE_NOMEM
        return QStringLiteral("Memoria insufficiente per il database");
    case 8: // SQLITE_READONLY
        return QStringLiteral("Il database è in sola lettura: non si può salvare");
    case 10: // SQLITE_IOERR
        return QStringLiteral("Errore di lettura o scrittura sul disco del database (disco pieno o non "
                              "raggiungibile?)");
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return QStringLiteral("Il file del database è danneggiato o non è un database");
    case 13: // SQLITE_FULL
        return QStringLiteral("Disco pieno: il database non può salvare");
    case 14: // SQLITE_CANTOPEN
        return QStringLiteral("Impossibile aprire il file del database");
    case 17: // SQLITE_SCHEMA
        return QStringLiteral("La struttura del database è cambiata: riprovare");
    case 18: // SQLITE_TOOBIG
        return QStringLiteral("Valore troppo grande per il database");
    case 19: // SQLITE_CONSTRAINT
        // The whole code is needed here, as the low byte is 19 for all of these. A plain 19, or
        // another constraint such as CHECK (275), takes the default.
        switch (codice) {
        case 1555: // PRIMARYKEY
        case 2067: // UNIQUE
            return QStringLiteral("Valore già presente nel database (chiave duplicata)");
        case 1299: // NOTNULL
            return QStringLiteral("Manca un valore obbligatorio per il database");
        case 787: // FOREIGNKEY
            return QStringLiteral("Il dato è collegato ad altri dati del database");
        default:
            return QStringLiteral("Il database ha rifiutato i dati (vincolo non rispettato)");
        }
    case 20: // SQLITE_MISMATCH
        return QStringLiteral("Valore di tipo non valido per il database");
    case 1: // SQLITE_ERROR
        return QStringLiteral("Istruzione rifiutata dal database");
    default:
        return {};
    }
}

// SQLSTATE (PostgreSQL, ODBC): the exact code, then its class.
QString perSqlState(const QString &s)
{
    // The exact codes must stay ahead of the class tests below: 23505 also begins with 23, and
    // 25006 with 25, and would otherwise get the vaguer sentence of the class.
    if (s == u"23505" || s == u"23000")
        return QStringLiteral("Valore già presente nel database (chiave duplicata)");
    if (s == u"23502")
        return QStringLiteral("Manca un valore obbligatorio per il database");
    if (s == u"23503")
        return QStringLiteral("Il dato è collegato ad altri dati del database");
    if (s == u"53100")
        return QStringLiteral("Disco pieno: il database non può salvare");
    if (s == u"40001" || s == u"40P01")
        return QStringLiteral("Conflitto con un'altra postazione che salva gli stessi dati: riprovare");
    // 57014 is a cancelled statement, as when a statement timeout expires, so it is told as a busy
    // database and not as the broken connection of class 57.
    if (s == u"55P03" || s == u"HYT00" || s == u"57014")
        return QStringLiteral("Il database è occupato da un'altra postazione: riprovare tra poco");
    if (s == u"25006")
        return QStringLiteral("Il database è in sola lettura: non si può salvare");
    if (s == u"28000" || s == u"28P01" || s == u"42501")
        return QStringLiteral("Accesso al database non consentito");
    // The first two characters of an SQLSTATE are its class, so a code not listed above, such as
    // 23514 (a CHECK constraint), still gets a sentence from class 23.
    const QString classe = s.left(2);
    if (classe == u"23")
        return QStringLiteral("Il database ha rifiutato i dati (vincolo non rispettato)");
    if (classe == u"08" || classe == u"57")
        return QStringLiteral("Connessione al database interrotta o non riuscita");
    if (classe == u"22")
        return QStringLiteral("Valore non valido per il database");
    if (classe == u"53")
        return QStringLiteral("Risorse del server del database esaurite (disco o memoria)");
    if (classe == u"58" || classe == u"XX")
        return QStringLiteral("Errore interno del server del database");
    // PostgreSQL gives 25P02 to statements sent after a failure in the same transaction; the cause
    // is in the earlier error.
    if (classe == u"25")
        return QStringLiteral("Operazione annullata: la transazione del database non è più valida");
    if (classe == u"42")
        return QStringLiteral("Istruzione rifiutata dal database");
    return {};
}

QString italiano(const QString &codice)
{
    const QString c = codice.trimmed();
    if (c.isEmpty())
        return {};
    bool numero = false;
    const int n = c.toInt(&numero);
    // Being a number is not enough to mean SQLite: "23505" converts too, but its five characters
    // make it an SQLSTATE. "5" and "2067" go to the SQLite table; "40P01" does not convert and
    // goes on to the next test.
    if (numero && c.size() != 5)
        return perSqlite(n);
    // Upper case because the table compares the letters exactly, as in 40P01.
    if (c.size() == 5)
        return perSqlState(c.toUpper());
    return {};
}

} // namespace

QString testoErroreDb(const QString &codice, const QString &testoMotore)
{
    QString frase = italiano(codice);
    if (frase.isEmpty())
        frase = QStringLiteral("Errore del database");
    const QString dettaglio = testoMotore.trimmed();
    // The engine's text is kept because it can name the table or column, which the sentence does
    // not. Without it there are no empty brackets.
    return dettaglio.isEmpty() ? frase : frase + QStringLiteral(" (") + dettaglio + u')';
}

QString testoErroreDb(const QSqlError &errore)
{
    QString dettaglio = errore.databaseText().trimmed();
    const QString driver = errore.driverText().trimmed();
    // The database's text comes first and the driver's is added only when it says something more:
    // code 5 with "database is locked" and "Unable to fetch row" ends in "(database is locked -
    // Unable to fetch row)".
    if (dettaglio.isEmpty())
        dettaglio = driver;
    else if (!driver.isEmpty() && !dettaglio.contains(driver))
        dettaglio += QStringLiteral(" - ") + driver;
    return testoErroreDb(errore.nativeErrorCode(), dettaglio);
}

} // namespace tz
