// The piece maintenance form's commands on the piece in hand: defects
// entered and deleted, the commands refused over another piece in its place,
// the defect list of the work order, reprints and identity changes.
#include "frmmanut_fixture.h"
#include "platform/printers.h"

#include <QDir>

namespace tz::pieces::manut_test {
namespace {

TEST_P(FrmManutDb, DefectEntryAndDeletion)
{
    auto f = forma();
    carica(*f, kFrmManutDispo);
    const QString prima = pezza(3, u"KQ02_BONIFICO"_s);
    const QString testi[] = {u"MAC"_s, u"G"_s, u"20"_s, u"22,5"_s, u"0,3"_s, u"10"_s, u"90"_s};
    for (int i = 0; i < 7; ++i)
        f->txtCampo[size_t(50 + i)]->setText(testi[i]);
    f->cmdAddDife->click();
    EXPECT_EQ(f->ListDif->count(), 3);
    EXPECT_EQ(f->ListDif->item(2)->text(), u"MACG           20      22,5        10        90"_s);
    EXPECT_EQ(valore(u"SELECT KQ03_CODUNI FROM KQ03_DIFETTI WHERE KQ03_DIFETTO_KQ08 = 'MAC'"_s), u"701"_s);
    EXPECT_EQ(valore(u"SELECT KQ03_STATO FROM KQ03_DIFETTI WHERE KQ03_DIFETTO_KQ08 = 'MAC'"_s), u"A"_s);
    // Neither a group nor a side: both Null.
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_DIFETTO_KQ08 = 'MAC' "
                     "AND KQ03_GRPDIF IS NULL AND KQ03_RETRO IS NULL"_s),
              u"1"_s);
    EXPECT_EQ(f->txtCampo[50]->text(), u"MAC"_s) << "the frame keeps its text";
    // Nothing recomputed on the piece.
    EXPECT_EQ(pezza(3, u"KQ02_BONIFICO"_s), prima);
    // A text that is no number: refused, nothing added.
    f->txtCampo[52]->setText(u"venti"_s);
    f->cmdAddDife->click();
    EXPECT_EQ(f->ListDif->count(), 3);
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 3"_s), u"3"_s);
    // Nothing selected: nothing happens.
    f->ListDif->setCurrentRow(-1);
    f->cmdElimDifetto->click();
    EXPECT_EQ(f->ListDif->count(), 3);
    f->ListDif->setCurrentRow(1);
    f->cmdElimDifetto->click();
    EXPECT_EQ(voci(f->ListDif), (QStringList{u"BUCP           10        11         0       150"_s,
                                             u"MACG           20      22,5        10        90"_s}));

    // Metres, allowance and positions left empty: stored as 0.
    f->txtCampo[50]->setText(u"NOD"_s);
    for (int i = 52; i <= 56; ++i)
        f->txtCampo[size_t(i)]->clear();
    f->cmdAddDife->click();
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 3"_s), u"3"_s);
    for (const char *colonna : {"KQ03_DA_METRI", "KQ03_A_METRI", "KQ03_BONIFICO", "KQ03_DIFORDA", "KQ03_DIFORA"})
        EXPECT_EQ(valore(u"SELECT "_s + QLatin1String(colonna) + u" FROM KQ03_DIFETTI WHERE KQ03_DIFETTO_KQ08 = 'NOD'"_s),
                  u"0"_s)
            << colonna;

    // Without a work order or a progressive in their fields: nothing stored,
    // the list read again.
    for (int campo : {0, 10}) {
        SCOPED_TRACE(campo);
        const QString tenuto = f->txtCampo[size_t(campo)]->text();
        f->txtCampo[size_t(campo)]->setText(u"  "_s);
        f->txtCampo[50]->setText(u"ZZZ"_s);
        f->ListDif->clear();
        f->cmdAddDife->click();
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_DIFETTO_KQ08 = 'ZZZ'"_s), u"0"_s);
        EXPECT_EQ(f->ListDif->count(), 3);
        f->txtCampo[size_t(campo)]->setText(tenuto);
    }
}

// A defect added or deleted here moves the piece's save count: the piece's
// edits, typed before the command or after it, are stored by the next save
// and never refused as another workstation's save.
TEST_P(FrmManutDb, ADefectCommandIsNoOtherWorkstationsSave)
{
    const struct {
        const char *nome;
        bool elimina;
        bool primaDelComando;
    } casi[] = {
        {"add, typed after", false, false},
        {"add, typed before", false, true},
        {"delete, typed after", true, false},
        {"delete, typed before", true, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = NULL"_s));
        auto f = forma();
        carica(*f, kFrmManutDispo);
        ASSERT_EQ(*f->pezzaInMano(), Amount(3));
        const int difetti = f->ListDif->count();
        const QString nota = u"nota "_s + QString::fromLatin1(c.nome);
        if (c.primaDelComando)
            f->txtCampo[21]->setText(nota);
        prompt.shown.clear();
        if (c.elimina) {
            f->ListDif->setCurrentRow(0);
            f->cmdElimDifetto->click();
        } else {
            const QString testi[] = {u"MAC"_s, u"G"_s, u"20"_s, u"22"_s, u"0"_s, u"10"_s, u"90"_s};
            for (int i = 0; i < 7; ++i)
                f->txtCampo[size_t(50 + i)]->setText(testi[i]);
            f->cmdAddDife->click();
        }
        EXPECT_EQ(f->ListDif->count(), difetti + (c.elimina ? -1 : 1));
        if (!c.primaDelComando)
            f->txtCampo[21]->setText(nota);
        f->cmdSalva->click();
        EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
        EXPECT_EQ(pezza(3, u"KQ02_COMMENTO"_s), nota);
        EXPECT_FALSE(f->modificata());
        // Back as it was for the next case.
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_DIFETTO_KQ08 = 'MAC'"_s));
        if (c.elimina)
            difetto(3, u"BUC"_s, u"P"_s, u"10"_s);
    }
}

// A defect added or deleted over another workstation's save of the piece
// in hand, from what the form shows of it: refused, naming what changed,
// nothing written; the piece and its defects then show as stored, the
// defect typed into the frame stays, and the command asked again goes
// through.
TEST_P(FrmManutDb, ADefectCommandOverAnotherWorkstationsSaveIsRefused)
{
    const struct {
        const char *nome;
        bool elimina;
        int difettiDopo; // of piece 3 once it went through
    } casi[] = {
        {"add", false, 3},
        {"delete", true, 1},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        auto f = forma();
        carica(*f, kFrmManutDispo);
        ASSERT_EQ(f->pezzaInMano().value_or(Amount()), Amount(3));
        auto altra = forma();
        carica(*altra, kFrmManutDispo);
        altra->txtCampo[17]->setText(u"2"_s);
        ASSERT_TRUE(altra->cmdSalva_Click()) << prompt.lastMessage().toStdString();

        const auto comando = [&] {
            if (c.elimina) {
                f->ListDif->setCurrentRow(1);
                f->cmdElimDifetto->click();
            } else {
                const QString testi[] = {u"MAC"_s, u"G"_s, u"20"_s, u"22"_s, u"0"_s, u"10"_s, u"90"_s};
                for (int i = 0; i < 7; ++i)
                    f->txtCampo[size_t(50 + i)]->setText(testi[i]);
                f->cmdAddDife->click();
            }
        };
        prompt.shown.clear();
        comando();
        EXPECT_TRUE(prompt.lastMessage().contains(u"un'altra postazione"_s)) << prompt.lastMessage().toStdString();
        EXPECT_TRUE(prompt.lastMessage().contains(u"Scelta"_s)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 3"_s), u"2"_s);
        EXPECT_EQ(f->txtCampo[17]->text(), u"2"_s) << "shown as stored";
        EXPECT_EQ(f->ListDif->count(), 2);
        if (!c.elimina) {
            EXPECT_EQ(f->txtCampo[50]->text(), u"MAC"_s) << "the frame keeps its text";
        }

        prompt.shown.clear();
        comando();
        EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 3"_s),
                  QString::number(c.difettiDopo));
    }
}

// Between the load and the command another workstation moves the piece in
// hand (701) to another work order and numbers a new piece 3 in its place:
// no command of the form writes to the new one, and the typed edits stay.
TEST_P(FrmManutDb, CommandsOnThePieceInHandRefuseAnotherPieceInItsPlace)
{
    const struct {
        const char *nome;
        std::function<void(FrmManut &)> comando;
    } casi[] = {
        {"save", [](FrmManut &f) { f.cmdSalva->click(); }},
        {"reprint", [](FrmManut &f) { f.CmdStampaCart->click(); }},
        {"new defect",
         [](FrmManut &f) {
             const QString testi[] = {u"MAC"_s, u"G"_s, u"20"_s, u"22,5"_s, u"0,3"_s, u"10"_s, u"90"_s};
             for (int i = 0; i < 7; ++i)
                 f.txtCampo[size_t(50 + i)]->setText(testi[i]);
             f.cmdAddDife->click();
         }},
        {"defect deletion",
         [](FrmManut &f) {
             f.ListDif->setCurrentRow(0);
             f.cmdElimDifetto->click();
         }},
        {"piece deletion", [this](FrmManut &f) {
             prompt.answer(Answer::Yes);
             prompt.answer(Answer::Yes);
             f.cmdDelPezze->click();
         }},
        {"renumbering", [this](FrmManut &f) {
             prompt.answer(Answer::Yes);
             prompt.answer(Answer::Yes);
             prompt.typeIn(u"40"_s);
             f.cmdRin->click();
         }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = forma();
        carica(*f, kFrmManutDispo);
        ASSERT_EQ(f->txtCampo[41]->text(), u"701"_s);
        f->txtCampo[21]->setText(u"nota nuova"_s);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600008', KQ02_COD_PROG = 2 "
                           u"WHERE KQ02_NUM_PEZZA = 701"_s));
        ASSERT_TRUE(q.exec(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = '2600008', KQ03_COD_PROG = 2 "
                           u"WHERE KQ03_COD_PROG = 3"_s));
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kFrmManutDispo}, {u"KQ02_COD_PROG"_s, Amount(3)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(999)}, {u"KQ02_MT_LORDI"_s, Amount(50)}});
        difetto(3, u"NEW"_s, u"P"_s, u"1"_s);
        c.comando(*f);
        // Told, naming the piece.
        EXPECT_TRUE(prompt.lastMessage().contains(u"pezza 3 della dispo 2600007"_s, Qt::CaseInsensitive))
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 3"_s), u"1"_s);
        // The new piece as the other workstation stored it: no note, no flag.
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 999 AND KQ02_COMMENTO IS NULL "
                         u"AND KQ02_SOSP IS NULL"_s),
                  u"1"_s);
        EXPECT_EQ(f->txtCampo[21]->text(), u"nota nuova"_s);
        // Back as it was for the next case.
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 3"_s));
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 999"_s));
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ?, KQ02_COD_PROG = 3 "
                           u"WHERE KQ02_NUM_PEZZA = 701"_s, {kFrmManutDispo}));
        ASSERT_TRUE(q.exec(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = ?, KQ03_COD_PROG = 3 "
                           u"WHERE KQ03_COD_NUMERO_KQ02 = '2600008'"_s, {kFrmManutDispo}));
    }
}

// "Stampa difetti dispo" heads the defect list of the typed work order with
// its total gross metres, as the office piece form does.
TEST_P(FrmManutDb, DefectListOfTheWorkOrderWithItsGrossMetres)
{
    auto stampato = std::make_shared<QString>(u"<not run>"_s);
    FormRegistry::instance().registerLayout(u"ActDifeDispo"_s, [stampato] {
        auto r = std::make_unique<rpt::Report>();
        rpt::Section &ph = r->addSection(rpt::SectionKind::PageHeader, u"PageHeader"_s, 300);
        ph.addField(u"MTRIL"_s, {0, 0, 2000, 250}, QString());
        rpt::Report *p = r.get();
        ph.onFormat = [p, stampato] { *stampato = p->text(u"MTRIL"_s); };
        r->addSection(rpt::SectionKind::Detail, u"Detail"_s, 300);
        return r;
    });
    const struct {
        QString dispo, metri;
    } casi[] = {
        {kFrmManutDispo, u"294"_s}, // three pieces of 98 metres, scrap and suspended included
        {u"2600008"_s, QString()},  // its one piece has no metres
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString());
        auto f = forma();
        rpt::RecordingSink sink;
        f->uscitaReport = &sink;
        f->txtCampo[0]->setText(c.dispo);
        f->cmdStampaDife->click();
        EXPECT_EQ(sink.kinds(), QStringList{u"preview"_s});
        EXPECT_EQ(*stampato, c.metri);
    }
    FormRegistry::instance().unregister(u"ActDifeDispo"_s);
}

// A work order kept under both spellings of its number, opened under the
// one with the blank (by a piece of it found): its defect list heads its own
// pieces' metres, never the other work order's its trimmed code names.
TEST_P(FrmManutDb, DefectListOfTheWorkOrderOpenedUnderTheOtherSpelling)
{
    const QString altra = kFrmManutDispo + u" "_s;
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, altra}, {u"KQ01_CLIENTE"_s, u"123"_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, altra}, {u"KQ02_COD_PROG"_s, Amount(4)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(904)}, {u"KQ02_MT_LORDI"_s, Amount(50)}});
    auto stampato = std::make_shared<QString>(u"<not run>"_s);
    FormRegistry::instance().registerLayout(u"ActDifeDispo"_s, [stampato] {
        auto r = std::make_unique<rpt::Report>();
        rpt::Section &ph = r->addSection(rpt::SectionKind::PageHeader, u"PageHeader"_s, 300);
        ph.addField(u"MTRIL"_s, {0, 0, 2000, 250}, QString());
        rpt::Report *p = r.get();
        ph.onFormat = [p, stampato] { *stampato = p->text(u"MTRIL"_s); };
        r->addSection(rpt::SectionKind::Detail, u"Detail"_s, 300);
        return r;
    });
    auto f = forma();
    rpt::RecordingSink sink;
    f->uscitaReport = &sink;
    f->scegliPezza = [](const RichiestaRicerca &) { return u"904"_s; };
    f->cmdCercaPezza->click();
    f->cmdStampaDife->click();
    EXPECT_EQ(sink.kinds(), QStringList{u"preview"_s});
    EXPECT_EQ(*stampato, u"50"_s);
    FormRegistry::instance().unregister(u"ActDifeDispo"_s);
}

TEST_P(FrmManutDb, ReprintsOnTheTickedSlots)
{
    auto f = forma();
    carica(*f, kFrmManutDispo);
    // Unticking slot 3 leaves it out; the piece's edits are stored first,
    // and the label shows them; the allowance column by the norm.
    f->chketic[2]->setChecked(false);
    f->txtCampo[17]->setText(u"2"_s);
    f->CmdStampaCart->click();
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(pezza(3, u"KQ02_SCELTA"_s), u"2"_s);
    EXPECT_EQ(pezza(3, u"KQ02_SOSP"_s), QString());
    EXPECT_EQ(stampanti.pagine(u"Stamp002"_s), QStringList{u"Layout1|3|BUC|0,50|NOD"_s});
    EXPECT_TRUE(stampanti.pagine(u"Stamp000"_s).isEmpty());
    EXPECT_EQ(valore(u"SELECT KQ11_carte3 FROM KQ11_NORME"_s), u"3"_s) << "the norm is not changed";

    // Every shown box unticked: nothing drawn, the piece still stored.
    f->chketic[0]->setChecked(false);
    f->txtCampo[17]->setText(u"4"_s);
    stampanti = {};
    f->CmdStampaCart->click();
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(pezza(3, u"KQ02_SCELTA"_s), u"4"_s);
    EXPECT_TRUE(stampanti.canvas.isEmpty());

    // Every piece in list order with both slots; the last one in hand.
    f->chketic[0]->setChecked(true);
    f->chketic[2]->setChecked(true);
    stampanti = {};
    f->CmdStampaTutti->click();
    // 9002's G row: the norm gives no allowance for its size, none printed.
    EXPECT_EQ(stampanti.pagine(u"Stamp002"_s),
              (QStringList{u"Layout1|3|BUC|0,50|NOD"_s, u"Layout1|7001"_s, u"Layout1|9002|BUC"_s}));
    EXPECT_EQ(stampanti.pagine(u"Stamp000"_s).size(), 3);
    EXPECT_TRUE(stampanti.pagine(u"Stamp000"_s).value(2).startsWith(u"Layout3|9002"_s));
    EXPECT_EQ(*f->pezzaInMano(), Amount(9002));
    EXPECT_EQ(pezza(7001, u"KQ02_SOSP"_s), u"S"_s) << "each piece with its own flag";

    // A printer QzPrinters.ini does not map: refused before the edits are stored.
    AgganciManut senza = *f->agganci;
    senza.stampanteDaChiave = [](const QString &k) { return k == u"Stamp000" ? QString() : u"P-"_s + k; };
    f->agganci = senza;
    f->txtCampo[17]->setText(u"3"_s);
    stampanti = {};
    f->CmdStampaCart->click();
    EXPECT_EQ(prompt.lastMessage(), RistampaEtichette::messaggioStampante(u"Stamp000"_s));
    EXPECT_EQ(pezza(9002, u"KQ02_SCELTA"_s), u"<null>"_s);
    EXPECT_TRUE(stampanti.canvas.isEmpty());

    // The customer's parameters gone: refused before anything is stored.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"DELETE FROM KQ12_CLINORM"_s));
    f->txtCampo[17]->setText(u"3"_s);
    stampanti = {};
    f->CmdStampaCart->click();
    EXPECT_EQ(prompt.lastMessage(), u"Si è verificato un errore: cliente inesistente o non specificato"_s);
    EXPECT_EQ(pezza(9002, u"KQ02_SCELTA"_s), u"<null>"_s);
    EXPECT_TRUE(stampanti.canvas.isEmpty());
}

// A mill without a label printer installed (the demo's) prints to the PDF
// folder: a key QzPrinters.ini maps to no installed printer stands for
// itself there, as at the station and the office reprint, rather than
// refusing the reprint.
TEST_P(FrmManutDb, WithoutAnInstalledPrinterTheLabelsGoToThePdfFolder)
{
    m_folder->write(u"QzPrinters.ini"_s, "Stamp002;Microsoft Print to PDF\r\nStamp000;PDF\r\n");
    CurrentPrinter::setInstalledForTest(QStringList{});
    FrmManut f(conn());
    carica(f, kFrmManutDispo);
    f.CmdStampaCart->click();
    CurrentPrinter::setInstalledForTest(std::nullopt);
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(QDir(m_folder->file(u"stampe"_s)).entryList({u"*.pdf"_s}).size(), 2);
    EXPECT_EQ(pezza(3, u"KQ02_SOSP"_s), QString()) << "printed: the flag cleared";
}

// A piece chosen in the list that another workstation deleted since the
// list was read: the piece shown before is let go rather than left on screen
// beside the entry chosen, where an edit and a save would store it on the
// piece before.
TEST_P(FrmManutDb, AChosenPieceGoneMeanwhileLeavesNoPieceInHand)
{
    auto f = forma();
    carica(*f, kFrmManutDispo);
    ASSERT_EQ(*f->pezzaInMano(), Amount(3));
    Query q(conn());
    ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7001"_s));
    f->ListPezze->setCurrentRow(1);
    EXPECT_FALSE(f->pezzaInMano());
    EXPECT_EQ(f->txtCampo[10]->text(), QString());
    EXPECT_FALSE(f->cmdSalva->isEnabled());
    f->txtCampo[17]->setText(u"4"_s);
    f->cmdSalva_Click();
    EXPECT_EQ(pezza(3, u"KQ02_SCELTA"_s), u"<null>"_s);
    EXPECT_EQ(voci(f->ListPezze), (QStringList{u"3"_s, u"7001"_s, u"9002"_s}));
    // The next entry loads as usual.
    f->cmdPrec_Click(1);
    EXPECT_EQ(*f->pezzaInMano(), Amount(9002));
}

// A piece or its defects that cannot be read are said, never shown as a
// piece not there or a piece without defects.
TEST_P(FrmManutDb, APieceOrItsDefectsThatCannotBeReadAreSaid)
{
    const struct {
        const char *nome;
        std::function<void(FrmManut &)> comando;
        QStringList messaggi; // how each message said begins
    } casi[] = {
        {"another piece chosen", [](FrmManut &f) { f.ListPezze->setCurrentRow(1); },
         {u"Impossibile leggere la pezza 7001 della dispo 2600007. ("_s}},
        {"a defect not deleted",
         [](FrmManut &f) {
             f.ListDif->setCurrentRow(0);
             f.cmdElimDifetto->click();
         },
         {u"Si è verificato un errore in fase di eliminazione ("_s,
          u"Impossibile leggere i difetti della pezza 3 della dispo 2600007. ("_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = forma();
        carica(*f, kFrmManutDispo);
        ASSERT_EQ(f->pezzaInMano().value_or(Amount()), Amount(3));
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ03_DIFETTI RENAME TO KQ_ALTROVE"_s));
        prompt.shown.clear();
        c.comando(*f);
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ_ALTROVE RENAME TO KQ03_DIFETTI"_s));
        const QStringList detti = prompt.messages();
        ASSERT_EQ(detti.size(), c.messaggi.size()) << detti.join(u'\n').toStdString();
        for (qsizetype i = 0; i < detti.size(); ++i)
            EXPECT_TRUE(detti[i].startsWith(c.messaggi[i])) << detti[i].toStdString();
    }
}

// A piece of the list deleted by another workstation since the list was
// read: "Stampa tutti i cartellini" says so and goes on with the next one,
// never printing (and storing) the piece before it a second time.
TEST_P(FrmManutDb, PrintAllPassesOverAPieceGoneMeanwhile)
{
    auto f = forma();
    carica(*f, kFrmManutDispo);
    f->chketic[2]->setChecked(false);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 7001"_s));
    f->CmdStampaTutti->click();
    QStringList stampate;
    for (const QString &pagina : stampanti.pagine(u"Stamp002"_s))
        stampate << pagina.section(u'|', 0, 1);
    EXPECT_EQ(stampate, (QStringList{u"Layout1|3"_s, u"Layout1|9002"_s}));
    EXPECT_TRUE(prompt.messages().join(u'\n').contains(u"7001"_s)) << prompt.messages().join(u'\n').toStdString();
    EXPECT_EQ(*f->pezzaInMano(), Amount(9002));
}

TEST_P(FrmManutDb, IdentityChangesReloadTheWorkOrder)
{
    auto f = forma();
    carica(*f, kFrmManutDispo);
    // Renumbering all: 1, 2, 3 in the former order, the form reloaded.
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    f->cmdRinumera->click();
    EXPECT_EQ(voci(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(*f->pezzaInMano(), Amount(1));
    EXPECT_EQ(f->ListDif->count(), 2);

    // One piece to a typed number.
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"50"_s);
    f->cmdRin->click();
    EXPECT_EQ(voci(f->ListPezze), (QStringList{u"2"_s, u"3"_s, u"50"_s}));
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 50"_s), u"2"_s);

    // Deleting the selected piece; No to the second question changes nothing.
    f->ListPezze->setCurrentRow(2);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::No);
    f->cmdDelPezze->click();
    EXPECT_EQ(f->ListPezze->count(), 3);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    f->cmdDelPezze->click();
    EXPECT_EQ(voci(f->ListPezze), (QStringList{u"2"_s, u"3"_s}));
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 50"_s), u"0"_s);

    // Unique codes regenerated: the piece in hand let go.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ03_DIFETTI SET KQ03_CODUNI = 0"_s));
    f->cmdrigenera->click();
    EXPECT_EQ(prompt.lastMessage(), u"FINE"_s);
    EXPECT_EQ(valore(u"SELECT KQ03_CODUNI FROM KQ03_DIFETTI"_s), u"703"_s);
    EXPECT_FALSE(f->pezzaInMano());
    EXPECT_FALSE(f->cmdSalva->isEnabled());
    EXPECT_EQ(f->txtCampo[10]->text(), QString()) << "the piece fields show none";
    EXPECT_EQ(f->ListPezze->count(), 2);
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
}

// The identity changes reload the work order or let the piece go: the
// edits of the piece in hand are stored first, never dropped with it.
TEST_P(FrmManutDb, IdentityChangesStoreTheEditsOfThePieceInHandFirst)
{
    const struct {
        const char *nome;
        std::function<void(ScriptedPromptService &, FrmManut &)> comando;
    } casi[] = {
        {"renumber the piece",
         [](ScriptedPromptService &p, FrmManut &f) {
             p.answer(Answer::Yes);
             p.answer(Answer::Yes);
             p.typeIn(u"50"_s);
             f.cmdRin->click();
         }},
        {"renumber all",
         [](ScriptedPromptService &p, FrmManut &f) {
             p.answer(Answer::Yes);
             p.answer(Answer::Yes);
             f.cmdRinumera->click();
         }},
        {"regenerate the unique codes", [](ScriptedPromptService &, FrmManut &f) { f.cmdrigenera->click(); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = forma();
        carica(*f, kFrmManutDispo);
        const QString nota = u"nota "_s + QString::fromLatin1(c.nome);
        f->txtCampo[21]->setText(nota);
        ASSERT_TRUE(f->modificata());
        c.comando(prompt, *f);
        EXPECT_EQ(valore(u"SELECT KQ02_COMMENTO FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 701"_s), nota);
    }
}

// Deleting or renumbering the piece in hand after another workstation saved
// it: refused, naming what it changed, nothing written; the piece is then
// held as stored, and the command asked again goes through.
TEST_P(FrmManutDb, IdentityChangesOverAnotherWorkstationsSaveAreRefused)
{
    const struct {
        const char *nome;
        std::function<void(ScriptedPromptService &, FrmManut &)> comando;
        QString comandoNonEseguito;
        QStringList dopo; // the list once it went through
    } casi[] = {
        {"delete the piece",
         [](ScriptedPromptService &p, FrmManut &f) {
             p.answer(Answer::Yes);
             p.answer(Answer::Yes);
             f.cmdDelPezze->click();
         },
         u"Eliminazione non eseguita"_s, {u"7001"_s, u"9002"_s}},
        {"renumber the piece",
         [](ScriptedPromptService &p, FrmManut &f) {
             p.answer(Answer::Yes);
             p.answer(Answer::Yes);
             p.typeIn(u"50"_s);
             f.cmdRin->click();
         },
         u"Rinumerazione non eseguita"_s, {u"50"_s, u"7001"_s, u"9002"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        auto f = forma();
        carica(*f, kFrmManutDispo);
        ASSERT_EQ(f->pezzaInMano().value_or(Amount()), Amount(3));
        // The other workstation saves the piece meanwhile.
        auto altra = forma();
        carica(*altra, kFrmManutDispo);
        altra->txtCampo[21]->setText(u"nota altrove"_s);
        ASSERT_TRUE(altra->cmdSalva_Click()) << prompt.lastMessage().toStdString();

        c.comando(prompt, *f);
        EXPECT_TRUE(prompt.lastMessage().startsWith(c.comandoNonEseguito)) << prompt.lastMessage().toStdString();
        EXPECT_TRUE(prompt.lastMessage().contains(u"nota altrove"_s)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(voci(f->ListPezze), (QStringList{u"3"_s, u"7001"_s, u"9002"_s}));
        EXPECT_EQ(pezza(3, u"KQ02_COMMENTO"_s), u"nota altrove"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 3"_s), u"2"_s);
        ASSERT_EQ(f->pezzaInMano().value_or(Amount()), Amount(3));
        EXPECT_EQ(f->txtCampo[21]->text(), u"nota altrove"_s) << "held as stored";

        c.comando(prompt, *f);
        EXPECT_EQ(voci(f->ListPezze), c.dopo) << prompt.lastMessage().toStdString();
    }
}

// "Rigenera progressivi" rewrites the codes that are wrong and leaves the
// others alone: a piece whose defects already bear its number is not
// written, and the workstation holding it open saves its edits over it;
// the piece whose codes were put right is refused there, as written.
TEST_P(FrmManutDb, RegeneratedCodesWriteOnlyThePiecesWhoseCodesWereWrong)
{
    const struct {
        int progressivo;
        bool salvata; // the edits of the workstation holding it are stored
    } casi[] = {
        {9002, true},
        {3, false}, // its codes were empty
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.progressivo);
        // Piece 9002's code right, piece 3's missing.
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ03_DIFETTI SET KQ03_CODUNI = CASE KQ03_COD_PROG WHEN 9002 THEN 703 "
                                       u"ELSE NULL END"_s));
        auto altra = forma();
        carica(*altra, kFrmManutDispo);
        altra->ListPezze->setCurrentRow(c.progressivo == 3 ? 0 : 2);
        ASSERT_EQ(altra->pezzaInMano().value_or(Amount()), Amount(c.progressivo));
        altra->txtCampo[21]->setText(u"nota"_s);

        auto f = forma();
        f->cmdrigenera->click();
        EXPECT_EQ(prompt.lastMessage(), u"FINE"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI d JOIN KQ02_PEZZE p ON p.KQ02_COD_NUMERO_KQ01 = "
                         u"d.KQ03_COD_NUMERO_KQ02 AND p.KQ02_COD_PROG = d.KQ03_COD_PROG "
                         u"WHERE d.KQ03_CODUNI IS DISTINCT FROM p.KQ02_NUM_PEZZA"_s),
                  u"0"_s);

        EXPECT_EQ(altra->cmdSalva_Click(), c.salvata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(pezza(c.progressivo, u"KQ02_COMMENTO"_s), c.salvata ? u"nota"_s : u"<null>"_s);
        EXPECT_EQ(altra->txtCampo[21]->text(), u"nota"_s) << "the typing kept";
    }
}

// The piece commands on a work order an importer stored with the one blank
// after its code (on the work order, its pieces and their defects, or on
// the work order alone): each finds the piece in hand where it was loaded
// and changes it there.
TEST_P(FrmManutDb, PieceCommandsOnAWorkOrderStoredWithABlankAfterItsCode)
{
    const struct {
        const char *nome;
        std::function<void(ScriptedPromptService &, FrmManut &)> comando;
        QStringList pezze;  // the list afterwards
        QString difetti;    // the defects of piece 701 afterwards
    } casi[] = {
        {"delete a defect",
         [](ScriptedPromptService &, FrmManut &f) {
             f.ListDif->setCurrentRow(1);
             f.cmdElimDifetto->click();
         },
         {u"3"_s, u"7001"_s, u"9002"_s}, u"1"_s},
        {"renumber the piece",
         [](ScriptedPromptService &p, FrmManut &f) {
             p.answer(Answer::Yes);
             p.answer(Answer::Yes);
             p.typeIn(u"50"_s);
             f.cmdRin->click();
         },
         {u"50"_s, u"7001"_s, u"9002"_s}, u"2"_s},
        {"delete the piece",
         [](ScriptedPromptService &p, FrmManut &f) {
             p.answer(Answer::Yes);
             p.answer(Answer::Yes);
             f.cmdDelPezze->click();
         },
         {u"7001"_s, u"9002"_s}, u"0"_s},
        {"renumber all",
         [](ScriptedPromptService &p, FrmManut &f) {
             p.answer(Answer::Yes);
             p.answer(Answer::Yes);
             f.cmdRinumera->click();
         },
         {u"1"_s, u"2"_s, u"3"_s}, u"2"_s},
    };
    for (const bool soloDispo : {false, true})
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        SCOPED_TRACE(soloDispo ? "the work order alone" : "the work order, its pieces and defects");
        // Each command on the work order as first stored.
        TearDown();
        SetUp();
        QList<const char *> aggiorna = {"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = KQ01_COD_NUMERO_KQ02 || ' '"};
        if (!soloDispo)
            aggiorna << "UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = KQ02_COD_NUMERO_KQ01 || ' '"
                     << "UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = KQ03_COD_NUMERO_KQ02 || ' '";
        for (const char *sql : aggiorna)
            ASSERT_TRUE(Query(conn()).exec(QString::fromLatin1(sql)));
        const QString codicePezze = soloDispo ? kFrmManutDispo : kFrmManutDispo + u' ';
        auto f = forma();
        carica(*f, kFrmManutDispo);
        ASSERT_EQ(f->pezzaInMano().value_or(Amount()), Amount(3));
        c.comando(prompt, *f);
        EXPECT_EQ(voci(f->ListPezze), c.pezze) << prompt.lastMessage().toStdString();
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI d JOIN KQ02_PEZZE p ON p.KQ02_COD_NUMERO_KQ01 = "
                         u"d.KQ03_COD_NUMERO_KQ02 AND p.KQ02_COD_PROG = d.KQ03_COD_PROG WHERE p.KQ02_NUM_PEZZA = 701 "
                         u"AND d.KQ03_COD_NUMERO_KQ02 = ?"_s,
                         {codicePezze}),
                  c.difetti);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 <> ?"_s, {codicePezze}), u"0"_s);
    }
}

// "Rinumera" to a number a piece of the same work order bears under the
// other spelling of its code (an importer's piece stored with the blank
// after it, or the station's without): refused, as for any piece of the
// list; the list would show the number twice.
TEST_P(FrmManutDb, RenumberingToTheNumberOfAPieceUnderTheOtherSpellingIsRefused)
{
    const struct {
        const char *nome;
        int riga;       // the list's row of the piece renumbered
        QString numero; // the number typed: the other piece's
    } casi[] = {
        {"the piece with the blank to the number of one without", 1, u"3"_s},
        {"the piece without the blank to the number of one with", 0, u"4"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // Each on the work order as first stored.
        TearDown();
        SetUp();
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kFrmManutDispo + u" "_s},
                                 {u"KQ02_COD_PROG"_s, Amount(4)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(704)}});
        auto f = forma();
        carica(*f, kFrmManutDispo);
        ASSERT_EQ(voci(f->ListPezze), (QStringList{u"3"_s, u"4"_s, u"7001"_s, u"9002"_s}));
        f->ListPezze->setCurrentRow(c.riga);
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        prompt.typeIn(c.numero);
        f->cmdRin->click();
        EXPECT_EQ(prompt.lastMessage(),
                  u"Non è possibile assegnare alla pezza il numero richiesto. Esiste già una pezza con quel numero"_s);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s, {Amount(c.numero.toInt())}),
                  u"1"_s);
        EXPECT_EQ(voci(f->ListPezze), (QStringList{u"3"_s, u"4"_s, u"7001"_s, u"9002"_s}));
    }
}

TZ_INSTANTIATE_DB_TEST(FrmManutDb);

} // namespace
} // namespace tz::pieces::manut_test
