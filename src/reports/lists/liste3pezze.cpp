/*
 * Lays out the lists of pieces, packing lists, boxes and operator log entries in the constructors
 * of the report classes. Except for the summary packing list, which adds its bands by hand, a
 * layout passes a title and a table of columns to costruisciElenco and then adds what the table
 * does not hold, such as groups and totals. Handlers and callbacks do the rest at print time and
 * find fields by name, so a renamed field has to be renamed there too. A group breaks where its
 * key changes between consecutive rows, so the query's order decides the headings.
 */
#include "liste3pezze.h"
#include "liste3comune.h"

#include "cornice.h"

#include "core/convert.h"
#include "core/sqlzt.h"
#include "platform/regional.h"

#include <QRegularExpression>

#include <stdexcept>

namespace tz::reports {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {


// The closing footer of a list: "Totale:" and the sum of a column over
// every row, under the column.
void liste3TotaleFinale(Report &r, const QString &colonna, Tw x, Tw w, const QString &formato)
{
    // An empty key makes one group of the whole list. Its header has no height and is there so
    // that the footer comes once, after the last row.
    r.addGroupHeader(u"GroupHeader1"_s, QString(), 0);
    Section &gf = r.addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 400);
    gf.addLine(u"LineTotale"_s, 800, 40, 11100, 40);
    Label &l = liste3::etichetta(gf, u"lblTotale"_s, {x - 1500, 100, 1400, 240}, u"Totale:"_s);
    l.align = Align::Right;
    Field &f = liste3::campo(gf, u"totKQ02_MT_LORDI"_s, {x, 100, w - 60, 240}, colonna, formato);
    f.summary = Summary::Sum;
    // Pieces none of which holds metres total none, not pieces of no length.
    f.emptyWithoutNumbers = true;
    f.font.bold = true;
    f.align = Align::Right;
}

} // namespace

QString ElencoConCodice::testoConCodice() const
{
    return codiceStampa.testoLaterale();
}

QString pezzaFornitoreOrigine(const QString &record)
{
    // The first cut fixes the end of the field, the second its length. A record of 112 characters
    // gives positions 103 to 112 instead of 106 to 115, and one of fewer than 10 gives all it has.
    return trimBlanks(record.left(115).right(10));
}

std::optional<Amount> metriDichiaratiOrigine(const QString &record)
{
    // Nine characters ending at position 162, as whole thousandths: 000012350 reads as 12350 and
    // becomes 12.35 metres below. Blanks trim to an empty text, which yields no value.
    const std::optional<Amount> millesimi = regional::parseAmount(trimBlanks(record.left(162).right(9)));
    if (!millesimi)
        return std::nullopt;
    return millesimi->dividedBy(Amount(1000)).value_or(Amount());
}

QString testoMetriDichiaratiOrigine(const QString &record)
{
    const std::optional<Amount> metri = metriDichiaratiOrigine(record);
    return metri ? formatValue(DbValue(*metri), u"###,##0.00"_s) : QString();
}

ActPZORI::ActPZORI()
{
    caption = u"Matricole cliente"_s;
    OpzioniElenco o;
    o.titolo = u"Matricole cliente"_s;
    o.piePagina = false;
    // Three columns get their text from the handler below: pzfor and mtdic have no database
    // column, and txtlotto is bound to the row's own lot, which the handler overwrites. The last
    // entry of a column is the name by which the handler finds it.
    const Elenco e = costruisciElenco(
        *this, o,
        {{u"Matricola"_s, u"KQ21_NUMPEZCLI_KQ02"_s, 1800},
         {u"Pezza"_s, u"KQ02_NUM_PEZZA"_s, 1100, {}, Align::Right},
         {u"Pz.Forn."_s, {}, 1500, {}, Align::Left, u"pzfor"_s},
         {u"Dispo"_s, u"KQ21_DISPNUM_KQ01"_s, 1300},
         {u"Lotto"_s, u"KQ02_BAGNO"_s, 1300, {}, Align::Left, u"txtlotto"_s},
         {u"Mt.Dic."_s, {}, 1300, {}, Align::Right, u"mtdic"_s},
         {u"Visitata il"_s, u"KQ21_DATAI"_s, 1300, u"dd/mm/yyyy"_s}});
    // The customer's raw record, read by the handler only.
    Field &orig = e.detail->addField(u"ORIG"_s, {10700, 0, 300, 240}, u"KQ21_ORIGINE"_s);
    // Hidden, as it is only a source for the handler, and kept from growing so that a long record
    // cannot make the row taller.
    orig.visible = false;
    orig.canGrow = false;
    e.detail->onFormat = [this] {
        const QString record = text(u"ORIG"_s);
        const QString pezza = pezzaFornitoreOrigine(record);
        setText(u"pzfor"_s, pezza);
        setText(u"mtdic"_s, testoMetriDichiaratiOrigine(record));
        // The dye lot of the mill's piece of that number; a text that is
        // not a number written in digits names no piece (read with the
        // regional rules "47.11" would be piece 4711, another piece's lot).
        QString lotto;
        // Static, so the expression is compiled once and not for each row. It wants at least one
        // digit, so an empty piece number causes no query.
        static const QRegularExpression soloCifre(u"^[0-9]+$"_s);
        const std::optional<Amount> numero =
            soloCifre.match(pezza).hasMatch() ? regional::parseAmount(pezza) : std::nullopt;
        if (numero) {
            // The number is passed as an amount and not as text, so leading zeros do not matter:
            // 0000004711 looks for piece 4711.
            const std::optional<DbValue> bagno =
                RitornoChecked(u"SELECT KQ02_BAGNO AS Ritorno FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s,
                               {DbValue(*numero)}, dataControl.connectionString);
            // No value means that the look-up itself failed. A piece that does not exist comes
            // back with a value, which NullInTesto turns into an empty text; without this check a
            // database error would print as a blank lot.
            if (!bagno)
                throw std::runtime_error(("Errore nella lettura del lotto della pezza " + pezza).toStdString());
            lotto = NullInTesto(*bagno);
        }
        // Written for each row, even when the lot is empty: if it were skipped, the field would
        // show the row's own KQ02_BAGNO.
        setText(u"txtlotto"_s, lotto);
    };
}

ActSBSVN::ActSBSVN()
{
    caption = u"Stampa sblocchi"_s;
    OpzioniElenco o;
    o.titolo = u"Stampa sblocchi"_s;
    o.piePagina = false;
    costruisciElenco(*this, o,
                     {{u"Pezza"_s, u"KQ02_NUM_PEZZA"_s, 1100, {}, Align::Right},
                      {u"Pezza cli"_s, u"KQ02_NUMPEZCLI"_s, 1600},
                      {u"Dispo"_s, u"KQ02_COD_NUMERO_KQ01"_s, 1300},
                      {u"Articolo"_s, u"KQ01_ARTICOLO"_s, 2300},
                      {u"Metri"_s, u"KQ02_MT_LORDI"_s, 1300, u"###,##0.00"_s, Align::Right},
                      {u"Scelta"_s, u"KQ02_SCELTA"_s, 800, {}, Align::Center},
                      {u"Data sblocco"_s, u"KQ02_DSBLOCCO"_s, 1300, u"DD/MM/YYYY"_s}});
    // The total stands under Metri, so its position repeats the left margin and the widths of the
    // four columns before it, 7100 in all. A change to one of those columns has to be made here
    // too.
    liste3TotaleFinale(*this, u"KQ02_MT_LORDI"_s, 800 + 1100 + 1600 + 1300 + 2300, 1300, u"###,##0.00"_s);
}

ActANSVN::ActANSVN()
{
    caption = u"Anomalie segnalate"_s;
    OpzioniElenco o;
    o.titolo = u"Anomalie segnalate"_s;
    o.piePagina = false;
    costruisciElenco(*this, o,
                     {{u"Pezza"_s, u"KQ02_NUM_PEZZA"_s, 1100, {}, Align::Right},
                      {u"Pezza cli"_s, u"KQ02_NUMPEZCLI"_s, 1500},
                      {u"Dispo"_s, u"KQ02_COD_NUMERO_KQ01"_s, 1300},
                      {u"Metri"_s, u"KQ02_MT_LORDI"_s, 1100, {}, Align::Right},
                      {u"mtq Ril."_s, u"KQ02_PESOMTQ"_s, 1100, {}, Align::Right},
                      {u"mtq Dic."_s, u"KQ01_PESOMTQ"_s, 1100, {}, Align::Right},
                      {u"Zerirad"_s, u"KQ02_MACCHINA"_s, 1300},
                      {u"Operatore"_s, u"KQ02_OPERATORE_KQ06"_s, 1700}});
}

actIndi::actIndi()
{
    caption = u"PL riepilogativo"_s;
    // The page header draws nothing: no frame, no side text.
    addSection(SectionKind::PageHeader, u"PageHeader"_s, 500);

    Section &gh = addGroupHeader(u"GroupHeader1"_s, u"KQ04_NUMERO"_s, 1960);
    // A list is its number and its year: lists of two years with one number,
    // which "PL numero:" selects together, come one after the other and each
    // has its heading and total, never one total of both.
    gh.groupKeyAlso = {u"KQ04_ANNO"_s};
    Label &pl = liste3::etichetta(gh, u"lblPackingList"_s, {800, 100, 2300, 300}, u"PACKING LIST N°"_s);
    pl.font.size = 12;
    Field &numero = liste3::campo(gh, u"KQ04_NUMERO"_s, {3100, 100, 2400, 300}, u"KQ04_NUMERO"_s);
    numero.font.size = 12;
    numero.font.bold = true;
    Tw y = 100;
    for (const char16_t *c : {u"KQ01_DESTINA", u"KQ01_INDIRDEST", u"KQ01_INDIRDEST2"}) {
        const QString campo = QString::fromUtf16(c);
        liste3::campo(gh, campo, {6500, y, 4600, 240}, campo);
        y += 260;
    }
    const struct {
        const char16_t *nome, *testo, *campo;
        Tw y;
    } righe[] = {{u"lblFornitore", u"Fornitore:", u"KQ01_FORNITORE", 560},
                 {u"lblOrdine", u"Ordine:", u"KQ01_ORDINE", 820},
                 {u"lblDivisione", u"Divisione:", u"KQ01_STAGIONE", 1080},
                 {u"lblComposizione", u"Composizione:", u"KQ01_COMPOSIZ", 1340}};
    // A value 4300 wide starting at 2100 ends at 6400, short of the destination lines at 6500. The
    // composition, at 1340, lies below them and takes 9000, up to the right edge at 11100.
    for (const auto &r : righe) {
        liste3::etichetta(gh, QString::fromUtf16(r.nome), {800, r.y, 1300, 240}, QString::fromUtf16(r.testo));
        // Left of the destination's lines, the composition under them.
        const Tw w = r.y < 1340 ? 4300 : 9000;
        liste3::campo(gh, QString::fromUtf16(r.campo), {2100, r.y, w, 240}, QString::fromUtf16(r.campo));
    }
    // One table places both the captions in the group heading and the fields in the detail, which
    // keeps them aligned. The positions are written out: each x is the previous x plus its width,
    // as 800 + 1800 = 2600.
    const struct {
        const char16_t *testo, *campo;
        Tw x, w;
        Align align;
    } colonne[] = {{u"Cod.doganale", u"KQ01_FINISSAGGIO", 800, 1800, Align::Left},
                   {u"ARTICOLO", u"KQ01_ARTICOLO", 2600, 2200, Align::Left},
                   {u"COLORE", u"KQ01_COLORE", 4800, 1800, Align::Left},
                   {u"PEZZA", u"KQ02_NUM_PEZZA", 6600, 1300, Align::Right},
                   {u"BAGNO", u"KQ02_BAGNO", 7900, 1300, Align::Left},
                   {u"METRI", u"KQ02_MT_LORDI", 9200, 1300, Align::Right}};
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 240);
    for (const auto &c : colonne) {
        const QString campo = QString::fromUtf16(c.campo);
        Label &l = liste3::etichetta(gh, u"lbl"_s + campo, {c.x, 1640, c.w - 60, 240}, QString::fromUtf16(c.testo));
        Field &f = liste3::campo(det, campo, {c.x, 0, c.w - 60, 240}, campo);
        l.align = f.align = c.align;
    }
    gh.addLine(u"LineIntestazione"_s, 800, 1910, 11100, 1910);

    Section &gf = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 400);
    gf.addLine(u"LineTotale"_s, 800, 40, 11100, 40);
    // Position and width repeat those of the METRI column, 9200 and 1300 - 60 = 1240, and have to
    // change with it.
    Field &tot = liste3::campo(gf, u"totKQ02_MT_LORDI"_s, {9200, 100, 1240, 240}, u"KQ02_MT_LORDI"_s);
    tot.summary = Summary::Sum;
    // A list none of whose pieces holds metres totals none.
    tot.emptyWithoutNumbers = true;
    tot.font.bold = true;
    tot.align = Align::Right;

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 600);
    aggiungiPiePaginaElenco(pf, 800, 11100);
}

actStatoPL::actStatoPL()
{
    caption = u"Stato evasione PL"_s;
    OpzioniElenco o;
    o.titolo = u"Stato evasione PL"_s;
    // A callback and not a text, because the opener sets codiceStampa after this constructor has
    // run.
    o.testoLaterale = [this] { return testoConCodice(); };
    // The two time columns have no caption of their own: the operator's caption before each is
    // widened over it below. 1000 + 1500 less the gap of 60 gives 2440, so new widths here need a
    // new figure there.
    costruisciElenco(*this, o,
                     {{u"Numero"_s, u"KQ04_NUMERO"_s, 1100},
                      {u"Cliente"_s, u"KQ04_DESTINATAR"_s, 1100},
                      {u"Corriere"_s, u"KQ04_CORRIEREIMB"_s, 1900},
                      {u"Presa in carico"_s, u"KQ04_S1OP"_s, 1000},
                      {QString(), u"KQ04_S1DATA"_s, 1500, u"m/d/yy h:mm"_s},
                      {u"Completamento"_s, u"KQ04_S2OP"_s, 1000},
                      {QString(), u"KQ04_S2DATA"_s, 1500, u"m/d/yy h:mm"_s},
                      {u"DDT"_s, u"KQ04_N_BOLLA"_s, 1100}});
    // Each stage's caption spans its operator and its time.
    for (const char16_t *c : {u"lblKQ04_S1OP", u"lblKQ04_S2OP"})
        get<Label>(QString::fromUtf16(c)).rect.width = 2440;
}

ActScato::ActScato()
{
    caption = u"Lista scatole"_s;
    OpzioniElenco o;
    o.titolo = u"Lista scatole"_s;
    o.piePagina = false;
    const Elenco e = costruisciElenco(*this, o, {});
    Section &gh = addGroupHeader(u"GroupHeader1"_s, u"KQ35_CLIENTE"_s, 680);
    liste3::etichetta(gh, u"lblCliente"_s, {800, 60, 900, 240}, u"Cliente:"_s);
    liste3::campo(gh, u"KQ35_CLIENTE"_s, {1700, 60, 3000, 240}, u"KQ35_CLIENTE"_s).font.bold = true;
    Tw x = 800;
    // The columns start at 800, 3300, 5800 and 8300, the last ending at 10740, inside the right
    // edge. Captions go into the customer's heading, so they are repeated for each customer.
    for (const auto &[testo, campo] : {std::pair{u"Articolo", u"KQ35_ARTICOLO"}, std::pair{u"Disegno", u"KQ35_DISEGNO"},
                                       std::pair{u"Colore", u"KQ35_COLORE"}, std::pair{u"Scatola", u"KQ35_SCATOLA"}}) {
        const QString c = QString::fromUtf16(campo);
        liste3::etichetta(gh, u"lbl"_s + c, {x, 380, 2440, 240}, QString::fromUtf16(testo));
        liste3::campo(*e.detail, c, {x, 0, 2440, 240}, c);
        x += 2500;
    }
    gh.addLine(u"LineCliente"_s, 800, 640, 11100, 640);
}

ActLog::ActLog()
{
    caption = u"Ingressi e uscite operatori"_s;
    OpzioniElenco o;
    o.titolo = u"Ingressi e uscite operatori"_s;
    o.piePagina = false;
    o.testoLaterale = [this] { return testoConCodice(); };
    const Elenco e = costruisciElenco(*this, o, {});
    // The captions go into the page header, so they appear once a page and not for each day. The
    // day itself is printed in the group heading under this caption, and its rows leave that
    // column empty.
    liste3::etichetta(*e.pageHeader, u"lblData"_s, {800, 1380, 1400, 240}, u"Data"_s);
    Section &gh = addGroupHeader(u"GroupHeader1"_s, u"KQ26_DATA"_s, 280);
    liste3::campo(gh, u"KQ26_DATA"_s, {800, 20, 1400, 240}, u"KQ26_DATA"_s, u"dd-mmm-yyyy"_s).font.bold = true;
    Tw x = 2300;
    for (const auto &[testo, campo] : {std::pair{u"Operatore", u"KQ26_OPERATORE"}, std::pair{u"Ingresso", u"KQ26_DENTRO"},
                                       std::pair{u"Uscita", u"KQ26_FUORI"}}) {
        const QString c = QString::fromUtf16(campo);
        liste3::etichetta(*e.pageHeader, u"lbl"_s + c, {x, 1380, 2740, 240}, QString::fromUtf16(testo));
        liste3::campo(*e.detail, c, {x, 0, 2740, 240}, c);
        x += 2800;
    }
}

} // namespace tz::reports
