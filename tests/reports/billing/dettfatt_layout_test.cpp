// The issued-invoice detail layouts on small fixtures: one row per invoiced
// piece in memory, tests and names answered by tables, the document read
// back from the recording backend.
#include "reports/billing/layoutdettfatt.h"
#include "reports/billing/registrazionefatt.h"

#include "platform/report/document.h"
#include "support/adattamento.h"

#include <gtest/gtest.h>

#include <cmath>

#include <map>
#include <stdexcept>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::billing;
using namespace Qt::StringLiterals;

namespace {

Amount dtAmount(double v)
{
    return *Amount::fromDouble(v);
}

struct PezzaDt {
    QString dispo = u"2400001"_s;
    double metri = 10; // NaN: not measured
    double prezzo = 1; // NaN: no price stored
    QString bolla = u"12"_s;
    QDate dataBolla = QDate(2024, 3, 5);
    QTime oraBolla{}; // the time the note was written with, when it has one
    QString articolo = u"ART1"_s;
    QString fornp = u"Tessitura Uno"_s;
    QString fornitore = u"Filatura Alfa"_s;
    qint64 fattura = 5;
    QString cliFatt = u"200"_s;
};

std::unique_ptr<RowSource> dtRighe(const std::vector<PezzaDt> &pezze)
{
    const QStringList colonne{u"KQ02_FATNUM"_s,  u"KQ02_FATDAT"_s,   u"KQ01_CLI_1"_s,    u"KQ01_ARTICOLO"_s,
                              u"FORNP"_s,        u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_DISEGNO"_s, u"KQ01_COLORE"_s,
                              u"KQ01_PREZZO"_s,  u"KQ02_MT_LORDI"_s, u"KQ04_N_BOLLA"_s,  u"KQ04_DATA_B"_s,
                              u"MyBollaNum"_s,   u"KQ01_BOLLAN"_s,   u"KQ01_DISPOCLI"_s, u"KQ01_ORDINE"_s,
                              u"KQ01_FORNITORE"_s, u"NumeroDDT"_s};
    const QDate dataFattura(2024, 3, 15);
    std::vector<std::vector<DbValue>> v;
    for (const PezzaDt &p : pezze) {
        const bool primaDellaFattura = p.dataBolla.isValid() && p.dataBolla <= dataFattura;
        v.push_back({DbValue(Amount(p.fattura)), DbValue(dataFattura), p.cliFatt, p.articolo, p.fornp, p.dispo, u"D1"_s,
                     u"V1"_s, std::isnan(p.prezzo) ? DbValue() : dtAmount(p.prezzo),
                     std::isnan(p.metri) ? DbValue() : dtAmount(p.metri), p.bolla,
                     !p.dataBolla.isValid() ? DbValue()
                     : p.oraBolla.isValid() ? DbValue(QDateTime(p.dataBolla, p.oraBolla))
                                            : DbValue(p.dataBolla),
                     DbValue(primaDellaFattura ? p.bolla.toLongLong() : 0), u"B-77"_s, u"RIF9"_s, u"ORD3"_s,
                     p.fornitore, p.bolla});
    }
    return memoryRows(colonne, std::move(v));
}

struct ServiziDt {
    std::map<QString, ContaProve> prove;
    std::vector<std::pair<QString, bool>> chiamate;
    bool primaInclusa = false;
    ServiziStampeFatt servizi()
    {
        ServiziStampeFatt s;
        s.prove = [this](const QString &d, bool salta) {
            chiamate.emplace_back(d, salta);
            ContaProve c = prove.count(d) ? prove[d] : ContaProve{};
            if (salta && c.lavaggio > 0) { // the fixture's tests are all washing steps from 1
                --c.lavaggio;
                --c.totale;
            }
            return c;
        };
        s.nomeCliente = [](qint64 c) { return c == 200 ? u"Bianchi Spa"_s : QString(); };
        s.primaInclusa = [this](qint64) { return primaInclusa; };
        s.piedeStampa = u"Stampato da prova"_s;
        return s;
    }
};

Document dtEsegui(LayoutDettFatt &l, std::unique_ptr<RowSource> righe)
{
    RecordingSink sink;
    const RunResult r = l.run(std::move(righe));
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    if (r.ok)
        sink.preview(l.document());
    const Document *d = sink.last(u"preview"_s);
    return d ? *d : Document{};
}

ContaProve dtLavaggi(int n)
{
    ContaProve c;
    c.lavaggio = n;
    c.totale = n;
    return c;
}

} // namespace

TEST(DettFattLayout, SceltaDelLayout)
{
    struct Caso {
        int raggruppamento, formato;
        QString dorva;
        ModelloDettFatt atteso;
    };
    using M = ModelloDettFatt;
    const Caso casi[] = {
        {0, 0, {}, M::Verticale},          {1, 0, {}, M::Verticale},          {0, 0, u"P"_s, M::VerticaleP},
        {1, 0, u"P"_s, M::VerticaleP},     {0, 1, {}, M::Orizzontale},        {0, 1, u"P"_s, M::Orizzontale},
        {1, 1, u"P"_s, M::Orizzontale},    {2, 0, {}, M::DdtOrizzontale},     {2, 1, {}, M::DdtOrizzontale},
        {2, 0, u"P"_s, M::DdtOrizzontaleP}, {2, 1, u"p"_s, M::DdtOrizzontale}, {0, 0, u"P "_s, M::Verticale},
    };
    for (const Caso &c : casi) {
        OpzioniDETFA o;
        o.raggruppamento = c.raggruppamento;
        o.formato = c.formato;
        o.dorva = c.dorva;
        EXPECT_EQ(sceltaLayoutDETFA(o), c.atteso) << c.raggruppamento << " " << c.formato << " '"
                                                  << c.dorva.toStdString() << "'";
    }
}

// Portrait: one line per work order; the amount from the printed figures.
TEST(DettFattLayout, VerticaleImportoDalleCifreStampate)
{
    ServiziDt s;
    LayoutDettFatt l(ModelloDettFatt::Verticale);
    OpzioniDETFA o;
    o.prezzo = true;
    l.imposta(o, s.servizi());
    const Document d = dtEsegui(l, dtRighe({{.metri = 60.02, .prezzo = 1.2345},
                                            {.metri = 40.02, .prezzo = 1.2345},
                                            {.dispo = u"2400002"_s, .metri = 5, .prezzo = 2}}));
    EXPECT_EQ(texts(d, u"Label4"_s), QStringList{u"Dettaglio Fattura Emessa"_s});
    EXPECT_EQ(texts(d, u"lblClienteDecod"_s), QStringList{u"Bianchi Spa"_s});
    EXPECT_EQ(texts(d, u"Field7"_s), QStringList{u"5"_s});
    EXPECT_EQ(texts(d, u"Field8"_s), QStringList{u"15/03/24"_s});
    EXPECT_EQ(texts(d, u"Field6"_s), (QStringList{u"100,0"_s, u"5,0"_s}));
    EXPECT_EQ(texts(d, u"vNumPez"_s), (QStringList{u"2"_s, u"1"_s}));
    // 100,0 x 1,2345, not 100,04 x 1,2345.
    EXPECT_EQ(texts(d, u"FldPrezzo"_s), (QStringList{u"123,45"_s, u"10"_s}));
    EXPECT_EQ(texts(d, u"Field14"_s), QStringList{u"105,0"_s});
    EXPECT_EQ(texts(d, u"Field13"_s), QStringList{u"105,0"_s});
    EXPECT_TRUE(texts(d, u"FldStab"_s).isEmpty());
    EXPECT_TRUE(texts(d, u"FldIMB"_s).isEmpty());
    EXPECT_EQ(texts(d, u"txtPages"_s), QStringList{u"1"_s});
}

// A work order no piece of which was measured, or without a price: its
// amount and the totals it makes are empty, not 0 as if read, in every
// layout (and unmeasured, its metres too); what beside it was measured and
// priced prints as ever.
TEST(DettFattLayout, MetriCheNessunaPezzaHa)
{
    const double nessuno = std::nan("");
    // The first work order has no metres measured, or no price stored: no
    // amount on its line nor in the totals; the second prints as ever.
    const struct {
        const char *nome;
        double metri, prezzo;
        QStringList metriDispo;
        const char *totaleMetri;
    } dati[] = {
        {"senza metri", nessuno, 2, {u"5,0"_s}, "5,0"},
        {"senza prezzo", 10, nessuno, {u"20,0"_s, u"5,0"_s}, "25,0"},
    };
    const struct {
        ModelloDettFatt m;
        int raggruppamento;
    } casi[] = {{ModelloDettFatt::Verticale, 0}, {ModelloDettFatt::Orizzontale, 0},
                {ModelloDettFatt::DdtOrizzontale, 2}, {ModelloDettFatt::DdtOrizzontaleP, 2}};
    for (const auto &x : dati)
        for (const auto &c : casi) {
            SCOPED_TRACE(x.nome);
            SCOPED_TRACE(int(c.m));
            ServiziDt s;
            LayoutDettFatt l(c.m);
            OpzioniDETFA o;
            o.prezzo = true;
            o.raggruppamento = c.raggruppamento;
            l.imposta(o, s.servizi());
            const Document d = dtEsegui(
                l,
                dtRighe({{.metri = x.metri, .prezzo = x.prezzo, .bolla = u"12"_s, .articolo = u"ART1"_s},
                         {.metri = x.metri, .prezzo = x.prezzo, .bolla = u"12"_s, .articolo = u"ART1"_s},
                         {.dispo = u"2400002"_s, .metri = 5, .prezzo = 3, .bolla = u"15"_s, .articolo = u"ART2"_s}}));
            const QString totale = QString::fromLatin1(x.totaleMetri);
            EXPECT_EQ(texts(d, u"vNumPez"_s), (QStringList{u"2"_s, u"1"_s}));
            EXPECT_EQ(texts(d, u"Field6"_s), x.metriDispo);
            EXPECT_EQ(texts(d, u"Field14"_s), x.metriDispo);
            EXPECT_EQ(texts(d, u"Field13"_s), QStringList{totale});
            if (!profiloDettFatt(c.m).cliente) {
                EXPECT_EQ(texts(d, u"FldPrezzo"_s), QStringList{u"15"_s});
            }
            if (profiloDettFatt(c.m).perBolla) {
                EXPECT_EQ(texts(d, u"Field16"_s), x.metriDispo);
                if (!profiloDettFatt(c.m).cliente) {
                    EXPECT_EQ(texts(d, u"FldTotPrezzoA"_s), QStringList{u"15"_s});
                    EXPECT_EQ(texts(d, u"FldTotPrezzoB"_s), QStringList{u"15"_s});
                    EXPECT_EQ(texts(d, u"FldTotPrezzoF"_s), QStringList{u"15"_s});
                }
            }
        }
}

// A customer name that cannot be read stops the print: the invoice would
// otherwise go out under the name of the invoice printed before it.
TEST(DettFattLayout, NomeClienteIlleggibileFermaLaStampa)
{
    for (const ModelloDettFatt m : {ModelloDettFatt::Verticale, ModelloDettFatt::Orizzontale}) {
        SCOPED_TRACE(int(m));
        ServiziDt s;
        ServiziStampeFatt servizi = s.servizi();
        servizi.nomeCliente = [](qint64 c) -> QString {
            if (c == 300)
                throw std::runtime_error("Lettura del nome del cliente 300 non riuscita");
            return u"Bianchi Spa"_s;
        };
        LayoutDettFatt l(m);
        l.imposta(OpzioniDETFA{}, servizi);
        const RunResult r = l.run(dtRighe({PezzaDt{}, {.fattura = 6, .cliFatt = u"300"_s}}));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(u"300"_s)) << r.error.toStdString();
    }
}

TEST(DettFattLayout, VerticaleSenzaPrezzoEConNoAna)
{
    ServiziDt s;
    LayoutDettFatt l(ModelloDettFatt::Verticale);
    OpzioniDETFA o;
    o.noAna = true;
    o.lingua = u"2"_s;
    l.imposta(o, s.servizi());
    const Document d = dtEsegui(l, dtRighe({PezzaDt{}}));
    EXPECT_TRUE(texts(d, u"FldPrezzo"_s).isEmpty());
    EXPECT_TRUE(texts(d, u"Label21"_s).isEmpty());
    EXPECT_FALSE(texts(d, u"Field11"_s).isEmpty()); // the price per metre still prints
    EXPECT_TRUE(texts(d, u"lblClienteDecod"_s).join(QString()).isEmpty());
    // Translated captions; one without a dictionary entry stays Italian.
    EXPECT_EQ(texts(d, u"Label5"_s), QStringList{u"Invoice"_s});
    EXPECT_EQ(texts(d, u"Label7"_s), QStringList{u"Article"_s});
    EXPECT_EQ(texts(d, u"Label16"_s), QStringList{u"Article Total"_s});
    EXPECT_EQ(texts(d, u"lblPage"_s), QStringList{u"Pagina"_s});
}

// "Prezzo" shows or hides the price heading and the price of each line,
// on the portrait, landscape and per-delivery-note layouts alike.
TEST(DettFattLayout, PrezzoMostratoONascostoSuOgniLayout)
{
    for (const ModelloDettFatt m : {ModelloDettFatt::Verticale, ModelloDettFatt::Orizzontale,
                                    ModelloDettFatt::DdtOrizzontale}) {
        for (const bool prezzo : {true, false}) {
            SCOPED_TRACE(std::to_string(int(m)) + (prezzo ? " prezzo" : " senza prezzo"));
            ServiziDt s;
            LayoutDettFatt l(m);
            OpzioniDETFA o;
            o.prezzo = prezzo;
            l.imposta(o, s.servizi());
            const Document d = dtEsegui(l, dtRighe({{.metri = 10, .prezzo = 2}}));
            EXPECT_EQ(texts(d, u"Label21"_s).isEmpty(), !prezzo);
            EXPECT_EQ(texts(d, u"FldPrezzo"_s).isEmpty(), !prezzo);
        }
    }
}

// By ordering party, portrait and landscape alike: the rows come sorted by
// the ordering party (or else the supplier), so the groups follow it; two
// work orders of one party with different suppliers stay one group.
TEST(DettFattLayout, VerticalePerFornitore)
{
    for (const ModelloDettFatt m : {ModelloDettFatt::Verticale, ModelloDettFatt::Orizzontale}) {
        SCOPED_TRACE(int(m));
        ServiziDt s;
        LayoutDettFatt l(m);
        OpzioniDETFA o;
        o.raggruppamento = 1;
        o.formato = m == ModelloDettFatt::Orizzontale ? 1 : 0;
        l.imposta(o, s.servizi());
        const Document d = dtEsegui(l, dtRighe({{.articolo = u"ART1"_s},
                                                {.dispo = u"2400002"_s, .articolo = u"ART2"_s,
                                                 .fornitore = u"Tintoria Beta"_s}}));
        EXPECT_EQ(texts(d, u"TitoloRagg"_s), QStringList{u"Tessitura Uno"_s});
        EXPECT_EQ(texts(d, u"Field14"_s), QStringList{u"20,0"_s});
        EXPECT_EQ(texts(d, u"Field15"_s), QStringList{u"ART2"_s}); // the last row's article
    }
}

// Landscape: a line per work order and note, the note hidden when dated
// after the invoice, test and packaging amounts.
TEST(DettFattLayout, OrizzontaleBolleProveImballo)
{
    ServiziDt s;
    s.prove[u"2400001"_s] = dtLavaggi(3);
    LayoutDettFatt l(ModelloDettFatt::Orizzontale);
    OpzioniDETFA o;
    o.formato = 1;
    l.imposta(o, s.servizi());
    const Document d = dtEsegui(
        l, dtRighe({{.metri = 10},
                    {.metri = 10},
                    {.metri = 5, .bolla = u"20"_s, .dataBolla = QDate(2024, 3, 20)},
                    // A note of the invoice's day shows, whatever time it was written at.
                    {.metri = 2, .bolla = u"21"_s, .dataBolla = QDate(2024, 3, 15), .oraBolla = QTime(11, 0)}}));
    EXPECT_EQ(texts(d, u"Field6"_s), (QStringList{u"20,0"_s, u"5,0"_s, u"2,0"_s}));
    // The note after the invoice does not show.
    EXPECT_EQ(texts(d, u"Field9"_s), (QStringList{u"12"_s, u"21"_s}));
    EXPECT_EQ(texts(d, u"Field10"_s), (QStringList{u"05/03/24"_s, u"15/03/24"_s}));
    EXPECT_EQ(texts(d, u"FldStab"_s), (QStringList{u"39,0"_s, u"39,0"_s, u"39,0"_s})); // charged on each line
    EXPECT_EQ(texts(d, u"FldIMB"_s), (QStringList{u"1,8"_s, u"0,9"_s, u"0,9"_s}));
    EXPECT_TRUE(texts(d, u"Label20"_s).contains(u"Test"_s));
}

// The rates as typed: "13.00" with the keypad's point is 13,00, not 1300.
TEST(DettFattLayout, OrizzontaleTariffeColPunto)
{
    ServiziDt s;
    s.prove[u"2400001"_s] = dtLavaggi(3);
    LayoutDettFatt l(ModelloDettFatt::Orizzontale);
    OpzioniDETFA o;
    o.formato = 1;
    o.tariffaTest = u"13.00"_s;
    o.tariffaImballo = u"0.90"_s;
    l.imposta(o, s.servizi());
    const Document d = dtEsegui(l, dtRighe({PezzaDt{}}));
    EXPECT_EQ(texts(d, u"FldStab"_s), QStringList{u"39,0"_s});
    EXPECT_EQ(texts(d, u"FldIMB"_s), QStringList{u"0,9"_s});
}

TEST(DettFattLayout, OrizzontaleTariffeVuoteEPrimaInclusa)
{
    ServiziDt s;
    s.prove[u"2400001"_s] = dtLavaggi(2);
    LayoutDettFatt l(ModelloDettFatt::Orizzontale);
    OpzioniDETFA o;
    o.tariffaImballo = u" "_s;
    o.txtContab14 = u"PRIMAINCLUSA"_s;
    l.imposta(o, s.servizi());
    const Document d = dtEsegui(l, dtRighe({PezzaDt{}}));
    EXPECT_EQ(texts(d, u"FldStab"_s), QStringList{u"13,0"_s});
    EXPECT_TRUE(texts(d, u"FldIMB"_s).join(QString()).isEmpty());
    EXPECT_TRUE(texts(d, u"Label22"_s).isEmpty());

    ServiziDt s2;
    LayoutDettFatt l2(ModelloDettFatt::Orizzontale);
    OpzioniDETFA o2;
    o2.tariffaTest = QString();
    l2.imposta(o2, s2.servizi());
    const Document d2 = dtEsegui(l2, dtRighe({PezzaDt{}}));
    EXPECT_TRUE(texts(d2, u"Label20"_s).isEmpty());
    EXPECT_TRUE(s2.chiamate.empty());
}

// Per delivery note: the stock group, the amount totals per article, note
// and invoice, printed also without the amount column.
TEST(DettFattLayout, PerBollaGiacenzaETotali)
{
    ServiziDt s;
    LayoutDettFatt l(ModelloDettFatt::DdtOrizzontale);
    OpzioniDETFA o;
    o.raggruppamento = 2;
    l.imposta(o, s.servizi());
    const Document d = dtEsegui(
        l, dtRighe({{.metri = 10, .prezzo = 2, .bolla = u"20"_s, .dataBolla = QDate(2024, 3, 20)},
                    {.dispo = u"2400001"_s, .metri = 10, .prezzo = 2, .bolla = u"12"_s},
                    {.dispo = u"2400002"_s, .metri = 5, .prezzo = 3, .bolla = u"12"_s, .articolo = u"ART2"_s}}));
    EXPECT_EQ(texts(d, u"TitoloRagg"_s), (QStringList{u"Merce in giacenza al momento della fatturazione"_s, u"12"_s}));
    EXPECT_EQ(texts(d, u"Label24"_s), QStringList{u"DDT"_s}); // only on the note's band
    EXPECT_EQ(texts(d, u"FldTotPrezzoA"_s), (QStringList{u"20"_s, u"20"_s, u"15"_s}));
    EXPECT_EQ(texts(d, u"FldTotPrezzoB"_s), (QStringList{u"20"_s, u"35"_s}));
    EXPECT_EQ(texts(d, u"FldTotPrezzoF"_s), QStringList{u"55"_s});
    EXPECT_EQ(texts(d, u"Field17"_s), (QStringList{u"20"_s, u"12"_s})); // the last piece's note
    EXPECT_EQ(texts(d, u"Field16"_s), (QStringList{u"10,0"_s, u"15,0"_s}));
    EXPECT_TRUE(texts(d, u"FldPrezzo"_s).isEmpty());
}

// The customer variants: the title naming the invoice, the customer's
// references, no prices.
TEST(DettFattLayout, VariantiClienteTitolo)
{
    struct Caso {
        ModelloDettFatt m;
        int raggruppamento;
        QString lingua;
        const char *titolo;
        QString cliente = u"200"_s;
        QString nome = u"Bianchi Spa"_s;
    };
    const Caso casi[] = {
        {ModelloDettFatt::VerticaleP, 0, u"1"_s, "Dettaglio fattura 5 - 15/03/24 per articolo"},
        {ModelloDettFatt::VerticaleP, 1, u"1"_s, "Dettaglio fattura 5 - 15/03/24 per fornitore"},
        {ModelloDettFatt::VerticaleP, 0, u"2"_s, "Invoice detail 5 - 15/03/24 by article"},
        // Without a customer the title is built all the same.
        {ModelloDettFatt::VerticaleP, 0, u"1"_s, "Dettaglio fattura 5 - 15/03/24 per articolo", u"0"_s, {}},
        {ModelloDettFatt::OrizzontaleP, 0, u"1"_s, "Dettaglio fattura 5 - 15/03/24 per ddt", u"200"_s, {}},
        {ModelloDettFatt::DdtOrizzontaleP, 2, u"1"_s, "Dettaglio fattura 5 - 15/03/24 per ddt"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.titolo);
        ServiziDt s;
        LayoutDettFatt l(c.m);
        OpzioniDETFA o;
        o.raggruppamento = c.raggruppamento;
        o.lingua = c.lingua;
        o.noAna = c.m == ModelloDettFatt::OrizzontaleP;
        l.imposta(o, s.servizi());
        const Document d = dtEsegui(l, dtRighe({PezzaDt{.cliFatt = c.cliente}}));
        EXPECT_EQ(texts(d, u"lbltitolo"_s), QStringList{QString::fromUtf8(c.titolo)});
        EXPECT_EQ(texts(d, u"lblClienteDecod"_s).join(QString()), c.nome);
        EXPECT_EQ(l.control(u"FldPrezzo"_s), nullptr);
        EXPECT_TRUE(texts(d, u"Field11"_s).isEmpty());
        EXPECT_TRUE(texts(d, u"Label4"_s).isEmpty());
        EXPECT_TRUE(texts(d, u"Field7"_s).isEmpty());
        const QString bollan = c.m == ModelloDettFatt::DdtOrizzontaleP ? u"Field18"_s : u"Field16"_s;
        EXPECT_EQ(texts(d, bollan), QStringList{u"B-77"_s});
    }
}

TEST(DettFattLayout, VarianteVerticaleNome)
{
    ServiziDt s;
    LayoutDettFatt l(ModelloDettFatt::VerticaleP);
    l.imposta(OpzioniDETFA{}, s.servizi());
    const Document d = dtEsegui(l, dtRighe({PezzaDt{}}));
    EXPECT_EQ(texts(d, u"lblClienteDecod"_s), QStringList{u"Bianchi Spa"_s});
    EXPECT_EQ(texts(d, u"Field17"_s), QStringList{u"RIF9"_s});
    EXPECT_TRUE(texts(d, u"FldIMB"_s).isEmpty());
}

// Per-note customer variant: each work order's tests once, on its first
// line; the first test left out for a customer whose price list includes it.
TEST(DettFattLayout, VariantePerBollaProveUnaVolta)
{
    for (bool inclusa : {false, true}) {
        SCOPED_TRACE(inclusa);
        ServiziDt s;
        s.primaInclusa = inclusa;
        s.prove[u"2400001"_s] = dtLavaggi(1);
        ContaProve c;
        c.lavaggio = 2;
        c.solidita = 1;
        c.totale = 3;
        s.prove[u"2400002"_s] = c;
        LayoutDettFatt l(ModelloDettFatt::DdtOrizzontaleP);
        OpzioniDETFA o;
        o.raggruppamento = 2;
        l.imposta(o, s.servizi());
        const Document d = dtEsegui(
            l, dtRighe({{.dispo = u"2400001"_s, .bolla = u"20"_s, .dataBolla = QDate(2024, 3, 20)},
                        {.dispo = u"2400001"_s, .bolla = u"12"_s},
                        {.dispo = u"2400002"_s, .bolla = u"12"_s}}));
        const QStringList prove = texts(d, u"lblprove"_s);
        if (inclusa)
            EXPECT_EQ(prove, QStringList{u"1 Lav 1 Sol "_s});
        else
            EXPECT_EQ(prove, (QStringList{u"1 Lav "_s, u"2 Lav 1 Sol "_s}));
        EXPECT_EQ(l.elencoDispo(), u"XXXXXXXXXX2400001   2400002   "_s);
        EXPECT_EQ(s.chiamate.size(), 2u);
        EXPECT_TRUE(texts(d, u"FldTotPrezzoA"_s).isEmpty());
    }
}

// The options of the registry's job.
TEST(DettFattLayout, OpzioniDelLavoro)
{
    const OpzioniDETFA o = opzioniDETFADaArgomenti({u"2"_s, u"1"_s, u"3"_s, u"1"_s, u"10,00"_s, u""_s});
    EXPECT_EQ(o.raggruppamento, 2);
    EXPECT_EQ(o.formato, 1);
    EXPECT_EQ(o.indiceLingua(), 3);
    EXPECT_TRUE(o.prezzo);
    EXPECT_EQ(o.tariffaTest, u"10,00"_s);
    EXPECT_TRUE(o.tariffaImballo.isEmpty());
    const OpzioniDETFA d = opzioniDETFADaArgomenti({});
    EXPECT_EQ(d.tariffaTest, u"13,00"_s);
    EXPECT_EQ(d.tariffaImballo, u"0,90"_s);
    EXPECT_EQ(d.txtCodPrimaProva, u"PRIMAINCLUSA"_s);
}

// What differs between the six profiles, as data.
TEST(DettFattLayout, DifferenzeTraProfili)
{
    struct Caso {
        ModelloDettFatt m;
        const char *classe;
        bool orizzontale;
        rpt::Tw larghezza;
        const char *primoGruppo; // the group right under the invoice
        bool prezzo, titolo, prove;
        rpt::Tw cliente; // left edge of the invoiced customer's code on the invoice line
    };
    using M = ModelloDettFatt;
    const Caso casi[] = {
        {M::Verticale, "ActDispoDettFatt", false, 10920, "GroupHeaderSOLOART", true, false, false, 3600},
        {M::VerticaleP, "ActDispoDettFattP", false, 10920, "GroupHeaderSOLOART", false, true, false, 3600},
        {M::Orizzontale, "ActDispoDettFattOrizz", true, 15915, "GroupHeaderSOLOART", true, false, false, 4535},
        {M::OrizzontaleP, "ActDispoDettFattOrizzP", true, 15915, "GroupHeaderSOLOART", false, true, false, 4535},
        {M::DdtOrizzontale, "ActDispoDettFattDDTOrizz", true, 15915, "GroupHeaderBOLLA", true, false, false, 4535},
        {M::DdtOrizzontaleP, "ActDispoDettFattDDTOrizzP", true, 15915, "GroupHeaderBOLLA", false, true, true, 4535},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.classe);
        LayoutDettFatt l(c.m);
        EXPECT_STREQ(profiloDettFatt(c.m).classe, c.classe);
        EXPECT_TRUE(modelloDettFatt(QString::fromLatin1(c.classe)) == c.m);
        EXPECT_EQ(l.page.isLandscape(), c.orizzontale);
        EXPECT_EQ(l.page.printWidth, c.larghezza);
        const auto &sezioni = l.sections();
        int i = 0;
        while (i < int(sezioni.size()) && sezioni[i]->name() != u"GroupHeaderFATTURA"_s)
            ++i;
        ASSERT_LT(i + 1, int(sezioni.size()));
        EXPECT_EQ(sezioni[i + 1]->name(), QString::fromLatin1(c.primoGruppo));
        EXPECT_EQ(l.control(u"FldPrezzo"_s) != nullptr, c.prezzo);
        EXPECT_EQ(l.control(u"lbltitolo"_s) != nullptr, c.titolo);
        EXPECT_EQ(l.control(u"lblprove"_s) != nullptr, c.prove);
        EXPECT_EQ(l.documentName, u"Elenco Generale delle Disposizioni"_s);
        // The code stands just before the customer's name, clear of it.
        const rpt::Control &codice = l.get(u"KQ01_CLI_1"_s);
        EXPECT_EQ(codice.rect.left, c.cliente);
        EXPECT_LE(codice.rect.right(), 5264);
    }
}

// A work order on two invoices is listed under each with its own pieces.
TEST(DettFattLayout, DisposizioneSuDueFatture)
{
    ServiziDt s;
    LayoutDettFatt l(ModelloDettFatt::Verticale);
    l.imposta(OpzioniDETFA{}, s.servizi());
    const Document d = dtEsegui(l, dtRighe({{.metri = 10}, {.metri = 5}, {.metri = 7, .fattura = 6}}));
    EXPECT_EQ(texts(d, u"Field7"_s), (QStringList{u"5"_s, u"6"_s}));
    EXPECT_EQ(texts(d, u"vNumPez"_s), (QStringList{u"2"_s, u"1"_s}));
    EXPECT_EQ(texts(d, u"Field13"_s), (QStringList{u"15,0"_s, u"7,0"_s}));
}

// Every caption whole in every language, in each of the six layouts, with
// every column shown: the translations are longer than the Italian.
TEST(DettFattLayout, CaptionsWholeInEveryLanguage)
{
    if (!test::facceDelleStampe())
        GTEST_SKIP() << "Wine's Tahoma is missing (package fonts-wine)";
    using M = ModelloDettFatt;
    for (const M m :
         {M::Verticale, M::VerticaleP, M::Orizzontale, M::OrizzontaleP, M::DdtOrizzontale, M::DdtOrizzontaleP}) {
        for (int lingua = 1; lingua <= 5; ++lingua) {
            const QString dove = u"%1 language %2"_s.arg(QString::fromLatin1(profiloDettFatt(m).classe)).arg(lingua);
            SCOPED_TRACE(dove.toStdString());
            ServiziDt s;
            s.prove[u"2400001"_s] = dtLavaggi(2);
            LayoutDettFatt l(m);
            OpzioniDETFA o;
            o.raggruppamento = profiloDettFatt(m).perBolla ? 2 : 0;
            o.formato = profiloDettFatt(m).orizzontale ? 1 : 0;
            o.prezzo = true;
            o.lingua = QString::number(lingua);
            l.imposta(o, s.servizi());
            const Document d = dtEsegui(l, dtRighe({{.metri = 10, .bolla = u"20"_s, .dataBolla = QDate(2024, 3, 20)},
                                                    {.metri = 10},
                                                    {.dispo = u"2400002"_s, .metri = 5}}));
            const QStringList errori = test::testiCheNonStanno(dove, d);
            EXPECT_EQ(errori, QStringList()) << errori.join(u"\n"_s).toStdString();
            if (lingua != 1)
                continue;
            // The Italian captions print as designed: their size, one line.
            for (const auto &pagina : d.pages)
                for (const draw::Item &it : pagina.items) {
                    if (it.kind != draw::Item::Kind::Text || !it.control.startsWith(u"Label"_s))
                        continue;
                    EXPECT_GE(it.font.size, 8) << it.control.toStdString();
                    const bool intestazione = it.section == u"GroupHeaderSOLOART"_s
                                              || (it.section == u"GroupHeaderBOLLA"_s && it.control != u"Label24"_s);
                    if (intestazione) {
                        EXPECT_FALSE(it.wrap) << it.control.toStdString();
                    }
                }
        }
    }
}
