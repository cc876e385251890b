#pragma once
// The parts of the customer databases' formats (formati_clientidb.h) their
// files share, for them alone: a customer's values as text, its rows as
// messages show them and as keys, the marks written after the local commit
// and the table of the rows taken over. The files along the formats' jobs:
//   formati_clientidb.cpp  the Vantora group, the rows taken over, the parts shared;
//   formati_veltrasco.cpp  Veltrasco, both readings, and the order dates' back-fill.
#include "exchange/import/formati_clientidb.h"
#include "platform/db/customerdatabase.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace tz::importazione::clientidb {

// A customer's value as text: Null gives the empty text, stored as such
// (the driver would bind a null QString as Null).
QString jeNonNullo(const QString &t);
QString jeTesto(const CustomerRow &r, const QString &colonna);

// A row as messages show it: "COL1=v1, COL2=v2".
QString jeRigaMostrata(const CustomerRow &r, const QStringList &colonne);

// A row's key as one text, to tell rows apart within a run.
QString jeChiaveRiga(const CustomerRow &r, const QStringList &colonne);

// The rows of one run to mark after the local commit, each once.
struct JeSegni {
    CustomerMarks segni;
    QSet<QString> gia;
    void aggiungi(const CustomerTable &t, const CustomerRow &r)
    {
        const QString k = t.table + QChar(0x1e) + jeChiaveRiga(r, t.keyColumns);
        if (gia.contains(k))
            return;
        gia.insert(k);
        segni.add(t, r);
    }
};

// The marks written after the commit, and what the log says of them. A
// failure is also said at once: the work orders stand, but the rows will
// be offered again by the next run.
QString jeSegnaDopoCommit(CustomerDatabase &db, const JeSegni &s,
                          QStringList (*chiavi)(const QString &tabella));

// The mill's record of the customer's rows taken over, KQ43_RIGHEIMPORTATE
// (formati_clientidb.cpp says why): the runs of both formats lock it while
// they look again for what another workplace wrote meanwhile.
extern const QString kJeRighePrese;

} // namespace tz::importazione::clientidb
