/*
 * Fills the test database with a small billing case and gives each test the means to turn it into
 * a wizard tree and check the outcome. SetUp writes the rows, albero reads them back through the
 * wizard's own query and loads them into a tree, spunta ticks nodes by key, and forma and
 * confronta bring results into a form that is easy to compare. The rows depend on one another:
 * pieces store the ids of packing lists written before them, and their dates are chosen around the
 * one closing day that albero uses.
 */
#pragma once
// The fixture of the invoicing wizards' tests on both engines: customers,
// work orders, packing lists and pieces up to 31/03/2024, and the helpers
// that build the tree and compare the rows handed over.
#include "billing/billingarea.h"
#include "billing/frmfatturawizard.h"
#include "billing/registrazione.h"
#include "billing/wizardfattura.h"

#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

namespace tz::test::wizardfatturatest {

using namespace Qt::StringLiterals;

// Up to 31/03/2024. Customer 1005 (invoiced to 2000) with work orders
// 2400001 (large tube, pieces on notes 12 and 15) and 2400002 (pieces on no
// list and on a list without note, price 12,3456); customer 1010, who wants
// delivered pieces only, with 2400003 (a note dated after the day, a note
// in the period, a piece on no list inspected in the last afternoon).
// Pieces left out: already invoiced, inspected in 2000, without date,
// inspected after the day.
class WizardFatturaTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up and the billing area come first, because every row below is written
        // through conn() into their tables.
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
        globals().CodiceDitta = 1;
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 7}, {u"CG16_RAGSOANAG"_s, u"Rossi Tessuti"_s}});
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 8}, {u"CG16_RAGSOANAG"_s, u"Bianchi Filati"_s}});
        // This row leads customer 1005 to name 7, while the one under company 2 leads to name 8. A
        // join that forgets the company would therefore bring in the second name as well.
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 1005}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 1},
                                  {u"CG44_CODICE_CG16"_s, 7}, {u"CG44_CODPAG_CG62"_s, u"RB60"_s}});
        // Another company's row of the same code must not be joined.
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 1005}, {u"CG44_TIPOCF"_s, 0}, {u"CG44_DITTA_CG18"_s, 2},
                                  {u"CG44_CODICE_CG16"_s, 8}});
        scrivi(u"CG62_CONDPAGDES"_s, {{u"CG62_CODPAG"_s, u"RB60"_s}, {u"CG62_DESCPAG"_s, u"Ri.Ba. 60 gg"_s}});
        // KQ12_FATCON at 1 is what makes 1010 a customer for delivered pieces only. It has no row
        // in CG44_CLIFOR.
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, 1010}, {u"KQ12_FATCON"_s, 1}});

        // Raw amounts count ten-thousandths, so 1500 is 0,15 and 123456 is 12,3456, while
        // Amount(1) is a whole 1.
        dispo(u"2400001"_s, u"1005"_s, u"2000"_s, QDate(2024, 3, 1), u"ART-A"_s, Amount::fromRaw(1500), u"G"_s);
        dispo(u"2400002"_s, u"1005"_s, u"2000"_s, QDate(2024, 3, 2), u"ART-B"_s, Amount::fromRaw(123456), {});
        dispo(u"2400003"_s, u"1010"_s, {}, QDate(), u"ART-C"_s, Amount(1), {});
        // The ids are made by the insert, so the lists must exist before the pieces that point to
        // them.
        const int64_t n12 = lista(u"12"_s, QDate(2024, 3, 10));
        const int64_t n15 = lista(u"15"_s, QDate(2024, 3, 20));
        const int64_t senzaBolla = lista(u"0"_s, QDate());
        const int64_t n16 = lista(u"16"_s, QDate(2024, 4, 5));
        const int64_t n20 = lista(u"20"_s, QDate(2024, 3, 15));
        // The metres are 100,5 here and 50,25 on the next piece. A QDateTime given a date and an
        // empty time stands at midnight.
        pezza(101, u"2400001"_s, 1, Amount::fromRaw(1005000), QDateTime(QDate(2024, 3, 5), {}), n12);
        pezza(102, u"2400001"_s, 2, Amount::fromRaw(502500), QDateTime(QDate(2024, 3, 6), {}), n15);
        pezza(103, u"2400001"_s, 3, Amount(20), QDateTime(QDate(2024, 3, 7), {}), n12);
        pezza(104, u"2400002"_s, 1, Amount(10), QDateTime(QDate(2024, 3, 8), {}), 0);
        pezza(105, u"2400002"_s, 2, Amount(5), QDateTime(QDate(2024, 3, 9), {}), senzaBolla);
        pezza(106, u"2400003"_s, 1, Amount(30), QDateTime(QDate(2024, 3, 10), {}), n16);
        pezza(107, u"2400003"_s, 2, Amount(40), QDateTime(QDate(2024, 3, 11), {}), n20);
        // The hour matters: a limit of 31/03/2024 at midnight would lose this piece, while piece
        // 111, at midnight of 1 April, is already past the day.
        pezza(112, u"2400003"_s, 4, Amount(11), QDateTime(QDate(2024, 3, 31), QTime(15, 30)), 0);
        pezza(108, u"2400001"_s, 4, Amount(7), QDateTime(QDate(2024, 3, 12), {}), n12, 55);
        pezza(109, u"2400001"_s, 5, Amount(8), QDateTime(QDate(2000, 12, 31), {}), n12);
        pezza(110, u"2400001"_s, 6, Amount(9), QDateTime(), n12);
        pezza(111, u"2400003"_s, 3, Amount(11), QDateTime(QDate(2024, 4, 1), {}), n20);
    }

    void scrivi(const QString &tabella, const RecordValues &v)
    {
        // A failed ASSERT leaves only this helper, and the caller goes on with its next row.
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void dispo(const QString &numero, const QString &cliente, const QString &fatturare, QDate data,
               const QString &articolo, Amount prezzo, const QString &tubo)
    {
        RecordValues v = {{u"KQ01_COD_NUMERO_KQ02"_s, numero},
                          {u"KQ01_CLIENTE"_s, cliente},
                          {u"KQ01_ARTICOLO"_s, articolo},
                          {u"KQ01_PREZZO"_s, prezzo}};
        // Empty text and invalid dates leave their column out of the insert instead of storing a
        // blank, as for the date and the invoiced customer of 2400003.
        if (!fatturare.isEmpty())
            v.append({u"KQ01_CLI_1"_s, fatturare});
        if (data.isValid())
            v.append({u"KQ01_DATA"_s, data});
        if (!tubo.isEmpty())
            v.append({u"KQ01_TGROSSO"_s, tubo});
        scrivi(u"KQ01_SCHEDE"_s, v);
    }
    int64_t lista(const QString &bolla, QDate data)
    {
        RecordValues v = {{u"KQ04_N_BOLLA"_s, bolla}};
        if (data.isValid())
            v.append({u"KQ04_DATA_B"_s, data});
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s).insert(conn(), v);
        // EXPECT and not ASSERT, since gtest's ASSERT needs a function returning void. After a
        // failure the id is 0, the same value that pezza takes for no list.
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.id.value_or(0);
    }
    void pezza(int numero, const QString &dispo, int prog, Amount metri, const QDateTime &visita, int64_t lista,
               int fattura = 0)
    {
        // The list is written even when it is 0, but an invalid inspection date and an invoice
        // number of 0 leave their columns out.
        RecordValues v = {{u"KQ02_NUM_PEZZA"_s, numero},
                          {u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                          {u"KQ02_COD_PROG"_s, prog},
                          {u"KQ02_MT_LORDI"_s, metri},
                          {u"KQ02_NUM_PACKL_KQ04"_s, lista}};
        if (visita.isValid())
            v.append({u"KQ02_DATA_LAV"_s, visita});
        if (fattura)
            v.append({u"KQ02_FATNUM"_s, fattura});
        scrivi(u"KQ02_PEZZE"_s, v);
    }

    std::unique_ptr<AlberoWizardFattura> albero(ProfiloWizard profilo, long long cliente = 0)
    {
        // The tree is handed back even when the read or the filling fails. The test is then
        // already marked as failed, with the reason in its output.
        auto a = std::make_unique<AlberoWizardFattura>(profilo);
        const SelezioneWizard s{QDate(2024, 3, 31), cliente};
        QString errore;
        const auto righe =
            leggiRigheWizard(conn(), queryWizardFattura(s, profilo, 1, Database::engine(conn())), &errore);
        EXPECT_TRUE(righe.has_value()) << errore.toStdString();
        if (righe) {
            EXPECT_TRUE(a->popola(*righe, s.finoAl, &errore)) << errore.toStdString();
        }
        return a;
    }

    // The tree as "key [x]" lines, indented by level.
    static QStringList forma(const AlberoWizardFattura &a)
    {
        QStringList out;
        // A std::function, because the lambda calls itself and needs a name it can capture.
        // Parents come before their children, so a ticked child K of a root gives two blanks and
        // then "K [x]".
        std::function<void(const NodoWizard &, int)> visita = [&](const NodoWizard &n, int livello) {
            out << QString(livello * 2, u' ') + n.chiave + (n.spunta ? u" [x]"_s : u" [ ]"_s);
            for (const auto &f : n.figli)
                visita(*f, livello + 1);
        };
        for (const auto &r : a.radici())
            visita(*r, 0);
        return out;
    }
    static void spunta(AlberoWizardFattura &a, const QString &chiave, bool si)
    {
        // The key must exist in the tree: a null node stops here, before the tree is asked to tick
        // it.
        NodoWizard *n = a.trova(chiave);
        ASSERT_NE(n, nullptr) << chiave.toStdString();
        a.spunta(n, si);
    }
    static RigaDispo riga(std::initializer_list<std::pair<int, QString>> campi)
    {
        // Fields not listed keep the value of a new RigaDispo, so a test names only those it
        // expects to be filled.
        RigaDispo r;
        for (const auto &[n, t] : campi)
            r[n] = t;
        return r;
    }
    static void confronta(const LstDispo &attese, const LstDispo &avute)
    {
        // The sizes are compared with ASSERT so that the loop cannot index past the end of the
        // shorter list. Rows in the messages count from 0, fields from 1.
        ASSERT_EQ(avute.size(), attese.size());
        for (qsizetype i = 0; i < attese.size(); ++i)
            for (int n = 1; n <= 28; ++n)
                EXPECT_EQ(avute[i][n], attese[i][n]) << "row " << i << " field " << n;
    }
    static CampiWizard campiFattura()
    {
        // The positions in the list are the indexes of the fields. Index 2 holds 2000, the
        // customer whom 2400001 and 2400002 are invoiced to, and the dates match the closing day
        // in albero. SetUp stores no name for 2000, so the label is set by hand.
        CampiWizard c;
        c.txtWizard = {u"31/03/2024"_s, QString(), u"2000"_s, u"31/03/2024"_s};
        c.lbldescliWiz[1] = u"Verdi Confezioni"_s;
        return c;
    }
};

} // namespace tz::test::wizardfatturatest
