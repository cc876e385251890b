#pragma once
// The piece start ("Nuova pezza (F3)"), cut and reopen ("Taglia e riapri",
// Ctrl+F1) and the pause key of the Qvd mode (F8), as one class over the
// station's context, its piece panel and the hooks of the rest of the
// station.
//
// The start applies the work order's metre limit (zerirad.ini [Zerirad]
// BloccoMetri, per cent over the loaded metres; suspended pieces are the
// progressives 7000 to 7999), fills the piece label from the work order's
// first origin piece, zeroes the counter (three zeroings, each awaited: the
// zeroing runs on timers and tells when it is over), carries the metres run
// since the last piece over when [Zerirad] Continua is "s" (none from a
// counter that does not answer: it is said instead), shows the piece
// choice (not for the calibration run "TEST"), draws a customer piece number
// for customers numbered by the station (KQ12_ATTCONT "A"), sends the
// selvedge message, fills the remaining-metres panel of the Qvd mode and
// arms the station. A new piece (new, scrap, calibration run) starts from
// clean piece fields with "Sospesa" unticked; a reopened one shows its row.
// A zerirad.ini or TarnoZT.ini that stands but cannot be read stops the
// start (the cut and reopen, a stored piece's reopening) before anything
// moves: its settings are not taken for unset. The start's keys of
// zerirad.ini, the choice's lists' too, are those of the file as read then.
//
// Cut and reopen ends the piece through the end of piece and goes on only
// when it was saved: a refused or failed save leaves the station as the end
// of piece left it, never reopening some other row.
//
// Nothing here waits: the counter zeroings resume the run through their
// completion callback, and the end callback tells the caller how it went.
#include "station/pezza/sceltapezza.h"
#include "station/pezza/schermopezza.h"

#include <functional>
#include <memory>

namespace tz {

enum class EsitoAvvioPezza {
    Avviata,          // a piece is under inspection
    Fermata,          // a closing is pending (lblchiudi): nothing done
    ChiusuraDispo,    // metre limit: "Chiudi la dispo"
    CambioDispo,      // metre limit: "Cambia dispo", the station emptied
    LetturaNonValida, // Qvd mode without a work-order number
    SceltaMancante,   // the choice dialog closed without a choice
    NonSalvata,       // the end of piece saved nothing: cut and reopen, or the edits of the piece
                      // ended before (the new piece is not started)
    PezzaMancante,    // cut and reopen: the saved piece could not be read back
    ImpostazioniIlleggibili, // zerirad.ini or TarnoZT.ini stands but cannot be read: nothing done
};

// The metre limit of a work order.
struct LimiteMetri {
    bool superato = false;
    int sospese = 0;          // pieces 7000 to 7999
    Amount ispezionati;       // every piece, any range
    Amount limite;            // loaded metres x (1 + BloccoMetri / 100)
};
// The load is the work order's KQ01_MT_CARICO as stored now (none or Null:
// 0): the start and the end of piece that warns of the limit read the same
// metres, whatever another workstation stored since the station loaded the
// work order. `dispo` as the work order's row stores it: of a number kept
// under both spellings (two work orders), that one's pieces and load, not
// its twin's. nullopt when there is no limit (BloccoMetri 0, empty or not
// a number) or the pieces or the load cannot be read (`illeggibile` then
// true: the limit is unknown, not absent). `dispo`: the work order as its
// row stores it (dispoCaricata); of a number kept under both spellings, two
// work orders, only its own pieces count and its own load limits them.
std::optional<LimiteMetri> limiteMetri(const QString &dispo, const QString &bloccoMetri,
                                       const QString &connection = {}, bool *illeggibile = nullptr);

// The metres a continued roll ([Zerirad] Continua "s", no piece shown)
// carries into the new piece: `valore2` (the counter between pieces) less
// `valore` (the metres of the piece just ended), when the counter answers
// and has read since it was last zeroed. Otherwise none: the figure between
// pieces is one from before that piece, or the counter's last reading, and
// carried over it would start the piece short by the one just ended;
// `avviso` then says so (empty when no piece's metres are shown, as there
// is nothing to carry). The station's start and the older routines' of the
// hosts go by this one rule.
struct RiportoTraPezze {
    Amount metri;
    QString avviso;
};
RiportoTraPezze riportoTraPezze(const devices::ConteggioMetri &contatore, const QString &valore2,
                                const QString &valore);

// The remaining-metres panel of a customer piece and its work order;
// `caricati` is the work order's KQ01_MT_CARICO as stored (Null: shown
// empty, counted 0 in the remainder). A read that fails leaves its value and
// the remainder it enters empty. `dispo` as for limiteMetri.
PannelloQvdr pannelloQvdr(const QString &pezzaCliente, const QString &dispo, const DbValue &caricati,
                          const QString &connection = {});

// The edits of the piece ended and still shown ("Salva modifiche (F1)"):
// typed into its fields, or a defect row taken away or changed since its
// save. Whatever reads the piece back from the database (the next piece
// start, a sewing) stores them first, through the end of piece's
// modification save: read back, they would be dropped unsaid. True when
// there were none or they are stored; false after the message `fermato`,
// which says what was not done.
bool salvaModifichePezzaFinita(const ContestoStazione &ctx, const SchermoPezza &schermo, const AgganciPezza &hook,
                               const QString &fermato);

class AvvioPezza {
public:
    using Fine = std::function<void(EsitoAvvioPezza)>;

    AvvioPezza(ContestoStazione ctx, SchermoPezza &schermo, AgganciPezza &hook);

    // cmdStartTarno_Click.
    void avvia(Fine fine = {});
    // cmdTagliaRiapri_Click.
    void tagliaRiapri(Fine fine = {});
    // A stored piece reopened as it is stored, on the side given (Tutti:
    // both), without saving what the station shows: "RECU" of a stored
    // piece, and the way on after a save refused because another workplace
    // stored the piece. The counter is zeroed and the station armed as for
    // the cut and reopen. `numero` 0: a piece stored without a global
    // number, found by its `progressivo` as long as it still has none.
    void riapriRegistrata(const QString &dispo, Amount numero, LatoDifetti lato, Fine fine = {},
                          Amount progressivo = {});
    // cmdPausa_Click in the Qvd mode: false on any other station (the caller
    // pauses the clocks). With the piece panel shown nothing happens; else
    // the piece just ended is reopened through the start and its defects
    // mirrored. When the start stops before reopening it, nothing is
    // mirrored and the hand-over number is dropped; when that piece cannot
    // be reopened (gone meanwhile), a piece chosen by hand in the dialog
    // that then stays is not mirrored either.
    bool pausaQvd(Fine fine = {});

    bool inCorso() const { return m_inCorso; }
    // The choice dialog of the run under way (tests).
    SceltaPezza *scelta() const { return m_scelta.get(); }

private:
    // The scale stopped, the counter zeroed, the last piece's totals
    // cleared; `riporta`: the start of a piece, which carries the metres
    // run since the last one over ([Zerirad] Continua).
    void passiAzzeramento(std::function<void()> poi, bool riporta = false);
    void azzeraVolte(int volte, std::function<void()> poi);
    void dopoAzzeramento();
    void dopoScelta();
    void completa();
    // The edits typed into the piece ended before, stored by the end of
    // piece's modification save; true when there were none or they are stored.
    bool salvaPezzaPrecedente();
    void finisci(EsitoAvvioPezza e);
    // A key of [Zerirad] as the start read the file (m_zerirad).
    QString leggiZerirad(const QString &chiave) const;
    // TarnoZT.ini [StampaCimossa] NumeroPorta, read once a run, before
    // anything moves; false, after a message ending with `nonFatto`, when
    // the file stands but cannot be read.
    bool leggiCimossa(const QString &nonFatto);
    bool cimossaPresente() const;

    ContestoStazione m_ctx;
    SchermoPezza &m_schermo;
    AgganciPezza &m_hook;
    Fine m_fine;
    bool m_inCorso = false;
    bool m_nuoveBloccate = false;
    bool m_cimossa = false; // a selvedge printer is present
    // zerirad.ini as the start found it readable: every key of the run is
    // read from it, also those read after the counter's zeroing.
    ProfileFile::Parsed m_zerirad;
    Amount m_offset;
    DatiSceltaPezza m_dati;
    std::unique_ptr<SceltaPezza> m_scelta;
};

} // namespace tz
