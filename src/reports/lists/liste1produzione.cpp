/*
 * Lays out two printed summaries, one per operator and article and one per customer, and enters
 * both in the form registry. Each constructor builds its sections once, using shared helpers for
 * the caption row, the small value fields and the group sums. Plain figures come from the bound
 * columns. Percentages, times and speeds are worked out in the format handlers, which read back
 * the text of other fields, some of them hidden, and write the result into unbound ones. The
 * handlers find fields by name, so renaming one means changing its handler as well.
 */
#include "liste1produzione.h"

#include "cornice.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/formregistry.h"
#include "platform/quoziente.h"
#include "platform/report/format.h"

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// One column of a report: its caption as UTF-8, its full width in twips and whether it holds
// numbers, which right-aligns the caption.
struct ProduzioneColonna {
    const char *titolo;
    Tw larghezza;
    bool numero;
};

// The captions over a grey box, a rule under the title; returns the left
// edge of each column.
std::vector<Tw> produzioneTitoli(Section &ph, Tw x0, Tw destra, const std::vector<ProduzioneColonna> &colonne)
{
    ph.addLine(u"LineTitolo"_s, x0, 1020, destra, 1020);
    Shape &box = ph.add<Shape>(u"Shape1"_s, {x0, 1100, destra - x0, 300});
    // The box spans 1100 to 1400 and the captions 1140 to 1380, so both stay inside the 1460 high
    // page header of the two reports.
    box.backColor = QColor(224, 224, 224);
    std::vector<Tw> xs;
    Tw x = x0;
    int n = 0;
    for (const ProduzioneColonna &c : colonne) {
        // The edge is stored before the width is added: starting at 800 with widths 1300 and 2700,
        // the edges are 800, 2100 and 4800.
        xs.push_back(x);
        // The caption ends 30 twips before the column does. Value fields start at the column's
        // edge and are 30 narrower than it, so right-aligned figures end exactly under their
        // caption.
        Label &l = ph.addLabel(u"lblCol"_s + QString::number(++n), {x + 30, 1140, c.larghezza - 60, 240},
                               QString::fromUtf8(c.titolo));
        l.font.size = 8;
        l.font.bold = true;
        l.align = c.numero ? Align::Right : Align::Left;
        x += c.larghezza;
    }
    return xs;
}

// A value field in the small type of the rows. Without dato it is bound to no column and waits for
// a handler to write its text. It may not grow, so a long text cannot push the row's height up.
Field &produzioneCampo(Section &s, const QString &nome, const TwRect &r, const QString &dato = {},
                       const QString &formato = {}, Align a = Align::Right)
{
    Field &f = s.addField(nome, r, dato, formato);
    f.font.size = 8;
    f.align = a;
    f.canGrow = false;
    return f;
}

// A bold sum of one column over a group. gruppo has to be the name given to addGroupHeader, since
// that ties the sum to its group.
Field &produzioneSomma(Section &s, const QString &nome, const TwRect &r, const QString &dato, const QString &formato,
                       const QString &gruppo)
{
    Field &f = produzioneCampo(s, nome, r, dato, formato);
    f.summary = Summary::Sum;
    f.summaryGroup = gruppo;
    f.font.bold = true;
    return f;
}

} // namespace

QString percentualeBonifico(const QString &metri, const QString &bonifico)
{
    // No metres printed (none of the pieces measured): no per cent of them
    // either, where a 0 would read as metres inspected without allowance.
    if (trimBlanks(metri).isEmpty())
        return {};
    const Amount m = NullInValuta(DbValue(metri));
    // Zero or negative metres are answered here, before they could become the divisor.
    if (m <= Amount())
        return u"0"_s;
    const Amount b = NullInValuta(DbValue(bonifico));
    // With 200 metres and an allowance of 7 this is 700 / 200, printed as "3,5".
    const Amount p = quozienteArrotondato(Amount(100) * b, m, 2).value_or(Amount());
    return NullInTesto(DbValue(p));
}

ActProdQvd::ActProdQvd()
{
    caption = u"Riepilogo Produttività Per Articolo"_s;
    const Tw x0 = 800, destra = 11100;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1460);
    page.bottomMargin = 500; // the rows and the page footer inside the frame
    Label &titolo = ph.addLabel(u"lblTitolo"_s, {x0, 650, 10000, 320}, caption);
    titolo.font.size = 12;
    titolo.font.bold = true;
    // The fields below pick their column by its index in xs, so inserting or moving a caption
    // means renumbering them. The widths add up to 10300, exactly the distance from x0 to destra.
    const auto xs = produzioneTitoli(ph, x0, destra,
                                     {{"Operatore", 1300, false},
                                      {"Articolo", 2700, false},
                                      {"Pezze", 1000, true},
                                      {"Metri visitati", 1500, true},
                                      {"% Bon.", 1000, true},
                                      {"Tempo Netto", 1400, true},
                                      {"Tempo Globale", 1400, true}});
    ph.onFormat = [this] {
        disegnaCornice(*this, testoCodiceStampa(testoPiedeStampa(), codiceStampa.stampaCodice,
                                                codiceStampa.voceSelezionata));
        setText(u"lblTitolo"_s, u"Riepilogo produttività operatore dal "_s + dal + u" al "_s + al);
    };

    Section &gh = addGroupHeader(u"GroupHeader1"_s, u"CODICE"_s, 260);
    produzioneCampo(gh, u"Field14"_s, {xs[0], 20, 1270, 240}, u"CODICE"_s, {}, Align::Left).font.bold = true;

    // The row's own values; the percentage from what the metres and the
    // hidden allowance print.
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 240);
    produzioneCampo(det, u"Field20"_s, {xs[1], 0, 2670, 240}, u"KQ01_ARTICOLO"_s, {}, Align::Left);
    produzioneCampo(det, u"Field23"_s, {xs[2], 0, 970, 240}, u"Pezze"_s, u"###,##0"_s);
    produzioneCampo(det, u"Field18"_s, {xs[3], 0, 1470, 240}, u"METRI"_s, u"###,##0.00"_s);
    // Unbound: the section's handler writes the percentage here.
    produzioneCampo(det, u"Field22"_s, {xs[4], 0, 970, 240});
    produzioneCampo(det, u"TTOT"_s, {xs[5], 0, 1370, 240}, u"TNETTO"_s, u"###,##0"_s);
    produzioneCampo(det, u"Field16"_s, {xs[6], 0, 1370, 240}, u"TGlobale"_s, u"###,##0"_s);
    // Hidden in the same place as the percentage. It is there so that the handler can read the
    // allowance as text.
    produzioneCampo(det, u"Field21"_s, {xs[4], 0, 970, 240}, u"Bonifico"_s, u"###,##0.00"_s).visible = false;
    det.onFormat = [this] {
        setText(u"Field22"_s, percentualeBonifico(text(u"Field18"_s), text(u"Field21"_s)));
    };

    Section &gf = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 400);
    gf.addLine(u"LineOperatore"_s, x0, 30, destra, 30);
    Label &tot = gf.addLabel(u"Label9"_s, {xs[1], 80, 2670, 240}, u" tot. operatore:"_s);
    tot.font.size = 8;
    tot.font.bold = true;
    produzioneSomma(gf, u"Field25"_s, {xs[2], 80, 970, 240}, u"Pezze"_s, u"###,##0"_s, u"GroupHeader1"_s);
    // An operator none of whose lines holds metres (no piece measured) has
    // none to total: a 0,00 reads as a length inspected.
    produzioneSomma(gf, u"Field24"_s, {xs[3], 80, 1470, 240}, u"METRI"_s, u"###,##0.00"_s, u"GroupHeader1"_s)
        .emptyWithoutNumbers = true;
    // Worked out from the two sums, not averaged from the rows: 2 on 100 metres and 12 on 300 give
    // 14 on 400, so 3,5 and not 3. When the metres total is empty, this stays empty too.
    produzioneCampo(gf, u"Field26"_s, {xs[4], 80, 970, 240}).font.bold = true;
    produzioneSomma(gf, u"Field27"_s, {xs[4], 80, 970, 240}, u"Bonifico"_s, u"###,##0.00"_s, u"GroupHeader1"_s)
        .visible = false;
    gf.onFormat = [this] {
        setText(u"Field26"_s, percentualeBonifico(text(u"Field24"_s), text(u"Field27"_s)));
    };

    aggiungiPiePaginaElenco(addSection(SectionKind::PageFooter, u"PageFooter"_s, 420), x0, destra);
}

ActStCOMwj::ActStCOMwj()
{
    caption = u"Statistiche Commerciali Pezze Visitate"_s;
    const Tw x0 = 800, destra = 11100;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1460);
    page.bottomMargin = 500; // the rows and the page footer inside the frame
    Label &titolo = ph.addLabel(u"lblTitolo"_s, {x0, 650, 10000, 320}, caption);
    titolo.font.size = 12;
    titolo.font.bold = true;
    const auto xs = produzioneTitoli(ph, x0, destra,
                                     {{"Cliente", 4500, false},
                                      {"Pezze", 1200, true},
                                      {"Metri", 1600, true},
                                      {"Tempo", 1400, true},
                                      {"Mt/min.", 1300, true}});
    // The plain frame: no print code.
    ph.onFormat = [this] { disegnaCornice(*this, testoPiedeStampa()); };

    // Without height: it prints nothing and serves as the group that the total line's sums refer
    // to.
    addGroupHeader(u"GroupHeader1"_s, u"STAMPA"_s, 0);
    // A customer's code an importer stored with the blank after it is the
    // same customer: its work orders come right after the others (the query
    // orders by the code) and add to its one line.
    addGroupHeader(u"GroupHeader2"_s, u"CLIENTE"_s, 0).groupKeyAsCode = true;
    // The rows themselves are not printed; they feed the sums of the two group footers.
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 0);
    det.visible = false;

    // Customer line; the time sum is the opener's choice of column.
    Section &gf2 = addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 260);
    produzioneCampo(gf2, u"TXTCAMPO"_s, {xs[0], 10, 900, 240}, u"CLIENTE"_s, {}, Align::Left);
    // Code and name share the first column: 900 plus 3570 is its 4500 less the usual 30.
    produzioneCampo(gf2, u"Field1"_s, {xs[0] + 900, 10, 3570, 240}, u"RAGSOC"_s, {}, Align::Left);
    // The helper makes sums bold; customer lines are set back to plain so that the total line
    // stands out.
    produzioneSomma(gf2, u"Field2"_s, {xs[1], 10, 1170, 240}, u"PEZZE"_s, u"#,##0"_s, u"GroupHeader2"_s).font.bold =
        false;
    // A customer none of whose work orders holds metres prints none.
    Field &metriCliente =
        produzioneSomma(gf2, u"Field3"_s, {xs[2], 10, 1570, 240}, u"METRI"_s, u"#,##0.00"_s, u"GroupHeader2"_s);
    metriCliente.font.bold = false;
    metriCliente.emptyWithoutNumbers = true;
    // The minutes stay hidden and unformatted, as input for tempoEMetri, which fills the two
    // unbound fields that follow.
    produzioneSomma(gf2, u"Field4"_s, {xs[3], 10, 1370, 240}, u"tempo"_s, {}, u"GroupHeader2"_s).visible = false;
    produzioneCampo(gf2, u"Field5"_s, {xs[3], 10, 1370, 240});
    produzioneCampo(gf2, u"Field6"_s, {xs[4], 10, 1270, 240});
    gf2.onFormat = [this] {
        tempoEMetri(u"Field4"_s, u"Field3"_s, u"Field5"_s, u"Field6"_s, u"0,00"_s);
    };

    Section &gf1 = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 400);
    gf1.addLine(u"LineTotale"_s, x0, 30, destra, 30);
    produzioneSomma(gf1, u"Field7"_s, {xs[1], 80, 1170, 240}, u"PEZZE"_s, u"#,##0"_s, u"GroupHeader1"_s);
    produzioneSomma(gf1, u"Field8"_s, {xs[2], 80, 1570, 240}, u"METRI"_s, u"#,##0.00"_s, u"GroupHeader1"_s)
        .emptyWithoutNumbers = true;
    produzioneSomma(gf1, u"Field9"_s, {xs[3], 80, 1370, 240}, u"tempo"_s, {}, u"GroupHeader1"_s).visible = false;
    produzioneCampo(gf1, u"Field10"_s, {xs[3], 80, 1370, 240}).font.bold = true;
    produzioneCampo(gf1, u"Field11"_s, {xs[4], 80, 1270, 240}).font.bold = true;
    // Same calculation as on the customer lines, but a total without time shows its speed as "0"
    // instead of "0,00".
    gf1.onFormat = [this] { tempoEMetri(u"Field9"_s, u"Field8"_s, u"Field10"_s, u"Field11"_s, u"0"_s); };

    aggiungiPiePaginaElenco(addSection(SectionKind::PageFooter, u"PageFooter"_s, 420), x0, destra);
}

// Takes field names, not values: reads the summed minutes and metres from the first two and writes
// into the other two. zeroMtMin is the speed printed when there is no time.
void ActStCOMwj::tempoEMetri(const QString &tempo, const QString &metri, const QString &campoTempo,
                             const QString &campoMtMin, const QString &zeroMtMin)
{
    const Amount t = NullInValuta(DbValue(text(tempo)));
    // Tested before the metres, so a line without time prints zeros even if its metres are empty.
    // Past this point the divisor is above zero.
    if (t <= Amount()) {
        setText(campoTempo, u"0:00"_s);
        setText(campoMtMin, zeroMtMin);
        return;
    }
    setText(campoTempo, MinutiInOre(NullInIntero(DbValue(text(tempo)))));
    // No metres printed: no metres per minute from them either.
    if (trimBlanks(text(metri)).isEmpty()) {
        setText(campoMtMin, QString());
        return;
    }
    const Amount m = NullInValuta(DbValue(text(metri)));
    // 450 metres in 90 minutes give 5 metres per minute, printed with two decimals.
    setText(campoMtMin, formatValue(DbValue(quozienteArrotondato(m, t, 2).value_or(Amount())), u"##,##0.00"_s));
}

void registerListe1Produzione()
{
    // The registry receives factories, so each call builds a fresh report with its own fields and
    // settings.
    FormRegistry &reg = FormRegistry::instance();
    reg.registerLayout(u"actProdQvd"_s, [] { return std::make_unique<ActProdQvd>(); });
    reg.registerLayout(u"actStCOMwj"_s, [] { return std::make_unique<ActStCOMwj>(); });
}

} // namespace tz::reports
