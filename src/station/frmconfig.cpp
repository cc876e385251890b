#include "frmconfig.h"

#include "core/frmscoper.h"
#include "core/settings.h"
#include "platform/devices/lettore.h"
#include "platform/profilefile.h"
#include "platform/ui/prompt.h"
#include "platform/ui/widgets.h"

#include <QCloseEvent>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tz {

namespace {
// The station reads the port number into 16 bits (devices/impostazioni):
// a larger one would be saved and then taken for no port at all.
constexpr int kFrmConfigPortaMassima = 32767;

bool frmConfigNumeroPorta(const QString &t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= kFrmConfigPortaMassima;
}

bool frmConfigImpostazioni(const QString &t)
{
    const QStringList p = t.split(u',');
    if (p.size() > 4)
        return false;
    bool ok = false;
    const int baud = p.at(0).trimmed().toInt(&ok);
    if (!ok || baud <= 0)
        return false;
    if (p.size() > 1 && !QStringList{QStringLiteral("n"), QStringLiteral("e"), QStringLiteral("o"), QStringLiteral("m"), QStringLiteral("s")}.contains(p.at(1).trimmed().toLower()))
        return false;
    if (p.size() > 2) {
        const int bit = p.at(2).trimmed().toInt(&ok);
        if (!ok || bit < 5 || bit > 8)
            return false;
    }
    if (p.size() > 3 && !QStringList{QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")}.contains(p.at(3).trimmed()))
        return false;
    return true;
}

QString frmConfigNomeCampo(int i)
{
    const ChiaveConfig &c = FrmConfig::chiavi().at(i);
    QString nome = QString::fromUtf8(c.didascalia);
    nome.chop(1); // the colon
    if (*c.cornice)
        nome += QStringLiteral(" (%1)").arg(QString::fromUtf8(c.cornice));
    return nome;
}
} // namespace

const std::array<ChiaveConfig, FrmConfig::NumeroCampi> &FrmConfig::chiavi()
{
    static const std::array<ChiaveConfig, NumeroCampi> k{{
        {"LettoreCM78", "NumeroPorta", "Numero Porta:", "Contametri"},
        {"LettoreCM78", "ImpostazioniPorta", "Impostazioni Com:", "Contametri"},
        {"LettoreCM78", "Versione", "Modello:", "Contametri"},
        {"LettoreCM78", "Indirizzo", "Indirizzo:", "Contametri"},
        {"LettorePeso", "NumeroPorta", "Numero Porta:", "Bilancia"},
        {"LettorePeso", "ImpostazioniPorta", "Impostazioni Com:", "Bilancia"},
        {"LettorePeso", "Versione", "Modello:", "Bilancia"},
        {"LettorePeso", "Indirizzo", "Indirizzo:", "Bilancia"},
        {"Zerirad", "NomeZerirad", "Zerirad numero:", ""},
    }};
    return k;
}

FrmConfig::Valori FrmConfig::leggi(bool *illeggibile)
{
    const ProfileFile::Parsed ini = LeggiIniTutto(pathTarnoIni(), illeggibile);
    Valori v;
    for (int i = 0; i < NumeroCampi; ++i)
        v[i] = ini.value(QString::fromUtf8(chiavi()[i].sezione), QString::fromUtf8(chiavi()[i].chiave));
    return v;
}

QString FrmConfig::messaggioIlleggibile()
{
    return QStringLiteral("Impossibile leggere le impostazioni da %1: i campi vuoti non sono quelle salvate, "
                          "che non vengono sostituite. Rispondere No alla chiusura per uscire senza salvare.")
        .arg(QDir::toNativeSeparators(resolveIniPath(pathTarnoIni())));
}

QString FrmConfig::controlla(const Valori &v)
{
    static const QStringList contametri{QStringLiteral("024"), QStringLiteral("039"), QStringLiteral("017"), QStringLiteral("039t"), QStringLiteral("SCD"), QStringLiteral("SCDp")};
    static const QStringList bilance{QStringLiteral("Pavone"), QStringLiteral("WIN9"), QStringLiteral("SCD"), QStringLiteral("SCDp")};
    auto rifiuta = [](int i, const QString &attesa) {
        return QStringLiteral("Il valore del campo \"%1\" non è valido: %2").arg(frmConfigNomeCampo(i), attesa);
    };
    for (int i = 0; i < NumeroCampi; ++i) {
        if (v[i].size() > ProfileFile::MaxValueLength)
            return rifiuta(i, QStringLiteral("al massimo %1 caratteri").arg(ProfileFile::MaxValueLength));
        // The writer would refuse the whole save for it, with no field named.
        if (!ProfileFile::storableValue(v[i]))
            return rifiuta(i, QStringLiteral("contiene caratteri che il file delle impostazioni non può contenere"));
    }
    for (int i : {0, 4}) {
        if (!v[i].trimmed().isEmpty() && !frmConfigNumeroPorta(v[i]))
            return rifiuta(i, QStringLiteral("indicare un numero intero da 0 a %1 (0 = nessuna porta)")
                                  .arg(kFrmConfigPortaMassima));
    }
    for (int i : {1, 5}) {
        if (!v[i].trimmed().isEmpty() && !frmConfigImpostazioni(v[i]))
            return rifiuta(i, QStringLiteral("indicare velocità,parità,bit dati,bit di stop (es. 9600,n,8,1)"));
    }
    if (!v[2].isEmpty() && !contametri.contains(v[2]))
        return rifiuta(2, QStringLiteral("modelli ammessi: ") + contametri.join(QStringLiteral(", ")));
    if (!v[6].isEmpty() && !bilance.contains(v[6]))
        return rifiuta(6, QStringLiteral("modelli ammessi: ") + bilance.join(QStringLiteral(", ")));
    // The counter would refuse it at every read: said here, where it is typed.
    if (devices::Lettore::rifiutoIndirizzo(v[2], v[3].trimmed()))
        return rifiuta(3, QStringLiteral("solo lettere, cifre e segni, senza @ (va nei comandi del contametri)"));
    return {};
}

FrmConfig::Esito FrmConfig::scrivi(Valori &letti, const Valori &v, QString *errore)
{
    const QString file = resolveIniPath(pathTarnoIni());
    // Twice at most: a write refused because the file changed between the
    // look below and the write looks again.
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        bool illeggibile = false;
        const Valori ora = leggi(&illeggibile);
        if (illeggibile) {
            // Nothing was tried: "cannot write" would send the user after
            // the file's permissions instead of the share that is gone.
            if (errore)
                *errore = QStringLiteral("Impossibile leggere le impostazioni da %1: nulla è stato salvato.")
                              .arg(QDir::toNativeSeparators(file));
            return Esito::NonScritto;
        }
        // One write for the nine keys: a failure never leaves the station
        // with a counter set up from the new values and a scale from the old
        // ones. A field not changed here keeps what the file holds now (the
        // key made when missing); one changed here and, meanwhile, by another
        // station is said first.
        QList<ProfileFile::Entry> voci;
        QStringList attesi, cambiati;
        for (int i = 0; i < NumeroCampi; ++i) {
            const bool modificato = v[i] != letti[i];
            if (modificato && ora[i] != letti[i] && ora[i] != v[i]) {
                cambiati << QStringLiteral("\"%1\" in \"%2\"").arg(frmConfigNomeCampo(i), ora[i]);
                letti[i] = ora[i]; // confirmed again, the typed one goes over it
                continue;
            }
            voci.append({QString::fromUtf8(chiavi()[i].sezione), QString::fromUtf8(chiavi()[i].chiave),
                         modificato ? v[i] : ora[i]});
            attesi << ora[i];
        }
        if (!cambiati.isEmpty()) {
            if (errore)
                *errore = QStringLiteral("Un'altra postazione ha cambiato %1 mentre il modulo era aperto: nulla è "
                                         "stato salvato. Chiudere di nuovo e rispondere Sì per sostituire con quanto "
                                         "digitato, No per lasciare le impostazioni come sono.")
                              .arg(cambiati.join(QStringLiteral(", ")));
            return Esito::CambiatoAltrove;
        }
        if (ProfileFile::writeIfUnchanged(file, voci, attesi)) {
            letti = v;
            return Esito::Scritto;
        }
    }
    if (errore)
        *errore = QStringLiteral("Impossibile scrivere %1").arg(pathTarnoIni());
    return Esito::NonScritto;
}

FrmConfig::FrmConfig(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmConfig"));
    setWindowTitle(QStringLiteral("Configurazione zerirad"));
    auto *vl = new QVBoxLayout(this);
    QFormLayout *cornici[2] = {};
    for (int i = 0; i < NumeroCampi; ++i) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("txtcampo_%1").arg(i));
        m_campi[i] = e;
    }
    auto *numero = new QFormLayout;
    numero->addRow(QString::fromUtf8(chiavi()[8].didascalia), m_campi[8]);
    vl->addLayout(numero);
    for (int f = 0; f < 2; ++f) {
        const int b = f * 4;
        auto *g = new QGroupBox(QString::fromUtf8(chiavi()[b].cornice), this);
        cornici[f] = new QFormLayout(g);
        m_campi[b]->setMaximumWidth(80);
        cornici[f]->addRow(QString::fromUtf8(chiavi()[b].didascalia), m_campi[b]);
        cornici[f]->addRow(QString::fromUtf8(chiavi()[b + 1].didascalia), m_campi[b + 1]);
        auto *riga = new QHBoxLayout;
        riga->addWidget(m_campi[b + 2]);
        riga->addWidget(new QLabel(QString::fromUtf8(chiavi()[b + 3].didascalia), g));
        riga->addWidget(m_campi[b + 3]);
        cornici[f]->addRow(QString::fromUtf8(chiavi()[b + 2].didascalia), riga);
        vl->addWidget(g);
    }
    // Pressed only when clicked: Enter in a field does not end the program.
    m_cmdChiudi = makeButton(QStringLiteral("cmdChiudi"), QStringLiteral("Chiudi"), this);
    vl->addWidget(m_cmdChiudi, 0, Qt::AlignHCenter);
    connect(m_cmdChiudi, &QPushButton::clicked, this, &QWidget::close);

    m_letti = leggi(&m_illeggibile);
    for (int i = 0; i < NumeroCampi; ++i)
        m_campi[i]->setText(m_letti[i]);
}

void FrmConfig::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_illeggibile && !m_illeggibileDetto) {
        m_illeggibileDetto = true;
        msgBox(messaggioIlleggibile(), Buttons::Ok, Icon::Warning);
    }
}

FrmConfig::Valori FrmConfig::valori() const
{
    Valori v;
    for (int i = 0; i < NumeroCampi; ++i)
        v[i] = m_campi[i]->text();
    return v;
}

void FrmConfig::reject()
{
    // A dialog's own rejection only hides it: that would skip the save
    // question and leave the program running behind the login.
    close();
}

void FrmConfig::closeEvent(QCloseEvent *e)
{
    if (m_finito) {
        e->accept();
        return;
    }
    if (msgBox(QStringLiteral("Vuoi salvare le modifiche apportate?"), Buttons::YesNo, Icon::None) == Answer::Yes) {
        const Valori v = valori();
        // Fields left empty because the file could not be read would be
        // written over the station's settings as if it had none.
        QString errore = m_illeggibile ? messaggioIlleggibile() : controlla(v);
        // A refused value or a failed write keeps the form open to try again.
        if (errore.isEmpty())
            scrivi(m_letti, v, &errore);
        if (!errore.isEmpty()) {
            msgBox(errore, Buttons::Ok, Icon::Warning);
            e->ignore();
            return;
        }
    }
    m_finito = true;
    e->accept();
    // The station reads these settings only at its start.
    FineProgramma();
}

} // namespace tz
