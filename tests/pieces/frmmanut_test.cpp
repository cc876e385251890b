// The piece maintenance form: the derived values of the piece in hand, the
// deletion of a defect by its list row, and the form driven by its buttons
// (work-order load, stepping, search, save, defects, reprints, identity
// changes) against the database.
#include "frmmanut_fixture.h"

namespace tz::pieces::manut_test {
namespace {

// ------------------------------------------------------------ derived values

TEST(FrmManutDerivati, FollowTheFiguresOfThePiece)
{
    struct Caso {
        const char *nome;
        int campo;
        QString lordi, dich, bonifico;
        QString diff, diffPerc, percBon; // 25, 26, 14 afterwards (each starts as "old")
    };
    const Caso casi[] = {
        {"GrossRunsBoth", 11, u"98"_s, u"100"_s, u"1"_s, u"2"_s, u"2"_s, u"1,0204"_s},
        {"DeclaredOnlyTheDifference", 12, u"98"_s, u"100"_s, u"1"_s, u"2"_s, u"2"_s, u"old"_s},
        {"AllowanceOnlyItsPercentage", 13, u"98"_s, u"100"_s, u"1"_s, u"old"_s, u"old"_s, u"1,0204"_s},
        // A zero divisor leaves the percentage as it was.
        {"NoDeclaredMetres", 12, u"98"_s, u"0"_s, u"1"_s, u"-98"_s, u"old"_s, u"old"_s},
        {"NoGrossMetres", 13, u"0"_s, u"100"_s, u"1"_s, u"old"_s, u"old"_s, u"old"_s},
        // An empty figure or one that is no number empties the result.
        {"EmptyDeclared", 11, u"98"_s, QString(), u"1"_s, QString(), QString(), u"1,0204"_s},
        {"AllowanceNoNumber", 11, u"98"_s, u"100"_s, u"x"_s, u"2"_s, u"2"_s, QString()},
        {"TypedWithAPoint", 11, u"98.5"_s, u"100"_s, u"1"_s, u"1,5"_s, u"1,5"_s, u"1,0152"_s},
        {"OtherFieldNothing", 17, u"98"_s, u"100"_s, u"1"_s, u"old"_s, u"old"_s, u"old"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QHash<int, QString> campi{{11, c.lordi}, {12, c.dich}, {13, c.bonifico},
                                  {14, u"old"_s}, {25, u"old"_s}, {26, u"old"_s}};
        derivatiManut(campi, c.campo);
        EXPECT_EQ(campi.value(25), c.diff);
        EXPECT_EQ(campi.value(26), c.diffPerc);
        EXPECT_EQ(campi.value(14), c.percBon);
    }
}

TEST(FrmManutCampi, EditableFieldsAndLayoutSections)
{
    for (int n : {11, 12, 13, 17, 21, 24, 35, 50, 53})
        EXPECT_TRUE(campoManutModificabile(n)) << n;
    // Work order, progressive, global number, hidden ones, the entry fields past 53.
    for (int n : {0, 1, 9, 10, 14, 22, 23, 36, 41, 42, 43, 44, 47, 54, 56})
        EXPECT_FALSE(campoManutModificabile(n)) << n;
    EXPECT_EQ(sezioneEtichettaManut(u" 3 "_s), u"Etichetta3"_s);
    EXPECT_EQ(sezioneEtichettaManut(u"xy"_s), u"Etichetta0"_s);
}


TEST_P(FrmManutDb, ADatabaseThatCannotBeOpenedIsSaidOnOpening)
{
    const struct {
        const char *nome;
        QString connessione;
        bool avviso;
    } casi[] = {
        {"Reachable", conn(), false},
        {"Unreachable", u"Driver=QSQLITE;Database=/nonexistent/folder/x.db"_s, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        prompt.shown.clear();
        FrmManut f(c.connessione);
        f.show();
        ASSERT_EQ(prompt.shown.size(), c.avviso ? 1u : 0u);
        if (c.avviso) {
            EXPECT_TRUE(prompt.shown[0].text.startsWith(u"Errore nell'apertura del modulo ristampa cartellini. ("_s))
                << prompt.shown[0].text.toStdString();
            EXPECT_TRUE(prompt.shown[0].text.contains(u"x.db"_s)) << prompt.shown[0].text.toStdString();
            EXPECT_TRUE(prompt.shown[0].text.endsWith(u")"_s));
            EXPECT_EQ(prompt.shown[0].title, u"Errore"_s);
            EXPECT_EQ(prompt.shown[0].icon, Icon::Warning);
        }
        EXPECT_TRUE(f.isVisible());
        // Shown again, the form says nothing more.
        f.hide();
        f.show();
        EXPECT_EQ(prompt.shown.size(), c.avviso ? 1u : 0u);
        f.hide();
    }
}

TEST_P(FrmManutDb, DefectDeletedByItsListRow)
{
    difetto(3, u"NOD"_s, u"M"_s, u"30"_s);
    difetto(3, u"NOD"_s, u"M"_s, u"30"_s); // two alike
    difetto(3, u"XY"_s, QString(), u"40"_s);
    difetto(3, u"BUC "_s, u"P"_s, u"50"_s); // the code with the blank an importer leaves
    // No from-metre stored: the list shows a blank column.
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, kFrmManutDispo}, {u"KQ03_COD_PROG"_s, Amount(3)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"GRA"_s}, {u"KQ03_DIMENSIONE"_s, u"G"_s}});
    difetto(3, u"GRA"_s, u"G"_s, u"0"_s); // the same defect at metre 0
    difetto(3, u"TRAMAXY"_s, u"M"_s, u"60"_s); // a code of seven: with its size past the head's seven
    // A component mark: no size, its number where a defect keeps its end.
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, kFrmManutDispo}, {u"KQ03_COD_PROG"_s, Amount(3)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"COM"_s}, {u"KQ03_DIMENSIONE"_s, QString()},
                               {u"KQ03_DA_METRI"_s, Amount(70)}, {u"KQ03_A_METRI"_s, Amount(3)}});
    struct Caso {
        const char *nome;
        QString riga;
        bool eliminato;
        QString restano; // defects of piece 3 afterwards
    };
    const Caso casi[] = {
        // Matched to the thousandth of a metre.
        {"OneMatch", rigaDifettoManut(u"NOD"_s, u"M"_s, u"12,5"_s, u"13,5"_s, u"0"_s, u"150"_s), true, u"9"_s},
        {"TwoAlikeBothKept", rigaDifettoManut(u"NOD"_s, u"M"_s, u"30"_s, u"31"_s, u"0"_s, u"150"_s), false, u"9"_s},
        // Without a size the code's last letter is taken for it: no match.
        {"NoSizeLetter", rigaDifettoManut(u"XY"_s, QString(), u"40"_s, u"41"_s, u"0"_s, u"150"_s), false, u"9"_s},
        {"GoneMeanwhile", rigaDifettoManut(u"NOD"_s, u"M"_s, u"12,5"_s, u"13,5"_s, u"0"_s, u"150"_s), false, u"9"_s},
        {"EmptyRow", QString(), false, u"9"_s},
        // Listed trimmed, it is still the row stored with the blank.
        {"CodeStoredWithABlank", rigaDifettoManut(u"BUC "_s, u"P"_s, u"50"_s, u"51"_s, u"0"_s, u"150"_s), true, u"8"_s},
        // A blank from-metre is the defect stored without one, not the one
        // at metre 0 beside it.
        {"NoFromMetre", rigaDifettoManut(u"GRA"_s, u"G"_s, QString(), QString(), u"0"_s, u"150"_s), true, u"7"_s},
        // The list writes a longer head whole and its columns after it.
        {"HeadPastSevenCharacters", rigaDifettoManut(u"TRAMAXY"_s, u"M"_s, u"60"_s, u"61"_s, u"0"_s, u"150"_s), true,
         u"6"_s},
        // "COM" is the mark's code whole, not "CO" of size M.
        {"ComponentMark", rigaDifettoManut(u"COM"_s, QString(), u"70"_s, u"3"_s, QString(), QString()), true, u"5"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const int prima = prompt.messages().size();
        EXPECT_EQ(eliminaDifettoManut({kFrmManutDispo, Amount(3), {}}, c.riga, conn()), c.eliminato);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 3"_s), c.restano);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 3 AND KQ03_DIFETTO_KQ08 = 'GRA' "
                         u"AND KQ03_DA_METRI = 0"_s),
                  u"1"_s)
            << "the defect at metre 0 stays";
        if (c.eliminato)
            EXPECT_EQ(prompt.messages().size(), prima);
        else
            EXPECT_EQ(prompt.lastMessage(), u"Si è verificato un errore in fase di eliminazione"_s);
    }
}

// A work order whose code was stored with a blank after it lists its own
// defects: the one deleted from that list is its own, never the defect of
// the work order without the blank.
TEST_P(FrmManutDb, DefectDeletedUnderTheWorkOrderItWasListedBy)
{
    const QString conBianco = kFrmManutDispo + u" "_s;
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, conBianco}, {u"KQ01_CLIENTE"_s, u"123"_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, conBianco}, {u"KQ02_COD_PROG"_s, Amount(3)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(901)}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, conBianco}, {u"KQ03_COD_PROG"_s, Amount(3)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s}, {u"KQ03_DIMENSIONE"_s, u"P"_s},
                               {u"KQ03_DA_METRI"_s, Amount(10)}, {u"KQ03_A_METRI"_s, Amount(11)}});
    const std::optional<QStringList> righe = righeDifettiManut(conBianco, Amount(3), conn());
    ASSERT_TRUE(righe);
    ASSERT_EQ(righe->size(), 1);
    EXPECT_TRUE(eliminaDifettoManut({conBianco, Amount(3), {}}, righe->first(), conn()))
        << prompt.lastMessage().toStdString();
    const QString conta = u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = 3 "
                          u"AND KQ03_DIFETTO_KQ08 = 'BUC'"_s;
    EXPECT_EQ(valore(conta, {conBianco}), u"0"_s);
    EXPECT_EQ(valore(conta, {kFrmManutDispo}), u"1"_s) << "the other work order's defect stays";
}

TEST_P(FrmManutDb, OpensEmptyAndLoadsAWorkOrder)
{
    ASSERT_TRUE(FormRegistry::instance().hasForm(u"FrmManut"_s));
    std::unique_ptr<QWidget> creata(FormRegistry::instance().create(u"FrmManut"_s));
    ASSERT_NE(qobject_cast<FrmManut *>(creata.get()), nullptr);

    // The set-up form's door opens it modeless.
    {
        frmSetupAdmin admin;
        ASSERT_TRUE(admin.cmdManut->isEnabled());
        admin.cmdManut->click();
        FrmManut *aperta = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<FrmManut *>(w); m && m->isVisible())
                aperta = m;
        ASSERT_NE(aperta, nullptr);
        EXPECT_FALSE(aperta->isModal());
        EXPECT_EQ(aperta->ListPezze->count(), 0) << "nothing handed over";
        aperta->close();
    }

    auto f = forma();
    EXPECT_EQ(f->windowTitle(), u"Tarno ZT   Ristampa Cartellini"_s);
    EXPECT_LE(f->width(), 1280);
    EXPECT_LE(f->height(), 1024);
    EXPECT_LE(f->minimumSizeHint().width(), 1280);
    EXPECT_LE(f->minimumSizeHint().height(), 1024);
    for (QPushButton *b : {f->cmdSalva, f->cmdPrec[0], f->cmdPrec[1], f->CmdStampaCart, f->CmdStampaTutti})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QPushButton *b : {f->cmdCercaPezza, f->cmdDelPezze, f->cmdRinumera, f->cmdrigenera, f->cmdStampaDife})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f->chksosp->isEnabled());

    // Leaving the work-order field blank loads nothing; with a code, that work order.
    QFocusEvent via(QEvent::FocusOut);
    f->txtCampo[0]->setText(u"  "_s);
    QApplication::sendEvent(f->txtCampo[0], &via);
    EXPECT_EQ(f->ListPezze->count(), 0);
    EXPECT_TRUE(domande.isEmpty());
    f->txtCampo[0]->setText(kFrmManutDispo);
    QApplication::sendEvent(f->txtCampo[0], &via);

    // Every piece in ascending order, the first one loaded.
    EXPECT_EQ(voci(f->ListPezze), (QStringList{u"3"_s, u"7001"_s, u"9002"_s}));
    EXPECT_EQ(f->ListPezze->currentRow(), 0);
    ASSERT_TRUE(f->pezzaInMano());
    EXPECT_EQ(*f->pezzaInMano(), Amount(3));
    EXPECT_EQ(f->txtCampo[4]->text(), u"ART5"_s);
    EXPECT_EQ(f->txtCampo[10]->text(), u"3"_s);
    EXPECT_EQ(f->txtCampo[41]->text(), u"701"_s);
    // Derived on display: 100 - 98, its percentage, the allowance over 98 m.
    EXPECT_EQ(f->txtCampo[25]->text(), u"2"_s);
    EXPECT_EQ(f->txtCampo[26]->text(), u"2"_s);
    EXPECT_EQ(f->txtCampo[14]->text(), u"1,0204"_s);
    EXPECT_FALSE(f->modificata());
    for (QPushButton *b : {f->cmdSalva, f->cmdPrec[0], f->cmdPrec[1], f->CmdStampaCart, f->CmdStampaTutti})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    for (int n : {22, 23, 41})
        EXPECT_TRUE(f->txtCampo[size_t(n)]->isReadOnly()) << n;
    for (int n : {11, 13, 17, 21, 35})
        EXPECT_FALSE(f->txtCampo[size_t(n)]->isReadOnly()) << n;
    // The field with the focus pale yellow, the read-only ones grey.
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(f->txtCampo[13], &entra);
    const auto base = [&f](int n) { return f->txtCampo[size_t(n)]->palette().color(QPalette::Base); };
    EXPECT_EQ(base(13), *CampiPezzaUfficio::colore(false, true));
    EXPECT_EQ(base(22), *CampiPezzaUfficio::colore(true, false));
    EXPECT_EQ(base(41), QColor(224, 224, 224));
    EXPECT_EQ(base(11), QPalette().color(QPalette::Base));
    // The defect list: code and size in 7, then four right-aligned columns of 10.
    EXPECT_EQ(voci(f->ListDif), (QStringList{u"BUCP           10        11         0       150"_s,
                                             u"NODM         12,5      13,5         0       150"_s}));
    EXPECT_EQ(f->ListDif->item(1)->text().size(), 47);
    // Slots 1 and 3 hold layouts: their boxes shown, ticked, with the layout's name.
    for (int i = 0; i < 5; ++i) {
        const bool usato = i == 0 || i == 2;
        EXPECT_EQ(!f->chketic[size_t(i)]->isHidden(), usato) << i;
        EXPECT_EQ(f->chketic[size_t(i)]->isChecked(), usato) << i;
    }
    EXPECT_EQ(f->chketic[2]->text(), u"Cartellino 3"_s);
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();

    // A code no row bears: the question dialog, both lists empty, buttons off.
    carica(*f, u"0000000"_s);
    EXPECT_EQ(domande, QStringList{u"La scheda richiesta non esiste"_s});
    EXPECT_EQ(f->ListPezze->count(), 0);
    EXPECT_EQ(f->ListDif->count(), 0);
    EXPECT_FALSE(f->cmdSalva->isEnabled());
    EXPECT_FALSE(f->pezzaInMano());
    EXPECT_TRUE(f->txtCampo[11]->isReadOnly());

    // Typed with a blank after it: the code itself, which the field then shows.
    carica(*f, kFrmManutDispo + u' ');
    EXPECT_EQ(domande.size(), 1);
    EXPECT_EQ(voci(f->ListPezze), (QStringList{u"3"_s, u"7001"_s, u"9002"_s}));
    EXPECT_EQ(f->txtCampo[0]->text(), kFrmManutDispo);
    EXPECT_EQ(f->pezzaInMano().value_or(Amount()), Amount(3));

    // A work order without pieces: its fields, an empty list, no message.
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600009"_s}, {u"KQ01_ARTICOLO"_s, u"VUOTA"_s}});
    carica(*f, u"2600009"_s);
    EXPECT_EQ(f->txtCampo[4]->text(), u"VUOTA"_s);
    EXPECT_EQ(f->ListPezze->count(), 0);
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(domande.size(), 1);

    // A customer without parameters: the list filled, the message, no piece.
    carica(*f, u"2600008"_s);
    EXPECT_EQ(voci(f->ListPezze), QStringList{u"1"_s});
    EXPECT_EQ(prompt.lastMessage(), u"Si è verificato un errore: cliente inesistente o non specificato"_s);
    EXPECT_FALSE(f->pezzaInMano());
    EXPECT_FALSE(f->CmdStampaCart->isEnabled());
    // No customer code at all: the same.
    prompt.shown.clear();
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = NULL WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                   {kFrmManutDispo}));
    carica(*f, kFrmManutDispo);
    EXPECT_EQ(voci(f->ListPezze), (QStringList{u"3"_s, u"7001"_s, u"9002"_s}));
    EXPECT_EQ(prompt.lastMessage(), u"Si è verificato un errore: cliente inesistente o non specificato"_s);
    EXPECT_FALSE(f->pezzaInMano());
}

// An importer may leave a blank after a work order's code: on the work
// order, its pieces and their defects, or on the work order alone (the
// station stores its pieces without). Typed, searched for or found by one
// of its pieces, the work order loads with its pieces, and the piece in
// hand is stored on its own row and printed.
TEST_P(FrmManutDb, AWorkOrderStoredWithABlankAfterItsCodeIsLoadedAndStored)
{
    const QString conBianco = kFrmManutDispo + u' ';
    struct Caso {
        const char *nome;
        std::function<void(FrmManut &)> apri;
        Amount pezza; // in hand afterwards
    };
    const Caso casi[] = {
        {"Typed", [](FrmManut &f) { carica(f, kFrmManutDispo); }, Amount(3)},
        {"Searched", [&](FrmManut &f) {
             f.scegliDispo = [&](const RichiestaRicerca &) { return conBianco; };
             f.cmdRicerca->click();
         }, Amount(3)},
        {"FoundByAPiece", [](FrmManut &f) {
             f.scegliPezza = [](const RichiestaRicerca &) { return u"703"_s; };
             f.cmdCercaPezza->click();
         }, Amount(9002)},
    };
    for (const bool soloDispo : {false, true}) {
        SCOPED_TRACE(soloDispo ? "the work order alone" : "the work order, its pieces and defects");
        TearDown();
        SetUp();
        QList<const char *> aggiorna = {"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = KQ01_COD_NUMERO_KQ02 || ' '"};
        if (!soloDispo)
            aggiorna << "UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = KQ02_COD_NUMERO_KQ01 || ' '"
                     << "UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = KQ03_COD_NUMERO_KQ02 || ' '";
        for (const char *sql : aggiorna)
            ASSERT_TRUE(Query(conn()).exec(QString::fromLatin1(sql)));
        const QString codicePezze = soloDispo ? kFrmManutDispo : conBianco;
        for (const Caso &c : casi) {
            SCOPED_TRACE(c.nome);
            domande.clear();
            prompt.shown.clear();
            auto f = forma();
            c.apri(*f);
            EXPECT_TRUE(domande.isEmpty()) << domande.join(u' ').toStdString();
            EXPECT_EQ(voci(f->ListPezze), (QStringList{u"3"_s, u"7001"_s, u"9002"_s}));
            ASSERT_EQ(f->pezzaInMano().value_or(Amount()), c.pezza) << prompt.lastMessage().toStdString();
            EXPECT_EQ(f->txtCampo[4]->text(), u"ART5"_s);
            EXPECT_EQ(f->ListDif->count(), c.pezza == Amount(3) ? 2 : 1);
            const QString nota = u"nota "_s + QString::fromLatin1(c.nome);
            f->txtCampo[21]->setText(nota);
            EXPECT_TRUE(f->cmdSalva_Click()) << prompt.lastMessage().toStdString();
            EXPECT_EQ(f->txtCampo[21]->text(), nota);
            EXPECT_EQ(valore(u"SELECT KQ02_COMMENTO FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                             u"AND KQ02_COD_PROG = ?"_s,
                             {codicePezze, c.pezza}),
                      nota);
            EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE"_s), u"4"_s) << "no piece added";
            // Its label, with its defects.
            stampanti = {};
            f->chketic[2]->setChecked(false);
            f->CmdStampaCart->click();
            EXPECT_EQ(prompt.messages().size(), 0) << prompt.lastMessage().toStdString();
            EXPECT_EQ(stampanti.pagine(u"Stamp002"_s),
                      QStringList{c.pezza == Amount(3) ? u"Layout1|3|BUC|0,50|NOD"_s : u"Layout1|9002|BUC"_s});
        }
    }
}

// A work order kept under both spellings of its number: a piece found
// under the one with the blank opens that work order with its own pieces,
// and so does the reload after a piece of it is deleted; never the other
// spelling's work order, which the code typed in the field names first.
TEST_P(FrmManutDb, APieceFoundUnderTheOtherSpellingOpensItsOwnWorkOrder)
{
    const QString altra = kFrmManutDispo + u" "_s;
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, altra}, {u"KQ01_CLIENTE"_s, u"123"_s},
                              {u"KQ01_ARTICOLO"_s, u"ART9"_s}});
    for (int p : {4, 5})
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, altra}, {u"KQ02_COD_PROG"_s, Amount(p)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(900 + p)}});
    auto f = forma();
    f->scegliPezza = [](const RichiestaRicerca &) { return u"904"_s; };
    f->cmdCercaPezza->click();
    EXPECT_EQ(f->txtCampo[4]->text(), u"ART9"_s);
    EXPECT_EQ(voci(f->ListPezze), (QStringList{u"4"_s, u"5"_s}));
    EXPECT_EQ(f->pezzaInMano(), Amount(4));
    f->ListPezze->setCurrentRow(1);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    f->cmdDelPezze->click();
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {altra}), u"1"_s);
    EXPECT_EQ(f->txtCampo[4]->text(), u"ART9"_s);
    EXPECT_EQ(voci(f->ListPezze), QStringList{u"4"_s});
}

TEST_P(FrmManutDb, SteppingAndSearching)
{
    auto f = forma();
    // ">>>" with nothing selected takes the first entry; "<<<" does nothing.
    carica(*f, kFrmManutDispo);
    f->cmdPrec_Click(1);
    f->cmdPrec_Click(1);
    EXPECT_EQ(*f->pezzaInMano(), Amount(9002));
    EXPECT_TRUE(f->chksosp->isEnabled());
    f->cmdPrec_Click(1); // the last: stays
    EXPECT_EQ(f->ListPezze->currentRow(), 2);
    // No entry selected: "<<<" leaves it so, ">>>" takes the first.
    f->ListPezze->setCurrentRow(-1);
    f->cmdPrec_Click(0);
    EXPECT_EQ(f->ListPezze->currentRow(), -1);
    f->cmdPrec_Click(1);
    EXPECT_EQ(f->ListPezze->currentRow(), 0);
    EXPECT_EQ(*f->pezzaInMano(), Amount(3));
    f->ListPezze->setCurrentRow(2);
    EXPECT_EQ(f->ListPezze->currentRow(), 2);
    EXPECT_EQ(voci(f->ListDif), QStringList{u"BUCG            1         2         0       150"_s});
    f->cmdPrec_Click(0);
    EXPECT_EQ(*f->pezzaInMano(), Amount(7001));
    EXPECT_TRUE(f->chksosp->isChecked());
    EXPECT_TRUE(f->ListDif->count() == 0);

    // The work-order search: open ones only unless "Visualizza chiuse".
    QStringList filtri;
    f->scegliDispo = [&filtri](const RichiestaRicerca &r) {
        filtri << r.pWhere;
        return filtri.size() == 1 ? QString() : u" 2600008 "_s;
    };
    f->cmdRicerca->click();
    EXPECT_EQ(f->txtCampo[0]->text(), kFrmManutDispo) << "closed without a choice: nothing changes";
    f->ChkVisChiuse->setChecked(true);
    f->cmdRicerca->click();
    EXPECT_EQ(filtri, (QStringList{u"KQ01_STATO='A'"_s, u"1=1"_s}));
    EXPECT_EQ(f->txtCampo[0]->text(), u"2600008"_s);
    EXPECT_EQ(voci(f->ListPezze), QStringList{u"1"_s});

    // The piece search by global number: its work order loaded, the piece selected.
    struct Caso {
        QString scelta;
        QString dispo;
        std::optional<Amount> pezza;
        QString messaggio;
    };
    const Caso casi[] = {
        {u"703"_s, kFrmManutDispo, Amount(9002), {}},
        {u"701"_s, kFrmManutDispo, Amount(3), {}},
        {QString(), kFrmManutDispo, Amount(3), {}},
        // Borne by no piece: the work order stays, no piece is in hand.
        {u"999"_s, kFrmManutDispo, std::nullopt, u"Pezza inesistente"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.scelta.toStdString());
        f->scegliPezza = [&c](const RichiestaRicerca &r) {
            EXPECT_EQ(r.pCaption, u"Trova PEZZA"_s);
            return c.scelta;
        };
        const int prima = prompt.messages().size();
        f->cmdCercaPezza->click();
        EXPECT_EQ(f->txtCampo[0]->text(), c.dispo);
        EXPECT_EQ(f->pezzaInMano(), c.pezza);
        if (c.messaggio.isEmpty())
            EXPECT_EQ(prompt.messages().size(), prima) << prompt.lastMessage().toStdString();
        else
            EXPECT_EQ(prompt.lastMessage(), c.messaggio);
    }
    // The piece fields and its defects show none; the list keeps its entries.
    EXPECT_EQ(f->txtCampo[10]->text(), QString());
    EXPECT_EQ(f->txtCampo[41]->text(), QString());
    EXPECT_EQ(f->ListDif->count(), 0);
    EXPECT_EQ(voci(f->ListPezze), (QStringList{u"3"_s, u"7001"_s, u"9002"_s}));
    EXPECT_FALSE(f->cmdSalva->isEnabled());
    EXPECT_FALSE(f->txtCampo[1]->text().isEmpty()) << "the work order stays shown";
}

// A comment longer than what may be typed here (the station takes 250
// characters, this form 200) shows whole and is stored whole when another
// field is corrected; typing still adds nothing beyond the limit.
TEST_P(FrmManutDb, ALongerStoredCommentIsNeverCut)
{
    const QString lunga = QString(229, u'n') + u'Z';
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ? WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = 3"_s,
                                   {lunga, kFrmManutDispo}));
    auto f = forma();
    carica(*f, kFrmManutDispo);
    EXPECT_EQ(f->txtCampo[21]->text(), lunga);
    f->show();
    f->txtCampo[21]->setFocus();
    f->txtCampo[21]->end(false);
    QTest::keyClick(f->txtCampo[21], Qt::Key_A);
    EXPECT_EQ(f->txtCampo[21]->text(), lunga);
    f->txtCampo[11]->setText(u"97,5"_s);
    f->cmdSalva->click();
    EXPECT_FALSE(f->modificata()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(pezza(3, u"KQ02_COMMENTO"_s), lunga);
    GuardiaUscita::di(f.get())->premiEsc();
}

TEST_P(FrmManutDb, SaveStoresTheEditsOrNothing)
{
    auto f = forma();
    carica(*f, kFrmManutDispo);
    f->txtCampo[11]->setText(u"97.5"_s);
    f->txtCampo[21]->setText(u"nota nuova"_s);
    f->chksosp->click();
    EXPECT_TRUE(f->modificata());
    EXPECT_EQ(f->txtCampo[25]->text(), u"2,5"_s);
    // Esc keeps the form open over unsaved edits.
    f->show();
    GuardiaUscita::di(f.get())->premiEsc();
    EXPECT_TRUE(f->isVisible());

    // A value that is no number: refused by its caption, nothing stored, edits kept.
    f->txtCampo[35]->setText(u"dodici"_s);
    f->cmdSalva->click();
    EXPECT_TRUE(prompt.lastMessage().contains(u"Kg"_s)) << prompt.lastMessage().toStdString();
    // Told as the save's failure, the refused field in brackets.
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Si è verificato un errore in fase di salvataggio della pezza. "
                                                 u"Si prega di verificare i singoli valori."_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(pezza(3, u"KQ02_MT_LORDI"_s), u"98"_s);
    EXPECT_EQ(f->txtCampo[35]->text(), u"dodici"_s);
    EXPECT_TRUE(f->modificata());

    f->txtCampo[35]->setText(u"12,5"_s);
    f->cmdSalva->click();
    EXPECT_FALSE(f->modificata());
    EXPECT_EQ(f->txtCampo[11]->text(), u"97,5"_s) << "shown again as stored";
    EXPECT_EQ(pezza(3, u"KQ02_MT_LORDI"_s), u"97,5"_s);
    EXPECT_EQ(pezza(3, u"KQ02_PESO_NETTO"_s), u"12,5"_s);
    EXPECT_EQ(pezza(3, u"KQ02_COMMENTO"_s), u"nota nuova"_s);
    EXPECT_EQ(pezza(3, u"KQ02_BONMT"_s), u"2,5"_s);
    EXPECT_EQ(pezza(3, u"KQ02_PERCBON"_s), u"1,0256"_s);
    EXPECT_EQ(pezza(3, u"KQ02_SOSP"_s), u"S"_s);
    // Unticked: the empty text, not Null.
    f->chksosp->click();
    f->cmdSalva->click();
    EXPECT_EQ(pezza(3, u"KQ02_SOSP"_s), QString());
    GuardiaUscita::di(f.get())->premiEsc();
    EXPECT_FALSE(f->isVisible());
}

// Another piece chosen in the list, stepped to or found, or the work order
// found again, while the piece in hand has edits not stored: asked first.
// No keeps the piece, its typing and its entry; Yes shows the chosen piece
// (none for a number no piece bears), nothing stored.
TEST_P(FrmManutDb, AnotherPieceAsksBeforeDroppingTheEdits)
{
    const QString domanda = u"Le modifiche alla pezza non sono state registrate. Mostrare un'altra pezza senza registrarle?"_s;
    const struct {
        const char *nome;
        std::function<void(FrmManut &)> scegli;
        std::optional<Amount> dopo = Amount(7001); // the piece in hand after Yes
    } casi[] = {
        {"list", [](FrmManut &f) { f.ListPezze->setCurrentRow(1); }},
        {"step", [](FrmManut &f) { f.cmdPrec_Click(1); }},
        {"piece search",
         [](FrmManut &f) {
             f.scegliPezza = [](const RichiestaRicerca &) { return u"702"_s; };
             f.cmdCercaPezza->click();
         }},
        {"piece search, no such piece",
         [](FrmManut &f) {
             f.scegliPezza = [](const RichiestaRicerca &) { return u"999"_s; };
             f.cmdCercaPezza->click();
         },
         std::nullopt},
        {"work-order search",
         [](FrmManut &f) {
             f.scegliDispo = [](const RichiestaRicerca &) { return kFrmManutDispo; };
             f.cmdRicerca->click();
         },
         Amount(3)},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = forma();
        carica(*f, kFrmManutDispo);
        ASSERT_EQ(*f->pezzaInMano(), Amount(3));
        for (const Answer risposta : {Answer::No, Answer::Yes}) {
            SCOPED_TRACE(risposta == Answer::Yes ? "Yes" : "No");
            f->txtCampo[21]->setText(u"nota nuova"_s);
            ASSERT_TRUE(f->modificata());
            prompt.shown.clear();
            prompt.answer(risposta);
            c.scegli(*f);
            ASSERT_FALSE(prompt.messages().isEmpty());
            EXPECT_EQ(prompt.messages().first(), domanda);
            if (risposta == Answer::No) {
                EXPECT_EQ(prompt.messages().size(), 1);
                EXPECT_EQ(f->pezzaInMano(), std::optional<Amount>(Amount(3)));
                EXPECT_EQ(f->ListPezze->currentRow(), 0);
                EXPECT_EQ(f->txtCampo[21]->text(), u"nota nuova"_s);
                EXPECT_TRUE(f->modificata());
            } else {
                EXPECT_EQ(f->pezzaInMano(), c.dopo);
                EXPECT_FALSE(f->modificata());
            }
        }
        if (!c.dopo)
            f->ListPezze->setCurrentRow(0);
        EXPECT_EQ(pezza(3, u"KQ02_COMMENTO"_s), u"<null>"_s) << "nothing stored";
        // Without edits no question.
        prompt.shown.clear();
        f->ListPezze->setCurrentRow(f->ListPezze->currentRow() == 2 ? 1 : 2);
        f->ListPezze->setCurrentRow(2);
        EXPECT_TRUE(prompt.shown.isEmpty());
        EXPECT_EQ(*f->pezzaInMano(), Amount(9002));
    }
}

// A save writes the fields the operator changed: the others keep their
// stored text as it is, blanks around it included, which the fields do not
// show.
TEST_P(FrmManutDb, SaveLeavesTheFieldsNotEditedAsStored)
{
    const auto grezzo = [this](const QString &colonna) {
        Query q(conn());
        if (!q.exec(u"SELECT "_s + colonna + u" FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = 3"_s,
                    {kFrmManutDispo})
            || !q.next())
            return u"<none>"_s;
        return q.value(0).isNull() ? u"<null>"_s : q.value(0).text();
    };
    const struct {
        const char *nome;
        int campo;
        QString testo;
        QString nota, bagno, pezzaCli; // stored afterwards
    } casi[] = {
        {"MetresOnly", 11, u"97,5"_s, u"  nota  "_s, u" 7"_s, u"CP1 "_s},
        {"TheNote", 21, u"nota nuova"_s, u"nota nuova"_s, u" 7"_s, u"CP1 "_s},
        {"TheDyeBath", 20, u"8"_s, u"  nota  "_s, u"8"_s, u"CP1 "_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = '  nota  ', KQ02_BAGNO = ' 7', "
                                       u"KQ02_NUMPEZCLI = 'CP1 ', KQ02_MT_LORDI = 98 "
                                       u"WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = 3"_s,
                                       {kFrmManutDispo}));
        auto f = forma();
        carica(*f, kFrmManutDispo);
        ASSERT_EQ(f->txtCampo[10]->text(), u"3"_s);
        f->txtCampo[size_t(c.campo)]->setText(c.testo);
        EXPECT_TRUE(f->cmdSalva_Click()) << prompt.lastMessage().toStdString();
        EXPECT_EQ(grezzo(u"KQ02_COMMENTO"_s), c.nota);
        EXPECT_EQ(grezzo(u"KQ02_BAGNO"_s), c.bagno);
        EXPECT_EQ(grezzo(u"KQ02_NUMPEZCLI"_s), c.pezzaCli);
    }
    EXPECT_EQ(pezza(3, u"KQ02_MT_LORDI"_s), u"98"_s);
}

// Two workplaces with one piece in hand. A save over the other's save since
// the load is refused naming what the other stored; the form keeps what was
// typed over the piece as stored now, and a second save writes the typing
// without undoing the other's fields. A piece gone meanwhile is not written.
TEST_P(FrmManutDb, ASaveOverAnotherWorkplacesSaveIsRefusedAndASecondSaveWritesTheTyping)
{
    const QString rifiuto = u"La pezza 3 della dispo %1 è stata salvata da un'altra postazione dopo che è stata "
                            "aperta qui: le modifiche non sono state salvate. Quanto scritto qui è rimasto, gli altri "
                            "campi mostrano i dati registrati: salvare di nuovo per registrare quanto scritto.\n\n"_s
                                .arg(kFrmManutDispo);
    const struct {
        const char *caso;
        QString altra;      // the other workplace's write over piece 3
        QString messaggio;  // the first save's
        QString notaMostrata; // field 21 after the refusal
        bool secondaSalvata;
        QString metri, nota; // stored at the end
    } casi[] = {
        {"the other stored the note",
         u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'lato destro' WHERE KQ02_COD_PROG = 3"_s,
         rifiuto + u"L'altra postazione ha cambiato:\nNote: qui \"nota\", registrato \"lato destro\""_s,
         u"lato destro"_s, true, u"97,5"_s, u"lato destro"_s},
        {"both stored the metres", u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 99 WHERE KQ02_COD_PROG = 3"_s,
         rifiuto + u"L'altra postazione ha cambiato:\nMt. Ril: qui \"98\", registrato \"99\""_s, u"nota"_s, true,
         u"97,5"_s, u"nota"_s},
        {"the piece deleted meanwhile", u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3"_s,
         u"La pezza 3 della dispo %1 aperta qui non è più in archivio: un'altra postazione l'ha spostata, rinumerata "
         "o eliminata. Le modifiche non sono state salvate."_s.arg(kFrmManutDispo),
         u"nota"_s, false, u"<none>"_s, u"<none>"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'nota', KQ02_MT_LORDI = 98 "
                                       u"WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = 3"_s,
                                       {kFrmManutDispo}));
        auto f = forma();
        carica(*f, kFrmManutDispo);
        ASSERT_EQ(f->txtCampo[10]->text(), u"3"_s);
        f->txtCampo[11]->setText(u"97,5"_s);
        ASSERT_TRUE(Query(conn()).exec(c.altra));
        prompt.shown.clear();
        EXPECT_FALSE(f->cmdSalva_Click());
        EXPECT_EQ(prompt.messages(), QStringList{c.messaggio});
        EXPECT_EQ(f->txtCampo[11]->text(), u"97,5"_s);
        EXPECT_EQ(f->txtCampo[21]->text(), c.notaMostrata);
        EXPECT_TRUE(f->modificata());
        prompt.shown.clear();
        EXPECT_EQ(f->cmdSalva_Click(), c.secondaSalvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(pezza(3, u"KQ02_MT_LORDI"_s), c.metri);
        EXPECT_EQ(pezza(3, u"KQ02_COMMENTO"_s), c.nota);
    }
}

// The "Sospesa" box shows the stored mark as every query reads it, case-blind,
// and a save of an edit elsewhere writes the box back: a piece stored with
// "s" stays suspended rather than being reopened by a note's change.
TEST_P(FrmManutDb, SuspendedBoxShowsTheMarkAsTheQueriesReadIt)
{
    const struct {
        const char *nome;
        DbValue sosp;
        bool spuntata;
        QString salvata;
    } casi[] = {
        {"Capital", DbValue(u"S"_s), true, u"S"_s},
        {"LowerCase", DbValue(u"s"_s), true, u"S"_s},
        {"Empty", DbValue(u""_s), false, QString()},
        {"Null", DbValue(), false, QString()},
        {"OtherLetter", DbValue(u"N"_s), false, QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = ? WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = 3"_s,
                           {c.sosp, kFrmManutDispo}));
        auto f = forma();
        carica(*f, kFrmManutDispo);
        ASSERT_EQ(f->txtCampo[10]->text(), u"3"_s);
        EXPECT_EQ(f->chksosp->isChecked(), c.spuntata);
        f->txtCampo[21]->setText(u"nota "_s + QLatin1String(c.nome));
        f->cmdSalva->click();
        EXPECT_EQ(pezza(3, u"KQ02_COMMENTO"_s), u"nota "_s + QLatin1String(c.nome));
        EXPECT_EQ(pezza(3, u"KQ02_SOSP"_s), c.salvata);
    }
}

} // namespace
} // namespace tz::pieces::manut_test
