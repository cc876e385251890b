// The packing-list slips on rows given in memory, with their look-ups
// answered by the test: the piece number and barcode switches, the list's
// barcode text, a look-up that fails, the shipping note's groups.
#include "reports/packinglist/registrazionepl.h"
#include "reports/packinglist/slippl.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"
#include "platform/ui/prompt.h"
#include "support/pdfpagine.h"
#include "support/testdb.h"
#include "reports/packinglist/schemapl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <map>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::packinglist;
using namespace Qt::StringLiterals;

namespace {

// Three pieces of one work order: two on list 7 (number and year given),
// one on no list.
std::unique_ptr<RowSource> righeSlip(const QString &numero = u"123"_s, const DbValue &anno = DbValue(qint64(2012)),
                                     const QString &clienteDispo = u"101"_s)
{
    const QStringList colonne{"NUMEROPL",      "KQ04_NUMERO",    "KQ04_ANNO",      "CLIENTE",
                              "KQ01_CLIENTE",  "KQ01_ARTICOLO",  "KQ02_COD_NUMERO_KQ01", "KQ02_NUM_PACKL_KQ04",
                              "KQ02_COD_PROG", "KQ02_NUM_PEZZA", "KQ02_SCELTA",    "KQ02_BAGNO",
                              "KQ02_MT_LORDI", "KQ02_NUMPEZCLI"};
    std::vector<std::vector<DbValue>> righe;
    auto pezza = [&](DbValue lista, int prog, const char *cliente) {
        const bool inLista = !lista.isNull();
        righe.push_back({inLista ? lista : DbValue(), inLista ? DbValue(numero) : DbValue(),
                         inLista ? anno : DbValue(), u"Tessitura Rossi"_s, clienteDispo, u"ART1"_s, u"2300045"_s, lista,
                         DbValue(qint64(prog)), DbValue(qint64(880 + prog)), DbValue(qint64(1)), u"B1"_s,
                         DbValue(Amount(50 * prog)), QString::fromLatin1(cliente)});
    };
    pezza(DbValue(qint64(7)), 1, "C1");
    pezza(DbValue(qint64(7)), 2, "");
    pezza(DbValue(), 3, "C3");
    return memoryRows(colonne, std::move(righe));
}

struct LettureSlip {
    QStringList sql;
    bool fallisce = false;
    bool macchineFalliscono = false;
};

ServiziSlipPL serviziSlip(std::map<QString, QString> ini, LettureSlip &letture)
{
    ServiziSlipPL s;
    s.impostazione = [ini](const QString &sezione, const QString &chiave) {
        const auto it = ini.find(sezione + u'/' + chiave);
        return it == ini.end() ? QString() : it->second;
    };
    s.scalare = [&letture](const QString &sql, const Params &p) -> std::optional<DbValue> {
        QStringList valori;
        for (const DbValue &v : p)
            valori << NullInTesto(v);
        letture.sql << sql.section(u"WHERE"_s, 1).trimmed() + u" <- "_s + valori.join(u',');
        if (letture.fallisce)
            return std::nullopt;
        DbValue v;
        if (sql.contains(u"COUNT"_s))
            v = qint64(2);
        return v;
    };
    s.macchine = [&letture](const QString &) -> std::optional<QString> {
        if (letture.macchineFalliscono)
            return std::nullopt;
        return u"S1, S2"_s;
    };
    s.piedeStampa = u"Stampato da TarnoZT"_s;
    return s;
}

const Document &esegui(SlipPL &l, std::map<QString, QString> ini, LettureSlip &letture,
                       std::unique_ptr<RowSource> righe = righeSlip())
{
    l.imposta(serviziSlip(std::move(ini), letture));
    l.env.now = [] { return QDateTime(QDate(2024, 5, 2), QTime(10, 7)); };
    l.run(std::move(righe));
    return l.document();
}

// The items of a control in the dump (bars carry no text of their own).
QStringList vociSlip(const Document &d, const QString &controllo)
{
    QStringList out;
    for (const QString &r : dump(d).split(u'\n'))
        if (r.endsWith(u'.' + controllo + u']'))
            out << r.trimmed().section(u' ', 0, 0) + u' ' + r.section(u'"', 1, 1);
    return out;
}

TEST(PackingListSlip, OgniClasseRegistrataStampaIlSuoPdf)
{
    registerPackingListLayouts();
    for (const char *nome : {"actPLImb", "actPLBCode", "actPLTest", "actPLSpe"}) {
        SCOPED_TRACE(nome);
        std::unique_ptr<Report> l = FormRegistry::instance().createLayout(QString::fromLatin1(nome));
        auto *slip = dynamic_cast<SlipPL *>(l.get());
        ASSERT_NE(slip, nullptr);
        LettureSlip letture;
        const Document &d = esegui(*slip, {{"Varie/BCBolla", "s"}}, letture);
        ASSERT_TRUE(slip->result().ok) << slip->result().error.toStdString();
        ASSERT_GE(d.pageCount(), 1);
        EXPECT_EQ(tz::test::paginePdfDi(d), d.pageCount());
    }
}

TEST(PackingListSlip, NumeroPezzaECodiceABarreSecondoImpostazioni)
{
    const struct {
        const char *caso;
        std::map<QString, QString> ini;
        QStringList pezze;
        bool barre;
    } casi[] = {
        {"no settings", {}, {"1", "2", "3"}, false},
        {"global number", {{"Zerirad/IdPezza", "generale"}}, {"881", "882", "883"}, false},
        {"letter case counts", {{"Zerirad/IdPezza", "Generale"}, {"Varie/BCBolla", "S"}}, {"1", "2", "3"}, false},
        {"barcode", {{"Varie/BCBolla", "s"}}, {"1", "2", "3"}, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ActPLImb l;
        LettureSlip letture;
        const Document &d = esegui(l, c.ini, letture);
        ASSERT_TRUE(l.result().ok) << l.result().error.toStdString();
        QStringList pezze = texts(d, u"FPezza"_s) + texts(d, u"Fpezza2"_s);
        EXPECT_EQ(pezze, c.pezze);
        EXPECT_EQ(vociSlip(d, u"bcode1"_s), c.barre ? QStringList{u"Barcode *120000123*"_s} : QStringList());
        // The stations line gives way to the barcode.
        EXPECT_EQ(texts(d, u"specole"_s), c.barre ? QStringList() : QStringList{u"S1, S2"_s});
        EXPECT_EQ(l.sectionNamed(u"GroupFooter1"_s).height, c.barre ? 1050 : 0);
    }
}

TEST(PackingListSlip, CodiceDellaLista)
{
    const struct {
        QString numero;
        DbValue anno;
        QString codice;
        bool detto = false; // the slip says why it goes without a code
    } casi[] = {
        {u"123"_s, DbValue(qint64(2012)), u"*120000123*"_s},
        {u" 7 "_s, DbValue(u"2025"_s), u"*250000007*"_s},
        {u"123456789"_s, DbValue(qint64(2012)), u"*123456789*"_s},
        {u"9876543210"_s, DbValue(qint64(2012)), u"*126543210*"_s},
        // A list without a definitive number (none yet, or "0") has no
        // code: seven zeros would be every such list of the year to the
        // handhelds that read it.
        {QString(), DbValue(qint64(2012)), QString()},
        {u"0"_s, DbValue(qint64(2012)), QString()},
        // A list whose year is not held: a code without it would read as
        // another list, of a year that was never the list's.
        {u"123"_s, DbValue(), QString()},
        {u"123"_s, DbValue(u" "_s), QString()},
        {u"123"_s, DbValue(u"20x2"_s), QString()},
        // An extraction list: Code 39 would read its "x" back as "X", a
        // code of no list. The slip goes without it, and says so once.
        {u"x12A"_s, DbValue(qint64(2012)), QString(), true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numero.toStdString());
        ScriptedPromptService prompt;
        ActPLImb l;
        LettureSlip letture;
        const Document &d = esegui(l, {{"Varie/BCBolla", "s"}}, letture, righeSlip(c.numero, c.anno));
        const bool barre = !c.codice.isEmpty();
        for (const QString &n : {u"bcode1"_s, u"bcode2"_s})
            EXPECT_EQ(vociSlip(d, n), barre ? QStringList{u"Barcode "_s + c.codice} : QStringList()) << n.toStdString();
        EXPECT_EQ(l.sectionNamed(u"GroupFooter1"_s).height, barre ? 1050 : 0);
        ASSERT_EQ(prompt.messages().size(), c.detto ? 1 : 0);
        if (c.detto) {
            EXPECT_TRUE(prompt.lastMessage().contains(c.numero)) << prompt.lastMessage().toStdString();
        }
    }
}

// The counts bind the list link and the work order; run as the print forms
// run it, the group of the piece on no list counts the work order's pieces
// on no list, linked to 0 or to nothing.
TEST(PackingListSlip, ConteggiConValoriLegati)
{
    ActPLImb l;
    LettureSlip letture;
    const Document &d = esegui(l, {}, letture);
    ASSERT_TRUE(l.result().ok) << l.result().error.toStdString();
    const QString dellaDispo = condizionePezzeDellaDispo();
    EXPECT_EQ(
        letture.sql,
        (QStringList{u"KQ12_CODCLI_KQ01 = ? <- 101"_s, u"KQ02_NUM_PACKL_KQ04 = ? <- 7"_s,
                     u"KQ02_NUM_PACKL_KQ04 = ? AND "_s + dellaDispo + u" <- 7,2300045,2300045,2300045"_s,
                     u"COALESCE(KQ02_NUM_PACKL_KQ04, 0) = 0 AND "_s + dellaDispo + u" <- 2300045,2300045,2300045"_s}));
    EXPECT_EQ(texts(d, u"sped"_s), (QStringList{u"SPEDIRE: 2 pezze"_s, u"NON SPEDIRE: 2 pezze"_s}));
    EXPECT_EQ(texts(d, u"npezze"_s), QStringList{u"2"_s});
    EXPECT_TRUE(texts(d, u"fldnaceur"_s).isEmpty());
    EXPECT_EQ(texts(d, u"lbldataora"_s), QStringList{u"02/05/2024 - 10:07"_s});
}

// The heading's total is the pieces of the printed list. Run from a print
// form without a list number, the first row may be a piece on no list
// (linked to nothing, or to 0): there is no list to total, and the free
// pieces of every work order linked to 0 are none of its figures.
TEST(PackingListSlip, TotalePezzeSoloDiUnaLista)
{
    const struct {
        const char *caso;
        DbValue link, numeroPL;
        QString totale;
        bool letto;
    } casi[] = {
        {"first piece on list 7", DbValue(qint64(7)), DbValue(qint64(7)), u"2"_s, true},
        {"first piece on no list", DbValue(), DbValue(), QString(), false},
        {"first piece linked to 0", DbValue(qint64(0)), DbValue(), QString(), false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        const QStringList colonne{"NUMEROPL", "KQ04_NUMERO", "KQ04_ANNO", "CLIENTE", "KQ01_CLIENTE",
                                  "KQ02_COD_NUMERO_KQ01", "KQ02_NUM_PACKL_KQ04", "KQ02_COD_PROG", "KQ02_NUM_PEZZA"};
        std::vector<std::vector<DbValue>> righe;
        righe.push_back({c.numeroPL, DbValue(), DbValue(),
                         u"Tessitura Rossi"_s, u"101"_s, u"2300045"_s, c.link, DbValue(qint64(1)),
                         DbValue(qint64(881))});
        ActPLImb l;
        LettureSlip letture;
        const Document &d = esegui(l, {}, letture, memoryRows(colonne, std::move(righe)));
        ASSERT_TRUE(l.result().ok) << l.result().error.toStdString();
        EXPECT_EQ(texts(d, u"npezze"_s), c.totale.isEmpty() ? QStringList() : QStringList{c.totale});
        const bool letto = std::any_of(letture.sql.begin(), letture.sql.end(),
                                       [](const QString &q) { return q.startsWith(u"KQ02_NUM_PACKL_KQ04 = ? <-"_s); });
        EXPECT_EQ(letto, c.letto) << letture.sql.join(u'\n').toStdString();
    }
}

// The warehouse note is the customer's the work order names, as every
// reader of the customer parameters takes the code: with a leading zero it
// is that customer; a code that names none has no note, not the one kept
// under code 0.
TEST(PackingListSlip, LaNotaDiMagazzinoDelClienteCheIlCodiceNomina)
{
    const struct {
        QString cliente, lettura;
    } casi[] = {
        {u"101"_s, u"KQ12_CODCLI_KQ01 = ? <- 101"_s},
        {u"0101"_s, u"KQ12_CODCLI_KQ01 = ? <- 101"_s},
        {u""_s, QString()},
        {u"0"_s, QString()},
        {u"101x"_s, QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.cliente.toStdString());
        ActPLImb l;
        LettureSlip letture;
        esegui(l, {}, letture, righeSlip(u"123"_s, DbValue(qint64(2012)), c.cliente));
        ASSERT_TRUE(l.result().ok) << l.result().error.toStdString();
        QStringList note;
        for (const QString &q : letture.sql)
            if (q.startsWith(u"KQ12_"_s))
                note << q;
        EXPECT_EQ(note, c.lettura.isEmpty() ? QStringList() : QStringList{c.lettura});
    }
}

// The workstation's zerirad.ini as the slips read it: one that is there and
// cannot be read (here a folder of that name) stops the slip with its name,
// where it printed as a workplace without settings, the pieces under their
// progressive in place of the global number the labels carry and without
// the barcode. A missing file is a workplace without settings.
TEST(PackingListSlip, ImpostazioniIlleggibiliFermanoLaStampa)
{
    const struct {
        const char *caso;
        const char *contenuto; // nullptr: no file; "": a folder of that name
        QStringList pezze;
    } casi[] = {
        {"no zerirad.ini", nullptr, {"1", "2", "3"}},
        {"global number", "[Zerirad]\r\nIdPezza=generale\r\n", {"881", "882", "883"}},
        {"zerirad.ini unreadable", "", {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        const QDir d(cartella.path());
        if (c.contenuto && !*c.contenuto) {
            ASSERT_TRUE(d.mkdir(u"zerirad.ini"_s));
        } else if (c.contenuto) {
            QFile f(d.filePath(u"zerirad.ini"_s));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contenuto);
        }
        setProgramFolder(cartella.path());
        ActPLImb l;
        LettureSlip letture;
        ServiziSlipPL s = serviziSlip({}, letture);
        s.impostazione = l.servizi().impostazione; // the program's own
        l.imposta(std::move(s));
        l.run(righeSlip());
        setProgramFolder(QString());
        const bool ok = !c.pezze.isEmpty();
        EXPECT_EQ(l.result().ok, ok) << l.result().error.toStdString();
        if (ok) {
            EXPECT_EQ(texts(l.document(), u"FPezza"_s) + texts(l.document(), u"Fpezza2"_s), c.pezze);
        } else {
            EXPECT_TRUE(l.result().error.contains(u"zerirad.ini"_s)) << l.result().error.toStdString();
            EXPECT_EQ(l.document().pageCount(), 0);
        }
    }
}

TEST(PackingListSlip, UnaLetturaFallitaFermaLaStampa)
{
    struct Caso {
        bool scalare, macchine;
        const char16_t *detto;
    };
    const Caso casi[] = {
        {true, false, u"nota di magazzino del cliente"},
        {false, true, u"specole della disposizione"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(QString::fromUtf16(c.detto).toStdString());
        ActPLImb l;
        LettureSlip letture;
        letture.fallisce = c.scalare;
        letture.macchineFalliscono = c.macchine;
        esegui(l, {}, letture);
        EXPECT_FALSE(l.result().ok);
        EXPECT_TRUE(l.result().error.contains(QString::fromUtf16(c.detto))) << l.result().error.toStdString();
        EXPECT_EQ(l.document().pageCount(), 0);
    }
}

TEST(PackingListSlip, CodiciABarreDellePezzeEDatiImballo)
{
    ActPLBCode l;
    l.imballo = {u"Prato"_s, u"BRT"_s, u"fragile"_s, u"21/03/2025"_s};
    LettureSlip letture;
    const Document &d = esegui(l, {}, letture);
    ASSERT_TRUE(l.result().ok) << l.result().error.toStdString();
    // An empty customer number leaves the two framing characters alone,
    // which draw no bars.
    EXPECT_EQ(vociSlip(d, u"Field42"_s), (QStringList{u"Barcode *C1*"_s, u"Barcode **"_s, u"Barcode *C3*"_s}));
    EXPECT_EQ(vociSlip(d, u"Line5"_s), QStringList{u"Line "_s});
    EXPECT_EQ(texts(d, u"dtsped"_s), QStringList{u"21/03/2025"_s});
    EXPECT_TRUE(letture.sql.isEmpty());
    EXPECT_EQ(draw::encodeBarcode(draw::Symbology::Code39, u"**"_s).isEmpty(), true);
}

// A list number whose rows are not adjacent forms a group each time; the
// destination and carrier close every group.
TEST(PackingListSlip, BollaDiSpedizioneGruppiPerNumero)
{
    std::vector<std::vector<DbValue>> righe;
    for (auto [dispo, numero, pezze] : {std::tuple{"2300045", "12", 3}, {"2300046", "", 1}, {"2300047", "12", 2}})
        righe.push_back({QString::fromLatin1(dispo), u"101"_s, QString::fromLatin1(numero), DbValue(qint64(pezze))});
    ActPLSpe l;
    l.imballo.destinazione = u"Prato"_s;
    LettureSlip letture;
    const Document &d = esegui(l, {}, letture,
                               memoryRows({"KQ02_COD_NUMERO_KQ01", "KQ01_CLIENTE", "KQ04_NUMERO", "PEZZE"},
                                          std::move(righe)));
    ASSERT_TRUE(l.result().ok) << l.result().error.toStdString();
    EXPECT_EQ(texts(d, u"Field19"_s), (QStringList{u"12"_s, u"12"_s}));
    EXPECT_EQ(texts(d, u"Field23"_s), (QStringList{u"3"_s, u"1"_s, u"2"_s}));
    EXPECT_EQ(texts(d, u"Field24"_s), QStringList(3, u"Prato"_s));
    EXPECT_TRUE(texts(d, u"Field27"_s).isEmpty());
}

// The packaging note on the database: two work orders kept under both
// spellings of one number, each with pieces on list 7 and a free one, and
// a work order kept only with the blank whose piece is written trimmed.
// Each twin is a heading of its own that counts only its own pieces; the
// third still counts its piece.
class PackingListSlipDb : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerPackingListSchema();
        createSchema();
    }
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
};

TEST_P(PackingListSlipDb, DueGrafieDellaDisposizioneOgnunaLeSuePezze)
{
    for (const char *dispo : {"2400001", "2400001 ", "2400002 "})
        esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_CODDES) "
               "VALUES (?, '101', 'Tessitura Rossi')"_s,
               {QString::fromLatin1(dispo)});
    esegui(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_ANNO) VALUES (7, '245', '2024')"_s);
    const struct {
        int numero;
        const char *dispo;
        int prog;
        DbValue lista;
    } pezze[] = {
        {901, "2400001", 1, DbValue(qint64(7))},  {902, "2400001", 2, DbValue()},
        {903, "2400001 ", 1, DbValue(qint64(7))}, {904, "2400001 ", 2, DbValue(qint64(7))},
        {905, "2400001 ", 3, DbValue()},          {906, "2400002", 1, DbValue(qint64(7))},
    };
    for (const auto &p : pezze)
        esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
               "KQ02_MT_LORDI) VALUES (?, ?, ?, ?, 10)"_s,
               {qint64(p.numero), QString::fromLatin1(p.dispo), qint64(p.prog), p.lista});
    ActPLImb l;
    LettureSlip letture;
    ServiziSlipPL s = serviziSlip({}, letture);
    s.scalare = [this](const QString &sql, const Params &p) -> std::optional<DbValue> {
        Query q(conn());
        if (!q.exec(sql, p))
            return std::nullopt;
        return q.next() ? q.value(0) : DbValue();
    };
    l.imposta(s);
    l.env.now = [] { return QDateTime(QDate(2024, 5, 2), QTime(10, 7)); };
    l.dataControl.connectionString = conn();
    // The rows as the packing station gives them: each piece with its own
    // work order, a work order's list pieces before its free ones.
    l.dataControl.source = u"SELECT KQ02_NUM_PACKL_KQ04 AS numeroPL, KQ04_NUMERO, KQ04_ANNO, KQ01_CODDES AS CLIENTE, "
                           "KQ01_SCHEDE.*, KQ02_PEZZE.* FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "_s
                           + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                           + u" LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
                             "ORDER BY LOWER(RTRIM(KQ02_COD_NUMERO_KQ01)), KQ01_COD_NUMERO_KQ02, "
                             "KQ02_NUM_PACKL_KQ04 DESC NULLS LAST, KQ02_COD_PROG"_s;
    l.run();
    ASSERT_TRUE(l.result().ok) << l.result().error.toStdString();
    EXPECT_EQ(texts(l.document(), u"dispo"_s), (QStringList{u"2400001"_s, u"2400001 "_s, u"2400002"_s}));
    EXPECT_EQ(texts(l.document(), u"sped"_s),
              (QStringList{u"SPEDIRE: 1 pezze"_s, u"NON SPEDIRE: 1 pezze"_s, u"SPEDIRE: 2 pezze"_s,
                           u"NON SPEDIRE: 1 pezze"_s, u"SPEDIRE: 1 pezze"_s}));
}

TZ_INSTANTIATE_DB_TEST(PackingListSlipDb);

} // namespace
