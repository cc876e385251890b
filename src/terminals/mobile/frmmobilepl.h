#pragma once
// The packing-list check's form, on the handheld (frmMobilePL) and on the
// desk (FrmCheckPL): one form, the profile of its ControlloPL deciding how
// reads arrive, what the rows show, the sounds, the resume file and the
// summary print.
#include "terminals/mobile/controllopl.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace tz::terminals {
class ScannerSource;
}

namespace tz::terminals::mobile {

class FrmControlloPL : public QDialog {
    Q_OBJECT
public:
    explicit FrmControlloPL(ProfiloControllo profilo, QWidget *parent = nullptr);

    ControlloPL &controllo() { return m_controllo; }
    QLineEdit *txtCampo(int i) const { return m_campi[i]; }
    QLineEdit *txtLeggeBarCode() const { return m_lettura; } // the piece field of either profile
    ScannerSource *lettore() const { return m_lettore; }
    QListWidget *ListPL() const { return m_residue; }
    QListWidget *LstDentro() const { return m_dentro; }
    QListWidget *lstFuori() const { return m_fuori; }
    QLabel *Label(int i) const; // 3 remaining, 1 found, 2 extraneous
    QTimer *Timer1() const { return m_timer; }
    // Where the handheld keeps its state (the program folder's salvapl.sav).
    QString percorsoSalvataggio = ControlloPL::percorsoSalvataggio();

    void contapezze();
    void cmdstard_Click();   // loads the packing list
    void cmdsalva_Click();   // saves the state
    void cmdricarica_Click();
    void cmdannulla_Click();
    void cmdStampa_Click();  // desk: the summary

protected:
    void changeEvent(QEvent *e) override;

private:
    void lettura(const QString &codice);
    void mostraListe(QListWidget *selezione = nullptr);
    bool palmare() const { return m_controllo.profilo() == ProfiloControllo::Palmare; }

    ControlloPL m_controllo;
    QLineEdit *m_campi[3] = {};
    QLineEdit *m_lettura = nullptr;
    ScannerSource *m_lettore = nullptr;
    QListWidget *m_residue;
    QListWidget *m_dentro;
    QListWidget *m_fuori;
    QLabel *m_conti[3];
    QTimer *m_timer = nullptr;
    bool m_salvataggioFallito = false;
    bool m_mostrando = false;
};

} // namespace tz::terminals::mobile
