#pragma once
// Exchange with another inspection site through plain files named in
// `export.ini` (program folder): this site sends the pieces it keeps
// suspended, with their defects, and receives the other site's work orders.
// Both directions are unattended runs (switches /EXPORT and /IMPORT through
// the form frmSowre): they ask nothing, write what happens to a log
// (`scambio.log` in the program folder, and standard error) and end the
// program with an exit code.
//
// export.ini:
//   [files] semaforo  the semaphore file: while it exists no other run of
//                     either direction starts (created in one atomic step
//                     with the test, removed at the end, also on failure)
//           pezze     pieces file (appended)
//           difetti   defects file (appended)
//           blocco1   flag files, written anew (one empty line) after the
//           blocco2   data files of an export are complete
//           dispo     the other site's work-order file (import)
//   [dati]  cliente   customer code of every imported work order
//           norma     norm code of every imported work order
// A missing key is logged and the run goes on without what it names (no
// lock, no flag, customer 0, no norm); without the data files, or without
// the work-order file's name, there is nothing to do and the run fails.
//
// The export writes, for every suspended piece not sent yet (KQ02_SOSP "S",
// KQ02_ACCETTATA 0 or Null), one line per defect and one per piece
// (Windows-1252, CR LF, every field followed by "|"; the net metres, gross
// less allowance, left empty for a piece whose gross metres were never
// recorded), then marks the piece sent (KQ02_ACCETTATA 1). Lines and marks go together: the marks are one
// transaction that commits only after both files were written; when either
// file or the commit fails, the files are put back as they were and nothing
// is marked. A value that cannot stand in its field (a "|" or a line break
// in a comment, a character outside Windows-1252) refuses the whole run,
// naming the piece and the field: nothing is written or marked.
//
// The import turns every record of the work-order file (a line of more than
// 30 characters, twenty fields each followed by "|") into a new open work
// order, numbered inside the one transaction that stores them all: the
// first number as ProssimaDispo draws it, the next ones counted on from it.
// The file is removed only when every record was stored; a malformed
// record, a control character in a record (the rule of the customers' files,
// records/lettura.h), a value too long for its column, an exhausted
// numbering band or a database failure stores nothing, keeps the file and
// logs why.
// While the work orders commit the file waits under a name of the run's own
// ("<dispo>.importato-<time>"), so a stored file is never read again; a run
// cut off right there leaves it under that name, and later runs log it.
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/records/records.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tz::scambio {

// ---- Settings --------------------------------------------------------------

struct ImpostazioniScambio {
    QString semaforo, pezze, difetti, blocco1, blocco2, dispo; // [files]
    QString cliente, norma;                                     // [dati]
    QStringList mancanti; // "[files] semaforo", ...: the keys missing or empty
    // Not empty when export.ini is there and cannot be read: why, with the
    // file named. Its keys are then unknown, not missing, and no run starts.
    QString illeggibile;
};

// export.ini of the program folder (its name found without regard to case).
QString percorsoExportIni();
// Every key of the file, read once through the settings reader.
ImpostazioniScambio leggiImpostazioniScambio(const QString &percorsoIni = percorsoExportIni());

// ---- Log -------------------------------------------------------------------

// The lines of one run: each is written at once, with the date and time and
// the direction, to the log file (appended) and to standard error, and kept
// for the caller.
class LogScambio {
public:
    // Default: scambio.log in the program folder.
    explicit LogScambio(QString direzione, QString percorso = {});
    void scrivi(const QString &riga);
    const QStringList &righe() const { return m_righe; }
    const QString &percorso() const { return m_percorso; }

private:
    QString m_direzione;
    QString m_percorso;
    QStringList m_righe;
};

// ---- Semaphore -------------------------------------------------------------

// Holds the semaphore file for its lifetime: created only when absent (an
// exclusive create: of two runs that try together exactly one gets it),
// holding one empty line; removed by the destructor when this object made it.
class Semaforo {
public:
    enum class Stato {
        Preso,     // created: removed at the end
        Occupato,  // another run holds it: do nothing
        SenzaNome, // no path in the settings: the run goes on without a lock
        NonCreato, // could not be created (missing folder, no rights): the run goes on without a lock
    };
    explicit Semaforo(const QString &percorso);
    ~Semaforo();
    Semaforo(const Semaforo &) = delete;
    Semaforo &operator=(const Semaforo &) = delete;
    Stato stato() const { return m_stato; }
    QString errore() const { return m_errore; }
    const QString &percorso() const { return m_percorso; }
    // Removes it now (when held); false when it could not be removed.
    bool rilascia();

private:
    QString m_percorso;
    Stato m_stato = Stato::SenzaNome;
    QString m_errore;
};

// Logs what the semaphore's state means for the run; false when the run
// must stop because another run holds it.
bool registraSemaforo(const Semaforo &s, LogScambio &log);
// Logs each of `chiavi` ("[files] semaforo", ...) that the settings lack.
void registraMancanti(const ImpostazioniScambio &imp, const QStringList &chiavi, LogScambio &log);

// ---- Runs ------------------------------------------------------------------

enum class Esito {
    Ok,       // done (possibly with nothing to do)
    Occupato, // the semaphore was there: nothing touched
    Errore,   // failed: nothing written, marked or stored; the log says why
};
// The program's exit code: 0 done, 1 failed, 3 another run held the semaphore.
int codiceUscita(Esito e);

struct RisultatoScambio {
    Esito esito = Esito::Ok;
    int pezze = 0;       // export: pieces written and marked
    int difetti = 0;     // export: defect lines written
    QStringList dispo;   // import: numbers of the work orders created, in file order
    QString errore;      // why it failed
};

// A failed run: the reason goes to the log and to the result.
RisultatoScambio scambioFallito(LogScambio &log, const QString &errore);

// What a run shows while it works; every member may be left empty.
struct Avanzamento {
    std::function<void(const QString &didascalia)> fase;
    std::function<void(int valore, int massimo)> passo;
    // Import: the lines of the work-order file as read (before they are stored).
    std::function<void(const QStringList &righe)> righe;
    // Called once the run holds the semaphore (tests hold a run there).
    std::function<void()> bloccato;
};

// The start of a run, the same in both directions: settings that could not
// be read fail the run at once; each of `chiavi` (the keys the run uses)
// that the settings lack is logged; `senzaFile`, when
// not empty, says that the files the run cannot do without are not named,
// and the run fails with it before taking the semaphore; then the semaphore
// is taken (held by another run: this one ends, touching nothing) and the
// first phase is shown. nullopt: the run goes on, holding `semaforo`;
// otherwise how it ended.
std::optional<RisultatoScambio> avviaScambio(const ImpostazioniScambio &imp, const QStringList &chiavi,
                                             const QString &senzaFile, std::optional<Semaforo> &semaforo,
                                             LogScambio &log, const Avanzamento &av);

struct OpzioniEsportazione {
    // Pieces per run; the others wait for the next run.
    int limitePezze = 10000;
};

RisultatoScambio esportaPezze(const QString &conn, const ImpostazioniScambio &imp, LogScambio &log,
                              const Avanzamento &av = {}, const OpzioniEsportazione &opzioni = {});
RisultatoScambio importaDispo(const QString &conn, const ImpostazioniScambio &imp, LogScambio &log,
                              const Avanzamento &av = {}, QDate oggi = QDate::currentDate());

// ---- Formats and rules -----------------------------------------------------

// The records of the data files: 18 fields per piece, 9 per defect, 20 per
// work order; every field followed by "|".
const records::Formato &formatoPezza();
const records::Formato &formatoDifetto();
const records::Formato &formatoDispo();

// The lines of the work-order file: a line ends at a CR, the character after
// a CR is dropped whatever it is, an LF anywhere else is dropped; after the
// last character one more line holds what followed the last CR (empty when
// the file ends with a line end).
QStringList righeFileDispo(const QByteArray &contenuto);
// A line becomes a work order when it is longer than this.
constexpr int kMinimoRecordDispo = 30;

// The new work order's columns from one record (number and date apart):
// nullopt with `errore` naming the field when the record does not read.
std::optional<RecordValues> valoriDispo(const QString &riga, const QString &cliente, const QString &norma,
                                        QString *errore = nullptr);

// The next work-order number of the year for the import, drawn in `tx`
// (under the numbering lock) within the workplace's band of zerirad.ini,
// read afresh: the one numbering of the work orders, for the current year.
std::optional<QString> ProssimaDispo(Transaction &tx, int anno = QDate::currentDate().year(),
                                     QString *motivo = nullptr);

// The demo's exchange: an export.ini pointing into `cartella`/exchange and a
// sample work-order file there, each written only when missing.
bool preparaScambioDemo(const QString &cartella);

} // namespace tz::scambio
