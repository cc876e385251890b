#pragma once
// "Gestione pezza di scarto": asked when a piece is ended as scrap. Either a
// new scrap piece (the button, F1 or closing the window), or the length goes
// onto one of the work order's scrap pieces listed (F2 to the list, Enter on
// the row chosen). The dialog only chooses; the end of piece takes the
// chosen piece up (FinePezza, through AgganciFinePezza::sceltaScarto).
#include <QDialog>
#include <QStringList>
#include <optional>

class QListWidget;
class QPushButton;

namespace tz {

class FrmScScarto : public QDialog {
    Q_OBJECT
public:
    explicit FrmScScarto(const QStringList &righe, QWidget *parent = nullptr);

    QPushButton *cmdNuovaPzScarto = nullptr;
    QListWidget *listscarti = nullptr;

    // The row chosen with Enter; nullopt for a new scrap piece.
    std::optional<int> scelta() const { return m_scelta; }

    // "Nuova" (F1) and the button: a new scrap piece.
    void NuovaPezza_Click();
    // "Riapri" (F2): the focus on the list.
    void Riapriscarto_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    std::optional<int> m_scelta;
};

// Shows the dialog modally over `parent`.
std::optional<int> apriFrmScScarto(const QStringList &righe, QWidget *parent = nullptr);

} // namespace tz
