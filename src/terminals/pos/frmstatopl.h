#pragma once
// "Stato Evasione Packinglist": the packing lists of the main database by dispatch state.
#include "terminals/pos/statopl.h"

#include <QDate>
#include <QDialog>

class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace tz::terminals::pos {

class FrmStatoPL : public QDialog {
    Q_OBJECT
public:
    explicit FrmStatoPL(QWidget *parent = nullptr);
    ~FrmStatoPL() override;

    // The refresh routine.
    void aggiorna();
    QTableWidget *griglia() const { return m_grid; }
    QLineEdit *txtdata() const { return m_txtdata; }
    QRadioButton *opeva(int i) const { return m_opeva[i]; }

protected:
    // Leaving the date box with a partial date is refused.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TipoStatoPL tipo() const;

    QRadioButton *m_opeva[3];
    QLineEdit *m_txtdata;
    QTableWidget *m_grid;
    // The day of the shipped lists: the last one the field held whole.
    QDate m_giorno = QDate::currentDate();
};

void registraStatoPL();

} // namespace tz::terminals::pos
