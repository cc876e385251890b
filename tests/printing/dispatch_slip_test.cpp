// The packing-list slips reached from the print form: each code's query,
// runner and layout on the mill of the print tests, run on both engines,
// with the packaging data typed on the form.
#include "fixture_magazzino.h"

#include "printing/dispatch.h"
#include "reports/packinglist/registrazionepl.h"
#include "reports/packinglist/schemapl.h"
#include "reports/packinglist/slippl.h"
#include "support/golden.h"
#include "support/pdfpagine.h"

#include "core/formregistry.h"
#include "platform/report/document.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using stampe::Profilo;

// The items of one control in the dump, as "Kind data": bars and rules
// carry no text of their own.
QStringList voci(const rpt::Document &d, const QString &controllo)
{
    QStringList out;
    for (const QString &riga : rpt::dump(d).split(u'\n')) {
        if (!riga.endsWith(u'.' + controllo + u']'))
            continue;
        const QString t = riga.trimmed();
        const qsizetype q = t.indexOf(u'"');
        out << t.section(u' ', 0, 0) + (q < 0 ? QString() : u' ' + t.mid(q, t.lastIndexOf(u'"') - q + 1));
    }
    return out;
}

class DispatchSlipTest : public FixtureMagazzino {
protected:
    void SetUp() override
    {
        // The columns the slips read beside the print form's.
        reports::packinglist::registerPackingListSchema();
        FixtureMagazzino::SetUp();
        reports::packinglist::registerPackingListLayouts();
        riga(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, 1001}, {u"KQ12_NOTEMAG"_s, "Scaricare alla rampa 2"}});
        Query q(conn());
        // Stations, customer numbers and the stability values of the list's
        // work order; piece 101 carries three defect rows and a hidden one.
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_MACCHINA = 'S2', KQ02_NUMPEZCLI = 'C-101', KQ02_PESO = 12.5, "
                           "KQ02_ALTEZZA_P = 148, KQ02_TEST1 = '-1', KQ02_TEST2 = '0,5', KQ02_HOFFTC = '-2', "
                           "KQ02_HOFFTT = '1', KQ02_TEST3 = '3', KQ02_TEST4 = '2', KQ02_TEST5 = '1,5' "
                           "WHERE KQ02_NUM_PEZZA = 101"_s))
            << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_MACCHINA = 'S1' WHERE KQ02_NUM_PEZZA = 102"_s));
        for (auto [difetto, stato] : {std::pair{"BUC", "A"}, {"MAC", "A"}, {"BUC", "A"}, {"NOD", "N"}})
            riga(u"KQ03_DIFETTI"_s, {{u"KQ03_CODUNI"_s, 101},
                                     {u"KQ03_COD_NUMERO_KQ02"_s, "25000001"},
                                     {u"KQ03_DIFETTO_KQ08"_s, difetto},
                                     {u"KQ03_STATO"_s, stato}});
    }

    // The code's print on list `numero` of 2025, from query to document.
    std::unique_ptr<rpt::Report> stampa(const QString &codice, const QString &numero, const QByteArray &zerirad = {},
                                        Profilo profilo = Profilo::Completo)
    {
        m_folder->write(u"zerirad.ini"_s, zerirad);
        sel.setCampo(44, numero);
        sel.setCampo(70, u"Via Roma 1, Prato"_s);
        sel.setCampo(71, u"BRT"_s);
        sel.setCampo(72, u"Due colli"_s);
        sel.setCampo(73, u"21/03/2025"_s);
        const stampe::QueryStampa q = costruisci(codice, profilo);
        EXPECT_TRUE(q.ok()) << q.errore.toStdString();
        stampe::EsitoStampa esito;
        const stampe::Esecutore e = stampe::esecutoreDi(codice, profilo, sel, imp, q);
        auto l = stampe::preparaLayout(e, sel, q, esito);
        EXPECT_TRUE(l) << esito.errore.toStdString();
        if (!l)
            return l;
        l->env.now = [] { return QDateTime(QDate(2025, 3, 21), QTime(9, 5)); };
        const rpt::RunResult r = l->run();
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return l;
    }
};

TEST_P(DispatchSlipTest, OgniCodiceStampaLaSuaDistintaConIDatiDelModulo)
{
    const struct {
        const char *codice;
        const char *classe;
        const char *golden;
        QByteArray zerirad;
    } casi[] = {
        {"PLIMB", "actPLImb", "slip_plimb.txt", {}},
        {"PLBCO", "actPLBCode", "slip_plbco.txt", "[Zerirad]\r\nIdPezza=generale\r\n"},
        {"PLBCI", "actPLBCode", "slip_plbci.txt", {}},
        {"PLSTA", "actPLTest", "slip_plsta.txt", {}},
        {"PLSPE", "actPLSpe", "slip_plspe.txt", {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        const auto l = stampa(QString::fromLatin1(c.codice), u"1"_s, c.zerirad);
        ASSERT_TRUE(l);
        EXPECT_TRUE(FormRegistry::instance().hasLayout(QString::fromLatin1(c.classe)));
        EXPECT_NE(dynamic_cast<reports::packinglist::SlipPL *>(l.get()), nullptr);
        EXPECT_EQ(paginePdfDi(l->document()), l->document().pageCount());
        EXPECT_TRUE(confrontaGolden(percorsoGolden(u"printing"_s, QString::fromLatin1(c.golden)), rpt::dump(l->document())));
    }
}

TEST_P(DispatchSlipTest, NotaImballoSpedireENonSpedire)
{
    const auto l = stampa(u"PLIMB"_s, u"1"_s);
    ASSERT_TRUE(l);
    const rpt::Document &d = l->document();
    // List 1 holds piece 101; 102 and 103 of the same work order are free.
    EXPECT_EQ(rpt::texts(d, u"npezze"_s), QStringList{u"1"_s});
    EXPECT_EQ(rpt::texts(d, u"sped"_s), (QStringList{u"SPEDIRE: 1 pezze"_s, u"NON SPEDIRE: 2 pezze"_s}));
    EXPECT_EQ(rpt::texts(d, u"FPezza"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(rpt::texts(d, u"fldnaceur"_s), QStringList{u"Scaricare alla rampa 2"_s});
    // Piece 103 names no station: an empty entry ahead of the others.
    EXPECT_EQ(rpt::texts(d, u"specole"_s), QStringList{u", S1, S2"_s});
    EXPECT_EQ(rpt::texts(d, u"Field24"_s), QStringList{u"Via Roma 1, Prato"_s});
    EXPECT_EQ(rpt::texts(d, u"lnote"_s), QStringList{u"Due colli"_s});
    EXPECT_EQ(rpt::texts(d, u"dtsped"_s), QStringList{u"21/03/2025"_s});
    EXPECT_TRUE(voci(d, u"bcode1"_s).isEmpty());

    // With the barcode asked: the list's code, the stations line gone.
    const auto b = stampa(u"PLIMB"_s, u"1"_s, "[Varie]\r\nBCBolla=s\r\n");
    ASSERT_TRUE(b);
    EXPECT_EQ(voci(b->document(), u"bcode1"_s), QStringList{u"Barcode \"*250000001*\""_s});
    EXPECT_EQ(voci(b->document(), u"bcode2"_s), QStringList{u"Barcode \"*250000001*\""_s});
    EXPECT_TRUE(rpt::texts(b->document(), u"specole"_s).isEmpty());
}

// The group of free pieces counts every piece it lists: one without any
// list link as one linked to 0, however the two come one after the other.
TEST_P(DispatchSlipTest, NotaImballoGruppoSenzaCollegamento)
{
    const struct {
        const char *nome, *lista;
        std::vector<int> senzaCollegamento;
        QStringList pezze, sped;
    } casi[] = {
        {"list 2: its free piece has no link", "2", {}, {"1", "2"}, {"SPEDIRE: 1 pezze", "NON SPEDIRE: 1 pezze"}},
        {"list 1: free pieces linked to 0 and to nothing", "1", {103}, {"1", "2", "3"},
         {"SPEDIRE: 1 pezze", "NON SPEDIRE: 2 pezze"}},
        {"list 1: the one without a link first", "1", {102}, {"1", "2", "3"},
         {"SPEDIRE: 1 pezze", "NON SPEDIRE: 2 pezze"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_NUM_PEZZA IN (102, 103)"_s));
        for (int pezza : c.senzaCollegamento)
            ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = NULL WHERE KQ02_NUM_PEZZA = ?"_s, {pezza}));
        const auto l = stampa(u"PLIMB"_s, QString::fromLatin1(c.lista));
        ASSERT_TRUE(l);
        EXPECT_EQ(rpt::texts(l->document(), u"FPezza"_s), c.pezze);
        EXPECT_EQ(rpt::texts(l->document(), u"sped"_s), c.sped);
        EXPECT_EQ(rpt::texts(l->document(), u"npezze"_s), QStringList{u"1"_s});
    }
}

// Pieces stored without a global number are pieces all the same: the list's
// total and the ship and keep counts count them with the rows they print.
TEST_P(DispatchSlipTest, NotaImballoPezzeSenzaNumeroGlobale)
{
    const struct {
        const char *nome;
        int pezza;
        QStringList npezze, sped;
    } casi[] = {
        {"a piece of the list", 101, {"1"}, {"SPEDIRE: 1 pezze", "NON SPEDIRE: 2 pezze"}},
        {"a piece that stays", 103, {"1"}, {"SPEDIRE: 1 pezze", "NON SPEDIRE: 2 pezze"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = KQ02_COD_PROG + 100 "
                           "WHERE KQ02_COD_NUMERO_KQ01 = '25000001'"_s));
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_NUM_PEZZA = ?"_s, {c.pezza}));
        const auto l = stampa(u"PLIMB"_s, u"1"_s);
        ASSERT_TRUE(l);
        EXPECT_EQ(rpt::texts(l->document(), u"FPezza"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        EXPECT_EQ(rpt::texts(l->document(), u"npezze"_s), c.npezze);
        EXPECT_EQ(rpt::texts(l->document(), u"sped"_s), c.sped);
    }
}

// The shipping note counts a work order's pieces on the list, one stored
// without a global number too.
TEST_P(DispatchSlipTest, BollaDiSpedizionePezzeSenzaNumeroGlobale)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_NUM_PEZZA = 101"_s));
    const auto s = stampa(u"PLSPE"_s, u"1"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(rpt::texts(s->document(), u"Field22"_s), QStringList{u"25000001"_s});
    EXPECT_EQ(rpt::texts(s->document(), u"Field23"_s), QStringList{u"1"_s});
}

// The reduced print form prints the packaging data its own user typed,
// never those another form may still hold.
TEST_P(DispatchSlipTest, DallaFormaRidottaIDatiDellaForma)
{
    for (const char *codice : {"PLIMB", "PLSPE"}) {
        SCOPED_TRACE(codice);
        const auto l = stampa(QString::fromLatin1(codice), u"1"_s, {}, Profilo::Ridotto);
        ASSERT_TRUE(l);
        EXPECT_EQ(rpt::texts(l->document(), u"Field24"_s), QStringList{u"Via Roma 1, Prato"_s});
        EXPECT_EQ(rpt::texts(l->document(), u"Field27"_s), QStringList{u"BRT"_s});
    }
    const auto b = stampa(u"PLBCO"_s, u"1"_s, {}, Profilo::Ridotto);
    ASSERT_TRUE(b);
    EXPECT_EQ(rpt::texts(b->document(), u"dtsped"_s), QStringList{u"21/03/2025"_s});
}

TEST_P(DispatchSlipTest, CodiciABarreDellePezze)
{
    const auto o = stampa(u"PLBCO"_s, u"1"_s);
    ASSERT_TRUE(o);
    EXPECT_EQ(voci(o->document(), u"Field42"_s),
              (QStringList{u"Barcode \"*C-101*\""_s, u"Barcode \"**\""_s, u"Barcode \"**\""_s}));
    // The rule over the work order's free pieces.
    EXPECT_EQ(voci(o->document(), u"Line5"_s), QStringList{u"Line"_s});
    const auto i = stampa(u"PLBCI"_s, u"1"_s);
    ASSERT_TRUE(i);
    EXPECT_EQ(voci(i->document(), u"Field42"_s), QStringList{u"Barcode \"*C-101*\""_s});
    EXPECT_TRUE(voci(i->document(), u"Line5"_s).isEmpty());
}

// A work order whose pieces carry its code in both spellings (with and
// without the blank an importer leaves) is one work order on the slips:
// its pieces of the list first, then those that stay, each group once.
TEST_P(DispatchSlipTest, UnaDisposizioneNelleDueScritture)
{
    dispoNellAltraScrittura();
    const auto imb = stampa(u"PLIMB"_s, u"1"_s);
    ASSERT_TRUE(imb);
    EXPECT_EQ(rpt::texts(imb->document(), u"dispo"_s).size(), 2);
    EXPECT_EQ(rpt::texts(imb->document(), u"FPezza"_s),
              (QStringList{u"1"_s, u"2"_s, u"3"_s, u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(rpt::texts(imb->document(), u"sped"_s),
              (QStringList{u"SPEDIRE: 1 pezze"_s, u"NON SPEDIRE: 2 pezze"_s, u"SPEDIRE: 1 pezze"_s,
                           u"NON SPEDIRE: 2 pezze"_s}));
    const auto bc = stampa(u"PLBCO"_s, u"1"_s);
    ASSERT_TRUE(bc);
    EXPECT_EQ(rpt::texts(bc->document(), u"dispo"_s).size(), 2);
    EXPECT_EQ(voci(bc->document(), u"Field42"_s),
              (QStringList{u"Barcode \"*C-101*\""_s, u"Barcode \"**\""_s, u"Barcode \"**\""_s,
                           u"Barcode \"*C8*\""_s, u"Barcode \"**\""_s, u"Barcode \"**\""_s}));
    // One rule over each work order's pieces that stay.
    EXPECT_EQ(voci(bc->document(), u"Line5"_s), (QStringList{u"Line"_s, u"Line"_s}));
    const auto st = stampa(u"PLSTA"_s, u"1"_s);
    ASSERT_TRUE(st);
    EXPECT_EQ(rpt::texts(st->document(), u"FPezza"_s),
              (QStringList{u"1"_s, u"2"_s, u"3"_s, u"1"_s, u"2"_s, u"3"_s}));
    // Its second piece, stored without the blank, on the list as well: the
    // shipping note counts both pieces on the one line of the work order.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 1 WHERE KQ02_NUM_PEZZA = 802"_s))
        << q.lastError().toStdString();
    const auto spe = stampa(u"PLSPE"_s, u"1"_s);
    ASSERT_TRUE(spe);
    QStringList righe;
    const QStringList dispo = rpt::texts(spe->document(), u"Field22"_s);
    const QStringList pezze = rpt::texts(spe->document(), u"Field23"_s);
    for (qsizetype i = 0; i < dispo.size() && i < pezze.size(); ++i)
        righe << dispo[i].trimmed() + u':' + pezze[i];
    EXPECT_EQ(righe, (QStringList{u"25000001:1"_s, u"2500008:2"_s}));
}

// The logistics shipping note heads each work order once, its pieces of
// either spelling of its code under it in their order.
TEST_P(DispatchSlipTest, SpedizioneLogisticaUnaDisposizioneNelleDueScritture)
{
    dispoNellAltraScrittura();
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_TarLogisC = 30 WHERE KQ02_NUM_PEZZA IN (801, 802, 803)"_s))
        << q.lastError().toStdString();
    sel.setCampo(98, u"30"_s);
    const auto l = stampa(u"SPELO"_s, QString());
    ASSERT_TRUE(l);
    EXPECT_EQ(rpt::texts(l->document(), u"dispo"_s).size(), 1)
        << rpt::texts(l->document(), u"dispo"_s).join(u'|').toStdString();
}

TEST_P(DispatchSlipTest, StabilitaEBollaDiSpedizione)
{
    const auto t = stampa(u"PLSTA"_s, u"1"_s);
    ASSERT_TRUE(t);
    // The free pieces of the work order among the others.
    EXPECT_EQ(rpt::texts(t->document(), u"FPezza"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(rpt::texts(t->document(), u"Field42"_s), QStringList{u"12,50"_s});
    EXPECT_EQ(rpt::texts(t->document(), u"Field46"_s), QStringList{u"3"_s});
    const auto s = stampa(u"PLSPE"_s, u"1"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(rpt::texts(s->document(), u"Field22"_s), QStringList{u"25000001"_s});
    EXPECT_EQ(rpt::texts(s->document(), u"Field23"_s), QStringList{u"1"_s});
    EXPECT_EQ(rpt::texts(s->document(), u"Field24"_s), QStringList{u"Via Roma 1, Prato"_s});
    EXPECT_EQ(rpt::texts(s->document(), u"Field27"_s), QStringList{u"BRT"_s});

    // No list asked: every list and the free pieces, each work order of them
    // with its own count, and one group per list number on both engines.
    const auto tutte = stampa(u"PLSPE"_s, u""_s);
    ASSERT_TRUE(tutte);
    QStringList righe;
    const QStringList dispo = rpt::texts(tutte->document(), u"Field22"_s);
    const QStringList pezze = rpt::texts(tutte->document(), u"Field23"_s);
    for (qsizetype i = 0; i < dispo.size() && i < pezze.size(); ++i)
        righe << dispo[i] + u':' + pezze[i];
    righe.sort();
    EXPECT_EQ(righe, (QStringList{u"25000001:1"_s, u"25000001:2"_s, u"25000002:1"_s, u"25000002:1"_s,
                                  u"25000003:1"_s}));
    EXPECT_EQ(rpt::texts(tutte->document(), u"Field19"_s), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(rpt::texts(tutte->document(), u"Field24"_s).size(), 3);
}

// Lists are numbered afresh each year: with no list asked, list 1 of 2024
// is a note of its own, its work order's pieces counted apart from those
// of list 1 of 2025.
TEST_P(DispatchSlipTest, BollaDiSpedizioneStessoNumeroAltroAnno)
{
    riga(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, 3}, {u"KQ04_NUMERO"_s, "1"}, {u"KQ04_ANNO"_s, "2024"}});
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 3 WHERE KQ02_NUM_PEZZA = 102"_s))
        << q.lastError().toStdString();
    const auto tutte = stampa(u"PLSPE"_s, u""_s);
    ASSERT_TRUE(tutte);
    const QStringList dispo = rpt::texts(tutte->document(), u"Field22"_s);
    const QStringList pezze = rpt::texts(tutte->document(), u"Field23"_s);
    QStringList righe;
    for (qsizetype i = 0; i < dispo.size() && i < pezze.size(); ++i)
        righe << dispo[i] + u':' + pezze[i];
    righe.sort();
    EXPECT_EQ(righe, (QStringList{u"25000001:1"_s, u"25000001:1"_s, u"25000001:1"_s, u"25000002:1"_s,
                                  u"25000002:1"_s, u"25000003:1"_s}));
    EXPECT_EQ(rpt::texts(tutte->document(), u"Field19"_s), (QStringList{u"1"_s, u"1"_s, u"2"_s}));
    EXPECT_EQ(rpt::texts(tutte->document(), u"Field24"_s).size(), 4);

    // The list asked by number and year holds its own piece only.
    sel.setCampo(69, u"2024"_s);
    const auto l2024 = stampa(u"PLSPE"_s, u"1"_s);
    ASSERT_TRUE(l2024);
    EXPECT_EQ(rpt::texts(l2024->document(), u"Field22"_s), QStringList{u"25000001"_s});
    EXPECT_EQ(rpt::texts(l2024->document(), u"Field23"_s), QStringList{u"1"_s});
}

TZ_INSTANTIATE_DB_TEST(DispatchSlipTest);

} // namespace
} // namespace tz::test
