#pragma once
// The defect editing dialog (FrmModiDif): the operator corrects the rows of
// the piece under inspection (code, size letter, from and to metres,
// position across) or deletes rows, on a copy of the list; the copy
// replaces the station's list when the dialog closes through its buttons
// ("ritorna", "elimina", "modifica", F1), and closing the window otherwise
// leaves the list as it was. Each row keeps its picture and descriptions
// with it, so deleting a row deletes its picture entry too.
//
// An edited row gets its allowance again by the reduced rule of the
// grading (ProfiloBonificoRiga::modificaDifetti) on the station's norm, or
// the typed one for size "W". In alias mode a code the defect table lacks in
// the norm's group is refused, and a from metre beyond the to metre always.
#include "quality/criterinorma.h"
#include "station/difetti/listadifetti.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tz {

struct CampiModificaDifetto {
    QString codice, dimensione, da, a, posDa, posA, bonifico;
};

class ModificaDifetti {
public:
    struct Opzioni {
        bool alias = false;          // lblAlias "A": the code is checked
        QString gruppo;              // lblGRUPPODIF
        std::optional<CriteriNorma> norma; // DatNorm; none: the allowance is 0
        // frmBonManuale for a "W" row; nullopt when closed without confirming.
        std::function<std::optional<QString>()> bonificoManuale;
        QString connection;
    };
    ModificaDifetti(QList<VoceDifetto> voci, Opzioni opzioni);

    // The fields of row i as a click fills them.
    CampiModificaDifetto campi(int i) const;

    enum class Esito { Modificata, CodiceErrato, CodiceIlleggibile, MetriInvertiti, NumeroErrato, NessunaRiga };
    // "modifica" on row i with the fields typed. A refusal shows its message
    // and changes nothing; a metre or position that is no number (the one
    // reader of typed numbers; an empty box is 0) is refused with
    // "Il valore del campo "<caption>" non è un numero valido", one wider
    // than its column of the row with "Il valore inserito non è corretto".
    Esito modifica(int i, const CampiModificaDifetto &c);
    // The box (2 to 5) of the number refused last.
    int campoRifiutato() const { return m_campoRifiutato; }
    // "elimina": the rows at these indexes.
    void elimina(QList<int> indici);

    const QList<VoceDifetto> &voci() const { return m_voci; }

    static QString messaggioCodice();
    static QString messaggioMetri();

private:
    QList<VoceDifetto> m_voci;
    Opzioni m_o;
    int m_campoRifiutato = 2;
};

class FrmModiDif : public QDialog {
    Q_OBJECT
public:
    FrmModiDif(QList<VoceDifetto> voci, ModificaDifetti::Opzioni opzioni, QWidget *parent = nullptr);

    // The rows to take back, once closed through a button; nullopt otherwise.
    std::optional<QList<VoceDifetto>> risultato() const { return m_risultato; }

    void cmdRitorna_Click();
    void cmddeldif_Click();
    void cmdmodidif_Click();
    void listdif_Click();

    QListWidget *listdif = nullptr;
    QLineEdit *txtCampo[7] = {};
    QPushButton *cmdmodidif = nullptr, *cmddeldif = nullptr, *cmdRitorna = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void mostra();
    ModificaDifetti m_logica;
    std::optional<QList<VoceDifetto>> m_risultato;
};

} // namespace tz
