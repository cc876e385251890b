// The exports of the work-order print form on a small fixture, on every
// engine: the XLS summary and the Vantora CSV byte for byte, and what each
// does with a cancelled dialog, a file it cannot write, a failing query.
#include "esportazioni_fixture.h"

#include "support/rigaguasta.h"

#include <optional>

namespace tz::test::esportazioni {

QString percorsoGolden(const QString &nome)
{
    return QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/printing/") + nome;
}

namespace {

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
        {"no piece: the header alone",
         [this] {
             sel.setCampo(0, u"1"_s);
             sel.setCampo(1, u"2"_s);
         },
         {}},
        {"work-order number range does not restrict",
         [this] {
             sel.setCampo(2, u"00000004"_s);
             sel.setCampo(3, u"00000004"_s);
         },
         tutte},
        {"VAT section does not restrict", [this] { sel.setCampo(107, u"1"_s); }, tutte},
        {"design option does not restrict", [this] { sel.setOpzione(u"optDisegno"_s, 2); }, tutte},
        {"unclosed pieces left out, scrap kept",
         [this] {
             sel.setCasella(u"chkNonStamp"_s, 0);
             ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = 'N' WHERE KQ02_NUM_PEZZA IN (301, 104)"_s, {},
                                   conn()));
         },
         {u"ART4/1 1 "_s, u"ART1/1 0 50"_s, u"ART1/2 1 "_s, u"ART1/3 1 "_s, u"ART1/9 1 "_s, u"ART2/1 0 50"_s}},
        {"both date ranges on the work-order date",
         [this] {
             sel.setCampo(4, u"01/01/2024"_s);
             sel.setCampo(5, u"15/04/2024"_s);
             sel.setCampo(11, u"01/04/2024"_s);
             sel.setCampo(12, u"31/12/2024"_s);
         },
         {u"ART2/1 0 50"_s}},
        {"explicit work orders",
         [this] {
             sel.multiDispo = true;
             sel.lstDispo = {u"00000002"_s, u"00000003"_s};
         },
         {u"ART3/1 1 "_s, u"ART2/1 0 50"_s}},
        // The pieces on no list subtract those of the same order, article,
        // grade and comment that are on one.
        {"pieces on no list below zero",
         [this] {
             pezza("00000001", 4, 105, "20", 1, {{"KQ02_NUM_PACKL_KQ04", 1}});
             pezza("00000001", 5, 106, "30", 1);
         },
         {u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART1/1 -1 "_s, u"ART1/1 0 50"_s, u"ART1/2 1 "_s, u"ART1/3 1 "_s,
          u"ART1/9 1 "_s, u"ART2/1 0 50"_s}},
        // A value missing on either side is no difference: the design D9
        // after a work order without one starts no order group, and its
        // ordered pieces are not written. The two lines before it start
        // groups whose work orders hold no pieces ordered: none is written,
        // not 0.
        {"a missing value starts no order group",
         [this] {
             disposizione("00000005", "C", "2417", {2024, 5, 3},
                          {{"KQ01_ARTICOLO", "ART4"}, {"KQ01_DISEGNO", "D9"}, {"KQ01_PEZZETOT", 3}});
             pezza("00000005", 1, 501, "25", 1);
         },
         {u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART1/1 -1 "_s, u"ART1/1 0 50"_s, u"ART1/2 1 "_s,
          u"ART1/3 1 "_s, u"ART1/9 1 "_s, u"ART2/1 0 50"_s},
         11,
         {u""_s, u""_s, u""_s, u"5"_s, u""_s, u""_s, u""_s, u""_s, u"2"_s}},
        // A work-order date with its time of day: a line of its own, the
        // time written after the day.
        {"a work-order date with its time",
         [this] {
             inserisci(u"KQ01_SCHEDE"_s, {{"KQ01_COD_NUMERO_KQ02", "00000006"},
                                          {"KQ01_STATO", "C"},
                                          {"KQ01_CLIENTE", "2417"},
                                          {"KQ01_DATA", DbValue(QDateTime(QDate(2024, 5, 3), QTime(14, 30)))},
                                          {"KQ01_ARTICOLO", "ART4"},
                                          {"KQ01_DISEGNO", "D9"}});
             pezza("00000006", 1, 601, "5", 1);
         },
         {u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART1/1 -1 "_s, u"ART1/1 0 50"_s,
          u"ART1/2 1 "_s, u"ART1/3 1 "_s, u"ART1/9 1 "_s, u"ART2/1 0 50"_s},
         2,
         {u"01/05/2024"_s, u"02/05/2024"_s, u"03/05/2024"_s, u"03/05/2024 14:30:00"_s, u"10/03/2024"_s, u"10/03/2024"_s,
          u"10/03/2024"_s, u"10/03/2024"_s, u"10/03/2024"_s, u"01/04/2024"_s}},
        // The allowance's share rounded to one decimal, a half to the even
        // digit: 1,25 % reads 1,2 and 1,35 % reads 1,4.
        {"a half of the percentage to the even digit",
         [this] {
             disposizione("00000007", "C", "2417", {2024, 5, 5}, {{"KQ01_ARTICOLO", "ART0"}});
             pezza("00000007", 1, 701, "100", 1, {{"KQ02_BONIFICO", *Amount::fromDecimalString(u"1.25"_s)}});
             pezza("00000007", 2, 702, "100", 2, {{"KQ02_BONIFICO", *Amount::fromDecimalString(u"1.35"_s)}});
         },
         {u"ART0/1 1 "_s, u"ART0/2 1 "_s, u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s,
          u"ART1/1 -1 "_s, u"ART1/1 0 50"_s, u"ART1/2 1 "_s, u"ART1/3 1 "_s, u"ART1/9 1 "_s, u"ART2/1 0 50"_s},
         17,
         {u"1,2"_s, u"1,4"_s}},
        // A comment in two letter cases is one group: the piece on a list
        // is subtracted from its line whichever case the line shows.
        {"a comment in two cases is one group",
         [this] {
             disposizione("00000008", "C", "2417", {2024, 5, 6}, {{"KQ01_ARTICOLO", "ART8"}});
             pezza("00000008", 1, 801, "10", 1, {{"KQ02_NUM_PACKL_KQ04", 1}, {"KQ02_COMMENTO", "nota"}});
             pezza("00000008", 2, 802, "10", 1, {{"KQ02_COMMENTO", "NOTA"}});
         },
         {u"ART0/1 1 "_s, u"ART0/2 1 "_s, u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s,
          u"ART8/1 0 "_s, u"ART8/1 0 50"_s, u"ART1/1 -1 "_s, u"ART1/1 0 50"_s, u"ART1/2 1 "_s, u"ART1/3 1 "_s,
          u"ART1/9 1 "_s, u"ART2/1 0 50"_s}},
        // Pieces without a grade are a line of their own: the one on a list
        // is subtracted from the line of those on none, as a graded one is.
        {"pieces without a grade",
         [this] {
             disposizione("00000010", "C", "2417", {2024, 5, 8}, {{"KQ01_ARTICOLO", "ART9"}});
             pezza("00000010", 1, 1001, "10", 1, {{"KQ02_NUM_PACKL_KQ04", 1}});
             pezza("00000010", 2, 1002, "10", 1);
             ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = NULL WHERE KQ02_COD_NUMERO_KQ01 = '00000010'"_s,
                                   {}, conn()));
         },
         {u"ART0/1 1 "_s, u"ART0/2 1 "_s, u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s,
          u"ART8/1 0 "_s, u"ART8/1 0 50"_s, u"ART9/ 0 "_s, u"ART9/ 0 50"_s, u"ART1/1 -1 "_s, u"ART1/1 0 50"_s,
          u"ART1/2 1 "_s, u"ART1/3 1 "_s, u"ART1/9 1 "_s, u"ART2/1 0 50"_s}},
        // A first line whose five order values are all missing starts no
        // order group, nor does the line after it, whose values meet missing
        // ones: neither writes the ordered pieces.
        {"a first line without order values",
         [this] {
             disposizione("00000009", "C", "2417", {2024, 5, 7}, {{"KQ01_PEZZETOT", 4}, {"KQ01_MT_CARICO", 9}});
             pezza("00000009", 1, 901, "10", 1);
         },
         {u"/1 1 "_s, u"ART0/1 1 "_s, u"ART0/2 1 "_s, u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s,
          u"ART8/1 0 "_s, u"ART8/1 0 50"_s, u"ART9/ 0 "_s, u"ART9/ 0 50"_s, u"ART1/1 -1 "_s, u"ART1/1 0 50"_s,
          u"ART1/2 1 "_s, u"ART1/3 1 "_s, u"ART1/9 1 "_s, u"ART2/1 0 50"_s},
         11,
         {u""_s, u""_s}},
        // A seven-character work order an importer kept with the blank after
        // its code, its piece written with the code trimmed: still summed.
        {"a work order stored with a blank after its code",
         [this] {
             disposizione("0000011 ", "C", "2417", {2024, 5, 9}, {{"KQ01_ARTICOLO", "ARTB"}});
             pezza("0000011", 1, 1101, "10", 1);
         },
         {u"/1 1 "_s, u"ART0/1 1 "_s, u"ART0/2 1 "_s, u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s,
          u"ART8/1 0 "_s, u"ART8/1 0 50"_s, u"ART9/ 0 "_s, u"ART9/ 0 50"_s, u"ARTB/1 1 "_s, u"ART1/1 -1 "_s,
          u"ART1/1 0 50"_s, u"ART1/2 1 "_s, u"ART1/3 1 "_s, u"ART1/9 1 "_s, u"ART2/1 0 50"_s}},
        // The note's head found by value: kept as "050" it is note 50's,
        // whose number and date its lines carry.
        {"a note head kept with zeros",
         [this] { ASSERT_TRUE(EseguiSql(u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = '050'"_s, {}, conn())); },
         {u"/1 1 "_s, u"ART0/1 1 "_s, u"ART0/2 1 "_s, u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s,
          u"ART8/1 0 "_s, u"ART8/1 0 050"_s, u"ART9/ 0 "_s, u"ART9/ 0 050"_s, u"ARTB/1 1 "_s, u"ART1/1 -1 "_s,
          u"ART1/1 0 050"_s, u"ART1/2 1 "_s, u"ART1/3 1 "_s, u"ART1/9 1 "_s, u"ART2/1 0 050"_s},
         21,
         {u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"02/05/2024"_s}},
        // A work order kept under both spellings is two work orders: the
        // piece of one is summed on its line alone, not on the other's too.
        {"a work order kept under both spellings",
         [this] {
             disposizione("0000012", "C", "2417", {2024, 5, 9}, {{"KQ01_ARTICOLO", "ARTC"}});
             disposizione("0000012 ", "C", "2417", {2024, 5, 9}, {{"KQ01_ARTICOLO", "ARTD"}});
             pezza("0000012", 1, 1201, "10", 1);
         },
         {u"/1 1 "_s, u"ART0/1 1 "_s, u"ART0/2 1 "_s, u"ART3/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s, u"ART4/1 1 "_s,
          u"ART8/1 0 "_s, u"ART8/1 0 050"_s, u"ART9/ 0 "_s, u"ART9/ 0 050"_s, u"ARTB/1 1 "_s, u"ARTC/1 1 "_s,
          u"ART1/1 -1 "_s, u"ART1/1 0 050"_s, u"ART1/2 1 "_s, u"ART1/3 1 "_s, u"ART1/9 1 "_s, u"ART2/1 0 050"_s}},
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
        {"xlsri: metri visitati", true, "UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = KQ02_MT_LORDI + 100"},
        {"xlsri: pezze tolte dalle liste", true, "UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = NULL"},
        // The work order's own columns as they stand then too, and one
        // deleted meanwhile leaves no line of what it was.
        {"csv: articolo cambiato", false, "UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = 'ARTNUOVO'"},
        {"csv: disposizione cancellata", false, "DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '00000002'"},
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
        EXPECT_EQ(leggi(file(u"durante.csv"_s)).toStdString(), leggi(file(u"dopo.csv"_s)).toStdString());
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
        // A nature typed with a blank after it, or in small letters, is
        // that nature, as the old server compared it.
        {"weaving kept with a blank after it", "100", false, {{1, "40", 2}}, {{1, "D5"}, {1, "D5"}, {1, "D2"}},
         "40,00;60,00;0,00;40,00;0,00;40,00;0;0;0;0;0;0;100,00;"},
        {"printing in small letters", "100", false, {{1, "40", 5}}, {{1, "D6"}, {1, "D6"}, {1, "D4"}},
         "40,00;60,00;0,00;0,00;40,00;0;0;0;0;40,00;0;0;100,00;"},
    };
    for (const auto &[cod, natura] : {std::pair{"D5", "T "}, {"D6", "s"}})
        inserisci(u"KQ08_TABDIFETTI"_s,
                  {{"KQ08_CodDif", cod}, {"KQ08_GrpDif", "A"}, {"KQ08_DESC_DIF", cod}, {"KQ08_NATURA", natura}});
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

// Of a number kept under both spellings (typed and an importer's with the
// blank, two work orders), each line gives its own order's metres, not its
// twin's; an order kept only with the blank takes its pieces under either
// spelling.
TEST_P(EsportazioniTest, VantoraOgniGrafiaHaIPropriMetri)
{
    const struct {
        const char *dispo, *pezze; // the work order; its pieces' spelling
        int numero;
        const char *mt;
    } casi[] = {
        {"0000300", "0000300", 9001, "40"},
        {"0000300 ", "0000300 ", 9002, "25"},
        {"0000301 ", "0000301", 9003, "15"},
    };
    for (const auto &c : casi) {
        disposizione(c.dispo, "C", "2499", {2024, 3, 10}, {Colonna{"KQ01_MT_CARICO", Amount(100)}});
        pezza(c.pezze, 1, c.numero, c.mt, 1);
    }
    sel.setCampo(0, u"2499"_s);
    sel.setCampo(1, u"2499"_s);
    prompt.chooseFile(file(u"gemelle.csv"_s));
    prompt.answer(Answer::No);
    ASSERT_TRUE(cmdCsvVantora_Click(sel, 0, imp)) << prompt.lastMessage().toStdString();
    QStringList metri;
    for (const QString &riga : QString::fromLatin1(leggi(file(u"gemelle.csv"_s))).split(u"\r\n"_s).mid(1))
        if (!riga.isEmpty())
            metri << riga.section(u';', 7, 9);
    metri.sort();
    EXPECT_EQ(metri, (QStringList{u"15,00;85,00;15,00"_s, u"25,00;75,00;25,00"_s, u"40,00;60,00;40,00"_s}));
}

// The outcomes that write nothing: no rows, a cancelled dialog, a file
// that cannot be written, a date that is not a date.
TEST_P(EsportazioniTest, NienteScrittoQuandoNonSiPuo)
{
    // The view that breaks a row for the case that asks for it.
    std::optional<RigaGuasta> guasta;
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
        // A work order after the first cannot be read: the ones before it
        // are not the group's, no dialog opens and no file is written.
        {"disposizioni lette a metà csv", false,
         [&guasta](EsportazioniTest &t) {
             guasta.emplace(t.conn(), u"KQ01_SCHEDE"_s, u"KQ01_MT_CARICO"_s,
                            u"KQ01_COD_NUMERO_KQ02 = '00000002'"_s);
         },
         "non riuscita", false},
        {"dialogo annullato csv", false, [](EsportazioniTest &t) { t.prompt.chooseFile(QString()); }, "", true},
        {"dialogo annullato xlsri", true, [](EsportazioniTest &t) { t.prompt.chooseFile(QString()); }, "", true},
        {"cartella inesistente", false,
         [](EsportazioniTest &t) { t.prompt.chooseFile(t.file(u"manca/out.csv"_s)); }, "nessun file scritto", true},
        {"cartella inesistente xlsri", true,
         [](EsportazioniTest &t) { t.prompt.chooseFile(t.file(u"manca/out.csv"_s)); }, "nessun file scritto", true},
        {"data di produzione", true, [](EsportazioniTest &t) { t.sel.setCampo(12, u"31/02/2024"_s); },
         "Il campo \"A Data prod.\" non contiene una data valida (gg/mm/aaaa).", false},
        // The only work order deleted by another workstation while the
        // dialog is open: nothing left to write.
        {"disposizioni cancellate intanto", false,
         [](EsportazioniTest &t) {
             t.sel.setCampo(0, u"2415"_s);
             t.sel.setCampo(1, u"2415"_s);
             t.prompt.chooseFile(t.file(u"cancellate.csv"_s));
             t.prompt.whileShown = [&t](const ScriptedPromptService::Shown &s) {
                 if (s.kind == u"save"_s) {
                     ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '00000002'"_s, {},
                                           t.conn()));
                 }
             };
         },
         "Non ci sono dati da esportare", true, true},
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
        guasta.reset();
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
        EXPECT_FALSE(QFile::exists(file(u"cancellate.csv"_s)));
        EXPECT_EQ(shell.calls.size(), 0u);
        prompt.whileShown = {};
        sel = salvata;
    }
}

// The ordered pieces of an order are written on the first line of its
// group alone: two work orders of one order whose article is written in
// two cases are one group, as the grouping and the order's totals take
// them; two articles are two groups.
TEST_P(EsportazioniTest, RiepilogoXlsUnOrdineScrivePezzeOrdinateUnaVolta)
{
    const struct {
        const char *nome;
        const char *articolo2;
        QStringList pezzeOrdinate; // column 11 of the two lines
    } casi[] = {
        {"one article in two cases", "art5", {u"7"_s, u""_s}},
        {"two articles", "ART6", {u"3"_s, u"4"_s}},
    };
    int n = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN ('00000012', '00000013')"_s, {},
                              conn()));
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN ('00000012', '00000013')"_s,
                              {}, conn()));
        disposizione("00000012", "C", "2417", {2024, 6, 1},
                      {{"KQ01_DISPOCLI", "PO-X"}, {"KQ01_ARTICOLO", "ART5"}, {"KQ01_PEZZETOT", 3}});
        disposizione("00000013", "C", "2417", {2024, 6, 1},
                      {{"KQ01_DISPOCLI", "PO-X"}, {"KQ01_ARTICOLO", c.articolo2}, {"KQ01_PEZZETOT", 4}});
        pezza("00000012", 1, 1201, "10", 1);
        pezza("00000013", 1, 1301, "10", 2);
        const QString nome = file(u"ordine%1.csv"_s.arg(++n));
        prompt.chooseFile(nome);
        ASSERT_TRUE(cmdXLS_Click(sel, imp)) << prompt.lastMessage().toStdString();
        QStringList valori;
        for (const QString &r : QString::fromLatin1(leggi(nome)).split(u"\r\n"_s))
            if (r.startsWith(u"PO-X;"_s))
                valori << r.split(u';').value(10);
        EXPECT_EQ(valori, c.pezzeOrdinate);
    }
}

// The inspected and shipped metres of a line are the figures its pieces
// hold: a line none of whose pieces has its gross metres writes no metres,
// no net metres and no rate, and its pieces on lists no shipped metres,
// rather than 0,00 as if measured.
TEST_P(EsportazioniTest, RiepilogoXlsMetriDiUnaRiga)
{
    const struct {
        const char *nome;
        const char *senzaMetri; // pieces whose gross metres are then left missing
        QStringList colonne;    // columns 14 to 19 of the line
        const char *senzaBonifico = ""; // pieces whose allowance is then left missing
    } casi[] = {
        {"every piece measured", "", {u"30,00"_s, u"3,00"_s, u"27,00"_s, u"10,0"_s, u"2"_s, u"30,00"_s}},
        {"one piece measured", "1402", {u"10,00"_s, u"3,00"_s, u"7,00"_s, u"30,0"_s, u"2"_s, u"10,00"_s}},
        {"no piece measured", "1401, 1402", {u""_s, u"3,00"_s, u""_s, u""_s, u"2"_s, u""_s}},
        // No piece holds its allowance: none is written, nor net metres
        // or a rate worked out as if it were 0.
        {"one piece without its allowance", "", {u"30,00"_s, u"2,00"_s, u"28,00"_s, u"6,7"_s, u"2"_s, u"30,00"_s}, "1401"},
        {"no piece with its allowance", "", {u"30,00"_s, u""_s, u""_s, u""_s, u"2"_s, u"30,00"_s}, "1401, 1402"},
    };
    // A list on no delivery note: both pieces on one line.
    inserisci(u"KQ04_PACKINGLIST"_s, {{"KQ04_NUM_PACKL_KQ02", 14}, {"KQ04_N_BOLLA", "0"}, {"KQ04_ANNO_B", "2024"}});
    int n = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '00000014'"_s, {}, conn()));
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '00000014'"_s, {}, conn()));
        disposizione("00000014", "C", "2419", {2024, 6, 1}, {{"KQ01_DISPOCLI", "PO-M"}, {"KQ01_ARTICOLO", "ART14"}});
        pezza("00000014", 1, 1401, "10", 1, {{"KQ02_BONIFICO", 1}, {"KQ02_NUM_PACKL_KQ04", 14}});
        pezza("00000014", 2, 1402, "20", 1, {{"KQ02_BONIFICO", 2}, {"KQ02_NUM_PACKL_KQ04", 14}});
        if (*c.senzaMetri) {
            ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_NUM_PEZZA IN (%1)"_s.arg(
                                      QString::fromLatin1(c.senzaMetri)),
                                  {}, conn()));
        }
        if (*c.senzaBonifico) {
            ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_BONIFICO = NULL WHERE KQ02_NUM_PEZZA IN (%1)"_s.arg(
                                      QString::fromLatin1(c.senzaBonifico)),
                                  {}, conn()));
        }
        sel.setCampo(0, u"2419"_s);
        sel.setCampo(1, u"2419"_s);
        const QString nome = file(u"metri%1.csv"_s.arg(++n));
        prompt.chooseFile(nome);
        ASSERT_TRUE(cmdXLS_Click(sel, imp)) << prompt.lastMessage().toStdString();
        QStringList righe = QString::fromLatin1(leggi(nome)).split(u"\r\n"_s);
        ASSERT_EQ(righe.size(), 3) << righe.join(u'\n').toStdString();
        EXPECT_EQ(righe.at(1).split(u';').mid(13, 6), c.colonne) << righe.at(1).toStdString();
    }
}

TZ_INSTANTIATE_DB_TEST(EsportazioniTest);

} // namespace
} // namespace tz::test::esportazioni
