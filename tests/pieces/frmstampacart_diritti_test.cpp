// The reprint form under settings it cannot read, and its commands on
// pieces invoiced and delivered: a workstation without the right changes
// none of them, checked at the load and again as each command writes.
#include "frmstampacart_fixture.h"

namespace tz::test::stampacart {
namespace {

// A zerirad.ini that stands but cannot be read does not say how the
// workstation numbers its pieces nor on which face its defects go: taken as
// a file without those keys the form would list progressives where the
// workstation works by global number (and print the piece whose progressive
// a handed-over number matches) and store new defects with no face. The
// form says so and closes, having loaded and printed nothing.
TEST_P(FrmStampaCartTest, ASettingsFileThatCannotBeReadOpensNothing)
{
    const struct {
        const char *caso;
        QList<QPair<QString, QString>> argomenti;
    } casi[] = {
        {"from the work-order form", {{u"stato"_s, u"AnaDispo"_s}, {u"dispo"_s, u"D1"_s}}},
        {"one piece to print", {{u"stato"_s, u"StPez"_s + u"2"_s}, {u"dispo"_s, u"D1"_s}}},
        {"from the menu", {}},
    };
    // TarnoZT.ini likewise: whether the workstation may change delivered
    // and invoiced pieces (Potere) is not known from a file not read.
    const struct {
        QString percorso;
        QString messaggio;
    } files[] = {
        {pathZeriradIni(),
         u"Impossibile leggere zerirad.ini ([Zerirad] IdPezza, Qvd, ZG, telaio; [Varie] Retro, WJ, JY; [Campi] PaD): "
         "non si sa come la postazione numera le pezze né su quale lato vanno i difetti. Nessuna disposizione è "
         "stata aperta."_s},
        {pathTarnoIni(),
         u"Impossibile leggere TarnoZT.ini ([Varie] Pan, Potere): non si sa se la postazione può cambiare le pezze "
         "evase e fatturate. Nessuna disposizione è stata aperta."_s},
    };
    for (const auto &file : files) {
        for (const auto &c : casi) {
            SCOPED_TRACE(c.caso);
            SCOPED_TRACE(file.percorso.toStdString());
            QFile::remove(file.percorso);
            ASSERT_TRUE(QDir().mkpath(file.percorso));
            prompt.shown.clear();
            auto f = std::make_unique<FrmStampaCart>(componiArgomenti(c.argomenti), ImpostazioniStampaCart::daFile());
            f->nomeLayout = nomi();
            QStringList stampate;
            f->ristampa = [&](const pieces::RichiestaRistampa &r) {
                stampate << r.dispo;
                return stampacartRiuscita();
            };
            f->attiva();
            QStringList detti;
            for (const auto &s : prompt.shown)
                detti << s.text;
            EXPECT_EQ(detti, QStringList{file.messaggio});
            EXPECT_EQ(stampate, QStringList());
            EXPECT_EQ(f->ListPezze->count(), 0);
            EXPECT_TRUE(f->chiusuraRichiesta());
            ASSERT_TRUE(QDir().rmdir(file.percorso));
        }
    }
}

TEST_P(FrmStampaCartTest, PotereHidesCommandsOnDeliveredInvoicedPieces)
{
    scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, 44}, {u"KQ04_N_BOLLA"_s, Amount(12)}});
    sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 44, KQ02_FATNUM = 3 WHERE KQ02_NUM_PEZZA = 502"_s);
    for (const bool potere : {false, true}) {
        auto f = apri(u"D1"_s, {.potere = potere ? u"S"_s : QString()});
        EXPECT_FALSE(f->pulsante(u"cmdSposta"_s)->isHidden()); // piece 1: on no list
        f->ListPezze->setCurrentRow(1);
        for (const char *n : {"cmdSposta", "cmdAssegnaPL", "cmdEliminaPL", "cmdsalva", "cmdDelPezze"})
            EXPECT_EQ(f->pulsante(QString::fromLatin1(n))->isHidden(), !potere) << n << " " << potere;
        // Its defects are not changed: each defect command is refused before
        // its question.
        if (!potere) {
            f->txtCampo(150)->setText(u"AB"_s);
            for (const char *n :
                 {"cmdAddDife", "cmdElimDifetto", "cmdDimezza", "cmdNascondi", "cmdSvela", "cmdInverti"}) {
                prompt.shown.clear();
                f->pulsante(QString::fromLatin1(n))->click();
                EXPECT_EQ(prompt.messages(),
                          QStringList{u"La pezza è fatturata e consegnata: le modifiche non possono essere salvate."_s})
                    << n;
            }
        }
        // Nor is it saved by a command that saves the typed piece first.
        stampacartDigita(*f, 17, u"4"_s);
        EXPECT_EQ(f->cmdsalva_Click(), potere);
        EXPECT_EQ(testoPezza(502, u"KQ02_SCELTA"_s), potere ? u"4"_s : QString());
        // Nor by the unlock, which saves what was typed with the grade it asks.
        stampacartDigita(*f, 35, u"41"_s);
        prompt.typeIn(u"3"_s);
        f->cmdSblocca_Click();
        EXPECT_EQ(testoPezza(502, u"KQ02_PESO_NETTO"_s), potere ? u"41"_s : QString());
        EXPECT_EQ(testoPezza(502, u"KQ02_SCELTA"_s), potere ? u"3"_s : QString());
        f->ListPezze->setCurrentRow(0);
        EXPECT_FALSE(f->pulsante(u"cmdSposta"_s)->isHidden());
        // Found through "Cerca Pezza", it ends the same way.
        f->scegliPezza = [](const RichiestaRicerca &) { return u"502"_s; };
        f->pulsante(u"cmdCercaPezza"_s)->click();
        EXPECT_EQ(f->txtCampo(41)->text(), u"502"_s);
        for (const char *n : {"cmdSposta", "cmdAssegnaPL", "cmdEliminaPL", "cmdsalva", "cmdDelPezze"})
            EXPECT_EQ(f->pulsante(QString::fromLatin1(n))->isHidden(), !potere) << n << " found, " << potere;
    }
}

// An invoiced piece whose packing list another workstation delivers while
// it is open here: a workstation without the right refuses its save as
// the load would have, says what the other did and keeps the typing.
TEST_P(FrmStampaCartTest, AnInvoicedPieceDeliveredSinceItsLoadIsNotSavedWithoutTheRight)
{
    scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, 45}});
    sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 45, KQ02_FATNUM = 3 WHERE KQ02_NUM_PEZZA = 502"_s);
    const struct {
        const char *caso;
        bool potere;
        QString bolla; // the other workstation's delivery note, meanwhile
        bool salvata;
    } casi[] = {
        {"delivered meanwhile", false, u"12"_s, false},
        {"delivered meanwhile, with the right", true, u"12"_s, true},
        {"still not delivered", false, u"NULL"_s, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        sql(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = NULL"_s);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = NULL WHERE KQ02_NUM_PEZZA = 502"_s);
        auto f = apri(u"D1"_s, {.potere = c.potere ? u"S"_s : QString()});
        f->ListPezze->setCurrentRow(1);
        ASSERT_FALSE(f->pulsante(u"cmdsalva"_s)->isHidden());
        stampacartDigita(*f, 35, u"41"_s);
        sql(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = "_s + c.bolla);
        prompt.shown.clear();
        EXPECT_EQ(f->cmdsalva_Click(), c.salvata);
        EXPECT_EQ(testoPezza(502, u"KQ02_PESO_NETTO"_s), c.salvata ? u"41"_s : QString());
        EXPECT_EQ(prompt.messages(),
                  c.salvata ? QStringList()
                            : QStringList{u"La pezza è fatturata e consegnata: le modifiche non possono essere "
                                          "salvate. Un'altra postazione ha emesso la bolla 12 della sua packing list "
                                          "dopo che la pezza è stata aperta qui."_s});
        EXPECT_EQ(f->txtCampo(35)->text(), u"41"_s);
        EXPECT_EQ(f->modifichePendenti(), !c.salvata);
    }
}

// The piece shown (501) is moved away by another workstation and a new piece
// is numbered in its place: each command on the piece shown refuses before
// its dialogs and writes nothing.
TEST_P(FrmStampaCartTest, CommandsOnThePieceShownActOnItAsLoaded)
{
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->txtCampo(41)->text(), u"501"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 999 WHERE KQ02_NUM_PEZZA = 501"_s);
    for (const char *n : {"cmdSposta", "cmdAssegnaPL", "cmdEliminaPL", "cmdDelPezze", "cmdRinumera"}) {
        prompt.typeIn(u"30"_s); // the renumbering's new number
        f->pulsante(QString::fromLatin1(n))->click();
        EXPECT_TRUE(prompt.lastMessage().contains(u"non è più quella caricata"_s))
            << n << ": " << prompt.lastMessage().toStdString();
        EXPECT_EQ(testoPezza(999, u"KQ02_COD_NUMERO_KQ01"_s) + u" "_s + testoPezza(999, u"KQ02_COD_PROG"_s), u"D1 1"_s)
            << n;
    }
}

// Another workstation saves the piece shown after the form loaded it: the
// move, the deletion, the renumbering, the packing-list pair, the
// processing date and the origin serial of the piece shown are refused,
// naming what it changed, and the piece stays as the other stored
// it. The form's own save before a command is no other workstation's.
TEST_P(FrmStampaCartTest, CommandsOnThePieceShownAreRefusedOverAnotherWorkstationsSave)
{
    scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, Amount(6)}, {u"KQ04_NUMERO"_s, u"6"_s},
                                   {u"KQ04_DESTINATAR"_s, u"12"_s}, {u"KQ04_N_BOLLA"_s, Amount(0)}});
    const struct {
        const char *nome, *comando;
        bool altrove;      // another workstation saves the piece meanwhile
        QString digitato;  // a net weight typed first, saved by the command
        QString nonEseguito, progressivo;
        int sulla = 0;     // the packing list the piece is on when loaded
        QString lista = {}; // and afterwards
        QString risposta = {};      // typed at the prompt: a new number, a date
        bool datata = false;        // the processing date stored at the end
        QString pezzaCli = {};      // the customer piece number stored at the end
    } casi[] = {
        {"moved over another save", "cmdSposta", true, {}, u"Spostamento non eseguito"_s, u"1"_s},
        {"deleted over another save", "cmdDelPezze", true, {}, u"Eliminazione non eseguita"_s, u"1"_s},
        {"renumbered over another save", "cmdRinumera", true, {}, u"Rinumerazione non eseguita"_s, u"1"_s, 0, {},
         u"30"_s},
        {"renumbered after its own save", "cmdRinumera", false, u"12"_s, {}, u"30"_s, 0, {}, u"30"_s},
        {"put on a list over another save", "cmdAssegnaPL", true, {}, u"Assegnazione al PL non eseguita"_s, u"1"_s},
        {"taken off its list over another save", "cmdEliminaPL", true, {}, u"Eliminazione dal PL non eseguita"_s,
         u"1"_s, 6, u"6"_s},
        {"taken off its list after its own save", "cmdEliminaPL", false, u"12"_s, {}, u"1"_s, 6, {}},
        {"dated over another save", "cmdDataLav", true, {}, u"Modifica della data di lavorazione non eseguita"_s,
         u"1"_s, 0, {}, u"06/03/2026"_s, false},
        {"dated after its own save", "cmdDataLav", false, u"12"_s, {}, u"1"_s, 0, {}, u"06/03/2026"_s, true},
        {"serial chosen over another save", "cmdKalvio", true, {}, u"Assegnazione della matricola non eseguita"_s,
         u"1"_s},
        {"serial chosen after its own save", "cmdKalvio", false, u"12"_s, {}, u"1"_s, 0, {}, {}, false, u"M7"_s},
    };
    impostaMostraDomanda([](const RichiestaDomanda &) { return int16_t(0); }); // the date of the piece shown
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.sulla)
            sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = %1 WHERE KQ02_NUM_PEZZA = 501"_s.arg(c.sulla));
        auto f = apri(u"D1"_s);
        const auto contesto = f->contesto;
        f->contesto = [contesto](const QString &d) {
            ContestoOperazioni x = contesto(d);
            x.scegliDispo = [] { return u"D5"_s; }; // the move's target
            x.scegliPL = [](const QString &) { return u"6"_s; };
            x.scegliMatricola = [](const QString &) { return u"M7"_s; };
            return x;
        };
        ASSERT_EQ(f->txtCampo(41)->text(), u"501"_s);
        if (c.altrove)
            sql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'nota altrove' WHERE KQ02_NUM_PEZZA = 501"_s);
        if (!c.digitato.isEmpty())
            stampacartDigita(*f, 35, c.digitato);
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        if (!c.risposta.isEmpty())
            prompt.typeIn(c.risposta);
        f->pulsante(QString::fromLatin1(c.comando))->click();
        if (c.altrove) {
            EXPECT_TRUE(prompt.lastMessage().startsWith(c.nonEseguito)) << prompt.lastMessage().toStdString();
            EXPECT_TRUE(prompt.lastMessage().contains(u"nota altrove"_s)) << prompt.lastMessage().toStdString();
        }
        EXPECT_EQ(testoPezza(501, u"KQ02_COD_NUMERO_KQ01"_s) + u" "_s + testoPezza(501, u"KQ02_COD_PROG"_s),
                  u"D1 "_s + c.progressivo)
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInValuta(colonnaPezza(501, u"KQ02_NUM_PACKL_KQ04"_s)), NullInValuta(DbValue(c.lista)))
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(!colonnaPezza(501, u"KQ02_DATA_LAV"_s).isNull(), c.datata);
        EXPECT_EQ(testoPezza(501, u"KQ02_NUMPEZCLI"_s), c.pezzaCli);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = NULL, KQ02_COD_NUMERO_KQ01 = 'D1', KQ02_COD_PROG = 1, "
            "KQ02_NUM_PACKL_KQ04 = NULL, KQ02_DATA_LAV = NULL, KQ02_NUMPEZCLI = NULL WHERE KQ02_NUM_PEZZA = 501"_s);
    }
    impostaMostraDomanda({});
}

// Whether the pair's progressives go in 3000 up follows the workplace's
// numbering: a zerirad.ini that stands but cannot be read says neither, and
// the import asks for no file and writes nothing.
TEST_P(FrmStampaCartTest, AnImportUnderAZeriradIniThatCannotBeReadWritesNothing)
{
    const auto pezze = [this] {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ02_PEZZE"_s)) << q.lastError().toStdString();
        return q.next() ? NullInValuta(q.value(0)) : Amount();
    };
    auto f = apri(u"D1"_s);
    const Amount prima = pezze();
    prompt.shown.clear();
    prompt.chooseFile(m_folder->file(u"D9p.txt"_s));
    QFile::remove(pathZeriradIni());
    ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
    f->cmdImp_Click();
    ASSERT_TRUE(QDir().rmdir(pathZeriradIni()));
    EXPECT_EQ(prompt.messages(),
              QStringList{u"Importazione non eseguita: impossibile leggere zerirad.ini ([Zerirad] IdPezza), che dice "
                          "se i progressivi delle pezze vanno importati aumentati di 3000."_s});
    for (const auto &m : std::as_const(prompt.shown))
        EXPECT_NE(m.kind, u"open"_s) << "no file asked for";
    EXPECT_EQ(pezze(), prima);
}

} // namespace
} // namespace tz::test::stampacart
