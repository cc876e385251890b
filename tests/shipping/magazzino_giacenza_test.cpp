// The stock of the work orders on a day, on both engines: hand-computed
// figures around the delivery dates, the register of stock per work order
// (golden dump and side-file lines), and a failed read stopping the report.
#include "shipping/magazzino/actgiacmagazzinodispo.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/report/document.h"
#include "shipping/shippingarea.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <chrono>
#include <stdexcept>
#include <gtest/gtest.h>
#include <thread>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::magazzino;

const QDate kOggi(2026, 3, 20);

// Work order 26000101 (state "C", 1000 m loaded, customer C1, ART1):
//   prog 1     100 m grade 1, inspected 01/03, note of 10/03
//   prog 2     200 m grade 2, inspected 05/03, note of 15/03
//   prog 3     300 m grade 1, inspected 06/03, note of 16/03
//   prog 8001   50 m grade 1 (unworked return), inspected 07/03, note of 10/03
//   prog 4  150,04 m grade 9, inspected 08/03, on no list
//   prog 5      40 m grade 3, no inspection date, on a list without a note
// Work order 26000102 (state "S", 500 m, C1, ART1): 200 + 300 m inspected
//   01/03 and 02/03, both on the note of 12/03.
// Work order 26000103 (state "A", 300 m, C2, ART2): no pieces.
class MagazzinoGiacenza : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerShippingArea);
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
        dispo(u"26000101"_s, u"C"_s, 1000, u"C1"_s, u"ART1"_s);
        dispo(u"26000102"_s, u"S"_s, 500, u"C1"_s, u"ART1"_s);
        dispo(u"26000103"_s, u"A"_s, 300, u"C2"_s, u"ART2"_s);
        lista(1, u"11"_s, QDate(2026, 3, 10));
        lista(2, u"12"_s, QDate(2026, 3, 15));
        lista(3, u"13"_s, QDate(2026, 3, 16));
        lista(4, u"14"_s, QDate(2026, 3, 12));
        lista(5, u"0"_s, {});
        pezza(u"26000101"_s, 1, Amount(100), 1, QDate(2026, 3, 1), 1);
        pezza(u"26000101"_s, 2, Amount(200), 2, QDate(2026, 3, 5), 2);
        pezza(u"26000101"_s, 3, Amount(300), 1, QDate(2026, 3, 6), 3);
        pezza(u"26000101"_s, 8001, Amount(50), 1, QDate(2026, 3, 7), 1);
        pezza(u"26000101"_s, 4, *Amount::fromDecimalString(u"150.04"), 9, QDate(2026, 3, 8), 0);
        pezza(u"26000101"_s, 5, Amount(40), 3, {}, 5);
        pezza(u"26000102"_s, 1, Amount(200), 1, QDate(2026, 3, 1), 4);
        pezza(u"26000102"_s, 2, Amount(300), 1, QDate(2026, 3, 2), 4);
    }
    void TearDown() override
    {
        globals().PiePagina = m_piede;
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void dispo(const QString &numero, const QString &stato, int caricati, const QString &cliente, const QString &art)
    {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, numero},
                                  {u"KQ01_STATO"_s, stato},
                                  {u"KQ01_MT_CARICO"_s, Amount(caricati)},
                                  {u"KQ01_CLIENTE"_s, cliente},
                                  {u"KQ01_ARTICOLO"_s, art},
                                  {u"KQ01_DISEGNO"_s, u"D1"_s},
                                  {u"KQ01_COLORE"_s, u"V1"_s},
                                  {u"KQ01_ALTEZZA"_s, u"150"_s},
                                  {u"KQ01_DATA"_s, QDate(2026, 2, 20)}});
    }
    void lista(int id, const QString &bolla, QDate data)
    {
        RecordValues v{{u"KQ04_NUM_PACKL_KQ02"_s, id}, {u"KQ04_N_BOLLA"_s, bolla}, {u"KQ04_ANNO_B"_s, u"2026"_s}};
        if (data.isValid())
            v.append({u"KQ04_DATA_B"_s, data});
        scrivi(u"KQ04_PACKINGLIST"_s, v);
    }
    void pezza(const QString &numero, int prog, Amount metri, int scelta, QDate visitata, int lista)
    {
        RecordValues v{{u"KQ02_COD_NUMERO_KQ01"_s, numero},
                       {u"KQ02_COD_PROG"_s, prog},
                       {u"KQ02_MT_LORDI"_s, metri},
                       {u"KQ02_SCELTA"_s, scelta},
                       {u"KQ02_NUM_PACKL_KQ04"_s, lista}};
        if (visitata.isValid())
            v.append({u"KQ02_DATA_LAV"_s, visitata});
        scrivi(u"KQ02_PEZZE"_s, v);
    }
    static QString sqlDispo()
    {
        return u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, 'Cliente ' || KQ01_CLIENTE AS CG16_RAGSOANAG, "
               "KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, KQ01_ALTEZZA, KQ01_MT_CARICO, KQ01_STATO, KQ01_D_VISITATA, "
               "KQ01_DATA "
               "FROM KQ01_SCHEDE ORDER BY CG16_RAGSOANAG, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, "
               "KQ01_COD_NUMERO_KQ02"_s;
    }
    GiacenzaDispo giacenza(const QString &numero, QDate giorno, bool daVisitati)
    {
        QString errore;
        const std::optional<FotoMagazzino> f = leggiFotoMagazzino(conn(), sqlDispo(), {}, &errore);
        EXPECT_TRUE(f) << errore.toStdString();
        if (!f)
            return {};
        for (std::size_t i = 0; i < f->righe.size(); ++i) {
            const DispoMagazzino d = f->dispo([&](const QString &c) {
                for (int k = 0; k < f->colonne.size(); ++k)
                    if (f->colonne[k].compare(c, Qt::CaseInsensitive) == 0)
                        return f->righe[i][std::size_t(k)];
                return DbValue();
            });
            if (d.numero == numero)
                return calcolaGiacenza(d, giorno, kOggi, ProfiloGiacenza{RegolaChiusura::DallePezze, daVisitati});
        }
        ADD_FAILURE() << "no work order " << numero.toStdString();
        return {};
    }
    template <class Layout = ActGiacMagazzinoDispo>
    std::unique_ptr<Layout> registro(QDate giorno, const OpzioniGiacenza &o)
    {
        auto l = std::make_unique<Layout>();
        l->dataControl.connectionString = conn();
        l->dataControl.source = sqlDispo();
        l->env.now = [] { return QDateTime(kOggi, QTime(9, 30)); };
        l->opzioni = o;
        l->setText(u"lblSitGiorno"_s, giorno.toString(u"dd/MM/yyyy"_s));
        return l;
    }
    QString m_piede;
};

TEST_P(MagazzinoGiacenza, GiacenzaGiornoPerGiorno)
{
    // Work order 26000105 (state "A", 400 m): 100 m inspected 01/03 on a
    // delivery note without a date, delivered whatever the day.
    dispo(u"26000105"_s, u"A"_s, 400, u"C3"_s, u"ART3"_s);
    lista(20, u"20"_s, {});
    pezza(u"26000105"_s, 1, Amount(100), 1, QDate(2026, 3, 1), 20);
    // Work order 26000106 (state "C", 300 m): 100 m inspected on 15/03 at
    // ten, on no list. The days compare with their midnight: on the 15th the
    // piece is inspected after the day began, on the 16th before it.
    dispo(u"26000106"_s, u"C"_s, 300, u"C3"_s, u"ART3"_s);
    pezza(u"26000106"_s, 1, Amount(100), 1, {}, 0);
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_DATA_LAV = ? WHERE KQ02_COD_NUMERO_KQ01 = '26000106'"_s,
                           {QDateTime(QDate(2026, 3, 15), QTime(10, 0))}))
            << q.lastError().toStdString();
    }
    // Work order 26000107 (state "A", 500 m): the progressives around the
    // unworked returns, 7999 and 9000 inspected, 8000 and 8999 not.
    dispo(u"26000107"_s, u"A"_s, 500, u"C3"_s, u"ART3"_s);
    for (const auto &[prog, metri] : {std::pair{7999, 10}, {8000, 20}, {8999, 40}, {9000, 80}})
        pezza(u"26000107"_s, prog, Amount(metri), 1, QDate(2026, 3, 1), 0);
    // State letters in lower case, as the state column compares them in
    // either case: 26000108 open with no pieces, 26000109 closed with 100 m
    // inspected on 01/03 on no list.
    dispo(u"26000108"_s, u"a"_s, 400, u"C3"_s, u"ART3"_s);
    dispo(u"26000109"_s, u"c"_s, 300, u"C3"_s, u"ART3"_s);
    pezza(u"26000109"_s, 1, Amount(100), 1, QDate(2026, 3, 1), 0);
    struct Caso {
        const char16_t *dispo;
        QDate giorno;
        bool daVisitati;
        Situazione situazione;
        const char *rilevati, *scaricati, *giacenza;
    } casi[] = {
        // Before any delivery: everything inspected (no date counts as inspected), nothing gone.
        {u"26000101", {2026, 3, 9}, false, Situazione::Chiusa, "790", "0", "1000"},
        // The day of the first note: the piece and the unworked return on it leave.
        {u"26000101", {2026, 3, 10}, false, Situazione::Chiusa, "790", "150", "850"},
        // The note dated on the day counts; the one of the day after does not.
        {u"26000101", {2026, 3, 15}, false, Situazione::Chiusa, "790", "350", "650"},
        {u"26000101", {2026, 3, 15}, true, Situazione::Chiusa, "790", "350", "440"},
        {u"26000101", {2026, 3, 16}, false, Situazione::Chiusa, "790", "650", "350"},
        // A piece inspected after the day reopens the work order: stock from the loaded metres.
        {u"26000101", {2026, 3, 6}, true, Situazione::Aperta, "640", "0", "1000"},
        // The dispatched work order: held the day before its note, emptied on it, settled after.
        {u"26000102", {2026, 3, 11}, false, Situazione::Chiusa, "500", "0", "500"},
        {u"26000102", {2026, 3, 12}, true, Situazione::Chiusa, "500", "500", "0"},
        {u"26000102", {2026, 3, 13}, false, Situazione::Saldata, "0", "0", "0"},
        // "Fine anno": the last day of the previous year, before every
        // inspection and note: open, all the loaded metres in stock.
        {u"26000102", {2025, 12, 31}, false, Situazione::Aperta, "0", "0", "500"},
        {u"26000103", {2026, 3, 15}, true, Situazione::Aperta, "0", "0", "300"},
        {u"26000105", {2025, 12, 31}, false, Situazione::Aperta, "0", "100", "300"},
        {u"26000105", {2026, 3, 15}, false, Situazione::Aperta, "100", "100", "300"},
        {u"26000106", {2026, 3, 15}, true, Situazione::Aperta, "0", "0", "300"},
        {u"26000106", {2026, 3, 16}, true, Situazione::Chiusa, "100", "0", "100"},
        {u"26000107", {2026, 3, 15}, false, Situazione::Aperta, "90", "0", "500"},
        {u"26000108", {2026, 3, 15}, false, Situazione::Aperta, "0", "0", "400"},
        {u"26000109", {2026, 3, 15}, true, Situazione::Chiusa, "100", "0", "100"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(QString::fromUtf16(c.dispo).toStdString() + " " + c.giorno.toString(u"dd/MM"_s).toStdString());
        const GiacenzaDispo g = giacenza(QString::fromUtf16(c.dispo), c.giorno, c.daVisitati);
        EXPECT_EQ(g.situazione, c.situazione);
        EXPECT_EQ(g.rilevati, *Amount::fromDecimalString(QString::fromLatin1(c.rilevati)));
        EXPECT_EQ(g.scaricati, *Amount::fromDecimalString(QString::fromLatin1(c.scaricati)));
        EXPECT_EQ(g.giacenza, *Amount::fromDecimalString(QString::fromLatin1(c.giacenza)));
    }
    // The register sums the pieces in the database: the same bounds.
    OpzioniGiacenza o;
    o.esportaCsv = true;
    auto l = registro(QDate(2026, 3, 15), o);
    ASSERT_TRUE(l->run().ok);
    QStringList righe;
    for (const QString &r : l->righeCsv())
        if (r.startsWith(u"26000107;"_s))
            righe << r.section(u';', 7, 10);
    EXPECT_EQ(righe, QStringList{u"500,0;90,0;0,0;500,0"_s});
}

TEST_P(MagazzinoGiacenza, GiacenzaPerSceltaSenzaGiorno)
{
    // Grade 1: 100 + 300 + 50 loaded, all on notes; grade 3: the piece on a
    // list without a note stays; scrap: not on a list.
    const GiacenzaDispo g = giacenza(u"26000101"_s, QDate(2026, 3, 9), false);
    EXPECT_EQ(g.prima, Amount());
    EXPECT_EQ(g.seconda, Amount());
    EXPECT_EQ(g.terza, Amount(40));
    EXPECT_EQ(testoMetri(g.scarto), u"150,0"_s);
}

// The pieces summed by the database give, on every day around the fixture's
// dates and under every profile, the figures of the pieces read one by one.
TEST_P(MagazzinoGiacenza, SommeComeLePezze)
{
    // More classes of piece: inspected at a time of the day, delivery-note
    // numbers that are no plain number or none at all, a grade of no column,
    // no metres, a list that does not exist.
    lista(6, u"007"_s, QDate(2026, 3, 14));
    lista(7, u"A7"_s, QDate(2026, 3, 14));
    lista(8, u""_s, QDate(2026, 3, 9));
    scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, 9}, {u"KQ04_DATA_B"_s, QDate(2026, 3, 11)}});
    // Numbers that are read as amounts, with the marks the pieces' text
    // separates and quotes its values with.
    lista(10, u"1,5"_s, QDate(2026, 3, 13));
    lista(11, u"\"0\\"_s, QDate(2026, 3, 13));
    lista(12, u"-4:"_s, QDate(2026, 3, 17));
    pezza(u"26000101"_s, 6, Amount(25), 5, QDate(2026, 3, 15), 6);
    pezza(u"26000101"_s, 7, Amount(35), 7, QDate(2026, 3, 14), 7);
    pezza(u"26000101"_s, 8801, Amount(12), 2, QDate(2026, 3, 21), 8);
    pezza(u"26000101"_s, 9, Amount(18), 2, QDate(2026, 3, 4), 9);
    pezza(u"26000101"_s, 10, Amount(22), 1, QDate(2026, 3, 4), 99);
    pezza(u"26000102"_s, 3, Amount(), 9, QDate(2026, 3, 3), 6);
    pezza(u"26000102"_s, 4, Amount(14), 1, QDate(2026, 3, 3), 10);
    pezza(u"26000102"_s, 5, Amount(16), 1, QDate(2026, 3, 3), 11);
    pezza(u"26000102"_s, 6, *Amount::fromDecimalString(u"0.0001"), 2, QDate(2026, 3, 3), 12);
    // A work order's pieces written in other letters are its own, one sum
    // with the others of their class.
    dispo(u"26AB0104"_s, u"C"_s, 400, u"C2"_s, u"ART2"_s);
    pezza(u"26AB0104"_s, 1, Amount(30), 1, QDate(2026, 3, 3), 1);
    pezza(u"26ab0104"_s, 2, Amount(20), 1, QDate(2026, 3, 3), 1);
    pezza(u"26Ab0104"_s, 3, Amount(10), 2, QDate(2026, 3, 9), 0);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_DATA_LAV = ? WHERE KQ02_COD_NUMERO_KQ01 = '26000101' "
                       "AND KQ02_COD_PROG = 6"_s,
                       {QDateTime(QDate(2026, 3, 15), QTime(10, 0))}))
        << q.lastError().toStdString();
    auto dispoDi = [](const FotoMagazzino &f) {
        std::vector<DispoMagazzino> v;
        for (std::size_t i = 0; i < f.righe.size(); ++i)
            v.push_back(f.dispo([&](const QString &c) {
                for (int k = 0; k < f.colonne.size(); ++k)
                    if (f.colonne[k].compare(c, Qt::CaseInsensitive) == 0)
                        return f.righe[i][std::size_t(k)];
                return DbValue();
            }));
        return v;
    };
    QString errore;
    const std::optional<FotoMagazzino> pezze = leggiFotoMagazzino(conn(), sqlDispo(), {}, &errore);
    ASSERT_TRUE(pezze) << errore.toStdString();
    const std::vector<DispoMagazzino> singole = dispoDi(*pezze);
    const ProfiloGiacenza profili[] = {
        {RegolaChiusura::DallePezze, false},
        {RegolaChiusura::DallePezze, true},
        {RegolaChiusura::DallaChiusura, true},
        {RegolaChiusura::DalloStato, false, true, 2},
    };
    for (QDate giorno = QDate(2026, 2, 28); giorno <= QDate(2026, 3, 22); giorno = giorno.addDays(1)) {
        SCOPED_TRACE(giorno.toString(u"dd/MM"_s).toStdString());
        const std::optional<FotoMagazzino> somme =
            leggiFotoMagazzinoSomme(conn(), sqlDispo(), {}, giorniDellaRegola(giorno, kOggi), &errore);
        ASSERT_TRUE(somme) << errore.toStdString();
        const std::vector<DispoMagazzino> sommate = dispoDi(*somme);
        ASSERT_EQ(sommate.size(), singole.size());
        for (std::size_t i = 0; i < singole.size(); ++i) {
            SCOPED_TRACE(singole[i].numero.toStdString());
            EXPECT_LE(sommate[i].pezze.size(), singole[i].pezze.size());
            for (const ProfiloGiacenza &p : profili) {
                const GiacenzaDispo a = calcolaGiacenza(singole[i], giorno, kOggi, p);
                const GiacenzaDispo b = calcolaGiacenza(sommate[i], giorno, kOggi, p);
                EXPECT_EQ(a.situazione, b.situazione);
                const Amount GiacenzaDispo::*cifre[] = {
                    &GiacenzaDispo::rilevati,         &GiacenzaDispo::scaricati,     &GiacenzaDispo::scaricatiLavorati,
                    &GiacenzaDispo::scaricatiResi,    &GiacenzaDispo::giacenza,      &GiacenzaDispo::giacenzaGrezza,
                    &GiacenzaDispo::prima,            &GiacenzaDispo::seconda,       &GiacenzaDispo::terza,
                    &GiacenzaDispo::scarto};
                for (const auto c : cifre)
                    EXPECT_EQ(a.*c, b.*c);
            }
        }
        // Sums are for their days only.
        EXPECT_THROW(calcolaGiacenza(sommate[0], QDate(2025, 1, 1), kOggi, profili[0]), std::logic_error);
    }
}

TEST_P(MagazzinoGiacenza, RegistroGoldenERigheCsv)
{
    OpzioniGiacenza o;
    o.stampaAltezza = true;
    o.esportaCsv = true;
    auto l = registro(QDate(2026, 3, 15), o);
    const rpt::RunResult r = l->run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(confrontaGolden(percorsoGolden(u"shipping"_s, u"actgiacmagazzinodispo.txt"_s),
                                rpt::dump(l->document())));
    EXPECT_EQ(l->righeCsv(),
              (QStringList{u"26000101;C;Aperta (c);ART1;150;D1;V1;1.000,0;790,0;350,0;650,0;0,0;0,0;40,0;150,0;0;"_s,
                           u"26000102;S;Saldata (S);ART1;150;D1;V1;500,0;0;0;0;0,0;0,0;0,0;0,0;0;"_s,
                           u"26000103;A;Aperta (a);ART2;150;D1;V1;300,0;0,0;0,0;300,0;0,0;0,0;0,0;0,0;0;"_s}));
}

TEST_P(MagazzinoGiacenza, FileCsvDelRegistro)
{
    OpzioniGiacenza o;
    o.esportaCsv = true;
    auto l = registro(QDate(2026, 3, 16), o);
    ASSERT_TRUE(l->run().ok);
    const QString percorso = m_folder->file(u"magazzino.csv"_s);
    m_folder->write(u"magazzino.csv"_s, "vecchio");
    QString errore;
    ASSERT_TRUE(scriviCsvMagazzino(percorso, intestazioneCsvGiacenza(), l->righeCsv().mid(0, 1), &errore))
        << errore.toStdString();
    EXPECT_EQ(QString::fromLatin1(m_folder->read(u"magazzino.csv"_s)),
              QString::fromLatin1("Dispo;Stato;Situazione;Articolo;Alt;Disegno;Variante;Carico;Rilevati;Scaricati;Giacenza;"
                         "MtPrima;MtSeconda;MtTerza;Scarto;Differenza\r\n"
                         "26000101;C;Aperta (c);ART1;150;D1;V1;1.000,0;790,0;650,0;350,0;0,0;0,0;40,0;150,0;0;\r\n"));
    // A folder that does not exist: refused with a message.
    EXPECT_FALSE(scriviCsvMagazzino(m_folder->file(u"manca/magazzino.csv"_s), intestazioneCsvGiacenza(), {},
                                    &errore));
    EXPECT_FALSE(errore.isEmpty());
}

// Two customers the accounting package does not know (no name) are two
// customers: one heading and one total each, never the second's stock
// under the first one's code.
TEST_P(MagazzinoGiacenza, ClientiSenzaNomeUnTotaleCiascuno)
{
    const QString senzaNome =
        u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, CAST(NULL AS VARCHAR(40)) AS CG16_RAGSOANAG, KQ01_ARTICOLO, "
        "KQ01_DISEGNO, KQ01_COLORE, KQ01_ALTEZZA, KQ01_MT_CARICO, KQ01_STATO, KQ01_D_VISITATA, KQ01_DATA "
        "FROM KQ01_SCHEDE ORDER BY KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_COD_NUMERO_KQ02"_s;
    const auto prova = [&](auto l, const char *caso, const QString &totale, const QStringList &attesi) {
        SCOPED_TRACE(caso);
        l->dataControl.source = senzaNome;
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"KQ01_CLIENTE"_s), (QStringList{u"C1"_s, u"C2"_s}));
        EXPECT_EQ(rpt::texts(l->document(), totale), attesi);
    };
    prova(registro(QDate(2026, 3, 15), {}), "registro", u"TotCliente"_s, {u"650,0"_s, u"300,0"_s});
    prova(registro<ActGiacMagazzinoDispoInventario>(QDate(2026, 3, 15), {}), "inventario generale", u"TotTotale"_s,
          {u"650,0"_s, u"300,0"_s});
}

// A customer none of whose work orders holds loaded metres (C2's 26000103,
// open, no pieces) has no stock total: its footer prints none rather than a
// 0,0 read as counted. A settled one's stock is a counted nothing: 0,0.
TEST_P(MagazzinoGiacenza, ClienteSenzaMetriCaricatiNessunTotale)
{
    struct Caso {
        const char *stato;
        QStringList registro, teorico, totale;
    } casi[] = {
        {"A", {u"650,0"_s}, {u"650,0"_s}, {u"650,0"_s}},
        {"S", {u"650,0"_s, u"0,0"_s}, {u"650,0"_s, u"0,0"_s}, {u"650,0"_s, u"0,0"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.stato);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = NULL, KQ01_STATO = ? "
                           "WHERE KQ01_COD_NUMERO_KQ02 = '26000103'"_s,
                           {QString::fromLatin1(c.stato)}));
        auto r = registro(QDate(2026, 3, 15), {});
        ASSERT_TRUE(r->run().ok);
        EXPECT_EQ(rpt::texts(r->document(), u"TotCliente"_s), c.registro);
        auto i = registro<ActGiacMagazzinoDispoInventario>(QDate(2026, 3, 15), {});
        ASSERT_TRUE(i->run().ok);
        EXPECT_EQ(rpt::texts(i->document(), u"TotTeorico"_s), c.teorico);
        EXPECT_EQ(rpt::texts(i->document(), u"TotTotale"_s), c.totale);
    }
}

// More delivered than loaded: the stock prints "0", on the page and in
// the side file, and adds nothing to the totals.
TEST_P(MagazzinoGiacenza, GiacenzaNegativaStampaZero)
{
    dispo(u"26000104"_s, u"A"_s, 100, u"C2"_s, u"ART2"_s);
    pezza(u"26000104"_s, 1, Amount(150), 1, QDate(2026, 3, 1), 2);
    OpzioniGiacenza o;
    o.esportaCsv = true;
    auto l = registro(QDate(2026, 3, 15), o);
    ASSERT_TRUE(l->run().ok);
    EXPECT_EQ(rpt::texts(l->document(), u"MTGIAC"_s).value(2), u"0"_s);
    ASSERT_EQ(l->righeCsv().size(), 4);
    EXPECT_EQ(l->righeCsv().last().section(u';', 0, 10), u"26000104;A;Aperta (a);ART2;150;D1;V1;100,0;150,0;150,0;0"_s);
    // The customer's total: 300 of work order 26000103 alone.
    EXPECT_EQ(rpt::texts(l->document(), u"TotCliente"_s).value(1), u"300,0"_s);
}

// A work order that holds no loaded metres (26000104: 150 m delivered on
// 15/03, 60 m on no list) has no stock from them: it printed 0 less what
// left as its stock (and was hidden among the zeros), its theoretical
// metres below zero. What rests on the loaded metres prints empty and
// counts nothing; what the inspected metres give still prints.
TEST_P(MagazzinoGiacenza, SenzaMetriCaricatiNessunaGiacenzaDalCarico)
{
    struct Caso {
        const char *nome;
        bool inventario;
        const char *stato;
        bool daVisitati;
        QString riga;   // the end of the side-file line of 26000104
        QString totale; // the customer's total (26000103 holds 300)
    };
    const Caso casi[] = {
        {"registro, aperta", false, "A", false, u"Aperta (a);ART2;150;D1;V1;;210,0;150,0;;60,0;0,0;0,0;0,0;0;"_s,
         u"300,0"_s},
        {"registro, chiusa dai visitati", false, "C", true,
         u"Aperta (c);ART2;150;D1;V1;;210,0;150,0;60,0;60,0;0,0;0,0;0,0;0;"_s, u"360,0"_s},
        {"inventario, dal carico", true, "A", false, u"A;;210,00;0,0;150,0;;0;;"_s, u"300,0"_s},
        {"inventario, dai visitati", true, "C", true, u"C;;210,00;0,0;150,0;;60,00;60,00;"_s, u"360,0"_s},
    };
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"26000104"_s},
                              {u"KQ01_CLIENTE"_s, u"C2"_s},
                              {u"KQ01_ARTICOLO"_s, u"ART2"_s},
                              {u"KQ01_DISEGNO"_s, u"D1"_s},
                              {u"KQ01_COLORE"_s, u"V1"_s},
                              {u"KQ01_ALTEZZA"_s, u"150"_s},
                              {u"KQ01_DATA"_s, QDate(2026, 2, 20)}});
    pezza(u"26000104"_s, 1, Amount(150), 1, QDate(2026, 3, 1), 2);
    pezza(u"26000104"_s, 2, Amount(60), 1, QDate(2026, 3, 2), 0);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = ? WHERE KQ01_COD_NUMERO_KQ02 = '26000104'"_s,
                           {QString::fromLatin1(c.stato)}));
        OpzioniGiacenza o;
        o.esportaCsv = true;
        o.nascondeZero = true;
        o.qtVisSeChiusa = c.daVisitati;
        std::unique_ptr<LayoutGiacenza> l;
        if (c.inventario)
            l = registro<ActGiacMagazzinoDispoInventario>(QDate(2026, 3, 16), o);
        else
            l = registro(QDate(2026, 3, 16), o);
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        QString riga;
        for (const QString &t : l->righeCsv())
            if (t.startsWith(u"26000104;"_s))
                riga = t;
        EXPECT_TRUE(riga.endsWith(c.riga)) << riga.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), c.inventario ? u"TotTotale"_s : u"TotCliente"_s).value(1), c.totale);
    }
}

// The pieces belong to their work order as the database joins them, in any
// letters and with the blank an importer leaves after a seven-figure number
// on either side: a piece written "26ab0105" is one of work order
// "26AB0105", its delivery counted and its metres out of the stock. A
// number holding a character a list of numbers bound as one value quotes
// or separates its items with is still its work order's own.
TEST_P(MagazzinoGiacenza, PezzeDellaDispoInAltreLettere)
{
    const struct {
        const char *caso;
        QString dispo, pezza;
    } casi[] = {
        {"piece in small letters", u"26AB0105"_s, u"26ab0105"_s},
        {"piece with the importer's blank", u"2600106"_s, u"2600106 "_s},
        {"work order with the importer's blank", u"2600107 "_s, u"2600107"_s},
        {"number with a double quote", u"26\"00108"_s, u"26\"00108"_s},
        {"number with a backslash", u"26\\00109"_s, u"26\\00109"_s},
        {"number with a comma and braces", u"2{6,011}"_s, u"2{6,011}"_s},
        {"number with a single quote and the blank", u"26'0111 "_s, u"26'0111"_s},
    };
    for (const auto &c : casi) {
        dispo(c.dispo, u"A"_s, 100, u"C2"_s, u"ART2"_s);
        pezza(c.pezza, 1, Amount(60), 1, QDate(2026, 3, 1), 2);
    }
    OpzioniGiacenza o;
    o.esportaCsv = true;
    auto l = registro(QDate(2026, 3, 15), o);
    ASSERT_TRUE(l->run().ok);
    for (const auto &c : casi) {
        QString riga;
        for (const QString &r : l->righeCsv())
            if (r.startsWith(c.dispo + u";"_s))
                riga = r;
        EXPECT_EQ(riga.section(u';', 1, 10), u"A;Aperta (a);ART2;150;D1;V1;100,0;60,0;60,0;40,0"_s) << c.caso;
        const GiacenzaDispo g = giacenza(c.dispo.trimmed(), QDate(2026, 3, 15), false);
        EXPECT_EQ(g.scaricati, Amount(60)) << c.caso;
        EXPECT_EQ(g.giacenza, Amount(40)) << c.caso;
    }
}

TEST_P(MagazzinoGiacenza, NascondeGiacenzaZeroSoloSeVisitata)
{
    OpzioniGiacenza o;
    o.nascondeZero = true;
    o.esportaCsv = true;
    o.qtVisSeChiusa = true;
    // On 12/03 the dispatched work order has inspected metres and no stock:
    // hidden, no line; the open one without pieces still prints.
    auto l = registro(QDate(2026, 3, 12), o);
    ASSERT_TRUE(l->run().ok);
    QStringList dispo;
    for (const QString &riga : l->righeCsv())
        dispo << riga.section(u';', 0, 0);
    EXPECT_EQ(dispo, (QStringList{u"26000101"_s, u"26000103"_s}));
}

// A ";" or a line break in a work order's texts would shift every field
// after it in the side file, or break its line in two: they are written as
// a blank, each change named, so every line keeps its sixteen fields.
TEST_P(MagazzinoGiacenza, RigheCsvIntereConPuntoEVirgolaEACapo)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_DISEGNO = 'D;1', KQ01_COLORE = ? "
                       "WHERE KQ01_COD_NUMERO_KQ02 = '26000103'"_s,
                       {u"V\r\n1"_s}));
    OpzioniGiacenza o;
    o.esportaCsv = true;
    auto l = registro(QDate(2026, 3, 15), o);
    ASSERT_TRUE(l->run().ok);
    ASSERT_EQ(l->righeCsv().size(), 3);
    EXPECT_EQ(l->righeCsv().last(),
              u"26000103;A;Aperta (a);ART2;150;D 1;V  1;300,0;0,0;0,0;300,0;0,0;0,0;0,0;0,0;0;"_s);
    EXPECT_EQ(l->cambiCsv().size(), 2);
    auto inv = registro<ActGiacMagazzinoDispoInventario>(QDate(2026, 3, 15), o);
    ASSERT_TRUE(inv->run().ok);
    EXPECT_EQ(inv->righeCsv().last(), u"26000103;20/02/2026;ART2;D 1;V  1;A;300,0;0,00;0,0;0,0;300,00;0;300,00;"_s);
}

TEST_P(MagazzinoGiacenza, LetturaFallitaFermaIlRegistro)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"DROP TABLE KQ04_PACKINGLIST"_s)) << q.lastError().toStdString();
    auto l = registro(QDate(2026, 3, 15), {});
    const rpt::RunResult r = l->run();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"Lettura del magazzino non riuscita"_s)) << r.error.toStdString();
}

TEST_P(MagazzinoGiacenza, InventarioGoldenERigheCsv)
{
    OpzioniGiacenza o;
    o.esportaCsv = true;
    o.qtVisSeChiusa = true;
    // 26000101 has no completion day: complete. Stock 790 - 300 inspected
    // less delivered (the return apart), theoretical 1000 - (300 + 50 + 490).
    auto l = registro<ActGiacMagazzinoDispoInventario>(QDate(2026, 3, 15), o);
    const rpt::RunResult r = l->run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(confrontaGolden(percorsoGolden(u"shipping"_s, u"actgiacmagazzinodispoinventario.txt"_s),
                                rpt::dump(l->document())));
    EXPECT_EQ(l->righeCsv(),
              (QStringList{u"26000101;20/02/2026;ART1;D1;V1;C;1.000,0;790,00;50,0;300,0;160,00;490,00;490,00;"_s,
                           u"26000102;20/02/2026;ART1;D1;V1;S;500,0;0;0,0;0;0;0;0;"_s,
                           u"26000103;20/02/2026;ART2;D1;V1;A;300,0;0,00;0,0;0,0;300,00;0;300,00;"_s}));
}

TEST_P(MagazzinoGiacenza, InventarioCompletataDopoIlGiornoContaIlCarico)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_D_VISITATA = ? WHERE KQ01_COD_NUMERO_KQ02 = '26000101'"_s,
                       {QDate(2026, 3, 16)}));
    OpzioniGiacenza o;
    o.esportaCsv = true;
    o.qtVisSeChiusa = true;
    o.nascondeZero = true; // the settled work order goes
    auto l = registro<ActGiacMagazzinoDispoInventario>(QDate(2026, 3, 15), o);
    ASSERT_TRUE(l->run().ok);
    EXPECT_EQ(l->righeCsv(),
              (QStringList{u"26000101;20/02/2026;ART1;D1;V1;C;1.000,0;790,00;50,0;300,0;650,00;0;650,00;"_s,
                           u"26000103;20/02/2026;ART2;D1;V1;A;300,0;0,00;0,0;0,0;300,00;0;300,00;"_s}));
}

TEST_P(MagazzinoGiacenza, InventarioTeoricoNulloENegativo)
{
    // From the loaded metres: 26000101 delivered more than its 100 m (its
    // theoretical prints "0", its total keeps the negative figure);
    // 26000103 has nothing loaded: a theoretical of exactly zero is a
    // figure like any other.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = 100 WHERE KQ01_COD_NUMERO_KQ02 = '26000101'"_s));
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = 0 WHERE KQ01_COD_NUMERO_KQ02 = '26000103'"_s));
    OpzioniGiacenza o;
    o.esportaCsv = true;
    auto l = registro<ActGiacMagazzinoDispoInventario>(QDate(2026, 3, 15), o);
    ASSERT_TRUE(l->run().ok);
    EXPECT_EQ(l->righeCsv(),
              (QStringList{u"26000101;20/02/2026;ART1;D1;V1;C;100,0;790,00;50,0;300,0;0;0;-250,00;"_s,
                           u"26000102;20/02/2026;ART1;D1;V1;S;500,0;0;0,0;0;0;0;0;"_s,
                           u"26000103;20/02/2026;ART2;D1;V1;A;0,0;0,00;0,0;0,0;0,00;0;0,00;"_s}));
}

// The general inventory on 11/03 with "Qt.Vis se chiusa": whether a work
// order counts as inspection complete comes from its completion day, also
// for a dispatched one still holding goods, and the theoretical metres of a
// complete one show only while its stock stays within 85 per cent of the
// loaded metres, measured on the printed figures.
TEST_P(MagazzinoGiacenza, InventarioCompletataESogliaDell85PerCento)
{
    Query q(conn());
    auto chiusaIl = [&](const QString &numero, QDate giorno) {
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_D_VISITATA = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                           {giorno, numero}))
            << q.lastError().toStdString();
    };
    // Dispatched, inspected 01/03 and 02/03, on the note of 12/03, completed after the day.
    dispo(u"26000110"_s, u"S"_s, 500, u"C1"_s, u"ART1"_s);
    pezza(u"26000110"_s, 1, Amount(500), 1, QDate(2026, 3, 1), 4);
    chiusaIl(u"26000110"_s, QDate(2026, 3, 12));
    // Completed before the day, one piece in stock around 850 of 1000 m.
    const std::pair<const char16_t *, const char16_t *> soglia[] = {
        {u"26000111", u"850"}, {u"26000112", u"850.04"}, {u"26000113", u"850.1"}};
    for (const auto &[numero, metri] : soglia) {
        dispo(QString::fromUtf16(numero), u"C"_s, 1000, u"C4"_s, u"ART4"_s);
        pezza(QString::fromUtf16(numero), 1, *Amount::fromDecimalString(QString::fromUtf16(metri)),
              1, QDate(2026, 3, 1), 0);
        chiusaIl(QString::fromUtf16(numero), QDate(2026, 3, 2));
    }
    // 900 of 1000 inspected, 300 of them delivered: the stock decides here, 600 within the threshold.
    dispo(u"26000115"_s, u"C"_s, 1000, u"C4"_s, u"ART4"_s);
    pezza(u"26000115"_s, 1, Amount(600), 1, QDate(2026, 3, 1), 0);
    pezza(u"26000115"_s, 2, Amount(300), 1, QDate(2026, 3, 1), 1);
    chiusaIl(u"26000115"_s, QDate(2026, 3, 2));
    // Completed on the day itself, in the afternoon: the completion day alone counts.
    dispo(u"26000114"_s, u"C"_s, 1000, u"C4"_s, u"ART4"_s);
    pezza(u"26000114"_s, 1, Amount(500), 1, QDate(2026, 3, 1), 0);
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_D_VISITATA = ? WHERE KQ01_COD_NUMERO_KQ02 = '26000114'"_s,
                       {QDateTime(QDate(2026, 3, 11), QTime(15, 0))}))
        << q.lastError().toStdString();
    OpzioniGiacenza o;
    o.esportaCsv = true;
    o.qtVisSeChiusa = true;
    auto l = registro<ActGiacMagazzinoDispoInventario>(QDate(2026, 3, 11), o);
    ASSERT_TRUE(l->run().ok);
    struct Caso {
        const char *dispo, *riga;
    } casi[] = {
        // No completion day: complete; 690 of 1000 in stock, theoretical shown.
        {"26000101", "26000101;20/02/2026;ART1;D1;V1;C;1.000,0;790,00;50,0;100,0;160,00;690,00;690,00;"},
        // Dispatched, its note after the day, no completion day: complete,
        // all of it in stock, beyond 85 per cent: no theoretical.
        {"26000102", "26000102;20/02/2026;ART1;D1;V1;S;500,0;500,00;0,0;0,0;0,00;500,00;500,00;"},
        // Dispatched, completed after the day: open, the loaded metres.
        {"26000110", "26000110;20/02/2026;ART1;D1;V1;S;500,0;500,00;0,0;0,0;500,00;0;500,00;"},
        // Exactly 85 per cent, also once 850,04 prints as 850,0: shown.
        {"26000111", "26000111;20/02/2026;ART4;D1;V1;C;1.000,0;850,00;0,0;0,0;150,00;850,00;850,00;"},
        {"26000112", "26000112;20/02/2026;ART4;D1;V1;C;1.000,0;850,00;0,0;0,0;150,00;850,00;850,00;"},
        // Beyond it: the theoretical metres are not counted.
        {"26000113", "26000113;20/02/2026;ART4;D1;V1;C;1.000,0;850,10;0,0;0,0;0,00;850,10;850,10;"},
        {"26000114", "26000114;20/02/2026;ART4;D1;V1;C;1.000,0;500,00;0,0;0,0;500,00;500,00;500,00;"},
        {"26000115", "26000115;20/02/2026;ART4;D1;V1;C;1.000,0;900,00;0,0;300,0;100,00;600,00;600,00;"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.dispo);
        QString trovata;
        for (const QString &riga : l->righeCsv())
            if (riga.section(u';', 0, 0) == QLatin1String(c.dispo))
                trovata = riga;
        EXPECT_EQ(trovata, QString::fromLatin1(c.riga));
    }
}

// The situation day typed as the form's date boxes take it, not only as the
// calendar writes it: both reports print the figures of that day.
TEST_P(MagazzinoGiacenza, GiornoScrittoComeNelleCaselle)
{
    OpzioniGiacenza o;
    o.esportaCsv = true;
    for (const QString &giorno : {u"15/3/2026"_s, u"15.03.2026"_s, u"15/03/26"_s}) {
        SCOPED_TRACE(giorno.toStdString());
        auto registroDelGiorno = registro(QDate(2026, 3, 15), o);
        auto registroDigitato = registro(QDate(2026, 3, 15), o);
        registroDigitato->setText(u"lblSitGiorno"_s, giorno);
        ASSERT_TRUE(registroDelGiorno->run().ok);
        const rpt::RunResult r = registroDigitato->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(registroDigitato->righeCsv(), registroDelGiorno->righeCsv());
        auto inventarioDelGiorno = registro<ActGiacMagazzinoDispoInventario>(QDate(2026, 3, 15), o);
        auto inventarioDigitato = registro<ActGiacMagazzinoDispoInventario>(QDate(2026, 3, 15), o);
        inventarioDigitato->setText(u"lblSitGiorno"_s, giorno);
        ASSERT_TRUE(inventarioDelGiorno->run().ok);
        const rpt::RunResult ri = inventarioDigitato->run();
        ASSERT_TRUE(ri.ok) << ri.error.toStdString();
        EXPECT_EQ(inventarioDigitato->righeCsv(), inventarioDelGiorno->righeCsv());
    }
}

TEST_P(MagazzinoGiacenza, RegistratiPerNomeDiClasse)
{
    EXPECT_NE(dynamic_cast<ActGiacMagazzinoDispo *>(
                  FormRegistry::instance().createLayout(u"actGiacMagazzinoDispo"_s).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<ActGiacMagazzinoDispoInventario *>(
                  FormRegistry::instance().createLayout(u"actGiacMagazzinoDispoInventario"_s).get()),
              nullptr);
}

// While the register reads, another connection moves a piece onto a
// delivery note and commits: the register counts it as it was when the read
// began, in stock, and the next print counts it delivered.
TEST_P(MagazzinoGiacenza, PezzaSpostataDuranteLaLetturaContaUnaVolta)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "the pause inside the query needs PostgreSQL";
    auto l = registro(QDate(2026, 3, 15), OpzioniGiacenza{false, false, false, true});
    // The rows take a second to come; the move commits meanwhile.
    l->dataControl.source = sqlDispo().replace(u" FROM KQ01_SCHEDE"_s,
                                               u", (SELECT 1 FROM pg_sleep(1)) AS pausa FROM KQ01_SCHEDE"_s);
    const QString c = conn();
    std::thread altro([c] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        {
            Query q(c);
            EXPECT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 1 "
                               "WHERE KQ02_COD_NUMERO_KQ01 = '26000101' AND KQ02_COD_PROG = 3"_s))
                << q.lastError().toStdString();
        }
        Database::closeThreadConnections();
    });
    const rpt::RunResult r = l->run();
    altro.join();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_FALSE(l->righeCsv().isEmpty());
    EXPECT_EQ(l->righeCsv().first().section(u';', 8, 10), u"790,0;350,0;650,0"_s);
    auto dopo = registro(QDate(2026, 3, 15), OpzioniGiacenza{false, false, false, true});
    ASSERT_TRUE(dopo->run().ok);
    EXPECT_EQ(dopo->righeCsv().first().section(u';', 8, 10), u"790,0;650,0;350,0"_s);
}

TZ_INSTANTIATE_DB_TEST(MagazzinoGiacenza);

} // namespace
} // namespace tz::test
