#include "slippl.h"
#include "slipbagno.h"
#include "slipquen.h"
#include "layoutpl.h"
#include "sezionipl.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/formregistry.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "quality/clinorm.h"
#include "platform/report/format.h"

#include <stdexcept>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

constexpr Tw kSlipLarghezza = 10706; // the band: A4 portrait less 600 twips a side

FontSpec slipFont(double corpo, bool grassetto = false)
{
    FontSpec f;
    f.family = QStringLiteral("Arial Narrow");
    f.size = corpo;
    f.bold = grassetto;
    return f;
}

Label &slipEtichetta(Section &s, const QString &nome, const TwRect &r, const QString &testo, const FontSpec &f,
                     Align a = Align::Left)
{
    Label &l = s.addLabel(nome, r, testo);
    l.font = f;
    l.align = a;
    return l;
}

Field &slipCampo(Section &s, const QString &nome, const TwRect &r, const char *colonna, const FontSpec &f,
                 Align a = Align::Left, const char *formato = nullptr)
{
    Field &c = s.addField(nome, r, colonna ? QString::fromLatin1(colonna) : QString(),
                          formato ? QString::fromLatin1(formato) : QString());
    c.font = f;
    c.align = a;
    return c;
}

Field &slipNascosto(Section &s, const QString &nome, Tw sinistra, Tw alto, const char *colonna)
{
    Field &c = slipCampo(s, nome, {sinistra, alto, 600, 200}, colonna, slipFont(6));
    c.visible = false;
    return c;
}

// A column rule of the piece grid, from y1 to y2.
void slipRighelli(Section &s, const char *prefisso, const std::vector<Tw> &bordi, Tw y1, Tw y2)
{
    int n = 0;
    for (Tw x : bordi)
        s.addLine(QStringLiteral("%1%2").arg(QLatin1String(prefisso)).arg(++n), x, y1, x, y2);
}

// The piece number in one place: the progressive, or the global number
// (one of the two shows).
void slipNumeroPezza(Section &s, const TwRect &r, const FontSpec &f)
{
    slipCampo(s, "FPezza", r, "KQ02_COD_PROG", f);
    slipCampo(s, "Fpezza2", r, "KQ02_NUM_PEZZA", f).visible = false;
}

// A count or link as the integer it holds; nullopt for an empty text or
// one that is not a whole number.
std::optional<qint64> slipIntero(const QString &testo)
{
    bool ok = false;
    const qint64 v = testo.trimmed().toLongLong(&ok);
    if (ok)
        return v;
    const Amount a = NullInValuta(DbValue(testo.trimmed()));
    if (testo.trimmed().isEmpty() || a != Amount(static_cast<long long>(a.wholePart())))
        return std::nullopt;
    return a.wholePart();
}

} // namespace

// ---- the slips' common ground ------------------------------------------------

SlipPL::SlipPL()
{
    page.paper = draw::A4Portrait;
    page.leftMargin = 600;
    page.rightMargin = 600;
    page.topMargin = 550;
    page.bottomMargin = 550;
    // The program's look-ups, on the database of the data control as it is
    // when the run asks.
    m_servizi.impostazione = impostazioneZeriradPL;
    m_servizi.scalare = [this](const QString &sql, const Params &p) -> std::optional<DbValue> {
        Query q(connectionOrMain(dataControl.connectionString));
        if (!q.exec(sql, p))
            return std::nullopt;
        return q.next() ? q.value(0) : DbValue();
    };
    m_servizi.macchine = [this](const QString &dispo) {
        return MacchineDispoChecked(dispo, dataControl.connectionString);
    };
    m_servizi.piedeStampa = globals().PiePagina;
}

QString SlipPL::impostazione(const QString &sezione, const QString &chiave) const
{
    return m_servizi.impostazione ? m_servizi.impostazione(sezione, chiave) : QString();
}

DbValue SlipPL::leggi(const QString &sql, const Params &params, const char *cosa) const
{
    const std::optional<DbValue> v = m_servizi.scalare ? m_servizi.scalare(sql, params) : std::nullopt;
    if (!v)
        throw std::runtime_error(std::string("lettura non riuscita: ") + cosa);
    return *v;
}

void SlipPL::disegnaCorniceSlip(bool conPiede)
{
    draw::Canvas &c = canvas();
    c.setPenWidth(2);
    const Tw w = page.paperWidth();
    const Tw h = page.paperHeight();
    c.roundRect({500, 500, w - 1000, h - 1000}, 300, 300);
    if (!conPiede)
        return;
    c.setFont(draw::FontSpec{QStringLiteral("Tahoma"), 6});
    c.setTextAngle(900);
    // 350 twips from the left edge, from 5000 down; the box runs to the
    // frame's bottom so the text stays on the paper.
    c.text({350, 5000, 500, h - 5500}, m_servizi.piedeStampa);
    c.setTextAngle(0);
}

void SlipPL::mostraNumeroPezza()
{
    const bool generale = impostazione(QStringLiteral("Zerirad"), QStringLiteral("IdPezza")) == u"generale";
    get(QStringLiteral("Fpezza2")).visible = generale;
    get(QStringLiteral("FPezza")).visible = !generale;
}

void SlipPL::aggiungiPiedePagina(Tw altezza, bool conRegola, bool conDataOra)
{
    Section &pf = addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), altezza);
    if (conRegola)
        pf.addLine(QStringLiteral("LinePiede"), 0, 60, kSlipLarghezza, 60);
    const FontSpec f = slipFont(9);
    if (conDataOra)
        slipEtichetta(pf, QStringLiteral("lbldataora"), {0, 150, 4000, 280}, QStringLiteral("Pagina"), f);
    slipEtichetta(pf, "lblPagina", {8000, 150, 900, 280}, QStringLiteral("Pagina"), f, Align::Right);
    Field &n = slipCampo(pf, "txtPage", {8950, 150, 600, 280}, nullptr, f, Align::Center);
    n.summary = Summary::PageNumber;
    slipEtichetta(pf, "lblDi", {9550, 150, 400, 280}, QStringLiteral("di"), f, Align::Center);
    Field &m = slipCampo(pf, "txtPages", {9950, 150, 700, 280}, nullptr, f, Align::Left);
    m.summary = Summary::PageCount;
    if (conDataOra)
        pf.onFormat = [this] { scriviDataOra(); };
}

void SlipPL::scriviDataOra()
{
    const QDateTime t = now();
    setText(QStringLiteral("lbldataora"),
            formatValue(DbValue(t), QStringLiteral("dd/mm/yyyy")) + QStringLiteral(" - ") + t.toString(u"hh:mm"));
}

// ---- packaging note -----------------------------------------------------------

ActPLImb::ActPLImb()
{
    caption = QStringLiteral("Packing List per imballo");
    Section &ph = addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 420);
    ph.onBeforePrint = [this] { disegnaCorniceSlip(false); };

    const FontSpec t16 = slipFont(16), c16 = slipFont(16, true), t18 = slipFont(18), c18 = slipFont(18, true);
    Section &g1 = addGroupHeader(QStringLiteral("GroupHeader1"), QString(), 4785);
    slipEtichetta(g1, "lblPL", {0, 100, 2300, 420}, QStringLiteral("PACKING LIST"), c16);
    slipCampo(g1, "Field41", {2300, 100, 3000, 420}, "KQ04_NUMERO", t16);
    slipEtichetta(g1, "lblDtSped", {5600, 100, 2600, 420}, QStringLiteral("Data spedizione:"), c16);
    slipCampo(g1, "dtsped", {8200, 100, 2500, 420}, nullptr, t16, Align::Right);
    slipEtichetta(g1, "lblCliente", {0, 560, 1700, 420}, QStringLiteral("Cliente:"), c16);
    slipCampo(g1, "Field39", {1700, 560, 3900, 420}, "CLIENTE", t16);
    slipEtichetta(g1, "lblNote", {5600, 560, 1000, 420}, QStringLiteral("Note:"), c16);
    slipCampo(g1, "lnote", {6600, 560, 4100, 1276}, nullptr, t16);
    slipEtichetta(g1, "lblDestinaz", {0, 1020, 1700, 420}, QStringLiteral("Destinaz.:"), c16);
    slipCampo(g1, "Field24", {1700, 1020, 3900, 420}, nullptr, t16);
    slipEtichetta(g1, "lblCorriere", {0, 1480, 1700, 420}, QStringLiteral("Corriere:"), c16);
    slipCampo(g1, "Field27", {1700, 1480, 3900, 420}, nullptr, t16);
    slipEtichetta(g1, "lblArticolo", {0, 1940, 1700, 420}, QStringLiteral("Articolo:"), c16);
    slipCampo(g1, "op", {1700, 1940, 3900, 420}, "KQ01_ARTICOLO", t16);
    slipEtichetta(g1, "lblDisegno", {0, 2400, 1700, 420}, QStringLiteral("Disegno:"), c16);
    slipCampo(g1, "Field43", {1700, 2400, 3900, 420}, "KQ01_DISEGNO", t16);
    slipEtichetta(g1, "lblVariante", {5600, 2400, 1500, 420}, QStringLiteral("Variante:"), c16);
    slipCampo(g1, "Field45", {7100, 2400, 3600, 420}, "KQ01_COLORE", t16);
    slipEtichetta(g1, "lblTotPezze", {0, 2880, 3100, 520}, QStringLiteral("TOTALE PEZZE:"), slipFont(20.5, true));
    slipCampo(g1, "npezze", {3100, 2880, 2500, 520}, nullptr, slipFont(20.5));
    slipCampo(g1, "fldnaceur", {0, 3480, kSlipLarghezza, 1133}, nullptr, t16, Align::Center);
    g1.addLine(QStringLiteral("LineTestata"), 0, 4700, kSlipLarghezza, 4700);
    slipNascosto(g1, "NPL", 0, 4500, "NUMEROPL");
    slipNascosto(g1, "Field48", 700, 4500, "KQ04_ANNO");
    slipNascosto(g1, "cli", 1400, 4500, "KQ01_CLIENTE");
    slipEtichetta(g1, "lblProv", {2100, 4500, 600, 200}, QStringLiteral("stampe"), slipFont(6)).visible = false;
    g1.onFormat = [this] {
        setText(QStringLiteral("Field24"), imballo.destinazione);
        setText(QStringLiteral("Field27"), imballo.corriere);
        setText(QStringLiteral("lnote"), imballo.note);
        setText(QStringLiteral("dtsped"), imballo.dataSpedizione);
        // The customer's warehouse note; no parameters row, no note. A code
        // that names no customer has none: the row kept under code 0 is
        // nobody's.
        const int64_t cliente = codiceDelCliente(text(QStringLiteral("cli")));
        const DbValue nota = cliente > 0
            ? leggi(QStringLiteral("SELECT KQ12_NOTEMAG FROM KQ12_CLINORM WHERE KQ12_CODCLI_KQ01 = ?"),
                    {DbValue(Amount(static_cast<long long>(cliente)))}, "nota di magazzino del cliente")
            : DbValue();
        setText(QStringLiteral("fldnaceur"), NullInTesto(nota));
        // The pieces on the list of the first row, which is the printed one;
        // here and in the groups' counts every piece counts, one stored
        // without a global number too, as the rows print it. A first row on
        // no list (a print form run without a list number) has no list to
        // total: linked to 0 it would count the free pieces of every work
        // order, linked to nothing print 0 as if counted.
        const auto lista = slipIntero(NullInTesto(value(QStringLiteral("KQ02_NUM_PACKL_KQ04"))));
        QString totale;
        if (lista && *lista > 0)
            totale = QString::number(NullInIntero(leggi(QStringLiteral("SELECT COUNT(*) FROM KQ02_PEZZE "
                                                                      "WHERE KQ02_NUM_PACKL_KQ04 = ?"),
                                                       {DbValue(*lista)}, "pezze della lista")));
        setText(QStringLiteral("npezze"), totale);
    };

    Section &g2 = addGroupHeader(QStringLiteral("GroupHeader2"), QStringLiteral("KQ02_COD_NUMERO_KQ01"), 480);
    // A work order's pieces in both spellings of its code are one group;
    // but two work orders kept under both spellings are two, each with its
    // own pieces (their rows carry the work order as its row stores it).
    g2.groupKeyAsCode = true;
    g2.groupKeyAlso = {QStringLiteral("KQ01_COD_NUMERO_KQ02")};
    slipEtichetta(g2, "lblDispo", {0, 30, 2200, 440}, QStringLiteral("Disposizione"), c18);
    slipCampo(g2, "dispo", {2200, 30, 3200, 440}, "KQ02_COD_NUMERO_KQ01", t18);
    slipEtichetta(g2, "Field47", {5500, 30, 1700, 440}, QStringLiteral("Specole:"), c18);
    slipCampo(g2, "specole", {7200, 30, 3500, 440}, nullptr, t18);
    g2.onBeforePrint = [this] {
        // Stations that cannot be read stop the slip, as every read of it
        // does: printed empty they would say the work order went through none.
        // The work order as its row stores it: of one kept under both
        // spellings, the machines of its own pieces only.
        const QString propria = testoComeSalvato(value(QStringLiteral("KQ01_COD_NUMERO_KQ02")));
        const std::optional<QString> specole =
            servizi().macchine
                ? servizi().macchine(propria.trimmed().isEmpty() ? text(QStringLiteral("dispo")).trimmed() : propria)
                : QString();
        if (!specole)
            throw std::runtime_error("lettura non riuscita: specole della disposizione");
        setText(QStringLiteral("specole"), *specole);
        const bool barre = impostazione(QStringLiteral("Varie"), QStringLiteral("BCBolla")) == u"s";
        get(QStringLiteral("specole")).visible = !barre;
        get(QStringLiteral("Field47")).visible = !barre;
    };

    const std::vector<Tw> bordi{0, 2200, 3700, 6200, 8200, kSlipLarghezza};
    Section &g3 = addGroupHeader(QStringLiteral("GroupHeader3"), QStringLiteral("NUMEROPL"), 990);
    Line &l5 = g3.addLine(QStringLiteral("Line5"), 0, 20, kSlipLarghezza, 20);
    l5.visible = false;
    slipCampo(g3, "sped", {0, 60, 7000, 440}, nullptr, c18);
    slipEtichetta(g3, "lblPezza", {60, 540, 2100, 440}, QStringLiteral("Pezza:"), t18);
    slipEtichetta(g3, "lblScelta", {2260, 540, 1400, 440}, QStringLiteral("Scelta:"), t18);
    slipEtichetta(g3, "lblBagno", {3760, 540, 2400, 440}, QStringLiteral("Bagno:"), t18);
    slipEtichetta(g3, "lblData", {6260, 540, 1900, 440}, QStringLiteral("Data:"), t18);
    slipEtichetta(g3, "lblMetri", {8260, 540, 2380, 440}, QStringLiteral("Metri:"), t18, Align::Right);
    g3.addLine(QStringLiteral("LineCaption"), 0, 530, kSlipLarghezza, 530);
    slipRighelli(g3, "LineCol", bordi, 530, 990);
    slipNascosto(g3, "NPLr", 7100, 100, "NUMEROPL");
    slipNascosto(g3, "PL", 7800, 100, "KQ02_NUM_PACKL_KQ04");
    slipNascosto(g3, "conta", 8500, 100, nullptr);
    g3.onFormat = [this] {
        // The pieces of this work order with the group's list link. A group
        // of free pieces without any link counts the work order's pieces
        // without one: the packer reads how many stay behind. The print
        // forms group the rows on the list they joined, so their one group
        // of free pieces holds those linked to 0 and those without a link
        // together, and counts them all, whichever comes first.
        const auto lista = slipIntero(text(QStringLiteral("PL")));
        // The pieces of the work order as its row stores it, under either
        // spelling of its code; of two work orders kept under both spellings
        // ("2400001" and "2400001 "), only its own, or each would count the
        // other's pieces too. A row without its work order's code counts by
        // the pieces' code as shown.
        const QString propria = testoComeSalvato(value(QStringLiteral("KQ01_COD_NUMERO_KQ02")));
        const Params dispo =
            parametriPezzeDellaDispo(propria.trimmed().isEmpty() ? text(QStringLiteral("dispo")).trimmed() : propria);
        const QString dellaDispo = QStringLiteral(" AND ") + condizionePezzeDellaDispo();
        const bool liberePerLista = text(QStringLiteral("lblProv")) != QLatin1String("PL") &&
                                    text(QStringLiteral("NPLr")).trimmed().isEmpty() && (!lista || *lista == 0);
        const qint64 n = liberePerLista
                             ? NullInIntero(leggi(QStringLiteral("SELECT COUNT(*) FROM KQ02_PEZZE "
                                                                 "WHERE COALESCE(KQ02_NUM_PACKL_KQ04, 0) = 0")
                                                      + dellaDispo,
                                                  dispo, "pezze della disposizione"))
                         : lista ? NullInIntero(leggi(QStringLiteral("SELECT COUNT(*) FROM KQ02_PEZZE "
                                                                     "WHERE KQ02_NUM_PACKL_KQ04 = ?")
                                                          + dellaDispo,
                                                      Params{DbValue(*lista)} + dispo, "pezze della disposizione"))
                                 : NullInIntero(leggi(QStringLiteral("SELECT COUNT(*) FROM KQ02_PEZZE "
                                                                     "WHERE KQ02_NUM_PACKL_KQ04 IS NULL")
                                                          + dellaDispo,
                                                      dispo, "pezze della disposizione"));
        setText(QStringLiteral("conta"), QString::number(n) + QStringLiteral(" pezze"));
        const bool spedire = text(QStringLiteral("NPL")) == text(QStringLiteral("NPLr"));
        setText(QStringLiteral("sped"),
                (spedire ? QStringLiteral("SPEDIRE: ") : QStringLiteral("NON SPEDIRE: ")) + text(QStringLiteral("conta")));
        get(QStringLiteral("Line5")).visible = !spedire;
    };

    Section &det = addSection(SectionKind::Detail, QStringLiteral("Detail"), 465);
    slipNumeroPezza(det, {60, 10, 2100, 440}, t18);
    slipCampo(det, "Field30", {2260, 10, 1400, 440}, "KQ02_SCELTA", t18);
    slipCampo(det, "Field31", {3760, 10, 2400, 440}, "KQ02_BAGNO", t18);
    slipCampo(det, "Field50", {6260, 10, 1900, 440}, "KQ02_DATA_LAV", t18, Align::Left, "d-mmm");
    slipCampo(det, "Field32", {8260, 10, 2380, 440}, "KQ02_MT_LORDI", t18, Align::Right, "###,##0.00");
    slipRighelli(det, "LineRiga", bordi, 0, 465);
    det.addLine(QStringLiteral("LineSottoRiga"), 0, 465, kSlipLarghezza, 465);
    det.onFormat = [this] { mostraNumeroPezza(); };

    addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter3"), 75);
    Section &f2 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter2"), 45);
    f2.addLine(QStringLiteral("LineDispo"), 0, 20, kSlipLarghezza, 20);
    Section &f1 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), 1050);
    for (auto [nome, alto] : {std::pair{"bcode1", 30}, {"bcode2", 540}}) {
        Barcode &b = f1.add<Barcode>(QString::fromLatin1(nome), {3000, Tw(alto), 4700, 480});
        b.visible = false;
    }
    f1.canGrow = false;
    f1.onFormat = [this] {
        // A list without a definitive number (none yet, or "0") has no
        // code: seven zeros would be every such list of the year to the
        // handhelds that read it.
        const QString codice = testoCodiceBarrePL(text(QStringLiteral("Field48")), text(QStringLiteral("Field41")),
                                                  SenzaNumeroPL::NessunCodice);
        setText(QStringLiteral("bcode1"), codice);
        setText(QStringLiteral("bcode2"), text(QStringLiteral("bcode1")));
        const bool richiesto = impostazione(QStringLiteral("Varie"), QStringLiteral("BCBolla")) == u"s";
        const bool barre =
            richiesto && !codice.isEmpty() && m_controlloCodice.ammette(*this, text(QStringLiteral("Field41")));
        get(QStringLiteral("bcode1")).visible = barre;
        get(QStringLiteral("bcode2")).visible = barre;
        sectionNamed(QStringLiteral("GroupFooter1")).height = barre ? 1050 : 0;
    };
    aggiungiPiedePagina(540, true, true);
}

// ---- piece barcodes ---------------------------------------------------------------

ActPLBCode::ActPLBCode()
{
    caption = QStringLiteral("Packing List BarCode");
    Section &ph = addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 420);
    ph.onBeforePrint = [this] { disegnaCorniceSlip(true); };

    const FontSpec t16 = slipFont(16), c16 = slipFont(16, true), t18 = slipFont(18), c18 = slipFont(18, true);
    Section &g1 = addGroupHeader(QStringLiteral("GroupHeader1"), QString(), 1485);
    slipEtichetta(g1, "lblPL", {0, 100, 2300, 420}, QStringLiteral("PACKING LIST"), c16);
    slipCampo(g1, "Field41", {2300, 100, 3000, 420}, "KQ04_NUMERO", t16);
    slipEtichetta(g1, "lblDtSped", {5600, 100, 2600, 420}, QStringLiteral("Data spedizione:"), c16);
    slipCampo(g1, "dtsped", {8200, 100, 2500, 420}, nullptr, t16, Align::Right);
    slipEtichetta(g1, "lblCliente", {0, 620, 1700, 420}, QStringLiteral("Cliente:"), c16);
    slipCampo(g1, "Field39", {1700, 620, 3900, 420}, "CLIENTE", t16);
    g1.addLine(QStringLiteral("LineTestata"), 0, 1400, kSlipLarghezza, 1400);
    slipNascosto(g1, "NPL", 6000, 1100, "NUMEROPL");
    slipEtichetta(g1, "lblProv", {6700, 1100, 600, 200}, QStringLiteral("stampe"), slipFont(6)).visible = false;
    g1.onFormat = [this] { setText(QStringLiteral("dtsped"), imballo.dataSpedizione); };

    Section &g2 = addGroupHeader(QStringLiteral("GroupHeader2"), QStringLiteral("KQ02_COD_NUMERO_KQ01"), 585);
    g2.groupKeyAsCode = true;
    slipEtichetta(g2, "lblDispo", {0, 60, 2200, 440}, QStringLiteral("Disposizione"), c18);
    slipCampo(g2, "dispo", {2200, 60, 3200, 440}, "KQ02_COD_NUMERO_KQ01", t18);

    Section &g3 = addGroupHeader(QStringLiteral("GroupHeader3"), QStringLiteral("NUMEROPL"), 990);
    g3.addLine(QStringLiteral("Line5"), 0, 20, kSlipLarghezza, 20).visible = false;
    slipEtichetta(g3, "lblNsPezza", {60, 480, 2400, 440}, QStringLiteral("NS PEZZA"), t18);
    slipEtichetta(g3, "lblVsPezza", {2560, 480, 2900, 440}, QStringLiteral("VS.PEZZA"), t18);
    slipEtichetta(g3, "lblMetri", {5560, 480, 1900, 440}, QStringLiteral("Metri:"), t18, Align::Right);
    g3.addLine(QStringLiteral("LineCaption"), 0, 960, kSlipLarghezza, 960);
    slipNascosto(g3, "NPLr", 8000, 100, "NUMEROPL");
    g3.onFormat = [this] {
        // A rule over the work order's pieces that are on no list.
        get(QStringLiteral("Line5")).visible = text(QStringLiteral("NPL")) != text(QStringLiteral("NPLr"));
    };

    Section &det = addSection(SectionKind::Detail, QStringLiteral("Detail"), 992);
    slipNumeroPezza(det, {60, 40, 2400, 440}, t18);
    slipCampo(det, "Field30", {2560, 40, 2900, 440}, "KQ02_NUMPEZCLI", t18);
    slipCampo(det, "Field32", {5560, 40, 1900, 440}, "KQ02_MT_LORDI", t18, Align::Right, "###,##0.00");
    det.add<Barcode>(QStringLiteral("Field42"), {7700, 200, 2950, 567});
    det.addLine(QStringLiteral("LineSottoRiga"), 0, 990, kSlipLarghezza, 990);
    det.onFormat = [this] {
        mostraNumeroPezza();
        // The customer's number between the symbol's start and stop
        // characters; one it cannot carry draws no bars.
        setText(QStringLiteral("Field42"),
                QStringLiteral("*") + text(QStringLiteral("Field30")).trimmed() + QStringLiteral("*"));
    };

    addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter3"), 75);
    Section &f2 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter2"), 135);
    f2.addLine(QStringLiteral("LineDispo"), 0, 60, kSlipLarghezza, 60);
    addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), 0);
    aggiungiPiedePagina(540, true, true);
}

// ---- stability list ---------------------------------------------------------------

namespace {

struct SlipColonnaTest {
    const char *caption;
    const char *sotto; // warp or weft under a caption spanning two columns
    const char *campo;
    const char *colonna;
    Tw larghezza;
    const char *formato = nullptr;
};

const SlipColonnaTest kSlipColonneTest[] = {
    {"Disposizione", nullptr, "Field49", "KQ02_COD_NUMERO_KQ01", 1500},
    {"Pezza", nullptr, "FPezza", "KQ02_COD_PROG", 950},
    {"Alt.", nullptr, "Field30", "KQ02_ALTEZZA_P", 800},
    {"Peso", nullptr, "Field42", "KQ02_PESO", 900, "0.00"},
    {"Vapore", "Ordito", "Field31", "KQ02_TEST1", 900},
    {"Vapore", "Trama", "Field43", "KQ02_TEST2", 900},
    {"Lavaggio", "Ordito", "Field44", "KQ02_HOFFTC", 900},
    {"Lavaggio", "Trama", "Field45", "KQ02_HOFFTT", 900},
    {"Estens. (%)", "Ordito", "Field46", "KQ02_TEST3", 900},
    {"Estens. (%)", "Trama", "Field47", "KQ02_TEST4", 900},
    {"Storto", nullptr, "Field48", "KQ02_TEST5", 900},
};

} // namespace

ActPLTest::ActPLTest()
{
    caption = QStringLiteral("Packing List Stabilità");
    Section &ph = addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 495);
    ph.onBeforePrint = [this] { disegnaCorniceSlip(true); };

    const FontSpec t10{QStringLiteral("Tahoma"), 10};
    FontSpec c10 = t10;
    c10.bold = true;
    Section &g1 = addGroupHeader(QStringLiteral("GroupHeader1"), QString(), 1920);
    slipEtichetta(g1, "lblPL", {0, 100, 1800, 300}, QStringLiteral("PACKING LIST"), c10);
    slipCampo(g1, "Field41", {1800, 100, 2500, 300}, "KQ04_NUMERO", t10);
    slipEtichetta(g1, "lblDtSped", {5600, 100, 2000, 300}, QStringLiteral("Data spedizione:"), c10);
    slipCampo(g1, "dtsped", {7600, 100, 3100, 300}, nullptr, t10, Align::Right);
    slipEtichetta(g1, "lblCliente", {0, 480, 1800, 300}, QStringLiteral("Cliente:"), c10);
    slipCampo(g1, "Field39", {1800, 480, 4000, 300}, "CLIENTE", t10);
    g1.addLine(QStringLiteral("LineTestata"), 0, 950, kSlipLarghezza, 950);
    slipEtichetta(g1, "lblProv", {6000, 480, 600, 200}, QStringLiteral("stampe"), slipFont(6)).visible = false;

    // The caption block: a caption over two columns stands across both,
    // with warp and weft under it.
    Section &det = addSection(SectionKind::Detail, QStringLiteral("Detail"), 255);
    const FontSpec n10 = slipFont(10);
    const Tw cima = 1100, meta = 1410, fondo = 1720;
    g1.addLine(QStringLiteral("LineCapTop"), 0, cima, kSlipLarghezza, cima);
    g1.addLine(QStringLiteral("LineCapBottom"), 0, fondo, kSlipLarghezza, fondo);
    Tw x = 0;
    int n = 0;
    const int colonne = int(std::size(kSlipColonneTest));
    for (int i = 0; i < colonne; ++i) {
        const SlipColonnaTest &c = kSlipColonneTest[i];
        const QString k = QString::number(++n);
        if (!c.sotto) {
            slipEtichetta(g1, QStringLiteral("lblCol") + k, {x, cima + 60, c.larghezza, fondo - cima - 80},
                          QString::fromUtf8(c.caption), n10, Align::Center);
        } else {
            if (std::string_view(c.sotto) == "Ordito") {
                const Tw doppia = c.larghezza + kSlipColonneTest[i + 1].larghezza;
                slipEtichetta(g1, QStringLiteral("lblCol") + k, {x, cima + 40, doppia, meta - cima - 60},
                              QString::fromUtf8(c.caption), n10, Align::Center);
                g1.addLine(QStringLiteral("LineSub") + k, x, meta, x + doppia, meta);
            }
            slipEtichetta(g1, QStringLiteral("lblSub") + k, {x, meta + 30, c.larghezza, fondo - meta - 50},
                          QString::fromUtf8(c.sotto), n10, Align::Center);
        }
        slipCampo(det, QString::fromLatin1(c.campo), {x + 40, 0, c.larghezza - 80, 240}, c.colonna, n10, Align::Center, c.formato);
        if (std::string_view(c.campo) == "FPezza")
            slipCampo(det, "Fpezza2", {x + 40, 0, c.larghezza - 80, 240}, "KQ02_NUM_PEZZA", n10, Align::Center).visible =
                false;
        // The rule on the column's left: through the caption block (under a
        // shared caption only from its middle) and every row.
        const bool seconda = c.sotto && std::string_view(c.sotto) == "Trama";
        g1.addLine(QStringLiteral("LineCapCol") + k, x, seconda ? meta : cima, x, fondo);
        det.addLine(QStringLiteral("LineRigaCol") + k, x, 0, x, 255);
        x += c.larghezza;
    }
    g1.addLine(QStringLiteral("LineCapFine"), x, cima, x, fondo);
    det.addLine(QStringLiteral("LineRigaFine"), x, 0, x, 255);
    det.addLine(QStringLiteral("LineSottoRiga"), 0, 255, x, 255);
    g1.onFormat = [this] { setText(QStringLiteral("dtsped"), imballo.dataSpedizione); };
    det.onFormat = [this] { mostraNumeroPezza(); };

    addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), 80);
    aggiungiPiedePagina(540, false, true);
}

// ---- shipping note ----------------------------------------------------------------

ActPLSpe::ActPLSpe()
{
    caption = QStringLiteral("Packing List per spedizione");
    addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 660);

    const FontSpec cap = slipFont(8.5, true), val = slipFont(8);
    Section &g1 = addGroupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("KQ04_NUMERO"), 1770);
    // One list per number and year, where the rows carry the year.
    g1.groupKeyAlso = {QStringLiteral("KQ04_ANNO")};
    slipEtichetta(g1, "lblPL", {0, 200, 1900, 260}, QStringLiteral("PACKING LIST N°"), cap);
    slipCampo(g1, "Field19", {1900, 200, 2500, 260}, "KQ04_NUMERO", val);
    slipEtichetta(g1, "lblFornitore", {0, 600, 1900, 260}, QStringLiteral("Fornitore:"), cap);
    slipCampo(g1, "Field21", {1900, 600, 2500, 260}, "KQ01_CLIENTE", val);
    slipEtichetta(g1, "lblDispo", {0, 1400, 1900, 260}, QStringLiteral("Disposizione"), cap);
    slipEtichetta(g1, "lblNumPezze", {2000, 1400, 1300, 260}, QStringLiteral("Num.Pezze"), cap, Align::Right);
    slipEtichetta(g1, "lblNoteSpe", {3600, 1400, 1500, 260}, QStringLiteral("Note"), cap);
    g1.addLine(QStringLiteral("LineCaption"), 0, 1700, kSlipLarghezza, 1700);

    Section &det = addSection(SectionKind::Detail, QStringLiteral("Detail"), 300);
    slipCampo(det, "Field22", {0, 20, 1900, 250}, "KQ02_COD_NUMERO_KQ01", val);
    slipCampo(det, "Field23", {2000, 20, 1300, 250}, "PEZZE", val, Align::Right);
    det.addLine(QStringLiteral("Line12"), 3600, 290, kSlipLarghezza, 290);

    Section &f1 = addSection(SectionKind::GroupFooter, QStringLiteral("GroupFooter1"), 1545);
    slipEtichetta(f1, "lblDestinazione", {0, 400, 1900, 260}, QStringLiteral("Destinazione:"), cap);
    slipCampo(f1, "Field24", {1900, 400, 8800, 260}, nullptr, val);
    slipEtichetta(f1, "lblCorriere", {0, 800, 1900, 260}, QStringLiteral("Corriere:"), cap);
    slipCampo(f1, "Field27", {1900, 800, 8800, 260}, nullptr, val);
    f1.onFormat = [this] {
        setText(QStringLiteral("Field24"), imballo.destinazione);
        setText(QStringLiteral("Field27"), imballo.corriere);
    };
    aggiungiPiedePagina(540, true, false);
}

void registerSlipPL()
{
    FormRegistry &r = FormRegistry::instance();
    r.registerLayout(QStringLiteral("actPLImb"), [] { return std::make_unique<ActPLImb>(); });
    r.registerLayout(QStringLiteral("actPLBCode"), [] { return std::make_unique<ActPLBCode>(); });
    r.registerLayout(QStringLiteral("actPLTest"), [] { return std::make_unique<ActPLTest>(); });
    r.registerLayout(QStringLiteral("actPLSpe"), [] { return std::make_unique<ActPLSpe>(); });
    r.registerLayout(QStringLiteral("actPLQuen"), [] { return std::make_unique<ActPLQuen>(); });
    r.registerLayout(QStringLiteral("actPL"), [] { return std::make_unique<ActPL>(); });
}

} // namespace tz::reports::packinglist
