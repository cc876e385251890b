// The delivery-note form's notes: confirming one from the listed packing
// lists, its tube weights and portal copy, a change of its number, and
// deleting notes from the customer's list.
#include "shipping/frmbolltest.h"

#include <QDir>
#include <QScopeGuard>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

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

// A ticked list given to another customer since it was listed is not put
// on the note of the customer it was listed for, whatever the customer
// box says by then.
TEST_P(FrmBollForm, ConfirmTakesNoListGivenToAnotherCustomerMeanwhile)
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
    f.txtCampo[0]->setText(u"200"_s);
    // Meanwhile, at another office.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_DESTINATAR = '200' WHERE KQ04_NUMERO = '2'"_s));
    prompt.shown.clear();
    f.cmdFINE_Click();
    EXPECT_EQ(messaggi(),
              QStringList{u"Il packing list 2/2025 è stato assegnato al cliente 200 nel frattempo: bolla non creata."_s});
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '2'"_s) && q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"0"_s);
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
