#pragma once
// The station's scale: one reading a second (`TimerPesa`) from the start of
// the weighing until a stable weight, which goes into the weight field.
//
// Kinds ([LettorePeso] Versione):
//   "Pavone"  streams on its own port; stable when character 2 is "S",
//             weight in characters 4-8 (hundredths). With Indirizzo "102":
//             stable when character 8 is "." and character 2 is "2", "?"
//             or ":", weight in characters 5-10 ("012.34").
//   "WIN9"    streams; stable when character 2 is "S", weight in 9-14.
//   "SCD"     the metre counter's own SCD unit, asked STX "P" CR; answer of
//             9 characters with "P" as character 2, weight in 3-7.
//   "SCDp"    a second SCD unit of its own (reader `CM78p`), the same answer.
// Of a stream only the last complete CR-ended frame counts. Weights arrive in
// hundredths; with ArrPeso "s" they are rounded to one decimal (half to even).
// An answer whose weight characters are not wholly digits (blanks may pad
// them; the point of the "102" format aside) is not stable.
//
// The SCD kinds ask the unit and take its answer on a later step: "SCD" at
// the next tick (the serial reader takes the answer to its previous request),
// "SCDp" after two pauses of 1500 ms, with `TimerPesa` stopped meanwhile so
// that a tick never starts a second reading. A weighing begun drops what the
// unit's port holds from before it (the answer to the last request of a
// weighing stopped early): only answers to its own requests are taken.
// Nothing waits on the operator:
// while a reading is under way the status line says "LETTURA PESO" and the
// light beside the weight field is yellow; a weight taken is said on the
// status line ("Peso letto: 12,34") and turns the light green. A scale that
// does not answer turns it red and the status line says so: the counter's
// unit at the sixth failed reading, the second unit at its first, an
// indicator at the sixth reading in a row that brought no byte at all.
#include "impostazioni.h"
#include "lettore.h"
#include "platform/amount.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class QSerialPort;
class QTimer;

namespace tz::devices {

enum class ColoreLed { Giallo, Verde, Rosso };

namespace bilancia {
// The weight text of a stable answer; nullopt when the answer is not stable.
std::optional<QString> pesoStabile(const QString &tipo, const QString &indirizzo, const QString &risposta,
                                   bool arrPeso);
QString testoPeso(Amount centesimi, bool arrPeso);
} // namespace bilancia

class Bilancia : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervalloMs = 1000;
    static constexpr int PausaScdpMs = 1500;

    // `cm78` is the metre counter's reader (kind "SCD"), `cm78p` the second
    // unit's (kind "SCDp"); either may be null when the kind does not use it.
    Bilancia(const ImpostazioniDispositivi &impostazioni, Lettore *cm78, Lettore *cm78p, QObject *parent = nullptr);
    ~Bilancia() override;

    // The text of the weight field, kept by the form.
    QString campoPeso;

    void avviaPesa();
    void leggiPeso();
    void chiudiPesa();

    bool configurata() const { return m_config.configurata(); }
    QTimer *timerPesa() const { return m_timer; }
    // A reading is under way or being waited for.
    bool inCorso() const;
    QString contaLetture() const { return QString::number(m_contaLetture); }
    // The status line while an SCD reading is under way.
    static QString testoInLettura() { return QStringLiteral("LETTURA PESO"); }
    // The status line when an SCD unit does not answer its weight requests.
    static QString testoNonRisponde() { return QStringLiteral("LETTURA PESO: la bilancia non risponde"); }

signals:
    void pesoLetto(const QString &testo);
    void led(bool visibile, tz::devices::ColoreLed colore);
    // The idle counter poll is to be switched off (start) or on (stable weight).
    void timer2(bool acceso);
    void titolo(const QString &testo);

private:
    void inLettura();
    // The unit did not answer: the light red and the status line say so.
    void nonRisponde();
    // Every change of the light goes through here, so a reading that only
    // shows it leaves the colour it had.
    void luce(bool visibile, ColoreLed colore);
    void stabile(const QString &peso);
    void nessunPeso();
    void leggiIndicatore();
    void leggiScd();
    void scdpPasso();

    ConfigPorta m_config;
    bool m_arrPeso = false;
    bool m_silenzioso = false;
    QPointer<Lettore> m_cm78;
    QPointer<Lettore> m_cm78p;
    QTimer *m_timer;
    QTimer *m_pausa;
    QSerialPort *m_porta = nullptr;
    QByteArray m_ricevuto;
    int m_contaLetture = 0;
    bool m_muta = false; // an indicator that sends nothing, already said
    bool m_occupata = false;
    int m_faseScdp = 0;
    ColoreLed m_colore = ColoreLed::Giallo;
};

} // namespace tz::devices
