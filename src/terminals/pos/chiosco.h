#pragma once
// The dispatch kiosk's work on the database: the packing lists waiting for
// dispatch on the main database and on the other site's, the operator of a
// badge, one packing list with its dispatch state, and the steps of that
// state. The form only shows what these give.
#include "platform/dbvalue.h"
#include "platform/report/rows.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace tz::terminals::pos {

// The site marks of the list's first column.
inline constexpr const char *kSitoPrincipale = "WJ";
inline constexpr const char *kSitoBis = "ZG";

// One row of the waiting list: one packing list and destination code.
struct RigaAttesa {
    qint64 id = 0;     // KQ04_NUM_PACKL_KQ02: the list a touch on the row opens
    QString sito;      // "WJ" or "ZG"
    QString numero;    // KQ04_NUMERO
    QString anno;      // KQ04_ANNO as text
    QString cliente;   // KQ01_CODDES
    DbValue metri;     // sum of KQ02_MT_LORDI
    qint64 pezze = 0;  // count of KQ02_NUM_PEZZA
    QString corriere;  // KQ04_CORRIEREIMB
};

// The dispatch states and what the kiosk shows for each.
struct VistaStato {
    QString testo;
    bool avanti = false;
    QString testoAvanti;
    bool indietro = false;
    QString testoIndietro;
};
// nullopt for a state outside 0 to 2: the screen stays as it was.
std::optional<VistaStato> vistaStato(int stato);

// The packing list shown at the kiosk, with the database it came from.
struct PLChiosco {
    QString connessione;
    qint64 id = 0;      // KQ04_NUM_PACKL_KQ02
    QString numero;
    QString anno;
    DbValue data;       // KQ04_DATA
    QString cliente;    // KQ01_CODDES of its first piece's work order
    int stato = 0;      // KQ04_STATOM as loaded (Null as 0)
    QString presoDa;    // KQ04_S1OP
    QString prontoDa;   // KQ04_S2OP
    QString bolla;      // KQ04_N_BOLLA as stored (Null as empty): the note that shipped it
    bool bis = false;   // from the second database
};

// The refusal of a step another kiosk or the office got to first: where the
// list stands now and who moved it there, from the list read again (nullopt:
// it is no longer there).
QString testoConflitto(const std::optional<PLChiosco> &ora);

// A packing-list barcode as the kiosk reads it: the trimmed code's first
// two characters are the year's last two digits, its last seven the number.
// nullopt when the code is shorter than nine characters or the year or the
// number are not digits.
struct CodicePLChiosco {
    int anno = 0;
    qint64 numero = 0;
};
std::optional<CodicePLChiosco> leggiCodicePL(const QString &codice);

enum class EsitoPasso {
    Fatto,
    Conflitto, // another kiosk or the office changed the state meanwhile
    Nessuno,   // no step in that direction from this state
    Errore,
};

class Chiosco {
public:
    // Both connection strings; an empty second one means no second site.
    Chiosco(QString principale, QString bis);

    const QString &principale() const { return m_principale; }
    const QString &bis() const { return m_bis; }

    // The settings that name the second site stand but could not be read:
    // there may be a second site, and it cannot be reached. Its reads fail
    // with `perche`, never answering as a kiosk without a second site.
    void impostaBisIlleggibile(const QString &perche) { m_erroreBis = perche; }
    // No second site: the settings were read and name none.
    bool senzaBis() const { return m_bis.isEmpty() && m_erroreBis.isEmpty(); }

    // The waiting packing lists of one database (state below 2, sent to
    // packing, numbered, not "RNL"). nullopt with the reason on failure.
    std::optional<QList<RigaAttesa>> attesa(bool bis, QString *errore = nullptr) const;

    // The operator code of a badge reading; empty when nobody holds it.
    // nullopt with the reason when the database cannot answer.
    std::optional<QString> operatore(const QString &lettura, QString *errore = nullptr) const;

    // The packing lists of that year and number on one database (a barcode
    // or a list row names exactly one). nullopt on failure.
    std::optional<QList<PLChiosco>> trova(bool bis, const QString &anno, const QString &numero,
                                          QString *errore = nullptr) const;
    // The packing list of that internal id on one database (a row of the
    // waiting list: its number may be shared by a list stored with a blank
    // after it). nullopt when it is gone (`errore` empty) or on failure.
    std::optional<PLChiosco> perId(bool bis, qint64 id, QString *errore = nullptr) const;
    // The packing list read again from its database; nullopt when it is gone
    // or the read fails (`errore` empty when gone).
    std::optional<PLChiosco> rileggi(const PLChiosco &pl, QString *errore = nullptr) const;

    // One step forward (0 to 1, 1 to 2) or back (1 to 0, 2 to 1) from the
    // state the kiosk loaded, written on the list's own database only when
    // the row still holds that state: two kiosks never both take one step.
    // A step back is refused as well when the office has put the list on a
    // delivery note since the kiosk loaded it: those goods have left.
    EsitoPasso passo(const PLChiosco &pl, bool avanti, const QString &operatore,
                     const QDateTime &quando = QDateTime::currentDateTime(), QString *errore = nullptr) const;

    // The packaging note's rows of a packing list (by its id), on its own
    // database: those the office prints it from.
    rpt::DataControl datiNotaImballo(const PLChiosco &pl) const;
    // The control print's rows: every packing list dated that day on the
    // main database, sent to packing or not.
    rpt::DataControl datiControllo(QDate giorno) const;

private:
    // Why the second site cannot be read, where it cannot.
    QString erroreBis() const;

    QString m_principale;
    QString m_bis;
    QString m_erroreBis;
};

} // namespace tz::terminals::pos
