#pragma once
// The mini packing list's window "MiniPKL     TarnoZT". Opened with the
// argument "PL" by the packing-list form, which hands its candidates' global
// numbers in the property "candidati" (QStringList) and, when the dialog is
// accepted ("Conferma"), reads the ticks back from the property "spunte"
// (QVariantList of bool, one per candidate). Any other way out hands
// nothing back.
#include "terminals/minipkl/minipkl.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace tz::terminals {

class ScannerSource;

class FrmMiniPKL : public QDialog {
    Q_OBJECT
public:
    explicit FrmMiniPKL(const QString &modo = {}, QWidget *parent = nullptr, const QString &connessione = {});

    MiniPKL &lista() { return m_lista; }
    ScannerSource *lettore() const { return m_lettore; }

    QTreeWidget *MPKL = nullptr;
    QLineEdit *BarCodeRead = nullptr;
    QLineEdit *TotaleML = nullptr;
    QLabel *lblCount = nullptr, *PezzaNum = nullptr, *lblPL = nullptr;
    QPushButton *cmdInBC = nullptr, *cmdControllaPL = nullptr, *cmdEsci = nullptr;
    QPushButton *MenuMPKL[6] = {};

    // The handlers, public so that menu entries and tests reach them.
    void cmdInBC_Click();
    void cmdControllaPL_Click();
    void cmdEsci_Click();
    void MenuMPKL_Click(int indice);
    void mnCopiaApp_Click();
    void cmdQuarvl_Click();
    void TotaleML_Click();
    // A click on a row of the list (from 0), with the right button or not.
    void clicRiga(int riga, bool destro);
    // The first activation: the import, and in packing-list mode the check.
    void attiva();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void codiceLetto(const QString &codice);
    void mostra(int selezionata = -1);
    void mostraTotali();
    QStringList candidati() const;

    MiniPKL m_lista;
    ScannerSource *m_lettore = nullptr;
    bool m_attivato = false;
    bool m_destro = false;
};

void registraMiniPKL();

} // namespace tz::terminals
