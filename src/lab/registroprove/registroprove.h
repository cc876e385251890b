#pragma once
// "Registro Prove": a numbered register of tests carried out on articles for
// customers and suppliers, kept in the accounting package's WKPR0000 (the
// entries) and WKPS0000 (the printed sheets of an entry with their outcome).
// RegistroProve is the logic of the form frmRegistroProve, tested directly:
//
// - The register runs inside a host (OspiteRegistroProve) that gives it the
//   access level, the user's name, the attachments root and the name
//   look-up TrovaCOD. Level 3 may delete, 2 insert, duplicate and print, 1
//   only look; a level text without a number counts as 0.
// - An entry is written as one transaction; a customer or supplier code
//   that is no number, or a test date that is no date, is refused with a
//   message naming the field and nothing is written.
// - An entry has at most one WKPS0000 row per sheet name: looked for and
//   inserted under the table's lock, a unique key behind it.
// - The sheet templates are the RTF files of the folder of the setting
//   [Test] ModelliProve of zerirad.ini; a template is named by its file name
//   in upper case without ".rtf"; "Allegato Campioni" is the sheet without
//   one.
#include "platform/dbvalue.h"

#include <QDate>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace tz::lab {

// What the register's host gives it. The host writes the level into the
// register's level box; the rest is read when needed.
class OspiteRegistroProve {
public:
    virtual ~OspiteRegistroProve() = default;
    virtual QString livello() const = 0;        // the access level as text ("3")
    virtual QString utente() const = 0;         // QAX_Utente
    virtual QString radiceAllegati() const = 0; // txtPathQaark: ends with a separator
    // The name of a customer ("C") or supplier ("F") by its code.
    virtual QString TrovaCOD(double codice, const QString &tipo) const = 0;
};

// A host with fixed values (tests, the demonstration); its TrovaCOD reads
// the names from CLIA0000 / FORA0000 and ANAA0000 on the main connection.
class OspiteFissoRegistroProve : public OspiteRegistroProve {
public:
    QString valLivello = QStringLiteral("-");
    QString valUtente;
    QString valRadice;
    QString livello() const override { return valLivello; }
    QString utente() const override { return valUtente; }
    QString radiceAllegati() const override { return valRadice; }
    QString TrovaCOD(double codice, const QString &tipo) const override;
};

inline const QString kAllegatoCampioni = QStringLiteral("Allegato Campioni");
inline const QString kNonVerificato = QStringLiteral("non verificato");

// The nine entry fields, in the order of txtFields(0..8).
enum CampoRegistro { CodCli, Data, Art, Dis, Var, Descrizione, CodFor, CodArtCli, CodArtFor, NumCampi };
// Their captions ("Codice Cliente" .. "Cod.Art. For") and columns.
QString etichettaCampo(int i);
QString colonnaCampo(int i);

// One entry as the form shows it: the nine fields as text (codes as whole
// numbers, the date "dd/MM/yyyy", empty when Null).
struct VoceRegistro {
    int64_t id = 0;
    std::array<QString, NumCampi> campi;
    QString esito;
    QString valutazione; // RTF
    QDate data() const;  // the test date, invalid when none
};

struct EsitoRegistro {
    int64_t id = 0;
    int64_t prova = 0;
    QString nome, esito, utente;
    QDateTime data; // invalid when Null
};

// What the duplicate dialog hands back: each field's text (possibly
// edited) and whether its row is still ticked (the copy keeps the entry's
// own value).
struct SceltaDuplica {
    std::array<QString, NumCampi> testi;
    std::array<bool, NumCampi> tenuti{};
};

// The numeric value of a level text: the number it starts with, 0 for none.
int livelloNumerico(const QString &testo);
// The text of the access-denied box for `richiesto`.
QString testoAccessoNegato(const QString &utente, int richiesto);
inline const QString kTitoloAccesso = QStringLiteral("Accesso NEGATO alla funzione richiesta");

// The attachment names of an entry: the test date's year in two digits
// ("00" without a date) and the register number on five digits. A number
// above 99999 is written whole, so it never matches another entry's files.
QString radiceNomeAllegato(int64_t id, const QDate &data);
// The attachments folder under the root ("PR" inside it).
QString cartellaAllegati(const QString &radice);
// The files of an entry in the attachments folder (files only, by name).
QStringList elencoAllegati(const QString &radice, int64_t id, const QDate &data);
// The picture shown for an attachment: the file itself for jpg, bmp, gif;
// else the type icon under the root's "icone" folder (by the last three
// characters of the path, lower case: a .jpeg gets the generic icon).
QString immagineAllegato(const QString &percorso, const QString &radice);
// A picture reduced, keeping its proportions, to fit 102.4 x 76.8.
QSizeF misuraMiniatura(QSizeF originale);

// The bar code of a printed sheet: "*" + number + progressive on two digits
// + "*"; the progressive part is empty when there is none or it has more
// than two digits.
QString codiceBarreScheda(const QString &numero, const QString &progressivo);

// The folder of the sheet templates: the setting, trimmed. Empty, with
// `illeggibile` set when given, when zerirad.ini stands but cannot be read.
QString cartellaModelli(bool *illeggibile = nullptr);
// The one notice of a templates' folder that cannot be known: zerirad.ini
// could not be read (the command then does nothing).
void modelliIlleggibili();
// The template names of a folder, in upper case without ".rtf", by name.
QStringList nomiModelli(const QString &cartella);
// The template file of a sheet name (its case in the folder not minded);
// the expected path when there is none, always a file of the folder (a
// "/", a backslash or ":" typed in the name stands there as "_").
QString fileModello(const QString &cartella, const QString &nome);
// The template file when it is there; otherwise a message naming the file
// (or the setting, when no folder is set) and the empty text.
QString modelloPresente(const QString &cartella, const QString &nome);

class RegistroProve {
public:
    explicit RegistroProve(QString connessione);
    const QString &connessione() const { return m_conn; }

    // Checks the level for an operation; below it shows the access-denied box.
    static bool consentito(const QString &livello, int richiesto, const QString &utente);

    // Every entry, newest first, or only entry `solo`; nullopt (message
    // shown) on a failed read.
    std::optional<QList<VoceRegistro>> elenco(std::optional<int64_t> solo = {});
    // "Aggiungi": a new entry (customer 0, today, "Da eseguire"); its number.
    std::optional<int64_t> aggiungi(const QDate &oggi);
    // "Conferma" and moving away: the entry's fields and notes, written as
    // one transaction; refused with a message naming the field.
    // Writes the entry's fields; given the entry as it was read, only those
    // that differ from it, so what another workstation stored meanwhile in
    // the others stays.
    // A field typed here that another workstation stored otherwise since
    // the entry was read refuses the save with what stands now; `ora` then
    // gets the entry as stored, for the form to lay the typing over.
    bool salva(const VoceRegistro &v, const std::optional<VoceRegistro> &letta = std::nullopt,
               std::optional<VoceRegistro> *ora = nullptr);
    // "Registra Inserimento" of the duplicate dialog: a new entry with the
    // ticked fields of `origine` and the edited text of the unticked ones,
    // "Da eseguire" and no notes; its number. Refused like salva().
    std::optional<int64_t> duplica(const VoceRegistro &origine, const SceltaDuplica &scelta);
    // Deletes the entry with its sheets, as one transaction (the question is
    // the caller's, before). With `letta`, the entry as listed: one another
    // workstation changed since is not deleted, said with what it stores.
    bool eliminaVoce(int64_t id, const std::optional<VoceRegistro> &letta = std::nullopt);
    // Deletes the sheet row as the grid listed it: one whose outcome another
    // workstation stamped since is not deleted, said with what it holds.
    bool eliminaEsito(const EsitoRegistro &listato);

    // The sheets of an entry; nullopt (message shown) on a failed read.
    std::optional<QList<EsitoRegistro>> esiti(int64_t id);
    // The entry's row for the sheet name, made with "non verificato" when
    // missing (stamped with the date and user when given); an existing row
    // is left as it is. Nothing for an empty name or a number <= 0. An
    // entry no longer in the register (deleted by another workstation) is
    // refused with a message, no row made.
    bool assicuraEsito(int64_t id, const QString &nome, const std::optional<QDate> &stampa = {},
                       const QString &utente = {});
    // The same for several names at once, as one transaction (the print selection).
    bool registraStampe(int64_t id, const QStringList &nomi, const QDate &oggi, const QString &utente);
    // "Cambia Esito": Yes "SUPERATA", No "NON superata", Cancel keeps it;
    // each stamps the date and user.
    bool cambiaEsito(int64_t idEsito, std::optional<bool> superata, const QDate &oggi, const QString &utente);

private:
    bool leggiCampi(const std::array<QString, NumCampi> &campi, QList<std::pair<QString, DbValue>> &valori);
    QString m_conn;
};

} // namespace tz::lab
