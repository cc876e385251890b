/*
 * Seeds, before each test, a small set of rows whose totals the tests know by heart. Notes and
 * packing lists are written before the pieces, since a piece stores the id of its list. The insert
 * helpers all go through scrivi, one committed transaction per row, while fattura updates a piece
 * already there. The period in sfParametri ends between the dates of the two seeded notes, so the
 * one delivery falls inside it and the other outside.
 */
#pragma once
// The fixture of the invoicing prints' tests on both engines: two work
// orders of customer 100 invoiced to 200, their notes 12 and 15 and their
// pieces, and the invoicing form's print parameters.
#include "billing/billingarea.h"
#include "billing/frmfattura.h"
#include "billing/stampefattura.h"
#include "reports/billing/layoutdafatturare.h"
#include "reports/billing/layoutdettfatt.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/report/document.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <QDir>
#include <gtest/gtest.h>
#include <tuple>

namespace tz::test::stampefatttest {

using namespace Qt::StringLiterals;
using namespace tz::reports::billing;

inline Amount sfAmount(double v)
{
    return *Amount::fromDouble(v);
}

class StampeFattTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
        globals().CodiceDitta = 1;
        // The customer's name is reached in two steps: 200 in CG44_CLIFOR gives code 7, and 7 in
        // CG16_ANAGGEN gives the name the prints show.
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 7}, {u"CG16_RAGSOANAG"_s, u"Bianchi Spa"_s}});
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 200}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 1},
                                  {u"CG44_CODICE_CG16"_s, 7}});
        // One closed and one open work order, so both stock rules are exercised: 42 inspected less
        // 17 delivered gives 25 here, 30 loaded with nothing delivered gives 30 for the next.
        dispo(u"2400001"_s, u"C"_s, 1, 100, 2);
        dispo(u"2400002"_s, u"A"_s, 2, 30, 1);
        bolla(u"12"_s, QDate(2024, 3, 10));
        bolla(u"15"_s, QDate(2024, 4, 5));
        l12 = lista(u"12"_s, QDate(2024, 3, 10));
        l15 = lista(u"15"_s, QDate(2024, 4, 5));
        // Work order 1: delivered on 12 (in time) and 15 (after 31/03),
        // an unworked return, an invoiced piece.
        pezza(u"2400001"_s, 1, 10, QDate(2024, 3, 1), l12, 1001, 1, u"101"_s);
        // The only piece of grade 2: leaving that grade out takes the inspected metres from 42 to
        // 22. Its note is dated after the period, so its 20 metres are not in the 17 delivered.
        pezza(u"2400001"_s, 2, 20, QDate(2024, 3, 2), l15, 1002, 2, u"50"_s);
        // Has no date, number, grade or machine, yet its 5 metres count in the 42 inspected and
        // are the 5 returned; a filter on working dates drops it.
        pezza(u"2400001"_s, 8001, 5, QDate(), 0, 0, 0, {});
        // Its 7 metres are both delivered (10 + 7 = 17) and invoiced, which leaves two pieces to
        // invoice.
        pezza(u"2400001"_s, 3, 7, QDate(2024, 3, 3), l12, 1004, 1, u"120"_s, 9, QDate(2024, 3, 20));
        // Work order 2: one piece in no list.
        pezza(u"2400002"_s, 1, 4, QDate(2024, 3, 1), 0, 2001, 1, u"101"_s);
    }

    // Returns nothing because ASSERT needs a void function, so the new row's id comes back through
    // the pointer, set only after the commit. A failed ASSERT leaves this helper alone: the caller
    // runs on with id untouched.
    void scrivi(const QString &tabella, const RecordValues &v, std::optional<int64_t> *id = nullptr)
    {
        Transaction tx(conn());
        const RecordResult r = RecordWriter(tabella).insert(tx, v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        ASSERT_TRUE(tx.commit());
        if (id)
            *id = r.id;
    }
    void dispo(const QString &n, const QString &stato, int sezione, double caricati, double prezzo)
    {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, n},
                                  {u"KQ01_CLIENTE"_s, u"100"_s},
                                  {u"KQ01_CLI_1"_s, u"200"_s},
                                  {u"KQ01_STATO"_s, stato},
                                  {u"KQ01_ARTICOLO"_s, u"ART1"_s},
                                  {u"KQ01_DISEGNO"_s, u"D1"_s},
                                  {u"KQ01_COLORE"_s, u"V1"_s},
                                  {u"KQ01_FORNITORE"_s, u"Tessitura Uno"_s},
                                  {u"KQ01_SezioneIva"_s, sezione},
                                  {u"KQ01_MT_CARICO"_s, sfAmount(caricati)},
                                  {u"KQ01_PREZZO"_s, sfAmount(prezzo)}});
    }
    // The year is fixed at 2024 here and in lista, so a note and its list match only if both dates
    // are of that year.
    void bolla(const QString &numero, QDate data)
    {
        scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, numero}, {u"KQ16_ANNO"_s, u"2024"_s}, {u"KQ16_DATA"_s, data}});
    }
    int64_t lista(const QString &numero, QDate data)
    {
        std::optional<int64_t> id;
        scrivi(u"KQ04_PACKINGLIST"_s,
               {{u"KQ04_STATO"_s, u"A"_s}, {u"KQ04_N_BOLLA"_s, numero}, {u"KQ04_ANNO_B"_s, u"2024"_s},
                {u"KQ04_DATA_B"_s, data}},
               &id);
        // 0 after a failed insert, the same value pezza takes for a piece in no list.
        return id.value_or(0);
    }
    // A zero, empty or invalid argument leaves its column out of the insert instead of storing a
    // zero; only the list is written even when 0. The invoice date is ignored unless an invoice
    // number is given.
    void pezza(const QString &dispo, int prog, double metri, QDate lavorata, int64_t lista, int numero, int scelta,
               const QString &macchina, int fattura = 0, QDate dataFattura = {})
    {
        RecordValues v{{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                       {u"KQ02_COD_PROG"_s, prog},
                       {u"KQ02_MT_LORDI"_s, sfAmount(metri)},
                       {u"KQ02_NUM_PACKL_KQ04"_s, DbValue(qint64(lista))}};
        if (lavorata.isValid())
            v.append({u"KQ02_DATA_LAV"_s, lavorata});
        if (numero)
            v.append({u"KQ02_NUM_PEZZA"_s, numero});
        if (scelta)
            v.append({u"KQ02_SCELTA"_s, scelta});
        if (!macchina.isEmpty())
            v.append({u"KQ02_MACCHINA"_s, macchina});
        if (fattura) {
            v.append({u"KQ02_FATNUM"_s, fattura});
            v.append({u"KQ02_FATDAT"_s, dataFattura});
        }
        scrivi(u"KQ02_PEZZE"_s, v);
    }
    // The piece must already exist: the check is that the statement ran, not that it found a row.
    void fattura(const QString &dispo, int prog, int numero, QDate data)
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = ?, KQ02_FATDAT = ? "
                           "WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                           {numero, data, dispo, prog}))
            << q.lastError().toStdString();
    }

    // Ids of the lists of notes 12 and 15, set by SetUp, for tests that add pieces to those notes.
    int64_t l12 = 0, l15 = 0;
};

// March 2024 as typed in the form, day first; tests change single fields from here. The undated
// return still counts under these values, until chkSeleDataPez is set.
inline ParametriStampeFatt sfParametri()
{
    ParametriStampeFatt p;
    p.txtCampo6 = u"01/03/2024"_s;
    p.txtCampo7 = u"31/03/2024"_s;
    return p;
}

} // namespace tz::test::stampefatttest
