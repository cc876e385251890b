// Crash sequences on the station form, killed before each next Enter and
// started again.
#include "station/difetti/recuperopezzatest.h"
#include "platform/devices/bilancia.h"
#include "station/pezza/frmsceltapezza.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::RecuperoPezzaFormTest;

// Crash sequences on the station form: whatever the station did last (a
// "RECU", a reopening, "M", the way on after a refusal), killed before the
// next Enter and started again, "RECU" brings back the metres reached, the
// data typed and the rows, and F1 stores the piece once, no row past its end.
TEST_P(RecuperoPezzaFormTest, CrashSequencesLoseNothingAndStoreOnce)
{
    // The station started afresh on a second work order of the same customer.
    auto altraDispo = [this]() -> FrmTarno * {
        // The second order is inserted only when the count finds none, so more than one sequence
        // can call this without writing the same record twice. What comes back is the form on
        // 2600002, while the pieces of these sequences belong to 2600001.
        if (conta(u"KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s) == 0)
            scheda(u"2600002"_s, u"A"_s, u"15"_s, u"N1"_s);
        return stazioneSu(u"2600002"_s);
    };

    // The origin roll put right with "TES" and its "Fine" on a reopened
    // piece, killed: "RECU" brings back what the captions held, and F1
    // stores it; over another workplace's save, when this station's data
    // are kept.
    auto origineCorretta = [this](bool altra) {
        // The piece stored here is where the row "AP F 10" in the expected lists comes from; the
        // typing below adds nothing of that name.
        registrata(u""_s, false);
        FrmTarno *f = stazione(u""_s, false, u"0,00"_s);
        ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
        f->metri.impostaValore(u"45,00"_s);
        digita(f, u"TES"_s);
        // The order of the list is the order of the fields: "C-77" goes into 301, "120" into 302,
        // "TESS" into 303, "T4" into 304 and "P9" into 305. Moving an entry changes which caption
        // it should come back in.
        const QStringList origine = {u"C-77"_s, u"120"_s, u"TESS"_s, u"T4"_s, u"P9"_s};
        for (int i = 0; i < origine.size(); ++i)
            f->campi.imposta(301 + i, origine.at(i));
        f->findChild<QPushButton *>(u"cmdFinedAgg"_s)->click();
        // Checked before the crash, so that a "Fine" that did not carry the fields over to the
        // panel stops here and is not taken for a recovery that lost them.
        ASSERT_EQ(f->pezza.lblpezza, u"C-77"_s);
        righe(f, {u"BG"_s}, 20);
        digita(f, u"MAN"_s);
        // The other save has to fall between this station's reopening and its restart. Only then
        // does the file describe a piece whose stored version has moved on, with the row "NODG F
        // 30" added to it.
        if (altra)
            altraPostazione();
        // The restart hands back a new form. From here on everything goes through the new pointer,
        // since the old one stands for the station that was killed.
        f = avvio(u""_s, false);
        // Recovered; over the other save the rows and this station's data taken.
        recu(f, altra ? QList<int>{0, 0, 0} : QList<int>{0}, u"45,00"_s);
        EXPECT_EQ(f->pezza.lblpezza, u"C-77"_s) << prompt.lastMessage().toStdString();
        EXPECT_EQ(f->pezza.lblmt, u"120"_s);
        EXPECT_EQ(f->pezza.lbltessi, u"TESS"_s);
        EXPECT_EQ(f->pezza.lblpztessi, u"P9"_s);
        f1(f);
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
        // The captions alone would not prove the save, so the four origin columns are read back
        // from the table. With the count of one checked above, the first record is the reopened
        // piece itself and not a second copy.
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_NUMPEZCLI, KQ02_MT_DICHIAR, KQ02_TESSITURA, KQ02_PZTESSI FROM KQ02_PEZZE"_s)
                    && q.next());
        EXPECT_EQ(NullInTesto(q.value(0)), u"C-77"_s);
        EXPECT_EQ(NullInValuta(q.value(1)), Amount(120));
        EXPECT_EQ(NullInTesto(q.value(2)), u"TESS"_s);
        EXPECT_EQ(NullInTesto(q.value(3)), u"P9"_s);
        // AP at 10 was stored first and BG at 20 was typed here. NODG at 30 belongs to the other
        // workplace, and must survive this station's save, so it is expected only when that save
        // took place.
        const QStringList attese = altra ? QStringList{u"AP F 10"_s, u"BG F 20"_s, u"NODG F 30"_s}
                                         : QStringList{u"AP F 10"_s, u"BG F 20"_s};
        EXPECT_EQ(righeDb(), attese);
    };

    // A reopened piece ticked accepted and killed while another workplace
    // stores it, leaving the acceptance as this station loaded it: RECU
    // takes this station's tick, and F1 stores it.
    auto accettataSopraAltra = [this] {
        registrata(u""_s, false);
        FrmTarno *f = stazione(u""_s, false, u"0,00"_s);
        ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
        // The box has to start empty: the click below toggles it, and a tick already loaded from
        // the stored piece would be cleared by the click instead of set.
        ASSERT_FALSE(vista(f).chkAccettata->isChecked());
        f->metri.impostaValore(u"45,00"_s);
        vista(f).chkAccettata->click();
        righe(f, {u"BG"_s}, 20);
        digita(f, u"MAN"_s);
        // The other workplace stores after the tick and before the restart. The tick is then in
        // this station's file alone, and finding it after "RECU" shows that it was taken from
        // there.
        altraPostazione();
        f = avvio(u""_s, false);
        recu(f, {0, 0, 0}, u"45,00"_s);
        EXPECT_TRUE(vista(f).chkAccettata->isChecked()) << prompt.lastMessage().toStdString();
        f1(f);
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_ACCETTATA AS Ritorno FROM KQ02_PEZZE"_s)), Amount(1))
            << prompt.lastMessage().toStdString();
    };

    // Each entry pairs a name with a sequence. The lambdas capture this scope by reference, so the
    // table has to run before the test returns. A failed ASSERT leaves just the lambda it stands
    // in; one inside origineCorretta or accettataSopraAltra returns to the entry that called it.
    eseguiSequenze({
        {"F1 answered no on the new count before RECU leaves the lost piece",
         [&, this] {
             FrmTarno *f = persaERiavviata();
             // The answer is queued before the key is triggered, because the question comes up
             // while the trigger is still running. Here 1 is the "no", where the recoveries answer
             // 0.
             dialoghi.rispondi(1);
             vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
             // Whatever the refused F1 may have sent to the file has to be on disk before "RECU"
             // reads it; without the wait a late write over the lost piece could go unnoticed.
             SalvaPezza::attendiScritture();
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 0) << prompt.lastMessage().toStdString();
             // The metres are the lost ones plus those of the new count. A restart without a new
             // count brings back 14,00, as the next sequence expects; with 2,00 already counted
             // the station must reach 14,00 + 2,00 = 16,00.
             recu(f, {0}, u"16,00"_s);
             ASSERT_EQ(f->difetti->lista.conta(), 1) << prompt.lastMessage().toStdString();
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(righeDb(), QStringList{u"OLIM F 7"_s});
         }},
        {"the station closed on the new count before RECU leaves the lost piece",
         [&, this] {
             FrmTarno *f = persaERiavviata();
             agganciaGiornaleTarno(*f);
             f->show();
             // The window is closed in the regular way here, not killed. What the closing writes
             // for the new count must not replace the lost piece still waiting in the file.
             f->close();
             SalvaPezza::attendiScritture();
             f = avvio(u""_s, false);
             // The second restart begins with no count of its own, so nothing is added to the lost
             // metres and 14,00 is expected, not 16,00.
             recu(f, {0}, u"14,00"_s);
             ASSERT_EQ(f->difetti->lista.conta(), 1) << prompt.lastMessage().toStdString();
         }},
        {"a new cut killed, its number taken by another station: RECU, F1 refused with the next free one, "
         "killed again, RECU and F1 store that one",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"16,00"_s);
             // The cut number is held in two places, the state and the caption of the panel. Both
             // are set alike here, and both are checked after each recovery.
             f->stato.numeroTaglio = u"125"_s;
             f->pezza.lblpezza = u"125"_s;
             righe(f, {u"AP"_s}, 10);
             // The number was assigned straight to the members, with no typing that would lead to
             // a write, so the write is asked for by hand. The wait after it makes sure the file
             // is complete before the restart.
             f->difetti->scriviDopoModifica();
             SalvaPezza::attendiScritture();
             f = avvio(u""_s, false);
             // Another station's cut of the same roll, stored meanwhile.
             scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                      {u"KQ02_COD_PROG"_s, Amount(60)},
                                      {u"KQ02_NUM_PEZZA"_s, Amount(960)},
                                      {u"KQ02_NUMPEZCLI"_s, u"125"_s}});
             // The number is already taken in the table at this point, yet the recovery must still
             // show 125: the clash is for F1 to find, not for "RECU" to settle.
             recu(f, {0}, u"16,00"_s);
             EXPECT_EQ(f->pezza.lblpezza, u"125"_s);
             EXPECT_EQ(f->stato.numeroTaglio, u"125"_s);
             f1(f);
             SalvaPezza::attendiScritture();
             // The single record is the other station's. This F1 stored nothing and only moved the
             // number on, from 125 to 126.
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_TRUE(prompt.lastMessage().startsWith(u"Il numero pezza cliente 125 dato al taglio"_s))
                 << prompt.lastMessage().toStdString();
             EXPECT_EQ(f->pezza.lblpezza, u"126"_s);
             // Nothing is typed between the refusal and this restart. If 126 comes back below, the
             // refusal itself must have written the new number into the file.
             f = avvio(u""_s, false);
             recu(f, {0}, u"16,00"_s);
             EXPECT_EQ(f->pezza.lblpezza, u"126"_s);
             EXPECT_EQ(f->stato.numeroTaglio, u"126"_s);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 2) << prompt.lastMessage().toStdString();
             // The record numbered 960 is the other station's, written above with 125. Leaving it
             // out makes the query return the number of the piece this station stored.
             EXPECT_EQ(NullInTesto(
                           Ritorno(u"SELECT KQ02_NUMPEZCLI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA <> 960"_s)),
                       u"126"_s);
             EXPECT_EQ(righeDb(), QStringList{u"AP F 10"_s});
         }},
        {"the new count stored before RECU leaves the lost piece for RECU",
         [&, this] {
             FrmTarno *f = persaERiavviata();
             // This F1 stores the new count as a piece of its own, without defects. It must not
             // mark the lost piece as stored, although both went through the same station and
             // folder.
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             QTest::qWait(1200); // the metres shown after the save, for the file
             SalvaPezza::attendiScritture();
             f = avvio(u""_s, false);
             recu(f, {0}, u"14,00"_s);
             ASSERT_EQ(f->difetti->lista.conta(), 1) << prompt.lastMessage().toStdString();
             f1(f);
             // Two pieces but one row: the first came from the new count and had no defects, the
             // second is the recovered one with its OLIM at 7.
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 2) << prompt.lastMessage().toStdString();
             EXPECT_EQ(righeDb(), QStringList{u"OLIM F 7"_s});
         }},
        {"data typed after the end, stored by the label press, killed right after it",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"9,40"_s);
             righe(f, {u"BUCP"_s}, 3);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             // The weight and the lot typed, the field left: the file holds them.
             f->campi.imposta(35, u"12"_s);
             // Both fields are set through the form's data after F1 has already stored the piece.
             // The record does not have them yet, so the file is the one place where they are
             // kept.
             f->campi.imposta(20, u"B7"_s);
             f->difetti->scriviDopoModifica();
             SalvaPezza::attendiScritture();
             // The file must count as recoverable again, although the piece was stored a moment
             // ago: the data typed after the end are still unsaved. Without this check the
             // sequence could pass with a file that never held them.
             ASSERT_TRUE(SalvaPezza(m_folder->path()).recuperabile());
             vista(f).menuVoci.value(u"stampacart"_s)->trigger();
             ASSERT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_PESO_NETTO AS Ritorno FROM KQ02_PEZZE"_s)), Amount(12))
                 << prompt.lastMessage().toStdString();
             SalvaPezza::attendiScritture();
             // Killed now: the press stored what the file holds, and RECU
             // (after the sequence) has nothing to bring back.
         }},
        {"data typed on a new piece before its counter moves, killed",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"0,00"_s);
             // The weight and the lot typed, the field left: no metre and no
             // row yet, and the file holds them all the same.
             f->campi.imposta(35, u"12"_s);
             f->campi.imposta(20, u"B7"_s);
             f->difetti->scriviDopoModifica();
             SalvaPezza::attendiScritture();
             f = avvio(u""_s, false);
             // Zero metres and no rows still make a piece worth recovering when data have been
             // typed. A test on the count or on the list alone would treat this file as empty.
             recu(f, {0}, u"0,00"_s);
             EXPECT_EQ(f->campi.testo(35), u"12"_s) << prompt.lastMessage().toStdString();
             EXPECT_EQ(f->campi.testo(20), u"B7"_s);
         }},
        {"a sample and a note typed on a new piece before its counter moves, killed",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"0,00"_s);
             digita(f, u"MAN"_s);
             // The reply is queued before the word is typed, because "APP" asks for its text while
             // it is being handled. The same order holds for "MND", "PAN", "ALT" and "M" elsewhere
             // in the table.
             prompt.typeIn(u"cimosa lenta"_s);
             digita(f, u"APP"_s);
             f = avvio(u""_s, false);
             recu(f, {0}, u"0,00"_s);
             EXPECT_EQ(f->stato.contaman, 1) << prompt.lastMessage().toStdString();
             // The notes are compared trimmed because a note is added with a space in front of it,
             // as the sequence with the pasted note shows in full.
             EXPECT_EQ(f->stato.lblAppunti.trimmed(), u"cimosa lenta"_s);
         }},
        {"a tally set with MND on a new piece before its counter moves, killed",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"0,00"_s);
             prompt.typeIn(u"4"_s);
             digita(f, u"MND"_s);
             // The tally is checked before the crash as well, so that a refused answer shows up
             // here and not as a value lost by the recovery.
             ASSERT_EQ(f->pezza.txtNDif, u"4"_s) << prompt.lastMessage().toStdString();
             f = avvio(u""_s, false);
             recu(f, {0}, u"0,00"_s);
             EXPECT_EQ(f->pezza.txtNDif, u"4"_s) << prompt.lastMessage().toStdString();
         }},
        {"the origin roll put right with TES on a reopened piece, killed", [&] { origineCorretta(false); }},
        {"the same, another workplace storing the piece meanwhile, this station's data kept",
         [&] { origineCorretta(true); }},
        {"a note pasted over two lines and a letter outside the code page, killed",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"14,00"_s);
             righe(f, {u"OLIM"_s}, 7);
             // Two things can break a text file kept line by line: a line break inside a value,
             // and a letter that a single-byte code page cannot hold. The note carries both, and
             // field 21 below adds a break of the other kind, a carriage return with a line feed.
             prompt.typeIn(u"cimosa\nlenta \u0219"_s);
             digita(f, u"APP"_s);
             f->campi.imposta(21, u"nota\r\ndue"_s);
             f->difetti->scriviDopoModifica();
             SalvaPezza::attendiScritture();
             f = avvio(u""_s, false);
             recu(f, {0}, u"14,00"_s);
             // The note is compared untrimmed here: the leading space, the bare line feed and the
             // letter must all come back as they were, without the break turning into the longer
             // form used by field 21.
             EXPECT_EQ(f->stato.lblAppunti, u" cimosa\nlenta \u0219"_s) << prompt.lastMessage().toStdString();
             EXPECT_EQ(f->campi.testo(21), u"nota\r\ndue"_s);
             ASSERT_EQ(f->difetti->lista.conta(), 1);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE"_s)),
                       u"nota\r\ndue cimosa\nlenta \u0219"_s);
             EXPECT_EQ(righeDb(), QStringList{u"OLIM F 7"_s});
         }},
        {"a panel length set with PAN on a new piece before its counter moves, killed",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"0,00"_s);
             prompt.typeIn(u"40"_s);
             digita(f, u"PAN"_s);
             ASSERT_EQ(f->pezza.txtPanL, u"40"_s) << prompt.lastMessage().toStdString();
             f = avvio(u""_s, false);
             recu(f, {0}, u"0,00"_s);
             EXPECT_EQ(f->pezza.txtPanL, u"40"_s) << prompt.lastMessage().toStdString();
             // The length is not enough by itself: the flag that goes with it has to return too,
             // or the recovered piece would show a length of 40 with its panel switched off.
             EXPECT_TRUE(f->difetti->valori.chkBonPan);
         }},
        {"the tally counted with the space bar, killed before the next Enter",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"6,00"_s);
             righe(f, {u"BUCP"_s}, 3);
             // The file is brought up to date before the space bar is used, with the tally not yet
             // counted. After the two presses no write is asked for, so the 2 found later can only
             // have been written by the presses themselves.
             f->difetti->scriviDopoModifica();
             SalvaPezza::attendiScritture();
             // A disabled widget takes no key events in Qt, so the box is enabled before the
             // presses.
             vista(f).txtdif->setEnabled(true);
             QTest::keyClick(vista(f).txtdif, Qt::Key_Space);
             QTest::keyClick(vista(f).txtdif, Qt::Key_Space);
             SalvaPezza::attendiScritture();
             const QString contati = f->pezza.txtNDif;
             ASSERT_EQ(contati.trimmed(), u"2"_s);
             f = avvio(u""_s, false);
             recu(f, {0}, u"6,00"_s);
             EXPECT_EQ(f->pezza.txtNDif.trimmed(), u"2"_s) << prompt.lastMessage().toStdString();
         }},
        {"a roll split into twins whose labels were refused, killed right after",
         [&, this] {
             // The norm's label has no layout in the file: each twin's press
             // is refused before it stores anything.
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_carte1 = '2'"_s));
             FrmTarno *f = nuovaPezza(u"30,00"_s);
             righe(f, {u"BUCP"_s, u"FILP"_s}, 3);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             f->campi.imposta(35, u"12"_s);
             f->campi.imposta(20, u"B7"_s);
             f->difetti->scriviDopoModifica();
             SalvaPezza::attendiScritture();
             // The first half of the case: the weight and the lot typed after F1 make the stored
             // roll recoverable again. The split below has to end that, even though the labels are
             // refused.
             ASSERT_TRUE(SalvaPezza(m_folder->path()).recuperabile());
             f->cmdSdoppia_Click();
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 2) << prompt.lastMessage().toStdString();
             SalvaPezza::attendiScritture();
             // Killed now: the roll the file held is stored as the two
             // twins, and RECU has nothing to bring back onto the first.
             EXPECT_EQ(recuDopoRiavvio(), u"Nessuna pezza da recuperare"_s);
             // The norm is put back as it was, so that later sequences do not have their labels
             // refused by the value set at the start of this one.
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_carte1 = NULL"_s));
         }},
        {"a stored piece's file left unmarked: after RECU finds it stored the file follows the new piece",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"9,40"_s);
             righe(f, {u"BUCP"_s}, 3);
             digita(f, u"MAN"_s);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             SalvaPezza::attendiScritture();
             // Killed between the commit and the mark.
             QFile::remove(SalvaPezza(m_folder->path()).percorsoStato());
             f = avvio(u""_s, false);
             // The messages so far are cleared, so that the text compared below can only be the
             // answer to "RECU".
             prompt.shown.clear();
             digita(f, u"RECU"_s);
             EXPECT_EQ(prompt.lastMessage(), u"Nessuna pezza da recuperare"_s);
             f->metri.impostaValore(u"3,00"_s);
             // The metres reach the file some time after they are shown, so the check is repeated
             // until they do or the wait runs out. The optional is tested first, because a read
             // during the wait may give no data.
             EXPECT_TRUE(test::stazioneAttendi([&] {
                 SalvaPezza::attendiScritture();
                 const std::optional<DatiSalvaPezza> d = SalvaPezza(m_folder->path()).leggi();
                 return d && d->contatore == u"3,00"_s;
             })) << "the recovery file does not follow the new count";
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 2) << prompt.lastMessage().toStdString();
         }},
        {"second crash after RECU of a new piece",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"9,40"_s);
             righe(f, {u"BUCP"_s}, 3);
             righe(f, {u"FILP"_s}, 5);
             digita(f, u"MAN"_s);
             f = avvio(u""_s, false);
             recu(f, {0}, u"9,40"_s);
             ASSERT_EQ(f->difetti->lista.conta(), 2);
             // Killed again before any Enter.
             f = avvio(u""_s, false);
             recu(f, {0}, u"9,40"_s);
             // The second recovery must ask as little as the first. The file rewritten after the
             // first "RECU" describes the same new piece, so one question is expected again.
             ASSERT_EQ(dialoghi.domande.size(), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(f->difetti->lista.conta(), 2);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             // The extra parentheses are needed: the preprocessor does not see braces as grouping,
             // and would split the list at its comma into two macro arguments. Lists with a single
             // entry do without them.
             EXPECT_EQ(righeDb(), (QStringList{u"BUCP F 3"_s, u"FILP F 5"_s}));
         }},
        {"a new piece's file on a station showing another work order",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"9,40"_s);
             righe(f, {u"BUCP"_s}, 3);
             digita(f, u"MAN"_s);
             // Killed; started again on the other work order.
             f = altraDispo();
             ASSERT_TRUE(f);
             // An answer of 0 is ready in case the station asks, the same that accepts a recovery
             // elsewhere. The piece must stay out because of its work order and not for want of an
             // answer.
             dialoghi.rispondi(0);
             prompt.shown.clear();
             digita(f, u"RECU"_s);
             EXPECT_TRUE(f->difetti->lista.vuota());
             EXPECT_TRUE(prompt.lastMessage().contains(u"2600001"_s)) << prompt.lastMessage().toStdString();
             // With nothing brought back and no count, F1 has no piece to store. A record here
             // would mean that the lost piece had slipped onto the wrong work order.
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0) << prompt.lastMessage().toStdString();
             // On its own work order it comes back and is stored there.
             f = avvio(u""_s, false);
             recu(f, {0}, u"9,40"_s);
             ASSERT_EQ(f->difetti->lista.conta(), 1);
             f1(f);
             // MAX makes the check strict: a piece stored under 2600002 would sort above 2600001
             // and be returned in its place.
             EXPECT_EQ(NullInTesto(Ritorno(u"SELECT MAX(KQ02_COD_NUMERO_KQ01) AS Ritorno FROM KQ02_PEZZE"_s)).trimmed(),
                       u"2600001"_s);
             EXPECT_EQ(righeDb(), QStringList{u"BUCP F 3"_s});
         }},
        {"a stored piece's file on a station showing another work order",
         [&, this] {
             registrata(u""_s, false);
             FrmTarno *f = stazione(u""_s, false, u"0,00"_s);
             ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
             f->metri.impostaValore(u"45,00"_s);
             righe(f, {u"BG"_s}, 20);
             digita(f, u"MAN"_s);
             f = altraDispo();
             ASSERT_TRUE(f);
             // The questions are cleared because their absence is checked below: for a stored
             // piece of another work order the refusal must come before anything is asked.
             dialoghi.domande.clear();
             dialoghi.rispondi(0);
             prompt.shown.clear();
             digita(f, u"RECU"_s);
             EXPECT_TRUE(f->difetti->lista.vuota());
             EXPECT_TRUE(prompt.lastMessage().contains(u"2600001"_s)) << prompt.lastMessage().toStdString();
             EXPECT_TRUE(dialoghi.domande.isEmpty());
             // On its own work order it comes back, with what was typed on it.
             f = avvio(u""_s, false);
             recu(f, {0}, u"45,00"_s);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(righeDb(), (QStringList{u"AP F 10"_s, u"BG F 20"_s}));
         }},
        // The reopened piece's stored rows are not the station's own: until
        // something is typed on it, the lost piece stays in the file.
        {"a stored piece with defects reopened after a crash leaves the lost piece for RECU",
         [&, this] {
             registrata(u""_s, false);
             // Two pieces are in play: the one stored above with its AP at 10, and this new one
             // with BUCP at 3, which is lost. The reopening that follows shows the first while the
             // file still holds the second.
             FrmTarno *f = nuovaPezza(u"9,40"_s);
             righe(f, {u"BUCP"_s}, 3);
             digita(f, u"MAN"_s);
             f = stazione(u""_s, false, u"0,00"_s);
             ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
             ASSERT_EQ(f->difetti->lista.conta(), 1);
             digita(f, u"ZERO"_s);
             QTest::qWait(1200); // the metres shown, for the file
             SalvaPezza::attendiScritture();
             f = avvio(u""_s, false);
             recu(f, {0}, u"9,40"_s);
             // One row again, but a different one from before the restart: then it was the stored
             // AP, now it is the lost BUCP. The rows in the table at the end tell the two apart.
             ASSERT_EQ(f->difetti->lista.conta(), 1) << prompt.lastMessage().toStdString();
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 2) << prompt.lastMessage().toStdString();
             EXPECT_EQ(righeDb(), (QStringList{u"BUCP F 3"_s, u"AP F 10"_s}));
         }},
        {"a new piece's file on a station holding a stored piece",
         [&, this] {
             // A piece stored without defects, then a new one lost.
             FrmTarno *f = nuovaPezza(u"40,00"_s);
             digita(f, u"MAN"_s);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             f = nuovaPezza(u"9,40"_s);
             righe(f, {u"BUCP"_s}, 3);
             digita(f, u"MAN"_s);
             // Started again, the stored piece reopened: its list is empty.
             f = stazione(u""_s, false, u"0,00"_s);
             ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
             // The empty list matters to the case. A check that looked only for rows on the
             // station would find it free, and the new piece would be poured over the stored one.
             ASSERT_TRUE(f->difetti->lista.vuota());
             dialoghi.rispondi(0);
             prompt.shown.clear();
             digita(f, u"RECU"_s);
             EXPECT_TRUE(f->difetti->lista.vuota());
             EXPECT_TRUE(prompt.lastMessage().contains(u"pezza nuova"_s)) << prompt.lastMessage().toStdString();
             // On a new piece it comes back and is stored as one.
             f = avvio(u""_s, false);
             recu(f, {0}, u"9,40"_s);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 2) << prompt.lastMessage().toStdString();
             // The first piece was stored without defects, so the one row in the table belongs to
             // the recovered piece. Nothing of it may have ended up on the piece that was
             // reopened.
             EXPECT_EQ(righeDb(), QStringList{u"BUCP F 3"_s});
         }},
        {"second crash after RECU of a reopened piece",
         [&, this] {
             registrata(u""_s, false);
             FrmTarno *f = stazione(u""_s, false, u"0,00"_s);
             ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
             // The counter ran on to 61,3 m over the piece; a defect near the end.
             f->metri.impostaValore(u"61,30"_s);
             righe(f, {u"NODM"_s}, 58);
             digita(f, u"MAN"_s);
             f = avvio(u""_s, false);
             recu(f, {0}, u"61,30"_s);
             // Killed again at once: the file the reopening wrote holds the metres reached.
             EXPECT_EQ(SalvaPezza(m_folder->path()).leggi()->contatore, u"61,30"_s);
             f = avvio(u""_s, false);
             recu(f, {0}, u"61,30"_s);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             // The metres reached, marked up by the norm's 5 % as every F1 of the piece does.
             EXPECT_EQ(metriDb(), Amount::fromDouble(64.36).value());
             EXPECT_EQ(righeDb(), (QStringList{u"AP F 10"_s, u"NODM F 58"_s}));
         }},
        {"second crash after RECU of a piece another workplace stored meanwhile",
         [&, this] {
             registrata(u""_s, false);
             FrmTarno *f = stazione(u""_s, false, u"0,00"_s);
             ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
             f->metri.impostaValore(u"45,00"_s);
             righe(f, {u"BG"_s}, 20);
             digita(f, u"MAN"_s);
             altraPostazione();
             // The rows and the metres of this station taken over.
             f = avvio(u""_s, false);
             recu(f, {0, 0, 0}, u"45,00"_s);
             ASSERT_EQ(dialoghi.domande.size(), 3) << prompt.lastMessage().toStdString();
             // The merged rows are kept as the measure for the second recovery: this station's,
             // the stored one and the other workplace's, three in all.
             const QStringList prese = f->difetti->lista.righe();
             ASSERT_EQ(prese.size(), 3);
             // Killed again before any Enter: the same piece, as it was taken over.
             f = avvio(u""_s, false);
             // A single question this time. The first recovery rewrote the file on top of the
             // other workplace's save, so the stored piece no longer counts as changed and the
             // rows are not merged again, which could double them.
             recu(f, {0}, u"45,00"_s);
             EXPECT_EQ(f->difetti->lista.righe(), prese);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             // 45,00 m with 5 % added is 47,25: the count of this station, not the metres the
             // other workplace stored.
             EXPECT_EQ(metriDb(), Amount::fromDouble(47.25).value());
             EXPECT_EQ(righeDb(), (QStringList{u"AP F 10"_s, u"BG F 20"_s, u"NODG F 30"_s}));
         }},
        {"second crash after RECU of a face pass",
         [&, this] {
             registrata(u"Rovescio"_s, true);
             FrmTarno *f = stazione(u"Rovescio"_s, true, u"0,00"_s);
             // The piece was stored from its back, with the row "AP R 10", and is reopened for the
             // face alone. The restarts below use the same arguments, so the station comes up for
             // the same pass as before the crash.
             ASSERT_TRUE(riapri(f, LatoDifetti::Fronte));
             f->metri.impostaValore(u"41,00"_s);
             righe(f, {u"MACG"_s}, 17);
             digita(f, u"MAN"_s);
             f = avvio(u"Rovescio"_s, true);
             recu(f, {0}, u"41,00"_s);
             f = avvio(u"Rovescio"_s, true);
             recu(f, {0}, u"41,00"_s);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(metriDb(), Amount::fromDouble(43.05).value());
             // The back row must still be there beside the new face row: a save of the face pass
             // that replaced the whole list would leave MACG alone.
             EXPECT_EQ(righeDb(), (QStringList{u"AP R 10"_s, u"MACG F 17"_s}));
         }},
        {"a running defect open at a crash, and again after RECU",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             righe(f, {u"AP"_s}, 5);
             digita(f, u"NODM"_s);
             // The word was typed without being closed, so the defect stands among the open ones
             // and not among the rows. Its text is kept to check that both recoveries give back
             // the same start.
             const QStringList aperti = f->difetti->lista.aperti();
             ASSERT_EQ(aperti.size(), 1);
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             EXPECT_EQ(f->difetti->lista.aperti(), aperti);
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             EXPECT_EQ(f->difetti->lista.aperti(), aperti);
             // Only AP counts as a row. If the open defect had also been restored as a closed row,
             // the list would hold two.
             EXPECT_EQ(f->difetti->lista.conta(), 1);
             // F1 closes it at the count, as it would have without the crashes.
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             // The start of NODM is fixed by the station when the word is typed, so the expected
             // text is built from the open defect itself and not from a number written here.
             EXPECT_EQ(righeDb(), (QStringList{u"AP F 5"_s,
                                               u"NODM F "_s + regional::numberText(*RigaDifetto::leggi(aperti[0]).daMetri)}));
         }},
        {"a running defect open on a reopened piece at a crash",
         [&, this] {
             registrata(u""_s, false);
             FrmTarno *f = stazione(u""_s, false, u"0,00"_s);
             ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
             f->metri.impostaValore(u"50,00"_s);
             digita(f, u"NODM"_s);
             const QStringList aperti = f->difetti->lista.aperti();
             ASSERT_EQ(aperti.size(), 1);
             f = avvio(u""_s, false);
             recu(f, {0}, u"50,00"_s);
             EXPECT_EQ(f->difetti->lista.aperti(), aperti);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             // The number of rows and the stored AP are checked, not the metre of NODM: the case
             // asks that the open defect be closed into one row and the old row be kept.
             EXPECT_EQ(righeDb().size(), 2);
             EXPECT_TRUE(righeDb().contains(u"AP F 10"_s));
         }},
        {"a row and an open defect deleted just before a crash",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             righe(f, {u"BUCP"_s, u"FILP"_s}, 3);
             digita(f, u"NODM"_s);
             ASSERT_EQ(f->difetti->lista.aperti().size(), 1);
             // The rows stand ten metres apart, BUCP at 3 and FILP at 13, so index 0 is BUCP and
             // "FILP F 13" is what must remain.
             f->difetti->lista.seleziona(0);
             f->difetti->cmdDelDife_Click();
             f->difetti->lista.selezionaAperto(0);
             f->difetti->cmdeldifape_Click();
             // No write is asked for: the two deletions have to reach the file on their own.
             // Otherwise the recovery would bring the deleted entries back.
             SalvaPezza::attendiScritture();
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             EXPECT_EQ(f->difetti->lista.conta(), 1);
             EXPECT_TRUE(f->difetti->lista.aperti().isEmpty());
             f1(f);
             EXPECT_EQ(righeDb(), QStringList{u"FILP F 13"_s});
         }},
        {"a row deleted in the editing dialog just before a crash",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             righe(f, {u"BUCP"_s, u"FILP"_s}, 3);
             digita(f, u"MAN"_s);
             // Alt opens the dialog modally: the first row deleted there.
             QTimer::singleShot(0, [] {
                 auto *d = qobject_cast<FrmModiDif *>(QApplication::activeModalWidget());
                 // If another window or none is active, nothing is deleted, and the count of one
                 // checked after the key press fails the sequence.
                 if (!d)
                     return;
                 d->listdif->item(0)->setSelected(true);
                 d->cmddeldif_Click();
             });
             QTest::keyClick(vista(f).txtdif, Qt::Key_Alt);
             ASSERT_EQ(f->difetti->lista.conta(), 1);
             SalvaPezza::attendiScritture();
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             EXPECT_EQ(f->difetti->lista.conta(), 1);
             f1(f);
             EXPECT_EQ(righeDb(), QStringList{u"FILP F 13"_s});
         }},
        {"metres put right with the arrow keys just before a crash",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             righe(f, {u"AP"_s}, 5);
             // Each key moves the metres added to the counter, as its box shows.
             for (Qt::Key tasto : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
                 QTest::keyClick(vista(f).txtdif, tasto);
             const QString mostrati = vista(f).txtvalore->text();
             // The metres must have moved. If the keys did nothing the box would still show 20,00,
             // and the rest would pass without having tried the correction.
             ASSERT_NE(mostrati, u"20,00"_s);
             SalvaPezza::attendiScritture();
             EXPECT_EQ(SalvaPezza(m_folder->path()).leggi()->contatore, mostrati);
             f = avvio(u""_s, false);
             recu(f, {0}, mostrati);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             // The expected length is worked out from the text in the box, with the norm's 5 %
             // added, so the check holds whatever step each key makes.
             EXPECT_EQ(metriDb(), lunghezzaMaggiorata(*regional::readTypedAmount(mostrati), Amount(5)));
         }},
        {"metres typed into their box and moved with its buttons just before a crash",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             righe(f, {u"AP"_s}, 5);
             digita(f, u"MAN"_s);
             const std::pair<const char *, std::function<void()>> azioni[] = {
                 {"box",
                  [&] {
                      vista(f).txtAddMetri->setFocus();
                      vista(f).txtAddMetri->selectAll();
                      QTest::keyClicks(vista(f).txtAddMetri, u"3,25"_s);
                      // Return confirms the typed metres. The wait and the reading of the file
                      // come later, in the loop, in the same way for the box and for the button.
                      QTest::keyClick(vista(f).txtAddMetri, Qt::Key_Return);
                  }},
                 {"+,50", [&] { vista(f).cmdAd50[1]->click(); }},
             };
             for (const auto &[nome, azione] : azioni) {
                 SCOPED_TRACE(nome);
                 // The value is read anew on each turn, so each action must move the metres by
                 // itself. Compared with the start alone, the second could do nothing and still
                 // pass on the effect of the first.
                 const QString prima = vista(f).txtvalore->text();
                 azione();
                 const QString mostrati = vista(f).txtvalore->text();
                 ASSERT_NE(mostrati, prima);
                 SalvaPezza::attendiScritture();
                 EXPECT_EQ(SalvaPezza(m_folder->path()).leggi()->contatore, mostrati);
             }
             const QString mostrati = vista(f).txtvalore->text();
             f = avvio(u""_s, false);
             recu(f, {0}, mostrati);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(metriDb(), lunghezzaMaggiorata(*regional::readTypedAmount(mostrati), Amount(5)));
         }},
        {"a skew typed after RECU divides by the height typed before the crash",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             prompt.typeIn(u"148"_s);
             digita(f, u"ALT"_s);
             ASSERT_EQ(f->difetti->lista.conta(), 1) << prompt.lastMessage().toStdString();
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             prompt.shown.clear();
             prompt.typeIn(u"3"_s);
             digita(f, u"STF"_s);
             // No message may come up: the height of 148 has to be known again after the recovery,
             // without being typed once more.
             EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
             ASSERT_EQ(f->difetti->lista.conta(), 2);
             // 300 / 148, rounded.
             EXPECT_EQ(RigaDifetto::leggi(f->difetti->lista.righe().at(1)).a(), Amount(2));
         }},
        {"the tally, the notes and the panel typed with their words before a crash",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             righe(f, {u"AP"_s}, 5);
             for (const auto &[parola, risposta] :
                  {std::pair{u"MND"_s, u"7"_s}, {u"APP"_s, u"vedi cimosa"_s}, {u"PAN"_s, u"40"_s},
                   {u"CAPO"_s, u"45,5"_s}, {u"CAPI"_s, u"4"_s}}) {
                 prompt.typeIn(risposta);
                 digita(f, parola);
             }
             // The samples taken from the piece.
             for (const QString &parola : {u"MAN"_s, u"STA"_s, u"STA"_s})
                 digita(f, parola);
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             const ValoriDifetti &v = f->difetti->valori;
             EXPECT_EQ(f->stato.contaman, 1);
             EXPECT_EQ(f->stato.contasta, 2);
             EXPECT_EQ(f->pezza.txtNDif, u"7"_s);
             EXPECT_EQ(f->pezza.txtPanL, u"40"_s);
             EXPECT_TRUE(v.chkBonPan);
             EXPECT_EQ(v.lblCAPO, u"45,5"_s);
             EXPECT_EQ(v.lblncapi, u"4"_s);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_N_DIFETTI AS Ritorno FROM KQ02_PEZZE"_s)), Amount(7));
             EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_MANICHETTE AS Ritorno FROM KQ02_PEZZE"_s)), Amount(1));
             EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_STABILITA AS Ritorno FROM KQ02_PEZZE"_s)), Amount(2));
             // Nothing was typed into field 21 here, so the comment is the note alone, and it is
             // stored without the space that the notes carry in front.
             EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE"_s)), u"vedi cimosa"_s);
         }},
        // The weight difference written into the notes is the piece's: the
        // notes come back with it, and the question is not asked again.
        {"the weight difference noted before a crash",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             righe(f, {u"AP"_s}, 5);
             f->show();
             // Leaving a field is a matter of focus, and Qt gives the focus only within an active
             // window. Without this wait the field might never be entered or left, and its
             // reaction would not run.
             EXPECT_TRUE(QTest::qWaitForWindowActive(f));
             auto lasciaPeso = [this](FrmTarno *f) {
                 for (const auto &[i, t] : {std::pair{8, u"200"_s}, {2, u"150"_s}, {11, u"20"_s}, {59, u"150"_s}})
                     f->campi.imposta(i, t);
                 QLineEdit *peso = vista(f).txtCampo(35);
                 // A read-only or disabled field would not take the typed weight, so both are
                 // lifted first. The text is then selected, so that on the second use the 5
                 // replaces what is there and is not added to it.
                 peso->setReadOnly(false);
                 peso->setEnabled(true);
                 peso->setFocus();
                 peso->selectAll();
                 QTest::keyClicks(peso, u"5"_s);
                 vista(f).txtdif->setFocus();
                 QCoreApplication::processEvents();
                 SalvaPezza::attendiScritture();
             };
             const auto domandePeso = [this] {
                 int n = 0;
                 // Only the questions about the weight difference are counted, so one asked for
                 // another reason does not disturb the check of one before the crash and none
                 // after it.
                 for (const RichiestaDomanda &d : dialoghi.domande)
                     n += d.domanda.startsWith(u"La differenza di peso"_s);
                 return n;
             };
             dialoghi.domande.clear();
             dialoghi.rispondi(0);
             lasciaPeso(f);
             ASSERT_EQ(domandePeso(), 1);
             const QString nota = f->campi.testo(21);
             // The note must have been written before the crash. With an empty field 21 the
             // comparisons after the recovery would hold without proving anything.
             ASSERT_TRUE(nota.contains(u"*899"_s)) << nota.toStdString();
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             EXPECT_EQ(f->campi.testo(21), nota);
             f->show();
             EXPECT_TRUE(QTest::qWaitForWindowActive(f));
             dialoghi.domande.clear();
             dialoghi.rispondi(0);
             // The same values are entered and the same field is left as before the crash. The
             // question stays away only if the recovery brought back that it had already been
             // answered.
             lasciaPeso(f);
             EXPECT_EQ(domandePeso(), 0);
             EXPECT_EQ(f->campi.testo(21), nota);
         }},
        {"a note typed on a reopened piece before a crash",
         [&, this] {
             registrata(u""_s, false);
             FrmTarno *f = stazione(u""_s, false, u"0,00"_s);
             ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
             prompt.typeIn(u"vedi cimosa"_s);
             digita(f, u"APP"_s);
             f = avvio(u""_s, false);
             // The counter was never moved after the reopening, so the piece comes back with its
             // own 40,00 m. The note alone is enough to make it recoverable.
             recu(f, {0}, u"40,00"_s);
             EXPECT_EQ(f->stato.lblAppunti.trimmed(), u"vedi cimosa"_s) << prompt.lastMessage().toStdString();
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE"_s)), u"vedi cimosa"_s);
         }},
        {"crash after M",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"12,50"_s);
             righe(f, {u"AP"_s}, 5);
             prompt.typeIn(u"40,9"_s);
             digita(f, u"M"_s);
             // The metres given to "M" are added to the count: 12,50 + 40,9 = 53,40. The recovery
             // must show the sum and must not add the 40,9 again.
             EXPECT_EQ(vista(f).txtvalore->text(), u"53,40"_s);
             f = avvio(u""_s, false);
             recu(f, {0}, u"53,40"_s);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
         }},
        {"crash after a field left",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             righe(f, {u"AP"_s}, 5);
             digita(f, u"MAN"_s);
             f->show();
             EXPECT_TRUE(QTest::qWaitForWindowActive(f));
             QLineEdit *peso = vista(f).txtCampo(35);
             ASSERT_TRUE(peso);
             peso->setReadOnly(false);
             peso->setEnabled(true);
             peso->setFocus();
             QTest::keyClicks(peso, u"12,5"_s);
             vista(f).txtdif->setFocus();
             QCoreApplication::processEvents();
             SalvaPezza::attendiScritture();
             const std::optional<DatiSalvaPezza> file = SalvaPezza(m_folder->path()).leggi();
             ASSERT_TRUE(file);
             // The file is read before the restart, which tells a weight never written from one
             // written but not brought back.
             EXPECT_TRUE(file->campi.contains(std::pair<int, QString>(35, u"12,5"_s)))
                 << f->campi.testo(35).toStdString();
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             EXPECT_EQ(f->campi.testo(35), u"12,5"_s);
         }},
        {"a weight from the scale, killed before the field is left",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             righe(f, {u"AP"_s}, 5);
             digita(f, u"MAN"_s);
             // The reading is sent as the scale would send it, without focus and without typing.
             // The weight has to be written to the file by the reading itself, since no field is
             // left and no write is asked for.
             emit f->bilancia->pesoLetto(u"13,4"_s);
             SalvaPezza::attendiScritture();
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             EXPECT_EQ(f->campi.testo(35), u"13,4"_s) << prompt.lastMessage().toStdString();
             // Killed again at once: the file the recovery wrote still holds it.
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             EXPECT_EQ(f->campi.testo(35), u"13,4"_s) << prompt.lastMessage().toStdString();
             f1(f);
             // The text "13,4" with its comma must arrive in the table as the number 13.4, after
             // passing through the file twice.
             EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_PESO_NETTO AS Ritorno FROM KQ02_PEZZE"_s)),
                       Amount::fromDouble(13.4).value())
                 << prompt.lastMessage().toStdString();
         }},
        {"a declared width typed on a new piece, killed: RECU brings it back and F1 stores it",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             righe(f, {u"AP"_s}, 5);
             f->campi.imposta(18, u"148"_s);
             f->difetti->scriviDopoModifica();
             SalvaPezza::attendiScritture();
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             EXPECT_EQ(f->campi.testo(18), u"148"_s) << prompt.lastMessage().toStdString();
             f1(f);
             EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_ALTEZZADIC AS Ritorno FROM KQ02_PEZZE"_s)), Amount(148))
                 << prompt.lastMessage().toStdString();
         }},
        {"a new piece ticked accepted, killed: RECU brings the box back and F1 stores it",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             righe(f, {u"AP"_s}, 5);
             vista(f).chkAccettata->click();
             digita(f, u"MAN"_s);
             SalvaPezza::attendiScritture();
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             EXPECT_TRUE(vista(f).chkAccettata->isChecked()) << prompt.lastMessage().toStdString();
             // Killed again at once: the file the recovery wrote still holds it.
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             EXPECT_TRUE(vista(f).chkAccettata->isChecked()) << prompt.lastMessage().toStdString();
             f1(f);
             EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_ACCETTATA AS Ritorno FROM KQ02_PEZZE"_s)), Amount(1))
                 << prompt.lastMessage().toStdString();
         }},
        {"a reopened piece ticked accepted, another workplace storing it meanwhile, killed",
         [&] { accettataSopraAltra(); }},
        {"a stored piece reopened and killed before anything is typed on it",
         [&, this] {
             registrata(u""_s, false);
             FrmTarno *f = stazione(u""_s, false, u"0,00"_s);
             ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
             EXPECT_EQ(f->campi.datiPezzaDigitati(), (QList<std::pair<int, QString>>{}));
             // A write is asked for although nothing was typed. The data loaded with the stored
             // piece must not be taken for typed ones, which the empty list above has already
             // checked on the form.
             f->difetti->scriviDopoModifica();
             SalvaPezza::attendiScritture();
             // The table's last step: RECU finds the piece as it is stored.
         }},
        // In alias mode a row's head holds the table's code, up to five
        // characters, not the three of a typed code.
        {"crash in alias mode with a code of four characters",
         [&, this] {
             scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, u"AB12"_s},
                                          {u"KQ08_CodDif"_s, u"AB12"_s},
                                          {u"KQ08_ALIAS"_s, u"0K1"_s},
                                          {u"KQ08_PUNTIFORM"_s, u"P"_s}});
             FrmTarno *f = nuovaPezza(u"40,00"_s);
             // The mode belongs to the form, so it is set here before the rows are typed and again
             // on the restarted form before "RECU". Both times the heads of the rows have to be
             // read as codes of the table.
             f->stato.lblAlias = u"A"_s;
             // The three rows stand at 5, 15 and 25. Cut to three characters, "AB12P" and "XAB12M"
             // would both lose part of their code, while AP would pass, so the first two are the
             // real test.
             righe(f, {u"AB12P"_s, u"XAB12M"_s, u"AP"_s}, 5);
             digita(f, u"MAN"_s);
             f = avvio(u""_s, false);
             f->stato.lblAlias = u"A"_s;
             recu(f, {0}, u"40,00"_s);
             EXPECT_EQ(f->difetti->lista.conta(), 3) << prompt.lastMessage().toStdString();
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(righeDb(), (QStringList{u"AB12P F 5"_s, u"XAB12M F 15"_s, u"AP F 25"_s}));
         }},
        // The piece's identifier and declared metres typed into the
        // additional data reach the panel on "Fine": a crash right after it
        // brings them back too, not the ones the panel showed before.
        {"crash after the additional data closed",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             righe(f, {u"AP"_s}, 5);
             digita(f, u"DAT"_s);
             // The values are typed in small letters and expected in capitals on the panel and in
             // the file: "cp-9" becomes "CP-9". The comparison therefore also shows that the file
             // holds the confirmed value and not the raw text.
             f->campi.imposta(301, u"cp-9"_s);
             f->campi.imposta(302, u"120,5"_s);
             f->campi.imposta(303, u"tess-1"_s);
             f->campi.imposta(304, u"t4"_s);
             f->campi.imposta(305, u"pz7"_s);
             vista(f).cmdFinedAgg->click();
             QCoreApplication::processEvents();
             SalvaPezza::attendiScritture();
             const std::optional<DatiSalvaPezza> file = SalvaPezza(m_folder->path()).leggi();
             ASSERT_TRUE(file);
             EXPECT_EQ(file->pezza, u"CP-9"_s);
             EXPECT_EQ(file->metri, u"120,5"_s);
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             // The labels on the view are checked as well as the data behind them: restored data
             // with old labels would leave the operator looking at the wrong roll.
             EXPECT_EQ(vista(f).LBLPEZZA->text(), u"CP-9"_s);
             EXPECT_EQ(vista(f).lblmt->text(), u"120,5"_s);
             // The rest of the origin roll goes with its number: stored so.
             EXPECT_EQ(f->pezza.lbltessi, u"TESS-1"_s);
             EXPECT_EQ(f->pezza.lbltela, u"T4"_s);
             EXPECT_EQ(f->pezza.lblpztessi, u"PZ7"_s);
             EXPECT_EQ(vista(f).lbltessi->text(), u"TESS-1"_s);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_TESSITURA AS Ritorno FROM KQ02_PEZZE"_s)), u"TESS-1"_s);
             EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_PZTESSI AS Ritorno FROM KQ02_PEZZE"_s)), u"PZ7"_s);
         }},
        {"a field left after the restart leaves the lost piece for RECU",
         [&, this] {
             FrmTarno *f = persaERiavviata();
             f->show();
             EXPECT_TRUE(QTest::qWaitForWindowActive(f));
             QLineEdit *bagno = vista(f).txtCampo(20);
             ASSERT_TRUE(bagno);
             bagno->setReadOnly(false);
             bagno->setEnabled(true);
             bagno->setFocus();
             // The lot is typed on the new count, while the lost piece is still waiting in the
             // file. Leaving the field writes to the file on a recovered piece, but here it must
             // hold back.
             QTest::keyClicks(bagno, u"B7"_s);
             vista(f).txtdif->setFocus();
             QCoreApplication::processEvents();
             SalvaPezza::attendiScritture();
             recu(f, {0}, u"16,00"_s);
             EXPECT_EQ(f->difetti->lista.conta(), 1);
         }},
        {"words typed after the restart leave the lost piece for RECU",
         [&, this] {
             FrmTarno *f = persa();
             f = avvio(u""_s, false);
             // The new count has begun; the tally and a sample before "RECU".
             f->metri.impostaValore(u"2,00"_s);
             digita(f, u"ZERO"_s);
             digita(f, u"STA"_s);
             // The lost 14,00 m and the 2,00 of the new count add up to 16,00. The words typed in
             // between must neither replace the file nor change this sum.
             recu(f, {0}, u"16,00"_s);
             ASSERT_EQ(f->difetti->lista.conta(), 1) << prompt.lastMessage().toStdString();
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(righeDb(), QStringList{u"OLIM F 7"_s});
         }},
        // A file the restarted station cannot read may still hold the lost
        // piece (damaged by hand, a disk that failed): it is left for "RECU"
        // to say so, not written over by the new count's first words.
        {"a recovery file that cannot be read is left standing for RECU to tell",
         [&, this] {
             FrmTarno *f = persa();
             SalvaPezza::attendiScritture();
             const QByteArray danneggiato = "\"14,00\"\r\nP\r\n\"M\"\r\n";
             // The station's own writes are waited for before this line. One still under way would
             // land after the damaged text and replace it with a good file.
             m_folder->write(SalvaPezza::nomeFile(), danneggiato);
             f = avvio(u""_s, false);
             f->metri.impostaValore(u"2,00"_s);
             digita(f, u"ZERO"_s);
             digita(f, u"STA"_s);
             QTest::qWait(1200); // the metres shown, for the file
             SalvaPezza::attendiScritture();
             QFile file(SalvaPezza(m_folder->path()).percorso());
             ASSERT_TRUE(file.open(QIODevice::ReadOnly));
             // The bytes are compared directly, because the reader of the recovery file cannot
             // make sense of them. Any write by the restarted station, even one of the same
             // length, would show.
             EXPECT_EQ(file.readAll(), danneggiato);
             prompt.shown.clear();
             digita(f, u"RECU"_s);
             EXPECT_TRUE(prompt.lastMessage().startsWith(u"Il file di recupero salvapezza.txt è danneggiato"_s))
                 << prompt.lastMessage().toStdString();
         }},
    });
}

// A field of the ended piece confirmed with Enter is in the recovery file at
// once, as one left with the mouse: killed before the next key, the station
// would bring the piece back without what was typed into it. A value the
// Enter refuses is no more written there than one refused on leaving.
TEST_P(RecuperoPezzaFormTest, AFieldConfirmedWithEnterIsInTheFileAtOnce)
{
    // One field with the text typed into it and the text the file must hold afterwards; the two
    // differ where Enter rewrites or refuses the value.
    struct Caso {
        int campo;
        const char *digitato;
        const char *nelFile;
    };
    // The order matters for the last two. Field 12 first takes 110; then "1O0", with a letter O in
    // the middle, is refused, and the file must still hold the 110 of the case before. The first
    // case shows the point turned into a comma, "12.5" to "12,5".
    const Caso casi[] = {{35, "12.5", "12,5"}, {20, "B7", "B7"}, {21, "nota", "nota"}, {12, "110", "110"},
                         {12, "1O0", "110"}};
    FrmTarno *f = nuovaPezza(u"9,40"_s);
    ASSERT_TRUE(f);
    righe(f, {u"BUCP"_s}, 3);
    f1(f);
    ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
    SalvaPezza::attendiScritture();
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.campo);
        QLineEdit *t = vista(f).txtCampo(c.campo);
        ASSERT_FALSE(t->isReadOnly());
        t->selectAll();
        QTest::keyClicks(t, QString::fromLatin1(c.digitato));
        // The field is confirmed with Return and the focus is not moved by the test, so the write
        // has to come from the key and not from leaving the field.
        QTest::keyClick(t, Qt::Key_Return);
        SalvaPezza::attendiScritture();
        const std::optional<DatiSalvaPezza> file = SalvaPezza(m_folder->path()).leggi();
        ASSERT_TRUE(file);
        // A text that no case expects stands for a field not found in the file, so a missing entry
        // reads differently in the failure from one that is there but empty.
        QString nelFile = u"<missing>"_s;
        for (const auto &[i, testo] : file->campi)
            if (i == c.campo)
                nelFile = testo;
        EXPECT_EQ(nelFile, QString::fromLatin1(c.nelFile)) << prompt.lastMessage().toStdString();
    }
}

// The gross metres corrected after the end of the piece are the piece's
// metres: the counter shows them and the next save stores them, not the
// count before, which the weights per metre and the commercial metres were
// no longer worked out from.
TEST_P(RecuperoPezzaFormTest, GrossMetresCorrectedAfterTheEndAreTheOnesStored)
{
    FrmTarno *f = nuovaPezza(u"40,00"_s);
    ASSERT_TRUE(f);
    righe(f, {u"BUCP"_s}, 3);
    f1(f);
    // 40,00 m with the norm's 5 % added are 42. This is the stored length the correction below has
    // to replace.
    ASSERT_EQ(metriDb(), Amount(42)) << prompt.lastMessage().toStdString();
    // The field reactions on, as the piece start leaves them.
    f->stato.NoUpdt = false;
    // The old value is selected so that the typing replaces it, and Return confirms it. The wait
    // lets each write finish before the next field is typed.
    const auto digitaCampo = [&](int campo, const QString &testo) {
        QLineEdit *t = vista(f).txtCampo(campo);
        t->selectAll();
        QTest::keyClicks(t, testo);
        QTest::keyClick(t, Qt::Key_Return);
        SalvaPezza::attendiScritture();
    };
    digitaCampo(11, u"30"_s);
    // The correction goes back to the counter, which then shows 30,00 and no longer the 40,00 of
    // the piece.
    EXPECT_EQ(vista(f).txtvalore->text(), u"30,00"_s);
    digitaCampo(35, u"12"_s);
    digitaCampo(20, u"B1"_s);
    f1(f);
    // The corrected metres are stored as typed: 30, and not 31,5, which a second 5 % would give.
    EXPECT_EQ(metriDb(), Amount(30)) << prompt.lastMessage().toStdString();
    // The weight per metre follows the corrected length: 12 x 1000 / 30 = 400. With the old 42 m
    // it would come to about 286.
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_PESOMTL AS Ritorno FROM KQ02_PEZZE"_s)), Amount(400));
    EXPECT_EQ(f->campi.testo(11), u"30"_s);
}

} // namespace
} // namespace tz
