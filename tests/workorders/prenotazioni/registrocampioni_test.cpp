#include "workorders/prenotazioni/registrocampioni.h"

#include "../workorderstest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

using Filtri = std::array<QString, 6>;

class RegistroCampioniTest : public test::WorkordersDbTest {
protected:
    QString registra(const Campione &c, const QString &proposto = {})
    {
        QString errore;
        const auto n = RegistroCampioni(conn()).registra(c, proposto, &errore);
        EXPECT_TRUE(n.has_value()) << errore.toStdString();
        return n.value_or(QString());
    }
    QList<QStringList> cerca(const std::array<QString, 6> &filtri, const QString &ordine = u"Cliente"_s)
    {
        QString errore;
        const auto r = RegistroCampioni(conn()).cerca(filtri, ordine, &errore);
        EXPECT_TRUE(r.has_value()) << errore.toStdString();
        QList<QStringList> senzaId;
        for (QStringList riga : r.value_or(QList<QStringList>())) {
            riga.removeLast();
            senzaId << riga;
        }
        return senzaId;
    }
};

TEST_P(RegistroCampioniTest, NewSamplesAreNumberedPerCustomerWhenSaved)
{
    const RegistroCampioni reg(conn());
    QString errore;
    EXPECT_EQ(reg.prossimo(10, &errore), 1);
    EXPECT_EQ(registra({{}, u"10"_s, u"abc"_s, u"A120"_s, u"D"_s, u"V"_s, u"1"_s}, u"1"_s), u"1"_s);
    EXPECT_EQ(reg.prossimo(10, &errore), 2);
    // Another workstation took 2 after this one was proposed: the save gets 3.
    EXPECT_EQ(registra({{}, u"10"_s, {}, u"123"_s, {}, {}, u"2"_s}, u"2"_s), u"2"_s);
    EXPECT_EQ(registra({{}, u"10"_s, {}, u"B"_s, {}, {}, u"2"_s}, u"2"_s), u"3"_s);
    EXPECT_EQ(reg.prossimo(20, &errore), 1);
    // A number typed by hand is kept as typed.
    EXPECT_EQ(registra({{}, u"20"_s, {}, u"C"_s, {}, {}, u"7"_s}, u"1"_s), u"7"_s);
    // ... but the customer's number stays unique.
    EXPECT_FALSE(reg.registra({{}, u"20"_s, {}, u"C"_s, {}, {}, u"7"_s}, u"8"_s, &errore).has_value());
    using Righe = QList<QStringList>;
    // Containment, not prefix: 12 keeps A120 and 123.
    EXPECT_EQ(cerca(Filtri{u"10"_s, u"12"_s}), (Righe{{u"10"_s, {}, u"123"_s, {}, {}, u"2"_s},
                                                     {u"10"_s, u"ABC"_s, u"A120"_s, u"D"_s, u"V"_s, u"1"_s}}));
    // A blank box is no filter; the final customer compares upper-cased.
    EXPECT_EQ(cerca(Filtri{u"  "_s, {}, {}, {}, {}, u"ab"_s}),
              (Righe{{u"10"_s, u"ABC"_s, u"A120"_s, u"D"_s, u"V"_s, u"1"_s}}));
    const Righe perCampione = cerca(Filtri{}, u"Campione"_s);
    ASSERT_EQ(perCampione.size(), 4);
    EXPECT_EQ(perCampione.last().at(5), u"7"_s);
    EXPECT_EQ(cerca(Filtri{u"dieci"_s}), QList<QStringList>());
    // A number read as typed: "7.0" with the keypad's point is sample 7, not 70.
    Filtri perNumero{};
    perNumero[RegistroCampioni::FCampione] = u"7.0"_s;
    EXPECT_EQ(cerca(perNumero), (Righe{{u"20"_s, {}, u"C"_s, {}, {}, u"7"_s}}));
}

TEST_P(RegistroCampioniTest, LoadEditAndDelete)
{
    registra({{}, u"5"_s, {}, u"A"_s, {}, {}, u"1"_s}, u"1"_s);
    QString errore;
    const RegistroCampioni reg(conn());
    const auto righe = reg.cerca(Filtri{}, u"Cliente"_s, &errore);
    ASSERT_TRUE(righe && righe->size() == 1);
    const int64_t id = righe->first().last().toLongLong();
    auto c = reg.carica(id, &errore);
    ASSERT_TRUE(c) << errore.toStdString();
    EXPECT_EQ(c->articolo, u"A"_s);
    c->variante = u"ROSSO"_s;
    EXPECT_EQ(registra(*c), u"1"_s);
    EXPECT_EQ(reg.carica(id, &errore)->variante, u"ROSSO"_s);
    EXPECT_TRUE(reg.elimina(id, &errore));
    EXPECT_FALSE(reg.carica(id, &errore).has_value());
}

// Another workstation changed the sample after it was loaded here: the save
// writes what was typed here and leaves the other fields as stored; typed
// over the field the other one changed, it is refused with what it holds.
TEST_P(RegistroCampioniTest, SaveWritesOnlyTheFieldsEditedSinceLoaded)
{
    const struct {
        const char *nome;
        const char *variante; // typed here
        QStringList attesi;   // article|variant|sample as stored after the save
        const char *articolo = nullptr; // typed here too
        QString rifiuto = {};           // the save refused so
    } casi[] = {
        {"variant edited", "ROSSO", {u"ALTRO|ROSSO|1"_s}},
        {"nothing edited", "V", {u"ALTRO|V|1"_s}},
        {"article edited here too", "ROSSO", {u"ALTRO|V|1"_s}, "NUOVO",
         u"L'altra postazione ha cambiato:\nArticolo: \"ALTRO\" (era \"A\")\nIl campione non è stato registrato: "
         "registrando di nuovo, i valori della maschera sostituiscono quelli registrati."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ29_CAMPIONI"_s));
        registra({{}, u"5"_s, {}, u"A"_s, {}, u"V"_s, u"1"_s}, u"1"_s);
        QString errore;
        const RegistroCampioni reg(conn());
        const auto righe = reg.cerca(Filtri{}, u"Cliente"_s, &errore);
        ASSERT_TRUE(righe && righe->size() == 1);
        const int64_t id = righe->first().last().toLongLong();
        auto s = reg.carica(id, &errore);
        ASSERT_TRUE(s) << errore.toStdString();
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ29_CAMPIONI SET KQ29_ARTICOLO = 'ALTRO'"_s));
        s->variante = QString::fromUtf8(c.variante);
        if (c.articolo)
            s->articolo = QString::fromUtf8(c.articolo);
        if (c.rifiuto.isEmpty()) {
            EXPECT_EQ(registra(*s), u"1"_s);
        } else {
            EXPECT_FALSE(reg.registra(*s, {}, &errore).has_value());
            EXPECT_EQ(errore, c.rifiuto);
        }
        const auto dopo = reg.carica(id, &errore);
        ASSERT_TRUE(dopo) << errore.toStdString();
        EXPECT_EQ(QStringList{dopo->articolo + u'|' + dopo->variante + u'|' + dopo->campione}, c.attesi);
    }
}

// "&Elimina" deletes the sample shown when the question was answered: one
// another workstation changed since it was loaded stays, the refusal
// saying what it holds now.
TEST_P(RegistroCampioniTest, DeleteRefusesASampleChangedSinceLoaded)
{
    const struct {
        const char *nome;
        const char *cambia; // nullptr: nothing
        QString rifiuto;
    } casi[] = {
        {"unchanged", nullptr, QString()},
        {"article changed", "KQ29_ARTICOLO = 'ALTRO'",
         u"L'altra postazione ha cambiato:\nArticolo: \"ALTRO\" (era \"A\")\nIl campione non è stato eliminato."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ29_CAMPIONI"_s));
        registra({{}, u"5"_s, {}, u"A"_s, {}, u"V"_s, u"1"_s}, u"1"_s);
        QString errore;
        const RegistroCampioni reg(conn());
        const auto righe = reg.cerca(Filtri{}, u"Cliente"_s, &errore);
        ASSERT_TRUE(righe && righe->size() == 1);
        const auto s = reg.carica(righe->first().last().toLongLong(), &errore);
        ASSERT_TRUE(s) << errore.toStdString();
        if (c.cambia) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ29_CAMPIONI SET "_s + QString::fromLatin1(c.cambia)));
        }
        EXPECT_EQ(reg.elimina(*s->id, &errore, s->letti), c.rifiuto.isEmpty());
        EXPECT_EQ(reg.cerca(Filtri{}, u"Cliente"_s, &errore)->size(), c.rifiuto.isEmpty() ? 0 : 1);
        if (!c.rifiuto.isEmpty()) {
            EXPECT_EQ(errore, c.rifiuto);
        }
    }
}

TEST_P(RegistroCampioniTest, ValuesThatCannotBeStoredAsShownAreRefused)
{
    registra({{}, u"5"_s, {}, u"A"_s, {}, {}, u"1"_s}, u"1"_s);
    const RegistroCampioni reg(conn());
    QString errore;
    const auto righe = reg.cerca(Filtri{}, u"Cliente"_s, &errore);
    ASSERT_TRUE(righe && righe->size() == 1);
    const int64_t id = righe->first().last().toLongLong();
    const auto c = reg.carica(id, &errore);
    ASSERT_TRUE(c) << errore.toStdString();
    auto con = [&](auto &&cambia) {
        Campione k = *c;
        cambia(k);
        return k;
    };
    const struct {
        const char *nome;
        Campione campione;
        QString errore;
    } casi[] = {
        {"a sample number with letters", con([](Campione &k) { k.campione = u"12a"_s; }),
         u"Il valore del campo \"Campione\" non è un numero valido"_s},
        {"a sample number with decimals", con([](Campione &k) { k.campione = u"2,5"_s; }),
         u"Il valore del campo \"Campione\" non è un numero valido"_s},
        {"a customer with letters", con([](Campione &k) { k.cliente = u"cinque"_s; }),
         u"Il valore del campo \"Cliente\" non è un numero valido"_s},
        {"a new sample of a customer with letters", con([](Campione &k) {
             k.id.reset();
             k.cliente = u"5x"_s;
         }),
         u"Il valore del campo \"Cliente\" non è un numero valido"_s},
    };
    for (const auto &k : casi) {
        QString e;
        EXPECT_FALSE(reg.registra(k.campione, u"2"_s, &e).has_value()) << k.nome;
        EXPECT_EQ(e, k.errore) << k.nome;
    }
    const auto dopo = reg.carica(id, &errore);
    ASSERT_TRUE(dopo);
    EXPECT_EQ(dopo->cliente, u"5"_s);
    EXPECT_EQ(dopo->campione, u"1"_s);
    EXPECT_EQ(reg.cerca(Filtri{}, u"Cliente"_s, &errore)->size(), 1);

    // A sample deleted meanwhile on another workstation is not saved as if it were there.
    ASSERT_TRUE(reg.elimina(id, &errore));
    Campione cambiato = *c;
    cambiato.variante = u"ROSSO"_s;
    EXPECT_FALSE(reg.registra(cambiato, {}, &errore).has_value());
    EXPECT_EQ(errore, u"Il campione non esiste più."_s);
}

TEST_P(RegistroCampioniTest, EmptyValuesSortFirstOnBothEngines)
{
    // Rows written with an empty customer or number (older rows, a number
    // cleared by hand) come first in their column's order, as the register
    // always listed them.
    scrivi(u"KQ29_CAMPIONI"_s, {{u"KQ29_CLIENTE"_s, Amount(5)}, {u"KQ29_ARTICOLO"_s, u"NUMERATO"_s},
                                {u"KQ29_CAMPIONE"_s, Amount(1)}});
    scrivi(u"KQ29_CAMPIONI"_s, {{u"KQ29_CLIENTE"_s, DbValue()}, {u"KQ29_ARTICOLO"_s, u"SENZACLIENTE"_s},
                                {u"KQ29_CAMPIONE"_s, Amount(2)}});
    scrivi(u"KQ29_CAMPIONI"_s, {{u"KQ29_CLIENTE"_s, Amount(3)}, {u"KQ29_ARTICOLO"_s, u"SENZANUMERO"_s},
                                {u"KQ29_CAMPIONE"_s, DbValue()}});
    const struct {
        const char *ordine;
        QStringList articoli;
    } casi[] = {
        {"Cliente", {u"SENZACLIENTE"_s, u"SENZANUMERO"_s, u"NUMERATO"_s}},
        {"Campione", {u"SENZANUMERO"_s, u"NUMERATO"_s, u"SENZACLIENTE"_s}},
    };
    for (const auto &c : casi) {
        QStringList articoli;
        for (const QStringList &r : cerca(Filtri{}, QString::fromLatin1(c.ordine)))
            articoli << r.value(2);
        EXPECT_EQ(articoli, c.articoli) << c.ordine;
    }
}

// A read of the register that meets a failure at a row (SQLite finds a
// value it cannot compute only there) is an error, never fewer samples: a
// proposal of the customer's first number again, an empty register or a
// shorter list. The table is put behind a view whose second sample cannot
// be computed.
TEST_P(RegistroCampioniTest, AReadCutShortByAFailureIsAnError)
{
    for (const char *numero : {"1", "2", "3"})
        registra({{}, u"10"_s, {}, u"A"_s + QString::fromLatin1(numero), {}, {}, QString::fromLatin1(numero)});
    const bool postgres = engine() == Engine::PostgreSQL;
    const QString guasto = postgres ? u"KQ29_CAMPIONE / (LENGTH(KQ29_ARTICOLO) * 0)"_s
                                    : u"ABS(LENGTH(KQ29_ARTICOLO) * 0 - 9223372036854775807 - 1)"_s;
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ29_CAMPIONI RENAME TO KQ_VERA"_s));
    const QString vista = u"CREATE VIEW KQ29_CAMPIONI AS SELECT CASE WHEN KQ29_ARTICOLO = 'A2' THEN %1 ELSE KQ29_ID "
                          u"END AS KQ29_ID, KQ29_CLIENTE, KQ29_CLIFINALE, KQ29_ARTICOLO, KQ29_DISEGNO, KQ29_VARIANTE, "
                          u"CASE WHEN KQ29_ARTICOLO = 'A2' THEN %1 ELSE KQ29_CAMPIONE END AS KQ29_CAMPIONE "
                          u"FROM KQ_VERA"_s.arg(guasto);
    ASSERT_TRUE(Query(conn()).exec(vista));
    const RegistroCampioni reg(conn());
    const struct {
        const char *nome;
        std::function<bool(QString *)> letto;
    } casi[] = {
        {"next number", [&](QString *e) { return reg.prossimo(10, e).has_value(); }},
        {"first sample", [&](QString *e) { return reg.primo(e).has_value(); }},
        // The final customer's column is no sort: the rows come as read.
        {"search sorted by final customer", [&](QString *e) { return reg.cerca({}, u"CliFinale"_s, e).has_value(); }},
        {"search by customer", [&](QString *e) { return reg.cerca({}, u"Cliente"_s, e).has_value(); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QString errore;
        EXPECT_FALSE(c.letto(&errore));
        EXPECT_FALSE(errore.isEmpty());
    }
}

TZ_INSTANTIATE_DB_TEST(RegistroCampioniTest);

} // namespace
} // namespace tz
