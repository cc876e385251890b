#pragma once
// Everything a label engine reads of a piece, gathered before the print job
// begins: the numbered fields, the defect list and its descriptions, the
// legend lists, the norm's label flags, the language and units, the
// allowances of the rows, the defect descriptions of the norm's group and
// the defect counts. Drawing reads only this: it never asks a question and
// never queries the database.
#include "platform/amount.h"
#include "quality/codicedifetto.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace tz::labels {

class LayoutSection;

// The defect counts of a piece as a label prints them: entries at their
// places, in one font.
struct ContaDifettiEtichetta {
    struct Voce {
        QString testo;
        int x = 0;
        int y = 0;
    };
    QString font;
    int puntiFont = 9;
    QList<Voce> voci;
};

// The descriptions of one defect code of the norm's group (KQ08_TABDIFETTI).
struct DescrizioneDifetto {
    QString it; // KQ08_DESC_DIF
    QString en = {}; // KQ08_DD_I
    QString fr = {}; // KQ08_DD_F
    QString de = {}; // KQ08_T
    QString es = {}; // KQ08_S

    // The description in the label language of list index `lingua`: -1
    // (none chosen) and 0 Italian, 1 English, 2 French, 3 German, 4
    // Spanish; any other index has none. A translation blank after trimming
    // gives the Italian description when `ripiego`, else is given as it
    // stands. `italiano` tells whether the Italian one was given.
    std::optional<QString> inLingua(int lingua, bool ripiego, bool *italiano = nullptr) const;
};

struct LabelData {
    // The numbered fields the form has, by number; a number missing here is
    // a field the form does not have (its caption prints, no value).
    QHash<int, QString> campi;
    // The defect list (listdif rows) and, row by row, the Italian and the
    // work order's language descriptions (listdescdif, listDescDif2).
    QStringList righeDifetti;
    QStringList descrizioniIt;
    QStringList descrizioniLingua;
    // The legend lists, made by costruisciLegende() from the three above.
    QStringList legenda;  // listLeg
    QStringList legenda2; // listLeg2

    // The norm of the work order was found: without it the engines that
    // need one draw nothing, and the others print no grade (its notation is
    // the norm's). The simplified forms load none.
    bool normaTrovata = true;
    // KQ11_CFLAG1 .. KQ11_CFLAG13 (index 1..13) and KQ11_flag17, as stored;
    // empty or 0 is "not set".
    std::array<QString, 14> cflag{};
    QString flag17;
    QString codiceNorma;   // KQ01_Norma as stored (the importer's blank kept)
    QString gruppoDifetti; // KQ11_GruppoDif

    // The label language as the list index of the form's cmbLingua: -1
    // (none) and 0 Italian, 1 English, 2 French, 3 German, 4 Spanish (defect
    // descriptions only; captions and headings in Italian).
    int lingua = 0;
    // The customer's language code was stored as a number. A text that is
    // none (letters, blanks) reads 0 for the map's descriptions, but the
    // defect table has no description column for it.
    bool linguaNumerica = true;
    bool yarde = false;  // the work order shows yards
    bool noNote = false; // "Nascondi note" ticked
    // ---- for the second copies
    // "Mappatura senza difetti" ticked (the office piece module's choice).
    bool mappaturaSenzaDifetti = false;

    // Descriptions of the defect codes of the group, by code (without the
    // group) in upper case: the database matches codes without regard to
    // case, so a code typed "buc" is the row "BUC" (chiaveCodiceDifetto).
    QHash<QString, DescrizioneDifetto> tabellaDifetti;
    // The allowance of each row by the norm (BonificoRigaDifetto), by row index.
    std::vector<Amount> bonificiRiga;
    // Row indexes whose allowance the norm cannot give (a value it lacks):
    // their allowance cell is left blank where the profile says so.
    QList<int> bonificiMancanti;
    // The grade of field 17 in the norm's notation (ValoreNorma).
    QString sceltaNorma;
    // The comment of field 21 with its comment codes described in the
    // language (DescrizioneCommento): of the trimmed text, and of the text
    // with its line breaks made blanks (for a wrapped value).
    QString commentoDescritto;
    QString commentoDescrittoAcapo;
    // The first width reading of the piece (KQ03_A_METRI), 0 when none.
    double primaLarghezza = 0;
    // The defect counts, read before the job.
    std::optional<ContaDifettiEtichetta> contaDifetti;
    // TarnoZT.ini [Varie] InfoPezzaY as read.
    QString infoPezzaY;

    QString campo(int n) const { return campi.value(n); }
    bool haCampo(int n) const { return campi.contains(n); }
    // A norm flag set: a value other than 0 and not empty.
    static bool flagSet(const QString &v);
    bool cflagSet(int i) const { return i >= 1 && i <= 13 && flagSet(cflag[size_t(i)]); }

    // Rebuilds legenda and legenda2 from the defect list: one row per code,
    // sorted, without duplicates, measure rows left out; a back-side row is
    // listed under its code without the mark.
    void costruisciLegende();
};

// ------------------------------------------------------------ defect rows
// The parts of a defect-list row, read by character positions (from 1) in
// the columns the list writes (quality/rigadifetto.h).
struct RigaDifetto {
    QString campoCodice;  // characters 1-7, trimmed
    QString da;           // 8-17, trimmed
    QString a;            // 18-27, trimmed
    QString inizioAltezza; // 28-37, trimmed
    QString fineAltezza;   // 38-47, trimmed
    QString bonifico;     // a defect: the last seven characters when the row reaches past 47; a
                          // measure: those of the trimmed row
    bool misura = false;  // ALT, RAP, STF, STS or SPA
    // A component mark ("COM"): its to-column holds the component's
    // number, not a metre, and the M of COM is no size letter: its code is
    // the code field whole and it has no size.
    bool componente = false;
    QString tipoMisura;   // the first three characters, trimmed
    QString codice;       // code field less its last character, trimmed
    // The code is written with the one blank after it an importer leaves
    // ("K1 P"): another code than "K1" in a table that keeps both.
    bool conSpazio = false;
    bool retro = false;   // a back-side (or X) mark stands before the code
    QString codiceRicerca; // the code without that mark, the blank above kept
    QString codiceScritto() const { return conSpazio ? codice + u' ' : codice; }
    QString taglia;       // the last character of the code field
};
// With the group's defect table, a code the table has is never read as
// marked (codiceSenzaSegnoRetro); without it every leading R or X is a mark.
RigaDifetto leggiRigaDifetto(const QString &row, const QHash<QString, DescrizioneDifetto> *tabella = nullptr);
// A measure row: the first three characters, trimmed, are a measure kind.
bool isRigaMisura(const QString &row);
// A decimal value of a row with a decimal comma; 0 when not a number.
double valoreRiga(const QString &text);

} // namespace tz::labels

namespace tz::labels {

// ------------------------------------------------------------ gathering
// The database reads of a label, each one query with bound values, run
// before the job. Each leaves the data as it was when the read fails.
//
// The norm's label flags and defect group; false when the norm does not
// exist or cannot be read, and then `errore`, when given, holds why the
// read failed (empty: there is no such norm).
bool caricaNormaEtichetta(LabelData &data, const QString &codiceNorma, const QString &connection = {},
                          QString *errore = nullptr);
// The descriptions of every defect code of the norm's group.
bool caricaTabellaDifetti(LabelData &data, const QString &connection = {});
// The measured value of the piece's first width reading (ALT), 0 when none
// or when the piece has no global number; nullopt when the readings cannot
// be read (a 0 would scale the map by another width).
std::optional<double> primaLarghezzaPezza(Amount numeroPezza, const QString &connection = {});

// The defect counts of the piece (global number) where the layout puts
// them: x is ContaDifX as a whole number, y the number of ContaDifY written
// out as text (both read as every layout number is, a point the decimal
// separator: "5000.0" is 5000, "4,5" is 4). False, the data left as it
// was, when they cannot be read: no counts would look like no defects.
bool caricaContaDifetti(LabelData &data, Amount numeroPezza, const LayoutSection &layout,
                        const QString &connection = {});
// The grade of field 17 in the norm's notation; false when the norm cannot
// be read (the grade would print as stored, in another notation).
bool caricaSceltaNorma(LabelData &data, const QString &connection = {});

// The message of a label layout that the file does not have.
QString messaggioLayoutAssente(int etNum);
// A layout that is only a defect map (Mappa "MAPPA"), where the station
// draws no map: no label is printed.
QString messaggioSoloMappa(int etNum);
// The message of a work order whose norm does not exist.
QString messaggioNormaAssente();

} // namespace tz::labels
