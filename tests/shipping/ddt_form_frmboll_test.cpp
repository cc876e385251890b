// The delivery-note form's load, its pages and the handlers that only move
// between them, the new-note list, loading, saving, printing and mailing a note.
#include "shipping/frmbolltest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

TEST_P(FrmBollForm, LoadShowsTheStartPageWithTheCurrentYear)
{
    for (const QString &mail : {u"s"_s, u"S"_s}) {
        SCOPED_TRACE(mail.toStdString());
        zerirad(u"Varie"_s, u"MailBolla"_s, mail);
        FrmBoll f;
        const QString anno = QString::number(QDate::currentDate().year());
        EXPECT_EQ(f.windowTitle(), u"Gestione bolle"_s);
        EXPECT_EQ(f.TabSele->currentIndex(), 0);
        EXPECT_EQ(f.txtCampo[1]->text(), anno);
        EXPECT_EQ(f.txtCampo[2]->text(), anno);
        EXPECT_EQ(!f.chkPDFMail->isHidden(), mail == u"s");
        EXPECT_TRUE(f.chkPDF->isChecked());
        EXPECT_TRUE(f.chkcom->isChecked());
        EXPECT_TRUE(f.OpModulo[0]->isChecked());
        EXPECT_TRUE(f.optPorto[1]->isChecked());
        EXPECT_TRUE(f.optTrasportoCura[1]->isChecked());
        EXPECT_TRUE(f.chkEsportaBolla->isEnabled());
        EXPECT_FALSE(f.chkEsportaBolla->isChecked());
        EXPECT_FALSE(!f.frmSCR->isHidden());
        EXPECT_EQ(f.rif(4), u"ROTOLI DI TESSUTO"_s);
        EXPECT_EQ(f.rif(6), u"RESO LAVORATO"_s);
        // "Tipo Stampa": "Definitiva", fixed.
        const auto *tipo = f.findChild<QGroupBox *>(u"frmTipoStampa"_s);
        ASSERT_TRUE(tipo);
        EXPECT_EQ(tipo->title(), u"Tipo Stampa"_s);
        EXPECT_FALSE(tipo->isEnabled());
        QStringList opzioni;
        for (int i = 0; i < 3; ++i) {
            const auto *o = tipo->findChild<QRadioButton *>(u"optTipoStampa_%1"_s.arg(i));
            ASSERT_TRUE(o);
            opzioni << o->text() + (o->isChecked() ? u"*"_s : QString());
        }
        EXPECT_EQ(opzioni, (QStringList{u"Prestampa"_s, u"Definitiva*"_s, u"Ristampa"_s}));
    }
    EXPECT_TRUE(FormRegistry::instance().hasForm(u"FrmBoll"_s));

    // The window fits a 1366x720 screen with its title bar and the panel:
    // the note page, the tallest, scrolls.
    FrmBoll f;
    f.show();
    EXPECT_LE(f.minimumSizeHint().width(), 1366);
    EXPECT_LE(f.minimumSizeHint().height(), 720 - 40);
}

// Beside the customer of a new note and the destination code: the names,
// the code read as a number; with NoAna "S" both stay empty.
TEST_P(FrmBollForm, NamesBesideTheCodesFollowNoAna)
{
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 31}, {u"CG16_RAGSOANAG"_s, u"ROSSI SRL"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 100},
                              {u"CG44_TIPOCF"_s, 0},
                              {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                              {u"CG44_CODICE_CG16"_s, 31}});
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 4}, {u"KQ37_RAGSOC"_s, u"MAGAZZINO"_s}});
    zerirad(u"Varie"_s, u"Destina"_s, u"S"_s);
    for (const QString &noAna : {QString(), u"S"_s}) {
        SCOPED_TRACE(noAna.toStdString());
        ScriviIni(pathTarnoIni(), u"Varie"_s, u"NoAna"_s, noAna);
        FrmBoll f;
        f.txtCampo[0]->setText(u"00100"_s);
        f.setRif(3, u"4"_s);
        EXPECT_EQ(f.lbldescli1->text(), noAna.isEmpty() ? u"ROSSI SRL"_s : QString());
        EXPECT_EQ(f.lbldescli2->text(), noAna.isEmpty() ? u"MAGAZZINO"_s : QString());
    }
}

TEST_P(FrmBollForm, LayoutOptionsShowTheirSwitches)
{
    FrmBoll f;
    const struct {
        int opzione;
        bool greggi, fat2, soloCli, dispoCli;
    } casi[] = {
        {0, true, true, true, false}, {1, false, false, false, false}, {2, true, false, false, false},
        {3, false, false, false, true}, {4, false, false, false, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.opzione);
        f.OpModulo[c.opzione]->click();
        EXPECT_EQ(!f.chkgreggi->isHidden(), c.greggi);
        EXPECT_EQ(!f.chkfat2->isHidden(), c.fat2);
        EXPECT_EQ(!f.chkSoloCli->isHidden(), c.soloCli);
        EXPECT_EQ(!f.chkDispoCli->isHidden(), c.dispoCli);
    }
    EXPECT_EQ(f.moduloScelto(), bolle::Modulo::OrdineCliente);
}

TEST_P(FrmBollForm, OtherDataFrameAndPageMoves)
{
    FrmBoll f;
    f.cmdEsegue_Click(2);
    EXPECT_TRUE(!f.frmSCR->isHidden());
    EXPECT_EQ(f.cmdEsegue[2]->text(), u"Altre righe"_s);
    f.cmdEsegue_Click(2);
    EXPECT_FALSE(!f.frmSCR->isHidden());
    EXPECT_EQ(f.cmdEsegue[2]->text(), u"Altri dati"_s);

    const struct {
        QPushButton *FrmBoll::*bottone;
        int da, a;
    } casi[] = {{&FrmBoll::cmdRista, 0, 2}, {&FrmBoll::cmdTab2, 0, 2}, {&FrmBoll::CmdIndietro2, 1, 0},
                {&FrmBoll::cmdTorna2, 2, 0}};
    for (const auto &c : casi) {
        f.TabSele->setCurrentIndex(c.da);
        (f.*c.bottone)->click();
        EXPECT_EQ(f.TabSele->currentIndex(), c.a);
    }
}

TEST_P(FrmBollForm, NewNoteListsTheCustomersPackingLists)
{
    nota();
    FrmBoll f;
    f.cmdAvanti1_Click();
    EXPECT_EQ(messaggi(), QStringList{u"E' necessario selezionare un cliente"_s});
    EXPECT_EQ(f.TabSele->currentIndex(), 0);

    f.txtCampo[0]->setText(u"100"_s);
    f.cmdAvanti1_Click();
    EXPECT_EQ(f.TabSele->currentIndex(), 1);
    ASSERT_EQ(f.LstDispo->topLevelItemCount(), 2);
    EXPECT_EQ(f.LstDispo->topLevelItem(0)->text(0), u"2"_s);
    EXPECT_EQ(f.LstDispo->topLevelItem(1)->text(0), u"RNL3"_s);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(f.LstDispo->topLevelItem(i)->checkState(0), Qt::Checked);
    f.CmdDesel1_Click();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(f.LstDispo->topLevelItem(i)->checkState(0), Qt::Unchecked);
    f.cmdSel1_Click();
    EXPECT_EQ(f.LstDispo->topLevelItem(1)->checkState(0), Qt::Checked);
}

TEST_P(FrmBollForm, LoadingANoteFillsThePageAndPrintSavesIt)
{
    nota();
    zerirad(u"Portale"_s, u"DDT"_s, m_folder->path() + u"/DDT"_s);
    zerirad(u"Varie"_s, u"MailBolla"_s, u"s"_s);
    ScriviIni(pathTarnoIni(), u"Varie"_s, u"NomeDitta"_s, u"Dorvalin Tessile"_s);
    FrmBoll f;
    rpt::RecordingSink sink;
    f.serviziStampa.uscita = &sink;
    f.serviziStampa.creaLayout = [](const QString &) { return std::unique_ptr<rpt::Report>(); };
    QStringList mail;
    f.serviziStampa.mail = [&](const QString &pdf, const QString &n, const QString &a) {
        mail << pdf << n << a;
    };
    ASSERT_TRUE(
        Query(conn()).exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_PESONETTO = 1234.5, KQ16_PESOLORDO = 1240.125"_s));
    f.txtCampo[4]->setText(u" 7"_s);
    f.txtCampo[1]->setText(u"2025"_s);
    prompt.answer(Answer::No); // no recalculation
    f.CmdStmp_Click();
    EXPECT_EQ(f.TabSele->currentIndex(), 3);
    // The weights as the page shows them.
    EXPECT_EQ(f.rif(9), u"1.234,50"_s);
    EXPECT_EQ(f.rif(10), u"1.240,13"_s);
    EXPECT_FALSE(f.haModificheNonSalvate());
    // Tabbing through the net weight keeps it.
    f.txtRifBolla_Validate(9);
    EXPECT_EQ(f.rif(9), u"1234,5"_s);
    EXPECT_FALSE(f.haModificheNonSalvate());
    EXPECT_EQ(f.txtPkgList[0]->text(), u"7"_s);
    EXPECT_EQ(f.txtPkgList[2]->text(), u"03/03/2025"_s);
    EXPECT_EQ(f.txtPdfPortale->text(), m_folder->path() + u"/DDT2025-000007.pdf"_s);
    EXPECT_EQ(f.txtDecodDestinatario->text(), u"STUDIO ZETRA S.R.L."_s);
    // The Dorvalin preset for that recipient.
    EXPECT_EQ(f.moduloScelto(), bolle::Modulo::PerPackingList);
    EXPECT_TRUE(f.ChcFor->isChecked()); // no customer parameters
    EXPECT_FALSE(f.chkfat2->isChecked());
    EXPECT_FALSE(f.chkartcli->isChecked());
    EXPECT_TRUE(f.chkSped->isChecked());
    EXPECT_EQ(f.rif(7), u"BRT\rVIA A"_s);
    EXPECT_TRUE(f.optPorto[0]->isChecked());
    EXPECT_TRUE(f.optTrasportoCura[0]->isChecked());

    // Typed numbers.
    f.setRif(9, u"3.25"_s);
    f.txtRifBolla_Validate(9);
    EXPECT_EQ(f.rif(9), u"3,25"_s);
    f.txtdati[0]->setText(u"04/03/2025"_s);

    // "Stampa" with "Reso a for." and "Invia mail": the page is stored, the
    // layout still missing is told, then page 2 and the mailing.
    f.chkSped->click();
    f.chkFor->setChecked(true);
    f.optPorto[1]->setChecked(true);
    f.chkPDFMail->setChecked(true);
    prompt.shown.clear();
    f.cmdEsegue_Click(0);
    EXPECT_EQ(f.TabSele->currentIndex(), 2);
    EXPECT_EQ(messaggi(), QStringList{u"Layout ActBollaPL non ancora disponibile"_s});
    EXPECT_EQ(mail, (QStringList{m_folder->path() + u"/DDT2025-000007.pdf"_s, u"7"_s, u"2025"_s}));
    const auto t = bolle::righeTesta(conn(), u"7"_s, u"2025"_s);
    ASSERT_TRUE(t && t->size() == 1);
    EXPECT_EQ(t->first().testo(u"KQ16_PESONETTO"_s), u"3,25"_s);
    // The gross weight, left untouched, keeps the decimals it was shown without.
    EXPECT_EQ(NullInValuta(t->first().valori.value(u"KQ16_PESOLORDO"_s)), Amount::fromRaw(12401250));
    EXPECT_EQ(t->first().testo(u"KQ16_PORTO"_s), u"1"_s);
    EXPECT_EQ(t->first().testo(u"KQ16_TRASPORTO"_s), u"0"_s);
    EXPECT_EQ(t->first().testo(u"KQ16_SPEDIRE"_s), u""_s);
    EXPECT_FALSE(t->first().valori.value(u"KQ16_SPEDIRE"_s).isNull()); // cleared: an empty text
    EXPECT_EQ(t->first().testo(u"KQ16_CAUSALE"_s), u"RESO A FORNITORE"_s);
    EXPECT_EQ(t->first().testo(u"KQ16_DATAC"_s), u"04/03/2025"_s);
    EXPECT_EQ(t->first().testo(u"KQ16_VETTORE1"_s), u"BRT\rVIA A"_s);
    EXPECT_EQ(t->first().testo(u"KQ16_NOTE"_s), u"Reso a fornitore per nome e conto di STUDIO ZETRA S.R.L.\r"_s);
}

// A page whose save fails is neither printed, shown as rows nor mailed:
// the note on paper, in the portal and in the mail would not be what the
// page shows (here another office deleted the note and gave its number to
// a new one meanwhile). The page keeps what was typed.
TEST_P(FrmBollForm, APageThatCannotBeSavedIsNotPrinted)
{
    nota();
    FrmBoll f;
    rpt::RecordingSink sink;
    f.serviziStampa.uscita = &sink;
    int griglie = 0;
    f.serviziStampa.griglia = [&](const QString &, const QString &, const Params &) { ++griglie; };
    QStringList mail;
    f.serviziStampa.mail = [&](const QString &pdf, const QString &, const QString &) { mail << pdf; };
    f.txtCampo[4]->setText(u"7"_s);
    f.txtCampo[1]->setText(u"2025"_s);
    prompt.answer(Answer::No); // no recalculation
    f.CmdStmp_Click();
    ASSERT_EQ(f.TabSele->currentIndex(), 3);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"DELETE FROM KQ16_BROGLIACCIO"_s));
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"7"_s}, {u"KQ16_ANNO"_s, u"2025"_s},
                                   {u"KQ16_DATA"_s, QDate(2025, 3, 4)}, {u"KQ16_NOTE"_s, u"altra bolla"_s}});
    f.chkPDFMail->setChecked(true);
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        f.setRif(0, u"consegna al mattino"_s);
        prompt.shown.clear();
        f.cmdEsegue_Click(index);
        EXPECT_EQ(messaggi(), QStringList{u"Errore nel salvataggio della testata della bolla. (La bolla non esiste più: "
                                          "è stata eliminata o rinumerata da un'altra postazione.)"_s});
        EXPECT_EQ(f.TabSele->currentIndex(), 3);
        EXPECT_EQ(f.rif(0), u"consegna al mattino"_s);
    }
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(griglie, 0);
    EXPECT_TRUE(mail.isEmpty());
    ASSERT_TRUE(q.exec(u"SELECT KQ16_NOTE FROM KQ16_BROGLIACCIO"_s) && q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"altra bolla"_s);
}

// "Reso a for." writes the recipient's name into the notes that are stored
// and printed: a read of that name that fails must not leave a notes line
// naming nobody. Nothing is changed nor printed, and the page keeps its typing.
TEST_P(FrmBollForm, AReturnToSupplierWhoseRecipientCannotBeReadIsNotPrinted)
{
    nota();
    FrmBoll f;
    rpt::RecordingSink sink;
    f.serviziStampa.uscita = &sink;
    f.serviziStampa.creaLayout = [](const QString &) { return std::unique_ptr<rpt::Report>(); };
    f.txtCampo[4]->setText(u"7"_s);
    f.txtCampo[1]->setText(u"2025"_s);
    prompt.answer(Answer::No); // no recalculation
    f.CmdStmp_Click();
    ASSERT_EQ(f.TabSele->currentIndex(), 3);
    f.chkFor->setChecked(true);
    f.setRif(0, u"consegna al mattino"_s);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_SCHEDE RENAME TO KQ01_ALTROVE"_s));
    prompt.shown.clear();
    f.cmdEsegue_Click(0);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_ALTROVE RENAME TO KQ01_SCHEDE"_s));
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi().first().startsWith(u"Impossibile leggere il destinatario della bolla"_s))
        << messaggi().first().toStdString();
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(f.TabSele->currentIndex(), 3);
    EXPECT_EQ(f.rif(0), u"consegna al mattino"_s);
    EXPECT_EQ(f.rif(6), u"RESO LAVORATO"_s);
    const auto t = bolle::righeTesta(conn(), u"7"_s, u"2025"_s);
    ASSERT_TRUE(t && t->size() == 1);
    EXPECT_EQ(t->first().testo(u"KQ16_CAUSALE"_s), u"RESO LAVORATO"_s);
    EXPECT_FALSE(t->first().testo(u"KQ16_NOTE"_s).startsWith(u"Reso a"_s));

    // Another office renamed the recipient on the work order meanwhile: the
    // notes name it as it stands now, and so does the box.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CODDES = 'ALTRO S.P.A.'"_s));
    f.cmdEsegue_Click(0);
    EXPECT_EQ(f.txtDecodDestinatario->text(), u"ALTRO S.P.A."_s);
    const auto dopo = bolle::righeTesta(conn(), u"7"_s, u"2025"_s);
    ASSERT_TRUE(dopo && dopo->size() == 1);
    EXPECT_EQ(dopo->first().testo(u"KQ16_NOTE"_s),
              u"Reso a fornitore per nome e conto di ALTRO S.P.A.\rconsegna al mattino"_s);
}

// A portal prefix without a folder names a file of the program folder: the
// mail attaches the copy the print wrote there, not a file of that name
// wherever the program was started from.
TEST_P(FrmBollForm, TheMailTakesThePortalCopyWhereThePrintWroteIt)
{
    nota();
    zerirad(u"Portale"_s, u"DDT"_s, u"DDT"_s);
    FrmBoll f;
    rpt::RecordingSink sink(true);
    f.serviziStampa.uscita = &sink;
    f.serviziStampa.creaLayout = [](const QString &) {
        auto l = std::make_unique<rpt::Report>();
        l->addSection(rpt::SectionKind::Detail, u"Detail"_s, 255).addField(u"fldDispo"_s, {500, 0, 2500, 255}, u"DISPO"_s);
        return l;
    };
    QStringList mail;
    f.serviziStampa.mail = [&](const QString &pdf, const QString &, const QString &) { mail << pdf; };
    f.txtCampo[4]->setText(u"7"_s);
    f.txtCampo[1]->setText(u"2025"_s);
    prompt.answer(Answer::No); // no recalculation
    f.CmdStmp_Click();
    ASSERT_EQ(f.TabSele->currentIndex(), 3);
    f.chkPDF->setChecked(true);
    f.chkPDFMail->setChecked(true);
    f.cmdEsegue_Click(0);
    EXPECT_EQ(sink.kinds(), (QStringList{u"preview"_s, u"pdf"_s}));
    const QString scritto = sink.calls.back().path;
    EXPECT_EQ(scritto, programFile(u"DDT2025-000007.pdf"_s));
    EXPECT_TRUE(QFileInfo(scritto).isFile());
    EXPECT_EQ(mail, QStringList{scritto});
}

TZ_INSTANTIATE_DB_TEST(FrmBollForm);

// Potere is read from TarnoZT.ini whole: a file that stands but cannot be
// read is no Potere, and the refusal of a note with invoiced pieces says so.
TEST_P(FrmBollForm, DeletingANoteWithInvoicedPiecesReadsPotereAndSaysAnUnreadableFile)
{
    const QString domanda = u"Confermi l'eliminazione della bolla selezionata?"_s;
    const QString sicuro = u"Sei sicuro di voler eliminare la bolla numero 7 del cliente STUDIO ZETRA S.R.L.?"_s;
    const QString illeggibile =
        u"Alcune pezze della bolla sono già state fatturate e la lettura delle impostazioni condivise (TarnoZT.ini, "
        "[Varie] Potere) non è riuscita: la bolla non viene eliminata."_s;
    const QString tarno = m_folder->file(u"TarnoZT.ini"_s);
    const struct {
        const char *caso;
        const char *file; // nullptr: a folder of that name, which cannot be read
        bool selezionate;  // "Elimina" of the customer's list, not of the typed note
        QStringList messaggi;
        bool eliminata;
    } casi[] = {
        {"Potere lets the typed note go", "[Varie]\r\nPotere=S\r\n", false, {domanda, sicuro}, true},
        {"unreadable, the typed note", nullptr, false, {domanda, illeggibile}, false},
        {"unreadable, the selected note", nullptr, true, {illeggibile}, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        Query q(conn());
        for (const char *t : {"KQ02_PEZZE", "KQ04_PACKINGLIST", "KQ16_BROGLIACCIO", "KQ01_SCHEDE"})
            ASSERT_TRUE(q.exec(u"DELETE FROM "_s + QString::fromLatin1(t)));
        nota();
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 44 WHERE KQ02_COD_PROG = 1"_s));
        QFile::remove(tarno);
        QDir(tarno).removeRecursively();
        if (c.file)
            m_folder->write(u"TarnoZT.ini"_s, c.file);
        else
            ASSERT_TRUE(QDir().mkpath(tarno));
        FrmBoll f;
        if (c.selezionate) {
            f.txtCampo[2]->setText(u"2025"_s);
            f.txtCampo[3]->setText(u"100"_s);
            f.CaricaBolleCliente();
            ASSERT_EQ(f.ListPL->count(), 1);
            f.ListPL->item(0)->setSelected(true);
        } else {
            f.txtCampo[4]->setText(u"7"_s);
            f.txtCampo[1]->setText(u"2025"_s);
        }
        for (const Answer a : {Answer::Yes, Answer::Yes})
            prompt.answer(a);
        prompt.shown.clear();
        if (c.selezionate)
            f.cmddel2_Click();
        else
            f.cmdDelBoll_Click();
        EXPECT_EQ(messaggi(), c.messaggi);
        ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = '7'"_s) && q.next());
        EXPECT_EQ(NullInLong(q.value(0)), c.eliminata ? 0 : 1);
    }
    QDir(tarno).removeRecursively();
}

} // namespace
} // namespace tz::test
