#include "frmlistartf.h"

#include "dialoghicomuni.h"
#include "platform/db/filedatabase.h"
#include "settings.h"

#include <QDir>
#include <QListWidget>

namespace tz {

namespace {
ScegliDocumentoFn &listaHook()
{
    static ScegliDocumentoFn fn;
    return fn;
}
} // namespace

QString cartellaDocumentiProve()
{
    return LeggiIni(pathZeriradIni(), QStringLiteral("Test"), QStringLiteral("Path"));
}

FrmListaRTF::FrmListaRTF(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("FrmListaRTF"));
    setWindowTitle(QStringLiteral("Seleziona file"));
    setFixedSize(tw(3945), tw(5145));
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(tw(60), tw(60), tw(3855), tw(4965));
    connect(File1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        m_scelto = item->text();
        accept();
    });
}

std::optional<QString> FrmListaRTF::Scegli(const QString &cartella, const QString &pattern)
{
    if (const auto &h = listaHook())
        return h(cartella, pattern);
    FrmListaRTF form;
    form.imposta(cartella, pattern);
    form.exec();
    return form.scelto();
}

void FrmListaRTF::imposta(const QString &cartella, const QString &pattern)
{
    File1->clear();
    m_scelto.reset();
    QString dir = cartella.trimmed();
    dir.replace(u'\\', u'/');
    if (dir.isEmpty())
        return;
    // Names match the pattern without regard to case, as the workstations' file system does.
    QStringList files = QDir(dir).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // The database's files are nobody's document (platform/db/filedatabase.h).
    files.removeIf([&](const QString &f) { return eFileDatabase(QDir(dir).filePath(f)); });
    File1->addItems(files);
}

void impostaScegliDocumento(ScegliDocumentoFn fn)
{
    listaHook() = std::move(fn);
}

} // namespace tz
