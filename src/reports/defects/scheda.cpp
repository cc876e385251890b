#include "scheda.h"

#include "core/convert.h"
#include "core/dizionario.h"
#include "core/formattazione.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/report/format.h"
#include "platform/ui/prompt.h"
#include "quality/datidispo.h"
#include "quality/puntidifetti.h"
#include "quality/scelta.h"
#include "quality/testi.h"
#include "reports/lists/cornice.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tz::reports {

namespace {

using rpt::Field;
using rpt::Label;
using rpt::Section;
using rpt::Tw;

struct SchedaCampo {
    const char *nome;
    Tw x, y, w, h;
    const char *colonna;
    const char *testo;
    const char *formato;
    bool visibile;
};

void schedaCampi(Section &s, std::initializer_list<SchedaCampo> campi)
{
    for (const SchedaCampo &c : campi) {
        Field &f = s.addField(QString::fromLatin1(c.nome), {c.x, c.y, c.w, c.h}, QString::fromLatin1(c.colonna),
                              QString::fromLatin1(c.formato));
        if (*c.testo)
            f.setText(QString::fromUtf8(c.testo));
        f.visible = c.visibile;
    }
}

// Captions translated at every work order, in the order the header takes them.
const char *const kSchedaCaptions[] = {
    "Field5",  "Field58", "Field87", "Field4",  "Field88", "Field60",  "Field62", "Field64", "Field66", "Field68",
    "Field89", "Field92", "Field101", "Field111", "Field109", "Field48", "Field90", "Field73", "Field77", "Field79",
    "Field81", "Field83", "Field91",  "Label1",  "Field71",  "Field102", "Field93", "Field103", "Field95", "Field97",
    "Field99", "Field94", "Field86",  "Field30", "Field53",  "Field54",  "Field56", "Field100", "Field106"};

constexpr Tw kRientroCornice = 460;

const QString kFormatoMetri = u"##,##0.00"_s;

QString schedaImporto(Amount v) { return rpt::formatValue(DbValue(v), kFormatoMetri); }

// "Yds." in place of the first three characters ("Mt.").
QString schedaYarde(const QString &caption) { return u"Yds."_s + caption.mid(3); }

} // namespace

ActDIFE1::ActDIFE1(ProfiloScheda profilo)
    : m_profilo(profilo), m_componenti(profilo == ProfiloScheda::Base),
      m_righeInYarde(profilo == ProfiloScheda::Base || profilo == ProfiloScheda::Qvd),
      m_datiCliente(profilo == ProfiloScheda::Base || profilo == ProfiloScheda::Qvd
                    || profilo == ProfiloScheda::IdPezza),
      m_bonifico(profilo == ProfiloScheda::Commerciale ? u"txtBOn"_s : u"Field55"_s)
{
    const bool qvd = profilo == ProfiloScheda::Qvd;
    const bool idPezza = profilo == ProfiloScheda::IdPezza;
    const bool telaio = profilo == ProfiloScheda::Telaio;
    const bool fr = profilo == ProfiloScheda::FronteRetro;
    const bool comm = profilo == ProfiloScheda::Commerciale;
    caption = fr ? u"Dettaglio Difetti stampa 1 dritto\\rovescio"_s
                 : comm ? u"Dettaglio Difetti con metri commerciali"_s : u"Dettaglio Difetti stampa 1"_s;
    // The bands are 10942 twips wide, 36 more than A4 leaves inside a frame
    // 500 twips from the edges: the frame moves 40 twips out instead, so
    // that it never cuts through the rules and the right-hand figures.
    page.leftMargin = 480;
    page.rightMargin = 484;
    page.topMargin = 567;
    page.bottomMargin = 567;
    dataControl.commandTimeout = 30;

    Section &ph = addSection(rpt::SectionKind::PageHeader, u"PageHeader"_s, 1260);
    schedaCampi(ph, {{"Field5", 0, 405, 10934, 324, "", "Stampa Difetti", "", true}});
    ph.addLine(u"Line2"_s, 0, 1215, 10934, 1215);
    ph.addLabel(u"lblLingua"_s, {142, 709, 992, 425}, u"1"_s).visible = false;
    ph.addLabel(u"lblFileName"_s, {71, 71, 3260, 212}, QString()).visible = false;

    Section &gd = addGroupHeader(u"GrpDispoHeader"_s, u"KQ01_COD_NUMERO_KQ02"_s,
                                 qvd ? 1995 : idPezza ? 2220 : telaio || fr ? 1980 : comm ? 2010 : 1935);
    gd.add<rpt::Shape>(u"Shape4"_s, {0, 0, 10913, 1701});
    schedaCampi(gd, {
        {"Field4", 81, 486, 1377, 324, "", "Disposizione", "", true},
        {"KQ01_COD_NUMERO_KQ02", 1458, 486, 2834, 324, "KQ01_COD_NUMERO_KQ02", "", "", true},
        {"Field58", 81, 0, 1377, 243, "", "Cliente", "", true},
        {"KQ01_coddes", 1417, 0, 9355, 283, "KQ01_coddes", "", "", true},
        {"Field60", 81, 810, 1377, 243, "", "Articolo", "", true},
        {"KQ01_ARTICOLO", 1053, 810, 2835, 243, "KQ01_ARTICOLO", "", "", true},
        {"Field62", 3969, 810, 1376, 324, "", "Disegno", "", true},
        {"Field63", 5021, 810, 2835, 324, "KQ01_DISEGNO", "", "", true},
        {"Field64", 7451, 810, 972, 324, "", "Variante", "", true},
        {"KQ01_COLORE", 8423, 810, 2511, 324, "KQ01_COLORE", "", "", true},
        {"Field66", 142, 1134, 1984, 283, "", "Mt.Totali Dichiarati", "", true},
        {"KQ01_MT_CARICO", 2126, 1134, 992, 283, "KQ01_MT_CARICO", "", "#,##0.00", true},
        {"Field68", 3969, 1134, 2692, 283, "", "Mt.Totali Riscontrati", "", true},
        {"MTRIL", 6661, 1134, 851, 283, "", "-", "#,##0.00", true},
    });
    gd.addLine(u"Line3"_s, 0, 1701, 10913, 1701);
    schedaCampi(gd, {
        {"Field87", 81, 243, 1377, 243, "", "Ordine", "", true},
        {"KQ01_ORDINE", 1458, 243, 2834, 243, "KQ01_ORDINE", "", "", true},
        {"Field88", 4373, 486, 648, 324, "", "del", "", true},
        {"KQ01_DATA", 5021, 486, 2835, 324, "KQ01_DATA", "", "", true},
        {"Field89", 3969, 1417, 2692, 284, "", "Mt.Totali Scartati", "", true},
        {"Field92", 7512, 1134, 2693, 283, "", "Mt.Tot.Bonif.", "", true},
        {"Field101", 142, 1701, 1134, 283, "", "Note Dispo", "", true},
        {"KQ01_NOTE", 1276, 1701, 9496, 283, "KQ01_NOTE", "", "", true},
        {"TotaleBonificoDispo", 10205, 1134, 708, 283, "", "", "#,##0.00", true},
        {"MTSCART", 6661, 1417, 851, 284, "", "-", "#,##0.00", true},
        {"Field108", 7451, 1417, 1559, 284, "", "Mt.Commerciali", "", true},
        {"MTCOMM", 9071, 1417, 850, 284, "", "-", "#,##0.00", true},
    });
    if (m_datiCliente)
        schedaCampi(gd, {
            {"dimdg", 6661, 1701, 638, 212, "", "", "", false},
            {"kq01_norma", 5457, 142, 2834, 212, "KQ01_NORMA", "", "", false},
            {"lblqvd", 1843, 2126, 637, 213, "", "", "", false},
            {"lblyds", 213, 1417, 1204, 213, "KQ01_FLAG2", "", "", false},
            {"lblcli", 1559, 1417, 1205, 213, "KQ01_CLIENTE", "", "", false},
        });
    if (m_datiCliente && !qvd)
        schedaCampi(gd, {{"TCliente", 142, 709, 1275, 283, "KQ01_cliente", "", "", false}});
    if (idPezza) {
        schedaCampi(gd, {
            {"Field115", 71, 1063, 1417, 283, "", "Art.Cli.", "", true},
            {"Field116", 1063, 1063, 2835, 283, "KQ01_CLI_ARTIC", "", "", true},
            {"FldPTBagno", 142, 1630, 1417, 283, "", "Dett.PT:", "", false},
            {"FldPTBagno1", 921, 1630, 3048, 283, "KQ01_CLI_ARTIC", "", "", false},
            {"RD5", 5031, 283, 5741, 284, "KQ01_RD5", "", "", false},
        });
        get(u"Shape4"_s).rect.height = 1984;
        get(u"Line3"_s).rect.top = 1984;
        for (const char *n : {"Field66", "KQ01_MT_CARICO", "Field68", "MTRIL", "Field92", "TotaleBonificoDispo"})
            get(QString::fromLatin1(n)).rect.top = 1346;
        for (const char *n : {"Field89", "MTSCART", "Field108", "MTCOMM"})
            get(QString::fromLatin1(n)).rect.top = 1630;
        get(u"Field108"_s).rect.left = 7512;
        get(u"Field101"_s).rect.top = 1984;
        get(u"KQ01_NOTE"_s).rect.top = 1984;
        get(u"lblyds"_s).rect = {6520, 1205, 1204, 213};
        get(u"lblcli"_s).rect = {7795, 1205, 1205, 213};
        get(u"lblqvd"_s).rect.top = 2268;
        get(u"TCliente"_s).rect.left = 5031;
        get(u"TCliente"_s).rect.top = 850;
    }

    if (comm) {
        // The commercial totals take shorter captions and move left.
        const std::pair<const char *, rpt::TwRect> spostati[] = {
            {"Field66", {142, 1134, 1417, 283}},  {"KQ01_MT_CARICO", {1559, 1134, 992, 283}},
            {"Field68", {4252, 1134, 1417, 283}}, {"MTRIL", {5669, 1134, 851, 283}},
            {"Field92", {7451, 1134, 1843, 283}}, {"TotaleBonificoDispo", {9071, 1134, 709, 283}},
            {"Field89", {4252, 1417, 1559, 284}}, {"MTSCART", {5811, 1417, 850, 284}},
        };
        for (const auto &[nome, rect] : spostati)
            get(QString::fromLatin1(nome)).rect = rect;
        setText(u"Field68"_s, u"Mt.Totali Risc."_s);
        setText(u"Field92"_s, u"Tot.Bonif.Comm."_s);
        setText(u"Field101"_s, u"Note Dispo:"_s);
        schedaCampi(gd, {{"fldpunti", 2976, 1559, 709, 284, "KQ02_LAVOR", "", "#,##0", false}});
    }

    Section &gp = addGroupHeader(u"GroupHeaderPEZZA"_s, u"KQ02_COD_PROG"_s,
                                 qvd ? 1830 : telaio ? 2265 : fr ? 2550 : comm ? 1590 : 1890);
    gp.add<rpt::Shape>(u"Shape3"_s, {0, 0, 10853, 243}).backColor = QColor(224, 224, 224);
    schedaCampi(gp, {
        {"Field30", 1134, 1377, 2511, 324, "", "Descrizione Difetto", "", true},
        {"KQ02_COD_PROG", 2754, 0, 972, 243, "KQ02_COD_PROG", "", "", true},
        {"Field48", 142, 0, 2267, 283, "", "Pezza", "", true},
        {"Field53", 5102, 1417, 922, 355, "", "Inizio ", "", true},
        {"Field54", 6307, 1417, 992, 355, "", "Fine ", "", true},
        {"Field56", 7583, 1417, 992, 355, "", "Bonifico ", "", true},
        {"DipoNum", 1053, 0, 1458, 243, "KQ01_COD_NUMERO_KQ02", "", "", true},
        {"Field70", 2511, 0, 324, 243, "", "-", "", true},
        {"Field71", 142, 243, 2267, 284, "", "Pezza for.:", "", true},
        {"Field72", 2409, 243, 5811, 284, "KQ02_NUMPEZCLI", "", "", true},
        {"Field73", 8220, 243, 993, 284, "", "Altezza", "", true},
        {"Field75", 9921, 243, 284, 284, "", "/", "", true},
        {"Field76", 10205, 243, 708, 284, "KQ02_alttotril", "", "", true},
        {"Field77", 142, 490, 1559, 425, "", "Mt.dichiarati", "", true},
        {"Field78", 1488, 490, 921, 354, "KQ02_MT_DICHIAR", "", "", true},
        {"Field79", 2409, 490, 1985, 425, "", "Mt.rilevati", "", true},
        // Ends where "Bonifico" begins: thousands of metres stay clear of the
        // caption after the value, and the value of "Yds.rilevati" before it.
        {"KQ02_MT_LORDI", 3500, 490, 894, 425, "KQ02_MT_LORDI", "", "#,##0.00", true},
        {"Field81", 4394, 490, 1559, 425, "", "Bonifico", "", true},
        // The commercial sheet computes its allowance; the stored one stays apart.
        {"TotaleBonificoPezza", 5400, 490, 708, 425, comm ? "" : "KQ02_BONIFICO", "", "#,##0.00", true},
        {"Field83", 6591, 0, 1417, 354, "", "Difettosità", "", true},
        {"KQ02_PERCBON", 7654, 0, 708, 283, "KQ02_PERCBON", "", "#,##0.0", true},
        {"Field86", 142, 992, 1559, 284, "", "Note:", "", true},
        {"KQ02_COMMENTO", 0, 1276, 850, 425, "KQ02_COMMENTO", "", "", false},
        {"KQ02_ALTEZZA_P", 9213, 243, 708, 284, "KQ02_ALTEZZA_P", "", "", true},
    });
    gp.addLabel(u"lblCodDescr"_s, {1134, 992, 5669, 425}, u"-"_s);
    schedaCampi(gp, {{"KQ02_SCELTA", 9962, 0, 729, 243, "KQ02_SCELTA", "", "", true}});
    gp.addLabel(u"Label1"_s, {9000, 0, 992, 213}, u"Scelta"_s);
    schedaCampi(gp, {
        {"Field90", 3827, 0, 1701, 213, "", "Bagno", "", true},
        {"KQ02_BAGNO", 4697, 0, 1782, 243, "KQ02_BAGNO", "", "", true},
        {"Field91", 5953, 490, 992, 425, "", "Mt.Netti", "", true},
        {"MetriNetti", 6945, 490, 992, 425, "", "Mt. Netti", "", true},
        {"Field93", 142, 729, 1913, 354, "", "Totale num.Difetti", "", true},
        {"Field94", 5750, 729, 1863, 324, "", "Tot.dif. su 100mt", "", true},
    });
    gp.addLine(u"Line4"_s, 0, 1377, 10934, 1377);
    schedaCampi(gp, {
        {"lblTotDifP", 1984, 729, 425, 283, "", "0", "", true},
        {"Field95", 2430, 729, 243, 324, "", "M", "", true},
        {"lblTotDifM", 2693, 729, 425, 283, "", "0", "", true},
        {"Field97", 3118, 729, 284, 283, "", "G", "", true},
        {"lblTotDifG", 3402, 729, 425, 283, "", "0", "", true},
        {"Field99", 3827, 729, 283, 283, "", "C", "", true},
        {"lblTotDifC", 4110, 729, 567, 283, "", "0", "", true},
        {"Field100", 4677, 729, 425, 283, "", "Tot.", "", true},
        {"lblTotDifTot", 5102, 729, 567, 283, "", "0", "", true},
        // Written by the piece header only, as the density's own text (one
        // decimal in Qvd mode): no output format to round it again. Clear of
        // its caption in yards too ("Tot.dif. su 100Yds.").
        {"TotDif100", 7540, 729, 1460, 283, "", "0", "", true},
        {"KQ02_PESO_NETTO", 10205, 490, 708, 425, "KQ02_PESO_NETTO", "", "#,##0.00", true},
        {"Field102", 9780, 490, 425, 425, "", "Kg.:", "", true},
        {"Field103", 1843, 729, 212, 283, "", "P", "", true},
    });
    for (auto [nome, x] : {std::pair{"Line5", 2409}, {"Line6", 3118}, {"Line7", 3827}, {"Line8", 4677}, {"Line9", 5669}})
        gp.addLine(QString::fromLatin1(nome), x, 709, x, 992);
    schedaCampi(gp, {
        {"KQ02_NUM_PEZZA", 992, 0, 2835, 283, "KQ02_NUM_PEZZA", "", "", true},
        {"DifGen", 7441, 213, 709, 283, "KQ02_N_DIFETTI", "", "#,##0.0", false},
        {"Field105", 8362, 0, 567, 283, "", "%", "", true},
        {"Field106", 7937, 490, 992, 425, "", "Mt.Comm.", "", true},
        {comm ? "MetriComm" : "Field107", 8929, 490, 992, 425, "KQ02_MTCOMME", "", "#,##0.00", true},
        {"fldPT", 2693, 992, 709, 284, "KQ11_CRITBON", "", "", false},
    });
    if (!comm)
        schedaCampi(gp, {
            {"Field109", 6236, 1063, 1843, 283, "", "Pezza for.:", "", false},
            {"Field110", 8079, 1063, 2834, 283, "KQ02_NUMPEZCLI", "", "", false},
            {"Field111", 142, 243, 2267, 284, "", "Rapporto:", "", true},
            {"Field112", 2409, 243, 5811, 284, "KQ02_RAPPORTO", "", "", true},
            {"Field113", 10063, 729, 709, 426, "KQ02_PANNELLO", "", "", true},
            {"Field114", 9354, 780, 709, 425, "", "Pann.:", "", true},
            {"fldpunti", 2409, 709, 709, 425, "KQ02_LAVOR", "", "#,##0", false},
        });
    if (m_datiCliente)
        schedaCampi(gp, {{"DIFCONT", 142, 850, 567, 284, "", "0", "", false}});
    if (telaio) {
        // The weaving data, under Italian captions.
        schedaCampi(gp, {
            {"Field115", 142, 1134, 1559, 283, "", "Tessitura:", "", true},
            {"Field116", 1417, 1134, 2126, 283, "KQ02_tessitura", "", "", true},
            {"Field117", 3685, 1134, 1559, 283, "", "Telaio:", "", true},
            {"Field118", 4535, 1134, 1701, 283, "KQ02_TELAIO", "", "", true},
            {"Field119", 6520, 1134, 1559, 283, "", "Pezza tessitura:", "", true},
            {"Field120", 8079, 1134, 2693, 283, "KQ02_PZTESSI", "", "", true},
        });
        const std::pair<const char *, rpt::TwRect> spostati[] = {
            {"Field30", {1134, 1984, 2551, 284}}, {"Field53", {5102, 1984, 992, 284}},
            {"Field54", {6236, 1984, 992, 284}},  {"Field56", {7654, 1984, 992, 284}},
            {"Line4", {0, 1984, 10913, 0}},       {"Field86", {142, 1417, 1559, 284}},
            {"lblCodDescr", {1134, 1417, 5669, 426}}, {"KQ02_COMMENTO", {0, 1843, 850, 425}},
            {"Field109", {6236, 1417, 1843, 284}}, {"Field110", {8079, 1417, 2834, 284}},
            {"KQ02_NUM_PEZZA", {2835, 0, 1134, 283}}, {"DifGen", {9354, 850, 709, 284}},
            {"fldPT", {2409, 1559, 709, 284}},    {"TotDif100", {7654, 729, 566, 283}},
            {"Field114", {9354, 729, 709, 426}},
        };
        for (const auto &[nome, rect] : spostati)
            get(QString::fromLatin1(nome)).rect = rect;
    }
    if (qvd) {
        // The panel and garment counts, as recorded, under Italian captions.
        schedaCampi(gp, {
            {"Field129", 135, 990, 1560, 420, "", "Pannelli:", "", true},
            {"Field130", 1134, 992, 921, 354, "KQ02_PANNELLO", "", "", true},
            {"Field131", 2339, 992, 1559, 425, "", "Pan.Dif.:", "", true},
            {"Field132", 3331, 992, 921, 354, "KQ02_PAN1", "", "", true},
            {"Field133", 4465, 992, 1559, 425, "", "Capi:", "", true},
            {"Field134", 5102, 992, 922, 354, "KQ02_RP2", "", "", true},
            {"Field135", 6236, 992, 1559, 425, "", "Capi Dif.:", "", true},
            {"Field136", 7228, 992, 922, 354, "KQ02_RP3", "", "", true},
        });
        get(u"Field86"_s).rect.top = 1205;
        get(u"lblCodDescr"_s).rect.top = 1205;
        get(u"KQ02_COMMENTO"_s).rect.top = 1488;
        get(u"Field109"_s).rect.top = 1276;
        get(u"Field110"_s).rect.top = 1276;
        get(u"Field30"_s).rect = {1134, 1559, 2480, 354};
        get(u"Line4"_s).rect = {0, 1559, 10913, 0};
        for (const char *n : {"Field53", "Field54", "Field56"}) {
            get(QString::fromLatin1(n)).rect.top = 1630;
            get(QString::fromLatin1(n)).rect.height = 354;
        }
    }

    if (fr) {
        // The face and back rows, under Italian captions, between the
        // counts and the notes.
        schedaCampi(gp, {
            {"Field115", 142, 1134, 2693, 283, "", "Totale num.Difetti Dritto:", "", true},
            {"TotDifD", 2835, 1134, 567, 283, "", "", "", true},
            {"Field119", 3543, 1134, 2693, 283, "", "Bonifico Dritto:", "", true},
            {"totBonD", 6236, 1134, 851, 283, "", "", "", true},
            {"Field123", 7654, 1134, 1984, 283, "", "Difettosità Dritto:", "", true},
            {"DifD", 9638, 1134, 850, 283, "", "", "", true},
            {"Field125", 10488, 1134, 284, 283, "", "%", "", true},
            {"Field116", 142, 1417, 2693, 284, "", "Totale num.Difetti Rovescio:", "", true},
            {"TotDifR", 2835, 1417, 567, 284, "", "", "", true},
            {"Field120", 3543, 1417, 2693, 284, "", "Bonifico Rovescio:", "", true},
            {"TotBonR", 6236, 1417, 851, 284, "", "", "", true},
            {"Field124", 7654, 1417, 1984, 284, "", "Difettsità Rovescio:", "", true},
            {"DifR", 9638, 1417, 850, 284, "", "", "", true},
            {"Field126", 10488, 1417, 284, 284, "", "%", "", true},
        });
        const std::pair<const char *, rpt::TwRect> spostati[] = {
            {"KQ02_NUM_PEZZA", {1205, 0, 1984, 283}}, {"TotDif100", {7654, 729, 566, 283}},
            {"Field114", {9354, 729, 709, 426}},      {"DifGen", {9354, 850, 709, 284}},
            {"Field86", {142, 1701, 1559, 283}},      {"lblCodDescr", {1134, 1701, 5669, 425}},
            {"Field109", {6236, 1701, 1843, 283}},    {"Field110", {8079, 1701, 2834, 283}},
            {"fldPT", {2409, 1843, 709, 283}},        {"KQ02_COMMENTO", {0, 1984, 850, 425}},
            {"Line4", {0, 2126, 10913, 0}},           {"Field30", {1134, 2126, 2551, 283}},
            {"Field53", {5102, 2126, 992, 283}},      {"Field54", {6236, 2126, 992, 283}},
            {"Field56", {7654, 2126, 992, 283}},
        };
        for (const auto &[nome, rect] : spostati)
            get(QString::fromLatin1(nome)).rect = rect;
    }
    if (comm) {
        schedaCampi(gp, {{"BonTecnico", 0, 0, 992, 425, "KQ02_BONIFICO", "", "#,##0.00", false}});
        const std::pair<const char *, rpt::TwRect> spostati[] = {
            {"KQ02_NUM_PEZZA", {2835, 0, 1134, 283}}, {"TotDif100", {7654, 729, 566, 283}},
            {"Field79", {2409, 490, 993, 284}},       {"KQ02_MT_LORDI", {3500, 490, 894, 425}},
            {"Field81", {4394, 490, 1275, 567}},      {"TotaleBonificoPezza", {6236, 490, 709, 425}},
            {"Field91", {5528, 490, 992, 425}},       {"DifGen", {9354, 850, 709, 284}},
            {"KQ02_COMMENTO", {0, 850, 850, 426}},    {"lblCodDescr", {1134, 992, 9779, 425}},
            {"fldPT", {1134, 1559, 709, 0}},          {"Field72", {2409, 243, 5811, 285}},
        };
        for (const auto &[nome, rect] : spostati)
            get(QString::fromLatin1(nome)).rect = rect;
        setText(u"Field81"_s, u"Bonif.Comm."_s);
        // Net metres are not printed here.
        get(u"Field91"_s).visible = false;
        get(u"MetriNetti"_s).visible = false;
    }
    if (fr || comm)
        get<Field>(u"TotDif100"_s).outputFormat = u"#,##0"_s;

    Section &det = addSection(rpt::SectionKind::Detail, u"Detail"_s, 285);
    schedaCampi(det, {
        {"Field3", 425, 0, 567, 283, "KQ03_DIFETTO_KQ08", "", "", true},
        {"Field49", 142, 0, 283, 283, "KQ03_DIMENSIONE", "", "", true},
        {"Field51", 5102, 0, 851, 283, "KQ03_DA_METRI", "", "#,##0.00", true},
        {"Field52", 6378, 0, 850, 283, "KQ03_A_METRI", "", "#,##0.00", true},
        {comm ? "txtBOn" : "Field55", 7654, 0, 850, 283, "KQ03_BONIFICO", "", "#,##0.00", true},
        {"DescDifetto", 1134, 0, 3968, 283, "DescDifetto", "", "", true},
        {"Field104", 9354, 0, 567, 283, "KQ03_GRPDIF", "", "", false},
        {"Field128", 8787, 0, 567, 283, "KQ03_RETRO", "", "", true},
        {"KQ03_STATO", 0, 0, 567, 283, "KQ03_STATO", "", "", false},
    });
    if (m_componenti)
        schedaCampi(det, {{"KQ03_Note", 9978, 0, 567, 283, "KQ03_Note", "", "", false}});
    if (telaio || fr || comm)
        get(u"Field128"_s).rect = {8717, 0, 566, 283};

    Section &fp = addSection(rpt::SectionKind::GroupFooter, u"GroupFooterPEZZA"_s, m_componenti ? 270 : 180);
    Section &fd = addSection(rpt::SectionKind::GroupFooter, u"GrpDispoFooter"_s, m_componenti ? 420 : 135);
    if (m_componenti) {
        schedaCampi(fp, {{"RiepCompPEZZA", 283, 57, 10262, 283, "", "", "", true}});
        schedaCampi(fd, {{"RiepCompDISPO", 283, 113, 10262, 284, "", "", "", true}});
        fd.addLine(u"Line10"_s, 0, 57, 10942, 57);
        fp.onFormat = [this] { piedePezza(); };
        fd.onFormat = [this] { piedeDisposizione(); };
    }

    Section &pf = addSection(rpt::SectionKind::PageFooter, u"PageFooter"_s, 690);
    Field &pagina = pf.addField(u"txtPage"_s, {9557, 243, 405, 243});
    pagina.summary = rpt::Summary::PageNumber;
    pf.addLabel(u"lblPage"_s, {8585, 243, 972, 243}, u"Pagina"_s);
    pf.addLabel(u"lblOf"_s, {9962, 243, 324, 243}, u"di"_s);
    Field &pagine = pf.addField(u"txtPages"_s, {10286, 243, 486, 243});
    pagine.summary = rpt::Summary::PageCount;
    pf.addLine(u"Line1"_s, 0, 162, 10900, 162);

    for (const char *n : kSchedaCaptions)
        if (control(QString::fromLatin1(n)))
            m_captionBase.insert(QString::fromLatin1(n), text(QString::fromLatin1(n)));
    if (fr)
        for (const char *n : {"Field119", "Field120"})
            m_captionBase.insert(QString::fromLatin1(n), text(QString::fromLatin1(n)));

    onReportStart = [this] { inizioRun(); };
    onActivate = [this] { attiva(); };
    onReportEnd = [this] { fineRun(); };
    ph.onFormat = [this] {
        disegnaCornice(*this, testoCodiceStampa(testoPiedeStampa(), opzioni.stampaCodice, opzioni.voceSelezionata),
                       kRientroCornice);
    };
    gd.onFormat = [this] { testataDisposizione(); };
    gp.onFormat = [this] { testataPezza(); };
    det.onFormat = [this] { dettaglio(); };
    det.onBeforePrint = [this] { dettaglioStampa(); };
}

int ActDIFE1::lingua() const
{
    return int(NullInValuta(DbValue(text(u"lblLingua"_s).trimmed())).toInteger());
}

bool ActDIFE1::conFile() const { return !text(u"lblFileName"_s).trimmed().isEmpty(); }

QString ActDIFE1::tradotto(const QString &testo) const { return Traduci(int16_t(lingua()), testo); }

// A caption as the order header sets it afresh: in the report language,
// but for those the face-and-back and commercial sheets keep as drawn.
QString ActDIFE1::captionDiProgetto(const QString &nome) const
{
    const QString base = m_captionBase.value(nome);
    if (m_profilo == ProfiloScheda::FronteRetro || m_profilo == ProfiloScheda::Commerciale) {
        static const QStringList fisse{u"Field100"_s, u"Field106"_s, u"Field119"_s, u"Field120"_s};
        if (fisse.contains(nome, Qt::CaseInsensitive))
            return base;
    }
    return tradotto(base);
}

// Every look-up of the sheet: a database failure stops the run (no
// output), rather than printing zeros that read as real figures.
DbValue ActDIFE1::scalare(const QString &sql, const Params &params)
{
    const std::optional<DbValue> v = RitornoChecked(sql, params, dataControl.connectionString);
    if (!v)
        throw std::runtime_error("lettura non riuscita: " + sql.toStdString());
    return *v;
}

bool ActDIFE1::inYarde()
{
    if (!m_datiCliente) // always in metres
        return false;
    if (text(u"lblyds"_s) == u"Y"_s)
        return true;
    const QString cliente = text(u"lblcli"_s);
    auto it = m_yardeCliente.constFind(cliente);
    if (it == m_yardeCliente.constEnd()) {
        const DbValue v = scalare(u"SELECT KQ12_Yard AS RITORNO FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s,
                                  {DbValue(cliente)});
        it = m_yardeCliente.insert(cliente, NullInTesto(v) == u"Y"_s);
    }
    return *it;
}

void ActDIFE1::inizioRun()
{
    m_file = FileDifetti();
    m_erroreFile.clear();
}

void ActDIFE1::attiva()
{
    const bool generale = LeggiIni(pathZeriradIni(), u"Zerirad"_s, u"IdPezza"_s) == u"generale"_s;
    get(u"KQ02_NUM_PEZZA"_s).visible = generale;
    // The loom and commercial sheets keep the work order and "-" before either number.
    const bool conDispo = m_profilo == ProfiloScheda::Telaio || m_profilo == ProfiloScheda::Commerciale;
    for (const char *n : {"KQ02_COD_PROG", "DipoNum", "Field70"})
        get(QString::fromLatin1(n)).visible = !generale || (conDispo && qstrcmp(n, "KQ02_COD_PROG") != 0);
    m_qvd = m_datiCliente && LeggiIni(pathZeriradIni(), u"Zerirad"_s, u"Qvd"_s) == u"O"_s;
    m_colonnaBonifico = get(u"Field56"_s).visible;
    if (m_profilo == ProfiloScheda::Commerciale && opzioni.puntiMtl) {
        // "Punti MTL": points in place of the total, no allowance column.
        get(u"Field56"_s).visible = false;
        get(u"txtBOn"_s).visible = false;
    }
    m_flagCompPezza = m_flagCompDispo = false;
    m_contaCompPezza.fill(0);
    m_contaCompDispo.fill(0);
    m_yardeCliente.clear();
}

Amount ActDIFE1::filtroScelta() const { return NullInValuta(DbValue(opzioni.filtroScelta.trimmed())); }

void ActDIFE1::testataDisposizione()
{
    const bool idPezza = m_profilo == ProfiloScheda::IdPezza;
    if (idPezza && LeggiIni(pathZeriradIni(), u"Zerirad"_s, u"IdPezza"_s) != u"generale"_s)
        get(u"RD5"_s).visible =
            NullInTesto(scalare(u"SELECT KQ12_FLARTCLI AS RITORNO FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s,
                                {DbValue(text(u"TCliente"_s))}))
            == u"A"_s;
    if (m_qvd)
        setText(u"lblqvd"_s, u"QVD"_s);
    // Captions from their design text every time: a yard caption of the
    // previous work order never carries over.
    for (auto it = m_captionBase.constBegin(); it != m_captionBase.constEnd(); ++it)
        setText(it.key(), captionDiProgetto(it.key()));
    const bool comm = m_profilo == ProfiloScheda::Commerciale;
    if (lingua() > 0 && !comm)
        for (const char *n : {"MTCOMM", "Field108", "Field106", "Field107"})
            get(QString::fromLatin1(n)).visible = false;

    const QString dispo = NullInTesto(value(u"KQ01_COD_NUMERO_KQ02"_s)).trimmed();
    const Params p{DbValue(dispo)};
    const bool perScelta = idPezza && filtroScelta() > Amount(0);
    if (idPezza) {
        if (perScelta) {
            get(u"MTCOMM"_s).visible = true;
            get(u"Field108"_s).visible = true;
        }
        // The norm's criterion of this order's own row: the piece header's
        // field still holds the previous order's when the header is formatted.
        const QString criterio = NullInTesto(value(u"KQ11_CRITBON"_s)).trimmed();
        const bool dettaglioPunti = criterio == u"2"_s || criterio == u"6"_s;
        setText(u"FldPTBagno1"_s, dettaglioPunti ? PuntiPerBagno(dispo, dataControl.connectionString) : QString());
        get(u"FldPTBagno"_s).visible = dettaglioPunti;
        get(u"FldPTBagno1"_s).visible = dettaglioPunti;
    }
    if (comm) {
        // The norm's criterion as the order's first row gives it (the piece
        // header is not yet bound to this row).
        const QString criterio = NullInTesto(value(u"KQ11_CRITBON"_s));
        if (criterio == u"4"_s || criterio == u"5"_s)
            msgBox(u"La disposizione "_s + dispo
                       + u" è stata visitata a punti. La gestione a punti non è compatibile con il calcolo dei "
                         "metri commerciali"_s,
                   Buttons::Ok, Icon::Information, u"Attenzione!"_s);
    }
    const Amount rilevati = NullInValuta(
        scalare(u"SELECT SUM(KQ02_MT_LORDI) AS RITORNO FROM KQ02_Pezze WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, p));
    const Amount commerciali = NullInValuta(
        scalare(u"SELECT SUM(KQ02_MTCOMME) AS RITORNO FROM KQ02_Pezze WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, p));
    Amount bonifico;
    if (comm) {
        // The order's commercial allowance: what the commercial metres leave out.
        bonifico = rilevati - commerciali;
    } else {
        bonifico = NullInValuta(
            scalare(u"SELECT SUM(KQ02_BONIFICO) AS RITORNO FROM KQ02_Pezze WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, p));
        const Amount carico = NullInValuta(value(u"KQ01_MT_CARICO"_s));
        if (bonifico > carico)
            bonifico = carico;
    }
    setText(u"TotaleBonificoDispo"_s, schedaImporto(bonifico));
    setText(u"MTRIL"_s, schedaImporto(rilevati));
    setText(u"MTSCART"_s, schedaImporto(NullInValuta(scalare(
                              u"SELECT SUM(KQ02_MT_LORDI) AS RITORNO FROM KQ02_Pezze WHERE KQ02_COD_NUMERO_KQ01 = ? "
                              "AND KQ02_COD_PROG >= 9000"_s,
                              p))));
    setText(u"MTCOMM"_s, schedaImporto(commerciali));
    if (perScelta) {
        // The metres of the chosen grade stand in for the commercial metres.
        setText(u"Field108"_s, u"Tot.Scelta "_s + opzioni.filtroScelta);
        setText(u"MTCOMM"_s, schedaImporto(NullInValuta(scalare(
                                 u"SELECT SUM(KQ02_MT_LORDI) AS RITORNO FROM KQ02_Pezze WHERE KQ02_COD_NUMERO_KQ01 = ? "
                                 "AND KQ02_SCELTA = ?"_s,
                                 {DbValue(dispo), DbValue(filtroScelta())}))));
    }

    if (conFile()) {
        m_ultimaPezzaFile = -1;
        QStringList campi;
        for (const char *n : {"KQ01_coddes", "KQ01_ORDINE", "KQ01_COD_NUMERO_KQ02", "KQ01_DATA", "KQ01_ARTICOLO",
                              "Field63", "KQ01_COLORE", "KQ01_MT_CARICO", "MTRIL", "MTSCART", "TotaleBonificoDispo",
                              "KQ01_NOTE"})
            campi << text(QString::fromLatin1(n));
        m_file.aggiungiDisposizione(text(u"Field5"_s), campi);
    }

    if (m_datiCliente)
        setText(u"dimdg"_s, NullInTesto(scalare(u"SELECT KQ11_BonG AS RITORNO FROM KQ11_NORME WHERE KQ11_Codice_KQ12 = ?"_s,
                                            {DbValue(text(u"kq01_norma"_s))})));

    if (inYarde()) {
        // The grade total keeps its own caption: only its figure turns to yards.
        for (const char *n : {"Field66", "Field68", "Field92", "Field89", "Field108"})
            if (!(perScelta && qstrcmp(n, "Field108") == 0))
                setText(QString::fromLatin1(n), schedaYarde(text(QString::fromLatin1(n))));
        for (const char *n : {"KQ01_MT_CARICO", "MTRIL", "TotaleBonificoDispo", "MTSCART", "MTCOMM"})
            setText(QString::fromLatin1(n), MetriInYarde(DbValue(text(QString::fromLatin1(n)))));
    }
}

namespace {

// The active defects of one piece as the header counts them: by size (P,
// M, G in either case, "+", and the total over "+", P, M, G and Z, as the
// database's case-insensitive collation matches them), the allowance of the
// "+" defects, and the counts and allowances of the face and of the back.
struct SchedaConteggi {
    int p = 0, m = 0, g = 0, c = 0, tot = 0;
    Amount bonificoPiu;
    int dritto = 0, rovescio = 0;
    // Empty when no counted row of that side carries an allowance.
    std::optional<Amount> bonificoDritto, bonificoRovescio;
};

SchedaConteggi schedaConteggi(const QString &connessione, const QString &dispo, Amount progressivo)
{
    SchedaConteggi out;
    Query q(connessione.isEmpty() ? mainConnection() : connessione);
    if (!q.exec(u"SELECT KQ03_DIMENSIONE, KQ03_DIFETTO_KQ08, KQ03_RETRO, KQ03_BONIFICO FROM KQ03_DIFETTI "
                "WHERE KQ03_STATO = 'A' AND KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s,
                {DbValue(dispo), DbValue(progressivo.toInteger(Rounding::Floor))}))
        throw std::runtime_error("conteggio difetti non riuscito: " + q.lastError().toStdString());
    auto aggiungi = [](std::optional<Amount> &somma, const DbValue &v) {
        if (!v.isNull())
            somma = somma.value_or(Amount()) + NullInValuta(v);
    };
    while (q.next()) {
        const QString dim = NullInTesto(q.value(0)).toUpper();
        const DbValue bonifico = q.value(3);
        if (dim == u"P"_s)
            ++out.p;
        else if (dim == u"M"_s)
            ++out.m;
        else if (dim == u"G"_s)
            ++out.g;
        else if (dim == u"+"_s) {
            ++out.c;
            out.bonificoPiu += NullInValuta(bonifico);
        }
        if (dim != u"+"_s && dim != u"P"_s && dim != u"M"_s && dim != u"G"_s && dim != u"Z"_s)
            continue;
        ++out.tot;
        // A back code begins with "X"; the back mark puts any code on the
        // back; a row without a code lies on neither side unless marked.
        const bool codice = !q.value(1).isNull();
        const bool codiceX = codice && NullInTesto(q.value(1)).startsWith(u'X', Qt::CaseInsensitive);
        const bool retro = NullInTesto(q.value(2)).compare(u"R"_s, Qt::CaseInsensitive) == 0;
        if (codiceX || retro) {
            ++out.rovescio;
            aggiungi(out.bonificoRovescio, bonifico);
        } else if (codice) {
            ++out.dritto;
            aggiungi(out.bonificoDritto, bonifico);
        }
    }
    return out;
}

QString schedaPercentuale(Amount parte, Amount lordi)
{
    if (lordi <= Amount(0))
        return u"0,00"_s;
    const double v = roundDecimal(100.0 * parte.toDouble() / lordi.toDouble(), 2);
    return rpt::formatValue(DbValue(Amount::fromDouble(v).value_or(Amount::max())), u"###,##0.00"_s);
}

} // namespace

void ActDIFE1::testataPezza()
{
    const bool telaio = m_profilo == ProfiloScheda::Telaio;
    const bool fr = m_profilo == ProfiloScheda::FronteRetro;
    const bool comm = m_profilo == ProfiloScheda::Commerciale;
    const Amount bonifico = NullInValuta(value(u"KQ02_BONIFICO"_s));
    const Amount lordi = NullInValuta(value(u"KQ02_MT_LORDI"_s));
    const Amount commerciali = NullInValuta(value(u"KQ02_MTCOMME"_s));
    // The commercial sheet's rows give up what the stored allowance has
    // beyond the commercial one (gross less commercial metres).
    m_bonificoResiduo = comm ? commerciali - (lordi - bonifico) : bonifico;
    m_flagCompPezza = false;

    setText(u"lblCodDescr"_s, DescrizioneCommento(text(u"KQ02_COMMENTO"_s), lingua() - 1, dataControl.connectionString));

    const QString dispo = text(u"KQ01_COD_NUMERO_KQ02"_s).trimmed();
    const Amount progressivo = NullInValuta(value(u"KQ02_COD_PROG"_s));
    if (!opzioni.nascondiAnomalieScelta) {
        const Amount calcolata = NullInValuta(
            DbValue(CalcolaSceltaPezza(text(u"DipoNum"_s), progressivo, dataControl.connectionString)));
        const QString scelta = text(u"KQ02_SCELTA"_s);
        if (calcolata != NullInValuta(DbValue(scelta)) && calcolata > Amount(0) && !scelta.trimmed().endsWith(u'*'))
            setText(u"KQ02_SCELTA"_s, scelta.trimmed() + u'*');
    }

    if (!comm) {
        const bool rapporto = opzioni.stampaAltRap;
        get(u"lblCodDescr"_s).rect.width = rapporto ? 5669 : 9779;
        for (const char *n : {"Field109", "Field110", "Field111", "Field112"})
            get(QString::fromLatin1(n)).visible = rapporto;
        get(u"Field71"_s).visible = !rapporto;
        get(u"Field72"_s).visible = !rapporto;
    }

    Amount mostrato = bonifico;
    if (comm) {
        mostrato = lordi - commerciali;
        setText(u"TotaleBonificoPezza"_s, schedaImporto(mostrato));
    } else if (bonifico > lordi) {
        setText(u"TotaleBonificoPezza"_s, text(u"KQ02_MT_LORDI"_s));
        mostrato = lordi;
    }
    // Not printed on the commercial sheet, where it comes to the commercial
    // metres: its data file still carries it.
    setText(u"MetriNetti"_s, schedaImporto(lordi - mostrato));

    const SchedaConteggi n = schedaConteggi(dataControl.connectionString, dispo, progressivo);
    setText(u"lblTotDifP"_s, QString::number(n.p));
    setText(u"lblTotDifM"_s, QString::number(n.m));
    setText(u"lblTotDifG"_s, QString::number(n.g));
    setText(u"lblTotDifC"_s, QString::number(n.c));
    setText(u"lblTotDifTot"_s, QString::number(n.tot));
    const int difCont = NullInIntero(DbValue(n.bonificoPiu));
    if (m_datiCliente)
        setText(u"DIFCONT"_s, QString::number(difCont));
    if (fr) {
        setText(u"TotDifD"_s, QString::number(n.dritto));
        setText(u"TotDifR"_s, QString::number(n.rovescio));
        const auto somma = [](const std::optional<Amount> &a) {
            return a ? rpt::formatValue(DbValue(*a), u"###,##0.00"_s) : QString();
        };
        setText(u"totBonD"_s, somma(n.bonificoDritto));
        setText(u"TotBonR"_s, somma(n.bonificoRovescio));
        setText(u"DifD"_s, schedaPercentuale(n.bonificoDritto.value_or(Amount()), lordi));
        setText(u"DifR"_s, schedaPercentuale(n.bonificoRovescio.value_or(Amount()), lordi));
    }

    const Amount dimG = m_datiCliente ? NullInValuta(DbValue(text(u"dimdg"_s))) : Amount(0);
    if (lordi.isZero()) {
        setText(u"TotDif100"_s, u"0"_s);
    } else if (m_datiCliente && text(u"lblqvd"_s) == u"QVD"_s && dimG > Amount(0)) {
        const Amount equivalenti = Amount(n.p + n.m + n.g) + *Amount(difCont).dividedBy(dimG);
        const Amount densita = (*(*equivalenti.dividedBy(lordi) * Amount(1000)).dividedBy(Amount(10))).round(1);
        setText(u"TotDif100"_s, rpt::formatValue(DbValue(densita), u"###,##0.0"_s));
    } else {
        const Amount densita = *(*Amount(n.tot).dividedBy(lordi) * Amount(1000)).dividedBy(Amount(10));
        setText(u"TotDif100"_s, QString::number(densita.toInteger(Rounding::Floor)));
    }

    const QString criterio = text(u"fldPT"_s).trimmed();
    const std::optional<Amount> crit = regional::readTypedAmount(criterio);
    const int c2 = crit ? int(crit->toInteger()) : 0;
    // The loom sheet knows the criteria 4 to 6 only, all per 100 m; the
    // commercial sheet grades by no criterion.
    const int minimo = telaio ? 4 : 2;
    const bool punti = !comm && crit && *crit == Amount(c2) && c2 >= minimo && c2 <= 6;
    if (fr)
        puntiLati(punti ? c2 : 0, lordi);

    if (conFile()) {
        const long prog = long(progressivo.toInteger());
        if (prog != m_ultimaPezzaFile) {
            QStringList campi;
            for (const char *c : {"DipoNum", "KQ02_COD_PROG", "KQ02_BAGNO", "KQ02_PERCBON", "KQ02_SCELTA", "Field72",
                                  "KQ02_ALTEZZA_P", "Field76", "Field78", "KQ02_MT_LORDI", "TotaleBonificoPezza",
                                  "MetriNetti", "KQ02_PESO_NETTO", "lblTotDifP", "lblTotDifM", "lblTotDifG",
                                  "lblTotDifC", "lblTotDifTot", "TotDif100", "lblCodDescr"})
                campi << text(QString::fromLatin1(c));
            m_file.aggiungiPezza(campi);
        }
        m_ultimaPezzaFile = prog;
    }

    if (comm) {
        if (opzioni.puntiMtl) {
            // This piece's own points: the order header's field holds those
            // of the order's first piece only.
            setText(u"Field100"_s, u"PT"_s);
            setText(u"lblTotDifTot"_s, rpt::formatValue(value(u"KQ02_LAVOR"_s), u"#,##0"_s));
        }
    } else if (punti) {
        // The sheet by piece ids also keeps the allowance column for criterion 2.
        const bool colonna = c2 == 6 || (c2 == 2 && m_profilo == ProfiloScheda::IdPezza);
        get(u"Field56"_s).visible = colonna;
        get(u"Field55"_s).visible = colonna;
        setText(u"Field100"_s, u"PT"_s);
        setText(u"lblTotDifTot"_s, text(u"fldpunti"_s));
        const Amount puntiPezza = NullInValuta(value(u"KQ02_LAVOR"_s));
        if (c2 == 5 && !telaio) {
            setText(u"Field94"_s, u"Tot.PT su 100 mtq"_s);
            const Amount altezza = NullInValuta(value(u"KQ02_ALTEZZA_P"_s));
            if (altezza.isZero() || lordi.isZero())
                setText(u"TotDif100"_s, u"0"_s);
            else
                setText(u"TotDif100"_s,
                        QString::number((*(Amount(10000) * puntiPezza).dividedBy(lordi * altezza)).toInteger()));
        } else {
            setText(u"Field94"_s, u"Tot.PT su 100 mt"_s);
            setText(u"TotDif100"_s, lordi.isZero()
                                        ? u"0"_s
                                        : QString::number((*(Amount(100) * puntiPezza).dividedBy(lordi)).toInteger()));
        }
    } else {
        setText(u"Field100"_s, captionDiProgetto(u"Field100"_s));
        setText(u"Field94"_s, captionDiProgetto(u"Field94"_s));
        get(u"Field56"_s).visible = m_colonnaBonifico;
        get(u"Field55"_s).visible = m_colonnaBonifico;
    }

    if (inYarde()) {
        // Yard captions come from the metre captions of this piece.
        for (const char *c : {"Field77", "Field79", "Field91", "Field106"})
            setText(QString::fromLatin1(c), schedaYarde(captionDiProgetto(QString::fromLatin1(c))));
        for (const char *c : {"Field78", "KQ02_MT_LORDI", "TotaleBonificoPezza", "MetriNetti", "Field107", "TotDif100"})
            setText(QString::fromLatin1(c), MetriInYarde(DbValue(text(QString::fromLatin1(c)))));
        const QString base = text(u"Field94"_s).trimmed();
        const int togli = base.endsWith(u"mtq"_s) || base.endsWith(u" mt"_s) ? 3 : 2;
        setText(u"Field94"_s, base.left(base.size() - togli) + u"Yds."_s);
    } else if (m_datiCliente) {
        for (const char *c : {"Field77", "Field79", "Field91", "Field106"})
            setText(QString::fromLatin1(c), captionDiProgetto(QString::fromLatin1(c)));
    }
}

// The face and back rows on a points norm (criterion 2 to 6): each side's
// four-point score in place of its allowance, no percentages. Any other
// piece shows the allowance captions and the percentages again, so that
// a run over orders of different norms prints each piece by its own.
void ActDIFE1::puntiLati(int criterio, Amount lordi)
{
    const bool punti = criterio != 0;
    for (const char *n : {"Field123", "Field124", "Field125", "Field126", "DifD", "DifR"})
        get(QString::fromLatin1(n)).visible = !punti;
    if (!punti) {
        setText(u"Field119"_s, captionDiProgetto(u"Field119"_s));
        setText(u"Field120"_s, captionDiProgetto(u"Field120"_s));
        return;
    }
    const std::optional<QList<DifettoPunti>> difetti =
        caricaDifettiPunti(NullInValuta(value(u"KQ02_NUM_PEZZA"_s)), dataControl.connectionString);
    if (!difetti)
        throw std::runtime_error("lettura dei difetti per i punti non riuscita");
    // Criterion 2 scores a G defect 4, the others 3.
    const bool g3 = criterio != 2;
    setText(u"totBonD"_s, QString::number(punteggioFinestre(*difetti, lordi, ScalaFinestre::pezza(g3, false))));
    setText(u"TotBonR"_s, QString::number(punteggioFinestre(*difetti, lordi, ScalaFinestre::pezza(g3, true))));
    setText(u"Field119"_s, u"Punti Dritto"_s);
    setText(u"Field120"_s, u"Punti Rovescio"_s);
}

void ActDIFE1::dettaglio()
{
    Section &det = sectionNamed(u"Detail"_s);
    Field &bon = get<Field>(m_bonifico);
    const QString dim = text(u"Field49"_s);
    QString bonifico = bon.text();
    if (m_profilo == ProfiloScheda::Commerciale) {
        // The first rows give up their allowance until what is left to give
        // up is gone; the row that goes past keeps the excess.
        if (m_bonificoResiduo > Amount(0)) {
            m_bonificoResiduo -= NullInValuta(bon.value());
            bonifico = m_bonificoResiduo < Amount(0)
                           ? rpt::formatValue(DbValue(m_bonificoResiduo.abs().round(2)), u"###,##0.00"_s)
                           : u"0"_s;
            bon.setText(bonifico);
        }
        // A measure row takes no space and writes nothing.
        const bool misura = dim == u"X"_s;
        det.height = misura ? 0 : 285;
        if (!misura && conFile())
            m_file.aggiungiDifetto({dim, text(u"Field3"_s), text(u"DescDifetto"_s), text(u"Field51"_s),
                                    text(u"Field52"_s), bonifico});
        det.visible = !misura && text(u"KQ03_STATO"_s) == u"A"_s;
        return;
    }

    // The allowance as the row gives it to the data line: "0" once the
    // piece's allowance is used up, the size's points on a four-point norm.
    if (m_bonificoResiduo <= Amount(0))
        bonifico = u"0"_s;
    m_bonificoResiduo -= NullInValuta(DbValue(bonifico));

    if (text(u"fldPT"_s).trimmed() == u"4"_s) {
        static const QHash<QString, QString> puntiTaglia{{u"P"_s, u"1"_s}, {u"M"_s, u"2"_s}, {u"G"_s, u"3"_s}, {u"+"_s, u"4"_s}};
        if (puntiTaglia.contains(dim))
            bonifico = puntiTaglia.value(dim);
    }
    if (bonifico != bon.text())
        bon.setText(bonifico);

    const bool misura = dim == u"X"_s;
    bool mostra = true;
    if (!misura || opzioni.stampaAltRap) {
        det.height = 285;
        if (conFile())
            m_file.aggiungiDifetto({dim, text(u"Field3"_s), text(u"DescDifetto"_s), text(u"Field51"_s),
                                    text(u"Field52"_s), bonifico});
        if (!misura) {
            get(u"Field52"_s).visible = true;
            get(u"Field49"_s).visible = true;
            bon.visible = get(u"Field56"_s).visible;
        } else {
            get(u"Field52"_s).visible = false;
            get(u"Field49"_s).visible = false;
            bon.visible = false;
            const QString codice = text(u"Field3"_s);
            const QString valore = NullInTesto(value(u"KQ03_A_METRI"_s));
            QString frase;
            if (codice == u"ALT"_s)
                frase = tradotto(u"ALTEZZA"_s) + u": "_s + valore;
            else if (codice == u"STF"_s)
                frase = tradotto(u"ZODIZAZAZA FINISSAGGIO"_s) + u": "_s + valore + u" %"_s;
            else if (codice == u"STS"_s)
                frase = tradotto(u"ZODIZAZAZA STAMPA"_s) + u": "_s + valore + u" %"_s;
            else if (codice == u"SPA"_s)
                frase = tradotto(u"SPANCIATURA"_s) + u": "_s + valore + u" %"_s;
            else
                frase = tradotto(u"RAPPORTO"_s) + u": "_s + valore;
            setText(u"DescDifetto"_s, frase);
        }
    } else {
        det.height = 0;
        mostra = false;
    }

    if (m_righeInYarde && inYarde())
        for (Field *f : {&get<Field>(u"Field51"_s), &get<Field>(u"Field52"_s), &bon})
            f->setText(MetriInYarde(DbValue(f->text())));

    mostra = mostra && text(u"KQ03_STATO"_s) == u"A"_s;

    const Amount nota = m_componenti ? NullInValuta(DbValue(text(u"KQ03_Note"_s).trimmed())) : Amount(0);
    if (m_componenti && text(u"Field3"_s).trimmed().toUpper() == u"COM"_s && nota > Amount(0) && nota < Amount(100)) {
        const int n = int(nota.toInteger());
        ++m_contaCompPezza[size_t(n)];
        ++m_contaCompDispo[size_t(n)];
        m_flagCompPezza = m_flagCompDispo = true;
        for (const char *c : {"Field3", "Field51", "Field52", "Field55"})
            setText(QString::fromLatin1(c), QString());
        det.height = 0;
        mostra = false;
    }
    det.visible = mostra;
}

void ActDIFE1::dettaglioStampa()
{
    setText(u"Field49"_s, tradotto(text(u"Field49"_s)));
    const QString codice = text(u"Field3"_s);
    if (!codice.startsWith(u'X'))
        return;
    static const QHash<QString, QString> colonne{{u"1"_s, u"KQ08_DESC_DIF"_s}, {u"2"_s, u"KQ08_DD_I"_s},
                                                 {u"3"_s, u"KQ08_DD_F"_s},     {u"4"_s, u"KQ08_T"_s},
                                                 {u"5"_s, u"KQ08_S"_s}};
    const QString colonna = colonne.value(text(u"lblLingua"_s));
    if (colonna.isEmpty())
        return;
    const QString chiave = text(u"Field104"_s).trimmed() + codice.right(3);
    setText(u"DescDifetto"_s,
            NullInTesto(scalare(u"SELECT "_s + colonna + u" AS RITORNO FROM KQ08_TABDIFETTI WHERE KQ08_COD_DIF_KQ03 = ?"_s,
                                {DbValue(chiave)})));
}

namespace {
QString schedaComponenti(const QString &titolo, bool flag, std::array<int, 101> &conta)
{
    QString t = titolo;
    if (!flag)
        return t;
    for (int n = 1; n <= 99; ++n) {
        if (conta[size_t(n)] > 0) {
            t += u"\r\n"_s + ZeriSinistra(n, 2) + u' ' + QString::number(conta[size_t(n)]);
            conta[size_t(n)] = 0;
        }
    }
    return t;
}
} // namespace

void ActDIFE1::piedePezza()
{
    setText(u"RiepCompPEZZA"_s, schedaComponenti(u" #  Componenti difettosi"_s, m_flagCompPezza, m_contaCompPezza));
}

void ActDIFE1::piedeDisposizione()
{
    setText(u"RiepCompDISPO"_s, schedaComponenti(u" #  Componenti difettosi TOTALE della Disposizione"_s,
                                                 m_flagCompDispo, m_contaCompDispo));
}

void ActDIFE1::fineRun()
{
    const QString percorso = text(u"lblFileName"_s).trimmed();
    if (!percorso.isEmpty() && !m_file.salva(percorso, testoPiedeStampa(), now(), &m_erroreFile)) {
        // The sheet is still shown; the file is not half written.
        msgBox(u"Impossibile scrivere il file dei difetti "_s + percorso + u" ("_s + m_erroreFile + u')',
               Buttons::Ok, Icon::Warning, u"Stampa Difetti"_s);
    }
    m_ultimaPezzaFile = 0;
}

void registerSchedeDifetti()
{
    FormRegistry &reg = FormRegistry::instance();
    reg.registerLayout(u"ActDIFE1"_s, [] { return std::make_unique<ActDIFE1>(); });
    reg.registerLayout(u"ActDIFE1qvd"_s, [] { return std::make_unique<ActDIFE1>(ProfiloScheda::Qvd); });
    reg.registerLayout(u"ActDIFE1p"_s, [] { return std::make_unique<ActDIFE1>(ProfiloScheda::IdPezza); });
    reg.registerLayout(u"ActDIFE1TES"_s, [] { return std::make_unique<ActDIFE1>(ProfiloScheda::Telaio); });
    reg.registerLayout(u"ActDIFE1FR"_s, [] { return std::make_unique<ActDIFE1>(ProfiloScheda::FronteRetro); });
    reg.registerLayout(u"ActDife1Comm"_s, [] { return std::make_unique<ActDIFE1>(ProfiloScheda::Commerciale); });
}

} // namespace tz::reports
