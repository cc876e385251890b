// Crash sequences on the station form, killed before each next Enter and
// started again.
#include "station/difetti/recuperopezzatest.h"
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
    auto metriDb = [this] {
        return NullInValuta(Ritorno(u"SELECT MAX(KQ02_MT_LORDI) AS Ritorno FROM KQ02_PEZZE"_s));
    };

    // The station started afresh on a second work order of the same customer.
    auto altraDispo = [this]() -> FrmTarno * {
        if (conta(u"KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s) == 0)
            scheda(u"2600002"_s, u"A"_s, u"15"_s, u"N1"_s);
        return stazioneSu(u"2600002"_s);
    };

    struct Caso {
        const char *nome;
        std::function<void()> sequenza;
    };
    const QList<Caso> casi = {
        {"F1 answered no on the new count before RECU leaves the lost piece",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"14,00"_s);
             righe(f, {u"OLIM"_s}, 7);
             digita(f, u"MAN"_s);
             f = avvio(u""_s, false);
             f->metri.impostaValore(u"2,00"_s);
             dialoghi.rispondi(1);
             vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
             SalvaPezza::attendiScritture();
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 0) << prompt.lastMessage().toStdString();
             recu(f, {0}, u"16,00"_s);
             ASSERT_EQ(f->difetti->lista.conta(), 1) << prompt.lastMessage().toStdString();
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(righeDb(), QStringList{u"OLIM F 7"_s});
         }},
        {"the station closed on the new count before RECU leaves the lost piece",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"14,00"_s);
             righe(f, {u"OLIM"_s}, 7);
             digita(f, u"MAN"_s);
             f = avvio(u""_s, false);
             f->metri.impostaValore(u"2,00"_s);
             agganciaGiornaleTarno(*f);
             f->show();
             f->close();
             SalvaPezza::attendiScritture();
             f = avvio(u""_s, false);
             recu(f, {0}, u"14,00"_s);
             ASSERT_EQ(f->difetti->lista.conta(), 1) << prompt.lastMessage().toStdString();
         }},
        {"the new count stored before RECU leaves the lost piece for RECU",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"14,00"_s);
             righe(f, {u"OLIM"_s}, 7);
             digita(f, u"MAN"_s);
             f = avvio(u""_s, false);
             f->metri.impostaValore(u"2,00"_s);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             QTest::qWait(1200); // the metres shown after the save, for the file
             SalvaPezza::attendiScritture();
             f = avvio(u""_s, false);
             recu(f, {0}, u"14,00"_s);
             ASSERT_EQ(f->difetti->lista.conta(), 1) << prompt.lastMessage().toStdString();
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 2) << prompt.lastMessage().toStdString();
             EXPECT_EQ(righeDb(), QStringList{u"OLIM F 7"_s});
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
             prompt.shown.clear();
             digita(f, u"RECU"_s);
             EXPECT_EQ(prompt.lastMessage(), u"Nessuna pezza da recuperare"_s);
             f->metri.impostaValore(u"3,00"_s);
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
             ASSERT_EQ(dialoghi.domande.size(), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(f->difetti->lista.conta(), 2);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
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
             dialoghi.rispondi(0);
             prompt.shown.clear();
             digita(f, u"RECU"_s);
             EXPECT_TRUE(f->difetti->lista.vuota());
             EXPECT_TRUE(prompt.lastMessage().contains(u"2600001"_s)) << prompt.lastMessage().toStdString();
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 0) << prompt.lastMessage().toStdString();
             // On its own work order it comes back and is stored there.
             f = avvio(u""_s, false);
             recu(f, {0}, u"9,40"_s);
             ASSERT_EQ(f->difetti->lista.conta(), 1);
             f1(f);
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
             const QStringList prese = f->difetti->lista.righe();
             ASSERT_EQ(prese.size(), 3);
             // Killed again before any Enter: the same piece, as it was taken over.
             f = avvio(u""_s, false);
             recu(f, {0}, u"45,00"_s);
             EXPECT_EQ(f->difetti->lista.righe(), prese);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(metriDb(), Amount::fromDouble(47.25).value());
             EXPECT_EQ(righeDb(), (QStringList{u"AP F 10"_s, u"BG F 20"_s, u"NODG F 30"_s}));
         }},
        {"second crash after RECU of a face pass",
         [&, this] {
             registrata(u"Rovescio"_s, true);
             FrmTarno *f = stazione(u"Rovescio"_s, true, u"0,00"_s);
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
             EXPECT_EQ(righeDb(), (QStringList{u"AP R 10"_s, u"MACG F 17"_s}));
         }},
        {"a running defect open at a crash, and again after RECU",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             righe(f, {u"AP"_s}, 5);
             digita(f, u"NODM"_s);
             const QStringList aperti = f->difetti->lista.aperti();
             ASSERT_EQ(aperti.size(), 1);
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             EXPECT_EQ(f->difetti->lista.aperti(), aperti);
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             EXPECT_EQ(f->difetti->lista.aperti(), aperti);
             EXPECT_EQ(f->difetti->lista.conta(), 1);
             // F1 closes it at the count, as it would have without the crashes.
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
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
             EXPECT_EQ(righeDb().size(), 2);
             EXPECT_TRUE(righeDb().contains(u"AP F 10"_s));
         }},
        {"a row and an open defect deleted just before a crash",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             righe(f, {u"BUCP"_s, u"FILP"_s}, 3);
             digita(f, u"NODM"_s);
             ASSERT_EQ(f->difetti->lista.aperti().size(), 1);
             f->difetti->lista.seleziona(0);
             f->difetti->cmdDelDife_Click();
             f->difetti->lista.selezionaAperto(0);
             f->difetti->cmdeldifape_Click();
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
             ASSERT_NE(mostrati, u"20,00"_s);
             SalvaPezza::attendiScritture();
             EXPECT_EQ(SalvaPezza(m_folder->path()).leggi()->contatore, mostrati);
             f = avvio(u""_s, false);
             recu(f, {0}, mostrati);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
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
                      QTest::keyClick(vista(f).txtAddMetri, Qt::Key_Return);
                  }},
                 {"+,50", [&] { vista(f).cmdAd50[1]->click(); }},
             };
             for (const auto &[nome, azione] : azioni) {
                 SCOPED_TRACE(nome);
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
             EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE"_s)), u"vedi cimosa"_s);
         }},
        // The weight difference written into the notes is the piece's: the
        // notes come back with it, and the question is not asked again.
        {"the weight difference noted before a crash",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             righe(f, {u"AP"_s}, 5);
             f->show();
             EXPECT_TRUE(QTest::qWaitForWindowActive(f));
             auto lasciaPeso = [this](FrmTarno *f) {
                 for (const auto &[i, t] : {std::pair{8, u"200"_s}, {2, u"150"_s}, {11, u"20"_s}, {59, u"150"_s}})
                     f->campi.imposta(i, t);
                 QLineEdit *peso = vista(f).txtCampo(35);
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
                 for (const RichiestaDomanda &d : dialoghi.domande)
                     n += d.domanda.startsWith(u"La differenza di peso"_s);
                 return n;
             };
             dialoghi.domande.clear();
             dialoghi.rispondi(0);
             lasciaPeso(f);
             ASSERT_EQ(domandePeso(), 1);
             const QString nota = f->campi.testo(21);
             ASSERT_TRUE(nota.contains(u"*899"_s)) << nota.toStdString();
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             EXPECT_EQ(f->campi.testo(21), nota);
             f->show();
             EXPECT_TRUE(QTest::qWaitForWindowActive(f));
             dialoghi.domande.clear();
             dialoghi.rispondi(0);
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
             EXPECT_TRUE(file->campi.contains(std::pair<int, QString>(35, u"12,5"_s)))
                 << f->campi.testo(35).toStdString();
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             EXPECT_EQ(f->campi.testo(35), u"12,5"_s);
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
             f->stato.lblAlias = u"A"_s;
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
             FrmTarno *f = nuovaPezza(u"14,00"_s);
             righe(f, {u"OLIM"_s}, 7);
             digita(f, u"MAN"_s);
             f = avvio(u""_s, false);
             f->metri.impostaValore(u"2,00"_s);
             f->show();
             EXPECT_TRUE(QTest::qWaitForWindowActive(f));
             QLineEdit *bagno = vista(f).txtCampo(20);
             ASSERT_TRUE(bagno);
             bagno->setReadOnly(false);
             bagno->setEnabled(true);
             bagno->setFocus();
             QTest::keyClicks(bagno, u"B7"_s);
             vista(f).txtdif->setFocus();
             QCoreApplication::processEvents();
             SalvaPezza::attendiScritture();
             recu(f, {0}, u"16,00"_s);
             EXPECT_EQ(f->difetti->lista.conta(), 1);
         }},
        {"words typed after the restart leave the lost piece for RECU",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"14,00"_s);
             righe(f, {u"OLIM"_s}, 7);
             digita(f, u"MAN"_s);
             f = avvio(u""_s, false);
             // The new count has begun; the tally and a sample before "RECU".
             f->metri.impostaValore(u"2,00"_s);
             digita(f, u"ZERO"_s);
             digita(f, u"STA"_s);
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
             FrmTarno *f = nuovaPezza(u"14,00"_s);
             righe(f, {u"OLIM"_s}, 7);
             digita(f, u"MAN"_s);
             SalvaPezza::attendiScritture();
             const QByteArray danneggiato = "\"14,00\"\r\nP\r\n\"M\"\r\n";
             m_folder->write(SalvaPezza::nomeFile(), danneggiato);
             f = avvio(u""_s, false);
             f->metri.impostaValore(u"2,00"_s);
             digita(f, u"ZERO"_s);
             digita(f, u"STA"_s);
             QTest::qWait(1200); // the metres shown, for the file
             SalvaPezza::attendiScritture();
             QFile file(SalvaPezza(m_folder->path()).percorso());
             ASSERT_TRUE(file.open(QIODevice::ReadOnly));
             EXPECT_EQ(file.readAll(), danneggiato);
             prompt.shown.clear();
             digita(f, u"RECU"_s);
             EXPECT_TRUE(prompt.lastMessage().startsWith(u"Il file di recupero salvapezza.txt è danneggiato"_s))
                 << prompt.lastMessage().toStdString();
         }},
        {"crash after the way on after a refusal",
         [&, this] {
             registrata(u""_s, false);
             FrmTarno *f = stazione(u""_s, false, u"0,00"_s);
             ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
             f->metri.impostaValore(u"50,00"_s);
             f->campi.imposta(35, u"12,5"_s);
             f->campi.imposta(21, u"nota di qui"_s);
             digita(f, u"MAN"_s);
             // The office stores the piece meanwhile, at 90 m.
             altraPostazione();
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 90"_s));
             prompt.shown.clear();
             f1(f);
             ASSERT_TRUE(f->pezzaRifiutata()) << prompt.lastMessage().toStdString();
             // F1: reopened; the stored and typed figures both shown, this station's kept.
             dialoghi.domande.clear();
             dialoghi.rispondi(0);
             vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
             EXPECT_TRUE(test::stazioneAttendi([&] { return vista(f).txtvalore->text() == u"50,00"_s; }))
                 << vista(f).txtvalore->text().toStdString();
             ASSERT_EQ(dialoghi.domande.size(), 1) << prompt.lastMessage().toStdString();
             const QString &domanda = dialoghi.domande[0].domanda;
             // This station's metres as its end of piece stores them, marked up.
             EXPECT_TRUE(domanda.contains(u"Metri: registrati 90, qui 52,5"_s)) << domanda.toStdString();
             EXPECT_TRUE(domanda.contains(u"registrato \"\", qui \"12,5\""_s)) << domanda.toStdString();
             EXPECT_TRUE(domanda.contains(u"qui \"nota di qui\""_s)) << domanda.toStdString();
             SalvaPezza::attendiScritture();
             // Killed before the next Enter.
             f = avvio(u""_s, false);
             recu(f, {0}, u"50,00"_s);
             EXPECT_EQ(f->campi.testo(35), u"12,5"_s);
             EXPECT_EQ(f->campi.testo(21), u"nota di qui"_s);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(metriDb(), Amount::fromDouble(52.5).value());
             EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_PESO_NETTO AS Ritorno FROM KQ02_PEZZE"_s)),
                       Amount::fromDouble(12.5).value());
         }},
        {"crash after a refused save that asked the panel size",
         [&, this] {
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_critbon = '1', KQ11_BonP = 1"_s));
             registrata(u""_s, false);
             FrmTarno *f = stazione(u""_s, false, u"0,00"_s);
             ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
             f->metri.impostaValore(u"45,00"_s);
             f->difetti->valori.chkBonPan = true;
             f->pezza.txtPanL = u"0"_s;
             f->difetti->mostraValori();
             altraPostazione();
             prompt.shown.clear();
             prompt.typeIn(u"60"_s);
             f1(f);
             ASSERT_TRUE(f->pezzaRifiutata()) << prompt.lastMessage().toStdString();
             EXPECT_EQ(vista(f).txtPanL->text(), u"60"_s);
             // The size given is in the file with the rest of the piece.
             const std::optional<DatiSalvaPezza> file = SalvaPezza(m_folder->path()).leggi();
             ASSERT_TRUE(file);
             EXPECT_TRUE(file->valori.contains(std::pair<QString, QString>(u"txtPanL"_s, u"60"_s)));
             f = avvio(u""_s, false);
             recu(f, {0, 0, 0}, u"45,00"_s);
             EXPECT_EQ(f->pezza.txtPanL, u"60"_s);
             // Stored with it, asked no more.
             prompt.shown.clear();
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             for (const auto &m : std::as_const(prompt.shown))
                 EXPECT_NE(m.kind, u"input"_s) << m.text.toStdString();
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_critbon = NULL, KQ11_BonP = NULL"_s));
         }},
        {"crash after a save the database refused, once the panel size was asked",
         [&, this] {
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_critbon = '1', KQ11_BonP = 1"_s));
             FrmTarno *f = nuovaPezza(u"20,00"_s);
             // A picture name its column cannot hold: the row's insert fails.
             f->difetti->lista.sostituisci(
                 {VoceDifetto{*scriviRigaDifetto(u"AP"_s, Amount(5), Amount(5)), {}, {}, QString(300, u'x'), {}}});
             f->difetti->valori.chkBonPan = true;
             f->pezza.txtPanL = u"0"_s;
             f->difetti->mostraValori();
             prompt.shown.clear();
             prompt.typeIn(u"60"_s);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 0) << prompt.lastMessage().toStdString();
             EXPECT_EQ(vista(f).txtPanL->text(), u"60"_s);
             const std::optional<DatiSalvaPezza> file = SalvaPezza(m_folder->path()).leggi();
             ASSERT_TRUE(file);
             EXPECT_TRUE(file->valori.contains(std::pair<QString, QString>(u"txtPanL"_s, u"60"_s)));
             f = avvio(u""_s, false);
             recu(f, {0}, u"20,00"_s);
             EXPECT_EQ(f->pezza.txtPanL, u"60"_s);
             EXPECT_EQ(f->difetti->lista.conta(), 1);
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_critbon = NULL, KQ11_BonP = NULL"_s));
         }},
        {"crash after the copy button",
         [&, this] {
             registrata(u""_s, false);
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'FONTE'"_s));
             const Amount fonte = NullInValuta(Ritorno(u"SELECT MAX(KQ02_COD_PROG) AS Ritorno FROM KQ02_PEZZE"_s));
             FrmTarno *f = nuovaPezza(u"4,00"_s);
             dialoghi.rispondi(0);
             dialoghi.scegli(u"2600001"_s);
             prompt.typeIn(regional::numberText(fonte));
             vista(f).cmdCopia->setEnabled(true);
             vista(f).cmdCopia->click();
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 2) << prompt.lastMessage().toStdString();
             ASSERT_EQ(f->campi.testo(21).trimmed(), u"FONTE"_s);
             SalvaPezza::attendiScritture();
             // Killed before any Enter: the values copied come back with the piece.
             f = avvio(u""_s, false);
             recu(f, {0}, u"4,00"_s);
             EXPECT_EQ(f->campi.testo(21).trimmed(), u"FONTE"_s) << prompt.lastMessage().toStdString();
         }},
        {"crash after a copy whose end stored nothing",
         [&, this] {
             registrata(u""_s, false);
             const Amount fonte = NullInValuta(Ritorno(u"SELECT MAX(KQ02_COD_PROG) AS Ritorno FROM KQ02_PEZZE"_s));
             FrmTarno *f = nuovaPezza(u"4,00"_s);
             righe(f, {u"BUCP"_s}, 3);
             const QStringList digitate = f->difetti->lista.righe();
             ASSERT_EQ(digitate.size(), 1);
             // The database refuses the new piece's row: the end stores nothing.
             const bool pg = engine() == Engine::PostgreSQL;
             const auto togli = [this, pg] {
                 EseguiSql(u"DROP TRIGGER pezza_no"_s + (pg ? u" ON KQ02_PEZZE"_s : QString()), {}, conn());
                 if (pg)
                     EseguiSql(u"DROP FUNCTION pezza_rifiuta()"_s, {}, conn());
             };
             if (pg) {
                 ASSERT_TRUE(EseguiSql(u"CREATE FUNCTION pezza_rifiuta() RETURNS trigger AS $$ BEGIN RAISE "
                                       u"EXCEPTION 'no'; END $$ LANGUAGE plpgsql"_s, {}, conn()));
                 ASSERT_TRUE(EseguiSql(u"CREATE TRIGGER pezza_no BEFORE INSERT ON KQ02_PEZZE FOR EACH ROW EXECUTE "
                                       u"FUNCTION pezza_rifiuta()"_s, {}, conn()));
             } else {
                 ASSERT_TRUE(EseguiSql(u"CREATE TRIGGER pezza_no BEFORE INSERT ON KQ02_PEZZE BEGIN SELECT "
                                       u"RAISE(ABORT, 'no'); END"_s, {}, conn()));
             }
             dialoghi.rispondi(0);
             dialoghi.scegli(u"2600001"_s);
             prompt.typeIn(regional::numberText(fonte));
             vista(f).cmdCopia->setEnabled(true);
             vista(f).cmdCopia->click();
             togli();
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             // Nothing copied: the piece keeps the rows typed on it.
             EXPECT_EQ(f->difetti->lista.righe(), digitate);
             SalvaPezza::attendiScritture();
             // Killed before any Enter: they come back and are stored with it.
             f = avvio(u""_s, false);
             recu(f, {0}, u"4,00"_s);
             EXPECT_EQ(f->difetti->lista.righe(), digitate);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 2) << prompt.lastMessage().toStdString();
             EXPECT_EQ(righeDb(), (QStringList{u"BUCP F 3"_s, u"AP F 10"_s}));
         }},
        {"crash after a sewing onto a piece just stored, a datum typed before it",
         [&, this] {
             // A suspended piece of 20 m with a defect at 5, sewn in front.
             scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s}, {u"KQ02_COD_PROG"_s, Amount(7001)},
                                      {u"KQ02_NUM_PEZZA"_s, Amount(97001)}, {u"KQ02_MT_LORDI"_s, Amount(20)}});
             scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s}, {u"KQ03_COD_PROG"_s, Amount(7001)},
                                        {u"KQ03_CODUNI"_s, Amount(97001)}, {u"KQ03_DIFETTO_KQ08"_s, u"B"_s},
                                        {u"KQ03_DIMENSIONE"_s, u"G"_s}, {u"KQ03_DA_METRI"_s, Amount(5)},
                                        {u"KQ03_A_METRI"_s, Amount(5)}, {u"KQ03_STATO"_s, u"A"_s}});
             // Stored at 42 m (40 m marked up) and shown; a weight typed.
             FrmTarno *f = nuovaPezza(u"40,00"_s);
             righe(f, {u"AP"_s}, 10);
             digita(f, u"MAN"_s);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 2) << prompt.lastMessage().toStdString();
             f->campi.imposta(35, u"12,5"_s);
             f->difetti->ScriviSalvaPezza(true);
             SalvaPezza::attendiScritture();
             QTimer::singleShot(0, [] {
                 auto *d = qobject_cast<FrmSosp *>(QApplication::activeModalWidget());
                 ASSERT_TRUE(d);
                 d->listsosp->setCurrentRow(0);
                 d->listsosp_Enter();
             });
             f->cmdCuci_Click();
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             ASSERT_EQ(metriDb(), Amount(62));
             SalvaPezza::attendiScritture();
             // Killed before any Enter: the sewn piece comes back as sewn,
             // counted on from its 62 m before the norm's mark-up.
             f = avvio(u""_s, false);
             recu(f, {0}, u"59,05"_s);
             EXPECT_EQ(f->campi.testo(35), u"12,5"_s);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(righeDb(), (QStringList{u"BG F 5"_s, u"AP F 30"_s}));
             EXPECT_EQ(metriDb(), Amount(62));
         }},
        {"crash after a sewing onto a piece just stored, a defect row taken away before it",
         [&, this] {
             scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s}, {u"KQ02_COD_PROG"_s, Amount(7001)},
                                      {u"KQ02_NUM_PEZZA"_s, Amount(97001)}, {u"KQ02_MT_LORDI"_s, Amount(20)}});
             scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"2600001"_s}, {u"KQ03_COD_PROG"_s, Amount(7001)},
                                        {u"KQ03_CODUNI"_s, Amount(97001)}, {u"KQ03_DIFETTO_KQ08"_s, u"B"_s},
                                        {u"KQ03_DIMENSIONE"_s, u"G"_s}, {u"KQ03_DA_METRI"_s, Amount(5)},
                                        {u"KQ03_A_METRI"_s, Amount(5)}, {u"KQ03_STATO"_s, u"A"_s}});
             // Stored with AP at 10 and BUCP at 20, shown; its weight and
             // bath typed, the BUCP row taken away, nothing saved since.
             FrmTarno *f = nuovaPezza(u"40,00"_s);
             righe(f, {u"AP"_s, u"BUCP"_s}, 10);
             digita(f, u"MAN"_s);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 2) << prompt.lastMessage().toStdString();
             f->campi.imposta(35, u"12,5"_s);
             f->campi.imposta(20, u"B1"_s);
             vista(f).listdif->setCurrentRow(1);
             f->difetti->cmdDelDife_Click();
             ASSERT_EQ(f->difetti->lista.conta(), 1);
             // The sewing stores the row taken away first: read back as
             // stored, it would come back, shifted.
             dialoghi.rispondi(0);
             QTimer::singleShot(0, [] {
                 auto *d = qobject_cast<FrmSosp *>(QApplication::activeModalWidget());
                 ASSERT_TRUE(d);
                 d->listsosp->setCurrentRow(0);
                 d->listsosp_Enter();
             });
             f->cmdCuci_Click();
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(righeDb(), (QStringList{u"BG F 5"_s, u"AP F 30"_s}));
             EXPECT_EQ(f->difetti->lista.conta(), 2);
             SalvaPezza::attendiScritture();
             // Killed before any Enter: the sewn piece comes back without it.
             f = avvio(u""_s, false);
             recu(f, {0}, u"59,05"_s);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(righeDb(), (QStringList{u"BG F 5"_s, u"AP F 30"_s}));
         }},
        {"crash after a recalculation from the weight of a piece without defects, a datum typed before it",
         [&, this] {
             // Stored at 42 m (40 m marked up) and shown, no defect.
             FrmTarno *f = nuovaPezza(u"40,00"_s);
             digita(f, u"MAN"_s);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             f->campi.imposta(35, u"12,5"_s);
             f->campi.imposta(16, u"200"_s);
             f->difetti->ScriviSalvaPezza(true);
             SalvaPezza::attendiScritture();
             // 220 g/m2 real: 42 m become 38,2 m.
             prompt.answer(Answer::Yes);
             prompt.answer(Answer::Yes);
             prompt.typeIn(u"220"_s);
             QLineEdit *rapporto = vista(f).txtCampo(57);
             rapporto->setEnabled(true);
             rapporto->setReadOnly(false);
             rapporto->setFocus();
             QTest::keyClick(rapporto, Qt::Key_T);
             ASSERT_EQ(metriDb(), *Amount::fromDecimalString(u"38.2")) << prompt.lastMessage().toStdString();
             SalvaPezza::attendiScritture();
             f = avvio(u""_s, false);
             recu(f, {0}, u"36,38"_s);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(metriDb(), *Amount::fromDecimalString(u"38.2"));
         }},
        {"crash after a datum typed on a piece just stored",
         [&, this] {
             // Stored at 42 m (40 m marked up) and shown; the weight typed, then lost.
             FrmTarno *f = nuovaPezza(u"40,00"_s);
             righe(f, {u"AP"_s}, 10);
             digita(f, u"MAN"_s);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             f->campi.imposta(35, u"12,5"_s);
             f->difetti->ScriviSalvaPezza(true);
             f = avvio(u""_s, false);
             recu(f, {0}, u"40,00"_s);
             EXPECT_EQ(f->campi.testo(35), u"12,5"_s);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             // The stored length, not marked up a second time.
             EXPECT_EQ(metriDb(), Amount(42));
         }},
        {"a file left unwritten, then the piece reopened and saved",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"12,00"_s);
             righe(f, {u"BUCP"_s}, 12);
             digita(f, u"MAN"_s);
             // The file as it stood before the folder filled up.
             QFile file(SalvaPezza(m_folder->path()).percorso());
             ASSERT_TRUE(file.open(QIODevice::ReadOnly));
             const QByteArray prima = file.readAll();
             file.close();
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             f = stazione(u""_s, false, u"0,00"_s);
             ASSERT_TRUE(riapri(f, LatoDifetti::Tutti));
             f->metri.impostaValore(u"12,60"_s);
             righe(f, {u"NODM"_s}, 12);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             // None of the writes since went through; the folder freed.
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(prima);
             file.close();
             QFile::remove(SalvaPezza(m_folder->path()).percorsoStato());
             EXPECT_EQ(recuDopoRiavvio(), u"Nessuna pezza da recuperare"_s);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
         }},
        // The customer rule of norm WUQ and customer 1293 takes 1 m off a
        // piece below 40 m through the added metres, which after "RECU" hold
        // the metres the piece had reached.
        {"crash on a work order whose customer rule moves the added metres",
         [&, this] {
             if (conta(u"KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600003'"_s) == 0) {
                 scheda(u"2600003"_s, u"A"_s, u"1293"_s, u"WUQ"_s);
                 cliente(1293);
                 norma(u"WUQ"_s);
             }
             devices::Lettura zero;
             zero.versione = u"024"_s;
             zero.inputValue = u"0.00"_s;
             FrmTarno *f = stazioneSu(u"2600003"_s);
             ASSERT_TRUE(f);
             f->metri.impostaValore(u"30,00"_s);
             righe(f, {u"AP"_s}, 10);
             digita(f, u"MAN"_s);
             f = stazioneSu(u"2600003"_s);
             ASSERT_TRUE(f);
             dialoghi.rispondi(0);
             digita(f, u"RECU"_s);
             ASSERT_TRUE(test::stazioneAttendi([&] { return vista(f).txtvalore->text() == u"30,00"_s; }))
                 << vista(f).txtvalore->text().toStdString() << " / " << prompt.lastMessage().toStdString();
             for (int tick = 0; tick < 3; ++tick)
                 f->metri.timer1(zero);
             EXPECT_EQ(vista(f).txtvalore->text(), u"30,00"_s);
             // Run on past 40 m, the metre taken off comes back as it does
             // for a piece never lost.
             zero.inputValue = u"11.00"_s;
             for (int tick = 0; tick < 3; ++tick)
                 f->metri.timer1(zero);
             EXPECT_EQ(vista(f).txtvalore->text(), u"42,00"_s);
             QTest::qWait(1200);
             SalvaPezza::attendiScritture();
             const std::optional<DatiSalvaPezza> file = SalvaPezza(m_folder->path()).leggi();
             ASSERT_TRUE(file);
             EXPECT_EQ(file->contatore, u"42,00"_s);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(metriDb(), Amount(42));
             // Reopened, the stored piece goes on from its metres.
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 35"_s));
             f = stazioneSu(u"2600003"_s);
             ASSERT_TRUE(f);
             bool riaperta = false;
             f->riapriPezzaRegistrata(u"2600003"_s, numeroPezza(), LatoDifetti::Tutti, [&](bool r) { riaperta = r; });
             ASSERT_TRUE(riaperta) << prompt.lastMessage().toStdString();
             zero.inputValue = u"0.00"_s;
             for (int tick = 0; tick < 3; ++tick)
                 f->metri.timer1(zero);
             EXPECT_EQ(vista(f).txtvalore->text(), u"35,00"_s);
         }},
        {"a datum typed on a piece just stored, then the piece moved to another work order",
         [&, this] {
             if (conta(u"KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600004'"_s) == 0)
                 scheda(u"2600004"_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"B4"_s}});
             FrmTarno *f = nuovaPezza(u"40,00"_s);
             righe(f, {u"AP"_s}, 10);
             digita(f, u"MAN"_s);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             f->campi.imposta(35, u"12,5"_s);
             vista(f).cmdSposta->setVisible(true);
             dialoghi.rispondi(0);
             prompt.answer(Answer::Yes);
             dialoghi.scegli(u"2600004"_s);
             f->cmdSposta_Click();
             ASSERT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600004'"_s), 1)
                 << prompt.lastMessage().toStdString();
             EXPECT_EQ(f->campi.testo(35), u"12,5"_s);
             f->difetti->ScriviSalvaPezza(true);
             f = stazioneSu(u"2600004"_s);
             ASSERT_TRUE(f);
             dialoghi.rispondi(0);
             digita(f, u"RECU"_s);
             EXPECT_EQ(f->campi.testo(35), u"12,5"_s) << prompt.lastMessage().toStdString();
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_PESO_NETTO AS Ritorno FROM KQ02_PEZZE "
                                            u"WHERE KQ02_COD_NUMERO_KQ01 = '2600004'"_s)),
                       Amount::fromRaw(125000))
                 << prompt.lastMessage().toStdString();
         }},
        {"a datum typed on a piece just stored, killed right after the piece moved to another work order",
         [&, this] {
             if (conta(u"KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600004'"_s) == 0)
                 scheda(u"2600004"_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"B4"_s}});
             FrmTarno *f = nuovaPezza(u"40,00"_s);
             righe(f, {u"AP"_s}, 10);
             digita(f, u"MAN"_s);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             f->campi.imposta(35, u"12,5"_s);
             f->difetti->scriviDopoModifica();
             vista(f).cmdSposta->setVisible(true);
             dialoghi.rispondi(0);
             prompt.answer(Answer::Yes);
             dialoghi.scegli(u"2600004"_s);
             f->cmdSposta_Click();
             ASSERT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600004'"_s), 1)
                 << prompt.lastMessage().toStdString();
             SalvaPezza::attendiScritture();
             f = stazioneSu(u"2600004"_s);
             ASSERT_TRUE(f);
             dialoghi.rispondi(0);
             digita(f, u"RECU"_s);
             EXPECT_EQ(f->campi.testo(35), u"12,5"_s) << prompt.lastMessage().toStdString();
             EXPECT_EQ(f->difetti->lista.conta(), 1);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_PESO_NETTO AS Ritorno FROM KQ02_PEZZE "
                                            u"WHERE KQ02_COD_NUMERO_KQ01 = '2600004'"_s)),
                       Amount::fromRaw(125000))
                 << prompt.lastMessage().toStdString();
             EXPECT_EQ(righeDb(), QStringList{u"AP F 10"_s});
         }},
        {"a damaged head line",
         [&, this] {
             FrmTarno *f = nuovaPezza(u"12,00"_s);
             righe(f, {u"BUCP"_s}, 12);
             digita(f, u"MAN"_s);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
             QFile::remove(SalvaPezza(m_folder->path()).percorsoStato());
             QFile file(SalvaPezza(m_folder->path()).percorso());
             ASSERT_TRUE(file.open(QIODevice::ReadOnly));
             QByteArray byte = file.readAll();
             file.close();
             for (const QByteArray &marca : {QByteArray("#TZ3\t"), QByteArray("#TZ3")}) {
                 QByteArray guasto = byte;
                 const qsizetype i = guasto.indexOf(marca);
                 ASSERT_GE(i, 0);
                 guasto[i + marca.size()] = 'z'; // one byte changed (never a digit of the check)
                 ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                 file.write(guasto);
                 file.close();
                 f = avvio(u""_s, false);
                 prompt.shown.clear();
                 digita(f, u"RECU"_s);
                 EXPECT_TRUE(prompt.lastMessage().startsWith(u"Il file di recupero salvapezza.txt è danneggiato"_s))
                     << prompt.lastMessage().toStdString();
                 EXPECT_TRUE(f->difetti->lista.vuota());
             }
             // An older-layout file whose rows no operator could type: refused too.
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("\"12\"\r\n\"\"\r\n\"\"\r\n\"XTZ2\td\t2600001\tF\t1\"\r\n");
             file.close();
             f = avvio(u""_s, false);
             prompt.shown.clear();
             digita(f, u"RECU"_s);
             EXPECT_TRUE(prompt.lastMessage().contains(u"righe che non si possono digitare"_s))
                 << prompt.lastMessage().toStdString();
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
             EXPECT_EQ(righeDb(), QStringList{u"BUCP F 12"_s});
             QFile::remove(file.fileName());
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        QFile::remove(SalvaPezza(m_folder->path()).percorso());
        QFile::remove(SalvaPezza(m_folder->path()).percorsoStato());
        dialoghi.domande.clear();
        c.sequenza();
        // Once stored, never offered again.
        if (conta(u"KQ02_PEZZE"_s) == 1) {
            EXPECT_EQ(recuDopoRiavvio(), u"Nessuna pezza da recuperare"_s);
        }
    }
}

} // namespace
} // namespace tz
