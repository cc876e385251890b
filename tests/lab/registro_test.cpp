// The processing register of a work order on both engines: progressives by
// value, the hundredth row refused, two workstations at once, the chosen
// processing's price, save and delete.
#include "lab/labarea.h"
#include "lab/lavorazioni/registro.h"

#include "billing/billingarea.h"
#include "core/coreschema.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "printing/printingarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

void registroAree()
{
    registerCoreArea();
    registerWorkordersArea();
    registerBillingArea();
    registerPrintingArea();
    registerLabArea();
}

class RegistroDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registroAree);
        // The work orders the tests charge processings to.
        for (const char *d : {"D1", "D2", "D3", "D4", "D5 ", "PIENA", "COMUNE"})
            ASSERT_TRUE(Query(conn()).exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02) VALUES (?)"_s,
                                           {DbValue(QString::fromLatin1(d))}));
    }
    void righe(const QString &dispo, const QStringList &progressivi)
    {
        for (const QString &p : progressivi) {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA) VALUES (?, ?)"_s,
                               {DbValue(dispo), DbValue(p)}));
        }
    }
    QStringList progressivi(const QString &dispo)
    {
        QStringList out;
        RegistroLavorazioni reg(conn());
        const std::optional<QList<RigaRegistro>> tutte = reg.righe(dispo);
        EXPECT_TRUE(tutte.has_value());
        for (const RigaRegistro &r : tutte.value_or(QList<RigaRegistro>()))
            out << r.progressivo;
        return out;
    }
    ScriptedPromptService prompts;
};

TEST_P(RegistroDb, NextProgressiveByValue)
{
    struct {
        const char *nome;
        QStringList esistenti;
        const char *atteso;
        const char *dopo = ""; // after the work order's number as the rows store it
    } casi[] = {
        {"no rows", {}, "01"},
        {"after 09", {u"01"_s, u"09"_s}, "10"},
        // Rows numbered without a leading zero by the work-order form: "9" is
        // not the largest once there are ten of them.
        {"numbers without zero", {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s},
         "11"},
        {"not numeric ignored", {u"A"_s, u"03"_s}, "04"},
        // Rows of a work order stored with a blank after its number, as the
        // invoicing marks them: theirs are the progressives taken.
        {"work order stored with a blank after its number", {u"01"_s, u"02"_s}, "03", " "},
    };
    int n = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString dispo = u"D"_s + QString::number(++n);
        righe(dispo + QString::fromLatin1(c.dopo), c.esistenti);
        righe(u"ALTRA"_s, {u"50"_s}); // another work order's rows do not count
        RegistroLavorazioni reg(conn());
        EXPECT_EQ(reg.nuovaRiga(u" "_s + dispo + u" "_s), std::optional<QString>(QString::fromUtf8(c.atteso)));
    }
}

// The work order the register shows, deleted meanwhile (the clean-up of
// dispatched work orders, another workstation): "Nuova" adds no line under
// its number, and says so.
// Of a work order kept under both spellings, the one with the blank
// deleted while the other stands is gone all the same: its new line would
// stand among the other's.
TEST_P(RegistroDb, NoNewLineForAWorkOrderDeletedMeanwhile)
{
    const struct {
        const char *dispo;
        const char *gemella; // the other spelling, a work order of the fixture left standing
    } casi[] = {{"D1", nullptr}, {"D2 ", "D2"}};
    for (const auto &c : casi) {
        const QString dispo = QString::fromLatin1(c.dispo);
        SCOPED_TRACE(("'" + std::string(c.dispo) + "'").c_str());
        if (c.gemella) { // kept under both spellings until the delete
            ASSERT_TRUE(
                Query(conn()).exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02) VALUES (?)"_s, {DbValue(dispo)}));
        }
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {DbValue(dispo)}));
        RegistroLavorazioni reg(conn());
        const qsizetype detti = prompts.messages().size();
        EXPECT_EQ(reg.nuovaRiga(dispo), std::nullopt);
        EXPECT_EQ(prompts.messages().size() - detti, 1);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ05_PROVE"_s));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(0)), u"0"_s);
    }
}

// A work order kept under both spellings of its number ("D1" and "D1 ") is
// two work orders, each numbering its lines from 01: the register of one
// lists, numbers, saves and deletes its own lines, never the other's line
// of the same progressive and code.
TEST_P(RegistroDb, EachSpellingsRegisterKeepsToItsOwnLines)
{
    ASSERT_TRUE(Query(conn()).exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02) VALUES ('D1 ')"_s));
    struct {
        const char *propria, *altra;
    } casi[] = {{"D1", "D1 "}, {"D1 ", "D1"}};
    for (const auto &c : casi) {
        const QString propria = QString::fromLatin1(c.propria), altraDispo = QString::fromLatin1(c.altra);
        SCOPED_TRACE(("'" + std::string(c.propria) + "'").c_str());
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ05_PROVE"_s));
        for (const QString &d : {propria, altraDispo})
            ASSERT_TRUE(Query(conn()).exec(u"INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA, "
                                           "KQ05_COD_APROVA) VALUES (?, '01', 'LAV')"_s,
                                           {DbValue(d)}));
        // What a work order's lines hold after each step, by its number
        // exactly as stored.
        auto linee = [&](const QString &d) {
            Query q(conn());
            EXPECT_TRUE(q.exec(u"SELECT KQ05_COD_SPROVA, KQ05_ESITO FROM KQ05_PROVE WHERE "
                               "KQ05_CODNUMERO_KQ02 = ? ORDER BY KQ05_COD_SPROVA"_s,
                               {DbValue(d)}));
            QStringList out;
            while (q.next())
                out << NullInTesto(q.value(0)) + u'/' + NullInTesto(q.value(1));
            return out;
        };
        RegistroLavorazioni reg(conn());
        const QList<RigaRegistro> lette = reg.righe(propria).value();
        ASSERT_EQ(lette.size(), 1);
        RigaRegistro r = lette.front();
        r.esito = u"OK"_s;
        EXPECT_TRUE(reg.registra(r, lette.front()));
        EXPECT_EQ(linee(propria), QStringList{u"01/OK"_s});
        EXPECT_EQ(linee(altraDispo), QStringList{u"01/"_s});
        EXPECT_EQ(reg.nuovaRiga(propria), std::optional(u"02"_s));
        EXPECT_EQ(linee(altraDispo), QStringList{u"01/"_s});
        prompts.answer(Answer::Yes);
        EXPECT_TRUE(reg.elimina(r));
        EXPECT_EQ(linee(altraDispo), QStringList{u"01/"_s});
        EXPECT_EQ(linee(propria), QStringList{u"02/"_s});
        EXPECT_EQ(progressivi(propria), QStringList{u"02"_s});
    }
}

TEST_P(RegistroDb, HundredthRowRefused)
{
    QStringList p;
    for (int i = 1; i <= 99; ++i)
        p << QString::number(i).rightJustified(2, u'0');
    righe(u"PIENA"_s, p);
    RegistroLavorazioni reg(conn());
    EXPECT_EQ(reg.nuovaRiga(u"PIENA"_s), std::nullopt);
    EXPECT_TRUE(prompts.lastMessage().contains(u"99"_s));
    EXPECT_EQ(progressivi(u"PIENA"_s).size(), 99);
}

TEST_P(RegistroDb, TwoWorkstationsGetDistinctProgressives)
{
    std::atomic<bool> via{false};
    std::atomic<int> falliti{0};
    const QString c = conn();
    auto stazione = [&] {
        while (!via) {
        }
        RegistroLavorazioni reg(c);
        for (int i = 0; i < 20; ++i)
            if (!reg.nuovaRiga(u"COMUNE"_s))
                ++falliti;
        Database::closeThreadConnections();
    };
    std::thread a(stazione), b(stazione);
    via = true;
    a.join();
    b.join();
    EXPECT_EQ(falliti.load(), 0);
    QStringList attesi;
    for (int i = 1; i <= 40; ++i)
        attesi << QString::number(i).rightJustified(2, u'0');
    EXPECT_EQ(progressivi(u"COMUNE"_s), attesi);
}

TEST_P(RegistroDb, ChosenProcessingSavedAndDeleted)
{
    RegistroLavorazioni reg(conn());
    ASSERT_EQ(reg.nuovaRiga(u"D1"_s), std::optional<QString>(u"01"_s));
    RigaRegistro r = reg.righe(u"D1"_s).value().front();
    EXPECT_TRUE(r.lavorazione.isEmpty()); // kept with only work order and progressive
    ASSERT_TRUE(reg.sceltaLavorazione(r, u"LAV"_s, Amount::fromDecimalString(u"12.3456"_s)));
    EXPECT_EQ(r.prezzo, u"12,35"_s);
    EXPECT_EQ(r.quantita, u"1"_s);
    r = reg.righe(u"D1"_s).value().front();
    EXPECT_EQ(r.lavorazione, u"LAV"_s);
    EXPECT_EQ(r.prezzo, u"12,35"_s);

    r.prezzo = u"dodici"_s;
    EXPECT_FALSE(reg.registra(r));
    EXPECT_EQ(reg.righe(u"D1"_s).value().front().prezzo, u"12,35"_s);
    r.prezzo = u"12,5"_s;
    r.bagno = u"B7"_s;
    ASSERT_TRUE(reg.registra(r));
    EXPECT_EQ(reg.righe(u"D1"_s).value().front().prezzo, u"12,5"_s);
    EXPECT_EQ(reg.righe(u"D1"_s).value().front().bagno, u"B7"_s);

    // Deleted meanwhile by another workstation: the edits are not stored
    // anywhere, so the save says so instead of passing for done.
    RigaRegistro tolta = r;
    tolta.progressivo = u"02"_s;
    tolta.esito = u"OK"_s;
    const qsizetype prima = prompts.shown.size();
    EXPECT_FALSE(reg.registra(tolta));
    EXPECT_EQ(prompts.shown.size(), prima + 1);
    EXPECT_EQ(reg.righe(u"D1"_s).value().size(), 1);
    EXPECT_TRUE(reg.righe(u"D1"_s).value().front().esito.isEmpty());

    prompts.answer(Answer::No);
    EXPECT_FALSE(reg.elimina(r));
    EXPECT_EQ(prompts.shown.last().title, QString()); // a plain Yes/No box under the program's title
    EXPECT_TRUE(prompts.shown.last().icon == Icon::None);
    EXPECT_EQ(reg.righe(u"D1"_s).value().size(), 1);
    prompts.answer(Answer::Yes);
    EXPECT_TRUE(reg.elimina(r));
    EXPECT_TRUE(reg.righe(u"D1"_s).value().isEmpty());
    EXPECT_TRUE(prompts.inTransaction.isEmpty());
}

// A row is addressed by what it was read with, the processing code too:
// rows numbered by an older register can share a progressive, and one
// left without a progressive must still be editable and deletable.
TEST_P(RegistroDb, TheRowAsReadIsTheOneWrittenAndDeleted)
{
    const struct {
        const char *nome;
        QList<std::pair<QVariant, QString>> righe; // progressive (Null as QVariant()), code
        int scelta;                                // the row edited and deleted
        const char *dispo = "D1";                  // the work order as the rows store it
    } casi[] = {
        {"shared progressive", {{u"10"_s, u"LAV"_s}, {u"10"_s, u"PH"_s}}, 1},
        {"no progressive", {{QVariant(), u"LAV"_s}, {u"01"_s, u"PH"_s}}, 0},
        // An importer's blanks around the progressive or the code: the
        // register shows them trimmed and still edits and deletes the row.
        {"code stored with a blank after it", {{u"01"_s, u"LAV "_s}, {u"02"_s, u"PH"_s}}, 0},
        {"progressive stored with a blank after it", {{u"1 "_s, u"LAV"_s}, {u"02"_s, u"PH"_s}}, 0},
        {"work order stored with a blank after its number", {{u"01"_s, u"LAV"_s}, {u"02"_s, u"PH"_s}}, 0, "D1 "},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ05_PROVE"_s));
        for (const auto &[prog, cod] : c.righe) {
            ASSERT_TRUE(Query(conn()).exec(
                u"INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA, KQ05_COD_APROVA) VALUES (?, ?, ?)"_s,
                {DbValue(QString::fromLatin1(c.dispo)), prog.isNull() ? DbValue() : DbValue(prog.toString()),
                 DbValue(cod)}));
        }
        RegistroLavorazioni reg(conn());
        QList<RigaRegistro> lette = reg.righe(u"D1"_s).value();
        ASSERT_EQ(lette.size(), c.righe.size());
        const QString codice = c.righe[c.scelta].second.trimmed();
        const auto trovata =
            std::find_if(lette.cbegin(), lette.cend(), [&](const RigaRegistro &r) { return r.lavorazione == codice; });
        ASSERT_NE(trovata, lette.cend());
        const RigaRegistro letta = *trovata;
        RigaRegistro r = letta;
        r.esito = u"OK"_s;
        ASSERT_TRUE(reg.registra(r, letta));
        const QList<RigaRegistro> dopo = reg.righe(u"D1"_s).value();
        for (const RigaRegistro &x : dopo)
            EXPECT_EQ(x.esito, x.lavorazione == codice ? u"OK"_s : QString()) << x.lavorazione.toStdString();

        prompts.answer(Answer::Yes);
        EXPECT_TRUE(reg.elimina(r)); // the line as saved here, as the register lists it now
        lette = reg.righe(u"D1"_s).value();
        ASSERT_EQ(lette.size(), c.righe.size() - 1);
        EXPECT_NE(lette.front().lavorazione, codice);
    }
}

// The line the question named is the line deleted: one the invoicing
// marked, or another workstation changed, since the register listed it is
// kept, and the refusal says what it holds now; a line listed as invoiced
// is deleted as the user saw it.
TEST_P(RegistroDb, ALineInvoicedMeanwhileIsNotDeleted)
{
    const struct {
        const char *caso;
        const char *elencata, *ora; // KQ05_FATTURATA when listed, when deleted
        bool eliminata;
        const char *altro = nullptr; // another workstation's change, between the list and the delete
        const char *detto = "Fatturata: X"; // in the refusal
    } casi[] = {
        {"invoiced meanwhile", "", "X", false},
        {"listed as invoiced", "X", "X", true},
        {"not invoiced", "", "", true},
        {"its price changed meanwhile", "", "", false, "KQ05_PREZZO = 9", "Prezzo: 9"},
        {"its outcome changed meanwhile", "", "", false, "KQ05_ESITO = 'OK'", "Esito: OK"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ05_PROVE"_s));
        ASSERT_TRUE(Query(conn()).exec(u"INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA, "
                                       "KQ05_COD_APROVA, KQ05_FATTURATA) VALUES ('D1', '01', 'LAV', ?)"_s,
                                       {DbValue(QString::fromLatin1(c.elencata))}));
        RegistroLavorazioni reg(conn());
        const RigaRegistro letta = reg.righe(u"D1"_s).value().front();
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ05_PROVE SET KQ05_FATTURATA = ?"_s,
                                       {DbValue(QString::fromLatin1(c.ora))}));
        if (c.altro) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ05_PROVE SET "_s + QString::fromLatin1(c.altro)));
        }
        prompts.answer(Answer::Yes);
        const qsizetype detti = prompts.messages().size();
        EXPECT_EQ(reg.elimina(letta), c.eliminata);
        EXPECT_EQ(reg.righe(u"D1"_s).value().size(), c.eliminata ? 0 : 1);
        if (!c.eliminata) {
            ASSERT_EQ(prompts.messages().size() - detti, 2); // the question, then the refusal
            EXPECT_TRUE(prompts.messages().last().contains(QString::fromUtf8(c.detto)))
                << prompts.messages().last().toStdString();
        }
    }
}

// The catalogue price arrives as the price field shows money: two decimals,
// a half away from zero, thousands dots; what is saved is the rounded value.
TEST_P(RegistroDb, ACataloguePriceArrivesAsTheFieldShowsMoney)
{
    const struct {
        const char *catalogo;
        const char *campo;
        const char *salvato;
    } casi[] = {
        {"12.3456", "12,35", "12,35"},
        {"1234.5678", "1.234,57", "1234,57"},
        {"1234567.005", "1.234.567,01", "1234567,01"},
        {"-1234.5", "-1.234,50", "-1234,5"},
        {nullptr, "0,00", "0"},
    };
    RegistroLavorazioni reg(conn());
    for (const auto &c : casi) {
        SCOPED_TRACE(c.campo);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ05_PROVE"_s));
        ASSERT_EQ(reg.nuovaRiga(u"D1"_s), std::optional<QString>(u"01"_s));
        RigaRegistro r = reg.righe(u"D1"_s).value().front();
        const std::optional<Amount> prezzo =
            c.catalogo ? Amount::fromDecimalString(QString::fromLatin1(c.catalogo)) : std::nullopt;
        ASSERT_TRUE(reg.sceltaLavorazione(r, u"LAV"_s, prezzo));
        EXPECT_EQ(r.prezzo, QString::fromLatin1(c.campo));
        EXPECT_EQ(reg.righe(u"D1"_s).value().front().prezzo, QString::fromLatin1(c.salvato));
    }
}

// The description beside the processing field is the general list's, as the
// price the choice brings is: a customer's own text for the code is not
// shown in its place, whichever row the engine happens to read first (an
// edited row moves on PostgreSQL).
TEST_P(RegistroDb, TheDescriptionShownIsTheGeneralListsOne)
{
    const struct {
        const char *grp, *codice, *codLav, *descr;
    } catalogo[] = {{"C", "0000045", "LAV", "Lavaggio cliente"},
                    {"G", "", "LAV", "Lavaggio"},
                    {"C", "0000045", "PH", "Misura del pH cliente"}};
    for (const auto &r : catalogo)
        ASSERT_TRUE(Query(conn()).exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, "
                                       "KQ14_DESCRIZIONE) VALUES (?, ?, ?, ?)"_s,
                                       {DbValue(r.grp), DbValue(r.codice), DbValue(r.codLav), DbValue(r.descr)}));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ14_LAVORAZIONI SET KQ14_DESCRIZIONE = 'Lavaggio a 40' "
                                   "WHERE KQ14_GRPLAV = 'G'"_s));
    // A general code an older program stored with a blank after it.
    ASSERT_TRUE(Query(conn()).exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, "
                                   "KQ14_DESCRIZIONE) VALUES ('G', '', 'TR ', 'Trazione')"_s));
    // A general code kept under both spellings, the one with the blank first.
    ASSERT_TRUE(Query(conn()).exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, "
                                   "KQ14_DESCRIZIONE) VALUES ('G', '', 'SO ', 'Solidità bis'), "
                                   "('G', '', 'SO', 'Solidità')"_s));
    const std::pair<const char *, const char *> casi[] = {
        {" LAV ", "Lavaggio a 40"},
        {"PH", "Misura del pH cliente"}, // in no general list: the first found
        {"XX", ""},
        {"tr", "Trazione"},
        {"SO", "Solidità"},
    };
    RegistroLavorazioni reg(conn());
    for (const auto &[codice, atteso] : casi)
        EXPECT_EQ(reg.descrizione(QString::fromLatin1(codice)), std::optional(QString::fromUtf8(atteso))) << codice;
}

// The price the choice brings is the general list's: also from a general
// row whose owner code an importer left as a blank, which the catalogue
// lists and the invoicing counts as general; never a customer's price.
TEST_P(RegistroDb, TheChosenPriceIsTheGeneralListsOne)
{
    const struct {
        const char *grp, *codice, *codLav, *prezzo;
    } catalogo[] = {{"C", "0000045", "LAV", "9"},
                    {"G", " ", "LAV", "12.5"},
                    {"C", "0000045", "PH", "3"},
                    {"G", "", "TR ", "7"}, // a code stored with a blank after it
                    // A code kept under both spellings: the code itself is the one chosen.
                    {"G", "", "LV2 ", "4"},
                    {"G", "", "LV2", "5"}};
    for (const auto &r : catalogo)
        ASSERT_TRUE(Query(conn()).exec(u"INSERT INTO KQ14_LAVORAZIONI (KQ14_GRPLAV, KQ14_CODICE, KQ14_CODLAV, "
                                       "KQ14_PREZZO) VALUES (?, ?, ?, ?)"_s,
                                       {DbValue(r.grp), DbValue(r.codice), DbValue(r.codLav),
                                        DbValue(*Amount::fromDecimalString(QString::fromLatin1(r.prezzo)))}));
    RegistroLavorazioni reg(conn());
    bool letto = false;
    EXPECT_EQ(reg.prezzoGenerale(u"LAV"_s, &letto), Amount::fromDecimalString(u"12.5"_s));
    EXPECT_TRUE(letto);
    EXPECT_EQ(reg.prezzoGenerale(u"PH"_s, &letto), std::nullopt); // priced for a customer only
    EXPECT_TRUE(letto);
    EXPECT_EQ(reg.prezzoGenerale(u"tr"_s, &letto), Amount::fromDecimalString(u"7"_s));
    EXPECT_EQ(reg.prezzoGenerale(u"LV2"_s, &letto), Amount::fromDecimalString(u"5"_s));
}

TZ_INSTANTIATE_DB_TEST(RegistroDb);

} // namespace
