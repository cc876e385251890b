#pragma once
// Times per work order and contribution margin: actTZStat_PROD7 prints per
// customer and work order the metres, the value invoiced, the net and
// global minutes and the metres per minute of each; actTZStat_PROD8 prints
// per customer the value invoiced, the metres, the global time, its
// variable cost at the hourly cost, the contribution margin and the margin
// per hour, and writes the customer lines to "prod8.csv" ("prod9.csv" for
// the invoiced pieces of PROD9) in the export folder. Times arrive in
// seconds from every source.
#include "statcomune.h"

#include "platform/records/records.h"

#include <optional>

namespace tz::stats {

class ActTZStatPROD7 : public LayoutStatistica {
public:
    ActTZStatPROD7();
};

class ActTZStatPROD8 : public LayoutStatistica {
public:
    ActTZStatPROD8();

    // The file the run writes (set at the report's start) and, when it
    // could not be written, why (the user was told).
    QString percorsoCsv;
    QString erroreCsv;

private:
    void rigaMargine(const QString &minuti, const QString &fatturato, const QString &tempo, const QString &costo,
                     const QString &margine, const QString &orario);
    std::optional<records::FileRecord> m_csv;
};

// The CSV's records: the header line and the customer line of seven fields
// as printed.
const records::Formato &formatoTestataProd8();
const records::Formato &formatoRigaProd8();

void registerStatMargine();

} // namespace tz::stats
