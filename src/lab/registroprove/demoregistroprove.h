#pragma once
// The test register's part of the demo: three entries (the newest with its
// "Allegato Campioni" sheet passed and a washing sheet still to check, and
// notes in RTF), two sheet templates (LAVAGGIO, PILLING) in the demo
// folder's "prove" folder named by [Test] ModelliProve of zerirad.ini, and a
// supplier 2001 in FORA0000 beside the demo's customer 1001. No menu opens
// the register: a host (a test, a tool) does, with the level it gives.
#include <QString>

namespace tz::lab {

// Runs once per demo: a database that already holds register entries is
// left as it is. Everything in one transaction; the templates are written
// to a temporary name, checked and renamed. False with a message, nothing
// written to the database, when a step fails.
bool preparaRegistroProveDemo(const QString &cartella, const QString &connessione, QString *errore = nullptr);

} // namespace tz::lab
