// The stock form's prints: the selection of each print type by day (before, on
// and after a delivery note), the stock of inspected pieces, the inventory of
// today with hand-computed figures, and the export's bytes.
#include "shipping/magazzinoformtest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::magazzino;
using magazzinoformtest::kMfOggi;
using magazzinoformtest::MagazzinoForm;

TEST_P(MagazzinoForm, PezzeInGiacenzaGiornoPerGiorno)
{
    struct Caso {
        int tipo;
        QDate giorno;
        bool scelte;
        QStringList attese;
    } casi[] = {
        // The day before the first note: every piece in stock; the work
        // order without pieces drops out with the grades ticked.
        {kPezzeVisitate, {2026, 3, 9}, true,
         {u"26000001/1"_s, u"26000001/2"_s, u"26000001/3"_s, u"26000001/8001"_s, u"26000003/1"_s, u"26000004/1"_s}},
        // On the note's day the pieces on it are still in stock.
        {kPezzeVisitate, {2026, 3, 10}, true,
         {u"26000001/1"_s, u"26000001/2"_s, u"26000001/3"_s, u"26000001/8001"_s, u"26000003/1"_s, u"26000004/1"_s}},
        // The day after, they are gone; the return leaves after the 12th.
        {kPezzeVisitate, {2026, 3, 11}, true,
         {u"26000001/2"_s, u"26000001/3"_s, u"26000001/8001"_s, u"26000004/1"_s}},
        {kPezzePerDispo, {2026, 3, 13}, true, {u"26000001/2"_s, u"26000001/3"_s, u"26000004/1"_s}},
        // No grade ticked: no grade condition, the work order without pieces comes back.
        {kPezzePerDispo, {2026, 3, 13}, false,
         {u"26000001/2"_s, u"26000001/3"_s, u"26000002/"_s, u"26000004/1"_s}},
        // "Fine anno" of 2026: 31/12/2025, before every note; "A Data"
        // follows it and leaves out the work orders of 2026.
        {kPezzeVisitate, {2025, 12, 31}, true, {}},
        // Today's inventory: undispatched work orders, pieces on no note.
        {kInventarioOggi, {2026, 3, 9}, true,
         {u"26000001/2"_s, u"26000001/3"_s, u"26000002/"_s, u"26000004/1"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.giorno.toString(u"dd/MM/yyyy"_s).toStdString() + " type " + std::to_string(c.tipo));
        SelezioneMagazzino s = selezione(c.tipo, c.giorno);
        for (bool &b : s.scelte)
            b = c.scelte;
        EXPECT_EQ(righe(s), c.attese);
    }
}

TEST_P(MagazzinoForm, FineAnnoTieneLeDisposizioniDellUltimoGiornoAQualunqueOra)
{
    // A work order taken in on the afternoon of 31 December, its piece
    // inspected and on no note: in the year-end stock of every type that
    // reads the work orders' dates, and not in the stock of the day before.
    dispo(u"25000009"_s, 100, u"C"_s, 80, u"ART9"_s, QDate(2025, 12, 31));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_DATA = ? WHERE KQ01_COD_NUMERO_KQ02 = '25000009'"_s,
                                   {DbValue(QDateTime(QDate(2025, 12, 31), QTime(16, 40)))}));
    pezza(u"25000009"_s, 1, Amount(80), 1, QDate(2025, 12, 31), 0);
    struct Caso {
        int tipo;
        QDate giorno;
        QStringList attese;
    } casi[] = {
        {kPezzeVisitate, {2025, 12, 31}, {u"25000009/1"_s}},
        {kPezzePerDispo, {2025, 12, 31}, {u"25000009/1"_s}},
        {kRegistroGenerale, {2025, 12, 31}, {u"25000009"_s}},
        {kInventarioGenerale, {2025, 12, 31}, {u"25000009"_s}},
        {kPezzeVisitate, {2025, 12, 30}, {}},
        {kInventarioGenerale, {2025, 12, 30}, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.giorno.toString(u"dd/MM/yyyy"_s).toStdString() + " type " + std::to_string(c.tipo));
        SelezioneMagazzino s = selezione(c.tipo, c.giorno);
        s.daData = u"01/01/2025"_s;
        EXPECT_EQ(righe(s), c.attese);
    }
}

// A work order without a date counts as one of 01/01/2000: in every type
// that reads the work orders' dates while "Da Data" and "A Data" hold that
// day, out of them when the range starts after it or ends before it.
TEST_P(MagazzinoForm, DisposizioneSenzaDataComeDel2000)
{
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"26000008"_s},
                              {u"KQ01_STATO"_s, u"C"_s},
                              {u"KQ01_MT_CARICO"_s, Amount(90)},
                              {u"KQ01_CLIENTE"_s, u"100"_s},
                              {u"KQ01_ARTICOLO"_s, u"ART8"_s}});
    pezza(u"26000008"_s, 1, Amount(90), 1, QDate(2026, 3, 5), 0);
    struct Caso {
        int tipo;
        const char16_t *da, *a;
        bool dentro;
    } casi[] = {
        {kRegistroGenerale, u"01/01/1990", u"15/03/2026", true},
        {kInventarioGenerale, u"01/01/2000", u"15/03/2026", true},
        {kPezzePerDispo, u"01/01/2000", u"01/01/2000", true},
        {kPezzeVisitate, u"01/01/1990", u"15/03/2026", true},
        {kRegistroGenerale, u"02/01/2000", u"15/03/2026", false},
        {kPezzePerDispo, u"01/01/1990", u"31/12/1999", false},
    };
    for (const Caso &c : casi) {
        SelezioneMagazzino s = selezione(c.tipo, QDate(2026, 3, 15));
        s.daData = QString::fromUtf16(c.da);
        s.aData = QString::fromUtf16(c.a);
        const QStringList r = righe(s);
        const bool dentro = std::any_of(r.begin(), r.end(), [](const QString &riga) { return riga.startsWith(u"26000008"_s); });
        EXPECT_EQ(dentro, c.dentro) << c.tipo << " " << s.daData.toStdString() << "-" << s.aData.toStdString();
    }
}

// The inventory of today leaves out a piece whose list's note holds a
// number other than 0, as the note's readers take it; a list whose note
// holds none (empty, letters, "0.0", no note) or a list that is not there
// keeps its piece in stock.
TEST_P(MagazzinoForm, InventarioOggiPezzeSulleListeSenzaBolla)
{
    dispo(u"26000007"_s, 100, u"A"_s, 600, u"ART7"_s, QDate(2026, 2, 6));
    const struct {
        int lista;
        const char16_t *bolla; // nullptr: no note's number
        bool inGiacenza;
    } casi[] = {
        {11, u"", true}, {12, u"A7", true}, {13, u" 007 ", false}, {14, u"0.0", true}, {15, nullptr, true},
        {99, nullptr, true}, // no such list
    };
    QStringList attese;
    int prog = 0;
    for (const auto &c : casi) {
        if (c.lista != 99) {
            RecordValues v{{u"KQ04_NUM_PACKL_KQ02"_s, c.lista}, {u"KQ04_ANNO_B"_s, u"2026"_s}};
            if (c.bolla)
                v.append({u"KQ04_N_BOLLA"_s, QString::fromUtf16(c.bolla)});
            scrivi(u"KQ04_PACKINGLIST"_s, v);
        }
        pezza(u"26000007"_s, ++prog, Amount(100), 1, QDate(2026, 3, 5), c.lista);
        if (c.inGiacenza)
            attese << u"26000007/%1"_s.arg(prog);
    }
    QStringList r = righe(selezione(kInventarioOggi, QDate(2026, 3, 15)));
    r.removeIf([](const QString &riga) { return !riga.startsWith(u"26000007/"_s); });
    EXPECT_EQ(r, attese);
}

TEST_P(MagazzinoForm, DisposizioniPerStatoEOrdine)
{
    // Of the same customer and article as 26000001, without design or
    // colour: before it, on either engine.
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"26000005"_s},
                              {u"KQ01_STATO"_s, u"A"_s},
                              {u"KQ01_MT_CARICO"_s, Amount(10)},
                              {u"KQ01_CLIENTE"_s, u"100"_s},
                              {u"KQ01_ARTICOLO"_s, u"ART1"_s},
                              {u"KQ01_DATA"_s, QDate(2026, 2, 6)}});
    pezza(u"26000005"_s, 1, Amount(10), 1, QDate(2026, 3, 5), 0);
    struct Caso {
        int tipo, stato;
        QString daCliente;
        QStringList attese;
    } casi[] = {
        // The customer without a registry entry sorts first (no name).
        {kInventarioGenerale, 0, u"0"_s, {u"26000004"_s, u"26000001"_s, u"26000002"_s, u"26000005"_s, u"26000003"_s}},
        {kRegistroGenerale, 4, u"0"_s, {u"26000004"_s, u"26000005"_s, u"26000001"_s, u"26000002"_s}},
        {kRegistroGenerale, 1, u"0"_s, {u"26000005"_s, u"26000002"_s}},
        {kPezzeVisitate, 0, u"0"_s, {u"26000005/1"_s, u"26000001/2"_s, u"26000001/3"_s, u"26000004/1"_s}},
        {kRegistroGenerale, 2, u"0"_s, {u"26000003"_s}},
        {kRegistroGenerale, 3, u"0"_s, {u"26000004"_s, u"26000001"_s}},
        // A text that starts with a number counts as that number.
        {kInventarioGenerale, 0, u"150 e oltre"_s, {u"26000004"_s, u"26000003"_s}},
    };
    for (const Caso &c : casi) {
        SelezioneMagazzino s = selezione(c.tipo, QDate(2026, 3, 15));
        s.stato = c.stato;
        s.daCliente = c.daCliente;
        EXPECT_EQ(righe(s), c.attese) << c.tipo << " " << c.stato;
    }
}

// A work order an importer stored with a blank after its number sorts
// right after the number typed: a range ending with that number, or asking
// for that one work order, still holds it; the next number does not come in.
// Its pieces are its own with the blank on either side: 2600009 keeps its
// piece under "2600009 ", "2600010 " its piece under 2600010.
TEST_P(MagazzinoForm, IntervalloDisposizioniColBlankDellImportatore)
{
    dispo(u"2600006 "_s, 100, u"A"_s, 80, u"ART1"_s, QDate(2026, 2, 6));
    dispo(u"26000060"_s, 100, u"A"_s, 70, u"ART1"_s, QDate(2026, 2, 6));
    pezza(u"2600006 "_s, 1, Amount(80), 1, QDate(2026, 3, 5), 0);
    dispo(u"2600009"_s, 100, u"A"_s, 60, u"ART1"_s, QDate(2026, 2, 6));
    pezza(u"2600009 "_s, 1, Amount(60), 1, QDate(2026, 3, 5), 0);
    dispo(u"2600010 "_s, 100, u"A"_s, 50, u"ART1"_s, QDate(2026, 2, 6));
    pezza(u"2600010"_s, 1, Amount(50), 1, QDate(2026, 3, 5), 0);
    struct Caso {
        int tipo;
        const char16_t *da, *a;
        QStringList attese;
    } casi[] = {
        {kRegistroGenerale, u"2600006", u"2600006", {u"2600006"_s}},
        {kInventarioGenerale, u" 2600006 ", u"2600006 ", {u"2600006"_s}},
        {kPezzeVisitate, u"2600006", u"2600006", {u"2600006/1"_s}},
        {kRegistroGenerale, u"2600005", u"2600006", {u"2600006"_s}},
        {kRegistroGenerale, u"2600006", u"26000060", {u"2600006"_s, u"26000060"_s}},
        {kPezzeVisitate, u"2600009", u"2600009", {u"2600009/1"_s}},
        {kPezzePerDispo, u"2600010", u"2600010", {u"2600010/1"_s}},
    };
    for (const Caso &c : casi) {
        SelezioneMagazzino s = selezione(c.tipo, QDate(2026, 3, 15));
        s.daDispo = QString::fromUtf16(c.da);
        s.aDispo = QString::fromUtf16(c.a);
        EXPECT_EQ(righe(s), c.attese) << c.tipo << " " << s.aDispo.toStdString();
    }
}

// Two work orders kept under both spellings of one number ("2600020" and
// "2600020 ") are two work orders: the pieces lists and the export give
// each its own pieces, never the other's again under it. A piece whose
// spelling no work order holds ("2600021 ") still goes with the other.
TEST_P(MagazzinoForm, DueGrafieDellaDisposizioneOgnunaLeSuePezze)
{
    dispo(u"2600020"_s, 100, u"A"_s, 80, u"ART1"_s, QDate(2026, 2, 6));
    dispo(u"2600020 "_s, 100, u"A"_s, 70, u"ART1"_s, QDate(2026, 2, 6));
    dispo(u"2600021"_s, 100, u"A"_s, 60, u"ART1"_s, QDate(2026, 2, 6));
    pezza(u"2600020"_s, 1, Amount(80), 1, QDate(2026, 3, 5), 0);
    pezza(u"2600020 "_s, 2, Amount(70), 1, QDate(2026, 3, 5), 0);
    pezza(u"2600021 "_s, 3, Amount(60), 1, QDate(2026, 3, 5), 0);
    const QStringList attese = {u"2600020/1"_s, u"2600020/2"_s, u"2600021/3"_s};
    for (int tipo : {kPezzeVisitate, kPezzePerDispo, kInventarioOggi}) {
        SelezioneMagazzino s = selezione(tipo, QDate(2026, 3, 15));
        s.daDispo = u"2600020"_s;
        s.aDispo = u"2600021"_s;
        QStringList r = righe(s);
        // The inventory of today takes every work order of the customers.
        r.removeIf([](const QString &riga) { return !riga.startsWith(u"260002"_s) || riga.startsWith(u"2600000"_s); });
        EXPECT_EQ(r, attese) << tipo;
    }
}

// The same two work orders in the reports that figure the stock: each
// prints the metres of its own pieces (80 and 70 inspected), not both
// work orders' 150; the piece kept as "2600021 " counts for 2600021. The
// dispatched "2600022 " is left out of the open work orders chosen: its
// 40 metres are no more 2600022's than when it is in.
TEST_P(MagazzinoForm, DueGrafieDellaDisposizioneOgnunaISuoiMetri)
{
    dispo(u"2600020"_s, 400, u"A"_s, 80, u"ART1"_s, QDate(2026, 2, 6));
    dispo(u"2600020 "_s, 400, u"A"_s, 70, u"ART1"_s, QDate(2026, 2, 6));
    dispo(u"2600021"_s, 400, u"A"_s, 60, u"ART1"_s, QDate(2026, 2, 6));
    dispo(u"2600022"_s, 400, u"A"_s, 50, u"ART1"_s, QDate(2026, 2, 6));
    dispo(u"2600022 "_s, 400, u"S"_s, 40, u"ART1"_s, QDate(2026, 2, 6));
    pezza(u"2600020"_s, 1, Amount(80), 1, QDate(2026, 3, 5), 0);
    pezza(u"2600020 "_s, 2, Amount(70), 1, QDate(2026, 3, 5), 0);
    pezza(u"2600021 "_s, 3, Amount(60), 1, QDate(2026, 3, 5), 0);
    pezza(u"2600022"_s, 4, Amount(50), 1, QDate(2026, 3, 5), 0);
    pezza(u"2600022 "_s, 5, Amount(40), 1, QDate(2026, 3, 5), 0);
    struct Caso {
        int tipo;
        const char16_t *campo;
        QStringList attesi;
    } casi[] = {
        {kRegistroGenerale, u"MTRIL", {u"80,0"_s, u"70,0"_s, u"60,0"_s, u"50,0"_s}},
        {kInventarioGenerale, u"MTRIL", {u"80,00"_s, u"70,00"_s, u"60,00"_s, u"50,00"_s}},
        {kInventarioOggi, u"TotMtVisDispo", {u"80,00"_s, u"70,00"_s, u"60,00"_s, u"50,00"_s}},
    };
    for (const Caso &c : casi) {
        SelezioneMagazzino s = selezione(c.tipo, QDate(2026, 3, 15));
        s.daCliente = s.aCliente = u"400"_s;
        s.stato = 1; // "Solo le disposizioni aperte"
        std::unique_ptr<rpt::Report> l;
        if (c.tipo == kRegistroGenerale)
            l = layout<ActGiacMagazzinoDispo>(s);
        else if (c.tipo == kInventarioGenerale)
            l = layout<ActGiacMagazzinoDispoInventario>(s);
        else
            l = layout<ActInventario>(s);
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        QStringList stampati = rpt::texts(l->document(), QString::fromUtf16(c.campo));
        for (QString &t : stampati)
            t = t.trimmed();
        EXPECT_EQ(stampati, c.attesi) << c.tipo;
    }
}

// Pieces announced and never measured (no metres) are no 0 metres: the
// stock reports print nothing for a figure only such pieces count for, and
// nothing computed from one, while pieces measured beside them still sum
// (2600031). A grade or a return without pieces is a 0 as before.
TEST_P(MagazzinoForm, PezzeSenzaMetriNessunoZero)
{
    dispo(u"2600030"_s, 400, u"C"_s, 100, u"ART1"_s, QDate(2026, 2, 6));
    dispo(u"2600031"_s, 400, u"A"_s, 100, u"ART1"_s, QDate(2026, 2, 6));
    auto nonMisurata = [&](const QString &numero, int prog, int scelta, int lista) {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, numero}, {u"KQ02_COD_PROG"_s, prog},
                                 {u"KQ02_SCELTA"_s, scelta}, {u"KQ02_NUM_PACKL_KQ04"_s, lista},
                                 {u"KQ02_DATA_LAV"_s, QDate(2026, 3, 5)}});
    };
    nonMisurata(u"2600030"_s, 1, 1, 1);
    nonMisurata(u"2600030"_s, 2, 2, 0);
    pezza(u"2600031"_s, 1, Amount(80), 1, QDate(2026, 3, 5), 0);
    nonMisurata(u"2600031"_s, 2, 1, 1);
    const struct {
        int tipo;
        bool qtVis;
        int da, a; // the side-file fields compared
        QStringList righe;
        const char16_t *totale; // a customer total that prints nothing
    } casi[] = {
        // Rilevati;Scaricati;Giacenza;MtPrima;MtSeconda;MtTerza
        {kRegistroGenerale, true, 8, 13, {u"2600030:;;;;;0,0"_s, u"2600031:80,0;;;80,0;0,0;0,0"_s}, u"TotCliente"},
        {kRegistroGenerale, false, 8, 13, {u"2600030:;;;;;0,0"_s, u"2600031:80,0;;;80,0;0,0;0,0"_s}, u"TotCliente"},
        // Carico;Rilevati;RNL;Scarico;Teorico;Giacenza;Totale
        {kInventarioGenerale, true, 6, 12, {u"2600030:100,0;;0,0;;;;"_s, u"2600031:100,0;80,00;0,0;;;0;"_s},
         u"TotTeorico"},
        {kInventarioGenerale, false, 6, 12, {u"2600030:100,0;;0,0;;;0;"_s, u"2600031:100,0;80,00;0,0;;;0;"_s},
         u"TotTotale"},
        // Carico;Visitati;RNL;Scarico;Teorico;Giacenza;Totale
        {kInventarioOggi, false, 5, 11, {u"2600030:100,00;;0,00;;;;"_s, u"2600031:100,00;80,00;0,00;;;0;"_s},
         u"TotTotale"},
    };
    for (const auto &c : casi) {
        SelezioneMagazzino s = selezione(c.tipo, QDate(2026, 3, 15));
        s.daCliente = s.aCliente = u"400"_s;
        s.opzioni.esportaCsv = true;
        s.opzioni.qtVisSeChiusa = c.qtVis;
        std::unique_ptr<LayoutGiacenza> l;
        if (c.tipo == kRegistroGenerale)
            l = layout<ActGiacMagazzinoDispo>(s);
        else if (c.tipo == kInventarioGenerale)
            l = layout<ActGiacMagazzinoDispoInventario>(s);
        else
            l = layout<ActInventario>(s);
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        QStringList figure;
        for (const QString &riga : l->righeCsv())
            figure << riga.section(u';', 0, 0) + u':' + riga.section(u';', c.da, c.a);
        EXPECT_EQ(figure, c.righe) << c.tipo << " " << c.qtVis;
        EXPECT_TRUE(rpt::texts(l->document(), QString::fromUtf16(c.totale)).isEmpty()) << c.tipo << " " << c.qtVis;
    }
}

// Customers' names sort as the name column compares them, without regard
// to case, on either engine: "Aldo Filati" before "ALFA TESSUTI".
TEST_P(MagazzinoForm, RegistriPerNomeSenzaRiguardoAlleMaiuscole)
{
    cliente(400, u"Aldo Filati"_s);
    dispo(u"26000006"_s, 400, u"A"_s, 10, u"ART1"_s, QDate(2026, 2, 6));
    for (const int tipo : {kRegistroGenerale, kInventarioGenerale}) {
        SCOPED_TRACE(tipo);
        SelezioneMagazzino s = selezione(tipo, QDate(2026, 3, 15));
        s.stato = 1;
        s.daCliente = u"100"_s;
        EXPECT_EQ(righe(s), (QStringList{u"26000006"_s, u"26000002"_s}));
    }
}

// Articles sort without letter case, the register totals each article as
// written: an article written in small letters, with designs on either side
// of the capital one's, keeps its work orders under one article total.
TEST_P(MagazzinoForm, RegistroUnTotalePerArticoloComeScritto)
{
    for (const auto &[numero, disegno] : {std::pair{u"26000007"_s, u"D0"_s}, std::pair{u"26000008"_s, u"D2"_s}})
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, numero},
                                  {u"KQ01_STATO"_s, u"A"_s},
                                  {u"KQ01_MT_CARICO"_s, Amount(10)},
                                  {u"KQ01_CLIENTE"_s, u"100"_s},
                                  {u"KQ01_ARTICOLO"_s, u"art1"_s},
                                  {u"KQ01_DISEGNO"_s, disegno},
                                  {u"KQ01_DATA"_s, QDate(2026, 2, 7)}});
    SelezioneMagazzino s = selezione(kRegistroGenerale, QDate(2026, 3, 15));
    s.daCliente = s.aCliente = u"100"_s;
    s.opzioni.esportaCsv = true;
    auto l = layout<ActGiacMagazzinoDispo>(s);
    const rpt::RunResult r = l->run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rpt::texts(l->document(), u"KQ01_ARTICOLOt"_s), (QStringList{u"ART1"_s, u"art1"_s, u"ART2"_s}));
    EXPECT_EQ(rpt::texts(l->document(), u"TotArticolo"_s), (QStringList{u"400,5"_s, u"20,0"_s, u"500,0"_s}));
    QStringList dispo;
    for (const QString &riga : l->righeCsv())
        dispo << riga.section(u';', 0, 0);
    EXPECT_EQ(dispo, (QStringList{u"26000001"_s, u"26000007"_s, u"26000008"_s, u"26000002"_s}));
}

// A work order whose customer code the importer kept with its blank comes
// among the customer's others by article: its article is totalled once,
// not again after the customer's other articles.
TEST_P(MagazzinoForm, RegistroClienteColBlankUnTotalePerArticolo)
{
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"26000009"_s},
                              {u"KQ01_STATO"_s, u"A"_s},
                              {u"KQ01_MT_CARICO"_s, Amount(30)},
                              {u"KQ01_CLIENTE"_s, u"100 "_s},
                              {u"KQ01_ARTICOLO"_s, u"ART1"_s},
                              {u"KQ01_DATA"_s, QDate(2026, 2, 7)}});
    SelezioneMagazzino s = selezione(kRegistroGenerale, QDate(2026, 3, 15));
    s.daCliente = s.aCliente = u"100"_s;
    auto l = layout<ActGiacMagazzinoDispo>(s);
    const rpt::RunResult r = l->run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rpt::texts(l->document(), u"KQ01_ARTICOLOt"_s), (QStringList{u"ART1"_s, u"ART2"_s}));
    EXPECT_EQ(rpt::texts(l->document(), u"TotArticolo"_s), (QStringList{u"430,5"_s, u"500,0"_s}));
    EXPECT_EQ(rpt::texts(l->document(), u"TotCliente"_s), QStringList{u"930,5"_s});
}

// The inventory of today reads the customer range alone: the work-order
// range, the dates, the state option and the grades change nothing.
TEST_P(MagazzinoForm, InventarioOggiSoloIClienti)
{
    const QStringList tutte{u"26000001/2"_s, u"26000001/3"_s, u"26000002/"_s, u"26000004/1"_s};
    const struct {
        const char *caso;
        std::function<void(SelezioneMagazzino &)> cambia;
        QStringList attese;
    } casi[] = {
        {"work-order range", [](SelezioneMagazzino &s) { s.daDispo = s.aDispo = u"26000004"_s; }, tutte},
        {"dates", [](SelezioneMagazzino &s) { s.daData = u"01/01/2030"_s; s.aData = u"non una data"_s; }, tutte},
        {"state", [](SelezioneMagazzino &s) { s.stato = 2; }, tutte},
        {"grades", [](SelezioneMagazzino &s) { s.scelte[0] = s.scelte[1] = false; }, tutte},
        {"customers", [](SelezioneMagazzino &s) { s.daCliente = u"300"_s; }, {u"26000004/1"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        SelezioneMagazzino s = selezione(kInventarioOggi, kMfOggi);
        c.cambia(s);
        EXPECT_EQ(righe(s), c.attese);
    }
}

TEST_P(MagazzinoForm, DataNonValidaNominaIlCampo)
{
    SelezioneMagazzino s = selezione(kPezzeVisitate, QDate(2026, 3, 15));
    s.giorno = u"32/13/2026"_s;
    QString errore;
    EXPECT_FALSE(queryMagazzino(Database::dialect(conn()), s, 1, &errore));
    EXPECT_TRUE(errore.contains(u"Situazione al giorno"_s)) << errore.toStdString();
    // The inventory of today reads no date.
    s.tipo = kInventarioOggi;
    EXPECT_TRUE(queryMagazzino(Database::dialect(conn()), s, 1, &errore));
}

TEST_P(MagazzinoForm, PezzeVisitateGoldenERigheCsv)
{
    SelezioneMagazzino s = selezione(kPezzeVisitate, QDate(2026, 3, 11));
    s.opzioni.esportaCsv = true;
    s.opzioni.stampaAltezza = true;
    for (bool &b : s.scelte)
        b = false;
    auto l = layout<ActGiacMagazzino>(s);
    const rpt::RunResult r = l->run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(confrontaGolden(percorsoGolden(u"shipping"_s, u"actgiacmagazzino.txt"_s), rpt::dump(l->document())));
    // A piece on no delivery note is "in giacenza" on the page; the file's
    // date field stays empty.
    EXPECT_EQ(l->righeCsv(), (QStringList{u"26000001;2;;250,00"_s, u"26000001;3;;200,50"_s,
                                          u"26000001;8001;12/03/2026;50,00"_s, u";;;"_s, u"26000004;1;;90,00"_s}));
}

// The stock of inspected pieces groups customers as its rows come: by
// customer under "Giacenze pezze visitate", by work order alone under "per
// dispo", where a customer met again opens a group of its own with its own
// total.
TEST_P(MagazzinoForm, PezzeVisitateGruppiDiClienteNellOrdineDelTipo)
{
    dispo(u"26000006"_s, 100, u"C"_s, 80, u"ART1"_s, QDate(2026, 2, 6));
    pezza(u"26000006"_s, 1, Amount(70), 1, QDate(2026, 3, 5), 0);
    struct Caso {
        int tipo;
        QStringList clienti, totali;
    } casi[] = {
        {kPezzeVisitate, {u"100"_s, u"300"_s}, {u"520,50"_s, u"90,00"_s}},
        {kPezzePerDispo, {u"100"_s, u"300"_s, u"100"_s}, {u"450,50"_s, u"90,00"_s, u"70,00"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tipo);
        auto l = layout<ActGiacMagazzino>(selezione(c.tipo, QDate(2026, 3, 13)));
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"KQ01_CLIENTEt"_s), c.clienti);
        EXPECT_EQ(rpt::texts(l->document(), u"TotMtVisCliente"_s), c.totali);
    }
}

// The stock of inspected pieces totals only metres a piece holds: a work
// order without pieces, or whose pieces were never measured, and a
// customer with no other, print an empty total rather than a 0,00 read as
// measured; a piece measured at 0 still totals 0,00.
TEST_P(MagazzinoForm, PezzeVisitateTotaliVuotiSenzaMetri)
{
    struct Caso {
        const char *nome;
        std::optional<Amount> metri; // of a piece of a work order of customer 400; none: no value
        QStringList dispo, clienti;
    } casi[] = {
        // 26000002 has no pieces: it totals nothing within customer 100.
        {"senza pezze", std::nullopt, {u"450,50"_s, u"90,00"_s}, {u"450,50"_s, u"90,00"_s}},
        {"pezza senza metri", std::nullopt, {u"450,50"_s, u"90,00"_s}, {u"450,50"_s, u"90,00"_s}},
        {"pezza a 0", Amount(), {u"450,50"_s, u"90,00"_s, u"0,00"_s}, {u"450,50"_s, u"90,00"_s, u"0,00"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '26000008'"_s);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '26000008'"_s);
        if (std::string_view(c.nome) != "senza pezze") {
            dispo(u"26000008"_s, 400, u"C"_s, 80, u"ART4"_s, QDate(2026, 2, 8));
            RecordValues v{{u"KQ02_COD_NUMERO_KQ01"_s, u"26000008"_s},
                           {u"KQ02_COD_PROG"_s, 1},
                           {u"KQ02_SCELTA"_s, 1},
                           {u"KQ02_NUM_PACKL_KQ04"_s, 0}};
            if (c.metri)
                v.append({u"KQ02_MT_LORDI"_s, *c.metri});
            scrivi(u"KQ02_PEZZE"_s, v);
        }
        SelezioneMagazzino s = selezione(kPezzePerDispo, QDate(2026, 3, 13));
        for (bool &b : s.scelte)
            b = false;
        auto l = layout<ActGiacMagazzino>(s);
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"TotMtVisDispo"_s), c.dispo);
        EXPECT_EQ(rpt::texts(l->document(), u"TotMtVisCliente"_s), c.clienti);
    }
}

// A work order whose customer code the importer kept with its blank
// ("100 ") is customer 100's: one heading and one total with the others,
// in the stock of inspected pieces and in the inventory of today.
TEST_P(MagazzinoForm, ClienteColBlankDellImportatoreUnTotale)
{
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"26000007"_s},
                              {u"KQ01_STATO"_s, u"C"_s},
                              {u"KQ01_MT_CARICO"_s, Amount(80)},
                              {u"KQ01_CLIENTE"_s, u"100 "_s},
                              {u"KQ01_ARTICOLO"_s, u"ART1"_s},
                              {u"KQ01_DATA"_s, QDate(2026, 2, 7)}});
    pezza(u"26000007"_s, 1, Amount(70), 1, QDate(2026, 3, 5), 0);
    const auto prova = [&](auto l, const char *caso, const QStringList &clienti, const QString &totale,
                           const QStringList &totali) {
        SCOPED_TRACE(caso);
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        QStringList trovati;
        for (const QString &t : rpt::texts(l->document(), u"KQ01_CLIENTEt"_s))
            trovati << t.trimmed();
        EXPECT_EQ(trovati, clienti);
        EXPECT_EQ(rpt::texts(l->document(), totale), totali);
    };
    prova(layout<ActGiacMagazzino>(selezione(kPezzeVisitate, QDate(2026, 3, 13))), "pezze visitate",
          {u"100"_s, u"300"_s}, u"TotMtVisCliente"_s, {u"520,50"_s, u"90,00"_s});
    prova(layout<ActInventario>(selezione(kInventarioOggi, kMfOggi)), "inventario a oggi", {u"100"_s, u"300"_s},
          u"TotTotale"_s, {u"1.220,00"_s, u"90,00"_s});
}

TEST_P(MagazzinoForm, InventarioOggiGoldenERigheCsv)
{
    // 26000001: V = 300 + 250 + 200,5, D = 300, R = 50, G = 450,5,
    // T = 1000 - (300 + 50 + 450,5). 26000002 open: T = 500. 26000004:
    // V = 90 is above 85 per cent of 100: no theoretical metres.
    SelezioneMagazzino s = selezione(kInventarioOggi, kMfOggi);
    s.opzioni.esportaCsv = true;
    auto l = layout<ActInventario>(s);
    const rpt::RunResult r = l->run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(confrontaGolden(percorsoGolden(u"shipping"_s, u"actinventario.txt"_s), rpt::dump(l->document())));
    EXPECT_EQ(l->righeCsv(),
              (QStringList{u"26000001;01/02/2026;ART1;D1;V1;1.000,00;750,50;50,00;300,00;199,50;450,50;650,00"_s,
                           u"26000002;05/02/2026;ART2;D1;V1;500,00;0,00;0,00;0,00;500,00;0;500,00"_s,
                           u"26000004;04/02/2026;ART3;D1;V1;100,00;90,00;0,00;0,00;0,00;90,00;90,00"_s}));
}

TEST_P(MagazzinoForm, InventarioOggiSogliaDell85PerCento)
{
    struct Caso {
        const char *metri;
        int caricati;
        const char *riga; // Visitati;...;Teorico;Giacenza;Totale
        int consegnati = 0; // a second piece, on the delivery note of list 1
    } casi[] = {
        {"85", 100, "85,00;0,00;0,00;15,00;85,00;100,00"},  // at 85 per cent: shown
        {"85.01", 100, "85,01;0,00;0,00;0,00;85,01;85,01"}, // beyond: hidden
        {"120", 100, "120,00;0,00;0,00;0,00;120,00;120,00"}, // nothing theoretical left
        // The inspected metres decide, not the stock: 900 of 1000 inspected,
        // 300 delivered, 600 in stock; 100 theoretical, but hidden.
        {"600", 1000, "900,00;0,00;300,00;0,00;600,00;600,00", 300},
        {"550", 1000, "850,00;0,00;300,00;150,00;550,00;700,00", 300},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.metri);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '26000004' AND KQ02_COD_PROG = 2"_s));
        if (c.consegnati)
            pezza(u"26000004"_s, 2, Amount(c.consegnati), 1, QDate(2026, 3, 4), 1);
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = ? WHERE KQ02_COD_NUMERO_KQ01 = '26000004' "
                           "AND KQ02_COD_PROG = 1"_s,
                           {*Amount::fromDecimalString(QString::fromLatin1(c.metri))}));
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = ? WHERE KQ01_COD_NUMERO_KQ02 = '26000004'"_s,
                           {Amount(c.caricati)}));
        SelezioneMagazzino s = selezione(kInventarioOggi, kMfOggi);
        s.opzioni.esportaCsv = true;
        auto l = layout<ActInventario>(s);
        ASSERT_TRUE(l->run().ok);
        ASSERT_EQ(l->righeCsv().size(), 3);
        EXPECT_EQ(l->righeCsv()[2].section(u';', 6), QString::fromLatin1(c.riga)) << c.metri;
    }
}

TEST_P(MagazzinoForm, InventarioOggiContaOgniReso)
{
    // A return still here, on no delivery note, is returned metres all the
    // same: 26000002 (open, 500 m) keeps 480 theoretical.
    pezza(u"26000002"_s, 8001, Amount(20), 1, QDate(2026, 3, 5), 0);
    SelezioneMagazzino s = selezione(kInventarioOggi, kMfOggi);
    s.opzioni.esportaCsv = true;
    auto l = layout<ActInventario>(s);
    ASSERT_TRUE(l->run().ok);
    ASSERT_EQ(l->righeCsv().size(), 3);
    EXPECT_EQ(l->righeCsv()[1], u"26000002;05/02/2026;ART2;D1;V1;500,00;0,00;20,00;0,00;480,00;0;480,00"_s);
}

// An open work order that delivered and returned more than it loaded: its
// theoretical metres print negative and lower its customer's total.
TEST_P(MagazzinoForm, InventarioOggiTeoricoNegativoNelTotaleCliente)
{
    pezza(u"26000002"_s, 1, Amount(450), 1, QDate(2026, 3, 5), 1);
    pezza(u"26000002"_s, 8001, Amount(100), 1, QDate(2026, 3, 5), 2);
    pezza(u"26000002"_s, 2, Amount(10), 1, QDate(2026, 3, 6), 0);
    SelezioneMagazzino s = selezione(kInventarioOggi, kMfOggi);
    s.opzioni.esportaCsv = true;
    auto l = layout<ActInventario>(s);
    ASSERT_TRUE(l->run().ok);
    ASSERT_EQ(l->righeCsv().size(), 3);
    EXPECT_EQ(l->righeCsv()[1], u"26000002;05/02/2026;ART2;D1;V1;500,00;460,00;100,00;450,00;-50,00;0;-50,00"_s);
    // Customer 100: 199,50 of 26000001 less 50; its stock 450,50.
    EXPECT_EQ(rpt::texts(l->document(), u"TotTeorico"_s).value(0), u"149,50"_s);
    EXPECT_EQ(rpt::texts(l->document(), u"TotGiacenza"_s).value(0), u"450,50"_s);
    EXPECT_EQ(rpt::texts(l->document(), u"TotTotale"_s).value(0), u"600,00"_s);
}

// A work order that holds no loaded metres has no theoretical metres to
// show in the inventory of today: from loaded metres read as 0 an open one
// printed its deliveries below zero as theoretical, and took them off the
// customer's total. They print empty and count nothing; the stock of a
// closed one, from its pieces, prints as ever.
TEST_P(MagazzinoForm, InventarioOggiSenzaMetriCaricati)
{
    for (const auto &[numero, stato] : {std::pair{u"26000008"_s, u"A"_s}, std::pair{u"26000009"_s, u"C"_s}})
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, numero},
                                  {u"KQ01_STATO"_s, stato},
                                  {u"KQ01_CLIENTE"_s, u"100"_s},
                                  {u"KQ01_ARTICOLO"_s, u"ART1"_s},
                                  {u"KQ01_DATA"_s, QDate(2026, 2, 7)}});
    pezza(u"26000008"_s, 1, Amount(40), 1, QDate(2026, 3, 5), 0);
    pezza(u"26000008"_s, 2, Amount(30), 1, QDate(2026, 3, 5), 1);
    pezza(u"26000009"_s, 1, Amount(40), 1, QDate(2026, 3, 5), 0);
    SelezioneMagazzino s = selezione(kInventarioOggi, kMfOggi);
    s.opzioni.esportaCsv = true;
    auto l = layout<ActInventario>(s);
    ASSERT_TRUE(l->run().ok);
    const struct {
        const char *caso;
        QString riga;
    } casi[] = {
        {"aperta", u"26000008;07/02/2026;ART1;;;;70,00;0,00;30,00;;0;"_s},
        {"chiusa", u"26000009;07/02/2026;ART1;;;;40,00;0,00;0,00;;40,00;40,00"_s},
    };
    for (const auto &c : casi)
        EXPECT_TRUE(l->righeCsv().contains(c.riga)) << c.caso << ": " << l->righeCsv().join(u'\n').toStdString();
    // Customer 100: 650 of 26000001, 500 of 26000002, the 40 in stock.
    EXPECT_EQ(rpt::texts(l->document(), u"TotTotale"_s).value(0), u"1.190,00"_s);
}

// A customer whose only work order holds no loaded metres (400) has no
// theoretical total, and an open one no total either: nothing printed for
// its rows is summed into a 0,00 read as counted.
TEST_P(MagazzinoForm, InventarioOggiClienteSenzaMetriCaricatiNessunTotale)
{
    struct Caso {
        const char *stato;
        QStringList teorico, giacenza, totale;
    } casi[] = {
        {"A", {u"699,50"_s, u"0,00"_s}, {u"450,50"_s, u"90,00"_s, u"0,00"_s}, {u"1.150,00"_s, u"90,00"_s}},
        {"C", {u"699,50"_s, u"0,00"_s}, {u"450,50"_s, u"90,00"_s, u"40,00"_s},
         {u"1.150,00"_s, u"90,00"_s, u"40,00"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.stato);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '26000010'"_s);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '26000010'"_s);
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"26000010"_s},
                                  {u"KQ01_STATO"_s, QString::fromLatin1(c.stato)},
                                  {u"KQ01_CLIENTE"_s, u"400"_s},
                                  {u"KQ01_ARTICOLO"_s, u"ART4"_s},
                                  {u"KQ01_DATA"_s, QDate(2026, 2, 7)}});
        pezza(u"26000010"_s, 1, Amount(40), 1, QDate(2026, 3, 5), 0);
        auto l = layout<ActInventario>(selezione(kInventarioOggi, kMfOggi));
        ASSERT_TRUE(l->run().ok);
        EXPECT_EQ(rpt::texts(l->document(), u"TotTeorico"_s), c.teorico);
        EXPECT_EQ(rpt::texts(l->document(), u"TotGiacenza"_s), c.giacenza);
        EXPECT_EQ(rpt::texts(l->document(), u"TotTotale"_s), c.totale);
    }
}

TEST_P(MagazzinoForm, LetturaFallitaFermaLInventario)
{
    SelezioneMagazzino s = selezione(kInventarioOggi, kMfOggi);
    auto l = layout<ActInventario>(s);
    l->dataControl.source.replace(u"KQ04_PACKINGLIST.*"_s, u"KQ04_PACKINGLIST.NESSUNA"_s);
    const rpt::RunResult r = l->run();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"Lettura del magazzino non riuscita"_s)) << r.error.toStdString();
}

// ---- The export ----------------------------------------------------------------

TEST_P(MagazzinoForm, EsportazioneBytePerTipo)
{
    Query q(conn());
    // A note with a ";", a line break and an accented letter.
    ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_NOTE = ? WHERE KQ01_COD_NUMERO_KQ02 = '26000004'"_s,
                       {u"però; riga\r\ndue"_s}));
    struct Caso {
        int tipo;
        int campi;
        int righe;
    } casi[] = {{kPezzeVisitate, 83, 4}, {kPezzePerDispo, 83, 4}, {kInventarioOggi, 128, 4},
                {kRegistroGenerale, 78, 4}, {kInventarioGenerale, 78, 4}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tipo);
        const SelezioneMagazzino s = selezione(c.tipo, QDate(2026, 3, 11));
        const QueryComposta qq = query(s);
        QString errore;
        const std::optional<FotoMagazzino> f = leggiFotoMagazzino(conn(), qq.sql, qq.params, &errore, false);
        ASSERT_TRUE(f) << errore.toStdString();
        const QString percorso = m_folder->file(u"magazzino.csv"_s);
        QStringList cambi;
        ASSERT_TRUE(esportaMagazzino(*f, c.tipo, percorso, &errore, &cambi)) << errore.toStdString();
        const QByteArray dati = m_folder->read(u"magazzino.csv"_s);
        ASSERT_TRUE(dati.endsWith("\r\n"));
        const QList<QByteArray> linee = dati.chopped(2).split('\n');
        ASSERT_EQ(linee.size(), c.righe + 1);
        for (const QByteArray &l : linee) {
            EXPECT_TRUE(l.endsWith('\r') || &l == &linee.last());
            EXPECT_EQ(l.count(';'), c.campi - 1) << l.constData();
        }
        // The note of 26000004 stays on its line, its ";" a blank, the
        // accented letter one Windows-1252 byte; both changes are told.
        const QByteArray nota = "per\xf2  riga due";
        EXPECT_TRUE(dati.contains(nota)) << dati.constData();
        EXPECT_EQ(cambi.size(), 2) << cambi.join(u" | "_s).toStdString();
        // The form's export, each row written as it is read: the same
        // bytes and the same changes told.
        QStringList cambiLetti;
        ASSERT_TRUE(esportaMagazzino(conn(), qq.sql, qq.params, c.tipo, m_folder->file(u"letto.csv"_s), &errore,
                                     &cambiLetti))
            << errore.toStdString();
        EXPECT_EQ(m_folder->read(u"letto.csv"_s), dati);
        EXPECT_EQ(cambiLetti, cambi);
    }
}

// A read that fails as the rows are written: nothing written, the old file
// whole, the reason told.
TEST_P(MagazzinoForm, EsportazioneLetturaFallitaLasciaIlFile)
{
    const QueryComposta qq = query(selezione(kInventarioOggi, kMfOggi));
    QString sql = qq.sql;
    sql.replace(u"KQ04_PACKINGLIST.*"_s, u"KQ04_PACKINGLIST.NESSUNA"_s);
    ASSERT_NE(sql, qq.sql);
    const QString percorso = m_folder->file(u"magazzino.csv"_s);
    {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchio\r\n");
    }
    QString errore;
    EXPECT_FALSE(esportaMagazzino(conn(), sql, qq.params, kInventarioOggi, percorso, &errore));
    EXPECT_TRUE(errore.contains(u"Lettura del magazzino non riuscita"_s)) << errore.toStdString();
    EXPECT_EQ(m_folder->read(u"magazzino.csv"_s), QByteArray("vecchio\r\n"));
}

TEST_P(MagazzinoForm, EsportazioneCampiDelleRighe)
{
    const SelezioneMagazzino s = selezione(kInventarioOggi, kMfOggi);
    const QueryComposta qq = query(s);
    QString errore;
    const std::optional<FotoMagazzino> f = leggiFotoMagazzino(conn(), qq.sql, qq.params, &errore, false);
    ASSERT_TRUE(f) << errore.toStdString();
    const QString percorso = m_folder->file(u"magazzino.csv"_s);
    ASSERT_TRUE(esportaMagazzino(*f, kInventarioOggi, percorso, &errore)) << errore.toStdString();
    const QStringList linee = cp1252::decode(m_folder->read(u"magazzino.csv"_s)).split(u"\r\n"_s);
    ASSERT_EQ(linee.size(), 6); // header, four rows, the empty text after the last line end
    const QStringList testa = linee[0].split(u';');
    EXPECT_EQ(testa[26], u"KQ01 -FLAG3"_s);
    EXPECT_EQ(testa[50], u"KQ01_OREZZO"_s);
    EXPECT_EQ(testa[67], u"KQ01__stato"_s);
    EXPECT_EQ(testa[68], u"KQ02__COD_NUMERO_KQ02"_s);
    EXPECT_EQ(testa.last(), u"KQ04_numero"_s);
    // 26000001/3: the state twice, metres in their shortest form, the date
    // short, the list without a note.
    const QStringList r = linee[2].split(u';');
    EXPECT_EQ(r[0], u"C"_s);
    EXPECT_EQ(r[1], u"26000001"_s);
    EXPECT_EQ(r[2], u"01/02/2026"_s);
    EXPECT_EQ(r[10], u"1000"_s);
    EXPECT_EQ(r[67], u"C"_s);
    EXPECT_EQ(r[69], u"3"_s);
    EXPECT_EQ(r[72], u"200,5"_s);
    EXPECT_EQ(r[121], u"0"_s); // KQ04_N_BOLLA
    // The work order without pieces: empty piece and list fields, the line
    // ends right after the last ";".
    EXPECT_TRUE(linee[3].startsWith(u"A;26000002;"_s));
    EXPECT_TRUE(linee[3].endsWith(u";;;;"_s));
}

// Field values found by their caption: a time of day after the date, a
// whole number without decimals, and a customer with no registry entry
// (26000004, customer 300) as empty fields.
TEST_P(MagazzinoForm, EsportazioneValoriPerIntestazione)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_DATA_LAV = ? WHERE KQ02_COD_NUMERO_KQ01 = '26000001' "
                       "AND KQ02_COD_PROG = 3"_s,
                       {QDateTime(QDate(2026, 3, 3), QTime(14, 30, 5))}))
        << q.lastError().toStdString();
    const struct {
        int tipo;
        const char16_t *dispo, *prog; // the line: its work order and, when the layout has one, its piece
        const char16_t *intestazione, *valore;
    } casi[] = {
        {kInventarioOggi, u"26000001", u"3", u"KQ02__Data_LAV", u"03/03/2026 14:30:05"},
        {kInventarioOggi, u"26000001", u"2", u"KQ02__Data_LAV", u"02/03/2026"},
        {kInventarioOggi, u"26000004", u"1", u"KQ01_MT_CARICO", u"100"},
        {kPezzeVisitate, u"26000004", nullptr, u"Client", u""},
        {kPezzeVisitate, u"26000001", nullptr, u"Client", u"ALFA TESSUTI"},
        {kRegistroGenerale, u"26000004", nullptr, u"CG16_RAGSOC", u""},
        {kRegistroGenerale, u"26000004", nullptr, u"CG16_CITTA", u""},
        {kInventarioGenerale, u"26000001", nullptr, u"CG16_CITTA", u"Prato"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + QString::fromUtf16(c.intestazione).toStdString());
        const SelezioneMagazzino s = selezione(c.tipo, QDate(2026, 3, 9));
        const QueryComposta qq = query(s);
        QString errore;
        const QString percorso = m_folder->file(u"magazzino.csv"_s);
        ASSERT_TRUE(esportaMagazzino(conn(), qq.sql, qq.params, c.tipo, percorso, &errore)) << errore.toStdString();
        const QStringList linee = cp1252::decode(m_folder->read(u"magazzino.csv"_s)).split(u"\r\n"_s);
        const QStringList testa = linee.value(0).split(u';');
        const qsizetype campo = testa.indexOf(QString::fromUtf16(c.intestazione));
        const qsizetype numero = testa.indexOf(u"KQ01_COD_NUMERO_KQ02"_s);
        const qsizetype prog = testa.indexOf(u"KQ02__COD_PROG"_s);
        ASSERT_GE(campo, 0);
        ASSERT_GE(numero, 0);
        QStringList trovati;
        for (const QString &l : linee.mid(1)) {
            const QStringList f = l.split(u';');
            if (f.value(numero) == QString::fromUtf16(c.dispo)
                && (!c.prog || (prog >= 0 && f.value(prog) == QString::fromUtf16(c.prog))))
                trovati << f.value(campo);
        }
        ASSERT_FALSE(trovati.isEmpty());
        EXPECT_EQ(trovati.first(), QString::fromUtf16(c.valore));
    }
}

// The pieces of one work order under the stock of pieces: one line each,
// equal but for the packing-list fields, which tell their lists apart.
TEST_P(MagazzinoForm, EsportazionePezzeDiUnaDisposizioneSoloLaListaCambia)
{
    for (int tipo : {kPezzeVisitate, kPezzePerDispo}) {
        SCOPED_TRACE(tipo);
        const QueryComposta qq = query(selezione(tipo, QDate(2026, 3, 9)));
        QString errore;
        const QString percorso = m_folder->file(u"magazzino.csv"_s);
        ASSERT_TRUE(esportaMagazzino(conn(), qq.sql, qq.params, tipo, percorso, &errore)) << errore.toStdString();
        const QStringList linee = cp1252::decode(m_folder->read(u"magazzino.csv"_s)).split(u"\r\n"_s);
        QSet<QString> teste, liste;
        for (const QString &l : linee.mid(1)) {
            const QStringList f = l.split(u';');
            if (f.value(5) != u"26000001"_s)
                continue;
            teste << QStringList(f.mid(0, 71)).join(u';');
            liste << QStringList(f.mid(71)).join(u';');
        }
        EXPECT_EQ(teste.size(), 1);
        // Lists 1, 2 and 3, and no list for the piece of 250 m.
        EXPECT_EQ(liste.size(), 4);
    }
}

TEST_P(MagazzinoForm, EsportazioneSenzaRigheSoloIntestazione)
{
    SelezioneMagazzino s = selezione(kRegistroGenerale, QDate(2026, 3, 11));
    s.daDispo = u"99"_s;
    const QueryComposta qq = query(s);
    QString errore;
    const std::optional<FotoMagazzino> f = leggiFotoMagazzino(conn(), qq.sql, qq.params, &errore, false);
    ASSERT_TRUE(f);
    const QString percorso = m_folder->file(u"vuoto.csv"_s);
    ASSERT_TRUE(esportaMagazzino(*f, kRegistroGenerale, percorso, &errore)) << errore.toStdString();
    const QByteArray dati = m_folder->read(u"vuoto.csv"_s);
    EXPECT_TRUE(dati.startsWith("KQ01_STATO;KQ01_COD_NUMERO_KQ02;KQ01_DATA;"));
    EXPECT_TRUE(dati.endsWith(";CG16_CODFISCALE;NAZIONE\r\n"));
    EXPECT_EQ(dati.count('\n'), 1);
    // A folder that does not exist: refused, nothing written.
    EXPECT_FALSE(esportaMagazzino(*f, kRegistroGenerale, m_folder->file(u"manca/x.csv"_s), &errore));
    EXPECT_FALSE(errore.isEmpty());
}

TZ_INSTANTIATE_DB_TEST(MagazzinoForm);

} // namespace
} // namespace tz::test
