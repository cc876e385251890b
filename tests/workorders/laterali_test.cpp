#include "workorders/gesttarno.h"
#include "workorderstest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class LateraliDispoTest : public test::WorkordersDbTest {
protected:
    void SetUp() override
    {
        WorkordersDbTest::SetUp();
        scheda(u"2601000"_s, {{u"KQ01_STATO"_s, u"A"_s},
                              {u"KQ01_CLIENTE"_s, u"12"_s},
                              {u"KQ01_SALVA"_s, QDateTime(QDate(2026, 2, 2), QTime(9, 0, 0))}});
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)},
                                   {u"KQ12_NOTEAMMI"_s, u"Pagamento a 30 giorni"_s},
                                   {u"KQ12_NOTELABO"_s, u"   "_s}});
        g.apri();
        g.setCampo(0, u"2601000"_s);
        g.cercaCodice();
    }
    GestTarno g{QString()};
};

TEST_P(LateraliDispoTest, TheCustomersNotes)
{
    const struct {
        int indice;
        const char16_t *testo, *titolo;
    } casi[] = {{0, u"Pagamento a 30 giorni", u"Nota per l'amministrazione"},
                {1, u"nessuna nota", u"Nota per il laboratorio"},
                {2, u"nessuna nota", u"Nota per l'ufficio"}};
    for (const auto &c : casi) {
        g.cmdVediNota(c.indice);
        EXPECT_EQ(prompt.lastMessage(), QString::fromUtf16(c.testo));
        EXPECT_EQ(prompt.shown.last().title, QString::fromUtf16(c.titolo));
    }
}

TEST_P(LateraliDispoTest, TheDivisionsOfTheCustomerOnly)
{
    scrivi(u"KQ33_DIVISIONI"_s, {{u"KQ33_Divisione"_s, u"UOMO"_s}, {u"KQ33_Cliente"_s, Amount(12)}});
    scrivi(u"KQ33_DIVISIONI"_s, {{u"KQ33_Divisione"_s, u"DONNA"_s}, {u"KQ33_Cliente"_s, Amount(13)}});
    dialoghi.scegli(u"UOMO"_s);
    g.Command2();
    EXPECT_EQ(g.campo(75), u"UOMO"_s);
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, u"Trova Divisione"_s);
    EXPECT_EQ(dialoghi.ricerche[0].second.pParametri, Params{Amount(12)});
}

TEST_P(LateraliDispoTest, ThePrintedMarkKeepsTheLockHonest)
{
    QStringList aperti;
    g.apriForm = [&](const QString &f, const QString &a) { aperti << f + u' ' + a; };
    prompt.answer(Answer::Yes);
    g.SD();
    EXPECT_EQ(aperti, QStringList{u"FrmStampeDispo 2601000"_s});
    EXPECT_EQ(testo(u"2601000"_s, u"KQ01_STAMP"_s), u"S"_s);
    EXPECT_EQ(g.campo(96), u"S"_s);
    // Nobody else saved: the form holds the new token and saves.
    EXPECT_EQ(g.registra(), GestTarno::EsitoSalvataggio::Salvata);

    // Another workstation saves, then this one marks: its next save is still refused.
    GestTarno b(conn());
    altraPostazione([&] {
        b.apri();
        b.setCampo(0, u"2601000"_s);
        b.cercaCodice();
        b.setCampo(5, u"DI B"_s);
        b.registra();
    });
    prompt.answer(Answer::Yes);
    g.SD();
    g.setCampo(5, u"DI A"_s);
    EXPECT_EQ(g.registra(), GestTarno::EsitoSalvataggio::Rifiutata);
    EXPECT_EQ(testo(u"2601000"_s, u"KQ01_ARTICOLO"_s), u"DI B"_s);
}

TEST_P(LateraliDispoTest, TheAdditionalDataOpenOnTheOrder)
{
    QStringList aperti;
    g.apriForm = [&](const QString &f, const QString &a) { aperti << f + u' ' + a; };
    g.mnDatiAGG();
    EXPECT_EQ(aperti, QStringList{u"frmGestTarnoAGG 2601000"_s});
    g.cambia();
    g.mnDatiAGG();
    EXPECT_EQ(aperti.size(), 1);
}

TZ_INSTANTIATE_DB_TEST(LateraliDispoTest);

} // namespace
} // namespace tz
