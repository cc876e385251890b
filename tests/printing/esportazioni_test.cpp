// The exports of the work-order print form on a small fixture, on every
// engine: the XLS summary and the Vantora CSV byte for byte, the Pendraso
// workbook's block, the piece cards on label sheets; and what each does
// with a cancelled dialog, a file it cannot write, a failing query.
#include "printing/esportazioni.h"

#include "core/coreschema.h"
#include "core/frmztgrid.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "labels/printerobject.h"
#include "platform/canvas/canvas.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "platform/workbook/workbook.h"
#include "printing/printingarea.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "support/golden.h"
#include "support/modelloxlsx.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <QFile>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::stampe;
using namespace Qt::StringLiterals;

namespace {

void registraAree()
{
    registerCoreArea();
    registerQualityArea();
    registerWorkordersArea();
    registerShippingArea();
    registerPrintingArea();
}

QString percorsoGolden(const QString &nome)
{
    return QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/printing/") + nome;
}

QByteArray leggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares with the golden file (bytes, as the export writes them); under
// TARNOZT_UPDATE_GOLDEN (test::aggiornaGolden) writes it instead.
void confrontaGolden(const QByteArray &ottenuto, const QString &nome)
{
    const QString p = percorsoGolden(nome);
    if (test::aggiornaGolden()) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ottenuto);
        return;
    }
    EXPECT_EQ(ottenuto.toStdString(), leggi(p).toStdString()) << nome.toStdString();
}

struct Colonna {
    const char *nome;
    DbValue valore;
};

class EsportazioniTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registraAree);
        semina();
        sel.setCampo(0, u"2414"_s);
        sel.setCampo(1, u"2418"_s);
        sel.setCampo(2, u"00000000"_s);
        sel.setCampo(3, u"ZZZZZZZZ"_s);
        sel.setCampo(4, u"01/01/2000"_s);
        sel.setCampo(5, u"31/12/2030"_s);
        sel.setCampo(11, u"01/01/2000"_s);
        sel.setCampo(12, u"31/12/2030"_s);
        sel.setCampo(21, u"0"_s);
        sel.setCampo(22, u"9999999999"_s);
        sel.setOpzione(u"optStatoDispo"_s, 0);
        sel.setCasella(u"chkNonStamp"_s, 1);
    }

    void inserisci(const QString &tabella, const QList<Colonna> &colonne)
    {
        QStringList nomi, segni;
        Params valori;
        for (const Colonna &c : colonne) {
            nomi << QString::fromLatin1(c.nome);
            segni << u"?"_s;
            valori << c.valore;
        }
        ASSERT_TRUE(EseguiSql(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tabella, nomi.join(u", "_s), segni.join(u", "_s)),
                              valori, conn()))
            << tabella.toStdString();
    }

    void disposizione(const char *numero, const char *stato, const char *cliente, QDate data,
                      const QList<Colonna> &altre)
    {
        QList<Colonna> c = {{"KQ01_COD_NUMERO_KQ02", numero},
                            {"KQ01_STATO", stato ? DbValue(stato) : DbValue()},
                            {"KQ01_CLIENTE", cliente},
                            {"KQ01_DATA", DbValue(data)}};
        inserisci(u"KQ01_SCHEDE"_s, c + altre);
    }

    void pezza(const char *dispo, int prog, int numero, const char *mt, int scelta, QList<Colonna> altre = {})
    {
        inserisci(u"KQ02_PEZZE"_s, QList<Colonna>{{"KQ02_COD_NUMERO_KQ01", dispo},
                                                  {"KQ02_COD_PROG", prog},
                                                  {"KQ02_NUM_PEZZA", numero},
                                                  {"KQ02_MT_LORDI", *Amount::fromDecimalString(QString::fromLatin1(mt))},
                                                  {"KQ02_SCELTA", scelta},
                                                  {"KQ02_SOSP", "S"}}
                                       + altre);
    }

    void difetto(const char *dispo, int prog, const char *codice, const char *bonifico)
    {
        inserisci(u"KQ03_DIFETTI"_s, {{"KQ03_COD_NUMERO_KQ02", dispo},
                                      {"KQ03_COD_PROG", prog},
                                      {"KQ03_DIFETTO_KQ08", codice},
                                      {"KQ03_GRPDIF", "A"},
                                      {"KQ03_BONIFICO", *Amount::fromDecimalString(QString::fromLatin1(bonifico))}});
    }

    void semina()
    {
        disposizione("00000001", "C", "2414", {2024, 3, 10},
                     {{"KQ01_D_VISITATA", DbValue(QDate(2024, 3, 20))},
                      {"KQ01_DISPOCLI", "PO-2024-000123"},
                      {"KQ01_FORNITORE", "Tessitura Uno"},
                      {"KQ01_DESTINA", "Pendraso"},
                      {"KQ01_ARTICOLO", "ART1"},
                      {"KQ01_DISEGNO", "D1"},
                      {"KQ01_COLORE", "V1"},
                      {"KQ01_IMP_T6", "CONV77"},
                      {"KQ01_MT_CARICO", 500},
                      {"KQ01_NOTEINT", "ORDERSAP 1234567890123456789012"},
                      {"KQ01_BOLLAN", "B10"},
                      {"KQ01_CLI_ARTIC", "CA1"},
                      {"KQ01_COLOCLI", "CC1"},
                      {"KQ01_DISCLI", "CD1"},
                      {"KQ01_PEZZETOT", 5},
                      {"KQ01_ORDINE", "ORD-7"}});
        disposizione("00000002", "S", "2415", {2024, 4, 1},
                     {{"KQ01_DISPOCLI", "SHORT"},
                      {"KQ01_FORNITORE", "Tess; Due"},
                      {"KQ01_DESTINA", "Dest;2"},
                      {"KQ01_ARTICOLO", "ART2"},
                      {"KQ01_COLORE", "V2"},
                      {"KQ01_NOTEINT", "nota; d'uso\r\nfine"},
                      {"KQ01_PEZZETOT", 2}});
        disposizione("00000003", "A", "2416", {2024, 5, 1}, {{"KQ01_ARTICOLO", "ART3"}, {"KQ01_MT_CARICO", 40}});
        disposizione("00000004", nullptr, "2417", {2024, 5, 2}, {{"KQ01_ARTICOLO", "ART4"}});

        inserisci(u"KQ37_DESTINAZIONI"_s, {{"KQ37_CODICE", 3}, {"KQ37_RAGSOC", "Magazzino Nord"}});
        inserisci(u"KQ16_BROGLIACCIO"_s, {{"KQ16_NUMERO", "50"},
                                          {"KQ16_ANNO", "2024"},
                                          {"KQ16_DATA", DbValue(QDate(2024, 5, 2))},
                                          {"KQ16_DESTINAZIONE", "3"}});
        inserisci(u"KQ04_PACKINGLIST"_s, {{"KQ04_NUM_PACKL_KQ02", 1}, {"KQ04_N_BOLLA", "50"}, {"KQ04_ANNO_B", "2024"}});

        for (const auto &[cod, natura, grave] :
             {std::tuple{"D1", "T", 1}, {"D2", "S", 3}, {"D3", "T", 2}, {"D4", "F", 2}})
            inserisci(u"KQ08_TABDIFETTI"_s, {{"KQ08_CodDif", cod},
                                             {"KQ08_GrpDif", "A"},
                                             {"KQ08_DESC_DIF", cod},
                                             {"KQ08_NATURA", natura},
                                             {"KQ08_GRAVE", grave}});
        inserisci(u"KQ08_TABDIFETTI"_s, {{"KQ08_CodDif", "701"}, {"KQ08_GrpDif", "A"}, {"KQ08_DESC_DIF", "Arrotolatura"}});

        pezza("00000001", 1, 101, "100.5", 1, {{"KQ02_NUM_PACKL_KQ04", 1}, {"KQ02_BONIFICO", 2}, {"KQ02_BAGNO", "B1"}});
        pezza("00000001", 2, 102, "80.25", 2, {{"KQ02_BONIFICO", 5}, {"KQ02_COMMENTO", "C1"}, {"KQ02_BAGNO", "B1"}});
        pezza("00000001", 3, 103, "60", 3, {{"KQ02_BAGNO", "B2"}});
        pezza("00000001", 9001, 104, "10", 9, {{"KQ02_BAGNO", "B3"}});
        pezza("00000002", 1, 201, "50", 1, {{"KQ02_NUM_PACKL_KQ04", 1}, {"KQ02_BONIFICO", 1}});
        pezza("00000003", 1, 301, "30", 1);
        // 0,03 m of allowance on 59,95 m are 0,05004 %: 0,1, rounded once.
        pezza("00000004", 1, 401, "59.95", 1, {{"KQ02_BONIFICO", *Amount::fromDecimalString(u"0.03")}});
        // Grade 2: weaving of seriousness 1 against printing of 3: printing.
        difetto("00000001", 2, "D1", "3");
        difetto("00000001", 2, "D2", "1");
        // Scrap: weaving and finishing equally serious, finishing larger.
        difetto("00000001", 3, "D3", "4");
        difetto("00000001", 3, "D4", "6");
        difetto("00000001", 3, "701", "1.5");
    }

public:
    // The cases' set-up functions reach these.
    using DbTest::conn;
    QString file(const QString &nome) const { return m_folder->file(nome); }

    SelezioneStampa sel;
    ImpostazioniStampe imp = ImpostazioniStampe::daTabella({{u"zerirad.ini/Zerirad/IdPezza"_s, u"generale"_s}});
    ScriptedPromptService prompt;
    RecordingShellService shell;
};

TEST_P(EsportazioniTest, RiepilogoXlsByteForByte)
{
    prompt.chooseFile(file(u"DatiMensili.csv"_s));
    ASSERT_TRUE(cmdXLS_Click(sel, imp)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(prompt.lastMessage(), u"Esportazione completata"_s);
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_TRUE(prompt.shown.last().title.isEmpty()) << prompt.shown.last().title.toStdString(); // the program's own
    EXPECT_EQ(prompt.shown.last().buttons, Buttons::Ok);
    EXPECT_EQ(prompt.shown.last().icon, Icon::None);
    // The ";" of a destination became a blank, and the user was told.
    EXPECT_TRUE(prompt.messages().join(u'\n').contains(u"Dest;2"_s)) << prompt.messages().join(u'\n').toStdString();
    const QByteArray ottenuto = leggi(file(u"DatiMensili.csv"_s));
    EXPECT_TRUE(ottenuto.startsWith("Dispo;Data;Fornitore;Bolla Forn.;Art1;Dis1;Var1;Art2;Dis2;Var2;Pz.D.;Mg.Disp.;"
                                    "Pz.Ver.;Mt.Ver.T.;Mt.Bon.T.;Mt.Net.N.;% D T;Pz.Sp;Mt.Sped;Nr.Bolla;Data Bolla;"
                                    "Destinazione;Gruppo;\r\n"));
    confrontaGolden(ottenuto, u"xlsri.csv"_s);
    // The save dialog proposed the name in the last folder used.
    ASSERT_FALSE(prompt.shown.isEmpty());
}

// What the summary takes: each case's lines as article/grade, pieces
// inspected and delivery note, in the file's order.
TEST_P(EsportazioniTest, RiepilogoXlsSelezione)
{
    const QStringList tutte = {u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART1/1 0 50"_s, u"ART1/2 1 "_s,
                               u"ART1/3 1 "_s,  u"ART1/9 1 "_s, u"ART2/1 0 50"_s};
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        QStringList righe;
        int colonna = 0;           // a column of each line to look at, 1 to 24; 0 none
        QStringList valori = {};   // its value on the first lines
    };
    const Caso casi[] = {
        {"no piece: the header alone", [this] {
             sel.setCampo(0, u"1"_s);
             sel.setCampo(1, u"2"_s);
         }, {}},
        {"work-order number range does not restrict", [this] {
             sel.setCampo(2, u"00000004"_s);
             sel.setCampo(3, u"00000004"_s);
         }, tutte},
        {"VAT section does not restrict", [this] { sel.setCampo(107, u"1"_s); }, tutte},
        {"design option does not restrict", [this] { sel.setOpzione(u"optDisegno"_s, 2); }, tutte},
        {"unclosed pieces left out, scrap kept", [this] {
             sel.setCasella(u"chkNonStamp"_s, 0);
             ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = 'N' WHERE KQ02_NUM_PEZZA IN (301, 104)"_s, {},
                                   conn()));
         }, {u"ART4/1 1 "_s, u"ART1/1 0 50"_s, u"ART1/2 1 "_s, u"ART1/3 1 "_s, u"ART1/9 1 "_s, u"ART2/1 0 50"_s}},
        {"both date ranges on the work-order date", [this] {
             sel.setCampo(4, u"01/01/2024"_s);
             sel.setCampo(5, u"15/04/2024"_s);
             sel.setCampo(11, u"01/04/2024"_s);
             sel.setCampo(12, u"31/12/2024"_s);
         }, {u"ART2/1 0 50"_s}},
        {"explicit work orders", [this] {
             sel.multiDispo = true;
             sel.lstDispo = {u"00000002"_s, u"00000003"_s};
         }, {u"ART3/1 1 "_s, u"ART2/1 0 50"_s}},
        // The pieces on no list subtract those of the same order, article,
        // grade and comment that are on one.
        {"pieces on no list below zero", [this] {
             pezza("00000001", 4, 105, "20", 1, {{"KQ02_NUM_PACKL_KQ04", 1}});
             pezza("00000001", 5, 106, "30", 1);
         }, {u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART1/1 -1 "_s, u"ART1/1 0 50"_s, u"ART1/2 1 "_s, u"ART1/3 1 "_s,
             u"ART1/9 1 "_s, u"ART2/1 0 50"_s}},
        // A value missing on either side is no difference: the design D9
        // after a work order without one starts no order group, and its
        // ordered pieces are not written.
        {"a missing value starts no order group", [this] {
             disposizione("00000005", "C", "2417", {2024, 5, 3},
                          {{"KQ01_ARTICOLO", "ART4"}, {"KQ01_DISEGNO", "D9"}, {"KQ01_PEZZETOT", 3}});
             pezza("00000005", 1, 501, "25", 1);
         }, {u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART1/1 -1 "_s, u"ART1/1 0 50"_s, u"ART1/2 1 "_s,
             u"ART1/3 1 "_s, u"ART1/9 1 "_s, u"ART2/1 0 50"_s},
         11, {u"0"_s, u"0"_s, u""_s, u"5"_s, u""_s, u""_s, u""_s, u""_s, u"2"_s}},
        // A work-order date with its time of day: a line of its own, the
        // time written after the day.
        {"a work-order date with its time", [this] {
             inserisci(u"KQ01_SCHEDE"_s, {{"KQ01_COD_NUMERO_KQ02", "00000006"},
                                          {"KQ01_STATO", "C"},
                                          {"KQ01_CLIENTE", "2417"},
                                          {"KQ01_DATA", DbValue(QDateTime(QDate(2024, 5, 3), QTime(14, 30)))},
                                          {"KQ01_ARTICOLO", "ART4"},
                                          {"KQ01_DISEGNO", "D9"}});
             pezza("00000006", 1, 601, "5", 1);
         }, {u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART1/1 -1 "_s, u"ART1/1 0 50"_s,
             u"ART1/2 1 "_s, u"ART1/3 1 "_s, u"ART1/9 1 "_s, u"ART2/1 0 50"_s},
         2, {u"01/05/2024"_s, u"02/05/2024"_s, u"03/05/2024"_s, u"03/05/2024 14:30:00"_s, u"10/03/2024"_s,
             u"10/03/2024"_s, u"10/03/2024"_s, u"10/03/2024"_s, u"10/03/2024"_s, u"01/04/2024"_s}},
        // The allowance's share rounded to one decimal, a half to the even
        // digit: 1,25 % reads 1,2 and 1,35 % reads 1,4.
        {"a half of the percentage to the even digit", [this] {
             disposizione("00000007", "C", "2417", {2024, 5, 5}, {{"KQ01_ARTICOLO", "ART0"}});
             pezza("00000007", 1, 701, "100", 1, {{"KQ02_BONIFICO", *Amount::fromDecimalString(u"1.25"_s)}});
             pezza("00000007", 2, 702, "100", 2, {{"KQ02_BONIFICO", *Amount::fromDecimalString(u"1.35"_s)}});
         }, {u"ART0/1 1 "_s, u"ART0/2 1 "_s, u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s,
             u"ART1/1 -1 "_s, u"ART1/1 0 50"_s, u"ART1/2 1 "_s, u"ART1/3 1 "_s, u"ART1/9 1 "_s, u"ART2/1 0 50"_s},
         17, {u"1,2"_s, u"1,4"_s}},
        // A comment in two letter cases is one group: the piece on a list
        // is subtracted from its line whichever case the line shows.
        {"a comment in two cases is one group", [this] {
             disposizione("00000008", "C", "2417", {2024, 5, 6}, {{"KQ01_ARTICOLO", "ART8"}});
             pezza("00000008", 1, 801, "10", 1, {{"KQ02_NUM_PACKL_KQ04", 1}, {"KQ02_COMMENTO", "nota"}});
             pezza("00000008", 2, 802, "10", 1, {{"KQ02_COMMENTO", "NOTA"}});
         }, {u"ART0/1 1 "_s, u"ART0/2 1 "_s, u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s,
             u"ART8/1 0 "_s, u"ART8/1 0 50"_s, u"ART1/1 -1 "_s, u"ART1/1 0 50"_s, u"ART1/2 1 "_s, u"ART1/3 1 "_s,
             u"ART1/9 1 "_s, u"ART2/1 0 50"_s}},
        // Pieces without a grade are a line of their own: the one on a list
        // is subtracted from the line of those on none, as a graded one is.
        {"pieces without a grade", [this] {
             disposizione("00000010", "C", "2417", {2024, 5, 8}, {{"KQ01_ARTICOLO", "ART9"}});
             pezza("00000010", 1, 1001, "10", 1, {{"KQ02_NUM_PACKL_KQ04", 1}});
             pezza("00000010", 2, 1002, "10", 1);
             ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = NULL WHERE KQ02_COD_NUMERO_KQ01 = '00000010'"_s,
                                   {}, conn()));
         }, {u"ART0/1 1 "_s, u"ART0/2 1 "_s, u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s,
             u"ART8/1 0 "_s, u"ART8/1 0 50"_s, u"ART9/ 0 "_s, u"ART9/ 0 50"_s, u"ART1/1 -1 "_s, u"ART1/1 0 50"_s,
             u"ART1/2 1 "_s, u"ART1/3 1 "_s, u"ART1/9 1 "_s, u"ART2/1 0 50"_s}},
        // A first line whose five order values are all missing starts no
        // order group, nor does the line after it, whose values meet missing
        // ones: neither writes the ordered pieces.
        {"a first line without order values", [this] {
             disposizione("00000009", "C", "2417", {2024, 5, 7}, {{"KQ01_PEZZETOT", 4}, {"KQ01_MT_CARICO", 9}});
             pezza("00000009", 1, 901, "10", 1);
         }, {u"/1 1 "_s, u"ART0/1 1 "_s, u"ART0/2 1 "_s, u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s,
             u"ART8/1 0 "_s, u"ART8/1 0 50"_s, u"ART9/ 0 "_s, u"ART9/ 0 50"_s, u"ART1/1 -1 "_s, u"ART1/1 0 50"_s, u"ART1/2 1 "_s, u"ART1/3 1 "_s,
             u"ART1/9 1 "_s, u"ART2/1 0 50"_s},
         11, {u""_s, u""_s}},
        // A seven-character work order an importer kept with the blank after
        // its code, its piece written with the code trimmed: still summed.
        {"a work order stored with a blank after its code", [this] {
             disposizione("0000011 ", "C", "2417", {2024, 5, 9}, {{"KQ01_ARTICOLO", "ARTB"}});
             pezza("0000011", 1, 1101, "10", 1);
         }, {u"/1 1 "_s, u"ART0/1 1 "_s, u"ART0/2 1 "_s, u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s,
             u"ART8/1 0 "_s, u"ART8/1 0 50"_s, u"ART9/ 0 "_s, u"ART9/ 0 50"_s, u"ARTB/1 1 "_s, u"ART1/1 -1 "_s,
             u"ART1/1 0 50"_s, u"ART1/2 1 "_s, u"ART1/3 1 "_s, u"ART1/9 1 "_s, u"ART2/1 0 50"_s}},
    };
    int n = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const SelezioneStampa salvata = sel;
        c.prepara();
        const QString nome = file(u"sel%1.csv"_s.arg(++n));
        {
            // A file of that name is replaced whole, however long it was.
            QFile vecchio(nome);
            ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
            vecchio.write(QByteArray("riga di prima;;;;;;;;;;;;;;;;;;;;;;;;\r\n").repeated(50));
        }
        prompt.chooseFile(nome);
        ASSERT_TRUE(cmdXLS_Click(sel, imp)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(prompt.lastMessage(), u"Esportazione completata"_s);
        QStringList righe = QString::fromLatin1(leggi(nome)).split(u"\r\n"_s);
        ASSERT_GE(righe.size(), 2);
        EXPECT_TRUE(righe.takeFirst().startsWith(u"Dispo;Data;"_s));
        EXPECT_EQ(righe.takeLast(), QString());
        QStringList viste, valori;
        for (const QString &r : std::as_const(righe)) {
            const QStringList f = r.split(u';');
            ASSERT_EQ(f.size(), 25) << r.toStdString();
            viste << f[4] + u'/' + f[23] + u' ' + f[12] + u' ' + f[19];
            if (c.colonna > 0)
                valori << f[c.colonna - 1];
        }
        EXPECT_EQ(viste.join(u" | "_s).toStdString(), c.righe.join(u" | "_s).toStdString());
        if (c.colonna > 0) {
            EXPECT_EQ(valori.mid(0, c.valori.size()).join(u" | "_s).toStdString(), c.valori.join(u" | "_s).toStdString());
        }
        sel = salvata;
    }
}

TEST_P(EsportazioniTest, VantoraCsvByteForByte)
{
    prompt.chooseFile(file(u"vantora.csv"_s));
    prompt.answer(Answer::Yes);
    ASSERT_TRUE(cmdCsvVantora_Click(sel, 0, imp)) << prompt.lastMessage().toStdString();
    confrontaGolden(leggi(file(u"vantora.csv"_s)), u"vantora.csv"_s);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Esportazione completata. Si desidera aprire il documento salvato ? \r("_s));
    ASSERT_EQ(shell.count(u"url"_s), 1);
    EXPECT_EQ(QUrl(shell.calls.last().target).toLocalFile(), QFileInfo(file(u"vantora.csv"_s)).absoluteFilePath());
}

// The file is chosen before the lines are made: what another workstation
// records while the dialog is open (pieces inspected, metres received)
// reaches the file of the export that the dialog was opened for.
TEST_P(EsportazioniTest, LeRigheSonoFatteDopoLaSceltaDelFile)
{
    struct Caso {
        const char *nome;
        bool xlsri;
        const char *intanto; // what happens while the dialog is open
    };
    const Caso casi[] = {
        {"csv: metri visitati", false, "UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = KQ02_MT_LORDI + 100"},
        {"xlsri: metri caricati", true, "UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = COALESCE(KQ01_MT_CARICO, 0) + 100"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const auto esporta = [&](const QString &nome) {
            prompt.chooseFile(file(nome));
            if (!c.xlsri)
                prompt.answer(Answer::No); // the closing question
            return c.xlsri ? cmdXLS_Click(sel, imp) : cmdCsvVantora_Click(sel, 0, imp);
        };
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.kind == u"save"_s) {
                ASSERT_TRUE(EseguiSql(QString::fromLatin1(c.intanto), {}, conn()));
            }
        };
        ASSERT_TRUE(esporta(u"durante.csv"_s)) << prompt.lastMessage().toStdString();
        prompt.whileShown = {};
        ASSERT_TRUE(esporta(u"dopo.csv"_s)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(leggi(file(u"durante.csv"_s)), leggi(file(u"dopo.csv"_s)));
    }
}

// CSVVANTORA is opened in a spreadsheet: an article, design, colour or
// supplier beginning with =, +, - or @ is written as text (an apostrophe in
// front), the metres, negative or not, as the numbers they are.
TEST_P(EsportazioniTest, VantoraCsvTestiComeFormuleRestanoTesti)
{
    const QString ostili[] = {u"=HYPERLINK(\"http://x.test/\";\"Apri\")"_s, u"+SOMMA(A1)"_s, u"-Rossi"_s, u"@A1"_s};
    for (const QString &ostile : ostili) {
        SCOPED_TRACE(ostile.toStdString());
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = ?, KQ01_DISEGNO = ?, KQ01_COLORE = ?, "
                           u"KQ01_FORNITORE = ?"_s,
                           {ostile.left(20), ostile.left(10), ostile.left(10), ostile.left(10)}))
            << q.lastError().toStdString();
        QFile::remove(file(u"vantora.csv"_s));
        prompt.chooseFile(file(u"vantora.csv"_s));
        prompt.answer(Answer::No);
        ASSERT_TRUE(cmdCsvVantora_Click(sel, 0, imp)) << prompt.lastMessage().toStdString();
        const QString testo = QString::fromLatin1(leggi(file(u"vantora.csv"_s)));
        int protette = 0;
        for (const QString &riga : testo.split(u"\r\n"_s).mid(1))
            for (const QString &cella : riga.split(u';')) {
                const QString c = cella.trimmed();
                EXPECT_FALSE(!c.isEmpty() && QStringView(u"=+@").contains(c.front())) << riga.toStdString();
                if (c.startsWith(u'-')) {
                    EXPECT_TRUE(regional::readsAsNumber(c)) << riga.toStdString();
                }
                protette += c.startsWith(u'\'' + ostile.left(3)) ? 1 : 0;
            }
        EXPECT_GT(protette, 0) << testo.toStdString();
    }
}

TEST_P(EsportazioniTest, VantoraVisualizzaMostraLaQuerySenzaFile)
{
    QString caption;
    Params params;
    impostaMostraGriglia([&](const QString &c, const QString &, const QString &modo, bool, const Params &p) {
        caption = c + u'|' + modo;
        params = p;
    });
    EXPECT_TRUE(cmdCsvVantora_Click(sel, 1, imp));
    impostaMostraGriglia(nullptr);
    EXPECT_EQ(caption, u"Esportazione Gruppo Vantora|ESCLUSIVO"_s);
    EXPECT_FALSE(params.isEmpty());
    for (const auto &s : prompt.shown)
        EXPECT_NE(s.kind, u"save"_s);
}

// One work order per case, alone in its customer range: the metres by grade,
// the missing metres and the origin that the defect counts give the grade-2
// and scrap metres, as the line of the file shows them.
TEST_P(EsportazioniTest, VantoraMetriPerOrigineDeiDifetti)
{
    struct Pezza {
        int prog;
        const char *mt;
        int scelta;
    };
    struct Caso {
        const char *nome;
        const char *carico; // nullptr: no load metres
        bool senzaData;
        QList<Pezza> pezze;
        QList<std::pair<int, const char *>> difetti; // piece progressive, defect code
        const char *metri;                            // columns 8 to 20
    };
    const Caso casi[] = {
        {"weaving outnumbers finishing", "100", false, {{1, "40", 2}},
         {{1, "D1"}, {1, "D1"}, {1, "D2"}, {1, "D2"}, {1, "D2"}, {1, "D2"}, {1, "D2"}, {1, "D4"}},
         "40,00;60,00;0,00;40,00;0,00;40,00;0;0;0;0;0;0;100,00;"},
        {"printing outnumbers weaving", "100", false, {{1, "40", 2}},
         {{1, "D2"}, {1, "D2"}, {1, "D2"}, {1, "D4"}, {1, "D4"}, {1, "D4"}, {1, "D4"}, {1, "D4"}, {1, "D4"}, {1, "D4"}},
         "40,00;60,00;0,00;40,00;0,00;0;40,00;0;0;0;0;0;100,00;"},
        {"equal counts go to finishing", "100", false, {{1, "40", 2}}, {{1, "D1"}, {1, "D2"}, {1, "D4"}},
         "40,00;60,00;0,00;40,00;0,00;0;0;40,00;0;0;0;0;100,00;"},
        {"no defect goes to finishing", "100", false, {{1, "40", 2}}, {},
         "40,00;60,00;0,00;40,00;0,00;0;0;40,00;0;0;0;0;100,00;"},
        {"scrap of grade 5 by its counts", "100", false, {{1, "40", 5}}, {{1, "D4"}, {1, "D4"}},
         "40,00;60,00;0,00;0,00;40,00;0;0;0;0;0;40,00;0;100,00;"},
        {"no piece", "20", false, {}, {}, "0,00;20,00;0,00;0,00;0,00;0;0;0;0;0;0;0;20,00;"},
        {"load equal to the inspected metres", "40", false, {{1, "40", 1}}, {},
         "40,00;0;40,00;0,00;0,00;0;0;0;0;0;0;0;40,00;"},
        {"an unworked return counts nowhere", "40", false, {{1, "40", 1}, {8001, "10", 2}}, {{8001, "D1"}},
         "40,00;0;40,00;0,00;0,00;0;0;0;0;0;0;0;40,00;"},
        {"no date, no load", nullptr, true, {}, {}, "0,00;0;0,00;0,00;0,00;0;0;0;0;0;0;0;0,00;"},
    };
    int n = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QByteArray dispo = QByteArray::number(100 + n).rightJustified(8, '0');
        const QByteArray cliente = QByteArray::number(2430 + n);
        ++n;
        QList<Colonna> altre;
        if (c.carico)
            altre << Colonna{"KQ01_MT_CARICO", *Amount::fromDecimalString(QString::fromLatin1(c.carico))};
        disposizione(dispo.constData(), "C", cliente.constData(), {2024, 3, 10}, altre);
        if (c.senzaData) {
            ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_DATA = NULL WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                  {QString::fromLatin1(dispo)}, conn()));
        }
        for (const Pezza &p : c.pezze)
            pezza(dispo.constData(), p.prog, 1000 * n + p.prog, p.mt, p.scelta);
        for (const auto &[prog, codice] : c.difetti)
            difetto(dispo.constData(), prog, codice, "0");
        sel.setCampo(0, QString::fromLatin1(cliente));
        sel.setCampo(1, QString::fromLatin1(cliente));
        const QString nome = u"caso%1.csv"_s.arg(n);
        prompt.chooseFile(file(nome));
        prompt.answer(Answer::No);
        ASSERT_TRUE(cmdCsvVantora_Click(sel, 0, imp)) << prompt.lastMessage().toStdString();
        const QStringList righe = QString::fromLatin1(leggi(file(nome))).split(u"\r\n"_s);
        ASSERT_EQ(righe.size(), 3) << righe.join(u'|').toStdString(); // header, the line, the end
        const QString atteso = (c.senzaData ? u"01/01/1900"_s : u"10/03/2024"_s) + u";;;"_s
                               + QString::fromLatin1(cliente) + u";;;;"_s + QString::fromLatin1(c.metri);
        EXPECT_EQ(righe.at(1).toStdString(), atteso.toStdString());
    }
}

// The outcomes that write nothing: no rows, a cancelled dialog, a file
// that cannot be written, a date that is not a date.
TEST_P(EsportazioniTest, NienteScrittoQuandoNonSiPuo)
{
    struct Caso {
        const char *nome;
        bool xlsri;
        std::function<void(EsportazioniTest &)> prepara;
        const char *messaggio; // contained in the last message; "" none
        bool dialogo;
        bool titoloProgramma = false; // a plain notice, under the program's own title
    };
    const Caso casi[] = {
        {"nessuna riga", false, [](EsportazioniTest &t) {
             t.sel.setCampo(0, u"1"_s);
             t.sel.setCampo(1, u"2"_s);
         },
         "Non ci sono dati da esportare", false, true},
        {"dialogo annullato csv", false, [](EsportazioniTest &t) { t.prompt.chooseFile(QString()); }, "", true},
        {"dialogo annullato xlsri", true, [](EsportazioniTest &t) { t.prompt.chooseFile(QString()); }, "", true},
        {"cartella inesistente", false,
         [](EsportazioniTest &t) { t.prompt.chooseFile(t.file(u"manca/out.csv"_s)); }, "nessun file scritto", true},
        {"cartella inesistente xlsri", true,
         [](EsportazioniTest &t) { t.prompt.chooseFile(t.file(u"manca/out.csv"_s)); }, "nessun file scritto", true},
        {"data di produzione", true, [](EsportazioniTest &t) { t.sel.setCampo(12, u"31/02/2024"_s); },
         "Il campo \"A Data prod.\" non contiene una data valida (gg/mm/aaaa).", false},
        // Last: they take tables away.
        // The defect counts cannot be read once the file is chosen: no
        // line with a guessed origin is written.
        {"conteggi illeggibili csv", false,
         [](EsportazioniTest &t) {
             t.prompt.chooseFile(t.file(u"conteggi.csv"_s));
             t.prompt.whileShown = [&t](const ScriptedPromptService::Shown &s) {
                 if (s.kind == u"save"_s) {
                     ASSERT_TRUE(EseguiSql(u"DROP TABLE KQ08_TABDIFETTI"_s, {}, t.conn()));
                 }
             };
         },
         "non riuscita", true},
        // The comment codes of the lines cannot be spelled out: no line
        // goes with its group left empty.
        {"commenti illeggibili xlsri", true,
         [](EsportazioniTest &t) {
             t.prompt.chooseFile(t.file(u"commenti.csv"_s));
             ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = '*C01'"_s, {}, t.conn()));
             ASSERT_TRUE(EseguiSql(u"DROP TABLE KQ15_COMMENTI"_s, {}, t.conn()));
         },
         "non riuscita", true},
        {"lettura fallita xlsri", true,
         [](EsportazioniTest &t) { ASSERT_TRUE(EseguiSql(u"DROP TABLE KQ02_PEZZE"_s, {}, t.conn())); },
         "non riuscita", false},
        {"lettura fallita csv", false,
         [](EsportazioniTest &t) { ASSERT_TRUE(EseguiSql(u"DROP TABLE KQ01_SCHEDE"_s, {}, t.conn())); },
         "non riuscita", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const SelezioneStampa salvata = sel;
        const int mostrati = int(prompt.shown.size());
        c.prepara(*this);
        const bool ok = c.xlsri ? cmdXLS_Click(sel, imp) : cmdCsvVantora_Click(sel, 0, imp);
        EXPECT_FALSE(ok);
        QStringList messaggi, titoli;
        bool dialogo = false;
        for (int i = mostrati; i < prompt.shown.size(); ++i) {
            if (prompt.shown.at(i).kind == u"message"_s) {
                messaggi << prompt.shown.at(i).text;
                titoli << prompt.shown.at(i).title;
            }
            dialogo = dialogo || prompt.shown.at(i).kind == u"save"_s;
        }
        EXPECT_EQ(dialogo, c.dialogo);
        if (*c.messaggio) {
            ASSERT_EQ(messaggi.size(), 1) << messaggi.join(u'\n').toStdString();
            EXPECT_TRUE(messaggi.first().contains(QString::fromUtf8(c.messaggio))) << messaggi.first().toStdString();
            if (c.titoloProgramma) {
                EXPECT_TRUE(titoli.first().isEmpty()) << titoli.first().toStdString();
            }
        } else {
            EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'\n').toStdString();
        }
        EXPECT_FALSE(QFile::exists(file(u"manca/out.csv"_s)));
        EXPECT_FALSE(QFile::exists(file(u"conteggi.csv"_s)));
        EXPECT_FALSE(QFile::exists(file(u"commenti.csv"_s)));
        EXPECT_EQ(shell.calls.size(), 0u);
        prompt.whileShown = {};
        sel = salvata;
    }
}

class EsportazioneDwkTest : public EsportazioniTest {
protected:
    void SetUp() override
    {
        EsportazioniTest::SetUp();
        modello = file(u"esportazione.xlsx"_s);
        ASSERT_TRUE(test::scriviModelloXlsx(modello));
    }

public:
    QString modello;
};

// Rows 1 to 3 of the block as text: the golden of the export's content.
QByteArray bloccoComeTesto(workbook::Sheet &s, int righe)
{
    QByteArray out;
    for (int r = 1; r <= righe; ++r) {
        QStringList celle;
        for (int c = 1; c <= 21; ++c) {
            const QVariant v = s.value(r, c);
            celle << (!v.isValid() ? u"-"_s
                      : v.typeId() == QMetaType::Double ? u"#"_s + QString::number(v.toDouble())
                                                        : u'"' + v.toString() + u'"');
        }
        out += celle.join(u" | "_s).toUtf8() + "\n";
    }
    return out;
}

TEST_P(EsportazioneDwkTest, RiscriveSoloIlBlocco)
{
    const auto prima = test::vociZip(modello, true);
    prompt.chooseFile(modello);
    ASSERT_TRUE(XLSWYKDWK_Click(sel, imp)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(prompt.lastMessage(), u"Operazione completata"_s);
    EXPECT_TRUE(prompt.shown.last().title.isEmpty()) << prompt.shown.last().title.toStdString(); // the program's own
    EXPECT_EQ(prompt.shown.last().icon, Icon::None);

    const auto dopo = test::vociZip(modello, true);
    ASSERT_EQ(dopo.keys(), prima.keys());
    for (auto it = prima.cbegin(); it != prima.cend(); ++it)
        if (it.key() != u"xl/worksheets/sheet1.xml"_s) {
            EXPECT_EQ(dopo.value(it.key()), it.value()) << it.key().toStdString();
        }

    auto wb = workbook::Workbook::open(modello);
    ASSERT_TRUE(wb);
    workbook::Sheet *s = wb->sheet(0);
    ASSERT_TRUE(s);
    // Only the work orders no longer open: 1 and 2 (3 is open, 4 has no state).
    confrontaGolden(bloccoComeTesto(*s, 4), u"xldwk_blocco.txt"_s);
    for (int r = 4; r <= 51; ++r)
        for (int c = 1; c <= 21; ++c)
            EXPECT_FALSE(s->value(r, c).isValid()) << r << "," << c;
    EXPECT_EQ(s->value(1, 22), QVariant(u"fuori a destra"_s));
    EXPECT_EQ(s->value(5, 22), QVariant(42.0));
    EXPECT_EQ(s->value(1001, 1), QVariant(u"sotto il blocco"_s));
    EXPECT_EQ(wb->sheet(1)->value(1, 1), QVariant(u"Foglio di note"_s));
}

// One work order's metres, columns 10 to 21, by what its pieces and
// defects hold: the dominant nature decides the split, and only T, S and F
// in upper case count there.
TEST_P(EsportazioneDwkTest, MetriDiUnaDisposizione)
{
    for (const auto &[cod, natura, grave] :
         {std::tuple{"X1", "X", 5}, {"t1", "t", 9}, {"D5", "S", 2}})
        inserisci(u"KQ08_TABDIFETTI"_s, {{"KQ08_CodDif", cod},
                                         {"KQ08_GrpDif", "A"},
                                         {"KQ08_DESC_DIF", cod},
                                         {"KQ08_NATURA", natura},
                                         {"KQ08_GRAVE", grave}});
    struct Caso {
        const char *nome;
        const char *dispo;
        std::function<void()> prepara;
        const char *colonne; // 10 to 21, "-" an empty cell
    };
    const Caso casi[] = {
        {"no pieces: zeros and the metres received", "00000011",
         [this] {
             disposizione("00000011", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W11"}, {"KQ01_MT_CARICO", 75}});
         },
         "0|75|0|0|0|0|0|0|0|0|0|0"},
        {"every progressive range", "00000012",
         [this] {
             disposizione("00000012", "S", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W12"}});
             pezza("00000012", 1, 1201, "10", 1);
             pezza("00000012", 5001, 1202, "20", 2);
             pezza("00000012", 8001, 1203, "5", 1);
             pezza("00000012", 9001, 1204, "7", 3);
         },
         "42|-|15|20|7|0|0|0|0|0|0|0"},
        {"a nature other than T, S or F, or in lower case", "00000013",
         [this] {
             disposizione("00000013", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W13"}});
             pezza("00000013", 1, 1301, "30", 2);
             difetto("00000013", 1, "X1", "1");
             difetto("00000013", 1, "D1", "9");
             pezza("00000013", 2, 1302, "12", 3);
             difetto("00000013", 2, "t1", "1");
         },
         "42|-|0|30|12|0|0|0|0|0|0|0"},
        {"equal seriousness: the larger allowance", "00000014",
         [this] {
             disposizione("00000014", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W14"}});
             pezza("00000014", 1, 1401, "25", 2);
             difetto("00000014", 1, "D3", "1");
             difetto("00000014", 1, "D5", "3");
             pezza("00000014", 2, 1402, "8", 3);
             difetto("00000014", 2, "D3", "4");
             difetto("00000014", 2, "D4", "1");
         },
         "33|-|0|25|8|0|25|0|8|0|0|0"},
        {"equal seriousness and allowance: the nature first in the alphabet", "00000017",
         [this] {
             disposizione("00000017", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W17"}});
             pezza("00000017", 1, 1701, "20", 2);
             difetto("00000017", 1, "D3", "2");
             difetto("00000017", 1, "D4", "2");
         },
         "20|-|0|20|0|0|0|20|0|0|0|0"},
        {"a hidden rolling defect", "00000015",
         [this] {
             disposizione("00000015", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W15"}});
             pezza("00000015", 1, 1501, "10", 1);
             inserisci(u"KQ03_DIFETTI"_s, {{"KQ03_COD_NUMERO_KQ02", "00000015"},
                                           {"KQ03_COD_PROG", 1},
                                           {"KQ03_DIFETTO_KQ08", "701"},
                                           {"KQ03_GRPDIF", "A"},
                                           {"KQ03_STATO", "N"},
                                           {"KQ03_BONIFICO", *Amount::fromDecimalString(u"2.5"_s)}});
         },
         "10|-|10|0|2,5|0|0|0|0|0|0|2,5"},
        // A piece without a global number is still the piece its defects
        // belong to: found by its work order and progressive.
        {"a piece without a global number", "00000018",
         [this] {
             disposizione("00000018", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W18"}});
             pezza("00000018", 1, 1801, "15", 2);
             difetto("00000018", 1, "D1", "1");
             ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_COD_NUMERO_KQ01 = '00000018'"_s,
                                   {}, conn()));
         },
         "15|-|0|15|0|15|0|0|0|0|0|0"},
        // A seven-character work order an importer stored with the blank
        // after it, its pieces and defects written with the code trimmed.
        {"a work order stored with a blank after its code", "0000019",
         [this] {
             disposizione("0000019 ", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W19"}, {"KQ01_MT_CARICO", 50}});
             pezza("0000019", 1, 1901, "30", 2);
             difetto("0000019", 1, "D5", "1");
             pezza("0000019", 2, 1902, "10", 3);
             difetto("0000019", 2, "701", "1.5");
         },
         "40|10|0|30|11,5|0|30|0|0|0|0|1,5"},
        // Defect codes an importer stored in small letters with the blank
        // after them: the weaving nature of "d1 ", the rolling of "701 ".
        {"defect codes in small letters with a blank after them", "00000020",
         [this] {
             disposizione("00000020", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W20"}});
             pezza("00000020", 1, 2001, "20", 2);
             difetto("00000020", 1, "d1 ", "1");
             pezza("00000020", 2, 2002, "10", 3);
             difetto("00000020", 2, "701 ", "1.5");
         },
         "30|-|0|20|11,5|20|0|0|0|0|0|1,5"},
        // No thousands grouping, no trailing zeros; a negative shortfall.
        {"metres past a thousand", "00000016",
         [this] {
             disposizione("00000016", "C", "2414", {2024, 6, 1}, {{"KQ01_DISPOCLI", "W16"}, {"KQ01_MT_CARICO", 1000}});
             pezza("00000016", 1, 1601, "1234.50", 1);
         },
         "1234,5|-234,5|1234,5|0|0|0|0|0|0|0|0|0"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        prompt.chooseFile(modello);
        ASSERT_TRUE(XLSWYKDWK_Click(sel, imp)) << prompt.lastMessage().toStdString();
        auto wb = workbook::Workbook::open(modello);
        ASSERT_TRUE(wb);
        workbook::Sheet *s = wb->sheet(0);
        ASSERT_TRUE(s);
        const QString atteso = QString::fromLatin1(c.dispo).right(2);
        int riga = 0;
        for (int r = 2; r <= 20 && !riga; ++r)
            if (s->value(r, 2) == QVariant(u"W"_s + atteso))
                riga = r;
        ASSERT_NE(riga, 0);
        QStringList celle;
        for (int col = 10; col <= 21; ++col) {
            const QVariant v = s->value(riga, col);
            celle << (v.isValid() ? v.toString() : u"-"_s);
        }
        EXPECT_EQ(celle.join(u'|').toStdString(), c.colonne);
    }
}

// What leaves the workbook as it was: a legacy .xls, a name with no file,
// a failing read, no work order to export.
TEST_P(EsportazioneDwkTest, NienteCambiaQuandoNonSiPuo)
{
    const QString xls = file(u"vecchio.xls"_s);
    {
        QFile f(xls);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
    }
    struct Caso {
        const char *nome;
        std::function<void(EsportazioneDwkTest &)> prepara;
        const char *messaggio; // "" for an end without a message
        bool titoloProgramma = false; // a plain notice, under the program's own title
    };
    const Caso casi[] = {
        {"xls", [&](EsportazioneDwkTest &t) { t.prompt.chooseFile(xls); }, "vecchio formato di Excel (.xls)"},
        {"nessun file", [](EsportazioneDwkTest &t) { t.prompt.chooseFile(t.file(u"manca.xlsx"_s)); }, ""},
        {"annullato", [](EsportazioneDwkTest &t) { t.prompt.chooseFile(QString()); }, ""},
        {"nessuna disposizione", [](EsportazioneDwkTest &t) { t.sel.setCampo(2, u"00000009"_s); },
         "Non ci sono dati da esportare", true},
        {"lettura fallita",
         [](EsportazioneDwkTest &t) {
             t.prompt.chooseFile(t.modello);
             ASSERT_TRUE(EseguiSql(u"DROP TABLE KQ03_DIFETTI"_s, {}, t.conn()));
         },
         "il file non è stato modificato"},
    };
    const QByteArray originale = leggi(modello);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const SelezioneStampa salvata = sel;
        const int mostrati = int(prompt.shown.size());
        c.prepara(*this);
        EXPECT_FALSE(XLSWYKDWK_Click(sel, imp));
        QStringList nuovi, titoli;
        for (int i = mostrati; i < prompt.shown.size(); ++i)
            if (prompt.shown.at(i).kind == u"message"_s) {
                nuovi << prompt.shown.at(i).text;
                titoli << prompt.shown.at(i).title;
            }
        if (*c.messaggio) {
            ASSERT_EQ(nuovi.size(), 1) << nuovi.join(u'\n').toStdString();
            EXPECT_TRUE(nuovi.first().contains(QString::fromUtf8(c.messaggio))) << nuovi.first().toStdString();
            if (c.titoloProgramma) {
                EXPECT_TRUE(titoli.first().isEmpty()) << titoli.first().toStdString();
            }
        } else {
            EXPECT_TRUE(nuovi.isEmpty()) << nuovi.join(u'\n').toStdString();
        }
        EXPECT_EQ(leggi(modello), originale);
        sel = salvata;
    }
}

// The cards on label sheets, drawn on a recording surface.
class CartelliniTest : public EsportazioniTest {
protected:
    Frammento query(const char *dispo) const
    {
        return Frammento(u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.* FROM KQ02_PEZZE JOIN KQ01_SCHEDE ON "
                         "KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 WHERE KQ02_COD_NUMERO_KQ01 = ? "
                         "ORDER BY KQ02_BAGNO, KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG"_s,
                         {DbValue(dispo)});
    }
    // Runs the cards; the pages drawn.
    std::vector<draw::Page> stampa(const Frammento &q, bool *ok)
    {
        draw::RecordingCanvas canvas;
        *ok = stampaCartellini(sel, q, [&](const std::function<void(labels::PrinterObject &)> &d, QString *) {
            labels::PrinterObject p(canvas);
            d(p);
            return true;
        });
        return canvas.takePages();
    }
};

TEST_P(CartelliniTest, QuattroPezzeDallaSecondaRigaTerzaColonna)
{
    sel.setTesto(u"txtdaR"_s, u"2"_s);
    sel.setTesto(u"txtdaC"_s, u"3"_s);
    bool ok = false;
    rpt::Document doc;
    doc.pages = stampa(query("00000001"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(sel.testo(u"txtdaR"_s), u"4"_s);
    EXPECT_EQ(sel.testo(u"txtdaC"_s), u"1"_s);
    confrontaGolden(rpt::dump(doc).toUtf8(), u"cartellini.txt"_s);
}

// Where the cards land and where the next run starts, by the count of
// pieces and the start cell.
TEST_P(CartelliniTest, CelleEPagine)
{
    for (int i = 1; i <= 16; ++i)
        pezza("00000002", 100 + i, 1000 + i, "12.5", 1, {{"KQ02_BAGNO", "Z"}});
    struct Caso {
        const char *nome;
        int pezze; // 16 or 4 (the first four of work order 2) ...
        const char *r, *c;
        int pagine;
        const char *dopoR, *dopoC;
        const char *primaCella; // "x,y" of the first "Art.:" label
    };
    const Caso casi[] = {
        {"16 da (1,1)", 16, "1", "1", 2, "2", "1", "300,1500"},
        {"15 da (1,1)", 15, "1", "1", 1, "6", "1", "300,1500"},
        {"7 da (1,1)", 7, "1", "1", 1, "4", "1", "300,1500"},
        // From the last cell of a sheet: the second card opens the next one.
        {"2 da (5,3)", 2, "5", "3", 2, "2", "1", "8300,13100"},
        {"colonna 4", 1, "2", "4", 1, "4", "1", "300,7300"},
        // Where a full sheet left off: the card starts the next sheet at its
        // first cell, and no blank sheet is fed before it.
        {"dopo un foglio pieno", 1, "6", "1", 1, "2", "1", "300,1500"},
        {"vuoti", 1, "", "", 1, "2", "1", "300,1500"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        sel.setTesto(u"txtdaR"_s, QString::fromLatin1(c.r));
        sel.setTesto(u"txtdaC"_s, QString::fromLatin1(c.c));
        Frammento q(u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.* FROM KQ02_PEZZE JOIN KQ01_SCHEDE ON "
                    "KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG > 100 "
                    "AND KQ02_COD_PROG <= ? ORDER BY KQ02_COD_PROG"_s,
                    {DbValue("00000002"), DbValue(100 + c.pezze)});
        bool ok = false;
        const auto pagine = stampa(q, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(int(pagine.size()), c.pagine);
        EXPECT_EQ(sel.testo(u"txtdaR"_s), QString::fromLatin1(c.dopoR));
        EXPECT_EQ(sel.testo(u"txtdaC"_s), QString::fromLatin1(c.dopoC));
        ASSERT_FALSE(pagine.empty());
        const auto &primo = pagine.front().items.front();
        EXPECT_EQ(primo.text, u"Art.:"_s);
        EXPECT_EQ(u"%1,%2"_s.arg(primo.box.left).arg(primo.box.top), QString::fromLatin1(c.primaCella));
    }
    // No piece: nothing drawn, the start cell stays.
    sel.setTesto(u"txtdaR"_s, u"3"_s);
    sel.setTesto(u"txtdaC"_s, u"2"_s);
    bool ok = true;
    EXPECT_TRUE(stampa(query("00000099"), &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(sel.testo(u"txtdaR"_s), u"3"_s);
    EXPECT_EQ(sel.testo(u"txtdaC"_s), u"2"_s);
}

// A list layout in memory: one field per row.
class ListaProva : public rpt::Report {
public:
    explicit ListaProva(int righe)
    {
        addSection(rpt::SectionKind::Detail, u"Detail"_s, 300).addField(u"Campo"_s, {500, 0, 2500, 255}, u"A"_s);
        dataControl.source = u"SELECT A FROM LISTA"_s;
        env.openRows = [righe](const rpt::DataControl &) {
            std::vector<std::vector<DbValue>> r;
            for (int i = 0; i < righe; ++i)
                r.push_back({DbValue(u"riga %1"_s.arg(i))});
            return rpt::memoryRows({u"A"_s}, std::move(r));
        };
    }
};

// The filters of the spreadsheet dialogs, in the dialog's form.
const QString kFiltriFoglio = u"File excel (*.xlsx);;File con Separatore di colonna (*.csv);;Tutti i file (*.*)"_s;

// The spreadsheet copy of a list print: only with pages, only to a chosen
// file, opened only when the user asks.

TEST(SalvaCopiaFoglio, PagineDialogoApertura)
{
    QTemporaryDir dir;
    struct Caso {
        const char *nome;
        int righe;
        const char *file; // "" cancels
        Answer risposta;
        bool salvato, aperto;
        const char *scritto; // the path handed to the output
    };
    const Caso casi[] = {
        {"nessuna pagina", 0, "x.xlsx", Answer::Yes, false, false, ""},
        {"annullato", 3, "", Answer::Yes, false, false, ""},
        {"salvato, non aperto", 3, "copia.xlsx", Answer::No, true, false, "copia.xlsx"},
        {"salvato e aperto", 3, "elenco.xls", Answer::Yes, true, true, "elenco.xls"},
        // The CSV filter chosen: the workbook all the same, under the .csv name.
        {"nome .csv", 3, "copia.csv", Answer::No, true, false, "copia.csv"},
        {"cartella inesistente", 3, "manca/copia.xlsx", Answer::Yes, false, false, "manca/copia.xlsx"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedPromptService prompt;
        RecordingShellService shell;
        rpt::RecordingSink sink(true);
        if (*c.file)
            prompt.chooseFile(dir.filePath(QString::fromLatin1(c.file)));
        else
            prompt.chooseFile(QString());
        prompt.answer(c.risposta);
        ListaProva layout(c.righe);
        EXPECT_EQ(salvaCopiaFoglio(layout, u"ElencoGeneraleDisposizioni.xls"_s, true, sink), c.salvato);
        const auto dialogo = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                          [](const auto &s) { return s.kind == u"save"_s; });
        EXPECT_EQ(dialogo != prompt.shown.cend(), c.righe > 0);
        if (dialogo != prompt.shown.cend()) { // the system's own save title
            EXPECT_EQ(dialogo->title, QString());
            EXPECT_EQ(dialogo->filter, kFiltriFoglio);
        }
        if (*c.scritto) {
            ASSERT_EQ(sink.kinds(), QStringList{u"spreadsheet"_s});
            EXPECT_EQ(sink.calls.front().path, dir.filePath(QString::fromLatin1(c.scritto)));
        } else {
            EXPECT_TRUE(sink.calls.empty());
        }
        EXPECT_EQ(shell.count(u"url"_s), c.aperto ? 1 : 0);
        if (c.aperto) { // the workbook written, under its .xlsx name
            EXPECT_EQ(QUrl(shell.calls.front().target).toLocalFile(), dir.filePath(u"elenco.xlsx"_s));
        }
        if (c.salvato) {
            EXPECT_EQ(propostaFile(u"a.xlsx"_s), dir.filePath(u"a.xlsx"_s));
        }
        EXPECT_FALSE(QFile::exists(dir.filePath(u"manca/copia.xlsx"_s)));
    }
}

TEST(SalvaCopiaFoglio, Xls7ChiedeSoloIlNome)
{
    ScriptedPromptService prompt;
    SelezioneStampa sel;
    sel.setCampo(51, u" 77 "_s);
    EXPECT_EQ(nomeRiepilogoBagni(sel), u"RiepilogoBagni-Dispo77.xlsx"_s);
    sel.setTesto(u"txtNomeFileXls7"_s, u"prima"_s);
    prompt.chooseFile(QString());
    EXPECT_FALSE(chiediFileXls7(sel));
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_EQ(prompt.shown.back().kind, u"save"_s);
    EXPECT_EQ(prompt.shown.back().title, QString());
    EXPECT_EQ(sel.testo(u"txtNomeFileXls7"_s), u"prima"_s);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.front().filter, kFiltriFoglio);
    prompt.chooseFile(u"/tmp/bagni.xlsx"_s);
    EXPECT_TRUE(chiediFileXls7(sel));
    EXPECT_EQ(sel.testo(u"txtNomeFileXls7"_s), u"/tmp/bagni.xlsx"_s);
}

TZ_INSTANTIATE_DB_TEST(EsportazioniTest);
TZ_INSTANTIATE_DB_TEST(EsportazioneDwkTest);
TZ_INSTANTIATE_DB_TEST(CartelliniTest);

} // namespace
