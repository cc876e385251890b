#pragma once
// The counter panel of the simplified stations: the metres shown, polled
// from the metre counter every 200 ms, the added metres, and the counter's
// zeroing, preset and the weighing into the weight field. A count that goes
// backwards is kept for the operator as at the inspection station
// (ConteggioMetri::calo); the zeroing and the preset start the count afresh.
//
// The panel owns the reader, built from TarnoZT.ini [LettoreCM78]; the
// metres come from the station's `ConteggioMetri` under the simplified
// stations' poll profile. A serial poll never waits: it sends the read and
// takes the answer to the previous one. A panel without a reader (the
// manual-pieces form) opens no port, polls nothing and its zeroing, preset
// and weighing do nothing.
//
// The weighing: tarnobasic.ini [Intestazioni] Peso names the weight field
// (empty, or a text that is no number other than "0": nothing is weighed;
// that file, TarnoZT.ini or, for an SCD scale, zerirad.ini there but
// unreadable: said, nothing weighed).
// With a scale ([LettorePeso] NumeroPorta above 0) of kind "SCD", the
// counter unit is asked for the weight ("SCDp"), the operator is told
// "LETTURA PESO" and, once the message is dismissed, the answer to that
// request is taken: a weight frame ("P" and five digits of hundredths)
// goes into the field, rounded to one decimal with zerirad.ini ArrPeso
// "s"; a metre frame or no answer leaves the field as it was, and the
// operator is told that no weight was read (and what the field still
// holds, the weight of the piece before). Any other scale ("Pavone",
// "WIN9", none named) needs a port these stations do not have: nothing is
// read, the field keeps what it held and the operator is told so (never a
// 0 the label would print as the piece's weight). The counter's
// own settings are given back to the reader afterwards (those it had, when
// TarnoZT.ini cannot be read by then) and the polling runs again.
#include "platform/devices/conteggio.h"
#include "platform/devices/lettore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QTimer;

namespace tz::semplificate {

class PannelloContametri : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervalloMs = 200;

    // `conLettore` false: a panel that reaches no device.
    explicit PannelloContametri(bool conLettore, QObject *parent = nullptr);
    ~PannelloContametri() override;

    devices::ConteggioMetri metri;

    devices::Lettore *lettore() const { return m_lettore; }
    QTimer *timer1() const { return m_timer1; }

    // The weight field: writes a text into field n, false when there is no
    // such field; reads field n.
    std::function<bool(int numero, const QString &testo)> scriviCampo;
    std::function<QString(int numero)> leggiCampo;
    std::function<bool(int numero)> esisteCampo;

    // Starts the 200 ms polling (nothing without a reader).
    void avvia();
    // One tick.
    void poll();
    // Zeroing: the added metres and the display to "0,00", three zero
    // commands 100 ms apart, the polling back as it was. False when nothing
    // was started.
    bool azzera();
    // The counter's preset (the prompts of the reader); the polling back as
    // it was once it is over.
    bool preseleziona();
    // The weigh command. False when it did nothing (no reader, no usable
    // weight field).
    bool pesa();
    void EseguiPesata();
    void LeggiPeso();

    // Gives the reader the settings of [LettoreCM78]. False, the reader
    // left as it is, when TarnoZT.ini is there but cannot be read.
    bool impostaLettore();

    // What the operator is told of the counter beside the metres: a count
    // that went backwards ("Contatore tornato indietro da 18,89 m: ora segna
    // 4,60 m"), one that does not answer or is cut off, or reads beyond its
    // display, one answering whose last zeroing never reached it; empty
    // while readings arrive. `marcato`: the metres shown are
    // not the counter's figure now (the box is marked).
    QString avvisoContatore() const;
    bool marcato() const;
    // Before a label takes the metres, as the inspection station asks before
    // it stores them: a drop not answered yet is asked (keep the metres
    // reached, or take the lower figure), then a counter that is not
    // answering, or answers from before a zeroing that never reached it,
    // asks whether to print with the metres shown. False: the label is not
    // printed. A panel without a reader asks nothing. No poll runs while
    // the question is open: the label takes the figure it named.
    bool confermaMetriPerStampa();
    // The metres shown carry what only this panel keeps: metres the
    // operator added, a drop not answered yet, or metres kept over a drop.
    // Closing the window loses them.
    bool metriDaNonPerdere() const;

signals:
    // The metres or the added metres changed.
    void cambiato();
    // Words for the status line (a port that does not open, a weight that
    // has no field to go to).
    void stato(const QString &testo);

private:
    void letturaFinita();

    QPointer<devices::Lettore> m_lettore;
    QTimer *m_timer1;
    devices::AzzeramentoContatore *m_azzeramento = nullptr;
    bool m_preselTimerAttivo = false;
    // The last zeroing reached no counter (until one does, or a preset).
    bool m_azzeramentoNonRiuscito = false;
    // A question before a label is open: its metres stand still.
    bool m_domandaAperta = false;
};

} // namespace tz::semplificate
