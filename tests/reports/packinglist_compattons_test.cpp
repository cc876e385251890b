// The compact packing lists with notes (print type 17), with steam
// stability (30) and with both (31) on the small list of the layout tests.
#include "reports/packinglist/actpldorvap.h"
#include "reports/packinglist/actpldorvaps.h"

#include "dbfixturepl.h"
#include "fixturecompattapl.h"
#include "platform/db/database.h"
#include "reports/packinglist/datipl.h"
#include "support/golden.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <array>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

enum class TipoNS { PN, PS, PSN };

std::unique_ptr<CompactPackingList> creaNS(TipoNS tipo)
{
    switch (tipo) {
    case TipoNS::PN: return std::make_unique<ActPLDorvaPN>();
    case TipoNS::PS: return std::make_unique<ActPLDorvaPS>();
    case TipoNS::PSN: return std::make_unique<ActPLDorvaPSN>();
    }
    return nullptr;
}

const char *nomeNS(TipoNS tipo)
{
    return tipo == TipoNS::PN ? "actPLDorvaPN" : tipo == TipoNS::PS ? "actPLDorvaPS" : "actPLDorvaPSN";
}

constexpr TipoNS kTuttiNS[] = {TipoNS::PN, TipoNS::PS, TipoNS::PSN};

// Comment descriptions by language of the look-up the tests stand in for:
// "*MAC" a stain, "*BUC" a hole; any other code has no description.
QString descrizioneNS(const QString &testo, int lingua)
{
    static const std::map<QString, std::array<const char *, 5>> descrizioni = {
        {u"MAC"_s, {"macchia", "stain", "tache", "Fleck", "mancha"}},
        {u"BUC"_s, {"buco", "hole", "trou", "Loch", "agujero"}},
    };
    QString out;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo.at(i) != u'*') {
            out += testo.at(i);
            continue;
        }
        const auto it = descrizioni.find(testo.mid(i + 1, 3));
        if (it != descrizioni.end())
            out += QString::fromUtf8(it->second[size_t(lingua >= 1 && lingua <= 4 ? lingua : 0)]);
        out += u' ';
        i += 3;
    }
    return out;
}

// The small list with a comment on two pieces and steam values on the first
// of each work order.
std::vector<PezzoFixturePL> pezziNS()
{
    std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
    pezzi[0].commento = u"*MAC a 12 m"_s;
    pezzi[3].commento = u"cimosa *BUC*XYZfine"_s;
    pezzi[0].extra[u"KQ02_TEST1"_s] = u"-1,5"_s;
    pezzi[0].extra[u"KQ02_TEST2"_s] = u"0.8"_s;
    pezzi[3].extra[u"KQ02_TEST1"_s] = u"-2"_s;
    pezzi[3].extra[u"KQ02_TEST2"_s] = DbValue();
    return pezzi;
}

struct EsecuzioneNS : EsecuzioneCompattaPL {
    // The norm's second language the look-up gives, and how often it ran.
    QString linguaNorma;
    std::shared_ptr<int> lettureNorma = std::make_shared<int>(0);

    explicit EsecuzioneNS(TipoNS tipo, int tab = 2) : EsecuzioneCompattaPL(creaNS(tipo), tab)
    {
        ritocca = [this](ServiziPL &s) { servizi(s); };
    }
    void servizi(ServiziPL &s)
    {
        s.descrizioneCommento = descrizioneNS;
        const QString l = linguaNorma;
        auto n = lettureNorma;
        s.secondaLinguaNorma = [l, n](const QString &norma) {
            ++*n;
            return norma == u"STD"_s ? l : QString();
        };
    }
};

TEST(PackingListCompattoNS, GoldenPerLayout)
{
    for (TipoNS tipo : kTuttiNS) {
        SCOPED_TRACE(nomeNS(tipo));
        EsecuzioneNS e(tipo);
        const Document &doc = e.esegui({{"Varie/BCBolla", "s"}, {"Portale/PKL", "/portale/PKL"}}, {}, pezziNS());
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
        EXPECT_EQ(e.parametri.txtPdfPortale, u"/portale/PKL2023-000045.pdf"_s);
        const QString file = u"packinglist_compatto_%1.txt"_s.arg(QString::fromLatin1(nomeNS(tipo)).mid(10).toLower());
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, file), rpt::dump(doc)));
    }
}

// What each layout adds to or leaves out of the model's heading and row.
TEST(PackingListCompattoNS, ColonneDiOgniLayout)
{
    const struct {
        TipoNS tipo;
        const char *titolo;
        bool pannelli, committente, vapore, note;
        QString ordine;
        int altezzaTestata;
    } casi[] = {
        {TipoNS::PN, "Packing-List PN", false, false, false, true, u"N.Ordine (p.o. N°)"_s, 6375},
        {TipoNS::PS, "Packing-List PS", true, true, true, false, u"N.Ordine (p.o. N°):"_s, 6525},
        {TipoNS::PSN, "Packing-List PSN", true, true, true, true, u"N.Ordine (p.o. N°):"_s, 6525},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(nomeNS(c.tipo));
        EsecuzioneNS e(c.tipo);
        OpzioniFixturePL o;
        o.committente = u"Confezioni Bianchi"_s;
        e.esegui({}, o, pezziNS());
        EXPECT_EQ(e.layout->caption, QString::fromLatin1(c.titolo));
        EXPECT_EQ(e.t("Field328").size(), c.pannelli ? 2 : 0);
        EXPECT_EQ(e.t("Field327").size(), c.pannelli ? 4 : 0);
        EXPECT_EQ(e.t("Field325"), c.committente ? QStringList(2, u"Confezioni Bianchi"_s) : QStringList());
        EXPECT_EQ(e.t("Field332"), c.vapore ? QStringList(2, u"Stabilità al vapore"_s) : QStringList());
        EXPECT_EQ(e.t("Field333"), c.vapore ? QStringList({"-1,5", "-2"}) : QStringList());
        EXPECT_EQ(e.t("Field334"), c.vapore ? QStringList({"0.8"}) : QStringList());
        EXPECT_EQ(e.t("fldNote").size(), c.note ? 2 : 0);
        EXPECT_EQ(e.t("lbltesta18").value(0), c.ordine);
        EXPECT_EQ(e.layout->sectionNamed(u"GrpDispoHeader"_s).height, c.altezzaTestata);
    }
}

struct CasoCaptionNS {
    const char *nome;
    int lingua;
    const char *flag2;
    QString lavaggio, ordito, trama, dichiarata, lunghezza;
};

// The washing group and the declared widths take the heading's captions in
// English, French, German and Spanish; the steam group keeps its own in
// every language.
TEST(PackingListCompattoNS, CaptionDellaStabilita)
{
    const QString dich = u"Dich. (Decl.)"_s, mt = u"Lung. riscont. (Checked Lenght mt)"_s;
    const CasoCaptionNS casi[] = {
        {"italiano", 0, "M", u"Stabilità al lavaggio"_s, u"C \\ wa"_s, u"T \\ we"_s, dich, mt},
        {"italiano in yarde", 0, "Y", u"Stabilità al lavaggio"_s, u"C \\ wa"_s, u"T \\ we"_s, dich,
         u"Lung. riscont. (Checked Lenght yds)"_s},
        {"inglese", 1, "M", u"Hoffman test (Prova di Hoffman)"_s, u"WA \\ c"_s, u"WE \\t"_s,
         u"Declared (dichiar.) cm"_s, u"Checked Length (Lunghezza riscontrata) mt"_s},
        {"francese", 2, "M", u"Stabilité (Prova di Hoffman)"_s, u"C \\ c"_s, u"T \\t"_s, u"Declaree (dichiar.) cm"_s,
         u"Longueur Relevee (Lunghezza riscontrata) mt"_s},
        {"tedesco", 3, "M", u"Hoffman test (Prova di Hoffman)"_s, u"K \\ c"_s, u"S \\t"_s, u"Soll (dichiar.) cm"_s,
         u"Brutto Masse Dorvalin (Lunghezza riscontrata) mt"_s},
        {"spagnolo", 4, "M", u"Hoffman test (Prova di Hoffman)"_s, u"WA \\ c"_s, u"WE \\t"_s,
         u"Declarados (dichiar.) cm"_s, u"Metros contados  (Lunghezza riscontrata) "_s},
    };
    for (TipoNS tipo : {TipoNS::PS, TipoNS::PSN})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(nomeNS(tipo)) + " " + c.nome);
            EsecuzioneNS e(tipo);
            OpzioniFixturePL o;
            o.lingua = c.lingua;
            o.flag2 = QString::fromLatin1(c.flag2);
            e.esegui({}, o, pezziNS());
            EXPECT_EQ(e.t("lblINT13").value(0), c.lavaggio);
            EXPECT_EQ(e.t("lblint13b").value(0), c.ordito);
            EXPECT_EQ(e.t("lblint13c").value(0), c.trama);
            EXPECT_EQ(e.t("lblINT20").value(0), c.dichiarata);
            EXPECT_EQ(e.t("lblINT22").value(0), c.dichiarata);
            EXPECT_EQ(e.t("lblINT6").value(0), c.lunghezza);
            EXPECT_EQ(e.t("Field332").value(0), u"Stabilità al vapore"_s);
            EXPECT_EQ(e.t("Field330").value(0), u"C \\ wa"_s);
            EXPECT_EQ(e.t("Field331").value(0), u"T \\ we"_s);
            // The steam values as stored, whatever the unit.
            EXPECT_EQ(e.t("Field333"), (QStringList{"-1,5", "-2"}));
        }
}

QString creaImmagineNS(const QString &percorso, int larghezza)
{
    QImage img(larghezza, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    EXPECT_TRUE(img.save(percorso, "PNG"));
    return percorso;
}

// The heading prints logo.jpg whatever the logo option and the customer's
// own logo say; without logo.jpg, no picture.
TEST(PackingListCompattoNS, SempreIlLogoStandard)
{
    const struct {
        const char *nome;
        int optTipoLogo;
        bool standard;
        int larghezza; // 0: no picture
    } casi[] = {
        {"standard", 0, true, 8},
        {"personale scelto", 1, true, 8},
        {"PERS2", 2, true, 8},
        {"senza logo.jpg", 1, false, 0},
    };
    for (TipoNS tipo : kTuttiNS)
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(nomeNS(tipo)) + " " + c.nome);
            QTemporaryDir cartella;
            ASSERT_TRUE(cartella.isValid());
            if (c.standard)
                creaImmagineNS(cartella.filePath(u"logo.jpg"_s), 8);
            creaImmagineNS(cartella.filePath(u"Logo_PKL_Pers1.jpg"_s), 16);
            const QString cliente = creaImmagineNS(cartella.filePath(u"cliente.jpg"_s), 24);
            EsecuzioneNS e(tipo);
            e.parametri.optTipoLogo = c.optTipoLogo;
            e.ritocca = [&](ServiziPL &s) {
                e.servizi(s);
                s.cartellaProgramma = cartella.path();
                s.logoCliente = [cliente](const QString &) { return cliente; };
            };
            const Document &doc = e.esegui();
            const auto logo = rpt::itemsOf(doc, u"Image1"_s);
            if (c.larghezza == 0) {
                EXPECT_TRUE(logo.empty() || logo.front()->image.isNull());
            } else {
                ASSERT_EQ(logo.size(), 2u);
                EXPECT_EQ(logo.front()->image.width(), c.larghezza);
                EXPECT_EQ(logo.back()->image.width(), c.larghezza);
            }
        }
}

// The piece identifier follows the workstation's setting alone: a customer
// with its own numbering gets work order and progressive, like any other.
TEST(PackingListCompattoNS, IdentificativoSenzaNumerazioneDelCliente)
{
    const struct {
        const char *nome;
        QString idPezza;
        QStringList pezze;
        bool netti;
    } casi[] = {
        {"numerazione del cliente", {}, {"45-1", "45-2", "45-3", "46A-1"}, true},
        {"generale", u"generale"_s, {"000000881", "000000882", "000000883", "000000884"}, false},
        {"Generale maiuscolo", u"Generale"_s, {"45-1", "45-2", "45-3", "46A-1"}, true},
    };
    for (TipoNS tipo : kTuttiNS)
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(nomeNS(tipo)) + " " + c.nome);
            EsecuzioneNS e(tipo);
            e.ritocca = [&e](ServiziPL &s) {
                e.servizi(s);
                s.numerazioneCliente = [](const QString &) -> QString {
                    ADD_FAILURE() << "customer numbering read";
                    return u"C"_s;
                };
            };
            std::map<QString, QString> imp;
            if (!c.idPezza.isEmpty())
                imp[u"Zerirad/IdPezza"_s] = c.idPezza;
            e.esegui(imp, {}, pezziNS());
            EXPECT_EQ(e.t("LBLPEZZA"), c.pezze);
            EXPECT_EQ(e.t("lbldato18").size(), c.netti ? 4 : 0);
            EXPECT_EQ(e.t("lblINT10").size(), c.netti ? 2 : 0);
            // The notes print whatever the numbering.
            if (tipo != TipoNS::PS) {
                EXPECT_EQ(e.t("fldNote").value(0), u"macchia  a 12 m"_s);
            }
        }
}

// The form's switches of the side in front reach the shared heading and row:
// the destination lines, and "alt.inferiori" capping the measured widths.
TEST(PackingListCompattoNS, InterruttoriDellaForma)
{
    const struct {
        const char *nome;
        int tab;
        CheckPL spunta;
        bool destinazione;
        QStringList utili;
    } casi[] = {
        {"ristampa", 3, {0, 1}, true, {"139", "140", "140", "139"}},
        {"nuova lista", 2, {1, 0}, true, {"139", "140", "140", "139"}},
        {"spunta dell'altro lato", 2, {0, 1}, false, {"139", "141", "140", "139"}},
        {"altra scheda", 4, {1, 1}, false, {"139", "141", "140", "139"}},
        {"casella grigia", 2, {2, 0}, false, {"139", "141", "140", "139"}},
    };
    for (TipoNS tipo : kTuttiNS)
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(nomeNS(tipo)) + " " + c.nome);
            EsecuzioneNS e(tipo, c.tab);
            e.parametri.chkAltInf = c.spunta;
            e.parametri.chkPDest = c.spunta;
            std::vector<PezzoFixturePL> pezzi = pezziNS();
            pezzi[1].extra[u"KQ02_ALTEZZA_P"_s] = u"141"_s;
            OpzioniFixturePL o;
            o.destinazione = u"Via Roma 1, Prato"_s;
            e.esegui({}, o, pezzi);
            EXPECT_EQ(e.t("lbldato22"), c.utili);
            EXPECT_EQ(e.t("fldDest"), c.destinazione ? QStringList(2, u"DESTINATARIO"_s) : QStringList());
            EXPECT_EQ(e.t("fldDest2"), c.destinazione ? QStringList(2, u"Via Roma 1, Prato"_s) : QStringList());
        }
}

struct CasoMetriNS {
    const char *nome;
    std::vector<double> metri;
    bool nulli;
    const char *flag2;
    QString dispoPN, listaPN, dispoPS, listaPS;
};

// The metre totals: the plain sum where the layout prints it so (the work
// order in all three, the list in the stability layouts), the model's one
// decimal otherwise; no length at all is an empty total, in yards too.
TEST(PackingListCompattoNS, TotaliDeiMetri)
{
    const CasoMetriNS casi[] = {
        {"1234,56", {1000, 234.56}, false, "M", u"1234,56"_s, u"1.234,6"_s, u"1234,56"_s, u"1234,56"_s},
        {"1234,56 in yarde", {1000, 234.56}, false, "Y", u"1350,72"_s, u"1350,77"_s, u"1350,72"_s, u"1350,72"_s},
        {"1200", {1000, 200}, false, "M", u"1200"_s, u"1.200,0"_s, u"1200"_s, u"1200"_s},
        {"1234,5", {1000, 234.5}, false, "M", u"1234,5"_s, u"1.234,5"_s, u"1234,5"_s, u"1234,5"_s},
        // No length: empty totals, the notes list's list total as the model's.
        {"nessuna lunghezza", {10, 20}, true, "M", u""_s, u""_s, u""_s, u""_s},
        {"nessuna lunghezza in yarde", {10, 20}, true, "Y", u""_s, u""_s, u""_s, u""_s},
    };
    for (TipoNS tipo : kTuttiNS)
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(nomeNS(tipo)) + " " + c.nome);
            std::vector<PezzoFixturePL> pezzi;
            int prog = 0;
            for (double m : c.metri)
                pezzi.push_back({"2300045", "B1", ++prog, 1, m, m, 0, 0, 0, 0, 0, 0, 1, 150, 200});
            EsecuzioneNS e(tipo);
            const bool nulli = c.nulli;
            e.ritocca = [&e, nulli](ServiziPL &s) {
                e.servizi(s);
                if (nulli)
                    s.metriLordi = [](qint64, const std::optional<QString> &) { return std::optional<Amount>(); };
            };
            OpzioniFixturePL o;
            o.flag2 = QString::fromLatin1(c.flag2);
            e.esegui({}, o, pezzi);
            const bool pn = tipo == TipoNS::PN;
            const auto testi = [](const QString &t) { return t.isEmpty() ? QStringList() : QStringList{t}; };
            EXPECT_EQ(e.t("dtot6"), testi(pn ? c.dispoPN : c.dispoPS));
            EXPECT_EQ(e.t("ptot6"), testi(pn ? c.listaPN : c.listaPS));
        }
}

// The notes layout's work-order net weight prints as summed, its dye-lot and
// list weights with two decimals; the stability layouts keep the model's.
TEST(PackingListCompattoNS, PesoNettoDellaDispo)
{
    for (TipoNS tipo : kTuttiNS) {
        SCOPED_TRACE(nomeNS(tipo));
        EsecuzioneNS e(tipo);
        e.esegui({}, {}, pezziNS());
        EXPECT_EQ(e.t("dtot15"), tipo == TipoNS::PN ? QStringList({"30", "0"}) : QStringList({"30,00", "0,00"}));
        EXPECT_EQ(e.t("tot15"), (QStringList{"20,00", "10,00", "0,00"}));
        EXPECT_EQ(e.t("ptot15"), QStringList{"30,00"});
    }
}

struct CasoNoteNS {
    const char *nome;
    TipoNS tipo;
    int linguaCliente;
    QString linguaNorma;
    QStringList note;
    QString bagno;   // the dye lots' caption of the first work order
    QString titolo;  // the heading's title
};

// The notes line: the comment's codes written out, in the norm's second
// language in the notes layout (which the dye lots' caption then follows),
// in the heading's language in the stability layout with notes.
TEST(PackingListCompattoNS, NoteDellaPezza)
{
    const QString it = u"REPORT FINALE DELL'ISPEZIONE"_s, de = u"KONTROLLE BERICHT (PACKING LIST)"_s;
    const CasoNoteNS casi[] = {
        {"norma senza seconda lingua", TipoNS::PN, 3, {}, {"macchia  a 12 m", "cimosa buco  fine"}, u"Tot.Bagno"_s, de},
        {"norma in inglese, testata italiana", TipoNS::PN, 0, u"1"_s, {"stain  a 12 m", "cimosa hole  fine"},
         u"Tot. Shade"_s, it},
        {"norma in francese", TipoNS::PN, 3, u" 2 "_s, {"tache  a 12 m", "cimosa trou  fine"}, u"Tot.Bain"_s, de},
        {"norma in spagnolo", TipoNS::PN, 0, u"4"_s, {"mancha  a 12 m", "cimosa agujero  fine"}, u"Tot.Bagno"_s, it},
        {"norma con lingua non valida", TipoNS::PN, 1, u"9"_s, {"macchia  a 12 m", "cimosa buco  fine"},
         u"Tot.Bagno"_s, u"INSPECTION SUMMARY REPORT (PACKING LIST)"_s},
        {"lingua della testata", TipoNS::PSN, 3, u"1"_s, {"Fleck  a 12 m", "cimosa Loch  fine"},
         u"Summe Farbpartie"_s, de},
        {"testata italiana", TipoNS::PSN, 0, u"1"_s, {"macchia  a 12 m", "cimosa buco  fine"}, u"Tot.Bagno"_s, it},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneNS e(c.tipo);
        e.linguaNorma = c.linguaNorma;
        OpzioniFixturePL o;
        o.lingua = c.linguaCliente;
        e.esegui({}, o, pezziNS());
        EXPECT_EQ(e.t("fldNote"), c.note);
        EXPECT_EQ(e.t("Field262").value(0), c.bagno);
        EXPECT_EQ(e.t("Field262").value(1), c.bagno);
        EXPECT_EQ(e.t("lbltesta").value(0), c.titolo);
        EXPECT_EQ(*e.lettureNorma > 0, c.tipo == TipoNS::PN);
    }
}

// A comment without codes prints unchanged, an empty or Null one gives no
// note; in yards the notes and the stability values stay as stored.
TEST(PackingListCompattoNS, NoteVuoteEInYarde)
{
    for (TipoNS tipo : {TipoNS::PN, TipoNS::PSN}) {
        SCOPED_TRACE(nomeNS(tipo));
        std::vector<PezzoFixturePL> pezzi = pezziNS();
        pezzi[0].commento = u"senza codici 1,5"_s;
        pezzi[1].extra[u"KQ02_COMMENTO"_s] = DbValue();
        pezzi[3].commento = QString();
        EsecuzioneNS e(tipo);
        OpzioniFixturePL o;
        o.flag2 = u"Y"_s;
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("fldNote"), QStringList{u"senza codici 1,5"_s});
        EXPECT_EQ(e.t("Field307").value(0), u"-2"_s);
        EXPECT_EQ(e.t("lbldato18").value(0), u"107,22"_s);
    }
}

TEST(PackingListCompattoNS, LinguaDelleNote)
{
    const std::pair<const char *, int> casi[] = {
        {"", 0}, {"abc", 0}, {"2", 2}, {" 3 ", 3}, {"4x", 4}, {"1.5", 2}, {"2.5", 2}, {"0.4", 0}, {"-1", -1}, {".6", 1},
    };
    for (const auto &[testo, lingua] : casi)
        EXPECT_EQ(linguaNotePL(QString::fromLatin1(testo)), lingua) << testo;
}

// A work order over two pages: its heading again on the second, also when
// that page holds only its totals; the notes line stays under its piece.
TEST(PackingListCompattoNS, DispoSuDuePagine)
{
    // For each layout: pieces enough for rows on the second page, and for its
    // totals alone there (the notes line makes a row taller).
    const std::pair<TipoNS, std::array<int, 2>> casi[] = {
        {TipoNS::PN, {40, 30}}, {TipoNS::PS, {60, 45}}, {TipoNS::PSN, {40, 29}}};
    for (const auto &[tipo, quante] : casi)
        for (int n : quante) {
            SCOPED_TRACE(std::string(nomeNS(tipo)) + " " + std::to_string(n));
            std::vector<PezzoFixturePL> pezzi;
            for (int i = 1; i <= n; ++i) {
                pezzi.push_back({"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 1, 150, 200});
                pezzi.back().commento = u"pezza %1"_s.arg(i);
            }
            EsecuzioneNS e(tipo);
            const Document &doc = e.esegui({}, {}, pezzi);
            if (doc.pageCount() != 2) {
                ADD_FAILURE() << "pages " << doc.pageCount();
                continue;
            }
            EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2"}));
            EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045"}));
            EXPECT_EQ(e.t("LBLPEZZA").size(), n);
            const QString pagina2 = rpt::dump(doc).section(u"page 2 "_s, 1);
            EXPECT_EQ(pagina2.contains(u"[Detail.LBLPEZZA]"_s), n == quante[0]);
            EXPECT_TRUE(pagina2.contains(u"[GrpDispoFooter.Field291]"_s));
            EXPECT_TRUE(pagina2.contains(u"[GroupFooter1.Field305]"_s));
            if (tipo != TipoNS::PS) {
                EXPECT_EQ(e.t("fldNote").size(), n);
            }
        }
}

// ---- from the database, on both engines --------------------------------------

class PackingListCompattoNSDbTest : public DbTestPL {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        creaTabelleListaPL("KQ11_LING2 VARCHAR(3)");
        for (const char *c : {"KQ02_TEST1 VARCHAR(10)", "KQ02_TEST2 VARCHAR(10)"})
            ASSERT_TRUE(esegui(u"ALTER TABLE KQ02_PEZZE ADD %1"_s.arg(QString::fromLatin1(c))));
        ASSERT_TRUE(esegui(u"CREATE TABLE KQ15_COMMENTI (KQ15_CODICE VARCHAR(3), KQ15_DESC0 VARCHAR(50), "
                           "KQ15_DESC1 VARCHAR(50), KQ15_DESC2 VARCHAR(50), KQ15_DESC3 VARCHAR(50), "
                           "KQ15_DESC4 VARCHAR(50))"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ15_COMMENTI VALUES ('MAC', 'macchia', 'stain', 'tache', 'Fleck', 'mancha')"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ11_NORME VALUES ('STD', '1')"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, KQ01_ARTICOLO, "
                           "KQ01_FLAG2) VALUES ('2300045', '101', 'STD', 'ART', 'M')"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ12_CLINORM (KQ12_CODCLI_KQ01, KQ12_CODNORM_KQ11, KQ12_LINGUA) VALUES (101, 'STD', 3)"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, 'nota')"_s, {QDate(2023, 3, 14)}));
        const std::tuple<int, int, int, const char *, double, const char *> pezzi[] = {
            {101, 1, 7, "B1", 1000, "*MAC al metro 3"}, {102, 2, 7, "B1", 234.56, "*ZZZ"}, {103, 3, 8, "B1", 40, ""},
        };
        for (const auto &[num, prog, lista, bagno, metri, commento] : pezzi)
            ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                               "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_BONIFICO, "
                               "KQ02_BONCONC, KQ02_COMMENTO, KQ02_TEST1, KQ02_TEST2) "
                               "VALUES (?, '2300045', ?, ?, ?, 1, ?, 1, 0.25, ?, '-1,5', NULL)"_s,
                               {num, prog, lista, QString::fromLatin1(bagno), *Amount::fromDouble(metri),
                                QString::fromUtf8(commento)}));
    }

    const Document &stampa(CompactPackingList &layout, ParametriPL &p)
    {
        const RunResult r = eseguiListaDalDatabase(layout, p, conn());
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return layout.document();
    }
};

// The rows and look-ups of the database: the comments written out in the
// norm's second language (English) or the heading's (German), the steam
// values as stored, the plain metre sums of the list's own pieces.
TEST_P(PackingListCompattoNSDbTest, LaListaDalDatabase)
{
    const struct {
        TipoNS tipo;
        QStringList note;
        QString bagno, lista;
    } casi[] = {
        {TipoNS::PN, {"stain  al metro 3", " "}, u"Tot. Shade"_s, u"1.234,6"_s},
        {TipoNS::PS, {}, u"Summe Farbpartie"_s, u"1234,56"_s},
        {TipoNS::PSN, {"Fleck  al metro 3", " "}, u"Summe Farbpartie"_s, u"1234,56"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(nomeNS(c.tipo));
        ParametriPL p;
        p.tabSele = 2;
        std::unique_ptr<CompactPackingList> layout = creaNS(c.tipo);
        const Document &doc = stampa(*layout, p);
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(texts(doc, u"lbltesta"_s).value(0), u"KONTROLLE BERICHT (PACKING LIST)"_s);
        EXPECT_EQ(texts(doc, u"LBLPEZZA"_s), (QStringList{"45-1", "45-2"}));
        EXPECT_EQ(texts(doc, u"fldNote"_s), c.note);
        EXPECT_EQ(texts(doc, u"Field262"_s), QStringList{c.bagno});
        EXPECT_EQ(texts(doc, u"dtot6"_s), QStringList{u"1234,56"_s});
        EXPECT_EQ(texts(doc, u"ptot6"_s), QStringList{c.lista});
        if (c.tipo != TipoNS::PN) {
            EXPECT_EQ(texts(doc, u"Field333"_s), QStringList(2, u"-1,5"_s));
        }
    }
}

// A norm stored with the one blank after its code that an importer leaves,
// which the work order names without it: its second language still
// writes the notes and the dye lot's caption (they fell back to the
// default language, as for a norm without one).
TEST_P(PackingListCompattoNSDbTest, NormaConUnBiancoDopoIlCodice)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ11_NORME SET KQ11_CODICE_KQ12 = 'STD '"_s));
    ParametriPL p;
    p.tabSele = 2;
    std::unique_ptr<CompactPackingList> layout = creaNS(TipoNS::PN);
    const Document &doc = stampa(*layout, p);
    EXPECT_EQ(texts(doc, u"fldNote"_s), (QStringList{"stain  al metro 3", " "}));
    EXPECT_EQ(texts(doc, u"Field262"_s), QStringList{u"Tot. Shade"_s});
}

// Of a norm kept under both spellings ("STD" and "STD "), two norms, a work
// order writes its notes and its dye lot's caption in the second language
// of the one it names; a spelling no norm is kept under takes the other's.
TEST_P(PackingListCompattoNSDbTest, LaLinguaDellaNormaDellaSuaGrafia)
{
    const struct {
        const char *norma;
        std::vector<std::pair<const char *, const char *>> norme; // code, second language
        QStringList note;
        QString bagno;
    } casi[] = {
        {"STD", {{"STD", "1"}, {"STD ", "2"}}, {"stain  al metro 3", " "}, u"Tot. Shade"_s},
        {"STD ", {{"STD", "1"}, {"STD ", "2"}}, {"tache  al metro 3", " "}, u"Tot.Bain"_s},
        {"STD ", {{"STD", "1"}}, {"stain  al metro 3", " "}, u"Tot. Shade"_s},
        {"STD", {{"STD ", "2"}}, {"tache  al metro 3", " "}, u"Tot.Bain"_s},
        // Its own norm without a second language: the default descriptions,
        // not the twin's language.
        {"STD ", {{"STD", "1"}, {"STD ", nullptr}}, {"macchia  al metro 3", " "}, u"Tot.Bagno"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("'") + c.norma + "', norme: " + std::to_string(c.norme.size()));
        ASSERT_TRUE(esegui(u"DELETE FROM KQ11_NORME"_s));
        for (const auto &[codice, lingua] : c.norme)
            ASSERT_TRUE(
                esegui(u"INSERT INTO KQ11_NORME VALUES (?, ?)"_s,
                       {QString::fromLatin1(codice), lingua ? DbValue(QString::fromLatin1(lingua)) : DbValue()}));
        ASSERT_TRUE(esegui(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ?"_s, {QString::fromLatin1(c.norma)}));
        ParametriPL p;
        p.tabSele = 2;
        std::unique_ptr<CompactPackingList> layout = creaNS(TipoNS::PN);
        const Document &doc = stampa(*layout, p);
        EXPECT_EQ(texts(doc, u"fldNote"_s), c.note);
        EXPECT_EQ(texts(doc, u"Field262"_s), QStringList{c.bagno});
    }
}

// A work order that names no norm has no second language: a norm row kept
// under the empty code (a stray of the norms' table) is no norm of its, so
// its notes take the default descriptions and its dye lot the Italian
// caption.
TEST_P(PackingListCompattoNSDbTest, DispoSenzaNormaNonPrendeLaNormaSenzaCodice)
{
    ASSERT_TRUE(esegui(u"INSERT INTO KQ11_NORME VALUES ('', '1')"_s));
    for (const DbValue &norma : {DbValue(), DbValue(u""_s), DbValue(u" "_s)}) {
        SCOPED_TRACE(norma.isNull() ? std::string("Null") : ("'" + norma.text().toStdString() + "'"));
        ASSERT_TRUE(esegui(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ?"_s, {norma}));
        ParametriPL p;
        p.tabSele = 2;
        std::unique_ptr<CompactPackingList> layout = creaNS(TipoNS::PN);
        const Document &doc = stampa(*layout, p);
        EXPECT_EQ(texts(doc, u"fldNote"_s), (QStringList{"macchia  al metro 3", " "}));
        EXPECT_EQ(texts(doc, u"Field262"_s), QStringList{u"Tot.Bagno"_s});
    }
}

// No piece of the list with a length: the sums print empty, the notes
// list's list total too, as the model's.
TEST_P(PackingListCompattoNSDbTest, PezzeSenzaLunghezza)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL"_s));
    for (TipoNS tipo : kTuttiNS) {
        SCOPED_TRACE(nomeNS(tipo));
        ParametriPL p;
        p.tabSele = 2;
        std::unique_ptr<CompactPackingList> layout = creaNS(tipo);
        const Document &doc = stampa(*layout, p);
        EXPECT_TRUE(texts(doc, u"Tot6"_s).isEmpty());
        EXPECT_TRUE(texts(doc, u"dtot6"_s).isEmpty());
        EXPECT_TRUE(texts(doc, u"ptot6"_s).isEmpty());
    }
}

TZ_INSTANTIATE_DB_TEST(PackingListCompattoNSDbTest);

} // namespace
