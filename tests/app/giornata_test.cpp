// A day at the mill on a fresh demo, on either engine, the way the people
// of the mill go through it:
//   1. the office imports the customer's work-order file (the import form's
//      routine);
//   2. the inspection station, its counter simulated, loads the work order,
//      inspects two pieces with defects typed at the counter's metre, ends
//      them (F1) and prints their labels (F2);
//   3. two offices compose a definitive packing list from the same pieces:
//      the first to finish gets it, the other is refused;
//   4. the delivery note of the list;
//   5. the invoice previewed and registered, while another workstation
//      registers the same pieces: one of the two is refused;
//   6. the customer's export of the delivery note.
// Each step checks what it stored and wrote. No question may come while a
// transaction is open. A newcomer reads this first: every call here is the
// one the form behind it makes.
#include "app/areas.h"
#include "billing/frmfattura.h"
#include "billing/forzatura.h"
#include "billing/registrazione.h"
#include "core/convert.h"
#include "core/demo.h"
#include "core/dialoghiscriptati.h"
#include "core/globals.h"
#include "core/parametri.h"
#include "core/sqlzt.h"
#include "exchange/coppie.h"
#include "exchange/export/esportazione.h"
#include "exchange/import/importazione.h"
#include "exchange/import/registro.h"
#include "platform/db/database.h"
#include "platform/devices/sim/simulatore.h"
#include "platform/records/caricamento.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "quality/stazione.h"
#include "shipping/ddt/ddt.h"
#include "shipping/packinglist/form/frmpacklist.h"
#include "shipping/packinglist/packinglist.h"
#include "station/difetti/frmlung.h"
#include "station/pezza/frmsceltapezza.h"
#include "station/stationtest.h"
#include "station/vistatarno.h"
#include "support/testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

const QDate kOggi = QDate::currentDate();
const QString kAnno = QString::number(kOggi.year());

class GiornataTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerAreas();
        // The demo's settings files in the program folder, its rows on this
        // test's engine.
        QString errore;
        ASSERT_TRUE(createDemoFolder(m_folder->path(), &errore)) << errore.toStdString();
        // The settings read as the program reads them at start; the main
        // connection then this engine's database.
        globals().PercorsoIni.clear();
        ASSERT_TRUE(CaricaParametri());
        useDatabase(&registerAreas);
        ASSERT_TRUE(scriviDatiDemo(conn(), &errore)) << errore.toStdString();
        preparaFrmTarno();
    }
    void TearDown() override
    {
        risponditore.stop();
        form.reset();
        sim.reset();
        QStringList inTransazione;
        for (const ScriptedPromptService::Shown &s : prompt.inTransaction)
            inTransazione << s.text;
        EXPECT_EQ(inTransazione, QStringList());
        FormRegistry::instance().unregister(u"frmGestTarno"_s);
        globals() = Globals{};
        Database::closeThreadConnections();
        DbTest::TearDown();
    }

    DbValue valore(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString() << " " << sql.toStdString();
        return q.next() ? q.value(0) : DbValue(u"<nessuna riga>"_s);
    }
    QString testo(const QString &sql, const Params &p = {}) { return NullInTesto(valore(sql, p)).trimmed(); }
    // Every row of the query, its columns joined by "|".
    QStringList righe(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString() << " " << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.columnCount(); ++i) {
                const DbValue v = q.value(i);
                r << (v.isText() || v.isNull() ? NullInTesto(v).trimmed() : NullInValuta(v).toDecimalString());
            }
            out << r.join(u'|');
        }
        return out;
    }

    // ---- the station

    // The dialogs the station opens, answered as the operator would.
    void rispondiDialogo()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == ultimoRisposto)
            return;
        if (auto *s = qobject_cast<FrmSceltaPezza *>(w)) {
            ultimoRisposto = w;
            s->txtCampo[0]->setFocus();
            QTest::keyClicks(s->txtCampo[0], rotolo);
            s->txtCampo[1]->setFocus();
            QTest::keyClicks(s->txtCampo[1], metriDichiarati);
            QTest::keyClick(s->txtCampo[1], Qt::Key_Return);
        } else if (auto *l = qobject_cast<FrmLung *>(w)) {
            // The width across of a point defect: the middle.
            ultimoRisposto = w;
            QWidget *fuoco = l->focusWidget() ? l->focusWidget() : l->txtPosDifOrizz[1];
            QTest::keyClick(fuoco, Qt::Key_F6);
            QTest::keyClick(fuoco, Qt::Key_Return);
        }
    }
    void metri(double m, const QString &mostrati)
    {
        sim->setMetri(m);
        ASSERT_TRUE(stazioneAttendi([&] { return vista(form).txtvalore->text() == mostrati; }))
            << qPrintable(vista(form).txtvalore->text()) << " instead of " << qPrintable(mostrati);
    }
    // A defect typed at the counter's metre, Enter.
    void digita(const QString &voce)
    {
        if (QApplication::activeWindow() != form.get()) {
            form->activateWindow();
            ASSERT_TRUE(stazioneAttendi([&] { return QApplication::activeWindow() == form.get(); }));
        }
        ASSERT_EQ(QApplication::focusWidget(), vista(form).txtdif);
        QTest::keyClicks(vista(form).txtdif, voce);
        QTest::keyClick(vista(form).txtdif, Qt::Key_Return);
    }
    void attendiPezzaArmata()
    {
        ASSERT_TRUE(stazioneAttendi([&] { return vista(form).txtdif->isEnabled() && !vista(form).frmPezza->isHidden(); }))
            << qPrintable(prompt.lastMessage());
        ASSERT_TRUE(stazioneAttendi([&] { return vista(form).Timer1->isActive(); }));
    }
    // F1 and "SI": the piece ended and stored.
    void finePezza(double m, const QString &mostrati)
    {
        metri(m, mostrati);
        dialoghi.rispondi(0);
        QTest::keyClick(vista(form).txtdif, Qt::Key_F1);
        ASSERT_TRUE(stazioneAttendi([&] { return vista(form).cmdTaglia->text() == u"Salva modifiche (F1)"_s; }))
            << qPrintable(prompt.lastMessage());
    }
    // The dye lot (field 20) and the weight (35) typed, F2: the label
    // printed, the piece closed.
    void stampaEtichetta(const QString &bagno, const QString &peso)
    {
        for (const auto &[n, t] : {std::pair{20, bagno}, std::pair{35, peso}}) {
            QLineEdit *campo = vista(form).txtCampo(n);
            campo->setFocus();
            campo->selectAll();
            QTest::keyClicks(campo, t);
        }
        vista(form).menuVoci.value(u"stampacart"_s)->trigger();
    }
    // "grade|allowance" as the norm's grading gives them on the stored piece.
    QString valutazione(const QString &dispo, int prog)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                           {dispo, prog}));
        if (!q.next())
            return u"<nessuna pezza>"_s;
        PezzaStazione p;
        p.dispo = dispo;
        p.progressivo = QString::number(prog);
        p.numeroPezza = q.value(u"KQ02_NUM_PEZZA"_s);
        p.mtLordi = q.value(u"KQ02_MT_LORDI"_s);
        p.numDifP = q.value(u"KQ02_NUMDIFP"_s);
        p.numDifM = q.value(u"KQ02_NUMDIFM"_s);
        p.numDifG = q.value(u"KQ02_NUMDIFG"_s);
        p.numDifS = q.value(u"KQ02_NUMDIFS"_s);
        p.numDifK = q.value(u"KQ02_NUMDIFK"_s);
        p.nDifetti = q.value(u"KQ02_N_DIFETTI"_s);
        p.commento = NullInTesto(q.value(u"KQ02_COMMENTO"_s));
        p.numPezCli = NullInTesto(q.value(u"KQ02_NUMPEZCLI"_s));
        p.contatore = NullInTesto(q.value(u"KQ02_MT_LORDI"_s));
        p.inizio = u"0"_s;
        ValutazioneStazione(p, conn()).RicalcolaBonifico();
        return NullInValuta(p.sceltaRecord).toDecimalString() + u'|' + NullInValuta(p.bonifico).toDecimalString();
    }
    // The number the year's numbering gives next, read in a transaction
    // that is then rolled back.
    QString prossimo(std::optional<QString> (*numerazione)(Transaction &, const QString &, QString *))
    {
        Transaction tx(conn());
        QString errore;
        const std::optional<QString> n = numerazione(tx, kAnno, &errore);
        EXPECT_TRUE(n.has_value()) << errore.toStdString();
        return n.value_or(QString());
    }
    QStringList etichette() const
    {
        return QDir(m_folder->file(u"stampe"_s)).entryList({u"*.pdf"_s}, QDir::Files, QDir::Name);
    }

    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    std::unique_ptr<FrmTarno> form;
    std::unique_ptr<devices::sim::Simulatore> sim;
    QTimer risponditore;
    QPointer<QWidget> ultimoRisposto;
    QString rotolo, metriDichiarati;
};

TEST_P(GiornataTest, DallaDisposizioneDelClienteAllEsportazione)
{
    // ---- 1. The customer's work-order file, imported ----------------------
    QFile coppie(QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/import/ostrani/esempio/input.coppie"));
    ASSERT_TRUE(coppie.open(QIODevice::ReadOnly));
    QByteArray contenuto;
    for (QByteArray riga : coppie.readAll().split('\n')) {
        riga = riga.endsWith('\r') ? riga.chopped(1) : riga;
        if (!riga.trimmed().isEmpty())
            contenuto += rigaDaTesto(riga) + "\r\n";
    }
    m_folder->write(u"ordini-ostrani.txt"_s, contenuto);
    const QString fileOrdini = m_folder->file(u"ordini-ostrani.txt"_s);
    const auto letto = records::caricaFile(fileOrdini, records::ProfiloCaricamento::Testo);
    ASSERT_TRUE(letto.has_value());
    importazione::DatiModulo modulo;
    modulo.cliente = u"1001"_s;
    modulo.norma = u"STD"_s;
    modulo.anno = kOggi.year() % 100;
    modulo.prezzo = u"0,35"_s;
    modulo.sezioneIva = u"1"_s;
    modulo.nomeCliente = u"Lanificio Demo S.p.A."_s;
    modulo.file = fileOrdini;
    const importazione::EsitoImportazione importate =
        importazione::importa(*importazione::formatoPerNome(u"ostrani"_s), modulo, *letto, conn());
    ASSERT_TRUE(importate.ok) << importate.errore.toStdString();
    ASSERT_EQ(importate.numeri.size(), 2);
    const QString dispo = importate.numeri.first();
    EXPECT_EQ(righe(u"SELECT KQ01_STATO, KQ01_CLIENTE, KQ01_NORMA, KQ01_ARTICOLO FROM KQ01_SCHEDE "
                    "WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                    {dispo}),
              QStringList{u"A|1001|STD|TELA RASO 120"_s});
    // The three rolls the customer announced for it; two come in today.
    const QStringList rotoli = righe(u"SELECT KQ21_NUMPEZCLI_KQ02 FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 = ? "
                                     "ORDER BY KQ21_NUMPEZCLI_KQ02"_s,
                                     {dispo});
    ASSERT_EQ(rotoli.size(), 3);

    // ---- 2. The inspection station, the counter simulated -----------------
    devices::sim::OpzioniSimulatore opzioni;
    opzioni.versione = u"039"_s;
    sim = std::make_unique<devices::sim::Simulatore>(opzioni);
    ASSERT_TRUE(sim->avvia()) << qPrintable(sim->errore());
    sim->setMetri(0);
    ASSERT_TRUE(sim->scriviImpostazioni(m_folder->path(), u"LettoreCM78"_s));
    risponditore.setInterval(5);
    QObject::connect(&risponditore, &QTimer::timeout, [this] { rispondiDialogo(); });
    risponditore.start();
    FrmTarno *f = apriFrmTarno(dialoghi, form, u"OP1"_s, [](FrmTarno &t) {
        agganciaDispositiviTarno(t);
        agganciaPezzaTarno(t);
    });
    ASSERT_TRUE(f);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    vista(f).Timer1->setInterval(40);

    // The work order typed into field 0; leaving it loads it and starts a piece.
    rotolo = rotoli[0];
    metriDichiarati = u"60"_s;
    QLineEdit *campo0 = vista(f).txtCampo(0);
    campo0->setFocus();
    QTest::keyClicks(campo0, dispo);
    {
        QFocusEvent fuori(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(campo0, &fuori);
    }
    attendiPezzaArmata();
    metri(12, u"12,00"_s);
    digita(u"BUCP"_s); // a hole: a point defect
    metri(30, u"30,00"_s);
    // A bar, running from here to 34,5 m; a running defect stands the
    // counter's offset further on (the demo's TarnoZT.ini [Varie]
    // Metraggio, 100 cm): stored from 31 to 35,5 m.
    digita(u"BARM"_s);
    metri(34.5, u"34,50"_s);
    digita(u"BARM"_s);
    finePezza(58.25, u"58,25"_s);
    stampaEtichetta(u"B12"_s, u"21,3"_s);

    // The second piece: F3, one defect. The label press stored the first
    // one: nothing of it is left to confirm.
    rotolo = rotoli[1];
    metriDichiarati = u"50"_s;
    dialoghi.domande.clear();
    vista(f).menuVoci.value(u"nuovapezza"_s)->trigger();
    attendiPezzaArmata();
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    metri(7, u"7,00"_s);
    digita(u"NODP"_s);
    finePezza(49.5, u"49,50"_s);
    stampaEtichetta(u"B12"_s, u"18,7"_s);

    EXPECT_EQ(righe(u"SELECT KQ02_COD_PROG, KQ02_NUMPEZCLI, KQ02_MT_LORDI, KQ02_PESO_NETTO, KQ02_SOSP, "
                    "KQ02_OPERATORE_KQ06, KQ02_BAGNO FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? ORDER BY KQ02_COD_PROG"_s,
                    {dispo}),
              (QStringList{u"1|"_s + rotoli[0] + u"|58.25|21.3|S|OP1|B12"_s, u"2|"_s + rotoli[1] + u"|49.5|18.7|S|OP1|B12"_s}))
        << prompt.messages().join(u" | "_s).toStdString();
    EXPECT_EQ(righe(u"SELECT KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI "
                    "FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? ORDER BY KQ03_COD_PROG, KQ03_DA_METRI"_s,
                    {dispo}),
              (QStringList{u"1|BUC|P|12|12"_s, u"1|BAR|M|31|35.5"_s, u"2|NOD|P|7|7"_s}));
    // Each piece stored with the grade and allowance its norm gives it, and
    // its label printed once.
    for (int prog : {1, 2})
        EXPECT_EQ(righe(u"SELECT KQ02_SCELTA, KQ02_BONIFICO FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                        "AND KQ02_COD_PROG = ?"_s,
                        {dispo, prog}),
                  QStringList{valutazione(dispo, prog)})
            << prog;
    // The norm's label layout, as PDF files in the demo's print folder.
    ASSERT_EQ(etichette().size(), 2) << etichette().join(u' ').toStdString();
    EXPECT_TRUE(etichette().first().startsWith(u"Etichetta1_"_s)) << etichette().first().toStdString();
    // The station closes.
    risponditore.stop();
    form.reset();
    sim.reset();

    // ---- 3. A definitive packing list, two offices at once -----------------
    // Both offer the customer's closed pieces of this work order; the other
    // office finishes first, so this one's pieces are no longer free.
    rpt::RecordingSink stampe{true};
    const auto avviaLista = [&](FrmPackList &l) {
        l.servizi.uscita = &stampe;
        l.txtCampo(0)->setText(u"1001"_s);
        l.cmdAvanti1->click();
        ASSERT_EQ(l.TabSele->currentIndex(), 1) << prompt.lastMessage().toStdString();
        // Only today's work order of the customer's.
        for (int i = 0; i < l.LstDispo->topLevelItemCount(); ++i) {
            QTreeWidgetItem *r = l.LstDispo->topLevelItem(i);
            r->setCheckState(0, r->text(1).trimmed() == dispo ? Qt::Checked : Qt::Unchecked);
        }
        l.CmdAvanti2->click();
        ASSERT_EQ(l.TabSele->currentIndex(), 2) << prompt.lastMessage().toStdString();
        ASSERT_EQ(l.lstpezze->topLevelItemCount(), 2);
        l.box(u"chkDef"_s)->setChecked(true);
    };
    FrmPackList questo(nullptr, conn()), altro(nullptr, conn());
    avviaLista(questo);
    avviaLista(altro);
    const QString numeroLista = prossimo(&prossimoNumeroPL);
    altro.cmdFine->click();
    prompt.shown.clear();
    questo.cmdFine->click();
    EXPECT_TRUE(prompt.lastMessage().contains(u"della disposizione "_s + dispo)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(questo.TabSele->currentIndex(), 2); // the choice kept for another go
    // One list, the next number of the year, with both pieces.
    EXPECT_EQ(righe(u"SELECT KQ04_NUMERO, KQ04_DESTINATAR, KQ04_COLLI FROM KQ04_PACKINGLIST l WHERE EXISTS "
                    "(SELECT 1 FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = l.KQ04_NUM_PACKL_KQ02 AND "
                    "KQ02_COD_NUMERO_KQ01 = ?)"_s,
                    {dispo}),
              QStringList{numeroLista + u"|1001|2"_s});
    EXPECT_FALSE(stampe.calls.empty()); // printed after its commit

    // ---- 4. The delivery note ----------------------------------------------
    const QString numeroAtteso = prossimo(&prossimoNumeroBolla);
    RichiestaBolla bolla;
    bolla.liste << ListaPerBolla{numeroLista, kAnno};
    const EsitoBolla nota = cmdFINE(conn(), bolla);
    ASSERT_TRUE(nota.ok) << prompt.lastMessage().toStdString();
    ASSERT_EQ(nota.bolle.size(), 1);
    const QString numeroBolla = nota.bolle.first().numero;
    EXPECT_EQ(numeroBolla, numeroAtteso);
    EXPECT_EQ(righe(u"SELECT KQ16_CAUSALE, KQ16_COLLI, KQ16_PESONETTO FROM KQ16_BROGLIACCIO "
                    "WHERE KQ16_NUMERO = ? AND KQ16_ANNO = ?"_s,
                    {numeroBolla, kAnno}),
              QStringList{u"RESO LAVORATO|2|40"_s});
    EXPECT_EQ(testo(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = ? AND KQ04_ANNO = ?"_s,
                    {numeroLista, kAnno}),
              numeroBolla);

    // ---- 5. The invoice, previewed and registered; another workstation too --
    frmFattura *fattura = frmFattura::istanza();
    fattura->Form_Activate(); // the accounting package and company of the settings
    ParametriFattura &p = fattura->parametri();
    p.txtCampo[2] = p.txtCampo[3] = dispo;
    p.txtCampo[4] = p.txtCampo[6] = u"01/01/2000"_s;
    p.txtCampo[5] = p.txtCampo[7] = p.txtWizard[0] = kOggi.toString(u"dd/MM/yyyy"_s);
    p.optStatoDispo = 0;
    fattura->aggiorna();
    fattura->cmdInternav_Click(2); // "Anteprima"
    ASSERT_FALSE(fattura->lstDispo().isEmpty()) << prompt.lastMessage().toStdString();
    bool trovata = false;
    for (const RigaDispo &r : fattura->lstDispo())
        if (r[1].trimmed() == dispo) {
            trovata = true;
            EXPECT_EQ(r[11], u"107,8"_s); // the two pieces' 107,75 m, as the preview shows them
        }
    EXPECT_TRUE(trovata);
    EXPECT_EQ(p.txtTipoGestionale, u"Open"_s);
    p.txtContab[0] = kOggi.toString(u"dd/MM/yyyy"_s);
    p.txtContab[1] = u"104"_s; // the demo's last invoice is 103
    // The other workstation previews the same pieces and registers them,
    // with the same number, while this one's confirmation is on screen.
    ParametriFattura altraP = p;
    const LstDispo altraLista = fattura->lstDispo();
    // Its own answers; made, it takes over as the current prompt service,
    // which goes back to this workstation's.
    ScriptedPromptService altroPrompt;
    PromptService::setCurrent(&prompt);
    EsitoRegistrazione altra;
    prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
        if (s.text != u"Conferma registrazione fatture nel Gestionale ?"_s || altra.stato == EsitoRegistrazione::Stato::Registrata)
            return;
        const std::optional<ImprontaPezze> sua = improntaPezzeDaFatturare(conn(), altraP.selezionePezze);
        ASSERT_TRUE(sua.has_value());
        altra = registraFatture(altraP, altraLista, altraP.selezionePezze, *sua, conn(), altroPrompt);
    };
    prompt.shown.clear();
    fattura->eseguiComando(u"cmdRegistra"_s);
    prompt.whileShown = nullptr;
    EXPECT_EQ(altra.stato, EsitoRegistrazione::Stato::Registrata) << altra.messaggio.toStdString();
    // Both typed the next invoice number: this one finds it taken once its
    // transaction is open, and writes nothing.
    EXPECT_EQ(prompt.lastMessage(), u"Registrazione annullata, nulla è stato scritto nel gestionale né sulle pezze:\n"
                                    "numero fattura già usato da un'altra postazione"_s);
    EXPECT_TRUE(altroPrompt.inTransaction.isEmpty());
    // Invoice 104 once: its journal in the accounting package, both pieces marked.
    EXPECT_EQ(righe(u"SELECT COUNT(*), MIN(KQ02_FATNUM), MAX(KQ02_FATNUM) FROM KQ02_PEZZE "
                    "WHERE KQ02_COD_NUMERO_KQ01 = ?"_s,
                    {dispo}),
              QStringList{u"2|104|104"_s});
    EXPECT_EQ(testo(u"SELECT COUNT(*) FROM BROT0000 WHERE NumFattura = 104"_s), u"1"_s);
    delete frmFattura::aperta();

    // ---- 6. The customer's export of the delivery note ----------------------
    const esportazione::FormatoEsportazione *ostrani = esportazione::esportazionePerNome(u"ostrani"_s);
    ASSERT_NE(ostrani, nullptr);
    esportazione::DatiEsportazione dati;
    dati.bolla = numeroBolla.toInt();
    dati.anno = kOggi.year();
    const esportazione::EsitoEsportazione esportata = ostrani->esegui(dati, conn());
    ASSERT_TRUE(esportata.ok) << esportata.errore.toStdString();
    ASSERT_EQ(esportata.file.size(), 1);
    EXPECT_TRUE(esportata.file.first().startsWith(esportazione::cartellaExport()));
    QFile esportato(esportata.file.first());
    ASSERT_TRUE(esportato.open(QIODevice::ReadOnly));
    QStringList pezzeEsportate;
    for (const QByteArray &r : esportato.readAll().split('\n'))
        if (r.startsWith("PE;"))
            pezzeEsportate << QString::fromLatin1(r.trimmed());
    ASSERT_EQ(pezzeEsportate.size(), 2);
    // Each piece by its number, with its metres and weight.
    const QStringList numeri = righe(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                                     "ORDER BY KQ02_COD_PROG"_s,
                                     {dispo});
    ASSERT_EQ(numeri.size(), 2);
    const char *misure[] = {";021300;0005825;", ";018700;0004950;"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(pezzeEsportate[i].startsWith(u"PE;"_s + numeri[i] + u' '))
            << pezzeEsportate[i].toStdString();
        EXPECT_TRUE(pezzeEsportate[i].contains(QString::fromLatin1(misure[i]))) << pezzeEsportate[i].toStdString();
    }
}

} // namespace

TZ_INSTANTIATE_DB_TEST(GiornataTest);

} // namespace tz::test
