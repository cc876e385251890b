// The piece, packing-list, origin-piece, work-order sheet, serial-number
// and laboratory-test queries on both engines, and what a hostile value
// typed into any field of the form does to the queries of this family and
// of the stock family.
#include "fixture_magazzino.h"

#include "printing/dispatch.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "platform/ui/prompt.h"

#include <functional>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using stampe::Profilo;
using stampe::SelezioneStampa;

class QueryPezze : public FixtureMagazzino {};

struct CasoPezze {
    const char *nome;
    QString codice;
    std::function<void(SelezioneStampa &)> prepara;
    QString colonna;
    QStringList attese;
    Profilo profilo = Profilo::Completo;
    bool ordina = false; // rows whose order the engines may give differently (Nulls)
};

TEST_P(QueryPezze, RigheAttese)
{
    auto nessuna = [](SelezioneStampa &) {};
    auto pl = [](const QString &numero) { return [numero](SelezioneStampa &s) { s.setCampo(44, numero); }; };
    const QList<CasoPezze> casi = {
        {"PZOPE operatore", u"PZOPE"_s, [](SelezioneStampa &s) { s.setCampo(54, u" op1 "_s); }, u"KQ02_NUM_PEZZA"_s,
         {u"101"_s}},
        {"PZOPE clienti", u"PZOPE"_s,
         [](SelezioneStampa &s) {
             s.setCampo(0, u"1005"_s);
             s.setCampo(1, u"1005"_s);
         },
         u"KQ02_NUM_PEZZA"_s, {u"201"_s, u"202"_s}},
        // No first customer: no customer condition, whatever the last says.
        {"PZOPE senza cliente", u"PZOPE"_s,
         [](SelezioneStampa &s) {
             s.setCampo(0, u" "_s);
             s.setCampo(1, u"0"_s);
         },
         u"KQ02_NUM_PEZZA"_s, {u"101"_s, u"102"_s, u"103"_s, u"201"_s, u"202"_s}, Profilo::Completo, true},
        {"PZOPE senza data dal 2000", u"PZOPE"_s,
         [](SelezioneStampa &s) {
             s.setCampo(52, u"01/01/2000"_s);
             s.setCampo(3, u"25000003"_s);
             s.setCampo(2, u"25000003"_s);
         },
         u"KQ02_NUM_PEZZA"_s, {u"301"_s}},
        {"PZOPE ridotto", u"PZOPE"_s, [](SelezioneStampa &s) { s.setCampo(54, u"OP1"_s); }, u"KQ02_NUM_PEZZA"_s,
         {u"101"_s}, Profilo::Ridotto},
        {"PLSPE", u"PLSPE"_s, pl(u"1"_s), u"PEZZE"_s, {u"1"_s}},
        {"PLSPE ridotto", u"PLSPE"_s, pl(u"1"_s), u"KQ02_COD_NUMERO_KQ01"_s, {u"25000001"_s}, Profilo::Ridotto},
        {"PLSPE anno", u"PLSPE"_s,
         [](SelezioneStampa &s) {
             s.setCampo(44, u"1"_s);
             s.setCampo(69, u"2024"_s);
         },
         u"PEZZE"_s, {}},
        {"PLSPE senza numero", u"PLSPE"_s, pl(u"  "_s), u"PEZZE"_s, {u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"2"_s},
         Profilo::Completo, true},
        {"PLIMB", u"PLIMB"_s, pl(u"1"_s), u"KQ02_NUM_PEZZA"_s, {u"101"_s, u"102"_s, u"103"_s}},
        {"PLIMB numeroPL", u"PLIMB"_s, pl(u"1"_s), u"numeroPL"_s, {u"1"_s, u"<null>"_s, u"<null>"_s}},
        {"PLIMB lista 2", u"PLIMB"_s, pl(u"2"_s), u"KQ02_NUM_PEZZA"_s, {u"201"_s, u"202"_s}},
        {"PLBCO", u"PLBCO"_s, pl(u"1"_s), u"CLIENTE"_s, {u"Cliente Uno"_s, u"Cliente Uno"_s, u"Cliente Uno"_s}},
        {"PLSTA", u"PLSTA"_s, pl(u"1"_s), u"KQ02_NUM_PEZZA"_s, {u"101"_s, u"102"_s, u"103"_s}},
        {"PLBCI", u"PLBCI"_s, pl(u"1"_s), u"KQ02_NUM_PEZZA"_s, {u"101"_s}},
        {"PLBCI come scritto", u"PLBCI"_s, pl(u" 1"_s), u"KQ02_NUM_PEZZA"_s, {}},
        // Blanks typed after the number are no part of it.
        {"PLBCI con uno spazio dopo", u"PLBCI"_s, pl(u"1 "_s), u"KQ02_NUM_PEZZA"_s, {u"101"_s}},
        {"PLSPE con uno spazio dopo", u"PLSPE"_s, pl(u"1  "_s), u"PEZZE"_s, {u"1"_s}},
        {"PLIMB con uno spazio dopo", u"PLIMB"_s, pl(u"1 "_s), u"KQ02_NUM_PEZZA"_s, {u"101"_s, u"102"_s, u"103"_s}},
        {"EVAPL", u"EVAPL"_s, nessuna, u"KQ04_NUMERO"_s, {u"1"_s, u"2"_s}},
        {"EVAPL da 2", u"EVAPL"_s, [](SelezioneStampa &s) { s.setCampo(86, u"2"_s); }, u"KQ04_NUMERO"_s, {u"2"_s}},
        {"EVAPL destinatario", u"EVAPL"_s, [](SelezioneStampa &s) { s.setCampo(0, u"1002"_s); }, u"KQ04_NUMERO"_s,
         {u"2"_s}},
        {"EVAPL anno", u"EVAPL"_s, [](SelezioneStampa &s) { s.setCampo(87, u"2024"_s); }, u"KQ04_NUMERO"_s, {}},
        {"EVAPL anno con uno spazio dopo", u"EVAPL"_s, [](SelezioneStampa &s) { s.setCampo(87, u"2025 "_s); },
         u"KQ04_NUMERO"_s, {u"1"_s, u"2"_s}},
        {"EVAPL ridotto", u"EVAPL"_s, [](SelezioneStampa &s) { s.setCampo(86, u"abc"_s); }, u"KQ04_NUMERO"_s,
         {u"1"_s, u"2"_s}, Profilo::Ridotto},
        // Whole numbers past what a 64-bit integer holds keep their own
        // digits (1E20's last seven are zeros), not those of a wrapped value.
        {"EVAPL ridotto numero enorme", u"EVAPL"_s, [](SelezioneStampa &s) { s.setCampo(85, u"99999999999999999999"_s); },
         u"KQ04_NUMERO"_s, {}, Profilo::Ridotto},
        {"EVAPL ridotto numero con decimali", u"EVAPL"_s, [](SelezioneStampa &s) { s.setCampo(85, u"1,9"_s); },
         u"KQ04_NUMERO"_s, {u"1"_s}, Profilo::Ridotto},
        // Origin pieces with the inspected piece of the same customer number.
        {"PZORI", u"PZORI"_s, nessuna, u"KQ21_NUMPEZCLI_KQ02"_s, {u"C1"_s, u"C9"_s}, Profilo::Completo, true},
        {"PZORI pezza", u"PZORI"_s, nessuna, u"KQ02_NUM_PEZZA"_s, {u"201"_s, u"<null>"_s}, Profilo::Completo, true},
        {"PZORN", u"PZORN"_s, nessuna, u"KQ21_NUMPEZCLI_KQ02"_s, {u"C9"_s}},
        {"PZORI matricola", u"PZORI"_s, [](SelezioneStampa &s) { s.setCampo(75, u"C1"_s); }, u"KQ02_NUM_PEZZA"_s,
         {u"201"_s}},
        {"PZORN ridotto", u"PZORN"_s, nessuna, u"KQ21_NUMPEZCLI_KQ02"_s, {u"C9"_s}, Profilo::Ridotto},
        {"SCDIS", u"SCDIS"_s, nessuna, u"KQ01_COD_NUMERO_KQ02"_s, {u"25000001"_s, u"25000002"_s, u"25000003"_s},
         Profilo::Completo, true},
        {"SCRAV una", u"SCRAV"_s,
         [](SelezioneStampa &s) {
             s.setCampo(2, u" 25000002"_s);
             s.setCampo(3, u"25000002 "_s);
         },
         u"KQ01_CODDES"_s, {u"Cliente Cinque"_s}},
        {"MATCO", u"MATCO"_s, [](SelezioneStampa &s) { s.lstddt = {u"2025 - 50"_s, u"2024 - 50"_s}; },
         u"KQ02_NUM_PEZZA"_s, {u"101"_s}},
        // Laboratory tests: a test without date counts as of 1 January 2000.
        {"TESTL", u"TESTL"_s, nessuna, u"KQ34_PROG"_s, {u"1"_s, u"2"_s}},
        {"TESTI", u"TESTI"_s, nessuna, u"KQ34_TEST"_s, {u"TINT"_s}},
        {"TESTE", u"TESTE"_s, nessuna, u"KQ34_TEST"_s, {u"EXTT"_s}},
        {"TESTL date", u"TESTL"_s, [](SelezioneStampa &s) { s.setCampo(4, u"01/03/2025"_s); }, u"KQ34_PROG"_s,
         {u"1"_s}},
        {"TESTL clienti come testi", u"TESTL"_s,
         [](SelezioneStampa &s) {
             s.setCampo(0, u"10"_s);
             s.setCampo(1, u"9"_s);
         },
         u"KQ34_PROG"_s, {u"1"_s, u"2"_s}},
        {"TESTL cliente non numerico", u"TESTL"_s,
         [](SelezioneStampa &s) {
             s.setCampo(0, u"2x"_s);
             s.setCampo(1, u"3"_s);
         },
         u"KQ34_PROG"_s, {u"1"_s, u"2"_s}},
        // From customer 0 the range puts no condition, whatever its end.
        {"TESTL dal cliente 0", u"TESTL"_s,
         [](SelezioneStampa &s) {
             s.setCampo(0, u"0"_s);
             s.setCampo(1, u"1"_s);
         },
         u"KQ34_PROG"_s, {u"1"_s, u"2"_s}},
        {"TESTL clienti fuori", u"TESTL"_s,
         [](SelezioneStampa &s) {
             s.setCampo(0, u"2"_s);
             s.setCampo(1, u"3"_s);
         },
         u"KQ34_PROG"_s, {}},
        {"TESTL ridotto", u"TESTL"_s, nessuna, u"KQ34_PROG"_s, {u"1"_s, u"2"_s}, Profilo::Ridotto},
    };
    const SelezioneStampa base = sel;
    for (const CasoPezze &c : casi) {
        sel = base;
        c.prepara(sel);
        QStringList avute = colonna(c.codice, c.colonna, c.profilo);
        if (c.ordina)
            avute.sort();
        EXPECT_EQ(avute, c.attese) << c.nome;
    }
}

// The catalogue's general rows of the two tests stored with a blank after
// their codes, as an older program left them: each summary still counts
// its tests, the supplier still tells the external one.
TEST_P(QueryPezze, UnCodiceDelCatalogoConUnoSpazioDopo)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ14_LAVORAZIONI SET KQ14_CODLAV = KQ14_CODLAV || ' '"_s))
        << q.lastError().toStdString();
    auto nessuna = [](SelezioneStampa &) {};
    const QList<CasoPezze> casi = {
        {"TESTL", u"TESTL"_s, nessuna, u"KQ34_PROG"_s, {u"1"_s, u"2"_s}},
        {"TESTI", u"TESTI"_s, nessuna, u"KQ34_TEST"_s, {u"TINT"_s}},
        {"TESTE", u"TESTE"_s, nessuna, u"KQ34_TEST"_s, {u"EXTT"_s}},
        {"TESTL ridotto", u"TESTL"_s, nessuna, u"KQ14_FORNITORE"_s, {u""_s, u"LabX"_s}, Profilo::Ridotto,
         true},
    };
    const SelezioneStampa base = sel;
    for (const CasoPezze &c : casi) {
        sel = base;
        c.prepara(sel);
        QStringList avute = colonna(c.codice, c.colonna, c.profilo);
        if (c.ordina)
            avute.sort();
        EXPECT_EQ(avute, c.attese) << c.nome;
    }
}

// A test code the general catalogue keeps under both spellings, two tests
// of their own ("TINT" in house, "TINT " at an outside laboratory), each
// with a test of its spelling: every test is listed once, under its own
// catalogue row and supplier.
TEST_P(QueryPezze, UnCodiceDelCatalogoSottoDueGrafie)
{
    riga(u"KQ14_LAVORAZIONI"_s, {{u"KQ14_CODLAV"_s, "TINT "}, {u"KQ14_GRPLAV"_s, "G"}, {u"KQ14_FORNITORE"_s, "LabY"}});
    riga(u"KQ34_TESTLABO"_s, {{u"KQ34_COD_NUMERO_KQ33"_s, "2500001"}, {u"KQ34_PROG"_s, 3}, {u"KQ34_TEST"_s, "TINT "}});
    auto nessuna = [](SelezioneStampa &) {};
    const QList<CasoPezze> casi = {
        {"TESTL", u"TESTL"_s, nessuna, u"KQ34_PROG"_s, {u"1"_s, u"2"_s, u"3"_s}},
        {"TESTL fornitori", u"TESTL"_s, nessuna, u"KQ14_FORNITORE"_s, {u""_s, u"LabX"_s, u"LabY"_s}},
        {"TESTI", u"TESTI"_s, nessuna, u"KQ34_PROG"_s, {u"1"_s}},
        {"TESTE", u"TESTE"_s, nessuna, u"KQ34_PROG"_s, {u"2"_s, u"3"_s}},
        {"TESTE fornitori", u"TESTE"_s, nessuna, u"KQ14_FORNITORE"_s, {u"LabX"_s, u"LabY"_s}},
        {"TESTL ridotto", u"TESTL"_s, nessuna, u"KQ14_FORNITORE"_s, {u""_s, u"LabX"_s, u"LabY"_s}, Profilo::Ridotto},
    };
    const SelezioneStampa base = sel;
    for (const CasoPezze &c : casi) {
        sel = base;
        c.prepara(sel);
        QStringList avute = colonna(c.codice, c.colonna, c.profilo);
        if (c.ordina)
            avute.sort();
        EXPECT_EQ(avute, c.attese) << c.nome;
    }
}

// Two work orders kept under both spellings of one number, each with its
// own piece of the operator: each piece is listed once, under its own
// work order's customer, never under its twin too.
TEST_P(QueryPezze, PZOPEDueGrafieDellaDisposizioneOgnunaLeSue)
{
    const struct {
        const char *dispo, *cliente;
        int numero;
    } gemelle[] = {{"2500009", "1001", 901}, {"2500009 ", "1005", 902}};
    for (const auto &g : gemelle) {
        riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, g.dispo},
                                {u"KQ01_CLIENTE"_s, g.cliente},
                                {u"KQ01_STATO"_s, "A"},
                                {u"KQ01_DATA"_s, DbValue(QDate(2025, 3, 1))}});
        riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, g.dispo},
                               {u"KQ02_COD_PROG"_s, 1},
                               {u"KQ02_NUM_PEZZA"_s, g.numero},
                               {u"KQ02_SOSP"_s, "S"},
                               {u"KQ02_OPERATORE_KQ06"_s, "OP9"},
                               {u"KQ02_DATA_LAV"_s, DbValue(QDate(2025, 3, 2))}});
    }
    sel.setCampo(2, u"2500009"_s);
    sel.setCampo(3, u"2500009"_s);
    sel.setCampo(54, u"OP9"_s);
    const QStringList numeri = colonna(u"PZOPE"_s, u"KQ02_NUM_PEZZA"_s),
                      clienti = colonna(u"PZOPE"_s, u"KQ01_CLIENTE"_s);
    QStringList righe;
    for (qsizetype i = 0; i < numeri.size(); ++i)
        righe << numeri[i] + u'|' + clienti.value(i);
    righe.sort();
    EXPECT_EQ(righe, (QStringList{u"901|1001"_s, u"902|1005"_s}));
}

// Work order 2500008 keeps its code in both spellings on its pieces
// (dispoNellAltraScrittura): each print finds the piece's work order, the
// free pieces of the list's work order and the origin's inspected piece.
TEST_P(QueryPezze, UnaPezzaNellAltraScritturaDelCodice)
{
    dispoNellAltraScrittura();
    auto dispo8 = [](SelezioneStampa &s) {
        s.setCampo(2, u"2500008"_s);
        s.setCampo(3, u"2500008"_s);
    };
    auto pl1 = [](SelezioneStampa &s) { s.setCampo(44, u"1"_s); };
    const QList<CasoPezze> casi = {
        {"PZOPE", u"PZOPE"_s, dispo8, u"KQ02_NUM_PEZZA"_s, {u"801"_s, u"802"_s, u"803"_s}},
        {"PLBCI", u"PLBCI"_s, pl1, u"KQ02_NUM_PEZZA"_s, {u"101"_s, u"801"_s}, Profilo::Completo, true},
        {"PLBCI cliente",
         u"PLBCI"_s,
         pl1,
         u"CLIENTE"_s,
         {u"Cliente Otto"_s, u"Cliente Uno"_s},
         Profilo::Completo,
         true},
        {"PLIMB",
         u"PLIMB"_s,
         pl1,
         u"KQ02_NUM_PEZZA"_s,
         {u"101"_s, u"102"_s, u"103"_s, u"801"_s, u"802"_s, u"803"_s},
         Profilo::Completo,
         true},
        {"PZORI", u"PZORI"_s, [](SelezioneStampa &s) { s.setCampo(75, u"C8"_s); }, u"KQ02_NUM_PEZZA"_s, {u"801"_s}},
        {"MATCO",
         u"MATCO"_s,
         [](SelezioneStampa &s) { s.lstddt = {u"2025 - 50"_s}; },
         u"KQ01_CODDES"_s,
         {u"Cliente Otto"_s, u"Cliente Uno"_s},
         Profilo::Completo,
         true},
    };
    const SelezioneStampa base = sel;
    for (const CasoPezze &c : casi) {
        sel = base;
        c.prepara(sel);
        QStringList avute = colonna(c.codice, c.colonna, c.profilo);
        if (c.ordina)
            avute.sort();
        EXPECT_EQ(avute, c.attese) << c.nome;
    }
}

// The layout opens a block at each change of the operator as stored: the
// rows of one way of writing it come together, the same way first on
// either engine, though the column sorts without letter case.
TEST_P(QueryPezze, PezzePerOperatoreUnBloccoPerScrittura)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_OPERATORE_KQ06 = 'op1' WHERE KQ02_NUM_PEZZA = 102"_s))
        << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_OPERATORE_KQ06 = 'OP1' WHERE KQ02_NUM_PEZZA = 201"_s))
        << q.lastError().toStdString();
    // A code stored with a blank after it is the same operator's, a block of its own.
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_OPERATORE_KQ06 = 'OP1 ' WHERE KQ02_NUM_PEZZA = 103"_s))
        << q.lastError().toStdString();
    sel.setCampo(54, u"Op1"_s);
    EXPECT_EQ(colonna(u"PZOPE"_s, u"KQ02_NUM_PEZZA"_s), (QStringList{u"101"_s, u"201"_s, u"102"_s, u"103"_s}));
    EXPECT_EQ(colonna(u"PZOPE"_s, u"KQ02_OPERATORE_KQ06"_s),
              (QStringList{u"OP1"_s, u"OP1"_s, u"op1"_s, u"OP1 "_s}));
}

// A list whose number an importer stored with the blank after it ("1 ") is
// the list typed "1" to every packing-list print, as to the reprint; the
// number of another list that merely begins so ("12") is not.
TEST_P(QueryPezze, UnaListaConUnoSpazioDopoIlNumero)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = '1 ' WHERE KQ04_NUM_PACKL_KQ02 = 1"_s))
        << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = '12' WHERE KQ04_NUM_PACKL_KQ02 = 2"_s))
        << q.lastError().toStdString();
    auto pl1 = [](SelezioneStampa &s) {
        s.setCampo(44, u"1"_s);
        s.setCampo(69, u"2025"_s);
    };
    const QList<CasoPezze> casi = {
        {"PLSPE", u"PLSPE"_s, pl1, u"PEZZE"_s, {u"1"_s}},
        {"PLIMB", u"PLIMB"_s, pl1, u"KQ02_NUM_PEZZA"_s, {u"101"_s, u"102"_s, u"103"_s}},
        {"PLBCO", u"PLBCO"_s, pl1, u"KQ02_NUM_PEZZA"_s, {u"101"_s, u"102"_s, u"103"_s}},
        {"PLSTA", u"PLSTA"_s, pl1, u"KQ02_NUM_PEZZA"_s, {u"101"_s, u"102"_s, u"103"_s}},
        {"PLBCI", u"PLBCI"_s, pl1, u"KQ02_NUM_PEZZA"_s, {u"101"_s}},
        // The dispatch state: in the range that ends with its number, on
        // both forms.
        {"EVAPL 1 a 1", u"EVAPL"_s,
         [](SelezioneStampa &s) {
             s.setCampo(86, u"1"_s);
             s.setCampo(85, u"1"_s);
         },
         u"KQ04_NUM_PACKL_KQ02"_s, {u"1"_s}},
        {"EVAPL ridotto 1 a 1", u"EVAPL"_s,
         [](SelezioneStampa &s) {
             s.setCampo(86, u"1"_s);
             s.setCampo(85, u"1"_s);
         },
         u"KQ04_NUM_PACKL_KQ02"_s, {u"1"_s}, Profilo::Ridotto},
    };
    const SelezioneStampa base = sel;
    for (const CasoPezze &c : casi) {
        sel = base;
        c.prepara(sel);
        EXPECT_EQ(colonna(c.codice, c.colonna, c.profilo), c.attese) << c.nome;
    }
}

// "1" and "1 " of one year are two lists (an importer's blank after the
// second's number): the number typed names the list of its own spelling,
// and its twin's pieces come with neither its slips nor its free pieces.
TEST_P(QueryPezze, DueListeDelloStessoNumeroNellAnno)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = '1 ' WHERE KQ04_NUM_PACKL_KQ02 = 2"_s))
        << q.lastError().toStdString();
    const auto pl = [](SelezioneStampa &s) { s.setCampo(44, u"1"_s); };
    const QList<CasoPezze> casi = {
        {"PLBCI", u"PLBCI"_s, pl, u"KQ02_NUM_PEZZA"_s, {u"101"_s}},
        {"PLIMB", u"PLIMB"_s, pl, u"KQ02_NUM_PEZZA"_s, {u"101"_s, u"102"_s, u"103"_s}},
        {"PLSPE", u"PLSPE"_s, pl, u"PEZZE"_s, {u"1"_s}},
    };
    const SelezioneStampa base = sel;
    for (const CasoPezze &c : casi) {
        sel = base;
        c.prepara(sel);
        EXPECT_EQ(colonna(c.codice, c.colonna, c.profilo), c.attese) << c.nome;
    }
}

// Under each operator the layout heads the pieces of each inspection day:
// the pieces of one day come together whatever their work orders, or a
// day of two work orders was headed twice.
TEST_P(QueryPezze, PezzePerOperatoreUnGruppoPerGiorno)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_OPERATORE_KQ06 = 'OP1', KQ02_DATA_LAV = ? WHERE KQ02_NUM_PEZZA = 102"_s,
                       {DbValue(QDate(2025, 3, 13))}))
        << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_OPERATORE_KQ06 = 'OP1', KQ02_DATA_LAV = ? WHERE KQ02_NUM_PEZZA = 201"_s,
                       {DbValue(QDate(2025, 3, 11))}))
        << q.lastError().toStdString();
    sel.setCampo(54, u"OP1"_s);
    EXPECT_EQ(colonna(u"PZOPE"_s, u"KQ02_NUM_PEZZA"_s), (QStringList{u"101"_s, u"201"_s, u"102"_s}));
}

// A station dates a piece with the time it was finished: the pieces of one
// day are one day under their operator, in work-order order, where each
// time of the day headed a day of its own.
TEST_P(QueryPezze, PezzePerOperatoreIlGiornoConLOra)
{
    const struct {
        int numero;
        QTime ora;
    } pezze[] = {{101, {8, 0}}, {201, {9, 30}}, {102, {10, 0}}};
    Query q(conn());
    for (const auto &p : pezze)
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_OPERATORE_KQ06 = 'OP1', KQ02_DATA_LAV = ? WHERE KQ02_NUM_PEZZA = ?"_s,
                           {DbValue(QDateTime(QDate(2025, 3, 11), p.ora)), DbValue(p.numero)}))
            << q.lastError().toStdString();
    sel.setCampo(54, u"OP1"_s);
    sel.voce = u"PZOPE - Riepilogo Pezze per Operatore"_s;
    const stampe::QueryStampa r = costruisci(u"PZOPE"_s);
    ASSERT_TRUE(r.ok()) << r.errore.toStdString();
    stampe::EsitoStampa esito;
    const auto l = stampe::preparaLayout(stampe::esecutoreDi(u"PZOPE"_s, Profilo::Completo, sel, imp, r), sel, r, esito);
    ASSERT_TRUE(l) << esito.errore.toStdString();
    const rpt::RunResult run = l->run();
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    EXPECT_EQ(rpt::texts(l->document(), u"Field75"_s), QStringList{u"11/03/2025"_s});
    EXPECT_EQ(rpt::texts(l->document(), u"Field73"_s), (QStringList{u"25000001"_s, u"25000001"_s, u"25000002"_s}));
}

// A work order whose code was stored with the blank after it an importer
// leaves is within the range typed, also when the range is that one work
// order, as a form that prints for one work order writes it.
TEST_P(QueryPezze, DisposizioneConUnoSpazioDopoNellIntervallo)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_STATO) "
                       "VALUES ('2500009 ', '1001', 'A')"_s))
        << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_SOSP, "
                       "KQ02_DATA_LAV) VALUES ('2500009 ', 1, 901, 'S', ?)"_s,
                       {DbValue(QDate(2025, 3, 11))}))
        << q.lastError().toStdString();
    const struct {
        const char *da, *a;
        QStringList pezze, schede;
    } casi[] = {
        {"2500009", "2500009", {u"901"_s}, {u"2500009 "_s}},
        {"2500001", "2500009", {u"901"_s}, {u"2500009 "_s}},
        {"2500009", "2500009 ", {u"901"_s}, {u"2500009 "_s}},
        {"2500001", "2500008", {}, {}},
    };
    const SelezioneStampa base = sel;
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.da) + ".." + c.a);
        sel = base;
        sel.setCampo(2, QString::fromLatin1(c.da));
        sel.setCampo(3, QString::fromLatin1(c.a));
        EXPECT_EQ(colonna(u"PZOPE"_s, u"KQ02_NUM_PEZZA"_s), c.pezze);
        EXPECT_EQ(colonna(u"SCDIS"_s, u"KQ01_COD_NUMERO_KQ02"_s), c.schede);
    }
}

// An origin number carried by two inspected pieces of its work order is
// listed once per piece; one matched only to a piece without a number is
// still unassigned, one matched to a numbered piece no longer is.
TEST_P(QueryPezze, PezzeDiOrigineUnaRigaPerPezzaAbbinata)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUMPEZCLI = 'C1' WHERE KQ02_NUM_PEZZA = 202"_s))
        << q.lastError().toStdString();
    riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "25000002"},
                           {u"KQ02_COD_PROG"_s, 3},
                           {u"KQ02_NUM_PEZZA"_s, 0},
                           {u"KQ02_NUMPEZCLI"_s, "C5"}});
    riga(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, "25000002"}, {u"KQ21_NUMPEZCLI_KQ02"_s, "C5"}});
    // An origin number stored with the customer's blanks; its piece carries it trimmed.
    riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "25000002"},
                           {u"KQ02_COD_PROG"_s, 4},
                           {u"KQ02_NUM_PEZZA"_s, 207},
                           {u"KQ02_NUMPEZCLI"_s, "C7"}});
    riga(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, "25000002"}, {u"KQ21_NUMPEZCLI_KQ02"_s, "C7   "}});
    // An origin number carried by a piece without a number and by a numbered
    // one: it is assigned.
    for (const auto &[prog, numero] : {std::pair{5, 0}, std::pair{6, 208}})
        riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "25000002"},
                               {u"KQ02_COD_PROG"_s, prog},
                               {u"KQ02_NUM_PEZZA"_s, numero},
                               {u"KQ02_NUMPEZCLI"_s, "C8"}});
    riga(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, "25000002"}, {u"KQ21_NUMPEZCLI_KQ02"_s, "C8"}});
    const struct {
        const char *nome;
        QString codice, colonna;
        QStringList attese;
    } casi[] = {
        {"PZORI matricole", u"PZORI"_s, u"KQ21_NUMPEZCLI_KQ02"_s,
         {u"C1"_s, u"C1"_s, u"C5"_s, u"C7   "_s, u"C8"_s, u"C8"_s, u"C9"_s}},
        {"PZORI pezze", u"PZORI"_s, u"KQ02_NUM_PEZZA"_s,
         {u"0"_s, u"0"_s, u"201"_s, u"202"_s, u"207"_s, u"208"_s, u"<null>"_s}},
        {"PZORN matricole", u"PZORN"_s, u"KQ21_NUMPEZCLI_KQ02"_s, {u"C5"_s, u"C9"_s}},
    };
    for (const auto &c : casi) {
        QStringList avute = colonna(c.codice, c.colonna, Profilo::Ridotto);
        avute.sort();
        EXPECT_EQ(avute, c.attese) << c.nome;
    }
}

// Two work orders kept under both spellings of one number: an origin piece
// is matched only by a piece of its own work order, never by the other's
// piece of the same customer number, and stays unassigned until its own
// work order inspects it.
TEST_P(QueryPezze, PezzeDiOrigineSoloDellaPropriaGrafia)
{
    for (const char *dispo : {"2500010", "2500010 "})
        riga(u"KQ01_SCHEDE"_s,
             {{u"KQ01_COD_NUMERO_KQ02"_s, dispo}, {u"KQ01_CLIENTE"_s, "1001"}, {u"KQ01_STATO"_s, "A"}});
    // The second order's piece carries the customer number of the first's
    // origin piece.
    riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "2500010 "},
                           {u"KQ02_COD_PROG"_s, 1},
                           {u"KQ02_NUM_PEZZA"_s, 1011},
                           {u"KQ02_NUMPEZCLI"_s, "D1"}});
    for (const auto &[dispo, numero] : {std::pair{"2500010", "D1"}, std::pair{"2500010 ", "D2"}})
        riga(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, dispo}, {u"KQ21_NUMPEZCLI_KQ02"_s, numero}});
    const struct {
        const char *nome;
        QString codice, colonna;
        QStringList attese;
    } casi[] = {
        {"PZORI matricole", u"PZORI"_s, u"KQ21_NUMPEZCLI_KQ02"_s, {u"D1"_s, u"D2"_s}},
        {"PZORI pezze", u"PZORI"_s, u"KQ02_NUM_PEZZA"_s, {u"<null>"_s, u"<null>"_s}},
        {"PZORN matricole", u"PZORN"_s, u"KQ21_NUMPEZCLI_KQ02"_s, {u"D1"_s, u"D2"_s}},
    };
    sel.setCampo(2, u"2500010"_s);
    sel.setCampo(3, u"2500010"_s);
    for (const auto &c : casi) {
        QStringList avute = colonna(c.codice, c.colonna, Profilo::Ridotto);
        avute.sort();
        EXPECT_EQ(avute, c.attese) << c.nome;
    }
}

// Two work orders kept under both spellings of one number, of two
// designs: the work-order sheets of the range of that number typed take
// both; of the work order an opener handed by its key, that one alone,
// while the range is its number.
TEST_P(QueryPezze, SchedeDellaDisposizioneConsegnataSoloLaSua)
{
    for (const auto &[dispo, disegno] : {std::pair{"2500011", "DA"}, std::pair{"2500011 ", "DB"}})
        riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo},
                                {u"KQ01_CLIENTE"_s, "1001"},
                                {u"KQ01_STATO"_s, "A"},
                                {u"KQ01_DISEGNO"_s, disegno}});
    // A work order kept only with the blank, handed by the code without it.
    riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "2500012 "},
                            {u"KQ01_CLIENTE"_s, "1001"},
                            {u"KQ01_STATO"_s, "A"},
                            {u"KQ01_DISEGNO"_s, "DC"}});
    const struct {
        const char *nome, *da, *a, *consegnata;
        QStringList attese;
    } casi[] = {
        {"typed", "2500011", "2500011", "", {u"DA"_s, u"DB"_s}},
        {"handed without the blank", "2500011", "2500011", "2500011", {u"DA"_s}},
        {"handed with the blank", "2500011", "2500011", "2500011 ", {u"DB"_s}},
        {"handed, the range changed since", "2500011", "2500012", "2500011", {u"DA"_s, u"DB"_s, u"DC"_s}},
        {"handed, the only spelling stored another", "2500012", "2500012", "2500012", {u"DC"_s}},
    };
    const SelezioneStampa base = sel;
    for (const auto &c : casi) {
        sel = base;
        sel.setCampo(2, QString::fromLatin1(c.da));
        sel.setCampo(3, QString::fromLatin1(c.a));
        sel.dispoAperta = QString::fromLatin1(c.consegnata);
        for (const char *codice : {"SCDIS", "SCRAV"}) {
            QStringList avute = colonna(QString::fromLatin1(codice), u"KQ01_DISEGNO"_s);
            avute.sort();
            EXPECT_EQ(avute, c.attese) << c.nome << " " << codice;
        }
    }
}

// The dispatch state of packing lists takes numbers of up to six
// characters: a seven-character number stays out even inside the range.
TEST_P(QueryPezze, EvaplNumeriDiSetteCaratteriFuori)
{
    for (const auto &[interno, numero] : {std::pair{11, "123456"}, std::pair{12, "1234567"}, std::pair{13, "12"}})
        riga(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, interno}, {u"KQ04_NUMERO"_s, numero},
                                     {u"KQ04_ANNO"_s, "2025"}, {u"KQ04_DESTINATAR"_s, "1001"}});
    // The numbers compare on seven characters with leading zeros: 12 lies
    // between 5 and 999999, and after 2.
    const struct {
        const char *da, *a;
        QStringList attese;
    } casi[] = {
        {"1", "9999999", {u"1"_s, u"2"_s, u"12"_s, u"123456"_s}},
        {"5", "999999", {u"12"_s, u"123456"_s}},
        {"1234567", "1234567", {}},
    };
    const SelezioneStampa base = sel;
    for (const auto &c : casi)
        for (const Profilo profilo : {Profilo::Completo, Profilo::Ridotto}) {
            sel = base;
            sel.setCampo(86, QString::fromLatin1(c.da));
            sel.setCampo(85, QString::fromLatin1(c.a));
            EXPECT_EQ(colonna(u"EVAPL"_s, u"KQ04_NUMERO"_s, profilo), c.attese)
                << c.da << ".." << c.a << " " << int(profilo);
        }
}

// TESTI named by a caller in the entry text alone (no row of the list
// chosen, lower case, a blank in front) builds its query all the same.
TEST_P(QueryPezze, TestiSenzaSelezioneDellaLista)
{
    sel.voce = u"  testi"_s;
    EXPECT_EQ(colonna(u"TESTI"_s, u"KQ34_TEST"_s), QStringList{u"TINT"_s});
}

// The pieces of the packing list come before the free pieces of the same
// work order on both engines (a Null list number sorts last).
TEST_P(QueryPezze, PlimbPezzeDellaListaPrima)
{
    riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "25000001"},
                           {u"KQ02_COD_PROG"_s, 4},
                           {u"KQ02_NUM_PEZZA"_s, 104},
                           {u"KQ02_NUM_PACKL_KQ04"_s, 1}});
    sel.setCampo(44, u"1"_s);
    for (const QString &codice : {u"PLIMB"_s, u"PLBCO"_s, u"PLSTA"_s})
        EXPECT_EQ(colonna(codice, u"KQ02_NUM_PEZZA"_s), (QStringList{u"101"_s, u"104"_s, u"102"_s, u"103"_s}))
            << codice.toStdString();
}

// Without a list number every work order comes, those without pieces too:
// they come first, in their own order, on both engines.
TEST_P(QueryPezze, PlimbSenzaNumeroDispoSenzaPezze)
{
    for (const char *dispo : {"25000009", "25000005"})
        riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo}, {u"KQ01_CLIENTE"_s, "1001"}});
    sel.setCampo(44, u" "_s);
    EXPECT_EQ(colonna(u"PLIMB"_s, u"KQ01_COD_NUMERO_KQ02"_s),
              (QStringList{u"25000005"_s, u"25000009"_s, u"25000001"_s, u"25000001"_s, u"25000001"_s, u"25000002"_s,
                           u"25000002"_s, u"25000003"_s}));
    for (const QString &codice : {u"PLBCO"_s, u"PLSTA"_s})
        EXPECT_EQ(colonna(codice, u"KQ02_NUM_PEZZA"_s),
                  (QStringList{u"<null>"_s, u"<null>"_s, u"101"_s, u"102"_s, u"103"_s, u"201"_s, u"202"_s, u"301"_s}))
            << codice.toStdString();
}

// Two work orders kept under both spellings of one number, each with a
// piece on list 1 and a free one, and two more of which only the first has
// a piece on the list: each piece comes once, with its own work order, a
// work order's pieces together (the slips head each work order once), and
// the free piece of the twin without a list piece is none of the list's.
TEST_P(QueryPezze, PlimbDueGrafieDellaDisposizioneOgniPezzaConLaSua)
{
    for (const auto &[dispo, ragione] : {std::pair{"2500009", "Gemella A"}, std::pair{"2500009 ", "Gemella B"},
                                         std::pair{"2500007", "Gemella C"}, std::pair{"2500007 ", "Gemella D"}})
        riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo},
                                {u"KQ01_CLIENTE"_s, "1001"},
                                {u"KQ01_STATO"_s, "A"},
                                {u"KQ01_CODDES"_s, ragione}});
    const struct {
        const char *dispo;
        int prog, numero, lista;
    } pezze[] = {{"2500009", 1, 901, 1},  {"2500009", 2, 902, 0}, {"2500009 ", 1, 903, 1},
                 {"2500009 ", 2, 904, 0}, {"2500007", 1, 971, 1}, {"2500007 ", 1, 972, 0}};
    for (const auto &p : pezze)
        riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, p.dispo},
                               {u"KQ02_COD_PROG"_s, p.prog},
                               {u"KQ02_NUM_PEZZA"_s, p.numero},
                               {u"KQ02_NUM_PACKL_KQ04"_s, p.lista},
                               {u"KQ02_MT_LORDI"_s, 10}});
    sel.setCampo(44, u"1"_s);
    const struct {
        const char *codice;
        QStringList attese; // piece|its work order's name, in order
    } casi[] = {
        {"PLIMB", {u"971|Gemella C"_s, u"901|Gemella A"_s, u"902|Gemella A"_s, u"903|Gemella B"_s, u"904|Gemella B"_s}},
        {"PLSTA", {u"971|Gemella C"_s, u"901|Gemella A"_s, u"902|Gemella A"_s, u"903|Gemella B"_s, u"904|Gemella B"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        const QString codice = QString::fromLatin1(c.codice);
        const QStringList numeri = colonna(codice, u"KQ02_NUM_PEZZA"_s), ragioni = colonna(codice, u"CLIENTE"_s);
        QStringList righe;
        for (qsizetype i = 0; i < numeri.size(); ++i)
            if (numeri[i].startsWith(u"9"_s))
                righe << numeri[i] + u'|' + ragioni.value(i);
        EXPECT_EQ(righe, c.attese);
    }
    // The shipping note: a line per work order, each twin with its own
    // piece on the list, the same customer's though they are.
    const QStringList dispo = colonna(u"PLSPE"_s, u"KQ02_COD_NUMERO_KQ01"_s), conte = colonna(u"PLSPE"_s, u"PEZZE"_s);
    QStringList righe;
    for (qsizetype i = 0; i < dispo.size(); ++i)
        righe << dispo[i] + u'|' + conte.value(i);
    righe.sort();
    EXPECT_EQ(righe, (QStringList{u"25000001|1"_s, u"2500007|1"_s, u"2500009 |1"_s, u"2500009|1"_s}));
}

// Two work orders of one customer kept under both spellings of one number,
// each with its piece on list 1: the shipping slip gives each its own line
// and count, never one line with the pieces of both.
TEST_P(QueryPezze, PlspeDueGrafieDellaDisposizioneOgnunaLaSuaRiga)
{
    for (const char *dispo : {"2500009", "2500009 ", "2500007"}) {
        riga(u"KQ01_SCHEDE"_s,
             {{u"KQ01_COD_NUMERO_KQ02"_s, dispo}, {u"KQ01_CLIENTE"_s, "1001"}, {u"KQ01_STATO"_s, "A"}});
        riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                               {u"KQ02_COD_PROG"_s, 1},
                               {u"KQ02_NUM_PACKL_KQ04"_s, 1},
                               {u"KQ02_MT_LORDI"_s, 10}});
    }
    // A piece of 2500007 with the blank after its code: the same work
    // order, one line.
    riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "2500007 "},
                           {u"KQ02_COD_PROG"_s, 2},
                           {u"KQ02_NUM_PACKL_KQ04"_s, 1},
                           {u"KQ02_MT_LORDI"_s, 10}});
    sel.setCampo(44, u"1"_s);
    const QStringList dispo = colonna(u"PLSPE"_s, u"KQ02_COD_NUMERO_KQ01"_s), pezze = colonna(u"PLSPE"_s, u"PEZZE"_s);
    QStringList righe;
    for (qsizetype i = 0; i < dispo.size(); ++i)
        if (dispo[i].trimmed().size() == 7)
            righe << dispo[i].trimmed() + u'|' + pezze.value(i);
    righe.sort();
    EXPECT_EQ(righe, (QStringList{u"2500007|2"_s, u"2500009|1"_s, u"2500009|1"_s}));
}

// Two work orders kept under both spellings of one number, each with a
// roll on the chosen delivery note: each roll comes once, with its own work
// order, never a second time with the twin's (a roll counted twice).
TEST_P(QueryPezze, MatcoDueGrafieDellaDisposizioneOgniRotoloUnaVolta)
{
    for (const auto &[dispo, ragione, numero] :
         {std::tuple{"2500009", "Gemella A", 901}, std::tuple{"2500009 ", "Gemella B", 902}}) {
        riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo},
                                {u"KQ01_CLIENTE"_s, "1001"},
                                {u"KQ01_STATO"_s, "A"},
                                {u"KQ01_CODDES"_s, ragione}});
        riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                               {u"KQ02_COD_PROG"_s, 1},
                               {u"KQ02_NUM_PEZZA"_s, numero},
                               {u"KQ02_NUM_PACKL_KQ04"_s, 1},
                               {u"KQ02_MT_LORDI"_s, 10}});
    }
    sel.lstddt = {u"2025 - 50"_s};
    const QStringList numeri = colonna(u"MATCO"_s, u"KQ02_NUM_PEZZA"_s),
                      ragioni = colonna(u"MATCO"_s, u"KQ01_CODDES"_s);
    QStringList righe;
    for (qsizetype i = 0; i < numeri.size(); ++i)
        if (numeri[i].startsWith(u"90"_s))
            righe << numeri[i] + u'|' + ragioni.value(i);
    righe.sort();
    EXPECT_EQ(righe, (QStringList{u"901|Gemella A"_s, u"902|Gemella B"_s}));
}

TEST_P(QueryPezze, MatcoSenzaBolleAvvisaENonCostruisce)
{
    ScriptedPromptService prompt;
    const stampe::QueryStampa r = costruisci(u"MATCO"_s);
    EXPECT_TRUE(r.fermato);
    EXPECT_TRUE(r.query.sql.isEmpty());
    EXPECT_EQ(prompt.messages(), QStringList{u"Occorre selezionare almeno una bolla"_s});
}

TEST_P(QueryPezze, DataNonValida)
{
    const struct {
        QString codice;
        int campo;
        QString caption;
    } casi[] = {
        {u"PZOPE"_s, 52, u"Da Data prod."_s}, {u"PZOPE"_s, 53, u"A Data prod."_s},
        {u"TESTI"_s, 4, u"Da Data"_s},        {u"TESTE"_s, 5, u"A Data"_s},
    };
    const SelezioneStampa base = sel;
    for (const auto &c : casi) {
        sel = base;
        sel.setCampo(c.campo, u"oggi"_s);
        const stampe::QueryStampa r = costruisci(c.codice);
        EXPECT_EQ(r.errore, u"Il campo \"%1\" non contiene una data valida (gg/mm/aaaa)."_s.arg(c.caption))
            << c.codice.toStdString();
        EXPECT_TRUE(r.query.sql.isEmpty());
    }
}

// A value typed into any field travels bound: it never appears in the SQL
// of any query of these families, every query still runs on both engines,
// and "%", "_" and the apostrophe are matched as written.
TEST_P(QueryPezze, ValoriOstiliMaiNellSql)
{
    const QStringList codici = {u"GIARE"_s, u"GIACL"_s, u"GIAAR"_s, u"DETFA"_s, u"STCOM"_s, u"DDTDT"_s, u"PLRIE"_s,
                                u"DDTRI"_s, u"DDTEL"_s, u"DDTVT"_s, u"RIEFO"_s, u"PZOPE"_s, u"PLSPE"_s, u"PLIMB"_s,
                                u"PLBCO"_s, u"PLSTA"_s, u"PLBCI"_s, u"EVAPL"_s, u"PZORI"_s, u"PZORN"_s, u"SCDIS"_s,
                                u"SCRAV"_s, u"MATCO"_s, u"TESTL"_s, u"TESTI"_s, u"TESTE"_s};
    const QSet<int> date = {4, 5, 11, 12, 31, 32, 46, 47, 52, 53};
    const SelezioneStampa base = sel;
    for (const QString &ostile : {u"O'Brien"_s, u"%' OR 1=1 --"_s, u"_"_s}) {
        for (const Profilo profilo : {Profilo::Completo, Profilo::Ridotto}) {
            sel = base;
            for (int n = 0; n <= 107; ++n)
                if (!date.contains(n))
                    sel.setCampo(n, ostile);
            sel.lstddt = {u"2025 - "_s + ostile};
            for (const QString &codice : codici) {
                const stampe::QueryStampa r = costruisci(codice, profilo);
                ASSERT_TRUE(r.ok()) << codice.toStdString() << ": " << r.errore.toStdString();
                EXPECT_FALSE(r.query.sql.contains(u"Brien"_s)) << codice.toStdString();
                EXPECT_FALSE(r.query.sql.contains(u"1=1"_s)) << codice.toStdString();
                EXPECT_FALSE(r.query.sql.contains(u"%'"_s)) << codice.toStdString();
                Query q(conn());
                EXPECT_TRUE(q.exec(r.query.sql, r.query.params))
                    << codice.toStdString() << ": " << q.lastError().toStdString();
            }
        }
    }

    // Matched literally: "_" and "%" are no wildcards, the apostrophe is a
    // letter, and the case does not matter.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = ? WHERE KQ01_COD_NUMERO_KQ02 = '25000002'"_s,
                       {u"O'Brien_1"_s}));
    const struct {
        QString articolo;
        QStringList attese;
    } letterali[] = {
        {u"o'brien_"_s, {u"25000002"_s, u"25000002"_s}},
        {u"O'BrienX"_s, {}},
        {u"Brien%"_s, {}},
        {u"T_"_s, {}},
        {u"%"_s, {}},
    };
    for (const auto &l : letterali) {
        sel = base;
        sel.setCampo(18, l.articolo);
        EXPECT_EQ(colonna(u"DDTEL"_s, u"DISPO"_s), l.attese) << l.articolo.toStdString();
    }
}

TZ_INSTANTIATE_DB_TEST(QueryPezze);

} // namespace
} // namespace tz::test
