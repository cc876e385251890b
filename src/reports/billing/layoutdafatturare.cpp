/*
 * Builds and runs the printed lists of work orders still to be invoiced, with one layout class
 * driven by a table of profiles that holds band heights, switches and column positions.
 * stampaDaFatturare checks the dates, reads the rows into memory, fetches figures, tests and
 * delivery notes for their work orders together, then runs a LayoutDaFatturare over those rows.
 * The constructor creates the bands, and callbacks fill them while the report runs. For each work
 * order the detail callback writes its figures as text, reads them back and adds them to running
 * totals, which the group footers print and clear. The totals therefore depend on each row being
 * formatted once and before its footers. The list of single pieces takes its values straight from
 * the rows and keeps nothing but piece counters.
 */
#include "layoutdafatturare.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/regional.h"
#include "platform/report/format.h"
#include "reports/lists/cornice.h"

#include <QSet>
#include <stdexcept>

namespace tz::reports::billing {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

const QColor kDafGrigio(224, 224, 224);
const QColor kDafArgento(192, 192, 192);
const QColor kDafBordo(128, 128, 128);

FontSpec dafFont(double punti = 8, bool grassetto = false)
{
    return FontSpec{u"Arial"_s, punti, grassetto};
}

// Columns of the standard layout: left edges as designed, each as wide as
// the gap to the next.
std::vector<ColonnaDaFatturare> dafColonneStandard()
{
    // Each entry gives the caption label (name, text, left, width), the detail field (name, data
    // column, format, left, width), then the article total and the invoice-to total (name, left,
    // width). A null data column means that formatDettaglio writes the value. A null label or
    // total name means that the builder creates no such control. For example, Mt.caricati starts
    // at 4748 and is 1134 wide, so it ends at 5882, where Visitati begins.
    return {
        {"Label1", "Dispo.N.", 142, 992, "KQ01_COD_NUMERO_KQ02", "KQ01_COD_NUMERO_KQ02", "", 142, 992, nullptr, 0, 0, nullptr, 0, 0},
        {"Label7", "Articolo", 1134, 1772, "Field4", "KQ01_ARTICOLO", "", 1134, 1772, nullptr, 0, 0, nullptr, 0, 0},
        {"Label10", "Disegno", 2906, 992, "KQ01_DISEGNO", "KQ01_DISEGNO", "", 2906, 992, nullptr, 0, 0, nullptr, 0, 0},
        {"Label11", "Variante", 3898, 850, "KQ01_COLORE", "KQ01_COLORE", "", 3898, 850, nullptr, 0, 0, nullptr, 0, 0},
        {"Label8", "Mt.caricati", 4748, 1134, "KQ01_MT_CARICO", "MtCaricati", "#,##0.0", 4748, 1134, "Field5", 4748, 1134, "Field6", 4748, 1134},
        {"Label16", "Visitati", 5882, 709, "MTRIL", nullptr, "##,##0.0", 5882, 709, "CPTot1", 5882, 709, "CTot1", 5882, 709},
        {"Label17", "Scaricati", 6591, 850, "MTSCAR", nullptr, "##,##0.0", 6591, 850, "CPTot2", 6591, 850, "CTot2", 6591, 850},
        {"Label19", "Giacenza", 7441, 1134, "MTGIAC", nullptr, "##,##0.0", 7441, 1134, "CPTot3", 7441, 1134, "CTot3", 7441, 1134},
        {"Label12", "Mt.fatturati", 8575, 992, "MtFatturati", nullptr, "##,##0.0", 8575, 992, "CPTot4", 8575, 992, "CTot4", 8575, 992},
        {"Label14", "Mt da fatt.", 9567, 1063, "MTDAFATT", nullptr, "##,##0.0", 9567, 1063, "CPTot5", 9567, 1063, "CTot5", 9567, 1063},
        {"Label15", "PrezMt", 10630, 850, "Prezzo", "Prezzo", "#,##0.0000", 10630, 850, "CPTot6", 10630, 850, "CTot6", 10630, 850},
        {"Label24", "Totale", 11480, 992, "TOTALE", nullptr, "##,##0.00", 11480, 992, "CPTot7", 11480, 992, "CTot7", 11480, 992},
        {"Label31", "N.Pez", 12472, 497, "NUMPEZ", nullptr, "##,##0", 12472, 497, "CPTot9", 12472, 497, "CTot9", 12472, 497},
        {nullptr, nullptr, 0, 0, "Field9", "KQ01_TGROSSO", "", 12969, 283, nullptr, 0, 0, nullptr, 0, 0},
        {"Label29", "Prove e Lavorazioni", 13252, 2339, "TOTPROVE", nullptr, "", 13252, 496, "CPTot8", 13252, 496, "CTot8", 13252, 496},
        {nullptr, nullptr, 0, 0, "KQ01_STATO", "KQ01_STATO", "", 15555, 283, nullptr, 0, 0, nullptr, 0, 0},
    };
}

std::vector<ColonnaDaFatturare> dafColonneTutto()
{
    // Here captions, figures and totals have separate positions, chosen so that right-aligned
    // texts still meet: the Mt.caricati caption runs from 4606 for 1276 and its figure from 4819
    // for 1063, and both end at 5882. A caption belongs to a field because they share an entry,
    // not because of its label number: Label17 heads MTRIL in this list but MTSCAR in the other
    // two.
    return {
        {"Label1", "Dispo.N.", 142, 850, "KQ01_COD_NUMERO_KQ02", "KQ01_COD_NUMERO_KQ02", "", 142, 1204, nullptr, 0, 0, nullptr, 0, 0},
        {"Label7", "Articolo", 1134, 1275, "Field4", "KQ01_ARTICOLO", "", 1063, 1913, nullptr, 0, 0, nullptr, 0, 0},
        {"Label10", "Disegno", 2976, 780, "KQ01_DISEGNO", "KQ01_DISEGNO", "", 2976, 922, nullptr, 0, 0, nullptr, 0, 0},
        {"Label11", "Variante", 3969, 779, "KQ01_COLORE", "KQ01_COLORE", "", 3969, 921, nullptr, 0, 0, nullptr, 0, 0},
        {"Label8", "Mt.caricati", 4606, 1276, "KQ01_MT_CARICO", "MtCaricati", "#,##0.0", 4819, 1063, "Field5", 4890, 1063, "Field6", 4819, 1063},
        {"Label17", "Visitati", 5598, 1134, "MTRIL", nullptr, "##,##0.0", 5953, 779, "CPTot1", 5953, 779, "CTot1", 5882, 850},
        {"Label16", "Scaricati", 6803, 780, "MTSCAR", nullptr, "##,##0.0", 6661, 851, "CPTot2", 6661, 851, "CTot2", 6661, 851},
        {"Label19", "Giacenza", 7370, 1134, "MTGIAC", nullptr, "##,##0.0", 7512, 850, "CPTot3", 7370, 992, "CTot3", 7370, 992},
        {"Label12", "Mt.fatturati", 8362, 1134, "MtFatturati", nullptr, "##,##0.0", 8504, 992, "CPTot4", 8504, 992, "CTot4", 8646, 850},
        {"Label14", "Mt da fatt.", 9425, 1134, "MTDAFATT", nullptr, "##,##0.0", 9425, 1134, "CPTot5", 9425, 1134, "CTot5", 9425, 1134},
        {"Label15", "PrezMt", 10559, 709, "Prezzo", "Prezzo", "#,##0.0000", 10630, 567, "CPTot6", 10417, 780, "CTot6", 10417, 851},
        {"Label24", "Totale", 11268, 920, "TOTALE", nullptr, "##,##0.00", 11268, 920, "CPTot7", 11197, 992, "CTot7", 11268, 920},
        {"Label31", "N.Pez", 12189, 567, "NUMPEZ", nullptr, "##,##0", 12189, 567, "CPTot9", 12189, 709, "CTot9", 12189, 709},
        {nullptr, nullptr, 0, 0, "Field9", "KQ01_TGROSSO", "", 12756, 283, nullptr, 0, 0, nullptr, 0, 0},
        {"Label29", "Prove e Lavorazioni", 13110, 1984, "TOTPROVE", nullptr, "", 13039, 567, "CPTot8", 12969, 637, "CTot8", 12969, 566},
        {nullptr, nullptr, 0, 0, "KQ01_STATO", "KQ01_STATO", "", 15555, 283, nullptr, 0, 0, nullptr, 0, 0},
    };
}

std::vector<ColonnaDaFatturare> dafColonneDdt()
{
    // This list has no price, amount or invoiced-metre columns, so code that writes MtFatturati,
    // MTDAFATT or TOTALE must stay behind colonneFattura. The room goes to ElencoBolle, which runs
    // from 9780 for 5527 and ends at 15307, before the state at 15555. N.Pez is shown on the rows
    // but has no totals.
    return {
        {"Label1", "Dispo.N.", 142, 850, "KQ01_COD_NUMERO_KQ02", "KQ01_COD_NUMERO_KQ02", "", 142, 1204, nullptr, 0, 0, nullptr, 0, 0},
        {"Label7", "Articolo", 1134, 1275, "Field4", "KQ01_ARTICOLO", "", 1134, 2268, nullptr, 0, 0, nullptr, 0, 0},
        {"Label10", "Disegno", 3543, 780, "KQ01_DISEGNO", "KQ01_DISEGNO", "", 3543, 922, nullptr, 0, 0, nullptr, 0, 0},
        {"Label11", "Variante", 4535, 780, "KQ01_COLORE", "KQ01_COLORE", "", 4535, 922, nullptr, 0, 0, nullptr, 0, 0},
        {"Label8", "Mt.caricati", 5173, 1276, "KQ01_MT_CARICO", "MtCaricati", "#,##0.0", 5386, 1063, "Field5", 5386, 1063, "Field6", 5386, 1063},
        {"Label16", "Visitati", 6520, 779, "MTRIL", nullptr, "##,##0.0", 6520, 779, "CPTot1", 6449, 850, "CTot1", 6449, 850},
        {"Label17", "Scaricati", 6945, 1134, "MTSCAR", nullptr, "##,##0.0", 7228, 851, "CPTot2", 7228, 851, "CTot2", 7228, 851},
        {"Label19", "Giacenza", 7937, 1134, "MTGIAC", nullptr, "##,##0.0", 8079, 850, "CPTot3", 7937, 992, "CTot3", 7937, 992},
        {"Label31", "N.Pez", 9071, 567, "NUMPEZ", nullptr, "##,##0", 9213, 425, nullptr, 0, 0, nullptr, 0, 0},
        {"Label32", "Documenti di Trasporto Emessi", 9780, 3826, "ElencoBolle", nullptr, "", 9780, 5527, nullptr, 0, 0, nullptr, 0, 0},
        {nullptr, nullptr, 0, 0, "KQ01_STATO", "KQ01_STATO", "", 15555, 283, nullptr, 0, 0, nullptr, 0, 0},
    };
}

std::vector<ProfiloDaFatturare> dafProfili()
{
    // The values are positional: two heights or two switches swapped by mistake still compile and
    // show up only on paper. Heights are in twips and must leave room for the fixed offsets used
    // in costruisciGruppi and costruisciPezze.
    std::vector<ProfiloDaFatturare> p;
    p.push_back({ModelloDaFatturare::Standard, "ActDispoFatturare", "Disposizioni da fatturare", 795, 825, 45, 283,
                 75, 675, 900, 1920, true, true, true, false, false, true, dafColonneStandard()});
    p.push_back({ModelloDaFatturare::Tutto, "ActDispoFatturareTutto", "Disposizioni da fatturare", 795, 795, 30, 285,
                 0, 300, 900, 1920, true, true, true, true, false, true, dafColonneTutto()});
    p.push_back({ModelloDaFatturare::Ddt, "ActDispoFattDDT", "Disposizioni da fatturare", 870, 825, 0, 300, 0, 675,
                 900, 105, false, true, false, false, true, false, dafColonneDdt()});
    // The column list is empty because costruisciPezze places its controls one by one instead of
    // looping over columns.
    p.push_back({ModelloDaFatturare::Pezze, "ActDispoFatturarePezze", "Disposizioni da fatturare - Dettaglio Pezze",
                 795, 465, 45, 255, 420, 225, 810, 2100, true, false, false, false, false, false, {}});
    return p;
}

Label &dafLabel(Section &s, const QString &nome, const TwRect &r, const QString &caption, FontSpec f = dafFont(),
                Align a = Align::Left)
{
    Label &l = s.addLabel(nome, r, caption);
    l.font = f;
    l.align = a;
    return l;
}

// A field created without a data column is one that a callback fills with setText or that gets a
// page summary. The returned reference lets the caller set a summary, wrapping or visibility on
// the new control.
Field &dafField(Section &s, const QString &nome, const TwRect &r, const QString &dato = {}, const QString &formato = {},
                FontSpec f = dafFont(), Align a = Align::Left)
{
    Field &c = s.addField(nome, r, dato, formato);
    c.font = f;
    c.align = a;
    return c;
}

bool dafNumerico(const char *formato)
{
    // A column counts as numeric when it has a format, and that alone decides right alignment of
    // its caption and detail field. TOTPROVE holds a count but has an empty format, so it stays on
    // the left.
    return formato && *formato;
}

// The average price of a total: the amount over the metres to invoice, in
// double precision; "0" when the metres are 0.
QString dafPrezzoMedio(Amount importo, Amount metri)
{
    // This test must come before the division. The result is weighted by metres, not a mean of the
    // row prices: 100 metres at 2 and 300 metres at 4 give 1400 / 400 = 3.5, printed with four
    // decimals.
    if (metri.isZero())
        return u"0"_s;
    return formatValue(DbValue(importo.toDouble() / metri.toDouble()), u"##,##0.0000"_s);
}

} // namespace

const ProfiloDaFatturare &profiloDaFatturare(ModelloDaFatturare m)
{
    // Built once, at the first call, and kept until the program ends, so references to a profile
    // and its class name stay valid for callers that hold them.
    static const std::vector<ProfiloDaFatturare> profili = dafProfili();
    for (const ProfiloDaFatturare &p : profili)
        if (p.modello == m)
            return p;
    // A model that has no entry in the table gets the first one, the standard list, so the
    // function always has a profile to return.
    return profili.front();
}

const char *classeDaFatturare(ModelloDaFatturare m)
{
    return profiloDaFatturare(m).classe;
}

std::optional<ModelloDaFatturare> modelloDaFatturare(const QString &classe)
{
    // This list is separate from the table in dafProfili, so a new model has to be added in both
    // places. A model missing here could not be found by its class name. Letter case is ignored in
    // the comparison.
    for (ModelloDaFatturare m : {ModelloDaFatturare::Standard, ModelloDaFatturare::Tutto, ModelloDaFatturare::Ddt,
                                 ModelloDaFatturare::Pezze})
        if (classe.compare(QLatin1String(classeDaFatturare(m)), Qt::CaseInsensitive) == 0)
            return m;
    return std::nullopt;
}

// The order of the steps matters: the profile is needed by both builders, the page header comes
// before the group bands, and imposta comes last because it looks up controls by name. The
// callbacks capture this, so the object must stay at the same address once it is built.
LayoutDaFatturare::LayoutDaFatturare(ModelloDaFatturare modello) : m_profilo(profiloDaFatturare(modello))
{
    page.setLandscape(true);
    // The bands fill the page frame (500 twips inside the paper).
    page.leftMargin = 500;
    page.topMargin = 560;
    page.bottomMargin = 560;
    // This is the 16838 twips of A4's long side less 500 at either edge. The builders repeat the
    // number as w for full-width boxes and lines, so the values have to change together.
    page.printWidth = 15838;
    caption = u"Elenco Generale delle Disposizioni"_s;
    documentName = caption;
    dataControl.commandTimeout = 60000;
    costruisciTestata();
    if (m_profilo.modello == ModelloDaFatturare::Pezze)
        costruisciPezze();
    else
        costruisciGruppi();
    // Clears what an earlier run of the same layout may have left behind. The footers clear their
    // totals too, but a run that stops halfway never reaches them, and its figures would otherwise
    // be added to the next run.
    onReportStart = [this] {
        m_articolo.azzera();
        m_cliFatt.azzera();
        m_generaleDaFatt = m_generaleImporto = Amount();
        m_proveCliFatt = ContaProve{};
        m_pezzePrezzo = m_pezzeCliFatt = 0;
    };
    // Gives a layout made by class name its default title and services before anyone sets it up. A
    // later call to imposta replaces them all.
    imposta(ParametriStampeFatt{}, serviziStampeFattDalDatabase({}));
}

// Call it before the run, since the callbacks read m_parametri and m_servizi while the bands are
// formatted. The services are moved in, so the layout keeps them for its own lifetime.
void LayoutDaFatturare::imposta(const ParametriStampeFatt &parametri, ServiziStampeFatt servizi)
{
    m_parametri = parametri;
    m_servizi = std::move(servizi);
    // An empty title falls back to the profile's own, while an empty subtitle is written as it is
    // and clears any earlier one.
    setText(u"Titolo"_s, parametri.titolo.isEmpty() ? QString::fromLatin1(m_profilo.titolo) : parametri.titolo);
    setText(u"lblSottotitolo"_s, parametri.sottotitolo);
    // The option touches just the average price and the amount of the grand total. Prices and
    // amounts on the rows and in the group footers do not depend on it.
    if (m_profilo.colonneFattura) {
        get(u"cgtot6"_s).visible = parametri.chkConValori;
        get(u"cgtot7"_s).visible = parametri.chkConValori;
    }
}

void LayoutDaFatturare::costruisciTestata()
{
    const Tw w = 15838;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, m_profilo.altezzaPageHeader);
    dafLabel(ph, u"Titolo"_s, {0, 0, w, 330}, QString::fromLatin1(m_profilo.titolo), dafFont(12, true), Align::Center);
    dafLabel(ph, u"lblStampatoil"_s, {0, 60, 5000, 220}, {});
    dafLabel(ph, u"lblPage"_s, {13600, 60, 600, 220}, u"Pagina"_s, dafFont(), Align::Right);
    Field &pag = dafField(ph, u"txtPage"_s, {14220, 60, 500, 220}, {}, {}, dafFont(), Align::Right);
    // Page number and page count are left to the report engine through the summary kind, so these
    // two fields have neither a data column nor a callback.
    pag.summary = Summary::PageNumber;
    dafLabel(ph, u"lblOf"_s, {14740, 60, 300, 220}, u"di"_s, dafFont(), Align::Center);
    Field &pagine = dafField(ph, u"txtPages"_s, {15060, 60, 500, 220}, {}, {}, dafFont(), Align::Left);
    pagine.summary = Summary::PageCount;
    ph.addLine(u"Line5"_s, 0, 360, w, 360);
    dafLabel(ph, u"lblSottotitolo"_s, {0, 420, w, 300}, {}, dafFont(9), Align::Center);
    ph.onFormat = [this] { testataPagina(); };
}

void LayoutDaFatturare::testataPagina()
{
    disegnaCornice(*this, m_servizi.piedeStampa);
    // The clock is read once per page header and used for both date and time, so the two cannot
    // fall on different sides of midnight. Two pages of one print may still show different
    // seconds.
    const QDateTime ora = now();
    setText(u"lblStampatoil"_s, u"Stampato il "_s + ora.toString(u"dd/MM/yyyy"_s) + u" alle ore "_s
                                    + ora.toString(u"hh:mm:ss"_s));
}

// Headers are added from the outermost group inwards: whole report, customer, invoice-to customer,
// article and, where the profile wants it, price. Footers are added in the opposite order, so that
// each closes its own header. A group added or removed on one side needs the same change on the
// other.
void LayoutDaFatturare::costruisciGruppi()
{
    const ProfiloDaFatturare &p = m_profilo;
    const bool tutto = p.modello == ModelloDaFatturare::Tutto;
    const Tw w = 15838;
    // This group has no field to break on, so it spans the whole report and its footer can carry
    // the grand totals.
    addGroupHeader(u"GroupHeaderGenerale"_s, {}, 0);
    addGroupHeader(u"GroupHeaderCLIENTE"_s, u"CG16_RAGSOANAG"_s, 0).repeat = Repeat::OnPage;

    // Customer line in a box, then the column captions.
    Section &cf = addGroupHeader(u"GroupHeaderCliFatt"_s, u"KQ01_CLI_1"_s, p.altezzaCliFatt);
    cf.repeat = Repeat::OnPage;
    Shape &box = cf.add<Shape>(u"Shape1"_s, {0, 30, w, 300});
    box.foreColor = kDafArgento;
    dafLabel(cf, u"Label5"_s, {142, 60, 700, 250}, u"Cliente"_s, dafFont(9));
    dafField(cf, u"KQ01_CLIENTE"_s, {850, 60, 900, 250}, u"KQ01_CLIENTE"_s, {}, dafFont(9));
    dafField(cf, u"CG16_RAGSOANAG"_s, {1800, 60, 5000, 250}, u"CG16_RAGSOANAG"_s, {}, dafFont(9, true));
    dafLabel(cf, u"Label18"_s, {7000, 60, 1100, 250}, u"Fatturare a"_s, dafFont(9));
    dafField(cf, u"KQ01_CLI_1"_s, {8150, 60, 900, 250}, u"KQ01_CLI_1"_s, {}, dafFont(9));
    dafLabel(cf, u"DecodCliFatt"_s, {9100, 60, 6500, 250}, {}, dafFont(9));
    // Captions are placed from the bottom of the band, so they follow its height. With a height of
    // 825 they start at 425 and end at 645, above the line at 705; with 795 they start at 395 and
    // end at 615, above the line at 675. The customer box ends at 330 in either case.
    const Tw yCaption = p.altezzaCliFatt - 400;
    for (const ColonnaDaFatturare &c : p.colonne) {
        if (!c.etichetta)
            continue;
        Label &l = dafLabel(cf, QString::fromLatin1(c.etichetta), {c.sinistraEtichetta, yCaption, c.larghezzaEtichetta, 220},
                            QString::fromUtf8(c.caption));
        if (dafNumerico(c.formato))
            l.align = Align::Right;
    }
    cf.addLine(u"Line1"_s, 0, p.altezzaCliFatt - 120, w, p.altezzaCliFatt - 120);
    cf.onFormat = [this] { decodificaCliFatt(); };

    addGroupHeader(u"GroupHeaderArticolo"_s, u"KQ01_ARTICOLO"_s, 0);
    // The same switch guards the price footer further down. The two must agree, or a price header
    // would be left without its footer.
    if (p.gruppoPrezzo) {
        Section &gp = addGroupHeader(u"GroupHeaderPrezzo"_s, u"Prezzo"_s, p.altezzaPrezzo);
        gp.addLine(u"Line6"_s, 0, 15, w, 15);
    }

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, p.altezzaDetail);
    det.canGrow = p.dettaglioCresce;
    if (p.bandaAllerta) {
        Shape &sh = det.add<Shape>(u"ShAlert"_s, {0, 0, 15712, 162});
        sh.backColor = kDafGrigio;
        sh.foreColor = kDafArgento;
    }
    for (const ColonnaDaFatturare &c : p.colonne) {
        // Computed fields get their text already in the column's format
        // (and "0" where a figure is not computed), so they keep no format.
        Field &f = dafField(det, QString::fromLatin1(c.campo), {c.sinistraCampo, 0, c.larghezzaCampo, 220},
                            c.datoCampo ? QString::fromLatin1(c.datoCampo) : QString(),
                            c.datoCampo ? QString::fromLatin1(c.formato) : QString());
        f.canGrow = p.dettaglioCresce;
        if (dafNumerico(c.formato))
            f.align = Align::Right;
    }
    // Field9 has no format and would stay on the left, so its alignment is set by hand. It is
    // looked up with find because the delivery-note columns do not include it.
    if (Field *g = find<Field>(u"Field9"_s))
        g->align = tutto ? Align::Center : Align::Right;
    if (p.colonneFattura) {
        // The row's own MtFatturati value is bound to this hidden field. The visible field called
        // MtFatturati has no data column and shows the invoiced metres from the figures service.
        Field &nascosto = dafField(det, u"NonMtFatturati"_s, {tutto ? 8433 : 8575, 0, 709, 220}, u"MtFatturati"_s);
        nascosto.visible = false;
        dafLabel(det, u"lblProve"_s, tutto ? TwRect{13606, 0, 2197, 220} : TwRect{13748, 0, 2090, 220}, {});
    }
    // Only the delivery-note list has this field. Its text is a list of unknown length, so it
    // wraps inside the column, and the band may grow where the profile allows it.
    if (Field *bolle = find<Field>(u"ElencoBolle"_s))
        bolle->wordWrap = true;
    det.onFormat = [this] { formatDettaglio(); };

    if (p.gruppoPrezzo)
        addSection(SectionKind::GroupFooter, u"GroupFooterPrezzo"_s, p.altezzaPiedePrezzo);

    // Article totals.
    Section &fa = addSection(SectionKind::GroupFooter, u"GroupFooterArticolo"_s, p.altezzaPiedeArticolo);
    // Keeps the totals between the two lines of the band: from 200 to 420 between lines at 100 and
    // 520, or, in the tighter band of the Tutto list, from 0 to 213 between lines at 0 and 243.
    const Tw yArt = tutto ? 0 : 200;
    if (tutto) {
        fa.addLine(u"Line3"_s, 2511, 0, 15793, 0);
        fa.addLine(u"Line4"_s, 0, 243, 15793, 243);
        dafLabel(fa, u"Label22"_s, {1984, 0, 1772, 213}, u"Totale Articolo"_s, dafFont(8, true));
        // A little room after the caption, which fills its box in bold.
        dafField(fa, u"Field7"_s, {3178, 0, 1712, 213}, u"KQ01_ARTICOLO"_s, {}, dafFont(8, true));
    } else {
        fa.addLine(u"Line3"_s, 0, 100, w, 100);
        fa.addLine(u"Line4"_s, 0, 520, w, 520);
        dafLabel(fa, u"Label22"_s, {2480, yArt, 1134, 220}, u"Totale Articolo"_s, dafFont(8, true));
        // The delivery-note list gives the article all the room up to its
        // loaded-metre total; the standard layout's totals start sooner.
        if (p.modello == ModelloDaFatturare::Ddt)
            dafField(fa, u"Field7"_s, {3614, yArt, 1772, 220}, u"KQ01_ARTICOLO"_s, {}, dafFont(8, true));
        else
            dafField(fa, u"Field7"_s, {3674, yArt, 1040, 220}, u"KQ01_ARTICOLO"_s, {}, dafFont(8, true));
    }
    for (const ColonnaDaFatturare &c : p.colonne) {
        if (!c.totaleArticolo)
            continue;
        Field &f = dafField(fa, QString::fromLatin1(c.totaleArticolo),
                            {c.sinistraTotArticolo, yArt, c.larghezzaTotArticolo, tutto ? Tw(213) : Tw(220)}, {}, {},
                            dafFont(8, true), Align::Right);
        // Loaded metres are a column of the rows, so the report engine sums them. The other
        // article totals come from figures computed in formatDettaglio and are written by
        // piedeArticolo, so they get no data column, format or summary.
        if (QLatin1String(c.totaleArticolo) == u"Field5"_s) {
            f.dataField = u"MtCaricati"_s;
            f.outputFormat = u"#,##0"_s;
            f.summary = Summary::Sum;
            f.summaryGroup = u"GroupHeaderArticolo"_s;
        }
    }
    fa.onFormat = [this] { piedeArticolo(); };

    // Invoice-to totals.
    Section &fc = addSection(SectionKind::GroupFooter, u"GroupFooterCliFatt"_s, p.altezzaPiedeCliFatt);
    fc.canGrow = false;
    Shape &box2 = fc.add<Shape>(u"Shape2"_s, {0, 60, w, 600});
    box2.foreColor = kDafBordo;
    if (!p.colonneFattura)
        box2.backColor = kDafGrigio;
    dafLabel(fc, u"Label30"_s, {638, 120, 750, 220}, u"Cod.Cli."_s, dafFont(8, true));
    dafField(fc, u"Field8"_s, {1417, 120, 700, 220}, u"KQ01_CLI_1"_s, {}, dafFont(8, true));
    dafLabel(fc, u"Label23"_s, {tutto ? Tw(1913) : Tw(2480), 360, 2764, 220}, u"Totale Cliente da Fatturare"_s,
             dafFont(8, true));
    for (const ColonnaDaFatturare &c : p.colonne) {
        if (!c.totaleCliFatt)
            continue;
        Field &f = dafField(fc, QString::fromLatin1(c.totaleCliFatt),
                            {c.sinistraTotCliFatt, 360, c.larghezzaTotCliFatt, 220}, {}, {}, dafFont(8, true),
                            Align::Right);
        // As with the article's Field5, this total is left to the engine, and piedeCliFatt writes
        // the others.
        if (QLatin1String(c.totaleCliFatt) == u"Field6"_s) {
            f.dataField = u"MtCaricati"_s;
            f.outputFormat = u"#,##0"_s;
            f.summary = Summary::Sum;
            f.summaryGroup = u"GroupHeaderCLIENTE"_s;
        }
    }
    if (p.colonneFattura)
        dafLabel(fc, u"lblTotProve"_s, tutto ? TwRect{13535, 360, 2268, 220} : TwRect{13748, 360, 2090, 220}, {},
                 dafFont(8, true));
    fc.onFormat = [this] { piedeCliFatt(); };

    addSection(SectionKind::GroupFooter, u"GroupFooterCliente"_s, 150);

    Section &fg = addSection(SectionKind::GroupFooter, u"GroupFooterGenerale"_s, p.altezzaPiedeGenerale);
    // Without invoice columns there is no metre or amount total to show, so the delivery-note list
    // keeps an empty footer and starts no extra page.
    if (p.colonneFattura) {
        // The grand totals on a page of their own.
        fg.newPageBefore = true;
        Shape &box3 = fg.add<Shape>(u"Shape3"_s, {4697, 243, 6075, 1500});
        box3.foreColor = Qt::black;
        dafLabel(fg, u"Label25"_s, {4748, 283, 5900, 300}, u"Totale Generale Disposizione da fatturare      VISITA"_s,
                 dafFont(10, true));
        dafLabel(fg, u"Label26"_s, {5426, 729, 3000, 280}, u"Totale Metri da fatturare"_s, dafFont(10, true));
        dafField(fg, u"cgtot5"_s, {8585, 729, 1800, 280}, {}, {}, dafFont(10, true), Align::Right);
        dafLabel(fg, u"Label27"_s, {5426, 1049, 3000, 280}, u"Prezzo medio al metro"_s, dafFont(10, true));
        dafField(fg, u"cgtot6"_s, {8585, 1049, 1800, 280}, {}, {}, dafFont(10, true), Align::Right);
        dafLabel(fg, u"Label28"_s, {5426, 1369, 3000, 280}, u"Totale Importo da fatturare"_s, dafFont(10, true));
        dafField(fg, u"cgtot7"_s, {8585, 1369, 1800, 280}, {}, {}, dafFont(10, true), Align::Right);
        fg.onFormat = [this] { piedeGenerale(); };
    }
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 165);
}

// Here a row is one piece, not one work order. Metres, price and amount are bound to the row's
// columns and summed by the engine, so neither the figures service nor the Totali members take
// part. The callbacks only number and count the pieces and look up the invoice-to name.
void LayoutDaFatturare::costruisciPezze()
{
    const ProfiloDaFatturare &p = m_profilo;
    const Tw w = 15838;
    addGroupHeader(u"GroupHeaderGenerale"_s, {}, 0);
    addGroupHeader(u"GroupHeaderCLIENTE"_s, u"CG16_RAGSOANAG"_s, 0).repeat = Repeat::OnPage;

    Section &cf = addGroupHeader(u"GroupHeaderCliFatt"_s, u"KQ01_CLI_1"_s, p.altezzaCliFatt);
    cf.repeat = Repeat::OnPage;
    Shape &banda = cf.add<Shape>(u"Shape1"_s, {0, 60, w, 330});
    banda.backColor = kDafArgento;
    banda.foreColor = kDafArgento;
    dafLabel(cf, u"Label5"_s, {142, 100, 700, 250}, u"Cliente"_s, dafFont(9));
    dafField(cf, u"KQ01_CLIENTE"_s, {850, 100, 900, 250}, u"KQ01_CLIENTE"_s, {}, dafFont(9));
    dafField(cf, u"CG16_RAGSOANAG"_s, {1800, 100, 5000, 250}, u"CG16_RAGSOANAG"_s, {}, dafFont(9, true));
    dafLabel(cf, u"Label18"_s, {7000, 100, 1100, 250}, u"Fatturare a"_s, dafFont(9));
    dafField(cf, u"KQ01_CLI_1"_s, {8150, 100, 900, 250}, u"KQ01_CLI_1"_s, {}, dafFont(9));
    dafLabel(cf, u"DecodCliFatt"_s, {9100, 100, 6500, 250}, {}, dafFont(9));
    cf.onFormat = [this] { decodificaCliFatt(); };

    // Article line and the column captions; not repeated on a new page.
    Section &ga = addGroupHeader(u"GroupHeaderArticolo"_s, u"KQ01_ARTICOLO"_s, 735);
    Shape &bandaArt = ga.add<Shape>(u"Shape4"_s, {0, 30, w, 660});
    bandaArt.backColor = kDafGrigio;
    bandaArt.foreColor = kDafBordo;
    dafLabel(ga, u"Label2"_s, {162, 60, 950, 230}, u"Articolo"_s, dafFont(8, true));
    dafField(ga, u"Field9"_s, {1134, 60, 3887, 230}, u"KQ01_ARTICOLO"_s, {}, dafFont(8, true));
    // The captions do not match the detail fields one to one (the first heads both work order and
    // piece number), so they have a table of their own. The flag destra sets right alignment for
    // captions above figures.
    struct Cap {
        const char *nome, *testo;
        Tw sx, larg;
        bool destra;
    };
    const Cap captions[] = {
        {"Label1", "Dispo.N.  / Pezza n.", 162, 1782, false}, {"Label10", "Disegno", 2187, 891, false},
        {"Label11", "Variante", 3159, 810, false},            {"Label16", "Mt VISITATI da fatt.", 4454, 2106, true},
        {"Label15", "PrezMt", 6641, 972, true},               {"Label24", "Importo", 7775, 1296, true},
        {"Label17", "Scaricati con DDT n. del", 9233, 2673, false}, {"Label31", "N.Pez", 11987, 566, true},
        {"Label19", "St", 12634, 243, false},                 {"Label12", "Visitata il", 13039, 1296, false},
        {"Label14", "Fatt. n.  del", 14335, 1296, false},
    };
    for (const Cap &c : captions)
        dafLabel(ga, QString::fromLatin1(c.nome), {c.sx, 380, c.larg, 220}, QString::fromUtf8(c.testo), dafFont(),
                 c.destra ? Align::Right : Align::Left);
    ga.addLine(u"Line1"_s, 0, 640, w, 640);

    Section &gp = addGroupHeader(u"GroupHeaderPrezzo"_s, u"Prezzo"_s, p.altezzaPrezzo);
    gp.addLine(u"Line6"_s, 0, 15, w, 15).lineStyle = Qt::DotLine;

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, p.altezzaDetail);
    det.canGrow = false;
    dafField(det, u"KQ01_COD_NUMERO_KQ02"_s, {162, 0, 891, 220}, u"KQ01_COD_NUMERO_KQ02"_s);
    dafLabel(det, u"Label3"_s, {1053, 0, 243, 220}, u"/"_s);
    dafField(det, u"KQ02_COD_PROG"_s, {1134, 0, 891, 220}, u"KQ02_COD_PROG"_s);
    dafField(det, u"KQ01_DISEGNO"_s, {2268, 0, 891, 220}, u"KQ01_DISEGNO"_s);
    dafField(det, u"KQ01_COLORE"_s, {3159, 0, 890, 220}, u"KQ01_COLORE"_s);
    dafField(det, u"Field23"_s, {4373, 0, 405, 220}, u"KQ01_TGROSSO"_s);
    dafField(det, u"MTRIL"_s, {5669, 0, 729, 220}, u"KQ02_MT_LORDI"_s, u"#,##0.0"_s, dafFont(), Align::Right);
    dafField(det, u"Prezzo"_s, {6641, 0, 972, 220}, u"Prezzo"_s, u"#,##0.0000"_s, dafFont(), Align::Right);
    dafField(det, u"TOTALE"_s, {7937, 0, 1134, 220}, u"Importo"_s, u"#,##0.00"_s, dafFont(), Align::Right);
    dafField(det, u"Field15"_s, {9638, 0, 1215, 220}, u"KQ04_N_BOLLA"_s);
    dafField(det, u"Field16"_s, {10691, 0, 1215, 220}, u"KQ04_DATA_B"_s, u"dd/mm/yyyy"_s);
    dafField(det, u"NUMPEZ"_s, {11987, 0, 566, 220}, {}, {}, dafFont(), Align::Right);
    dafField(det, u"KQ01_STATO"_s, {12634, 0, 243, 220}, u"KQ01_STATO"_s);
    dafField(det, u"Field22"_s, {13039, 0, 972, 220}, u"KQ02_DATA_LAV"_s, u"dd/mm/yyyy"_s);
    dafField(det, u"Field20"_s, {14173, 0, 729, 220}, u"KQ02_FATNUM"_s);
    dafField(det, u"Field21"_s, {14902, 0, 810, 220}, u"KQ02_FATDAT"_s, u"dd/mm/yyyy"_s);
    // The row number restarts with each price group, while the second counter goes on through the
    // whole invoice-to group. If an invoice-to customer has three pieces at one price and two at
    // another, the rows show 1, 2, 3, 1, 2.
    det.onFormat = [this] {
        ++m_pezzePrezzo;
        ++m_pezzeCliFatt;
        setText(u"NUMPEZ"_s, QString::number(m_pezzePrezzo));
    };

    Section &fp = addSection(SectionKind::GroupFooter, u"GroupFooterPrezzo"_s, p.altezzaPiedePrezzo);
    fp.addLine(u"Line7"_s, 0, 30, w, 30).lineStyle = Qt::DotLine;
    // As wide as the room before the article: the caption needs it all in bold.
    dafLabel(fp, u"Label22"_s, {2480, 90, 1134, 220}, u"Totale Articolo"_s, dafFont(8, true));
    dafField(fp, u"Field7"_s, {3614, 90, 1772, 220}, u"KQ01_ARTICOLO"_s, {}, dafFont(8, true));
    Field &f5 = dafField(fp, u"Field5"_s, {5386, 90, 1063, 220}, u"KQ02_MT_LORDI"_s, u"#,##0.0"_s, dafFont(8, true),
                         Align::Right);
    f5.summary = Summary::Sum;
    f5.summaryGroup = u"GroupHeaderArticolo"_s;
    // Metres no piece of the group has are no metres: empty, not 0,0 as if
    // measured, on every metre total of the pieces.
    f5.emptyWithoutNumbers = true;
    dafField(fp, u"Field14"_s, {6641, 90, 972, 220}, u"Prezzo"_s, u"#,##0.0000"_s, dafFont(8, true), Align::Right);
    Field &ia = dafField(fp, u"ImportoArt"_s, {8018, 90, 1053, 220}, u"Importo"_s, u"#,##00.00"_s, dafFont(8, true),
                         Align::Right);
    ia.summary = Summary::Sum;
    ia.summaryGroup = u"GroupHeaderArticolo"_s;
    dafField(fp, u"Field18"_s, {11906, 90, 647, 220}, {}, {}, dafFont(8, true), Align::Right);
    // At this point the counter holds the number of the last piece printed, which is the size of
    // the group. It is cleared after printing so that the next price starts again from 1.
    fp.onFormat = [this] {
        setText(u"Field18"_s, QString::number(m_pezzePrezzo));
        m_pezzePrezzo = 0;
    };

    Section &fa = addSection(SectionKind::GroupFooter, u"GroupFooterArticolo"_s, p.altezzaPiedeArticolo);
    fa.addLine(u"Line3"_s, 0, 100, w, 100);

    Section &fc = addSection(SectionKind::GroupFooter, u"GroupFooterCliFatt"_s, p.altezzaPiedeCliFatt);
    fc.canGrow = false;
    Shape &banda2 = fc.add<Shape>(u"Shape2"_s, {0, 60, w, 600});
    banda2.backColor = kDafGrigio;
    banda2.foreColor = kDafBordo;
    dafLabel(fc, u"Label30"_s, {638, 120, 750, 220}, u"Cod.Cli."_s, dafFont(8, true));
    dafField(fc, u"Field8"_s, {1417, 120, 700, 220}, u"KQ01_CLI_1"_s, {}, dafFont(8, true));
    dafLabel(fc, u"Label23"_s, {2480, 360, 2500, 220}, u"Totale Cliente da Fatturare"_s, dafFont(8, true));
    Field &f6 = dafField(fc, u"Field6"_s, {5021, 360, 1458, 220}, u"KQ02_MT_LORDI"_s, u"#,##0.0"_s, dafFont(8, true),
                         Align::Right);
    f6.summary = Summary::Sum;
    f6.summaryGroup = u"GroupHeaderCLIENTE"_s;
    f6.emptyWithoutNumbers = true;
    dafLabel(fc, u"Label26"_s, {6803, 120, 1300, 220}, u"Importo Tot."_s, dafFont(8, true));
    Field &ic = dafField(fc, u"ImportoArtFATTcli"_s, {7208, 360, 1863, 220}, u"Importo"_s, u"#,##0.00"_s,
                         dafFont(8, true), Align::Right);
    ic.summary = Summary::Sum;
    ic.summaryGroup = u"GroupHeaderCLIENTE"_s;
    dafLabel(fc, u"Label27"_s, {10934, 360, 1100, 220}, u"Numero Pezze"_s, dafFont(8, true));
    dafField(fc, u"Field19"_s, {12067, 360, 600, 220}, {}, {}, dafFont(8, true), Align::Right);
    // Prints the pieces of all the price groups of this invoice-to customer, 5 for groups of 3 and
    // 2, then clears both counters for the next one. The clearing has to follow setText, or the
    // footer would show 0.
    fc.onFormat = [this] {
        setText(u"Field19"_s, QString::number(m_pezzeCliFatt));
        m_pezzeCliFatt = 0;
        m_pezzePrezzo = 0;
    };

    addSection(SectionKind::GroupFooter, u"GroupFooterCliente"_s, 150);

    Section &fg = addSection(SectionKind::GroupFooter, u"GroupFooterGenerale"_s, p.altezzaPiedeGenerale);
    fg.newPageBefore = true;
    Shape &box = fg.add<Shape>(u"Shape3"_s, {4697, 243, 6075, 1134});
    box.foreColor = Qt::black;
    dafLabel(fg, u"Label25"_s, {4748, 283, 5900, 300}, u"Totale Generale Disposizione da fatturare      VISITA"_s,
             dafFont(10, true));
    dafLabel(fg, u"Label28"_s, {5426, 729, 3000, 280}, u"Totale Metri da fatturare"_s, dafFont(10, true));
    Field &f17 = dafField(fg, u"Field17"_s, {8585, 729, 1458, 280}, u"KQ02_MT_LORDI"_s, u"#,##0.0"_s,
                          dafFont(10, true), Align::Right);
    f17.summary = Summary::Sum;
    // The outermost group has no break field, so this sum covers every row of the report.
    f17.summaryGroup = u"GroupHeaderGenerale"_s;
    f17.emptyWithoutNumbers = true;
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 165);
}

void LayoutDaFatturare::decodificaCliFatt()
{
    // The code is read back from the field in the same band, so the name belongs to the code
    // printed beside it. A code that converts to 0, or a missing name service, leaves the name
    // blank instead of keeping that of the previous group.
    const qint64 codice = NullInValuta(DbValue(text(u"KQ01_CLI_1"_s))).toInteger();
    setText(u"DecodCliFatt"_s, codice != 0 && m_servizi.nomeCliente ? m_servizi.nomeCliente(codice) : QString());
}

// Each figure is written with its column's format and read back from that text, so later steps and
// totals work on what is printed: 100.04 visited metres count as 100.0. This makes the order
// binding: loaded and visited metres come before stock, stock before metres to invoice, and those
// before the amount.
void LayoutDaFatturare::formatDettaglio()
{
    const ProfiloDaFatturare &p = m_profilo;
    // The trimmed number is for the error message only. The services are asked with salvata, the
    // number as the row stores it.
    const QString w = text(u"KQ01_COD_NUMERO_KQ02"_s).trimmed();
    // As the row keeps it: a work order kept under both spellings has two
    // lines, each with its own figures.
    const QString salvata = testoComeSalvato(value(u"KQ01_COD_NUMERO_KQ02"_s));
    const std::optional<FigureDispoFatt> fig = m_servizi.figure ? m_servizi.figure(salvata) : std::nullopt;
    // Stops the print when there are no figures for the work order or no service to ask. Printing
    // zeros would look like a work order with nothing left to invoice.
    if (!fig)
        throw std::runtime_error(("metri della disposizione " + w + " non leggibili").toStdString());
    // Takes the format from the profile's column with the same field name, so a figure follows its
    // column definition in each list. A name not found among the columns is written with an empty
    // format.
    auto scrivi = [this, &p](const char *campo, Amount v) {
        QString formato;
        for (const ColonnaDaFatturare &c : p.colonne)
            if (qstrcmp(c.campo, campo) == 0)
                formato = QString::fromLatin1(c.formato);
        setText(QString::fromLatin1(campo), testoFigura(v, formato));
    };
    auto leggi = [this](const char *campo) { return valoreTesto(text(QString::fromLatin1(campo))); };

    scrivi("MTSCAR", fig->scaricati);
    scrivi("MTRIL", fig->visitati);
    if (p.colonneFattura)
        scrivi("MtFatturati", fig->fatturati);
    // The two piece counts follow different selections, and the profile says which one the list
    // shows. The alert band below also depends on the one chosen here.
    scrivi("NUMPEZ", Amount(p.pezzeDellaQueryFattura ? fig->pezzeQueryFattura : fig->pezzeNonFatturate));

    const QString stato = text(u"KQ01_STATO"_s);
    // Open in any letter case, as the invoicing form's state options select
    // it: an "a" another writer stored is no closed work order here either.
    const Amount giacenza = stato.trimmed().compare(u"A"_s, Qt::CaseInsensitive) == 0
                                ? leggi("KQ01_MT_CARICO") - fig->resi - leggi("MTSCAR")
                                : leggi("MTRIL") - leggi("MTSCAR");
    // With 500 metres loaded, 20 in resi and 300 unloaded, an open work order has 500 - 20 - 300 =
    // 180 in stock. For any other state the visited metres count instead of the loaded ones: 470
    // visited give 470 - 300 = 170, and resi plays no part.
    scrivi("MTGIAC", giacenza);

    if (p.colonneFattura) {
        const Amount ril = leggi("MTRIL");
        const Amount fatt = leggi("MtFatturati");
        // With 470 visited, 100 invoiced and 170 in stock, chkOpzNonCons gives 470 - 100 = 370
        // metres to invoice; without it the stock is left out too and 200 remain. When the
        // invoiced metres reach or exceed the visited ones, the row shows a plain 0.
        if (ril > fatt)
            scrivi("MTDAFATT", m_parametri.chkOpzNonCons ? ril - fatt : ril - fatt - leggi("MTGIAC"));
        else
            setText(u"MTDAFATT"_s, u"0"_s);
        // Uses the metres just written above, so price times metres can be checked on the printed
        // row: 2.5 times 200 gives 500.00.
        scrivi("TOTALE", leggi("Prezzo") * leggi("MTDAFATT"));
        const ContaProve prove = m_servizi.prove ? m_servizi.prove(salvata, m_parametri.saltaPrimaProva()) : ContaProve{};
        setText(u"TOTPROVE"_s, QString::number(prove.totale));
        setText(u"lblProve"_s, testoProve(prove));
        // These counters feed the test summary in the invoice-to footer and are added up kind by
        // kind. A new kind of test in ContaProve needs a line here as well, or the footer would
        // leave it out.
        m_proveCliFatt.totale += prove.totale;
        m_proveCliFatt.lavaggio += prove.lavaggio;
        m_proveCliFatt.stiro += prove.stiro;
        m_proveCliFatt.hoffman += prove.hoffman;
        m_proveCliFatt.spray += prove.spray;
        m_proveCliFatt.sfregamento += prove.sfregamento;
        m_proveCliFatt.solidita += prove.solidita;
        m_proveCliFatt.secco += prove.secco;
    } else {
        // Delivery notes: the grade to leave out as its number, "0" when
        // the box is empty or holds no number.
        setText(u"ElencoBolle"_s, m_servizi.bolle ? m_servizi.bolle(salvata, m_parametri.dataFine(),
                                                                    sceltaBolleDaFatturare(m_parametri))
                                                  : QString());
    }

    // The same printed figures go into both levels at once. Each footer clears just its own level,
    // so closing an article leaves the invoice-to total running.
    for (Totali *t : {&m_articolo, &m_cliFatt}) {
        t->ril += leggi("MTRIL");
        t->scar += leggi("MTSCAR");
        t->giac += leggi("MTGIAC");
        if (p.colonneFattura) {
            t->fatt += leggi("MtFatturati");
            t->dafatt += leggi("MTDAFATT");
            t->importo += leggi("TOTALE");
            t->prove += leggi("TOTPROVE");
            t->pezze += leggi("NUMPEZ");
        }
    }
    if (p.colonneFattura) {
        m_generaleDaFatt += leggi("MTDAFATT");
        m_generaleImporto += leggi("TOTALE");
    }
    // The alert band marks the state exactly as written.
    if (p.bandaAllerta)
        get(u"ShAlert"_s).visible = stato == u"A"_s || leggi("NUMPEZ").isZero();
}

void LayoutDaFatturare::piedeArticolo()
{
    auto scrivi = [this](const QString &campo, Amount v, const char *formato) {
        setText(campo, testoFigura(v, QString::fromLatin1(formato)));
    };
    // A reference, not a copy: clearing m_articolo also clears t, so azzera must stay after the
    // last total is written.
    const Totali &t = m_articolo;
    scrivi(u"CPTot1"_s, t.ril, "##,##0.0");
    scrivi(u"CPTot2"_s, t.scar, "##,##0.0");
    scrivi(u"CPTot3"_s, t.giac, "##,##0.0");
    if (m_profilo.colonneFattura) {
        scrivi(u"CPTot4"_s, t.fatt, "##,##0.0");
        scrivi(u"CPTot5"_s, t.dafatt, "##,##0.0");
        // Worked out from the summed amount and metres, never from the rows' prices, and "0" when
        // no metres are left to invoice.
        setText(u"CPTot6"_s, dafPrezzoMedio(t.importo, t.dafatt));
        scrivi(u"CPTot7"_s, t.importo, "##,##0.00");
        scrivi(u"CPTot8"_s, t.prove, "##,##0");
        scrivi(u"CPTot9"_s, t.pezze, "##,##0");
    }
    m_articolo.azzera();
}

void LayoutDaFatturare::piedeCliFatt()
{
    auto scrivi = [this](const QString &campo, Amount v, const char *formato) {
        setText(campo, testoFigura(v, QString::fromLatin1(formato)));
    };
    const Totali &t = m_cliFatt;
    scrivi(u"CTot1"_s, t.ril, "##,##0.0");
    scrivi(u"CTot2"_s, t.scar, "##,##0.0");
    scrivi(u"CTot3"_s, t.giac, "##,##0.0");
    if (m_profilo.colonneFattura) {
        scrivi(u"CTot4"_s, t.fatt, "##,##0.0");
        scrivi(u"CTot5"_s, t.dafatt, "##,##0.0");
        setText(u"CTot6"_s, dafPrezzoMedio(t.importo, t.dafatt));
        scrivi(u"CTot7"_s, t.importo, "##,##0.00");
        scrivi(u"CTot8"_s, t.prove, "##,##0");
        scrivi(u"CTot9"_s, t.pezze, "##,##0");
        // The test counters are kept for this level only, so they are printed and cleared here;
        // piedeArticolo prints just the number of tests.
        setText(u"lblTotProve"_s, testoProve(m_proveCliFatt));
        m_proveCliFatt = ContaProve{};
    }
    m_cliFatt.azzera();
}

void LayoutDaFatturare::piedeGenerale()
{
    setText(u"cgtot5"_s, testoFigura(m_generaleDaFatt, u"##,##0"_s));
    // The average uses the running totals themselves, not the whole numbers shown beside it, so
    // leaving out the decimals in cgtot5 and cgtot7 does not change it.
    setText(u"cgtot6"_s, dafPrezzoMedio(m_generaleImporto, m_generaleDaFatt));
    setText(u"cgtot7"_s, testoFigura(m_generaleImporto, u"##,##0"_s));
    m_generaleDaFatt = m_generaleImporto = Amount();
}

QString sceltaBolleDaFatturare(const ParametriStampeFatt &p)
{
    // Turns what was typed in the box into the text of a number. Both the advance reading in
    // stampaDaFatturare and the request made for each row go through here, so they ask for the
    // same grade in the same spelling.
    return regional::numberText(valoreTesto(p.txtCampo9));
}

std::unique_ptr<LayoutDaFatturare> creaLayoutDaFatturare(const QString &classe)
{
    const auto m = modelloDaFatturare(classe);
    // An unknown class name gives a null pointer, which the caller has to check. A layout returned
    // from here still has default parameters until imposta is called.
    if (!m)
        return nullptr;
    return std::make_unique<LayoutDaFatturare>(*m);
}

namespace {

RunResult dafErrore(const QString &messaggio)
{
    RunResult r;
    r.error = messaggio;
    return r;
}

// Rows of the to-invoice query's own shape: a work-order number on each,
// and the work order's loaded metres (which rows of single pieces lack).
bool dafUnaRigaPerDispo(const std::vector<Row> &righe)
{
    // An empty list passes, so a selection without rows goes on to the print. Repeated work-order
    // numbers pass as well, since each row is judged alone.
    for (const Row &r : righe) {
        // Checks that the column exists, not that it has a value: a work order with null loaded
        // metres is still accepted.
        if (!r.columns || r.columns->indexOf(u"MtCaricati"_s) < 0)
            return false;
        if (NullInTesto(r.value(u"KQ01_COD_NUMERO_KQ02"_s)).isEmpty())
            return false;
    }
    return true;
}

} // namespace

RunResult stampaDaFatturare(const StampaDaFatturare &stampa, OutputSink &sink, const QString &connection)
{
    // Without given rows, the other overload runs the query held in stampa.righe.
    return stampaDaFatturare(stampa, nullptr, sink, connection);
}

// Everything that can fail is read before the layout is built, and each failure returns an error
// with no preview shown. Rows passed in righeDate take the place of the query, but they go through
// the same checks, and the figures still come from the connection.
RunResult stampaDaFatturare(const StampaDaFatturare &stampa, std::unique_ptr<RowSource> righeDate, OutputSink &sink,
                            const QString &connection)
{
    const QString conn = connection.isEmpty() ? mainConnection() : connection;
    const ProfiloDaFatturare &p = profiloDaFatturare(stampa.modello);
    // The dates are checked before any database work. The end date is needed by every list with
    // figures per work order, while the start date matters only when chkSeleDataPez is on.
    if (p.figurePerRiga) {
        if (!stampa.parametri.dataFine().isValid())
            return dafErrore(u"La data \"fino al\" delle pezze lavorate non è una data valida."_s);
        if (stampa.parametri.chkSeleDataPez && !stampa.parametri.dataInizio().isValid())
            return dafErrore(u"La data \"Dal\" delle pezze lavorate non è una data valida."_s);
    }
    DataControl dc;
    dc.connectionString = conn;
    dc.source = stampa.righe.sql;
    dc.params = stampa.righe.params;
    dc.commandTimeout = 60000;
    // The rows first, so that the figures of all their work orders are
    // read together.
    RigheStampaFatt lette;
    // A failed read can arrive as an exception or as text already in lette.errore. Both end up in
    // that one field, so a single check afterwards covers them.
    try {
        std::unique_ptr<RowSource> src = righeDate ? std::move(righeDate) : sqlRows(dc);
        lette = leggiRigheStampaFatt(*src);
    } catch (const std::exception &e) {
        lette.errore = QString::fromStdString(e.what());
    }
    if (!lette.errore.isEmpty())
        return dafErrore(u"Errore nella lettura delle disposizioni da fatturare: "_s + lette.errore);
    // The figures are a work order's: rows grouped by article name none,
    // rows of single pieces would print their work order's on each piece.
    if (p.figurePerRiga && !dafUnaRigaPerDispo(lette.righe))
        return dafErrore(u"Le righe non sono una per disposizione: la stampa mostra i metri di ogni disposizione, "
                         "non per articolo (\"Raggruppa per Articolo\") né per pezza (\"dettaglio pezze\")."_s);
    const QStringList &dispo = lette.dispo;
    PrecalcoloStampeFatt letti;
    // The list of pieces skips this step, since its rows already carry their own metres and
    // amounts.
    if (p.figurePerRiga) {
        RichiestaFigureFatt richiesta;
        richiesta.parametri = stampa.parametri;
        richiesta.filtro = stampa.modello == ModelloDaFatturare::Ddt ? FiltroPezzeFatt::SenzaScelta
                                                                     : FiltroPezzeFatt::ConScelta;
        richiesta.condizionePezze = stampa.condizionePezze;
        EsitoFigureFatt esito = figureDispoFatt(conn, dispo, richiesta);
        if (!esito.ok)
            return dafErrore(esito.errore);
        letti.figure = std::move(esito.figure);
        letti.figureLette = true;
    }
    if (p.colonneFattura && p.figurePerRiga) {
        // The index is 1 when the first test is skipped and 0 when it counts. Only that slot is
        // filled, because formatDettaglio asks with the same saltaPrimaProva() value throughout
        // the run.
        const int senzaPrima = stampa.parametri.saltaPrimaProva() ? 1 : 0;
        letti.prove[senzaPrima] = LeggiProveDispo(dispo, senzaPrima, conn);
        // A failed read ends the print, because missing tests would otherwise look like work
        // orders that had none.
        if (!letti.prove[senzaPrima])
            return dafErrore(u"Errore nella lettura delle prove di laboratorio delle disposizioni."_s);
    }
    if (stampa.modello == ModelloDaFatturare::Ddt) {
        // Uses the same end date and grade as the request in formatDettaglio. If one of the two
        // calls changes, the other must follow.
        letti.bolle = BolleDaFatturareDispo(dispo, stampa.parametri.dataFine(),
                                            sceltaBolleDaFatturare(stampa.parametri), conn);
        if (!letti.bolle)
            return dafErrore(u"Errore nella lettura dei documenti di trasporto delle disposizioni."_s);
    }
    LayoutDaFatturare layout(stampa.modello);
    layout.dataControl = dc;
    // The figures read in advance are moved into the services here, and the rows into the run just
    // below, so letti and lette.righe must not be used afterwards.
    layout.imposta(stampa.parametri, serviziStampeFattDalDatabase(conn, std::move(letti)));
    RunResult esito = layout.run(righeInMemoriaFatt(std::move(lette.righe)));
    // The document comes from the local layout, so it is handed over before the function returns.
    // A failed run previews nothing, and the caller finds the reason in the returned result.
    if (esito.ok)
        sink.preview(layout.document());
    return esito;
}

} // namespace tz::reports::billing
