/*
 * Fills a fresh set of rows before each test and gives the test bodies helpers to add to them and
 * read them back. SetUp switches the global company to 1 and inserts through scrivi, with
 * richiesta building the picking requests on top of it. ids runs the program's own query and list
 * reader, while colonna and letti read the table with plain SQL, so what was stored can be checked
 * apart from the listing code. The company number is global state, so TearDown has to put it back.
 */
#pragma once
// The picking requests' tests on stand-in warehouse rows, on both engines:
// the accounting package's articles, stock, customers and warehouse M1 of
// company 1, and the requests 1 (open, dated), 2 (no date), 3 (fulfilled),
// 4 (another article, destination 12) and 5 (another company).
#include "shipping/magazzino/actordclilistaprelievo.h"
#include "shipping/prelievo/demoprelievo.h"
#include "shipping/prelievo/frmgestscatole.h"
#include "shipping/prelievo/frmricprelievo.h"
#include "shipping/prelievo/richiesteprelievo.h"
#include "shipping/prelievo/scatole.h"

#include "core/argomentiform.h"
#include "core/convert.h"
#include "core/sqlzt.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "reports/lists/registrazione.h"
#include "platform/shell.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/prompt.h"
#include "shipping/shippingarea.h"
#include "support/golden.h"
#include "support/testdb.h"
#include <QFileInfo>
#include <algorithm>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <thread>

namespace tz::test::prelievotest {

using namespace Qt::StringLiterals;
using namespace tz::prelievo;

class PrelievoDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerShippingArea);
        // Read before the next line overwrites it; the global outlives the fixture, and a later
        // test in the same process would otherwise inherit company 1.
        m_ditta = globals().CodiceDitta;
        globals().CodiceDitta = 1;
        scrivi(u"ARTA0000"_s, {{u"Entita"_s, 1}, {u"Serie"_s, u"T"_s}, {u"Articolo"_s, u"TELA_100"_s},
                               {u"Descrizione"_s, u"Tela cotone"_s}, {u"UmMagazzino"_s, u"MT"_s}});
        // As a LIKE pattern TELA_100 also matches TELAX100, because the underscore stands for any
        // one character; a filter on the first article that treats it so would return request 4
        // too. This article gets no location and no stock row.
        scrivi(u"ARTA0000"_s, {{u"Entita"_s, 1}, {u"Serie"_s, u"T"_s}, {u"Articolo"_s, u"TELAX100"_s},
                               {u"Descrizione"_s, u"Tela lino"_s}, {u"UmMagazzino"_s, u"MT"_s}});
        scrivi(u"ARTH0000"_s, {{u"Entita"_s, 1}, {u"Serie"_s, u"T"_s}, {u"Articolo"_s, u"TELA_100"_s},
                               {u"Deposito"_s, u"M1"_s}, {u"Dislocazione"_s, u"A-01"_s}});
        // Names are reached in two steps: customer 500 leads to registry entry 10, and its
        // destination 12 below leads to entry 11, a different name and town.
        scrivi(u"CLIA0000"_s, {{u"Entita"_s, 1}, {u"Mastro"_s, 155}, {u"Conto"_s, 2}, {u"Sottoc"_s, 500},
                               {u"CodAnagrafico"_s, 10}});
        scrivi(u"ANAA0000"_s, {{u"CodAnagrafico"_s, 10}, {u"RagSocCognome"_s, u"Confezioni Alfa"_s},
                               {u"RagSocNome"_s, u"S.p.A."_s}, {u"ComuneFiscale"_s, u"Prato"_s}});
        scrivi(u"ANAA0000"_s, {{u"CodAnagrafico"_s, 11}, {u"RagSocCognome"_s, u"Magazzino Beta"_s},
                               {u"RagSocNome"_s, u"srl"_s}, {u"ComuneFiscale"_s, u"Biella"_s}});
        scrivi(u"DESM0000"_s, {{u"Entita"_s, 1}, {u"Sottoc"_s, 500}, {u"ProgrDest"_s, 12}, {u"CodAnagrafico"_s, 11}});
        scrivi(u"SALM0000"_s, {{u"Entita"_s, 1}, {u"Magazzino"_s, u"M1"_s}, {u"Anno"_s, 2026}, {u"Serie"_s, u"T"_s},
                               {u"Articolo"_s, u"TELA_100"_s}, {u"GiacenzaAttuale"_s, Amount(1500)}});
        scrivi(u"DEPO0000"_s, {{u"Entita"_s, 1}, {u"Codice"_s, u"M1"_s}, {u"Descrizione"_s, u"Magazzino tessuti"_s}});
        // 1: open, dated; 2: no date; 3: fulfilled; 4: another article, destination 12;
        // 5: another company.
        richiesta(1, 1, QDate(2026, 3, 5), u"TELA_100"_s, 0, Amount(100), Amount(30), DbValue());
        // The fulfilled quantity is NULL here but zero in request 4, so both forms of nothing
        // fulfilled are present.
        richiesta(2, 1, {}, u"TELA_100"_s, 0, Amount(50), DbValue(), u""_s);
        richiesta(3, 1, QDate(2026, 3, 6), u"TELA_100"_s, 0, Amount(20), Amount(20), u"X"_s);
        richiesta(4, 1, QDate(2026, 3, 7), u"TELAX100"_s, 12, Amount(10), Amount(0), DbValue());
        // Differs from company 1's requests by its company; a total that took it in would be 999
        // too high.
        richiesta(5, 2, QDate(2026, 3, 7), u"TELA_100"_s, 0, Amount(999), Amount(0), DbValue());
    }
    void TearDown() override
    {
        globals().CodiceDitta = m_ditta;
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        // A fatal assertion leaves only this helper: the test is marked failed, but the caller
        // goes on to its next row.
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void richiesta(int id, int entita, QDate data, const QString &articolo, int destinazione, const DbValue &qta,
                   const DbValue &evasa, const DbValue &marca)
    {
        // A valid date is stored with the time 10:30, an invalid one as NULL. Request 1 is thus
        // later than midnight of 5 March, and a range ending at that midnight would miss it.
        scrivi(u"KQ42_RichiestePrelievo"_s,
               {{u"KQ42_ID"_s, id}, {u"KQ42_Entita"_s, entita},
                {u"KQ42_DataRichiesta"_s, data.isValid() ? DbValue(QDateTime(data, QTime(10, 30))) : DbValue()},
                {u"KQ42_Magazzino"_s, u"M1"_s}, {u"KQ42_Serie"_s, u"T"_s}, {u"KQ42_Articolo"_s, articolo},
                {u"KQ42_CodCli"_s, 500}, {u"KQ42_CodDestinazione"_s, destinazione}, {u"KQ42_QuantRichiesto"_s, qta},
                {u"KQ42_QtaEvasa"_s, evasa}, {u"KQ42_FlEvasa"_s, marca},
                {u"KQ42_RifPezze"_s, id == 1 ? u"10>123+5>124"_s : u"7>200"_s},
                {u"KQ42_Annotazioni"_s, u"Urgente<CUSTOMER@DES 4>"_s}});
    }
    QList<int> ids(const FiltroRichieste &f, OrdineRichieste o = OrdineRichieste::PerIdentificativo)
    {
        QString errore;
        const auto e = leggiElenco(conn(), queryRichieste(f, o, 1, Database::dialect(conn())), &errore);
        // EXPECT because ASSERT cannot be used in a function returning a value; a failed read is
        // recorded and yields an empty list. Otherwise the ids keep the query's order, so sorting
        // can be checked as well.
        EXPECT_TRUE(e.has_value()) << errore.toStdString();
        QList<int> r;
        if (e)
            for (int i = 0; i < e->righe.size(); ++i)
                r << int(NullInValuta(e->valore(i, u"KQ42_ID"_s)).toDouble());
        return r;
    }
    DbValue colonna(int id, const QString &c)
    {
        Query q(conn());
        // A column name cannot be a bound parameter, so it is joined into the text; only the id is
        // bound.
        EXPECT_TRUE(q.exec(u"SELECT "_s + c + u" FROM KQ42_RichiestePrelievo WHERE KQ42_ID = ?"_s, {id}));
        // The marker text tells a missing row from a column that is NULL.
        return q.next() ? q.value(0) : DbValue(u"<nessuna riga>"_s);
    }
    // The corrected boxes of a request as stored.
    LettiRichiesta letti(int id)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ42_QuantRichiesto, KQ42_QtaEvasa, KQ42_DataConsegna, KQ42_RifPezze, "
                           "KQ42_Annotazioni FROM KQ42_RichiestePrelievo WHERE KQ42_ID = ?"_s,
                           {id}));
        // The values are filled in by position, so the SELECT must keep the order of
        // LettiRichiesta's members. A missing row gives a default one without failing the test.
        return q.next() ? LettiRichiesta{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)}
                        : LettiRichiesta{};
    }
    int16_t m_ditta = 0;
};

} // namespace tz::test::prelievotest
