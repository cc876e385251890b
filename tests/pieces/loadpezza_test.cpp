#include "load_fixture.h"

#include "core/domande.h"
#include "pieces/loadpezza.h"

#include <QDir>
#include <QFile>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using pieces::PezzaCercata;
using pieces::PezzaTrovata;

const QString kLoadDispo = u"2600001"_s;
const QString kLoadAltra = u"2600002"_s;

class LoadPezzaTest : public LoadDbTest {
protected:
    void SetUp() override
    {
        LoadDbTest::SetUp();
        scrivi(u"KQ12_CLINORM"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(15)}});
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N1"_s}, {u"KQ11_carte1"_s, u"03"_s}, {u"KQ11_carte3"_s, u"5"_s}});
        m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta3]\r\nNome=Cartellino grande\r\n[Etichetta5]\r\nAltro=1\r\n");
        scheda(kLoadDispo);
        scheda(kLoadAltra, {{u"KQ01_STATO"_s, u"C"_s}});
        scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, Amount(7)}, {u"KQ04_N_BOLLA"_s, u"12"_s}});
        scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, Amount(8)}, {u"KQ04_N_BOLLA"_s, u"0"_s}});
        pezza(kLoadDispo, 1, 501);
        pezza(kLoadDispo, 2, 502, {{u"KQ02_SOSP"_s, QString()}});
        pezza(kLoadDispo, 3, 503, {{u"KQ02_SOSP"_s, u"N"_s}});
        pezza(kLoadDispo, 9001, 509, {{u"KQ02_SOSP"_s, QString()}});
        pezza(kLoadAltra, 1, 601, {{u"KQ02_SOSP"_s, QString()}});
        pezza(kLoadAltra, 2, 602);
    }
};

TEST_P(LoadPezzaTest, DeliveredAndInvoicedPiecesHideTheirOperationsWithoutTheRight)
{
    struct Caso {
        const char *nome;
        int lista;     // packing list (7 has delivery note 12, 8 none), 0 for none
        int fattura;   // KQ02_FATNUM
        bool potere;
        bool visibili;
        bool listeIlleggibili = false; // the packing lists cannot be read
    };
    const Caso casi[] = {
        {"delivered and invoiced", 7, 15, false, false},
        {"delivered and invoiced, with the right", 7, 15, true, true},
        {"delivered, not invoiced", 7, 0, false, true},
        {"invoiced, list without delivery note", 8, 15, false, true},
        {"invoiced, on no list", 0, 15, false, true},
        // An unread delivery note is no proof the piece was not delivered.
        {"invoiced, its list unreadable", 7, 15, false, false, true},
        {"invoiced, its list unreadable, with the right", 7, 15, true, true, true},
        {"not invoiced, its list unreadable", 7, 0, false, true, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ?, KQ02_FATNUM = ? WHERE KQ02_NUM_PEZZA = 501"_s,
               {c.lista ? DbValue(Amount(c.lista)) : DbValue(), Amount(c.fattura)});
        if (c.listeIlleggibili)
            esegui(u"ALTER TABLE KQ04_PACKINGLIST RENAME TO KQ04_VIA"_s);
        ContestoOperazioni x = ctx(kLoadDispo);
        x.potere = c.potere;
        const pieces::PezzaCaricata p = pieces::caricaPezza(x, kLoadDispo, Amount(1));
        if (c.listeIlleggibili)
            esegui(u"ALTER TABLE KQ04_VIA RENAME TO KQ04_PACKINGLIST"_s);
        ASSERT_TRUE(p.trovata);
        EXPECT_EQ(p.operazioniVisibili, c.visibili);
        EXPECT_TRUE(p.stampata);
        EXPECT_EQ(p.bolla, Amount(c.lista == 7 && !c.listeIlleggibili ? 12 : 0));
    }
    // A piece on no list loaded afterwards shows them again.
    const pieces::PezzaCaricata altra = pieces::caricaPezza(ctx(kLoadDispo), kLoadDispo, Amount(2));
    EXPECT_TRUE(altra.operazioniVisibili);
    EXPECT_FALSE(altra.stampata);
}

// "Stampata" is ticked by the printed mark in any case, as the queries
// compare it: the form's save writes the box back, so an "s" read as
// unticked would reopen a printed piece.
TEST_P(LoadPezzaTest, ThePrintedMarkTicksItsBoxInAnyCase)
{
    const struct {
        const char16_t *sosp;
        bool stampata;
    } casi[] = {{u"S", true}, {u"s", true}, {u"", false}, {u"N", false}};
    for (const auto &c : casi) {
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = ? WHERE KQ02_NUM_PEZZA = 503"_s, {QString::fromUtf16(c.sosp)});
        const pieces::PezzaCaricata p = pieces::caricaPezza(ctx(kLoadDispo), kLoadDispo, Amount(3));
        ASSERT_TRUE(p.trovata);
        EXPECT_EQ(p.stampata, c.stampata) << QString::fromUtf16(c.sosp).toStdString();
    }
}

TEST_P(LoadPezzaTest, TheModeChoosesTheNumberWithinTheWorkOrderOnly)
{
    ContestoOperazioni generale = ctx(kLoadDispo);
    generale.generale = true;
    struct Caso {
        const char *nome;
        bool generale;
        QString dispo;
        int voce;
        bool trovata;
        int progressivo;
        bool zeriradIlleggibile = false;
    };
    const Caso casi[] = {
        {"progressive", false, kLoadDispo, 9001, true, 9001},
        // The list named the piece in the workplace's numbers, which an
        // unreadable zerirad.ini does not say: entry 2 by progressive would
        // be piece 502, not the piece the list meant.
        {"zerirad.ini unreadable", false, kLoadDispo, 2, false, 0, true},
        {"global number", true, kLoadDispo, 502, true, 2},
        {"global number of another work order", true, kLoadDispo, 601, false, 0},
        {"progressive as global number", true, kLoadDispo, 2, false, 0},
        {"missing progressive", false, kLoadDispo, 4, false, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ContestoOperazioni x = ctx(c.dispo);
        x.generale = c.generale;
        x.zeriradIlleggibile = c.zeriradIlleggibile;
        const pieces::PezzaCaricata p = pieces::caricaPezza(x, c.dispo, Amount(c.voce));
        EXPECT_EQ(p.trovata, c.trovata);
        EXPECT_EQ(p.errore.contains(u"zerirad.ini"_s), c.zeriradIlleggibile) << p.errore.toStdString();
        if (c.trovata) {
            // The defects follow the progressive in both modes.
            EXPECT_EQ(p.progressivo, Amount(c.progressivo));
            EXPECT_EQ(NullInTesto(p.campo(u"kq02_cod_numero_kq01"_s)), c.dispo);
        }
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// A work order kept under both spellings of its number, a piece of one
// progressive under each: the piece loaded (a reload after a save passes
// the spelling it was read with) is the one of the spelling given; the two
// are two work orders, and where the given one has none (a piece deleted
// meanwhile), the other's is none of its own: nothing is loaded (0).
TEST_P(LoadPezzaTest, BothSpellingsLoadThePieceOfTheSpellingGiven)
{
    scheda(u"2600003"_s);
    scheda(u"2600003 "_s);
    pezza(u"2600003"_s, 1, 701);
    pezza(u"2600003 "_s, 1, 801);
    pezza(u"2600003 "_s, 2, 802);
    const struct {
        const char *dispo;
        int voce;
        bool generale;
        int numero;
    } casi[] = {
        {"2600003", 1, false, 701},  {"2600003 ", 1, false, 801}, {"2600003", 2, false, 0},
        {"2600003 ", 2, false, 802}, {"2600003", 801, true, 0},   {"2600003 ", 801, true, 801},
        {"2600003 ", 701, true, 0},  {"2600003", 701, true, 701},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("'") + c.dispo + "' " + std::to_string(c.voce));
        const QString dispo = QString::fromLatin1(c.dispo);
        ContestoOperazioni x = ctx(dispo);
        x.generale = c.generale;
        const pieces::PezzaCaricata p = pieces::caricaPezza(x, dispo, Amount(c.voce));
        EXPECT_TRUE(p.errore.isEmpty()) << p.errore.toStdString();
        ASSERT_EQ(p.trovata, c.numero != 0);
        if (p.trovata) {
            EXPECT_EQ(p.numero, Amount(c.numero));
        }
    }
}

TEST(LoadPassoPezza, StepsStopAtBothEnds)
{
    struct Caso {
        int indice, righe;
        bool avanti;
        std::optional<int> atteso;
    };
    const Caso casi[] = {
        {0, 3, true, 1}, {2, 3, true, std::nullopt}, {1, 3, false, 0}, {0, 3, false, std::nullopt},
        {-1, 3, false, std::nullopt}, {-1, 3, true, 0}, {0, 0, true, std::nullopt}, {0, 1, true, std::nullopt},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(pieces::passoPezza(c.indice, c.righe, c.avanti), c.atteso) << c.indice << "/" << c.righe;
}

TEST_P(LoadPezzaTest, TheListShowsOpenPiecesOfAnOpenWorkOrderOnlyWhenAsked)
{
    auto voci = [](const QList<Amount> &l) {
        QStringList s;
        for (const Amount &a : l)
            s << a.toDecimalString();
        return s.join(u' ');
    };
    ContestoOperazioni x = ctx(kLoadDispo);
    EXPECT_EQ(voci(pieces::vociElencoPezze(x, kLoadDispo, false)), u"1 9001"_s);
    EXPECT_EQ(voci(pieces::vociElencoPezze(x, kLoadDispo, true)), u"1 2 3 9001"_s);
    // A work order in another state lists all its pieces.
    EXPECT_EQ(voci(pieces::vociElencoPezze(x, kLoadAltra, false)), u"1 2"_s);
    // An open work order stored with the blank an importer leaves after its
    // code is open all the same: its piece not closed stays out.
    scheda(u"2600007 "_s);
    pezza(u"2600007"_s, 1, 701);
    pezza(u"2600007"_s, 2, 702, {{u"KQ02_SOSP"_s, QString()}});
    EXPECT_EQ(voci(pieces::vociElencoPezze(x, u"2600007"_s, false)), u"1"_s);
    // So is one whose state is stored in a small letter, as the state
    // column compares it everywhere else.
    scheda(u"2600006"_s, {{u"KQ01_STATO"_s, u"a"_s}});
    pezza(u"2600006"_s, 1, 661);
    pezza(u"2600006"_s, 2, 662, {{u"KQ02_SOSP"_s, QString()}});
    EXPECT_EQ(voci(pieces::vociElencoPezze(x, u"2600006"_s, false)), u"1"_s);
    x.generale = true;
    EXPECT_EQ(voci(pieces::vociElencoPezze(x, kLoadDispo, true)), u"501 502 503 509"_s);
}

TEST_P(LoadPezzaTest, TickingTheOpenPiecesBoxAsksAndNoUnticksIt)
{
    EXPECT_FALSE(pieces::confermaTuttePezze(false));
    EXPECT_TRUE(prompt.shown.isEmpty());
    prompt.answer(Answer::No);
    EXPECT_FALSE(pieces::confermaTuttePezze(true));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(u"ATTENZIONE: utilizzare questo flag solo nel caso"_s));
    prompt.answer(Answer::Yes);
    EXPECT_TRUE(pieces::confermaTuttePezze(true));
}

TEST_P(LoadPezzaTest, SearchFindsByGlobalNumberAndTellsWhenTheListHidesThePiece)
{
    struct Caso {
        const char *nome;
        QString risposta;
        bool generale;
        bool nonChiuse;
        PezzaCercata::Esito esito;
        QString dispo;
        int voce;
        bool elencata;
        QString messaggio;
        bool schedeIlleggibili = false;
        bool zeriradIlleggibile = false;
    };
    const Caso casi[] = {
        {"cancelled", u"  "_s, false, false, PezzaCercata::Esito::Annullata, {}, 0, false, {}},
        {"deleted meanwhile", u"999"_s, false, false, PezzaCercata::Esito::Inesistente, {}, 0, false,
         u"Pezza inesistente"_s},
        {"listed, by progressive", u"509"_s, false, false, PezzaCercata::Esito::Trovata, kLoadDispo, 9001, true, {}},
        {"listed, by global number", u"509"_s, true, false, PezzaCercata::Esito::Trovata, kLoadDispo, 509, true, {}},
        {"other work order", u"601"_s, false, false, PezzaCercata::Esito::Trovata, kLoadAltra, 1, true, {}},
        {"open piece, hidden", u"502"_s, false, false, PezzaCercata::Esito::Trovata, kLoadDispo, 2, false,
         pieces::messaggioPezzaNonElencata(kLoadDispo, Amount(2))},
        {"open piece, box ticked", u"502"_s, false, true, PezzaCercata::Esito::Trovata, kLoadDispo, 2, true, {}},
        // A list that cannot be read says nothing of the piece: it is shown,
        // and the work order's own load tells the failure.
        {"work order unreadable", u"501"_s, false, false, PezzaCercata::Esito::Trovata, kLoadDispo, 1, false, {},
         true},
        // The workplace's numbering not known: piece 509's progressive 9001
        // would be taken for global number 9001 of the list, another piece.
        {"zerirad.ini unreadable", u"509"_s, true, false, PezzaCercata::Esito::Annullata, {}, 0, false,
         pieces::messaggioRicercaSenzaZerirad(), false, true},
        // The work order kept under the other spelling too: its closed piece
        // 2 is in its own list, whatever the open piece 2 of the code
        // without the blank; the form loads that work order.
        {"twin's piece", u"702"_s, false, false, PezzaCercata::Esito::Trovata, kLoadDispo + u' ', 2, true, {}},
    };
    scheda(kLoadDispo + u' ');
    pezza(kLoadDispo + u' ', 2, 702);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        prompt.shown.clear();
        ContestoOperazioni x = ctx(kLoadAltra);
        x.generale = c.generale;
        x.zeriradIlleggibile = c.zeriradIlleggibile;
        QString chiesta;
        if (c.schedeIlleggibili)
            esegui(u"ALTER TABLE KQ01_SCHEDE RENAME TO KQ_ALTROVE"_s);
        const PezzaCercata r = pieces::cercaPezza(x, c.nonChiuse, [&](const RichiestaRicerca &q) {
            chiesta = q.pCaption + u'/' + q.pCampoRitorno;
            return c.risposta;
        });
        if (c.schedeIlleggibili)
            esegui(u"ALTER TABLE KQ_ALTROVE RENAME TO KQ01_SCHEDE"_s);
        EXPECT_EQ(chiesta, c.zeriradIlleggibile ? QString() : u"Trova PEZZA/NumPezza"_s);
        EXPECT_EQ(r.esito, c.esito);
        EXPECT_EQ(r.dispo, c.dispo);
        EXPECT_EQ(r.voce, Amount(c.voce));
        EXPECT_EQ(r.elencata, c.elencata);
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
    }
}

TEST_P(LoadPezzaTest, TheSearchDialogQueryRunsOnTheEngine)
{
    const RichiestaRicerca q = pieces::richiestaCercaPezza();
    ASSERT_EQ(q.campi.size(), 15);
    EXPECT_EQ(q.campi[12].caption, u"Scelta"_s);
    Query s(conn());
    ASSERT_TRUE(s.exec(u"SELECT "_s + q.pSelect + u" WHERE "_s + q.pWhere + u" ORDER BY "_s + q.pOrder))
        << s.lastError().toStdString();
    QStringList righe;
    while (s.next())
        righe << NullInTesto(s.value(0)) + u'/' + NullInTesto(s.value(u"Dispo"_s));
    EXPECT_EQ(righe.join(u' '), u"501/2600001 502/2600001 503/2600001 509/2600001 601/2600002 602/2600002"_s);

    // A piece whose work order an importer stored with a blank after its
    // number still shows (and is searched by) its work order's customer; of
    // a work order kept under both spellings, two work orders, each piece
    // shows once, with its own one's customer.
    scheda(u"2600009 "_s, {{u"KQ01_CLIENTE"_s, u"77"_s}});
    pezza(u"2600009"_s, 1, 901);
    ASSERT_TRUE(s.exec(u"SELECT "_s + q.pSelect + u" WHERE KQ02_NUM_PEZZA = 901"_s)) << s.lastError().toStdString();
    ASSERT_TRUE(s.next());
    EXPECT_EQ(NullInTesto(s.value(u"Cliente"_s)), u"77"_s);
    EXPECT_FALSE(s.next());

    // Work orders kept under both spellings of their number, each with a
    // piece: each piece once, with its own work order's customer, never a
    // second row with the twin's.
    scheda(u"2600009"_s, {{u"KQ01_CLIENTE"_s, u"88"_s}});
    pezza(u"2600009 "_s, 2, 902);
    scheda(u"2600008"_s, {{u"KQ01_CLIENTE"_s, u"81"_s}});
    scheda(u"2600008 "_s, {{u"KQ01_CLIENTE"_s, u"82"_s}});
    pezza(u"2600008"_s, 1, 801);
    pezza(u"2600008 "_s, 1, 802);
    const struct {
        int numero;
        QString clienti;
    } casi[] = {{901, u"88"_s}, {902, u"77"_s}, {801, u"81"_s}, {802, u"82"_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numero);
        ASSERT_TRUE(s.exec(u"SELECT "_s + q.pSelect + u" WHERE KQ02_NUM_PEZZA = ?"_s, {Amount(c.numero)}))
            << s.lastError().toStdString();
        QStringList clienti;
        while (s.next())
            clienti << NullInTesto(s.value(u"Cliente"_s));
        EXPECT_EQ(clienti.join(u' '), c.clienti);
    }
}

TEST_P(LoadPezzaTest, FoundPieceClickPreparesTheLabelSlotsAndLoadsThePiece)
{
    esegui(u"UPDATE KQ01_SCHEDE SET KQ01_FLAG2 = 'Y', KQ01_LINGUA = '2'"_s);
    const QString riga = u"2600001     "_s + u"   "_s + u"9001"_s;
    const PezzaTrovata t = pieces::apriPezzaTrovata(ctx(QString()), riga);
    ASSERT_EQ(t.esito, PezzaTrovata::Esito::Caricata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(t.dispo, kLoadDispo);
    EXPECT_EQ(t.lingua, 2);
    EXPECT_EQ(t.yarde, 1);
    ASSERT_TRUE(t.pezza.trovata);
    EXPECT_EQ(t.pezza.numero, Amount(509));
    // The norm's row comes with it, read once: the defects entered take
    // its group and the labels its profile without a second read.
    EXPECT_EQ(NullInTesto(t.rigaNorma.value(u"KQ11_CODICE_KQ12"_s)), u"N1"_s);
    EXPECT_EQ(NullInTesto(t.rigaNorma.value(u"KQ11_CARTE3"_s)), u"5"_s);
    const QList<std::pair<bool, QString>> attesi = {
        {true, u"Cartellino grande"_s}, {false, {}}, {true, {}}, {false, {}}, {false, {}}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.slot[i].visibile, attesi[i].first);
        EXPECT_EQ(t.slot[i].spuntato, attesi[i].first);
        EXPECT_EQ(t.slot[i].caption, attesi[i].second);
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// A work order kept under both spellings of its number, each with a piece
// 9001: the found line of the one with the blank (its code trimmed in the
// line, as stored beside it) opens that work order and that piece.
TEST_P(LoadPezzaTest, FoundPieceClickOpensTheSpellingItWasFoundUnder)
{
    scheda(kLoadDispo + u" "_s, {{u"KQ01_FLAG2"_s, u"Y"_s}});
    pezza(kLoadDispo + u" "_s, 9001, 777);
    const QString riga = u"2600001     "_s + u"   "_s + u"9001"_s;
    const struct {
        QString chiave;
        int numero, yarde;
    } casi[] = {{kLoadDispo, 509, 0}, {kLoadDispo + u" "_s, 777, 1}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.chiave.toStdString());
        const PezzaTrovata t = pieces::apriPezzaTrovata(ctx(QString()), riga, c.chiave);
        ASSERT_EQ(t.esito, PezzaTrovata::Esito::Caricata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(t.dispo, kLoadDispo);
        EXPECT_EQ(t.yarde, c.yarde);
        EXPECT_EQ(t.pezza.numero, Amount(c.numero));
    }
}

// A norm kept under both spellings is two norms: the found line's work
// order reads the one it names, as it names it, for the piece's labels
// and defects.
TEST_P(LoadPezzaTest, FoundPieceClickReadsTheNormItsWorkOrderNames)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N1 "_s}, {u"KQ11_carte3"_s, u"6"_s}});
    const struct {
        QString norma, codice, carte3;
    } casi[] = {{u"N1 "_s, u"N1 "_s, u"6"_s}, {u"N1"_s, u"N1"_s, u"5"_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.norma.toStdString());
        esegui(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {c.norma, kLoadDispo});
        const PezzaTrovata t = pieces::apriPezzaTrovata(ctx(QString()), u"2600001     "_s + u"   "_s + u"9001"_s);
        ASSERT_EQ(t.esito, PezzaTrovata::Esito::Caricata) << prompt.lastMessage().toStdString();
        EXPECT_EQ(testoComeSalvato(t.rigaNorma.value(u"KQ11_CODICE_KQ12"_s)), c.codice);
        EXPECT_EQ(NullInTesto(t.rigaNorma.value(u"KQ11_CARTE3"_s)), c.carte3);
    }
}

// A label layout file that stands but cannot be read (a folder of that
// name) may well name the slots: the piece still loads, its slots shown
// and ticked without a name, and the office is told why they have none.
TEST_P(LoadPezzaTest, FoundPieceClickSaysAnUnreadableLayoutFile)
{
    QFile::remove(m_folder->file(u"QzMagaEtic.ini"_s));
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"QzMagaEtic.ini"_s));
    const PezzaTrovata t = pieces::apriPezzaTrovata(ctx(QString()), u"2600001     "_s + u"   "_s + u"9001"_s);
    ASSERT_EQ(t.esito, PezzaTrovata::Esito::Caricata) << prompt.lastMessage().toStdString();
    EXPECT_TRUE(t.slot[0].visibile);
    EXPECT_EQ(t.slot[0].caption, QString());
    EXPECT_TRUE(prompt.lastMessage().contains(u"QzMagaEtic.ini"_s)) << prompt.lastMessage().toStdString();
    ASSERT_TRUE(QDir(m_folder->path()).rmdir(u"QzMagaEtic.ini"_s));
}

TEST_P(LoadPezzaTest, FoundPieceClickStopsAtAMissingWorkOrderCustomerOrNorm)
{
    scheda(u"2600003"_s, {{u"KQ01_CLIENTE"_s, u"99"_s}});
    scheda(u"2600004"_s, {{u"KQ01_NORMA"_s, u"NX"_s}, {u"KQ01_LINGUA"_s, u"7"_s}});
    scheda(u"2600005"_s, {{u"KQ01_CLIENTE"_s, QString()}});
    // A customer that names no customer: the parameters kept under code 0
    // are nobody's.
    scheda(u"2600006"_s, {{u"KQ01_CLIENTE"_s, u"abc"_s}});
    scrivi(u"KQ12_CLINORM"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(0)}});
    struct Caso {
        QString dispo;
        PezzaTrovata::Esito esito;
        QString messaggio;
        const char *illeggibile = nullptr; // a table that cannot be read meanwhile
    };
    const Caso casi[] = {
        {u"2600009"_s, PezzaTrovata::Esito::DispoInesistente, u"La scheda richiesta non esiste"_s},
        {u"2600003"_s, PezzaTrovata::Esito::ClienteInesistente,
         u"Si è verificato un errore: cliente inesistente o non specificato"_s},
        {u"2600005"_s, PezzaTrovata::Esito::ClienteInesistente,
         u"Si è verificato un errore: cliente inesistente o non specificato"_s},
        {u"2600006"_s, PezzaTrovata::Esito::ClienteInesistente,
         u"Si è verificato un errore: cliente inesistente o non specificato"_s},
        {u"2600004"_s, PezzaTrovata::Esito::NormaInesistente,
         u"Si è verificato un errore: norma inesistente o non specificata"_s},
        // Parameters or a norm that cannot be read may well be there: told
        // as a read error, never as missing.
        {kLoadDispo, PezzaTrovata::Esito::ErroreDatabase,
         u"Impossibile caricare la disposizione 2600001: errore del database nella lettura dei parametri del "
         u"cliente."_s,
         "KQ12_CLINORM"},
        {kLoadDispo, PezzaTrovata::Esito::ErroreDatabase,
         u"Impossibile caricare la disposizione 2600001: errore del database nella lettura della norma."_s,
         "KQ11_NORME"},
    };
    QList<RichiestaDomanda> chieste;
    impostaMostraDomanda([&chieste](const RichiestaDomanda &r) {
        chieste << r;
        return int16_t(0);
    });
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString());
        chieste.clear();
        prompt.shown.clear();
        const QString tabella = c.illeggibile ? QString::fromLatin1(c.illeggibile) : QString();
        if (c.illeggibile)
            esegui(u"ALTER TABLE "_s + tabella + u" RENAME TO KQ_ALTROVE"_s);
        const PezzaTrovata t = pieces::apriPezzaTrovata(ctx(QString()), c.dispo + u"        1"_s);
        if (c.illeggibile) {
            esegui(u"ALTER TABLE KQ_ALTROVE RENAME TO "_s + tabella);
            EXPECT_EQ(t.esito, c.esito);
            EXPECT_TRUE(chieste.isEmpty());
            EXPECT_EQ(prompt.lastMessage(), c.messaggio);
            EXPECT_FALSE(t.pezza.trovata);
            continue;
        }
        EXPECT_EQ(t.esito, c.esito);
        // A work order not found is told in the question dialog with its one
        // answer, as the form's own load tells it; the others in a box.
        if (c.esito == PezzaTrovata::Esito::DispoInesistente) {
            ASSERT_EQ(chieste.size(), 1);
            EXPECT_EQ(chieste[0].domanda, c.messaggio);
            EXPECT_EQ(chieste[0].risposte.value(0), u"Ok"_s);
            EXPECT_TRUE(prompt.messages().isEmpty());
        } else {
            EXPECT_TRUE(chieste.isEmpty());
            EXPECT_EQ(prompt.lastMessage(), c.messaggio);
        }
        EXPECT_FALSE(t.pezza.trovata);
    }
    // A work order stored with the blank an importer leaves after its code
    // opens its piece found.
    scheda(u"2600008 "_s);
    pezza(u"2600008"_s, 1, 801);
    EXPECT_EQ(pieces::apriPezzaTrovata(ctx(QString()), u"2600008        1"_s).esito, PezzaTrovata::Esito::Caricata);
    impostaMostraDomanda({});
    // A language the list does not have leaves the list's entry.
    const PezzaTrovata t = pieces::apriPezzaTrovata(ctx(QString()), u"2600004        1"_s);
    EXPECT_EQ(t.lingua, -1);
}

TZ_INSTANTIATE_DB_TEST(LoadPezzaTest);

} // namespace
} // namespace tz::test
