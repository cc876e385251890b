#pragma once
// "Gestione Norme": the editor of the quality norms. A thin window over
// GestNorme (gestnorme.h); objectNames are the controls' names
// ("txtCampo_12", "cmdOK", "chkCFLAG1" for the box of KQ11_CFLAG1).
#include "gestnorme.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tz {

class GuardiaUscita;

class frmGestNorme : public QDialog {
    Q_OBJECT
public:
    explicit frmGestNorme(QWidget *parent = nullptr, const QString &connection = {});

    GestNorme &logica() { return m_logica; }
    // The numbered field n; nullptr for a number the form does not have.
    QLineEdit *txtCampo(int n) const;
    // The check box of a Boolean column.
    QCheckBox *casella(const QString &colonna) const;

    std::array<QRadioButton *, 3> OpArr{};
    std::array<QRadioButton *, 3> OpArrD{};
    QCheckBox *chkInv = nullptr;
    QCheckBox *chkNoPeso = nullptr;
    QPushButton *cmdCercaCodice = nullptr;
    QPushButton *cmdRicerca = nullptr;
    QPushButton *cmdNuovo = nullptr;
    QPushButton *cmdDuplica = nullptr;
    QPushButton *cmdElimina = nullptr;
    QPushButton *cmdAnnulla = nullptr;
    QPushButton *cmdOK = nullptr;
    std::array<QPushButton *, 5> cmdcercacart{};  // beside fields 51 to 55
    std::array<QPushButton *, 5> cmdcercastamp{}; // beside fields 56 to 60
    QPushButton *cmdcercacrits = nullptr;
    QPushButton *cmdcercabon = nullptr;
    QPushButton *cmdcercagruppo = nullptr;
    QPushButton *CmdGruppoLav = nullptr;
    QGroupBox *frmVarie = nullptr;
    QGroupBox *FrmWJ = nullptr;
    QGroupBox *frmlunminima = nullptr;

private:
    QLineEdit *campo(int n);
    QCheckBox *box(const QString &colonna, QWidget *parent);
    // Controls into the logic, the command, the logic back into the controls.
    template <class F> void esegui(F comando);
    // A command that may show another norm, a fresh one or none: when it
    // does, what it leaves on screen holds no edits; refused or cancelled,
    // the edits are still there.
    template <class F> void eseguiESegna(F comando);
    void raccogli();
    void mostraStato();

    GestNorme m_logica;
    std::array<QLineEdit *, GestNorme::NumeroCampi> m_campi{};
    QHash<QString, QCheckBox *> m_caselle; // lower-cased column
    GuardiaUscita *m_guardia = nullptr;
};

} // namespace tz
