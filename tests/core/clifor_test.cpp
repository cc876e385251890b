// Customers and suppliers of the accounting tables, and processing prices.
#include "core/clifor.h"
#include "core/coreschema.h"
#include "core/dialoghiscriptati.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/modellogriglia.h"
#include "core/sqlzt.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace tz {
namespace {

// Holds a few customers and suppliers placed on either side of each rule: codes around 70000, one
// inactive customer, one supplier and one customer of another company. The functions under test
// mostly take no connection and find the database through globals().StringaConnessione, so SetUp
// sets it before the first statement, and the failure tests break it on purpose.
class CliForTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerCoreArea();
        createSchema();
        globals().StringaConnessione = conn();
        // The price list belongs to the processing register; a bare stand-in will do here.
        ASSERT_TRUE(EseguiSql(QStringLiteral("CREATE TABLE KQ14_LAVORAZIONI (KQ14_CODICE VARCHAR(7), "
                                             "KQ14_CODLAV VARCHAR(15), KQ14_PREZZO NUMERIC(19,4))")));
        // company, code, type, active, name code, payment
        cliFor(1, 100, 0, 1, 10, "30GG");
        // The name codes 11, 12, 13, 15 and 16 have no row in CG16_ANAGGEN. The tests still expect
        // these customers and suppliers to be offered and found, so a query that drops rows
        // without a name would fail them.
        cliFor(1, 69999, 0, 1, 11, "");
        cliFor(1, 70000, 0, 1, 12, "");
        cliFor(1, 70001, 0, 1, 13, "");
        // Inactive, yet with a name of its own: the search must leave it out, while a direct read
        // must still find it.
        cliFor(1, 200, 0, 0, 14, "");
        cliFor(1, 5, 1, 1, 15, "");
        cliFor(2, 300, 0, 1, 16, "");
        ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG, CG16_RAGSOANAG2, "
                                             "CG16_INDIRIZZO, CG16_CAP, CG16_CITTA, CG16_PROV, CG16_PARTIVA, "
                                             "CG16_CODFISCALE, CG16_TEL1NUM, CG16_FAXNUM) "
                                             "VALUES (10, ' ROSSI SPA ', 'divisione', 'Via Roma 1', '20100', "
                                             "'Milano', 'MI', '01234567890', NULL, '02 123', '02 124')")));
        ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG, CG16_CITTA) "
                                             "VALUES (14, 'SPENTA SRL', 'Como')")));
        ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO CG62_CONDPAGDES (CG62_CODPAG, CG62_DESCPAG) "
                                             "VALUES ('30GG', 'Rimessa diretta 30 gg')")));
    }

    void cliFor(int ditta, int codice, int tipo, int attivo, int anag, const char *pag)
    {
        // An empty payment code is stored as Null and not as empty text, so these rows have no
        // payment terms to join.
        ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO CG44_CLIFOR (CG44_DITTA_CG18, CG44_CLIFOR, CG44_TIPOCF, "
                                             "CG44_FLGATTIVO, CG44_CODICE_CG16, CG44_CODPAG_CG62) "
                                             "VALUES (?, ?, ?, ?, ?, ?)"),
                              {ditta, codice, tipo, attivo, anag, *pag ? DbValue(QString::fromLatin1(pag)) : DbValue()}));
    }

    // The codes the search dialog would offer for the request.
    QStringList offerti(const RichiestaRicerca &r)
    {
        // Runs the request without opening a window: StatoRicerca composes the SQL and its
        // parameters, the grid model executes them, and the column named by pCampoRitorno is
        // collected row by row. The order of the rows is kept, so tests that compare the list also
        // check the sorting.
        StatoRicerca s(3);
        s.imposta(r);
        const QueryComposta q = s.query();
        ModelloGriglia m;
        EXPECT_TRUE(m.esegui(conn(), q.sql, q.params)) << q.sql.toStdString();
        QStringList out;
        const int c = m.indiceColonna(r.pCampoRitorno);
        for (int i = 0; i < m.totale(); ++i)
            out << m.testo(i, c);
        return out;
    }
};

TEST_P(CliForTest, CercaCliForOffersActiveCustomersOfTheCompanyByRange)
{
    ScriptedDialogs d;
    // A takes customers of any code, C those below 70000 and D those above it, so 70000 itself
    // appears under A and X but under neither C nor D. F takes suppliers, and X takes both kinds
    // under the supplier's caption. Customer 200, inactive, and 300, of company 2, are expected in
    // no list.
    struct Case {
        const char *modo, *caption;
        QStringList codici;
    } cases[] = {
        {"A", "Trova CLIENTE", {"100", "69999", "70000", "70001"}},
        {"C", "Trova CLIENTE", {"100", "69999"}},
        {"D", "Trova CLIENTE", {"70001"}},
        {"F", "Trova FORNITORE", {"5"}},
        {"X", "Trova FORNITORE", {"5", "100", "69999", "70000", "70001"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.modo);
        // The recorded requests pile up over the calls, so they are emptied for each mode.
        // Otherwise the count of 1 below would hold for the first mode only.
        d.ricerche.clear();
        const DatiCliFor r = CercaCliFor(1, QString::fromLatin1(c.modo), QStringLiteral("123"), QString());
        EXPECT_EQ(r, DatiCliFor{}); // closed without a choice: Codice 0, nothing else
        ASSERT_EQ(d.ricerche.size(), 1);
        const RichiestaRicerca &req = d.ricerche[0].second;
        EXPECT_EQ(d.ricerche[0].first, DialogoRicerca::frmZTricerca);
        EXPECT_EQ(req.pCaption, QString::fromLatin1(c.caption));
        EXPECT_EQ(req.pCodDitta, 1);
        EXPECT_EQ(req.campi.first().caption, QStringLiteral("RagioneSociale"));
        EXPECT_EQ(offerti(req), c.codici);
    }
}

TEST_P(CliForTest, CercaCliForShowsTheSecondNameOnlyWhenAsked)
{
    // The second name depends on Dorva in the Varie section being a capital P: a missing entry and
    // a small p both leave it out.
    ScriptedDialogs d;
    for (const auto &[ini, seconda] : {std::pair<QByteArray, bool>{"", false},
                                       {"[Varie]\r\nDorva=p\r\n", false},
                                       {"[Varie]\r\nDorva=P\r\n", true}}) {
        // The file is rewritten before each call, so the setting has to be read at the time of the
        // search and not kept from an earlier one.
        m_folder->write(QStringLiteral("zerirad.ini"), ini);
        // The answer has to be ready beforehand, because CercaCliFor returns only once its dialog
        // is closed. The chosen text 70001 comes back as a number in Codice.
        d.scegli(QStringLiteral("70001"));
        EXPECT_EQ(CercaCliFor(1, QStringLiteral("D"), QString(), QString()).Codice, 70001);
        EXPECT_EQ(d.ricerche.last().second.pSelect.contains(u"AS RagioneSociale2"), seconda);
    }
}

TEST_P(CliForTest, CercaCliForThroughTheDialog)
{
    // CercaCliFor blocks while its modal dialog is open, so the steps are queued first and run
    // inside the dialog's own event loop. Queued after the call, they would come too late.
    QTimer::singleShot(0, [] {
        auto *f = qobject_cast<frmZTricerca *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Trova CLIENTE"));
        EXPECT_EQ(f->cmbCampoRicerca->currentText(), QStringLiteral("RagioneSociale"));
        f->cmbOper->setEditText(QStringLiteral("Contiene")); // the stored name begins with a blank
        // Small letters must find the name stored in capitals, and the leading blank is part of
        // the text searched for.
        QTest::keyClicks(f->txtRicerca, QStringLiteral(" rossi"));
        QTest::keyClick(f->txtRicerca, Qt::Key_Return);
        EXPECT_EQ(f->captionDati(), QStringLiteral("1"));
        f->comando(0);
    });
    const DatiCliFor r = CercaCliFor(1, QStringLiteral("A"), QString(), QString());
    EXPECT_EQ(r.Codice, 100);
    // The search hands back the code alone. Trovato and the name stay empty even after a choice,
    // and a caller who needs them has to read the customer with LeggiCliFor.
    EXPECT_FALSE(r.Trovato);
    EXPECT_TRUE(r.RagioneSociale.isEmpty());
}

TEST_P(CliForTest, LeggiCliForReadsOneCustomer)
{
    // The stored name has a blank at both ends and must come back without them. The second name,
    // 'divisione', is not joined to it.
    const DatiCliFor rossi = LeggiCliFor(1, QStringLiteral("C"), 100);
    DatiCliFor atteso;
    atteso.Trovato = true;
    atteso.Attivo = true;
    atteso.CodiceAnagrafica = 10;
    atteso.RagioneSociale = QStringLiteral("ROSSI SPA");
    atteso.Indirizzo = QStringLiteral("Via Roma 1");
    atteso.Cap = QStringLiteral("20100");
    atteso.Citta = QStringLiteral("Milano");
    atteso.Provincia = QStringLiteral("MI");
    atteso.PartitaIva = QStringLiteral("01234567890");
    atteso.Telefono = QStringLiteral("02 123");
    atteso.Fax = QStringLiteral("02 124");
    atteso.CodicePagamento = QStringLiteral("30GG");
    atteso.DescrizionePagamento = QStringLiteral("Rimessa diretta 30 gg");
    // Both code fields carry the customer's code, while CodiceAnagrafica is the key of the name
    // row, here 10.
    atteso.CodiceCliFor = 100;
    atteso.Codice = 100;
    EXPECT_EQ(rossi, atteso);

    // An inactive customer is found and told apart by Attivo alone. Its Null payment code gives
    // empty texts and must not make the whole read come back as not found.
    const DatiCliFor spento = LeggiCliFor(1, QStringLiteral("C"), 200);
    EXPECT_TRUE(spento.Trovato);
    EXPECT_FALSE(spento.Attivo);
    EXPECT_EQ(spento.RagioneSociale, QStringLiteral("SPENTA SRL"));
    EXPECT_TRUE(spento.CodicePagamento.isEmpty());
    EXPECT_TRUE(spento.DescrizionePagamento.isEmpty());

    // The modes keep the same limits as in the search, so 70000 is found by neither C nor D. Code
    // 5 exists only as a supplier and 100 only in company 1, which is why asking for them as a
    // customer, or in company 2, finds nothing.
    struct Case {
        const char *modo;
        int ditta, codice;
        bool trovato;
    } cases[] = {
        {"C", 1, 70000, false}, {"C", 1, 70001, false}, {"D", 1, 70001, true}, {"D", 1, 70000, false},
        {"F", 1, 5, true},      {"C", 1, 5, false},     {"C", 2, 100, false},  {"C", 2, 300, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.modo) + std::to_string(c.codice));
        const DatiCliFor r = LeggiCliFor(int16_t(c.ditta), QString::fromLatin1(c.modo), c.codice);
        EXPECT_EQ(r.Trovato, c.trovato);
        // A miss gives a wholly empty record: Codice is 0 and does not repeat the code asked for.
        if (!c.trovato) {
            EXPECT_EQ(r, DatiCliFor{});
        }
    }

    // Starts with old text to prove that the call empties it. Left as it was, it would make a
    // missing customer look like a failed read.
    QString errore = QStringLiteral("da prima");
    EXPECT_EQ(LeggiCliFor(1, QStringLiteral("C"), 70000, &errore), DatiCliFor{});
    EXPECT_TRUE(errore.isEmpty()) << errore.toStdString(); // absent, not failed
}

// A read that fails gives the empty record too, but says so: a caller must
// not tell the user the customer does not exist.
TEST_P(CliForTest, LeggiCliForTellsAFailureFromAMissingCustomer)
{
    // SQLite creates a missing file but not a missing folder, so a path inside a folder that was
    // never made cannot be opened.
    const QString senzaFile = QStringLiteral("Driver=QSQLITE;Database=") + m_folder->file(QStringLiteral("manca/x.db"));
    // The first case leaves the customer's own row intact and breaks only the payment terms. Even
    // so the whole read must fail, without a half-filled record. The damage is not undone, and the
    // second case simply points elsewhere.
    struct Case {
        const char *nome;
        std::function<void()> guasto;
    } cases[] = {
        {"payment terms table renamed",
         [] { ASSERT_TRUE(EseguiSql(QStringLiteral("ALTER TABLE CG62_CONDPAGDES RENAME TO CG62_ALTRO"))); }},
        {"no database file", [&] { globals().StringaConnessione = senzaFile; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        c.guasto();
        QString errore;
        EXPECT_EQ(LeggiCliFor(1, QStringLiteral("C"), 100, &errore), DatiCliFor{});
        EXPECT_FALSE(errore.isEmpty());
        // The error text is optional. Without it the record is still empty, but the caller cannot
        // tell a failure from a missing customer.
        EXPECT_EQ(LeggiCliFor(1, QStringLiteral("C"), 100), DatiCliFor{});
    }
}

// The name beside a typed code, which prints go on to show: a customer whose
// row cannot be read is a failed read, never a code that names no one.
TEST_P(CliForTest, RagioneSocialeClienteTellsAFailureFromNoCustomer)
{
    // Three outcomes are kept apart: a name, no value with no error, and no value with an error.
    // The code arrives as typed text, so blanks around it are ignored, and a supplier's code
    // counts as no customer.
    struct Case {
        const char *nome;
        const char *codice;
        bool guasta;
        std::optional<QString> nome_atteso;
        bool errore;
    } cases[] = {
        {"a customer", "100", false, QStringLiteral("ROSSI SPA"), false},
        {"a typed code with blanks", " 100 ", false, QStringLiteral("ROSSI SPA"), false},
        {"no such customer", "999", false, std::nullopt, false},
        {"a supplier's code", "5", false, std::nullopt, false},
        {"the customer's name cannot be read", "100", true, std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        // Lives for one pass of the loop and is filled only for the case that needs it. The row it
        // spoils, name code 10, is the one customer 100 points to.
        std::optional<test::RigaGuasta> guasta;
        if (c.guasta)
            guasta.emplace(conn(), QStringLiteral("CG16_ANAGGEN"), QStringLiteral("CG16_RAGSOANAG"),
                           QStringLiteral("CG16_CODICE = 10"), true);
        QString errore;
        EXPECT_EQ(ragioneSocialeCliente(conn(), 1, QString::fromLatin1(c.codice), &errore), c.nome_atteso);
        // Checked in both directions: an error must be reported when the read fails, and none when
        // the code just names no one.
        EXPECT_EQ(!errore.isEmpty(), c.errore) << errore.toStdString();
    }
}

TEST_P(CliForTest, PrezzoLavorazioneFromTheWorkOrderOrThePriceList)
{
    // The price list keeps the customer as seven digits with leading zeros, so customer 123 is
    // looked up as 0000123.
    ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ14_LAVORAZIONI VALUES ('0000123', 'FINISSAGGIO', 2.5), "
                                         "('0000123', 'TINTURA', 4)")));
    ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_APROVA, KQ05_PREZZO) "
                                         "VALUES ('2400001', 'TINTURA', NULL), ('2400001', 'LAVAGGIO', 1.75)")));
    // The log is global and grows with each warning, so it is emptied before the first comparison.
    LogFatturazione.clear();
    // Also checks that a price was read at all. The -1 returned otherwise equals none of the
    // expected prices, so the comparison fails too.
    const auto prezzo = [](const QString &dispo, int32_t cliente, const QString &codice) {
        QString errore;
        const std::optional<Amount> a = PrezzoLavorazione(dispo, cliente, codice, &errore);
        EXPECT_TRUE(a.has_value()) << errore.toStdString();
        return a.value_or(Amount(-1));
    };
    const Amount due5 = *Amount::fromDecimalString(u"2.5");
    EXPECT_EQ(prezzo(QString(), 123, QStringLiteral("FINISSAGGIO")), due5);
    // A work order made of blanks counts as none, and the price comes straight from the list.
    EXPECT_EQ(prezzo(QStringLiteral("  "), 123, QStringLiteral("FINISSAGGIO")), due5);
    // The work order exists but has no line for FINISSAGGIO, so the search goes on to the
    // customer's list and finds 2.5.
    EXPECT_EQ(prezzo(QStringLiteral("2400001"), 123, QStringLiteral("FINISSAGGIO")), due5);
    // On the work order with a Null price: 0, the price list is not consulted.
    EXPECT_EQ(prezzo(QStringLiteral("2400001"), 123, QStringLiteral("TINTURA")), Amount());
    // Customer 999 has no price list, but the work order's own line is enough.
    EXPECT_EQ(prezzo(QStringLiteral("2400001"), 999, QStringLiteral("LAVAGGIO")),
              *Amount::fromDecimalString(u"1.75"));
    EXPECT_TRUE(LogFatturazione.isEmpty());

    // Codes stored with the blank an importer leaves after them are the
    // same work order and the same processing.
    ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ14_LAVORAZIONI VALUES ('0000123', 'RAMEUSE ', 3), "
                                         "('0000124 ', 'RAMEUSE', 9)")));
    // The customer's list under its code with the blank, as the catalogue shows it.
    EXPECT_EQ(prezzo(QString(), 124, QStringLiteral("RAMEUSE")), Amount(9));
    ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_APROVA, KQ05_PREZZO) "
                                         "VALUES ('2400003 ', 'FINISSAGGIO', 6), ('2400001', 'GARZATURA ', 7)")));
    EXPECT_EQ(prezzo(QString(), 123, QStringLiteral("RAMEUSE")), Amount(3));
    // The list has FINISSAGGIO at 2.5 for this customer, so 6 proves that the line stored as
    // '2400003 ' was matched.
    EXPECT_EQ(prezzo(QStringLiteral("2400003"), 123, QStringLiteral("FINISSAGGIO")), Amount(6));
    // GARZATURA is in no price list: if the blank hid the line, the result would be 0 with a
    // warning in the log.
    EXPECT_EQ(prezzo(QStringLiteral("2400001"), 123, QStringLiteral("GARZATURA")), Amount(7));
    EXPECT_TRUE(LogFatturazione.isEmpty());

    // A processing typed on the work order in small letters is the one of
    // the price list: the work order's own price, not the list's.
    ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_APROVA, KQ05_PREZZO) "
                                         "VALUES ('2400004', 'rameuse', 8)")));
    // The list has RAMEUSE at 3 for customer 123, so 8 can only come from the line in small
    // letters.
    EXPECT_EQ(prezzo(QStringLiteral("2400004"), 123, QStringLiteral("RAMEUSE")), Amount(8));
    EXPECT_TRUE(LogFatturazione.isEmpty());

    // A processing found nowhere is priced 0 like the Null one above, but here a warning is
    // logged. That warning is the only thing that tells the two apart.
    EXPECT_EQ(prezzo(QString(), 12, QStringLiteral("FINISSAGGIO")), Amount());
    EXPECT_EQ(prezzo(QStringLiteral("2400002"), 123, QStringLiteral("STIRO")), Amount());
    // Warnings follow the order of the calls, each closed by a line break, and show the customer's
    // code without the leading zeros used in the list.
    EXPECT_EQ(LogFatturazione,
              QStringLiteral("ATTENZIONE La lavorazione FINISSAGGIO non è quotata per il cliente cod.12\r\n"
                             "ATTENZIONE La lavorazione STIRO non è quotata per il cliente cod.123\r\n"));
    LogFatturazione.clear();
}

// A price that cannot be read is not a price of 0: no value, what failed,
// and no "not in the list" warning.
TEST_P(CliForTest, PrezzoLavorazioneFailureIsNotAbsence)
{
    ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ14_LAVORAZIONI VALUES ('0000123', 'FINISSAGGIO', 2.5)")));
    ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_APROVA, KQ05_PREZZO) "
                                         "VALUES ('2400001', 'TINTURA', 3)")));
    // The damage done, and undone for the next case.
    struct Case {
        // FINISSAGGIO is priced in the list only, and an empty work order goes straight there. The
        // third case names 2400001 so that its lines are read first: when that read fails, the
        // intact list with its 2.5 must not be used instead.
        const char *nome, *guasto, *rimedio, *dispo;
    } cases[] = {
        {"price list renamed", "ALTER TABLE KQ14_LAVORAZIONI RENAME TO KQ14_ALTRO",
         "ALTER TABLE KQ14_ALTRO RENAME TO KQ14_LAVORAZIONI", ""},
        {"price column renamed", "ALTER TABLE KQ14_LAVORAZIONI RENAME COLUMN KQ14_PREZZO TO KQ14_ALTRO",
         "ALTER TABLE KQ14_LAVORAZIONI RENAME COLUMN KQ14_ALTRO TO KQ14_PREZZO", ""},
        {"work-order lines renamed", "ALTER TABLE KQ05_PROVE RENAME TO KQ05_ALTRO",
         "ALTER TABLE KQ05_ALTRO RENAME TO KQ05_PROVE", "2400001"},
        {"no database", nullptr, nullptr, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        // No statement means that the connection string is cleared. This case comes last because
        // the repair statements of the others need the connection, which is restored only after
        // the loop.
        if (c.guasto)
            ASSERT_TRUE(EseguiSql(QString::fromLatin1(c.guasto)));
        else
            globals().StringaConnessione.clear();
        LogFatturazione.clear();
        QString errore;
        EXPECT_EQ(PrezzoLavorazione(QString::fromLatin1(c.dispo), 123, QStringLiteral("FINISSAGGIO"), &errore),
                  std::nullopt);
        // Only the start is compared, because the rest is the database's own message and depends
        // on the engine and on the damage.
        EXPECT_TRUE(errore.startsWith(
            QStringLiteral("lettura del prezzo della lavorazione FINISSAGGIO per il cliente cod.123 non riuscita: ")))
            << errore.toStdString();
        EXPECT_TRUE(LogFatturazione.isEmpty()) << LogFatturazione.toStdString();
        // The repair runs after the checks, so that the next case starts with every table and
        // column under its usual name.
        if (c.rimedio) {
            ASSERT_TRUE(EseguiSql(QString::fromLatin1(c.rimedio)));
        }
    }
    // Undone, the same look-up reads the price again.
    globals().StringaConnessione = conn();
    // This look-up passes through the work order's lines and then the price list, so reading 2.5
    // shows that both are back in place.
    EXPECT_EQ(PrezzoLavorazione(QStringLiteral("2400001"), 123, QStringLiteral("FINISSAGGIO")),
              *Amount::fromDecimalString(u"2.5"));
    LogFatturazione.clear();
}

// TEST_P only defines the tests. Without this line gtest would have no parameters to run them
// with.
TZ_INSTANTIATE_DB_TEST(CliForTest);

} // namespace
} // namespace tz
