#include "frmconfiggen.h"

#include "settings.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tz {

namespace {
const QString kSezione = QStringLiteral("Fatturazione");
const QString kChiave = QStringLiteral("SezioneIva");
const QString kCaptionSezioneIva = QStringLiteral("Sezione Iva di default");
} // namespace

QString sezioneIvaProposta(const QString &letta)
{
    return letta.trimmed().isEmpty() ? QStringLiteral("1") : letta;
}

bool salvaSezioneIva(const QString &text, const QString &caricata, QString *ora)
{
    const std::optional<Amount> numero = regional::readTypedAmount(text);
    if (!numero || numero->fractionDigits4() != 0 || *numero < Amount() || *numero > Amount(INT32_MAX)) {
        msgBox(regional::typedNumberRefused(kCaptionSezioneIva), Buttons::Ok, Icon::Warning);
        return false;
    }
    const QString file = resolveIniPath(pathZeriradIni());
    if (!ProfileFile::writeIfUnchanged(file, kSezione, kChiave, caricata, QString::number(numero->wholePart()))) {
        // Written meanwhile by another window or a workplace sharing the
        // program folder: its section stays, and the form with what was typed.
        bool illeggibile = false;
        const QString adesso = LeggiIniTutto(file, &illeggibile).value(kSezione, kChiave);
        if (!illeggibile && adesso != caricata) {
            const auto come = [](const QString &v) {
                return v.isEmpty() ? QStringLiteral("nessuna") : u'"' + v + u'"';
            };
            msgBox(QStringLiteral("La sezione Iva di default è stata cambiata in %1 dopo l'apertura (era: %2, "
                                  "ora: %3): nulla è stato salvato. Premere di nuovo \"Salva ed esci\" per "
                                  "salvare comunque la sezione indicata.")
                       .arg(QDir::toNativeSeparators(file), come(caricata), come(adesso)),
                   Buttons::Ok, Icon::Warning);
            if (ora)
                *ora = adesso;
            return false;
        }
        // The form stays open with what was typed: it must not close as if saved.
        msgBox(QStringLiteral("Impossibile salvare la sezione Iva in %1: verificare che il file si possa scrivere.")
                   .arg(QDir::toNativeSeparators(pathZeriradIni())),
               Buttons::Ok, Icon::Warning);
        return false;
    }
    return true;
}

frmConfigGEN::frmConfigGEN(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConfigGEN"));
    setWindowTitle(QStringLiteral("Configurazione Parametri Generali"));

    auto *fraFatturazione = new QGroupBox(QStringLiteral("Fatturazione"), this);
    fraFatturazione->setObjectName(QStringLiteral("fraFatturazione"));
    auto *lblSezioneIva = new QLabel(kCaptionSezioneIva, fraFatturazione);
    lblSezioneIva->setObjectName(QStringLiteral("lblSezioneIva"));
    m_txtSezioneIva = new QLineEdit(fraFatturazione);
    m_txtSezioneIva->setObjectName(QStringLiteral("txtSezioneIva"));
    lblSezioneIva->setBuddy(m_txtSezioneIva);
    auto *lblNota = new QLabel(QStringLiteral("Zerirad.ini"), fraFatturazione);
    lblNota->setObjectName(QStringLiteral("lblNota"));

    auto *row = new QHBoxLayout;
    row->addWidget(lblSezioneIva);
    row->addWidget(m_txtSezioneIva);
    row->addWidget(lblNota);
    fraFatturazione->setLayout(row);

    m_cmdSalva = new QPushButton(QStringLiteral("Salva ed esci"), this);
    m_cmdSalva->setObjectName(QStringLiteral("cmdSalva"));
    // Enter in the field must not save by itself: only the button does.
    m_cmdSalva->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdSalva);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraFatturazione);
    layout->addLayout(buttons);

    // Read whole: a file there that cannot be read (no right to it, a share
    // that does not answer) is no file without the key, whose "1" a save
    // would write over the section it holds.
    bool illeggibile = false;
    m_caricata = LeggiIniTutto(pathZeriradIni(), &illeggibile).value(kSezione, kChiave);
    if (illeggibile) {
        msgBox(QStringLiteral("Impossibile leggere %1: la sezione Iva di default non si può vedere né modificare.")
                   .arg(QDir::toNativeSeparators(resolveIniPath(pathZeriradIni()))),
               Buttons::Ok, Icon::Warning, windowTitle());
        m_txtSezioneIva->setEnabled(false);
        m_cmdSalva->setEnabled(false);
    } else {
        m_txtSezioneIva->setText(sezioneIvaProposta(m_caricata));
    }
    connect(m_cmdSalva, &QPushButton::clicked, this, &frmConfigGEN::salvaEdEsci);

    // The form's only exit saves. Closing otherwise writes nothing, so Esc
    // and the window's close button leave only while the section shown is
    // the one proposed: over a section typed they do nothing, and the user
    // saves it or types the proposed one back.
    auto *guardia = new GuardiaUscita(this, [this] { reject(); });
    guardia->segui({m_txtSezioneIva});
}

void frmConfigGEN::salvaEdEsci()
{
    if (!salvaSezioneIva(m_txtSezioneIva->text(), m_caricata, &m_caricata)) {
        m_txtSezioneIva->setFocus();
        return;
    }
    accept();
}

} // namespace tz
