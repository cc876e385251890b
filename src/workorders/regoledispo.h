#pragma once
// The rules of the work-order form that need neither a window nor the
// database: how a stored value reads in a field, which fields the save
// writes from their text, the boxes a stored row ticks, when two values of
// one column are the same, the row a save stands for, the price of the
// double inspection and the next dye bath. GestTarno applies them to what
// the form shows; tests call them directly.
#include "campidispo.h"
#include "statodispo.h"

#include "core/convert.h"
#include "platform/amount.h"
#include "platform/db/record.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace tz {

// The check boxes and options of the form that stand for flag columns.
struct CaselleDispo {
    CaselleStato stato;
    bool jolly = false;   // "C.Libera" KQ01_FLAG1 "L"
    bool tgrosso = false; // "Tubo Grosso" KQ01_TGROSSO "G"
    bool doppia = false;  // "Doppia visita" KQ01_DOPPIA "D"
    bool uml = false;     // "Lunghezza in yards" KQ01_FLAG2 "Y"
    bool ump = false;     // "Lunghezza in libre" KQ01_FLAG3 "L"
    int opFatt = 0;       // "si" 0, "no" 1, "solo le prove" 2; -1 none chosen
    bool desegnala = false; // "desegnala chiusura" shown (KQ01_FLAG5 "V")
};

// A stored value as its field shows it (empty for Null).
QString testoColonnaDispo(const DbValue &v, TipoCampo tipo);

// The fields the save writes from their text: bound to a column of the
// work order, the first box of a pair, neither the lock token (the save
// writes it) nor the VAT section (its own rule).
bool campoSalvatoDaTesto(const CampoDispo &f);

// The boxes as a stored row ticks them; `colonna` gives a column's value.
// Each letter is read trimmed and in any case, as the queries compare it.
void caselleDaRiga(CaselleDispo &f, const std::function<DbValue(const QString &)> &colonna);

// Two values of one column are the same for the save: Null and the empty
// text alike, numbers by value, times by the moment, the rest as text (each
// engine gives a stored value back in a type of its own).
bool stessoValoreDispo(const DbValue &a, const DbValue &b);

// The VAT section a field names: its leading number rounded to a whole
// one ("1.6" is section 2), as its description box shows it and the save
// stores it.
int64_t numeroSezioneIva(const QString &testo);
// The VAT section's value: Null when blank, else numeroSezioneIva.
DbValue valoreSezioneIva(const QString &testo);

// The row a save stands for, from each field's value and text and from the
// boxes: the saved fields, the VAT section (the workplace's default
// `sezioneIva` when the field reads as 0), 0 for blank totals (24, 25,
// 26), the flag columns, the closure signal taken back when `desegnala`.
// The state columns are the save's own (valoriStatoSalvataggio).
RecordValues valoriDaSalvare(const std::function<DbValue(const CampoDispo &)> &valoreDi,
                             const std::function<QString(const CampoDispo &)> &testoDi, const CaselleDispo &caselle,
                             const QString &sezioneIva, bool desegnala);

// Two texts of a field differ as the form shows them: blanks at either end
// do not show (the imports store texts padded to their column, the fields'
// rules trim them), so they change nothing. But the norm's code with the
// one blank after it an importer leaves is another code than without
// (codiceDellaChiave): of a norm kept under both spellings, another norm.
bool testoDispoCambiato(const CampoDispo &f, const QString &a, const QString &b);

// How one field of a save stands, from its text as typed, as loaded and as
// stored now (each as the form shows it). `riempito`: the last change of
// the field was a rule's fill (the customer's data), not the user's typing.
enum class ModificaDispo {
    Nessuna,   // the user left it as loaded, or changed it as the stored row did
    Utente,    // only the user changed it: his text is saved
    Cede,      // a rule filled it, another writer changed it: the stored text stays
    Conflitto, // both changed it, to different texts
};
ModificaDispo modificaDispo(const CampoDispo &f, const QString &digitato, const QString &caricato,
                            const QString &registrato, bool riempito = false);

// A field or box both the user and another writer changed since the load:
// its caption, the text stored now and the user's, as the form shows them.
struct ConflittoDispo {
    QString campo;
    QString registrato;
    QString digitato;
    bool operator==(const ConflittoDispo &) const = default;
};
// A field's caption in a message: its label, or "campo <n>" for one without;
// a label several fields share is numbered from the second on.
QString nomeCampoDispo(const CampoDispo &f);

// The boxes, each with its caption, its text for a message ("sì", "no"; the
// invoicing option by its caption) and whether two tickings differ.
struct CasellaDispoNominata {
    QString nome;
    std::function<QString(const CaselleDispo &)> testo;
};
const QList<CasellaDispoNominata> &caselleDispoNominate();

// The lines of a refused save's message: one a conflict, "<campo>:
// registrato "<x>", digitato "<y>"".
QString righeConflittiDispo(const QList<ConflittoDispo> &conflitti);

// What another writer changed since the load, over the fields as loaded
// (`caricati`) and the boxes as loaded: one line a field or box whose
// stored value reads otherwise now, "<campo>: era "<x>", ora "<y>"".
QString cambiatiDopoLaCarica(const std::array<QString, NumeroCampiDispo> &caricati, const CaselleDispo &caselleCaricate,
                             const std::function<DbValue(const QString &)> &registrato);

// What a save of an existing order keeps of the user's edits over the row
// as stored now (`registrato`): the fields he changed since the load
// (`toccato`, see modificaDispo) take his values, and the boxes he changed
// take his ticks in `caselle`, the stored ones elsewhere. A change over a
// column or box that another writer changed too since the load, to
// something else, is a conflict; a rule's fill (`riempiti`) gives way to
// the stored value instead.
struct UnioneDispo {
    std::array<bool, NumeroCampiDispo> toccato{};
    CaselleDispo caselle;
    QList<ConflittoDispo> conflitti;
    bool conflitto() const { return !conflitti.isEmpty(); }
};
UnioneDispo unisciModifiche(const std::array<QString, NumeroCampiDispo> &campi,
                            const std::array<QString, NumeroCampiDispo> &caricati,
                            const std::array<DbValue, NumeroCampiDispo> &valori, const CaselleDispo &caselle,
                            const CaselleDispo &caselleCaricate,
                            const std::function<DbValue(const QString &)> &registrato,
                            const std::array<bool, NumeroCampiDispo> &riempiti = {});

// The columns of `valori` whose value is not the stored row's (the norm's
// code told by its spelling, as testoDispoCambiato tells it).
RecordValues soloDiversi(const RecordValues &valori, const std::function<DbValue(const QString &)> &registrato);

// The price once "Doppia visita" changed: twice the typed price when the
// box is ticked, half when not; an empty price counts as 0. A price that is
// no number, or whose double is past what an amount holds, has no adjusted
// value: nullopt, with `rifiuto` saying why (never a 0 written over it).
std::optional<Amount> prezzoDoppiaVisita(const QString &prezzo, bool doppia, QString *rifiuto = nullptr);

// The dye bath after the customer's `bagni` of one article, design and
// colour: "1" when there is none, the highest plus one when all are
// numbers; nullopt when one of them is not a number.
std::optional<QString> prossimoBagno(const QStringList &bagni);

// The values of the fields the save writes, read from their texts as the
// form shows them (amounts and dates as typed, blank: Null; the VAT section
// by its leading number). The first text that cannot be stored is named:
// `campo` is its field and `messaggio` what the user is told; the save
// stops there with everything typed still on the form.
struct ValoriCampiDispo {
    std::array<DbValue, NumeroCampiDispo> valori{};
    int campo = -1;
    QString messaggio;
};
ValoriCampiDispo valoriCampiDispo(const std::array<QString, NumeroCampiDispo> &campi);

// The save asks "Vuoi inviare la disposizione al magazzino?" when it comes
// from the visible "Registra", the print lamp is on ([Dispo] StampDispo),
// the form was not opened by a sheet ("ApriScheda"), the order was not sent
// already (field 96 "I") and it has a customer (field 1).
bool chiedeInvioMagazzino(bool daRegistra, bool stampDispo, const QString &provenienza, const QString &campo96,
                          const QString &cliente);

// After a save a "WJ" workplace ([Controllo] Ditta) is asked for the
// certification type the order does not have yet.
bool mancaCertificazione(const QString &ditta, const QString &certificazione);

// Why an order is not deleted: the pieces and packing lists that still
// hang on it and the origin pieces stations are inspecting, the first 30
// of each listed.
QString eliminazioneRifiutata(const QString &numero, const QStringList &pezze, const QStringList &packingList,
                              const QStringList &origineInVisita = {});

// The copy of an order whose norm's profile is "SVN" and whose notes ask
// for labels ("IMBARC", either case) asks whether the copy needs them too;
// on No the first such mark leaves the notes.
bool chiedeImbarchettatura(const QString &profilo, const QString &note);
QString senzaImbarchettatura(QString note);

// The metres typed for a return of unworked fabric: nullopt when nothing is
// returned, with `rifiuto` empty (blank, 0) or saying why (no number, less
// than 0).
std::optional<Amount> metriResi(const QString &testo, QString *rifiuto);
// All the order's remaining metres are returned: inspected and returned
// reach the loaded metres (then the user is asked whether it is done).
bool resoCompleto(Amount caricati, Amount visitati, Amount resi);

// A number typed for an order numbered elsewhere ("Nuova Esterna"): seven
// or eight characters, counted without the surrounding blanks the save drops.
bool numeroEsternoValido(const QString &testo);

// What the user is told about a field's text that its rule refuses: the
// retouching times (fields 76, 77) written HHH:MM, the widths (3, 4, 30)
// the number they read as, written with "." and without leading or
// trailing zeros, the dates (14, 15) dates; empty when the text passes
// (blank always does, and so does every other field).
QString rifiutoCampoDispo(int campo, const QString &testo);

// A stored touch-up or processing time, "HHH:MM" (three digits, ":", two
// digits; Null or empty: 0), as minutes; nullopt when the text is no such
// time. The form's fields 76 and 77 take only what this reads, since the
// stopwatch and the station add their minutes to it.
std::optional<int> minutiTempoDispo(const QString &totale);
// Minutes as such a stored total: hours zero-padded to three digits, ":",
// minutes in two; nullopt from 1,000 hours on (and below 0), which the six
// characters cannot hold: written as the last six characters of a longer
// text, 1,000 hours would read back as none.
std::optional<QString> testoTempoDispo(int minuti);

// The article is longer than the workplace's limit ([Dispo] MaxArt, as
// typed there; none or 0: no limit).
bool articoloOltreIlLimite(const QString &articolo, const QString &limite);

} // namespace tz
