#pragma once
// The office reprint of a stored piece's labels (FrmStampaCart's print
// command, CmdStampaCart_Click by Index): the hidden label fields worked out
// from the piece row, its work order, its defects, its origin roll and the
// customer registry, then the labels drawn by the office label entry on the
// printers of the norm's label slots, a PDF copy, or the defect-map label.
//
// The label fields are the station's pass (labels::deriveLabelFields) under
// the office profile; this file adds only what the office form alone holds:
// its bound fields read from the stored rows and field 922 of the Qvd mode.
// Field numbers and texts are what the sites' QzMagaEtic.ini layouts print.
//
// What the run refuses, with one message and before anything is stored or
// drawn: a piece that is no longer stored, a customer without parameters, a
// work order without its norm, a label whose printer key QzPrinters.ini
// does not map to an installed printer, and a piece that another workplace
// stored (it or a defect of it) while the run was reading it: its labels
// would carry what the piece no longer holds. The one write of a run (the
// "Stampata" flag) is one statement; a piece deleted meanwhile stops the run
// there, before the first label. A run with no label to draw stores the
// piece all the same, but never marks it printed.
#include "labels/campietichetta.h"
#include "labels/labeldata.h"
#include "labels/printerobject.h"
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace tz::labels {
struct SorgenteMappa;
}

namespace tz::pieces {

struct DifettiUfficio;

// The office form's numbered fields bound to the loaded work order and piece,
// with the texts the stored rows give them (0: the work-order number).
// Nothing when the piece is not stored (with `numero`, its global number as
// the caller holds it, above 0: nothing when another piece stands there).
struct PezzaRistampa {
    QHash<int, QString> campi;
    QString dataDispo;   // KQ01_DATA as the form's date box shows it
    QString cliente;     // KQ01_CLIENTE as stored
    QString norma;       // KQ01_NORMA as stored
    bool yarde = false;  // the work order's lengths in yards (KQ01_FLAG2)
    QString sospesa;     // KQ02_SOSP as stored
    std::optional<Amount> pesoMtq; // KQ02_PESOMTQ as stored; nothing when Null
    DbValue rapporto;    // KQ02_RAPPORTO as stored (criterion 7 of the allowance)
    int64_t versione = 0; // the save count the row was read with (versionepezza.h)
};
std::optional<PezzaRistampa> leggiPezzaRistampa(const QString &dispo, Amount progressivo,
                                                const QString &connection = {}, QString *errore = nullptr,
                                                Amount numero = Amount());

// The 48 + 47 label texts of a piece: the station's pass under the office
// profile, plus field 922 (Qvd mode: the inspection date when measure 2 is
// filled, else empty; outside it field 922 is not written).
QHash<int, QString> campiRistampa(const labels::IngressiEtichetta &in, bool qvd);

// One label slot of the norm and its tick box on the form.
struct SlotRistampa {
    QString layout;     // KQ11_carte<n>
    QString stampante;  // KQ11_st<n>
    bool spuntato = true;
    bool visibile = true;
    bool stampabile() const { return !layout.trimmed().isEmpty() && spuntato && visibile; }
};

// What the form hands the run.
struct RichiestaRistampa {
    QString dispo;
    Amount progressivo;
    int index = 0;                 // 0 labels, 99 PDF copy, other: the defect map
    bool sospesa = false;          // chksosp "Stampata"
    // The flag as the caller loaded it (none: not known). A box left as it
    // was loaded is no edit: the flag stays as stored, another workplace's
    // mark included; a box changed is written.
    std::optional<bool> sospesaCaricata;
    bool qvd = false;              // lblQvd exactly "O"
    QString lblstato;              // "QAXscelta" picks the layout in the Qvd mode
    bool mappaSenzaDifetti = false; // chkNoDifM
    int lingua = -1;               // cmbLingua's list index (-1 none)
    bool yarde = false;            // cmbYarde on "yards"
    bool noNote = false;           // chkNoNote "Nascondi note": no comment on the labels
    // The tick boxes of slots 1 to 5 (shown and ticked unless said otherwise).
    std::array<bool, 5> spuntati{true, true, true, true, true};
    std::array<bool, 5> visibili{true, true, true, true, true};
    // The piece's save count as the caller loaded it (versionepezza.h); none
    // for a caller that holds no piece open.
    std::optional<int64_t> versione;
    // Its global number as the caller loaded it (0: not compared): a piece
    // renumbered or moved away meanwhile is refused, never the one that took
    // its place printed and marked.
    Amount numero;
};

struct AgganciRistampa {
    // The printer mapped to a key; empty when QzPrinters.ini has no line for
    // it or the printer is not installed. Default: QzPrinters.ini and the
    // installed printers.
    std::function<QString(const QString &chiave)> stampanteDaChiave;
    // The surface of the printer of `chiave` (empty: the current printer),
    // which becomes the current one. Required to print.
    std::function<labels::PrinterObject *(const QString &chiave)> superficie;
    // The operator's choices of the Qvd mode (ScegliCarte, ScegliStampante);
    // std::nullopt when the dialog was closed without a choice.
    std::function<std::optional<int>()> scegliCarte;
    std::function<std::optional<int>()> scegliStampante;
    // Settings (section, key); default the program folder's zerirad.ini and azioni.ini.
    std::function<QString(const QString &, const QString &)> zerirad;
    std::function<QString(const QString &, const QString &)> azioni;
    // Today (field 82); default the current date.
    std::optional<QDate> oggi;
};

struct EsitoRistampa {
    bool ok = false;
    QString messaggio;                 // the refusal, when not ok
    QHash<int, QString> campi;         // the label fields as drawn
    QStringList stampate;              // "layout@key" in order ("@" alone: the current printer)
    // The count the "Stampata" write left, for a caller whose loaded count
    // was still the stored one: it goes on holding the piece with it. None
    // when another workplace stored the piece since the caller loaded it.
    std::optional<int64_t> versione;
    // The "Stampata" flag as the run stored it (see sospesaCaricata).
    bool sospesa = false;
};

class RistampaEtichette {
public:
    explicit RistampaEtichette(AgganciRistampa agganci, QString connection = {})
        : m_a(std::move(agganci)), m_conn(std::move(connection)) {}

    EsitoRistampa esegui(const RichiestaRistampa &r);
    // The defect map of the piece as the layouts' "MAPPA" prints it, for the
    // form's "Prova mappatura": the stored piece, its label fields and its
    // legends; nothing is written. Nothing, with the reason, when the piece
    // is no longer stored or cannot be read.
    std::optional<labels::SorgenteMappa> sorgenteMappa(const RichiestaRistampa &r, QString *errore = nullptr) const;

    // "Stamp099": the printer of the PDF copies.
    static QString chiavePdf();
    // The message of a printer key without an installed printer.
    static QString messaggioStampante(const QString &chiave);
    // The installed printer QzPrinters.ini maps to a label key. While jobs
    // go to the PDF folder (zerirad.ini [Stampa] CartellaPdf, or no printer
    // installed) an unmapped key stands for itself: its labels become files
    // there, as the station's do. Empty: no printer for the key.
    static QString stampanteDellaChiave(const QString &chiave);
    // The refusal of labels keyed to printers (`chiavi`, empty ones being
    // the current printer) while QzPrinters.ini stands but cannot be read:
    // it names no printer, and the labels would go to the current one. Empty
    // when the map was read, or the labels go to the PDF folder.
    static QString rifiutoMappaStampanti(const QStringList &chiavi);
    // The message of a piece no longer stored.
    static QString messaggioPezzaAssente(const QString &dispo, Amount progressivo);
    static QString messaggioClienteAssente();
    // The message of a piece another workplace stored while the run was
    // reading it for its labels.
    static QString messaggioPezzaCambiataIntanto(const QString &dispo, Amount progressivo);

private:
    // The stored piece with its label fields (the form's bound ones and
    // those worked out from them) in `campi`.
    std::optional<PezzaRistampa> pezzaConCampi(const RichiestaRistampa &r, QHash<int, QString> &campi,
                                               QString *errore) const;
    // The form's defect list and legends of the piece; nullopt, with the
    // reason in `errore`, when they cannot be read or built.
    std::optional<DifettiUfficio> difettiEtichetta(const RichiestaRistampa &r, QString *errore) const;
    QString zerirad(const QString &s, const QString &k) const;
    QString azioni(const QString &s, const QString &k) const;

    AgganciRistampa m_a;
    QString m_conn;
};

} // namespace tz::pieces
