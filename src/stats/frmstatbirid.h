#pragma once
// "Statistiche B.I." on the reduced matrix: the indicator matrix form with
// its period, filters, "Calcola", thresholds and navigation, computing the
// reduced matrix. It offers the whole-grid exports only (the ";" text file
// and the workbook); there is no short matrix here. No menu opens it: it is
// reached by name through the form registry.
#include "frmstatbi.h"

namespace tz::stats {

class FrmStatBIrid : public FrmStatBI {
    Q_OBJECT
public:
    explicit FrmStatBIrid(QWidget *parent = nullptr, const QString &connection = {});
};

void registerFrmStatBIrid();

} // namespace tz::stats
