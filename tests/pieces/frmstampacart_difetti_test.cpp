// The reprint form's defect panel: the entry, the commands on the list and
// what each recomputes, also while another workstation holds the piece.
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

TEST_P(FrmStampaCartTest, DefectPanelCommandsRecomputeThePiece)
{
    const auto difetto = [this](const char *codice, const char *taglia, int da, int bonifico) {
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(codice)},
                                   {u"KQ03_DIMENSIONE"_s, QString::fromLatin1(taglia)},
                                   {u"KQ03_DA_METRI"_s, Amount(da)}, {u"KQ03_A_METRI"_s, Amount(da + 1)},
                                   {u"KQ03_BONIFICO"_s, Amount(bonifico)}, {u"KQ03_STATO"_s, u"A"_s}});
    };
    difetto("AB", "P", 2, 70);
    difetto("CD", "G", 5, 50);
    const auto conta = [this] {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1"_s) && q.next());
        return NullInIntero(q.value(0));
    };
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->listdif->count(), 2);
    ASSERT_EQ(f->difetti().id.size(), 2);
    EXPECT_FALSE(f->listLeg->count() < 0);

    // A row clicked fills the entry fields.
    f->listdif_Click(0);
    EXPECT_EQ(f->txtCampo(150)->text(), u"AB"_s);
    EXPECT_EQ(f->txtCampo(151)->text(), u"P"_s);

    // A save leaves the defect list as it was: the row clicked stays
    // current and selected, and "conferma" replaces its defect.
    f->listdif->setCurrentRow(0);
    f->listdif_Click(0);
    stampacartDigita(*f, 35, u"12"_s);
    ASSERT_TRUE(f->cmdsalva_Click());
    EXPECT_EQ(f->listdif->currentRow(), 0);
    EXPECT_TRUE(f->listdif->item(0)->isSelected());
    f->pulsante(u"cmdAddDife"_s)->click();
    EXPECT_EQ(conta(), 2);
    ASSERT_EQ(f->listdif->count(), 2);
    EXPECT_EQ(f->listdif->currentRow(), -1);
    // So does the unlock, which saves the piece with the grade typed.
    f->listdif->setCurrentRow(1);
    f->listdif_Click(1);
    prompt.typeIn(u"2"_s);
    f->cmdSblocca_Click();
    EXPECT_EQ(testoPezza(501, u"KQ02_SCELTA"_s), u"2"_s);
    EXPECT_EQ(f->listdif->currentRow(), 1);
    EXPECT_TRUE(f->listdif->item(1)->isSelected());
    f->listdif->clearSelection();

    // The selected defect deleted, the piece's allowance from the one left.
    f->listdif->item(0)->setSelected(true);
    prompt.answer(Answer::No);
    f->pulsante(u"cmdElimDifetto"_s)->click();
    EXPECT_EQ(conta(), 2);
    f->listdif->item(0)->setSelected(true);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdElimDifetto"_s)->click();
    EXPECT_EQ(conta(), 1);
    EXPECT_EQ(testoPezza(501, u"KQ02_BONIFICO"_s), u"50"_s);
    EXPECT_EQ(f->txtCampo(13)->text(), u"50"_s);
    ASSERT_EQ(f->listdif->count(), 1);

    // A new defect from the entry fields, the allowance summed again.
    f->pulsante(u"cmdNuovoDife"_s)->click();
    const std::pair<int, const char *> voce[] = {{150, "EF"}, {151, "M"}, {152, "8"}, {153, "9"}, {154, "7"},
                                                 {155, "0"},  {156, "0"}};
    for (const auto &[indice, testo] : voce)
        f->txtCampo(indice)->setText(QString::fromLatin1(testo));
    f->pulsante(u"cmdAddDife"_s)->click();
    EXPECT_EQ(conta(), 2);
    EXPECT_EQ(testoPezza(501, u"KQ02_BONIFICO"_s), u"57"_s);
    EXPECT_EQ(f->listdif->count(), 2);

    // A selected defect deleted meanwhile: refused, nothing written, the list reloaded.
    f->listdif->item(0)->setSelected(true);
    sql(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_ID = "_s + f->difetti().id[0]);
    prompt.answer(Answer::Yes);
    prompt.shown.clear();
    f->pulsante(u"cmdDimezza"_s)->click();
    EXPECT_FALSE(prompt.messages().isEmpty());
    EXPECT_EQ(testoPezza(501, u"KQ02_BONIFICO"_s), u"57"_s);
    EXPECT_EQ(f->listdif->count(), 1);

    // Halved: the entry fields are left with the last defect halved.
    f->txtCampo(150)->setText(u"ZZ"_s);
    f->listdif->item(0)->setSelected(true);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdDimezza"_s)->click();
    EXPECT_EQ(testoPezza(501, u"KQ02_BONIFICO"_s), u"3,5"_s);
    const std::pair<int, const char *> dimezzato[] = {{150, "EF"}, {151, "M"}, {152, "8"}, {153, "9"}, {154, "3,5"},
                                                      {155, "0"},  {156, "0"}};
    for (const auto &[indice, testo] : dimezzato)
        EXPECT_EQ(f->txtCampo(indice)->text(), QString::fromLatin1(testo)) << indice;
}

// An entry refused for what was typed writes nothing and keeps the row it
// replaces: corrected, "conferma" replaces that defect, it does not add a
// second one beside it.
TEST_P(FrmStampaCartTest, ARefusedEntryKeepsTheRowItReplaces)
{
    for (const auto &[codice, da] : {std::pair{"AB", 2}, std::pair{"CD", 5}})
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(codice)},
                                   {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_DA_METRI"_s, Amount(da)},
                                   {u"KQ03_A_METRI"_s, Amount(da)}, {u"KQ03_BONIFICO"_s, Amount(3)},
                                   {u"KQ03_STATO"_s, u"A"_s}});
    const auto difetti = [this] {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_BONIFICO FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1 "
                           "ORDER BY KQ03_DA_METRI"_s));
        QStringList l;
        while (q.next())
            l << NullInTesto(q.value(0)) + u' ' + NullInTesto(q.value(1));
        return l;
    };
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->listdif->count(), 2);
    f->listdif->setCurrentRow(0);
    f->listdif_Click(0);
    for (const char *sbagliato : {"mezzo", "123456789"}) {
        SCOPED_TRACE(sbagliato);
        f->txtCampo(154)->setText(QString::fromLatin1(sbagliato));
        prompt.shown.clear();
        f->pulsante(u"cmdAddDife"_s)->click();
        EXPECT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(difetti(), (QStringList{u"AB 3"_s, u"CD 3"_s}));
        EXPECT_EQ(f->txtCampo(154)->text(), QString::fromLatin1(sbagliato));
    }
    f->txtCampo(154)->setText(u"1"_s);
    f->pulsante(u"cmdAddDife"_s)->click();
    EXPECT_EQ(difetti(), (QStringList{u"AB 1"_s, u"CD 3"_s}));
}

// The piece's allowance after a defect change is the sum of both faces,
// whichever face the list shows: the defects of the other face stay on the
// piece. Added on the back, deleted on the back, halved on the front.
TEST_P(FrmStampaCartTest, ADefectChangedOnOneFaceKeepsTheOtherFacesAllowanceOnThePiece)
{
    const auto difetto = [this](const char *codice, int da, int bonifico, const DbValue &retro) {
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(codice)},
                                   {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_DA_METRI"_s, Amount(da)},
                                   {u"KQ03_A_METRI"_s, Amount(da + 1)}, {u"KQ03_BONIFICO"_s, Amount(bonifico)},
                                   {u"KQ03_STATO"_s, u"A"_s}, {u"KQ03_RETRO"_s, retro}});
    };
    difetto("AB", 2, 2, DbValue());
    difetto("CD", 5, 3, u"R"_s);
    auto f = apri(u"D1"_s, {.retro = u"Retro"_s});
    ASSERT_FALSE(f->chRetro->isHidden());
    ASSERT_EQ(f->listdif->count(), 1);
    f->chRetro->setChecked(true);
    ASSERT_EQ(f->listdif->count(), 1);
    ASSERT_TRUE(f->listdif->item(0)->text().startsWith(u"CDP"_s));

    f->pulsante(u"cmdNuovoDife"_s)->click();
    const std::pair<int, const char *> voce[] = {{150, "EF"}, {151, "P"}, {152, "8"}, {153, "9"}, {154, "1"},
                                                 {155, "0"},  {156, "0"}};
    for (const auto &[indice, testo] : voce)
        f->txtCampo(indice)->setText(QString::fromLatin1(testo));
    f->pulsante(u"cmdAddDife"_s)->click();
    ASSERT_EQ(f->listdif->count(), 2);
    EXPECT_EQ(testoPezza(501, u"KQ02_BONIFICO"_s), u"6"_s);
    EXPECT_EQ(testoPezza(501, u"KQ02_DIFCONT"_s), u"3"_s);

    f->listdif->item(0)->setSelected(true);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdElimDifetto"_s)->click();
    EXPECT_EQ(testoPezza(501, u"KQ02_BONIFICO"_s), u"3"_s);

    f->chRetro->setChecked(false);
    ASSERT_EQ(f->listdif->count(), 1);
    f->listdif->item(0)->setSelected(true);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdDimezza"_s)->click();
    EXPECT_EQ(testoPezza(501, u"KQ02_BONIFICO"_s), u"2"_s);
}

// Turning a piece end for end turns the defects of both its faces, whichever
// face the list shows: the face not shown, left where it was, would lie at
// the other end of the piece from then on.
TEST_P(FrmStampaCartTest, TurningThePieceTurnsTheDefectsOfBothFaces)
{
    const struct {
        const char *caso;
        ImpostazioniStampaCart imp;
        bool retro; // the side box ticked
    } casi[] = {
        {"front shown", {.retro = u"Retro"_s}, false},
        {"back shown", {.retro = u"Retro"_s}, true},
        {"both shown", {}, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        sql(u"DELETE FROM KQ03_DIFETTI"_s);
        for (const auto &[codice, da, retro] : {std::tuple{"AB", 10, DbValue()}, std::tuple{"CD", 20, DbValue(u"R"_s)}})
            scrivi(u"KQ03_DIFETTI"_s,
                   {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                    {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, QString::fromLatin1(codice)},
                    {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_DA_METRI"_s, Amount(da)},
                    {u"KQ03_A_METRI"_s, Amount(da + 2)}, {u"KQ03_STATO"_s, u"A"_s}, {u"KQ03_RETRO"_s, retro}});
        auto f = apri(u"D1"_s, c.imp);
        f->chRetro->setChecked(c.retro);
        prompt.answer(Answer::Yes);
        f->pulsante(u"cmdInverti"_s)->click();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DA_METRI, KQ03_A_METRI FROM KQ03_DIFETTI "
                           "ORDER BY KQ03_DIFETTO_KQ08"_s));
        QStringList posti;
        while (q.next())
            posti << NullInTesto(q.value(0)) + u' ' + NullInTesto(q.value(1)) + u'-' + NullInTesto(q.value(2));
        // 80 gross metres.
        EXPECT_EQ(posti, (QStringList{u"AB 68-70"_s, u"CD 58-60"_s}));
    }
}

// The skew replaced and recomputed from its absolute value takes the
// measured width the piece shows, as the width is written: "140.0", kept so
// by an older save, is 140 cm, not 1400, so 7 cm of skew is 5 %.
TEST_P(FrmStampaCartTest, ASkewRecomputedTakesTheWidthAsWritten)
{
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, u"STF"_s},
                               {u"KQ03_DA_METRI"_s, Amount(12)}, {u"KQ03_A_METRI"_s, Amount(9)},
                               {u"KQ03_DIFORA"_s, Amount(7)}, {u"KQ03_STATO"_s, u"A"_s}});
    for (const char *larghezza : {"140.0", "140,0", "140"}) {
        SCOPED_TRACE(larghezza);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = '%1' WHERE KQ02_COD_NUMERO_KQ01 = 'D1'"_s.arg(
            QString::fromLatin1(larghezza)));
        sql(u"UPDATE KQ03_DIFETTI SET KQ03_A_METRI = 9"_s);
        auto f = apri(u"D1"_s);
        ASSERT_EQ(f->listdif->count(), 1);
        f->listdif->setCurrentRow(0);
        f->listdif_Click(0);
        f->txtCampo(156)->setText(u"7"_s);
        prompt.answer(Answer::Yes);
        f->pulsante(u"cmdAddDife"_s)->click();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ03_A_METRI FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1"_s));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(0)), u"5"_s);
    }
}

// A defect stored without a size letter shows its code alone at the head
// of its row: clicked and confirmed, it keeps its code whole and no size,
// rather than the code's last letter taken for a size.
TEST_P(FrmStampaCartTest, ADefectStoredWithoutASizeKeepsItsCodeWhenReplaced)
{
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, u"ABC"_s},
                               {u"KQ03_DA_METRI"_s, Amount(4)}, {u"KQ03_A_METRI"_s, Amount(4)},
                               {u"KQ03_STATO"_s, u"A"_s}});
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->listdif->count(), 1);
    f->listdif->setCurrentRow(0);
    f->listdif_Click(0);
    EXPECT_EQ(f->txtCampo(150)->text(), u"ABC"_s);
    EXPECT_EQ(f->txtCampo(151)->text(), QString());
    f->pulsante(u"cmdAddDife"_s)->click();
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE FROM KQ03_DIFETTI WHERE KQ03_COD_PROG = 1"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"ABC"_s);
    EXPECT_EQ(NullInTesto(q.value(1)), QString());
    EXPECT_FALSE(q.next());
}

// A defect command saves what was typed into the piece first; a typed
// value the save refuses stops the command.
TEST_P(FrmStampaCartTest, DefectCommandsSaveTheTypedPieceFirst)
{
    const struct {
        const char *nome;
        QString peso, salvato;
        int difetti;
    } casi[] = {{"a number", u"12"_s, u"12"_s, 0}, {"no number", u"x"_s, QString(), 1}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = NULL"_s);
        sql(u"DELETE FROM KQ03_DIFETTI"_s);
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, u"AB"_s},
                                   {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_DA_METRI"_s, Amount(2)},
                                   {u"KQ03_A_METRI"_s, Amount(3)}, {u"KQ03_BONIFICO"_s, Amount(4)},
                                   {u"KQ03_STATO"_s, u"A"_s}});
        auto f = apri(u"D1"_s);
        ASSERT_EQ(f->listdif->count(), 1);
        stampacartDigita(*f, 35, c.peso);
        f->listdif->item(0)->setSelected(true);
        prompt.answer(Answer::Yes);
        f->pulsante(u"cmdElimDifetto"_s)->click();
        EXPECT_EQ(testoPezza(501, u"KQ02_PESO_NETTO"_s), c.salvato);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ03_DIFETTI"_s) && q.next());
        EXPECT_EQ(NullInIntero(q.value(0)), c.difetti);
        EXPECT_EQ(f->txtCampo(35)->text(), c.salvato.isEmpty() ? c.peso : c.salvato);
    }
}

} // namespace
} // namespace tz::test::stampacart
