// The back-side pass of the older state of the station's routines over a
// host that carries every control it names: the piece's stored defects
// turned end to end over its length, and the list rebuilt from the table.
#include "routineospite_db.h"

#include "core/convert.h"
#include "core/versionepezza.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"

#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace Qt::StringLiterals;
using test::RoutineOspiteDb;
using test::tagliaRiga;

TEST_P(RoutineOspiteDb, BackSidePassMirrorsTheStoredDefectsOverThePiece)
{
    campi.imposta(10, u"5"_s);
    campi.imposta(11, u"100"_s);
    c.registraDato(u"DatDif3"_s, {});
    struct Difetto {
        const char *codice, *dim;
        int da, a;
    };
    const Difetto tabella[] = {{"BU", "P", 10, 12}, {"ALT", "", 30, 140}, {"BU", "G", 105, 110}, {"MC", "M", 50, 51},
                               {"MC", "M", 50, 51}, {"FI", "P", 88, 95}};
    // A row the list does not show, without a from metre: mirrored by no
    // row, still listed by the rebuild, and listed first.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, "
                           "KQ03_DIMENSIONE, KQ03_A_METRI) VALUES ('D1', 5, 'NO', 'M', 3)"_s))
            << q.lastError().toStdString();
    }
    for (const Difetto &d : tabella) {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, "
                           "KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI) VALUES ('D1', 5, ?, ?, ?, ?)"_s,
                           {QString::fromLatin1(d.codice), QString::fromLatin1(d.dim), DbValue(Amount(d.da)),
                            DbValue(Amount(d.a))}))
            << q.lastError().toStdString();
    }
    for (const char *r : {"BUP", "ALT", "BUG", "MCM"}) {
        const Difetto *d = nullptr;
        for (const Difetto &t : tabella)
            if (QString::fromLatin1(t.codice) + QString::fromLatin1(t.dim) == QString::fromLatin1(r))
                d = &t;
        listdif->addItem(tagliaRiga(QString::fromLatin1(r), QString::number(d->da), QString::number(d->a)));
    }
    const EsitoRoutine e = r->cmdInverti_Click();
    ASSERT_TRUE(e.ok()) << e.dettaglio.toStdString();
    // 10-12 on 100 m becomes 88-90; the width reading moves its start only;
    // past the end, 105-110 becomes 10-5; two alike rows stay as they were.
    EXPECT_EQ(righe(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI "
                    "ORDER BY KQ03_DA_METRI NULLS FIRST, KQ03_DIFETTO_KQ08"_s),
              (QList<QStringList>{{u"NO"_s, u"M"_s, u""_s, u"3"_s},
                                  {u"BU"_s, u"G"_s, u"10"_s, u"5"_s},
                                  {u"MC"_s, u"M"_s, u"50"_s, u"51"_s},
                                  {u"MC"_s, u"M"_s, u"50"_s, u"51"_s},
                                  {u"ALT"_s, u""_s, u"70"_s, u"140"_s},
                                  {u"BU"_s, u"P"_s, u"88"_s, u"90"_s},
                                  {u"FI"_s, u"P"_s, u"88"_s, u"95"_s}}));
    // The list rebuilt from the table, by from-metre: the row without one
    // first, rows of one from-metre in the order they were stored.
    ASSERT_EQ(listdif->count(), 7);
    QStringList teste;
    for (int i = 0; i < listdif->count(); ++i)
        teste << listdif->item(i)->text().left(7).trimmed();
    EXPECT_EQ(teste, (QStringList{u"NOM"_s, u"BUG"_s, u"MCM"_s, u"MCM"_s, u"ALT"_s, u"BUP"_s, u"FIP"_s}));
    // Positions across the piece that no row holds are left blank.
    EXPECT_EQ(listdif->item(1)->text(), u"BUG    "_s + u"10"_s.rightJustified(10) + u"5"_s.rightJustified(10) + QString(20, u' '));
}

// Each defect is turned from where it stood before the pass: one at 10-12
// and one at 88-90 on 100 m change places, never both ending at 88 because
// the first turned came to stand where the second was looked for.
TEST_P(RoutineOspiteDb, BackSidePassTurnsEachDefectFromWhereItStood)
{
    campi.imposta(10, u"5"_s);
    campi.imposta(11, u"100"_s);
    c.registraDato(u"DatDif3"_s, {});
    const struct {
        const char *nome;
        QStringList lista;            // code and size, from, to
        QList<QStringList> registrati; // code, from, to, by from metre
    } casi[] = {
        {"defects", {u"FIP"_s, u"10"_s, u"12"_s, u"FIP"_s, u"88"_s, u"90"_s},
         {{u"FI"_s, u"10"_s, u"12"_s}, {u"FI"_s, u"88"_s, u"90"_s}}},
        {"width readings", {u"ALT"_s, u"30"_s, u"140"_s, u"ALT"_s, u"70"_s, u"140"_s},
         {{u"ALT"_s, u"30"_s, u"140"_s}, {u"ALT"_s, u"70"_s, u"140"_s}}},
        // A component mark as the end of the piece stores it ("COM", no
        // size, its number where a defect keeps its end): its place turns,
        // its number stays.
        {"component marks", {u"COM"_s, u"25"_s, u"7"_s, u"COM"_s, u"40"_s, u"8"_s},
         {{u"COM"_s, u"60"_s, u"8"_s}, {u"COM"_s, u"75"_s, u"7"_s}}},
        // Two marks at one metre are told apart by their numbers.
        {"component marks at one metre", {u"COM"_s, u"25"_s, u"7"_s, u"COM"_s, u"25"_s, u"8"_s},
         {{u"COM"_s, u"75"_s, u"7"_s}, {u"COM"_s, u"75"_s, u"8"_s}}},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        esegui(u"DELETE FROM KQ03_DIFETTI"_s);
        listdif->clear();
        for (int i = 0; i < k.lista.size(); i += 3) {
            const QString cd = k.lista[i];
            const bool intero = cd == u"ALT"_s || cd == u"COM"_s;
            Query q(conn());
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, "
                               "KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI) VALUES ('D1', 5, ?, ?, ?, ?)"_s,
                               {intero ? cd : cd.left(2), intero ? u""_s : cd.right(1),
                                DbValue(*Amount::fromDecimalString(k.lista[i + 1])),
                                DbValue(*Amount::fromDecimalString(k.lista[i + 2]))}))
                << q.lastError().toStdString();
            listdif->addItem(tagliaRiga(cd, k.lista[i + 1], k.lista[i + 2]));
        }
        const EsitoRoutine e = r->cmdInverti_Click();
        ASSERT_TRUE(e.ok()) << e.dettaglio.toStdString();
        EXPECT_EQ(righe(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI "
                        "ORDER BY KQ03_DA_METRI, KQ03_A_METRI"_s),
                  k.registrati);
        EXPECT_EQ(listdif->count(), 2);
    }
}

// Defects an importer stored under the work order's number with the blank
// after it are the piece's defects, and a code kept with a blank after it
// is that code (the list shows it trimmed): turned, and listed by the
// rebuild.
TEST_P(RoutineOspiteDb, BackSidePassOverDefectsStoredWithABlank)
{
    struct Caso {
        const char *nome, *dispo, *codice;
        QString riga;
    };
    const Caso casi[] = {
        {"work order with a blank", "D1 ", "BU", tagliaRiga(u"BUP"_s, u"10"_s, u"12"_s)},
        {"defect code with a blank", "D1", "BU ", tagliaRiga(u"BUP"_s, u"10"_s, u"12"_s)},
        {"width code with a blank", "D1", "ALT ", tagliaRiga(u"ALT"_s, u"10"_s, u"12"_s)},
    };
    campi.imposta(10, u"5"_s);
    campi.imposta(11, u"100"_s);
    c.registraDato(u"DatDif3"_s, {});
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        esegui(u"DELETE FROM KQ03_DIFETTI"_s);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, "
                           "KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI) VALUES (?, 5, ?, 'P', 10, 12)"_s,
                           {QString::fromLatin1(k.dispo), QString::fromLatin1(k.codice)}))
            << q.lastError().toStdString();
        listdif->clear();
        listdif->addItem(k.riga);
        const EsitoRoutine e = r->cmdInverti_Click();
        ASSERT_TRUE(e.ok()) << e.dettaglio.toStdString();
        // A width reading moves its start only.
        const bool alt = QByteArray(k.codice).startsWith("ALT");
        EXPECT_EQ(righe(u"SELECT KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI"_s),
                  (QList<QStringList>{alt ? QStringList{u"90"_s, u"12"_s} : QStringList{u"88"_s, u"90"_s}}));
        ASSERT_EQ(listdif->count(), 1);
    }
}

// The piece's length typed with the keypad's point: turned over that length.
TEST_P(RoutineOspiteDb, BackSidePassOverALengthTypedWithThePoint)
{
    campi.imposta(10, u"5"_s);
    campi.imposta(11, u"100.0"_s);
    c.registraDato(u"DatDif3"_s, {});
    esegui(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, "
           "KQ03_DA_METRI, KQ03_A_METRI) VALUES ('D1', 5, 'BU', 'P', 10, 12)"_s);
    listdif->addItem(tagliaRiga(u"BUP"_s, u"10"_s, u"12"_s));
    ASSERT_TRUE(r->cmdInverti_Click().ok());
    EXPECT_EQ(righe(u"SELECT KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI"_s), (QList<QStringList>{{u"88"_s, u"90"_s}}));
}

// A matched defect without an end metre cannot be turned, and a piece whose
// defects the rebuilt list cannot show where its readers look (a code that
// fills its column leaves no room for the size letter in the row's head)
// cannot be shown turned: the pass turns none of the piece's defects, says
// so, hands the error to its caller and leaves the list as it was.
TEST_P(RoutineOspiteDb, BackSidePassThatCannotEndTurnsNone)
{
    struct Caso {
        const char *nome;
        QStringList inserimenti; // the piece's defects beside BU 10-12
        QStringList lista;       // code and size, from, to
        QList<QStringList> registrati;
        QString dettaglio;       // in the message after the heading
    };
    const Caso casi[] = {
        {"a defect without an end", {u"('D1', 5, 'MC', 'M', 40, NULL)"_s},
         {u"BUP"_s, u"10"_s, u"12"_s, u"MCM"_s, u"40"_s, QString()},
         {{u"BU"_s, u"10"_s, u"12"_s}, {u"MC"_s, u"40"_s, u""_s}}, u"Metro finale mancante"_s},
        {"a code the list cannot hold", {u"('D1', 5, 'ABCDEFGH', 'P', 40, 41)"_s},
         {u"BUP"_s, u"10"_s, u"12"_s},
         {{u"BU"_s, u"10"_s, u"12"_s}, {u"ABCDEFGH"_s, u"40"_s, u"41"_s}},
         u"il difetto ABCDEFGHP a metri 40 non entra nell'elenco dei difetti"_s},
    };
    campi.imposta(10, u"5"_s);
    campi.imposta(11, u"100"_s);
    c.registraDato(u"DatDif3"_s, {});
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        esegui(u"DELETE FROM KQ03_DIFETTI"_s);
        esegui(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, "
               "KQ03_DA_METRI, KQ03_A_METRI) VALUES ('D1', 5, 'BU', 'P', 10, 12)"_s);
        for (const QString &v : k.inserimenti)
            esegui(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, "
                   "KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI) VALUES "_s + v);
        listdif->clear();
        for (int i = 0; i < k.lista.size(); i += 3)
            listdif->addItem(tagliaRiga(k.lista[i], k.lista[i + 1], k.lista[i + 2]));
        prompts.shown.clear();
        const EsitoRoutine e = r->cmdInverti_Click();
        EXPECT_FALSE(e.finita);
        EXPECT_NE(e.errore, 0);
        EXPECT_TRUE(prompts.lastMessage().startsWith(u"Impossibile invertire i difetti della pezza."_s))
            << prompts.lastMessage().toStdString();
        EXPECT_TRUE(prompts.lastMessage().contains(k.dettaglio)) << prompts.lastMessage().toStdString();
        EXPECT_EQ(righe(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI "
                        "ORDER BY KQ03_DA_METRI, KQ03_A_METRI"_s),
                  k.registrati);
        ASSERT_EQ(listdif->count(), k.lista.size() / 3);
        EXPECT_EQ(listdif->item(0)->text(), tagliaRiga(u"BUP"_s, u"10"_s, u"12"_s));
    }
}

// The pass writes the defects of the piece the station loaded only: the
// piece row taken first; another workplace's save since refuses it, nothing
// mirrored; as loaded, it goes on and the station holds the count it left.
TEST_P(RoutineOspiteDb, BackSidePassOnlyOnThePieceAsLoaded)
{
    c.registraDato(u"DatDif3"_s, {});
    const auto esegui = [this](const QString &sql) {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().toStdString();
    };
    esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI) "
           "VALUES ('D1', 5, 77, 100)"_s);
    esegui(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, "
           "KQ03_DA_METRI, KQ03_A_METRI) VALUES ('D1', 5, 'BU', 'P', 10, 12)"_s);
    for (bool altrove : {true, false}) {
        SCOPED_TRACE(altrove ? "stored elsewhere since" : "as loaded");
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 77"_s) && q.next());
        QHash<QString, DbValue> riga;
        for (int i = 0; i < q.columnCount(); ++i)
            riga.insert(q.columnName(i).toUpper(), q.value(i));
        campi.imposta(0, u"D1"_s);
        campi.caricaRiga(OrigineCampo::Pezza, riga);
        if (altrove)
            esegui(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'UFFICIO' WHERE KQ02_NUM_PEZZA = 77"_s);
        listdif->clear();
        listdif->addItem(tagliaRiga(u"BUP"_s, u"10"_s, u"12"_s));
        prompts.shown.clear();
        ASSERT_TRUE(r->cmdInverti_Click().ok());
        EXPECT_EQ(righe(u"SELECT KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI"_s),
                  (QList<QStringList>{altrove ? QStringList{u"10"_s, u"12"_s} : QStringList{u"88"_s, u"90"_s}}));
        // The refusal says what the other workplace stored.
        EXPECT_EQ(prompts.messages(),
                  altrove ? QStringList{messaggioPezzaCambiata(u"D1"_s, Amount(5))
                                        + u"\n\nL'altra postazione ha cambiato:\nNote: qui \"\", registrato \"UFFICIO\""_s}
                          : QStringList{});
        if (!altrove) {
            EXPECT_EQ(campi.riga(OrigineCampo::Pezza).value(u"KQ02_VERSIONE"_s),
                      righe(u"SELECT KQ02_VERSIONE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 77"_s).value(0).value(0));
        }
    }
}

// A work order kept under both spellings ("D1" and "D1 ") is two work
// orders, each with its piece of progressive 5 and its defects: the pass
// turns and lists the defects of the piece shown only, under either
// spelling, never its twin's.
TEST_P(RoutineOspiteDb, BackSidePassOnTheOwnSpellingOfATwinWorkOrder)
{
    c.registraDato(u"DatDif3"_s, {});
    esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI) "
           "VALUES ('D1', 5, 77, 100), ('D1 ', 5, 78, 100)"_s);
    const struct {
        const char *nome;
        int numero;                    // the piece shown
        QList<QStringList> registrati; // work order, from, to
    } casi[] = {
        {"piece of D1 shown", 77, {{u"D1"_s, u"88"_s, u"90"_s}, {u"D1 "_s, u"10"_s, u"12"_s}}},
        {"piece of D1 with the blank shown", 78, {{u"D1"_s, u"10"_s, u"12"_s}, {u"D1 "_s, u"88"_s, u"90"_s}}},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        esegui(u"DELETE FROM KQ03_DIFETTI"_s);
        esegui(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, "
               "KQ03_DA_METRI, KQ03_A_METRI) VALUES ('D1', 5, 'BU', 'P', 10, 12), ('D1 ', 5, 'BU', 'P', 10, 12)"_s);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s, {DbValue(k.numero)}) && q.next());
        QHash<QString, DbValue> riga;
        for (int i = 0; i < q.columnCount(); ++i)
            riga.insert(q.columnName(i).toUpper(), q.value(i));
        campi.imposta(0, u"D1"_s);
        campi.imposta(10, u"5"_s);
        campi.imposta(11, u"100"_s);
        campi.caricaRiga(OrigineCampo::Pezza, riga);
        listdif->clear();
        listdif->addItem(tagliaRiga(u"BUP"_s, u"10"_s, u"12"_s));
        const EsitoRoutine e = r->cmdInverti_Click();
        ASSERT_TRUE(e.ok()) << e.dettaglio.toStdString();
        const QList<QStringList> registrati = righe(
            u"SELECT KQ03_COD_NUMERO_KQ02 || '|', KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI ORDER BY KQ03_COD_NUMERO_KQ02"_s);
        QList<QStringList> attesi;
        for (QStringList atteso : k.registrati)
            attesi << (QStringList{atteso.takeFirst() + u'|'} + atteso);
        EXPECT_EQ(registrati, attesi);
        ASSERT_EQ(listdif->count(), 1);
        EXPECT_EQ(listdif->item(0)->text().mid(7, 10).trimmed(), u"88"_s);
    }
}

} // namespace
