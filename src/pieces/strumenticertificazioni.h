#pragma once
// "Report Tracciabilità Certificazioni": the work orders received under a
// traceability certification in a date range, grouped by certification, with
// the metres received, the metres shipped on delivery notes and their
// difference, and on request the outgoing delivery notes, their dates and
// the invoices. Shown as a list, printed through the layout
// actCertificazioni ("Riconciliazione dei volumi") and exported as a ";"
// file. The database is only read.
#include "pieces/strumenticsv.h"
#include "platform/amount.h"
#include "platform/dbvalue.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tz {

class Dialect;

struct SelezioneCertificazioni {
    QString daData, aData;            // as typed, "dd/mm/yyyy"
    bool soloConCertificazioni = true; // "Solo con certificazioni": "Nulla" left out
    bool conDettaglio = true;          // "Con dettaglio DDT/FAT"
};

// "01/" + this month, and today.
SelezioneCertificazioni selezioneCertificazioniPredefinita(QDate oggi);

// The selection's SQL and bound values: the named columns, then every
// column of the work order; nullopt with `errore` for a date that is not a
// date or a start after the end.
std::optional<SqlSelezione> sqlCertificazioni(const Dialect &d, const SelezioneCertificazioni &s, QString *errore);

// What leaves with a work order's pieces: the delivery-note numbers (no
// empty, no 0), their dates (short date) and the invoice numbers (0 kept),
// each distinct and ascending. `dispo` as the work order's row stores it:
// of a code kept under both spellings, two work orders, each its own.
struct UsciteDispo {
    QStringList bolle, date, fatture;
};
std::optional<UsciteDispo> usciteDispo(const QString &connessione, const QString &dispo, QString *errore);

// The export's lines: the header, then one line per work order (each field
// followed by " ;"). nullopt with `errore` on a refused selection or a failed query.
std::optional<QStringList> righeCertificazioni(const QString &connessione, const SelezioneCertificazioni &s,
                                              QString *errore);
QString intestazioneCertificazioni();

// The export's click: "Nessun dato da esportare." when nothing is selected,
// the file written whole, then the question whether to open it. False when
// no file was written.
bool esportaCertificazioni(const QString &connessione, const SelezioneCertificazioni &s, const QString &percorso);

namespace reports {

class ActCertificazioni : public rpt::Report {
public:
    ActCertificazioni();
};

// "Stampa": the layout on the selection, shown in the preview.
rpt::RunResult runActCertificazioni(rpt::OutputSink &sink, const QString &connessione,
                                    const SelezioneCertificazioni &s);

} // namespace reports
} // namespace tz
