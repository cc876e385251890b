#include "frmwinsocket.h"

#include "core/settings.h"
#include "platform/cp1252.h"
#include "platform/devices/lettore.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace tz {

namespace {
QPushButton *winSocketPulsante(QWidget *w, const char *nome, const QString &testo)
{
    auto *b = new QPushButton(testo, w);
    b->setObjectName(QLatin1String(nome));
    return b;
}

QLineEdit *winSocketCampo(QWidget *w, const char *nome, const QString &testo)
{
    auto *e = new QLineEdit(testo, w);
    e->setObjectName(QLatin1String(nome));
    return e;
}
} // namespace

frmWinSocket::frmWinSocket(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmWinSocket"));
    setWindowTitle(QStringLiteral("Test Zerirad in rete (IP 4.0)"));
    m_host = winSocketCampo(this, "txtHost", QStringLiteral("0.0.0.0"));
    m_porta = winSocketCampo(this, "txtPorta", QStringLiteral("9630"));
    m_metri = winSocketCampo(this, "txtMetri", QStringLiteral("00000"));
    m_data = winSocketCampo(this, "txtData", QStringLiteral("C"));
    m_result = winSocketCampo(this, "txtResult", QString());
    m_log = winSocketCampo(this, "txtLog", QString());
    m_result->setReadOnly(true);
    m_log->setReadOnly(true);

    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Macchina di prova: Zerirad IP 4.0, porta 9630"), this), 0, 0, 1, 3);
    g->addWidget(m_host, 1, 0);
    g->addWidget(m_porta, 1, 1);
    auto *connetti = winSocketPulsante(this, "cmdConnect", QStringLiteral("Connessione alla Zerirad"));
    auto *chiudi = winSocketPulsante(this, "cmdClose", QStringLiteral("Chiude connessione"));
    auto *leggi = winSocketPulsante(this, "cmdLeggeMetri", QStringLiteral("Legge Metri"));
    auto *azzera = winSocketPulsante(this, "cmdAzzeraMetri", QStringLiteral("Azzera Contametri"));
    auto *peso = winSocketPulsante(this, "cmdLeggePeso", QStringLiteral("Legge Peso P"));
    auto *peso2 = winSocketPulsante(this, "cmdLeggePeso2", QStringLiteral("Scale_ReadStable"));
    auto *extra = winSocketPulsante(this, "cmdSendData", QStringLiteral("Trasmmette cmd extra"));
    g->addWidget(connetti, 1, 2);
    g->addWidget(chiudi, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Mt"), this), 3, 0);
    g->addWidget(m_metri, 3, 1);
    g->addWidget(leggi, 3, 2);
    g->addWidget(azzera, 4, 2);
    g->addWidget(peso, 5, 2);
    g->addWidget(peso2, 6, 2);
    g->addWidget(m_data, 7, 0, 1, 2);
    g->addWidget(extra, 7, 2);
    g->addWidget(m_result, 8, 0, 1, 3);
    g->addWidget(m_log, 9, 0, 1, 3);

    connect(connetti, &QPushButton::clicked, this, &frmWinSocket::cmdConnect_Click);
    connect(chiudi, &QPushButton::clicked, this, &frmWinSocket::cmdClose_Click);
    connect(leggi, &QPushButton::clicked, this, &frmWinSocket::cmdLeggeMetri_Click);
    connect(azzera, &QPushButton::clicked, this, &frmWinSocket::cmdAzzeraMetri_Click);
    connect(peso, &QPushButton::clicked, this, &frmWinSocket::cmdLeggePeso_Click);
    connect(peso2, &QPushButton::clicked, this, &frmWinSocket::cmdLeggePeso2_Click);
    connect(extra, &QPushButton::clicked, this, &frmWinSocket::cmdSendData_Click);
    Form_Load();
}

void frmWinSocket::Form_Load()
{
    const QString tarno = pathTarnoIni();
    bool illeggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(tarno, &illeggibile);
    m_t1 = ini.value(QStringLiteral("Ambiente"), QStringLiteral("ZeriradRAL40T1")).trimmed().toInt();
    m_t2 = ini.value(QStringLiteral("Ambiente"), QStringLiteral("ZeriradRAL40T2")).trimmed().toInt();
    const QString ip = ini.value(QStringLiteral("Ambiente"), QStringLiteral("ZeriradIP40")).trimmed();
    if (ip.size() > 7) {
        m_host->setText(ip);
        return;
    }
    // A file that cannot be read may well name the machine: the technician
    // is told that, not sent to add a key it holds.
    if (illeggibile) {
        msgBox(QStringLiteral("Impossibile leggere le impostazioni da %1: l'indirizzo della Zerirad "
                              "(ZeriradIP40 nella sezione [Ambiente]) non è noto e va indicato a mano.")
                   .arg(QDir::toNativeSeparators(resolveIniPath(tarno))),
               Buttons::Ok, Icon::Critical, QStringLiteral("Zerirad non configurata per IP 4.0"));
        return;
    }
    msgBox(QStringLiteral("Questa stazione non ha la chiave ZeriradIP40 nella sezione [Ambiente] di TarnoZT.ini.\n"
                          "Esempio: ZeriradIP40=192.168.1.50"),
           Buttons::Ok, Icon::Critical, QStringLiteral("Zerirad non configurata per IP 4.0"));
}

std::optional<QString> frmWinSocket::metriDaRisposta(const QByteArray &risposta)
{
    if (risposta.size() < 7 || risposta.at(0) != 'C')
        return std::nullopt;
    const QByteArray cifre = risposta.mid(1, 6);
    if (!std::all_of(cifre.begin(), cifre.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return regional::numberText(cifre.toInt() / 100.0);
}

devices::Lettore *frmWinSocket::lettore()
{
    bool ok = false;
    const int porta = m_porta->text().trimmed().toInt(&ok);
    const QString host = m_host->text().trimmed();
    if (!ok || porta <= 0 || porta > 65535) {
        m_log->setText(QStringLiteral("Porta non valida: \"%1\"").arg(m_porta->text()));
        return nullptr;
    }
    if (host.isEmpty()) {
        m_log->setText(QStringLiteral("Indirizzo della Zerirad mancante"));
        return nullptr;
    }
    if (m_lettore && (m_hostLettore != host || m_portaLettore != porta)) {
        if (m_lettore->occupato())
            return m_lettore; // comandoRete refuses: the exchange under way ends first
        m_lettore->deleteLater();
        m_lettore = nullptr;
    }
    if (!m_lettore) {
        devices::ConfigRete rete;
        rete.host = host;
        rete.porta = quint16(porta);
        rete.t1 = m_t1;
        rete.t2 = m_t2;
        m_lettore = new devices::Lettore(devices::ConfigPorta{}, rete, this);
        m_hostLettore = host;
        m_portaLettore = quint16(porta);
        connect(m_lettore, &devices::Lettore::comandoReteFinito, this, &frmWinSocket::fine);
    }
    return m_lettore;
}

bool frmWinSocket::occupato() const
{
    return m_lettore && m_lettore->occupato();
}

void frmWinSocket::avvia(Tipo tipo, const QByteArray &comando)
{
    devices::Lettore *l = lettore();
    if (!l)
        return;
    if (!l->comandoRete(comando)) {
        m_log->setText(QStringLiteral("Zerirad occupata: un'altra operazione è in corso"));
        return;
    }
    m_tipo = tipo;
}

void frmWinSocket::fine(bool riuscito, const QByteArray &risposta, const QString &errore)
{
    const QString testo = cp1252::decode(risposta);
    if (!riuscito) {
        // The status line holds the failure's own description, nothing
        // before it: it is the last event, like the other messages there.
        m_log->setText(errore);
        emit scambioFinito(false);
        return;
    }
    switch (m_tipo) {
    case Tipo::Connessione:
        m_log->setText(QStringLiteral("Zerirad connessa"));
        break;
    case Tipo::Lettura:
        m_result->setText(testo);
        if (const auto metri = metriDaRisposta(risposta))
            m_metri->setText(*metri);
        m_log->setText(QStringLiteral("Ricevuto: ") + testo);
        break;
    case Tipo::Azzeramento:
        m_log->setText(QStringLiteral("Contametri Azzerato"));
        m_metri->setText(QStringLiteral("0"));
        break;
    case Tipo::Libero:
        m_result->setText(testo);
        break;
    }
    emit scambioFinito(true);
}

void frmWinSocket::cmdConnect_Click()
{
    m_log->clear();
    avvia(Tipo::Connessione, {});
}

void frmWinSocket::cmdClose_Click()
{
    // Every exchange opens and closes its own connection: there is nothing
    // left open to close.
    m_log->setText(QStringLiteral("Connessione Chiusa"));
}

void frmWinSocket::cmdLeggeMetri_Click()
{
    avvia(Tipo::Lettura, "C");
}

void frmWinSocket::cmdAzzeraMetri_Click()
{
    avvia(Tipo::Azzeramento, "A");
}

void frmWinSocket::cmdLeggePeso_Click()
{
    avvia(Tipo::Lettura, "P");
}

void frmWinSocket::cmdLeggePeso2_Click()
{
    avvia(Tipo::Lettura, "Scale_ReadStable;");
}

void frmWinSocket::cmdSendData_Click()
{
    // Whatever the box holds, nothing included: the answer is shown as it comes.
    QApplication::beep();
    QApplication::beep();
    avvia(Tipo::Libero, cp1252::encode(m_data->text()));
}

} // namespace tz
