#include "actpldorvacomm.h"

#include "platform/report/format.h"

#include <cstring>
#include <initializer_list>
#include <utility>

namespace tz::reports::packinglist {

using namespace tz::rpt;


namespace {

// The heading boxes and the title of the commercial list: Italian (the
// laid-out text), English, French, German, Spanish; nullptr: the language
// writes nothing and the laid-out text prints. The texts are the ones that
// finally print: the customer-article captions that copy the article's are
// written out as copied.
const SezioniPlVoce kCommTestata[] = {
    {"lbltesta", {"REPORT FINALE DELL'ISPEZIONE", "INSPECTION SUMMARY REPORT (PACKING LIST)",
                  "Recapitulation du controle (PACKINGLIST)", "KONTROLLE BERICHT (PACKING LIST)", nullptr}},
    {"lbldispo", {"DISPOSIZIONE N°:", "DISPOSITION N°", "DISPOSITION N°", "EINTEILUNG N°", nullptr}},
    {"lbldata", {"Data:", "Date", "Date", "Datum", nullptr}},
    {"lbltesta8", {"ARTICOLO", "SUPPLIER (fornitore)", "Fournisseur (fornitore)", "LIEFERANTE (fornitore)",
                   "PROVEDOOR (fornitore)"}},
    {"lbltesta1", {"CLIENTE (Client)", "CLIENT (cliente)", "CLIENT (cliente)", "KUNDE (cliente)",
                   "Cliente  (cliente)"}},
    {"lbltesta2", {"Codice (code)", "Code (codice)", "Code (codice)", "Kode (codice)", "Código (codice)"}},
    {"lbltesta11", {"Art. (art.):", "Art. (art.)", "Art. (art.)", "Art. (art.)", "Art. (Art.)"}},
    {"lbltesta3", {"Nome (name):", "Name (nome)", "Nom (nome)", "Name (nome)", "Nombre (nome)"}},
    {"lbltesta4", {"Divisione (division):", "Division (divisione)", "Division (divisione)",
                   "Abteilung (divisione)", "Divisiòn (divisione)"}},
    {"lbltesta12", {"Colore (color):", "Color (Colore)", "Couleur (Colore)", "Farbe (Colore)", "Color (colore)"}},
    {"lbltesta13", {"Art. (art.):", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)"}},
    {"lbltesta14", {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)",
                    "Diseño (disegno)"}},
    {"lbltesta17", {"Comp. (fiber content):", "Fiber content (composizione)", "Composition (composizione)",
                    "Zusammensetzung (composizione)", "Composición  (composizione)"}},
    {"lbltesta15", {"Colore (color):", "Color (colore)", "Couleur (colore)", "Farbe (colore)", "Color (colore)"}},
    {"lbltesta18", {"N.Ordine (p.o. N°)", "KVR (ordine)", "Ordre du client (ordine)", "Kunden Auftrag (ordine)",
                    "Pedido (ordine)"}},
    {"lbltesta8b", {"ARTICOLO CLIENTE", "CUSTOMER ARTICLE (articolo cliente)", "Article Client (articolo cliente)",
                    "KUNDE ARTIKEL (art.cliente)", "Artículo del cliente (articolo cliente)"}},
    {"lbltesta14b", {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)",
                     "Diseño (disegno)"}},
    // Only German has its own; the others print this list's laid-out text.
    {"lbltesta34", {"Stagione (season):", "Stagione (season):", "Stagione (season):", "Saison  (stagione)",
                    "Stagione (season):"}},
    {"lbltesta33", {"Dispo cilente:", "Dispo cilente:", "Dispo cilente:", "Kunden Auftrag (dispo cli.)",
                    "Dispo cilente:"}},
    {"lbltesta19", {"DDT CONSEGNA (delivery doc.)", "Delivery Doc (ddt)", "Doc de livraison (ddt)",
                    "Liefer-Dokument N° (ddt consegna)", "Documento de Transporte (ddt)"}},
    {"lbltesta32", {"FORNITORE (Supplier):", "SUPPLIER (Fornitore):", "Fournisseur (Fornitore)",
                    "LIEFERANT (fornitore)", "PROVEDOOR (Fornitore):"}},
};

// The column headings and sub-headings that do not depend on the unit,
// besides the family's common ones (colonneComuniPL).
// The defects per 100 (Field277) follow the unit and the points mode as in
// every list of the family; the commercial-metres heading (Field322) is
// the same in every language.
const SezioniPlVoce kCommColonne[] = {
    {"lblINT22", {"Dichiarata (Declared)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm",
                  "Declarados (dichiar.) cm"}},
    {"lblINT23", {"Riscont. (Check.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm",
                  "Contados (riscontr.) cm"}},
    {"lblINT16", {"P\\l", "L\\p", "P", "K\\p", "P\\p"}},
    {"lblINT17", {"M\\m", "M\\m", "M", "M\\m", "M\\m"}},
    {"lblINT18", {"G\\b", "B\\g", "G", "G\\g", "G\\g"}},
    {"lblINT19", {"C\\c", "C\\c", "C", "D\\c", "C\\c"}},
    {"lblINT20", {"Dichiarata (Declared)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm",
                  "Declarados (dichiar.) cm"}},
    {"lblINT21", {"Riscont. (Check.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm",
                  "Contados (riscontr.) cm"}},
};

// The unit-dependent headings in metres...
const SezioniPlVoce kCommColonneMetri[] = {
    {"lblINT5", {"Lung. dichiar. (Declared Length mt)", "Declared Length (Lunghezza dichiarata) mt",
                 "Longueur Declaree (Lunghezza dichiarata) mt", "Brutto Masse Lieferant (Lunghezza dichiarata) mt",
                 "Metros declarados  (Lunghezza dichiarata) "}},
    {"lblINT6", {"Lung. riscont. (Checked Lenght mt)", "Checked Length (Lunghezza riscontrata) mt",
                 "Longueur Relevee (Lunghezza riscontrata) mt", "Brutto Masse Dorvalin (Lunghezza riscontrata) mt",
                 "Metros contados  (Lunghezza riscontrata) "}},
    {"lblINT7", {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) mt",
                 "Difference (Differenza Lunghezza) mt",
                 "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt",
                 "Diferencia (Differenza Lunghezza) "}},
    {"Field198", {"mt", nullptr, nullptr, nullptr, nullptr}},
    {"lblINT10", {"Metri Utili (Net Lenght mt)", "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt",
                  "Netto Mt (Lunghezza netta)", "Metros netos  (Lunghezza netta) "}},
};

// ... and in yards; the Italian difference and net headings keep their
// laid-out texts, and Spanish prints the Italian length headings.
const SezioniPlVoce kCommColonneYarde[] = {
    {"lblINT5", {"Lung. dichiar. (Declared Length yds)", "Declared Length (Lunghezza dichiarata) yds",
                 "Longueur Declaree (Lunghezza dichiarata) yds", "Brutto Masse Lieferant (Lunghezza dichiarata) yds",
                 "Lung. dichiar. (Declared Length yds)"}},
    {"lblINT6", {"Lung. riscont. (Checked Lenght yds)", "Checked Length (Lunghezza riscontrata) yds",
                 "Longueur Relevee (Lunghezza riscontrata) yds", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds",
                 "Lung. riscont. (Checked Lenght yds)"}},
    {"lblINT7", {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) yds",
                 "Difference (Differenza Lunghezza) yds",
                 "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) yds",
                 "Length Difference (Differenza Lunghezza) yds"}},
    {"Field198", {"yds", "yds", "yds", "yds", "yds"}},
    {"lblINT10", {"Metri Utili (Net Lenght mt)", "Net Length (Lunghezza netta) yds", "Mts net (Lunghezza netta) yds",
                  "Netto yds (Lunghezza netta)", "Net Length (Lunghezza netta) yds"}},
};

// An allowance total: empty where no piece of the group was measured, so
// that neither the metres nor their yards print a 0 no row holds.
QString bonificoPL(const std::optional<Amount> &bonifico)
{
    return bonifico ? formatValue(DbValue(*bonifico), QStringLiteral("###,##0.00")) : QString();
}

} // namespace

const CaptionLayoutPL &captionCommPL()
{
    static const CaptionLayoutPL caption{kCommTestata, kCommColonne, kCommColonneMetri, kCommColonneYarde,
                                         colonneComuniPL()};
    return caption;
}

const TabellaColonnePL &tabellaColonneCommPL()
{
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t = tabellaColonneDorvaPL();
        t.caption = &captionCommPL();
        // The supplier box carries the incoming delivery note's number
        // alone, without its date.
        t.dataBolla = false;
        // The commercial list's own grid: the commercial metres between the
        // allowance and the net metres, the piece identifier from the
        // table's left edge, the widths after the net metres.
        t.griglia.bordi = {283,   1417,  2126,  3260,  3827,  4677,  5244,  5811,  6520,  6803,
                           7087,  7370,  7654,  8079,  8787,  9496,  10205, 10913, 11480, 12189,
                           12756, 13323, 13748, 14173, 14740, 15307, 15874, 16441};
        t.griglia.gruppi = {
            {"LineIntSotto1", 5244, 6520, 4110},   // length difference: mt, %
            {"LineIntSotto2", 6520, 8787, 3685},   // defects by size, total, per 100
            {"LineIntSotto4", 10913, 14173, 3969}, // total and cuttable width, stability
            {"LineIntSotto5", 14173, 15874, 3685}, // weights
        };
        t.griglia.sottoColonne = {
            {5811, 4110},  {6803, 3685},  {7087, 3685},  {7370, 3685},  {7654, 3685}, {8079, 3685},
            {11480, 3969}, {12756, 3969}, {13748, 3969}, {14740, 3685}, {15307, 3685},
        };

        // The allowance is one heading over its one column: the standard
        // list's requested allowance and its parts go, as do its ratio,
        // panels and their heading (Field322 to Field325 are this list's
        // commercial metres).
        for (const char *n : {"lblINT9b", "lblINT9c", "lblINT9d"})
            nascondiCellaPL(t.intestazioni, n);
        togliCellaPL(t.intestazioni, "Field325");
        togliCellaPL(t.riga, "Field323");
        togliCellaPL(t.riga, "Field324");
        nascondiCellaPL(t.riga, "lbldato16");
        // The headings on the grid, each with its laid-out text.
        spostaCellePL(t.intestazioni, {{"lblINT1", 283, 1134},   {"lblINT5", 3827, 850},   {"lblINT6", 4677, 567},
                                       {"lblINT8", 6520, 2267},  {"Field277", 8079, 708},  {"lblINT11", 10913, 1276},
                                       {"lblINT20", 10913, 567}, {"lblINT21", 11480, 709}, {"lblINT12", 12189, 1134},
                                       {"lblINT22", 12189, 567}, {"lblINT23", 12756, 567}, {"lblINT15", 15874, 567}});
        sostituisciCellaPL(t.intestazioni, {"lblINT9", 8787, 3402, 709, 992, nullptr, "BONIFICI  (ALLOWANCES)", nullptr,
                                            Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"Field322", 9496, 3402, 709, 992, nullptr, "Metri commerciali", nullptr,
                                            Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"lblINT10", 10205, 3260, 708, 1134, nullptr,
                                            "Metri Utili (Net Lenght mt)", nullptr, Align::Center, true});
        for (const char *n : {"lblINT20", "lblINT22"})
            for (CellaPL &c : t.intestazioni)
                if (qstrcmp(c.nome, n) == 0)
                    c.testo = "Dichiarata (Declared)";
        for (const char *n : {"lblINT21", "lblINT23"})
            for (CellaPL &c : t.intestazioni)
                if (qstrcmp(c.nome, n) == 0)
                    c.testo = "Riscont. (Check.)";

        // The piece row as laid out.
        spostaCellePL(t.riga, {{"LBLPEZZA", 283, 1200},   {"lbldato6", 3827, 708},   {"lbldato7", 4677, 567},
                               {"lbldato15", 8787, 567},  {"lbldato18", 10205, 567}, {"lbldato19", 10913, 567},
                               {"lbldato20", 11480, 567}, {"lbldato21", 12189, 567}, {"lbldato22", 12756, 567},
                               {"lbldato27", 15874, 567}});
        sostituisciCellaPL(t.riga, {"lbldato17", 9496, 0, 567, 150, "KQ02_MTCOMME", nullptr, nullptr, Align::Right, true});
        // The comment line under the row, hidden until the runner shows it.
        sostituisciCellaPL(t.riga, {"fldNote", 1559, 425, 12614, 150, "KQ02_COMMENTO", nullptr, nullptr, Align::Left,
                                    false, Summary::None, 7});

        // The totals under their columns. The commercial metres are summed
        // at every level; the allowance of the work order and the list is
        // their gross less these.
        spostaCellePL(t.piedeBagno, {{"TOT5", 3969, 708}, {"Tot6", 4677, 567}, {"Tot9", 8787, 567},
                                     {"tot15", 15874, 567}});
        spostaCellePL(t.piedeDispo, {{"dtot5", 3969, 708}, {"dtot9", 8787, 567}});
        spostaCellePL(t.piedeLista, {{"ptot5", 3827, 850},
                                     {"TotMtPKL", 4677, 567},
                                     {"ptot9", 8787, 567},
                                     {"ptot10", 10205, 567},
                                     {"ptot15", 15874, 567}});
        sostituisciCellaPL(t.piedeBagno, {"Field323", 9496, 0, 567, 142, "KQ02_MTCOMME", nullptr, "#,##0.00",
                                          Align::Right, true, Summary::Sum});
        sostituisciCellaPL(t.piedeDispo, {"Field324", 9496, 1200, 567, 283, "KQ02_MTCOMME", nullptr, nullptr,
                                          Align::Right, true, Summary::Sum});
        sostituisciCellaPL(t.piedeLista, {"Field325", 9496, 100, 567, 283, "KQ02_MTCOMME", nullptr, nullptr,
                                          Align::Right, true, Summary::Sum});
        // The list's totals row lies lower in its band than the standard
        // list's, clear of the last work order's totals.
        spostaRigaListaPL(t, 283);
        // The footers' captions from the table's left edge.
        t.sinistraDidascalie = 283;
        return t;
    }();
    return tabella;
}

ActPLDorvaComm::ActPLDorvaComm() : ActPLDorvaDorva(tabellaColonneCommPL())
{
    caption = QStringLiteral("Packing-List Commerciale");
    // In yards an empty declared length, allowance or commercial length
    // converts to 0, as any other; the gross length stays as it came.
    m_yardeVuoteComeZero = true;
    // A defect count the piece never recorded leaves its row without a
    // defect total: the sum of the other sizes is not the piece's.
    m_totaleDifettiVuotoSenzaConteggi = true;
    // Nor a count of 0 defects of a size none of the group's pieces was
    // counted by: the rows print none for it.
    m_conteggiNonRegistratiVuoti = true;
    // A grade whose pieces none was measured prints no metres in the grade
    // blocks, rather than the 0,00 of a grade without pieces.
    m_scelteNonMisurateVuote = true;
    // A piece without gross metres is none short: the footers' differences
    // are those of the pieces measured, as its row prints none. Their nets
    // are this list's own (the commercial metres of the pieces measured).
    m_soloPezzeMisurate = true;
    // No declared, weight or commercial total of 0 where no piece of the
    // group holds the figure; the work order's declared total stands in
    // with its received metres.
    totaliSenzaNumeriVuoti({"Field323", "Field324", "Field325"});
    // Each work order on pages of its own, its heading at the top of each
    // of them, also of a page that holds only its footers.
    Section &testata = sectionNamed(QStringLiteral("GrpDispoHeader"));
    testata.newPageBefore = true;
    testata.repeat = Repeat::OnPageIncludeNoDetail;
    // The work order's totals, and its note band under them, as this list
    // lays them out.
    sectionNamed(QStringLiteral("GrpDispoFooter")).height = 1425;
    sectionNamed(QStringLiteral("GroupFooter2")).height = 60;
    get(QStringLiteral("KQ01_NOTEPL")).rect.height = 60;
    // The list's caption across the identifier's column.
    get(QStringLiteral("Field305")).rect = {283, 283, 1134, 283};
    // The list's totals close it: its note is not this list's.
    get(QStringLiteral("txtnote")).visible = false;
}

void ActPLDorvaComm::piedeBagnoBeforePrint()
{
    // The dye lot's net is its commercial metres, as the work order's and
    // the list's are: its allowance total is the recorded one, which the
    // rows no longer print, so gross less that allowance would be a figure
    // of neither, and no routine stores a piece's net metres to sum.
    ActPLDorvaDorva::piedeBagnoBeforePrint();
    // A lot no piece of which was measured has no net: 0 would be a figure
    // none of its rows holds, in metres and in yards alike.
    const std::optional<Amount> nettiBagno = std::exchange(m_nettiBagno, std::nullopt);
    const QString netti = nettiBagno ? numeroPL(*nettiBagno) : QString();
    setText(QStringLiteral("Tot10"), yarde() && nettiBagno ? yardePL(netti) : netti);
    if (!std::exchange(m_bonificiBagno, false))
        setText(QStringLiteral("Tot9"), {});
    // Converted, it prints plain as the lot's other lengths, not in the
    // grouping its metres are laid out with.
    if (yarde())
        scriviInYarde("Field323");
}

void ActPLDorvaComm::piedeDispoFormat()
{
    ActPLDorvaDorva::piedeDispoFormat();
    // Never the sum of the pieces' recorded allowances: gross less
    // commercial metres, so that the net total equals the commercial total.
    setText(QStringLiteral("dtot9"), bonificoPL(std::exchange(m_bonificoDispo, std::nullopt)));
}

void ActPLDorvaComm::piedeDispoBeforePrint()
{
    ActPLDorvaDorva::piedeDispoBeforePrint();
    if (yarde())
        scriviInYarde("Field324");
    // A work order no piece of which was measured has no net, as its dye
    // lots and the list have none: the nets its pieces stored are no
    // commercial metres of measured pieces.
    const std::optional<Amount> netti = std::exchange(m_nettiDispo, std::nullopt);
    setText(QStringLiteral("dtot10"), !netti ? QString() : yarde() ? yardePL(numeroPL(*netti)) : numeroPL(*netti));
}

void ActPLDorvaComm::piedeListaFormat()
{
    ActPLDorvaDorva::piedeListaFormat();
    setText(QStringLiteral("ptot9"), bonificoPL(m_bonificoLista));
}

void ActPLDorvaComm::piedeListaBeforePrint()
{
    ActPLDorvaDorva::piedeListaBeforePrint();
    if (yarde())
        scriviInYarde("Field325");
    setText(QStringLiteral("ptot10"), !m_nettiLista ? QString()
                                      : yarde()     ? yardePL(numeroPL(*m_nettiLista))
                                                    : formatValue(DbValue(*m_nettiLista), QStringLiteral("##,##0.00")));
}

void ActPLDorvaComm::scriviIntestazioniColonne(int lingua)
{
    ActPLDorvaDorva::scriviIntestazioniColonne(lingua);
    if (lingua != 4 || punti() != QLatin1String("PUNTI"))
        return;
    setText(QStringLiteral("lblINT8"), QStringLiteral("PUNTI (points)"));
    int n = 1;
    for (const char *nome : {"lblINT16", "lblINT17", "lblINT18", "lblINT19"})
        setText(QString::fromLatin1(nome), QString::number(n++));
}

void ActPLDorvaComm::dettaglioFormat()
{
    // The recorded allowance, before the row's rules and its yards.
    if (importoPL(text(QStringLiteral("lbldato15"))))
        m_bonificiBagno = true;
    // In metres, before the row turns to yards; summed piece by piece, it is
    // the gross total less the commercial total wherever every piece has
    // gross metres.
    if (const std::optional<Amount> lordi = importoPL(text(QStringLiteral("lbldato7")))) {
        const Amount bonifico = *lordi - valorePL(text(QStringLiteral("lbldato17")));
        m_bonificoDispo = m_bonificoDispo.value_or(Amount()) + bonifico;
        m_bonificoLista = m_bonificoLista.value_or(Amount()) + bonifico;
        for (std::optional<Amount> *netti : {&m_nettiBagno, &m_nettiDispo, &m_nettiLista})
            *netti = netti->value_or(Amount()) + (*lordi - bonifico);
    }
    ActPLDorvaDorva::dettaglioFormat();
    // The comment's codes in the list's language.
    scriviCommento();
}

void ActPLDorvaComm::dettaglioBeforePrint()
{
    // The recorded allowance went into the dye lot's running total when the
    // row was laid out; what prints is what the customer is not billed:
    // gross less commercial metres (both already in yards in yard mode).
    // A piece without gross metres has none: 0 less its commercial metres
    // would print as a negative allowance.
    const std::optional<Amount> lordi = importoPL(text(QStringLiteral("lbldato7")));
    const Amount commerciali = valorePL(text(QStringLiteral("lbldato17")));
    setText(QStringLiteral("lbldato15"),
            lordi ? formatValue(DbValue(*lordi - commerciali), QStringLiteral("###,##0.00")) : QString());
    if (parametri().spunta(parametri().nobon1sc, LatoForma::Stretta) &&
        text(QStringLiteral("lbldato5")).trimmed() == QLatin1String("1"))
        setText(QStringLiteral("lbldato15"), QStringLiteral("0,00"));
    ActPLDorvaDorva::dettaglioBeforePrint();
}

std::optional<QString> ActPLDorvaComm::fileLogoTestata()
{
    return fileLogoPL(0, QString(), servizi().cartellaProgramma);
}

} // namespace tz::reports::packinglist
