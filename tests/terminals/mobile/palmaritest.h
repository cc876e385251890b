#pragma once
// The handheld suites' database: a few work orders, pieces, packing lists,
// delivery notes and customers, on both engines.
#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "support/testdb.h"

#include <QString>
#include <gtest/gtest.h>

namespace tz::test {

void registraAreePalmari();

class PalmariDb : public DbTest {
protected:
    void SetUp() override;
    void scrivi(const QString &tabella, const RecordValues &v);
    // A piece of a work order; `pl` the packing list's id (0: none).
    void pezza(qint64 numero, const QString &dispo, int prog, double metri, const QString &cassa = {},
               qint64 pl = 0, const QString &bagno = {});
    qint64 packingList(const QString &anno, const QString &numero);
    // One column of one piece, as text.
    QString colonna(qint64 numero, const QString &col);
    // True when the piece's column holds the empty text (neither Null nor a value).
    bool testoVuoto(qint64 numero, const QString &col);
    qint64 m_pl = 0; // packing list 2026 / "7": pieces 1001, 1002, 1003
};

} // namespace tz::test
