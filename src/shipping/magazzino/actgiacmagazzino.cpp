/*
 * Lays out two stock prints, one listing the pieces with their measured metres, the other an
 * inventory that works out theoretical and actual stock per work order. In the first, the metre
 * totals are report summaries and dettaglio() fills the rest of each piece line. In the second,
 * piedeDispo() computes each work order's figures and adds them to members that the customer
 * footer prints and clears, so work order footers must be formatted before their customer's. Both
 * can also write a semicolon-separated line from the same handlers, in the order in which the rows
 * are formatted.
 */
#include "actgiacmagazzino.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "platform/regional.h"
#include "platform/report/format.h"
#include "reports/lists/cornice.h"

namespace tz::magazzino {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

const FontSpec kPzFont{u"Arial"_s, 7};
const FontSpec kPzFontBold{u"Arial"_s, 7, true};

// "#,##0.00"
QString pzDueDecimali(Amount v)
{
    return regional::formatFixed(v, 2, true, Rounding::HalfAwayFromZero);
}

// Bold and left-aligned unless told otherwise, as most labels here are headings; pzCampo() below
// defaults to the plain font.
Label &pzEtichetta(Section &s, const QString &nome, TwRect r, const QString &testo, bool grassetto = true,
                   Align a = Align::Left)
{
    Label &l = s.addLabel(nome, r, testo);
    l.font = grassetto ? kPzFontBold : kPzFont;
    l.align = a;
    return l;
}

// Without a column name the field is unbound and stays empty until a handler calls setText() with
// its name. Wrapping is off, so a long value does not break onto a second line.
Field &pzCampo(Section &s, const QString &nome, TwRect r, const QString &colonna = {}, const QString &formato = {},
               Align a = Align::Left, bool grassetto = false)
{
    Field &f = s.addField(nome, r, colonna, formato);
    f.font = grassetto ? kPzFontBold : kPzFont;
    f.align = a;
    f.wordWrap = false;
    return f;
}

// actGiacMagazzino's columns: x and width.
struct PzColonna {
    Tw x, w;
};
// The columns touch, each x being the previous x plus its width (700 + 1100 = 1800), and the last
// ends at 9600 + 1300 = 10900, the value of kPzDestra. A change of one width has to be carried
// through all that follow.
constexpr PzColonna kPzDispo{700, 1100}, kPzData{1800, 900}, kPzArticolo{2700, 1300}, kPzAlt{4000, 500},
    kPzDisegno{4500, 900}, kPzVariante{5400, 900}, kPzVerif{6300, 1100}, kPzCarico{7400, 1100},
    kPzScarico{8500, 1100}, kPzGiacenza{9600, 1300};
constexpr Tw kPzDestra = 10900;

// actInventario's columns, in caption order.
struct InvPzColonna {
    const char16_t *intestazione;
    Tw x, w;
    Align allinea;
};
// Touching columns again, from 450 to 9800 + 800 = 10600, the two edges declared below. Fields
// refer to a column by its position here, and position 11 also has a label name of its own in the
// page header, so a new column means renumbering those uses.
const InvPzColonna kInvPz[] = {
    {u"Disposizione", 450, 800, Align::Left}, {u"Data", 1250, 750, Align::Left},
    {u"Articolo", 2000, 1000, Align::Left},   {u"Disegno", 3000, 700, Align::Left},
    {u"Variante", 3700, 700, Align::Left},    {u"Stato", 4400, 350, Align::Left},
    {u"Mt. Carico", 4750, 800, Align::Right}, {u"Mt. Verif.", 5550, 800, Align::Right},
    {u"RNL", 6350, 650, Align::Right},        {u"Mt. Scarico", 7000, 750, Align::Right},
    {u"Pezza", 7750, 450, Align::Right},      {u"Teorico", 8200, 800, Align::Right},
    {u"Giacenza", 9000, 800, Align::Right},   {u"Totale", 9800, 800, Align::Right},
};
constexpr Tw kInvPzSinistra = 450;
constexpr Tw kInvPzDestra = 10600;

// Gives a field the same x and width as its caption. The index is not checked: it must be a
// position in kInvPz, 0 to 13.
TwRect invPzRect(int colonna, Tw y, Tw h)
{
    return {kInvPz[colonna].x, y, kInvPz[colonna].w, h};
}

} // namespace

// ---- actGiacMagazzino -------------------------------------------------------

ActGiacMagazzino::ActGiacMagazzino()
{
    caption = u"Giacenze pezze visitate"_s;
    m_conGiorno = false;
    m_conPezze = false;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 100);
    ph.onFormat = [this] { reports::disegnaCornice(*this, reports::testoPiedeStampa(), 500, 5000); };

    Section &cli = addGroupHeader(u"GroupHeaderCLIENTE"_s, u"KQ01_CLIENTE"_s, 1000);
    // A customer code the importer kept with its blank is the same customer.
    cli.groupKeyAsCode = true;
    pzEtichetta(cli, u"lblCodCli"_s, {kPzDispo.x, 60, 1100, 240}, u"Codice Cliente"_s);
    pzCampo(cli, u"KQ01_CLIENTE"_s, {kPzDispo.x + 1100, 60, 1000, 240}, u"KQ01_CLIENTE"_s, {}, Align::Left, true);
    Label &titolo = pzEtichetta(cli, u"lblTitolo"_s, {4000, 40, 6900, 300},
                                u"Stampa Giacenze Magazzino pezze visitate"_s);
    titolo.font = FontSpec{u"Arial"_s, 11, true};
    pzCampo(cli, u"KQ01_CODDES"_s, {kPzDispo.x, 340, 6000, 240}, u"KQ01_CODDES"_s, {}, Align::Left, true);
    const Tw yc = 680;
    pzEtichetta(cli, u"lblDispo"_s, {kPzDispo.x, yc, kPzDispo.w, 220}, u"Disposizione"_s);
    pzEtichetta(cli, u"lblData"_s, {kPzData.x, yc, kPzData.w, 220}, u"Data"_s);
    pzEtichetta(cli, u"lblArticolo"_s, {kPzArticolo.x, yc, kPzArticolo.w, 220}, u"Articolo"_s);
    pzEtichetta(cli, u"lblAlt"_s, {kPzAlt.x, yc, kPzAlt.w, 220}, u"Alt."_s);
    pzEtichetta(cli, u"lblDisegno"_s, {kPzDisegno.x, yc, kPzDisegno.w, 220}, u"Disegno"_s);
    pzEtichetta(cli, u"lblVariante"_s, {kPzVariante.x, yc, kPzVariante.w, 220}, u"Variante"_s);
    pzEtichetta(cli, u"lblVerif"_s, {kPzVerif.x, yc, kPzVerif.w, 220}, u"Mt. Verif."_s, true, Align::Right);
    pzEtichetta(cli, u"lblCarico"_s, {kPzCarico.x, yc, kPzCarico.w, 220}, u"Mt. Carico"_s, true, Align::Right);
    pzEtichetta(cli, u"lblScarico"_s, {kPzScarico.x, yc, kPzScarico.w, 220}, u"Mt. Scarico"_s, true, Align::Right);
    pzEtichetta(cli, u"lblGiacenza"_s, {kPzGiacenza.x, yc, kPzGiacenza.w, 220}, u"Mt. Giacenza"_s, true,
                Align::Right);
    cli.addLine(u"LineCli"_s, kPzDispo.x, 960, kPzDestra, 960);
    // Read while formatting rather than in the constructor, so options set on the finished object
    // still count. The work order footer tests the same option for the value, which keeps caption
    // and value together.
    cli.onFormat = [this] { get(u"lblAlt"_s).visible = opzioni.stampaAltezza; };

    // A group header of no height prints nothing, but it gives each work order the group that its
    // footer closes.
    addGroupHeader(u"GroupHeaderDispo"_s, u"KQ01_COD_NUMERO_KQ02"_s, 0);

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 200);
    // Unbound, like KQ04_DATA_B below: dettaglio() composes both texts for each row.
    pzCampo(det, u"txtPezza"_s, {kPzDispo.x, 0, kPzDispo.w, 190});
    pzCampo(det, u"KQ02_NUM_PEZZA"_s, {kPzArticolo.x, 0, kPzArticolo.w, 190}, u"KQ02_NUM_PEZZA"_s);
    // Spans the drawing and variant columns, 4500 to 6300, since a piece line has neither and the
    // field must also hold "in giacenza".
    pzCampo(det, u"KQ04_DATA_B"_s, {kPzDisegno.x, 0, kPzDisegno.w + kPzVariante.w, 190});
    pzCampo(det, u"KQ02_MT_LORDI"_s, {kPzVerif.x, 0, kPzVerif.w, 190}, u"KQ02_MT_LORDI"_s, u"#,##0.00"_s,
            Align::Right);
    det.onFormat = [this] { dettaglio(); };

    Section &fd = addSection(SectionKind::GroupFooter, u"GroupFooterDispo"_s, 280);
    fd.addLine(u"LineDispo"_s, kPzDispo.x, 20, kPzDestra, 20);
    pzCampo(fd, u"COD_NUMERO"_s, {kPzDispo.x, 50, kPzDispo.w, 200}, u"KQ01_COD_NUMERO_KQ02"_s, {}, Align::Left, true);
    pzCampo(fd, u"KQ01_DATA"_s, {kPzData.x, 50, kPzData.w, 200}, u"KQ01_DATA"_s, u"dd/mm/yyyy"_s);
    pzCampo(fd, u"KQ01_ARTICOLO"_s, {kPzArticolo.x, 50, kPzArticolo.w, 200}, u"KQ01_ARTICOLO"_s);
    pzCampo(fd, u"KQ01_ALTEZZA"_s, {kPzAlt.x, 50, kPzAlt.w, 200}, u"KQ01_ALTEZZA"_s);
    pzCampo(fd, u"KQ01_DISEGNO"_s, {kPzDisegno.x, 50, kPzDisegno.w, 200}, u"KQ01_DISEGNO"_s);
    pzCampo(fd, u"KQ01_COLORE"_s, {kPzVariante.x, 50, kPzVariante.w, 200}, u"KQ01_COLORE"_s);
    pzCampo(fd, u"mtcaricati"_s, {kPzCarico.x, 50, kPzCarico.w, 200}, u"KQ01_MT_CARICO"_s, u"#,##0.00"_s,
            Align::Right);
    Field &somma = pzCampo(fd, u"TotMtVisDispo"_s, {kPzGiacenza.x, 50, kPzGiacenza.w, 200}, u"KQ02_MT_LORDI"_s,
                           u"#,##0.00"_s, Align::Right, true);
    somma.summary = Summary::Sum;
    // A work order without pieces, or whose pieces hold no metres, has
    // nothing measured to total: no 0,00 read as measured (its customer's
    // total likewise).
    somma.emptyWithoutNumbers = true;
    fd.onFormat = [this] { get(u"KQ01_ALTEZZA"_s).visible = opzioni.stampaAltezza; };

    Section &fc = addSection(SectionKind::GroupFooter, u"GroupFooterCliente"_s, 360);
    fc.addLine(u"LineTotCli"_s, kPzDispo.x, 30, kPzDestra, 30);
    pzEtichetta(fc, u"lblTotCli"_s, {kPzDispo.x, 90, 1200, 220}, u"Totale Cliente"_s);
    pzCampo(fc, u"KQ01_CLIENTEt"_s, {kPzDispo.x + 1200, 90, 1500, 220}, u"KQ01_CLIENTE"_s, {}, Align::Left, true);
    // Sums the pieces' metres themselves, the same column as the work order total, so it does not
    // depend on what the work order footers printed.
    Field &tot = pzCampo(fc, u"TotMtVisCliente"_s, {kPzGiacenza.x, 90, kPzGiacenza.w, 220}, u"KQ02_MT_LORDI"_s,
                         u"#,##0.00"_s, Align::Right, true);
    tot.summary = Summary::Sum;
    tot.emptyWithoutNumbers = true;

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 100);
    pf.addLine(u"LinePiede"_s, kPzDispo.x, 40, kPzDestra, 40);
}

void ActGiacMagazzino::dettaglio()
{
    // A work order without pieces comes as one row with the piece columns
    // empty: its piece line prints them empty, the "/" alone.
    const bool pezza = !value(u"KQ02_COD_PROG"_s).isNull();
    const QString dispo = plainText(value(u"KQ02_COD_NUMERO_KQ01"_s));
    const QString prog = plainText(value(u"KQ02_COD_PROG"_s));
    setText(u"txtPezza"_s, dispo + u'/' + prog);
    const DbValue dataBolla = value(u"KQ04_DATA_B"_s);
    // The date of the piece's delivery note. A piece on none is still in
    // stock: the page says so in the layout's own words, the side file's
    // date field stays empty (a text there is read as a value).
    const QString bolla = !pezza || dataBolla.isNull() ? QString() : formatValue(dataBolla, u"dd/mm/yyyy"_s);
    // Three cases: a row without a piece leaves the date empty, a piece on no delivery note reads
    // "in giacenza" on the page and nothing in the file, and a delivered piece shows its date in
    // both.
    setText(u"KQ04_DATA_B"_s, pezza && dataBolla.isNull() ? u"in giacenza"_s : bolla);
    // A work order without pieces writes its line too, with the number and the date empty. The
    // values must keep the order of the names in intestazioneCsvPezze().
    if (opzioni.esportaCsv)
        aggiungiRigaCsv({dispo, prog, bolla, formatValue(value(u"KQ02_MT_LORDI"_s), u"#,##0.00"_s)}, false);
}

QString intestazioneCsvPezze()
{
    // One name for each value that dettaglio() writes, in the same order; a column added to one
    // must be added to the other.
    return u"Dispo;Pezza;DataBolla;MtLordi"_s;
}

// ---- actInventario ----------------------------------------------------------

ActInventario::ActInventario()
{
    caption = u"Inventario pezze visitate a oggi"_s;
    m_conGiorno = false;
    page.topMargin = 450;
    page.bottomMargin = 450;
    // The handler already in place is kept and called first: assigning a new one would otherwise
    // drop whatever it sets up at the start of a run.
    const auto avvio = onReportStart;
    onReportStart = [this, avvio] {
        avvio();
        // Totals, flags and page number belong to one run; left as they were, a second run would
        // start with the first one's metres and go on from its last page.
        m_totGiacenza = m_totTeorico = Amount();
        m_teoricoContato = m_totaleContato = m_giacenzaContata = false;
        m_pagina = 0;
    };
    // The customer and the column captions stand in the page header, not in the customer's group
    // as in the other layout, so they come back at the top of every page.
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1000);
    pzEtichetta(ph, u"lblCodCli"_s, {kInvPzSinistra, 60, 1100, 240}, u"Codice Cliente"_s);
    pzCampo(ph, u"KQ01_CLIENTE"_s, {kInvPzSinistra + 1100, 60, 1000, 240}, u"KQ01_CLIENTE"_s, {}, Align::Left, true);
    Label &titolo = pzEtichetta(ph, u"lblTitolo"_s, {3200, 40, 5500, 300}, u"Stampa Giacenze Magazzino pezze visitate"_s);
    titolo.font = FontSpec{u"Arial"_s, 11, true};
    pzEtichetta(ph, u"lblPg"_s, {9300, 60, 300, 240}, u"Pg."_s, false);
    pzCampo(ph, u"txtPage"_s, {9600, 60, 400, 240}, {}, {}, Align::Right);
    pzEtichetta(ph, u"lblBarra"_s, {10000, 60, 150, 240}, u"/"_s, false, Align::Center);
    Field &pagine = pzCampo(ph, u"txtPages"_s, {10150, 60, 450, 240});
    pagine.summary = Summary::PageCount;
    pzCampo(ph, u"KQ01_CODDES"_s, {kInvPzSinistra, 340, 6000, 240}, u"KQ01_CODDES"_s, {}, Align::Left, true);
    // The captions are named lblCol0 to lblCol13 by position, except the theoretical one: it is
    // called lblTeorico so that the customer group's handler can find it and show or hide it by
    // the option.
    for (int i = 0; i < int(std::size(kInvPz)); ++i)
        pzEtichetta(ph, i == 11 ? u"lblTeorico"_s : u"lblCol%1"_s.arg(i), invPzRect(i, 680, 220),
                    QString::fromUtf16(kInvPz[i].intestazione), true, kInvPz[i].allinea);
    ph.addLine(u"LineTesta"_s, kInvPzSinistra, 960, kInvPzDestra, 960);
    ph.onFormat = [this] {
        // The credit line stands 150 twips from the paper's edge, as on the
        // laboratory sheets of the same frame.
        reports::disegnaCornice(*this, reports::testoPiedeStampa(), 330, 5000, 150);
        // Counted up before it is written: from the 0 set at the start, the first page reads 1.
        ++m_pagina;
        setText(u"txtPage"_s, QString::number(m_pagina));
    };

    // Prints nothing itself; it groups the rows by customer for the footer with the totals.
    Section &cli = addGroupHeader(u"GroupHeaderCLIENTE"_s, u"KQ01_CLIENTE"_s, 0);
    cli.groupKeyAsCode = true;
    cli.onFormat = [this] { get(u"lblTeorico"_s).visible = opzioni.stampaTeorico; };

    // Opens a work order with its descriptive data; the metres come in its footer, after the
    // pieces.
    Section &hd = addGroupHeader(u"GroupHeaderDispo"_s, u"KQ01_COD_NUMERO_KQ02"_s, 240);
    pzCampo(hd, u"KQ01_COD_NUMERO_KQ02"_s, invPzRect(0, 20, 200), u"KQ01_COD_NUMERO_KQ02"_s, {}, Align::Left, true);
    pzCampo(hd, u"KQ01_DATA"_s, invPzRect(1, 20, 200), u"KQ01_DATA"_s, u"dd/mm/yyyy"_s);
    pzCampo(hd, u"KQ01_ARTICOLO"_s, invPzRect(2, 20, 200), u"KQ01_ARTICOLO"_s);
    pzCampo(hd, u"KQ01_DISEGNO"_s, invPzRect(3, 20, 200), u"KQ01_DISEGNO"_s);
    pzCampo(hd, u"KQ01_COLORE"_s, invPzRect(4, 20, 200), u"KQ01_COLORE"_s);
    pzCampo(hd, u"KQ01_STATO"_s, invPzRect(5, 20, 200), u"KQ01_STATO"_s);

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 210);
    det.canGrow = false;
    pzCampo(det, u"KQ02_COD_PROG"_s, invPzRect(10, 0, 200), u"KQ02_COD_PROG"_s, {}, Align::Right);
    pzCampo(det, u"KQ02_MT_LORDI"_s, invPzRect(12, 0, 200), u"KQ02_MT_LORDI"_s, u"#,##0.00"_s, Align::Right);
    // The one section object serves every row, so the height is set both ways: left at 0 after a
    // work order without pieces, it would hide the pieces of those that follow.
    det.onFormat = [this, &det] {
        // A work order without pieces prints no piece line.
        det.height = NullInValuta(value(u"KQ02_COD_PROG"_s)) > Amount() ? 210 : 0;
    };

    Section &fd = addSection(SectionKind::GroupFooter, u"GroupFooterDispo"_s, 300);
    pzCampo(fd, u"KQ01_ALTEZZA"_s, {kInvPzSinistra, 30, 700, 200}, u"KQ01_ALTEZZA"_s);
    pzCampo(fd, u"mtcaricati"_s, invPzRect(6, 30, 200), u"KQ01_MT_CARICO"_s, u"#,##0.00"_s, Align::Right);
    // Field names with their position in kInvPz, such as fteo at 11 under "Teorico". They have no
    // source column because their figures depend on one another; piedeDispo() writes them all.
    const std::pair<const char16_t *, int> calcolati[] = {{u"TotMtVisDispo", 7}, {u"frnl", 8},     {u"fscarico", 9},
                                                          {u"fteo", 11},         {u"FGIACENZA", 12}, {u"FTOT", 13}};
    for (const auto &[nome, colonna] : calcolati)
        pzCampo(fd, QString::fromUtf16(nome), invPzRect(colonna, 30, 200), {}, {}, Align::Right, true);
    // Hidden: what the computations and the file line read.
    const std::pair<const char16_t *, const char16_t *> nascosti[] = {
        {u"COD_NUMERO", u"KQ01_COD_NUMERO_KQ02"}, {u"FDATA", u"KQ01_DATA"},     {u"FARTICOLO", u"KQ01_ARTICOLO"},
        {u"FDISEGNO", u"KQ01_DISEGNO"},           {u"FCOLORE", u"KQ01_COLORE"}, {u"FSTATO", u"KQ01_STATO"}};
    for (const auto &[nome, colonna] : nascosti) {
        Field &f = pzCampo(fd, QString::fromUtf16(nome), {kInvPzSinistra, 30, 700, 200}, QString::fromUtf16(colonna),
                           QString::fromUtf16(colonna) == u"KQ01_DATA"_s ? u"dd/mm/yyyy"_s : QString());
        f.visible = false;
    }
    fd.addLine(u"LineDispo"_s, kInvPzSinistra, 270, kInvPzDestra, 270);
    fd.onFormat = [this] { piedeDispo(); };

    Section &fc = addSection(SectionKind::GroupFooter, u"GroupFooterCliente"_s, 360);
    fc.addLine(u"LineTotCli"_s, kInvPzSinistra, 30, kInvPzDestra, 30);
    pzEtichetta(fc, u"lblTotCli"_s, {kInvPzSinistra, 90, 1200, 220}, u"Totale Cliente"_s);
    pzCampo(fc, u"KQ01_CLIENTEt"_s, {kInvPzSinistra + 1200, 90, 1500, 220}, u"KQ01_CLIENTE"_s, {}, Align::Left, true);
    // Unbound like the other two totals, and not a report summary: the theoretical and stock
    // figures exist only as results of piedeDispo(), not as columns of the data.
    pzCampo(fc, u"TotTeorico"_s, invPzRect(11, 90, 220), {}, {}, Align::Right, true);
    pzCampo(fc, u"TotGiacenza"_s, invPzRect(12, 90, 220), {}, {}, Align::Right, true);
    pzCampo(fc, u"TotTotale"_s, invPzRect(13, 90, 220), {}, {}, Align::Right, true);
    fc.onFormat = [this] {
        // What no row of the customer printed is no total of 0,00.
        setText(u"TotTeorico"_s, m_teoricoContato ? pzDueDecimali(m_totTeorico) : QString());
        setText(u"TotGiacenza"_s, m_giacenzaContata ? pzDueDecimali(m_totGiacenza) : QString());
        // Adds the two totals rather than keeping a third. It has its own flag because a row can
        // show a total while its theoretical metres are unknown.
        setText(u"TotTotale"_s, m_totaleContato ? pzDueDecimali(m_totTeorico + m_totGiacenza) : QString());
        // Cleared after printing, so the next customer starts from nothing; cleared any earlier,
        // this one's totals would print empty.
        m_totGiacenza = m_totTeorico = Amount();
        m_teoricoContato = m_totaleContato = m_giacenzaContata = false;
    };
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 0);
}

// Works out one work order's line in steps: known or unknown inputs first, then stock and
// theoretical metres by whether the order is open, then the texts, the customer's totals and the
// file line. An unknown figure is kept as a flag beside a zero amount, so it prints blank yet can
// be added without effect.
void ActInventario::piedeDispo()
{
    get(u"KQ01_ALTEZZA"_s).visible = opzioni.stampaAltezza;
    // The inventory of today over every piece of the work order: every
    // inspection and delivery note counts, returns apart, at two decimals.
    // The returns are all of them, still here or gone: none of their
    // metres is theoretical.
    ProfiloGiacenza profilo;
    profilo.chiusura = RegolaChiusura::DalloStato;
    // No reference day applies, which is why the two dates handed to calcolaGiacenza() are empty.
    profilo.senzaGiorno = true;
    profilo.decimali = 2;
    const DispoMagazzino d = dispoCorrente();
    const GiacenzaDispo g = calcolaGiacenza(d, QDate(), QDate(), profilo);
    // Brought to the two decimals asked of the profile, so the subtractions below work on figures
    // of the same precision as those printed.
    const Amount caricati = d.caricati.round(2, Rounding::HalfAwayFromZero);
    const Amount resi = g.resi, consegnati = g.scaricatiLavorati, visitati = g.rilevati;
    // Metres of pieces none of which holds any are no 0: they print
    // nothing, and nothing computed from them is known.
    setText(u"TotMtVisDispo"_s, g.rilevatiNoti ? pzDueDecimali(visitati) : QString());
    setText(u"frnl"_s, g.resiNoti ? pzDueDecimali(resi) : QString());
    setText(u"fscarico"_s, g.scaricatiLavoratiNoti ? pzDueDecimali(consegnati) : QString());
    Control &teorico = get(u"fteo"_s);
    Control &giac = get(u"FGIACENZA"_s);
    Amount vGiac, vTeo;
    bool teoVisibile = true;
    // Theoretical metres from loaded metres the work order does not hold,
    // or from metres no piece holds, are unknown: they print nothing and
    // count nothing (nor does the total of an open one, which is all
    // theoretical).
    bool teoIgnoto = !d.caricatiNoti || !g.scaricatiLavoratiNoti || !g.resiNoti;
    bool giacIgnota = false;
    const bool aperta = g.situazione == Situazione::Aperta;
    if (aperta) {
        // An open work order has no stock of its own: whatever was loaded and has not gone out is
        // theoretical. With 1000 loaded, 200 delivered and 50 returned, the theoretical metres are
        // 750, and so is the total, as vGiac stays zero.
        vTeo = caricati - (consegnati + resi);
        giac.visible = false;
        setText(u"FGIACENZA"_s, pzDueDecimali(Amount()));
    } else {
        // Stock is inspected less delivered metres, so it is unknown when either is. The
        // theoretical figure is computed from the stock and becomes unknown with it; unknown
        // returns, on the other hand, leave the stock known.
        giacIgnota = !g.rilevatiNoti || !g.scaricatiLavoratiNoti;
        teoIgnoto = teoIgnoto || giacIgnota;
        vGiac = giacIgnota ? Amount() : visitati - consegnati;
        giac.visible = true;
        setText(u"FGIACENZA"_s, giacIgnota ? QString() : pzDueDecimali(vGiac));
        // With 1000 loaded, 600 inspected, 200 delivered and 50 returned, the stock is 400 and the
        // theoretical metres are 1000 - (200 + 50 + 400) = 350, for a total of 750.
        vTeo = caricati - (consegnati + resi + vGiac);
        // Nothing theoretical is left once more than 85 per cent of the
        // loaded metres were inspected.
        if (!teoIgnoto && (vTeo <= Amount() || visitati * Amount(100) > caricati * Amount(85))) {
            // With 900 inspected out of 1000 loaded, 90000 exceeds 85000: the theoretical figure
            // goes to zero and is hidden, and the total is the stock alone. At exactly 850 the two
            // products are equal and the figure is kept. Multiplying both sides avoids a division,
            // which loaded metres of zero would not allow.
            vTeo = Amount();
            teoVisibile = false;
        }
    }
    if (teoIgnoto)
        vTeo = Amount();
    // Set for every work order, as is the stock field's visibility above: the same control serves
    // the next one, and a figure hidden once would otherwise stay hidden.
    teorico.visible = teoVisibile;
    // The text is written even when the field is hidden, because the file line reads it back: a
    // theoretical figure put to zero reaches the file as a zero, an unknown one as an empty value.
    setText(u"fteo"_s, teoIgnoto ? QString() : pzDueDecimali(vTeo));
    // When the order is not open, a known stock is enough for a total. With loaded metres missing,
    // 600 inspected and 200 delivered, the theoretical field is blank while stock and total both
    // show 400.
    const bool totIgnoto = (teoIgnoto && aperta) || giacIgnota;
    setText(u"FTOT"_s, totIgnoto ? QString() : pzDueDecimali(vTeo + vGiac));
    m_totGiacenza += vGiac;
    m_totTeorico += vTeo;
    // One known row is enough to make the customer's total print; rows with unknown figures have
    // added zero to it. The total therefore covers the known rows, and is blank when there is
    // none.
    m_teoricoContato = m_teoricoContato || !teoIgnoto;
    m_totaleContato = m_totaleContato || !totIgnoto;
    m_giacenzaContata = m_giacenzaContata || !giacIgnota;
    // Must come after the setText() calls, since the computed values are taken from the texts just
    // set. An open work order writes a plain 0 for its stock, whose field is hidden on the page.
    if (opzioni.esportaCsv)
        aggiungiRigaCsv({plainText(value(u"KQ01_COD_NUMERO_KQ02"_s)), formatValue(value(u"KQ01_DATA"_s), u"dd/mm/yyyy"_s),
                         plainText(value(u"KQ01_ARTICOLO"_s)), plainText(value(u"KQ01_DISEGNO"_s)),
                         plainText(value(u"KQ01_COLORE"_s)), formatValue(value(u"KQ01_MT_CARICO"_s), u"#,##0.00"_s),
                         text(u"TotMtVisDispo"_s), text(u"frnl"_s), text(u"fscarico"_s), text(u"fteo"_s),
                         g.situazione == Situazione::Aperta ? u"0"_s : text(u"FGIACENZA"_s), text(u"FTOT"_s)},
                        false);
}

QString intestazioneCsvInventarioPezze()
{
    // The names follow the values written by piedeDispo() one for one; the loaded metres come
    // before the inspected ones in both.
    return u"Dispo;Data;Articolo;Disegno;Variante;Carico;Visitati;RNL;Scarico;Teorico;Giacenza;Totale"_s;
}

void registerActGiacMagazzino()
{
    // Each layout is registered under its own name with a factory that builds a new object at
    // every call, so options, totals and page count start fresh with each print.
    FormRegistry::instance().registerLayout(u"actGiacMagazzino"_s, [] { return std::make_unique<ActGiacMagazzino>(); });
    FormRegistry::instance().registerLayout(u"actInventario"_s, [] { return std::make_unique<ActInventario>(); });
}

} // namespace tz::magazzino
