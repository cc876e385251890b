#include "actpldorvanote.h"

#include "core/convert.h"
#include "core/formattazione.h"

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

constexpr QChar kNoteCr = u'\r';

using P = PassaggioNotePL;
using U = UnitaNotePL;

// The heading's captions, in the order the passes write them. A language
// cell left nullptr keeps what the control holds; the customer's article,
// design and colour that copy the article's are written by the copies.
const std::vector<VoceNotePL> kVociNote = {
    {"lbldata", P::Titolo, U::Tutte, {"Data:", "Date", "Date", "Datum", nullptr}},
    {"lbltesta", P::Titolo, U::Tutte,
     {"REPORT FINALE DELL'ISPEZIONE", "INSPECTION SUMMARY REPORT (PACKING LIST)",
      "Recapitulation du controle (PACKINGLIST)", "KONTROLLE BERICHT (PACKING LIST)", nullptr}},
    {"lbldispo", P::Titolo, U::Tutte, {"DISPOSIZIONE N°:", "DISPOSITION N°", "DISPOSITION N°", "EINTEILUNG N°", nullptr}},

    {"lbltesta1", P::Secondo, U::Tutte,
     {"CLIENTE (Client)", "CLIENT (cliente)", "CLIENT (cliente)", "KUNDE (cliente)", "Cliente  (cliente)"}},
    {"lbltesta2", P::Secondo, U::Tutte,
     {"Codice (code)", "Code (codice)", "Code (codice)", "Kode (codice)", "Código (codice)"}},
    {"lbltesta3", P::Secondo, U::Tutte, {"Nome (name):", "Name (nome)", "Nom (nome)", "Name (nome)", "Nombre (nome)"}},
    {"lbltesta4", P::Secondo, U::Tutte,
     {"Divisione (division):", "Division (divisione)", "Division (divisione)", "Abteilung (divisione)",
      "Divisiòn (divisione)"}},
    {"lbltesta33", P::Primo, U::Tutte, {"Dispo cilente:", nullptr, nullptr, "Kunden Auftrag (dispo cli.)", nullptr}},
    {"lbltesta8", P::Secondo, U::Tutte,
     {"ARTICOLO", "SUPPLIER (fornitore)", "Fournisseur (fornitore)", "LIEFERANTE (fornitore)",
      "PROVEDOOR (fornitore)"}},
    {"lbltesta13", P::Entrambi, U::Tutte, {"Art. (art.):", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)"}},
    {"lbltesta14", P::Entrambi, U::Tutte,
     {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)", "Diseño (disegno)"}},
    {"lbltesta15", P::Entrambi, U::Tutte,
     {"Colore (color):", "Color (colore)", "Couleur (colore)", "Farbe (colore)", "Color (colore)"}},
    {"lbltesta17", P::Secondo, U::Tutte,
     {"Comp. (fiber content):", "Fiber content (composizione)", "Composition (composizione)",
      "Zusammensetzung (composizione)", "Composición  (composizione)"}},
    {"lbltesta8b", P::Primo, U::Tutte,
     {"ARTICOLO CLIENTE", "CUSTOMER ARTICLE (articolo cliente)", "Article Client (articolo cliente)",
      "KUNDE ARTIKEL (art.cliente)", "Artículo del cliente (articolo cliente)"}},
    {"lbltesta11", P::Secondo, U::Tutte, {"Art. (art.):", "Art. (art.)", "Art. (art.)", "Art. (art.)", nullptr}},
    {"lbltesta14b", P::Secondo, U::Tutte, {"Disegno (pattern):", nullptr, nullptr, nullptr, nullptr}},
    {"lbltesta12", P::Secondo, U::Tutte,
     {"Colore (Color):", "Color (Colore)", "Couleur (Colore)", "Farbe (Colore)", nullptr}},
    {"lbltesta34", P::Primo, U::Tutte, {"Stagione (season):", nullptr, nullptr, "Saison  (stagione)", nullptr}},
    {"lbltesta18", P::Secondo, U::Tutte,
     {"N.Ordine (p.o. N°)", "VUD (ordine)", "Ordre du client (ordine)", "Kunden Auftrag (ordine)", "Pedido (ordine)"}},
    {"lbltesta32", P::Primo, U::Tutte,
     {"FORNITORE (Supplier):", "SUPPLIER (Fornitore):", "Fournisseur (Fornitore)", "LIEFERANT (fornitore)",
      "PROVEDOOR (Fornitore):"}},
    {"lbltesta19", P::Secondo, U::Tutte,
     {"DDT CONSEGNA (delivery doc.)", "Delivery Doc (ddt)", "Doc de livraison (ddt)",
      "Liefer-Dokument N° (ddt consegna)", "Documento de Transporte (ddt)"}},

    {"lblINT1", P::Secondo, U::Tutte,
     {"N° di controllo (Inspection N°)", "Inspection Piece (N° di controllo)", "N.Rouleau (N° di controllo)",
      "Stück Nummer (N° di controllo)", "Piezas N. (N° di controllo)"}},
    {"lblINT2", P::Secondo, U::Tutte,
     {"Tonalità N° (Shade N°)", "Shade N° (Tonalità N°)", "Tonalité (Tonalità N°)", "Farbpartie Nummer (Tonalità N°)",
      "Acabado N° (Tonalità N°)"}},
    {"lblINT3", P::Secondo, U::Tutte,
     {"N° pezza produttore (Manufacturer Piece N°)", "Manufacturer Piece N° (N° pezza produttore)",
      "Fournisseur Piece N° (N° pezza produttore)", "Stück N° Lieferant (N° pezza produttore)",
      "Pieza proveedor N° (N° pezza produttore)"}},
    {"lblINT4", P::Secondo, U::Tutte,
     {"Scelta 1°/2°/3° (Quality 1°/2°/3°)", "Quality 1°/2°/3° (Scelta 1°/2°/3°)", "Qualite 1°/2°/3° (Scelta 1°/2°/3°)",
      "Klassifizierung 1°/2°/3° (Scelta 1°/2°/3°)", "Calidad  1°/2°/3° (Scelta 1°/2°/3°)"}},
    {"lblINT5", P::Secondo, U::Metri,
     {"Lung. dichiar. (Declared Length mt)", "Declared Length (Lunghezza dichiarata) mt",
      "Longueur Declaree (Lunghezza dichiarata) mt", "Brutto Masse Lieferant (Lunghezza dichiarata) mt",
      "Metros declarados  (Lunghezza dichiarata) "}},
    {"lblINT5", P::Secondo, U::Yarde,
     {"Lung. dichiar. (Declared Length mt)", "Declared Length (Lunghezza dichiarata) yds",
      "Longueur Declaree (Lunghezza dichiarata) yds", "Brutto Masse Lieferant (Lunghezza dichiarata) yds", nullptr}},
    {"lblINT6", P::Secondo, U::Metri,
     {"Lung. riscont. (Checked Lenght mt)", "Checked Length (Lunghezza riscontrata) mt",
      "Longueur Relevee (Lunghezza riscontrata) mt", "Brutto Masse Dorvalin (Lunghezza riscontrata) mt",
      "Metros contados  (Lunghezza riscontrata) "}},
    {"lblINT6", P::Secondo, U::Yarde,
     {"Lung. riscont. (Checked Lenght mt)", "Checked Length (Lunghezza riscontrata) yds",
      "Longueur Relevee (Lunghezza riscontrata) yds", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds", nullptr}},
    {"lblINT7", P::Secondo, U::Metri,
     {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) mt",
      "Difference (Differenza Lunghezza) mt", "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt",
      "Diferencia (Differenza Lunghezza) "}},
    {"lblINT7", P::Secondo, U::Yarde,
     {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) yds",
      "Difference (Differenza Lunghezza) yds",
      "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) yds",
      "Length Difference (Differenza Lunghezza) yds"}},
    {"lblINT8", P::Secondo, U::Tutte,
     {"DIFETTI (FAULTS)", "FAULTS (DIFETTI)", "DEFAUTS (DIFETTI)", "ART UND FEHLER ANZAHL (DIFETTI)",
      "Defectos  (DIFETTI)"}},
    {"lblINT16", P::Secondo, U::Tutte, {"P\\l", "L\\p", "P", "K\\p", "P\\p"}},
    {"lblINT17", P::Secondo, U::Tutte, {"M\\m", "M\\m", "M", "M\\m", "M\\m"}},
    {"lblINT18", P::Secondo, U::Tutte, {"G\\b", "B\\g", "G", "G\\g", "G\\g"}},
    {"lblINT19", P::Secondo, U::Tutte, {"C\\c", "C\\c", "C", "D\\c", "C\\c"}},
    {"Field277", P::Primo, U::Tutte, {"Difetti (faults) / 100 mt", nullptr, nullptr, "Fehler auf (difetti) 100 mt", nullptr}},
    {"lblINT9", P::Secondo, U::Tutte,
     {"BONIFICI  (ALLOWANCES)", "Allowances (Bonifici)", "Bonification (Bonifici)", "Vergütungen (Bonifici)",
      "Bonificación (Bonifici)"}},
    {"lblINT9b", P::Secondo, U::Metri, {"TOT", nullptr, nullptr, "Gesamt (Tot.) mt", nullptr}},
    {"lblINT9b", P::Secondo, U::Yarde, {"TOT", nullptr, nullptr, "Gesamt (Tot.) yds", nullptr}},
    {"lblINT9c", P::Secondo, U::Metri, {"Conc.", nullptr, nullptr, "des Lieferantes (Conc.) mt", nullptr}},
    {"lblINT9c", P::Secondo, U::Yarde, {"Conc.", nullptr, nullptr, "des Lieferantes (Conc.) yds", nullptr}},
    {"lblINT9d", P::Secondo, U::Metri, {"Rich.", nullptr, nullptr, "Zu belasten (Rich.) mt", nullptr}},
    {"lblINT9d", P::Secondo, U::Yarde, {"Rich.", nullptr, nullptr, "Zu belasten (Rich.) yds", nullptr}},
    {"lblINT10", P::Secondo, U::Metri,
     {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt",
      "Netto Mt (Lunghezza netta)", "Metros netos  (Lunghezza netta) "}},
    {"lblINT10", P::Secondo, U::Yarde,
     {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) yds", "Mts net (Lunghezza netta) yds",
      "Netto yds (Lunghezza netta)", "Net Length (Lunghezza netta) yds"}},
    {"lblINT11", P::Secondo, U::Tutte,
     {"Altezza totale (Overall Widht)", "Overall Width (Altezza totale)", "Laize Totale (Altezza totale)",
      "Aussenbreite   (Altezza totale)", "Ancho Total (Altezza totale)"}},
    {"lblINT20", P::Secondo, U::Tutte,
     {"Dichiarata (Declared)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm",
      "Declarados (dichiar.) cm"}},
    {"lblINT21", P::Secondo, U::Tutte,
     {"Riscont. (Check.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm",
      "Contados (riscontr.) cm"}},
    {"lblINT12", P::Secondo, U::Tutte,
     {"Altezza utile (Cuttable Widht)", "Cuttable Width (Altezza utile)", "Laize sans Lisiere (Altezza utile)",
      "Nutzbreite (Altezza utile)", "Ancho Real (Altezza utile)"}},
    {"lblINT22", P::Secondo, U::Tutte,
     {"Dichiarata (Declared)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm",
      "Declarados (dichiar.) cm"}},
    {"lblINT23", P::Secondo, U::Tutte,
     {"Riscont. (Check.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm",
      "Contados (riscontr.) cm"}},
    {"lblINT13", P::Secondo, U::Tutte,
     {"Stabilità (Stability)", "Hoffman test (Prova di Hoffman)", "Stabilité (Prova di Hoffman)",
      "Hoffman test (Prova di Hoffman)", "Hoffman test (Prova di Hoffman)"}},
    {"lblint13b", P::Secondo, U::Tutte, {"C \\ wa", "WA \\ c", "C \\ c", "K \\ c", "WA \\ c"}},
    {"lblint13c", P::Secondo, U::Tutte, {"T \\ we", "WE \\t", "T \\t", "S \\t", "WE \\t"}},
    {"lblINT14", P::Secondo, U::Tutte,
     {"Grammatura (Weight)", "Weight (Grammatura)", "Poids (Grammatura)", "Gewicht (Grammatura)",
      "Weight (Grammatura)"}},
    {"lblINT24", P::Secondo, U::Tutte,
     {"Dich. (Decl.)", "Declared (dichiar.)", "Declaree (dichiar.)", "Soll (dichiar.)", "Declarados (dichiar.)"}},
    // lblINT26 takes this text as soon as a pass writes it.
    {"lblINT25", P::Secondo, U::Tutte,
     {"Risc. (Check.)", "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)", "Contados (riscontr.)"}},
    {"lblINT26", P::Secondo, U::Tutte, {"Risc. (Check.)", nullptr, nullptr, nullptr, nullptr}},
    {"lblINT15", P::Secondo, U::Tutte,
     {"Peso pezza (Piece Weight) KG", "Piece Weight(Peso Pezza) KG", "Poids Piece (Peso Pezza) KG",
      "Stück Gewicht (Peso Pezza) KG", "Piece Weight(Peso Pezza) KG"}},
};

} // namespace

const std::vector<VoceNotePL> &vociTestataNotePL()
{
    return kVociNote;
}

const TabellaColonnePL &tabellaColonneNotePL()
{
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t = tabellaColonneDorvaPL();
        // No panels and no allowance percentage on these lists: the column
        // between the net metres and the widths stays empty.
        togliCellaPL(t.intestazioni, "Field325");
        togliCellaPL(t.riga, "Field324");
        togliCellaPL(t.riga, "FldPerBon");
        // The piece's note, on a line of its own under the row's values
        // (its top is set by each list): across the columns it would print
        // over them.
        sostituisciCellaPL(t.riga, {"fldNote", 1134, 0, 12614, 150, "KQ02_COMMENTO", nullptr, nullptr, Align::Left, true});
        t.lottoVarnelli = false;
        // The list's totals row lies 283 twips into its band, on a grid of
        // its own (the counts centred, every text at 7 points). The weights
        // end where the rules do, their boxes kept between two rules so no
        // rule runs through a figure.
        spostaRigaListaPL(t, 283);
        struct Posto {
            const char *nome;
            Tw sinistra, larghezza, altezza;
            Align allinea;
        };
        for (const Posto &p : std::initializer_list<Posto>{
                 {"Field309", 1417, 709, 284, Align::Center}, {"ptot5", 3969, 566, 284, Align::Right},
                 {"TotMtPKL", 4535, 709, 142, Align::Right}, {"ptot7", 5244, 567, 284, Align::Right},
                 {"ptot7b", 5811, 567, 284, Align::Right}, {"ptot8", 6520, 283, 284, Align::Center},
                 {"ptot8b", 6803, 284, 284, Align::Center}, {"ptot8c", 7087, 283, 284, Align::Center},
                 {"ptot8d", 7370, 284, 284, Align::Center}, {"ptot8e", 7795, 284, 284, Align::Center},
                 {"ptot9", 8787, 426, 284, Align::Right}, {"flbmbonp", 9638, 425, 284, Align::Right},
                 {"ptot10", 10205, 567, 284, Align::Right}, {"Field315", 14740, 567, 284, Align::Right},
                 {"Field314", 15307, 567, 284, Align::Right}, {"ptot15", 15874, 567, 284, Align::Right}})
            for (CellaPL &c : t.piedeLista)
                if (qstrcmp(c.nome, p.nome) == 0) {
                    c.sinistra = p.sinistra;
                    c.larghezza = p.larghezza;
                    c.altezza = p.altezza;
                    c.allinea = p.allinea;
                    c.corpo = 7;
                }
        return t;
    }();
    return tabella;
}

// The note under the row's column rules (150 tall).
ActPLDorvaNote::ActPLDorvaNote() : ActPLDorvaNote(QStringLiteral("Packing-List Note"), 195, 90, 150)
{
}

ActPLDorvaNote::ActPLDorvaNote(const QString &titolo, Tw altezzaRiga, Tw altezzaGruppo2, Tw altoNota)
    : ActPLDorvaDorva(tabellaColonneNotePL())
{
    caption = titolo;
    // Every work order on a new page; its heading on each page it goes on
    // to, also on one with only its totals.
    Section &testata = sectionNamed(QStringLiteral("GrpDispoHeader"));
    testata.newPageBefore = true;
    testata.repeat = Repeat::OnPageIncludeNoDetail;
    sectionNamed(QStringLiteral("Detail")).height = altezzaRiga;
    sectionNamed(QStringLiteral("GroupFooter2")).height = altezzaGruppo2;
    sectionNamed(QStringLiteral("GroupFooter1")).height = 1765;
    get(QStringLiteral("fldNote")).rect.top = altoNota;
    // A piece without points rates 0 per 100 metres.
    m_totaleVuotoComeZero = true;
    // In yards an empty length or allowance of the row reads 0.
    m_yardeVuoteComeZero = true;
    // A lot, work order or list none of whose pieces was measured has no
    // gross total: the footers print none, and no difference or net from it.
    for (const char *n : {"TotMtCol", "dtot6", "TotMtPKL"})
        get<Field>(QString::fromLatin1(n)).emptyWithoutNumbers = true;
    // Nor has one none of whose pieces was weighed a net weight of 0,00 kg
    // (a piece weighed at 0 is weighed), nor one none of whose pieces
    // declared a length 0 declared metres (the work order's received
    // metres still stand in for its own), nor a work order without a
    // piece's weight per linear metre an average of 0. Nor an allowance of
    // 0,00 (0 in yards) where none of the pieces recorded one: the pieces
    // net their gross all the same.
    totaliSenzaNumeriVuoti({"dtot5", "Tot9", "dtot9"});
    m_bonificiNonRegistratiVuoti = true;
    // Nor a count of 0 defects of a size none of its pieces was counted by.
    m_conteggiNonRegistratiVuoti = true;
    // A piece not measured is none short and nets nothing: its declared
    // metres and allowance stay out of the footers' difference and net.
    m_soloPezzeMisurate = true;
    // Nor has a grade whose pieces none was measured any metres in the
    // grade lines: they print none, not the 0,00 of a grade without pieces.
    m_scelteNonMisurateVuote = true;
    // The list footer's caption and rules: the caption plain from the
    // band's left rule (its box stops at the next rule), the rules framing
    // the band's top 709 twips.
    Field &totale = get<Field>(QStringLiteral("Field305"));
    totale.rect = {283, 283, 1276 - 283, 284};
    totale.font.bold = false;
    get<Field>(QStringLiteral("TotMtPKL")).font.bold = true;
    get(QStringLiteral("LineLista1")).rect = {283, 0, 16441 - 283, 0};
    get(QStringLiteral("LineLista2")).rect = {283, 709, 16441 - 283, 0};
    righelliLista({283, 1276, 2126, 3260, 3827, 4535, 5244, 5811, 6520, 6803, 7087, 7370, 7654, 8079, 8646,
                   9213, 9638, 10063, 10772, 11480, 12047, 12756, 13323, 14173, 14740, 15307, 15874, 16441});
    // Every text of the work order's footer at 7 points.
    for (const auto &c : sectionNamed(QStringLiteral("GrpDispoFooter")).controls())
        if (c->kind() == ControlKind::Field)
            static_cast<Field &>(*c).font.size = 7;
    // These lists print neither the list's note nor the delivery-note date.
    get(QStringLiteral("txtnote")).visible = false;
    get(QStringLiteral("Field327")).visible = false;

    scriviCaptionDisegnoNote();

    auto avvio = onReportStart;
    onReportStart = [this, avvio] {
        // The headings are value fields: the runner's caption changes (the
        // points and lot captions it writes for the other lists) do not
        // reach them, so every heading starts from the design again.
        scriviCaptionDisegnoNote();
        if (avvio)
            avvio();
        // Of [PL] PL these lists know only the washing-stability mill; of
        // the points captions only "PUNTI" (any other counts defects).
        if (m_pl != QLatin1String("WJ"))
            m_pl.clear();
        if (punti() != QLatin1String("PUNTI"))
            setText(QStringLiteral("lblpt"), {});
    };
}

void ActPLDorvaNote::scriviCaptionDisegnoNote()
{
    // The design captions of this list, which every heading starts from.
    for (const VoceNotePL &v : kVociNote)
        if (v.unita != UnitaNotePL::Yarde && v.testi[0])
            if (Control *c = control(QString::fromLatin1(v.nome)))
                c->setText(QString::fromUtf8(v.testi[0]));
}

void ActPLDorvaNote::scriviCaptionNote(int lingua, bool inYarde)
{
    const bool primiTre = lingua >= 1 && lingua <= 3;
    auto passaggio = [&](bool primo) {
        for (const VoceNotePL &v : kVociNote) {
            if (v.passaggio == P::Titolo || (v.unita == U::Metri && inYarde) || (v.unita == U::Yarde && !inYarde))
                continue;
            const bool scrive = lingua == 4 ? primo
                                : primo     ? v.passaggio != P::Secondo
                                            : v.passaggio != P::Primo;
            if (!scrive || !v.testi[lingua])
                continue;
            const QString nome = QString::fromLatin1(v.nome);
            setText(nome, QString::fromUtf8(v.testi[lingua]));
            if (nome == QLatin1String("lblINT25"))
                setText(QStringLiteral("lblINT26"), text(nome));
        }
    };

    if (primiTre)
        for (const VoceNotePL &v : kVociNote)
            if (v.passaggio == P::Titolo && v.testi[lingua])
                setText(QString::fromLatin1(v.nome), QString::fromUtf8(v.testi[lingua]));
    if (lingua >= 1 && lingua <= 4)
        passaggio(true);
    // The customer's article, design and colour captions copy the article's.
    setText(QStringLiteral("lbltesta11"), text(QStringLiteral("lbltesta13")));
    setText(QStringLiteral("lbltesta14b"), text(QStringLiteral("lbltesta14")));
    setText(QStringLiteral("lbltesta12"), text(QStringLiteral("lbltesta15")));

    if (punti() == QLatin1String("PUNTI")) {
        int n = 0;
        for (const char *c : {"lblINT16", "lblINT17", "lblINT18", "lblINT19"})
            setText(QString::fromLatin1(c), QString::number(++n));
        setText(QStringLiteral("Field277"), QStringLiteral("Punti (points) / 100 mt"));
        setText(QStringLiteral("lblINT8"), QStringLiteral("PUNTI (points)"));
    }
    // Between the points and the yards overrides, as this heading writes it.
    stabilitaLavaggio();
    if (inYarde) {
        setText(QStringLiteral("lblINT5"), QStringLiteral("Lung. dichiar. (Declared Length yds)"));
        setText(QStringLiteral("Field277"), QStringLiteral("Difetti (faults) / 100 yds"));
        setText(QStringLiteral("lblINT6"), QStringLiteral("Lung. riscont. (Checked Lenght yds)"));
        setText(QStringLiteral("Field198"), QStringLiteral("yds"));
    }
    if (primiTre)
        passaggio(false);
}

// ---- work-order heading ----------------------------------------------------

void ActPLDorvaNote::testataBeforePrint()
{
    // The checked-length heading switches the work order's checked total,
    // not the list's (the runner's column option hides that one).
    const bool totaleLista = get(QStringLiteral("TotMtPKL")).visible;
    nascondiTotaliColonneNascostePL(*this);
    get(QStringLiteral("TotMtPKL")).visible = totaleLista;
    if (!get(QStringLiteral("lblINT6")).visible)
        get(QStringLiteral("dtot6")).visible = false;

    datiTestata();

    // Always the program folder's logo; without it (or unreadable) the
    // picture the heading already has stays.
    if (const auto file = fileLogoPL(0, QString(), servizi().cartellaProgramma))
        get<Picture>(QStringLiteral("Image1")).load(*file);

    scriviCaptionNote(lingua(), yarde());
}

void ActPLDorvaNote::testataAfterPrint()
{
    ActPLDorvaDorva::testataAfterPrint();
    get(QStringLiteral("Field327")).visible = false;
}

// ---- piece rows -------------------------------------------------------------

void ActPLDorvaNote::dettaglioFormat()
{
    ActPLDorvaDorva::dettaglioFormat();
    // The note's comment codes written out in the work order's language.
    scriviCommento();
}

void ActPLDorvaNote::dettaglioBeforePrint()
{
    ActPLDorvaDorva::dettaglioBeforePrint();
    // These lists count an empty allowance as 0, in the row as in their
    // footers: the piece nets its whole gross length, not its stored net.
    if (const auto lordi = importoPL(text(QStringLiteral("lbldato7")));
        lordi && !importoPL(text(QStringLiteral("lbldato15"))))
        setText(QStringLiteral("lbldato18"), numeroPL(*lordi));
}

// ---- work-order footer ----------------------------------------------------------

void ActPLDorvaNote::piedeDispoBeforePrint()
{
    // The work order's allowance, net and weight totals print whatever
    // their headings show (the runner's column options hide them).
    std::vector<std::pair<Control *, bool>> totali;
    for (const char *n : {"dtot9", "dtot10", "dtot15"}) {
        Control &c = get(QString::fromLatin1(n));
        totali.emplace_back(&c, c.visible);
    }
    ActPLDorvaDorva::piedeDispoBeforePrint();
    for (auto [c, visibile] : totali)
        c->visible = visibile;
    const int l = lingua();
    const bool pers = scelteNonStandard();

    QStringList lordi = text(QStringLiteral("txttotqt")).split(kNoteCr);
    QStringList netti = text(QStringLiteral("txttotqtn")).split(kNoteCr);
    // "sc.1 = bon.0" in the grade listing: grade 1 nets its gross.
    if (pers && parametri().spunta(parametri().nobon1sc, LatoForma::Stretta) &&
        text(QStringLiteral("txttotqti")).startsWith(QStringLiteral("Q1") + kNoteCr) && !netti.isEmpty())
        netti[0] = lordi.value(0);
    setText(QStringLiteral("txttotqt"), lordi.join(kNoteCr));
    setText(QStringLiteral("txttotqtn"), netti.join(kNoteCr));
    // The listing names its lines in English by the three standard grades.
    if (pers && l == Inglese)
        setText(QStringLiteral("txttotqti"), QStringLiteral("T.Sh.q1\rT.Sh.q2\rT.Sh.q3"));
}

} // namespace tz::reports::packinglist
