// Delivery plans, work to do, defect summaries and the production
// statistics, run on both engines over the small mill of fixtureelenchi.h.
#include "fixtureelenchi.h"

#include "core/convert.h"
#include "core/settings.h"

#include <algorithm>

namespace tz::stampe::test_elenchi {
namespace {

using namespace Qt::StringLiterals;

class QueryProduzione : public FixtureElenchi {
protected:
    void SetUp() override
    {
        FixtureElenchi::SetUp();
        // Two defects of the first piece of 26000001.
        exec(u"INSERT INTO KQ08_TABDIFETTI (KQ08_CODDIF, KQ08_GRPDIF, KQ08_DESC_DIF) VALUES ('BUC', 'A', 'Buco')"_s);
        exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_GRPDIF, "
             "KQ03_DA_METRI) VALUES ('26000001', 1, 'BUC', 'A', 5), ('26000001', 1, 'BUC', 'A', 2)"_s);
    }
};

const char *const kCodiciProduzione[] = {"LST10", "RIP10", "GANTT", "GANT2", "GANT3", "RDF01", "RDF02",
                                         "RDF03", "PROD1", "PROD2", "PROD3", "PROD4", "PROD5", "PROD6",
                                         "PROO1", "PROD7", "PROD8", "PROD9", "LGOPE"};

TEST_P(QueryProduzione, OgniCodiceCorreSuEntrambiIProfili)
{
    for (Profilo profilo : {Profilo::Completo, Profilo::Ridotto}) {
        for (const char *codice : kCodiciProduzione) {
            SelezioneStampa sel = selezioneBase(QString::fromLatin1(codice));
            sel.filtri.FiltroDispo = Frammento(u" AND (KQ01_STATO <> ?) "_s, {u"X"_s});
            sel.filtri.FiltroDate = Frammento(u" AND (KQ01_COD_NUMERO_KQ02 <> ?) "_s, {u"99999999"_s});
            sel.filtri.FiltroPezze = Frammento(u" AND (KQ02_COD_PROG <> ?) "_s, {-1});
            sel.setCasella(u"chkRiepilogoBagni"_s, 1);
            sel.setCampo(48, u"WJ"_s);
            sel.setOpzione(u"optRaggAgg"_s, 11);
            const QueryStampa q = costruisci(sel, profilo);
            ASSERT_TRUE(q.ok()) << codice << " " << qPrintable(q.errore);
            for (const Frammento *f : {&q.query, &q.queryAltezze, &q.queryPesi}) {
                if (f->sql.isEmpty())
                    continue;
                QString errore;
                EXPECT_TRUE(esegue(*f, &errore)) << codice << " " << int(profilo) << " " << qPrintable(errore) << "\n"
                                                 << qPrintable(f->sql);
                EXPECT_EQ(segnaposti(f->sql), f->params.size()) << codice;
            }
        }
    }
}

TEST_P(QueryProduzione, Lst10DisposizioniAperteConMetriDaFare)
{
    SelezioneStampa sel = selezioneBase(u"LST10"_s);
    QueryStampa q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s), QStringList({u"26000001"_s, u"26000003"_s}));
    EXPECT_EQ(colonna(q.query, u"MtFatturare"_s), QStringList({u"75"_s, u"0"_s}));
    EXPECT_EQ(colonna(q.query, u"Differenza"_s), QStringList({u"25"_s, u"50"_s}));

    // Article filters of the full form: contains (case-insensitive,
    // literally), equal, different.
    const struct {
        const char *articolo;
        int inverti, uguale;
        QStringList attese;
    } casi[] = {
        {"art", 0, 0, {u"26000001"_s, u"26000003"_s}},
        {"t1", 0, 0, {u"26000001"_s}},
        {"art1", 0, 1, {u"26000001"_s}},
        {"ART1", 1, 0, {u"26000003"_s}},
        {"ART1", 1, 1, {u"26000003"_s}},
        {"%", 0, 0, {}},
        {"_", 0, 0, {}},
    };
    for (const auto &c : casi) {
        sel.setCampo(18, QString::fromLatin1(c.articolo));
        sel.setCasella(u"chkinvseleart"_s, c.inverti);
        sel.setCasella(u"chklikeart"_s, c.uguale);
        q = costruisci(sel);
        if (QLatin1String(c.articolo) != QLatin1String("_")) {
            EXPECT_FALSE(q.query.sql.contains(QString::fromLatin1(c.articolo))) << c.articolo;
        }
        EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s), c.attese) << c.articolo << c.inverti << c.uguale;
    }
    // The reduced form has no article filter here.
    q = costruisci(sel, Profilo::Ridotto);
    EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s), QStringList({u"26000001"_s, u"26000003"_s}));

    // RIP10 and GANTT order by delivery date first: the same rows.
    for (const QString &codice : {u"RIP10"_s, u"GANTT"_s}) {
        sel = selezioneBase(codice);
        q = costruisci(sel);
        EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s), QStringList({u"26000001"_s, u"26000003"_s}))
            << codice.toStdString();
        EXPECT_EQ(colonna(q.query, u"MtFatturare"_s), QStringList({u"75"_s, u"0"_s})) << codice.toStdString();
        EXPECT_TRUE(q.query.sql.contains(u"ORDER BY KQ01_CONSEGNA"_s)) << codice.toStdString();
    }
}

TEST_P(QueryProduzione, Gant2LavoroDaFarePerCliente)
{
    // The free-choice work order, open.
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A' WHERE KQ01_COD_NUMERO_KQ02 = '26000002'"_s);
    // An open order with any other mark counts neither as ordinary nor as
    // free choice; the free-choice mark reads in either case, as the column
    // does; a mark that is a blank (a fixed-width column of the earlier
    // server) is no mark.
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_STATO, KQ01_ARTICOLO, KQ01_MT_CARICO, "
         "KQ01_FLAG1) VALUES ('26000095', '1001', 'A', 'ART1', 70, 'X'), ('26000096', '7100', 'A', 'ART1', 30, 'l'), "
         "('26000097', '1001', 'A', 'ART1', 5, ' ')"_s);
    SelezioneStampa sel = selezioneBase(u"GANT2"_s);
    QueryStampa q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"Cli"_s), QStringList({u"1001"_s, u"1005"_s, u"3000"_s, u"7100"_s}));
    EXPECT_EQ(colonna(q.query, u"DaFare2"_s), QStringList({u"80"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(colonna(q.query, u"Jolly2"_s), QStringList({u"0"_s, u"30"_s, u"0"_s, u"30"_s}));
    EXPECT_EQ(colonna(q.query, u"Preno2"_s), QStringList({u"0"_s, u"0"_s, u"25"_s, u"0"_s}));

    sel = selezioneBase(u"GANT3"_s);
    q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"ART"_s), QStringList({u"ART1"_s, u"ART2"_s, u"O'Brien%_x"_s, u"ART9"_s, u"ART1"_s}));
    EXPECT_EQ(colonna(q.query, u"DaFare2"_s), QStringList({u"30"_s, u"50"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(colonna(q.query, u"Jolly2"_s), QStringList({u"0"_s, u"0"_s, u"30"_s, u"0"_s, u"30"_s}));

    // A work order inspected beyond its received metres lowers its
    // customer's work to do, below 0 if need be.
    pezza({"26000003", 1, 200, QDate(2026, 3, 20), "LUCA", 600, 0, "TESS A"});
    q = costruisci(sel = selezioneBase(u"GANT2"_s));
    EXPECT_EQ(colonna(q.query, u"DaFare2"_s), QStringList({u"-120"_s, u"0"_s, u"0"_s, u"0"_s}));
}

// An open work order whose received metres were never written has no
// work to do, and what of it was inspected is not taken off the work to do
// of its customer's other orders: it brought the customer's total below
// what they declared, below 0 when alone.
TEST_P(QueryProduzione, Gant2OrdineSenzaMetriDichiaratiNonTogliePezze)
{
    const struct {
        const char *nome, *cliente, *flag, *colonna;
    } casi[] = {{"ordinaria", "7600", nullptr, "DaFare2"}, {"consegna libera", "7700", "L", "Jolly2"}};
    int numero = 86;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString senza = u"260000"_s + QString::number(numero++), con = u"260000"_s + QString::number(numero++);
        const DbValue flag = c.flag ? DbValue(QString::fromLatin1(c.flag)) : DbValue();
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_STATO, KQ01_ARTICOLO, KQ01_MT_CARICO, "
             "KQ01_FLAG1) VALUES (?, ?, 'A', 'ART1', NULL, ?), (?, ?, 'A', 'ART1', 40, ?)"_s,
             {senza, QString::fromLatin1(c.cliente), flag, con, QString::fromLatin1(c.cliente), flag});
        const QByteArray dispo = senza.toLatin1();
        pezza({dispo.constData(), 77, 50, QDate(2026, 3, 20), "LUCA", 600, 0, "TESS A"});
        for (const char *codice : {"GANT2", "GANT3"}) {
            SCOPED_TRACE(codice);
            SelezioneStampa sel = selezioneBase(QString::fromLatin1(codice));
            const QueryStampa q = costruisci(sel);
            const QStringList clienti = colonna(q.query, u"Cli"_s);
            ASSERT_EQ(clienti.count(QString::fromLatin1(c.cliente)), 1);
            EXPECT_EQ(colonna(q.query, QString::fromLatin1(c.colonna)).value(clienti.indexOf(QString::fromLatin1(c.cliente))),
                      u"40"_s);
        }
    }
}

// A code kept under both spellings ("2600080" and "2600080 ") is two
// work orders, each with its own pieces: each takes its own inspected
// metres off its customer's work, never the other's as well.
TEST_P(QueryProduzione, Gant2OgniGrafiaTogliSoloLeSuePezze)
{
    const struct {
        const char *nome, *cliente, *flag, *colonna, *dispo;
    } casi[] = {{"ordinaria", "7810", nullptr, "DaFare2", "2600080"},
                {"consegna libera", "7820", "L", "Jolly2", "2600083"}};
    int prog = 81;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString dispo = QString::fromLatin1(c.dispo), altra = dispo + u' ';
        const DbValue flag = c.flag ? DbValue(QString::fromLatin1(c.flag)) : DbValue();
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_STATO, KQ01_ARTICOLO, KQ01_MT_CARICO, "
             "KQ01_FLAG1) VALUES (?, ?, 'A', 'ART1', 100, ?), (?, ?, 'A', 'ART1', 50, ?)"_s,
             {dispo, QString::fromLatin1(c.cliente), flag, altra, QString::fromLatin1(c.cliente), flag});
        const QByteArray d = dispo.toLatin1(), a = altra.toLatin1();
        pezza({d.constData(), prog++, 40, QDate(2026, 3, 20), "LUCA", 600, 0, "TESS A"});
        pezza({a.constData(), prog++, 5, QDate(2026, 3, 20), "LUCA", 600, 0, "TESS A"});
        for (const char *codice : {"GANT2", "GANT3"}) {
            SCOPED_TRACE(codice);
            SelezioneStampa sel = selezioneBase(QString::fromLatin1(codice));
            const QueryStampa q = costruisci(sel);
            const QStringList clienti = colonna(q.query, u"Cli"_s);
            ASSERT_EQ(clienti.count(QString::fromLatin1(c.cliente)), 1);
            EXPECT_EQ(
                colonna(q.query, QString::fromLatin1(c.colonna)).value(clienti.indexOf(QString::fromLatin1(c.cliente))),
                u"105"_s);
        }
    }
}

// A missing article counts as the empty one: two work orders (and two
// reservations) of one customer, one without article and one with the
// empty text, add up even when their metres are equal.
TEST_P(QueryProduzione, Gant2ArticoloMancanteSommatoAlVuoto)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_STATO, KQ01_ARTICOLO, KQ01_MT_CARICO) "
         "VALUES ('26000091', '7000', 'A', NULL, 40), ('26000092', '7000', 'A', '', 40)"_s);
    exec(u"INSERT INTO KQ23_PRENOTAZIONI (KQ23_CLIENTE, KQ23_ARTICOLO, KQ23_MTPREN) "
         "VALUES ('7000', NULL, 15), ('7000', '', 15)"_s);
    for (const char *codice : {"GANT2", "GANT3"}) {
        SCOPED_TRACE(codice);
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(codice));
        const QueryStampa q = costruisci(sel);
        const int riga = int(colonna(q.query, u"Cli"_s).indexOf(u"7000"_s));
        ASSERT_GE(riga, 0);
        EXPECT_EQ(colonna(q.query, u"DaFare2"_s).value(riga), u"80"_s);
        EXPECT_EQ(colonna(q.query, u"Preno2"_s).value(riga), u"30"_s);
    }
}

// One article typed in upper case on the work order and in lower case on
// the reservation is one row of the customer's work, on either engine, as
// the columns compare; so is one the work order keeps with the blank an
// importer leaves after it, and so is a customer's code kept so.
TEST_P(QueryProduzione, Gant3ArticoloInMaiuscoloEMinuscoloUnaRiga)
{
    const struct {
        const char *nome, *dispo, *cliente, *articoloDispo, *articoloPrenotato, *clienteDispo = nullptr;
    } casi[] = {
        {"letter case", "26000093", "7200", "ART7", "art7"},
        {"blank after it", "26000094", "7300", "ART8 ", "ART8"},
        {"customer with the blank after it", "26000098", "7400", "ART9", "ART9", "7400 "},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_STATO, KQ01_ARTICOLO, "
             "KQ01_MT_CARICO) VALUES (?, ?, 'A', ?, 40)"_s,
             {QString::fromLatin1(c.dispo), QString::fromLatin1(c.clienteDispo ? c.clienteDispo : c.cliente),
              QString::fromLatin1(c.articoloDispo)});
        exec(u"INSERT INTO KQ23_PRENOTAZIONI (KQ23_CLIENTE, KQ23_ARTICOLO, KQ23_MTPREN) VALUES (?, ?, 15)"_s,
             {QString::fromLatin1(c.cliente), QString::fromLatin1(c.articoloPrenotato)});
        SelezioneStampa sel = selezioneBase(u"GANT3"_s);
        const QueryStampa q = costruisci(sel);
        const QStringList clienti = colonna(q.query, u"Cli"_s);
        const QString cliente = QString::fromLatin1(c.cliente);
        ASSERT_EQ(clienti.count(cliente), 1);
        const int riga = int(clienti.indexOf(cliente));
        EXPECT_EQ(colonna(q.query, u"ART"_s).value(riga).toUpper(),
                  QString::fromLatin1(c.articoloPrenotato).toUpper());
        EXPECT_EQ(colonna(q.query, u"DaFare2"_s).value(riga), u"40"_s);
        EXPECT_EQ(colonna(q.query, u"Preno2"_s).value(riga), u"15"_s);
    }
}

// Work without a customer (a reservation taken before the customer was
// known) is a row of its own, listed before the customers on either engine.
TEST_P(QueryProduzione, Gant2LavoroSenzaClientePrimaDeiClienti)
{
    exec(u"INSERT INTO KQ23_PRENOTAZIONI (KQ23_CLIENTE, KQ23_ARTICOLO, KQ23_MTPREN) VALUES (NULL, 'ART1', 15)"_s);
    for (const char *codice : {"GANT2", "GANT3"}) {
        SCOPED_TRACE(codice);
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(codice));
        const QueryStampa q = costruisci(sel);
        const QStringList clienti = colonna(q.query, u"Cli"_s);
        ASSERT_FALSE(clienti.isEmpty());
        EXPECT_EQ(clienti.first(), u"<null>"_s);
        EXPECT_EQ(colonna(q.query, u"Preno2"_s).first(), u"15"_s);
    }
}

TEST_P(QueryProduzione, Rdf01PezzeConMediaEMetriRicevuti)
{
    SelezioneStampa sel = selezioneBase(u"RDF01"_s);
    sel.setCampo(10, u"ART1"_s);
    QueryStampa q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s),
              QStringList({u"26000001"_s, u"26000001"_s, u"26000001"_s, u"26000004"_s}));
    EXPECT_EQ(colonna(q.query, u"KQ02_COD_PROG"_s), QStringList({u"1"_s, u"2"_s, u"8001"_s, u"1"_s}));
    EXPECT_TRUE(q.testoFiltro.contains(u"'ART1'"_s)) << qPrintable(q.testoFiltro);
    EXPECT_DOUBLE_EQ(q.metriRicevuti, 0); // not a bath summary
    EXPECT_EQ(colonna(q.queryPesi, u"Ritorno"_s).size(), 1);

    // The work orders' date range of the run does not restrict it.
    for (const char *codice : {"RDF01", "RDF02"}) {
        SelezioneStampa datata = sel;
        datata.voce = QString::fromLatin1(codice) + u" - prova"_s;
        datata.setCampo(4, u"01/01/2030"_s);
        datata.setCampo(5, u"31/12/2030"_s);
        datata.setCampo(21, u"0"_s);
        datata.setCampo(22, u"999999"_s);
        datata.setCasella(u"chkNonStamp"_s, 1);
        ASSERT_TRUE(costruisciFiltri(datata, m_imp, Database::dialect(conn())).isEmpty());
        EXPECT_EQ(colonna(costruisci(datata).query, u"KQ02_COD_PROG"_s).size(), 4) << codice;
    }

    // The average declared width of the pieces of the selection that have
    // one (a piece without a width is not a piece 0 wide): each width and
    // the average lose their fraction, on both engines alike.
    const struct {
        std::vector<DbValue> altezze; // 26000001/1, /2, /8001, 26000004/1
        QString attesa;
    } medie[] = {
        {{150, 151, 151, 151}, u"150"_s},
        {{151, 152, DbValue(), 152}, u"151"_s},
        // 150,5 and 150,9 count as 150 each.
        {{Amount::fromRaw(1505000), Amount::fromRaw(1505000), Amount::fromRaw(1509000), Amount::fromRaw(1509000)},
         u"150"_s},
    };
    const std::pair<const char *, int> righe[] = {
        {"26000001", 1}, {"26000001", 2}, {"26000001", 8001}, {"26000004", 1}};
    for (const auto &m : medie) {
        for (size_t i = 0; i < std::size(righe); ++i)
            exec(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZADIC = ? WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                 {m.altezze[i], QString::fromLatin1(righe[i].first), righe[i].second});
        Query lettura(conn());
        ASSERT_TRUE(lettura.exec(q.queryAltezze.sql, q.queryAltezze.params)) << qPrintable(lettura.lastError());
        ASSERT_TRUE(lettura.next());
        EXPECT_EQ(QString::number(NullInIntero(lettura.value(0))), m.attesa)
            << lettura.value(0).debugString().toStdString();
    }

    // The bath summary: the received metres of each work order once.
    sel.setCasella(u"chkRiepilogoBagni"_s, 1);
    sel.setCampo(48, u"wj"_s);
    q = costruisci(sel);
    EXPECT_DOUBLE_EQ(q.metriRicevuti, 160);
    sel.setCampo(48, u" WJ"_s);
    EXPECT_DOUBLE_EQ(costruisci(sel).metriRicevuti, 0);

    // Grade "0": the pieces of grade 0 and the work orders without pieces.
    sel = selezioneBase(u"RDF02"_s);
    sel.setCampo(29, u"0"_s);
    sel.setCasella(u"chkgiace"_s, 1);
    sel.setCasella(u"chkGiac"_s, 1);
    sel.setOpzione(u"optRaggAgg"_s, 2);
    q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s), QStringList({u"26000003"_s}));
    EXPECT_EQ(colonna(q.query, u"MyDiv"_s), QStringList({u"<null>"_s}));
}

// The equalities of the summaries take a code as an importer stores it,
// with one blank after it, as well as typed.
TEST_P(QueryProduzione, Rdf01UguaglianzeSuUnCodiceConUnoSpazioDopo)
{
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = 'ART9 ', KQ01_DISEGNO = 'D9 ', KQ01_COLORE = 'V9 ' "
         "WHERE KQ01_COD_NUMERO_KQ02 = '26000004'"_s);
    exec(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = '140 ', KQ02_TESSITURA = 'T9 ', KQ02_TELAIO = 'L9 ' "
         "WHERE KQ02_COD_NUMERO_KQ01 = '26000004'"_s);
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600001 ' WHERE KQ01_COD_NUMERO_KQ02 = '26000001'"_s);
    exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600001 ' WHERE KQ02_COD_NUMERO_KQ01 = '26000001'"_s);
    const struct {
        int campo;
        const char *valore;
        QStringList attese;
    } casi[] = {
        {10, "art9", {u"26000004"_s}},
        {38, "D9", {u"26000004"_s}},
        {39, "V9", {u"26000004"_s}},
        {30, "140", {u"26000004"_s}},
        {105, "T9", {u"26000004"_s}},
        {104, "l9", {u"26000004"_s}},
        {51, "2600001", {u"2600001 "_s, u"2600001 "_s, u"2600001 "_s}},
    };
    for (const auto &c : casi) {
        SelezioneStampa sel = selezioneBase(u"RDF02"_s);
        sel.setCampo(c.campo, QString::fromLatin1(c.valore));
        EXPECT_EQ(colonna(costruisci(sel).query, u"KQ01_COD_NUMERO_KQ02"_s), c.attese) << c.campo;
    }
}

// The dye-bath summary prints the received metres read here: a read that
// fails stops the print, not a summary that received 0,00 metres.
TEST_P(QueryProduzione, Rdf01MetriRicevutiNonLettiFermanoLaStampa)
{
    SelezioneStampa sel = selezioneBase(u"RDF01"_s);
    sel.setCasella(u"chkRiepilogoBagni"_s, 1);
    sel.setCampo(48, u"WJ"_s);
    exec(u"DROP TABLE KQ02_PEZZE"_s);
    const QueryStampa q = costruisci(sel);
    EXPECT_FALSE(q.ok());
    EXPECT_TRUE(q.errore.contains(u"metri ricevuti"_s)) << qPrintable(q.errore);
}

// The defect list and the dye-bath summaries open a group at each change of
// their keys as stored, which the columns sort without letter case: the
// pieces of one spelling of a dye lot or of the chosen grouping come
// together, the same spelling first on either engine.
TEST_P(QueryProduzione, Rdf01UnGruppoPerScritturaDelBagnoEDelRaggruppamento)
{
    exec(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 1 WHERE KQ02_COD_NUMERO_KQ01 = '26000001'"_s);
    const struct {
        const char *nome;
        const char *codice;
        const char *bagni[3];
        const char *casse[3];
        int raggruppamento;
        QStringList pezze;
        const char *bagniModulo = nullptr; // the dye-bath summary of that variant
    } casi[] = {
        {"dye lots", "RDF02", {"B1", "b1", "B1"}, {"C1", "C1", "C1"}, -1, {u"1"_s, u"8001"_s, u"2"_s}},
        {"dye lots by work order", "RDF01", {"b1", "B1", "b1"}, {"C1", "C1", "C1"}, -1, {u"2"_s, u"1"_s, u"8001"_s}},
        {"boxes", "RDF02", {"B1", "B1", "B1"}, {"C1", "c1", "C1"}, 2, {u"1"_s, u"8001"_s, u"2"_s}},
        {"boxes, dye-bath summary", "RDF02", {"B1", "B1", "B1"}, {"C1", "c1", "C1"}, 2, {u"1"_s, u"8001"_s, u"2"_s},
         "WJ"},
        {"boxes, Talima dye-bath summary", "RDF01", {"B1", "B1", "B1"}, {"c1", "C1", "c1"}, 2,
         {u"2"_s, u"1"_s, u"8001"_s}, "TALIMA"},
    };
    const int progressivi[] = {1, 2, 8001};
    for (const auto &c : casi) {
        for (int i = 0; i < 3; ++i)
            exec(u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = ?, KQ02_CASSA = ? WHERE KQ02_COD_NUMERO_KQ01 = '26000001' "
                 "AND KQ02_COD_PROG = ?"_s,
                 {QString::fromLatin1(c.bagni[i]), QString::fromLatin1(c.casse[i]), progressivi[i]});
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(c.codice));
        sel.setCampo(51, u"26000001"_s);
        if (c.raggruppamento >= 0)
            sel.setOpzione(u"optRaggAgg"_s, c.raggruppamento);
        if (c.bagniModulo) {
            sel.setCasella(u"chkRiepilogoBagni"_s, 1);
            sel.setCampo(48, QString::fromLatin1(c.bagniModulo));
        }
        const QueryStampa q = costruisci(sel);
        EXPECT_EQ(colonna(q.query, u"KQ02_COD_PROG"_s), c.pezze) << c.nome;
    }
}

// The equal filters of the defect summaries take a code stored with the
// one blank an importer leaves after it as that code.
TEST_P(QueryProduzione, Rdf01UnCodiceSalvatoConUnBiancoDopoEUguale)
{
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = 'ART1 ' WHERE KQ01_COD_NUMERO_KQ02 = '26000004'"_s);
    exec(u"UPDATE KQ02_PEZZE SET KQ02_TESSITURA = 'T9 ' WHERE KQ02_COD_NUMERO_KQ01 = '26000001' AND KQ02_COD_PROG = 2"_s);
    const struct {
        const char *nome;
        int campo;
        const char *valore;
        QStringList dispo;
    } casi[] = {
        {"article", 10, "art1", {u"26000001"_s, u"26000001"_s, u"26000001"_s, u"26000004"_s}},
        {"weaving mill", 105, "T9", {u"26000001"_s}},
    };
    for (const auto &c : casi) {
        SelezioneStampa sel = selezioneBase(u"RDF01"_s);
        sel.setCampo(c.campo, QString::fromLatin1(c.valore));
        const QueryStampa q = costruisci(sel);
        ASSERT_TRUE(q.ok()) << q.errore.toStdString();
        EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s), c.dispo) << c.nome;
    }
}

TEST_P(QueryProduzione, Rdf01AltezzeInOrdineDiAltezza)
{
    // Widths against the pieces' order: with "Altezze" the rows of a colour
    // go by width, also under the dye-bath summary that still prints them.
    for (const auto &[prog, altezza] : {std::pair{1, "152"}, std::pair{2, "150"}, std::pair{8001, "151"}})
        exec(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = ? WHERE KQ02_COD_NUMERO_KQ01 = '26000001' AND KQ02_COD_PROG = ?"_s,
             {QString::fromLatin1(altezza), prog});
    const struct {
        const char *nome;
        const char *codice;
        bool altezze, bagni;
        QStringList pezze;
    } casi[] = {
        {"pieces in their order", "RDF01", false, false, {u"1"_s, u"2"_s, u"8001"_s, u"1"_s}},
        {"by width", "RDF02", true, false, {u"2"_s, u"8001"_s, u"1"_s, u"1"_s}},
        {"by width under the dye-bath summary", "RDF01", true, true, {u"2"_s, u"8001"_s, u"1"_s, u"1"_s}},
    };
    for (const auto &c : casi) {
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(c.codice));
        sel.setCampo(10, u"ART1"_s);
        sel.setCasella(u"RiepilogoAltezze"_s, c.altezze ? 1 : 0);
        sel.setCasella(u"chkRiepilogoBagni"_s, c.bagni ? 1 : 0);
        if (c.bagni)
            sel.setCampo(48, u"WJ"_s);
        const QueryStampa q = costruisci(sel);
        EXPECT_EQ(colonna(q.query, u"KQ02_COD_PROG"_s), c.pezze) << c.nome;
    }
}

// Under the dye-bath summaries a lot opens a group at each change of its
// text as stored: the pieces of "B1" and those of "b1" come each together,
// not in turns.
TEST_P(QueryProduzione, Rdf01BagniOgniScritturaDelLottoInsieme)
{
    for (const auto &[prog, bagno] : {std::pair{1, "B1"}, std::pair{2, "b1"}, std::pair{8001, "B1"}})
        exec(u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = ?, KQ02_SCELTA = 1 "
             "WHERE KQ02_COD_NUMERO_KQ01 = '26000001' AND KQ02_COD_PROG = ?"_s,
             {QString::fromLatin1(bagno), prog});
    for (const char *modulo : {"WJ", "TALIMA"}) {
        SCOPED_TRACE(modulo);
        SelezioneStampa sel = selezioneBase(u"RDF01"_s);
        sel.setCampo(10, u"ART1"_s);
        sel.setCasella(u"chkRiepilogoBagni"_s, 1);
        sel.setCampo(48, QString::fromLatin1(modulo));
        const QueryStampa q = costruisci(sel);
        ASSERT_TRUE(q.ok()) << q.errore.toStdString();
        const QStringList pezze = colonna(q.query, u"KQ02_COD_PROG"_s);
        const QStringList bagni = colonna(q.query, u"KQ02_BAGNO"_s);
        QStringList lotti;
        for (qsizetype i = 0; i < pezze.size(); ++i)
            lotti << bagni.value(i) + u'/' + pezze.value(i);
        EXPECT_EQ(lotti.mid(0, 3), (QStringList{u"B1/1"_s, u"B1/8001"_s, u"b1/2"_s})) << lotti.join(u' ').toStdString();
    }
}

// So does the heights summary with an article: the pieces of a work order
// whose article is written in small letters come after those of its
// capitals, not between their widths.
TEST_P(QueryProduzione, Rdf02AltezzeOgniScritturaDellArticoloInsieme)
{
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '1001', KQ01_ARTICOLO = 'art1' "
         "WHERE KQ01_COD_NUMERO_KQ02 = '26000004'"_s);
    for (const auto &[dispo, prog, altezza] : {std::tuple{"26000001", 1, "152"}, std::tuple{"26000001", 2, "150"},
                                               std::tuple{"26000001", 8001, "150"}, std::tuple{"26000004", 1, "151"}})
        exec(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = ? WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
             {QString::fromLatin1(altezza), QString::fromLatin1(dispo), prog});
    SelezioneStampa sel = selezioneBase(u"RDF02"_s);
    sel.setCampo(10, u"ART1"_s);
    sel.setCasella(u"RiepilogoAltezze"_s, 1);
    const QueryStampa q = costruisci(sel);
    ASSERT_TRUE(q.ok()) << q.errore.toStdString();
    EXPECT_EQ(colonna(q.query, u"KQ01_COD_NUMERO_KQ02"_s),
              QStringList({u"26000001"_s, u"26000001"_s, u"26000001"_s, u"26000004"_s}));
    EXPECT_EQ(colonna(q.query, u"KQ02_ALTEZZA_P"_s), QStringList({u"150"_s, u"150"_s, u"152"_s, u"151"_s}));
}

TEST_P(QueryProduzione, Rdf03DifettiDiUnaDisposizione)
{
    // The grade counts only as a number above 0: "0", blank or text set no condition.
    const struct {
        const char *scelta;
        QStringList metri;
    } casi[] = {
        {"", {u"2"_s, u"5"_s}},
        {"0", {u"2"_s, u"5"_s}},
        {"x", {u"2"_s, u"5"_s}},
        {"2", {}},
    };
    for (const auto &c : casi) {
        SelezioneStampa sel = selezioneBase(u"RDF03"_s);
        sel.setCampo(2, u"26000001"_s);
        sel.setCampo(29, QString::fromLatin1(c.scelta));
        EXPECT_EQ(colonna(costruisci(sel).query, u"KQ03_DA_METRI"_s), c.metri) << c.scelta;
    }
}

// A work order whose code was stored with a blank after it, on the work
// order, its pieces and its defects alike, is found under the code typed.
TEST_P(QueryProduzione, Rdf03DisposizioneConUnoSpazioDopo)
{
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600001 ' WHERE KQ01_COD_NUMERO_KQ02 = '26000001'"_s);
    exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600001 ' WHERE KQ02_COD_NUMERO_KQ01 = '26000001'"_s);
    exec(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = '2600001 ' WHERE KQ03_COD_NUMERO_KQ02 = '26000001'"_s);
    SelezioneStampa sel = selezioneBase(u"RDF03"_s);
    sel.setCampo(2, u"2600001"_s);
    EXPECT_EQ(colonna(costruisci(sel).query, u"KQ03_DA_METRI"_s), (QStringList{u"2"_s, u"5"_s}));
}

// A defect code its group keeps under both spellings, two entries ("BUC"
// Buco, "BUC " Nodo): each defect once, with its own code's description.
TEST_P(QueryProduzione, Rdf03CodiceDifettoSottoDueGrafie)
{
    exec(u"INSERT INTO KQ08_TABDIFETTI (KQ08_CODDIF, KQ08_GRPDIF, KQ08_DESC_DIF) VALUES ('BUC ', 'A', 'Nodo')"_s);
    exec(u"UPDATE KQ03_DIFETTI SET KQ03_DIFETTO_KQ08 = 'BUC ' WHERE KQ03_COD_NUMERO_KQ02 = '26000001' "
         "AND KQ03_DA_METRI = 2"_s);
    SelezioneStampa sel = selezioneBase(u"RDF03"_s);
    sel.setCampo(2, u"26000001"_s);
    const QueryStampa q = costruisci(sel);
    QStringList righe;
    const QStringList metri = colonna(q.query, u"KQ03_DA_METRI"_s), descrizioni = colonna(q.query, u"KQ08_DESC_DIF"_s);
    for (qsizetype i = 0; i < metri.size(); ++i)
        righe << metri[i] + u'|' + descrizioni.value(i);
    righe.sort();
    EXPECT_EQ(righe, (QStringList{u"2|Nodo"_s, u"5|Buco"_s}));
}

// The list opens a block at each change of the piece's comment as stored,
// which the column sorts without letter case: the pieces of "AB" and of
// "ab" each come together, the same way first on either engine.
TEST_P(QueryProduzione, Rdf03UnBloccoPerScritturaDelCommento)
{
    exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S', KQ02_COMMENTO = CASE KQ02_COD_PROG WHEN 2 THEN 'ab' ELSE 'AB' END "
         "WHERE KQ02_COD_NUMERO_KQ01 = '26000001'"_s);
    exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_GRPDIF, "
         "KQ03_DA_METRI) VALUES ('26000001', 2, 'BUC', 'A', 1), ('26000001', 8001, 'BUC', 'A', 1)"_s);
    SelezioneStampa sel = selezioneBase(u"RDF03"_s);
    sel.setCampo(2, u"26000001"_s);
    EXPECT_EQ(colonna(costruisci(sel).query, u"KQ02_COD_PROG"_s), (QStringList{u"1"_s, u"1"_s, u"8001"_s, u"2"_s}));
}

// Work order 2600009, a code of seven characters, whose piece an importer
// stored with the blank after the code, and the piece's defect without it
// and with its defect code in small letters and a blank: the plans, the
// summaries and the production prints find the piece's work order, its
// pieces, the defect's piece and its description.
TEST_P(QueryProduzione, UnaPezzaNellAltraScritturaDelCodice)
{
    scheda(u"2600009"_s, u"1009"_s, DbValue(QDate(2026, 3, 10)), u"A"_s, u"ART7"_s, 70);
    pezza({"2600009 ", 1, 40, QDate(2026, 3, 12), "luca", 900, 0, "TESS A"});
    exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_GRPDIF, "
         "KQ03_DA_METRI) VALUES ('2600009', 1, 'buc ', 'A', 3)"_s);
    const struct {
        const char *codice;
        Profilo profilo;
        const char *colonna;
        QStringList attese; // sorted
    } casi[] = {
        {"LST10", Profilo::Completo, "MtFatturare", {u"40"_s}},
        {"RDF01", Profilo::Completo, "KQ02_COD_PROG", {u"1"_s}},
        {"RDF03", Profilo::Completo, "KQ02_COD_PROG", {u"1"_s}},
        {"RDF03", Profilo::Completo, "KQ08_DESC_DIF", {u"Buco"_s}},
        {"PROD1", Profilo::Completo, "KQ01_COD_NUMERO_KQ02", {u"2600009"_s}},
        {"PROO1", Profilo::Completo, "KQ01_ARTICOLO", {u"ART7"_s, u"O'Brien%_x"_s}},
        {"PROD7", Profilo::Completo, "CLIENTE", {u"1005"_s, u"1009"_s}},
        {"PROD7", Profilo::Ridotto, "CLIENTE", {u"1005"_s, u"1009"_s}},
    };
    for (const auto &c : casi) {
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(c.codice));
        sel.setCampo(2, u"2600009"_s);
        sel.setCampo(3, u"2600009"_s);
        sel.setCampo(58, u"luca"_s);
        const QueryStampa q = costruisci(sel, c.profilo);
        ASSERT_TRUE(q.ok()) << c.codice << " " << qPrintable(q.errore);
        EXPECT_EQ(ordinati(colonna(q.query, QString::fromLatin1(c.colonna))), c.attese)
            << c.codice << " " << int(c.profilo) << " " << c.colonna;
    }
    // The work still to do of the customer: its load less the piece's metres.
    SelezioneStampa sel = selezioneBase(u"GANT2"_s);
    const QueryStampa q = costruisci(sel);
    const QStringList clienti = colonna(q.query, u"Cli"_s);
    const QStringList daFare = colonna(q.query, u"DaFare2"_s);
    ASSERT_TRUE(clienti.contains(u"1009"_s));
    EXPECT_EQ(daFare.value(clienti.indexOf(u"1009"_s)), u"30"_s);
}

// Two work orders kept under both spellings of one number ("2600009" and
// "2600009 "), each with a piece of its own: the delivery plan, the
// productivity per article and the margins count, list and price each
// piece once, under its own work order.
TEST_P(QueryProduzione, DueGrafieDellaDisposizioneOgnunaLeSuePezze)
{
    for (const QString &numero : {u"2600009"_s, u"2600009 "_s})
        scheda(numero, u"1009"_s, DbValue(QDate(2026, 3, 10)), u"A"_s, u"ART7"_s, 70);
    pezza({"2600009", 1, 40, QDate(2026, 3, 12), "luca", 900, 0, "TESS A"});
    pezza({"2600009 ", 1, 25, QDate(2026, 3, 12), "luca", 600, 0, "TESS A"});
    exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_GRPDIF, "
         "KQ03_DA_METRI) VALUES ('2600009', 1, 'BUC', 'A', 3), ('2600009 ', 1, 'BUC', 'A', 7)"_s);
    const struct {
        const char *codice;
        Profilo profilo;
        QStringList colonne; // each row is their values joined by "|"
        QStringList attese;  // sorted
    } casi[] = {
        {"LST10",
         Profilo::Completo,
         {u"KQ01_COD_NUMERO_KQ02"_s, u"MtFatturare"_s, u"Importo"_s},
         {u"2600009 |25|50"_s, u"2600009|40|80"_s}},
        // Beside the fixture's piece of the operator on another article.
        {"PROO1",
         Profilo::Completo,
         {u"KQ01_ARTICOLO"_s, u"PEZZE"_s, u"METRI"_s},
         {u"ART7|2|65"_s, u"O'Brien%_x|1|50"_s}},
        {"PROD7",
         Profilo::Completo,
         {u"KQ02_COD_PROG"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"FATTURATO"_s},
         {u"1|26000002|100"_s, u"1|2600009 |50"_s, u"1|2600009|80"_s}},
        // The line the margins' layout closes per work order: one for each.
        {"PROD7",
         Profilo::Completo,
         {u"DISPO"_s, u"FATTURATO"_s},
         {u"26000002|100"_s, u"2600009 |50"_s, u"2600009|80"_s}},
        {"PROD8",
         Profilo::Completo,
         {u"DISPO"_s, u"FATTURATO"_s},
         {u"26000002|100"_s, u"2600009 |50"_s, u"2600009|80"_s}},
        // The defects of the work order typed, of its own piece, alone.
        {"RDF03",
         Profilo::Completo,
         {u"KQ03_DA_METRI"_s, u"KQ02_COD_NUMERO_KQ01"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_MT_CARICO"_s},
         {u"3|2600009|2600009|70"_s}},
        // The line of the work order each piece goes under: the twins two
        // lines, each with its own piece, the one with the blank named so.
        {"PROD7", Profilo::Completo, {u"DISPO"_s, u"METRI"_s}, {u"26000002|50"_s, u"2600009 |25"_s, u"2600009|40"_s}},
        {"PROD8", Profilo::Completo, {u"DISPO"_s, u"METRI"_s}, {u"26000002|50"_s, u"2600009 |25"_s, u"2600009|40"_s}},
        {"PROD7", Profilo::Ridotto, {u"Dispo"_s, u"METRI"_s}, {u"26000002|50"_s, u"2600009 |25"_s, u"2600009|40"_s}},
        {"PROD8", Profilo::Ridotto, {u"Dispo"_s, u"METRI"_s}, {u"26000002|50"_s, u"2600009 |25"_s, u"2600009|40"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.codice) + " " + std::to_string(int(c.profilo)));
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(c.codice));
        sel.setCampo(2, u"2600009"_s);
        sel.setCampo(3, u"2600009"_s);
        sel.setCampo(58, u"luca"_s);
        const QueryStampa q = costruisci(sel, c.profilo);
        ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
        QList<QStringList> valori;
        for (const QString &nome : c.colonne)
            valori << colonna(q.query, nome);
        QStringList righe;
        for (qsizetype i = 0; i < valori.first().size(); ++i) {
            QStringList r;
            for (const QStringList &v : valori)
                r << v.value(i);
            righe << r.join(u'|');
        }
        EXPECT_EQ(ordinati(righe), c.attese);
    }
}

TEST_P(QueryProduzione, Prod1PezzePerOperatore)
{
    const struct {
        const char *codice;
        Profilo profilo;
        const char *operatore;
        const char *da;
        int righe;
    } casi[] = {
        {"PROD1", Profilo::Completo, "", "01/01/2026", 3},  // returns 8000-8999 left out
        {"PROD1", Profilo::Ridotto, "", "01/01/2026", 4},   // the reduced form keeps them
        {"PROD1", Profilo::Completo, " mario ", "01/01/2026", 2},
        {"PROD3", Profilo::Completo, "", "01/01/2026", 4},
        {"PROD3", Profilo::Completo, "", "01/01/2000", 6},  // 2025's piece, and the order without pieces
    };
    for (const auto &c : casi) {
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(c.codice));
        sel.setCampo(58, QString::fromLatin1(c.operatore));
        sel.setCampo(11, QString::fromLatin1(c.da));
        const QueryStampa q = costruisci(sel, c.profilo);
        const QStringList anni = colonna(q.query, u"Anno"_s);
        EXPECT_EQ(anni.size(), c.righe) << c.codice << " " << c.operatore << " " << c.da;
    }
    SelezioneStampa sel = selezioneBase(u"PROD3"_s);
    sel.setCampo(11, u"01/01/2000"_s);
    EXPECT_TRUE(colonna(costruisci(sel).query, u"Anno"_s).contains(u"2000"_s));

    // Among the rows without an operator, the work order without pieces
    // (no piece number) comes before the numbered piece, on both engines.
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI, KQ02_DATA_LAV) "
         "VALUES ('26000004', 2, 402, 10, ?)"_s,
         {DbValue(QDate(2026, 3, 14))});
    EXPECT_EQ(colonna(costruisci(sel).query, u"KQ01_COD_NUMERO_KQ02"_s).mid(0, 2),
              QStringList({u"26000003"_s, u"26000004"_s}));
}

// The default period is one day (today to today): the last day counts
// whole, whatever time of it a piece was inspected at.
TEST_P(QueryProduzione, UltimoGiornoIntero)
{
    const struct {
        int prog;
        QDateTime lavorata;
    } pezze[] = {
        {10, QDateTime(QDate(2026, 3, 19), QTime(23, 59))}, {11, QDateTime(QDate(2026, 3, 20), QTime(0, 0))},
        {12, QDateTime(QDate(2026, 3, 20), QTime(12, 10))}, {13, QDateTime(QDate(2026, 3, 20), QTime(23, 59, 59))},
        {14, QDateTime(QDate(2026, 3, 21), QTime(0, 0))},
    };
    for (const auto &p : pezze)
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI, "
             "KQ02_DATA_LAV, KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_SCELTA, KQ02_MACCHINA) "
             "VALUES ('26000001', ?, ?, 10, ?, 'mario', 600, 600, 1, 'Z1')"_s,
             {p.prog, 900 + p.prog, DbValue(p.lavorata)});
    const struct {
        const char *codice;
        const char *da;
        const char *a;
        QStringList attese;
    } casi[] = {
        {"PROD1", "20/03/2026", "20/03/2026", {u"11"_s, u"12"_s, u"13"_s}},
        {"PROD3", "20/03/2026", "20/03/2026", {u"11"_s, u"12"_s, u"13"_s}},
        {"PROD7", "20/03/2026", "20/03/2026", {u"11"_s, u"12"_s, u"13"_s}},
        {"PROD1", "19/03/2026", "20/03/2026", {u"10"_s, u"11"_s, u"12"_s, u"13"_s}},
        {"PROD1", "21/03/2026", "21/03/2026", {u"14"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.codice) + " " + c.da + " " + c.a);
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(c.codice));
        sel.setCampo(11, QString::fromLatin1(c.da));
        sel.setCampo(12, QString::fromLatin1(c.a));
        const QueryStampa q = costruisci(sel);
        ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
        QStringList progressivi = colonna(q.query, u"KQ02_COD_PROG"_s);
        std::sort(progressivi.begin(), progressivi.end());
        EXPECT_EQ(progressivi, c.attese);
    }
}

TEST_P(QueryProduzione, ProduttivitaEOrologio)
{
    SelezioneStampa sel = selezioneBase(u"PROD5"_s);
    QueryStampa q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"Codice"_s), QStringList({u"Z1"_s}));
    EXPECT_EQ(colonna(q.query, u"TGlobale"_s), QStringList({u"60"_s}));
    EXPECT_EQ(colonna(q.query, u"METRI"_s), QStringList({u"95"_s}));
    EXPECT_EQ(colonna(q.query, u"MTMING"_s), QStringList({u"1.58"_s}));

    sel = selezioneBase(u"PROD6"_s);
    q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"Codice"_s), QStringList({u"LUCA"_s, u"MARIO"_s}));
    EXPECT_EQ(colonna(q.query, u"MTMING"_s), QStringList({u"1.67"_s, u"1.5"_s}));

    sel = selezioneBase(u"PROO1"_s);
    q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"PEZZE"_s), QStringList({u"1"_s, u"2"_s}));

    sel = selezioneBase(u"PROD4"_s);
    sel.setCampo(58, u"Mario"_s);
    q = costruisci(sel);
    EXPECT_EQ(colonna(q.query, u"Operatore"_s), QStringList({u"MARIO"_s}));
    EXPECT_EQ(colonna(q.query, u"TGlobale"_s), QStringList({u"20"_s}));
    EXPECT_EQ(colonna(q.query, u"TTotale"_s), QStringList({u"480"_s}));

    sel = selezioneBase(u"LGOPE"_s);
    sel.setCampo(58, u" MARIO "_s);
    EXPECT_EQ(colonna(costruisci(sel).query, u"KQ26_DENTRO"_s), QStringList({u"08:00"_s}));
}

TEST_P(QueryProduzione, UnCodiceScrittoConSpaziEUnaRigaSola)
{
    // The same station and operator, stored once as typed at the station
    // and once with blanks around it: one row each, as the code is shown.
    const struct {
        int prog;
        const char *operatore, *macchina;
    } pezze[] = {{20, "mario", "Z1"}, {21, " Mario ", "z1 "}};
    for (const auto &p : pezze)
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_MACCHINA, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) "
             "VALUES ('26000001', ?, 10, ?, ?, ?, 600, 600)"_s,
             {p.prog, DbValue(QDate(2030, 6, 3)), QString::fromLatin1(p.operatore), QString::fromLatin1(p.macchina)});
    const struct {
        const char *codice, *atteso;
    } casi[] = {{"PROD5", "Z1"}, {"PROD6", "MARIO"}, {"PROO1", "MARIO"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(c.codice));
        sel.setCampo(11, u"01/06/2030"_s);
        sel.setCampo(12, u"30/06/2030"_s);
        const QueryStampa q = costruisci(sel);
        ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
        EXPECT_EQ(colonna(q.query, u"Codice"_s), QStringList{QString::fromLatin1(c.atteso)});
        EXPECT_EQ(colonna(q.query, u"TGlobale"_s), QStringList{u"20"_s});
        EXPECT_EQ(colonna(q.query, u"METRI"_s), QStringList{u"20"_s});
    }
}

// The day's minutes of an operator beside the time clock count the pieces
// whose operator code was stored with blanks around it too, as the other
// productivity prints count them, and the pieces the station dated with the
// time of day they were finished: the clock's day holds them whole.
TEST_P(QueryProduzione, Prod4ContaLePezzeDelGiornoDellOperatore)
{
    const struct {
        const char *nome;
        const char *operatore;
        QDateTime fatta;
    } casi[] = {
        {"operator with blanks around", " Mario ", QDateTime(QDate(2026, 3, 12), QTime(0, 0))},
        {"finished in the afternoon", "MARIO", QDateTime(QDate(2026, 3, 12), QTime(14, 30))},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 40"_s);
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES ('26000001', 40, 10, ?, ?, 600, 600)"_s,
             {DbValue(c.fatta), QString::fromLatin1(c.operatore)});
        SelezioneStampa sel = selezioneBase(u"PROD4"_s);
        const QueryStampa q = costruisci(sel);
        ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
        EXPECT_EQ(colonna(q.query, u"Operatore"_s), QStringList({u"MARIO"_s}));
        EXPECT_EQ(colonna(q.query, u"TGlobale"_s), QStringList({u"30"_s}));
    }
}

// An operator's work on one article is one row of PROO1 whether the work
// order keeps the article as typed or with the blank an importer leaves
// after it.
TEST_P(QueryProduzione, Proo1UnArticoloConUnoSpazioDopoEUnaRigaSola)
{
    scheda(u"26000009"_s, u"1001"_s, DbValue(QDate(2030, 6, 1)), u"A"_s, u"ART1 "_s, 10);
    for (const char *dispo : {"26000001", "26000009"})
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_BONIFICO) "
             "VALUES (?, 30, 10, ?, 'MARIO', 600, 600, 1)"_s,
             {QString::fromLatin1(dispo), DbValue(QDate(2030, 6, 3))});
    SelezioneStampa sel = selezioneBase(u"PROO1"_s);
    sel.setCampo(11, u"01/06/2030"_s);
    sel.setCampo(12, u"30/06/2030"_s);
    const QueryStampa q = costruisci(sel);
    ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
    EXPECT_EQ(colonna(q.query, u"KQ01_ARTICOLO"_s), QStringList{u"ART1"_s});
    EXPECT_EQ(colonna(q.query, u"PEZZE"_s), QStringList{u"2"_s});
    EXPECT_EQ(colonna(q.query, u"METRI"_s), QStringList{u"20"_s});
}

// Two work orders kept under both spellings of one number, of two
// articles: each piece counts once, under its own work order's article,
// never under the twin's too.
TEST_P(QueryProduzione, Proo1DueGrafieDellaDisposizioneOgniPezzaUnaVolta)
{
    scheda(u"2600010"_s, u"1001"_s, DbValue(QDate(2030, 6, 1)), u"A"_s, u"ARTX"_s, 10);
    scheda(u"2600010 "_s, u"1001"_s, DbValue(QDate(2030, 6, 1)), u"A"_s, u"ARTY"_s, 10);
    for (const auto &[dispo, prog, metri] : {std::tuple{"2600010", 1, 10}, std::tuple{"2600010 ", 2, 7}})
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_BONIFICO) "
             "VALUES (?, ?, ?, ?, 'MARIO', 600, 600, 1)"_s,
             {QString::fromLatin1(dispo), prog, metri, DbValue(QDate(2030, 6, 3))});
    SelezioneStampa sel = selezioneBase(u"PROO1"_s);
    sel.setCampo(11, u"01/06/2030"_s);
    sel.setCampo(12, u"30/06/2030"_s);
    const QueryStampa q = costruisci(sel);
    ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
    EXPECT_EQ(colonna(q.query, u"KQ01_ARTICOLO"_s), (QStringList{u"ARTX"_s, u"ARTY"_s}));
    EXPECT_EQ(colonna(q.query, u"PEZZE"_s), (QStringList{u"1"_s, u"1"_s}));
    EXPECT_EQ(colonna(q.query, u"METRI"_s), (QStringList{u"10"_s, u"7"_s}));
}

// A work order whose pieces an importer stored with the blank after its code
// and the station without it is one line of the reduced margin prints, with
// the metres and times of all its pieces.
TEST_P(QueryProduzione, MarginiRidottiUnaRigaPerDispoComunqueScritta)
{
    scheda(u"2600009"_s, u"1009"_s, DbValue(QDate(2026, 3, 10)), u"A"_s, u"ART7"_s, 70);
    pezza({"2600009 ", 1, 40, QDate(2026, 3, 12), "luca", 900, 0, "TESS A"});
    pezza({"2600009", 2, 30, QDate(2026, 3, 12), "luca", 600, 0, "TESS A"});
    const struct {
        const char *codice;
        QStringList metri, tempo;
    } casi[] = {
        {"PROD7", {u"50"_s, u"70"_s}, {u"1800"_s, u"1500"_s}},
        {"PROD8", {u"50"_s, u"70"_s}, {u"1860"_s, u"1620"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(c.codice));
        sel.setCampo(58, u"luca"_s);
        const QueryStampa q = costruisci(sel, Profilo::Ridotto);
        ASSERT_TRUE(q.ok()) << qPrintable(q.errore);
        // Beside the fixture's work order of the operator.
        EXPECT_EQ(colonna(q.query, u"Dispo"_s), (QStringList{u"26000002"_s, u"2600009"_s}));
        EXPECT_EQ(colonna(q.query, u"METRI"_s), c.metri);
        EXPECT_EQ(colonna(q.query, u"TGlobale"_s), c.tempo);
    }
}

TEST_P(QueryProduzione, MarginiEConservaIlCostoOrario)
{
    // Full form: one row per piece of the period.
    SelezioneStampa sel = selezioneBase(u"PROD7"_s);
    EXPECT_EQ(colonna(costruisci(sel).query, u"METRI"_s).size(), 4);
    // Reduced form: per work order, pieces of a minute or less left out,
    // times in seconds as the full form's rows give them...
    QueryStampa q = costruisci(sel, Profilo::Ridotto);
    EXPECT_EQ(colonna(q.query, u"CLIENTE"_s), QStringList({u"1001"_s, u"1005"_s}));
    EXPECT_EQ(colonna(q.query, u"TGlobale"_s), QStringList({u"1800"_s, u"1800"_s}));
    EXPECT_EQ(colonna(q.query, u"KQ02_COD_NUMERO_KQ01"_s).size(), 2);
    // ...and PROD8 counts a minute more per piece.
    sel = selezioneBase(u"PROD8"_s);
    sel.setCampo(74, u"12,5"_s);
    q = costruisci(sel, Profilo::Ridotto);
    EXPECT_EQ(colonna(q.query, u"TGlobale"_s), QStringList({u"2040"_s, u"1860"_s}));
    EXPECT_EQ(LeggiIni(u"TarnoZT.ini"_s, u"Varie"_s, u"CostoOra"_s), u"12,5"_s);
    // A cost that is not a number would print every margin at no cost: the
    // print stops, and the cost kept is the last one that read.
    for (Profilo p : {Profilo::Completo, Profilo::Ridotto}) {
        sel.setCampo(74, u"12,5 euro"_s);
        q = costruisci(sel, p);
        EXPECT_EQ(q.errore, u"Il valore del campo \"Costo orario zerirad\" non è un numero valido"_s);
        EXPECT_TRUE(q.query.sql.isEmpty());
        EXPECT_EQ(LeggiIni(u"TarnoZT.ini"_s, u"Varie"_s, u"CostoOra"_s), u"12,5"_s);
    }

    // PROD9: invoiced pieces by invoice date; the cost is kept even when
    // the dates stop the print.
    exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 5, KQ02_FATDAT = ? WHERE KQ02_COD_NUMERO_KQ01 = '26000002'"_s,
         {DbValue(QDate(2026, 5, 10))});
    sel = selezioneBase(u"PROD9"_s);
    EXPECT_EQ(colonna(costruisci(sel).query, u"DISPO"_s), QStringList({u"26000002"_s}));
    // An invoiced piece without invoice date counts as invoiced on
    // 1 January 2000; one with invoice number 0 is not invoiced.
    exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 6, KQ02_FATDAT = NULL WHERE KQ02_COD_NUMERO_KQ01 = '26000004'"_s);
    exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 0, KQ02_FATDAT = ? WHERE KQ02_COD_NUMERO_KQ01 = '26000001'"_s,
         {DbValue(QDate(2026, 5, 10))});
    EXPECT_EQ(colonna(costruisci(sel).query, u"DISPO"_s), QStringList({u"26000002"_s}));
    sel.setCampo(11, u"01/01/2000"_s);
    EXPECT_EQ(ordinati(colonna(costruisci(sel).query, u"DISPO"_s)), QStringList({u"26000002"_s, u"26000004"_s}));
    sel.setCampo(11, u"01/01/2026"_s);
    sel.setCampo(74, u"7"_s);
    sel.setCampo(12, u"31/12"_s + u"/abcd"_s);
    q = costruisci(sel);
    EXPECT_EQ(q.errore, u"Il campo \"A data FT\" non contiene una data valida (gg/mm/aaaa)."_s);
    EXPECT_EQ(LeggiIni(u"TarnoZT.ini"_s, u"Varie"_s, u"CostoOra"_s), u"7"_s);
}

TEST_P(QueryProduzione, DataNonValidaFermaSenzaQuery)
{
    for (const char *codice : {"PROD1", "PROD4", "PROD5", "PROD7", "LGOPE"}) {
        SelezioneStampa sel = selezioneBase(QString::fromLatin1(codice));
        sel.setCampo(11, QString());
        const QueryStampa q = costruisci(sel);
        EXPECT_EQ(q.errore, u"Il campo \"Da Data prod.\" non contiene una data valida (gg/mm/aaaa)."_s) << codice;
        EXPECT_TRUE(q.query.sql.isEmpty());
    }
}

TEST_P(QueryProduzione, ValoriOstiliMaiNellaQuery)
{
    const QString ostili[] = {u"O'Brien"_s, u"%' OR 1=1 --"_s};
    const int campi[] = {0, 2, 3, 10, 17, 18, 20, 28, 29, 30, 38, 39, 51, 58, 104, 105};
    for (const QString &v : ostili) {
        for (Profilo profilo : {Profilo::Completo, Profilo::Ridotto}) {
            for (const char *codice : kCodiciProduzione) {
                SelezioneStampa sel = selezioneBase(QString::fromLatin1(codice));
                for (int c : campi)
                    sel.setCampo(c, v);
                sel.setCasella(u"chkRiepilogoBagni"_s, 1);
                sel.setCampo(48, u"TALIMA"_s);
                const QueryStampa q = costruisci(sel, profilo);
                ASSERT_TRUE(q.ok()) << codice;
                EXPECT_FALSE(q.query.sql.contains(v)) << codice;
                EXPECT_FALSE(q.queryAltezze.sql.contains(v)) << codice;
                QString errore;
                EXPECT_TRUE(esegue(q.query, &errore)) << codice << " " << qPrintable(errore);
            }
        }
    }
    // The operator is matched literally: "O'Brien" is nobody.
    SelezioneStampa sel = selezioneBase(u"PROD6"_s);
    sel.setCampo(58, u"O'Brien"_s);
    EXPECT_TRUE(colonna(costruisci(sel).query, u"Codice"_s).isEmpty());
}

TZ_INSTANTIATE_DB_TEST(QueryProduzione);

} // namespace
} // namespace tz::stampe::test_elenchi
