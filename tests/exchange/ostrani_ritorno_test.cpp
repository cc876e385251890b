// Round trips with the customers' own files: a work-order file imported as
// the customer sent it, its pieces inspected and put on a delivery note,
// then exported; the stretches of the customer's record that the export
// hands back stand at the export's positions exactly as they stood in the
// customer's line.
#include "exchange/coppie.h"
#include "exchange/exchangearea.h"
#include "exchange/export/scrittori_cimaroli.h"
#include "exchange/export/scrittori_barocchi.h"
#include "exchange/export/scrittori_ostrani.h"
#include "exchange/import/importazione.h"
#include "exchange/import/registro.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/records/caricamento.h"
#include "support/testdb.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::esportazione;

// A stretch handed back: `lunghezza` characters from column `export` of the
// export record, equal to those from `cliente` of the customer's line.
struct XcTratto {
    int esportazione;
    int cliente;
    int lunghezza;
};

struct XcAndataRitorno {
    const char *formato;       // import fixture folder and format
    const char *caso;
    const char *cliente;       // the customer code the import stores
    int posNumeroCliente;      // the customer piece number in the customer's line
    int lungNumeroCliente;
    EsitoEsportazione (*esporta)(const DatiEsportazione &, const QString &);
    QByteArray tipoPezza;      // the piece record's leading letters
    QList<XcTratto> pezza;     // on the piece record
    QByteArray tipoTestata;    // a header before the piece (empty: none)
    QList<XcTratto> testata;   // on the header, from the piece after it
    // Layouts whose piece file is one of several (the first written) and
    // whose records carry neither type nor separator (tipoPezza empty: every
    // line is a piece); the piece is then found by the customer piece
    // number, at the end of the `lungNumeroEsportato` characters from
    // `posNumeroEsportato` of the record, blanks aside.
    qsizetype fileScritti = 1;
    int posNumeroEsportato = 0;
    int lungNumeroEsportato = 0;
    const char *filePezze = nullptr; // the form's "Pezze in Bolla" field, when the writer reads it
};

class RitornoOstrani : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
        m_uscita = m_folder->file(u"export"_s);
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, m_uscita + u'/'));
    }
    void esegui(const XcAndataRitorno &c);
    QString m_uscita;
};

void RitornoOstrani::esegui(const XcAndataRitorno &c)
{
    // The customer's file, line by line from the import fixture.
    QFile coppie(QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/import/") + QString::fromLatin1(c.formato) + u'/'
                 + QString::fromLatin1(c.caso) + u"/input.coppie"_s);
    ASSERT_TRUE(coppie.open(QIODevice::ReadOnly));
    QList<QByteArray> righe;
    for (QByteArray r : coppie.readAll().split('\n')) {
        if (r.endsWith('\r'))
            r.chop(1);
        if (!r.trimmed().isEmpty())
            righe.append(rigaDaTesto(r));
    }
    const QString file = m_folder->file(u"ordini.txt"_s);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        for (const QByteArray &r : righe)
            out.write(r + "\r\n");
    }
    const auto caricate = records::caricaFile(file, records::ProfiloCaricamento::Testo);
    ASSERT_TRUE(caricate.has_value());
    importazione::DatiModulo d;
    d.cliente = QString::fromLatin1(c.cliente);
    d.norma = u"STD"_s;
    d.anno = 26;
    d.file = file;
    const auto formato = importazione::formatoPerNome(QString::fromLatin1(c.formato));
    ASSERT_TRUE(formato.has_value());
    const importazione::EsitoImportazione imp = importazione::importa(*formato, d, *caricate, conn());
    ASSERT_TRUE(imp.ok) << imp.errore.toStdString();

    // Inspected: one piece per announced piece, all on delivery note 7.
    qsizetype pezze = 0;
    {
        Transaction tx(conn());
        tx.exec(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CONTA) VALUES (?, 0)"_s,
                {DbValue(Amount(QString::fromLatin1(c.cliente).toLongLong()))});
        tx.exec(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B, KQ04_NUMERO) "
                "VALUES (1, '7', '2026', 1)"_s);
        auto q = tx.select(u"SELECT KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02 FROM KQ21_PEZZEORIGINE ORDER BY KQ21_ID"_s);
        ASSERT_TRUE(q.has_value());
        QList<std::pair<QString, QString>> annunciate;
        while (q->next())
            annunciate.append({NullInTesto(q->value(0)), NullInTesto(q->value(1))});
        ASSERT_FALSE(annunciate.isEmpty());
        pezze = annunciate.size();
        int prog = 0;
        for (const auto &[dispo, numero] : annunciate) {
            ++prog;
            tx.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_NUM_PACKL_KQ04, "
                    "KQ02_NUMPEZCLI, KQ02_MT_LORDI, KQ02_PESO_NETTO) VALUES (?, ?, ?, 1, ?, 50, 10)"_s,
                    {dispo, prog, 1000 + prog, numero});
        }
        ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
    }

    DatiEsportazione dati;
    dati.bolla = 7;
    dati.anno = 2026;
    dati.progPlumeri = u"120000000"_s;
    if (c.filePezze)
        dati.campi[0] = QString::fromLatin1(c.filePezze);
    const EsitoEsportazione e = c.esporta(dati, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    ASSERT_EQ(e.file.size(), c.fileScritti);
    QFile esportato(e.file.first());
    ASSERT_TRUE(esportato.open(QIODevice::ReadOnly));
    const QList<QByteArray> record = esportato.readAll().split('\n');

    int confrontate = 0;
    for (qsizetype k = 0; k < record.size(); ++k) {
        QByteArray r = record[k];
        r.chop(r.endsWith('\r') ? 1 : 0);
        if (c.tipoPezza.isEmpty() ? r.isEmpty() : !r.startsWith(c.tipoPezza + ';'))
            continue;
        // The customer's line of this piece, by the piece's origin row.
        const QByteArray *linea = nullptr;
        for (const QByteArray &l : righe) {
            const QByteArray numero = l.mid(c.posNumeroCliente - 1, c.lungNumeroCliente).trimmed();
            if (c.posNumeroEsportato > 0) {
                if (!numero.isEmpty() && r.mid(c.posNumeroEsportato - 1, c.lungNumeroEsportato).trimmed().endsWith(numero))
                    linea = &l;
                continue;
            }
            Query q(conn());
            ASSERT_TRUE(q.exec(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_NUMPEZCLI = ?"_s,
                               {QString::fromLatin1(numero)}));
            if (q.next() && r.contains(QByteArray::number(NullInIntero(q.value(0))) + ' '))
                linea = &l;
        }
        ASSERT_NE(linea, nullptr) << r.toStdString();
        // Columns past the end of the customer's line read as blanks.
        const QByteArray cliente = linea->leftJustified(1000, ' ');
        for (const XcTratto &t : c.pezza)
            EXPECT_EQ(r.mid(t.esportazione - 1, t.lunghezza), cliente.mid(t.cliente - 1, t.lunghezza))
                << "piece record column " << t.esportazione << ": " << r.toStdString();
        if (!c.tipoTestata.isEmpty() && k > 0 && record[k - 1].startsWith(c.tipoTestata + ';')) {
            for (const XcTratto &t : c.testata)
                EXPECT_EQ(record[k - 1].mid(t.esportazione - 1, t.lunghezza), cliente.mid(t.cliente - 1, t.lunghezza))
                    << "header column " << t.esportazione;
        }
        ++confrontate;
    }
    // Every announced piece came back.
    EXPECT_EQ(confrontate, pezze);
}

TEST_P(RitornoOstrani, CustomerStretchesComeBackAtTheirPositions)
{
    const XcAndataRitorno casi[] = {
        // Supplier code, order reference and announced length of the Ostrani record.
        {"ostrani", "esempio", "100", 3, 10, &esportaOstrani, "PE", {{13, 269, 6}, {36, 33, 11}, {117, 77, 7}}, {}, {}},
        // Terzolo: the piece's reference and customer notes; the header's article stretches.
        {"terzolo", "esempio", "4120", 510, 7, &esportaTerzolo, "P", {{123, 26, 7}, {240, 518, 34}}, "X",
         {{67, 10, 10}, {78, 184, 50}}},
        // Cimaroli: piece type, the customer's delivery note and date, article
        // and order reference; a record whose first columns are blank keeps them.
        {"cimaroli", "esempio", "100", 29, 9, &esportaCimaroli, "", {{1, 1, 4}, {21, 5, 20}, {65, 42, 22}, {95, 72, 30}},
         {}, {}, 2, 41, 13},
        // Barocchi: the customer's own record comes back with the measures over it.
        {"barocchi", "esempio", "200", 19, 10, &esportaBarocchi, "", {{1, 1, 18}, {45, 45, 9}, {57, 57, 6}, {68, 68, 196}},
         {}, {}, 1, 19, 10, "C:\\Pezzeinbolla.txt"},
    };
    for (const XcAndataRitorno &c : casi) {
        SCOPED_TRACE(c.formato);
        esegui(c);
        if (HasFatalFailure())
            return;
        for (const char *t : {"KQ02_PEZZE", "KQ04_PACKINGLIST", "KQ01_SCHEDE", "KQ21_PEZZEORIGINE", "KQ12_CliNorm"}) {
            Transaction tx(conn());
            tx.exec(u"DELETE FROM "_s + QString::fromLatin1(t));
            ASSERT_TRUE(tx.commit());
        }
    }
}

TZ_INSTANTIATE_DB_TEST(RitornoOstrani);

} // namespace
} // namespace tz::test
