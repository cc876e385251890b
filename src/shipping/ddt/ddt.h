#pragma once
// Delivery notes ("bolle", DDT): the head row KQ16_BROGLIACCIO, numbered per
// year, whose goods are the packing lists that carry its number and year
// (KQ04_N_BOLLA, KQ04_ANNO_B; "0" = on no note) and, through them, their
// pieces. Plain logic: the form fills the requests; these functions ask
// their questions through the prompt service before any transaction opens,
// write each note in one transaction, and tell the user only after the
// commit.
#include "platform/amount.h"
#include "platform/db/database.h"
#include "platform/db/sqlnumeri.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace tz {

// Declares the delivery-note tables and the columns they add to shared ones.
void registerDdtSchema();

// ---- Numbering and weights ----------------------------------------------------

// zerirad.ini [Zerirad] PesoTubo, the kg of the tube each piece is rolled on:
// the text read as a decimal number ("0,5", and "0.5" alike); 0.4 when it is
// missing, not a number, zero or negative.
Amount pesoTubo(const QString &testo);
// Read afresh from zerirad.ini; nullopt when the file stands but cannot be
// read (no right to it, a share not reached), which is no file without the
// key: every note would weigh its tubes at 0.4 kg.
std::optional<Amount> leggiPesoTubo();
// What the clerk is told then; nothing is weighed.
QString pesoTuboIlleggibile();

// The next number of `anno` inside `tx`, with the head table locked: the
// year's last number in the order of the number left-padded with zeros to
// five characters, plus one; "1" for a year without notes. Should that
// number be taken (a number of six digits sorts before it), the next free
// one. A last number that is not a whole number stops it: nullopt with
// `errore`.
std::optional<QString> prossimoNumeroBolla(Transaction &tx, const QString &anno, QString *errore = nullptr);

// Packing lists of `anno` that carry note `numero` (compared as numbers)
// although no head has it: their head was deleted by hand through the
// maintenance grid. A note given that number, new or renumbered, would take
// their pieces, so such a number counts as taken. nullopt on failure.
std::optional<int64_t> listeConNumeroBolla(Transaction &tx, qlonglong numero, qlonglong anno);

// The head rows of a note, compared by value ("12" and "012" are the same
// note): two bound parameters, number then year.
QString condizioneTestaDellaBolla(const Dialect &d);
// The packing lists of a note, compared the same way, so that every reader
// of a note (its deletion, its print, the customer exports) takes the lists
// the note took: two bound parameters, number then year.
QString condizioneListeDellaBolla(const Dialect &d);
// The first key of the order in which a note's pieces give its customer
// (the first piece's KQ01_CLIENTE): the pieces whose work order names one
// come first. A piece whose work order is gone, or names no customer,
// would leave the note without its customer, and the note would load and
// mail without the customer's switches and addresses.
QString primaLePezzeConCliente();
// The head of a packing list's note: giuntaTestaDellaBolla
// (platform/db/sqlnumeri.h).

// Reason for transport of a note whose sample piece has progressive `prog`:
// "RESO NON LAVORATO" from 8000 to 8999 (returns of unworked goods), else
// "RESO LAVORATO". The sample is the note's piece with the LOWEST
// progressive, so a note mixing both kinds always reads the same.
QString causaleDaProgressivo(int64_t prog);

// Parcels and weights of a note, from its pieces: net = sum of the net
// weights, parcels = pieces that have a piece number, gross = net + parcels
// x tube weight; the sample progressive for the reason.
struct PesiBolla {
    Amount netto, lordo;
    int colli = 0;
    int64_t progressivoCampione = 0; // lowest progressive; 0 with no piece
};
// The pieces are those of the lists whose note number and year are the
// texts given (a note being made), or those whose texts read as the same
// numbers ("007" is note 7), as the loading of an issued note finds them.
enum class FiltroPesi { ComeTesti, ComeNumeri };
std::optional<PesiBolla> pesiBolla(Transaction &tx, const QString &numero, const QString &anno, Amount tubo,
                                   FiltroPesi filtro = FiltroPesi::ComeTesti);

// ---- Creation -----------------------------------------------------------------

// A ticked row of LstDispo: the packing list's number and year as shown.
struct ListaPerBolla {
    QString numero, anno;
    // The list's internal id as the rows were read (KQ04_NUM_PACKL_KQ02):
    // a list made since under the same number and year is another list.
    // 0: the list by its number and year alone.
    qint64 id = 0;
};

struct RichiestaBolla {
    QList<ListaPerBolla> liste; // the ticked rows, in list order
    // The customer the lists were listed for: a list given to another
    // customer since is not linked. Empty: not compared.
    QString cliente;
    bool unDdtPerPl = false;    // chkddtxpl "Un ddt per pl"
    QDate oggi = QDate::currentDate();
    std::optional<Amount> tubo;  // tube weight; none: zerirad.ini PesoTubo read afresh
    // Tests: runs inside each note's transaction once its lists are linked,
    // before the head is written; false fails the transaction there.
    std::function<bool()> guasto;
};

struct BollaCreata {
    int64_t id = 0;              // KQ16_ID read back from the insert
    QString numero, anno;
    QDate data;
    QString causale;
    PesiBolla pesi;
    QStringList liste;           // "numero/anno" of its packing lists
};

struct EsitoBolla {
    bool ok = false;             // every note asked for was created
    QList<BollaCreata> bolle;    // committed notes, in order of creation
    // After "Fine": the note the form opens with CaricaBolla (whose loading
    // asks chiediRicalcoloPesi). After "Un ddt per pl": none, the form shows
    // its start page.
    std::optional<BollaCreata> daAprire;
    QString errore;              // why it stopped (shown already)
};

// The ONE creation routine: one note holding every list of `r.liste`, in a
// transaction of its own: the number under the head table's lock, each list
// linked only while it is still on no note, then the head (reason, "ROTOLI
// DI TESSUTO", carriage and transport 1, weights and parcels). A unique-key
// conflict is retried with a fresh number. Shows no message; nullopt with
// `errore` when nothing was stored.
std::optional<BollaCreata> creaBolla(const QString &conn, const QList<ListaPerBolla> &liste, const RichiestaBolla &r,
                                     QString *errore = nullptr);
// "Fine = Conferma generazione bolla" (cmdFINE): with "Un ddt per pl" the
// per-list creation; else one note for all ticked lists, to be opened.
// "Nessun packinglist selezionato" with none ticked: no number used.
EsitoBolla cmdFINE(const QString &conn, const RichiestaBolla &r);
// One note per ticked list (consecutive numbers), then "Sono state create
// le bolle numero: " with " n;" per note. A list that fails stops the run
// with its message; the notes made before it stand and are listed.
EsitoBolla CreaBollePerPL(const QString &conn, const RichiestaBolla &r);

// The question the loading of a note asks, "Si desidera ricalcolare i pesi e
// il numero dei colli?"; on Yes the net and gross weight and parcels of the
// head row the page shows (by its id) are computed again from the note's
// pieces, found as the loading found them, and stored; a duplicate head of
// the same note keeps its own, and a head renumbered meanwhile elsewhere
// keeps its weights (it is told as no longer stored). The new values, or nullopt on No or failure
// (a failure is shown; a head no longer stored is told as such).
// Without a tube weight (`tubo` none: zerirad.ini could not be read)
// nothing is asked and nothing recalculated; pesoTuboIlleggibile() is shown.
// With `versioneCaricata`, the head's save count (KQ16_VERSIONE, Null 0) as
// the page loaded it: a head another office saved while the question was
// open keeps what it stored, and the message says it.
std::optional<PesiBolla> chiediRicalcoloPesi(const QString &conn, int64_t idTesta, const QString &numero,
                                             const QString &anno, std::optional<Amount> tubo,
                                             std::optional<int64_t> versioneCaricata = std::nullopt);
// The same without the question. `assente` (when given) says whether the
// nullopt came from a head row no longer stored; `cambiata` (when given)
// holds, for a head saved since `versioneCaricata`, what it stores now.
std::optional<PesiBolla> ricalcolaPesi(const QString &conn, int64_t idTesta, const QString &numero,
                                       const QString &anno, Amount tubo, bool *assente = nullptr,
                                       std::optional<int64_t> versioneCaricata = std::nullopt,
                                       QString *cambiata = nullptr);

// ---- Deletion -----------------------------------------------------------------

// Cambiata: the customer or the packing lists the question named were
// changed by another workstation before the answer; nothing is deleted.
enum class EsitoEliminazioneBolla { Eliminata, Fatturata, Annullata, NumeroNonValido, Errore, Cambiata };

// EliminaBolla (number, year as typed or cut from a list row): refused with
// "Non è possibile eliminare il DDT perché alcune pezze sono già state
// fatturate" when a piece is invoiced unless `potere` (TarnoZT.ini [Varie]
// Potere "S"); asks "Sei sicuro di voler eliminare la bolla numero ... del
// cliente ...?" ("ATTENZIONE!"); then in one transaction frees the lists
// (number and year "0", the date kept), logs "<number>-<today>" in
// KQ10_MEMORIA and deletes the head. Number and year must be whole numbers.
// `potereIlleggibile`: TarnoZT.ini stands but could not be read, so Potere is
// withheld and the refusal says why.
EsitoEliminazioneBolla EliminaBolla(const QString &conn, const QString &numero, const QString &anno, bool potere,
                                    QDate oggi = QDate::currentDate(), bool potereIlleggibile = false);

// TarnoZT.ini [Varie] Potere as the deletion reads it: the file read whole,
// the right granted only by exactly "S".
struct PotereEliminazione {
    bool potere = false;
    bool illeggibile = false;
};
PotereEliminazione leggiPotereEliminazione();

// ---- Number and date change ---------------------------------------------------

struct RichiestaCambioNumero {
    QString vecchioNumero, vecchioAnno;        // lblOldNum, lblOlddata
    QString nuovoNumero, nuovoAnno, nuovaData; // txtPkgList(0) to (2)
    bool dorvalin = false;                     // TarnoZT.ini [Varie] NomeDitta begins with "Dorvalin"
    int64_t idTesta = 0;                       // KQ16_ID of the head the page loaded (0: the note's by number)
    std::optional<int64_t> versioneCaricata = std::nullopt; // its KQ16_VERSIONE as loaded (Null: 0)
};
struct EsitoCambioNumero {
    bool ok = false;
    bool duplicato = false; // refused: the form shows the stored number and year again
    QString errore;         // the message shown
    // Renumbered, over a head another office had saved since the page
    // loaded it: the page takes the new number and date alone, so that its
    // next save is refused naming what the other office stored.
    bool salvataAltrove = false;
};
// CmdModiNum: the checks (dates on a "Dorvalin" installation, a (number,
// year) taken by another note or still carried by lists without their head,
// listeConNumeroBolla), then the head and every packing list of the note
// rewritten in one transaction. A note whose head is no longer stored under
// the old number (deleted or renumbered elsewhere), or whose head there is
// no longer the row the page loaded (deleted and made again elsewhere), is
// refused, nothing moved.
EsitoCambioNumero CmdModiNum(const QString &conn, const RichiestaCambioNumero &r);

// ---- Stock movement -----------------------------------------------------------

struct NotaMagazzino {
    QString numero, anno, data; // txtPkgList(0), (1), (2) as shown
    QDate oggi = QDate::currentDate();
};
enum class EsitoMagazzino { Creato, Annullato, GiaCaricato, NessunaPezza, Errore };
// "genera giacenza" (cmdLogi): one stock row per piece, replacing the note's
// rows after a question.
EsitoMagazzino generaGiacenza(const QString &conn, const NotaMagazzino &n);
// "Movimento Logistica" (cmdLogistica): one row per customer, destination,
// article, design and colour; the unmarked pieces get the row's id in
// KQ02_TarLogisC.
EsitoMagazzino movimentoLogistica(const QString &conn, const NotaMagazzino &n);

} // namespace tz
