#pragma once
// The laboratory work-order window (frmLavoQ): at the top the order
// ("Dispo": number, inspection work order and piece, customer, article,
// design, variant, composition, with its commands), below it the list of
// its tests or the frame of one test, at the bottom the test buttons, the
// operator login and "Esci". The work-order form hands it the inspection
// work order as "dispovisita": the latest laboratory order of that work
// order becomes current, and "Nuova dispo" copies the work order into a new
// one. Orders are OrdiniLabo's, tests AreaProve's.
#include "lab/laboratorio/areaprove.h"
#include "lab/laboratorio/ordinelabo.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tz {
struct RichiestaRicerca;
}

namespace tz::lab {

class FrmLavoQ : public QDialog {
    Q_OBJECT
public:
    explicit FrmLavoQ(const QString &argomento = {}, QWidget *parent = nullptr);

    using Ricerca = std::function<QString(const RichiestaRicerca &)>;
    void impostaRicerca(Ricerca r) { m_ricerca = std::move(r); }
    AreaProve &area() { return m_area; }
    // "Nuova dispo" takes this day's year.
    std::function<QDate()> oggi = [] { return QDate::currentDate(); };

    QLineEdit *txtCampo(int i) const;
    QTableWidget *GridLavo() const { return m_griglia; }
    QFrame *frmDati() const { return m_dati; }
    QComboBox *cmbstato() const { return m_stato; }
    QLabel *lbloper() const { return m_oper; }
    bool ordineCorrente() const { return m_ordine.has_value(); }

    // Order commands.
    void cmdnuovadispo_Click();
    void cmdTrovaLavo_Click(); // Enter in the number field
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void cmdTrovaDispo_Click();
    void cmdRicerca2_Click();
    void CmdRicCli_Click();
    // Test commands.
    void CmdNewLavo_Click();
    void CmdEst_Click();
    void cmdModiLavo_Click();
    void cmdDelLavo_Click();
    void CmdTrovaLav_Click();
    void CmdRegLavo_Click();
    void CmdAnnLavo_Click();
    void cmdInizia_Click();
    void cmdFine_Click();
    void cmdFile_Click();
    void cmdStampa_Click();
    void cmdLogin_Click();
    void cmbstato_Click(int indice);

protected:
    void reject() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void mostraOrdine(const OrdineLabo &o);
    OrdineLabo leggiOrdine() const;
    void rendiCorrente(const OrdineLabo &o);
    void rilascia();
    void campiOrdineAttivi(bool si);
    void nomeCliente();
    void leggiProva();
    void mostraArea();
    bool modificheNonSalvate() const;
    // The boxes of the array txtCampo, which share the focus colours.
    QList<QLineEdit *> campi() const;
    void mostraScritto(const OrdineLabo &scritto);

    OrdiniLabo m_ordini;
    AreaProve m_area;
    Ricerca m_ricerca;
    std::optional<OrdineLabo> m_ordine;
    // The current order as stored when it was read or last written: what a
    // save compares the fields with, so it writes only those changed since.
    std::optional<OrdineLabo> m_ordineLetto;
    QString m_visita; // the inspection work order the opener handed over
    QGroupBox *m_frame1;
    QLineEdit *m_numero;
    QLineEdit *m_campo[33] = {};
    QPushButton *m_ricCli, *m_ricerca2;
    QTableWidget *m_griglia;
    QFrame *m_dati;
    QComboBox *m_stato;
    QLabel *m_oper, *m_intEst, *m_ultNum, *m_fornitore;
    QPushButton *m_login;
    QList<QPushButton *> m_bottoniProve;
};

void registerDisposizioniLaboratorio();

} // namespace tz::lab
