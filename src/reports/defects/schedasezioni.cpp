// The defect sheet's sections and items as each profile draws them; the
// run that fills them is in scheda.cpp.
#include "scheda.h"

#include "campisezione.h"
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

// Captions translated at every work order, in the order the header takes them.
const char *const kSchedaCaptions[] = {
    "Field5",  "Field58", "Field87", "Field4",  "Field88", "Field60",  "Field62", "Field64", "Field66", "Field68",
    "Field89", "Field92", "Field101", "Field111", "Field109", "Field48", "Field90", "Field73", "Field77", "Field79",
    "Field81", "Field83", "Field91",  "Label1",  "Field71",  "Field102", "Field93", "Field103", "Field95", "Field97",
    "Field99", "Field94", "Field86",  "Field30", "Field53",  "Field54",  "Field56", "Field100", "Field106"};

// The 500 twips of the planned frame less the 40 it moves out. It then stands 20 twips outside the
// left margin of 480 set in the constructor, so the two change together.
constexpr Tw kRientroCornice = 460;
// The side text runs up from the page's foot and stops 5000 twips from its top.
constexpr Tw kCimaTestoCornice = 5000;

} // namespace

// Builds the whole sheet once: sections and items, mixed with each profile's moves and captions,
// then the caption snapshot and the event hooks. The order matters, because the moves fetch by
// name items that earlier blocks have added, and the snapshot must see the final captions.
// m_componenti and m_datiCliente decide below which fields exist, so code that fetches such a
// field has to test the same member.
ActDIFE1::ActDIFE1(ProfiloScheda profilo)
    : m_profilo(profilo), m_componenti(profilo == ProfiloScheda::Base),
      m_righeInYarde(profilo == ProfiloScheda::Base || profilo == ProfiloScheda::Qvd),
      m_datiCliente(profilo == ProfiloScheda::Base || profilo == ProfiloScheda::Qvd
                    || profilo == ProfiloScheda::IdPezza),
      m_bonifico(profilo == ProfiloScheda::Commerciale ? u"txtBOn"_s : u"Field55"_s)
{
    // At most one of these is true. With all of them false the sheet is the Base one, whose value
    // stands last in the choices by profile below.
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
    // A4 is 11906 twips wide: less 480 and 484 it leaves exactly the 10942 of the bands.
    page.rightMargin = 484;
    page.topMargin = 567;
    page.bottomMargin = 567;
    dataControl.commandTimeout = 30;

    Section &ph = addSection(rpt::SectionKind::PageHeader, u"PageHeader"_s, 1260);
    // An item row reads: name, left, top, width, height, data field, fixed text, output format,
    // visible. Field5 here has a text and no data field; KQ01_MT_CARICO below has a data field and
    // no text.
    campiSezione(ph, {{"Field5", 0, 405, 10934, 324, "", "Stampa Difetti", "", true}});
    ph.addLine(u"Line2"_s, 0, 1215, 10934, 1215);
    ph.addLabel(u"lblLingua"_s, {142, 709, 992, 425}, u"1"_s).visible = false;
    ph.addLabel(u"lblFileName"_s, {71, 71, 3260, 212}, QString()).visible = false;

    Section &gd = addGroupHeader(u"GrpDispoHeader"_s, u"KQ01_COD_NUMERO_KQ02"_s,
                                 qvd ? 1995 : idPezza ? 2220 : telaio || fr ? 1980 : comm ? 2010 : 1935);
    gd.add<rpt::Shape>(u"Shape4"_s, {0, 0, 10913, 1701});
    // MTRIL here, and MTSCART and MTCOMM below, have no data field: they show "-" until code
    // writes a figure into them, while the declared metres come straight from the record.
    campiSezione(gd, {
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
    // addLine takes two end points, but the item's rect holds left, top, width and height. A level
    // line is thus moved by its top alone, or by a whole rect with height 0, as Line4 is further
    // down.
    gd.addLine(u"Line3"_s, 0, 1701, 10913, 1701);
    campiSezione(gd, {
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
    // Hidden fields that hold values rather than print them; dimdg and lblqvd have no data field
    // and start empty. The Telaio, FronteRetro and Commerciale sheets lack them all, so they may
    // be fetched only where m_datiCliente is true.
    if (m_datiCliente)
        campiSezione(gd, {
            {"dimdg", 6661, 1701, 638, 212, "", "", "", false},
            {"kq01_norma", 5457, 142, 2834, 212, "KQ01_NORMA", "", "", false},
            {"lblqvd", 1843, 2126, 637, 213, "", "", "", false},
            {"lblyds", 213, 1417, 1204, 213, "KQ01_FLAG2", "", "", false},
            {"lblcli", 1559, 1417, 1205, 213, "KQ01_CLIENTE", "", "", false},
        });
    if (m_datiCliente && !qvd)
        campiSezione(gd, {{"TCliente", 142, 709, 1275, 283, "KQ01_cliente", "", "", false}});
    // The added items make this header one row taller: the box grows from 1701 to 1984 twips, the
    // totals go from 1134 to 1346 and from 1417 to 1630, the notes from 1701 to 1984. The block
    // must stay behind the two before it, since it moves lblyds, lblcli, lblqvd and TCliente,
    // which they add.
    if (idPezza) {
        campiSezione(gd, {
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
        // The whole rect is replaced, so an entry must give all four numbers even when only one of
        // them changes.
        for (const auto &[nome, rect] : spostati)
            get(QString::fromLatin1(nome)).rect = rect;
        // These captions are changed before the snapshot near the end of the constructor, so the
        // shorter wording is what translation starts from.
        setText(u"Field68"_s, u"Mt.Totali Risc."_s);
        setText(u"Field92"_s, u"Tot.Bonif.Comm."_s);
        setText(u"Field101"_s, u"Note Dispo:"_s);
        // fldpunti sits in the order header here and in the piece header on the other sheets. Both
        // are bound to KQ02_LAVOR, so one name finds the value whichever profile runs.
        campiSezione(gd, {{"fldpunti", 2976, 1559, 709, 284, "KQ02_LAVOR", "", "#,##0", false}});
    }

    // The taller figures make room for inserted rows: Telaio has one at 2265, FronteRetro two at
    // 2550, 285 twips more. A further row below needs its height added here.
    const Tw altezzaPezza = qvd ? 1830 : telaio ? 2265 : fr ? 2550 : comm ? 1590 : 1890;
    Section &gp = aggiungiGruppoPezza(*this, u"GroupHeaderPEZZA"_s, altezzaPezza);
    gp.add<rpt::Shape>(u"Shape3"_s, {0, 0, 10853, 243}).backColor = QColor(224, 224, 224);
    campiSezione(gp, {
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
    campiSezione(gp, {{"KQ02_SCELTA", 9962, 0, 729, 243, "KQ02_SCELTA", "", "", true}});
    gp.addLabel(u"Label1"_s, {9000, 0, 992, 213}, u"Scelta"_s);
    campiSezione(gp, {
        {"Field90", 3827, 0, 1701, 213, "", "Bagno", "", true},
        {"KQ02_BAGNO", 4697, 0, 1782, 243, "KQ02_BAGNO", "", "", true},
        {"Field91", 5953, 490, 992, 425, "", "Mt.Netti", "", true},
        {"MetriNetti", 6945, 490, 992, 425, "", "Mt. Netti", "", true},
        {"Field93", 142, 729, 1913, 354, "", "Totale num.Difetti", "", true},
        {"Field94", 5750, 729, 1863, 324, "", "Tot.dif. su 100mt", "", true},
    });
    // This rule parts the piece's figures from the captions of the defect columns: Field30,
    // Field53, Field54 and Field56. A profile that inserts rows above has to move all five: Telaio
    // to 1984, FronteRetro to 2126, Qvd to 1559 for the rule and Field30 and 1630 for the rest.
    // The commercial sheet leaves them where they are.
    gp.addLine(u"Line4"_s, 0, 1377, 10934, 1377);
    campiSezione(gp, {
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
    // Upright rules between the counts, from 709 to 992. They follow the items above: 3118 is
    // where the "G" caption begins, 3827 the "C", 4677 the "Tot.", and 5669 is the right end of
    // the total (5102 + 567). Only the first entry names the pair type; the others are converted
    // to it.
    for (auto [nome, x] : {std::pair{"Line5", 2409}, {"Line6", 3118}, {"Line7", 3827}, {"Line8", 4677}, {"Line9", 5669}})
        gp.addLine(QString::fromLatin1(nome), x, 709, x, 992);
    // KQ02_MTCOMME is printed under two item names, MetriComm on the commercial sheet and Field107
    // on the others. Code that fetches the item by name has to make the same choice.
    campiSezione(gp, {
        {"KQ02_NUM_PEZZA", 992, 0, 2835, 283, "KQ02_NUM_PEZZA", "", "", true},
        {"DifGen", 7441, 213, 709, 283, "KQ02_N_DIFETTI", "", "#,##0.0", false},
        {"Field105", 8362, 0, 567, 283, "", "%", "", true},
        {"Field106", 7937, 490, 992, 425, "", "Mt.Comm.", "", true},
        {comm ? "MetriComm" : "Field107", 8929, 490, 992, 425, "KQ02_MTCOMME", "", "#,##0.00", true},
        {"fldPT", 2693, 992, 709, 284, "KQ11_CRITBON", "", "", false},
    });
    // Field111 and Field112 take the very place of Field71 and Field72, so only one of the two
    // pairs can be legible at a time. Field109 and Field110, hidden at first, are a second place
    // for the same KQ02_NUMPEZCLI that Field72 shows. The commercial sheet has Field71 and Field72
    // alone, and code must not ask it for the others.
    if (!comm)
        campiSezione(gp, {
            {"Field109", 6236, 1063, 1843, 283, "", "Pezza for.:", "", false},
            {"Field110", 8079, 1063, 2834, 283, "KQ02_NUMPEZCLI", "", "", false},
            {"Field111", 142, 243, 2267, 284, "", "Rapporto:", "", true},
            {"Field112", 2409, 243, 5811, 284, "KQ02_RAPPORTO", "", "", true},
            {"Field113", 10063, 729, 709, 426, "KQ02_PANNELLO", "", "", true},
            {"Field114", 9354, 780, 709, 425, "", "Pann.:", "", true},
            {"fldpunti", 2409, 709, 709, 425, "KQ02_LAVOR", "", "#,##0", false},
        });
    if (m_datiCliente)
        campiSezione(gp, {{"DIFCONT", 142, 850, 567, 284, "", "0", "", false}});
    // The row at 1134 pushes down what lay beneath it: the notes from 992 to 1417, the column
    // captions to 1984. Its captions are not in kSchedaCaptions, so the snapshot leaves them out.
    if (telaio) {
        // The weaving data, under Italian captions.
        campiSezione(gp, {
            {"Field115", 142, 1134, 1559, 283, "", "Tessitura:", "", true},
            {"Field116", 1417, 1134, 2126, 283, "KQ02_tessitura", "", "", true},
            {"Field117", 3685, 1134, 1559, 283, "", "Telaio:", "", true},
            {"Field118", 4535, 1134, 1701, 283, "KQ02_TELAIO", "", "", true},
            {"Field119", 6520, 1134, 1559, 283, "", "Pezza tessitura:", "", true},
            {"Field120", 8079, 1134, 2693, 283, "KQ02_PZTESSI", "", "", true},
        });
        // Field109, Field110 and Field114 come from the block for the non-commercial sheets, so
        // these moves must run after it.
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
        campiSezione(gp, {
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

    // Field115, Field116, Field119 and Field120 are names the loom sheet also uses, for other
    // items: Field120 is a caption here and the weaving piece number there. They cannot clash,
    // since a report has one profile, but code that fetches them must know which. The figures,
    // such as TotDifD, totBonD and DifD, have no data field and start empty: code has to write
    // them for each piece.
    if (fr) {
        // The face and back rows, under Italian captions, between the
        // counts and the notes.
        campiSezione(gp, {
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
        // With rows inserted at 1134 and 1417, the notes begin at 1701 (1417 + 284) and the column
        // captions at 2126 (1701 + 425, the height of lblCodDescr).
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
        // TotaleBonificoPezza has no data field on this sheet, so this hidden item is what keeps
        // the stored KQ02_BONIFICO within reach once a computed allowance is written to the other.
        campiSezione(gp, {{"BonTecnico", 0, 0, 992, 425, "KQ02_BONIFICO", "", "#,##0.00", false}});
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
    // These two sheets do give the density an output format, one without decimals; on the others
    // its text prints as it was written.
    if (fr || comm)
        get<Field>(u"TotDif100"_s).outputFormat = u"#,##0"_s;

    Section &det = addSection(rpt::SectionKind::Detail, u"Detail"_s, 285);
    // The allowance item is txtBOn or Field55 by profile, the same name the constructor puts in
    // m_bonifico: rename one and the other must follow.
    campiSezione(det, {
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
    // Hidden, and present only on the sheet that counts components: fetch it only where
    // m_componenti is true.
    if (m_componenti)
        campiSezione(det, {{"KQ03_Note", 9978, 0, 567, 283, "KQ03_Note", "", "", false}});
    if (telaio || fr || comm)
        get(u"Field128"_s).rect = {8717, 0, 566, 283};

    // The footers are added from the inside out, piece before work order, the reverse of the
    // headers. The other profiles get them too, but without items or handlers, as mere spacing of
    // 180 and 135 twips.
    Section &fp = addSection(rpt::SectionKind::GroupFooter, u"GroupFooterPEZZA"_s, m_componenti ? 270 : 180);
    Section &fd = addSection(rpt::SectionKind::GroupFooter, u"GrpDispoFooter"_s, m_componenti ? 420 : 135);
    if (m_componenti) {
        campiSezione(fp, {{"RiepCompPEZZA", 283, 57, 10262, 283, "", "", "", true}});
        campiSezione(fd, {{"RiepCompDISPO", 283, 113, 10262, 284, "", "", "", true}});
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

    // The commercial sheet has no Field109 and no Field111, hence the test with control(). The
    // texts are kept as designed because the captions are translated at every work order, and each
    // time that must start from the design wording, not from what the last order left on the
    // sheet.
    for (const char *n : kSchedaCaptions)
        if (control(QString::fromLatin1(n)))
            m_captionBase.insert(QString::fromLatin1(n), text(QString::fromLatin1(n)));
    // Here these two are the captions of the face and back allowances. They cannot join the common
    // list, because on the loom sheet Field120 is the weaving piece number, a value and not a
    // caption.
    if (fr)
        for (const char *n : {"Field119", "Field120"})
            m_captionBase.insert(QString::fromLatin1(n), text(QString::fromLatin1(n)));

    // The handlers capture this, so the report must stay where it was built: a copied handler
    // would still call into the first object.
    onReportStart = [this] { inizioRun(); };
    onActivate = [this] { attiva(); };
    onReportEnd = [this] { fineRun(); };
    // The frame is drawn with each page header. The print code text is put together at that
    // moment, so choices set in opzioni after construction still count.
    ph.onFormat = [this] {
        disegnaCornice(*this, testoCodiceStampa(testoPiedeStampa(), opzioni.stampaCodice, opzioni.voceSelezionata),
                       kRientroCornice, kCimaTestoCornice);
    };
    gd.onFormat = [this] { testataDisposizione(); };
    gp.onFormat = [this] { testataPezza(); };
    det.onFormat = [this] { dettaglio(); };
    det.onBeforePrint = [this] { dettaglioStampa(); };
}

} // namespace tz::reports
