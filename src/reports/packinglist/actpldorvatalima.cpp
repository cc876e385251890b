#include "actpldorvatalima.h"

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

// The captions by which this list's heading differs from the standard one:
// Italian (design), English, French, German; nullptr keeps what the
// standard captions wrote. Spanish has no captions of its own here: a
// Spanish list prints the Italian ones.
const SezioniPlVoce kTalimaCaption[] = {
    {"lblINT20", {"Dichiarata (Declared)", nullptr, nullptr, nullptr}},
    {"lblINT21", {"Riscont. (Check.)", nullptr, nullptr, nullptr}},
    {"lblINT22", {"Dichiarata (Declared)", nullptr, nullptr, nullptr}},
    {"lblINT23", {"Riscont. (Check.)", nullptr, nullptr, nullptr}},
    {"lbltesta33", {"Dispo cilente:", "Dispo cilente:", "Dispo cilente:", nullptr}},
    {"lbltesta18", {nullptr, "KVR (ordine)", nullptr, nullptr}},
};

} // namespace

const TabellaColonnePL &tabellaColonneTalimaPL()
{
    static const TabellaColonnePL tabella = [] {
        TabellaColonnePL t = tabellaColonneDorvaPL();
        // No lot codes and no allowance percentage on this list; the
        // supplier box carries the incoming delivery note's number alone,
        // without its date.
        t.lottoVarnelli = false;
        t.dataBolla = false;
        togliCellaPL(t.riga, "FldPerBon");

        // The table from 283 to 16441 twips: the piece identifier's column
        // ends at 1276, the piece weight's is as wide as the others.
        for (Tw &x : t.griglia.bordi)
            x = x == 383 ? 283 : x == 1417 ? 1276 : x == 16341 ? 16441 : x;
        t.griglia.saltaPiedi = {1276, 2126};
        spostaCellePL(t.intestazioni, {{"lblINT1", 283, 993}, {"lblINT2", 1276, 850}, {"lblINT15", 15874, 567}});
        spostaCellePL(t.riga, {{"LBLPEZZA", 283, 993}, {"lbldato3", 1276, 850}, {"lbldato27", 15874, 567}});
        spostaCellePL(t.piedeBagno, {{"tot15", 15874, 567}});
        spostaCellePL(t.piedeDispo, {{"Field308", 1276, 850}, {"dtot15", 15591, 850}});
        spostaCellePL(t.piedeLista, {{"Field309", 1276, 850}, {"ptot15", 15874, 567}});

        // No panels column: the total and cuttable widths take its room,
        // each of their two sub-columns half of its heading.
        togliCellaPL(t.intestazioni, "Field325");
        togliCellaPL(t.riga, "Field324");
        std::erase_if(t.griglia.bordi, [](Tw x) { return x == 11480 || x == 12472 || x == 12898; });
        t.griglia.bordi.insert(std::find(t.griglia.bordi.begin(), t.griglia.bordi.end(), 12047), 11410);
        t.griglia.bordi.insert(std::find(t.griglia.bordi.begin(), t.griglia.bordi.end(), 13323), 12685);
        for (GrigliaPL::Gruppo &g : t.griglia.gruppi)
            if (g.sinistra == 11480)
                g.sinistra = 10772;
        std::erase_if(t.griglia.sottoColonne, [](const std::pair<Tw, Tw> &s) { return s.first == 12047 || s.first == 12898; });
        t.griglia.sottoColonne.push_back({11410, 3969});
        t.griglia.sottoColonne.push_back({12685, 3969});
        sostituisciCellaPL(t.intestazioni, {"lblINT11", 10772, 3402, 1275, 567, nullptr, "Altezza totale (Overall Widht)",
                                            nullptr, Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"lblINT20", 10772, 3969, 638, 425, nullptr, "Dichiarata (Declared)", nullptr,
                                            Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"lblINT21", 11410, 3969, 637, 425, nullptr, "Riscont. (Check.)", nullptr,
                                            Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"lblINT12", 12047, 3402, 1276, 425, nullptr, "Altezza utile (Cuttable Widht)",
                                            nullptr, Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"lblINT22", 12047, 3969, 638, 425, nullptr, "Dichiarata (Declared)", nullptr,
                                            Align::Center, true});
        sostituisciCellaPL(t.intestazioni, {"lblINT23", 12685, 3969, 638, 425, nullptr, "Riscont. (Check.)", nullptr,
                                            Align::Center, true});
        sostituisciCellaPL(t.riga, {"lbldato19", 10772, 0, 638, 150, "KQ02_alttotdic", nullptr, nullptr, Align::Right, true});
        sostituisciCellaPL(t.riga, {"lbldato20", 11410, 0, 637, 150, "KQ02_alttotril", nullptr, nullptr, Align::Right, true});
        sostituisciCellaPL(t.riga, {"lbldato21", 12047, 0, 638, 150, "KQ02_ALTEZZADIC", nullptr, nullptr, Align::Right, true});
        sostituisciCellaPL(t.riga, {"lbldato22", 12685, 0, 638, 150, "KQ02_ALTEZZA_P", nullptr, nullptr, Align::Right, true});

        // The defect total is always worked out by the row.
        sostituisciCellaPL(t.riga, {"lbldato14", 7654, 0, 425, 150, nullptr, nullptr, nullptr, Align::Right, true});
        // The requested allowance: what the query gives as the allowance
        // less the granted one (the total stands in its own cell).
        sostituisciCellaPL(t.riga, {"lbldato17", 9638, 0, 425, 150, "BONRIC", nullptr, nullptr, Align::Right, true});
        // Every piece's comment on a line under its row.
        sostituisciCellaPL(t.riga, {"fldNote", 1134, 142, 12614, 141, "KQ02_COMMENTO", nullptr, nullptr, Align::Left, true});

        // The list's defect counts and allowance are the engine's sums.
        for (auto [nome, l, w, colonna] : {std::tuple{"ptot8", 6520, 283, "KQ02_NUMDIFP"}, {"ptot8b", 6803, 284, "KQ02_NUMDIFM"},
                                           {"ptot8c", 7087, 283, "KQ02_NUMDIFG"}, {"ptot8d", 7370, 284, "KQ02_NUMDIFS"},
                                           {"ptot9", 8646, 567, "KQ02_BONIFICO"}})
            sostituisciCellaPL(t.piedeLista, {nome, Tw(l), 100, Tw(w), 283, colonna, nullptr, nullptr, Align::Right, true,
                                              Summary::Sum});
        // The list's totals row lies lower in its band than the standard
        // list's, clear of the last work order's totals.
        spostaRigaListaPL(t, 283);
        // The footers' captions from the table's left edge.
        t.sinistraDidascalie = 283;
        return t;
    }();
    return tabella;
}

ActPLDorvaTalima::ActPLDorvaTalima() : ActPLDorvaDorva(tabellaColonneTalimaPL())
{
    caption = QStringLiteral("Packing-List Tlc");
    // In yards an empty declared length, allowance or commercial length
    // converts to 0, as any other; the gross length stays as it came.
    m_yardeVuoteComeZero = true;
    // A piece without an allowance recorded nets its gross in metres too,
    // as in yards and as its dye lot's net total counts it: no routine
    // stores a net to print in its place.
    m_bonificoVuotoComeZero = true;
    // A defect count the piece never recorded leaves its row without a
    // defect total: the sum of the other sizes is not the piece's.
    m_totaleDifettiVuotoSenzaConteggi = true;
    // Nor does the engine's sum of a size none of the group's pieces was
    // counted by print 0: the rows print none for it.
    m_conteggiNonRegistratiVuoti = true;
    // A grade whose pieces none was measured prints no metres in the grade
    // blocks, rather than the 0,00 of a grade without pieces.
    m_scelteNonMisurateVuote = true;
    // A piece without gross metres is none short: the footers' differences
    // and nets are those of the pieces measured, as its row prints none.
    m_soloPezzeMisurate = true;
    // "sc.1 = bon.0" acts only on the work order's standard grade block.
    m_nobonSoloScelteStandard = true;
    // No declared, weight or allowance total of 0 where no piece of the
    // group holds the figure: its rows print none; the work order's
    // declared total stands in with its received metres.
    totaliSenzaNumeriVuoti({"Tot9", "dtot9", "ptot9"});

    // The work orders of one customer order print together; the order's
    // packing-list notes close them. The order as the data name it: without
    // blanks, letter case aside.
    sectionNamed(QStringLiteral("GroupHeader2")).groupKey = QStringLiteral("ordine");
    Section &testata = sectionNamed(QStringLiteral("GrpDispoHeader"));
    testata.newPageBefore = true;
    testata.repeat = Repeat::OnPageIncludeNoDetail;

    // The order reference in the supplier box, where the standard heading
    // has the consignee.
    auto campo = [&](const char *nome, Tw l, Tw t, Tw w, Tw h, const char *colonna, const char *testo) {
        Field &f = testata.addField(QString::fromLatin1(nome), {l, t, w, h},
                                    colonna ? QString::fromLatin1(colonna) : QString());
        if (testo)
            f.setText(QString::fromUtf8(testo));
        f.font.size = 6;
    };
    campo("fldDest3", 14031, 1843, 2310, 142, nullptr, "RIF.ORDINE:");
    campo("Field3241", 14031, 1985, 1134, 141, "KQ01_RD2", nullptr);
    campo("fldDest21", 15165, 1985, 1176, 141, "KQ01_ORDINE", nullptr);

    // The list's caption across the identifier's column.
    get(QStringLiteral("Field305")).rect = {283, 283, 993, 283};

    // The order's notes across the table.
    sectionNamed(QStringLiteral("GroupFooter2")).height = 60;
    get(QStringLiteral("KQ01_NOTEPL")).rect = {383, 0, 15024, 283};
    // The list's totals close it: its note is not this list's.
    get(QStringLiteral("txtnote")).visible = false;

    // The comment line grows the row's band.
    sectionNamed(QStringLiteral("Detail")).height = 165;
    get(QStringLiteral("fldNote")).font.size = 6;

    // This list acts on neither the received-metres variant of [PL] PL
    // nor the square-metre points mode: both print as the plain list.
    auto avvio = onReportStart;
    onReportStart = [this, avvio] {
        leggiImpostazioni();
        if (m_pl == QLatin1String("PR"))
            m_pl.clear();
        if (punti() == QLatin1String("PUNTIQ"))
            setText(QStringLiteral("lblpt"), {});
        avvio();
    };
}

void ActPLDorvaTalima::testataBeforePrint()
{
    ActPLDorvaDorva::testataBeforePrint();
    // No consignee here, whatever the consignee switches say.
    get(QStringLiteral("fldDest")).visible = false;
    get(QStringLiteral("fldDest2")).visible = false;

    int l = lingua();
    if (l == 4) {
        // Spanish prints the design captions, with the Italian unit and
        // points captions.
        l = 0;
        scriviCaptionTestataPL(*this, 0);
        if (m_pl == QLatin1String("WJ"))
            setText(QStringLiteral("lbltesta34"), QStringLiteral("Stabilità al lavaggio:"));
        scriviIntestazioniColonnePL(*this, 0, yarde(), punti(), false, captionDorvaPL(), conteggiInPunti());
    }
    scriviVociPL(*this, kTalimaCaption, l);
}

void ActPLDorvaTalima::dettaglioFormat()
{
    ActPLDorvaDorva::dettaglioFormat();
    scriviCommento();
}

void ActPLDorvaTalima::piedeDispoBeforePrint()
{
    // The work order's allowance, net and weight totals keep the
    // visibility the runner gave them, whatever headings it hid.
    bool visibili[3];
    const char *nomi[3] = {"dtot9", "dtot10", "dtot15"};
    for (int i = 0; i < 3; ++i)
        visibili[i] = get(QString::fromLatin1(nomi[i])).visible;
    ActPLDorvaDorva::piedeDispoBeforePrint();
    for (int i = 0; i < 3; ++i)
        get(QString::fromLatin1(nomi[i])).visible = visibili[i];
}

std::optional<QString> ActPLDorvaTalima::fileLogoTestata()
{
    return fileLogoPL(0, QString(), servizi().cartellaProgramma);
}

} // namespace tz::reports::packinglist
