#include "actpljypt.h"

#include "actpldorvaliscio.h"

#include "core/formattazione.h"

#include <algorithm>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

constexpr QChar kJYptCr = u'\r';

// ---- captions of the work-order heading ------------------------------------
// Italian (the stored texts), English, French, German, Spanish.
// Only what differs from the standard list's heading and the family's
// common column headings, which are written first.
const SezioniPlVoce kJYptCaption[] = {
    // The order box's English caption.
    {"lbltesta18", {"N.Ordine (p.o. N°)", "QDV (ordine)", "Ordre du client (ordine)", "Kunden Auftrag (ordine)",
                    "Pedido (ordine)"}},
    // The other column headings that do not depend on the unit.
    {"lblINT16", {"1p", "L\\p", "P", "K\\p", "P\\p"}},
    {"lblINT17", {"2p", "M\\m", "M", "M\\m", "M\\m"}},
    {"lblINT18", {"3p", "B\\g", "G", "G\\g", "G\\g"}},
    {"lblINT19", {"C", "C\\c", "C", "D\\c", "C\\c"}},
    {"lblINT20", {"Dich (Dec.)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm",
                  "Declarados (dichiar.) cm"}},
    {"lblINT21", {"Risc. (Chk.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm",
                  "Contados (riscontr.) cm"}},
    {"lblINT22", {"Dic. (Dec.)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm",
                  "Declarados (dichiar.) cm"}},
    {"lblINT23", {"Risc. (Chk.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm",
                  "Contados (riscontr.) cm"}},
};

// The length headings by language and unit: declared, checked, difference,
// net. nullptr: the heading keeps its stored text (Italian net length in
// yards).
struct JYptLunghezze {
    int lingua;
    bool yarde;
    const char *testi[4];
};

const char *const kJYptNomiLunghezze[4] = {"lblINT5", "lblINT6", "lblINT7", "lblINT10"};

const JYptLunghezze kJYptLunghezze[] = {
    {0, false, {"Lung. dichiar. (Declared Length mt)", "Lung. riscont. (Checked Lenght mt)",
                "Differenza in  lunghezza   (Lenght Difference)", "Metri Netti (Net Lenght mt)"}},
    {0, true, {"Lung. dichiar. (Declared Length yds)", "Lung. riscont. (Checked Lenght yds)",
               "Differenza in  lunghezza   (Lenght Difference)", nullptr}},
    {1, false, {"Declared Length (Lunghezza dichiarata) mt", "Checked Length (Lunghezza riscontrata) mt",
                "Length Difference (Differenza Lunghezza) mt", "Net Length (Lunghezza netta) mt"}},
    {1, true, {"Declared Length (Lunghezza dichiarata) yds", "Checked Length (Lunghezza riscontrata) yds",
               "Length Difference (Differenza Lunghezza) yds", "Net Length (Lunghezza netta) yds"}},
    {2, false, {"Longueur Declaree (Lunghezza dichiarata) mt", "Longueur Relevee (Lunghezza riscontrata) mt",
                "Difference (Differenza Lunghezza) mt", "Mts net (Lunghezza netta) mt"}},
    {2, true, {"Longueur Declaree (Lunghezza dichiarata) yds", "Longueur Relevee (Lunghezza riscontrata) yds",
               "Difference (Differenza Lunghezza) yds", "Mts net (Lunghezza netta) yds"}},
    {3, false, {"Brutto Masse Lieferant (Lunghezza dichiarata) mt", "Brutto Masse Dorvalin (Lunghezza riscontrata) mt",
                "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt",
                "Netto Mt (Lunghezza netta)"}},
    {3, true, {"Brutto Masse Lieferant (Lunghezza dichiarata) yds",
               "Brutto Masse Dorvalin (Lunghezza riscontrata) yds",
               "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) yds",
               "Netto yds (Lunghezza netta)"}},
    {4, false, {"Metros declarados  (Lunghezza dichiarata) ", "Metros contados  (Lunghezza riscontrata) ",
                "Diferencia (Differenza Lunghezza) ", "Metros netos  (Lunghezza netta) "}},
    {4, true, {"Declared Length (Lunghezza dichiarata) yds", "Checked Length (Lunghezza riscontrata) yds",
               "Length Difference (Differenza Lunghezza) yds", "Net Length (Lunghezza netta) yds"}},
};

// The allowance sub-headings in German, in metres and in yards; the other
// languages keep what the heading holds ("%" in the PR mode).
const SezioniPlVoce kJYptBonificiTedesco[] = {
    {"lblINT9b", {"Gesamt (Tot.) mt", "Gesamt (Tot.) yds"}},
    {"lblINT9c", {"des Lieferantes (Conc.) mt", "des Lieferantes (Conc.) yds"}},
    {"lblINT9d", {"Zu belasten (Rich.) mt", "Zu belasten (Rich.) yds"}},
};

// Totals the heading hides with their hidden heading besides those the
// standard list hides: the work order's checked length, and its "C" count
// (which the standard list keeps in dtot8d, here the "4p" sum).
const struct {
    const char *intestazione;
    const char *totale;
} kJYptTotaliNascosti[] = {
    {"lblINT6", "dtot6"},
    {"lblINT8", "Field330"},
};

void jyptTesto(Report &r, const char *nome, const QString &testo)
{
    if (Control *c = r.control(QString::fromLatin1(nome)))
        c->setText(testo);
}

} // namespace

const TabellaColonnePL &tabellaColonneJYptPL()
{
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t = tabellaColonneDorvaPL();
        // The defect group keeps its place (6520 to 8646) and takes a fifth
        // count: "1p", "2p", "3p", "4p", "C", then "TOT" and the per-100
        // column, each a little narrower.
        const std::vector<Tw> vecchi{6803, 7087, 7370, 7654, 8079};
        const std::vector<Tw> nuovi{6775, 7030, 7285, 7540, 7795, 8135};
        std::erase_if(t.griglia.bordi, [&](Tw x) { return std::find(vecchi.begin(), vecchi.end(), x) != vecchi.end(); });
        t.griglia.bordi.insert(t.griglia.bordi.end(), nuovi.begin(), nuovi.end());
        std::sort(t.griglia.bordi.begin(), t.griglia.bordi.end());
        std::erase_if(t.griglia.sottoColonne, [&](const std::pair<Tw, Tw> &b) {
            return std::find(vecchi.begin(), vecchi.end(), b.first) != vecchi.end();
        });
        for (Tw x : nuovi)
            t.griglia.sottoColonne.emplace_back(x, 3685);

        for (const CellaPL &c : {
                 CellaPL{"lblINT16", 6520, 4110, 255, 284, nullptr, "1p", nullptr, Align::Center, true},
                 CellaPL{"lblINT17", 6775, 4110, 255, 284, nullptr, "2p", nullptr, Align::Center, true},
                 CellaPL{"lblINT18", 7030, 4110, 255, 284, nullptr, "3p", nullptr, Align::Center, true},
                 CellaPL{"Field327", 7285, 4110, 255, 284, nullptr, "4p", nullptr, Align::Center, true},
                 CellaPL{"lblINT19", 7540, 4110, 255, 284, nullptr, "C", nullptr, Align::Center, true},
                 CellaPL{"Field205", 7795, 4110, 340, 284, nullptr, "TOT", nullptr, Align::Center, true},
                 CellaPL{"Field277", 8135, 3827, 511, 567, nullptr, "Difetti (faults) / 100 mt", nullptr,
                         Align::Center, true},
                 CellaPL{"Field322", 8135, 3969, 511, 283, nullptr, "Rapporto", nullptr, Align::Center, false},
             })
            sostituisciCellaPL(t.intestazioni, c);

        for (const CellaPL &c : {
                 CellaPL{"lbldato10", 6520, 0, 255, 150, "KQ02_NUMDIFP", nullptr, nullptr, Align::Right, true},
                 CellaPL{"lbldato11", 6775, 0, 255, 150, "KQ02_NUMDIFM", nullptr, nullptr, Align::Right, true},
                 CellaPL{"lbldato12", 7030, 0, 255, 150, "KQ02_NUMDIFG", nullptr, nullptr, Align::Right, true},
                 CellaPL{"Field328", 7285, 0, 255, 150, "KQ02_NUMDIFK", nullptr, nullptr, Align::Right, true},
                 CellaPL{"lbldato13", 7540, 0, 255, 150, "KQ02_NUMDIFS", nullptr, nullptr, Align::Right, true},
                 CellaPL{"lbldato14", 7795, 0, 340, 150, "KQ02_N_DIFETTI", nullptr, nullptr, Align::Right, true},
                 CellaPL{"lbldato14b", 8135, 0, 511, 150, nullptr, nullptr, nullptr, Align::Right, true},
                 CellaPL{"Field323", 8135, 0, 511, 150, "KQ02_RAPPORTO", nullptr, nullptr, Align::Right, false},
                 // The piece's comment on a line of its own under the row,
                 // from the dye lot's column to the requested allowance's.
                 CellaPL{"fldNote", 1417, 150, 8646, 60, "KQ02_COMMENTO", nullptr, nullptr, Align::Left, true},
             })
            sostituisciCellaPL(t.riga, c);

        for (const CellaPL &c : {
                 CellaPL{"Tot8", 6520, 0, 255, 142, "KQ02_NUMDIFP", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 CellaPL{"Tot8b", 6775, 0, 255, 142, "KQ02_NUMDIFM", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 CellaPL{"Tot8c", 7030, 0, 255, 142, "KQ02_NUMDIFG", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 CellaPL{"Field329", 7285, 0, 255, 142, "KQ02_NUMDIFK", nullptr, nullptr, Align::Right, true,
                         Summary::Sum},
                 CellaPL{"Tot8d", 7540, 0, 255, 142, "KQ02_NUMDIFS", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 CellaPL{"Tot8e", 7795, 0, 340, 142, "KQ02_N_DIFETTI", nullptr, nullptr, Align::Right, true,
                         Summary::Sum},
             })
            sostituisciCellaPL(t.piedeBagno, c);

        for (const CellaPL &c : {
                 CellaPL{"dtot8", 6520, 1200, 255, 283, "KQ02_NUMDIFP", nullptr, nullptr, Align::Right, true,
                         Summary::Sum},
                 CellaPL{"dtot8b", 6775, 1200, 255, 283, "KQ02_NUMDIFM", nullptr, nullptr, Align::Right, true,
                         Summary::Sum},
                 CellaPL{"dtot8c", 7030, 1200, 255, 283, "KQ02_NUMDIFG", nullptr, nullptr, Align::Right, true,
                         Summary::Sum},
                 CellaPL{"dtot8d", 7285, 1200, 255, 283, "KQ02_NUMDIFK", nullptr, nullptr, Align::Right, true,
                         Summary::Sum},
                 CellaPL{"Field330", 7540, 1200, 255, 283, "KQ02_NUMDIFS", nullptr, nullptr, Align::Right, true,
                         Summary::Sum},
                 CellaPL{"dtot8e", 7795, 1200, 340, 283, "KQ02_N_DIFETTI", nullptr, nullptr, Align::Right, true,
                         Summary::Sum},
             })
            sostituisciCellaPL(t.piedeDispo, c);

        for (const CellaPL &c : {
                 CellaPL{"ptot8", 6520, 100, 255, 283, nullptr, nullptr, nullptr, Align::Right, true},
                 CellaPL{"ptot8b", 6775, 100, 255, 283, nullptr, nullptr, nullptr, Align::Right, true},
                 CellaPL{"ptot8c", 7030, 100, 255, 283, nullptr, nullptr, nullptr, Align::Right, true},
                 CellaPL{"Field331", 7285, 100, 255, 283, "KQ02_NUMDIFK", nullptr, nullptr, Align::Right, true,
                         Summary::Sum},
                 CellaPL{"ptot8d", 7540, 100, 255, 283, nullptr, nullptr, nullptr, Align::Right, true},
                 CellaPL{"ptot8e", 7795, 100, 340, 283, nullptr, nullptr, nullptr, Align::Right, true},
             })
            sostituisciCellaPL(t.piedeLista, c);
        rigaTotaliListaLiscioPL(t);
        return t;
    }();
    return tabella;
}

void scriviCaptionJYptPL(Report &r, int lingua, bool yarde, const QString &punti, bool varnelli, bool lavaggio)
{
    const int i = (lingua >= 1 && lingua <= 4) ? lingua : 0;
    // The standard list's heading and the family's common column headings,
    // then this list's own texts over them.
    scriviCaptionTestataPL(r, i);
    scriviVociPL(r, colonneComuniPL(), i);
    scriviVociPL(r, kJYptCaption, i);
    for (const JYptLunghezze &l : kJYptLunghezze) {
        if (l.lingua != i || l.yarde != yarde)
            continue;
        for (int k = 0; k < 4; ++k)
            if (l.testi[k])
                jyptTesto(r, kJYptNomiLunghezze[k], QString::fromUtf8(l.testi[k]));
    }

    if (i == 0 && varnelli)
        jyptTesto(r, "lblINT3", QStringLiteral("Partita"));
    const bool inPunti = punti == QLatin1String("PUNTI") || punti == QLatin1String("PUNTIQ");
    if (inPunti && i == 0)
        jyptTesto(r, "lblINT8", QStringLiteral("PUNTI (points)"));
    QString per100;
    if (yarde)
        per100 = QStringLiteral("Difetti (faults) / 100 yds");
    else if (punti == QLatin1String("PUNTI"))
        per100 = QStringLiteral("Punti (points) / 100 mt");
    else if (punti == QLatin1String("PUNTIQ"))
        per100 = QStringLiteral("Punti (points) / 100 mtQ");
    else if (i == 3)
        per100 = QStringLiteral("Fehler auf (difetti) 100 mt");
    else
        per100 = QStringLiteral("Difetti (faults) / 100 mt");
    jyptTesto(r, "Field277", per100);
    if (lavaggio)
        jyptTesto(r, "lbltesta34", QStringLiteral("Stabilità al lavaggio:"));
    jyptTesto(r, "Field198", yarde ? QStringLiteral("yds") : QStringLiteral("mt"));
    if (i == 3)
        for (const SezioniPlVoce &v : kJYptBonificiTedesco)
            jyptTesto(r, v.nome, QString::fromUtf8(v.testi[yarde ? 1 : 0]));
}

ActPLJYpt::ActPLJYpt() : ActPLDorvaDorva(tabellaColonneJYptPL())
{
    caption = QStringLiteral("Packing-List JYpt");

    // Paged as the plain list, the list's totals at the foot of its last page.
    unaPaginaPerDispo();
    // In yards the row's declared length and allowances go through the
    // conversion even when empty, which reads 0.
    m_yardeVuoteComeZero = true;
    // A piece without an allowance nets its gross metres.
    m_bonificoVuotoComeZero = true;
    // A dye lot, work order or list with a piece missing its checked length
    // prints no difference and no net, as the piece's row prints none (and
    // no checked total where no piece has one).
    m_totaliSenzaLordiVuoti = true;
    // A piece without points rates 0 per 100 metres.
    m_totaleVuotoComeZero = true;
    // A piece none of whose sizes was counted has no defect total of 0 (nor
    // 0 per 100 metres): its dye lot's, work order's and list's totals
    // print none either.
    m_totaleDifettiVuotoSenzaAlcunConteggio = true;
    // A dye lot, work order or list none of whose pieces declares a length
    // has no declared metres: the engine's sum over none would print 0 (a
    // piece declaring 0 declares a length; the work order's delivery-note
    // metres still stand in for none).
    for (const char *n : {"TOT5", "dtot5", "ptot5"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // Nor a group of unweighed pieces any net weight, nor one whose pieces
    // recorded no weight per metre an average of it: 0 kg or 0 g/m would
    // read as weighed (a piece weighed at 0 is weighed).
    for (const char *n : {"tot15", "dtot15", "ptot15", "Field312"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // Nor a defect size none of a group's pieces counted any total of 0:
    // the sizes the rows add up, and the "4p" the engine sums.
    m_conteggiNonRegistratiVuoti = true;
    for (const char *n : {"Field329", "dtot8d", "Field331"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // Nor an allowance of 0,00 (0 yards) for a dye lot or work order none
    // of whose pieces recorded one, nor for the list where none of its
    // work orders holds one: the rows print none.
    for (const char *n : {"Tot9", "dtot9"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    m_bonificiNonRegistratiVuoti = true;
    // Nor a grade's (or the scrap's) 0,00 in the dye lot's and the work
    // order's grade blocks where its pieces were never measured; a grade
    // without pieces still reads 0,00.
    m_scelteNonMisurateVuote = true;

    // The row and the comment line under it.
    sectionNamed(QStringLiteral("Detail")).height = 210;

    // Under the work order's totals its notes and its packing-list notes.
    Section &dispo = sectionNamed(QStringLiteral("GrpDispoFooter"));
    dispo.height = 2010;
    Field &titolo = dispo.addField(QStringLiteral("FNOTE1"), {383, 1488, 1134, 230});
    titolo.setText(QStringLiteral("Note Dispo:"));
    titolo.font.size = 7;
    titolo.font.bold = true;
    dispo.addField(QStringLiteral("FNOTE2"), {1559, 1488, 14782, 230}, QStringLiteral("KQ01_NOTE")).font.size = 7;
    dispo.addField(QStringLiteral("Field332"), {1559, 1772, 14782, 230}, QStringLiteral("KQ01_NOTEPL")).font.size = 7;
    setText(QStringLiteral("Field276"), QStringLiteral("Tot. per scelta"));
    setText(QStringLiteral("Field321"), QStringLiteral("Mt. Caricati"));

    // The list's totals and barcode; no list note.
    Section &piede = sectionNamed(QStringLiteral("GroupFooter1"));
    piede.height = 1765;
    piede.printAtBottom = true;
    get(QStringLiteral("txtnote")).visible = false;
}

void ActPLJYpt::testataBeforePrint()
{
    // The "4p" total of the work order stays whatever the defect headings.
    Control &quarta = get(QStringLiteral("dtot8d"));
    const bool quartaVisibile = quarta.visible;
    ActPLDorvaDorva::testataBeforePrint();
    quarta.visible = quartaVisibile;
    for (const auto &[intestazione, totale] : kJYptTotaliNascosti)
        if (!get(QString::fromLatin1(intestazione)).visible)
            get(QString::fromLatin1(totale)).visible = false;

    scriviCaptionJYptPL(*this, lingua(), yarde(), punti(), text(QStringLiteral("lblGRAVL")) == QLatin1String("Varnelli"),
                        m_pl == QLatin1String("WJ"));
}

void ActPLJYpt::piedeDispoFormat()
{
    // The engine's "4p" sum, before the standard handler writes the "C"
    // count over it.
    const QString quarta = text(QStringLiteral("dtot8d"));
    ActPLDorvaDorva::piedeDispoFormat();
    setText(QStringLiteral("Field330"), text(QStringLiteral("dtot8d")));
    setText(QStringLiteral("dtot8d"), quarta);
}

void ActPLJYpt::piedeDispoBeforePrint()
{
    // The standard handler adds and hides the "C" count in dtot8d: it gets
    // it there and gives it back to Field330.
    Control &quarta = get(QStringLiteral("dtot8d"));
    Control &c = get(QStringLiteral("Field330"));
    const QString testoQuarta = quarta.text();
    const bool quartaVisibile = quarta.visible;
    quarta.setText(c.text());
    quarta.visible = c.visible;
    ActPLDorvaDorva::piedeDispoBeforePrint();

    c.setText(quarta.text());
    c.visible = quarta.visible;
    quarta.setText(testoQuarta);
    quarta.visible = quartaVisibile;

    // The non-standard grades block has no language.
    if (scelteNonStandard()) {
        setText(QStringLiteral("Field276"), QStringLiteral("Tot.Scelta"));
        setText(QStringLiteral("Field321"),
                m_pl == QLatin1String("PR") ? QStringLiteral("Tot.Dic.") : QStringLiteral("Mt. da bolla"));
    }
}

} // namespace tz::reports::packinglist
