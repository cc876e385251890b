#include "liste3etichette.h"

#include "cornice.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/canvas/textlayout.h"
#include "platform/regional.h"
#include "platform/report/rows.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

constexpr Tw kControlloAltezzaBox = 10772;
const FontSpec controlloCarattere{u"Arial"_s, 9};

struct ControlloColonna {
    const char16_t *didascalia, *nomeDidascalia, *box;
    Tw left, width;
};
constexpr std::array<ControlloColonna, 3> kControlloColonne{{
    {u"Pezze residue", u"fldResidue", u"txtlista", 142, 2693},
    {u"Pezze trovate", u"fldTrovate", u"txtlista2", 2976, 3402},
    {u"Pezze estranee", u"fldEstranee", u"txtlista3", 6803, 1984},
}};

// The entries of a box's text, each ended by a carriage return (a text
// written with line feeds reads the same); the last one may lack it.
QStringList controlloVoci(const QString &testo)
{
    QString t = testo;
    t.replace(u"\r\n"_s, u"\r"_s).replace(u'\n', u'\r');
    QStringList voci = t.split(u'\r');
    if (!voci.isEmpty() && voci.constLast().isEmpty())
        voci.removeLast();
    return voci;
}

// The entries split into pages of the box: as many as fit its height, each
// taking the lines it wraps to.
std::vector<QStringList> controlloPagine(const QStringList &voci, Tw larghezza)
{
    std::vector<QStringList> pagine(1);
    double usato = 0;
    for (const QString &v : voci) {
        const double h = draw::layoutText(v.isEmpty() ? u" "_s : v, controlloCarattere, larghezza, true).height();
        if (!pagine.back().isEmpty() && usato + h > kControlloAltezzaBox) {
            pagine.emplace_back();
            usato = 0;
        }
        pagine.back().append(v);
        usato += h;
    }
    return pagine;
}

} // namespace

ActControlloPL::ActControlloPL()
{
    caption = u"Controllo PL"_s;
    page.leftMargin = 1000;
    page.bottomMargin = 500;
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 1200);
    Label &titolo = ph.addLabel(u"lbltitolo"_s, {142, 600, 8645, 400}, u"Tabella dei difetti "_s);
    titolo.font = FontSpec{u"Arial"_s, 14, true};
    titolo.wordWrap = false;
    ph.addLine(u"LineTitolo"_s, 142, 1050, 8787, 1050);
    ph.onFormat = [this] { disegnaCornice(*this, testoPiedeStampa()); };

    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 11200);
    for (const ControlloColonna &c : kControlloColonne) {
        Field &f = det.addField(QString::fromUtf16(c.nomeDidascalia), {c.left, 60, c.width, 260});
        f.setText(QString::fromUtf16(c.didascalia));
        f.font = FontSpec{u"Arial"_s, 9, true};
        RichText &box = det.add<RichText>(QString::fromUtf16(c.box), {c.left, 360, c.width, kControlloAltezzaBox});
        box.font = controlloCarattere;
        box.canGrow = false;
    }
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 0);

    // No query: the rows are the pages the longest list needs, made here
    // from the boxes' texts; the band prints once a page, each box with the
    // entries of that page (a list is never cut).
    dataControl.source = u"pagine delle liste"_s;
    auto pagine = std::make_shared<std::array<std::vector<QStringList>, 3>>();
    env.openRows = [this, pagine](const DataControl &) {
        size_t n = 1;
        for (size_t i = 0; i < kControlloColonne.size(); ++i) {
            const ControlloColonna &c = kControlloColonne[i];
            (*pagine)[i] = controlloPagine(controlloVoci(text(QString::fromUtf16(c.box))), c.width);
            n = std::max(n, (*pagine)[i].size());
        }
        std::vector<std::vector<DbValue>> righe;
        for (size_t p = 0; p < n; ++p)
            righe.push_back({DbValue(int(p))});
        return memoryRows({u"Pagina"_s}, std::move(righe));
    };
    det.onFormat = [this, pagine] {
        const size_t p = size_t(value(u"Pagina"_s).integer());
        for (size_t i = 0; i < kControlloColonne.size(); ++i) {
            const std::vector<QStringList> &pp = (*pagine)[i];
            QString testo;
            if (p < pp.size())
                for (const QString &v : pp[p])
                    testo += v + u'\r';
            setText(QString::fromUtf16(kControlloColonne[i].box), testo);
        }
    };
}

void ActControlloPL::riempi(const QString &numeroPL, const QStringList &residue, const QStringList &trovate,
                            const QStringList &estranee)
{
    setText(u"lbltitolo"_s, u"Riepilogo verifica PL: "_s + numeroPL);
    const QStringList *liste[] = {&residue, &trovate, &estranee};
    for (size_t i = 0; i < kControlloColonne.size(); ++i) {
        RichText &box = get<RichText>(QString::fromUtf16(kControlloColonne[i].box));
        for (const QString &v : *liste[i])
            box.insertPlain(v + u'\r');
    }
}

QString testoBarcodeRichiesta(const QString &numero)
{
    // NullInLong reads 0 for what it cannot read: a label would then scan
    // as request 0. Such a number draws no bars instead.
    const std::optional<double> letto = regional::parseNumber(numero);
    if (!letto || std::abs(std::nearbyint(*letto)) > double(std::numeric_limits<int32_t>::max()))
        return u"**"_s;
    return u"*"_s + ZeriSinistra(NullInLong(DbValue(numero)), 10) + u"*"_s;
}

actEticSSCC::actEticSSCC()
{
    caption = u"Etichetta SSCC"_s;
    // One label a page, on paper of the label's size.
    page.paper = draw::TwSize{5528, 7654};
    addSection(SectionKind::PageHeader, u"PageHeader"_s, 0);
    Section &d = addSection(SectionKind::Detail, u"Detail"_s, 7654);
    d.canGrow = false;
    d.add<Shape>(u"ShapeEtichetta"_s, {71, 71, 5386, 7512}).lineWeight = 2;
    const Tw sx = 71, dx = 71 + 5386;
    auto testo = [&d](const QString &nome, const TwRect &r, const QString &dato, double punti, bool grassetto = false,
                      const QString &formato = {}) -> Field & {
        Field &f = d.addField(nome, r, dato, formato);
        f.font = FontSpec{u"Arial"_s, punti, grassetto};
        f.canGrow = false;
        return f;
    };
    auto didascalia = [&d](const QString &nome, const TwRect &r, const QString &t) {
        Label &l = d.addLabel(nome, r, t);
        l.font = FontSpec{u"Arial"_s, 7};
        l.wordWrap = false;
    };
    // Article.
    didascalia(u"lblArticolo"_s, {142, 100, 3000, 200}, u"Codice Articolo"_s);
    testo(u"Serie"_s, {142, 320, 1100, 320}, u"Serie"_s, 12, true);
    testo(u"Articolo"_s, {1300, 320, 4080, 320}, u"Articolo"_s, 12, true);
    testo(u"DescrizioneArticolo"_s, {142, 680, 5244, 540}, u"DescrizioneArticolo"_s, 9);
    for (const auto &[nome, y] : {std::pair{u"Line1", 1276}, std::pair{u"Line2", 1772}, std::pair{u"Line3", 2268}})
        d.addLine(QString::fromUtf16(nome), sx, y, dx, y);
    // Customer.
    didascalia(u"lblCliente"_s, {142, 1300, 2000, 200}, u"Cliente"_s);
    testo(u"RagSocCognome"_s, {142, 1490, 5244, 260}, u"RagSocCognome"_s, 10, true);
    // Quantity, in the right half.
    d.addLine(u"Line4"_s, 2764, 1772, 2764, 2268);
    didascalia(u"lblQuantitativo"_s, {2835, 1796, 2500, 200}, u"Quantitativo"_s);
    testo(u"UmMagazzino"_s, {2835, 1990, 700, 260}, u"UmMagazzino"_s, 10);
    testo(u"KQ42_QuantRichiesto"_s, {3560, 1990, 1826, 260}, u"KQ42_QuantRichiesto"_s, 10, true, u"#,##0.00"_s).align =
        Align::Right;
    // The article code in large type across the label.
    Field &codice = testo(u"KQ42_Articolo"_s, {142, 2400, 5244, 1021}, u"KQ42_Articolo"_s, 36, true);
    codice.align = Align::Center;
    codice.wordWrap = false;
    // The request's number as a barcode; the bound number beside it.
    d.add<Barcode>(u"Barcode1"_s, {340, 5613, 4876, 1757});
    Field &id = testo(u"Field9"_s, {5230, 5613, 150, 240}, u"KQ42_ID"_s, 8);
    id.visible = false;
    addSection(SectionKind::PageFooter, u"PageFooter"_s, 0);
    d.onFormat = [this] { setText(u"Barcode1"_s, testoBarcodeRichiesta(text(u"Field9"_s))); };
}

} // namespace tz::reports
