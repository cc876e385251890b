/*
 * Builds three printed lists of delivery notes as band layouts and runs them from a query. Each
 * constructor adds its sections in print order, binds fields to query columns by name, and hooks
 * format events that draw the page frame or fill computed texts. The print jobs in
 * registerListeBolle create a layout, set what depends on their arguments, and pass it to
 * lbEsegui, which attaches connection, query and parameters, runs it and opens the preview. The
 * carrier list also keeps running totals in the layout object, so one object serves one run.
 */
#include "reports/shipping/listebolle.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "reports/lists/cornice.h"
#include "reports/lists/registrazione.h"

namespace tz::reports::shipping {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// Returns the label so that a caller can chain a change to it: the page titles take size 12 over
// the 8 set here.
Label &lbEtichetta(Section &s, const QString &nome, const TwRect &r, const QString &testo, bool grassetto = false)
{
    Label &l = s.addLabel(nome, r, testo);
    l.font.family = u"Tahoma"_s;
    l.font.size = 8;
    l.font.bold = grassetto;
    return l;
}

// `dato` is matched by name to a column of the query, so the SQL handed to lbEsegui must return
// that name.
Field &lbCampo(Section &s, const QString &nome, const TwRect &r, const QString &dato, const QString &formato = {})
{
    Field &f = s.addField(nome, r, dato, formato);
    f.font.family = u"Tahoma"_s;
    f.font.size = 8;
    return f;
}

// Makes the field an aggregate over the rows of the group whose footer holds it. The same column
// can thus be summed per lot in one footer and per colour in the next.
Field &lbSomma(Section &s, const QString &nome, const TwRect &r, const QString &dato, Summary tipo,
               const QString &formato = {})
{
    Field &f = lbCampo(s, nome, r, dato, formato);
    f.summary = tipo;
    f.align = Align::Right;
    return f;
}

// Attaches the data before run(), which formats the bands from it. A failed run shows the error
// and returns false with no preview. Texts that depend on job arguments must be set before this
// call.
bool lbEsegui(Report &layout, const QString &sql, const Params &params)
{
    layout.dataControl.connectionString = mainConnection();
    layout.dataControl.source = sql;
    layout.dataControl.params = params;
    const RunResult r = layout.run();
    if (!r.ok) {
        erroreDb(u"Errore nella stampa dell'elenco delle bolle."_s, r.error);
        return false;
    }
    launcherOutput().preview(layout.document());
    return true;
}

} // namespace

QString titoloDettaglioDdt(const QString &numero, const QString &anno)
{
    return u"Dettaglio DDT "_s + numero.trimmed() + u'/' + anno.trimmed();
}

// ---- ActRieBolla ------------------------------------------------------------------

ActRieBolla::ActRieBolla()
{
    caption = u"Riepilogo fatture"_s;
    // The bands inside the page frame (500 twips inside the paper).
    page.leftMargin = 500;
    page.topMargin = 300;
    page.bottomMargin = 500;
    // The height must hold the column headings: they start at 1559 and are 284 tall, ending at
    // 1843 of the 1845.
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1845);
    // The ActRieBolla job finds this label by its name to put its own title in place of this text.
    lbEtichetta(ph, u"lblIntesta"_s, {142, 283, 10701, 284}, u"Riepilogo DDT:"_s, true).font.size = 12;
    ph.addLine(u"Line2"_s, 0, 1134, 10900, 1134);
    lbEtichetta(ph, u"Label1"_s, {213, 1559, 2693, 284}, u"Articolo"_s, true);
    lbEtichetta(ph, u"Label2"_s, {6378, 1559, 2693, 284}, u"Mt"_s, true).align = Align::Right;
    lbEtichetta(ph, u"Label3"_s, {8079, 1559, 2693, 284}, u"Fattura"_s, true).align = Align::Right;
    ph.onFormat = [this] { disegnaCornice(*this, testoPiedeStampa()); };
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 283);
    lbCampo(det, u"Field4"_s, {213, 0, 4322, 283}, u"KQ01_ARTICOLO"_s);
    // Right-aligned values share the right edge of their heading: 7795 + 1276 and 6378 + 2693 both
    // give 9071. Field5 does the same with Label3 at 10772. Move or resize both together.
    lbCampo(det, u"Field6"_s, {7795, 0, 1276, 283}, u"qta"_s, u"#,##0.00"_s).align = Align::Right;
    lbCampo(det, u"Field5"_s, {9709, 0, 1063, 283}, u"KQ02_FATNUM"_s).align = Align::Right;
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 0);
}

// ---- actDDTDT -----------------------------------------------------------------------

ActDDTDT::ActDDTDT(bool intestazione)
{
    caption = u"DDTDT - Dettaglio Bolla Emessa"_s;
    // The page footer and the rows stay above the frame's bottom edge.
    page.bottomMargin = 500;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 900);
    lbEtichetta(ph, u"lblTitolo"_s, {800, 550, 9000, 330}, u"Dettaglio DDT Emesso"_s, true).font.size = 12;
    // Hidden fields: they only bring the note's number and year to the format handler below, which
    // reads them back with text() to build the title.
    lbCampo(ph, u"fldNumero"_s, {800, 0, 100, 100}, u"KQ04_N_BOLLA"_s).visible = false;
    lbCampo(ph, u"fldAnno"_s, {800, 0, 100, 100}, u"KQ04_ANNO_B"_s).visible = false;
    ph.addLine(u"lnTitolo"_s, 800, 880, 11100, 880);
    ph.visible = !intestazione;
    // The frame is drawn when the page header is formatted, which happens
    // on every page, shown or not.
    ph.onFormat = [this] {
        disegnaCornice(*this, testoPiedeStampa());
        setText(u"lblTitolo"_s, titoloDettaglioDdt(text(u"fldNumero"_s), text(u"fldAnno"_s)));
    };

    // Added first, so it encloses the others despite its number. The footers further down are
    // added from the inside out, 4, 3, 2, 1 and then 5, and must keep mirroring the headers.
    Section &g5 = addGroupHeader(u"GroupHeader5"_s, u"KQ04_N_BOLLA"_s, 3400);
    g5.visible = intestazione;
    g5.add<Picture>(u"Image1"_s, {800, 600, 2000, 1000});
    lbEtichetta(g5, u"lblCliente"_s, {800, 1700, 4000, 250}, u"CLIENTE (Client)"_s, true);
    lbEtichetta(g5, u"lblCodice"_s, {800, 1950, 1400, 250}, u"Codice (code)"_s);
    lbCampo(g5, u"fldCliente"_s, {2300, 1950, 2500, 250}, u"KQ01_CLIENTE"_s);
    lbEtichetta(g5, u"lblNome"_s, {800, 2200, 1400, 250}, u"Nome (name):"_s);
    lbCampo(g5, u"fldNome"_s, {2300, 2200, 3500, 250}, u"KQ01_CODDES"_s);
    lbEtichetta(g5, u"lblDivisione"_s, {800, 2450, 1500, 250}, u"Divisione (division):"_s);
    lbEtichetta(g5, u"lblDispoCli"_s, {800, 2700, 1400, 250}, u"Dispo cilente:"_s);
    lbCampo(g5, u"fldDispoCli"_s, {2300, 2700, 3500, 250}, u"KQ01_DISPOCLI"_s);
    lbEtichetta(g5, u"lblDDT"_s, {8000, 1950, 700, 250}, u"DDT:"_s);
    lbCampo(g5, u"fldDDT"_s, {8700, 1950, 1500, 250}, u"KQ04_N_BOLLA"_s);
    lbEtichetta(g5, u"lblData"_s, {8000, 2200, 700, 250}, u"Data:"_s);
    lbCampo(g5, u"fldData"_s, {8700, 2200, 1500, 250}, u"KQ04_ANNO_B"_s);
    lbEtichetta(g5, u"lblArticolo"_s, {6000, 600, 4000, 250}, u"ARTICOLO"_s, true);
    // One entry makes a caption and its value: "Art" becomes lblArt at 6000 and fldArt at 7300. A
    // pair takes 1300 + 1200 = 2500 twips, which is why the customer row steps from 800 to 3300,
    // 5800 and 8300 without overlap. Keep each `nome` different, as controls are looked up by
    // name.
    const struct {
        const char16_t *nome, *etichetta, *dato;
        Tw x, y;
    } caselle[] = {
        {u"Art", u"Art. (art.):", u"KQ01_ARTICOLO", 6000, 850},
        {u"Dis", u"Disegno (pattern):", u"KQ01_DISEGNO", 6000, 1100},
        {u"Col", u"Colore (color):", u"KQ01_COLORE", 6000, 1350},
        {u"Comp", u"Comp. (fiber content):", u"KQ01_COMPOSIZ", 6000, 1600},
        {u"ArtCli", u"Art. (art.):", u"KQ01_CLI_ARTIC", 800, 3000},
        {u"DisCli", u"Disegno (pattern):", u"KQ01_DISCLI", 3300, 3000},
        {u"ColCli", u"Colore (Color):", u"KQ01_COLOCLI", 5800, 3000},
        {u"Stag", u"Stagione (season):", u"KQ01_Stagione", 8300, 3000},
        {u"Ord", u"N.Ordine (p.o. N°)", u"KQ01_ORDINE", 8300, 3200},
    };
    lbEtichetta(g5, u"lblArticoloCliente"_s, {3000, 2450, 4000, 250}, u"ARTICOLO CLIENTE"_s, true);
    for (const auto &c : caselle) {
        lbEtichetta(g5, u"lbl"_s + QString::fromUtf16(c.nome), {c.x, c.y, 1300, 200}, QString::fromUtf16(c.etichetta))
            .font.size = 6;
        lbCampo(g5, u"fld"_s + QString::fromUtf16(c.nome), {c.x + 1300, c.y, 1200, 200}, QString::fromUtf16(c.dato));
    }
    g5.addLine(u"lnChiusura"_s, 800, 3390, 11100, 3390);
    g5.onBeforePrint = [this] {
        // No logo file: the header prints without a picture.
        Picture &p = get<Picture>(u"Image1"_s);
        if (!p.load(programFile(u"logo.jpg"_s)))
            p.clear();
    };

    // Bands of no height, there for their breaks: with article and design outside the colour
    // group, one colour used in two designs gets two totals rather than one.
    addGroupHeader(u"GroupHeader1"_s, u"KQ01_ARTICOLO"_s, 0);
    addGroupHeader(u"GroupHeader2"_s, u"KQ01_DISEGNO"_s, 0);
    Section &g3 = addGroupHeader(u"GroupHeader3"_s, u"KQ01_COLORE"_s, 300);
    lbEtichetta(g3, u"lblArt3"_s, {800, 30, 800, 250}, u"Articolo:"_s);
    lbCampo(g3, u"fldArt3"_s, {1600, 30, 2200, 250}, u"KQ01_ARTICOLO"_s).font.bold = true;
    lbEtichetta(g3, u"lblDis3"_s, {3900, 30, 800, 250}, u"Disegno:"_s);
    lbCampo(g3, u"fldDis3"_s, {4700, 30, 2000, 250}, u"KQ01_DISEGNO"_s).font.bold = true;
    lbEtichetta(g3, u"lblCol3"_s, {6800, 30, 800, 250}, u"Variante:"_s);
    lbCampo(g3, u"fldCol3"_s, {7600, 30, 2000, 250}, u"KQ01_COLORE"_s).font.bold = true;
    addGroupHeader(u"GroupHeader4"_s, u"Bagno"_s, 0);
    // The pieces print no line of their own, yet each row still feeds the sums and counts in the
    // footers.
    addSection(SectionKind::Detail, u"Detail"_s, 0);
    Section &f4 = addSection(SectionKind::GroupFooter, u"GroupFooter4"_s, 260);
    lbEtichetta(f4, u"lblLotto"_s, {1600, 0, 700, 250}, u"Lotto:"_s);
    lbCampo(f4, u"fldLotto"_s, {2300, 0, 1800, 250}, u"KQ02_BAGNO"_s);
    lbEtichetta(f4, u"lblMetri4"_s, {4500, 0, 700, 250}, u"Metri:"_s);
    // A dye bath or colour none of whose pieces was measured prints no
    // metres, not 0,00.
    lbSomma(f4, u"fldMetri4"_s, {5200, 0, 1400, 250}, u"KQ02_MT_LORDI"_s, Summary::Sum, u"#,##0.00"_s)
        .emptyWithoutNumbers = true;
    lbEtichetta(f4, u"lblPezze4"_s, {7000, 0, 700, 250}, u"Pezze:"_s);
    // Counts pieces whether or not they have metres: three pieces, two of them measured at 50 and
    // 30, print 80,00 metres and 3 pieces.
    lbSomma(f4, u"fldPezze4"_s, {7700, 0, 800, 250}, u"KQ02_NUM_PEZZA"_s, Summary::Count);
    Section &f3 = addSection(SectionKind::GroupFooter, u"GroupFooter3"_s, 330);
    lbEtichetta(f3, u"lblTotale3"_s, {1600, 0, 900, 250}, u"Totale:"_s, true);
    lbEtichetta(f3, u"lblMetri3"_s, {4500, 0, 700, 250}, u"Metri:"_s, true);
    Field &metriColore =
        lbSomma(f3, u"fldMetri3"_s, {5200, 0, 1400, 250}, u"KQ02_MT_LORDI"_s, Summary::Sum, u"#,##0.00"_s);
    metriColore.font.bold = true;
    metriColore.emptyWithoutNumbers = true;
    lbEtichetta(f3, u"lblPezze3"_s, {7000, 0, 700, 250}, u"Pezze:"_s, true);
    lbSomma(f3, u"fldPezze3"_s, {7700, 0, 800, 250}, u"KQ02_NUM_PEZZA"_s, Summary::Count).font.bold = true;
    f3.addLine(u"lnColore"_s, 800, 300, 11100, 300);
    addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 0);
    addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 0);
    addSection(SectionKind::GroupFooter, u"GroupFooter5"_s, 0);
    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 600);
    aggiungiPiePaginaElenco(pf, 800, 11100);
}

// ---- acteleDDTvt ------------------------------------------------------------------

ActEleDDTvt::ActEleDDTvt()
{
    caption = u"DDTVT - Elenco Bolle Emesse Per Vettore "_s;
    // No page footer: the rows stop above the frame's bottom edge.
    page.bottomMargin = 500;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 800);
    lbEtichetta(ph, u"lblTitolo"_s, {800, 550, 9000, 330}, u"Riepilogo bolle per vettore"_s, true).font.size = 12;
    ph.onFormat = [this] { disegnaCornice(*this, testoPiedeStampa()); };
    // Grouped on no column, this band surrounds the carriers, and its footer carries the totals of
    // the whole run.
    addGroupHeader(u"GroupHeader4"_s, QString(), 0);
    Section &g3 = addGroupHeader(u"GroupHeader3"_s, u"VETTORE"_s, 600);
    lbEtichetta(g3, u"lblVettore"_s, {800, 30, 800, 250}, u"vettore:"_s, true);
    lbCampo(g3, u"fldVettore"_s, {1600, 30, 9000, 250}, u"VETTORE"_s).font.bold = true;
    // The x positions repeat those of the fields in GroupFooter1 (800, 1800, 3000, 6800, 7600,
    // 9200); to move a column, change both. Being in the carrier's band, the captions are printed
    // again for each carrier.
    const struct {
        const char16_t *testo;
        Tw x;
    } colonne[] = {{u"bolla:", 800}, {u"data:", 1800}, {u"destinatario:", 3000}, {u"colli:", 6800}, {u"mt:", 7600},
                   {u"trasporto:", 9200}};
    int i = 0;
    for (const auto &c : colonne)
        lbEtichetta(g3, u"lblCol%1"_s.arg(i++), {c.x, 320, 1200, 250}, QString::fromUtf16(c.testo));
    // One note is its number and year: a period over two years lists note 5
    // of each, which the number alone would fold into one line with the
    // metres of both and the parcels of one.
    addGroupHeader(u"GroupHeader1"_s, u"NOTA"_s, 0);
    addGroupHeader(u"GroupHeader2"_s, u"ARTICOLO"_s, 0);
    addSection(SectionKind::Detail, u"Detail"_s, 0);
    addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 0);
    Section &f1 = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 260);
    lbCampo(f1, u"fldNumero"_s, {800, 0, 900, 250}, u"NUMERO"_s);
    lbCampo(f1, u"fldData"_s, {1800, 0, 1100, 250}, u"DATA"_s, u"dd/mm/yyyy"_s);
    lbCampo(f1, u"fldCliente"_s, {3000, 0, 3700, 250}, u"CLIENTE"_s);
    lbCampo(f1, u"fldColli"_s, {6800, 0, 700, 250}, u"COLLI"_s).align = Align::Right;
    // A note none of whose pieces was measured prints no metres, not 0,00.
    lbSomma(f1, u"fldMetri"_s, {7600, 0, 1400, 250}, u"METRI"_s, Summary::Sum, u"#,##0.00"_s)
        .emptyWithoutNumbers = true;
    lbCampo(f1, u"fldDataC"_s, {9200, 0, 1400, 250}, u"DATAC"_s);
    // Adds up what the line shows, not the raw values. Notes of 10.004 metres each print as 10,00,
    // and two of them total 20,00 rather than 20,01, so the column can be checked by hand. Nothing
    // sets these members back to zero, so a second run on one object would go on from the first.
    f1.onFormat = [this] {
        // Each note once: its parcels and its metres as printed.
        const QString colli = text(u"fldColli"_s).trimmed();
        m_tcolli += NullInValuta(DbValue(colli)).toInteger();
        // The flag records that a readable number was seen, not that it was above zero: parcels of
        // 0 still lead to a printed total, blanks do not. Once set it stays set.
        m_conColli = m_conColli || regional::readTypedAmount(colli).has_value();
        const auto metri = regional::readTypedAmount(text(u"fldMetri"_s).trimmed());
        m_tmetri += metri.value_or(Amount());
        m_conMetri = m_conMetri || metri.has_value();
    };
    addSection(SectionKind::GroupFooter, u"GroupFooter3"_s, 0);
    Section &f4 = addSection(SectionKind::GroupFooter, u"GroupFooter4"_s, 400);
    f4.addLine(u"lnTotale"_s, 800, 30, 11100, 30);
    lbCampo(f4, u"fldTotMetri"_s, {7600, 100, 1400, 250}, QString()).align = Align::Right;
    lbCampo(f4, u"fldTotColli"_s, {6300, 100, 1200, 250}, QString()).align = Align::Right;
    // Runs after the last note's footer has added its share, since this group closes last.
    f4.onFormat = [this] {
        // No note with metres: no total, rather than 0,00 as if measured.
        setText(u"fldTotMetri"_s, m_conMetri ? regional::formatFixed(m_tmetri, 2, true) : QString());
        // Nor a parcels total where no note has its parcels.
        setText(u"fldTotColli"_s, m_conColli ? regional::formatFixed(Amount(m_tcolli), 0, true) : QString());
    };
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 0);
}

// ---- registration ---------------------------------------------------------------------

void registerListeBolle()
{
    FormRegistry &reg = FormRegistry::instance();
    reg.registerLayout(u"ActRieBolla"_s, [] { return std::make_unique<ActRieBolla>(); });
    // Built with the default argument, hence with the page title and no heading boxes.
    reg.registerLayout(u"actDDTDT"_s, [] { return std::make_unique<ActDDTDT>(); });
    reg.registerLayout(u"acteleDDTvt"_s, [] { return std::make_unique<ActEleDDTvt>(); });
    reg.registerQueryJob(u"ActRieBolla"_s, [](const QString &sql, const Params &p, const QStringList &args) {
        ActRieBolla l;
        // Set before the run, which formats the header. With no argument value(0) yields an empty
        // string and the title is blank.
        l.setText(u"lblIntesta"_s, args.value(0));
        return lbEsegui(l, sql, p);
    });
    reg.registerQueryJob(u"DDTDT"_s, [](const QString &sql, const Params &p, const QStringList &args) {
        // Just the exact text "1" asks for the heading boxes; a missing or different argument
        // gives the page title.
        ActDDTDT l(args.value(0) == u"1");
        return lbEsegui(l, sql, p);
    });
    reg.registerQueryJob(u"DDTVT"_s, [](const QString &sql, const Params &p, const QStringList &) {
        ActEleDDTvt l;
        return lbEsegui(l, sql, p);
    });
}

} // namespace tz::reports::shipping
