// The recovery file through the station form, on a database: a piece ended
// with F1 never comes back through "RECU", whatever the station writes after
// the save; a piece the station lost before its F1 does, and is stored once.
#include "station/difetti/recuperopezzatest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::RecuperoPezzaFormTest;

TEST_P(RecuperoPezzaFormTest, NoWriteAfterTheSaveBringsThePieceBack)
{
    struct Caso {
        const char *nome;
        std::function<void(FrmTarno *)> dopo; // what the station does after the save
        // The metres the recovery file then holds: the length the piece goes
        // on from, before the norm's mark-up (the display shows it marked up).
        QString contatore;
    };
    const QList<Caso> casi = {
        {"close, the counter as shown after the mark-up",
         [](FrmTarno *f) {
             agganciaGiornaleTarno(*f);
             f->show();
             f->close();
         },
         u"55,5"_s},
        {"F1 refused: the weight is missing",
         [this](FrmTarno *f) {
             f1(f);
             EXPECT_EQ(prompt.lastMessage(), u"Peso mancante. Impossibile salvare la pezza"_s);
         },
         u"55,5"_s},
        // A word that types nothing of the piece: a sample taken now is the
        // piece's next save's, and comes back (WhatIsTypedOnAPieceJustStored...).
        {"Enter in the defect entry field", [this](FrmTarno *f) { digita(f, u"PROC"_s); }, u"55,5"_s},
        {"the counter moved on, then the close",
         [](FrmTarno *f) {
             f->metri.impostaValore(u"60,10"_s);
             f->difetti->ScriviSalvaPezza(true);
         },
         u"57,24"_s},
    };
    int pezze = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        FrmTarno *f = nuovaPezza(u"55,5"_s);
        ASSERT_TRUE(f);
        f->difetti->lista.aggiungi(*scriviRigaDifetto(u"AP"_s, Amount(10), Amount(10)));
        digita(f, u"MAN"_s);
        f1(f);
        ++pezze;
        ASSERT_EQ(conta(u"KQ02_PEZZE"_s), pezze) << prompt.lastMessage().toStdString();
        ASSERT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s);
        EXPECT_EQ(vista(f).txtvalore->text(), u"58,28"_s);

        c.dopo(f);
        const std::optional<DatiSalvaPezza> file = SalvaPezza(m_folder->path()).leggi();
        ASSERT_TRUE(file);
        EXPECT_EQ(file->contatore, c.contatore);

        EXPECT_EQ(recuDopoRiavvio(), u"Nessuna pezza da recuperare"_s);
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), pezze);
        EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), pezze);
    }
    // One confirmation per piece ended; "RECU" asked nothing.
    EXPECT_EQ(dialoghi.domande.size(), casi.size());
}

TEST_P(RecuperoPezzaFormTest, APieceLostBeforeItsF1ComesBackAndIsStoredOnce)
{
    FrmTarno *f = nuovaPezza(u"40,00"_s);
    ASSERT_TRUE(f);
    f->difetti->lista.aggiungi(*scriviRigaDifetto(u"AP"_s, Amount(10), Amount(10)));
    f->impostaLblPezza(u"CLI-9"_s);
    digita(f, u"MAN"_s);

    // The station is gone before F1; started again, "RECU" asks and restores.
    f = nuovaPezza(u"0,00"_s);
    ASSERT_TRUE(f);
    dialoghi.rispondi(0);
    digita(f, u"recu"_s);
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].domanda, u"Vuoi recuperare l'ultima pezza?"_s);
    EXPECT_EQ(f->difetti->lista.conta(), 1);
    EXPECT_EQ(vista(f).LBLPEZZA->text(), u"CLI-9"_s);
    // Where the restore puts the metres counted before the loss.
    EXPECT_EQ(vista(f).txtAddMetri->text(), u"40,00"_s);

    f->metri.impostaValore(u"40,00"_s);
    f1(f);
    ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"KQ03_DIFETTI"_s), 1);
    // Stored: offered no more.
    EXPECT_EQ(recuDopoRiavvio(), u"Nessuna pezza da recuperare"_s);
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
}

// The scrap metres come off the metres shown once: the recovery file keeps
// the metres net of them, so a piece brought back with the scrap typed
// again on the restarted station (or not typed at all) shows what it showed.
TEST_P(RecuperoPezzaFormTest, TheScrapMetresComeOffOnceThroughACrash)
{
    struct Caso {
        const char *nome;
        const char *scartoDopo; // typed on the restarted station before "RECU"; null: not typed
    } const casi[] = {
        {"scrap typed again before RECU", "2,00"},
        {"scrap not typed again", nullptr},
        {"another scrap typed before RECU", "5,00"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const SalvaPezza file(m_folder->path());
        QFile::remove(file.percorso());
        QFile::remove(file.percorsoStato());
        FrmTarno *f = nuovaPezza(u"40,00"_s);
        ASSERT_TRUE(f);
        f->metri.impostaScarto(u"2,00"_s);
        ASSERT_EQ(vista(f).txtvalore->text(), u"38,00"_s);
        f->difetti->lista.aggiungi(*scriviRigaDifetto(u"AP"_s, Amount(10), Amount(10)));
        digita(f, u"MAN"_s);

        f = nuovaPezza(u"0,00"_s);
        ASSERT_TRUE(f);
        if (c.scartoDopo)
            f->metri.impostaScarto(QString::fromLatin1(c.scartoDopo));
        dialoghi.rispondi(0);
        digita(f, u"recu"_s);
        ASSERT_EQ(f->difetti->lista.conta(), 1) << prompt.lastMessage().toStdString();
        // The piece as the station showed it before the loss, its scrap box too.
        EXPECT_EQ(vista(f).txtvalore->text(), u"38,00"_s);
        EXPECT_EQ(vista(f).txtscarto->text(), u"2,00"_s);
        // And as it goes on: the next file holds the same metres.
        digita(f, u"MAN"_s);
        const std::optional<DatiSalvaPezza> d = file.leggi();
        ASSERT_TRUE(d);
        EXPECT_EQ(regional::readTypedAmount(d->contatore), Amount(38)) << d->contatore.toStdString();
    }
}

// A piece typed on and lost before its F1 comes back on the sides it was
// typed on, whether it was new or a stored piece reopened (the face pass of
// a back-side station above all), and its F1 stores it once.
TEST_P(RecuperoPezzaFormTest, TheRowsTypedComeBackOnTheirSidesAfterACrash)
{
    struct Caso {
        const char *nome;
        QString lretro;              // [Varie] Retro
        bool retroNuova;             // the back side shown on a new piece
        QStringList registrate;      // rows stored first (new piece, side retroNuova), 10 m apart from 10
        std::optional<LatoDifetti> riapertura; // the piece reopened on a side; none: typed on a new piece
        QStringList digitate;        // rows typed, 10 m apart from 15
        QStringList attese;          // stored after the recovery's F1
        QString domanda;             // the start of "RECU"'s question
    };
    const QString nuova = u"Vuoi recuperare l'ultima pezza?"_s;
    const QString riaperta = u"Vuoi recuperare l'ultima pezza? La pezza 1 della dispo 2600001 è già registrata"_s;
    const QList<Caso> casi = {
        {"new piece, no back side", u""_s, false, {}, std::nullopt, {u"AP"_s, u"BG"_s}, {u"AP F 15"_s, u"BG F 25"_s},
         nuova},
        {"new piece, back side first (Rovescio)", u"Rovescio"_s, true, {}, std::nullopt, {u"AP"_s},
         {u"AP R 15"_s}, nuova},
        {"reopened, both sides listed", u""_s, false, {u"CM"_s}, LatoDifetti::Tutti, {u"AP"_s},
         {u"CM F 10"_s, u"AP F 15"_s}, riaperta},
        {"back pass of a front-and-back station", u"RETRO "_s, false, {u"CM"_s}, LatoDifetti::Retro, {u"AP"_s},
         {u"CM F 10"_s, u"AP R 15"_s}, riaperta},
        {"face pass of a back-side station", u"Rovescio"_s, true, {u"CM"_s, u"DM"_s, u"EM"_s}, LatoDifetti::Fronte,
         {u"MACG"_s, u"FILP"_s, u"OLIM"_s},
         {u"CM R 10"_s, u"MACG F 15"_s, u"DM R 20"_s, u"FILP F 25"_s, u"EM R 30"_s, u"OLIM F 35"_s}, riaperta},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        QFile::remove(SalvaPezza(m_folder->path()).percorso());
        QFile::remove(SalvaPezza(m_folder->path()).percorsoStato());
        dialoghi.domande.clear();
        FrmTarno *f = stazione(c.lretro, c.retroNuova, u"40,00"_s);
        ASSERT_TRUE(f);
        if (c.riapertura) {
            righe(f, c.registrate, 10);
            digita(f, u"MAN"_s);
            f1(f);
            ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
            // Started again later, the stored piece reopened on the side to inspect.
            f = stazione(c.lretro, c.retroNuova, u"0,00"_s);
            ASSERT_TRUE(f);
            ASSERT_TRUE(riapri(f, *c.riapertura));
            // The side inspected again, the counter run on over it.
            f->metri.impostaValore(u"40,00"_s);
        }
        righe(f, c.digitate, 15);
        digita(f, u"MAN"_s);

        // Gone before F1; started again, "RECU" asks and brings the rows back.
        f = stazione(c.lretro, c.retroNuova, u"0,00"_s);
        ASSERT_TRUE(f);
        // The counter's zeroing answers later, as a real device does: the
        // reopening of a stored piece ends after the key.
        f->agganciPezza.azzeraContatore = [](std::function<void()> poi) { QTimer::singleShot(0, std::move(poi)); };
        dialoghi.domande.clear();
        dialoghi.rispondi(0);
        digita(f, u"RECU"_s);
        ASSERT_EQ(dialoghi.domande.size(), 1) << prompt.lastMessage().toStdString();
        EXPECT_TRUE(dialoghi.domande[0].domanda.startsWith(c.domanda)) << dialoghi.domande[0].domanda.toStdString();
        EXPECT_TRUE(test::stazioneAttendi(
            [&] { return regional::readTypedAmount(vista(f).txtAddMetri->text()) == Amount(40); }))
            << vista(f).txtAddMetri->text().toStdString();

        f->metri.impostaValore(u"40,00"_s);
        f1(f);
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
        QStringList attese = c.attese;
        std::sort(attese.begin(), attese.end());
        QStringList stored = righeDb();
        std::sort(stored.begin(), stored.end());
        EXPECT_EQ(stored, attese);
        // Stored: offered no more.
        EXPECT_EQ(recuDopoRiavvio(), u"Nessuna pezza da recuperare"_s);
    }
}

// "RECU" asks the database: a piece stored since the file was written is
// never offered, even when its "saved" mark could not be written; one
// another workplace stored since is reopened as stored with the rows typed
// here beside its own, taken over or dropped as the operator answers.
TEST_P(RecuperoPezzaFormTest, RecuNeverStoresTwiceAndShowsBothWhenAnotherWorkplaceStoredThePiece)
{
    // The "saved" mark cannot be written (a folder stands where it goes):
    // after the save and a restart only the database knows.
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(SalvaPezza::nomeStato()));
    FrmTarno *f = nuovaPezza(u"21,90"_s);
    ASSERT_TRUE(f);
    righe(f, {u"AP"_s}, 10);
    digita(f, u"MAN"_s);
    f1(f);
    ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    EXPECT_EQ(recuDopoRiavvio(), u"Nessuna pezza da recuperare"_s);
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
    ASSERT_TRUE(QDir(m_folder->path()).rmdir(SalvaPezza::nomeStato()));

    struct Caso {
        const char *nome;
        int risposta;          // to the question with both lists: 0 RIPRENDI, 1 SCARTA
        QStringList attese;    // stored after F1
    };
    const Caso casi[] = {
        {"taken over", 0, {u"AP F 10"_s, u"BG F 20"_s, u"NODG F 30"_s}},
        {"dropped", 1, {u"AP F 10"_s, u"NODG F 30"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_DIFETTO_KQ08 <> 'A'"_s));
        // Loaded with no tally, whatever the case before stored.
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_N_DIFETTI = 0"_s));
        f = stazione(u""_s, false, u"0,00"_s);
        ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
        righe(f, {u"BG"_s}, 20);
        // A tally and a note typed here too; the other workplace counts 3.
        prompt.typeIn(u"7"_s);
        digita(f, u"MND"_s);
        prompt.typeIn(u"vedi cimosa"_s);
        digita(f, u"APP"_s);
        altraPostazione();
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_N_DIFETTI = 3, KQ02_COMMENTO = NULL"_s));

        f = stazione(u""_s, false, u"0,00"_s);
        dialoghi.domande.clear();
        dialoghi.rispondi(0);
        dialoghi.rispondi(c.risposta);
        digita(f, u"RECU"_s);
        ASSERT_EQ(dialoghi.domande.size(), 2) << prompt.lastMessage().toStdString();
        EXPECT_TRUE(dialoghi.domande[0].domanda.contains(u"è stata salvata da un'altra postazione"_s));
        // Both lists in the question: the stored rows, the rows typed here.
        const QString &ripresa = dialoghi.domande[1].domanda;
        EXPECT_TRUE(ripresa.contains(u"Difetti registrati:\n  "_s + f->difetti->lista.riga(0))) << ripresa.toStdString();
        EXPECT_TRUE(ripresa.contains(u"NODG"_s)) << ripresa.toStdString();
        EXPECT_TRUE(ripresa.contains(u"Difetti di questa postazione non registrati:\n  BG"_s)) << ripresa.toStdString();
        f->metri.impostaValore(u"40,00"_s);
        f1(f);
        EXPECT_EQ(righeDb(), c.attese) << prompt.lastMessage().toStdString();
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
        // The stored tally is not laid over unseen; the note was this station's alone.
        EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_N_DIFETTI AS Ritorno FROM KQ02_PEZZE"_s)), Amount(3));
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE"_s)), u"vedi cimosa"_s);
        EXPECT_EQ(recuDopoRiavvio(), u"Nessuna pezza da recuperare"_s);
    }
}

// "RECU" over a stored piece asks first; what it found in the database is
// found again once it is answered: another workplace that stores the piece
// while the question is up has its rows kept, and the rows typed here are
// shown beside them as they are stored then, never laid over them or
// offered again once stored there too.
TEST_P(RecuperoPezzaFormTest, AnotherWorkplacesSaveWhileRecuAsksIsNotLaidOver)
{
    // BG typed at 20 over the piece stored there too.
    const auto bgRegistrato = [this] {
        const Amount prog = NullInValuta(Ritorno(u"SELECT MAX(KQ02_COD_PROG) AS Ritorno FROM KQ02_PEZZE"_s));
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s},
                                   {u"KQ03_COD_PROG"_s, prog},
                                   {u"KQ03_CODUNI"_s, numeroPezza()},
                                   {u"KQ03_DIFETTO_KQ08"_s, u"B"_s},
                                   {u"KQ03_DIMENSIONE"_s, u"G"_s},
                                   {u"KQ03_DA_METRI"_s, Amount(20)},
                                   {u"KQ03_A_METRI"_s, Amount(20)},
                                   {u"KQ03_STATO"_s, u"A"_s}});
    };
    struct Caso {
        const char *nome;
        std::function<void()> primaDellaRecu; // another workplace, before "RECU"
        std::function<void()> mentreChiede;   // another workplace, while it asks
    };
    const QList<Caso> casi = {
        {"stored as the file was typed on, then stored there while RECU asks", [] {},
         [this] { altraPostazione(); }},
        {"stored there before, then BG stored there too while RECU asks", [this] { altraPostazione(); },
         [this, &bgRegistrato] {
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_VERSIONE = COALESCE(KQ02_VERSIONE, 0) + 1"_s));
             bgRegistrato();
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        QFile::remove(SalvaPezza(m_folder->path()).percorso());
        QFile::remove(SalvaPezza(m_folder->path()).percorsoStato());
        registrata(u""_s, false);
        FrmTarno *f = stazione(u""_s, false, u"0,00"_s);
        ASSERT_TRUE(f);
        ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
        f->metri.impostaValore(u"40,00"_s);
        righe(f, {u"BG"_s}, 20);
        digita(f, u"MAN"_s);
        c.primaDellaRecu();

        // Killed; started again, "RECU" answered while the other workplace stores the piece.
        f = avvio(u""_s, false);
        ASSERT_TRUE(f);
        bool salvata = false;
        dialoghi.mentreChiede = [&](const RichiestaDomanda &r) {
            if (!salvata && r.domanda.startsWith(u"Vuoi recuperare l'ultima pezza?"_s)) {
                salvata = true;
                c.mentreChiede();
            }
        };
        dialoghi.domande.clear();
        for (int i = 0; i < 3; ++i)
            dialoghi.rispondi(0);
        digita(f, u"RECU"_s);
        EXPECT_TRUE(test::stazioneAttendi([&] { return f->difetti->lista.conta() >= 3; }, 3000))
            << f->difetti->lista.righe().join(u" | "_s).toStdString() << " / " << prompt.lastMessage().toStdString();
        QTest::qWait(50);
        dialoghi.mentreChiede = {};
        SalvaPezza::attendiScritture();
        f->metri.impostaValore(u"40,00"_s);
        f1(f);
        EXPECT_EQ(righeDb(), (QStringList{u"AP F 10"_s, u"BG F 20"_s, u"NODG F 30"_s}))
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
    }
}

// A save refused because another workplace stored the piece meanwhile has
// a way on: F1 reopens the stored piece in one step, the refused rows
// beside its own; closing the program instead loses nothing either.
TEST_P(RecuperoPezzaFormTest, AfterARefusalF1ReopensTheStoredPieceAndNothingTypedIsLost)
{
    FrmTarno *f = nuovaPezza(u"40,00"_s);
    ASSERT_TRUE(f);
    righe(f, {u"AP"_s}, 10);
    digita(f, u"MAN"_s);
    f1(f);
    ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();

    for (const bool chiusura : {false, true}) {
        SCOPED_TRACE(chiusura ? "the program closed after the refusal" : "F1 after the refusal");
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_DIFETTO_KQ08 <> 'A'"_s));
        f = stazione(u""_s, false, u"0,00"_s);
        ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
        righe(f, {u"BG"_s}, 20);
        digita(f, u"MAN"_s);
        altraPostazione();
        f->metri.impostaValore(u"40,00"_s);
        prompt.shown.clear();
        f1(f);
        ASSERT_TRUE(prompt.lastMessage().startsWith(messaggioRifiutoStazione(u"2600001"_s, Amount(1))))
            << prompt.lastMessage().toStdString();
        EXPECT_TRUE(prompt.lastMessage().contains(u"Premere F1"_s));
        EXPECT_EQ(righeDb(), (QStringList{u"AP F 10"_s, u"NODG F 30"_s}));

        dialoghi.domande.clear();
        if (chiusura) {
            agganciaGiornaleTarno(*f);
            f->show();
            f->close();
            f = stazione(u""_s, false, u"0,00"_s);
            dialoghi.rispondi(0);
            dialoghi.rispondi(0);
            dialoghi.rispondi(0);
            digita(f, u"RECU"_s);
            ASSERT_EQ(dialoghi.domande.size(), 2) << prompt.lastMessage().toStdString();
        } else {
            // The commands that would leave the piece stop, naming F1: a new
            // piece (F3), a new work order (F5), the change of the work
            // order the piece goes under, the closing of the work order from
            // its menu (F9) as from its button.
            const QStringList righeRifiutate = f->difetti->lista.righe();
            for (const auto &comando : {std::function<void()>([f] { f->avviaPezzaStazione(); }),
                                        std::function<void()>([f] { f->cmdInternav_Click(4); }),
                                        std::function<void()>([f] { f->cmdCambiaDispo_Click(); }),
                                        std::function<void()>([f] { vista(f).menuVoci.value(u"ChiudiDispo"_s)->trigger(); }),
                                        std::function<void()>([f] { f->cmdInternav_Click(8); })}) {
                prompt.shown.clear();
                comando();
                EXPECT_TRUE(prompt.lastMessage().startsWith(messaggioRifiutoStazione(u"2600001"_s, Amount(1))))
                    << prompt.lastMessage().toStdString();
                EXPECT_EQ(f->difetti->lista.righe(), righeRifiutate);
                EXPECT_TRUE(f->pezzaRifiutata());
            }
            EXPECT_TRUE(dialoghi.domande.isEmpty());
            EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ01_STATO AS Ritorno FROM KQ01_SCHEDE WHERE "
                                          u"KQ01_COD_NUMERO_KQ02 = '2600001'"_s)),
                      u"A"_s);
            // One step: F1 again.
            dialoghi.rispondi(0);
            vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
            ASSERT_EQ(dialoghi.domande.size(), 1) << prompt.lastMessage().toStdString();
        }
        const qsizetype n = dialoghi.domande.size();
        EXPECT_TRUE(dialoghi.domande[n - 1].domanda.contains(u"non registrati:\n  BG"_s));
        // The metres are the same (42 m stored are the 40 m counted here,
        // marked up): no question of metres.
        for (const auto &d : dialoghi.domande)
            EXPECT_FALSE(d.domanda.contains(u"Metri:"_s)) << d.domanda.toStdString();
        // The stored piece, the rows typed here taken over.
        EXPECT_EQ(f->difetti->lista.conta(), 3);
        f->metri.impostaValore(u"40,00"_s);
        f1(f);
        EXPECT_EQ(righeDb(), (QStringList{u"AP F 10"_s, u"BG F 20"_s, u"NODG F 30"_s}))
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
    }
}

// The tally counted here over a stored piece survives another workplace's
// save that left the stored tally as the station loaded it, whether the
// way on is F1 after the refusal or "RECU" after a crash right after it;
// one that workplace changed too stands, as it stood before.
TEST_P(RecuperoPezzaFormTest, TheTallyCountedHereSurvivesASaveThatLeftTheStoredOne)
{
    FrmTarno *f = nuovaPezza(u"40,00"_s);
    ASSERT_TRUE(f);
    righe(f, {u"AP"_s}, 10);
    f1(f);
    ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();

    struct Caso {
        const char *nome;
        bool crash;               // the station lost right after the refusal, then "RECU"
        const char *altraConta;   // the tally the other workplace stored, none: left as it was
        int attesa;               // stored after the next F1
    };
    const Caso casi[] = {
        {"F1 after the refusal, the tally left", false, nullptr, 7},
        {"a crash and RECU after the refusal, the tally left", true, nullptr, 7},
        {"F1 after the refusal, the tally changed there too", false, "3", 3},
        {"a crash and RECU after the refusal, the tally changed there too", true, "3", 3},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_DIFETTO_KQ08 <> 'A'"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_N_DIFETTI = 2"_s));
        f = stazione(u""_s, false, u"0,00"_s);
        ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
        prompt.typeIn(u"7"_s);
        digita(f, u"MND"_s);
        ASSERT_EQ(f->pezza.txtNDif, u"7"_s);
        altraPostazione();
        if (c.altraConta) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_N_DIFETTI = "_s + QString::fromLatin1(c.altraConta)));
        }
        f->metri.impostaValore(u"40,00"_s);
        f1(f);
        ASSERT_TRUE(f->pezzaRifiutata()) << prompt.lastMessage().toStdString();

        dialoghi.domande.clear();
        if (c.crash) {
            f = stazione(u""_s, false, u"0,00"_s);
            dialoghi.rispondi(0);
            digita(f, u"RECU"_s);
        } else {
            vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
        }
        ASSERT_TRUE(test::stazioneAttendi([&] { return f->stato.FrmNascosto == StatoPezza::Riapri; }))
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(f->pezza.txtNDif.trimmed(), QString::number(c.attesa)) << prompt.lastMessage().toStdString();
        f->metri.impostaValore(u"40,00"_s);
        f1(f);
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
        EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_N_DIFETTI AS Ritorno FROM KQ02_PEZZE"_s)), Amount(c.attesa))
            << prompt.lastMessage().toStdString();
    }
}

// What is typed on a piece ended and still shown ("Salva modifiche"): a
// sample, a note, a tally, which its next F1 stores; killed before it, the
// piece comes back with them through "RECU", and F1 stores them over its
// own row.
TEST_P(RecuperoPezzaFormTest, WhatIsTypedOnAPieceJustStoredComesBackAfterACrash)
{
    struct Caso {
        const char *nome;
        const char *parola;     // none: the answer typed in the panel-length box
        const char *risposta;   // to its input box, none: no box
        const char *colonna;    // of the piece, stored after "RECU" and F1
        DbValue atteso;
    };
    const Caso casi[] = {
        {"a panel length typed in its box", nullptr, "35", "KQ02_RAPPORTO", DbValue(Amount(35))},
        {"a sample", "STA", nullptr, "KQ02_stabilita", DbValue(Amount(1))},
        {"a note", "APP", "vedi cimosa", "KQ02_COMMENTO", DbValue(u"vedi cimosa"_s)},
        {"a tally", "MND", "9", "KQ02_N_DIFETTI", DbValue(Amount(9))},
        {"a panel length", "PAN", "40", "KQ02_RAPPORTO", DbValue(Amount(40))},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        QFile::remove(SalvaPezza(m_folder->path()).percorso());
        QFile::remove(SalvaPezza(m_folder->path()).percorsoStato());
        FrmTarno *f = nuovaPezza(u"40,00"_s);
        ASSERT_TRUE(f);
        righe(f, {u"AP"_s}, 10);
        f1(f);
        ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
        // The weight and the bath "Salva modifiche" asks for, stored.
        f->campi.imposta(35, u"12"_s);
        f->campi.imposta(20, u"B7"_s);
        f1(f);
        ASSERT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_PESO_NETTO AS Ritorno FROM KQ02_PEZZE"_s)), Amount(12))
            << prompt.lastMessage().toStdString();
        ASSERT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s);

        if (!c.parola) {
            // The box stays open for changes after the end of the piece, the
            // entry field does not.
            vista(f).txtPanL->selectAll();
            QTest::keyClicks(vista(f).txtPanL, QString::fromUtf8(c.risposta));
            SalvaPezza::attendiScritture();
        } else {
            if (c.risposta)
                prompt.typeIn(QString::fromUtf8(c.risposta));
            digita(f, QString::fromLatin1(c.parola));
        }
        f = stazione(u""_s, false, u"0,00"_s);
        prompt.shown.clear();
        dialoghi.rispondi(0);
        digita(f, u"RECU"_s);
        ASSERT_TRUE(test::stazioneAttendi([&] { return f->stato.FrmNascosto == StatoPezza::Riapri; }))
            << prompt.lastMessage().toStdString();
        f->metri.impostaValore(u"40,00"_s);
        f1(f);
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
        const QString sql = u"SELECT %1 AS Ritorno FROM KQ02_PEZZE"_s.arg(QString::fromLatin1(c.colonna));
        EXPECT_EQ(NullInTesto(Ritorno(sql)).trimmed(), NullInTesto(c.atteso)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(righeDb(), QStringList{u"AP F 10"_s});
    }
}

// A stored piece reopened at the station stays under its work order:
// "Cambia dispo" would have its save look for it under the other one and
// find no piece there. The change is refused before its question, saying
// how the piece moves; the typed row stays and F1 stores it where it is.
TEST_P(RecuperoPezzaFormTest, ChangeOfWorkOrderLeavesAStoredPieceWhereItIs)
{
    scheda(u"2600002"_s, u"A"_s, u"15"_s, u"N1"_s);
    FrmTarno *f = nuovaPezza(u"40,00"_s);
    ASSERT_TRUE(f);
    righe(f, {u"AP"_s}, 10);
    digita(f, u"MAN"_s);
    f1(f);
    ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    f = stazione(u""_s, false, u"0,00"_s);
    ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
    righe(f, {u"BG"_s}, 20);
    digita(f, u"MAN"_s);

    prompt.shown.clear();
    prompt.answer(Answer::Yes);
    dialoghi.scegli(u"2600002"_s);
    vista(f).cmdCambiaDispo->click();
    EXPECT_TRUE(dialoghi.ricerche.isEmpty());
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.lastMessage(),
              u"La pezza in lavorazione è già registrata nella disposizione 2600001: la sua disposizione non si "
              u"cambia qui. Terminare la pezza (F1); per portarla in un'altra disposizione usare \"Sposta Dispo "
              u"(F4)\"."_s);
    EXPECT_EQ(f->campi.testo(0), u"2600001"_s);

    f->metri.impostaValore(u"40,00"_s);
    f1(f);
    EXPECT_EQ(righeDb(), (QStringList{u"AP F 10"_s, u"BG F 20"_s})) << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_COD_NUMERO_KQ01 AS Ritorno FROM KQ02_PEZZE"_s)), u"2600001"_s);
}

// The place the station loaded now holds another piece (the office
// renumbered the pieces): the save is refused naming the piece moved, and
// F1, finding no piece of the loaded number, lets the station go on to the
// next piece, the rows typed staying in the recovery file.
TEST_P(RecuperoPezzaFormTest, APieceMovedAwayMeanwhileIsRefusedAndLetsTheStationGoOn)
{
    FrmTarno *f = nuovaPezza(u"40,00"_s);
    ASSERT_TRUE(f);
    righe(f, {u"AP"_s}, 10);
    digita(f, u"MAN"_s);
    f1(f);
    ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    f = stazione(u""_s, false, u"0,00"_s);
    ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
    righe(f, {u"BG"_s}, 20);
    digita(f, u"MAN"_s);
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = KQ02_NUM_PEZZA + 1000"_s));
    f->metri.impostaValore(u"40,00"_s);
    prompt.shown.clear();
    f1(f);
    EXPECT_TRUE(prompt.lastMessage().startsWith(messaggioRifiutoStazione(u"2600001"_s, Amount(1), true)))
        << prompt.lastMessage().toStdString();
    EXPECT_TRUE(f->pezzaRifiutata());
    EXPECT_EQ(righeDb(), QStringList{u"AP F 10"_s});

    prompt.shown.clear();
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    EXPECT_TRUE(prompt.lastMessage().contains(u"non è più in archivio"_s)) << prompt.lastMessage().toStdString();
    EXPECT_FALSE(f->pezzaRifiutata());
    EXPECT_EQ(righeDb(), QStringList{u"AP F 10"_s});
    QFile file(QDir(m_folder->path()).filePath(SalvaPezza::nomeFile()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("BG"));
}

// A recovery file that cannot be written is said once, shown under the
// counter for as long as it lasts, and the piece is stored whole all the same.
TEST_P(RecuperoPezzaFormTest, ARecoveryFileThatCannotBeWrittenIsShownAndThePieceStillStored)
{
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(SalvaPezza::nomeFile()));
    FrmTarno *f = nuovaPezza(u"40,00"_s);
    ASSERT_TRUE(f);
    prompt.shown.clear();
    righe(f, {u"AP"_s}, 10);
    digita(f, u"MAN"_s);
    ASSERT_TRUE(test::stazioneAttendi([&] { return !vista(f).lblRecupero->isHidden(); }));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(u"Impossibile scrivere il file di recupero salvapezza.txt"_s))
        << prompt.shown[0].text.toStdString();
    // Said once; still shown.
    righe(f, {u"BG"_s}, 20);
    digita(f, u"MAN"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(prompt.shown.size(), 1);
    EXPECT_FALSE(vista(f).lblRecupero->isHidden());
    f1(f);
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    EXPECT_EQ(righeDb(), (QStringList{u"AP F 10"_s, u"BG F 20"_s}));
    EXPECT_FALSE(vista(f).lblRecupero->isHidden());
    // Writable again: the next write clears it.
    ASSERT_TRUE(QDir(m_folder->path()).rmdir(SalvaPezza::nomeFile()));
    EXPECT_TRUE(f->difetti->ScriviSalvaPezza());
    EXPECT_TRUE(vista(f).lblRecupero->isHidden());
}

// The warning of a recovery file that cannot be written waits while a
// dialog is up (the width dialog of a point defect): it never takes the
// keys meant for the dialog.
TEST_P(RecuperoPezzaFormTest, TheRecoveryFileWarningWaitsForTheDialogToClose)
{
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(SalvaPezza::nomeFile()));
    FrmTarno *f = nuovaPezza(u"40,00"_s);
    ASSERT_TRUE(f);
    prompt.shown.clear();
    QDialog dialogo;
    dialogo.setWindowModality(Qt::ApplicationModal);
    dialogo.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialogo);
    righe(f, {u"AP"_s}, 10);
    digita(f, u"MAN"_s);
    ASSERT_TRUE(test::stazioneAttendi([&] { return !vista(f).lblRecupero->isHidden(); }));
    QTest::qWait(600);
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.lastMessage().toStdString();
    dialogo.hide();
    EXPECT_TRUE(test::stazioneAttendi([&] { return prompt.shown.size() == 1; }));
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile scrivere il file di recupero salvapezza.txt"_s))
        << prompt.lastMessage().toStdString();
    ASSERT_TRUE(QDir(m_folder->path()).rmdir(SalvaPezza::nomeFile()));
}

TZ_INSTANTIATE_DB_TEST(RecuperoPezzaFormTest);

} // namespace
} // namespace tz
