// The stock, invoice, statistics, delivery-note and supplier-summary
// queries, run on both engines over the small mill of the fixture.
#include "fixture_magazzino.h"

#include "core/formregistry.h"
#include "printing/dispatch.h"
#include "platform/report/report.h"
#include "platform/report/document.h"

#include <functional>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using stampe::Profilo;
using stampe::SelezioneStampa;

class QueryMagazzino : public FixtureMagazzino {};

struct CasoMagazzino {
    const char *nome;
    QString codice;
    std::function<void(SelezioneStampa &)> prepara;
    QString colonna;
    QStringList attese;
    Profilo profilo = Profilo::Completo;
    bool ordina = false; // rows whose order the engines may give differently (Nulls)
};

TEST_P(QueryMagazzino, RigheAttese)
{
    auto nessuna = [](SelezioneStampa &) {};
    const QList<CasoMagazzino> casi = {
        // Residual stock: the free pieces of work orders partly on a list;
        // scrap only on request. A piece without a list link (202) is on no
        // list either, as the stock for logistics below counts it.
        {"GIARE", u"GIARE"_s, nessuna, u"KQ02_NUM_PEZZA"_s, {u"102"_s, u"202"_s}},
        {"GIARE con scarto", u"GIARE"_s, [](SelezioneStampa &s) { s.setCasella(u"flgScarto"_s, 1); },
         u"KQ02_NUM_PEZZA"_s, {u"102"_s, u"103"_s, u"202"_s}},
        {"GIARE scelta 2", u"GIARE"_s, [](SelezioneStampa &s) { s.setCampo(15, u"2"_s); }, u"KQ02_NUM_PEZZA"_s, {}},
        // The grade as typed: "1.0" with the keypad's point is grade 1.
        {"GIARE scelta 1.0", u"GIARE"_s, [](SelezioneStampa &s) { s.setCampo(15, u"1.0"_s); }, u"KQ02_NUM_PEZZA"_s,
         {u"102"_s, u"202"_s}},
        {"GIARE scelta non numerica", u"GIARE"_s, [](SelezioneStampa &s) { s.setCampo(15, u"x"_s); },
         u"KQ02_NUM_PEZZA"_s, {u"102"_s, u"202"_s}},
        {"GIARE fragments appended", u"GIARE"_s,
         [](SelezioneStampa &s) { s.filtri.FiltroDispo = stampe::Frammento(u" AND (KQ01_STATO = ?) "_s, {u"C"_s}); },
         u"KQ02_NUM_PEZZA"_s, {u"202"_s}},
        {"GIARE ridotto", u"GIARE"_s, nessuna, u"KQ02_NUM_PEZZA"_s, {u"102"_s, u"202"_s}, Profilo::Ridotto},
        // Stock for logistics: made by the reference day less the free
        // days, not delivered by the reference day.
        {"GIACL", u"GIACL"_s, nessuna, u"KQ02_NUM_PEZZA"_s, {u"102"_s, u"103"_s, u"201"_s, u"202"_s}},
        {"GIACL franchigia", u"GIACL"_s,
         [](SelezioneStampa &s) {
             s.setCampo(31, u"14/03/2025"_s);
             s.setCampo(35, u"2gg"_s);
         },
         u"KQ02_NUM_PEZZA"_s, {u"101"_s, u"102"_s, u"103"_s}},
        {"GIACL consegnata quel giorno", u"GIACL"_s, [](SelezioneStampa &s) { s.setCampo(31, u"15/03/2025"_s); },
         u"KQ02_NUM_PEZZA"_s, {u"102"_s, u"103"_s, u"201"_s, u"202"_s}},
        {"GIAAR", u"GIAAR"_s, nessuna, u"METRI"_s, {u"155"_s, u"100"_s}},
        {"GIAAR ridotto", u"GIAAR"_s, nessuna, u"ARTICOLO"_s, {u"ART1"_s, u"ART2"_s}, Profilo::Ridotto},
        // Invoice 7: 101 left on note 50 before the invoice, 201 has not left.
        {"DETFA", u"DETFA"_s, nessuna, u"MyBollaNum"_s, {u"50"_s, u"0"_s}},
        {"DETFA per bolla", u"DETFA"_s, [](SelezioneStampa &s) { s.setOpzione(u"optDettFattTR"_s, 2); },
         u"MyBollaNum"_s, {u"0"_s, u"50"_s}},
        {"DETFA per fornitore orizzontale", u"DETFA"_s,
         [](SelezioneStampa &s) {
             s.setOpzione(u"optDettFattTR"_s, 1);
             s.setOpzione(u"optDettFattForm"_s, 1);
         },
         u"FORNP"_s, {u"FORN1"_s, u"FORN2"_s}},
        {"DETFA anno", u"DETFA"_s, [](SelezioneStampa &s) { s.setCampo(37, u"2024"_s); }, u"MyBollaNum"_s, {}},
        // Invoice 0 is a number like any other: the pieces not invoiced are not on it.
        {"DETFA fattura 0", u"DETFA"_s, [](SelezioneStampa &s) { s.setCampo(36, u"0"_s); }, u"MyBollaNum"_s, {}},
        {"DETFA anno 0", u"DETFA"_s, [](SelezioneStampa &s) { s.setCampo(37, u"0"_s); }, u"MyBollaNum"_s, {}},
        {"DETFA sezione", u"DETFA"_s, [](SelezioneStampa &s) { s.setCampo(107, u"2"_s); }, u"KQ02_NUM_PEZZA"_s,
         {u"201"_s}},
        {"DETFA ridotto", u"DETFA"_s, nessuna, u"KQ02_NUM_PEZZA"_s, {u"101"_s, u"201"_s}, Profilo::Ridotto},
        // Statistics per work order of the pieces inspected in the range.
        {"STCOM", u"STCOM"_s, nessuna, u"PEZZE"_s, {u"3"_s, u"2"_s}},
        {"STCOM tempo", u"STCOM"_s, nessuna, u"TEMPOL"_s, {u"21"_s, u"<null>"_s}},
        {"STCOM norma", u"STCOM"_s, [](SelezioneStampa &s) { s.setCasella(u"chkConNorma"_s, 1); }, u"STAMPA"_s,
         {u"N.N1"_s, u"<null>"_s}},
        {"STCOM ridotto senza norma", u"STCOM"_s, [](SelezioneStampa &s) { s.setCasella(u"chkConNorma"_s, 1); },
         u"STAMPA"_s, {u"OK"_s, u"OK"_s}, Profilo::Ridotto},
        {"STCOM 2000", u"STCOM"_s, [](SelezioneStampa &s) { s.setCampo(11, u"01/01/2000"_s); }, u"DISPO"_s,
         {u"25000001"_s, u"25000002"_s, u"25000003"_s}, Profilo::Completo, true},
        {"DDTDT", u"DDTDT"_s, nessuna, u"PL"_s, {u"1"_s}},
        {"DDTDT bagno", u"DDTDT"_s, nessuna, u"bagno"_s, {u"B1"_s}},
        {"DDTDT altra bolla", u"DDTDT"_s, [](SelezioneStampa &s) { s.setCampo(41, u"51"_s); }, u"PL"_s, {}},
        // Summary packing list with the customer's name.
        {"PLRIE", u"PLRIE"_s, [](SelezioneStampa &s) { s.setCampo(44, u"1"_s); }, u"CG16_RAGSOANAG"_s,
         {u"Rossi Spa"_s}},
        {"PLRIE articolo", u"PLRIE"_s, [](SelezioneStampa &s) { s.setCampo(10, u" art2 "_s); }, u"KQ02_NUM_PEZZA"_s,
         {u"202"_s, u"201"_s}},
        {"PLRIE PL come scritto", u"PLRIE"_s, [](SelezioneStampa &s) { s.setCampo(44, u" 1"_s); },
         u"KQ02_NUM_PEZZA"_s, {}},
        // Blanks typed after the number are no part of it.
        {"PLRIE PL con uno spazio dopo", u"PLRIE"_s, [](SelezioneStampa &s) { s.setCampo(44, u"1 "_s); },
         u"CG16_RAGSOANAG"_s, {u"Rossi Spa"_s}},
        {"PLRIE scelta", u"PLRIE"_s, [](SelezioneStampa &s) { s.setCampo(29, u"2"_s); }, u"KQ02_NUM_PEZZA"_s,
         {u"201"_s}},
        // Delivery-note lists: by issue date a range from 1 January 2000
        // also lists the pieces on no note.
        {"DDTEL", u"DDTEL"_s, [](SelezioneStampa &s) { s.setCampo(46, u"01/03/2025"_s); }, u"PEZZA"_s, {u"1"_s}},
        // The pieces on no note come first, and of one article the work
        // order without a design before the others, on either engine.
        {"DDTEL dal 2000", u"DDTEL"_s, nessuna, u"DISPO"_s,
         {u"25000003"_s, u"25000001"_s, u"25000001"_s, u"25000002"_s, u"25000002"_s, u"25000001"_s}},
        {"DDTEL consegna", u"DDTEL"_s, [](SelezioneStampa &s) { s.setOpzione(u"opdtddt"_s, 1); }, u"NUMERO"_s,
         {u"50"_s}},
        {"DDTEL consegna fuori", u"DDTEL"_s,
         [](SelezioneStampa &s) {
             s.setOpzione(u"opdtddt"_s, 1);
             s.setCampo(46, u"17/03/2025"_s);
         },
         u"NUMERO"_s, {}},
        {"DDTEL non consegnata", u"DDTEL"_s,
         [](SelezioneStampa &s) {
             s.setCampo(46, u"01/03/2025"_s);
             s.setOpzione(u"OpCon"_s, 1);
         },
         u"NUMERO"_s, {}},
        {"DDTRI ignores the state", u"DDTRI"_s,
         [](SelezioneStampa &s) {
             s.setCampo(46, u"01/03/2025"_s);
             s.setOpzione(u"OpCon"_s, 1);
         },
         u"ARTICOLO"_s, {u"ART1 - DIS1 - ROSSO"_s}},
        {"DDTEL vettore", u"DDTEL"_s, [](SelezioneStampa &s) { s.setCampo(90, u"rossi"_s); }, u"VETTORE"_s,
         {u"Corriere Rossi"_s}},
        {"DDTEL contiene", u"DDTEL"_s, [](SelezioneStampa &s) { s.setCampo(18, u"rt"_s); }, u"PEZZA"_s,
         {u"1"_s, u"1"_s, u"1"_s, u"2"_s, u"2"_s, u"3"_s}, Profilo::Completo, true},
        {"DDTEL uguale", u"DDTEL"_s,
         [](SelezioneStampa &s) {
             s.setCampo(18, u"art1"_s);
             s.setCasella(u"chklikeart"_s, 1);
         },
         u"DISPO"_s, {u"25000001"_s, u"25000001"_s, u"25000001"_s, u"25000003"_s}, Profilo::Completo, true},
        {"DDTEL inverti vince", u"DDTEL"_s,
         [](SelezioneStampa &s) {
             s.setCampo(18, u"ART1"_s);
             s.setCasella(u"chklikeart"_s, 1);
             s.setCasella(u"chkinvseleart"_s, 1);
         },
         u"DISPO"_s, {u"25000002"_s, u"25000002"_s}},
        {"DDTEL ridotto uguale", u"DDTEL"_s, [](SelezioneStampa &s) { s.setCampo(18, u"rt"_s); }, u"DISPO"_s, {},
         Profilo::Ridotto},
        {"DDTEL ridotto senza vettore", u"DDTEL"_s,
         [](SelezioneStampa &s) {
             s.setCampo(46, u"01/03/2025"_s);
             s.setCampo(90, u"nessuno"_s);
         },
         u"NUMERO"_s, {u"50"_s}, Profilo::Ridotto},
        {"DDTVT", u"DDTVT"_s, [](SelezioneStampa &s) { s.setCampo(46, u"01/03/2025"_s); }, u"COLLI"_s, {u"3"_s}},
        {"DDTVT nota", u"DDTVT"_s, [](SelezioneStampa &s) { s.setCampo(46, u"01/03/2025"_s); }, u"NOTA"_s,
         {u"50/2025"_s}},
        {"DDTEL clienti", u"DDTEL"_s, [](SelezioneStampa &s) { s.setCampo(1, u""_s); }, u"NUMERO"_s, {}},
        {"RIEFO", u"RIEFO"_s, [](SelezioneStampa &s) { s.setCampo(46, u"01/03/2025"_s); }, u"DifferenzaMtLordi"_s,
         {u"2"_s}},
        // The supplier summary reads none of the work-order, article or
        // carrier fields, nor the delivery state or the VAT section.
        {"RIEFO ignora i campi delle disposizioni", u"RIEFO"_s,
         [](SelezioneStampa &s) {
             s.setCampo(46, u"01/03/2025"_s);
             s.setCampo(2, u"99999999"_s);
             s.setCampo(18, u"nessuno"_s);
             s.setCampo(17, u"nessuno"_s);
             s.setCampo(20, u"nessuno"_s);
             s.setCampo(90, u"nessuno"_s);
             s.setCampo(107, u"9"_s);
             s.setOpzione(u"OpCon"_s, 1);
         },
         u"DifferenzaMtLordi"_s, {u"2"_s}},
        {"RIEFO consegna", u"RIEFO"_s,
         [](SelezioneStampa &s) {
             s.setCampo(46, u"01/03/2025"_s);
             s.setOpzione(u"opdtddt"_s, 1);
         },
         u"DifferenzaMtLordi"_s, {u"-2"_s}},
        // Classes that no piece counted add nothing, they do not empty the count.
        {"RIEFO difetti", u"RIEFO"_s, [](SelezioneStampa &s) { s.setCampo(46, u"01/03/2025"_s); }, u"Contadifetti"_s,
         {u"2"_s}},
    };
    const SelezioneStampa base = sel;
    for (const CasoMagazzino &c : casi) {
        sel = base;
        c.prepara(sel);
        QStringList avute = colonna(c.codice, c.colonna, c.profilo);
        if (c.ordina)
            avute.sort();
        EXPECT_EQ(avute, c.attese) << c.nome;
    }
}

// A piece stored without a global number is still one of the work order's
// pieces: the statistics count it beside its metres, where the count left
// it out and printed fewer pieces than the metres were made of.
TEST_P(QueryMagazzino, StcomContaLaPezzaSenzaNumeroGenerale)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_NUM_PEZZA = 103"_s))
        << q.lastError().toStdString();
    EXPECT_EQ(colonna(u"STCOM"_s, u"PEZZE"_s), (QStringList{u"3"_s, u"2"_s}));
    EXPECT_EQ(colonna(u"STCOM"_s, u"METRI"_s), (QStringList{u"155"_s, u"100"_s}));
}

TEST_P(QueryMagazzino, UnaPezzaNellAltraScritturaDelCodice)
{
    dispoNellAltraScrittura();
    auto dispo8 = [](SelezioneStampa &s) {
        s.setCampo(2, u"2500008"_s);
        s.setCampo(3, u"2500008"_s);
    };
    const QList<CasoMagazzino> casi = {
        // Its free pieces, of either spelling: the work order has a piece on a list.
        {"GIARE", u"GIARE"_s, dispo8, u"KQ02_NUM_PEZZA"_s, {u"802"_s, u"803"_s}, Profilo::Completo, true},
        {"GIACL", u"GIACL"_s, dispo8, u"KQ02_NUM_PEZZA"_s, {u"802"_s, u"803"_s}, Profilo::Completo, true},
        {"STCOM", u"STCOM"_s, dispo8, u"PEZZE"_s, {u"3"_s}},
        {"DDTDT",
         u"DDTDT"_s,
         [](SelezioneStampa &) {},
         u"KQ01_CODDES"_s,
         {u"Cliente Otto"_s, u"Cliente Uno"_s},
         Profilo::Completo,
         true},
        {"PLRIE",
         u"PLRIE"_s,
         [](SelezioneStampa &s) { s.setCampo(44, u"1"_s); },
         u"KQ02_NUM_PEZZA"_s,
         {u"101"_s, u"801"_s},
         Profilo::Completo,
         true},
        // Its three pieces' metres on the 14th, the list leaving on the 15th.
        {"GIAAR", u"GIAAR"_s, dispo8, u"METRI"_s, {u"30"_s}},
        // Note 50 holds piece 801 beside the fixture's 101.
        {"DDTEL",
         u"DDTEL"_s,
         [](SelezioneStampa &s) { s.setCampo(46, u"01/03/2025"_s); },
         u"DISPO"_s,
         {u"25000001"_s, u"2500008"_s},
         Profilo::Completo,
         true},
        {"RIEFO",
         u"RIEFO"_s,
         [](SelezioneStampa &s) { s.setCampo(46, u"01/03/2025"_s); },
         u"MtRiscontratiLordi"_s,
         {u"10"_s, u"100"_s},
         Profilo::Completo,
         true},
    };
    const SelezioneStampa base = sel;
    for (const CasoMagazzino &c : casi) {
        sel = base;
        c.prepara(sel);
        QStringList avute = colonna(c.codice, c.colonna, c.profilo);
        if (c.ordina)
            avute.sort();
        EXPECT_EQ(avute, c.attese) << c.nome;
    }
}

// Two work orders kept under both spellings of one number, only the first
// with a piece on a list: each piece prints once, under its own work order
// (and is counted and summed there); the residual stock lists the first's
// free piece and nothing of the second.
TEST_P(QueryMagazzino, DueGrafieDellaDisposizioneOgniPezzaSottoLaSua)
{
    for (const char *dispo : {"2500009", "2500009 "})
        riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo},
                                {u"KQ01_CLIENTE"_s, "1001"},
                                {u"KQ01_STATO"_s, "A"},
                                {u"KQ01_DATA"_s, DbValue(QDate(2025, 3, 10))}});
    for (const auto &[dispo, prog, numero, lista] :
         {std::tuple{"2500009", 1, 901, 0}, std::tuple{"2500009", 3, 903, 1}, std::tuple{"2500009 ", 2, 902, 0}})
        riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                               {u"KQ02_COD_PROG"_s, prog},
                               {u"KQ02_NUM_PEZZA"_s, numero},
                               {u"KQ02_NUM_PACKL_KQ04"_s, lista},
                               {u"KQ02_SCELTA"_s, 1},
                               {u"KQ02_MT_LORDI"_s, 10},
                               {u"KQ02_DATA_LAV"_s, DbValue(QDate(2025, 3, 11))}});
    sel.setCampo(2, u"2500009"_s);
    sel.setCampo(3, u"2500009"_s);
    // The delivery-note prints of the period of note 50 alone.
    auto daMarzo = [](SelezioneStampa &s) { s.setCampo(46, u"01/03/2025"_s); };
    const struct {
        const char *codice;
        QStringList pezze; // "chiave:valore" of each row, sorted
        const char *chiave = "KQ02_NUM_PEZZA";
        const char *valore = "KQ01_COD_NUMERO_KQ02";
        std::function<void(SelezioneStampa &)> prepara = [](SelezioneStampa &) {};
    } casi[] = {
        {"GIARE", {u"901:2500009"_s}},
        {"PLRIE", {u"901:2500009"_s, u"902:2500009 "_s, u"903:2500009"_s}},
        // The metres of the three pieces, each once.
        {"GIAAR", {u"1001:30"_s}, "CLIENTE", "METRI"},
        {"STCOM", {u"2500009 :1"_s, u"2500009:2"_s}, "DISPO", "PEZZE"},
        {"STCOM", {u"2500009 :10"_s, u"2500009:20"_s}, "DISPO", "METRI"},
        // The stock for logistics: each piece once, under its own work order.
        {"GIACL", {u"901:2500009"_s, u"902:2500009 "_s}},
        {"GIACL", {u"901:2500009"_s, u"902:2500009 "_s}, "KQ02_NUM_PEZZA", "KQ02_COD_NUMERO_KQ01"},
        // Note 50 holds the fixture's piece 101 and piece 903.
        {"DDTDT", {u"101:25000001"_s, u"903:2500009"_s}},
        {"DDTEL", {u"1:25000001"_s, u"3:2500009"_s}, "PEZZA", "DISPO", daMarzo},
        {"RIEFO", {u"<null>:10"_s, u"FORN1:100"_s}, "FORNITORE", "MtRiscontratiLordi", daMarzo},
    };
    const SelezioneStampa base = sel;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        sel = base;
        c.prepara(sel);
        const QString codice = QString::fromLatin1(c.codice);
        const QStringList chiavi = colonna(codice, QString::fromLatin1(c.chiave));
        const QStringList valori = colonna(codice, QString::fromLatin1(c.valore));
        ASSERT_EQ(chiavi.size(), valori.size());
        QStringList avute;
        for (qsizetype i = 0; i < chiavi.size(); ++i)
            avute << chiavi[i] + u':' + valori[i];
        avute.sort();
        EXPECT_EQ(avute, c.pezze);
    }
}

// The note summary closes each article text with its metres: work orders
// whose article differs only in letter case are two articles, and the rows
// of each come together on either engine, or one of them closes twice.
TEST_P(QueryMagazzino, DdtriKeepsEachArticleTextTogether)
{
    for (const auto &[dispo, articolo, numero] :
         {std::tuple{"25000004", "art1", 401}, std::tuple{"25000005", "ART1", 501}}) {
        riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo}, {u"KQ01_CLIENTE"_s, "1001"},
                                {u"KQ01_STATO"_s, "S"}, {u"KQ01_ARTICOLO"_s, articolo},
                                {u"KQ01_DISEGNO"_s, "DIS1"}, {u"KQ01_COLORE"_s, "ROSSO"}});
        riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo}, {u"KQ02_COD_PROG"_s, 1},
                               {u"KQ02_NUM_PEZZA"_s, numero}, {u"KQ02_NUM_PACKL_KQ04"_s, 1},
                               {u"KQ02_MT_LORDI"_s, 10}});
    }
    sel.setCampo(46, u"01/03/2025"_s);
    EXPECT_EQ(colonna(u"DDTRI"_s, u"ARTICOLO"_s),
              (QStringList{u"ART1 - DIS1 - ROSSO"_s, u"ART1 - DIS1 - ROSSO"_s, u"art1 - DIS1 - ROSSO"_s}));
}

// The note's content closes each colour and each dye bath once: the rows of
// one colour of an article come together whatever their baths, and those of
// one bath as printed (without its blanks) whatever blanks it was stored with.
TEST_P(QueryMagazzino, DdtdtKeepsEachColourAndBathTogether)
{
    for (const auto &[dispo, colore, bagno, numero] :
         {std::tuple{"25000006", "BLU", "B2", 601}, std::tuple{"25000007", "ROSSO", "B3", 701},
          std::tuple{"25000008", "ROSSO", "B1", 801}, std::tuple{"25000009", "ROSSO", "b2", 901}}) {
        riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, dispo}, {u"KQ01_CLIENTE"_s, "1001"},
                                {u"KQ01_STATO"_s, "S"}, {u"KQ01_ARTICOLO"_s, "ART1"},
                                {u"KQ01_DISEGNO"_s, "DIS1"}, {u"KQ01_COLORE"_s, colore}});
        riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo}, {u"KQ02_COD_PROG"_s, 1},
                               {u"KQ02_NUM_PEZZA"_s, numero}, {u"KQ02_NUM_PACKL_KQ04"_s, 1},
                               {u"KQ02_BAGNO"_s, bagno}, {u"KQ02_MT_LORDI"_s, 10}});
    }
    const QStringList colori = colonna(u"DDTDT"_s, u"KQ01_COLORE"_s);
    const QStringList bagni = colonna(u"DDTDT"_s, u"bagno"_s);
    QStringList righe;
    for (qsizetype i = 0; i < colori.size(); ++i)
        righe << colori[i] + u'/' + bagni.value(i);
    // The baths without letter case first, the same on both engines.
    EXPECT_EQ(righe, (QStringList{u"BLU/B2"_s, u"ROSSO/B1"_s, u"ROSSO/B1"_s, u"ROSSO/b2"_s, u"ROSSO/B3"_s}));
}

// The per-carrier list heads each carrier text once: a carrier written in
// another case on a note between two notes of the same text comes after
// them, not between, or the first closes and opens again.
TEST_P(QueryMagazzino, DdtvtKeepsEachCarrierTextTogether)
{
    for (const auto &[id, numero, vettore, pezza] : {std::tuple{11, "51", " CORRIERE ROSSI ", 1101},
                                                     std::tuple{12, "52", " Corriere Rossi ", 1201}}) {
        riga(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, id}, {u"KQ04_NUMERO"_s, QString::number(id)},
                                     {u"KQ04_ANNO"_s, "2025"}, {u"KQ04_N_BOLLA"_s, numero},
                                     {u"KQ04_ANNO_B"_s, "2025"}, {u"KQ04_DESTINATAR"_s, "1001"}});
        riga(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, numero}, {u"KQ16_ANNO"_s, "2025"},
                                     {u"KQ16_DATA"_s, DbValue(QDate(2025, 3, 15))}, {u"KQ16_VETTORE1"_s, vettore},
                                     {u"KQ16_DATAC"_s, "16/03/2025"}});
        riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "25000001"}, {u"KQ02_COD_PROG"_s, id},
                               {u"KQ02_NUM_PEZZA"_s, pezza}, {u"KQ02_NUM_PACKL_KQ04"_s, id},
                               {u"KQ02_MT_LORDI"_s, 10}});
    }
    sel.setCampo(46, u"01/03/2025"_s);
    EXPECT_EQ(colonna(u"DDTVT"_s, u"NOTA"_s), (QStringList{u"51/2025"_s, u"50/2025"_s, u"52/2025"_s}));
    EXPECT_EQ(colonna(u"DDTVT"_s, u"VETTORE"_s),
              (QStringList{u"CORRIERE ROSSI"_s, u"Corriere Rossi"_s, u"Corriere Rossi"_s}));
}

// A note's head is found by value, as the note's own readers find it: with
// the head of note 50 kept as "050" its lists still print its pieces, date,
// carrier and parcels, and the supplier summary still counts its metres.
TEST_P(QueryMagazzino, LaTestaDellaBollaConGliZeri)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = '050' WHERE KQ16_NUMERO = '50'"_s))
        << q.lastError().toStdString();
    auto dal1Marzo = [](SelezioneStampa &s) { s.setCampo(46, u"01/03/2025"_s); };
    const QList<CasoMagazzino> casi = {
        {"DDTEL", u"DDTEL"_s, dal1Marzo, u"PEZZA"_s, {u"1"_s}},
        {"DDTEL vettore", u"DDTEL"_s, [](SelezioneStampa &s) { s.setCampo(90, u"rossi"_s); }, u"VETTORE"_s,
         {u"Corriere Rossi"_s}},
        {"DDTEL consegna", u"DDTEL"_s, [](SelezioneStampa &s) { s.setOpzione(u"opdtddt"_s, 1); }, u"NUMERO"_s,
         {u"050"_s}},
        {"DDTVT", u"DDTVT"_s, dal1Marzo, u"COLLI"_s, {u"3"_s}},
        {"RIEFO", u"RIEFO"_s, dal1Marzo, u"DifferenzaMtLordi"_s, {u"2"_s}},
    };
    const SelezioneStampa base = sel;
    for (const CasoMagazzino &c : casi) {
        sel = base;
        c.prepara(sel);
        EXPECT_EQ(colonna(c.codice, c.colonna, c.profilo), c.attese) << c.nome;
    }
}

// The supplier summary's own sums find the head of a note kept with its
// zeros as its rows do: the metres shipped are the metres found, never 0
// beside them.
TEST_P(QueryMagazzino, RiefoSommeConLaTestaDellaBollaConGliZeri)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = '050' WHERE KQ16_NUMERO = '50'"_s))
        << q.lastError().toStdString();
    sel.setCampo(46, u"01/03/2025"_s);
    sel.setCampo(47, u"31/03/2025"_s);
    sel.voce = u"RIEFO - Riepilogo per fornitore "_s;
    const stampe::QueryStampa r = costruisci(u"RIEFO"_s);
    ASSERT_TRUE(r.ok()) << r.errore.toStdString();
    stampe::EsitoStampa esito;
    const auto l =
        stampe::preparaLayout(stampe::esecutoreDi(u"RIEFO"_s, Profilo::Completo, sel, imp, r), sel, r, esito);
    ASSERT_TRUE(l) << esito.errore.toStdString();
    const rpt::RunResult run = l->run();
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    const QStringList trovati = rpt::texts(l->document(), u"Field5"_s);
    ASSERT_FALSE(trovati.isEmpty());
    EXPECT_EQ(rpt::texts(l->document(), u"fspedito"_s), trovati);
}

// DDTEL with IdPezza "Generale" (not "generale") builds and lists as any
// other setting: the piece setting does not reach the delivery-note lists.
TEST_P(QueryMagazzino, DdtelConIdPezzaGenerale)
{
    sel.setCampo(46, u"01/03/2025"_s);
    imp = stampe::ImpostazioniStampe::daTabella({{u"zerirad.ini/Zerirad/IdPezza"_s, u"Generale"_s}}, 1);
    EXPECT_EQ(colonna(u"DDTEL"_s, u"PEZZA"_s), QStringList{u"1"_s});
    imp = stampe::ImpostazioniStampe::daTabella({{u"zerirad.ini/Zerirad/IdPezza"_s, u"generale"_s}}, 1);
    EXPECT_EQ(colonna(u"DDTEL"_s, u"PEZZA"_s), QStringList{u"1"_s});
}

// A supplier kept with the blank an importer leaves after its code, or in
// other letters, is one supplier: one line of the summary with all its
// metres, not a line for each spelling.
TEST_P(QueryMagazzino, RiefoUnFornitoreScrittoInDueModiUnaRiga)
{
    for (const char *scritto : {"FORN1 ", "forn1"}) {
        SCOPED_TRACE(scritto);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 901"_s));
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '25000009'"_s));
        riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "25000009"}, {u"KQ01_CLIENTE"_s, "1001"},
                                {u"KQ01_STATO"_s, "A"}, {u"KQ01_FORNITORE"_s, QString::fromLatin1(scritto)}});
        riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "25000009"}, {u"KQ02_COD_PROG"_s, 1},
                               {u"KQ02_NUM_PEZZA"_s, 901}, {u"KQ02_NUM_PACKL_KQ04"_s, 1},
                               {u"KQ02_MT_LORDI"_s, 30}});
        sel.setCampo(46, u"01/03/2025"_s);
        const QStringList fornitori = colonna(u"RIEFO"_s, u"FORNITORE"_s);
        ASSERT_EQ(fornitori.size(), 1);
        EXPECT_EQ(fornitori.first().toUpper(), u"FORN1"_s);
        EXPECT_EQ(colonna(u"RIEFO"_s, u"MtRiscontratiLordi"_s), QStringList{u"130"_s});
    }
}

// RIEFO hands its condition to the layout, which sums on it per supplier.
TEST_P(QueryMagazzino, RiefoConsegnaCwhere1)
{
    sel.setCampo(46, u"01/03/2025"_s);
    const stampe::QueryStampa r = costruisci(u"RIEFO"_s);
    ASSERT_TRUE(r.ok());
    ASSERT_TRUE(sel.consegne.cwhere1.sql.trimmed().startsWith(u"WHERE"_s)) << sel.consegne.cwhere1.sql.toStdString();
    const stampe::Frammento somma =
        stampe::Frammento(u"SELECT SUM(KQ02_MT_LORDI) AS METRI FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "
                          "KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 LEFT JOIN KQ04_PACKINGLIST ON "
                          "KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 LEFT JOIN KQ16_BROGLIACCIO ON "
                          "KQ04_N_BOLLA = KQ16_NUMERO AND KQ04_ANNO_B = KQ16_ANNO "_s)
        + sel.consegne.cwhere1;
    EXPECT_EQ(righe(somma, u"METRI"_s), QStringList{u"100"_s});
}

// A supplier kept with the importer's blank after it on one work order is
// the same supplier: one row whose shipped metres are those of both work
// orders, where each spelling made a row with part of them. So is the
// empty supplier and one of blanks only, the row of the two work orders.
TEST_P(QueryMagazzino, RiefoUnFornitoreConLoSpazioDellImportatore)
{
    const struct {
        const char *nome, *primo, *terzo, *stampato;
    } casi[] = {
        {"importer's blank", "FORN1", "FORN1 ", "FORN1"},
        {"blanks only", "", "   ", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query q(conn());
        for (const auto &[dispo, fornitore] : {std::pair{"25000001", c.primo}, std::pair{"25000003", c.terzo}})
            ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_FORNITORE = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                               {DbValue(QString::fromLatin1(fornitore)), DbValue(QString::fromLatin1(dispo))}))
                << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 1 WHERE KQ02_NUM_PEZZA = 301"_s))
            << q.lastError().toStdString();
        sel.setCampo(46, u"01/03/2025"_s);
        sel.setCampo(47, u"31/03/2025"_s);
        sel.voce = u"RIEFO - Riepilogo per fornitore "_s;
        const stampe::QueryStampa r = costruisci(u"RIEFO"_s);
        ASSERT_TRUE(r.ok()) << r.errore.toStdString();
        EXPECT_EQ(colonna(u"RIEFO"_s, u"FORNITORE"_s), QStringList{QString::fromLatin1(c.stampato)});
        stampe::EsitoStampa esito;
        const auto l =
            stampe::preparaLayout(stampe::esecutoreDi(u"RIEFO"_s, Profilo::Completo, sel, imp, r), sel, r, esito);
        ASSERT_TRUE(l) << esito.errore.toStdString();
        const rpt::RunResult run = l->run();
        ASSERT_TRUE(run.ok) << run.error.toStdString();
        const struct {
            const char *campo;
            QStringList attesi;
        } campi[] = {
            {"Field5", {u"110,00"_s}},
            {"fspedito", {u"110,00"_s}},
            {"freso", {u"0,00"_s}},
        };
        for (const auto &f : campi)
            EXPECT_EQ(rpt::texts(l->document(), QString::fromLatin1(f.campo)), f.attesi) << f.campo;
    }
}

// Two work orders kept under both spellings of one number, of two
// suppliers: each piece is found, shipped and summed under its own work
// order's supplier, never under the twin's too.
TEST_P(QueryMagazzino, RiefoDueGrafieDellaDisposizioneOgniPezzaAlSuoFornitore)
{
    const struct {
        const char *dispo, *fornitore;
        int numero, metri;
    } gemelle[] = {{"2500009", "FORN7", 901, 30}, {"2500009 ", "FORN8", 902, 20}};
    for (const auto &g : gemelle) {
        riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, g.dispo},
                                {u"KQ01_CLIENTE"_s, "1001"},
                                {u"KQ01_STATO"_s, "A"},
                                {u"KQ01_FORNITORE"_s, g.fornitore}});
        riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, g.dispo},
                               {u"KQ02_COD_PROG"_s, 1},
                               {u"KQ02_NUM_PEZZA"_s, g.numero},
                               {u"KQ02_NUM_PACKL_KQ04"_s, 1},
                               {u"KQ02_MT_LORDI"_s, g.metri}});
    }
    sel.setCampo(46, u"01/03/2025"_s);
    sel.setCampo(47, u"31/03/2025"_s);
    sel.voce = u"RIEFO - Riepilogo per fornitore "_s;
    const stampe::QueryStampa r = costruisci(u"RIEFO"_s);
    ASSERT_TRUE(r.ok()) << r.errore.toStdString();
    stampe::EsitoStampa esito;
    const auto l =
        stampe::preparaLayout(stampe::esecutoreDi(u"RIEFO"_s, Profilo::Completo, sel, imp, r), sel, r, esito);
    ASSERT_TRUE(l) << esito.errore.toStdString();
    const rpt::RunResult run = l->run();
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    const QStringList fornitori = rpt::texts(l->document(), u"Field4"_s);
    for (const auto &[fornitore, metri] : {std::pair{u"FORN7"_s, u"30,00"_s}, std::pair{u"FORN8"_s, u"20,00"_s}}) {
        SCOPED_TRACE(fornitore.toStdString());
        const qsizetype i = fornitori.indexOf(fornitore);
        ASSERT_GE(i, 0);
        EXPECT_EQ(rpt::texts(l->document(), u"Field5"_s).value(i), metri);
        EXPECT_EQ(rpt::texts(l->document(), u"fspedito"_s).value(i), metri);
    }
}

// A piece not yet inspected comes into stock on its work order's date
// (work order 25000003 has none in the fixture, so its piece 301 is never held).
TEST_P(QueryMagazzino, GiacenzaDallaDataDellaDisposizione)
{
    const struct {
        const char *nome;
        const char *codice;
        QDate dataDispo;
        QStringList attese;
    } casi[] = {
        {"GIACL made before", "GIACL", {2025, 3, 1}, {u"102"_s, u"103"_s, u"301"_s, u"201"_s, u"202"_s}},
        {"GIACL made after the day", "GIACL", {2025, 4, 2}, {u"102"_s, u"103"_s, u"201"_s, u"202"_s}},
        {"GIAAR made before", "GIAAR", {2025, 3, 14}, {u"10"_s, u"155"_s, u"100"_s}},
        {"GIAAR made after the day", "GIAAR", {2025, 3, 15}, {u"155"_s, u"100"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_DATA = ? WHERE KQ01_COD_NUMERO_KQ02 = '25000003'"_s,
                           {DbValue(c.dataDispo)}))
            << q.lastError().toStdString();
        const QString codice = QString::fromLatin1(c.codice);
        EXPECT_EQ(colonna(codice, codice == u"GIACL"_s ? u"KQ02_NUM_PEZZA"_s : u"METRI"_s), c.attese);
    }
}

// A packing list whose delivery note was deleted keeps the note's date,
// but its pieces are back in the warehouse: held, charged to the end of the
// period (no delivery date on the row), and in the stock per article.
TEST_P(QueryMagazzino, GiacenzaListaLiberataDallaBolla)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '0', KQ04_ANNO_B = '0', KQ04_DATA_B = ? "
                       "WHERE KQ04_NUM_PACKL_KQ02 = 2"_s,
                       {DbValue(QDate(2025, 3, 12))}))
        << q.lastError().toStdString();
    const struct {
        const char *nome;
        const char *codice;
        const char *colonna;
        QStringList attese;
    } casi[] = {
        {"GIACL holds the piece", "GIACL", "KQ02_NUM_PEZZA", {u"102"_s, u"103"_s, u"201"_s, u"202"_s}},
        {"GIACL gives no delivery date", "GIACL", "KQ04_DATA_B", {u"<null>"_s, u"<null>"_s, u"<null>"_s, u"<null>"_s}},
        {"GIAAR counts its metres", "GIAAR", "METRI", {u"155"_s, u"100"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(colonna(QString::fromLatin1(c.codice), QString::fromLatin1(c.colonna)), c.attese);
    }
    // The storage list prints the freed pieces as held, the shipped one
    // (101, delivered 15/03) with its note's date, on the 14th.
    sel.setCampo(31, u"14/03/2025"_s);
    const stampe::QueryStampa giacl = costruisci(u"GIACL"_s);
    ASSERT_TRUE(giacl.ok()) << giacl.errore.toStdString();
    std::unique_ptr<rpt::Report> l = FormRegistry::instance().createLayout(u"actGiacLogistica"_s);
    ASSERT_TRUE(l);
    l->dataControl.connectionString = conn();
    l->dataControl.source = giacl.query.sql;
    l->dataControl.params = giacl.query.params;
    l->trySet(u"Periodo0"_s, u"Caption"_s, u"01/03/2025"_s);
    l->trySet(u"Periodo1"_s, u"Caption"_s, u"31/03/2025"_s);
    l->trySet(u"MPrezzo"_s, u"Caption"_s, u"0,001"_s);
    l->trySet(u"Detail"_s, u"Height"_s, 240);
    const rpt::RunResult r = l->run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rpt::texts(l->document(), u"KQ04_DATA_B"_s),
              (QStringList{u"15/03/2025"_s, u"in giacenza"_s, u"in giacenza"_s, u"in giacenza"_s, u"in giacenza"_s}));
}

// The detail of an issued delivery note: note 0 of year 0 is no note, and
// the list freed of its deleted note (number and year "0") prints under it
// no piece.
TEST_P(QueryMagazzino, DdtdtNessunaListaSenzaBolla)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '0', KQ04_ANNO_B = '0' "
                       "WHERE KQ04_NUM_PACKL_KQ02 = 2"_s))
        << q.lastError().toStdString();
    const struct {
        const char *anno, *bolla;
        QStringList attese;
    } casi[] = {
        {"0", "0", {}},
        {"2025", "50", {u"1"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.anno) + " " + c.bolla);
        sel.setCampo(40, QString::fromLatin1(c.anno));
        sel.setCampo(41, QString::fromLatin1(c.bolla));
        EXPECT_EQ(colonna(u"DDTDT"_s, u"PL"_s), c.attese);
    }
}

// The summary packing list heads each packing list once: without a list
// number asked for, the pieces come list by list (those on none first),
// each list's pieces by customer and article.
TEST_P(QueryMagazzino, PlrieUnGruppoPerPackingList)
{
    riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "25000014"}, {u"KQ01_CLIENTE"_s, "1001"},
                            {u"KQ01_STATO"_s, "C"}, {u"KQ01_ARTICOLO"_s, "ART9"}});
    riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "25000014"}, {u"KQ02_COD_PROG"_s, 1},
                           {u"KQ02_NUM_PEZZA"_s, 1401}, {u"KQ02_NUM_PACKL_KQ04"_s, 1}, {u"KQ02_SOSP"_s, "S"}});
    sel.setCampo(1, u"1001"_s);
    EXPECT_EQ(colonna(u"PLRIE"_s, u"KQ04_NUMERO"_s),
              (QStringList{u"<null>"_s, u"<null>"_s, u"<null>"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(colonna(u"PLRIE"_s, u"KQ02_NUM_PEZZA"_s).mid(3), (QStringList{u"101"_s, u"1401"_s}));
}

// A list whose number an importer stored with the blank after it ("1 ")
// is the list typed "1" to the summary packing list, by either of its two
// number fields, as the other packing-list prints find it.
TEST_P(QueryMagazzino, PlrieUnaListaConUnoSpazioDopoIlNumero)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = '1 ' WHERE KQ04_NUMERO = '1'"_s))
        << q.lastError().toStdString();
    const struct {
        const char *nome;
        int campo;
    } casi[] = {{"PL numero", 44}, {"numero PL", 28}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        SelezioneStampa prima = sel;
        sel.setCampo(c.campo, u"1"_s);
        EXPECT_EQ(colonna(u"PLRIE"_s, u"KQ02_NUM_PEZZA"_s), (QStringList{u"101"_s}));
        sel = prima;
    }
}

// The statistics with "Con Norma" total each norm once, with its
// customers under it: the rows of one norm come together whatever the
// customers' order, the work orders without a norm last. A norm an
// importer stored with the blank after it is that norm, its customer's
// work orders together under it.
TEST_P(QueryMagazzino, StcomConNormaUnGruppoPerNorma)
{
    const struct {
        const char *dispo, *cliente, *norma;
    } schede[] = {{"25000012", "1003", "N2"}, {"25000013", "1007", "N1"}, {"25000015", "1001", "N1 "}};
    for (const auto &c : schede) {
        riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, c.dispo}, {u"KQ01_CLIENTE"_s, c.cliente},
                                {u"KQ01_STATO"_s, "C"}, {u"KQ01_NORMA"_s, c.norma}});
        riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, c.dispo}, {u"KQ02_COD_PROG"_s, 1},
                               {u"KQ02_DATA_LAV"_s, DbValue(QDate(2025, 3, 11))}, {u"KQ02_MT_LORDI"_s, 10},
                               {u"KQ02_SOSP"_s, "S"}});
    }
    sel.setCasella(u"chkConNorma"_s, 1);
    EXPECT_EQ(colonna(u"STCOM"_s, u"STAMPA"_s),
              (QStringList{u"N.N1"_s, u"N.N1"_s, u"N.N1"_s, u"N.N2"_s, u"<null>"_s}));
    EXPECT_EQ(colonna(u"STCOM"_s, u"CLIENTE"_s),
              (QStringList{u"1001"_s, u"1001"_s, u"1007"_s, u"1003"_s, u"1005"_s}));
}

// The stock per article counts a work order whose article, design and
// colour an importer stored with the blank after them, or another form
// wrote in small letters, on the line of that article.
TEST_P(QueryMagazzino, GiacenzaPerArticoloComunqueScritto)
{
    riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "25000010"}, {u"KQ01_CLIENTE"_s, "1001"},
                            {u"KQ01_DATA"_s, DbValue(QDate(2025, 3, 10))}, {u"KQ01_STATO"_s, "A"},
                            {u"KQ01_ARTICOLO"_s, "ART1 "}, {u"KQ01_DISEGNO"_s, "dis1 "}, {u"KQ01_COLORE"_s, "Rosso"}});
    riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "25000010"}, {u"KQ02_COD_PROG"_s, 1},
                           {u"KQ02_NUM_PEZZA"_s, 1001}, {u"KQ02_NUM_PACKL_KQ04"_s, 0}, {u"KQ02_SCELTA"_s, 1},
                           {u"KQ02_DATA_LAV"_s, DbValue(QDate(2025, 3, 11))}, {u"KQ02_MT_LORDI"_s, 7},
                           {u"KQ02_SOSP"_s, "S"}});
    EXPECT_EQ(colonna(u"GIAAR"_s, u"METRI"_s), (QStringList{u"162"_s, u"100"_s}));
    // The line shows the codes without the blank, as the grid heads them.
    EXPECT_EQ(colonna(u"GIAAR"_s, u"ARTICOLO"_s), (QStringList{u"ART1"_s, u"ART2"_s}));
}

// A customer whose work order an importer stored as "1001 " is the customer
// of "1001": its metres count on that customer's line of the article, not
// on a second line of the same code.
TEST_P(QueryMagazzino, GiacenzaPerArticoloClienteConBlank)
{
    riga(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, "25000011"}, {u"KQ01_CLIENTE"_s, "1001 "},
                            {u"KQ01_DATA"_s, DbValue(QDate(2025, 3, 10))}, {u"KQ01_STATO"_s, "A"},
                            {u"KQ01_ARTICOLO"_s, "ART1"}, {u"KQ01_DISEGNO"_s, "DIS1"}, {u"KQ01_COLORE"_s, "ROSSO"}});
    riga(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, "25000011"}, {u"KQ02_COD_PROG"_s, 1},
                           {u"KQ02_NUM_PEZZA"_s, 1101}, {u"KQ02_NUM_PACKL_KQ04"_s, 0}, {u"KQ02_SCELTA"_s, 1},
                           {u"KQ02_DATA_LAV"_s, DbValue(QDate(2025, 3, 11))}, {u"KQ02_MT_LORDI"_s, 7},
                           {u"KQ02_SOSP"_s, "S"}});
    EXPECT_EQ(colonna(u"GIAAR"_s, u"METRI"_s), (QStringList{u"162"_s, u"100"_s}));
    EXPECT_EQ(colonna(u"GIAAR"_s, u"CLIENTE"_s), (QStringList{u"1001"_s, u"1005"_s}));
}

// The stock days count whole: a piece inspected in the afternoon of the last
// day it may be made on is held, a piece delivered in the morning of the
// reference day is not.
TEST_P(QueryMagazzino, GiacenzaAGiorniInteri)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_DATA_LAV = ? WHERE KQ02_NUM_PEZZA = 202"_s,
                       {DbValue(QDateTime(QDate(2025, 3, 13), QTime(15, 30)))}))
        << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_DATA_B = ? WHERE KQ04_NUM_PACKL_KQ02 = 1"_s,
                       {DbValue(QDateTime(QDate(2025, 3, 15), QTime(10, 0)))}))
        << q.lastError().toStdString();
    const struct {
        const char *nome;
        const char *codice;
        int campo;
        const char *giorno;
        const char *franchigia;
        QStringList attese;
    } casi[] = {
        {"GIACL made on the last day, delivered on the day", "GIACL", 31, "15/03/2025", "2",
         {u"102"_s, u"103"_s, u"201"_s, u"202"_s}},
        {"GIACL delivered after the day", "GIACL", 31, "14/03/2025", "1",
         {u"101"_s, u"102"_s, u"103"_s, u"201"_s, u"202"_s}},
        {"GIAAR made on the day", "GIAAR", 32, "13/03/2025", "0", {u"155"_s, u"100"_s}},
        {"GIAAR delivered on the day", "GIAAR", 32, "15/03/2025", "0", {u"55"_s, u"100"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        sel.setCampo(c.campo, QString::fromLatin1(c.giorno));
        sel.setCampo(35, QString::fromLatin1(c.franchigia));
        const QString codice = QString::fromLatin1(c.codice);
        EXPECT_EQ(colonna(codice, codice == u"GIACL"_s ? u"KQ02_NUM_PEZZA"_s : u"METRI"_s), c.attese);
    }
}

// A date field that is not a date stops the build with the field's caption.
TEST_P(QueryMagazzino, DataNonValida)
{
    const struct {
        QString codice;
        int campo;
        QString caption;
    } casi[] = {
        {u"GIACL"_s, 31, u"Giacenti dal"_s},  {u"GIAAR"_s, 32, u"al"_s},   {u"STCOM"_s, 12, u"A Data prod."_s},
        {u"DDTEL"_s, 46, u"Da Data"_s},       {u"DDTVT"_s, 47, u"A Data"_s}, {u"RIEFO"_s, 46, u"Da Data"_s},
    };
    const SelezioneStampa base = sel;
    for (const auto &c : casi) {
        sel = base;
        sel.setCampo(c.campo, u"31/02/2025"_s);
        const stampe::QueryStampa r = costruisci(c.codice);
        EXPECT_EQ(r.errore, u"Il campo \"%1\" non contiene una data valida (gg/mm/aaaa)."_s.arg(c.caption))
            << c.codice.toStdString();
        EXPECT_TRUE(r.query.sql.isEmpty());
    }
}

TZ_INSTANTIATE_DB_TEST(QueryMagazzino);

} // namespace
} // namespace tz::test
