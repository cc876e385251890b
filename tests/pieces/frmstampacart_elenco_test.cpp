// The reprint form's commands on the piece shown and on the pieces of its
// list: the pieces they take are those the list was loaded with, and where
// each leaves the form.
#include "frmstampacart_fixture.h"
#include "support/rigaguasta.h"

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

// The commands on the listed pieces take them as the list showed them: a
// piece another workstation saved after the list was loaded (a note
// changed while the selection was armed) stops the whole command, naming
// the piece and what the other changed, and no piece is moved, copied,
// deleted, given a serial, renumbered or dated. The form's own save of a
// listed piece in between is no other workstation's: the command goes on.
TEST_P(FrmStampaCartTest, ListCommandsRefuseAPieceAnotherWorkstationSavedSince)
{
    const QString salvata = u"la pezza 2 della dispo D1 è stata salvata da un'altra postazione dopo che è stata "
                            u"caricata qui. Nessuna modifica è stata salvata.\n\n"_s;
    const struct {
        const char *nome;
        const char *pulsante;
        bool altrove;       // the save in between is another workstation's, else the form's own
        QString messaggio;  // what the refusal starts with
        bool armato = true; // a two-press command; else one press over the whole list
        bool difetto = false; // the form's own write is a defect added, else the piece saved
    } casi[] = {
        {"moved over another save", "cmdSpostaTutte", true, u"Spostamento non eseguito: "_s + salvata},
        {"moved after its own defect", "cmdSpostaTutte", false, {}, true, true},
        {"moved after its own save", "cmdSpostaTutte", false, {}},
        {"copied over another save", "cmdDuplica", true, u"Duplicazione non eseguita: "_s + salvata},
        {"copied after its own save", "cmdDuplica", false, {}},
        {"deleted over another save", "cmdEliminaMultipli", true, u"Eliminazione non eseguita: "_s + salvata},
        {"deleted after its own save", "cmdEliminaMultipli", false, {}},
        {"serials over another save", "cmdKalvioAuto", true,
         u"Assegnazione delle matricole non eseguita: "_s + salvata, false},
        {"serials after its own save", "cmdKalvioAuto", false, {}, false},
        {"renumbered over another save", "cmdRinumeraTutte", true, u"Rinumerazione non eseguita: "_s + salvata,
         false},
        {"renumbered after its own save", "cmdRinumeraTutte", false, {}, false},
        {"dated over another save", "cmdDataLav", true,
         u"Modifica della data di lavorazione non eseguita: "_s + salvata, false},
        {"dated after its own save", "cmdDataLav", false, {}, false},
    };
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
        SCOPED_TRACE(c.nome);
        // The work orders as the fixture stores them, the serials untaken.
        sql(u"DELETE FROM KQ03_DIFETTI"_s);
        sql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN ('D1', 'D5')"_s);
        sql(u"DELETE FROM KQ21_PEZZEORIGINE"_s);
        pezza(u"D1"_s, 1, 501, {{u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_MT_LORDI"_s, Amount(80)}});
        pezza(u"D1"_s, 2, 502, {{u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_MT_LORDI"_s, Amount(40)}});
        pezza(u"D1"_s, 3, 503, {{u"KQ02_MT_LORDI"_s, Amount(60)}});
        pezza(u"D1"_s, 9001, 504, {{u"KQ02_MT_LORDI"_s, Amount(10)}});
        pezza(u"D5"_s, 1, 901);
        for (const char *m : {"M1", "M2", "M3"})
            scrivi(u"KQ21_PEZZEORIGINE"_s,
                   {{u"KQ21_DISPNUM_KQ01"_s, u"D1"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, QString::fromLatin1(m)}});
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
            f->listpezzesposta->item(0)->setSelected(true);
            f->listpezzesposta->item(1)->setSelected(true);
        }
        if (c.altrove) {
            sql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'altrove' WHERE KQ02_NUM_PEZZA = 502"_s);
        } else if (c.difetto) {
            f->ListPezze->setCurrentRow(1);
            ASSERT_EQ(f->txtCampo(41)->text(), u"502"_s);
            f->pulsante(u"cmdNuovoDife"_s)->click();
            const std::pair<int, const char *> voce[] = {{150, "EF"}, {151, "M"}, {152, "8"}, {153, "9"},
                                                         {154, "7"},  {155, "0"}, {156, "0"}};
            for (const auto &[indice, testo] : voce)
                f->txtCampo(indice)->setText(QString::fromLatin1(testo));
            f->pulsante(u"cmdAddDife"_s)->click();
            ASSERT_EQ(f->listdif->count(), 1);
        } else {
            f->ListPezze->setCurrentRow(1);
            ASSERT_EQ(f->txtCampo(41)->text(), u"502"_s);
            stampacartDigita(*f, 35, u"41"_s);
            ASSERT_TRUE(f->cmdsalva_Click());
        }
        const QString prima = pezzeIn(u"D1"_s) + u" | "_s + pezzeIn(u"D5"_s);
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        // The date change asks which pieces, then the day.
        impostaMostraDomanda([](const RichiestaDomanda &) { return int16_t(1); });
        prompt.typeIn(u"06/03/2026"_s);
        f->pulsante(pulsante)->click();
        impostaMostraDomanda({});
        const QString dopo = pezzeIn(u"D1"_s) + u" | "_s + pezzeIn(u"D5"_s);
        if (c.altrove) {
            EXPECT_TRUE(prompt.lastMessage().startsWith(c.messaggio)) << prompt.lastMessage().toStdString();
            EXPECT_TRUE(prompt.lastMessage().contains(u"registrato \"altrove\""_s))
                << prompt.lastMessage().toStdString();
            EXPECT_EQ(dopo, prima);
            EXPECT_EQ(testoPezza(502, u"KQ02_COMMENTO"_s), u"altrove"_s);
        } else {
            EXPECT_FALSE(prompt.lastMessage().contains(u"un'altra postazione"_s)) << prompt.lastMessage().toStdString();
            EXPECT_NE(dopo, prima);
        }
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

TEST_P(FrmStampaCartTest, SingleMoveKeepsShowingTheMovedPiece)
{
    auto f = apri(u"D1"_s);
    const auto contesto = f->contesto;
    f->contesto = [contesto](const QString &d) {
        ContestoOperazioni x = contesto(d);
        x.scegliDispo = [] { return u"D5"_s; };
        return x;
    };
    f->ListPezze->setCurrentRow(1);
    ASSERT_EQ(f->txtCampo(41)->text(), u"502"_s);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdSposta"_s)->click();
    EXPECT_EQ(testoPezza(502, u"KQ02_COD_NUMERO_KQ01"_s) + u" "_s + testoPezza(502, u"KQ02_COD_PROG"_s), u"D5 2"_s);
    // The form is not reloaded: the moved piece stays shown under its new
    // progressive, the work order and its list as they were.
    EXPECT_EQ(f->txtCampo(0)->text(), u"D1"_s);
    EXPECT_EQ(f->txtCampo(41)->text(), u"502"_s);
    EXPECT_EQ(f->txtCampo(10)->text(), u"2"_s);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"9001"_s}));
    EXPECT_EQ(f->ListPezze->currentRow(), 1);
    // The whole list's processing date goes to the pieces the list names,
    // in the work order it was read from, not to the pieces of the moved
    // piece's new work order that bear the same numbers.
    impostaMostraDomanda([](const RichiestaDomanda &) { return int16_t(1); });
    prompt.typeIn(u"06/03/2026"_s);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdDataLav"_s)->click();
    impostaMostraDomanda({});
    EXPECT_EQ(colonnaPezza(501, u"KQ02_DATA_LAV"_s), DbValue(QDate(2026, 3, 6)));
    EXPECT_EQ(colonnaPezza(504, u"KQ02_DATA_LAV"_s), DbValue(QDate(2026, 3, 6)));
    EXPECT_TRUE(colonnaPezza(901, u"KQ02_DATA_LAV"_s).isNull());
    EXPECT_TRUE(colonnaPezza(502, u"KQ02_DATA_LAV"_s).isNull());
}

// The moved piece stays shown over the list it came from, but it is the
// new work order's piece now: a defect entered on it is stored with the
// defect group of that work order's norm, not of the one the form loaded.
TEST_P(FrmStampaCartTest, ADefectEnteredOnAMovedPieceTakesItsNewWorkOrdersGroup)
{
    sql(u"UPDATE KQ11_NORME SET KQ11_GRUPPODIF = 'G' WHERE KQ11_Codice_KQ12 = 'N1'"_s);
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N2"_s}, {u"KQ11_GRUPPODIF"_s, u"H"_s}});
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'N2' WHERE KQ01_COD_NUMERO_KQ02 = 'D5'"_s);
    auto f = apri(u"D1"_s);
    const auto contesto = f->contesto;
    f->contesto = [contesto](const QString &d) {
        ContestoOperazioni x = contesto(d);
        x.scegliDispo = [] { return u"D5"_s; };
        return x;
    };
    const auto gruppo = [this] {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ03_GRPDIF FROM KQ03_DIFETTI WHERE KQ03_CODUNI = 502 ORDER BY KQ03_ID DESC"_s));
        return q.next() ? NullInTesto(q.value(0)) : u"<none>"_s;
    };
    const auto entra = [&] {
        f->cmdNuovoDife_Click();
        stampacartDigita(*f, 150, u"AB"_s);
        stampacartDigita(*f, 151, u"P"_s);
        stampacartDigita(*f, 152, u"3"_s);
        stampacartDigita(*f, 153, u"3"_s);
        f->pulsante(u"cmdAddDife"_s)->click();
    };
    f->ListPezze->setCurrentRow(1);
    ASSERT_EQ(f->txtCampo(41)->text(), u"502"_s);
    entra();
    EXPECT_EQ(gruppo(), u"G"_s);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdSposta"_s)->click();
    ASSERT_EQ(testoPezza(502, u"KQ02_COD_NUMERO_KQ01"_s), u"D5"_s);
    ASSERT_EQ(f->txtCampo(41)->text(), u"502"_s);
    entra();
    EXPECT_EQ(gruppo(), u"H"_s);
}

// A norm kept under both spellings is two norms: a defect entered on a
// piece takes the defect group of the one its work order names, as it
// names it, whether the work order was loaded or the piece moved into it.
TEST_P(FrmStampaCartTest, ADefectEnteredTakesTheGroupOfTheNormItsWorkOrderNames)
{
    sql(u"UPDATE KQ11_NORME SET KQ11_GRUPPODIF = 'G' WHERE KQ11_Codice_KQ12 = 'N1'"_s);
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N1 "_s}, {u"KQ11_GRUPPODIF"_s, u"H"_s}});
    const struct {
        const char *nome;
        const char *normaD1, *normaD5; // the norm each work order names
        bool sposta;                   // the piece moved into D5 first
        const char *gruppo;
    } casi[] = {
        {"loaded, its norm with the blank", "N1 ", "N1", false, "H"},
        {"loaded, its norm without", "N1", "N1 ", false, "G"},
        {"moved into a work order on the norm with the blank", "N1", "N1 ", true, "H"},
        {"moved into a work order on the norm without", "N1 ", "N1", true, "G"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = 'D1', KQ02_COD_PROG = 2 WHERE KQ02_NUM_PEZZA = 502"_s);
        sql(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = 'D1', KQ03_COD_PROG = 2 WHERE KQ03_CODUNI = 502"_s);
        sql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = '%1' WHERE KQ01_COD_NUMERO_KQ02 = 'D1'"_s.arg(
            QString::fromLatin1(c.normaD1)));
        sql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = '%1' WHERE KQ01_COD_NUMERO_KQ02 = 'D5'"_s.arg(
            QString::fromLatin1(c.normaD5)));
        auto f = apri(u"D1"_s);
        const auto contesto = f->contesto;
        f->contesto = [contesto](const QString &d) {
            ContestoOperazioni x = contesto(d);
            x.scegliDispo = [] { return u"D5"_s; };
            return x;
        };
        f->ListPezze->setCurrentRow(1);
        ASSERT_EQ(f->txtCampo(41)->text(), u"502"_s);
        if (c.sposta) {
            prompt.answer(Answer::Yes);
            f->pulsante(u"cmdSposta"_s)->click();
            ASSERT_EQ(testoPezza(502, u"KQ02_COD_NUMERO_KQ01"_s), u"D5"_s);
        }
        f->cmdNuovoDife_Click();
        stampacartDigita(*f, 150, u"AB"_s);
        stampacartDigita(*f, 151, u"P"_s);
        stampacartDigita(*f, 152, u"3"_s);
        stampacartDigita(*f, 153, u"3"_s);
        f->pulsante(u"cmdAddDife"_s)->click();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ03_GRPDIF FROM KQ03_DIFETTI WHERE KQ03_CODUNI = 502 ORDER BY KQ03_ID DESC"_s));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(0)), QString::fromLatin1(c.gruppo));
    }
}

// The moved piece's commercial metres follow its new work order's
// thresholds: an allowance typed on it after the move, and saved, is
// deducted as that work order says (tolerance 2 %, limit 5 %), not as the
// work order the form loaded (no thresholds, nothing deducted).
TEST_P(FrmStampaCartTest, TheMovedPiecesCommercialMetresFollowItsNewWorkOrder)
{
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_NUM5 = 2, KQ01_NUM6 = 5 WHERE KQ01_COD_NUMERO_KQ02 = 'D5'"_s);
    auto f = apri(u"D1"_s);
    const auto contesto = f->contesto;
    f->contesto = [contesto](const QString &d) {
        ContestoOperazioni x = contesto(d);
        x.scegliDispo = [] { return u"D5"_s; };
        return x;
    };
    const auto bonifico = [&] {
        stampacartDigita(*f, 13, u"1,6"_s);
        f->txtCampo_LostFocus(13);
        return f->txtCampo(114)->text();
    };
    f->ListPezze->setCurrentRow(1);
    ASSERT_EQ(f->txtCampo(41)->text(), u"502"_s);
    EXPECT_EQ(bonifico(), u"40"_s);
    stampacartDigita(*f, 13, QString());
    f->ListPezze->setCurrentRow(0);
    f->ListPezze->setCurrentRow(1);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdSposta"_s)->click();
    ASSERT_EQ(testoPezza(502, u"KQ02_COD_NUMERO_KQ01"_s), u"D5"_s);
    ASSERT_EQ(f->txtCampo(41)->text(), u"502"_s);
    // 4 % of allowance, 2 over the tolerance: 40 x 0,98.
    EXPECT_EQ(bonifico(), u"39,2"_s);
    {
        // Read back after the save while its work order cannot be read: no
        // thresholds to work its commercial metres out by, so neither its
        // save nor its unlock stores anything.
        const test::RigaGuasta guasta(conn(), u"KQ01_SCHEDE"_s, u"KQ01_NUM6"_s, u"KQ01_COD_NUMERO_KQ02 = 'D5'"_s);
        ASSERT_TRUE(f->cmdsalva_Click()) << prompt.lastMessage().toStdString();
        EXPECT_EQ(testoPezza(502, u"KQ02_MTCOMME"_s), u"39,2"_s);
        stampacartDigita(*f, 35, u"41"_s);
        prompt.shown.clear();
        EXPECT_FALSE(f->cmdsalva_Click());
        prompt.typeIn(u"2"_s);
        f->cmdSblocca_Click();
        EXPECT_TRUE(prompt.lastMessage().startsWith(
            u"Impossibile leggere la disposizione D5 della pezza: la pezza non è stata salvata."_s))
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(testoPezza(502, u"KQ02_PESO_NETTO"_s), QString());
    }
}

// The commands that leave the pieces where they were end on the piece they
// worked on, though the list read again holds other rows: taking a piece off
// its packing list turns the open work order to "C", whose list then shows
// its open piece 3 too, where the scrap piece stood.
TEST_P(FrmStampaCartTest, PieceCommandsEndOnThePieceTheyWorkedOn)
{
    const struct {
        const char *nome;
        const char *pulsante;
        bool giorno;
        QStringList righe;
    } casi[] = {
        {"processing date", "cmdDataLav", true, {u"1"_s, u"2"_s, u"9001"_s}},
        {"off its packing list", "cmdEliminaPL", false, {u"1"_s, u"2"_s, u"3"_s, u"9001"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sql(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A' WHERE KQ01_COD_NUMERO_KQ02 = 'D1'"_s);
        auto f = apri(u"D1"_s);
        f->ListPezze->setCurrentRow(2);
        ASSERT_EQ(f->txtCampo(41)->text(), u"504"_s);
        // "La singola pezza", the day, then Yes to the command's question.
        impostaMostraDomanda([](const RichiestaDomanda &) { return int16_t(0); });
        if (c.giorno)
            prompt.typeIn(u"02/03/2024"_s);
        prompt.answer(Answer::Yes);
        f->pulsante(QString::fromLatin1(c.pulsante))->click();
        impostaMostraDomanda({});
        EXPECT_EQ(righe(f->ListPezze), c.righe);
        EXPECT_EQ(f->txtCampo(41)->text(), u"504"_s);
        EXPECT_EQ(f->ListPezze->currentItem() ? f->ListPezze->currentItem()->text() : QString(), u"9001"_s);
    }
}

TEST_P(FrmStampaCartTest, DeleteButtonsRunTheCommandAndReload)
{
    auto f = apri(u"D1"_s);
    f->ListPezze->setCurrentRow(1);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdDelPezze"_s)->click();
    EXPECT_EQ(testoPezza(502, u"KQ02_COD_PROG"_s), u"<no row>"_s);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"9001"_s}));
    // The reload shows the list's first piece, not the row the deleted one stood on.
    EXPECT_EQ(f->ListPezze->currentRow(), 0);
    EXPECT_EQ(f->txtCampo(10)->text(), u"1"_s);

    // The two-press deletion: arm, mark, confirm.
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdEliminaMultipli"_s)->click();
    EXPECT_FALSE(f->listpezzesposta->isHidden());
    EXPECT_EQ(f->pulsante(u"cmdEliminaMultipli"_s)->text(), u"conferma eliminazione "_s);
    // A row of the marking list made current shows that piece.
    f->listpezzesposta->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    EXPECT_EQ(f->ListPezze->currentRow(), 1);
    EXPECT_EQ(f->txtCampo(10)->text(), u"9001"_s);
    f->listpezzesposta->item(1)->setSelected(true);
    prompt.answer(Answer::No); // not yet: the selection stays armed
    f->pulsante(u"cmdEliminaMultipli"_s)->click();
    EXPECT_FALSE(f->listpezzesposta->isHidden());
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdEliminaMultipli"_s)->click();
    EXPECT_TRUE(f->listpezzesposta->isHidden());
    EXPECT_EQ(f->pulsante(u"cmdEliminaMultipli"_s)->text(), u"Elimina pezze"_s);
    EXPECT_EQ(testoPezza(504, u"KQ02_COD_PROG"_s), u"<no row>"_s);
    EXPECT_EQ(testoPezza(501, u"KQ02_COD_PROG"_s), u"1"_s);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s}));

    // Armed, then the list reloaded: the selection is gone, nothing is deleted.
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdEliminaMultipli"_s)->click();
    f->listpezzesposta->item(0)->setSelected(true);
    f->chkTuttePezze->click();
    EXPECT_TRUE(f->lblSPOSTA->isHidden());
    EXPECT_EQ(f->pulsante(u"cmdEliminaMultipli"_s)->text(), u"Elimina pezze"_s);
    EXPECT_EQ(testoPezza(501, u"KQ02_COD_PROG"_s), u"1"_s);

    // Armed by "Elimina pezze", confirmed by "Duplica pezze": the duplicate
    // runs on the marks; the delete button keeps its confirming caption and
    // its next press arms again.
    const auto contesto = f->contesto;
    f->contesto = [contesto](const QString &d) {
        ContestoOperazioni x = contesto(d);
        x.scegliDispo = [] { return u"D1"_s; };
        return x;
    };
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdEliminaMultipli"_s)->click();
    prompt.answer(Answer::Yes);
    f->pulsante(u"cmdDuplica"_s)->click();
    EXPECT_EQ(prompt.lastMessage(), u"Duplicazione completata"_s);
    EXPECT_TRUE(f->lblSPOSTA->isHidden());
    EXPECT_EQ(f->pulsante(u"cmdDuplica"_s)->text(), u"Duplica pezze"_s);
    EXPECT_EQ(f->pulsante(u"cmdEliminaMultipli"_s)->text(), u"conferma eliminazione "_s);
    prompt.answer(Answer::No);
    f->pulsante(u"cmdEliminaMultipli"_s)->click();
    EXPECT_EQ(prompt.lastMessage(), u"Sei sicuro di voler eliminare le pezze?"_s);
    EXPECT_TRUE(f->lblSPOSTA->isHidden());
}

// The two-press commands end with their notice over the list as it stands
// after the command: the pieces moved or deleted are gone from it, the copy
// is in it.
TEST_P(FrmStampaCartTest, ListCommandsTellTheirNoticeOverTheReloadedList)
{
    const struct {
        const char *pulsante;
        QString destinazione;
        QString avviso;
        QStringList listaAllAvviso;
    } casi[] = {
        {"cmdSpostaTutte", u"D5"_s, u"Non è stato possibile spostare le pezze già fatturate"_s, {u"1"_s, u"2"_s}},
        {"cmdEliminaMultipli", {}, u"Non è stato possibile eliminare le pezze già fatturate"_s, {u"1"_s, u"2"_s}},
        {"cmdDuplica", u"D1"_s, u"Duplicazione completata"_s, {u"1"_s, u"2"_s, u"9001"_s, u"9002"_s, u"9003"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.pulsante);
        sql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' OR KQ02_NUM_PEZZA IN (501, 502, 504)"_s);
        sql(u"DELETE FROM KQ04_PACKINGLIST"_s);
        scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, Amount(7)}, {u"KQ04_N_BOLLA"_s, Amount(12)}});
        // Piece 1 invoiced and delivered: passed over by the move and the deletion.
        pezza(u"D1"_s, 1, 501,
              {{u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_FATNUM"_s, Amount(15)}, {u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)}});
        pezza(u"D1"_s, 2, 502, {{u"KQ02_SOSP"_s, u"S"_s}});
        pezza(u"D1"_s, 9001, 504);
        auto f = apri(u"D1"_s);
        const auto contesto = f->contesto;
        const QString destinazione = c.destinazione;
        f->contesto = [contesto, destinazione](const QString &d) {
            ContestoOperazioni x = contesto(d);
            x.scegliDispo = [destinazione] { return destinazione; };
            return x;
        };
        const QString pulsante = QString::fromLatin1(c.pulsante);
        f->pulsante(pulsante)->click(); // armed
        f->listpezzesposta->item(0)->setSelected(true);
        f->listpezzesposta->item(2)->setSelected(true);
        QStringList allAvviso;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &m) {
            if (m.text == c.avviso)
                allAvviso = righe(f->ListPezze);
        };
        f->ListPezze->setCurrentRow(1);
        f->pulsante(pulsante)->click(); // confirmed
        prompt.whileShown = {};
        EXPECT_EQ(prompt.lastMessage(), c.avviso);
        EXPECT_EQ(allAvviso, c.listaAllAvviso);
        EXPECT_EQ(righe(f->ListPezze), c.listaAllAvviso);
        // The reloaded work order shows its first piece.
        EXPECT_EQ(f->ListPezze->currentRow(), 0);
        EXPECT_EQ(f->txtCampo(10)->text(), u"1"_s);
    }
}

} // namespace
} // namespace tz::test::stampacart
