#pragma once
// "Statistiche per operatore": for one day, what each inspection operator
// produced (metres, global and net minutes, metres per minute on both) and,
// with the revenue view ([Varie] StatBI of TarnoZT.ini exactly "S"), the
// value of those metres with a total row for the day and one for the day
// before. Everything is summed by the database from the pieces of the day;
// nothing is written.
//
// A workstation may lock the form behind a password of its own
// ([Varie] pwst of zerirad.ini). The value is kept as a password hash; a
// value still in clear (typed into the file by hand, or left by an older
// installation) is accepted once, exactly and with case, and replaced by
// its hash at that moment.
#include "platform/dbvalue.h"
#include "printing/frammento.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tz::stats {

// ---- The figures ----------------------------------------------------------

// TarnoZT.ini [Varie] StatBI is exactly "S" (upper case); nullopt when the
// file stands but cannot be read, which says nothing either way.
std::optional<bool> statOperConRicavo();

// The day's pieces per operator: Codice (upper case, trimmed), TGlobale and
// TNetto (whole minutes, rounded by the database), METRI, RICAVO (a missing
// price counts 0). Every piece of the day counts; a piece without working
// date counts on 1 January 2000. Ordered by Codice, a missing code first.
stampe::Frammento queryStatOperatori(QDate giorno);
// The same sums over the whole day, one row (Null sums on a day without pieces).
stampe::Frammento queryStatOperTotale(QDate giorno);

// Metres per minute of a row: the quotient rounded to two decimals (halves
// to even) as "###,##0.00"; "0,00" when the minutes are not above 0.
QString metriAlMinutoOper(const DbValue &metri, const DbValue &minuti);

// One row of the grid: column 0 the operator code or the total's caption,
// then the figures as shown (5 cells, 6 with the revenue view). A sum no
// piece measured (Null) shows empty; its ratio shows "0,00".
struct RigaStatOper {
    QStringList celle;
    bool totale = false;
};
struct TabellaStatOper {
    QStringList intestazioni; // row 0; column 0 empty
    QList<RigaStatOper> righe;
};

// The headings of the grid (6 columns, 7 with the revenue view).
QStringList intestazioniStatOper(bool conRicavo);
// The figures of one query row (columns by name), caption in column 0.
RigaStatOper rigaStatOper(const QString &codice, const DbValue &metri, const DbValue &tGlobale,
                          const DbValue &tNetto, const DbValue &ricavo, bool conRicavo, bool totale);

// The operator rows, then with the revenue view "TOT.GG" (the day) and
// "TOT.GG.PR." (the calendar day before). nullopt with `errore` when a query
// fails: the figures are then not shown at all.
std::optional<TabellaStatOper> calcolaStatOper(const QString &connessione, QDate giorno, bool conRicavo,
                                               QString *errore);

// The day a date field holds: "dd/mm/yyyy" and the other forms the users
// type, and a day and month alone ("12/3") in the year of `oggi`. nullopt
// when the text is no date (yet).
std::optional<QDate> giornoStatOper(const QString &testo, QDate oggi = QDate::currentDate());

// ---- The workstation's lock ----------------------------------------------

// The form opens locked: zerirad.ini [Varie] pwst, trimmed, is not empty,
// or the file cannot be read.
bool statOperBloccata();
// Whether `digitata` opens the form. A hash is checked as a hash; a value in
// clear must equal the text typed exactly, and is then replaced by the
// hash of it (a failed replacement does not refuse the opening). A
// zerirad.ini that is there but cannot be read keeps the form locked (it is
// no file without a password) and refuses every text, with `errore` saying
// why.
bool sbloccaStatOper(const QString &digitata, QString *errore = nullptr);

// Registers the form by name.
void registerStatOperatori();

// ---- The form -------------------------------------------------------------

class FrmStatOper : public QDialog {
    Q_OBJECT
public:
    explicit FrmStatOper(QWidget *parent = nullptr, QDate oggi = QDate::currentDate());

    // The size of each state, in pixels (15 twips each).
    static constexpr QSize kAperta{827, 528};
    static constexpr QSize kBloccata{257, 97};

    QLineEdit *txtCampo0() const { return m_giorno; }
    QTableWidget *Griglia() const { return m_griglia; }
    QLineEdit *txtpwd() const { return m_pwd; }
    QFrame *frmpwd() const { return m_frmpwd; }
    QLabel *lblBI() const { return m_lblBI; }
    bool bloccata() const { return m_bloccata; }

    // "Aggiorna": the figures of the day in the field; a field that holds no
    // date clears the grid.
    void cmdCerca_Click();
    // Enter in the password box.
    void txtpwd_Invio();
    void CmdRicData_Click();

private:
    void dataCambiata();
    void calcola(QDate giorno);
    void pulisci();
    void mostraStato();

    QDate m_oggi;
    QLineEdit *m_giorno = nullptr;
    QPushButton *m_cerca = nullptr;
    QLabel *m_attendere = nullptr;
    QTableWidget *m_griglia = nullptr;
    QLabel *m_lblBI = nullptr;
    QFrame *m_frmpwd = nullptr;
    QLineEdit *m_pwd = nullptr;
    QWidget *m_contenuto = nullptr;
    bool m_bloccata = false;
};

} // namespace tz::stats
