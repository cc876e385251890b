#pragma once
// The picking office's part of the demo, on the stand-ins of the accounting
// package's warehouse (company 1):
//   warehouses M1 "Magazzino tessuti greggi" and M2 "Magazzino finiti";
//   articles T/GREZZO01, T/RASO200, T/TELA150 with storage places in M1 and
//   stock balances of this year; receipts ("427") of pieces 1201 to 1204;
//   customer 1001 (Lanificio Demo) with destinations 1 (Prato) and 2
//   (Biella), carrier "BRT";
//   picking requests 101 to 106 of the last days, due in ten days: open ones for both
//   destinations (one with two piece references "40>1201+25>1202"), one
//   without a request date, one fulfilled, one for M2.
// Runs once: a database that already holds request 101 is left as it is.
#include <QString>

namespace tz::prelievo {

// Everything in one transaction: false with `errore`, nothing written, when
// a step fails.
bool preparaPrelievoDemo(const QString &connessione, QString *errore = nullptr);

} // namespace tz::prelievo
