#include "actpldorvadorvawj.h"

#include <tuple>

#include <algorithm>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

void dorvaWJTestoCella(std::vector<CellaPL> &celle, const char *nome, const char *testo)
{
    for (CellaPL &c : celle)
        if (qstrcmp(c.nome, nome) == 0)
            c.testo = testo;
}

// A caption the layout may lack (the per-100 heading is the WJ list's only).
void dorvaWJScrivi(Report &r, const char *nome, const QString &testo)
{
    if (Control *c = r.control(QString::fromLatin1(nome)))
        c->setText(testo);
}

} // namespace

const CaptionTestataPerClientePL &captionTestataPerClientePL()
{
    static const CaptionTestataPerClientePL t{
        // Title area.
        {
            {"lbltesta", {"REPORT FINALE DELL'ISPEZIONE", "INSPECTION SUMMARY REPORT (PACKING LIST)",
                          "Recapitulation du controle (PACKINGLIST)", "KONTROLLE BERICHT (PACKING LIST)"}},
            {"lbldispo", {"DISPOSIZIONE N°:", "DISPOSITION N°", "DISPOSITION N°", "EINTEILUNG N°"}},
            {"lbldata", {"Data:", "Date", "Date", "Datum"}},
        },
        // Box captions, first pass.
        {
            {"lbltesta33", {"Dispo cliente:", nullptr, nullptr, "Kunden Auftrag (dispo cli.)"}},
            {"lbltesta13", {"Art. (art.):", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)"}},
            {"lbltesta14", {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)"}},
            {"lbltesta15", {"Colore (color):", "Color (colore)", "Couleur (colore)", "Farbe (colore)"}},
            {"lbltesta8b", {"ARTICOLO CLIENTE", "CUSTOMER ARTICLE (articolo cliente)",
                            "Article Client (articolo cliente)", "KUNDE ARTIKEL (art.cliente)"}},
            {"lbltesta34", {"Stagione (season):", nullptr, nullptr, "Saison  (stagione)"}},
            {"lbltesta32", {"FORNITORE (Supplier):", "SUPPLIER (Fornitore):", "Fournisseur (Fornitore)",
                            "LIEFERANT (fornitore)"}},
        },
        // Column headings, either unit.
        {
            {"lblINT1", {"N° di controllo (Inspection N°)", "Inspection Piece (N° di controllo)",
                         "N.Rouleau (N° di controllo)", "Stück Nummer (N° di controllo)"}},
            {"lblINT2", {"Tonalità N° (Shade N°)", "Shade N° (Tonalità N°)", "Tonalité (Tonalità N°)",
                         "Farbpartie Nummer (Tonalità N°)"}},
            {"lblINT3", {"N° pezza produttore (Manufacturer Piece N°)", "Manufacturer Piece N° (N° pezza produttore)",
                         "Fournisseur Piece N° (N° pezza produttore)", "Stück N° Lieferant (N° pezza produttore)"}},
            {"lblINT4", {"Scelta 1°/2°/3° (Quality 1°/2°/3°)", "Quality 1°/2°/3° (Scelta 1°/2°/3°)",
                         "Qualite 1°/2°/3° (Scelta 1°/2°/3°)", "Klassifizierung 1°/2°/3° (Scelta 1°/2°/3°)"}},
            {"lblINT8", {"DIFETTI (FAULTS)", "FAULTS (DIFETTI)", "DEFAUTS (DIFETTI)", "ART UND FEHLER ANZAHL (DIFETTI)"}},
            {"lblINT16", {"P\\l", "L\\p", "P", "K\\p"}},
            {"lblINT17", {"M\\m", "M\\m", "M", "M\\m"}},
            {"lblINT18", {"G\\b", "B\\g", "G", "G\\g"}},
            {"lblINT19", {"C\\c", "C\\c", "C", "D\\c"}},
            {"lblINT9", {"BONIFICI  (ALLOWANCES)", "Allowances (Bonifici)", "Bonification (Bonifici)",
                         "Vergütungen (Bonifici)"}},
            {"lblINT11", {"Altezza tot. (Overall Widht)", "Overall Width (Altezza totale)",
                          "Laize Totale (Altezza totale)", "Aussenbreite   (Altezza totale)"}},
            {"lblINT20", {"Dich (Dec.)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm"}},
            {"lblINT21", {"Risc. (Chk.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm"}},
            {"lblINT12", {"Altezza utile (Cuttable Widht)", "Cuttable Width (Altezza utile)",
                          "Laize sans Lisiere (Altezza utile)", "Nutzbreite (Altezza utile)"}},
            {"lblINT22", {"Dic. (Dec.)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm"}},
            {"lblINT23", {"Risc. (Chk.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm"}},
            {"lblINT13", {"Stabilità (Stability)", "Hoffman test (Prova di Hoffman)", "Stabilité (Prova di Hoffman)",
                          "Hoffman test (Prova di Hoffman)"}},
            {"lblint13b", {"C \\ wa", "WA \\ c", "C \\ c", "K \\ c"}},
            {"lblint13c", {"T \\ we", "WE \\t", "T \\t", "S \\t"}},
            {"lblINT14", {"Grammatura (Weight)", "Weight (Grammatura)", "Poids (Grammatura)", "Gewicht (Grammatura)"}},
            {"lblINT24", {"Dich. (Decl.)", "Declared (dichiar.)", "Declaree (dichiar.)", "Soll (dichiar.)"}},
            {"lblINT25", {"Risc. (Check.)", "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)"}},
            {"lblINT15", {"Peso pezza (Piece Weight) KG", "Piece Weight(Peso Pezza) KG", "Poids Piece (Peso Pezza) KG",
                          "Stück Gewicht (Peso Pezza) KG"}},
        },
        // Column headings in metres.
        {
            {"lblINT5", {"Lung. dichiar. (Declared Length mt)", "Declared Length (Lunghezza dichiarata) mt",
                         "Longueur Declaree (Lunghezza dichiarata) mt",
                         "Brutto Masse Lieferant (Lunghezza dichiarata) mt"}},
            {"lblINT6", {"Lung. riscont. (Checked Lenght mt)", "Checked Length (Lunghezza riscontrata) mt",
                         "Longueur Relevee (Lunghezza riscontrata) mt",
                         "Brutto Masse Dorvalin (Lunghezza riscontrata) mt"}},
            {"lblINT7", {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) mt",
                         "Difference (Differenza Lunghezza) mt",
                         "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt"}},
            {"lblINT9b", {"TOT", nullptr, nullptr, "Gesamt (Tot.) mt"}},
            {"lblINT9c", {"Da Coc.", nullptr, nullptr, "des Lieferantes (Conc.) mt"}},
            {"lblINT9d", {"%", nullptr, nullptr, "Zu belasten (Rich.) mt"}},
            {"lblINT10", {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt",
                          "Netto Mt (Lunghezza netta)"}},
        },
        // Column headings in yards.
        {
            {"lblINT5", {"Lung. dichiar. (Declared Length yds)", "Declared Length (Lunghezza dichiarata) yds",
                         "Longueur Declaree (Lunghezza dichiarata) yds",
                         "Brutto Masse Lieferant (Lunghezza dichiarata) yds"}},
            {"lblINT6", {"Lung. riscont. (Checked Lenght yds)", "Checked Length (Lunghezza riscontrata) yds",
                         "Longueur Relevee (Lunghezza riscontrata) yds",
                         "Brutto Masse Dorvalin (Lunghezza riscontrata) yds"}},
            {"lblINT7", {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) yds",
                         "Difference (Differenza Lunghezza) yds",
                         "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) yds"}},
            {"lblINT9b", {"TOT", nullptr, nullptr, "Gesamt (Tot.) yds"}},
            {"lblINT9c", {"Da Coc.", nullptr, nullptr, "des Lieferantes (Conc.) yds"}},
            {"lblINT9d", {"%", nullptr, nullptr, "Zu belasten (Rich.) yds"}},
            {"lblINT10", {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) yds",
                          "Mts net (Lunghezza netta) yds", "Netto yds (Lunghezza netta)"}},
        },
        // Box captions, second pass.
        {
            {"lbltesta1", {"CLIENTE (Client)", "CLIENT (cliente)", "CLIENT (cliente)", "KUNDE (cliente)"}},
            {"lbltesta2", {"Codice (code)", "Code (codice)", "Code (codice)", "Kode (codice)"}},
            {"lbltesta3", {"Nome (name):", "Name (nome)", "Nom (nome)", "Name (nome)"}},
            {"lbltesta4", {"Divisione (division):", "Division (divisione)", "Division (divisione)",
                           "Abteilung (divisione)"}},
            {"lbltesta8", {"ARTICOLO", "SUPPLIER (fornitore)", "Fournisseur (fornitore)", "LIEFERANTE (fornitore)"}},
            {"lbltesta13", {"Art. (art.):", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)"}},
            {"lbltesta14", {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)"}},
            {"lbltesta15", {"Colore (color):", "Color (colore)", "Couleur (colore)", "Farbe (colore)"}},
            {"lbltesta17", {"Comp. (fiber content):", "Fiber content (composizione)", "Composition (composizione)",
                            "Zusammensetzung (composizione)"}},
            {"lbltesta11", {"Art. (art.):", "Art. (art.)", "Art. (art.)", "Art. (art.)"}},
            {"lbltesta12", {"Colore (color):", "Color (Colore)", "Couleur (Colore)", "Farbe (Colore)"}},
            {"lbltesta18", {"N.Ordine (p.o. N°)", "VUD (ordine)", "Ordre du client (ordine)", "Kunden Auftrag (ordine)"}},
            {"lbltesta19", {"DDT CONSEGNA (delivery doc.)", "Delivery Doc (ddt)", "Doc de livraison (ddt)",
                            "Liefer-Dokument N° (ddt consegna)"}},
        },
    };
    return t;
}

const TabellaColonnePL &tabellaColonneDorvaWJPL()
{
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t = tabellaColonneDorvaPL();
        t.dataBolla = false;
        t.noteLista = false;
        dorvaWJTestoCella(t.intestazioni, "lblINT11", "Altezza tot. (Overall Widht)");
        dorvaWJTestoCella(t.intestazioni, "Field325", "Pann. (Pan.)");
        rigaTotaliListaPL(t.piedeLista, {"TotMtPKL"});
        // The list's totals row lies 283 twips into its band, every cell 284
        // high but the gross metres; the totals that fit their column stand
        // at their own edges, the count and the weights inside the cells
        // of the table's grid (the band's rules are that grid, so that the
        // row's columns continue those of the table above it).
        spostaRigaListaPL(t, 283);
        spostaCellePL(t.piedeLista, {{"ptot5", 3969, 566},   {"TotMtPKL", 4535, 709}, {"ptot7", 5244, 567},
                                     {"ptot7b", 5811, 567},  {"ptot8", 6520, 283},    {"ptot8b", 6803, 284},
                                     {"ptot8c", 7087, 283},  {"ptot8d", 7370, 284},   {"ptot8e", 7795, 284},
                                     {"ptot9", 8787, 426},   {"flbmbonp", 9638, 425}, {"ptot10", 10205, 567}});
        for (CellaPL &c : t.piedeLista)
            if (c.alto == t.altoRigaLista)
                c.altezza = qstrcmp(c.nome, "TotMtPKL") == 0 ? 142 : 284;
        return t;
    }();
    return tabella;
}

ActPLDorvaDorvaWJ::ActPLDorvaDorvaWJ() : ActPLDorvaDorvaWJ(tabellaColonneDorvaWJPL())
{
    caption = QStringLiteral("Packing-List WJ");
    // A row with room under it, though no comment line.
    sectionNamed(QStringLiteral("Detail")).height = 195;
    sectionNamed(QStringLiteral("GrpDispoFooter")).height = 1410;
}

ActPLDorvaDorvaWJ::ActPLDorvaDorvaWJ(const TabellaColonnePL &colonne) : ActPLDorvaDorva(colonne)
{
    // In yards an empty declared length or allowance goes through the
    // conversion as every length does and prints 0 (the row works on it).
    m_yardeVuoteComeZero = true;
    // The defects column is bound to the piece's stored total, which stands
    // when one of the counts is missing: a sum without it would be lower.
    m_totaleDifettiSoloLeggibili = true;
    // A size none of a group's pieces was counted by is no 0 defects of it.
    m_conteggiNonRegistratiVuoti = true;
    // Nor a grade's (or the scrap's) 0,00 in the grade blocks where its
    // pieces were never measured; a grade without pieces still reads 0,00.
    m_scelteNonMisurateVuote = true;
    // A net weight that no piece of the group recorded is no 0 kg weighed,
    // weights per metre none of them carries average to no 0, declared
    // lengths none of them carries no 0 metres declared (the work order's
    // total takes its loaded metres then, and stays empty without them too).
    for (const char *n : {"tot15", "dtot15", "ptot15", "TOT5", "dtot5", "ptot5", "Field312"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // Nor is an allowance none of them recorded an allowance of 0,00 (the
    // per cents beside it go with it).
    for (const char *n : {"Tot9", "dtot9", "ptot9"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    m_bonificiNonRegistratiVuoti = true;
    // Nor are net metres none of them measured nor stored 0 metres of them:
    // a dye lot or a work order without gross metres keeps the nets its
    // pieces stored, none where none did (the list's is empty then too).
    for (const char *n : {"Tot10", "dtot10"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // Every list and every work order on a page of its own, the heading again
    // on each page of the work order (also on one with only its totals), and
    // the list's totals at the foot of its last page.
    sectionNamed(QStringLiteral("GroupHeader1")).newPageBefore = true;
    Section &testata = sectionNamed(QStringLiteral("GrpDispoHeader"));
    testata.newPageBefore = true;
    testata.repeat = Repeat::OnPageIncludeNoDetail;
    sectionNamed(QStringLiteral("GroupFooter2")).height = 150;
    // The note starts where the table does; it grows to its text, so an
    // empty one does not push the list's totals to a page of their own.
    Field &nota = get<Field>(QStringLiteral("KQ01_NOTEPL"));
    nota.rect.left = 283;
    nota.font.family = QStringLiteral("Tahoma");
    // The work order's average weight per metre and its net weight stand in
    // the totals row under their columns, as the other totals do (laid out
    // below the row they printed on their own at the foot of the page).
    const TwRect riga = get<Field>(QStringLiteral("dtot10")).rect;
    for (auto [nome, sinistra, destra] : {std::tuple{"Field312", 15307, 15874}, std::tuple{"dtot15", 15874, 16341}}) {
        Field &f = get<Field>(QString::fromLatin1(nome));
        f.rect.left = sinistra;
        f.rect.top = riga.top;
        f.rect.width = destra - sinistra;
        f.rect.height = riga.height;
    }
    // The list footer's caption plain, in the first cell of its row; the
    // band's rules run from its top to 709 twips down, over the barcode.
    Field &totale = get<Field>(QStringLiteral("Field305"));
    totale.rect.height = 284;
    totale.font.bold = false;
    get<Field>(QStringLiteral("TotMtPKL")).font.bold = true;
    get(QStringLiteral("LineLista1")).rect.top = 0;
    get(QStringLiteral("LineLista2")).rect.top = 709;
    for (int n = 1; Control *r = control(QStringLiteral("LineListaColonna") + QString::number(n)); ++n) {
        r->rect.top = 0;
        r->rect.height = 709;
    }
    Section &lista = sectionNamed(QStringLiteral("GroupFooter1"));
    lista.height = 1765;
    lista.printAtBottom = true;
}

int ActPLDorvaDorvaWJ::lingua() const
{
    const int l = ActPLDorvaDorva::lingua();
    return l >= 1 && l <= 3 ? l : 0;
}

QString ActPLDorvaDorvaWJ::numerazionePezze(const QString &cliente)
{
    if (m_idPezza == QLatin1String("generale"))
        return QStringLiteral("C");
    return ActPLDorvaDorva::numerazionePezze(cliente);
}

std::optional<QString> ActPLDorvaDorvaWJ::fileLogoTestata()
{
    return fileLogoPL(0, QString(), servizi().cartellaProgramma);
}

void ActPLDorvaDorvaWJ::testataBeforePrint()
{
    ActPLDorvaDorva::testataBeforePrint();
    // The checked length's work-order total goes with its heading, as the
    // other columns' work-order totals do.
    if (!get(QStringLiteral("lblINT6")).visible)
        get(QStringLiteral("dtot6")).visible = false;
    // "Hoffaman test" hides the stability test's headings by name; the
    // rows' values under them go too, or they print as figures of no column.
    if (!get(QStringLiteral("lblINT13")).visible)
        for (const char *n : {"Field307", "lbldato23b"})
            get(QString::fromLatin1(n)).visible = false;
}

void ActPLDorvaDorvaWJ::scriviCaptionTestata(int l)
{
    // Every heading starts from the design captions (the heading's format
    // puts them back); only English, French and German write their own.
    const CaptionTestataPerClientePL &t = captionTestataPerClientePL();
    const bool tradotta = l >= 1 && l <= 3;
    const bool y = yarde();
    const QString pt = punti();
    const bool inPunti = pt == QLatin1String("PUNTI") || pt == QLatin1String("PUNTIQ");

    if (text(QStringLiteral("lblGRAVL")) == QLatin1String("Varnelli"))
        setText(QStringLiteral("lblINT3"), QStringLiteral("Partita"));
    if (tradotta) {
        scriviVociPL(*this, t.titoli, l);
        scriviVociPL(*this, t.primoPassaggio, l);
        if (l == 3 && !y && !inPunti)
            dorvaWJScrivi(*this, "Field277", QStringLiteral("Fehler auf (difetti) 100 mt"));
    }
    setText(QStringLiteral("lbltesta11"), text(QStringLiteral("lbltesta13")));
    setText(QStringLiteral("lbltesta14b"), text(QStringLiteral("lbltesta14")));
    setText(QStringLiteral("lbltesta12"), text(QStringLiteral("lbltesta15")));

    if (inPunti) {
        int n = 0;
        for (const char *nome : {"lblINT16", "lblINT17", "lblINT18", "lblINT19"}) {
            setText(QString::fromLatin1(nome), QString::number(++n));
            get(QString::fromLatin1(nome)).visible = false;
        }
        for (const char *nome : {"lbldato10", "lbldato11", "lbldato12", "lbldato13"})
            get(QString::fromLatin1(nome)).visible = false;
        setText(QStringLiteral("lblINT8"), QStringLiteral("PUNTI (points)"));
        dorvaWJScrivi(*this, "Field277",
                      pt == QLatin1String("PUNTI") ? QStringLiteral("Punti (points) / 100 mt")
                                                   : QStringLiteral("Punti (points) / 100 mtQ"));
    }

}

void ActPLDorvaDorvaWJ::scriviIntestazioniColonne(int l)
{
    // After the washing-stability step: the yard captions and the second
    // pass of the translated captions.
    const CaptionTestataPerClientePL &t = captionTestataPerClientePL();
    const bool tradotta = l >= 1 && l <= 3;
    const bool y = yarde();
    if (y) {
        // The layout's own yard captions: those that differ from the metres'.
        for (size_t i = 0; i < t.colonneYarde.size(); ++i)
            if (qstrcmp(t.colonneYarde[i].testi[0], t.colonneMetri[i].testi[0]) != 0)
                setText(QString::fromLatin1(t.colonneYarde[i].nome), QString::fromUtf8(t.colonneYarde[i].testi[0]));
        setText(QStringLiteral("Field198"), QStringLiteral("yds"));
        dorvaWJScrivi(*this, "Field277", QStringLiteral("Difetti (faults) / 100 yds"));
    }

    if (tradotta) {
        scriviVociPL(*this, t.colonne, l);
        scriviVociPL(*this, y ? t.colonneYarde : t.colonneMetri, l);
        scriviVociPL(*this, t.secondoPassaggio, l);
        setText(QStringLiteral("lblINT26"), text(QStringLiteral("lblINT25")));
    }
}

void ActPLDorvaDorvaWJ::piedeBagnoBeforePrint()
{
    ActPLDorvaDorva::piedeBagnoBeforePrint();
    totaleNonRegistrato("TOT5");
}

void ActPLDorvaDorvaWJ::piedeListaBeforePrint()
{
    ActPLDorvaDorva::piedeListaBeforePrint();
    // The loaded-metres variant writes its own total there.
    if (!metriCaricati())
        totaleNonRegistrato("ptot5");
}

void ActPLDorvaDorvaWJ::piedeDispoBeforePrint()
{
    ActPLDorvaDorva::piedeDispoBeforePrint();
    // In English the customer's own grades give way to the three numbered
    // captions.
    if (scelteNonStandard() && lingua() == 1)
        setText(QStringLiteral("txttotqti"), etichetteScelteBagnoPL(1, NotazioneNormaPL{}));
}

} // namespace tz::reports::packinglist
