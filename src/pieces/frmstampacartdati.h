#pragma once
// What the office piece form ("Tarno ZT   Ristampa Cartellini") shows, as
// plain logic: the workplace's settings that change its layout, the load of
// one work order with its piece list and grid, the label slots of its norm,
// and which piece commands a loaded piece allows. The form only shows what
// these return.
#include "platform/dbvalue.h"
#include "station/caricadispo.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tz::pieces {

// The settings the form reads at start and activation, compared as exact
// text (case counts); a missing key reads as empty.
struct ImpostazioniStampaCart {
    QString pan{};     // TarnoZT.ini [Varie] Pan
    QString potere{};  // TarnoZT.ini [Varie] Potere
    QString zg{};      // zerirad.ini [Zerirad] ZG
    QString wj{};      // zerirad.ini [Varie] WJ
    QString retro{};   // zerirad.ini [Varie] Retro
    QString pad{};     // zerirad.ini [Campi] PaD
    QString qvd{};     // zerirad.ini [Zerirad] Qvd
    QString telaio{};  // zerirad.ini [Zerirad] telaio
    QString idPezza{}; // zerirad.ini [Zerirad] IdPezza
    QString jy{};      // zerirad.ini [Varie] JY
    // zerirad.ini stands but could not be read: none of its keys is known,
    // not even how the workstation numbers its pieces (IdPezza) or which
    // face new defects go on (Retro). The form opens nothing (activation).
    bool zeriradIlleggibile = false;
    // TarnoZT.ini stands but could not be read: whether the workstation may
    // change delivered and invoiced pieces (Potere) is not known. The form
    // opens nothing either.
    bool tarnoIlleggibile = false;

    // The two files as they stand, each read once, whole.
    static ImpostazioniStampaCart daFile();

    bool generale() const { return idPezza == u"generale"; }
    bool haPotere() const { return potere == u"S"; }
    // "Pannelli" for Pan "P", else the design "Nuance"; a norm of the
    // "Quzo"/"Quzp" scheme makes it "Dif.Prev." at activation.
    QString didascaliaPan(const QString &psp = {}) const;
    // FrmSartena shown with ZG "S".
    bool sartena() const { return zg == u"S"; }
    // The two map buttons of the piece frame hidden and "Stampa pdf" shown.
    bool pdfInveceDiMappe() const { return zg == u"S" || wj == u"WJ"; }
    // chRetro shown (any text but blanks); ticked and captioned "Rovescio"
    // for exactly "Rovescio".
    bool retroVisibile() const { return !retro.trimmed().isEmpty(); }
    bool retroSpuntato() const { return retro == u"Rovescio"; }
    // Caption of the field 14 label: "Pan.Dif." for PaD "s", else "Lotto";
    // a norm of the "Quzo"/"Quzp" scheme makes it "Val.Col." at activation.
    QString didascalia14(const QString &psp = {}) const;
    bool telaioVisibile() const { return telaio == u"s"; }
    // Caption of the test frame's label 49.
    QString didascalia49() const;
    // "K" and field 350 shown.
    bool kVisibile() const { return jy == u"JY"; }
};

// ------------------------------------------------------------ the grid

inline constexpr int ColonneGriglia = 20;

// The second sort column after the work order for the grid column clicked
// last (lblOrdine); columns without an order of their own, and "0", give the
// workplace's number.
QString ordinePerColonna(int colonna, bool generale);

// The pieces the list shows: every piece of the work order, except that an
// open work order ("A", in any letters) without "Mostra anche pezze non
// chiuse" shows only closed ("S") and scrap (9000 and over) pieces. Conditions on "p", bound
// with the work order's code as its row stores it (parametriPezzeDellaDispo:
// its pieces under the code or with the one blank an importer leaves after
// it; of a work order kept under both spellings, those of its own).
QString filtroPezze(const QString &statoDispo, bool tuttePezze);

// The code of the work order `dispo` names, as its row stores it, for
// parametriPezzeDellaDispo: of two kept under both spellings, the one named
// as typed (with the one blank an importer leaves, or without), else the
// one there is. `dispo` itself when none is found or the read fails.
QString codiceDispoSalvato(const QString &dispo, const QString &connection = {});

// The two values the work order's grid derives for each row: the grade in
// the norm's notation (ScCLI), and the comment with its codes resolved in
// Italian (Note), taken when it differs from the stored Note.
QString sceltaClienteGriglia(const QString &scelta, const QString &norma, const QString &connection = {});
QString noteGriglia(const QString &notePure, const QString &note, const QString &connection = {});
// Their grid positions.
inline constexpr int ColonnaScCli = 2;
inline constexpr int ColonnaScelta = 1;
inline constexpr int ColonnaNotePure = 10;
inline constexpr int ColonnaNote = 11;
// The gross metres, the allowance and the net weight, shown with the
// thousands grouped and two decimals ("###,##0.#0").
inline constexpr int ColonnaMtLordi = 3;
inline constexpr int ColonnaBonifico = 4;
inline constexpr int ColonnaPeso = 5;

// ------------------------------------------------------------ the load

struct CaricamentoDispo {
    enum class Esito {
        Caricata,       // pieces listed, customer and norm found
        DispoAssente,   // "La scheda richiesta non esiste"
        NessunaPezza,   // nothing listed: no message
        ClienteAssente, // pieces listed, no customer parameters
        NormaAssente,   // pieces listed, no norm
        Errore,         // the database failed
    };
    Esito esito = Esito::Errore;
    QString messaggio;

    QHash<int, QString> campiDispo; // the visible work-order fields (1..7, 36) and the hidden 8
    QHash<QString, DbValue> scheda; // the work-order row, by upper-case column name
    QString codice;                 // its code as the row stores it: the key of its pieces
    // The norm's row, by upper-case column name; read too when the load
    // stops at the customer (ClienteAssente), for the pieces it lists.
    QHash<QString, DbValue> rigaNorma;
    QString stato;                  // KQ01_STATO
    QString norma, psp;             // KQ01_NORMA, its KQ11_PSP
    bool yarde = false;             // KQ01_FLAG2 "Y"
    int lingua = 0;                 // KQ01_LINGUA read as a number, 0 to 3

    QString sqlGriglia;             // GridPezze's rows (ModelloGriglia)
    Params paramsGriglia;
    QList<DbValue> numeri;          // ListPezze: the workplace's number, grid order
    QList<DbValue> progressivi;     // the progressive of each listed piece
    QList<DbValue> globali;         // the global number of each listed piece
    // Each listed piece's save count and row (every column, upper-case
    // names) as listed: the commands on the list's entries refuse a piece
    // another workstation saved since, naming what it changed.
    QList<DbValue> versioni;
    QList<QHash<QString, DbValue>> righe;
    bool nonChiuse = false;         // "Ci sono delle pezze non chiuse."
    // The two counts could not be read: whether pieces are open is not
    // known, and the warning's place says so (testoNonChiuse).
    bool nonChiuseIlleggibili = false;
    std::array<SlotEtichetta, 5> slot{}; // the norm's label slots, ticked
    // QzMagaEtic.ini stands but could not be read: the slots have no names,
    // and the form says why.
    bool nomiIlleggibili = false;
};

// The rows of work order `dispo`, as a piece's row stores it (that
// spelling first), and of its norm, for a piece shown that is no longer
// of the work order loaded (moved since): its field rules and its defects
// go by them. Empty rows when the work order or its norm is not there;
// nullopt with the database's words in `errore` when they cannot be read.
struct RigheDispoPezza {
    QHash<QString, DbValue> scheda;    // by upper-case column name
    QHash<QString, DbValue> rigaNorma; // by upper-case column name
};
std::optional<RigheDispoPezza> righeDispoDellaPezza(const QString &dispo, const QString &connection = {},
                                                    QString *errore = nullptr);

// The norm a work order names (its KQ01_NORMA), as the row keeps it: the
// one blank after the code an importer leaves is kept, so that of a norm
// kept under both spellings, two norms, the work order's own is read.
QString normaDellaScheda(const DbValue &norma);

// Whether a work order's lengths are in yards: its KQ01_FLAG2 is "Y".
bool dispoInYarde(const DbValue &flag2);

// The visible work-order fields (1..7, 36) of a work-order row (columns by
// upper-case name), and the hidden field 8, the weight per metre that the
// weight check on leaving the net weight compares with.
QHash<int, QString> testiCampiDispo(const QHash<QString, DbValue> &scheda);

// What the warning about open pieces says, and whether it is shown, for a load.
QString testoNonChiuse(const CaricamentoDispo &c);
bool avvisoNonChiuse(const CaricamentoDispo &c);

// The texts of the load's refusals.
QString messaggioDispoAssente();
QString messaggioClienteAssente();
QString messaggioNormaAssente();

// The layout name of a slot value; empty: QzMagaEtic.ini [Etichetta<n>]
// Nome, as the station's slot reader reads it.
using NomeLayoutFn = std::function<QString(int numero)>;

// Loads the work order as the form's "TrovaDispo" does; every value typed
// is bound. `ordine`: the grid column clicked last (0 at design).
CaricamentoDispo caricaDispo(const QString &dispo, int ordine, bool tuttePezze, bool generale,
                             const NomeLayoutFn &nomeLayout, const QString &connection = {});

// ------------------------------------------------------------ one piece

// The piece frame's fields bound to a piece column (several fields may
// show one column), in the frame's order.
struct CampoPezza {
    int indice;
    const char *colonna;
};
const std::vector<CampoPezza> &campiPezza();
// The column of a piece field; empty for a field bound to none.
QString colonnaCampoPezza(int indice);
// The texts the bound fields show for a piece row (columns by upper-case name).
QHash<int, QString> testiCampiPezza(const QHash<QString, DbValue> &riga);

} // namespace tz::pieces
