/*
 * Builds the dye-lot summary in two profiles: the standard one breaks by customer, Talima by
 * customer order within the customer. The detail prints nothing; it counts pieces and gathers each
 * work order's metres once, and the footers turn these and the engine's sums into totals,
 * difference and percentage. The outermost printed header clears the block's figures, so it must
 * be formatted before the block's rows. Alongside the print, the bands pass their texts to
 * m_copia, which starts at a colour header and is closed at the end of the report. Grades are
 * shifted for display only after the stored value has been used.
 */
#include "riepbagni.h"
#include "campisezione.h"

#include "core/convert.h"
#include "core/dizionario.h"
#include "core/formregistry.h"
#include "core/sqlzt.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"
#include "quality/clinorm.h"
#include "quality/testi.h"
#include "reports/lists/cornice.h"

#include <QFileInfo>
#include <stdexcept>

namespace tz::reports::defects {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

const FontSpec bagniNormale{u"Arial"_s, 9};
const FontSpec bagniGrassetto{u"Arial"_s, 9, true};

Label &bagniDidascalia(Section &s, const QString &nome, const TwRect &box, const QString &testo)
{
    Label &l = s.addLabel(nome, box, testo);
    l.font = bagniGrassetto;
    return l;
}

Field &bagniValore(Section &s, const QString &nome, const TwRect &box, const QString &colonna = {},
                   const QString &formato = {})
{
    Field &f = s.addField(nome, box, colonna, formato);
    f.font = bagniNormale;
    return f;
}

// Each footer adds a sum field of its own over the same column, which is how one column yields the
// metres of the grouping, the dye lot, the grade and the customer.
Field &bagniSomma(Section &s, const QString &nome, const TwRect &box)
{
    Field &f = bagniValore(s, nome, box, u"KQ02_MT_LORDI"_s, u"#,##0.00"_s);
    f.summary = Summary::Sum;
    // Pieces none of which was measured have found no metres, not 0,00.
    f.emptyWithoutNumbers = true;
    f.align = Align::Right;
    return f;
}

Label &bagniEtichetta(Section &s, const QString &nome, const TwRect &box, const QString &testo = {})
{
    Label &l = s.addLabel(nome, box, testo);
    l.font = bagniNormale;
    return l;
}

// Reads back numbers from control texts, the formatted totals included, by the conversion used for
// database values.
Amount bagniNumero(const QString &testo)
{
    return NullInValuta(DbValue(testo));
}

} // namespace

// With sceltaZero, grades above 0 and below 4 are shown one lower: 1 becomes 0 and 3 becomes 2,
// while 4 keeps its text. It must be given the stored grade: applied to its own result, it would
// turn 2 into 1 and then into 0.
QString ActListaRiepilogoBagni::sceltaMostrata(const QString &scelta, bool sceltaZero)
{
    const Amount v = bagniNumero(scelta);
    if (sceltaZero && v > Amount(0) && v < Amount(4))
        return NullInTesto(DbValue(v - Amount(1)));
    return scelta;
}

// Share of the found metres that is not first grade: 500 found with 450 of first grade give 50 x
// 100 / 500, that is 10 per cent. Nothing found returns a bare 0, without the sign, and avoids the
// division by zero.
QString ActListaRiepilogoBagni::percentualeNonPrima(Amount trovati, Amount prima)
{
    if (trovati == Amount(0))
        return u"0"_s;
    const double quota = (trovati - prima).toDouble() * 100.0 / trovati.toDouble();
    return formatValue(DbValue(quota), u"##,##0.00"_s) + u" %"_s;
}

// Reads the hidden label of the customer header, so under Talima the answer is right only once
// that header has copied the option into it.
int ActListaRiepilogoBagni::lingua() const
{
    return qRound(bagniNumero(text(u"lblLingua"_s)).toDouble());
}

// The profile is kept in m_profilo for nuovoColore, which runs during the print; the bands built
// here use the local flag, captured by value where a handler needs it.
ActListaRiepilogoBagni::ActListaRiepilogoBagni(ProfiloBagni profilo) : m_profilo(profilo)
{
    const bool talima = profilo == ProfiloBagni::Talima;
    caption = u"RIEPILOGO BAGNI"_s;
    page.bottomMargin = 500;

    Section &ph = addSection(SectionKind::PageHeader, u"PageHeader"_s, 0);
    impostaCornice(ph, VarianteCornice::Protetta);

    // Order texts are the customers' own and repeat from one customer to
    // the next: under Talima the customer still closes its orders, or the
    // next customer's pieces would sum under the last order's header.
    // A customer kept with the importer's blank after its code is the same
    // customer, as the rows come ordered by the bare code.
    if (talima)
        addGroupHeader(u"GroupCliente"_s, u"KQ01_CLIENTE"_s, 0).groupKeyAsCode = true;
    // Customer header (Talima: customer order header).
    Section &cli = addGroupHeader(u"GroupPackingList"_s, talima ? u"KQ01_ORDINE"_s : u"KQ01_CLIENTE"_s, 1845);
    // Under Talima the key is an order text and not a customer code, so the comparison by code
    // applies only to the standard profile, where this band breaks on KQ01_CLIENTE.
    cli.groupKeyAsCode = !talima;
    cli.newPageBefore = true;
    Picture &logo = cli.add<Picture>(u"Image1"_s, {800, 100, 2200, 900});
    Label &titolo = cli.addLabel(u"Label13"_s, {3400, 300, 5000, 400}, u"RIEPILOGO BAGNI"_s);
    titolo.font = FontSpec{u"Arial"_s, 14, true};
    titolo.align = Align::Center;
    bagniDidascalia(cli, u"PackingList"_s, {800, 1150, 1000, 250}, u"Cliente"_s);
    bagniValore(cli, u"Field3"_s, {1850, 1150, 1500, 250}, u"KQ01_CLIENTE"_s).font = bagniGrassetto;
    bagniValore(cli, u"Field23"_s, {3400, 1150, 5300, 250}, u"KQ01_CODDES"_s);
    // Bound to no column: the date is written by the band's handler below.
    Field &data = bagniValore(cli, u"data"_s, {8800, 1150, 2200, 250});
    data.align = Align::Right;
    cli.addLabel(u"lblLingua"_s, {10600, 100, 400, 200}, u"1"_s).visible = false;
    if (!talima)
        cli.addLabel(u"lblwhere"_s, {10600, 350, 400, 200}, {}).visible = false;
    cli.addLine(u"Line1"_s, 800, 1600, 11100, 1600);
    // Clears what the last block left: first-grade metres, received and requested metres, and the
    // work orders already counted. Without the cleared set, a work order met again in the next
    // block would add no metres there. The captured logo and data refer to controls held by the
    // section, not to locals of the constructor.
    cli.onFormat = [this, talima, &logo, &data] {
        m_primaBlocco = Amount(0);
        m_ricevutiBlocco = {};
        m_richiestiBlocco = {};
        m_dispoBlocco.clear();
        // Has to precede the first translation, because lingua() reads this label.
        if (talima)
            setText(u"lblLingua"_s, opzioni.lingua);
        setText(u"PackingList"_s, Traduci(int16_t(lingua()), u"Cliente"_s));
        // A missing or unreadable logo leaves the picture empty.
        const QString file = programFile(u"logo.jpg"_s);
        if (QFileInfo::exists(file))
            logo.load(file);
        data.setText(now().toString(u"dd/MM/yyyy"_s));
        // These labels stand in the colour header and in the customer footer. They are reached by
        // name, and as this band is formatted before both, the texts are in place when those
        // print.
        if (talima) {
            setText(u"lblTipoContr"_s, opzioni.tipoControllo);
            setText(u"lblmano"_s, opzioni.mano);
            setText(u"lblDispoC"_s, opzioni.dispoC);
            setText(u"lblStabil"_s, opzioni.stabilita);
            setText(u"lblTrama"_s, opzioni.trama);
            setText(u"lblCatena"_s, opzioni.catena);
        }
    };

    addGroupHeader(u"GroupArticolo"_s, u"KQ01_Articolo"_s, 0);
    addGroupHeader(u"GroupDisegno"_s, u"KQ01_Disegno"_s, 30);

    // Colour header: the work-order data.
    Section &var = addGroupHeader(u"GroupVariante"_s, u"KQ01_COLORE"_s, talima ? 1980 : 2400);
    var.add<Shape>(u"Shape1"_s, {800, 60, 10300, talima ? 1800 : 2200}).lineWeight = 1;
    // Three columns of caption and value: a caption starts at x1, x2 or x3 and its value w further
    // right, so the value beside x2 starts at 5700.
    const Tw x1 = 900, x2 = 4400, x3 = 7800, w = 1300;
    bagniDidascalia(var, u"COD_PROG"_s, {x1, 120, w, 240}, u"Articolo"_s);
    bagniValore(var, u"Field5"_s, {x1 + w, 120, 2100, 240}, u"KQ01_Articolo"_s).font = bagniGrassetto;
    bagniDidascalia(var, u"Bagno"_s, {x2, 120, w, 240}, u"Disegno"_s);
    bagniValore(var, u"Field6"_s, {x2 + w, 120, 2000, 240}, u"KQ01_Disegno"_s).font = bagniGrassetto;
    bagniDidascalia(var, u"Label1"_s, {x3, 120, w, 240}, u"Variante"_s);
    bagniValore(var, u"Field7"_s, {x3 + w, 120, 1900, 240}, u"KQ01_COLORE"_s).font = bagniGrassetto;
    bagniDidascalia(var, u"Label14"_s, {x1, 520, w, 240}, u"Destinatario"_s);
    bagniValore(var, u"Field27"_s, {x1 + w, 520, 2100, 240}, u"KQ01_DESTINA"_s);
    bagniDidascalia(var, u"Label15"_s, {x2, 520, w, 240}, u"Fornitore"_s);
    bagniValore(var, u"Field28"_s, {x2 + w, 520, 2000, 240}, u"KQ01_FORNITORE"_s);
    bagniDidascalia(var, u"Label26"_s, {x1, 920, w, 240}, u"N.Disposiz."_s);
    bagniValore(var, u"Field33"_s, {x1 + w, 920, 2100, 240}, u"KQ01_Ordine"_s);
    bagniDidascalia(var, u"Label28"_s, {x2, 920, w, 240}, u"Dispo.C."_s);
    bagniEtichetta(var, u"lblDispoC"_s, {x2 + w, 920, 2000, 240});
    bagniDidascalia(var, u"Label16"_s, {x1, 1320, w, 240}, u"Altezza utile"_s);
    bagniEtichetta(var, u"lblMediaAltezza"_s, {x1 + w, 1320, 800, 240});
    bagniDidascalia(var, u"Label48"_s, {x1 + w + 850, 1320, 600, 240}, u"Cons."_s);
    bagniValore(var, u"Field36"_s, {x1 + w + 1450, 1320, 700, 240}, u"KQ01_CONSEGNA"_s, u"DD/MM"_s);
    bagniDidascalia(var, u"Label17"_s, {x2, 1320, w, 240}, u"Peso /mq"_s);
    bagniEtichetta(var, u"lblMediaPeso"_s, {x2 + w, 1320, 700, 240});
    if (talima) {
        // The control type in the free place after the supplier: beside the
        // weight it ran under "Mano".
        bagniDidascalia(var, u"Label27"_s, {x3, 520, w, 240}, u"Tipo cntrl"_s);
        // The text standard is only the starting value; under this profile the customer header
        // replaces it with the option.
        bagniEtichetta(var, u"lblTipoContr"_s, {x3 + w, 520, 1900, 240}, u"standard"_s);
        bagniDidascalia(var, u"Label32"_s, {x3, 1320, w, 240}, u"Mano"_s);
        bagniEtichetta(var, u"lblmano"_s, {x3 + w, 1320, 1900, 240});
        bagniDidascalia(var, u"Label49"_s, {x3, 920, w, 240}, u"Rif.Ordine"_s);
        bagniValore(var, u"Field37"_s, {x3 + w, 920, 1000, 240}, u"KQ01_RD2"_s, u"DD/MM"_s);
        bagniValore(var, u"Field38"_s, {x3 + w + 1000, 920, 900, 240}, u"KQ01_ORDINE"_s, u"DD/MM"_s);
    } else {
        bagniDidascalia(var, u"Label27"_s, {x3, 920, w, 240}, u"Tipo cntrl"_s);
        bagniEtichetta(var, u"lblTipoContr"_s, {x3 + w, 920, 1900, 240}, u"standard"_s);
        bagniDidascalia(var, u"Label32"_s, {x3, 1320, w, 240}, u"Mano"_s);
        bagniEtichetta(var, u"lblmano"_s, {x3 + w, 1320, 1900, 240});
        // Hidden but read: nuovoColore takes the texts of Field37 and Field39 for the heading of
        // the copy. Under Talima the name Field37 belongs to the column KQ01_RD2 and Field39 does
        // not exist, so they may be read this way only in the standard profile.
        bagniValore(var, u"Field37"_s, {x1, 1720, 1200, 240}, u"KQ01_CONSEGNA"_s).visible = false;
        bagniDidascalia(var, u"Label50"_s, {x2, 1720, w, 240}, u"Bobina"_s).visible = false;
        bagniValore(var, u"lblbobina"_s, {x2 + w, 1720, 2000, 240}, u"KQ01_RD1"_s).visible = false;
        bagniValore(var, u"Field39"_s, {x3, 1720, 2000, 240}, u"KQ01_COMMITT"_s).visible = false;
    }
    var.onFormat = [this] {
        const int l = lingua();
        setText(u"COD_PROG"_s, Traduci(int16_t(l), u"Articolo"_s));
        setText(u"Bagno"_s, Traduci(int16_t(l), u"Disegno"_s));
        setText(u"Label1"_s, Traduci(int16_t(l), u"Variante"_s));
        // Comes last, when the band's fields hold the new colour's values; it may throw, which
        // stops the print.
        nuovoColore();
    };

    // Grade header: the column captions.
    Section &sce = addGroupHeader(u"GroupScelta"_s, u"KQ02_scelta"_s, talima ? 405 : 585);
    sce.add<Shape>(u"Shape2"_s, {800, 30, 10300, talima ? 350 : 520}).lineWeight = 1;
    bagniDidascalia(sce, u"lbl1"_s, {900, 80, 800, 240}, u"Scelta"_s);
    bagniValore(sce, u"Field26"_s, {1700, 80, 600, 240}, u"KQ02_scelta"_s).font = bagniGrassetto;
    bagniDidascalia(sce, u"Label38"_s, {2400, 80, 1100, 240}, u"Origine"_s);
    bagniDidascalia(sce, u"Label39"_s, {3600, 80, 1200, 240}, u"Controllo"_s);
    bagniDidascalia(sce, u"Label33"_s, {4900, 80, 1300, 240}, u"Metri"_s).align = Align::Right;
    bagniDidascalia(sce, u"Label34"_s, {6400, 80, 3000, 240}, u"Gruppo"_s);
    // Created empty; the band's handler writes OK into it for grade 1.
    bagniDidascalia(sce, u"Label37"_s, {9600, 80, 800, 240}, {});
    // The piece count restarts with each grade, before the first of its rows.
    sce.onFormat = [this] {
        m_pezzi = 0;
        // Taken before the field is overwritten at the end of the handler. OK is decided on the
        // stored grade: with sceltaZero a grade 1 prints as 0 and still gets its OK, while a grade
        // 2 printed as 1 does not. The copy receives the same shifted text as the band.
        const QString scelta = text(u"Field26"_s);
        setText(u"Label37"_s, scelta == u"1"_s ? u"OK"_s : QString());
        if (m_copia.attiva())
            m_copia.intestazioneScelta(sceltaMostrata(scelta, opzioni.sceltaZero), text(u"Label37"_s));
        setText(u"Field26"_s, sceltaMostrata(scelta, opzioni.sceltaZero));
    };

    addGroupHeader(u"GroupBagno"_s, u"KQ02_Bagno"_s, 0);
    Section &note = addGroupHeader(u"GroupNote"_s, u"MyDiv"_s, 0);
    note.onFormat = [this] { setText(u"lbl1"_s, Traduci(int16_t(lingua()), u"Scelta"_s)); };

    // One row per piece; nothing of it prints.
    Section &det = addSection(SectionKind::Detail, u"Detail"_s, 0);
    // Control name first, then the column it is bound to. The controls stay hidden; only the two
    // metre fields get a number format.
    const std::pair<const char16_t *, const char16_t *> dettaglio[] = {
        {u"KQ02_COD_PROG", u"KQ02_COD_PROG"},         {u"Altezza", u"KQ02_ALTEZZA_P"},
        {u"Field4", u"KQ02_MT_LORDI"},                {u"COD_NUMERO", u"KQ01_COD_NUMERO_KQ02"},
        {u"Field22", u"KQ02_BONIFICO"},               {u"Field2", u"KQ02_Bagno"},
        {u"Field15", u"KQ02_scelta"}};
    Tw xd = 900;
    for (const auto &[nome, colonna] : dettaglio) {
        const QString n = QString::fromUtf16(nome);
        const bool metri = n == u"Field4"_s || n == u"Field22"_s;
        bagniValore(det, n, {xd, 0, 1000, 200}, QString::fromUtf16(colonna), metri ? u"#,##0.00"_s : QString())
            .visible = false;
        xd += 1100;
    }
    det.onFormat = [this, talima, &det] {
        const Row &riga = row();
        // Says whether the data source has a column at all, so that value() is not asked for one
        // it does not deliver.
        const auto colonna = [&riga](const QString &c) { return riga.columns && riga.columns->indexOf(c) >= 0; };
        // A work order without pieces gives a row with no piece in it: the
        // grade counts pieces, not rows.
        if (!colonna(u"KQ02_COD_PROG"_s) || !value(u"KQ02_COD_PROG"_s).isNull())
            ++m_pezzi;
        // The work order as stored: each of its pieces repeats its figures.
        const QString dispo = testoComeSalvato(value(u"KQ01_COD_NUMERO_KQ02"_s));
        // Counts each work order once per block. An order of 100 received metres with three pieces
        // comes as three rows, each repeating the 100; the set lets 100 through instead of 300.
        if (!m_dispoBlocco.contains(dispo)) {
            m_dispoBlocco.insert(dispo);
            // An absent column leaves the sum's colonna flag false, by which the customer footer
            // knows to leave its field alone.
            if (colonna(u"KQ01_MT_CARICO"_s))
                m_ricevutiBlocco.aggiungi(value(u"KQ01_MT_CARICO"_s));
            if (colonna(u"KQ01_MT_SCARICO"_s))
                m_richiestiBlocco.aggiungi(value(u"KQ01_MT_SCARICO"_s));
        }
        if (!talima && m_copia.attiva())
            det.height = 0;
    };

    // End of a grouping: its metres and its description.
    Section &gf7 = addSection(SectionKind::GroupFooter, u"GroupFooter7"_s, 225);
    bagniSomma(gf7, u"Field21"_s, {4900, 0, 1300, 220});
    bagniValore(gf7, u"Field32"_s, {6400, 0, 4600, 220}, u"MyDiv"_s);
    bagniEtichetta(gf7, u"Label41"_s, {2400, 0, 1200, 220}, u"Tot. Gruppo"_s).visible = false;
    if (!talima)
        bagniSomma(gf7, u"Field38"_s, {3600, 0, 1200, 220}).visible = false;
    if (talima) {
        gf7.onFormat = [this] {
            // Until this line Field32 holds the raw grouping key; afterwards it holds the text to
            // print, which the handler below then passes on.
            setText(u"Field32"_s, commentoDellaBanda(text(u"Field32"_s), 0, dataControl.connectionString));
        };
        // The row goes to the copy as the band printed it.
        gf7.onAfterPrint = [this] {
            if (m_copia.attiva())
                m_copia.raggruppamento(nullptr, text(u"Field21"_s), text(u"Field32"_s));
        };
    } else {
        // The raw key is read once at the top, because two texts are made from it: one in the
        // report's language for the copy, one in language 0 for the band. Writing the band's text
        // first would lose the key.
        gf7.onFormat = [this] {
            const QString gruppo = text(u"Field32"_s);
            if (m_copia.attiva()) {
                // The bobbins of the work orders with pieces of this grade
                // and dye lot in the selection: the lot as its pieces store
                // it, a blank after it included, as the group holds it.
                QString bobine;
                // Without an origin for the query the lookup is skipped and the copy gets an empty
                // list. Otherwise the query repeats the report's own condition with its bound
                // values, narrowed to this grade and dye lot.
                if (!opzioni.origine.isEmpty()) {
                    const auto l = ListaRd1Checked(opzioni.origine, opzioni.condizione, opzioni.parametri,
                                                   NullInTesto(value(u"KQ02_scelta"_s)),
                                                   testoComeSalvato(value(u"KQ02_Bagno"_s)),
                                                   dataControl.connectionString);
                    // No result means the read failed, which differs from an empty list: the run
                    // stops instead of writing a copy without bobbins.
                    if (!l)
                        throw std::runtime_error("Errore nella lettura delle bobine del riepilogo bagni");
                    bobine = *l;
                }
                // The report's language number counts from 1, the comments' from 0.
                m_copia.raggruppamento(&bobine, text(u"Field21"_s),
                                       commentoDellaBanda(gruppo, lingua() - 1, dataControl.connectionString));
            }
            // Comment codes that cannot be read stop the print: the grouping
            // printed bare would pass for a grouping without codes.
            setText(u"Field32"_s, commentoDellaBanda(gruppo, 0, dataControl.connectionString));
        };
    }

    // End of a dye lot.
    Section &gf6 = addSection(SectionKind::GroupFooter, u"GroupFooter6"_s, talima ? 285 : 360);
    bagniDidascalia(gf6, u"Label18"_s, {900, 40, 1300, 220}, u"Tot. Bagno"_s);
    bagniValore(gf6, u"Field34"_s, {2300, 40, 1200, 220}, u"KQ01_Bagno"_s);
    bagniValore(gf6, u"Field31"_s, {3600, 40, 1200, 220}, u"KQ02_Bagno"_s);
    bagniSomma(gf6, u"Field18"_s, {4900, 40, 1300, 220}).font = bagniGrassetto;
    if (!talima)
        bagniDidascalia(gf6, u"Label51"_s, {6400, 40, 1000, 220}, u"Bobina:"_s).visible = false;
    gf6.addLine(u"Line3"_s, 900, talima ? 270 : 320, 11000, talima ? 270 : 320);
    // Footers close from the inside out, so the copy receives the groupings of a lot first, then
    // the lot, its grade and finally the customer.
    gf6.onFormat = [this] {
        if (m_copia.attiva())
            m_copia.totaleBagno(text(u"Field31"_s), text(u"Field18"_s));
    };

    // End of a grade: its metres and its pieces.
    Section &gf5 = addSection(SectionKind::GroupFooter, u"GroupFooter5"_s, 690);
    bagniDidascalia(gf5, u"Label22"_s, {900, 60, 1500, 240}, u"Tot. Scelta"_s);
    bagniSomma(gf5, u"Field16"_s, {4900, 60, 1300, 240}).font = bagniGrassetto;
    bagniDidascalia(gf5, u"Label40"_s, {900, 360, 1500, 240}, u"Tot. Pz Scelta:"_s);
    // Bound to no column; the handler fills it from m_pezzi.
    bagniValore(gf5, u"NumPezze"_s, {4900, 360, 1300, 240}).align = Align::Right;
    // Hidden, it gives the handler the stored grade of the group being closed.
    bagniValore(gf5, u"KQ02_Scelta"_s, {2500, 60, 600, 240}, u"KQ02_Scelta"_s).visible = false;
    // Everything that depends on the stored grade comes before the last line, which replaces it
    // with the shown one.
    gf5.onFormat = [this] {
        setText(u"NumPezze"_s, u' ' + QString::number(m_pezzi));
        m_pezzi = 0;
        const QString scelta = text(u"KQ02_Scelta"_s);
        // Tested on the stored grade: with sceltaZero a grade 2 is shown as 1 and would otherwise
        // pass for first grade. The metres add up over all colours of the block, so 120 in one
        // colour and 80 in another leave 200 for the customer's percentage.
        if (bagniNumero(scelta) == Amount(1))
            m_primaBlocco = m_primaBlocco + bagniNumero(text(u"Field16"_s));
        if (m_copia.attiva()) {
            const bool zero = opzioni.sceltaZero;
            m_copia.totaleScelta(zero ? sceltaMostrata(scelta, true) : scelta, zero, text(u"Field16"_s),
                                 text(u"NumPezze"_s));
        }
        setText(u"KQ02_Scelta"_s, sceltaMostrata(scelta, opzioni.sceltaZero));
    };

    // Colour, design and article close without printing. Their footers still have to stand here,
    // innermost first, so that the next one closes the customer and not an inner level.
    addSection(SectionKind::GroupFooter, u"GroupFooter4"_s, 0);
    Section &gf3 = addSection(SectionKind::GroupFooter, u"GroupFooter3"_s, 0);
    gf3.visible = false;
    bagniSomma(gf3, u"Field9"_s, {4900, 0, 1300, 200});
    bagniValore(gf3, u"Field11"_s, {900, 0, 2000, 200}, u"KQ01_Disegno"_s);
    Section &gf2 = addSection(SectionKind::GroupFooter, u"GroupFooter2"_s, 0);
    gf2.visible = false;
    bagniSomma(gf2, u"Field12"_s, {4900, 0, 1300, 200});
    bagniValore(gf2, u"Field13"_s, {900, 0, 2000, 200}, u"KQ01_Articolo"_s);

    // End of a customer (Talima: of a customer order).
    Section &gf1 = addSection(SectionKind::GroupFooter, u"GroupFooter1"_s, 2010);
    gf1.add<Shape>(u"Shape3"_s, {800, 60, 10300, 1880}).lineWeight = 1;
    // Left edges of the four columns of the closing box; the upper row uses all four for received,
    // found, difference and requested metres.
    const Tw c1 = 900, c2 = 3500, c3 = 6100, c4 = 8700;
    bagniDidascalia(gf1, u"Label7"_s, {c1, 120, 2500, 240}, u"Mt Ricevuti"_s);
    // Deliberately without a column: bound to KQ01_MT_CARICO it could show only one row's figure,
    // while the block may hold several work orders. The handler writes the sum.
    Field &ricevuti = bagniValore(gf1, u"KQ01_MT_CARICO"_s, {c1, 380, 2400, 240}, {}, u"#,##0.00"_s);
    ricevuti.align = Align::Right;
    bagniDidascalia(gf1, u"Label35"_s, {c2, 120, 2500, 240}, u"Mt Riscontrati"_s);
    bagniSomma(gf1, u"MtRiscontrati"_s, {c2, 380, 2400, 240});
    bagniDidascalia(gf1, u"Label36"_s, {c3, 120, 2500, 240}, u"Differenza"_s);
    bagniValore(gf1, u"DifferenzaMt"_s, {c3, 380, 2400, 240}).align = Align::Right;
    bagniDidascalia(gf1, u"Label43"_s, {c4, 120, 2300, 240}, u"Mt Richiesti"_s);
    // Bound to its column, but when the data source delivers that column the handler replaces the
    // text with the sum over the block's work orders.
    bagniValore(gf1, u"KQ01_MT_SCARICO"_s, {c4, 380, 2300, 240}, u"KQ01_MT_SCARICO"_s, u"#,##0.00"_s).align =
        Align::Right;
    bagniDidascalia(gf1, u"Label42"_s, {c1, 740, 2500, 240}, u"Diff.% con mt.Buoni"_s);
    bagniValore(gf1, u"PercMtBuoni"_s, {c2, 740, 2400, 240}).align = Align::Right;
    bagniDidascalia(gf1, u"Label45"_s, {c1, 1100, 2500, 240}, u"Valori Stabilità"_s);
    bagniEtichetta(gf1, u"lblStabil"_s, {c2, 1100, 2400, 240});
    bagniDidascalia(gf1, u"Label46"_s, {c3, 1100, 1000, 240}, u"Trama"_s);
    bagniEtichetta(gf1, u"lblTrama"_s, {c3 + 1000, 1100, 1400, 240});
    bagniDidascalia(gf1, u"Label47"_s, {c4, 1100, 1000, 240}, u"Catena"_s);
    bagniEtichetta(gf1, u"lblCatena"_s, {c4 + 1000, 1100, 1300, 240});
    bagniDidascalia(gf1, u"Label44"_s, {c1, 1460, 800, 240}, u"Note:"_s);
    Field &noteDispo = bagniValore(gf1, u"Field35"_s, {c1 + 850, 1460, 9200, 240}, u"KQ01_NOTE"_s);
    noteDispo.canGrow = true;
    // The order matters: the summed metres are written first, the difference is worked out from
    // those texts, and the copy is given the finished texts last.
    gf1.onFormat = [this] {
        // The flag tells that the column was delivered, not that it held a figure: with nothing
        // but nulls an empty text is written.
        if (m_ricevutiBlocco.colonna)
            setText(u"KQ01_MT_CARICO"_s, m_ricevutiBlocco.testo());
        if (m_richiestiBlocco.colonna)
            setText(u"KQ01_MT_SCARICO"_s, m_richiestiBlocco.testo());
        const QString trovatiTesto = text(u"MtRiscontrati"_s);
        const Amount trovati = bagniNumero(trovatiTesto);
        const QString ricevutiTesto = text(u"KQ01_MT_CARICO"_s);
        const Amount ricevutiMt = bagniNumero(ricevutiTesto);
        // No piece of the block measured: nothing found to compare.
        const bool misurati = !trovatiTesto.trimmed().isEmpty();
        // Found minus received, so a shortage is negative: 480 found against 500 received give
        // -20. With either side empty the field stays empty, since a difference against nothing
        // would look like a real shortage.
        setText(u"DifferenzaMt"_s, !misurati || ricevutiTesto.trimmed().isEmpty()
                                       ? QString()
                                       : formatValue(DbValue(trovati - ricevutiMt), u"##,##0.00"_s));
        setText(u"Label7"_s, Traduci(int16_t(lingua()), u"Mt Ricevuti"_s));
        // By now the grade footers of the block have run, so m_primaBlocco is complete.
        setText(u"PercMtBuoni"_s, misurati ? percentualeNonPrima(trovati, m_primaBlocco) : QString());
        if (m_copia.attiva())
            m_copia.totaleCliente({text(u"KQ01_MT_CARICO"_s), text(u"MtRiscontrati"_s), text(u"DifferenzaMt"_s),
                                   text(u"KQ01_MT_SCARICO"_s), text(u"PercMtBuoni"_s), text(u"lblStabil"_s),
                                   text(u"lblTrama"_s), text(u"lblCatena"_s), text(u"Field35"_s)});
    };

    // Closes the extra GroupCliente level, the outermost, and so comes after the other group
    // footers.
    if (talima)
        addSection(SectionKind::GroupFooter, u"GroupFooterCliente"_s, 0);

    Section &pf = addSection(SectionKind::PageFooter, u"PageFooter"_s, 585);
    aggiungiPiePaginaElenco(pf, 800, 11100);

    if (talima) {
        // Every step of the activation on its own.
        aggiungiAttivazione([this] {
            // If the setting cannot be read or the column not determined, the field keeps the
            // column KQ02_COD_PROG given to it above and the activation goes on.
            try {
                get<Field>(u"KQ02_COD_PROG"_s).dataField = colonnaNumeroPezza(numeroPezzaGenerale());
            } catch (const std::exception &) {
            }
        });
    } else {
        impostaNumeroPezza(u"KQ02_COD_PROG"_s);
    }

    // The files of the run written, then what the copy could not do.
    onReportEnd = [this] {
        m_copia.chiudi();
        for (const QString &a : m_copia.avvisi())
            PromptService::current().message(a, Buttons::Ok, Icon::Warning);
    };
}

// Keeps two facts apart: colonna, that the data source has the column, and letti, that at least
// one value was not null. A null sets only the first: 300, null and 200 sum to 500.
void ActListaRiepilogoBagni::MetriDispo::aggiungi(const DbValue &v)
{
    colonna = true;
    if (v.isNull())
        return;
    somma = somma + NullInValuta(v);
    letti = true;
}

// A sum of real zeros prints as a zero figure, while a block with only nulls gives an empty text.
QString ActListaRiepilogoBagni::MetriDispo::testo() const
{
    return letti ? formatValue(DbValue(somma), u"##,##0.00"_s) : QString();
}

// Opens the copy's part for a new colour, if a copy was asked for. It reads the colour header's
// controls by name, so it may run only from that band's handler, after the fields are filled.
void ActListaRiepilogoBagni::nuovoColore()
{
    if (!opzioni.copiaFoglio)
        return;
    const QString cartella = programFolder();
    // An empty name for copy number 1 means that no copy can be named from the given file name and
    // folder; the method leaves before any query is made.
    if (CopiaBagni::nomeCopia(opzioni.nomeFile, 1, cartella).isEmpty())
        return;
    const bool talima = m_profilo == ProfiloBagni::Talima;
    // Stays false under Talima, which makes no language query. In the standard profile the option
    // decides first, and only when it is off is the customer's own setting read.
    bool inglese = false;
    if (!talima) {
        inglese = opzioni.inglese;
        // The customer's second language; no row or an empty one is not
        // English, and a code that names no customer ("", "0", "12x") has
        // no row: not the one kept under code 0.
        const int64_t cliente = codiceDelCliente(NullInTesto(value(u"KQ01_CLIENTE"_s)));
        if (!inglese && cliente > 0) {
            const auto l = RitornoChecked(u"SELECT KQ12_Lingua2 AS Ritorno FROM KQ12_CLINORM WHERE KQ12_CodCli_KQ01 = ?"_s,
                                          {DbValue(Amount(static_cast<long long>(cliente)))},
                                          dataControl.connectionString);
            // An absent result is a failed read and stops the run; a successful read with a null
            // value goes on to the test below.
            if (!l)
                throw std::runtime_error("Errore nella lettura della lingua del cliente (KQ12_CLINORM)");
            // The value 1 in KQ12_Lingua2 selects English; other values leave the copy in the
            // default language.
            inglese = NullInValuta(*l) == Amount(1);
        }
    }
    // The heading is filled from the controls' texts and not from the columns, so the copy shows
    // dates and options as the band does.
    TestataFoglioBagni t;
    t.data = now().toString(u"dd/MM/yyyy"_s);
    t.conConsegna = !talima;
    // Outside Talima only, since the two controls exist with this meaning in the standard profile
    // alone.
    if (!talima) {
        t.consegna = text(u"Field37"_s);
        t.committente = text(u"Field39"_s);
    }
    t.articolo = text(u"Field5"_s);
    t.disegno = text(u"Field6"_s);
    t.variante = text(u"Field7"_s);
    t.destinatario = text(u"Field27"_s);
    t.fornitore = text(u"Field28"_s);
    t.ordine = text(u"Field33"_s);
    t.tipoControllo = text(u"lblTipoContr"_s);
    t.dispoC = text(u"lblDispoC"_s);
    t.altezza = text(u"lblMediaAltezza"_s);
    t.peso = text(u"lblMediaPeso"_s);
    t.mano = text(u"lblmano"_s);
    m_copia.nuovoColore(opzioni.nomeFile, cartella, inglese, t);
}

// Both names must be registered before a print form asks for them; each call of a factory gives a
// new layout with its own totals and its own copy.
void registerRiepilogoBagni()
{
    FormRegistry &reg = FormRegistry::instance();
    reg.registerLayout(u"actListaRiepilogoBagni"_s, [] { return std::make_unique<ActListaRiepilogoBagni>(); });
    reg.registerLayout(u"actListaRiepilogoBagniTalima"_s,
                       [] { return std::make_unique<ActListaRiepilogoBagniTalima>(); });
}

} // namespace tz::reports::defects
