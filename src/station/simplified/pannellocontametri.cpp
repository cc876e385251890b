#include "pannellocontametri.h"

#include "campisemplificati.h"
#include "core/convert.h"
#include "core/settings.h"
#include "platform/amount.h"
#include "platform/devices/bilancia.h"
#include "platform/devices/impostazioni.h"
#include "platform/devices/testo.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <QScopeGuard>
#include <QTimer>
#include <cmath>

namespace tz::semplificate {

namespace {

devices::LettoreIni pannelloIni(const QString &file)
{
    return [file](const QString &sezione, const QString &chiave) { return LeggiIni(file, sezione, chiave); };
}

devices::ImpostazioniDispositivi pannelloImpostazioni()
{
    return devices::leggiImpostazioniDispositivi(pannelloIni(pathTarnoIni()), pannelloIni(pathZeriradIni()));
}

} // namespace

PannelloContametri::PannelloContametri(bool conLettore, QObject *parent)
    : QObject(parent)
    , m_timer1(new QTimer(this))
{
    metri.profilo = devices::ProfiloPoll::semplificata();
    metri.cambiato = [this] { emit cambiato(); };
    m_timer1->setInterval(IntervalloMs);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    connect(m_timer1, &QTimer::timeout, this, &PannelloContametri::poll);
    if (!conLettore)
        return;
    const devices::ImpostazioniDispositivi d = pannelloImpostazioni();
    m_lettore = new devices::Lettore(d.contametri, d.rete, this);
    m_lettore->setObjectName(QStringLiteral("CM78"));
    metri.dec = d.dec;
    connect(m_lettore, &devices::Lettore::titolo, this, &PannelloContametri::stato);
    connect(m_lettore, &devices::Lettore::letturaFinita, this, &PannelloContametri::letturaFinita);
    connect(m_lettore, &devices::Lettore::preselFinita, this, [this](bool riuscita) {
        // The preset puts the counter where the operator asked: a lower
        // figure after it is no drop. One refused or not sent set nothing,
        // and the metres reached stand.
        if (riuscita) {
            metri.dimenticaLetture();
            m_azzeramentoNonRiuscito = false;
        }
        if (m_preselTimerAttivo)
            m_timer1->start();
        m_preselTimerAttivo = false;
    });
    m_azzeramento = new devices::AzzeramentoContatore(*m_lettore, metri, m_timer1, this);
    connect(m_azzeramento, &devices::AzzeramentoContatore::finished, this, [this] {
        m_azzeramentoNonRiuscito = !m_azzeramento->riuscito();
        if (m_azzeramentoNonRiuscito)
            emit stato(devices::AzzeramentoContatore::messaggioNonRiuscito());
        emit cambiato();
    });
}

PannelloContametri::~PannelloContametri() = default;

void PannelloContametri::avvia()
{
    if (m_lettore)
        m_timer1->start();
}

void PannelloContametri::poll()
{
    if (!m_lettore)
        return;
    if (m_lettore->Load())
        return; // the reading comes by letturaFinita
    // Skipped (a networked read under way, a lost port waiting for its next
    // try): the tick shows what the last answer gave.
    devices::Lettura l = devices::Lettura::da(*m_lettore);
    l.nuova = false;
    metri.timer1(l);
}

void PannelloContametri::letturaFinita()
{
    if (m_lettore && !m_domandaAperta)
        metri.timer1(devices::Lettura::da(*m_lettore));
}

bool PannelloContametri::azzera()
{
    return m_azzeramento && m_azzeramento->avvia();
}

bool PannelloContametri::preseleziona()
{
    if (!m_lettore)
        return false;
    const bool attivo = m_timer1->isActive();
    m_timer1->stop();
    m_preselTimerAttivo = attivo;
    if (!m_lettore->PRESEL()) {
        // Another operation under way: nothing was asked.
        if (attivo)
            m_timer1->start();
        m_preselTimerAttivo = false;
        return false;
    }
    return true;
}

bool PannelloContametri::impostaLettore()
{
    if (!m_lettore)
        return true;
    // A file there but not to be read holds no settings: empty ones would
    // leave the counter dead until the station is opened again.
    bool illeggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    if (illeggibile)
        return false;
    const devices::ConfigPorta c = devices::leggiConfigPorta(
        [&tarno](const QString &sezione, const QString &chiave) { return tarno.value(sezione, chiave); },
        QStringLiteral("LettoreCM78"));
    m_lettore->PortSettings = c.impostazioni;
    m_lettore->PortNumber = c.numero;
    m_lettore->Version = c.versione;
    m_lettore->Address = c.indirizzo;
    m_lettore->Dispositivo = c.dispositivo;
    return true;
}

bool PannelloContametri::pesa()
{
    if (!m_lettore)
        return false;
    // Which field takes the weight, which scale there is and whether an SCD
    // scale's weight is rounded: a file that cannot be read tells none of
    // it, and is no file without them.
    QStringList illeggibili;
    bool tarnoIlleggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &tarnoIlleggibile);
    QStringList file{percorsoTarnoBasic()};
    if (!tarnoIlleggibile && tarno.value(QStringLiteral("LettorePeso"), QStringLiteral("Versione")) == u"SCD")
        file << pathZeriradIni();
    for (const QString &f : file) {
        bool illeggibile = false;
        LeggiIniTutto(f, &illeggibile);
        if (illeggibile)
            illeggibili << f;
    }
    if (tarnoIlleggibile)
        illeggibili << pathTarnoIni();
    if (!illeggibili.isEmpty()) {
        msgBox(QStringLiteral("Impossibile leggere %1: il peso non viene letto")
                   .arg(illeggibili.join(QStringLiteral(" e "))),
               Buttons::Ok, Icon::Warning);
        return false;
    }
    const QString peso = LeggiIni(percorsoTarnoBasic(), QStringLiteral("Intestazioni"), QStringLiteral("Peso")).trimmed();
    if (peso.isEmpty() || (peso != u"0" && NullInValuta(DbValue(peso)) == Amount()))
        return false;
    m_timer1->stop();
    // The weighing turns the reader to the scale (SCDp, then SCD): its own
    // version is put back when its settings cannot be read again.
    const QString versione = m_lettore->Version;
    EseguiPesata();
    if (!impostaLettore()) {
        m_lettore->Version = versione;
        emit stato(QStringLiteral("Impossibile rileggere %1: il contametri tiene le impostazioni di prima")
                       .arg(pathTarnoIni()));
    }
    return true;
}

void PannelloContametri::EseguiPesata()
{
    const QString porta = LeggiIni(pathTarnoIni(), QStringLiteral("LettorePeso"), QStringLiteral("NumeroPorta"));
    if (regional::leadingNumber(porta) > 0)
        LeggiPeso();
    else if (m_lettore)
        m_timer1->start();
}

void PannelloContametri::LeggiPeso()
{
    const QString versione = LeggiIni(pathTarnoIni(), QStringLiteral("LettorePeso"), QStringLiteral("Versione"));
    const QString peso = LeggiIni(percorsoTarnoBasic(), QStringLiteral("Intestazioni"), QStringLiteral("Peso")).trimmed();
    // A field number with a half goes to the even neighbour, as every
    // rounding to a whole number here does.
    const double arrotondato = roundDecimal(regional::leadingNumber(peso), 0, Rounding::HalfEven);
    const int numero = std::isfinite(arrotondato) && std::abs(arrotondato) < 1e9 ? int(arrotondato) : -1;
    const bool campo = esisteCampo && esisteCampo(numero);
    auto scrivi = [&](const QString &testo) {
        if (campo && scriviCampo)
            scriviCampo(numero, testo);
    };
    if (!campo)
        emit stato(QStringLiteral("Nessun campo numero %1 per il peso: il peso letto non viene scritto").arg(numero));
    // No weight read: the field keeps what it held (the piece before's
    // weight, which the next label would print as this one's), and it is
    // said, with what the field still holds.
    auto nessunPeso = [&](const QString &perche) {
        if (!campo)
            return;
        const QString attuale = leggiCampo ? leggiCampo(numero).trimmed() : QString();
        msgBox(perche
                   + (attuale.isEmpty() ? QStringLiteral("il campo del peso resta vuoto")
                                        : QStringLiteral("il campo del peso tiene ancora %1, il peso letto prima")
                                              .arg(attuale)),
               Buttons::Ok, Icon::Warning);
    };
    if (versione == u"SCD" && m_lettore) {
        // The rounding as the weighing found it readable: read after the
        // message, a file lost meanwhile would pass for one without it.
        const bool arr = LeggiIni(pathZeriradIni(), QStringLiteral("Zerirad"), QStringLiteral("ArrPeso")) == u"s";
        m_lettore->Version = QStringLiteral("SCDp");
        m_lettore->Load();
        msgBox(devices::Bilancia::testoInLettura());
        // The request went out before the message: its answer is in by now.
        m_lettore->Load();
        const QString risposta = m_lettore->aggiornato() ? m_lettore->InputString : QString();
        if (const auto p = devices::bilancia::pesoStabile(QStringLiteral("SCD"), {}, risposta, arr))
            scrivi(*p);
        else
            nessunPeso(QStringLiteral("Nessun peso letto dalla bilancia: "));
        m_lettore->Version = QStringLiteral("SCD");
    } else {
        // Any other scale (a Pavone, a WIN9) is read through a port of its
        // own, which these stations do not have: no weight comes, and the
        // field's weight (or a 0 put there) would print on the label as the
        // piece's.
        nessunPeso(versione.isEmpty()
                       ? QStringLiteral("Bilancia senza modello (TarnoZT.ini [LettorePeso] Versione): nessun peso "
                                        "letto, ")
                       : QStringLiteral("Bilancia %1 non leggibile da questa postazione: nessun peso letto, ")
                             .arg(versione));
    }
    if (m_lettore)
        m_timer1->start();
}

QString PannelloContametri::avvisoContatore() const
{
    if (!m_lettore)
        return {};
    if (const auto &c = metri.calo())
        return QStringLiteral("Contatore tornato indietro da %1 m: ora segna %2 m")
            .arg(devices::ConteggioMetri::dueDecimali(regional::numberText(c->raggiunti)),
                 devices::ConteggioMetri::dueDecimali(regional::numberText(c->letti)));
    if (!metri.risponde() || !m_azzeramentoNonRiuscito)
        return devices::ConteggioMetri::testoStato(metri.stato());
    // Answering again, but from the figure it had before the zeroing.
    return devices::AzzeramentoContatore::messaggioNonRiuscito();
}

bool PannelloContametri::marcato() const
{
    return m_lettore && (!metri.risponde() || metri.calo());
}

bool PannelloContametri::metriDaNonPerdere() const
{
    return devices::valoreOZero(metri.txtAddMetri) != Amount() || metri.calo() || metri.riporto() != Amount();
}

bool PannelloContametri::confermaMetriPerStampa()
{
    if (!m_lettore)
        return true;
    // A question names the metres the label takes: the counter is not
    // polled while it is open, so the answer is given for the figure the
    // label prints (and the screen shows); the polling comes back after.
    // (A networked read already under way lands while the question is
    // open: it is left for the next tick's.)
    const bool attivo = m_timer1->isActive();
    m_timer1->stop();
    m_domandaAperta = true;
    const auto riprendi = qScopeGuard([this, attivo] {
        m_domandaAperta = false;
        if (attivo)
            m_timer1->start();
    });
    if (const auto c = metri.calo()) {
        const Answer a = PromptService::current().message(devices::ConteggioMetri::domandaCalo(*c), Buttons::YesNoCancel,
                                                          Icon::Warning, QStringLiteral("Contatore"));
        if (a == Answer::Yes)
            metri.tieniRaggiunti();
        else if (a == Answer::No)
            metri.prendiLettura();
        else
            return false;
    }
    if (metri.risponde() && m_azzeramentoNonRiuscito)
        // Answering, but from the figure it had before a zeroing that never
        // reached it: the metres shown may hold the piece before.
        return PromptService::current().message(QStringLiteral("%1: stampare il cartellino con %2 m?")
                                                    .arg(devices::AzzeramentoContatore::messaggioNonRiuscito(),
                                                         metri.txtvalore),
                                                Buttons::YesNo, Icon::Warning, QStringLiteral("Contatore"))
               == Answer::Yes;
    if (metri.risponde())
        return true;
    QString stato = devices::ConteggioMetri::testoStato(metri.stato());
    if (stato.endsWith(u'…'))
        stato.chop(1);
    return PromptService::current().message(QStringLiteral("%1: stampare il cartellino con %2 m?").arg(stato, metri.txtvalore),
                                            Buttons::YesNo, Icon::Warning, QStringLiteral("Contatore"))
           == Answer::Yes;
}

} // namespace tz::semplificate
