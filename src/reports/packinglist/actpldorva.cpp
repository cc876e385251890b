#include "actpldorva.h"

#include "sezionipl.h"

#include "core/convert.h"
#include "core/formattazione.h"

#include <QDir>

#include <algorithm>
#include <iterator>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

// Column captions: Italian (the design's, also for Spanish and any other
// code), English, French, German.
const SezioniPlVoce kActDorvaColonne[] = {
    {"lblINT1", {"N° di controllo (Inspection N°)", "Inspection Piece (N° di controllo)", "N.Rouleau (N° di controllo)",
                 "Stück Nummer (N° di controllo)"}},
    {"lblINT2", {"Tonalità N° (Shade N°)", "Shade N° (Tonalità N°)", "Tonalité (Tonalità N°)",
                 "Farbpartie Nummer (Tonalità N°)"}},
    {"lblINT3", {"N° pezza produttore (Manufacturer Piece N°)", "Manufacturer Piece N° (N° pezza produttore)",
                 "Fournisseur Piece N° (N° pezza produttore)", "Stück N° Lieferant (N° pezza produttore)"}},
    {"lblINT4", {"Scelta 1°/2°/3° (Quality 1°/2°/3°)", "Quality 1°/2°/3° (Scelta 1°/2°/3°)",
                 "Qualite 1°/2°/3° (Scelta 1°/2°/3°)", "Klassifizierung 1°/2°/3° (Scelta 1°/2°/3°)"}},
    {"lblINT9", {"BONIFICI  (ALLOWANCES)", "Allowances (Bonifici)", "Bonification (Bonifici)", "Vergütungen (Bonifici)"}},
    {"lblINT8", {"DIFETTI (FAULTS)", "FAULTS (DIFETTI)", "DEFAUTS (DIFETTI)", "ART UND FEHLER ANZAHL (DIFETTI)"}},
    {"lblINT16", {"P\\l", "L\\p", "P", "K\\p"}},
    {"lblINT17", {"M\\m", "M\\m", "M", "M\\m"}},
    {"lblINT18", {"G\\b", "B\\g", "G", "G\\g"}},
    {"lblINT19", {"C\\c", "C\\c", "C", "D\\c"}},
    {"lblINT11", {"Altezza totale (Overall Widht)", "Overall Width (Altezza totale)", "Laize Totale (Altezza totale)",
                  "Aussenbreite   (Altezza totale)"}},
    {"lblINT20", {"Dichiarata (Declared)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm"}},
    {"lblINT21", {"Riscont. (Check.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm"}},
    {"lblINT12", {"Altezza utile (Cuttable Widht)", "Cuttable Width (Altezza utile)", "Laize sans Lisiere (Altezza utile)",
                  "Nutzbreite (Altezza utile)"}},
    {"lblINT22", {"Dichiarata (Declared)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm"}},
    {"lblINT23", {"Riscont. (Check.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm"}},
    {"lblINT13", {"Stabilità (Stability)", "Hoffman test (Prova di Hoffman)", "Stabilité (Prova di Hoffman)",
                  "Hoffman test (Prova di Hoffman)"}},
    {"lblint13b", {"C \\ wa", "WA \\ c", "C \\ c", "K \\ c"}},
    {"lblint13c", {"T \\ we", "WE \\t", "T \\t", "S \\t"}},
    {"lblINT14", {"Grammatura (Weight)", "Weight (Grammatura)", "Poids (Grammatura)", "Gewicht (Grammatura)"}},
    {"lblINT24", {"Dich. (Decl.)", "Declared (dichiar.)", "Declaree (dichiar.)", "Soll (dichiar.)"}},
    {"lblINT25", {"Risc. (Check.)", "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)"}},
    {"lblINT26", {"Risc. (Check.)", "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)"}},
    {"lblINT15", {"Peso pezza (Piece Weight) KG", "Piece Weight(Peso Pezza) KG", "Poids Piece (Peso Pezza) KG",
                  "Stück Gewicht (Peso Pezza) KG"}},
};

const SezioniPlVoce kActDorvaColonneMetri[] = {
    {"lblINT5", {"Lung. dichiar. (Declared Length mt)", "Declared Length (Lunghezza dichiarata) mt",
                 "Longueur Declaree (Lunghezza dichiarata) mt", "Brutto Masse Lieferant (Lunghezza dichiarata) mt"}},
    {"lblINT6", {"Lung. riscont. (Checked Lenght mt)", "Checked Length (Lunghezza riscontrata) mt",
                 "Longueur Relevee (Lunghezza riscontrata) mt", "Brutto Masse Dorvalin (Lunghezza riscontrata) mt"}},
    {"lblINT7", {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) mt",
                 "Difference (Differenza Lunghezza) mt",
                 "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt"}},
    {"lblINT9b", {"TOT", "TOT", "TOT", "Gesamt (Tot.) mt"}},
    {"lblINT9c", {"Conc.", "Conc.", "Conc.", "des Lieferantes (Conc.) mt"}},
    {"lblINT9d", {"Rich.", "Rich.", "Rich.", "Zu belasten (Rich.) mt"}},
    {"lblINT10", {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt",
                  "Netto Mt (Lunghezza netta)"}},
    {"Field277", {"Difetti (faults) / 100 mt", "Difetti (faults) / 100 mt", "Difetti (faults) / 100 mt",
                  "Fehler auf (difetti) 100 mt"}},
    {"Field198", {"mt", "mt", "mt", "mt"}},
};

const SezioniPlVoce kActDorvaColonneYarde[] = {
    {"lblINT5", {"Lung. dichiar. (Declared Length yds)", "Declared Length (Lunghezza dichiarata) yds",
                 "Longueur Declaree (Lunghezza dichiarata) yds", "Brutto Masse Lieferant (Lunghezza dichiarata) yds"}},
    {"lblINT6", {"Lung. riscont. (Checked Lenght yds)", "Checked Length (Lunghezza riscontrata) yds",
                 "Longueur Relevee (Lunghezza riscontrata) yds", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds"}},
    {"lblINT7", {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) yds",
                 "Difference (Differenza Lunghezza) yds",
                 "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) yds"}},
    {"lblINT9b", {"TOT", "TOT", "TOT", "Gesamt (Tot.) yds"}},
    {"lblINT9c", {"Conc.", "Conc.", "Conc.", "des Lieferantes (Conc.) yds"}},
    {"lblINT9d", {"Rich.", "Rich.", "Rich.", "Zu belasten (Rich.) yds"}},
    {"lblINT10", {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) yds", "Mts net (Lunghezza netta) yds",
                  "Netto yds (Lunghezza netta)"}},
    {"Field277", {"Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds",
                  "Difetti (faults) / 100 yds"}},
    {"Field198", {"yds", "yds", "yds", "yds"}},
};

} // namespace

const TabellaColonnePL &tabellaColonneActDorvaPL()
{
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t = tabellaColonneDorvaPL();
        // The lot code of this list comes from "Part_V", never from the
        // runner's lot marker.
        t.lottoVarnelli = false;
        // No panels column: the declared and measured widths take its room.
        t.griglia.bordi = {383,  1417, 2126, 3260, 3827,  4535,  5244,  5811,  6520,  6803,  7087,  7370,  7654,  8079, 8646,
                           9213, 9638, 10063, 10772, 11480, 12047, 12756, 13323, 13748, 14173, 14740, 15307, 15874, 16341};
        t.griglia.gruppi = {
            {"LineIntSotto1", 5244, 6520, 4110},   // length difference: mt, %
            {"LineIntSotto2", 6520, 8646, 3685},   // defects by size, total, per 100
            {"LineIntSotto3", 8646, 10063, 3685},  // allowances
            {"LineIntSotto4", 10772, 14173, 3969}, // total and cuttable width, stability
            {"LineIntSotto5", 14173, 15874, 3685}, // weights
        };
        t.griglia.sottoColonne = {
            {5811, 4110},  {6803, 3685},  {7087, 3685},  {7370, 3685},  {7654, 3685},  {8079, 3685}, {9213, 3685},
            {9638, 3685},  {11480, 3969}, {12756, 3969}, {13748, 3969}, {14740, 3685}, {15307, 3685},
        };

        togliCellaPL(t.intestazioni, "Field325");
        for (const CellaPL &c : std::initializer_list<CellaPL>{
                 {"lblINT11", 10772, 3402, 1275, 567, nullptr, "Altezza totale (Overall Widht)", nullptr, Align::Center, true},
                 {"lblINT20", 10772, 3969, 708, 425, nullptr, "Dichiarata (Declared)", nullptr, Align::Center, true},
                 {"lblINT21", 11480, 3969, 567, 425, nullptr, "Riscont. (Check.)", nullptr, Align::Center, true},
                 {"lblINT12", 12047, 3402, 1276, 567, nullptr, "Altezza utile (Cuttable Widht)", nullptr, Align::Center, true},
                 {"lblINT22", 12047, 3969, 709, 425, nullptr, "Dichiarata (Declared)", nullptr, Align::Center, true},
                 {"lblINT23", 12756, 3969, 567, 425, nullptr, "Riscont. (Check.)", nullptr, Align::Center, true},
             })
            sostituisciCellaPL(t.intestazioni, c);

        togliCellaPL(t.riga, "Field326");
        togliCellaPL(t.riga, "KQ01_RD1");
        for (const CellaPL &c : std::initializer_list<CellaPL>{
                 {"lbldato7", 4677, 0, 567, 150, "KQ02_MT_LORDI", nullptr, "#,##0.00", Align::Right, true},
                 {"lbldato15", 8787, 0, 426, 150, "KQ02_BONIFICO", nullptr, "#,##0.00", Align::Right, true},
                 {"lbldato18", 10205, 0, 567, 150, "KQ02_MT_NETTI", nullptr, nullptr, Align::Right, true},
                 {"lbldato19", 10913, 0, 567, 150, "KQ02_alttotdic", nullptr, nullptr, Align::Right, true},
                 {"lbldato20", 11480, 0, 567, 150, "KQ02_alttotril", nullptr, nullptr, Align::Right, true},
                 {"lbldato21", 12189, 0, 567, 150, "KQ02_ALTEZZADIC", nullptr, nullptr, Align::Right, true},
                 {"lbldato22", 12756, 0, 567, 150, "KQ02_ALTEZZA_P", nullptr, nullptr, Align::Right, true},
                 // The inputs of the lot code: the work order's reference
                 // and the piece's inspection date.
                 {"Field324", 383, 0, 283, 150, "KQ01_rp1", nullptr, nullptr, Align::Right, false},
                 {"KQ02_Data_LAV", 383, 0, 283, 150, "KQ02_Data_LAV", nullptr, "dd/mm/yyyy", Align::Right, false},
                 {"Field181", 383, 0, 283, 150, nullptr, "-", nullptr, Align::Center, false},
             })
            sostituisciCellaPL(t.riga, c);


        // The list's counts and allowance are the engine's sums of the
        // stored columns: this list keeps no running totals.
        for (const CellaPL &c : std::initializer_list<CellaPL>{
                 {"ptot5", 3969, 100, 566, 283, "KQ02_MT_DICHIAR", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"ptot8", 6520, 100, 283, 283, "KQ02_NUMDIFP", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"ptot8b", 6803, 100, 284, 283, "KQ02_NUMDIFM", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"ptot8c", 7087, 100, 283, 283, "KQ02_NUMDIFG", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"ptot8d", 7370, 100, 284, 283, "KQ02_NUMDIFS", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"ptot8e", 7795, 100, 284, 283, "KQ02_N_DIFETTI", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"ptot9", 8787, 100, 426, 283, "KQ02_BONIFICO", nullptr, nullptr, Align::Right, true, Summary::Sum},
                 {"ptot10", 10205, 100, 567, 283, nullptr, nullptr, nullptr, Align::Right, true, Summary::None},
             })
            sostituisciCellaPL(t.piedeLista, c);
        // The list's totals row lies 283 twips into its band, clear of the
        // last work order's totals, in 7 points: the counts centred in
        // their boxes, the gross metres in bold in a half-height box, the
        // net weight between the last two rules.
        rigaTotaliListaPL(t.piedeLista, {"Field309", "ptot8", "ptot8b", "ptot8c", "ptot8d", "ptot8e"});
        spostaRigaListaPL(t, 283);
        spostaCellePL(t.piedeLista, {{"Field309", 1417, 709}, {"TotMtPKL", 4535, 709}, {"ptot15", 15874, 567}});
        for (CellaPL &c : t.piedeLista)
            if (c.alto == t.altoRigaLista)
                c.altezza = qstrcmp(c.nome, "TotMtPKL") == 0 ? 142 : 284;
        return t;
    }();
    return tabella;
}

ActPLDorva::ActPLDorva() : ActPLDorva(tabellaColonneActDorvaPL())
{
}

ActPLDorva::ActPLDorva(const TabellaColonnePL &colonne) : ActPLDorvaDorva(colonne)
{
    caption = QStringLiteral("Packing-List");
    // A size count that is missing leaves the row's defect total as the
    // piece stored it, rather than a sum that counts the missing one as 0.
    m_totaleDifettiSoloLeggibili = true;
    // A dye lot, work order or list none of whose pieces had a size counted
    // prints no count of that size and, without general defects, no total:
    // its rows print the totals stored, never 0 defects (the engine's sum
    // over no number, in this list; the rows' sums, without declared lengths).
    m_conteggiNonRegistratiVuoti = true;
    // No total of 0 where no piece of the group recorded its column: also
    // the work order's declared metres (a piece declaring 0 declares a
    // length), the net of one none of whose pieces holds gross or net
    // metres (with no gross to net, the net is the one its pieces stored),
    // and the allowance of one none of whose pieces holds an allowance.
    totaliSenzaNumeriVuoti({"dtot5", "Tot10", "dtot10", "Tot9", "dtot9", "ptot9"});
    // Nor 0,00 metres in the grade blocks for a grade, or the scrap, whose
    // pieces none was measured; a grade without pieces reads 0,00.
    m_scelteNonMisurateVuote = true;
    sectionNamed(QStringLiteral("GrpDispoFooter")).height = 1500;
    Section &note = sectionNamed(QStringLiteral("GroupFooter2"));
    note.height = 90;
    get(QStringLiteral("KQ01_NOTEPL")).rect.height = 90;
    sectionNamed(QStringLiteral("GroupFooter1")).height = 1765;
    // The heading's page counter is bound again to the new page when the
    // heading moves to one (testataFormat).
    get<Field>(QStringLiteral("txtPage")).summary = Summary::PageNumber;
    // Neither the list's note nor the delivery-note date belongs to this list.
    get(QStringLiteral("txtnote")).visible = false;
    get(QStringLiteral("Field327")).visible = false;
    // The list footer's caption from the band's left rule (its box stops
    // at the next rule, where the piece count starts), and the rules
    // framing the band's top 709 twips on the footer's own grid.
    Field &totale = get<Field>(QStringLiteral("Field305"));
    totale.rect = {283, 283, 1417 - 283, 284};
    // In the 7 points of the row; only the gross metres stand out in bold.
    totale.font.bold = false;
    get(QStringLiteral("LineLista1")).rect = {283, 0, 16441 - 283, 0};
    get(QStringLiteral("LineLista2")).rect = {283, 709, 16441 - 283, 0};
    righelliLista({283, 1417, 2126, 3260, 3827, 4535, 5244, 5811, 6520, 6803, 7370, 7654, 7795, 8079, 8646,
                   9213, 9638, 10063, 10772, 11480, 12047, 12756, 13323, 14173, 14740, 15307, 15874, 16441});
}

// ---- work-order heading ----------------------------------------------------

void ActPLDorva::testataFormat()
{
    ActPLDorvaDorva::testataFormat();
    // "Pg." names the page the heading prints on. The headings counted so
    // far are another number once a work order runs over a page (its next
    // page has no heading): the engine's page number, taken again when the
    // heading moves to a new page.
    setText(QStringLiteral("txtPage"), QString::number(pageNumber()));
}

void ActPLDorva::testataBeforePrint()
{
    ActPLDorvaDorva::testataBeforePrint();
    // The work order's gross total stands under the gross column: it goes
    // with that column's heading, as the dye lot's and the list's do.
    if (!get(QStringLiteral("lblINT6")).visible)
        get(QStringLiteral("dtot6")).visible = false;
}

void ActPLDorva::testataAfterPrint()
{
    ActPLDorvaDorva::testataAfterPrint();
    get(QStringLiteral("Field327")).visible = false;
}

void ActPLDorva::scriviCaptionTestata(int l)
{
    // No Spanish captions here: Spanish prints as Italian, in the heading
    // and in the footers that read the code.
    if (l < 1 || l > 3) {
        l = 0;
        setText(QStringLiteral("lingua"), QStringLiteral("0"));
    }
    scriviCaptionTestataPL(*this, l);
}

void ActPLDorva::scriviIntestazioniColonne(int l)
{
    scriviVociPL(*this, kActDorvaColonne, l);
    if (yarde())
        scriviVociPL(*this, kActDorvaColonneYarde, l);
    else
        scriviVociPL(*this, kActDorvaColonneMetri, l);

    const QString pt = punti();
    const bool inPunti = pt == QLatin1String("PUNTI") || pt == QLatin1String("PUNTIQ");
    if (inPunti) {
        if (l == 0) {
            int n = 0;
            for (const char *nome : {"lblINT16", "lblINT17", "lblINT18", "lblINT19"})
                setText(QString::fromLatin1(nome), QString::number(++n));
            setText(QStringLiteral("lblINT8"), QStringLiteral("PUNTI (points)"));
        }
        if (!yarde())
            setText(QStringLiteral("Field277"), pt == QLatin1String("PUNTI") ? QStringLiteral("Punti (points) / 100 mt")
                                                                            : QStringLiteral("Punti (points) / 100 mtQ"));
        if (pt == QLatin1String("PUNTIQ") || taglieNascosteInPunti())
            for (const char *nome :
                 {"lblINT16", "lblINT17", "lblINT18", "lblINT19", "lbldato10", "lbldato11", "lbldato12", "lbldato13"})
                get(QString::fromLatin1(nome)).visible = false;
    }
    // The allowance percentage keeps its "%" but in German.
    if (m_pl == QLatin1String("PR") && l != 3)
        setText(QStringLiteral("lblINT9d"), QStringLiteral("%"));
}

void ActPLDorva::caricaLogo()
{
    // The logo is loaded even when the runner has hidden the picture; a
    // file that is missing or no picture falls back on the program's logo,
    // and without that on the design's picture (never another customer's
    // logo left by an earlier heading).
    Picture &logo = get<Picture>(QStringLiteral("Image1"));
    if (!m_logoDisegno)
        m_logoDisegno = logo.image();
    QString proprio;
    if (logoDelCliente() && servizi().logoCliente) {
        const QString cliente = text(QStringLiteral("Field166")).trimmed();
        auto it = m_loghi.find(cliente);
        if (it == m_loghi.end())
            it = m_loghi.emplace(cliente, servizi().logoCliente(cliente)).first;
        proprio = it->second;
    }
    // A name without a folder is the program folder's file, as the other
    // lists take the customer's logo, not one of wherever this one started.
    if (!proprio.trimmed().isEmpty() && logo.load(*fileLogoPL(0, proprio, servizi().cartellaProgramma)))
        return;
    if (!logo.load(fileLogoDittaPL(servizi().cartellaProgramma)))
        logo.set(*m_logoDisegno);
}

QString ActPLDorva::numerazionePezze(const QString &)
{
    // No customer numbering here: the global number prints to nine digits
    // whenever the workplace numbers pieces globally.
    return m_idPezza == QLatin1String("generale") ? QStringLiteral("C") : QString();
}

// ---- piece rows -------------------------------------------------------------

void ActPLDorva::dettaglioFormat()
{
    // The lot code: day, month letter and last year digit of the
    // inspection, the work order's reference and the dye lot to two digits.
    // The marker is a code like any other: kept with the blank an importer
    // leaves after it, or typed in other letters, it still asks for the lot.
    if (text(QStringLiteral("lbldato4")).trimmed().compare(QLatin1String("Part_V"), Qt::CaseInsensitive) == 0) {
        const QString data = text(QStringLiteral("KQ02_Data_LAV"));
        setText(QStringLiteral("lbldato4"), data.left(2) + LetteraMese(valorePL(data.mid(3, 2))) + data.right(1) +
                                                (QStringLiteral("00") + text(QStringLiteral("Field324")).trimmed()).right(2) +
                                                (QStringLiteral("00") + text(QStringLiteral("lbldato3")).trimmed()).right(2));
    }
    segnaConteggiRiga();
    pesiRiga();
    yardeRiga();
}

void ActPLDorva::dettaglioBeforePrint()
{
    // "sc.1 = bon.0" clears the printed allowance of a grade-1 piece only.
    if (parametri().spunta(parametri().nobon1sc, LatoForma::Stretta) &&
        text(QStringLiteral("lbldato5")).trimmed() == QLatin1String("1"))
        setText(QStringLiteral("lbldato15"), QStringLiteral("0,00"));
    ActPLDorvaDorva::dettaglioBeforePrint();
}

// ---- footers ------------------------------------------------------------------

namespace {

// The engine's sums of a footer stand over what the running totals would write.
template <class F>
void actDorvaSommeMotore(Report &r, std::initializer_list<const char *> nomi, F &&passo)
{
    std::vector<QString> testi;
    for (const char *n : nomi)
        testi.push_back(r.text(QString::fromLatin1(n)));
    passo();
    size_t i = 0;
    for (const char *n : nomi)
        r.setText(QString::fromLatin1(n), testi[i++]);
}

} // namespace

void ActPLDorva::piedeBagnoFormat()
{
    actDorvaSommeMotore(*this, {"Tot8", "Tot8b", "Tot8c", "Tot8d", "Tot8e", "Tot9"},
                        [this] { ActPLDorvaDorva::piedeBagnoFormat(); });
}

void ActPLDorva::piedeDispoFormat()
{
    actDorvaSommeMotore(*this, {"dtot8", "dtot8b", "dtot8c", "dtot8d", "dtot8e", "dtot9"},
                        [this] { ActPLDorvaDorva::piedeDispoFormat(); });
}

void ActPLDorva::piedeDispoBeforePrint()
{
    Section &piede = sectionNamed(QStringLiteral("GrpDispoFooter"));
    m_bloccoScelte.ripristina(piede);
    ActPLDorvaDorva::piedeDispoBeforePrint();
    // In English the custom-grade block is captioned in English, one caption
    // for each grade it lists and, as in the standard block, none beside the
    // scrap line: the plain "1, 2, 3" would name a grade 5 the third grade,
    // and the scrap line of a block of two grades a grade 3.
    if (scelteNonStandard() && lingua() == 1)
        setText(QStringLiteral("txttotqti"), etichetteScelteElencatePL(1, m_scelteNonStandardDispo));
    BloccoScelteDispoPL::allunga(piede);
}

void ActPLDorva::piedeListaFormat()
{
    // Nothing to write: the list's totals are the engine's sums.
}

} // namespace tz::reports::packinglist
