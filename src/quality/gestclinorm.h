#pragma once
// The logic of the customer parameters form "Gestione Parametri Clienti"
// (FrmCliNorm): one customer's KQ12_CliNorm row is loaded, created, edited,
// saved, dropped or deleted; the price list sits behind the price password.
//
// The form copies its controls into this object (stato()) before each
// command and shows it again after; the commands talk to the user only
// through the prompt service and the look-up seam (normericerche.h).
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace tz {

class Query;

class GestCliNorm {
public:
    static constexpr int NumeroCampi = 71;

    // The settings read when the form opens (values compared exactly).
    struct Impostazioni {
        bool noAna = false;      // TarnoZT.ini [Varie] NoAna = "S": no customer register, field 38 shown
        bool contTlm = false;    // zerirad.ini [Norme] ContTlm = "S": numbering boxes 2 and 3 shown
        bool sicurezzaP = false; // zerirad.ini [Varie] SicurezzaP = "S": prices protected
        bool vediP = false;      // TarnoZT.ini [Varie] VediP = "S": prices visible, not editable
        bool dorvalin = false;   // TarnoZT.ini [Varie] NomeDitta begins with "Dorvalin": chkfatcon
        bool protezioneIgnota = false; // one of the two files cannot be read: prices protected
        bool prezziProtetti() const { return sicurezzaP || vediP || protezioneIgnota; }
    };

    // Everything the form shows.
    struct Stato {
        std::array<QString, NumeroCampi> campi{};  // txtCampo(0..70)
        std::array<int, 3> cmbLingua{};            // list positions, -1 none
        std::array<int, 5> cmbPL{};                // print type positions, -1 none
        int cmbStampa1 = -1, cmbStampa2 = -1;      // positions in the print lists, -1 none
        bool chkYard = false, chkNofor = false, chkNoNumFT = false;
        std::array<bool, 4> chkCont{};
        bool chkKit = false, chkNumComp = false, flartcli = false, chkfatcon = false;
        // The preset boxes, bound to the current row: [preset 0..4][flag 1..34].
        std::array<std::array<bool, 35>, 5> preset{};
        bool PL1F75 = false;
        QString lblOperazione;                     // "", "Inserimento", "Modifica"
        QString lbldescli;                         // the customer's name
        bool modifica = false;                     // edit mode (false: view mode)
        bool prezziBloccati = false;               // the price lock
        bool prezziNascosti = false;               // the price list hidden until unlocked
        bool frameAltriPrezzi = true;              // frame "Prezzi aggiuntivi" shown
        bool frameNorme = false;                   // frame of the alternative norms shown
        int fuoco = -1;                            // field to focus after the command, -1 none
    };

    // The current row of the form's data control.
    enum class Riga { Nessuna, Nuova, Caricata };

    explicit GestCliNorm(const QString &connection = {});

    // Form_Load: settings, lists, database check, view mode. False when the
    // database cannot be reached (the message has been shown).
    bool apri();
    const Impostazioni &impostazioni() const { return m_imp; }
    // The 28 entries of the preset lists as this workstation shows them.
    const QStringList &vociPL() const { return m_vociPL; }
    static QStringList vociLingua();
    static QStringList vociStampa();

    Stato &stato() { return m_s; }
    const Stato &stato() const { return m_s; }
    Riga riga() const { return m_riga; }
    Amount codiceRiga() const { return m_codiceRiga; }
    QString prezziCaption() const;

    // Field handlers.
    void campoCambiato(int campo);   // txtCampo_Change
    void invio(int campo);           // Enter in a field
    void campoLasciato(int campo);   // txtCampo_LostFocus

    // Load, command bar, modes.
    void carica();                   // cmdCercaCodice_Click
    bool registra();                 // "&Registra": false when nothing was stored
    void annulla();                  // "&Annulla"
    void elimina();                  // "&Elimina"
    void nuovo();                    // "&Nuovo"
    void gestione();                 // "&Gestione"
    void modo(int index);            // cmdMode_Click: 0 view, any other edit

    // Prices.
    void prezzi();                   // cmdPrezzi_Click
    void altriPrezzi() { m_s.frameAltriPrezzi = true; }
    void prezziStandard() { m_s.frameAltriPrezzi = false; }
    // "Listino Lavorazioni": the processing form to open and what it is handed.
    struct ListinoLavorazioni {
        QString form;                // "FrmGestLavo" or "FrmGestLavoQ"
        QString chiave0, chiave1, intestazione;
    };
    std::optional<ListinoLavorazioni> listinoLavorazioni() const;

    // Look-ups and small handlers.
    void ricercaCliente();           // cmdRicerca_Click
    void trovaCliImp();              // cmdTrovacliImp_Click
    void cercaFatturareA();          // Command11_Click
    // The norm buttons: target field 1, 39, 41, 43 or 45; all norms or the customer's.
    void cercaNorma(int campo, bool soloDelCliente);
    void mostraNorme();              // "altre norme"
    void nascondiNorme() { m_s.frameNorme = false; } // "Nascondi norme"
    void chkContClick(int index);    // after the box's tick changed
    void stampaScelta(int lista, int index); // cmbStampa1 (1) / cmbStampa2 (2) click
    void cercaLogo(int index);       // cmdCerca(0) delivery-note logo, (1) packing-list logo

    // The colour card of the customer in field 0: its query, and what its
    // title is made of (the code as typed and the name shown beside it).
    struct CartellaColore {
        QString sql;
        Params params;
        QString codiceCliente;
        QString ragioneSociale;
    };
    CartellaColore cartellaColore() const;
    // The query of the printed customer parameters list; its one value is
    // the company code.
    static QString queryElencoClienti();

    // The two prints are report layouts that register themselves with the
    // form registry as query jobs under these names; a print whose layout is
    // not registered is not offered.
    static constexpr char LayoutElencoClienti[] = "ActCLI";
    static constexpr char LayoutCartellaColore[] = "ActCCOL";
    static bool stampaDisponibile(const char *layout);
    // "Stampa": every customer's parameters in the preview; the form is
    // cleared after it, unless the print failed (the layout has said why).
    void stampa();
    // "Stampa Cartella colore": the colour card of the customer in field 0.
    void stampaCartellaColore();

private:
    void pulisci();
    // The row's columns as the form state `s` stands for them; false when a
    // value cannot be stored (the user has been told which, when `avvisa`).
    bool componiValori(const Stato &s, QList<std::pair<QString, DbValue>> &valori, bool avvisa = true);
    void nuovoCliNorm(Amount codice, const QString &testo);
    bool copiaRiga(Amount codice);
    void leggiPreset(const Query &q);
    void azzeraPreset();
    bool rileggiRiga();
    void aggiornaStampe();
    void nomeCliente();
    void sblocca();
    void cambiaPassword(bool prima);
    QString conn() const;

    QString m_conn;
    Impostazioni m_imp;
    QStringList m_vociPL;
    Stato m_s;
    Riga m_riga = Riga::Nessuna;
    Amount m_codiceRiga;
    // The row's columns as read by the load (upper-case names): a save
    // writes the columns whose value differs from them.
    QHash<QString, DbValue> m_rigaCaricata;
    // The form as the load showed that row: what a save writes for a field
    // left alone.
    Stato m_statoCaricato;
};

} // namespace tz
