#pragma once
// The piece choice ("NUOVA Pezza da visitare:"): what the piece start puts
// into the dialog (the work order's pieces and scrap pieces, the prefilled
// customer piece number and metres), and the four choices the dialog offers:
// a new piece confirmed against the customer's origin pieces, a new scrap
// piece, the reopening of a piece or of a scrap piece (and the automatic
// reopening of the Qvd pause). Each choice writes the station (fields, piece
// panel, the piece state word) and completes the dialog; a check that fails
// leaves the dialog open.
//
// List rows keep the text the operator reads (fixed-width columns) and, apart
// from it, the piece's full key: the reopening loads by the key, never by
// characters cut out of the text.
//
// The confirmation of a new piece is one routine driven by the norm's profile
// (KQ11_PSP) through the table profiliConferma(); the numbering per origin
// piece ("PL", the norm's KQ11_PROGORIG) adds its questions to any profile.
// The origin piece is reserved for this station by a conditional update: a
// reservation taken by another station after the one the confirmation saw
// (or named in its question) is never overwritten; the operator is told and
// the dialog stays open. A number the checks found announced is refused as
// not announced when it is no longer so at the reservation.
#include "core/ricerca.h"
#include "platform/dbvalue.h"
#include "platform/profilefile.h"
#include "station/pezza/schermopezza.h"

#include <QList>
#include <functional>
#include <QString>

namespace tz {

// One row of ListPezze or listscarti.
struct RigaPezzaLista {
    QString testo;   // what the list shows
    QString dispo;   // KQ02_COD_NUMERO_KQ01 as stored (an importer's blank after it included)
    Amount prog;     // KQ02_COD_PROG
    Amount numero;   // KQ02_NUM_PEZZA (0 when Null)
};

// The rows' texts. `identificatore` is the progressive or the global number
// as text; `metri` Null gives an empty metres column, `scelta` an empty grade.
QString rigaListaScarti(const QString &identificatore, const DbValue &metri);
QString rigaListaPezze(const QString &identificatore, const DbValue &metri, const DbValue &scelta, bool qvd);

// What the dialog holds: filled by preparaScelta, changed by the choices.
struct DatiSceltaPezza {
    QList<RigaPezzaLista> ListPezze;
    QList<RigaPezzaLista> listscarti;
    QString campo0;                 // txtCampo(0) "Num.Pezza Cli."
    QString campo1;                 // txtCampo(1) "Mt.Dic."
    bool campiSolaLettura = false;  // HZM/WYK: both fields filled by the barcode
    bool campo1Bloccato = false;    // a search filled the metres ("VLK", "OBQ")
    QString metriDellaPezza;        // ... of this origin piece (its number as chosen)
    bool frame1Visibile = true;     // new pieces allowed
    bool listeLette = true;         // both lists read: empty ones are a work order without pieces
    // [Zerirad] IdPezza "generale" as the lists were filled (the start has
    // found zerirad.ini readable): a row is reopened as it was listed,
    // never by a setting read again at the choice, which a file that can no
    // longer be read would give as unset.
    bool idGenerale = false;
    QString lblqvdr = QStringLiteral("QVDR");
    // The progressive of the piece lblqvdr names when it has no global
    // number (lblqvdr empty): the piece is found by it.
    Amount progressivoQvdr;
    // The work order that piece is stored under (the importer's blank
    // after the number kept): of one kept under both spellings, the other
    // spelling's piece at that progressive is another piece.
    QString dispoQvdr;
    bool riapertaAutomatica = false; // the piece lblqvdr named was reopened
    bool completata = false;        // lblOK "OK"
};

// The preparation before the dialog is shown: the two lists of the work
// order in field 0 (trimmed), the prefill (Qvd: lblpezza and lblmt; norm
// profile "KVZ": the work order's KQ01_RD1), Frame1 hidden when new pieces
// are barred, and lblBarocchi. zerirad.ini [Zerirad] VediChiuse "s" lists
// the pieces kept suspended too; IdPezza "generale" shows global numbers.
// `zerirad`: the file as the piece start read it, found readable before
// anything moved (read again after the counter's zeroing, a file turned
// unreadable meanwhile would pass for one without the keys); none: the
// file as it stands now.
// A list that cannot be read stays empty, and the operator is told.
DatiSceltaPezza preparaScelta(ContestoStazione &ctx, SchermoPezza &schermo, bool nuoveBloccate,
                              const ProfileFile::Parsed *zerirad = nullptr);

// How the norm's profile changes the confirmation of a new piece.
struct ProfiloConferma {
    QString codice;                  // KQ11_PSP
    bool domandaRotolo = false;      // new roll or continuation (a search over begun pieces)
    bool annunciataSeOrigini = false; // the number must be announced when the work order has origin pieces
    bool nonPrenotata = false;       // the origin piece must not be reserved yet
    bool annunciata = false;         // the number must be announced
    bool matricola = false;          // station field 24 read-only, captioned "Matricola"
    bool accettata = false;          // "Accettata" ticked
    bool domandaPezzeEsistenti = false; // a question when pieces of that origin piece exist
    bool prenotaSubito = false;      // reserve before the numbering questions
    bool pztessiDaNumero = false;    // lblpztessi takes the customer piece number
};
// PXW, HZM, WYK, K&V, G, LMR, QV7, QV6; any other code confirms plainly.
const QList<ProfiloConferma> &profiliConferma();
// The profile of a code (exact, case and all); the plain one for others.
ProfiloConferma profiloConferma(const QString &codice);

// The reservation of an origin piece.
enum class EsitoPrenotazione { Prenotata, NessunaOrigine, PresaNelFrattempo, Errore };
// The pieces of a work order (its code as loaded, either spelling) that
// carry a customer piece number, every row counted, numbered or not: the
// statement of a COUNT and its values, for a read of its own or one inside
// the transaction that stores a piece.
QString sqlPezzeConNumeroCliente();
Params parametriPezzeConNumeroCliente(const QString &dispo, const QString &numero);
// "Crea un taglio": the next free customer piece number after `numero`
// (read as a number, 0 when it is none), N + 1, N + 2 ... the first that
// `conta` finds on no piece of the work order; std::nullopt when a count
// fails.
std::optional<QString> numeroNuovoTaglio(const QString &numero,
                                         const std::function<std::optional<int>(const QString &)> &conta);

struct Prenotazione {
    EsitoPrenotazione esito = EsitoPrenotazione::Errore;
    QString zerirad; // PresaNelFrattempo: who holds it now
    QString errore;
};
// Reserves the first origin row (by KQ21_ID) of the work order with that
// customer piece number for `stazione`, today. `attesa`: the reservation
// (KQ21_ZERIRAD, trimmed; empty = none) that may be overwritten; nullopt =
// whatever the row holds as read just before the write. One conditional
// UPDATE: zero rows changed means another station got there first.
Prenotazione prenotaOrigine(const QString &dispo, const QString &numeroPezzaCli, const QString &stazione,
                            const std::optional<QString> &attesa, const QString &connection = {});

// The origin piece search (the dialog's CmdRicPezzaOrig and the station's
// TrovaPezzaOrigine): which listing, in which dialog.
enum class ListaOrigine { Semplice, KV, Bxn, VLK, OBQ, Predefinita };
struct RicercaOrigine {
    DialogoRicerca dialogo = DialogoRicerca::frmZTricerca;
    ListaOrigine lista = ListaOrigine::Semplice;
    RichiestaRicerca richiesta;
};
// `nelDialogo`: the piece choice dialog (its default listing returns the
// metres too); else the station. `engine`: the database the listing runs on.
RicercaOrigine ricercaOrigine(const QString &dispo, const QString &psp, bool pl, bool qvd, bool nelDialogo,
                              Engine engine);
// The declared length of a "K&V" origin record (characters 154 to 162,
// thousandths of a metre) in whole metres, the fraction dropped; Null when
// the field, trimmed, is not one to nine digits (blanks, letters, a record
// that ends before it), so a stray record neither fails the listing on one
// engine nor shows its leading digits on the other.
QString metriDichiaratiKalvio(Engine engine);
// The declared metres after a choice of the "VLK" and "OBQ" listings (of
// the first announcement of the number, the one reserved); empty when the
// origin piece is not there; nullopt, with the database's words in
// `errore`, when it cannot be read (never an empty value to lock and store).
std::optional<QString> metriOrigine(ListaOrigine lista, const QString &dispo, const QString &numero,
                                    const QString &connection = {}, QString *errore = nullptr);

// How a stored piece is taken up: from ListPezze, from listscarti, by the
// automatic reopening of the Qvd pause, or by cut and reopen.
enum class ModoRiapertura { Lista, Scarti, Automatica, Taglio };
// The metres a measured length is stored with under the norm's mark-up
// (`maggiora`, a percentage): the length and that share of it, each to the
// hundredth. The end of a piece marks its count up so, once.
Amount lunghezzaMaggiorata(Amount misurata, Amount maggiora);
// The measured length the mark-up takes to `lordi` (to the hundredth; the
// nearest when the rounding of the mark-up reaches no length exactly).
Amount lunghezzaPrimaDellaMaggiorazione(Amount lordi, Amount maggiora);
// The length a stored piece was measured at, the one the station counts
// from and the next end of piece marks up: the length before the norm's
// mark-up (KQ02_LUNGORIGINALE) when the norm marks up and the stored metres
// (KQ02_MT_LORDI) are still that length marked up; the stored metres taken
// back before the mark-up when another workplace changed them since (they
// are the piece's length as it stands, marked up already); the stored
// metres when the piece has no length before a mark-up.
DbValue lunghezzaMisurata(const RecordPezza &riga, Amount maggiora);
Amount lunghezzaMisurata(Amount lordi, Amount originale, Amount maggiora);
// What a reopening copies from the loaded row into the station beyond its
// bound fields: the piece label and metres (a Null leaves them as they were
// for a cut), the added metres (the length before the surcharge when the
// norm has one, for the list and the cut; "0" when the operator restarts
// the count of a side with no defects yet), the defect count, the state
// "RIAPRI", the metre interval, fields 201 to 210 and the weaving labels.
// Every way of taking up a piece continues from its measured length
// (lunghezzaMisurata): the end of piece marks the count up, and a count
// that started from the marked-up length was marked up twice.
void applicaPezzaRiaperta(ContestoStazione &ctx, SchermoPezza &schermo, const AgganciPezza &hook,
                          const RecordPezza &riga, ModoRiapertura modo);

// TrovaPezzaOrigine, the station's own origin piece search (a second blank
// typed into an empty field 24): the chosen customer piece number into field
// 24, the declared metres of the "VLK" and "OBQ" listings into field 12.
// Cancelled: nothing written. True when a number was chosen.
bool trovaPezzaOrigine(ContestoStazione &ctx, const SchermoPezza &schermo);

class SceltaPezza {
public:
    enum class Lista { Pezze, Scarti };

    SceltaPezza(ContestoStazione &ctx, SchermoPezza &schermo, DatiSceltaPezza &dati, const AgganciPezza &hook);

    // The activation: the automatic reopening of lblqvdr, the read-only
    // fields of HZM/WYK, the confirmation at once after a barcode. True when
    // the dialog is completed.
    bool attivazione();
    // "Nuova Pezza di Scarto" (always) and F3 (unless [Zerirad] Scarto "NO").
    bool nuovaPezzaScarto();
    bool tastoF3();
    // "Conferma": a new piece; never while new pieces are barred.
    bool conferma();
    // Enter on a row of a list.
    bool riapri(Lista lista, int riga);
    // The Qvd rule of field 0 taking the focus: with no piece to reopen the
    // confirmation runs at once (not when the pieces could not be read).
    // True when it completed the dialog.
    bool ingressoCampo0();
    // CmdRicPezzaOrig / F7.
    void ricercaOrigine();
    // The close box: refused with a message until a choice completed it.
    bool puoChiudere() const;

    bool completata() const { return m_dati.completata; }
    DatiSceltaPezza &dati() { return m_dati; }
    // Where the focus should go after a refusal: 0 = field 0.
    bool fuocoCampo0 = false;
    // ... and in the declared metres, refused as no number.
    bool fuocoCampo1 = false;
    static QString didascaliaMetriDichiarati() { return QStringLiteral("Mt.Dic."); }
    static QString didascaliaNumeroCliente() { return QStringLiteral("Num.Pezza Cli."); }

private:
    bool rifiuta(const QString &messaggio);
    // A customer piece number wider than the piece keeps: said, true.
    bool numeroClienteTroppoLungo();
    bool riapriPezza(const RigaPezzaLista *riga, Lista lista, std::optional<Amount> automatica);
    // `annunciata`: the number was found announced before (a question may
    // have come between): it must be so still when it is reserved.
    bool prenota(const QString &numero, bool annunciata);
    // A column of the work order's origin piece with that number ("" for
    // none); nullopt, the database's message shown, when it cannot be read.
    std::optional<QString> origineLetta(const QString &numero, const QString &colonna);
    // Whether the work order announces any origin piece; nullopt as above.
    std::optional<bool> conOrigini();
    // The pieces of the work order carrying that customer number; nullopt,
    // the database's message shown, when they cannot be counted.
    std::optional<int> contaPezze(const QString &numero);

    ContestoStazione &m_ctx;
    SchermoPezza &m_schermo;
    DatiSceltaPezza &m_dati;
    const AgganciPezza &m_hook;
    std::optional<QString> m_attesa;
};

} // namespace tz
