#pragma once
// The windows of the small piece tools: the automatic comments dialog, the
// touch-up/processing stopwatch, the crates of a new packing list, the
// returns grid, the calibration check pieces report and the origin pieces
// of a work order. Each is a thin layer over its logic class (strumenti*.h):
// the window shows and forwards, the logic reads, checks and writes.
#include "pieces/strumenticasse.h"
#include "pieces/strumenticommenti.h"
#include "pieces/strumentiorigine.h"
#include "pieces/strumentiresi.h"
#include "pieces/strumentiritocchi.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;

namespace tz {

// "Commenti automatici pezze". `lblcomm` are the opener's three answer
// texts: "Conferma" copies the boxes into them as typed, "Annulla" empties
// them, closing the window leaves them as they were.
class FrmCommAut : public QDialog {
    Q_OBJECT
public:
    FrmCommAut(const CommentiScelta &daNorma, CommentiScelta *lblcomm, QWidget *parent = nullptr);

    // Shows the dialog modally on the norm's comments; the answer lands in `lblcomm`.
    static void apri(const CommentiScelta &daNorma, CommentiScelta &lblcomm, QWidget *parent = nullptr);

    QLineEdit *txtcampo[3] = {};
    QLabel *Label1[3] = {};
    QPushButton *Command1 = nullptr; // "Conferma"
    QPushButton *Command2 = nullptr; // "Annulla"

    void Command1_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    CommentiScelta *m_lblcomm;
};

// "Ritocchi": the stopwatch of touch-ups (/RITOCCHI) or processings
// (/LAVORAZIONI) on one work order.
class FrmRitocchi : public QDialog {
    Q_OBJECT
public:
    explicit FrmRitocchi(const QString &connessione = {}, QWidget *parent = nullptr);

    // The clock the form reads (tests set their own).
    std::function<QDateTime()> adesso = [] { return QDateTime::currentDateTime(); };

    // The work-order search (also run by F1 after the save and when the
    // form loads): an empty answer changes nothing.
    void cmdRicerca_Click();
    void cmdSalva_Click();   // save; the form stays open, the clock stopped
    void cmdcambia_Click();  // F1: save, then choose a work order again
    void Command1_Click();   // F2: save and leave
    void Command2_Click();   // F9: leave without saving
    // Timer1's tick: the elapsed time shown.
    void Timer1_Timer();

    const TimerRitocchi &logica() const { return m_logica; }

    QLineEdit *txtCampo0 = nullptr; // "Disposizione"
    QToolButton *cmdRicerca = nullptr;
    QLabel *vecchio = nullptr;      // "Tempo precedente:"
    QLabel *formato = nullptr;      // hh:mm:ss, large
    QLabel *lblStato = nullptr;     // the outcome of the last command
    QPushButton *cmdcambia = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *cmdSalva = nullptr;
    QMenu *menumenu = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    // Save; false (and the message shown) when nothing could be written.
    bool salva();
    void mostra();

    TimerRitocchi m_logica;
};

// "Assegnazione casse": crates for the pieces of a packing list just made.
class FrmGestCasse : public QDialog {
    Q_OBJECT
public:
    explicit FrmGestCasse(const QString &connessione = {}, QWidget *parent = nullptr);

    // Loads the list whose id stands in lblpack; false when it has no piece
    // (the form is not to be shown) or could not be read (said).
    bool CaricaL();
    void cmdAss_Click(); // "Assegna"
    void cmdOK_Click();  // "Conferma tutto"

    QLabel *lblpack = nullptr; // hidden: the list's internal id
    QListWidget *List1 = nullptr;
    QLineEdit *txtCassa = nullptr;
    QPushButton *cmdAss = nullptr;
    QPushButton *cmdOK = nullptr;

    // The step a "Demo" packing list runs once stored (installed by the area).
    static void assegnaCasseDopoLista(const QString &conn, int64_t idLista);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void mostraRighe();

    AssegnazioneCasse m_logica;
    bool m_assegnate = false;
};

// "Gestione resi non lavorati": the returns of one work order and their deletion.
class FrmResi : public QDialog {
    Q_OBJECT
public:
    FrmResi(const QString &dispo, const QString &caption, const QString &connessione = {}, QWidget *parent = nullptr);

    // Reloads the grid; false (said) when the query failed.
    bool aggiorna();
    void cmdDel_Click(); // "Elimina" on the grid's current row

    QTableWidget *DataGrid1 = nullptr;
    QPushButton *cmdDEL = nullptr;
    QPushButton *cmdMenuBar[6] = {};

private:
    GrigliaResi m_logica;
};

// "Report pezze di verifica taratura".
class FrmPzVer : public QDialog {
    Q_OBJECT
public:
    explicit FrmPzVer(QWidget *parent = nullptr);

    QListWidget *List1 = nullptr;
    QPushButton *Command1 = nullptr; // "Chiud"
};

// "Pezze origine" of one work order.
class FrmGestPzOri : public QDialog {
    Q_OBJECT
public:
    FrmGestPzOri(const QString &dispo, const QString &cliente, const QString &connessione = {},
                 QWidget *parent = nullptr);

    void aggiorna_Click();  // reload; hides the entry frame
    void cmdNuovo_Click();  // "nuovo": the entry frame with the number
    void salvaNuova();      // Enter in the entry frame
    void elimina_Click();   // "elimina": the grid's current row, without a question
    void esporta_Click();   // "esporta"
    // The folder the export writes to (the program's export folder unless set).
    QString cartella;

    QLabel *lblDispo = nullptr;
    QLabel *lblcli = nullptr;
    QTableWidget *grid = nullptr;
    QGroupBox *frmINS = nullptr;
    QLineEdit *txtCampo2 = nullptr; // "Numero"
    QLineEdit *txtCampo3 = nullptr; // "metri"
    QPushButton *cmdNuovo = nullptr;
    QPushButton *esporta = nullptr;
    QPushButton *elimina = nullptr;
    QPushButton *cmdEsci = nullptr;
    QPushButton *aggiorna = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    PezzeOrigine m_logica;
};

// The six windows in the form registry, and the crates after a "Demo" list.
void registerTools2();

} // namespace tz
