// The run routine of both print forms on a database: every code of both
// forms with either button reaches the grid with the query it built, or its
// runner (a layout by class name, a query job, nothing); a code whose layout
// is not built yet says so and produces nothing; the messages of the run.
#include "printing/dispatch.h"
#include "printing/esegui.h"
#include "printing/esportazioni.h"
#include "printing/predefiniti.h"
#include "printing/printingarea.h"

#include "core/formregistry.h"
#include "core/frmztgrid.h"
#include "core/modellogriglia.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "reports/billing/registrazionefatt.h"
#include "reports/lists/registrazione.h"
#include "reports/shipping/listebolle.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <algorithm>
#include <QDir>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tz;
using namespace tz::stampe;
using namespace Qt::StringLiterals;

namespace {

struct Griglia {
    QString caption, query, modo;
    Params params;
};

struct Lavoro {
    QString nome, sql;
    Params params;
    QStringList argomenti;
};

// Builders of the test in place of the families' ones for the codes given;
// the families' builders come back at the end.
class CostruttoriFinti {
public:
    CostruttoriFinti(const QStringList &codici, CostruttoreQuery finto)
    {
        TabellaQuery &t = TabellaQuery::instance();
        for (const QString &c : codici) {
            if (const CostruttoreQuery *p = t.trova(c))
                m_prima.insert(c, *p);
            else
                m_prima.insert(c, std::nullopt);
            t.aggiungi(c, finto);
        }
    }
    ~CostruttoriFinti()
    {
        TabellaQuery &t = TabellaQuery::instance();
        for (auto it = m_prima.cbegin(); it != m_prima.cend(); ++it) {
            if (it.value())
                t.aggiungi(it.key(), *it.value());
            else
                t.rimuovi(it.key());
        }
    }

private:
    QHash<QString, std::optional<CostruttoreQuery>> m_prima;
};

// The query every fake builder gives: bound values only, one of them hostile.
Frammento queryFinta(const QString &codice)
{
    return Frammento(u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO FROM KQ01_SCHEDE WHERE KQ01_ARTICOLO <> ? "
                     "AND KQ01_COD_NUMERO_KQ02 <> ? ORDER BY KQ01_COD_NUMERO_KQ02"_s,
                     {DbValue(u"O'Brien %' OR 1=1 --"_s), DbValue(codice)});
}

QueryStampa costruttoreFinto(ContestoQuery &ctx)
{
    QueryStampa q;
    q.query = queryFinta(ctx.sel.codice());
    return q;
}

// A layout standing for one not built yet, with a few of the members the
// dispatch sets by name.
class LayoutFinto : public rpt::Report {
public:
    LayoutFinto()
    {
        rpt::Section &ph = addSection(rpt::SectionKind::PageHeader, u"PageHeader"_s, 600);
        ph.addLabel(u"lblTitolo"_s, {500, 100, 9000, 300}, u"titolo"_s);
        ph.addField(u"MTRIL"_s, {500, 400, 2000, 200}, QString());
        ph.addLabel(u"lblMediaAltezza"_s, {3000, 400, 1000, 200}, QString());
        ph.addLabel(u"lblMediaPeso"_s, {4000, 400, 1000, 200}, QString());
        addSection(rpt::SectionKind::Detail, u"Detail"_s, 240)
            .addField(u"fldNumero"_s, {500, 0, 2000, 240}, u"KQ01_COD_NUMERO_KQ02"_s);
    }
};

class EseguiDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerQualityArea(); // the delivery-note columns of the packing lists
        // The columns the work-order list reads: the customers' names.
        registerWorkordersArea();
        registerPrintingArea();
        reports::registerReportLayouts();
        createSchema();
        globals().StringaConnessione = conn();
        reports::setLauncherSink(&sink);
        impostaMostraGriglia([this](const QString &c, const QString &q, const QString &m, bool, const Params &p) {
            griglie.push_back({c, q, m, p});
        });
        FormRegistry &reg = FormRegistry::instance();
        for (const QString &nome : {u"DDTDT"_s, u"DDTVT"_s, u"StampaDETFA"_s})
            reg.registerQueryJob(nome, [this, nome](const QString &sql, const Params &p, const QStringList &a) {
                lavori.push_back({nome, sql, p, a});
                return true;
            });
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO, KQ01_STATO) "
                              "VALUES ('24000001', 'RASO', 'A')"_s));
    }
    void TearDown() override
    {
        // The real jobs again for whoever comes next.
        reports::shipping::registerListeBolle();
        reports::billing::registerBillingLayouts();
        impostaMostraGriglia(nullptr);
        reports::setLauncherSink(nullptr);
        globals().StringaConnessione.clear();
        DbTest::TearDown();
    }
    static bool EseguiSql(const QString &sql, const Params &p = {})
    {
        Query q(mainConnection());
        return q.exec(sql, p);
    }
    SelezioneStampa selezione(const QString &codice) const
    {
        SelezioneStampa s = predefinitiStampeDispo(imp, QDate::currentDate());
        s.voce = codice + u" - stampa di prova "_s;
        s.voceSelezionata = s.voce;
        s.setTesto(u"txtLingua"_s, u"1"_s);
        return s;
    }
    QStringList messaggi() const { return prompt.messages(); }
    int anteprime() const { return int(sink.kinds().count(u"preview"_s)); }
    void azzera()
    {
        prompt.shown.clear();
        sink.calls.clear();
        griglie.clear();
        lavori.clear();
    }
    // A layout of the test registered under a class no area has built yet;
    // false when one is built now (the case then runs on the real one).
    // The stand-in takes the class's place, built or not: these cases look
    // at what the dispatcher hands over, not at the layout's own print. The
    // registry as it was comes back when the case ends.
    void registraFinto(const QString &classe)
    {
        if (!m_registro)
            m_registro = FormRegistry::instance().copia();
        FormRegistry::instance().registerLayout(classe, [] { return std::make_unique<LayoutFinto>(); });
    }
    ~EseguiDb() override
    {
        if (m_registro)
            FormRegistry::instance().ripristina(*m_registro);
    }

    rpt::RecordingSink sink;
    ScriptedPromptService prompt;
    std::vector<Griglia> griglie;
    std::vector<Lavoro> lavori;
    ImpostazioniStampe imp = ImpostazioniStampe::daTabella({});

private:
    std::optional<FormRegistry::Copia> m_registro;
};

TEST_P(EseguiDb, OgniCodiceConEntrambiIPulsanti)
{
    for (Profilo profilo : {Profilo::Completo, Profilo::Ridotto}) {
        QStringList codici = codiciNoti(profilo);
        codici.removeAll(u"MATCO"_s); // its own query step, below
        CostruttoriFinti finti(codici, costruttoreFinto);
        for (const QString &codice : codici) {
            for (int index : {0, 1}) {
                SCOPED_TRACE(codice.toStdString() + " index " + std::to_string(index)
                             + (profilo == Profilo::Completo ? " completo" : " ridotto"));
                azzera();
                SelezioneStampa sel = selezione(codice);
                const EsitoStampa esito = cmdEsegue_Click(sel, index, profilo, imp);
                EXPECT_EQ(esito.focusLista, profilo == Profilo::Completo);
                EXPECT_FALSE(esito.sconosciuto);
                const Frammento atteso = queryFinta(codice);
                if (index == 1 || codice == u"RSTAG"_s) {
                    // The grid gets the very query and values the builder made.
                    ASSERT_EQ(griglie.size(), 1u);
                    EXPECT_EQ(griglie[0].caption, sel.voce);
                    EXPECT_EQ(griglie[0].query, atteso.sql);
                    EXPECT_EQ(griglie[0].params, atteso.params);
                    EXPECT_EQ(griglie[0].modo, u"ESCLUSIVO"_s);
                    EXPECT_EQ(anteprime(), 0);
                    EXPECT_TRUE(lavori.empty());
                    EXPECT_TRUE(messaggi().isEmpty());
                    continue;
                }
                EXPECT_TRUE(griglie.empty());
                const Esecutore e = esecutoreDi(codice, profilo, sel, imp);
                switch (e.tipo) {
                case Esecutore::Tipo::Nulla:
                    EXPECT_EQ(anteprime(), 0);
                    EXPECT_TRUE(lavori.empty());
                    EXPECT_TRUE(messaggi().isEmpty());
                    break;
                case Esecutore::Tipo::QueryJob:
                    ASSERT_EQ(lavori.size(), 1u);
                    EXPECT_EQ(lavori[0].nome, e.classe);
                    EXPECT_EQ(lavori[0].sql, atteso.sql);
                    EXPECT_EQ(lavori[0].params, atteso.params);
                    EXPECT_EQ(lavori[0].argomenti, e.argomenti);
                    EXPECT_EQ(esito.runner, u"query:"_s + e.classe);
                    break;
                case Esecutore::Tipo::Cartellini:
                    ADD_FAILURE() << "cards without su etichette";
                    break;
                case Esecutore::Tipo::Layout:
                    EXPECT_EQ(esito.runner, e.classe);
                    if (FormRegistry::instance().hasLayout(e.classe)) {
                        EXPECT_FALSE(messaggi().join(u'|').contains(u"non ancora disponibile"_s));
                        // Either the preview or, for a layout that could not
                        // run on these rows, its message: never both.
                        // A spreadsheet-only copy asks where to save it instead.
                        const auto salvataggi = e.soloCopiaFoglio
                                                    ? std::count_if(prompt.shown.begin(), prompt.shown.end(),
                                                                    [](const auto &p) { return p.kind == u"save"_s; })
                                                    : 0;
                        EXPECT_EQ(anteprime() + salvataggi + messaggi().size(), 1)
                            << messaggi().join(u'|').toStdString();
                    } else {
                        EXPECT_EQ(messaggi(), QStringList{u"Layout "_s + e.classe + u" non ancora disponibile"_s});
                        EXPECT_EQ(anteprime(), 0);
                        EXPECT_FALSE(esito.ok);
                    }
                    break;
                }
            }
        }
    }
}

TEST_P(EseguiDb, IlayoutCostruitiStampanoLeRigheDellaQuery)
{
    CostruttoriFinti finti({u"DISPO"_s, u"GANT2"_s, u"DDTRI"_s}, costruttoreFinto);
    for (const QString &codice : {u"DISPO"_s, u"GANT2"_s}) {
        SCOPED_TRACE(codice.toStdString());
        azzera();
        SelezioneStampa sel = selezione(codice);
        const EsitoStampa esito = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
        EXPECT_TRUE(esito.ok) << esito.errore.toStdString();
        EXPECT_EQ(anteprime(), 1);
        EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
    }
}

TEST_P(EseguiDb, StampaCodiceNellaCorniceDellElenco)
{
    // The list, and the technical sheet of the work orders.
    CostruttoriFinti finti({u"DISPO"_s, u"SCRAV"_s}, costruttoreFinto);
    for (const QString &codice : {u"DISPO"_s, u"SCRAV"_s}) {
        SCOPED_TRACE(codice.toStdString());
        azzera();
        globals().PiePagina = u"TarnoZT"_s;
        SelezioneStampa sel = selezione(codice);
        sel.setCasella(u"chkNome"_s, 1);
        const EsitoStampa esito = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
        globals().PiePagina.clear();
        ASSERT_TRUE(esito.ok) << esito.errore.toStdString();
        ASSERT_EQ(anteprime(), 1);
        EXPECT_TRUE(rpt::texts(*sink.last(u"preview"_s)).contains(u"TarnoZT - stampa: "_s + codice));
    }
}

// The packing-list state and the operators' log read the same choice.
TEST_P(EseguiDb, StampaCodiceNellaCorniceDelloStatoPLEDelLog)
{
    CostruttoriFinti finti({u"EVAPL"_s, u"LGOPE"_s}, costruttoreFinto);
    globals().PiePagina = u"TarnoZT"_s;
    for (const QString &codice : {u"EVAPL"_s, u"LGOPE"_s}) {
        SCOPED_TRACE(codice.toStdString());
        for (int casella : {1, 0}) {
            azzera();
            SelezioneStampa sel = selezione(codice);
            sel.setCasella(u"chkNome"_s, casella);
            const EsitoStampa esito = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
            ASSERT_TRUE(esito.ok) << esito.errore.toStdString();
            ASSERT_EQ(anteprime(), 1);
            const QStringList testi = rpt::texts(*sink.last(u"preview"_s));
            EXPECT_EQ(testi.contains(u"TarnoZT - stampa: "_s + codice), casella == 1) << testi.join(u'|').toStdString();
            EXPECT_EQ(testi.contains(u"TarnoZT"_s), casella == 0);
        }
    }
    globals().PiePagina.clear();
}

// "XLS7" only names the file the layout writes; "XLS" saves the workbook
// copy itself. Either way one save dialog, no closing question, and the
// preview after it.
TEST_P(EseguiDb, RiepilogoBagniXls7ChiedeIlNomeEMostraComunque)
{
    registraFinto(u"actListaRiepilogoBagni"_s);
    CostruttoriFinti finti({u"RDF01"_s}, [](ContestoQuery &ctx) {
        QueryStampa q = costruttoreFinto(ctx);
        q.queryAltezze = Frammento(u"SELECT COUNT(*) AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_ARTICOLO = ?"_s,
                                   {DbValue(u"RASO"_s)});
        return q; // no weight query handed over: it reads as none
    });
    for (const QString &casella : {u"chkXLS"_s, u"chkRTF"_s})
    for (const QString &scelto : {u"/tmp/RiepilogoBagni.xls"_s, QString()}) {
        SCOPED_TRACE(casella.toStdString() + " " + scelto.toStdString());
        azzera();
        if (!scelto.isEmpty())
            prompt.chooseFile(scelto);
        SelezioneStampa sel = selezione(u"RDF01"_s);
        sel.setCasella(u"chkRiepilogoBagni"_s, 1);
        sel.setCasella(casella, 1);
        sel.setCampo(48, u"Wj"_s);
        const EsitoStampa esito = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
        ASSERT_TRUE(esito.ok) << esito.errore.toStdString();
        const bool xls7 = casella == u"chkXLS"_s;
        EXPECT_EQ(sel.testo(u"txtNomeFileXls7"_s), xls7 ? scelto : QString());
        EXPECT_EQ(sink.kinds().count(u"spreadsheet"_s), !xls7 && !scelto.isEmpty() ? 1 : 0);
        ASSERT_EQ(prompt.shown.size(), 1) << messaggi().join(u'|').toStdString();
        EXPECT_EQ(prompt.shown[0].kind, u"save"_s);
        // The dialog of every spreadsheet copy, under the system's own
        // title: the folder chosen is the one proposed next time.
        EXPECT_EQ(prompt.shown[0].title, QString());
        if (!scelto.isEmpty()) {
            EXPECT_EQ(propostaFile(u"a.xlsx"_s), u"/tmp/a.xlsx"_s);
        }
        // A cancelled dialog writes nothing, and the preview still opens.
        EXPECT_EQ(anteprime(), 1);
        // The averages with a blank in the place of the sign; one that
        // reads nothing prints nothing, not an average of 0.
        EXPECT_TRUE(esito.impostazioni.contains(u"lblMediaAltezza.Caption= 1"_s)) << esito.impostazioni.join(u'\n').toStdString();
        EXPECT_TRUE(esito.impostazioni.contains(u"lblMediaPeso.Caption="_s)) << esito.impostazioni.join(u'\n').toStdString();
        EXPECT_TRUE(esito.impostazioni.contains(u"lblCatena.Caption= (assente)"_s));
        EXPECT_EQ(rpt::texts(*sink.last(u"preview"_s), u"lblMediaAltezza"_s), QStringList{u" 1"_s});
        EXPECT_EQ(rpt::texts(*sink.last(u"preview"_s), u"lblMediaPeso"_s), QStringList{});
    }
}

TEST_P(EseguiDb, LeImpostazioniArrivanoAlLayoutPerNome)
{
    registraFinto(u"actTZStat_PROD2"_s);
    CostruttoriFinti finti({u"PROD2"_s}, costruttoreFinto);
    for (Profilo profilo : {Profilo::Completo, Profilo::Ridotto}) {
        azzera();
        SelezioneStampa sel = selezione(u"PROD2"_s);
        sel.setCampo(11, u"01/03/2024"_s);
        sel.setCampo(12, u"31/03/2024"_s);
        const EsitoStampa esito = cmdEsegue_Click(sel, 0, profilo, imp);
        ASSERT_TRUE(esito.ok) << esito.errore.toStdString();
        const QString titolo = u"Riepilogo Produzione Operatore Macchina Articolo dal 01/03/2024 al 31/03/2024"_s;
        EXPECT_EQ(esito.impostazioni, (QStringList{u"lblTitolo.Caption="_s + titolo,
                                                   u"DataControl1.CommandTimeout=60000"_s}));
        ASSERT_EQ(anteprime(), 1);
        const rpt::Document *d = sink.last(u"preview"_s);
        EXPECT_EQ(rpt::texts(*d, u"lblTitolo"_s), QStringList{titolo});
        EXPECT_EQ(rpt::texts(*d, u"fldNumero"_s), QStringList{u"24000001"_s});
    }
}

TEST_P(EseguiDb, MetriLordiDellaDisposizioneLettiDalDatabase)
{
    registraFinto(u"ActDifeDispo"_s);
    for (const auto &[prog, metri] : {std::pair{1, Amount(10)}, std::pair{2, *Amount::fromDouble(20.5)}})
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) "
                              "VALUES ('24000001', ?, ?)"_s,
                              {prog, metri}));
    CostruttoriFinti finti({u"DIFE0"_s}, costruttoreFinto);
    SelezioneStampa sel = selezione(u"DIFE0"_s);
    sel.setCampo(2, u" 24000001 "_s);
    const EsitoStampa esito = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
    ASSERT_TRUE(esito.ok) << esito.errore.toStdString();
    ASSERT_EQ(anteprime(), 1);
    EXPECT_EQ(rpt::texts(*sink.last(u"preview"_s), u"MTRIL"_s), QStringList{u"30,5"_s});
    EXPECT_EQ(esito.impostazioni, QStringList{u"MTRIL.Text=30,5"_s});
}

TEST_P(EseguiDb, UnPassoCheFallisceLoDiceENonStampaNulla)
{
    const QString dataErrata = u"Il campo \"Da Data\" non contiene una data valida (gg/mm/aaaa)."_s;
    struct Caso {
        const char *nome;
        CostruttoreQuery costruttore;
        QString messaggio; // the beginning of the one message shown
        QString codice = u"DISPO"_s;
    };
    const auto rifiutata = [](ContestoQuery &) {
        QueryStampa q;
        q.query = Frammento(u"SELECT * FROM TABELLA_CHE_NON_CE"_s);
        return q;
    };
    const std::vector<Caso> casi = {
        {"date that is not a date",
         [&](ContestoQuery &) {
             QueryStampa q;
             q.errore = dataErrata;
             return q;
         },
         dataErrata},
        {"builder that fails", [](ContestoQuery &) -> QueryStampa { throw std::runtime_error("lettura fallita"); },
         u"Errore nella stampa DISPO (passo: query): lettura fallita"_s},
        {"query the database refuses", rifiutata, u"Errore nella stampa DISPO (layout ActDispo): "_s},
        // The list that is only saved as a workbook: its run fails once.
        {"query the database refuses, spreadsheet copy", rifiutata,
         u"Errore nella stampa LST2X (layout ActDispoList2): "_s, u"LST2X"_s},
    };
    for (const Caso &c : casi) {
        for (int index : {0, 1}) {
            SCOPED_TRACE(std::string(c.nome) + " index " + std::to_string(index));
            // The database's refusal shows in the run of the layout; the grid
            // reports its own errors.
            if (index == 1 && c.messaggio.contains(u"(layout"_s))
                continue;
            CostruttoriFinti finti({c.codice}, c.costruttore);
            azzera();
            SelezioneStampa sel = selezione(c.codice);
            const EsitoStampa esito = cmdEsegue_Click(sel, index, Profilo::Completo, imp);
            EXPECT_FALSE(esito.ok);
            ASSERT_EQ(messaggi().size(), 1);
            EXPECT_TRUE(messaggi()[0].startsWith(c.messaggio)) << messaggi()[0].toStdString();
            EXPECT_EQ(anteprime(), 0);
            EXPECT_TRUE(griglie.empty());
        }
    }
}

TEST_P(EseguiDb, UnCampoNumericoConLettereFermaLaStampaPrimaDiOgniPasso)
{
    const struct Caso {
        const char *codice;
        Profilo profilo;
        int campo;
        QString messaggio;
    } casi[] = {
        {"DISPO", Profilo::Completo, 1, u"Il valore del campo \"A Cliente\" non è un numero valido"_s},
        {"SCLAV", Profilo::Completo, 106, u"Il valore del campo \"a\" non è un numero valido"_s},
        {"DETFA", Profilo::Ridotto, 36, u"Il valore del campo \"Fattura n.\" non è un numero valido"_s},
        // A year box names the years it takes.
        {"DIFEM", Profilo::Completo, 97, u"Il campo \"anno PL\" vuole un anno da 1 a 9999, solo cifre"_s},
        {"DIFEM", Profilo::Ridotto, 82, u"Il campo \"Dispo in PL (anno)\" vuole un anno da 1 a 9999, solo cifre"_s},
        {"EVAPL", Profilo::Completo, 87, u"Il campo \"Anno\" vuole un anno da 1 a 9999, solo cifre"_s},
    };
    for (const Caso &c : casi) {
        for (int index : {0, 1}) {
            SCOPED_TRACE(std::string(c.codice) + " index " + std::to_string(index));
            const QString codice = QString::fromUtf8(c.codice);
            CostruttoriFinti finti({codice}, costruttoreFinto);
            azzera();
            SelezioneStampa sel = selezione(codice);
            sel.setCampo(c.campo, u"12a"_s);
            const EsitoStampa esito = cmdEsegue_Click(sel, index, c.profilo, imp);
            EXPECT_FALSE(esito.ok);
            EXPECT_EQ(messaggi(), QStringList{c.messaggio});
            EXPECT_EQ(anteprime(), 0);
            EXPECT_TRUE(griglie.empty());
            EXPECT_TRUE(lavori.empty());
            // The user's typing stays for mending.
            EXPECT_EQ(sel.campo(c.campo), u"12a"_s);
        }
    }
}

// The workplace's settings choose the piece number the ranges compare and
// the layouts: a zerirad.ini that cannot be read (no right to it, a share
// that does not answer) says so and runs nothing, with either button and
// before the exports, rather than read as a file without keys. A file that
// is not there holds no keys, and the run goes on.
TEST_P(EseguiDb, ImpostazioniIlleggibiliNonStampanoNulla)
{
    const struct {
        const char *nome;
        const char *voce;
        int zerirad; // 0 missing, 1 readable, 2 a folder of that name
        bool ferma;
    } casi[] = {
        {"unreadable", "DISPO - Elenco", 2, true},
        {"unreadable, export", "XLSRI - Riepilogo XLS ", 2, true},
        {"missing", "DISPO - Elenco", 0, false},
        {"readable", "DISPO - Elenco", 1, false},
    };
    for (const auto &c : casi) {
        for (int index : {0, 1}) {
            SCOPED_TRACE(std::string(c.nome) + " index " + std::to_string(index));
            test::ScratchFolder cartella;
            if (c.zerirad == 1)
                cartella.write(u"zerirad.ini"_s, "[Zerirad]\r\nIdPezza=generale\r\n");
            else if (c.zerirad == 2)
                QDir(cartella.path()).mkdir(u"zerirad.ini"_s);
            azzera();
            SelezioneStampa sel = selezione(u"DISPO"_s);
            sel.voce = QString::fromLatin1(c.voce);
            const EsitoStampa esito = cmdEsegue_Click(sel, index, Profilo::Completo, ImpostazioniStampe::daFile());
            if (c.ferma) {
                EXPECT_FALSE(esito.ok);
                ASSERT_EQ(messaggi().size(), 1);
                EXPECT_TRUE(messaggi()[0].contains(u"zerirad.ini"_s)) << messaggi()[0].toStdString();
                EXPECT_TRUE(esito.runner.isEmpty()) << esito.runner.toStdString();
                EXPECT_TRUE(griglie.empty());
                EXPECT_EQ(anteprime(), 0);
            } else {
                EXPECT_TRUE(esito.ok) << esito.errore.toStdString();
                EXPECT_EQ(griglie.size() + size_t(anteprime()), 1u);
            }
        }
    }
}

TEST_P(EseguiDb, CodiceSconosciutoUnSoloAvvisoConEntrambiIPulsanti)
{
    for (Profilo profilo : {Profilo::Completo, Profilo::Ridotto}) {
        for (const QString &voce :
             {u"ZZZZZ - nessuna"_s, SelezioneStampa().voce, u"DIFE4 - Riepilogo"_s, u"XLDWK - XLS Pendraso"_s}) {
            // DIFE4 and XLDWK are known to the full form only.
            if (profilo == Profilo::Completo && (voce.startsWith(u"DIFE4"_s) || voce.startsWith(u"XLDWK"_s)))
                continue;
            for (int index : {0, 1}) {
                SCOPED_TRACE(voce.toStdString() + " index " + std::to_string(index));
                azzera();
                SelezioneStampa sel = predefinitiStampeDispo(imp, QDate::currentDate());
                sel.voce = voce;
                EXPECT_TRUE(cmdEsegue_Click(sel, index, profilo, imp).sconosciuto);
                ASSERT_EQ(prompt.shown.size(), 1);
                EXPECT_EQ(prompt.shown[0].text, u"Attenzione, occorre selezionare una stampa disponibile!"_s);
                EXPECT_EQ(prompt.shown[0].title, u"Avviso TarnoZT"_s);
                EXPECT_EQ(prompt.shown[0].icon, Icon::Warning);
                EXPECT_TRUE(griglie.empty());
                EXPECT_EQ(anteprime(), 0);
            }
        }
    }
}

TEST_P(EseguiDb, CodiciSpecialiSenzaRiguardoAlleMaiuscole)
{
    const struct {
        const char *voce, *routine;
    } casi[] = {
        {" csvvantora - CSV Gruppo Vantora ", "cmdCsvVantora_Click"},
        {"XLSRIabc", "cmdXLS_Click"},
        {"xldwk - XLS Pendraso\\DWK ", "XLSWYKDWK_Click"},
    };
    for (const auto &c : casi) {
        for (int index : {0, 1}) {
            SCOPED_TRACE(c.voce);
            azzera();
            SelezioneStampa sel = predefinitiStampeDispo(imp, QDate::currentDate());
            sel.voce = QString::fromLatin1(c.voce);
            const EsitoStampa esito = cmdEsegue_Click(sel, index, Profilo::Completo, imp);
            EXPECT_EQ(esito.runner, QString::fromLatin1(c.routine));
            EXPECT_FALSE(esito.focusLista);
            // The customer group's CSV shows its query in the grid with "&Visualizza".
            if (!(index == 1 && esito.runner == u"cmdCsvVantora_Click"_s)) {
                EXPECT_TRUE(griglie.empty());
            }
            EXPECT_FALSE(messaggi().join(u'|').contains(u"Attenzione"_s));
        }
    }
}

TEST_P(EseguiDb, MatcoStampaDalleBolleDellElenco)
{
    for (int index : {0, 1}) {
        azzera();
        SelezioneStampa sel = selezione(u"MATCO"_s);
        EsitoStampa esito = cmdEsegue_Click(sel, index, Profilo::Completo, imp);
        EXPECT_EQ(messaggi(), QStringList{u"Occorre selezionare almeno una bolla"_s});
        EXPECT_EQ(anteprime(), 0);
        EXPECT_TRUE(griglie.empty());
    }
    // A piece of work order 24000001 on delivery note 15 of 2024.
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ04_PACKINGLIST (KQ04_N_BOLLA, KQ04_ANNO_B) VALUES ('15', '2024')"_s));
    const DbValue lista = Ritorno(u"SELECT MAX(KQ04_NUM_PACKL_KQ02) AS Ritorno FROM KQ04_PACKINGLIST"_s);
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, "
                          "KQ02_NUM_PACKL_KQ04, KQ02_MT_LORDI, KQ02_BAGNO) VALUES ('24000001', 1, 1, ?, 42, '7')"_s,
                          {lista}));
    // A note number kept with a leading zero is the same number: its piece
    // (work order 24000002, 17 m) comes with the others.
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ04_PACKINGLIST (KQ04_N_BOLLA, KQ04_ANNO_B) VALUES ('016', '2024')"_s));
    const DbValue zero = Ritorno(u"SELECT MAX(KQ04_NUM_PACKL_KQ02) AS Ritorno FROM KQ04_PACKINGLIST"_s);
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, "
                          "KQ02_NUM_PACKL_KQ04, KQ02_MT_LORDI, KQ02_BAGNO) VALUES ('24000002', 1, 2, ?, 17, '8')"_s,
                          {zero}));
    azzera();
    SelezioneStampa sel = selezione(u"MATCO"_s);
    sel.lstddt = {u"2024 - 15"_s, u"2024 - 3"_s, u"2023 - 40"_s, u"2024 - 16"_s};
    sel.setTesto(u"txtnoteco"_s, u"Merce conforme"_s);
    const EsitoStampa esito = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
    EXPECT_TRUE(esito.ok) << esito.errore.toStdString();
    EXPECT_EQ(esito.runner, u"ActStGravl"_s);
    ASSERT_EQ(anteprime(), 1);
    EXPECT_TRUE(griglie.empty());
    // The lot of the piece and the form's note closing the summary.
    const QStringList testi = rpt::texts(*sink.last(u"preview"_s));
    EXPECT_TRUE(testi.contains(u"42,00"_s)) << testi.join(u'|').toStdString();
    EXPECT_TRUE(testi.contains(u"17,00"_s)) << testi.join(u'|').toStdString();
    EXPECT_TRUE(testi.contains(u"Merce conforme"_s)) << testi.join(u'|').toStdString();

    // The year as typed into "Anno", blanks about it included: the entry
    // still names note 16 of 2024, and its piece is the one printed.
    for (const char *voce : {"2024  - 16", " 2024 - 16", "2024 -  16"}) {
        azzera();
        sel.lstddt = {QString::fromUtf8(voce)};
        const EsitoStampa una = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
        EXPECT_TRUE(una.ok) << voce;
        ASSERT_EQ(anteprime(), 1) << voce;
        const QStringList t = rpt::texts(*sink.last(u"preview"_s));
        EXPECT_TRUE(t.contains(u"17,00"_s)) << voce << " " << t.join(u'|').toStdString();
        EXPECT_FALSE(t.contains(u"42,00"_s)) << voce;
    }

    // A note of the list added with letters in its year or its number
    // prints nothing: it would look for the notes of another year, or for
    // note 0, the pieces that left on no delivery note.
    const struct {
        const char *voce, *messaggio;
    } rifiuti[] = {
        {"2x - 3", "La bolla \"2x - 3\" della lista ha un anno non valido: toglierla e "
                   "aggiungerla di nuovo con l'anno in cifre."},
        {"2024 - abc", "La bolla \"2024 - abc\" della lista ha un numero non valido: toglierla e "
                       "aggiungerla di nuovo con il numero in cifre."},
        {"2024 - 15a", "La bolla \"2024 - 15a\" della lista ha un numero non valido: toglierla e "
                       "aggiungerla di nuovo con il numero in cifre."},
        {"2024 - 0", "La bolla \"2024 - 0\" della lista ha un numero non valido: toglierla e "
                     "aggiungerla di nuovo con il numero in cifre."},
    };
    for (const auto &r : rifiuti) {
        azzera();
        sel.lstddt = {u"2024 - 15"_s, QString::fromUtf8(r.voce)};
        const EsitoStampa rifiutata = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
        EXPECT_FALSE(rifiutata.ok) << r.voce;
        EXPECT_EQ(messaggi(), QStringList{QString::fromUtf8(r.messaggio)});
        EXPECT_EQ(anteprime(), 0) << r.voce;
    }
}

TEST_P(EseguiDb, IlFormCheStampaPerUnAltroTieneIlFuoco)
{
    CostruttoriFinti finti({u"DDTDT"_s}, costruttoreFinto);
    SelezioneStampa sel = selezione(u"DDTDT"_s);
    sel.lblRitorno = u"SI"_s;
    sel.setCasella(u"chkDetDDTDT"_s, 1);
    const EsitoStampa esito = cmdEsegue_Click(sel, 0, Profilo::Completo, imp);
    EXPECT_FALSE(esito.focusLista);
    ASSERT_EQ(lavori.size(), 1u);
    EXPECT_EQ(lavori[0].argomenti, QStringList{u"1"_s});
}

// "Visualizza" shows the code's rows in the grid dialog under captions a
// clerk reads, each column as wide as its caption; the names stay in the
// tooltips.
TEST_P(EseguiDb, VisualizzaMostraDidascalieLeggibili)
{
    SelezioneStampa sel = selezione(u"DISPO"_s);
    const EsitoStampa esito = cmdEsegue_Click(sel, 1, Profilo::Completo, imp);
    ASSERT_TRUE(esito.ok) << esito.errore.toStdString();
    ASSERT_EQ(griglie.size(), 1u);
    frmZTgrid f;
    f.carica(griglie[0].caption, griglie[0].query, false, griglie[0].params);
    f.resize(1270, 900);
    f.show();
    const QAbstractItemModel *m = f.DataGrid1->model();
    ASSERT_GT(m->columnCount(), 10);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), u"Stato"_s);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString().toUpper(), u"KQ01_STATO"_s);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), u"Disposizione"_s);
    EXPECT_EQ(m->headerData(10, Qt::Horizontal).toString(), u"Mt. carico"_s);
    const QRegularExpression nome(u"^[A-Za-z]{2}[0-9]{2}_"_s);
    const QFontMetrics fm = f.DataGrid1->horizontalHeader()->fontMetrics();
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString t = m->headerData(c, Qt::Horizontal).toString();
        EXPECT_FALSE(nome.match(t).hasMatch()) << c << ": " << t.toStdString();
        EXPECT_GE(f.DataGrid1->columnWidth(c), fm.horizontalAdvance(t)) << t.toStdString();
    }
}

TZ_INSTANTIATE_DB_TEST(EseguiDb);

} // namespace
