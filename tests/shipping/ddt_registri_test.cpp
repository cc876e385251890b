// The delivery notes' registers on both engines: destinations, and the
// forms of the three registers offscreen.
#include "shipping/ddtregistritest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// ---- Destinations -----------------------------------------------------------------

TEST_P(DdtRegistri, NewDestinationCodesAreTheHighestPlusOne)
{
    struct Caso {
        const char *nome;
        QList<int> presenti;
        int atteso;
    } casi[] = {{"empty table", {}, 1}, {"7 and 41", {7, 41}, 42}, {"a customer's 512", {7, 512}, 513}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ37_DESTINAZIONI"_s));
        for (int n : c.presenti)
            scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, n}});
        GestioneDestinazioni g(conn(), 1);
        EXPECT_EQ(g.nuovo().value_or(-1), c.atteso);
        ASSERT_TRUE(g.corrente());
        EXPECT_EQ(g.corrente()->codice, c.atteso);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ37_DESTINAZIONI WHERE KQ37_CODICE = ?"_s, {c.atteso}), 1);
    }
}

TEST_P(DdtRegistri, TwoWorkstationsPressingNuovoGetDistinctCodes)
{
    constexpr int kGiri = 10;
    std::atomic<int> falliti = 0;
    auto postazione = [&] {
        GestioneDestinazioni g(conn(), 1);
        for (int i = 0; i < kGiri; ++i)
            if (!g.nuovo())
                ++falliti;
        Database::closeThreadConnections();
    };
    std::thread a(postazione), b(postazione);
    a.join();
    b.join();
    EXPECT_EQ(falliti.load(), 0);
    EXPECT_EQ(conta(u"SELECT COUNT(DISTINCT KQ37_CODICE) FROM KQ37_DESTINAZIONI"_s), 2 * kGiri);
    EXPECT_EQ(conta(u"SELECT MAX(KQ37_CODICE) FROM KQ37_DESTINAZIONI"_s), 2 * kGiri);
}

TEST_P(DdtRegistri, DestinationLookUpByCode)
{
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 7}, {u"KQ37_RAGSOC"_s, u"Magazzino Nord"_s}});
    const QString domanda = u"La destinazione non esiste. Vuoi inserirla?"_s;
    struct Caso {
        const char *nome;
        QString digitato;
        Answer risposta;
        bool mostrata;
        QStringList messaggi, righe;
    } casi[] = {
        {"an existing code", u"7"_s, Answer::Yes, true, {}, {u"7|Magazzino Nord||||"_s}},
        {"a missing code answered No", u"9"_s, Answer::No, false, {domanda}, {u"7|Magazzino Nord||||"_s}},
        {"a missing code answered Yes", u" 9 "_s, Answer::Yes, true, {domanda},
         {u"7|Magazzino Nord||||"_s, u"9|||||"_s}},
        {"a code that is no number", u"9a"_s, Answer::Yes, false,
         {u"Il codice della destinazione deve essere un numero intero: \"9a\"."_s},
         {u"7|Magazzino Nord||||"_s, u"9|||||"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        prompt.shown.clear();
        GestioneDestinazioni g(conn(), 1);
        if (c.messaggi.value(0) == domanda)
            prompt.answer(c.risposta);
        EXPECT_EQ(g.cercaCodice(c.digitato), c.mostrata);
        EXPECT_EQ(g.corrente().has_value(), c.mostrata);
        EXPECT_EQ(messaggi(), c.messaggi);
        EXPECT_EQ(destinazioni(), c.righe);
    }
}

TEST_P(DdtRegistri, DestinationOfAChosenCustomer)
{
    globals().CodiceDitta = 1;
    cliente(512, u"Tessiture Riunite"_s);
    cliente(600, u"Nuovo Cliente"_s);
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 512}, {u"KQ37_RAGSOC"_s, u"Vecchio indirizzo"_s}});
    GestioneDestinazioni g(conn(), 1);
    // Stored: shown unchanged, nothing read from the registry.
    EXPECT_TRUE(g.destinazioneCliente(512, true));
    EXPECT_EQ(g.corrente()->ragSoc, u"Vecchio indirizzo"_s);
    EXPECT_EQ(messaggi(), QStringList());
    // Without a destination, no question: the registry's name and address.
    EXPECT_TRUE(g.destinazioneCliente(600, false));
    EXPECT_EQ(messaggi(), QStringList());
    // Not in the company's registry: the code alone, after the question.
    prompt.answer(Answer::Yes);
    EXPECT_TRUE(g.destinazioneCliente(777, true));
    EXPECT_EQ(messaggi(), QStringList{u"La destinazione non esiste. Vuoi inserirla?"_s});
    // The choice cancelled: destination 0.
    EXPECT_TRUE(g.destinazioneCliente(0, false));
    EXPECT_EQ(destinazioni(), (QStringList{u"0|||||"_s, u"512|Vecchio indirizzo||||"_s,
                                           u"600|Nuovo Cliente|Via Roma 1|20100|Milano|MI"_s, u"777|||||"_s}));
    // The next code of "Nuovo" follows the customer's.
    EXPECT_EQ(g.nuovo().value_or(-1), 778);

    // A registry that cannot be read is not a customer without an address:
    // no destination is added with the code alone, and the user is told.
    cliente(650, u"Altro Cliente"_s);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE CG16_ANAGGEN RENAME TO CG16_ALTROVE"_s));
    prompt.shown.clear();
    EXPECT_FALSE(g.destinazioneCliente(650, false));
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE CG16_ALTROVE RENAME TO CG16_ANAGGEN"_s));
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi().first().startsWith(u"Errore nella ricerca della destinazione."_s))
        << messaggi().first().toStdString();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ37_DESTINAZIONI WHERE KQ37_CODICE = 650"_s), 0);
}

TEST_P(DdtRegistri, RegistraWritesTheFieldsAndNeverTheCode)
{
    GestioneDestinazioni g(conn(), 1);
    // Nothing shown: nothing done, no message.
    Destinazione nessuna;
    nessuna.codice = 99;
    nessuna.ragSoc = u"Nessuno"_s;
    EXPECT_FALSE(g.registra(nessuna));
    EXPECT_EQ(destinazioni(), QStringList());
    EXPECT_EQ(messaggi(), QStringList());
    ASSERT_TRUE(g.nuovo());
    Destinazione d{55, u"Deposito Sud"_s, u"Via Po 3"_s, u"10100"_s, u"Torino"_s, u"TO"_s};
    EXPECT_TRUE(g.registra(d));
    EXPECT_EQ(destinazioni(), QStringList{u"1|Deposito Sud|Via Po 3|10100|Torino|TO"_s});
    // Deleted meanwhile at another workstation: not reported as registered.
    ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ37_DESTINAZIONI"_s));
    prompt.shown.clear();
    d.ragSoc = u"Deposito Nord"_s;
    EXPECT_FALSE(g.registra(d));
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi().first().startsWith(u"Errore nella registrazione della destinazione."_s))
        << messaggi().first().toStdString();
    EXPECT_EQ(destinazioni(), QStringList());
}

// ---- Forms ------------------------------------------------------------------------

TEST_P(DdtRegistri, TheFormsAreRegistered)
{
    for (const QString &nome : {u"FrmVettori"_s, u"FrmDestina"_s, u"FrmIndirizziAggiuntivi"_s})
        EXPECT_TRUE(FormRegistry::instance().hasForm(nome)) << nome.toStdString();
}

TEST_P(DdtRegistri, TheCarriersFormCreatesACarrier)
{
    FrmVettori f;
    f.show();
    f.txtCampo[0]->setText(u" TNT "_s);
    prompt.answer(Answer::Yes);
    f.cmdCercaCodice();
    EXPECT_TRUE(f.txtCampo[0]->isReadOnly());
    EXPECT_FALSE(f.txtCampo[1]->isReadOnly());
    f.txtCampo[1]->setText(u"TNT Express"_s);
    f.txtCampo[8]->setText(u"tnt@x.example"_s);
    f.cmdInternav[0]->click();
    EXPECT_EQ(vettori(), QStringList{u"TNT=TNT Express"_s});
    EXPECT_EQ(testo(u"SELECT KQ20_CONTATTI2 FROM KQ20_VETTORI"_s), u"tnt@x.example"_s);
    // Back in search mode, the boxes empty.
    EXPECT_FALSE(f.txtCampo[0]->isReadOnly());
    EXPECT_TRUE(f.txtCampo[1]->isReadOnly());
    EXPECT_EQ(f.txtCampo[1]->text(), QString());
    // "&Nuovo" with a carrier shown ends the edit too, keeping its mark: the
    // next new code is created without the question.
    f.txtCampo[0]->setText(u"TNT"_s);
    f.cmdCercaCodice();
    ASSERT_TRUE(f.txtCampo[0]->isReadOnly());
    f.txtCampo[1]->setText(u"non registrato"_s);
    f.cmdInternav[3]->click();
    EXPECT_FALSE(f.txtCampo[0]->isReadOnly());
    EXPECT_TRUE(f.txtCampo[1]->isReadOnly());
    EXPECT_EQ(f.txtCampo[1]->text(), QString());
    EXPECT_EQ(f.lblOperazione->text(), u"Inserimento"_s);
    prompt.shown.clear();
    f.txtCampo[0]->setText(u"SDA"_s);
    f.cmdCercaCodice();
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(f.txtCampo[0]->isReadOnly());
    EXPECT_EQ(vettori(), QStringList{u"TNT=TNT Express"_s});
}

TEST_P(DdtRegistri, ACarriersTableThatCannotBeReadIsSaidOnOpeningAndTheFormStays)
{
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ20_VETTORI RENAME TO KQ20_ALTROVE"_s));
    FrmVettori f;
    f.show();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(u"Errore nell'apertura della gestione vettori. ("_s))
        << prompt.shown[0].text.toStdString();
    EXPECT_TRUE(prompt.shown[0].text.endsWith(u")"_s));
    EXPECT_EQ(prompt.shown[0].title, u"Errore"_s);
    EXPECT_EQ(prompt.shown[0].icon, Icon::Warning);
    EXPECT_TRUE(f.isVisible());
    // Shown again, the form says nothing more.
    f.hide();
    f.show();
    EXPECT_EQ(prompt.shown.size(), 1u);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ20_ALTROVE RENAME TO KQ20_VETTORI"_s));
}

// "Stampa" lists the whole defect-code table, group after group and each
// group's codes in code order, and leaves the carrier shown as it was.
TEST_P(DdtRegistri, TheCarriersFormPrintsTheWholeDefectTable)
{
    reports::registerRiepiloghi1();
    createSchema();
    for (const auto &[grp, cod, desc] :
         {std::tuple{"B", "01", "Buco"}, std::tuple{"A", "12", "Riga di trama"}, std::tuple{"A", "03", "Nodo"}})
        scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, QString::fromUtf8(grp) + QString::fromUtf8(cod)},
                                      {u"KQ08_GrpDif"_s, QString::fromUtf8(grp)},
                                      {u"KQ08_CodDif"_s, QString::fromUtf8(cod)},
                                      {u"KQ08_DESC_DIF"_s, QString::fromUtf8(desc)}});
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"TNT"_s}, {u"KQ20_RAGSOC"_s, u"TNT Express"_s}});
    rpt::RecordingSink schermo;
    rpt::OutputSink *prima = reports::setLauncherSink(&schermo);
    FrmVettori f;
    f.show();
    f.txtCampo[0]->setText(u"TNT"_s);
    f.cmdCercaCodice();
    ASSERT_TRUE(f.txtCampo[0]->isReadOnly());
    f.txtCampo[1]->setText(u"in modifica"_s);
    auto *stampa = f.findChild<QPushButton *>(u"cmdInternav_4"_s);
    ASSERT_NE(stampa, nullptr);
    ASSERT_TRUE(stampa->isEnabled());
    EXPECT_EQ(stampa->text(), u"Stampa"_s);
    stampa->click();
    reports::setLauncherSink(prima);
    ASSERT_EQ(schermo.kinds(), QStringList{u"preview"_s});
    const rpt::Document &doc = schermo.calls.front().document;
    EXPECT_EQ(rpt::texts(doc, u"lbltitolo"_s), QStringList{u"Tabella lavorazioni"_s});
    EXPECT_EQ(rpt::texts(doc, u"Field1"_s), (QStringList{u"03"_s, u"12"_s, u"01"_s}));
    EXPECT_EQ(rpt::texts(doc, u"Field2"_s), (QStringList{u"Nodo"_s, u"Riga di trama"_s, u"Buco"_s}));
    EXPECT_TRUE(f.txtCampo[0]->isReadOnly());
    EXPECT_EQ(f.txtCampo[1]->text(), u"in modifica"_s);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(DdtRegistri, TheDestinationsFormAddsAndSaves)
{
    // "Prov" holds twenty characters: a foreign region in full.
    const struct {
        const char *caso;
        QString prov, salvata;
    } casi[] = {
        {"short", u"CO"_s, u"CO"_s},
        {"twenty characters, stored whole", u"Verbano-Cusio-Ossola"_s, u"Verbano-Cusio-Ossola"_s},
        {"longer than the column: cut by the box", u"Verbano-Cusio-Ossola X"_s, u"Verbano-Cusio-Ossola"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ37_DESTINAZIONI"_s));
        FrmDestina f;
        f.show();
        // A dialog of one size, without minimise or maximise button.
        EXPECT_EQ(f.minimumSize(), f.maximumSize());
        EXPECT_FALSE(f.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // The destination search shows a picture and no caption.
        EXPECT_EQ(f.cmdRicerca->text(), QString());
        EXPECT_FALSE(f.cmdRicerca->icon().isNull());
        f.cmdInternav[3]->click(); // "&Nuovo"
        EXPECT_EQ(f.txtCampo[0]->text(), u"1"_s);
        f.txtCampo[1]->setText(u"Deposito"_s);
        f.txtCampo[4]->setText(c.prov);
        f.cmdInternav[0]->click(); // "&Registra"
        EXPECT_EQ(destinazioni(), QStringList{u"1|Deposito||||"_s + c.salvata});
    }
}

// Two workstations on one destination: each save writes the fields its
// user changed since the destination was shown, over what the other stored;
// a field both changed is refused, naming what the other stored, and the
// page keeps its typing for a second "&Registra", which then stands.
TEST_P(DdtRegistri, RegistraKeepsWhatAnotherWorkstationStoredMeanwhile)
{
    const struct {
        const char *caso;
        QString ragSoc, citta; // typed here, over "Deposito" and "Torino"
        bool rifiutata;
        QString dopo, dopoSeconda;
        QString capAltra = {}; // a post code the other stores with the town
    } casi[] = {
        // The other workstation stores "Biella" as the town.
        {"another field", u"Deposito Sud"_s, u"Torino"_s, false, u"7|Deposito Sud|||Biella|"_s,
         u"7|Deposito Sud|||Biella|"_s},
        {"the same field, the same value", u"Deposito"_s, u"Biella"_s, false, u"7|Deposito|||Biella|"_s,
         u"7|Deposito|||Biella|"_s},
        {"the same field, another value", u"Deposito Sud"_s, u"Ivrea"_s, true, u"7|Deposito|||Biella|"_s,
         u"7|Deposito Sud|||Ivrea|"_s},
        // The post code is not typed here: after the refusal the page shows
        // the stored one, and the second try keeps it.
        {"the same field, and one not typed here", u"Deposito Sud"_s, u"Ivrea"_s, true,
         u"7|Deposito||13900|Biella|"_s, u"7|Deposito Sud||13900|Ivrea|"_s, u"13900"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ37_DESTINAZIONI"_s));
        scrivi(u"KQ37_DESTINAZIONI"_s,
               {{u"KQ37_CODICE"_s, 7}, {u"KQ37_RAGSOC"_s, u"Deposito"_s}, {u"KQ37_CITTA"_s, u"Torino"_s}});
        GestioneDestinazioni qui(conn(), 1), altra(conn(), 1);
        ASSERT_TRUE(qui.cercaCodice(u"7"_s));
        ASSERT_TRUE(altra.cercaCodice(u"7"_s));
        Destinazione a = *altra.corrente();
        a.citta = u"Biella"_s;
        a.cap = c.capAltra;
        ASSERT_TRUE(altra.registra(a));
        prompt.shown.clear();
        Destinazione d = *qui.corrente();
        d.ragSoc = c.ragSoc;
        d.citta = c.citta;
        EXPECT_EQ(qui.registra(d), !c.rifiutata);
        EXPECT_EQ(destinazioni(), QStringList{c.dopo});
        if (c.rifiutata) {
            ASSERT_EQ(messaggi().size(), 1);
            EXPECT_TRUE(messaggi().first().contains(u"Città ora \"Biella\""_s)) << messaggi().first().toStdString();
            // What was typed stays; a field left alone shows what is stored.
            EXPECT_EQ(d.ragSoc, c.ragSoc);
            EXPECT_EQ(d.citta, c.citta);
            EXPECT_EQ(d.cap, c.capAltra);
            EXPECT_TRUE(qui.registra(d));
        } else {
            EXPECT_EQ(messaggi(), QStringList());
        }
        EXPECT_EQ(destinazioni(), QStringList{c.dopoSeconda});
    }
}

// A new destination is only made once the shown one is written: when that
// write fails (the row deleted meanwhile at another workstation) the button
// stops there, with the message, and what was typed stays on the page.
TEST_P(DdtRegistri, ANewDestinationWaitsForTheShownOneToBeWritten)
{
    globals().CodiceDitta = 1;
    cliente(512, u"Tessiture Riunite"_s);
    const struct {
        const char *caso;
        int bottone;
    } casi[] = {{"\"&Nuovo\"", 3}, {"\"Nuovo (con scelta cliente)\"", 1}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ37_DESTINAZIONI"_s));
        scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 7}, {u"KQ37_RAGSOC"_s, u"Deposito"_s}});
        ScriptedDialogs dialoghi;
        FrmDestina f;
        f.show();
        f.txtCampo[0]->setText(u"7"_s);
        f.invioCodice();
        ASSERT_EQ(f.txtCampo[1]->text(), u"Deposito"_s);
        f.txtCampo[1]->setText(u"Deposito Nord"_s);
        f.txtCampo[3]->setText(u"Biella"_s);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ37_DESTINAZIONI"_s));
        prompt.shown.clear();
        dialoghi.scegli(u"512"_s);
        f.cmdInternav[size_t(c.bottone)]->click();
        ASSERT_EQ(messaggi().size(), 1);
        EXPECT_TRUE(messaggi().first().startsWith(u"Errore nella registrazione della destinazione."_s))
            << messaggi().first().toStdString();
        EXPECT_EQ(f.txtCampo[0]->text(), u"7"_s);
        EXPECT_EQ(f.txtCampo[1]->text(), u"Deposito Nord"_s);
        EXPECT_EQ(f.txtCampo[3]->text(), u"Biella"_s);
        EXPECT_EQ(destinazioni(), QStringList());
        EXPECT_TRUE(dialoghi.ricerche.isEmpty());
    }
}

// A database made when the province held five characters is widened by the
// set-up, its destinations kept, and then stores a province of twenty.
TEST_P(DdtRegistri, TheSetUpWidensTheProvinceOfAnOlderDatabase)
{
    TableDef vecchia = *SchemaRegistry::instance().table(u"KQ37_DESTINAZIONI"_s);
    for (ColumnDef &c : vecchia.columns)
        if (c.name.compare(u"KQ37_PROV"_s, Qt::CaseInsensitive) == 0)
            c.width = 5;
    Query q(conn());
    ASSERT_TRUE(q.exec(SchemaRegistry::dropStatement(vecchia, engine()))) << q.lastError().toStdString();
    for (const QString &sql : SchemaRegistry::createStatements(vecchia, engine()))
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 3}, {u"KQ37_RAGSOC"_s, u"Deposito"_s}, {u"KQ37_PROV"_s, u"VB"_s}});
    EXPECT_FALSE(q.exec(u"UPDATE KQ37_DESTINAZIONI SET KQ37_PROV = 'Verbano-Cusio-Ossola'"_s));

    QStringList errori;
    ASSERT_TRUE(SchemaRegistry::instance().ensure(conn(), vecchia.group, &errori)) << errori.join(u'\n').toStdString();
    GestioneDestinazioni d(conn(), 1);
    ASSERT_TRUE(d.cercaCodice(u"3"_s));
    Destinazione v = *d.corrente();
    v.prov = u"Verbano-Cusio-Ossola"_s;
    ASSERT_TRUE(d.registra(v));
    EXPECT_EQ(destinazioni(), QStringList{u"3|Deposito||||Verbano-Cusio-Ossola"_s});
}

// Enter in a register's code box looks the code up and does nothing
// else: no button of the form is pressed with it.
TEST_P(DdtRegistri, EnterInTheCodeBoxOnlyLooksTheCodeUp)
{
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 5}, {u"KQ37_RAGSOC"_s, u"Deposito"_s}});
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"BRT"_s}, {u"KQ20_RAGSOC"_s, u"Bartolini"_s}});
    ScriptedDialogs dialoghi;
    {
        FrmDestina f;
        f.show();
        QApplication::setActiveWindow(&f);
        f.txtCampo[0]->setFocus();
        f.txtCampo[0]->setText(u"5"_s);
        QTest::keyClick(f.txtCampo[0], Qt::Key_Return);
        EXPECT_EQ(f.txtCampo[1]->text(), u"Deposito"_s);
        QTest::keyClick(f.txtCampo[1], Qt::Key_Return);
        EXPECT_TRUE(dialoghi.ricerche.isEmpty());
        EXPECT_TRUE(prompt.shown.isEmpty());
        EXPECT_EQ(f.txtCampo[0]->text(), u"5"_s);
        EXPECT_EQ(destinazioni(), QStringList{u"5|Deposito||||"_s});
    }
    {
        FrmVettori f;
        f.show();
        QApplication::setActiveWindow(&f);
        f.txtCampo[0]->setFocus();
        f.txtCampo[0]->setText(u"BRT"_s);
        QTest::keyClick(f.txtCampo[0], Qt::Key_Return);
        EXPECT_EQ(f.txtCampo[1]->text(), u"Bartolini"_s);
        QTest::keyClick(f.txtCampo[1], Qt::Key_Return);
        EXPECT_TRUE(dialoghi.ricerche.isEmpty());
        EXPECT_TRUE(prompt.shown.isEmpty());
        EXPECT_TRUE(f.txtCampo[0]->isReadOnly()); // still the carrier shown
    }
}

// The destination search only fills the code box: the destination shown
// stays, and "&Registra" still writes it under its own code.
TEST_P(DdtRegistri, TheDestinationSearchFillsOnlyTheCodeBox)
{
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 5}, {u"KQ37_RAGSOC"_s, u"Deposito"_s}});
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 7}, {u"KQ37_RAGSOC"_s, u"Magazzino"_s}});
    const struct {
        const char *caso;
        QString scelto; // empty: the search cancelled
    } casi[] = {{"cancelled", u""_s}, {"another destination chosen", u"7"_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ScriptedDialogs dialoghi;
        FrmDestina f;
        f.show();
        QApplication::setActiveWindow(&f);
        f.txtCampo[0]->setFocus();
        f.txtCampo[0]->setText(u"5"_s);
        QTest::keyClick(f.txtCampo[0], Qt::Key_Return);
        dialoghi.scegli(c.scelto);
        f.cmdRicerca->click();
        EXPECT_EQ(f.txtCampo[0]->text(), c.scelto);
        EXPECT_EQ(f.txtCampo[1]->text(), u"Deposito"_s);
        f.txtCampo[1]->setText(u"Deposito Est"_s);
        f.cmdInternav[0]->click(); // "&Registra"
        EXPECT_EQ(destinazioni(), (QStringList{u"5|Deposito Est||||"_s, u"7|Magazzino||||"_s}));
        ASSERT_TRUE(
            Query(conn()).exec(u"UPDATE KQ37_DESTINAZIONI SET KQ37_RAGSOC = 'Deposito' WHERE KQ37_CODICE = 5"_s));
    }
}

// A code of seven digits (a customer's, taken by "Cerca cliente") comes
// back from either search whole: Enter shows that destination and a save
// writes it, where the box cut it to six and the edit went to another one.
TEST_P(DdtRegistri, ASevenDigitCodeFromASearchIsLookedUpWhole)
{
    globals().CodiceDitta = 1;
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 123456}, {u"KQ37_RAGSOC"_s, u"Altro"_s}});
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 1234567}, {u"KQ37_RAGSOC"_s, u"Cliente"_s}});
    const struct {
        const char *caso;
        std::function<void(FrmDestina &)> cerca;
    } casi[] = {
        {"destination search", [](FrmDestina &f) { f.cmdRicerca->click(); }},
        {"\"Cerca cliente\"", [](FrmDestina &f) { f.cmdCliClick(); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ScriptedDialogs dialoghi;
        FrmDestina f;
        f.show();
        dialoghi.scegli(u"1234567"_s);
        c.cerca(f);
        EXPECT_EQ(f.txtCampo[0]->text(), u"1234567"_s);
        f.invioCodice();
        EXPECT_EQ(f.txtCampo[1]->text(), u"Cliente"_s);
        f.txtCampo[1]->setText(u"Cliente Nord"_s);
        f.cmdInternav[0]->click(); // "&Registra"
        EXPECT_EQ(destinazioni(), (QStringList{u"123456|Altro||||"_s, u"1234567|Cliente Nord||||"_s}));
        ASSERT_TRUE(Query(conn()).exec(
            u"UPDATE KQ37_DESTINAZIONI SET KQ37_RAGSOC = 'Cliente' WHERE KQ37_CODICE = 1234567"_s));
        // Typing still stops at six digits.
        f.txtCampo[0]->clear();
        QTest::keyClicks(f.txtCampo[0], u"12345678"_s);
        EXPECT_EQ(f.txtCampo[0]->text(), u"123456"_s);
    }
}

// The question on a code not stored is asked over blank fields, with the
// focus on "Rag.Soc.": never over the destination shown before.
TEST_P(DdtRegistri, TheQuestionOnAMissingDestinationStandsOverBlankFields)
{
    globals().CodiceDitta = 1;
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 5}, {u"KQ37_RAGSOC"_s, u"Deposito"_s}});
    ScriptedDialogs dialoghi;
    const struct {
        const char *caso;
        std::function<void(FrmDestina &)> comando;
    } casi[] = {
        {"Enter on a missing code",
         [](FrmDestina &f) {
             f.txtCampo[0]->setText(u"9"_s);
             f.invioCodice();
         }},
        {"\"Cerca cliente\" for a customer without a destination",
         [&dialoghi](FrmDestina &f) {
             dialoghi.scegli(u"777"_s);
             f.cmdCliClick();
         }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        FrmDestina f;
        f.show();
        f.txtCampo[0]->setText(u"5"_s);
        f.invioCodice();
        ASSERT_EQ(f.txtCampo[1]->text(), u"Deposito"_s);
        prompt.shown.clear();
        QStringList aVideo;
        QWidget *fuoco = nullptr;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
            for (int i = 1; i < 6; ++i)
                aVideo << f.txtCampo[i]->text();
            fuoco = f.focusWidget();
        };
        prompt.answer(Answer::No);
        c.comando(f);
        prompt.whileShown = {};
        EXPECT_EQ(messaggi(), QStringList{u"La destinazione non esiste. Vuoi inserirla?"_s});
        EXPECT_EQ(aVideo, QStringList(5, QString()));
        EXPECT_EQ(fuoco, f.txtCampo[1]);
        EXPECT_EQ(destinazioni(), QStringList{u"5|Deposito||||"_s});
    }
}

TEST_P(DdtRegistri, OneDestinationFieldAtATimeIsPaleYellow)
{
    FrmDestina f;
    f.show();
    const QColor giallo(253, 245, 174);
    for (int campo : {0, 1, 5, 2, 3, 4}) {
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(f.txtCampo[campo], &entra);
        QList<int> gialli;
        for (int i = 0; i < 6; ++i)
            if (f.txtCampo[i]->palette().color(QPalette::Base) == giallo)
                gialli << i;
        EXPECT_EQ(gialli, QList<int>{campo});
    }
    QFocusEvent esce(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(f.txtCampo[4], &esce);
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(f.txtCampo[i]->palette().color(QPalette::Base), giallo) << i;
}

// The carriers form: the box with the focus pale yellow unless locked, the
// locked ones grey, in search mode (only the code open) and in edit mode
// (the code locked).
TEST_P(DdtRegistri, CarrierFieldColoursFollowTheMode)
{
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"BRT"_s}, {u"KQ20_RAGSOC"_s, u"Bartolini"_s}});
    const QColor giallo(253, 245, 174), grigio(224, 224, 224), bianco = QPalette().color(QPalette::Base);
    FrmVettori f;
    f.show();
    const struct {
        bool modifica;
        int fuoco;
        int campo;
        QColor atteso;
    } casi[] = {
        {false, 0, 0, giallo}, {false, 0, 1, grigio}, {false, 0, 8, grigio},
        {true, 1, 1, giallo},  {true, 1, 0, grigio},  {true, 1, 2, bianco}, {true, 0, 0, grigio},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(testing::Message() << c.modifica << " " << c.fuoco << " " << c.campo);
        if (c.modifica != f.txtCampo[0]->isReadOnly()) {
            if (c.modifica) {
                f.txtCampo[0]->setText(u"BRT"_s);
                f.cmdCercaCodice();
            } else {
                f.cmdInternav[1]->click();
            }
        }
        ASSERT_EQ(f.txtCampo[0]->isReadOnly(), c.modifica);
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(f.txtCampo[c.fuoco], &entra);
        EXPECT_EQ(f.txtCampo[c.campo]->palette().color(QPalette::Base), c.atteso);
    }
}

TEST_P(DdtRegistri, TheExtraAddressGridStoresARowWhenLeft)
{
    FrmIndirizziAggiuntivi f;
    f.show();
    EXPECT_EQ(f.DataGrid1->rowCount(), 0);
    f.nuovo();
    f.DataGrid1->item(0, 0)->setText(u"GLS"_s);
    f.DataGrid1->item(0, 1)->setText(u"100"_s);
    f.DataGrid1->item(0, 2)->setText(u"a@x.example"_s);
    f.nuovo(); // leaves the first row
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ41_INDIRIZZIAGGIUNTIVI"_s), 1);
    f.close();
    // The empty second row is not stored.
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ41_INDIRIZZIAGGIUNTIVI"_s), 1);
}

// A table that cannot be read is said, not shown as an empty table the
// office would fill again.
TEST_P(DdtRegistri, AnExtraAddressTableThatCannotBeReadIsSaid)
{
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ41_INDIRIZZIAGGIUNTIVI RENAME TO KQ41_ALTROVE"_s));
    FrmIndirizziAggiuntivi f;
    f.show();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(u"Errore nella lettura degli indirizzi aggiuntivi."_s))
        << prompt.shown[0].text.toStdString();
    EXPECT_EQ(f.DataGrid1->rowCount(), 0);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ41_ALTROVE RENAME TO KQ41_INDIRIZZIAGGIUNTIVI"_s));
}

TZ_INSTANTIATE_DB_TEST(DdtRegistri);

} // namespace
} // namespace tz::test
