// The reprint form's piece: new and saved pieces, other workstations'
// saves, the weight, the list commands, reprints and labels.
#include "frmstampacart_fixture.h"

namespace tz::test::stampacart {
namespace {

TEST_P(FrmStampaCartTest, NewPieceIsWrittenListedAndShown)
{
    auto f = apri(u"D1"_s);
    prompt.answer(Answer::No);
    f->pulsante(u"cmdNuovaPezza"_s)->click();
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"9001"_s}));
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdNuovaPezza"_s)->click();
    // Closed, so an open work order lists it; after 9001 comes 9002.
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"9001"_s, u"9002"_s}));
    EXPECT_EQ(f->txtCampo(10)->text(), u"9002"_s);
    EXPECT_EQ(f->txtCampo(41)->text(), u"902"_s);
    EXPECT_EQ(testoPezza(902, u"KQ02_SOSP"_s), u"S"_s);
    EXPECT_EQ(f->vista(), 0);
}

TEST_P(FrmStampaCartTest, SaveStoresTheTypedFieldsOrRefusesAndKeepsThem)
{
    const struct {
        const char *nome;
        int indice;
        QString testo, colonna, salvato;
        bool ok;
    } casi[] = {
        {"grade", 17, u"2"_s, u"KQ02_SCELTA"_s, u"2"_s, true},
        {"weight with a point", 35, u"40.5"_s, u"KQ02_PESO_NETTO"_s, u"40,5"_s, true},
        {"note", 21, u"lato destro"_s, u"KQ02_COMMENTO"_s, u"lato destro"_s, true},
        {"grade no number", 17, u"abc"_s, u"KQ02_SCELTA"_s, QString(), false},
        {"weight no number", 35, u"4x"_s, u"KQ02_PESO_NETTO"_s, QString(), false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = NULL, KQ02_PESO_NETTO = NULL, KQ02_COMMENTO = NULL"_s);
        auto f = apri(u"D1"_s);
        stampacartDigita(*f, c.indice, c.testo);
        EXPECT_TRUE(f->modifichePendenti());
        prompt.shown.clear();
        EXPECT_EQ(f->cmdsalva_Click(), c.ok);
        EXPECT_EQ(testoPezza(501, c.colonna), c.salvato);
        // Refused: the save's message, the text as typed, still unsaved.
        EXPECT_EQ(prompt.messages().size(), c.ok ? 0 : 1);
        if (!c.ok) {
            EXPECT_TRUE(prompt.lastMessage().startsWith(
                u"Si è verificato un errore in fase di salvataggio della pezza. Si prega di verificare i singoli valori.\n"_s))
                << prompt.lastMessage().toStdString();
        }
        EXPECT_EQ(f->txtCampo(c.indice)->text(), c.ok ? c.salvato : c.testo);
        EXPECT_EQ(f->modifichePendenti(), !c.ok);
        EXPECT_EQ(f->lblStatus->text(), c.ok ? u"Pezza salvata"_s : u"Pezza non salvata"_s);
    }
    // A refusal after a save does not keep the earlier save's status.
    {
        auto f = apri(u"D1"_s);
        stampacartDigita(*f, 17, u"2"_s);
        ASSERT_TRUE(f->cmdsalva_Click());
        ASSERT_EQ(f->lblStatus->text(), u"Pezza salvata"_s);
        stampacartDigita(*f, 35, u"4x"_s);
        EXPECT_FALSE(f->cmdsalva_Click());
        EXPECT_EQ(f->lblStatus->text(), u"Pezza non salvata"_s);
    }
    // The field rules run on typing and their results are saved: the weight
    // per metre of 40 kg over the piece's 80 m.
    auto f = apri(u"D1"_s);
    stampacartDigita(*f, 35, u"40"_s);
    EXPECT_EQ(f->txtCampo(15)->text(), u"500"_s);
    ASSERT_TRUE(f->cmdsalva_Click());
    EXPECT_EQ(testoPezza(501, u"KQ02_PESOMTL"_s), u"500"_s);
    // "Stampata" unticked is stored as the empty text.
    f->chksosp->setChecked(false);
    ASSERT_TRUE(f->cmdsalva_Click());
    EXPECT_EQ(colonnaPezza(501, u"KQ02_SOSP"_s), DbValue(QString()));
    // The invoice number chosen, then emptied by a cancelled input: each
    // stored with the save, the emptied one as no number.
    const struct {
        std::optional<QString> digitato;
        DbValue salvato;
    } fatture[] = {{u"21"_s, DbValue(Amount(21))}, {std::nullopt, DbValue()}};
    for (const auto &k : fatture) {
        prompt.answer(Answer::Yes);
        prompt.typeIn(k.digitato);
        f->txtFTnum_DblClick();
        ASSERT_TRUE(f->cmdsalva_Click()) << prompt.lastMessage().toStdString();
        EXPECT_EQ(colonnaPezza(501, u"KQ02_FATNUM"_s), k.salvato);
    }
}

// Another workstation holds SQLite's write lock: the form's save waits a
// moment only (not the connection's minute), says that another workstation
// is writing and offers to try again; "No" stores nothing and keeps what was
// typed, "Sì" once the lock is gone stores it.
// A number typed over and then typed back as loaded keeps the number
// stored: the text the form keeps for the field is never the column's value.
// A work order an importer stored with the blank after its code, and its
// pieces stored so or without it: the piece listed opens and its save
// stores the typing into that piece.
TEST_P(FrmStampaCartTest, APieceUnderEitherSpellingOfItsWorkOrderOpensAndSaves)
{
    const struct {
        const char *nome;
        QString scheda, pezza, digitata;
        int numero;
    } casi[] = {
        {"order and piece with the blank", u"DA "_s, u"DA "_s, u"DA"_s, 1301},
        {"the order with it, the piece without", u"DB "_s, u"DB"_s, u"DB"_s, 1401},
        {"the piece with it, the order without", u"DC"_s, u"DC "_s, u"dc"_s, 1501},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        scheda(c.scheda, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
        pezza(c.pezza, 1, c.numero, {{u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_MT_LORDI"_s, Amount(80)}});
        auto f = apri(c.digitata);
        EXPECT_EQ(f->txtCampo(41)->text(), QString::number(c.numero));
        stampacartDigita(*f, 35, u"41"_s);
        prompt.shown.clear();
        EXPECT_TRUE(f->cmdsalva_Click()) << prompt.lastMessage().toStdString();
        EXPECT_EQ(testoPezza(c.numero, u"KQ02_PESO_NETTO"_s), u"41"_s);
        EXPECT_EQ(testoComeSalvato(colonnaPezza(c.numero, u"KQ02_COD_NUMERO_KQ01"_s)), c.pezza);
        EXPECT_FALSE(f->modifichePendenti());

        // Its defects, kept under its spelling, are listed, deleted, added
        // and counted as any piece's, and the bulk recomputation takes it.
        const QString dove = u" FROM KQ03_DIFETTI WHERE KQ03_CODUNI = "_s + QString::number(c.numero);
        const auto valore = [this](const QString &sql) {
            Query q(conn());
            EXPECT_TRUE(q.exec(sql)) << q.lastError().toStdString();
            return q.next() ? testoComeSalvato(q.value(0)) : u"<no row>"_s;
        };
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, c.pezza}, {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_CODUNI"_s, Amount(c.numero)}, {u"KQ03_DIFETTO_KQ08"_s, u"AB"_s},
                                   {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_DA_METRI"_s, Amount(2)},
                                   {u"KQ03_A_METRI"_s, Amount(3)}, {u"KQ03_BONIFICO"_s, Amount(1)},
                                   {u"KQ03_STATO"_s, u"A"_s}});
        f->ListPezze_Click(0);
        ASSERT_EQ(f->listdif->count(), 1);
        f->listdif->item(0)->setSelected(true);
        prompt.answer(Answer::Yes);
        prompt.shown.clear();
        f->pulsante(u"cmdElimDifetto"_s)->click();
        EXPECT_EQ(prompt.messages(), QStringList{u"Sei sicuro di voler eliminare i difetti selezionato?"_s});
        EXPECT_EQ(valore(u"SELECT COUNT(*)"_s + dove), u"0"_s);
        f->pulsante(u"cmdNuovoDife"_s)->click();
        const std::pair<int, const char *> voce[] = {{150, "EF"}, {151, "M"}, {152, "8"}, {153, "9"},
                                                     {154, "7"},  {155, "0"}, {156, "0"}};
        for (const auto &[indice, testo] : voce)
            f->txtCampo(indice)->setText(QString::fromLatin1(testo));
        prompt.shown.clear();
        f->pulsante(u"cmdAddDife"_s)->click();
        EXPECT_EQ(prompt.messages(), QStringList());
        EXPECT_EQ(f->listdif->count(), 1);
        EXPECT_EQ(valore(u"SELECT KQ03_COD_NUMERO_KQ02"_s + dove), c.pezza);
        EXPECT_EQ(testoPezza(c.numero, u"KQ02_BONIFICO"_s), u"7"_s);
        EXPECT_EQ(testoPezza(c.numero, u"KQ02_NUMDIFM"_s), u"1"_s);
        prompt.answer(Answer::Yes);
        f->pulsante(u"cmdRicScelta"_s)->click();
        EXPECT_EQ(prompt.lastMessage(), u"Ricalcolo completato"_s);

        // Its label reads the piece by the key the form hands over, and
        // prints the work order's number as the form shows it.
        std::optional<pieces::PezzaRistampa> etichetta;
        f->ristampa = [&](const pieces::RichiestaRistampa &r) {
            etichetta = pieces::leggiPezzaRistampa(r.dispo, r.progressivo, conn(), nullptr, r.numero);
            return stampacartRiuscita();
        };
        f->pulsante(u"CmdStampaSingCart"_s)->click();
        ASSERT_TRUE(etichetta);
        EXPECT_EQ(etichetta->campi.value(0), c.pezza.trimmed());
        EXPECT_EQ(etichetta->campi.value(41), QString::number(c.numero));
    }
}

// A work order kept under both spellings of its number, a piece of one
// progressive under each: the piece search shows the piece chosen, not
// the other spelling's piece of its progressive, under its own work order
// (its article, customer and norm, which its label prints), not the
// other spelling's. A piece stored with the importer's blank where only the
// code without it names a work order opens that one.
TEST_P(FrmStampaCartTest, ThePieceSearchShowsThePieceChosenOfEitherSpelling)
{
    scheda(u"DE"_s, {{u"KQ01_CLIENTE"_s, u"12"_s},
                     {u"KQ01_STATO"_s, u"C"_s},
                     {u"KQ01_NORMA"_s, u"N1"_s},
                     {u"KQ01_ARTICOLO"_s, u"SENZA"_s}});
    scheda(u"DE "_s, {{u"KQ01_CLIENTE"_s, u"12"_s},
                      {u"KQ01_STATO"_s, u"C"_s},
                      {u"KQ01_NORMA"_s, u"N1"_s},
                      {u"KQ01_ARTICOLO"_s, u"CON"_s}});
    scheda(u"DF"_s, {{u"KQ01_CLIENTE"_s, u"12"_s},
                     {u"KQ01_STATO"_s, u"C"_s},
                     {u"KQ01_NORMA"_s, u"N1"_s},
                     {u"KQ01_ARTICOLO"_s, u"SOLA"_s}});
    pezza(u"DE"_s, 1, 1601, {{u"KQ02_SOSP"_s, u"S"_s}});
    pezza(u"DE "_s, 1, 1701, {{u"KQ02_SOSP"_s, u"S"_s}});
    pezza(u"DF "_s, 1, 1801, {{u"KQ02_SOSP"_s, u"S"_s}});
    const struct {
        const char *numero;
        QString campo0, articolo;
    } casi[] = {
        {"1701", u"DE "_s, u"CON"_s},
        {"1601", u"DE"_s, u"SENZA"_s},
        {"1801", u"DF"_s, u"SOLA"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numero);
        auto f = apri(u"D1"_s);
        f->scegliPezza = [&c](const RichiestaRicerca &) { return QString::fromLatin1(c.numero); };
        f->pulsante(u"cmdCercaPezza"_s)->click();
        EXPECT_EQ(f->txtCampo(0)->text(), c.campo0);
        EXPECT_EQ(f->txtCampo(4)->text(), c.articolo);
        EXPECT_EQ(f->txtCampo(41)->text(), QString::fromLatin1(c.numero));
    }
}

// The exchange pair of a work order kept under both spellings: the list
// holds a piece of one progressive under each, and the pair each of them.
TEST_P(FrmStampaCartTest, TheExchangePairHoldsEachSpellingsPiece)
{
    for (const QString &d : {u"DF"_s, u"DF "_s})
        scheda(d, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    pezza(u"DF"_s, 1, 1801, {{u"KQ02_SOSP"_s, u"S"_s}});
    pezza(u"DF "_s, 1, 1901, {{u"KQ02_SOSP"_s, u"S"_s}});
    ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, m_folder->path() + u'/'));
    // Two work orders: each lists, shows and exports its own piece.
    const struct {
        QString dispo, numero;
    } casi[] = {{u"DF"_s, u"000001801"_s}, {u"DF "_s, u"000001901"_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString());
        auto f = apri(c.dispo);
        ASSERT_EQ(f->ListPezze->count(), 1);
        EXPECT_EQ(f->txtCampo(41)->text(), c.numero.mid(5));
        f->pulsante(u"cmdExp"_s)->click();
        ASSERT_EQ(prompt.lastMessage(), u"Esportazione completata"_s);
        QFile file(m_folder->file(u"DFp.txt"_s));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList numeri;
        for (const QByteArray &r : file.readAll().split('\n'))
            if (r.size() > 45)
                numeri << QString::fromLatin1(r.mid(36, 9));
        EXPECT_EQ(numeri, QStringList{c.numero});
    }
}

TEST_P(FrmStampaCartTest, MetresTypedBackAsLoadedKeepTheStoredNumber)
{
    sql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 80.5 WHERE KQ02_NUM_PEZZA = 501"_s);
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->txtCampo(11)->text(), u"80,5"_s);
    stampacartDigita(*f, 11, u"81"_s);
    stampacartDigita(*f, 11, u"80,5"_s);
    ASSERT_TRUE(f->cmdsalva_Click()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(colonnaPezza(501, u"KQ02_MT_LORDI"_s), DbValue(*Amount::fromDecimalString(u"80.5"_s)));
}

TEST_P(FrmStampaCartTest, AnotherWorkstationWritingIsSaidAndTheSaveTriedAgain)
{
    if (engine() != Engine::SQLite)
        GTEST_SKIP() << "the write lock of a whole database is SQLite's";
    QSqlDatabase altra = Database::openDedicated(conn(), u"altraPostazione"_s);
    ASSERT_TRUE(altra.isOpen());
    auto f = apri(u"D1"_s);
    stampacartDigita(*f, 35, u"41"_s);
    for (const Answer risposta : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(risposta == Answer::Yes ? "tried again" : "not tried again");
        QSqlQuery blocco(altra);
        ASSERT_TRUE(blocco.exec(u"BEGIN IMMEDIATE"_s)) << blocco.lastError().text().toStdString();
        prompt.shown.clear();
        prompt.whileShown = [&](const ScriptedPromptService::Shown &m) {
            if (m.text == kSalvaAltraPostazioneScrive && risposta == Answer::Yes)
                QSqlQuery(altra).exec(u"COMMIT"_s);
        };
        prompt.answer(risposta);
        QElapsedTimer t;
        t.start();
        const bool salvata = f->cmdsalva_Click();
        prompt.whileShown = {};
        EXPECT_LT(t.elapsed(), 10000);
        EXPECT_EQ(prompt.messages(), QStringList{kSalvaAltraPostazioneScrive});
        EXPECT_EQ(salvata, risposta == Answer::Yes);
        if (risposta == Answer::No)
            QSqlQuery(altra).exec(u"COMMIT"_s);
        EXPECT_EQ(testoPezza(501, u"KQ02_PESO_NETTO"_s), salvata ? u"41"_s : QString());
        EXPECT_EQ(f->txtCampo(35)->text(), u"41"_s);
        EXPECT_EQ(f->modifichePendenti(), !salvata);
    }
    altra.close();
}

// Two workplaces with one piece open. The form's save over a save of the
// other since the load is refused naming what the other stored; the form
// keeps what was typed and shows the stored values in the fields left
// alone, and a second save writes the typing over the stored piece without
// undoing the other's fields. A piece gone meanwhile is never written.
TEST_P(FrmStampaCartTest, ASaveOverAnotherWorkplacesSaveIsRefusedAndASecondSaveWritesTheTyping)
{
    const QString rifiuto = u"La pezza 1 della dispo D1 è stata salvata da un'altra postazione dopo che è stata "
                            "aperta qui: le modifiche non sono state salvate. Quanto scritto qui è rimasto, gli altri "
                            "campi mostrano i dati registrati: salvare di nuovo per registrare quanto scritto.\n\n"_s;
    const struct {
        const char *caso;
        QString altra;       // the other workplace's write over piece 501
        QString messaggio;   // the first save's
        QString notaMostrata; // field 21 after the refusal
        bool secondaSalvata;
        QString peso, nota;  // stored at the end
    } casi[] = {
        {"the other stored the note", u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'lato destro' WHERE KQ02_NUM_PEZZA = 501"_s,
         rifiuto + u"L'altra postazione ha cambiato:\nNote: qui \"\", registrato \"lato destro\""_s, u"lato destro"_s, true, u"41"_s, u"lato destro"_s},
        {"both stored the weight", u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = 39 WHERE KQ02_NUM_PEZZA = 501"_s,
         rifiuto + u"L'altra postazione ha cambiato:\nKg: qui \"\", registrato \"39\""_s, QString(), true, u"41"_s,
         QString()},
        {"the other added a defect",
         u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_CODUNI, KQ03_DIFETTO_KQ08, "
         "KQ03_DA_METRI) VALUES ('D1', 1, 501, 'NOD', 10)"_s,
         rifiuto + u"L'altra postazione ha cambiato i difetti della pezza."_s, QString(), true, u"41"_s, QString()},
        {"the piece deleted meanwhile", u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 501"_s,
         u"La pezza 1 della dispo D1 aperta qui non è più in archivio: un'altra postazione l'ha spostata, rinumerata "
         "o eliminata. Le modifiche non sono state salvate."_s,
         QString(), false, u"<no row>"_s, u"<no row>"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        sql(u"DELETE FROM KQ03_DIFETTI"_s);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = NULL, KQ02_COMMENTO = NULL WHERE KQ02_NUM_PEZZA = 501"_s);
        auto f = apri(u"D1"_s);
        stampacartDigita(*f, 35, u"41"_s);
        sql(c.altra);
        prompt.shown.clear();
        EXPECT_FALSE(f->cmdsalva_Click());
        EXPECT_EQ(prompt.messages(), QStringList{c.messaggio});
        EXPECT_EQ(f->txtCampo(35)->text(), u"41"_s);
        EXPECT_EQ(f->txtCampo(21)->text(), c.notaMostrata);
        EXPECT_TRUE(f->modifichePendenti());
        prompt.shown.clear();
        EXPECT_EQ(f->cmdsalva_Click(), c.secondaSalvata);
        EXPECT_EQ(testoPezza(501, u"KQ02_PESO_NETTO"_s), c.peso);
        EXPECT_EQ(testoPezza(501, u"KQ02_COMMENTO"_s), c.nota);
        EXPECT_EQ(f->modifichePendenti(), !c.secondaSalvata);
    }
}

// Leaving the weight compares it with the work order's weight per metre
// over its width, and a difference written into the note ("si") is not
// offered again for that piece, not even once the piece is saved and read
// back, until a piece is chosen from the list.
TEST_P(FrmStampaCartTest, WeightDifferenceOfferedOnceForThePieceChosen)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nMaxPeso=5\r\nMinPeso=-5\r\n");
    // 200 g/m over 150 cm: 133,33 g/m2 declared.
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_PESOMTL = 200, KQ01_ALTEZZA = 150 WHERE KQ01_COD_NUMERO_KQ02 = 'D1'"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_ALTTOTRIL = '150', KQ02_COMMENTO = 'ok'"_s);
    ScriptedDialogs dialoghi;
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->txtCampo(41)->text(), u"501"_s);
    // 12 kg over 80 m of 150 cm: 100 g/m2, -25 %.
    const auto pesa = [&f] {
        stampacartDigita(*f, 35, u"12"_s);
        f->txtCampo_LostFocus(35);
    };
    dialoghi.rispondi(0); // "si"
    pesa();
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].domanda, u"La differenza di peso è del -25%. Si desidera indicarla nelle note?"_s);
    EXPECT_EQ(f->txtCampo(21)->text(), u"ok *899 -25%"_s);
    ASSERT_TRUE(f->cmdsalva_Click());
    EXPECT_EQ(testoPezza(501, u"KQ02_COMMENTO"_s), u"ok *899 -25%"_s);
    pesa();
    EXPECT_EQ(dialoghi.domande.size(), 1);
    ASSERT_TRUE(f->cmdsalva_Click());
    EXPECT_EQ(testoPezza(501, u"KQ02_COMMENTO"_s), u"ok *899 -25%"_s);
    // Another piece chosen, then this one again: asked again.
    f->ListPezze->setCurrentRow(1);
    f->ListPezze->setCurrentRow(0);
    dialoghi.rispondi(1); // "no"
    pesa();
    EXPECT_EQ(dialoghi.domande.size(), 2);
}

// The weight is checked each time its box is left for another field, as
// typed: a difference answered "no" is offered again when the box is left
// again unchanged, and Enter in the box does not leave it.
TEST_P(FrmStampaCartTest, WeightCheckedAtEachLeavingOfItsBox)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nMaxPeso=5\r\nMinPeso=-5\r\n");
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_PESOMTL = 200, KQ01_ALTEZZA = 150 WHERE KQ01_COD_NUMERO_KQ02 = 'D1'"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_ALTTOTRIL = '150', KQ02_COMMENTO = 'ok'"_s);
    ScriptedDialogs dialoghi;
    auto f = apri(u"D1"_s);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QLineEdit *peso = f->txtCampo(35);
    QLineEdit *altro = f->txtCampo(21);
    const struct {
        const char *passo;
        const char16_t *digitato;
        Qt::Key tasto;
        qsizetype domande;
    } passi[] = {
        {"typed and left", u"12", Qt::Key_Tab, 1},
        {"left again unchanged", u"", Qt::Key_Tab, 2},
        {"Enter only", u"", Qt::Key_Return, 2},
    };
    for (const auto &p : passi) {
        SCOPED_TRACE(p.passo);
        dialoghi.rispondi(1); // "no"
        peso->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(peso, QString::fromUtf16(p.digitato));
        if (p.tasto == Qt::Key_Tab)
            altro->setFocus(Qt::TabFocusReason);
        else
            QTest::keyClick(peso, p.tasto);
        QApplication::processEvents();
        EXPECT_EQ(dialoghi.domande.size(), p.domande);
        EXPECT_EQ(altro->text(), u"ok"_s);
    }
}

TEST_P(FrmStampaCartTest, UnlockStoresATypedNumberOnly)
{
    const struct {
        const char *nome;
        std::optional<QString> risposta;
        QString scelta;
        bool nascosto, datata;
        // Another workplace's save between the load and the unlock: refused
        // as the save is, the weight typed kept over the piece as stored,
        // so that the next save stores it.
        bool altraSalva = false;
    } casi[] = {
        {"cancelled", std::nullopt, u"7"_s, false, false},
        // Refused with its message; the button goes all the same.
        {"not a number", u"x"_s, u"7"_s, true, false},
        {"a grade", u"3"_s, u"3"_s, true, true},
        {"another workplace saved", u"3"_s, u"7"_s, true, false, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 7, KQ02_DSBLOCCO = NULL, KQ02_PESO_NETTO = NULL, "
            "KQ02_COMMENTO = NULL WHERE KQ02_NUM_PEZZA = 501"_s);
        auto f = apri(u"D1"_s);
        f->pulsante(u"cmdSblocca"_s)->show();
        stampacartDigita(*f, 35, u"41"_s);
        if (c.altraSalva)
            sql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'lato destro' WHERE KQ02_NUM_PEZZA = 501"_s);
        prompt.typeIn(c.risposta);
        prompt.shown.clear();
        f->cmdSblocca_Click();
        if (c.risposta == u"x"_s) {
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Si è verificato un errore in fase di salvataggio della pezza."_s));
        }
        EXPECT_EQ(testoPezza(501, u"KQ02_SCELTA"_s), c.scelta);
        EXPECT_EQ(f->pulsante(u"cmdSblocca"_s)->isHidden(), c.nascosto);
        EXPECT_EQ(colonnaPezza(501, u"KQ02_DSBLOCCO"_s).isNull(), !c.datata);
        if (c.altraSalva) {
            EXPECT_TRUE(prompt.lastMessage().contains(u"Quanto scritto qui è rimasto"_s))
                << prompt.lastMessage().toStdString();
            EXPECT_EQ(f->txtCampo(35)->text(), u"41"_s);
            EXPECT_EQ(f->txtCampo(21)->text(), u"lato destro"_s);
            prompt.shown.clear();
            EXPECT_TRUE(f->cmdsalva_Click()) << prompt.messages().join(u"\n"_s).toStdString();
            EXPECT_EQ(testoPezza(501, u"KQ02_PESO_NETTO"_s), u"41"_s);
            EXPECT_EQ(testoPezza(501, u"KQ02_COMMENTO"_s), u"lato destro"_s);
        }
    }
}

TEST_P(FrmStampaCartTest, ListCommandsRunOverTheListedPieces)
{
    sql(u"UPDATE KQ11_NORME SET KQ11_COMMSC1 = 'Ottima'"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 1, KQ02_COMMENTO = 'Nota'"_s);
    auto f = apri(u"D1"_s);
    // Grades: No does nothing; Yes grades the listed pieces (scrap gets 9), then one summary.
    // Each pass walks the list and leaves its last piece shown.
    const auto sullUltima = [&f] {
        EXPECT_EQ(f->ListPezze->currentRow(), f->ListPezze->count() - 1);
        EXPECT_EQ(f->txtCampo(41)->text(), u"504"_s);
        f->ListPezze->setCurrentRow(0);
    };
    prompt.answer(Answer::No);
    f->pulsante(u"cmdRicScelta"_s)->click();
    EXPECT_EQ(testoPezza(504, u"KQ02_SCELTA"_s), u"1"_s);
    EXPECT_EQ(f->ListPezze->currentRow(), 0);
    prompt.answer(Answer::Yes);
    prompt.shown.clear();
    f->pulsante(u"cmdRicScelta"_s)->click();
    EXPECT_EQ(testoPezza(504, u"KQ02_SCELTA"_s), u"9"_s);
    sullUltima();
    EXPECT_EQ(testoPezza(503, u"KQ02_SCELTA"_s), u"1"_s); // not listed
    ASSERT_FALSE(prompt.messages().isEmpty());
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Ricalcolo completato"_s)) << prompt.lastMessage().toStdString();

    // Allowances: the question, then the summary.
    prompt.answer(Answer::Yes);
    prompt.shown.clear();
    f->pulsante(u"cmdRicBon"_s)->click();
    EXPECT_EQ(prompt.messages().size(), 2);
    sullUltima();

    // Automatic comments: the norm's texts through the dialog, appended by grade.
    sql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 1"_s);
    CommentiScelta proposte;
    f->dialogoCommenti = [&](const CommentiScelta &p, CommentiScelta &testi) {
        proposte = p;
        testi = p;
    };
    f->pulsante(u"cmdCommAut"_s)->click();
    EXPECT_EQ(proposte[0], u"Ottima"_s);
    EXPECT_EQ(testoPezza(501, u"KQ02_COMMENTO"_s), u"Nota Ottima"_s);
    EXPECT_EQ(testoPezza(503, u"KQ02_COMMENTO"_s), u"Nota"_s);
    sullUltima();

    // "Modifica pezze" leaves the list for the piece.
    EXPECT_EQ(f->vista(), 1);
    f->pulsante(u"cmdMODIFICA"_s)->click();
    EXPECT_EQ(f->vista(), 0);

    // The exchange pair of a work order that lists no piece: two empty
    // files all the same; the import offers text, data and all files.
    ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, m_folder->path() + u'/'));
    // A value wider than its field refuses the export: the fault told once.
    sql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 123456 WHERE KQ02_NUM_PEZZA = 501"_s);
    f->pulsante(u"cmdExp"_s)->click();
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Esportazione non eseguita"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(prompt.lastMessage().count(u"KQ02_MT_LORDI"_s), 1) << prompt.lastMessage().toStdString();
    EXPECT_EQ(prompt.shown.last().icon, Icon::Warning);
    auto vuota = apri(u"D5"_s);
    ASSERT_EQ(vuota->ListPezze->count(), 0);
    vuota->pulsante(u"cmdExp"_s)->click();
    EXPECT_EQ(prompt.lastMessage(), u"Esportazione completata"_s);
    // Both closing notices are plain, under the program's title.
    EXPECT_EQ(prompt.shown.last().icon, Icon::None);
    EXPECT_TRUE(prompt.shown.last().title.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(m_folder->file(u"D5p.txt"_s)));
    EXPECT_TRUE(QFileInfo::exists(m_folder->file(u"D5d.txt"_s)));
    prompt.chooseFile(m_folder->file(u"D5d.txt"_s));
    vuota->pulsante(u"cmdImp"_s)->click();
    EXPECT_EQ(prompt.lastMessage(), u"Importazione completata"_s);
    EXPECT_EQ(prompt.shown.last().icon, Icon::None);
    EXPECT_TRUE(prompt.shown.last().title.isEmpty());
    prompt.chooseFile(QString());
    vuota->pulsante(u"cmdImp"_s)->click();
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_EQ(prompt.shown.last().kind, u"open"_s);
    EXPECT_TRUE(prompt.shown.last().title.isEmpty()) << prompt.shown.last().title.toStdString();
    EXPECT_EQ(prompt.shown.last().filter, u"File di testo (*.txt);;File dati (*.dat);;Tutti i file (*.*)"_s);

    // The pieces of an imported pair are not listed until the work order is
    // loaded again: the import leaves the form as it stands.
    sql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 80 WHERE KQ02_NUM_PEZZA = 501"_s);
    f->pulsante(u"cmdExp"_s)->click();
    ASSERT_EQ(prompt.lastMessage(), u"Esportazione completata"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = KQ02_NUM_PEZZA + 1000 WHERE KQ02_COD_NUMERO_KQ01 = 'D1'"_s);
    prompt.chooseFile(m_folder->file(u"D1p.txt"_s));
    vuota->pulsante(u"cmdImp"_s)->click();
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Importazione completata"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(testoPezza(504, u"KQ02_COD_NUMERO_KQ01"_s), u"D5"_s);
    EXPECT_EQ(vuota->ListPezze->count(), 0);
    vuota->cmdTrovaDispo_Click();
    EXPECT_GT(vuota->ListPezze->count(), 0);
}

TEST_P(FrmStampaCartTest, SerialsAndProcessingDateButtons)
{
    for (const char *s : {"M1", "M2", "M3"})
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"D1"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, QString::fromLatin1(s)}});
    auto f = apri(u"D1"_s, {}, u"1"_s);
    // The serial of the piece shown.
    f->contesto = [this](const QString &d) {
        ContestoOperazioni c;
        c.connessione = conn();
        c.dispo = d;
        c.utente = u"test"_s;
        c.scegliMatricola = [](const QString &) { return u"M2"_s; };
        return c;
    };
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdKalvio"_s)->click();
    EXPECT_EQ(testoPezza(501, u"KQ02_NUMPEZCLI"_s), u"M2"_s);
    EXPECT_EQ(f->txtCampo(24)->text(), u"M2"_s);
    // The serials to the three listed pieces in turn: the pass ends on the
    // list's last piece, which shows the last serial.
    f->ListPezze->setCurrentRow(0);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdKalvioAuto"_s)->click();
    EXPECT_EQ(testoPezza(501, u"KQ02_NUMPEZCLI"_s) + testoPezza(502, u"KQ02_NUMPEZCLI"_s)
                  + testoPezza(504, u"KQ02_NUMPEZCLI"_s),
              u"M1M2M3"_s);
    EXPECT_EQ(f->ListPezze->currentRow(), 2);
    EXPECT_EQ(f->txtCampo(24)->text(), u"M3"_s);
    // One new piece per serial, stored closed: listed with the closed and
    // scrap pieces, the open piece 3 still out of the list.
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdKalviocrea"_s)->click();
    EXPECT_FALSE(f->chkTuttePezze->isChecked());
    EXPECT_FALSE(f->chkTuttePezze->isHidden());
    EXPECT_EQ(f->ListPezze->count(), 6);

    // The processing date of the piece shown, then of every listed piece:
    // the notice is read over the grid with the new date (column "Data").
    constexpr int kColonnaDataLav = 16;
    const struct {
        int16_t scelta;
        QString data, avviso;
        QDate attesa501;
        bool nulla502;
        bool sullUltima; // the whole list walked: the form ends on its last entry
    } date[] = {
        {0, u"05/03/2026"_s, u"Modifica effettuata"_s, QDate(2026, 3, 5), true, false},
        {1, u"06/03/2026"_s, u"Modifica completata"_s, QDate(2026, 3, 6), false, true},
    };
    for (const auto &d : date) {
        SCOPED_TRACE(d.avviso.toStdString());
        impostaMostraDomanda([&d](const RichiestaDomanda &) { return d.scelta; });
        f->ListPezze->setCurrentRow(0);
        prompt.typeIn(d.data);
        prompt.answer(Answer::Yes);
        QString mostrata;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &m) {
            if (m.text == d.avviso)
                mostrata = f->vistaGriglia()->index(0, kColonnaDataLav).data().toString();
        };
        f->pulsante(u"cmdDataLav"_s)->click();
        prompt.whileShown = {};
        impostaMostraDomanda({});
        EXPECT_EQ(colonnaPezza(501, u"KQ02_DATA_LAV"_s), DbValue(d.attesa501));
        EXPECT_EQ(colonnaPezza(502, u"KQ02_DATA_LAV"_s).isNull(), d.nulla502);
        EXPECT_TRUE(mostrata.startsWith(d.data)) << mostrata.toStdString();
        EXPECT_EQ(f->ListPezze->currentRow(), d.sullUltima ? f->ListPezze->count() - 1 : 0);
        EXPECT_EQ(f->txtCampo(10)->text(), f->ListPezze->currentItem()->text());
    }
}

TEST_P(FrmStampaCartTest, ReprintWithoutAPrinterGoesToThePdfFolder)
{
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Stampa"_s, u"CartellaPdf"_s, u"stampe"_s));
    m_folder->write(u"QzMagaEtic.ini"_s, "[Generale]\r\nNumero=3\r\n[Etichetta3]\r\nNome=Layout3\r\nFontName=Arial\r\n"
                                         "Label03=10 00100 00100 Testo\r\n");
    sql(u"UPDATE KQ11_NORME SET KQ11_carte3 = NULL"_s);
    auto f = apri(u"D1"_s);
    f->pulsante(u"CmdStampaSingCart"_s)->click();
    EXPECT_EQ(QDir(m_folder->file(u"stampe"_s)).entryList({u"*.pdf"_s}).size(), 1);
    EXPECT_TRUE(f->lblStatus->text().startsWith(u"Etichetta salvata in "_s)) << f->lblStatus->text().toStdString() << " / " << prompt.lastMessage().toStdString();

    // A folder that cannot be written to: the label is said not to have
    // come out, and the status line does not call the print done.
    m_folder->write(u"bloccata"_s, "x");
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Stampa"_s, u"CartellaPdf"_s, u"bloccata"_s));
    prompt.shown.clear();
    f->pulsante(u"CmdStampaSingCart"_s)->click();
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(f->lblStatus->text(), u"Stampa non riuscita"_s);
}

// The piece shown renumbered at another workstation, another piece now at
// its place: the label is not printed for that piece nor its mark stored.
TEST_P(FrmStampaCartTest, AReprintOfAPieceRenumberedMeanwhilePrintsNoOtherPiece)
{
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Stampa"_s, u"CartellaPdf"_s, u"stampe"_s));
    m_folder->write(u"QzMagaEtic.ini"_s, "[Generale]\r\nNumero=3\r\n[Etichetta3]\r\nNome=Layout3\r\nFontName=Arial\r\n"
                                         "Label03=10 00100 00100 Testo\r\n");
    sql(u"UPDATE KQ11_NORME SET KQ11_carte3 = NULL"_s);
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->txtCampo(41)->text(), u"501"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 999 WHERE KQ02_NUM_PEZZA = 501"_s);
    const DbValue versione = colonnaPezza(999, u"KQ02_VERSIONE"_s);
    prompt.shown.clear();
    f->pulsante(u"CmdStampaSingCart"_s)->click();
    EXPECT_EQ(prompt.messages(), QStringList{pieces::RistampaEtichette::messaggioPezzaAssente(u"D1"_s, Amount(1))});
    EXPECT_EQ(QDir(m_folder->file(u"stampe"_s)).entryList({u"*.pdf"_s}), QStringList());
    // The other piece's row is not written.
    EXPECT_EQ(colonnaPezza(999, u"KQ02_VERSIONE"_s), versione);
}

// The map printer dialog's "Stampa su file (PDF)": the maps go to the file
// chosen there, whatever printer is installed, and the next job goes back
// to the printer.
TEST_P(FrmStampaCartTest, MapPrinterDialogPrintingToAFileWritesThatFile)
{
    m_folder->write(u"QzMagaEtic.ini"_s, "[Generale]\r\nNumero=9\r\n[Etichetta9]\r\nNome=Layout9\r\nFontName=Arial\r\n"
                                         "Label03=10 00100 00100 Mappa\r\n");
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Mappatura"_s, u"Etichetta"_s, u"9"_s));
    CurrentPrinter::setInstalledForTest(QStringList{u"Ufficio"_s});
    auto f = apri(u"D1"_s);
    const QString file = m_folder->file(u"mappe.pdf"_s);
    prompt.choosePrintFile(file);
    f->pulsante(u"StampaMap2"_s)->click();
    EXPECT_TRUE(QFileInfo(file).size() > 0) << prompt.lastMessage().toStdString();
    EXPECT_TRUE(f->lblStatus->text().startsWith(u"Etichetta salvata in "_s)) << f->lblStatus->text().toStdString();
    EXPECT_TRUE(CurrentPrinter::takeOutputFile().isEmpty());
    CurrentPrinter::setInstalledForTest(std::nullopt);
}

// A label printed over typed edits prints them: the piece is stored as
// typed before the reprint reads it; a value the save refuses prints nothing
// and stays as typed.
TEST_P(FrmStampaCartTest, LabelsPrintThePieceAsTyped)
{
    const struct {
        const char *nome;
        QString peso, salvato;
        bool stampata;
    } casi[] = {{"a number", u"12"_s, u"12"_s, true}, {"no number", u"x"_s, QString(), false}};
    for (const char *pulsante : {"CmdStampaSingCart", "cmdstampacc", "StampaSingMap"}) {
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(pulsante) + " " + c.nome);
            sql(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = NULL"_s);
            auto f = apri(u"D1"_s);
            QStringList letti;
            f->ristampa = [&](const pieces::RichiestaRistampa &) {
                letti << testoPezza(501, u"KQ02_PESO_NETTO"_s);
                return stampacartRiuscita();
            };
            stampacartDigita(*f, 35, c.peso);
            f->pulsante(QString::fromLatin1(pulsante))->click();
            EXPECT_EQ(letti, c.stampata ? QStringList{c.salvato} : QStringList());
            EXPECT_EQ(testoPezza(501, u"KQ02_PESO_NETTO"_s), c.salvato);
            EXPECT_EQ(f->txtCampo(35)->text(), c.salvato.isEmpty() ? c.peso : c.salvato);
        }
    }
}

// Every panel fits the 1280x1024 screen, the defect entry and the test frame shown.
TEST_P(FrmStampaCartTest, FitsTheScreenWithEveryFrameShown)
{
    auto f = apri(u"D1"_s);
    f->Frame4->show();
    f->cmdtest_Click();
    for (int v : {0, 1, 2}) {
        f->cmdMODIFICA_Click();
        if (v == 1)
            f->pulsante(u"cmdVediLista"_s)->click();
        if (v == 2)
            f->cmdTornaric_Click();
        const QSize s = f->minimumSizeHint();
        EXPECT_LE(s.width(), 1280) << v;
        EXPECT_LE(s.height(), 1024) << v;
    }
    EXPECT_LE(f->width(), 1280);
    EXPECT_LE(f->height(), 1024);
    EXPECT_EQ(f->pulsante(u"cmdtest"_s)->text(), u"Nascondi test"_s);
}

// A result line of the selection brings its own work order's norm, slots
// and language: what a print of it uses.
TEST_P(FrmStampaCartTest, ResultLineLoadsItsWorkOrdersSlotsAndLanguage)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N2"_s}, {u"KQ11_carte2"_s, u"5"_s}});
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'N2', KQ01_LINGUA = '2', KQ01_ARTICOLO = 'ART2' "
        "WHERE KQ01_COD_NUMERO_KQ02 = 'D2'"_s);
    auto f = std::make_unique<FrmStampaCart>(componiArgomenti({{u"vista"_s, u"selezione"_s}}),
                                             ImpostazioniStampaCart{});
    f->contesto = [this](const QString &d) {
        ContestoOperazioni c;
        c.connessione = conn();
        c.dispo = d;
        return c;
    };
    f->txtCampo(119)->setText(u"D1"_s);
    f->txtCampo(120)->setText(u"D2"_s);
    f->txtCampo(122)->setText(QString());
    f->optStatoDispo[0]->setChecked(true);
    f->cmdCercaPL_Click();
    ASSERT_TRUE(f->mostraRicerca());
    QList<pieces::RichiestaRistampa> richieste;
    f->ristampa = [&](const pieces::RichiestaRistampa &r) {
        richieste << r;
        return stampacartRiuscita();
    };
    const struct {
        int riga;
        QString dispo, articolo;
        std::array<bool, 5> visibili;
        int lingua;
    } casi[] = {
        {3, u"D2"_s, u"ART2"_s, {false, true, false, false, false}, 2},
        {0, u"D1"_s, u"ART"_s, {true, false, true, false, false}, 0}, // no language: Italian
    };
    for (const auto &c : casi) {
        f->GridPezze_RigaCorrente(c.riga);
        EXPECT_EQ(f->txtCampo(0)->text(), c.dispo);
        EXPECT_EQ(f->txtCampo(4)->text(), c.articolo);
        EXPECT_EQ(f->cmbLingua->currentIndex(), c.lingua);
        f->pulsante(u"CmdStampaSingCart"_s)->click();
        ASSERT_FALSE(richieste.isEmpty());
        EXPECT_EQ(richieste.last().dispo, c.dispo);
        EXPECT_EQ(richieste.last().visibili, c.visibili) << c.riga;
        // Shown slots ticked, hidden ones unticked whatever the last work order left.
        EXPECT_EQ(richieste.last().spuntati, c.visibili) << c.riga;
    }
}

TEST_P(FrmStampaCartTest, RegisteredByName)
{
    EXPECT_TRUE(FormRegistry::instance().hasForm(u"FrmStampaCart"_s));
}

// Another piece found, another work order searched for or typed, while the
// piece shown has edits not stored: asked first, as the piece list asks.
// No keeps the piece, its typing and its work order; Yes shows the other.
TEST_P(FrmStampaCartTest, ASearchOrAnotherWorkOrderAsksBeforeDroppingTheEdits)
{
    const QString domanda = u"Le modifiche alla pezza non sono state registrate. Mostrare un'altra pezza senza registrarle?"_s;
    const struct {
        const char *nome;
        std::function<void(FrmStampaCart &)> scegli;
        QString dispoDopo = u"D2"_s; // the work order shown after Yes
    } casi[] = {
        {"piece search",
         [](FrmStampaCart &f) {
             f.scegliPezza = [](const RichiestaRicerca &) { return u"602"_s; };
             f.pulsante(u"cmdCercaPezza"_s)->click();
         }},
        {"work-order search",
         [](FrmStampaCart &f) {
             f.cercaDispo = [] { return u"D2"_s; };
             f.cmdRicerca_Click();
         }},
        {"work order typed",
         [](FrmStampaCart &f) {
             f.txtCampo(0)->setText(u"D2"_s);
             Q_EMIT f.txtCampo(0)->returnPressed();
         }},
        // The list panel reloads the work order in another order, or with
        // its open pieces: the piece shown goes with it.
        {"grid sorted by a header", [](FrmStampaCart &f) { f.GridPezze_HeaderClick(3); }, u"D1"_s},
        {"open pieces shown too", [](FrmStampaCart &f) { f.chkTuttePezze->click(); }, u"D1"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const Answer risposta : {Answer::No, Answer::Yes}) {
            SCOPED_TRACE(risposta == Answer::Yes ? "Yes" : "No");
            auto f = apri(u"D1"_s);
            ASSERT_EQ(f->txtCampo(41)->text(), u"501"_s);
            stampacartDigita(*f, 21, u"lato destro"_s);
            ASSERT_TRUE(f->modifichePendenti());
            prompt.shown.clear();
            prompt.answer(risposta);
            c.scegli(*f);
            ASSERT_FALSE(prompt.messages().isEmpty());
            EXPECT_EQ(prompt.messages().first(), domanda);
            if (risposta == Answer::No) {
                EXPECT_EQ(f->txtCampo(0)->text(), u"D1"_s);
                EXPECT_EQ(f->txtCampo(41)->text(), u"501"_s);
                EXPECT_EQ(f->txtCampo(21)->text(), u"lato destro"_s);
                EXPECT_TRUE(f->modifichePendenti());
                EXPECT_FALSE(f->chkTuttePezze->isChecked());
                EXPECT_EQ(f->lblOrdine(), u"0"_s);
            } else {
                EXPECT_EQ(f->txtCampo(0)->text(), c.dispoDopo);
                EXPECT_FALSE(f->modifichePendenti());
            }
        }
    }
    EXPECT_EQ(testoPezza(501, u"KQ02_COMMENTO"_s), QString()) << "nothing stored";
}

// The commands that write pieces and show them as stored save what is
// typed into the piece shown first (cancelled afterwards, the typing is
// stored all the same); a deletion asks, and No keeps the typing.
TEST_P(FrmStampaCartTest, PieceCommandsSaveTheTypingFirstOrAsk)
{
    const QString domanda = u"Le modifiche alla pezza non sono state registrate. Mostrare un'altra pezza senza registrarle?"_s;
    const struct {
        const char *nome;
        std::function<void(FrmStampaCart &)> comando;
        bool salvata; // the typing stored first; else asked, answered No
    } casi[] = {
        {"move, no work order chosen",
         [](FrmStampaCart &f) {
             const auto contesto = f.contesto;
             f.contesto = [contesto](const QString &d) {
                 ContestoOperazioni x = contesto(d);
                 x.scegliDispo = [] { return QString(); };
                 return x;
             };
             f.pulsante(u"cmdSposta"_s)->click();
         },
         true},
        {"renumber, answered No",
         [this](FrmStampaCart &f) {
             prompt.answer(Answer::No);
             f.pulsante(u"cmdRinumera"_s)->click();
         },
         true},
        {"processing date, no choice",
         [](FrmStampaCart &f) {
             impostaMostraDomanda([](const RichiestaDomanda &) { return int16_t(-1); });
             f.pulsante(u"cmdDataLav"_s)->click();
             impostaMostraDomanda({});
         },
         true},
        {"delete, answered No",
         [this](FrmStampaCart &f) {
             prompt.answer(Answer::No);
             f.pulsante(u"cmdDelPezze"_s)->click();
         },
         false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = NULL WHERE KQ02_NUM_PEZZA = 501"_s);
        auto f = apri(u"D1"_s);
        ASSERT_EQ(f->txtCampo(41)->text(), u"501"_s);
        stampacartDigita(*f, 21, u"lato destro"_s);
        prompt.shown.clear();
        c.comando(*f);
        EXPECT_EQ(testoPezza(501, u"KQ02_COMMENTO"_s), c.salvata ? u"lato destro"_s : QString());
        EXPECT_EQ(testoPezza(501, u"KQ02_COD_PROG"_s), u"1"_s) << "nothing else done";
        EXPECT_EQ(f->txtCampo(21)->text(), u"lato destro"_s);
        EXPECT_EQ(f->modifichePendenti(), !c.salvata);
        if (!c.salvata) {
            ASSERT_FALSE(prompt.messages().isEmpty());
            EXPECT_EQ(prompt.messages().first(), domanda);
        }
    }
}

} // namespace
} // namespace tz::test::stampacart
