// A delivery note without pieces, through every writer of the registry: the
// writers whose layout says nothing about it give the one warning, write no
// file and leave the form open; the others run as their layout says (their
// files written, empty or with what the form alone gives, and no warning
// about the missing pieces).
#include "exchange/exchangearea.h"
#include "exchange/export/esportazione.h"
#include "shipping/shippingarea.h"
#include "station/pezza/schermopezza.h"

#include "core/dialoghiscriptati.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
namespace esp = esportazione;

void spRegistraAree()
{
    registerExchangeArea();
    registerShippingArea();
    registerStationPezza();
}

class EsportazioneSenzaPezze : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&spRegistraAree);
    }
};

TEST_P(EsportazioneSenzaPezze, EveryWriterByItsProfile)
{
    // The note exists (its heading) and no packing list carries it.
    const RecordResult testata = RecordWriter(u"KQ16_BROGLIACCIO"_s)
                                     .insert(conn(), {{u"KQ16_NUMERO"_s, u"99"_s}, {u"KQ16_ANNO"_s, u"2026"_s}});
    ASSERT_TRUE(testata.ok) << testata.error.toStdString();
    for (const esp::FormatoEsportazione &f : esp::registroEsportazioni()) {
        SCOPED_TRACE(f.chiave);
        const QString uscita = m_folder->file(u"export_"_s + QString::fromLatin1(f.chiave));
        ASSERT_TRUE(QDir().mkpath(uscita));
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, uscita + u'/'));
        esp::DatiEsportazione d;
        d.bolla = 99;
        d.anno = 2026;
        d.opzione = f.opzione;
        d.campi[0] = u"Pezzeinbolla.txt"_s;
        d.campi[1] = u"Difetti.txt"_s;
        d.campi[2] = u"99"_s;
        d.campi[3] = u"2026"_s;
        ScriptedPromptService prompt;
        ScriptedDialogs dialoghi;
        prompt.chooseFile(uscita + u"/scelto.txt"_s);
        dialoghi.rispondi(1);
        const esp::EsitoEsportazione e = f.esegui(d, conn());
        const QStringList scritti = QDir(uscita).entryList(QDir::Files);
        const QString senza = esp::avvisoSenzaPezze(99, 2026);
        if (f.senzaPezze == esp::SenzaPezze::Avviso) {
            EXPECT_TRUE(e.ok) << e.errore.toStdString();
            EXPECT_EQ(e.avvisi, QStringList{senza});
            EXPECT_TRUE(e.file.isEmpty());
            EXPECT_TRUE(scritti.isEmpty()) << scritti.join(u' ').toStdString();
            EXPECT_FALSE(esp::concludiEsportazione(f.chiusura, e)) << "the form stays open";
            ASSERT_FALSE(prompt.shown.isEmpty());
            EXPECT_EQ(prompt.shown.last().text, senza);
            EXPECT_EQ(prompt.shown.last().icon, Icon::Warning);
        } else {
            EXPECT_FALSE(e.avvisi.join(u'\n').contains(u"non ha pezze"_s)) << e.avvisi.join(u'\n').toStdString();
            EXPECT_FALSE(e.errore.contains(u"pezze"_s)) << e.errore.toStdString();
            for (const QString &file : e.file)
                EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        }
    }
}

// A delivery note that does not exist (a mistyped number), through every
// writer of the form's note, whatever its profile for a note without
// pieces: the one warning, no file, the form open. A note known only by
// the packing list that names it (no heading) exists.
TEST_P(EsportazioneSenzaPezze, NotaInesistenteNessunFile)
{
    const RecordResult lista = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                   .insert(conn(), {{u"KQ04_N_BOLLA"_s, u"98"_s}, {u"KQ04_ANNO_B"_s, u"2026"_s}});
    ASSERT_TRUE(lista.ok) << lista.error.toStdString();
    const QString solaLista = esp::avvisoBollaInesistente(u"98"_s, 2026);
    for (const esp::FormatoEsportazione &f : esp::registroEsportazioni()) {
        if (!f.bollaDelModulo)
            continue;
        SCOPED_TRACE(f.chiave);
        const QString uscita = m_folder->file(u"inesistente_"_s + QString::fromLatin1(f.chiave));
        ASSERT_TRUE(QDir().mkpath(uscita));
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, uscita + u'/'));
        esp::DatiEsportazione d;
        d.bolla = 9999;
        d.anno = 2026;
        d.opzione = f.opzione;
        d.campi[0] = u"Pezzeinbolla.txt"_s;
        d.campi[1] = u"Difetti.txt"_s;
        d.campi[2] = u"9999"_s;
        d.campi[3] = u"2026"_s;
        ScriptedPromptService prompt;
        ScriptedDialogs dialoghi;
        prompt.chooseFile(uscita + u"/scelto.txt"_s);
        dialoghi.rispondi(1);
        const esp::EsitoEsportazione e = f.esegui(d, conn());
        const QString avviso = esp::avvisoBollaInesistente(u"9999"_s, 2026);
        EXPECT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.avvisi, QStringList{avviso});
        EXPECT_TRUE(e.file.isEmpty());
        const QStringList scritti = QDir(uscita).entryList(QDir::Files);
        EXPECT_TRUE(scritti.isEmpty()) << scritti.join(u' ').toStdString();
        EXPECT_FALSE(esp::concludiEsportazione(f.chiusura, e)) << "the form stays open";
        ASSERT_FALSE(prompt.shown.isEmpty());
        EXPECT_EQ(prompt.shown.last().text, avviso);
        EXPECT_EQ(prompt.shown.last().icon, Icon::Warning);

        // A number too long to be any note's is named as it was typed.
        d.bolla = 0;
        d.campi[2] = u" 123456789012"_s;
        EXPECT_EQ(f.esegui(d, conn()).avvisi,
                  QStringList{u"La bolla 123456789012/2026 non esiste: nessun file scritto."_s});

        d.bolla = 98;
        d.campi[2] = u"98"_s;
        const esp::EsitoEsportazione conLista = f.esegui(d, conn());
        EXPECT_FALSE(conLista.avvisi.contains(solaLista)) << conLista.avvisi.join(u'\n').toStdString();
    }
}

// The layouts that ask before they read the note (Braskelli's destination,
// the save dialog of the Braskelli Dravimo layout and of Moravel): another
// workstation deletes the note while the question is on screen, as the
// delivery-note form deletes one (its packing lists freed, its heading
// gone). The run finds no note after the answer and ends as for a note
// that does not exist: the warning, no file, the form open; never an empty
// file over the one the customer already has.
TEST_P(EsportazioneSenzaPezze, ANoteDeletedWhileTheRunAsksWritesNothing)
{
    for (const char *chiave : {"braskelli", "braskellidravimo", "moravel"}) {
        SCOPED_TRACE(chiave);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE"_s)) << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ04_PACKINGLIST"_s)) << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ16_BROGLIACCIO"_s)) << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO) VALUES ('97', '2026')"_s))
            << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) "
                           "VALUES (1, '97', '2026')"_s))
            << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
                           "KQ02_NUM_PEZZA, KQ02_NUMPEZCLI) VALUES ('2600001', 1, 1, 501, 'C1')"_s))
            << q.lastError().toStdString();
        const esp::FormatoEsportazione *f = esp::esportazionePerNome(QString::fromLatin1(chiave));
        ASSERT_NE(f, nullptr);
        const QString uscita = m_folder->file(u"eliminata_"_s + QString::fromLatin1(chiave));
        ASSERT_TRUE(QDir().mkpath(uscita));
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, uscita + u'/'));
        esp::DatiEsportazione d;
        d.bolla = 97;
        d.anno = 2026;
        d.opzione = f->opzione;
        d.campi[2] = u"97"_s;
        d.campi[3] = u"2026"_s;
        const auto elimina = [&] {
            Transaction tx(conn());
            tx.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '0', KQ04_ANNO_B = '0' WHERE KQ04_N_BOLLA = '97'"_s);
            tx.exec(u"DELETE FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = '97'"_s);
            ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
        };
        ScriptedPromptService prompt;
        ScriptedDialogs dialoghi;
        prompt.chooseFile(uscita + u"/scelto.txt"_s);
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.kind == u"save"_s)
                elimina();
        };
        dialoghi.rispondi(0);
        dialoghi.mentreChiede = [&](const RichiestaDomanda &) { elimina(); };
        const esp::EsitoEsportazione e = f->esegui(d, conn());
        EXPECT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.avvisi, QStringList{esp::avvisoBollaInesistente(u"97"_s, 2026)});
        EXPECT_TRUE(e.file.isEmpty());
        const QStringList scritti = QDir(uscita).entryList(QDir::Files);
        EXPECT_TRUE(scritti.isEmpty()) << scritti.join(u' ').toStdString();
        EXPECT_FALSE(esp::concludiEsportazione(f->chiusura, e)) << "the form stays open";
    }
}

TZ_INSTANTIATE_DB_TEST(EsportazioneSenzaPezze);

} // namespace
} // namespace tz::test
