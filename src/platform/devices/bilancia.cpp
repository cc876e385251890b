#include "bilancia.h"

#include "platform/cp1252.h"
#include "platform/regional.h"
#include "testo.h"

#include <QSerialPort>
#include <QTimer>
#include <algorithm>

namespace tz::devices {

namespace bilancia {

QString testoPeso(Amount centesimi, bool arrPeso)
{
    Amount peso = *centesimi.dividedBy(Amount(100));
    if (arrPeso)
        peso = peso.round(1, Rounding::HalfEven);
    return regional::numberText(peso);
}

namespace {
QChar bilanciaCar(const QString &s, int posizione)
{
    return posizione <= s.size() ? s.at(posizione - 1) : QChar();
}

// The digits of a stable answer. The indicators and the units send digits
// of hundredths (blanks may pad them); a text that is not wholly digits is
// an answer garbled on the line, not a weight of 0, of its first digits, of
// a mark read as decimals or below zero, which the piece would then store.
std::optional<Amount> bilanciaNumero(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return valoreLettura(t);
}
} // namespace

std::optional<QString> pesoStabile(const QString &tipo, const QString &indirizzo, const QString &r, bool arrPeso)
{
    if (tipo == u"Pavone" && indirizzo == u"102") {
        const QChar c2 = bilanciaCar(r, 2);
        if (bilanciaCar(r, 8) != u'.' || !(c2 == u'2' || c2 == u'?' || c2 == u':'))
            return std::nullopt;
        // Three digits, the point of character 8 and two decimals.
        const auto v = bilanciaNumero(r.mid(4, 6).remove(3, 1));
        return v ? std::optional(testoPeso(*v, arrPeso)) : std::nullopt;
    }
    if (tipo == u"Pavone" || tipo == u"WIN9") {
        if (bilanciaCar(r, 2) != u'S')
            return std::nullopt;
        const QString cifre = tipo == u"Pavone" ? r.mid(3, 5) : r.mid(8, 6);
        const auto v = bilanciaNumero(cifre);
        return v ? std::optional(testoPeso(*v, arrPeso)) : std::nullopt;
    }
    if (tipo == u"SCD" || tipo == u"SCDp") {
        // A metre frame ("M") of the same length is no weight.
        if (taglioSpazi(r).size() != 9 || bilanciaCar(r, 2) != u'P')
            return std::nullopt;
        const auto v = bilanciaNumero(r.mid(2, 5));
        return v ? std::optional(testoPeso(*v, arrPeso)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace bilancia

Bilancia::Bilancia(const ImpostazioniDispositivi &imp, Lettore *cm78, Lettore *cm78p, QObject *parent)
    : QObject(parent)
    , m_config(imp.peso)
    , m_arrPeso(imp.arrPeso == u"s")
    , m_silenzioso(imp.idPezza == u"generale")
    , m_cm78(cm78)
    , m_cm78p(cm78p)
    , m_timer(new QTimer(this))
    , m_pausa(new QTimer(this))
{
    m_timer->setInterval(IntervalloMs);
    connect(m_timer, &QTimer::timeout, this, &Bilancia::leggiPeso);
    m_pausa->setSingleShot(true);
    connect(m_pausa, &QTimer::timeout, this, &Bilancia::scdpPasso);
}

Bilancia::~Bilancia() = default;

bool Bilancia::inCorso() const
{
    return m_timer->isActive() || m_occupata;
}

void Bilancia::avviaPesa()
{
    if (!m_config.configurata())
        return;
    emit timer2(false);
    // An SCD unit answers a request at the next tick: the answer to the
    // last request of a weighing stopped before it came tells what lay on
    // the scale then, not the roll weighed now. A weighing under way (the
    // space bar pressed again) keeps the answers to its own requests.
    const QString &v = m_config.versione;
    if (!inCorso())
        if (Lettore *unita = v == u"SCD" ? m_cm78.data() : v == u"SCDp" ? m_cm78p.data() : nullptr)
            unita->scartaRicevuti();
    m_contaLetture = 0;
    m_muta = false;
    m_timer->start();
}

void Bilancia::chiudiPesa()
{
    if (m_porta && m_porta->isOpen())
        m_porta->close();
    m_timer->stop();
    m_pausa->stop();
    m_faseScdp = 0;
    m_occupata = false;
    m_muta = false;
    luce(false, ColoreLed::Giallo);
}

void Bilancia::luce(bool visibile, ColoreLed colore)
{
    m_colore = colore;
    emit led(visibile, colore);
}

void Bilancia::inLettura()
{
    // A unit already found silent stays said so while it is asked again.
    if (m_colore == ColoreLed::Rosso) {
        emit titolo(testoNonRisponde());
        luce(true, ColoreLed::Rosso);
        return;
    }
    emit titolo(testoInLettura());
    luce(true, ColoreLed::Giallo);
}

void Bilancia::nonRisponde()
{
    luce(true, ColoreLed::Rosso);
    emit titolo(testoNonRisponde());
}

void Bilancia::stabile(const QString &peso)
{
    if (m_config.versione == u"SCD" || m_config.versione == u"SCDp")
        emit titolo(QStringLiteral("Peso letto: ") + peso);
    campoPeso = peso;
    emit pesoLetto(peso);
    luce(true, ColoreLed::Verde);
    m_timer->stop();
    emit timer2(true);
}

void Bilancia::nessunPeso()
{
    if (campoPeso.trimmed().isEmpty() || campoPeso == u"0") {
        luce(true, ColoreLed::Rosso);
        campoPeso = QStringLiteral("0");
        emit pesoLetto(campoPeso);
    }
}

void Bilancia::leggiPeso()
{
    if (m_occupata)
        return;
    const QString v = m_config.versione;
    if (v == u"Pavone" || v == u"WIN9")
        leggiIndicatore();
    else if (v == u"SCD")
        leggiScd();
    else if (v == u"SCDp" && m_cm78p) {
        m_timer->stop();
        m_occupata = true;
        m_faseScdp = 0;
        scdpPasso();
    }
}

void Bilancia::leggiIndicatore()
{
    if (!m_porta) {
        m_porta = new QSerialPort(this);
    }
    if (!m_porta->isOpen()) {
        m_porta->setPortName(m_config.dispositivo);
        if (m_porta->open(QIODevice::ReadWrite)) {
            applicaImpostazioniPorta(*m_porta, m_config.impostazioni);
            m_ricevuto.clear();
            luce(true, m_colore);
        } else {
            emit titolo(QStringLiteral("Bilancia %1: %2").arg(m_config.dispositivo, m_porta->errorString()));
        }
    }
    QString risposta;
    bool arrivato = false;
    if (m_porta->isOpen()) {
        const QByteArray nuovi = m_porta->readAll();
        arrivato = !nuovi.isEmpty();
        const Taglio t = ultimoFrame(m_ricevuto + nuovi);
        m_ricevuto = t.resto.right(256);
        if (t.frame)
            risposta = cp1252::decode(*t.frame);
        if (m_porta->error() != QSerialPort::NoError && m_porta->error() != QSerialPort::TimeoutError) {
            emit titolo(QStringLiteral("Bilancia %1: %2").arg(m_config.dispositivo, m_porta->errorString()));
            m_porta->close();
            m_porta->clearError();
        }
    }
    // The indicators stream on their own: nothing at all for more than four
    // readings is a scale switched off or cut off, said as the SCD units
    // are; frames that are not stable are a scale at work.
    if (arrivato) {
        m_contaLetture = 0;
        if (m_muta) {
            m_muta = false;
            luce(true, ColoreLed::Giallo);
        }
    } else if (m_contaLetture > 4) {
        if (!m_muta)
            nonRisponde();
        m_muta = true;
    } else {
        ++m_contaLetture;
    }
    if (const auto peso = bilancia::pesoStabile(m_config.versione, m_config.indirizzo, risposta, m_arrPeso)) {
        m_muta = false;
        stabile(*peso);
        return;
    }
    if (m_config.versione == u"Pavone" && m_config.indirizzo == u"102")
        return;
    nessunPeso();
}

void Bilancia::leggiScd()
{
    if (!m_cm78)
        return;
    m_occupata = true;
    m_cm78->Version = QStringLiteral("SCDp");
    m_cm78->Load();
    const QString risposta = m_cm78->aggiornato() ? m_cm78->InputString : QString();
    const auto peso = bilancia::pesoStabile(QStringLiteral("SCD"), {}, risposta, m_arrPeso);
    if (m_silenzioso) {
        // Shown, in the colour it had: the first five failures after a
        // weight taken leave it green, the sixth turns it red.
        luce(true, m_colore);
        if (peso)
            stabile(*peso);
        else if (m_contaLetture > 4)
            luce(true, ColoreLed::Rosso);
        else
            ++m_contaLetture;
    } else {
        // The operator is told on the status line and by the light, never
        // by a box to dismiss: the answer comes with the next tick. A unit
        // that does not answer is said as the silent mode counts it (the
        // sixth failed reading), or the line would say it is reading for
        // ever.
        inLettura();
        if (peso)
            stabile(*peso);
        else if (m_contaLetture > 4)
            nonRisponde();
        else
            ++m_contaLetture;
    }
    if (m_cm78)
        m_cm78->Version = QStringLiteral("SCD");
    m_occupata = false;
}

// The second SCD unit: ask, wait, tell the operator, ask again, wait, and
// take the answer; ticks stay off the whole time.
void Bilancia::scdpPasso()
{
    if (!m_cm78p || !m_occupata)
        return;
    switch (m_faseScdp) {
    case 0:
        inLettura();
        m_cm78p->Version = QStringLiteral("SCDp");
        m_cm78p->Load();
        m_faseScdp = 1;
        m_pausa->start(PausaScdpMs);
        return;
    case 1:
        inLettura();
        m_cm78p->Load();
        m_faseScdp = 2;
        m_pausa->start(PausaScdpMs);
        return;
    default: {
        m_faseScdp = 0;
        m_occupata = false;
        const QString risposta = m_cm78p->aggiornato() ? m_cm78p->InputString : QString();
        if (const auto peso = bilancia::pesoStabile(QStringLiteral("SCDp"), {}, risposta, m_arrPeso)) {
            stabile(*peso);
        } else {
            // Two requests over three seconds without an answer: said at
            // once, and asked again.
            nonRisponde();
            m_timer->start();
        }
    }
    }
}

} // namespace tz::devices
