#include "strumentiritocchi.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {
// Another workplace changing the total between our read and our write makes
// the conditional UPDATE match nothing: read again and add again.
constexpr int kTentativi = 5;
} // namespace

TimerRitocchi::TimerRitocchi(QString connessione) : m_conn(std::move(connessione))
{
    m_lavorazioni = globals().ModoRitocchi == u"Lavorazioni"_s;
    if (!m_lavorazioni)
        globals().ModoRitocchi = u"Ritocchi"_s;
}

QString TimerRitocchi::colonna() const
{
    return m_lavorazioni ? u"KQ01_LAVORI"_s : u"KQ01_RITOCCHI"_s;
}

QString TimerRitocchi::titoloMenu() const
{
    return m_lavorazioni ? u"Gestione Lavorazioni"_s : u"Gestione Ritocchi"_s;
}

bool TimerRitocchi::scegliDispo(const QString &codice, const QDateTime &adesso, QString *errore)
{
    const QString c = trimBlanks(codice);
    if (c.isEmpty())
        return false;
    // The code as the search handed it back, the importer's blank kept: of
    // a work order kept under both spellings, the one chosen is timed.
    const QString scelta = codiceDellaChiave(codice);
    Query q(m_conn);
    // The code and the code with the one blank after it an importer leaves;
    // the save writes the row by its key as stored.
    if (!q.exec(u"SELECT %1, KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                "ORDER BY KQ01_COD_NUMERO_KQ02"_s.arg(colonna()),
                codiceComeSalvato(c))) {
        if (errore)
            *errore = u"Lettura della disposizione %1 non riuscita: %2"_s.arg(c, q.lastError());
        return false;
    }
    // The spelling chosen, else the one there is.
    std::optional<std::pair<DbValue, QString>> trovata;
    while (q.next())
        if (!trovata || testoComeSalvato(q.value(1)) == scelta)
            trovata.emplace(q.value(0), testoComeSalvato(q.value(1)));
    if (letturaInterrotta(q)) {
        if (errore)
            *errore = u"Lettura della disposizione %1 non riuscita: %2"_s.arg(c, q.lastError());
        return false;
    }
    if (!trovata) {
        if (errore)
            *errore = u"Disposizione %1 inesistente"_s.arg(c);
        return false;
    }
    m_dispo = c;
    m_chiave = trovata->second;
    m_vecchio = NullInTesto(trovata->first);
    if (m_vecchio.isEmpty())
        m_vecchio = u"00:00:00"_s;
    m_inizio = adesso;
    m_fine = adesso;
    m_inCorso = true;
    m_salvato = false;
    return true;
}

qint64 TimerRitocchi::secondi(const QDateTime &adesso) const
{
    if (m_inizio.isNull())
        return 0;
    // Measured between two instants, so a period across midnight counts right.
    return std::max<qint64>(0, m_inizio.secsTo(m_inCorso ? adesso : m_fine));
}

QString TimerRitocchi::formato(const QDateTime &adesso) const
{
    const qint64 s = secondi(adesso);
    return u"%1:%2:%3"_s.arg(s / 3600, 2, 10, QChar(u'0')).arg(s / 60 % 60, 2, 10, QChar(u'0')).arg(s % 60, 2, 10,
                                                                                                      QChar(u'0'));
}

TimerRitocchi::EsitoSalva TimerRitocchi::salva(const QDateTime &adesso)
{
    EsitoSalva e;
    if (m_inCorso) {
        m_fine = adesso;
        m_inCorso = false;
    }
    if (m_dispo.isEmpty()) {
        e.errore = u"Nessuna disposizione scelta"_s;
        return e;
    }
    // Whole minutes elapsed plus one, the seconds dropped.
    const qint64 minuti = m_salvato ? 0 : secondi(adesso) / 60 + 1;
    const QString col = colonna();
    for (int tentativo = 0; tentativo < kTentativi; ++tentativo) {
        Transaction t(m_conn);
        std::optional<Query> riga =
            t.select(u"SELECT %1 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s.arg(col), {m_chiave});
        if (!riga) {
            e.errore = u"Salvataggio del tempo della disposizione %1 non riuscito: %2"_s.arg(m_dispo, t.lastError());
            return e;
        }
        if (!riga->next()) {
            e.errore = u"Disposizione %1 inesistente. Tempo non salvato"_s.arg(m_dispo);
            return e;
        }
        const std::optional<DbValue> letto = riga->value(0);
        const QString prima = NullInTesto(*letto);
        const std::optional<int> minutiPrima = minutiTempoDispo(prima);
        if (!minutiPrima) {
            e.errore = u"Il tempo registrato sulla disposizione %1 non è leggibile: \"%2\". Tempo non salvato"_s.arg(
                m_dispo, prima);
            return e;
        }
        const std::optional<QString> totale = testoTempoDispo(int(std::min<qint64>(*minutiPrima + minuti, INT32_MAX)));
        if (!totale) {
            e.errore = u"Il tempo totale della disposizione %1 supererebbe 999:59 ore. Tempo non salvato"_s.arg(m_dispo);
            return e;
        }
        // Written only over the total just read.
        std::optional<Query> q =
            letto->isNull()
                ? t.select(u"UPDATE KQ01_SCHEDE SET %1 = ? WHERE KQ01_COD_NUMERO_KQ02 = ? AND %1 IS NULL"_s.arg(col),
                           {*totale, m_chiave})
                : t.select(u"UPDATE KQ01_SCHEDE SET %1 = ? WHERE KQ01_COD_NUMERO_KQ02 = ? AND %1 = ?"_s.arg(col),
                           {*totale, m_chiave, *letto});
        if (!q || !t.commit()) {
            e.errore = u"Salvataggio del tempo della disposizione %1 non riuscito: %2"_s.arg(m_dispo, t.lastError());
            return e;
        }
        if (q->rowsAffected() == 1) {
            m_salvato = true;
            e.ok = true;
            e.minutiAggiunti = int(minuti);
            e.totale = *totale;
            return e;
        }
    }
    e.errore = u"La disposizione %1 è stata modificata da un'altra postazione. Tempo non salvato, riprovare"_s.arg(m_dispo);
    return e;
}

} // namespace tz
