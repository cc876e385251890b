// The reprint form's defect commands while another workstation holds the
// piece: what the other stored since the piece was shown.
#include "frmstampacart_fixture.h"

namespace tz::test::stampacart {
namespace {

// Another workstation stores the piece shown (its gross metres 80 become
// 100) after the form loaded it: a defect command would change the defects
// by what the form shows (the turn against 80 m, the allowance summed over
// the list shown). It is refused, says what the other changed, writes
// nothing; the piece is shown as stored, and the command then goes through.
TEST_P(FrmStampaCartTest, ADefectCommandOverAnotherWorkplacesSaveIsRefused)
{
    const QString rifiuto = u"La pezza 1 della dispo D1 è stata salvata da un'altra postazione dopo che è stata "
                            "aperta qui: i difetti non sono stati cambiati. La pezza e i suoi difetti sono ora "
                            "mostrati come registrati.\n\nL'altra postazione ha cambiato:\n"
                            "Mt. Ril: qui \"80\", registrato \"100\""_s;
    const struct {
        const char *caso;
        const char *pulsante;
        bool seleziona;  // the list's first row selected and clicked (the entry's)
        QString dopo;    // the defects stored once the command went through
    } casi[] = {
        {"turn end for end", "cmdInverti", false, u"AB 97 98 4 A"_s},
        {"delete", "cmdElimDifetto", true, QString()},
        {"halve", "cmdDimezza", true, u"AB 2 3 2 A"_s},
        {"hide", "cmdNascondi", true, u"AB 2 3 4 N"_s},
        {"replace", "cmdAddDife", true, u"AB 2 3 4 A"_s},
    };
    const auto difetti = [this] {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DA_METRI, KQ03_A_METRI, KQ03_BONIFICO, KQ03_STATO "
                           "FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1 ORDER BY KQ03_DA_METRI"_s));
        QStringList l;
        while (q.next())
            l << QStringList{NullInTesto(q.value(0)), NullInTesto(q.value(1)), NullInTesto(q.value(2)),
                             NullInTesto(q.value(3)), NullInTesto(q.value(4))}
                     .join(u' ');
        return l.join(u" | "_s);
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        sql(u"DELETE FROM KQ03_DIFETTI"_s);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 80 WHERE KQ02_NUM_PEZZA = 501"_s);
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, u"AB"_s},
                                   {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_DA_METRI"_s, Amount(2)},
                                   {u"KQ03_A_METRI"_s, Amount(3)}, {u"KQ03_BONIFICO"_s, Amount(4)},
                                   {u"KQ03_STATO"_s, u"A"_s}});
        auto f = apri(u"D1"_s);
        ASSERT_EQ(f->listdif->count(), 1);
        if (c.seleziona) {
            f->listdif->item(0)->setSelected(true);
            f->listdif_Click(0);
        }
        const auto premi = [&] {
            prompt.shown.clear(); // every question answered Yes
            f->pulsante(QString::fromLatin1(c.pulsante))->click();
        };
        const QString prima = difetti();
        sql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 100 WHERE KQ02_NUM_PEZZA = 501"_s);
        premi();
        EXPECT_TRUE(prompt.messages().contains(rifiuto)) << prompt.messages().join(u"\n---\n"_s).toStdString();
        EXPECT_EQ(difetti(), prima);
        EXPECT_EQ(f->txtCampo(11)->text(), u"100"_s);
        ASSERT_EQ(f->listdif->count(), 1);
        // The piece now shown as stored, the rows selected and the defect
        // replaced as they were: the same command goes through.
        premi();
        EXPECT_FALSE(prompt.messages().contains(rifiuto));
        EXPECT_EQ(difetti(), c.dopo);
    }
    // Hide answered No writes no defect: the counts are recomputed from the
    // rows as stored, over the other's save, and nothing is refused.
    auto f = apri(u"D1"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 90, KQ02_NUMDIFP = 7 WHERE KQ02_NUM_PEZZA = 501"_s);
    prompt.answer(Answer::No);
    prompt.shown.clear();
    f->pulsante(u"cmdNascondi"_s)->click();
    EXPECT_FALSE(prompt.messages().contains(rifiuto));
    EXPECT_EQ(testoPezza(501, u"KQ02_NUMDIFP"_s), u"1"_s); // the one active P defect
    EXPECT_EQ(f->txtCampo(11)->text(), u"90"_s);
}

} // namespace
} // namespace tz::test::stampacart
