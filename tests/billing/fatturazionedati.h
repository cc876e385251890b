#pragma once
// Writers of the rows the invoicing selection reads: customers and their
// names in the accounting tables, work orders, pieces, packing lists,
// delivery notes and test results; and the parameter block with the dates
// the form would put in it.
#include "billing/billingarea.h"
#include "billing/parametrifattura.h"
#include "core/globals.h"
#include "platform/db/record.h"
#include "station/stationarea.h"
#include "support/testdb.h"

#include <QHash>
#include <gtest/gtest.h>

namespace tz::test {

// The pieces table as the program has it, with the station's part of it
// (the global piece number is unique): the same tables whichever suites ran
// before in the process.
inline void fdRegistraAree()
{
    registerStationArea();
    registerBillingArea();
}

class FatturazioneDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&fdRegistraAree);
        globals().CodiceDitta = 1;
    }

    void fdScrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << tabella.toStdString() << ": " << r.error.toStdString();
    }
    // A customer of company 1 and its name.
    void fdCliente(int codice, const QString &nome, int ditta = 1)
    {
        fdScrivi(QStringLiteral("CG16_ANAGGEN"),
                 {{QStringLiteral("CG16_CODICE"), codice + ditta * 100000}, {QStringLiteral("CG16_RAGSOANAG"), nome}});
        fdScrivi(QStringLiteral("CG44_CLIFOR"), {{QStringLiteral("CG44_CLIFOR"), codice},
                                                 {QStringLiteral("CG44_TIPOCF"), 0},
                                                 {QStringLiteral("CG44_DITTA_CG18"), ditta},
                                                 {QStringLiteral("CG44_FLGATTIVO"), 1},
                                                 {QStringLiteral("CG44_CODICE_CG16"), codice + ditta * 100000}});
    }
    void fdDispo(const QString &numero, const QString &cliente, const RecordValues &altri = {})
    {
        RecordValues v{{QStringLiteral("KQ01_COD_NUMERO_KQ02"), numero},
                       {QStringLiteral("KQ01_CLIENTE"), cliente},
                       {QStringLiteral("KQ01_DATA"), QDate(2024, 3, 1)},
                       {QStringLiteral("KQ01_STATO"), QStringLiteral("C")},
                       {QStringLiteral("KQ01_ARTICOLO"), QStringLiteral("ART1")}};
        for (const auto &[c, val] : altri)
            setRecordValue(v, c, val);
        fdScrivi(QStringLiteral("KQ01_SCHEDE"), v);
    }
    // The global piece number is the work order's place among those of the
    // test (100000 each) plus the progressive: unique, and in the order of
    // the progressives within a work order.
    void fdPezza(const QString &dispo, int prog, const QString &metri, int lista = 0, const RecordValues &altri = {})
    {
        if (!m_fdOrdini.contains(dispo))
            m_fdOrdini.insert(dispo, int(m_fdOrdini.size()) + 1);
        const int ordine = m_fdOrdini.value(dispo);
        RecordValues v{{QStringLiteral("KQ02_COD_NUMERO_KQ01"), dispo},
                       {QStringLiteral("KQ02_COD_PROG"), prog},
                       {QStringLiteral("KQ02_NUM_PEZZA"), ordine * 100000 + prog},
                       {QStringLiteral("KQ02_MT_LORDI"), *Amount::fromDecimalString(metri)},
                       {QStringLiteral("KQ02_NUM_PACKL_KQ04"), lista},
                       {QStringLiteral("KQ02_DATA_LAV"), QDate(2024, 3, 5)},
                       {QStringLiteral("KQ02_SCELTA"), 1}};
        for (const auto &[c, val] : altri)
            setRecordValue(v, c, val);
        fdScrivi(QStringLiteral("KQ02_PEZZE"), v);
    }
    // A packing list taken by a delivery note (number "0" = none), with the
    // note's own header when it has a date.
    void fdLista(int id, const QString &bolla, QDate data, const QString &anno = QStringLiteral("2024"))
    {
        RecordValues v{{QStringLiteral("KQ04_NUM_PACKL_KQ02"), id},
                       {QStringLiteral("KQ04_N_BOLLA"), bolla},
                       {QStringLiteral("KQ04_ANNO_B"), anno}};
        if (data.isValid())
            v.append({QStringLiteral("KQ04_DATA_B"), data});
        fdScrivi(QStringLiteral("KQ04_PACKINGLIST"), v);
    }
    void fdBolla(const QString &numero, QDate data, const QString &anno = QStringLiteral("2024"))
    {
        fdScrivi(QStringLiteral("KQ16_BROGLIACCIO"), {{QStringLiteral("KQ16_NUMERO"), numero},
                                                      {QStringLiteral("KQ16_ANNO"), anno},
                                                      {QStringLiteral("KQ16_DATA"), data}});
    }
    // Test results: `colonne` filled with "x".
    void fdProve(const QString &dispo, const QStringList &colonne)
    {
        RecordValues v{{QStringLiteral("KQ17_COD_NUM_KQ01"), dispo}};
        for (const QString &c : colonne)
            v.append({c, QStringLiteral("x")});
        fdScrivi(QStringLiteral("KQ17_TABPROVE"), v);
    }

    // The block as the form leaves it after loading, with the year 2024.
    static ParametriFattura fdParametri()
    {
        ParametriFattura p;
        p.txtCampo[4] = QStringLiteral("01/01/2024");
        p.txtCampo[5] = QStringLiteral("31/12/2024");
        p.txtCampo[6] = QStringLiteral("01/01/2000");
        p.txtCampo[7] = QStringLiteral("31/12/2024");
        p.txtWizard[0] = QStringLiteral("31/03/2024");
        p.optStatoDispo = 0;
        return p;
    }

private:
    QHash<QString, int> m_fdOrdini;
};

} // namespace tz::test
