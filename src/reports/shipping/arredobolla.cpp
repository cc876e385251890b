/*
 * Gives a delivery note its page furniture: header with addressee and destination boxes, the group
 * around the whole note, free lines with barcodes, and the transport box at the foot. A profile
 * per model holds the header positions that differ from a common table. On each page the header's
 * format handler first restores the design, then fills logo and destination; its before-print
 * handler writes the recipient and, when asked, a delivery address typed for the run. Handlers
 * talk to each other through named controls, many of them hidden, so names and the order of steps
 * matter.
 */
#include "arredobolla.h"

#include "core/convert.h"
#include "platform/programfolder.h"
#include "reports/lists/cornice.h"


namespace tz::reports::shipping {

using namespace tz::rpt;

namespace {

const QColor kArredoGrigio(224, 224, 224);
const QColor kArredoBianco(255, 255, 255);

FontSpec arredoCaption()
{
    return FontSpec{QStringLiteral("Tahoma"), 8.5, true};
}
FontSpec arredoDato()
{
    return FontSpec{QStringLiteral("Arial"), 10};
}
FontSpec arredoPagina()
{
    return FontSpec{QStringLiteral("Arial"), 8, true};
}

// The standard layout's header: every control's place.
const std::vector<PosizioneArredoBolla> &arredoBase()
{
    // Left, top, width and height in twips, built once at the first call. This is the last place a
    // header control is looked up, so a control added to the header needs an entry here or it gets
    // an empty rectangle.
    static const std::vector<PosizioneArredoBolla> base = {
        {"Shape4", {5953, 71, 4819, 1275}},         {"txtIND4", {6094, 1040, 4536, 250}},
        {"Shape8", {5953, 2906, 4819, 779}},        {"retino3", {162, 2916, 5507, 810}},
        {"Field3", {1863, 3402, 1215, 243}},        {"txtIND1", {6094, 283, 4536, 250}},
        {"Field171", {6094, 71, 4536, 212}},        {"txtIND2", {6094, 540, 4536, 250}},
        {"txtIND3", {6094, 780, 4536, 250}},        {"Field174", {3807, 3402, 1376, 324}},
        {"Field175", {142, 3898, 1134, 283}},       {"Field176", {9496, 3898, 1205, 283}},
        {"Field177", {3159, 3402, 648, 243}},       {"Field178", {162, 2997, 5507, 243}},
        {"Image1", {283, 0, 5386, 1417}},           {"txtPage", {6520, 3402, 283, 283}},
        {"lblPage", {6094, 3402, 426, 284}},        {"lblOf", {6803, 3402, 284, 283}},
        {"txtPages", {7087, 3402, 283, 283}},       {"Field187", {8008, 3898, 921, 283}},
        {"Field202", {1053, 3402, 810, 243}},       {"Field216", {162, 3159, 5507, 243}},
        {"KQ01_CLI_1", {142, 142, 4393, 283}},      {"logo1", {5953, 71, 4819, 1275}},
        {"logo3", {7512, 496, 3260, 284}},          {"logo2", {7512, 213, 3118, 283}},
        {"logo4", {7512, 780, 3260, 283}},          {"logo5", {7512, 1063, 3260, 283}},
        {"logo", {5953, 71, 1559, 1275}},           {"KQ04_ANNO_B", {142, 1000, 4393, 283}},
        {"KQ01_FLAG2", {142, 709, 4393, 283}},      {"KQ01_FLAG3", {142, 425, 4393, 284}},
        {"retino1", {5953, 71, 4819, 1275}},        {"txtfor0", {6094, 71, 3969, 212}},
        {"txtfor1", {6094, 496, 4536, 284}},        {"txtfor2", {6094, 780, 4536, 283}},
        {"txtfor3", {6094, 1063, 4536, 283}},       {"SD", {5953, 2622, 4819, 1134}},
        {"FD1", {6094, 2622, 3969, 284}},           {"FD2", {6094, 2906, 4536, 283}},
        {"FD3", {6094, 3189, 4536, 283}},           {"FD4", {6094, 3402, 4536, 283}},
        {"KQ01_CLIENTE", {0, 0, 4393, 283}},        {"retino2", {5953, 1417, 4819, 1134}},
        {"Field189", {6094, 1417, 3969, 213}},      {"lblDecodDES1", {6094, 1630, 4536, 250}},
        {"lblDecodDES2", {6094, 1843, 4536, 283}},  {"lblDecodDES3", {6094, 2055, 4536, 284}},
        {"lblDecodDES4", {6094, 2268, 4536, 283}},  {"KQ16_DESTINAZIONE", {10134, 1630, 567, 283}},
        {"Field221", {142, 1300, 4393, 283}},
    };
    return base;
}

std::vector<ProfiloArredoBolla> arredoProfili()
{
    // The first profile pushed doubles as the fallback for an unknown model, so Standard has to
    // stay in front.
    std::vector<ProfiloArredoBolla> p;
    // Has an empty list of positions: the standard header takes each place from the common table.
    p.push_back({ModelloBolla::Standard, 4185, 10900, QStringLiteral("Tracking Nr"), true, false, false, {}});
    // Lists just the places that differ. Field171, for instance, moves from left 6094 to 6307
    // here, while Field189 is not listed and keeps the common place.
    p.push_back({ModelloBolla::PerArticolo,
                 4200,
                 10913,
                 QStringLiteral("Tracking Nr"),
                 true,
                 false,
                 true,
                 {{"Shape4", {6236, 71, 4536, 1275}},
                  {"logo1", {6236, 71, 4536, 1275}},
                  {"logo", {6236, 71, 1559, 1275}},
                  {"Field171", {6307, 71, 4394, 212}},
                  {"txtIND1", {6307, 283, 4394, 250}},
                  {"txtIND2", {6307, 530, 4394, 250}},
                  {"txtIND3", {6307, 750, 4394, 250}},
                  {"txtIND4", {6307, 992, 4394, 284}},
                  {"logo2", {7795, 213, 2835, 283}},
                  {"logo3", {7795, 496, 2977, 284}},
                  {"logo4", {7795, 780, 2977, 283}},
                  {"logo5", {7795, 1063, 2977, 283}},
                  {"Shape8", {5953, 2916, 4819, 810}},
                  {"txtfor0", {6094, 71, 3969, 425}},
                  {"lblPage", {6094, 3402, 426, 283}},
                  {"KQ01_FLAG2", {142, 142, 4393, 283}}}});
    p.push_back({ModelloBolla::PerPackingList,
                 4200,
                 10913,
                 QStringLiteral("Tracking Nr"),
                 true,
                 true,
                 false,
                 {{"txtIND2", {6094, 510, 4536, 250}},
                  {"txtIND3", {6094, 750, 4536, 250}},
                  {"txtIND4", {6094, 992, 4536, 284}},
                  {"Shape8", {5953, 2916, 4819, 810}},
                  {"txtfor0", {6094, 71, 3969, 425}},
                  {"lblPage", {6094, 3402, 426, 283}},
                  {"KQ01_FLAG2", {142, 142, 4393, 283}},
                  {"KQ16_DESTINAZIONE", {0, 0, 567, 283}}}});
    // Article and dye bath: the furniture as its own design has it.
    std::vector<PosizioneArredoBolla> set2 = {
        {"Shape4", {6236, 71, 4536, 1275}},       {"txtIND4", {6307, 992, 4394, 284}},
        {"Shape8", {5953, 2916, 4819, 810}},      {"txtIND1", {6307, 283, 4394, 250}},
        {"Field171", {6307, 71, 4394, 212}},      {"txtIND2", {6307, 540, 4394, 250}},
        {"txtIND3", {6307, 750, 4394, 250}},      {"lblPage", {6094, 3402, 426, 283}},
        {"logo1", {6236, 71, 4536, 1275}},        {"logo3", {7795, 567, 2977, 283}},
        {"logo2", {7795, 283, 2835, 284}},        {"logo4", {7795, 850, 2977, 284}},
        {"logo5", {7795, 1134, 2977, 283}},       {"logo", {6236, 71, 1559, 1275}},
        {"txtfor0", {6094, 71, 3969, 425}},       {"txtfor1", {6094, 496, 4536, 283}},
        {"lblDecodDES1", {6094, 1630, 4536, 283}}, {"lblDecodDES3", {6094, 2055, 4536, 283}},
    };
    p.push_back({ModelloBolla::ArticoloBagno, 4290, 10913, QStringLiteral("Tracking Nr"), true, false, false, set2});
    // Customer order: the same, with its own addressee lines and return box.
    std::vector<PosizioneArredoBolla> talima = set2;
    // The customer-order places start as a copy of the dye-bath ones. Five of these entries
    // replace what is there; txtfor2 and txtfor3 are not in that list and are appended. Replacing
    // matters, because the lookup takes the first match and an appended duplicate would have no
    // effect.
    for (const PosizioneArredoBolla &d : std::vector<PosizioneArredoBolla>{
             {"txtIND2", {6307, 520, 4394, 284}},
             {"txtIND3", {6307, 800, 4394, 250}},
             {"txtIND4", {6307, 1050, 4394, 283}},
             {"txtfor0", {6236, 71, 3969, 425}},
             {"txtfor1", {6236, 496, 4536, 283}},
             {"txtfor2", {6236, 780, 4536, 283}},
             {"txtfor3", {6236, 1063, 4536, 283}},
         }) {
        // Compares the characters of the names; comparing the pointers would not reliably find
        // equal names.
        auto it = std::find_if(talima.begin(), talima.end(),
                               [&](const PosizioneArredoBolla &x) { return qstrcmp(x.controllo, d.controllo) == 0; });
        if (it != talima.end())
            *it = d;
        else
            talima.push_back(d);
    }
    p.push_back({ModelloBolla::OrdineCliente, 4200, 10913, QStringLiteral("Tracking Nr."), false, false, false, talima});
    return p;
}

// ---- handlers ---------------------------------------------------------------------

QString arredoTesto(const Report &r, const char *nome)
{
    return r.text(QString::fromLatin1(nome));
}

void arredoScrivi(Report &r, const char *nome, const QString &t)
{
    r.setText(QString::fromLatin1(nome), t);
}

void arredoMostra(Report &r, std::initializer_list<const char *> nomi, bool visibile)
{
    for (const char *n : nomi)
        r.get(QString::fromLatin1(n)).visible = visibile;
}

// A step that fails is skipped; the next one runs.
template <class F>
void arredoPasso(F f)
{
    // What a step wrote before it failed stays as it is. Only exceptions derived from
    // std::exception are swallowed; others still leave the handler.
    try {
        f();
    } catch (const std::exception &) {
    }
}

// The recipient code: the work order's customer with DestDDT "CLI", else the
// invoiced customer.
qint64 arredoCodiceDestinatario(LayoutBolla &l)
{
    // Reads hidden fields of the page header, so it works once aggiungiTestataBolla has added
    // them. Callers treat a result of 0 or less as no recipient.
    const bool cli = l.dati().impostazione(QStringLiteral("Varie"), QStringLiteral("DestDDT")) == u"CLI";
    return codiceBolla(arredoTesto(l, cli ? "KQ01_CLIENTE" : "KQ01_CLI_1"));
}

bool arredoDorvalin(const LayoutBolla &l)
{
    // Looks at the first eight characters only, so whatever follows in the firm's name does not
    // matter, but upper and lower case do.
    return l.servizi().nomeDitta.left(8) == u"Dorvalin";
}

// A line the database joins: empty as soon as one part is Null.
QString arredoUnisci(std::initializer_list<std::optional<QString>> parti)
{
    QString t;
    // With "59100", " - " and "Prato" the line is "59100 - Prato"; with a Null town it is empty
    // and not "59100 - ". A part that is present but empty does not stop the join.
    for (const auto &p : parti) {
        if (!p)
            return {};
        t += *p;
    }
    return t;
}

// Postcode, town and province in parentheses, in three steps as the line was
// always built: "59100 Prato (PO)"; "()" when all three are empty.
QString arredoRigaCitta(const QString &cap, const QString &citta, const QString &prov)
{
    QString t = cap;
    // Trimming before each addition keeps a missing part from leaving a double blank: with no town
    // "59100 " is cut to "59100" and the line becomes "59100 (PO)". Three empty parts give " ()"
    // with a blank in front, so whoever looks for that case has to trim first.
    t = trimBlanks(t) + u' ' + citta;
    t = trimBlanks(t) + QStringLiteral(" (") + prov + u')';
    return t;
}

// Every page starts from the design.
void arredoRipristinaTestata(LayoutBolla &l)
{
    // The same controls serve every page, and the handlers change their texts, colours and
    // visibility, so what one page did would otherwise show on the next.
    arredoScrivi(l, "Field171", QStringLiteral("Spett.le"));
    arredoScrivi(l, "logo2", QStringLiteral("Spett.le"));
    arredoScrivi(l, "Field189", QStringLiteral("Luogo di Destinazione"));
    // This line has no column of its own to refill it, unlike txtIND1 to txtIND3, so an old
    // country or town would stay.
    arredoScrivi(l, "txtIND4", QString());
    for (const char *n : {"lblDecodDES1", "lblDecodDES2", "lblDecodDES3", "lblDecodDES4", "txtfor1", "txtfor2",
                          "txtfor3", "FD2", "FD3", "FD4"})
        arredoScrivi(l, n, QStringLiteral("-"));
    // Starts from the version of the addressee box with a logo; the logo step hides it again when
    // the recipient has none. The return box and the delivery box start hidden and are shown by
    // their switches.
    arredoMostra(l, {"logo", "logo1", "logo2", "logo3", "logo4", "logo5", "Shape8"}, true);
    arredoMostra(l, {"retino1", "txtfor0", "txtfor1", "txtfor2", "txtfor3", "SD", "FD1", "FD2", "FD3", "FD4"}, false);
    for (const char *n : {"retino1", "retino2", "retino3", "logo1", "Shape4", "SD"})
        l.get(QString::fromLatin1(n)).backColor = kArredoGrigio;
    // Emptied first, so that a picture that cannot be loaded leaves a blank and not the one loaded
    // before.
    l.get<Picture>(QStringLiteral("Image1")).clear();
    l.get<Picture>(QStringLiteral("logo")).clear();
}

void arredoTestataFormat(LayoutBolla &l)
{
    // Has to come before all the other steps, since it would wipe what they write.
    arredoRipristinaTestata(l);
    // Frame, credit line and the two rules between the body's columns. The
    // note's heading starts 371 twips down the paper and its rules reach
    // 11413 across: the frame lies 300 twips inside the paper, round them.
    draw::Canvas &c = l.canvas();
    disegnaCornice(l, l.servizi().piedeStampa, 300);
    c.setPenWidth(1);
    for (Tw x : {8500, 9600})
        c.line({x, 4400}, {x, 10970});
    const ParametriBolla &p = l.parametri();
    DatiBolla &d = l.dati();
    // Each block is a step of its own, so a missing logo file or a failed query costs its part of
    // the header and not the page. The steps still depend on their order: the return box copies
    // the lines the destination steps have settled.
    arredoPasso([&] {
        l.get<Picture>(QStringLiteral("Image1"))
            .load(findFileNoCase(l.servizi().cartellaProgramma,
                                 p.logoDivisione ? QStringLiteral("LogoDiv.jpg") : QStringLiteral("Logo.jpg")));
    });
    arredoPasso([&] {
        for (int i = 1; i <= 6; ++i)
            l.setText(QStringLiteral("lblIntest") + QString::number(i), d.intestazione(p.logoDivisione, i));
    });
    arredoPasso([&] {
        // A code that names no customer has no logo: the parameters kept
        // under code 0 (defaults, strays) are nobody's.
        const qint64 destinatario = arredoCodiceDestinatario(l);
        // Two addressee boxes share one place: logo1 to logo5 with the customer's picture, or
        // Shape4 with Field171 and txtIND1 to txtIND4. A recipient without a logo, or no recipient
        // at all, hides the first group so that the plain box shows.
        const QString logo = destinatario > 0 ? d.logoCliente(destinatario) : QString();
        if (!trimBlanks(logo).isEmpty())
            l.get<Picture>(QStringLiteral("logo")).load(logo);
        else
            arredoMostra(l, {"logo", "logo1", "logo2", "logo3", "logo4", "logo5"}, false);
    });
    arredoPasso([&] {
        const qint64 dest = codiceBolla(arredoTesto(l, "KQ16_DESTINAZIONE"));
        // Without a destination code the lines keep the dashes written by the reset.
        if (dest <= 0)
            return;
        // The setting "Destina", with any text in it, means that the code belongs to the list of
        // destinations; when it is blank the code is looked up in the address records. A code that
        // is not found yields empty lines in both cases, not dashes.
        if (!trimBlanks(d.impostazione(QStringLiteral("Varie"), QStringLiteral("Destina"))).isEmpty()) {
            const DestinazioneBolla t = d.destinazione(dest).value_or(DestinazioneBolla{});
            arredoScrivi(l, "lblDecodDES1", t.ragSoc);
            arredoScrivi(l, "lblDecodDES2", t.indirizzo);
            arredoScrivi(l, "lblDecodDES3", arredoRigaCitta(t.cap, t.citta, t.prov));
            return;
        }
        const AnagraficaBolla a = d.anagrafica(dest).value_or(AnagraficaBolla{});
        const QString ex = a.ragSocEx.value_or(QString());
        const QString citta =
            arredoRigaCitta(a.cap.value_or(QString()), a.citta.value_or(QString()), a.prov.value_or(QString()));
        arredoScrivi(l, "lblDecodDES1", a.ragSoc.value_or(QString()));
        // With a second name the address takes four lines: name, second name, street, town.
        // Without one, street and town move up and the fourth line is emptied, since the reset
        // left a dash in it.
        if (!trimBlanks(ex).isEmpty()) {
            arredoScrivi(l, "lblDecodDES2", ex);
            arredoScrivi(l, "lblDecodDES3", a.indirizzo.value_or(QString()));
            arredoScrivi(l, "lblDecodDES4", citta);
        } else {
            arredoScrivi(l, "lblDecodDES2", a.indirizzo.value_or(QString()));
            arredoScrivi(l, "lblDecodDES3", citta);
            arredoScrivi(l, "lblDecodDES4", QString());
        }
    });
    // The town line of three empty parts goes before the return box copies
    // the lines, so that neither box prints "()" as an address.
    arredoPasso([&] {
        // The trim is needed because the line is built with a blank in front of the parentheses.
        if (trimBlanks(arredoTesto(l, "lblDecodDES3")) == u"()")
            arredoScrivi(l, "lblDecodDES3", QString());
    });
    arredoPasso([&] {
        // The return box lies over the addressee box and shows the destination's first three lines
        // there. Nothing needs to be hidden here when the switch is off, as the reset has done it.
        if (!p.chkFor)
            return;
        arredoMostra(l, {"retino1", "txtfor0", "txtfor1", "txtfor2", "txtfor3"}, true);
        arredoScrivi(l, "txtfor1", arredoTesto(l, "lblDecodDES1"));
        arredoScrivi(l, "txtfor2", arredoTesto(l, "lblDecodDES2"));
        arredoScrivi(l, "txtfor3", arredoTesto(l, "lblDecodDES3"));
    });
    if (arredoDorvalin(l))
        arredoScrivi(l, "logo2", QStringLiteral("Destinatario:"));
    // The reset painted these boxes grey; they turn white unless the setting "IdPezza" is
    // "generale". The delivery box SD is not in the list and keeps its grey.
    if (d.impostazione(QStringLiteral("Zerirad"), QStringLiteral("IdPezza")) != u"generale")
        for (const char *n : {"retino1", "retino2", "retino3", "logo1", "Shape4"})
            l.get(QString::fromLatin1(n)).backColor = kArredoBianco;
}

void arredoTestataBeforePrint(LayoutBolla &l)
{
    DatiBolla &d = l.dati();
    // With no recipient code the lines keep what their columns gave them. The plain box and the
    // logo box are bound to the same three columns, so they agree in that case too.
    const qint64 codice = arredoCodiceDestinatario(l);
    if (codice > 0) {
        const AnagraficaBolla a = d.anagrafica(codice).value_or(AnagraficaBolla{});
        const QString ex = a.ragSocEx.value_or(QString());
        arredoScrivi(l, "txtIND1", a.ragSoc.value_or(QString()));
        // With a second name the town moves to the fourth line and loses the province: "59100 -
        // Prato". Without one it is the third line, "59100 - Prato  PO", and the country takes the
        // fourth. Since the parts are joined as a database would, one Null among them empties the
        // whole line.
        if (!trimBlanks(ex).isEmpty()) {
            arredoScrivi(l, "txtIND2", ex);
            arredoScrivi(l, "txtIND3", a.indirizzo.value_or(QString()));
            arredoScrivi(l, "txtIND4", arredoUnisci({a.cap, QStringLiteral(" - "), a.citta}));
        } else {
            arredoScrivi(l, "txtIND2", a.indirizzo.value_or(QString()));
            arredoScrivi(l, "txtIND3",
                         arredoUnisci({a.cap, QStringLiteral(" - "), a.citta, QStringLiteral("  "), a.prov}));
            arredoScrivi(l, "txtIND4", a.nazione.value_or(QString()));
        }
        if (arredoDorvalin(l)) {
            arredoScrivi(l, "logo2", QStringLiteral("Destinatario:"));
            arredoScrivi(l, "Field171", QStringLiteral("Destinatario:"));
        }
        // Copied after the lines above are final. The logo box has room for three lines, so the
        // fourth, with country or town, has no counterpart there.
        arredoScrivi(l, "logo3", arredoTesto(l, "txtIND1"));
        arredoScrivi(l, "logo4", arredoTesto(l, "txtIND2"));
        arredoScrivi(l, "logo5", arredoTesto(l, "txtIND3"));
    }
    const ParametriBolla &p = l.parametri();
    // The rest concerns a delivery address typed for this run; without the switch the header is
    // complete at this point.
    if (!p.chkLuogoD)
        return;
    arredoScrivi(l, "Field189", QStringLiteral("Destinatario:"));
    arredoMostra(l, {"SD", "FD1", "FD2", "FD3", "FD4"}, true);
    // The delivery box takes the place of this frame: it reaches from 2622 to 2622 + 1134 = 3756
    // and so covers the frame's whole height. It also lies over the page number in the header,
    // which the page footer makes up for.
    arredoMostra(l, {"Shape8"}, false);
    const QString a = p.indSup1;
    const QString b = p.indSup2 + u' ' + p.indSup3;
    const QString c = p.cap + u' ' + p.citta + u' ' + p.nazione;
    // With "generale" the two addresses change places: the destination's lines go down into the
    // delivery box and the typed address goes into the middle one. The lines must be copied down
    // before they are overwritten; the other way round both boxes would show the typed address.
    if (d.impostazione(QStringLiteral("Zerirad"), QStringLiteral("IdPezza")) == u"generale") {
        arredoScrivi(l, "FD2", arredoTesto(l, "lblDecodDES1"));
        arredoScrivi(l, "FD3", arredoTesto(l, "lblDecodDES2"));
        arredoScrivi(l, "FD4", arredoTesto(l, "lblDecodDES3"));
        arredoScrivi(l, "lblDecodDES1", a);
        arredoScrivi(l, "lblDecodDES2", b);
        arredoScrivi(l, "lblDecodDES3", c);
    } else {
        arredoScrivi(l, "FD2", a);
        arredoScrivi(l, "FD3", b);
        arredoScrivi(l, "FD4", c);
    }
}

void arredoPiedeNotaFormat(LayoutBolla &l)
{
    Section &s = l.sectionNamed(QStringLiteral("GroupBollaFooter"));
    QStringList righe;
    // Collects the first column of the free lines, which alone decides the height; units and
    // figures beside them are not looked at.
    for (int i = 1; i <= 5; ++i)
        righe << l.text(QStringLiteral("KQ16_RIGA") + QString::number(i));
    s.height = altezzaRigheLibereBolla(righe);
    const QString codice =
        testoCodiceBarreBolla(l.get<Field>(QStringLiteral("Field174")).value(), arredoTesto(l, "Field3"));
    // Written whether or not the barcodes are shown; the setting below only makes them visible.
    arredoScrivi(l, "bcode1", codice);
    arredoScrivi(l, "bcode2", arredoTesto(l, "bcode1"));
    if (l.dati().impostazione(QStringLiteral("Varie"), QStringLiteral("BCBolla")) == u"s") {
        arredoMostra(l, {"bcode1", "bcode2"}, true);
        // Overrides the height worked out from the free lines, so the barcodes have their space
        // even on a note without lines: the second one ends at 1843 + 566 = 2409.
        s.height = 2415;
    }
}

void arredoPiedePaginaBeforePrint(LayoutBolla &l, const ProfiloArredoBolla &profilo)
{
    const ParametriBolla &p = l.parametri();
    DatiBolla &d = l.dati();
    // The delivery box covers "Pag. n di m" in the page header, so the page number is shown at the
    // foot instead.
    if (p.chkLuogoD)
        arredoMostra(l, {"r1", "r2", "r3", "r4"}, true);
    // The first carrier's text is set in size 6 by design; this setting gives it the font of
    // KQ16_PORTO, which is size 10. The second carrier keeps the small print.
    if (d.impostazione(QStringLiteral("Varie"), QStringLiteral("Vettore")) == u"g")
        l.get(QStringLiteral("KQ16_VETTORE1")).font = l.get(QStringLiteral("KQ16_PORTO")).font;
    // Makes room for the tracking number by drawing the rule Line18 up to the top of the box. The
    // bottom is worked out before the top moves: it stays at 5244 while the top goes from 1843 to
    // 1276, which gives a height of 3968. On a later page the same sums give the same rule.
    if (d.impostazione(QStringLiteral("Varie"), QStringLiteral("Tracking")) == u"t") {
        arredoMostra(l, {"tracking", "tracking2"}, true);
        Control &l18 = l.get(QStringLiteral("Line18"));
        const Tw fondo = l18.rect.top + l18.rect.height;
        l18.rect.top = l.get(QStringLiteral("Line13")).rect.top;
        l18.rect.height = fondo - l18.rect.top;
    }
    Control &nn = l.get(QStringLiteral("NascondiNote"));
    Control &np = l.get(QStringLiteral("nascondipiede"));
    // Notes and transport box belong on the last page; on the others two white shapes cover them.
    // The comparison needs the final page count, not the count of pages printed so far.
    if (l.pageNumber() != l.pageCount()) {
        // Runs from 10 to 1130, just inside the rules at 0 and 1134, so these still print on a
        // covered page. The second cover has exactly the rectangle of the transport box.
        nn.rect = {142, 10, 10630, 1120};
        np.rect = {142, 1276, 10630, 3968};
        nn.backColor = kArredoBianco;
        np.backColor = kArredoBianco;
        nn.visible = true;
        np.visible = true;
        l.get(QStringLiteral("TotMetri")).visible = false;
    } else {
        // The covers were switched on by the earlier pages, so the last page has to switch them
        // off again.
        nn.visible = false;
        np.visible = false;
        if (p.chkTotMT) {
            // Taken from the hidden grand total in the note's footer, which holds the sum over the
            // rows of the note. Its text is empty when no row had metres, and that is the case
            // tested next.
            const QString tot = arredoTesto(l, "qtaTot");
            // No total read is no yards either.
            const QString yarde = trimBlanks(tot).isEmpty() ? QString() : yardeBolla(tot);
            arredoScrivi(l, "TotMetri", inYardeBolla(l) ? QStringLiteral("Tot. Yds: ") + yarde
                                                        : QStringLiteral("Totale metri: ") + tot);
            l.get(QStringLiteral("TotMetri")).visible = true;
        }
    }
    if (profilo.noteConRiferimenti) {
        const QString numero = trimBlanks(arredoTesto(l, "Field3"));
        // The year of the note's date; a note without a date is still of the
        // year it is numbered in, or its work orders' references would be
        // looked up for no year and the notes go out without them.
        const DbValue data = l.get<Field>(QStringLiteral("Field174")).value();
        // The year is cut from the printed date as its last four characters, so it depends on
        // Field174 showing the date with a four-digit year at the end. The other source is the
        // year field of the page header.
        const QString anno = data.isNull() || NullInData(data) == nullDate()
                                 ? trimBlanks(arredoTesto(l, "KQ04_ANNO_B"))
                                 : trimBlanks(arredoTesto(l, "Field174")).right(4);
        const QString rif = d.noteDdt(numero, anno);
        const QString note = arredoTesto(l, "KQ16_NOTE");
        // The references follow the note's own text on a new line; when that text is blank they
        // stand alone, without an empty line in front.
        arredoScrivi(l, "KQ16_NOTE", trimBlanks(note).isEmpty() ? rif : note + u'\r' + rif);
    }
    const QString trasporto = trimBlanks(arredoTesto(l, "KQ16_TRASPORTO"));
    const QString porto = trimBlanks(arredoTesto(l, "KQ16_PORTO"));
    // Code "0" ticks the sender and "1" the recipient; for carriage "0" is Franco and "1"
    // Assegnato. Any other code, or none, leaves both boxes of the pair empty. Assigning the
    // comparison also clears a tick.
    l.get<CheckBox>(QStringLiteral("CHKMITTENTE")).checked = trasporto == u"0";
    l.get<CheckBox>(QStringLiteral("CHKDESTINA")).checked = trasporto == u"1";
    l.get<CheckBox>(QStringLiteral("CHKFRANCO")).checked = porto == u"0";
    l.get<CheckBox>(QStringLiteral("CHKASSEGNATO")).checked = porto == u"1";
}

} // namespace

const ProfiloArredoBolla &profiloArredoBolla(ModelloBolla modello)
{
    // Built once and kept until the program ends, so callers may hold on to the reference they
    // get; the page footer's handler does so.
    static const std::vector<ProfiloArredoBolla> profili = arredoProfili();
    for (const ProfiloArredoBolla &p : profili)
        if (p.modello == modello)
            return p;
    return profili.front();
}

TwRect rettangoloTestataBolla(const ProfiloArredoBolla &p, const QString &controllo)
{
    // The model's own places win over the common ones, and in each table the first match counts. A
    // name in neither gives an empty rectangle and no error, so a misspelt name shows up only as a
    // control without size.
    for (const PosizioneArredoBolla &d : p.posizioni)
        if (controllo.compare(QLatin1String(d.controllo), Qt::CaseInsensitive) == 0)
            return d.rettangolo;
    for (const PosizioneArredoBolla &d : arredoBase())
        if (controllo.compare(QLatin1String(d.controllo), Qt::CaseInsensitive) == 0)
            return d.rettangolo;
    return {};
}

QString testoCodiceBarreBolla(const DbValue &data, const QString &numero)
{
    const QDateTime d = NullInData(data);
    // A Null date and the one nullDate stands for are treated alike. The caller writes the empty
    // text into both barcodes.
    if (data.isNull() || d == nullDate())
        return {}; // no date, no barcode: the note still prints
    // Two digits of the year, then the number filled up to seven places, between the asterisks
    // that Code 39 uses as start and stop. Number 123 in a year ending in 24 gives *240000123*. A
    // longer number keeps its last seven digits, so 12345678 goes in as 2345678.
    return u'*' + QString::number(d.date().year()).right(2)
         + (QStringLiteral("000000000000") + trimBlanks(numero)).right(7) + u'*';
}

Tw altezzaRigheLibereBolla(const QStringList &righe)
{
    static const Tw altezze[5] = {285, 585, 855, 1125, 1395};
    Tw h = 0;
    for (int i = 0; i < 5 && i < righe.size(); ++i)
        if (!trimBlanks(righe[i]).isEmpty())
            h = altezze[i];
    return h;
}

bool inYardeBolla(const Report &r)
{
    // The match is exact: a small "y" or a blank after the letter means metres. It reads the
    // hidden field the page header adds, so the layout needs that header.
    return r.text(QStringLiteral("KQ01_FLAG2")) == u"Y";
}

void aggiungiTestataBolla(LayoutBolla &l)
{
    // The header is built once; its handlers then work on the controls made here. Each rectangle
    // comes from the profile by control name, so a name here and its entry in the tables must
    // agree.
    const ProfiloArredoBolla &pr = profiloArredoBolla(l.modello());
    Section &ph = l.addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), pr.altezzaTestata);
    auto rr = [&](const char *n) { return rettangoloTestataBolla(pr, QString::fromLatin1(n)); };
    auto box = [&](const char *n, bool contorno) -> Shape & {
        Shape &s = ph.add<Shape>(QString::fromLatin1(n), rr(n));
        // Shape8 is the one outlined box without a fill, as a default QColor is no colour; retino3
        // has outline and grey. The boxes without an outline are plain grey areas.
        s.backColor = contorno && qstrcmp(n, "Shape8") == 0 ? QColor() : kArredoGrigio;
        s.lineStyle = contorno ? Qt::SolidLine : Qt::NoPen;
        return s;
    };
    auto campo = [&](const char *n, const char *colonna, const FontSpec &f) -> Field & {
        Field &c = ph.addField(QString::fromLatin1(n), rr(n), colonna ? QString::fromLatin1(colonna) : QString());
        c.font = f;
        return c;
    };
    auto testo = [&](const char *n, const QString &t) -> Field & {
        Field &c = campo(n, nullptr, arredoCaption());
        c.setText(t);
        return c;
    };
    // Hidden values for the handlers: customer codes, the note's year, the yards flag and the
    // destination code are read from these fields by name.
    auto nascosto = [&](const char *n, const char *colonna) { campo(n, colonna, arredoDato()).visible = false; };

    // Each box is added ahead of the texts that lie on it, and the logo and return boxes come
    // after the plain addressee box that shares their place. Keep to this order when adding
    // controls.
    box("Shape4", false);
    campo("txtIND4", nullptr, arredoCaption());
    box("Shape8", true);
    box("retino3", true);
    campo("Field3", "KQ04_N_BOLLA", arredoDato());
    campo("txtIND1", "KQ01_CODDES", arredoCaption());
    testo("Field171", QStringLiteral("Spett.le"));
    campo("txtIND2", "KQ01_INDIRDEST", arredoCaption());
    campo("txtIND3", "KQ01_INDIRDEST2", arredoCaption());
    campo("Field174", "KQ04_DATA_B", arredoDato());
    testo("Field175", QStringLiteral("Articolo"));
    testo("Field176", QStringLiteral("Quantità "));
    testo("Field177", QStringLiteral("Data"));
    testo("Field178", QStringLiteral("D.D.T. DOCUMENTO DI TRASPORTO"));
    ph.add<Picture>(QStringLiteral("Image1"), rr("Image1"));
    ph.addLine(QStringLiteral("Line1"), 0, 3898, pr.fineRighe, 3898);
    ph.addLine(QStringLiteral("Line6"), 0, 4110, pr.fineRighe, 4110);
    campo("txtPage", nullptr, arredoPagina()).summary = Summary::PageNumber;
    testo("lblPage", QStringLiteral("Pag.")).font = arredoPagina();
    testo("lblOf", QStringLiteral("di")).font = arredoPagina();
    campo("txtPages", nullptr, arredoPagina()).summary = Summary::PageCount;
    testo("Field187", QStringLiteral("U.Mis."));
    testo("Field202", QStringLiteral("Numero"));
    testo("Field216", QStringLiteral("D.P.R. 472 DEL 14/08/96"));
    for (int i = 1; i <= 6; ++i) {
        Field &f = ph.addField(QStringLiteral("lblIntest") + QString::number(i), {162, 1296 + 243 * (i - 1), 5507, 243});
        f.font = i == 1 ? FontSpec{QStringLiteral("Tahoma"), 10, true} : arredoCaption();
        f.setText(QStringLiteral("inte") + QString::number(i));
    }
    nascosto("KQ01_CLI_1", "KQ01_CLI_1");
    box("logo1", false);
    campo("logo3", "KQ01_CODDES", arredoCaption());
    testo("logo2", QStringLiteral("Spett.le"));
    campo("logo4", "KQ01_INDIRDEST", arredoCaption());
    campo("logo5", "KQ01_INDIRDEST2", arredoCaption());
    ph.add<Picture>(QStringLiteral("logo"), rr("logo"));
    nascosto("KQ04_ANNO_B", "KQ04_ANNO_B");
    nascosto("KQ01_FLAG2", "KQ01_FLAG2");
    nascosto("KQ01_FLAG3", "KQ01_FLAG3");
    box("retino1", false).visible = false;
    testo("txtfor0", QStringLiteral("Spett.le")).visible = false;
    for (const char *n : {"txtfor1", "txtfor2", "txtfor3"})
        testo(n, QStringLiteral("-")).visible = false;
    box("SD", false).visible = false;
    testo("FD1", QStringLiteral("Luogo di Destinazione")).visible = false;
    for (const char *n : {"FD2", "FD3", "FD4"})
        testo(n, QStringLiteral("-")).visible = false;
    nascosto("KQ01_CLIENTE", "KQ01_CLIENTE");
    box("retino2", false);
    testo("Field189", QStringLiteral("Luogo di Destinazione"));
    for (const char *n : {"lblDecodDES1", "lblDecodDES2", "lblDecodDES3", "lblDecodDES4"})
        testo(n, QStringLiteral("-"));
    nascosto("KQ16_DESTINAZIONE", "KQ16_DESTINAZIONE");
    // Added only where the profile asks for it: the customer-order and dye-bath bodies have a
    // Field221 of their own, and controls are found by name.
    if (pr.campiSetArticolo)
        nascosto("Field221", "KQ16_DESTINAZIONE");

    // The handlers keep a reference to the layout, which has to stay at the same address for as
    // long as it prints. Format comes first and settles the destination lines; before-print then
    // reads and partly swaps them.
    ph.onFormat = [&l] { arredoTestataFormat(l); };
    ph.onBeforePrint = [&l] { arredoTestataBeforePrint(l); };
}

void aggiungiGruppoNotaBolla(LayoutBolla &l)
{
    // An empty group column puts the whole note into one group. It must be added before the body's
    // own groups to lie outside them; its footer, added by aggiungiPiediBolla, then closes the
    // note after the last row.
    l.addGroupHeader(QStringLiteral("GroupBollaHeader"), QString(), 0);
}

void aggiungiPiediBolla(LayoutBolla &l)
{
    const ProfiloArredoBolla &pr = profiloArredoBolla(l.modello());
    Section &gbf = l.addSection(SectionKind::GroupFooter, QStringLiteral("GroupBollaFooter"),
                                l.modello() == ModelloBolla::Standard ? 2415 : 2400);
    const Tw righe[5] = {0, 283, 567, 850, 1134};
    // Each free line has three parts: text, unit and a figure. Names and columns share the same
    // number, 1 to 5, and the format handler builds the first part's names in the same way.
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        gbf.addField(QStringLiteral("KQ16_RIGA") + n, {142, righe[i], 7937, 283}, QStringLiteral("KQ16_RIGA") + n);
        gbf.addField(QStringLiteral("KQ16_RIGAb") + n, {8362, righe[i], 851, 283}, QStringLiteral("KQ16_RIGAb") + n);
        gbf.addField(QStringLiteral("KQ16_RIGAc") + n, {9354, righe[i], 1276, 283}, QStringLiteral("KQ16_RIGAc") + n,
                     QStringLiteral("#,##0.00"))
            .align = Align::Right;
    }
    // Sums the quantity over the whole note, not over a group. It does not print itself: the page
    // footer's handler takes its text for the total on the last page.
    Field &tot = gbf.addField(QStringLiteral("qtaTot"), {8079, 0, 2551, 283}, QStringLiteral("qta"),
                              QStringLiteral("#,##0.00"));
    tot.summary = Summary::Sum;
    tot.grandTotal = true;
    // A note whose pieces have no metres has no total to print, not 0,00.
    tot.emptyWithoutNumbers = true;
    tot.visible = false;
    gbf.addField(QStringLiteral("Field218"), {142, 0, 7937, 283}, QStringLiteral("KQ16_AGGIUNTA1"));
    gbf.addField(QStringLiteral("Field219"), {8362, 0, 851, 283}, QStringLiteral("KQ16_AGGIUNTA2"));
    gbf.addField(QStringLiteral("Field220"), {9638, 0, 992, 283}, QStringLiteral("KQ16_AGGIUNTA3")).align = Align::Right;
    // The first barcode starts at 1417, where the fifth free line ends (1134 + 283). Both stay
    // hidden until the setting "BCBolla" asks for them.
    for (auto [n, top, h] : {std::tuple{"bcode1", 1417, 567}, std::tuple{"bcode2", 1843, 566}}) {
        Barcode &b = gbf.add<Barcode>(QString::fromLatin1(n), {3685, top, 4677, h});
        b.symbology = draw::Symbology::Code39;
        b.visible = false;
    }
    gbf.onFormat = [&l] { arredoPiedeNotaFormat(l); };

    Section &pf = l.addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), 5340);
    auto linea = [&](const char *n, Tw x1, Tw y1, Tw x2, Tw y2) { pf.addLine(QString::fromLatin1(n), x1, y1, x2, y2); };
    linea("Line22", 0, 0, 10913, 0);
    linea("Line4", 0, 1134, 10913, 1134);
    // The transport box spans 142 to 10772 across and 1276 to 5244 down; the rules after it end on
    // these edges, so moving the box means moving them and its cover too.
    Shape &cornice = pf.add<Shape>(QStringLiteral("Shape7"), {142, 1276, 10630, 3968});
    cornice.lineStyle = Qt::SolidLine;
    linea("Line11", 142, 1843, 10772, 1843);
    linea("Line17", 142, 2693, 10772, 2693);
    linea("Line7", 142, 3543, 10772, 3543);
    linea("Line19", 142, 4394, 10772, 4394);
    linea("Line12", 2835, 1276, 2835, 1843);
    linea("Line13", 3969, 1276, 3969, 4394);
    linea("Line15", 6236, 1843, 6236, 4394);
    linea("Line18", 7937, 1843, 7937, 5244);
    linea("Line20", 2268, 4394, 2268, 5244);
    linea("Line21", 4394, 4394, 4394, 5244);
    auto cap = [&](const char *n, const TwRect &r, const QString &t) {
        Field &f = pf.addField(QString::fromLatin1(n), r);
        f.font = arredoCaption();
        f.setText(t);
        return &f;
    };
    auto val = [&](const char *n, const TwRect &r, const char *colonna, const char *formato = nullptr) -> Field & {
        Field &f = pf.addField(QString::fromLatin1(n), r, QString::fromLatin1(colonna),
                               formato ? QString::fromLatin1(formato) : QString());
        f.font = arredoDato();
        return f;
    };
    Field &f179 = val("Field179", {9638, 4961, 1134, 283}, "qta", "#,##0.00");
    f179.summary = Summary::Sum;
    f179.grandTotal = true;
    f179.visible = false;
    cap("Field182", {3118, 1276, 709, 283}, QStringLiteral("Colli:"));
    cap("Field183", {142, 4394, 1701, 283}, QStringLiteral("Peso netto KG.:"));
    cap("Field184", {8646, 4961, 992, 283}, QStringLiteral("Quantità:"))->visible = false;
    cap("Field194", {142, 1276, 2693, 283}, QStringLiteral("Aspetto esteriore dei beni"));
    cap("Field195", {7937, 3543, 2126, 284}, QStringLiteral("Firma del 2° Vettore"));
    cap("Field196", {7937, 2693, 2268, 283}, QStringLiteral("Firma del 1° Vettore"));
    cap("Field197", {7937, 4394, 2409, 283}, QStringLiteral("Firma del Destinatario"));
    val("Field199", {2976, 1559, 851, 284}, "KQ16_COLLI", "#,##0");
    val("Field200", {567, 4677, 1276, 284}, "KQ16_PESONETTO", "#,##0.00").align = Align::Right;
    val("KQ16_ASPETTO", {142, 1559, 2693, 284}, "KQ16_ASPETTO");
    cap("Field193", {4110, 1276, 2835, 283}, QStringLiteral("Causale del trasporto"));
    val("KQ16_CAUSALE", {4110, 1559, 2977, 284}, "KQ16_CAUSALE");
    cap("Field203", {142, 1843, 2693, 283}, QStringLiteral("Trasporto a cura del"));
    // The boxes are created without a state; the before-print handler ticks them from the codes in
    // KQ16_TRASPORTO and KQ16_PORTO.
    auto spunta = [&](const char *n, const TwRect &r, const QString &t) {
        CheckBox &c = pf.add<CheckBox>(QString::fromLatin1(n), r);
        c.caption = t;
        c.font = arredoCaption();
    };
    spunta("CHKMITTENTE", {283, 2268, 1560, 283}, QStringLiteral("Mittente"));
    spunta("CHKDESTINA", {2126, 2268, 1559, 283}, QStringLiteral("Destinatario"));
    const QString dataOra = QStringLiteral("Data inizio trasporto         Ora");
    cap("Field204", {3969, 1843, 2125, 283}, dataOra);
    cap("Field206", {3969, 2693, 2125, 283}, dataOra);
    cap("Field207", {3969, 3543, 2125, 283}, dataOra);
    cap("Field205", {7937, 1843, 2693, 283}, QStringLiteral("Firma del conducente"));
    cap("Field208", {142, 2693, 1134, 283}, QStringLiteral("1° Vettore"));
    cap("Field209", {142, 3543, 1134, 284}, QStringLiteral("2° Vettore"));
    cap("Field210", {2551, 4394, 1701, 283}, QStringLiteral("Peso lordo KG.:"));
    val("Field211", {2976, 4677, 1276, 284}, "KQ16_PESOLORDO", "#,##0.00").align = Align::Right;
    cap("Field212", {4535, 4394, 2693, 283}, QStringLiteral("Porto"));
    spunta("CHKFRANCO", {4535, 4819, 1559, 283}, QStringLiteral("Franco"));
    spunta("CHKASSEGNATO", {6378, 4819, 1559, 283}, QStringLiteral("Assegnato"));
    // Hidden, but read by the handler for the tick boxes; this one also lends its font to the
    // first carrier when the setting asks for it.
    val("KQ16_PORTO", {7370, 1276, 567, 283}, "KQ16_PORTO").visible = false;
    val("KQ16_TRASPORTO", {8504, 1276, 567, 283}, "KQ16_TRASPORTO").visible = false;
    val("KQ16_VETTORE1", {1276, 2693, 2693, 709}, "KQ16_VETTORE1").font.size = 6;
    cap("Field213", {6236, 1843, 709, 283}, QStringLiteral("Ora"));
    cap("Field214", {6236, 2693, 709, 283}, QStringLiteral("Ora"));
    cap("Field215", {6236, 3543, 709, 283}, QStringLiteral("Ora"));
    val("KQ16_VETTORE2", {1276, 3543, 2693, 851}, "KQ16_VETTORE2").font.size = 6;
    // Must not grow: it ends at 283 + 851 = 1134, on the rule above the transport box, and a
    // longer text would run into that box.
    val("KQ16_NOTE", {142, 283, 10630, 851}, "KQ16_NOTE").canGrow = false;
    cap("Field217", {142, 0, 2693, 283}, QStringLiteral("Note"));
    val("KQ16_DATAC1", {4110, 3118, 1984, 283}, "KQ16_DATAC1");
    val("KQ16_DATAC2", {4110, 3969, 1984, 283}, "KQ16_DATAC2");
    val("KQ16_DATAC", {4110, 2268, 1984, 283}, "KQ16_DATAC");
    val("KQ16_ORAC1", {6378, 3118, 1417, 283}, "KQ16_ORAC1");
    val("KQ16_ORAC2", {6378, 3969, 1417, 283}, "KQ16_ORAC2");
    val("KQ16_ORAC", {6378, 2268, 1417, 283}, "KQ16_ORAC");
    for (const char *n : {"NascondiNote", "nascondipiede"}) {
        // Created without width or height, as the before-print handler gives the covers their
        // rectangles on the pages that need them. They come after the controls they are to cover.
        Shape &s = pf.add<Shape>(QString::fromLatin1(n), {142, 0, 0, 0});
        s.lineStyle = Qt::NoPen;
        s.visible = false;
    }
    // The transport box's own outline lies on the edge of its cover: a white
    // outline of the same weight keeps it off the pages before the last.
    Shape &coperturaPiede = l.get<Shape>(QStringLiteral("nascondipiede"));
    coperturaPiede.lineStyle = Qt::SolidLine;
    coperturaPiede.lineWeight = cornice.lineWeight;
    coperturaPiede.foreColor = kArredoBianco;
    // Ends on the same rule as the notes, at 850 + 284 = 1134, and so lies over their lower right
    // part. The handler shows it on the last page alone, and there only when the total is asked
    // for.
    Field &tm = pf.addField(QStringLiteral("TotMetri"), {6378, 850, 4394, 284});
    tm.font = arredoDato();
    tm.align = Align::Right;
    tm.visible = false;
    // A second "Pag. n di m", for notes whose delivery box covers the one in the page header;
    // hidden until the handler finds that switch on.
    cap("r1", {9496, 0, 425, 283}, QStringLiteral("Pag."))->font = arredoPagina();
    Field &r2 = pf.addField(QStringLiteral("r2"), {9921, 0, 284, 283});
    r2.summary = Summary::PageNumber;
    r2.font = arredoPagina();
    cap("r3", {10205, 0, 283, 283}, QStringLiteral("di"))->font = arredoPagina();
    Field &r4 = pf.addField(QStringLiteral("r4"), {10488, 0, 284, 283});
    r4.summary = Summary::PageCount;
    r4.font = arredoPagina();
    for (const char *n : {"r1", "r2", "r3", "r4"})
        l.get(QString::fromLatin1(n)).visible = false;
    // Sits to the right of 7937, where the handler draws the vertical rule up when it shows the
    // tracking number. The caption comes from the profile because one model words it differently.
    cap("tracking", {7937, 1276, 2764, 283}, pr.captionTracking)->visible = false;
    val("tracking2", {7937, 1559, 2693, 284}, "KQ16_TRACKING").visible = false;
    // The profile is captured by reference and outlives this function because profiloArredoBolla
    // returns an element of a static table. A copy made in a local variable here would be gone
    // when the page prints.
    pf.onBeforePrint = [&l, &pr] { arredoPiedePaginaBeforePrint(l, pr); };
}

} // namespace tz::reports::shipping
