#pragma once
// The station's working-time clocks: a net clock from the start of the piece
// and a gross clock from the end of the previous piece, both in whole seconds
// less the pauses, the pause counter, the inspection-speed indicator and the
// processing-time marker (Ctrl+T).
//
// The values are the texts of the station form's boxes, kept here and shown
// by the form (signal `cambiati`). Times are seconds since midnight; the
// boxes hold them as the classic Str() writes numbers (a blank before a
// number that is not negative, "." as decimal point) and are read back by
// their leading number, so a blank box reads as 0.
//
// A clock that crosses midnight is corrected once (+86400): a piece started
// at 23:59:50 shows 30 at 00:00:20. During a pause both clocks stand still;
// the pause reaches them when it ends (its seconds are added to the pause
// total `txtTempo[3]`).
//
// The clock is injectable: tests hand a function that returns the time of
// day they want and call `TimerTempoLavoro_Timer` themselves.
#include <QColor>
#include <QObject>
#include <QString>
#include <QTime>
#include <array>
#include <functional>

class QAction;
class QTimer;

namespace tz {

class TempiLavoro : public QObject {
    Q_OBJECT
public:
    using Orologio = std::function<QTime()>;
    using Metri = std::function<QString()>;
    static constexpr int IntervalloMs = 1000;

    // `orologio` defaults to the system clock; `metri` gives the text of the
    // metre display (`txtvalore`), read by the speed indicator.
    explicit TempiLavoro(Orologio orologio = {}, Metri metri = {}, QObject *parent = nullptr);

    // Boxes: [0] time of day of the last start "hh:mm:ss", [1] net clock,
    // [2] last start in seconds, [3] pause seconds since the last start,
    // [4] start of the gross clock, [5] gross clock.
    std::array<QString, 6> txtTempo;
    // Pause: [0] time of day it began, [1] its seconds, [2] its start in seconds.
    std::array<QString, 3> txtTempob;
    // Speed thresholds (zerirad.ini [Tempo] Vel0, Vel1), as typed.
    std::array<QString, 2> ParVel;

    // Reads Vel0 and Vel1 as numbers (missing = 0).
    void caricaSoglie(const QString &vel0, const QString &vel1);

    void AvviaTempi();
    void AzzeraTempoNetto();
    // F8: first press begins a pause, second press ends it.
    void iniziaPausa();
    void finePausa();
    bool inPausa() const { return m_pausa; }
    // F8: begins a pause, or ends the one under way.
    void premiPausa();
    // Ctrl+T: switches the processing-time marker.
    void cmdTempoLavo_Click();
    // The menu entry "Avvia\ferma tempo" with its shortcut Ctrl+T, for the
    // station form's menu; it runs cmdTempoLavo_Click.
    QAction *creaAzioneTempoLavoro(QObject *parent);
    bool segnatempo() const { return m_segnatempo; }

    // One tick of TimerTempoLavoro.
    void TimerTempoLavoro_Timer();
    // The running 1000 ms timer, on from construction.
    QTimer *timer() const { return m_timer; }

    // Whole seconds of the net and gross clocks as last written.
    int secondiNetti() const;
    int secondiLordi() const;

    // Speed indicator: `txtvelo` ("0" or metres per second, five decimals,
    // decimal comma); the indicator is hidden when no speed is known.
    QString txtvelo = QStringLiteral("0");
    bool ledveloVisibile() const { return m_ledVisibile; }
    QColor ledveloColore() const { return m_ledColore; }

    // Seconds since midnight of a time of day, with fractions.
    static double secondiDaMezzanotte(const QTime &t);
    // The classic Str() of a number: " 12.5", "-3".
    static QString numeroBox(double v);

signals:
    void cambiati();

private:
    double adesso() const;
    void scriviTempo(int indice, const QString &testo);
    void aggiornaVelocita();

    Orologio m_orologio;
    Metri m_metri;
    QTimer *m_timer;
    bool m_pausa = false;
    bool m_segnatempo = false;
    bool m_ledVisibile = false;
    QColor m_ledColore;
};

} // namespace tz
