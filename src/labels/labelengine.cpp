#include "labelengine.h"

#include "labelengineparts.h"
#include "mappadifetti.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/testi.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tz::labels {

using namespace Qt::StringLiterals;

// The engine's helpers, shared with the label's defect map
// (labelengineparts.h).
namespace detail {

// ---- small readers ---------------------------------------------------------

QString lblengRightIn(const QString &text, int width)
{
    return (QString(14, u' ') + text).right(width);
}

// A value right-aligned in its width, never cut: its last characters
// alone would be another value (a width of 150,25 read as 50,25, the code
// 1017 as the code 017).
QString lblengInteroIn(const QString &text, int width)
{
    return text.size() >= width ? text : lblengRightIn(text, width);
}

// A value of a row or a field as an amount with two decimals (halves to even).
Amount lblengAmount(double v)
{
    return Amount::fromDouble(roundDecimal(v, 2)).value_or(Amount());
}

// Metres of a row in yards by the one conversion the fields use.
double lblengYards(double metres)
{
    const std::optional<Amount> m = Amount::fromDouble(metres);
    return m ? valoreRiga(MetriInYarde(DbValue(*m))) : 0.0;
}

QString lblengImporto(double v, int width)
{
    Amount a = lblengAmount(v);
    return ImportoVirgola(a, width);
}

// Whole number of a layout count, kept within the bounds a label can use.
int lblengCount(double v, int max)
{
    if (!std::isfinite(v) || v <= 0)
        return 0;
    const double r = std::nearbyint(v);
    return r > max ? max : int(r);
}

struct LblengRowContext {
    const LayoutSection &lay;
    const LabelData &data;
    PrinterObject &p;
    const EngineProfile &prof;
};

// A row of the defect list as the profile reads it: where only ALT and RAP
// are measures, the other measure kinds are drawn as defects.
RigaDifetto lblengLeggi(const EngineProfile &prof, const LabelData &data, const QString &row)
{
    // The group's table tells a code that begins with R (RIG) from a mark.
    RigaDifetto r = leggiRigaDifetto(row, &data.tabellaDifetti);
    if (r.misura && !prof.misureCinqueTipi && r.tipoMisura != u"ALT" && r.tipoMisura != u"RAP")
        r.misura = false;
    if (r.misura && prof.soloAltMisura && r.tipoMisura != u"ALT")
        r.misura = false;
    if (prof.codiceComeScritto) {
        r.retro = false;
        r.codiceRicerca = r.codiceScritto();
    }
    return r;
}

// A hidden defect: the row's text ends in "***".
bool lblengCelato(const QString &row)
{
    return row.trimmed().right(3).trimmed() == u"***";
}

enum class LblengMember { Primo, Seconda, Overflow };

int lblengRangoTaglia(const QString &taglia)
{
    const QString t = taglia.toUpper();
    return t == u"P" ? 1 : t == u"M" ? 2 : t == u"G" ? 3 : t == u"+" ? 4 : 0;
}

// The description of a code in the label's language (DescrizioneDifetto::
// inLingua). `found` is false when the group's table has no such code or
// the language has no description column: nothing is printed for it.
// `ultimaLingua`: the highest language index the caller prints.
QString lblengDescription(const LabelData &data, const QString &code, bool fallback, bool *found, bool *fromDefault,
                          int ultimaLingua)
{
    // Of a code kept under both spellings, its own spelling's row.
    const auto it = voceCodiceDifetto(data.tabellaDifetti, code);
    *fromDefault = true;
    *found = false;
    if (it == data.tabellaDifetti.constEnd() || data.lingua > ultimaLingua)
        return {};
    const std::optional<QString> d = it->inLingua(data.lingua, fallback, fromDefault);
    *found = d.has_value();
    return d.value_or(QString());
}

// The description column of one row.
QString lblengDescColumn(const LblengRowContext &c, const RigaDifetto &r, LblengMember member)
{
    QString mode = c.lay.text(u"DescDif"_s);
    if (mode == u"SI++" && (member != LblengMember::Primo || !c.prof.descrizioneSIPiuPiu))
        mode.clear();
    if (!c.prof.descrizioniEstese && mode != u"SI")
        mode.clear();
    // The code field less its size letter.
    const QString written = c.prof.codiceMostratoIntero && !r.componente
                                ? r.campoCodice.left(std::max<qsizetype>(r.campoCodice.size() - 1, 0))
                                : r.codice;
    if (mode == u"SI") {
        if (!c.data.linguaNumerica)
            return {};
        // A measure record too is looked up by its code field less the size
        // letter: "ALT" under AL, "STFM" under STF (not under ST, another code).
        bool found = false, def = false;
        return lblengDescription(c.data, r.codiceRicerca, c.prof.descrizioniEstese, &found, &def);
    }
    if (mode == u"SI+" || mode == u"SI++") {
        if (r.misura)
            return r.tipoMisura;
        bool found = false, def = false;
        const QString desc = lblengDescription(c.data, r.codiceRicerca, true, &found, &def);
        if (!found)
            return {};
        QString form = written;
        if (member == LblengMember::Primo && c.prof.codiceNumerico
            && (c.data.lingua <= 0 || (c.data.lingua == 1 && !def))) {
            // A numeric code right-aligned in three characters, a longer one
            // whole; a code that is no number is written as it stands
            // (never "  0").
            bool ok = false;
            const qlonglong n = r.codiceRicerca.trimmed().toLongLong(&ok);
            if (ok && n >= 0)
                form = (r.retro ? written.left(1) : QString()) + lblengInteroIn(QString::number(n), 3);
        }
        if (mode == u"SI++")
            form += r.taglia;
        return form + u" - "_s + desc;
    }
    return written;
}

void lblengPrintAt(PrinterObject &p, double x, double y, const QString &text)
{
    p.CurrentX = x;
    p.CurrentY = y;
    p.print(text);
}

// One row of the defect table: every column at its X (plus the offset of the
// second column) at height y.
void lblengRow(const LblengRowContext &c, const RigaDifetto &r, int index, LblengMember member, double y)
{
    const double tab = member == LblengMember::Seconda ? c.lay.number(u"TabCol"_s) : 0.0;
    lblengPrintAt(c.p, c.lay.number(u"DifDiXX"_s) + tab, y, lblengDescColumn(c, r, member));

    const bool altRap = r.misura && (r.tipoMisura == u"ALT" || r.tipoMisura == u"RAP");
    double da = valoreRiga(r.da), a = valoreRiga(r.a), lu = a - da;
    if (c.data.yarde) {
        da = lblengYards(da);
        // A measure's to-column is the value it measured, no metre: it
        // prints as read, as on the map.
        if (!r.misura)
            a = lblengYards(a);
        lu = lblengYards(lu);
    }
    auto column = [&](const QString &key, const QString &text) {
        const double x = c.lay.number(key);
        if (x > 0)
            lblengPrintAt(c.p, x + tab, y, text);
    };
    // A blank column is a metre the defect does not have (a Null stored
    // value): its cell stays empty, never a 0,00, and no length is worked
    // out from it. A back-side mark is still shown.
    // A component mark's to-column is its number: no to-metres and no
    // length are printed from it.
    const bool haDa = !r.da.isEmpty(), haA = !r.a.isEmpty() && !r.componente;
    auto importo = [](bool presente, double v, int width) {
        return presente ? lblengImporto(v, width) : QString(width + 3, u' ');
    };
    QString daText;
    bool retro = r.retro && c.prof.segnoRetro;
    if (retro && c.prof.segnoRetroSoloConDescrizione) {
        const QString mode = c.lay.text(u"DescDif"_s);
        retro = mode == u"SI" || mode == u"SI+" || (mode == u"SI++" && member == LblengMember::Primo);
    }
    if (retro && member == LblengMember::Primo)
        daText = u"R"_s + importo(haDa, da, 4);
    else if (retro && member == LblengMember::Overflow)
        daText = u"R "_s + importo(haDa, da, 5);
    else
        daText = importo(haDa, da, 5);
    if (haDa || retro)
        column(u"DifDaXX"_s, daText);
    if (haA)
        column(u"Dif_AXX"_s, lblengImporto(a, 5));
    // A measure's to-column is the value it measured (a width in
    // centimetres, a ratio): taken from the metre it was read at, it would
    // print a length the piece does not have.
    if (haDa && haA && !r.misura)
        column(u"DifLuXX"_s, lblengImporto(lu, 5));
    const QString taglia = altRap || r.componente ? QString() : r.taglia;
    column(u"DifGRXX"_s, taglia);

    QString bon;
    const Amount computed = index >= 0 && size_t(index) < c.data.bonificiRiga.size()
                                ? c.data.bonificiRiga[size_t(index)]
                                : Amount();
    const auto bonMode = c.prof.colonnaBonifico;
    if (bonMode == EngineProfile::ColonnaBonifico::Nessuna) {
        bon.clear();
    } else if (bonMode == EngineProfile::ColonnaBonifico::Norma) {
        if (!c.data.bonificiMancanti.contains(index))
            bon = lblengImporto(computed.toDouble(), 3);
    } else if (bonMode == EngineProfile::ColonnaBonifico::Ospite) {
        if (c.data.bonificiMancanti.contains(index)) {
            bon.clear();
        } else if (c.lay.text(u"BonNoDec"_s) == u"S") {
            // The host's routine does not round the row's allowance to the
            // cent as the station's does: the whole number is taken from all
            // four decimals (2,505 is 3, not the 2 of 2,50).
            bon = lblengRightIn(QString::number(computed.round(0).wholePart()), 6);
        } else {
            bon = lblengImporto(computed.toDouble(), 3);
        }
    } else if (bonMode == EngineProfile::ColonnaBonifico::SoloMisure) {
        // Only the measured value of a width or repeat row, unless the
        // layout asks for whole allowances.
        if (altRap && c.lay.text(u"BonNoDec"_s) != u"S")
            bon = lblengRightIn(r.a, 5);
    } else if (c.lay.text(u"BonNoDec"_s) == u"S") {
        // A row whose allowance could not be computed prints none.
        if (!c.data.bonificiMancanti.contains(index)) {
            const double whole = roundDecimal(roundDecimal(computed.toDouble(), 2), 0);
            bon = lblengRightIn(QString::number(qlonglong(whole)), 6);
        }
    } else if (c.prof.bonificoSempreCalcolato) {
        // As under BonNoDec: an allowance the norm cannot give is no 0,00.
        if (!c.data.bonificiMancanti.contains(index))
            bon = lblengImporto(computed.toDouble(), 3);
    } else if (altRap && member != LblengMember::Seconda) {
        bon = lblengInteroIn(r.a, 5);
    } else {
        bon = lblengRightIn(r.bonifico, 7);
    }
    if (bonMode == EngineProfile::ColonnaBonifico::Stazione || !bon.isEmpty())
        column(u"DifBOXX"_s, bon);

    if (member != LblengMember::Overflow && c.prof.colonnaPunti) {
        // By the last letter of the code field, measure rows included: a
        // RAP row ends in P and shows 1. A component mark has no size.
        const int rango = r.componente ? 0 : lblengRangoTaglia(r.taglia);
        column(u"DifPTXX"_s, rango > 0 ? QString::number(rango) : QString());
    }
}

void lblengTableFont(const LayoutSection &lay, PrinterObject &p)
{
    const QString fon = lay.text(u"StampaDifFon"_s);
    if (!fon.isEmpty())
        p.setFontName(fon);
    const double dim = lay.number(u"StampaDifDim"_s);
    if (dim > 0)
        p.setFontSize(dim);
}

// ---- care symbols ---------------------------------------------------------

void lblengCross(PrinterObject &p, double x, double y)
{
    p.CurrentX = x;
    p.CurrentY = y;
    for (const QString &l : {u"\\  /"_s, u" \\/ "_s, u" /\\ "_s, u"/  \\"_s}) {
        p.CurrentX = x;
        p.print(l);
    }
}

void lblengLines(PrinterObject &p, double x, double y, const QStringList &lines)
{
    p.CurrentY = y;
    for (const QString &l : lines) {
        p.CurrentX = x;
        p.print(l);
    }
}

// One care symbol: drawn when the care code's character at `posto` (1-3:
// washing, ironing, dry cleaning) is `valore`; a cross or text lines.
struct LblengSimbolo {
    int posto;
    char valore;
    double x, y;
    bool croce;
    QStringList righe;
};

// The places of the care symbols. The office and the simplified stations
// cross out dry cleaning (third character "3"); the station's labels have
// no symbol for it: their cross at 4800 comes with the three-dot iron.
const std::vector<LblengSimbolo> &lblengPostiLavaggio(EngineProfile::PostiLavaggio posti)
{
    static const QStringList l40 = {u" 40 "_s, u"----"_s}, lMano = {u"Hand-Wash"_s, u"   UUUU"_s},
                                                l1 = {u" *"_s}, l2 = {u" **"_s}, l3 = {u" ***"_s}, lNo = {u" N O"_s},
                                                lP = {u" P"_s}, lP2 = {u" P"_s, u"---"_s}, none = {};
    static const std::vector<LblengSimbolo> stazione = {
        {1, '1', 2750, 3920, false, l40}, {1, '2', 2500, 3900, false, lMano}, {1, '3', 2750, 3700, true, none},
        {2, '1', 4200, 4100, false, l1},  {2, '2', 4200, 4100, false, l2},    {2, '3', 4200, 4100, false, l3},
        {2, '3', 4800, 3700, true, none}, {2, '4', 4200, 4100, false, lNo},   {2, '5', 4200, 3700, true, none},
        {3, '1', 4900, 4000, false, lP},  {3, '2', 4900, 3900, false, lP2}};
    static const std::vector<LblengSimbolo> ufficio = {
        {1, '1', 2750, 3920, false, l40}, {1, '2', 2500, 3900, false, lMano}, {1, '3', 2750, 3700, true, none},
        {2, '1', 4200, 4100, false, l1},  {2, '2', 4200, 4100, false, l2},    {2, '3', 4200, 4100, false, l3},
        {2, '4', 4200, 4100, false, lNo}, {2, '5', 4200, 3700, true, none},   {3, '1', 4900, 4000, false, lP},
        {3, '2', 4900, 3900, false, lP2}, {3, '3', 4800, 3700, true, none}};
    static const std::vector<LblengSimbolo> semplificati = {
        {1, '1', 2600, 4000, false, l40}, {1, '2', 2100, 3700, false, lMano}, {1, '3', 2200, 3500, true, none},
        {2, '1', 4200, 4000, false, l1},  {2, '2', 4000, 4000, false, l2},    {2, '3', 4000, 3800, false, l3},
        {2, '4', 4000, 3800, false, lNo}, {2, '5', 3500, 3500, true, none},   {3, '1', 4900, 4000, false, lP},
        {3, '2', 5000, 3800, false, lP2}, {3, '3', 4500, 3500, true, none}};
    switch (posti) {
    case EngineProfile::PostiLavaggio::Ufficio: return ufficio;
    case EngineProfile::PostiLavaggio::Semplificati: return semplificati;
    case EngineProfile::PostiLavaggio::Stazione: break;
    }
    return stazione;
}

} // namespace detail

using namespace detail;

// ------------------------------------------------------------ the engine

LabelEngine::LabelEngine(const EngineProfile &profile)
    : m_profile(profile)
{
}

EsitoEtichetta LabelEngine::draw(const LayoutSection &lay, int etNum, int px1, int py1, const LabelData &data,
                                 PrinterObject &p) const
{
    if (m_profile.controlloNorma && !data.normaTrovata)
        return EsitoEtichetta::NormaMancante;
    if (!lay.exists())
        return EsitoEtichetta::LayoutMancante;
    if (valoreFuoriPagina(lay, p.paper(), m_profile))
        return EsitoEtichetta::ValoreFuoriPagina;
    const Lingua lingua = data.lingua >= 1 && data.lingua <= 3 ? Lingua(data.lingua) : Lingua::Italiano;
    auto &canvas = p.canvas();
    auto tag = [&](const char *phase) { canvas.setTag(lay.sectionName(), QString::fromLatin1(phase)); };

    // ---- set-up
    p.setLandscape(lay.trimmed(u"POrient"_s) == u"O");
    const QString defaultFont = lay.text(u"FontName"_s);
    p.setFontName(defaultFont);
    if (m_profile.chiaveMappa) {
        using Parole = EngineProfile::ParoleMappa;
        const QString mappa = lay.text(u"Mappa"_s);
        if (mappa == u"MAPPA") {
            // The simplified stations have no map of their own: the word
            // stops the label.
            if (m_profile.paroleMappa == Parole::SoloArresto)
                return EsitoEtichetta::SoloMappa;
            tag("mappa");
            if (mappaDifetti)
                mappaDifetti(p);
            return EsitoEtichetta::SoloMappa;
        }
        if (mappa == u"MAPPAA4" && m_profile.paroleMappa == Parole::Ufficio) {
            tag("mappaa4");
            if (mappaDifettiA4)
                mappaDifettiA4(p);
        }
        if (mappa == u"MAPPAOK" && m_profile.paroleMappa != Parole::SoloArresto) {
            tag("mappaok");
            if (mappaDifettiOK)
                mappaDifettiOK(p);
        }
    }

    // ---- 1 captions
    tag("didascalie");
    for (int c = 1; c <= m_profile.ultimaDidascalia; ++c) {
        QString value = lay.captionLineText(c, m_profile.didascalieInLingua ? lingua : Lingua::Italiano);
        if (m_profile.didascalieRifilate)
            value = value.trimmed();
        // Any number above 0 ties the caption, to the field it rounds to:
        // 0,3 ties it to field 0, the work order.
        const DbValue txLbl(lay.text(numberedKey(u"TxLbl"_s, c)));
        if (m_profile.didascalieLegateACampi && NullInValuta(txLbl) > 0) {
            const int tx = NullInIntero(txLbl);
            if (!data.haCampo(tx) || data.campo(tx).trimmed().isEmpty())
                value.clear();
        }
        const QString fontLb = lay.trimmed(numberedKey(u"FontLb"_s, c));
        if (value.isEmpty())
            continue;
        p.setFontName(fontLb.isEmpty() ? defaultFont : fontLb);
        const CaptionLine cap = parseCaptionLine(value);
        if (!(cap.x > 0 || cap.y > 0))
            continue;
        p.setFontBold(cap.bold);
        p.setFontSize(cap.size);
        p.CurrentX = px1 + cap.x;
        p.CurrentY = py1 + cap.y;
        if (!(m_profile.intestazioneDaFlag && c <= 2 && !data.cflagSet(10)))
            p.print(cap.text);
        p.setFontBold(false);
    }
    p.setFontName(defaultFont);

    // ---- 2 boxes
    tag("box");
    for (int b = 1; b <= m_profile.ultimoBox; ++b) {
        const QString t = lay.trimmed(numberedKey(u"BoxLn"_s, b));
        if (t.isEmpty())
            continue;
        const BoxLine box = parseBoxLine(t);
        if (!(box.x1 > 0 || box.y1 > 0))
            continue;
        p.setDrawWidth(box.width);
        const double x1 = px1 + box.x1, y1 = py1 + box.y1, x2 = px1 + box.x2, y2 = py1 + box.y2;
        p.line(x1, y1, x2, y1);
        p.line(x1, y1, x1, y2);
        p.line(x2, y1, x2, y2);
        p.line(x1, y2, x2, y2);
    }

    // ---- 3 logos
    tag("logo");
    for (const char *l : {"A", "B", "C"}) {
        const QString letter = QString::fromLatin1(l);
        const QString file = lay.text(u"Logo"_s + letter);
        const qint32 x = lay.whole(u"Log"_s + letter + u"X"_s);
        const double y = lay.number(u"Log"_s + letter + u"Y"_s);
        // A relative path is taken in the program folder, where the
        // workstations have always started.
        const QString path = file.isEmpty() || !QDir::isRelativePath(file) ? file : programFile(file);
        if (m_profile.logoNelContenitore) {
            if (!contenitoreLogo)
                continue;
            bool caricato = false;
            if (file.isEmpty()) {
                *contenitoreLogo = ContenitoreLogo{};
            } else {
                QImage im(path);
                caricato = !im.isNull();
                if (caricato)
                    *contenitoreLogo = ContenitoreLogo{std::move(im), file};
            }
            // A file that cannot be read leaves the holder as it was, but
            // the picture it still holds is another logo: it is not painted
            // in this one's place.
            if (caricato && (x > 0 || y > 0))
                p.paintPicture(contenitoreLogo->immagine, px1 + x, py1 + y);
            continue;
        }
        if (x > 0 || y > 0)
            p.paintPicture(path, px1 + x, py1 + y);
    }

    // ---- 4 order-and-piece line
    if (m_profile.rigaInfoPezza) {
        tag("infopezza");
        // A 16-bit value whose line (y + 600) must stay within 16 bits.
        const double v = val(data.infoPezzaY);
        const double y = std::nearbyint(v);
        if (y > 0 && y <= 32167) {
            p.line(100, y, 5500, y);
            p.line(100, y, 100, y + 600);
            p.line(5500, y, 5500, y + 600);
            p.line(100, y + 600, 5500, y + 600);
            p.setFontName(u"Courier New"_s);
            p.setFontBold(true);
            p.setFontSize(8);
            lblengPrintAt(p, 200, y + 300, u"Dispo"_s);
            lblengPrintAt(p, 2150, y + 300, u"Pz."_s);
            p.setFontSize(12);
            lblengPrintAt(p, 800, y + 250, data.campo(0));
            p.setFontSize(24);
            lblengPrintAt(p, 2550, y + 50, data.campo(41));
        }
    }

    // ---- 5 numbered fields
    tag("campi");
    {
        const double tabCX = lay.number(u"TabulatorCX"_s);
        const qint32 tabCY = lay.whole(u"TabulatorCY"_s);
        const qint32 dimCamp = lay.whole(u"DimFontCamp"_s);
        const qint32 dimLabe = lay.whole(u"DimFontLabe"_s);
        const bool italic = lay.trimmed(u"ItFontLabel"_s) == u"I";
        auto hidden = [&](int n) {
            if (n == 21 && m_profile.commentoTraParentesiNascosto && data.campo(21).trimmed().startsWith(u'('))
                return true;
            if (!m_profile.filtriCampi)
                return false;
            if (n == 21 && data.noNote)
                return true;
            if (n == 7 && data.campo(7).trimmed().isEmpty())
                return true;
            struct Gate {
                int flag;
                std::initializer_list<int> fields;
            };
            static const Gate gates[] = {{1, {12}},     {2, {28, 59, 64}}, {3, {15}},  {4, {16}},
                                         {5, {63}},     {8, {13, 68}},     {9, {62}},  {11, {35}},
                                         {12, {21}},    {13, {17, 164}}};
            for (const Gate &g : gates)
                for (int f : g.fields)
                    if (f == n && !data.cflagSet(g.flag) && (g.flag != 12 || m_profile.noteDaFlag12)
                        && (g.flag != 13 || m_profile.sceltaDaFlag13) && (f != 164 || m_profile.campo164DaFlag13))
                        return true;
            if (n == 48 && m_profile.composizioneDaFlag17 && !LabelData::flagSet(data.flag17))
                return true;
            return false;
        };
        QList<int> campi = lay.placedFields();
        if (m_profile.campiNonPostiInColonna) {
            campi.clear();
            for (int n = 0; n <= m_profile.ultimoCampo; ++n)
                campi << n;
        }
        auto ripetizioni = [&](int n, qint32 x, const QString &t) {
            const int reps = lblengCount(lay.repeatNumber(u"RipNCampo"_s, n), 99);
            const double gap = lay.repeatNumber(u"RipDCampo"_s, n);
            for (int k = 1; k <= reps; ++k) {
                p.CurrentY += gap;
                p.CurrentX = px1 + x + tabCX;
                p.print(t);
            }
        };
        for (int n : campi) {
            // Every field ends by setting the label's face again, also one
            // that is not printed: only field 0 finds the face the
            // order-and-piece box left.
            if (n != 0 && m_profile.fontPredefinitoDopoCampo)
                p.setFontName(defaultFont);
            if (n > m_profile.ultimoCampo || hidden(n))
                continue;
            const qint32 x = valLong(lay.fieldText(u"CampoP_XX"_s, n));
            const double y = lay.fieldNumber(u"CampoP_YY"_s, n);
            if (!lay.placesField(n)) {
                if (m_profile.campiNonPostiInColonna) {
                    // Where the drawing before left the print position, in
                    // the font in force.
                    const QString t = data.campo(n).trimmed();
                    p.print(t);
                    ripetizioni(n, x, t);
                    p.setFontBold(false);
                    p.setFontName(defaultFont);
                }
                continue;
            }
            // caption
            p.setFontBold(false);
            p.setFontSize(dimLabe);
            p.setFontItalic(italic);
            p.CurrentX = px1 + x;
            p.CurrentY = py1 + y;
            QString caption =
                lay.languageText(fieldKey(u"CampoPers"_s, n), m_profile.campiInLingua ? lingua : Lingua::Italiano);
            const qsizetype uml = caption.indexOf(u"[UML]"_s), ump = caption.indexOf(u"[UMP]"_s);
            const bool fixedUnits = m_profile.unitaCampi == EngineProfile::UnitaCampi::MetriChili;
            if (m_profile.unitaCampi == EngineProfile::UnitaCampi::ComeScritte)
                ; // the caption as written
            else if (uml >= 0 && (ump < 0 || uml < ump))
                caption = UnitaMisuraCliente(caption, fixedUnits ? u"M"_s : data.campo(128).trimmed());
            else if (ump >= 0) {
                const int campoPeso = m_profile.unitaCampi == EngineProfile::UnitaCampi::DaFlagLunghezza ? 128 : 129;
                caption = UnitaMisuraCliente(caption, fixedUnits ? u"K"_s : data.campo(campoPeso).trimmed());
            }
            p.print(caption);
            // value font
            p.setFontBold(true);
            p.setFontItalic(false);
            const QString dimCm = lay.fieldText(u"DimFontCm"_s, n);
            p.setFontSize(dimCm.trimmed().isEmpty() ? double(dimCamp) : val(dimCm));
            const QString nam = m_profile.fontPerCampo ? lay.fieldText(u"NamFontCm"_s, n).trimmed() : QString();
            p.setFontName(nam.isEmpty() ? defaultFont : nam);
            if (m_profile.fontPerCampo && lay.fieldText(u"BldFontCm"_s, n).trimmed() == u"N")
                p.setFontBold(false);
            p.CurrentX = px1 + x + tabCX;
            p.CurrentY = py1 + y + tabCY;
            const bool acapo = m_profile.acapo != EngineProfile::Acapo::Nessuno
                               && lblengCount(lay.fieldNumber(u"CampoPLup"_s, n), 10000) > 0;
            if (data.haCampo(n) || m_profile.campiMancantiVuoti) {
                const QString raw = data.campo(n);
                const QString t = raw.trimmed();
                const bool wraps = m_profile.acapo != EngineProfile::Acapo::Nessuno;
                const int w1 = wraps ? lblengCount(lay.fieldNumber(u"CampoPLup"_s, n), 10000) : 0;
                if (w1 > 0) {
                    const int w2 = lblengCount(lay.fieldNumber(u"CampoPLus"_s, n), 10000);
                    QString wrapped = t;
                    if (m_profile.acapo == EngineProfile::Acapo::Stazione) {
                        wrapped = AcapoInSpazi(raw).trimmed();
                        if (n == 21 && m_profile.campo21Descritto) {
                            wrapped = TogliParentesi(data.commentoDescrittoAcapo);
                            if (m_profile.acapoCommentoRifilato)
                                wrapped = wrapped.trimmed();
                        }
                    }
                    // The amounts' further lines come from the amount written
                    // with two decimals in seven characters; one that is no
                    // number gets its first line only.
                    std::optional<QString> importo;
                    const bool importoAcapo = m_profile.acapoImportiFormattati && (n == 11 || n == 13 || n == 68);
                    if (importoAcapo)
                        if (const auto a = regional::readTypedAmount(t))
                            importo = NumeroFormattato(*a, 7, 2).trimmed();
                    QStringList lines = righeAcapo(wrapped, w1, w2, importo ? &*importo : nullptr);
                    if (importoAcapo && !importo)
                        lines = lines.mid(0, 1);
                    for (qsizetype i = 0; i < lines.size(); ++i) {
                        if (i > 0)
                            p.CurrentX = px1 + x;
                        p.print(lines[i]);
                    }
                } else {
                    const bool yards = data.yarde;
                    bool plain = false;
                    QString v;
                    // The field as the operator typed it, as the grading reads
                    // it (a keypad point is the decimal comma: 100.5 is 100,5,
                    // not 1005); a text that is no number goes to the
                    // conversions as it stands.
                    const std::optional<Amount> digitato = regional::readTypedAmount(t);
                    const DbValue numero = digitato ? DbValue(*digitato) : DbValue(t);
                    if (!m_profile.regoleValori) {
                        v = t;
                        plain = true;
                    } else if (yards && (t.isEmpty() || (!digitato && !regional::readsAsNumber(t)))
                               && (n == 11 || n == 13 || n == 18 || n == 52 || n == 35 || (n == 68 && m_profile.yardeCampo68)
                                   || (n == 28 && m_profile.yardeCampo28))) {
                        // A length or weight the piece does not hold, or holds
                        // as a text that is no number, has none in yards or
                        // pounds either: converted, it would print as 0.
                    } else if (yards
                               && (n == 11 || n == 13 || n == 18 || n == 52 || (n == 68 && m_profile.yardeCampo68)
                                   || (n == 28 && m_profile.yardeCampo28))) {
                        v = MetriInYarde(numero);
                    } else if (yards && !m_profile.yardeCampo28 && (n == 28 || n == 59)) {
                        v = CmInPollici(digitato ? regional::numberText(*digitato) : t).value_or(QString());
                    } else if (yards && n == 35) {
                        v = KgInLibbre(numero);
                    } else if (n == 11 || n == 13 || n == 52) {
                        if (digitato)
                            v = NumeroFormattato(*digitato, 15, 2).trimmed();
                    } else if (n == 21 && m_profile.campo21Descritto) {
                        v = TogliParentesi(data.commentoDescritto);
                    } else if (n == 17 && m_profile.sceltaInNotazioneNorma) {
                        // The grade is written in the work order's norm: with
                        // no norm the notation is unknown, and the grade as
                        // stored ("1" where the customer reads "A") would
                        // tell the wrong grade, so none is printed.
                        if (data.normaTrovata)
                            v = data.sceltaNorma.isEmpty() ? t : data.sceltaNorma;
                    } else {
                        v = t;
                        plain = true;
                    }
                    p.print(v);
                    if (plain && m_profile.ripetizioniCampi && !m_profile.campiNonPostiInColonna)
                        ripetizioni(n, x, t);
                }
            }
            if (!(acapo && m_profile.grassettoDopoAcapo))
                p.setFontBold(false);
            if (m_profile.fontPredefinitoDopoCampo)
                p.setFontName(defaultFont);
        }
        // A field that is not placed or left out ends like a printed one:
        // a label whose fields all stay off leaves neither the bold nor the
        // face of the order-and-piece box to the defect list after it.
        if (m_profile.rigaInfoPezza) {
            p.setFontBold(false);
            if (m_profile.fontPredefinitoDopoCampo)
                p.setFontName(defaultFont);
        }
    }

    // ---- 6, 7 defect table: headings, budget, first block
    const LblengRowContext rc{lay, data, p, m_profile};
    const int L = int(data.righeDifetti.size());
    BudgetRighe budget;
    const bool table = lay.text(u"StampaDif"_s) == u"SI"
                       && !(m_profile.tabellaNascostaSenzaDifettiMappa && data.mappaturaSenzaDifetti);
    const bool rapAlt = m_profile.chiaveRapAlt && lay.text(u"RapAlt"_s) == u"SI";
    const double difYY = lay.number(u"StampaDifYY"_s);
    const double difInt = lay.number(u"StampaDifInt"_s);
    if (table) {
        tag("tabella");
        lblengTableFont(lay, p);
        struct Heading {
            const char *pos;
            const char *key;
            int right; // 0 = as it stands
        };
        const int bonW = m_profile.larghezzaIntestazioneBonifico;
        // A points heading not aligned keeps its last six characters.
        const int ptW = m_profile.intestazionePuntiAllineata ? 6 : -6;
        const Heading headings[] = {{"DifDiXX", "IntDif", 0}, {"DifDaXX", "IntDa", 8},   {"Dif_AXX", "Int_A", 8},
                                    {"DifLuXX", "IntLu", 8},  {"DifGRXX", "IntGra", 0},  {"DifBOXX", "IntBon", bonW},
                                    {"DifPTXX", "Intpnt", ptW}};
        for (const Heading &h : headings) {
            const QString key = QString::fromLatin1(h.key);
            if (key == u"Intpnt" && !m_profile.colonnaPunti)
                continue;
            QString text = lay.text(key);
            const bool inLingua =
                m_profile.intestazioniInLingua && !(key == u"IntDif" && m_profile.intestazioneDifettoInItaliano);
            const QString suf = inLingua ? linguaSuffix(lingua) : QString();
            if (!suf.isEmpty() && !lay.text(key + suf).trimmed().isEmpty())
                text = lay.text(key + suf);
            if (h.right > 0)
                text = lblengRightIn(text, h.right);
            else if (h.right < 0)
                text = text.right(-h.right);
            lblengPrintAt(p, lay.number(QString::fromLatin1(h.pos)), difYY, text);
        }
        if (m_profile.limiteRighe) {
            budget = budgetRighe(lay, L, m_profile.secondaColonna, m_profile.maxDifColSenzaSeguito);
        } else {
            budget.primoBlocco = L;
        }
        int printed = 0;
        for (int i = 0; i < budget.primoBlocco && i < L; ++i) {
            const RigaDifetto r = lblengLeggi(m_profile, data, data.righeDifetti[i]);
            if (r.misura && !rapAlt)
                continue;
            if (m_profile.difettiCelati && !rapAlt && lblengCelato(data.righeDifetti[i]))
                continue;
            ++printed;
            lblengRow(rc, r, i, LblengMember::Primo, difYY + printed * difInt);
        }
    }

    // ---- 8 legend
    const double legY = lay.number(u"LegY"_s);
    if (m_profile.legenda && legY > 0) {
        tag("legenda");
        const QStringList &leg = m_profile.legendaInLingua ? data.legenda2 : data.legenda;
        for (qsizetype i = 0; i < leg.size(); ++i) {
            p.CurrentX = lay.number(u"LegX"_s);
            p.CurrentY = legY + double(i) * lay.number(u"LegInt"_s);
            p.setFontName(lay.text(u"LegFon"_s));
            p.setFontSize(lay.number(u"LegDim"_s));
            p.print(leg[i]);
        }
    }

    // ---- 9 map
    LblengMap map;
    if (lay.text(u"MappaDif"_s) == u"SI") {
        tag("mappa");
        map = lblengDrawMap(m_profile, lay, data, p);
    }

    // ---- 10 one new page for the overflow rows and the map continuation
    const bool seguitoMappa = m_profile.seguitoMappa && map.firstLeft > 0;
    const bool seguitoInFondo = seguitoMappa && m_profile.seguitoMappaDopoEtichetta;
    const int resto = m_profile.righeOltreLimite ? budget.resto : 0;
    if ((seguitoMappa && !seguitoInFondo) || resto > 0)
        p.newPage();

    // ---- 11 overflow rows
    if (resto > 0) {
        tag("tabella-seguito");
        // The overflow rows choose no font: they print in the one the map,
        // the legend or the table left on the surface.
        const int perPage = m_profile.righePerPaginaSeguito ? lblengCount(lay.number(u"NumMaxDifC"_s), 100000) : 0;
        // The rows are counted against NumMaxDifBis as it is written: a
        // fraction is reached by no count and breaks no page.
        const double bis = m_profile.pagineSeguitoBis ? lay.number(u"NumMaxDifBis"_s) : 0.0;
        // Row i stands on line i + 1 - base: the first overflow row on line
        // 2 of the first overflow page, its line 1 left empty.
        int base = budget.inizioOverflow - 1;
        int c = 0;
        bool paginaVuota = true;
        for (int i = budget.inizioOverflow; i <= L; ++i) {
            if (bis > 0 && double(++c) == bis) {
                p.newPage();
                paginaVuota = true;
                c = 0;
                if (m_profile.seguitoRiparteDopoBis)
                    base = i;
            }
            const RigaDifetto r = lblengLeggi(m_profile, data, data.righeDifetti[i - 1]);
            if (r.misura && !rapAlt)
                continue;
            int n = i + 1 - base;
            if (perPage > 0 && n > perPage) {
                // A page just begun by NumMaxDifBis serves: no empty sheet.
                if (!paginaVuota)
                    p.newPage();
                base += perPage;
                n = 1;
            } else if (n > 1 && n * difInt + p.lineHeight() > p.pageHeight()) {
                // Never a row past the page's foot, where nobody would see it.
                if (!paginaVuota)
                    p.newPage();
                base = i;
                n = 1;
            }
            lblengRow(rc, r, i - 1, LblengMember::Overflow, n * difInt);
            paginaVuota = false;
        }
    }

    // ---- 12 map continuation
    auto continuazione = [&] {
        tag("mappa-seguito");
        lblengMapContinuation(m_profile, lay, data, p, map);
    };
    if (seguitoMappa && !seguitoInFondo)
        continuazione();
    // A continuation drawn after the label prints in the face the map and
    // the rows before it left, not in the care symbols' bold Courier.
    const draw::FontSpec fontSeguito = p.font();

    // ---- 13 second column
    if (budget.secondaColonna > 0) {
        tag("tabella-colonna2");
        int printed = 0;
        for (int i = budget.inizioColonna; i <= L; ++i) {
            const RigaDifetto r = lblengLeggi(m_profile, data, data.righeDifetti[i - 1]);
            if (r.misura)
                continue;
            ++printed;
            lblengRow(rc, r, i - 1, LblengMember::Seconda, difYY + printed * difInt);
        }
    }

    // ---- 14, 15 care symbols and defect counts, in the profile's order
    auto careSymbols = [&] {
        if (!(m_profile.simboliLavaggio && lay.text(u"SimbLav"_s) == u"Plumeri"))
            return;
        tag("lavaggio");
        const QString code = data.campo(139).left(3);
        for (const LblengSimbolo &sym : lblengPostiLavaggio(m_profile.postiLavaggio)) {
            const qsizetype at = sym.posto - 1;
            if (at >= code.size() || code[at] != QLatin1Char(sym.valore))
                continue;
            p.setFontName(u"Courier New"_s);
            p.setFontBold(true);
            if (sym.croce)
                lblengCross(p, sym.x, sym.y);
            else
                lblengLines(p, sym.x, sym.y, sym.righe);
        }
    };
    auto defectCounts = [&] {
        if (!(m_profile.contaDifetti && lay.text(u"ContaDif"_s) == u"S" && data.contaDifetti))
            return;
        tag("contadifetti");
        const QString before = p.font().family;
        p.setFontName(data.contaDifetti->font);
        p.setFontSize(data.contaDifetti->puntiFont);
        for (const auto &v : data.contaDifetti->voci)
            lblengPrintAt(p, v.x, v.y, v.testo);
        p.setFontName(before);
    };
    if (m_profile.contaPrimaDeiSimboli) {
        defectCounts();
        careSymbols();
    } else {
        careSymbols();
        defectCounts();
    }

    // The continuation after the label: on a page of its own, or on the
    // last page of the rows past the limit, which it shares as before.
    if (seguitoInFondo) {
        if (resto <= 0)
            p.newPage();
        p.setFontName(fontSeguito.family);
        p.setFontSize(fontSeguito.size);
        p.setFontBold(fontSeguito.bold);
        p.setFontItalic(fontSeguito.italic);
        continuazione();
    }

    // The last drawing comes before the end of the document, also when the
    // second copy is the one that ends it.
    if (m_profile.chiudeDocumento && primaDellaFine)
        p.primaDellaFine(primaDellaFine);

    // ---- 16 second copy
    if (m_profile.secondaCopia && !lay.text(u"Doppia"_s).trimmed().isEmpty() && secondaCopia) {
        tag("doppia");
        const qint32 d = lay.whole(u"Doppia"_s);
        secondaCopia(etNum, px1, int(std::clamp<qint64>(qint64(py1) + d, INT32_MIN, INT32_MAX)), p);
    }

    // ---- 17 end of the document
    if (m_profile.chiudeDocumento)
        p.endDoc();
    return EsitoEtichetta::Stampata;
}

} // namespace tz::labels
