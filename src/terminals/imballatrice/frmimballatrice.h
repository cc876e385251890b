#pragma once
// The packing-machine station: the scanned code finds the piece being
// packed, the station shows it with its panels and prints its RFID label.
#include "terminals/imballatrice/etichettarfid.h"
#include "terminals/imballatrice/ricercaimballo.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tz::terminals {
class ScannerSource;
}

namespace tz::terminals::imballatrice {

class frmImballatrice : public QDialog {
    Q_OBJECT
public:
    explicit frmImballatrice(QWidget *parent = nullptr);

    void cmdCerca();
    // The label of the current piece; nothing without one.
    void cmdAzioni(int index);
    void cmdDifeM();
    void cmdSelZebra();
    void cmdRistampaCartTarno();
    // The grid's current row became `riga`.
    void rigaCorrente(int riga);

    ScannerSource *lettore() const { return m_lettore; }
    const RisultatoRicerca &risultato() const { return m_risultato; }
    InvioEtichette &invio() { return m_invio; }

private:
    OpzioniRicerca opzioni() const;
    void mostra(int riga);

    RisultatoRicerca m_risultato;
    int m_riga = -1;
    bool m_teliLetti = true; // the current piece's panels were counted
    InvioEtichette m_invio;

    QLineEdit *m_txtCodiceRicerca, *m_txtDispoDA, *m_txtDispoAL;
    QCheckBox *m_chkNumPezCli, *m_chkNumPezInterno, *m_chkCommento, *m_chkCommento2, *m_chkLike;
    QCheckBox *m_chkStampaAuto1[3];
    QPushButton *m_cmdAzioni[3];
    QLineEdit *m_txtDispoNum, *m_txtDatiArt[8], *m_txtPezzaNum, *m_txtDatiDifet410;
    QTableWidget *m_grid;
    QLabel *m_lblTrovati, *m_lblEsito, *m_lblAttendere;
    ScannerSource *m_lettore;
};

void registraImballatrice();

} // namespace tz::terminals::imballatrice
