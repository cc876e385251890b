// The import of the other site's work orders, on both engines: a sample
// file becomes known work orders; a file that cannot be imported whole
// stores nothing, stays where it is and the log says why.
#include "billing/scambioimport.h"

#include "platform/db/database.h"
#include "platform/db/record.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// A file that does not open fails the test through EXPECT_TRUE but does not stop it: the caller
// goes on with empty bytes, so later checks may fail as well. TZ_TEST_SUPPORT_DIR has to be a
// string literal, since it is joined to the rest of the path at compile time.
QByteArray siFixture(const QString &nome)
{
    QFile f(QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/exchange/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return f.readAll();
}

// The line of a record: twenty fields, each followed by "|".
QString siRecord(QStringList campi)
{
    // Missing fields are filled with empty ones, so the length of a line is that of its texts plus
    // twenty separators: {"x"} gives 21 characters. The length tests below count on this. A list
    // longer than twenty is not cut.
    while (campi.size() < 20)
        campi << QString();
    return campi.join(u'|') + u'|';
}

// The customer code goes to the base fixture with leading zeros, while the work orders are
// expected to hold 123.
class ScambioImport : public ScambioImportTest {
protected:
    ScambioImport() : ScambioImportTest(u"00123"_s) {}

    // Column -> value as text of one work order (dates as yyyy-MM-dd,
    // amounts in their plain form).
    QMap<QString, QString> scheda(const QString &numero, const QStringList &colonne)
    {
        QMap<QString, QString> out;
        Query q(conn());
        // The column names are put into the SQL text and only the number is bound, so the names
        // must be plain literals of the tests. The same list gives the order in which the values
        // are read back.
        EXPECT_TRUE(q.exec(u"SELECT %1 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s.arg(colonne.join(u", ")),
                           {numero}))
            << q.lastError().toStdString();
        // No row gives an empty map, so the comparison in the test fails instead of reading a
        // value that is not there.
        if (!q.next())
            return out;
        for (int i = 0; i < colonne.size(); ++i) {
            const DbValue v = q.value(i);
            QString t;
            // Values are turned into text by the type the engine hands back, so that one map of
            // strings can be compared in a single EXPECT_EQ. Null gets a mark of its own,
            // otherwise it would look the same as an empty text.
            switch (v.type()) {
            case DbValue::Type::Null: t = u"<null>"_s; break;
            case DbValue::Type::Amount: t = v.amount().toDecimalString(); break;
            case DbValue::Type::Integer: t = QString::number(v.integer()); break;
            case DbValue::Type::Double: t = QString::number(v.real()); break;
            case DbValue::Type::DateTime: t = v.dateTime().toString(u"yyyy-MM-dd HH:mm"_s); break;
            default: t = v.text(); break;
            }
            out.insert(colonne[i], t);
        }
        return out;
    }
};

TEST_P(ScambioImport, TheSampleFileBecomesKnownWorkOrders)
{
    const QByteArray file = siFixture(u"dispo.txt"_s);
    m_folder->write(u"dispo.txt"_s, file);
    QStringList mostrate;
    // Keeps the lines as the import shows them, that is before the empty last one is passed over:
    // five are shown, three become work orders.
    av.righe = [&](const QStringList &r) { mostrate = r; };
    const auto r = importa();
    ASSERT_EQ(r.esito, scambio::Esito::Ok) << r.errore.toStdString();
    EXPECT_EQ(r.dispo, (QStringList{u"2600001"_s, u"2600002"_s, u"2600003"_s}));
    EXPECT_EQ(mostrate.size(), 5); // four lines and the empty one after the last line end
    EXPECT_FALSE(QFile::exists(imp.dispo));
    // The pattern also finds names such as dispo.txt.importato-..., so neither the file nor a
    // renamed copy of it may be left after a good run.
    EXPECT_EQ(QDir(m_folder->path()).entryList({u"dispo.txt*"_s}, QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(imp.semaforo));
    EXPECT_EQ(schede(), 3);

    // Names and expected values are paired by position: the lists given to atteso below must have
    // the same 28 entries in the same order. A column added here needs a value in both of them.
    const QStringList colonne = {
        u"KQ01_STATO"_s,    u"KQ01_DATA"_s,        u"KQ01_CLIENTE"_s, u"KQ01_CLI_1"_s,   u"KQ01_NORMA"_s,
        u"KQ01_DISPOCLI"_s, u"KQ01_RD1"_s,         u"KQ01_RD2"_s,     u"KQ01_RD3"_s,     u"KQ01_ARTICOLO"_s,
        u"KQ01_NOTEINT"_s,  u"KQ01_COLORE"_s,      u"KQ01_DISEGNO"_s, u"KQ01_COLOCLI"_s, u"KQ01_DISCLI"_s,
        u"KQ01_RD4"_s,      u"KQ01_RD5"_s,         u"KQ01_COMPOSIZ"_s, u"KQ01_MT_CARICO"_s,
        u"KQ01_FINISSAGGIO"_s, u"KQ01_ALTEZZA"_s,  u"KQ01_DIVISIONE"_s, u"KQ01_COMMITT"_s, u"KQ01_LINGUA"_s,
        u"KQ01_LINGUA2"_s,  u"KQ01_LINGUA3"_s,     u"KQ01_PREZZO"_s,  u"KQ01_FINISSAG"_s};
    // Builds the expected map from the values alone. It reads one value for each column without
    // checking the length, so a list that is too short would be read past its end.
    auto atteso = [&](const QStringList &valori) {
        QMap<QString, QString> m;
        for (int i = 0; i < colonne.size(); ++i)
            m.insert(colonne[i], valori[i]);
        return m;
    };
    // Blanks around the text fields stay, the last two fields are trimmed,
    // fields 14 and 15 are not kept, the other column of the finishing stays empty.
    EXPECT_EQ(scheda(u"2600001"_s, colonne),
              atteso({u"A"_s, u"2026-03-02 00:00"_s, u"123"_s, u"123"_s, u"STD"_s, u" ORD-9 "_s, u"R1"_s, u"R2"_s,
                      u"R3"_s, u"ART-9"_s, u"Nota interna"_s, u"Rosso"_s, u"Fiori"_s, u"CC1"_s, u"DC1"_s, u"R4"_s,
                      u"R5"_s, u"Cotone"_s, u"1250.5"_s, u"Morbido"_s, u"150"_s, u"Tessuti"_s, u"Bianchi Srl"_s,
                      u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"<null>"_s}));
    // An almost empty record: the text fields without content are stored as empty text and not as
    // null, and the numbers (metres, height, languages, price) as 0.
    EXPECT_EQ(scheda(u"2600002"_s, colonne),
              atteso({u"A"_s, u"2026-03-02 00:00"_s, u"123"_s, u"123"_s, u"STD"_s, u"ORD-10-PROVA-LUNGA"_s, {}, {},
                      {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"0"_s, {}, u"0"_s, {}, {}, u"0"_s, u"0"_s, u"0"_s,
                      u"0"_s, u"<null>"_s}));
    // A line feed inside a line is dropped.
    EXPECT_EQ(scheda(u"2600003"_s, {u"KQ01_RD1"_s, u"KQ01_MT_CARICO"_s, u"KQ01_COMPOSIZ"_s, u"KQ01_IMPORTATO"_s}),
              (QMap<QString, QString>{{u"KQ01_RD1"_s, u"Città alta"_s},
                                      {u"KQ01_MT_CARICO"_s, u"12"_s},
                                      {u"KQ01_COMPOSIZ"_s, u"Lino"_s},
                                      {u"KQ01_IMPORTATO"_s,
                                       u"ORD-11|Città alta|||ART-11||||||||Lino|||12|||Div2|Comm2|"_s}}));
    EXPECT_TRUE(righeLog.last().contains(u"Importate 3"_s)) << righeLog.last().toStdString();
}

// One input of the line splitter with the lines expected from it. The name becomes part of the
// test's name, so it may hold only letters and digits and must differ from case to case.
struct SiCasoRighe {
    const char *nome;
    QByteArray contenuto;
    QStringList righe;
};

// Does not derive from the database fixture: the splitter works on bytes alone, so its cases run
// once and not per engine.
class RigheFileDispo : public testing::TestWithParam<SiCasoRighe> {};

TEST_P(RigheFileDispo, SplitsAtCarriageReturnsAndDropsLineFeeds)
{
    EXPECT_EQ(scambio::righeFileDispo(GetParam().contenuto), GetParam().righe);
}

// A carriage return ends a line and takes the next character with it, whatever that is; a line
// feed anywhere else just disappears. So in "a\n\r\nb" the first line feed is dropped, the
// carriage return closes "a" and swallows the second line feed, and "b" follows without an empty
// line between. What comes after the last line end is a line too, even when empty, which is why an
// empty file gives one empty line.
INSTANTIATE_TEST_SUITE_P(
    Casi, RigheFileDispo,
    testing::Values(SiCasoRighe{"FinalLineEndGivesAnEmptyLine", "a\r\nb\r\n", {u"a"_s, u"b"_s, QString()}},
                    SiCasoRighe{"LastLineWithoutLineEnd", "a\r\nb", {u"a"_s, u"b"_s}},
                    SiCasoRighe{"LineFeedBeforeCarriageReturn", "a\n\r\nb", {u"a"_s, u"b"_s}},
                    SiCasoRighe{"LoneLineFeedInsideALine", "a\nb\r\n", {u"ab"_s, QString()}},
                    SiCasoRighe{"CharacterAfterACarriageReturnIsDropped", "a\rXb", {u"a"_s, u"b"_s}},
                    SiCasoRighe{"TabsAndBlanksStay", " \ta \r\n", {u" \ta "_s, QString()}},
                    SiCasoRighe{"Windows1252", "Citt\xe0", {u"Città"_s}},
                    SiCasoRighe{"Empty", "", {QString()}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(ValoriDispo, TheTwentiethFieldEndsAtTheLine248thCharacter)
{
    // The base is "x" and twenty separators, 21 characters. Without its last separator it has 20,
    // so the run of z begins as the 21st character of the line, inside the twentieth field.
    const QString base = siRecord({u"x"_s});
    const QString lungo = base.chopped(1) + QString(300, u'z') + u'|';
    const auto v = scambio::valoriDispo(lungo, u"1"_s, u"N"_s);
    ASSERT_TRUE(v);
    // Of the 300 z only those up to the line's 248th character are kept: 248 - 20 = 228. The
    // closing separator lies beyond that limit and plays no part.
    EXPECT_EQ(recordValue(*v, u"KQ01_COMMITT"_s).text(), QString(248 - (base.size() - 1), u'z'));
    // Customer codes: the leading number.
    for (const auto &[cliente, atteso] : {std::pair{u"00123"_s, u"123"_s}, std::pair{u" 45 "_s, u"45"_s},
                                          std::pair{u"A12"_s, u"0"_s}, std::pair{QString(), u"0"_s},
                                          std::pair{u"12abc"_s, u"12"_s}, std::pair{u"1 23"_s, u"123"_s}}) {
        // Leading zeros go, blanks are passed over even between digits ("1 23" gives 123), and the
        // first other character ends the number: "12abc" gives 12, while "A12" has no digit before
        // the letter and gives 0, as an empty code does.
        const auto w = scambio::valoriDispo(base + QString(20, u' '), cliente, {});
        ASSERT_TRUE(w);
        EXPECT_EQ(recordValue(*w, u"KQ01_CLIENTE"_s).text(), atteso) << cliente.toStdString();
    }
}

// One reason for refusing a file. An empty riga marks the case where both lines are good and the
// norm from the settings is at fault.
struct SiCasoScartato {
    const char *nome;
    QString riga;          // the bad line, second in the file
    QString motivo;        // part of the log line
};

// A suite of its own on the same fixture; it needs its own instantiation at the end of the file.
class ScambioImportScartati : public ScambioImport {};

// A file that cannot be imported whole stores nothing, stays, and the log
// names the line and why.
TEST_P(ScambioImportScartati, NothingIsStoredAndTheFileIsKept)
{
    // 33 characters of text and 20 separators make 53, well over the thirty at which a line is
    // skipped. This good line comes first in each file, so a count of 0 afterwards shows that it
    // was not stored ahead of the bad one.
    const QString buona = siRecord({u"ORD-1"_s, u"riferimento abbastanza lungo"_s});
    // The bad lines are longer than thirty characters too (33 and 51); a shorter one would be
    // skipped and the file imported without an error.
    for (const SiCasoScartato &c :
         {SiCasoScartato{"MissingSeparators", u"ORD-2|solo tre campi|e poi basta|"_s, u"separatore mancante"_s},
          SiCasoScartato{"TooLongForItsColumn", siRecord({QString(31, u'X')}), u"KQ01_DISPOCLI"_s},
          SiCasoScartato{"TooLongForTheNormColumn", {}, u"KQ01_NORMA"_s}}) {
        SCOPED_TRACE(c.nome);
        const QString riga = c.riga.isEmpty() ? buona : c.riga;
        // The norm is not in the file but in the settings, so it must be set again on each pass,
        // or the value of one case would remain for the next.
        imp.norma = c.riga.isEmpty() ? u"TROPPO"_s : u"STD"_s;
        const QByteArray file = (buona + u"\r\n"_s + riga + u"\r\n"_s).toLatin1();
        m_folder->write(u"dispo.txt"_s, file);
        const auto r = importa();
        EXPECT_EQ(r.esito, scambio::Esito::Errore);
        EXPECT_EQ(schede(), 0);
        // The file must be the same byte for byte, so that it can be corrected and imported again.
        EXPECT_EQ(m_folder->read(u"dispo.txt"_s), file);
        EXPECT_FALSE(QFile::exists(imp.semaforo));
        ASSERT_FALSE(righeLog.isEmpty());
        EXPECT_TRUE(righeLog.last().contains(u"riga 2"_s) || c.riga.isEmpty()) << righeLog.last().toStdString();
        EXPECT_TRUE(righeLog.last().contains(c.motivo)) << righeLog.last().toStdString();
        EXPECT_TRUE(righeLog.last().contains(u"conservato"_s)) << righeLog.last().toStdString();
    }
}

TEST_P(ScambioImport, LinesOfThirtyCharactersOrFewerAreSkipped)
{
    // Ten characters and twenty separators are exactly thirty, the longest line that is skipped;
    // one more digit makes 31, the shortest that is imported.
    const QString trenta = siRecord({u"1234567890"_s});
    ASSERT_EQ(trenta.size(), 30);
    const QString trentuno = siRecord({u"12345678901"_s});
    m_folder->write(u"dispo.txt"_s, (trenta + u"\r\n"_s + trentuno).toLatin1());
    const auto r = importa();
    ASSERT_EQ(r.esito, scambio::Esito::Ok) << r.errore.toStdString();
    // The skipped line uses up no number: the second line of the file gets the first one.
    EXPECT_EQ(r.dispo, QStringList{u"2600001"_s});
    EXPECT_EQ(scheda(u"2600001"_s, {u"KQ01_DISPOCLI"_s}).value(u"KQ01_DISPOCLI"_s), u"12345678901"_s);
}

TEST_P(ScambioImport, NumbersFollowTheWorkplaceBand)
{
    m_folder->write(u"zerirad.ini"_s, "[Varie]\r\ndispomin=50000\r\ndispomax=60000\r\n");
    // A number is the two digits of the year and five more. Here 2600012 lies below the band,
    // 2660001 above it, 260500 is too short, 2650007A too long and 2550009 is of the year before.
    // Were one of them taken as the highest, the first new number would not be 2650001, the one
    // after the minimum.
    RecordWriter schede(u"KQ01_SCHEDE"_s);
    // Outside the band, of another length or another year: not seen.
    for (const QString &n : {u"2600012"_s, u"2660001"_s, u"260500"_s, u"2650007A"_s, u"2550009"_s})
        ASSERT_TRUE(schede.insert(conn(), {{u"KQ01_COD_NUMERO_KQ02"_s, n}}).ok) << n.toStdString();
    m_folder->write(u"dispo.txt"_s, (siRecord({u"ORDINE-UNO-DEL-FILE"_s}) + u"\r\n"_s +
                                     siRecord({u"ORDINE-DUE-DEL-FILE"_s}))
                                        .toLatin1());
    const auto r = importa();
    ASSERT_EQ(r.esito, scambio::Esito::Ok) << r.errore.toStdString();
    EXPECT_EQ(r.dispo, (QStringList{u"2650001"_s, u"2650002"_s}));

    // A band used up stores nothing and keeps the file.
    m_folder->write(u"zerirad.ini"_s, "[Varie]\r\ndispomin=50000\r\ndispomax=50002\r\n");
    // The first run has used 50001 and 50002, so with the maximum lowered to 50002 the next number
    // would be 50003, outside the band. The changed settings count at once, in the next run.
    m_folder->write(u"dispo.txt"_s, siRecord({u"ORDINE-TRE-DEL-FILE"_s}).toLatin1());
    const auto r2 = importa();
    EXPECT_EQ(r2.esito, scambio::Esito::Errore);
    EXPECT_TRUE(QFile::exists(imp.dispo));
    EXPECT_TRUE(righeLog.last().contains(u"esauriti"_s)) << righeLog.last().toStdString();
}

// Without a maximum the minimum sets no band; the same file imported again
// gives every record once more, under new numbers.
TEST_P(ScambioImport, WithoutAMaximumNoBandAndASecondRunImportsAgain)
{
    m_folder->write(u"zerirad.ini"_s, "[Varie]\r\ndispomin=50000\r\n");
    const QByteArray file = (siRecord({u"ORDINE-UNO-DEL-FILE"_s}) + u"\r\n"_s + siRecord({u"ORDINE-DUE-DEL-FILE"_s}))
                                .toLatin1();
    // The numbers expected from each run: the second goes on after the highest one stored by the
    // first.
    const QStringList attesi[] = {{u"2600001"_s, u"2600002"_s}, {u"2600003"_s, u"2600004"_s}};
    for (const QStringList &numeri : attesi) {
        // Written anew on each pass, because a successful import removes the file.
        m_folder->write(u"dispo.txt"_s, file);
        const auto r = importa();
        ASSERT_EQ(r.esito, scambio::Esito::Ok) << r.errore.toStdString();
        EXPECT_EQ(r.dispo, numeri);
    }
    // The third work order has the text of the file's first line again: nothing compares the new
    // records with those already stored.
    EXPECT_EQ(scheda(u"2600003"_s, {u"KQ01_DISPOCLI"_s}).value(u"KQ01_DISPOCLI"_s), u"ORDINE-UNO-DEL-FILE"_s);
    EXPECT_EQ(schede(), 4);
}

TEST_P(ScambioImport, WithoutAFileThereIsNothingToDo)
{
    // A missing file is no error: the run ends well with an empty list, and no semaphore is left
    // behind.
    const auto r = importa();
    EXPECT_EQ(r.esito, scambio::Esito::Ok);
    EXPECT_TRUE(r.dispo.isEmpty());
    EXPECT_FALSE(QFile::exists(imp.semaforo));
    // The file of a run cut off between storing and removing it is pointed out.
    m_folder->write(u"dispo.txt.importato-20260301120000000"_s, "x");
    m_folder->write(u"dispo.txt"_s, siRecord({u"ORDINE-DOPO-INTERRUZIONE"_s}).toLatin1());
    ASSERT_EQ(importa().esito, scambio::Esito::Ok);
    EXPECT_TRUE(righeLog.first().contains(u"interrotta"_s)) << righeLog.first().toStdString();
    // The leftover is only reported. Its content stays as it was and it is not imported.
    EXPECT_EQ(m_folder->read(u"dispo.txt.importato-20260301120000000"_s), QByteArray("x"));
    // A name that is there but cannot be read stores nothing and says why.
    ASSERT_TRUE(QFile::remove(imp.dispo) || !QFile::exists(imp.dispo));
    // A folder under the file's name exists but cannot be opened for reading as a file, which does
    // not depend on the permissions of the user running the tests.
    ASSERT_TRUE(QDir().mkpath(imp.dispo));
    const auto illeggibile = importa();
    EXPECT_EQ(illeggibile.esito, scambio::Esito::Errore);
    EXPECT_TRUE(illeggibile.errore.contains(u"impossibile leggere"_s)) << illeggibile.errore.toStdString();
    EXPECT_FALSE(QFile::exists(imp.semaforo));
    // The folder has to go before the next step, which writes a real file under the same name.
    ASSERT_TRUE(QDir(imp.dispo).removeRecursively());
    // A workplace band that cannot be read stores nothing: read as no band,
    // the numbers would run into another workplace's.
    m_folder->write(u"dispo.txt"_s, siRecord({u"ORDINE-SENZA-BANDA"_s}).toLatin1());
    ASSERT_TRUE(QDir().mkpath(m_folder->file(u"zerirad.ini"_s)));
    const auto senzaBanda = importa();
    EXPECT_EQ(senzaBanda.esito, scambio::Esito::Errore);
    EXPECT_TRUE(senzaBanda.errore.contains(u"Impossibile leggere zerirad.ini"_s)) << senzaBanda.errore.toStdString();
    EXPECT_TRUE(QFile::exists(imp.dispo));
    // The one work order is that of the run after the interrupted one; the two failed runs have
    // added nothing.
    EXPECT_EQ(schede(), 1);
    ASSERT_TRUE(QDir(m_folder->file(u"zerirad.ini"_s)).removeRecursively());
    ASSERT_TRUE(QFile::remove(imp.dispo));
    // Without its name in the settings the run cannot start.
    imp.dispo.clear();
    imp.mancanti = {u"[files] dispo"_s};
    const auto r2 = importa();
    EXPECT_EQ(r2.esito, scambio::Esito::Errore);
    EXPECT_TRUE(righeLog.join(u'\n').contains(u"[files] dispo"_s));
}

TEST_P(ScambioImport, ASemaphoreInPlaceLeavesTheFileAlone)
{
    // The semaphore is put there by hand, as if another run held it. The import must neither
    // remove it, as it did not create it, nor read the file.
    m_folder->write(u"semaforo.txt"_s, "\r\n");
    const QByteArray file = siFixture(u"dispo.txt"_s);
    m_folder->write(u"dispo.txt"_s, file);
    const auto r = importa();
    // A result distinct from Errore, so that the caller can tell a run that gave way from one that
    // failed.
    EXPECT_EQ(r.esito, scambio::Esito::Occupato);
    EXPECT_EQ(m_folder->read(u"dispo.txt"_s), file);
    EXPECT_TRUE(QFile::exists(imp.semaforo));
    EXPECT_EQ(schede(), 0);
}

TEST_P(ScambioImport, MissingCustomerAndNormAreLoggedAndStoredEmpty)
{
    // Unlike the name of the file, these two settings do not stop the run when missing. The empty
    // customer becomes 0, as in the customer codes above, and the norm an empty text, not null.
    imp.cliente.clear();
    imp.norma.clear();
    imp.mancanti = {u"[dati] cliente"_s, u"[dati] norma"_s};
    m_folder->write(u"dispo.txt"_s, siRecord({u"ORDINE-SENZA-CLIENTE"_s}).toLatin1());
    const auto r = importa();
    ASSERT_EQ(r.esito, scambio::Esito::Ok) << r.errore.toStdString();
    EXPECT_EQ(scheda(u"2600001"_s, {u"KQ01_CLIENTE"_s, u"KQ01_NORMA"_s}),
              (QMap<QString, QString>{{u"KQ01_CLIENTE"_s, u"0"_s}, {u"KQ01_NORMA"_s, QString()}}));
    const QString log = righeLog.join(u'\n');
    EXPECT_TRUE(log.contains(u"[dati] cliente"_s) && log.contains(u"[dati] norma"_s)) << log.toStdString();
}

TEST_P(ScambioImport, TheDemoSampleImports)
{
    ASSERT_TRUE(scambio::preparaScambioDemo(m_folder->path()));
    // Replaces the fixture's settings with those read from the export.ini just prepared, so this
    // run uses the demo's own paths, customer and norm; hence customer 1005 below and not 123.
    imp = scambio::leggiImpostazioniScambio(m_folder->file(u"export.ini"_s));
    EXPECT_TRUE(imp.mancanti.isEmpty()) << imp.mancanti.join(u", ").toStdString();
    EXPECT_EQ(imp.dispo, m_folder->file(u"exchange/dispo.txt"_s));
    const auto r = importa();
    ASSERT_EQ(r.esito, scambio::Esito::Ok) << r.errore.toStdString();
    // ASSERT and not EXPECT, because the first number is used as an index right after.
    ASSERT_EQ(r.dispo.size(), 2);
    EXPECT_EQ(scheda(r.dispo[0], {u"KQ01_CLIENTE"_s, u"KQ01_NORMA"_s, u"KQ01_DISPOCLI"_s}),
              (QMap<QString, QString>{{u"KQ01_CLIENTE"_s, u"1005"_s},
                                      {u"KQ01_NORMA"_s, u"STD"_s},
                                      {u"KQ01_DISPOCLI"_s, u"ORD-7781"_s}}));
    // Made again, it leaves what is there.
    m_folder->write(u"exchange/dispo.txt"_s, "altro");
    // The import has removed the sample, so another content is put in its place first: only this
    // shows that a second preparation does not write over a file that is there.
    ASSERT_TRUE(scambio::preparaScambioDemo(m_folder->path()));
    EXPECT_EQ(m_folder->read(u"exchange/dispo.txt"_s), QByteArray("altro"));
}

// The TEST_P bodies run only for suites instantiated here, and a derived fixture does not take
// over the instantiation of its base.
TZ_INSTANTIATE_DB_TEST(ScambioImport);
TZ_INSTANTIATE_DB_TEST(ScambioImportScartati);

} // namespace
} // namespace tz::test
