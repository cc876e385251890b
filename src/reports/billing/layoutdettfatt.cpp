#include "layoutdettfatt.h"

#include "core/convert.h"
#include "core/dizionario.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "platform/canvas/fonts.h"
#include "platform/canvas/textlayout.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/report/format.h"
#include "platform/db/sqlnumeri.h"
#include "reports/defects/campisezione.h"
#include "reports/lists/cornice.h"

#include <algorithm>
#include <cmath>

namespace tz::reports::billing {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// A rate of the form as the user typed it ("13.00" with the keypad's point
// is 13,00); the form refuses one that is not a number, and one that
// reaches here reads 0.
Amount tariffaDigitata(const QString &testo)
{
    return regional::readTypedAmount(testo).value_or(Amount());
}

FontSpec dtfFont(double punti = 8, bool grassetto = false)
{
    return FontSpec{u"Arial"_s, punti, grassetto};
}

// A column of the work-order line: heading in the group band, value in
// the work-order footer.
struct DtfColonna {
    const char *intestazione;
    const char *caption;
    Tw sinistraIntestazione;
    const char *valore;
    const char *dato; // bound column; nullptr: written by the footer
    const char *formato;
    Tw sinistraValore;
    Tw larghezza;
    bool destra;
};

// The metre sum of the work order and the price are engine fields; the
// others bound to the last row of the work order or written by the handler.
std::vector<DtfColonna> dtfColonne(ModelloDettFatt m)
{
    using M = ModelloDettFatt;
    switch (m) {
    case M::Verticale:
        return {{"Label7", "Articolo", 162, "Field4", "KQ01_ARTICOLO", "", 162, 2400, false},
                {"Label10", "Disegno", 2592, "KQ01_DISEGNO", "KQ01_DISEGNO", "", 2592, 880, false},
                {"Label11", "Variante", 3483, "KQ01_COLORE", "KQ01_COLORE", "", 3483, 960, false},
                {"Label1", "Dispo N°", 4454, "KQ01_COD_NUMERO_KQ02", "KQ01_COD_NUMERO_KQ02", "", 4454, 800, false},
                {"Label8", "Metri", 5588, "Field6", "KQ02_MT_LORDI", "#,##0.0", 5264, 1000, true},
                {"Label15", "€/mt", 6560, "Field11", "KQ01_PREZZO", "#,##0.0000", 6398, 880, true},
                // Over its own count: at 6803 it ran into "€/mt".
                {"Label19", "pezze", 7200, "vNumPez", nullptr, "", 7289, 300, true},
                {"Label21", "Prezzo", 7750, "FldPrezzo", nullptr, "", 7613, 1300, true},
                {"Label20", "Test", 9000, "FldStab", nullptr, "", 9000, 800, true},
                {"Label22", "Imballaggio", 9900, "FldIMB", nullptr, "", 9900, 900, true}};
    case M::VerticaleP:
        return {{"Label7", "Articolo", 162, "Field4", "KQ01_ARTICOLO", "", 162, 2400, false},
                {"Label10", "Disegno", 2592, "KQ01_DISEGNO", "KQ01_DISEGNO", "", 2592, 880, false},
                {"Label11", "Variante", 3483, "KQ01_COLORE", "KQ01_COLORE", "", 3483, 960, false},
                {"Label1", "Dispo N°", 4454, "KQ01_COD_NUMERO_KQ02", "KQ01_COD_NUMERO_KQ02", "", 4454, 800, false},
                {"Label8", "Metri", 5588, "Field6", "KQ02_MT_LORDI", "#,##0.0", 5264, 1000, true},
                {"Label19", "pezze", 6094, "vNumPez", nullptr, "", 6520, 500, true},
                {"Label23", "N° vs DDT", 7228, "Field16", "KQ01_BOLLAN", "", 7228, 1250, false},
                {"Label24", "N° vs Dispo", 8504, "Field17", "KQ01_DISPOCLI", "", 8504, 2300, false},
                {"Label20", "Test", 9000, "FldStab", nullptr, "", 9000, 800, true},
                {"Label22", "Imballaggio", 9900, "FldIMB", nullptr, "", 9900, 900, true}};
    case M::Orizzontale:
        return {{"Label7", "Articolo", 162, "Field4", "KQ01_ARTICOLO", "", 162, 2400, false},
                {"Label10", "Disegno", 2592, "KQ01_DISEGNO", "KQ01_DISEGNO", "", 2592, 1000, false},
                {"Label11", "Variante", 3645, "KQ01_COLORE", "KQ01_COLORE", "", 3645, 1000, false},
                {"Label1", "Dispo N°", 4697, "KQ01_COD_NUMERO_KQ02", "KQ01_COD_NUMERO_KQ02", "", 4697, 1100, false},
                {"Label8", "Metri", 6155, "Field6", "KQ02_MT_LORDI", "#,##0.0", 5831, 1000, true},
                {"Label15", "€/mt", 7208, "Field11", "KQ01_PREZZO", "#,##0.0000", 7046, 900, true},
                {"Label19", "pezze", 7856, "vNumPez", nullptr, "", 8018, 500, true},
                {"Label13", "DDT", 8666, "Field9", "KQ04_N_BOLLA", "0", 8666, 800, false},
                {"Label14", "Data DDT", 9354, "Field10", "KQ04_DATA_B", "dd/mm/yy", 9557, 1000, false},
                {"Label20", "Test", 10772, "FldStab", nullptr, "", 10913, 1000, true},
                {"Label21", "Prezzo", 12150, "FldPrezzo", nullptr, "", 12047, 1300, true},
                {"Label22", "Imballaggio", 13606, "FldIMB", nullptr, "", 13465, 1200, true}};
    case M::OrizzontaleP:
        return {{"Label7", "Articolo", 162, "Field4", "KQ01_ARTICOLO", "", 162, 2400, false},
                {"Label10", "Disegno", 2592, "KQ01_DISEGNO", "KQ01_DISEGNO", "", 2592, 1000, false},
                {"Label11", "Variante", 3645, "KQ01_COLORE", "KQ01_COLORE", "", 3645, 1000, false},
                {"Label1", "Dispo N°", 4697, "KQ01_COD_NUMERO_KQ02", "KQ01_COD_NUMERO_KQ02", "", 4697, 1100, false},
                {"Label8", "Metri", 6155, "Field6", "KQ02_MT_LORDI", "#,##0.0", 5831, 1000, true},
                {"Label19", "pezze", 6945, "vNumPez", nullptr, "", 7228, 500, true},
                {"Label13", "DDT", 7795, "Field9", "KQ04_N_BOLLA", "0", 7795, 700, false},
                {"Label14", "Data DDT", 8504, "Field10", "KQ04_DATA_B", "dd/mm/yy", 9557, 1000, false},
                {"Label25", "Ordine", 10772, "Field18", "KQ01_ORDINE", "", 10772, 1250, false},
                {"Label23", "N° vs DDT", 12047, "Field16", "KQ01_BOLLAN", "", 12047, 1050, false},
                {"Label24", "N° vs Dispo", 13110, "Field17", "KQ01_DISPOCLI", "", 13110, 1350, false},
                {"Label22", "Imballaggio", 14669, "FldIMB", nullptr, "", 14528, 1200, true}};
    case M::DdtOrizzontale:
        return {{"Label13", "DDT", 162, "Field9", "KQ04_N_BOLLA", "0", 243, 700, false},
                {"Label14", "Data DDT", 891, "Field10", "KQ04_DATA_B", "dd/mm/yy", 1134, 1000, false},
                {"Label7", "Articolo", 2511, "Field4", "KQ01_ARTICOLO", "", 2430, 2400, false},
                {"Label10", "Disegno", 4940, "KQ01_DISEGNO", "KQ01_DISEGNO", "", 4859, 1000, false},
                {"Label11", "Variante", 5993, "KQ01_COLORE", "KQ01_COLORE", "", 5912, 1000, false},
                {"Label1", "Dispo N°", 7046, "KQ01_COD_NUMERO_KQ02", "KQ01_COD_NUMERO_KQ02", "", 6965, 1100, false},
                {"Label8", "Metri", 8504, "Field6", "KQ02_MT_LORDI", "#,##0.0", 8099, 1000, true},
                {"Label15", "€/mt", 9476, "Field11", "KQ01_PREZZO", "#,##0.0000", 9314, 900, true},
                {"Label19", "pezze", 10124, "vNumPez", nullptr, "", 10286, 450, true},
                {"Label20", "Test", 10772, "FldStab", nullptr, "", 10913, 1000, true},
                {"Label21", "Prezzo", 12150, "FldPrezzo", nullptr, "", 12047, 1300, true},
                {"Label22", "Imballaggio", 13606, "FldIMB", nullptr, "", 13465, 1200, true}};
    case M::DdtOrizzontaleP:
        return {{"Label13", "DDT", 162, "Field9", "KQ04_N_BOLLA", "0", 243, 640, false},
                {"Label14", "Data DDT", 891, "Field10", "KQ04_DATA_B", "dd/mm/yy", 1134, 1000, false},
                {"Label7", "Articolo", 2511, "Field4", "KQ01_ARTICOLO", "", 2409, 1950, false},
                {"Label10", "Disegno", 4465, "KQ01_DISEGNO", "KQ01_DISEGNO", "", 4394, 1050, false},
                {"Label11", "Variante", 5528, "KQ01_COLORE", "KQ01_COLORE", "", 5457, 1000, false},
                {"Label1", "Dispo N°", 6591, "KQ01_COD_NUMERO_KQ02", "KQ01_COD_NUMERO_KQ02", "", 6449, 1100, false},
                {"Label8", "Metri", 8008, "Field6", "KQ02_MT_LORDI", "#,##0.0", 7583, 1000, true},
                {"Label19", "PZ", 8575, "vNumPez", nullptr, "", 8858, 500, true},
                {"Label28", "Ordine", 9496, "Field20", "KQ01_ORDINE", "", 9496, 1100, false},
                {"Label25", "N° vs DDT", 10630, "Field18", "KQ01_BOLLAN", "", 10630, 950, false},
                {"Label26", "N° vs Dispo", 11622, "Field19", "KQ01_DISPOCLI", "", 11622, 1100, false},
                {"Label27", "Stabilità", 12756, "lblprove", nullptr, "", 12756, 2693, false}};
    }
    return {};
}

const std::vector<ProfiloDettFatt> &dtfProfili()
{
    using M = ModelloDettFatt;
    static const std::vector<ProfiloDettFatt> p = {
        {M::Verticale, "ActDispoDettFatt", false, false, false, false, true},
        {M::VerticaleP, "ActDispoDettFattP", false, false, false, true, true},
        {M::Orizzontale, "ActDispoDettFattOrizz", true, false, true, false, true},
        {M::OrizzontaleP, "ActDispoDettFattOrizzP", true, false, true, true, true},
        {M::DdtOrizzontale, "ActDispoDettFattDDTOrizz", true, true, false, false, false},
        {M::DdtOrizzontaleP, "ActDispoDettFattDDTOrizzP", true, true, false, true, false},
    };
    return p;
}

Label &dtfLabel(Section &s, const char *nome, const TwRect &r, const QString &caption, FontSpec f = dtfFont(),
                Align a = Align::Left)
{
    Label &l = s.addLabel(QString::fromLatin1(nome), r, caption);
    l.font = f;
    l.align = a;
    return l;
}

Field &dtfField(Section &s, const char *nome, const TwRect &r, const QString &dato = {}, const QString &formato = {},
                FontSpec f = dtfFont(), Align a = Align::Left)
{
    Field &c = s.addField(QString::fromLatin1(nome), r, dato, formato);
    c.font = f;
    c.align = a;
    return c;
}

bool dtfHa(const std::vector<DtfColonna> &colonne, const char *valore)
{
    for (const DtfColonna &c : colonne)
        if (qstrcmp(c.valore, valore) == 0)
            return true;
    return false;
}

} // namespace

int OpzioniDETFA::indiceLingua() const
{
    return int(std::lround(regional::leadingNumber(lingua)));
}

QString OpzioniDETFA::campoRaggruppamento() const
{
    return raggruppamento == 1 ? u"FORNP"_s : u"KQ01_ARTICOLO"_s;
}

ModelloDettFatt sceltaLayoutDETFA(const OpzioniDETFA &o)
{
    const bool p = o.dorva == u"P"_s;
    if (o.raggruppamento == 2)
        return p ? ModelloDettFatt::DdtOrizzontaleP : ModelloDettFatt::DdtOrizzontale;
    if (o.formato == 0)
        return p ? ModelloDettFatt::VerticaleP : ModelloDettFatt::Verticale;
    return ModelloDettFatt::Orizzontale;
}

QueryComposta queryDETFA(const CriteriDETFA &c, Engine engine)
{
    const Dialect d(engine);
    const QString bolla = testoComeNumero(d, u"KQ04_N_BOLLA"_s);
    // The principal, or the supplier where there is none: a principal an
    // importer wrote empty or blank is none, or its pieces were grouped
    // under an empty title instead of their supplier.
    const QString fornp = u"COALESCE(NULLIF(TRIM(KQ01_COMMITT), ''), KQ01_FORNITORE)"_s;
    QueryComposta q;
    // The note's number as the note has it: "012" on one list and "12" on
    // another are note 12, one line of the work order by note.
    const QString numeroDdt = numeroDellaBolla(d);
    q.sql = u"SELECT KQ02_PEZZE.*, KQ01_SCHEDE.*, KQ04_PACKINGLIST.*, "
            "COALESCE(KQ01_ARTICOLO, '') || COALESCE(KQ01_DISEGNO, '') || COALESCE(KQ01_COLORE, '') || "
            "SUBSTR(COALESCE(%6, '0') || '          ', 1, 10) AS ARTDISVAR, "
            "%6 AS NumeroDDT, "
            "%5 AS FORNP, "
            "CASE WHEN %2 <= %3 THEN COALESCE(%1, 0) ELSE 0 END AS MyBollaNum "
            // The piece's work order under either spelling of its code (with
            // or without the one blank an importer leaves after it): else the
            // piece would print without its article, supplier and order. Of a
            // work order kept under both, its own: else it printed twice.
            "FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON %4 "
            "LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
            "WHERE KQ02_FATNUM = ? AND KQ02_FATDAT >= ? AND KQ02_FATDAT < ?"_s.arg(
                bolla,
                // By the day: a note of the invoice's day went out before it,
                // whatever time either was written with.
                d.dateOnly(u"KQ04_DATA_B"_s), d.dateOnly(u"KQ02_FATDAT"_s),
                stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s), fornp, numeroDdt);
    // The year as a range of dates: the same on both engines, and the
    // index on the invoice date serves it.
    const int anno = int(regional::leadingNumber(c.anno));
    q.params << DbValue(Amount(qint64(regional::leadingNumber(c.numero)))) << DbValue(QDate(anno, 1, 1))
             << DbValue(QDate(anno + 1, 1, 1));
    const qint64 sezione = qint64(regional::leadingNumber(c.sezioneIva));
    if (sezione > 0) {
        q.sql += u" AND KQ01_SezioneIva = ?"_s;
        q.params << DbValue(sezione);
    }
    // A work order without an article, design or colour (or supplier, or a
    // piece on no delivery note) leads its group, as on SQLite: PostgreSQL
    // would put it last. The article and the ordering party sort without
    // letter case (the party on PostgreSQL only), while the layout heads and
    // totals each as written: the text as written follows each, so one in
    // other letters does not interleave with the other by design or article.
    const QString articoloDisegnoColore = u"KQ01_ARTICOLO NULLS FIRST, "_s + d.exactSortKey(u"KQ01_ARTICOLO"_s)
                                          + u", KQ01_DISEGNO NULLS FIRST, KQ01_COLORE NULLS FIRST"_s;
    QStringList ordine{u"KQ02_FATNUM"_s};
    if (c.raggruppamento == 2) {
        ordine << u"MyBollaNum"_s << articoloDisegnoColore << u"KQ01_COD_NUMERO_KQ02"_s;
    } else {
        if (c.raggruppamento == 1)
            ordine << u"FORNP NULLS FIRST"_s << d.exactSortKey(fornp);
        ordine << articoloDisegnoColore;
        // A note that holds no number after the numbered ones' Null, each
        // apart, so its lines do not interleave with another's.
        if (c.formato == 1)
            ordine << bolla + u" NULLS FIRST"_s << u"NumeroDDT NULLS FIRST"_s;
        ordine << u"KQ01_COD_NUMERO_KQ02"_s;
    }
    q.sql += u" ORDER BY "_s + ordine.join(u", "_s);
    return q;
}

const ProfiloDettFatt &profiloDettFatt(ModelloDettFatt m)
{
    for (const ProfiloDettFatt &p : dtfProfili())
        if (p.modello == m)
            return p;
    return dtfProfili().front();
}

std::optional<ModelloDettFatt> modelloDettFatt(const QString &classe)
{
    for (const ProfiloDettFatt &p : dtfProfili())
        if (classe.compare(QLatin1String(p.classe), Qt::CaseInsensitive) == 0)
            return p.modello;
    return std::nullopt;
}

LayoutDettFatt::LayoutDettFatt(ModelloDettFatt modello) : m_profilo(profiloDettFatt(modello))
{
    page.setLandscape(m_profilo.orizzontale);
    // The bands lie inside the page frame (500 twips inside the paper).
    page.leftMargin = 500;
    page.topMargin = 560;
    page.bottomMargin = 560;
    page.printWidth = m_profilo.orizzontale ? 15915 : 10920;
    documentName = u"Elenco Generale delle Disposizioni"_s;
    caption = u"Dettaglio Fattura Emessa"_s;
    costruisci();
    imposta(OpzioniDETFA{}, serviziStampeFattDalDatabase({}));
}

void LayoutDettFatt::costruisci()
{
    const ProfiloDettFatt &p = m_profilo;
    using M = ModelloDettFatt;
    const M m = p.modello;
    const Tw w = p.orizzontale ? 15793 : 10900;
    const auto colonne = dtfColonne(m);

    // Page header: the title (not in the customer variants) and the hidden
    // language index.
    const Tw hPagina = !p.cliente ? (p.orizzontale ? 795 : 840)
                                  : (m == M::VerticaleP ? 150 : (m == M::OrizzontaleP ? 0 : 210));
    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, hPagina);
    if (!p.cliente)
        dtfLabel(ph, "Label4", {0, 100, w, 350}, u"Dettaglio Fattura Emessa"_s, dtfFont(12, true), Align::Center);
    dtfLabel(ph, "lblLingua", {0, 0, 300, 150}, u"1"_s).visible = false;
    if (p.perBolla)
        ph.addLine(u"Line4"_s, 0, p.cliente ? 150 : 648, w, p.cliente ? 150 : 648);
    ph.onFormat = [this] {
        disegnaCornice(*this, m_servizi.piedeStampa);
        if (!m_profilo.cliente)
            traduci({"Label4"});
    };

    // Invoice line.
    const Tw hFattura = !p.cliente ? (p.orizzontale ? 315 : 285)
                                   : (m == M::VerticaleP ? 855 : (m == M::OrizzontaleP ? 1260 : 990));
    Section &gf = addGroupHeader(u"GroupHeaderFATTURA"_s, u"KQ02_FATNUM"_s, hFattura);
    const bool banda = !p.cliente;
    if (banda) {
        Shape &s1 = gf.add<Shape>(u"Shape1"_s, {81, 0, p.orizzontale ? 15712 : 10691, 243});
        s1.backColor = QColor(0xC0, 0xC0, 0xC0);
        s1.foreColor = QColor(0xC0, 0xC0, 0xC0);
    }
    const Tw yF = p.cliente ? 0 : 20;
    if (!p.cliente || m == M::OrizzontaleP) {
        dtfLabel(gf, "Label5", {162, yF, 700, 220}, u"Fattura"_s).visible = !p.cliente;
        dtfLabel(gf, "Label12", {1944, yF, 600, 220}, u"del"_s).visible = !p.cliente;
    }
    dtfField(gf, "Field7", {891, yF, 1000, 220}, u"KQ02_FATNUM"_s, u"0"_s).visible = !p.cliente;
    dtfField(gf, "Field8", {2592, yF, 900, 220}, u"KQ02_FATDAT"_s, u"dd/mm/yy"_s).visible = !p.cliente;
    // In landscape the code stands right before the customer's name.
    const TwRect codiceCliente = p.orizzontale ? TwRect{4535, yF, 700, 220} : TwRect{3600, yF, 900, 220};
    dtfField(gf, "KQ01_CLI_1", codiceCliente, u"KQ01_CLI_1"_s, u"0"_s, dtfFont(), Align::Right).visible = !p.cliente;
    if (!p.cliente) {
        dtfLabel(gf, "lblClienteDecod", {5264, yF, w - 5264, 220}, u"x"_s);
    } else {
        const Tw yTitolo = m == M::OrizzontaleP ? 425 : 142;
        dtfLabel(gf, "lbltitolo", {0, yTitolo, w, 330}, u"Dettaglio Fattura Emessa"_s, dtfFont(12, true),
                 Align::Center);
        if (m == M::VerticaleP)
            dtfLabel(gf, "lblClienteDecod", {2268, 567, 6000, 250}, u"x"_s, dtfFont(9), Align::Center);
        else if (m == M::DdtOrizzontaleP)
            dtfLabel(gf, "lblClienteDecod", {3969, 425, 8000, 280}, u"x"_s, dtfFont(10), Align::Center);
        else
            dtfLabel(gf, "lblClienteDecod", {5264, 800, 6000, 250}, u"x"_s).visible = false;
        if (m == M::DdtOrizzontaleP)
            dtfField(gf, "EleDispo", {0, 700, 3000, 220}).visible = false;
    }
    gf.onFormat = [this] { testataFattura(); };

    // Headings: in the delivery-note band of the per-note layouts, in the
    // article band of the others.
    auto intestazioni = [&](Section &s) {
        for (const DtfColonna &c : colonne) {
            Label &l = dtfLabel(s, c.intestazione, {c.sinistraIntestazione, 405, 1000, 220}, QString::fromUtf8(c.caption));
            l.wordWrap = false;
        }
        s.addLine(u"Line1"_s, 0, 648, w, 648);
    };
    auto bandaGruppo = [&](Section &s, Tw h) {
        Shape &s2 = s.add<Shape>(u"Shape2"_s, {81, 81, w - 81, std::max<Tw>(243, h - 500)});
        s2.backColor = QColor(0xE0, 0xE0, 0xE0);
        s2.foreColor = QColor(0xE0, 0xE0, 0xE0);
    };
    if (p.perBolla) {
        Section &gb = addGroupHeader(u"GroupHeaderBOLLA"_s, u"MyBollaNum"_s, 735);
        bandaGruppo(gb, 735);
        dtfLabel(gb, "Label24", {162, 100, 450, 230}, u"DDT"_s, dtfFont(9, true));
        dtfField(gb, "TitoloRagg", {648, 100, 8342, 230}, u"MyBollaNum"_s, u"0"_s, dtfFont(9, true));
        intestazioni(gb);
        gb.onFormat = [this] { testataBolla(); };
        addGroupHeader(u"GroupHeaderSOLOART"_s, u"KQ01_ARTICOLO"_s, 0);
    } else {
        const Tw h = m == M::OrizzontaleP ? 690 : (p.orizzontale ? 735 : 765);
        Section &ga = addGroupHeader(u"GroupHeaderSOLOART"_s, u"KQ01_ARTICOLO"_s, h);
        bandaGruppo(ga, h);
        dtfField(ga, "TitoloRagg", {162, 100, 6000, 230}, u"KQ01_ARTICOLO"_s, {}, dtfFont(9, true));
        intestazioni(ga);
        ga.onFormat = [this] {
            using M = ModelloDettFatt;
            switch (m_profilo.modello) {
            case M::Verticale:
                traduci({"Label7", "Label10", "Label11", "Label1", "Label8", "Label15", "Label19", "Label21"});
                break;
            case M::VerticaleP:
                traduci({"Label7", "Label10", "Label11", "Label1", "Label8", "Label19", "Label22"});
                break;
            case M::Orizzontale:
                traduci({"Label7", "Label10", "Label11", "Label1", "Label8", "Label15", "Label19", "Label13",
                         "Label14", "Label21", "Label22"});
                break;
            case M::OrizzontaleP:
                traduci({"Label7", "Label10", "Label11", "Label1", "Label8", "Label19", "Label13", "Label14",
                         "Label22"});
                break;
            default: break;
            }
            adattaIntestazioni();
        };
        if (p.bollaPerRiga)
            addGroupHeader(u"GroupHeaderBOLLA"_s, u"NumeroDDT"_s, 0);
    }
    Section &gd = addGroupHeader(u"GroupHeaderARTICOLO"_s, u"KQ01_COD_NUMERO_KQ02"_s, 0);
    gd.onFormat = [this] { m_pezze = 0; };
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 0);
    det.onFormat = [this] { ++m_pezze; };

    // The work-order line.
    const Tw hRiga = m == M::DdtOrizzontaleP ? 360 : (p.perBolla ? 270 : (p.orizzontale ? 285 : 240));
    Section &fr = addSection(SectionKind::GroupFooter, u"GroupFooterARTICOLO"_s, hRiga);
    for (const DtfColonna &c : colonne) {
        if (QLatin1String(c.valore) == u"lblprove"_s) {
            dtfLabel(fr, c.valore, {c.sinistraValore, 0, c.larghezza, 220}, {});
            continue;
        }
        Field &f = dtfField(fr, c.valore, {c.sinistraValore, 0, c.larghezza, 220},
                            c.dato ? QString::fromLatin1(c.dato) : QString(), QString::fromLatin1(c.formato), dtfFont(),
                            c.destra ? Align::Right : Align::Left);
        if (QLatin1String(c.valore) == u"Field6"_s) {
            f.summary = Summary::Sum;
            f.summaryGroup = u"GroupHeaderARTICOLO"_s;
            // Metres no piece of the work order has are none: empty, not 0,0
            // as if measured, and so on every metre total.
            f.emptyWithoutNumbers = true;
        }
    }
    if (!p.orizzontale) {
        // The portrait layouts have no test or packaging column.
        for (const char *n : {"Label20", "FldStab", "Label22", "FldIMB"})
            if (Control *c = control(QString::fromLatin1(n)))
                c->visible = false;
    }
    fr.onFormat = [this] { rigaDispo(); };

    // Totals: the engine's metre sums under the "Metri" column.
    Tw xMetri = 5264;
    for (const DtfColonna &c : colonne)
        if (QLatin1String(c.valore) == u"Field6"_s)
            xMetri = c.sinistraValore;
    const bool importi = p.perBolla && !p.cliente;
    auto totale = [&](Section &s, const char *etichetta, const char *caption, const char *campo, const char *gruppo,
                      const char *prezzo) {
        const Tw xEtichetta = p.perBolla ? 3969 : (p.orizzontale ? 1701 : 2200);
        dtfLabel(s, etichetta, {xEtichetta, 60, 1500, 220}, QString::fromLatin1(caption), dtfFont(8, true));
        Field &f = dtfField(s, campo, {xMetri, 60, 1000, 220}, u"KQ02_MT_LORDI"_s, u"#,##0.0"_s, dtfFont(8, true),
                            Align::Right);
        f.summary = Summary::Sum;
        f.summaryGroup = QString::fromLatin1(gruppo);
        f.emptyWithoutNumbers = true;
        if (importi && prezzo)
            dtfField(s, prezzo, {12076, 60, 1300, 220}, {}, {}, dtfFont(8, true), Align::Right);
    };
    if (p.bollaPerRiga)
        addSection(SectionKind::GroupFooter, u"GroupFooterBOLLA"_s, 0);
    Section &fa = addSection(SectionKind::GroupFooter, u"GroupFooterSOLOART"_s, p.perBolla ? 285 : 390);
    fa.addLine(u"Line3"_s, 162, 30, p.orizzontale ? 15803 : 10772, 30).lineStyle = Qt::DotLine;
    totale(fa, "Label16", "Totale Articolo", "Field14", "GroupHeaderSOLOART",
           "FldTotPrezzoA");
    dtfField(fa, "Field15", {p.perBolla ? Tw(5669) : (p.orizzontale ? Tw(3402) : Tw(3600)), 60, 1600, 220},
             u"KQ01_ARTICOLO"_s, {}, dtfFont(8, true));
    fa.onFormat = [this] {
        traduci({"Label16"});
        if (m_profilo.perBolla && !m_profilo.cliente) {
            setText(u"FldTotPrezzoA"_s, m_totA ? testoImportoSemplice(*m_totA) : QString());
            m_totA.reset();
        }
    };
    if (p.perBolla) {
        Section &fb = addSection(SectionKind::GroupFooter, u"GroupFooterBOLLA"_s, 270);
        totale(fb, "Label23", "Totale DDT", "Field16", "GroupHeaderBOLLA", "FldTotPrezzoB");
        dtfField(fb, "Field17", {5669, 60, 1600, 220}, u"KQ04_N_BOLLA"_s, {}, dtfFont(8, true));
        if (!p.cliente) {
            fb.onFormat = [this] {
                setText(u"FldTotPrezzoB"_s, m_totB ? testoImportoSemplice(*m_totB) : QString());
                m_totB.reset();
            };
        }
    }
    Section &ff = addSection(SectionKind::GroupFooter, u"GroupFooterFATTURA"_s, p.perBolla ? 270 : 390);
    totale(ff, "Label18", "Totale Fattura", "Field13", "GroupHeaderFATTURA", "FldTotPrezzoF");
    ff.onFormat = [this] {
        traduci({"Label18"});
        if (m_profilo.perBolla && !m_profilo.cliente) {
            setText(u"FldTotPrezzoF"_s, m_totF ? testoImportoSemplice(*m_totF) : QString());
            m_totF.reset();
        }
    };

    // Page footer: "Pagina" n "di" m, never translated.
    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 555);
    pf.addLine(u"Line2"_s, 0, 71, p.orizzontale ? 15803 : 10900, 71);
    const Tw xp = p.orizzontale ? 13606 : 8700;
    dtfLabel(pf, "lblPage", {xp, 150, 900, 220}, u"Pagina"_s, dtfFont(8), Align::Right);
    Field &n = dtfField(pf, "txtPage", {xp + 972, 150, 400, 220}, {}, {}, dtfFont(8), Align::Right);
    n.summary = Summary::PageNumber;
    dtfLabel(pf, "lblOf", {xp + 1377, 150, 300, 220}, u"di"_s, dtfFont(8), Align::Center);
    Field &tot = dtfField(pf, "txtPages", {xp + 1701, 150, 400, 220}, {}, {}, dtfFont(8));
    tot.summary = Summary::PageCount;
}

void LayoutDettFatt::imposta(const OpzioniDETFA &o, ServiziStampeFatt servizi)
{
    m_opzioni = o;
    m_servizi = std::move(servizi);
    const ProfiloDettFatt &p = m_profilo;
    trySet(u"lblLingua"_s, u"Caption"_s, o.lingua);
    if (p.raggruppamentoDalChiamante) {
        trySet(u"GroupHeaderSOLOART"_s, u"DataField"_s, o.campoRaggruppamento());
        trySet(u"TitoloRagg"_s, u"DataField"_s, o.campoRaggruppamento());
    }
    if (!p.cliente) {
        trySet(u"Label21"_s, u"Visible"_s, o.prezzo);
        trySet(u"FldPrezzo"_s, u"Visible"_s, o.prezzo);
        if (p.orizzontale) {
            trySet(u"Label20"_s, u"Visible"_s, !o.tariffaTest.trimmed().isEmpty());
            trySet(u"Label22"_s, u"Visible"_s, !o.tariffaImballo.trimmed().isEmpty());
        }
    } else if (p.modello == ModelloDettFatt::OrizzontaleP) {
        trySet(u"Label22"_s, u"Visible"_s, !o.tariffaImballo.trimmed().isEmpty());
    }
}

int LayoutDettFatt::lingua() const
{
    return int(std::lround(regional::leadingNumber(text(u"lblLingua"_s))));
}

void LayoutDettFatt::traduci(std::initializer_list<const char *> etichette)
{
    const int16_t l = int16_t(lingua());
    for (const char *n : etichette)
        if (Control *c = control(QString::fromLatin1(n)))
            c->setText(Traduci(l, c->text()));
}

void LayoutDettFatt::adattaIntestazioni()
{
    // A translated heading may be longer than the Italian: it takes the room
    // up to the next shown column's heading (the last one up to the page's
    // width) and, when that is not enough, a smaller type; one that does not
    // go on one line even so takes two, from under the group's title down to
    // the rule. The Italian ones fit at their design size and print as
    // designed.
    constexpr double punti = 8;
    constexpr Tw alto = 405, basso = 625, sottoTitolo = 340;
    const auto colonne = dtfColonne(m_profilo.modello);
    for (const DtfColonna &c : colonne) {
        Label *l = dynamic_cast<Label *>(control(QString::fromLatin1(c.intestazione)));
        if (!l || !l->visible)
            continue;
        Tw destra = page.printWidth;
        for (const DtfColonna &d : colonne) {
            const Control *altra = control(QString::fromLatin1(d.intestazione));
            if (altra && altra->visible && d.sinistraIntestazione > c.sinistraIntestazione)
                destra = std::min(destra, d.sinistraIntestazione);
        }
        l->rect = {c.sinistraIntestazione, alto, destra - c.sinistraIntestazione, basso - alto};
        l->wordWrap = false;
        stringiDidascalia(*this, l->name(), punti);
        const QString testo = l->text().trimmed();
        if (draw::textWidth(l->font, testo) <= double(l->rect.width))
            continue;
        const double spazio = double(l->rect.width - 60);
        for (double p = punti; p >= 5.5; p -= 0.5) {
            FontSpec f = l->font;
            f.size = p;
            const draw::TextLayout righe = draw::layoutText(testo, f, spazio, true);
            const bool intere = std::all_of(righe.lines.begin(), righe.lines.end(),
                                            [&](const draw::TextLine &r) { return r.width <= spazio; });
            const Tw h = Tw(std::ceil(righe.height()));
            if ((intere && righe.lines.size() <= 2 && basso - h >= sottoTitolo) || p == 5.5) {
                l->font.size = p;
                l->wordWrap = true;
                l->rect.top = std::max(sottoTitolo, basso - h);
                l->rect.height = basso - l->rect.top;
                break;
            }
        }
    }
}

void LayoutDettFatt::testataFattura()
{
    // Each step runs on when an earlier one fails.
    auto passo = [](auto f) {
        try {
            f();
        } catch (const std::exception &) {
        }
    };
    // The customer's name is not among the guarded steps: a name that cannot
    // be read stops the print, where a skipped step left the invoice under
    // the name of the invoice before it.
    {
        const qint64 codice = NullInValuta(DbValue(text(u"KQ01_CLI_1"_s))).toInteger();
        if (codice <= 0 || m_opzioni.noAna)
            setText(u"lblClienteDecod"_s, {});
        else
            setText(u"lblClienteDecod"_s, m_servizi.nomeCliente ? m_servizi.nomeCliente(codice) : QString());
    }
    passo([this] {
        if (!m_profilo.cliente) {
            traduci({"Label5", "Label12"});
            // Each caption stays clear of the value after it.
            stringiDidascalia(*this, u"Label5"_s, u"Field7"_s, 8);
            stringiDidascalia(*this, u"Label12"_s, u"Field8"_s, 8);
        }
    });
    passo([this] {
        const DbValue data = get<Field>(u"Field8"_s).value();
        m_dataFattura = NullInData(data);
    });
    if (!m_profilo.cliente)
        return;
    passo([this] {
        const int16_t l = int16_t(lingua());
        QString come;
        if (m_profilo.orizzontale)
            come = u"per ddt"_s;
        else if (get<Field>(u"TitoloRagg"_s).dataField.compare(u"KQ01_ARTICOLO"_s, Qt::CaseInsensitive) == 0)
            come = u"per articolo"_s;
        else if (get<Field>(u"TitoloRagg"_s).dataField.compare(u"FORNP"_s, Qt::CaseInsensitive) == 0)
            come = u"per fornitore"_s;
        else
            return;
        setText(u"lbltitolo"_s, Traduci(l, u"Dettaglio fattura"_s) + u' ' + text(u"Field7"_s).trimmed() + u" - "_s
                                    + text(u"Field8"_s).trimmed() + u' ' + Traduci(l, come));
    });
}

void LayoutDettFatt::testataBolla()
{
    const bool giacenza = valoreTesto(text(u"TitoloRagg"_s)).isZero();
    if (giacenza)
        setText(u"TitoloRagg"_s, Traduci(int16_t(lingua()), u"Merce in giacenza al momento della fatturazione"_s));
    for (const char *n : {"Label24", "Label13", "Label14"})
        get(QString::fromLatin1(n)).visible = !giacenza;
    if (m_profilo.cliente)
        traduci({"Label13", "Label14", "Label7", "Label10", "Label11", "Label1", "Label8", "Label19", "Label25",
                 "Label26", "Label27"});
    else
        traduci({"Label7", "Label10", "Label11", "Label1", "Label8", "Label15", "Label19", "Label13", "Label14",
                 "Label21", "Label22"});
    adattaIntestazioni();
}

void LayoutDettFatt::rigaDispo()
{
    const ProfiloDettFatt &p = m_profilo;
    const auto colonne = dtfColonne(p.modello);
    if (p.orizzontale) {
        // The delivery note shows when it is dated on or before the invoice's
        // day, whatever time either was written with.
        const QDateTime dataBolla = NullInData(get<Field>(u"Field10"_s).value());
        const bool mostra = dataBolla.date() <= m_dataFattura.date();
        get(u"Field9"_s).visible = mostra;
        get(u"Field10"_s).visible = mostra;
    }
    setText(u"vNumPez"_s, QString::number(m_pezze));
    // As the row keeps it: of a work order kept under both spellings, each
    // its own tests.
    const QString dispo = testoComeSalvato(value(u"KQ01_COD_NUMERO_KQ02"_s));
    if (p.orizzontale && !p.cliente) {
        const QString tariffa = m_opzioni.tariffaTest.trimmed();
        QString testo;
        if (!tariffa.isEmpty()) {
            const bool salta = primaProvaInclusa(m_opzioni.txtContab14, m_opzioni.txtCodPrimaProva);
            const int n = m_servizi.prove ? m_servizi.prove(dispo, salta).totale : 0;
            if (n >= 1)
                testo = testoFigura(tariffaDigitata(tariffa) * Amount(n), u"##,##0.0"_s);
        }
        setText(u"FldStab"_s, testo);
    }
    // No metres measured, or no price stored, no amount: neither 0 on the
    // line nor in the totals.
    if (!p.cliente && (text(u"Field6"_s).trimmed().isEmpty() || text(u"Field11"_s).trimmed().isEmpty())) {
        setText(u"FldPrezzo"_s, {});
    } else if (!p.cliente) {
        const Amount importo = valoreTesto(text(u"Field6"_s)) * valoreTesto(text(u"Field11"_s));
        setText(u"FldPrezzo"_s, testoImportoSemplice(importo));
        if (p.perBolla) {
            for (std::optional<Amount> *t : {&m_totA, &m_totB, &m_totF})
                *t = t->value_or(Amount()) + importo;
        }
    }
    if (dtfHa(colonne, "FldIMB") && p.orizzontale) {
        const QString tariffa = m_opzioni.tariffaImballo.trimmed();
        if (tariffa.isEmpty()) {
            setText(u"FldIMB"_s, {});
        } else {
            const double v = tariffaDigitata(tariffa).toDouble() * regional::leadingNumber(text(u"vNumPez"_s));
            setText(u"FldIMB"_s, formatValue(DbValue(v), u"##,##0.0"_s));
        }
    }
    if (p.modello == ModelloDettFatt::DdtOrizzontaleP)
        colonnaProve();
}

void LayoutDettFatt::colonnaProve()
{
    const QString dispo = text(u"KQ01_COD_NUMERO_KQ02"_s).trimmed();
    // Listed already? By the work order as its row keeps it: of one kept
    // under both spellings, each lists its own tests once.
    const QString salvata = codiceDellaChiave(testoComeSalvato(value(u"KQ01_COD_NUMERO_KQ02"_s)));
    if (m_dispoConProve.contains(salvata)) {
        setText(u"lblprove"_s, {});
        return;
    }
    m_dispoConProve.insert(salvata);
    m_eleDispo += CampoFisso(dispo, 10);
    setText(u"EleDispo"_s, m_eleDispo);
    // The price list of the customer invoiced: the invoice-to customer, or
    // the work order's own one when it names none (0), as the registration
    // bills it; the list of a customer 0 holds no row.
    qint64 cliente = valoreTesto(text(u"KQ01_CLI_1"_s)).toInteger();
    if (cliente <= 0)
        cliente = NullInValuta(value(u"KQ01_CLIENTE"_s)).toInteger();
    const bool salta = m_servizi.primaInclusa && m_servizi.primaInclusa(cliente);
    const ContaProve c = m_servizi.prove ? m_servizi.prove(salvata, salta) : ContaProve{};
    setText(u"lblprove"_s, testoProve(c));
}

std::unique_ptr<LayoutDettFatt> creaLayoutDettFatt(const QString &classe)
{
    const auto m = modelloDettFatt(classe);
    if (!m)
        return nullptr;
    return std::make_unique<LayoutDettFatt>(*m);
}

RunResult StampaDETFA(const QueryComposta &query, const OpzioniDETFA &opzioni, OutputSink &sink,
                      const QString &connection)
{
    if (!opzioni.impostazioniIlleggibili.isEmpty()) {
        RunResult r;
        r.error = u"lettura delle impostazioni %1 non riuscita: il dettaglio non sarebbe quello impostato, "
                  "nessuna stampa"_s.arg(opzioni.impostazioniIlleggibili);
        return r;
    }
    const QString conn = connection.isEmpty() ? mainConnection() : connection;
    LayoutDettFatt layout(sceltaLayoutDETFA(opzioni));
    layout.dataControl.connectionString = conn;
    layout.dataControl.source = query.sql;
    layout.dataControl.params = query.params;
    RunResult errore;
    // The rows first; the tests of their work orders, where the layout
    // lists or charges them, in one read.
    RigheStampaFatt lette;
    try {
        std::unique_ptr<RowSource> src = sqlRows(layout.dataControl);
        lette = leggiRigheStampaFatt(*src);
    } catch (const std::exception &e) {
        lette.errore = QString::fromStdString(e.what());
    }
    if (!lette.errore.isEmpty()) {
        errore.error = u"Errore nella lettura delle pezze della fattura: "_s + lette.errore;
        return errore;
    }
    const ProfiloDettFatt &p = layout.profilo();
    PrecalcoloStampeFatt letti;
    std::vector<int> scelte;
    if (p.modello == ModelloDettFatt::DdtOrizzontaleP)
        scelte = {0, 1}; // the customer's price list decides, line by line
    else if (p.orizzontale && !p.cliente && !opzioni.tariffaTest.trimmed().isEmpty())
        scelte = {primaProvaInclusa(opzioni.txtContab14, opzioni.txtCodPrimaProva) ? 1 : 0};
    for (int senzaPrima : scelte) {
        letti.prove[senzaPrima] = LeggiProveDispo(lette.dispo, senzaPrima, conn);
        if (!letti.prove[senzaPrima]) {
            errore.error = u"Errore nella lettura delle prove di laboratorio delle disposizioni."_s;
            return errore;
        }
    }
    layout.imposta(opzioni, serviziStampeFattDalDatabase(conn, std::move(letti)));
    RunResult esito = layout.run(righeInMemoriaFatt(std::move(lette.righe)));
    if (esito.ok)
        sink.preview(layout.document());
    return esito;
}

} // namespace tz::reports::billing
