#include "riep1_difetti.h"

#include "campisezione.h"
#include "riep1_dife2.h"

#include "core/convert.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "quality/testi.h"
#include "reports/lists/cornice.h"
#include "reports/packinglist/parametripl.h"

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

const FontSpec difettiNormale{u"Arial"_s, 9};
const FontSpec difettiGrassetto{u"Arial"_s, 9, true};

Field &difettiDidascalia(Section &s, const QString &nome, const TwRect &box, const QString &testo)
{
    Field &f = s.addField(nome, box);
    f.setText(testo);
    f.font = difettiGrassetto;
    return f;
}

Field &difettiValore(Section &s, const QString &nome, const TwRect &box, const QString &colonna,
                     const QString &formato = {})
{
    Field &f = s.addField(nome, box, colonna, formato);
    f.font = difettiNormale;
    return f;
}

Field &difettiTitolo(Section &s, const QString &testo)
{
    Field &t = s.addField(u"Field5"_s, {800, 650, 10300, 400});
    t.setText(testo);
    t.font = FontSpec{u"Arial"_s, 14, true};
    t.align = Align::Center;
    return t;
}

} // namespace

ActDifeC::ActDifeC()
{
    caption = u"Pezze per cassa"_s;
    page.bottomMargin = 500;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1300);
    difettiTitolo(ph, u"Stampa Riepilogo Per Cassa"_s);
    ph.addLine(u"Line2"_s, 800, 1150, 11100, 1150);
    ph.addLabel(u"lblLingua"_s, {10500, 100, 400, 200}, u"1"_s).visible = false;
    impostaCornice(ph, VarianteCornice::ConCodice);

    Section &gh = addGroupHeader(u"GrpDispoHeader"_s, u"KQ02_CASSA"_s, 700);
    difettiDidascalia(gh, u"Field101"_s, {900, 80, 900, 240}, u"Cassa:"_s);
    difettiValore(gh, u"KQ02_CASSA"_s, {1850, 80, 3000, 240}, u"KQ02_CASSA"_s).font = difettiGrassetto;
    const std::tuple<const char16_t *, Tw, Tw, const char16_t *> colonne[] = {
        {u"Field30", 900, 1400, u"DISPO-PEZZA"}, {u"Field53", 2400, 1000, u"Metri"},
        {u"Field54", 3500, 900, u"Kg"},          {u"Field56", 4600, 1500, u"Altezza"},
        {u"Field102", 6200, 700, u"Scelta"},     {u"Field103", 7000, 1000, u"Note"}};
    for (const auto &[nome, x, w, testo] : colonne)
        difettiDidascalia(gh, QString::fromUtf16(nome), {x, 420, w, 240}, QString::fromUtf16(testo));

    // A box's rows go by global number, so pieces of two work orders with
    // one progressive can follow each other: the work order breaks the
    // piece line too, or the second piece would vanish into the first.
    addGroupHeader(u"grpDispoCassa"_s, u"KQ01_COD_NUMERO_KQ02"_s, 0);
    Section &pz = aggiungiRigaPezza(*this);
    // The comment texts only: no totals, the grade as stored. Codes that
    // cannot be read stop the print rather than leave the comment bare.
    pz.onFormat = [this] {
        const int lingua = qRound(NullInValuta(DbValue(text(u"lblLingua"_s))).toDouble());
        setText(u"lblCodDescr"_s, commentoDellaBanda(text(u"KQ02_COMMENTO"_s), lingua - 1, dataControl.connectionString));
    };
    addSection(SectionKind::Detail, u"Detail"_s, 0);
    addSection(SectionKind::GroupFooter, u"GroupFooterPEZZA"_s, 0);
    addSection(SectionKind::GroupFooter, u"grpDispoCassaFooter"_s, 0);
    addSection(SectionKind::GroupFooter, u"GrpDispoFooter"_s, 200);
    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 600);
    aggiungiPiePaginaElenco(pf, 800, 11100);
    impostaNumeroPezza(u"KQ02_COD_PROG"_s);
}

ActDife3::ActDife3()
{
    caption = u"Riepilogo Difetti per tipologia"_s;
    page.bottomMargin = 500;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1500);
    Label &titolo = ph.addLabel(u"Label4"_s, {800, 650, 10300, 400}, u"Elenco difetti riscontrati per tipologia"_s);
    titolo.font = FontSpec{u"Arial"_s, 14, true};
    titolo.align = Align::Center;
    ph.addLine(u"Line1"_s, 800, 1100, 11100, 1100);
    difettiDidascalia(ph, u"Field52"_s, {900, 1180, 2000, 240}, u"DIFETTO"_s);
    difettiDidascalia(ph, u"Field53"_s, {7000, 1180, 1500, 240}, u"RILEVAZIONI"_s).align = Align::Right;
    Field &fbon = difettiDidascalia(ph, u"fbon"_s, {8800, 1180, 1500, 240}, u"BONIFICO"_s);
    fbon.align = Align::Right;
    fbon.visible = false;
    impostaCornice(ph, VarianteCornice::ConCodice);

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 280);
    difettiValore(det, u"Field3"_s, {900, 20, 1000, 240}, u"DIFETTO"_s);
    difettiValore(det, u"DescDifetto"_s, {2000, 20, 4900, 240}, u"DESCRIZIONE"_s);
    difettiValore(det, u"Field51"_s, {7000, 20, 1500, 240}, u"NUMERO"_s, u"###,##0"_s).align = Align::Right;
    Field &fbon2 = difettiValore(det, u"fbon2"_s, {8800, 20, 1500, 240}, u"BONIFICO"_s, u"#,##0.00"_s);
    fbon2.align = Align::Right;
    fbon2.visible = false;

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 600);
    aggiungiPiePaginaElenco(pf, 800, 11100);
}

namespace {

// The packing-list profile's sections.
void difettiDellaPackingList(Riepilogo &r)
{
    r.caption = u"Stampa Difetti"_s;
    r.page.bottomMargin = 500;
    Section &ph = r.addSection(SectionKind::PageHeader, u"PageHeader"_s, 1300);
    difettiDidascalia(ph, u"Field1"_s, {900, 650, 1300, 240}, u"Packinglist:"_s);
    difettiValore(ph, u"KQ02_NUM_PACKL_KQ04"_s, {2250, 650, 1500, 240}, u"KQ02_NUM_PACKL_KQ04"_s).font =
        difettiGrassetto;
    Field &titolo = ph.addField(u"Field5"_s, {3900, 600, 7200, 400});
    titolo.setText(u"S T A M P A   D I F E T T I"_s);
    titolo.font = FontSpec{u"Arial"_s, 14, true};
    titolo.align = Align::Center;
    ph.addLine(u"Line2"_s, 800, 1150, 11100, 1150);

    // By work order: a list holds pieces of several work orders, and their
    // progressives repeat from one to the next.
    Section &gd = r.addGroupHeader(u"GrpHeaderDISPO"_s, u"KQ03_COD_NUMERO_KQ02"_s, 360);
    difettiDidascalia(gd, u"Field4"_s, {900, 60, 1500, 240}, u"Disposizione:"_s);
    difettiValore(gd, u"KQ03_COD_NUMERO_KQ02"_s, {2450, 60, 1500, 240}, u"KQ03_COD_NUMERO_KQ02"_s).font =
        difettiGrassetto;

    Section &pz = r.addGroupHeader(u"GrpHeaderPEZZE"_s, u"KQ03_COD_PROG"_s, 620);
    difettiDidascalia(pz, u"Field48"_s, {900, 60, 800, 240}, u"Pezza:"_s);
    difettiValore(pz, u"KQ03_COD_PROG"_s, {1750, 60, 1000, 240}, u"KQ03_COD_PROG"_s).font = difettiGrassetto;
    const std::tuple<const char16_t *, const char16_t *, const char16_t *, Tw, Tw> colonne[] = {
        {u"Field30", u"Difetto", u"KQ03_DIFETTO_KQ08", 900, 900}, {u"Field31", u"Dim.", u"KQ03_DIMENSIONE", 1850, 600},
        {u"Field32", u"Da", u"KQ03_DA_METRI", 2500, 900},        {u"Field33", u"A", u"KQ03_A_METRI", 3450, 900},
        {u"Field34", u"Bonifico", u"KQ03_BONIFICO", 4400, 1000},  {u"Field35", nullptr, u"KQ08_DESC_DIF", 5450, 5600}};
    Section &det = r.addSection(SectionKind::Detail, u"Detail"_s, 260);
    for (const auto &[nome, testo, colonna, x, w] : colonne) {
        if (testo)
            difettiDidascalia(pz, QString::fromUtf16(nome), {x, 340, w, 240}, QString::fromUtf16(testo));
        difettiValore(det, u"det"_s + QString::fromUtf16(colonna), {x, 10, w, 240}, QString::fromUtf16(colonna));
    }
    Section &fp = r.addSection(SectionKind::GroupFooter, u"GrpFooterPEZZE"_s, 120);
    fp.addLine(u"Line1"_s, 800, 60, 11100, 60);
    r.addSection(SectionKind::GroupFooter, u"GrpFooterDISPO"_s, 0);
    r.addSection(SectionKind::PageFooter, u"PageFooter"_s, 0);
}

} // namespace

QString sqlDifettiDispo(const QString &filtri)
{
    // The work order's columns first, as a grid of the rows shows them.
    return u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.*, KQ03_DIFETTI.*, KQ08_TABDIFETTI.*"_s
           + daDifettiPezzeESchede(u"KQ03_COD_NUMERO_KQ02"_s)
           + u" WHERE KQ03_COD_NUMERO_KQ02 IN (?, ?)"_s
           // A defect without start metre comes first and defects at one metre
           // in the order they were entered, on every engine.
           + filtri + u" ORDER BY KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DA_METRI NULLS FIRST, KQ03_ID"_s;
}

QString daDifettiPezzeESchede(const QString &colonnaDispo)
{
    // The piece, the work order and the defect table are found under either
    // spelling of the codes (with or without the one blank an importer
    // leaves after them), through their own indexes; but a piece or a work
    // order kept under both spellings joins each defect once, to the one
    // its own code names exactly (the other's only where that names none),
    // or the defect would be listed twice, once under another work order.
    // A defect code kept under both spellings within its group is two
    // entries, likewise: the defect's own spelling names its description.
    return u" FROM KQ03_DIFETTI LEFT JOIN KQ02_PEZZE ON "_s
           + stessoCodiceSalvato(u"KQ02_COD_NUMERO_KQ01"_s, u"KQ03_COD_NUMERO_KQ02"_s)
           + u" AND KQ02_COD_PROG = KQ03_COD_PROG AND "_s
           + soloLaGrafiaPropria(u"KQ02_PEZZE"_s, u"KQ02_COD_NUMERO_KQ01"_s, u"KQ03_COD_NUMERO_KQ02"_s,
                                 u"KQ02_COD_PROG"_s)
           + u" LEFT JOIN KQ01_SCHEDE ON "_s + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, colonnaDispo)
           + u" LEFT JOIN KQ08_TABDIFETTI ON "_s + inCodiceComeSalvato(u"KQ08_CodDif"_s, u"KQ03_DIFETTO_KQ08"_s)
           + u" AND KQ08_GrpDif = KQ03_GRPDIF AND "_s
           + soloLaGrafiaPropria(u"KQ08_TABDIFETTI"_s, u"KQ08_CodDif"_s, u"KQ03_DIFETTO_KQ08"_s, u"KQ08_GrpDif"_s)
           + u' ';
}

QString daSchedePezzeEDifetti()
{
    return u" FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "_s
           + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
           + u" LEFT JOIN KQ03_DIFETTI ON "_s
           + stessoCodiceSalvato(u"KQ03_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
           + u" AND KQ03_COD_PROG = KQ02_COD_PROG AND "_s
           + soloLaGrafiaPropria(u"KQ02_PEZZE"_s, u"KQ02_COD_NUMERO_KQ01"_s, u"KQ03_COD_NUMERO_KQ02"_s,
                                 u"KQ02_COD_PROG"_s)
           + u' ';
}

QString sqlMetriDifettiDispo(const QString &filtri)
{
    return u"SELECT SUM(KQ02_MT_LORDI) AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?)"_s + filtri;
}

Params parametriDifettiDispo(const QString &dispo)
{
    const QString codice = dispo.trimmed();
    return {DbValue(codice), DbValue(codice + u' ')};
}

QString sqlDifettiPackingList()
{
    // A piece, its defects and its work order may each store the work-order
    // code with the blank an importer leaves after it: the same code. But a
    // code kept under both spellings is two work orders (their pieces of
    // one progressive two pieces), and a defect code kept so in its group
    // two codes: each defect joins the piece of its own spelling, the piece
    // its own work order, the defect its own code's row, or it is listed
    // again under the twin (with the twin's customer or description).
    // A number that names no list looks up the id 0, the link of the pieces
    // on no list: no list id is 0, so those pieces are never its rows.
    // The rows are the pieces' on the list: each work order is its piece's.
    return u"SELECT *"_s + daDifettiPezzeESchede(u"KQ02_COD_NUMERO_KQ01"_s)
           + u"WHERE KQ02_NUM_PACKL_KQ04 = ? AND KQ02_NUM_PACKL_KQ04 > 0 "
             "AND (KQ03_DIFETTO_KQ08 IS NULL OR KQ03_DIFETTO_KQ08 <> 'AL') "
             "ORDER BY KQ03_COD_NUMERO_KQ02, KQ02_NUM_PACKL_KQ04 NULLS FIRST, KQ03_COD_PROG"_s;
}

std::optional<int64_t> idPackingList(const QString &numero, const QString &anno, const QString &connection)
{
    const std::optional<DbValue> id = RitornoChecked(packinglist::sqlListaPerNumero(u"KQ04_NUM_PACKL_KQ02 AS Ritorno"_s),
                                                     packinglist::parametriListaPerNumero(anno, numero), connection);
    if (!id)
        return std::nullopt;
    return NullInValuta(*id).toInteger();
}

rpt::RunResult runDifettiPackingList(rpt::OutputSink &sink, const QString &connection, const QString &numero,
                                     const QString &anno)
{
    const std::optional<int64_t> id = idPackingList(numero, anno, connection);
    if (!id)
        return {false, u"Errore nella lettura della packing list "_s + numero.trimmed() + u'/' + anno.trimmed(), 0};
    ActDifeDispo layout(ActDifeDispo::Profilo::PackingList);
    layout.moduloStampa = ModuloStampa{{false, {}}, {}, {}};
    layout.dataControl.connectionString = connection;
    layout.dataControl.source = sqlDifettiPackingList();
    layout.dataControl.params = {DbValue(qlonglong(*id))};
    return runAndPreview(layout, sink);
}

ActDifeDispo::ActDifeDispo(Profilo profilo) : m_profilo(profilo)
{
    if (profilo == Profilo::PackingList) {
        difettiDellaPackingList(*this);
        return;
    }
    caption = u"Stampa Difetti"_s;
    page.bottomMargin = 500;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 2500);
    difettiTitolo(ph, u"Stampa Difetti"_s);
    difettiDidascalia(ph, u"Field4"_s, {900, 1120, 1500, 240}, u"Disposizione:"_s);
    difettiValore(ph, u"KQ03_COD_NUMERO_KQ02"_s, {2450, 1120, 1500, 240}, u"KQ03_COD_NUMERO_KQ02"_s).font =
        difettiGrassetto;
    ph.addLine(u"Line2"_s, 800, 1400, 11100, 1400);
    difettiDidascalia(ph, u"Field58"_s, {900, 1460, 1500, 240}, u"Cliente:"_s);
    difettiValore(ph, u"KQ01_CODDES"_s, {2450, 1460, 8500, 240}, u"KQ01_CODDES"_s);
    difettiDidascalia(ph, u"Field60"_s, {900, 1730, 1500, 240}, u"Articolo:"_s);
    difettiValore(ph, u"KQ01_ARTICOLO"_s, {2450, 1730, 2000, 240}, u"KQ01_ARTICOLO"_s);
    difettiDidascalia(ph, u"Field62"_s, {4550, 1730, 1000, 240}, u"Disegno:"_s);
    difettiValore(ph, u"KQ01_DISEGNO"_s, {5600, 1730, 2000, 240}, u"KQ01_DISEGNO"_s);
    difettiDidascalia(ph, u"Field64"_s, {7700, 1730, 1100, 240}, u"Variante:"_s);
    difettiValore(ph, u"KQ01_COLORE"_s, {8850, 1730, 2100, 240}, u"KQ01_COLORE"_s);
    difettiDidascalia(ph, u"Field66"_s, {900, 2000, 1500, 240}, u"Mt.Dichiarati:"_s);
    difettiValore(ph, u"KQ01_MT_SCARICO"_s, {2450, 2000, 1500, 240}, u"KQ01_MT_SCARICO"_s);
    difettiDidascalia(ph, u"Field68"_s, {4550, 2000, 1500, 240}, u"Mt.Rilevati:"_s);
    difettiValore(ph, u"MTRIL"_s, {6100, 2000, 1500, 240}, {});
    ph.addLine(u"Line3"_s, 800, 2350, 11100, 2350);
    impostaCornice(ph, VarianteCornice::ConCodice);

    Section &pz = aggiungiGruppoPezza(*this, u"GrpHeaderPEZZE"_s, 1450, u"KQ03_COD_PROG"_s);
    pz.add<Shape>(u"Shape3"_s, {850, 60, 10200, 300}).lineWeight = 1;
    difettiDidascalia(pz, u"Field48"_s, {900, 90, 800, 240}, u"Pezza:"_s);
    difettiValore(pz, u"Field47"_s, {1750, 90, 1000, 240}, u"KQ03_COD_NUMERO_KQ02"_s).font = difettiGrassetto;
    difettiValore(pz, u"Field70"_s, {2750, 90, 150, 240}, {}).setText(u"-"_s);
    difettiValore(pz, u"KQ03_COD_PROG"_s, {2900, 90, 800, 240}, u"KQ03_COD_PROG"_s).font = difettiGrassetto;
    pz.addLabel(u"Label1"_s, {8000, 90, 800, 240}, u"Scelta"_s).font = difettiGrassetto;
    difettiValore(pz, u"KQ02_SCELTA"_s, {8850, 90, 800, 240}, u"KQ02_SCELTA"_s);
    difettiDidascalia(pz, u"Field71"_s, {900, 400, 1200, 240}, u"Pezza for.:"_s);
    difettiValore(pz, u"KQ02_NUMPEZCLI"_s, {2150, 400, 1500, 240}, u"KQ02_NUMPEZCLI"_s);
    difettiDidascalia(pz, u"Field73"_s, {4000, 400, 1000, 240}, u"Altezza:"_s);
    difettiValore(pz, u"KQ02_ALTEZZA_P"_s, {5050, 400, 600, 240}, u"KQ02_ALTEZZA_P"_s);
    difettiValore(pz, u"Field75"_s, {5650, 400, 150, 240}, {}).setText(u"/"_s);
    difettiValore(pz, u"KQ02_alttotril"_s, {5800, 400, 600, 240}, u"KQ02_alttotril"_s);
    difettiDidascalia(pz, u"Field77"_s, {900, 670, 1500, 240}, u"Mt. dichiarati:"_s);
    difettiValore(pz, u"KQ02_MT_DICHIAR"_s, {2450, 670, 900, 240}, u"KQ02_MT_DICHIAR"_s);
    difettiDidascalia(pz, u"Field79"_s, {3450, 670, 1300, 240}, u"Mt. rilevati:"_s);
    difettiValore(pz, u"KQ02_MT_LORDI"_s, {4800, 670, 900, 240}, u"KQ02_MT_LORDI"_s);
    difettiDidascalia(pz, u"Field81"_s, {5800, 670, 1000, 240}, u"Bonifico:"_s);
    difettiValore(pz, u"Field82"_s, {6850, 670, 900, 240}, u"KQ02_BONIFICO"_s);
    difettiDidascalia(pz, u"Field83"_s, {7850, 670, 1200, 240}, u"Difettosità:"_s);
    difettiValore(pz, u"KQ02_PERCDIFMT"_s, {9100, 670, 700, 240}, u"KQ02_PERCDIFMT"_s);
    difettiValore(pz, u"Field85"_s, {9800, 670, 200, 240}, {}).setText(u"%"_s);
    difettiDidascalia(pz, u"Field86"_s, {900, 940, 800, 240}, u"Note:"_s);
    pz.addLabel(u"lblCodDescr"_s, {1750, 940, 9200, 240}, {}).font = difettiNormale;
    difettiValore(pz, u"KQ02_COMMENTO"_s, {10500, 940, 400, 240}, u"KQ02_COMMENTO"_s).visible = false;
    const std::tuple<const char16_t *, Tw, const char16_t *> colonne[] = {
        {u"Field30", 1300, u"Difetto"}, {u"Field53", 6500, u"Inizio"}, {u"Field54", 7700, u"Fine"},
        {u"Field56", 8900, u"Lung."}};
    for (const auto &[nome, x, testo] : colonne)
        difettiDidascalia(pz, QString::fromUtf16(nome), {x, 1190, 1100, 240}, QString::fromUtf16(testo));
    // The comment codes in Italian, whatever the print form's language;
    // codes that cannot be read stop the print.
    pz.onFormat = [this] {
        get<Label>(u"lblCodDescr"_s).setText(commentoDellaBanda(text(u"KQ02_COMMENTO"_s), 0, dataControl.connectionString));
    };

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 260);
    difettiValore(det, u"Field49"_s, {900, 10, 300, 240}, u"KQ03_DIMENSIONE"_s);
    difettiValore(det, u"Field3"_s, {1300, 10, 800, 240}, u"KQ03_DIFETTO_KQ08"_s);
    difettiValore(det, u"Field57"_s, {2150, 10, 4250, 240}, u"KQ08_DESC_DIF"_s);
    difettiValore(det, u"Field51"_s, {6500, 10, 1100, 240}, u"KQ03_DA_METRI"_s);
    difettiValore(det, u"Field52"_s, {7700, 10, 1100, 240}, u"KQ03_A_METRI"_s);
    difettiValore(det, u"Field55"_s, {8900, 10, 1100, 240}, u"KQ03_BONIFICO"_s);
    Section &fp = addSection(SectionKind::GroupFooter, u"GrpFooterPEZZE"_s, 120);
    fp.addLine(u"Line1"_s, 800, 60, 11100, 60);
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 200);
}

} // namespace tz::reports
