// The full packing-list family as a whole: every layout registered by its
// class name, each run on the small list and rendered to a PDF whose pages
// are the document's.
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "fixturepl.h"
#include "support/pdfpagine.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

constexpr const char *kFamigliaPL[] = {
    "actPLDorvaDorva", "actPLDorvaLiscio", "actPLJYpt",       "actPLStabiB",      "actPLStabi",
    "actPLStabiN",     "actPLDorvaNote",   "actPLDorvaMadre", "actPLDorvaComm",   "actPLDorvaTalima",
    "actPLDorvaN",     "actPLDorvaNWJ",    "actPLDorvaND",    "actPLDorva",       "actPLBrasko",
    "actPLDorvaDorvaWJ", "actPLSVN",
};

TEST(PackingListFamiglia, OgniLayoutRegistratoStampaIlSuoPdf)
{
    registerPackingListLayouts();
    for (const char *nome : kFamigliaPL) {
        SCOPED_TRACE(nome);
        std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(nome));
        ASSERT_TRUE(creato);
        auto *pl = dynamic_cast<ActPLDorvaDorva *>(creato.get());
        ASSERT_NE(pl, nullptr);
        creato.release();
        EsecuzionePL e;
        e.layout.reset(pl);
        const Document &doc = e.esegui({{"Varie/BCBolla", "s"}});
        ASSERT_GE(doc.pageCount(), 1);
        EXPECT_EQ(tz::test::paginePdfDi(doc), doc.pageCount());
    }
}

} // namespace

namespace {

// A piece whose gross length is missing (Null) or not a number, after a
// piece that has one, in metres and on a work order in yards: its gross
// prints as it came (never "0"), its difference and defects per 100 print
// empty (never the previous piece's), its percentage and net as stored (3,5
// and 96,5 m, that is 105,58 yd), never figures computed from 0 (100,
// 100 %, -1,5).
struct UnitaPL {
    QString differenza, netto, lordo;
};
struct SenzaLordiPL {
    const char *layout;
    bool differenza = true, percentuale = true, netto = true, per100 = true;
    bool primoNettoZero = false; // the first piece's net is 0 (see below)
    bool nettoDueDecimali = false;
};

TEST(PackingListFamiglia, PezzaSenzaMetriLordi)
{
    const SenzaLordiPL casi[] = {
        {"actPLDorvaDorva"}, {"actPLDorvaLiscio"}, {"actPLJYpt"}, {"actPLStabiB"},
        {"actPLDorvaNote"}, {"actPLDorvaMadre"}, {"actPLDorvaTalima"}, {"actPLDorvaN"},
        {"actPLDorvaNWJ"}, {"actPLDorva"}, {"actPLDorvaDorvaWJ"},
        // The allowance column holds what is not billed (gross less
        // commercial metres): the first piece's net is 0.
        {"actPLDorvaComm", true, true, true, true, true},
        // Difference, percentage and per-100 columns hidden; the net in
        // two decimals.
        {"actPLDorvaND", false, false, true, false, false, true},
        // The net column shows the commercial metres; no per-100 column.
        {"actPLBrasko", true, true, false, false},
        // No stored percentage without the gross length.
        {"actPLSVN", true, false}, {"actPLStabi", true, false}, {"actPLStabiN", true, false},
    };
    const struct {
        const char *nome;
        QString flag2;
        UnitaPL u;
    } unita[] = {{"metres", u"M"_s, {u"2"_s, u"96,5"_s, u"98,00"_s}},
                 {"yards", u"Y"_s, {u"2,19"_s, u"105,58"_s, u"107,22"_s}}};
    registerPackingListLayouts();
    for (const SenzaLordiPL &caso : casi)
        for (const auto &u : unita)
            for (const DbValue &lordo : {DbValue(), DbValue(u"abc"_s)}) {
                SCOPED_TRACE(std::string(caso.layout) + " " + u.nome + (lordo.isNull() ? " Null" : " abc"));
                std::unique_ptr<rpt::Report> creato =
                    FormRegistry::instance().createLayout(QString::fromLatin1(caso.layout));
                auto *pl = dynamic_cast<ActPLDorvaDorva *>(creato.get());
                ASSERT_NE(pl, nullptr);
                creato.release();
                EsecuzionePL e;
                e.layout.reset(pl);
                PezzoFixturePL primo{"2300045", "B1", 1, 2, 100, 98, 1, 0, 0, 0, 2, 1.5, 20, 150, 200};
                PezzoFixturePL senza = primo;
                senza.prog = 2;
                senza.extra = {{"KQ02_MT_LORDI", lordo},
                               {"KQ02_PERCDIFMT", DbValue(amountPL(3.5))},
                               {"KQ02_MT_NETTI", DbValue(amountPL(96.5))}};
                OpzioniFixturePL o;
                o.flag2 = u.flag2;
                e.esegui({}, o, {primo, senza});
                const QString netto = caso.nettoDueDecimali && u.u.netto == u"96,5"_s ? u"96,50"_s : u.u.netto;
                const QStringList lordi =
                    lordo.isNull() ? QStringList{u.u.lordo} : QStringList{u.u.lordo, u"abc"_s};
                EXPECT_EQ(e.t("lbldato7"), lordi);
                const QStringList differenze = caso.differenza ? QStringList{u.u.differenza} : QStringList{};
                EXPECT_EQ(e.t("lbldato8"), differenze);
                const QStringList percentuali = !caso.differenza  ? QStringList{}
                                                : caso.percentuale ? QStringList{u"2"_s, u"3,5"_s}
                                                                   : QStringList{u"2"_s};
                EXPECT_EQ(e.t("lbldato9"), percentuali);
                if (caso.netto) {
                    EXPECT_EQ(e.t("lbldato18"), (QStringList{caso.primoNettoZero ? u"0"_s : netto, netto}));
                }
                const QStringList per100 = caso.per100 ? QStringList{u"1"_s} : QStringList{};
                EXPECT_EQ(e.t("lbldato14b"), per100);
            }
}

} // namespace

namespace {

// A piece without an allowance (Null) after one with 1,5. The notes,
// customer-piece and per-order lists count the empty allowance as 0: the
// piece nets its whole gross length, 98, as their footers count it (the
// per-order list in yards as in metres). The other lists take the
// allowance strictly and keep the stored net (96,5).
TEST(PackingListFamiglia, PezzaSenzaBonifico)
{
    const std::pair<const char *, QStringList> casi[] = {
        {"actPLDorvaNote", {"96,5", "98"}}, {"actPLDorvaMadre", {"96,5", "98"}},
        {"actPLDorvaDorva", {"96,5", "96,5"}}, {"actPLStabiN", {"96,5", "96,5"}},
        {"actPLDorvaTalima", {"96,5", "98"}}, {"actPLDorvaN", {"96,5", "96,5"}},
    };
    registerPackingListLayouts();
    for (const auto &[layout, netti] : casi) {
        SCOPED_TRACE(layout);
        std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(layout));
        auto *pl = dynamic_cast<ActPLDorvaDorva *>(creato.get());
        ASSERT_NE(pl, nullptr);
        creato.release();
        EsecuzionePL e;
        e.layout.reset(pl);
        PezzoFixturePL primo{"2300045", "B1", 1, 2, 100, 98, 1, 0, 0, 0, 2, 1.5, 20, 150, 200};
        PezzoFixturePL senza = primo;
        senza.prog = 2;
        senza.extra = {{"KQ02_BONIFICO", DbValue()}, {"KQ02_MT_NETTI", DbValue(amountPL(96.5))}};
        e.esegui({}, {}, {primo, senza});
        EXPECT_EQ(e.t("lbldato18"), netti);
    }
}

} // namespace

namespace {

// The commercial, per-order and stability lists always print logo.jpg of
// the program folder, whatever personal logo the form picks or the customer
// has; the plain and K lists print the customer's logo, or logo.jpg when the
// customer has none, also when the form picks a personal logo; without the
// file the heading keeps the picture it had.
TEST(PackingListFamiglia, LogoSempreDellaCartella)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    auto immagine = [](Qt::GlobalColor colore) {
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(colore);
        return img;
    };
    const QString standard = cartella.filePath(u"logo.jpg"_s);
    const QString personale = cartella.filePath(u"Logo_PKL_PERS1.jpg"_s);
    const QString cliente = cartella.filePath(u"cliente.jpg"_s);
    ASSERT_TRUE(immagine(Qt::white).save(personale));
    ASSERT_TRUE(immagine(Qt::green).save(cliente));
    // Red: logo.jpg; green: the customer's; blue: the picture it had.
    enum class Logo { Standard, Cliente, Precedente };
    struct Caso {
        const char *nome;
        int optTipoLogo;
        bool logoCliente, fileStandard;
        Logo cartella, delCliente; // the folder's lists, the plain and K lists
        const char *fileCliente = "cliente.jpg"; // the customer's logo as named
    };
    const Caso casi[] = {
        {"logo personale scelto", 1, false, true, Logo::Standard, Logo::Standard},
        {"logo del cliente", 0, true, true, Logo::Standard, Logo::Cliente},
        {"personale senza file, logo.jpg mancante", 2, false, false, Logo::Precedente, Logo::Precedente},
        {"logo.jpg mancante", 0, true, false, Logo::Precedente, Logo::Cliente},
        {"logo personale scelto e logo del cliente", 1, true, true, Logo::Standard, Logo::Cliente},
        {"personale senza file e logo del cliente", 2, true, false, Logo::Precedente, Logo::Cliente},
        // A customer's logo that names no file leaves the picture as it was,
        // never logo.jpg in its place.
        {"logo del cliente senza file", 0, true, true, Logo::Standard, Logo::Precedente, "manca.jpg"},
    };
    registerPackingListLayouts();
    const struct {
        const char *classe;
        bool delCliente;
    } layout[] = {{"actPLDorvaComm", false}, {"actPLDorvaTalima", false}, {"actPLStabi", false},
                  {"actPLStabiB", false},    {"actPLStabiN", false},      {"actPLDorvaLiscio", true},
                  {"actPLJYpt", true}};
    for (const auto &l : layout)
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(l.classe) + ": " + c.nome);
            QFile::remove(standard);
            if (c.fileStandard) {
                ASSERT_TRUE(immagine(Qt::red).save(standard));
            }
            std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(l.classe));
            auto *pl = dynamic_cast<ActPLDorvaDorva *>(creato.get());
            ASSERT_NE(pl, nullptr);
            creato.release();
            EsecuzionePL e;
            e.layout.reset(pl);
            e.parametri.optTipoLogo = c.optTipoLogo;
            e.layout->get<Picture>(u"Image1"_s).set(immagine(Qt::blue));
            e.ritocca = [&](ServiziPL &s) {
                s.cartellaProgramma = cartella.path();
                if (c.logoCliente)
                    s.logoCliente = [&](const QString &) { return cartella.filePath(QString::fromLatin1(c.fileCliente)); };
            };
            e.esegui();
            const QImage logo = e.layout->get<Picture>(u"Image1"_s).image();
            ASSERT_FALSE(logo.isNull());
            const QColor colore(logo.pixel(0, 0));
            const Logo atteso = l.delCliente ? c.delCliente : c.cartella;
            EXPECT_EQ(colore.red() > 200 && colore.green() < 60 && colore.blue() < 60, atteso == Logo::Standard);
            EXPECT_EQ(colore.green() > 200 && colore.red() < 60 && colore.blue() < 60, atteso == Logo::Cliente);
            EXPECT_EQ(colore.blue() > 200 && colore.red() < 60 && colore.green() < 60, atteso == Logo::Precedente);
        }
}

// A list of two customers' work orders: the second's logo file missing, its
// heading shows the design's picture, not the first customer's logo.
TEST(PackingListFamiglia, LogoDelClienteNonPassaAllAltroCliente)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    QImage verde(4, 4, QImage::Format_RGB32);
    verde.fill(Qt::green);
    ASSERT_TRUE(verde.save(cartella.filePath(u"cliente.jpg"_s)));
    QImage blu(4, 4, QImage::Format_RGB32);
    blu.fill(Qt::blue);
    registerPackingListLayouts();
    std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(u"actPLDorvaLiscio"_s);
    auto *pl = dynamic_cast<ActPLDorvaDorva *>(creato.get());
    ASSERT_NE(pl, nullptr);
    creato.release();
    EsecuzionePL e;
    e.layout.reset(pl);
    e.parametri.optTipoLogo = 0;
    e.layout->get<Picture>(u"Image1"_s).set(blu);
    e.ritocca = [&](ServiziPL &s) {
        s.cartellaProgramma = cartella.path();
        s.logoCliente = [&](const QString &cliente) {
            return cartella.filePath(cliente == u"1001"_s ? u"cliente.jpg"_s : u"manca.jpg"_s);
        };
    };
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    for (PezzoFixturePL &p : pezzi)
        p.extra[u"KQ01_cliente"_s] = DbValue(p.dispo == u"2300045"_s ? u"1001"_s : u"1002"_s);
    e.esegui({}, {}, pezzi);
    const QImage logo = e.layout->get<Picture>(u"Image1"_s).image();
    ASSERT_FALSE(logo.isNull());
    const QColor colore(logo.pixel(0, 0));
    EXPECT_TRUE(colore.blue() > 200 && colore.green() < 60) << colore.name().toStdString();
}

} // namespace

namespace {

// The pieces the footers count are the rows they print: a piece stored
// without a progressive is one of them, in the work order's and the list's
// counts of every full layout (the per-order list heads the two work
// orders of one order as one).
TEST(PackingListFamiglia, PezzeContateSenzaProgressivo)
{
    registerPackingListLayouts();
    for (const char *nome : kFamigliaPL) {
        SCOPED_TRACE(nome);
        const QStringList perDispo = qstrcmp(nome, "actPLSVN") == 0 ? QStringList{"4"} : QStringList{"3", "1"};
        std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(nome));
        auto *pl = dynamic_cast<ActPLDorvaDorva *>(creato.get());
        ASSERT_NE(pl, nullptr);
        creato.release();
        EsecuzionePL e;
        e.layout.reset(pl);
        std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
        pezzi[1].extra[u"KQ02_COD_PROG"_s] = DbValue();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("Field308"), perDispo);
        EXPECT_EQ(e.t("Field309"), QStringList{"4"});
    }
}

} // namespace
