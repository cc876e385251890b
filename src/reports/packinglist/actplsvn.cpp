#include "actplsvn.h"

#include "core/formattazione.h"

#include <optional>
#include <tuple>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

// Heading boxes and title: Italian (the design), English, French, German;
// Spanish prints the Italian (the layout reads its code as Italian).
const SezioniPlVoce kSvnTestata[] = {
    {"lbldata", {"Data:", "Date", "Date", "Datum", nullptr}},
    {"lbltesta", {"REPORT FINALE DELL'ISPEZIONE", "INSPECTION SUMMARY REPORT (PACKING LIST)",
                  "Recapitulation du controle (PACKINGLIST)", "KONTROLLE BERICHT (PACKING LIST)", nullptr}},
    {"lbldispo", {"DISPOSIZIONE N°:", "DISPOSITION N°", "DISPOSITION N°", "EINTEILUNG N°", nullptr}},
    {"lbltesta32", {"FORNITORE (Supplier):", "SUPPLIER (Fornitore):", "Fournisseur (Fornitore)",
                    "LIEFERANT (fornitore)", nullptr}},
    {"lbltesta1", {"CLIENTE (Client)", "CLIENT (cliente)", "CLIENT (cliente)", "KUNDE (cliente)", nullptr}},
    {"lbltesta2", {"Codice (code)", "Code (codice)", "Code (codice)", "Kode (codice)", nullptr}},
    {"lbltesta3", {"Nome (name):", "Name (nome)", "Nom (nome)", "Name (nome)", nullptr}},
    {"lbltesta4", {"Divisione (division):", "Division (divisione)", "Division (divisione)",
                   "Abteilung (divisione)", nullptr}},
    {"lbltesta8", {"ARTICOLO", "SUPPLIER (fornitore)", "Fournisseur (fornitore)", "LIEFERANTE (fornitore)", nullptr}},
    {"lbltesta13", {"Art. (art.):", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)", nullptr}},
    {"lbltesta14", {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)", nullptr}},
    {"lbltesta15", {"Colore (color):", "Color (colore)", "Couleur (colore)", "Farbe (colore)", nullptr}},
    {"lbltesta17", {"Comp. (fiber content):", "Fiber content (composizione)", "Composition (composizione)",
                    "Zusammensetzung (composizione)", nullptr}},
    {"lbltesta19", {"DDT CONSEGNA (delivery doc.)", "Delivery Doc (ddt)", "Doc de livraison (ddt)",
                    "Liefer-Dokument N° (ddt consegna)", nullptr}},
};

// Column headings that do not depend on the unit.
const SezioniPlVoce kSvnColonne[] = {
    {"lblINT1", {"Pezza madre", "Inspection Piece (N° di controllo)", "N.Rouleau (N° di controllo)",
                 "Stück Nummer (N° di controllo)", nullptr}},
    {"lblINT2", {"Tonalità N° (Shade N°)", "Shade N° (Tonalità N°)", "Tonalité (Tonalità N°)",
                 "Farbpartie Nummer (Tonalità N°)", nullptr}},
    {"lblINT3", {"N° pezza controllo Piece N°)", "Manufacturer Piece N° (N° pezza produttore)",
                 "Fournisseur Piece N° (N° pezza produttore)", "Stück N° Lieferant (N° pezza produttore)", nullptr}},
    {"lblINT4", {"Scelta 1°/2°/3° (Quality 1°/2°/3°)", "Quality 1°/2°/3° (Scelta 1°/2°/3°)",
                 "Qualite 1°/2°/3° (Scelta 1°/2°/3°)", "Klassifizierung 1°/2°/3° (Scelta 1°/2°/3°)", nullptr}},
    {"lblINT8", {"DIFETTI (FAULTS)", "FAULTS (DIFETTI)", "DEFAUTS (DIFETTI)", "ART UND FEHLER ANZAHL (DIFETTI)",
                 nullptr}},
    {"lblINT16", {"P\\l", "L\\p", "P", "K\\p", nullptr}},
    {"lblINT17", {"M\\m", "M\\m", "M", "M\\m", nullptr}},
    {"lblINT18", {"G\\b", "B\\g", "G", "G\\g", nullptr}},
    {"lblINT19", {"C\\c", "C\\c", "C", "D\\c", nullptr}},
    {"lblINT9", {"BONIFICI  (ALLOWANCES)", "Allowances (Bonifici)", "Bonification (Bonifici)",
                 "Vergütungen (Bonifici)", nullptr}},
    {"lblINT11", {"Altezza tot. (Overall Widht)", "Overall Width (Altezza totale)", "Laize Totale (Altezza totale)",
                  "Aussenbreite   (Altezza totale)", nullptr}},
    {"lblINT20", {"Dich (Dec.)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm", nullptr}},
    {"lblINT22", {"Dic. (Dec.)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm", nullptr}},
    {"lblINT21", {"Risc. (Chk.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm", nullptr}},
    {"lblINT23", {"Risc. (Chk.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm", nullptr}},
    {"lblINT12", {"Altezza utile (Cuttable Widht)", "Cuttable Width (Altezza utile)",
                  "Laize sans Lisiere (Altezza utile)", "Nutzbreite (Altezza utile)", nullptr}},
    {"lblINT13", {"Stabilità (Stability)", "Hoffman test (Prova di Hoffman)", "Stabilité (Prova di Hoffman)",
                  "Hoffman test (Prova di Hoffman)", nullptr}},
    {"lblint13b", {"C \\ wa", "WA \\ c", "C \\ c", "K \\ c", nullptr}},
    {"lblint13c", {"T \\ we", "WE \\t", "T \\t", "S \\t", nullptr}},
    {"lblINT14", {"Grammatura (Weight)", "Weight (Grammatura)", "Poids (Grammatura)", "Gewicht (Grammatura)", nullptr}},
    {"lblINT24", {"Dich. (Decl.)", "Declared (dichiar.)", "Declaree (dichiar.)", "Soll (dichiar.)", nullptr}},
    {"lblINT25", {"Risc. (Check.)", "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)", nullptr}},
    {"lblINT26", {"Risc. (Check.)", "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)", nullptr}},
    {"lblINT15", {"Peso pezza (Piece Weight) KG", "Piece Weight(Peso Pezza) KG", "Poids Piece (Peso Pezza) KG",
                  "Stück Gewicht (Peso Pezza) KG", nullptr}},
};

// Headings in metres; nullptr: the language leaves the design's (or the
// "%" of the allowance in per cent) standing.
const SezioniPlVoce kSvnColonneMetri[] = {
    {"lblINT5", {"Lung. dichiar. (Declared Length mt)", "Declared Length (Lunghezza dichiarata) mt",
                 "Longueur Declaree (Lunghezza dichiarata) mt", "Brutto Masse Lieferant (Lunghezza dichiarata) mt",
                 nullptr}},
    {"lblINT6", {"Lung. riscont. (Checked Lenght mt)", "Checked Length (Lunghezza riscontrata) mt",
                 "Longueur Relevee (Lunghezza riscontrata) mt", "Brutto Masse Dorvalin (Lunghezza riscontrata) mt",
                 nullptr}},
    {"lblINT7", {nullptr, "Length Difference (Differenza Lunghezza) mt", "Difference (Differenza Lunghezza) mt",
                 "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt", nullptr}},
    {"Field198", {"mt", "mt", "mt", "mt", nullptr}},
    {"lblINT9b", {nullptr, nullptr, nullptr, "Gesamt (Tot.) mt", nullptr}},
    {"lblINT9c", {nullptr, nullptr, nullptr, "des Lieferantes (Conc.) mt", nullptr}},
    {"lblINT9d", {nullptr, nullptr, nullptr, "Zu belasten (Rich.) mt", nullptr}},
    {"lblINT10", {nullptr, "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt",
                  "Netto Mt (Lunghezza netta)", nullptr}},
};

// Headings in yards; in Italian only the lengths and the unit change.
const SezioniPlVoce kSvnColonneYarde[] = {
    {"lblINT5", {"Lung. dichiar. (Declared Length yds)", "Declared Length (Lunghezza dichiarata) yds",
                 "Longueur Declaree (Lunghezza dichiarata) yds", "Brutto Masse Lieferant (Lunghezza dichiarata) yds",
                 nullptr}},
    {"lblINT6", {"Lung. riscont. (Checked Lenght yds)", "Checked Length (Lunghezza riscontrata) yds",
                 "Longueur Relevee (Lunghezza riscontrata) yds", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds",
                 nullptr}},
    {"lblINT7", {nullptr, "Length Difference (Differenza Lunghezza) yds", "Difference (Differenza Lunghezza) yds",
                 "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) yds", nullptr}},
    {"Field198", {"yds", "yds", "yds", "yds", nullptr}},
    {"lblINT9b", {nullptr, nullptr, nullptr, "Gesamt (Tot.) yds", nullptr}},
    {"lblINT9c", {nullptr, nullptr, nullptr, "des Lieferantes (Conc.) yds", nullptr}},
    {"lblINT9d", {nullptr, nullptr, nullptr, "Zu belasten (Rich.) yds", nullptr}},
    {"lblINT10", {nullptr, "Net Length (Lunghezza netta) yds", "Mts net (Lunghezza netta) yds",
                  "Netto yds (Lunghezza netta)", nullptr}},
};

const CaptionLayoutPL kSvnCaption{kSvnTestata, kSvnColonne, kSvnColonneMetri, kSvnColonneYarde};

} // namespace

const TabellaColonnePL &tabellaColonneSvnPL()
{
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t = tabellaColonneDorvaPL();
        t.caption = &kSvnCaption;
        // The design captions of this list; the grid is the standard one.
        sostituisciCellaPL(t.intestazioni, {"lblINT1", 383, 3402, 851, 850, nullptr, "Pezza madre", nullptr,
                                            Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"lblINT3", 2126, 3402, 1134, 850, nullptr, "N° pezza controllo Piece N°)",
                                            nullptr, Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"Field199", 5953, 4110, 283, 284, nullptr, nullptr, nullptr,
                                            Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"Field325", 10772, 3260, 708, 1134, nullptr, "Pann. (Pan.)", nullptr,
                                            Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"lblINT11", 11480, 3402, 992, 567, nullptr,
                                            "Altezza tot. (Overall Widht)", nullptr, Align::Center, true});
        // The mother piece is the work order's customer reference.
        sostituisciCellaPL(t.riga, {"lblproggen", 383, 0, 283, 150, "KQ01_DISPOCLI", nullptr, nullptr, Align::Right,
                                    false});
        // The list's defect counts and allowance are the engine's sums.
        for (auto [nome, l, w, colonna] :
             {std::tuple{"ptot8", 6520, 283, "KQ02_NUMDIFP"}, {"ptot8b", 6803, 284, "KQ02_NUMDIFM"},
              {"ptot8c", 7087, 283, "KQ02_NUMDIFG"}, {"ptot8d", 7370, 284, "KQ02_NUMDIFS"},
              {"ptot8e", 7654, 425, "KQ02_N_DIFETTI"}, {"ptot9", 8646, 567, "KQ02_BONIFICO"}})
            sostituisciCellaPL(t.piedeLista, {nome, Tw(l), 100, Tw(w), 283, colonna, nullptr, nullptr, Align::Right,
                                              true, Summary::Sum});
        sostituisciCellaPL(t.piedeDispo, {"dtot15", 15591, 3118, 850, 284, "KQ02_PESO_NETTO", nullptr, nullptr,
                                          Align::Right, true, Summary::Sum});
        // The work order's mean weight per linear metre as the engine
        // averages it, without the whole-gram format of the standard list.
        sostituisciCellaPL(t.piedeDispo, {"Field312", 15024, 3118, 850, 284, "KQ02_PESOMTL", nullptr, nullptr,
                                          Align::Right, true, Summary::Average});
        return t;
    }();
    return tabella;
}

QString pezzaMadrePL(const QString &dispo, const QString &progressivo, const QString &riferimentoCliente,
                     const QString &impostazioneIdPezza)
{
    if (impostazioneIdPezza != QLatin1String("generale"))
        return idPezzaPL(dispo, progressivo, {}, impostazioneIdPezza, {});
    // The digits the reference starts with, blanks ignored.
    QString cifre;
    for (const QChar c : riferimentoCliente) {
        if (c == u' ')
            continue;
        if (c < u'0' || c > u'9')
            break;
        cifre += c;
    }
    return (QStringLiteral("000000000") + cifre).right(9);
}

ActPLSVN::ActPLSVN() : ActPLDorvaDorva(tabellaColonneSvnPL())
{
    caption = QStringLiteral("Packing-List Gessaro");
    // "sc.1 = bon.0" acts only on the work order's standard grade block.
    m_nobonSoloScelteStandard = true;
    // Without a readable gross length the row shows no percentage either.
    m_percentualeVuotaSenzaLordi = true;
    // Its defects column is the piece's stored total until the counts sum.
    m_totaleDifettiSoloLeggibili = true;
    // In yards an empty length or allowance of the row reads 0.
    m_yardeVuoteComeZero = true;
    // A piece not yet measured is none short, as its row prints no
    // difference: its declared metres stay out of the footers' differences
    // (their declared totals still print them).
    m_dichiaratiSoloDelleMisurate = true;
    // Nor is a piece that declared no length any over.
    m_lordiSoloDeiDichiarati = true;
    // Nor 0,00 metres in the grade blocks for a grade, or the scrap, whose
    // pieces were never measured; a grade without pieces reads 0,00.
    m_scelteNonMisurateVuote = true;

    // Article, customer order, dye lot: work orders of one customer order
    // that follow each other share a heading and their totals. The dye lot
    // groups without its blanks, as the grade blocks sum it: " B1 " and "B1"
    // are one lot, closed once.
    // The article is a code: "ART1" and "art1 " are one article, as the
    // database compares them, and do not split the customer order under it.
    Section &articolo = sectionNamed(QStringLiteral("GroupHeader2"));
    articolo.groupKey = QStringLiteral("KQ01_ARTICOLO");
    articolo.groupKeyAsCode = true;
    Section &lista = sectionNamed(QStringLiteral("GroupHeader1"));
    lista.newPageBefore = true;
    lista.repeat = Repeat::OnPage;
    Section &testata = sectionNamed(QStringLiteral("GrpDispoHeader"));
    // The customer order without blanks, letter case aside, as the data
    // name it: "ORD1" and "ord1 " are one order.
    testata.groupKey = QStringLiteral("ordine");
    // A work order without a customer order is a group of its own: an
    // empty order is no order the work orders share.
    testata.groupKeyAlso = {QStringLiteral("dispoSenzaOrdine")};
    testata.newPageBefore = true;
    testata.repeat = Repeat::OnPageIncludeNoDetail;

    // The row is taller than the standard one: its rules run down to it.
    Section &riga = sectionNamed(QStringLiteral("Detail"));
    riga.height = 195;
    for (const auto &c : riga.controls()) {
        if (c->name().startsWith(QLatin1String("LineRigaColonna")))
            c->rect.height = 195;
        else if (c->name() == QLatin1String("LineRiga1"))
            c->rect.top = 195;
    }
    sectionNamed(QStringLiteral("GrpDispoFooter")).height = 1410;
    sectionNamed(QStringLiteral("GroupFooter2")).height = 150;
    get(QStringLiteral("KQ01_NOTEPL")).rect = {383, 0, 15024, 150};
    sectionNamed(QStringLiteral("GroupFooter1")).height = 1765;
    // A dye lot, work order or list none of whose pieces was weighed has
    // no net weight: the engine's sum over none would print 0 kg beside
    // rows whose weights are empty. A piece weighed at 0 is weighed.
    for (const char *n : {"tot15", "dtot15", "ptot15"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // Nor has a dye lot or a list none of whose pieces carries a declared
    // length any declared metres (a piece declaring 0 declares a length);
    // the work order's takes its received metres then, and without them
    // has none either, in yards too.
    for (const char *n : {"TOT5", "dtot5", "ptot5"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // Nor has a group whose pieces recorded no defects of a size a count of
    // 0 of them, nor one that recorded no totals a total of 0.
    for (const char *n : {"Tot8", "Tot8b", "Tot8c", "Tot8d", "Tot8e", "dtot8", "dtot8b", "dtot8c", "dtot8d", "dtot8e",
                          "ptot8", "ptot8b", "ptot8c", "ptot8d", "ptot8e"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // Nor has a group none of whose pieces recorded an allowance one of 0,00
    // (nor, at the delivery-note site, 0 per cent of its gross metres): its
    // rows print none. An allowance recorded as 0 sums.
    for (const char *n : {"Tot9", "dtot9", "ptot9"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // Nor has a dye lot or work order none of whose pieces was measured, and
    // none of which stored a net, a net of 0 (the list prints none without
    // a gross already). A net stored as 0 sums.
    for (const char *n : {"Tot10", "dtot10"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // Nor has a work order none of whose pieces recorded a weight per metre
    // an average of 0 g/m, which would read as weighed.
    get<Field>(QStringLiteral("Field312")).emptyWithoutNumbers = true;

    // No customer-article box and no customer's work-order line: the
    // article box takes their place. The delivery-note date and the list's
    // note are carried, never printed.
    for (const char *n : {"Shape4", "lbltesta8b", "lbltesta11", "Field244", "lbltesta14b", "Field318", "lbltesta12",
                          "Field260", "lbltesta34", "Field320", "lbltesta18", "Field272", "lbltesta33", "Field258",
                          "Field327", "txtnote"})
        get(QString::fromLatin1(n)).visible = false;
    get(QStringLiteral("Shape3")).rect.width = 8717;
    for (const char *n : {"Field263", "Field267", "Field269", "Field271"})
        get(QString::fromLatin1(n)).rect.width = 6874;
}

int ActPLSVN::lingua() const
{
    const int l = ActPLDorvaDorva::lingua();
    return l >= 1 && l <= 3 ? l : 0;
}

void ActPLSVN::testataFormat()
{
    ActPLDorvaDorva::testataFormat();
    // The page number with the blank of its sign.
    setText(QStringLiteral("txtPage"), u' ' + QString::number(numpag));
}

void ActPLSVN::caricaLogo()
{
    // Always the program folder's logo, never the customer's (which is not
    // looked up); without the file the designed picture (none).
    Picture &logo = get<Picture>(QStringLiteral("Image1"));
    logo.clear();
    if (const auto file = fileLogoPL(0, {}, servizi().cartellaProgramma))
        logo.load(*file);
}

void ActPLSVN::testataAfterPrint()
{
    ActPLDorvaDorva::testataAfterPrint();
    get(QStringLiteral("Field327")).visible = false;
}

void ActPLSVN::dettaglioBeforePrint()
{
    ActPLDorvaDorva::dettaglioBeforePrint();
    setText(QStringLiteral("LBLPEZZA"),
            pezzaMadrePL(text(QStringLiteral("lbldato1")), text(QStringLiteral("lbldato2")),
                         text(QStringLiteral("lblproggen")), m_idPezza));

    // Points per square unit in yards: per 100 square yards, the width
    // taken to yards with the length's own factor (91.4 cm), never a
    // length in yards times a width in centimetres. Points that are not
    // recorded (or no number) rate nothing, as in metres.
    if (punti() == QLatin1String("PUNTIQ") && yarde()) {
        const Amount altezza = larghezzaPL(text(QStringLiteral("fldaltp"))).value_or(Amount());
        const std::optional<Amount> lordi = importoPL(text(QStringLiteral("lbldato7")));
        const std::optional<Amount> totale = totaleRigaPerCento();
        if (altezza > Amount() && lordi && *lordi > Amount() && totale)
            setText(QStringLiteral("lbldato14b"),
                    numeroPL(arrotondaPL(9140.0 * totale->toDouble() / (lordi->toDouble() * altezza.toDouble()), 0)));
    }
}

void ActPLSVN::piedeBagnoBeforePrint()
{
    ActPLDorvaDorva::piedeBagnoBeforePrint();
    totaleNonRegistrato("TOT5");
}

void ActPLSVN::piedeDispoBeforePrint()
{
    Section &piede = sectionNamed(QStringLiteral("GrpDispoFooter"));
    m_bloccoScelte.ripristina(piede);
    ActPLDorvaDorva::piedeDispoBeforePrint();
    // English names the grade lines in either mode: the custom-grade block
    // one English caption for each grade it lists and, as the standard
    // block, none beside the scrap line. The plain "1, 2, 3" would name a
    // block of grade 3 alone grade 1, and the scrap line of two grades a
    // grade 3.
    if (scelteNonStandard() && lingua() == 1)
        setText(QStringLiteral("txttotqti"), etichetteScelteElencatePL(1, m_scelteNonStandardDispo));
    BloccoScelteDispoPL::allunga(piede);
    if (!importoPL(text(QStringLiteral("mtdicpl"))))
        totaleNonRegistrato("dtot5");
}

void ActPLSVN::piedeListaBeforePrint()
{
    ActPLDorvaDorva::piedeListaBeforePrint();
    // The delivery-note mode writes its own total there.
    if (!metriCaricati())
        totaleNonRegistrato("ptot5");
}

} // namespace tz::reports::packinglist
