// The sheets of a work order: the processing sheet on its query (language
// settled at the first sheet, the article sheet's values, the second
// customer line, the face-and-back note, a failed look-up), its query job
// for the work-order form, the technical sheets of an article and of work
// orders, and the summary work sheets; on every engine.
#include "reports/lists/liste2schede.h"

#include "core/dizionario.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/report/rows.h"
#include "reports/lists/registrazione.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;
using namespace Qt::StringLiterals;

const QString kListe2Sql = u"SELECT * FROM KQ01_SCHEDE LEFT JOIN KQ17_TABPROVE ON KQ01_COD_NUMERO_KQ02 = "
                           "KQ17_COD_NUM_KQ01 ORDER BY KQ01_COD_NUMERO_KQ02"_s;

// The text of a control on each page ("" where it drew none: an empty
// value draws nothing).
QStringList liste2PerPagina(const Document &d, const QString &controllo)
{
    QStringList out;
    for (const draw::Page &p : d.pages) {
        QStringList t;
        for (const draw::Item &it : p.items)
            if (it.kind == draw::Item::Kind::Text && it.control.compare(controllo, Qt::CaseInsensitive) == 0)
                t << it.text;
        out << t.join(u'|');
    }
    return out;
}

class Liste2Schede : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_piede = globals().PiePagina;
        m_ditta = globals().CodiceDitta;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
        globals().CodiceDitta = 3;
        for (const char *ddl : {
                 "CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(8), KQ01_CLIENTE VARCHAR(10), "
                 "KQ01_CODDES VARCHAR(80), KQ01_FORNITORE VARCHAR(50), KQ01_FORNITORE2 VARCHAR(50), "
                 "KQ01_ARTICOLO VARCHAR(50), KQ01_DISEGNO VARCHAR(30), KQ01_COLORE VARCHAR(30), "
                 "KQ01_BAGNO VARCHAR(20), KQ01_ALTEZZA VARCHAR(8), KQ01_ALTEZZAUT VARCHAR(8), "
                 "KQ01_PESOMTL NUMERIC(12,4), KQ01_COMPOSIZ VARCHAR(80), KQ01_CONSEGNA DATE, KQ01_DATA DATE, "
                 "KQ01_MT_CARICO NUMERIC(12,4), KQ01_ORDINE VARCHAR(30), KQ01_FINISSAG VARCHAR(30), "
                 "KQ01_PEZZETOT NUMERIC(12,4), KQ01_CLI_ARTIC VARCHAR(50), KQ01_DISCLI VARCHAR(30), "
                 "KQ01_COLOCLI VARCHAR(50), KQ01_LINGUA2 VARCHAR(1), KQ01_DOPPIA VARCHAR(1), KQ01_NOTEINT TEXT, "
                 "KQ01_TEST1 VARCHAR(50), KQ01_TEST2 VARCHAR(50), KQ01_TEST10 VARCHAR(50), "
                 "KQ01_ALTMINMAX VARCHAR(20), KQ01_PESOMTQ NUMERIC(12,4), KQ01_PESMINMAX VARCHAR(20), "
                 "KQ01_TXT2 VARCHAR(30), KQ01_BOLLAN VARCHAR(20), KQ01_BOLLAD DATE)",
                 "CREATE TABLE KQ17_TABPROVE (KQ17_COD_NUM_KQ01 VARCHAR(8), KQ17_TITOLO1 VARCHAR(50), "
                 "KQ17_TITOLO2 VARCHAR(50), KQ17_COLORE1 VARCHAR(50), KQ17_COLORE2 VARCHAR(50), "
                 "KQ17_LAVAGGIOT1 VARCHAR(50), KQ17_SOLIDITA5 VARCHAR(50))",
                 "CREATE TABLE KQ13_ARTICOLI (KQ13_CODCLI NUMERIC(12,4), KQ13_CODART VARCHAR(25), "
                 "KQ13_DESCRIZIONE VARCHAR(50), KQ13_CCOLORE VARCHAR(10), KQ13_SOLI VARCHAR(50), "
                 "KQ13_DISEGNO VARCHAR(20), KQ13_VARIANTE VARCHAR(20), KQ13_ARTCLI VARCHAR(50), "
                 "KQ13_BAGNO VARCHAR(20), KQ13_COMPOS VARCHAR(50), KQ13_ALTTOT VARCHAR(7), KQ13_ALTUTI VARCHAR(7), "
                 "KQ13_ALTMINMAX VARCHAR(20), KQ13_MTL NUMERIC(12,4), KQ13_MTQ NUMERIC(12,4), "
                 "KQ13_TEST15 VARCHAR(50), KQ13_TEST1 VARCHAR(50), KQ13_TEST2 VARCHAR(50), KQ13_TEST3 VARCHAR(50), "
                 "KQ13_TEST7 VARCHAR(50), KQ13_TEST8 VARCHAR(50), KQ13_TEST9 VARCHAR(50), "
                 "KQ13_NOTEZERIRAD VARCHAR(500))",
                 "CREATE TABLE CG44_CLIFOR (CG44_CLIFOR INTEGER, CG44_TIPOCF INTEGER, CG44_DITTA_CG18 INTEGER, "
                 "CG44_CODICE_CG16 INTEGER)",
                 "CREATE TABLE CG16_ANAGGEN (CG16_CODICE INTEGER, CG16_RAGSOANAG2 VARCHAR(80))",
                 "CREATE TABLE CLIA0000 (Entita INTEGER, Sottoc INTEGER, CodAnagrafico INTEGER)",
                 "CREATE TABLE ANAA0000 (CodAnagrafico INTEGER, RagSocCognome VARCHAR(80))",
                 "CREATE TABLE KQ29_CAMPIONI (KQ29_CLIENTE NUMERIC(12,4), KQ29_ARTICOLO VARCHAR(50), "
                 "KQ29_DISEGNO VARCHAR(30), KQ29_VARIANTE VARCHAR(30), KQ29_CAMPIONE NUMERIC(12,4))",
             })
            esegui(QString::fromLatin1(ddl));
        // W1: the article with an apostrophe, its tests, English as its own
        // language; W2: no test row, a double inspection without notes, French.
        esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_CODDES, KQ01_FORNITORE, "
               "KQ01_FORNITORE2, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, KQ01_BAGNO, KQ01_ALTEZZA, KQ01_ALTEZZAUT, "
               "KQ01_PESOMTL, KQ01_COMPOSIZ, KQ01_CONSEGNA, KQ01_DATA, KQ01_MT_CARICO, KQ01_ORDINE, KQ01_FINISSAG, "
               "KQ01_PEZZETOT, KQ01_CLI_ARTIC, KQ01_DISCLI, KQ01_COLOCLI, KQ01_LINGUA2, KQ01_DOPPIA, KQ01_NOTEINT, "
               "KQ01_TEST1, KQ01_TEST2, KQ01_TEST10, KQ01_ALTMINMAX, KQ01_PESOMTQ, KQ01_PESMINMAX, KQ01_TXT2, "
               "KQ01_BOLLAN, KQ01_BOLLAD) VALUES "
               "('W1', '1001', 'Tessiture Alfa', 'Filati Beta', 'reparto 2', 'ART''1', 'D7', 'BLU', 'B12', '150', "
               "'148', 210.5, 'CO 100%', ?, ?, 1234.5, 'ORD9', 'DRITTO', 12, 'CA1', 'DC1', 'VC1', '1', '', "
               "'Maneggiare con cura', '40', '3%', '4', '146/150', 180, '170/190', '30 gradi', 'BF77', ?), "
               "('W2', '1002', 'Gamma', 'Delta', '', 'ART2', '', 'NERO', '', '', '', NULL, '', NULL, ?, 80, '', '', "
               "NULL, '', '', '', '2', 'D', '', '', '', '', '', NULL, '', '', '', NULL), "
               "('W3', '1001', 'Tessiture Alfa', '', '', 'ART''1', 'D8', 'ROSSO', '', '', '', NULL, '', NULL, ?, 0, "
               "'', '', NULL, '', '', '', '', '', '', '', '', '', '', NULL, '', '', '', NULL)"_s,
               {QDate(2024, 4, 30), QDate(2024, 3, 1), QDate(2024, 2, 20), QDate(2024, 3, 2), QDate(2024, 3, 3)});
        esegui(u"INSERT INTO KQ17_TABPROVE VALUES ('W1', 'Prova 1', 'Prova 2', 'OK', 'KO', '-2%', 'fine')"_s);
        esegui(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE, KQ13_CCOLORE, KQ13_SOLI, "
               "KQ13_DISEGNO, KQ13_VARIANTE, KQ13_ARTCLI, KQ13_BAGNO, KQ13_COMPOS, KQ13_ALTTOT, KQ13_ALTUTI, "
               "KQ13_ALTMINMAX, KQ13_MTL, KQ13_MTQ, KQ13_TEST15, KQ13_TEST1, KQ13_TEST2, KQ13_TEST3, KQ13_TEST7, "
               "KQ13_TEST8, KQ13_TEST9, KQ13_NOTEZERIRAD) VALUES "
               "(1001, 'A1', 'ART''1', 'C5 ', ' 4-5', 'D7', 'BLU', 'CA1', 'B12', 'CO 100%', '152', '148', "
               "'146/150', 210.5, 140, '135/145', '40', '3%', '2%', '150', '1%', '1%', 'nota articolo'), "
               "(NULL, 'A9', 'ART9', '', '', '', '', '', '', '', '', '', '', NULL, NULL, '', '', '', '', '', '', '', '')"_s);
        esegui(u"INSERT INTO CG44_CLIFOR VALUES (1001, 0, 3, 71), (1001, 0, 4, 72)"_s);
        esegui(u"INSERT INTO CG16_ANAGGEN VALUES (71, 'Divisione Tessuti'), (72, 'altra ditta')"_s);
        esegui(u"INSERT INTO CLIA0000 VALUES (3, 1001, 500), (4, 0, 501)"_s);
        esegui(u"INSERT INTO ANAA0000 VALUES (500, 'Tessiture Alfa S.p.A.'), (501, 'Nessuno')"_s);
        // W3's design has a sample of its own; W1 shares the article's one.
        esegui(u"INSERT INTO KQ29_CAMPIONI VALUES (1001, 'ART''1', '', '', 12), (1001, 'ART''1', '', '', 14), "
               "(1001, 'ART''1', 'D8', '', 20), (1002, 'ALTRO', '', '', 3)"_s);
    }
    void TearDown() override
    {
        globals().PiePagina = m_piede;
        globals().CodiceDitta = m_ditta;
        DbTest::TearDown();
    }
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    // The processing sheet of the fixture's work orders (all, or those given).
    void scheda(ActSchedaLav &l, const QString &lingua, const QString &dove = {})
    {
        l.dataControl.connectionString = conn();
        l.dataControl.source = dove.isEmpty() ? kListe2Sql
                                              : u"SELECT * FROM KQ01_SCHEDE LEFT JOIN KQ17_TABPROVE ON "
                                                "KQ01_COD_NUMERO_KQ02 = KQ17_COD_NUM_KQ01 WHERE "_s
                                                    + dove + u" ORDER BY KQ01_COD_NUMERO_KQ02"_s;
        l.setText(u"txtLINGUA"_s, lingua);
        const RunResult r = l.run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }

private:
    QString m_piede;
    int16_t m_ditta = 0;
};

TEST_P(Liste2Schede, ProcessingSheetOnItsQuery)
{
    ActSchedaLav l;
    scheda(l, u"0"_s, u"KQ01_COD_NUMERO_KQ02 IN ('W1', 'W2')"_s);
    const Document &d = l.document();
    ASSERT_EQ(d.pageCount(), 2);
    // The article sheet found by its description, apostrophe and all.
    EXPECT_EQ(liste2PerPagina(d, u"txtCColore"_s), (QStringList{u"C5"_s, QString()}));
    EXPECT_EQ(liste2PerPagina(d, u"txtsoli"_s), (QStringList{u"4-5"_s, QString()}));
    // A work order without test results prints its grid empty.
    EXPECT_EQ(liste2PerPagina(d, u"KQ17_COLORE1"_s), (QStringList{u"OK"_s, QString()}));
    EXPECT_EQ(texts(d, u"Field196"_s), (QStringList{u"1.234,50"_s, u"80,00"_s}));
    // The double inspection without notes: the note, a carriage return.
    EXPECT_EQ(texts(d, u"Field199"_s), (QStringList{u"Maneggiare con cura"_s, u"CONTROLLO FRONTE-RETRO\r"_s}));
    EXPECT_EQ(texts(d, u"lblTitolo"_s), (QStringList{u"SCHEDA DI LAVORAZIONE"_s, u"SCHEDA DI LAVORAZIONE"_s}));
    EXPECT_EQ(texts(d, u"lbl15"_s), (QStringList{u"LATO CONTROLLO:"_s, u"LATO CONTROLLO:"_s}));
    // No second name line unless the settings ask for it.
    EXPECT_TRUE(texts(d, u"RagSoc2"_s).isEmpty());
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"liste2_schedalav.txt"_s), rpt::dump(d)));
}

// An importer may leave a blank after the article of a work order: the
// article sheet of that description is still its sheet.
TEST_P(Liste2Schede, AnArticleStoredWithABlankFindsItsSheet)
{
    esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_DATA) "
           "VALUES ('W4', '1001', 'ART''1 ', ?)"_s,
           {QDate(2024, 3, 4)});
    ActSchedaLav l;
    scheda(l, u"0"_s, u"KQ01_COD_NUMERO_KQ02 = 'W4'"_s);
    EXPECT_EQ(liste2PerPagina(l.document(), u"txtCColore"_s), QStringList{u"C5"_s});
    EXPECT_EQ(liste2PerPagina(l.document(), u"txtsoli"_s), QStringList{u"4-5"_s});
}

// A customer may keep two article sheets whose descriptions differ only by
// the blank after them: each work order takes the sheet of its own
// spelling, never its twin's, whichever the table gives first; the other
// spelling's only while its own has none.
TEST_P(Liste2Schede, AnArticleSheetUnderBothSpellingsIsFoundByItsOwn)
{
    esegui(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE, KQ13_CCOLORE, KQ13_SOLI) "
           "VALUES (1001, 'B2', 'ART2 ', 'CB', '3'), (1001, 'A2', 'ART2', 'CA', '5'), "
           "(1002, 'A3', 'ART3', 'CC', '2')"_s);
    const struct {
        const char *dispo, *cliente, *articolo, *colore, *soli;
    } casi[] = {
        {"W6", "1001", "ART2", "CA", "5"},
        {"W7", "1001", "ART2 ", "CB", "3"},
        // A twin of another customer is no twin: the other spelling serves.
        {"W8", "1002", "ART3 ", "CC", "2"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo);
        esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_DATA) "
               "VALUES (?, ?, ?, ?)"_s,
               {QString::fromLatin1(c.dispo), QString::fromLatin1(c.cliente), QString::fromLatin1(c.articolo),
                QDate(2024, 3, 4)});
        ActSchedaLav l;
        scheda(l, u"0"_s, u"KQ01_COD_NUMERO_KQ02 = '"_s + QString::fromLatin1(c.dispo) + u"'"_s);
        EXPECT_EQ(liste2PerPagina(l.document(), u"txtCColore"_s), QStringList{QString::fromLatin1(c.colore)});
        EXPECT_EQ(liste2PerPagina(l.document(), u"txtsoli"_s), QStringList{QString::fromLatin1(c.soli)});
    }
}

// A work order that names no customer has no article sheet: the sheets
// kept under code 0 are nobody's.
TEST_P(Liste2Schede, AWorkOrderWithoutCustomerHasNoArticleSheet)
{
    esegui(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE, KQ13_CCOLORE, KQ13_SOLI) "
           "VALUES (0, 'Z0', 'ART0', 'C0', '3')"_s);
    for (const char *cliente : {"", "ABC", "0"}) {
        SCOPED_TRACE(cliente);
        esegui(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = 'W5'"_s);
        esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_DATA) "
               "VALUES ('W5', ?, 'ART0', ?)"_s,
               {QString::fromLatin1(cliente), QDate(2024, 3, 4)});
        ActSchedaLav l;
        scheda(l, u"0"_s, u"KQ01_COD_NUMERO_KQ02 = 'W5'"_s);
        EXPECT_EQ(liste2PerPagina(l.document(), u"txtCColore"_s), QStringList{QString()});
        EXPECT_EQ(liste2PerPagina(l.document(), u"txtsoli"_s), QStringList{QString()});
    }
}

TEST_P(Liste2Schede, LanguageIsSettledAtTheFirstSheet)
{
    struct Caso {
        const char *lingua;
        const char *dove; // the work orders, in order
        int colonna;      // of the dictionary, for every sheet
    };
    const Caso casi[] = {
        {"-1", "KQ01_COD_NUMERO_KQ02 = 'W3'", LinguaItaliano}, // no language of its own
        {"-1", "KQ01_COD_NUMERO_KQ02 IN ('W1', 'W2')", LinguaInglese}, // W2's French is not used
        {"-1", "KQ01_COD_NUMERO_KQ02 = 'W2'", LinguaFrancese},
        {"3", "KQ01_COD_NUMERO_KQ02 IN ('W1', 'W2')", LinguaTedesco},
        {"4", "KQ01_COD_NUMERO_KQ02 = 'W1'", LinguaSpagnolo},
        {"", "KQ01_COD_NUMERO_KQ02 = 'W1'", LinguaItaliano},
        {"9", "KQ01_COD_NUMERO_KQ02 = 'W1'", LinguaItaliano}, // no such language: Italian
        // The number plus one is rounded, halves to the even one: 1,5 gives 2.
        {"0,5", "KQ01_COD_NUMERO_KQ02 = 'W1'", LinguaInglese},
        // A code kept under both spellings is two work orders: each sheet
        // takes its own one's language, never the twin's.
        {"-1", "KQ01_COD_NUMERO_KQ02 = 'W4'", LinguaInglese},
        {"-1", "KQ01_COD_NUMERO_KQ02 = 'W4 '", LinguaTedesco},
    };
    esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_LINGUA2) "
           "VALUES ('W4', '1003', 'ART4', '1'), ('W4 ', '1003', 'ART4', '3')"_s);
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.lingua) + " " + c.dove);
        ActSchedaLav l;
        scheda(l, QString::fromLatin1(c.lingua), QString::fromLatin1(c.dove));
        const Document &d = l.document();
        const auto col = int16_t(c.colonna);
        for (int p = 1; p <= d.pageCount(); ++p) {
            SCOPED_TRACE(p);
            const QStringList t = pageTexts(d, p);
            EXPECT_TRUE(t.contains(Traduci(col, u"Scheda di Lavorazione"_s).toUpper()));
            EXPECT_TRUE(t.contains((Traduci(col, u"CLIENTE"_s) + u':').toUpper()));
            EXPECT_TRUE(t.contains((Traduci(col, u"Lato controllo"_s) + u':').toUpper()));
            EXPECT_TRUE(t.contains(Traduci(col, u"Stabilità alla pressa"_s).toUpper()));
            // Neither translated nor lost.
            EXPECT_TRUE(t.contains(u"ART.CLIENTE:"_s));
            EXPECT_TRUE(t.contains(u"ISO"_s));
        }
    }
}

// Every caption the sheet translates, as it prints in each language: the
// dictionary's text, the colon put back after the header captions (the
// inspection side's own colon included), upper-cased; W2 is a double
// inspection without notes.
TEST_P(Liste2Schede, CaptionsAsPrintedInEachLanguage)
{
    struct Caso {
        const char *controllo;
        const char *testi[5]; // language number 0 (Italian) to 4 (Spanish)
    };
    const Caso casi[] = {
        {"lblTitolo", {"SCHEDA DI LAVORAZIONE", "TECHNICAL SHEET", "TECHNICAL SHEET", "TECHNICAL SHEET",
                       "FICHA DE ELABORACIÓN"}},
        {"lbl1", {"CLIENTE:", "CUSTOMER:", "CLIENT:", "KUNDE:", "CLIENTE:"}},
        {"lbl2", {"FORNITORE:", "MANIFACTURER:", "FOURNISSEUR:", "LIEFERANT:", "PROVEEDOR:"}},
        {"lbl3", {"ARTICOLO:", "ARTICLE:", "ARTICLE:", "ARTIKEL:", "ARTÍCULO:"}},
        {"lbl4", {"ALTEZZA:", "WIDTH:", "LAIZE:", "BREITE:", "ANCHO:"}},
        {"lbl5", {"PESO AL MTL:", "WEIGTH GR/MTL:", "POIDS GR/ML:", "GEWICHT GR/ML:", "PESO AL METRO LINEAL:"}},
        {"lbl6", {"DISEGNO:", "DESIGN:", "DESSIN:", "DESSIN:", "DISEÑO:"}},
        {"lbl7", {"VARIANTE:", "COLOR:", "COLORIS:", "FARBE:", "VARIANTE:"}},
        {"lbl8", {"BAGNO:", "SHADE:", "BAIN:", "FARBPARTIE:", "ACABADO:"}},
        {"lbl9", {"COMPOSIZIONE:", "COMPOSITION:", "COMPOSITION:", "ZUSAMMENSETZUNG:", "COMPOSICIÓN:"}},
        {"lbl10", {"DATA C:", "DATE C:", "DATE C:", "DATUM C:", "FECHA C:"}},
        {"lbl11", {"DISPOSIZIONE:", "DISPOSITION:", "DISPOSITION:", "EINTEILUNG N°:", "ALBARÁN:"}},
        {"lbl12", {"DATA:", "DATE:", "DATE:", "DATUM:", "FECHA:"}},
        {"lbl13", {"MT:", "MT:", "MT:", "MT:", "MT:"}},
        {"lbl14", {"ORDINE:", "ORDER:", "ORDRE:", "AUFTRAG:", "PEDIDO:"}},
        {"lbl15", {"LATO CONTROLLO:", "INSPECTION SIDE::", "COTÉ À CONTROLER::", "ZU SCHAUENDE SEITE:",
                   "LADO DE CONTROL:"}},
        {"Label11", {"R", "R", "R", "R", "R"}},
        {"Label15", {"PEZZE:", "PEZZE:", "PEZZE:", "PEZZE:", "PEZZE:"}},
        {"lblc1", {"COLORE\\VARIANTE A CAMPIONE", "COLOR", "COLORIS", "FARBE", "COLOR\\VARIANTE DE LA MUESTRA"}},
        {"lblc3", {"CENTRO\\CIMOSSA", "SIDE CENTER SIDE", "CENTRE/LISIERE", "KANTENABLAUF", "CENTRO/ORILLA"}},
        {"lblc2", {"TESTA\\CODA", "END TO END", "TETE QUEUE", "FARBABLAUF ANFANG/ENDE", "CABEZA\\COLA"}},
        {"lblc4", {"ALTEZZA RISCONTRATA", "CHECKED WIDTH", "LAIZE CONTROLÉ", "BREITE IST", "ANCHO REAL"}},
        {"lblc5", {"PESO AL MT2", "WEIGHT GR/M2", "POIDS M2", "GEWICHT M2", "PESO AL M2"}},
        {"lblc6", {"PESO AL MTL", "WEIGTH GR/MTL", "POIDS GR/ML", "GEWICHT GR/ML", "PESO AL METRO LINEAL"}},
        {"lblc7", {"STABILITÀ AL LAVAGGIO", "STABILITY TO THE WASHING", "STABILITÉ AU LAVAGE", "WASHBESTÄNDIG",
                   "ESTABILIDAD AL LAVADO"}},
        {"lblc8", {"A GRADI:", "DEGREE", "DEGRÉ", "TEMPERATUR", "GRADOS:"}},
        {"lblc9", {"TRAMA", "WEFT", "TRAME", "SCHUSS", "TRAMA"}},
        {"lblc10", {"CATENA", "WARP", "CHAINE", "KETTE", "URDIMBRE"}},
        {"lblc11", {"STABILITÀ ALLO STIRO", "STABILITY TO IRON", "STABILITÉ AU REPASSAGE", "BUEGELBESTÄNDIGKEIT",
                    "ESTABILIDAD AL PLANCHADO"}},
        {"lblc12", {"N. PUNTI:", "N. PUNTI:", "N. PUNTI:", "N. PUNTI:", "N. PUNTI:"}},
        {"lblc13", {"TRAMA", "WEFT", "TRAME", "SCHUSS", "TRAMA"}},
        {"lblc14", {"CATENA", "WARP", "CHAINE", "KETTE", "URDIMBRE"}},
        {"lblc15", {"STABILITÀ ALLA PRESSA", "HOFFMAN STEAM PRESS", "HOFFMAN PRESSE", "DRUCKFESTIGKEIT",
                    "ESTABILIDAD AL PRENSADO"}},
        {"lblc16", {"TRAMA", "WEFT", "TRAME", "SCHUSS", "TRAMA"}},
        {"lblc17", {"CATENA", "WARP", "CHAINE", "KETTE", "URDIMBRE"}},
        {"lblc18", {"SPRAY TEST", "SPRAY TEST", "SPRAY TEST", "SPRAY TEST", "SPRAY TEST"}},
        {"lblc19", {"ISO", "ISO", "ISO", "ISO", "ISO"}},
        {"lblc20", {"SFREGAMENTO", "CROCKING TEST", "SOLIDITÉ AU FROTTEMENT", "REIBEFEST", "ROCE"}},
        {"lblc21", {"SECCO", "DRY", "SEC", "TROCKEN", "SECO"}},
        {"lblc22", {"UMIDO", "WET", "HUMIDE", "FEUCHT", "HÚMEDO"}},
        {"lblc23", {"SOLIDITÀ", "FASTNESS", "SOLIDITÉ", "SOLIDITET BESTÄNDIKEIT", "SOLIDAZ"}},
        {"lblc24", {"NOTE:", "NOTE:", "NOTE:", "KOMM.:", "NOTAS:"}},
        {"lblsecco", {"A SECCO", "DRY CLEANING", "NETTOYAGE À SEC", "TROCKEN REINIGUNG BESTAENDIG",
                      "TEJIDO ESTABLE EN LAVADO EN SECO"}},
        {"lblsecco1", {"TRAMA", "WEFT", "TRAME", "SCHUSS", "TRAMA"}},
        {"lblsecco2", {"CATENA", "WARP", "CHAINE", "KETTE", "URDIMBRE"}},
        // The face-and-back note is translated, not upper-cased.
        {"Field199", {"CONTROLLO FRONTE-RETRO\r", "CONTROLLO FRONTE-RETRO\r", "CONTROLLO FRONTE-RETRO\r",
                      "CONTROLLO FRONTE-RETRO\r", "CONTROL DELANTE E DETRàS\r"}},
    };
    for (int lingua = 0; lingua <= 4; ++lingua) {
        SCOPED_TRACE(lingua);
        ActSchedaLav l;
        scheda(l, QString::number(lingua), u"KQ01_COD_NUMERO_KQ02 IN ('W1', 'W2')"_s);
        const Document &d = l.document();
        for (const Caso &c : casi) {
            // Both sheets alike; the note is W2's.
            const QStringList t = texts(d, QString::fromLatin1(c.controllo));
            const QString atteso = QString::fromUtf8(c.testi[lingua]);
            EXPECT_EQ(c.controllo == std::string_view("Field199") ? t.mid(1) : t,
                      c.controllo == std::string_view("Field199") ? QStringList{atteso} : QStringList(2, atteso))
                << c.controllo;
        }
        // Whole captions in every language: the dumps are measured by the
        // text-fit check of the layouts.
        if (lingua > 0) {
            EXPECT_TRUE(test::confrontaGolden(
                test::percorsoGolden(u"reports"_s, u"liste2_schedalav_%1.txt"_s.arg(lingua)), rpt::dump(d)));
        }
    }
}

TEST_P(Liste2Schede, SecondCustomerLineOnlyForDorvaP)
{
    struct Caso {
        const char *ini;
        QStringList attese;
    };
    const Caso casi[] = {
        {"[Varie]\r\nDorva=P\r\n", {u"Divisione Tessuti"_s}},
        {"[Varie]\r\nDorva=p\r\n", {}},
        {"[Varie]\r\n", {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.ini);
        m_folder->write(u"zerirad.ini"_s, c.ini);
        ActSchedaLav l;
        scheda(l, u"0"_s, u"KQ01_COD_NUMERO_KQ02 = 'W1'"_s);
        EXPECT_EQ(texts(l.document(), u"RagSoc2"_s), c.attese);
    }
}

TEST_P(Liste2Schede, HiddenSupplierKeepsItsSecondLine)
{
    ActSchedaLav l;
    l.trySet(u"lbl2"_s, u"Visible"_s, false);
    l.trySet(u"Field162"_s, u"Visible"_s, false);
    scheda(l, u"0"_s, u"KQ01_COD_NUMERO_KQ02 = 'W1'"_s);
    const QStringList t = texts(l.document());
    EXPECT_FALSE(t.contains(u"FORNITORE:"_s));
    EXPECT_FALSE(t.contains(u"Filati Beta"_s));
    EXPECT_TRUE(t.contains(u"reparto 2"_s));
}

// A look-up that fails, or a zerirad.ini that stands but cannot be read
// (the second name line may be asked for there), stops the run: never a
// sheet printed without what it could not read.
TEST_P(Liste2Schede, AFailedLookUpStopsTheSheet)
{
    const struct {
        const char *nome;
        bool senzaSchedeArticolo; // the article sheets' table dropped
        bool iniIlleggibile;      // zerirad.ini a folder
        const char *errore;       // what the message names
    } casi[] = {{"article sheets not readable", true, false, "W1"},
                {"zerirad.ini not readable", false, true, "zerirad.ini"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString ini = pathZeriradIni();
        if (c.senzaSchedeArticolo)
            esegui(u"ALTER TABLE KQ13_ARTICOLI RENAME TO TZ_ALTROVE"_s);
        if (c.iniIlleggibile) {
            QFile::remove(ini);
            ASSERT_TRUE(QDir().mkdir(ini));
        }
        ActSchedaLav l;
        l.dataControl.connectionString = conn();
        l.dataControl.source = kListe2Sql;
        const RunResult r = l.run();
        if (c.senzaSchedeArticolo)
            esegui(u"ALTER TABLE TZ_ALTROVE RENAME TO KQ13_ARTICOLI"_s);
        if (c.iniIlleggibile)
            QDir().rmdir(ini);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(QString::fromLatin1(c.errore))) << r.error.toStdString();
        EXPECT_TRUE(l.document().pages.empty());
    }
}

// The work-order form's job: shown in its language, or written unseen.
TEST_P(Liste2Schede, TheWorkOrderFormsJobShowsOrWritesTheSheet)
{
    registerListe2();
    globals().StringaConnessione = conn();
    RecordingSink sink(true);
    setLauncherSink(&sink);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"W1.pdf"_s);
    const Params p{u"W1"_s};
    const QString sql = u"SELECT * FROM KQ01_SCHEDE LEFT JOIN KQ17_TABPROVE ON KQ01_COD_NUMERO_KQ02 = "
                        "KQ17_COD_NUM_KQ01 WHERE KQ01_COD_NUMERO_KQ02 = ?"_s;
    FormRegistry &reg = FormRegistry::instance();
    EXPECT_TRUE(reg.runQueryJob(u"ActSchedaLav"_s, sql, p, {u"ANTEPRIMA"_s, u"-1"_s}));
    EXPECT_TRUE(reg.runQueryJob(u"ActSchedaLav"_s, sql, p, {u"PDF"_s, pdf}));
    setLauncherSink(nullptr);
    globals().StringaConnessione.clear();
    ASSERT_EQ(sink.kinds(), (QStringList{u"preview"_s, u"pdf"_s}));
    EXPECT_EQ(texts(sink.calls[0].document, u"lblTitolo"_s),
              QStringList{Traduci(LinguaInglese, u"Scheda di Lavorazione"_s).toUpper()});
    EXPECT_EQ(sink.calls[1].path, pdf);
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_P(Liste2Schede, ArticleTechnicalSheet)
{
    ActRavelton l;
    l.dataControl.connectionString = conn();
    l.dataControl.source = u"SELECT * FROM KQ13_ARTICOLI ORDER BY KQ13_CODART"_s;
    l.codiceStampa = {true, u"SCRAV - Scheda Dispo. Ravelton Report"_s};
    l.env.now = [] { return QDateTime(QDate(2025, 1, 2), QTime(9, 0)); };
    ASSERT_TRUE(l.run().ok) << l.result().error.toStdString();
    const Document &d = l.document();
    ASSERT_EQ(d.pageCount(), 2);
    // An article sheet without customer looks up sub-account 0 of this company: none.
    EXPECT_EQ(liste2PerPagina(d, u"intesta"_s), (QStringList{u"Tessiture Alfa S.p.A."_s, QString()}));
    EXPECT_EQ(texts(d, u"txtdata"_s), (QStringList{u"02/01/2025"_s, u"02/01/2025"_s}));
    EXPECT_TRUE(texts(d).contains(u"Stampato da TarnoZT - stampa: SCRAV"_s));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"liste2_ravelton.txt"_s), rpt::dump(d)));
}

// The article form's sheet asks zerirad.ini whether its side text names
// the print code: a file that stands but cannot be read stops the sheet,
// never taken for one that does not ask.
TEST_P(Liste2Schede, ArticleSheetStopsWhenZeriradCannotBeRead)
{
    const QString ini = pathZeriradIni();
    QFile::remove(ini);
    ASSERT_TRUE(QDir().mkdir(ini));
    ActRavelton l;
    l.dataControl.connectionString = conn();
    l.dataControl.source = u"SELECT * FROM KQ13_ARTICOLI ORDER BY KQ13_CODART"_s;
    const RunResult r = l.run();
    QDir().rmdir(ini);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"zerirad.ini"_s)) << r.error.toStdString();
    EXPECT_TRUE(l.document().pages.empty());
}

TEST_P(Liste2Schede, WorkOrderTechnicalSheets)
{
    ActRaveltonDaDispo l;
    l.dataControl.connectionString = conn();
    l.dataControl.source = u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 BETWEEN ? AND ? "
                           "ORDER BY KQ01_COD_NUMERO_KQ02"_s;
    l.dataControl.params = {u"W1"_s, u"W3"_s};
    l.env.now = [] { return QDateTime(QDate(2025, 1, 2), QTime(9, 0)); };
    ASSERT_TRUE(l.run().ok) << l.result().error.toStdString();
    const Document &d = l.document();
    ASSERT_EQ(d.pageCount(), 3);
    // The customer's highest sample of the article, design, variant; W2's
    // customer has none for its article.
    EXPECT_EQ(liste2PerPagina(d, u"FldCampione"_s), (QStringList{u"14"_s, QString(), u"20"_s}));
    EXPECT_EQ(texts(d, u"intesta"_s), (QStringList{u"Tessiture Alfa"_s, u"Gamma"_s, u"Tessiture Alfa"_s}));
    // What only the article sheet holds: the design's dash, or nothing.
    EXPECT_EQ(texts(d, u"KQ13_test8"_s), (QStringList{u"-"_s, u"-"_s, u"-"_s}));
    EXPECT_EQ(liste2PerPagina(d, u"Field147"_s), (QStringList{QString(), QString(), QString()}));
    EXPECT_FALSE(texts(d).join(u'|').contains(u" - stampa: "_s));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"liste2_raveltondispo.txt"_s),
                                      rpt::dump(d)));
}

// A sample that cannot be read stops the work order's technical sheet: an
// empty "Campione" would pass for an article without one.
TEST_P(Liste2Schede, WorkOrderTechnicalSheetStopsWhenTheSampleCannotBeRead)
{
    esegui(u"DROP TABLE KQ29_CAMPIONI"_s);
    ActRaveltonDaDispo l;
    l.dataControl.connectionString = conn();
    l.dataControl.source = u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = 'W1'"_s;
    const RunResult r = l.run();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"W1"_s)) << r.error.toStdString();
}

TEST_P(Liste2Schede, SummaryWorkSheetsOnePerWorkOrder)
{
    struct Caso {
        const char *golden;
        bool conDispo;
    };
    for (const Caso &c : {Caso{"liste2_velka.txt", false}, Caso{"liste2_velkadispo.txt", true}}) {
        SCOPED_TRACE(c.golden);
        std::unique_ptr<Report> l;
        if (c.conDispo)
            l = std::make_unique<ActSchedaVelkaDispo>();
        else
            l = std::make_unique<ActSchedaVelka>();
        l->dataControl.connectionString = conn();
        l->dataControl.source = u"SELECT * FROM KQ01_SCHEDE ORDER BY KQ01_DATA, KQ01_COD_NUMERO_KQ02"_s;
        ASSERT_TRUE(l->run().ok) << l->result().error.toStdString();
        const Document &d = l->document();
        ASSERT_EQ(d.pageCount(), 3);
        // Work orders without an incoming delivery note: empty values.
        EXPECT_EQ(liste2PerPagina(d, u"KQ01_BOLLAN"_s), (QStringList{u"BF77"_s, QString(), QString()}));
        EXPECT_EQ(texts(d, u"KQ01_COD_NUMERO_KQ02"_s).size(), c.conDispo ? 3 : 0);
        const QStringList codiciCliente =
            c.conDispo ? QStringList{QString(), QString(), QString()} : QStringList{u"CA1"_s, QString(), QString()};
        EXPECT_EQ(liste2PerPagina(d, u"KQ01_CLI_ARTIC"_s), codiciCliente);
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, QString::fromLatin1(c.golden)),
                                          rpt::dump(d)));
    }
}

TZ_INSTANTIATE_DB_TEST(Liste2Schede);

} // namespace
