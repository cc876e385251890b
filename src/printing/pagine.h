#pragma once
// What the full work-order print form does when an entry of its print list
// is chosen (the options page in front, captions and presets per code), when
// a filter field changes, when a language is chosen, and the small buttons
// that only move values between its controls (reset, "=", the explicit
// work-order and delivery-note lists). Plain logic on SelezioneStampa and
// the form's Aspetto; the form applies the result to its widgets.
#include "impostazionistampe.h"
#include "predefiniti.h"
#include "querystampa.h"
#include "selezionestampa.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

namespace tz::stampe {

// The options page a print code's text shows (the text trimmed and
// upper-cased; frmQVD shown or not), without the other presets.
int paginaDi(const QString &voce, bool frameQvd);

// Click of the print list, also run when a caller selects an entry: the
// entry goes trimmed into the print box, its page comes in front and its
// captions and presets are set. Nothing else is reset: a state option or a
// caption one code chose stays when another is clicked.
// The reduced form runs the same click on its own list: every code it offers
// gets here the page and presets its own table gives (it has no frmQVD, so
// frameQvd is false there); the captions and frames set for controls it
// does not carry (chkd100, chkNoComme, frmSblocco) it ignores.
void clickElenco(SelezioneStampa &sel, Aspetto &asp, const QString &voce, const ImpostazioniStampe &imp,
                 const QDate &oggi);
// Double click: the entry goes into the print box (the click ran already);
// the form then runs the print with Index 0.
void doppioClickElenco(SelezioneStampa &sel, const QString &voce);

// optLingua(indice): the language number the layouts read ("Predefinita"
// and "Italiano" both give "1").
void optLinguaClick(SelezioneStampa &sel, int indice);

// What a change of txtCampo(indice) looks up; tests replace it. Each
// gives std::nullopt when its read fails, never the empty answer of a
// look-up that found nothing.
struct LettureCampi {
    // The customer's name of the company, empty when none.
    std::function<std::optional<QString>(int ditta, int codice)> nomeCliente;
    // The date of packing list `numero` of `anno` (both trimmed text), as shown; empty when none.
    std::function<std::optional<QString>(const QString &numero, const QString &anno)> dataPackingList;
    // "hofftc hofftt" of the work order's first piece (by progressive); a single
    // blank when it has none.
    std::function<std::optional<QString>(const QString &dispo)> stabilita;
    // The main connection's tables.
    static LettureCampi database();
};

// Change of txtCampo(indice) (the new text is already in sel): customer
// names beside fields 0 and 1, the shipping date of the packing list of
// fields 44/69, fields 23/24 mirrored into 94/106, the stability of the
// work order of field 2 into field 55. A failing look-up changes nothing.
// The reduced form (Profilo::Ridotto) carries no fields 94 and 106.
void cambioCampo(SelezioneStampa &sel, Aspetto &asp, int indice, const ImpostazioniStampe &imp,
                 const LettureCampi &letture, Profilo profilo = Profilo::Completo);

// The change reactions of every field whose text differs from `prima`, in
// the order of the fields: a field written by a command (the reset, a
// search, "=") reacts as one typed.
void cambiDopo(const QMap<int, QString> &prima, SelezioneStampa &sel, Aspetto &asp, const ImpostazioniStampe &imp,
               const LettureCampi &letture, Profilo profilo = Profilo::Completo);

// What an opener hands the full form (core/argomentiform.h pairs): daDispo,
// aDispo, dispo (one work order by its key as its row stores it: both ends
// of the range, and dispoAperta), daCliente, aCliente, stato ("0" to "4"), stampa (an entry of the
// list, or its code), esegui ("SI": the print runs at once, on behalf of the
// opener: lblRitorno "SI"). Pairs come after the reset, as the work-order
// form's buttons always ask. A text without pairs is one work order: the
// range from it to it, nothing else changed. `elenco` is the print list.
struct EsitoArgomenti {
    int riga = -1;       // the entry of `elenco` selected, -1 for none
    bool esegui = false; // the opener asked for the print at once
};
EsitoArgomenti applicaArgomenti(SelezioneStampa &sel, Aspetto &asp, const QStringList &elenco,
                                const QString &argomento, const ImpostazioniStampe &imp, const QDate &oggi);

// Enter in field 66: its text becomes the last entry of lstDispo (an empty
// text too) and the field is emptied.
void invioDispo(SelezioneStampa &sel);
// "+" / "-": opens the explicit work-order list (work-order range opened
// wide) or closes it (list emptied).
void cmdMulti(SelezioneStampa &sel);
// "=": the lower bound of a range copied into its upper bound
// (0: customers, 1: work orders, 2: pieces, 3: customer piece numbers).
void cmdUgualeDispo(SelezioneStampa &sel, int indice);

// Enter in the "DDT:" box: when it holds more than blanks, year + " - " +
// the text as typed becomes the last entry of lstddt and the box is
// emptied. False (nothing changed) otherwise.
bool invioDdt(SelezioneStampa &sel);
// A delivery note the search returned (empty: cancelled, nothing added).
void aggiungiDdt(SelezioneStampa &sel, const QString &numero);
// "Rimuovi": the entry at `riga` (-1: none selected, nothing happens).
void rimuoviDdt(SelezioneStampa &sel, int riga);

// The field a calendar button writes into: "CmdRicData" index + 4,
// "CmdRicDatagiac" index + 31, "CmdRicDataProd" index + 11.
int campoDelCalendario(const QString &pulsante, int indice);

// "&Ripristina": the range filters back to their defaults, state "le Aperte
// e le Visitate". Check boxes, the print code, the lists and the other
// option groups keep their values. Fields 94 and 106 follow 23 and 24 as
// their change does. The reduced form (Profilo::Ridotto) writes seven
// nines as the upper piece and packing-list bounds and empties the
// delivery-note dates 13 and 14.
void ripristina(SelezioneStampa &sel, const QDate &oggi, Profilo profilo = Profilo::Completo);

} // namespace tz::stampe
