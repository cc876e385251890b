/*
 * Keeps one month as 42 cell states and exchanges them with KQ25_PIANIFICA. Two copies carry the
 * logic: m_stati is what proponi and clic edit, m_caricati is how it stood at the last load or
 * save, and a cell where they differ is a change by the user. salva reads the month again and lays
 * only those changes over it. Which day a cell stands for follows from year and month alone, so it
 * needs no load.
 */
#include "pianifica.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"

#include <QSet>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A row without a date stands for this day.
const QDate kPianGiornoVuoto(2000, 1, 1);

} // namespace

PianificaMese::PianificaMese(int anno, int mese) : m_anno(anno), m_mese(mese)
{
    for (int k = 0; k < kCelle; ++k)
        m_stati[size_t(k)] = giorno(k) ? Stato::Riposo : Stato::NessunGiorno;
    m_caricati = m_stati;
}

// dayOfWeek counts Monday as 1. 1 May 2024 is a Wednesday, so 3 - 1 puts it in cell 2.
int PianificaMese::scostamento() const { return primo().dayOfWeek() - 1; }

int PianificaMese::giorno(int cella) const
{
    // With the 1st in cell 2, cell 2 gives 1, cell 1 gives 0 and cell 33 gives 32, which is past
    // any month and so becomes 0.
    const int g = cella - scostamento() + 1;
    return g >= 1 && g <= primo().daysInMonth() ? g : 0;
}

QDate PianificaMese::data(int cella) const
{
    const int g = giorno(cella);
    return g ? QDate(m_anno, m_mese, g) : QDate();
}

QDate PianificaMese::spostaMese(QDate primo, int delta)
{
    return QDate(primo.year(), primo.month(), 1).addMonths(delta);
}

namespace {

// The upper bound is the 1st of the next month, excluded. Rows without a date come back for every
// month, but matter only where January 2000 is shown.
const QString kPianMese =
    u"SELECT KQ25_DATA FROM KQ25_PIANIFICA WHERE (KQ25_DATA >= ? AND KQ25_DATA < ?) OR KQ25_DATA IS NULL"_s;

QSet<QDate> pianGiorni(Query &q)
{
    // A set, so two rows for the same day count as one production day.
    QSet<QDate> giorni;
    while (q.next())
        giorni.insert(q.value(0).isNull() ? kPianGiornoVuoto : NullInData(q.value(0)).date());
    return giorni;
}

} // namespace

bool PianificaMese::carica(const QString &connessione, QString *errore)
{
    const QDate inizio = primo();
    const QDate fine = spostaMese(inizio, 1);
    Query q(connectionOrMain(connessione));
    // Resets both copies together, so cambiato() is false after a failed load and a later click
    // still stands out as the user's change.
    const auto nonLetto = [&] {
        *errore = q.lastError();
        for (int k = 0; k < kCelle; ++k)
            m_stati[size_t(k)] = giorno(k) ? Stato::Riposo : Stato::NessunGiorno;
        m_caricati = m_stati;
        return false;
    };
    if (!q.exec(kPianMese, {inizio, fine}))
        return nonLetto();
    const QSet<QDate> giorni = pianGiorni(q);
    // A day SQLite could not read part way ends the walk as the last row
    // does: the days after it would show as rest days.
    if (letturaInterrotta(q))
        return nonLetto();
    for (int k = 0; k < kCelle; ++k)
        m_stati[size_t(k)] = !giorno(k) ? Stato::NessunGiorno
                             : giorni.contains(data(k)) ? Stato::Produzione
                                                        : Stato::Riposo;
    m_caricati = m_stati;
    return true;
}

void PianificaMese::proponi()
{
    // Day first, then month: {25, 4} is 25 April.
    static const int festivi[][2] = {{1, 1}, {25, 4}, {1, 5}, {2, 6}, {15, 8}, {1, 11}, {8, 12}, {25, 12}, {26, 12}};
    for (int k = 0; k < kCelle; ++k) {
        const QDate d = data(k);
        if (!d.isValid())
            continue;
        bool riposo = d.dayOfWeek() >= 6;
        for (const auto &f : festivi)
            riposo = riposo || (d.day() == f[0] && d.month() == f[1]);
        m_stati[size_t(k)] = riposo ? Stato::Riposo : Stato::Produzione;
    }
}

void PianificaMese::clic(int cella)
{
    if (cella < 0 || cella >= kCelle)
        return;
    Stato &s = m_stati[size_t(cella)];
    if (s == Stato::Produzione)
        s = Stato::Riposo;
    else if (s == Stato::Riposo)
        s = Stato::Produzione;
}

bool PianificaMese::salva(const QString &connessione, QString *errore)
{
    const QDate inizio = primo();
    const QDate fine = spostaMese(inizio, 1);
    Transaction tx(connectionOrMain(connessione));
    // The month as stored now, inside the transaction that rewrites it: a
    // day this workstation did not change takes what another one stored
    // since the load.
    std::array<Stato, kCelle> finali = m_stati;
    if (std::optional<Query> q = tx.select(kPianMese, {inizio, fine})) {
        const QSet<QDate> ora = pianGiorni(*q);
        // A day left alone here follows the table, even if it was stored differently since the
        // load. A day flipped twice equals its loaded state again and is treated the same way.
        for (int k = 0; k < kCelle; ++k)
            if (giorno(k) && m_stati[size_t(k)] == m_caricati[size_t(k)])
                finali[size_t(k)] = ora.contains(data(k)) ? Stato::Produzione : Stato::Riposo;
    }
    tx.exec(u"DELETE FROM KQ25_PIANIFICA WHERE KQ25_DATA >= ? AND KQ25_DATA < ?"_s, {inizio, fine});
    // Undated rows are shown as 1 January 2000, so saving that month must remove them too, or the
    // day would return as production after the user set it off.
    if (inizio <= kPianGiornoVuoto && kPianGiornoVuoto < fine)
        tx.exec(u"DELETE FROM KQ25_PIANIFICA WHERE KQ25_DATA IS NULL"_s);
    for (int k = 0; k < kCelle; ++k)
        if (finali[size_t(k)] == Stato::Produzione)
            tx.exec(u"INSERT INTO KQ25_PIANIFICA (KQ25_DATA) VALUES (?)"_s, {data(k)});
    // Both copies move only after the commit; on failure the user's changes still differ from
    // m_caricati and can be saved again.
    if (tx.commit()) {
        m_stati = finali;
        m_caricati = finali;
        return true;
    }
    *errore = tx.lastError();
    return false;
}

} // namespace tz
