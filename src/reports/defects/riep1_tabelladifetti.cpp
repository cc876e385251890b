#include "riep1_tabelladifetti.h"

#include "core/convert.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/testodigitato.h"
#include "reports/lists/cornice.h"

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

ActTabellaDifetti::ActTabellaDifetti()
{
    caption = u"Tabella dei difetti"_s;
    page.bottomMargin = 500;
    const FontSpec normale{u"Arial"_s, 9};
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1125);
    Label &titolo = ph.addLabel(u"lbltitolo"_s, {800, 560, 10300, 300}, u"Tabella dei difetti "_s);
    titolo.font = FontSpec{u"Arial"_s, 12, true};
    titolo.wordWrap = false;
    for (auto [nome, x, w, testo] : {std::tuple{u"Label1"_s, 800, 1200, u"Codice"_s},
                                     std::tuple{u"Label2"_s, 2600, 6400, u"Descrizione del difetto"_s},
                                     std::tuple{u"Label3"_s, 9800, 1000, u"Tipo"_s}}) {
        Label &l = ph.addLabel(nome, {x, 880, w, 220}, testo);
        l.font = FontSpec{u"Arial"_s, 9, true};
    }
    ph.addLine(u"Line1"_s, 800, 1110, 11100, 1110);
    impostaCornice(ph, VarianteCornice::Semplice);

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 1230);
    det.addField(u"Field1"_s, {800, 30, 1200, 220}, u"KQ08_CODDIF"_s).font = normale;
    det.addField(u"Field2"_s, {2600, 30, 6400, 220}, u"KQ08_DESC_DIF"_s).font = normale;
    det.addField(u"Field3"_s, {9800, 30, 1000, 220}, u"KQ08_PUNTIFORM"_s).font = normale;
    int riga = 0;
    for (auto [etichetta, campo, colonna] : {std::tuple{u"Label4"_s, u"Field4"_s, u"KQ08_DD_I"_s},
                                             std::tuple{u"Label5"_s, u"Field5"_s, u"KQ08_DD_F"_s},
                                             std::tuple{u"Label6"_s, u"Field6"_s, u"KQ08_T"_s},
                                             std::tuple{u"Label10"_s, u"Field10"_s, u"KQ08_S"_s}}) {
        const Tw y = 270 + 230 * riga++;
        static const QString didascalie[] = {u"Ing:"_s, u"Fr:"_s, u"Ted:"_s, u"Spa:"_s};
        Label &l = det.addLabel(etichetta, {2000, y, 560, 220}, didascalie[riga - 1]);
        l.font = FontSpec{u"Arial"_s, 8};
        l.align = Align::Right;
        det.addField(campo, {2600, y, 6400, 220}, colonna).font = FontSpec{u"Arial"_s, 8};
    }
    det.addLine(u"Line2"_s, 800, 1200, 11100, 1200);

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 570);
    aggiungiPiePaginaElenco(pf, 800, 11100);
}

SorgenteTabellaDifetti sorgenteTabellaDifetti(const std::optional<QString> &gruppo)
{
    if (!gruppo)
        return {u"SELECT * FROM KQ08_TABDIFETTI ORDER BY KQ08_COD_DIF_KQ03"_s, {}};
    // The group as typed: blanks before it make another code, blanks after
    // it do not, as the mill's database has always compared codes (the
    // column holds one character, so "A " listed no code of group A).
    return {u"SELECT * FROM KQ08_TABDIFETTI WHERE KQ08_GrpDif IN (?, ?) ORDER BY KQ08_COD_DIF_KQ03"_s,
            {testoDigitato(*gruppo), testoDigitato(codiceDigitato(*gruppo))}};
}

std::optional<QString> titoloTabellaDifetti(const QString &gruppo, const QString &connessione)
{
    // No row or no description leaves the title ending in " - ". The group
    // compared trimmed on both sides: a code stored with the blanks its
    // fixed-width column leaves after it is still that group (one look-up
    // a listing, so no index is needed). Of a group kept under both
    // spellings ("A" and "A "), each its own row, the one typed.
    const std::optional<DbValue> descrizione =
        RitornoChecked(u"SELECT KQ32_DESCRIZIONE AS Ritorno FROM KQ32_GRPDIF "
                       u"WHERE LOWER(TRIM(KQ32_CODICE)) = LOWER(?) AND "_s
                           + senzaAltraGrafia(u"KQ32_GRPDIF"_s, u"KQ32_CODICE"_s, u"KQ32_GRPDIF.KQ32_CODICE"_s, u"?"_s),
                       {DbValue(gruppo.trimmed()), DbValue(codiceDellaChiave(gruppo))}, connessione);
    if (!descrizione)
        return std::nullopt;
    return u"Tabella difetti - gruppo "_s + gruppo + u" - "_s + NullInTesto(*descrizione);
}

QString titoloTabellaLavorazioni() { return u"Tabella lavorazioni"_s; }

RunResult runTabellaDifetti(OutputSink &sink, const QString &connessione, const std::optional<QString> &gruppo)
{
    ActTabellaDifetti layout;
    const SorgenteTabellaDifetti s = sorgenteTabellaDifetti(gruppo);
    layout.dataControl.connectionString = connessione;
    layout.dataControl.source = s.sql;
    layout.dataControl.params = s.params;
    const std::optional<QString> titolo = gruppo ? titoloTabellaDifetti(*gruppo, connessione)
                                                 : std::optional<QString>(titoloTabellaLavorazioni());
    if (!titolo)
        return {false, u"Errore nella lettura della descrizione del gruppo "_s + gruppo->trimmed(), 0};
    layout.setText(u"lbltitolo"_s, *titolo);
    return runAndPreview(layout, sink);
}

} // namespace tz::reports
