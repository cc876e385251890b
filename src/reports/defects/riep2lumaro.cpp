/*
 * Lays out a landscape list of inspected pieces with a totals line under each grade and one under
 * the whole list. The constructor builds the bands once and hangs a callback on those that need
 * work at run time; the data then flows through these callbacks. Group headers empty a running
 * total, the detail band computes one piece, asks the database for its allowance by nature of
 * defect and adds the result to both totals, and the footers write them out. The piece and the
 * totals share one struct, whose flags keep "no figure" apart from 0 from the first read to the
 * printed text. Bands, callbacks and totals meet through field names, so a renamed field must
 * change wherever it is read or written.
 */
#include "riep2lumaro.h"

#include "riep2comune.h"

#include "core/convert.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/report/format.h"

#include <stdexcept>

namespace tz::reports::defects {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// Metres carry two decimals, garment and piece counts none; the totals lines and the computed
// metres of the piece line use these formats.
const QString kLumMetri = u"###,##0.00"_s;
const QString kLumNumero = u"###,##0"_s;

// The amount is wrapped as a database value because the shared formatter takes one, so computed
// figures go through the same formatter as read ones.
QString lumaroFormato(Amount v, const QString &formato)
{
    return formatValue(DbValue(v), formato);
}

// The fields of one totals line, left to right as the columns go.
struct CampiTotaliLumaro {
    // Holding names rather than fields lets one pair of functions build and fill both totals
    // lines.
    const char *dic, *lordi, *diff, *netti, *buoni, *primetta, *quotaPrimetta, *seconda, *quotaSeconda, *capi;
    const char *quotaT, *t, *quotaS, *s, *quotaF, *f, *bonifico, *pezzi;
};

// Initialised by position: the names follow the order in which the struct declares its members,
// not the order of their numbers. Two names swapped here would compile and print a figure under
// the wrong heading.
const CampiTotaliLumaro kLumCampiScelta{"Field26", "Field27", "Field28", "Field45", "Field29", "Field30", "Field34",
                               "Field31", "Field35", "Field32", "Field42", "Field38", "Field43", "Field39",
                               "Field44", "Field40", "Field41", "Field46"};
// The same positions as the grade's line with names of its own, since both lines live in one
// report and are addressed by name alone.
const CampiTotaliLumaro kLumCampiDistinta{"Field47", "Field48", "Field49", "Field64", "Field50", "Field51", "Field55",
                                 "Field52", "Field56", "Field53", "Field61", "Field57", "Field62", "Field58",
                                 "Field63", "Field59", "Field60", "Field65"};

// Column positions of the piece line and of the totals lines.
struct ColonnaLumaro {
    // Horizontal place only; each user adds its own top and height, so headings, piece line and
    // totals stay aligned through one set of numbers.
    Tw left, width;
};
// The columns touch: each left is the left plus the width of the one before, as 700 + 800 = 1500
// for the third. Widening one means moving all those to its right; the last ends at 14700 + 600 =
// 15300, within the print width of 15800.
constexpr ColonnaLumaro kLumDispo{0, 700}, kLumPezza{700, 800}, kLumMatricola{1500, 1100}, kLumDic{2600, 900}, kLumRisc{3500, 900},
    kLumDiff{4400, 800}, kLumNetti{5200, 900}, kLumBuoni{6100, 600}, kLumPrimetta{6700, 600}, kLumQuotaPrimetta{7300, 500},
    kLumSeconda{7800, 600}, kLumQuotaSeconda{8400, 500}, kLumCapi{8900, 600}, kLumQuotaT{9500, 500}, kLumT{10000, 900},
    kLumQuotaS{10900, 500}, kLumS{11400, 900}, kLumQuotaF{12300, 500}, kLumF{12800, 900}, kLumTotale{13700, 1000},
    kLumPezzi{14700, 600};

// Creates the fields of a totals line, bound to no column: they stay without a value until
// scriviTotaliLumaro fills them when the footer is formatted. Both functions must be given the
// same set of names.
void aggiungiRigaTotaliLumaro(Section &s, const CampiTotaliLumaro &c, Tw top)
{
    const FontSpec font{u"Arial"_s, 7, true};
    auto campo = [&](const char *nome, ColonnaLumaro col) {
        Field &f = s.addField(QString::fromLatin1(nome), {col.left, top, col.width, 225});
        f.font = font;
        f.align = Align::Right;
    };
    campo(c.dic, kLumDic);
    campo(c.lordi, kLumRisc);
    campo(c.diff, kLumDiff);
    campo(c.netti, kLumNetti);
    campo(c.buoni, kLumBuoni);
    campo(c.primetta, kLumPrimetta);
    campo(c.quotaPrimetta, kLumQuotaPrimetta);
    campo(c.seconda, kLumSeconda);
    campo(c.quotaSeconda, kLumQuotaSeconda);
    campo(c.capi, kLumCapi);
    campo(c.quotaT, kLumQuotaT);
    campo(c.t, kLumT);
    campo(c.quotaS, kLumQuotaS);
    campo(c.s, kLumS);
    campo(c.quotaF, kLumQuotaF);
    campo(c.f, kLumF);
    campo(c.bonifico, kLumTotale);
    campo(c.pezzi, kLumPezzi);
}

// Turns accumulated totals into text. Every field is written on each call, with an empty text
// where no piece held the figure, so nothing of the previous grade's line can remain.
void scriviTotaliLumaro(Report &r, const CampiTotaliLumaro &c, const TotaliLumaro &t)
{
    auto scrivi = [&](const char *nome, const QString &testo) { r.setText(QString::fromLatin1(nome), testo); };
    scrivi(c.dic, t.conDichiarati ? lumaroFormato(t.dichiarati, kLumMetri) : QString());
    scrivi(c.lordi, t.conLordi ? lumaroFormato(t.lordi, kLumMetri) : QString());
    scrivi(c.diff, t.conDifferenza ? lumaroFormato(t.differenza, kLumMetri) : QString());
    // Tied to the found metres, not to the allowance: the detail band sets net metres for measured
    // pieces alone.
    scrivi(c.netti, t.conLordi ? lumaroFormato(t.netti, kLumMetri) : QString());
    // Garments no piece counted are no count of 0.
    scrivi(c.buoni, t.conBuoni ? lumaroFormato(t.buoni, kLumNumero) : QString());
    scrivi(c.primetta, t.conPrimetta ? lumaroFormato(t.primetta, kLumNumero) : QString());
    scrivi(c.seconda, t.conSeconda ? lumaroFormato(t.seconda, kLumNumero) : QString());
    // One counted kind is enough for a sum; the kinds not counted go into it as 0.
    scrivi(c.capi, t.conBuoni || t.conPrimetta || t.conSeconda ? lumaroFormato(t.capi, kLumNumero) : QString());
    // A nature no piece knows the allowance of prints none, and no share.
    scrivi(c.t, t.conTessitura ? lumaroFormato(t.tessitura, kLumMetri) : QString());
    scrivi(c.s, t.conStamperia ? lumaroFormato(t.stamperia, kLumMetri) : QString());
    scrivi(c.f, t.conFinissaggio ? lumaroFormato(t.finissaggio, kLumMetri) : QString());
    scrivi(c.bonifico, t.conBonifico ? lumaroFormato(t.bonifico, kLumMetri) : QString());
    scrivi(c.pezzi, lumaroFormato(Amount(t.pezzi), kLumNumero));
    // Shares are taken from the summed figures, not averaged over the pieces: 5 of 10 garments in
    // one piece and 0 of 90 in another give 5 of 100, not the mean of 50% and 0%.
    scrivi(c.quotaPrimetta, quotaPercentuale(t.primetta, t.capi));
    scrivi(c.quotaSeconda, quotaPercentuale(t.seconda, t.capi));
    // The flag is checked first because an unknown allowance is held as 0 in the sum and would
    // otherwise show as a real share of nothing.
    scrivi(c.quotaT, t.conTessitura ? quotaPercentuale(t.tessitura, t.bonifico) : u"--"_s);
    scrivi(c.quotaS, t.conStamperia ? quotaPercentuale(t.stamperia, t.bonifico) : u"--"_s);
    scrivi(c.quotaF, t.conFinissaggio ? quotaPercentuale(t.finissaggio, t.bonifico) : u"--"_s);
}

// Adds one piece to a total: amounts are summed, flags joined by "or". A flag once set stays set
// until the whole struct is emptied, so a piece lacking a figure adds 0 without hiding what the
// others hold.
void aggiungiAiTotaliLumaro(TotaliLumaro &t, const TotaliLumaro &pezza)
{
    t.dichiarati += pezza.dichiarati;
    // Summed per piece, since it can't be derived from the other two totals. With one piece
    // declared 100 and found 98, and another declared 50 but not measured, this gives -2, while 98
    // - 150 would give -52.
    t.differenza += pezza.differenza;
    t.conDichiarati = t.conDichiarati || pezza.conDichiarati;
    t.conLordi = t.conLordi || pezza.conLordi;
    t.conDifferenza = t.conDifferenza || pezza.conDifferenza;
    t.conBonifico = t.conBonifico || pezza.conBonifico;
    t.conBuoni = t.conBuoni || pezza.conBuoni;
    t.conPrimetta = t.conPrimetta || pezza.conPrimetta;
    t.conSeconda = t.conSeconda || pezza.conSeconda;
    t.lordi += pezza.lordi;
    // Also summed per piece: an unmeasured piece adds its allowance to the total allowance but
    // nothing here, so the net metres may differ from the total found metres less the total
    // allowance.
    t.netti += pezza.netti;
    t.buoni += pezza.buoni;
    t.primetta += pezza.primetta;
    t.seconda += pezza.seconda;
    t.capi += pezza.capi;
    t.tessitura += pezza.tessitura;
    t.stamperia += pezza.stamperia;
    t.finissaggio += pezza.finissaggio;
    t.conTessitura = t.conTessitura || pezza.conTessitura;
    t.conStamperia = t.conStamperia || pezza.conStamperia;
    t.conFinissaggio = t.conFinissaggio || pezza.conFinissaggio;
    t.bonifico += pezza.bonifico;
    t.pezzi += pezza.pezzi;
}

} // namespace

// Lets the database sum the allowances per nature and folds the groups into three figures. A
// failed query returns nothing, while a piece without matching defects returns a result whose
// three natures all count as known; callers must keep the two cases apart.
std::optional<BonificoNature> bonificoPerNatura(const QString &dispo, const DbValue &progressivo,
                                                const QString &connection)
{
    BonificoNature b;
    Query q(connection);
    // The work order and the defect's code under either spelling, with or
    // without the one blank an importer leaves after them, through their
    // indexes: compared bare, a defect stored the other way counted in no
    // nature. Of a work order kept under both spellings the piece's own
    // defects, and of a code kept under both within its group the one the
    // defect names: each twin is a work order, or a code, of its own.
    if (!q.exec(
            u"SELECT KQ08_NATURA AS Natura, SUM(KQ03_BONIFICO) AS Bonifico FROM KQ03_DIFETTI "
            u"INNER JOIN KQ08_TABDIFETTI ON "_s
                + inCodiceComeSalvato(u"KQ08_CodDif"_s, u"KQ03_DIFETTO_KQ08"_s)
                + u" AND KQ08_GrpDif = KQ03_GRPDIF AND "_s
                + soloLaGrafiaPropria(u"KQ08_TABDIFETTI"_s, u"KQ08_CodDif"_s, u"KQ03_DIFETTO_KQ08"_s, u"KQ08_GrpDif"_s)
                + u" WHERE "_s + condizioneDifettiDellaPezza()
                + u" AND KQ08_NATURA IN ('T', 'S', 'F', 'T ', 'S ', 'F ') GROUP BY KQ08_NATURA"_s,
            parametriDifettiDellaPezza(dispo, progressivo)))
        return std::nullopt;
    // Per nature: some defect found, some allowance held.
    bool righe[3] = {}, letti[3] = {};
    // Up to several groups can fall to one nature, so amounts and marks are accumulated here and
    // judged only after the last row.
    while (q.next()) {
        // Grouped case-blind, as the column compares: a nature stored "t"
        // is the weaving mill's, whichever spelling the group returns. One
        // typed with a blank after it ("T ") is a group of its own, added.
        const QString natura = NullInTesto(q.value(0)).trimmed().toUpper();
        // SUM skips null allowances and is null only when the whole group has none; the amount
        // then counts as 0 and the null itself is looked at again below.
        const Amount v = NullInValuta(q.value(1));
        // The index picks both the amount to add to and the pair of marks: 0 weaving, 1 printing,
        // 2 finishing.
        const int k = natura == u"T" ? 0 : natura == u"S" ? 1 : natura == u"F" ? 2 : -1;
        if (k < 0)
            continue;
        (k == 0 ? b.tessitura : k == 1 ? b.stamperia : b.finissaggio) += v;
        righe[k] = true;
        // Joined by "or" because of the split groups: "T" with a null sum and "T " with 3.00 make
        // a known allowance of 3.00, in whichever order they come.
        letti[k] = letti[k] || !q.value(1).isNull();
    }
    // Unknown needs defects present and no allowance on any. Two weaving defects with null
    // allowances give true and false, so unknown; no weaving defect at all gives false, so a known
    // 0.
    b.tessituraIgnota = righe[0] && !letti[0];
    b.stamperiaIgnota = righe[1] && !letti[1];
    b.finissaggioIgnota = righe[2] && !letti[2];
    return b;
}

// Sections are added from the outermost group inwards to the detail, and the footers from the
// innermost outwards, so that headers and footers mirror each other. The local helpers capture by
// reference and serve only during construction; the callbacks that outlive it capture just the
// report itself.
ActLumaro::ActLumaro()
{
    caption = u"RIEPILOGO TOTALI PER ARTICOLO\\COLORE"_s;
    page.setLandscape(true);
    // The bands as wide as the frame on landscape A4 allows, inside it.
    page.leftMargin = 520;
    page.bottomMargin = 500;
    page.printWidth = 15800;
    // Right end of the rules and of the heading box, the same figure as the print width; change
    // the two together.
    const Tw destra = 15800;
    const FontSpec normale{u"Arial"_s, 7};
    const FontSpec grassetto{u"Arial"_s, 8, true};

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1000);
    Label &titolo = ph.addLabel(u"Label1"_s, {400, 550, 9000, 360}, u"RIEPILOGO TOTALI PER ARTICOLO\\COLORE"_s);
    titolo.font = FontSpec{u"Arial"_s, 12, true};
    ph.addLabel(u"lblStampatoil"_s, {9500, 600, 3800, 240}, u"Stampato il"_s).font = normale;
    ph.addLabel(u"lblPage"_s, {13400, 600, 700, 240}, u"Pagina"_s).font = normale;
    Field &n = ph.addField(u"txtPage"_s, {14100, 600, 500, 240});
    n.summary = Summary::PageNumber;
    n.font = normale;
    n.align = Align::Center;
    ph.addLabel(u"lblOf"_s, {14600, 600, 300, 240}, u"di"_s).font = normale;
    Field &m = ph.addField(u"txtPages"_s, {14900, 600, 500, 240});
    m.summary = Summary::PageCount;
    m.font = normale;
    m.align = Align::Center;
    ph.addLine(u"Line1"_s, 0, 950, destra, 950);
    impostaCornice(ph, VarianteCornice::ConOra);

    // Tied to no column, unlike the three groups inside it. Its format step empties the list's
    // totals, so it has to run before the first piece and not again until the closing footer is
    // written, or pieces would drop out of "TOTALE DISTINTA:".
    Section &lista = addGroupHeader(u"GroupHeader3"_s, QString(), 1000);
    lista.add<Picture>(u"Image1"_s, {12400, 0, 3000, 900});
    lista.onFormat = [this] {
        m_distinta = {};
        // A missing or unreadable picture leaves the place empty.
        Picture &logo = get<Picture>(u"Image1"_s);
        logo.clear();
        logo.load(programFile(u"logo.jpg"_s));
    };

    // Prints almost nothing but separates articles: without it, two consecutive articles sharing a
    // colour and a grade would run on as one group. The grouping relies on rows arriving sorted by
    // article, colour and grade; otherwise a grade would get several partial totals.
    addGroupHeader(u"GroupHeaderARTICOLO"_s, u"KQ01_ARTICOLO"_s, 60);

    Section &colore = addGroupHeader(u"GroupHeader1"_s, u"KQ01_COLORE"_s, 330);
    colore.addLabel(u"Label2"_s, {0, 40, 1500, 255}, u"Articolo\\colore:"_s).font = grassetto;
    colore.addField(u"ARTCOLO"_s, {1500, 40, 8000, 255}).font = grassetto;
    // Hidden, bound only so that the callback below can read the current article and colour as
    // text and join them into the visible heading.
    colore.addField(u"ART"_s, {9600, 40, 1000, 255}, u"KQ01_ARTICOLO"_s).visible = false;
    colore.addField(u"COLO"_s, {10700, 40, 1000, 255}, u"KQ01_COLORE"_s).visible = false;
    colore.onFormat = [this] {
        setText(u"ARTCOLO"_s, text(u"ART"_s) + u" / "_s + text(u"COLO"_s));
    };

    Section &scelta = addGroupHeader(u"GroupHeader2"_s, u"KQ02_SCELTA"_s, 900);
    // Each "Tot. scelta:" line is its grade's own: the totals start again at
    // every grade, not only at a new colour, or a second grade's line would
    // carry the pieces of the grade before it.
    scelta.onFormat = [this] { m_scelta = {}; };
    scelta.addLabel(u"Label3"_s, {0, 40, 700, 255}, u"Scelta:"_s).font = grassetto;
    scelta.addField(u"KQ02_SCELTA"_s, {700, 40, 600, 255}, u"KQ02_SCELTA"_s).font = grassetto;
    scelta.add<Shape>(u"Shape1"_s, {0, 340, destra, 540});
    auto titoletto = [&](const char *nome, ColonnaLumaro col, Tw top, const QString &testo) {
        Label &l = scelta.addLabel(QString::fromLatin1(nome), {col.left, top, col.width, 240}, testo);
        l.font = normale;
        l.align = Align::Center;
    };
    // The upper headings span several columns, from the left of the first to the right end of the
    // last: here 5200 + 900 - 2600 = 3500, covering the four length columns.
    titoletto("Label10", {kLumDic.left, kLumNetti.left + kLumNetti.width - kLumDic.left}, 360, u"lunghezza pezze"_s);
    titoletto("Label11", {kLumBuoni.left, kLumCapi.left + kLumCapi.width - kLumBuoni.left}, 360, u"capi"_s);
    titoletto("Label12", {kLumQuotaT.left, kLumTotale.left + kLumTotale.width - kLumQuotaT.left}, 360, u"bonifico"_s);
    titoletto("Label20", kLumDispo, 620, u"dispo"_s);
    titoletto("Label21", kLumPezza, 620, u"pezza"_s);
    titoletto("Label22", kLumMatricola, 620, u"matricola"_s);
    titoletto("Label23", kLumDic, 620, u"mt.dic."_s);
    titoletto("Label24", kLumRisc, 620, u"mt.risc."_s);
    titoletto("Label25", kLumDiff, 620, u"diff."_s);
    titoletto("Label26", kLumNetti, 620, u"mt.netti"_s);
    titoletto("Label27", kLumBuoni, 620, u"buoni"_s);
    // One heading over two columns, the count and its share: 600 + 500 = 1100.
    titoletto("Label28", {kLumPrimetta.left, kLumPrimetta.width + kLumQuotaPrimetta.width}, 620, u"primetta"_s);
    titoletto("Label29", {kLumSeconda.left, kLumSeconda.width + kLumQuotaSeconda.width}, 620, u"seconda"_s);
    titoletto("Label30", kLumCapi, 620, u"tot."_s);
    titoletto("Label31", {kLumQuotaT.left, kLumQuotaT.width + kLumT.width}, 620, u"tessitura"_s);
    titoletto("Label32", {kLumQuotaS.left, kLumQuotaS.width + kLumS.width}, 620, u"stamperia"_s);
    titoletto("Label33", {kLumQuotaF.left, kLumQuotaF.width + kLumF.width}, 620, u"finissaggio"_s);
    titoletto("Label34", kLumTotale, 620, u"totale"_s);
    titoletto("Label35", kLumPezzi, 620, u"pz."_s);

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 240);
    // A field given no column name is a computed one, filled by the band's format step below; the
    // others show their column directly.
    auto campo = [&](const char *nome, ColonnaLumaro col, const char *colonna = "", const QString &formato = {},
                     Align allineamento = Align::Right) -> Field & {
        Field &f = det.addField(QString::fromLatin1(nome), {col.left, 0, col.width, 225}, QString::fromLatin1(colonna),
                                formato);
        f.font = normale;
        f.align = allineamento;
        return f;
    };
    campo("Field66", kLumDispo, "KQ02_COD_NUMERO_KQ01", {}, Align::Left);
    campo("Field3", kLumPezza, "KQ02_NUM_PEZZA");
    campo("Field5", kLumMatricola, "KQ02_NUMPEZCLI", {}, Align::Left);
    campo("Field6", kLumDic, "KQ02_MT_DICHIAR", u"#,##0.00"_s);
    campo("Field7", kLumRisc, "KQ02_MT_LORDI", u"#,##0.00"_s);
    campo("Field8", kLumDiff);
    campo("Field23", kLumNetti);
    campo("Field9", kLumBuoni, "KQ02_PAN1");
    campo("Field10", kLumPrimetta, "KQ02_PAN2");
    campo("Field14", kLumQuotaPrimetta);
    campo("Field11", kLumSeconda, "KQ02_PAN3");
    campo("Field15", kLumQuotaSeconda);
    campo("Field12", kLumCapi);
    campo("Field20", kLumQuotaT);
    campo("Field16", kLumT);
    campo("Field21", kLumQuotaS);
    campo("Field17", kLumS);
    campo("Field22", kLumQuotaF);
    campo("Field18", kLumF);
    campo("Field19", kLumTotale, "KQ02_BONIFICO", u"#,##0.00"_s);
    // A second, hidden copy of the work order, read as text by the format step to look up the
    // piece's defects.
    campo("dispo", kLumDispo, "KQ02_COD_NUMERO_KQ01").visible = false;
    campo("PROG", kLumPezza, "KQ02_COD_PROG").visible = false;
    // Builds the piece as a total of one and adds it to both running totals. As each run adds, the
    // totals are right only if the band is formatted once per piece.
    det.onFormat = [this] {
        TotaliLumaro p;
        // The raw values are kept beside the amounts because NullInValuta makes a null into an
        // amount, after which a missing length could not be told from one of 0.
        const DbValue dichiarati = value(u"KQ02_MT_DICHIAR"_s);
        const DbValue lordi = value(u"KQ02_MT_LORDI"_s);
        p.dichiarati = NullInValuta(dichiarati);
        p.lordi = NullInValuta(lordi);
        p.conDichiarati = !dichiarati.isNull();
        p.conLordi = !lordi.isNull();
        // Found less declared, and only when both exist: 100 declared and 98.50 found give -1.50,
        // a piece found short.
        p.conDifferenza = p.conDichiarati && p.conLordi;
        if (p.conDifferenza)
            p.differenza = p.lordi - p.dichiarati;
        p.buoni = NullInValuta(value(u"KQ02_PAN1"_s));
        p.primetta = NullInValuta(value(u"KQ02_PAN2"_s));
        p.seconda = NullInValuta(value(u"KQ02_PAN3"_s));
        p.conBuoni = !value(u"KQ02_PAN1"_s).isNull();
        p.conPrimetta = !value(u"KQ02_PAN2"_s).isNull();
        p.conSeconda = !value(u"KQ02_PAN3"_s).isNull();
        // Base of both garment shares: with counts of 40, 3 and 2 it is 45, so the shares are 3 of
        // 45 and 2 of 45. A missing count adds 0.
        p.capi = p.buoni + p.primetta + p.seconda;
        const DbValue bonifico = value(u"KQ02_BONIFICO"_s);
        p.bonifico = NullInValuta(bonifico);
        p.conBonifico = !bonifico.isNull();
        // A piece not measured has no net metres: its allowance alone would
        // print below zero.
        if (p.conLordi)
            p.netti = p.lordi - p.bonifico;
        // Read before anything is written or totalled, so a failed read leaves this piece out of
        // both totals.
        const std::optional<BonificoNature> natura =
            bonificoPerNatura(text(u"dispo"_s), value(u"KQ02_COD_PROG"_s), dataControl.connectionString);
        // 0,00 and 0% for every nature would pass for a piece whose allowance
        // has no known cause: the run stops instead.
        if (!natura)
            throw std::runtime_error("lettura del bonifico per natura dei difetti non riuscita");
        const BonificoNature &b = *natura;
        p.tessitura = b.tessitura;
        p.stamperia = b.stamperia;
        p.finissaggio = b.finissaggio;
        // Turned round from "unknown" to "known", the sense in which the totals can be joined by
        // "or". A piece with no defect of a nature is known, prints 0,00 and is enough to make the
        // nature's total print.
        p.conTessitura = !b.tessituraIgnota;
        p.conStamperia = !b.stamperiaIgnota;
        p.conFinissaggio = !b.finissaggioIgnota;
        // Lets the piece count grow by the same addition as the amounts.
        p.pezzi = 1;
        setText(u"Field8"_s, p.conDifferenza ? lumaroFormato(p.differenza, kLumMetri) : QString());
        setText(u"Field12"_s, plainText(DbValue(p.capi)));
        setText(u"Field14"_s, quotaPercentuale(p.primetta, p.capi));
        setText(u"Field15"_s, quotaPercentuale(p.seconda, p.capi));
        setText(u"Field16"_s, p.conTessitura ? lumaroFormato(p.tessitura, kLumMetri) : QString());
        setText(u"Field17"_s, p.conStamperia ? lumaroFormato(p.stamperia, kLumMetri) : QString());
        setText(u"Field18"_s, p.conFinissaggio ? lumaroFormato(p.finissaggio, kLumMetri) : QString());
        // The base is the allowance stored on the piece, not the sum of the three natures, so the
        // shares need not reach 100%. With 10 on the piece, 4 for weaving, 3 for printing and 0
        // for finishing, they are 4, 3 and 0 of 10, and 3 metres stay without a nature.
        setText(u"Field20"_s, p.conTessitura ? quotaPercentuale(p.tessitura, p.bonifico) : u"--"_s);
        setText(u"Field21"_s, p.conStamperia ? quotaPercentuale(p.stamperia, p.bonifico) : u"--"_s);
        setText(u"Field22"_s, p.conFinissaggio ? quotaPercentuale(p.finissaggio, p.bonifico) : u"--"_s);
        setText(u"Field23"_s, p.conLordi ? lumaroFormato(p.netti, kLumMetri) : QString());
        // Comes last, once every figure and flag of the piece is set; the grade and the list take
        // the same values, so the list equals the sum of its grades.
        aggiungiAiTotaliLumaro(m_scelta, p);
        aggiungiAiTotaliLumaro(m_distinta, p);
    };

    Section &totScelta = addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 330);
    totScelta.addLine(u"Line2"_s, kLumDic.left, 20, destra, 20);
    totScelta.addLabel(u"Label40"_s, {0, 60, 1500, 225}, u"Tot. scelta:"_s).font = FontSpec{u"Arial"_s, 7, true};
    aggiungiRigaTotaliLumaro(totScelta, kLumCampiScelta, 60);
    // The totals are read when the footer is formatted, after the grade's last piece; they are
    // emptied only by the next grade's header.
    totScelta.onFormat = [this] { scriviTotaliLumaro(*this, kLumCampiScelta, m_scelta); };

    // These two print no figures, but hold the places of the colour and article groups between the
    // grade's footer and the list's. The second stands opposite the article header, whatever its
    // name says.
    addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 240);
    addSection(SectionKind::GroupFooter, u"GroupFooterCliente"_s, 0);

    Section &totale = addSection(SectionKind::GroupFooter, u"GroupFooter3"_s, 400);
    totale.addLine(u"Line3"_s, 0, 20, destra, 20);
    totale.addLabel(u"Label41"_s, {0, 80, 2000, 225}, u"TOTALE DISTINTA:"_s).font = FontSpec{u"Arial"_s, 7, true};
    aggiungiRigaTotaliLumaro(totale, kLumCampiDistinta, 80);
    // Uses the totals that no grade or colour change touches, so this line covers every piece
    // since the outer header was formatted.
    totale.onFormat = [this] { scriviTotaliLumaro(*this, kLumCampiDistinta, m_distinta); };

    addSection(SectionKind::PageFooter, u"PageFooter"_s, 0);
}

} // namespace tz::reports::defects
