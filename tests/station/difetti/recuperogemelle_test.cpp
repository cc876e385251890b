// Crash sequences on a work order kept under both spellings of its number
// ("2600001" and "2600001 ", two work orders), killed before each next
// Enter and started again: "RECU" brings the piece back on the work order it
// was typed on only, and F1 stores it there.
#include "station/difetti/recuperopezzatest.h"

#include <QTimer>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::RecuperoPezzaFormTest;

TEST_P(RecuperoPezzaFormTest, CrashSequencesOfAWorkOrderKeptUnderBothSpellings)
{
    // The station started afresh on the twin kept under the other spelling
    // of the fixture's number ("2600001 ", another work order), chosen from
    // the search as its row stores it; field 0 shows the number.
    auto suGemella = [this]() -> FrmTarno * {
        if (conta(u"KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s) == 0)
            scheda(u"2600001 "_s, u"A"_s, u"15"_s, u"N1"_s);
        form.reset();
        FrmTarno *f = apriForm();
        if (!f)
            return nullptr;
        f->campi.imposta(0, u"2600001"_s);
        if (!f->cmdTrovaDispo_Click(FrmTarno::NoteCarico::Nessuna, u"2600001 "_s))
            return nullptr;
        test::pezzaDaFinire(f);
        EXPECT_EQ(f->dispo.dispo()->numero, u"2600001 "_s);
        return f;
    };
    auto senzaGemella = [this] {
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s));
    };

    eseguiSequenze({
        // A number kept under both spellings is two work orders: a new
        // piece lost on one is brought back on that one only, and stored
        // under it, whichever the number typed in field 0 names.
        {"a new piece's file of the twin under the other spelling, on a station showing the number",
         [&, this] {
             FrmTarno *f = suGemella();
             ASSERT_TRUE(f);
             f->metri.impostaValore(u"9,40"_s);
             righe(f, {u"BUCP"_s}, 3);
             digita(f, u"MAN"_s);
             // Killed; started again on the work order the number names as typed.
             f = avvio(u""_s, false);
             ASSERT_TRUE(f);
             dialoghi.rispondi(0);
             prompt.shown.clear();
             digita(f, u"RECU"_s);
             EXPECT_TRUE(f->difetti->lista.vuota());
             EXPECT_TRUE(prompt.lastMessage().contains(u"2600001"_s)) << prompt.lastMessage().toStdString();
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0) << prompt.lastMessage().toStdString();
             // On the twin it comes back and is stored there.
             f = suGemella();
             ASSERT_TRUE(f);
             recu(f, {0}, u"9,40"_s);
             ASSERT_EQ(f->difetti->lista.conta(), 1);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001 '"_s), 1)
                 << prompt.lastMessage().toStdString();
             EXPECT_EQ(righeDb(), QStringList{u"BUCP F 3"_s});
             senzaGemella();
         }},
        {"a new piece's file of the number, on a station showing its twin under the other spelling",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"9,40"_s);
             ASSERT_TRUE(f);
             righe(f, {u"BUCP"_s}, 3);
             digita(f, u"MAN"_s);
             f = suGemella();
             ASSERT_TRUE(f);
             dialoghi.rispondi(0);
             prompt.shown.clear();
             digita(f, u"RECU"_s);
             EXPECT_TRUE(f->difetti->lista.vuota());
             EXPECT_TRUE(prompt.lastMessage().contains(u"2600001"_s)) << prompt.lastMessage().toStdString();
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0) << prompt.lastMessage().toStdString();
             f = avvio(u""_s, false);
             recu(f, {0}, u"9,40"_s);
             ASSERT_EQ(f->difetti->lista.conta(), 1);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001'"_s), 1)
                 << prompt.lastMessage().toStdString();
             senzaGemella();
         }},
        // A stored piece known by its progressive alone (stored without a
        // global number) is reopened by "RECU" as the twin's it is, not as
        // the piece of that progressive of the other spelling.
        {"a stored piece of the twin without a global number, its progressive the number's too",
         [&, this] {
             FrmTarno *f = suGemella();
             ASSERT_TRUE(f);
             f->metri.impostaValore(u"40,00"_s);
             righe(f, {u"AP"_s}, 10);
             digita(f, u"MAN"_s);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001 '"_s), 1)
                 << prompt.lastMessage().toStdString();
             const Amount prog = NullInValuta(Ritorno(u"SELECT KQ02_COD_PROG AS Ritorno FROM KQ02_PEZZE"_s));
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL"_s));
             scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                      {u"KQ02_COD_PROG"_s, prog},
                                      {u"KQ02_NUM_PEZZA"_s, DbValue()},
                                      {u"KQ02_MT_LORDI"_s, Amount(30)}});
             f = suGemella();
             ASSERT_TRUE(f);
             bool riaperta = false;
             f->riapriPezzaRegistrata(
                 u"2600001 "_s, Amount(0), LatoDifetti::Tutti, [&](bool r) { riaperta = r; }, prog);
             ASSERT_TRUE(test::stazioneAttendi([&] { return riaperta; })) << prompt.lastMessage().toStdString();
             ASSERT_EQ(f->difetti->lista.conta(), 1);
             f->metri.impostaValore(u"45,00"_s);
             righe(f, {u"BG"_s}, 20);
             digita(f, u"MAN"_s);
             // Killed; "RECU" on the twin reopens its piece with the rows typed.
             f = suGemella();
             ASSERT_TRUE(f);
             f->agganciPezza.azzeraContatore = [](std::function<void()> poi) { QTimer::singleShot(0, std::move(poi)); };
             recu(f, {0}, u"45,00"_s);
             f1(f);
             EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600001 '"_s), 2)
                 << prompt.lastMessage().toStdString();
             EXPECT_EQ(conta(u"KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600001'"_s), 0);
             EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE "
                                            u"WHERE KQ02_COD_NUMERO_KQ01 = '2600001'"_s)),
                       Amount(30));
             ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001'"_s));
             senzaGemella();
         }},
        // A number typed with a blank after it names the work order stored
        // without: its piece comes back on it.
        {"a new piece's file of the number typed with a blank after it",
         [&, this] {
             senzaGemella();
             FrmTarno *f = stazioneSu(u"2600001 "_s);
             ASSERT_TRUE(f);
             f->metri.impostaValore(u"9,40"_s);
             righe(f, {u"BUCP"_s}, 3);
             digita(f, u"MAN"_s);
             f = avvio(u""_s, false);
             recu(f, {0}, u"9,40"_s);
             ASSERT_EQ(f->difetti->lista.conta(), 1) << prompt.lastMessage().toStdString();
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001'"_s), 1)
                 << prompt.lastMessage().toStdString();
         }},
    });
}

} // namespace
} // namespace tz
