#pragma once
// The piece choice dialog ("NUOVA Pezza da visitare:") and the suspended
// piece dialog ("Seleziona pezza sospesa"): thin forms over SceltaPezza and
// CuciPezza.
//
// FrmSceltaPezza closes only through a choice: the close box is refused
// with "Non è possibile forzare la chiusura della schermata". F1 focuses the
// customer piece number (nothing when new pieces are barred), F2 the list
// of pieces, F3 makes a new scrap piece (unless [Zerirad] Scarto is "NO"),
// F4 focuses the scrap list, F7 searches the origin pieces; Enter on a list
// row reopens that piece, Enter in the metres field confirms.
//
// FrmSosp: Enter on a selected row sews that piece; "Annulla" closes.
#include "station/pezza/copiacucipezza.h"
#include "station/pezza/sceltapezza.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tz {

class FrmSceltaPezza : public QDialog {
    Q_OBJECT
public:
    explicit FrmSceltaPezza(SceltaPezza &scelta, QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr;
    QLineEdit *txtCampo[2] = {nullptr, nullptr};
    QPushButton *CmdRicPezzaOrig = nullptr, *cmdOK = nullptr, *cmdNuovaPzScarto = nullptr;
    QListWidget *ListPezze = nullptr, *listscarti = nullptr;

    // The activation steps; run once when the dialog is first shown.
    void attiva();
    void cmdNuova_Click();
    void cmdriapri_Click();
    void cmdNuovoScarico_Click();
    void cmdriapripezza_Click();
    void conferma();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    void ricolora();
    void dalDialogo();  // the fields into the choice's data
    void alDialogo();   // and back
    void esito(bool completata);

    SceltaPezza &m_scelta;
    bool m_attivata = false;
    bool m_campo0Ridato = false; // field 0 lost the focus to another window
};

class FrmSosp : public QDialog {
    Q_OBJECT
public:
    FrmSosp(CuciPezza &cuci, const QList<RigaSospesa> &righe, QWidget *parent = nullptr);

    QListWidget *listsosp = nullptr;
    QPushButton *CmdAnnulla = nullptr;
    // Enter on the selected row.
    void listsosp_Enter();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    CuciPezza &m_cuci;
    QList<RigaSospesa> m_righe;
};

} // namespace tz
