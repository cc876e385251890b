#include "mappa26.h"
#include "campisezione.h"

#include "core/convert.h"
#include "core/dizionario.h"
#include "core/formattazione.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/report/format.h"
#include "quality/clinorm.h"
#include "quality/scelta.h"
#include "quality/testi.h"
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

// Every field of the map is in Tahoma.
void m26Campi(Section &s, std::initializer_list<CampoSezione> campi)
{
    campiSezione(s, campi, u"Tahoma"_s);
}

// Captions the work-order header translates, in its order.
const char *const kM26Tradotte[] = {
    "Field5",  "Label2",  "Field58", "Field87", "Field4",  "Field88", "Field60", "Field62", "Field64", "Field66",
    "Field68", "Field89", "Field92", "Field101", "Field48", "Field90", "Field73", "Field77", "Field79", "Field81",
    "Field83", "Field91", "Field71", "Field102", "Field93", "Field95", "Field97", "Field99", "Field109", "Field94",
    "Field86"};
// A caption the piece block rewrites (point-based norms) and sets back,
// which the header does not translate: the defect total's.
const char *const kM26Riscritte[] = {"Field100"};

// The work-order captions that turn to yards, and the piece block's.
const char *const kM26YardeDispo[] = {"Field66", "Field68", "Field92", "Field89"};
const char *const kM26YardePezza[] = {"Field77", "Field79", "Field91"};

// The frame stands 40 twips further out than the usual 500: the bands are
// 10934 twips wide, more than A4 leaves inside a frame 500 twips in.
constexpr Tw kM26Rientro = 460;
constexpr Tw kM26CimaTesto = 5000;

const QString kM26Importo = u"##,##0.0"_s;

// The points rows' separators: lower end when the row shows, as laid out.
constexpr Tw kM26FondoPunti = 1150;
constexpr Tw kM26FondoConteggi = 992;

QString m26Importo(Amount v) { return rpt::formatValue(DbValue(v), kM26Importo); }

// "Yds." in place of the metre unit ("Mt." of the Italian captions).
QString m26Yarde(const QString &caption) { return didascaliaInYarde(caption); }

// A length in yards; a length never stored stays empty, not "0" yards.
QString m26InYarde(const QString &testo)
{
    return testo.trimmed().isEmpty() ? QString() : MetriInYarde(DbValue(testo));
}

Amount m26Numero(const QString &testo) { return NullInValuta(DbValue(testo)); }

QString m26Intero(double v) { return NullInTesto(DbValue(qint64(v))); }

} // namespace

ActDifeMAP::ActDifeMAP(ProfiloMappa profilo) : m_profilo(profilo)
{
    const bool punti = profilo != ProfiloMappa::Standard;
    const bool k = profilo == ProfiloMappa::PuntiK;
    caption = u"Stampa Mappatura Pezze"_s;
    page.leftMargin = 480;
    page.rightMargin = 484;
    page.topMargin = 567;
    page.bottomMargin = 567;

    Section &ph = addSection(rpt::SectionKind::PageHeader, u"PageHeader"_s, 1035);
    m26Campi(ph, {{"Field5", 0, 405, 10934, 324, "", "Stampa Mappatura Pezze", "", true, 12}});
    ph.addLine(u"Line2"_s, 0, 992, 10890, 992);
    rpt::Label &lingua = ph.addLabel(u"lblLingua"_s, {71, 709, 425, 212}, u"1"_s);
    lingua.visible = false;
    lingua.font.family = u"Tahoma"_s;

    Section &gd = addGroupHeader(u"GrpDispoHeader"_s, u"KQ01_COD_NUMERO_KQ02"_s, 3705);
    m26Campi(gd, {
        {"Field58", 142, 425, 1275, 284, "", "Cliente", "", true, 10},
        {"KQ01_coddes", 1417, 425, 9496, 425, "KQ01_coddes", "", "", true, 10},
        {"Field87", 142, 850, 1275, 284, "", "Ordine", "", true, 10},
        {"KQ01_ORDINE", 1417, 850, 6378, 284, "KQ01_ORDINE", "", "", true, 10},
        {"Field4", 142, 1276, 1275, 283, "", "Disposizione", "", true, 10},
        {"KQ01_COD_NUMERO_KQ02", 1417, 1276, 2835, 283, "KQ01_COD_NUMERO_KQ02", "", "", true, 10},
        {"Field88", 4394, 1276, 567, 283, "", "del", "", true, 10},
        {"KQ01_DATA", 4961, 1276, 2834, 283, "KQ01_DATA", "", "", true, 10, true},
        {"Field60", 142, 1701, 1275, 283, "", "Articolo", "", true, 10},
        {"KQ01_ARTICOLO", 992, 1701, 2835, 283, "KQ01_ARTICOLO", "", "", true, 10},
        {"Field62", 3969, 1701, 1417, 283, "", "Disegno", "", true, 10},
        {"Field63", 4961, 1701, 2834, 283, "KQ01_DISEGNO", "", "", true, 10},
        {"Field64", 7512, 1701, 850, 283, "", "Variante", "", true, 10},
        {"KQ01_COLORE", 8362, 1701, 2551, 283, "KQ01_COLORE", "", "", true, 10},
        {"Field66", 142, 2126, 1984, 283, "", "Mt.Totali Dichiarati", "", true, 10},
        {"KQ01_MT_CARICO", 1984, 2126, 1276, 283, "KQ01_MT_CARICO", "", "#,##0.0", true, 10},
        {"Field68", 3260, 2126, 2268, 283, "", "Mt.Totali Riscontrati", "", true, 10},
        {"MTRIL", 5386, 2126, 992, 283, "", "-", "#,##0.0", true, 10},
        // A caption with no figure after it.
        {"Field89", 6378, 2126, 1842, 283, "", "Mt.Totali Scartati", "", true, 10},
        {"Field92", 8646, 2126, 1842, 283, "", "Mt.Tot.Bonif.", "", true, 10},
        {"TotaleBonificoDispo", 9921, 2126, 851, 283, "", "", "#,##0.0", true, 10, true},
        {"lblyds", 213, 2551, 1204, 213, "KQ01_FLAG2", "", "", false, 10, true},
        {"lblcli", 1559, 2551, 1205, 213, "KQ01_CLIENTE", "", "", false, 10, true},
    });
    gd.addLine(u"Line3"_s, 0, 2835, 10913, 2835);
    m26Campi(gd, {
        {"Field101", 142, 2976, 1134, 284, "", "Note Dispo", "", true, 10},
        {"KQ01_NOTE", 1276, 2976, 9496, 284, "KQ01_NOTE", "", "", true, 10, true},
    });

    // A piece is its progressive under its own work-order number: two
    // pieces of one progressive in a row are two blocks, or the first would
    // go unprinted.
    aggiungiGruppoPezza(*this, u"GroupHeaderPEZZA"_s, 0);
    // One row per piece and nothing printed: the piece block is the footer.
    addSection(rpt::SectionKind::Detail, u"Detail"_s, 0);

    Section &fp = addSection(rpt::SectionKind::GroupFooter, u"GroupFooterPEZZA"_s, 4560);
    fp.add<rpt::Shape>(u"Shape3"_s, {0, 0, 10900, 243});
    m26Campi(fp, {
        {"fldpunti", 0, 0, 709, 425, "KQ02_LAVOR", "", "#,##0", false, 10, true},
        {"fldPT", 0, 0, 709, 283, "KQ11_CRITBON", "", "", false, 10, true},
        {"Field48", 142, 0, 2267, 283, "", "Pezza", "", true, 10, true},
        {"Field105", 1053, 0, 1458, 243, "KQ01_COD_NUMERO_KQ02", "", "", true, 10, true},
        {"Field110", 1134, 0, 1701, 283, "KQ02_NUM_PEZZA", "", "", false, 10, true},
        {"Field70", 2511, 0, 324, 243, "", "-", "", true, 10},
        {"Field104", 2754, 0, 972, 243, "KQ02_COD_PROG", "", "", true, 10, true},
        {"Field90", 3827, 0, 1701, 213, "", "Bagno", "", true, 10},
        {"Field107", 4697, 0, 1782, 243, "KQ02_BAGNO", "", "", true, 10, true},
        {"KQ02_NUM_PEZZA", 5386, 0, 1134, 283, "KQ02_NUM_PEZZA", "", "", false, 10, true},
        {"Field83", 6591, 0, 1417, 354, "", "Difettosità", "", true, 10},
        {"KQ02_PERCBON", 7775, 0, 729, 324, "KQ02_PERCBON", "", "#,##0.0", true, 10, true},
        {"Field85", 8504, 0, 243, 324, "", "%", "", true, 10},
    });
    rpt::Label &scelta = fp.addLabel(u"Label2"_s, {9000, 0, 992, 213}, u"Scelta"_s);
    scelta.font.family = u"Tahoma"_s;
    m26Campi(fp, {
        {"KQ02_SCELTA", 9962, 0, 729, 243, "KQ02_SCELTA", "", "", true, 10, true},
        {"Field71", 142, 243, 2267, 284, "", "Pezza for.:", "", true, 10},
        {"Field72", 2409, 243, 5811, 285, "KQ02_NUMPEZCLI", "", "", true, 10},
        {"Field73", 8220, 243, 993, 284, "", "Altezza", "", true, 10},
        {"KQ02_ALTEZZA_P", 9213, 243, 708, 284, "KQ02_ALTEZZA_P", "", "", true, 10, true},
        {"Field75", 9921, 243, 284, 284, "", "/", "", true, 10},
        {"Field76", 10205, 243, 708, 284, "KQ02_alttotril", "", "", true, 10, true},
        {"Field77", 142, 425, 1559, 425, "", "Mt.dichiarati", "", true, 10},
        {"Field78", 1488, 425, 1347, 284, "KQ02_MT_DICHIAR", "", "", true, 10, true},
        {"KQ02_MT_LORDI", 4535, 425, 1276, 425, "KQ02_MT_LORDI", "", "#,##0.00", true, 10, true},
        {"Field81", 5811, 425, 1276, 425, "", "Bonifico", "", true, 10},
        {"TotaleBonificoPezza", 6945, 425, 850, 284, "", "", "#,##0.0", true, 10, true},
        {"Field91", 7795, 425, 992, 425, "", "Mt.Netti", "", true, 10},
        {"MetriNetti", 8504, 425, 1134, 284, "", "Mt. Netti:", "", true, 10, true},
        {"Field102", 9780, 425, 425, 425, "", "Kg.:", "", true, 10},
        {"KQ02_PESO_NETTO", 10205, 425, 708, 425, "KQ02_PESO_NETTO", "", "#,##0.00", true, 10, true},
        {"KQ02_RAPPORTO", 10205, 425, 708, 425, "KQ02_RAPPORTO", "", "#,##0.00", false, 10, true},
        {"Field79", 2835, 445, 1700, 284, "", "Mt.rilevati", "", true, 10},
    });

    // The count row: caption and count of each size class, rules between them.
    struct M26Classe {
        const char *caption, *testo, *conteggio, *punti, *linea;
        Tw xCaption, wCaption, xConteggio, wConteggio, xPunti, wPunti, xLinea;
    };
    std::vector<M26Classe> classi;
    if (k)
        classi = {
            {"Field109", "1p", "lblTotDifP", "ptP", nullptr, 1843, 283, 2126, 496, 2126, 567, 0},
            {"Field95", "2p", "lblTotDifM", "ptM", "Line5", 2622, 284, 2906, 496, 2906, 566, 2622},
            {"Field97", "3p", "lblTotDifG", "ptG", "Line6", 3402, 283, 3685, 496, 3685, 567, 3402},
            {"Field115", "4p", "lblTotDifK", "ptK", "Line11", 4181, 284, 4465, 496, 4465, 566, 4181},
            {"Field99", "C", "lblTotDifC", "ptC", "Line10", 5102, 284, 5386, 496, 5386, 567, 5031},
            {"Field100", "Tot.", "lblTotDifTot", "ptt", "Line8", 5882, 425, 6307, 496, 6307, 567, 5882},
        };
    else
        classi = {
            {"Field109", "P", "lblTotDifP", "ptP", nullptr, 1843, 283, 2126, 567, 2126, 567, 0},
            {"Field95", "M", "lblTotDifM", "ptM", "Line5", 2693, 283, 2976, 567, 2976, 567, 2693},
            {"Field97", "G", "lblTotDifG", "ptG", "Line6", 3543, 284, 3827, 567, 3827, 567, 3543},
            {"Field99", "C", "lblTotDifC", "ptC", "Line7", 4394, 283, 4677, 709, 4677, 567, 4394},
            {"Field100", "Tot.", "lblTotDifTot", "ptt", "Line8", 5386, 425, 5811, 709, 5811, 567, 5386},
        };
    for (const M26Classe &c : classi) {
        m26Campi(fp, {{c.caption, c.xCaption, 709, c.wCaption, 283, "", c.testo, "", true, 10},
                      {c.conteggio, c.xConteggio, 709, c.wConteggio, 283, "", "0", "", true, 10, true}});
        if (c.linea)
            fp.addLine(QString::fromLatin1(c.linea), c.xLinea, 709, c.xLinea, 992);
    }
    const Tw xDensita = k ? 6945 : 6520;
    m26Campi(fp, {
        {"Field94", xDensita, 709, 1842, 283, "", "Tot.dif. su 100mt", "", true, 10},
        {"TotDif100", xDensita + 1842, 709, 567, 283, "", "0", "#,##0", true, 10, true},
    });
    fp.addLine(u"Line9"_s, k ? 6803 : 6520, 709, k ? 6803 : 6520, 992);
    if (k)
        fp.addLine(u"Line7"_s, 6803, 709, 6803, 992);
    m26Campi(fp, {
        {"Field114", 9496, 709, 709, 283, "", "Pann.:", "", true, 10},
        {"Field113", 10205, 709, 708, 283, "KQ02_PANNELLO", "", "", true, 10, true},
        {"Field93", 142, punti ? 700 : 729, 1913, punti ? 283 : 354, "", "Totale num.Difetti", "", true, 10},
    });
    if (punti) {
        m26Campi(fp, {{"ptd", 142, 921, 1913, 284, "", "Punti", "", true, 10}});
        for (const M26Classe &c : classi)
            m26Campi(fp, {{c.punti, c.xPunti, 921, c.wPunti, 213, "", "0", "", false, 10, true}});
    }
    const Tw yNote = punti ? 1134 : 992;
    const Tw hNote = punti ? 283 : 284;
    m26Campi(fp, {
        {"DifGen", 9354, 850, 709, 284, "KQ02_N_DIFETTI", "", "#,##0.0", false, 10, true},
        {"LungPezza", 9921, 850, 992, 284, "KQ02_MT_LORDI", "", "", false, 10, true},
        {"Field86", 142, yNote, 1559, hNote, "", "Note:", "", true, 10},
        {"lblCodDescr", 850, yNote, 9922, hNote, "", "", "", true, 8.5},
        {"KQ02_COMMENTO", 5811, 1134, 850, 283, "KQ02_COMMENTO", "", "", false, 10},
        {"KQ02_BAGNO", 7370, 1134, 425, 283, "KQ02_BAGNO", "", "", false, 10, true},
        {"DipoNum", 2693, 1276, 850, 283, "KQ01_COD_NUMERO_KQ02", "", "", false, 7, true},
        {"KQ02_COD_PROG", 3543, 1276, 1134, 283, "KQ02_COD_PROG", "", "", false, 7, true},
    });
    if (punti)
        get(u"fldpunti"_s).rect = {71, 354, 709, 426};
    fp.add<rpt::Picture>(u"Image1"_s, {283, 1417, 10489, 2600});
    m26Campi(fp, {
        {"VeroCodProg", 1559, 1417, 709, 284, "KQ02_COD_PROG", "", "", false, 10, true},
        {"AltPezza", 425, 3543, 992, 284, "", "AltPezza", "", false, 10, true},
        {"ALTFIT", 2126, 3543, 992, 284, "KQ01_ALTFIT", "", "", false, 10, true},
        {"ALTDIC", 3260, 3543, 992, 284, "KQ01_ALTEZZAUT", "", "", false, 10, true},
        {"txtlegenda", 142, 4110, 10630, 425, "", "Note Dispo", "", true, 6},
    });

    addSection(rpt::SectionKind::GroupFooter, u"GrpDispoFooter"_s, 0);

    Section &pf = addSection(rpt::SectionKind::PageFooter, u"PageFooter"_s, 855);
    pf.add<rpt::Shape>(u"Shape5"_s, {10, 0, 10880, 283});
    pf.addLine(u"Line1"_s, 0, 425, 10913, 425);
    for (auto [nome, x, w, testo] : {std::tuple{"lblPage", 8646, 850, "Pagina"}, {"lblOf", 9921, 425, "di"}}) {
        rpt::Label &l = pf.addLabel(QString::fromLatin1(nome), {x, 567, w, 283}, QString::fromLatin1(testo));
        l.font = rpt::FontSpec{u"Tahoma"_s, 8};
    }
    m26Campi(pf, {{"txtPage", 9496, 567, 425, 283, "", "", "", true, 8},
                  {"txtPages", 10346, 567, 426, 283, "", "", "", true, 8}});
    get<Field>(u"txtPage"_s).summary = rpt::Summary::PageNumber;
    get<Field>(u"txtPages"_s).summary = rpt::Summary::PageCount;

    for (const char *n : kM26Tradotte)
        m_captionBase.insert(QString::fromLatin1(n), text(QString::fromLatin1(n)));
    for (const char *n : kM26Riscritte)
        m_captionBase.insert(QString::fromLatin1(n), text(QString::fromLatin1(n)));

    aggiungiAttivazione([this] { attiva(); });
    ph.onFormat = [this] { testataPagina(); };
    gd.onFormat = [this] { testataDisposizione(); };
    fp.onFormat = [this] { piedePezza(); };
}

int ActDifeMAP::lingua() const { return NullInIntero(DbValue(text(u"lblLingua"_s).trimmed())); }

QString ActDifeMAP::tradotto(const QString &testo) const { return Traduci(int16_t(lingua()), testo); }

QString ActDifeMAP::testoBase(const QString &controllo) const { return tradotto(m_captionBase.value(controllo)); }

DbValue ActDifeMAP::scalare(const QString &sql, const Params &params)
{
    ++m_interrogazioni;
    const std::optional<DbValue> v = RitornoChecked(sql, params, dataControl.connectionString);
    if (!v)
        throw std::runtime_error("Lettura non riuscita: " + sql.toStdString());
    return *v;
}

bool ActDifeMAP::inYarde()
{
    if (text(u"lblyds"_s) == u"Y"_s)
        return true;
    // Only a code that names a customer has parameters: the row kept under
    // code 0 is nobody's.
    const QString cliente = text(u"lblcli"_s);
    auto it = m_yardeCliente.constFind(cliente);
    if (it == m_yardeCliente.cend()) {
        const int64_t codice = codiceDelCliente(cliente);
        bool yarde = false;
        if (codice > 0)
            yarde = NullInTesto(scalare(u"SELECT KQ12_Yard AS RITORNO FROM KQ12_CLINORM WHERE KQ12_CODCLI_KQ01 = ?"_s,
                                        {DbValue(Amount(static_cast<long long>(codice)))}))
                 == u"Y"_s;
        it = m_yardeCliente.insert(cliente, yarde);
    }
    return *it;
}

void ActDifeMAP::attiva()
{
    // The workplace's settings read once, for the binding and the blocks
    // alike. A zerirad.ini that cannot be read is no workplace without
    // settings: its pieces are not named by a numbering it may not use.
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        throw std::runtime_error("impossibile leggere " + QDir::toNativeSeparators(pathZeriradIni()).toStdString());
    m_generale = zerirad.value(u"Zerirad"_s, u"IdPezza"_s) == u"generale"_s;
    m_qvd = zerirad.value(u"Zerirad"_s, u"Qvd"_s) == u"O"_s;
    get<Field>(u"KQ02_COD_PROG"_s).dataField = colonnaNumeroPezza(m_generale);
    m_commento = get(u"lblCodDescr"_s).visible;
    m_dati.emplace(dataControl.connectionString);
    m_yardeCliente.clear();
    m_interrogazioni = 0;
}

int ActDifeMAP::interrogazioni() const
{
    return m_interrogazioni + (m_dati ? m_dati->interrogazioni() : 0);
}

void ActDifeMAP::testataPagina()
{
    const ModuloStampa m = modulo();
    disegnaCornice(*this, testoCorniceRiepilogo(VarianteCornice::ConCodice, testoPiedeStampa(), m), kM26Rientro,
                   kM26CimaTesto);
    setText(u"Field5"_s, testoBase(u"Field5"_s));
}

void ActDifeMAP::testataDisposizione()
{
    // Captions from their design texts at every work order: the yard
    // captions of an earlier work order never carry over.
    for (const char *n : kM26Tradotte)
        setText(QString::fromLatin1(n), testoBase(QString::fromLatin1(n)));

    // The work order as its row stores it, found under either spelling of
    // the code (the one blank an importer leaves after it, on its pieces and
    // defects too); of an order kept under both, its own rows.
    const DbValue stored = value(u"KQ01_COD_NUMERO_KQ02"_s);
    const QString codice = stored.isNull() ? text(u"KQ01_COD_NUMERO_KQ02"_s) : testoComeSalvato(stored);
    // Active defects none of which holds an allowance have none to total:
    // no allowance of 0, in metres or in yards.
    const DbValue bonifico = scalare(mappa::sqlBonificoDisposizione(), mappa::parametriBonificoDisposizione(codice));
    setText(u"TotaleBonificoDispo"_s, bonifico.isNull() ? QString() : m26Importo(NullInValuta(bonifico)));
    // An order none of whose pieces holds gross metres has measured
    // nothing: no measured 0, in metres or in yards.
    const DbValue misurati = scalare(mappa::sqlMetriDisposizione(), mappa::parametriMetriDisposizione(codice));
    setText(u"MTRIL"_s, misurati.isNull() ? QString() : m26Importo(NullInValuta(misurati)));

    if (inYarde()) {
        for (const char *n : kM26YardeDispo)
            setText(QString::fromLatin1(n), m26Yarde(text(QString::fromLatin1(n))));
        for (const char *n : {"KQ01_MT_CARICO", "MTRIL", "TotaleBonificoDispo"})
            setText(QString::fromLatin1(n), m26InYarde(text(QString::fromLatin1(n))));
    }
    for (const auto &[nome, valore] : {std::pair{"Field66", "KQ01_MT_CARICO"}, {"Field68", "MTRIL"},
                                       {"Field92", "TotaleBonificoDispo"}, {"Field101", "KQ01_NOTE"}})
        stringiDidascalia(*this, QString::fromLatin1(nome), QString::fromLatin1(valore), 10);
}

void ActDifeMAP::contaDifetti(const QString &dispo, int progressivo)
{
    // Every size's count and the allowance sum from the active rows the map
    // draws, read once per work order: no query per piece.
    int p = 0, m = 0, g = 0, kk = 0, c = 0, tot = 0;
    const std::vector<mappa::DifettoMappa> *righe = m_dati->difetti(dispo, progressivo);
    if (!righe)
        throw std::runtime_error("Lettura dei difetti della pezza non riuscita: " + m_dati->errore().toStdString());
    const bool classeK = m_profilo == ProfiloMappa::PuntiK;
    for (const mappa::DifettoMappa &r : *righe) {
        const QString dim = NullInTesto(r.dimensione);
        if (dim.compare(u"P"_s, Qt::CaseInsensitive) == 0)
            ++p;
        else if (dim.compare(u"M"_s, Qt::CaseInsensitive) == 0)
            ++m;
        else if (dim.compare(u"G"_s, Qt::CaseInsensitive) == 0)
            ++g;
        else if (classeK && dim.compare(u"K"_s, Qt::CaseInsensitive) == 0)
            ++kk;
        else if (dim == u"+"_s)
            ++c;
        // The total counts the letters of either case, as the classes do.
        const QString grande = dim.toUpper();
        if (grande == u"+"_s || grande == u"P"_s || grande == u"M"_s || grande == u"G"_s || grande == u"Z"_s
            || (classeK && grande == u"K"_s))
            ++tot;
    }
    setText(u"lblTotDifP"_s, QString::number(p));
    setText(u"lblTotDifM"_s, QString::number(m));
    setText(u"lblTotDifG"_s, QString::number(g));
    if (classeK)
        setText(u"lblTotDifK"_s, QString::number(kk));
    setText(u"lblTotDifC"_s, QString::number(c));
    setText(u"lblTotDifTot"_s, QString::number(tot));
    // Active defects none of which holds an allowance have none to total.
    const std::optional<Amount> bonifico = mappa::bonificoDellaPezza(*righe);
    setText(u"TotaleBonificoPezza"_s, bonifico ? m26Importo(*bonifico) : QString());
}

// The work order as the piece's row stores it, the importer's blank kept:
// of an order kept under both spellings, the piece's own.
QString ActDifeMAP::codicePezza() const
{
    const DbValue pezza = value(u"KQ02_COD_NUMERO_KQ01"_s);
    return codiceDellaChiave(pezza.isNull() ? text(u"KQ01_COD_NUMERO_KQ02"_s) : testoComeSalvato(pezza));
}

int ActDifeMAP::livelloAllerta()
{
    int livello = 0;
    if (!m_commento)
        return livello;
    const std::pair<const char16_t *, int> segni[] = {{u"(!!!)", 3}, {u"(!!)", 2}, {u"(!)", 1}};
    for (const auto &[segno, l] : segni) {
        const QString s = QString::fromUtf16(segno);
        const QString t = text(u"lblCodDescr"_s).trimmed();
        if (t.startsWith(s)) {
            setText(u"lblCodDescr"_s, t.mid(s.size()));
            livello = l;
        }
    }
    return livello;
}

void ActDifeMAP::disegna(int livello, int progressivo)
{
    mappa::PezzaMappa pezza;
    pezza.altPezza = DbValue(text(u"AltPezza"_s));
    pezza.lungPezza = value(u"KQ02_MT_LORDI"_s);
    pezza.lungPezzaTesto = text(u"LungPezza"_s);
    pezza.altFit = DbValue(text(u"ALTFIT"_s));
    pezza.altDic = DbValue(text(u"ALTDIC"_s));
    pezza.livelloAllerta = livello;
    pezza.lingua = text(u"lblLingua"_s).trimmed();
    mappa::MappaDisegnata disegno;
    // A piece without width or length gets no map: its block still prints.
    if (mappa::mappaDisegnabile(pezza)) {
        const mappa::CatalogoDifetti *catalogo = m_dati->catalogo();
        const std::vector<mappa::DifettoMappa> *righe =
            catalogo ? m_dati->difetti(codicePezza(), progressivo) : nullptr;
        if (!righe)
            throw std::runtime_error("Lettura dei difetti da disegnare non riuscita: " + m_dati->errore().toStdString());
        disegno = mappa::disegnaMappa(pezza, *righe, *catalogo);
    }
    rpt::Picture &immagine = get<rpt::Picture>(u"Image1"_s);
    mappa::consegnaMappa(disegno, immagine, nullptr, get(u"txtlegenda"_s));
    // The picture box prints the map at its own size, cut at the box (40
    // twips narrower than the map's surface, past the piece's end): the
    // map's texts keep their 7 points, its lines their twips.
    if (!immagine.drawing().empty())
        immagine.setDrawing({immagine.rect.width, immagine.rect.height}, immagine.drawing());
}

void ActDifeMAP::controllaScelta(int progressivo)
{
    if (nascondiAnomalieScelta())
        return;
    // From the row's own columns, each norm read once per run: no query per piece.
    const std::optional<QString> letta =
        m_dati->sceltaCalcolata([this](const QString &c) { return value(c); }, Amount(progressivo));
    if (!letta)
        throw std::runtime_error("Controllo della scelta non riuscito: " + m_dati->errore().toStdString());
    const Amount calcolata = NullInValuta(DbValue(*letta));
    const QString scelta = text(u"KQ02_SCELTA"_s);
    if (calcolata > Amount(0) && m26Numero(scelta) != calcolata)
        setText(u"KQ02_SCELTA"_s, scelta.trimmed() + u'*');
}

// The standard map: a norm grading by points prints the piece's points and
// their density in place of the defect total and its density.
void ActDifeMAP::puntiStandard(Amount metri)
{
    const int criterio = int(m26Numero(text(u"fldPT"_s).trimmed()).toInteger());
    const bool perPunti = m26Numero(text(u"fldPT"_s).trimmed()) == Amount(criterio) && criterio >= 4 && criterio <= 6;
    if (!perPunti) {
        setText(u"Field100"_s, m_captionBase.value(u"Field100"_s));
        setText(u"Field94"_s, testoBase(u"Field94"_s));
        return;
    }
    setText(u"Field100"_s, u"PT"_s);
    setText(u"lblTotDifTot"_s, text(u"fldpunti"_s));
    setText(u"Field94"_s, criterio == 5 ? u"Tot.PT su 100 mtq"_s : u"Tot.PT su 100 mt"_s);
    // Points never stored are no 0 points: the piece prints no density
    // rather than one that reads as a piece without points.
    if (text(u"lblTotDifTot"_s).trimmed().isEmpty()) {
        setText(u"TotDif100"_s, QString());
        return;
    }
    const Amount punti = m26Numero(text(u"lblTotDifTot"_s));
    setText(u"TotDif100"_s,
            metri.isZero() ? u"0"_s : m26Intero(std::nearbyint((punti * Amount(100)).toDouble() / metri.toDouble())));
    if (criterio == 5) {
        const Amount altezza = m26Numero(text(u"KQ02_ALTEZZA_P"_s));
        if (altezza.isZero() || metri.isZero())
            setText(u"TotDif100"_s, u"0"_s);
        else
            setText(u"TotDif100"_s, m26Intero(std::nearbyint((punti * Amount(10000)).toDouble()
                                                             / (metri * altezza).toDouble())));
    }
}

// The site's maps: the points row under the counts, the counts kept.
void ActDifeMAP::rigaPunti(Amount metri)
{
    const bool k = m_profilo == ProfiloMappa::PuntiK;
    const QString criterio = text(u"fldPT"_s).trimmed();
    const bool perPunti = criterio == u"4"_s || criterio == u"5"_s || criterio == u"6"_s;
    QStringList valori{u"ptP"_s, u"ptM"_s, u"ptG"_s, u"ptC"_s, u"ptt"_s};
    QStringList linee{u"Line5"_s, u"Line6"_s, u"Line7"_s, u"Line8"_s};
    if (k) {
        valori << u"ptK"_s;
        linee << u"Line9"_s << u"Line10"_s << u"Line11"_s;
    }
    get(u"ptd"_s).visible = true;
    for (const QString &v : valori)
        get(v).visible = perPunti;
    for (const QString &l : linee) {
        rpt::Control &linea = get(l);
        linea.rect.height = (perPunti ? kM26FondoPunti : kM26FondoConteggi) - linea.rect.top;
    }
    if (!perPunti)
        return;

    const Amount p = m26Numero(text(u"lblTotDifP"_s)), m = m26Numero(text(u"lblTotDifM"_s)),
                 g = m26Numero(text(u"lblTotDifG"_s)), c = m26Numero(text(u"lblTotDifC"_s));
    const Amount kk = k ? m26Numero(text(u"lblTotDifK"_s)) : Amount();
    const Amount pesati = p + Amount(2) * m + Amount(3) * g + Amount(4) * kk;
    const QString memorizzati = text(u"fldpunti"_s).trimmed();
    const QString totale = memorizzati.isEmpty() ? NullInTesto(DbValue(pesati + Amount(4) * c))
                                                 : NullInTesto(DbValue(m26Numero(memorizzati)));
    setText(u"ptt"_s, totale);
    setText(u"ptP"_s, text(u"lblTotDifP"_s).trimmed());
    setText(u"ptM"_s, NullInTesto(DbValue(Amount(2) * m)));
    setText(u"ptG"_s, NullInTesto(DbValue(Amount(3) * g)));
    if (k) {
        setText(u"ptK"_s, NullInTesto(DbValue(Amount(4) * kk)));
        // The "+" class takes what the stored points leave over the others.
        setText(u"ptC"_s, NullInTesto(DbValue(m26Numero(totale) - pesati)));
    } else {
        setText(u"ptC"_s, NullInTesto(DbValue(Amount(4) * c)));
    }
    // Rounded here, halves to even, where the plain density is cut down.
    const double difetti = m26Numero(text(u"lblTotDifTot"_s)).toDouble();
    setText(u"TotDif100"_s, metri.isZero() ? u"0"_s : m26Intero(std::nearbyint(100.0 * difetti / metri.toDouble())));
}

void ActDifeMAP::piedePezza()
{
    for (const char *n : {"Field104", "Field105", "Field70"})
        get(QString::fromLatin1(n)).visible = !m_generale;
    get(u"Field110"_s).visible = m_generale;
    if (m_qvd) {
        get(u"KQ02_PESO_NETTO"_s).visible = false;
        get(u"KQ02_RAPPORTO"_s).visible = true;
        setText(u"Field102"_s, u"Rap."_s);
    }

    setText(u"AltPezza"_s, m26Numero(text(u"KQ02_ALTEZZA_P"_s)) > Amount(0) ? text(u"KQ02_ALTEZZA_P"_s)
                                                                             : text(u"Field76"_s));

    // The piece's progressive, whatever number the block shows.
    const int progressivo = int(regional::leadingNumber(text(m_generale ? u"Field104"_s : u"KQ02_COD_PROG"_s)));
    const QString dispo = codicePezza();
    contaDifetti(dispo, progressivo);

    const Amount metri = m26Numero(text(u"KQ02_MT_LORDI"_s));
    // Gross metres never stored are no length of 0: they give no density
    // and no net metres, rather than figures taken off nothing.
    const bool lordiMemorizzati = !value(u"KQ02_MT_LORDI"_s).isNull();
    setText(u"TotDif100"_s, metri.isZero() ? u"0"_s
                                           : m26Intero(std::floor(regional::leadingNumber(text(u"lblTotDifTot"_s))
                                                                  / metri.toDouble() * 1000.0 / 10.0)));

    get(u"Field86"_s).visible = m_commento;
    get(u"lblCodDescr"_s).visible = m_commento;
    if (m_commento) {
        setText(u"lblCodDescr"_s,
                commentoDellaBanda(text(u"KQ02_COMMENTO"_s), lingua() - 1, dataControl.connectionString));
    }
    const int livello = livelloAllerta();

    // Net metres from the allowance as printed (one decimal); an allowance
    // nobody recorded takes nothing off that can be told.
    const bool bonificoMemorizzato = !text(u"TotaleBonificoPezza"_s).isEmpty();
    setText(u"MetriNetti"_s, lordiMemorizzati && bonificoMemorizzato
                                 ? m26Importo(metri - m26Numero(text(u"TotaleBonificoPezza"_s)))
                                 : QString());

    if (regional::leadingNumber(text(u"Field104"_s)) >= 9000)
        setText(u"AltPezza"_s, u"140"_s);

    disegna(livello, progressivo);
    controllaScelta(progressivo);

    if (m_profilo == ProfiloMappa::Standard)
        puntiStandard(metri);
    else
        rigaPunti(metri);
    if (!lordiMemorizzati)
        setText(u"TotDif100"_s, QString());

    for (const char *n : kM26YardePezza)
        setText(QString::fromLatin1(n), testoBase(QString::fromLatin1(n)));
    if (inYarde()) {
        for (const char *n : {"Field78", "KQ02_MT_LORDI", "TotaleBonificoPezza", "MetriNetti"})
            setText(QString::fromLatin1(n), m26InYarde(text(QString::fromLatin1(n))));
        for (const char *n : kM26YardePezza)
            setText(QString::fromLatin1(n), m26Yarde(text(QString::fromLatin1(n))));
    }
    // In the report's language each caption stays clear of its value.
    for (const auto &[nome, valore] : {std::pair{"Field90", "Field107"}, {"Field77", "Field78"}, {"Field93", "Field109"},
                                       {"Field79", "KQ02_MT_LORDI"}, {"Field81", "TotaleBonificoPezza"},
                                       {"Field91", "MetriNetti"}})
        stringiDidascalia(*this, QString::fromLatin1(nome), QString::fromLatin1(valore), 10);
}

void registerMappe26()
{
    FormRegistry &reg = FormRegistry::instance();
    reg.registerLayout(u"ActDifeMAP"_s, [] { return std::make_unique<ActDifeMAP>(); });
    reg.registerLayout(u"ActDifeMAPjy"_s, [] { return std::make_unique<ActDifeMAP>(ProfiloMappa::Punti); });
    reg.registerLayout(u"ActDifeMAPjyK"_s, [] { return std::make_unique<ActDifeMAP>(ProfiloMappa::PuntiK); });
}

} // namespace tz::reports
