// Crash sequences on the station form around its saves: a refused save,
// a copy, a sewing, a recalculation from the weight, a move to another
// work order, a damaged file. Killed before each next Enter and started
// again, "RECU" brings back the metres, the data typed and the rows, and
// F1 stores the piece once.
#include "station/difetti/recuperopezzatest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::RecuperoPezzaFormTest;

TEST_P(RecuperoPezzaFormTest, CrashSequencesAroundTheSavesLoseNothingAndStoreOnce)
{
    // A net weight typed on a piece just stored, the piece then moved to
    // another work order: the station stopped there (or `uccisa`, killed
    // with the file as the move left it) and started on the target, "RECU"
    // brings the weight back and F1 stores it on the moved piece.
    auto spostataDopoUnDato = [&, this](bool uccisa) {
        if (conta(u"KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600004'"_s) == 0)
            scheda(u"2600004"_s, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"B4"_s}});
        FrmTarno *f = nuovaPezza(u"40,00"_s);
        righe(f, {u"AP"_s}, 10);
        digita(f, u"MAN"_s);
        f1(f);
        ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
        f->campi.imposta(35, u"12,5"_s);
        if (uccisa)
            f->difetti->scriviDopoModifica();
        vista(f).cmdSposta->setVisible(true);
        dialoghi.rispondi(0);
        prompt.answer(Answer::Yes);
        dialoghi.scegli(u"2600004"_s);
        f->cmdSposta_Click();
        ASSERT_EQ(conta(u"KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600004'"_s), 1)
            << prompt.lastMessage().toStdString();
        if (uccisa) {
            SalvaPezza::attendiScritture();
        } else {
            EXPECT_EQ(f->campi.testo(35), u"12,5"_s);
            f->difetti->ScriviSalvaPezza(true);
        }
        f = stazioneSu(u"2600004"_s);
        ASSERT_TRUE(f);
        dialoghi.rispondi(0);
        digita(f, u"RECU"_s);
        EXPECT_EQ(f->campi.testo(35), u"12,5"_s) << prompt.lastMessage().toStdString();
        if (uccisa) {
            EXPECT_EQ(f->difetti->lista.conta(), 1);
        }
        f1(f);
        EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
        EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_PESO_NETTO AS Ritorno FROM KQ02_PEZZE "
                                       u"WHERE KQ02_COD_NUMERO_KQ01 = '2600004'"_s)),
                  Amount::fromRaw(125000))
            << prompt.lastMessage().toStdString();
        if (uccisa) {
            EXPECT_EQ(righeDb(), QStringList{u"AP F 10"_s});
        }
    };

    eseguiSequenze({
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
             // The source's 42 m are the piece's: shown as its metres.
             EXPECT_EQ(vista(f).txtvalore->text(), u"42,00"_s);
             SalvaPezza::attendiScritture();
             // Killed before any Enter: the values copied come back with
             // the piece, its metres counted on from before the mark-up.
             f = avvio(u""_s, false);
             recu(f, {0}, u"40,00"_s);
             EXPECT_EQ(f->campi.testo(21).trimmed(), u"FONTE"_s) << prompt.lastMessage().toStdString();
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 2) << prompt.lastMessage().toStdString();
             EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE "
                                            u"WHERE KQ02_COD_PROG <> ?"_s,
                                            {DbValue(fonte)})),
                       Amount(42));
         }},
        // The copy's values are stored by the next save, which reads the
        // metres from the counter as every save of the station does.
        {"F1 after the copy button",
         [&, this] {
             registrata(u""_s, false);
             ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = 12, KQ02_BAGNO = 'B1'"_s));
             const Amount fonte = NullInValuta(Ritorno(u"SELECT MAX(KQ02_COD_PROG) AS Ritorno FROM KQ02_PEZZE"_s));
             FrmTarno *f = nuovaPezza(u"4,00"_s);
             dialoghi.rispondi(0);
             dialoghi.scegli(u"2600001"_s);
             prompt.typeIn(regional::numberText(fonte));
             vista(f).cmdCopia->setEnabled(true);
             vista(f).cmdCopia->click();
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 2) << prompt.lastMessage().toStdString();
             ASSERT_EQ(f->campi.testo(11), u"42"_s);
             EXPECT_EQ(vista(f).txtvalore->text(), u"42,00"_s);
             f1(f);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 2) << prompt.lastMessage().toStdString();
             EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE "
                                            u"WHERE KQ02_COD_PROG <> ?"_s,
                                            {DbValue(fonte)})),
                       Amount(42));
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
             // Stored at 42 m (40 m marked up) and shown; a dye bath typed,
             // which the sewing does not store (it stores the metres and
             // the weight).
             FrmTarno *f = nuovaPezza(u"40,00"_s);
             righe(f, {u"AP"_s}, 10);
             digita(f, u"MAN"_s);
             f1(f);
             ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 2) << prompt.lastMessage().toStdString();
             f->campi.imposta(20, u"B9"_s);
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
             EXPECT_EQ(f->campi.testo(20), u"B9"_s);
             f1(f);
             EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_BAGNO AS Ritorno FROM KQ02_PEZZE"_s)), u"B9"_s);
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
             // Saved before it, and its own writes stored: the station
             // holds nothing the database does not.
             EXPECT_FALSE(f->campi.pezzaModificata());
             SalvaPezza::attendiScritture();
             // Killed before any Enter: the sewn piece is stored whole, and
             // "RECU" does not offer it to be stored again.
             EXPECT_EQ(recuDopoRiavvio(), u"Nessuna pezza da recuperare"_s);
             EXPECT_EQ(conta(u"KQ02_PEZZE"_s), 1);
             EXPECT_EQ(righeDb(), (QStringList{u"BG F 5"_s, u"AP F 30"_s}));
             EXPECT_EQ(metriDb(), Amount(62));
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
         [&] { spostataDopoUnDato(false); }},
        {"a datum typed on a piece just stored, killed right after the piece moved to another work order",
         [&] { spostataDopoUnDato(true); }},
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
    });
}

// A file of the older layout, written before the file carried its check,
// holds rows as the station listed them: a code kept with the blank after
// it an importer leaves ("K1 " beside "K1") heads its row with the blank
// ("K1 P"). "RECU" brings each row back as its own code, which F1 stores,
// while the defect table holds it under either spelling; a head no code
// can stand for (more blanks after the code, a code no table row holds) is
// said, and nothing is brought back.
TEST_P(RecuperoPezzaFormTest, AnOlderFileBringsEachRowBackAsItsOwnCode)
{
    const struct {
        const char *testa;
        QStringList tabella;
        const char *salvato; // the code F1 stores; nullptr: the file refused
    } casi[] = {
        {"K1P", {u"K1"_s, u"K1 "_s}, "K1"},
        {"K1 P", {u"K1"_s, u"K1 "_s}, "K1 "},
        {"K1 P", {u"K1"_s}, "K1 "},
        {"K1P", {u"K1 "_s}, "K1"},
        {"K1  P", {u"K1"_s, u"K1 "_s}, nullptr},
        {"XK1  P", {u"K1"_s}, nullptr},
        {"K1 P", {}, nullptr},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.testa) + "| table " + c.tabella.join(u'|').toStdString() + "|");
        for (const char *tabella : {"KQ03_DIFETTI", "KQ02_PEZZE"})
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM "_s + QString::fromLatin1(tabella)));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ08_TABDIFETTI WHERE KQ08_COD_DIF_KQ03 IN ('K1', 'K1 ')"_s));
        for (const QString &codice : c.tabella)
            scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, codice}});
        const QString riga =
            QString::fromLatin1(c.testa).leftJustified(7) + u"12"_s.rightJustified(10) + u"13"_s.rightJustified(10);
        QFile::remove(SalvaPezza(m_folder->path()).percorsoStato());
        QFile file(SalvaPezza(m_folder->path()).percorso());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("\"20\"\r\n\"\"\r\n\"\"\r\n\"" + riga.toLatin1() + "\"\r\n");
        file.close();
        FrmTarno *f = avvio(u""_s, false);
        ASSERT_TRUE(f);
        prompt.shown.clear();
        dialoghi.domande.clear();
        dialoghi.rispondi(0);
        digita(f, u"RECU"_s);
        if (!c.salvato) {
            EXPECT_TRUE(prompt.lastMessage().contains(u"righe che non si possono digitare"_s))
                << prompt.lastMessage().toStdString();
            EXPECT_TRUE(f->difetti->lista.vuota());
            continue;
        }
        EXPECT_EQ(f->difetti->lista.righe(), QStringList{riga}) << prompt.lastMessage().toStdString();
        f1(f);
        ASSERT_EQ(conta(u"KQ02_PEZZE"_s), 1) << prompt.lastMessage().toStdString();
        EXPECT_EQ(testoComeSalvato(Ritorno(u"SELECT KQ03_DIFETTO_KQ08 AS Ritorno FROM KQ03_DIFETTI"_s)),
                  QString::fromLatin1(c.salvato));
    }
}

} // namespace
} // namespace tz
