// The delivery-note form's guards: number changes left open, a save over another
// office's, the layout preset, dates, numbers and unsaved edits.
#include "shipping/frmbolltest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// A change of number opened and not yet confirmed: the boxes name another
// note than the one on the page. Printing, showing the rows, mailing or
// moving the stock then would take that other note's pieces (here note 8,
// issued too), so the run is refused until the change is confirmed or the
// boxes name the page's note again.
TEST_P(FrmBollForm, ANumberChangeLeftOpenRunsNothingOnTheTypedNote)
{
    nota();
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"8"_s}, {u"KQ16_ANNO"_s, u"2025"_s},
                                   {u"KQ16_DATA"_s, QDate(2025, 3, 4)}});
    const QString rifiuto = u"Il numero della bolla è stato cambiato e non confermato: premere \"ok\" per "
                            "confermarlo o riportare il numero 7 / 2025 prima di procedere."_s;
    // The date alone: the note would print the stored date under the one
    // typed, and the stock move take the typed one.
    const QString rifiutoData = u"La data della bolla è stata cambiata e non confermata: premere \"ok\" per "
                                "confermarla o riportare la data 03/03/2025 prima di procedere."_s;
    const struct {
        const char *caso;
        QString numero, anno; // typed into the open boxes
        int index;
        bool logistica;
        bool eseguita;
        QString data = u"03/03/2025"_s;
    } casi[] = {
        {"print, another number", u"8"_s, u"2025"_s, 0, false, false},
        {"rows, another number", u"8"_s, u"2025"_s, 1, false, false},
        {"rows, another year", u"7"_s, u"2024"_s, 1, false, false},
        {"other data with the stock movement", u"8"_s, u"2025"_s, 2, true, false},
        {"the page's own number typed again", u" 7"_s, u"2025"_s, 1, false, true},
        {"print, another date", u"7"_s, u"2025"_s, 0, false, false, u"05/03/2025"_s},
        {"other data with the stock movement, another date", u"7"_s, u"2025"_s, 2, true, false, u"05/03/2025"_s},
        {"the page's own date typed again", u"7"_s, u"2025"_s, 1, false, true, u" 03/03/2025"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        FrmBoll f;
        rpt::RecordingSink sink;
        f.serviziStampa.uscita = &sink;
        f.serviziStampa.creaLayout = [](const QString &) { return std::unique_ptr<rpt::Report>(); };
        QList<Params> griglie;
        f.serviziStampa.griglia = [&](const QString &, const QString &, const Params &p) { griglie << p; };
        QStringList mail;
        f.serviziStampa.mail = [&](const QString &, const QString &n, const QString &) { mail << n; };
        f.txtCampo[4]->setText(u"7"_s);
        f.txtCampo[1]->setText(u"2025"_s);
        prompt.answer(Answer::No); // no recalculation
        f.CmdStmp_Click();
        ASSERT_EQ(f.TabSele->currentIndex(), 3);
        prompt.answer(Answer::Yes);
        f.txtPkgList_DblClick();
        ASSERT_FALSE(f.CmdModiNum->isHidden());
        f.txtPkgList[0]->setText(c.numero);
        f.txtPkgList[1]->setText(c.anno);
        ASSERT_EQ(f.txtPkgList[2]->text(), u"03/03/2025"_s);
        f.txtPkgList[2]->setText(c.data);
        f.chkPDFMail->setChecked(true);
        f.chkLogis->setChecked(c.logistica);
        prompt.shown.clear();
        f.cmdEsegue_Click(c.index);
        if (c.eseguita) {
            EXPECT_TRUE(messaggi().isEmpty());
            ASSERT_EQ(griglie.size(), 1);
            EXPECT_EQ(mail, QStringList{c.numero});
            continue;
        }
        EXPECT_EQ(messaggi(), QStringList{c.numero == u"7" && c.anno == u"2025" ? rifiutoData : rifiuto});
        EXPECT_TRUE(griglie.isEmpty());
        EXPECT_TRUE(sink.calls.empty());
        EXPECT_TRUE(mail.isEmpty());
        EXPECT_EQ(f.TabSele->currentIndex(), 3);
        EXPECT_FALSE(f.CmdModiNum->isHidden());
        EXPECT_EQ(f.txtPkgList[0]->text(), c.numero);
    }
}

// A number change opened on one note and left there ends when another note
// is put on the page: its "ok" would otherwise renumber the first note while
// the page shows the second, and every button would refuse the second.
TEST_P(FrmBollForm, ANumberChangeLeftOpenEndsWhenAnotherNoteIsLoaded)
{
    nota();
    const int64_t l = lista(u"4"_s, u"8"_s, u"2025"_s);
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s}, {u"KQ02_COD_PROG"_s, 3},
                             {u"KQ02_NUM_PEZZA"_s, 3}, {u"KQ02_MT_LORDI"_s, 10},
                             {u"KQ02_NUM_PACKL_KQ04"_s, l}});
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"8"_s}, {u"KQ16_ANNO"_s, u"2025"_s},
                                   {u"KQ16_DATA"_s, QDate(2025, 3, 4)}});
    FrmBoll f;
    rpt::RecordingSink sink;
    f.serviziStampa.uscita = &sink;
    f.serviziStampa.creaLayout = [](const QString &) { return std::unique_ptr<rpt::Report>(); };
    QList<Params> griglie;
    f.serviziStampa.griglia = [&](const QString &, const QString &, const Params &p) { griglie << p; };
    f.txtCampo[1]->setText(u"2025"_s);
    f.txtCampo[4]->setText(u"7"_s);
    prompt.answer(Answer::No); // no recalculation
    f.CmdStmp_Click();
    prompt.answer(Answer::Yes);
    f.txtPkgList_DblClick();
    ASSERT_FALSE(f.CmdModiNum->isHidden());

    f.txtCampo[4]->setText(u"8"_s);
    prompt.answer(Answer::No);
    f.CmdStmp_Click();
    ASSERT_EQ(f.txtPkgList[0]->text(), u"8"_s);
    EXPECT_TRUE(f.CmdModiNum->isHidden());
    for (const QLineEdit *e : f.txtPkgList)
        EXPECT_TRUE(e->isReadOnly());
    prompt.shown.clear();
    f.cmdEsegue_Click(1);
    EXPECT_EQ(messaggi(), QStringList());
    ASSERT_EQ(griglie.size(), 1);
    EXPECT_TRUE(griglie.first().contains(DbValue(8LL)) || griglie.first().contains(DbValue(u"8"_s)));
}

// Two offices with one note open. The page's save writes only the boxes
// its user edited; one made over a save of the other office since the page
// was loaded (the database moved the head's count) is refused, naming what
// the other office stored, and the page keeps what was typed and shows the
// stored values in the boxes left alone; saved again, it writes its edits.
TEST_P(FrmBollForm, ASaveOverAnotherOfficesSaveIsRefusedNamingWhatItStored)
{
    const QString rifiuto = u"La bolla 7/2025 è stata salvata da un'altra postazione dopo che è stata aperta qui: "
                            "le modifiche non sono state salvate.\n"_s;
    const QString coda = u"\nQuanto scritto qui è rimasto sulla pagina, gli altri campi mostrano i dati registrati: "
                         "salvare di nuovo per registrare quanto scritto."_s;
    const QString causale = u"UPDATE KQ16_BROGLIACCIO SET KQ16_CAUSALE = 'RESO NON LAVORATO' WHERE KQ16_ID = ?"_s;
    const QString registratoCausale =
        rifiuto + u"L'altra postazione ha registrato:\nCausale del Trasporto: \"RESO NON LAVORATO\""_s + coda;
    const struct {
        const char *caso;
        bool databaseVecchio; // the head table as an older release left it, brought up by the set-up
        bool rinumeraQui;     // this page renumbers the note (to 9) before the save
        QString altraPostazione; // run between the load and the save; "?" is the head's id
        QStringList messaggi;    // told by the first save
        QString causaleMostrata; // box 6 after the first save
        QStringList registrati;  // note|reason|dispatch date|time|tracking stored at the end (Null: "Null")
        bool ancoraRifiutata = false; // the second save is refused too: the note is no longer at its number
        bool altraPrimaDelNumero = false; // the other office writes before this page renumbers the note
    } casi[] = {
        {"nobody else saved: the typed box is written", false, false, {}, {}, u"RESO LAVORATO"_s,
         {u"consegna al mattino|RESO LAVORATO|Null|Null|Null"_s}},
        {"another office changed the reason: refused, then the notes alone are written", false, false, causale,
         {registratoCausale}, u"RESO NON LAVORATO"_s, {u"consegna al mattino|RESO NON LAVORATO|Null|Null|Null"_s}},
        {"the handheld dispatched the note meanwhile", false, false,
         u"UPDATE KQ16_BROGLIACCIO SET KQ16_DATAC = '05/03/2025', KQ16_ORAC = '10:30' WHERE KQ16_ID = ?"_s,
         {rifiuto + u"L'altra postazione ha registrato:\nData consegna: \"05/03/2025\"\nOra consegna: \"10:30\""_s
          + coda},
         u"RESO LAVORATO"_s, {u"consegna al mattino|RESO LAVORATO|05/03/2025|10:30|Null"_s}},
        {"both wrote the notes: the page keeps its own, saved again over the other", false, false,
         u"UPDATE KQ16_BROGLIACCIO SET KQ16_NOTE = 'ritiro in magazzino' WHERE KQ16_ID = ?"_s,
         {rifiuto + u"L'altra postazione ha registrato:\nNote: \"ritiro in magazzino\""_s + coda}, u"RESO LAVORATO"_s,
         {u"consegna al mattino|RESO LAVORATO|Null|Null|Null"_s}},
        {"another office saved nothing the page shows", false, false,
         u"UPDATE KQ16_BROGLIACCIO SET KQ16_DATA = KQ16_DATA WHERE KQ16_ID = ?"_s,
         {rifiuto + u"L'altra postazione ha cambiato dati della bolla che questa pagina non mostra."_s + coda},
         u"RESO LAVORATO"_s, {u"consegna al mattino|RESO LAVORATO|Null|Null|Null"_s}},
        {"the note deleted meanwhile: refused as ever", false, false, u"DELETE FROM KQ16_BROGLIACCIO WHERE KQ16_ID = ?"_s,
         {u"Errore nel salvataggio della testata della bolla. (La bolla non esiste più: è stata eliminata o "
          "rinumerata da un'altra postazione.)"_s},
         u"RESO LAVORATO"_s, {}},
        {"another office renumbered the note meanwhile: refused as moved, its head not written", false, false,
         u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = '9' WHERE KQ16_ID = ?"_s,
         {u"Errore nel salvataggio della testata della bolla. (La bolla 7/2025 è stata rinumerata da un'altra "
          "postazione dopo che è stata aperta qui: ora è la bolla 9/2025. Le modifiche non sono state salvate.)"_s},
         u"RESO LAVORATO"_s, {u"Null|RESO LAVORATO|Null|Null|Null"_s}, true},
        {"another office changed the reason, then this page renumbered the note: its save is refused all the same",
         false, true, causale,
         {u"La bolla 9/2025 è stata salvata da un'altra postazione dopo che è stata aperta qui: le modifiche non sono "
          "state salvate.\nL'altra postazione ha registrato:\nCausale del Trasporto: \"RESO NON LAVORATO\""_s
          + coda},
         u"RESO NON LAVORATO"_s, {u"consegna al mattino|RESO NON LAVORATO|Null|Null|Null"_s}, false, true},
        {"a database of an older release gets the count", true, false, causale, {registratoCausale},
         u"RESO NON LAVORATO"_s, {u"consegna al mattino|RESO NON LAVORATO|Null|Null|Null"_s}},
        {"this page renumbered the note: its own write, the save goes on", false, true, {}, {}, u"RESO LAVORATO"_s,
         {u"consegna al mattino|RESO LAVORATO|Null|Null|Null"_s}},
    };
    const auto colonneTesta = [this] {
        QStringList out;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ16_NOTE, KQ16_CAUSALE, KQ16_DATAC, KQ16_ORAC, KQ16_TRACKING "
                           "FROM KQ16_BROGLIACCIO"_s))
            << q.lastError().toStdString();
        while (q.next()) {
            // A box left alone is not written: an empty one stays Null.
            QStringList v;
            for (int i = 0; i < 5; ++i)
                v << (q.value(i).isNull() ? u"Null"_s : NullInTesto(q.value(i)));
            out << v.join(u'|');
        }
        return out;
    };
    const auto mancanti = [this](const QString &gruppo) {
        QStringList out;
        for (const QString &m : SchemaRegistry::instance().missing(conn(), gruppo))
            if (m.contains(u"KQ16_BROGLIACCIO"_s, Qt::CaseInsensitive))
                out << m;
        return out;
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        {
            Transaction tx(conn());
            for (const char16_t *t : {u"KQ16_BROGLIACCIO", u"KQ04_PACKINGLIST", u"KQ02_PEZZE", u"KQ01_SCHEDE"})
                tx.exec(u"DELETE FROM "_s + QString::fromUtf16(t));
            ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        const TableDef *def = SchemaRegistry::instance().table(u"KQ16_BROGLIACCIO"_s);
        ASSERT_TRUE(def);
        if (c.databaseVecchio) {
            TableDef vecchia = *def;
            vecchia.columns.removeIf([](const ColumnDef &col) { return col.name == u"KQ16_VERSIONE"; });
            vecchia.triggers.clear();
            Transaction tx(conn());
            tx.exec(SchemaRegistry::dropStatement(*def, engine()));
            for (const QString &sql : SchemaRegistry::createStatements(vecchia, engine()))
                tx.exec(sql);
            ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        nota();
        if (c.databaseVecchio) {
            EXPECT_EQ(mancanti(def->group), (QStringList{u"colonna KQ16_BROGLIACCIO.KQ16_VERSIONE"_s,
                                                         u"trigger TZ_KQ16_VERSIONE su KQ16_BROGLIACCIO"_s}));
            QStringList errori;
            EXPECT_TRUE(SchemaRegistry::instance().ensure(conn(), def->group, &errori))
                << errori.join(u'\n').toStdString();
            EXPECT_EQ(mancanti(def->group), QStringList());
        }
        FrmBoll f;
        f.txtCampo[4]->setText(u"7"_s);
        f.txtCampo[1]->setText(u"2025"_s);
        prompt.answer(Answer::No); // no recalculation
        f.CmdStmp_Click();
        ASSERT_EQ(f.TabSele->currentIndex(), 3);
        const auto caricata = bolle::righeTesta(conn(), u"7"_s, u"2025"_s);
        ASSERT_TRUE(caricata && caricata->size() == 1);
        f.setRif(0, u"consegna al mattino"_s);
        const auto altraPostazione = [&] {
            Query q(conn());
            ASSERT_TRUE(q.exec(c.altraPostazione, {caricata->first().id})) << q.lastError().toStdString();
        };
        if (c.altraPrimaDelNumero)
            altraPostazione();
        if (c.rinumeraQui) {
            prompt.answer(Answer::Yes);
            f.txtPkgList_DblClick();
            f.txtPkgList[0]->setText(u"9"_s);
            f.CmdModiNum_Click();
            ASSERT_TRUE(f.CmdModiNum->isHidden());
        }
        if (!c.altraPostazione.isEmpty() && !c.altraPrimaDelNumero)
            altraPostazione();
        prompt.shown.clear();
        EXPECT_EQ(f.salvaPagina(), c.messaggi.isEmpty());
        EXPECT_EQ(messaggi(), c.messaggi);
        EXPECT_EQ(f.rif(0), u"consegna al mattino"_s);
        EXPECT_EQ(f.rif(6), c.causaleMostrata);
        if (!c.messaggi.isEmpty()) {
            // Read the message, saved again: the page's edits are written,
            // or the note is still gone.
            prompt.shown.clear();
            EXPECT_EQ(f.salvaPagina(), !c.registrati.isEmpty() && !c.ancoraRifiutata);
        }
        EXPECT_EQ(f.haModificheNonSalvate(), c.registrati.isEmpty() || c.ancoraRifiutata);
        EXPECT_EQ(colonneTesta(), c.registrati);
    }
}

// A note being loaded is on its page, number and year set and the date
// still empty, when the recalculation question is asked; its date follows.
// The one recipient whose notes print per packing list, on the one mill
// that asks for it: elsewhere loading a note leaves the user's layout.
TEST_P(FrmBollForm, TheLayoutPresetForOneRecipientOnlyWhereTheMillAsks)
{
    nota();
    const struct {
        const char *ditta;    // TarnoZT.ini [Varie] NomeDitta
        const char *recipient; // KQ01_CODDES of the note's work order
        bolle::Modulo atteso;  // after loading, "Per articolo" chosen before
    } casi[] = {
        {"Dorvalin Tessile", "STUDIO ZETRA S.R.L.", bolle::Modulo::PerPackingList},
        {"Dorvalin", "  STUDIO ZETRA S.R.L.  ", bolle::Modulo::PerPackingList},
        {"Dorvalin Tessile", "ROSSI SPA", bolle::Modulo::Standard},
        {"Dorvalin Tessile", "studio zetra s.r.l.", bolle::Modulo::Standard},
        {"Tintoria Dorvalin", "STUDIO ZETRA S.R.L.", bolle::Modulo::PerArticolo},
        {"DORVALIN", "STUDIO ZETRA S.R.L.", bolle::Modulo::PerArticolo},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.ditta) + " / " + c.recipient);
        ScriviIni(pathTarnoIni(), u"Varie"_s, u"NomeDitta"_s, QString::fromLatin1(c.ditta));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CODDES = ?"_s, {QString::fromLatin1(c.recipient)}));
        FrmBoll f;
        f.OpModulo[1]->click();
        prompt.answer(Answer::No); // no recalculation
        f.CaricaBolla(7, 2025);
        ASSERT_EQ(f.TabSele->currentIndex(), 3);
        EXPECT_EQ(f.moduloScelto(), c.atteso);
        // The switches follow the layout chosen.
        EXPECT_EQ(!f.chkfat2->isHidden(), c.atteso == bolle::Modulo::Standard);
        EXPECT_EQ(!f.chkgreggi->isHidden(), c.atteso != bolle::Modulo::PerArticolo);
    }
}

// A recipient that cannot be read is no recipient: the page says so, and
// the layout the one recipient takes stays as it was chosen.
TEST_P(FrmBollForm, ARecipientThatCannotBeReadKeepsTheLayout)
{
    nota();
    ScriviIni(pathTarnoIni(), u"Varie"_s, u"NomeDitta"_s, u"Dorvalin Tessile"_s);
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CODDES = 'STUDIO ZETRA S.R.L.'"_s));
    FrmBoll f;
    prompt.answer(Answer::No); // no recalculation
    f.CaricaBolla(7, 2025);
    ASSERT_EQ(f.moduloScelto(), bolle::Modulo::PerPackingList);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_SCHEDE RENAME TO KQ01_ALTROVE"_s));
    f.txtPkgList[2]->setText(u"04/03/2025"_s);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_ALTROVE RENAME TO KQ01_SCHEDE"_s));
    EXPECT_EQ(f.txtDecodDestinatario->text(), u"Lettura del destinatario non riuscita"_s);
    EXPECT_EQ(f.moduloScelto(), bolle::Modulo::PerPackingList);
}

TEST_P(FrmBollForm, TheNoteIsOnItsPageWhenTheRecalculationIsAsked)
{
    nota();
    FrmBoll f;
    f.TabSele->setCurrentIndex(2);
    // What the page showed before: another date, the default carriage and
    // transport (the note has 0 and 0).
    f.txtPkgList[2]->setText(u"01/01/2020"_s);
    ASSERT_TRUE(f.optPorto[1]->isChecked() && f.optTrasportoCura[1]->isChecked());
    QStringList viste;
    prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
        viste << s.text + u'|' + QString::number(f.TabSele->currentIndex()) + u'|' + f.txtPkgList[0]->text() + u'|' +
                     f.txtPkgList[1]->text() + u'|' + f.txtPkgList[2]->text() + u'|' +
                     QString::number(f.optPorto[0]->isChecked()) + QString::number(f.optTrasportoCura[0]->isChecked());
    };
    prompt.answer(Answer::No);
    f.CaricaBolla(7, 2025);
    prompt.whileShown = {};
    EXPECT_EQ(viste, QStringList{u"Si desidera ricalcolare i pesi e il numero dei colli?|3|7|2025|03/03/2025|11"_s});
    EXPECT_EQ(f.txtPkgList[2]->text(), u"03/03/2025"_s);
}

// The consignment dates and times of the note page: a date that is none, a
// time that is none or a date before the note's are refused with the box's
// message and nothing is stored; valid ones are stored in their form.
TEST_P(FrmBollForm, ConsignmentDatesAndTimesAreChecked)
{
    nota();
    FrmBoll f;
    prompt.answer(Answer::No); // no recalculation
    f.CaricaBolla(7, 2025);
    ASSERT_EQ(f.TabSele->currentIndex(), 3);
    ASSERT_EQ(f.txtPkgList[2]->text(), u"03/03/2025"_s);
    const QString data = u" non è una data valida. Scrivere giorno/mese/anno, ad esempio 05/03/2026."_s;
    const QString ora = u" non è un'ora valida. Scrivere ore e minuti, ad esempio 14:30."_s;
    const struct {
        int box;
        QString digitato;
        QString salvato;  // what the head row holds afterwards
        QString messaggio; // empty: accepted
    } casi[] = {
        {0, u"31/02/2026"_s, u""_s, u"Data consegna: \"31/02/2026\""_s + data},
        {1, u"25:99"_s, u""_s, u"Ora consegna: \"25:99\""_s + ora},
        {2, u"ieri"_s, u""_s, u"Data consegna 1° vettore: \"ieri\""_s + data},
        {3, u"04/03/2025 10:00"_s, u""_s, u"Data consegna 2° vettore: \"04/03/2025 10:00\""_s + data},
        {4, u"24:00"_s, u""_s, u"Ora consegna 1° vettore: \"24:00\""_s + ora},
        {5, u"9"_s, u""_s, u"Ora consegna 2° vettore: \"9\""_s + ora},
        {0, u"02/03/2025"_s, u""_s, u"La data di consegna non può essere antecedente alla data bolla."_s},
        {0, u"4/3/2025"_s, u"04/03/2025"_s, {}},
        {1, u"8:05"_s, u"08:05"_s, {}},
        {2, u"03/03/2025"_s, u"03/03/2025"_s, {}},
        {3, u"31/12/25"_s, u"31/12/2025"_s, {}},
        {4, u"23.59"_s, u"23:59"_s, {}},
        {5, u" "_s, u""_s, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.digitato.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_CAUSALE = 'RESO LAVORATO', "
                                       "KQ16_DATAC = NULL, KQ16_ORAC = NULL, KQ16_DATAC1 = NULL, KQ16_DATAC2 = NULL, "
                                       "KQ16_ORAC1 = NULL, KQ16_ORAC2 = NULL"_s));
        // The page holds the head as set here, as if loaded again: a save
        // over a head stored since its load is refused.
        f.testa = bolle::righeTesta(conn(), u"7"_s, u"2025"_s)->value(0);
        for (QLineEdit *e : f.txtdati)
            e->clear();
        f.txtdati[c.box]->setText(c.digitato);
        f.setRif(6, u"RESO NON LAVORATO"_s); // an edit beside: stored only with the page
        prompt.shown.clear();
        EXPECT_EQ(f.salvaPagina(), c.messaggio.isEmpty());
        EXPECT_EQ(messaggi(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
        const auto t = bolle::righeTesta(conn(), u"7"_s, u"2025"_s);
        ASSERT_TRUE(t && t->size() == 1);
        EXPECT_EQ(t->first().testo(bolle::colonnaDati(c.box)), c.salvato);
        EXPECT_EQ(t->first().testo(u"KQ16_CAUSALE"_s),
                  c.messaggio.isEmpty() ? u"RESO NON LAVORATO"_s : u"RESO LAVORATO"_s);
        if (c.messaggio.isEmpty()) {
            EXPECT_EQ(f.txtdati[c.box]->text(), c.salvato);
        }
    }

    // The print run refuses the page the same way: nothing stored, nothing printed.
    rpt::RecordingSink sink;
    f.serviziStampa.uscita = &sink;
    int griglie = 0;
    f.serviziStampa.griglia = [&](const QString &, const QString &, const Params &) { ++griglie; };
    f.txtdati[1]->setText(u"25:99"_s);
    for (int index : {0, 1}) {
        prompt.shown.clear();
        f.cmdEsegue_Click(index);
        EXPECT_EQ(messaggi(), QStringList{u"Ora consegna: \"25:99\""_s + ora});
        EXPECT_EQ(f.TabSele->currentIndex(), 3);
    }
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(griglie, 0);
    EXPECT_EQ(bolle::righeTesta(conn(), u"7"_s, u"2025"_s)->first().testo(u"KQ16_ORAC"_s), u""_s);
}

// The weights, the parcels and the quantities of the extra lines: a text
// that reads as no number stays as typed when its box is left, and the save
// refuses it by the box's name, storing nothing of the page; a number is
// stored in its form, a blank weight as 0.
TEST_P(FrmBollForm, NumbersOfThePageThatDoNotReadAreRefused)
{
    nota();
    FrmBoll f;
    prompt.answer(Answer::No); // no recalculation
    f.CaricaBolla(7, 2025);
    ASSERT_EQ(f.TabSele->currentIndex(), 3);
    const struct {
        int box;
        QString digitato;
        QString mostrato;  // the box once left
        QString salvato;   // its column afterwards
        QString campo;     // the box refused, by its name (empty: stored)
        bool negativo = false; // refused as below 0
        bool frazionario = false; // refused as no whole number
    } casi[] = {
        {9, u"parola"_s, u"parola"_s, u"5"_s, u"Netto Kg."_s},
        {10, u"12a"_s, u"12a"_s, u"6"_s, u"Lordo Kg."_s},
        {5, u"tre"_s, u"tre"_s, u"2"_s, u"Numero Colli"_s},
        {17, u"dieci"_s, u"dieci"_s, u"4"_s, u"Righe aggiuntive, riga 1: quantità"_s},
        {9, u"1.234,5"_s, u"1234,5"_s, u"1234,5"_s, {}},
        {10, u" "_s, u"0"_s, u"0"_s, {}},
        {17, u"2.5"_s, u"2,5"_s, u"2,5"_s, {}},
        {9, u"-5"_s, u"-5"_s, u"5"_s, u"Netto Kg."_s, true},
        {5, u"-1"_s, u"-1"_s, u"2"_s, u"Numero Colli"_s, true},
        {5, u"2,5"_s, u"2,5"_s, u"2"_s, u"Numero Colli"_s, false, true},
        {5, u"3.0"_s, u"3.0"_s, u"3"_s, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.digitato.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_CAUSALE = 'RESO LAVORATO', "
                                       "KQ16_PESONETTO = 5, KQ16_PESOLORDO = 6, KQ16_COLLI = 2, KQ16_RIGAC1 = '4'"_s));
        f.testa = bolle::righeTesta(conn(), u"7"_s, u"2025"_s)->value(0);
        for (int box : {5, 9, 10, 17})
            f.setRif(box, bolle::testoRifBolla(*f.testa, box));
        f.setRif(c.box, c.digitato);
        f.txtRifBolla_Validate(c.box);
        EXPECT_EQ(f.rif(c.box), c.mostrato);
        f.setRif(6, u"RESO NON LAVORATO"_s); // an edit beside: stored only with the page
        prompt.shown.clear();
        EXPECT_EQ(f.salvaPagina(), c.campo.isEmpty());
        const QString rifiuto =
            c.negativo      ? u"Il valore del campo \"%1\" non può essere inferiore a 0"_s.arg(c.campo)
            : c.frazionario ? u"Il valore del campo \"%1\" deve essere un numero intero"_s.arg(c.campo)
                            : regional::typedNumberRefused(c.campo);
        EXPECT_EQ(messaggi(), c.campo.isEmpty() ? QStringList() : QStringList{rifiuto});
        const auto t = bolle::righeTesta(conn(), u"7"_s, u"2025"_s);
        ASSERT_TRUE(t && t->size() == 1);
        EXPECT_EQ(t->first().testo(bolle::colonnaRifBolla(c.box)), c.salvato);
        EXPECT_EQ(t->first().testo(u"KQ16_CAUSALE"_s), c.campo.isEmpty() ? u"RESO NON LAVORATO"_s : u"RESO LAVORATO"_s);
        EXPECT_EQ(f.rif(c.box), c.mostrato);
    }
}

// Loading another note, or leaving the form, with unsaved edits of the
// loaded one asks first: Yes saves them, No drops them, Cancel stays.
TEST_P(FrmBollForm, UnsavedEditsAreAskedAboutBeforeTheNoteIsLeft)
{
    nota();
    // Note 8 beside note 7.
    const int64_t l = lista(u"5"_s, u"8"_s, u"2025"_s);
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s}, {u"KQ02_COD_PROG"_s, 8},
                             {u"KQ02_NUM_PEZZA"_s, 8}, {u"KQ02_NUM_PACKL_KQ04"_s, l}});
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"8"_s}, {u"KQ16_ANNO"_s, u"2025"_s},
                                   {u"KQ16_DATA"_s, QDate(2025, 3, 4)}, {u"KQ16_ASPETTO"_s, u"BALLE"_s}});
    const QString domanda = bolle::domandaModificheNonSalvate(u"7"_s, u"2025"_s);
    const QString ricalcolo = u"Si desidera ricalcolare i pesi e il numero dei colli?"_s;
    const auto carica8 = [](FrmBoll &f) { f.CaricaBolla(8, 2025); };
    const auto esci = [](FrmBoll &f) { f.cmdEsci_Click(); };
    // Esc goes the exit's way, question included.
    const auto esc = [](FrmBoll &f) {
        QTest::keyClick(f.txtdati[0], Qt::Key_Escape);
        QCoreApplication::processEvents();
    };
    // Note 8 picked in the customer's list of notes.
    const auto dallElenco = [](FrmBoll &f) {
        f.txtCampo[2]->setText(u"2025"_s);
        f.txtCampo[3]->setText(u"100"_s);
        f.CaricaBolleCliente();
        for (int i = 0; i < f.ListPL->count(); ++i)
            f.ListPL->item(i)->setSelected(f.numeriListPL.value(i) == u"8");
        f.StampaSel_Click();
    };
    const struct {
        const char *caso;
        bool modifica;
        QString ora; // the consignment time typed with the edit
        std::function<void(FrmBoll &)> azione;
        QList<Answer> risposte;
        QStringList messaggi;
        QString aspetto7;   // note 7's stored appearance afterwards
        QString numero;     // the note on the page afterwards
        bool chiusa;
    } casi[] = {
        {"no edits: no question", false, {}, carica8, {Answer::No}, {ricalcolo}, u""_s, u"8"_s, false},
        {"Yes saves, then loads", true, u"10:30"_s, carica8, {Answer::Yes, Answer::No}, {domanda, ricalcolo},
         u"ROTOLI SU PALLET"_s, u"8"_s, false},
        {"No drops, then loads", true, {}, carica8, {Answer::No, Answer::No}, {domanda, ricalcolo}, u""_s, u"8"_s,
         false},
        {"Cancel stays on the note", true, {}, carica8, {Answer::Cancel}, {domanda}, u""_s, u"7"_s, false},
        {"Yes with a bad time: refused, stays", true, u"25:99"_s, carica8, {Answer::Yes},
         {domanda, u"Ora consegna: \"25:99\" non è un'ora valida. Scrivere ore e minuti, ad esempio 14:30."_s},
         u""_s, u"7"_s, false},
        {"from the customer's list, Yes saves, then loads", true, {}, dallElenco, {Answer::Yes, Answer::No},
         {domanda, ricalcolo}, u"ROTOLI SU PALLET"_s, u"8"_s, false},
        {"from the customer's list, Cancel loads nothing", true, {}, dallElenco, {Answer::Cancel}, {domanda}, u""_s,
         u"7"_s, false},
        {"exit without edits", false, {}, esci, {}, {}, u""_s, u"7"_s, true},
        {"exit, Yes saves", true, {}, esci, {Answer::Yes}, {domanda}, u"ROTOLI SU PALLET"_s, u"7"_s, true},
        {"exit, No drops", true, {}, esci, {Answer::No}, {domanda}, u""_s, u"7"_s, true},
        {"exit, Cancel stays", true, {}, esci, {Answer::Cancel}, {domanda}, u""_s, u"7"_s, false},
        {"Esc without edits leaves", false, {}, esc, {}, {}, u""_s, u"7"_s, true},
        {"Esc, Cancel stays", true, {}, esc, {Answer::Cancel}, {domanda}, u""_s, u"7"_s, false},
        {"Esc, No drops and leaves", true, {}, esc, {Answer::No}, {domanda}, u""_s, u"7"_s, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_ASPETTO = NULL, KQ16_ORAC = NULL "
                                       "WHERE KQ16_NUMERO = '7'"_s));
        FrmBoll f;
        f.show();
        prompt.answer(Answer::No);
        f.CaricaBolla(7, 2025);
        ASSERT_EQ(f.txtPkgList[0]->text(), u"7"_s);
        EXPECT_FALSE(f.haModificheNonSalvate());
        if (c.modifica) {
            f.setRif(4, u"ROTOLI SU PALLET"_s);
            f.txtdati[1]->setText(c.ora);
            EXPECT_TRUE(f.haModificheNonSalvate());
        }
        prompt.shown.clear();
        for (Answer a : c.risposte)
            prompt.answer(a);
        c.azione(f);
        EXPECT_EQ(messaggi(), c.messaggi);
        if (!prompt.shown.isEmpty() && c.modifica) {
            EXPECT_EQ(prompt.shown.first().buttons, Buttons::YesNoCancel);
        }
        const auto t = bolle::righeTesta(conn(), u"7"_s, u"2025"_s);
        ASSERT_TRUE(t && t->size() == 1);
        EXPECT_EQ(t->first().testo(u"KQ16_ASPETTO"_s), c.aspetto7);
        EXPECT_EQ(f.txtPkgList[0]->text(), c.numero);
        EXPECT_EQ(f.isVisible(), !c.chiusa);
        if (c.numero == u"8") {
            EXPECT_EQ(f.rif(4), u"BALLE"_s);
        } else if (!c.chiusa) {
            EXPECT_EQ(f.rif(4), u"ROTOLI SU PALLET"_s); // the edit kept on the page
        }
    }
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
}

// The reprint frame's "Stampa" takes the number typed as a whole number:
// a fraction names no note, or "7,5" would load note 8, another note.
TEST_P(FrmBollForm, TheReprintOfANumberWithAFractionLoadsNoNote)
{
    nota();
    const int64_t l = lista(u"4"_s, u"8"_s, u"2025"_s);
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s}, {u"KQ02_COD_PROG"_s, 3},
                             {u"KQ02_NUM_PEZZA"_s, 3}, {u"KQ02_MT_LORDI"_s, 10},
                             {u"KQ02_NUM_PACKL_KQ04"_s, l}});
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"8"_s}, {u"KQ16_ANNO"_s, u"2025"_s},
                                   {u"KQ16_DATA"_s, QDate(2025, 3, 4)}});
    const struct {
        QString digitato;
        QString caricata; // empty: none, "Dati non presenti."
    } casi[] = {
        {u"8"_s, u"8"_s}, {u" 8 "_s, u"8"_s}, {u"7,5"_s, {}}, {u"8,4"_s, {}}, {u"7.6"_s, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.digitato.toStdString());
        FrmBoll f;
        f.txtCampo[4]->setText(c.digitato);
        f.txtCampo[1]->setText(u"2025"_s);
        prompt.shown.clear();
        if (!c.caricata.isEmpty())
            prompt.answer(Answer::No); // no recalculation
        f.CmdStmp_Click();
        if (c.caricata.isEmpty()) {
            EXPECT_EQ(messaggi(), QStringList{u"Dati non presenti."_s});
            EXPECT_NE(f.TabSele->currentIndex(), 3);
            EXPECT_EQ(f.txtPkgList[0]->text(), QString());
        } else {
            EXPECT_EQ(f.TabSele->currentIndex(), 3);
            EXPECT_EQ(f.txtPkgList[0]->text(), c.caricata);
        }
    }
}

} // namespace
} // namespace tz::test
