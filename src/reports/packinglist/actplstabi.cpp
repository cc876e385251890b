#include "actplstabi.h"

#include <utility>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

// ---- the heading captions ---------------------------------------------------

enum class UnitaStabiPL { Tutte, Metri, Yarde };

// A heading's texts by language: [1] English, [2] French, [3] German,
// [4] Spanish; nullptr: that language writes nothing (the design's text, or
// an earlier step's, stays). Stage 1 or 2 for English, French and German
// (3: both); Spanish writes all its texts in the first stage.
struct VoceStabiPL {
    const char *nome;
    UnitaStabiPL unita;
    const char *testi[5];
    int stadio;
};

// The title, date and work-order captions, written once before the stages;
// Spanish keeps the design's.
const VoceStabiPL kStabiTitolo[] = {
    {"lbldata", UnitaStabiPL::Tutte, {nullptr, "Date", "Date", "Datum", nullptr}, 0},
    {"lbltesta", UnitaStabiPL::Tutte,
     {nullptr, "INSPECTION SUMMARY REPORT (PACKING LIST)", "Recapitulation du controle (PACKINGLIST)",
      "KONTROLLE BERICHT (PACKING LIST)", nullptr},
     0},
    {"lbldispo", UnitaStabiPL::Tutte, {nullptr, "DISPOSITION N°", "DISPOSITION N°", "EINTEILUNG N°", nullptr}, 0},
};

const VoceStabiPL kStabiIntestazioni[] = {
    {"lbltesta1", UnitaStabiPL::Tutte,
     {nullptr, "CLIENT (cliente)", "CLIENT (cliente)", "KUNDE (cliente)", "Cliente  (cliente)"}, 2},
    {"lbltesta2", UnitaStabiPL::Tutte, {nullptr, "Code (codice)", "Code (codice)", "Kode (codice)", "Código (codice)"}, 2},
    {"lbltesta3", UnitaStabiPL::Tutte, {nullptr, "Name (nome)", "Nom (nome)", "Name (nome)", "Nombre (nome)"}, 2},
    {"lbltesta4", UnitaStabiPL::Tutte,
     {nullptr, "Division (divisione)", "Division (divisione)", "Abteilung (divisione)", "Divisiòn (divisione)"}, 2},
    {"lbltesta33", UnitaStabiPL::Tutte, {nullptr, nullptr, nullptr, "Kunden Auftrag (dispo cli.)", nullptr}, 1},
    {"lbltesta8", UnitaStabiPL::Tutte,
     {nullptr, "SUPPLIER (fornitore)", "Fournisseur (fornitore)", "LIEFERANTE (fornitore)", "PROVEDOOR (fornitore)"}, 2},
    {"lbltesta13", UnitaStabiPL::Tutte, {nullptr, "Art. (Art.)", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)"}, 3},
    {"lbltesta14", UnitaStabiPL::Tutte,
     {nullptr, "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)", "Diseño (disegno)"}, 3},
    {"lbltesta15", UnitaStabiPL::Tutte,
     {nullptr, "Color (colore)", "Couleur (colore)", "Farbe (colore)", "Color (colore)"}, 3},
    {"lbltesta17", UnitaStabiPL::Tutte,
     {nullptr, "Fiber content (composizione)", "Composition (composizione)", "Zusammensetzung (composizione)",
      "Composición  (composizione)"},
     2},
    {"lbltesta8b", UnitaStabiPL::Tutte,
     {nullptr, "CUSTOMER ARTICLE (articolo cliente)", "Article Client (articolo cliente)",
      "KUNDE ARTIKEL (art.cliente)", "Artículo del cliente (articolo cliente)"},
     1},
    {"lbltesta11", UnitaStabiPL::Tutte, {nullptr, "Art. (art.)", "Art. (art.)", "Art. (art.)", nullptr}, 2},
    {"lbltesta12", UnitaStabiPL::Tutte, {nullptr, "Color (Colore)", "Couleur (Colore)", "Farbe (Colore)", nullptr}, 2},
    {"lbltesta34", UnitaStabiPL::Tutte, {nullptr, nullptr, nullptr, "Saison  (stagione)", nullptr}, 1},
    {"lbltesta18", UnitaStabiPL::Tutte,
     {nullptr, "VUD (ordine)", "Ordre du client (ordine)", "Kunden Auftrag (ordine)", "Pedido (ordine)"}, 2},
    {"lbltesta32", UnitaStabiPL::Tutte,
     {nullptr, "SUPPLIER (Fornitore):", "Fournisseur (Fornitore)", "LIEFERANT (fornitore)", "PROVEDOOR (Fornitore):"},
     1},
    {"lbltesta19", UnitaStabiPL::Tutte,
     {nullptr, "Delivery Doc (ddt)", "Doc de livraison (ddt)", "Liefer-Dokument N° (ddt consegna)",
      "Documento de Transporte (ddt)"},
     2},
    {"lblINT1", UnitaStabiPL::Tutte,
     {nullptr, "Inspection Piece (N° di controllo)", "N.Rouleau (N° di controllo)", "Stück Nummer (N° di controllo)",
      "Piezas N. (N° di controllo)"},
     2},
    {"lblINT2", UnitaStabiPL::Tutte,
     {nullptr, "Shade N° (Tonalità N°)", "Tonalité (Tonalità N°)", "Farbpartie Nummer (Tonalità N°)",
      "Acabado N° (Tonalità N°)"},
     2},
    {"lblINT3", UnitaStabiPL::Tutte,
     {nullptr, "Manufacturer Piece N° (N° pezza produttore)", "Fournisseur Piece N° (N° pezza produttore)",
      "Stück N° Lieferant (N° pezza produttore)", "Pieza proveedor N° (N° pezza produttore)"},
     2},
    {"lblINT4", UnitaStabiPL::Tutte,
     {nullptr, "Quality 1°/2°/3° (Scelta 1°/2°/3°)", "Qualite 1°/2°/3° (Scelta 1°/2°/3°)",
      "Klassifizierung 1°/2°/3° (Scelta 1°/2°/3°)", "Calidad  1°/2°/3° (Scelta 1°/2°/3°)"},
     2},
    {"lblINT5", UnitaStabiPL::Metri,
     {nullptr, "Declared Length (Lunghezza dichiarata) mt", "Longueur Declaree (Lunghezza dichiarata) mt",
      "Brutto Masse Lieferant (Lunghezza dichiarata) mt", "Metros declarados  (Lunghezza dichiarata) "},
     2},
    {"lblINT5", UnitaStabiPL::Yarde,
     {nullptr, "Declared Length (Lunghezza dichiarata) yds", "Longueur Declaree (Lunghezza dichiarata) yds",
      "Brutto Masse Lieferant (Lunghezza dichiarata) yds", nullptr},
     2},
    {"lblINT6", UnitaStabiPL::Metri,
     {nullptr, "Checked Length (Lunghezza riscontrata) mt", "Longueur Relevee (Lunghezza riscontrata) mt",
      "Brutto Masse Dorvalin (Lunghezza riscontrata) mt", "Metros contados  (Lunghezza riscontrata) "},
     2},
    {"lblINT6", UnitaStabiPL::Yarde,
     {nullptr, "Checked Length (Lunghezza riscontrata) yds", "Longueur Relevee (Lunghezza riscontrata) yds",
      "Brutto Masse Dorvalin (Lunghezza riscontrata) yds", nullptr},
     2},
    {"lblINT7", UnitaStabiPL::Metri,
     {nullptr, "Length Difference (Differenza Lunghezza) mt", "Difference (Differenza Lunghezza) mt",
      "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt",
      "Diferencia (Differenza Lunghezza) "},
     2},
    {"lblINT7", UnitaStabiPL::Yarde,
     {nullptr, "Length Difference (Differenza Lunghezza) yds", "Difference (Differenza Lunghezza) yds",
      "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) yds",
      "Length Difference (Differenza Lunghezza) yds"},
     2},
    {"lblINT8", UnitaStabiPL::Tutte,
     {nullptr, "FAULTS (DIFETTI)", "DEFAUTS (DIFETTI)", "ART UND FEHLER ANZAHL (DIFETTI)", "Defectos  (DIFETTI)"}, 2},
    {"lblINT16", UnitaStabiPL::Tutte, {nullptr, "L\\p", "P", "K\\p", "P\\p"}, 2},
    {"lblINT17", UnitaStabiPL::Tutte, {nullptr, "M\\m", "M", "M\\m", "M\\m"}, 2},
    {"lblINT18", UnitaStabiPL::Tutte, {nullptr, "B\\g", "G", "G\\g", "G\\g"}, 2},
    {"lblINT19", UnitaStabiPL::Tutte, {nullptr, "C\\c", "C", "D\\c", "C\\c"}, 2},
    {"Field277", UnitaStabiPL::Metri, {nullptr, nullptr, nullptr, "Fehler auf (difetti) 100 mt", nullptr}, 1},
    {"lblINT10", UnitaStabiPL::Metri,
     {nullptr, "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt", "Netto Mt (Lunghezza netta)",
      "Metros netos  (Lunghezza netta) "},
     2},
    {"lblINT10", UnitaStabiPL::Yarde,
     {nullptr, "Net Length (Lunghezza netta) yds", "Mts net (Lunghezza netta) yds", "Netto yds (Lunghezza netta)",
      "Net Length (Lunghezza netta) yds"},
     2},
    {"lblINT11", UnitaStabiPL::Tutte,
     {nullptr, "Overall Width (Altezza totale)", "Laize Totale (Altezza totale)", "Aussenbreite   (Altezza totale)",
      "Ancho Total (Altezza totale)"},
     2},
    {"lblINT20", UnitaStabiPL::Tutte,
     {nullptr, "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm", "Declarados (dichiar.) cm"}, 2},
    {"lblINT21", UnitaStabiPL::Tutte,
     {nullptr, "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm", "Contados (riscontr.) cm"}, 2},
    {"lblINT12", UnitaStabiPL::Tutte,
     {nullptr, "Cuttable Width (Altezza utile)", "Laize sans Lisiere (Altezza utile)", "Nutzbreite (Altezza utile)",
      "Ancho Real (Altezza utile)"},
     2},
    {"lblINT22", UnitaStabiPL::Tutte,
     {nullptr, "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm", "Declarados (dichiar.) cm"}, 2},
    {"lblINT23", UnitaStabiPL::Tutte,
     {nullptr, "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm", "Contados (riscontr.) cm"}, 2},
    {"lblINT13", UnitaStabiPL::Tutte,
     {nullptr, "Hoffman test (Prova di Hoffman)", "Stabilité (Prova di Hoffman)", "Hoffman test (Prova di Hoffman)",
      "Hoffman test (Prova di Hoffman)"},
     2},
    {"lblint13b", UnitaStabiPL::Tutte, {nullptr, "WA \\ c", "C \\ c", "K \\ c", "WA \\ c"}, 2},
    {"lblint13c", UnitaStabiPL::Tutte, {nullptr, "WE \\t", "T \\t", "S \\t", "WE \\t"}, 2},
    {"lblINT14", UnitaStabiPL::Tutte,
     {nullptr, "Weight (Grammatura)", "Poids (Grammatura)", "Gewicht (Grammatura)", "Weight (Grammatura)"}, 2},
    {"lblINT24", UnitaStabiPL::Tutte,
     {nullptr, "Declared (dichiar.)", "Declaree (dichiar.)", "Soll (dichiar.)", "Declarados (dichiar.)"}, 2},
    {"lblINT25", UnitaStabiPL::Tutte,
     {nullptr, "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)", "Contados (riscontr.)"}, 2},
    {"lblINT15", UnitaStabiPL::Tutte,
     {nullptr, "Piece Weight(Peso Pezza) KG", "Poids Piece (Peso Pezza) KG", "Stück Gewicht (Peso Pezza) KG",
      "Piece Weight(Peso Pezza) KG"},
     2},
};

void stabiTesto(Report &r, const char *nome, const QString &testo)
{
    if (Control *c = r.control(QString::fromLatin1(nome)))
        c->setText(testo);
}

void stabiCopia(Report &r, const char *verso, const char *da)
{
    if (const Control *c = r.control(QString::fromLatin1(da)))
        stabiTesto(r, verso, c->text());
}

void stabiNascondi(Report &r, const char *nome)
{
    if (Control *c = r.control(QString::fromLatin1(nome)))
        c->visible = false;
}

// Writes the texts of one stage (0: the title captions) for the language;
// the repeated weight heading follows the checked one.
template <size_t N>
void stabiStadio(Report &r, const VoceStabiPL (&voci)[N], int lingua, bool yarde, int stadio)
{
    bool pesoRiscontrato = false;
    for (const VoceStabiPL &v : voci) {
        if (!v.testi[lingua])
            continue;
        if ((v.unita == UnitaStabiPL::Metri && yarde) || (v.unita == UnitaStabiPL::Yarde && !yarde))
            continue;
        const bool inStadio = lingua == 4 ? stadio == 1 || (stadio == 0 && v.stadio == 0)
                                          : v.stadio == stadio || (v.stadio == 3 && (stadio == 1 || stadio == 2));
        if (!inStadio)
            continue;
        stabiTesto(r, v.nome, QString::fromUtf8(v.testi[lingua]));
        pesoRiscontrato = pesoRiscontrato || qstrcmp(v.nome, "lblINT25") == 0;
    }
    if (pesoRiscontrato)
        stabiCopia(r, "lblINT26", "lblINT25");
}

} // namespace

void scriviCaptionStabiPL(Report &r, int lingua, bool yarde, const QString &punti, bool varnelli)
{
    const int l = (lingua >= 1 && lingua <= 4) ? lingua : 0;
    if (varnelli)
        stabiTesto(r, "lblINT3", QStringLiteral("Partita"));
    if (l != 0) {
        stabiStadio(r, kStabiTitolo, l, yarde, 0);
        stabiStadio(r, kStabiIntestazioni, l, yarde, 1);
    }
    // The customer's article, design and colour headings repeat the mill's.
    stabiCopia(r, "lbltesta11", "lbltesta13");
    stabiCopia(r, "lbltesta14b", "lbltesta14");
    stabiCopia(r, "lbltesta12", "lbltesta15");
    if (punti == QLatin1String("PUNTI") || punti == QLatin1String("PUNTIQ")) {
        stabiTesto(r, "Field277",
                   punti == QLatin1String("PUNTI") ? QStringLiteral("Punti (points) / 100 mt")
                                                   : QStringLiteral("Punti (points) / 100 mtQ"));
        stabiTesto(r, "lblINT8", QStringLiteral("PUNTI (points)"));
        for (const char *n :
             {"lbldato10", "lbldato11", "lbldato12", "lbldato13", "lblINT16", "lblINT17", "lblINT18", "lblINT19"})
            stabiNascondi(r, n);
    }
}

void scriviIntestazioniStabiPL(Report &r, int lingua, bool yarde)
{
    const int l = (lingua >= 1 && lingua <= 4) ? lingua : 0;
    if (yarde) {
        stabiTesto(r, "lblINT5", QStringLiteral("Lung. dichiar. (Declared Length yds)"));
        stabiTesto(r, "Field277", QStringLiteral("Difetti (faults) / 100 yds"));
        stabiTesto(r, "lblINT6", QStringLiteral("Lung. riscont. (Checked Lenght yds)"));
        stabiTesto(r, "Field198", QStringLiteral("yds"));
    }
    if (l != 0 && l != 4)
        stabiStadio(r, kStabiIntestazioni, l, yarde, 2);
}

const TabellaColonnePL &tabellaColonneStabiPL()
{
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t = tabellaColonneDorvaPL();
        // The list's totals and barcode close the report: the notes these
        // lists print are each work order's (and, with notes, each piece's),
        // never the list's own.
        t.noteLista = false;
        // The steam stability takes the two columns of the allowances.
        auto &b = t.griglia.bordi;
        std::erase(b, 9213);
        std::erase(b, 9638);
        b.insert(std::find(b.begin(), b.end(), 10063), 9354);
        auto &sc = t.griglia.sottoColonne;
        std::erase_if(sc, [](const auto &p) { return p.first == 9213 || p.first == 9638; });
        sc.push_back({9354, 3685});

        for (const char *n : {"lblINT9", "lblINT9b", "lblINT9c", "lblINT9d"})
            togliCellaPL(t.intestazioni, n);
        t.intestazioni.push_back({"lblINT9s", 8787, 3402, 1134, 283, nullptr, "STABILITA' AL VAPORE", nullptr,
                                  Align::Center, true});
        // Field327 heads the steam stability's warp: the heading carries no
        // delivery-note date under that name.
        t.intestazioni.push_back({"Field327", 8646, 3827, 708, 567, nullptr, "C\\wa", nullptr, Align::Center, true});
        t.intestazioni.push_back({"Field328", 9354, 3827, 709, 567, nullptr, "T\\we", nullptr, Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"lblINT13", 13323, 3402, 850, 567, nullptr, "STABILITA' AL LAVAGGIO",
                                            nullptr, Align::Center, true});

        // The allowance serves the net lengths and is never shown.
        togliCellaPL(t.riga, "lbldato17");
        togliCellaPL(t.riga, "FldPerBon");
        nascondiCellaPL(t.riga, "lbldato15");
        sostituisciCellaPL(t.riga, {"lbldato16", 9354, 0, 709, 150, "KQ02_test2", nullptr, nullptr, Align::Center, true});
        t.riga.push_back({"lbldato15s", 8646, 0, 708, 150, "KQ02_test1", nullptr, nullptr, Align::Center, true});
        for (const char *n : {"Field307", "lbldato23b"})
            for (CellaPL &c : t.riga)
                if (qstrcmp(c.nome, n) == 0)
                    c.allinea = Align::Center;
        t.riga.push_back({"Field181", 383, 0, 283, 150, nullptr, "-", nullptr, Align::Right, false});

        nascondiCellaPL(t.piedeBagno, "Tot9");
        nascondiCellaPL(t.piedeDispo, "dtot9");
        nascondiCellaPL(t.piedeLista, "ptot9");
        t.piedeLista.push_back({"ptot6", 4535, 100, 709, 283, nullptr, nullptr, nullptr, Align::Right, false});
        return t;
    }();
    return tabella;
}

ActPLStabi::ActPLStabi() : ActPLStabi(tabellaColonneStabiPL())
{
}

ActPLStabi::ActPLStabi(const TabellaColonnePL &colonne, const QString &chiaveGiorno)
    : ActPLDorvaDorva(colonne, chiaveGiorno)
{
    caption = QStringLiteral("Packing-List Stabi");
    // A row whose gross metres cannot be read prints no percentage, as it
    // prints no difference.
    m_percentualeVuotaSenzaLordi = true;
    // Its defects column is the piece's stored total until the counts sum.
    m_totaleDifettiSoloLeggibili = true;
    // A dye lot, work order or list with a piece missing its checked length
    // prints no difference and no net (and no checked total where no piece
    // has one).
    m_totaliSenzaLordiVuoti = true;
    // Nor defect sizes that none of a group's pieces counted.
    m_conteggiNonRegistratiVuoti = true;
    // Nor a grade's (or the scrap's) 0,00 in the grade blocks where its
    // pieces were never measured; a grade without pieces still reads 0,00.
    m_scelteNonMisurateVuote = true;
    // A dye lot, work order or list of unweighed pieces has no weight to
    // total: the engine's sum over none would print 0 kg beside rows whose
    // weights are empty. A piece weighed at 0 is weighed.
    for (const char *n : {"tot15", "dtot15", "ptot15"})
        get<rpt::Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // The work order's average weight per metre, over pieces none of which
    // recorded one, is none: 0 g/m would read as weighed.
    get<rpt::Field>(QStringLiteral("Field312")).emptyWithoutNumbers = true;
    // Nor has a group of unmeasured pieces any gross metres: 0,00 would
    // stand where its rows print none (the difference and net beside it are
    // left empty already).
    for (const char *n : {"TotMtCol", "dtot6", "TotMtPKL"})
        get<rpt::Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // Nor a group of pieces with no declared length any declared metres (a
    // piece declaring 0 declares a length).
    for (const char *n : {"TOT5", "dtot5", "ptot5"})
        get<rpt::Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // The general defects too: a group none of whose pieces records them
    // has none to add to a total of no counts.
    for (const char *n : {"DifGenB", "DifGenD", "DifGenP"})
        get<rpt::Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    setText(QStringLiteral("Field276"), QStringLiteral("Tot. per scelta"));
    setText(QStringLiteral("Field321"), QStringLiteral("Mt. Caricati"));
    // A work order longer than a page opens every page with its heading:
    // without it the rows of the next page stand under no column headings,
    // and the page counter, advanced by each heading, would fall behind the
    // pages (the next work order's "Pg. 2" on the third).
    sectionNamed(QStringLiteral("GrpDispoHeader")).repeat = Repeat::OnPageIncludeNoDetail;
}

bool ActPLStabi::nobon1sc(NobonPL dove) const
{
    return dove != NobonPL::ScelteNonStandard && ActPLDorvaDorva::nobon1sc(dove);
}

void ActPLStabi::scriviCaptionTestata(int l)
{
    scriviCaptionStabiPL(*this, l, yarde(), punti(), lottoVarnelli());
}

void ActPLStabi::scriviIntestazioniColonne(int l)
{
    scriviIntestazioniStabiPL(*this, l, yarde());
}

std::optional<QString> ActPLStabi::fileLogoTestata()
{
    return fileLogoPL(0, QString(), servizi().cartellaProgramma);
}

void ActPLStabi::testataBeforePrint()
{
    ActPLDorvaDorva::testataBeforePrint();
    // The hidden allowance never shows its dye-lot total; the checked
    // length's work-order total goes with its heading, as every other
    // switched column's does.
    get(QStringLiteral("Tot9")).visible = false;
    if (!get(QStringLiteral("lblINT6")).visible)
        get(QStringLiteral("dtot6")).visible = false;
}

void ActPLStabi::dettaglioFormat()
{
    pesiRiga();
    segnaLordiRiga();
    // The running allowance stays in metres; the stability values, widths
    // and weights are never converted.
    m_bonificoMetri = valorePL(text(QStringLiteral("lbldato15")));
    if (yarde()) {
        // A missing found length stays missing: 0 yards would print the
        // whole declared length as a shortfall. An empty declared length or
        // allowance is 0 yards, as the converted row prints it.
        yardeCampiRiga({"lbldato7"});
        yardeCampiRiga({"lbldato6", "lbldato15"}, true);
    }
}

void ActPLStabi::azzeraEAccumulaRiga()
{
    // The standard row's "sc.1 = bon.0" would zero lbldato16 too, here a
    // steam stability value that prints as read.
    if (nobon1sc(NobonPL::Righe) && text(QStringLiteral("lbldato5")).trimmed() == QLatin1String("1")) {
        setText(QStringLiteral("lbldato15"), QStringLiteral("0,00"));
        for (const char *n : {"lbldato10", "lbldato11", "lbldato12", "lbldato13", "lbldato14"})
            setText(QString::fromLatin1(n), QStringLiteral("0"));
        m_bonificoMetri = Amount();
    }
    segnaConteggiRiga();
    totaliRiga(m_bonificoMetri);
}

void ActPLStabi::dettaglioBeforePrint()
{
    azzeraEAccumulaRiga();
    ActPLDorvaDorva::dettaglioBeforePrint();
}

} // namespace tz::reports::packinglist
