// VendroPalk's summary from the form's option to the user's last message:
// which checks stop it before anything is asked, when the save dialog is
// asked, what the user reads at the end (plain messages, the form left
// open), and that dates and metres keep their form whatever the locale.
// (The file's lines themselves are the fixture cases under
// tests/fixtures/export/vendropalk.)
#include "exchange/exchangearea.h"
#include "exchange/export/esportazione.h"
#include "shipping/shippingarea.h"
#include "station/pezza/schermopezza.h"

#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::esportazione;

void vpRegistraAree()
{
    registerExchangeArea();
    registerShippingArea();
    registerStationPezza();
}

struct VpCaso {
    const char *nome;
    const char *cliente;
    const char *dal;
    const char *al;
    const char *salva;        // the dialog's answer; nullptr: cancelled
    bool dialogo;             // the save dialog is asked
    QStringList messaggi;     // what the user reads, in order (an error: a part of it)
    bool file;
};

class VendroPalkEsportazione : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&vpRegistraAree);
        m_locale = QLocale();
        m_uscita = m_folder->file(u"vpuscita"_s);
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, m_uscita + u'/'));
        const char *seed[] = {
            "INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO, KQ16_DATA, KQ16_TRACKING) "
            "VALUES ('157', '2026', '2026-03-10 00:00:00', '')",
            "INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_ANNO, KQ04_N_BOLLA, KQ04_ANNO_B) "
            "VALUES (901, 1, 2026, '157', '2026')",
            "INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_FORNITORE, KQ01_BOLLAD) "
            "VALUES ('2600001', '123', 'ALFA', '2026-02-03 00:00:00')",
            "INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_NUM_PACKL_KQ04, "
            "KQ02_MT_LORDI, KQ02_BONIFICO) VALUES ('2600001', 1, 1001, 901, 1234.75, 0.25)",
            // An order kept under code 0, on the same note: nobody's.
            "INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_FORNITORE) "
            "VALUES ('2600002', '0', 'NESSUNO')",
            "INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_NUM_PACKL_KQ04, "
            "KQ02_MT_LORDI, KQ02_BONIFICO) VALUES ('2600002', 1, 1002, 901, 10, 0)",
        };
        for (const char *sql : seed) {
            Transaction tx(conn());
            tx.exec(QString::fromUtf8(sql));
            ASSERT_TRUE(tx.commit()) << sql << ": " << tx.lastError().toStdString();
        }
    }
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        DbTest::TearDown();
    }

    QString m_uscita;
    QLocale m_locale;
};

TEST_P(VendroPalkEsportazione, ChecksAsksAndEndsWithPlainMessagesLeavingTheFormOpen)
{
    const VpCaso casi[] = {
        {"written", "123", "01/03/2026", "31/03/2026", "VPK.csv", true, {u"esportazione completata"_s}, true},
        {"no rows", "999", "01/03/2026", "31/03/2026", "VPK.csv", false,
         {u"Non ci sono dati da esportare"_s, u"esportazione completata"_s}, false},
        {"period after the note", "123", "11/03/2026", "31/03/2026", "VPK.csv", false,
         {u"Non ci sono dati da esportare"_s, u"esportazione completata"_s}, false},
        {"dialog cancelled", "123", "01/03/2026", "31/03/2026", nullptr, true,
         {u"Esportazione annullata: nessun file scritto."_s}, false},
        {"first day not a date", "123", "32/01/2026", "31/03/2026", "VPK.csv", false,
         {u"\"Da Data\" non contiene una data valida: \"32/01/2026\""_s}, false},
        {"last day not a date", "123", "01/03/2026", "marzo", "VPK.csv", false,
         {u"\"A Data\" non contiene una data valida: \"marzo\""_s}, false},
        {"last day empty", "123", "01/03/2026", "", "VPK.csv", false, {u"\"A Data\""_s}, false},
        {"customer not a number", "C12", "01/03/2026", "31/03/2026", "VPK.csv", false, {u"\"Cliente\""_s}, false},
        // The form's default "0", and a code no customer can have, name no
        // customer: the orders kept under code 0 are nobody's to send.
        {"customer 0, the form's default", "0", "01/03/2026", "31/03/2026", "VPK.csv", false,
         {u"\"Cliente\""_s}, false},
        {"customer with decimals", "123,5", "01/03/2026", "31/03/2026", "VPK.csv", false, {u"\"Cliente\""_s},
         false},
    };
    const FormatoEsportazione *f = esportazionePerOpzione(29);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->chiave, "vendropalk");
    // The machine's own locale plays no part in the file.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const VpCaso &c : casi) {
        SCOPED_TRACE(c.nome);
        QDir(m_uscita).removeRecursively();
        DatiEsportazione d;
        d.opzione = 29;
        d.campi[10] = QString::fromUtf8(c.cliente);
        d.campi[11] = QString::fromUtf8(c.dal);
        d.campi[12] = QString::fromUtf8(c.al);
        ScriptedPromptService prompt;
        if (c.salva)
            prompt.chooseFile(m_uscita + u'/' + QString::fromUtf8(c.salva));
        // The bare name: the dialog opens where the last file was chosen.
        const QString dove = PromptService::cartellaDialogo(u"VPK.csv"_s);
        const EsitoEsportazione e = f->esegui(d, conn());
        EXPECT_FALSE(concludiEsportazione(f->chiusura, e)) << "the form stays open";

        int salvataggi = 0;
        QStringList messaggi;
        for (const ScriptedPromptService::Shown &s : prompt.shown) {
            if (s.kind == u"save"_s) {
                ++salvataggi;
                EXPECT_TRUE(s.title.isEmpty()) << qPrintable(s.title);
                EXPECT_EQ(s.dir, dove);
            } else if (s.kind == u"message"_s)
                messaggi.append(s.text);
        }
        EXPECT_EQ(salvataggi, c.dialogo ? 1 : 0);
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        if (e.ok) {
            EXPECT_EQ(messaggi, c.messaggi);
            for (const ScriptedPromptService::Shown &s : prompt.shown)
                if (s.kind == u"message"_s) {
                    EXPECT_EQ(s.icon, Icon::None);
                    EXPECT_TRUE(s.title.isEmpty());
                }
        } else {
            ASSERT_EQ(messaggi.size(), 1);
            EXPECT_TRUE(messaggi[0].contains(c.messaggi[0])) << messaggi[0].toStdString();
        }
        const QStringList scritti = QDir(m_uscita).entryList(QDir::Files);
        if (!c.file) {
            EXPECT_TRUE(scritti.isEmpty()) << scritti.join(u' ').toStdString();
            continue;
        }
        QFile file(m_uscita + u"/VPK.csv"_s);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray testo = file.readAll();
        EXPECT_TRUE(testo.endsWith("ALFA;Spedito;;03/02/2026;;;;;;;1234,5;157;10/03/2026\r\n"))
            << testo.toStdString();
    }
}

TEST_P(VendroPalkEsportazione, ALineBreakInAValueWritesNoFileAndNamesTheLine)
{
    {
        Transaction tx(conn());
        tx.exec(u"UPDATE KQ01_SCHEDE SET KQ01_FORNITORE = ? WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s,
                {DbValue(u"ALFA\r\nBETA"_s)});
        ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
    }
    DatiEsportazione d;
    d.opzione = 29;
    d.campi[10] = u"123"_s;
    d.campi[11] = u"01/03/2026"_s;
    d.campi[12] = u"31/03/2026"_s;
    ScriptedPromptService prompt;
    prompt.chooseFile(m_uscita + u"/VPK.csv"_s);
    const EsitoEsportazione e = esportazionePerNome(u"vendropalk"_s)->esegui(d, conn());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"Disposizione 2600001, DDT 157"_s)) << e.errore.toStdString();
    EXPECT_TRUE(e.errore.contains(u"fornitore"_s)) << e.errore.toStdString();
    EXPECT_TRUE(QDir(m_uscita).entryList(QDir::Files).isEmpty());
}

// A note's number is compared by value, as every other reader of a note
// does: the head kept as "0157" is note 157 of its lists, and its date
// puts the line in the period (a head not found reads as 1 January 2000).
TEST_P(VendroPalkEsportazione, TheNoteHeadIsFoundByItsNumberAsANumber)
{
    const struct {
        const char *testa, *lista;
        QByteArray riga;
    } casi[] = {
        {"157", "157", ";1234,5;157;10/03/2026\r\n"},
        {"0157", "157", ";1234,5;0157;10/03/2026\r\n"},
        {"157", "0157", ";1234,5;157;10/03/2026\r\n"},
        {" 157", "157 ", ";1234,5; 157;10/03/2026\r\n"},
        // Another number is another note: the line is outside the period.
        {"158", "157", {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.testa) + " / " + c.lista);
        QDir(m_uscita).removeRecursively();
        {
            Transaction tx(conn());
            tx.exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = ?"_s, {DbValue(QString::fromLatin1(c.testa))});
            tx.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = ?"_s, {DbValue(QString::fromLatin1(c.lista))});
            ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        DatiEsportazione d;
        d.opzione = 29;
        d.campi[10] = u"123"_s;
        d.campi[11] = u"01/03/2026"_s;
        d.campi[12] = u"31/03/2026"_s;
        ScriptedPromptService prompt;
        prompt.chooseFile(m_uscita + u"/VPK.csv"_s);
        const EsitoEsportazione e = esportazionePerNome(u"vendropalk"_s)->esegui(d, conn());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        QFile file(m_uscita + u"/VPK.csv"_s);
        if (c.riga.isEmpty()) {
            EXPECT_EQ(e.avvisi, (QStringList{u"Non ci sono dati da esportare"_s, u"esportazione completata"_s}));
            EXPECT_FALSE(file.exists());
            continue;
        }
        EXPECT_EQ(e.avvisi, QStringList{u"esportazione completata"_s});
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray testo = file.readAll();
        EXPECT_TRUE(testo.endsWith(c.riga)) << testo.toStdString();
    }
}

// The save dialog may stay open while another workstation corrects a
// piece or takes it off its note: the summary holds the rows as they stand
// once the file is chosen.
TEST_P(VendroPalkEsportazione, WhatChangesWhileTheDialogIsOpenIsWritten)
{
    const struct {
        const char *nome;
        const char *altrove;   // what the other workstation does meanwhile
        QByteArray riga;       // the file's last line; empty: no file
        QStringList messaggi;
    } casi[] = {
        {"metres corrected", "UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 1000.25 WHERE KQ02_NUM_PEZZA = 1001",
         "ALFA;Spedito;;03/02/2026;;;;;;;1000;157;10/03/2026\r\n", {u"esportazione completata"_s}},
        {"the piece taken off its note", "UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_NUM_PEZZA = 1001",
         {}, {u"Non ci sono dati da esportare"_s, u"esportazione completata"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QDir(m_uscita).removeRecursively();
        {
            Transaction tx(conn());
            tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 1234.75, KQ02_NUM_PACKL_KQ04 = 901 "
                    "WHERE KQ02_NUM_PEZZA = 1001"_s);
            ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        DatiEsportazione d;
        d.opzione = 29;
        d.campi[10] = u"123"_s;
        d.campi[11] = u"01/03/2026"_s;
        d.campi[12] = u"31/03/2026"_s;
        ScriptedPromptService prompt;
        prompt.chooseFile(m_uscita + u"/VPK.csv"_s);
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.kind != u"save"_s)
                return;
            Transaction tx(conn());
            tx.exec(QString::fromUtf8(c.altrove));
            EXPECT_TRUE(tx.commit()) << tx.lastError().toStdString();
        };
        const EsitoEsportazione e = esportazionePerNome(u"vendropalk"_s)->esegui(d, conn());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.avvisi, c.messaggi);
        QFile file(m_uscita + u"/VPK.csv"_s);
        if (c.riga.isEmpty()) {
            EXPECT_FALSE(file.exists());
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray testo = file.readAll();
        EXPECT_TRUE(testo.endsWith(c.riga)) << testo.toStdString();
    }
}

TZ_INSTANTIATE_DB_TEST(VendroPalkEsportazione);

} // namespace
} // namespace tz::test
