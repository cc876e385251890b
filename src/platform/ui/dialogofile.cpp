#include "dialogofile.h"

#include "platform/db/filedatabase.h"

#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QSortFilterProxyModel>

namespace tz {

namespace {

// Icons and type names from the name alone. Qt's own provider asks the
// MIME database, which opens a file whose name does not settle its type
// (a database, its "-wal" and "-shm") to read its first bytes.
class IconeDalNome : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QStringLiteral("Cartella");
        const QMimeType mime = m_mime.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        if (mime.isValid() && !mime.isDefault() && !mime.comment().isEmpty())
            return mime.comment();
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("File") : QStringLiteral("File ") + suffix.toUpper();
    }

private:
    QMimeDatabase m_mime;
};

// One for every dialog: it keeps nothing of its own, and the dialogs do not
// own their provider.
IconeDalNome &iconeDalNome()
{
    static IconeDalNome *p = new IconeDalNome;
    return *p;
}

// The list without the database's files: nobody is to pick them, and
// nothing is to open them.
class SenzaDatabase : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        const auto *fs = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (!fs)
            return true;
        return !eFileDatabase(fs->filePath(fs->index(row, 0, parent)));
    }
};

} // namespace

QFileDialog *creaDialogoFile(QWidget *parent, SceltaFile scelta, const QString &title, const QString &dir,
                             const QString &filter)
{
    // Given no title, a dialog carries the one the older system's dialogs
    // had: "Apri", "Salva con nome", "Sfoglia per cartelle".
    static const char *standard[] = {"Apri", "Salva con nome", "Sfoglia per cartelle"};
    auto *d = new QFileDialog(parent, title.isEmpty() ? QString::fromLatin1(standard[int(scelta)]) : title);
    // Before anything makes the file list: the provider and the proxy are
    // in place when it first reads the folder.
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setIconProvider(&iconeDalNome());
    d->setProxyModel(new SenzaDatabase(d));
    switch (scelta) {
    case SceltaFile::Apri:
        d->setFileMode(QFileDialog::ExistingFile);
        d->setAcceptMode(QFileDialog::AcceptOpen);
        break;
    case SceltaFile::Salva:
        d->setFileMode(QFileDialog::AnyFile);
        d->setAcceptMode(QFileDialog::AcceptSave);
        break;
    case SceltaFile::Cartella:
        d->setFileMode(QFileDialog::Directory);
        d->setOption(QFileDialog::ShowDirsOnly);
        d->setAcceptMode(QFileDialog::AcceptOpen);
        break;
    }
    // Qt's default leaves size and date cut ("360...tes", "18 Dec...:43"):
    // room enough for every column whole.
    const QFontMetrics fm(d->font());
    d->resize(std::max(d->width(), fm.horizontalAdvance(QLatin1Char('M')) * 70),
              std::max(d->height(), fm.height() * 30));
    if (auto *vista = d->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        vista->setColumnWidth(0, fm.horizontalAdvance(QLatin1Char('M')) * 24);
        vista->setColumnWidth(1, fm.horizontalAdvance(QStringLiteral("Dimensione    ")));
        vista->setColumnWidth(2, fm.horizontalAdvance(QStringLiteral("Documento di testo    ")));
        vista->header()->setStretchLastSection(true);
    }
    if (!filter.isEmpty() && scelta != SceltaFile::Cartella)
        d->setNameFilter(filter);
    if (!dir.isEmpty()) {
        const QFileInfo fi(dir);
        if (fi.isDir() || scelta == SceltaFile::Cartella) {
            d->setDirectory(dir);
        } else {
            d->setDirectory(fi.absolutePath());
            d->selectFile(fi.fileName());
        }
    }
    return d;
}

} // namespace tz
