#pragma once
// "Fatturazione dei servizi prestati": the invoicing form, a thin window over
// the parameter block and its rules (billing/regolefattura.h). One instance:
// opening it again brings the same window forward with its fields as they
// are; "Esci e&xit" or closing the window unloads it, and the next opening
// loads it again from the design defaults.
//
// Every control is named as in the rest of the invoicing code: objectName
// "txtCampo(12)", "cmdInternav(2)", "optLingua(4)". A typed change goes to
// the rules and the window then shows the block again; check boxes and
// options write the block at once.
//
// The buttons whose work lies in other invoicing modules (preview, prints,
// registration, look-ups, corrections, wizards) all run through
// eseguiComando(name); the handler of a name is installed with
// impostaComando(). A name with no handler says so and does nothing.
#include "billing/lstdispo.h"
#include "billing/parametrifattura.h"
#include "billing/regolefattura.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>

class QAbstractItemModel;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTreeWidget;

namespace tz {

class frmFattura : public QWidget {
    Q_OBJECT
public:
    // Always on the heap: the window deletes itself when it closes.
    explicit frmFattura(QWidget *parent = nullptr);
    ~frmFattura() override;

    // The one instance, loaded (hidden) when there is none: what a layout
    // or a wizard that needs the block calls. aperta() does not load it.
    static frmFattura *istanza();
    static frmFattura *aperta();
    // The menu's opening: the instance, brought forward when already shown.
    static frmFattura *inPrimoPiano();

    ParametriFattura &parametri() { return m_p; }
    RegoleFattura &regole() { return m_regole; }
    tz::LstDispo &lstDispo() { return m_lst; }
    // Shows the block again after a routine changed it.
    void aggiorna();
    // Refills the list widget from lstDispo().
    void mostraLstDispo();
    // Current tab of SSTab1 (0 .. 5).
    void mostraTab(int indice);
    int tabCorrente() const;
    // The rows of tab "Elenco Fatture da emettere"; not owned unless it has
    // no parent (then the form takes it).
    void impostaModelloGriglia(QAbstractItemModel *modello);

    // The buttons served by other modules.
    using Comando = std::function<void()>;
    void impostaComando(const QString &nome, Comando comando);
    void eseguiComando(const QString &nome);

    // A wizard's invoices handed over: the list replaced by `righe`, the
    // mode "Wizard", the window shown on "Emissione Documenti" and the
    // reminder of the last invoice refreshed.
    void riceviWizard(const tz::LstDispo &righe);

    // The preview bar: the reminder and the delivery-note rule first, then
    // the button's own work (0 print, 2 preview, 3 empty the list, 5 / 6
    // previous / next tab).
    void cmdInternav_Click(int indice);
    void cmdInternavNuovo_Click();
    // A double-click on the grid opens the work order of the current row.
    void DataGrid1_DblClick();
    // The activation rule (also run by the window's own activation).
    void Form_Activate();
    // Opens a work order; tests replace it (the work-order form is modal).
    std::function<void(const QString &numero)> apriScheda;

    // Controls that other code and the tests reach directly.
    QTabWidget *SSTab1 = nullptr;
    QTreeWidget *LstDispo = nullptr;
    QTableView *DataGrid1 = nullptr;
    QPushButton *cmdEsci = nullptr;

    // A control by its name ("txtCampo(0)"); nullptr when none.
    template <typename T>
    T *controllo(const QString &nome) const
    {
        return findChild<T *>(nome);
    }

protected:
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct LegameTesto {
        QLineEdit *riga = nullptr;
        QPlainTextEdit *memo = nullptr;
        QString *valore = nullptr;
        QString nome;
        bool bloccato = false;
    };
    struct LegameSpunta {
        QCheckBox *box;
        bool *valore;
    };
    struct LegameOpzione {
        QRadioButton *opzione;
        int *valore;
        int numero;
    };
    struct LegameEtichetta {
        QLabel *etichetta;
        const QString *valore;
    };

    QLineEdit *campo(QString &valore, const QString &nome, bool bloccato = false,
                     std::function<void(const QString &)> regola = {});
    QPlainTextEdit *memo(QString &valore, const QString &nome, bool bloccato = false);
    QCheckBox *spunta(bool &valore, const QString &caption, const QString &nome);
    QRadioButton *opzione(int &valore, int numero, const QString &caption, const QString &nome,
                          std::function<void()> click = {});
    QLabel *etichetta(const QString &valore, const QString &nome);
    QPushButton *bottone(const QString &caption, const QString &nome, std::function<void()> click);
    QPushButton *comando(const QString &caption, const QString &nome);
    void dopo(); // after a rule: show the block

    QWidget *tabSelezione();
    QWidget *tabElenco();
    QWidget *tabEmissione();
    QWidget *tabManutenzione();
    QWidget *tabLingue();
    QWidget *tabParametri();

    ParametriFattura m_p;
    RegoleFattura m_regole;
    tz::LstDispo m_lst;
    QHash<QString, Comando> m_comandi;
    QList<LegameTesto> m_testi;
    QList<LegameSpunta> m_spunte;
    QList<LegameOpzione> m_opzioni;
    QList<LegameEtichetta> m_etichette;
    QGroupBox *m_fraInfo = nullptr;
    QCheckBox *m_chkZG = nullptr;
    std::array<QLabel *, 2> m_lbldescli{};
    std::array<QLineEdit *, 9> m_txtProvPr{};
    bool m_aggiornando = false;
};

} // namespace tz
