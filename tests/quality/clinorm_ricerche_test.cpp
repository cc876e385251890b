#include "clinormeditor.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace clinormtest;

// The look-ups, the colour card, the logos and the prints of the form.
class CliNormRicercheTest : public CliNormEditorTest {};

TEST_P(CliNormRicercheTest, ColourCardRunsItsLayoutOnTheCustomersCodesInNumericOrder)
{
    Query q(conn());
    // The sheets' customer is a number, as the master data declare it.
    ASSERT_TRUE(q.exec(u"CREATE TABLE IF NOT EXISTS KQ13_ARTICOLI ("_s
                       + SchemaRegistry::columnSql(moneyCol(u"KQ13_CODCLI"_s), engine())
                       + u", KQ13_CODART VARCHAR(25), KQ13_DESCRIZIONE VARCHAR(50), KQ13_CCOLORE VARCHAR(10))"_s))
        << q.lastError().toStdString();
    // "3 " kept with a blank after it still sorts as 3.
    const char *righe[][3] = {{"4711", "ART10", "10"}, {"4711", "ARTA1", "A1"}, {"4711", "ART2", "2"},
                              {"4711", "VUOTO", ""},   {"99", "ALTRO", "1"},    {"4711", "ART3", "3 "}};
    for (const auto &r : righe)
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_CCOLORE) VALUES (?, ?, ?)"_s,
                              {r[0], r[1], r[2]}));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART) VALUES ('4711', 'NULLO')"_s));
    {
        FrmCliNorm senza;
        EXPECT_FALSE(senza.CmdCColore->isEnabled()); // no layout registered
        EXPECT_FALSE(senza.cmdInternav[4]->isEnabled());
    }
    LavoroStampa stampa(u"ActCCOL"_s);
    globals().CodiceDitta = 3;
    ASSERT_TRUE(EseguiSql(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (90, 'Tessiture Alfa')"_s));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_FLGATTIVO, "
                          "CG44_CODICE_CG16) VALUES (4711, 0, 3, 1, 90)"_s));
    FrmCliNorm f;
    ASSERT_TRUE(f.CmdCColore->isEnabled());
    prompt.answer(Answer::Yes);
    f.txtCampo(0)->setText(u"4711"_s);
    emit f.txtCampo(0)->textEdited(f.txtCampo(0)->text());
    f.cmdCercaCodice->click();
    f.CmdCColore->click();
    globals().CodiceDitta = 0;
    ASSERT_EQ(stampa.chiamate.size(), 1);
    // The code and the name beside it make the title. The customer stays loaded.
    EXPECT_EQ(stampa.chiamate[0].argomenti, (QStringList{u"4711"_s, u"Tessiture Alfa"_s}));
    EXPECT_EQ(stampa.chiamate[0].params, (Params{Amount(4711)}));
    EXPECT_EQ(f.txtCampo(0)->text(), u"4711"_s);
    EXPECT_TRUE(f.txtCampo(0)->isReadOnly()); // still in edit mode
    const GestCliNorm::CartellaColore c = f.logica().cartellaColore();
    EXPECT_EQ(stampa.chiamate[0].sql, c.sql);
    Query elenco(conn());
    ASSERT_TRUE(elenco.exec(c.sql, c.params)) << elenco.lastError().toStdString();
    QStringList codici;
    while (elenco.next())
        codici << elenco.value(u"CCOLORE"_s).text();
    EXPECT_EQ(codici, (QStringList{u"2"_s, u"3 "_s, u"10"_s, u"A1"_s}));
    // A code that is no customer's gives the empty card on every engine.
    for (const QString &codice : {u"4711x"_s, u""_s}) {
        f.logica().stato().campi[0] = codice;
        const GestCliNorm::CartellaColore vuota = f.logica().cartellaColore();
        Query q(conn());
        ASSERT_TRUE(q.exec(vuota.sql, vuota.params)) << codice.toStdString() << q.lastError().toStdString();
        EXPECT_FALSE(q.next()) << codice.toStdString();
    }
}

TEST_P(CliNormRicercheTest, SmallHandlers)
{
    m_folder->write(u"zerirad.ini"_s, "[PL]\r\nPL27=S\r\n");
    FrmCliNorm f;
    GestCliNorm &g = f.logica();
    EXPECT_EQ(f.cmbPL[0]->itemText(13), u"Folvetti"_s);
    EXPECT_EQ(f.cmbPL[4]->itemText(14), u"----"_s);
    EXPECT_TRUE(f.chkCont[3]->isHidden()); // no ContTlm

    // Decimal comma on leaving an amount field; descriptions keep their points.
    g.stato().campi[17] = u"12.5"_s;
    g.stato().campi[64] = u"12.5"_s;
    g.stato().campi[19] = u"a.b"_s;
    g.stato().campi[18] = u"1.234,5"_s; // thousands before the comma are left alone
    for (int c : {17, 64, 19, 18})
        g.campoLasciato(c);
    EXPECT_EQ(g.stato().campi[17], u"12,5"_s);
    EXPECT_EQ(g.stato().campi[64], u"12,5"_s);
    EXPECT_EQ(g.stato().campi[19], u"a.b"_s);
    EXPECT_EQ(g.stato().campi[18], u"1.234,5"_s);

    // "&Gestione": a customer is needed, then the program must exist; it is
    // the master-data program of the workstation, as from the main menu.
    RecordingShellService shell;
    const auto avviati = [&shell] {
        QStringList out;
        for (const RecordingShellService::Call &c : shell.calls)
            out << c.kind + u' ' + QFileInfo(c.target).fileName() + u' ' + c.arguments.join(u' ');
        return out;
    };
    g.stato().campi[0] = u""_s;
    g.gestione();
    EXPECT_EQ(prompt.lastMessage(), u"Attenzione, prima occorre indicare il cliente."_s);
    g.stato().campi[0] = u"4711"_s;
    g.gestione();
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Attenzione, manca il programma: "_s));
    EXPECT_TRUE(prompt.lastMessage().endsWith(u"AnagrafZT.exe"_s));
    EXPECT_EQ(prompt.shown.last().title, u"Gestione Anagrafica Cliente"_s);
    m_folder->write(u"anagrafzt.exe"_s, "");
    g.gestione();
    EXPECT_EQ(avviati(), (QStringList{u"program anagrafzt.exe 4711"_s}));
    // A code with decimals names no customer of the accounting package.
    g.stato().campi[0] = u"4711,5"_s;
    g.gestione();
    EXPECT_EQ(prompt.lastMessage(), u"Attenzione, prima occorre indicare il cliente."_s);
    EXPECT_EQ(avviati(), (QStringList{u"program anagrafzt.exe 4711"_s}));
    // A workstation that names its own master-data program starts that one.
    m_folder->write(u"zerirad.ini"_s, "[PL]\r\nPL27=S\r\n[Varie]\r\nProgrammaAnagrafiche=Anagrafiche2.exe /c\r\n");
    m_folder->write(u"Anagrafiche2.exe"_s, "");
    g.stato().campi[0] = u"4711"_s;
    g.gestione();
    EXPECT_EQ(avviati(), (QStringList{u"program anagrafzt.exe 4711"_s, u"program Anagrafiche2.exe /c 4711"_s}));
    m_folder->write(u"zerirad.ini"_s, "[PL]\r\nPL27=S\r\n");

    // The processing price list: nothing without a customer; the laboratory
    // variant when [Test] Path is set.
    g.stato().campi[0] = u"  "_s;
    EXPECT_FALSE(g.listinoLavorazioni());
    g.stato().campi[0] = u"4711"_s;
    EXPECT_EQ(g.listinoLavorazioni()->form, u"FrmGestLavo"_s);
    m_folder->write(u"zerirad.ini"_s, "[Test]\r\nPath=C:\\Lab\r\n");
    EXPECT_EQ(g.listinoLavorazioni()->form, u"FrmGestLavoQ"_s);
    EXPECT_EQ(g.listinoLavorazioni()->chiave0, u"C"_s);
    // A zerirad.ini that cannot be read chooses neither form, and says so.
    QFile::remove(m_folder->file(u"zerirad.ini"_s));
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
    EXPECT_FALSE(g.listinoLavorazioni());
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere "_s)) << prompt.lastMessage().toStdString();
    ASSERT_TRUE(QDir(m_folder->path()).rmdir(u"zerirad.ini"_s));

    // The customer's norms are searched with the code bound, never spliced;
    // a text that names no customer has none.
    g.stato().campi[0] = u"4711"_s;
    ricerche.risposte << u"X1"_s;
    g.cercaNorma(41, true);
    EXPECT_EQ(g.stato().campi[41], u"X1"_s);
    EXPECT_FALSE(ricerche.richieste.last().pWhere.contains(u"47"_s));
    EXPECT_EQ(ricerche.richieste.last().pParametri, (Params{DbValue(4711LL)}));
    g.stato().campi[0] = u"47'11"_s;
    ricerche.risposte << u"X1"_s;
    g.cercaNorma(41, true);
    EXPECT_FALSE(ricerche.richieste.last().pWhere.contains(u"47"_s));
    EXPECT_EQ(ricerche.richieste.last().pParametri, Params{});
    g.cercaNorma(41, false); // cancelled: unchanged
    EXPECT_EQ(g.stato().campi[41], u"X1"_s);
}

// The customer's norms are those his work orders name, as the stations take
// them: a norm or a customer typed with blanks around it, or a norm in lower
// case, is still his and is offered.
TEST_P(CliNormRicercheTest, TheCustomersNormsAreThoseHisOrdersName)
{
    for (const char *n : {"N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8"})
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12) VALUES (?)"_s, {QString::fromLatin1(n)}));
    // The customer is the number the code names, as the load reads it: an
    // order kept as "012" is customer 12's, one of customer 120 is not.
    const struct {
        const char *cliente, *norma;
    } schede[] = {
        {"12", "N1"}, {"12", "N1"}, {"12", "N2 "}, {"12", " N3"}, {"12", "n4"}, {"12 ", "N5"}, {"13", "N6"},
        {"012", "N7"}, {"120", "N8"},
    };
    int k = 0;
    for (const auto &s : schede)
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA) "
                              "VALUES (?, ?, ?)"_s,
                              {u"26000%1"_s.arg(10 + k++), QString::fromLatin1(s.cliente), QString::fromLatin1(s.norma)}));
    const struct {
        const char *campo0;
        QStringList attese;
    } casi[] = {
        {" 12 ", {u"N1"_s, u"N2"_s, u"N3"_s, u"N4"_s, u"N5"_s, u"N7"_s}},
        {"012", {u"N1"_s, u"N2"_s, u"N3"_s, u"N4"_s, u"N5"_s, u"N7"_s}},
        {"13", {u"N6"_s}},
        {"14", {}},
        {"abc", {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.campo0);
        ricerche.richieste.clear();
        GestCliNorm g(conn());
        g.stato().campi[0] = QString::fromLatin1(c.campo0);
        g.cercaNorma(1, true);
        ASSERT_EQ(ricerche.richieste.size(), 1);
        StatoRicerca stato;
        stato.imposta(ricerche.richieste.last());
        const QueryComposta qc = stato.query();
        Query q(conn());
        ASSERT_TRUE(q.exec(qc.sql, qc.params)) << q.lastError().toStdString();
        QStringList offerte;
        while (q.next())
            offerte << NullInTesto(q.value(u"Codice"_s));
        EXPECT_EQ(offerte, c.attese);
    }
}

TEST_P(CliNormRicercheTest, ANumberingOptionTickedUnticksTheOthersAndUntickedLeavesThemSo)
{
    m_folder->write(u"zerirad.ini"_s, "[Norme]\r\nContTlm=S\r\n");
    FrmCliNorm f;
    prompt.answer(Answer::Yes);
    carica(f, u"4"_s); // the boxes are open in edit mode only
    for (int i = 0; i < 4; ++i) {
        for (QCheckBox *c : f.chkCont)
            c->setChecked(true);
        f.chkCont[size_t(i)]->setChecked(false);
        f.chkCont[size_t(i)]->click(); // ticked among the others
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(f.chkCont[size_t(j)]->isChecked(), j == i) << i << ' ' << j;
        f.chkCont[size_t(i)]->click(); // unticked again
        for (int j = 0; j < 4; ++j)
            EXPECT_FALSE(f.chkCont[size_t(j)]->isChecked()) << i << ' ' << j;
    }
}

TEST_P(CliNormRicercheTest, ACancelledLogoChoiceKeepsThePathAndSaysNothing)
{
    FrmCliNorm f;
    const struct {
        int bottone, campo;
    } casi[] = {{0, 5}, {1, 48}};
    for (const auto &c : casi) {
        scrivi(f, c.campo, u"C:\\Loghi\\vecchio.jpg"_s);
        prompt.chooseFile(u""_s);
        f.cmdCerca[size_t(c.bottone)]->click();
        EXPECT_EQ(f.txtCampo(c.campo)->text(), u"C:\\Loghi\\vecchio.jpg"_s) << c.campo;
        prompt.chooseFile(u"C:\\Loghi\\nuovo.bmp"_s);
        f.cmdCerca[size_t(c.bottone)]->click();
        EXPECT_EQ(f.txtCampo(c.campo)->text(), u"C:\\Loghi\\nuovo.bmp"_s) << c.campo;
    }
    EXPECT_EQ(prompt.messages(), QStringList());
}

// A logo chosen under a folder whose path is wider than the column shows
// whole and is refused by the save, where the box cut it and the customer
// kept a path that names no file.
TEST_P(CliNormRicercheTest, ALogoPathWiderThanItsColumnIsShownWholeAndRefused)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11, KQ12_LOGO, KQ12_LOGOPL) "
                          "VALUES (14, 'AB', 'C:\\a.jpg', 'C:\\b.jpg')"_s));
    const QString lungo = u"C:\\"_s + QString(260, u'x') + u".jpg"_s;
    const struct {
        int bottone, campo;
        const char16_t *messaggio;
    } casi[] = {{0, 5, u"Il campo \"Logo DDT\" può contenere al massimo 255 caratteri."},
                {1, 48, u"Il campo \"Logo PL\" può contenere al massimo 255 caratteri."}};
    for (const auto &c : casi) {
        FrmCliNorm f;
        carica(f, u"14"_s);
        prompt.chooseFile(lungo);
        f.cmdCerca[size_t(c.bottone)]->click();
        EXPECT_EQ(f.txtCampo(c.campo)->text(), lungo) << c.campo;
        f.cmdInternav[0]->click();
        EXPECT_EQ(prompt.lastMessage(), QString::fromUtf16(c.messaggio)) << c.campo;
        const CliNorm r = caricaCliNorm(14).value();
        EXPECT_EQ(QStringList({r.LOGO, r.LOGOPL}), QStringList({u"C:\\a.jpg"_s, u"C:\\b.jpg"_s})) << c.campo;
        // Typing still stops at the column's width.
        f.txtCampo(c.campo)->clear();
        QTest::keyClicks(f.txtCampo(c.campo), QString(260, u'y'));
        EXPECT_EQ(f.txtCampo(c.campo)->text().size(), 255) << c.campo;
    }
}

TEST_P(CliNormRicercheTest, TheCustomerNameFollowsTheCode)
{
    globals().CodiceDitta = 3;
    ASSERT_TRUE(EseguiSql(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (90, 'Tessiture Alfa')"_s));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_FLGATTIVO, "
                          "CG44_CODICE_CG16) VALUES (4711, 0, 3, 1, 90)"_s));
    {
        FrmCliNorm f;
        EXPECT_TRUE(f.txtCampo(38)->isHidden());
        f.txtCampo(0)->setText(u"004711"_s);
        emit f.txtCampo(0)->textEdited(f.txtCampo(0)->text());
        EXPECT_EQ(f.lbldescli->text(), u"Tessiture Alfa"_s);
        f.txtCampo(0)->setText(u"4712"_s);
        emit f.txtCampo(0)->textEdited(f.txtCampo(0)->text());
        EXPECT_EQ(f.lbldescli->text(), u""_s);

        // The customer search writes the chosen code; a cancelled one changes nothing.
        ricerche.clienti << 4711 << 0;
        f.cmdRicerca->click();
        EXPECT_EQ(f.txtCampo(0)->text(), u"4711"_s);
        EXPECT_EQ(f.lbldescli->text(), u"Tessiture Alfa"_s);
        f.cmdRicerca->click();
        EXPECT_EQ(f.txtCampo(0)->text(), u"4711"_s);
    }
    // Without the customer register the name is kept in field 38 and the
    // search lists the customers that have parameters; cancelling empties the code.
    m_folder->write(u"TarnoZT.ini"_s, "[Varie]\r\nNoAna=S\r\n");
    FrmCliNorm f;
    EXPECT_FALSE(f.txtCampo(38)->isHidden());
    EXPECT_TRUE(f.lbldescli->isHidden());
    f.txtCampo(0)->setText(u"4711"_s);
    f.cmdRicerca->click();
    EXPECT_EQ(ricerche.richieste.last().pCaption, u"Trova Cliente"_s);
    EXPECT_EQ(f.txtCampo(0)->text(), u""_s);
    globals().CodiceDitta = 0;
}

// The list's rows name each customer as the accounting package does: the
// customer of the workplace's company, through its registry row (90), not
// the registry row that happens to carry the customer's number, nor the
// supplier of that number or another company's customer.
TEST_P(CliNormRicercheTest, PrintingTheListRunsItsLayoutAndClearsTheFormUnlessItFailed)
{
    LavoroStampa stampa(u"ActCLI"_s);
    globals().CodiceDitta = 3;
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11) VALUES (4711, 'N1')"_s));
    for (const auto &[codice, nome] : {std::pair{90, "Tessiture Alfa"}, std::pair{4711, "Anagrafica 4711"},
                                       std::pair{91, "Fornitore Beta"}, std::pair{92, "Cliente altra ditta"}})
        ASSERT_TRUE(EseguiSql(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (?, ?)"_s,
                              {codice, QString::fromLatin1(nome)}));
    for (const auto &[tipo, ditta, anagrafica] : {std::tuple{0, 3, 90}, std::tuple{1, 3, 91}, std::tuple{0, 4, 92}})
        ASSERT_TRUE(EseguiSql(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_FLGATTIVO, "
                              "CG44_CODICE_CG16) VALUES (4711, ?, ?, 1, ?)"_s,
                              {tipo, ditta, anagrafica}));
    FrmCliNorm f;
    ASSERT_TRUE(f.cmdInternav[4]->isEnabled());
    carica(f, u"4711"_s);
    ASSERT_EQ(f.txtCampo(1)->text(), u"N1"_s);

    stampa.riuscita = false; // the layout has reported its failure: the form stays as it was
    f.cmdInternav[4]->click();
    EXPECT_EQ(f.txtCampo(0)->text(), u"4711"_s);
    EXPECT_EQ(f.txtCampo(1)->text(), u"N1"_s);

    stampa.riuscita = true;
    f.cmdInternav[4]->click();
    ASSERT_EQ(stampa.chiamate.size(), 2);
    EXPECT_EQ(stampa.chiamate[1].sql, GestCliNorm::queryElencoClienti());
    Query elenco(conn());
    ASSERT_TRUE(elenco.exec(stampa.chiamate[1].sql, stampa.chiamate[1].params)) << elenco.lastError().toStdString();
    QStringList nomi;
    while (elenco.next())
        nomi << elenco.value(u"RagioneSociale"_s).text();
    EXPECT_EQ(nomi, QStringList{u"Tessiture Alfa"_s});
    globals().CodiceDitta = 0;
    EXPECT_EQ(f.txtCampo(0)->text(), u""_s);
    EXPECT_EQ(f.txtCampo(1)->text(), u""_s);
    EXPECT_FALSE(f.txtCampo(0)->isReadOnly()); // view mode
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TZ_INSTANTIATE_DB_TEST(CliNormRicercheTest);

} // namespace
} // namespace tz
