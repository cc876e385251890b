// The defect map from the database: the piece rows, kinds and language read on
// every engine, every entry point, a failed read, and the demo's layouts.
#include "labels/mappadifettitest.h"
#include "labels/labeldata.h"

#include <QDir>

using namespace tz;
using namespace tz::labels;
using namespace Qt::StringLiterals;
using tz::draw::Item;
using tz::draw::RecordingCanvas;
using tz::labels::mappatest::MappaCanvas;
using tz::labels::mappatest::mdTesto;

namespace {

void mappaAree()
{
    registerCoreArea();
    registerQualityArea();
    registerLabelsArea();
}

class MappaDifettiDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&mappaAree);
    }
    // The map of piece `progressivo` of `dispo`, its gross metres and its
    // width as the forms hand them over.
    static SorgenteMappa sorgente(const QString &dispo, const QString &progressivo, const QString &metri,
                                  const QString &altezza)
    {
        SorgenteMappa s;
        s.dispo = dispo;
        s.progressivo = progressivo;
        s.metriLordi = metri;
        s.altezzaPezza = altezza;
        return s;
    }
    void inserisci(const QString &tabella, const QList<QPair<QString, DbValue>> &colonne)
    {
        QStringList nomi, segni;
        Params valori;
        for (const auto &[nome, valore] : colonne) {
            nomi << nome;
            segni << u"?"_s;
            valori << valore;
        }
        ASSERT_TRUE(EseguiSql(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tabella, nomi.join(u','), segni.join(u',')),
                              valori, conn()));
    }
    void difetto(const QString &dispo, int prog, const char *codice, const char *gruppo, double da, double a,
                 const char *dim, double daOrd, double aOrd, const char *stato = "A")
    {
        inserisci(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, dispo},
                                      {u"KQ03_COD_PROG"_s, prog},
                                      {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(codice)},
                                      {u"KQ03_GRPDIF"_s, QString::fromLatin1(gruppo)},
                                      {u"KQ03_DA_METRI"_s, da},
                                      {u"KQ03_A_METRI"_s, a},
                                      {u"KQ03_DIMENSIONE"_s, QString::fromLatin1(dim)},
                                      {u"KQ03_DIFORDA"_s, daOrd},
                                      {u"KQ03_DIFORA"_s, aOrd},
                                      {u"KQ03_STATO"_s, QString::fromLatin1(stato)}});
    }
};

} // namespace

TEST_P(MappaDifettiDb, MarkedCodesTakeTheKindOfTheirCode)
{
    // XNOD is nodo with the station's X mark; XAB and RIG are codes of the
    // group: their first letter is no mark.
    const QString dispo = u"2500002"_s;
    inserisci(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"ANOD"_s}, {u"KQ08_TIPO"_s, u"1"_s}});
    inserisci(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"AXAB"_s}, {u"KQ08_TIPO"_s, u"2"_s}});
    inserisci(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"ARIG"_s}, {u"KQ08_TIPO"_s, u"3"_s}});
    inserisci(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"AIG"_s}, {u"KQ08_TIPO"_s, u"1"_s}});
    difetto(dispo, 1, "XNOD", "A", 10, 10, "P", 5, 5);
    difetto(dispo, 1, "XAB", "A", 20, 20, "P", 5, 5);
    difetto(dispo, 1, "RIG", "A", 30, 30, "P", 5, 5);
    // The table's codes match without regard to case or the blanks after
    // them, as every other reader of the table keys them: a code typed in
    // lower case, or a table row stored with a blank after it, is the same
    // code.
    inserisci(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"AFIL "_s}, {u"KQ08_TIPO"_s, u"2"_s}});
    difetto(dispo, 1, "nod", "a", 40, 40, "P", 5, 5);
    difetto(dispo, 1, "rig", "A", 50, 50, "P", 5, 5);
    difetto(dispo, 1, "FIL", "A", 60, 60, "P", 5, 5);
    // A code the table keeps under both spellings is two codes, each with
    // its own kind: a defect stored with the blank takes that row's.
    inserisci(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"AK1"_s}, {u"KQ08_TIPO"_s, u"1"_s}});
    inserisci(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"AK1 "_s}, {u"KQ08_TIPO"_s, u"2"_s}});
    difetto(dispo, 1, "K1", "A", 70, 70, "P", 5, 5);
    difetto(dispo, 1, "K1 ", "A", 80, 80, "P", 5, 5);
    SorgenteMappa s = sorgente(dispo, u"1"_s, u"100"_s, u"150"_s);
    const DatiMappa d = raccogliDatiMappa(s, profili::stazione(), conn());
    ASSERT_EQ(d.righe.size(), 8u);
    struct Atteso {
        int tipo;
        bool intero;
        const char *etichettaFine;
    };
    const Atteso attesi[] = {{1, false, "NODP"}, {2, true, "XABP"},  {3, true, "RIGP"}, {1, false, "nodP"},
                             {3, true, "rigP"},  {2, false, "FILP"}, {1, false, "K1P"}, {2, false, "K1P"}};
    for (size_t i = 0; i < std::size(attesi); ++i) {
        SCOPED_TRACE(d.righe[i].codice.toStdString());
        EXPECT_EQ(d.righe[i].tipo, attesi[i].tipo);
        EXPECT_EQ(d.righe[i].codiceIntero, attesi[i].intero);
        EXPECT_EQ(etichettaCodice(d.righe[i], true, 1), QString::fromLatin1(attesi[i].etichettaFine));
    }
}

TEST_P(MappaDifettiDb, ReadsThePieceRowsKindsAndLanguageBound)
{
    const QString dispo = u"25'00001"_s; // an apostrophe: the values travel bound
    inserisci(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo}, {u"KQ01_LINGUA"_s, u"2"_s}});
    inserisci(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"ANOD"_s}, {u"KQ08_TIPO"_s, u"1"_s}});
    inserisci(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"ARIG"_s}, {u"KQ08_TIPO"_s, u"x"_s}});
    // A kind with a fraction is neither 0 nor 1: it is not rounded to one.
    inserisci(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"AMAC"_s}, {u"KQ08_TIPO"_s, u"0,4"_s}});
    difetto(dispo, 3, "RIG", "A", 30, 32, "M", 0, 0, "N"); // hidden rows are drawn too
    difetto(dispo, 3, "MAC", "A", 40, 41, "P", 5, 5);
    difetto(dispo, 3, "NOD", "A", 10, 10, "P", 5, 5);
    difetto(dispo, 3, "BUC", "A", 10, 10, "G", 5, 5);
    difetto(dispo, 3, "ALT", "", 5, 148, "", 0, 0);
    // A row without its from metre comes first on every engine.
    inserisci(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, dispo},
                                  {u"KQ03_COD_PROG"_s, 3},
                                  {u"KQ03_DIFETTO_KQ08"_s, u"FOR"_s},
                                  {u"KQ03_GRPDIF"_s, u"A"_s},
                                  {u"KQ03_DA_METRI"_s, DbValue()},
                                  {u"KQ03_A_METRI"_s, 2},
                                  {u"KQ03_DIMENSIONE"_s, u"P"_s}});
    difetto(dispo, 4, "BUC", "A", 1, 1, "P", 0, 0);        // another piece
    difetto(u"25000019"_s, 3, "BUC", "A", 1, 1, "P", 0, 0); // another order

    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nIdPezza=Generale\r\n");
    SorgenteMappa s;
    s.idPezza = idPezzaPostazione();
    EXPECT_EQ(s.idPezza, u"Generale"_s);
    s.dispo = u" 25'00001 "_s;
    s.progressivo = u"3"_s;
    s.metriLordi = u"100"_s;
    s.altezzaPezza = u"0"_s;
    s.altezzaTotale = u"150"_s;
    s.altezzaUtile1 = u"140"_s;
    // "Generale" is not "generale": the composed identifier heads the map.
    s.numeroPezza = u"1234"_s;
    s.idCorto = u"A-3"_s;
    s.legenda = {u"BUC - buco"_s};
    s.legenda2 = {u"BUC - trou"_s};
    QString errore;
    const DatiMappa d = raccogliDatiMappa(s, profili::stazione(), conn(), &errore);
    EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
    EXPECT_EQ(d.lingua, 2);
    EXPECT_EQ(d.larghezza, 150);
    EXPECT_EQ(d.larghezzaTesto, u"150"_s);
    EXPECT_EQ(d.pezza, u"A-3"_s);
    EXPECT_EQ(d.legenda, QStringList{u"BUC - trou"_s});
    ASSERT_EQ(d.righe.size(), 6u);
    const char *codici[] = {"FOR", "ALT", "BUC", "NOD", "RIG", "MAC"}; // by metre, then size letter
    const double tipi[] = {0, 0, 0, 1, 0, 0.4};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(d.righe[i].codice, QString::fromLatin1(codici[i]));
        EXPECT_EQ(d.righe[i].tipo, tipi[i]) << codici[i];
    }
    EXPECT_EQ(d.righe[0].daTesto, QString());
    EXPECT_TRUE(d.righe[0].senzaDa);
    EXPECT_FALSE(d.righe[0].senzaA);
    EXPECT_FALSE(d.righe[1].senzaDa);
    EXPECT_EQ(d.righe[1].aMetri, 148);

    SorgenteMappa generale = s;
    generale.idPezza = u"generale"_s;
    EXPECT_EQ(raccogliDatiMappa(generale, profili::stazione(), conn()).pezza, u"1234"_s);

    // The MAPPAOK map reads no language and takes the Italian legend.
    const DatiMappa ok = raccogliDatiMappa(s, profili::stazioneOK(), conn());
    EXPECT_EQ(ok.lingua, 0);
    EXPECT_EQ(ok.legenda, QStringList{u"BUC - buco"_s});

    // Through the entry point, on the caller's canvas.
    MappaCanvas canvas;
    const MappaEsito e = MappaDifetti(canvas, s, conn());
    EXPECT_TRUE(e.drawn());
    EXPECT_EQ(canvas.documentiChiusi, 1);
    EXPECT_NE(mdTesto(canvas, u"Légende: BUC - trou; "_s), nullptr);
    EXPECT_NE(mdTesto(canvas, u"NODP"_s), nullptr);

    // A back-side row is drawn like the others.
    inserisci(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, dispo},
                                  {u"KQ03_COD_PROG"_s, 3},
                                  {u"KQ03_DIFETTO_KQ08"_s, u"MAC"_s},
                                  {u"KQ03_GRPDIF"_s, u"A"_s},
                                  {u"KQ03_DA_METRI"_s, 60},
                                  {u"KQ03_A_METRI"_s, 61},
                                  {u"KQ03_DIMENSIONE"_s, u"G"_s},
                                  {u"KQ03_RETRO"_s, u"R"_s},
                                  {u"KQ03_STATO"_s, u"A"_s}});
    const DatiMappa conRetro = raccogliDatiMappa(s, profili::stazione(), conn());
    ASSERT_EQ(conRetro.righe.size(), 7u);
    EXPECT_EQ(conRetro.righe.back().codice, u"MAC"_s);
    EXPECT_EQ(conRetro.righe.back().dimensione, u"G"_s);
    MappaCanvas retro;
    MappaDifetti(retro, s, conn());
    EXPECT_NE(mdTesto(retro, u"MACG"_s), nullptr);
}

// Rows at one metre with one size letter come in the order they were typed,
// as the station's defect list has them, on every engine: also after one of
// them was stored again.
TEST_P(MappaDifettiDb, RowsAtOneMetreKeepTheOrderTheyWereTyped)
{
    const QString dispo = u"2500003"_s;
    difetto(dispo, 1, "NOD", "A", 10, 10, "P", 5, 5);
    difetto(dispo, 1, "BUC", "A", 10, 10, "P", 5, 5);
    difetto(dispo, 1, "MAC", "A", 10, 10, "P", 5, 5);
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ03_DIFETTI SET KQ03_DIFORA = 6 WHERE KQ03_DIFETTO_KQ08 = 'NOD'"_s, {}, conn()));
    SorgenteMappa s = sorgente(dispo, u"1"_s, u"100"_s, u"150"_s);
    const DatiMappa d = raccogliDatiMappa(s, profili::stazione(), conn());
    QStringList codici;
    for (const RigaMappa &r : d.righe)
        codici << r.codice;
    EXPECT_EQ(codici, (QStringList{u"NOD"_s, u"BUC"_s, u"MAC"_s}));
}

// A seven-character work order an importer stored with the blank after it,
// on the work order and its defects: the station hands the code over
// trimmed, and the map still finds the piece's rows and the language.
TEST_P(MappaDifettiDb, AWorkOrderStoredWithABlankAfterItHasItsRows)
{
    const QString dispo = u"2500004 "_s;
    inserisci(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo}, {u"KQ01_LINGUA"_s, u"3"_s}});
    difetto(dispo, 1, "NOD", "A", 10, 10, "P", 5, 5);
    difetto(dispo, 1, "BUC", "A", 20, 20, "P", 5, 5);
    SorgenteMappa s = sorgente(u"2500004"_s, u"1"_s, u"100"_s, u"150"_s);
    QString errore;
    const DatiMappa d = raccogliDatiMappa(s, profili::stazione(), conn(), &errore);
    EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
    EXPECT_EQ(d.righe.size(), 2u);
    EXPECT_EQ(d.lingua, 3);
}

// A work order kept under both spellings of its number, two work orders
// with a piece of one progressive under each: each map draws its own
// piece's rows in its own order's language, never the other's.
TEST_P(MappaDifettiDb, BothSpellingsEachDrawTheirOwnPiece)
{
    inserisci(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2500010"_s}, {u"KQ01_LINGUA"_s, u"1"_s}});
    inserisci(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2500010 "_s}, {u"KQ01_LINGUA"_s, u"3"_s}});
    difetto(u"2500010"_s, 1, "NOD", "A", 10, 10, "P", 5, 5);
    difetto(u"2500010 "_s, 1, "BUC", "A", 20, 20, "P", 5, 5);
    difetto(u"2500010 "_s, 1, "MAC", "A", 30, 30, "P", 5, 5);
    const struct {
        const char *dispo;
        std::vector<const char *> codici;
        int lingua;
    } casi[] = {{"2500010", {"NOD"}, 1}, {"2500010 ", {"BUC", "MAC"}, 3}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo);
        QString errore;
        const DatiMappa d = raccogliDatiMappa(sorgente(QString::fromLatin1(c.dispo), u"1"_s, u"100"_s, u"150"_s),
                                              profili::stazione(), conn(), &errore);
        EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
        std::vector<std::string> codici;
        for (const RigaMappa &r : d.righe)
            codici.push_back(r.codice.toStdString());
        EXPECT_EQ(codici, std::vector<std::string>(c.codici.begin(), c.codici.end()));
        EXPECT_EQ(d.lingua, c.lingua);
    }
}

// A piece's defects stored under the other spelling of its work order,
// where no piece of their progressive stands, are still that piece's, as
// its defect list and its label have them: the map draws them too. Of a
// work order kept under both spellings with a piece under each, each
// piece keeps its own.
TEST_P(MappaDifettiDb, DefectsUnderTheOtherSpellingOfTheirPiece)
{
    const struct {
        const char *nome;
        std::vector<const char *> pezze;                            // piece 1 under each of these
        std::vector<std::pair<const char *, const char *>> difetti; // spelling, code
        const char *mappa;                                          // the map's work order
        std::vector<const char *> codici;
    } casi[] = {
        {"piece trimmed, defects with the blank",
         {"2500020"},
         {{"2500020 ", "NOD"}, {"2500020", "BUC"}},
         "2500020",
         {"NOD", "BUC"}},
        {"piece with the blank, defects trimmed", {"2500021 "}, {{"2500021", "NOD"}}, "2500021 ", {"NOD"}},
        {"both spellings, a piece under each",
         {"2500022", "2500022 "},
         {{"2500022", "NOD"}, {"2500022 ", "BUC"}},
         "2500022 ",
         {"BUC"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *p : c.pezze)
            inserisci(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, QString::fromLatin1(p)}, {u"KQ02_COD_PROG"_s, 1}});
        double metro = 10;
        for (const auto &[dispo, codice] : c.difetti) {
            difetto(QString::fromLatin1(dispo), 1, codice, "A", metro, metro, "P", 5, 5);
            metro += 10;
        }
        QString errore;
        const DatiMappa d = raccogliDatiMappa(sorgente(QString::fromLatin1(c.mappa), u"1"_s, u"100"_s, u"150"_s),
                                              profili::stazione(), conn(), &errore);
        EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
        std::vector<std::string> codici;
        for (const RigaMappa &r : d.righe)
            codici.push_back(r.codice.toStdString());
        EXPECT_EQ(codici, std::vector<std::string>(c.codici.begin(), c.codici.end()));
    }
}

TEST_P(MappaDifettiDb, EveryEntryPointDrawsItsMap)
{
    const QString dispo = u"25000007"_s;
    difetto(dispo, 2, "BUC", "A", 10, 30, "G", 5, 5);
    SorgenteMappa s = sorgente(dispo, u"2"_s, u"50"_s, u"140"_s);
    s.legenda = {u"BUC - buco"_s};
    s.legenda2 = s.legenda;
    s.indiceLingua = 3;
    using Entrata = MappaEsito (*)(tz::draw::Canvas &, const SorgenteMappa &, const QString &);
    struct Case {
        const char *nome;
        Entrata entrata;
        bool chiude;
        const char *codice;
    };
    const Case cases[] = {
        {"MappaDifetti", &MappaDifetti, true, "BUCG"},
        {"MappaDifettiOK", &MappaDifettiOK, false, "BUCG"},
        {"MappaDifettiItaliana", &MappaDifettiItaliana, true, "BUCG"},
        {"MappaDifettiTradotta", &MappaDifettiTradotta, true, "BUCG"},
        {"MappaDifettiRidotta", &MappaDifettiRidotta, true, "BUCG"},
        {"StampaMappaOK", &StampaMappaOK, false, "BUCG"},
        {"StampaMappaA4", &StampaMappaA4, false, "BUCG"},
    };
    for (const Case &c : cases) {
        MappaCanvas canvas;
        const MappaEsito e = c.entrata(canvas, s, conn());
        EXPECT_TRUE(e.drawn()) << c.nome;
        EXPECT_EQ(canvas.documentiChiusi, c.chiude ? 1 : 0) << c.nome;
        EXPECT_NE(mdTesto(canvas, QString::fromLatin1(c.codice)), nullptr) << c.nome;
    }
    MappaCanvas a4;
    StampaMappaA4(a4, s, conn());
    EXPECT_EQ(a4.pages().at(0).paper, tz::draw::A4Portrait);
    MappaCanvas ufficio;
    EXPECT_TRUE(cmdMappaClick(ufficio, s, true, conn()).drawn());
    EXPECT_EQ(ufficio.documentiChiusi, 1);
}

// A piece whose rows, kinds or language cannot be read is not drawn as a
// piece without defects: the map stops and says why, and nothing is printed.
TEST_P(MappaDifettiDb, AReadThatFailsDrawsNoMap)
{
    const QString dispo = u"25000008"_s;
    inserisci(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo}, {u"KQ01_LINGUA"_s, u"2"_s}});
    inserisci(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"ANOD"_s}, {u"KQ08_TIPO"_s, u"1"_s}});
    difetto(dispo, 2, "NOD", "A", 10, 30, "G", 5, 5);
    const SorgenteMappa s = sorgente(dispo, u"2"_s, u"50"_s, u"140"_s);
    // The label-sharing station map reads no language: it still draws.
    struct Case {
        const char *tabella;
        bool soloStazione;
    };
    const Case cases[] = {{"KQ03_DIFETTI", false}, {"KQ08_TABDIFETTI", false}, {"KQ01_SCHEDE", true}};
    for (const Case &c : cases) {
        const char *t = c.tabella;
        const QString tabella = QString::fromLatin1(t);
        ASSERT_TRUE(EseguiSql(u"ALTER TABLE %1 RENAME TO %1_VIA"_s.arg(tabella), {}, conn())) << t;
        QString errore;
        raccogliDatiMappa(s, profili::stazione(), conn(), &errore);
        EXPECT_FALSE(errore.isEmpty()) << t;
        using Entrata = MappaEsito (*)(tz::draw::Canvas &, const SorgenteMappa &, const QString &);
        const std::pair<Entrata, bool> entrate[] = {{&MappaDifetti, true}, {&MappaDifettiOK, !c.soloStazione}};
        for (const auto &[entrata, ferma] : entrate) {
            MappaCanvas canvas;
            const MappaEsito e = entrata(canvas, s, conn());
            EXPECT_EQ(e.drawn(), !ferma) << t;
            EXPECT_EQ(e.messaggio.isEmpty(), !ferma) << t;
            EXPECT_EQ(canvas.pages().empty(), ferma) << t;
        }
        MappaCanvas ufficio;
        EXPECT_FALSE(cmdMappaClick(ufficio, s, false, conn()).drawn()) << t;
        EXPECT_TRUE(ufficio.pages().empty()) << t;
        ASSERT_TRUE(EseguiSql(u"ALTER TABLE %1_VIA RENAME TO %1"_s.arg(tabella), {}, conn())) << t;
    }
    MappaCanvas canvas;
    EXPECT_TRUE(MappaDifetti(canvas, s, conn()).drawn());
}

// The map is headed with the piece number or the short id by the
// workplace's IdPezza: a zerirad.ini that stands but cannot be read is not
// one without the key, and no map goes out headed with the short id where
// the workplace prints the piece number.
TEST_P(MappaDifettiDb, AWorkplaceFileThatCannotBeReadDrawsNoMap)
{
    const QString dispo = u"25000009"_s;
    difetto(dispo, 2, "BUC", "A", 10, 30, "G", 5, 5);
    LabelData etichetta;
    etichetta.campi = {{0, dispo}, {10, u"2"_s}, {11, u"50"_s}, {28, u"140"_s}, {41, u"1234"_s}, {67, u"A-2"_s}};
    const struct {
        const char *caso;
        bool illeggibile;
        const char *pezza; // the map's heading; none: no map
    } casi[] = {
        {"the file reads", false, "1234"},
        {"the file stands but cannot be read", true, nullptr},
    };
    using Entrata = MappaEsito (*)(tz::draw::Canvas &, const SorgenteMappa &, const QString &);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        QFile::remove(m_folder->file(u"zerirad.ini"_s));
        if (c.illeggibile)
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
        else
            m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nIdPezza=generale\r\n");
        const SorgenteMappa s = sorgenteMappaDaEtichetta(etichetta, -1);
        QDir(m_folder->path()).rmdir(u"zerirad.ini"_s);
        QString errore;
        const DatiMappa d = raccogliDatiMappa(s, profili::ufficio(), conn(), &errore);
        EXPECT_EQ(errore.isEmpty(), c.pezza != nullptr) << errore.toStdString();
        if (c.pezza) {
            EXPECT_EQ(d.pezza, QString::fromLatin1(c.pezza));
        }
        // The maps without a heading read no IdPezza: they draw whatever
        // the file holds.
        const struct {
            const char *nome;
            Entrata entrata;
            bool intestata;
        } entrate[] = {
            {"MappaDifetti", &MappaDifetti, true},
            {"MappaDifettiItaliana", &MappaDifettiItaliana, true},
            {"MappaDifettiOK", &MappaDifettiOK, false},
            {"StampaMappaOK", &StampaMappaOK, false},
            {"StampaMappaA4", &StampaMappaA4, false},
        };
        for (const auto &m : entrate) {
            SCOPED_TRACE(m.nome);
            const bool disegnata = c.pezza != nullptr || !m.intestata;
            MappaCanvas canvas;
            const MappaEsito e = m.entrata(canvas, s, conn());
            EXPECT_EQ(e.drawn(), disegnata);
            EXPECT_EQ(mdTesto(canvas, u"BUCG"_s) != nullptr, disegnata);
            if (!disegnata) {
                EXPECT_EQ(e.messaggio, u"Mappa difetti non stampata: lettura delle impostazioni della postazione "
                                       "(zerirad.ini, [Zerirad] IdPezza) non riuscita"_s);
            }
        }
    }
}

// The length and width the station's fields show, typed with the decimal
// comma or with the keypad's point, scale the map alike: a defect across
// the first half of a piece of 148,5 from its middle metre on.
TEST_P(MappaDifettiDb, FieldsTypedWithTheKeypadsPointScaleAsWithTheComma)
{
    const QString dispo = u"2500005"_s;
    inserisci(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo}});
    difetto(dispo, 1, "BUC", "A", 50.25, 100.5, "P", 0, 74.25);
    const struct {
        const char *metri;
        const char *altezza;
        const char *utile;
        int sinistra, larghezza; // of the box, across
    } casi[] = {
        {"100,5", "148,5", "0", 500 + 2050, 2050},
        {"100.5", "148.5", "0", 500 + 2050, 2050},
        {"100.5", "0", "0", 500 + 2050, 2050}, // the total width
        // A "to" at the usable width reaches the far side.
        {"100.5", "148.5", "74.25", 500, 4100},
        {"100.5", "148.5", "74,25", 500, 4100},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.metri) + " " + c.altezza + " " + c.utile);
        SorgenteMappa s = sorgente(dispo, u"1"_s, QString::fromLatin1(c.metri), QString::fromLatin1(c.altezza));
        s.altezzaTotale = u"148.5"_s;
        s.altezzaUtile1 = QString::fromLatin1(c.utile);
        RecordingCanvas canvas;
        const MappaEsito e = MappaDifettiOK(canvas, s, conn());
        ASSERT_TRUE(e.drawn()) << e.messaggio.toStdString();
        const Item *box = nullptr;
        for (const auto &pg : canvas.pages())
            for (const Item &it : pg.items)
                if (it.kind == Item::Kind::Rect && it.control == u"difetto"_s)
                    box = &it;
        ASSERT_TRUE(box);
        // The band: x 500 to 4600, metre 0 at y 2700, the piece's end at 7850.
        EXPECT_EQ(box->box.top, 2700 + 2575);
        EXPECT_EQ(box->box.height, 2575);
        EXPECT_EQ(box->box.left, c.sinistra);
        EXPECT_EQ(box->box.width, c.larghezza);
    }
}

TZ_INSTANTIATE_DB_TEST(MappaDifettiDb);

// The demo's label with the full defect table and map, and an upper and a
// lower copy of the piece label drawn on one sheet.
LabelData mdDemoLabelData()
{
    LabelData d;
    for (int i = 1; i <= 13; ++i)
        d.cflag[size_t(i)] = u"1"_s;
    d.flag17 = u"1"_s;
    d.campi = {{0, u"2600001"_s},  {7, u"SATIN 90"_s}, {10, u"*260000107*"_s}, {11, u"120"_s}, {12, u"118"_s},
               {13, u"1,5"_s},     {17, u"1"_s},       {18, u"150"_s},         {28, u"148"_s}, {41, u"1234"_s},
               {55, u"150"_s},     {139, u"213"_s},
               {21, u"Tessuto con piccoli difetti di tintura lungo la cimosa, da rivedere al finissaggio"_s}};
    d.commentoDescritto = d.campi[21];
    d.commentoDescrittoAcapo = d.campi[21];
    d.tabellaDifetti = {{u"BUC"_s, {u"Buco"_s}}, {u"MAC"_s, {u"Macchia"_s}}, {u"NOD"_s, {u"Nodo"_s}}};
    const char *codici[] = {"BUCP", "MACG", "NODM"};
    for (int i = 0; i < 9; ++i) {
        const QString da = QString::number(5 + i * 12), a = QString::number(5 + i * 12 + (i % 3));
        d.righeDifetti << (QString::fromLatin1(codici[i % 3]).leftJustified(7) + da.rightJustified(10)
                           + a.rightJustified(10));
        d.descrizioniIt << d.tabellaDifetti.value(QString::fromLatin1(codici[i % 3]).left(3)).it;
    }
    d.descrizioniLingua = d.descrizioniIt;
    d.bonificiRiga = std::vector<Amount>(size_t(d.righeDifetti.size()), Amount(0));
    d.costruisciLegende();
    return d;
}

TEST(MappaDifettiDemo, LayoutsThreeAndFourPrintTheMapsAndCopiesStayApart)
{
    test::ScratchFolder cartella;
    registerQualityArea();
    registerLabelsArea();
    QString errore;
    ASSERT_TRUE(createDemoFolder(cartella.path(), &errore)) << errore.toStdString();
    LayoutFile file(cartella.file(LayoutFile::fileName()));
    file.refresh();
    EXPECT_EQ(mappaDelLayout(file.layout(3).text(u"Mappa"_s)), MappaDelLayout::MappaA4);
    EXPECT_EQ(mappaDelLayout(file.layout(4).text(u"Mappa"_s)), MappaDelLayout::MappaOK);
    EXPECT_FALSE(file.layout(3).text(u"Nome"_s).isEmpty());

    // Every item of a layout's second copy lies below every item of the
    // label it copies: nothing of one is drawn over the other.
    const LabelData d = mdDemoLabelData();
    int copie = 0;
    for (int n = 0; n <= 4; ++n) {
        const LayoutSection layout = file.layout(n);
        if (layout.text(u"Doppia"_s).trimmed().isEmpty())
            continue;
        ++copie;
        draw::RecordingCanvas canvas;
        PrinterObject p(canvas);
        LabelEngine engine;
        size_t primi = 0;
        engine.secondaCopia = [&](int, int px1, int py1, PrinterObject &dest) {
            primi = canvas.pages().empty() ? 0 : canvas.pages().back().items.size();
            PrintEtichettaDoppiaStazione(layout, px1, py1, d, dest);
        };
        ASSERT_EQ(engine.draw(layout, n, 10, 10, d, p), EsitoEtichetta::Stampata) << n;
        ASSERT_EQ(canvas.pages().size(), 1u) << n;
        const auto &items = canvas.pages().front().items;
        ASSERT_GT(primi, 0u) << n;
        ASSERT_GT(items.size(), primi) << n;
        double fondo = 0;
        for (size_t i = 0; i < primi; ++i)
            fondo = std::max(fondo, double(items[i].box.top + items[i].box.height));
        for (size_t i = primi; i < items.size(); ++i)
            EXPECT_GT(items[i].box.top, fondo) << n << " " << items[i].control.toStdString() << " "
                                               << items[i].text.toStdString();
        if (qEnvironmentVariableIsSet("TARNOZT_DEMO_PNG")) {
            QImage img(int(canvas.pages().front().paper.width * 100.0 / 1440),
                       int(canvas.pages().front().paper.height * 100.0 / 1440), QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter painter(&img);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.scale(100.0 / 1440, 100.0 / 1440);
            draw::paintPage(painter, canvas.pages().front());
            painter.end();
            img.save(qEnvironmentVariable("TARNOZT_DEMO_PNG") + QString::number(n) + u".png"_s);
        }
    }
    EXPECT_GT(copie, 0) << "the demo shows a label with its copy";
    // A demo made when layout 2 had its copy over its table loses that copy.
    ASSERT_TRUE(ScriviIni(cartella.file(LayoutFile::fileName()), u"Etichetta2"_s, u"Doppia"_s, u"7200"_s));
    ASSERT_TRUE(createDemoFolder(cartella.path(), &errore)) << errore.toStdString();
    file.refresh();
    EXPECT_TRUE(file.layout(2).text(u"Doppia"_s).isEmpty());
    EXPECT_EQ(file.layout(1).text(u"Doppia"_s), u"3800"_s);
    // The demo database carries the defect kind the maps read.
    Query q(u"Driver=QSQLITE;Database="_s + cartella.file(u"tarnozt.db"_s));
    EXPECT_TRUE(q.exec(u"SELECT KQ08_TIPO FROM KQ08_TABDIFETTI"_s)) << q.lastError().toStdString();
    Database::closeThreadConnections();
}
