#pragma once
// The work-order form's piece search ("Trova disposizione associata ad una
// Pezza", frmGestTarnoTrovaPezza) and its additional-data dialog
// (frmGestTarnoAGG): the logic, then the two thin forms.
//
// The search finds, within a range of work-order years (the code's first two
// characters, compared as text), the pieces whose customer number, global
// number or comments match a text; at most 100 rows, the first by work
// order and progressive. Every typed value is bound. The dialog hands the
// chosen piece's work order back in its "ritorno" property
// (core/argomentiform.h); "Anulla" hands back nothing.
//
// The additional-data dialog is handed the work order's code as its
// argument and writes its three certification fields and the date back on
// "Ritorna ai Dati Principali della disposizione"; a date that is no date
// is refused with a message, nothing written.
#include "platform/db/connectioninfo.h"
#include "platform/dbvalue.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tz::pieces {

void registerLoadSearch();

// ---------------------------------------------------------------- search

struct FiltriTrovaPezza {
    QString codice;              // txtCodiceRicerca as typed
    bool porzione = false;       // "anche porzione"
    bool numPezzaCliente = false;
    bool numPezzaInterno = false;
    bool commento = false;
    bool commento2 = false;
    QString annoDa, annoA;       // two-digit years as typed
};

// The default range: the current year and the two before it (2025: 23, 25).
std::pair<QString, QString> anniTrovaPezza(QDate oggi);

struct QueryTrovaPezza {
    bool vuota = true; // no criterion applies: no piece qualifies, nothing to run
    QString sql;
    Params params;
};
QueryTrovaPezza queryTrovaPezza(const FiltriTrovaPezza &f, Engine engine);

struct RisultatoTrovaPezza {
    bool ok = true;
    QString errore;
    QStringList colonne;            // "Disposizione_Numero", then the piece's columns
    QList<QList<DbValue>> righe;
    int indice(const QString &colonna) const;
};
RisultatoTrovaPezza cercaPezzeTrovaPezza(const FiltriTrovaPezza &f, const QString &connection = {});

// ---------------------------------------------------------------- additional data

inline const QStringList &tipiCertificazione()
{
    static const QStringList t = {QStringLiteral("GOTS"), QStringLiteral("GRS"), QStringLiteral("RWS"),
                                  QStringLiteral("OCS"), QStringLiteral("RCS"), QStringLiteral("Nulla")};
    return t;
}

struct DatiAggiuntivi {
    QString data;       // KQ01_DATA as "dd/mm/yyyy"; empty when none
    QString tipo;       // KQ01_CertifTraccia
    QString codice;     // KQ01_Certif1
    QString certificazione; // KQ01_Certif2
    QString chiave;     // KQ01_COD_NUMERO_KQ02 as stored: what a save addresses
};
// The work order's values, found by its code as typed or with the blank an
// importer leaves after it (the first by its stored code); nullopt when it
// is not stored (or unreadable: `errore`).
std::optional<DatiAggiuntivi> leggiDatiAggiuntivi(const QString &dispo, const QString &connection = {},
                                                  QString *errore = nullptr);
// Writes them in one statement; false with the message shown when the date
// is no date, a text is too long or the database refuses. Given the values
// as they were read (`letti`), only those the user changed are written: the
// date shows no time of day and the row may have moved on since it was read,
// so what the user left alone stays as stored (Null included); nothing
// changed writes nothing. A field the user changed that another workstation
// changed too since (read again in the transaction, the row locked), to
// another value, refuses the save naming the stored values; `registrati`
// then gets the row as stored, for the dialog to hold as read.
bool salvaDatiAggiuntivi(const QString &dispo, const DatiAggiuntivi &d, const DatiAggiuntivi *letti = nullptr,
                         const QString &connection = {}, DatiAggiuntivi *registrati = nullptr);

// ---------------------------------------------------------------- forms

class FrmGestTarnoTrovaPezza : public QDialog {
    Q_OBJECT
public:
    explicit FrmGestTarnoTrovaPezza(QWidget *parent = nullptr, QDate oggi = QDate::currentDate());

    void cerca();       // "CERCA PEZZA"
    void ok();          // "OK" and the grid's double-click
    void annulla();     // "Anulla"
    void dife();        // "Dife": the chosen piece's defect list or map
    FiltriTrovaPezza filtri() const;

    QLineEdit *txtCodiceRicerca = nullptr;
    QPushButton *cmdCerca = nullptr;
    QCheckBox *chkLike = nullptr;
    QCheckBox *chkNumPezCli = nullptr;
    QCheckBox *chkNumPezInterno = nullptr;
    QCheckBox *chkCommento = nullptr;
    QCheckBox *chkCommento2 = nullptr;
    QLineEdit *txtDispoDA = nullptr;
    QLineEdit *txtDispoAL = nullptr;
    QLabel *ctlADO = nullptr;        // "Trovati:" count
    QTableWidget *DataGrid1 = nullptr;
    QLineEdit *txtPezzaNum = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;
    QPushButton *cmdDifeM = nullptr;
    QLabel *lblAttendere = nullptr;
    QLabel *lblStato = nullptr;      // the last search's failure, kept until the next action

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void rigaCorrente();
    RisultatoTrovaPezza m_risultato;
};

class FrmGestTarnoAGG : public QDialog {
    Q_OBJECT
public:
    explicit FrmGestTarnoAGG(const QString &dispo, QWidget *parent = nullptr);

    void ritorna(); // "Ritorna ai Dati Principali della disposizione"

    QLineEdit *txtCodDispo = nullptr;
    QLineEdit *txtCampo[3] = {};     // 0 KQ01_DATA, 1 KQ01_Certif1, 2 KQ01_Certif2
    QComboBox *CmbTipoCert = nullptr;
    QPushButton *cmdRitorna = nullptr;

private:
    DatiAggiuntivi valori() const;
    QString m_dispo;
    bool m_trovata = false;
    DatiAggiuntivi m_letti;
};

} // namespace tz::pieces
