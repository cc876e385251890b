// The commercial packing list's headings, captions and columns on the
// small list of the layout tests: in every language and unit, in points
// mode, with the columns the options hide, and on every page of a long
// work order.
#include "packinglistcommtest.h"

using namespace fixturepl;
using namespace Qt::StringLiterals;
using namespace tz::reports::packinglistcommtest;

namespace {

TEST(PackingListComm, RegistratoPerNomeDiClasse)
{
    registerPackingListLayouts();
    auto layout = FormRegistry::instance().createLayout(QStringLiteral("actPLDorvaComm"));
    ASSERT_TRUE(layout);
    EXPECT_NE(dynamic_cast<ActPLDorvaComm *>(layout.get()), nullptr);
    EXPECT_EQ(layout->caption, "Packing-List Commerciale");
    EXPECT_TRUE(layout->trySet(QStringLiteral("fldNote"), QStringLiteral("Visible"), QStringLiteral("True")));
}

// The column options as the runner applies them: "Bonifici" hides the
// allowance and the commercial-metres cells of the rows, the dye lot's and
// the list's allowance totals, while the work order's allowance is still
// worked out for its net and the commercial-metres caption and totals stay;
// "Netto" hides the net totals that follow its heading.
TEST(PackingListComm, ColonneNascosteDalleOpzioni)
{
    const struct {
        const char *nome;
        std::vector<const char *> nascosti; // what the runner hides
        std::map<QString, QStringList> attesi;
        std::vector<const char *> assenti;
    } casi[] = {
        {"Bonifici",
         {"lblINT9", "lblINT9b", "lblINT9c", "lblINT9d", "Tot9", "FldPerBon", "lbldato15", "lbldato16", "lbldato17"},
         {{"Field322", {"Metri commerciali", "Metri commerciali"}},
          {"Field323", {"145,00", "27,50", "186,00"}},
          {"Field324", {"172,5", "186"}},
          {"Field325", {"358,5"}},
          {"dtot10", {"172,5", "186"}},
          {"ptot10", {"358,50"}},
          {"lbldato18", {"95", "50", "27,5", "186"}}},
         {"lbldato15", "lbldato17", "Tot9", "dtot9", "ptot9"}},
        {"Netto",
         {"lbldato18", "lblINT10", "txtTOTQn", "txttotqtn", "Tot10"},
         {{"dtot9", {"5,50", "4,00"}}, {"ptot9", {"9,50"}}},
         {"lbldato18", "Tot10", "dtot10", "ptot10"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneCommPL();
        for (const char *n : c.nascosti) {
            ASSERT_TRUE(e.layout->trySet(QString::fromLatin1(n), u"Visible"_s, false)) << n;
        }
        e.esegui({}, {}, pezziCommPL());
        for (const auto &[controllo, attesi] : c.attesi)
            EXPECT_EQ(e.t(controllo), attesi) << controllo.toStdString();
        for (const char *n : c.assenti)
            EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
    }
}

// The headings of the commercial list in every language and unit, where
// they differ from the standard list's or follow the unit: the net
// metres are "Metri Utili", the width sub-headings are written out, the
// Spanish length headings in yards are the Italian ones, the English order
// is "KVR".
TEST(PackingListComm, IntestazioniPerLinguaEUnita)
{
    using V = std::map<QString, QString>;
    const struct {
        int lingua;
        const char *unita;
        V attese;
    } casi[] = {
        {0, "M",
         {{"lblINT10", "Metri Utili (Net Lenght mt)"}, {"lblINT20", "Dichiarata (Declared)"},
          {"lblINT21", "Riscont. (Check.)"}, {"lblINT22", "Dichiarata (Declared)"}, {"lblINT23", "Riscont. (Check.)"},
          {"lblINT5", "Lung. dichiar. (Declared Length mt)"}, {"lbltesta18", "N.Ordine (p.o. N°)"},
          {"lbltesta33", "Dispo cilente:"}, {"lbltesta12", "Colore (color):"}, {"Field322", "Metri commerciali"},
          {"lblINT9", "BONIFICI  (ALLOWANCES)"}, {"Field198", "mt"}, {"Field277", "Difetti (faults) / 100 mt"}}},
        {0, "Y",
         {{"lblINT10", "Metri Utili (Net Lenght mt)"}, {"lblINT5", "Lung. dichiar. (Declared Length yds)"},
          {"lblINT6", "Lung. riscont. (Checked Lenght yds)"},
          {"lblINT7", "Differenza in  lunghezza   (Lenght Difference)"}, {"Field198", "yds"},
          {"Field277", "Difetti (faults) / 100 yds"}}},
        {1, "M",
         {{"lblINT10", "Net Length (Lunghezza netta) mt"}, {"lblINT20", "Declared (dichiar.) cm"},
          {"lbltesta18", "KVR (ordine)"}, {"lbltesta33", "Dispo cilente:"}, {"lbltesta34", "Stagione (season):"},
          {"lbltesta8", "SUPPLIER (fornitore)"}, {"lbltesta", "INSPECTION SUMMARY REPORT (PACKING LIST)"},
          {"Field322", "Metri commerciali"}}},
        {1, "Y", {{"lblINT10", "Net Length (Lunghezza netta) yds"}, {"lblINT7", "Length Difference (Differenza Lunghezza) yds"}}},
        {2, "M", {{"lblINT10", "Mts net (Lunghezza netta) mt"}, {"lbltesta12", "Couleur (Colore)"}, {"lblINT16", "P"}}},
        {3, "M",
         {{"lblINT10", "Netto Mt (Lunghezza netta)"}, {"lbltesta33", "Kunden Auftrag (dispo cli.)"},
          {"lbltesta34", "Saison  (stagione)"}, {"Field277", "Fehler auf (difetti) 100 mt"}, {"lbldata", "Datum"}}},
        {3, "Y", {{"lblINT10", "Netto yds (Lunghezza netta)"}}},
        {4, "M",
         {{"lblINT10", "Metros netos  (Lunghezza netta) "}, {"lblINT5", "Metros declarados  (Lunghezza dichiarata) "},
          {"lbltesta11", "Art. (Art.)"}, {"lbltesta12", "Color (colore)"}, {"lbltesta", "REPORT FINALE DELL'ISPEZIONE"},
          {"lbltesta33", "Dispo cilente:"}, {"lblINT23", "Contados (riscontr.) cm"}}},
        {4, "Y",
         {{"lblINT5", "Lung. dichiar. (Declared Length yds)"}, {"lblINT6", "Lung. riscont. (Checked Lenght yds)"},
          {"lblINT7", "Length Difference (Differenza Lunghezza) yds"}, {"lblINT10", "Net Length (Lunghezza netta) yds"},
          {"Field198", "yds"}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.lingua) + c.unita);
        EsecuzionePL e = esecuzioneCommPL();
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        o.flag2 = QString::fromLatin1(c.unita);
        e.esegui({}, o, pezziCommPL());
        for (const auto &[controllo, testo] : c.attese)
            EXPECT_EQ(e.t(controllo).value(0), testo) << controllo.toStdString();
    }
}

// Every caption of the work-order heading in every language: the box and
// column captions in metres, then in yards the unit-dependent ones (nullptr:
// the laid-out text, as in metres).
TEST(PackingListComm, OgniCaptionDellaTestataPerLingua)
{
    struct Caption {
        const char *controllo;
        const char *testi[5]; // language code 0 (Italian) to 4 (Spanish)
    };
    const Caption metri[] = {
        {"lbltesta", {"REPORT FINALE DELL'ISPEZIONE", "INSPECTION SUMMARY REPORT (PACKING LIST)", "Recapitulation du controle (PACKINGLIST)", "KONTROLLE BERICHT (PACKING LIST)", "REPORT FINALE DELL'ISPEZIONE"}},
        {"lbldispo", {"DISPOSIZIONE N°:", "DISPOSITION N°", "DISPOSITION N°", "EINTEILUNG N°", "DISPOSIZIONE N°:"}},
        {"lbldata", {"Data:", "Date", "Date", "Datum", "Data:"}},
        {"lbltesta8", {"ARTICOLO", "SUPPLIER (fornitore)", "Fournisseur (fornitore)", "LIEFERANTE (fornitore)", "PROVEDOOR (fornitore)"}},
        {"lbltesta1", {"CLIENTE (Client)", "CLIENT (cliente)", "CLIENT (cliente)", "KUNDE (cliente)", "Cliente  (cliente)"}},
        {"lbltesta2", {"Codice (code)", "Code (codice)", "Code (codice)", "Kode (codice)", "Código (codice)"}},
        {"lbltesta11", {"Art. (art.):", "Art. (art.)", "Art. (art.)", "Art. (art.)", "Art. (Art.)"}},
        {"lbltesta3", {"Nome (name):", "Name (nome)", "Nom (nome)", "Name (nome)", "Nombre (nome)"}},
        {"lbltesta4", {"Divisione (division):", "Division (divisione)", "Division (divisione)", "Abteilung (divisione)", "Divisiòn (divisione)"}},
        {"lbltesta12", {"Colore (color):", "Color (Colore)", "Couleur (Colore)", "Farbe (Colore)", "Color (colore)"}},
        {"lbltesta13", {"Art. (art.):", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)"}},
        {"lbltesta14", {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)", "Diseño (disegno)"}},
        {"lbltesta17", {"Comp. (fiber content):", "Fiber content (composizione)", "Composition (composizione)", "Zusammensetzung (composizione)", "Composición  (composizione)"}},
        {"lbltesta15", {"Colore (color):", "Color (colore)", "Couleur (colore)", "Farbe (colore)", "Color (colore)"}},
        {"lbltesta18", {"N.Ordine (p.o. N°)", "KVR (ordine)", "Ordre du client (ordine)", "Kunden Auftrag (ordine)", "Pedido (ordine)"}},
        {"lbltesta8b", {"ARTICOLO CLIENTE", "CUSTOMER ARTICLE (articolo cliente)", "Article Client (articolo cliente)", "KUNDE ARTIKEL (art.cliente)", "Artículo del cliente (articolo cliente)"}},
        {"lbltesta14b", {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)", "Diseño (disegno)"}},
        {"lbltesta34", {"Stagione (season):", "Stagione (season):", "Stagione (season):", "Saison  (stagione)", "Stagione (season):"}},
        {"lbltesta33", {"Dispo cilente:", "Dispo cilente:", "Dispo cilente:", "Kunden Auftrag (dispo cli.)", "Dispo cilente:"}},
        {"lbltesta19", {"DDT CONSEGNA (delivery doc.)", "Delivery Doc (ddt)", "Doc de livraison (ddt)", "Liefer-Dokument N° (ddt consegna)", "Documento de Transporte (ddt)"}},
        {"lbltesta32", {"FORNITORE (Supplier):", "SUPPLIER (Fornitore):", "Fournisseur (Fornitore)", "LIEFERANT (fornitore)", "PROVEDOOR (Fornitore):"}},
        {"lblint13b", {"C \\ wa", "WA \\ c", "C \\ c", "K \\ c", "WA \\ c"}},
        {"lblint13c", {"T \\ we", "WE \\t", "T \\t", "S \\t", "WE \\t"}},
        {"lblINT22", {"Dichiarata (Declared)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm", "Declarados (dichiar.) cm"}},
        {"lblINT23", {"Riscont. (Check.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm", "Contados (riscontr.) cm"}},
        {"lblINT1", {"N° di controllo (Inspection N°)", "Inspection Piece (N° di controllo)", "N.Rouleau (N° di controllo)", "Stück Nummer (N° di controllo)", "Piezas N. (N° di controllo)"}},
        {"lblINT2", {"Tonalità N° (Shade N°)", "Shade N° (Tonalità N°)", "Tonalité (Tonalità N°)", "Farbpartie Nummer (Tonalità N°)", "Acabado N° (Tonalità N°)"}},
        {"lblINT3", {"N° pezza produttore (Manufacturer Piece N°)", "Manufacturer Piece N° (N° pezza produttore)", "Fournisseur Piece N° (N° pezza produttore)", "Stück N° Lieferant (N° pezza produttore)", "Pieza proveedor N° (N° pezza produttore)"}},
        {"lblINT4", {"Scelta 1°/2°/3° (Quality 1°/2°/3°)", "Quality 1°/2°/3° (Scelta 1°/2°/3°)", "Qualite 1°/2°/3° (Scelta 1°/2°/3°)", "Klassifizierung 1°/2°/3° (Scelta 1°/2°/3°)", "Calidad  1°/2°/3° (Scelta 1°/2°/3°)"}},
        {"lblINT5", {"Lung. dichiar. (Declared Length mt)", "Declared Length (Lunghezza dichiarata) mt", "Longueur Declaree (Lunghezza dichiarata) mt", "Brutto Masse Lieferant (Lunghezza dichiarata) mt", "Metros declarados  (Lunghezza dichiarata) "}},
        {"lblINT6", {"Lung. riscont. (Checked Lenght mt)", "Checked Length (Lunghezza riscontrata) mt", "Longueur Relevee (Lunghezza riscontrata) mt", "Brutto Masse Dorvalin (Lunghezza riscontrata) mt", "Metros contados  (Lunghezza riscontrata) "}},
        {"lblINT7", {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) mt", "Difference (Differenza Lunghezza) mt", "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt", "Diferencia (Differenza Lunghezza) "}},
        {"lblINT8", {"DIFETTI (FAULTS)", "FAULTS (DIFETTI)", "DEFAUTS (DIFETTI)", "ART UND FEHLER ANZAHL (DIFETTI)", "Defectos  (DIFETTI)"}},
        {"lblINT16", {"P\\l", "L\\p", "P", "K\\p", "P\\p"}},
        {"lblINT17", {"M\\m", "M\\m", "M", "M\\m", "M\\m"}},
        {"lblINT18", {"G\\b", "B\\g", "G", "G\\g", "G\\g"}},
        {"lblINT19", {"C\\c", "C\\c", "C", "D\\c", "C\\c"}},
        {"lblINT9", {"BONIFICI  (ALLOWANCES)", "Allowances (Bonifici)", "Bonification (Bonifici)", "Vergütungen (Bonifici)", "Bonificación (Bonifici)"}},
        {"lblINT10", {"Metri Utili (Net Lenght mt)", "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt", "Netto Mt (Lunghezza netta)", "Metros netos  (Lunghezza netta) "}},
        {"lblINT11", {"Altezza totale (Overall Widht)", "Overall Width (Altezza totale)", "Laize Totale (Altezza totale)", "Aussenbreite   (Altezza totale)", "Ancho Total (Altezza totale)"}},
        {"lblINT20", {"Dichiarata (Declared)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm", "Declarados (dichiar.) cm"}},
        {"lblINT21", {"Riscont. (Check.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm", "Contados (riscontr.) cm"}},
        {"lblINT12", {"Altezza utile (Cuttable Widht)", "Cuttable Width (Altezza utile)", "Laize sans Lisiere (Altezza utile)", "Nutzbreite (Altezza utile)", "Ancho Real (Altezza utile)"}},
        {"Field277", {"Difetti (faults) / 100 mt", "Difetti (faults) / 100 mt", "Difetti (faults) / 100 mt", "Fehler auf (difetti) 100 mt", "Difetti (faults) / 100 mt"}},
        {"lblINT15", {"Peso pezza (Piece Weight) KG", "Piece Weight(Peso Pezza) KG", "Poids Piece (Peso Pezza) KG", "Stück Gewicht (Peso Pezza) KG", "Piece Weight(Peso Pezza) KG"}},
        {"lblINT24", {"Dich. (Decl.)", "Declared (dichiar.)", "Declaree (dichiar.)", "Soll (dichiar.)", "Declarados (dichiar.)"}},
        {"lblINT25", {"Risc. (Check.)", "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)", "Contados (riscontr.)"}},
        {"lblINT26", {"Risc. (Check.)", "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)", "Contados (riscontr.)"}},
        {"lblINT13", {"Stabilità (Stability)", "Hoffman test (Prova di Hoffman)", "Stabilité (Prova di Hoffman)", "Hoffman test (Prova di Hoffman)", "Hoffman test (Prova di Hoffman)"}},
        {"lblINT14", {"Grammatura (Weight)", "Weight (Grammatura)", "Poids (Grammatura)", "Gewicht (Grammatura)", "Weight (Grammatura)"}},
    };
    const Caption yarde[] = {
        {"lblINT5", {"Lung. dichiar. (Declared Length yds)", "Declared Length (Lunghezza dichiarata) yds", "Longueur Declaree (Lunghezza dichiarata) yds", "Brutto Masse Lieferant (Lunghezza dichiarata) yds", "Lung. dichiar. (Declared Length yds)"}},
        {"lblINT6", {"Lung. riscont. (Checked Lenght yds)", "Checked Length (Lunghezza riscontrata) yds", "Longueur Relevee (Lunghezza riscontrata) yds", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds", "Lung. riscont. (Checked Lenght yds)"}},
        {"lblINT7", {nullptr, "Length Difference (Differenza Lunghezza) yds", "Difference (Differenza Lunghezza) yds", "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) yds", "Length Difference (Differenza Lunghezza) yds"}},
        {"lblINT10", {nullptr, "Net Length (Lunghezza netta) yds", "Mts net (Lunghezza netta) yds", "Netto yds (Lunghezza netta)", "Net Length (Lunghezza netta) yds"}},
        {"Field277", {"Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds"}},
        {"Field198", {"yds", "yds", "yds", "yds", "yds"}},
    };
    for (int lingua = 0; lingua <= 4; ++lingua)
        for (bool inYarde : {false, true}) {
            SCOPED_TRACE(std::to_string(lingua) + (inYarde ? " yards" : " metri"));
            EsecuzionePL e = esecuzioneCommPL();
            OpzioniFixturePL o;
            o.lingua = lingua;
            o.flag2 = inYarde ? u"Y"_s : u"M"_s;
            e.esegui({}, o, pezziCommPL());
            for (const Caption &c : metri) {
                const char *testo = c.testi[lingua];
                if (inYarde)
                    for (const Caption &y : yarde)
                        if (qstrcmp(y.controllo, c.controllo) == 0 && y.testi[lingua])
                            testo = y.testi[lingua];
                EXPECT_EQ(e.t(QString::fromLatin1(c.controllo)).value(0), QString::fromUtf8(testo)) << c.controllo;
            }
            EXPECT_EQ(e.t(u"Field198"_s).value(0), inYarde ? u"yds"_s : u"mt"_s);
        }
}

// Points mode, as the page draws it. Points per metre ("PUNTI"): Italian
// and Spanish print the points headings over the sub-headings "1" to "4",
// the other languages their defect headings, and every row keeps its
// counts by size; the per-100 heading reads points. Points per square
// metre ("PUNTIQ"): the headings read as without points and the rows
// leave their counts out. The list's totals by size print in both.
TEST(PackingListComm, IntestazioniEConteggiAPunti)
{
    const QStringList conteggi{"1", "0", "2", "0"};
    const struct {
        const char *punti;
        int lingua;
        const char *difetti;
        QStringList sottotitoli, conteggi;
        const char *per100;
        const char *unita = "M";
    } casi[] = {
        {"PUNTI", 0, "PUNTI (points)", {"1", "2", "3", "4"}, conteggi, "Punti (points) / 100 mt"},
        // In yards the unit's per-100 heading comes last, over the points one.
        {"PUNTI", 0, "PUNTI (points)", {"1", "2", "3", "4"}, conteggi, "Difetti (faults) / 100 yds", "Y"},
        {"PUNTI", 2, "DEFAUTS (DIFETTI)", {"P", "M", "G", "C"}, conteggi, "Punti (points) / 100 mt"},
        {"PUNTI", 3, "ART UND FEHLER ANZAHL (DIFETTI)", {"K\\p", "M\\m", "G\\g", "D\\c"}, conteggi,
         "Difetti (faults) / 100 yds", "Y"},
        {"PUNTI", 1, "FAULTS (DIFETTI)", {"L\\p", "M\\m", "B\\g", "C\\c"}, conteggi, "Punti (points) / 100 mt"},
        {"PUNTI", 3, "ART UND FEHLER ANZAHL (DIFETTI)", {"K\\p", "M\\m", "G\\g", "D\\c"}, conteggi,
         "Punti (points) / 100 mt"},
        {"PUNTI", 4, "PUNTI (points)", {"1", "2", "3", "4"}, conteggi, "Punti (points) / 100 mt"},
        {"PUNTIQ", 0, "DIFETTI (FAULTS)", {"P\\l", "M\\m", "G\\b", "C\\c"}, {}, "Difetti (faults) / 100 mt"},
        {"PUNTIQ", 1, "FAULTS (DIFETTI)", {"L\\p", "M\\m", "B\\g", "C\\c"}, {}, "Difetti (faults) / 100 mt"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.punti) + " " + std::to_string(c.lingua));
        EsecuzionePL e = esecuzioneCommPL();
        ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, QString::fromLatin1(c.punti)));
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        o.flag2 = QString::fromLatin1(c.unita);
        e.esegui({}, o, pezziCommPL());
        // Drawn once per work-order heading: two work orders.
        EXPECT_EQ(e.t(u"lblINT8"_s), QStringList(2, QString::fromUtf8(c.difetti)));
        QStringList sotto;
        for (const char *n : {"lblINT16", "lblINT17", "lblINT18", "lblINT19"})
            sotto << e.t(QString::fromLatin1(n)).value(0);
        EXPECT_EQ(sotto, c.sottotitoli.isEmpty() ? QStringList(4, QString()) : c.sottotitoli);
        EXPECT_EQ(e.t(u"lbldato10"_s), c.conteggi);
        EXPECT_EQ(e.t(u"Field277"_s).value(0), QString::fromUtf8(c.per100));
        EXPECT_EQ(e.t(u"ptot8"_s), QStringList{u"3"_s});
    }
}

// The columns sit on the commercial grid: the piece from the table's left
// edge, the commercial metres between the allowance and the net metres,
// their totals under them.
TEST(PackingListComm, ColonneSullaGrigliaCommerciale)
{
    EsecuzionePL e = esecuzioneCommPL();
    e.esegui({}, {}, pezziCommPL());
    const struct {
        const char *nome;
        rpt::Tw sinistra, larghezza;
    } celle[] = {
        {"LBLPEZZA", 283, 1200},  {"lbldato7", 4677, 567},  {"lbldato15", 8787, 567}, {"lbldato17", 9496, 567},
        {"lbldato18", 10205, 567}, {"lbldato19", 10913, 567}, {"lbldato21", 12189, 567}, {"lbldato27", 15874, 567},
        {"Field322", 9496, 709},  {"lblINT9", 8787, 709},   {"Field323", 9496, 567},  {"Field324", 9496, 567},
        {"Field325", 9496, 567},
        // The footers' captions from the table's left edge.
        {"Field262", 283, 1743}, {"txttotqi", 283, 993}, {"Field276", 283, 1560}, {"txttotqti", 283, 893},
        {"Field321", 283, 1560}, {"Field291", 283, 1743}, {"Field305", 283, 1134},
    };
    for (const auto &c : celle) {
        SCOPED_TRACE(c.nome);
        const rpt::Control *k = e.layout->control(QString::fromLatin1(c.nome));
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->rect.left, c.sinistra);
        EXPECT_EQ(k->rect.width, c.larghezza);
    }
}

// "commerciale + note": the runner shows the comment line under each row.
TEST(PackingListComm, RigaDelCommentoPerCommercialePiuNote)
{
    EsecuzionePL e = esecuzioneCommPL();
    ASSERT_TRUE(e.layout->trySet(QStringLiteral("fldNote"), QStringLiteral("Visible"), true));
    // The comment written out in the list's language (English here).
    e.ritocca = [](ServiziPL &s) {
        s.descrizioneCommento = [](const QString &testo, int lingua) {
            return testo.isEmpty() ? testo : u"%1 [%2]"_s.arg(testo).arg(lingua);
        };
    };
    OpzioniFixturePL o;
    o.lingua = 1;
    e.esegui({}, o, pezziCommPL());
    const QStringList note = e.t("fldNote");
    for (const char *c : {"Macchia al bordo [1]", "Fuori tono [1]", "Pezza corta [1]"})
        EXPECT_TRUE(note.contains(QString::fromUtf8(c))) << c;
    EXPECT_TRUE(rpt::dump(e.layout->document()).contains(QStringLiteral("[Detail.fldNote]")));
}

// A customer piece number of 20 characters or more prints whole on this
// list, as does a shorter one.
TEST(PackingListComm, PezzaClienteIntera)
{
    for (const QString &numero : {u"ABCDEFGHIJKLMNOPQRSTUVWXY"_s, u"ABCDEFGHIJKLMNOPQRS"_s}) {
        SCOPED_TRACE(numero.toStdString());
        EsecuzionePL e = esecuzioneCommPL();
        OpzioniFixturePL o;
        o.pezzaCliente = numero;
        e.esegui({}, o, pezziCommPL());
        EXPECT_EQ(e.t("lbldato4").value(0), numero);
    }
}

// The grade captions of the dye-lot and work-order footers: these lists
// have no Spanish ones and print the Italian, whatever the heading shows.
TEST(PackingListComm, DidascaliePiediInSpagnolo)
{
    for (bool commerciale : {true, false}) {
        SCOPED_TRACE(commerciale ? "commerciale" : "per ordine");
        EsecuzionePL e;
        if (commerciale)
            e.layout = std::make_unique<ActPLDorvaComm>();
        else
            e.layout = std::make_unique<ActPLDorvaTalima>();
        OpzioniFixturePL o;
        o.lingua = 4;
        e.esegui({}, o, pezziCommPL());
        EXPECT_EQ(e.t("Field262").value(0), "Tot.Bagno");
        EXPECT_EQ(righePL(e.t("txttotqi").value(0)), "t.bgn.q1|t.bgn.q2|t.bgn.q3");
        EXPECT_EQ(e.t("Field276").value(0), "Tot.Scelta");
        EXPECT_EQ(righePL(e.t("txttotqti").value(0)), "Q 1|Q 2|Q 3|Scarto");
    }
}

// What the commercial and the per-order lists leave out of the standard
// list's heading and totals: the incoming delivery note's date beside its
// number and the list's note under its totals. The commercial list's note
// band of the work order is 60 twips: its totals follow that much below
// the work order's.
TEST(PackingListComm, SenzaDataBollaNeNotaDellaLista)
{
    for (bool commerciale : {true, false}) {
        SCOPED_TRACE(commerciale ? "commerciale" : "per ordine");
        EsecuzionePL e;
        if (commerciale)
            e.layout = std::make_unique<ActPLDorvaComm>();
        else
            e.layout = std::make_unique<ActPLDorvaTalima>();
        OpzioniFixturePL o;
        o.extra[u"KQ01_BOLLAD"_s] = DbValue(QDate(2023, 3, 1));
        o.extra[u"KQ01_BOLLAN"_s] = u"B-77"_s;
        const Document &doc = e.esegui({}, o, pezziCommPL());
        EXPECT_EQ(e.t("Field275").value(0), u"B-77"_s);
        EXPECT_TRUE(e.t("Field327").isEmpty());
        EXPECT_TRUE(e.t("txtnote").isEmpty());
        if (commerciale) {
            const auto piede = rpt::itemsOf(doc, u"dtot15"_s);
            const auto lista = rpt::itemsOf(doc, u"Field305"_s);
            ASSERT_FALSE(piede.empty());
            ASSERT_EQ(lista.size(), 1u);
            // The list's totals row sits 283 twips into its band.
            EXPECT_EQ(lista[0]->box.top - 283 - (piede.back()->box.top + piede.back()->box.height), 60);
        }
    }
}

// The piece identifier of the commercial and the per-order lists: with the
// workplace's global numbering the global number to nine digits; a
// customer's own numbering is no rule of these lists.
TEST(PackingListComm, IdentificativoDellaPezza)
{
    const struct {
        const char *caso, *idPezza, *numerazioneCliente, *atteso;
    } casi[] = {{"generale", "generale", "", "000000881"},
                {"generale, cliente C", "generale", "C", "000000881"},
                {"per disposizione, cliente C", "", "C", "45-1"},
                {"Generale non vale", "Generale", "", "45-1"}};
    for (bool commerciale : {true, false})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(commerciale ? "commerciale: " : "per ordine: ") + c.caso);
            EsecuzionePL e;
            if (commerciale)
                e.layout = std::make_unique<ActPLDorvaComm>();
            else
                e.layout = std::make_unique<ActPLDorvaTalima>();
            const QString cliente = QString::fromLatin1(c.numerazioneCliente);
            e.ritocca = [cliente](ServiziPL &s) {
                s.numerazioneCliente = [cliente](const QString &) { return cliente; };
            };
            e.esegui({{"Zerirad/IdPezza", c.idPezza}}, {}, pezziCommPL());
            EXPECT_EQ(e.t("LBLPEZZA").value(0), QString::fromLatin1(c.atteso));
        }
}

// A work order longer than a page carries its heading on every further
// page, a page of its footers only included; the next work order opens a
// page of its own.
TEST(PackingListComm, TestataRipetutaSulleAltrePagineDellaDispo)
{
    const std::vector<PezzoFixturePL> tutti = pezziCommPL();
    std::vector<PezzoFixturePL> pezzi;
    for (int i = 0; i < 21; ++i) {
        PezzoFixturePL p = tutti[0];
        p.prog = i + 1;
        pezzi.push_back(p);
    }
    pezzi.push_back(tutti[3]);
    EsecuzionePL e = esecuzioneCommPL();
    const Document &doc = e.esegui({}, {}, pezzi);
    ASSERT_GE(doc.pageCount(), 3);
    EXPECT_FALSE(sezioniDellaPaginaPL(doc, 0).contains(u"GrpDispoFooter"_s));
    EXPECT_TRUE(sezioniDellaPaginaPL(doc, 1).contains(u"GrpDispoHeader"_s));
    EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02").mid(0, 3), (QStringList{"2300045", "2300045", "2300046A"}));
    EXPECT_EQ(e.t("txtPage").mid(0, 3), (QStringList{" 1", " 2", " 3"}));
}

} // namespace
