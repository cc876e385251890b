/*
 * Keeps the station's clocks as texts in boxes and derives the inspection speed from them.
 * AvviaTempi and AzzeraTempoNetto write the starting times, the timer's tick rewrites the elapsed
 * seconds, and finePausa adds a finished pause to the total that both clocks subtract. A changed
 * net clock goes through scriviTempo into aggiornaVelocita, which reads the metres and sets the
 * speed text and the colour. The signal cambiati tells the form to show the boxes again.
 */
#include "tempilavoro.h"

#include "core/convert.h"
#include "platform/regional.h"

#include <QAction>
#include <QTimer>
#include <cmath>

namespace tz {

namespace {
constexpr int kTempiGiorno = 86400;

int tempiTrascorsi(double adesso, double inizio, double pause)
{
    int s = int(std::floor(adesso - inizio)) - int(std::floor(pause));
    // Negative once the clock has passed midnight: started at 86390 and read at 20, the difference
    // is -86370, and one day added gives 30.
    if (s < 0)
        s += kTempiGiorno;
    return s;
}

// A time box as numeroBox writes it (" 12.5"), read by the one reader of
// typed numbers; empty or no number is 0.
double tempiBox(const QString &testo)
{
    return regional::readTypedNumber(testo).value_or(0.0);
}
} // namespace

TempiLavoro::TempiLavoro(Orologio orologio, Metri metri, QObject *parent)
    : QObject(parent)
    , m_orologio(std::move(orologio))
    , m_metri(std::move(metri))
    , m_timer(new QTimer(this))
{
    ParVel = {QStringLiteral("1"), QStringLiteral("0,5")};
    m_timer->setInterval(IntervalloMs);
    connect(m_timer, &QTimer::timeout, this, &TempiLavoro::TimerTempoLavoro_Timer);
    m_timer->start();
}

double TempiLavoro::secondiDaMezzanotte(const QTime &t)
{
    return t.msecsSinceStartOfDay() / 1000.0;
}

QString TempiLavoro::numeroBox(double v)
{
    // Seven significant digits keep the hundredths of an afternoon time: 45296.789 becomes "
    // 45296.79".
    QString s = QString::number(v, 'g', 7);
    return v >= 0 ? QStringLiteral(" ") + s : s;
}

double TempiLavoro::adesso() const
{
    return secondiDaMezzanotte(m_orologio ? m_orologio() : QTime::currentTime());
}

void TempiLavoro::caricaSoglie(const QString &vel0, const QString &vel1)
{
    // A Vel0 that reads as 0 switches the speed indicator off, because aggiornaVelocita asks for a
    // first threshold above 0.
    ParVel[0] = NullInTesto(DbValue(NullInValuta(DbValue(vel0))));
    ParVel[1] = NullInTesto(DbValue(NullInValuta(DbValue(vel1))));
}

void TempiLavoro::AvviaTempi()
{
    const QTime ora = m_orologio ? m_orologio() : QTime::currentTime();
    const double s = secondiDaMezzanotte(ora);
    txtTempo[0] = ora.toString(QStringLiteral("hh:mm:ss"));
    txtTempo[2] = numeroBox(s);
    txtTempo[3] = QStringLiteral("0");
    // The gross clock gets its start here only when it has none; otherwise it runs on from the
    // time AzzeraTempoNetto wrote.
    if (txtTempo[4].trimmed().isEmpty())
        txtTempo[4] = numeroBox(s);
    emit cambiati();
}

// Moves the start of the gross clock (box 4) to now; the net clock's start and the pause total
// stay as they are.
void TempiLavoro::AzzeraTempoNetto()
{
    txtTempo[4] = numeroBox(adesso());
    emit cambiati();
}

void TempiLavoro::iniziaPausa()
{
    if (m_pausa)
        return;
    const QTime ora = m_orologio ? m_orologio() : QTime::currentTime();
    m_pausa = true;
    txtTempob[0] = ora.toString(QStringLiteral("hh:mm:ss"));
    txtTempob[2] = numeroBox(secondiDaMezzanotte(ora));
    emit cambiati();
}

void TempiLavoro::finePausa()
{
    if (!m_pausa)
        return;
    m_pausa = false;
    // Takes the pause as the last tick wrote it: a total of 12 and a pause of 8 give " 20". The
    // counter then returns to 0, so a next pause that ends before its first tick adds nothing.
    txtTempo[3] = numeroBox(tempiBox(txtTempo[3]) + tempiBox(txtTempob[1]));
    txtTempob[1] = QStringLiteral("0");
    emit cambiati();
}

void TempiLavoro::premiPausa()
{
    if (m_pausa)
        finePausa();
    else
        iniziaPausa();
}

QAction *TempiLavoro::creaAzioneTempoLavoro(QObject *parent)
{
    auto *a = new QAction(QStringLiteral("Avvia\\ferma tempo"), parent);
    a->setObjectName(QStringLiteral("cmdTempoLavo"));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(a, &QAction::triggered, this, &TempiLavoro::cmdTempoLavo_Click);
    return a;
}

void TempiLavoro::cmdTempoLavo_Click()
{
    m_segnatempo = !m_segnatempo;
    emit cambiati();
}

void TempiLavoro::TimerTempoLavoro_Timer()
{
    const double ora = adesso();
    if (m_pausa) {
        txtTempob[1] = numeroBox(tempiTrascorsi(ora, tempiBox(txtTempob[2]), 0));
    } else {
        const double pause = tempiBox(txtTempo[3]);
        scriviTempo(1, numeroBox(tempiTrascorsi(ora, tempiBox(txtTempo[2]), pause)));
        scriviTempo(5, numeroBox(tempiTrascorsi(ora, tempiBox(txtTempo[4]), pause)));
    }
    emit cambiati();
}

void TempiLavoro::scriviTempo(int indice, const QString &testo)
{
    if (txtTempo[indice] == testo)
        return;
    // Stored before the speed is worked out, since aggiornaVelocita reads the net seconds back
    // from this box.
    txtTempo[indice] = testo;
    if (indice == 1)
        aggiornaVelocita();
}

int TempiLavoro::secondiNetti() const
{
    return int(tempiBox(txtTempo[1]));
}

int TempiLavoro::secondiLordi() const
{
    return int(tempiBox(txtTempo[5]));
}

void TempiLavoro::aggiornaVelocita()
{
    const Amount netto = NullInValuta(DbValue(qint64(secondiNetti())));
    const Amount soglia0 = NullInValuta(DbValue(ParVel[0]));
    const Amount soglia1 = NullInValuta(DbValue(ParVel[1]));
    const Amount metri = regional::readTypedAmount(m_metri ? m_metri() : QString()).value_or(Amount());
    if (netto <= Amount(0) || soglia0 <= Amount(0) || metri <= Amount(0)) {
        txtvelo = QStringLiteral("0");
        m_ledVisibile = false;
        return;
    }
    m_ledVisibile = true;
    const double v = roundDecimal(metri.toDouble() / netto.toDouble(), 5);
    txtvelo = regional::numberText(v);
    const Amount letta = NullInValuta(DbValue(txtvelo));
    // 45 metres in 60 seconds are 0,75, which is yellow with the thresholds 1 and 0,5. Both
    // comparisons are strict: exactly 1 is still yellow, exactly 0,5 is red.
    if (letta > soglia0)
        m_ledColore = QColor(0, 255, 0);
    else if (letta > soglia1)
        m_ledColore = QColor(255, 255, 0);
    else
        m_ledColore = QColor(255, 0, 0);
}

} // namespace tz
