/*
 * Lists the origin pieces of one work order, adds one under a newly drawn number, deletes one and
 * exports them all as fixed-width records. The rows read by aggiorna are held in m_righe, and
 * elimina takes its argument as an index into that list, so the list must have been loaded before
 * a row can be deleted. Adding and deleting each run in their own transaction and then reload the
 * list. The export does not use the list: it reads the work order and its pieces from the database
 * again and saves the file only once every record has been accepted.
 */
#include "strumentiorigine.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "exchange/export/esportazione.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/records/records.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "workorders/archiviodispo.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kVelka = u"VELKA"_s;
// The maximum runs over every work order's pieces of this origin, so numbers are drawn from one
// series and not per work order. The insert in nuova stores the same origin value, which is what
// makes a new piece count for the next draw.
const QString kMassimoVelka = u"SELECT MAX(KQ21_NUMPEZCLI_KQ02) FROM KQ21_PEZZEORIGINE WHERE KQ21_ORIGINE = ?"_s;

// The number after the highest "VELKA" one (none or not numeric: 0), nine digits.
QString numeroVelkaDopo(const DbValue &massimo)
{
    // A highest number of 000000041 gives 42, then "000000042". The fixed width makes text order
    // agree with numeric order, so a MAX taken over text still finds the highest number.
    const int64_t prossimo = NullInValuta(massimo).wholePart() + 1;
    return QString::number(prossimo).rightJustified(9, u'0').right(9);
}

const records::Formato &formatoE20()
{
    static const records::Formato f = [] {
        records::Formato f;
        f.nome = u"pezza origine"_s;
        // Each field gives its start column, counted from 1, and its width. The fields must join
        // without gaps: 1 + 10 = 11, 11 + 12 = 23, and so on to 76 + 40, which makes a record of
        // 115 characters. Changing one width moves the start of every field after it.
        f.campi = {records::campoTestoFisso(u"disposizione"_s, 1, 10),
                   records::campoEsatto(u"ordine"_s, 11, 12),
                   records::campoCostante(u"spazi"_s, 23, QString(8, u' ')),
                   records::campoTestoFisso(u"articolo"_s, 31, 15),
                   records::campoTestoFisso(u"colore"_s, 46, 5),
                   records::campoEsatto(u"pezza"_s, 51, 8),
                   records::campoZeri(u"metri"_s, 59, 5),
                   records::campoTestoFisso(u"bolla"_s, 64, 6),
                   records::campoEsatto(u"data bolla"_s, 70, 6),
                   records::campoTestoFisso(u"fornitore"_s, 76, 40)};
        return f;
    }();
    return f;
}

// Zeros in front up to the width; a number of digits keeps its value (its
// own leading zeros may go), anything longer is refused.
std::optional<QString> zeri(const QString &testo, int larghezza)
{
    QString t = trimBlanks(testo);
    // Only zeros beyond the width are dropped. A nine-digit "000000042" for a width of 8 becomes
    // "00000042", while "123456789" has no zero to lose and is refused by the call below.
    while (t.size() > larghezza && t.startsWith(u'0'))
        t.remove(0, 1);
    return records::zeriSinistra(t, larghezza);
}

} // namespace

PezzeOrigine::PezzeOrigine(QString connessione, QString dispo, QString cliente)
    : m_conn(std::move(connessione)), m_dispo(codiceDellaChiave(dispo)), m_cliente(trimBlanks(cliente))
{
}

Params PezzeOrigine::codice() const
{
    // The code and the code with the one blank after it an importer leaves
    // (on the work order and its origin pieces alike): two values of the
    // column itself, so its index serves; then the work order's own
    // spelling, for a code kept under both (two work orders, each with its
    // own origin pieces).
    Params p = codiceComeSalvato(m_dispo);
    // These values are bound by position, so they must follow the two spellings, in the same order
    // as the placeholders dellaDispo writes.
    p << parametriSpellingDellaDispo(m_dispo);
    return p;
}

// Goes together with codice(): a query using this condition binds exactly those parameters. The
// column name is pasted into the SQL text, so it must be a fixed name from the code and not
// something typed.
QString PezzeOrigine::dellaDispo(const QString &colonna)
{
    return colonna + u" IN (?, ?) AND "_s + condizioneSpellingDellaDispo(colonna);
}

bool PezzeOrigine::aggiorna(QString *errore)
{
    // Cleared before the read, so after a failure the list is empty and does not show rows of an
    // earlier read.
    m_righe.clear();
    Query q(m_conn);
    if (!q.exec(u"SELECT KQ21_ID, KQ21_NUMPEZCLI_KQ02, KQ21_METRI FROM KQ21_PEZZEORIGINE "
                "WHERE "_s
                    + dellaDispo(u"KQ21_DISPNUM_KQ01"_s) + u" ORDER BY KQ21_ID"_s,
                codice())) {
        if (errore)
            *errore = q.lastError();
        return false;
    }
    while (q.next())
        m_righe.append({q.value(0), q.value(1), q.value(2)});
    return true;
}

// Read without a lock, so the number is only a proposal: another workstation may take it first.
// The number that counts is drawn again in nuova, which returns it.
std::optional<QString> PezzeOrigine::numeroProposto() const
{
    Query q(m_conn);
    if (!q.exec(kMassimoVelka, {kVelka}))
        return std::nullopt;
    return numeroVelkaDopo(q.next() ? q.value(0) : DbValue());
}

std::optional<QString> PezzeOrigine::nuova(const QString &metri)
{
    const std::optional<Amount> m = regional::readTypedAmount(metri);
    // Zero metres are accepted; a negative length is refused like a text that is not a number.
    if (!m || *m < Amount(0)) {
        msgBox(regional::typedNumberRefused(u"metri"_s), Buttons::Ok, Icon::Warning);
        return std::nullopt;
    }
    QString numero;
    bool senzaDispo = false;
    Transaction t(m_conn);
    // Under the lock two workplaces never draw the same number.
    if (t.lockTable(u"KQ21_PEZZEORIGINE"_s)) {
        // The work order as the form named it, looked at under the lock: one
        // deleted by another workstation since would leave the piece under a
        // number the next work order may take, as that order's roll.
        const std::optional<DbValue> dispo = t.scalar(
            u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE "_s + dellaDispo(u"KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02"_s), codice());
        // True only when the count was read and is zero. A failed read leaves it false and is
        // reported further down as a database error, not as a missing work order.
        senzaDispo = dispo && NullInLong(*dispo) == 0;
        const std::optional<DbValue> massimo =
            dispo && !senzaDispo ? t.scalar(kMassimoVelka, {kVelka}) : std::nullopt;
        if (massimo) {
            numero = numeroVelkaDopo(*massimo);
            t.exec(u"INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_CODCLI, KQ21_ORIGINE, KQ21_NUMPEZCLI_KQ02, "
                   "KQ21_METRI) VALUES (?, ?, ?, ?, ?)"_s,
                   {m_dispo, m_cliente, kVelka, numero, *m});
        }
    }
    if (senzaDispo) {
        // Rolled back before the message, so that the table lock is not held while the box waits
        // for the user.
        t.rollback();
        msgBox(u"La disposizione %1 non esiste più: pezza di origine non registrata."_s.arg(m_dispo.trimmed()),
               Buttons::Ok, Icon::Warning);
        return std::nullopt;
    }
    const bool ok = t.ok();
    // The error is kept before the rollback; when the statements succeeded but the commit did not,
    // the text is taken from the transaction afterwards instead.
    const QString err = t.lastError();
    if (!ok || !t.commit()) {
        t.rollback();
        erroreDb(u"Pezza origine non registrata."_s, ok ? t.lastError() : err);
        return std::nullopt;
    }
    // The piece is already committed here, so a failed reload does not change the result: the
    // number is still returned.
    aggiorna();
    return numero;
}

bool PezzeOrigine::elimina(int riga)
{
    if (riga < 0 || riga >= m_righe.size())
        return false;
    const Riga letta = m_righe[riga];
    const EliminazioneGriglia &regola = ArchivioDispo::eliminazionePezzaOrigine();
    // Starts as Errore, so any step below that yields no result ends as a database error without
    // being marked there.
    enum class Esito { Eliminata, Cambiata, Presa, Errore } esito = Esito::Errore;
    QString errore;
    QStringList cambiati; // what the other workstation stored, beside what the list showed
    {
        Transaction t(m_conn);
        // The row as listed, locked: another workstation's change since the
        // list was read (or a station's take) is not deleted unseen.
        std::optional<Query> ora = t.selectForUpdate(
            u"SELECT KQ21_NUMPEZCLI_KQ02, KQ21_METRI FROM KQ21_PEZZEORIGINE WHERE KQ21_ID = ?"_s, {letta.id});
        if (ora) {
            const bool esiste = ora->next();
            if (esiste) {
                const auto testo = [](const DbValue &v, bool metri) {
                    return metri ? regional::numberText(NullInValuta(v)) : trimBlanks(NullInTesto(v));
                };
                // The stored values themselves are compared; the formatted texts serve only the
                // message.
                if (!(ora->value(0) == letta.pezza))
                    cambiati << u"Pezza: \"%1\" (era \"%2\")"_s.arg(testo(ora->value(0), false),
                                                                    testo(letta.pezza, false));
                if (!(ora->value(1) == letta.metri))
                    cambiati << u"Metri: \"%1\" (era \"%2\")"_s.arg(testo(ora->value(1), true),
                                                                    testo(letta.metri, true));
            }
            // A row that is gone and a row that differs share this outcome. An empty cambiati
            // tells them apart when the message is chosen.
            if (!esiste || !cambiati.isEmpty()) {
                esito = Esito::Cambiata;
            } else if (const std::optional<DbValue> libera = t.scalar(
                           u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE WHERE KQ21_ID = ? AND ("_s + regola.vincolo + u')',
                           {letta.id})) {
                // The rule's condition is tested by the database on this one row: a count of 0
                // means the row exists but no longer meets it, and the rule's own refusal is
                // shown.
                if (NullInLong(*libera) == 0) {
                    esito = Esito::Presa;
                } else {
                    // Run through select for the query it returns: the deletion counts only if
                    // exactly one row was affected and the commit succeeded.
                    const std::optional<Query> tolta =
                        t.select(u"DELETE FROM KQ21_PEZZEORIGINE WHERE KQ21_ID = ?"_s, {letta.id});
                    if (tolta && tolta->rowsAffected() == 1 && t.commit())
                        esito = Esito::Eliminata;
                }
            }
        }
        if (esito != Esito::Eliminata) {
            // Read before the rollback, and shown only after this block has ended the transaction,
            // so no row stays locked behind an open message.
            errore = t.lastError();
            t.rollback();
        }
    }
    switch (esito) {
    case Esito::Eliminata: break;
    case Esito::Presa: msgBox(regola.rifiuto, Buttons::Ok, Icon::Warning); break;
    case Esito::Cambiata: {
        const QString pezza = trimBlanks(NullInTesto(letta.pezza));
        msgBox(cambiati.isEmpty()
                   ? u"La pezza di origine %1 è stata eliminata da un'altra postazione dopo la lettura."_s.arg(pezza)
                   : u"La pezza di origine %1 è stata cambiata da un'altra postazione dopo la lettura: non è stata "
                     "eliminata.\n"_s.arg(pezza) + cambiati.join(u'\n'),
               Buttons::Ok, Icon::Warning);
        break;
    }
    case Esito::Errore: erroreDb(u"Eliminazione della pezza origine non riuscita."_s, errore); break;
    }
    // Reloaded whatever the outcome, so that after a refusal too the list shows what is stored
    // now.
    aggiorna();
    return esito == Esito::Eliminata;
}

std::optional<QString> PezzeOrigine::nomeFile(const QString &cartella) const
{
    QString messaggio;
    const QString numero = m_dispo.trimmed();
    // The code becomes part of a file name, so it is checked before the path is built. Folder
    // "out" and code "24001234" give "out/E2024001234.txt".
    if (!esportazione::nomeSicuro(numero, &messaggio)) {
        msgBox(messaggio, Buttons::Ok, Icon::Warning);
        return std::nullopt;
    }
    QString c = cartella;
    if (!c.endsWith(u'/'))
        c += u'/';
    return c + u"E20"_s + numero + u".txt"_s;
}

bool PezzeOrigine::esporta(const QString &cartella)
{
    const std::optional<QString> percorso = nomeFile(cartella);
    if (!percorso)
        return false;
    Query d(m_conn);
    if (!d.exec(u"SELECT KQ01_ORDINE, KQ01_ANNORDINE, KQ01_ARTICOLO, KQ01_COLORE, KQ01_BOLLAN, KQ01_BOLLAD, "
                "KQ01_FORNITORE FROM KQ01_SCHEDE WHERE "_s
                    + dellaDispo(u"KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02"_s) + u" ORDER BY KQ01_COD_NUMERO_KQ02"_s,
                codice())) {
        erroreDb(u"Lettura della disposizione %1 non riuscita."_s.arg(m_dispo.trimmed()), d.lastError());
        return false;
    }
    if (!d.next()) {
        msgBox(u"Disposizione %1 inesistente"_s.arg(m_dispo.trimmed()), Buttons::Ok, Icon::Warning);
        return false;
    }
    // The work order's fields, the same on every record.
    const QString annoTesto = trimBlanks(NullInTesto(d.value(1)));
    // A blank year counts as 0 and is written as "0000"; a negative year or one with decimals
    // stops the export.
    const std::optional<Amount> anno = annoTesto.isEmpty() ? Amount(0) : regional::readTypedAmount(annoTesto);
    if (!anno || *anno < Amount(0) || anno->fractionDigits4() != 0) {
        msgBox(u"L'anno dell'ordine della disposizione %1 non è un numero: \"%2\""_s.arg(m_dispo.trimmed(), annoTesto),
               Buttons::Ok, Icon::Warning);
        return false;
    }
    const std::optional<QString> annoCifre = records::zeriSinistra(QString::number(anno->wholePart()), 4);
    // Order and year are joined before padding: order "123" of 2024 becomes "1232024", then
    // "000001232024". The year is always four digits, so the last four characters of the field are
    // the year.
    const std::optional<QString> ordine =
        annoCifre ? zeri(trimBlanks(NullInTesto(d.value(0))) + *annoCifre, 12) : std::nullopt;
    if (!ordine) {
        msgBox(u"Ordine e anno della disposizione %1 non stanno in 12 cifre"_s.arg(m_dispo.trimmed()), Buttons::Ok,
               Icon::Warning);
        return false;
    }
    const QDateTime bollad = NullInData(d.value(5));
    // The record takes the code without its first two characters, while the file name carries it
    // whole. A missing delivery date becomes six blanks, so the columns after it keep their place.
    records::Valori fissi{{u"disposizione"_s, m_dispo.trimmed().mid(2)},
                          {u"ordine"_s, *ordine},
                          {u"articolo"_s, d.value(2)},
                          {u"colore"_s, d.value(3)},
                          {u"bolla"_s, d.value(4)},
                          {u"data bolla"_s, d.value(5).isNull() || bollad == nullDate() ? QString(6, u' ')
                                                                                        : bollad.toString(u"yyMMdd"_s)},
                          {u"fornitore"_s, d.value(6)}};

    Query q(m_conn);
    if (!q.exec(u"SELECT KQ21_NUMPEZCLI_KQ02, KQ21_METRI FROM KQ21_PEZZEORIGINE WHERE "_s
                    + dellaDispo(u"KQ21_DISPNUM_KQ01"_s) + u" ORDER BY KQ21_ID"_s,
                codice())) {
        erroreDb(u"Lettura delle pezze origine non riuscita."_s, q.lastError());
        return false;
    }
    records::FileRecord file(*percorso, records::FineRiga::CrLf);
    while (q.next()) {
        const QString pezza = trimBlanks(NullInTesto(q.value(0)));
        const std::optional<QString> numero = zeri(pezza, 8);
        if (!numero) {
            msgBox(u"Pezza origine %1: il numero non sta in 8 caratteri. Esportazione annullata"_s.arg(pezza),
                   Buttons::Ok, Icon::Warning);
            return false;
        }
        // A copy for each record, so the piece's number and metres never enter the shared fields.
        records::Valori v = fissi;
        v.insert(u"pezza"_s, *numero);
        // Metres are written in hundredths without a decimal separator: 12.5 becomes 1250. Five
        // digits have room for up to 999.99 metres.
        v.insert(u"metri"_s, DbValue(static_cast<long long>((NullInValuta(q.value(1)) * Amount(100)).toInteger())));
        if (!file.aggiungi(formatoE20(), v, u"Pezza origine "_s + pezza)) {
            msgBox(file.errore() + u"\r\nEsportazione annullata"_s, Buttons::Ok, Icon::Warning);
            return false;
        }
    }
    // Any anomaly noted while adding records stops the export before salva is called. A work order
    // without origin pieces passes the loop untouched and still reaches the save.
    if (!file.anomalie().isEmpty() || !file.salva()) {
        msgBox(file.errore() + u"\r\nEsportazione annullata"_s, Buttons::Ok, Icon::Warning);
        return false;
    }
    msgBox(u"ESPORTAZIONE COMPLETATA"_s, Buttons::Ok);
    return true;
}

} // namespace tz
