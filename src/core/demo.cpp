#include "demo.h"

#include "core/coreschema.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/programfolder.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace tz {

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(content) == content.size();
}

} // namespace

bool createDemoFolder(const QString &dir, QString *error)
{
    auto fail = [&](const QString &m) {
        if (error)
            *error = m;
        return false;
    };
    QDir d(dir);
    if (!d.exists() && !QDir().mkpath(dir))
        return fail(QStringLiteral("cannot create %1").arg(dir));
    if (QFile::exists(findFileNoCase(dir, QStringLiteral("TarnoZT.ini"))))
        return true;

    const QString db = d.absoluteFilePath(QStringLiteral("tarnozt.db"));
    QFile::remove(db);
    const QString conn = QStringLiteral("Driver=QSQLITE;Database=tarnozt.db");
    const QString absConn = QStringLiteral("Driver=QSQLITE;Database=") + db;

    registerCoreArea();
    QStringList errors;
    if (!SchemaRegistry::instance().ensure(absConn, {}, &errors))
        return fail(errors.join(u'\n'));

    const int year = QDate::currentDate().year();
    const QString yy = QString::number(year % 100).rightJustified(2, u'0');
    Transaction tx(absConn);
    tx.exec(QStringLiteral("INSERT INTO ENTC0000 (Entita, Anno, Sezione, DescrSezione) VALUES (?, ?, ?, ?)"),
            {1, year, 1, QStringLiteral("Sezione principale")});
    tx.exec(QStringLiteral("INSERT INTO ENTC0000 (Entita, Anno, Sezione, DescrSezione) VALUES (?, ?, ?, ?)"),
            {1, year, 2, QStringLiteral("Conto terzi")});
    tx.exec(QStringLiteral("INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Descrizione, KQ11_BonP, KQ11_BonM, "
                           "KQ11_BonG, KQ11_Perc2, KQ11_Perc3) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("STD"), QStringLiteral("Norma standard"), Amount(0), *Amount::fromDecimalString(u"0.1"),
             *Amount::fromDecimalString(u"0.2"), Amount(3), Amount(6)});
    tx.exec(QStringLiteral("INSERT INTO KQ12_CliNorm (KQ12_CodNorm_KQ11, KQ12_CodCli_KQ01, KQ12_Lingua) VALUES (?, ?, ?)"),
            {QStringLiteral("STD"), Amount(1001), QStringLiteral("0")});
    const char *codes[][3] = {{"BU", "Buco", "A"}, {"MA", "Macchia", "A"}, {"FI", "Filo grosso", "A"}};
    for (auto &c : codes)
        tx.exec(QStringLiteral("INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_DESC_DIF, KQ08_GrpDif, KQ08_CodDif) "
                               "VALUES (?, ?, ?, ?)"),
                {QString::fromLatin1(c[0]), QString::fromLatin1(c[1]), QString::fromLatin1(c[2]), QString::fromLatin1(c[0])});
    tx.exec(QStringLiteral("INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_NOME) VALUES (?, ?)"),
            {QStringLiteral("OP1"), QStringLiteral("Operatore demo")});
    struct Order {
        int n;
        const char *state;
        const char *article;
        const char *colour;
    };
    const Order orders[] = {{1, "A", "RASO 120", "BLU"}, {2, "C", "TWILL 80", "NERO"}, {3, "A", "POPELINE", "BIANCO"}};
    int global = 1;
    for (const Order &o : orders) {
        const QString code = yy + QString::number(o.n).rightJustified(5, u'0');
        tx.exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_STATO, KQ01_COD_NUMERO_KQ02, KQ01_DATA, KQ01_CLIENTE, "
                               "KQ01_ARTICOLO, KQ01_COLORE, KQ01_ALTEZZA, KQ01_MT_CARICO, KQ01_PEZZETOT) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(o.state), code, QDate::currentDate().addDays(-10 + o.n), QStringLiteral("1001"),
                 QString::fromLatin1(o.article), QString::fromLatin1(o.colour), QStringLiteral("150"), Amount(300),
                 Amount(3)});
        for (int p = 1; p <= 3; ++p, ++global) {
            const Amount metres = Amount(95 + p * 3);
            tx.exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_STATO, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                   "KQ02_NUM_PEZZA, KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_SCELTA, KQ02_DATA_LAV, "
                                   "KQ02_OPERATORE_KQ06, KQ02_MACCHINA, KQ02_NUM_PACKL_KQ04) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {QStringLiteral("A"), code, Amount(p), Amount(global), metres, *Amount::fromDecimalString(u"0.3"),
                     Amount(p == 3 ? 2 : 1), QDateTime(QDate::currentDate().addDays(-5 + o.n), QTime(9 + p, 0)),
                     QStringLiteral("OP1"), QStringLiteral("TAVOLO%1").arg(p % 2 + 1), Amount(0)});
            tx.exec(QStringLiteral("INSERT INTO KQ03_DIFETTI (KQ03_STATO, KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, "
                                   "KQ03_DIFETTO_KQ08, KQ03_DA_METRI, KQ03_A_METRI, KQ03_CODUNI, KQ03_DIMENSIONE, "
                                   "KQ03_BONIFICO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {QStringLiteral("A"), code, Amount(p), QStringLiteral("MA"), Amount(10 * p), Amount(10 * p),
                     Amount(global), QStringLiteral("M"), *Amount::fromDecimalString(u"0.1")});
        }
    }
    if (!tx.commit())
        return fail(QStringLiteral("demo data: ") + tx.lastError());
    Database::closeThreadConnections();

    const QByteArray tarno = "[DataBase]\r\nConnessione=" + conn.toLatin1()
                             + "\r\n\r\n[Ambiente]\r\nDitta=1\r\n\r\n[Varie]\r\nNomeDitta=Tintoria Demo\r\n";
    const QByteArray zerirad = "[Varie]\r\nGestionale=\r\nParBI=\r\n\r\n[Fatturazione]\r\nSezioneIva=1\r\n";
    if (!writeFile(d.absoluteFilePath(QStringLiteral("zerirad.ini")), zerirad)
        || !writeFile(d.absoluteFilePath(QStringLiteral("TarnoZT.ini")), tarno))
        return fail(QStringLiteral("cannot write the settings files in %1").arg(dir));
    return true;
}

} // namespace tz
