#pragma once
// The production days of one month (KQ25_PIANIFICA: one row per day the mill
// produces, no row for a day off) as the planning calendar shows them: 42
// cells in six week columns of seven days, Monday first.
#include <QDate>
#include <QString>
#include <array>

namespace tz {

class PianificaMese {
public:
    enum class Stato { NessunGiorno, Produzione, Riposo };
    static constexpr int kCelle = 42;

    PianificaMese(int anno, int mese);

    int anno() const { return m_anno; }
    int mese() const { return m_mese; }
    QDate primo() const { return QDate(m_anno, m_mese, 1); }
    // The cell of the 1st: Monday 0 ... Sunday 6.
    int scostamento() const;
    // The day number of the cell, 0 for a cell outside the month.
    int giorno(int cella) const;
    QDate data(int cella) const;
    Stato stato(int cella) const { return m_stati[size_t(cella)]; }

    // The states as the table holds them; a row without a date counts as
    // 1 January 2000. False with the database's error: the states are then
    // all days off, and only the days the user changes since count as his
    // (salva keeps the others as stored).
    bool carica(const QString &connessione, QString *errore);
    // The user changed a day since the load (or the last save).
    bool cambiato() const { return m_stati != m_caricati; }
    // Weekdays production, Saturdays, Sundays and the fixed holidays off.
    void proponi();
    // Production day <-> day off; a cell outside the month stays as it is.
    void clic(int cella);
    // Replaces the month in the table, in one transaction, with the days as
    // shown where the user changed them since the load and as stored now
    // elsewhere: another workstation's days of the month are kept, not
    // written back as this one loaded them. The states then show the month
    // as saved.
    bool salva(const QString &connessione, QString *errore);

    // The month `delta` months away (December + 1 is January of the next year).
    static QDate spostaMese(QDate primo, int delta);

private:
    int m_anno;
    int m_mese;
    std::array<Stato, kCelle> m_stati{};
    std::array<Stato, kCelle> m_caricati{}; // as loaded (or last saved)
};

} // namespace tz
