#pragma once
// Loading a work order at the station ("TrovaDispo"), and the metres
// inspected and remaining of the loaded one.
//
// A load reads the open work order (state "A") with the number typed in
// field 0 (bound as it stands: neither trimmed nor upper-cased), then the
// parameters of its customer (caricaCliNorm on KQ01_CLIENTE) and its norm
// (caricaNorma on KQ01_NORMA), and works out everything the station shows
// from them into one snapshot, DispoStazione. The station holds the loaded
// snapshot in DispoCorrente.
//
// A load is whole or nothing: the new snapshot replaces the current one only
// when every read succeeded. A load that fails (no such open work order, no
// customer parameters, no norm, the database unreachable) leaves no loaded
// work order here, never the new work order beside the previous one's
// customer, norm or label slots; the station form puts its previous snapshot
// back (ripristina), so it goes on showing the work order it had. Nothing is
// written to the database.
//
// Messages, through the question and message services:
// - no open work order: the question "La scheda richiesta non esiste" with
//   the one answer "Ok", unless field 0 holds "R" or "S" (any case), the
//   field's own commands;
// - "Si è verificato un errore: cliente inesistente o non specificato";
// - "Si è verificato un errore: norma inesistente o non specificata";
// - the database unreachable: "Impossibile caricare la disposizione: errore
//   del database nella lettura " and the step ("della disposizione", "delle
//   pezze", "dei parametri del cliente", "della norma"), with the
//   database's reason.
#include "platform/amount.h"
#include "platform/dbvalue.h"
#include "quality/clinorm.h"
#include "quality/norma.h"

#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace tz {

// One label slot (check box chketic(n - 1) of slot n).
struct SlotEtichetta {
    bool visibile = false;
    bool spuntato = false;
    QString caption;   // QzMagaEtic.ini [Etichetta<k>] Nome; empty when missing
    int layout = 0;    // k, the layout number read from the norm's KQ11_Carte<n>
};

// The metres of a work order: inspected (gross metres of all its pieces,
// every progressive range, rounded to two decimals halves to even) and
// remaining (declared minus inspected, not rounded again; may be negative),
// each also as the field shows it (decimal comma, no trailing zeros).
struct MetriDispo {
    bool letti = false;       // false when the pieces could not be read
    QString errore;           // the database's reason, when not read
    Amount ispezionati;
    Amount rimanenti;
    QString testoIspezionati;
    QString testoRimanenti;
};

struct DispoStazione {
    QString numero;                     // KQ01_COD_NUMERO_KQ02 as stored
    QHash<QString, DbValue> scheda;     // the work-order row, by upper-case column name
    CliNorm cliente;
    Norma norma;

    int indiceLingua = 0;               // cmbLingua: KQ01_LINGUA as a whole number (empty: 0; -1 not a number)
    int indiceYarde = 0;                // cmbYarde: 1 when KQ01_FLAG2 is exactly "Y", else 0
    bool pannelloPunti = false;         // frmpt shown
    QString tipoPunti;                  // tipopt: "3", "4" or "0"
    QString gruppoDifetti;              // lblGRUPPODIF
    bool pannelloQvd = false;           // frmPanQvd: customer profile "QV6"
    std::array<SlotEtichetta, 5> slot;  // chketic(0) to chketic(4)
    MetriDispo metri;                   // fields 23 and 40

    // A value of the work-order row; Null when the column is missing.
    DbValue campo(const QString &colonna) const { return scheda.value(colonna.toUpper()); }
    Amount metriCaricati() const;       // KQ01_MT_CARICO (field 22)
};

enum class EsitoCaricamento {
    Caricata,
    DispoInesistente,
    ClienteInesistente,
    NormaInesistente,
    ErroreDatabase,
};

// Sums the pieces of the work order (`numero` as its row stores it: of a
// number kept under both spellings, that one's own pieces) against the
// declared metres. Not read (letti false, both 0) when the database fails.
MetriDispo calcolaMetriDispo(const QString &numero, Amount caricati, const QString &connection = {});

// The label slots of a norm; `qvd` leaves every slot unticked (shown or
// hidden as the norm says). `nome` gives a layout's name by its number
// (empty: QzMagaEtic.ini [Etichetta<k>] Nome; a file that stands but cannot
// be read gives empty names and sets `nomiIlleggibili`, for the caller to
// say why the slots have none).
std::array<SlotEtichetta, 5> slotEtichette(const Norma &norma, bool qvd,
                                           const std::function<QString(int)> &nome = {},
                                           bool *nomiIlleggibili = nullptr);
// What a load says when `nomiIlleggibili` came back true.
void avvisaNomiCartelliniIlleggibili();

// The station's loaded work order.
class DispoCorrente {
public:
    struct Opzioni {
        bool qvd = false;            // lblqvd "O": label slots left unticked
        bool pezzaVisibile = false;  // frmPezza shown: a successful load starts a piece
    };

    explicit DispoCorrente(QString connection = {}) : m_connection(std::move(connection)) {}

    // cmdTrovaDispo_Click: loads the work order of field 0's text. The
    // station unticks the panel allowance (chkBonPan) before every load,
    // and after a successful one shows the snapshot and, when avviaPezza(),
    // starts a new piece.
    // `chiave`, when given, is the work order's key as its row stores it
    // (an importer's blank after the number kept): while field 0 names
    // that number, that row loads, not the other spelling's.
    EsitoCaricamento carica(const QString &campo0, const Opzioni &opzioni, const QString &chiave = {});
    // The loaded work order read again as it is stored now, with its
    // customer's parameters and its norm: the end of piece
    // stores the piece by them, not by what the office has changed since the
    // load. By the number as stored and in any state (a work order another
    // station closed meanwhile still takes the piece on the station). Shows
    // nothing: the caller says why it stops. Anything but Caricata leaves
    // the loaded snapshot as it was (DispoInesistente also when nothing is
    // loaded); `motivo` gets the step and the database's reason of an
    // ErroreDatabase. The label slots stay as the station shows them, and
    // the metres as they were summed (aggiornaMetri sums them after a save).
    EsitoCaricamento rileggi(QString *motivo = nullptr);
    // True after a successful load when the station is to start a new piece
    // (field 0 not blank and the piece frame shown).
    bool avviaPezza() const { return m_avviaPezza; }

    // AggiornaMetriDispo: recomputes the metres of the loaded work order
    // (after each saved piece). False when nothing is loaded or the pieces
    // could not be read; the previous figures then stay.
    bool aggiornaMetri();

    const std::optional<DispoStazione> &dispo() const { return m_dispo; }
    // The panel-allowance frame: shown by the first load of a "QV6"
    // customer and never hidden again by a load.
    bool pannelloQvdMostrato() const { return m_panQvd; }
    void svuota() { m_dispo.reset(); m_avviaPezza = false; }
    // Puts a snapshot back as the loaded work order (the station keeps its
    // previous work order when a load fails); starts no piece.
    void ripristina(std::optional<DispoStazione> d) { m_dispo = std::move(d); m_avviaPezza = false; }
    // A column of the loaded work-order row changed by the station itself
    // (the note line saved from F6). Nothing when nothing is loaded.
    void impostaCampo(const QString &colonna, const DbValue &valore)
    {
        if (m_dispo)
            m_dispo->scheda.insert(colonna.toUpper(), valore);
    }

private:
    // What a read of the work order met when it gave no snapshot.
    struct Lettura {
        EsitoCaricamento esito = EsitoCaricamento::Caricata;
        QString passo;  // "della disposizione", "delle pezze", "dei parametri del cliente", "della norma"
        QString motivo; // the database's reason
    };
    // The work order `numero` (or stored with a blank after it) with its
    // customer and norm, and what the station shows from them but the label
    // slots. `caricamento`: the station's load, of an open work order
    // (state "A") only, with its metres. Says nothing.
    std::optional<DispoStazione> leggi(const QString &numero, bool caricamento, Lettura *l) const;
    QString conn() const;
    QString m_connection;
    std::optional<DispoStazione> m_dispo;
    bool m_avviaPezza = false;
    bool m_panQvd = false;
};

} // namespace tz
