// The packing list "standard + note" by language and unit: captions, points, the
// norm's language (also from the database), yards, the delivery-note variant.
#include "reports/packinglistntest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace fixturepl;
using namespace reports::packinglistntest;

struct CasoLinguaN {
    bool twin;
    int lingua;
    QString flag2;
    std::map<QString, QString> attesi; // control -> text on the first heading
};

TEST(PackingListN, CaptionPerLinguaEUnita)
{
    const CasoLinguaN casi[] = {
        {false, 0, u"M"_s,
         {{u"lbltesta"_s, u"REPORT FINALE DELL'ISPEZIONE"_s}, {u"lblINT1"_s, u"N° di controllo (Inspection N°)"_s},
          {u"lblINT13"_s, u"Stabilità Vapore (Stability)"_s}, {u"lblint13b"_s, u"T \\ we"_s},
          {u"lblINT20"_s, u"Dichiarata (Declared)"_s}, {u"lbltesta12"_s, u"Colore (color):"_s},
          {u"Field277"_s, u"Difetti (faults) / 100 mt"_s}}},
        {false, 1, u"M"_s,
         {{u"lbltesta"_s, u"INSPECTION SUMMARY REPORT (PACKING LIST)"_s}, {u"lbldata"_s, u"Date"_s},
          {u"lblINT1"_s, u"Inspection Piece (N° di controllo)"_s}, {u"lblINT13"_s, u"Hoffman test (Prova di Hoffman)"_s},
          {u"lbltesta8"_s, u"SUPPLIER (fornitore)"_s}, {u"lbltesta32"_s, u"SUPPLIER (Fornitore):"_s},
          {u"lbltesta12"_s, u"Color (Colore)"_s}, {u"lbltesta14b"_s, u"Pattern (disegno)"_s},
          {u"lbltesta34"_s, u"Stagione (season):"_s}, {u"lblINT9b"_s, u"TOT"_s}}},
        {false, 2, u"Y"_s,
         {{u"lbltesta"_s, u"Recapitulation du controle (PACKINGLIST)"_s},
          {u"lblINT5"_s, u"Longueur Declaree (Lunghezza dichiarata) yds"_s},
          {u"lblINT10"_s, u"Mts net (Lunghezza netta) yds"_s}, {u"lblINT9b"_s, u"TOT"_s}, {u"lblINT9d"_s, u"Rich."_s},
          {u"Field277"_s, u"Difetti (faults) / 100 yds"_s}, {u"Field198"_s, u"yds"_s},
          {u"lbltesta14b"_s, u"Des. (disegno)"_s}}},
        {false, 3, u"M"_s,
         {{u"lbltesta"_s, u"KONTROLLE BERICHT (PACKING LIST)"_s}, {u"lbltesta34"_s, u"Saison  (stagione)"_s},
          {u"lblINT9b"_s, u"Gesamt (Tot.) mt"_s}, {u"Field277"_s, u"Fehler auf (difetti) 100 mt"_s},
          {u"lblint13c"_s, u"S \\t"_s}, {u"lblINT26"_s, u"Ist (riscontr.)"_s}, {u"lbltesta33"_s, u"Kunden Auftrag (dispo cli.)"_s}}},
        // No Spanish in the standard list.
        {false, 4, u"M"_s,
         {{u"lbltesta"_s, u"REPORT FINALE DELL'ISPEZIONE"_s}, {u"lbldata"_s, u"Data:"_s},
          {u"lblINT1"_s, u"N° di controllo (Inspection N°)"_s}, {u"lbltesta12"_s, u"Colore (color):"_s}}},
        {true, 4, u"M"_s,
         {{u"lbltesta"_s, u"INFORME RESUMIDO DE INSPECCION (PACKING LIST)"_s}, {u"lbldata"_s, u"Fecha"_s},
          {u"lbldispo"_s, u"DISPOSICION N°"_s}, {u"lblINT1"_s, u"Pieza de inspección n.° (N° di controllo)"_s},
          {u"lblINT5"_s, u"Longitud declarada (Lunghezza dichiarata) mt"_s}, {u"lbltesta11"_s, u"Art. (Art.)"_s},
          {u"lbltesta14b"_s, u"Diseño (disegno)"_s}, {u"lbltesta12"_s, u"Color (colore)"_s},
          {u"lblINT26"_s, u"Verificado (riscontr.)"_s}, {u"lblINT9b"_s, u"TOT"_s},
          {u"lblINT2"_s, u"Tono n.º (Tonalità N°)"_s}}},
        {true, 4, u"Y"_s,
         {{u"lblINT5"_s, u"Lung. dichiar. (Declared Length yds)"_s},
          {u"lblINT6"_s, u"Lung. riscont. (Checked Lenght yds)"_s},
          {u"lblINT7"_s, u"Diferencia de longitud (Differenza Lunghezza) yds"_s},
          {u"lblINT10"_s, u"Longitud neta (Lunghezza netta) yds"_s},
          {u"Field277"_s, u"Difetti (faults) / 100 yds"_s}}},
        // The twin's design caption of its narrower dye-lot column.
        {true, 0, u"M"_s, {{u"lblINT2"_s, u"Tonalità (Shade)"_s}, {u"lblINT13"_s, u"Stabilità Vapore (Stability)"_s}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QStringLiteral("twin %1 lingua %2 %3").arg(c.twin).arg(c.lingua).arg(c.flag2).toStdString());
        EsecuzionePL e = esecuzioneN(c.twin);
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        o.flag2 = c.flag2;
        o.extra = {{u"KQ01_Stagione"_s, u"PE 2024"_s}, {u"KQ01_ORDINE"_s, u"ORD-55"_s},
                   {u"KQ01_BOLLAN"_s, u"123/2024"_s}};
        o.destinazione = u"Confezioni Bianchi Srl"_s;
        e.parametri.chkPDest.nuova = 1;
        const Document &doc = e.esegui({}, o);
        for (const auto &[controllo, testo] : c.attesi)
            EXPECT_EQ(e.t(controllo).value(0), testo) << controllo.toStdString();
        // Every caption clear of the figures beside it: the season and the
        // order after the longest of their captions, the delivery document
        // under the destination.
        if (tz::test::facceDelleStampe()) {
            QStringList testata = tz::test::testiCheNonStanno(u"N"_s, doc);
            testata.removeIf([](const QString &t) { return !t.contains(u"GrpDispoHeader."_s); });
            EXPECT_EQ(testata, QStringList());
        }
    }
}

// The twin's Spanish heading, caption by caption, in metres and in yards:
// the customer-article copies of the article captions and, in yards, the
// Italian length captions over the declared and checked columns.
TEST(PackingListN, SpagnoloDelGemelloOgniCaption)
{
    const struct {
        const char *controllo, *metri, *yarde;
    } caption[] = {
        {"lbldata", "Fecha", "Fecha"},
        {"lbltesta", "INFORME RESUMIDO DE INSPECCION (PACKING LIST)", "INFORME RESUMIDO DE INSPECCION (PACKING LIST)"},
        {"lbldispo", "DISPOSICION N°", "DISPOSICION N°"},
        {"lblINT1", "Pieza de inspección n.° (N° di controllo)", "Pieza de inspección n.° (N° di controllo)"},
        {"lblINT2", "Tono n.º (Tonalità N°)", "Tono n.º (Tonalità N°)"},
        {"lblINT3", "Pieza del fabricante n.° (N° pezza produttore)", "Pieza del fabricante n.° (N° pezza produttore)"},
        {"lblINT4", "Calidad 1° /2° /3° (Scelta 1°/2°/3°)", "Calidad 1° /2° /3° (Scelta 1°/2°/3°)"},
        {"lblINT5", "Longitud declarada (Lunghezza dichiarata) mt", "Lung. dichiar. (Declared Length yds)"},
        {"lblINT6", "Longitud verificada (Lunghezza riscontrata) mt", "Lung. riscont. (Checked Lenght yds)"},
        {"lblINT7", "Diferencia de longitud (Differenza Lunghezza) mt", "Diferencia de longitud (Differenza Lunghezza) yds"},
        {"lblINT10", "Longitud neta (Lunghezza netta) mt", "Longitud neta (Lunghezza netta) yds"},
        {"lblINT8", "DEFECTOS(DIFETTI)", "DEFECTOS(DIFETTI)"},
        {"lblINT9", "Tolerancias (Bonifici)", "Tolerancias (Bonifici)"},
        {"lblINT11", "Anchura total (Altezza totale)", "Anchura total (Altezza totale)"},
        {"lblINT12", "Anchura cortable (Altezza utile)", "Anchura cortable (Altezza utile)"},
        {"lblINT13", "Prueba de Hoffman (Prova di Hoffman)", "Prueba de Hoffman (Prova di Hoffman)"},
        {"lblint13b", "U \\ c", "U \\ c"},
        {"lblint13c", "T \\t", "T \\t"},
        {"lblINT14", "Peso (Grammatura)", "Peso (Grammatura)"},
        {"lblINT15", "Peso por pieza (Peso Pezza) KG", "Peso por pieza (Peso Pezza) KG"},
        {"lblINT16", "P\\p", "P\\p"},
        {"lblINT17", "M\\m", "M\\m"},
        {"lblINT18", "G\\g", "G\\g"},
        {"lblINT19", "C\\c", "C\\c"},
        {"lblINT20", "Declarado (dichiar.) cm", "Declarado (dichiar.) cm"},
        {"lblINT21", "Verificado (riscontr.) cm", "Verificado (riscontr.) cm"},
        {"lblINT22", "Declarado (dichiar.) cm", "Declarado (dichiar.) cm"},
        {"lblINT23", "Verificado (riscontr.) cm", "Verificado (riscontr.) cm"},
        {"lblINT24", "Declarado (dichiar.)", "Declarado (dichiar.)"},
        {"lblINT25", "Verificado (riscontr.)", "Verificado (riscontr.)"},
        {"lblINT26", "Verificado (riscontr.)", "Verificado (riscontr.)"},
        {"lbltesta1", "CLIENTE (cliente)", "CLIENTE (cliente)"},
        {"lbltesta2", "Código (codice)", "Código (codice)"},
        {"lbltesta3", "Nombre (nome)", "Nombre (nome)"},
        {"lbltesta4", "División (divisione)", "División (divisione)"},
        {"lbltesta8", "PROVEEDOR(fornitore)", "PROVEEDOR(fornitore)"},
        {"lbltesta8b", "Artículo del cliente (articolo cliente)", "Artículo del cliente (articolo cliente)"},
        {"lbltesta11", "Art. (Art.)", "Art. (Art.)"},
        {"lbltesta12", "Color (colore)", "Color (colore)"},
        {"lbltesta32", "PROVEEDOR(Fornitore):", "PROVEEDOR(Fornitore):"},
        {"lbltesta13", "Art. (Art.)", "Art. (Art.)"},
        {"lbltesta14", "Diseño (disegno)", "Diseño (disegno)"},
        {"lbltesta15", "Color (colore)", "Color (colore)"},
        {"lbltesta17", "Composición (composizione)", "Composición (composizione)"},
        {"lbltesta18", "Pedido (ordine)", "Pedido (ordine)"},
        {"lbltesta19", "Documento de envío (ddt)", "Documento de envío (ddt)"},
        {"lbltesta14b", "Diseño (disegno)", "Diseño (disegno)"},
    };
    for (bool inYarde : {false, true}) {
        SCOPED_TRACE(inYarde ? "yards" : "metri");
        EsecuzionePL e = esecuzioneN(true);
        OpzioniFixturePL o;
        o.lingua = 4;
        o.flag2 = inYarde ? u"Y"_s : u"M"_s;
        e.esegui({}, o);
        for (const auto &c : caption)
            EXPECT_EQ(e.t(QString::fromLatin1(c.controllo)).value(0), QString::fromUtf8(inYarde ? c.yarde : c.metri))
                << c.controllo;
        // The longest title, a size smaller so that it stands on its line.
        EXPECT_EQ(e.layout->get(u"lbltesta"_s).font.size, 10);
    }
}

// "PUNTI": the defect columns numbered 1 to 4 in Italian; a language's own
// headings replace them, the rate heading stays.
TEST(PackingListN, CaptionDeiPunti)
{
    for (int lingua : {0, 1}) {
        EsecuzionePL e = esecuzioneN();
        ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s));
        OpzioniFixturePL o;
        o.lingua = lingua;
        o.punti = qint64(12);
        e.esegui({}, o);
        EXPECT_EQ(e.t("lblINT16").value(0), lingua == 0 ? u"1"_s : u"L\\p"_s);
        EXPECT_EQ(e.t("lblINT8").value(0), lingua == 0 ? u"PUNTI (points)"_s : u"FAULTS (DIFETTI)"_s);
        EXPECT_EQ(e.t("Field277").value(0), "Punti (points) / 100 mt");
        EXPECT_EQ(e.t("lbldato14").value(0), "12");
        EXPECT_EQ(e.t("lbldato10").value(0), "1");
    }
}

// Every piece line takes the norm's second language: the footers speak it
// (but Spanish, which they do not know), the heading keeps the customer's.
TEST(PackingListN, LinguaDellaNormaPerIPiedi)
{
    const struct {
        bool twin;
        QString linguaNorma;
        QString bagno, dispo;
        QString nota;
    } casi[] = {
        {false, u"3"_s, u"Summe Farbpartie"_s, u"Qualitatsstandard"_s, u"*M01 al bordo [3]"_s},
        {true, u"2"_s, u"Tot.Bain"_s, u"Tot.Qualité"_s, u"*M01 al bordo [2]"_s},
        {true, u"4"_s, u"Tot.Bagno"_s, u"Tot.Scelta"_s, u"*M01 al bordo [4]"_s},
        // The norm's editor keeps the language as typed: "02" is French.
        {false, u"02"_s, u"Tot.Bain"_s, u"Tot.Qualité"_s, u"*M01 al bordo [2]"_s},
        // A norm without a second language: the base language.
        {false, {}, u"Tot.Bagno"_s, u"Tot.Scelta"_s, u"*M01 al bordo [0]"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.linguaNorma.toStdString());
        EsecuzionePL e = esecuzioneN(c.twin);
        e.ritocca = serviziN({{u"STD"_s, c.linguaNorma}});
        OpzioniFixturePL o;
        o.lingua = 1;
        e.esegui({}, o, pezziNPL());
        EXPECT_EQ(e.t("lbltesta").value(0), "INSPECTION SUMMARY REPORT (PACKING LIST)");
        EXPECT_EQ(e.t("Field262").value(0), c.bagno);
        EXPECT_EQ(e.t("Field276").value(0), c.dispo);
        EXPECT_EQ(e.t("fldNote").value(0), c.nota);
    }
}

// A work order whose norm has no second language after one whose norm has:
// its footers are Italian, not the earlier work order's German; an Italian
// customer's work order in metres after a German one in yards: its heading
// in Italian and metres, not the earlier work order's.
TEST(PackingListN, LinguaNonRestaDaUnaDispoAllAltra)
{
    std::vector<PezzoFixturePL> pezzi = pezziNPL();
    for (auto &p : pezzi) {
        p.extra[u"KQ01_NORMA"_s] = p.dispo == u"2300045"_s ? u"DE"_s : u"XX"_s;
        p.extra[u"KQ01_FLAG2"_s] = p.dispo == u"2300045"_s ? u"Y"_s : u"M"_s;
    }
    EsecuzionePL e = esecuzioneN();
    e.ritocca = serviziN({{u"DE"_s, u"3"_s}});
    OpzioniFixturePL o;
    o.linguaDispo = {{u"2300045"_s, 3}};
    e.esegui({}, o, pezzi);
    EXPECT_EQ(e.t("lbltesta"), (QStringList{"KONTROLLE BERICHT (PACKING LIST)", "REPORT FINALE DELL'ISPEZIONE"}));
    EXPECT_EQ(e.t("lblINT5"), (QStringList{"Brutto Masse Lieferant (Lunghezza dichiarata) yds",
                                           "Lung. dichiar. (Declared Length mt)"}));
    EXPECT_EQ(e.t("Field277"), (QStringList{"Difetti (faults) / 100 yds", "Difetti (faults) / 100 mt"}));
    EXPECT_EQ(e.t("Field276"), (QStringList{"Qualitatsstandard", "Tot.Scelta"}));
    EXPECT_EQ(e.t("Field262"), (QStringList{"Summe Farbpartie", "Summe Farbpartie", "Tot.Bagno"}));
    EXPECT_EQ(e.t("fldNote"), (QStringList{"*M01 al bordo [3]", "Pezza corta [0]"}));
}

// The yard column counts from either tab; a work order kept in yards is
// converted once, from its metres.
TEST(PackingListN, ColonnaYardeConvertitaUnaVolta)
{
    const struct {
        const char *nome;
        int tab;
        int oppro, opprob;
        QString flag2;
        QStringList field307, totYGr3, totYNt3;
    } casi[] = {
        {"solo sull'altro lato", 3, 1, 0, u"M"_s, {"107,22"}, {"402,63"}, {"398,25"}},
        {"da un'altra scheda", 1, 0, 1, u"M"_s, {"107,22"}, {"402,63"}, {"398,25"}},
        // 98 m are 107,22 yd on the line: never 117,31.
        {"dispo in yarde", 2, 1, 0, u"Y"_s, {"107,22"}, {"402,63"}, {"398,25"}},
        {"senza l'opzione", 2, 0, 0, u"M"_s, {}, {}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneN(true, c.tab);
        e.parametri.oppro[29] = c.oppro;
        e.parametri.opprob[29] = c.opprob;
        OpzioniFixturePL o;
        o.flag2 = c.flag2;
        e.esegui({}, o);
        EXPECT_EQ(e.t("Field307").mid(0, c.field307.size()), c.field307);
        EXPECT_EQ(e.t("TotYGr3"), c.totYGr3);
        EXPECT_EQ(e.t("TotYNt3"), c.totYNt3);
        if (c.flag2 == u"Y"_s) {
            EXPECT_EQ(e.t("lbldato7").value(0), "107,22");
            EXPECT_EQ(e.t("TotMtPKL"), QStringList{"402,63"});
            EXPECT_EQ(e.t("TotYGr2").value(0), "194,75");
        }
    }
}

// A thousand gross metres, 12,50 of allowance: grouped yards at every level.
TEST(PackingListN, YardeRaggruppateAOgniLivello)
{
    std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 1000, 1000, 0, 0, 0, 0, 0, 12.5, 0, 0, 0, 0, {}}};
    EsecuzionePL e = esecuzioneN(true);
    e.parametri.opprob[29] = 1;
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(e.t("TotMtPKL"), QStringList{"1.000,00"});
    for (const char *n : {"TotYGr1", "TotYGr2", "TotYGr3", "Field307"})
        EXPECT_EQ(e.t(QString::fromLatin1(n)), QStringList{"1.094,09"}) << n;
    for (const char *n : {"TotYNt1", "TotYNt2", "TotYNt3", "lbldato23b"})
        EXPECT_EQ(e.t(QString::fromLatin1(n)), QStringList{"1.080,42"}) << n;

    // No metres at all: nought with two decimals at every level.
    EsecuzionePL zero = esecuzioneN(true);
    zero.parametri.oppro[29] = 1;
    zero.esegui({}, {}, {{"2300045", "B1", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}}});
    for (const char *n : {"TotYGr1", "TotYNt1", "TotYGr2", "TotYNt2", "TotYGr3", "TotYNt3"})
        EXPECT_EQ(zero.t(QString::fromLatin1(n)), QStringList{"0,00"}) << n;
}

// A piece stored without gross metres has no length to convert: its cell of
// the yard column and its dye lot's gross yards stay empty, as its metres
// do, in metres and in yards alike; the measured piece beside it and the
// work order's and list's totals print as before.
TEST(PackingListN, YardeVuoteSenzaMetri)
{
    for (const QString &flag2 : {u"M"_s, u"Y"_s}) {
        SCOPED_TRACE(flag2.toStdString());
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 100, 0, 0, 0, 0, 0, 0, 1.5, 0, 0, 0, 0, {}},
                                             {"2300045", "B2", 2, 1, 100, 98, 0, 0, 0, 0, 0, 1.5, 0, 0, 0, 0, {}}};
        pezzi[0].extra[u"KQ02_MT_LORDI"_s] = DbValue();
        EsecuzionePL e = esecuzioneN(true);
        e.parametri.oppro[29] = 1;
        OpzioniFixturePL o;
        o.flag2 = flag2;
        e.esegui({}, o, pezzi);
        // The measured piece's metres and its lot's alone.
        for (const char *n : {"lbldato7", "Tot6"})
            EXPECT_EQ(e.t(QString::fromLatin1(n)).size(), 1) << n;
        EXPECT_EQ(e.t("Field307"), QStringList{"107,22"});
        EXPECT_EQ(e.t("TotYGr1"), QStringList{"107,22"});
        EXPECT_EQ(e.t("TotYGr2"), QStringList{"107,22"});
        EXPECT_EQ(e.t("TotYGr3"), QStringList{"107,22"});
    }
}

// A work order in yards: its grade lines in yards, its scrap line in metres.
TEST(PackingListN, ScartoDelPiedeDispoInMetri)
{
    std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 1000, 1000, 0, 0, 0, 0, 0, 12.5, 0, 0, 0, 0, {}},
                                         {"2300045", "B1", 9001, 1, 250, 250, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}}};
    for (const bool twin : {false, true}) {
        SCOPED_TRACE(twin);
        EsecuzionePL e = esecuzioneN(twin);
        OpzioniFixturePL o;
        o.flag2 = u"Y"_s;
        e.esegui({}, o, pezzi);
        const QStringList righe = e.t("txttotqt").value(0).split(u'\r');
        ASSERT_EQ(righe.size(), 4);
        EXPECT_EQ(righe.at(0), u"    1.094,09"_s);
        EXPECT_EQ(righe.at(3), u"      250,00"_s);
        EXPECT_EQ(e.t("txttotqtn").value(0).split(u'\r').value(0), u"    1.080,42"_s);
    }
}

// "DV": the allowance in per cent on the lines, the delivery notes' metres
// as the declared total; "PR" is another installation's key.
TEST(PackingListN, VarianteDaBolla)
{
    EsecuzionePL e = esecuzioneN();
    OpzioniFixturePL o;
    o.extra = {{u"KQ02_PERCBON"_s, amountPL(1.5)}};
    e.esegui({{"PL/PL", "DV"}}, o);
    EXPECT_EQ(e.t("lblINT9d").value(0), "%");
    EXPECT_TRUE(e.t("lbldato17").isEmpty());
    EXPECT_EQ(e.t("FldPerBon").value(0), "1,5");
    EXPECT_EQ(e.t("Field321"), (QStringList{"Tot.Dic.", "Tot.Dic."}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"122", "110"})); // 300 received less the gross
    EXPECT_EQ(e.t("dtot7b"), (QStringList{"40,67", "36,67"}));
    EXPECT_EQ(e.t("flbmbon"), (QStringList{"1,12", "1,05"}));
    EXPECT_EQ(e.t("ptot5"), QStringList{"600,00"});
    EXPECT_EQ(e.t("ptot7"), QStringList{"232"});
    EXPECT_EQ(e.t("ptot7b"), QStringList{"38,67"});
    EXPECT_EQ(e.t("flbmbonp"), QStringList{"1,09"});

    // In yards the delivery notes are summed in metres and converted once:
    // 600 m are 656,46 yd, the difference 232 m 253,83 yd.
    EsecuzionePL y = esecuzioneN();
    OpzioniFixturePL oy;
    oy.flag2 = u"Y"_s;
    y.esegui({{"PL/PL", "DV"}}, oy);
    EXPECT_EQ(y.t("ptot5"), QStringList{"656,46"});
    EXPECT_EQ(y.t("ptot7"), QStringList{"253,83"});
    EXPECT_EQ(y.t("ptot7b"), QStringList{"38,67"});

    // German captions write over the "%": the lines keep the percentage,
    // the footers show none. The key compares exactly.
    EsecuzionePL de = esecuzioneN();
    OpzioniFixturePL od = o;
    od.lingua = 3;
    de.esegui({{"PL/PL", "DV"}}, od);
    EXPECT_EQ(de.t("lblINT9d").value(0), "Zu belasten (Rich.) mt");
    EXPECT_EQ(de.t("FldPerBon").value(0), "1,5");
    EXPECT_TRUE(de.t("flbmbon").isEmpty());
    EXPECT_TRUE(de.t("flbmbonp").isEmpty());
    for (const char *v : {"dv", " DV"}) {
        EsecuzionePL altro = esecuzioneN();
        altro.esegui({{"PL/PL", v}}, o);
        EXPECT_EQ(altro.t("lblINT9d").value(0), "Rich.") << v;
        EXPECT_TRUE(altro.t("FldPerBon").isEmpty()) << v;
    }

    // The allowance columns hidden by the form: no percentage column shows.
    EsecuzionePL senzaBonifici = esecuzioneN();
    for (const char *n : {"lblINT9", "lblINT9b", "lblINT9c", "lblINT9d", "Tot9", "FldPerBon", "lbldato15",
                          "lbldato16", "lbldato17"}) {
        ASSERT_TRUE(senzaBonifici.layout->trySet(QString::fromLatin1(n), u"Visible"_s, false)) << n;
    }
    senzaBonifici.esegui({{"PL/PL", "DV"}}, o);
    for (const char *n : {"FldPerBon", "lbldato17", "flbmbon", "flbmbonp"})
        EXPECT_TRUE(senzaBonifici.t(QString::fromLatin1(n)).isEmpty()) << n;

    // Without delivery-note metres there is nothing to set the gross
    // against: no difference of the whole gross (as if the note said 0),
    // no percentage, and no delivery-note total of 0,00 for the list.
    for (const char *difmt : {"", "INV"}) {
        EsecuzionePL senza = esecuzioneN();
        OpzioniFixturePL os;
        os.extra = {{u"KQ01_MT_CARICO"_s, DbValue()}};
        senza.esegui({{"PL/PL", "DV"}, {"PL/DIFMT", difmt}}, os);
        EXPECT_TRUE(senza.t("dtot7").isEmpty()) << difmt;
        EXPECT_TRUE(senza.t("dtot7b").isEmpty()) << difmt;
        EXPECT_TRUE(senza.t("ptot5").isEmpty()) << difmt;
        EXPECT_TRUE(senza.t("ptot7").isEmpty()) << difmt;
    }
    // One work order with its 300 delivery-note metres, the other without:
    // the list's total of them is not known, and is no 300 set against the
    // gross of both.
    std::vector<PezzoFixturePL> unaSenza = pezziFixturePL();
    unaSenza.back().extra[u"KQ01_MT_CARICO"_s] = DbValue();
    EsecuzionePL parziale = esecuzioneN();
    parziale.esegui({{"PL/PL", "DV"}}, {}, unaSenza);
    EXPECT_EQ(parziale.t("dtot7"), QStringList{"122"});
    EXPECT_TRUE(parziale.t("ptot5").isEmpty());
    EXPECT_TRUE(parziale.t("ptot7").isEmpty());

    EsecuzionePL pr = esecuzioneN();
    pr.esegui({{"PL/PL", "PR"}});
    EXPECT_EQ(pr.t("lblINT9d").value(0), "Rich.");
    EXPECT_EQ(pr.t("ptot5"), QStringList{"350"});
}

// ---- from the database -------------------------------------------------------

// The norm's second language and the grade sums read by the program's own
// look-ups, on both engines.
class PackingListNDatiTest : public DbTestPL {};

TEST_P(PackingListNDatiTest, LinguaDellaNormaDalDatabase)
{
    creaTabelleListaPL("KQ11_LING2 VARCHAR(3)");
    ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, KQ01_FLAG2, "
                       "KQ01_MT_CARICO) VALUES ('2300045', '101', 'DE', 'M', 100)"_s));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ12_CLINORM (KQ12_CODCLI_KQ01, KQ12_CODNORM_KQ11, KQ12_LINGUA) VALUES (101, 'DE', 1)"_s));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ11_NORME VALUES ('DE', '3')"_s));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, 'nota')"_s, {QDate(2023, 3, 14)}));
    for (const auto &[num, prog, scelta, metri] : {std::tuple{101, 1, 1, 98.0}, {102, 2, 2, 50.0}})
        ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                           "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_MT_DICHIAR, "
                           "KQ02_BONIFICO, KQ02_BONCONC, KQ02_COMMENTO) "
                           "VALUES (?, '2300045', ?, 7, 'B1', ?, ?, 100, 1, 0, 'Pezza corta')"_s,
                           {num, prog, scelta, *Amount::fromDouble(metri)}));

    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaN layout;
    const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The heading in the customer's English, the footers in the norm's German.
    EXPECT_EQ(rpt::texts(layout.document(), u"lbltesta"_s).value(0), "INSPECTION SUMMARY REPORT (PACKING LIST)");
    EXPECT_EQ(rpt::texts(layout.document(), u"Field262"_s), QStringList{"Summe Farbpartie"});
    EXPECT_EQ(rpt::texts(layout.document(), u"Field276"_s), QStringList{"Qualitatsstandard"});
    EXPECT_EQ(rpt::texts(layout.document(), u"fldNote"_s), (QStringList{"Pezza corta", "Pezza corta"}));
    const QStringList netti = rpt::texts(layout.document(), u"txtTOTQn"_s).value(0).split(u'\r');
    ASSERT_EQ(netti.size(), 3);
    EXPECT_EQ(netti[0].trimmed(), "97,00");
    EXPECT_EQ(netti[1].trimmed(), "49,00");
}

// Of a norm kept under both spellings ("DE" and "DE "), two norms, a work
// order prints its footers in the second language of the one it names; a
// spelling no norm is kept under takes the other's.
TEST_P(PackingListNDatiTest, LaLinguaDellaNormaDellaSuaGrafia)
{
    creaTabelleListaPL("KQ11_LING2 VARCHAR(3)");
    ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, KQ01_FLAG2, "
                       "KQ01_MT_CARICO) VALUES ('2300045', '101', 'DE', 'M', 100)"_s));
    ASSERT_TRUE(
        esegui(u"INSERT INTO KQ12_CLINORM (KQ12_CODCLI_KQ01, KQ12_CODNORM_KQ11, KQ12_LINGUA) VALUES (101, 'DE', 1)"_s));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, 'nota')"_s, {QDate(2023, 3, 14)}));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                       "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI) "
                       "VALUES (101, '2300045', 1, 7, 'B1', 1, 98)"_s));
    const struct {
        const char *norma;
        std::vector<std::pair<const char *, const char *>> norme; // code, second language
        const char *bagno;
    } casi[] = {
        {"DE", {{"DE", "3"}, {"DE ", "2"}}, "Summe Farbpartie"},
        {"DE ", {{"DE", "3"}, {"DE ", "2"}}, "Tot.Bain"},
        {"DE ", {{"DE", "3"}}, "Summe Farbpartie"},
        {"DE", {{"DE ", "2"}}, "Tot.Bain"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("'") + c.norma + "', norme: " + std::to_string(c.norme.size()));
        ASSERT_TRUE(esegui(u"DELETE FROM KQ11_NORME"_s));
        for (const auto &[codice, lingua] : c.norme)
            ASSERT_TRUE(esegui(u"INSERT INTO KQ11_NORME VALUES (?, ?)"_s,
                               {QString::fromLatin1(codice), QString::fromLatin1(lingua)}));
        ASSERT_TRUE(esegui(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ?"_s, {QString::fromLatin1(c.norma)}));
        ParametriPL p;
        p.tabSele = 2;
        ActPLDorvaN layout;
        const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(layout.document(), u"Field262"_s), QStringList{QString::fromLatin1(c.bagno)});
    }
}

// Two work orders of one list, one naming each spelling of a norm kept
// under both: each work order's footers in its own norm's language, the
// second not in the first's.
TEST_P(PackingListNDatiTest, DueDisposizioniOgnunaLaLinguaDellaSuaNorma)
{
    creaTabelleListaPL("KQ11_LING2 VARCHAR(3)");
    ASSERT_TRUE(
        esegui(u"INSERT INTO KQ12_CLINORM (KQ12_CODCLI_KQ01, KQ12_CODNORM_KQ11, KQ12_LINGUA) VALUES (101, 'DE', 1)"_s));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, 'nota')"_s, {QDate(2023, 3, 14)}));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ11_NORME VALUES ('DE', '3')"_s));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ11_NORME VALUES ('DE ', '2')"_s));
    for (const auto &[dispo, norma, num] : {std::tuple{"2300045", "DE", 101}, {"2300046", "DE ", 102}}) {
        ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, KQ01_FLAG2, "
                           "KQ01_MT_CARICO) VALUES (?, '101', ?, 'M', 100)"_s,
                           {QString::fromLatin1(dispo), QString::fromLatin1(norma)}));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                           "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI) "
                           "VALUES (?, ?, 1, 7, 'B1', 1, 98)"_s,
                           {num, QString::fromLatin1(dispo)}));
    }
    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaN layout;
    const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rpt::texts(layout.document(), u"Field262"_s), (QStringList{"Summe Farbpartie", "Tot.Bain"}));
}

TZ_INSTANTIATE_DB_TEST(PackingListNDatiTest);

} // namespace
} // namespace tz
