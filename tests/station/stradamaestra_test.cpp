// The station's main road: pieces inspected, ended, corrected, cut and
// reopened, copied and sewn.
#include "station/stradamaestratest.h"
#include "station/finepezza/finepezza.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::StradaMaestraTest;
using test::StradaRigaSalvata;
using test::stazioneAttendi;

TEST_P(StradaMaestraTest, PiecesInspectedEndedAndCorrected)
{
    FrmTarno *f = apri();
    ASSERT_TRUE(f);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // The counter polled more often than the station's 200 ms: the same
    // readings, sooner.
    vista(f).Timer1->setInterval(40);

    // --- The work order typed into field 0; leaving it loads and starts ---
    numeroCliente = u"CLI-77"_s;
    metriDichiarati = u"120"_s;
    // The note is read before the piece start begins: a message box runs
    // its own loop, and a start already under way would put the choice
    // dialog over it.
    int noteDuranteAvvio = 0;
    prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
        if (s.text == u"Controllare le cimose"_s && f->avvioPezza().inCorso())
            ++noteDuranteAvvio;
    };
    QLineEdit *campo0 = vista(f).txtCampo(0);
    campo0->setFocus();
    QTest::keyClicks(campo0, u"2600001"_s);
    {
        QFocusEvent fuori(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(campo0, &fuori);
    }
    attendiPezzaArmata();
    ASSERT_EQ(scelte, 1);
    // The station note was shown once, before the choice.
    EXPECT_EQ(noteAllaScelta, 1);
    EXPECT_EQ(noteDuranteAvvio, 0);
    prompt.whileShown = {};
    EXPECT_EQ(prompt.messages().count(u"Controllare le cimose"_s), 1);
    EXPECT_EQ(vista(f).LBLPEZZA->text(), u"CLI-77"_s);

    // --- Defects at the metres the counter shows ---
    metri(10, u"10,00"_s);
    digita(u"12P"_s);            // a point defect: the width dialog, zone F1
    ASSERT_EQ(larghezze, 1);
    metri(20.5, u"20,50"_s);
    digita(u"13M"_s);            // a running defect opened right after it
    EXPECT_EQ(larghezze, 1);
    ASSERT_EQ(f->difetti->lista.aperti().size(), 1) << "running defect lost";
    metri(30, u"30,00"_s);
    zona = Qt::Key_F12;
    digita(u"12G"_s);            // another point defect, the other edge
    metri(42.25, u"42,25"_s);
    zona = Qt::Key_F6;
    digita(u"13M"_s);            // the running defect closed
    EXPECT_EQ(larghezze, 3);
    EXPECT_EQ(larghezzeSenzaFuoco, 0);
    EXPECT_TRUE(f->difetti->lista.aperti().isEmpty());
    const QStringList mostrate = f->difetti->lista.righe();
    ASSERT_EQ(mostrate.size(), 3) << qPrintable(mostrate.join(u'|'));
    EXPECT_EQ(vista(f).listdif->count(), 3);
    EXPECT_EQ(vista(f).listdescdif->count(), 3);
    EXPECT_EQ(f->difetti->lstjpg->count(), 3);
    const QStringList immagini = f->difetti->lista.immagini();

    // --- F1 in the entry field, "SI" ---
    metri(55.5, u"55,50"_s);
    EXPECT_EQ(vista(f).txtvalore->text(), u"55,50"_s);
    dialoghi.rispondi(0);
    QTest::keyClick(vista(f).txtdif, Qt::Key_F1);
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).cmdTaglia->text() == u"Salva modifiche (F1)"_s; }))
        << qPrintable(prompt.lastMessage());
    ASSERT_FALSE(dialoghi.domande.isEmpty());
    EXPECT_EQ(dialoghi.domande.first().domanda, u"Confermi la fine della pezza?"_s);

    ASSERT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s)), Amount(1));
    const QHash<QString, DbValue> p1 = pezzaSalvata(Amount(1));
    ASSERT_FALSE(p1.isEmpty());
    EXPECT_EQ(NullInValuta(p1.value(u"KQ02_MT_LORDI"_s)), *Amount::fromDecimalString(u"55.5"));
    EXPECT_EQ(NullInTesto(p1.value(u"KQ02_NUMPEZCLI"_s)), u"CLI-77"_s);
    EXPECT_EQ(NullInValuta(p1.value(u"KQ02_MT_DICHIAR"_s)), Amount(120));
    EXPECT_FALSE(p1.value(u"KQ02_NUM_PEZZA"_s).isNull());
    EXPECT_EQ(NullInValuta(p1.value(u"KQ02_NUMDIFP"_s)), Amount(1));
    EXPECT_EQ(NullInValuta(p1.value(u"KQ02_NUMDIFM"_s)), Amount(1));
    EXPECT_EQ(NullInValuta(p1.value(u"KQ02_NUMDIFG"_s)), Amount(1));
    const Amount numero1 = NullInValuta(p1.value(u"KQ02_NUM_PEZZA"_s));

    // The rows as the list showed them, pictures in step.
    const QList<StradaRigaSalvata> r1 = righeSalvate(Amount(1));
    ASSERT_EQ(r1.size(), 3);
    struct Atteso {
        const char *codice, *dimensione, *da, *a;
    };
    const Atteso attesi[] = {{"012", "P", "10", "10"}, {"012", "G", "30", "30"}, {"013", "M", "20.5", "42.25"}};
    for (int i = 0; i < 3; ++i) {
        const RigaDifetto m = RigaDifetto::leggi(mostrate.at(i));
        EXPECT_EQ(r1[i].codice, QString::fromLatin1(attesi[i].codice)) << i;
        EXPECT_EQ(r1[i].dimensione, QString::fromLatin1(attesi[i].dimensione)) << i;
        EXPECT_EQ(r1[i].da, *Amount::fromDecimalString(QString::fromLatin1(attesi[i].da))) << i;
        EXPECT_EQ(r1[i].a, *Amount::fromDecimalString(QString::fromLatin1(attesi[i].a))) << i;
        EXPECT_EQ(r1[i].da, m.da()) << i;
        EXPECT_EQ(r1[i].a, m.a()) << i;
        EXPECT_EQ(r1[i].daOrdito, m.daOrdito.value_or(Amount())) << i;
        EXPECT_EQ(r1[i].aOrdito, m.aOrdito.value_or(Amount())) << i;
        EXPECT_EQ(r1[i].jpg, immagini.value(i)) << i;
    }
    // Across: F1 is the far edge, F12 the near one, F6 in between.
    EXPECT_EQ(r1[0].aOrdito, Amount(140));
    EXPECT_GT(r1[0].daOrdito, Amount(120));
    EXPECT_EQ(r1[1].daOrdito, Amount(0));
    EXPECT_LT(r1[1].aOrdito, Amount(20));
    EXPECT_GT(r1[2].daOrdito, Amount(40));
    EXPECT_LT(r1[2].aOrdito, Amount(100));

    // Grade and allowance as the grading computes them on the stored piece.
    const auto [bonifico1, scelta1] = valutazione(p1);
    EXPECT_EQ(NullInValuta(p1.value(u"KQ02_BONIFICO"_s)), bonifico1);
    EXPECT_EQ(NullInValuta(p1.value(u"KQ02_SCELTA"_s)), scelta1);
    // By hand: 0,5 (P) + 2 (G) + 1 (M) over 55,5 m, above the norm's 3 %.
    EXPECT_EQ(bonifico1, *Amount::fromDecimalString(u"3.5"));
    EXPECT_EQ(scelta1, Amount(3));
    Amount somma;
    for (const StradaRigaSalvata &r : r1)
        somma += r.bonifico;
    EXPECT_EQ(somma, bonifico1);

    // The recovery file holds the piece and is marked saved; the station
    // waits for the label.
    SalvaPezza::attendiScritture();
    const SalvaPezza recupero(m_folder->path());
    ASSERT_TRUE(recupero.leggi().has_value());
    EXPECT_EQ(recupero.leggi()->righe.size(), 3);
    EXPECT_FALSE(recupero.recuperabile());
    EXPECT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s);
    EXPECT_FALSE(vista(f).CmdStampaCart->isHidden());
    EXPECT_FALSE(vista(f).txtdif->isEnabled());
    EXPECT_EQ(vista(f).txtCampo(10)->text(), u"1"_s);
    // "Mt. Ril" shows the metres the counter showed at F1.
    EXPECT_EQ(regional::readTypedAmount(vista(f).txtCampo(11)->text()), *Amount::fromDecimalString(u"55.5"))
        << qPrintable(vista(f).txtCampo(11)->text());
    EXPECT_EQ(regional::readTypedAmount(vista(f).txtvalore->text()), *Amount::fromDecimalString(u"55.5"))
        << qPrintable(vista(f).txtvalore->text());

    // --- A second piece on the same work order: F3 ---
    // The piece just ended shows its counts; the operator ticks "Sospesa".
    for (int i : {30, 31, 32})
        EXPECT_EQ(vista(f).txtCampo(i)->text(), u"1"_s) << i;
    ASSERT_TRUE(vista(f).chksosp->isEnabled());
    vista(f).chksosp->click();
    ASSERT_TRUE(vista(f).chksosp->isChecked());
    numeroCliente = u"CLI-78"_s;
    metriDichiarati = u"80"_s;
    // Its label is not printed: the menu's F3 says so, and "SI" goes on.
    dialoghi.domande.clear();
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"nuovapezza"_s)->trigger();
    attendiPezzaArmata();
    ASSERT_EQ(scelte, 2);
    ASSERT_FALSE(dialoghi.domande.isEmpty());
    EXPECT_EQ(dialoghi.domande.first().domanda, u"Il cartellino della pezza corrente non è stato stampato.\rVuoi "
                                                u"avviare comunque la visita di una nuova pezza?"_s);
    EXPECT_EQ(vista(f).cmdTaglia->text().left(10), u"Fine Pezza"_s);
    // It starts from clean fields: nothing of the first piece is shown as its.
    for (int i : {10, 11, 13, 17, 30, 31, 32, 33, 34, 41, 54, 164})
        EXPECT_TRUE(vista(f).txtCampo(i)->text().isEmpty()) << i << " " << qPrintable(vista(f).txtCampo(i)->text());
    EXPECT_FALSE(vista(f).chksosp->isChecked());
    // The entry shows the side's colour again (on screen, not only in its
    // palette) after the grey of the end of piece.
    {
        const QColor lato = vista(f).LRetro->isHidden() ? QColor(253, 245, 174) : QColor(192, 255, 192);
        const QImage vista = tz::vista(f).txtdif->grab().toImage();
        EXPECT_EQ(vista.pixelColor(vista.width() - 8, vista.height() / 2), lato);
    }
    metri(5, u"5,00"_s);
    zona = Qt::Key_F3;
    digita(u"12P"_s);
    metri(33.25, u"33,25"_s);
    dialoghi.rispondi(0);
    QTest::keyClick(vista(f).txtdif, Qt::Key_F1);
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).cmdTaglia->text() == u"Salva modifiche (F1)"_s; }))
        << qPrintable(prompt.lastMessage());
    ASSERT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s)), Amount(2));
    const QHash<QString, DbValue> p2 = pezzaSalvata(Amount(2));
    ASSERT_FALSE(p2.isEmpty()) << "second piece not progressive 2";
    EXPECT_EQ(NullInValuta(p2.value(u"KQ02_NUM_PEZZA"_s)), numero1 + Amount(1));
    EXPECT_EQ(NullInTesto(p2.value(u"KQ02_NUMPEZCLI"_s)), u"CLI-78"_s);
    EXPECT_EQ(NullInValuta(p2.value(u"KQ02_MT_LORDI"_s)), *Amount::fromDecimalString(u"33.25"));
    const QList<StradaRigaSalvata> r2 = righeSalvate(Amount(2));
    ASSERT_EQ(r2.size(), 1);
    EXPECT_EQ(r2[0].da, Amount(5));
    const auto [bonifico2, scelta2] = valutazione(p2);
    EXPECT_EQ(NullInValuta(p2.value(u"KQ02_BONIFICO"_s)), bonifico2);
    EXPECT_EQ(NullInValuta(p2.value(u"KQ02_SCELTA"_s)), scelta2);
    EXPECT_EQ(righeSalvate(Amount(1)).size(), 3); // the first piece untouched
    EXPECT_EQ(vista(f).txtCampo(10)->text(), u"2"_s);

    // --- "Salva modifiche": a field changed, F1 again ---
    QLineEdit *peso = vista(f).txtCampo(35);
    ASSERT_FALSE(peso->isReadOnly());
    peso->setFocus();
    peso->selectAll();
    QTest::keyClicks(peso, u"21,4"_s);
    QLineEdit *note = vista(f).txtCampo(21);
    ASSERT_FALSE(note->isReadOnly());
    note->setFocus();
    QTest::keyClicks(note, u"RIVISTA"_s);
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    EXPECT_EQ(contaPezze(Amount(2)), 1);
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s)), Amount(2));
    const QHash<QString, DbValue> p2b = pezzaSalvata(Amount(2));
    EXPECT_EQ(NullInValuta(p2b.value(u"KQ02_PESO_NETTO"_s)), *Amount::fromDecimalString(u"21.4"))
        << qPrintable(prompt.lastMessage());
    EXPECT_TRUE(NullInTesto(p2b.value(u"KQ02_COMMENTO"_s)).contains(u"RIVISTA"_s));
    EXPECT_EQ(NullInValuta(p2b.value(u"KQ02_NUM_PEZZA"_s)), numero1 + Amount(1));
    EXPECT_EQ(NullInValuta(p2b.value(u"KQ02_MT_LORDI"_s)), *Amount::fromDecimalString(u"33.25"));
    EXPECT_EQ(righeSalvate(Amount(2)).size(), 1);
    EXPECT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s);

    // --- F2: the label of the norm's slot through the engine, the piece saved ---
    QStringList etichette;
    f->collegamenti.stampa.stampaEtichetta = [&](FrmTarno &fm, int et, int x, int y, const QString &stampante) {
        etichette << u"%1 %2,%3 [%4] %5"_s.arg(et).arg(x).arg(y).arg(stampante, fm.campi.testo(70));
        return true;
    };
    QList<int> dopo;
    f->collegamenti.stampa.dopoStampa = [&](FrmTarno &, const labels::DopoStampa &d) {
        dopo << d.numProgStampa;
        return labels::EsitoDopoStampa{};
    };
    ASSERT_FALSE(vista(f).CmdStampaCart->isHidden());
    ASSERT_TRUE(vista(f).CmdStampaCart->isEnabled());
    note->setFocus();
    note->selectAll();
    QTest::keyClicks(note, u"pronta all'invio"_s);
    vista(f).menuVoci.value(u"stampacart"_s)->trigger();
    // Layout 2 at 10, 10 on the current printer (Stamp001 is mapped to none),
    // with this piece's label fields.
    EXPECT_EQ(etichette, (QStringList{u"2 10,10 [] 260000102"_s})) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(dopo, (QList<int>{1}));
    const QHash<QString, DbValue> p2c = pezzaSalvata(Amount(2));
    EXPECT_EQ(NullInTesto(p2c.value(u"KQ02_SOSP"_s)), u"S"_s);
    EXPECT_EQ(NullInTesto(p2c.value(u"KQ02_COMMENTO"_s)), u"PRONTA ALL'INVIO"_s);
    EXPECT_TRUE(vista(f).chksosp->isChecked());
    // A second F2 prints again and counts the run.
    vista(f).menuVoci.value(u"stampacart"_s)->trigger();
    EXPECT_EQ(etichette.size(), 2);
    EXPECT_EQ(dopo, (QList<int>{1, 2}));

    // --- F3 after the label: the press stored the piece, so the next start
    // asks nothing and the printed piece stays closed ---
    dialoghi.domande.clear();
    numeroCliente = u"CLI-79"_s;
    metriDichiarati = u"70"_s;
    vista(f).menuVoci.value(u"nuovapezza"_s)->trigger();
    attendiPezzaArmata();
    EXPECT_EQ(scelte, 3);
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    EXPECT_EQ(NullInTesto(pezzaSalvata(Amount(2)).value(u"KQ02_SOSP"_s)), u"S"_s);
    EXPECT_EQ(NullInTesto(pezzaSalvata(Amount(2)).value(u"KQ02_COMMENTO"_s)), u"PRONTA ALL'INVIO"_s);
}

// A defect row taken away after the end of the piece ("Elimina difetto"
// under "Salva modifiche (F1)"), then F3: the start stores the ended piece
// as the station shows it first, as it does with a field typed after the
// end; the row is never left stored while the screen moved on without it.
TEST_P(StradaMaestraTest, DefectRowTakenAwayAfterTheEndIsStoredByTheNextStart)
{
    FrmTarno *f = apriConPezza(u"CLI-50"_s, u"60"_s);
    ASSERT_TRUE(f);
    if (HasFatalFailure()) {
        return;
    }
    metri(10, u"10,00"_s);
    digita(u"12P"_s);
    metri(20, u"20,00"_s);
    zona = Qt::Key_F12;
    digita(u"12G"_s);
    metri(30, u"30,00"_s);
    dialoghi.rispondi(0);
    QTest::keyClick(vista(f).txtdif, Qt::Key_F1);
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).cmdTaglia->text() == u"Salva modifiche (F1)"_s; }))
        << qPrintable(prompt.lastMessage());
    ASSERT_EQ(righeSalvate(Amount(1)).size(), 2);
    // Its weight typed and saved ("Salva modifiche"): the piece as stored
    // is the one shown.
    QLineEdit *peso = vista(f).txtCampo(35);
    peso->setFocus();
    peso->selectAll();
    QTest::keyClicks(peso, u"18"_s);
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    ASSERT_EQ(NullInValuta(pezzaSalvata(Amount(1)).value(u"KQ02_PESO_NETTO"_s)), Amount(18))
        << qPrintable(prompt.lastMessage());

    auto *elimina = f->findChild<QPushButton *>(u"cmdDelDife"_s);
    ASSERT_TRUE(elimina);
    ASSERT_TRUE(elimina->isEnabled());
    vista(f).listdif->setCurrentRow(1);
    elimina->click();
    ASSERT_EQ(f->difetti->lista.righe().size(), 1);
    // A crash now: "RECU" brings the piece back without the row, the file
    // being no longer the piece as stored.
    SalvaPezza::attendiScritture();
    {
        const SalvaPezza recupero(m_folder->path());
        ASSERT_TRUE(recupero.leggi().has_value());
        EXPECT_EQ(recupero.leggi()->righe.size(), 1);
        EXPECT_TRUE(recupero.recuperabile());
    }

    numeroCliente = u"CLI-51"_s;
    metriDichiarati = u"40"_s;
    dialoghi.domande.clear();
    dialoghi.rispondi(0); // the label not printed: "SI", go on
    dialoghi.rispondi(0); // the modification save's own question, if any
    vista(f).menuVoci.value(u"nuovapezza"_s)->trigger();
    attendiPezzaArmata();
    const QList<StradaRigaSalvata> r = righeSalvate(Amount(1));
    ASSERT_EQ(r.size(), 1) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(r[0].dimensione, u"P"_s);
}

// A reopened piece whose end is refused (another workplace stored it
// since) stays on the station with the rows typed on it. The copy of
// another piece's data over it ends the piece too: it stops as F3 does,
// naming the piece and what F1 does now, and the rows typed stay on the
// station and in the recovery file, never the other piece's in their place.
TEST_P(StradaMaestraTest, NoCopyOverARefusedSave)
{
    FrmTarno *f = apriConPezza(u"CLI-90"_s, u"100"_s);
    ASSERT_TRUE(f);
    if (HasFatalFailure()) {
        return;
    }
    metri(10, u"10,00"_s);
    digita(u"12P"_s);
    metri(30, u"30,00"_s);
    dialoghi.rispondi(0); // "SI" to the end of the piece
    vista(f).menuVoci.value(u"cmdTagliaRiapri"_s)->trigger();
    ASSERT_TRUE(stazioneAttendi([&] { return f->stato.FrmNascosto == StatoPezza::Riapri; }))
        << qPrintable(prompt.lastMessage());
    attendiPezzaArmata();
    metri(5, u"35,00"_s);
    digita(u"13M"_s);
    metri(12, u"42,00"_s);
    digita(u"13M"_s);
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_RP1 = 'ALTRA'"_s, {}, conn());
    dialoghi.rispondi(0);
    QTest::keyClick(vista(f).txtdif, Qt::Key_F1);
    ASSERT_TRUE(stazioneAttendi([&] { return f->pezzaRifiutata(); })) << qPrintable(prompt.lastMessage());
    const QStringList digitate = f->difetti->lista.righe();
    ASSERT_EQ(digitate.size(), 2) << qPrintable(digitate.join(u"|"_s));

    prompt.shown.clear();
    dialoghi.rispondi(0); // "SI" to the copy
    dialoghi.scegli(u"2600001"_s);
    prompt.typeIn(u"1"_s);
    const qsizetype ricerche = dialoghi.ricerche.size();
    digita(u"COP"_s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompt.lastMessage().startsWith(messaggioRifiutoStazione(u"2600001"_s, Amount(1))))
        << qPrintable(prompt.messages().join(u"|"_s));
    EXPECT_EQ(dialoghi.ricerche.size(), ricerche);
    EXPECT_EQ(f->difetti->lista.righe(), digitate);
    EXPECT_NE(f->stato.FrmNascosto, StatoPezza::Nuovo);
    EXPECT_EQ(vista(f).cmdCopia->text(), u"Copia pezza"_s);
    EXPECT_EQ(righeSalvate(Amount(1)).size(), 1);
    SalvaPezza::attendiScritture();
    const SalvaPezza recupero(m_folder->path());
    ASSERT_TRUE(recupero.leggi().has_value());
    EXPECT_EQ(recupero.leggi()->righe, digitate);
}

// "Taglia e riapri" in the middle of a piece: the piece is stored, comes
// back under inspection from the metres it reached, and the next F1 writes
// over its own row and its own defects, never a second piece.
TEST_P(StradaMaestraTest, CutAndReopenGoesOnWithTheSameRow)
{
    FrmTarno *f = apriConPezza(u"CLI-90"_s, u"100"_s);
    ASSERT_TRUE(f);
    if (HasFatalFailure()) {
        return;
    }
    metri(10, u"10,00"_s);
    digita(u"12P"_s);
    metri(30, u"30,00"_s);

    dialoghi.rispondi(0); // "SI" to the end of the piece
    vista(f).menuVoci.value(u"cmdTagliaRiapri"_s)->trigger();
    ASSERT_TRUE(stazioneAttendi([&] { return f->stato.FrmNascosto == StatoPezza::Riapri; }))
        << qPrintable(prompt.lastMessage());
    attendiPezzaArmata();
    ASSERT_EQ(contaPezze(Amount(1)), 1);
    const Amount numero = NullInValuta(pezzaSalvata(Amount(1)).value(u"KQ02_NUM_PEZZA"_s));
    EXPECT_EQ(NullInValuta(pezzaSalvata(Amount(1)).value(u"KQ02_MT_LORDI"_s)), Amount(30));
    EXPECT_EQ(vista(f).LBLPEZZA->text(), u"CLI-90"_s);
    EXPECT_EQ(vista(f).cmdTaglia->text().left(10), u"Fine Pezza"_s);
    // The counter zeroed, the display going on from the 30 m stored.
    metri(5, u"35,00"_s);
    digita(u"13M"_s);
    metri(12, u"42,00"_s);
    digita(u"13M"_s);

    dialoghi.rispondi(0);
    QTest::keyClick(vista(f).txtdif, Qt::Key_F1);
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).cmdTaglia->text() == u"Salva modifiche (F1)"_s; }))
        << qPrintable(prompt.lastMessage());
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s)), Amount(1));
    const QHash<QString, DbValue> p = pezzaSalvata(Amount(1));
    EXPECT_EQ(NullInValuta(p.value(u"KQ02_NUM_PEZZA"_s)), numero);
    EXPECT_EQ(NullInValuta(p.value(u"KQ02_MT_LORDI"_s)), Amount(42));
    EXPECT_EQ(NullInTesto(p.value(u"KQ02_NUMPEZCLI"_s)), u"CLI-90"_s);
    const QList<StradaRigaSalvata> r = righeSalvate(Amount(1));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].codice, u"012"_s);
    EXPECT_EQ(r[0].da, Amount(10));
    EXPECT_EQ(r[1].codice, u"013"_s);
    EXPECT_EQ(r[1].da, Amount(35));
    EXPECT_EQ(r[1].a, Amount(42));
}

// "COP" in the entry field copies a stored piece into the one under
// inspection, a few metres in: the end stores it with the source's defects
// where they lay (past the metres counted so far, which the copy replaces),
// under its own progressive and global number, and the label print stores
// the copied values with it, keeping its own gross weight.
TEST_P(StradaMaestraTest, CopiedPieceStoredWithTheSourcesDefectsAndValues)
{
    FrmTarno *f = apriConPezza(u"CLI-1"_s, u"90"_s);
    ASSERT_TRUE(f);
    if (HasFatalFailure()) {
        return;
    }
    metri(10, u"10,00"_s);
    digita(u"12P"_s);
    metri(25, u"25,00"_s);
    zona = Qt::Key_F12;
    digita(u"12G"_s);
    metri(61, u"61,00"_s);
    dialoghi.rispondi(0);
    QTest::keyClick(vista(f).txtdif, Qt::Key_F1);
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).cmdTaglia->text() == u"Salva modifiche (F1)"_s; }))
        << qPrintable(prompt.lastMessage());
    const QHash<QString, DbValue> sorgente = pezzaSalvata(Amount(1));
    ASSERT_FALSE(sorgente.isEmpty());
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = 18, KQ02_PESO_LORDO = 19, KQ02_COMMENTO = 'FONTE'"_s, {},
              conn());
    const QList<StradaRigaSalvata> difettiSorgente = righeSalvate(Amount(1));
    ASSERT_EQ(difettiSorgente.size(), 2);

    // The next piece, a few metres in, copied from piece 1.
    numeroCliente = u"CLI-2"_s;
    metriDichiarati = u"50"_s;
    dialoghi.rispondi(0); // the unprinted label: go on
    vista(f).menuVoci.value(u"nuovapezza"_s)->trigger();
    attendiPezzaArmata();
    metri(4, u"4,00"_s);
    dialoghi.rispondi(0); // "SI" to the copy
    dialoghi.scegli(u"2600001"_s);
    prompt.typeIn(u"1"_s);
    const int domandePrima = dialoghi.domande.size();
    digita(u"COP"_s);
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).cmdTaglia->text() == u"Salva modifiche (F1)"_s; }))
        << qPrintable(prompt.lastMessage());
    // Only the copy's own question: the end asked none of its own.
    ASSERT_EQ(dialoghi.domande.size(), domandePrima + 1);
    EXPECT_EQ(dialoghi.domande.last().domanda, u"Sei sicuro di voler copiare tutti i dati da un'altra pezza?"_s);
    EXPECT_EQ(vista(f).cmdCopia->text(), u"Copia pezza"_s);
    ASSERT_EQ(contaPezze(Amount(2)), 1);
    const QList<StradaRigaSalvata> copiati = righeSalvate(Amount(2));
    ASSERT_EQ(copiati.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(copiati[i].codice, difettiSorgente[i].codice) << i;
        EXPECT_EQ(copiati[i].dimensione, difettiSorgente[i].dimensione) << i;
        EXPECT_EQ(copiati[i].da, difettiSorgente[i].da) << i;
        EXPECT_EQ(copiati[i].a, difettiSorgente[i].a) << i;
    }
    EXPECT_EQ(righeSalvate(Amount(1)).size(), 2); // the source untouched

    // F2 stores the copied values with the piece.
    f->collegamenti.stampa.stampaEtichetta = [](FrmTarno &, int, int, int, const QString &) { return true; };
    vista(f).menuVoci.value(u"stampacart"_s)->trigger();
    const QHash<QString, DbValue> copia = pezzaSalvata(Amount(2));
    EXPECT_EQ(NullInTesto(copia.value(u"KQ02_SOSP"_s)), u"S"_s) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(NullInValuta(copia.value(u"KQ02_MT_LORDI"_s)), Amount(61));
    EXPECT_EQ(NullInTesto(copia.value(u"KQ02_NUMPEZCLI"_s)), u"CLI-1"_s);
    EXPECT_EQ(NullInValuta(copia.value(u"KQ02_PESO_NETTO"_s)), Amount(18));
    EXPECT_EQ(NullInTesto(copia.value(u"KQ02_COMMENTO"_s)), u"FONTE"_s);
    EXPECT_NE(NullInValuta(copia.value(u"KQ02_PESO_LORDO"_s)), Amount(19));
    EXPECT_EQ(NullInValuta(copia.value(u"KQ02_NUM_PEZZA"_s)),
              NullInValuta(sorgente.value(u"KQ02_NUM_PEZZA"_s)) + Amount(1));
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s)), Amount(2));
}

// F11 after the end of a piece sews a suspended piece in front of it: the
// piece grows by its metres and weight, takes its defects in front of its
// own, the suspended row goes, and the label print then stores the sewn
// piece as the station shows it.
TEST_P(StradaMaestraTest, SewnPieceGrowsAndIsStoredByTheLabelPrint)
{
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s}, {u"KQ02_COD_PROG"_s, Amount(7003)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(5)}, {u"KQ02_MT_LORDI"_s, Amount(20)},
                             {u"KQ02_PESO_NETTO"_s, *Amount::fromDecimalString(u"7.25")}});
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s}, {u"KQ03_COD_PROG"_s, Amount(7003)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"013"_s}, {u"KQ03_DIMENSIONE"_s, u"M"_s},
                               {u"KQ03_DA_METRI"_s, Amount(5)}, {u"KQ03_A_METRI"_s, Amount(7)}});
    FrmTarno *f = apriConPezza(u"CLI-5"_s, u"120"_s);
    ASSERT_TRUE(f);
    if (HasFatalFailure()) {
        return;
    }
    // F11 during the inspection: nothing.
    vista(f).menuVoci.value(u"CmdCuciPz"_s)->trigger();
    EXPECT_EQ(sospese, 0);
    metri(10, u"10,00"_s);
    digita(u"12P"_s);
    metri(100, u"100,00"_s);
    dialoghi.rispondi(0);
    QTest::keyClick(vista(f).txtdif, Qt::Key_F1);
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).cmdTaglia->text() == u"Salva modifiche (F1)"_s; }))
        << qPrintable(prompt.lastMessage());
    QLineEdit *peso = vista(f).txtCampo(35);
    ASSERT_FALSE(peso->isReadOnly());
    peso->setFocus();
    peso->selectAll();
    QTest::keyClicks(peso, u"12,5"_s);

    vista(f).menuVoci.value(u"CmdCuciPz"_s)->trigger();
    ASSERT_EQ(sospese, 1);
    EXPECT_EQ(contaPezze(Amount(7003)), 0) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(regional::readTypedAmount(vista(f).txtCampo(11)->text()), Amount(120))
        << qPrintable(vista(f).txtCampo(11)->text());
    EXPECT_EQ(vista(f).txtCampo(35)->text(), u"19,75"_s);
    const QList<StradaRigaSalvata> r = righeSalvate(Amount(1));
    ASSERT_EQ(r.size(), 2);
    QList<std::pair<Amount, Amount>> posizioni;
    for (const StradaRigaSalvata &d : r)
        posizioni.append({d.da, d.a});
    std::sort(posizioni.begin(), posizioni.end());
    EXPECT_EQ(posizioni, (QList<std::pair<Amount, Amount>>{{Amount(5), Amount(7)}, {Amount(30), Amount(30)}}));
    EXPECT_EQ(vista(f).listdif->count(), 2);

    f->collegamenti.stampa.stampaEtichetta = [](FrmTarno &, int, int, int, const QString &) { return true; };
    vista(f).menuVoci.value(u"stampacart"_s)->trigger();
    const QHash<QString, DbValue> p = pezzaSalvata(Amount(1));
    EXPECT_EQ(NullInTesto(p.value(u"KQ02_SOSP"_s)), u"S"_s) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(NullInValuta(p.value(u"KQ02_MT_LORDI"_s)), Amount(120));
    EXPECT_EQ(NullInValuta(p.value(u"KQ02_PESO_NETTO"_s)), *Amount::fromDecimalString(u"19.75"));
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s)), Amount(1));
    EXPECT_EQ(righeSalvate(Amount(1)).size(), 2);
}

TZ_INSTANTIATE_DB_TEST(StradaMaestraTest);

} // namespace
} // namespace tz
