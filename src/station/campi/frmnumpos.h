#pragma once
// "Indica Numero": a keypad on the screen for typing a number by clicks
// (digits, the decimal comma, "<--  Del" to clear), with "OK" and
// "Annulla". OK closes the form only on a number; Enter in the text is OK.
// Nothing in the station opens it yet; it is registered as "frmNumPOS" and
// hands the number typed to whoever opens it (numero()).
#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace tz {

class FrmNumPOS : public QDialog {
    Q_OBJECT
public:
    explicit FrmNumPOS(QWidget *parent = nullptr);

    QLineEdit *txtNumero = nullptr;
    QPushButton *KTas[12] = {};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdUscitaBig = nullptr;

    void KTas_Click(int indice);
    void cmdOK_Click();
    // The number typed, once closed with OK.
    std::optional<double> numero() const;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

// The panels counted in the piece: 100 x counter metres / panel length (cm),
// two decimals; nullopt (txtPanN keeps its text) while the panel frame is
// hidden or the length is 0, empty or not a number.
std::optional<QString> numeroPannelli(const QString &lunghezzaCm, const QString &metri, bool cornice);

// The station's field logic in the registries: the columns it reads and
// the keypad form.
void registerStationCampi();

} // namespace tz
