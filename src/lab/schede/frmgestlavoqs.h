#pragma once
// "Inserimento risultati prove.": the laboratory types the results of one
// test on the tab of its kind and prints the test's sheet. The form keeps
// nothing: the results live on it until it closes and on the printed sheet.
//
// Opened by name with the named pairs "numero" (laboratory order), "prog"
// (test progressive) and "test" (the test's catalogue code), which chooses
// the tab, the title, the norm and the few controls the code changes; for a
// code without a tab the registry gives no form (nullptr). A
// tab's "Stampa" snapshots the tab, fills the tab's sheet, previews it and
// closes the form; while the preview runs the sheet reads the norm and the
// current tab's "Inglese" box back from the form.
#include "lab/schede/schedaprova.h"
#include "lab/schede/smistamento.h"

#include <QDialog>
#include <QHash>
#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace tz::rpt {
class OutputSink;
}

namespace tz::lab {

class FrmGestLavoQS : public QDialog, public ModuloRisultati {
    Q_OBJECT
public:
    static constexpr int NumeroTab = 19;
    static constexpr int NumeroCampi = 119;

    explicit FrmGestLavoQS(const QString &argomento = {}, QWidget *parent = nullptr);
    ~FrmGestLavoQS() override;

    // The form as the test code wants it (the form starts from its initial
    // state: one preparation per form). False for a code outside the table.
    bool prepara(const QString &codiceTest);

    // Where the previews go (the modal preview by default); tests put theirs.
    void impostaUscita(rpt::OutputSink *uscita) { m_uscita = uscita; }

    // The sheet of a tab ("Stampa"; tab 15 also by a double click on the
    // tab strip). True when the preview was shown and the form closed.
    bool stampa(int tab);
    // "apri file" of the free-text tab: an .rtf put at the insertion point.
    void apriFile();
    // The lost-focus check of box i; false when refused (message given, focus back).
    bool controllaCampo(int i);

    ModuloRisultati &modulo() { return *this; }
    QString norma() const override;
    bool inglese() const override;

    QTabWidget *SSTab1() const { return m_tab; }
    QLineEdit *txtCampo(int i) const { return m_campo.at(size_t(i)); }
    QCheckBox *chInglese(int i) const { return i >= 0 && i < 18 ? m_inglese.at(size_t(i)) : nullptr; }
    QPlainTextEdit *tnote(int tab) const { return m_note.at(size_t(tab)); }
    QPushButton *stampaTab(int tab) const { return m_stampa.at(size_t(tab)); }
    QLabel *etichetta(const QString &nome) const { return m_etichette.value(nome); }
    QCheckBox *spunta(const QString &nome) const { return m_spunte.value(nome); }
    QComboBox *cmbSenso(int i) const { return m_cmbSenso.at(size_t(i)); }
    QComboBox *cmbSensol(int i) const { return m_cmbSensol.at(size_t(i)); }
    QGroupBox *frmSenso1(int i) const { return m_frmSenso.at(size_t(i)); }
    QGroupBox *frmsensol(int i) const { return m_frmSensol.at(size_t(i)); }
    QTextEdit *rt1() const { return m_rt1; }

    // What a tab's sheet reads: its boxes, labels, lists and check boxes.
    ValoriModulo valori(int tab) const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void costruisci();
    QWidget *costruisciTab(int tab);
    QLineEdit *campo(QGridLayout *g, int riga, int colonna, int indice, const QString &didascalia,
                     const QString &unita = {});
    QLabel *etichettaNominata(const QString &nome, const QString &testo);
    QCheckBox *spuntaNominata(const QString &nome, const QString &testo);
    void impostaSensi(std::array<QComboBox *, 2> &liste, std::array<QGroupBox *, 2> &cornici, int quanti,
                      const QStringList &coppia);
    void layoutAcqua();
    bool modificato() const;

    QString m_numero, m_prog;
    QTabWidget *m_tab = nullptr;
    QLabel *m_tnorma = nullptr;
    std::array<QLineEdit *, NumeroCampi> m_campo{};
    std::array<QCheckBox *, 18> m_inglese{};
    std::array<QPlainTextEdit *, NumeroTab> m_note{};
    std::array<QPushButton *, NumeroTab> m_stampa{};
    std::array<QComboBox *, 2> m_cmbSenso{}, m_cmbSensol{};
    std::array<QGroupBox *, 2> m_frmSenso{}, m_frmSensol{};
    QHash<QString, QLabel *> m_etichette;
    QHash<QString, QCheckBox *> m_spunte;
    QGridLayout *m_grigliaTab5 = nullptr;
    bool m_lanaSuSeta = false;
    QTextEdit *m_rt1 = nullptr;
    rpt::OutputSink *m_uscita = nullptr;
    bool m_modificato = false;
    bool m_inControllo = false;
    bool m_chiusoDaStampa = false;
};

// The form by name and the sheets this file holds.
void registerSchedeProva();

} // namespace tz::lab
