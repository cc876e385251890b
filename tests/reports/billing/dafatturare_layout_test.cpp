// The to-invoice layouts on small fixtures: rows in memory, the per-work-order
// figures and the tests answered by tables, the document read back from the
// recording backend.
#include "reports/billing/layoutdafatturare.h"

#include "core/formregistry.h"
#include "platform/canvas/fonts.h"
#include "platform/report/document.h"
#include "reports/lists/registrazione.h"
#include "support/adattamento.h"

#include <gtest/gtest.h>

#include <cmath>

#include <map>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::billing;
using namespace Qt::StringLiterals;

namespace {

Amount dfAmount(double v)
{
    return *Amount::fromDouble(v);
}

struct RigaDispoDf {
    QString nome = u"Rossi Tessuti"_s;
    QString cliente = u"100"_s;
    QString cliFatt = u"0"_s;
    QString stato = u"C"_s;
    QString articolo = u"ART1"_s;
    QString dispo;
    double caricati = 0;
    double prezzo = 1;
    QString tgrosso{};
};

std::unique_ptr<RowSource> dfRighe(const std::vector<RigaDispoDf> &righe)
{
    const QStringList colonne{u"CG16_RAGSOANAG"_s, u"KQ01_CLIENTE"_s,  u"KQ01_CLI_1"_s,  u"KQ01_STATO"_s,
                              u"KQ01_ARTICOLO"_s,  u"KQ01_DISEGNO"_s,  u"KQ01_COLORE"_s, u"KQ01_TGROSSO"_s,
                              u"KQ01_COD_NUMERO_KQ02"_s, u"MtCaricati"_s, u"MtFatturati"_s, u"Prezzo"_s};
    std::vector<std::vector<DbValue>> v;
    for (const RigaDispoDf &r : righe)
        v.push_back({r.nome, r.cliente, r.cliFatt, r.stato, r.articolo, u"D1"_s, u"V1"_s, r.tgrosso, r.dispo,
                     dfAmount(r.caricati), dfAmount(0), dfAmount(r.prezzo)});
    return memoryRows(colonne, std::move(v));
}

struct EsecuzioneDf {
    std::map<QString, FigureDispoFatt> figure;
    std::map<QString, ContaProve> prove;
    std::vector<std::tuple<QString, QDate, QString>> richiesteBolle;
    std::vector<bool> saltiProve;

    ServiziStampeFatt servizi()
    {
        ServiziStampeFatt s;
        s.figure = [this](const QString &d) -> std::optional<FigureDispoFatt> {
            auto it = figure.find(d);
            if (it == figure.end())
                return FigureDispoFatt{};
            return it->second;
        };
        s.prove = [this](const QString &d, bool salta) {
            saltiProve.push_back(salta);
            auto it = prove.find(d);
            return it == prove.end() ? ContaProve{} : it->second;
        };
        s.bolle = [this](const QString &d, QDate data, const QString &scelta) {
            richiesteBolle.emplace_back(d, data, scelta);
            return d == u"2400001"_s ? u"12; 15"_s : QString();
        };
        s.nomeCliente = [](qint64 c) { return c == 200 ? u"Bianchi Spa"_s : QString(); };
        s.piedeStampa = u"Stampato da prova"_s;
        return s;
    }
};

ParametriStampeFatt dfParametri()
{
    ParametriStampeFatt p;
    p.txtCampo6 = u"01/01/2024"_s;
    p.txtCampo7 = u"31/03/2024"_s;
    return p;
}

Document dfEsegui(LayoutDaFatturare &l, std::unique_ptr<RowSource> righe)
{
    l.env.now = [] { return QDateTime(QDate(2024, 4, 2), QTime(9, 30, 15)); };
    RecordingSink sink;
    const RunResult r = l.run(std::move(righe));
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    if (r.ok)
        sink.preview(l.document());
    const Document *d = sink.last(u"preview"_s);
    return d ? *d : Document{};
}

FigureDispoFatt dfFigure(double ril, double scar, double fatt, double resi, int pezzeForm, int pezze = 0)
{
    FigureDispoFatt f;
    f.visitati = dfAmount(ril);
    f.scaricati = dfAmount(scar);
    f.fatturati = dfAmount(fatt);
    f.resi = dfAmount(resi);
    f.pezzeQueryFattura = pezzeForm;
    f.pezzeNonFatturate = pezze;
    return f;
}

} // namespace

// The figures of one line under each state and option: stock, metres to
// invoice and amount, written as printed.
TEST(DaFatturareLayout, FormulaDellaRiga)
{
    struct Caso {
        const char *nome;
        QString stato;
        double caricati, ril, scar, fatt, resi;
        bool nonConsegnate;
        const char *giacenza, *daFatturare, *totale;
        const char *prezzoMedio; // of the article's total
    };
    const Caso casi[] = {
        {"chiusa: consegnato non fatturato", u"C"_s, 0, 100, 60, 0, 0, false, "40,0", "60,0", "150,00", "2,5000"},
        {"chiusa con fatturato", u"S"_s, 0, 100, 100, 30, 0, false, "0,0", "70,0", "175,00", "2,5000"},
        // A negative sum of metres to invoice still gives a quotient.
        {"aperta: resi e non visitato abbassano", u"A"_s, 200, 100, 50, 0, 10, false, "140,0", "-40,0", "-100,00",
         "2,5000"},
        {"visitati non oltre i fatturati", u"C"_s, 0, 50, 50, 50, 0, false, "0,0", "0", "0,00", "0"},
        {"anche non consegnate", u"C"_s, 0, 100, 60, 20, 0, true, "40,0", "80,0", "200,00", "2,5000"},
        {"arrotondato come stampato", u"C"_s, 0, 10.04, 10.04, 0, 0, false, "0,0", "10,0", "25,00", "2,5000"},
        // Figures read back from texts with the thousands point.
        {"aperta oltre le migliaia", u"A"_s, 1500, 1200, 1100, 0, 0, false, "400,0", "800,0", "2.000,00", "2,5000"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneDf e;
        e.figure[u"2400001"_s] = dfFigure(c.ril, c.scar, c.fatt, c.resi, 1);
        LayoutDaFatturare l(ModelloDaFatturare::Standard);
        ParametriStampeFatt p = dfParametri();
        p.chkOpzNonCons = c.nonConsegnate;
        l.imposta(p, e.servizi());
        RigaDispoDf r;
        r.dispo = u"2400001"_s;
        r.stato = c.stato;
        r.caricati = c.caricati;
        r.prezzo = 2.5;
        const Document d = dfEsegui(l, dfRighe({r}));
        EXPECT_EQ(texts(d, u"MTGIAC"_s), QStringList{QString::fromLatin1(c.giacenza)});
        EXPECT_EQ(texts(d, u"MTDAFATT"_s), QStringList{QString::fromLatin1(c.daFatturare)});
        EXPECT_EQ(texts(d, u"TOTALE"_s), QStringList{QString::fromLatin1(c.totale)});
        EXPECT_EQ(texts(d, u"CPTot6"_s), QStringList{QString::fromLatin1(c.prezzoMedio)});
    }
}

TEST(DaFatturareLayout, StandardTotaliEProve)
{
    EsecuzioneDf e;
    e.figure[u"2400001"_s] = dfFigure(100, 100, 0, 0, 3);
    e.figure[u"2400002"_s] = dfFigure(50, 50, 0, 0, 2);
    e.figure[u"2400003"_s] = dfFigure(1200, 1200, 200, 0, 7);
    ContaProve c1;
    c1.lavaggio = 2;
    c1.solidita = 1;
    c1.totale = 3;
    e.prove[u"2400001"_s] = c1;
    ContaProve c2;
    c2.lavaggio = 1;
    c2.secco = 1;
    c2.totale = 2;
    e.prove[u"2400002"_s] = c2;
    LayoutDaFatturare l(ModelloDaFatturare::Standard);
    ParametriStampeFatt p = dfParametri();
    p.txtContab14 = u"PRIMAINCLUSA"_s; // the guided customer has the first test included
    p.chkConValori = true;
    p.sottotitolo = u"Marzo"_s;
    l.imposta(p, e.servizi());
    RigaDispoDf a{.cliFatt = u"200"_s, .dispo = u"2400001"_s, .caricati = 120, .prezzo = 2};
    RigaDispoDf b{.cliFatt = u"200"_s, .dispo = u"2400002"_s, .caricati = 60, .prezzo = 2};
    RigaDispoDf c{.cliFatt = u"200"_s, .articolo = u"ART2"_s, .dispo = u"2400003"_s, .caricati = 1500, .prezzo = 1.5};
    const Document d = dfEsegui(l, dfRighe({a, b, c}));

    // The page header on both pages: the lines, then the grand totals.
    EXPECT_EQ(texts(d, u"Titolo"_s), QStringList(2, u"Disposizioni da fatturare"_s));
    EXPECT_EQ(texts(d, u"lblSottotitolo"_s), QStringList(2, u"Marzo"_s));
    EXPECT_TRUE(texts(d, u"lblStampatoil"_s).contains(u"Stampato il 02/04/2024 alle ore 09:30:15"_s));
    EXPECT_EQ(texts(d, u"DecodCliFatt"_s).value(0), u"Bianchi Spa"_s);
    EXPECT_EQ(texts(d, u"NUMPEZ"_s), (QStringList{u"3"_s, u"2"_s, u"7"_s}));
    EXPECT_EQ(texts(d, u"TOTPROVE"_s), (QStringList{u"3"_s, u"2"_s, u"0"_s}));
    EXPECT_EQ(texts(d, u"lblProve"_s), (QStringList{u"2 Lav 1 Sol "_s, u"1 Lav 1 Sec "_s}));
    // The first-test flag is the guided customer's, the same on every line.
    for (bool s : e.saltiProve)
        EXPECT_TRUE(s);
    // Article totals: ART1 then ART2; the average price of the amount.
    EXPECT_EQ(texts(d, u"Field5"_s), (QStringList{u"180"_s, u"1.500"_s}));
    EXPECT_EQ(texts(d, u"CPTot1"_s), (QStringList{u"150,0"_s, u"1.200,0"_s}));
    EXPECT_EQ(texts(d, u"CPTot5"_s), (QStringList{u"150,0"_s, u"1.000,0"_s}));
    EXPECT_EQ(texts(d, u"CPTot6"_s), (QStringList{u"2,0000"_s, u"1,5000"_s}));
    EXPECT_EQ(texts(d, u"CPTot7"_s), (QStringList{u"300,00"_s, u"1.500,00"_s}));
    EXPECT_EQ(texts(d, u"CPTot8"_s), (QStringList{u"5"_s, u"0"_s}));
    EXPECT_EQ(texts(d, u"CPTot9"_s), (QStringList{u"5"_s, u"7"_s}));
    // Invoice-to totals and the test summary.
    EXPECT_EQ(texts(d, u"Field6"_s), QStringList{u"1.680"_s});
    EXPECT_EQ(texts(d, u"CTot5"_s), QStringList{u"1.150,0"_s});
    EXPECT_EQ(texts(d, u"CTot7"_s), QStringList{u"1.800,00"_s});
    EXPECT_EQ(texts(d, u"lblTotProve"_s), QStringList{u"3 Lav 1 Sol 1 Sec "_s});
    // The grand totals on a page of their own, without decimals.
    ASSERT_GE(d.pageCount(), 2);
    const QStringList ultima = pageTexts(d, d.pageCount());
    EXPECT_TRUE(ultima.contains(u"Totale Generale Disposizione da fatturare      VISITA"_s));
    EXPECT_FALSE(pageTexts(d, 1).contains(u"Totale Generale Disposizione da fatturare      VISITA"_s));
    EXPECT_EQ(texts(d, u"cgtot5"_s), QStringList{u"1.150"_s});
    EXPECT_EQ(texts(d, u"cgtot6"_s), QStringList{u"1,5652"_s});
    EXPECT_EQ(texts(d, u"cgtot7"_s), QStringList{u"1.800"_s});
}

TEST(DaFatturareLayout, SenzaValoriEClienteSenzaCodice)
{
    EsecuzioneDf e;
    e.figure[u"2400001"_s] = dfFigure(0, 0, 0, 0, 0);
    LayoutDaFatturare l(ModelloDaFatturare::Standard);
    ParametriStampeFatt p = dfParametri();
    p.chkOpzNonCons = true;
    p.titolo = p.titoloStandard(false);
    l.imposta(p, e.servizi());
    const Document d = dfEsegui(l, dfRighe({RigaDispoDf{.dispo = u"2400001"_s}}));
    EXPECT_EQ(texts(d, u"Titolo"_s).value(0), u"Disposizioni da fatturare anche se non ancora consegnate"_s);
    EXPECT_TRUE(texts(d, u"cgtot6"_s).isEmpty());
    EXPECT_TRUE(texts(d, u"cgtot7"_s).isEmpty());
    EXPECT_EQ(texts(d, u"cgtot5"_s), QStringList{u"0"_s});
    EXPECT_TRUE(texts(d, u"Label27"_s).contains(u"Prezzo medio al metro"_s));
    EXPECT_EQ(texts(d, u"CPTot6"_s), QStringList{u"0"_s}); // nothing to invoice: no division
    EXPECT_TRUE(texts(d, u"DecodCliFatt"_s).join(QString()).isEmpty());
}

// A figure that cannot be read stops the print: no page shows a 0 for it.
TEST(DaFatturareLayout, FiguraIlleggibileFermaLaStampa)
{
    EsecuzioneDf e;
    LayoutDaFatturare l(ModelloDaFatturare::Standard);
    ServiziStampeFatt s = e.servizi();
    s.figure = [](const QString &) -> std::optional<FigureDispoFatt> { return std::nullopt; };
    l.imposta(dfParametri(), s);
    const RunResult r = l.run(dfRighe({RigaDispoDf{.dispo = u"2400001"_s}}));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"2400001"_s));
    EXPECT_EQ(l.document().pageCount(), 0);
}

// The all-work-orders print marks open work orders and those with nothing
// left to invoice.
TEST(DaFatturareLayout, TuttoBandaDiAllerta)
{
    struct Caso {
        QString stato;
        int pezze;
        bool banda;
    };
    const Caso casi[] = {{u"A"_s, 4, true}, {u"C"_s, 0, true}, {u"C"_s, 3, false}, {u"A "_s, 3, false}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.stato.toStdString() + " " + std::to_string(c.pezze));
        EsecuzioneDf e;
        e.figure[u"2400001"_s] = dfFigure(10, 10, 0, 0, c.pezze);
        LayoutDaFatturare l(ModelloDaFatturare::Tutto);
        l.imposta(dfParametri(), e.servizi());
        const Document d = dfEsegui(l, dfRighe({RigaDispoDf{.stato = c.stato, .dispo = u"2400001"_s}}));
        EXPECT_EQ(itemsOf(d, u"ShAlert"_s).size(), c.banda ? 1u : 0u);
    }
}

// The band is decided line by line.
TEST(DaFatturareLayout, TuttoBandaRigaPerRiga)
{
    EsecuzioneDf e;
    e.figure[u"2400001"_s] = dfFigure(10, 10, 0, 0, 0);
    e.figure[u"2400002"_s] = dfFigure(10, 10, 0, 0, 2);
    LayoutDaFatturare l(ModelloDaFatturare::Tutto);
    l.imposta(dfParametri(), e.servizi());
    const Document d = dfEsegui(l, dfRighe({RigaDispoDf{.dispo = u"2400001"_s}, RigaDispoDf{.dispo = u"2400002"_s}}));
    EXPECT_EQ(itemsOf(d, u"ShAlert"_s).size(), 1u);
    EXPECT_TRUE(texts(d, u"Label17"_s).contains(u"Visitati"_s));
    EXPECT_TRUE(texts(d, u"Label16"_s).contains(u"Scaricati"_s));
}

// The delivery-note variant: the pieces still to invoice by its own filter,
// the list of notes, three sums per group and no invoicing columns.
TEST(DaFatturareLayout, DdtElencoBolle)
{
    EsecuzioneDf e;
    e.figure[u"2400001"_s] = dfFigure(100, 60, 0, 0, 9, 4);
    LayoutDaFatturare l(ModelloDaFatturare::Ddt);
    ParametriStampeFatt p = dfParametri();
    l.imposta(p, e.servizi());
    const Document d = dfEsegui(l, dfRighe({RigaDispoDf{.dispo = u"2400001"_s, .caricati = 150}}));
    EXPECT_EQ(texts(d, u"ElencoBolle"_s), QStringList{u"12; 15"_s});
    ASSERT_EQ(e.richiesteBolle.size(), 1u);
    // An empty grade box is the grade 0.
    EXPECT_EQ(std::get<2>(e.richiesteBolle[0]), u"0"_s);
    EXPECT_EQ(std::get<1>(e.richiesteBolle[0]), QDate(2024, 3, 31));
    EXPECT_EQ(texts(d, u"NUMPEZ"_s), QStringList{u"4"_s});
    EXPECT_EQ(texts(d, u"CPTot3"_s), QStringList{u"40,0"_s});
    EXPECT_EQ(texts(d, u"CTot2"_s), QStringList{u"60,0"_s});
    EXPECT_EQ(texts(d, u"Field5"_s), QStringList{u"150"_s});
    EXPECT_EQ(l.section(u"GroupHeaderPrezzo"_s), nullptr);
    EXPECT_EQ(l.control(u"MTDAFATT"_s), nullptr);
    EXPECT_TRUE(texts(d, u"Label32"_s).contains(u"Documenti di Trasporto Emessi"_s));
}

// The article footer of the delivery-note list gives the article code all
// the room up to the loaded-metre total: a long code prints whole, clear of
// that total.
TEST(DaFatturareLayout, DdtArticoloLungoNelPiede)
{
    EsecuzioneDf e;
    LayoutDaFatturare l(ModelloDaFatturare::Ddt);
    l.imposta(dfParametri(), e.servizi());
    const Document d =
        dfEsegui(l, dfRighe({RigaDispoDf{.articolo = u"TELA-LINO-280"_s, .dispo = u"2400001"_s, .caricati = 150}}));
    const auto articolo = itemsOf(d, u"Field7"_s);
    ASSERT_EQ(articolo.size(), 1u);
    EXPECT_EQ(articolo[0]->text, u"TELA-LINO-280"_s);
    EXPECT_LE(draw::textWidth(articolo[0]->font, articolo[0]->text), double(articolo[0]->box.width));
    const auto caricati = itemsOf(d, u"Field5"_s);
    ASSERT_EQ(caricati.size(), 1u);
    EXPECT_LE(articolo[0]->box.right(), caricati[0]->box.left);
    // Nor does the caption before it run into it.
    if (test::facceDelleStampe()) {
        EXPECT_EQ(test::testiCheNonStanno(u"ActDispoFattDDT"_s, d), QStringList{});
    }
}

TEST(DaFatturareLayout, DdtSceltaComeNumero)
{
    EsecuzioneDf e;
    LayoutDaFatturare l(ModelloDaFatturare::Ddt);
    ParametriStampeFatt p = dfParametri();
    p.txtCampo9 = u" 2 "_s;
    l.imposta(p, e.servizi());
    dfEsegui(l, dfRighe({RigaDispoDf{.dispo = u"2400009"_s}}));
    ASSERT_EQ(e.richiesteBolle.size(), 1u);
    EXPECT_EQ(std::get<2>(e.richiesteBolle[0]), u"2"_s);
}

namespace {

// A piece's metres missing (std::nullopt) as a piece not measured stores them.
std::unique_ptr<RowSource> dfPezze(const std::vector<std::tuple<QString, QString, double, std::optional<double>>> &pezze)
{
    // customer name, invoice-to, article, price, metres (NaN: not measured)
    const QStringList colonne{u"CG16_RAGSOANAG"_s, u"KQ01_CLIENTE"_s,  u"KQ01_CLI_1"_s,   u"KQ01_ARTICOLO"_s,
                              u"Prezzo"_s,         u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_PROG"_s, u"KQ02_MT_LORDI"_s,
                              u"Importo"_s,        u"KQ04_N_BOLLA"_s,  u"KQ04_DATA_B"_s,  u"KQ02_FATNUM"_s};
    std::vector<std::vector<DbValue>> v;
    int prog = 0;
    for (const auto &[cliFatt, articolo, prezzo, metri] : pezze)
        v.push_back({u"Rossi"_s, u"100"_s, cliFatt, articolo, dfAmount(prezzo), u"2400001"_s, DbValue(++prog),
                     metri ? DbValue(dfAmount(*metri)) : DbValue(), dfAmount(prezzo * metri.value_or(0)), u"12"_s,
                     DbValue(QDate(2024, 3, 5)), DbValue()});
    return memoryRows(colonne, std::move(v));
}

} // namespace

// The piece detail: pieces numbered per price group, running metre and
// amount sums from the article, counts per group and per invoice-to customer.
TEST(DaFatturareLayout, PezzeNumerazioneESomme)
{
    EsecuzioneDf e;
    LayoutDaFatturare l(ModelloDaFatturare::Pezze);
    l.imposta(dfParametri(), e.servizi());
    const Document d = dfEsegui(l, dfPezze({{u"200"_s, u"ART1"_s, 1.1, 5},
                                           {u"200"_s, u"ART1"_s, 1.1, 10},
                                           {u"200"_s, u"ART1"_s, 2, 20},
                                           {u"300"_s, u"ART1"_s, 2, 7}}));
    EXPECT_EQ(texts(d, u"Titolo"_s).value(0), u"Disposizioni da fatturare - Dettaglio Pezze"_s);
    EXPECT_EQ(texts(d, u"NUMPEZ"_s), (QStringList{u"1"_s, u"2"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(texts(d, u"Field18"_s), (QStringList{u"2"_s, u"1"_s, u"1"_s}));
    // The second price footer of the article runs on from the first.
    EXPECT_EQ(texts(d, u"Field5"_s), (QStringList{u"15,0"_s, u"35,0"_s, u"7,0"_s}));
    EXPECT_EQ(texts(d, u"ImportoArt"_s), (QStringList{u"16,50"_s, u"56,50"_s, u"14,00"_s}));
    EXPECT_EQ(texts(d, u"Field19"_s), (QStringList{u"3"_s, u"1"_s}));
    // Same customer name over two invoice-to customers: the sums run from the customer.
    EXPECT_EQ(texts(d, u"Field6"_s), (QStringList{u"35,0"_s, u"42,0"_s}));
    EXPECT_EQ(texts(d, u"ImportoArtFATTcli"_s), (QStringList{u"56,50"_s, u"70,50"_s}));
    EXPECT_EQ(texts(d, u"Field17"_s), QStringList{u"42,0"_s});
    EXPECT_EQ(texts(d, u"Field16"_s).value(0), u"05/03/2024"_s);
    EXPECT_TRUE(texts(d, u"Label25"_s).contains(u"Totale Generale Disposizione da fatturare      VISITA"_s));
}

// Metres no piece of a group has: its totals are empty, not 0,0 as if
// measured; a measured piece after them counts alone.
TEST(DaFatturareLayout, PezzeSommeSenzaMetri)
{
    const std::optional<double> nessuno;
    EsecuzioneDf e;
    LayoutDaFatturare l(ModelloDaFatturare::Pezze);
    l.imposta(dfParametri(), e.servizi());
    const Document d = dfEsegui(l, dfPezze({{u"200"_s, u"ART1"_s, 1.1, nessuno},
                                           {u"200"_s, u"ART1"_s, 2, nessuno},
                                           {u"300"_s, u"ART2"_s, 1, 4}}));
    // Three price footers and two invoice-to footers: only the measured ones print metres.
    EXPECT_EQ(texts(d, u"Field5"_s), QStringList{u"4,0"_s});
    EXPECT_EQ(texts(d, u"Field6"_s), QStringList{u"4,0"_s});
    EXPECT_EQ(texts(d, u"Field19"_s), (QStringList{u"2"_s, u"1"_s}));
    EXPECT_EQ(texts(d, u"Field17"_s), QStringList{u"4,0"_s});
    EXPECT_EQ(texts(d, u"Field18"_s), (QStringList{u"1"_s, u"1"_s, u"1"_s}));
}

// Pieces not measured: a metre total over none that was prints nothing,
// never a 0,0 that reads as measured; a total with one measured piece is
// its metres. (Only the totals drawn are listed.)
TEST(DaFatturareLayout, PezzeSenzaMetriLascianoVuotiITotali)
{
    const struct {
        const char *nome;
        std::vector<std::tuple<QString, QString, double, std::optional<double>>> pezze;
        QStringList prezzo, cliente, generale;
    } casi[] = {
        {"nessuna misurata",
         {{u"200"_s, u"ART1"_s, 1.1, std::nullopt}, {u"200"_s, u"ART1"_s, 1.1, std::nullopt}},
         {},
         {},
         {}},
        {"una misurata in un altro gruppo",
         {{u"200"_s, u"ART1"_s, 1.1, std::nullopt}, {u"300"_s, u"ART2"_s, 2, 7}},
         {u"7,0"_s},
         {u"7,0"_s},
         {u"7,0"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneDf e;
        LayoutDaFatturare l(ModelloDaFatturare::Pezze);
        l.imposta(dfParametri(), e.servizi());
        const Document d = dfEsegui(l, dfPezze(c.pezze));
        EXPECT_EQ(texts(d, u"Field5"_s), c.prezzo);
        EXPECT_EQ(texts(d, u"Field6"_s), c.cliente);
        EXPECT_EQ(texts(d, u"Field17"_s), c.generale);
    }
}

TEST(DaFatturareLayout, PezzeImportoArticoloConDueCifre)
{
    EsecuzioneDf e;
    LayoutDaFatturare l(ModelloDaFatturare::Pezze);
    l.imposta(dfParametri(), e.servizi());
    const Document d = dfEsegui(l, dfPezze({{u"200"_s, u"ART1"_s, 1.1, 5}}));
    EXPECT_EQ(texts(d, u"ImportoArt"_s), QStringList{u"05,50"_s});
    EXPECT_EQ(texts(d, u"ImportoArtFATTcli"_s), QStringList{u"5,50"_s});
}

// What differs between the four profiles, as data.
TEST(DaFatturareLayout, DifferenzeTraProfili)
{
    struct Caso {
        ModelloDaFatturare m;
        const char *classe;
        bool prezzo, banda, cresce;
        rpt::Tw detail, piedeArticolo;
        const char *controllo; // a control only this profile has among the four
    };
    const Caso casi[] = {
        {ModelloDaFatturare::Standard, "ActDispoFatturare", true, false, false, 283, 675, nullptr},
        {ModelloDaFatturare::Tutto, "ActDispoFatturareTutto", true, true, false, 285, 300, "ShAlert"},
        {ModelloDaFatturare::Ddt, "ActDispoFattDDT", false, false, true, 300, 675, "ElencoBolle"},
        {ModelloDaFatturare::Pezze, "ActDispoFatturarePezze", true, false, false, 255, 225, "Field19"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.classe);
        LayoutDaFatturare l(c.m);
        EXPECT_STREQ(classeDaFatturare(c.m), c.classe);
        EXPECT_EQ(l.section(u"GroupHeaderPrezzo"_s) != nullptr, c.prezzo);
        EXPECT_EQ(l.control(u"ShAlert"_s) != nullptr, c.banda);
        EXPECT_EQ(l.sectionNamed(u"Detail"_s).canGrow, c.cresce);
        EXPECT_EQ(l.sectionNamed(u"Detail"_s).height, c.detail);
        EXPECT_EQ(l.sectionNamed(u"GroupFooterArticolo"_s).height, c.piedeArticolo);
        EXPECT_EQ(l.page.printWidth, 15838);
        EXPECT_TRUE(l.page.isLandscape());
        EXPECT_EQ(l.sectionNamed(u"GroupHeaderCliFatt"_s).repeat, Repeat::OnPage);
        if (c.controllo) {
            EXPECT_NE(l.control(QString::fromLatin1(c.controllo)), nullptr);
        }
    }
}

// Every invoicing layout is made by its class name.
TEST(DaFatturareLayout, RegistratiPerNomeDiClasse)
{
    reports::registerReportLayouts();
    for (const char *c : {"ActDispoFatturare", "ActDispoFatturareTutto", "ActDispoFattDDT", "ActDispoFatturarePezze",
                          "ActDispoDettFatt", "ActDispoDettFattP", "ActDispoDettFattOrizz", "ActDispoDettFattOrizzP",
                          "ActDispoDettFattDDTOrizz", "ActDispoDettFattDDTOrizzP"}) {
        SCOPED_TRACE(c);
        auto l = FormRegistry::instance().createLayout(QString::fromLatin1(c));
        EXPECT_NE(l, nullptr);
    }
}

// Many lines over several pages: the customer line and the column captions
// head every page of the invoice-to customer.
TEST(DaFatturareLayout, TestataRipetutaSuOgniPagina)
{
    EsecuzioneDf e;
    std::vector<RigaDispoDf> righe;
    for (int i = 0; i < 80; ++i) {
        const QString w = QString::number(2400100 + i);
        e.figure[w] = dfFigure(10, 10, 0, 0, 1);
        righe.push_back({.cliFatt = u"200"_s, .dispo = w, .caricati = 10});
    }
    LayoutDaFatturare l(ModelloDaFatturare::Standard);
    l.imposta(dfParametri(), e.servizi());
    const Document d = dfEsegui(l, dfRighe(righe));
    ASSERT_GE(d.pageCount(), 3); // lines on two pages at least, then the grand totals
    for (int pagina = 1; pagina < d.pageCount(); ++pagina) {
        SCOPED_TRACE(pagina);
        const QStringList t = pageTexts(d, pagina);
        EXPECT_TRUE(t.contains(u"Fatturare a"_s));
        EXPECT_TRUE(t.contains(u"Dispo.N."_s));
        EXPECT_TRUE(t.contains(u"Pagina"_s));
    }
    EXPECT_EQ(texts(d, u"txtPages"_s).value(0), QString::number(d.pageCount()));
    EXPECT_EQ(texts(d, u"Field6"_s), QStringList{u"800"_s});
}

// The piece detail repeats the customer line on a new page, not the
// captions of an article that goes on.
TEST(DaFatturareLayout, PezzeNuovaPaginaSenzaIntestazioni)
{
    EsecuzioneDf e;
    std::vector<std::tuple<QString, QString, double, std::optional<double>>> pezze;
    for (int i = 0; i < 90; ++i)
        pezze.emplace_back(u"200"_s, u"ART1"_s, 1, 10);
    LayoutDaFatturare l(ModelloDaFatturare::Pezze);
    l.imposta(dfParametri(), e.servizi());
    const Document d = dfEsegui(l, dfPezze(pezze));
    ASSERT_GE(d.pageCount(), 3);
    EXPECT_TRUE(pageTexts(d, 1).contains(u"Dispo.N.  / Pezza n."_s));
    EXPECT_TRUE(pageTexts(d, 2).contains(u"Cliente"_s));
    EXPECT_FALSE(pageTexts(d, 2).contains(u"Dispo.N.  / Pezza n."_s));
    EXPECT_EQ(texts(d, u"NUMPEZ"_s).last(), u"90"_s);
    EXPECT_EQ(texts(d, u"Field19"_s), QStringList{u"90"_s});
}

// A long list of delivery notes wraps: the line grows.
TEST(DaFatturareLayout, DdtRigaCresceConLeBolle)
{
    EsecuzioneDf e;
    ServiziStampeFatt s = e.servizi();
    QStringList molte;
    for (int i = 1; i <= 40; ++i)
        molte << QString::number(1000 + i);
    s.bolle = [molte](const QString &, QDate, const QString &) { return molte.join(u"; "_s); };
    LayoutDaFatturare l(ModelloDaFatturare::Ddt);
    l.imposta(dfParametri(), s);
    const Document d = dfEsegui(l, dfRighe({RigaDispoDf{.dispo = u"2400001"_s}}));
    const auto voci = itemsOf(d, u"ElencoBolle"_s);
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_GT(voci[0]->box.height, 300);
}

// A layout made by the registry and run without the figures read ahead
// stops with a message: it never prints zeros for figures it did not read.
TEST(DaFatturareLayout, SenzaFigureLetteNonStampaZeri)
{
    reports::registerReportLayouts();
    auto l = FormRegistry::instance().createLayout(u"ActDispoFatturare"_s);
    ASSERT_NE(l, nullptr);
    const RunResult r = l->run(dfRighe({RigaDispoDf{.dispo = u"2400001"_s}}));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"2400001"_s));
}

// One customer name over two invoice-to customers: the loaded metres run
// from the customer, the other sums are each invoice-to customer's own.
TEST(DaFatturareLayout, StessoClienteDueFatturare)
{
    EsecuzioneDf e;
    e.figure[u"2400001"_s] = dfFigure(100, 100, 0, 0, 1);
    e.figure[u"2400002"_s] = dfFigure(40, 40, 0, 0, 1);
    LayoutDaFatturare l(ModelloDaFatturare::Standard);
    l.imposta(dfParametri(), e.servizi());
    const Document d = dfEsegui(l, dfRighe({{.cliFatt = u"200"_s, .dispo = u"2400001"_s, .caricati = 120},
                                           {.cliFatt = u"300"_s, .dispo = u"2400002"_s, .caricati = 50}}));
    EXPECT_EQ(texts(d, u"Field6"_s), (QStringList{u"120"_s, u"170"_s}));
    EXPECT_EQ(texts(d, u"CTot1"_s), (QStringList{u"100,0"_s, u"40,0"_s}));
    EXPECT_EQ(texts(d, u"Field8"_s), (QStringList{u"200"_s, u"300"_s}));
    EXPECT_EQ(texts(d, u"DecodCliFatt"_s).value(0), u"Bianchi Spa"_s);
}
