#pragma once
// The handheld menu (frmMobile) and the crate-move form (frmMobileCASSA).
// The menu opens one task form per button, modally, through the form
// registry; a form still to come keeps its button, disabled. Two forms serve
// two modes, handed over as the opening text: "MINI"/"NO" to the packing-list
// creation, "bagno"/"cassa" to the dye-bath and crate form.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tz::terminals::mobile {

class FrmMobile : public QDialog {
    Q_OBJECT
public:
    explicit FrmMobile(QWidget *parent = nullptr);
    QPushButton *bottone(const QString &nome) const;
    // "USCITA": closes the menu, which ends the program, on "SI".
    void cmdEnd_Click();

private:
    void aggiungi(const QString &nome, const QString &testo, const QString &form, const QString &modo);
    QList<QPushButton *> m_bottoni;
};

class FrmMobileCASSA : public QDialog {
    Q_OBJECT
public:
    explicit FrmMobileCASSA(QWidget *parent = nullptr);
    QLineEdit *txtcassada() const { return m_da; }
    QLineEdit *txtcassaa() const { return m_a; }
    // Enter in the destination field.
    void sposta();

private:
    QLineEdit *m_da;
    QLineEdit *m_a;
};

// Registers the handheld forms and the desk check by name.
void registraPalmari();

} // namespace tz::terminals::mobile
