#pragma once
// The test register's forms: frmRegistroProve ("Registro Prove") and its two
// sub-forms, the duplicate dialog frmRegistroProveDuplica ("Duplicazione
// Scheda") and the print selection frmRegistroProveStampa ("Selezione prove
// da stampare"). The rules live in RegistroProve (registroprove.h) and the
// printing in stamparegistro.h; the forms show and hand over.
//
// No menu or form opens the register: its opener creates it (by name
// through the form registry, or directly), hands it a host with
// impostaOspite() and shows it.
#include "lab/registroprove/registroprove.h"
#include "lab/registroprove/stamparegistro.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QToolButton;

namespace tz {
struct RichiestaRicerca;
}

namespace tz::lab {

class FrmRegistroProveDuplica : public QDialog {
    Q_OBJECT
public:
    explicit FrmRegistroProveDuplica(QWidget *parent = nullptr);
    QCheckBox *chkCampo(int i) const { return m_chk[i]; }
    QLineEdit *txtNew(int i) const { return m_txt[i]; }
    // The register's fields: captions on the boxes, values in the texts, all ticked.
    void riempi(const std::array<QString, NumCampi> &valori);
    SceltaDuplica scelta() const;
    void cmdRegistra_Click();

private:
    std::array<QCheckBox *, NumCampi> m_chk{};
    std::array<QLineEdit *, NumCampi> m_txt{};
};

class FrmRegistroProveStampa : public QDialog {
    Q_OBJECT
public:
    FrmRegistroProveStampa(RegistroProve &registro, const StampaRegistro &contesto, rpt::OutputSink &uscita,
                           QWidget *parent = nullptr);
    QListWidget *List1() const { return m_lista; }
    // "STAMPA" (0) or "Anteprima" (1) on the selected items, then closes.
    void cmdStampa_Click(int indice);

private:
    RegistroProve &m_registro;
    StampaRegistro m_contesto;
    rpt::OutputSink &m_uscita;
    QListWidget *m_lista;
};

class FrmRegistroProve : public QDialog {
    Q_OBJECT
public:
    explicit FrmRegistroProve(QWidget *parent = nullptr);
    ~FrmRegistroProve() override;

    // The host: its level is written into txtLivello (and applied), the
    // user, root and look-up are read from it when needed. Not owned; it
    // must outlive the form. nullptr: a host with level "-" and no user.
    void impostaOspite(const OspiteRegistroProve *ospite);

    // What the form shows its sub-forms with (tests script them): the
    // search dialog, the modal showing of the duplicate dialog and of the
    // print selection, the print output.
    using Ricerca = std::function<QString(const RichiestaRicerca &)>;
    void impostaRicerca(Ricerca r) { m_ricerca = std::move(r); }
    std::function<int(QDialog &)> mostraDialogo;
    void impostaUscita(rpt::OutputSink *uscita) { m_uscita = uscita; }

    QLineEdit *txtLivello() const { return m_livello; }
    QLineEdit *txtID() const { return m_id; }
    QLineEdit *txtFields(int i) const { return m_campi[i]; }
    QLabel *txtNomeCampo(int i) const { return m_nomi[i]; }
    QTabWidget *SSTab1() const { return m_tab; }
    QTableWidget *DataGrid1() const { return m_griglia; }
    QTableWidget *DataGrid2() const { return m_esitiGriglia; }
    QComboBox *TipoStampa() const { return m_tipo; }
    QTextEdit *txtValutazione() const { return m_note; }
    QListWidget *flb() const { return m_allegati; }
    QLabel *lblInfo() const { return m_info; }
    QLabel *lblPreview() const { return m_preview; }
    QToolButton *imgGraffetta() const { return m_graffetta; }
    QLabel *DesCli() const { return m_desCli; }
    QLabel *DesFor() const { return m_desFor; }
    QLineEdit *txtFieldsEsiti(int i) const { return m_campiEsito[i]; }
    QGroupBox *Frame1() const { return m_frame; }
    QRadioButton *optLivelloAccesso(int i) const { return m_opt[i]; }
    QPushButton *cmdInsert(int i) const { return m_insert[i]; }
    // The entries shown, newest first, and the current one (-1: none).
    const QList<VoceRegistro> &voci() const { return m_voci; }
    int corrente() const { return m_corrente; }
    const QList<EsitoRegistro> &esitiCorrenti() const { return m_esiti; }
    bool modificata() const { return m_modificata; }

    void cmdAggiorna_Click();
    void cmdMove_Click(int i);
    void cmdRicerca_Click();
    bool cmdOK_Click();
    void cmdInsert_Click(int i);
    void cmdElimina_Click();
    void cmdStampaElenco_Click();
    void cmdCambiaEsito_Click();
    void cmdWord_Click();
    void cmdRefresh_Click();
    void RicCli_Click();
    void RicFor_Click();
    void datAggEsiti_Click();
    void cmdAggiornaElencoEsiti_Click();
    void imgGraffetta_Click();
    void flb_DblClick(int riga);
    // Makes an entry of the list current, saving the pending edits first;
    // false (staying) when they were refused.
    bool vaiA(int riga);

protected:
    void reject() override;

private:
    int livello() const;
    QString utente() const;
    bool elenca(std::optional<int64_t> solo = {});
    void mostraCorrente();
    void livelloCambiato();
    void esitoTipoStampa();
    void elencoEsiti();
    void mostraEsito(int riga);
    void allegati();
    void mostraModelli();
    void cercaCliFor(const QString &tabella, const QString &titolo, int campo);
    void aggiornaBottoniTab();
    VoceRegistro voceDaiCampi() const;
    int64_t idCorrente() const;
    int esegui(QDialog &d);
    rpt::OutputSink &uscita();

    RegistroProve m_logica;
    OspiteFissoRegistroProve m_ospiteVuoto;
    const OspiteRegistroProve *m_ospite = nullptr;
    Ricerca m_ricerca;
    rpt::OutputSink *m_uscita = nullptr;
    QList<VoceRegistro> m_voci;
    QList<EsitoRegistro> m_esiti;
    QStringList m_fileAllegati;
    int m_corrente = -1;
    bool m_modificata = false;
    bool m_noteModificata = false; // the evaluation itself was edited
    bool m_caricando = false;

    QLineEdit *m_livello, *m_id;
    std::array<QRadioButton *, 4> m_opt{};
    std::array<QLineEdit *, NumCampi> m_campi{};
    std::array<QLabel *, NumCampi> m_nomi{};
    std::array<QLineEdit *, 4> m_campiEsito{};
    std::array<QPushButton *, 2> m_insert{};
    QLabel *m_desCli, *m_desFor, *m_info, *m_preview;
    QGroupBox *m_frame;
    QTabWidget *m_tab;
    QTableWidget *m_griglia, *m_esitiGriglia;
    QComboBox *m_tipo;
    QTextEdit *m_note;
    QListWidget *m_allegati;
    QProgressBar *m_progresso;
    QToolButton *m_graffetta;
};

void registerFrmRegistroProve();

} // namespace tz::lab
