/*
 * Prices stored durations while the report prints, with no amounts coming from the rows. The
 * constructor lays out the sections and hangs handlers on them. For each row the detail handler
 * parses two hidden duration fields, adds the minutes to an article counter and a customer
 * counter, and has prezza fill the visible fields. Each footer handler passes its accumulated
 * minutes through the same prezza and then zeroes its own counters, so the counters carry data
 * from rows to footers and depend on sections being handled in print order.
 */
#include "actrito.h"

#include "cornice.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/sqlzt.h"
#include "platform/quoziente.h"
#include "quality/clinorm.h"

#include <stdexcept>

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// These names are joined into the SQL text by tariffa, so they must be plain columns of
// KQ12_CliNorm.
const QString kRitoTariffaRitocchi = u"KQ12_PREZZORITOCCHI"_s;
const QString kRitoTariffaLavori = u"KQ12_PREZZOLAVORI"_s;

// Surrounding blanks are trimmed first, so a blank-padded part such as " 12" still reads as 12.
int64_t ritoParte(const QString &t)
{
    bool ok = false;
    const int64_t n = t.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// The columns of the detail and of both footers: left edge and width.
struct RitoColonna {
    Tw x, w;
};
// The detail receives only the widths while the footers use the left edges, so each edge must stay
// the running sum: 800 + 900 = 1700, 1700 + 1100 = 2800, and so on up to 8500. Changing one width
// means moving every edge after it.
constexpr RitoColonna kRitoCli{800, 900};
constexpr RitoColonna kRitoDispo{1700, 1100};
// Touch-up time, rate and amount come first, then the same three for processing.
constexpr RitoColonna kRitoColonne[] = {{2800, 1100}, {3900, 1100}, {5000, 1300}, {6300, 1100}, {7400, 1100}, {8500, 1300}};

Label &ritoEtichetta(Section &s, const QString &nome, const TwRect &r, const QString &testo, bool grassetto = true)
{
    Label &l = s.addLabel(nome, r, testo);
    l.font.size = 8;
    l.font.bold = grassetto;
    l.wordWrap = false;
    return l;
}

// Without dato the field is bound to no column and shows what a handler writes with setText.
Field &ritoCampo(Section &s, const QString &nome, const TwRect &r, const QString &dato = {})
{
    Field &f = s.addField(nome, r, dato);
    f.font.size = 8;
    return f;
}

// Six computed fields in the columns of times, rates and amounts.
void ritoSeiCampi(Section &s, const QStringList &nomi, Tw cima, bool grassetto)
{
    // The names must be at least six and in the order of kRitoColonne. Each field is 60 narrower
    // than its column, which keeps right-aligned figures off the next one.
    for (int i = 0; i < 6; ++i) {
        Field &f = ritoCampo(s, nomi.at(i), {kRitoColonne[i].x, cima, kRitoColonne[i].w - 60, 240});
        f.align = Align::Right;
        f.font.bold = grassetto;
    }
}

} // namespace

// The hours must fill three characters, padded with zeros or blanks: "012:30" gives 60 x 12 + 30 =
// 750. An empty duration gives 0.
int64_t minutiRitocco(const QString &durata)
{
    return 60 * ritoParte(durata.left(3)) + ritoParte(durata.right(2));
}

Amount importoMinuti(int64_t minuti, Amount tariffa)
{
    const Amount lordo = Amount::fromRaw(minuti * Amount::Scale) * tariffa;
    return quozienteArrotondato(lordo, Amount(60), 2).value_or(Amount());
}

Amount ActRITO::tariffa(const QString &colonna, const QString &cliente) const
{
    // A code that names no customer has no rates, as one without
    // parameters: the row kept under code 0 is nobody's.
    const int64_t codice = codiceDelCliente(cliente);
    if (codice <= 0)
        return Amount();
    // A placeholder cannot stand for a column name, hence the concatenation; the customer code is
    // bound as a parameter.
    const std::optional<DbValue> v = RitornoChecked(u"SELECT "_s + colonna
                                                         + u" AS Ritorno FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s,
                                                     {DbValue(Amount(static_cast<long long>(codice)))},
                                                     dataControl.connectionString);
    // Throwing keeps a failed read from printing as a rate of 0, which would look like a customer
    // without rates.
    if (!v)
        throw std::runtime_error("lettura delle tariffe del cliente non riuscita");
    return NullInValuta(*v);
}

// Rows and both footers share this path, so a total is priced by the same rule as a line. Every
// call looks the rate up again, and the three field names must belong to the section being
// printed.
void ActRITO::prezza(int64_t minuti, const QString &colonnaTariffa, const QString &cliente, const QString &campoTempo,
                     const QString &campoTariffa, const QString &campoImporto)
{
    const Amount t = tariffa(colonnaTariffa, cliente);
    setText(campoTempo, MinutiInOre(int32_t(minuti)));
    setText(campoTariffa, NullInTesto(DbValue(t)));
    setText(campoImporto, NullInTesto(DbValue(importoMinuti(minuti, t))));
}

ActRITO::ActRITO()
{
    caption = u"Elenco Ritocchi"_s;
    OpzioniElenco o;
    o.titolo = u"Elenco Ritocchi"_s;
    o.testoLaterale = [this] { return testoConCodice(); };
    // Detail: customer code, work order, then touch-up time, rate and
    // amount and processing time, rate and amount.
    const Elenco e = costruisciElenco(*this, o,
                                      {{QString(), u"KQ01_CLIENTE"_s, kRitoCli.w, {}, Align::Left, u"cli"_s},
                                       {u"Dispo.Num."_s, u"KQ01_COD_NUMERO_KQ02"_s, kRitoDispo.w},
                                       {u"Ritocchi"_s, QString(), kRitoColonne[0].w, {}, Align::Right, u"tempo2"_s},
                                       {u"Prezzo"_s, QString(), kRitoColonne[1].w, {}, Align::Right, u"prezzo"_s},
                                       {u"Importo"_s, QString(), kRitoColonne[2].w, {}, Align::Right, u"importo"_s},
                                       {u"Lavoraz."_s, QString(), kRitoColonne[3].w, {}, Align::Right, u"lavori2"_s},
                                       {u"Prezzo"_s, QString(), kRitoColonne[4].w, {}, Align::Right, u"prezzol"_s},
                                       {u"Importo"_s, QString(), kRitoColonne[5].w, {}, Align::Right, u"importol"_s}});
    // The side text starts well below the frame's top, as on the summaries.
    e.pageHeader->onFormat = [this] { disegnaCornice(*this, testoConCodice(), 500, 5000); };
    // Hidden, these two carry the raw durations that the detail handler reads through text(); the
    // visible tempo2 and lavori2 show them reformatted.
    Field &tempo = ritoCampo(*e.detail, u"tempo"_s, {9900, 0, 600, 240}, u"KQ01_RITOCCHI"_s);
    tempo.visible = false;
    Field &lavori = ritoCampo(*e.detail, u"lavori"_s, {10500, 0, 600, 240}, u"KQ01_LAVORI"_s);
    lavori.visible = false;

    // A customer is its code (as a code: one stored with the blank after it
    // is the same) and its name: by the name alone two customers the
    // accounting package does not know were one, priced at one's rates.
    Section &cliente = addGroupHeader(u"GroupHeader1"_s, u"KQ01_CLIENTE"_s, 320);
    cliente.groupKeyAsCode = true;
    cliente.groupKeyAlso = {u"CG16_RAGSOANAG"_s};
    ritoEtichetta(cliente, u"lblCliente"_s, {800, 40, 900, 240}, u"Cliente:"_s);
    ritoCampo(cliente, u"CG16_RAGSOANAG"_s, {1700, 40, 6000, 240}, u"CG16_RAGSOANAG"_s).font.bold = true;

    // The group breaks on ARTDISVAR, while the header prints article, drawing and variant from
    // their own columns.
    Section &articolo = addGroupHeader(u"GroupHeader2"_s, u"ARTDISVAR"_s, 300);
    ritoEtichetta(articolo, u"lblArticolo"_s, {800, 30, 900, 240}, u"Articolo:"_s);
    ritoCampo(articolo, u"KQ01_ARTICOLO"_s, {1700, 30, 2600, 240}, u"KQ01_ARTICOLO"_s);
    ritoEtichetta(articolo, u"lblDisegno"_s, {4400, 30, 900, 240}, u"Disegno:"_s);
    ritoCampo(articolo, u"KQ01_DISEGNO"_s, {5300, 30, 2000, 240}, u"KQ01_DISEGNO"_s);
    ritoEtichetta(articolo, u"lblVariante"_s, {7400, 30, 900, 240}, u"Variante:"_s);
    ritoCampo(articolo, u"KQ01_COLORE"_s, {8300, 30, 2800, 240}, u"KQ01_COLORE"_s);

    Section &totArticolo = addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 340);
    ritoEtichetta(totArticolo, u"lblTotArticolo"_s, {800, 40, 1800, 240}, u"Tot.Articolo:"_s);
    // Here prezzoac and importoac hold the processing rate and amount; their counterparts in the
    // customer footer are prezzolc and importolc.
    ritoSeiCampi(totArticolo, {u"tempoa"_s, u"prezzoa"_s, u"importoa"_s, u"lavoria"_s, u"prezzoac"_s, u"importoac"_s},
                 40, false);
    // Gives the footer handler the customer code it needs to find the rates.
    ritoCampo(totArticolo, u"clia"_s, {9900, 40, 600, 240}, u"KQ01_CLIENTE"_s).visible = false;

    Section &totCliente = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 420);
    totCliente.addLine(u"LineTotCli"_s, 800, 20, 11100, 20);
    ritoEtichetta(totCliente, u"lblTotCli"_s, {800, 80, 1800, 240}, u"Tot.Cli:"_s);
    ritoSeiCampi(totCliente, {u"tempoc"_s, u"prezzoc"_s, u"importoc"_s, u"lavoric"_s, u"prezzolc"_s, u"importolc"_s},
                 80, true);
    ritoCampo(totCliente, u"clic"_s, {9900, 80, 600, 240}, u"KQ01_CLIENTE"_s).visible = false;

    // Clears whatever an earlier or interrupted run of the same layout left in the counters.
    onReportStart = [this] { m_ritocchiArticolo = m_ritocchiCliente = m_lavoriArticolo = m_lavoriCliente = 0; };
    e.detail->onBeforePrint = [this] {
        const QString cli = text(u"cli"_s);
        const int64_t ritocchi = minutiRitocco(text(u"tempo"_s));
        // Both counters grow with each row because the article footer zeroes only its own, leaving
        // the customer's to run on across articles.
        m_ritocchiArticolo += ritocchi;
        m_ritocchiCliente += ritocchi;
        prezza(ritocchi, kRitoTariffaRitocchi, cli, u"tempo2"_s, u"prezzo"_s, u"importo"_s);
        const int64_t lav = minutiRitocco(text(u"lavori"_s));
        m_lavoriArticolo += lav;
        m_lavoriCliente += lav;
        prezza(lav, kRitoTariffaLavori, cli, u"lavori2"_s, u"prezzol"_s, u"importol"_s);
    };
    // The footers price the total minutes, not the rounded row amounts.
    totArticolo.onBeforePrint = [this] {
        // Two rows of 1 minute at 1.50 print 0.02 each, yet the total prices 2 minutes and prints
        // 0.05, so a footer may differ from the sum of its rows.
        const QString cli = text(u"clia"_s);
        prezza(m_ritocchiArticolo, kRitoTariffaRitocchi, cli, u"tempoa"_s, u"prezzoa"_s, u"importoa"_s);
        // Zeroed only after pricing, so that the next article starts from nothing.
        m_ritocchiArticolo = 0;
        prezza(m_lavoriArticolo, kRitoTariffaLavori, cli, u"lavoria"_s, u"prezzoac"_s, u"importoac"_s);
        m_lavoriArticolo = 0;
    };
    totCliente.onBeforePrint = [this] {
        const QString cli = text(u"clic"_s);
        prezza(m_ritocchiCliente, kRitoTariffaRitocchi, cli, u"tempoc"_s, u"prezzoc"_s, u"importoc"_s);
        // The customer counters end here, once the customer's last article has been added.
        m_ritocchiCliente = 0;
        prezza(m_lavoriCliente, kRitoTariffaLavori, cli, u"lavoric"_s, u"prezzolc"_s, u"importolc"_s);
        m_lavoriCliente = 0;
    };
}

} // namespace tz::reports
