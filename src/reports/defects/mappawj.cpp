#include "mappawj.h"
#include "campisezione.h"

#include "core/convert.h"
#include "core/dizionario.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/amount.h"
#include "platform/db/codicesalvato.h"
#include "platform/report/format.h"
#include "quality/scelta.h"
#include "reports/lists/cornice.h"

#include <QDir>
#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tz::reports {

namespace {

using rpt::Field;
using rpt::Section;
using rpt::Tw;

// The captions the work-order header translates, in its order. Field100
// is not among them: it is only ever "Tot." or the points' "PT".
const char *const kWjCaptions[] = {
    "Field5",  "Label2",  "Field58", "Field87", "Field4",   "Field88", "Field60", "Field62",
    "Field64", "Field66", "Field68", "Field89", "Field92",  "Field101", "Field48", "Field90",
    "Field73", "Field77", "Field79", "Field81", "Field83",  "Field91", "Field71", "Field102",
    "Field93", "Field95", "Field97", "Field99", "Field109", "Field94", "Field86"};

// The frame sits 460 twips inside the paper: the bands are 10913 wide from
// the left margin of 480, clear of it on both sides.
constexpr Tw kWjRientro = 460;
// The credit line starts clear of the header's logo.
constexpr Tw kWjCimaTesto = 5000;

QString wjImporto(Amount v, const char *formato) { return rpt::formatValue(DbValue(v), QString::fromLatin1(formato)); }

// A quotient rounded to a whole number, halves to the even neighbour.
QString wjIntero(double v) { return QString::number(static_cast<long long>(roundDecimal(v, 0, Rounding::HalfEven))); }

} // namespace

ActDifeMAPWJ::ActDifeMAPWJ(ProfiloMappaWJ profilo) : m_profilo(profilo)
{
    const bool comm = profilo == ProfiloMappaWJ::Commerciale;
    const bool retro = profilo == ProfiloMappaWJ::FronteRetro;
    caption = u"Mappatura Difetti"_s;
    page.leftMargin = 480;
    page.rightMargin = 513;
    page.topMargin = 567;
    page.bottomMargin = 567;
    dataControl.commandTimeout = 30;

    Section &ph = addSection(rpt::SectionKind::PageHeader, u"PageHeader"_s, 1215);
    if (!retro)
        ph.add<rpt::Picture>(u"Image2"_s, comm ? rpt::TwRect{113, 113, 2268, 964} : rpt::TwRect{142, 142, 2267, 992});
    // The title runs to the end of the rule, not past the frame.
    campiSezione(ph, {{"Field5", 142, 425, 10771, 284, "", "Stampa Mappatura Pezze", "", true, 0}});
    get(u"Field5"_s).align = rpt::Align::Center;
    ph.addLabel(u"lblLingua"_s, {71, 709, 425, 212}, u"1"_s).visible = false;
    ph.addLine(u"Line2"_s, 0, 1134, 10913, 1134);

    Section &gd = addGroupHeader(u"GrpDispoHeader"_s, u"KQ01_COD_NUMERO_KQ02"_s, 1440);
    campiSezione(gd, {
        {"Field58", 142, 0, 1275, 283, "", "Cliente", "", true, 0},
        {"KQ01_coddes", 1417, 0, 9496, 425, "KQ01_CODDES", "", "", true, 0},
        {"Field87", 142, 283, 1275, 283, "", "Ordine", "", true, 0},
        {"KQ01_ORDINE", 1417, 283, 6378, 283, "KQ01_ORDINE", "", "", true, 0},
        {"Field4", 3969, 283, 1275, 283, "", "Disposizione", "", true, 0},
        {"KQ01_COD_NUMERO_KQ02", 5244, 283, 2835, 283, "KQ01_COD_NUMERO_KQ02", "", "", true, 0},
        {"Field88", 7512, 283, 567, 283, "", "del", "", true, 0},
        {"KQ01_DATA", 8362, 283, 1843, 283, "KQ01_DATA", "", "", true, 0},
        {"Field60", 142, 567, 1275, 283, "", "Articolo", "", true, 0},
        {"KQ01_ARTICOLO", 992, 567, 2835, 283, "KQ01_ARTICOLO", "", "", true, 0},
        {"Field62", 3969, 567, 1417, 283, "", "Disegno", "", true, 0},
        {"Field63", 4961, 567, 2834, 283, "KQ01_DISEGNO", "", "", true, 0},
        {"Field64", 7512, 567, 850, 283, "", "Variante", "", true, 0},
        {"KQ01_COLORE", 8362, 567, 2551, 283, "KQ01_COLORE", "", "", true, 0},
        {"Field66", 142, 850, 1984, 284, "", "Mt.Totali Dichiarati", "", true, 0},
        {"KQ01_MT_CARICO", 1984, 850, 1276, 284, "KQ01_MT_CARICO", "", "#,##0.0", true, 0},
        {"Field68", 3260, 850, 2268, 284, "", "Mt.Totali Riscontrati", "", true, 0},
        {"MTRIL", 5386, 850, 992, 284, "", "-", "#,##0.0", true, 0},
        {"Field89", 6378, 850, 1842, 284, "", "Mt.Totali Scartati", "", true, 0},
        {"Field92", 8646, 850, 1842, 284, "", "Mt.Tot.Bonif.", "", true, 0},
        {"TotaleBonificoDispo", 9921, 850, 851, 284, "", "", "#,##0.0", true, 0},
        {"Field101", 142, 1134, 1134, 283, "", "Note Dispo", "", true, 0},
        {"KQ01_NOTE", 1276, 1134, 9496, 283, "KQ01_NOTE", "", "", true, 0},
    });
    gd.addLine(u"Line3"_s, 0, 1417, 10913, 1417);

    // A piece is its progressive under its own work-order number: two
    // pieces of one progressive in a row are two blocks, or the first would
    // go unprinted.
    aggiungiGruppoPezza(*this, u"GroupHeaderPEZZA"_s, 0);
    addSection(rpt::SectionKind::Detail, u"Detail"_s, 0);

    Section &gp = addSection(rpt::SectionKind::GroupFooter, u"GroupFooterPEZZA"_s, comm ? 3015 : retro ? 6015 : 3105);
    gp.add<rpt::Shape>(u"Shape3"_s, {0, 0, 10900, 243});
    campiSezione(gp, {
        {"Field48", 142, 0, 2267, 283, "", "Pezza", "", true, 10},
        {"Field110", 850, 0, Tw(retro ? 1418 : 1276), 283, "KQ02_NUM_PEZZA", "", "", false, 10},
        {"Field71", 2268, 0, 2267, 283, "", "Pz.Forn.", "", true, 10},
        {"Field72", 3118, 0, 2268, 283, "KQ02_NUMPEZCLI", "", "", true, 10},
        {"Field90", 4961, 0, 1700, 283, "", "Bagno", "", true, 10},
        {"Field107", 5669, 0, 567, 283, "KQ02_BAGNO", "", "", true, 10},
        {"Field83", 6236, 0, 1418, 283, "", "Difettosità", "", true, 10},
        {"KQ02_PERCBON", 7228, 0, 709, 283, "KQ02_PERCBON", "", "#,##0.0", true, 10},
        {"Field85", 7937, 0, 283, 283, "", "%", "", true, 10},
        {"Field73", 8220, 0, 993, 283, "", "Altezza", "", true, 10},
        {"KQ02_ALTEZZA_P", 9213, 0, 708, 283, "KQ02_ALTEZZA_P", "", "", true, 10},
        {"Field75", 9921, 0, 284, 283, "", "/", "", true, 10},
        {"Field76", 10205, 0, 708, 283, "KQ02_alttotril", "", "", true, 10},
    });
    gp.addLabel(u"Label2"_s, {425, 283, 992, 284}, u"Scelta"_s);
    campiSezione(gp, {
        {"KQ02_SCELTA", 425, 567, 992, 567, "KQ02_SCELTA", "", "", true, 18},
        {"Field77", 1843, 283, 1559, 426, "", "Mt.dic.", "", true, 10},
        {"Field78", 2551, 283, 1418, 284, "KQ02_MT_DICHIAR", "", "", true, 10},
        {"Field79", 3969, 283, 1700, 284, "", "Mt.rilevati", "", true, 10},
        {"KQ02_MT_LORDI", 4961, 283, 1275, 426, "KQ02_MT_LORDI", "", "#,##0.00", true, 10},
        {"Field81", 6236, 283, 1276, 426, "", "Bonifico", "", true, 10},
        {"TotaleBonificoPezza", 7087, 283, 850, 284, "", "", "#,##0.0", true, 10},
        {"Field91", 7937, 283, 992, 426, "", "Mt.Netti", "", true, 10},
        {"MetriNetti", 8646, 283, 1134, 284, "", "", "", true, 10},
        {"Field102", 9780, 283, 425, 426, "", "Kg.:", "", true, 10},
        {"KQ02_PESO_NETTO", 10205, 283, 708, 426, "KQ02_PESO_NETTO", "", "#,##0.00", true, 10},
        {"KQ02_RAPPORTO", 10205, 283, 708, 426, "KQ02_RAPPORTO", "", "#,##0.00", false, 10},
        {"Field109", 3402, 567, 283, 283, "", "P", "", true, 10},
        {"lblTotDifP", 3685, 567, 425, 283, "", "0", "", true, 10},
        {"Field95", 4110, 567, 284, 283, "", "M", "", true, 10},
        {"lblTotDifM", 4394, 567, 425, 283, "", "0", "", true, 10},
        {"Field97", 4819, 567, 283, 283, "", "G", "", true, 10},
        {"lblTotDifG", 5102, 567, 426, 283, "", "0", "", true, 10},
        {"Field99", 5528, 567, 283, 283, "", "C", "", true, 10},
        {"lblTotDifC", 5811, 567, 425, 283, "", "0", "", true, 10},
        {"Field100", 6236, 567, 425, 283, "", "Tot.", "", true, 10},
        {"lblTotDifTot", 6661, 567, 426, 283, "", "0", "", true, 10},
        {"Field93", 1843, 567, 1842, 425, "", "Num.Tot.Dif", "", true, 10},
        {"Field94", 7087, 567, 1842, 283, "", "Tot.dif. su 100mt", "", true, 10},
        {"TotDif100", 8929, 567, 567, 283, "", "0", "#,##0", true, 10},
        {"Field114", 9496, 567, 709, 283, "", "Pann.:", "", true, 10},
        {"Field113", 10205, 567, 708, 283, "KQ02_PANNELLO", "", "", true, 10},
    });
    for (auto [nome, x] : {std::pair{"Line5", 4110}, {"Line6", 4819}, {"Line7", 5528}, {"Line8", 6236}, {"Line9", 7087}})
        gp.addLine(QString::fromLatin1(nome), x, 567, x, 850);
    campiSezione(gp, {
        {"LungPezza", 9921, 709, 992, 283, "KQ02_MT_LORDI", "", "", false, 10},
        {"DifGen", 9354, 709, 709, 283, "KQ02_N_DIFETTI", "", "#,##0.0", false, 10},
        {"Field86", 1843, 850, 1559, 284, "", "Note:", "", true, 10},
        {"lblCodDescr", 2551, 850, 8362, 284, "", "", "", true, 8.5},
    });
    gp.add<rpt::Picture>(u"Image1"_s, retro ? rpt::TwRect{142, 1417, 10488, 2126} : rpt::TwRect{142, 1134, 10488, 1800});
    if (retro) {
        gp.addLabel(u"lverso1"_s, {142, 1205, 2126, 283}, u"Fronte:"_s);
        gp.addLabel(u"lverso2"_s, {71, 3543, 2268, 284}, u"Retro:"_s);
        gp.add<rpt::Picture>(u"Image3"_s, {142, 3756, 10488, 2126});
    }
    // Working fields below the map: shown ones print there.
    const Tw riga1 = retro ? 6307 : 4252, riga2 = retro ? 6732 : 4677;
    campiSezione(gp, {
        {"KQ02_COMMENTO", 5811, 1134, 850, 283, "KQ02_COMMENTO", "", "", false, 10},
        {"DipoNum", 2693, 1276, 850, 283, "KQ01_COD_NUMERO_KQ02", "", "", false, 7},
        {"KQ02_COD_PROG", 3543, 1276, 1134, 283, "KQ02_COD_PROG", "", "", false, 7},
        {"VeroCodProg", 1559, 1417, 709, 284, "KQ02_COD_PROG", "", "", false, 10},
        {"txtlegenda", 142, Tw(retro ? 5882 : 2976), 10630, 142, "", "", "", true, 6},
        {"KQ02_NUM_PEZZA", 4252, riga1, 1134, 283, "KQ02_NUM_PEZZA", "", "", false, 10},
        {"fldPT", 6803, riga1, 709, 283, "KQ11_critbon", "", "", false, 10},
        {"fldpunti", 7795, riga1, 709, 425, "KQ02_LAVOR", "", "#,##0", false, 10},
        {"AltPezza", 425, riga2, 992, 284, "", "", "", false, 10},
        {"ALTFIT", 2126, riga2, 992, 284, "KQ01_ALTFIT", "", "", false, 10},
        {"ALTDIC", 3260, riga2, 992, 284, "KQ01_ALTEZZAUT", "", "", false, 10},
        {"Field105", 3969, riga2, 1559, 284, "KQ01_COD_NUMERO_KQ02", "", "", false, 10},
        {"Field70", 5528, riga2, 283, 284, "", "-", "", false, 10},
        {"Field104", 5669, riga2, 992, 284, "KQ02_COD_PROG", "", "", false, 10},
    });
    if (comm) {
        setText(u"Field79"_s, u"Mt.ril."_s);
        setText(u"Field81"_s, u"Bon.Comm."_s);
        // The allowance is written with two decimals, as the metres it comes from.
        get<Field>(u"TotaleBonificoPezza"_s).outputFormat = u"#,##0.00"_s;
        campiSezione(gp, {
            {"Field106", 7583, 283, 992, 426, "", "Mt.Comm.", "", true, 10},
            {"MetriComm", 8575, 283, 992, 426, "KQ02_MTCOMME", "", "#,##0.00", true, 10},
        });
        for (auto [nome, x] : {std::pair{"Field77", 1488}, {"Field78", 2197}, {"Field79", 3047}, {"KQ02_MT_LORDI", 3614},
                               {"Field81", 5102}, {"TotaleBonificoPezza", 6165}, {"Field102", 9638},
                               {"KQ02_PESO_NETTO", 10134}, {"KQ02_RAPPORTO", 10134}})
            get(QString::fromLatin1(nome)).rect.left = x;
        get(u"Field78"_s).rect.width = 850;
        get(u"Field91"_s).rect = {6803, 921, 992, 426};
        get(u"MetriNetti"_s).rect = {7512, 921, 921, 284};
        for (const char *n : {"Field93", "Field109", "lblTotDifP", "Field95", "lblTotDifM", "Field97", "lblTotDifG",
                              "Field99", "lblTotDifC", "Field100", "lblTotDifTot", "Line5", "Line6", "Line7", "Line8",
                              "Line9", "Field94", "TotDif100", "Field114", "Field113", "DifGen", "LungPezza", "Field86",
                              "lblCodDescr"})
            get(QString::fromLatin1(n)).rect.left -= 354;
        get(u"Field105"_s).rect.left = 3756;
        get(u"Field105"_s).rect.top = 3685;
    }

    addSection(rpt::SectionKind::GroupFooter, u"GrpDispoFooter"_s, 0);

    Section &pf = addSection(rpt::SectionKind::PageFooter, u"PageFooter"_s, 300);
    pf.addLine(u"Line1"_s, 0, 0, 10913, 0);
    pf.addLabel(u"lblPage"_s, {8646, 0, 850, 283}, u"Pagina"_s);
    pf.addField(u"txtPage"_s, {9496, 0, 425, 283}).summary = rpt::Summary::PageNumber;
    pf.addLabel(u"lblOf"_s, {9921, 0, 425, 283}, u"di"_s);
    pf.addField(u"txtPages"_s, {10346, 0, 426, 283}).summary = rpt::Summary::PageCount;

    for (const char *n : kWjCaptions)
        m_captionBase.insert(QString::fromLatin1(n), text(QString::fromLatin1(n)));
    m_captionBase.insert(u"Field100"_s, text(u"Field100"_s));

    onActivate = [this] { attiva(); };
    ph.onFormat = [this] {
        const ModuloStampa m = modulo();
        disegnaCornice(*this, testoCodiceStampa(testoPiedeStampa(), m.codice.stampaCodice, m.codice.voceSelezionata),
                       kWjRientro, kWjCimaTesto);
        setText(u"Field5"_s, tradotto(text(u"Field5"_s)));
    };
    gd.onFormat = [this] { testataDisposizione(); };
    gp.onFormat = [this] { bloccoPezza(); };
}

int ActDifeMAPWJ::interrogazioni() const
{
    return m_interrogazioni + (m_dati ? m_dati->interrogazioni() : 0);
}

QString ActDifeMAPWJ::connessione() const { return dataControl.connectionString; }

DbValue ActDifeMAPWJ::campo(const QString &nome) const { return get<Field>(nome).value(); }

int ActDifeMAPWJ::lingua() const
{
    return int(NullInValuta(DbValue(text(u"lblLingua"_s).trimmed())).toInteger());
}

QString ActDifeMAPWJ::tradotto(const QString &testo) const { return Traduci(int16_t(lingua()), testo); }

// The work order's totals: a failed read stops the run rather than print
// zeros that read as real figures.
DbValue ActDifeMAPWJ::scalare(const QString &sql, const Params &params)
{
    ++m_interrogazioni;
    const std::optional<DbValue> v = RitornoChecked(sql, params, connessione());
    if (!v)
        throw std::runtime_error("Mappatura difetti: lettura non riuscita (" + sql.toStdString() + ")");
    return *v;
}

void ActDifeMAPWJ::attiva()
{
    m_dati.emplace(connessione());
    m_interrogazioni = 0;
    // The opener shows the comment line exactly when "Stampa: Commento" is ticked.
    m_stampaNote = get(u"Field86"_s).visible;
    // The workplace's settings hold for the whole run: read once, not per
    // piece, for the binding and the blocks alike. A zerirad.ini that cannot
    // be read is no workplace without settings: its pieces are not named by
    // a numbering it may not use.
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        throw std::runtime_error("Mappatura difetti: impossibile leggere "
                                 + QDir::toNativeSeparators(pathZeriradIni()).toStdString());
    m_generale = zerirad.value(u"Zerirad"_s, u"IdPezza"_s) == u"generale"_s;
    m_qvd = zerirad.value(u"Zerirad"_s, u"Qvd"_s) == u"O"_s;
    // The hidden piece field carries the global number where the workplace
    // names pieces so.
    get<Field>(u"KQ02_COD_PROG"_s).dataField = colonnaNumeroPezza(m_generale);
}

void ActDifeMAPWJ::testataDisposizione()
{
    // From the design captions every time: the points captions of a work
    // order graded by points never carry over to the next one.
    for (auto it = m_captionBase.constBegin(); it != m_captionBase.constEnd(); ++it)
        setText(it.key(), it.key() == u"Field100"_s ? it.value() : tradotto(it.value()));

    // The work order as its row stores it, found under either spelling of
    // the code (the one blank an importer leaves after it, on its pieces and
    // defects too); of an order kept under both, its own rows.
    const DbValue stored = value(u"KQ01_COD_NUMERO_KQ02"_s);
    const QString codice = stored.isNull() ? text(u"KQ01_COD_NUMERO_KQ02"_s) : testoComeSalvato(stored);
    // Active defects none of which holds an allowance have none to total.
    const DbValue bonifico = scalare(mappa::sqlBonificoDisposizione(), mappa::parametriBonificoDisposizione(codice));
    setText(u"TotaleBonificoDispo"_s, bonifico.isNull() ? QString() : wjImporto(NullInValuta(bonifico), "##,##0.0"));
    // An order none of whose pieces holds gross metres has measured nothing.
    const DbValue misurati = scalare(mappa::sqlMetriDisposizione(), mappa::parametriMetriDisposizione(codice));
    setText(u"MTRIL"_s, misurati.isNull() ? QString() : wjImporto(NullInValuta(misurati), "##,##0.0"));
    for (const auto &[nome, valore] : {std::pair{"Field66", "KQ01_MT_CARICO"}, {"Field68", "MTRIL"},
                                       {"Field92", "TotaleBonificoDispo"}, {"Field101", "KQ01_NOTE"}})
        stringiDidascalia(*this, QString::fromLatin1(nome), QString::fromLatin1(valore), 10);
}

void ActDifeMAPWJ::contaDifetti(const std::vector<mappa::DifettoMappa> &righe)
{
    // Size letters compare as their column does, without regard to case
    // and with a blank after them padded away: "p" counts with "P", in the
    // total too, as every other count of the defects reads it; "K" nowhere.
    int p = 0, m = 0, g = 0, c = 0, tot = 0;
    for (const mappa::DifettoMappa &r : righe) {
        const QString dim = codiceDigitato(testoComeSalvato(r.dimensione)).toUpper();
        if (dim == u"P"_s)
            ++p;
        else if (dim == u"M"_s)
            ++m;
        else if (dim == u"G"_s)
            ++g;
        if (dim == u"+"_s)
            ++c;
        if (dim == u"+"_s || dim == u"P"_s || dim == u"M"_s || dim == u"G"_s || dim == u"Z"_s)
            ++tot;
    }
    setText(u"lblTotDifP"_s, QString::number(p));
    setText(u"lblTotDifM"_s, QString::number(m));
    setText(u"lblTotDifG"_s, QString::number(g));
    setText(u"lblTotDifC"_s, QString::number(c));
    setText(u"lblTotDifTot"_s, QString::number(tot));
}

void ActDifeMAPWJ::bloccoPezza()
{
    const bool comm = m_profilo == ProfiloMappaWJ::Commerciale;

    // The piece's identification.
    for (const char *n : {"Field104", "Field105", "Field70"})
        get(QString::fromLatin1(n)).visible = !m_generale;
    get(u"Field110"_s).visible = m_generale;

    // Net weight, or the repeat where the workplace prints it instead.
    if (m_qvd) {
        get(u"KQ02_PESO_NETTO"_s).visible = false;
        get(u"KQ02_RAPPORTO"_s).visible = true;
        setText(u"Field102"_s, u"Rap."_s);
    }

    // The width the map is drawn for: the measured width, else the measured total width.
    DbValue larghezza = value(u"KQ02_ALTEZZA_P"_s);
    if (NullInValuta(larghezza) > Amount(0)) {
        setText(u"AltPezza"_s, text(u"KQ02_ALTEZZA_P"_s));
    } else {
        setText(u"AltPezza"_s, text(u"Field76"_s));
        larghezza = value(u"KQ02_alttotril"_s);
    }

    // The gross metres as the block prints them: the figures worked from
    // them agree with what stands beside them on the page.
    const Amount lordi = lordiStampati();
    // Gross metres never stored are no length of 0: no allowance, net
    // metres or density are taken from nothing.
    const bool lordiMemorizzati = !value(u"KQ02_MT_LORDI"_s).isNull();
    if (comm) {
        // The commercial allowance: what the commercial metres leave of the
        // gross. Commercial metres never stored (the field prints empty) are
        // no 0 metres: no allowance of the whole piece, no net metres of 0.
        const bool calcolabile = lordiMemorizzati && !text(u"MetriComm"_s).trimmed().isEmpty();
        setText(u"TotaleBonificoPezza"_s,
                calcolabile ? wjImporto(lordi - NullInValuta(DbValue(text(u"MetriComm"_s))), "##,##0.00")
                            : QString());
        setText(u"MetriNetti"_s,
                calcolabile ? wjImporto(lordi - NullInValuta(DbValue(text(u"TotaleBonificoPezza"_s))), "##,##0.00")
                            : QString());
    }

    // The work order as the piece's row stores it: of an order kept under
    // both spellings, the piece's own defects.
    const DbValue codicePezza = value(u"KQ02_COD_NUMERO_KQ01"_s);
    const QString dispo =
        codiceDellaChiave(codicePezza.isNull() ? text(u"DipoNum"_s) : testoComeSalvato(codicePezza));
    const int progressivo = NullInIntero(campo(u"VeroCodProg"_s));
    const std::vector<mappa::DifettoMappa> *righe = m_dati->difetti(dispo, progressivo);
    if (!righe)
        throw std::runtime_error("Mappatura difetti: lettura dei difetti della disposizione " + dispo.toStdString()
                                 + " non riuscita: " + m_dati->errore().toStdString());
    contaDifetti(*righe);

    const int totale = text(u"lblTotDifTot"_s).toInt();
    if (!lordiMemorizzati)
        setText(u"TotDif100"_s, QString());
    else if (lordi.isZero())
        setText(u"TotDif100"_s, u"0"_s);
    else
        setText(u"TotDif100"_s, QString::number(static_cast<long long>(
                                    std::floor(double(totale) / lordi.toDouble() * 1000.0 / 10.0))));

    // The comment, with the comment codes spelt out in the report language.
    get(u"Field86"_s).visible = m_stampaNote;
    get(u"lblCodDescr"_s).visible = m_stampaNote;
    if (m_stampaNote) {
        // A comment whose codes cannot be read would print without their
        // text, as if the piece had no such remark: the run stops.
        try {
            setText(u"lblCodDescr"_s, commentoDellaBanda(text(u"KQ02_COMMENTO"_s), lingua() - 1, connessione()));
        } catch (const std::runtime_error &e) {
            throw std::runtime_error(std::string("Mappatura difetti: ") + e.what());
        }
    }

    // A leading "(!)", "(!!)" or "(!!!)" of the comment is the piece's
    // alert level, shown as the map's shade and never printed.
    int livello = 0;
    for (auto [segno, n] : {std::pair{u"(!!!)"_s, 3}, {u"(!!)"_s, 2}, {u"(!)"_s, 1}}) {
        const QString t = text(u"lblCodDescr"_s).trimmed();
        if (t.startsWith(segno)) {
            livello = n;
            setText(u"lblCodDescr"_s, t.mid(segno.size()));
        }
    }

    if (!comm) {
        // Active defects none of which holds an allowance have none to
        // total, nor net metres that are the gross metres again.
        const std::optional<Amount> bonifico = mappa::bonificoDellaPezza(*righe);
        setText(u"TotaleBonificoPezza"_s, bonifico ? wjImporto(*bonifico, "##,##0.0") : QString());
        setText(u"MetriNetti"_s,
                lordiMemorizzati && bonifico
                    ? wjImporto(lordi - NullInValuta(DbValue(text(u"TotaleBonificoPezza"_s))), "##,##0.0")
                    : QString());
    }

    // A scrap piece is drawn for 140 cm whatever its measured width.
    const Amount numeroPezza = NullInValuta(campo(u"Field104"_s));
    if (numeroPezza >= Amount(9000)) {
        setText(u"AltPezza"_s, u"140"_s);
        larghezza = DbValue(140);
    }

    mappa::PezzaMappa pm;
    pm.altPezza = larghezza;
    pm.lungPezza = campo(u"LungPezza"_s);
    pm.lungPezzaTesto = text(u"LungPezza"_s);
    pm.altFit = campo(u"ALTFIT"_s);
    pm.altDic = campo(u"ALTDIC"_s);
    pm.livelloAllerta = livello;
    pm.lingua = text(u"lblLingua"_s);
    mappa::MappaDisegnata disegno;
    if (mappa::mappaDisegnabile(pm)) {
        const mappa::CatalogoDifetti *catalogo = m_dati->catalogo();
        if (!catalogo)
            throw std::runtime_error("Mappatura difetti: lettura della tabella dei difetti non riuscita: "
                                     + m_dati->errore().toStdString());
        disegno = m_profilo == ProfiloMappaWJ::FronteRetro ? mappa::disegnaMappaFronteRetro(pm, *righe, *catalogo)
                                                           : mappa::disegnaMappa(pm, *righe, *catalogo);
    }
    mappa::consegnaMappa(disegno, get<rpt::Picture>(u"Image1"_s), find<rpt::Picture>(u"Image3"_s),
                         get(u"txtlegenda"_s));

    segnoScelta(dispo, NullInValuta(campo(u"VeroCodProg"_s)));
    punti();
    // The points' density too.
    if (!lordiMemorizzati)
        setText(u"TotDif100"_s, QString());
    // In the report's language each caption stays clear of its value.
    for (const auto &[nome, valore] : {std::pair{"Field90", "Field107"}, {"Field77", "Field78"},
                                       {"Field79", "KQ02_MT_LORDI"}, {"Field81", "TotaleBonificoPezza"},
                                       {"Field91", "MetriNetti"}})
        stringiDidascalia(*this, QString::fromLatin1(nome), QString::fromLatin1(valore), 10);
}

void ActDifeMAPWJ::segnoScelta(const QString &dispo, Amount progressivo)
{
    if (nascondiAnomalieScelta())
        return;
    // The row carries the piece and its work order; each norm is read once per run.
    const std::optional<QString> calcolata =
        dispo.isEmpty() && !progressivoDiScarto(progressivo)
            ? QString()
            : m_dati->sceltaCalcolata([this](const QString &c) { return value(c); }, progressivo);
    if (!calcolata)
        throw std::runtime_error("Mappatura difetti: controllo della scelta non riuscito: "
                                 + m_dati->errore().toStdString());
    const Amount voto = NullInValuta(DbValue(*calcolata));
    const QString scelta = text(u"KQ02_SCELTA"_s);
    if (voto > Amount(0) && voto != NullInValuta(DbValue(scelta)))
        setText(u"KQ02_SCELTA"_s, scelta.trimmed() + u'*');
}

Amount ActDifeMAPWJ::lordiStampati() const
{
    return NullInValuta(DbValue(text(u"KQ02_MT_LORDI"_s)));
}

void ActDifeMAPWJ::punti()
{
    const Amount criterio = NullInValuta(DbValue(text(u"fldPT"_s).trimmed()));
    if (criterio != Amount(4) && criterio != Amount(5) && criterio != Amount(6))
        return;
    setText(u"Field100"_s, u"PT"_s);
    setText(u"lblTotDifTot"_s, text(u"fldpunti"_s));
    setText(u"Field94"_s, criterio == Amount(5) ? u"Tot.PT su 100 mtq"_s : u"Tot.PT su 100 mt"_s);
    // Points never stored are no 0 points: the piece prints no density
    // rather than one that reads as a piece without points.
    if (text(u"lblTotDifTot"_s).trimmed().isEmpty()) {
        setText(u"TotDif100"_s, QString());
        return;
    }
    const Amount punti = NullInValuta(DbValue(text(u"lblTotDifTot"_s)));
    const Amount lordi = lordiStampati();
    setText(u"TotDif100"_s, lordi.isZero() ? u"0"_s : wjIntero(100.0 * punti.toDouble() / lordi.toDouble()));
    if (criterio == Amount(5)) {
        // A width never measured is no width of 0: a density of 0 would
        // read as a piece without points.
        const DbValue misurata = value(u"KQ02_ALTEZZA_P"_s);
        const Amount altezza = NullInValuta(misurata);
        if (misurata.isNull())
            setText(u"TotDif100"_s, QString());
        else if (altezza.isZero() || lordi.isZero())
            setText(u"TotDif100"_s, u"0"_s);
        else
            setText(u"TotDif100"_s, wjIntero((Amount(10000) * punti).toDouble() / (lordi * altezza).toDouble()));
    }
}

void registerMappeWJ()
{
    FormRegistry &reg = FormRegistry::instance();
    reg.registerLayout(u"ActDifeMAPWJ"_s, [] { return std::make_unique<ActDifeMAPWJ>(); });
    reg.registerLayout(u"ActDifeMAPWJc"_s, [] { return std::make_unique<ActDifeMAPWJ>(ProfiloMappaWJ::Commerciale); });
    reg.registerLayout(u"ActDifeMAPWJr"_s, [] { return std::make_unique<ActDifeMAPWJ>(ProfiloMappaWJ::FronteRetro); });
}

} // namespace tz::reports
