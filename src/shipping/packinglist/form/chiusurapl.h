#pragma once
// The packing list of a closed work order, as the closure check of work
// orders shows and mails it: the order's free pieces on one provisional
// list of the customer, printed with the customer's preset 1.
//
// The preview stores nothing: the provisional list is composed, printed into
// a document and removed again (its pieces free as before) in one go. Only
// the user's Yes records it, as the provisional list the check has always
// left behind.
#include "platform/report/document.h"
#include "shipping/packinglist/stampa/runnerpl.h"
#include "workorders/ciclo/documentichiusura.h"

#include <optional>

namespace tz::pl {

// The document of the list; nullopt when the composition refused (it has
// said why) or the print made no document. `servizi` gives the layouts and
// the connection; its output is replaced by the capture of the document.
std::optional<rpt::Document> anteprimaPLChiusura(const QString &numero, const QString &cliente,
                                                 const QList<PezzaLibera> &pezze, ServiziStampaPL servizi = {});
// Records the provisional list of those pieces (one transaction); false when
// the composition refused.
bool registraPLChiusura(const QString &numero, const QString &cliente, const QList<PezzaLibera> &pezze,
                        const QString &connessione = {});

// Installs both as the closure check's hooks.
void installaAgganciChiusuraPL();

} // namespace tz::pl
