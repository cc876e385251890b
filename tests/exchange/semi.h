#pragma once
// The rows of an export fixture case: its seed.sql, one statement per line
// ("--" lines are comments). A line "@<folder>" (relative to the case's
// folder, e.g. "@../base") stands for that case's statements, so cases over
// the same rows write them once. preparaCaso sets up a whole case (settings,
// rows, the form's values) as tests/fixtures/export describes it.
#include "core/settings.h"
#include "exchange/export/esportazione.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

namespace tz::test {

inline QStringList istruzioniSeme(const QString &cartellaCaso, int profondita = 0)
{
    QFile f(cartellaCaso + QStringLiteral("/seed.sql"));
    if (profondita > 8 || !f.open(QIODevice::ReadOnly))
        return {QStringLiteral("-- seed.sql missing: ") + cartellaCaso};
    QStringList istruzioni;
    for (const QByteArray &riga : f.readAll().split('\n')) {
        const QString sql = QString::fromUtf8(riga).trimmed();
        if (sql.isEmpty() || sql.startsWith(u"--"))
            continue;
        if (sql.startsWith(u'@'))
            istruzioni += istruzioniSeme(QDir::cleanPath(cartellaCaso + u'/' + sql.mid(1)), profondita + 1);
        else
            istruzioni.append(sql);
    }
    return istruzioni;
}

// Runs the case's statements on `connessione`, each in its own transaction.
inline void seminaCaso(const QString &connessione, const QString &cartellaCaso)
{
    const QStringList istruzioni = istruzioniSeme(cartellaCaso);
    ASSERT_FALSE(istruzioni.isEmpty()) << cartellaCaso.toStdString();
    for (const QString &sql : istruzioni)
        ASSERT_FALSE(sql.startsWith(u"-- seed.sql missing")) << sql.toStdString();
    for (const QString &sql : istruzioni) {
        Transaction tx(connessione);
        tx.exec(sql);
        ASSERT_TRUE(tx.commit()) << sql.toStdString() << ": " << tx.lastError().toStdString();
    }
}

// A case of tests/fixtures/export made ready to run: its export folder
// `uscita` emptied and named in the settings, the settings and rows of the
// case written, and the form's values of its params.ini in `dati` (`params`
// gets the file's keys, for the answers to the run's dialogs).
inline void preparaCaso(const QString &connessione, const esportazione::FormatoEsportazione &f,
                        const QString &dir, const QString &uscita, esportazione::DatiEsportazione *dati,
                        QMap<QString, QString> *params)
{
    using namespace Qt::StringLiterals;
    QDir(uscita).removeRecursively();
    QFile::remove(pathZeriradIni());
    QFile::remove(pathTarnoIni());
    QFile::remove(programFolder() + u"/qzdife.ini"_s);
    ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, uscita + u'/'));

    QMap<QString, QString> &p = *params;
    QFile file(dir + u"/params.ini"_s);
    const QByteArray testo = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    for (const QByteArray &riga : testo.split('\n')) {
        const QString r = QString::fromUtf8(riga).remove(u'\r');
        const qsizetype uguale = r.indexOf(u'=');
        if (uguale > 0)
            p.insert(r.left(uguale).trimmed(), r.mid(uguale + 1));
    }
    for (auto it = p.cbegin(); it != p.cend(); ++it) {
        if (!it.key().startsWith(u"ini."_s))
            continue;
        const QStringList parti = it.key().split(u'.');
        ASSERT_EQ(parti.size(), 4) << it.key().toStdString();
        const QString ini = parti[1] == u"zerirad"_s  ? pathZeriradIni()
                            : parti[1] == u"qzdife"_s ? programFolder() + u"/qzdife.ini"_s
                                                      : pathTarnoIni();
        ASSERT_TRUE(ScriviIni(ini, parti[2], parti[3], it.value()));
    }
    // The rows: the tables the cases fill are emptied first by the seed itself.
    seminaCaso(connessione, dir);
    if (testing::Test::HasFatalFailure())
        return;

    esportazione::DatiEsportazione &d = *dati;
    d.bolla = p.value(u"bolla"_s, u"1"_s).toInt();
    d.anno = p.value(u"anno"_s, u"2026"_s).toInt();
    for (int k = 0; k < 13; ++k)
        d.campi[k] = p.value(u"campo"_s + QString::number(k));
    for (int k = 0; k < 5; ++k)
        d.param[k] = p.value(u"param"_s + QString::number(k));
    d.valoreFisso = p.value(u"valorefisso"_s);
    d.progPlumeri = p.value(u"progplumeri"_s, u"120000000"_s);
    d.tipoPezzaFtp = p.value(u"tipopezzaftp"_s, u"0"_s).toInt();
    d.tipoPezza = p.value(u"tipopezza"_s, u"0"_s).toInt();
    d.separatore = p.value(u"separatore"_s) == u"S"_s;
    if (!p.value(u"multi"_s).isEmpty())
        d.multi = p.value(u"multi"_s).split(u',');
    d.bollaVar = p.value(u"bollavar"_s) == u"S"_s;
    d.usaNumPezCli = p.value(u"numpezcli"_s) == u"S"_s;
    d.opzione = f.opzione;
}

} // namespace tz::test
