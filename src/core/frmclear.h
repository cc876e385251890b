#pragma once
// "Pulizia database": the dispatched work orders (state "S") in a list; the
// ones the user selects are deleted with their pieces and defects.
#include "platform/dbvalue.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class QListWidget;
class QPushButton;

namespace tz {

class Transaction;

struct DisposizioneEvasa {
    QString numero;  // KQ01_COD_NUMERO_KQ02
    DbValue cliente; // KQ01_CLIENTE
    DbValue data;    // KQ01_DATA
    // The row itself (SQLite's rowid, PostgreSQL's ctid as text): a number
    // may be kept under two rows, one with the blank an importer leaves.
    DbValue riga = {};
};

// Every dispatched work order, by number; nullopt when the query fails,
// with the reason in `errore`.
std::optional<QList<DisposizioneEvasa>> DisposizioniEvase(const QString &connection, QString *errore = nullptr);
// A line of the list: number in 12 columns, customer in 7, then the date
// (short form, with the time when it is not midnight). A value as long as
// its column or longer gets no blank after it.
QString RigaDisposizione(const DisposizioneEvasa &d);

// What goes with a deleted work order: the rows of each table whose column
// names the work order's number, deleted in this order after the work order.
struct ProfiloEliminazione {
    QList<std::pair<QString, QString>> tabelle; // table, column holding the number
};
// "Pulizia database": its pieces and defects.
extern const ProfiloEliminazione kEliminaPezzeDifetti;
// The clean-up of dispatched work orders: pieces, defects, processings and
// origin pieces.
extern const ProfiloEliminazione kEliminaConLavorazioni;

struct EsitoEliminazione {
    int eliminate = 0;   // work orders deleted
    QStringList problemi; // one line per work order not deleted
};

// Deletes each work order: one dispatched row of the number (when there are
// two rows with that number, one of them), then the rows of the profile's
// tables, all in one transaction per work order. The number, without the
// blanks after it, names the rows stored with it and with the one blank an
// importer leaves after it, but not those of a spelling another work order
// still stands under (a work order kept under both spellings is two, each
// with its own rows). A work order that is no
// longer dispatched (changed or removed meanwhile by another workplace) is
// left whole, and so is one whose deletion fails, and one whose number
// another work order not dispatched also carries (the pieces of the number
// may be that one's).
//
// `verifica`, when given, is asked inside each work order's transaction,
// after its state has been tested, with the number as the deleted row
// stored it: a non-empty reason leaves that work order whole, the reason on
// its line of `problemi`.
//
// `righe`, when given, holds for each number the row it was listed from
// (DisposizioneEvasa::riga): that row, still of the number and still
// dispatched, is the one deleted; one gone or no longer dispatched (on
// PostgreSQL, where a rewritten row moves, one changed at all) leaves the
// work order whole.
using VerificaEliminazione = std::function<QString(Transaction &tx, const QString &numero)>;
EsitoEliminazione EliminaDisposizioni(const QString &connection, const QStringList &numeri,
                                      const ProfiloEliminazione &profilo, const VerificaEliminazione &verifica = {},
                                      const QList<DbValue> &righe = {});

class frmClear : public QDialog {
    Q_OBJECT
public:
    explicit frmClear(QWidget *parent = nullptr);

    void carica();
    void cmdSel_Click();
    // "Conferma": two questions, then the deletion; closes the form unless a
    // question is answered No. Returns the failures.
    QStringList cmdOK_Click();

    QListWidget *List1 = nullptr;
    QPushButton *cmdSel = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *Command1 = nullptr;

private:
    QList<DbValue> m_righe; // each line's row, in the list's order
};

} // namespace tz
