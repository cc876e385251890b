// The older routines and the form's own run of the personnel cost on the
// shared week, with two operators more: "tarno" (no department) who
// inspected one piece on Monday, and F2 whose department reads " 2".
#include "stats/costofixture.h"
#include "stats/frmstatpers.h"

#include "platform/ui/prompt.h"
#include "support/golden.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

class CostoVecchiDb : public costotest::CostoFixture {
protected:
    void SetUp() override
    {
        CostoFixture::SetUp();
        if (HasFatalFailure())
            return;
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
             "KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO5) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
             {u"tarno"_s, QString(), u"00007"_s, *Amount::fromDecimalString(u"0.1"_s),
              *Amount::fromDecimalString(u"0.1"_s), *Amount::fromDecimalString(u"0.1"_s), Amount(0)});
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
             "KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO5) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
             {u"F2"_s, u" 2"_s, u"00008"_s, Amount(1), Amount(1), Amount(1), Amount(0)});
        exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES (?, ?, ?)"_s,
             {u"00008"_s, DbValue(QDate(2025, 1, 6)), Amount(480)});
        // No metres: the cost items keep the base week's quantities.
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES (?, ?, 0, ?, ?, ?, ?)"_s,
             {u"2500099"_s, 13, DbValue(QDate(2025, 1, 6)), u"tarno"_s, 6000, 600});
    }
};

// Each profile's whole table and its totals. By hand, from the base week:
// without the declared overtime A1 has 1.470 ordinary and 340 overtime
// minutes (735,00 + 255,00 + 200,00); TARNO's 6.000 seconds are 110 paid
// minutes at 0,1 (11,00) except in the form's own run; F2 is in no block;
// section 901 (1.100 metres at 9 = 9.900,00) is valued by all three.
TEST_P(CostoVecchiDb, TabellaEtotaliDiOgniProfilo)
{
    struct {
        ProfiloCosto profilo;
        const char16_t *golden;
        const char16_t *tottempo, *totcosti, *totcostitot; // null: nothing handed over
        const char16_t *personale9, *personale10, *personale16, *totale;
    } casi[] = {
        {ProfiloCosto::MeseVecchio(), u"costo_mesevecchio.txt", u"4.492", u"2.552,40", u"13.302,40", u"1.854,40",
         u"498,00", u"2.552,40", u"13.302,40"},
        {ProfiloCosto::PeriodoVecchio(), u"costo_periodovecchio.txt", u"4.492", u"2.552,40", u"13.302,40",
         u"1.854,40", u"498,00", u"2.552,40", u"13.302,40"},
        {ProfiloCosto::Interattivo(), u"costo_interattivo.txt", nullptr, nullptr, nullptr, u"1.887,00", u"502,00",
         u"2.589,00", u"13.339,00"},
    };
    for (const auto &c : casi) {
        const QString nome = c.profilo.nome;
        const EsitoCosto e = calcola(c.profilo);
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        const TabellaCosto &t = e.tabella;
        for (int k = 1; k < kColonneCosto; ++k)
            EXPECT_EQ(t.lunghezza(k), t.righe()) << qPrintable(nome) << " " << k;
        if (c.tottempo) {
            ASSERT_TRUE(e.totali) << qPrintable(nome);
            EXPECT_EQ(e.totali->tottempo, QString::fromUtf16(c.tottempo)) << qPrintable(nome);
            EXPECT_EQ(e.totali->totcosti, QString::fromUtf16(c.totcosti)) << qPrintable(nome);
            EXPECT_EQ(e.totali->totcostitot, QString::fromUtf16(c.totcostitot)) << qPrintable(nome);
        } else {
            EXPECT_FALSE(e.totali) << qPrintable(nome);
            EXPECT_EQ(e.destinazione, ProfiloCosto::Destinazione::Nessuna);
        }
        const QStringList personale = riga(t, u"PERSONALE: "_s);
        ASSERT_EQ(personale.size(), kColonneCosto) << qPrintable(nome);
        EXPECT_EQ(personale[9], QString::fromUtf16(c.personale9)) << qPrintable(nome);
        EXPECT_EQ(personale[10], QString::fromUtf16(c.personale10)) << qPrintable(nome);
        EXPECT_EQ(personale[11], u"200,00"_s) << qPrintable(nome);
        EXPECT_EQ(personale[16], QString::fromUtf16(c.personale16)) << qPrintable(nome);
        EXPECT_EQ(personale.mid(13, 3), (QStringList{QString(), QString(), QString()})) << qPrintable(nome);
        EXPECT_EQ(riga(t, u"TOTALE: "_s).value(16), QString::fromUtf16(c.totale)) << qPrintable(nome);
        EXPECT_EQ(riga(t, u"A1"_s).mid(3, 14),
                  (QStringList{u"1.470"_s, u"340"_s, u"200"_s, u"0,5"_s, u"0,75"_s, u"1"_s, u"735,00"_s,
                               u"255,00"_s, u"200,00"_s, u"2.010"_s, u"73,13"_s, u"16,92"_s, u"9,95"_s,
                               u"1.190,00"_s}))
            << qPrintable(nome);
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, QString::fromUtf16(c.golden)), t.dump()))
            << qPrintable(nome);
    }
}

// What the profiles change, case by case, against the period run.
TEST_P(CostoVecchiDb, DifferenzeDeiProfili)
{
    struct {
        ProfiloCosto profilo;
        bool reparto10;   // departments past 9 listed
        bool voce901;     // sections past 899 valued
        const char16_t *tarno; // TARNO's ordinary and paid minutes
        bool consegna;
    } casi[] = {
        {ProfiloCosto::Periodo(), true, false, u"110", true},
        {ProfiloCosto::MeseVecchio(), false, true, u"110", true},
        {ProfiloCosto::PeriodoVecchio(), false, true, u"110", true},
        {ProfiloCosto::Interattivo(), true, true, u"0", false},
    };
    for (const auto &c : casi) {
        const QString nome = c.profilo.nome;
        const EsitoCosto e = calcola(c.profilo);
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        const TabellaCosto &t = e.tabella;
        EXPECT_EQ(!riga(t, u"reparto: 10"_s).isEmpty(), c.reparto10) << qPrintable(nome);
        EXPECT_EQ(!riga(t, u"E10"_s, 2).isEmpty(), c.reparto10) << qPrintable(nome);
        const QStringList teorico = riga(t, u"Teorico"_s);
        EXPECT_EQ(!teorico.isEmpty(), c.voce901) << qPrintable(nome);
        if (c.voce901) {
            EXPECT_EQ(teorico.mid(11), (QStringList{u"1.100,00"_s, u""_s, u""_s, u""_s, u""_s, u"9.900,00"_s}));
        }
        // The named code keeps its piece times but earns no paid minutes.
        const QStringList tarno = riga(t, u"TARNO"_s);
        const QString minuti = QString::fromUtf16(c.tarno);
        EXPECT_EQ(tarno.mid(1, 5), (QStringList{u"10"_s, u"100"_s, minuti, u"0"_s, u"0"_s})) << qPrintable(nome);
        EXPECT_EQ(tarno.value(12), minuti) << qPrintable(nome);
        // A department that reads " 2" is not department 2, in any profile.
        EXPECT_TRUE(riga(t, u"F2"_s).isEmpty()) << qPrintable(nome);
        EXPECT_EQ(riga(t, u"reparto: 2"_s).value(12), u"957"_s) << qPrintable(nome);
        EXPECT_EQ(e.totali.has_value(), c.consegna) << qPrintable(nome);
    }
}

// The form's own run knows the code by its shown name, trimmed and in upper
// case: every spelling of it keeps its piece times and earns nothing, and a
// longer code is another operator. Its pieces on Monday are 6.000 seconds.
TEST_P(CostoVecchiDb, CodiceSenzaMinutiInOgniGrafia)
{
    const struct {
        const char *codice, *nome;
        const char *pagato; // columns 3 and 12
        const char *costo;  // column 16 at 0,1 a minute
    } casi[] = {
        {"tarno", "TARNO", "0", "0,00"},
        {" Tarno ", "TARNO", "0", "0,00"},
        {"TARNO", "TARNO", "0", "0,00"},
        {"TARNOX", "TARNOX", "110", "11,00"},
    };
    QString prima = u"tarno"_s;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        const QString codice = QString::fromLatin1(c.codice);
        exec(u"UPDATE KQ06_OPERATORI SET KQ06_OPERATORE_KQ02 = ? WHERE KQ06_OPERATORE_KQ02 = ?"_s, {codice, prima});
        exec(u"UPDATE KQ02_PEZZE SET KQ02_OPERATORE_KQ06 = ? WHERE KQ02_OPERATORE_KQ06 = ?"_s, {codice, prima});
        prima = codice;
        const EsitoCosto e = calcola(ProfiloCosto::Interattivo());
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        const QStringList r = riga(e.tabella, QString::fromLatin1(c.nome));
        ASSERT_EQ(r.size(), kColonneCosto);
        const QString pagato = QString::fromLatin1(c.pagato);
        EXPECT_EQ((QStringList{r[1], r[2], r[3], r[4], r[5], r[12], r[16]}),
                  (QStringList{u"10"_s, u"100"_s, pagato, u"0"_s, u"0"_s, pagato, QString::fromLatin1(c.costo)}));
    }
}

// The routines of the form: the older ones hand their totals to the matrix
// they name; the form's own button fills its table and hands nothing over.
TEST_P(CostoVecchiDb, IngressiDelForm)
{
    const QString principale = globals().StringaConnessione;
    globals().StringaConnessione = conn();
    {
        ScriptedPromptService prompt;
        FrmStatPers f;
        f.txtCampo[0]->setText(u"06/01/2025"_s);
        f.txtCampo[1]->setText(u"12/01/2025"_s);
        const EsitoCosto mese = f.CalcolaCostoPersoStorico2();
        ASSERT_TRUE(mese.riuscito()) << qPrintable(mese.errore);
        EXPECT_EQ(mese.destinazione, ProfiloCosto::Destinazione::MatriceMensile);
        EXPECT_EQ(mese.totali->totcostitot, u"13.302,40"_s);
        const EsitoCosto periodo = f.CalcolaCostoPerso2();
        ASSERT_TRUE(periodo.riuscito()) << qPrintable(periodo.errore);
        EXPECT_EQ(periodo.destinazione, ProfiloCosto::Destinazione::MatricePeriodo);
        EXPECT_EQ(periodo.totali->tottempo, u"4.492"_s);

        f.cmdCalcola2_Click();
        EXPECT_EQ(f.tabella().dump(), calcola(ProfiloCosto::Interattivo()).tabella.dump());
        EXPECT_EQ(f.pagina(), 1);
        EXPECT_TRUE(prompt.shown.empty());
        // A second click gives the same table, not a doubled one, from its
        // first page wherever the buttons had moved the view.
        const QString prima = f.tabella().dump();
        const int righeVista = f.vista(0)->count();
        f.CmdPag_Click(1);
        f.CmdPag_Click(1);
        ASSERT_EQ(f.pagina(), 3);
        f.cmdCalcola2_Click();
        EXPECT_EQ(f.tabella().dump(), prima);
        EXPECT_EQ(f.vista(0)->count(), righeVista);
        EXPECT_EQ(f.pagina(), 1);
        EXPECT_EQ(f.findChild<QLabel *>(u"lblpagina"_s)->text(), u"1"_s);
        EXPECT_EQ(f.vista(0)->item(1)->text(), u"A1"_s);
        // A date that is none: said, and the table and its page stay.
        f.txtCampo[1]->setText(u"31/02/2025"_s);
        f.cmdCalcola2_Click();
        EXPECT_EQ(prompt.lastMessage(), u"La txtCampo(1).Text inserita non è corretta"_s);
        EXPECT_EQ(f.tabella().dump(), prima);
        EXPECT_EQ(f.vista(0)->item(1)->text(), u"A1"_s);
        // The older period routine stops there too, with nothing to hand over.
        const EsitoCosto senzaData = f.CalcolaCostoPerso2();
        EXPECT_FALSE(senzaData.riuscito());
        EXPECT_FALSE(senzaData.totali);
        EXPECT_EQ(prompt.lastMessage(), u"La txtCampo(1).Text inserita non è corretta"_s);
        EXPECT_EQ(f.tabella().dump(), prima);
        // A run that stops says why, and the table of the run before goes
        // from the form and its page: no figure of it is left to be read.
        f.txtCampo[1]->setText(u"12/01/2025"_s);
        m_folder->write(u"qzbi.ini"_s, "[510]\r\nDescrizione=Energia\r\nUM=MT\r\nVALUNI=\r\n");
        const EsitoCosto fermo = f.CalcolaCostoPerso2();
        EXPECT_FALSE(fermo.riuscito());
        EXPECT_FALSE(fermo.totali);
        EXPECT_EQ(prompt.lastMessage(), fermo.errore);
        EXPECT_EQ(f.tabella().righe(), 0);
        for (int r = 0; r < f.vista(0)->count(); ++r)
            EXPECT_EQ(f.vista(0)->item(r)->text(), QString()) << r;
        // The form's own button stops on that item as well, and says so.
        const auto detti = prompt.shown.size();
        f.cmdCalcola2_Click();
        EXPECT_EQ(prompt.shown.size(), detti + 1);
        EXPECT_EQ(prompt.lastMessage(), fermo.errore);
        EXPECT_EQ(f.tabella().righe(), 0);
    }
    globals().StringaConnessione = principale;
}

// The form's page of the older monthly run: the heading row and 45 rows; the
// page buttons come up once the table has more rows than a page (the week's
// 33 rows, and one more for each operator of department 1 added).
TEST_P(CostoVecchiDb, PagineDelFormOltreUnaPagina)
{
    const QString principale = globals().StringaConnessione;
    globals().StringaConnessione = conn();
    const struct {
        int operatori; // added to department 1 so far
        int righe;
        bool pagine;
    } casi[] = {{0, 33, false}, {12, 45, false}, {13, 46, true}};
    int aggiunti = 0;
    for (const auto &c : casi) {
        for (; aggiunti < c.operatori; ++aggiunti)
            exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO) VALUES (?, '1')"_s,
                 {u"Q%1"_s.arg(aggiunti, 2, 10, QChar(u'0'))});
        // The older period run pages its table the same way.
        for (auto ingresso : {&FrmStatPers::CalcolaCostoPersoStorico2, &FrmStatPers::CalcolaCostoPerso2}) {
            ScriptedPromptService prompt;
            FrmStatPers f;
            f.txtCampo[0]->setText(u"06/01/2025"_s);
            f.txtCampo[1]->setText(u"12/01/2025"_s);
            const EsitoCosto e = (f.*ingresso)();
            EXPECT_TRUE(e.riuscito()) << qPrintable(e.errore);
            EXPECT_EQ(f.tabella().lunghezza(1), c.righe) << c.operatori;
            EXPECT_EQ(f.pagineVisibili(), c.pagine) << c.operatori;
            EXPECT_EQ(f.pagina(), 1) << c.operatori;
            EXPECT_EQ(f.vista(1)->count(), 46) << c.operatori;
            EXPECT_EQ(f.vista(0)->item(0)->text(), u"nome"_s) << c.operatori;
        }
    }
    globals().StringaConnessione = principale;
}

// The older runs, monthly and by period, over one day and over a period
// whose last day comes before its first. Wednesday 8: A1 clocks 500 minutes (480 and 20); C2
// clocks 480 and inspects 3.600 seconds (66 minutes among the other
// operators, 414 left to department 2); D3 on fixed hours has 480; E10's
// pieces are 44 paid minutes. Backwards: no day, so zeros everywhere.
TEST_P(CostoVecchiDb, UnGiornoEPeriodoRovesciato)
{
    const struct {
        QDate dal, al;
        QStringList a1;     // A1, columns 1 to 5 and 12
        QStringList c2;     // C2 in department 2, columns 3, 4, 5 and 12
        int voltaC2;        // which C2 row that is
        const char *d3;     // D3 (no pieces: one row only), column 3
        const char *tottempo, *totcosti;
    } casi[] = {
        {QDate(2025, 1, 8), QDate(2025, 1, 8), {u"0"_s, u"0"_s, u"480"_s, u"20"_s, u"0"_s, u"500"_s},
         {u"414"_s, u"0"_s, u"0"_s, u"414"_s}, 2, "480", "610", nullptr},
        {QDate(2025, 1, 12), QDate(2025, 1, 6), {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s},
         {u"0"_s, u"0"_s, u"0"_s, u"0"_s}, 1, "0", "0", "0,00"},
    };
    for (const auto &c : casi) {
        for (const ProfiloCosto &p : {ProfiloCosto::MeseVecchio(), ProfiloCosto::PeriodoVecchio()}) {
            SCOPED_TRACE(p.nome.toStdString() + " " + c.dal.toString(u"dd/MM"_s).toStdString() + " - " +
                         c.al.toString(u"dd/MM"_s).toStdString());
            const EsitoCosto e = CostoPersonale(p, conn()).calcola(c.dal, c.al);
            ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
            ASSERT_TRUE(e.totali);
            const QStringList a1 = riga(e.tabella, u"A1"_s);
            ASSERT_EQ(a1.size(), kColonneCosto);
            EXPECT_EQ((QStringList{a1[1], a1[2], a1[3], a1[4], a1[5], a1[12]}), c.a1);
            const QStringList c2 = riga(e.tabella, u"C2"_s, c.voltaC2);
            ASSERT_EQ(c2.size(), kColonneCosto);
            EXPECT_EQ((QStringList{c2[3], c2[4], c2[5], c2[12]}), c.c2);
            EXPECT_EQ(riga(e.tabella, u"D3"_s).value(3), QString::fromLatin1(c.d3));
            EXPECT_EQ(e.totali->tottempo, QString::fromLatin1(c.tottempo));
            if (c.totcosti) {
                EXPECT_EQ(e.totali->totcosti, QString::fromLatin1(c.totcosti));
                EXPECT_EQ(e.totali->totcostitot, QString::fromLatin1(c.totcosti));
                EXPECT_EQ(a1.mid(13, 3), (QStringList{QString(), QString(), QString()}));
            }
        }
    }
}

// Nothing to cost and no cost file: only the rows that stand in every run.
TEST_P(CostoVecchiDb, SenzaDatiSoloLeRigheFisse)
{
    for (const char16_t *tabella : {u"KQ06_OPERATORI", u"KQ24_CTIME", u"KQ02_PEZZE", u"KQ25_PIANIFICA"})
        exec(u"DELETE FROM "_s + QString::fromUtf16(tabella));
    QFile::remove(m_folder->file(u"qzbi.ini"_s));
    const QString uguali = QString(67, u'='), asterischi = QString(40, u'*');
    const QStringList attese{u"nome"_s, u" "_s,           uguali,   u"reparto: 1"_s, QString(), asterischi,
                             u"PERSONALE: "_s, QString(), QString(), u"altre voci"_s, asterischi, u"TOTALE: "_s};
    for (const ProfiloCosto &p : {ProfiloCosto::Periodo(), ProfiloCosto::MeseVecchio(), ProfiloCosto::PeriodoVecchio(), ProfiloCosto::Interattivo()}) {
        const EsitoCosto e = calcola(p);
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        QStringList nomi;
        for (int r = 0; r < e.tabella.righe(); ++r)
            nomi << e.tabella.testo(0, r);
        EXPECT_EQ(nomi, attese) << qPrintable(p.nome);
        for (int k = 1; k < kColonneCosto; ++k)
            EXPECT_EQ(e.tabella.lunghezza(k), int(attese.size())) << qPrintable(p.nome) << " " << k;
        const QStringList reparto1 = riga(e.tabella, u"reparto: 1"_s);
        EXPECT_EQ(reparto1.mid(12, 5), (QStringList{u"0"_s, QString(), QString(), QString(), u"0,00"_s}));
        EXPECT_EQ(riga(e.tabella, u"TOTALE: "_s).value(16), u"0,00"_s);
        if (e.totali) {
            EXPECT_EQ(e.totali->tottempo, u"0"_s);
            EXPECT_EQ(e.totali->totcosti, u"0,00"_s);
            EXPECT_EQ(e.totali->totcostitot, u"0,00"_s);
        }
    }
}

// Operators without a code, of department 1 and 2: the pieces of the empty
// code are theirs, for the piece times of department 1 and for the piece
// minutes taken off the clock in department 2 (both sort first in their block).
TEST_P(CostoVecchiDb, SenzaCodiceLePezzeSenzaCodice)
{
    for (const auto &[reparto, badge] : {std::pair{u"1"_s, u"00009"_s}, std::pair{u"2"_s, u"00010"_s}}) {
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
             "KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO5) VALUES (NULL, ?, ?, 1, 1, 1, 0)"_s,
             {reparto, badge});
        exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES (?, ?, 500)"_s,
             {badge, DbValue(QDate(2025, 1, 6))});
    }
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES ('2500098', 1, 0, ?, '', 6000, 600)"_s,
         {DbValue(QDate(2025, 1, 6))});
    const auto rigaA = [](const TabellaCosto &t, int r) {
        QStringList l;
        for (int c = 0; c < kColonneCosto; ++c)
            l << t.testo(c, r).trimmed();
        return l;
    };
    for (const ProfiloCosto &p : {ProfiloCosto::MeseVecchio(), ProfiloCosto::PeriodoVecchio(), ProfiloCosto::Interattivo()}) {
        const EsitoCosto e = calcola(p);
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        const TabellaCosto &t = e.tabella;
        EXPECT_EQ(rigaA(t, 1), (QStringList{QString(), u"10"_s, u"100"_s, u"480"_s, u"20"_s, u"0"_s, u"1"_s, u"1"_s,
                                            u"1"_s, u"480,00"_s, u"20,00"_s, u"0,00"_s, u"500"_s, u"96,00"_s,
                                            u"4,00"_s, u"0,00"_s, u"500,00"_s}))
            << qPrintable(p.nome);
        int reparto1 = -1;
        for (int r = 0; r < t.righe() && reparto1 < 0; ++r)
            if (t.testo(0, r) == u"reparto: 1"_s)
                reparto1 = r;
        ASSERT_GT(reparto1, 0);
        // 500 clocked, 110 on pieces: 370 ordinary, 20 overtime, 390 paid.
        EXPECT_EQ(rigaA(t, reparto1 + 2), (QStringList{QString(), QString(), QString(), u"370"_s, u"20"_s, u"0"_s,
                                                       u"1"_s, u"1"_s, u"1"_s, u"370,00"_s, u"20,00"_s, u"0,00"_s,
                                                       u"390"_s, u"94,87"_s, u"5,13"_s, u"0,00"_s, u"390,00"_s}))
            << qPrintable(p.nome);
    }
}

// An operator of department 1 on the form's own run: the piece seconds
// become whole minutes, halves to the even one; one clocked minute on a
// weekday, a Saturday and a Sunday at 0,333 a minute costs 0,33 in each
// column, 0,99 in all (the costs as shown, not 1,00), a third each.
TEST_P(CostoVecchiDb, MinutiECostiDiUnaRigaDelForm)
{
    exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
         "KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO5) VALUES ('N1', '1', '00077', ?, ?, ?, 0)"_s,
         {*Amount::fromDecimalString(u"0.333"_s), *Amount::fromDecimalString(u"0.333"_s),
          *Amount::fromDecimalString(u"0.333"_s)});
    for (int giorno : {8, 11, 12})
        exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('00077', ?, 1)"_s,
             {DbValue(QDate(2025, 1, giorno))});
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES ('2500077', 1, 0, ?, 'N1', 0, 0)"_s,
         {DbValue(QDate(2025, 1, 8))});
    const struct {
        const char *secondi;
        const char *minuti;
    } casi[] = {{"30", "0"}, {"89", "1"}, {"90", "2"},  {"91", "2"},
                {"150", "2"}, {"210", "4"}, {"89.9999", "1"}}; // 1,4999983: rounded once
    for (const auto &c : casi) {
        const Amount secondi = *Amount::fromDecimalString(QString::fromLatin1(c.secondi));
        exec(u"UPDATE KQ02_PEZZE SET KQ02_TEMPO_NET = ?, KQ02_TEMPO_LAV = ? WHERE KQ02_COD_NUMERO_KQ01 = '2500077'"_s,
             {secondi, secondi});
        const EsitoCosto e = calcola(ProfiloCosto::Interattivo());
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        const QStringList n1 = riga(e.tabella, u"N1"_s);
        ASSERT_EQ(n1.size(), kColonneCosto) << c.secondi;
        EXPECT_EQ(n1.mid(1, 2), (QStringList{QString::fromLatin1(c.minuti), QString::fromLatin1(c.minuti)}))
            << c.secondi;
        EXPECT_EQ(n1.mid(3, 3), (QStringList{u"1"_s, u"1"_s, u"1"_s})) << c.secondi;
        EXPECT_EQ(n1.mid(9, 8), (QStringList{u"0,33"_s, u"0,33"_s, u"0,33"_s, u"3"_s, u"33,33"_s, u"33,33"_s,
                                             u"33,33"_s, u"0,99"_s}))
            << c.secondi;
    }
}

// The cells carry what they show: a cost of 0,3333 x 7 minutes shows 2,33;
// clocked minutes with a fraction are whole minutes after every day (480,3
// twice is 960, with no overtime), and 480,7 on a weekday is 480 ordinary
// and 1 overtime of 481 paid; the department adds the costs as shown:
// 2,33 + 2,33 + 319,97 + 159,98 = 484,61, where the unrounded products
// would give 484,62. A share is the quotient rounded once: 5.001 Sunday
// minutes of 10.001 are 50,004999..., 50,00 (not 50,0050 and then 50,01).
TEST_P(CostoVecchiDb, CelleArrotondateAdOgniScrittura)
{
    for (const char16_t *tabella : {u"KQ06_OPERATORI", u"KQ24_CTIME", u"KQ02_PEZZE", u"KQ25_PIANIFICA"})
        exec(u"DELETE FROM "_s + QString::fromUtf16(tabella));
    const Amount tariffa = *Amount::fromDecimalString(u"0.3333"_s);
    for (const auto &[codice, badge] : {std::pair{"P1", "00091"}, {"P2", "00092"}, {"P3", "00093"}, {"P4", "00094"}})
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
             "KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO5) VALUES (?, '1', ?, ?, ?, ?, 0)"_s,
             {QString::fromLatin1(codice), QString::fromLatin1(badge), tariffa, tariffa, tariffa});
    // No rates: the shares alone, the costs of the department as they were.
    exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO5) "
         "VALUES ('P5', '1', '00095', 0)"_s);
    const struct {
        const char *badge;
        int giorno;
        const char *minuti;
    } timbrature[] = {{"00091", 8, "7"},     {"00092", 8, "7"},    {"00093", 6, "480.3"},
                      {"00093", 7, "480.3"}, {"00094", 9, "480.7"}, {"00095", 11, "5000"},
                      {"00095", 12, "5001"}};
    for (const auto &t : timbrature)
        exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES (?, ?, ?)"_s,
             {QString::fromLatin1(t.badge), DbValue(QDate(2025, 1, t.giorno)),
              *Amount::fromDecimalString(QString::fromLatin1(t.minuti))});
    for (const ProfiloCosto &p :
         {ProfiloCosto::MeseVecchio(), ProfiloCosto::PeriodoVecchio(), ProfiloCosto::Interattivo()}) {
        const EsitoCosto e = calcola(p);
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        EXPECT_EQ(riga(e.tabella, u"P1"_s).value(9), u"2,33"_s) << qPrintable(p.nome);
        EXPECT_EQ(riga(e.tabella, u"P2"_s).value(16), u"2,33"_s) << qPrintable(p.nome);
        EXPECT_EQ(riga(e.tabella, u"reparto: 1"_s).value(9), u"484,61"_s) << qPrintable(p.nome);
        const QStringList p3 = riga(e.tabella, u"P3"_s), p4 = riga(e.tabella, u"P4"_s);
        EXPECT_EQ((QStringList{p3.value(3), p3.value(4), p3.value(5), p3.value(12)}),
                  (QStringList{u"960"_s, u"0"_s, u"0"_s, u"960"_s}))
            << qPrintable(p.nome);
        EXPECT_EQ((QStringList{p4.value(3), p4.value(4), p4.value(5), p4.value(12)}),
                  (QStringList{u"480"_s, u"1"_s, u"0"_s, u"481"_s}))
            << qPrintable(p.nome);
        EXPECT_EQ(riga(e.tabella, u"P5"_s).mid(13, 3), (QStringList{u"0,00"_s, u"50,00"_s, u"50,00"_s}))
            << qPrintable(p.nome);
    }
}

// The other cost items in section order, a blank row where the first digit
// of the section changes, but never before the first group after "000":
// items of the 0 group leave it where it was, and a section whose
// description is blank neither lists nor moves it.
TEST_P(CostoVecchiDb, AltreVociRaggruppatePerSezione)
{
    const struct {
        std::vector<const char *> sezioni; // "210 " (a blank after): a blank description
        QStringList righe;                 // column 0 of the rows listed, "" a blank row
    } casi[] = {
        {{"110", "120", "510", "520"}, {u"V110"_s, u"V120"_s, QString(), u"V510"_s, u"V520"_s}},
        {{"001", "110", "205"}, {u"V001"_s, u"V110"_s, QString(), u"V205"_s}},
        {{"000", "110"}, {u"V000"_s, u"V110"_s}},
        {{"110", "210 ", "220"}, {u"V110"_s, QString(), u"V220"_s}},
        {{"005", "120", "130", "310"}, {u"V005"_s, u"V120"_s, u"V130"_s, QString(), u"V310"_s}},
        {{"310", "311"}, {u"V310"_s, u"V311"_s}},
        // The first and the last section; 999 still finds "000" remembered.
        {{"000", "999"}, {u"V000"_s, u"V999"_s}},
    };
    for (const auto &c : casi) {
        QByteArray ini;
        for (const char *s : c.sezioni) {
            const QByteArray sezione = QByteArray(s).trimmed();
            const bool vuota = QByteArray(s).endsWith(' ');
            ini += "[" + sezione + "]\r\nDescrizione=" + (vuota ? QByteArray("   ") : "V" + sezione) +
                   "\r\nUM=PZ\r\nVALUNI=1\r\n";
        }
        m_folder->write(u"qzbi.ini"_s, ini);
        for (const ProfiloCosto &p :
             {ProfiloCosto::Periodo(), ProfiloCosto::MeseVecchio(), ProfiloCosto::PeriodoVecchio(), ProfiloCosto::Interattivo()}) {
            const EsitoCosto e = calcola(p);
            ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
            QStringList righe;
            bool dentro = false;
            for (int r = 0; r < e.tabella.righe(); ++r) {
                const QString nome = e.tabella.testo(0, r);
                if (nome.startsWith(u'*') && dentro)
                    break;
                if (dentro)
                    righe << nome.trimmed();
                dentro = dentro || nome == u"altre voci"_s;
            }
            // The period run values the file only up to section 899.
            QStringList attese = c.righe;
            if (p.ultimaVoce < 999)
                attese.removeAll(u"V999"_s);
            EXPECT_EQ(righe, attese) << qPrintable(p.nome) << " " << c.sezioni.front();
        }
    }
}

// The unit value of an item, read with all its decimals. One of a known unit
// that is empty or no number cannot be priced: the older routines, the month
// runs and the form's own run stop and say which item of which file; the period run costs it nothing
// (its totals go on to the matrix as they always have). An unknown unit never
// reads its value. The days not planned are the days worked less the planned
// ones (6 and 3 in the week), below zero when more days were planned: the
// cost then lowers the total.
TEST_P(CostoVecchiDb, ValoreUnitarioDelleVoci)
{
    const struct {
        const char *um, *valuni;
        bool senzaPrezzo; // the item cannot be priced
        const char *costo; // column 16 of the item in the runs that go on
        const char *quantita = nullptr; // column 11, where it matters
        int piuPrevisti = 0;            // planned days added to the week's 3
        bool senzaMetri = false;        // no piece of the week holds its gross metres
    } casi[] = {
        {"MT", "", true, "0,00"},
        {"MT", "dieci", true, "0,00"},
        {"MT", "0,5", false, "550,00"}, // 1.100 metres
        {"MT", "0,00123", false, "1,35"}, // not 0,0012 x 1.100
        {"MT", "0,01234090909", false, "13,57"}, // 13,574999999: rounded once, not 13,5750 first
        {"XX", "", false, ""},
        // A unit is its code as written: in lower case it is none; blanks around it do not count.
        {"mt", "0,5", false, ""},
        {" MT ", "0,5", false, "550,00", "1.100,00"},
        // The week's 11 pieces and TARNO's, whose department is Null: counted.
        {"PZ", "1", false, "12,00", "12,00"},
        // Written with the thousands mark, or with blanks around it.
        {"MT", "1.000,5", false, "1.100.550,00"},
        {"MT", " 0,5 ", false, "550,00"},
        {"GNL", "40", false, "120,00", "3,00"},
        {"GNL", "40", false, "-80,00", "-2,00", 5},
        // Metres none of the pieces measured price nothing, and an item that
        // cannot be priced still stops the runs that stop on it.
        {"MT", "0,5", false, "", "", 0, true},
        {"MT", "dieci", true, "", "", 0, true},
    };
    exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = KQ02_COD_PROG"_s); // pieces count by their number
    for (const auto &c : casi) {
        exec(c.senzaMetri ? u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL"_s
                          : u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = CASE WHEN KQ02_COD_NUMERO_KQ01 = '2500099' "
                            "THEN 0 ELSE 100 END"_s);
        exec(u"DELETE FROM KQ25_PIANIFICA WHERE KQ25_DATA = ?"_s, {DbValue(QDate(2025, 1, 10))});
        for (int i = 0; i < c.piuPrevisti; ++i)
            exec(u"INSERT INTO KQ25_PIANIFICA (KQ25_DATA) VALUES (?)"_s, {DbValue(QDate(2025, 1, 10))});
        const QByteArray voce = "[510]\r\nDescrizione=Energia\r\nUM=" + QByteArray(c.um) + "\r\nVALUNI="
                                + QByteArray(c.valuni) + "\r\n";
        m_folder->write(u"qzbi.ini"_s, voce);
        m_folder->write(u"qzbiAP.ini"_s, voce); // last year's file, for the previous-year month
        for (const ProfiloCosto &p :
             {ProfiloCosto::Periodo(), ProfiloCosto::MeseVecchio(), ProfiloCosto::PeriodoVecchio(), ProfiloCosto::Interattivo(),
              ProfiloCosto::Mese(), ProfiloCosto::MeseAP()}) {
            SCOPED_TRACE(std::string(p.nome.toStdString()) + " " + c.um + " '" + c.valuni + "'");
            const EsitoCosto e = calcola(p);
            if (c.senzaPrezzo && p.nome != u"Periodo"_s) {
                // The item named with its file: the month of the year before
                // is priced by last year's file, which the cost editor never shows.
                EXPECT_EQ(e.errore, u"Calcolo del costo del personale interrotto: non è stato possibile leggere "
                                    "il valore unitario della voce 510 del file dei costi %1."_s
                                        .arg(QDir::toNativeSeparators(m_folder->file(p.fileCosti))));
                EXPECT_FALSE(e.totali);
                continue;
            }
            ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
            int riga = -1;
            for (int r = 0; r < e.tabella.righe(); ++r)
                if (e.tabella.testo(0, r) == u"Energia"_s)
                    riga = r;
            ASSERT_GE(riga, 0);
            EXPECT_EQ(e.tabella.testo(16, riga).trimmed(), QString::fromLatin1(c.costo));
            if (c.quantita) {
                EXPECT_EQ(e.tabella.testo(11, riga).trimmed(), QString::fromLatin1(c.quantita));
            }
            // The grand total is the personnel cost and the items' costs.
            int personale = -1, totale = -1;
            for (int r = 0; r < e.tabella.righe(); ++r) {
                if (e.tabella.testo(0, r) == u"PERSONALE: "_s)
                    personale = r;
                if (e.tabella.testo(0, r) == u"TOTALE: "_s)
                    totale = r;
            }
            ASSERT_GE(personale, 0);
            ASSERT_GE(totale, 0);
            EXPECT_EQ(e.tabella.valore(16, totale), e.tabella.valore(16, personale) + e.tabella.valore(16, riga));
        }
    }
}

// The older period run and the form's own run with one operator more, case
// by case: where his rows stand, and the last of them (columns 3, 4, 5, 12,
// the shares and the row total). Of departments 2 to 9 without clock rows, the piece minutes are
// taken off nothing and show below zero, and so do negative fixed minutes;
// a split below zero or of nothing leaves the shares empty, in the
// operator's row and in his department's. A department of no number is
// listed among the operators paid on their pieces only, 999 nowhere, and
// "1 " is department 1. Two Sunday minutes at 0,0125 cost 0,025: 0,03.
// Pieces that carry his code in another case and with blanks after it are
// still his, as the text columns compare them.
TEST_P(CostoVecchiDb, UnOperatoreInPiuRepartoPerReparto)
{
    const struct {
        const char *codice, *reparto, *costo5; // costo5 null: Null
        int secondiLunedi;                     // his pieces on Monday 6
        int minutiDomenica;                    // his clock row on Sunday 12
        const char *tariffa;
        int volte; // rows with his name
        QStringList ultima;
        const char16_t *subtotale; // his department's subtotal row, or none
        const char16_t *testoTariffa = nullptr; // columns 6 to 8, where it matters
        const char *codicePezze = nullptr;      // his code as his pieces carry it, when not the same
    } casi[] = {
        {"G5", "5", nullptr, 6000, 0, "1", 2,
         {u"-110"_s, u"0"_s, u"0"_s, u"-110"_s, QString(), QString(), QString(), u"-110,00"_s}, u"reparto: 5"},
        {"GA", "A", "0", 6000, 0, "1", 1,
         {u"110"_s, u"0"_s, u"0"_s, u"110"_s, u"100,00"_s, u"0,00"_s, u"0,00"_s, u"110,00"_s}, nullptr},
        {"GE", "", "0", 6000, 0, "1", 1,
         {u"110"_s, u"0"_s, u"0"_s, u"110"_s, u"100,00"_s, u"0,00"_s, u"0,00"_s, u"110,00"_s}, nullptr},
        {"G9", "9", "-1", 0, 0, "1", 1,
         {u"-5"_s, u"0"_s, u"0"_s, u"0"_s, QString(), QString(), QString(), u"-5,00"_s}, u"reparto: 9"},
        {"G999", "999", "0", 6000, 0, "1", 0, {}, nullptr},
        // A department written with a leading zero, or past 99, has no block of its own.
        {"G02", "02", "0", 6000, 0, "1", 1,
         {u"110"_s, u"0"_s, u"0"_s, u"110"_s, u"100,00"_s, u"0,00"_s, u"0,00"_s, u"110,00"_s}, nullptr},
        {"G100", "100", "0", 6000, 0, "1", 1,
         {u"110"_s, u"0"_s, u"0"_s, u"110"_s, u"100,00"_s, u"0,00"_s, u"0,00"_s, u"110,00"_s}, nullptr},
        // A code with an apostrophe in it still finds his pieces in both blocks.
        {"G'5", "5", nullptr, 6000, 0, "1", 2,
         {u"-110"_s, u"0"_s, u"0"_s, u"-110"_s, QString(), QString(), QString(), u"-110,00"_s}, u"reparto: 5"},
        {"G1", "1 ", "0", 0, 0, "1", 1,
         {u"0"_s, u"0"_s, u"0"_s, u"0"_s, QString(), QString(), QString(), u"0,00"_s}, nullptr},
        {"G4", "4", "0", 0, 2, "0.0125", 1,
         {u"0"_s, u"0"_s, u"2"_s, u"2"_s, u"0,00"_s, u"0,00"_s, u"100,00"_s, u"0,03"_s}, u"reparto: 4"},
        // A split still above zero with a cell below it: shares below 0 and past 100.
        {"GN", "5", "0", 6000, 300, "1", 2,
         {u"-110"_s, u"0"_s, u"300"_s, u"190"_s, u"-57,89"_s, u"0,00"_s, u"157,89"_s, u"190,00"_s}, u"reparto: 5"},
        // On fixed hours the week is five days of 480 and his Sunday clock
        // counts for nothing: no paid time, every share ordinary.
        {"GF", "6", "480", 0, 300, "1", 1,
         {u"2.400"_s, u"0"_s, u"0"_s, u"0"_s, u"100,00"_s, u"0,00"_s, u"0,00"_s, u"2.400,00"_s}, u"reparto: 6"},
        // A rate is shown as it is, without grouping and with every decimal
        // it has; a negative one costs below zero and is kept so.
        {"G6", "6", "0", 0, 3, "1000", 1,
         {u"0"_s, u"0"_s, u"3"_s, u"3"_s, u"0,00"_s, u"0,00"_s, u"100,00"_s, u"3.000,00"_s}, u"reparto: 6", u"1000"},
        {"G7", "7", "0", 0, 7, "0.3333", 1,
         {u"0"_s, u"0"_s, u"7"_s, u"7"_s, u"0,00"_s, u"0,00"_s, u"100,00"_s, u"2,33"_s}, u"reparto: 7", u"0,3333"},
        // A cost past a million keeps every thousands point and two decimals.
        {"GM", "7", "0", 0, 1, "1234567.8912", 1,
         {u"0"_s, u"0"_s, u"1"_s, u"1"_s, u"0,00"_s, u"0,00"_s, u"100,00"_s, u"1.234.567,89"_s}, u"reparto: 7",
         u"1234567,8912"},
        {"G8", "8", "0", 0, 2, "-0.5", 1,
         {u"0"_s, u"0"_s, u"2"_s, u"2"_s, u"0,00"_s, u"0,00"_s, u"100,00"_s, u"-1,00"_s}, u"reparto: 8", u"-0,5"},
        {"GB", "5", "0", 6000, 300, "1", 2,
         {u"-110"_s, u"0"_s, u"300"_s, u"190"_s, u"-57,89"_s, u"0,00"_s, u"157,89"_s, u"190,00"_s}, u"reparto: 5",
         nullptr, "gb  "},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        const Amount tariffa = *Amount::fromDecimalString(QString::fromLatin1(c.tariffa));
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
             "KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO5) VALUES (?, ?, '00055', ?, ?, ?, ?)"_s,
             {QString::fromLatin1(c.codice), QString::fromLatin1(c.reparto), tariffa, tariffa, tariffa,
              c.costo5 ? DbValue(*Amount::fromDecimalString(QString::fromLatin1(c.costo5))) : DbValue()});
        if (c.secondiLunedi)
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES ('2500055', 1, 0, ?, ?, ?, ?)"_s,
                 {DbValue(QDate(2025, 1, 6)), QString::fromLatin1(c.codicePezze ? c.codicePezze : c.codice),
                  c.secondiLunedi, c.secondiLunedi});
        if (c.minutiDomenica)
            exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('00055', ?, ?)"_s,
                 {DbValue(QDate(2025, 1, 12)), c.minutiDomenica});
        // The form's own run lists the same blocks the same way.
        QList<std::pair<QString, EsitoCosto>> esiti;
        for (const ProfiloCosto &p : {ProfiloCosto::PeriodoVecchio(), ProfiloCosto::Interattivo()})
            esiti.append({p.nome, calcola(p)});
        exec(u"DELETE FROM KQ06_OPERATORI WHERE KQ06_BADGE = '00055'"_s);
        exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2500055'"_s);
        exec(u"DELETE FROM KQ24_CTIME WHERE KQ24_BADGE = '00055'"_s);
        for (const auto &[profilo, e] : esiti) {
            SCOPED_TRACE(qPrintable(profilo));
            ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
            const TabellaCosto &t = e.tabella;
            int volte = 0;
            for (int r = 0; r < t.righe(); ++r)
                volte += t.testo(0, r) == QString::fromLatin1(c.codice) ? 1 : 0;
            EXPECT_EQ(volte, c.volte);
            for (int k = 1; k < kColonneCosto; ++k)
                EXPECT_EQ(t.lunghezza(k), t.righe()) << k;
            if (c.volte > 0) {
                const QStringList r = riga(t, QString::fromLatin1(c.codice), c.volte);
                ASSERT_EQ(r.size(), kColonneCosto);
                EXPECT_EQ((QStringList{r[3], r[4], r[5], r[12], r[13], r[14], r[15], r[16]}), c.ultima);
                if (c.testoTariffa) {
                    const QString tariffa = QString::fromUtf16(c.testoTariffa);
                    EXPECT_EQ(r.mid(6, 3), (QStringList{tariffa, tariffa, tariffa}));
                }
            }
            if (c.subtotale) {
                const QStringList s = riga(t, QString::fromUtf16(c.subtotale));
                ASSERT_EQ(s.size(), kColonneCosto);
                EXPECT_EQ((QStringList{s[3], s[4], s[5], s[12], s[13], s[14], s[15], s[16]}), c.ultima);
            }
        }
    }
}

// Two operators carrying one badge are each paid the whole clock of it: a
// second badge 00001 in department 1 has A1's week (no declared overtime
// here), a second 00003 in department 5, with no pieces of his own, the
// clock of C2 before C2's piece minutes come off.
TEST_P(CostoVecchiDb, UnBadgeDiDueOperatori)
{
    const struct {
        const char *codice, *reparto, *badge;
        QStringList minuti; // columns 3, 4, 5 and 12 of each of the two
        const char *altro;  // the badge's first holder, where his row is the same
    } casi[] = {
        {"A1BIS", "1", "00001", {u"1.470"_s, u"340"_s, u"200"_s, u"2.010"_s}, "A1"},
        {"C5", "5", "00003", {u"1.440"_s, u"540"_s, u"0"_s, u"1.980"_s}, nullptr},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
             "KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO5) VALUES (?, ?, ?, 1, 1, 1, 0)"_s,
             {QString::fromLatin1(c.codice), QString::fromLatin1(c.reparto), QString::fromLatin1(c.badge)});
        for (const ProfiloCosto &p :
             {ProfiloCosto::MeseVecchio(), ProfiloCosto::PeriodoVecchio(), ProfiloCosto::Interattivo()}) {
            const EsitoCosto e = calcola(p);
            ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
            for (const char *nome : {c.codice, c.altro}) {
                if (!nome)
                    continue;
                const QStringList r = riga(e.tabella, QString::fromLatin1(nome));
                ASSERT_EQ(r.size(), kColonneCosto) << nome << " " << qPrintable(p.nome);
                EXPECT_EQ((QStringList{r[3], r[4], r[5], r[12]}), c.minuti) << nome << " " << qPrintable(p.nome);
            }
        }
        exec(u"DELETE FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 = ?"_s, {QString::fromLatin1(c.codice)});
    }
}

// The form's own run lists a department's operators by code whatever the
// engine's collation: letters in any case side by side, digits as text
// ("A10" before "A2"), and a code that is Null first, shown empty.
TEST_P(CostoVecchiDb, OrdineDegliOperatoriDiUnReparto)
{
    const struct {
        const char *reparto;
        const char16_t *fine; // the row that closes the block
        std::vector<const char *> codici; // null: a Null code
        QStringList nomi;
    } casi[] = {
        {"1", u" ", {"b2", "A10", nullptr, "a2"}, {u""_s, u"A1"_s, u"A10"_s, u"A2"_s, u"B1"_s, u"B2"_s}},
        {"5", u"reparto: 5", {"b3", "A9", "A10", nullptr, "a2"}, {u""_s, u"A10"_s, u"A2"_s, u"A9"_s, u"B3"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.reparto);
        for (const char *codice : c.codici)
            exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
                 "KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO5) VALUES (?, ?, '00066', 1, 1, 1, 0)"_s,
                 {codice ? DbValue(QString::fromLatin1(codice)) : DbValue(), QString::fromLatin1(c.reparto)});
        const EsitoCosto e = calcola(ProfiloCosto::Interattivo());
        exec(u"DELETE FROM KQ06_OPERATORI WHERE KQ06_BADGE = '00066'"_s);
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        const TabellaCosto &t = e.tabella;
        int fine = -1;
        for (int r = 0; r < t.righe(); ++r)
            if (t.testo(0, r) == QString::fromUtf16(c.fine))
                fine = r;
        ASSERT_GT(fine, 0);
        // The operator rows are those with a rate, back to the block's start.
        QStringList nomi;
        for (int r = fine - 1; r >= 1; --r) {
            const QString tariffa = t.testo(6, r).trimmed();
            if (tariffa.startsWith(u'='))
                continue;
            if (tariffa.isEmpty())
                break;
            nomi.prepend(t.testo(0, r));
        }
        EXPECT_EQ(nomi, c.nomi);
    }
}

// The totals of the older period run on one operator of department 1 at
// 2,5, 0,5 and 0,5 a minute: 480 minutes on Monday (1.200,00), 601 on
// Saturday (300,50), 199 on Sunday (99,50), and one planned day at 400,25.
// The personnel cost is 1.600,00, the Sunday cost in it; with the item the
// total cost is 2.000,25.
TEST_P(CostoVecchiDb, TotaliDelPersonaleEDelleVoci)
{
    for (const char16_t *tabella : {u"KQ06_OPERATORI", u"KQ24_CTIME", u"KQ02_PEZZE", u"KQ25_PIANIFICA"})
        exec(u"DELETE FROM "_s + QString::fromUtf16(tabella));
    exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
         "KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO5) VALUES ('T1', '1', '00061', ?, ?, ?, 0)"_s,
         {*Amount::fromDecimalString(u"2.5"_s), *Amount::fromDecimalString(u"0.5"_s),
          *Amount::fromDecimalString(u"0.5"_s)});
    for (const auto &[giorno, minuti] : {std::pair{6, 480}, {11, 601}, {12, 199}})
        exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('00061', ?, ?)"_s,
             {DbValue(QDate(2025, 1, giorno)), minuti});
    exec(u"INSERT INTO KQ25_PIANIFICA (KQ25_DATA) VALUES (?)"_s, {DbValue(QDate(2025, 1, 8))});
    m_folder->write(u"qzbi.ini"_s, "[110]\r\nDescrizione=Affitto\r\nUM=GG\r\nVALUNI=400,25\r\n");
    const EsitoCosto e = calcola(ProfiloCosto::PeriodoVecchio());
    ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
    ASSERT_TRUE(e.totali);
    const QStringList personale = riga(e.tabella, u"PERSONALE: "_s);
    ASSERT_EQ(personale.size(), kColonneCosto);
    EXPECT_EQ(personale.mid(1, 16),
              (QStringList{u"0"_s, u"0"_s, u"480"_s, u"601"_s, u"199"_s, QString(), QString(), QString(),
                           u"1.200,00"_s, u"300,50"_s, u"99,50"_s, u"1.280"_s, QString(), QString(), QString(),
                           u"1.600,00"_s}));
    EXPECT_EQ(riga(e.tabella, u"Affitto"_s).value(16), u"400,25"_s);
    EXPECT_EQ(riga(e.tabella, u"TOTALE: "_s).value(16), u"2.000,25"_s);
    EXPECT_EQ(e.totali->tottempo, u"1.280"_s);
    EXPECT_EQ(e.totali->totcosti, u"1.600,00"_s);
    EXPECT_EQ(e.totali->totcostitot, u"2.000,25"_s);
}

// The form's own run on an operator whose pieces of the week record no net
// or no gross time: among the operators paid on their pieces the time none
// of them recorded shows no minutes, not 0 as if measured, and a sum of the
// pieces that did record it shows that sum; the paid minutes still come
// from the gross seconds of the day. So in department 1, where no piece at
// all is 0 minutes inspected.
TEST_P(CostoVecchiDb, TempiNonRegistratiNessunMinuto)
{
    const struct {
        const char *nome;
        const char *reparto;
        QList<std::pair<DbValue, DbValue>> pezze; // net, gross seconds on Monday 6
        QStringList attese;                       // columns 1, 2 and 12 of his first row
        QStringList reparto1;                     // columns 1 and 2 of "reparto: 1"
    } casi[] = {
        {"no time at all", "4", {{DbValue(), DbValue()}}, {QString(), QString(), u"0"_s}, {u"1.013"_s, u"1.880"_s}},
        {"no net time", "4", {{DbValue(), 6000}}, {QString(), u"100"_s, u"110"_s}, {u"1.013"_s, u"1.980"_s}},
        {"no gross time", "4", {{6000, DbValue()}}, {u"100"_s, QString(), u"0"_s}, {u"1.113"_s, u"1.880"_s}},
        {"one piece of two with its net time",
         "4",
         {{600, 3000}, {DbValue(), 3000}},
         {u"10"_s, u"100"_s, u"110"_s},
         {u"1.023"_s, u"1.980"_s}},
        {"department 1", "1", {{DbValue(), DbValue()}}, {QString(), QString(), u"0"_s}, {u"1.013"_s, u"1.880"_s}},
        {"department 1, no net time",
         "1",
         {{DbValue(), 6000}},
         {QString(), u"100"_s, u"0"_s},
         {u"1.013"_s, u"1.980"_s}},
        {"department 1, no piece", "1", {}, {u"0"_s, u"0"_s, u"0"_s}, {u"1.013"_s, u"1.880"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
             "KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO5) VALUES ('N4', ?, '00401', 1, 1, 1, 0)"_s,
             {QString::fromLatin1(c.reparto)});
        int prog = 0;
        for (const auto &[netto, lordo] : c.pezze)
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES ('2500401', ?, 0, ?, 'N4', ?, ?)"_s,
                 {++prog, DbValue(QDate(2025, 1, 6)), lordo, netto});
        const EsitoCosto e = calcola(ProfiloCosto::Interattivo());
        exec(u"DELETE FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 = 'N4'"_s);
        exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2500401'"_s);
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        const QStringList r = riga(e.tabella, u"N4"_s);
        ASSERT_EQ(r.size(), kColonneCosto);
        EXPECT_EQ((QStringList{r[1], r[2], r[12]}), c.attese);
        // The department's total adds the minutes that are there.
        EXPECT_EQ(riga(e.tabella, u"reparto: 1"_s).mid(1, 2), c.reparto1);
    }
}

TZ_INSTANTIATE_DB_TEST(CostoVecchiDb);

} // namespace
