// The picking list printed from the requests, on stand-in warehouse rows
// and on both engines: its golden dump, the loads, headings and carriers
// it names under either spelling of their codes, and its parts computed
// from texts alone.
#include "shipping/prelievotest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::prelievo;

using prelievotest::PrelievoDb;

TEST_P(PrelievoDb, ListaDiPrelievoGolden)
{
    scrivi(u"MOMA0000"_s, {{u"Entita"_s, 1}, {u"Serie"_s, u"T"_s}, {u"Articolo"_s, u"TELA_100"_s},
                           {u"Commessa"_s, u"123"_s}, {u"CausaleMagazzino"_s, u"427"_s},
                           {u"Descrizione"_s, u"Pezza 123 scaffale B-07"_s}});
    FiltroRichieste f;
    f.aData = u"31/12/2026"_s;
    f.tipo = TipoRicerca::Tutte;
    const QueryComposta q = queryRichieste(f, OrdineRichieste::PerPrelievo, 1, Database::dialect(conn()));
    magazzino::actOrdCliListaPrelievo l;
    l.dataControl.connectionString = conn();
    l.dataControl.source = q.sql;
    l.dataControl.params = q.params;
    l.env.now = [] { return QDateTime(QDate(2026, 3, 9), QTime(8, 15, 0)); };
    const rpt::RunResult r = l.run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(confrontaGolden(percorsoGolden(u"shipping"_s, u"actordclilistaprelievo.txt"_s), rpt::dump(l.document())));
    // Two destinations: the head prints twice; the notes lose the marker.
    EXPECT_EQ(rpt::texts(l.document(), u"Label1"_s).size(), 2);
    EXPECT_EQ(rpt::texts(l.document(), u"DecDV1"_s), QStringList{u"Magazzino Beta srl (Biella )"_s});
}

// The piece's receipt is found as the movements keep its codes, bare or
// with the importer's blank after them, as "VCaric" lists it.
TEST_P(PrelievoDb, ListaDiPrelievoCaricoConSpazioDopo)
{
    const struct {
        const char *caso;
        QString serie, articolo, pezza;
    } casi[] = {
        {"codes as stored", u"T"_s, u"TELA_100"_s, u"123"_s},
        {"series with the blank", u"T "_s, u"TELA_100"_s, u"123"_s},
        {"article with the blank", u"T"_s, u"TELA_100 "_s, u"123"_s},
        {"piece with the blank", u"T"_s, u"TELA_100"_s, u"123 "_s},
    };
    FiltroRichieste f;
    f.aData = u"31/12/2026"_s;
    f.tipo = TipoRicerca::Tutte;
    const QueryComposta lista = queryRichieste(f, OrdineRichieste::PerPrelievo, 1, Database::dialect(conn()));
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM MOMA0000"_s)) << q.lastError().toStdString();
        scrivi(u"MOMA0000"_s, {{u"Entita"_s, 1}, {u"Serie"_s, c.serie}, {u"Articolo"_s, c.articolo},
                               {u"Commessa"_s, c.pezza}, {u"CausaleMagazzino"_s, u"427"_s},
                               {u"Descrizione"_s, u"Pezza 123 scaffale B-07"_s}});
        magazzino::actOrdCliListaPrelievo l;
        l.dataControl.connectionString = conn();
        l.dataControl.source = lista.sql;
        l.dataControl.params = lista.params;
        const rpt::RunResult r = l.run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_TRUE(rpt::texts(l.document(), u"lblDistPezze"_s).contains(u"10 da Pezza nscaffale B-07\r\n5 da Pezza n\r\n"_s))
            << rpt::texts(l.document(), u"lblDistPezze"_s).join(u'|').toStdString();
    }
}

// An article kept under both spellings is two articles, each with its own
// receipts: a request's piece is described by the receipt of the article
// its own code names, the older receipt of the twin never taken for it.
TEST_P(PrelievoDb, ListaDiPrelievoCaricoDellArticoloGemello)
{
    scrivi(u"ARTA0000"_s, {{u"Entita"_s, 1},
                           {u"Serie"_s, u"T"_s},
                           {u"Articolo"_s, u"TELA_100 "_s},
                           {u"Descrizione"_s, u"Tela bis"_s},
                           {u"UmMagazzino"_s, u"KG"_s}});
    for (const auto &[articolo, scaffale, giorno] :
         {std::tuple{"TELA_100", "C-01", 2}, std::tuple{"TELA_100 ", "D-02", 1}})
        scrivi(u"MOMA0000"_s, {{u"Entita"_s, 1},
                               {u"Serie"_s, u"T"_s},
                               {u"Articolo"_s, QString::fromLatin1(articolo)},
                               {u"Commessa"_s, u"123"_s},
                               {u"CausaleMagazzino"_s, u"427"_s},
                               {u"DateTimeCreation"_s, QDateTime(QDate(2026, 3, giorno), QTime(8, 0))},
                               {u"Descrizione"_s, u"Pezza 123 scaffale "_s + QString::fromLatin1(scaffale)}});
    const struct {
        const char *articolo; // as the request stores it
        const char *riga;
    } casi[] = {
        {"TELA_100", "10 da Pezza nscaffale C-01\r\n5 da Pezza n\r\n"},
        {"TELA_100 ", "10 da Pezza nscaffale D-02\r\n5 da Pezza n\r\n"},
        {"TELA_100  ", "10 da Pezza nscaffale C-01\r\n5 da Pezza n\r\n"},
    };
    FiltroRichieste f;
    f.aData = u"31/12/2026"_s;
    f.tipo = TipoRicerca::Tutte;
    const QueryComposta lista = queryRichieste(f, OrdineRichieste::PerPrelievo, 1, Database::dialect(conn()));
    for (const auto &c : casi) {
        SCOPED_TRACE(c.articolo);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ42_RichiestePrelievo WHERE KQ42_ID <> 1"_s)) << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"UPDATE KQ42_RichiestePrelievo SET KQ42_Articolo = ? WHERE KQ42_ID = 1"_s,
                           {QString::fromLatin1(c.articolo)}))
            << q.lastError().toStdString();
        magazzino::actOrdCliListaPrelievo l;
        l.dataControl.connectionString = conn();
        l.dataControl.source = lista.sql;
        l.dataControl.params = lista.params;
        const rpt::RunResult r = l.run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l.document(), u"lblDistPezze"_s), QStringList{QString::fromLatin1(c.riga)});
    }
}

// Storage places sort without letter case, the list heads its columns once
// per storage place as written: one written in small letters, with articles
// on either side of the capital one's, keeps its requests under one heading.
TEST_P(PrelievoDb, ListaDiPrelievoUnaTestataPerDislocazioneComeScritta)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"DELETE FROM KQ42_RichiestePrelievo"_s)) << q.lastError().toStdString();
    const struct {
        int id;
        const char16_t *articolo, *dislocazione;
    } righe[] = {{11, u"TELA_200", u"b-02"}, {12, u"TELA_300", u"B-02"}, {13, u"TELA_400", u"b-02"}};
    for (const auto &r : righe) {
        scrivi(u"ARTH0000"_s, {{u"Entita"_s, 1}, {u"Serie"_s, u"T"_s}, {u"Articolo"_s, QString::fromUtf16(r.articolo)},
                               {u"Deposito"_s, u"M1"_s}, {u"Dislocazione"_s, QString::fromUtf16(r.dislocazione)}});
        richiesta(r.id, 1, QDate(2026, 3, 5), QString::fromUtf16(r.articolo), 0, Amount(10), Amount(0), DbValue());
    }
    FiltroRichieste f;
    f.aData = u"31/12/2026"_s;
    const QueryComposta qc = queryRichieste(f, OrdineRichieste::PerPrelievo, 1, Database::dialect(conn()));
    magazzino::actOrdCliListaPrelievo l;
    l.dataControl.connectionString = conn();
    l.dataControl.source = qc.sql;
    l.dataControl.params = qc.params;
    const rpt::RunResult r = l.run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rpt::texts(l.document(), u"Label20"_s).size(), 2);
    EXPECT_EQ(rpt::texts(l.document(), u"Field33"_s), (QStringList{u"B-02"_s, u"b-02"_s, u"b-02"_s}));
}

// A request table that carries the carrier: its name is the one kept under
// company 1, whatever the company in use, and the code is read without its
// blanks.
TEST_P(PrelievoDb, ListaDiPrelievoVettoreDellaDittaUno)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ42_RichiestePrelievo ADD COLUMN CodVettore1 VARCHAR(20)"_s))
        << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(u"UPDATE KQ42_RichiestePrelievo SET CodVettore1 = ' BRT '"_s)) << q.lastError().toStdString();
    scrivi(u"CORR0000"_s, {{u"Entita"_s, 1}, {u"CODICE"_s, u"BRT"_s}, {u"CodAnagrafico"_s, 20}});
    scrivi(u"CORR0000"_s, {{u"Entita"_s, 2}, {u"CODICE"_s, u"BRT"_s}, {u"CodAnagrafico"_s, 21}});
    scrivi(u"ANAA0000"_s, {{u"CodAnagrafico"_s, 20}, {u"RagSocCognome"_s, u"Trasporti Uno"_s}});
    scrivi(u"ANAA0000"_s, {{u"CodAnagrafico"_s, 21}, {u"RagSocCognome"_s, u"Trasporti Due"_s}});
    globals().CodiceDitta = 2;
    FiltroRichieste f;
    f.aData = u"31/12/2026"_s;
    f.tipo = TipoRicerca::Tutte;
    const QueryComposta lista = queryRichieste(f, OrdineRichieste::PerPrelievo, 1, Database::dialect(conn()));
    magazzino::actOrdCliListaPrelievo l;
    l.dataControl.connectionString = conn();
    l.dataControl.source = lista.sql;
    l.dataControl.params = lista.params;
    const rpt::RunResult r = l.run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QStringList vettori = rpt::texts(l.document(), u"DecVett"_s);
    ASSERT_FALSE(vettori.isEmpty());
    for (const QString &v : vettori)
        EXPECT_EQ(v, u"Trasporti Uno"_s);
}

// The carrier's name also when its code is kept with the importer's blank
// after it, whatever blanks the request hands over.
TEST_P(PrelievoDb, ListaDiPrelievoVettoreConSpazioDopo)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ42_RichiestePrelievo ADD COLUMN CodVettore1 VARCHAR(20)"_s))
        << q.lastError().toStdString();
    scrivi(u"ANAA0000"_s, {{u"CodAnagrafico"_s, 20}, {u"RagSocCognome"_s, u"Trasporti Uno"_s}});
    const struct {
        const char *caso;
        QString suRichiesta, inArchivio;
    } casi[] = {
        {"as stored", u"BRT"_s, u"BRT"_s},
        {"carrier kept with the blank", u"BRT"_s, u"BRT "_s},
        {"both with blanks", u" BRT  "_s, u"BRT "_s},
    };
    FiltroRichieste f;
    f.aData = u"31/12/2026"_s;
    f.tipo = TipoRicerca::Tutte;
    const QueryComposta lista = queryRichieste(f, OrdineRichieste::PerPrelievo, 1, Database::dialect(conn()));
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(q.exec(u"DELETE FROM CORR0000"_s)) << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"UPDATE KQ42_RichiestePrelievo SET CodVettore1 = ?"_s, {c.suRichiesta}))
            << q.lastError().toStdString();
        scrivi(u"CORR0000"_s, {{u"Entita"_s, 1}, {u"CODICE"_s, c.inArchivio}, {u"CodAnagrafico"_s, 20}});
        magazzino::actOrdCliListaPrelievo l;
        l.dataControl.connectionString = conn();
        l.dataControl.source = lista.sql;
        l.dataControl.params = lista.params;
        const rpt::RunResult r = l.run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const QStringList vettori = rpt::texts(l.document(), u"DecVett"_s);
        ASSERT_FALSE(vettori.isEmpty());
        for (const QString &v : vettori)
            EXPECT_EQ(v, u"Trasporti Uno"_s);
    }
}

// The parts of the picking list computed from texts alone.
TEST(ListaPrelievo, DistintaPezzeENote)
{
    const auto descr = [](const QString &pezza) {
        return pezza == u"123"_s ? u"CARICO   Pezza 123 scaffale B-07"_s : u"corta"_s;
    };
    using L = magazzino::actOrdCliListaPrelievo;
    const struct {
        const char16_t *rif, *atteso;
    } casi[] = {
        {u"10>123", u""},
        {u"10>123+5>124", u"10 da Pezza nPezza 123 scaffale B-07\r\n5 da Pezza n\r\n"},
        {u"10+5>1>2", u" da Pezza n\r\n da Pezza n\r\n"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(L::distintaPezze(QString::fromUtf16(c.rif), descr), QString::fromUtf16(c.atteso));
    EXPECT_EQ(L::noteOrdine(u"<CUSTOMER@DES 12>"_s), QString());
    EXPECT_EQ(L::noteOrdine(u"Fragile <CUSTOMER@DES 12>"_s), u"Fragile "_s);
    EXPECT_EQ(L::noteOrdine(u"Fragile"_s), u"Fragile"_s);
}

// A list whose rows lack the optional columns prints them empty, in one
// group, and a line of kind 2 prints no unit.
TEST(ListaPrelievo, ColonneAssenti)
{
    magazzino::actOrdCliListaPrelievo l;
    l.env.now = [] { return QDateTime(QDate(2026, 3, 9), QTime(8, 15, 0)); };
    const rpt::RunResult r = l.run(rpt::memoryRows(
        {u"KQ42_Magazzino"_s, u"LuogoDestinazioneMerce"_s, u"Articolo"_s, u"KQ42_RifPezze"_s, u"TipoRigo"_s,
         u"UmMagazzino"_s, u"KQ42_QuantRichiesto"_s},
        {{u"M1"_s, u"Dest"_s, u"A1"_s, u"1>2"_s, u"2"_s, u"MT"_s, Amount(5)},
         {u"M1"_s, u"Dest"_s, u"A2"_s, u"1>3"_s, u"1"_s, u"MT"_s, Amount(6)}}));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rpt::texts(l.document(), u"fldDeposito"_s), QStringList{u"M1"_s});
    EXPECT_EQ(rpt::texts(l.document(), u"UmRigaOrdine"_s), QStringList{u"MT"_s});
    EXPECT_EQ(rpt::texts(l.document(), u"Qtaprel"_s), (QStringList{u"5,00"_s, u"6,00"_s}));
    EXPECT_TRUE(rpt::texts(l.document(), u"StampatoIl"_s).contains(u"Stampato lunedì 09 marzo 2026 alle ore 08:15:00"_s));
}

} // namespace
} // namespace tz::test
