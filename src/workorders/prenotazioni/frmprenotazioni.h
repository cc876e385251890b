#pragma once
// "Gestione prenotazioni": the open reservations (metres above 0) filtered
// and listed on page 0, one of them added or changed on the detail page 1,
// deleted one by one, printed per customer or per week, added from a
// customer's workbook, or turned into a work order.
#include "creadispo.h"
#include "elencoprenotazioni.h"
#include "platform/amount.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace tz::rpt {
class OutputSink;
}

namespace tz {

class FrmPrenotazioni : public QDialog {
    Q_OBJECT
public:
    explicit FrmPrenotazioni(QWidget *parent = nullptr);

    // The list's columns, as the query names them.
    enum Colonna { CClie, CCliente, CFornitore, CArticolo, CDisegno, CVariante, CMetri, CDataArrivo, CDataConsegna,
                   CSettimana, CID };

    void cmdCerca_Click();
    void cmdElimina_Click();
    void cmdNew_Click();
    void cmdMODIFICA_Click();
    // False when the row was refused (the user was told; page 1 stays).
    bool cmdConferma_Click();
    void cmdAnnulla_Click();
    void cmdCampione_Click();
    void CmdRicCli_Click();
    void RicFor_Click();
    void cmdCercaArt_Click();
    void cmdCli2_Click();
    void cmdart2_Click();
    // Prints the list as shown, by customer or by week after cmbStampe.
    void cmdStampa_Click();
    // Asks for the customer and the workbook, then imports it.
    void cmdImporta_Click();
    // The import of one workbook for the customer, told to the user.
    void importa(Amount cliente, const QString &percorso);
    // Asks for the metres received, makes the work order of the current
    // reservation and shows it for the operator to complete.
    void cmdCreaDispo_Click();
    // Makes the work order of the current reservation, without showing it;
    // its number, empty when none was made (the user was told).
    QString creaDispo(Amount ricevuti);

    // Where the prints go (the preview by default); a test puts its own.
    void impostaUscita(rpt::OutputSink *sink) { m_uscita = sink; }
    // The page shown: 0 the list, 1 the detail.
    int pagina() const;
    bool modificata() const { return m_modificata; }
    void reject() override;

    QTreeWidget *DataGrid1 = nullptr;
    std::array<QLineEdit *, 6> filtro{};
    std::array<QLineEdit *, kCampiPrenotazione> txtCampo{};
    QLabel *lblnome = nullptr;
    QComboBox *cmbStampe = nullptr;
    QPushButton *cmdCerca = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdMODIFICA = nullptr;
    QPushButton *cmdElimina = nullptr;
    QPushButton *cmdStampa = nullptr;
    QPushButton *cmdImporta = nullptr;
    QPushButton *cmdCreaDispo = nullptr;
    QPushButton *cmdEsci = nullptr;
    QPushButton *cmdConferma = nullptr;
    QPushButton *cmdAnnulla = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::optional<int64_t> idCorrente() const;
    // The work order of reservation `id` filled on `g`, a failure told, the list refreshed.
    EsitoCreaDispo creaDispoSu(GestTarno &g, int64_t id, Amount ricevuti);
    void mostra(const Prenotazione &p);
    void tornaAllElenco();
    void colora(QLineEdit *conFuoco);
    bool validaData(int campo);
    void mostraNome();
    QString articoloCercato(const QString &cliente);
    // The customer's name; nothing (the failure said) when it cannot be read.
    std::optional<QString> nomeDi(int32_t codice);

    ArchivioPrenotazioni m_archivio;
    QStackedWidget *m_pagine = nullptr;
    std::optional<int64_t> m_aperta; // the reservation on page 1; none for a new one
    std::optional<std::array<QString, kCampiPrenotazione>> m_letti; // its fields as read
    bool m_modificata = false;
    rpt::OutputSink *m_uscita = nullptr;
};

} // namespace tz
