/*
 * Prints two lists of work-order stock grouped by customer, a general register with article totals
 * and an inventory with theoretical metres, and can keep each row for a semicolon-separated side
 * file. The base layout fixes the dates at report start, then reads rows and pieces into one
 * picture that the detail handlers query for the current row. Those dates must be set before the
 * rows are opened, because the reading may depend on them. Each detail handler computes the stock,
 * fills the unbound controls, adds to running totals and then writes the side-file line from the
 * same texts. Footers print the totals and clear them for the next group.
 */
#include "actgiacmagazzinodispo.h"

#include "core/formattazione.h"
#include "core/formregistry.h"
#include "platform/cellafoglio.h"
#include "core/globals.h"
#include "platform/regional.h"
#include "platform/report/format.h"
#include "reports/lists/cornice.h"

#include <stdexcept>
#include <utility>

namespace tz::magazzino {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

const FontSpec kGiacFont{u"Arial"_s, 7};
const FontSpec kGiacFontBold{u"Arial"_s, 7, true};
// Left edge and printed width: the right edge falls at 600 + 10700 = 11300, which is where the
// last register column ends (10830 + 470).
constexpr Tw kGiacSinistra = 600;
constexpr Tw kGiacLarghezza = 10700;

using GiacColonna = LayoutGiacenza::Colonna;

// Each entry gives heading, control name, whether it is bound to the query column of that name,
// position, width, alignment and format. The order is also the order of the side-file fields, so a
// column added or moved here needs the same change in intestazioneCsvGiacenza.
const std::vector<GiacColonna> kGiacColonne = {
    {u"Dispo.Num.", u"KQ01_COD_NUMERO_KQ02", true, 600, 800, Align::Left},
    {u"St", u"KQ01_STATO", true, 1400, 180, Align::Left},
    {u"Situazione", u"lblSituazione", false, 1580, 830, Align::Left},
    {u"Articolo", u"KQ01_ARTICOLO", true, 2410, 940, Align::Left},
    {u"Alt.", u"KQ01_ALTEZZA", true, 3350, 400, Align::Right},
    {u"Disegno", u"KQ01_DISEGNO", true, 3800, 650, Align::Left},
    {u"Variante", u"KQ01_COLORE", true, 4450, 650, Align::Left},
    {u"Carico Mt.dich.", u"KQ01_MT_CARICO", true, 5100, 800, Align::Right, u"#,##0.0"},
    {u"Mt.verif.", u"MTRIL", false, 5900, 750, Align::Right},
    {u"Scaricati", u"MTSCAR", false, 6650, 750, Align::Right},
    {u"Giacenza", u"MTGIAC", false, 7400, 750, Align::Right},
    {u"Giac.1a", u"MTPrima", false, 8150, 700, Align::Right},
    {u"Giac.2a", u"MtSeconda", false, 8850, 700, Align::Right},
    {u"Giac.3a", u"MtTerza", false, 9550, 700, Align::Right},
    {u"G.scarto", u"MtScarto", false, 10250, 580, Align::Right},
    {u"Diff.dv", u"MtDifferenza", false, 10830, 470, Align::Right},
};

// Same layout of entries as above, matched field by field by intestazioneCsvInventario. The
// customer footer repeats the positions of the last three columns, so moving those means moving
// the totals too.
const std::vector<GiacColonna> kInvColonne = {
    {u"Dispo.Num.", u"KQ01_COD_NUMERO_KQ02", true, 600, 800, Align::Left},
    {u"Data", u"KQ01_DATA", true, 1400, 720, Align::Left},
    {u"Articolo", u"KQ01_ARTICOLO", true, 2180, 1020, Align::Left},
    {u"Disegno", u"KQ01_DISEGNO", true, 3200, 700, Align::Left},
    {u"Variante", u"KQ01_COLORE", true, 3900, 700, Align::Left},
    {u"Stato", u"KQ01_STATO", true, 4600, 350, Align::Left},
    {u"Mt.Carico", u"KQ01_MT_CARICO", true, 4950, 850, Align::Right, u"#,##0.0"},
    {u"Mt.verif.", u"MTRIL", false, 5800, 850, Align::Right},
    {u"RNL", u"frnl", false, 6650, 700, Align::Right},
    {u"MT Scarico", u"fscarico", false, 7350, 800, Align::Right},
    {u"Teorico", u"fteo", false, 8150, 850, Align::Right},
    {u"Giacenza", u"MTGIAC", false, 9000, 850, Align::Right},
    {u"Totale", u"FTOT", false, 9850, 850, Align::Right},
};

// "#,##0.00"
QString invDueDecimali(Amount v)
{
    // Halves go away from zero on both sides: 2.345 gives 2.35 and -2.345 gives -2.35.
    return regional::formatFixed(v, 2, true, Rounding::HalfAwayFromZero);
}

} // namespace

// Installs the start and row-opening handlers shared by the derived layouts. A derived constructor
// that sets its own start handler has to call this one from it, or the dates and the side-file
// lines are not prepared.
LayoutGiacenza::LayoutGiacenza()
{
    page.leftMargin = 0;
    page.rightMargin = 0;
    page.topMargin = 600;
    page.bottomMargin = 600;
    onReportStart = [this] {
        // A layout object run twice would otherwise append the second run's lines to the first's.
        m_righeCsv.clear();
        m_cambiCsv.clear();
        // Today is taken once per run, so a print that crosses midnight still judges all its rows
        // by the same date.
        m_oggi = now().date();
        if (!m_conGiorno)
            return;
        // The day as the form read it for the query: typed as any date box
        // takes it ("5/3/2026", "05.03.26"), not only as the calendar writes it.
        const QString testo = text(u"lblSitGiorno"_s).trimmed();
        const std::optional<QDateTime> giorno = regional::parseDateTime(testo);
        // A text that cannot be parsed becomes an invalid date, so the single check below stops
        // the run for both an unreadable and an invalid day.
        m_giorno = giorno ? giorno->date() : QDate();
        if (!m_giorno.isValid())
            throw std::runtime_error(("Situazione al giorno non valida: " + testo).toStdString());
    };
    // Rows and pieces are read together, as one picture of the warehouse.
    env.openRows = [this](const DataControl &dc) -> std::unique_ptr<RowSource> {
        // The readers report failure with an empty result and their message in errore; it is
        // turned into an exception here, so a failed read does not pass for an empty warehouse.
        QString errore;
        // A data control without its own connection string reads from the main connection.
        const QString conn = dc.connectionString.isEmpty() ? mainConnection() : dc.connectionString;
        std::optional<FotoMagazzino> f =
            m_conPezze ? leggiFotoMagazzinoSomme(conn, dc.source, dc.params, giorniDellaRegola(m_giorno, m_oggi), &errore)
                       : leggiFotoMagazzino(conn, dc.source, dc.params, &errore, false);
        if (!f)
            throw std::runtime_error(errore.toStdString());
        // The picture has to live in the member, not in this handler, because dispoCorrente looks
        // up pieces in it for as long as rows are being printed.
        m_foto = std::move(*f);
        // The rows go to the run; the picture keeps the pieces.
        return memoryRows(m_foto.colonne, std::exchange(m_foto.righe, {}));
    };
}

// Joins the row the run is on, read column by column through value(), with the pieces kept in the
// picture. It therefore makes sense only while a row is current, as in a detail handler.
DispoMagazzino LayoutGiacenza::dispoCorrente() const
{
    return m_foto.dispo([this](const QString &c) { return value(c); });
}

// Cleans and joins the values into one line, and notes each value the cleaning altered so the user
// can be told. Row and field numbers in the notes start at 1; the row number is the count of lines
// kept so far plus one, since this line is appended last.
void LayoutGiacenza::aggiungiRigaCsv(const QStringList &valori, bool separatoreFinale)
{
    QString riga;
    for (qsizetype i = 0; i < valori.size(); ++i) {
        const QString pulito = PulisciPerCsv(valori[i]);
        if (pulito != valori[i])
            m_cambiCsv << u"riga %1, campo %2: \";\" o a capo scritti come spazio (\"%3\")"_s
                              .arg(m_righeCsv.size() + 1)
                              .arg(i + 1)
                              .arg(pulito);
        if (i > 0)
            riga += u';';
        // Applied after the comparison above, so whatever comeTesto changes is not listed among
        // the altered values.
        riga += foglio::comeTesto(pulito);
    }
    // With the flag set, two values a and b end as "a;b;" instead of "a;b"; an empty list stays an
    // empty line.
    if (separatoreFinale && !valori.isEmpty())
        riga += u';';
    m_righeCsv << riga;
}

// Builds a heading in testa and a control in det for each column, sharing position and alignment
// so that they line up. The controls take the column names, which is how the detail handlers and
// rigaCsvDi find them.
void LayoutGiacenza::aggiungiColonne(Section &testa, Tw y, Section &det, const std::vector<Colonna> &colonne)
{
    int n = 0;
    for (const Colonna &c : colonne) {
        const QString nome = QString::fromUtf16(c.nome);
        ++n;
        // The height heading gets a fixed name so that a handler can hide it. The others are
        // numbered by their place in the table, so the height's own number is skipped: in the
        // register it is the fifth column, and Label4 is followed by Label6.
        Label &l = testa.addLabel(nome == u"KQ01_ALTEZZA"_s ? u"lblAltezza"_s : u"Label"_s + QString::number(n),
                                  {c.x, y, c.w, 300}, QString::fromUtf16(c.intestazione));
        l.font = kGiacFontBold;
        l.align = c.allinea;
        Control *campo = nullptr;
        // The name prefix decides the kind of control: lblSituazione becomes a label, while the
        // rest become fields.
        if (nome.startsWith(u"lbl"_s)) {
            campo = &det.addLabel(nome, {c.x, 0, c.w, 190}, QString());
        } else {
            // An unbound field gets neither source nor format, because its handler sets a text
            // that is already formatted.
            Field &f = det.addField(nome, {c.x, 0, c.w, 190}, c.legata ? nome : QString(),
                                    c.legata ? QString::fromUtf16(c.formato) : QString());
            f.wordWrap = false;
            campo = &f;
        }
        campo->font = kGiacFont;
        campo->align = c.allinea;
    }
}

// Bound columns are read from the row, the others from the text their control holds, so call it
// after the detail handler has set all its texts. Visibility is not looked at: the height goes to
// the side file even when it is not printed.
void LayoutGiacenza::rigaCsvDi(const std::vector<Colonna> &colonne)
{
    QStringList v;
    for (const Colonna &c : colonne) {
        const QString nome = QString::fromUtf16(c.nome);
        const QString formato = QString::fromUtf16(c.formato);
        if (c.legata)
            v << (formato.isEmpty() ? plainText(value(nome)) : formatValue(value(nome), formato));
        else
            v << text(nome);
    }
    aggiungiRigaCsv(v);
}

// Builds the page header common to the layouts. The day label is created empty, yet the start
// handler reads the day from it, so a layout that uses a day needs it filled before the run
// starts.
Section &LayoutGiacenza::testataGiacenza(const QString &titolo, Tw larghezza)
{
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 900);
    Label &t = ph.addLabel(u"lblTitolo"_s, {kGiacSinistra, 600, 6500, 300}, titolo);
    t.font = FontSpec{u"Arial"_s, 11, true};
    ph.addLabel(u"lblSitGiornoT"_s, {kGiacSinistra, 300, 1500, 220}, u"Situazione al giorno:"_s).font = kGiacFont;
    ph.addLabel(u"lblSitGiorno"_s, {kGiacSinistra + 1500, 300, 1200, 220}, QString()).font = kGiacFontBold;
    // The page count is placed back from the right edge: for a width of 10700 that edge is 11300,
    // and the number of pages occupies 10800 to 11300.
    const Tw destra = kGiacSinistra + larghezza;
    ph.addLabel(u"lblPagina"_s, {destra - 2000, 300, 700, 220}, u"Pagina"_s).font = kGiacFont;
    Field &n = ph.addField(u"txtPagina"_s, {destra - 1300, 300, 500, 220});
    n.summary = Summary::PageNumber;
    n.font = kGiacFont;
    ph.addLabel(u"lblDi"_s, {destra - 800, 300, 250, 220}, u"di"_s).font = kGiacFont;
    Field &m = ph.addField(u"txtPagine"_s, {destra - 500, 300, 500, 220});
    m.summary = Summary::PageCount;
    m.font = kGiacFont;
    ph.addLine(u"LineTesta"_s, kGiacSinistra, 880, destra, 880);
    ph.onFormat = [this] { reports::disegnaCornice(*this, reports::testoPiedeStampa(), 500, 5000); };
    return ph;
}

Section &LayoutGiacenza::gruppoCliente()
{
    // A customer is its name and its code (one an importer stored with the
    // blank after it is the same): by the name alone two customers the
    // accounting package does not know, or two of one name, were one, the
    // second one's stock under the first one's code and in its total.
    Section &cli = addGroupHeader(u"GroupHeaderCliente"_s, u"KQ01_CLIENTE"_s, 700);
    cli.groupKeyAsCode = true;
    // A change of either code or name starts a new customer, so both fields shown in this header
    // hold for all the rows beneath it.
    cli.groupKeyAlso = {u"CG16_RAGSOANAG"_s};
    cli.addField(u"KQ01_CLIENTE"_s, {kGiacSinistra, 60, 800, 220}, u"KQ01_CLIENTE"_s).font = kGiacFontBold;
    cli.addField(u"CG16_RAGSOANAG"_s, {kGiacSinistra + 900, 60, 6000, 220}, u"CG16_RAGSOANAG"_s).font = kGiacFontBold;
    cli.addLine(u"LineCliente"_s, kGiacSinistra, 320, kGiacSinistra + kGiacLarghezza, 320);
    return cli;
}

ActGiacMagazzinoDispo::ActGiacMagazzinoDispo()
{
    caption = u"Registro generale giacenze disposizioni"_s;
    testataGiacenza(u"Elenco Generale Giacenza Articoli per Disposizioni"_s, kGiacLarghezza);
    // The base handler is copied before being replaced, because the assignment below would
    // otherwise lose it. The new handler calls it first and then clears this layout's own totals.
    const auto avvio = onReportStart;
    onReportStart = [this, avvio] {
        avvio();
        // The footers clear these as well, but a run stopped halfway leaves them filled, and the
        // next run would start from those metres.
        m_totArticolo = Amount();
        m_totCliente = Amount();
        m_clienteContato = false;
    };

    Section &cli = gruppoCliente();
    // A header of no height prints nothing; it is there for the break on article, inside the
    // customer, that the article footer closes.
    addGroupHeader(u"GroupHeader1"_s, u"KQ01_ARTICOLO"_s, 0);
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 200);
    aggiungiColonne(cli, 380, det, kGiacColonne);
    // Heading and value are hidden separately: the heading here, the value in dettaglio.
    cli.onFormat = [this] { get(u"lblAltezza"_s).visible = opzioni.stampaAltezza; };
    det.onFormat = [this] { dettaglio(); };

    Section &art = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 300);
    art.addLine(u"LineArt1"_s, 5900, 20, 8150, 20);
    art.addLabel(u"lblTotArt"_s, {kGiacSinistra, 50, 700, 200}, u"Tot.Art."_s).font = kGiacFontBold;
    art.addField(u"KQ01_ARTICOLOt"_s, {kGiacSinistra + 700, 50, 1600, 200}, u"KQ01_ARTICOLO"_s).font = kGiacFontBold;
    Field &ta = art.addField(u"TotArticolo"_s, {7400, 50, 750, 200});
    ta.font = kGiacFontBold;
    ta.align = Align::Right;
    art.addLine(u"LineArt2"_s, 5900, 270, 8150, 270);
    // An article whose total is zero, for example one with nothing but settled work orders, prints
    // no footer. The total is cleared last, after both the text and the visibility have used it,
    // and also when the footer is hidden.
    art.onFormat = [this, &art] {
        const QString t = testoMetri(m_totArticolo);
        setText(u"TotArticolo"_s, t);
        art.visible = m_totArticolo != Amount();
        m_totArticolo = Amount();
    };

    Section &cf = addSection(SectionKind::GroupFooter, u"GroupFooterCliente"_s, 400);
    cf.addLine(u"LineCli1"_s, kGiacSinistra, 30, kGiacSinistra + kGiacLarghezza, 30);
    cf.addLabel(u"lblTotCli"_s, {kGiacSinistra, 90, 1200, 220}, u"Totale Cliente"_s).font = kGiacFontBold;
    cf.addField(u"CG16_RAGSOANAGt"_s, {kGiacSinistra + 1200, 90, 5000, 220}, u"CG16_RAGSOANAG"_s).font = kGiacFontBold;
    Field &tc = cf.addField(u"TotCliente"_s, {7400, 90, 750, 220});
    tc.font = kGiacFontBold;
    tc.align = Align::Right;
    cf.onFormat = [this] {
        // A customer whose every stock is unknown has none to total.
        setText(u"TotCliente"_s, m_clienteContato ? testoMetri(m_totCliente) : QString());
        m_totCliente = Amount();
        m_clienteContato = false;
    };
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 0);
}

// Computes the stock of the current work order and fills its row. The "Noti" flags of the result
// separate a real zero from metres nobody recorded: the first prints as a figure, the second stays
// blank.
void ActGiacMagazzinoDispo::dettaglio()
{
    Section &det = sectionNamed(u"Detail"_s);
    ProfiloGiacenza profilo;
    profilo.daVisitati = opzioni.qtVisSeChiusa;
    const GiacenzaDispo g = calcolaGiacenza(dispoCorrente(), giorno(), oggi(), profilo);
    const bool saldata = g.situazione == Situazione::Saldata;
    setText(u"lblSituazione"_s, testoSituazione(g.situazione));
    // Metres of pieces none of which holds any are no 0: they print nothing.
    const auto metri = [](Amount v, bool noti) { return noti ? testoMetri(v) : QString(); };
    setText(u"MTRIL"_s, saldata ? u"0"_s : metri(g.rilevati, g.rilevatiNoti));
    setText(u"MTSCAR"_s, saldata ? u"0"_s : metri(g.scaricati, g.scaricatiNoti));
    // A stock below zero (more delivered than the base) prints as a plain
    // "0", like a settled work order's, not as a figure; one from loaded
    // metres the work order does not hold, or from metres no piece holds,
    // prints nothing.
    const bool ignota = !saldata && !g.giacenzaNota;
    // The order of the tests matters: unknown comes first and leaves a blank, then a settled order
    // or a raw stock below zero gives "0". With a raw stock of -3 the row shows "0".
    setText(u"MTGIAC"_s, ignota ? QString() : saldata || g.giacenzaGrezza < Amount() ? u"0"_s : testoMetri(g.giacenza));
    setText(u"MTPrima"_s, metri(g.prima, g.gradiNoti[0]));
    setText(u"MtSeconda"_s, metri(g.seconda, g.gradiNoti[1]));
    setText(u"MtTerza"_s, metri(g.terza, g.gradiNoti[2]));
    setText(u"MtScarto"_s, metri(g.scarto, g.gradiNoti[3]));
    setText(u"MtDifferenza"_s, u"0"_s);
    // Settled and unknown orders add nothing to either total; a row hidden for zero stock needs no
    // exclusion, as it adds zero.
    if (!saldata && !ignota) {
        m_totArticolo += g.giacenza;
        m_totCliente += g.giacenza;
    }
    // A settled order counts as known, so a customer with settled orders alone gets a total of
    // zero, not a blank.
    if (!ignota)
        m_clienteContato = true;
    // A settled work order prints no row; with "Nasconde giac. a zero" an
    // inspected one whose stock is zero takes no space either (an unknown
    // stock is no zero).
    const bool nascosta =
        !saldata && !ignota && opzioni.nascondeZero && g.rilevati > Amount() && g.giacenza == Amount();
    det.visible = !saldata && !nascosta;
    get(u"KQ01_ALTEZZA"_s).visible = opzioni.stampaAltezza;
    // nascosta is false for a settled order, so it still goes to the side file, with its zeros,
    // although its row is not printed. An order hidden for zero stock goes to neither.
    if (opzioni.esportaCsv && !nascosta)
        rigaCsvDi(kGiacColonne);
}

// Sixteen names, in the order of kGiacColonne.
QString intestazioneCsvGiacenza()
{
    return u"Dispo;Stato;Situazione;Articolo;Alt;Disegno;Variante;Carico;Rilevati;Scaricati;Giacenza;MtPrima;"
           "MtSeconda;MtTerza;Scarto;Differenza"_s;
}

// Unlike the register, this layout has no article break: rows go straight under the customer, with
// three separate totals. Each total has its own flag, since a customer may have known stock and
// unknown theoretical metres.
ActGiacMagazzinoDispoInventario::ActGiacMagazzinoDispoInventario()
{
    caption = u"INVENTARIO GENERALE"_s;
    testataGiacenza(u"Inventario generale"_s, kGiacLarghezza);
    const auto avvio = onReportStart;
    onReportStart = [this, avvio] {
        avvio();
        m_totTeorico = m_totGiacenza = m_totTotale = Amount();
        m_teoricoContato = m_totaleContato = m_giacenzaContata = false;
    };
    Section &cli = gruppoCliente();
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 195);
    det.canGrow = false;
    aggiungiColonne(cli, 380, det, kInvColonne);
    det.onFormat = [this] { dettaglio(); };

    Section &cf = addSection(SectionKind::GroupFooter, u"GroupFooterCliente"_s, 400);
    cf.addLine(u"LineCli1"_s, kGiacSinistra, 30, kGiacSinistra + kGiacLarghezza, 30);
    cf.addLabel(u"lblTotCli"_s, {kGiacSinistra, 90, 1200, 220}, u"Totale Cliente"_s).font = kGiacFontBold;
    cf.addField(u"CG16_RAGSOANAGt"_s, {kGiacSinistra + 1200, 90, 5000, 220}, u"CG16_RAGSOANAG"_s).font = kGiacFontBold;
    // Positions and width are those of the Teorico, Giacenza and Totale columns, so each total
    // stands under its own figures.
    for (const auto &[nome, x] : {std::pair{u"TotTeorico"_s, Tw(8150)}, std::pair{u"TotGiacenza"_s, Tw(9000)},
                                  std::pair{u"TotTotale"_s, Tw(9850)}}) {
        Field &f = cf.addField(nome, {x, 90, 850, 220});
        f.font = kGiacFontBold;
        f.align = Align::Right;
    }
    cf.onFormat = [this] {
        // What no row of the customer counted is no total of 0.
        setText(u"TotTeorico"_s, m_teoricoContato ? testoMetri(m_totTeorico) : QString());
        setText(u"TotGiacenza"_s, m_giacenzaContata ? testoMetri(m_totGiacenza) : QString());
        setText(u"TotTotale"_s, m_totaleContato ? testoMetri(m_totTotale) : QString());
        m_totTeorico = m_totGiacenza = m_totTotale = Amount();
        m_teoricoContato = m_totaleContato = m_giacenzaContata = false;
    };
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 0);
}

// Works out theoretical metres, stock and total for the current work order. A closed order, with
// qtVisSeChiusa on, is measured from its inspected metres; other unsettled ones are measured from
// the loaded metres.
void ActGiacMagazzinoDispoInventario::dettaglio()
{
    Section &det = sectionNamed(u"Detail"_s);
    ProfiloGiacenza profilo{RegolaChiusura::DallaChiusura, opzioni.qtVisSeChiusa};
    const DispoMagazzino d = dispoCorrente();
    const GiacenzaDispo g = calcolaGiacenza(d, giorno(), oggi(), profilo);
    // Metres of pieces none of which holds any are no 0: they print
    // nothing, and nothing computed from them is known.
    setText(u"frnl"_s, g.scaricatiResiNoti ? testoMetri(g.scaricatiResi) : QString());
    Control &teorico = get(u"fteo"_s);
    Control &giac = get(u"MTGIAC"_s);
    // The same two controls serve every row, so a row that hid one of them would leave it hidden
    // for the next.
    teorico.visible = true;
    giac.visible = true;
    // These start at zero and stay so for a settled order, which is therefore hidden when
    // nascondeZero is on.
    Amount vTeo, vGiac, vTot;
    bool ignota = false; // a figure of the row rests on metres it does not hold
    bool giacIgnota = false;
    if (g.situazione == Situazione::Saldata) {
        for (const QString &c : {u"MTRIL"_s, u"fscarico"_s, u"fteo"_s, u"MTGIAC"_s, u"FTOT"_s})
            setText(c, u"0"_s);
        // Nothing of it is left: a counted 0.
        m_teoricoContato = m_totaleContato = m_giacenzaContata = true;
    } else {
        setText(u"MTRIL"_s, g.rilevatiNoti ? invDueDecimali(g.rilevati) : QString());
        setText(u"fscarico"_s, g.scaricatiLavoratiNoti ? testoMetri(g.scaricatiLavorati) : QString());
        // Rounded to the one decimal the loaded column prints, so the theoretical metres agree
        // with the figure on paper: 100.25 counts as 100.3.
        const Amount caricati = d.caricati.round(1, Rounding::HalfAwayFromZero);
        // What rests on loaded metres the work order does not hold, or on
        // metres no piece holds, is unknown: it prints nothing and counts
        // nothing.
        bool teoIgnoto = !d.caricatiNoti || !g.scaricatiLavoratiNoti || !g.scaricatiResiNoti, totIgnoto = false;
        // Example: loaded 1000, inspected 600, delivered 200, returned 50. Stock is 600 - 200 =
        // 400, theoretical is 1000 - (200 + 50 + 400) = 350, and the total is the stock alone,
        // 400.
        if (opzioni.qtVisSeChiusa && g.situazione == Situazione::Chiusa) {
            giacIgnota = !g.rilevatiNoti || !g.scaricatiLavoratiNoti;
            teoIgnoto = teoIgnoto || giacIgnota;
            vGiac = giacIgnota ? Amount() : g.rilevati - g.scaricatiLavorati;
            vTeo = caricati - (g.scaricatiLavorati + g.scaricatiResi + vGiac);
            vTot = vGiac;
            // The total here does not use the loaded metres, so when those are missing the
            // theoretical figure is blank but the total still prints.
            totIgnoto = giacIgnota;
            // Beyond 85 per cent of the loaded metres in stock, what is left
            // of the loaded metres is not counted as theoretical.
            if (!teoIgnoto && (vTeo <= Amount() || vGiac * Amount(100) > caricati * Amount(85))) {
                // With loaded 1000 and stock 900, 90000 exceeds 85000 and the remaining 100 is
                // dropped; at exactly 850 the comparison is equal and the theoretical metres are
                // kept. Multiplying both sides avoids dividing by loaded metres that may be zero.
                vTeo = Amount();
                teorico.visible = false;
            }
        } else {
            // With loaded 1000, delivered 200 and returned 50, both theoretical and total are 750.
            // The stock column is hidden, since no stock is worked out on this path.
            vTeo = caricati - (g.scaricatiLavorati + g.scaricatiResi);
            vTot = vTeo;
            totIgnoto = teoIgnoto;
            giac.visible = false;
        }
        // The value was computed from incomplete metres; zeroing it keeps it out of the customer
        // total.
        if (teoIgnoto)
            vTeo = Amount();
        if (totIgnoto)
            vTot = Amount();
        // A negative figure prints as a plain "0"; zero itself is a figure
        // of its column, and a hidden theoretical its column's zero.
        const bool teoNegativo = vTeo < Amount();
        // The signs are noted before the values are raised to zero, because the texts below still
        // need them while the totals take the raised values.
        const bool giacNegativa = vGiac < Amount();
        if (teoNegativo)
            vTeo = Amount();
        if (giacNegativa)
            vGiac = Amount();
        // Tested in order: unknown, hidden, negative, plain figure. A hidden control gets a text
        // too, because the side file reads it from there.
        setText(u"fteo"_s, teoIgnoto          ? QString()
                           : !teorico.visible ? u"0,00"_s
                           : teoNegativo      ? u"0"_s
                                              : invDueDecimali(vTeo));
        setText(u"MTGIAC"_s, giacIgnota ? QString() : !giac.visible || giacNegativa ? u"0"_s : invDueDecimali(vGiac));
        setText(u"FTOT"_s, totIgnoto ? QString() : invDueDecimali(vTot));
        m_totTeorico += vTeo;
        m_totGiacenza += vGiac;
        m_totTotale += vTot;
        // One known row is enough for the total to print; it is then the sum of the known rows,
        // and the unknown ones add nothing.
        m_teoricoContato = m_teoricoContato || !teoIgnoto;
        m_totaleContato = m_totaleContato || !totIgnoto;
        m_giacenzaContata = m_giacenzaContata || !giacIgnota;
        // An unknown stock needs no mention here: where it occurs, it has already made both the
        // theoretical metres and the total unknown.
        ignota = teoIgnoto || totIgnoto;
    }
    // Both figures must be known and zero. A row with unknown metres stays in the list, since its
    // zeros are placeholders.
    const bool nascosta = opzioni.nascondeZero && !ignota && vTeo == Amount() && vTot == Amount();
    det.visible = !nascosta;
    // Here the side file holds the same rows as the print.
    if (opzioni.esportaCsv && !nascosta)
        rigaCsvDi(kInvColonne);
}

// Thirteen names, in the order of kInvColonne.
QString intestazioneCsvInventario()
{
    return u"Dispo;Data;Articolo;Disegno;Variante;Stato;Carico;Rilevati;RNL;Scarico;Teorico;Giacenza;Totale"_s;
}

// Registers a factory for each layout under its name, so each request builds a new object with its
// own totals and side-file lines. It has to run before a form asks for either name.
void registerActGiacMagazzinoDispo()
{
    FormRegistry::instance().registerLayout(u"actGiacMagazzinoDispoInventario"_s,
                                            [] { return std::make_unique<ActGiacMagazzinoDispoInventario>(); });
    FormRegistry::instance().registerLayout(u"actGiacMagazzinoDispo"_s,
                                            [] { return std::make_unique<ActGiacMagazzinoDispo>(); });
}

} // namespace tz::magazzino
