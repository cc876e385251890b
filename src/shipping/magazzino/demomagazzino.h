#pragma once
// The warehouse's part of the demo: stock over two years for the stock form
// ("Magazzino"), with delivered pieces and unworked returns.
//   (yy-1)00091  customer 1001, dispatched: three pieces left on a note of
//                April last year, its return (8001) on one of November;
//                settled on "Fine anno";
//   (yy-1)00092  customer 1002, inspected in October last year: all in
//                stock on "Fine anno", its first piece left on a note of
//                this January, an unworked return (8001) still held;
//   yy00091      customer 1001, open: a piece and a return on a note of
//                this year, a piece in stock;
//   yy00092      customer 1002, open, no pieces yet.
#include <QString>

namespace tz::magazzino {

// Runs once per demo (a database holding (yy-1)00091 is left as it is).
// Everything in one transaction: false with a message, nothing written,
// when a step fails.
bool preparaMagazzinoDemo(const QString &connessione, QString *errore = nullptr);

} // namespace tz::magazzino
