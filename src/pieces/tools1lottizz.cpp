/*
 * Lays out and runs the final inspection report: nested bands for packing list, work order and lot
 * around one line per piece, with totals at the three levels. The constructor builds the bands,
 * fields and summaries once and attaches handlers that, while the report runs, number the pages,
 * pick the logo, spell out comment codes and reword the lot's footer. Those handlers find fields
 * and labels by name, so a name used there must match the one given at building. runActPLLottizz
 * obtains the layout, switches the lot band to the dye lot, binds the query and hands the report
 * to the preview.
 */
#include "tools1lottizz.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "platform/programfolder.h"
#include "quality/puntidifetti.h"
#include "quality/testi.h"
#include "reports/lists/cornice.h"
#include "reports/packinglist/layoutpl.h"

#include <stdexcept>

namespace tz {

using namespace Qt::StringLiterals;

// The code is found by the place of its dash alone: "A-12345" has it second and leaves "12345",
// "AB-12345" has it third and leaves "12345" too. A lot with no dash in either place comes back
// whole, whatever its length.
QString bagnoSenzaEsito(const QString &bagno)
{
    QString s = bagno;
    if (s.mid(1, 1) == u"-"_s)
        s = s.mid(2, 5);
    if (s.mid(2, 1) == u"-"_s)
        s = s.mid(3, 5);
    return s;
}

// Looks for the dash in the same two places as bagnoSenzaEsito, then passes the whole lot value,
// code and number, to EsitoScelta for the words. The lot footer's handler tells the two results
// apart by comparing with "Tot.Bagno", so that text must stay identical in both places.
QString didascaliaTotaleBagno(const QString &bagno)
{
    if (bagno.mid(1, 1) == u"-"_s || bagno.mid(2, 1) == u"-"_s)
        return EsitoScelta(bagno);
    return u"Tot.Bagno"_s;
}

namespace reports {

using namespace tz::rpt;

namespace {

// Returns the label itself so that a caller can go on setting it. The rectangle is in twips (1440
// to the inch), the font size in points.
Label &tools1Didascalia(Section &s, const QString &nome, const TwRect &r, const QString &testo, int punti = 7,
                  bool grassetto = false)
{
    Label &l = s.addLabel(nome, r, testo);
    l.font.size = punti;
    l.font.bold = grassetto;
    return l;
}

// With an empty column the field has no data of its own: the page number gets its text from a
// handler, the page total from its summary.
Field &tools1Campo(Section &s, const QString &nome, const TwRect &r, const QString &colonna, const QString &formato = {},
             Align a = Align::Left)
{
    Field &f = s.addField(nome, r, colonna, formato);
    f.font.size = 7;
    f.align = a;
    return f;
}

// The columns the lot, work-order and packing-list footers total alike.
struct Tools1Totale {
    const char *suffisso; // of the field names: TOT5 / dtot5 / ptot5 ...
    const char *colonna;
    // Equal to the left and width of the same column in the piece line, so that a total stands
    // under the figures it adds up.
    Tw left, width;
    // By level: the lot, the work order, the packing list.
    const char *formatoLotto, *formatoDispo, *formatoLista;
};

} // namespace

// Group headers are added from the outermost group inwards. The handlers capture this and, for the
// piece line, a reference to its section, so the object must stay alive and in place for as long
// as the report can run.
ActPLLottizz::ActPLLottizz()
{
    caption = u"REPORT FINALE DELL'ISPEZIONE"_s;
    page.setLandscape(true);
    // Every column inside the frame the page header draws 330 twips in.
    page.leftMargin = 60;
    page.rightMargin = 0;
    // Without this a second run of the same layout object would go on counting pages from the
    // first.
    onReportStart = [this] { m_numpag = 0; };

    Section &pagina = addSection(SectionKind::PageHeader, u"PageHeader"_s, 0);
    // The section has no height and no fields: it is there for its handler, which draws the frame
    // together with the text from testoPiedeStampa.
    pagina.onFormat = [this] { disegnaCornice(*this, testoPiedeStampa(), 330); };
    // These two headers have no height and hold nothing; they open the groups their keys name.
    // GroupHeader2 and GrpDispoHeader share the work order's number as key, so both groups change
    // at the same row, which gives the work order two footers: totals first, then the packing-list
    // notes.
    addGroupHeader(u"GroupHeader1"_s, u"KQ02_NUM_PACKL_KQ04"_s, 0);
    addGroupHeader(u"GroupHeader2"_s, u"KQ01_COD_NUMERO_KQ02"_s, 0);

    // The work order's heading, again at the top of every page.
    Section &testa = addGroupHeader(u"GrpDispoHeader"_s, u"KQ01_COD_NUMERO_KQ02"_s, 4530);
    testa.repeat = Repeat::OnPage;
    testa.add<Picture>(u"Image1"_s, {283, 100, 2200, 900});
    tools1Didascalia(testa, u"lbltesta"_s, {2800, 150, 7000, 400}, u"REPORT FINALE DELL'ISPEZIONE"_s, 14, true);
    tools1Didascalia(testa, u"lbldispo"_s, {2800, 600, 2000, 260}, u"DISPOSIZIONE N°:"_s, 9, true);
    tools1Campo(testa, u"fldDispo"_s, {4800, 600, 2000, 260}, u"KQ01_COD_NUMERO_KQ02"_s).font.size = 9;
    tools1Didascalia(testa, u"lblnr"_s, {12500, 150, 1300, 240}, u"PK-list nr.:"_s);
    tools1Campo(testa, u"Field45"_s, {13800, 150, 1500, 240}, u"KQ04_NUMERO"_s);
    tools1Didascalia(testa, u"lbldata"_s, {12500, 400, 1300, 240}, u"Data:"_s);
    tools1Campo(testa, u"fldDATA"_s, {13800, 400, 1500, 240}, u"KQ04_DATA"_s, u"dd/mm/yyyy"_s);
    tools1Didascalia(testa, u"lblPage"_s, {12500, 650, 400, 240}, u"Pg."_s);
    // Filled by this heading's own handler from m_numpag; the number after the slash comes from
    // the PageCount summary instead.
    tools1Campo(testa, u"txtPage"_s, {12900, 650, 500, 240}, {});
    tools1Didascalia(testa, u"lblOf"_s, {13400, 650, 200, 240}, u"/"_s);
    Field &pagine = tools1Campo(testa, u"txtPages"_s, {13600, 650, 500, 240}, {});
    pagine.summary = Summary::PageCount;

    struct Blocco {
        const char *lbl, *testo, *fld, *col;
        Tw x, y;
    };
    // A caption and its value stand side by side: at x 283 the caption takes 2000 twips and the
    // value runs from 2283 to 5083, short of the next block at 5300. Rows lie 300 apart for boxes
    // 260 high, so a new row needs a free multiple of 300.
    const Blocco blocchi[] = {
        {"lbltesta2", "Codice (code)", "Field166", "KQ01_CLIENTE", 283, 1500},
        {"lbltesta3", "Supplier:", "Field236", "KQ01_CODDES", 283, 1800},
        {"lbltesta33", "Dispo cliente:", "Field258", "KQ01_DISPOCLI", 283, 2100},
        {"lbltesta13", "Art. (art.):", "Field263", "KQ01_ARTICOLO", 5300, 1500},
        {"lbltesta14", "Design:", "Field267", "KQ01_DISEGNO", 5300, 1800},
        {"lbltesta15", "Item:", "Field269", "KQ01_COLORE", 5300, 2100},
        {"lbltesta17", "Composition:", "Field271", "KQ01_COMPOSIZ", 5300, 2400},
        {"lbltesta11", "Art. (art.):", "Field244", "KQ01_CLI_ARTIC", 10300, 1500},
        {"lbltesta14b", "Item / Variante:", "Field318", "KQ01_DISCLI", 10300, 1800},
        {"", "", "Field320", "KQ01_STAGIONE", 10300, 2100},
        {"lbltesta12", "Colore (Color):", "Field260", "KQ01_COLOCLI", 10300, 2400},
        {"lbltesta18", "N.Ordine (p.o. N°)", "Field272", "KQ01_ORDINE", 10300, 2700},
        {"lbltesta19", "DDT CONSEGNA (delivery doc.)", "Field275", "KQ01_BOLLAN", 283, 2700},
    };
    tools1Didascalia(testa, u"lbltesta1"_s, {283, 1200, 4500, 260}, u"CLIENTE (Client)"_s, 8, true);
    tools1Didascalia(testa, u"lbltesta8"_s, {5300, 1200, 4500, 260}, u"ARTICOLO"_s, 8, true);
    tools1Didascalia(testa, u"lbltesta8b"_s, {10300, 1200, 4500, 260}, u"ARTICOLO CLIENTE"_s, 8, true);
    // A row with an empty label name, as for Field320, prints its value without a caption. The
    // captions are decoded as UTF-8 because some hold the degree sign; the column names are plain
    // ASCII.
    for (const Blocco &b : blocchi) {
        if (*b.lbl)
            tools1Didascalia(testa, QString::fromUtf8(b.lbl), {b.x, b.y, 2000, 260}, QString::fromUtf8(b.testo));
        tools1Campo(testa, QString::fromUtf8(b.fld), {b.x + 2000, b.y, 2800, 260}, QString::fromLatin1(b.col));
    }

    // Column captions over the piece line.
    struct Colonna {
        const char *caption;
        Tw left, width;
        const char *fld, *col, *formato;
    };
    // One row yields both the caption in the heading and the field in the piece line, so the two
    // cannot drift apart. The summed columns have their left and width repeated in the table of
    // totals further down: a column moved here must be moved there as well.
    const Colonna colonne[] = {
        {"Roll. No.", 283, 1100, "lblproggen", "KQ02_NUM_PEZZA", ""},
        {"Batch", 1417, 700, "lbldato3", "KQ02_BAGNO", ""},
        {"N° pezza produttore (Manufacturer Piece N°)", 2126, 1750, "lbldato4", "KQ02_NUMPEZCLI", ""},
        {"Choice", 3898, 700, "lbldato5", "KQ02_SCELTA", ""},
        {"Lung. dichiar. (Declared Length mt)", 4606, 1100, "lbldato6", "KQ02_MT_DICHIAR", ""},
        {"Quantity meters", 5740, 1100, "lbldato7", "KQ02_MT_LORDI", "#,##0.00"},
        {"Small", 6874, 800, "lbldato10", "KQ02_NUMDIFP", ""},
        {"Medium", 7724, 800, "lbldato11", "KQ02_NUMDIFM", ""},
        {"Serious", 8575, 700, "lbldato12", "KQ02_NUMDIFG", ""},
        {"TOT", 9283, 700, "lbldato14", "NumDif_TOT", ""},
        {"Total width cm", 11197, 1200, "lbldato20", "KQ02_ALTTOTRIL", ""},
        {"Usable width cm", 12472, 800, "lbldato22", "KQ02_ALTEZZA_P", ""},
        {"C \\ wa", 13323, 400, "Field307", "KQ02_HOFFTC", ""},
        {"T \\ we", 13748, 500, "lbldato23b", "KQ02_HOFFTT", ""},
        {"gr/sqm", 14315, 850, "lbldato25", "KQ02_PESOMTQ", ""},
        {"gr/mtl", 15236, 600, "lbldato26", "KQ02_PESOMTL", "#,##0"},
        {"Net Weight KG", 15874, 600, "lbldato27", "KQ02_PESO_NETTO", "#,##0.00"},
    };
    tools1Didascalia(testa, u"lblFaults"_s, {6874, 3700, 3100, 240}, u"FAULTS"_s, 7, true);
    tools1Didascalia(testa, u"lblStability"_s, {13323, 3700, 900, 240}, u"Stability"_s, 7, true);
    tools1Didascalia(testa, u"lblWeight"_s, {14315, 3700, 1500, 240}, u"Weight"_s, 7, true);
    tools1Didascalia(testa, u"lblRisc1"_s, {11197, 3950, 1200, 240}, u"Riscont. (Check.)"_s);
    // Under the usable width's caption, which takes two lines.
    tools1Didascalia(testa, u"lblRisc2"_s, {12472, 4200, 800, 240}, u"Riscont. (Check.)"_s);
    tools1Didascalia(testa, u"lblRisc3"_s, {14315, 4200, 850, 240}, u"Risc. (Check.)"_s);
    tools1Didascalia(testa, u"lblRisc4"_s, {15236, 4200, 600, 240}, u"Risc. (Check.)"_s);

    // runActPLLottizz looks this section up by name and replaces its key. The name must therefore
    // stay, even though it only repeats the first key.
    Section &lotto = addGroupHeader(u"KQ02_RP1"_s, u"KQ02_RP1"_s, 210);
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 210);
    int n = 0;
    for (const Colonna &c : colonne) {
        // Columns under a shared heading (FAULTS, Stability, Weight) start 250 twips lower to
        // leave it room: "Small" at 6874 goes to 3950, "Batch" at 1417 and "Total width cm" at
        // 11197 stay at 3700. The lower captions end at 3950 + 560 = 4510, just inside the
        // heading's 4530.
        const Tw y = (c.left >= 6874 && c.left < 11197) || c.left >= 13323 ? 3950 : 3700;
        // The 30 twips taken off the width keep neighbouring columns from touching; the fields and
        // the totals give up the same amount.
        tools1Didascalia(testa, u"lblCol%1"_s.arg(n++), {c.left, y, c.width - 30, 560}, QString::fromUtf8(c.caption), 7, true);
        tools1Campo(det, QString::fromLatin1(c.fld), {c.left, 0, c.width - 30, 210}, QString::fromLatin1(c.col),
              QString::fromLatin1(c.formato), c.left >= 4606 ? Align::Right : Align::Left);
    }
    // Lies below the piece line, at 283 in a section 210 high. The handler of this section makes
    // room for it when the piece has a comment.
    tools1Campo(det, u"Field328"_s, {283, 283, 13394, 240}, u"KQ02_COMMENTO"_s);
    tools1Campo(lotto, u"Field325"_s, {283, 0, 1500, 210}, u"KQ02_RP1"_s).font.bold = true;
    tools1Campo(lotto, u"Field326"_s, {1800, 0, 8000, 210}, u"KQ15_DESC0"_s);

    // The footers are given no key, so their order matters: they run from the innermost group
    // outwards (lot, work order, its notes, packing list), the reverse of the four headers above.
    Section &piedeLotto = addSection(SectionKind::GroupFooter, u"grpBagnoFooter"_s, 720);
    Section &piedeDispo = addSection(SectionKind::GroupFooter, u"GrpDispoFooter"_s, 1620);
    Section &noteDispo = addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 105);
    Section &piedePL = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 1765);
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 315);

    // The return type is written out on purpose: a deduced one would return a copy of the field,
    // and the emptyWithoutNumbers set on the result by the callers would be lost.
    auto somma = [](Section &s, const QString &nome, const QString &col, Tw x, Tw w, Tw y, const QString &formato,
                    Summary tipo = Summary::Sum) -> Field & {
        Field &f = tools1Campo(s, nome, {x, y, w - 30, 220}, col, formato, Align::Right);
        f.summary = tipo;
        return f;
    };
    const Tools1Totale totali[] = {
        {"5", "KQ02_MT_DICHIAR", 4606, 1100, "", "", ""},
        // The gross metres are formatted only in the list's total, the net
        // weight in the lot's and the list's: the others print the plain sum.
        {"6", "KQ02_MT_LORDI", 5740, 1100, "", "", "#,##0.00"},
        {"8", "KQ02_NUMDIFP", 6874, 800, "", "", ""},
        {"8b", "KQ02_NUMDIFM", 7724, 800, "", "", ""},
        {"8c", "KQ02_NUMDIFG", 8575, 700, "", "", ""},
        {"8e", "NumDif_TOT", 9283, 700, "", "", ""},
        {"15", "KQ02_PESO_NETTO", 15874, 600, "#,##0.00", "", "#,##0.00"},
    };
    // Each row makes three fields, one per footer. Suffix "5" gives TOT5, dtot5 and ptot5; suffix
    // "6" gives Tot6, dtot6 and TotMtPKL.
    for (const Tools1Totale &t : totali) {
        const QString suf = QString::fromLatin1(t.suffisso);
        const QString col = QString::fromLatin1(t.colonna);
        // The lot's names are as the layout always had them.
        const QString nomeLotto = suf == u"5"_s ? u"TOT5"_s : suf == u"15"_s ? u"tot15"_s : u"Tot"_s + suf;
        const QString nomePL = suf == u"6"_s ? u"TotMtPKL"_s : u"ptot"_s + suf;
        // A group none of whose pieces holds a length or a weight has none:
        // 0 would read as measured (a piece measured at 0 is measured). The
        // defect counts stay sums: no count is no defect.
        const bool misura = !suf.startsWith(u'8');
        // The first character of the suffix decides: "5", "6" and "15" are measures and stay blank
        // when nothing was recorded, while "8", "8b", "8c" and "8e" are defect counts and print 0.
        // A further count column needs a suffix starting with 8.
        somma(piedeLotto, nomeLotto, col, t.left, t.width, 100, QString::fromLatin1(t.formatoLotto))
            .emptyWithoutNumbers = misura;
        somma(piedeDispo, u"dtot"_s + suf, col, t.left, t.width, 100, QString::fromLatin1(t.formatoDispo))
            .emptyWithoutNumbers = misura;
        somma(piedePL, nomePL, col, t.left, t.width, 100, QString::fromLatin1(t.formatoLista)).emptyWithoutNumbers =
            misura;
    }
    // Must follow the loop, which creates the field under this name.
    get<Field>(u"TotMtPKL"_s).font.bold = true;

    Label &totBagno = tools1Didascalia(piedeLotto, u"Field262"_s, {283, 100, 7994 - 283, 220}, u"Tot.Bagno"_s, 7, true);
    Q_UNUSED(totBagno);
    // Prints the lot as stored, outcome code included, and is also where the footer's handler
    // reads the lot from.
    tools1Campo(piedeLotto, u"Field330"_s, {283, 380, 3000, 220}, u"KQ02_BAGNO"_s);

    tools1Didascalia(piedeDispo, u"Field321"_s, {283, 400, 1300, 220}, u"Mt. Caricati"_s, 7, true);
    tools1Campo(piedeDispo, u"mtdicpl"_s, {1600, 400, 1300, 220}, u"KQ01_MT_CARICO"_s, {}, Align::Right);
    tools1Didascalia(piedeDispo, u"Field291"_s, {283, 100, 1300, 220}, u"Tot.Dispo"_s, 7, true);
    // The pieces are counted by a column every row of the list's query
    // carries (the defect counts' sum, empty counts as 0): a piece stored
    // without a progressive is a piece all the same.
    const QString ogniPezza = u"NumDif_TOT"_s;
    somma(piedeDispo, u"Field308"_s, ogniPezza, 1600, 1000, 100, {}, Summary::Count);
    // Averages of weights per metre no piece recorded are none either.
    somma(piedeDispo, u"Field313"_s, u"KQ02_PESOMTQ"_s, 14315, 850, 100, u"0"_s, Summary::Average)
        .emptyWithoutNumbers = true;
    somma(piedeDispo, u"Field312"_s, u"KQ02_PESOMTL"_s, 15236, 600, 100, u"0"_s, Summary::Average)
        .emptyWithoutNumbers = true;
    tools1Campo(piedeDispo, u"Field327"_s, {283, 700, 13394, 800}, u"KQ01_NOTE"_s);
    tools1Campo(noteDispo, u"KQ01_NOTEPL"_s, {283, 0, 13394, 105}, u"KQ01_NOTEPL"_s);

    tools1Didascalia(piedePL, u"Field305"_s, {283, 100, 1300, 220}, u"Tot.PKL"_s, 7, true);
    somma(piedePL, u"Field309"_s, ogniPezza, 1600, 1000, 100, {}, Summary::Count);
    somma(piedePL, u"Field315"_s, u"KQ02_PESOMTQ"_s, 14315, 850, 100, u"0"_s, Summary::Average)
        .emptyWithoutNumbers = true;
    somma(piedePL, u"Field314"_s, u"KQ02_PESOMTL"_s, 15236, 600, 100, u"0"_s, Summary::Average)
        .emptyWithoutNumbers = true;

    // The page number is the count of times this heading has been formatted, not a figure taken
    // from the report engine. It works because the heading is repeated on each page, and it
    // depends on onReportStart for its zero.
    testa.onFormat = [this] {
        get<Picture>(u"Image1"_s).load(programFolder() + u"/logo.jpg"_s);
        ++m_numpag;
        setText(u"txtPage"_s, u" "_s + QString::number(m_numpag));
    };
    // The customer's code is taken from the text of Field166, so that field has to stay in the
    // heading even if its place changes.
    testa.onBeforePrint = [this] {
        // The customer's own packing-list logo, when its parameters name one,
        // read as every packing list reads it: parameters that cannot be
        // read stop the print rather than head it with the mill's logo.
        const QString logo =
            trimBlanks(packinglist::logoClientePL(text(u"Field166"_s), dataControl.connectionString));
        Picture &img = get<Picture>(u"Image1"_s);
        if (logo.isEmpty())
            img.load(programFolder() + u"/logo.jpg"_s);
        else
            img.load(logo);
    };
    // Both branches set the height because the one section object serves all the pieces: a height
    // left at 555 by a commented piece would open a gap under the next one.
    det.onFormat = [this, &det] {
        const QString commento = trimBlanks(text(u"Field328"_s));
        if (!commento.isEmpty()) {
            // A comment whose codes cannot be read stops the print rather
            // than go out with its words dropped.
            QString errore;
            const std::optional<QString> spiegato =
                DescrizioneCommentoLetta(commento, 1, dataControl.connectionString, &errore);
            if (!spiegato)
                throw std::runtime_error(
                    u"Lettura dei commenti della pezza non riuscita: %1"_s.arg(errore).toStdString());
            setText(u"Field328"_s, *spiegato);
            // The comment field ends at 283 + 240 = 523, so 555 holds it; at 220 it falls outside
            // the section.
            det.height = 555;
        } else {
            det.height = 220;
        }
    };
    // Only the printed text loses the code. Grouping reads the column, so "A-12345" and "B-12345"
    // remain two lots although both print as "12345".
    det.onBeforePrint = [this] { setText(u"lbldato3"_s, bagnoSenzaEsito(text(u"lbldato3"_s))); };
    piedeLotto.onBeforePrint = [this] {
        const QString bagno = text(u"Field330"_s);
        Label &l = get<Label>(u"Field262"_s);
        l.caption = didascaliaTotaleBagno(bagno);
        // An outcome is long: it stands on the lot's line after the lot's
        // code, clear of the totals it would run over on the first line.
        const bool esito = l.caption != u"Tot.Bagno"_s;
        // Both places are set each time, as the label is reused from lot to lot. The outcome
        // starts at 3402, past the lot's code that ends at 283 + 3000 = 3283, and its right edge,
        // 13677, is that of the notes (283 + 13394).
        l.rect = esito ? TwRect{3402, 380, 13677 - 3402, 220} : TwRect{283, 100, 7994 - 283, 220};
        l.align = Align::Left;
    };
}

// A layout registered under the name takes precedence over the built-in class. If it has no
// section named KQ02_RP1, it is run with the grouping it came with.
RunResult runActPLLottizz(OutputSink &sink, const QString &connessione, const SqlSelezione &q)
{
    std::unique_ptr<Report> layout = FormRegistry::instance().createLayout(u"actPLLottizz"_s);
    if (!layout)
        layout = std::make_unique<ActPLLottizz>();
    // The pieces grouped by dye lot rather than by lot quality class.
    if (Section *lotto = layout->section(u"KQ02_RP1"_s))
        lotto->groupKey = u"KQ02_BAGNO"_s;
    // The connection serves more than the query: the handlers use it to look up the customer's
    // logo and the comment texts, so it has to be set before the run.
    layout->dataControl.connectionString = connessione;
    layout->dataControl.source = q.sql;
    layout->dataControl.params = q.params;
    layout->dataControl.commandTimeout = 60000;
    return runAndPreview(*layout, sink);
}

} // namespace reports
} // namespace tz
