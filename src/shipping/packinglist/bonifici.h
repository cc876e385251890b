#pragma once
// The two allowance dialogs.
//
// frmBonManuale takes an allowance typed by hand for one defect (size "W"):
// Enter on a number stores it, written back with the decimal comma, in the
// shared BonificoManuale and closes; Enter on a text that is no number says
// so and keeps the box open with it; Enter on a blank box does nothing.
// Closed any other way, BonificoManuale keeps its last value.
//
// frmchkBoN, "Controllo Bonifici", lists the pieces inspected between two
// dates whose own allowance is exactly 0 although a defect of theirs has an
// allowance above 0 (a piece without inspection date counts as inspected on
// 1 January 2000).
#include "quality/bonifico.h" // bonificoDaTesto: what Enter stores; BonificoManuale

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

class QLineEdit;
class QListWidget;

namespace tz {

// One line per piece, "work order  -  progressive"; nullopt on a failed query.
std::optional<QStringList> controlloBonifici(const QString &conn, QDate dal, QDate al);

class frmBonManuale : public QDialog {
    Q_OBJECT
public:
    explicit frmBonManuale(QWidget *parent = nullptr);
    QLineEdit *txtcampo = nullptr;

private:
    void invio();
};

class frmchkBoN : public QDialog {
    Q_OBJECT
public:
    explicit frmchkBoN(QWidget *parent = nullptr);
    QLineEdit *txtCampo11 = nullptr; // "dal"
    QLineEdit *txtCampo12 = nullptr; // "al"
    QListWidget *lstpezze = nullptr;
    // "Controlla": a date that cannot be read is named and nothing is queried.
    void controlla();
};

} // namespace tz
