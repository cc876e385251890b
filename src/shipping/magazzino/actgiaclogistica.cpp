/*
 * Builds a storage-fee print grouped by customer and work order, and computes each piece's fee
 * while the rows are formatted. The constructor lays out the sections and attaches handlers to
 * them. The start handler reads the period and the price back from labels of the customer header
 * and throws on bad input; pezza() then turns each detail row into days and an amount. The amounts
 * collect in two running totals, which the group footers print and clear, so a group's details
 * must be formatted before its footer.
 */
#include "actgiaclogistica.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "platform/regional.h"
#include "platform/report/format.h"
#include "reports/lists/cornice.h"

#include <algorithm>
#include <stdexcept>

namespace tz::magazzino {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

const FontSpec kLogFont{u"Arial"_s, 7};
const FontSpec kLogFontBold{u"Arial"_s, 7, true};
constexpr Tw kLogSinistra = 600;
// Right edge of the last column, 9900 + 1000; the rules across the page run from kLogSinistra to
// here and must follow any change to the column table.
constexpr Tw kLogDestra = 10900;

// One printed column: its caption, left edge, width and alignment. The caption and the values
// placed through logCampo() share them, so they stay lined up.
struct LogColonna {
    const char16_t *intestazione;
    Tw x, w;
    Align allinea;
};

// The columns touch: each x is the previous x plus its width, as 600 + 1300 = 1900. Fields name
// their column by position here (0 the work order, 10 the amount), so a row inserted or moved
// shifts every field that uses a later index.
const LogColonna kLogColonne[] = {
    {u"Disposizione", 600, 1300, Align::Left}, {u"Data", 1900, 900, Align::Left},
    {u"Articolo", 2800, 1400, Align::Left},    {u"Disegno", 4200, 800, Align::Left},
    {u"Variante", 5000, 900, Align::Left},     {u"Mt. Verif.", 5900, 900, Align::Right},
    {u"Mt. Carico", 6800, 900, Align::Right},  {u"Mt. Scarico", 7700, 900, Align::Right},
    {u"Mt. Giacenza", 8600, 900, Align::Right}, {u"gg", 9500, 400, Align::Right},
    {u"Importo", 9900, 1000, Align::Right},
};

// Places a field in a column of the table. dx moves the left edge in and, unless w is given,
// narrows the field by as much, so the right edge stays: column 2 with dx 700 runs from 3500 to
// 4200. An empty dato leaves the field unbound, to be filled with setText().
Control &logCampo(Section &s, const QString &nome, int colonna, const QString &dato = {}, const QString &formato = {},
                  Tw dx = 0, Tw w = 0)
{
    const LogColonna &c = kLogColonne[colonna];
    Field &f = s.addField(nome, {c.x + dx, 0, w > 0 ? w : c.w - dx, 200}, dato, formato);
    f.font = kLogFont;
    f.align = c.allinea;
    f.wordWrap = false;
    return f;
}

// A null, an unreadable date and 1 January 1900 all count as no date; the caller picks the
// fallback with value_or(). The time of day is dropped, so daysTo() works on whole days.
std::optional<QDate> logGiorno(const DbValue &v)
{
    const QDateTime d = NullInData(v);
    if (v.isNull() || !d.isValid() || d.date() == QDate(1900, 1, 1))
        return std::nullopt;
    return d.date();
}

// Text that does not parse gives an invalid QDate, which the start handler tests before it uses
// the period.
QDate logGiornoDigitato(const QString &testo)
{
    const std::optional<QDateTime> d = regional::parseDateTime(testo.trimmed());
    return d ? d->date() : QDate();
}

QString logDueDecimali(Amount v)
{
    return regional::formatFixed(v, 2, true, Rounding::HalfAwayFromZero);
}

} // namespace

ActGiacLogistica::ActGiacLogistica()
{
    caption = u"Giacenze pezze per Servizi di Logistica"_s;
    page.leftMargin = 0;
    page.rightMargin = 0;
    page.topMargin = 600;
    page.bottomMargin = 600;
    onReportStart = [this] {
        // The period as the print form's date boxes take it ("1/3/2024" as
        // well as "01/03/2024"): the query has already read "Giacenti dal" so.
        m_dal = logGiornoDigitato(text(u"Periodo0"_s));
        m_al = logGiornoDigitato(text(u"Periodo1"_s));
        const std::optional<Amount> prezzo = regional::readTypedAmount(text(u"MPrezzo"_s).trimmed());
        if (!m_dal.isValid() || !m_al.isValid())
            throw std::runtime_error("Periodo non valido: indicare le date \"Giacenti dal\" e \"al\".");
        // A period that ends before it starts would charge every piece a
        // negative number of days: a fee below zero, printed as one.
        if (m_al < m_dal)
            throw std::runtime_error("Periodo non valido: la data \"al\" precede \"Giacenti dal\".");
        if (!prezzo)
            throw std::runtime_error("Prezzo mtl/gg non valido.");
        // Stored only once the checks have passed; pezza() relies on a valid period and price and
        // does not test them again.
        m_prezzo = *prezzo;
        // Cleared at the start, so a second run of the same object does not begin with amounts
        // left by the first.
        m_totDispo = m_totCliente = Amount();
        m_metriDispo = m_metriCliente = false;
    };
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 500);
    ph.onFormat = [this] { reports::disegnaCornice(*this, reports::testoPiedeStampa(), 500, 5000); };

    Section &cli = addGroupHeader(u"GroupHeaderCLIENTE"_s, u"KQ01_CLIENTE"_s, 1500);
    // A customer code an importer kept with its blank is the same customer:
    // its work orders come under the one heading and in its one total.
    cli.groupKeyAsCode = true;
    cli.addLabel(u"lblCodCli"_s, {kLogSinistra, 60, 1200, 240}, u"Codice Cliente"_s).font = kLogFontBold;
    cli.addField(u"KQ01_CLIENTE"_s, {kLogSinistra + 1200, 60, 1000, 240}, u"KQ01_CLIENTE"_s).font = kLogFontBold;
    Label &t = cli.addLabel(u"lblTitolo"_s, {3800, 30, 3000, 300}, u"Stampa Giacenze"_s);
    t.font = FontSpec{u"Arial"_s, 12, true};
    t.align = Align::Center;
    cli.addLabel(u"lblPrezzo"_s, {7900, 60, 900, 240}, u"Prezzo  €"_s).font = kLogFont;
    // Empty here but read by name when the report starts, as are Periodo0 and Periodo1: these
    // labels are both printed text and the input of the calculation, so their names must match
    // those in the start handler.
    cli.addLabel(u"MPrezzo"_s, {8800, 60, 900, 240}, QString()).font = kLogFontBold;
    cli.addLabel(u"lblMtl"_s, {9700, 60, 500, 240}, u"/mtl"_s).font = kLogFont;
    cli.addField(u"KQ01_CODDES"_s, {kLogSinistra, 400, 6000, 240}, u"KQ01_CODDES"_s).font = kLogFontBold;
    cli.addLabel(u"Periodo0"_s, {kLogSinistra, 700, 1000, 240}, QString()).font = kLogFont;
    cli.addLabel(u"lblTrattino"_s, {kLogSinistra + 1000, 700, 200, 240}, u"-"_s).font = kLogFont;
    cli.addLabel(u"Periodo1"_s, {kLogSinistra + 1200, 700, 1000, 240}, QString()).font = kLogFont;
    int n = 0;
    for (const LogColonna &c : kLogColonne) {
        Label &l = cli.addLabel(u"Label"_s + QString::number(++n), {c.x, 1050, c.w, 240},
                                QString::fromUtf16(c.intestazione));
        l.font = kLogFontBold;
        l.align = c.allinea;
    }
    cli.addLine(u"LineCliente"_s, kLogSinistra, 1350, kLogDestra, 1350);
    // No height, so nothing prints; it is here to make the work order a group, which the footer's
    // metre sum names as its own.
    addGroupHeader(u"GroupHeaderDispo"_s, u"KQ01_COD_NUMERO_KQ02"_s, 0);

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 240);
    logCampo(det, u"txtDispoProg"_s, 0);
    // The piece number and its creation date share the article column: 2800 to 3450 for the
    // number, 3500 to 4200 for the date.
    logCampo(det, u"KQ02_NUM_PEZZA"_s, 2, u"KQ02_NUM_PEZZA"_s, {}, 0, 650);
    logCampo(det, u"PezzaCreataIl"_s, 2, u"PezzaCreataIl"_s, u"dd/mm/yyyy"_s, 700);
    logCampo(det, u"KQ04_DATA_B"_s, 4, {}, {});
    logCampo(det, u"KQ02_MT_LORDI"_s, 5, u"KQ02_MT_LORDI"_s, u"#,##0.00"_s);
    logCampo(det, u"rGG"_s, 9);
    logCampo(det, u"rImportoLoc"_s, 10);
    det.onFormat = [this] { pezza(); };

    Section &fd = addSection(SectionKind::GroupFooter, u"GroupFooterDispo"_s, 300);
    fd.addLine(u"LineDispo"_s, kLogSinistra, 20, kLogDestra, 20);
    // Footer fields by name, source column, format and position in kLogColonne. TotImpDispo has no
    // source: the footer's handler writes it from the running total.
    const struct {
        const char16_t *nome, *dato, *formato;
        int colonna;
    } piede[] = {{u"KQ01_COD_NUMERO_KQ02", u"KQ01_COD_NUMERO_KQ02", u"", 0},
                 {u"KQ01_DATA", u"KQ01_DATA", u"dd/mm/yyyy", 1},
                 {u"KQ01_ARTICOLO", u"KQ01_ARTICOLO", u"", 2},
                 {u"KQ01_DISEGNO", u"KQ01_DISEGNO", u"", 3},
                 {u"KQ01_COLORE", u"KQ01_COLORE", u"", 4},
                 {u"mtcaricati", u"KQ01_MT_CARICO", u"#,##0.00", 6},
                 {u"TotMtVisDispo", u"KQ02_MT_LORDI", u"#,##0.00", 8},
                 {u"TotImpDispo", u"", u"", 10}};
    for (const auto &p : piede) {
        Control &c = logCampo(fd, QString::fromUtf16(p.nome), p.colonna, QString::fromUtf16(p.dato),
                              QString::fromUtf16(p.formato));
        // logCampo() puts a field at the top of its section; moved down, it clears the rule drawn
        // at 20.
        c.rect.top = 60;
        c.font = kLogFontBold;
    }
    get<Field>(u"TotMtVisDispo"_s).summary = Summary::Sum;
    get<Field>(u"TotMtVisDispo"_s).summaryGroup = u"GroupHeaderDispo"_s;
    get<Field>(u"TotMtVisDispo"_s).emptyWithoutNumbers = true;
    fd.onFormat = [this] {
        // The flag decides, not the amount: measured pieces with no days in the period total 0,00,
        // while a work order with no measured piece shows a blank. The reset must follow the
        // printing.
        setText(u"TotImpDispo"_s, m_metriDispo ? logDueDecimali(m_totDispo) : QString());
        m_totDispo = Amount();
        m_metriDispo = false;
    };

    Section &fc = addSection(SectionKind::GroupFooter, u"GroupFooterCliente"_s, 400);
    fc.addLine(u"LineCli"_s, kLogSinistra, 30, kLogDestra, 30);
    fc.addLabel(u"lblTotCli"_s, {kLogSinistra, 100, 1300, 240}, u"Totale Cliente"_s).font = kLogFontBold;
    fc.addField(u"KQ01_CLIENTEt"_s, {kLogSinistra + 1300, 100, 1000, 240}, u"KQ01_CLIENTE"_s).font = kLogFontBold;
    Control &tot = logCampo(fc, u"TotIimportoLoc"_s, 10);
    tot.rect.top = 100;
    tot.font = kLogFontBold;
    fc.addLabel(u"lblEuro"_s, {kLogDestra, 100, 300, 240}, u"€"_s).font = kLogFontBold;
    // The customer's total is added to piece by piece in pezza(), not from the work order totals,
    // so clearing those in the footer above takes nothing from it.
    fc.onFormat = [this] {
        setText(u"TotIimportoLoc"_s, m_metriCliente ? logDueDecimali(m_totCliente) : QString());
        m_totCliente = Amount();
        m_metriCliente = false;
    };

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 600);
    pf.addLine(u"LinePiede"_s, kLogSinistra, 30, kLogDestra, 30);
    pf.addLabel(u"lblAttenzione"_s, {kLogSinistra, 80, 10300, 220},
                u"Attenzione: I dati riportati hanno valenza unicamente per il calcolo del canone di occupazione del "
                "magazzino e logistica."_s)
        .font = kLogFont;
    pf.addLabel(u"lblNonFiscale"_s, {kLogSinistra, 320, 10300, 220},
                u"Documento non fiscale, segue regolare fatturazione."_s)
        .font = kLogFont;
}

void ActGiacLogistica::pezza()
{
    Section &det = sectionNamed(u"Detail"_s);
    // A detail made 0 high by the opener prints nothing but is charged.
    det.visible = det.height > 0;
    setText(u"txtDispoProg"_s, NullInTesto(value(u"KQ02_COD_NUMERO_KQ01"_s)) + u'/'
                                   + NullInTesto(value(u"KQ02_COD_PROG"_s)));
    const std::optional<QDate> bolla = logGiorno(value(u"KQ04_DATA_B"_s));
    // A piece on no delivery note is still in stock, in the layout's own
    // words: its days run to the period's last day.
    setText(u"KQ04_DATA_B"_s, bolla ? bolla->toString(u"dd/MM/yyyy"_s) : u"in giacenza"_s);
    // With a period of 1 to 31 March, a piece created on 20 February and delivered on 10 March
    // counts from 1 to 10 March: daysTo() gives 9, plus one for the first day makes 10. A piece
    // without a creation date counts from the period's first day.
    const QDate inizio = std::max(logGiorno(value(u"PezzaCreataIl"_s)).value_or(m_dal), m_dal);
    const QDate fine = std::min(bolla.value_or(m_al), m_al);
    // A piece that came after the period's last day (or left before its
    // first) lay in stock no day of it: no days, never a negative count that
    // would take a fee off the others.
    const int64_t giorni = std::max<int64_t>(inizio.daysTo(fine) + 1, 0);
    setText(u"rGG"_s, QString::number(giorni));
    // A piece never measured (announced, not yet inspected) has no fee to
    // show: a 0,00 would read as charged. It adds nothing to the totals.
    const DbValue metri = value(u"KQ02_MT_LORDI"_s);
    if (metri.isNull()) {
        setText(u"rImportoLoc"_s, QString());
        return;
    }
    // Rounded before it is added, so the totals match the printed lines: three pieces of 12.5
    // metres for 10 days at 0.003 come to 0.375 each, print 0,38 and total 1,14, where rounding
    // only the sum would give 1,13.
    const Amount importo = (NullInValuta(metri) * (m_prezzo * Amount(static_cast<long long>(giorni))))
                               .round(2, Rounding::HalfAwayFromZero);
    setText(u"rImportoLoc"_s, logDueDecimali(importo));
    m_totDispo += importo;
    m_totCliente += importo;
    m_metriDispo = m_metriCliente = true;
}

void registerActGiacLogistica()
{
    // The factory builds a new report at each call, so totals and period are not shared between
    // two openings.
    FormRegistry::instance().registerLayout(u"actGiacLogistica"_s, [] { return std::make_unique<ActGiacLogistica>(); });
}

} // namespace tz::magazzino
