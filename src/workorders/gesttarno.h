#pragma once
// The logic of the work-order form "Gestione Disposizioni" (frmGestTarno):
// one work order at a time is found, created, copied, changed, saved under
// its lock, deleted and moved through. The form copies its controls into
// this object before each command and shows it again after; the commands
// talk to the user only through the prompt service and the shared dialogs.
//
// The save is one transaction (ArchivioDispo::salva, on what the form holds
// once the questions are answered): the test-result row, the work-order
// row, its state and the two "salva" log rows commit together or not at
// all. Every question is asked before it opens. The lock is one conditional write:
// the row is updated only while its KQ01_SALVA still holds the value it was
// loaded with (field 74); a save in the same second as that value writes
// the next second, so each save changes it. No row changed means another
// user saved first: "Impossibile salvare", nothing written, the order
// reloaded. A row with no KQ01_SALVA (imported) is saved without the lock
// and carries one from then on.
//
// Other writers of the row leave KQ01_SALVA alone (the station's closing,
// the packing lists' totals and dispatch, imports, invoicing), so the token
// alone cannot protect what they wrote. A save of an existing order
// therefore stands on the row as stored now, read and locked inside its
// transaction: the fields and boxes the user changed since the load take
// his values, every other one keeps the stored value, and the save's own
// rules (0 for blank totals, the VAT section, the state from the boxes)
// apply to that. Only what then differs from the stored row is written. A
// field or box the user changed whose column another writer changed too
// since the load, to something else, is a conflict: refused as above.
//
// One class, its jobs in files beside this one: gesttarno.cpp the fields,
// the load and the small commands; salvadispo.cpp the save with its lock
// and the new, copied and deleted orders; navigadispo.cpp moving through
// the orders; statovisitadispo.cpp the state panel; resodispo.cpp the
// returns of unworked metres; schedadispo.cpp the sheets and their prints;
// regolecampi.cpp the fields' rules; riempimentidispo.cpp what the customer
// and article fill in; portedispo.cpp the doors to other forms.
#include "archiviodispo.h"
#include "campidispo.h"
#include "numerazionedispo.h"
#include "regoledispo.h"
#include "riempimentidispo.h"
#include "statodispo.h"

#include "platform/amount.h"
#include "platform/profilefile.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace tz {

struct CliNorm;

class GestTarno {
public:
    // The settings read when the form opens.
    struct Impostazioni {
        bool noAna = false;            // TarnoZT.ini [Varie] NoAna = "S": no accounting registry
        bool schedaLavorazione = false; // [Varie] Pro = "P": "Scheda lavorazione"
        bool prezzoVisibile = true;    // zerirad [Varie] SicurezzaP = "S" hides, TarnoZT [Varie] VediP = "S" shows
        QString salva;                 // zerirad [Varie] Salva ("NO": no store at once)
        bool stampDispo = false;       // zerirad [Dispo] StampDispo = "S": print lamp and the warehouse question
        bool stampaScheda = false;     // zerirad [Dispo] StScheda = "s": "Stampa scheda" and field 103
        bool scatole = false;          // zerirad [Varie] Scatole = "s"
        bool nuovaEsterna = false;     // [Varie] dispomax cut to five digits above 0: "Nuova &Esterna"
        bool campioni = false;         // zerirad [Varie] Campioni = "s": field 72
    };

    // The check boxes and options that stand for flag columns.
    using Flag = CaselleDispo;

    // What the save did.
    enum class EsitoSalvataggio { Salvata, Nessuna, Rifiutata, Errore };

    explicit GestTarno(const QString &connection = {});

    void apri(const QString &provenienza = {});
    const Impostazioni &impostazioni() const { return m_imp; }

    QString campo(int n) const;
    // Sets a field (and its twin box).
    void setCampo(int n, const QString &testo);
    // The user's typing, as the form hands it over before each command: a
    // text other than the field's (as the form shows it) is his own, no
    // longer a rule's fill.
    void digitaCampo(int n, const QString &testo);
    Flag &flag() { return m_flag; }
    const Flag &flag() const { return m_flag; }

    // "Inserimento", "Duplicazione", "Modifica" or empty.
    const QString &operazione() const { return m_operazione; }
    void setOperazione(const QString &o) { m_operazione = o; }
    // Who opened the form: "Tarno", "ApriScheda" or anything else.
    const QString &provenienza() const { return m_provenienza; }
    // A write that goes into the transaction of the next stored save of
    // work order `numero` (SalvataggioDispo::ancheNellaTransazione), once.
    void alSalvataggioDi(const QString &numero, std::function<bool(Transaction &, QString *avviso)> scrittura)
    {
        m_legatoA = numero;
        m_alSalvataggio = std::move(scrittura);
    }
    void setProvenienza(const QString &p) { m_provenienza = p; }
    // Edit mode (field 0 locked, the others open) or search mode.
    bool modifica() const { return m_modifica; }
    // The fields hold the clerk's changes laid over the order as another
    // workstation stored it, after a refused save: unsaved until the next
    // save, load or reset, however much the stored order moved meanwhile.
    bool modificheRiportate() const { return m_modificheRiportate; }
    // Counts the times the fields were filled from the stored order (a load,
    // the read after a save) or emptied: a change means the form shows no
    // edits of the clerk's but those laid over (above). The lock token alone
    // says less: marking the sheet printed moves it and stores no field.
    int letture() const { return m_letture; }
    // The state panel covers the boxes (true) or has been lifted ("modifica stato").
    bool pannelloStato() const { return m_pannelloStato; }
    QString lblSTATO() const { return m_lblStato; }
    // The summary boxes txtCampoNUOVO(0) to (13) (the balance of the fabric).
    QString riepilogo(int n) const { return n >= 0 && n < 14 ? m_riepilogo[size_t(n)] : QString(); }
    void cmdRefresh() { calcolaRiepilogo(); }
    // The form should close (reset of a form opened by a station).
    bool daChiudere() const { return m_chiudi; }
    // The field that should take the focus after the last command, -1 none.
    int fuoco() const { return m_fuoco; }
    void azzeraFuoco() { m_fuoco = -1; }

    // Forms opened by the logic (the additional data "frmGestTarnoAGG" with
    // the number as argument); the form installs the opener.
    std::function<void(const QString &form, const QString &argomento)> apriForm;
    // A form that gives a value back (core/argomentiform.h): opened modally,
    // its "ritorno" returned; empty when it gave none or is not there.
    std::function<QString(const QString &form, const QString &argomento)> chiediForm;

    // Commands.
    void cercaCodice();                 // load by the number of field 0
    // The order whose key as the row stores it is `chiave` (read from a
    // row: an importer's blank after the number kept), for the next load
    // while field 0 names that number: of a number kept under both
    // spellings, that one and not its twin. A number typed is trimmed.
    void apriChiave(const QString &chiave) { m_chiaveRichiesta = chiave; }
    void invioSulNumero();              // Enter in field 0: short code completed, then the load
    EsitoSalvataggio registra(bool daRegistra = false); // "&Registra" (true from the visible "Registra")
    void nuovo();                       // "&Nuovo"
    void nuovaEsterna();                // "Nuova &Esterna"
    void duplica();                     // "Duplica"
    void elimina();                     // "&Elimina"
    void cambia();                      // "Cambia dispo"
    void precedente(bool visualizzaEvase); // "<<<": the next higher number
    void successivo(bool visualizzaEvase); // ">>>": the next lower number
    void cerca(bool visualizzaEvase, int visitaIniziata = 0); // search "Trova Disposizione"
    void modificaStato();               // "modifica stato"
    // A state box ticked by the user while the panel is lifted: the date
    // dialog "frmdataeva" (argument "evasa" or "visitata", a blank, the
    // number) writes state and dates; the form then shows what it wrote.
    void dataStato(bool evasa);
    void ritornaStato();                // "ritorna"
    void controllaDup();                // the duplicate-number check of a new order
    void logga(const QString &dettagli); // one row of the operation log for the shown number

    // Filling from master data (riempimentidispo.h).
    void CmdRicCli();                   // customer search; then CaricaCliente
    void CaricaCliente();               // field 1 changed: the customer's data
    void VerCli();                      // public filler of other forms
    void riempiDaCliente(const ProfiloCliente &p); // the fields it changes marked as filled
    void CmdRicArt();                   // article search; then the whole sheet
    void cmdVerArtImp();                // public filler: the sheet of field 5
    void mnAggART();                    // "Aggiorna Altezze e grammature da scheda tecnica"
    // The sheet of `codice` copied as the profile says; false when there is none.
    bool copiaArticolo(const ProfiloArticolo &p, const QString &codice);
    void cmdSCPREZZO();                 // the price choice of the order
    // "v" beside the article: the sheet form on the customer's sheet of the
    // article (it gives back the article code of a sheet saved there, which
    // becomes field 5), then the sheet of field 5 copied as the article
    // search copies it. Nothing is stored.
    void cmdArt();
    // "Doppia visita" lost the focus, changed or not: the price doubled
    // (ticked) or halved (unticked) after its question, then the order
    // stored at once unless [Varie] Salva is "NO".
    void chkdoppia_LostFocus();
    // The norm search: every norm (cmdNorme) or those of the customer's
    // earlier orders (cmdNorme2); then the norm field's validation.
    void cercaNorma(bool soloDelCliente);
    // The norm's three languages into fields 50 to 52 (each only when 0 to 3).
    // False, the user told, when the norm cannot be read: no norm at all
    // copies nothing either, but that is no failure.
    bool CaricaLingueNorma();

    // Field rules: a field takes the focus, its text changed, the focus
    // is about to leave it (false: it stays), the focus left it.
    void entraCampo(int n);
    void campoCambiato(int n);
    bool validaCampo(int n);
    void lasciaCampo(int n);

    // Side commands.
    void cmddesegnala();                // "desegnala chiusura": the closure signal taken back
    // The master-data program: 0 customer (field 1), 1 invoicing customer
    // (field 57), 2 suppliers, 3 principals, 4 destinations.
    void anagrafica(int quale);
    // The party look-ups: 0 supplier (cmdCli2), 1 principal (cmdCli3),
    // 2 destination (cmdCli4), 3 invoicing customer (CmdCliFatt).
    void cercaParte(int quale);
    void CmdPEZZA8000();                // "Genera reso": a return of unworked metres
    void cmdVediNota(int indice);       // the customer's notes: 0 administration, 1 laboratory, 2 office
    void Command2();                    // the customer's divisions, into field 75
    // "Dati AGGIUNTIVI della Disposizione" (F8): the additional-data form on
    // the number shown; while that form is not in this build it says so.
    void mnDatiAGG();
    // The work-order sheet: the print form on this order and the printed
    // mark (KQ01_STAMP "S", a new lock token). Two profiles of one routine:
    //  Corrente   - "Stampa scheda": the print form first, then "Considero la
    //               disposizione stampata?" (Yes/No);
    //  Definitiva - the older print, which no control runs: "Stampo la scheda
    //               in modo definitivo?" ("Si", "No", an empty third answer)
    //               first, then the print form whatever the answer.
    enum class ProfiloSchedaDispo { Corrente, Definitiva };
    void stampaSchedaDispo(ProfiloSchedaDispo profilo);
    void SD() { stampaSchedaDispo(ProfiloSchedaDispo::Corrente); }
    void StampaSchedaDispo() { stampaSchedaDispo(ProfiloSchedaDispo::Definitiva); }
    // The definitive mark's question alone; "Si" marks the order printed.
    void ConfermaStampaDefinitiva();
    // "v": the PDF of the processing sheet of this order ([Portale] SKL, the
    // number, ".pdf"; else the per-order file in the temporary folder, see
    // pdfSchedaLavorazione) opened with the desktop's handler through the
    // ShellService; a missing file is told, nothing is opened, and so is a
    // zerirad.ini that stands but cannot be read.
    void Command1();
    // The sheet's PDF under the portal prefix `portale` as read ([Portale] SKL).
    QString pdfSchedaLavorazione(const QString &portale) const;
    // "Scheda lavorazione": an order without processing lines gets its
    // customer's price list as lines, is saved, its sheet shown, then
    // "Desideri considerare stampata la scheda?" marks it ("X").
    void CmdScheda();
    // Grids of the order: pieces per box (cmdCasse), save history
    // (cmdDettagli), delivery notes (cmdBolle), origin pieces (menu).
    void cmdCasse();
    void cmdDettagli();
    void cmdBolle();
    void pezzeOrigine();
    void cmdsblocca();                  // "Sblocca matricola": frees an origin piece a station took
    void cmdBagno();                    // "...": the next dye bath of the customer's article
    // The sample of the customer's article: 0 looks it up (field 72), 1
    // ("genera") registers a new one after the customer's highest.
    void cmdCamp(int indice);
    // The "genera" button is offered: no sample found, and field 72 shown.
    bool generaCampione() const { return m_generaCampione; }
    // The processing sheet is the report job "ActSchedaLav" (a query job of
    // the form registry) on the order's row joined with its test results,
    // the order's number bound. Its arguments: {"ANTEPRIMA", "-1"} shows it
    // modally in the order's second language; {"PDF", path} writes it,
    // unshown, as a PDF at the path (the report runtime writes it whole or
    // not at all). False when the run failed: the job has said why. The
    // form leaves the registry's jobs; tests put a recorder here.
    std::function<bool(const QString &layout, const QString &sql, const Params &params, const QStringList &argomenti)>
        stampaReport;
    static QString layoutSchedaLavorazione() { return QStringLiteral("ActSchedaLav"); }

    // Doors to the forms of neighbouring areas, reached by name through the
    // form registry (portedispo.cpp); the form keeps each button disabled
    // while its form is not registered (formDellaPorta).
    // What each form is handed (core/argomentiform.h keys) and gives back:
    enum class Porta {
        TrovaPezza,    // "frmGestTarnoTrovaPezza": nothing; gives back the order of the chosen piece
        Scatola,       // "frmGestScatole": cliente, articolo, disegno, colore, scatola; stores KQ35_SCATOLE
        Pezze,         // "FrmStampaCart": dispo, kalvio ("1" shows the Kalvio buttons), stato "AnaDispo"
        Velka,         // "FrmGestPzOri": dispo, cliente
        EsitoProve,    // "frmEProve": dispo, ccolore, and cliente and articolo of the sheet that takes it back
        Ravy,          // "FrmStampeDispo": daDispo, aDispo, stato "0", stampa (the print code), esegui "SI"
        CostiLab,      // "frmLavoQ": dispovisita (the inspection order to find)
        CostiLav,      // "frmLavo": dispo
        Resi,          // "frmResi": titolo, dispo (its rows: queryResiNonLavorati, its deletion:
                       // eliminaResoNonLavorato, resinonlavorati.h)
        StampeDispo,   // "FrmStampeDispo": daDispo, aDispo, stato "0" (cmdInternav(0)), or daCliente,
                       // aCliente (cmdInternav(8)); the sheet prints add stampa "SCDIS - ..."
        ModiPezze,     // "FrmModiPezze": nothing
        ManPezze,      // "frmManutenzionePezze": dispo, daPezza "1", aPezza "9999", elenca "1"
        DatiAggiuntivi, // "frmGestTarnoAGG": the number; where the certification type is entered
        SchedaArticolo, // "FrmArt": cliente, articolo, lblProv "DISPO"; gives back the code of a sheet saved there
    };
    static QString formDellaPorta(Porta p);
    // [Test] Path of the workplace is set: the costs are the laboratory's.
    static bool costiInLaboratorio();
    static bool costiInLaboratorio(const ProfileFile::Parsed &zerirad);
    // The search by piece: the order of the chosen piece is loaded. A
    // cancelled search leaves the form as it is.
    void CmdTrovaPezza();
    // The box of the article: the box form on customer, article, design,
    // colour and the box shown; the box it stored is shown.
    void cmdScatola();
    // The box code of customer, article, design and colour (fields 1, 5, 6,
    // 7) as stored, into the "Scatola:" box. A box that cannot be read is
    // kept apart from no box (scatolaLetta), and the box form does not open
    // on it: it would store an empty box over the real one.
    void aggiornaScatola();
    // The change rule of customer, article, design and colour: the sample
    // code and the box of the four, by the workplace's switches.
    void aggiornaCampioneEScatola();
    const QString &scatola() const { return m_scatola; }
    bool scatolaLetta() const { return m_erroreScatola.isNull(); }
    // The office piece module on this order ("K&V" norms get its Kalvio buttons).
    void cmdPezze();
    // The hand entry of Velka origin pieces for this order and customer.
    void cmdVelka();
    // "Pezze origine" is shown: the norm's profile is "VLK" (field 47's change).
    bool velka() const { return m_velka; }
    void aggiornaVelka();
    // The profile code KQ11_PSP of the norm of field 47; `letto` false when
    // the norm cannot be read (then empty, and no norm without a profile).
    QString profiloNorma(bool *letto = nullptr) const;
    // The same for a door that follows the profile: the user told, nullopt,
    // when it cannot be read.
    std::optional<QString> profiloNormaPerPorta() const;
    // "Esito prove": saved first; the test-result form on this order, with
    // the colour card of the customer's article sheet.
    void CmdCompilaScheda();
    // "Ravy": the print form runs the Ravelton sheet of this order.
    void cmdRavy();
    // "Costi Lavorazioni": saved first; the laboratory form ([Test] Path set)
    // or the processing register on this order.
    void cmdCostoProve();
    // "Elimina reso": the returns grid of this order.
    void cmdDEL8000();
    // "Stampe Dispo" (0) and "Stampe Cliente" (8): the print form on this
    // order or on this customer.
    void stampe(int indice);
    void cmdModiPezze();                // the quick piece editor
    void mnManPezze();                  // bulk piece changes on this order
    // The frame "Riferimenti DDT" (cmdDti(0) shows it, cmdDti(1) hides it).
    void cmdDti(int indice) { m_riferimentiDdt = indice == 0; }
    bool riferimentiDdt() const { return m_riferimentiDdt; }
    // "Vedi prove fatturate" shows the frame of the invoiced tests, and hides
    // it again under the caption "Nascondi prove fatt.".
    void cmdFatProve() { m_proveFatturate = !m_proveFatturate; }
    bool proveFatturate() const { return m_proveFatturate; }
    QString captionFatProve() const
    {
        return m_proveFatturate ? QStringLiteral("Nascondi prove fatt.") : QStringLiteral("Vedi prove fatturate");
    }

    // The customer's first price, or the choice when it has a second or third.
    // `vuotoAZero`: a price slot without value is captioned with the 0 it
    // counts for (the import form's question) instead of nothing.
    static Amount prezzoDelListino(const CliNorm &c, bool vuotoAZero = false);
    // The fifteen prices offered until one is chosen.
    static Amount ScegliPrezzoDispo(const CliNorm &c, bool vuotoAZero = false);
    // The default norm and the four alternatives; nullopt when none is chosen.
    static std::optional<QString> ScegliNorma(const CliNorm &c);

private:
    QString conn() const;
    ArchivioDispo archivio() const { return ArchivioDispo(conn()); }
    void apriDatiAggiuntivi(const QString &numero);
    void svuotaCampi();
    void reset();
    void modo(bool modifica);
    // After a refused save: lays the fields and boxes this user changed
    // (typed against loaded, modificaDispo) over the order just reloaded.
    // `mantenuti`: the captions of those only he changed; `conflitti`:
    // those the other writer changed too, with both texts (the typed one
    // stays on the form). A rule's fill gives way to the stored text.
    struct Riportate {
        QStringList mantenuti;
        QList<ConflittoDispo> conflitti;
    };
    Riportate riportaModifiche(const std::array<QString, NumeroCampiDispo> &digitati,
                               const std::array<QString, NumeroCampiDispo> &caricati,
                               const std::array<bool, NumeroCampiDispo> &riempiti, const Flag &caselleDigitate,
                               const Flag &caselleCaricate);
    void riempiCampiCliente(const ProfiloCliente &p);
    // The price list of the customer a code field names, for a price to be
    // taken from it; none for no parameters, and none with the user told
    // when they cannot be read (the price then stands as it was).
    std::optional<CliNorm> listinoCliente(const QString &campo);
    // The order's row into the fields; an unreadable row changes nothing.
    enum class LetturaRiga { Trovata, Assente, Errore };
    LetturaRiga caricaRiga(const QString &numero, bool anchePulsanti);
    // Field 58 for the (non-blank) invoicing customer of field 57, typed or
    // loaded: its whole accounting name (the box is only shown, nothing
    // stores it), or "CLIENTE NON CODIFICATO".
    QString nomeClienteFatturazione() const;
    // The accounting name beside a customer code, cut to `larghezza` (0: whole):
    // "CLIENTE NON CODIFICATO" for a code the registry lacks, and what failed
    // when the registry cannot be read, which is no uncoded customer.
    QString nomeAnagrafica(const QString &codice, int larghezza = 0, bool *trovato = nullptr) const;
    void nuovaRiga(const QString &numero);
    bool calcolaRiepilogo(); // false (said) when the figures cannot be read
    DbValue colonnaScheda(const QString &numero, const QString &colonna, QString *errore = nullptr) const;
    bool segnaSchedaStampata(const QString &numero);
    void copiaCampiDuplica();
    // `logRighe`: the details of the log rows the save adds (two "salva"
    // when empty).
    EsitoSalvataggio salva(bool daRegistra, bool perDuplicazione, const QStringList &logRighe = {});
    // Field 0 names a stored order other than the row shown (a number typed
    // or looked up in vain over it, or typed and never loaded): the fields
    // are not that number's, so nothing may be written under it.
    bool numeroNonCaricato(const QString &numero) const;
    // A new order or copy is still being created: its first save has not
    // gone through, so nothing is stored under the number in field 0 that
    // is this order (the number may be another workstation's by now).
    bool inCreazione() const;
    // The same, told the user ("La disposizione ... non è stata caricata: "
    // and `esito`); true when the command must stop.
    bool rifiutaNonCaricato(const QString &numero, const QString &esito);
    // As rifiutaNonCaricato, and refuses too while the order is new and its
    // save has not stored it: a command that works on the stored row of the
    // number would find another workstation's order there, the number it
    // took being that order's by now. Says which and what was not done.
    bool rifiutaNonRegistrata(const QString &numero, const QString &esito);
    // The key of the row shown as it stores it (an importer's blank after
    // it kept) when `numero` is that row's number; else `numero` trimmed.
    // The commands that write the row shown address it by this key.
    QString chiaveDi(const QString &numero) const;
    std::optional<QString> propostaNumero();
    enum class Direzione { Su, Giu };
    void naviga(Direzione d, bool visualizzaEvase);

    QString m_conn;
    Impostazioni m_imp;
    QString m_scatola;
    QString m_erroreScatola; // why the box could not be read; null when it was
    bool m_velka = false;
    bool m_riferimentiDdt = false;
    bool m_proveFatturate = false;
    std::array<QString, NumeroCampiDispo> m_campi{};
    Flag m_flag;
    QString m_operazione;
    QString m_provenienza;
    QString m_legatoA; // the work order alSalvataggioDi's write goes with
    std::function<bool(Transaction &, QString *)> m_alSalvataggio;
    QString m_numeroCaricato;   // the number of the row shown, trimmed
    QString m_chiaveCaricata;   // its key as the row stores it (an importer's blank after it kept)
    QString m_chiaveRichiesta;  // apriChiave's, for the next load
    QString m_statoNoto;        // its state letter as last read or stored here (the date dialog compares it)
    QString m_bagnoProposto;    // the bath "..." proposed for it, not yet stored
    // The fields and boxes as the row was last read or written: what the
    // user changed is what differs from them.
    std::array<QString, NumeroCampiDispo> m_campiCaricati{};
    Flag m_flagCaricati;
    // The fields a rule filled since the load and the user has not typed over.
    std::array<bool, NumeroCampiDispo> m_riempiti{};
    bool m_testrob = false;     // the new row records its number in testrob
    bool m_numeroEsterno = false; // the new row's number was given from outside ("Nuova Esterna")
    bool m_desegnala = false;   // the next save takes the closure signal back
    bool m_generaCampione = false;
    QString m_lblcli;           // field 1 as it was when it took the focus
    void chiediLingueNorma();
    bool m_modifica = false;
    bool m_modificheRiportate = false;
    int m_letture = 0;
    bool m_pannelloStato = true;
    QString m_lblStato;
    std::array<QString, 14> m_riepilogo{};
    QStringList m_listDup;
    bool m_chiudi = false;
    int m_fuoco = -1;
};

} // namespace tz
