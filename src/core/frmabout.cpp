#include "frmabout.h"

#include "core/settings.h"
#include "platform/db/connectioninfo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tz {

namespace {
struct Pair {
    const char *key;
    const char *section;
};
const Pair kPairs[4] = {
    {"Ditta", "Ambiente"},
    {"Certificazioni", "Ambiente"},
    {"Connessione", "Database"},
    {"NomeDitta", "Varie"},
};
} // namespace

QString frmAbout::versionText()
{
    return QStringLiteral("29.07.2026 / B");
}

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("TarnoZT"));
    auto *root = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("TarnoZT"), this);
    QFont f = title->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    title->setFont(f);
    root->addWidget(title);
    auto *version = new QLabel(QStringLiteral("Questo TarnoZT è attualmente aggiornato alla Versione ")
                                   + versionText(),
                               this);
    version->setObjectName(QStringLiteral("lblVersione"));
    root->addWidget(version);

    auto *pane = new QGroupBox(QStringLiteral("TarnoZT.ini"), this);
    auto *grid = new QGridLayout(pane);
    int row = 0;
    QString lastSection;
    for (int i = 0; i < 4; ++i) {
        QString section = QLatin1String(kPairs[i].section);
        if (section != lastSection) {
            grid->addWidget(new QLabel(u'[' + (section == u"Database" ? QStringLiteral("DataBase") : section) + u']', pane),
                            row++, 0);
            lastSection = section;
        }
        auto *lbl = new QLabel(QLatin1String(kPairs[i].key), pane);
        txtValoreTarnoZTIni[i] = new QLineEdit(pane);
        txtValoreTarnoZTIni[i]->setObjectName(QStringLiteral("txtValoreTarnoZTIni_%1").arg(i));
        txtValoreTarnoZTIni[i]->setReadOnly(true);
        grid->addWidget(lbl, row, 0);
        grid->addWidget(txtValoreTarnoZTIni[i], row++, 1);
    }
    auto *agg = new QPushButton(QStringLiteral("Agg.ini"), pane);
    agg->setObjectName(QStringLiteral("cmdAggIni"));
    grid->addWidget(agg, row, 1, Qt::AlignRight);
    connect(agg, &QPushButton::clicked, this, [this] { cmdAggIni_Click(); });
    root->addWidget(pane);

    lblAttendere = new QLabel(QStringLiteral("Attendere, collegamento in corso..."), this);
    lblAttendere->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    root->addWidget(lblAttendere);
    root->addWidget(ProgressBar1);

    auto *buttons = new QHBoxLayout;
    auto add = [&](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    // The update and the workstation set-up are not in this build yet.
    for (auto *b : {add(QStringLiteral("cmdDownload"), QStringLiteral("Scarica ed Installa AGGIORNAMENTO")),
                    add(QStringLiteral("cmdVerAggio"), QStringLiteral("Verifica Aggiornamenti")),
                    add(QStringLiteral("cmdSetupLocal"), QStringLiteral("Configura questa stazione di lavoro"))}) {
        b->setEnabled(false);
        b->setToolTip(QStringLiteral("Non ancora disponibile"));
    }
    auto *ok = add(QStringLiteral("cmdOK"), QStringLiteral("Chiudi"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    root->addLayout(buttons);
}

void frmAbout::cmdAggIni_Click()
{
    const QString ini = pathTarnoIni();
    for (int i = 0; i < 4; ++i) {
        QString v = LeggiIni(ini, QLatin1String(kPairs[i].section), QLatin1String(kPairs[i].key));
        if (i == 2)
            v = ConnectionInfo::masked(v);
        txtValoreTarnoZTIni[i]->setText(v);
    }
}

} // namespace tz
