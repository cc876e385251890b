#pragma once
// "Richieste Preleivo Merce a Magazzino (VX)" (frmRicPrelievo): the picking
// requests of the accounting package's warehouses, filtered and listed, the
// current one in the boxes of the frame "Richieste" where its quantities,
// delivery date, piece references and notes are corrected (written when a
// box is left, when another row is chosen and before any other command),
// its fulfilled mark forced or removed, the request deleted; the stock of
// its article for a year, the receipts of that article, the CSV export of
// the list, the picking list and the labels. The logic is in
// richiesteprelievo.h; the window only shows it.
//
// A correction the checks refuse (a quantity or date that does not read)
// is reported and kept in its box; the current row stays until it is put
// right or the list is refreshed.
#include "richiesteprelievo.h"

#include <QDialog>

#include <optional>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tz::prelievo {

class frmRicPrelievo : public QDialog {
    Q_OBJECT
public:
    explicit frmRicPrelievo(QWidget *parent = nullptr);
    ~frmRicPrelievo() override;

    std::array<QLineEdit *, 5> txtCampo{};
    std::array<QPushButton *, 2> CmdRicData{};
    QPushButton *CmdRicDepo = nullptr;
    QLabel *decodDepo = nullptr;
    std::array<QRadioButton *, 3> optTipoRic{};
    QLineEdit *txtDatSalmAnno = nullptr;
    QPushButton *cmdAggSALM = nullptr;
    QLineEdit *txtValSalm = nullptr; // txtValSalm(11), "Giacenza"
    QLineEdit *txtRicEvas = nullptr;
    QPushButton *cmdElimina = nullptr;
    std::array<QLineEdit *, 11> txtRicPrel{};
    QLabel *decodStato = nullptr;
    QPushButton *cmdForzaEv = nullptr;
    QPushButton *cmdVCarichi = nullptr;
    std::array<QPushButton *, 4> cmdVisualRic{};
    QPushButton *cmdEsportaXLS = nullptr;
    QPushButton *cmdFine = nullptr;
    QTableWidget *DataGrid1 = nullptr;
    QLabel *ctlADO = nullptr; // the count of the rows listed

    FiltroRichieste filtro() const;
    const ElencoRighe &elenco() const { return m_elenco; }
    int rigaCorrente() const { return m_riga; }

    // The commands, as the buttons run them.
    void cmdVisualRic_Click(int index);
    void cmdAggSALM_Click();
    void cmdForzaEv_Click();
    void cmdElimina_Click();
    void cmdVCarichi_Click();
    void cmdEsportaXLS_Click();
    void CmdRicData_Click(int index);
    void CmdRicDepo_Click();
    void cmdFine_Click();
    // Makes row `riga` of the list current (what choosing it in the grid does).
    void scegliRiga(int riga);
    // Writes the corrections of the current row; false when they were
    // refused or could not be written (the user has been told).
    bool salvaCorrente();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Reads query `q` into the grid, its first row current; false when the
    // read failed (`errore` holds why, the grid keeps the old list).
    bool elenca(const QueryComposta &q, QString *errore);
    void mostraRiga(int riga);
    // The boxes of the current request as the list read them, and their texts
    // shown.
    LettiRichiesta letti() const;
    void mostraModifiche(const ModificheRichiesta &m);
    ModificheRichiesta modificheMostrate() const;
    void aggiornaCella(const QString &colonna, const DbValue &v);
    void aggiornaDeposito();
    int64_t idCorrente() const;

    ElencoRighe m_elenco;
    QueryComposta m_query;
    int m_riga = -1;
    ModificheRichiesta m_prima;
    std::optional<ModificheRichiesta> m_rifiutate; // the values last refused, until they change
    bool m_mostrando = false;
};

void registerFrmRicPrelievo();

} // namespace tz::prelievo
