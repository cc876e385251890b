#pragma once
// The station's main road, as an operator drives it: a work order loaded
// from field 0, pieces started, defects typed at the metres a simulated
// counter shows, the end of the piece and the label press. Its cases are
// split by what they look at: the pieces inspected and stored, and the
// label job with its tag.
#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/devices/sim/simulatore.h"
#include "platform/ui/prompt.h"
#include "platform/db/schema.h"
#include "quality/qualityarea.h"
#include "quality/rigadifetto.h"
#include "quality/stazione.h"
#include "labels/mappadifetti.h"
#include "labels/rfid.h"
#include "platform/canvas/canvas.h"
#include "labels/stampacartellino.h"
#include "station/comandidispo.h"
#include "station/etichette/stampaetichetta.h"
#include "station/difetti/difettitarno.h"
#include "station/difetti/frmlung.h"
#include "station/difetti/registradifetti.h"
#include "station/difetti/salvapezza.h"
#include "station/finepezza/registrazione.h"
#include "station/numerazione/numerazione.h"
#include "station/operatoridispo.h"
#include "station/pezza/avviopezza.h"
#include "station/pezza/frmsceltapezza.h"
#include "station/pezza/schermopezza.h"
#include "station/campi/frmnumpos.h"
#include "station/stationtest.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tz::test {

using namespace Qt::StringLiterals;

inline void registraStradaMaestra()
{
    registerStationOperatoriDispo();
    registerStationComandiDispo();
    registerStationNumerazione();
    registerStationPezza();
    registerStationCampi();
    registerStationDifetti();
    registerStationFinePezza();
    labels::registerLabelPrintSchema();
    // The defect maps of the label layouts read each defect's kind.
    registerGradingSchema(SchemaRegistry::instance());
}

// One stored defect row, as read back.
struct StradaRigaSalvata {
    QString codice, dimensione, jpg;
    Amount da, a, daOrdito, aOrdito, bonifico;
};

class StradaMaestraTest : public test::StazioneFormDbTest {
protected:
    void SetUp() override
    {
        StazioneFormDbTest::SetUp();
        useDatabase(&registraStradaMaestra);
        test::preparaFrmTarno();
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s,
               {{u"KQ01_NOTEZERIRAD"_s, u"Controllare le cimose"_s}, {u"KQ01_BAGNO"_s, u"B7"_s}});
        cliente(15);
        norma(u"N1"_s, {{u"KQ11_GruppoDif"_s, u"A"_s},
                        {u"KQ11_critbon"_s, u"1"_s},
                        {u"KQ11_BonP"_s, *Amount::fromDecimalString(u"0.5")},
                        {u"KQ11_BonM"_s, Amount(1)},
                        {u"KQ11_BonG"_s, Amount(2)},
                        {u"KQ11_Perc2"_s, Amount(1)},
                        {u"KQ11_Perc3"_s, Amount(3)},
                        {u"KQ11_carte1"_s, u"2"_s},
                        {u"KQ11_st1"_s, u"1"_s}});
        codice(u"A012"_s, u"012"_s, u"P"_s, u"Buco"_s);
        codice(u"A013"_s, u"013"_s, u"L"_s, u"Barra"_s);
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\nNoBagno=s\r\n");
        // The layout of the norm's label slot: a press asks it can be drawn.
        m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta2]\r\nFontName=Arial\r\n");

        devices::sim::OpzioniSimulatore o;
        o.versione = u"039"_s;
        sim = std::make_unique<devices::sim::Simulatore>(o);
        ASSERT_TRUE(sim->avvia()) << qPrintable(sim->errore());
        sim->setMetri(0);
        ASSERT_TRUE(sim->scriviImpostazioni(m_folder->path(), u"LettoreCM78"_s));

        // The dialogs the road opens are answered as they come up.
        risponditore.setInterval(5);
        QObject::connect(&risponditore, &QTimer::timeout, [this] { rispondiDialogo(); });
        risponditore.start();
    }
    void TearDown() override
    {
        risponditore.stop();
        form.reset();
        sim.reset();
        StazioneFormDbTest::TearDown();
    }
    // The form with the clocks, the scale and the piece start wired as the
    // program wires them.
    FrmTarno *apri()
    {
        return test::apriFrmTarno(dialoghi, form, u"MARIO"_s, [](FrmTarno &f) {
            agganciaDispositiviTarno(f);
            agganciaPezzaTarno(f);
        });
    }
    void codice(const QString &lungo, const QString &cod, const QString &puntiform, const QString &desc)
    {
        scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, lungo},
                                      {u"KQ08_GrpDif"_s, lungo.left(1)},
                                      {u"KQ08_CodDif"_s, cod},
                                      {u"KQ08_PUNTIFORM"_s, puntiform},
                                      {u"KQ08_DESC_DIF"_s, desc}});
    }

    // The modal dialog on screen, answered as the operator would.
    void rispondiDialogo()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == ultimoRisposto)
            return;
        if (auto *s = qobject_cast<FrmSceltaPezza *>(w)) {
            ultimoRisposto = w;
            noteAllaScelta = prompt.messages().count(u"Controllare le cimose"_s);
            ++scelte;
            s->txtCampo[0]->setFocus();
            QTest::keyClicks(s->txtCampo[0], numeroCliente);
            s->txtCampo[1]->setFocus();
            QTest::keyClicks(s->txtCampo[1], metriDichiarati);
            QTest::keyClick(s->txtCampo[1], Qt::Key_Return);
        } else if (auto *so = qobject_cast<FrmSosp *>(w)) {
            ultimoRisposto = w;
            ++sospese;
            if (so->listsosp->count() > 0) {
                so->listsosp->setCurrentRow(0);
                so->listsosp->item(0)->setSelected(true);
                QTest::keyClick(so->listsosp, Qt::Key_Return);
            } else {
                so->CmdAnnulla->click();
            }
        } else if (auto *l = qobject_cast<FrmLung *>(w)) {
            ultimoRisposto = w;
            ++larghezze;
            // The keys go where the dialog put the focus: a position box.
            QWidget *fuoco = l->focusWidget();
            if (fuoco != l->txtPosDifOrizz[0] && fuoco != l->txtPosDifOrizz[1]) {
                ++larghezzeSenzaFuoco;
                fuoco = l->txtPosDifOrizz[1];
            }
            QTest::keyClick(fuoco, zona);
            QTest::keyClick(fuoco, Qt::Key_Return);
        }
    }

    // The simulated counter moved to `m`, and the station showing it.
    void metri(double m, const QString &mostrati)
    {
        sim->setMetri(m);
        ASSERT_TRUE(stazioneAttendi([&] { return vista(form).txtvalore->text() == mostrati; }))
            << qPrintable(vista(form).txtvalore->text()) << " instead of " << qPrintable(mostrati);
    }
    // Typed where the focus is, as the keyboard types, then Enter: the
    // focus must be back in txtdif after any dialog the last entry opened.
    void digita(const QString &voce)
    {
        // The station window active again once a dialog has gone, as the
        // window manager makes it (the offscreen platform does not).
        if (QApplication::activeWindow() != form.get()) {
            form->activateWindow();
            ASSERT_TRUE(stazioneAttendi([&] { return QApplication::activeWindow() == form.get(); }));
        }
        QWidget *w = QApplication::focusWidget();
        ASSERT_EQ(w, vista(form).txtdif) << "focus on " << (w ? qPrintable(w->objectName()) : "nothing");
        QTest::keyClicks(w, voce);
        QTest::keyClick(w, Qt::Key_Return);
    }
    // The station shown and active, the counter polled every 40 ms (the
    // same readings, sooner), work order 2600001 typed into field 0 and
    // left: the piece of customer number `cliente`, `dichiarati` metres
    // declared, started and armed. Null when the form did not come up.
    FrmTarno *apriConPezza(const QString &cliente, const QString &dichiarati)
    {
        FrmTarno *f = apri();
        if (!f)
            return nullptr;
        f->show();
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f))
            return nullptr;
        vista(f).Timer1->setInterval(40);
        numeroCliente = cliente;
        metriDichiarati = dichiarati;
        QLineEdit *campo0 = vista(f).txtCampo(0);
        campo0->setFocus();
        QTest::keyClicks(campo0, u"2600001"_s);
        QFocusEvent fuori(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(campo0, &fuori);
        attendiPezzaArmata();
        return f;
    }
    // The piece started (F3 or the load) and armed after the choice.
    void attendiPezzaArmata()
    {
        ASSERT_TRUE(stazioneAttendi([&] { return vista(form).txtdif->isEnabled() && !vista(form).frmPezza->isHidden(); }))
            << "piece not started; choices " << scelte;
        // The counter zeroed and polled again.
        ASSERT_TRUE(stazioneAttendi([&] { return vista(form).Timer1->isActive(); }));
    }

    QList<StradaRigaSalvata> righeSalvate(Amount prog)
    {
        QList<StradaRigaSalvata> out;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT * FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ? "
                           u"ORDER BY KQ03_PROGDIFE"_s,
                           {u"2600001"_s, prog}));
        while (q.next())
            out.append({NullInTesto(q.value(u"KQ03_DIFETTO_KQ08"_s)), NullInTesto(q.value(u"KQ03_DIMENSIONE"_s)),
                        NullInTesto(q.value(u"KQ03_JPG"_s)), NullInValuta(q.value(u"KQ03_DA_METRI"_s)),
                        NullInValuta(q.value(u"KQ03_A_METRI"_s)), NullInValuta(q.value(u"KQ03_DIFORDA"_s)),
                        NullInValuta(q.value(u"KQ03_DIFORA"_s)), NullInValuta(q.value(u"KQ03_BONIFICO"_s))});
        return out;
    }
    QHash<QString, DbValue> pezzaSalvata(Amount prog)
    {
        QHash<QString, DbValue> r;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                           {u"2600001"_s, prog}));
        if (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                r.insert(q.columnName(i).toUpper(), q.value(i));
        return r;
    }
    int contaPezze(Amount prog)
    {
        return int(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                                        u"AND KQ02_COD_PROG = ?"_s,
                                        {u"2600001"_s, prog}))
                       .toInteger());
    }
    // The grading on the stored piece: its allowance and grade.
    std::pair<Amount, Amount> valutazione(const QHash<QString, DbValue> &r)
    {
        PezzaStazione p;
        p.dispo = u"2600001"_s;
        p.progressivo = NullInTesto(r.value(u"KQ02_COD_PROG"_s));
        p.numeroPezza = r.value(u"KQ02_NUM_PEZZA"_s);
        p.mtLordi = r.value(u"KQ02_MT_LORDI"_s);
        p.numDifP = r.value(u"KQ02_NUMDIFP"_s);
        p.numDifM = r.value(u"KQ02_NUMDIFM"_s);
        p.numDifG = r.value(u"KQ02_NUMDIFG"_s);
        p.numDifS = r.value(u"KQ02_NUMDIFS"_s);
        p.numDifK = r.value(u"KQ02_NUMDIFK"_s);
        p.nDifetti = r.value(u"KQ02_N_DIFETTI"_s);
        p.commento = NullInTesto(r.value(u"KQ02_COMMENTO"_s));
        p.numPezCli = NullInTesto(r.value(u"KQ02_NUMPEZCLI"_s));
        p.contatore = NullInTesto(r.value(u"KQ02_MT_LORDI"_s));
        p.inizio = u"0"_s;
        ValutazioneStazione v(p, conn());
        v.RicalcolaBonifico();
        return {NullInValuta(p.bonifico), NullInValuta(p.sceltaRecord)};
    }

    std::unique_ptr<devices::sim::Simulatore> sim;
    QTimer risponditore;
    QPointer<QWidget> ultimoRisposto;
    QString numeroCliente, metriDichiarati;
    Qt::Key zona = Qt::Key_F1;
    int scelte = 0, larghezze = 0, larghezzeSenzaFuoco = 0, sospese = 0;
    int noteAllaScelta = -1;
};

} // namespace tz::test
