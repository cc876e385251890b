#include "frmsemaforo.h"
#include "parametri.h"

#include "dialoghicomuni.h"
#include "globals.h"
#include "settings.h"
#include "platform/profilefile.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tz {

namespace {
MostraSemaforoFn &semaforoHook()
{
    static MostraSemaforoFn fn;
    return fn;
}
const QString kRosso = QStringLiteral("Rosso");
const QString kVerde = QStringLiteral("Verde");

QLabel *etichetta(QWidget *parent, const QString &name, const QString &text, int l, int t, int w, int h,
                  const QColor &sfondo, Qt::Alignment a)
{
    auto *lbl = new QLabel(text, parent);
    lbl->setObjectName(name);
    lbl->setGeometry(tw(l), tw(t), tw(w), tw(h));
    lbl->setAlignment(a | Qt::AlignVCenter);
    lbl->setAutoFillBackground(true);
    QPalette p = lbl->palette();
    p.setColor(QPalette::Window, sfondo);
    lbl->setPalette(p);
    return lbl;
}
} // namespace

QString percorsoParamBI()
{
    return globals().CartellaBI + QStringLiteral("\\ParamBI.ini");
}

FrmSemaforo::FrmSemaforo(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmSemaforo"));
    setWindowTitle(QString());
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(tw(4770), tw(2175));

    lblDescrizione = new QLabel(this);
    lblDescrizione->setObjectName(QStringLiteral("lblDescrizione"));
    lblDescrizione->setGeometry(tw(120), tw(120), tw(4515), tw(495));
    lblDescrizione->setAlignment(Qt::AlignCenter);
    lblDescrizione->setWordWrap(true);
    QFont b = font();
    b.setBold(true);
    lblDescrizione->setFont(b);

    lblindice = new QLabel(this);
    lblindice->setObjectName(QStringLiteral("lblindice"));
    lblindice->hide();

    Label1[0] = etichetta(this, QStringLiteral("Label1_0"), QStringLiteral("Rosso "), 120, 660, 1575, 315,
                          QColor(255, 128, 128), Qt::AlignRight);
    Label1[2] = etichetta(this, QStringLiteral("Label1_2"), QString(), 1680, 660, 1455, 315,
                          QColor(255, 255, 128), Qt::AlignLeft);
    Label1[1] = etichetta(this, QStringLiteral("Label1_1"), QStringLiteral(" Verde"), 3120, 660, 1515, 315,
                          QColor(128, 255, 128), Qt::AlignLeft);

    txtcampo[0] = new QLineEdit(this);
    txtcampo[0]->setObjectName(QStringLiteral("txtcampo_0"));
    txtcampo[0]->setGeometry(tw(600), tw(1020), tw(1095), tw(315));
    txtcampo[0]->setAlignment(Qt::AlignRight);
    txtcampo[1] = new QLineEdit(this);
    txtcampo[1]->setObjectName(QStringLiteral("txtcampo_1"));
    txtcampo[1]->setGeometry(tw(3120), tw(1020), tw(1335), tw(315));

    cmdOk[1] = new QPushButton(QStringLiteral("Annulla"), this);
    cmdOk[1]->setObjectName(QStringLiteral("cmdOk_1"));
    cmdOk[1]->setGeometry(tw(900), tw(1500), tw(975), tw(435));
    cmdOk[0] = new QPushButton(QStringLiteral("Conferma"), this);
    cmdOk[0]->setObjectName(QStringLiteral("cmdOk_0"));
    cmdOk[0]->setGeometry(tw(2940), tw(1500), tw(975), tw(435));
    for (QPushButton *p : cmdOk)
        p->setAutoDefault(false);
    connect(cmdOk[0], &QPushButton::clicked, this, &FrmSemaforo::conferma);
    connect(cmdOk[1], &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(txtcampo[0], txtcampo[1]);
    setTabOrder(txtcampo[1], cmdOk[1]);
    setTabOrder(cmdOk[1], cmdOk[0]);

    // "Annulla" drops the thresholds typed; Esc and the window's close
    // button never do: with a threshold changed they do nothing, and the
    // user confirms or cancels.
    auto *guardia = new GuardiaUscita(this, [this] { reject(); });
    guardia->segui({txtcampo[0], txtcampo[1]});
}

void FrmSemaforo::Apri(int riga, const QString &titolo)
{
    if (const auto &h = semaforoHook()) {
        h(riga, titolo);
        return;
    }
    // Over the matrix that opened it, centred on that window.
    FrmSemaforo form(QApplication::activeWindow());
    form.lblDescrizione->setText(titolo);
    form.lblindice->setText(QString::number(riga));
    form.exec();
}

void FrmSemaforo::leggi()
{
    const QString sezione = lblindice->text().trimmed();
    // The thresholds of no known folder: empty boxes would pass for a row
    // without them, and a save would write them where nobody reads them.
    if (const QString motivo = motivoCartellaBINonNota(); !motivo.isEmpty()) {
        for (int i = 0; i < 2; ++i) {
            m_letti[i].clear();
            txtcampo[i]->clear();
        }
        GuardiaUscita::di(this)->segnaSalvato();
        msgBox(motivo, Buttons::Ok, Icon::Warning);
        return;
    }
    bool illeggibile = false;
    const ProfileFile::Parsed soglie = LeggiIniTutto(percorsoParamBI(), &illeggibile);
    m_letti[0] = soglie.value(sezione, kRosso);
    m_letti[1] = soglie.value(sezione, kVerde);
    for (int i = 0; i < 2; ++i)
        txtcampo[i]->setText(m_letti[i]);
    GuardiaUscita::di(this)->segnaSalvato();
    // Empty boxes would pass for a row without thresholds.
    if (illeggibile)
        msgBox(QStringLiteral("Impossibile leggere le soglie da %1: verificare che il file si possa leggere.")
                   .arg(QDir::toNativeSeparators(resolveIniPath(percorsoParamBI()))),
               Buttons::Ok, Icon::Warning);
}

void FrmSemaforo::conferma()
{
    const QString sezione = lblindice->text().trimmed();
    const QString chiavi[2] = {kRosso, kVerde};
    // A threshold typed here is a number, or empty for none: the matrices
    // read it back as a number to colour their rows, and a text that is none
    // would colour them as if it were 0. A threshold not touched is left be.
    QString digitati[2];
    for (int i = 0; i < 2; ++i) {
        const QString t = txtcampo[i]->text();
        digitati[i] = t;
        if (t == m_letti[i] || t.trimmed().isEmpty())
            continue;
        const auto n = regional::readTypedAmount(t);
        if (!n) {
            msgBox(QStringLiteral("La soglia %1 non è un numero: correggerla o lasciarla vuota.").arg(chiavi[i]),
                   Buttons::Ok, Icon::Warning);
            txtcampo[i]->setFocus();
            return;
        }
        // As typed where it reads back as the number typed; "2.5", the
        // keypad's point, is written "2,5" (read back, "2.5" would be 25).
        if (regional::parseAmount(t) != n)
            digitati[i] = regional::numberText(*n);
    }
    if (const QString motivo = motivoCartellaBINonNota(); !motivo.isEmpty()) {
        msgBox(motivo + QStringLiteral(" Le soglie non sono state salvate."), Buttons::Ok, Icon::Warning);
        return;
    }
    // Twice at most: a write refused because the file changed between the
    // look below and the write looks again.
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        bool illeggibile = false;
        const ProfileFile::Parsed ora = LeggiIniTutto(percorsoParamBI(), &illeggibile);
        if (illeggibile)
            break;
        QList<ProfileFile::Entry> voci;
        QStringList attesi, cambiate, valoriAltri;
        for (int i = 0; i < 2; ++i) {
            const QString &digitato = digitati[i];
            const QString salvato = ora.value(sezione, chiavi[i]);
            if (digitato == m_letti[i] || digitato == salvato)
                continue; // not changed here, or already so
            if (salvato != m_letti[i]) {
                cambiate << chiavi[i];
                valoriAltri << QStringLiteral("\"%1\"").arg(salvato);
                m_letti[i] = salvato; // confirmed again, the typed one goes over it
                continue;
            }
            voci << ProfileFile::Entry{sezione, chiavi[i], digitato};
            attesi << m_letti[i];
        }
        if (!cambiate.isEmpty()) {
            const bool una = cambiate.size() == 1;
            msgBox((una ? QStringLiteral("La soglia %1 della riga %2 è stata cambiata da un'altra postazione in %3 "
                                         "mentre era aperta qui. Premere di nuovo Conferma per sostituirla con "
                                         "quella digitata, Annulla per lasciarla.")
                        : QStringLiteral("Le soglie %1 della riga %2 sono state cambiate da un'altra postazione in %3 "
                                         "mentre erano aperte qui. Premere di nuovo Conferma per sostituirle con "
                                         "quelle digitate, Annulla per lasciarle."))
                       .arg(cambiate.join(QStringLiteral(" e ")), sezione, valoriAltri.join(QStringLiteral(" e "))),
                   Buttons::Ok, Icon::Warning);
            return;
        }
        if (voci.isEmpty() || ProfileFile::writeIfUnchanged(resolveIniPath(percorsoParamBI()), voci, attesi)) {
            accept();
            return;
        }
    }
    // A file that cannot be written is said, and the form stays with what
    // was typed: closing as if stored would lose the thresholds unseen.
    msgBox(QStringLiteral("Impossibile salvare le soglie in %1: verificare che il file si possa scrivere.")
               .arg(QDir::toNativeSeparators(resolveIniPath(percorsoParamBI()))),
           Buttons::Ok, Icon::Warning);
}

void FrmSemaforo::showEvent(QShowEvent *e)
{
    leggi();
    QDialog::showEvent(e);
    txtcampo[0]->setFocus();
}

void impostaMostraSemaforo(MostraSemaforoFn fn)
{
    semaforoHook() = std::move(fn);
}

} // namespace tz
