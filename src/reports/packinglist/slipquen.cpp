#include "slipquen.h"

#include "sezionipl.h"

#include "core/convert.h"
#include "platform/report/format.h"

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

FontSpec quenFont(double corpo, bool grassetto = false)
{
    FontSpec f;
    f.family = QStringLiteral("Tahoma");
    f.size = corpo;
    f.bold = grassetto;
    return f;
}

Label &quenEtichetta(Section &s, const QString &nome, const TwRect &r, const QString &testo, double corpo = 7,
                     bool grassetto = true)
{
    Label &l = s.addLabel(nome, r, testo);
    l.font = quenFont(corpo, grassetto);
    return l;
}

Field &quenCampo(Section &s, const QString &nome, const TwRect &r, const QString &colonna = {},
                 const QString &formato = {}, Align a = Align::Left, double corpo = 7)
{
    Field &f = s.addField(nome, r, colonna, formato);
    f.font = quenFont(corpo);
    f.align = a;
    return f;
}

QString quenFormato(Amount v)
{
    return formatValue(DbValue(v), QStringLiteral("###,##0.00"));
}

// A sum that is not known prints empty.
QString quenFormato(const std::optional<Amount> &v)
{
    return v ? quenFormato(*v) : QString();
}

std::optional<Amount> piuQuen(const std::optional<Amount> &somma, const std::optional<Amount> &v)
{
    return somma && v ? std::optional<Amount>(*somma + *v) : std::nullopt;
}

// A weight added to a sum that has none until a piece was weighed (a
// piece weighed at 0 was weighed).
std::optional<Amount> pesoQuen(const std::optional<Amount> &somma, const std::optional<Amount> &v)
{
    if (!v)
        return somma;
    return somma.value_or(Amount()) + *v;
}

// The columns of the piece line, their captions above it and the totals
// under them (left edge, width).
struct QuenColonna {
    const char *caption, *testoCaption, *campo, *colonna, *formato;
    Tw sinistra, larghezza;
};
const QuenColonna kQuenColonne[] = {
    {"l14", "PIECE N", "lblproggen", "KQ02_NUM_PEZZA", nullptr, 1276, 992},
    {"l15", "MT BRUT", "lbldato6", "KQ02_MT_LORDI", "#,##0.00", 2268, 850},
    {"l16", "MT NET", "lbldato7", nullptr, nullptr, 3118, 851},
    {"l17", "LAIZE TOT.", "lbldato20", "KQ02_alttotril", nullptr, 3969, 1133},
    {"l18", "LAIZE UTILE", "lbldato22", "KQ02_ALTEZZA_P", nullptr, 5102, 1134},
    {"l21", "GROSS KG", "lbldato27", "KQ02_PESO_NETTO", "#,##0.0", 6236, 992},
    {"l22", "LOT", "Field340", "KQ02_BAGNO", nullptr, 7228, 567},
    {"Field369", "CHOIX", "fscelta", "KQ02_SCELTA", nullptr, 7795, 709},
    {"Field370", "COMMENTAIRES", "FldNota", "KQ02_COMMENTO", nullptr, 8504, 4535},
};

constexpr Tw kQuenDestra = 16400; // the rules end inside the frame

} // namespace

ActPLQuen::ActPLQuen()
{
    caption = QStringLiteral("Packing List");
    page.setLandscape(true);
    // The band 100 twips in, so the piece table sits inside the frame
    // drawn 330 twips inside the paper.
    page.leftMargin = 100;
    page.topMargin = 400;
    page.bottomMargin = 400;

    Section &ph = addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 630);
    ph.onBeforePrint = [this] {
        draw::Canvas &c = canvas();
        c.setPenWidth(2);
        const Tw w = page.paperWidth();
        const Tw h = page.paperHeight();
        c.roundRect({330, 330, w - 660, h - 660}, 300, 300);
        c.setFont(draw::FontSpec{QStringLiteral("Tahoma"), 6});
        c.setTextAngle(900);
        c.text({150, 5000, 150, h - 5330}, servizi().piedeStampa);
        c.setTextAngle(0);
    };

    // A work order's pieces in both spellings of its code (the blank an
    // importer leaves after it) are one block: the rows come by the work
    // order they join, its pieces of either spelling mixed by lot and grade.
    addGroupHeader(QStringLiteral("GroupHeader3"), QStringLiteral("KQ02_COD_NUMERO_KQ01"), 0).groupKeyAsCode = true;

    Section &g1 = addGroupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("KQ02_COD_NUMERO_KQ01"), 3255);
    g1.groupKeyAsCode = true;
    g1.add<Picture>(QStringLiteral("Image1"), {283, 60, 3600, 990});
    quenEtichetta(g1, QStringLiteral("lblnr"), {12300, 150, 1900, 300}, QStringLiteral("PK-list nr.:"), 10);
    quenCampo(g1, QStringLiteral("Field45"), {14200, 150, 2200, 300}, QStringLiteral("KQ04_NUMERO"), {}, Align::Left, 10)
        .font.bold = true;
    Shape &riquadro = g1.add<Shape>(QStringLiteral("Shape1"), {283, 1150, 8000, 1700});
    riquadro.type = Shape::Type::Rectangle;
    const struct {
        const char *caption, *testo, *campo, *colonna, *formato;
    } testata[] = {
        {"l1", "FORNISSEUR:", "Field236", "KQ01_CODDES", nullptr},
        {"l2", "ARTICLE:", "Field263", "KQ01_ARTICOLO", nullptr},
        {"l4", "COLORIS:", "Field269", "KQ01_COLORE", nullptr},
        {"l5", "DATE:", "fldDATA", "KQ04_DATA", "dd/mm/yyyy"},
        {"Field322", "DISPO:", "Field321", "KQ01_COD_NUMERO_KQ02", nullptr},
        {"l6", "COMPOSITION:", "Field364", "KQ01_COMPOSIZ", nullptr},
        {"l7", "COMMANDE:", "Field366", "KQ01_ORDINE", nullptr},
    };
    Tw y = 1220;
    for (const auto &r : testata) {
        quenEtichetta(g1, QString::fromLatin1(r.caption), {400, y, 1900, 220}, QString::fromLatin1(r.testo));
        quenCampo(g1, QString::fromLatin1(r.campo), {2300, y, 5900, 220}, QString::fromLatin1(r.colonna),
                  r.formato ? QString::fromLatin1(r.formato) : QString());
        y += 230;
    }
    const Tw capTop = 2950;
    for (const QuenColonna &c : kQuenColonne)
        quenEtichetta(g1, QString::fromLatin1(c.caption), {c.sinistra, capTop, c.larghezza - 30, 250},
                      QString::fromLatin1(c.testoCaption), 6.5);
    quenEtichetta(g1, QStringLiteral("l23"), {13039, capTop, 3300, 250}, QStringLiteral("DEFAUTS"), 6.5);
    g1.addLine(QStringLiteral("LineCaption"), 283, 3230, kQuenDestra, 3230);
    g1.onAfterPrint = [this] { testataAfterPrint(); };

    // A dye lot kept with the blank an importer leaves after it, or in other
    // letters, is the same lot, and a piece saved without one is in the
    // empty lot of the blank ones: one footer with all its pieces, as the
    // rows come ordered by the lot so compared (their bagno; KQ02_BAGNO,
    // where the empty and the missing lot differ, would open one for each).
    addGroupHeader(QStringLiteral("GroupHeader5"), QStringLiteral("bagno"), 0).groupKeyAsCode = true;

    Section &g2 = addGroupHeader(QStringLiteral("GroupHeader2"), QStringLiteral("KQ02_NUM_PEZZA"), 195);
    // A piece stored without a global number shares the empty number with
    // any other such piece: its work order and progressive still name it,
    // so the next one prints its own line and counts in the totals.
    g2.groupKeyAlso = {QStringLiteral("KQ02_COD_NUMERO_KQ01"), QStringLiteral("KQ02_COD_PROG")};
    for (const QuenColonna &c : kQuenColonne)
        quenCampo(g2, QString::fromLatin1(c.campo), {c.sinistra, 0, c.larghezza - 30, 180},
                  c.colonna ? QString::fromLatin1(c.colonna) : QString(), c.formato ? QString::fromLatin1(c.formato) : QString(),
                  c.sinistra >= 2268 && c.sinistra < 7228 ? Align::Right : Align::Left);
    quenCampo(g2, QStringLiteral("lbldato8"), {12000, 0, 600, 180}, QStringLiteral("KQ02_BONIFICO")).visible = false;
    g2.addLine(QStringLiteral("LinePezza"), 283, 190, kQuenDestra, 190);
    g2.onFormat = [this] { rigaPezzaFormat(); };

    // A defect code with the blank an importer leaves after it, or in other
    // letters, is the same code: one line counting all its rows.
    addGroupHeader(QStringLiteral("GroupHeader4"), QStringLiteral("KQ03_DIFETTO_KQ08"), 0).groupKeyAsCode = true;

    Section &det = addSection(SectionKind::Detail, QStringLiteral("Detail"), 0);
    det.canGrow = false;
    det.onFormat = [this] { dettaglioFormat(); };

    Section &f4 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter4"), 210);
    quenCampo(f4, QStringLiteral("lbldatodif"), {12000, 0, 900, 150}, QStringLiteral("KQ03_DIFETTO_KQ08")).visible = false;
    quenCampo(f4, QStringLiteral("lbldatodif6"), {13039, 0, 3000, 150}, QStringLiteral("KQ08_DESC_DIF"), {}, Align::Left, 6);
    quenCampo(f4, QStringLiteral("lbldatodif6f"), {13039, 0, 3000, 150}, QStringLiteral("KQ08_DD_F"), {}, Align::Left, 6);
    quenCampo(f4, QStringLiteral("contad"), {15800, 0, 600, 150}, {}, {}, Align::Right, 6);
    f4.canGrow = false;
    f4.onFormat = [this] { rigaDifettoFormat(); };

    addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter2"), 0);

    Section &f5 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter5"), 975);
    quenEtichetta(f5, QStringLiteral("l28"), {283, 0, 500, 195}, QStringLiteral("Lot:"));
    quenCampo(f5, QStringLiteral("Field350"), {783, 0, 480, 195}, QStringLiteral("KQ02_BAGNO"));
    const struct {
        const char *totale, *blocco;
        Tw sinistra, larghezza;
    } piedeBagno[] = {
        {"btot1", "tb2", 1276, 992}, {"btot2", "tb3", 2268, 850}, {"btot3", "tb4", 3118, 851}, {"btot5", "tb6", 6236, 992}};
    for (const auto &c : piedeBagno) {
        quenCampo(f5, QString::fromLatin1(c.totale), {c.sinistra, 0, c.larghezza - 30, 195}, {}, {}, Align::Right)
            .font.bold = true;
        quenCampo(f5, QString::fromLatin1(c.blocco), {c.sinistra, 200, c.larghezza - 30, 700}, {}, {}, Align::Right);
    }
    quenCampo(f5, QStringLiteral("tb1"), {283, 200, 900, 700});
    f5.addLine(QStringLiteral("LineBagno"), 283, 195, kQuenDestra, 195);
    f5.onFormat = [this] { piedeBagnoFormat(); };

    Section &f1 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), 1275);
    quenEtichetta(f1, QStringLiteral("Field337"), {283, 40, 900, 200}, QStringLiteral("TOT."));
    const struct {
        const char *nome;
        Tw sinistra, larghezza;
    } piedeDispo[] = {{"tot1", 1276, 992}, {"tot2", 2268, 850}, {"tot4", 3118, 851}, {"tot5", 6236, 992}};
    for (const auto &c : piedeDispo)
        quenCampo(f1, QString::fromLatin1(c.nome), {c.sinistra, 40, c.larghezza - 30, 200}, {}, {}, Align::Right)
            .font.bold = true;
    quenCampo(f1, QStringLiteral("tot3"), {12000, 40, 900, 200}).visible = false;
    for (auto [nome, sinistra] : {std::pair{"bcode1", 3000}, {"bcode2", 9500}}) {
        Barcode &b = f1.add<Barcode>(QString::fromLatin1(nome), {Tw(sinistra), 400, 5000, 700});
        b.visible = false;
    }
    f1.addLine(QStringLiteral("LineDispo"), 283, 20, kQuenDestra, 20);
    f1.canGrow = false;
    f1.onFormat = [this] { piedeDispoFormat(); };
    f1.onBeforePrint = [this] { piedeDispoBeforePrint(); };

    Section &f3 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter3"), 285);
    quenEtichetta(f3, QStringLiteral("Field338"), {283, 40, 900, 200}, QStringLiteral("NOTE:"));
    quenCampo(f3, QStringLiteral("Field339"), {1276, 40, 15100, 200}, QStringLiteral("KQ01_NOTEPL"));
    f3.onFormat = [this, &f3] {
        // "Note" of the hide frame on the tab in front takes no room.
        if (parametri().nascondi(26, LatoForma::RistampaAltrimentiNuova)) {
            f3.height = 0;
            f3.canGrow = false;
            f3.visible = false;
        }
    };

    Section &pf = addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), 765);
    quenEtichetta(pf, QStringLiteral("lblPage"), {14300, 250, 700, 240}, QStringLiteral("PAG."));
    quenCampo(pf, QStringLiteral("txtPage"), {15000, 250, 500, 240}, {}, {}, Align::Right);
    quenEtichetta(pf, QStringLiteral("lblOf"), {15500, 250, 200, 240}, QStringLiteral("/"), 7, false);
    quenCampo(pf, QStringLiteral("txtPages"), {15700, 250, 500, 240}).summary = Summary::PageCount;
    pf.onFormat = [this] {
        ++m_numpag;
        setText(QStringLiteral("txtPage"), QStringLiteral(" ") + QString::number(m_numpag));
    };
    onReportStart = [this] {
        // The firm's logo of the program folder.
        get<Picture>(QStringLiteral("Image1")).load(servizi().cartellaProgramma + QStringLiteral("/pendraso2.jpg"));
    };
}

bool ActPLQuen::sceltaNascosta() const
{
    // "Scelta" of the hide frame on the tab in front: the twin on the
    // reprint tab, the new-list box on the others.
    return parametri().nascondi(1, LatoForma::RistampaAltrimentiNuova);
}

void ActPLQuen::testataAfterPrint()
{
    const QDate data = dataListaPL(text(QStringLiteral("fldDATA")));
    if (!data.isValid())
        return;
    if (const auto nome = nomePdfPortale(impostazione(QStringLiteral("Portale"), QStringLiteral("PKL")), data,
                                         text(QStringLiteral("Field45")).trimmed(), parametri().pdfalt))
        parametri().txtPdfPortale = *nome;
}

void ActPLQuen::rigaPezzaFormat()
{
    m_pezzaDaContare = true;
    // A piece without a grade has none to show: -1 is no grade.
    const std::optional<Amount> scelta = importoPL(text(QStringLiteral("fscelta")));
    setText(QStringLiteral("fscelta"), scelta ? NullInTesto(DbValue(*scelta - Amount(1))) : QString());
    // The grade hidden on the piece line itself, from its first piece on.
    get(QStringLiteral("fscelta")).visible = !sceltaNascosta();
    // A piece without a gross length has no net length either: its
    // allowance taken off nothing would print a negative length.
    const std::optional<Amount> lordi = importoPL(text(QStringLiteral("lbldato6")));
    setText(QStringLiteral("lbldato7"),
            quenFormato(lordi ? std::optional<Amount>(*lordi - valorePL(text(QStringLiteral("lbldato8")))) : std::nullopt));
}

void ActPLQuen::dettaglioFormat()
{
    sectionNamed(QStringLiteral("Detail")).height = 0;
    ++m_rcontadquen;
    // The piece's first row counts it, whatever its number shows: two
    // pieces without one are two pieces.
    if (!m_pezzaDaContare)
        return; // a further defect row of a piece already counted
    m_pezzaDaContare = false;
    const std::optional<Amount> lordi = importoPL(text(QStringLiteral("lbldato6")));
    const std::optional<Amount> netti = importoPL(text(QStringLiteral("lbldato7")));
    const std::optional<Amount> peso = importoPL(text(QStringLiteral("lbldato27")));
    m_contapezze = m_contapezze + Amount(1);
    m_totmtdic = piuQuen(m_totmtdic, lordi);
    m_totbon = m_totbon + valorePL(text(QStringLiteral("lbldato8")));
    m_totpeso = pesoQuen(m_totpeso, peso);
    auto aggiungi = [&](SommePL &s) {
        s.pezze = s.pezze + Amount(1);
        s.lordi = piuQuen(s.lordi, lordi);
        s.netti = piuQuen(s.netti, netti);
        s.peso = pesoQuen(s.peso, peso);
    };
    aggiungi(m_bagno);
    const QString scelta = text(QStringLiteral("fscelta")).trimmed();
    for (int i = 0; i < 3; ++i)
        if (scelta == QString::number(i))
            aggiungi(m_scelte[size_t(i)]);
}

void ActPLQuen::rigaDifettoFormat()
{
    // The French description when the code has one, else the Italian.
    const bool francese = !text(QStringLiteral("lbldatodif6f")).trimmed().isEmpty();
    const bool difetto = !text(QStringLiteral("lbldatodif")).trimmed().isEmpty();
    get(QStringLiteral("contad")).visible = difetto;
    sectionNamed(QStringLiteral("GroupFooter4")).height = difetto ? 150 : 0;
    get(QStringLiteral("lbldatodif6")).visible = difetto && !francese;
    get(QStringLiteral("lbldatodif6f")).visible = difetto && francese;
    setText(QStringLiteral("contad"), QString::number(m_rcontadquen));
    m_rcontadquen = 0;
}

void ActPLQuen::piedeBagnoFormat()
{
    Section &s = sectionNamed(QStringLiteral("GroupFooter5"));
    if (sceltaNascosta()) {
        s.height = 200;
        s.canGrow = false;
        for (const char *n : {"tb1", "tb2", "tb3", "tb4", "tb6"})
            get(QString::fromLatin1(n)).visible = false;
    }
    setText(QStringLiteral("btot1"), NullInTesto(DbValue(m_bagno.pezze)) + QStringLiteral(" "));
    setText(QStringLiteral("btot2"), quenFormato(m_bagno.lordi));
    setText(QStringLiteral("btot3"), quenFormato(m_bagno.netti));
    // A line without pieces weighs 0; pieces none of which was weighed, nothing.
    const auto pesoRiga = [](const SommePL &g) { return quenFormato(g.pezze == Amount() ? Amount() : g.peso); };
    setText(QStringLiteral("btot5"), pesoRiga(m_bagno));
    QStringList pezze, lordi, netti, peso;
    for (const SommePL &g : m_scelte) {
        pezze << NullInTesto(DbValue(g.pezze));
        lordi << quenFormato(g.lordi);
        netti << quenFormato(g.netti);
        peso << pesoRiga(g);
    }
    const QString cr(QChar(13));
    setText(QStringLiteral("tb1"), QStringLiteral("C0") + cr + QStringLiteral("C1") + cr + QStringLiteral("C2"));
    setText(QStringLiteral("tb2"), pezze.join(cr));
    setText(QStringLiteral("tb3"), lordi.join(cr));
    setText(QStringLiteral("tb4"), netti.join(cr));
    setText(QStringLiteral("tb6"), peso.join(cr));
    m_bagno = {};
    m_scelte = {};
}

void ActPLQuen::piedeDispoFormat()
{
    setText(QStringLiteral("tot1"), NullInTesto(DbValue(m_contapezze)) + QStringLiteral(" "));
    setText(QStringLiteral("tot2"), quenFormato(m_totmtdic));
    setText(QStringLiteral("tot3"), quenFormato(m_totbon));
    setText(QStringLiteral("tot4"),
            quenFormato(m_totmtdic ? std::optional<Amount>(valorePL(text(QStringLiteral("tot2"))) -
                                                           valorePL(text(QStringLiteral("tot3"))))
                                   : std::nullopt));
    setText(QStringLiteral("tot5"), quenFormato(m_totpeso));
    m_contapezze = m_totbon = Amount();
    m_totmtdic = Amount();
    m_totpeso.reset();
}

void ActPLQuen::piedeDispoBeforePrint()
{
    // An unreadable list date leaves the barcode as it was. A list without
    // a definitive number (none, or "0") has no code: seven zeros would be
    // every such list of the year to the handhelds that read it.
    const QDate data = dataListaPL(text(QStringLiteral("fldDATA")));
    if (data.isValid()) {
        const QString codice = testoCodiceBarrePL(data, text(QStringLiteral("Field45")), SenzaNumeroPL::NessunCodice);
        setText(QStringLiteral("bcode1"), codice);
        setText(QStringLiteral("bcode2"), text(QStringLiteral("bcode1")));
    }
    const bool richiesto = impostazione(QStringLiteral("Varie"), QStringLiteral("BCBolla")) == u"s";
    const bool barre = richiesto && !text(QStringLiteral("bcode1")).isEmpty() &&
                       controlloCodiceBarre().ammette(*this, text(QStringLiteral("Field45")));
    get(QStringLiteral("bcode1")).visible = barre;
    get(QStringLiteral("bcode2")).visible = barre;
    sectionNamed(QStringLiteral("GroupFooter1")).height = barre ? 1275 : 275;
}

} // namespace tz::reports::packinglist
