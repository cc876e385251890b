// The recovery file through the station form, on a database, for a piece
// already stored and saved again: the length a sewing, a recalculation or
// the office left stays the piece's through "Salva modifiche", and the
// norm's mark-up is laid on once, through a reopening, a cut and another
// workplace's save.
#include "station/difetti/recuperopezzatest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::RecuperoPezzaFormTest;

// A piece sewn onto the piece just stored keeps its length through
// "Salva modifiche": the added metres carry it, the display, the recovery
// file and the save read it, and no defect is left past the piece's end.
TEST_P(RecuperoPezzaFormTest, TheSewnLengthStaysThePiecesThroughSalvaModifiche)
{
    FrmTarno *f = nuovaPezza(u"30,00"_s);
    ASSERT_TRUE(f);
    righe(f, {u"AP"_s}, 10);
    digita(f, u"MAN"_s);
    f1(f);
    ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    ASSERT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s);
    // 31,5 m stored (30 m marked up); the suspended piece 7000 of 42 m, its defect at 52 m.
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                            {u"KQ02_COD_PROG"_s, Amount(7000)},
                            {u"KQ02_NUM_PEZZA"_s, Amount(97000)},
                            {u"KQ02_MT_LORDI"_s, Amount(42)},
                            {u"KQ02_PESO_NETTO"_s, Amount(11)},
                            {u"KQ02_SOSP"_s, u"S"_s}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s},
                               {u"KQ03_COD_PROG"_s, Amount(7000)},
                               {u"KQ03_CODUNI"_s, Amount(97000)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"NOD"_s},
                               {u"KQ03_DIMENSIONE"_s, u"G"_s},
                               {u"KQ03_DA_METRI"_s, Amount(40)},
                               {u"KQ03_A_METRI"_s, Amount(40)},
                               {u"KQ03_STATO"_s, u"A"_s}});
    ContestoStazione ctx = f->contesto();
    ASSERT_EQ(CuciPezza(ctx, f->agganciPezza).cuci(Amount(7000)), CuciPezza::Esito::Cucita);
    EXPECT_EQ(vista(f).txtvalore->text(), u"73,50"_s);
    f->campi.imposta(57, u"12"_s);
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE"_s)),
              Amount::fromDouble(73.5).value())
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(righeDb(), (QStringList{u"NODG F 40"_s, u"AP F 52"_s}));
    // The recovery file holds the length the piece goes on from, before the mark-up.
    EXPECT_EQ(lunghezzaMaggiorata(*regional::readTypedAmount(SalvaPezza(m_folder->path()).leggi()->contatore), Amount(5)),
              Amount::fromDouble(73.5).value());
}

// A piece is marked up once: however it is taken up again and saved, its
// length is the one measured marked up by the norm's 5 %, never 5 % on top of
// a length already marked up, and its length before the mark-up stays.
TEST_P(RecuperoPezzaFormTest, AReopenedPieceSavedAgainIsMarkedUpOnce)
{
    FrmTarno *f = nuovaPezza(u"40,00"_s);
    ASSERT_TRUE(f);
    righe(f, {u"AP"_s}, 10);
    digita(f, u"MAN"_s);
    f1(f);
    ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    auto lunghezze = [this] {
        return std::pair{NullInValuta(Ritorno(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE"_s)),
                         NullInValuta(Ritorno(u"SELECT KQ02_LUNGORIGINALE AS Ritorno FROM KQ02_PEZZE"_s))};
    };
    const auto marcata = std::pair{Amount(42), Amount(40)};
    EXPECT_EQ(lunghezze(), marcata);
    struct Caso {
        const char *nome;
        std::function<FrmTarno *()> riprendi;
    };
    const QList<Caso> casi = {
        {"Salva modifiche on the station that stored it", [&f] { return f; }},
        {"reopened on a station started afresh",
         [this] {
             FrmTarno *g = stazione(u""_s, false, u"0,00"_s);
             EXPECT_TRUE(riapri(g, LatoDifetti::Tutti));
             // The count continues from the length measured.
             EXPECT_TRUE(test::stazioneAttendi([&] { return g->metri.txtAddMetri == u"40"_s; }))
                 << g->metri.txtAddMetri.toStdString();
             g->metri.impostaValore(u"40,00"_s);
             return g;
         }},
        {"reopened again after that save", [this] {
             FrmTarno *g = stazione(u""_s, false, u"0,00"_s);
             EXPECT_TRUE(riapri(g, LatoDifetti::Tutti));
             g->metri.impostaValore(u"40,00"_s);
             return g;
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        FrmTarno *g = c.riprendi();
        ASSERT_TRUE(g);
        dialoghi.domande.clear();
        g->campi.imposta(35, u"12"_s);
        g->campi.imposta(20, u"B"_s);
        f1(g);
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
        EXPECT_EQ(lunghezze(), marcata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(righeDb(), QStringList{u"AP F 10"_s});
    }
}

// The metres F1 stores are the count with the mark-up: past what the field
// keeps they are refused by the field's name, nothing stored, the piece
// still on the station.
TEST_P(RecuperoPezzaFormTest, MarkedUpMetresPastTheFieldsRangeAreRefusedByName)
{
    struct Caso {
        const char *display;
        bool salvata;
    };
    for (const Caso &c : {Caso{"9523,80", true}, Caso{"9523,81", false}, Caso{"9600,00", false}}) {
        SCOPED_TRACE(c.display);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        FrmTarno *f = nuovaPezza(QString::fromLatin1(c.display));
        ASSERT_TRUE(f);
        righe(f, {u"AP"_s}, 10);
        prompt.shown.clear();
        f1(f);
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), c.salvata ? 1 : 0) << prompt.lastMessage().toStdString();
        if (c.salvata) {
            EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE"_s)),
                      Amount::fromDouble(9999.99).value());
            continue;
        }
        EXPECT_EQ(prompt.lastMessage(),
                  u"Il valore del campo \"Mt. Ril\" non può superare 9999,99: pezza non salvata."_s);
        EXPECT_EQ(vista(f).cmdTaglia->text().left(10), u"Fine Pezza"_s);
        EXPECT_EQ(vista(f).txtvalore->text(), QString::fromLatin1(c.display));
        EXPECT_EQ(f->difetti->lista.conta(), 1);
    }
}

// "Taglia e riapri" stores the piece and takes it straight back under
// inspection: the count goes on from its length before the mark-up, the
// recovery file names the stored piece, and the next F1 stores it over its
// own row with the defects of both rounds.
TEST_P(RecuperoPezzaFormTest, ACutAndReopenedPieceIsStoredOverItsOwnRow)
{
    FrmTarno *f = nuovaPezza(u"40,00"_s);
    ASSERT_TRUE(f);
    righe(f, {u"AP"_s}, 10);
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"cmdTagliaRiapri"_s)->trigger();
    ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    const Amount numero = numeroPezza();
    EXPECT_TRUE(test::stazioneAttendi([&] { return f->metri.txtAddMetri == u"40"_s; }))
        << f->metri.txtAddMetri.toStdString();
    EXPECT_EQ(f->stato.FrmNascosto, StatoPezza::Riapri);
    EXPECT_EQ(f->difetti->lista.conta(), 1);
    SalvaPezza::attendiScritture();
    const std::optional<DatiSalvaPezza> file = SalvaPezza(m_folder->path()).leggi();
    ASSERT_TRUE(file.has_value());
    ASSERT_TRUE(file->registrata.has_value());
    EXPECT_EQ(file->registrata->numero, numero);
    EXPECT_EQ(file->righe.size(), 1);

    EXPECT_EQ(vista(f).txtvalore->text(), u"40,00"_s);
    f->metri.impostaValore(u"60,00"_s); // 20 m more
    righe(f, {u"NODG"_s}, 50);
    f1(f);
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    EXPECT_EQ(numeroPezza(), numero);
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_LUNGORIGINALE AS Ritorno FROM KQ02_PEZZE"_s)), Amount(60));
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE"_s)), Amount(63));
    EXPECT_EQ(righeDb(), (QStringList{u"AP F 10"_s, u"NODG F 50"_s}));
}

// The metres scaled to the real weight ("T" in the ratio field, by
// reading) are the piece's: "Salva modifiche" after it stores them, and the
// defects scaled with them, none past the piece's end.
TEST_P(RecuperoPezzaFormTest, TheRecalculatedLengthStaysThePiecesThroughSalvaModifiche)
{
    FrmTarno *f = nuovaPezza(u"40,00"_s);
    ASSERT_TRUE(f);
    righe(f, {u"AP"_s}, 10);
    righe(f, {u"NODG"_s}, 40);
    digita(f, u"MAN"_s);
    f1(f);
    ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    ASSERT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s);
    // 42 m stored (40 m marked up); a real weight of 180 g/m2 where 200 were
    // computed: the piece is 42 / 0,9 = 46,7 m long.
    f->campi.imposta(16, u"200"_s);
    f->campi.imposta(35, u"12"_s);
    f->campi.imposta(20, u"B"_s);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"180"_s);
    dialoghi.rispondi(0);
    QLineEdit *rapporto = vista(f).txtCampo(57);
    ASSERT_TRUE(rapporto);
    rapporto->setFocus();
    QTest::keyClick(rapporto, Qt::Key_T);
    SalvaPezza::attendiScritture();
    const Amount atteso = Amount::fromDouble(46.7).value();
    auto metriDb = [this] { return NullInValuta(Ritorno(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE"_s)); };
    ASSERT_EQ(metriDb(), atteso) << prompt.lastMessage().toStdString();
    EXPECT_EQ(regional::readTypedAmount(vista(f).txtvalore->text()), atteso) << vista(f).txtvalore->text().toStdString();
    const QStringList scalate{u"AP F 11,1"_s, u"NODG F 44,4"_s};
    EXPECT_EQ(righeDb(), scalate);

    // "Salva modifiche": the length and the rows as they are.
    prompt.shown.clear();
    f1(f);
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    EXPECT_EQ(metriDb(), atteso) << prompt.lastMessage().toStdString();
    EXPECT_EQ(righeDb(), scalate);
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT MAX(KQ03_A_METRI) AS Ritorno FROM KQ03_DIFETTI"_s)) <= atteso, true);
    EXPECT_EQ(lunghezzaMaggiorata(*regional::readTypedAmount(SalvaPezza(m_folder->path()).leggi()->contatore), Amount(5)),
              atteso);
}

// The way on after another workplace stored the piece this station had
// just ended: the question names only what differs as a user reads it, the
// metres as each side would store them, and the next end of the piece marks
// up only a length the norm's mark-up is not in yet.
TEST_P(RecuperoPezzaFormTest, TheWayOnAfterAnotherWorkplaceShowsRealDifferencesAndMarksUpOnce)
{
    struct Caso {
        const char *nome;
        const char *altra;     // what the other workplace stored
        int risposta;          // 0 this station's figures, 1 the stored ones
        bool rigaMetri;        // the question has a line on the metres
        const char *metri;     // stored after the next F1
    };
    const Caso casi[] = {
        {"the office changed the note only", "UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'ufficio'", 0, false, "42"},
        {"the office changed the metres, the stored ones kept", "UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 90", 1, true,
         "90"},
        {"the office changed the metres, this station's kept", "UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 90", 0, true,
         "42"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        QFile::remove(SalvaPezza(m_folder->path()).percorso());
        QFile::remove(SalvaPezza(m_folder->path()).percorsoStato());
        // Ended here at 40 m, stored at 42 (the norm's 5 %), and shown.
        FrmTarno *f = nuovaPezza(u"40,00"_s);
        ASSERT_TRUE(f);
        righe(f, {u"AP"_s}, 10);
        digita(f, u"MAN"_s);
        f1(f);
        ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
        ASSERT_TRUE(Query(conn()).exec(QString::fromLatin1(c.altra)));
        // The weight and the bath typed after the end; "Salva modifiche" refused.
        f->campi.imposta(35, u"12,5"_s);
        f->campi.imposta(20, u"B7"_s);
        prompt.shown.clear();
        f1(f);
        ASSERT_TRUE(f->pezzaRifiutata()) << prompt.lastMessage().toStdString();
        // F1: reopened, the differences asked.
        dialoghi.domande.clear();
        dialoghi.rispondi(c.risposta);
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
        ASSERT_TRUE(test::stazioneAttendi([&] { return !dialoghi.domande.isEmpty(); }))
            << prompt.lastMessage().toStdString() << " / " << vista(f).txtvalore->text().toStdString();
        const QString domanda = dialoghi.domande[0].domanda;
        EXPECT_EQ(domanda.contains(u"Metri: registrati 90, qui 42"_s), c.rigaMetri) << domanda.toStdString();
        EXPECT_FALSE(domanda.contains(u"Metri: registrati 42"_s)) << domanda.toStdString();
        EXPECT_TRUE(domanda.contains(u"Kg: registrato \"\", qui \"12,5\""_s)) << domanda.toStdString();
        // No number that is only written otherwise ("" beside "0").
        EXPECT_FALSE(domanda.contains(u"registrato \"\", qui \"0\""_s)) << domanda.toStdString();
        dialoghi.domande.clear();
        f1(f);
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE"_s)),
                  *regional::readTypedAmount(QString::fromLatin1(c.metri)))
            << prompt.lastMessage().toStdString();
    }
}

// A piece whose metres the office changed, reopened at the station: the
// station goes on from its length before the mark-up, so the
// end of the piece stores the office's metres, not those marked up again.
TEST_P(RecuperoPezzaFormTest, APieceTheOfficeShortenedIsReopenedWithoutASecondMarkUp)
{
    const struct {
        Amount maggiora, lordi, originale, misurata;
    } casi[] = {
        {Amount(5), Amount(90), Amount(100), *regional::readTypedAmount(u"85,71"_s)},
        {Amount(5), Amount(105), Amount(100), Amount(100)},
        {Amount(5), *regional::readTypedAmount(u"105,5"_s), Amount(100), Amount(100)}, // the norm's rounding
        {Amount(5), Amount(98), Amount(0), Amount(98)},
        {Amount(0), Amount(90), Amount(100), Amount(90)},
    };
    for (const auto &c : casi) {
        const Amount m = lunghezzaMisurata(c.lordi, c.originale, c.maggiora);
        EXPECT_EQ(m, c.misurata) << regional::numberText(c.lordi).toStdString();
        if (c.originale > Amount() && c.maggiora > Amount() && c.misurata != c.originale) {
            EXPECT_EQ(lunghezzaMaggiorata(m, c.maggiora), c.lordi);
        }
    }
    // On the form: stored at 42 (40 measured), changed to 90 by the office,
    // reopened, ended at once.
    FrmTarno *f = nuovaPezza(u"40,00"_s);
    ASSERT_TRUE(f);
    righe(f, {u"AP"_s}, 10);
    digita(f, u"MAN"_s);
    f1(f);
    ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 90"_s));
    f = stazione(u""_s, false, u"0,00"_s);
    ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
    EXPECT_EQ(vista(f).txtvalore->text(), u"85,71"_s);
    f1(f);
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE"_s)), Amount(90))
        << prompt.lastMessage().toStdString();
}

} // namespace
} // namespace tz
