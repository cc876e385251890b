#include "statprod1.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "reports/lists/cornice.h"

#include <QColor>

namespace tz::stats {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

constexpr Tw kProd1Larghezza = 10900;
const QColor kProd1Grigio{0xE0, 0xE0, 0xE0};
const QColor kProd1Bordo{0x80, 0x80, 0x80};

// The columns of the article, operator and period rows: left edge and the
// width up to the next column, with the heading of the customer band.
struct Prod1Colonna {
    const char16_t *intestazione;
    const char16_t *nomeIntestazione;
    Tw x, w;
};

constexpr Prod1Colonna kProd1Colonne[] = {
    {u"Disposiz.", u"Label1", 142, 1500},
    {u"Articolo", u"Label2", 1701, 1780},
    {u"Composizione", u"Label6", 3543, 2070},
    {u"N.Pezze", u"Label7", 5669, 800},
    {u"Mt. Visit.", u"Label8", 6520, 1080},
    {u"Importo", u"lblImporto", 7654, 620}, // the caption needs 596, clear of "N.Dif."
    {u"N.Dif.", u"Label9", 8291, 520},
    {u"Minuti", u"Label10", 8858, 730},
    {u"Mt/Min.", u"Label11", 9638, 1200},
};
enum Prod1Col { kDispo, kArticolo, kComposizione, kPezze, kMetri, kImporto, kDifetti, kMinuti, kMtMin };

Field &prod1Campo(Section &s, const QString &nome, Prod1Col c, Tw y, const QString &dato = {},
                  const QString &formato = {})
{
    const Prod1Colonna &col = kProd1Colonne[c];
    Field &f = s.addField(nome, {col.x, y, col.w, 200}, dato, formato);
    f.font = FontSpec{u"Arial"_s, 8};
    f.wordWrap = false;
    if (c >= kPezze)
        f.align = Align::Right;
    return f;
}

Label &prod1Etichetta(Section &s, const QString &nome, const TwRect &r, const QString &testo, bool grassetto = false)
{
    Label &l = s.addLabel(nome, r, testo);
    l.font = FontSpec{u"Arial"_s, 8};
    l.font.bold = grassetto;
    l.wordWrap = false;
    return l;
}

Shape &prod1Riquadro(Section &s, const QString &nome, const TwRect &r, bool bordo)
{
    Shape &b = s.add<Shape>(nome, r);
    b.backColor = kProd1Grigio;
    b.foreColor = kProd1Bordo;
    if (!bordo)
        b.lineStyle = Qt::NoPen;
    return b;
}

// The sum of the gross metres over a group, printed with one decimal; a
// group none of whose pieces was measured prints empty, not 0,0.
Field &prod1Metri(Section &s, const QString &nome, Tw y, const QString &gruppo)
{
    Field &f = prod1Campo(s, nome, kMetri, y, u"KQ02_MT_LORDI"_s, u"#,##0.0"_s);
    f.summary = Summary::Sum;
    f.summaryGroup = gruppo;
    f.emptyWithoutNumbers = true;
    return f;
}

QString prod1Intero(int64_t n, const QString &formato)
{
    return formatValue(DbValue(static_cast<long long>(n)), formato);
}

} // namespace

ActTZStatPROD1::ActTZStatPROD1(Profilo profilo) : m_riepilogo(profilo == Profilo::Riepilogo)
{
    if (m_riepilogo)
        costruisciRiepilogo();
    else
        costruisciArticolo();
}

void ActTZStatPROD1::costruisciArticolo()
{
    caption = u"Produzione Operatore Macchina Articolo"_s;
    page.leftMargin = 500;
    page.rightMargin = 500;
    page.topMargin = 600;
    page.bottomMargin = 600;
    page.printWidth = kProd1Larghezza;

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 675);
    Label &titolo = ph.addLabel(u"lblTitolo"_s, {0, 100, kProd1Larghezza, 350}, caption);
    titolo.font = FontSpec{u"Arial"_s, 12};
    titolo.align = Align::Center;
    ph.addLine(u"Line1"_s, 0, 496, kProd1Larghezza, 496);
    ph.onFormat = [this] { decoraPagina(); };

    // The period row closes the whole run: the pieces come by operator
    // first, so a year group would close wherever the working year changes
    // and its rows would count some figures from the first row only.
    addGroupHeader(u"GroupHeaderANNO"_s, QString(), 0);
    addGroupHeader(u"GroupHeaderOPERATORE"_s, u"Operatore"_s, 0);

    Section &macchina = addGroupHeader(u"GroupHeaderMacchina"_s, u"KQ02_MACCHINA"_s, 450);
    prod1Riquadro(macchina, u"Shape1"_s, {0, 30, kProd1Larghezza, 390}, true);
    prod1Etichetta(macchina, u"Label3"_s, {142, 120, 900, 220}, u"Operatore:"_s);
    macchina.addField(u"Operatore"_s, {1100, 120, 2800, 220}, u"Operatore"_s).font = FontSpec{u"Arial"_s, 8, true};
    prod1Etichetta(macchina, u"Label4"_s, {4100, 120, 900, 220}, u"Macchina:"_s);
    macchina.addField(u"KQ02_MACCHINA"_s, {5000, 120, 2800, 220}, u"KQ02_MACCHINA"_s).font =
        FontSpec{u"Arial"_s, 8, true};
    macchina.onFormat = [this] { m_pezziArticolo = 0; };

    Section &cliente = addGroupHeader(u"GroupCliente"_s, u"KQ01_CLIENTE"_s, 765);
    // A customer code an importer left with a blank after it is the same
    // customer: one band, not a second one for part of its work orders.
    cliente.groupKeyAsCode = true;
    prod1Riquadro(cliente, u"Shape2"_s, {0, 30, kProd1Larghezza, 330}, true);
    prod1Etichetta(cliente, u"Label5"_s, {142, 90, 800, 220}, u"Cliente:"_s);
    Field &codCliente = cliente.addField(u"KQ01_CLIENTE"_s, {950, 90, 800, 220}, u"KQ01_CLIENTE"_s);
    codCliente.font = FontSpec{u"Arial"_s, 8, true};
    codCliente.align = Align::Right;
    cliente.addField(u"CG16_RAGSOANAG"_s, {1900, 90, 6000, 220}, u"CG16_RAGSOANAG"_s).font =
        FontSpec{u"Arial"_s, 8, true};
    for (const Prod1Colonna &c : kProd1Colonne) {
        Label &l = prod1Etichetta(cliente, QString::fromUtf16(c.nomeIntestazione), {c.x, 450, c.w, 220},
                                  QString::fromUtf16(c.intestazione), true);
        if (&c >= &kProd1Colonne[kPezze])
            l.align = Align::Right;
    }
    cliente.addLine(u"Line2"_s, 0, 700, kProd1Larghezza, 700);
    cliente.onFormat = [this] {
        const bool prezzi = prezziMostrati();
        get(u"lblImporto"_s).visible = prezzi;
        if (prezzi)
            setText(u"Label6"_s, u"Cliente"_s);
    };

    addGroupHeader(u"GroupHeaderDispo"_s, u"KQ01_COD_NUMERO_KQ02"_s, 0);
    addGroupHeader(u"GroupHeaderArticolo"_s, u"KQ01_ARTICOLO"_s, 0);

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 0);
    for (const QString &c : {u"KQ02_TEMPO_LAV"_s, u"KQ02_TEMPO_NET"_s, u"KQ01_DATA"_s, u"KQ01_DISEGNO"_s,
                             u"KQ01_VARIANTE"_s, u"KQ02_COD_PROG"_s})
        det.addField(c, {0, 0, 1000, 200}, c).visible = false;
    det.onFormat = [this] { dettaglio(); };

    Section &art = addSection(SectionKind::GroupFooter, u"GroupFooterArticolo"_s, 210);
    prod1Campo(art, u"KQ01_COD_NUMERO_KQ02"_s, kDispo, 0, u"KQ01_COD_NUMERO_KQ02"_s);
    prod1Campo(art, u"KQ01_ARTICOLO"_s, kArticolo, 0, u"KQ01_ARTICOLO"_s);
    prod1Campo(art, u"KQ01_COMPOSIZ"_s, kComposizione, 0, u"KQ01_COMPOSIZ"_s);
    prod1Campo(art, u"lblNumPezze"_s, kPezze, 0);
    prod1Metri(art, u"TotaleMetri"_s, 0, u"GroupHeaderArticolo"_s);
    prod1Campo(art, u"TOTALEIMP"_s, kImporto, 0, {}, u"##,##0.00"_s).visible = false;
    prod1Campo(art, u"KQ02_N_DIFETTI"_s, kDifetti, 0, u"KQ02_N_DIFETTI"_s);
    prod1Campo(art, u"lblTotMIN"_s, kMinuti, 0);
    prod1Campo(art, u"lblTotMtMIN"_s, kMtMin, 0);
    art.onFormat = [this] { rigaArticolo(); };

    addSection(SectionKind::GroupFooter, u"GroupFooterDispo"_s, 15);
    Section &fineCliente = addSection(SectionKind::GroupFooter, u"GroupFooterCliente"_s, 180);
    prod1Riquadro(fineCliente, u"Shape3"_s, {0, 50, kProd1Larghezza, 71}, false);
    addSection(SectionKind::GroupFooter, u"GroupFooterMacchina"_s, 165);

    Section &op = addSection(SectionKind::GroupFooter, u"GroupFooterOPERATORE"_s, 465);
    op.addLine(u"Line3"_s, 0, 60, kProd1Larghezza, 60);
    // The caption needs 1280 twips in bold; the operator's code after it.
    prod1Etichetta(op, u"Label12"_s, {2409, 150, 1300, 220}, u"Totale Operatore"_s, true);
    op.addField(u"KQ02_OPERATORE_KQ06"_s, {3720, 150, 1865, 220}, u"KQ02_OPERATORE_KQ06"_s).font =
        FontSpec{u"Arial"_s, 8, true};
    prod1Campo(op, u"lblNumpezze2"_s, kPezze, 150);
    prod1Metri(op, u"TotaleMetriOp"_s, 150, u"GroupHeaderOPERATORE"_s);
    prod1Campo(op, u"TotOP"_s, kImporto, 150, {}, u"###,##0.00"_s).visible = false;
    prod1Campo(op, u"lblDifettiOp"_s, kDifetti, 150);
    prod1Campo(op, u"lblTotGenMin"_s, kMinuti, 150);
    prod1Campo(op, u"lblTotMtMINop"_s, kMtMin, 150);
    op.onFormat = [this] { rigaOperatore(); };

    Section &anno = addSection(SectionKind::GroupFooter, u"GroupFooterAnno"_s, 585);
    anno.addLine(u"Line4"_s, 0, 60, kProd1Larghezza, 60);
    prod1Etichetta(anno, u"Label13"_s, {2409, 200, 2900, 220}, u"Totale Complessivo Periodo"_s, true);
    prod1Campo(anno, u"lblpezzetot"_s, kPezze, 200);
    prod1Metri(anno, u"TotaleMetriTot"_s, 200, u"GroupHeaderANNO"_s);
    prod1Campo(anno, u"TotTOT"_s, kImporto, 200, {}, u"###,##0.00"_s).visible = false;
    prod1Campo(anno, u"lblDifettiTot"_s, kDifetti, 200);
    prod1Campo(anno, u"lbltotmintot"_s, kMinuti, 200);
    anno.onFormat = [this] { rigaPeriodo(); };

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 540);
    reports::aggiungiPiePaginaElenco(pf, 0, kProd1Larghezza);
}

void ActTZStatPROD1::costruisciRiepilogo()
{
    caption = u"Riepilogo Produzione Operatore Macchina Articolo"_s;
    marginiStatistica(*this);
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1065);
    titoloStatistica(ph, caption, true);
    struct Colonna {
        const char16_t *nome, *testo;
        Tw x, w;
    };
    constexpr Colonna intestazioni[] = {{u"Label1", u"Operatore", 142, 2000}, {u"Label2", u"Cliente", 2268, 4400},
                                        {u"Label7", u"N.Pezze", 6803, 790},   {u"Label8", u"Mt. Visit.", 7654, 1357},
                                        {u"Label9", u"N.Dif.", 9071, 650},    {u"Label10", u"Minuti", 9780, 1100}};
    for (const Colonna &c : intestazioni) {
        Label &l = intestazioneStatistica(ph, QString::fromUtf16(c.nome), c.x, c.w, QString::fromUtf16(c.testo));
        if (c.x > 6000)
            l.align = Align::Right;
    }
    ph.onFormat = [this] { decoraPagina(); };

    auto numero = [](Section &s, const QString &nome, const Colonna &c, Tw y, const QString &dato = {},
                     const QString &formato = {}) -> Field & {
        Field &f = s.addField(nome, {c.x, y, c.w, 200}, dato, formato);
        f.font = FontSpec{u"Arial"_s, 8};
        f.wordWrap = false;
        f.align = Align::Right;
        return f;
    };
    auto metri = [&](Section &s, const QString &nome, Tw y, const QString &gruppo) -> Field & {
        Field &f = numero(s, nome, intestazioni[3], y, u"KQ02_MT_LORDI"_s, u"#,##0.0"_s);
        f.summary = Summary::Sum;
        f.summaryGroup = gruppo;
        f.emptyWithoutNumbers = true;
        return f;
    };

    addGroupHeader(u"GroupHeaderANNO"_s, QString(), 0);
    addGroupHeader(u"GroupHeaderOPERATORE"_s, u"Operatore"_s, 0);
    Section &macchina = addGroupHeader(u"GroupHeaderMacchina"_s, u"KQ02_MACCHINA"_s, 0);
    macchina.onFormat = [this] { m_pezziArticolo = 0; };
    // One customer line whatever blank an importer left after its code.
    addGroupHeader(u"GroupCliente"_s, u"KQ01_CLIENTE"_s, 45).groupKeyAsCode = true;
    addGroupHeader(u"GroupHeaderDispo"_s, u"KQ01_COD_NUMERO_KQ02"_s, 15);
    addGroupHeader(u"GroupHeaderArticolo"_s, u"KQ01_ARTICOLO"_s, 0);

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 0);
    for (const QString &c : {u"KQ02_TEMPO_LAV"_s, u"KQ02_TEMPO_NET"_s, u"KQ01_DATA"_s, u"KQ01_DISEGNO"_s,
                             u"KQ01_VARIANTE"_s, u"KQ02_COD_PROG"_s})
        det.addField(c, {0, 0, 1000, 200}, c).visible = false;
    det.onFormat = [this] { dettaglio(); };

    Section &art = addSection(SectionKind::GroupFooter, u"GroupFooterArticolo"_s, 0);
    for (const QString &c : {u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_ARTICOLO"_s, u"KQ01_COMPOSIZ"_s})
        art.addField(c, {0, 0, 1000, 200}, c).visible = false;
    art.onFormat = [this] { rigaArticolo(); };
    addSection(SectionKind::GroupFooter, u"GroupFooterDispo"_s, 15);

    Section &cli = addSection(SectionKind::GroupFooter, u"GroupFooterCliente"_s, 300);
    cli.addField(u"KQ02_OPERATORE_KQ06"_s, {324, 30, 1900, 200}, u"KQ02_OPERATORE_KQ06"_s).font =
        FontSpec{u"Arial"_s, 8};
    cli.addField(u"CG16_RAGSOANAG"_s, {2268, 30, 4400, 200}, u"CG16_RAGSOANAG"_s).font = FontSpec{u"Arial"_s, 8};
    metri(cli, u"TotaleMetriCli"_s, 30, u"GroupCliente"_s);
    cli.addLine(u"Line2"_s, 0, 270, kLarghezzaStatistica, 270);
    addSection(SectionKind::GroupFooter, u"GroupFooterMacchina"_s, 0);

    Section &op = addSection(SectionKind::GroupFooter, u"GroupFooterOPERATORE"_s, 435);
    op.addField(u"KQ02_OPERATORE_KQ06b"_s, {324, 60, 1900, 220}, u"KQ02_OPERATORE_KQ06"_s).font =
        FontSpec{u"Arial"_s, 8, true};
    prod1Etichetta(op, u"Label12"_s, {4697, 60, 900, 220}, u"Totale:"_s, true);
    numero(op, u"lblNumpezze2"_s, intestazioni[2], 60);
    metri(op, u"TotaleMetriOp"_s, 60, u"GroupHeaderOPERATORE"_s);
    numero(op, u"lblDifettiOp"_s, intestazioni[4], 60);
    numero(op, u"lblTotGenMin"_s, intestazioni[5], 60);
    op.addLine(u"Line3"_s, 0, 360, kLarghezzaStatistica, 360);
    op.onFormat = [this] { rigaOperatore(); };

    Section &anno = addSection(SectionKind::GroupFooter, u"GroupFooterAnno"_s, 425);
    anno.addLine(u"Line4"_s, 0, 40, kLarghezzaStatistica, 40);
    prod1Etichetta(anno, u"Label13"_s, {2268, 120, 2900, 220}, u"Totale Complessivo Periodo"_s, true);
    numero(anno, u"lblpezzetot"_s, intestazioni[2], 120);
    metri(anno, u"TotaleMetriTot"_s, 120, u"GroupHeaderANNO"_s).font.size = 7;
    numero(anno, u"lblDifettiTot"_s, intestazioni[4], 120).font.size = 7;
    numero(anno, u"lbltotmintot"_s, intestazioni[5], 120);
    anno.onFormat = [this] { rigaPeriodo(); };

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 540);
    reports::aggiungiPiePaginaElenco(pf, 0, kLarghezzaStatistica);
}

int64_t ActTZStatPROD1::difettiDellaRiga() const
{
    int64_t n = 0;
    for (const QString &c : {u"KQ02_NUMDIFP"_s, u"KQ02_NUMDIFM"_s, u"KQ02_NUMDIFG"_s, u"KQ02_NUMDIFS"_s})
        n += NullInValuta(value(c)).toInteger();
    return n;
}

void ActTZStatPROD1::dettaglio()
{
    ++m_pezziArticolo;
    ++m_pezziOperatore;
    ++m_pezziTotali;
    const QString campo = parametri.tempoGlobale ? u"KQ02_TEMPO_LAV"_s : u"KQ02_TEMPO_NET"_s;
    // A time that is no number counts 0 seconds; the piece still counts.
    const int64_t secondi = NullInValuta(DbValue(text(campo))).toInteger(Rounding::Floor);
    m_secondiArticolo += secondi;
    m_secondiTotali += secondi;
    const int64_t difetti = difettiDellaRiga();
    m_difettiArticolo += difetti;
    m_difettiOperatore += difetti;
    m_difettiTotali += difetti;
}

void ActTZStatPROD1::rigaArticolo()
{
    if (m_riepilogo) {
        // Nothing printed: the row's seconds go to the operator.
        m_secondiOperatore += m_secondiArticolo;
        m_secondiArticolo = 0;
        m_pezziArticolo = 0;
        m_difettiArticolo = 0;
        return;
    }
    const bool prezzi = prezziMostrati();
    get(u"TOTALEIMP"_s).visible = prezzi;
    if (prezzi)
        setText(u"KQ01_COMPOSIZ"_s, text(u"CG16_RAGSOANAG"_s));

    const Amount minuti = secondiInMinuti(m_secondiArticolo, 0);
    setText(u"lblTotMIN"_s, QString::number(minuti.toInteger()));
    setText(u"KQ02_N_DIFETTI"_s, prod1Intero(m_difettiArticolo, u"###,##0"_s));
    m_difettiArticolo = 0;
    const Amount metri = numeroStampato(text(u"TotaleMetri"_s));
    setText(u"lblTotMtMIN"_s, metriAlMinuto(metri, minuti));
    m_secondiOperatore += m_secondiArticolo;
    m_secondiArticolo = 0;
    setText(u"lblNumPezze"_s, QString::number(m_pezziArticolo));
    m_pezziArticolo = 0;

    // No metre measured in the row: no value either, rather than 0,00.
    if (text(u"TotaleMetri"_s).isEmpty()) {
        setText(u"TOTALEIMP"_s, QString());
        return;
    }
    const Amount valore = metri * NullInValuta(value(u"KQ01_PREZZO"_s));
    setText(u"TOTALEIMP"_s, formatValue(DbValue(valore), u"##,##0.00"_s));
    m_valoreOperatore += valore;
    m_valoreTotale += valore;
    m_valoreMisuratoOperatore = m_valoreMisuratoTotale = true;
}

void ActTZStatPROD1::rigaOperatore()
{
    // The summary rounds the operator's minutes to whole ones first.
    setText(u"lblTotGenMin"_s, formatValue(DbValue(secondiInMinuti(m_secondiOperatore, m_riepilogo ? 0 : 2)),
                                           u"##,##0"_s));
    setText(u"lblNumpezze2"_s, QString::number(m_pezziOperatore));
    setText(u"lblDifettiOp"_s, prod1Intero(m_difettiOperatore, u"###,##0"_s));
    if (m_riepilogo) {
        m_secondiOperatore = 0;
        m_pezziOperatore = 0;
        m_difettiOperatore = 0;
        return;
    }
    const bool prezzi = prezziMostrati();
    get(u"TotOP"_s).visible = prezzi;
    if (prezzi)
        setText(u"TotOP"_s, m_valoreMisuratoOperatore
                                ? formatValue(DbValue(m_valoreOperatore), u"###,##0.00"_s)
                                : QString());
    // The division takes the minutes as printed, whole.
    setText(u"lblTotMtMINop"_s, metriAlMinuto(numeroStampato(text(u"TotaleMetriOp"_s)),
                                              numeroStampato(text(u"lblTotGenMin"_s))));
    m_valoreOperatore = Amount();
    m_valoreMisuratoOperatore = false;
    m_secondiOperatore = 0;
    m_pezziOperatore = 0;
    m_difettiOperatore = 0;
}

void ActTZStatPROD1::rigaPeriodo()
{
    if (!m_riepilogo) {
        const bool prezzi = prezziMostrati();
        get(u"TotTOT"_s).visible = prezzi;
        if (prezzi)
            setText(u"TotTOT"_s, m_valoreMisuratoTotale ? formatValue(DbValue(m_valoreTotale), u"###,##0.00"_s)
                                                        : QString());
    }
    setText(u"lblDifettiTot"_s, prod1Intero(m_difettiTotali, u"###,##0"_s));
    setText(u"lblpezzetot"_s, QString::number(m_pezziTotali));
    setText(u"lbltotmintot"_s, formatValue(DbValue(secondiInMinuti(m_secondiTotali, 2)), u"##,##0"_s));
}

void registerStatProd1()
{
    FormRegistry &r = FormRegistry::instance();
    r.registerLayout(u"actTZStat_PROD1"_s, [] { return std::make_unique<ActTZStatPROD1>(); });
    r.registerLayout(u"actTZStat_PROD2"_s,
                     [] { return std::make_unique<ActTZStatPROD1>(ActTZStatPROD1::Profilo::Riepilogo); });
}

} // namespace tz::stats
