#pragma once
// One row of the station's defect list (`listdif`), and of its list of open
// defects (`listdifape`): fixed columns of text. The row is at once what the
// operator sees and the data the station hands around: the defect entry and
// the loaders write rows, the allowance, the points, the inversion and the
// save read them back. Column 1 being the first character:
//   1-7    head: mark, defect code and size letter written together, or one
//          of the measure words "ALT", "RAP", "STF", "STS", "SPA", or
//          "COM" and a component number; left-aligned
//   8-17   from-metres (a measure: where it was read)
//   18-27  to-metres (a measure: the measured value)
//   28-37  across-from                   38-47  across-to
//          (a measure with its raw value, or a component row: one column
//          28-47 of 20 characters holding the raw value, or blanks)
//   48-54  allowance (a "W" row: what the operator typed)
// Numeric columns are right-aligned; a number is written with a decimal
// comma, no thousands and no trailing zeros ("12,5", "3"); a blank column is
// a value that was not there (a Null stored value) and reads as 0. A row
// ends after the last column its shape carries (FormaRiga).
//
// Reading takes each column exactly where it is written, so every value the
// writer accepts reads back whole (the classic readers' windows, shifted one
// or two characters to the right, lost the first character of a ten-wide
// value). The writer refuses (nullopt) a head longer than 7 characters or a
// value wider than its column rather than cutting it.
#include "platform/amount.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tz {

// Where one value of a row stands: first character (from 0) and width.
struct ColonnaRiga {
    int inizio;
    int larghezza;
};
namespace ColonneRiga {
inline constexpr ColonnaRiga Codice{0, 7};
inline constexpr ColonnaRiga DaMetri{7, 10};
inline constexpr ColonnaRiga AMetri{17, 10};
inline constexpr ColonnaRiga DaOrdito{27, 10};
inline constexpr ColonnaRiga AOrdito{37, 10};
inline constexpr ColonnaRiga Grezzo{27, 20};   // raw value of a measure / blanks of a component row
inline constexpr ColonnaRiga Bonifico{47, 7};
} // namespace ColonneRiga

// The shapes a row takes, by the columns it carries.
enum class FormaRiga {
    Aperta,      // 17: head, from-metres (an open running defect, listdifape)
    Chiusa,      // 27: head, from, to (a measure ALT/RAP; a defect closed by the end of the piece)
    Grezzo,      // 47: head, from, to, one 20-wide column (measure with raw value; component row)
    Posizioni,   // 47: head, from, to, across-from, across-to (before its allowance is known)
    Completa,    // 54: as Posizioni, then the allowance
};

enum class TipoRiga {
    Difetto,     // a defect: code and size letter
    Misura,      // first three characters one of the measure words (as they stand)
    Componente,  // not a measure, first three characters "COM" in any case
};

struct RigaDifetto {
    FormaRiga forma = FormaRiga::Completa;
    QString codice;                  // the head, trimmed
    std::optional<Amount> daMetri;   // nullopt: a blank column
    std::optional<Amount> aMetri;    // to-metres, or a measure's value
    std::optional<Amount> daOrdito;  // across-from
    std::optional<Amount> aOrdito;   // across-to, or the raw value of the 20-wide column
    QString bonifico;                // the allowance column as it stands, trimmed

    // Derived from the head when read; the writer derives them itself.
    bool misura = false;
    QChar dimensione;                // last character of the head, upper case
    QString finale;                  // the row's last 5 characters

    // The row as read. The shape follows the length: up to 17 Aperta, up to
    // 27 Chiusa, up to 47 Grezzo for measures and components and Posizioni
    // for defects, longer Completa. A text that is no number reads as 0.
    static RigaDifetto leggi(const QString &riga);
    // The row as written, or nullopt when the head or a value does not fit.
    std::optional<QString> scrivi() const;

    TipoRiga tipo() const;
    // The defect code: the head without its last character (the size letter).
    QString codiceDifetto() const { return codice.left(codice.size() - 1); }
    // The number of a component row: the leading digits of characters 4-5 (0 when none).
    int numeroComponente() const;
    Amount da() const { return daMetri.value_or(Amount()); }
    Amount a() const { return aMetri.value_or(Amount()); }
    Amount daOrd() const { return daOrdito.value_or(Amount()); }
    Amount aOrd() const { return aOrdito.value_or(Amount()); }
    Amount lunghezza() const { return (a() - da()).abs(); }
    bool puntiforme() const { return da() == a(); }
};

// True when the row's first three characters are one of the measure words.
bool rigaDiMisura(const QString &riga);

// A component mark of the list as the end of the piece stores it: code
// "COM", no size, its number where a defect keeps its end. `numero` tells
// two marks at one metre apart; `condizioneDimensione` is the size a
// lookup of the mark in KQ03_DIFETTI asks for (empty, blank or Null).
struct ComponenteSalvato {
    static inline const QString codice = QStringLiteral("COM");
    static inline const QString condizioneDimensione = QStringLiteral("COALESCE(TRIM(KQ03_DIMENSIONE), '') = ''");
    int numero = 0;
};
// The stored form of `r` when it is a component mark, nullopt for any other row.
std::optional<ComponenteSalvato> componenteSalvato(const RigaDifetto &r);
// True for the measure words themselves ("ALT", "RAP", "STF", "STS", "SPA").
bool parolaDiMisura(const QString &parola);
// A value as the list writes it: decimal comma, no thousands, no trailing zeros.
QString testoValoreRiga(Amount v);

// A defect code without its back-side mark. A defect on the back of the
// fabric is written with "R" in front of its code (the station's "X" mark
// reads the same way), but a code may itself begin with R or X: RIG is
// rigatura, not IG on the back. A code the defect table has stays whole;
// any other loses one leading R or X (either case) and is trimmed again.
// `nellaTabella` tells whether the norm's defect group has a code; it is
// asked only about a code that begins with R or X. Every reader of a
// marked code (defect list, legends, label table, maps) goes through here.
struct CodiceSenzaRetro {
    QString codice;       // the code to look up and to show as the code
    bool segnato = false; // a mark was dropped: a back-side (or X) defect
};
CodiceSenzaRetro codiceSenzaSegnoRetro(const QString &codice,
                                       const std::function<bool(const QString &)> &nellaTabella);

// An ordinary row (shape Completa, or Posizioni without an allowance).
std::optional<QString> scriviRigaDifetto(const QString &bloccoCodice, Amount daMetri, Amount aMetri,
                                         Amount daOrdito = {}, Amount aOrdito = {},
                                         const std::optional<Amount> &bonifico = std::nullopt);

// Which stored defects of a piece a list shows, and how back-side rows are headed.
enum class FacciaDifetti { Tutte, Fronte, Retro };

struct ProfiloCaricaDifetti {
    FacciaDifetti faccia = FacciaDifetti::Tutte;
    bool segnaRetro = false;  // head of a back-side defect begins with its KQ03_RETRO ("R")
    // The office list: a hidden defect (KQ03_STATO exactly "N") ends in
    // "*****"; a defect whose row text begins with a measure word (a code
    // such as "ALTX", or "R" + "AP..." with the side letter) carries no
    // allowance column; and each row comes with its id, code and group.
    bool ufficio = false;
};

// The side of the piece a row of the station's list belongs to, kept beside
// its text. A list of one side (a piece being inspected, a list loaded for
// one side) holds rows of the side the station shows. A list of both sides
// (CaricaDife and CaricaDifeNOr: a piece reopened, a label about to be
// printed, a piece copied) holds each stored row with the side it was stored
// on, the back rows marked by CaricaDife with "R" in front of the code; a row
// the operator enters into it is of the side shown. The text alone cannot
// tell: "RIGM" is rigatura on the front or IG on the back, "MACM" a front row
// or a back row of a one-side list. So the side and the mark travel with the
// row, set by whoever puts it in the list, and every reader of what a row
// stands for (the save above all) goes through rigaSulSuoLato.
struct LatoRiga {
    std::optional<bool> retro; // the side it was stored on; nullopt: the side the station shows
    QString segno;             // what the loader wrote in front of the code ("R"), not part of it
    bool operator==(const LatoRiga &) const = default;
};

// A row as it is stored: its text without the mark (so its head is code and
// size letter again) and its side. A mark the operator has since typed away
// is no longer there to drop: a head that does not begin with it stays whole.
struct RigaSulLato {
    QString riga;
    bool retro = false;
};
RigaSulLato rigaSulSuoLato(const QString &riga, const LatoRiga &lato, bool retroMostrato);
// A stored row of a list of both sides shown as CaricaDife shows it: a back
// row gets "R" in front of its code when the head has room for it.
std::pair<QString, LatoRiga> rigaConSegnoRetro(const QString &riga, bool retro);

// The rows of a list as a save stores them, each by rigaSulSuoLato: in a
// list of one side every row is of the side shown, whatever its lato says.
struct RigheSulLato {
    QStringList righe;
    QList<bool> retro;
};
RigheSulLato righeSulLoroLato(const QStringList &righe, const QList<LatoRiga> &lati, bool entrambiLati,
                              bool retroMostrato);
// Stored rows shown again: a list of both sides marked as CaricaDife marks
// it (rigaConSegnoRetro), a list of one side as it is.
std::pair<QStringList, QList<LatoRiga>> righeMostrate(const QStringList &righe, const QList<bool> &retro,
                                                      bool entrambiLati);

// One stored defect as the list shows it: its row and its picture entry (KQ03_JPG).
struct RigaCaricata {
    QString riga;
    QString immagine;
    LatoRiga lato;    // set when the profile takes both sides
    // Loaded by the office profile only.
    QString id;       // KQ03_ID as text
    QString codice;   // KQ03_DIFETTO_KQ08, trimmed
    QString gruppo;   // KQ03_GRPDIF, trimmed
};

// One stored defect's values as its row shows them (texts trimmed, a Null
// number nullopt, the allowance as its text).
struct DifettoPerRiga {
    QString codice;     // KQ03_DIFETTO_KQ08
    QString dimensione; // KQ03_DIMENSIONE
    QString lato;       // KQ03_RETRO: heads an ordinary row under segnaRetro
    std::optional<Amount> daMetri, aMetri, daOrdito, aOrdito;
    QString bonifico;   // KQ03_BONIFICO
};
// The row of one defect under the profile (its side filter aside): the
// loader's rows and a check before a defect is stored are this one rule.
// nullopt when a value does not fit its column.
std::optional<QString> rigaDelDifetto(const DifettoPerRiga &d, const ProfiloCaricaDifetti &profilo);

// The stored rows of a piece (work order and progressive: the work order as
// the piece's row stores it, an importer's blank after it included, as a
// key is given), ordered by start metre, in the shapes of the list: ALT and RAP rows Chiusa, STF, STS and
// SPA rows Grezzo with KQ03_DIFORA, every other row Completa with its stored
// allowance. nullopt on a failed query or a stored value that does not fit
// its column; `errore` then says which: the database's words, or the
// defect (code and from metre) that has no row.
std::optional<QList<RigaCaricata>> caricaRigheDifetti(const QString &dispo, Amount progressivo,
                                                      ProfiloCaricaDifetti profilo, const QString &connection = {},
                                                      QString *errore = nullptr);
// The rows alone, without the back-side mark; empty when none or on failure.
// The work order is taken as a key (codiceDellaChiave): trimmed, but for the
// one blank of a code read so from the piece's row.
QStringList righeDifettiPezza(const QString &dispo, Amount progressivo, FacciaDifetti faccia,
                              const QString &connection = {});
// The same, nullopt when the rows cannot be read: for a caller that stores
// over them, where no rows would delete them.
std::optional<QStringList> righeDifettiPezzaLette(const QString &dispo, Amount progressivo, FacciaDifetti faccia,
                                                  const QString &connection = {});

} // namespace tz
