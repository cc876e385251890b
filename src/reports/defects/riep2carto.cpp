#include "riep2carto.h"

#include "campisezione.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/report/format.h"

#include <stdexcept>

namespace tz::reports::defects {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

QString chiaveLottoCarto(const QString &dispo, const QString &bagno)
{
    return dispo + QChar(0x1f) + bagno;
}

namespace {

// The lot metres of the whole selection: the data source holds one row per
// selected piece, so its pieces summed by work order and lot are the pieces
// of that lot that meet the selection, also those on later pages. A piece
// whose lot is Null counts in no lot (its card compares with the empty text);
// a lot none of whose pieces has its metres stays out, as a sum over no
// value: its box is left empty rather than showing 0 metres. Work order and
// lot are keyed as the card shows them: a lot stored with a blank after it
// has a card of its own, whose box counts its own pieces only (trimmed, both
// boxes counted the pieces of both cards).
std::optional<QHash<QString, Amount>> cartoMetriLotti(const DataControl &dati)
{
    Query q(dati.connectionString);
    if (!q.exec(dati.source, dati.params))
        return std::nullopt;
    QHash<QString, Amount> metri;
    int dispo = -1, bagno = -1, lordi = -1;
    while (q.next()) {
        if (dispo < 0) {
            dispo = q.indexOf(u"KQ01_COD_NUMERO_KQ02"_s);
            bagno = q.indexOf(u"KQ02_BAGNO"_s);
            lordi = q.indexOf(u"KQ02_MT_LORDI"_s);
            if (dispo < 0 || bagno < 0 || lordi < 0)
                return std::nullopt;
        }
        const DbValue lotto = q.value(bagno);
        const DbValue lordo = q.value(lordi);
        if (lotto.isNull() || lordo.isNull())
            continue;
        metri[chiaveLottoCarto(plainText(q.value(dispo)), plainText(lotto))] += NullInValuta(lordo);
    }
    return metri;
}

} // namespace

ActCARTO::ActCARTO()
{
    caption = u"Cartoncino"_s;
    page.bottomMargin = 500; // the page footer inside the frame
    const FontSpec etichetta{u"Arial"_s, 10, true};
    const FontSpec valore{u"Arial"_s, 10};
    auto coppia = [&](Section &s, const char *nomeEtichetta, const QString &testo, const char *nomeCampo,
                      const char *colonna, const TwRect &re, Tw larghezzaEtichetta) -> Field & {
        s.addLabel(QString::fromLatin1(nomeEtichetta), {re.left, re.top, larghezzaEtichetta, re.height}, testo).font =
            etichetta;
        Field &f = s.addField(QString::fromLatin1(nomeCampo),
                              {re.left + larghezzaEtichetta, re.top, re.width - larghezzaEtichetta, re.height},
                              QString::fromLatin1(colonna));
        f.font = valore;
        return f;
    };

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 2895);
    ph.add<Picture>(u"Image1"_s, {1000, 600, 3000, 1100});
    coppia(ph, "Field117", u"Data:"_s, "txtdata", "", {6200, 600, 4700, 255}, 1400);
    coppia(ph, "Field58", u"Cliente"_s, "KQ01_coddes", "KQ01_CODDES", {6200, 900, 4700, 255}, 1400);
    ph.addField(u"intesta"_s, {7600, 900, 3300, 255}).font = valore;
    coppia(ph, "Field87", u"Ordine"_s, "KQ01_ORDINE", "KQ01_ORDINE", {6200, 1200, 4700, 255}, 1400);
    coppia(ph, "Field4", u"Disposizione"_s, "KQ01_COD_NUMERO_KQ02", "KQ01_COD_NUMERO_KQ02", {6200, 1500, 4700, 255},
           1400);
    coppia(ph, "Field60", u"Articolo"_s, "KQ01_ARTICOLO", "KQ01_ARTICOLO", {1000, 1850, 3300, 255}, 900);
    coppia(ph, "Field62", u"Disegno"_s, "Field63", "KQ01_DISEGNO", {4400, 1850, 3000, 255}, 900);
    coppia(ph, "Field64", u"Variante"_s, "KQ01_COLORE", "KQ01_COLORE", {7500, 1850, 3400, 255}, 900);
    ph.addLine(u"Line3"_s, 1000, 2150, 10900, 2150);
    coppia(ph, "Field115", u"Var.Cli."_s, "Field116", "KQ01_COLOCLI", {1000, 2250, 4000, 255}, 900);
    ph.add<Shape>(u"Shape1"_s, {5300, 2200, 5600, 600});
    // "Disposizione" in bold takes some 1,230 twips: its box leaves room for it.
    coppia(ph, "Field109", u"Disposizione"_s, "Field110", "KQ01_COD_NUMERO_KQ02", {5400, 2250, 2200, 255}, 1300);
    coppia(ph, "Field111", u"Bagno"_s, "Field112", "KQ02_BAGNO", {7700, 2250, 1500, 255}, 700);
    coppia(ph, "Field114", u"Metri"_s, "fldmetri", "", {9300, 2250, 1550, 255}, 600).align = Align::Right;
    ph.addLine(u"Line6"_s, 1000, 2850, 10900, 2850);
    ph.onFormat = [this] {
        // A missing or unreadable logo leaves its place empty.
        Picture &logo = get<Picture>(u"Image1"_s);
        logo.clear();
        logo.load(programFile(u"logo.jpg"_s));
        setText(u"txtdata"_s, formatValue(DbValue(now().date()), u"dd/mm/yyyy"_s));
        // A page without a work order (a run on no rows) has no lot to sum.
        // A failed read of the lot metres stops the run: every box would
        // print empty, as for a lot none of whose pieces has its metres.
        QString metri;
        if (!text(u"Field110"_s).isEmpty()) {
            if (!m_lottiLetti) {
                m_metriLotti = cartoMetriLotti(dataControl);
                m_lottiLetti = true;
            }
            if (!m_metriLotti)
                throw std::runtime_error("lettura dei metri dei bagni non riuscita");
            const auto it = m_metriLotti->constFind(chiaveLottoCarto(text(u"Field110"_s), text(u"Field112"_s)));
            if (it != m_metriLotti->constEnd())
                metri = plainText(DbValue(it.value()));
        }
        setText(u"fldmetri"_s, metri);
    };
    impostaCornice(ph, VarianteCornice::ConCodice);
    // The customer typed in the print form's card frame stands for every
    // work order's own.
    ph.onBeforePrint = [this] {
        const QString intesta = trimBlanks(text(u"intesta"_s));
        setText(u"intesta"_s, intesta);
        get(u"intesta"_s).visible = !intesta.isEmpty();
        get(u"KQ01_coddes"_s).visible = intesta.isEmpty();
    };
    onReportStart = [this] {
        m_metriLotti.reset();
        m_lottiLetti = false;
    };

    addGroupHeader(u"GrpDispoHeader"_s, u"KQ01_COD_NUMERO_KQ02"_s, 0);
    addGroupHeader(u"grpBagno"_s, u"KQ02_BAGNO"_s, 0).newPageBefore = true;
    Section &pezza = aggiungiGruppoPezza(*this, u"GroupHeaderPEZZA"_s, 1065);
    pezza.addField(u"DipoNum"_s, {1000, 100, 1500, 300}, u"KQ01_COD_NUMERO_KQ02"_s).font = FontSpec{u"Arial"_s, 12, true};
    pezza.addLabel(u"Field70"_s, {2500, 100, 300, 300}, u"-"_s).font = FontSpec{u"Arial"_s, 12, true};
    pezza.addField(u"KQ02_COD_PROG"_s, {2800, 100, 1500, 300}, u"KQ02_COD_PROG"_s).font = FontSpec{u"Arial"_s, 12, true};
    pezza.addLabel(u"Field113"_s, {1000, 500, 600, 255}, u"mt."_s).font = valore;
    pezza.addField(u"KQ02_MT_LORDI"_s, {1600, 500, 1500, 255}, u"KQ02_MT_LORDI"_s, u"#,##0.00"_s).font = valore;
    pezza.addLine(u"Line5"_s, 1000, 960, 10900, 960);
    impostaNumeroPezza(u"KQ02_COD_PROG"_s);

    addSection(SectionKind::Detail, u"Detail"_s, 0);
    addSection(SectionKind::GroupFooter, u"GroupFooterPEZZA"_s, 0);
    addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 0);
    addSection(SectionKind::GroupFooter, u"GrpDispoFooter"_s, 0);
    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 2580);
    pf.addLine(u"Line1"_s, 1000, 60, 10900, 60);
    const FontSpec piccolo{u"Arial"_s, 8};
    pf.addLabel(u"lblPage"_s, {8500, 120, 700, 240}, u"Pagina"_s).font = piccolo;
    Field &n = pf.addField(u"txtPage"_s, {9200, 120, 500, 240});
    n.summary = Summary::PageNumber;
    n.font = piccolo;
    n.align = Align::Center;
    pf.addLabel(u"lblOf"_s, {9700, 120, 300, 240}, u"di"_s).font = piccolo;
    Field &m = pf.addField(u"txtPages"_s, {10000, 120, 500, 240});
    m.summary = Summary::PageCount;
    m.font = piccolo;
    m.align = Align::Center;
}

} // namespace tz::reports::defects
