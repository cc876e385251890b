/*
 * Builds the bands of a packing list grouped by article and colour, and fills them through
 * callbacks as the rows go by. The list heading settles language and unit first and keeps them in
 * hidden fields; the colour heading and the rows then read the unit from there. Each row works out
 * its net length and garments, converts its lengths if needed and adds five values to two sets of
 * totals, one for the colour and one for the article. The group footers write those totals and
 * empty them for the next group. Controls are found by name, so a name in the constructor and its
 * uses in the callbacks must change together.
 */
#include "actpllumaro.h"

#include "compactpl.h"
#include "core/convert.h"
#include "platform/report/format.h"

#include <QDir>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

constexpr const char *kLumaroTahoma = "Tahoma";

CellaPL lumaroCampo(const char *nome, Tw l, Tw t, Tw w, const char *colonna, const char *testo = nullptr,
                    bool visibile = true, const char *formato = nullptr, Align a = Align::Left, double corpo = 8.5,
                    bool grassetto = false)
{
    return CellaPL{nome, l, t, w, 283, colonna, testo, formato, a, visibile, Summary::None, corpo, grassetto};
}

// For the three length totals only: two decimals are forced, so 1234.5 shows 50 after the decimal
// sign. Panels and garments are counts and go through numeroPL instead.
QString lumaroTotale(const Amount &v)
{
    return formatValue(DbValue(v), QStringLiteral("###,##0.00"));
}

} // namespace

// The names are those the constructor gives to its own bands; renaming a band there without
// changing it here would make this answer false for it.
bool ActPLLumaro::restaAiNascondi(const QString &nome) const
{
    return traINomi(nome, {"Detail", "GroupFooter2", "GroupHeader1"});
}

ActPLLumaro::ActPLLumaro()
{
    using A = Align;
    caption = QStringLiteral("Packing-List Drux");
    page.leftMargin = 52;
    page.printWidth = 11520;
    page.topMargin = 400;
    page.bottomMargin = 400;

    Section &ph = addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 420);
    ph.addLabel(QStringLiteral("lblpt"), {10346, 0, 1134, 283}, QStringLiteral("lblpt")).visible = false;
    // This callback and those below capture this, so they hold the address of the report being
    // built: the object must stay where it was constructed for as long as its sections can run.
    ph.onBeforePrint = [this] { disegnaPaginaCompattaPL(*this); };

    // This band and GrpDispoHeader break on the same key, the list number, so both change
    // together. This one has no height; the visible heading is the next band.
    addGroupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("KQ02_NUM_PACKL_KQ04"), 0);
    // One heading for the whole list, on its first page only.
    Section &gdh = addGroupHeader(QStringLiteral("GrpDispoHeader"), QStringLiteral("KQ02_NUM_PACKL_KQ04"), 2880);
    gdh.add<Picture>(QStringLiteral("Image1"), {283, 425, 5386, 1134});
    // Several invisible cells are working storage, not leftovers: Lingua1 brings in the customer's
    // language, lingua keeps the one chosen for the run, and lblyarde brings in the unit flag and
    // then holds the unit the list prints. Later bands read lblyarde by name, so it must stay even
    // though it never shows.
    aggiungiCellePL(gdh, {
        lumaroCampo("Lingua1", 425, 0, 1134, "KQ12_LINGUA", nullptr, false),
        lumaroCampo("lingua", 1701, 0, 1134, nullptr, "lingua", false),
        lumaroCampo("lblyarde", 2976, 0, 1134, "KQ01_FLAG2", nullptr, false),
        lumaroCampo("Field258", 4252, 0, 1134, "KQ01_DISPOCLI", nullptr, false),
        lumaroCampo("lbltesta4", 5528, 0, 1843, nullptr, "Divisione (division):", false),
        lumaroCampo("lbltesta33", 7512, 0, 1843, nullptr, "Dispo cilente:", false),
        lumaroCampo("lbltesta", 5669, 567, 5811, nullptr, "REPORT FINALE DELL'ISPEZIONE", true, nullptr, A::Left, 12),
        lumaroCampo("lblintesta", 283, 709, 5386, "KQ01_INTESTA", nullptr, false, nullptr, A::Center, 14.5, true),
        lumaroCampo("lbldispo", 5669, 992, 2126, nullptr, "DISPOSIZIONE N°:", false, nullptr, A::Left, 11, true),
        lumaroCampo("KQ01_COD_NUMERO_KQ02", 7937, 992, 3402, "KQ01_COD_NUMERO_KQ02", nullptr, false, nullptr, A::Left,
                    11, true),
        lumaroCampo("lbltesta1", 283, 1559, 1560, nullptr, "CLIENTE (Client)", true, nullptr, A::Left, 8.5, true),
        lumaroCampo("lbltesta2", 2693, 1559, 1559, nullptr, "Codice (code)", true, nullptr, A::Left, 8.5, true),
        lumaroCampo("Field166", 4110, 1559, 992, "KQ01_cliente", nullptr, true, nullptr, A::Left, 10),
        lumaroCampo("lbltesta14", 5386, 1559, 1560, nullptr, "Disegno (pattern):", false),
        lumaroCampo("Field267", 6946, 1559, 1843, "KQ01_DISEGNO", nullptr, false),
        lumaroCampo("lblnr", 8929, 1559, 1276, nullptr, "PK-list nr.:", true, nullptr, A::Left, 11),
        lumaroCampo("Field45", 10205, 1559, 992, "KQ04_NUMERO", nullptr, true, nullptr, A::Left, 11),
        lumaroCampo("lbltesta3", 283, 1984, 1560, nullptr, "Nome (name):", true, nullptr, A::Left, 8.5, true),
        lumaroCampo("Field236", 1843, 1984, 3259, "KQ01_coddes", nullptr, true, nullptr, A::Left, 10),
        lumaroCampo("lbltesta15", 5386, 1984, 1418, nullptr, "Colore (color):", false),
        lumaroCampo("Field269", 6946, 1984, 1843, "KQ01_COLORE", nullptr, false),
        lumaroCampo("lbldata", 8929, 1984, 1134, nullptr, "Data:", true, nullptr, A::Left, 11),
        lumaroCampo("flddata", 9638, 1984, 1417, "KQ04_DATA", nullptr, true, nullptr, A::Left, 11),
        lumaroCampo("lbltesta17", 283, 2268, 1843, nullptr, "Comp. (fiber content):", false),
        lumaroCampo("Field271", 2126, 2268, 2835, "KQ01_COMPOSIZ", nullptr, false),
        {"txtPage", 9354, 2268, 709, 283, nullptr, nullptr, nullptr, A::Right, true, Summary::None, 8, false,
         kLumaroTahoma},
        {"txtPages", 10346, 2268, 709, 283, nullptr, nullptr, nullptr, A::Left, true, Summary::PageCount, 8, false,
         kLumaroTahoma},
    });
    gdh.addLabel(QStringLiteral("VarScelta"), {5386, 2268, 567, 283}, QStringLiteral("NO")).visible = false;
    // Two frames from the same corner. The small one, 2268 wide and 425 high, ends at 2551, before
    // the code caption at 2693, so it boxes the customer caption alone; the large one also takes
    // in the code and the name row below.
    for (const auto &[nome, r] : std::initializer_list<std::pair<const char *, TwRect>>{
             {"Shape11", {283, 1559, 2268, 425}}, {"Shape10", {283, 1559, 4678, 1134}}})
        gdh.add<Shape>(QString::fromLatin1(nome), r);
    Label &pg = gdh.addLabel(QStringLiteral("lblPage"), {8929, 2268, 425, 283}, QStringLiteral("Pg."));
    Label &of = gdh.addLabel(QStringLiteral("lblOf"), {10063, 2268, 283, 283}, QStringLiteral("/"));
    // Same font as txtPage and txtPages, so the parts read as one text. The boxes touch: "Pg."
    // ends at 8929 + 425 = 9354, where the page number starts, and "/" fills 10063 to 10346,
    // between number and count.
    for (Label *l : {&pg, &of})
        l->font = draw::FontSpec{QStringLiteral("Tahoma"), 8};
    pg.align = Align::Right;
    of.align = Align::Center;
    gdh.onFormat = [this] { testataFormat(); };
    gdh.onBeforePrint = [this] { testataBeforePrint(); };
    gdh.onAfterPrint = [this] { testataAfterPrint(); };

    // The article: its heading clears every total.
    // Article and colour are codes: a work order spelling them in small
    // letters or with a blank after them is the same article and colour.
    Section &art = addGroupHeader(QStringLiteral("GroupHeader2"), QStringLiteral("KQ01_ARTICOLO"), 1035);
    art.groupKeyAsCode = true;
    art.add<Shape>(QStringLiteral("Shape13"), {283, 283, 4678, 567});
    aggiungiCellePL(art, {lumaroCampo("lbltesta8", 283, 425, 2977, nullptr, "ARTICOLO", true, nullptr, A::Left, 8.5, true),
                          lumaroCampo("Field263", 1701, 425, 3189, "KQ01_ARTICOLO", nullptr, true, nullptr, A::Left, 10)});
    // Both levels start at nullopt rather than 0, so that a column with no figures in any piece
    // prints blank.
    art.onFormat = [this] {
        for (int i = 0; i < 5; ++i)
            m_colore[i] = m_articolo[i] = std::nullopt;
    };

    // The colour, with the column headings of its pieces.
    Section &col = addGroupHeader(QStringLiteral("grpBagnoHeader"), QStringLiteral("KQ01_COLORE"), 855);
    col.groupKeyAsCode = true;
    col.add<Shape>(QStringLiteral("Shape14"), {567, 0, 4677, 496});
    aggiungiCellePL(col, {lumaroCampo("Field326", 567, 142, 1843, nullptr, "COLORE", true, nullptr, A::Left, 8.5, true),
                          lumaroCampo("Field327", 2409, 142, 2693, "KQ01_COLORE", nullptr, true, nullptr, A::Left, 10)});
    // Name, left edge, width and text of each column heading. Label3, Label4 and Label5 get their
    // captions again in the format callback below, which finds them by these names.
    for (const auto &[nome, l, w, testo] : std::initializer_list<std::tuple<const char *, Tw, Tw, const char *>>{
             {"Label11", 638, 1134, "Disposizione"}, {"Label1", 1843, 1133, "Matricola"},
             {"Label2", 3118, 1276, "Numero pezza"}, {"Label3", 4252, 1276, "Mt.Dichiar"},
             {"Label4", 5528, 1275, "Mt.Riscontr."}, {"Label5", 6661, 1276, "Mt.Netti"},
             {"Label6", 7724, 1276, "Altezza"},      {"Label7", 8929, 1276, "Pannelli"},
             {"Label8", 10063, 1276, "Capi"}}) {
        Label &lb = col.addLabel(QString::fromLatin1(nome), {l, 638, w, 212}, QString::fromLatin1(testo));
        lb.font = draw::FontSpec{QStringLiteral("Tahoma"), 7};
        lb.font.bold = true;
    }
    // The length headings in the unit the list prints (the heading has
    // settled it): "Mt." over yards would have the customer read the yards
    // as metres.
    col.onFormat = [this] {
        // Only an exact "Y" means yards; anything else, empty included, gives metres. The captions
        // are written in both cases because a label keeps its last text: otherwise a list in
        // metres following one in yards would keep the yard headings.
        const bool yarde = text(QStringLiteral("lblyarde")) == QLatin1String("Y");
        for (const auto &[nome, metri, yds] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
                 {"Label3", "Mt.Dichiar", "Yds.Dichiar"},
                 {"Label4", "Mt.Riscontr.", "Yds.Riscontr."},
                 {"Label5", "Mt.Netti", "Yds.Netti"}})
            get<Label>(QString::fromLatin1(nome)).caption = QString::fromLatin1(yarde ? yds : metri);
    };

    Section &det = addSection(SectionKind::Detail, QStringLiteral("Detail"), 255);
    auto dato = [](const char *nome, Tw l, Tw w, const char *colonna, bool visibile = true,
                   const char *formato = nullptr, A a = A::Left) {
        return CellaPL{nome, l, 0, w, 212, colonna, nullptr, formato, a, visibile, Summary::None, 7, false, kLumaroTahoma};
    };
    const char *metri = "#,##0.00";
    // The hidden cells feed the row routines: lbldato15 is the allowance taken off the measured
    // length, and p1, p2 and p3 are the garment counts summed into tcapi, which has no column of
    // its own. The value bound to lbldato18 is replaced in rigaFormat by the computed net.
    aggiungiCellePL(det, {
        dato("Field336", 638, 1134, "KQ02_COD_NUMERO_KQ01"),
        dato("Field328", 1843, 1133, "KQ02_NUMPEZCLI"),
        dato("lbldato4", 3118, 1205, "KQ02_NUM_PEZZA"),
        dato("lbldato6", 4677, 851, "KQ02_MT_DICHIAR", true, metri, A::Right),
        dato("lbldato7", 5882, 921, "KQ02_MT_LORDI", true, metri, A::Right),
        // The net length is the row's own: no routine writes KQ02_MT_NETTI.
        dato("lbldato18", 7087, 850, "KQ02_MT_NETTI", true, metri, A::Right),
        dato("lbldato15", 7441, 425, "KQ02_BONIFICO", false, metri, A::Right),
        dato("lbldato22", 8362, 567, "KQ02_ALTEZZA_P", true, nullptr, A::Right),
        dato("Field335", 9638, 567, "KQ02_PANNELLO", true, nullptr, A::Right),
        dato("p1", 10772, 567, "KQ02_PAN1", false),
        dato("p2", 10843, 566, "KQ02_PAN2", false),
        dato("p3", 10843, 566, "KQ02_PAN3", false),
        dato("tcapi", 10630, 709, nullptr, true, nullptr, A::Right),
    });
    det.onFormat = [this] { rigaFormat(); };
    det.onBeforePrint = [this] { rigaBeforePrint(); };

    // Callers pass the left edge and width of the detail column being totalled, so the figures
    // line up: t1 at 4677, 851 wide, stands under lbldato6. Moving a detail column means moving
    // its two totals as well.
    auto totale = [](const char *nome, Tw l, Tw w) {
        return CellaPL{nome, l, 50, w, 212, nullptr, nullptr, nullptr, A::Right, true, Summary::None, 7, true, kLumaroTahoma};
    };
    Section &fcol = addSection(SectionKind::GroupFooter, QStringLiteral("grpBagnoFooter"), 300);
    fcol.addLine(QStringLiteral("Line136"), 283, 0, 11520, 0);
    aggiungiCellePL(fcol, {
        {"Label9", 567, 50, 1843, 212, nullptr, "TOT.COLORE", nullptr, A::Left, true, Summary::None, 7, true},
        {"KQ02_BAGNO", 2409, 50, 1134, 212, "KQ02_BAGNO", nullptr, nullptr, A::Left, false, Summary::None, 7},
        {"NUMDISPO2", 3685, 50, 850, 212, "KQ02_COD_NUMERO_KQ01", nullptr, nullptr, A::Left, false, Summary::None, 7},
        totale("t1", 4677, 851), totale("t2", 5882, 921), totale("t3", 7087, 850), totale("t4", 9638, 567),
        totale("t5", 10630, 709),
    });
    fcol.onFormat = [this] {
        // The position in this array is the index into the totals: declared, measured, net,
        // panels, garments, the same order as in rigaFormat. Swapping two names would print one
        // total under another's column.
        static const char *const campi[5] = {"t1", "t2", "t3", "t4", "t5"};
        scriviTotali(m_colore, campi);
    };
    Section &fart = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter2"), 615);
    fart.addLine(QStringLiteral("Line142"), 283, 0, 11480, 0);
    aggiungiCellePL(fart, {
        {"Label10", 283, 50, 2126, 212, nullptr, "TOT.ARTICOLO", nullptr, A::Left, true, Summary::None, 7, true},
        totale("t1a", 4677, 851), totale("t2a", 5882, 921), totale("t3a", 7087, 850), totale("t4a", 9638, 567),
        totale("t5a", 10630, 709),
    });
    // The article's sums are built from the rows, not from the colour totals, so it does not
    // matter that each colour footer has already emptied its own.
    fart.onFormat = [this] {
        static const char *const campi[5] = {"t1a", "t2a", "t3a", "t4a", "t5a"};
        scriviTotali(m_articolo, campi);
    };
    Section &fdispo = addSection(SectionKind::GroupFooter, QStringLiteral("GrpDispoFooter"), 0);
    fdispo.addField(QStringLiteral("NUMPL"), {6661, 0, 1418, 0}, QStringLiteral("KQ02_NUM_PACKL_KQ04")).visible = false;
    Section &f1 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), 450);
    // Blank space closing the list, as high as the lists' barcode band.
    f1.onBeforePrint = [this] {
        // The height of 450 given above holds only until printing, when the setting replaces it
        // with 1765 or 765.
        sectionNamed(QStringLiteral("GroupFooter1")).height =
            impostazione(QStringLiteral("Varie"), QStringLiteral("BCBolla")) == QLatin1String("s") ? 1765 : 765;
    };

    Section &pf = addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), 420);
    for (auto [nome, l, w, testo] : {std::tuple{"TotPagine", 8362, 425, "Pag."}, {"NumPagina", 8787, 284, "Field172"}}) {
        Field &f = pf.addField(QString::fromLatin1(nome), {Tw(l), 142, Tw(w), 283});
        f.setText(QString::fromLatin1(testo));
        f.visible = false;
    }
}

void ActPLLumaro::testataFormat()
{
    // The counter is not set back between lists, so the number runs on with each formatting of the
    // heading: 1 for the first, 2 for the next.
    ++numpag;
    setText(QStringLiteral("txtPage"), QStringLiteral(" ") + QString::number(numpag));
    get<Picture>(QStringLiteral("Image1")).load(fileLogoDittaPL(servizi().cartellaProgramma));
}

void ActPLLumaro::testataBeforePrint()
{
    get<Picture>(QStringLiteral("Image1")).load(fileLogoDittaPL(servizi().cartellaProgramma));
    const int linguaCliente = linguaClientePL(text(QStringLiteral("Lingua1")));
    const int lingua = parametri().linguaLayout(linguaCliente);
    setText(QStringLiteral("lingua"), QString::number(lingua));
    // The field is input and output at once: the row's own flag goes in, the unit for this run
    // comes out. The colour headings and the rows compare it with "Y", so they depend on this
    // having run first.
    setText(QStringLiteral("lblyarde"), parametri().flagUnita(text(QStringLiteral("lblyarde"))));
    // The compact lists' heading captions; the controls this heading lacks
    // are passed over.
    scriviVociPL(*this, tabellaCompattaPL().caption.testata, codiceLinguaPL(text(QStringLiteral("lingua"))), false);
}

void ActPLLumaro::testataAfterPrint()
{
    // Any date names the copy, 1 January 1900 included. Without a date the
    // heading names nothing: the name the print form gave this list before
    // the run stands (a list not dated yet takes the day of the print
    // there), so its copy is found under the name it was written to.
    if (const auto nome = nomePdfPortale(impostazione(QStringLiteral("Portale"), QStringLiteral("PKL")),
                                         dataListaPL(text(QStringLiteral("flddata"))),
                                         text(QStringLiteral("Field45")), parametri().pdfalt))
        parametri().txtPdfPortale = *nome;
}

// Works on the two fields as they stand at the call, so both must be in the same unit: metres when
// rigaFormat calls it, the printed unit when rigaBeforePrint does. Measured 50.25 with allowance
// 0.75 gives 49.5.
QString ActPLLumaro::nettoRiga() const
{
    // No measured length, no net: never 0 less the allowance.
    const std::optional<Amount> lordi = importoPL(text(QStringLiteral("lbldato7")));
    return lordi ? numeroPL(*lordi - valorePL(text(QStringLiteral("lbldato15")))) : QString();
}

void ActPLLumaro::rigaFormat()
{
    // The garments the piece counts; an empty count adds nothing, and a
    // piece with no count at all has no garments to print (not 0).
    std::optional<Amount> capi;
    // With counts 2, empty and 3 the sum goes from none to 2 and then 5. A stored 0 does count, so
    // a piece with only zeros prints 0 and not a blank.
    for (const char *n : {"p1", "p2", "p3"})
        if (const std::optional<Amount> v = importoPL(text(QString::fromLatin1(n))))
            capi = capi.value_or(Amount()) + *v;
    setText(QStringLiteral("tcapi"), capi ? numeroPL(*capi) : QString());
    // Must come before the conversion below, while measured length and allowance are both still in
    // metres, and before the totals, which read the net back from this field.
    setText(QStringLiteral("lbldato18"), nettoRiga());
    // Yards from each length's metres: the net from the net in metres. A
    // length the piece does not carry has none in yards either.
    if (text(QStringLiteral("lblyarde")) == QLatin1String("Y"))
        for (const char *n : {"lbldato6", "lbldato7", "lbldato15", "lbldato18"})
            if (importoPL(text(QString::fromLatin1(n))))
                setText(QString::fromLatin1(n), yardePL(text(QString::fromLatin1(n))));
    // Read back from the fields after any conversion, so the totals are in the unit the list
    // prints. The allowance is not totalled; it is already taken off the net.
    const char *campi[5] = {"lbldato6", "lbldato7", "lbldato18", "Field335", "tcapi"};
    for (int i = 0; i < 5; ++i)
        if (const std::optional<Amount> v = importoPL(text(QString::fromLatin1(campi[i])))) {
            // The first figure turns none into a number and later ones add to it. A piece without
            // a figure leaves the total as it was.
            m_colore[i] = m_colore[i].value_or(Amount()) + *v;
            m_articolo[i] = m_articolo[i].value_or(Amount()) + *v;
        }
}

void ActPLLumaro::rigaBeforePrint()
{
    setText(QStringLiteral("VarScelta"),
            parametri().spunta(parametri().chkVarSC, LatoForma::RistampaAltrimentiNuova) ? QStringLiteral("SI")
                                                                                          : QStringLiteral("NO"));
    // Worked out again from the fields in the printed unit, and before they are rounded below.
    // With 10.126 and 0.004 the net is 10.122 and prints 10.12; rounding first would give 10.13
    // less 0.00, so 10.13.
    setText(QStringLiteral("lbldato18"), nettoRiga());
    // Halves go to the even digit, so 2.345 becomes 2.34. The totals were added in rigaFormat,
    // before this rounding, and can therefore differ in the last digit from the sum of the printed
    // rows.
    for (const char *n : {"lbldato7", "lbldato15", "lbldato18"})
        if (const std::optional<Amount> v = importoPL(text(QString::fromLatin1(n))))
            setText(QString::fromLatin1(n), numeroPL(v->round(2, Rounding::HalfEven)));
}

// Both arrays are taken by reference with their size, so passing one that does not have five
// entries fails to compile.
void ActPLLumaro::scriviTotali(std::optional<Amount> (&totali)[5], const char *const (&campi)[5])
{
    for (int i = 0; i < 5; ++i) {
        const std::optional<Amount> &t = totali[i];
        // A total of none writes an empty text, which also wipes the figure left by the previous
        // group. The first three are lengths with two decimals, the last two are counts.
        setText(QString::fromLatin1(campi[i]), !t ? QString() : i < 3 ? lumaroTotale(*t) : numeroPL(*t));
        // Without this the next colour or article would go on adding to the finished one. It also
        // means a group's totals can be written only once: a second call would print blanks.
        totali[i] = std::nullopt;
    }
}

} // namespace tz::reports::packinglist
