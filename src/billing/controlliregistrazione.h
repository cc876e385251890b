#pragma once
// What the registration of the invoices to issue reads and checks before it
// writes (registrazione.h gives the order of work): the list read into a
// plan, the prices the rows will bill, the invoice number already used, and
// the pieces and work orders as they are now against what the preview or
// the wizard showed. The checks that stand before the question are run
// again inside the transaction that writes, where another workstation may
// have changed what they read.
#include "billing/lstdispo.h"
#include "billing/parametrifattura.h"
#include "core/ricerca.h"
#include "platform/amount.h"
#include "platform/db/database.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>

namespace tz::registrazione {

// One invoice of the list, with what its header needs.
struct RegBlocco {
    int riga = 0;             // the head row
    int32_t cliente = 0;
    QList<int32_t> clientiDispo; // customers of its work-order rows ("Medesimo" blocks)
    int giacenze = 0;
    bool prove = false;
    // Pieces packed and, of them, on large tubes: the ordinary packaging
    // row bills the difference, the large-tube row the second.
    Amount imballi, tubi;
    QString codIva, commento, codPagamento;
    Amount fattore = Amount(1);
};

struct RegPezzo {
    QString dispo;
    int32_t prog = 0;
    QString metri; // as the wizard showed them (field 11), blank when not shown
    // Its delivery as the wizard showed it (field 23: "DDT n. ..." or "in
    // giacenza"), blank when not shown.
    QString consegna;
    // The price its group bills (field 12 of the group total after it), when
    // its own row showed one; blank otherwise.
    QString prezzo;
    // Its global number and save count as the wizard read them (0, none:
    // not known).
    int64_t numero = 0;
    std::optional<int64_t> versione;
    bool operator==(const RegPezzo &o) const { return dispo == o.dispo && prog == o.prog; }
    QString nome() const { return dispo + QStringLiteral("/") + QString::number(prog); }
    // The same piece: at the same key, and of the same global number when
    // both know it (a work order kept under both spellings of its code may
    // hold two pieces at one progressive).
    bool stessaPezza(const RegPezzo &o) const
    {
        return *this == o && (numero <= 0 || o.numero <= 0 || numero == o.numero);
    }
};

// Everything read and decided before the transaction.
struct RegPiano {
    bool open = true;
    bool wizard = false;
    int32_t entita = 0, sezione = 0, mastro = 0, conto = 0, numero = 0, sezioneSelezione = 0;
    int32_t centro = 0, contoCentro = 0, sottocCentro = 0;
    QDate data;
    QList<RegBlocco> blocchi;
    QList<RegPezzo> pezzi;    // a wizard's pieces
    // A preview's work orders as each row showed them: the price (field
    // 12, empty: none shown), which its invoice rows bill, and the customer
    // (field 3) and customer to invoice (field 14, "Medesimo" as 0), which
    // decide whose invoice it is (nullopt: not shown).
    // Whether its pieces to invoice are packed on large tubes (field 27
    // above 0), which decides their packaging row; nullopt when the row
    // shows no piece to invoice (field 22).
    struct DispoMostrata {
        QString dispo, prezzo;
        std::optional<int32_t> cliente, fatturareA;
        std::optional<bool> tubiGrossi = std::nullopt;
    };
    QList<DispoMostrata> dispoMostrate;
};

struct RegRifiuto {
    QString testo;
    QString titolo;
};

// The pieces a wizard named, as they are now: those missing, those already
// invoiced, those whose metres differ from what the wizard showed, those
// whose delivery does (dispatched since, or moved to another list or off
// one), each with what it showed and what it is now, and the work orders
// whose price is no longer the one their group bills, once each.
struct RegStatoPezzi {
    QStringList mancanti, fatturate, cambiate, consegne, prezzi;
    // By place among the wizard's pieces, the code as the piece it read
    // stores it, when one row alone is that piece.
    QHash<qsizetype, QString> chiavi;
};

// The pieces with their work order and packing list, as the selection
// condition (unqualified KQ01/KQ02/KQ04 columns) expects them.
extern const QString kRegFromPezze;
// Wizard pieces are named in statements of at most this many.
constexpr int kRegPezzePerComando = 200;
// The texts of a refusal because the preview is out of date.
extern const QString kRegAnteprimaScaduta, kRegRifareAnteprima, kRegPrezzoCambiato, kRegClienteCambiato,
    kRegImballoCambiato;

// The whole number a text begins with (leading blanks skipped, an optional
// sign); 0 when it begins with none; nullopt when it does not fit 32 bits.
std::optional<int32_t> regVal(const QString &testo);
// A code of the form: a whole number from `minimo` to the 32-bit maximum,
// into `out`; else the text to refuse it with.
QString regCodice(const QString &testo, const QString &nome, int32_t minimo, int32_t &out);
// A date typed "dd/mm/yyyy"; invalid when it is none.
QDate regData(const QString &testo);
// The first day of the date's year and of the next one.
Params regAnno(QDate d);
// The pieces named by a wizard, `da` to `a`, as one condition; `chiavi`
// gives, by place in `pezzi`, the code as the piece read stores it.
CondizioneSql regCondizionePezzi(const QList<RegPezzo> &pezzi, qsizetype da, qsizetype a,
                                 const QHash<qsizetype, QString> &chiavi = {});
// The list read into the plan's invoices, a wizard's pieces and the
// preview's prices; the refusal when its shape is not one to register.
std::optional<RegRifiuto> regLeggiLista(const ParametriFattura &p, const LstDispo &lista, RegPiano &piano);
// A typed price some row of the invoices will carry that is none or 0.
std::optional<RegRifiuto> regControlliPrezzi(const ParametriFattura &p, const RegPiano &piano);
RegRifiuto regLetturaFallita(const QString &cosa, const QString &errore);
// What changed between the preview's pieces and those still to invoice
// now; empty when nothing did.
QString regConfrontaImpronte(const ImprontaPezze &anteprima, const ImprontaPezze &ora);
// The pieces a wizard named, as they are now, into `stato`; the error of a
// read that failed.
std::optional<QString> regLeggiPezziWizard(const QString &conn, const RegPiano &piano, RegStatoPezzi &stato);
// The preview's work orders whose price is no longer the one their row
// showed, into `prezzi`, those whose customer or customer to invoice is no
// longer the one it showed, into `clienti`, and those put on large tubes or
// taken off them since, into `imballi`; inside the transaction `tx` the
// rows stay held.
std::optional<QString> regLeggiDispoMostrate(const QString &conn, const RegPiano &piano, QStringList &prezzi,
                                             QStringList &clienti, QStringList &imballi, Transaction *tx = nullptr);
// The refusal text of a preview whose work orders changed so; empty when
// no list has an entry.
QString regDispoCambiate(const QStringList &prezzi, const QStringList &clienti, const QStringList &imballi);
// One customer of the package as the registration bills it: whether the
// package has it under the entity, ledger and account, its VAT code as the
// rows carry it (the form's standard code when its own is blank) and,
// when it is in the customers' register, its payment terms.
struct RegClienteGestionale {
    bool inClia = false;       // CLIA0000
    bool inAnagrafica = false; // CG44_CLIFOR (read only for a customer in CLIA0000)
    QString codIva, codPagamento;
};
// The customer read on `conn`, or inside `tx` with its rows held; the
// refusal of a read that failed.
std::optional<RegRifiuto> regLeggiCliente(const ParametriFattura &p, const QString &conn, const RegPiano &piano,
                                          int32_t cliente, RegClienteGestionale &out, Transaction *tx = nullptr);
// The factor a VAT code prices its rows by (1 + rate / 100), read on
// `conn` or inside `tx`; nullopt when the read failed. The package pads
// its VAT codes with blanks: compared trimmed. A code not there is no VAT.
std::optional<Amount> regFattoreIva(const QString &codIva, const QString &conn, Transaction *tx = nullptr);
// The comment the package keeps for a customer's documents (CLIB0000
// CommentiDoc, trimmed; empty when it has none), which its journal opens
// with, read on `conn` or inside `tx`; nullopt when the read failed.
std::optional<QString> regCommentoCliente(const RegPiano &piano, int32_t cliente, const QString &conn,
                                          Transaction *tx = nullptr);
// The first ten of a list, joined, with " ..." when there are more.
QString regElenco(const QStringList &l, const QString &separatore = QStringLiteral(", "));
// The invoice number already used in its year, on pieces of the same
// section (`suPezze` then set) or in the package.
std::optional<RegRifiuto> regNumeroUsato(const ParametriFattura &p, const QString &conn, const RegPiano &piano,
                                         bool *suPezze = nullptr);
// Every check against the database before the question: the number, the
// pieces and prices against the preview's or the wizard's, the customers in
// the package (their VAT data into the plan's invoices).
std::optional<RegRifiuto> regControlliDb(const ParametriFattura &p, const CondizioneSql &pezze,
                                         const ImprontaPezze &anteprima, const QString &conn, RegPiano &piano);

} // namespace tz::registrazione
