#include "reports/packinglist/parametripl.h"
#include "reports/packinglist/sezionipl.h"

#include "platform/programfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tz::reports::packinglist;

namespace {

struct CasoLato {
    int tab;
    LatoForma forma;
    LatoPL atteso;
};

TEST(PackingListParametri, LatoPerSchedaEForma)
{
    const CasoLato casi[] = {
        {0, LatoForma::Stretta, LatoPL::Nessuno},
        {1, LatoForma::Stretta, LatoPL::Nessuno},
        {2, LatoForma::Stretta, LatoPL::Nuova},
        {3, LatoForma::Stretta, LatoPL::Ristampa},
        {4, LatoForma::Stretta, LatoPL::Nessuno},
        {0, LatoForma::RistampaAltrimentiNuova, LatoPL::Nuova},
        {2, LatoForma::RistampaAltrimentiNuova, LatoPL::Nuova},
        {3, LatoForma::RistampaAltrimentiNuova, LatoPL::Ristampa},
        {4, LatoForma::RistampaAltrimentiNuova, LatoPL::Nuova},
    };
    for (const auto &c : casi)
        EXPECT_EQ(latoInUso(c.tab, c.forma), c.atteso) << "tab " << c.tab << " forma " << int(c.forma);
}

struct CasoSpunta {
    int tab;
    int nuova;
    int ristampa;
    LatoForma forma;
    bool atteso;
};

TEST(PackingListParametri, CasellaContaSoloAUnoDalLatoDavanti)
{
    const CasoSpunta casi[] = {
        {2, 1, 0, LatoForma::Stretta, true},
        {2, 0, 1, LatoForma::Stretta, false}, // twin ticked, new list: not counted
        {2, 2, 0, LatoForma::Stretta, false}, // grey is not ticked
        {3, 1, 0, LatoForma::Stretta, false},
        {3, 0, 1, LatoForma::Stretta, true},
        {0, 1, 1, LatoForma::Stretta, false}, // another tab: clear
        {0, 1, 0, LatoForma::RistampaAltrimentiNuova, true},
        {3, 1, 0, LatoForma::RistampaAltrimentiNuova, false},
        {0, 0, 1, LatoForma::Entrambe, true},
        {2, 2, 2, LatoForma::Entrambe, false},
    };
    for (const auto &c : casi) {
        ParametriPL p;
        p.tabSele = c.tab;
        p.chkDifGen = {c.nuova, c.ristampa};
        EXPECT_EQ(p.spunta(p.chkDifGen, c.forma), c.atteso)
            << "tab " << c.tab << " " << c.nuova << "/" << c.ristampa;
    }
}

TEST(PackingListParametri, DefaultsAlCaricamento)
{
    const ParametriPL p;
    EXPECT_EQ(p.tabSele, 0);
    EXPECT_EQ(p.opst, 12);
    EXPECT_EQ(p.opstb, -1);
    EXPECT_EQ(p.chkDef, 1);
    EXPECT_EQ(p.chkPDF, 1);
    EXPECT_EQ(p.chkPDF2, 1);
    EXPECT_EQ(p.chkPDFMail, 0);
    EXPECT_EQ(p.oppro[28], 1);
    for (int i = 0; i < kNumOPPRO; ++i) {
        if (i != 28) {
            EXPECT_EQ(p.oppro[size_t(i)], 0) << i;
        }
        EXPECT_EQ(p.opprob[size_t(i)], 0) << i;
    }
    for (int i = 0; i < kNumK7; ++i) {
        EXPECT_EQ(p.k7[size_t(i)], i == kK7LottoRapporto ? 0 : 1) << i;
        EXPECT_EQ(p.k7b[size_t(i)], i == kK7LottoRapporto ? 0 : 1) << i;
    }
    EXPECT_EQ(p.optTipoLogo, 0);
    EXPECT_EQ(p.ordine.nuova, OrdinePL::PerPezza);
    EXPECT_EQ(p.ordine.ristampa, OrdinePL::PerPezza);
    EXPECT_TRUE(p.pdfalt.isEmpty());
}

struct CasoLingua {
    int linguaCliente;
    int cmbLingua;
    int cmbLingua1;
    int tab;
    int atteso;
};

TEST(PackingListParametri, LinguaDaClienteEPoiCombo)
{
    const CasoLingua casi[] = {
        {2, 0, 0, 2, 2},  // first entries: the customer's language
        {2, 4, 0, 2, 3},  // entry 4 "Tedesco": code 3
        {0, 3, 2, 2, 1},  // the reprint combo wins, whatever the tab
        {0, 3, 2, 3, 1},
        {4, 1, 0, 0, 0},  // "Italiano"
    };
    for (const auto &c : casi) {
        ParametriPL p;
        p.tabSele = c.tab;
        p.cmbLingua = {c.cmbLingua, c.cmbLingua1};
        EXPECT_EQ(p.linguaLayout(c.linguaCliente), c.atteso) << c.cmbLingua << "/" << c.cmbLingua1;
    }
}

// The customer's language as its short text reads, then as the heading
// prints it: the number the text begins with; a number with decimals, one
// outside 1 to 4 or none at all prints Italian.
TEST(PackingListParametri, LinguaDelClienteDalTesto)
{
    const std::pair<const char *, int> casi[] = {
        {"3", 3}, {" 3", 3}, {"2x", 2}, {"2.5", 0}, {"5", 0}, {"7", 0}, {"-1", 0}, {"x3", 0}, {"", 0},
    };
    for (const auto &[testo, atteso] : casi)
        EXPECT_EQ(codiceLinguaPL(QString::number(linguaClientePL(QString::fromLatin1(testo)))), atteso) << testo;
}

TEST(PackingListParametri, LinguaPerDittaDalLatoDavanti)
{
    ParametriPL p;
    p.cmbLingua = {0, 3};
    p.tabSele = 2;
    EXPECT_EQ(p.linguaPerDitta(), -1);
    p.tabSele = 3;
    EXPECT_EQ(p.linguaPerDitta(), 2);
}

struct CasoUnita {
    int tab;
    int cmbyarde;
    int cmbyarde1;
    QString flagDispo;
    QString atteso;
};

TEST(PackingListParametri, UnitaDalLatoDavanti)
{
    const CasoUnita casi[] = {
        {2, 2, 0, "M", "Y"},
        {2, 1, 0, "Y", "M"},
        {2, 0, 2, "M", "M"}, // the reprint combo is ignored from tab 2
        {3, 2, 0, "M", "M"}, // and the new-list combo from tab 3
        {3, 0, 2, "M", "Y"},
        {0, 0, 0, "Y", "Y"},
    };
    for (const auto &c : casi) {
        ParametriPL p;
        p.tabSele = c.tab;
        p.cmbyarde = {c.cmbyarde, c.cmbyarde1};
        EXPECT_EQ(p.flagUnita(c.flagDispo), c.atteso) << c.tab << " " << c.cmbyarde << "/" << c.cmbyarde1;
    }
}

TEST(PackingListParametri, CaptionDeiTipiDiStampaEDelleCaselle)
{
    EXPECT_EQ(captionOPST(12), "standard");
    EXPECT_EQ(captionOPSTb(12), "Standard");
    EXPECT_EQ(captionOPSTb(25), "Per pezza cliente");
    EXPECT_EQ(captionOPST(55), "K");
    EXPECT_TRUE(captionOPST(5).isEmpty());
    EXPECT_EQ(captionOPPRO(10), "Hoffaman test");
    EXPECT_EQ(captionOPPROb(10), "Hoffman test");
    EXPECT_EQ(captionOPPROb(1), "Scelta");
    EXPECT_TRUE(captionOPPROb(28).isEmpty());
    EXPECT_EQ(captionK7(5, true), "Atlezza");
    EXPECT_EQ(vociLinguaPL().size(), 6);
    EXPECT_EQ(vociUnitaPL().at(2), "yards");
    for (int i : indiciTipoStampaPL())
        EXPECT_FALSE(captionOPST(i).isEmpty()) << i;
}

TEST(PackingListParametri, NomePdfPortale)
{
    struct Caso {
        QString pkl;
        QDate data;
        QString numero;
        QString pdfalt;
        std::optional<QString> atteso;
    };
    const Caso casi[] = {
        {"/srv/portale/PKL", QDate(2024, 3, 1), "123", "C", "/srv/portale/PKL2024-000123C.pdf"},
        {"/srv/portale/", QDate(2025, 1, 9), "7", "B", "/srv/portale/2025-000007B.pdf"},
        {"/p/", QDate(2025, 1, 9), "7", " D ", "/p/2025-000007D.pdf"},
        {"/p/", QDate(2025, 1, 9), "7", "E", "/p/2025-000007E.pdf"},
        {"/p/", QDate(2025, 1, 9), "42", "", "/p/2025-000042.pdf"},
        {"/p/", QDate(2025, 1, 9), " 7 ", "", "/p/2025-000007.pdf"},
        {"/p/", QDate(2025, 1, 9), "x3A", "", "/p/2025-000x3A.pdf"},
        {"/p/", QDate(2025, 1, 9), "", "", "/p/2025-000000.pdf"},
        {"/p/", QDate(2025, 1, 9), "123456", "", "/p/2025-123456.pdf"},
        {"/p/", QDate(), "42", "", std::nullopt}, // no date: the previous name stands
        // A number past six digits keeps all of them: a name without the
        // number would be the same file for every such list, each copy
        // overwriting the last one on the portal.
        {"/p/", QDate(2025, 1, 9), "1234567", "", "/p/2025-1234567.pdf"},
        // A number typed with a folder separator names no other folder:
        // the copy stays in the portal's, under a name of its own.
        {"/p/", QDate(2025, 1, 9), "../../etc/x", "", "/p/2025-.._.._etc_x.pdf"},
        {"/p/", QDate(2025, 1, 9), "7\\..\\y", "B/", "/p/2025-7_.._yB_.pdf"},
        // No folder set: the program folder, never the folder the program was started from.
        {"", QDate(2025, 1, 9), "42", "", QDir(tz::programFolder()).filePath(QStringLiteral("2025-000042.pdf"))},
        {"PKL", QDate(2025, 1, 9), "42", "", QDir(tz::programFolder()).filePath(QStringLiteral("PKL2025-000042.pdf"))},
        // A prefix written with "\" between its folders, as the workstations'
        // settings have it: the same folders, never a file of the program
        // folder whose name holds the backslashes.
        {"\\srv\\portale\\PKL", QDate(2025, 1, 9), "42", "", "/srv/portale/PKL2025-000042.pdf"},
        {"portale\\PKL", QDate(2025, 1, 9), "42", "",
         QDir(tz::programFolder()).filePath(QStringLiteral("portale/PKL2025-000042.pdf"))},
    };
    for (const auto &c : casi)
        EXPECT_EQ(nomePdfPortale(c.pkl, c.data, c.numero, c.pdfalt), c.atteso) << c.numero.toStdString();
}

TEST(PackingListParametri, FileDelLogo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath("Logo_PKL_PERS1.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(fileLogoPL(0, "", dir.path()), dir.filePath("logo.jpg"));
    EXPECT_EQ(fileLogoPL(0, "/l/cli.jpg", dir.path()), "/l/cli.jpg");
    EXPECT_EQ(fileLogoPL(1, "/l/cli.jpg", dir.path()), dir.filePath("Logo_PKL_PERS1.jpg"));
    EXPECT_EQ(fileLogoPL(2, "", dir.path()), std::nullopt); // missing: the designed picture stays
}

TEST(PackingListParametri, LstfComeNumero)
{
    const std::pair<QString, int> casi[] = {{"", 0}, {"abc", 0}, {"1", 1}, {" 3 ", 3}};
    for (const auto &[testo, atteso] : casi) {
        ParametriPL p;
        p.lstf = testo;
        EXPECT_EQ(p.logoLstf(), atteso) << testo.toStdString();
    }
}

} // namespace
