#pragma once
// The invoicing wizards without their windows: the pieces still to be
// invoiced as a tree with a tick on each node (customer, work order, piece;
// or customer, delivery note, work order, piece), the wizard's own selection
// fields with their checks, the draft listing of what is ticked, and the
// rows of one invoice handed to the invoicing list.
//
// One tree serves both wizards; the delivery-note level is the profile's.
// A node's text is written in fixed columns (the view uses a fixed-pitch
// font) and each piece node keeps the values its text shows, so the rows
// handed over carry exactly what the operator saw and ticked.
//
// Nothing here writes to the database.
#include "billing/lstdispo.h"
#include "billing/parametrifattura.h"
#include "core/ricerca.h"
#include "platform/amount.h"
#include "platform/db/connectioninfo.h"
#include "platform/dbvalue.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace tz {

// By customer: customer, work order, piece. By delivery note: customer,
// delivery note, work order, piece; a work order whose pieces left on
// several notes appears once under each and is invoiced as one group per
// note.
enum class ProfiloWizard { PerCliente, PerBolla };

// ---- The selection fields ---------------------------------------------

inline const QString kWizardTuttiClienti = QStringLiteral("tutti i clienti");

struct CampiWizard {
    // 0 "Fattura i lavori fino al " (up-to date), 1 "Cliente commit."
    // (ordering customer; empty or 0 = all), 2 "Fatturare a:" (customer to
    // invoice), 3 "Data emissione fattura" (invoice date).
    std::array<QString, 4> txtWizard{};
    // Names of the customers of fields 1 and 2.
    std::array<QString, 2> lbldescliWiz{kWizardTuttiClienti, kWizardTuttiClienti};
    QString lblAvvisi;              // the date warning, empty for none
    bool dataFatturaRossa = false;  // field 3 shown on red
};

// What the rules read besides the fields.
struct ContestoWizard {
    QString connessione;    // empty: the main connection
    int ditta = 0;          // company code in the accounting package
    bool noAna = false;     // TarnoZT.ini [Varie] NoAna "S": no name look-ups
    // TarnoZT.ini stands but could not be read: whether the site keeps the
    // registry is not known, and no name is looked up.
    bool impostazioniIlleggibili = false;
    QString tipoDocumento;  // the invoicing form's document type, trimmed
};
// From the global settings and the invoicing parameter block.
ContestoWizard contestoWizard(const ParametriFattura &p);

// Puts `testo` into field `indice` (0..3); when the text changes, runs the
// field's rule, and those of the fields it copies into:
//  0 copies into 3;  1 copies into 2 and shows the ordering customer's name;
//  2 shows the name of the customer to invoice;  3 checks the invoice date
//  (a date, not before the up-to date, not before the last invoice issued)
//  and warns only.
void cambiaCampoWizard(CampiWizard &c, int indice, const QString &testo, const ContestoWizard &ctx);
// The date of the last invoice issued of the document type and company;
// nullopt when there is none or it cannot be read, and then `errore` says
// why (it stays empty when there is none).
std::optional<QDate> dataUltimaFatturaWizard(const ContestoWizard &ctx, QString *errore = nullptr);

// ---- The pieces to invoice ---------------------------------------------

struct SelezioneWizard {
    QDate finoAl;            // pieces inspected up to this day
    long long cliente = 0;   // ordering customer; 0 = all
};
// From fields 0 and 1; nullopt with the reason when field 0 is not a date.
std::optional<SelezioneWizard> selezioneWizard(const CampiWizard &c, QString *errore = nullptr);

// The pieces not yet invoiced and inspected from 2001 up to the day, with
// their work order, packing list and customer name, in the tree's order
// (the delivery-note profile orders by note within each customer, pieces
// on no packing list first).
QueryComposta queryWizardFattura(const SelezioneWizard &s, ProfiloWizard profilo, int ditta, Engine engine);

// What a piece node shows of its delivery, from its packing list's note
// number and date: "DDT n. ", the number in 10 columns, " del " and the
// date "dd/mm/yy" (01/01/00 without one) when a note took the list (a
// number neither empty nor 0), "in giacenza" otherwise. The rows handed over
// carry it, and the registration compares it with the piece's delivery then.
QString consegnaPezzaWizard(const DbValue &numero, const DbValue &data);

// The rows of the query as read, for the tree and the grid beside it.
struct RigheWizard {
    QStringList colonne;
    QList<QList<DbValue>> righe;
    // The value of the first column of that name (any letter case); Null
    // when there is none.
    DbValue valore(int riga, const QString &colonna) const;
};
std::optional<RigheWizard> leggiRigheWizard(const QString &conn, const QueryComposta &q, QString *errore = nullptr);

// ---- The tree ----------------------------------------------------------

enum class LivelloNodo { Cliente, Bolla, Dispo, Pezza };

struct NodoWizard {
    LivelloNodo livello = LivelloNodo::Cliente;
    QString chiave;
    QString testo;
    bool spunta = false;
    NodoWizard *padre = nullptr;
    std::vector<std::unique_ptr<NodoWizard>> figli;

    // Work order: its number, date "dd/mm/yy" and article as the node shows them.
    QString dispo, dataDispo, articolo;
    // Work order: its number as it keeps it, the importer's blank included
    // (a work order kept under both spellings is two nodes of one key).
    QString dispoSalvata;
    // Piece: the values its text shows. `testoMetri` is the metre column
    // with its leading blanks; `bolla` "DDT n. <number> del dd/mm/yy" or
    // "in giacenza"; `numeroBolla` the note's number as the note has it
    // ("12" for a list keeping "012"), trimmed, when `conBolla`.
    QString progressivo, testoMetri, bolla, numeroBolla;
    Amount metri, prezzo;
    bool conBolla = false;
    // Piece: its metres were never stored; the text shows none, and it is
    // not handed over while ticked.
    bool senzaMetri = false;
    // The piece's global number and save count as read.
    int64_t numeroPezza = 0;
    int64_t versione = 0;
};

// The tree as a model for a tree view with tick boxes. Ticks are
// independent: ticking a node changes no other node.
class AlberoWizardFattura : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit AlberoWizardFattura(ProfiloWizard profilo, QObject *parent = nullptr);
    ~AlberoWizardFattura() override;

    ProfiloWizard profilo() const { return m_profilo; }

    // Builds the tree from the rows, in their order: a node is added when its
    // key differs from the last one of its level under the same parent (a
    // work order's node also when the joined work order's number as stored
    // does: one kept under both spellings is two nodes of one key).
    // Customers are ticked, delivery notes and work orders not, pieces
    // ticked unless the customer wants delivered pieces only and the piece
    // is in stock on `finoAl`. Each customer's record and preference are
    // read once. With no row the tree is emptied. When a read fails
    // `errore` says why; the tree by customer stays as it was, the tree by
    // delivery note keeps the nodes added before the failure.
    bool popola(const RigheWizard &righe, QDate finoAl, QString *errore = nullptr);
    void svuota();

    const std::vector<std::unique_ptr<NodoWizard>> &radici() const { return m_radici; }
    bool vuoto() const { return m_radici.empty(); }
    NodoWizard *nodo(const QModelIndex &i) const;
    QModelIndex indiceDi(const NodoWizard *n) const;
    // The node of that key (for the form's tests and look-ups); nullptr when none.
    NodoWizard *trova(const QString &chiave) const;
    void spunta(NodoWizard *n, bool si);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    ProfiloWizard m_profilo;
    std::vector<std::unique_ptr<NodoWizard>> m_radici;
};

// ---- Draft and hand-over ---------------------------------------------

struct EsitoWizard {
    bool ok = false;
    QString errore;  // why nothing was handed over
    QString log;     // the listing, one line each ending with CR LF
    LstDispo righe;  // the invoice: separator, head, pieces and group totals, end
};

// The draft: the listing of the ticked work orders and their pieces
// (" CLI " customer, " " work order, " >>> " ticked piece, " ... " unticked
// piece under a ticked work order).
QString bozzaWizard(const AlberoWizardFattura &albero);

// The rows of one invoice for the customer of field 2, with the listing of
// the draft. Each piece row also keeps the piece's global number and save
// count as read, and its group total the price read: the registration
// takes the pieces only while they are as the wizard showed them. On success the parameter block's txtMode becomes
// "Wizard"; on a failure (an empty tree, a customer code that does not fit, a ticked piece without metres, a large-tube
// look-up that fails) nothing is handed over and the parameter block is left alone.
EsitoWizard generaFattureWizard(const AlberoWizardFattura &albero, const CampiWizard &c, ParametriFattura &p,
                                const QString &conn = {});

} // namespace tz
