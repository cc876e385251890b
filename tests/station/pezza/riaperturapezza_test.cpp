// A stored piece taken up again: the reopening lists of the piece choice
// over what the end of piece and the label print store, the "S" word of
// field 0, which opens a piece of any work order for its label again, and
// the piece's cause of the Qvd mode (txtcau, KQ02_TEST1) as the station
// shows, takes and stores it.
#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/sqlzt.h"
#include "labels/stampacartellino.h"
#include "platform/db/database.h"
#include "platform/devices/sim/simulatore.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "station/campi/frmnumpos.h"
#include "station/comandidispo.h"
#include "station/difetti/caricadifetti.h"
#include "station/finepezza/finepezza.h"
#include "station/finepezza/registrazione.h"
#include "station/operatoridispo.h"
#include "station/pezza/sceltapezza.h"
#include "station/pezza/trovapezza.h"
#include "station/stationtest.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

void registraRiapertura()
{
    registerStationOperatoriDispo();
    registerStationComandiDispo();
    registerStationPezza();
    registerStationCampi();
    registerStationFinePezza();
    labels::registerLabelPrintSchema();
}

// The marks as the station's writers leave them, and the lists over them.
class RiaperturaListeTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        useDatabase(&registraRiapertura);
        zerirad("");
        scheda(kDispo, u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"B7"_s}});
        cliente(15);
        norma(u"N1"_s);
        ASSERT_EQ(dispo.carica(kDispo, {}), EsitoCaricamento::Caricata);
        campi.imposta(0, kDispo);
        campi.imposta(42, u"mario"_s);
        campi.imposta(43, u"ST1"_s);
    }
    void TearDown() override
    {
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        StazioneDbTest::TearDown();
    }
    void zerirad(const QByteArray &righe) { m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\n" + righe); }
    // A new piece ended with "SI", as F1 stores it.
    void finePezza(const QString &metri)
    {
        stato.FrmNascosto = StatoPezza::Nuovo;
        contatore = metri;
        DatiFinePezza dati;
        dialoghi.rispondi(0);
        AgganciFinePezza a;
        a.adesso = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 30)); };
        ASSERT_EQ(FinePezza(ctx, dati, a).esegui(), EsitoFinePezza::Salvata) << qPrintable(prompt.lastMessage());
    }
    // F2 on the stored piece, "Sospesa" left as the station shows it.
    void stampa(int prog)
    {
        const std::optional<RecordPezza> r = leggiRigaPezza(kDispo, u"KQ02_COD_PROG"_s, Amount(prog), conn());
        ASSERT_TRUE(r && !r->isEmpty());
        campi.caricaRiga(OrigineCampo::Pezza, *r);
        campi.imposta(35, u"12"_s);
        campi.imposta(17, u"1"_s);
        labels::StazioneStampa s;
        s.leggi = [this](int i) { return campi.testo(i); };
        s.scrivi = [this](int i, const QString &t) { campi.imposta(i, t); };
        s.rigaPezza = [this] { return campi.riga(OrigineCampo::Pezza); };
        s.connection = conn();
        s.codiceNorma = u"N1"_s;
        s.slot[0] = {u"2"_s, u"1"_s, true, true};
        labels::AgganciStampa a;
        a.stampaEtichetta = [](int, int, int, const QString &) { return true; };
        ASSERT_EQ(labels::StampaCartellino(s, a).esegui(), labels::EsitoStampa::Stampata)
            << qPrintable(prompt.lastMessage());
    }
    QList<int64_t> lista(bool scarti)
    {
        DatiSceltaPezza d = preparaScelta(ctx, schermo, false);
        QList<int64_t> out;
        for (const RigaPezzaLista &r : scarti ? d.listscarti : d.ListPezze)
            out.append(r.prog.wholePart());
        return out;
    }

    const QString kDispo = u"2600001"_s;
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    SchermoPezza schermo;
    devices::ConteggioMetri metri;
    QString &contatore = metri.txtvalore;
    ContestoStazione ctx{campi, stato, dispo, metri, {}, {}};
};

TEST_P(RiaperturaListeTest, SavedPiecesAreOfferedPrintedOnesAndNullMarksOnlyWithVediChiuse)
{
    finePezza(u"40"_s);                 // 1: ended, its label not printed
    finePezza(u"41"_s);                 // 2: ended, then printed
    stampa(2);
    // 3: a row an older station left without a mark.
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kDispo}, {u"KQ02_COD_PROG"_s, Amount(3)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(900)}});
    // 7001: suspended, its label printed with "Sospesa" left unticked.
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kDispo}, {u"KQ02_COD_PROG"_s, Amount(7001)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(901)}, {u"KQ02_MT_LORDI"_s, Amount(20)},
                             {u"KQ02_SOSP"_s, u""_s}});
    stampa(7001);
    // 9001 and 9002: scrap pieces, one printed kept ("S"), one without a mark.
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kDispo}, {u"KQ02_COD_PROG"_s, Amount(9001)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(902)}, {u"KQ02_SOSP"_s, u""_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kDispo}, {u"KQ02_COD_PROG"_s, Amount(9002)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(903)}});

    const struct {
        const char *nome;
        int prog;
        const char *segno; // KQ02_SOSP as stored; nullptr = Null
        bool offerta;      // in its list
    } casi[] = {
        {"saved", 1, "", true},
        {"printed", 2, "S", false},
        {"Null-marked", 3, nullptr, false},
        {"suspended, printed unticked", 7001, "", true},
        {"scrap", 9001, "", true},
        {"Null-marked scrap", 9002, nullptr, false},
    };
    for (bool vediChiuse : {false, true}) {
        zerirad(vediChiuse ? "VediChiuse=s\r\n" : "");
        const QList<int64_t> pezze = lista(false), scarti = lista(true);
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (vediChiuse ? ", VediChiuse" : ""));
            Query q(conn());
            ASSERT_TRUE(q.exec(u"SELECT KQ02_SOSP FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                               {kDispo, Amount(c.prog)}) && q.next());
            if (c.segno)
                EXPECT_EQ(q.value(0), DbValue(QString::fromLatin1(c.segno)));
            else
                EXPECT_TRUE(q.value(0).isNull());
            const QList<int64_t> &l = c.prog >= 9000 ? scarti : pezze;
            EXPECT_EQ(l.contains(c.prog), c.offerta || vediChiuse);
        }
    }
}

// A work order an importer stored with the blank after its number, its
// pieces and their defects under it too, the station holding the number as
// typed: both lists offer its pieces, the one chosen is reopened with its
// defects, and its end stores it back at its key, one row beside its defects.
TEST_P(RiaperturaListeTest, PiecesStoredUnderTheImportersSpellingAreListedReopenedAndSaved)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600001 '"_s));
    const QString importata = kDispo + u' ';
    for (int prog : {1, 9001}) {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, importata}, {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(800 + prog)}, {u"KQ02_MT_LORDI"_s, Amount(30)},
                                 {u"KQ02_PESO_NETTO"_s, Amount(12)}, {u"KQ02_BAGNO"_s, u"B7"_s},
                                 {u"KQ02_SCELTA"_s, Amount(1)}, {u"KQ02_SOSP"_s, u""_s}});
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, importata}, {u"KQ03_COD_PROG"_s, Amount(prog)},
                                   {u"KQ03_PROGDIFE"_s, Amount(1)}, {u"KQ03_DIFETTO_KQ08"_s, u"MAC"_s},
                                   {u"KQ03_DIMENSIONE"_s, u"M"_s}, {u"KQ03_DA_METRI"_s, Amount(10)},
                                   {u"KQ03_A_METRI"_s, Amount(10)}});
    }
    const struct {
        const char *nome;
        const char *idPezza;
        SceltaPezza::Lista lista;
        int prog;
    } casi[] = {
        {"by its progressive", "", SceltaPezza::Lista::Pezze, 1},
        {"by its global number", "IdPezza=generale\r\n", SceltaPezza::Lista::Pezze, 1},
        {"a scrap piece", "", SceltaPezza::Lista::Scarti, 9001},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        zerirad(c.idPezza);
        DatiSceltaPezza d = preparaScelta(ctx, schermo, false);
        ASSERT_TRUE(d.listeLette);
        ASSERT_EQ(d.ListPezze.size(), 1);
        ASSERT_EQ(d.listscarti.size(), 1);
        ListaDifetti difetti;
        AgganciPezza hook;
        hook.caricaDifetti = [&](const QString &dispoPezza, Amount prog, LatoDifetti) {
            return CaricaDife(difetti, dispoPezza, prog, conn());
        };
        SceltaPezza scelta(ctx, schermo, d, hook);
        ASSERT_TRUE(scelta.riapri(c.lista, 0)) << qPrintable(prompt.lastMessage());
        EXPECT_EQ(campi.testo(10), QString::number(c.prog));
        ASSERT_EQ(difetti.righe().size(), 1);

        contatore = u"30"_s;
        DatiFinePezza dati;
        dati.righe = difetti.righe();
        dati.lati = difetti.lati();
        dati.entrambiLati = difetti.entrambiLati();
        dialoghi.rispondi(0);
        AgganciFinePezza a;
        a.adesso = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 30)); };
        ASSERT_EQ(FinePezza(ctx, dati, a).esegui(), EsitoFinePezza::Salvata) << qPrintable(prompt.lastMessage());
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s,
                                      {Amount(c.prog)}, conn())),
                  u"1"_s);
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? "
                                      u"AND KQ03_COD_PROG = ?"_s,
                                      {importata, Amount(c.prog)}, conn())),
                  u"1"_s);
    }
    EXPECT_EQ(NullInTesto(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 <> ?"_s,
                                  {importata}, conn())),
              u"0"_s);
    EXPECT_EQ(NullInTesto(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 <> ?"_s,
                                  {importata}, conn())),
              u"0"_s);
}

TEST_P(RiaperturaListeTest, QvdEndOfAReopenedPieceStoresItsCauseAndTheFieldsShowIt)
{
    const struct {
        const char *nome;
        QList<int16_t> risposte;
        const char *causa;
    } casi[] = {
        {"SCARICO, Lavorazioni interne", {3, 1}, "LI"},
        {"SCARICO, Nessuna", {3, 0}, ""},
        {"SI: no cause asked, the earlier one cleared", {0}, ""},
    };
    stato.lblqvd = u"O"_s;
    int prog = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ++prog;
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, kDispo}, {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(800 + prog)}, {u"KQ02_MT_LORDI"_s, Amount(30)},
                                 {u"KQ02_PESO_NETTO"_s, Amount(12)}, {u"KQ02_BAGNO"_s, u"B7"_s},
                                 {u"KQ02_SCELTA"_s, Amount(1)},
                                 {u"KQ02_TEST1"_s, u"JQC"_s}, {u"KQ02_SOSP"_s, u""_s}});
        SchermoPezza schermo;
        AgganciPezza hook;
        TrovaPezza trova(ctx, schermo, hook);
        ASSERT_TRUE(trova.perProgressivo(kDispo, Amount(prog)));
        ASSERT_EQ(campi.testoColonna(OrigineCampo::Pezza, u"KQ02_TEST1"_s), u"JQC"_s);
        stato.FrmNascosto = StatoPezza::Riapri;
        contatore = u"30"_s;
        for (int16_t r : c.risposte)
            dialoghi.rispondi(r);
        DatiFinePezza dati;
        dati.primaEsecuzione = false;
        AgganciFinePezza a;
        a.adesso = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 30)); };
        ASSERT_EQ(FinePezza(ctx, dati, a).esegui(), EsitoFinePezza::Salvata) << qPrintable(prompt.lastMessage());
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_TEST1 FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                           {kDispo, Amount(prog)}) && q.next());
        // Empty text, never Null, over the cause stored before.
        EXPECT_EQ(q.value(0), DbValue(QString::fromLatin1(c.causa)));
        // The box bound to the column shows what was stored.
        EXPECT_EQ(campi.testoColonna(OrigineCampo::Pezza, u"KQ02_TEST1"_s), QString::fromLatin1(c.causa));
    }
}

class RiaperturaFormTest : public test::StazioneFormDbTest {
protected:
    void SetUp() override
    {
        StazioneFormDbTest::SetUp();
        useDatabase(&registraRiapertura);
        test::preparaFrmTarno();
        collega = [](FrmTarno &f) { agganciaPezzaTarno(f); };
        for (const char *n : {"2600001", "2600002"})
            scheda(QString::fromLatin1(n), u"A"_s, u"15"_s, u"N1"_s, {{u"KQ01_BAGNO"_s, u"B7"_s}});
        cliente(15);
        norma(u"N1"_s, {{u"KQ11_carte1"_s, u"2"_s}, {u"KQ11_st1"_s, u"1"_s}});
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\n");
    }
    void pezza(const QString &dispo, int prog, const RecordValues &altri = {})
    {
        RecordValues v = {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},     {u"KQ02_COD_PROG"_s, Amount(prog)},
                          {u"KQ02_NUM_PEZZA"_s, Amount(100 + prog)}, {u"KQ02_MT_LORDI"_s, Amount(48)},
                          {u"KQ02_PESO_NETTO"_s, Amount(12)},       {u"KQ02_BAGNO"_s, u"B7"_s},
                          {u"KQ02_SCELTA"_s, Amount(1)},            {u"KQ02_NUMPEZCLI"_s, u"CLI-"_s + dispo},
                          {u"KQ02_SOSP"_s, u""_s}};
        v += altri;
        scrivi(u"KQ02_PEZZE"_s, v);
    }
    QString colonna(const QString &col, const QString &dispo, int prog)
    {
        return NullInTesto(Ritorno(u"SELECT "_s + col + u" AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                                   "AND KQ02_COD_PROG = ?"_s,
                                   {dispo, Amount(prog)}, conn()));
    }
    FrmTarno *apri()
    {
        FrmTarno *f = apriForm();
        if (!f)
            return nullptr;
        f->show();
        f->activateWindow();
        return QTest::qWaitForWindowActive(f) ? f : nullptr;
    }
    // "S" typed into field 0 and Enter: the work order chosen in the search,
    // the piece number typed at the question.
    // "S" and a key in field 0: Enter goes on to the customer (field 1)
    // once the piece is open; at a Qvd station Enter reads "S" as a
    // customer piece number, and any other key opens the search.
    void parolaS(FrmTarno *f, const QString &dispo, const QString &numero, Qt::Key tasto = Qt::Key_Return)
    {
        dialoghi.scegli(dispo);
        prompt.typeIn(numero);
        QLineEdit *campo0 = vista(f).txtCampo(0);
        campo0->setEnabled(true);
        campo0->setFocus();
        campo0->selectAll();
        QTest::keyClicks(campo0, u"S"_s);
        QTest::keyClick(campo0, tasto);
    }

};

// Two blanks typed into the empty customer piece number open the origin
// piece search: the number chosen is what the field then holds, without the
// blank whose key opened it; a cancelled search lets that blank in.
TEST_P(RiaperturaFormTest, TwoBlanksInTheCustomerPieceFieldTakeTheChosenOrigin)
{
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600001"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"A12"_s}});
    FrmTarno *f = apri();
    ASSERT_TRUE(f);
    f->campi.imposta(0, u"2600001"_s);
    QLineEdit *campo = vista(f).txtCampo(24);
    struct {
        std::optional<QString> scelta; // nullopt: cancelled
        QString atteso;
    } const casi[] = {{u"A12"_s, u"A12"_s}, {std::nullopt, u"  "_s}};
    for (const auto &k : casi) {
        SCOPED_TRACE(k.scelta.value_or(u"(annullata)"_s).toStdString());
        f->campi.imposta(24, QString());
        campo->setEnabled(true);
        campo->setReadOnly(false);
        campo->setFocus();
        if (k.scelta)
            dialoghi.scegli(*k.scelta);
        QTest::keyClick(campo, Qt::Key_Space);
        QTest::keyClick(campo, Qt::Key_Space);
        EXPECT_EQ(campo->text(), k.atteso);
        EXPECT_EQ(f->campi.testo(24), k.atteso);
    }
}

TEST_P(RiaperturaFormTest, TheSWordOpensAStoredPieceForItsLabelWithThePanelHidden)
{
    pezza(u"2600002"_s, 3);
    // A counter that answers, at metres of its own.
    devices::sim::OpzioniSimulatore o;
    o.versione = u"039"_s;
    devices::sim::Simulatore sim(o);
    ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
    sim.setMetri(7);
    ASSERT_TRUE(sim.scriviImpostazioni(m_folder->path(), u"LettoreCM78"_s));
    FrmTarno *f = apri();
    ASSERT_TRUE(f);
    vista(f).Timer2->setInterval(20);
    // The panel up with a piece of another work order on it.
    f->pezza.lblpezza = u"CLI-2600001"_s;
    f->mostraPezza();
    ASSERT_FALSE(vista(f).frmPezza->isHidden());

    parolaS(f, u"2600002"_s, u"3"_s);
    EXPECT_EQ(f->campi.testo(0), u"2600002"_s) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(f->campi.testo(10), u"3"_s);
    EXPECT_TRUE(vista(f).frmPezza->isHidden());
    EXPECT_FALSE(f->pezza.pezzaVisibile);
    EXPECT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s);
    EXPECT_EQ(vista(f).txtvalore->text(), f->campi.testo(11));
    EXPECT_EQ(regional::readTypedAmount(vista(f).txtvalore->text()), Amount(48)) << qPrintable(vista(f).txtvalore->text());
    EXPECT_FALSE(vista(f).Timer1->isActive());
    EXPECT_FALSE(vista(f).txtdif->isEnabled());
    EXPECT_TRUE(vista(f).txtCampo(1)->hasFocus());
    // The station's polls go on and leave the piece's metres shown.
    ASSERT_TRUE(vista(f).Timer2->isActive());
    ASSERT_TRUE(test::stazioneAttendi([&] { return vista(f).txtvalore2->text() != u"000,00"_s; }))
        << qPrintable(vista(f).txtvalore2->text());
    EXPECT_EQ(regional::readTypedAmount(vista(f).txtvalore->text()), Amount(48)) << qPrintable(vista(f).txtvalore->text());
    EXPECT_TRUE(vista(f).frmPezza->isHidden());

    // F2 prints the piece's label and stores it printed.
    QStringList etichette;
    f->collegamenti.stampa.stampaEtichetta = [&](FrmTarno &fm, int et, int, int, const QString &) {
        etichette << QString::number(et) + u" "_s + fm.campi.testo(24);
        return true;
    };
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta2]\r\nFontName=Arial\r\n");
    ASSERT_FALSE(vista(f).CmdStampaCart->isHidden());
    ASSERT_TRUE(vista(f).CmdStampaCart->isEnabled());
    vista(f).menuVoci.value(u"stampacart"_s)->trigger();
    EXPECT_FALSE(etichette.isEmpty()) << qPrintable(prompt.messages().join(u"|"_s));
    EXPECT_EQ(colonna(u"KQ02_SOSP"_s, u"2600002"_s, 3), u"S"_s) << qPrintable(prompt.lastMessage());
    f->hide();
}

// A stored piece's allowance worked out again on the screen (after a
// sewing, the twins' split, a routine) reads its defect rows where they are
// stored: under an importer's blank after the work order's number too,
// where field 0 shows it without. Read under field 0 alone, the rows were
// none and the piece got no allowance.
TEST_P(RiaperturaFormTest, TheAllowanceWorkedOutAgainReadsThePiecesOwnRows)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_critbon = '1', KQ11_BonP = 1"_s));
    for (const QString &chiave : {u"2600002"_s, u"2600002 "_s}) {
        SCOPED_TRACE(chiave.toStdString() + "|");
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        pezza(chiave, 3,
              {{u"KQ02_NUMDIFP"_s, Amount(2)},
               {u"KQ02_NUMDIFM"_s, Amount(0)},
               {u"KQ02_NUMDIFG"_s, Amount(0)},
               {u"KQ02_NUMDIFS"_s, Amount(0)},
               {u"KQ02_NUMDIFK"_s, Amount(0)}});
        for (int m : {5, 20})
            scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, chiave},
                                       {u"KQ03_COD_PROG"_s, Amount(3)},
                                       {u"KQ03_PROGDIFE"_s, Amount(m)},
                                       {u"KQ03_DIFETTO_KQ08"_s, u"MAC"_s},
                                       {u"KQ03_DIMENSIONE"_s, u"P"_s},
                                       {u"KQ03_DA_METRI"_s, Amount(m)},
                                       {u"KQ03_A_METRI"_s, Amount(m)}});
        FrmTarno *f = apri();
        ASSERT_TRUE(f);
        parolaS(f, u"2600002"_s, u"3"_s);
        ASSERT_EQ(f->campi.testo(10), u"3"_s) << qPrintable(prompt.lastMessage());
        ASSERT_TRUE(f->agganciPezza.ricalcolaBonifico);
        f->agganciPezza.ricalcolaBonifico();
        EXPECT_EQ(regional::readTypedAmount(f->campi.testo(13)), Amount(2)) << qPrintable(prompt.messages().join(u'|'));
        f->hide();
        form.reset();
    }
}

// A stored piece opened with "S" and left as it was: F3 goes straight to the
// piece choice, with no end-of-piece question and nothing stored.
TEST_P(RiaperturaFormTest, TheSWordPieceLeftUntouchedIsNotSavedAgainByF3)
{
    pezza(u"2600002"_s, 3, {{u"KQ02_STF1"_s, Amount(4)}, {u"KQ02_ALTEZZA_P"_s, Amount(145)}});
    FrmTarno *f = apri();
    ASSERT_TRUE(f);
    parolaS(f, u"2600002"_s, u"3"_s);
    ASSERT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s);
    // A number stored into the text column reads the same on both engines,
    // in the field filled from the row and in the one bound to the column.
    EXPECT_EQ(f->campi.testo(201), u"4"_s) << qPrintable(colonna(u"KQ02_STF1"_s, u"2600002"_s, 3));
    EXPECT_EQ(f->campi.testo(211), u"4"_s);
    EXPECT_EQ(f->campi.riga(OrigineCampo::Pezza).value(u"KQ02_ALTEZZA_P"_s), u"145"_s);
    int scelte = 0;
    f->agganciPezza.mostraScelta = [&scelte](SceltaPezza &) { ++scelte; };
    dialoghi.domande.clear();
    f->cmdStartTarno_Click();
    EXPECT_EQ(scelte, 1);
    for (const auto &d : dialoghi.domande)
        ADD_FAILURE() << "asked: " << qPrintable(d.domanda);
    f->hide();
}

// F3 over the metre limit, "Cambia dispo": the station is left as its reset
// leaves it, whatever the piece shown before had on the screen.
TEST_P(RiaperturaFormTest, ChangingTheWorkOrderAtTheMetreLimitLeavesTheStationReset)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\nBloccoMetri=10\r\n");
    for (int prog : {1, 2, 3})
        pezza(u"2600002"_s, prog); // 144 m on 100 m loaded
    FrmTarno *f = apri();
    ASSERT_TRUE(f);
    parolaS(f, u"2600002"_s, u"3"_s);
    ASSERT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s);
    ASSERT_TRUE(vista(f).chksosp->isEnabled());

    int scelte = 0;
    f->agganciPezza.mostraScelta = [&scelte](SceltaPezza &) { ++scelte; };
    dialoghi.domande.clear();
    dialoghi.rispondi(0); // "Cambia dispo"
    f->cmdStartTarno_Click();
    EXPECT_EQ(scelte, 0);
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].risposte.mid(0, 2), (QStringList{u"Cambia dispo"_s, u"Chiudi la dispo"_s}));
    EXPECT_EQ(vista(f).cmdTaglia->text(), u"Fine Pezza (F1)"_s);
    EXPECT_FALSE(vista(f).chksosp->isChecked());
    EXPECT_FALSE(vista(f).chksosp->isEnabled());
    EXPECT_FALSE(vista(f).frmPezza->isHidden());
    EXPECT_TRUE(vista(f).txtCampo(0)->isEnabled());
    EXPECT_TRUE(vista(f).txtCampo(0)->text().isEmpty());
    f->hide();
}

TEST_P(RiaperturaFormTest, QvdCauseBoxShowsTakesAndStoresThePiecesCause)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\nQvd=O\r\n");
    m_folder->write(u"azioni.ini"_s, "[12]\r\nCartellino=1\r\n");
    // The destination's label and the slot's: a press asks both can be drawn.
    m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta1]\r\nFontName=Arial\r\n[Etichetta2]\r\nFontName=Arial\r\n");
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600002"_s},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"R2-01"_s},
                                    {u"KQ21_METRI"_s, Amount(110)}});
    pezza(u"2600002"_s, 3, {{u"KQ02_TEST1"_s, u"JQC"_s}});
    // No piece is started by the loads here.
    collega = [](FrmTarno &f) {
        agganciaPezzaTarno(f);
        f.collegamenti.tarno.avviaPezza = {};
        f.collegamenti.stampa.stampaEtichetta = [](FrmTarno &, int, int, int, const QString &) { return true; };
    };
    FrmTarno *f = apri();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->stato.qvd());
    EXPECT_TRUE(vista(f).lblcau->isHidden());
    EXPECT_TRUE(vista(f).txtcau->isHidden());
    EXPECT_EQ(vista(f).lblcau->text(), u"Causale"_s);

    // A customer piece number in field 0 shows it, found or not.
    for (const QString &numero : {u"NESSUNO"_s, u"R2-01"_s}) {
        SCOPED_TRACE(numero.toStdString());
        vista(f).lblcau->setVisible(false);
        vista(f).txtcau->setVisible(false);
        QLineEdit *campo0 = vista(f).txtCampo(0);
        campo0->setEnabled(true);
        campo0->setFocus();
        campo0->selectAll();
        QTest::keyClicks(campo0, numero);
        QTest::keyClick(campo0, Qt::Key_Return);
        EXPECT_FALSE(vista(f).lblcau->isHidden());
        EXPECT_FALSE(vista(f).txtcau->isHidden());
    }
    EXPECT_EQ(f->campi.testo(0), u"2600002"_s) << qPrintable(prompt.lastMessage());

    // A stored piece opened: the box shows its cause; what is typed goes
    // into the piece row and F2 stores it.
    parolaS(f, u"2600002"_s, u"3"_s, Qt::Key_X);
    ASSERT_EQ(f->campi.testo(10), u"3"_s) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(vista(f).txtcau->text(), u"JQC"_s);
    vista(f).txtcau->setFocus();
    vista(f).txtcau->selectAll();
    // No more than the column holds.
    QTest::keyClicks(vista(f).txtcau, u"0123456789AB"_s);
    EXPECT_EQ(f->campi.testoColonna(OrigineCampo::Pezza, u"KQ02_TEST1"_s), u"0123456789"_s);
    vista(f).txtcau->selectAll();
    QTest::keyClicks(vista(f).txtcau, u"LI"_s);
    EXPECT_EQ(f->campi.riga(OrigineCampo::Pezza).value(u"KQ02_TEST1"_s), u"LI"_s);
    f->campi.imposta(901, u"12345"_s);
    vista(f).menuVoci.value(u"stampacart"_s)->trigger();
    EXPECT_EQ(colonna(u"KQ02_SOSP"_s, u"2600002"_s, 3), u"S"_s) << qPrintable(prompt.messages().join(u"|"_s));
    EXPECT_EQ(colonna(u"KQ02_TEST1"_s, u"2600002"_s, 3), u"LI"_s);

    // Another piece loaded: the box follows the row.
    pezza(u"2600002"_s, 4);
    parolaS(f, u"2600002"_s, u"4"_s, Qt::Key_X);
    ASSERT_EQ(f->campi.testo(10), u"4"_s);
    EXPECT_EQ(vista(f).txtcau->text(), QString());

    // The piece start of the Qvd mode shows it too.
    vista(f).lblcau->setVisible(false);
    vista(f).txtcau->setVisible(false);
    f->campi.imposta(0, u"TEST"_s);
    f->cmdStartTarno_Click();
    ASSERT_TRUE(test::stazioneAttendi([f] { return !vista(f).frmPezza->isHidden(); }))
        << qPrintable(prompt.lastMessage());
    EXPECT_FALSE(vista(f).lblcau->isHidden());
    EXPECT_FALSE(vista(f).txtcau->isHidden());
    f->hide();
}

TZ_INSTANTIATE_DB_TEST(RiaperturaListeTest);
TZ_INSTANTIATE_DB_TEST(RiaperturaFormTest);

} // namespace
} // namespace tz
