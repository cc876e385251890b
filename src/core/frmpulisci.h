#pragma once
// "Pullizia archivio": the year-end clean-up of the main database ("Esegui",
// guarded by the cleaning password), its dry run into a file ("Simula"), and
// the restore of packing lists from the archive database ("Esegui PR").
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QPushButton;

namespace tz {

// ---- The cleaning password ------------------------------------------------
// Kept as a password hash in TarnoZT.ini [Ambiente] PasswordPulizia; while
// the key is empty the password delivered with the program holds. Only a
// hash is accepted there: a value typed into the file by hand is no password.
// A TarnoZT.ini that cannot be read accepts no password (`illeggibile` set).
bool VerificaPasswordPulizia(const QString &password, bool *illeggibile = nullptr);
// Stores the hash of a new cleaning password; False when it cannot be written.
bool ImpostaPasswordPulizia(const QString &password);

// ---- "Esegui" --------------------------------------------------------------

// The year text: exactly two digits ("07"). Anything else would be compared
// as text against the numbers' two-character prefixes and select far more
// than the user meant ("7" would take every year up to "79").
bool annoPuliziaValido(const QString &anno);

struct PassoPulizia {
    QString tabella;
    QString sql;       // one statement; "?" are bound to `parametri(anno)`
    QString messaggio; // shown when the step went through ("DISPO FATTE")
    std::function<QStringList(const QString &anno)> parametri;
    // The pieces' and defects' steps: the statement's condition, which the
    // save count's bulk deletions take (versionepezza.h).
    enum class Conteggio { Nessuno, Pezze, Difetti };
    Conteggio conteggio = Conteggio::Nessuno;
    QString dove = {};
};
// The seven deletions, in their order, for the connection's engine.
QList<PassoPulizia> passiPulizia(const QString &connection);

struct EsitoPasso {
    int passo = 0;      // 0 to 6
    bool ok = false;
    QString errore;
};
// Runs the steps in order, each in a transaction of its own, and stops at the
// first that fails. A table the database does not have holds nothing to
// delete: its step goes through. `dopo` is called after each step run.
QList<EsitoPasso> EseguiPulizia(const QString &connection, const QString &anno,
                                const std::function<void(const PassoPulizia &, const EsitoPasso &)> &dopo = {});

// ---- "Simula" --------------------------------------------------------------

// Program folder + pulizia.csv.
QString percorsoSimulazione();
// Writes the work orders step 1 would delete, one line each (number,
// destination, article, design, colour, ";"-separated, CR LF, Windows-1252),
// replacing the file in one step. The number of lines, -1 on failure.
int SimulaPulizia(const QString &connection, const QString &anno, const QString &percorso, QString *errore = nullptr);

// ---- "Esegui PR" ----------------------------------------------------------

struct EsitoRipristino {
    int contatore = 0;     // main pieces linked again to a packing list
    QStringList problemi;  // what could not be done, one line each
    bool interrotto = false; // a database could not be read: nothing further was tried
};
// For every main piece on no packing list (0): the first archive piece of the
// same global number that lies on a list gives the list; the main database's
// list of the same year and number is used, or the archive list is added;
// the piece then points to it. One transaction per piece, the packing lists
// locked against a second restore while it looks and adds; an archive list
// without year or number names no main list, and a piece another
// workstation linked meanwhile keeps its link and is named.
EsitoRipristino RipristinaPackingList(const QString &principale, const QString &archivio);
// TarnoZT.ini [DataBase] ConnessioneOLD; empty, with `illeggibile` set, when
// the file stands but cannot be read.
QString connessioneArchivio(bool *illeggibile = nullptr);

class FrmPulisci : public QDialog {
    Q_OBJECT
public:
    explicit FrmPulisci(QWidget *parent = nullptr);

    // "Esegui": asks the password, then runs the steps with their messages.
    void Command1_Click();
    // "Simula".
    void Command2_Click();
    // "Esegui PR".
    void Command3_Click();

    QLineEdit *Text1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

private:
    bool annoValido();
};

} // namespace tz
