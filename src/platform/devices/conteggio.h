#pragma once
// The metres of the piece under inspection, from the counter polls: the
// counter reading plus the metres the operator added, minus the scrap
// metres. The station form holds one `ConteggioMetri`, calls `timer1` on
// each 200 ms poll during a piece and `timer2` on each 300 ms poll between
// pieces, and shows the texts it keeps (`txtvalore`, `txtvalore2`, ...).
//
// Readings:
//  - serial counters: the reading as sent, "." or "," as the decimal mark,
//    cut (not rounded) to hundredths; with `Dec` "3" the third decimal is
//    the last character and is dropped;
//  - SCD units: "M" frames (STX "M", five digits of hundredths) or frames of
//    eight characters starting with a digit; a weight frame ("P") is never
//    taken for metres;
//  - the networked machine: six digits of hundredths.
// A poll without a new reading shows the last reading, marked stale; an
// answer that cannot be read never becomes 0 m.
//
// The zeroing of the counter (`AzzeramentoContatore`) is a sequence on
// timers: the added metres zeroed, then three zero commands 100 ms apart,
// with the 200 ms poll held off meanwhile.
#include "lettore.h"
#include "platform/amount.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class QTimer;

namespace tz::devices {

// What a poll needs of the reader.
struct Lettura {
    QString inputValue;
    QString inputString;
    QString versione;
    bool rete = false;
    bool nuova = true;   // the poll brought a new answer
    static Lettura da(const Lettore &l);
};

class ConteggioMetri {
public:
    // Controls of the station form, as texts.
    QString txtvalore = QStringLiteral("0,00");
    QString txtvalore2 = QStringLiteral("000,00");
    QString txtAddMetri = QStringLiteral("00,00");
    QString txtscarto = QStringLiteral("00,00");
    QString dec;        // [LettoreCM78] Dec
    QString norma;      // KQ01_NORMA of the loaded work order
    QString cliente;    // field 1, the work order's customer

    // After each tick.
    bool pulsantiDispo = true;   // work-order buttons shown (below 1 m)
    bool letturaVecchia = false; // the metres shown come from an earlier reading
    QString titolo;              // the title to show; empty = unchanged

    void timer1(const Lettura &l);
    void timer2(const Lettura &l);
    // "-,50" (0) and "+,50" (1); false, nothing changed, when the added
    // metres are not a number.
    bool ad50(int indice);
    // "Azzera": the added metres back to zero.
    void azzera() { txtAddMetri = QStringLiteral("0,00"); }
    // The counter was zeroed: earlier readings no longer stand for the piece.
    void dimenticaLetture() { m_ultimaLettura.reset(); m_ultimaLettura2.reset(); }

    // 12 -> 12,00; 12,3 -> 12,30; 12,34 stays.
    static QString dueDecimali(const QString &testo);
    // The metres of a reading; nullopt when there is none or it cannot be read.
    static std::optional<Amount> metriLetti(const Lettura &l, const QString &dec, bool timer2);

private:
    std::optional<Amount> m_ultimaLettura;
    std::optional<Amount> m_ultimaLettura2;
};

// "Azzera CM": cmdAzz, the metres shown back to 0,00, then Reset of the
// reader and 100 ms, three times, with Timer1 switched off and put back as
// it was at the end. `finished` comes after the last pause.
class AzzeramentoContatore : public QObject {
    Q_OBJECT
public:
    static constexpr int PausaMs = 100;
    static constexpr int Ripetizioni = 3;

    AzzeramentoContatore(Lettore &lettore, ConteggioMetri &metri, QTimer *timer1, QObject *parent = nullptr);
    // False when a zeroing is already under way.
    bool avvia();
    bool inCorso() const { return m_passo >= 0; }

signals:
    // The added metres were zeroed (the relay goes off with them).
    void metriAggiuntiAzzerati();
    void finished();

private:
    void prossimo();

    QPointer<Lettore> m_lettore;
    ConteggioMetri &m_metri;
    QPointer<QTimer> m_timer1;
    QTimer *m_pausa;
    bool m_timer1Attivo = false;
    int m_passo = -1;
};

} // namespace tz::devices
