// A piece lost in a crash, on a station started again that takes up a
// stored piece through the piece choice instead of "RECU".
#include "station/difetti/recuperopezzatest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::RecuperoPezzaFormTest;

// The rows of a stored piece reopened are the database's: whatever the
// station then does without typing a row of its own (closed, the piece
// stored again with F1) leaves the lost piece in the recovery file, and
// "RECU" on the next new piece brings it back and stores it.
TEST_P(RecuperoPezzaFormTest, AStoredPieceTakenUpLeavesTheLostPieceForRecu)
{
    // F3 on a station started afresh, the stored piece chosen in the list.
    auto riapriDallaScelta = [this]() -> FrmTarno * {
        FrmTarno *f = avvio(u""_s, false);
        bool scelta = false;
        f->agganciPezza.mostraScelta = [&](SceltaPezza &s) { scelta = s.riapri(SceltaPezza::Lista::Pezze, 0); };
        f->cmdStartTarno_Click();
        EXPECT_TRUE(test::stazioneAttendi([&] { return !f->avvioPezzaInCorso(); }));
        EXPECT_TRUE(scelta) << prompt.lastMessage().toStdString();
        EXPECT_EQ(f->difetti->lista.righe().size(), 1);
        QTest::qWait(1200); // the metres it starts from, for the file
        SalvaPezza::attendiScritture();
        return f;
    };
    struct Caso {
        const char *nome;
        std::function<void(FrmTarno *)> poi;
    };
    const QList<Caso> casi = {
        {"the station closed",
         [this](FrmTarno *f) {
             agganciaGiornaleTarno(*f);
             f->show();
             f->close();
         }},
        {"the piece stored again with F1", [this](FrmTarno *f) { f1(f); }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        QFile::remove(SalvaPezza(m_folder->path()).percorso());
        QFile::remove(SalvaPezza(m_folder->path()).percorsoStato());
        registrata(u""_s, false);
        // A new piece typed on, then killed.
        FrmTarno *f = nuovaPezza(u"9,40"_s);
        righe(f, {u"BUCP"_s}, 3);
        digita(f, u"MAN"_s);
        f = riapriDallaScelta();
        c.poi(f);
        SalvaPezza::attendiScritture();
        f = avvio(u""_s, false);
        recu(f, {0}, u"9,40"_s);
        ASSERT_EQ(f->difetti->lista.conta(), 1) << prompt.lastMessage().toStdString();
        f1(f);
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 2) << prompt.lastMessage().toStdString();
        EXPECT_EQ(righeDb(), (QStringList{u"BUCP F 3"_s, u"AP F 10"_s}));
    }
}

// A stored piece without a global number (stored so by another program)
// reopened from the piece choice and typed on, then killed: "RECU" takes
// it up as the stored piece it is, never as a new one stored beside it.
TEST_P(RecuperoPezzaFormTest, AStoredPieceWithoutANumberComesBackAsItself)
{
    registrata(u""_s, false);
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL"_s));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ03_DIFETTI SET KQ03_CODUNI = NULL"_s));
    FrmTarno *f = avvio(u""_s, false);
    bool scelta = false;
    f->agganciPezza.mostraScelta = [&](SceltaPezza &s) { scelta = s.riapri(SceltaPezza::Lista::Pezze, 0); };
    f->cmdStartTarno_Click();
    ASSERT_TRUE(test::stazioneAttendi([&] { return !f->avvioPezzaInCorso(); }));
    ASSERT_TRUE(scelta) << prompt.lastMessage().toStdString();
    f->metri.impostaValore(u"45,00"_s);
    righe(f, {u"BG"_s}, 20);
    digita(f, u"MAN"_s);
    // Killed; started again on a new piece.
    f = avvio(u""_s, false);
    recu(f, {0}, u"45,00"_s);
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_TRUE(dialoghi.domande[0].domanda.contains(u"è già registrata"_s)) << dialoghi.domande[0].domanda.toStdString();
    EXPECT_EQ(f->difetti->lista.conta(), 2) << prompt.lastMessage().toStdString();
    f1(f);
    EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    EXPECT_EQ(righeDb(), (QStringList{u"AP F 10"_s, u"BG F 20"_s}));
}

} // namespace
} // namespace tz
