// Varostel, Vandoro and the two Nuvra layouts beyond their fixture cases
// (tests/fixtures/export/<layout>/): where the Nuvra settings put the files,
// and the Varostel records carrying back, at the same positions, the
// stretches of the customer's own records that the import stored.
#include "exchange/exchangearea.h"
#include "exchange/export/esportazione.h"
#include "exchange/export/scrittori_varostel.h"
#include "exchange/export/scrittori_ostrani.h"
#include "exchange/export/scrittori_tesmira.h"
#include "exchange/export/scrittori_clientidb.h"
#include "exchange/export/scrittori_tipo1.h"
#include "exchange/import/importazione.h"
#include "exchange/import/registro.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/records/records.h"
#include "support/testdb.h"
#include "exchange/coppie.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::esportazione;

QByteArray xeLeggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ScrittoriVarostel : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, m_folder->file(u"export/"_s)));
    }
    void esegui(const QStringList &sql)
    {
        for (const QString &s : sql) {
            Transaction tx(conn());
            tx.exec(s);
            ASSERT_TRUE(tx.commit()) << s.toStdString() << ": " << tx.lastError().toStdString();
        }
    }
};

// The settings key is put in front of the name unchanged: a folder when it
// ends with a separator ("\" as well as "/"), part of the name otherwise;
// the export folder when it is empty.
TEST_P(ScrittoriVarostel, NuvraSettingsNameTheFile)
{
    esegui({u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO) VALUES ('2600001', 'RASO')"_s,
            u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) VALUES (1, '57', '2026')"_s,
            u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_MT_LORDI) "
            "VALUES ('2600001', 1, 1, 10)"_s});
    const QString dove = m_folder->file(u"scambio"_s);
    ASSERT_TRUE(QDir().mkpath(dove));
    struct Caso {
        const char *chiave;
        QString valore;
        EsitoEsportazione (*scrittore)(const DatiEsportazione &, const QString &);
        QString atteso;
    } casi[] = {
        {"NuvraExp", dove + u'/', &esportaNuvra, dove + u"/57.csv"_s},
        {"NuvraExp", dove + u'\\', &esportaNuvra, dove + u"/57.csv"_s},
        {"NuvraExp", QString(), &esportaNuvra, m_folder->file(u"export/57.csv"_s)},
        {"NuvraExpNC", dove + u'/', &esportaNuvraNonCommerciale, dove + u"/STOIN00F.txt"_s},
        {"NuvraExpNC", dove + u"/Exchange"_s, &esportaNuvraNonCommerciale, dove + u"/ExchangeSTOIN00F.txt"_s},
        {"NuvraExpNC", QString(), &esportaNuvraNonCommerciale, m_folder->file(u"export/STOIN00F.txt"_s)},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.atteso.toStdString());
        QFile::remove(pathZeriradIni());
        ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Varie"_s, QString::fromLatin1(c.chiave), c.valore));
        DatiEsportazione d;
        d.bolla = 57;
        d.anno = 2026;
        const EsitoEsportazione e = c.scrittore(d, conn());
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.file, QStringList{c.atteso});
        EXPECT_TRUE(QFile::exists(c.atteso));
        QFile::remove(c.atteso);
    }
}

// A run refused for one piece leaves the file of the previous run as it was.
TEST_P(ScrittoriVarostel, RefusedRunKeepsThePreviousFile)
{
    esegui({u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO) VALUES ('2600001', 'RASO')"_s,
            u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) VALUES (1, '57', '2026')"_s,
            u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_MT_LORDI) "
            "VALUES ('2600001', 1, 1, 10)"_s,
            u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_MT_LORDI) "
            "VALUES ('2600001', 2, 1, 10000000)"_s});
    const QString file = m_folder->file(u"export/STOIN00F.txt"_s);
    ASSERT_TRUE(QDir().mkpath(m_folder->file(u"export"_s)));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previous run\r\n");
    }
    DatiEsportazione d;
    d.bolla = 57;
    d.anno = 2026;
    const EsitoEsportazione e = esportaNuvraNonCommerciale(d, conn());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"Pezza 2600001/2"_s)) << e.errore.toStdString();
    EXPECT_TRUE(e.errore.contains(u"1000000000"_s)) << e.errore.toStdString();
    EXPECT_EQ(xeLeggi(file), QByteArray("previous run\r\n"));
}

// The workplace's settings file stands but cannot be read (here a folder
// of its name): the layouts that take a customer code, a folder or the tube
// weight from it write nothing and say why, rather than naming the files
// without the code, putting them elsewhere or weighing the pieces bare.
TEST_P(ScrittoriVarostel, UnreadableSettingsWriteNothing)
{
    esegui({u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO) VALUES ('2600001', 'RASO')"_s,
            u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) VALUES (1, '57', '2026')"_s,
            u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_MT_LORDI) "
            "VALUES ('2600001', 1, 1, 10)"_s});
    QFile::remove(pathZeriradIni());
    ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
    struct Caso {
        const char *nome;
        EsitoEsportazione (*scrittore)(const DatiEsportazione &, const QString &);
        // What the message says: the file could not be read, never that a
        // key is missing from it.
        const char *messaggio = "zerirad.ini";
    } casi[] = {
        {"Varostel", &esportaVarostel},
        {"Nuvra", &esportaNuvra},
        {"Nuvra non commerciale", &esportaNuvraNonCommerciale},
        {"Ostrani Dorvalin", &esportaOstraniDorvalin},
        {"Ostrani WJ", &esportaOstraniWJ},
        // Its folder and the tube weight of its gross weights.
        {"Pelvanto", &esportaPelvantoOra},
        // The two firms' identity of the despatch advice.
        {"Kessalo", &esportaKessalo, "Impossibile leggere zerirad.ini"},
        // The connection strings of the customers' databases.
        {"Veltrasco", &esportaVeltrascoDaForm, "Impossibile leggere zerirad.ini"},
        {"Vantora", &esportaVantoraDaForm, "Impossibile leggere zerirad.ini"},
        // Its PR layout: the standard records would go out in its place.
        {"TIPO1",
         [](const DatiEsportazione &d, const QString &c) {
             DatiEsportazione t = d;
             t.campi[0] = u"Pezzeinbolla.txt"_s;
             t.campi[1] = u"DifettiPezze.txt"_s;
             return esportaTipo1Modulo(t, c);
         },
         "Impossibile leggere zerirad.ini"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        DatiEsportazione d;
        d.bolla = 57;
        d.anno = 2026;
        const EsitoEsportazione e = c.scrittore(d, conn());
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.errore.contains(QString::fromUtf8(c.messaggio))) << e.errore.toStdString();
        EXPECT_TRUE(e.file.isEmpty());
        EXPECT_TRUE(QDir(m_folder->file(u"export"_s)).entryList(QDir::Files).isEmpty());
    }
    QDir(pathZeriradIni()).removeRecursively();
}

// A settings file stands but cannot be read: the export folder the shared
// one names, or the piece order and keys of the workplace's, are not known,
// so the form's layouts write nothing and say why, rather than putting the
// files in the program's own folder, or the pieces in another order, as if
// no key were set.
TEST_P(ScrittoriVarostel, UnreadableSettingsFilesWriteNothingFromTheForm)
{
    esegui({u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO) VALUES ('2600001', 'RASO')"_s,
            u"INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO) VALUES ('57', '2026')"_s,
            u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) VALUES (1, '57', '2026')"_s,
            u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_MT_LORDI) "
            "VALUES ('2600001', 1, 1, 10)"_s});
    const std::pair<QString, const char *> file[] = {{pathTarnoIni(), "Impossibile leggere TarnoZT.ini"},
                                                     {pathZeriradIni(), "Impossibile leggere zerirad.ini"}};
    for (const auto &[illeggibile, messaggio] : file) {
        SCOPED_TRACE(messaggio);
        QFile::remove(illeggibile);
        ASSERT_TRUE(QDir().mkpath(illeggibile));
        for (const char *chiave : {"tipo1", "trasferimento", "tipo1bis", "nuvra"}) {
            SCOPED_TRACE(chiave);
            const FormatoEsportazione *f = esportazionePerNome(QString::fromLatin1(chiave));
            ASSERT_NE(f, nullptr);
            // The form's own file names, which land in the export folder.
            DatiEsportazione d;
            d.bolla = 57;
            d.anno = 2026;
            d.opzione = f->opzione;
            d.campi[0] = u"C:\\Pezzeinbolla.txt"_s;
            d.campi[1] = u"C:\\DifettiPezze.txt"_s;
            d.campi[5] = u"C:\\DDT-FTP.txt"_s;
            d.tipoPezza = 1;
            d.tipoPezzaFtp = 1;
            const EsitoEsportazione e = f->esegui(d, conn());
            EXPECT_FALSE(e.ok);
            EXPECT_TRUE(e.errore.contains(QString::fromLatin1(messaggio))) << e.errore.toStdString();
            EXPECT_TRUE(e.file.isEmpty());
            EXPECT_TRUE(QDir(cartellaExport()).entryList(QDir::Files).isEmpty());
        }
        QDir(illeggibile).removeRecursively();
        if (illeggibile == pathTarnoIni()) {
            ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, m_folder->file(u"export/"_s)));
        }
    }
}

// Import the customer's file, inspect its pieces, export: each record
// carries the customer's own stretch back at the positions it came from.
TEST_P(ScrittoriVarostel, VarostelGivesBackTheCustomersRecords)
{
    const QString dir = QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/import/varostel/esempio/");
    QList<records::RigaCaricata> righe;
    QList<QByteArray> originali;
    for (QByteArray l : xeLeggi(dir + u"input.coppie"_s).split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (l.trimmed().isEmpty())
            continue;
        originali.append(rigaDaTesto(l));
        righe.append({int(righe.size()) + 1, originali.last()});
    }
    ASSERT_FALSE(originali.isEmpty());
    const auto formato = importazione::formatoPerNome(u"varostel"_s);
    ASSERT_TRUE(formato.has_value());
    importazione::DatiModulo m;
    m.cliente = u"100"_s;
    m.norma = u"N1"_s;
    m.anno = 26;
    m.lingue[0] = u"0"_s;
    m.lingue[1] = u"1"_s;
    m.lingue[2] = u"2"_s;
    m.prezzo = u"1,25"_s;
    m.sezioneIva = u"1"_s;
    m.nomeCliente = u"Tessitura Rossi"_s;
    m.file = m_folder->file(u"ordini.txt"_s);
    const importazione::EsitoImportazione imp = importazione::importa(*formato, m, righe, conn());
    ASSERT_TRUE(imp.ok) << imp.errore.toStdString();

    // One inspected piece for every origin piece; the first is scrap with
    // two defects.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02 FROM KQ21_PEZZEORIGINE ORDER BY KQ21_ID"_s));
    QStringList sql{u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) "
                    "VALUES (1, '45', '2026')"_s};
    int prog = 0;
    while (q.next()) {
        const QString dispo = NullInTesto(q.value(0)), pezza = NullInTesto(q.value(1));
        ++prog;
        sql << u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUMPEZCLI, KQ02_NUM_PACKL_KQ04, "
               "KQ02_SCELTA, KQ02_MT_LORDI) VALUES ('%1', %2, '%3', 1, %4, 50)"_s.arg(dispo)
                   .arg(prog)
                   .arg(pezza)
                   .arg(prog == 1 ? 9 : 1);
        if (prog == 1)
            for (int k = 1; k <= 2; ++k)
                sql << u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_STATO, "
                       "KQ03_DIFETTO_KQ08, KQ03_DA_METRI, KQ03_A_METRI) VALUES ('%1', 1, 'A', 'BU', %2, %2)"_s
                           .arg(dispo)
                           .arg(k);
    }
    ASSERT_EQ(prog, originali.size());
    esegui(sql);

    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Varie"_s, u"CodVarostel"_s, u"VR"_s));
    DatiEsportazione d;
    d.bolla = 45;
    d.anno = 2026;
    const EsitoEsportazione e = esportaVarostel(d, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();

    // Each file's records, and the stretch of them that must be the customer's.
    struct Caso {
        const char *file;
        int fine;          // last position of the customer's stretch
        int lunghezza;     // record length
        qsizetype record;  // records expected
    } casi[] = {{"_PZF.txt", 45, 210, originali.size()}, {"_SCA.txt", 22, 48, 1}, {"_DFF.txt", 13, 46, 2}};
    QList<QByteArray> attesi;
    for (const QByteArray &o : originali)
        attesi.append(o.leftJustified(999, ' '));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.file);
        const QByteArray contenuto = xeLeggi(m_folder->file(u"export/VR0000045"_s + QLatin1StringView(c.file)));
        QList<QByteArray> lette = contenuto.split('\n');
        ASSERT_TRUE(lette.last().isEmpty());
        lette.removeLast();
        ASSERT_EQ(lette.size(), c.record);
        for (QByteArray r : lette) {
            ASSERT_TRUE(r.endsWith('\r'));
            r.chop(1);
            EXPECT_EQ(r.size(), c.lunghezza);
            const QByteArray tratto = r.mid(4, c.fine - 4);
            const bool trovato = std::any_of(attesi.cbegin(), attesi.cend(), [&](const QByteArray &o) {
                return o.mid(4, c.fine - 4) == tratto;
            });
            EXPECT_TRUE(trovato) << r.toStdString();
        }
        // The scrap piece's records carry its own record's stretch.
        if (c.record < originali.size()) {
            EXPECT_EQ(lette.first().mid(4, c.fine - 4), attesi.first().mid(4, c.fine - 4));
        }
    }
}

// A work order kept under both spellings ("2600001" and "2600001 "), each
// with a piece of customer number C1 and its own announced record: each
// piece's records carry its own work order's announcement, never the twin's.
TEST_P(ScrittoriVarostel, EachSpellingGivesBackItsOwnAnnouncement)
{
    esegui(
        {u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) VALUES (1, '45', '2026')"_s,
         u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO, KQ01_COLORE) VALUES ('2600001', 'A', 'C')"_s,
         u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO, KQ01_COLORE) VALUES ('2600001 ', 'A', 'C')"_s,
         u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_NUMPEZCLI, "
         "KQ02_MT_LORDI) VALUES ('2600001', 1, 1, 'C1', 10)"_s,
         u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_NUMPEZCLI, "
         "KQ02_MT_LORDI) VALUES ('2600001 ', 2, 1, 'C1', 20)"_s,
         u"INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, KQ21_ORIGINE) "
         "VALUES ('2600001 ', 'C1', 'XXXXSPAZIO-CON-BLANK')"_s,
         u"INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, KQ21_ORIGINE) "
         "VALUES ('2600001', 'C1', 'XXXXSENZA-BLANK')"_s});
    DatiEsportazione d;
    d.bolla = 45;
    d.anno = 2026;
    const EsitoEsportazione e = esportaVarostel(d, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    const QStringList righe =
        QString::fromLatin1(xeLeggi(m_folder->file(u"export/0000045_PZF.txt"_s))).split(u"\r\n"_s, Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), 2);
    for (const QString &r : righe) {
        SCOPED_TRACE(r.toStdString());
        const QString atteso = r.mid(57, 6) == u"001000"_s ? u"SENZA-BLANK"_s : u"SPAZIO-CON-BLANK"_s;
        EXPECT_EQ(r.mid(4, 41).trimmed(), atteso);
    }
}

TZ_INSTANTIATE_DB_TEST(ScrittoriVarostel);

} // namespace
} // namespace tz::test
