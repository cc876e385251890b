/*
 * Lays out work-order metres in three variants of one report: a list per delivery date, one per
 * customer, and a landscape plan with bars. The constructor builds the bands from a column table
 * chosen by profile. In the plan the page header must format before the rows, because
 * grigliaGiorni works out the capacity, day width and origin that barra then reads. The offset
 * m_scostamento carries on from row to row and across pages, so the bars form one queue.
 */
#include "statconsegna.h"

#include "core/formregistry.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "reports/lists/cornice.h"


namespace tz::stats {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// The metre columns must stand last in a table and be right-aligned: the sums pick their columns
// from the end, and right alignment is what selects the number format in the detail.
struct ConsegnaColonna {
    const char16_t *intestazione;
    const char16_t *campo;
    Tw x, w;
    Align allinea;
};

const QColor kConsegnaGrigio{0xE0, 0xE0, 0xE0};
constexpr Tw kLarghezzaGantt = 15803;
// Just right of the plan's last text column, which ends at 7016 + 1000 = 8016 twips.
constexpr Tw kInizioBarre = 8079;

Shape &consegnaRiquadro(Section &s, const QString &nome, const TwRect &r, bool bordo)
{
    Shape &b = s.add<Shape>(nome, r);
    b.backColor = kConsegnaGrigio;
    b.foreColor = QColor(0x80, 0x80, 0x80);
    if (!bordo)
        b.lineStyle = Qt::NoPen;
    return b;
}

Control &consegnaTesto(Control &c, bool grassetto = false)
{
    c.font = FontSpec{u"Arial"_s, 8, grassetto};
    return c;
}

} // namespace

ActTZStatConsegna::ActTZStatConsegna(Profilo profilo)
{
    const bool perCliente = profilo == Profilo::PerCliente;
    const bool gantt = profilo == Profilo::Gantt;
    m_conCodiceStampa = false;
    caption = perCliente ? u"Listato per consegna"_s : gantt ? u"Diagramma per consegna"_s : u"Riepilogo per consegna"_s;
    marginiStatistica(*this);
    const Tw larghezza = gantt ? kLarghezzaGantt : kLarghezzaStatistica;
    // The text columns of the plan end where its bars begin.
    const Tw larghezzaTesti = gantt ? kInizioBarre : kLarghezzaStatistica;
    if (gantt) {
        page.setLandscape(true);
        // Must come after marginiStatistica, which sets printWidth to the 10900 twips of the other
        // two profiles.
        page.printWidth = kLarghezzaGantt;
    }
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 675);
    if (gantt) {
        Label &t = ph.addLabel(u"lblTitolo"_s, {0, 100, 7866, 350}, caption);
        t.font = FontSpec{u"Arial"_s, 12};
        t.align = Align::Center;
        ph.addLine(u"Line1"_s, 0, 567, larghezza, 567);
        // Clears the queue at each start, so a second run of the same object does not begin its
        // bars where the first one ended.
        onReportStart = [this] { m_scostamento = Amount(); };
        ph.onFormat = [this] {
            decoraPagina();
            grigliaGiorni();
        };
    } else {
        titoloStatistica(ph, caption, false);
        ph.onFormat = [this] { decoraPagina(); };
    }

    // The metres: the last three columns of each profile.
    const std::vector<ConsegnaColonna> colonne =
        gantt ? std::vector<ConsegnaColonna>{{u"Disposiz.", u"KQ01_COD_NUMERO_KQ02", 142, 1000, Align::Left},
                                             {u"Data", u"KQ01_DATA", 1205, 860, Align::Center},
                                             {u"Cliente", u"CG16_RAGSOANAG", 2126, 1640, Align::Left},
                                             {u"Articolo", u"KQ01_ARTICOLO", 3827, 1780, Align::Left},
                                             // "Disegno" in bold needs 631 twips, up to "Variante".
                                             {u"Disegno", u"KQ01_DISEGNO", 5669, 635, Align::Left},
                                             {u"Variante", u"KQ01_VARIANTE", 6307, 650, Align::Left},
                                             {u"Mt da Visit.", u"Differenza", 7016, 1000, Align::Right}}
        : perCliente ? std::vector<ConsegnaColonna>{{u"Disposiz.", u"KQ01_COD_NUMERO_KQ02", 142, 1000, Align::Left},
                                                  {u"Data", u"KQ01_DATA", 1205, 860, Align::Center},
                                                  {u"Consegna", u"KQ01_CONSEGNA", 2126, 1000, Align::Center},
                                                  {u"Articolo", u"KQ01_ARTICOLO", 3189, 2060, Align::Left},
                                                  {u"Disegno", u"KQ01_DISEGNO", 5315, 860, Align::Left},
                                                  // The colour stands under "Variante" here.
                                                  {u"Variante", u"KQ01_COLORE", 6236, 1070, Align::Left},
                                                  {u"Mt. Dich.", u"MtCaricati", 7370, 860, Align::Right},
                                                  {u"Mt. Verif.", u"MtFatturare", 8291, 930, Align::Right},
                                                  {u"Differenza", u"Differenza", 9283, 1000, Align::Right}}
                   : std::vector<ConsegnaColonna>{{u"Disposiz.", u"KQ01_COD_NUMERO_KQ02", 142, 1000, Align::Left},
                                                  {u"Data", u"KQ01_DATA", 1205, 860, Align::Center},
                                                  {u"Cliente", u"CG16_RAGSOANAG", 2126, 1640, Align::Left},
                                                  {u"Articolo", u"KQ01_ARTICOLO", 3827, 2060, Align::Left},
                                                  {u"Disegno", u"KQ01_DISEGNO", 5953, 860, Align::Left},
                                                  {u"Variante", u"KQ01_VARIANTE", 6874, 1070, Align::Left},
                                                  {u"Mt. Dich.", u"MtCaricati", 8008, 860, Align::Right},
                                                  {u"Mt. Verif.", u"MtFatturare", 8929, 930, Align::Right},
                                                  {u"Differenza", u"Differenza", 9921, 960, Align::Right}};

    // Outer group for the closing total. The plan breaks it on KQ01_STATO; the other two give it
    // no field, so nothing splits it and the total covers the whole list.
    addGroupHeader(u"GroupHeaderSTATO"_s, gantt ? u"KQ01_STATO"_s : QString(), 0);
    const QString gruppo = perCliente ? u"GroupCliente"_s : u"GroupConsegna"_s;
    Section &testa = addGroupHeader(gruppo, perCliente ? u"KQ01_CLIENTE"_s : u"KQ01_CONSEGNA"_s, 765);
    // A customer code an importer left with a blank after it is the same
    // customer: one block with one total of its open work orders.
    testa.groupKeyAsCode = perCliente;
    consegnaRiquadro(testa, u"Shape2"_s, {0, 30, larghezzaTesti, 330}, true);
    if (perCliente) {
        consegnaTesto(testa.addLabel(u"Label20"_s, {142, 90, 800, 220}, u"Cliente:"_s));
        Field &cod = testa.addField(u"KQ01_CLIENTE"_s, {950, 90, 800, 220}, u"KQ01_CLIENTE"_s);
        consegnaTesto(cod, true);
        cod.align = Align::Right;
        consegnaTesto(testa.addField(u"CG16_RAGSOANAG"_s, {1900, 90, 6000, 220}, u"CG16_RAGSOANAG"_s), true);
    } else {
        consegnaTesto(testa.addLabel(u"Label20"_s, {142, 90, 1200, 220}, u"Consegna del:"_s));
        consegnaTesto(testa.addField(u"KQ01_CONSEGNAg"_s, {1400, 90, 1500, 220}, u"KQ01_CONSEGNA"_s), true);
    }
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, perCliente ? 195 : 225);
    int n = 0;
    // The headings go in the group header, so they return with each block. Each detail control is
    // named after its data field, the name by which barra later finds Differenza.
    for (const ConsegnaColonna &c : colonne) {
        const QString campo = QString::fromUtf16(c.campo);
        Label &l = testa.addLabel(u"Label"_s + QString::number(++n), {c.x, 450, c.w, 220},
                                  QString::fromUtf16(c.intestazione));
        consegnaTesto(l, true);
        l.wordWrap = false;
        l.align = c.allinea == Align::Right ? Align::Right : Align::Left;
        Field &f = det.addField(campo, {c.x, 0, c.w, 190}, campo, c.allinea == Align::Right ? u"#,##0.00"_s : QString());
        consegnaTesto(f);
        f.wordWrap = false;
        f.align = c.allinea;
    }
    testa.addLine(u"Line2"_s, 0, 700, larghezza, 700);
    if (gantt) {
        Line &l = det.addLine(u"lineBar"_s, kInizioBarre, 110, kInizioBarre, 110);
        l.visible = false;
        Shape &b = det.add<Shape>(u"shpBar"_s, {kInizioBarre, 71, 0, 71});
        b.backColor = QColor(0x80, 0x80, 0x80);
        b.visible = false;
        det.onFormat = [this] { barra(); };
    }

    // The sums of the three metres under their columns, over a group.
    auto somme = [&](Section &s, const QString &suffisso, Tw y, const QString &su) {
        // The plan has one metre column and the others three, so with seven and nine columns the
        // loop starts at index 6 in each case.
        for (std::size_t i = colonne.size() - (gantt ? 1 : 3); i < colonne.size(); ++i) {
            const ConsegnaColonna &c = colonne[i];
            const QString campo = QString::fromUtf16(c.campo);
            Field &f = s.addField(campo + suffisso, {c.x, y, c.w, 220}, campo, u"#,##0.00"_s);
            consegnaTesto(f, true);
            f.align = Align::Right;
            f.wordWrap = false;
            f.summary = Summary::Sum;
            f.summaryGroup = su;
        }
    };
    Section &piede = addSection(SectionKind::GroupFooter, perCliente ? u"GroupFooterCliente"_s
                                                                    : u"GroupFooterConsegna"_s, 615);
    consegnaRiquadro(piede, u"Shape3"_s, {0, 30, larghezzaTesti, 71}, false);
    if (perCliente) {
        consegnaTesto(piede.addLabel(u"Label30"_s, {142, 200, 1500, 220}, u"Totale del Cliente:"_s), true);
        consegnaTesto(piede.addField(u"CG16_RAGSOANAGp"_s, {1700, 200, 4500, 220}, u"CG16_RAGSOANAG"_s), true);
    } else {
        consegnaTesto(piede.addLabel(u"Label30"_s, {142, 200, 1900, 220}, u"Totale per consegna del:"_s), true);
        consegnaTesto(piede.addField(u"KQ01_CONSEGNAp"_s, {2100, 200, 1500, 220}, u"KQ01_CONSEGNA"_s), true);
    }
    somme(piede, u"G"_s, 200, gruppo);

    Section &totale = addSection(SectionKind::GroupFooter, u"GroupFooterSTATO"_s, 555);
    totale.addLine(u"Line3"_s, 0, 60, larghezza, 60);
    consegnaTesto(totale.addLabel(u"Label40"_s, {142, 200, 2500, 220}, u"Totale Complessivo"_s), true);
    somme(totale, u"T"_s, 200, u"GroupHeaderSTATO"_s);

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 540);
    reports::aggiungiPiePaginaElenco(pf, 0, larghezza);
}

// Sets the scale that barra uses for the rows, then draws one dated column per day, today first.
// An empty choice reads as 0, which turns the plan off.
void ActTZStatConsegna::grigliaGiorni()
{
    const Amount giorni = numeroIniziale(parametri.giorni);
    // Metres the stations inspect in a day: the defaults give 340 * 8 * 8 = 21760.
    m_capacita = numeroIniziale(parametri.capacitaOraria) * numeroIniziale(parametri.turno)
                 * numeroIniziale(parametri.specole);
    // No capacity or no days: no plan can be drawn, the list still prints.
    m_piano = m_capacita > Amount() && giorni > Amount();
    // Leaving here also avoids a division by zero days; barra tests m_piano before it divides by
    // m_capacita.
    if (!m_piano)
        return;
    // The days share the right half of the paper less 650 twips. With a paper 16840 twips wide and
    // 10 days, a day takes (8420 - 650) / 10 = 777 twips and the origin is 8420 + 350 = 8770.
    const Amount w(static_cast<long long>(page.paperWidth()));
    const Amount metà = w.dividedBy(Amount(2)).value_or(Amount());
    m_larghezzaGiorno = int32_t(quozienteArrotondato(metà - Amount(650), giorni, 0).value_or(Amount()).toInteger());
    m_origine = int32_t((metà + Amount(350)).toInteger());
    draw::Canvas &c = canvas();
    const QDate oggi = now().date();
    c.setFont(draw::FontSpec{u"Tahoma"_s, 10});
    // Whole days only: 2.5 days give i = 0 and 1, so two columns. The cap of 1000 bounds the loop
    // when a huge number is typed.
    for (int64_t i = 0; Amount(static_cast<long long>(i)) <= giorni - Amount(1) && i < 1000; ++i) {
        const Tw x = Tw(m_origine + m_larghezzaGiorno * i);
        c.setTextAngle(900);
        c.text({x, 500, 500, 200000}, oggi.addDays(i).toString(u"dd/MM"_s));
        c.setTextAngle(0);
        c.line({x - 200, 500}, {x - 200, page.paperHeight() - 1000});
    }
}

// Places the row's bar after those of the rows before it, as if the work orders were inspected one
// after another at full capacity. It must run once per row, since it advances m_scostamento.
void ActTZStatConsegna::barra()
{
    auto &linea = get<Line>(u"lineBar"_s);
    auto &barra = get<Shape>(u"shpBar"_s);
    // The printed text is read, so the bar matches the figure beside it. A row that returns early
    // leaves m_scostamento alone and takes no room in the queue.
    const QString testo = text(u"Differenza"_s);
    // A remaining that is no number moves nothing: the bar stays as it was.
    if (!m_piano || !regional::readsAsNumber(testo))
        return;
    // Multiplying before dividing leaves a single rounding at the end. With 777 twips a day and a
    // capacity of 21760, 5440 metres give 5440 * 777 / 21760 = 194.25, so 194 twips.
    const Amount lunghezza =
        quozienteArrotondato(numeroStampato(testo) * Amount(m_larghezzaGiorno), m_capacita, 0).value_or(Amount());
    const Tw w = page.paperWidth();
    const Tw offset = Tw(m_scostamento.toInteger());
    // More inspected than declared: nothing to queue, no bar.
    const Tw l = lunghezza < Amount() ? 0 : Tw(lunghezza.toInteger());
    linea.visible = barra.visible = true;
    // The end of the bar is tested from the origin of the day columns. After 777 twips of queue, a
    // bar of 194 gives 777 + 194 + 8770 = 9741, which fits a paper of 16840.
    if (offset + l + m_origine < w) {
        linea.rect = {kInizioBarre, 110, offset, 0};
        barra.rect = {kInizioBarre + offset - 10, 71, l + 20, 71};
    } else {
        // Past the edge the line stops 1000 twips before the paper's end, with a stub of 50 twips
        // as its tip. The offset never shrinks within a run, so later rows land here as well.
        linea.rect = {kInizioBarre, 110, w - 1000 - kInizioBarre, 0};
        barra.rect = {w - 1050, 71, 50, 71};
    }
    // Adds the rounded length, so the next offset starts exactly where this one ends. A negative
    // figure adds 0 and does not pull the queue back.
    m_scostamento += Amount(static_cast<long long>(l));
}

// One class serves three layout names. Each factory call builds a new report, so no two prints
// share the plan's running offset.
void registerStatConsegna()
{
    FormRegistry &r = FormRegistry::instance();
    r.registerLayout(u"actTZStat_RipConsegna"_s,
                     [] { return std::make_unique<ActTZStatConsegna>(ActTZStatConsegna::Profilo::PerConsegna); });
    r.registerLayout(u"actTZStat_RipGantt"_s,
                     [] { return std::make_unique<ActTZStatConsegna>(ActTZStatConsegna::Profilo::Gantt); });
    r.registerLayout(u"actTZStat_LisConsegna"_s,
                     [] { return std::make_unique<ActTZStatConsegna>(ActTZStatConsegna::Profilo::PerCliente); });
}

} // namespace tz::stats
