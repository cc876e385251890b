// The delivery-note form's side buttons and lists: master data, searches, the
// customer's list, logistics and export (confirming and deleting notes:
// ddt_form_frmboll_note_test.cpp).
#include "shipping/frmbolltest.h"

#include <QDir>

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

} // namespace
} // namespace tz::test
