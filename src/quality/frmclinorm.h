/*
 * Declares the dialog that edits the quality parameters of one customer. The values shown, the
 * rules and the database work belong to the GestCliNorm held by value in m_logica, so they live
 * exactly as long as the window. Numbered edits sit in an array indexed by field number, while
 * preset boxes sit in a hash keyed by preset and flag together.
 */
#pragma once
// "TarnoZT    Gestione Parametri Clienti": the customer parameters form. A
// thin window over GestCliNorm (gestclinorm.h); objectNames are the
// controls' names ("txtCampo_19", "cmdInternav_0", "chkCont_2", "OPPRO_46").
#include "gestclinorm.h"

#include <QDialog>
#include <QHash>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace tz {

class GuardiaUscita;

class FrmCliNorm : public QDialog {
    Q_OBJECT
public:
    explicit FrmCliNorm(QWidget *parent = nullptr, const QString &connection = {});

    GestCliNorm &logica() { return m_logica; }
    // The range is tested before the cast, since a negative n turned into size_t would index far
    // past the array.
    QLineEdit *txtCampo(int n) const { return n >= 0 && n < GestCliNorm::NumeroCampi ? m_campi[size_t(n)] : nullptr; }
    // The box of flag n (1..34) of preset k (1..5); nullptr when there is none.
    QCheckBox *casellaPreset(int k, int n) const { return m_preset.value(k * 100 + n); }

    std::array<QPushButton *, 6> cmdInternav{};
    std::array<QPushButton *, 2> cmdMode{};
    // The list position is the number stored in the language column, so the entries must keep the
    // order of GestCliNorm::vociLingua(); a stored number outside 0 to 4 loads as -1, no entry.
    std::array<QComboBox *, 3> cmbLingua{};
    std::array<QComboBox *, 5> cmbPL{};
    QComboBox *cmbStampa1 = nullptr;
    QComboBox *cmbStampa2 = nullptr;
    QCheckBox *chkYard = nullptr;
    QCheckBox *chkNofor = nullptr;
    QCheckBox *chkNoNumFT = nullptr;
    // GestCliNorm::chkContClick leaves at most one ticked. Positions 0 to 3 are saved as S, A, E
    // and Q, none ticked as N.
    std::array<QCheckBox *, 4> chkCont{};
    QCheckBox *chkKit = nullptr;
    QCheckBox *chkNumComp = nullptr;
    QCheckBox *flartcli = nullptr;
    QCheckBox *chkfatcon = nullptr;
    QCheckBox *chkPL1F75 = nullptr; // OPPRO(125)
    QLabel *lbldescli = nullptr;
    QLabel *lblOperazione = nullptr;
    QPushButton *cmdCercaCodice = nullptr;
    QPushButton *cmdRicerca = nullptr;
    QPushButton *cmdTrovacliImp = nullptr;
    QPushButton *Command11 = nullptr;
    QPushButton *CmdCercaNorm = nullptr;
    QPushButton *CmdCercaNorm2 = nullptr;
    std::array<QPushButton *, 8> CommandNorme{}; // Command2 .. Command9
    QPushButton *cmdNorme = nullptr;
    QPushButton *Command10 = nullptr;
    QPushButton *cmdPrezzi = nullptr;
    QPushButton *cmdAltri = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdListinoLav = nullptr;
    QPushButton *CmdCColore = nullptr;
    std::array<QPushButton *, 2> cmdCerca{};
    QPushButton *cmdEsci = nullptr;
    QGroupBox *frmnorme = nullptr;
    QGroupBox *frmaltriprezzi = nullptr;
    QTabWidget *SSTab1 = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QLineEdit *campo(int n, QWidget *parent);
    template <class F> void esegui(F comando);
    void raccogli();
    void mostraStato();
    void coloraCampi(QLineEdit *conFuoco);
    void apriListinoLavorazioni();
    QWidget *paginaPreset(int k);

    GestCliNorm m_logica;
    std::array<QLineEdit *, GestCliNorm::NumeroCampi> m_campi{};
    // Flag 12 of preset 3 has key 312; flag numbers below 100 keep two presets from sharing a key.
    QHash<int, QCheckBox *> m_preset; // k * 100 + flag
    QList<QLabel *> m_didascaliePrezzi; // captions of the protected price boxes
    QStackedWidget *m_prezzi = nullptr;
    bool m_occupato = false;
    GuardiaUscita *m_guardia = nullptr;
};

} // namespace tz
