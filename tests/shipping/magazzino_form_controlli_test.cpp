// The stock form's own rules: its boxes, searches, calendars, preview, print and
// export buttons, a piece moved meanwhile, and the demo's stock.
#include "shipping/magazzinoformtest.h"
#include "support/discopieno.h"

#include <QDir>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::magazzino;
using magazzinoformtest::kMfOggi;
using magazzinoformtest::MagazzinoForm;

// ---- The form --------------------------------------------------------------------

TEST_P(MagazzinoForm, FineAnnoEADataSeguonoLaSituazione)
{
    FrmMagazzino f(nullptr, QDate(2024, 6, 5));
    EXPECT_EQ(f.txtWizard0->text(), u"05/06/2024"_s);
    EXPECT_EQ(f.txtCampo[5]->text(), u"05/06/2024"_s);
    f.cmdImpData_Click();
    EXPECT_EQ(f.txtWizard0->text(), u"31/12/2023"_s);
    EXPECT_EQ(f.txtCampo[5]->text(), u"31/12/2023"_s);
    f.txtWizard0->setText(u"15/01/2024"_s);
    EXPECT_EQ(f.txtCampo[5]->text(), u"15/01/2024"_s);
    EXPECT_TRUE(f.optTipoStampa[kInventarioGenerale]->isChecked());
    EXPECT_TRUE(f.optStatoDispo[0]->isChecked());
    EXPECT_FALSE(f.chkteo->isVisibleTo(&f));
}

TEST_P(MagazzinoForm, NomeClienteENoAna)
{
    FrmMagazzino f(nullptr, kMfOggi);
    f.txtCampo[0]->setText(u"100"_s);
    EXPECT_EQ(f.lbldescli[0]->text(), u"ALFA TESSUTI"_s);
    f.txtCampo[0]->setText(u"  "_s);
    EXPECT_EQ(f.lbldescli[0]->text(), QString());
    f.txtCampo[0]->setText(u"777"_s);
    EXPECT_EQ(f.lbldescli[0]->text(), QString());
    // A text that starts with a number selects from that customer: the
    // label names him, not a customer 0 that the selection never uses.
    f.txtCampo[0]->setText(u"100 e oltre"_s);
    EXPECT_EQ(f.lbldescli[0]->text(), u"ALFA TESSUTI"_s);
    // A registry that cannot be read is said beside the code: neither taken
    // for a code without a customer nor left showing the name of the code
    // typed before.
    f.txtCampo[0]->setText(u"100"_s);
    ASSERT_TRUE(EseguiSql(u"DROP TABLE CG44_CLIFOR"_s));
    f.txtCampo[0]->setText(u"1000"_s);
    EXPECT_EQ(f.lbldescli[0]->text(), u"lettura del nome non riuscita"_s);
    ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"Varie"_s, u"NoAna"_s, u"S"_s));
    f.show();
    f.txtCampo[1]->setText(u"200"_s);
    EXPECT_FALSE(f.lbldescli[1]->isVisible());
    ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"Varie"_s, u"NoAna"_s, QString()));
    // A TarnoZT.ini that stands but cannot be read may well say NoAna "S":
    // no name is looked up in a registry the site may keep none of, and the
    // label says why there is none.
    const QString ini = pathTarnoIni();
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(QDir().mkdir(ini));
    f.lbldescli[1]->show();
    f.txtCampo[1]->setText(u"100"_s);
    QDir().rmdir(ini);
    EXPECT_EQ(f.lbldescli[1]->text(), u"Impostazioni TarnoZT.ini non lette"_s);
    EXPECT_TRUE(f.lbldescli[1]->isVisible());
}

// The work-order search offers the work orders of the chosen state; with
// "le Aperte e le Visitate" it offers every one, while the reports keep
// only the open and the inspected ones. The code chosen lands in the box of
// the button pressed.
TEST_P(MagazzinoForm, RicercaDisposizioneSecondoLoStato)
{
    const struct {
        int stato;
        QStringList offerte;
    } casi[] = {
        {0, {u"26000004"_s, u"26000003"_s, u"26000002"_s, u"26000001"_s}},
        {1, {u"26000002"_s}},
        {2, {u"26000003"_s}},
        {3, {u"26000004"_s, u"26000001"_s}},
        {4, {u"26000004"_s, u"26000003"_s, u"26000002"_s, u"26000001"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.stato);
        FrmMagazzino f(nullptr, kMfOggi);
        f.optStatoDispo[c.stato]->setChecked(true);
        for (int bottone : {0, 1}) {
            QStringList offerte;
            QString caption;
            impostaMostraRicerca([&](DialogoRicerca, const RichiestaRicerca &r, const ScriviIndirizzoFn &) {
                caption = r.pCaption;
                const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
                Query q(conn());
                EXPECT_TRUE(q.exec(qc.sql, qc.params)) << q.lastError().toStdString();
                while (q.next())
                    offerte << NullInTesto(q.value(u"Codice"_s));
                return u" 2600000%1 "_s.arg(bottone + 7);
            });
            f.CmdRicDispo_Click(bottone);
            impostaMostraRicerca({});
            EXPECT_EQ(caption, u"Trova Disposizione"_s);
            EXPECT_EQ(offerte, c.offerte);
            EXPECT_EQ(f.txtCampo[2 + bottone]->text(), u"2600000%1"_s.arg(bottone + 7));
        }
    }
    // The reports of "le Aperte e le Visitate": states "A" and "C" only.
    SelezioneMagazzino s = selezione(kRegistroGenerale, QDate(2026, 3, 15));
    s.stato = 4;
    EXPECT_EQ(righe(s), (QStringList{u"26000004"_s, u"26000001"_s, u"26000002"_s}));
}

// The customer search fills the box of its button with the code chosen,
// and the name follows; a cancel leaves the box and its name as they were.
TEST_P(MagazzinoForm, RicercaClienteNellaCasellaDelBottone)
{
    const struct {
        int bottone;
        const char16_t *risposta;
        const char16_t *casella, *nome;
    } casi[] = {
        {0, u"200", u"200", u"BETA SPA"},
        {1, u"100", u"100", u"ALFA TESSUTI"},
        {0, u"", u"0", u"dal primo cliente"},
        {1, u"", u"9999999", u"all'ultimo cliente"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QString::fromUtf16(c.risposta).toStdString() + " " + std::to_string(c.bottone));
        FrmMagazzino f(nullptr, kMfOggi);
        QString caption;
        impostaMostraRicerca([&](DialogoRicerca, const RichiestaRicerca &r, const ScriviIndirizzoFn &) {
            caption = r.pCaption;
            return QString::fromUtf16(c.risposta);
        });
        f.CmdRicCli_Click(c.bottone);
        impostaMostraRicerca({});
        EXPECT_EQ(caption, u"Trova CLIENTE"_s);
        EXPECT_EQ(f.txtCampo[c.bottone]->text(), QString::fromUtf16(c.casella));
        EXPECT_EQ(f.lbldescli[c.bottone]->text(), QString::fromUtf16(c.nome));
    }
}

// Each calendar button opens on its own box's day and writes the day chosen
// back into that box; the situation day carries "A Data" with it.
TEST_P(MagazzinoForm, CalendariNelleLoroCaselle)
{
    const struct {
        int bottone; // 0 and 1 the date range, 2 the situation day
        const char16_t *chiesta, *scelta;
        const char16_t *daData, *aData, *giorno;
    } casi[] = {
        {0, u"01/01/2000", u"15/02/2026", u"15/02/2026", u"20/03/2026", u"20/03/2026"},
        {1, u"20/03/2026", u"10/03/2026", u"01/01/2000", u"10/03/2026", u"20/03/2026"},
        {2, u"20/03/2026", u"31/01/2026", u"01/01/2000", u"31/01/2026", u"31/01/2026"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.bottone);
        FrmMagazzino f(nullptr, kMfOggi);
        ScriptedDialogs d;
        d.scegliData(QString::fromUtf16(c.scelta));
        if (c.bottone < 2)
            f.CmdRicData_Click(c.bottone);
        else
            f.CmdRicDataFinoAlGG_Click();
        EXPECT_EQ(d.dateChieste, QStringList{QString::fromUtf16(c.chiesta)});
        EXPECT_EQ(f.txtCampo[4]->text(), QString::fromUtf16(c.daData));
        EXPECT_EQ(f.txtCampo[5]->text(), QString::fromUtf16(c.aData));
        EXPECT_EQ(f.txtWizard0->text(), QString::fromUtf16(c.giorno));
    }
}

TEST_P(MagazzinoForm, AnteprimaNonScriveStampaScriveIlFile)
{
    ScriptedPromptService prompt;
    rpt::RecordingSink sink;
    FrmMagazzino f(nullptr, kMfOggi);
    f.uscita = &sink;
    f.txtWizard0->setText(u"15/03/2026"_s);
    f.optTipoStampa[kRegistroGenerale]->setChecked(true);
    f.chkcsv->setChecked(true);
    ASSERT_TRUE(f.cmdStampa_Click(1));
    EXPECT_EQ(f.Adodc1->totale(), 4);
    // The preview's headers are captions; the export still reads the names.
    const int dispo = f.Adodc1->indiceColonna(u"KQ01_COD_NUMERO_KQ02"_s);
    ASSERT_GE(dispo, 0);
    EXPECT_EQ(f.Adodc1->headerData(dispo, Qt::Horizontal).toString(), u"Disposizione"_s);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_TRUE(prompt.shown.isEmpty());
    // A cancelled save dialog prints nothing.
    EXPECT_FALSE(f.cmdStampa_Click(0));
    EXPECT_TRUE(sink.calls.empty());
    const QString percorso = m_folder->file(u"magazzino.csv"_s);
    prompt.chooseFile(percorso);
    ASSERT_TRUE(f.cmdStampa_Click(0)) << prompt.lastMessage().toStdString();
    ASSERT_EQ(sink.calls.size(), 1);
    const QStringList linee = cp1252::decode(m_folder->read(u"magazzino.csv"_s)).split(u"\r\n"_s);
    ASSERT_GE(linee.size(), 2);
    EXPECT_EQ(linee[0], intestazioneCsvGiacenza());
    EXPECT_TRUE(linee[1].startsWith(u"26000004;C;Aperta (c);ART3;"_s)) << linee[1].toStdString();
    // A ";" in a design is written as a blank, the line keeps its fields,
    // and the user is told which value changed.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_DISEGNO = 'D;3' WHERE KQ01_COD_NUMERO_KQ02 = '26000004'"_s));
    prompt.chooseFile(percorso);
    ASSERT_TRUE(f.cmdStampa_Click(0)) << prompt.lastMessage().toStdString();
    const QStringList cambiate = cp1252::decode(m_folder->read(u"magazzino.csv"_s)).split(u"\r\n"_s);
    ASSERT_GE(cambiate.size(), 2);
    EXPECT_EQ(cambiate[1].count(u';'), 16) << cambiate[1].toStdString();
    EXPECT_TRUE(cambiate[1].contains(u";D 3;"_s)) << cambiate[1].toStdString();
    EXPECT_TRUE(prompt.lastMessage().contains(u"File scritto con valori modificati"_s))
        << prompt.lastMessage().toStdString();
    EXPECT_TRUE(prompt.lastMessage().contains(u"campo 6"_s)) << prompt.lastMessage().toStdString();
}

TEST_P(MagazzinoForm, EsportaDalForm)
{
    ScriptedPromptService prompt;
    FrmMagazzino f(nullptr, kMfOggi);
    f.optTipoStampa[kInventarioOggi]->setChecked(true);
    const QString percorso = m_folder->file(u"export.csv"_s);
    prompt.chooseFile(percorso);
    ASSERT_TRUE(f.cmdEsporta_Click()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(f.Adodc1->totale(), 4);
    EXPECT_EQ(m_folder->read(u"export.csv"_s).count("\r\n"), 5);
    // A bad date under a print type that needs it: a message, no file.
    f.optTipoStampa[kPezzeVisitate]->setChecked(true);
    f.txtCampo[4]->setText(u"ieri"_s);
    prompt.chooseFile(m_folder->file(u"altro.csv"_s));
    EXPECT_FALSE(f.cmdEsporta_Click());
    EXPECT_TRUE(prompt.lastMessage().contains(u"Da Data"_s));
    EXPECT_FALSE(QFile::exists(m_folder->file(u"altro.csv"_s)));
    // A bad situation day, which "A Data" follows: the message names the
    // box typed in, not the one that copied it.
    f.txtCampo[4]->setText(u"01/01/2000"_s);
    f.txtWizard0->setText(u"32/13/2026"_s);
    EXPECT_FALSE(f.cmdEsporta_Click());
    EXPECT_TRUE(prompt.lastMessage().contains(u"Situazione al giorno"_s)) << prompt.lastMessage().toStdString();
    EXPECT_FALSE(QFile::exists(m_folder->file(u"altro.csv"_s)));
}

// A disk that refuses the file: the side file of the print and the export
// both leave the old file as it was, and the message says so.
TEST_P(MagazzinoForm, ScritturaRifiutataLasciaIlFileELoDice)
{
    const QString percorso = m_folder->file(u"magazzino.csv"_s);
    const SelezioneMagazzino registro = selezione(kRegistroGenerale, QDate(2026, 3, 15));
    const QueryComposta qRegistro = query(registro), qInventario = query(selezione(kInventarioOggi, kMfOggi));
    struct Caso {
        const char *nome;
        std::function<bool(QString *)> scrivi;
    } casi[] = {
        {"file della stampa",
         [&](QString *errore) {
             rpt::RecordingSink sink;
             return stampaMagazzino(sink, conn(), registro, qRegistro, percorso, errore);
         }},
        {"esportazione",
         [&](QString *errore) {
             return esportaMagazzino(conn(), qInventario.sql, qInventario.params, kInventarioOggi, percorso,
                                     errore);
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        m_folder->write(u"magazzino.csv"_s, "vecchio\r\n");
        // The test's own connection stays open: the database's side files
        // keep their size, and only the warehouse file meets the full disk.
        const EsitoFiglio e = conDiscoPieno(16, [&] {
            QString errore;
            const bool ok = c.scrivi(&errore);
            Database::closeThreadConnections();
            return EsitoFiglio{true, ok, errore};
        });
        ASSERT_TRUE(e.finito);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.testo.contains(u"Impossibile scrivere"_s)) << e.testo.toStdString();
        EXPECT_TRUE(e.testo.contains(u"il file precedente non è stato modificato"_s)) << e.testo.toStdString();
        EXPECT_EQ(m_folder->read(u"magazzino.csv"_s), QByteArray("vecchio\r\n"));
    }
}

TEST_P(MagazzinoForm, RegistratiPerNome)
{
    EXPECT_NE(dynamic_cast<ActGiacMagazzino *>(FormRegistry::instance().createLayout(u"actGiacMagazzino"_s).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<ActInventario *>(FormRegistry::instance().createLayout(u"actInventario"_s).get()), nullptr);
    EXPECT_TRUE(FormRegistry::instance().formNames().contains(u"frmMagazzino"_s));
}

// While the stock report and the inventory read, another connection moves
// the work order's piece on no list onto a delivery note and commits: each
// report counts it as it was when its read began, in stock; the next run
// counts it delivered.
TEST_P(MagazzinoForm, PezzaSpostataDuranteStampaEInventario)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "the pause inside the query needs PostgreSQL";
    auto sposta = [this](int lista) {
        const QString c = conn();
        return std::thread([c, lista] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            {
                Query q(c);
                EXPECT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? "
                                   "WHERE KQ02_COD_NUMERO_KQ01 = '26000001' AND KQ02_COD_PROG = 2"_s,
                                   {lista}))
                    << q.lastError().toStdString();
            }
            Database::closeThreadConnections();
        });
    };
    auto lento = [](QString sql) {
        return sql.replace(u" FROM KQ01_SCHEDE"_s, u", (SELECT 1 FROM pg_sleep(1)) AS pausa FROM KQ01_SCHEDE"_s);
    };
    // The inventory of today: 250 m inspected, not delivered.
    {
        SelezioneMagazzino s = selezione(kInventarioOggi, kMfOggi);
        s.opzioni.esportaCsv = true;
        auto l = layout<ActInventario>(s);
        l->dataControl.source = lento(l->dataControl.source);
        std::thread altro = sposta(1);
        const rpt::RunResult r = l->run();
        altro.join();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        ASSERT_FALSE(l->righeCsv().isEmpty());
        EXPECT_EQ(l->righeCsv().first().section(u';', 6, 8), u"750,50;50,00;300,00"_s);
        auto dopo = layout<ActInventario>(s);
        ASSERT_TRUE(dopo->run().ok);
        EXPECT_EQ(dopo->righeCsv().first().section(u';', 6, 8), u"750,50;50,00;550,00"_s);
    }
    // The register of stock on 15/03, the piece back on no list meanwhile.
    {
        SelezioneMagazzino s = selezione(kRegistroGenerale, QDate(2026, 3, 15));
        s.opzioni.esportaCsv = true;
        s.opzioni.nascondeZero = false;
        s.opzioni.qtVisSeChiusa = false;
        auto l = layout<ActGiacMagazzinoDispo>(s);
        l->dataControl.source = lento(l->dataControl.source);
        std::thread altro = sposta(0);
        const rpt::RunResult r = l->run();
        altro.join();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        auto riga = [](const QStringList &righe) {
            for (const QString &x : righe)
                if (x.startsWith(u"26000001;"_s))
                    return x.section(u';', 8, 10);
            return QString();
        };
        EXPECT_EQ(riga(l->righeCsv()), u"750,5;600,0;400,0"_s);
        auto dopo = layout<ActGiacMagazzinoDispo>(s);
        ASSERT_TRUE(dopo->run().ok);
        EXPECT_EQ(riga(dopo->righeCsv()), u"750,5;350,0;650,0"_s);
    }
}

} // namespace
} // namespace tz::test

namespace tz::test {
namespace {

class MagazzinoDemo : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerShippingArea);
    }
};

// The demo's stock on "Fine anno" and today, from the register of stock.
TEST_P(MagazzinoDemo, GiacenzaSuDueAnni)
{
    QString errore;
    ASSERT_TRUE(magazzino::preparaMagazzinoDemo(conn(), &errore)) << errore.toStdString();
    ASSERT_TRUE(magazzino::preparaMagazzinoDemo(conn(), &errore)) << errore.toStdString(); // once only
    const QDate oggi = QDate::currentDate();
    const QString scorso = QString::number((oggi.year() - 1) % 100).rightJustified(2, u'0');
    auto righe = [&](const QString &giorno) {
        magazzino::SelezioneMagazzino s = magazzino::selezioneMagazzinoPredefinita(oggi);
        s.tipo = magazzino::kRegistroGenerale;
        s.giorno = s.aData = giorno;
        s.opzioni.esportaCsv = true;
        s.opzioni.qtVisSeChiusa = false;
        const std::optional<QueryComposta> q = magazzino::queryMagazzino(Database::dialect(conn()), s, 1, &errore);
        EXPECT_TRUE(q) << errore.toStdString();
        magazzino::ActGiacMagazzinoDispo l;
        l.dataControl.connectionString = conn();
        l.dataControl.source = q->sql;
        l.dataControl.params = q->params;
        l.opzioni = s.opzioni;
        l.setText(u"lblSitGiorno"_s, giorno);
        EXPECT_TRUE(l.run().ok);
        return l.righeCsv();
    };
    const QStringList fineAnno = righe(magazzino::testoFineAnno(oggi));
    ASSERT_EQ(fineAnno.size(), 2);
    EXPECT_TRUE(fineAnno[0].startsWith(scorso + u"00091;S;Saldata (S);"_s)) << fineAnno[0].toStdString();
    // All 800 loaded metres held at the end of last year, the return among them.
    EXPECT_TRUE(fineAnno[1].startsWith(scorso + u"00092;C;Aperta (c);"_s)) << fineAnno[1].toStdString();
    EXPECT_EQ(fineAnno[1].section(u';', 8, 10), u"750,0;0,0;800,0"_s);
}

TZ_INSTANTIATE_DB_TEST(MagazzinoDemo);

} // namespace
} // namespace tz::test
