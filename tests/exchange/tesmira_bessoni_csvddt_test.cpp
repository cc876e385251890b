// The delivery-note CSV over its profiles where the golden files do not
// reach: the head of a short customer piece number, an order whose head
// holds the separator, a character outside the code page, a year that is
// not a number, whether the form closes, and a profile of its own.
#include "exchange/exchangearea.h"
#include "shipping/shippingarea.h"
#include "station/pezza/schermopezza.h"
#include "exchange/export/scrittori_csvddt.h"

#include "core/settings.h"
#include "platform/db/database.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz::test::csvddt {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::esportazione;

void cdtRegistraAree()
{
    registerExchangeArea();
    registerShippingArea();
    registerStationPezza();
}

// A profile no customer has: its own code, the rest as Tesmira WJ.
const ProfiloCsvDdt &cdtAltroProfilo()
{
    static const ProfiloCsvDdt p = [] {
        ProfiloCsvDdt x = TesmiraWJ;
        x.codiceCliente = "9999999";
        return x;
    }();
    return p;
}

class ScrittoriCsvDdt : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&cdtRegistraAree);
        uscita = m_folder->file(u"export"_s);
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, uscita + u'/'));
    }
    QString uscita;
};

TEST_P(ScrittoriCsvDdt, ProfilesOverTheirEdgeCases)
{
    const struct {
        const char *nome;
        const ProfiloCsvDdt *profilo;
        const char *anno;
        const char *scheda;   // KQ01_SCHEDE columns after the work order: article, division, order
        const char *pezza;    // KQ02_PEZZE columns after the piece: customer number, grade
        const char *riga;     // held by the piece record; empty: no file
        const char *anomalia; // held by an anomaly line, or by the error when no file
        bool chiude;
    } casi[] = {
        // The head of the customer number is as long as the number.
        {"Tesmira numero corto", &TesmiraWJ, "2025", "'ART', NULL, NULL", "'ABC', 2",
         "P;ABC         ;        ;57    ;      ;ABC;01;  ;ART                 ;", "\"ABC\" di 3 caratteri invece di 12",
         true},
        {"Bessoni numero corto", &BessoniDdt, "2025", "'ART', NULL, NULL", "'ABC', 2",
         "P;ABC         ;        ;57    ;      ;ABC;  ;  ;ART                 ;", "NoLung11:ABC", false},
        // A ";" in the head of the order would split the record: no reference.
        {"Tesmira ordine con separatore", &TesmiraDorva, "2025", "'ART', 'D1', '2;123/4'",
         "'ABCDEF123456', 1", ";   ;   ;   ;          ;1;\r\n", "ordine cliente", true},
        // A character the code page cannot hold is written as "?" and listed.
        {"Tesmira carattere non ANSI", &TesmiraWJ, "2025", "'A\u03a9B', NULL, NULL", "'ABCDEF123456', 2",
         ";A?B                 ;", "non ANSI", true},
        {"Bessoni anno non numerico", &BessoniDdt, "20A5", "'ART', NULL, NULL", "'ABCDEF12345', 2", "",
         "Anno della bolla non valido", false},
        {"profilo proprio", &cdtAltroProfilo(), "2025", "'ART', NULL, NULL", "'ABCDEF123456', 2",
         ";       ;    ;9999999;  ;", "", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QDir(uscita).removeRecursively();
        for (const QString &sql : {
                 u"DELETE FROM KQ02_PEZZE"_s, u"DELETE FROM KQ04_PACKINGLIST"_s, u"DELETE FROM KQ01_SCHEDE"_s,
                 u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_N_BOLLA, KQ04_ANNO_B, "
                 "KQ04_DATA_B) VALUES (1, '12', '57', '2025', '2025-03-03')"_s,
                 u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO, KQ01_DIVISIONE, KQ01_ORDINE) "
                 "VALUES ('2400123', %1)"_s.arg(QString::fromUtf8(c.scheda)),
                 u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                 "KQ02_NUMPEZCLI, KQ02_SCELTA) VALUES ('2400123', 1, 1, %1)"_s.arg(QString::fromUtf8(c.pezza))}) {
            Transaction tx(conn());
            tx.exec(sql);
            ASSERT_TRUE(tx.commit()) << sql.toStdString() << ": " << tx.lastError().toStdString();
        }
        DatiEsportazione d;
        d.bolla = 57;
        d.anno = 2025;
        d.campi[2] = u"57"_s;
        d.campi[3] = QString::fromUtf8(c.anno);
        const EsitoEsportazione e = esportaCsvDdt(*c.profilo, d, conn());
        const QStringList scritti = QDir(uscita).entryList(QDir::Files);
        if (!*c.riga) {
            EXPECT_FALSE(e.ok);
            EXPECT_TRUE(e.errore.contains(QString::fromUtf8(c.anomalia))) << e.errore.toStdString();
            EXPECT_TRUE(scritti.isEmpty());
            continue;
        }
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        ASSERT_EQ(scritti.size(), 1);
        QFile f(uscita + u'/' + scritti[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray testo = f.readAll();
        EXPECT_TRUE(testo.contains(c.riga)) << testo.toStdString();
        if (*c.anomalia)
            EXPECT_TRUE(e.anomalie.join(u'\n').contains(QString::fromUtf8(c.anomalia)))
                << e.anomalie.join(u'\n').toStdString();
        else
            EXPECT_TRUE(e.anomalie.isEmpty()) << e.anomalie.join(u'\n').toStdString();
        EXPECT_EQ(e.daVerificare.value_or(false), !e.anomalie.isEmpty());
        EXPECT_EQ(e.chiudiModulo, c.chiude);
    }
}

TZ_INSTANTIATE_DB_TEST(ScrittoriCsvDdt);

} // namespace
} // namespace tz::test::csvddt
