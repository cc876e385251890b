#pragma once
// The list of the test documents (".rtf" files) of the folder that
// zerirad.ini [Test] Path names; a double click hands the file's bare name
// to the processing catalogue, which stores it as the processing's document.
#include <QDialog>
#include <functional>
#include <optional>

class QListWidget;

namespace tz {

// The folder of the test documents: zerirad.ini [Test] Path as written.
QString cartellaDocumentiProve();

class FrmListaRTF : public QDialog {
    Q_OBJECT
public:
    explicit FrmListaRTF(QWidget *parent = nullptr);

    // Shows the files of the folder that match the pattern and returns the
    // name (without folder) of the one double-clicked; nullopt when the list
    // is closed otherwise.
    static std::optional<QString> Scegli(const QString &cartella, const QString &pattern = QStringLiteral("*.rtf"));

    // The opener's part: the folder and the pattern, then the list refreshed.
    void imposta(const QString &cartella, const QString &pattern = QStringLiteral("*.rtf"));
    const std::optional<QString> &scelto() const { return m_scelto; }

    QListWidget *File1 = nullptr;

private:
    std::optional<QString> m_scelto;
};

using ScegliDocumentoFn = std::function<std::optional<QString>(const QString &cartella, const QString &pattern)>;
void impostaScegliDocumento(ScegliDocumentoFn fn);

} // namespace tz
