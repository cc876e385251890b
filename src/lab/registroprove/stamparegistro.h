#pragma once
// The print selection of the test register (frmRegistroProveStampa): the
// chosen sheets of the current entry are registered in WKPS0000, then each
// is printed or previewed on actSchedaProvaTEST, in list order.
//
// "Anteprima" first asks whether to register; "STAMPA" always registers.
// Every template is checked before anything is written: a missing one is a
// message naming its file, and nothing is registered or printed. The
// registration of all the sheets is one transaction.
#include "platform/report/outputsink.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace tz::lab {

class RegistroProve;

struct StampaRegistro {
    int64_t id = 0;        // the register number (txtID)
    QString utente;        // the host's user
    QString cliente;       // the customer's name, printed under "Cliente:"
    QString cartella;      // the templates' folder
    QDateTime quando;      // now: the sheet's date and the stamp
};

// StampaReport: one sheet of the entry. `anteprima` 0 prints at once, any
// other value previews. The layout is built and run; nullptr (message shown)
// when it could not be.
std::unique_ptr<rpt::Report> preparaSchedaRegistro(const QString &connessione, const StampaRegistro &s,
                                                   const QString &nome);
bool StampaReport(rpt::OutputSink &uscita, const QString &connessione, const StampaRegistro &s, const QString &pRep,
                  int anteprima);

// "STAMPA" (indice 0) or "Anteprima" (1) on the selected items; false when
// refused or failed (message shown).
bool stampaSelezione(RegistroProve &registro, rpt::OutputSink &uscita, const QString &connessione,
                     const StampaRegistro &s, const QStringList &selezionati, int indice);

} // namespace tz::lab
