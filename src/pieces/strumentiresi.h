#pragma once
// "Gestione resi non lavorati": the unworked returns of one work order
// (progressives 8000 to 8999) and the deletion of the one chosen, with the
// return packing list made for it, through the work orders' own deletion
// (eliminaResoNonLavorato: one transaction, a return already on a delivery
// note stays).
#include "platform/dbvalue.h"

#include <QList>
#include <QString>

namespace tz {

class GrigliaResi {
public:
    // `dispo`: the order's key as its row stores it (an importer's blank
    // after the number kept): of a number kept under both spellings, the
    // returns listed and deleted are that order's.
    GrigliaResi(QString connessione, QString dispo);

    static QString didascaliaPredefinita(); // "Gestione resi non lavorati"

    struct Reso {
        DbValue pezza, metri;     // the PEZZA and METRI columns
        DbValue numero, versione; // as listed: the deletion compares them
    };
    // The returns of the work order; false with the message when the query fails.
    bool carica();
    const QList<Reso> &resi() const { return m_resi; }

    // "Elimina" on row `riga`: nothing on an empty grid; the question, then
    // the deletion and the outcome through the prompt service; the grid is
    // reloaded. True when the return was deleted.
    bool elimina(int riga);

private:
    QString m_conn;
    QString m_dispo;
    QList<Reso> m_resi;
};

} // namespace tz
