// The delivery-note form's side buttons and lists: master data, searches, the
// customer's list, logistics, export, confirming and deleting notes.
#include "shipping/frmbolltest.h"

#include <QDir>
#include <QScopeGuard>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// A stand-in for the destinations form that closes as soon as it shows.
class FrmDestinaFinta : public QDialog {
public:
    inline static int aperte = 0;
    FrmDestinaFinta()
    {
        ++aperte;
        QTimer::singleShot(0, this, &QDialog::reject);
    }
};

TEST_P(FrmBollForm, DestinationsMasterData)
{
    RecordingShellService shell;
    FrmBoll f;
    FormRegistry::instance().unregister(u"FrmDestina"_s);
    FormRegistry::instance().registerForm(u"FrmDestina"_s, [](const QString &) { return new FrmDestinaFinta; });

    // No register: the outside program with "D", or the message naming it.
    f.cmdGest_Click();
    EXPECT_EQ(shell.count(u"program"_s), 0);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown.first().text.startsWith(u"Attenzione, manca il programma: "_s));
    EXPECT_EQ(prompt.shown.first().title, u"Gestione Anagrafica Destinatari"_s);
    m_folder->write(u"AnagrafZT.exe"_s, "x");
    f.cmdGest_Click();
    ASSERT_EQ(shell.count(u"program"_s), 1);
    EXPECT_EQ(shell.calls.first().arguments, QStringList{u"D"_s});

    // With the register, the program's own form.
    zerirad(u"Varie"_s, u"Destina"_s, u"S"_s);
    const int prima = FrmDestinaFinta::aperte;
    f.cmdGest_Click();
    EXPECT_EQ(FrmDestinaFinta::aperte, prima + 1);
    EXPECT_EQ(shell.count(u"program"_s), 1);
    FormRegistry::instance().unregister(u"FrmDestina"_s);
}

// A zerirad.ini that stands but cannot be read does not say whether a
// destination code is the register's or a customer's of the accounting
// package: the page says the read failed, rather than the name of another
// party, and the search opens neither.
TEST_P(FrmBollForm, ADestinationUnderASettingsFileThatCannotBeRead)
{
    zerirad(u"Varie"_s, u"Destina"_s, u"S"_s);
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 5}, {u"KQ37_RAGSOC"_s, u"MAGAZZINO NORD"_s}});
    FrmBoll f;
    f.setRif(3, u"5"_s);
    ASSERT_EQ(f.lbldescli2->text(), u"MAGAZZINO NORD"_s);
    QFile::remove(pathZeriradIni());
    ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
    f.setRif(3, u"05"_s);
    EXPECT_EQ(f.lbldescli2->text(), u"Lettura di zerirad.ini non riuscita"_s);
    prompt.shown.clear();
    f.CmdRicCli_Click(0);
    ASSERT_TRUE(QDir().rmdir(pathZeriradIni()));
    EXPECT_EQ(messaggi(), QStringList{u"Impossibile leggere zerirad.ini ([Varie] Destina): non si sa se la "
                                      "destinazione è un codice del registro delle destinazioni o un cliente."_s});
    EXPECT_EQ(f.rif(3), u"05"_s);
}

// Under a zerirad.ini that stands but cannot be read the form knows neither
// which register the destinations come from nor what kind of workstation it
// is on: each command says so and acts on nothing, rather than taking the
// file for one without its keys.
TEST_P(FrmBollForm, ASettingsFileThatCannotBeReadDecidesNothing)
{
    nota();
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"BR"_s}, {u"KQ20_RAGSOC"_s, u"BRT SPA"_s}});
    const struct {
        const char *caso;
        std::function<void(FrmBoll &)> clic;
        std::function<QString(FrmBoll &)> stato;
        QString atteso;
        QString messaggio;
    } casi[] = {
        // The destination column would show customers' names for register
        // codes, or the other way round.
        {"note search", [](FrmBoll &f) { f.txtCampo[4]->setText(u"12"_s); f.cmdCercaBolla_Click(); },
         [](FrmBoll &f) { return f.txtCampo[4]->text(); }, u"12"_s,
         u"Impossibile leggere zerirad.ini ([Varie] Destina): non si sa se la destinazione è un codice del "
         "registro delle destinazioni o un cliente."_s},
        // Neither kind of workstation: the commands of either kind are not
        // offered (the logistics movement among them), and it is said.
        {"activation", [](FrmBoll &f) { f.Form_Activate(); },
         [](FrmBoll &f) {
             QString r;
             for (const QWidget *w : {static_cast<QWidget *>(f.chkFor), static_cast<QWidget *>(f.CmdRicCli[2]),
                                      static_cast<QWidget *>(f.chkLogis), static_cast<QWidget *>(f.cmdTrovaDest),
                                      static_cast<QWidget *>(f.cmdLogi)})
                 r += w->isHidden() ? u'0' : u'1';
             return r;
         },
         u"00000"_s,
         u"Impossibile leggere zerirad.ini ([Zerirad] IdPezza, [Varie] Logistica): i comandi che dipendono dalla "
         "postazione restano nascosti."_s},
        // The carrier goes in by its name alone or with its whole block by
        // the kind of workstation: asked before the search, the field kept.
        {"carrier",
         [this](FrmBoll &f) {
             f.setRif(7, u"DHL"_s);
             dialoghi->scegli(u"BR"_s);
             f.cmdRicVet_Click(0);
         },
         [](FrmBoll &f) { return f.rif(7); }, u"DHL"_s,
         u"Impossibile leggere zerirad.ini ([Zerirad] IdPezza): non si sa se del vettore va scritto il solo nome "
         "o anche indirizzo e dati."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        FrmBoll f;
        prompt.shown.clear();
        dialoghi->ricerche.clear();
        QFile::remove(pathZeriradIni());
        ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
        c.clic(f);
        ASSERT_TRUE(QDir().rmdir(pathZeriradIni()));
        EXPECT_EQ(c.stato(f), c.atteso);
        EXPECT_EQ(messaggi(), QStringList{c.messaggio});
        EXPECT_TRUE(dialoghi->ricerche.isEmpty()) << "no search opened";
    }
}

TEST_P(FrmBollForm, ActivationFollowsTheWorkstation)
{
    const struct {
        QString idPezza, logistica;
        bool generale, logi;
    } casi[] = {{u"generale"_s, u"S"_s, true, true}, {u"VDR"_s, u"s"_s, false, false}};
    for (const auto &c : casi) {
        zerirad(u"Zerirad"_s, u"IdPezza"_s, c.idPezza);
        zerirad(u"Varie"_s, u"Logistica"_s, c.logistica);
        FrmBoll f;
        f.Form_Activate();
        EXPECT_EQ(!f.chkFor->isHidden(), c.generale);
        EXPECT_EQ(!f.chkLogis->isHidden(), c.generale);
        EXPECT_EQ(!f.CmdRicCli[2]->isHidden(), c.generale);
        EXPECT_EQ(!f.cmdTrovaDest->isHidden(), !c.generale);
        EXPECT_EQ(!f.cmdLogi->isHidden(), c.logi);
    }
}

TEST_P(FrmBollForm, SearchButtonsFillTheirBoxes)
{
    nota();
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"BR"_s}, {u"KQ20_RAGSOC"_s, u"BRT SPA"_s}});
    // A code kept under both spellings: two carriers, the one with the blank first.
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"DH "_s}, {u"KQ20_RAGSOC"_s, u"DHL IMPORT"_s}});
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"DH"_s}, {u"KQ20_RAGSOC"_s, u"DHL EXPRESS"_s}});
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 4}, {u"KQ37_RAGSOC"_s, u"MAGAZZINO"_s}});
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 31},
                               {u"CG16_RAGSOANAG"_s, u" ROSSI SRL "_s},
                               {u"CG16_RAGSOANAGEX"_s, u"DIVISIONE TESSUTI"_s},
                               {u"CG16_INDIRIZZO"_s, u"VIA B 2"_s},
                               {u"CG16_CAP"_s, u"22100"_s},
                               {u"CG16_CITTA"_s, u"COMO"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 100},
                              {u"CG44_TIPOCF"_s, 0},
                              {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                              {u"CG44_CODICE_CG16"_s, 31}});
    const auto indirizzo = [](FrmBoll &f) {
        QStringList r;
        for (int i = 28; i <= 34; ++i)
            r << f.rif(i);
        return r.join(u'|');
    };
    FrmBoll f;
    f.setRif(3, u"9"_s);
    const struct {
        const char *caso;
        QString destina; // zerirad [Varie] Destina
        std::function<void(FrmBoll &)> clic;
        QStringList scelte; // the search dialogs' answers, in order
        std::function<QString(FrmBoll &)> campo;
        QString atteso;
    } casi[] = {
        {"customer of a new note", u""_s, [](FrmBoll &f) { f.CmdRicCli_Click(1); }, {u"100"_s},
         [](FrmBoll &f) { return f.txtCampo[0]->text(); }, u"100"_s},
        {"customer search cancelled leaves the box", u""_s, [](FrmBoll &f) { f.CmdRicCli_Click(1); }, {},
         [](FrmBoll &f) { return f.txtCampo[0]->text(); }, u"100"_s},
        {"destination from the accounting customers", u""_s, [](FrmBoll &f) { f.CmdRicCli_Click(0); }, {u"31"_s},
         [](FrmBoll &f) { return f.rif(3); }, u"31"_s},
        {"that search cancelled leaves the destination", u""_s, [](FrmBoll &f) { f.CmdRicCli_Click(0); }, {},
         [](FrmBoll &f) { return f.rif(3); }, u"31"_s},
        {"destination from the register", u"S"_s, [](FrmBoll &f) { f.CmdRicCli_Click(0); }, {u"4"_s},
         [](FrmBoll &f) { return f.lbldescli2->text(); }, u"MAGAZZINO"_s},
        {"register search cancelled leaves the destination", u"S"_s, [](FrmBoll &f) { f.CmdRicCli_Click(0); },
         {}, [](FrmBoll &f) { return f.rif(3); }, u"4"_s},
        {"first carrier", u""_s, [](FrmBoll &f) { f.cmdRicVet_Click(0); }, {u"BR"_s},
         [](FrmBoll &f) { return f.rif(7); }, u"BRT SPA\r\r\r\r"_s},
        {"second carrier chosen with the blank its code is kept with", u""_s,
         [](FrmBoll &f) { f.cmdRicVet_Click(1); }, {u"DH "_s}, [](FrmBoll &f) { return f.rif(8); },
         u"DHL IMPORT\r\r\r\r"_s},
        {"second carrier chosen without it", u""_s, [](FrmBoll &f) { f.cmdRicVet_Click(1); }, {u"DH"_s},
         [](FrmBoll &f) { return f.rif(8); }, u"DHL EXPRESS\r\r\r\r"_s},
        {"note search", u""_s, [](FrmBoll &f) { f.txtCampo[1]->setText(u"2025"_s); f.cmdCercaBolla_Click(); },
         {u"7"_s}, [](FrmBoll &f) { return f.txtCampo[4]->text(); }, u"7"_s},
        {"note search cancelled empties the number", u""_s, [](FrmBoll &f) { f.cmdCercaBolla_Click(); }, {},
         [](FrmBoll &f) { return f.txtCampo[4]->text(); }, u""_s},
        {"customer of the issued notes lists them", u""_s,
         [](FrmBoll &f) {
             f.txtCampo[2]->setText(u"2025"_s);
             f.cmdCerca2_Click();
         },
         {u"100"_s}, [](FrmBoll &f) { return f.txtCampo[3]->text() + u'/' + QString::number(f.ListPL->count()); },
         u"100/1"_s},
        {"that search cancelled leaves customer and list", u""_s,
         [](FrmBoll &f) {
             f.ListPL->addItem(u"x"_s);
             f.cmdCerca2_Click();
         },
         {}, [](FrmBoll &f) { return f.txtCampo[3]->text() + u'/' + QString::number(f.ListPL->count()); },
         u"100/2"_s},
        {"customer beside the note number", u""_s, [](FrmBoll &f) { f.cmdCerca3_Click(); }, {u"100"_s},
         [](FrmBoll &f) { return f.txtCampo[5]->text(); }, u"100"_s},
        {"that search cancelled leaves the box", u""_s, [](FrmBoll &f) { f.cmdCerca3_Click(); }, {},
         [](FrmBoll &f) { return f.txtCampo[5]->text(); }, u"100"_s},
        {"list from earlier notes cancelled, then a reprint search cancelled: start page", u""_s,
         [](FrmBoll &f) {
             f.TabSele->setCurrentIndex(3);
             f.cmdRistampaConEle_Click();
         },
         {}, [](FrmBoll &f) { return QString::number(f.TabSele->currentIndex()); }, u"0"_s},
        {"supplementary address from a customer: name, second name, address, an empty line, no country",
         u""_s, [](FrmBoll &f) { f.CmdRicCli_Click(2); }, {u"100"_s}, indirizzo,
         u"ROSSI SRL|DIVISIONE TESSUTI|VIA B 2||22100|COMO|"_s},
        // A search cancelled, or a customer whose address is not there, is no
        // address chosen: what the boxes held is kept, not stored emptied.
        {"that search cancelled leaves the seven boxes as they were", u""_s,
         [](FrmBoll &f) {
             f.setRif(33, u"PRATO"_s);
             f.CmdRicCli_Click(2);
         },
         {}, indirizzo, u"ROSSI SRL|DIVISIONE TESSUTI|VIA B 2||22100|PRATO|"_s},
        {"a customer not in the accounting package leaves them too", u""_s,
         [](FrmBoll &f) { f.CmdRicCli_Click(2); }, {u"555"_s}, indirizzo,
         u"ROSSI SRL|DIVISIONE TESSUTI|VIA B 2||22100|PRATO|"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        zerirad(u"Varie"_s, u"Destina"_s, c.destina);
        for (const QString &v : c.scelte)
            dialoghi->scegli(v);
        c.clic(f);
        EXPECT_EQ(c.campo(f), c.atteso);
    }
    // The searches asked: each with its caption.
    QStringList titoli, clienti;
    for (const auto &r : dialoghi->ricerche) {
        titoli << r.second.pCaption;
        if (r.second.pCaption == u"Trova CLIENTE"_s)
            clienti << r.second.pWhere;
    }
    EXPECT_TRUE(titoli.contains(u"Trova Bolla"_s));
    EXPECT_TRUE(titoli.contains(u"Trova vettore"_s));
    // The customer of a new note or of the issued notes' searches is never
    // one of the codes from 70000 up; the destination may be any customer.
    QList<bool> sotto70000;
    for (const QString &w : clienti)
        sotto70000 << w.contains(u"CG44_CLIFOR < 70000"_s);
    EXPECT_EQ(sotto70000, (QList<bool>{true, true, false, false, true, true, true, true, false, false, false}));
}

TEST_P(FrmBollForm, CustomerListLoadsEverySelectedNote)
{
    nota();
    FrmBoll f;
    f.txtCampo[2]->setText(u"2025"_s);
    f.txtCampo[3]->setText(u"100"_s);
    f.CaricaBolleCliente();
    ASSERT_EQ(f.ListPL->count(), 1);
    EXPECT_EQ(f.ListPL->item(0)->text().left(12), u"7           "_s);
    f.StampaSel_Click(); // nothing selected: nothing loaded
    EXPECT_EQ(f.TabSele->currentIndex(), 0);
    // "Sel. tutto" and "Desel. tutto" of the customer's list.
    auto *tutto = f.findChild<QPushButton *>(u"cmdSelTutto"_s);
    auto *niente = f.findChild<QPushButton *>(u"cmdDeselTutto"_s);
    ASSERT_TRUE(tutto && niente);
    EXPECT_FALSE(tutto->isHidden());
    tutto->click();
    EXPECT_EQ(f.ListPL->selectedItems().size(), 1);
    niente->click();
    EXPECT_EQ(f.ListPL->selectedItems().size(), 0);
    f.ListPL->item(0)->setSelected(true);
    prompt.answer(Answer::No);
    f.StampaSel_Click();
    EXPECT_EQ(f.TabSele->currentIndex(), 3);
    EXPECT_EQ(f.txtPkgList[0]->text(), u"7"_s);
    // A blank year or customer keeps the list as it was, without a word.
    for (const auto &[anno, cliente] : {std::pair{u" "_s, u"100"_s}, std::pair{u"2025"_s, u" "_s}}) {
        f.txtCampo[2]->setText(anno);
        f.txtCampo[3]->setText(cliente);
        prompt.shown.clear();
        f.CaricaBolleCliente();
        EXPECT_EQ(f.ListPL->count(), 1);
        EXPECT_TRUE(messaggi().isEmpty());
        // Enter in either box asks the same, with the same silence.
        for (QLineEdit *casella : {f.txtCampo[2], f.txtCampo[3]}) {
            QTest::keyClick(casella, Qt::Key_Return);
            EXPECT_EQ(f.ListPL->count(), 1);
            EXPECT_TRUE(messaggi().isEmpty());
        }
    }
    // With both filled, Enter in the customer box reads the list again.
    f.ListPL->clear();
    f.txtCampo[2]->setText(u"2025"_s);
    f.txtCampo[3]->setText(u"100"_s);
    QTest::keyClick(f.txtCampo[3], Qt::Key_Return);
    EXPECT_EQ(f.ListPL->count(), 1);
}

// Several notes picked in the customer's list: each is loaded in the list's
// order with its own questions, under the year the box holds at the click.
TEST_P(FrmBollForm, EverySelectedNoteIsLoadedUnderTheYearOfTheClick)
{
    nota();
    const int64_t l = lista(u"5"_s, u"8"_s, u"2025"_s);
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s}, {u"KQ02_COD_PROG"_s, 8},
                             {u"KQ02_NUM_PEZZA"_s, 8}, {u"KQ02_NUM_PACKL_KQ04"_s, l}});
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"8"_s}, {u"KQ16_ANNO"_s, u"2025"_s},
                                   {u"KQ16_DATA"_s, QDate(2025, 3, 4)}});
    const QString ricalcolo = u"Si desidera ricalcolare i pesi e il numero dei colli?"_s;
    const struct {
        const char *caso;
        QString annoAlClic;
        QStringList messaggi;
        QString numero; // the note on the page afterwards
        int pagina;
    } casi[] = {
        {"both notes, one question each, the second on the page", u"2025"_s, {ricalcolo, ricalcolo}, u"7"_s, 3},
        {"the year changed after the list was read", u"2024"_s,
         {u"Dati non presenti."_s, u"Dati non presenti."_s}, u""_s, 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        FrmBoll f;
        f.txtCampo[2]->setText(u"2025"_s);
        f.txtCampo[3]->setText(u"100"_s);
        f.CaricaBolleCliente();
        ASSERT_EQ(f.ListPL->count(), 2);
        EXPECT_EQ(f.numeriListPL.value(0), u"8"_s);
        for (int i = 0; i < f.ListPL->count(); ++i)
            f.ListPL->item(i)->setSelected(true);
        f.txtCampo[2]->setText(c.annoAlClic);
        prompt.shown.clear();
        for (int i = 0; i < c.messaggi.size(); ++i)
            prompt.answer(Answer::No);
        f.StampaSel_Click();
        EXPECT_EQ(messaggi(), c.messaggi);
        EXPECT_EQ(f.txtPkgList[0]->text(), c.numero);
        EXPECT_EQ(f.TabSele->currentIndex(), c.pagina);
    }
}

// "Movimenta logistica" ticked: each of the page's three buttons runs the
// grouped stock movement first; once the note's pieces are in stock every
// press says so again and then does its own work.
TEST_P(FrmBollForm, TickedLogisticsRunsBeforeEveryPageButton)
{
    nota();
    {
        // The work order's design and colour, by which the movement groups.
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_DISEGNO = 'D9', KQ01_COLORE = 'C1'"_s))
            << q.lastError().toStdString();
    }
    FrmBoll f;
    prompt.answer(Answer::No); // no recalculation
    f.CaricaBolla(7, 2025);
    ASSERT_EQ(f.txtPkgList[0]->text(), u"7"_s);
    f.chkLogis->setChecked(true);
    const QString gia = u"Le pezze sono già state messe a magazzino"_s;
    const struct {
        const char *caso;
        QList<Answer> risposte;
        QStringList messaggi;
        bool altriDati; // the "Altri dati" frame afterwards
    } casi[] = {
        {"first press: the movement is asked and made", {Answer::Yes},
         {u"Creo il movimento di logistica?"_s, u"Movimento creato"_s}, true},
        {"second press: already in stock", {}, {gia}, false},
        {"third press: said again", {}, {gia}, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        prompt.shown.clear();
        for (Answer a : c.risposte)
            prompt.answer(a);
        f.cmdEsegue_Click(2);
        EXPECT_EQ(messaggi(), c.messaggi);
        EXPECT_EQ(!f.frmSCR->isHidden(), c.altriDati);
    }
}

TEST_P(FrmBollForm, ChecksAndHeadMaintenanceOpenTheGrid)
{
    nota();
    FrmBoll f;
    const struct {
        const char *caso;
        QString numero;
        std::optional<Answer> risposta;
        std::function<void(FrmBoll &)> clic;
        QString caption; // empty: no grid
        bool conElimina;
        QString anno = u"2025"_s;
    } casi[] = {
        {"work orders of no number", u""_s, {}, [](FrmBoll &f) { f.cmdVerificaDispo_Click(); }, u""_s, false},
        // No number, nothing to check: the year is not looked at, nor told.
        {"work orders of no number, year not one", u""_s, {}, [](FrmBoll &f) { f.cmdVerificaDispo_Click(); }, u""_s,
         false, u"2x"_s},
        {"pieces of number 0, year empty", u"0"_s, {}, [](FrmBoll &f) { f.cmdVerificaPezze_Click(); }, u""_s, false,
         u""_s},
        {"work orders", u"7"_s, {}, [](FrmBoll &f) { f.cmdVerificaDispo_Click(); },
         u"Disposizioni contenute nella bolla corrente"_s, false},
        {"pieces of number 0", u"0"_s, {}, [](FrmBoll &f) { f.cmdVerificaPezze_Click(); }, u""_s, false},
        {"pieces", u"7"_s, {}, [](FrmBoll &f) { f.cmdVerificaPezze_Click(); }, u"Pezze evase con la bolla corrente"_s,
         false},
        {"maintenance refused", u""_s, Answer::No, [](FrmBoll &f) { f.frmGest_Click(); }, u""_s, false},
        {"maintenance", u""_s, Answer::Yes, [](FrmBoll &f) { f.frmGest_Click(); },
         u"Gestione avanzata intestazione bolle"_s, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        dialoghi->griglie.clear();
        prompt.shown.clear();
        f.txtCampo[1]->setText(c.anno);
        f.txtCampo[4]->setText(c.numero);
        if (c.risposta)
            prompt.answer(*c.risposta);
        c.clic(f);
        if (c.caption.isEmpty()) {
            EXPECT_TRUE(dialoghi->griglie.isEmpty());
            if (!c.risposta) {
                EXPECT_TRUE(messaggi().isEmpty());
            }
        } else {
            ASSERT_EQ(dialoghi->griglie.size(), 1);
            EXPECT_EQ(dialoghi->griglie.first().caption, c.caption);
            EXPECT_EQ(dialoghi->griglie.first().conElimina, c.conElimina);
        }
    }
}

// The years of the issued notes' page take digits only: every command that
// reads one refuses letters with a message before it asks, loads, opens or
// deletes anything.
TEST_P(FrmBollForm, TheNotesYearBoxesRefuseLetters)
{
    nota();
    const struct {
        const char *caso;
        int campo; // the year box the command reads
        std::function<void(FrmBoll &)> clic;
    } casi[] = {
        {"reprint", 1, [](FrmBoll &f) { f.CmdStmp_Click(); }},
        {"delete", 1, [](FrmBoll &f) { f.cmdDelBoll_Click(); }},
        {"work orders", 1, [](FrmBoll &f) { f.cmdVerificaDispo_Click(); }},
        {"pieces", 1, [](FrmBoll &f) { f.cmdVerificaPezze_Click(); }},
        {"invoices", 1, [](FrmBoll &f) { f.cmdFattu_Click(); }},
        {"customer's notes", 2, [](FrmBoll &f) { f.CaricaBolleCliente(); }},
        {"delete the selected", 2, [](FrmBoll &f) { f.cmddel2_Click(); }},
    };
    for (const auto &c : casi) {
        for (const QString &anno : {u"2x"_s, u"x2025"_s, u"20,25"_s}) {
            SCOPED_TRACE(std::string(c.caso) + " " + anno.toStdString());
            FrmBoll f;
            f.txtCampo[4]->setText(u"7"_s);
            f.txtCampo[3]->setText(u"100"_s);
            f.txtCampo[c.campo]->setText(anno);
            prompt.shown.clear();
            dialoghi->griglie.clear();
            c.clic(f);
            EXPECT_EQ(messaggi(), QStringList{u"Il campo \"Anno\" vuole un anno da 1 a 9999, solo cifre"_s});
            EXPECT_TRUE(dialoghi->griglie.isEmpty());
            EXPECT_EQ(f.txtCampo[c.campo]->text(), anno);
        }
    }
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s) && q.next());
    EXPECT_EQ(NullInValuta(q.value(0)), Amount(1));
}

// "Stampa" with "Esporta" ticked writes the Gamma file of the typed note and
// prints nothing; the boxes are read as numbers, so a year that is empty or
// not one finds no packing list: no file and no message.
TEST_P(FrmBollForm, ExportTickedWritesTheGammaFileWithoutCheckingTheYear)
{
    nota();
    const struct {
        const char *anno;
        bool scritto;
    } casi[] = {{"2025", true}, {"x2025", false}, {"", false}, {"20,25", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.anno);
        QFile::remove(m_folder->file(u"BollaGamma.txt"_s));
        FrmBoll f;
        f.chkEsportaBolla->setChecked(true);
        f.txtCampo[4]->setText(u"7"_s);
        f.txtCampo[1]->setText(QString::fromLatin1(c.anno));
        prompt.shown.clear();
        dialoghi->griglie.clear();
        f.CmdStmp_Click();
        EXPECT_EQ(messaggi(), QStringList());
        EXPECT_EQ(QFile::exists(m_folder->file(u"BollaGamma.txt"_s)), c.scritto);
        EXPECT_EQ(f.TabSele->currentIndex(), 0); // no reprint
    }
}

// "Riepilogo fatture": the note typed with blanks around its number, its
// work order's pieces summed per invoice in the summary's preview.
TEST_P(FrmBollForm, InvoiceSummaryOfTheTypedNote)
{
    nota();
    rpt::RecordingSink sink;
    rpt::OutputSink *prima = reports::setLauncherSink(&sink);
    FrmBoll f;
    f.txtCampo[4]->setText(u" 7 "_s);
    f.txtCampo[1]->setText(u"2025"_s);
    f.cmdFattu_Click();
    reports::setLauncherSink(prima);
    EXPECT_EQ(messaggi(), QStringList());
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
    const rpt::Document &d = sink.calls.back().document;
    EXPECT_EQ(rpt::texts(d, u"lblIntesta"_s), QStringList{u"Dettaglio DDT 7/2025"_s});
    EXPECT_EQ(rpt::texts(d, u"Field4"_s), QStringList{u"ART1"_s});
    EXPECT_EQ(rpt::texts(d, u"Field6"_s), QStringList{u"20,00"_s});
}

TEST_P(FrmBollForm, PiecesWithoutAHeadShowEmptyBoxes)
{
    nota();
    zerirad(u"Portale"_s, u"DDT"_s, u"P-"_s);
    // A list on note 9 whose head was removed through the maintenance grid.
    const int64_t l = lista(u"4"_s, u"9"_s, u"2025"_s);
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s}, {u"KQ02_COD_PROG"_s, 9},
                             {u"KQ02_NUM_PACKL_KQ04"_s, l}});
    FrmBoll f;
    f.txtCampo[4]->setText(u"9"_s);
    f.txtCampo[1]->setText(u"2025"_s);
    f.CmdStmp_Click();
    EXPECT_EQ(f.TabSele->currentIndex(), 3);
    EXPECT_EQ(f.txtPkgList[0]->text(), u"9"_s);
    EXPECT_EQ(f.txtPkgList[2]->text(), u""_s);
    EXPECT_EQ(f.txtPdfPortale->text(), u"P-2025-000009.pdf"_s);
    EXPECT_EQ(f.txtDecodDestinatario->text(), u""_s); // no head to join the year on
    EXPECT_EQ(f.rif(6), u""_s);
    EXPECT_FALSE(f.testa.has_value());
    EXPECT_FALSE(f.salvaPagina());
    EXPECT_EQ(messaggi(), QStringList());
}

TEST_P(FrmBollForm, ConfirmCreatesTheNoteAndLoadsIt)
{
    nota();
    // List "2" gets a piece, "4" to "6" one each; "RNL3" has none.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = (SELECT KQ04_NUM_PACKL_KQ02 FROM "
                       "KQ04_PACKINGLIST WHERE KQ04_NUMERO = '2') WHERE KQ02_COD_PROG = 2"_s));
    for (int n = 4; n <= 6; ++n)
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s}, {u"KQ02_COD_PROG"_s, n},
                                 {u"KQ02_NUM_PEZZA"_s, n}, {u"KQ02_PESO_NETTO"_s, 5},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, lista(QString::number(n), u"0"_s, QString())}});
    zerirad(u"Portale"_s, u"DDT"_s, m_folder->path() + u"/DDT"_s);
    RecordingShellService shell;
    const QDate oggi = QDate::currentDate();
    const QString anno = QString::number(oggi.year());
    const QString ricalcolo = u"Si desidera ricalcolare i pesi e il numero dei colli?"_s;
    const struct {
        const char *caso;
        QStringList spuntate; // the ticked lists
        bool unoPerLista;
        bool copiaRimasta; // a portal copy of the next number left from an earlier note, opened
        int pagina;
        QStringList messaggi;
        QString creata; // the note on the lists ticked afterwards
    } casi[] = {
        {"one note for the ticked lists, loaded", {u"2"_s}, false, false, 3, {ricalcolo}, u"1"_s},
        {"nothing ticked", {}, false, false, 1, {u"Nessun packinglist selezionato"_s}, {}},
        {"a list without pieces: created, told, the list page stays", {u"RNL3"_s}, false, false, 1,
         {u"Dati non presenti."_s}, u"2"_s},
        {"a copy left under the new number opened instead, the note created", {u"4"_s}, false, true, 1, {},
         u"3"_s},
        {"one note per list: numbers told, the start page", {u"5"_s, u"6"_s}, true, false, 0,
         {u"Sono state create le bolle numero:  4; 5;"_s}, u"4"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        FrmBoll f;
        f.txtCampo[0]->setText(u"100"_s);
        f.cmdAvanti1_Click();
        for (int i = 0; i < f.LstDispo->topLevelItemCount(); ++i) {
            QTreeWidgetItem *it = f.LstDispo->topLevelItem(i);
            it->setCheckState(0, c.spuntate.contains(it->text(0)) ? Qt::Checked : Qt::Unchecked);
        }
        f.chkddtxpl->setChecked(c.unoPerLista);
        shell.calls.clear();
        const QString copia = m_folder->path() + u"/DDT%1-%2.pdf"_s.arg(anno, c.creata.rightJustified(6, u'0'));
        if (c.copiaRimasta) {
            QFile file(copia);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            dialoghi->rispondi(0); // "pdf"
        }
        prompt.shown.clear();
        prompt.answer(Answer::No);
        f.cmdFINE_Click();
        EXPECT_EQ(f.TabSele->currentIndex(), c.pagina);
        EXPECT_EQ(messaggi(), c.messaggi);
        EXPECT_EQ(shell.count(u"url"_s), c.copiaRimasta ? 1 : 0);
        for (const QString &l : c.spuntate) {
            Query b(conn());
            ASSERT_TRUE(b.exec(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = ?"_s, {l}) && b.next());
            EXPECT_EQ(NullInTesto(b.value(0)), c.unoPerLista ? QString::number(c.creata.toInt() + int(c.spuntate.indexOf(l)))
                                                    : c.creata)
                << l.toStdString();
        }
        if (c.pagina == 3) {
            EXPECT_EQ(f.txtPkgList[0]->text(), c.creata);
            EXPECT_EQ(f.txtPkgList[1]->text(), anno);
            EXPECT_EQ(f.txtPkgList[2]->text(), oggi.toString(u"dd/MM/yyyy"_s));
            EXPECT_EQ(f.rif(6), u"RESO LAVORATO"_s);
            EXPECT_TRUE(f.optPorto[1]->isChecked());
            EXPECT_TRUE(f.optTrasportoCura[1]->isChecked());
        }
        QFile::remove(copia);
    }
}

// The ticked rows name the lists that were listed: a list deleted since and
// a new one made under its number for another customer is not that list,
// and the note takes none of that customer's.
TEST_P(FrmBollForm, ConfirmTakesOnlyTheListsThatWereListed)
{
    nota();
    FrmBoll f;
    f.txtCampo[0]->setText(u"100"_s);
    f.cmdAvanti1_Click();
    ASSERT_EQ(f.TabSele->currentIndex(), 1);
    for (int i = 0; i < f.LstDispo->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = f.LstDispo->topLevelItem(i);
        it->setCheckState(0, it->text(0) == u"2"_s ? Qt::Checked : Qt::Unchecked);
    }
    // Meanwhile, at another office.
    ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '2'"_s));
    ASSERT_TRUE(RecordWriter(u"KQ04_PACKINGLIST"_s)
                    .insert(conn(), {{u"KQ04_NUMERO"_s, u"2"_s},
                                     {u"KQ04_ANNO"_s, u"2025"_s},
                                     {u"KQ04_DATA"_s, QDate(2025, 3, 4)},
                                     {u"KQ04_DESTINATAR"_s, u"200"_s},
                                     {u"KQ04_N_BOLLA"_s, u"0"_s}})
                    .ok);
    prompt.shown.clear();
    f.cmdFINE_Click();
    EXPECT_EQ(messaggi(), QStringList{u"Il packing list 2/2025 non esiste più: bolla non creata."_s});
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_DESTINATAR = '200'"_s) && q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"0"_s);
    Query t(conn());
    ASSERT_TRUE(t.exec(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s) && t.next());
    EXPECT_EQ(NullInLong(t.value(0)), 1); // note 7 alone
}

// A zerirad.ini that stands but cannot be read (here a folder) is no file
// without the tube weight: a new note, or a note's weights recalculated,
// would weigh every tube at 0.4 kg. Nothing is weighed, and the clerk told.
TEST_P(FrmBollForm, ATubeWeightThatCannotBeReadWeighsNoNote)
{
    nota();
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
    const QString illeggibile = u"Impossibile leggere zerirad.ini ([Zerirad] PesoTubo): il peso del tubo di ogni "
                                "pezza non è noto e i pesi della bolla non sono stati calcolati."_s;
    const struct {
        const char *caso;
        bool nuova; // a new note of list 2, else note 7 loaded again with Yes to the recalculation
        bool unoPerLista;
    } casi[] = {
        {"one note for the ticked lists", true, false},
        {"one note per list", true, true},
        {"the recalculation of a loaded note", false, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        FrmBoll f;
        prompt.shown.clear();
        if (c.nuova) {
            f.txtCampo[0]->setText(u"100"_s);
            f.cmdAvanti1_Click();
            for (int i = 0; i < f.LstDispo->topLevelItemCount(); ++i) {
                QTreeWidgetItem *it = f.LstDispo->topLevelItem(i);
                it->setCheckState(0, it->text(0) == u"2"_s ? Qt::Checked : Qt::Unchecked);
            }
            f.chkddtxpl->setChecked(c.unoPerLista);
            f.cmdFINE_Click();
        } else {
            f.txtCampo[4]->setText(u"7"_s);
            f.txtCampo[1]->setText(u"2025"_s);
            prompt.answer(Answer::Yes);
            f.CmdStmp_Click();
        }
        EXPECT_EQ(messaggi(), QStringList{illeggibile});
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT COUNT(*), MAX(KQ16_COLLI), MAX(KQ16_PESOLORDO) FROM KQ16_BROGLIACCIO"_s) && q.next());
        EXPECT_EQ(NullInLong(q.value(0)), 1); // note 7 alone
        EXPECT_TRUE(q.value(1).isNull());
        EXPECT_TRUE(q.value(2).isNull());
        Query l(conn());
        ASSERT_TRUE(l.exec(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '2'"_s) && l.next());
        EXPECT_EQ(NullInTesto(l.value(0)), u"0"_s);
    }
}

// Nor is a zerirad.ini that cannot be read a portal prefix of nothing: the
// note's portal copy would be looked for, offered, written and mailed in
// the program folder, where a file of that name may be another copy.
TEST_P(FrmBollForm, APortalPrefixThatCannotBeReadNamesNoCopy)
{
    nota();
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
    QFile estranea(m_folder->path() + u"/2025-000007.pdf"_s);
    ASSERT_TRUE(estranea.open(QIODevice::WriteOnly));
    estranea.close();
    FrmBoll f;
    QStringList mail;
    f.serviziStampa.mail = [&](const QString &pdf, const QString &n, const QString &a) { mail << pdf << n << a; };
    f.txtCampo[4]->setText(u"7"_s);
    f.txtCampo[1]->setText(u"2025"_s);
    f.CmdStmp_Click();
    EXPECT_EQ(f.TabSele->currentIndex(), 3);
    // No offer of the stray file, and no name.
    EXPECT_TRUE(dialoghi->domande.isEmpty());
    EXPECT_EQ(f.txtPdfPortale->text(), QString());
    // The print says it cannot read the settings; the mail form still
    // opens, with no copy to attach.
    f.chkPDFMail->setChecked(true);
    f.cmdEsegue_Click(0);
    EXPECT_EQ(mail, (QStringList{QString(), u"7"_s, u"2025"_s}));
}

// A number change refused stays open for a correction: the boxes stay
// unlocked and "ok" shown (a number taken shows the stored one again);
// only a change made closes it.
TEST_P(FrmBollForm, ARefusedNumberChangeStaysOpen)
{
    nota();
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"8"_s}, {u"KQ16_ANNO"_s, u"2025"_s},
                                   {u"KQ16_DATA"_s, QDate(2025, 3, 4)}});
    const struct {
        const char *caso;
        QString numero, data; // typed
        bool aperta;
        QString numeroDopo;   // the number box afterwards
        // TarnoZT.ini stands but cannot be read: whether the installation
        // checks the note's dates against its work orders is not known.
        bool tarnoIlleggibile = false;
    } casi[] = {
        {"a number taken", u"8"_s, u"03/03/2025"_s, true, u"7"_s},
        {"a date that is no date", u"9"_s, u"31/02/2025"_s, true, u"9"_s},
        {"TarnoZT.ini that cannot be read", u"9"_s, u"03/03/2025"_s, true, u"9"_s, true},
        {"a free number", u"9"_s, u"03/03/2025"_s, false, u"9"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        if (c.tarnoIlleggibile) {
            ASSERT_TRUE(QDir().mkpath(pathTarnoIni()));
        }
        const auto ripristina = qScopeGuard([&] {
            if (c.tarnoIlleggibile)
                QDir().rmdir(pathTarnoIni());
        });
        FrmBoll f;
        f.txtPkgList[0]->setText(u"7"_s);
        f.txtPkgList[1]->setText(u"2025"_s);
        f.txtPkgList[2]->setText(u"03/03/2025"_s);
        for (QLineEdit *e : f.txtPkgList)
            EXPECT_EQ(e->palette().color(QPalette::Base), QColor(224, 224, 224));
        prompt.answer(Answer::Yes);
        f.txtPkgList_DblClick();
        ASSERT_FALSE(f.CmdModiNum->isHidden());
        f.txtPkgList[0]->setText(c.numero);
        f.txtPkgList[2]->setText(c.data);
        f.CmdModiNum_Click();
        EXPECT_EQ(f.txtPkgList[0]->text(), c.numeroDopo);
        EXPECT_EQ(f.CmdModiNum->isHidden(), !c.aperta);
        // Refused, the note keeps its number.
        EXPECT_EQ(bolle::righeTesta(conn(), u"7"_s, u"2025"_s)->isEmpty(), !c.aperta);
        for (QLineEdit *e : f.txtPkgList) {
            EXPECT_EQ(e->isReadOnly(), !c.aperta);
            // Locked boxes are grey.
            EXPECT_EQ(e->palette().color(QPalette::Base) == QColor(224, 224, 224), !c.aperta);
        }
    }
}

TEST_P(FrmBollForm, DeletedOrRenumberedNoteLosesItsPortalCopy)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    zerirad(u"Portale"_s, u"DDT"_s, cartella.path() + u"/DDT"_s);
    const QString copia7 = cartella.path() + u"/DDT2025-000007.pdf"_s;
    const struct {
        const char *caso;
        bool rinumera; // else delete
        QList<Answer> risposte;
        bool copiaResta;
        QString testaResta; // number of the head afterwards, empty when gone
    } casi[] = {
        {"deletion answered No at the first question", false, {Answer::No}, true, u"7"_s},
        {"deletion answered No at the second question", false, {Answer::Yes, Answer::No}, true, u"7"_s},
        {"deletion confirmed", false, {Answer::Yes, Answer::Yes}, false, QString()},
        {"number changed", true, {}, false, u"8"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ04_PACKINGLIST"_s));
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ16_BROGLIACCIO"_s));
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ01_SCHEDE"_s));
        nota();
        QFile f(copia7);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        FrmBoll f7;
        for (Answer a : c.risposte)
            prompt.answer(a);
        if (c.rinumera) {
            f7.lblOldNum->setText(u"7"_s);
            f7.lblOlddata->setText(u"2025"_s);
            f7.txtPkgList[0]->setText(u"8"_s);
            f7.txtPkgList[1]->setText(u"2025"_s);
            f7.txtPkgList[2]->setText(u"04/03/2025"_s);
            f7.CmdModiNum_Click();
        } else {
            f7.txtCampo[4]->setText(u"7"_s);
            f7.txtCampo[1]->setText(u"2025"_s);
            prompt.shown.clear();
            f7.cmdDelBoll_Click();
            // The first question has no title of its own: the program's name.
            ASSERT_FALSE(prompt.shown.isEmpty());
            EXPECT_EQ(prompt.shown.first().text, u"Confermi l'eliminazione della bolla selezionata?"_s);
            EXPECT_EQ(prompt.shown.first().title, QString());
        }
        EXPECT_EQ(QFileInfo::exists(copia7), c.copiaResta);
        ASSERT_TRUE(q.exec(u"SELECT KQ16_NUMERO FROM KQ16_BROGLIACCIO"_s));
        EXPECT_EQ(q.next() ? NullInTesto(q.value(0)) : QString(), c.testaResta);
        QFile::remove(copia7);
    }
}

// A zerirad.ini that stands but cannot be read names no portal copy: the
// note deleted or renumbered keeps its copy, which would be offered for the
// next note given that number, and the user is told so to remove it.
TEST_P(FrmBollForm, APortalCopyThatCannotBeFoundIsSaid)
{
    const QString messaggio = u"Impossibile leggere zerirad.ini ([Portale] DDT): il PDF per il portale della bolla "
                              "7/2025 non è stato eliminato."_s;
    for (const bool rinumera : {false, true}) {
        SCOPED_TRACE(rinumera ? "number changed" : "deletion confirmed");
        Query q(conn());
        for (const char *t : {"KQ02_PEZZE", "KQ04_PACKINGLIST", "KQ16_BROGLIACCIO", "KQ01_SCHEDE"})
            ASSERT_TRUE(q.exec(u"DELETE FROM "_s + QString::fromLatin1(t)));
        nota();
        QFile::remove(pathZeriradIni());
        ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
        FrmBoll f7;
        prompt.shown.clear();
        if (rinumera) {
            f7.lblOldNum->setText(u"7"_s);
            f7.lblOlddata->setText(u"2025"_s);
            f7.txtPkgList[0]->setText(u"8"_s);
            f7.txtPkgList[1]->setText(u"2025"_s);
            f7.txtPkgList[2]->setText(u"04/03/2025"_s);
            f7.CmdModiNum_Click();
        } else {
            prompt.answer(Answer::Yes);
            prompt.answer(Answer::Yes);
            f7.txtCampo[4]->setText(u"7"_s);
            f7.txtCampo[1]->setText(u"2025"_s);
            f7.cmdDelBoll_Click();
        }
        ASSERT_TRUE(QDir().rmdir(pathZeriradIni()));
        ASSERT_FALSE(messaggi().isEmpty());
        EXPECT_EQ(messaggi().last(), messaggio);
        ASSERT_TRUE(q.exec(u"SELECT KQ16_NUMERO FROM KQ16_BROGLIACCIO"_s));
        EXPECT_EQ(q.next() ? NullInTesto(q.value(0)) : QString(), rinumera ? u"8"_s : QString());
    }
}

// "Elimina" of the customer's list: every selected note gets its own
// question; one refused as invoiced or answered No stops none of the others,
// and the list shows afterwards the notes that are left.
TEST_P(FrmBollForm, DeletingSelectedNotesGoesOnPastARefusal)
{
    nota();
    for (const int n : {8, 9}) {
        const int64_t l = lista(QString::number(10 + n), QString::number(n), u"2025"_s);
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s},
                                 {u"KQ02_COD_PROG"_s, 10 + n},
                                 {u"KQ02_NUM_PEZZA"_s, 10 + n},
                                 {u"KQ02_FATNUM"_s, n == 9 ? 44 : 0},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, l}});
        scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, QString::number(n)},
                                       {u"KQ16_ANNO"_s, u"2025"_s},
                                       {u"KQ16_DATA"_s, QDate(2025, 3, 3)},
                                       {u"KQ16_CAUSALE"_s, u"RESO LAVORATO"_s}});
    }
    FrmBoll f;
    f.txtCampo[2]->setText(u"2025"_s);
    f.txtCampo[3]->setText(u"100"_s);
    f.CaricaBolleCliente();
    ASSERT_EQ(f.ListPL->count(), 3);
    for (int i = 0; i < f.ListPL->count(); ++i)
        f.ListPL->item(i)->setSelected(true);
    // Highest first: 9 is invoiced, 8 answered No, 7 deleted.
    for (const Answer a : {Answer::Ok, Answer::No, Answer::Yes})
        prompt.answer(a);
    prompt.shown.clear();
    f.cmddel2_Click();
    EXPECT_EQ(messaggi(),
              (QStringList{u"Non è possibile eliminare il DDT perché alcune pezze sono già state fatturate"_s,
                           u"Sei sicuro di voler eliminare la bolla numero 8 del cliente STUDIO ZETRA S.R.L.?"_s,
                           u"Sei sicuro di voler eliminare la bolla numero 7 del cliente STUDIO ZETRA S.R.L.?"_s}));
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ16_NUMERO FROM KQ16_BROGLIACCIO ORDER BY KQ16_NUMERO"_s));
    QStringList teste;
    while (q.next())
        teste << NullInTesto(q.value(0));
    EXPECT_EQ(teste, (QStringList{u"8"_s, u"9"_s}));
    ASSERT_TRUE(q.exec(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '1'"_s) && q.next());
    EXPECT_EQ(NullInTesto(q.value(0)).trimmed(), u"0"_s);
    QStringList elenco;
    for (int i = 0; i < f.ListPL->count(); ++i)
        elenco << f.numeriListPL.value(i);
    EXPECT_EQ(elenco, (QStringList{u"9"_s, u"8"_s}));
}

// A note whose lists were put on it on two days is listed once a day:
// selecting both rows deletes it once, with one question and one entry in
// the log, and no second question about a note already gone.
TEST_P(FrmBollForm, ANoteListedOnTwoDaysIsDeletedOnce)
{
    nota();
    const RecordResult l = RecordWriter(u"KQ04_PACKINGLIST"_s)
                               .insert(conn(), {{u"KQ04_NUMERO"_s, u"5"_s},
                                                {u"KQ04_ANNO"_s, u"2025"_s},
                                                {u"KQ04_DESTINATAR"_s, u"100"_s},
                                                {u"KQ04_N_BOLLA"_s, u"7"_s},
                                                {u"KQ04_ANNO_B"_s, u"2025"_s},
                                                {u"KQ04_DATA_B"_s, QDate(2025, 3, 5)}});
    ASSERT_TRUE(l.ok && l.id) << l.error.toStdString();
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s}, {u"KQ02_COD_PROG"_s, 20},
                             {u"KQ02_NUM_PEZZA"_s, 20}, {u"KQ02_NUM_PACKL_KQ04"_s, static_cast<long long>(*l.id)}});
    FrmBoll f;
    f.txtCampo[2]->setText(u"2025"_s);
    f.txtCampo[3]->setText(u"100"_s);
    f.CaricaBolleCliente();
    ASSERT_EQ(f.ListPL->count(), 2);
    for (int i = 0; i < f.ListPL->count(); ++i)
        f.ListPL->item(i)->setSelected(true);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    prompt.shown.clear();
    f.cmddel2_Click();
    EXPECT_EQ(messaggi(), QStringList{u"Sei sicuro di voler eliminare la bolla numero 7 del cliente STUDIO ZETRA S.R.L.?"_s});
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ10_MEMORIA"_s) && q.next());
    EXPECT_EQ(NullInLong(q.value(0)), 1);
    ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s) && q.next());
    EXPECT_EQ(NullInLong(q.value(0)), 0);
    EXPECT_EQ(f.ListPL->count(), 0);
}

// The customer's list shows the notes of the year it was read for. A year
// typed over afterwards, without Enter, names other notes: deleting the
// selected rows still deletes the notes they show, never the one of the
// same number in the typed year (here another customer's).
TEST_P(FrmBollForm, DeletingARowOfTheCustomersListTakesTheNoteOfTheYearListed)
{
    nota();
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"D2"_s},
                              {u"KQ01_CLIENTE"_s, u"200"_s},
                              {u"KQ01_CODDES"_s, u"ALTRA SPA"_s}});
    const int64_t l = RecordWriter(u"KQ04_PACKINGLIST"_s)
                          .insert(conn(), {{u"KQ04_NUMERO"_s, u"30"_s},
                                           {u"KQ04_ANNO"_s, u"2024"_s},
                                           {u"KQ04_DESTINATAR"_s, u"200"_s},
                                           {u"KQ04_N_BOLLA"_s, u"7"_s},
                                           {u"KQ04_ANNO_B"_s, u"2024"_s}})
                          .id.value_or(0);
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D2"_s},
                             {u"KQ02_COD_PROG"_s, 30},
                             {u"KQ02_NUM_PEZZA"_s, 30},
                             {u"KQ02_NUM_PACKL_KQ04"_s, l}});
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"7"_s},
                                   {u"KQ16_ANNO"_s, u"2024"_s},
                                   {u"KQ16_DATA"_s, QDate(2024, 5, 6)}});
    FrmBoll f;
    f.txtCampo[2]->setText(u"2025"_s);
    f.txtCampo[3]->setText(u"100"_s);
    f.CaricaBolleCliente();
    ASSERT_EQ(f.ListPL->count(), 1);
    f.ListPL->item(0)->setSelected(true);
    f.txtCampo[2]->setText(u"2024"_s);
    prompt.shown.clear();
    prompt.answer(Answer::Yes);
    f.cmddel2_Click();
    EXPECT_EQ(messaggi(), QStringList{u"Sei sicuro di voler eliminare la bolla numero 7 del cliente "
                                      "STUDIO ZETRA S.R.L.?"_s});
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ16_ANNO FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = '7'"_s));
    QStringList anni;
    while (q.next())
        anni << NullInTesto(q.value(0));
    EXPECT_EQ(anni, QStringList{u"2024"_s});
    ASSERT_TRUE(q.exec(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '30'"_s) && q.next());
    EXPECT_EQ(NullInTesto(q.value(0)).trimmed(), u"7"_s);
    ASSERT_TRUE(q.exec(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '1'"_s) && q.next());
    EXPECT_EQ(NullInTesto(q.value(0)).trimmed(), u"0"_s);
}

} // namespace
} // namespace tz::test
