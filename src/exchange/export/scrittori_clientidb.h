#pragma once
// Inspection results sent into two customers' own databases (Veltrasco,
// Vantora) and the Moda-ML despatch advice for Kessalo.
//
// Customer databases (platform/db/customerdatabase.h, the key of
// zerirad.ini [EXP] naming the database in every message): everything a run
// writes goes in ONE transaction on the customer's database at serializable
// isolation, committed at the end, so a refused row leaves the customer's
// tables as they were and a run never stops halfway. What the run reads
// there (pieces already present, the highest id, the send counter) is read
// inside that transaction: when another run writes the same tables at the
// same time, the database refuses one of the two and that one is run again
// from the start, so two runs never hand out the same id. Our own database
// is only read, and read before the customer's transaction begins.
//
// Veltrasco ([EXP] Conn20), option "TIPO 20": one row per piece in
// PHPE200F, one per defect (size letter not "X") in PHDI200F before it, and
// one event row in PHAV200F after each unbroken run of written pieces of a
// work order ("EV019" while any piece of the order, numbered or not yet, is
// on no packing list); a piece whose key ("Q" + global number) PHPE200F already
// holds is skipped and counted; a piece stored without a global number has
// no key and stops the run before anything is sent. Delivery notes whose
// earliest work-order date is before 30/09/2014 go instead, whole, to the
// older table TWBOD00F (one row per piece, no presence test).
//
// Vantora ([EXP] Vantora), the form's "Vantora" button: one row per piece
// in DXCPEZZAIMP, document type "B", ids from MAX(ABSUNIQUEID) + 1 and the
// send counter PROGRESSSEND of the delivery note in the year of its date.
//
// Kessalo: the Moda-ML despatch advice (TEXDesAdvise) of the delivery note,
// UTF-8 without byte-order mark, CR LF after every line, into the file of
// the form's "Pezze in Bolla" field. Only the running line number and the
// article of each piece come from the data; the other values are the fixed
// ones of the customer's template, except the two parties' identity, read
// from zerirad.ini [Kessalo] (see kessaloChiavi()).
#include "exchange/export/esportazione.h"

#include <QByteArray>
#include <QDate>
#include <functional>

namespace tz::esportazione {

// ---- Veltrasco -------------------------------------------------------------

// The delivery notes of work orders older than this date go to TWBOD00F.
inline QDate veltrascoDataTabellaNuova() { return QDate(2014, 9, 30); }

struct OpzioniDbCliente {
    // Today and now as the rows carry them; the clock when not set (tests fix them).
    std::function<QDateTime()> adesso;
    // Called in the customer's transaction once its values are read (tests
    // let another run in there); the argument counts the runs from 1.
    std::function<void(int)> dopoLettura;
};

EsitoEsportazione esportaVeltrasco(const DatiEsportazione &dati, const QString &connessione,
                                   const OpzioniDbCliente &opzioni);
EsitoEsportazione esportaVeltrascoDaForm(const DatiEsportazione &dati, const QString &connessione);

// ---- Vantora ---------------------------------------------------------------

EsitoEsportazione esportaVantora(const DatiEsportazione &dati, const QString &connessione,
                                 const OpzioniDbCliente &opzioni);
EsitoEsportazione esportaVantoraDaForm(const DatiEsportazione &dati, const QString &connessione);

// What tells a delivery note's send from a packing list's: the document
// type, the date whose year counts the sends, the work-order column of the
// sales order code, and whether each piece's defects (active, size not "X")
// go into DXCPEZZADIFETTIIMP under it in the same transaction, with their
// own ids from MAX(ABSUNIQUEID) + 1 and a progressive within the piece.
struct ProfiloVantora {
    QString tipoDocumento;
    QString colonnaData;
    QString colonnaOrdineVendita;
    bool conDifetti = false;
};
extern const ProfiloVantora VantoraBolla;  // "B", KQ04_DATA_B, KQ01_TXT2, no defect rows
extern const ProfiloVantora VantoraLista;  // "P", KQ04_DATA, KQ01_TXT3, defect rows
// The send of `pezze` (KQ02_PEZZE, KQ01_SCHEDE, KQ04_PACKINGLIST columns;
// at least one) under the document number `numero`. `data`, when given, is
// the document's date for every piece (a list's own, also for the pieces of
// its extracted parts): what dateddt holds and whose year counts the sends;
// otherwise each piece's profile date column.
EsitoEsportazione esportaVantora(const ProfiloVantora &profilo, const QList<Riga> &pezze, const QString &numero,
                                 const QString &connessione, const OpzioniDbCliente &opzioni,
                                 const std::optional<DbValue> &data = std::nullopt);

// ---- Kessalo Moda-ML ---------------------------------------------------------

// The keys of zerirad.ini [Kessalo], in the order the advice uses them:
// buyer (the customer) VAT number, legal name, street and number, town,
// post code; supplier (the mill) VAT number, legal name, street and number,
// post code. Every one must be filled.
QStringList kessaloChiavi();

// The advice for the articles of the pieces, in order, with the identity
// values of kessaloChiavi() (by key); the bytes of the file.
QByteArray kessaloDocumento(const QStringList &articoli, const QMap<QString, QString> &identita);

EsitoEsportazione esportaKessalo(const DatiEsportazione &dati, const QString &connessione);

} // namespace tz::esportazione
