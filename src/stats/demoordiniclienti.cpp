/*
 * Adds a small set of customer orders and the supplier orders that serve them to the demo data.
 * Registration only hands over a callback; the rows are written when the demo calls it with its
 * transaction, and nothing here commits. Headers and rows are tied by repeated literal numbers, so
 * a number changed in one list must change in the others. Dates count from the current day, which
 * keeps the mix of due and overdue deliveries whenever the demo is built.
 */
#include "stats/demoordiniclienti.h"

#include "billing/demofatturazione.h"
#include "core/demoparti.h"
#include "platform/db/database.h"

#include <QDate>
#include <tuple>

namespace tz::stats {

namespace {

// The rows' writers every part of the demo uses.
using namespace demo;

// Customer orders of the accounting package for the production-progress
// form: two orders of the invoicing customers, the first with two supplier
// rows on its first row and none on its second.
void demoOrdiniClienti(Transaction &tx)
{
    using namespace Qt::StringLiterals;
    // Both checks come before the first write, so a failed one leaves no partial set of orders.
    if (!tabellaDemo(u"DOCT0000"_s) || !tabellaDemo(u"CLIA0000"_s, u"Capoc"_s))
        return;
    // The order headers below carry CapocCli 0, and in SQL a NULL never equals 0, so customers
    // left at NULL would not match them on this column.
    aggiornaDemo(tx, u"CLIA0000"_s, {{u"Capoc"_s, 0}}, u"Capoc IS NULL"_s, {});
    const QDate oggi = QDate::currentDate();
    for (const auto &[numero, giorni, cliente] : {std::tuple{501, 20, 1001}, std::tuple{502, 10, 1002}})
        inserisci(tx, u"DOCT0000"_s,
                  {{u"Entita"_s, 1}, {u"TipoOrdine"_s, u"OC"_s}, {u"NumOrdine"_s, numero},
                   {u"DataOrdine"_s, QDateTime(oggi.addDays(-giorni), QTime(0, 0))}, {u"CodZona"_s, u"N1"_s},
                   {u"CodAgente"_s, 3}, {u"MastroCli"_s, kMastroClientiDemo}, {u"CapocCli"_s, 0},
                   {u"ContoCli"_s, kContoClientiDemo}, {u"SottocCli"_s, cliente}});
    // Quantities and prices stay decimal text until importo converts them, so 4.5 or 5.1 never
    // passes through a binary double.
    for (const auto &[numero, rigo, articolo, descrizione, qta, prezzo] :
         {std::tuple{501, 1, "ART-L01", "Flanella di lana", "1200", "4.5"},
          std::tuple{501, 2, "ART-L02", "Gabardine", "300", "5.1"},
          std::tuple{502, 1, "ART-C07", "Popeline di cotone", "800", "3.2"}})
        inserisci(tx, u"DOCR0000"_s,
                  {{u"Entita"_s, 1}, {u"TipoOrdine"_s, u"OC"_s}, {u"NumOrdine"_s, numero}, {u"NumRigo"_s, rigo},
                   {u"Serie"_s, u"A"_s}, {u"Articolo"_s, QString::fromLatin1(articolo)}, {u"Stato"_s, u"A"_s},
                   {u"UMRigaOrdine"_s, u"MT"_s}, {u"QtaOrdinata"_s, importo(qta)},
                   {u"Descrizione"_s, QString::fromLatin1(descrizione)}, {u"PrezzoNetto"_s, importo(prezzo)},
                   {u"PrezzoLordo"_s, importo(prezzo)}, {u"QtaEvasa"_s, Amount(0)},
                   {u"PrezzoNettoSC"_s, importo(prezzo)}});
    // One header per supplier order, although 7002 has two rows below, each for a different
    // customer order.
    for (int numero : {7001, 7002})
        inserisci(tx, u"DOFT0000"_s,
                  {{u"Entita"_s, 1}, {u"TipoDocumento"_s, u"F"_s}, {u"TipoOrdine"_s, u"OF"_s}, {u"NumOrdine"_s, numero}});
    // NumOrdineCliente with the fixed NumRigoCliente 1 links each row to its customer row, so 501
    // row 2 stays without any. With giorni 5 delivery is due in five days and DataImpegno falls in
    // two; with -2 they fall two and five days ago, on the row already fulfilled at 800 of 800.
    for (const auto &[numero, cliente, cat, qta, evasa, prezzo, giorni] :
         {std::tuple{7001, 501, "TIN", "800", "500", "1.9", 5}, std::tuple{7002, 501, "FIN", "400", "0", "0.8", 15},
          std::tuple{7002, 502, "TIN", "800", "800", "1.2", -2}})
        inserisci(tx, u"DOFR0000"_s,
                  {{u"Entita"_s, 1}, {u"TipoDocumento"_s, u"F"_s}, {u"TipoOrdine"_s, u"OF"_s}, {u"NumOrdine"_s, numero},
                   {u"Serie"_s, u"A"_s}, {u"Articolo"_s, u"LAV-"_s + QString::fromLatin1(cat)},
                   {u"CatMerceologica"_s, QString::fromLatin1(cat)}, {u"UMRigaOrdine"_s, u"MT"_s},
                   {u"QtaOrdinata"_s, importo(qta)}, {u"PrezzoNetto"_s, importo(prezzo)},
                   {u"QtaEvasa"_s, importo(evasa)},
                   {u"DataPrevConsegna"_s, QDateTime(oggi.addDays(giorni), QTime(0, 0))},
                   {u"DataImpegno"_s, QDateTime(oggi.addDays(giorni - 3), QTime(0, 0))},
                   {u"TipoOrdineCliente"_s, u"OC"_s}, {u"NumOrdineCliente"_s, cliente}, {u"NumRigoCliente"_s, 1}});
}


} // namespace

void registraDemoOrdiniClienti()
{
    demo::registraRighe(demo::TurnoRighe::OrdiniClienti,
                        [](Transaction &tx, const QString &, int &) { demoOrdiniClienti(tx); });
}

} // namespace tz::stats
