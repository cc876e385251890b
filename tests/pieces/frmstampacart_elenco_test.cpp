// The reprint form's commands on the pieces of its list: the pieces they
// take are those the list was loaded with.
#include "frmstampacart_fixture.h"

namespace tz::test::stampacart {
namespace {

// The commands on the listed pieces take the pieces the list showed: a
// piece another workstation put in a listed one's place since (deleted and
// numbered again, renumbered) is not moved, copied, deleted, given a
// serial, renumbered or given the date in its stead; nothing is written
// and the user is told.
TEST_P(FrmStampaCartTest, ListCommandsTakeNoPieceThatTookAListedOnesPlace)
{
    const QString motivo = u"la pezza 2 della dispo D1 non è più quella caricata (un'altra postazione l'ha spostata, "
                           u"rinumerata o eliminata). Nessuna modifica è stata salvata."_s;
    const struct {
        const char *pulsante;
        QString messaggio;
        bool armato = true; // a two-press command; else one press over the whole list
    } casi[] = {
        {"cmdSpostaTutte", u"Spostamento non eseguito: "_s + motivo},
        {"cmdDuplica", u"Duplicazione non eseguita: "_s + motivo},
        {"cmdEliminaMultipli", u"Eliminazione non eseguita: "_s + motivo},
        // The serials go to the listed pieces in turn.
        {"cmdKalvioAuto", u"Assegnazione delle matricole non eseguita: "_s + motivo, false},
        // The listed pieces numbered 1, 2, 3 in the list's order.
        {"cmdRinumeraTutte", u"Rinumerazione non eseguita: "_s + motivo, false},
        // The processing date of every listed piece.
        {"cmdDataLav", u"Modifica della data di lavorazione non eseguita: "_s + motivo, false},
    };
    for (const char *m : {"M1", "M2", "M3"})
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"D1"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, QString::fromLatin1(m)}});
    const auto pezzeIn = [this](const QString &dispo) {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_NUMPEZCLI, KQ02_DATA_LAV FROM KQ02_PEZZE "
                           u"WHERE KQ02_COD_NUMERO_KQ01 = ? ORDER BY KQ02_COD_PROG"_s,
                           {dispo}));
        QStringList l;
        while (q.next())
            l << NullInTesto(q.value(0)) + u'/' + NullInTesto(q.value(1)) + u':' + NullInTesto(q.value(2)) + u'@'
                     + NullInTesto(q.value(3));
        return l.join(u' ');
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.pulsante);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 502 WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG = 2"_s);
        auto f = apri(u"D1"_s, {}, u"1"_s);
        const auto contesto = f->contesto;
        f->contesto = [contesto](const QString &d) {
            ContestoOperazioni x = contesto(d);
            x.scegliDispo = [] { return u"D5"_s; };
            return x;
        };
        const QString pulsante = QString::fromLatin1(c.pulsante);
        ASSERT_EQ(f->ListPezze->item(1)->text(), u"2"_s);
        if (c.armato) {
            prompt.answer(Answer::Yes);
            f->pulsante(pulsante)->click();
            ASSERT_FALSE(f->listpezzesposta->isHidden());
            ASSERT_EQ(f->listpezzesposta->item(1)->text(), u"2"_s);
            f->listpezzesposta->item(1)->setSelected(true);
        }
        // Another workstation: the piece at progressive 2 is another one now.
        sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 599 WHERE KQ02_NUM_PEZZA = 502"_s);
        const QString d1 = pezzeIn(u"D1"_s), d5 = pezzeIn(u"D5"_s);
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        // The date change asks which pieces, then the day.
        impostaMostraDomanda([](const RichiestaDomanda &) { return int16_t(1); });
        prompt.typeIn(u"06/03/2026"_s);
        f->pulsante(pulsante)->click();
        impostaMostraDomanda({});
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
        EXPECT_EQ(pezzeIn(u"D1"_s), d1);
        EXPECT_EQ(pezzeIn(u"D5"_s), d5);
    }
}

// The list's recomputations and its automatic comments act on the pieces
// the list was loaded with too: a piece another workstation put at a
// listed place since is left as it is, and said.
TEST_P(FrmStampaCartTest, ListRecomputationsAndCommentsTakeNoPieceThatTookAListedOnesPlace)
{
    const QString motivo = u"La pezza 2 della dispo D1 non è più quella caricata (un'altra postazione l'ha spostata, "
                           u"rinumerata o eliminata)"_s;
    const struct {
        const char *pulsante;
        QString messaggio; // what the message ends with
    } casi[] = {
        {"cmdRicScelta", u"\n"_s + motivo},
        {"cmdRicBon", u"\n"_s + motivo},
        {"cmdCommAut", u"Commenti automatici non aggiunti: l"_s + motivo.mid(1)
                           + u". Nessuna modifica è stata salvata."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.pulsante);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 502, KQ02_SCELTA = 1, KQ02_BONIFICO = 3, KQ02_COMMENTO = 'x' "
            u"WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG = 2"_s);
        auto f = apri(u"D1"_s);
        f->dialogoCommenti = [](const CommentiScelta &, CommentiScelta &testi) {
            testi = {u"Ottima"_s, u"Buona"_s, u"Terza"_s};
        };
        ASSERT_EQ(f->ListPezze->item(1)->text(), u"2"_s);
        // Another workstation: the piece at progressive 2 is another one now.
        sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 599 WHERE KQ02_NUM_PEZZA = 502"_s);
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        f->pulsante(QString::fromLatin1(c.pulsante))->click();
        EXPECT_TRUE(prompt.lastMessage().endsWith(c.messaggio)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(testoPezza(599, u"KQ02_SCELTA"_s) + u'|' + testoPezza(599, u"KQ02_BONIFICO"_s) + u'|'
                      + testoPezza(599, u"KQ02_COMMENTO"_s),
                  u"1|3|x"_s);
    }
}

// After a selection search the panel shows the result's work order: the
// piece list of the work order loaded before names none of its pieces. An
// entry it still offered would show, under the result's work order, the
// piece of that number there (or none), not the piece it names.
TEST_P(FrmStampaCartTest, ASelectionSearchLeavesNoEntryOfAnotherWorkOrder)
{
    auto f = apri(u"D1"_s);
    ASSERT_EQ(f->ListPezze->count(), 3);
    QHash<QString, QString> nomina; // entry -> the global number it names in D1
    for (int i = 0; i < f->ListPezze->count(); ++i) {
        f->ListPezze->setCurrentRow(i);
        nomina.insert(f->ListPezze->item(i)->text(), f->txtCampo(41)->text());
    }
    f->txtCampo(119)->setText(u"D2"_s);
    f->txtCampo(120)->setText(u"D2"_s);
    f->txtCampo(122)->setText(QString());
    f->optStatoDispo[0]->setChecked(true);
    f->cmdCercaPL_Click();
    ASSERT_TRUE(f->mostraRicerca());
    ASSERT_EQ(f->txtCampo(0)->text(), u"D2"_s);
    for (int i = f->ListPezze->count() - 1; i >= 0; --i) {
        const QString voce = f->ListPezze->item(i)->text();
        SCOPED_TRACE(voce.toStdString());
        f->ListPezze->setCurrentRow(i);
        EXPECT_EQ(f->txtCampo(41)->text(), nomina.value(voce)) << "under " << f->txtCampo(0)->text().toStdString();
    }
}

} // namespace
} // namespace tz::test::stampacart
