// The standard packing list as printed: the barcode, the piece identity, grade labels,
// the portal's file, the golden, the page frame, dye-lot heights and empty row values.
#include "reports/packinglistlayouttest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace rpt;
using namespace reports::packinglist;
using namespace fixturepl;
using reports::packinglistlayouttest::esecuzioneLiscioPL;
using reports::packinglistlayouttest::primaRiga;

TEST(PackingListDorva, CodiceABarreQuandoRichiesto)
{
    const std::pair<const char *, bool> casi[] = {{"s", true}, {"S", false}, {"", false}};
    for (const auto &[valore, atteso] : casi) {
        EsecuzionePL e;
        e.esegui({{"Varie/BCBolla", valore}});
        const auto barre = itemsOf(e.layout->document(), QStringLiteral("bcode1"));
        ASSERT_EQ(barre.size(), atteso ? 1u : 0u) << valore;
        if (atteso) {
            EXPECT_EQ(barre.front()->kind, draw::Item::Kind::Barcode);
            EXPECT_EQ(barre.front()->text, "230000045");
            EXPECT_EQ(itemsOf(e.layout->document(), QStringLiteral("bcode2")).size(), 1u);
        }
    }
}

TEST(PackingListDorva, TestoDelCodiceABarre)
{
    constexpr auto nessuno = SenzaNumeroPL::NessunCodice, zeri = SenzaNumeroPL::SetteZeri;
    const std::tuple<QDate, QString, SenzaNumeroPL, QString> casi[] = {
        {QDate(2023, 3, 14), "45", nessuno, "*230000045*"},
        {QDate(2023, 3, 14), "1234567", nessuno, "*231234567*"},
        {QDate(2023, 3, 14), "12345678", nessuno, "*232345678*"},
        {QDate(2023, 3, 14), "1", nessuno, "*230000001*"},
        {QDate(2023, 3, 14), "x3A", nessuno, "*230000x3A*"},
        {QDate(2024, 6, 1), "123", nessuno, "*240000123*"},
        {QDate(2024, 6, 1), "123456789", nessuno, "*243456789*"},
        {QDate(2005, 1, 31), "123", nessuno, "*050000123*"},
        {QDate(), "45", nessuno, ""},
        {QDate(), "45", zeri, ""},
        {QDate(2023, 3, 14), " ", nessuno, ""},
        {QDate(2023, 3, 14), " ", zeri, "*230000000*"},
    };
    for (const auto &[data, numero, senzaNumero, atteso] : casi)
        EXPECT_EQ(testoCodiceBarrePL(data, numero, senzaNumero), atteso) << numero.toStdString();
}

TEST(PackingListDorva, IdentificativoPezzaELottoVarnelli)
{
    const std::tuple<QString, QString, QString, QString, QString, QString> casi[] = {
        {"2300045", "7", "881", "", "", "45-7"},
        {"2300045A", "7", "881", "", "", "45A-7"},
        {"2300045", "7", "881", "generale", "", "881"},
        {"2300045", "7", "881", "", "C", "000000881"},
        {"2300045", "7", "881", "generale", "C", "000000881"},
        // Both settings are compared exactly.
        {"2300045", "7", "881", "Generale", "", "45-7"},
        {"2300045", "7", "881", "", "c", "45-7"},
        // The customer's numbering names a piece by its global number: a
        // piece without one keeps its own name, not nine zeros that are
        // every such piece's; 0 is a number like any other.
        {"2300045", "7", "", "", "C", "45-7"},
        {"2300045A", "7", " ", "", "C", "45A-7"},
        {"2300045", "7", "0", "", "C", "000000000"},
        {"2300045", "7", "", "generale", "C", "000000000"},
        {"2300012", "3", "9", "", "", "12-3"},
        // The code past its year is read as a number: zeros alone read 0.
        {"2300000", "7", "881", "", "", "0-7"},
        {"2312345", "7", "881", "", "", "12345-7"},
    };
    for (const auto &[dispo, prog, glob, idp, num, atteso] : casi)
        EXPECT_EQ(idPezzaPL(dispo, prog, glob, idp, num), atteso) << dispo.toStdString() << idp.toStdString();
    EXPECT_EQ(lottoVarnelliPL("05/03/2023", "7", "12"), "05C30712");
    EXPECT_EQ(lottoVarnelliPL("31/12/2024", "123", "4"), "31N42304");
    EXPECT_EQ(lottoVarnelliPL("05/03/2021", "7", "123"), "05C10723");
    EXPECT_EQ(lottoVarnelliPL("01/09/2021", "7", "1"), "01I10701");
    EXPECT_EQ(lottoVarnelliPL("01/10/2021", "7", "1"), "01L10701");
    EXPECT_EQ(lottoVarnelliPL("01/11/2021", "7", "1"), "01M10701");
    // A work order without a date: the measure and the dye lot alone.
    EXPECT_EQ(lottoVarnelliPL("", "7", "12"), "0712");
}

TEST(PackingListDorva, EtichetteDelleScelte)
{
    EXPECT_EQ(etichetteScelteBagnoPL(0, {true, true, false}), "t.bgn.qA\rt.bgn.qB\rt.bgn.qC");
    EXPECT_EQ(etichetteScelteBagnoPL(0, {false, false, true}), "t.bgn.q1\rt.bgn.q2\rt.bgn.q5");
    EXPECT_EQ(etichetteScelteBagnoPL(3, {false, true, false}), "G.Farb.q1\rG.Farb.q2\rG.Farb.q3");
    EXPECT_EQ(etichetteScelteBagnoPL(2, {true, false, false}), "t.bain.qA\rt.bain.qB\rt.bain.qC");
    EXPECT_EQ(etichetteScelteDispoPL(0, {false, false, true}), "Q 1 \rQ 2 \rQ 5\rScarto");
    EXPECT_EQ(etichetteScelteDispoPL(3, {true, false, false}), "G.Farb.qA\rG.Farb.qB\rG.Farb.qC\rAusfall");
    // Letters whatever the other two flags; zero before five; no flag (or
    // no norm) the plain digits; the translations know letters or 1, 2, 3.
    EXPECT_EQ(etichetteScelteDispoPL(0, {true, true, true}), "Q A \rQ B \rQ C\rScarto");
    EXPECT_EQ(etichetteScelteDispoPL(0, {false, true, true}), "Q 0 \rQ 1 \rQ 2\rScarto");
    EXPECT_EQ(etichetteScelteDispoPL(0, {}), "Q 1 \rQ 2 \rQ 3\rScarto");
    EXPECT_EQ(etichetteScelteDispoPL(1, {false, false, true}), "T.Sh.q1\rT.Sh.q2\rT.Sh.q3");
    EXPECT_EQ(etichetteScelteBagnoPL(2, {false, true, false}), "t.bain.q1\rt.bain.q2\rt.bain.q3");
}

TEST(PackingListDorva, NomeDelPdfPortaleScrittoDopoLaTestata)
{
    const std::pair<const char *, const char *> casi[] = {
        {"", "/portale/PKL2023-000045.pdf"}, {"B", "/portale/PKL2023-000045B.pdf"},
        {"C", "/portale/PKL2023-000045C.pdf"}, {"D", "/portale/PKL2023-000045D.pdf"},
        {"E", "/portale/PKL2023-000045E.pdf"},
    };
    for (const auto &[lettera, atteso] : casi) {
        EsecuzionePL e;
        e.parametri.pdfalt = QString::fromLatin1(lettera);
        e.esegui({{"Portale/PKL", "/portale/PKL"}});
        EXPECT_EQ(e.parametri.txtPdfPortale, QString::fromLatin1(atteso));
    }
    // A list number longer than six digits keeps all of them.
    EsecuzionePL lungo;
    OpzioniFixturePL o;
    o.numero = QStringLiteral("1234567");
    lungo.esegui({{"Portale/PKL", "/p/"}}, o);
    EXPECT_EQ(lungo.parametri.txtPdfPortale, "/p/2023-1234567.pdf");
}

TEST(PackingListDorva, CopiaPortaleCartellaMancanteONonScrivibile)
{
    QTemporaryDir dir;
    EsecuzionePL e;
    const Document &doc = e.esegui();
    RecordingSink sink(true);
    ScriptedPromptService prompt;

    const QString buono = dir.filePath(QStringLiteral("PKL2023-000045.pdf"));
    EXPECT_TRUE(scriviCopiaPortalePL(doc, sink, buono).ok);
    EXPECT_TRUE(QFileInfo(buono).size() > 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"PKL2023-000045.pdf"}); // no temporary left
    EXPECT_TRUE(prompt.messages().isEmpty());

    const QString mancante = dir.filePath(QStringLiteral("manca/PKL2023-000045.pdf"));
    const EsitoPortalePL esito = scriviCopiaPortalePL(doc, sink, mancante);
    EXPECT_FALSE(esito.ok);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.lastMessage().contains(dir.filePath(QStringLiteral("manca")))) << prompt.lastMessage().toStdString();

    const QString solaLettura = dir.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkdir(solaLettura));
    QFile::setPermissions(solaLettura, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(solaLettura).isWritable()) { // root writes anywhere
        EXPECT_FALSE(scriviCopiaPortalePL(doc, sink, solaLettura + QStringLiteral("/x.pdf")).ok);
        EXPECT_TRUE(prompt.lastMessage().contains(solaLettura));
    }
    QFile::setPermissions(solaLettura, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(PackingListDorva, RegistratoPerNomeDiClasse)
{
    tz::reports::registerReportLayouts();
    auto layout = FormRegistry::instance().createLayout(QStringLiteral("actPLDorvaDorva"));
    ASSERT_TRUE(layout);
    EXPECT_NE(dynamic_cast<ActPLDorvaDorva *>(layout.get()), nullptr);
    EXPECT_TRUE(layout->trySet(QStringLiteral("DataControl1"), QStringLiteral("Source"), QStringLiteral("SELECT 1")));
    EXPECT_TRUE(layout->section(QStringLiteral("GroupFooter1")));
    // Every instance is fresh.
    EXPECT_NE(FormRegistry::instance().createLayout(QStringLiteral("actPLDorvaDorva")).get(), layout.get());
}

TEST(PackingListDorva, GoldenDiUnaListaDiDuePagine)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int i = 1; i <= 60; ++i)
        pezzi.push_back({"2300045", i <= 30 ? "B1" : "B2", i, 1 + i % 3, 100, 95.5 + i % 4, i % 2, i % 3, 0, 0, i % 5,
                         i % 2 ? 0.5 : 0, 10.0 + i, 150, 200});
    EsecuzionePL e;
    e.esegui({{"Varie/BCBolla", "s"}}, {}, pezzi);
    ASSERT_EQ(e.layout->document().pageCount(), 2);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(QStringLiteral("reports"), QStringLiteral("packinglist_dorva.txt")),
                                      rpt::dump(e.layout->document())));
}

TEST(PackingListDorva, DispoSenzaDichiaratiSulCaricoDellaBolla)
{
    // A work order whose pieces declare nothing is measured against the
    // metres of the customer's delivery note, rounded to two decimals; with
    // those 0 too, no difference and no percentage.
    const struct {
        const char *carico;
        const char *difmt;
        const char *dtot5, *dtot7, *dtot7b;
    } casi[] = {
        {"300.125", "", "300,12", "102,12", "34,03"},
        {"300.125", "INV", "300,12", "-102,12", "-34,03"},
        {"0", "", "0", "", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.carico) + " " + c.difmt);
        std::vector<PezzoFixturePL> pezzi{{"2300045", "B1", 1, 1, 0, 98, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                          {"2300045", "B1", 2, 1, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        OpzioniFixturePL o;
        o.extra[QStringLiteral("KQ01_MT_CARICO")] = *Amount::fromDecimalString(QString::fromLatin1(c.carico));
        EsecuzionePL e;
        e.esegui({{"PL/DIFMT", c.difmt}}, o, pezzi);
        EXPECT_EQ(e.t("dtot5").value(0), QString::fromLatin1(c.dtot5));
        EXPECT_EQ(e.t("dtot6").value(0), QStringLiteral("198"));
        EXPECT_EQ(e.t("dtot7").value(0), QString::fromLatin1(c.dtot7));
        EXPECT_EQ(e.t("dtot7b").value(0), QString::fromLatin1(c.dtot7b));
        // The list's own declared total stays 0: nothing to measure against.
        EXPECT_EQ(e.t("ptot7").value(0), QString());
        EXPECT_EQ(e.t("ptot7b").value(0), QString());
    }
}

TEST(PackingListDorva, CorniceDellaPaginaSecondoLaCarta)
{
    // The frame runs 330 twips inside every edge of whatever paper the run
    // has, on every page; the credit line stands upright along the left.
    const struct {
        draw::TwSize carta;
    } casi[] = {{{16838, 11906}}, {{11906, 16838}}, {{23811, 16838}}};
    for (const auto &c : casi) {
        std::vector<PezzoFixturePL> pezzi;
        for (int i = 1; i <= 60; ++i)
            pezzi.push_back({"2300045", "B1", i, 1, 100, 95.5, 0, 0, 0, 0, 0, 0, 10.0, 150, 200});
        EsecuzionePL e;
        e.layout->page.paper = c.carta;
        e.esegui({}, {}, pezzi);
        const Document &d = e.layout->document();
        ASSERT_GE(d.pageCount(), 2);
        for (const auto &pagina : d.pages) {
            int cornici = 0;
            bool credito = false;
            for (const draw::Item &it : pagina.items) {
                if (it.kind == draw::Item::Kind::RoundRect && it.control.isEmpty()) {
                    ++cornici;
                    EXPECT_EQ(it.box.left, 330);
                    EXPECT_EQ(it.box.top, 330);
                    EXPECT_EQ(it.box.width, c.carta.width - 660);
                    EXPECT_EQ(it.box.height, c.carta.height - 660);
                    EXPECT_EQ(it.cornerX, 300);
                }
                if (it.kind == draw::Item::Kind::Text && it.control.isEmpty() && it.angle == 900
                    && it.box.left == 150 && it.box.top == 5000)
                    credito = true;
            }
            EXPECT_EQ(cornici, 1) << c.carta.width;
            EXPECT_TRUE(credito) << c.carta.width;
        }
    }
}

// A dye lot with more than three grades enlarges the grade block; in the
// standard, stability, notes, "standard + note", commercial and
// per-customer mother-piece lists the next dye lot keeps the grown ones.
// With its fourth grade at half a metre every list lists it but keeps the
// footer's own height, which grows by grades of a whole metre.
TEST(PackingListDorva, AltezzeDelBagnoDopoUnBagnoDiQuattroScelte)
{
    const struct {
        const char *nome;
        std::function<std::unique_ptr<ActPLDorvaDorva>()> layout;
        int lista, etichette, piede, piedeMezzoMetro;
    } casi[] = {
        {"standard", [] { return std::make_unique<ActPLDorvaDorva>(); }, 708, 708, 910, 720},
        {"stabilita", [] { return std::make_unique<ActPLStabi>(); }, 708, 708, 910, 720},
        {"stabilita con partite", [] { return std::make_unique<ActPLStabiB>(); }, 708, 708, 910, 720},
        {"note", [] { return std::make_unique<ActPLDorvaNote>(); }, 708, 708, 910, 720},
        {"standard + note", [] { return std::make_unique<ActPLDorvaN>(); }, 708, 708, 910, 735},
        {"commerciale", [] { return std::make_unique<ActPLDorvaComm>(); }, 708, 708, 910, 720},
        {"per cliente della pezza madre", [] { return std::make_unique<ActPLSVN>(); }, 708, 708, 910, 720},
    };
    for (const double quarta : {10.0, 0.5})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(quarta));
            std::vector<PezzoFixturePL> pezzi;
            for (int g = 1; g <= 4; ++g)
                pezzi.push_back({"2300045", "B1", g, g, 10, g == 4 ? quarta : 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
            pezzi.push_back({"2300045", "B2", 5, 1, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
            EsecuzionePL e;
            e.layout = c.layout();
            e.layout->setText(QStringLiteral("lblscpers"), QStringLiteral("PERS"));
            e.esegui({}, {}, pezzi);
            EXPECT_EQ(e.t("txttotqi").value(0), "t.bgn.q1\rt.bgn.q2\rt.bgn.q3\rt.bgn.q4\r");
            EXPECT_EQ(e.t("txttotqi").value(1), "t.bgn.q1\r");
            EXPECT_EQ(e.layout->get(QStringLiteral("txtTOTQ")).rect.height, c.lista);
            EXPECT_EQ(e.layout->get(QStringLiteral("txttotqi")).rect.height, c.etichette);
            EXPECT_EQ(e.layout->sectionNamed(QStringLiteral("grpBagnoFooter")).height,
                      quarta < 1 ? c.piedeMezzoMetro : c.piede);
        }
}

// In yards a row's empty declared length or allowance goes through the
// conversion like any length and reads 0: the piece nets its gross (98 m =
// 107,22 yd) and, without a declared length, shows no difference. The
// stability list's allowance is hidden, its net shows it all the same. In
// metres the K list nets a piece without an allowance (and without a stored
// net) at its gross, where the plain list keeps what the piece stored. A
// piece without points rates 0 per 100 metres in the K and lot-total
// stability lists; the plain list leaves the rate empty. A defect count
// that cannot be read leaves the Braskelli and WJ rows their stored total.
TEST(PackingListDorva, ValoriVuotiDellaRiga)
{
    const struct {
        const char *nome;
        std::function<std::unique_ptr<ActPLDorvaDorva>()> layout;
        const char *unita;
        QStringList colonne;
        std::map<QString, QStringList> testi;
        const char *punti = nullptr;
    } casi[] = {
        {"K: bonifico vuoto in yarde", [] { return std::make_unique<ActPLJYpt>(); }, "Y",
         {"KQ02_BONIFICO", "KQ02_BONCONC"},
         {{"lbldato15", {"0,00"}}, {"lbldato16", {"0"}}, {"lbldato17", {"0"}}, {"lbldato18", {"107,22"}}}},
        {"K: dichiarati vuoti in yarde", [] { return std::make_unique<ActPLJYpt>(); }, "Y", {"KQ02_MT_DICHIAR"},
         {{"lbldato6", {"0", "0"}}}},
        {"K: bonifico e netti vuoti in metri", [] { return std::make_unique<ActPLJYpt>(); }, "M",
         {"KQ02_BONIFICO", "KQ02_MT_NETTI"}, {{"lbldato18", {"98", "50"}}}},
        {"liscio: bonifico vuoto in yarde", [] { return std::make_unique<ActPLDorvaLiscio>(); }, "Y",
         {"KQ02_BONIFICO", "KQ02_BONCONC"},
         {{"lbldato15", {"0,00"}}, {"lbldato16", {"0"}}, {"lbldato17", {"0"}}, {"lbldato18", {"107,22"}}}},
        {"liscio: dichiarati vuoti in yarde", [] { return std::make_unique<ActPLDorvaLiscio>(); }, "Y",
         {"KQ02_MT_DICHIAR"}, {{"lbldato6", {"0", "0"}}}},
        {"liscio: bonifico e netti vuoti in metri", [] { return std::make_unique<ActPLDorvaLiscio>(); }, "M",
         {"KQ02_BONIFICO", "KQ02_MT_NETTI"}, {{"lbldato18", {}}}},
        {"stabilita per partita: bonifico vuoto in yarde", [] { return std::make_unique<ActPLStabiB>(); }, "Y",
         {"KQ02_BONIFICO"}, {{"lbldato18", {"107,22"}}}},
        {"stabilita per partita: dichiarati vuoti in yarde", [] { return std::make_unique<ActPLStabiB>(); }, "Y",
         {"KQ02_MT_DICHIAR"}, {{"lbldato6", {"0", "0"}}}},
        {"Braskelli: bonifico vuoto in yarde", [] { return std::make_unique<ActPLBrasko>(); }, "Y", {"KQ02_BONIFICO"},
         {{"lbldato15", {"0,00", "0,00"}}, {"lbldato17", {"0", "0"}}}},
        {"Braskelli: dichiarati vuoti in yarde", [] { return std::make_unique<ActPLBrasko>(); }, "Y",
         {"KQ02_MT_DICHIAR"}, {{"lbldato6", {"0", "0"}}, {"lbldato8", {}}}},
        {"WJ: bonifico vuoto in yarde", [] { return std::make_unique<ActPLDorvaDorvaWJ>(); }, "Y",
         {"KQ02_BONIFICO", "KQ02_BONCONC"},
         {{"lbldato15", {"0,00", "0,00"}}, {"lbldato16", {"0"}}, {"lbldato17", {"0"}}, {"lbldato18", {"107,22"}}}},
        {"WJ: dichiarati vuoti in yarde", [] { return std::make_unique<ActPLDorvaDorvaWJ>(); }, "Y",
         {"KQ02_MT_DICHIAR"}, {{"lbldato6", {"0", "0"}}, {"lbldato8", {}}}},
        {"Braskelli: conteggio vuoto", [] { return std::make_unique<ActPLBrasko>(); }, "M", {"KQ02_NUMDIFP"},
         {{"lbldato14", {"2", "0", "1", "4"}}}},
        {"WJ: conteggio vuoto", [] { return std::make_unique<ActPLDorvaDorvaWJ>(); }, "M", {"KQ02_NUMDIFP"},
         {{"lbldato14", {"2", "0", "1", "4"}}}},
        {"K: pezza senza punti", [] { return std::make_unique<ActPLJYpt>(); }, "M", {}, {{"lbldato14b", {"0", "0"}}},
         "PUNTI"},
        {"liscio: pezza senza punti", [] { return std::make_unique<ActPLDorvaLiscio>(); }, "M", {},
         {{"lbldato14b", {}}}, "PUNTI"},
        {"stabilita per partita: pezza senza punti", [] { return std::make_unique<ActPLStabiB>(); }, "M", {},
         {{"lbldato14b", {"0", "0"}}}, "PUNTI"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e(3);
        e.layout = c.layout();
        if (c.punti) {
            ASSERT_TRUE(e.layout->trySet(QStringLiteral("lblpt"), QStringLiteral("Caption"), QString::fromLatin1(c.punti)));
        }
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.unita);
        for (const QString &colonna : c.colonne)
            o.extra[colonna] = DbValue();
        e.esegui({}, o);
        for (const auto &[controllo, attesi] : c.testi)
            EXPECT_EQ(attesi.isEmpty() ? e.t(controllo) : e.t(controllo).mid(0, attesi.size()), attesi)
                << controllo.toStdString();
    }
}

// A list whose date cannot be read has no portal name: never the name an
// earlier list left.
TEST(PackingListDorva, SenzaDataNessunNomePortale)
{
    for (bool liscio : {false, true}) {
        EsecuzionePL e = liscio ? esecuzioneLiscioPL() : EsecuzionePL();
        e.parametri.txtPdfPortale = QStringLiteral("/portale/PKL2023-000044.pdf");
        OpzioniFixturePL o;
        o.dataTesto = QStringLiteral("31/02/2023");
        e.esegui({{"Portale/PKL", "/portale/PKL"}}, o);
        EXPECT_EQ(e.parametri.txtPdfPortale, QString()) << liscio;
    }
}

// The heading's logo where the workstations keep it, its name written in
// any case: the mill's logo.jpg, a customer's logo named without its folder,
// a personal logo. 40x20 is the picture on disk; the design's is none.
TEST(PackingListDorva, LogoTrovatoComunqueSiaScrittoIlNome)
{
    const struct {
        const char *nome;
        const char *suDisco;   // the file in the program folder
        QString logoCliente;   // KQ12_LOGOPL
        int opzione;           // optTipoLogo
        bool disegnato;
    } casi[] = {
        {"logo della ditta", "logo.jpg", {}, 0, true},
        {"logo della ditta in maiuscole", "Logo.JPG", {}, 0, true},
        {"logo del cliente senza cartella", "Cliente.PNG", u"cliente.png"_s, 0, true},
        {"logo personale", "Logo_PKL_PERS1.jpg", {}, 1, true},
        {"logo personale in minuscole", "logo_pkl_pers1.jpg", {}, 1, true},
        {"logo personale di un altro bottone", "logo_pkl_pers1.jpg", {}, 2, false},
    };
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        ASSERT_TRUE(img.save(cartella.filePath(QString::fromLatin1(c.suDisco)), "PNG"));
        EsecuzionePL e;
        e.parametri.optTipoLogo = c.opzione;
        const QString logo = c.logoCliente, dir = cartella.path();
        e.ritocca = [logo, dir](ServiziPL &s) {
            s.logoCliente = [logo](const QString &) { return logo; };
            s.cartellaProgramma = dir;
        };
        e.esegui();
        QList<QSize> loghi;
        for (const draw::Item *it : itemsOf(e.layout->document(), u"Image1"_s))
            loghi << it->image.size();
        // Two work orders, two headings.
        EXPECT_EQ(loghi, c.disegnato ? (QList<QSize>{{40, 20}, {40, 20}}) : QList<QSize>{});
    }
}

} // namespace
} // namespace tz
