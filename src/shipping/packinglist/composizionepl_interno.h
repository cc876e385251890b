#pragma once
// What the composition of new packing lists (componiPackingList) shares
// between its steps, for them alone. The files along the steps:
//   preparazionepl.cpp  what is read and asked before any transaction opens:
//                       the ticked pieces and their work orders, the lists
//                       they make, the supplier metres, the dispatch and
//                       the notes of the work orders;
//   composizionepl.cpp  each list's transaction, then what is told once
//                       every list is stored.
#include "shipping/packinglist/packinglist.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace tz::composizionepl {

// A ticked piece as read before the transaction.
struct PlcPezza {
    int riga = 0; // index in the request's list
    QString dispo;
    // The work order as the piece row stores it, with the one blank after
    // its number an importer may leave: the row is written by this key.
    QString dispoSalvata;
    DbValue codProg;
    Amount mtLordi;
    std::optional<Amount> bonifico, percBon;
    QString commento;
    bool libera = false;  // link 0 or below (Null is not free)
    Amount numero;        // KQ02_NUM_PEZZA as read
    QString scelta;       // KQ02_SCELTA as read, as the wizard's row shows it
    int64_t versione = 0; // its save count as read
    // The whole row as read: its values, the names (upper-case) shared by
    // every piece of the work order's query. Made into a map only for the
    // message of a refusal.
    std::shared_ptr<const QStringList> nomi;
    QList<DbValue> valori;
    QHash<QString, DbValue> letta() const
    {
        QHash<QString, DbValue> out;
        for (qsizetype c = 0; nomi && c < nomi->size() && c < valori.size(); ++c)
            out.insert(nomi->at(c), valori.at(c));
        return out;
    }
};

// The captions of the columns a list takes from its pieces, for the message
// that names what another workplace changed.
const QHash<QString, QString> &plcDidascalie();

// One list to create: its pieces (indexes into the ticked pieces).
struct PlcGruppo {
    QList<int> pezze;
    QStringList dispo; // work orders of its pieces, first appearance order
};

struct PlcDispo {
    // The work order's key as its row stores it (an importer may leave the
    // one blank after it where its pieces and the wizard's rows have none):
    // every write addresses the row by it.
    QString chiave;
    // Every spelling of its code a work order is stored under: two work
    // orders when both are ("2600001" and "2600001 ").
    QStringList chiavi;
    QHash<QString, QString> clienti; // KQ01_CLIENTE trimmed, by each spelling's key
    DbValue stato, pezzeCon, mtFattur, note;
    std::optional<QString> cliente; // KQ01_CLIENTE trimmed; nullopt when the row is missing
    int senzaLista = 0;             // pieces on no list now
    int spuntateLibere = 0;         // ticked pieces of it that will be linked
    // The same of the other work order of a number kept under both
    // spellings, by its key: each is asked of on its own.
    struct Altra {
        DbValue stato;
        int senzaLista = 0;
        int spuntateLibere = 0;
        DbValue mtFattur;
        DbValue note;
    };
    QHash<QString, Altra> altre;
    // The key of a piece's own work order (`salvata`, its code as stored):
    // the one stored under its spelling when there is one, else the one read.
    QString schedaDi(const QString &salvata) const { return chiavi.contains(salvata) ? salvata : chiave; }
    // The delivered metres of the work order of key `scheda` as read.
    DbValue metriDi(const QString &scheda) const { return altre.value(scheda, {{}, 0, 0, mtFattur, {}}).mtFattur; }
    // The work order of key `scheda` named to the clerk: its number `n`;
    // of two kept under both spellings the one with the blank in quotes, or
    // the two read alike.
    QString nome(const QString &n, const QString &scheda) const
    {
        return chiavi.size() > 1 && scheda != n ? u'"' + scheda + u'"' : n;
    }
};

// Everything read and answered before the first list's transaction opens;
// each transaction checks again what it relies on.
struct PlcPreparazione {
    QList<PlcPezza> pezze;          // the ticked pieces, in the request's order
    QHash<QString, PlcDispo> dispo; // their work orders and the ticked ones, by number trimmed
    QList<PlcGruppo> gruppi;        // the lists, in the order they are made
    QStringList daEvadere;          // ticked work orders, trimmed
    // Each list's supplier metres as typed; nullopt where none was asked.
    QList<std::optional<Amount>> metriFornitore;
    // Open work orders that this run delivers completely (lblEva "S"), by
    // their keys.
    QSet<QString> evadiAperte;
    QHash<QString, QString> noteDispo; // the note typed for a ticked work order, by its number
    Amount maxDif;                     // the customer's maximum allowance; 0 for none
    // A work order is dispatched with the last list that holds its pieces;
    // ticked work orders without pieces here, with the last list.
    QHash<QString, int> ultimoGruppo;

    // The work order of that number as read (every one the run names is).
    const PlcDispo &dispoDi(const QString &n) const;
    // The key of the piece's own work order: of a number kept under both
    // spellings, the one its spelling names.
    QString schedaDellaPezza(const PlcPezza &p) const { return dispoDi(p.dispo).schedaDi(p.dispoSalvata); }
};

// The condition on KQ02_PEZZE of a work order's pieces on no list, its
// number bound twice (codiceComeSalvato) and the key of its row given as
// `chiave` (a column or a placeholder). A piece an importer stored with the
// one blank after the number is the work order's; of a work order kept
// under both spellings (two work orders) each spelling's pieces are its own.
QString plcSenzaLista(const QString &chiave);

// Whether the work order stored as `chiaveDispo`, one of those the ticked
// number names (`d`), was ticked itself: a twin whose row was left unticked
// is not dispatched. Rows that carry no stored key, or none of this
// number's, tick every work order it names.
bool plcSpuntata(const RichiestaComposizione &r, const PlcDispo &d, const QString &chiaveDispo);

// A step that fails: the single list of "Fine (Stampa)" says so in the
// command's words; the grouped lists name the step. `testo` goes into
// `esito.errore`.
void plcFerma(const RichiestaComposizione &r, EsitoComposizione &esito, const QString &testo);
// A refusal because another workplace changed what the run read: named
// whatever the profile.
void plcRifiuta(EsitoComposizione &esito, const QString &testo);

// Reads the ticked pieces and their work orders, groups them into lists and
// asks every question of the run, in that order. False when the run stops
// here, said (nothing ticked, a read failed, a refusal).
bool plcPrepara(const QString &conn, const RichiestaComposizione &r, PlcPreparazione &prep, EsitoComposizione &esito);

// The customer a code names, as a list stores it (KQ04_DESTINATAR): the
// number the code reads as ("0100" and " 100" are customer 100), else the
// text without its blanks; two codes name one customer when these agree.
QString plcCliente(const QString &codice);
bool plcStessoCliente(const QString &a, const QString &b);

} // namespace tz::composizionepl
