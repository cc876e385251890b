#pragma once
// "Seleziona DATA": the production days of the mill, month by month. A day
// cell is green for a production day and red for a day off; the month shown
// is written back whenever the user leaves it or closes the window.
#include "pianifica.h"

#include <QDialog>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tz {

class frmProgrammazione : public QDialog {
    Q_OBJECT
public:
    explicit frmProgrammazione(QWidget *parent = nullptr);

    // The day whose month the form shows ("dd/mm/yyyy" when a date); the
    // text given back unchanged otherwise.
    QString CercaStr(const QString &pGiornoDef);

    void aggiorna_Click();
    void Auto_Click();
    void NGio_Click(int indice);
    // False when the month could not be written (the user was told).
    bool Ok_Click();
    void VarMese_Click(int indice);
    void VarAnno_Click(int indice);

    const PianificaMese &mese() const { return m_mese; }

    QLabel *DesMese = nullptr;
    QLineEdit *Anno = nullptr;
    std::array<QPushButton *, 2> VarMese{};
    std::array<QPushButton *, 2> VarAnno{};
    std::array<QLabel *, 7> NomeG{};
    std::array<QPushButton *, PianificaMese::kCelle> NGio{};
    QPushButton *Auto = nullptr;

    void done(int r) override;

private:
    void mostra(QDate primo);
    void colora();

    PianificaMese m_mese;
    bool m_letto = false; // the month was read: only then may it be written
};

} // namespace tz
