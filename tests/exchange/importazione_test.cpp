// The import frame: malformed lines and failed writes leave nothing behind,
// numbers follow the stored ones, groups total their pieces, the closing
// comes after the commit, two imports at once never share a number.
#include "exchange/exchangearea.h"
#include "exchange/import/formati.h"
#include "exchange/import/formati_nuvra.h"
#include "exchange/import/formati_ostrani.h"
#include "exchange/import/importazione.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/filedatabase.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "exchange/areadb.h"
#include "exchange/coppie.h"
#include "support/rigaguasta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <optional>
#include <thread>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::importazione;

QList<records::RigaCaricata> impRighe(const QList<QByteArray> &linee)
{
    QList<records::RigaCaricata> r;
    for (const QByteArray &l : linee)
        r.append({int(r.size()) + 1, l});
    return r;
}

QByteArray impTipo1(const QByteArray &metri, const QByteArray &articolo)
{
    return rigaDaCoppie({{48, metri}, {65, "150324"}, {95, "080090"}, {104, articolo}, {154, "20240401"}});
}

QByteArray impFtp(const QByteArray &pezza, const QByteArray &metri)
{
    return rigaDaCoppie({{2, pezza}, {42, metri}, {61, "AB1234"}});
}

TEST(ImportNumeri, FormFieldsAndLogMetres)
{
    struct Caso {
        const char *testo;
        const char *numero;
    } casi[] = {{"0042 ", "42"}, {"  7", "7"}, {"abc", "0"}, {"", "0"}, {"-12.5x", "-12.5"}, {"3.", "3"}, {"+5", "5"}};
    for (const Caso &c : casi)
        EXPECT_EQ(numeroIniziale(QString::fromUtf8(c.testo)).toDecimalString(), QString::fromUtf8(c.numero)) << c.testo;
    EXPECT_EQ(testoMetri(Amount::fromDecimalString(u"123.45").value()), u" 123.45"_s);
    EXPECT_EQ(testoMetri(Amount::fromDecimalString(u"1250.7500").value()), u" 1250.75"_s);
    EXPECT_EQ(testoMetri(Amount()), u" 0"_s);
    EXPECT_EQ(testoMetri(Amount::fromDecimalString(u"-3.5").value()), u"-3.5"_s);
}

// What a line marked "*" does to the work order open above it, profile by
// profile, over the same lines. Each line gives one mark: "o" opens a work
// order and is its piece, "p" is a piece of the open one, "h" opens one
// without pieces, "-" neither, "!" a piece with no work order open.
TEST(ImportGruppi, TheStarRuleOfEachProfile)
{
    struct Caso {
        Asterisco regola;
        const char *righe; // one key a line, "*" before a marked one, a bare "*" carries no key
        const char *atteso;
    } casi[] = {
        {Asterisco::Nessuno, "A *B A *A A B", "oooppo"},
        {Asterisco::Chiude, "A *B A *A A B", "o-o-oo"},          // Terzolo
        {Asterisco::Chiude, "* A A", "-op"},
        {Asterisco::ChiudeConPezza, "A *B A *A A B", "ooopoo"},  // Obelia
        {Asterisco::ChiudeOApre, "A *B A *A A B", "oho-oo"},     // Cimaroli
        {Asterisco::ChiudeOApre, "A * A", "o-o"},
        {Asterisco::Continua, "A *B A *A A B", "oppppo"},        // Ostrani
        {Asterisco::Continua, "*A A", "!o"},
    };
    for (const Caso &c : casi) {
        GruppiPerChiave gruppi(c.regola);
        QString esito;
        for (const QByteArray &riga : QByteArray(c.righe).split(' ')) {
            const QByteArray chiave = riga.startsWith('*') ? riga.mid(1) : riga;
            const GruppiPerChiave::Passo p =
                gruppi.riga(riga, chiave.isEmpty() ? std::nullopt : std::optional(QString::fromLatin1(chiave)));
            esito += p.senzaGruppo ? u'!' : p.apre && p.pezza ? u'o' : p.pezza ? u'p' : p.apre ? u'h' : u'-';
        }
        EXPECT_EQ(esito, QString::fromLatin1(c.atteso)) << int(c.regola) << " " << c.righe;
    }
}

class ImportFrame : public ExchangeDbTest {
protected:
    QStringList numeri()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE ORDER BY KQ01_COD_NUMERO_KQ02"_s));
        QStringList n;
        while (q.next())
            n.append(NullInTesto(q.value(0)));
        return n;
    }
};

// A line that does not read stops the whole file before anything is written,
// and the message names the line and the field.
TEST_P(ImportFrame, AMalformedLineWritesNothingAndIsNamed)
{
    struct Caso {
        const char *formato;
        int riga;            // line to corrupt (from 1)
        int posizione;
        QByteArray testo;
        const char *campo;   // expected in the message
    };
    const Caso casi[] = {
        {"TIPO1", 2, 48, "12ab567", "metri"},
        {"TIPO1", 3, 65, "311324", "data bolla"},
        {"TIPO1", 1, 154, "20261315", "data consegna"},
        {"TIPO1", 2, 95, "0x0", "peso minimo"},
        {"FTP", 2, 42, "00A0100", "metri"},
        {"FTP", 3, 42, "250,75 ", "metri"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.formato) + " " + c.campo);
        const bool ftp = QByteArray(c.formato) == "FTP";
        QList<QByteArray> linee;
        for (int i = 1; i <= 3; ++i)
            linee.append(ftp ? impFtp("PZ" + QByteArray::number(i), "0001000") : impTipo1("0001000", "ART" + QByteArray::number(i)));
        QByteArray &l = linee[c.riga - 1];
        l.replace(c.posizione - 1, c.testo.size(), c.testo);
        const EsitoImportazione e =
            importa(ftp ? formatoFtp() : formatoTipo1(), datiModuloProva(), impRighe(linee), conn());
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.errore.contains(u"riga "_s + QString::number(c.riga))) << e.errore.toStdString();
        EXPECT_TRUE(e.errore.contains(QString::fromUtf8(c.campo))) << e.errore.toStdString();
        EXPECT_TRUE(e.errore.contains(QString::fromLatin1(c.testo))) << e.errore.toStdString();
        EXPECT_TRUE(e.log.isEmpty());
        EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
        EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), 0);
        EXPECT_EQ(conta(u"KQ13_ARTICOLI"_s), 0);
    }
}

// The four fixed-width layouts that share one rule for lines that do not
// read: a burst of binary junk or a line cut before the last byte a piece
// needs stops the file, named, with nothing written; a blank line is passed
// over and listed, and the file is imported.
TEST_P(ImportFrame, AJunkOrShortLineRefusesTheFileABlankOneIsPassedOver)
{
    struct Layout {
        const char *nome;
        FormatoImportazione (*formato)();
        QByteArray riga;   // a complete line of the layout
        int finoA;         // the last byte a piece needs
    };
    const Layout layout[] = {
        {"Vandoro", &formatoVandoro, rigaDaCoppie({{1, "VD0000201"}, {10, "PZ00201"}, {21, "ART0201"}, {52, "00100"}}), 56},
        {"Varostel", &formatoVarostel,
         rigaDaCoppie({{1, "V001"}, {5, "PZ200001"}, {24, "RASO120 "}, {113, "000100"}, {160, "20260315"}}), 118},
        {"Ostrani", &formatoOstrani,
         rigaDaCoppie({{3, "PZ1"}, {13, "DDT1"}, {25, "20260312"}, {44, "ART"}, {77, "0012345"}, {387, "20260410"}}),
         394},
        {"Ostrani WJ", &formatoOstraniWJAttuale,
         rigaDaCoppie({{1, "OR1"}, {58, "20260312"}, {66, "ART WJ 001"}, {206, "0000100"}, {213, "DIV001"}}), 212},
        {"Ostrani WJ vecchio", &formatoOstraniWJVecchio,
         rigaDaCoppie({{1, "OR1"}, {58, "20260312"}, {66, "ART WJ 001"}, {206, "00100"}, {211, "DIV001"}}), 210},
    };
    struct Caso {
        const char *nome;
        QByteArray (*riga)(const Layout &);
        const char *errore; // nullptr: the line is passed over
    };
    const Caso casi[] = {
        {"binary junk", [](const Layout &) { return QByteArray("\xff\xfeGARBAGE\x1b[31m\x80\x81\x8d\x90\x9dxx\xe9\xf0\x9f\x98\x80zz\xffq"); },
         "carattere di controllo"},
        {"binary junk without control characters",
         [](const Layout &) { return QByteArray("\xff\xfe\x80\x81GARBAGE\xe9\xf0\x9f\x98\x80zz\xffq\xa0\xa1"); },
         "una riga completa ne ha almeno"},
        {"short line", [](const Layout &l) { return l.riga.left(l.finoA - 1); }, "una riga completa ne ha almeno"},
        {"blank line", [](const Layout &) { return QByteArray("          "); }, nullptr},
    };
    // The current Ostrani WJ layout checks no supplier code with a blank setting.
    {
        QFile ini(m_folder->file(u"zerirad.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[EXP]\r\nFornitoreVrd=\r\n");
    }
    for (const Layout &l : layout) {
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(l.nome) + ": " + c.nome);
            {
                Transaction tx(conn());
                tx.exec(u"DELETE FROM KQ21_PEZZEORIGINE"_s);
                tx.exec(u"DELETE FROM KQ01_SCHEDE"_s);
                ASSERT_TRUE(tx.commit());
            }
            const EsitoImportazione e =
                importa(l.formato(), datiModuloProva(), impRighe({l.riga, c.riga(l), l.riga}), conn());
            if (c.errore) {
                EXPECT_FALSE(e.ok);
                EXPECT_TRUE(e.errore.contains(u"riga 2"_s)) << e.errore.toStdString();
                EXPECT_TRUE(e.errore.contains(QString::fromLatin1(c.errore))) << e.errore.toStdString();
                EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
                EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), 0);
            } else {
                EXPECT_TRUE(e.ok) << e.errore.toStdString();
                EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), 2);
                // The group around the blank line stays one work order.
                EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), QByteArray(l.nome) == "Vandoro" ? 2 : 1);
                ASSERT_EQ(e.saltate.size(), 1);
                EXPECT_EQ(e.saltate.front().riga, 2);
                EXPECT_FALSE(e.log.contains(u"saltata"_s)) << e.log.toStdString();
            }
        }
    }
}

// A write refused half-way through the file (here: the workplace's band of
// numbers runs out at the second work order) undoes the first one too.
TEST_P(ImportFrame, AFailedWriteRollsBackTheWholeFile)
{
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Varie"_s, u"dispomin"_s, u"0"_s));
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Varie"_s, u"dispomax"_s, u"1"_s));
    const EsitoImportazione e = importa(formatoTipo1(), datiModuloProva(),
                                        impRighe({impTipo1("0001000", "A1"), impTipo1("0001000", "A2")}), conn());
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.errore.isEmpty());
    EXPECT_TRUE(e.numeri.isEmpty());
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
    EXPECT_EQ(conta(u"KQ13_ARTICOLI"_s), 0);

    // A value its column cannot hold is refused, not cut.
    DatiModulo d = datiModuloProva();
    d.lingue[1] = u"12"_s;
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Varie"_s, u"dispomax"_s, u"0"_s));
    const EsitoImportazione e2 = importa(formatoFtp(), d, impRighe({impFtp("P1", "0000100")}), conn());
    EXPECT_FALSE(e2.ok);
    EXPECT_TRUE(e2.errore.contains(u"KQ01_LINGUA2"_s)) << e2.errore.toStdString();
    EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), 0);
}

// TIPO1/bis: an article file beside the work orders that is there but
// cannot be read stops the run, named: its work orders would be stored
// without the compositions, brands and widths it brings.
TEST_P(ImportFrame, AnArticleFileThatCannotBeReadWritesNothing)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString artifini = cartella.filePath(u"ARTIFINI.SEQ"_s);
    {
        QFile f(artifini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("A1001CAMICIA   CO100\r\n");
    }
    // A file the program may not open, as one another program holds.
    registraFileDatabase(artifini);
    DatiModulo d = datiModuloProva();
    d.file = cartella.filePath(u"ORDINI01.SEQ"_s);
    const EsitoImportazione e =
        importa(formatoTipo1Bis(), d, impRighe({rigaDaCoppie({{1, "ORD001"}, {7, "A1001"}, {24, "0012345"}})}), conn());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"ARTIFINI.SEQ"_s)) << e.errore.toStdString();
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 0);
    EXPECT_EQ(conta(u"KQ13_ARTICOLI"_s), 0);
}

TEST_P(ImportFrame, NumbersFollowTheStoredOnesAndAnEmptyListWritesNothing)
{
    ASSERT_TRUE(RecordWriter(u"KQ01_SCHEDE"_s).insert(conn(), {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600005"_s}}).ok);
    ASSERT_TRUE(RecordWriter(u"KQ01_SCHEDE"_s).insert(conn(), {{u"KQ01_COD_NUMERO_KQ02"_s, u"2500009"_s}}).ok);
    const EsitoImportazione e = importa(formatoTipo1(), datiModuloProva(),
                                        impRighe({impTipo1("0001000", "A1"), impTipo1("0002000", "A2")}), conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.numeri, (QStringList{u"2600006"_s, u"2600007"_s}));

    const EsitoImportazione vuoto = importa(formatoFtp(), datiModuloProva(), {}, conn());
    EXPECT_TRUE(vuoto.ok);
    EXPECT_TRUE(vuoto.log.isEmpty());
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 4);
    EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), 0);

    // The same file imported twice: its work order and origin piece twice,
    // each time under a new number (no layout here looks for them first).
    for (const char *atteso : {"2600008", "2600009"}) {
        const EsitoImportazione due = importa(formatoFtp(), datiModuloProva(), impRighe({impFtp("P1", "0000100")}), conn());
        ASSERT_TRUE(due.ok) << due.errore.toStdString();
        EXPECT_EQ(due.numeri, QStringList{QString::fromLatin1(atteso)});
    }
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 6);
    EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), 2);
}

// Consecutive lines with the same key are one work order: its metres and
// pieces are the group's totals, every line one origin piece with metres;
// too-short lines are skipped and counted.
TEST_P(ImportFrame, GroupsTotalTheirPieces)
{
    FormatoImportazione f;
    f.nome = u"GRUPPI"_s;
    f.forma = Forma::UnaPerGruppo;
    f.tracciato.piuLungaDi = 8;
    records::CampoLettura chiave;
    chiave.nome = u"ordine"_s;
    chiave.inizio = 1;
    chiave.larghezza = 3;
    chiave.colonna = u"KQ01_ORDINE"_s;
    records::CampoLettura metri;
    metri.nome = u"metri"_s;
    metri.inizio = 4;
    metri.larghezza = 5;
    metri.lettura = records::Lettura::Val;
    metri.divisore = 100;
    f.tracciato.campi = {chiave, metri};
    f.campoMetri = u"metri"_s;
    f.chiaveGruppo = [](const Letto &l) { return l.campo(u"ordine"); };
    f.descrizioneLog = [](const Letto &l) { return l.campo(u"ordine") + u" - "_s; };
    f.contaPezze = true;
    f.larghezzaOrigine = 662;
    f.metriInPezza = true;
    f.scriveImportato = true;
    f.scriveFlagY = true;
    f.numeroPezzaCliente = [](const Letto &l, const DatiModulo &) { return l.posizioni(9, 3); };
    DatiModulo d = datiModuloProva();
    d.flagY = u" y "_s;
    const EsitoImportazione e =
        importa(f, d, impRighe({"AAA00100P01", "AAA00250P02", "short", "BBB01000P03", "AAA00001P04"}), conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.numeri, (QStringList{u"2600001"_s, u"2600002"_s, u"2600003"_s}));
    // The short line is passed over without a line in the log.
    EXPECT_EQ(e.log, u"2600001 - AAA -  3.5 mt\r\n2600002 - BBB -  10 mt\r\n2600003 - AAA -  0.01 mt\r\n"_s);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ01_MT_CARICO, KQ01_PEZZETOT, KQ01_IMPORTATO, KQ01_FLAG2 FROM KQ01_SCHEDE "
                       "WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                       {u"2600001"_s}));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInValuta(q.value(0)).toDecimalString(), u"3.5"_s);
    EXPECT_EQ(NullInValuta(q.value(1)).toDecimalString(), u"2"_s);
    EXPECT_EQ(NullInTesto(q.value(2)), u"AAA00100P01"_s);
    EXPECT_EQ(NullInTesto(q.value(3)), u"Y"_s);
    ASSERT_TRUE(q.exec(u"SELECT KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, KQ21_METRI FROM KQ21_PEZZEORIGINE ORDER BY KQ21_ID"_s));
    QStringList pezze;
    while (q.next())
        pezze.append(NullInTesto(q.value(0)) + u' ' + NullInTesto(q.value(1)) + u' '
                     + NullInValuta(q.value(2)).toDecimalString());
    EXPECT_EQ(pezze, (QStringList{u"2600001 P01 1"_s, u"2600001 P02 2.5"_s, u"2600002 P03 10"_s,
                                  u"2600003 P04 0.01"_s}));
}

// A reading of its own: new and updated work orders, the pieces of an
// updated one replaced except those kept, the common columns a layout
// leaves out, the hooks inside the transaction and after the commit.
TEST_P(ImportFrame, APlannedReadingUpdatesKeepsPiecesAndRunsItsHooks)
{
    ASSERT_TRUE(RecordWriter(u"KQ01_SCHEDE"_s)
                    .insert(conn(), {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600009"_s},
                                     {u"KQ01_STATO"_s, u"B"_s},
                                     {u"KQ01_LINGUA"_s, u"7"_s}})
                    .ok);
    // PRESA is held by a station: the update keeps it.
    for (const char *pezza : {"VECCHIA", "PRESA"})
        ASSERT_TRUE(RecordWriter(u"KQ21_PEZZEORIGINE"_s)
                        .insert(conn(), {{u"KQ21_DISPNUM_KQ01"_s, u"2600009"_s},
                                         {u"KQ21_NUMPEZCLI_KQ02"_s, QString::fromLatin1(pezza)},
                                         {u"KQ21_ZERIRAD"_s, QByteArray(pezza) == "PRESA" ? DbValue(u"ZR1"_s) : DbValue()}})
                        .ok);
    Query qp(conn());
    ASSERT_TRUE(qp.exec(u"SELECT KQ21_ID FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = 'PRESA'"_s));
    ASSERT_TRUE(qp.next());
    const std::optional<DbValue> presa = qp.value(0);

    FormatoImportazione f;
    f.nome = u"PIANO"_s;
    f.scriveLingue = false;
    f.scrivePrezzo = false;
    f.nomeClienteInvariato = true;
    f.larghezzaOrigine = 5;
    f.pianifica = [&](const SorgenteImportazione &s) {
        PianoImportazione p;
        DispoDaScrivere nuova;
        nuova.riga = 1;
        nuova.colonne = {{u"KQ01_ARTICOLO"_s, s.righe.first().decodificata()}};
        nuova.metri = Amount(12);
        nuova.descrizioneLog = u"ART"_s;
        nuova.pezze = {{1, u"P1"_s, u"L'ORIGINE  "_s, Amount(12), {}}};
        DispoDaScrivere vecchia;
        vecchia.riga = 2;
        vecchia.aggiorna = u"2600009"_s;
        vecchia.sostituisciPezze = true;
        vecchia.pezzeTenute = {NullInLong(*presa)};
        vecchia.metri = Amount(3);
        vecchia.logSenzaMetri = true;
        vecchia.descrizioneLog = u"AGG"_s;
        vecchia.pezze = {{2, u"NUOVA"_s, u"X"_s, std::nullopt, {}}};
        p.dispo = {nuova, vecchia};
        p.avvisi = {u"nota della lettura"_s};
        return p;
    };
    QStringList altri;
    f.scriviAltro = [&](Transaction &, const DispoDaScrivere &d, const QString &numero) {
        altri.append(numero + u'/' + QString::number(d.riga));
        return QString();
    };
    f.dopoCommit = [&](const EsitoImportazione &e) {
        return u"segnate "_s + QString::number(e.numeri.size() + e.aggiornate.size());
    };
    DatiModulo d = datiModuloProva();
    d.nomeCliente = u"  Rossi"_s;
    const EsitoImportazione e = importa(f, d, impRighe({"ARTICOLO"}), conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.numeri, QStringList{u"2600010"_s});
    EXPECT_EQ(e.aggiornate, QStringList{u"2600009"_s});
    EXPECT_EQ(altri, (QStringList{u"2600010/1"_s, u"2600009/2"_s}));
    EXPECT_EQ(e.log, u"2600010 - ART 12 mt\r\n2600009 - AGG\r\nnota della lettura\r\nsegnate 2\r\n"_s);

    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_LINGUA, KQ01_PREZZO, KQ01_CODDES, "
                       "KQ01_MT_CARICO, KQ01_ARTICOLO FROM KQ01_SCHEDE ORDER BY KQ01_COD_NUMERO_KQ02"_s));
    QStringList righe;
    while (q.next()) {
        QStringList r;
        for (int k = 0; k < 7; ++k)
            r.append(q.value(k).isNull()                      ? u"-"_s
                     : q.value(k).type() == DbValue::Type::Text ? q.value(k).text()
                                                                : NullInTesto(q.value(k)));
        righe.append(r.join(u'|'));
    }
    // The update touches the work order's own columns, not the form's.
    EXPECT_EQ(righe, (QStringList{u"2600009|B|7|-|-|3|-"_s, u"2600010|A|-|-|  Rossi|12|ARTICOLO"_s}));
    ASSERT_TRUE(q.exec(u"SELECT KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, KQ21_ORIGINE FROM KQ21_PEZZEORIGINE "
                       "ORDER BY KQ21_ID"_s));
    QStringList pezze;
    while (q.next())
        pezze.append(NullInTesto(q.value(0)) + u' ' + NullInTesto(q.value(1)) + u" ["_s
                     + (q.value(2).isNull() ? QString() : q.value(2).text()) + u']');
    EXPECT_EQ(pezze, (QStringList{u"2600009 PRESA []"_s, u"2600010 P1 [L'ORI]"_s, u"2600009 NUOVA [X]"_s}));

    // A reading that fails writes nothing and runs no hook.
    altri.clear();
    f.pianifica = [](const SorgenteImportazione &s) {
        PianoImportazione p;
        p.errore = s.nomeFile + u": riga 3: illeggibile"_s;
        return p;
    };
    const EsitoImportazione e2 = importa(f, d, impRighe({"ARTICOLO"}), conn());
    EXPECT_FALSE(e2.ok);
    EXPECT_EQ(e2.errore, u"ordini.txt: riga 3: illeggibile"_s);
    EXPECT_TRUE(altri.isEmpty());
    EXPECT_EQ(conta(u"KQ01_SCHEDE"_s), 2);
}

// The origin pieces a station holds are counted again before an update
// replaces the others: a piece row that cannot be read part way through
// that count is a failed read, said as such, not a station that took or
// left a piece meanwhile (repeating the import would meet it again).
// Nothing is written.
TEST_P(ImportFrame, AnOriginPieceUnreadWhileTheHeldOnesAreCountedIsAFailedRead)
{
    ASSERT_TRUE(RecordWriter(u"KQ01_SCHEDE"_s)
                    .insert(conn(), {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600009"_s}, {u"KQ01_MT_CARICO"_s, Amount(5)}})
                    .ok);
    // Read in the order of their numbers: C, held by a station, after the
    // one that cannot be read.
    for (const char *pezza : {"A", "B", "C"})
        ASSERT_TRUE(RecordWriter(u"KQ21_PEZZEORIGINE"_s)
                        .insert(conn(), {{u"KQ21_DISPNUM_KQ01"_s, u"2600009"_s},
                                         {u"KQ21_NUMPEZCLI_KQ02"_s, QString::fromLatin1(pezza)},
                                         {u"KQ21_ZERIRAD"_s, QByteArray(pezza) == "C" ? DbValue(u"ZR1"_s) : DbValue()}})
                        .ok);
    Query qp(conn());
    ASSERT_TRUE(qp.exec(u"SELECT KQ21_ID FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = 'C'"_s));
    ASSERT_TRUE(qp.next());
    const long long presa = NullInLong(qp.value(0));

    FormatoImportazione f;
    f.nome = u"PIANO"_s;
    f.pianifica = [presa](const SorgenteImportazione &) {
        PianoImportazione p;
        DispoDaScrivere d;
        d.riga = 1;
        d.aggiorna = u"2600009"_s;
        d.sostituisciPezze = true;
        d.pezzeTenute = {presa};
        d.metri = Amount(3);
        p.dispo = {d};
        return p;
    };
    EsitoImportazione e;
    {
        const RigaGuasta guasta(conn(), u"KQ21_PEZZEORIGINE"_s, u"KQ21_ZERIRAD"_s, u"KQ21_NUMPEZCLI_KQ02 = 'B'"_s, true);
        e = importa(f, datiModuloProva(), impRighe({"ARTICOLO"}), conn());
    }
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.startsWith(u"Importazione annullata, nessuna disposizione scritta. ordini.txt: riga 1: "_s))
        << e.errore.toStdString();
    EXPECT_FALSE(e.errore.contains(u"una stazione"_s)) << e.errore.toStdString();
    EXPECT_TRUE(e.aggiornate.isEmpty());
    EXPECT_EQ(conta(u"KQ21_PEZZEORIGINE"_s), 3);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ01_MT_CARICO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600009'"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInValuta(q.value(0)), Amount(5));
}

// The closing comes after the commit: the question, and the file deleted
// only on "Yes".
TEST_P(ImportFrame, TheClosingDeletesTheFileOnlyOnYes)
{
    FormatoImportazione f = formatoTipo1();
    f.chiusura = importazione::Chiusura::DomandaElimina;
    const QString file = m_folder->file(u"ordini.txt"_s);
    m_folder->write(u"ordini.txt"_s, "x");
    ScriptedPromptService prompt;
    prompt.answer(Answer::No);
    concludiImportazione(f, file);
    EXPECT_TRUE(QFile::exists(file));
    prompt.answer(Answer::Yes);
    concludiImportazione(f, file);
    EXPECT_FALSE(QFile::exists(file));
    concludiImportazione(f, file); // gone already: nothing more
    EXPECT_EQ(prompt.messages().size(), 3);
    EXPECT_EQ(prompt.lastMessage(), u"Importazione completata. Vuoi eliminare il file?"_s);
    f.chiusura = importazione::Chiusura::Messaggio;
    f.testoChiusura = u"Importazine completata"_s;
    concludiImportazione(f, file);
    EXPECT_EQ(prompt.lastMessage(), u"Importazine completata"_s);
    f.chiusura = importazione::Chiusura::Nessuna;
    concludiImportazione(f, file);
    EXPECT_EQ(prompt.messages().size(), 4);
    // A file that cannot be deleted (a folder stands for one) is said so:
    // left there, it would be imported a second time.
    f.chiusura = importazione::Chiusura::DomandaElimina;
    const QString cartella = m_folder->file(u"ordini2.txt"_s);
    ASSERT_TRUE(QDir().mkpath(cartella));
    prompt.answer(Answer::Yes);
    concludiImportazione(f, cartella);
    EXPECT_TRUE(QFileInfo::exists(cartella));
    ASSERT_EQ(prompt.messages().size(), 6);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile eliminare il file "_s + cartella))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(prompt.shown.last().title, u"Errore"_s);
    // A folder out of reach when "Yes" is answered (a share gone) may
    // still hold the file: said so, rather than taken for a file gone.
    const QString condivisa = m_folder->file(u"condivisa"_s);
    ASSERT_TRUE(QDir().mkpath(condivisa));
    const QString remoto = condivisa + u"/ordini.txt"_s;
    {
        QFile out(remoto);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("x");
    }
    prompt.answer(Answer::Yes);
    prompt.whileShown = [&](const ScriptedPromptService::Shown &) { QDir(condivisa).removeRecursively(); };
    concludiImportazione(f, remoto);
    prompt.whileShown = nullptr;
    ASSERT_EQ(prompt.messages().size(), 8);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile raggiungere la cartella del file "_s + remoto))
        << prompt.lastMessage().toStdString();
    EXPECT_TRUE(prompt.lastMessage().endsWith(u"non importare di nuovo questo file."_s))
        << prompt.lastMessage().toStdString();
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
}

// Two workplaces importing at the same moment draw different numbers.
TEST_P(ImportFrame, TwoImportsAtOnceGetDistinctNumbers)
{
    const QString c = conn();
    QList<QByteArray> linee;
    for (int i = 0; i < 20; ++i)
        linee.append(impTipo1("0001000", "ART" + QByteArray::number(i)));
    const QList<records::RigaCaricata> righe = impRighe(linee);
    EsitoImportazione e1, e2;
    std::thread t1([&] {
        e1 = importa(formatoTipo1(), datiModuloProva(), righe, c);
        Database::closeThreadConnections();
    });
    std::thread t2([&] {
        e2 = importa(formatoTipo1(), datiModuloProva(), righe, c);
        Database::closeThreadConnections();
    });
    t1.join();
    t2.join();
    ASSERT_TRUE(e1.ok) << e1.errore.toStdString();
    ASSERT_TRUE(e2.ok) << e2.errore.toStdString();
    QStringList tutti = e1.numeri + e2.numeri;
    tutti.sort();
    tutti.removeDuplicates();
    EXPECT_EQ(tutti.size(), 40);
    EXPECT_EQ(numeri().size(), 40);
    EXPECT_EQ(conta(u"KQ13_ARTICOLI"_s), 20);
}

// A TIPO1 run and a TIPO1/bis run waiting together on a third workplace that
// writes articles: once it lets go, both commit (neither takes the numbering
// while the other holds the articles and waits for it).
TEST_P(ImportFrame, TwoLayoutsWritingArticlesAtOnceBothCommit)
{
    const QString c = conn();
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    {
        QFile f(cartella.filePath(u"ARTIFINI.SEQ"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("B1001CAMICIA   CO100\r\n");
    }
    DatiModulo bis = datiModuloProva();
    bis.file = cartella.filePath(u"ORDINI01.SEQ"_s);
    const QList<records::RigaCaricata> righeTipo1 = impRighe({impTipo1("0001000", "A1")});
    const QList<records::RigaCaricata> righeBis =
        impRighe({rigaDaCoppie({{1, "ORD001"}, {7, "B1001"}, {24, "0012345"}})});

    EsitoImportazione e1, e2;
    std::optional<std::thread> t1, t2;
    {
        Transaction altro(c);
        ASSERT_TRUE(altro.lockTable(u"KQ13_ARTICOLI"_s));
        t1.emplace([&] {
            e1 = importa(formatoTipo1(), datiModuloProva(), righeTipo1, c);
            Database::closeThreadConnections();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        t2.emplace([&] {
            e2 = importa(formatoTipo1Bis(), bis, righeBis, c);
            Database::closeThreadConnections();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        altro.rollback();
    }
    t1->join();
    t2->join();
    EXPECT_TRUE(e1.ok) << e1.errore.toStdString();
    EXPECT_TRUE(e2.ok) << e2.errore.toStdString();
    EXPECT_EQ(numeri().size(), 2);
    EXPECT_EQ(conta(u"KQ13_ARTICOLI"_s), 2);
}

TZ_INSTANTIATE_DB_TEST(ImportFrame);

} // namespace
} // namespace tz::test
