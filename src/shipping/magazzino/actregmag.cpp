/*
 * Prints the receipts and issues registers from one constructor that takes the profile and chooses
 * captions, bound columns and row handler by it. The page header numbers the pages from a starting
 * page kept in a hidden field. A receipt row only decides whether its supplier is shown, while an
 * issue row looks up the name of its destination and stops the print if the settings or the
 * database cannot be read. Controls keep the same names in both profiles where they share a place,
 * even when they are bound to different columns.
 */
#include "actregmag.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "reports/lists/cornice.h"

#include <stdexcept>

namespace tz::magazzino {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

const FontSpec kRegFont{u"Arial"_s, 7};
const FontSpec kRegFontBold{u"Arial"_s, 7, true};
// Left and right ends of the rules, in twips from the paper's edge, because the page's own side
// margins are 0. The last detail column ends there too: 10050 + 1250 = 11300.
constexpr Tw kRegSinistra = 600;
constexpr Tw kRegDestra = 11300;

} // namespace

ActRegMag::ActRegMag(Profilo profilo) : m_profilo(profilo)
{
    const bool carico = profilo == Profilo::Carico;
    caption = carico ? u"Movimenti di Carico"_s : u"Movimenti di Scarico"_s;
    page.leftMargin = 0;
    page.rightMargin = 0;
    page.topMargin = 600;
    page.bottomMargin = 600;

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 2200);
    Label &t = ph.addLabel(u"LabelTitolo"_s, {kRegSinistra, 1150, 7000, 300}, caption);
    t.font = FontSpec{u"Arial"_s, 11, true};
    // Makes intesta1 to intesta5 at 60, 270, 480, 690 and 900. The last ends at 1100, just above
    // the title at 1150, so a sixth line would run into it.
    for (int i = 0; i < 5; ++i)
        ph.addField(u"intesta%1"_s.arg(i + 1), {kRegSinistra, Tw(60 + 210 * i), 7000, 200}).font = kRegFont;
    Field &anno = ph.addField(u"anno"_s, {9300, 60, 900, 220});
    anno.font = kRegFontBold;
    anno.align = Align::Right;
    ph.addField(u"pagina"_s, {10200, 60, 700, 220}).font = kRegFontBold;
    // Never printed: it only carries the starting page from the opener to the format handler
    // below, which reads it again on each page.
    Field &iniziale = ph.addField(u"paginai"_s, {10200, 300, 700, 220});
    iniziale.visible = false;
    // Column headings on two lines; the issues name the work order where
    // the receipts name the packing list and the movement.
    const struct {
        const char16_t *testo;
        Tw x, y, w;
    } intestazioni[] = {
        {carico ? u"PL" : u"Dispo", 600, 1550, 800},      {u"Numero ", 600, 1800, 800},
        {u"Data ", 1400, 1550, 700},                       {carico ? u"Movimento" : u"Dispo", 1400, 1800, 700},
        {u"Quant. mt", 2100, 1550, 900},                   {u"Ditta / Ragione sociale", 3000, 1550, 2700},
        {u"(Incaricata o Incaricante)", 3000, 1800, 2700}, {u"St", 5700, 1550, 250},
        {u"Descrizione", 5950, 1550, 900},                 {u"Materiali Consegnati", 5950, 1800, 1400},
        {u"Consegna", 7350, 1550, 1500},                   {u"Data", 7350, 1800, 700},
        {u"Numero", 8050, 1800, 800},                      {u"Lavorazione", 8850, 1550, 1200},
        {u"effettuata", 8850, 1800, 1200},
    };
    // Numbers the heading labels lblIntesta1, lblIntesta2 and so on in table order, which keeps
    // their names distinct.
    int n = 0;
    for (const auto &h : intestazioni) {
        Label &l = ph.addLabel(u"lblIntesta%1"_s.arg(++n), {h.x, h.y, h.w, 220}, QString::fromUtf16(h.testo));
        l.font = kRegFontBold;
    }
    ph.addLine(u"LineTesta"_s, kRegSinistra, 2120, kRegDestra, 2120);
    ph.onFormat = [this] {
        reports::disegnaCornice(*this, reports::testoPiedeStampa(), 500, 5000);
        // With a starting page of 15, the first page prints 1 + 15 - 1 = 15 and the third prints
        // 17. With none given the sum is 1 + 0 - 1, so the first page prints 0.
        const Amount iniziale = NullInValuta(DbValue(text(u"paginai"_s)));
        const Amount numero = Amount(pageNumber()) + iniziale - Amount(1);
        setText(u"pagina"_s, NullInTesto(DbValue(numero)));
    };

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 420);
    // Wrapping is off because a row has only two lines, at 0 and 210, in a height of 420; a long
    // name must not run into the line below.
    auto campo = [&](const QString &nome, const TwRect &r, const QString &dato, const QString &formato = {}) -> Field & {
        Field &f = det.addField(nome, r, dato, formato);
        f.font = kRegFont;
        f.wordWrap = false;
        return f;
    };
    // The name is that of the control, the last argument that of the column: for issues this same
    // control shows Dispo. Code that calls get() needs the first, code that calls value() the
    // second.
    campo(u"KQ01_COD_NUMERO_KQ02"_s, {600, 0, 800, 200}, carico ? u"KQ01_COD_NUMERO_KQ02"_s : u"Dispo"_s);
    campo(u"Field3"_s, {1400, 0, 700, 200}, carico ? u"KQ01_DATA"_s : u"DataDispo"_s, u"dd/mm/yy"_s);
    campo(u"Field5"_s, {2100, 0, 850, 200}, carico ? u"KQ01_MT_CARICO"_s : u"Metri"_s, u"#,##0.00"_s).align =
        Align::Right;
    campo(u"CG16_RAGSOANAG"_s, {3000, 0, 2700, 200}, u"CG16_RAGSOANAG"_s);
    campo(u"KQ01_STATO"_s, {5700, 0, 250, 200}, u"KQ01_STATO"_s);
    det.addLabel(u"Label14"_s, {5950, 0, 900, 200}, u"Tessuto"_s).font = kRegFont;
    campo(u"Field7"_s, {7350, 0, 700, 200}, carico ? u"KQ01_BOLLAD"_s : u"DataBolla"_s, u"dd/mm/yy"_s);
    campo(u"Field8"_s, {8050, 0, 800, 200}, carico ? u"KQ01_BOLLAN"_s : u"NumeroBolla"_s);
    // Field9 exists only for receipts and lblDecodDES1 only for issues, so each handler may be
    // attached only in the branch that creates the control it touches.
    if (carico) {
        campo(u"Field9"_s, {3000, 210, 2700, 200}, u"KQ01_FORNITORE"_s);
        det.addLabel(u"Label21"_s, {8850, 0, 1200, 200}, u"Controllo"_s).font = kRegFont;
        det.onFormat = [this] { rigaCarico(); };
    } else {
        campo(u"KQ16_DESTINAZIONE"_s, {3000, 210, 600, 200}, u"KQ16_DESTINAZIONE"_s);
        det.addLabel(u"lblDecodDES1"_s, {3600, 210, 2100, 200}, QString()).font = kRegFont;
        campo(u"Field10"_s, {8850, 0, 1200, 200}, u"Causale"_s);
        det.onFormat = [this] { rigaScarico(); };
    }
    campo(u"KQ01_COMMITT"_s, {10050, 0, 1250, 200}, u"KQ01_COMMITT"_s);

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, carico ? 100 : 400);
    // The issues' footer adds "Pagina" N "di" M under its rule.
    if (carico)
        pf.addLine(u"LinePiede"_s, kRegSinistra, 40, kRegDestra, 40);
    else
        reports::aggiungiPiePaginaElenco(pf, kRegSinistra, kRegDestra);
}

// The comparison ignores blanks at either end but not upper and lower case. Visibility is set on
// each row in both directions, so a supplier hidden on one row shows again on the next.
void ActRegMag::rigaCarico()
{
    // A supplier who is the customer itself is not printed twice.
    get(u"Field9"_s).visible =
        NullInTesto(value(u"KQ01_FORNITORE"_s)).trimmed() != NullInTesto(value(u"CG16_RAGSOANAG"_s)).trimmed();
}

void ActRegMag::rigaScarico()
{
    // Passing through a number brings the code to one form, and an empty code becomes 0; the
    // look-up still runs for it.
    const QString codice = NullInTesto(DbValue(NullInValuta(value(u"KQ16_DESTINAZIONE"_s))));
    // Unread, the settings may name the own destinations: the customer of
    // the same code printed in their place would be another party's name.
    bool illeggibile = false;
    // The settings are read again for each issue row. The flag tells a file that could not be read
    // from one that merely lacks the key; the second case is normal and leads to the customers.
    const ProfileFile::Parsed ini = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        throw std::runtime_error("Impostazioni zerirad.ini non lette: destinazioni non decodificate");
    // Any value that is not blank switches to the own destinations, even "0". These are found by
    // code alone, while customers are also restricted to the current company and to type 0.
    const bool proprie = !ini.value(u"Varie"_s, u"Destina"_s).trimmed().isEmpty();
    const std::optional<DbValue> nome =
        proprie ? RitornoChecked(u"SELECT KQ37_RAGSOC AS Ritorno FROM KQ37_DESTINAZIONI WHERE KQ37_CODICE = ?"_s,
                                 {NullInLong(DbValue(codice))}, dataControl.connectionString)
                : RitornoChecked(u"SELECT CG16_RAGSOANAG AS Ritorno FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN "
                                 "ON CG16_CODICE = CG44_CODICE_CG16 WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? "
                                 "AND CG44_CLIFOR = ?"_s,
                                 {int(globals().CodiceDitta), NullInLong(DbValue(codice))},
                                 dataControl.connectionString);
    // A failed look-up stops the register rather than print a blank name.
    if (!nome)
        throw std::runtime_error(("Lettura della destinazione " + codice + " non riuscita").toStdString());
    // A code that matches nothing prints an empty name; only a read that failed has thrown before
    // this point.
    setText(u"lblDecodDES1"_s, NullInTesto(*nome));
}

void registerActRegMag()
{
    FormRegistry &forms = FormRegistry::instance();
    // Two names lead to one class; the profile fixed in each factory is the only difference
    // between them.
    forms.registerLayout(u"actRegMag_Carico"_s, [] { return std::make_unique<ActRegMag>(ActRegMag::Profilo::Carico); });
    forms.registerLayout(u"actRegMag_Sca"_s, [] { return std::make_unique<ActRegMag>(ActRegMag::Profilo::Scarico); });
}

} // namespace tz::magazzino
