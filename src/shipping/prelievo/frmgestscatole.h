#pragma once
// "Gestione scatole" (frmGestScatole): the box of one customer's article,
// design and colour. The work-order form opens it modally by name with the
// combination and the current box ("cliente", "articolo", "disegno",
// "colore", "scatola"); only the box can be typed in. "Conferma" stores it
// (scatole.h) and closes, handing the box back as the form's "ritorno";
// "Annulla" closes without writing. A failed write is reported and the
// dialog stays open with the box as typed.
#include <QDialog>
#include <QString>
#include <array>

class QLineEdit;
class QPushButton;

namespace tz::prelievo {

class frmGestScatole : public QDialog {
    Q_OBJECT
public:
    explicit frmGestScatole(const QString &argomento = {}, QWidget *parent = nullptr);

    std::array<QLineEdit *, 5> txtcampo{};
    std::array<QPushButton *, 2> cmdConferma{};

    void cmdConferma_Click(int index);

private:
    // The box as the work order showed it: the one the stored box must
    // still be for "Conferma" to write over it.
    QString m_letta;
};

void registerFrmGestScatole();

} // namespace tz::prelievo
