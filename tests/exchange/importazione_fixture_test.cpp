// Every import fixture under tests/fixtures/import/<format>/<case>/ run on
// every engine: the lines (input.coppie, built by position; or input.txt as
// bytes), the form's values (params.ini), the rows expected afterwards
// (atteso.txt) and the log (log.txt, when given).
//
// params.ini (all optional): cliente, norma, anno, lingua1..3, prezzo,
// sezione, nome, y (yard flag), articoli (S/N), idpezza, nomefile (the
// input's name), caricamento (testo/xml/solocr), fine (LF), ultimafine (N),
// base and corrompi (see fixtureInput), illeggibile (settings files,
// comma-separated, that stand but cannot be read: a folder of that name
// in the program folder). Beside them: zerirad.ini /
// TarnoZT.ini / pelvanto.ini (settings of the case), accanto/ (files copied beside the
// input), prima.sql (statements run first, one per line; it empties the
// tables it fills, since the cases share one database).
//
// atteso.txt:
//   conteggi KQ01=1 KQ21=3 KQ13=1      rows of each table after the run
//   errore <text>                      the run fails with a message holding it
//   messaggio <text>                   the run fails with exactly this message
//   forma avviso|pezzaorigine|critico  how the form shows that message
//   [KQ01 2600001]                     the work order of that number
//   [KQ21 2]                           the second origin piece by id
//   [KQ13 AB1234]                      the customer's article of that code
//   COLUMN=value                       a column of the row above ("<NULL>": Null)
#include "exchange/exchangearea.h"
#include "exchange/import/formati.h"
#include "exchange/import/registro.h"
#include "exchange/import/importazione.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "exchange/areadb.h"
#include "exchange/coppie.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

QString fixtureImportDir()
{
    return QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/import");
}

QByteArray fixtureLeggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QMap<QString, QString> fixtureParametri(const QString &percorso)
{
    QMap<QString, QString> p;
    for (const QByteArray &riga : fixtureLeggi(percorso).split('\n')) {
        const QString r = QString::fromUtf8(riga).remove(u'\r');
        const qsizetype uguale = r.indexOf(u'=');
        if (uguale > 0)
            p.insert(r.left(uguale).trimmed(), r.mid(uguale + 1));
    }
    return p;
}

QString fixtureTesto(const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Null:
        return u"<NULL>"_s;
    case DbValue::Type::Amount:
        return v.amount().toDecimalString();
    case DbValue::Type::DateTime:
        return v.dateTime().date().toString(u"yyyy-MM-dd"_s);
    case DbValue::Type::Text:
        return v.text();
    default:
        return NullInTesto(v);
    }
}

struct CasoImport {
    QString formato; // folder of the format
    QString caso;
};

std::vector<CasoImport> fixtureCasi()
{
    std::vector<CasoImport> casi;
    const QDir radice(fixtureImportDir());
    for (const QString &formato : radice.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString &caso : QDir(radice.filePath(formato)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            casi.push_back({formato, caso});
    return casi;
}

importazione::FormatoImportazione fixtureFormato(const QString &nome)
{
    if (std::optional<importazione::FormatoImportazione> f = importazione::formatoPerNome(nome))
        return *f;
    ADD_FAILURE() << "fixture format without a profile: " << nome.toStdString();
    return {};
}

// The case's input bytes: input.txt as it stands, or input.coppie built
// line by line; `base=<case>` takes another case's input of the same
// format and `corrompi=line,position,text` (repeatable as corrompi2, ...)
// overwrites it there.
QByteArray fixtureInput(const QString &dirFormato, const QString &caso, const QMap<QString, QString> &p)
{
    const QString dir = dirFormato + u'/' + caso + u'/';
    QByteArray contenuto;
    if (p.contains(u"base"_s)) {
        const QString base = p.value(u"base"_s);
        contenuto = fixtureInput(dirFormato, base, fixtureParametri(dirFormato + u'/' + base + u"/params.ini"_s));
    } else if (QFile::exists(dir + u"input.txt"_s)) {
        contenuto = fixtureLeggi(dir + u"input.txt"_s);
    } else {
        const QByteArray fine = p.value(u"fine"_s) == u"LF"_s ? QByteArray("\n") : QByteArray("\r\n");
        QByteArray coppie = fixtureLeggi(dir + u"input.coppie"_s);
        if (coppie.endsWith('\n'))
            coppie.chop(1);
        for (QByteArray riga : coppie.split('\n')) {
            if (riga.endsWith('\r'))
                riga.chop(1);
            contenuto += rigaDaTesto(riga) + fine;
        }
        contenuto.chop(fine.size()); // the text file's own last line end
        if (p.value(u"ultimafine"_s) != u"N"_s)
            contenuto += fine;
    }
    for (auto it = p.cbegin(); it != p.cend(); ++it) {
        if (!it.key().startsWith(u"corrompi"_s))
            continue;
        const QString &v = it.value();
        const qsizetype c1 = v.indexOf(u','), c2 = v.indexOf(u',', c1 + 1);
        const int riga = v.left(c1).toInt(), posizione = v.mid(c1 + 1, c2 - c1 - 1).toInt();
        const QByteArray testo = v.mid(c2 + 1).toLatin1();
        // Line `riga` (from 1) of the bytes, whatever its line end.
        qsizetype inizio = 0;
        for (int k = 1; k < riga && inizio >= 0; ++k) {
            inizio = contenuto.indexOf('\n', inizio);
            if (inizio >= 0)
                ++inizio;
        }
        EXPECT_GE(inizio, 0) << "corrompi beyond the input: " << v.toStdString();
        if (inizio < 0)
            continue;
        const qsizetype da = inizio + posizione - 1;
        if (contenuto.size() < da + testo.size())
            contenuto.append(QByteArray(da + testo.size() - contenuto.size(), ' '));
        contenuto.replace(da, testo.size(), testo);
    }
    return contenuto;
}

class ImportFixture : public ExchangeDbTest {
protected:
    void unCaso(const CasoImport &c);
};

// One case; an assertion that fails ends this case only, the walk goes on.
void ImportFixture::unCaso(const CasoImport &c)
{
    // Each case on empty tables.
    for (const char *t : {"KQ01_SCHEDE", "KQ21_PEZZEORIGINE", "KQ13_ARTICOLI"}) {
        Transaction tx(conn());
        tx.exec(u"DELETE FROM "_s + QString::fromLatin1(t));
        ASSERT_TRUE(tx.commit());
    }
    const QString dirFormato = fixtureImportDir() + u'/' + c.formato;
    const QString dir = dirFormato + u'/' + c.caso + u'/';
    const QMap<QString, QString> p = fixtureParametri(dir + u"params.ini"_s);
    // Settings of the case (zerirad.ini, TarnoZT.ini keys) into the program folder.
    const QStringList illeggibili = p.value(u"illeggibile"_s).split(u',', Qt::SkipEmptyParts);
    for (const char *ini : {"zerirad.ini", "TarnoZT.ini", "pelvanto.ini"}) {
        const QString nome = QString::fromLatin1(ini);
        QFile::remove(m_folder->file(nome));
        QDir(m_folder->file(nome)).removeRecursively();
        if (illeggibili.contains(nome)) {
            ASSERT_TRUE(QDir().mkpath(m_folder->file(nome)));
        } else if (QFile::exists(dir + nome)) {
            ASSERT_TRUE(QFile::copy(dir + nome, m_folder->file(nome)));
        }
    }
    // The file's own folder, with the files found beside it (accanto/).
    const QString cartella = m_folder->file(u"in_"_s + c.formato + u'_' + c.caso);
    QDir(cartella).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(cartella));
    const QDir accanto(dir + u"accanto"_s);
    for (const QString &f : accanto.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(accanto.filePath(f), cartella + u'/' + f));
    // Rows the layout reads (code tables, earlier work orders).
    for (QByteArray sql : fixtureLeggi(dir + u"prima.sql"_s).split('\n')) {
        sql = sql.trimmed();
        if (sql.isEmpty() || sql.startsWith("--"))
            continue;
        Transaction tx(conn());
        tx.exec(QString::fromUtf8(sql));
        ASSERT_TRUE(tx.commit()) << sql.toStdString();
    }
    const QString file = cartella + u'/' + p.value(u"nomefile"_s, u"ordini.txt"_s);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(fixtureInput(dirFormato, c.caso, p));
    }
    const QString caricamento = p.value(u"caricamento"_s);
    const auto righe = records::caricaFile(file, caricamento == u"xml"_s       ? records::ProfiloCaricamento::Xml
                                                 : caricamento == u"solocr"_s ? records::ProfiloCaricamento::SoloCr
                                                                              : records::ProfiloCaricamento::Testo);
    ASSERT_TRUE(righe.has_value());

    importazione::DatiModulo d;
    d.cliente = p.value(u"cliente"_s, u"100"_s);
    d.norma = p.value(u"norma"_s, u"N1"_s);
    d.anno = p.value(u"anno"_s, u"26"_s).toInt();
    d.lingue[0] = p.value(u"lingua1"_s, u"0"_s);
    d.lingue[1] = p.value(u"lingua2"_s, u"1"_s);
    d.lingue[2] = p.value(u"lingua3"_s, u"2"_s);
    d.prezzo = p.value(u"prezzo"_s, u"1,25"_s);
    d.sezioneIva = p.value(u"sezione"_s, u"1"_s);
    d.nomeCliente = p.value(u"nome"_s, u"Tessitura Rossi"_s);
    d.aggiungiArticoli = p.value(u"articoli"_s, u"S"_s) == u"S"_s;
    d.idPezzaOrigine = p.value(u"idpezza"_s, u"0"_s).toInt();
    d.flagY = p.value(u"y"_s);
    d.file = file;
    const importazione::EsitoImportazione e =
        importazione::importa(fixtureFormato(c.formato), d, *righe, conn());

    QString sezione, chiave;
    for (QByteArray rigaAtteso : fixtureLeggi(dir + u"atteso.txt"_s).split('\n')) {
        if (rigaAtteso.endsWith('\r'))
            rigaAtteso.chop(1);
        const QString r = QString::fromUtf8(rigaAtteso);
        if (r.trimmed().isEmpty() || r.startsWith(u'#'))
            continue;
        if (r.startsWith(u"conteggi "_s)) {
            for (const QString &parte : r.mid(9).split(u' ', Qt::SkipEmptyParts)) {
                const QStringList kv = parte.split(u'=');
                const QString tabella = kv[0] == u"KQ01"_s   ? u"KQ01_SCHEDE"_s
                                        : kv[0] == u"KQ21"_s ? u"KQ21_PEZZEORIGINE"_s
                                                             : u"KQ13_ARTICOLI"_s;
                EXPECT_EQ(conta(tabella), kv[1].toInt()) << kv[0].toStdString();
            }
        } else if (r.startsWith(u"errore "_s)) {
            EXPECT_FALSE(e.ok);
            EXPECT_TRUE(e.errore.contains(r.mid(7))) << e.errore.toStdString();
        } else if (r.startsWith(u"messaggio "_s)) {
            EXPECT_FALSE(e.ok);
            EXPECT_EQ(e.errore, r.mid(10));
        } else if (r.startsWith(u"forma "_s)) {
            const QString forma = r.mid(6).trimmed();
            EXPECT_EQ(e.formaErrore, forma == u"avviso"_s         ? importazione::FormaErrore::Avviso
                                     : forma == u"pezzaorigine"_s ? importazione::FormaErrore::PezzaOrigine
                                                                  : importazione::FormaErrore::Critico)
                << forma.toStdString();
        } else if (r.startsWith(u'[')) {
            const QStringList parti = r.mid(1, r.size() - 2).split(u' ');
            sezione = parti[0];
            chiave = parti.value(1);
        } else {
            const qsizetype uguale = r.indexOf(u'=');
            const QString colonna = r.left(uguale);
            const QString atteso = r.mid(uguale + 1);
            Query q(conn());
            bool eseguita = false;
            if (sezione == u"KQ01"_s)
                eseguita = q.exec(u"SELECT "_s + colonna + u" FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                  {chiave});
            else if (sezione == u"KQ21"_s)
                eseguita = q.exec(u"SELECT "_s + colonna + u" FROM KQ21_PEZZEORIGINE ORDER BY KQ21_ID"_s);
            else
                eseguita = q.exec(u"SELECT "_s + colonna + u" FROM KQ13_ARTICOLI WHERE KQ13_CODART = ?"_s, {chiave});
            ASSERT_TRUE(eseguita) << q.lastError().toStdString();
            int n = sezione == u"KQ21"_s ? chiave.toInt() : 1;
            bool trovata = false;
            while (n-- > 0)
                trovata = q.next();
            ASSERT_TRUE(trovata) << sezione.toStdString() << " " << chiave.toStdString();
            EXPECT_EQ(fixtureTesto(q.value(0)), atteso)
                << sezione.toStdString() << " " << chiave.toStdString() << " " << colonna.toStdString();
        }
    }
    if (QFile::exists(dir + u"log.txt"_s)) {
        EXPECT_EQ(e.log, QString::fromUtf8(fixtureLeggi(dir + u"log.txt"_s)));
    }
}

TEST_P(ImportFixture, EveryCaseGivesItsRows)
{
    const auto casi = fixtureCasi();
    ASSERT_FALSE(casi.empty());
    for (const CasoImport &c : casi) {
        SCOPED_TRACE((c.formato + u"/"_s + c.caso).toStdString());
        unCaso(c);
    }
}

TZ_INSTANTIATE_DB_TEST(ImportFixture);

} // namespace
} // namespace tz::test
