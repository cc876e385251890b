// The compact packing list by customer piece (print type 38) on the small
// list of the layout tests: the customer's piece number leads each row.
#include "reports/packinglist/actpldorvapc.h"

#include "fixturecompattapl.h"
#include "support/golden.h"

#include <gtest/gtest.h>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

EsecuzioneCompattaPL esecuzionePC(int tab = 2)
{
    return EsecuzioneCompattaPL(std::make_unique<ActPLDorvaPC>(), tab);
}

// 2300045: 98 + 50 + 30 m; 2300046A: 190 m. The work order's length prints
// as summed, without rounding.
TEST(PackingListCompattoPC, GoldenDellaListaPiccola)
{
    EsecuzioneCompattaPL e = esecuzionePC();
    std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
    pezzi[0].lordi = 98.25;
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}, {"Portale/PKL", "/portale/PKL"}}, {}, pezzi);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.layout->caption, u"Packing-List PC"_s);
    EXPECT_EQ(e.t("lbldato4"), (QStringList{"CLI-1", "CLI-2", "CLI-3", "CLI-4"}));
    EXPECT_TRUE(e.t("LBLPEZZA").isEmpty());
    EXPECT_EQ(e.t("lblINT2"), QStringList(2, u"Tonalità (Shade)"_s));
    EXPECT_EQ(e.t("Tot6"), (QStringList{"148,3", "30,0", "190,0"}));
    EXPECT_EQ(e.t("dtot6"), (QStringList{"178,25", "190"}));
    EXPECT_EQ(e.t("ptot6"), QStringList{"368,2"}); // 368,25: halves to even
    EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.parametri.txtPdfPortale, u"/portale/PKL2023-000045.pdf"_s);
    EXPECT_TRUE(
        test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_compattopc.txt"_s), rpt::dump(doc)));
}

// Its own order caption in English; the rest as the model's.
TEST(PackingListCompattoPC, CaptionInglesiEItaliane)
{
    for (int lingua : {0, 1, 3}) {
        SCOPED_TRACE(lingua);
        EsecuzioneCompattaPL e = esecuzionePC();
        OpzioniFixturePL o;
        o.lingua = lingua;
        e.esegui({}, o);
        const char *ordine = lingua == 1 ? "KDW (ordine)" : lingua == 3 ? "Kunden Auftrag (ordine)" : "N.Ordine (p.o. N°):";
        EXPECT_EQ(e.t("lbltesta18").value(0), QString::fromUtf8(ordine));
        EXPECT_EQ(e.t("lblINT2").value(0), lingua == 1   ? u"Shade N° (Tonalità N°)"_s
                                           : lingua == 3 ? u"Farbpartie Nummer (Tonalità N°)"_s
                                                         : u"Tonalità (Shade)"_s);
    }
}

// The heading's language: the customer's, then the new-list choice, then
// the reprint choice, whatever the tab; the unit by the tab in use. Spanish
// keeps the Italian title and its own length headings.
TEST(PackingListCompattoPC, LinguaEUnitaDellIntestazione)
{
    const struct {
        const char *nome;
        int tab, linguaCliente, cmbLingua, cmbLingua1, cmbyarde, cmbyarde1;
        const char *flag2;
        const char *lbltesta, *lblINT6, *lblINT10, *lbltesta1;
    } casi[] = {
        {"francese del cliente", 2, 2, 0, 0, 0, 0, "M", "Recapitulation du controle (PACKINGLIST)",
         "Longueur Relevee (Lunghezza riscontrata) mt", "Mts net (Lunghezza netta) mt", "CLIENT (cliente)"},
        {"la ristampa sceglie per ultima", 2, 2, 4, 2, 0, 0, "M", "INSPECTION SUMMARY REPORT (PACKING LIST)",
         "Checked Length (Lunghezza riscontrata) mt", "Net Length (Lunghezza netta) mt", "CLIENT (cliente)"},
        {"italiano sopra un cliente tedesco", 2, 3, 0, 1, 0, 0, "M", "REPORT FINALE DELL'ISPEZIONE",
         "Lung. riscont. (Checked Lenght mt)", "Metri Netti (Net Lenght mt)", "CLIENTE (Client)"},
        {"spagnolo in metri", 2, 4, 0, 0, 0, 0, "M", "REPORT FINALE DELL'ISPEZIONE",
         "Metros contados  (Lunghezza riscontrata) ", "Metros netos  (Lunghezza netta) ", "Cliente  (cliente)"},
        {"spagnolo in yarde", 2, 4, 0, 0, 0, 0, "Y", "REPORT FINALE DELL'ISPEZIONE",
         "Lung. riscont. (Checked Lenght yds)", "Yds nette (Net Lenght yds)", "Cliente  (cliente)"},
        {"yarde della disposizione", 2, 0, 0, 0, 0, 0, "Y", "REPORT FINALE DELL'ISPEZIONE",
         "Lung. riscont. (Checked Lenght yds)", "Yds nette (Net Lenght yds)", "CLIENTE (Client)"},
        {"metri scelti su yarde", 2, 0, 0, 0, 1, 0, "Y", "REPORT FINALE DELL'ISPEZIONE",
         "Lung. riscont. (Checked Lenght mt)", "Metri Netti (Net Lenght mt)", "CLIENTE (Client)"},
        {"y minuscola", 2, 0, 0, 0, 0, 0, "y", "REPORT FINALE DELL'ISPEZIONE", "Lung. riscont. (Checked Lenght mt)",
         "Metri Netti (Net Lenght mt)", "CLIENTE (Client)"},
        {"yarde dalla ristampa", 3, 0, 0, 0, 1, 2, "M", "REPORT FINALE DELL'ISPEZIONE",
         "Lung. riscont. (Checked Lenght yds)", "Yds nette (Net Lenght yds)", "CLIENTE (Client)"},
        // From neither tab the unit list of the new list counts.
        {"altra scheda", 1, 0, 0, 0, 2, 1, "M", "REPORT FINALE DELL'ISPEZIONE", "Lung. riscont. (Checked Lenght yds)",
         "Yds nette (Net Lenght yds)", "CLIENTE (Client)"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneCompattaPL e = esecuzionePC(c.tab);
        e.parametri.cmbLingua = {c.cmbLingua, c.cmbLingua1};
        e.parametri.cmbyarde = {c.cmbyarde, c.cmbyarde1};
        OpzioniFixturePL o;
        o.lingua = c.linguaCliente;
        o.flag2 = QString::fromLatin1(c.flag2);
        e.esegui({}, o);
        EXPECT_EQ(e.t("lbltesta").value(0), QString::fromUtf8(c.lbltesta));
        EXPECT_EQ(e.t("lblINT6").value(0), QString::fromUtf8(c.lblINT6));
        EXPECT_EQ(e.t("lblINT10").value(0), QString::fromUtf8(c.lblINT10));
        EXPECT_EQ(e.t("lbltesta1").value(0), QString::fromUtf8(c.lbltesta1));
    }
}

// The captions of the customer and article blocks by language, blanks as
// written; Spanish writes its own where it has one and leaves the others.
TEST(PackingListCompattoPC, CaptionDeiBlocchiPerLingua)
{
    const struct {
        int lingua;
        const char *controllo, *testo;
    } casi[] = {
        {0, "lbltesta11", "Art. (art.):"},
        {0, "lbltesta12", "Colore (color):"},
        {1, "lbltesta12", "Color (Colore)"},
        {1, "lbltesta33", "Dispo cilente:"},
        {3, "lbltesta33", "Kunden Auftrag (dispo cli.)"},
        {3, "lbltesta34", "Saksl  (stagione)"},
        {3, "lbltesta8b", "KUNDE ARTIKEL (art.cliente)"},
        {3, "lblINT11", "Aussenbreite   (Altezza totale)"},
        {4, "lbltesta1", "Cliente  (cliente)"},
        {4, "lbltesta8b", "Artículo del cliente (articolo cliente)"},
        {4, "lbltesta8", "PROVEDOOR (fornitore)"},
        {4, "lbltesta17", "Composición  (composizione)"},
        {4, "lbltesta34", "Stagione (season):"},
        {4, "lblINT1", "Piezas N. (N° di controllo)"},
        {4, "lblINT14", "Weight (Grammatura)"},
        {4, "lblINT15", "Piece Weight(Peso Pezza) KG"},
        {4, "lbldispo", "DISPOSIZIONE N°:"},
        {2, "Field326", "Committente:"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.lingua) + " " + c.controllo);
        EsecuzioneCompattaPL e = esecuzionePC();
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        e.esegui({}, o);
        EXPECT_EQ(e.t(QString::fromLatin1(c.controllo)).value(0), QString::fromUtf8(c.testo));
    }
}

// "alt.inferiori" caps only the cuttable width; the personal logo is not
// this layout's.
TEST(PackingListCompattoPC, SoloLAltezzaUtileEDLogoStandard)
{
    EsecuzioneCompattaPL e = esecuzionePC();
    e.parametri.chkAltInf = {1, 0};
    e.parametri.optTipoLogo = 1;
    std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
    pezzi[1].extra[u"KQ02_ALTEZZA_P"_s] = u"141"_s;
    // Without a declared cuttable width there is nothing to cap at: the
    // measure stays as taken.
    pezzi[2].extra[u"KQ02_ALTEZZADIC"_s] = DbValue();
    QString richiesto;
    e.ritocca = [&richiesto](ServiziPL &s) {
        s.logoCliente = [&richiesto](const QString &cliente) {
            richiesto = cliente;
            return QString();
        };
    };
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(e.t("lbldato20"), (QStringList{"152", "150", "150", "152"}));
    EXPECT_EQ(e.t("lbldato22"), (QStringList{"139", "140", "140", "139"}));
    EXPECT_EQ(richiesto, u"C01"_s);
}

// The width cap and the destination count only on the side in front; from
// neither tab, not at all.
TEST(PackingListCompattoPC, CapEDestinatarioDelLatoInUso)
{
    const struct {
        const char *nome;
        int tab;
        CheckPL spunta;
        bool destinazione;
        QStringList utili;
    } casi[] = {
        {"nuova lista", 2, {1, 0}, true, {"139", "140", "140", "139"}},
        {"ristampa", 3, {0, 1}, true, {"139", "140", "140", "139"}},
        {"spunta dell'altro lato", 2, {0, 1}, false, {"139", "141", "140", "139"}},
        {"altra scheda", 1, {1, 1}, false, {"139", "141", "140", "139"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneCompattaPL e = esecuzionePC(c.tab);
        e.parametri.chkAltInf = c.spunta;
        e.parametri.chkPDest = c.spunta;
        std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
        pezzi[1].extra[u"KQ02_ALTEZZA_P"_s] = u"141"_s;
        OpzioniFixturePL o;
        o.destinazione = u"Via Roma 1, Prato"_s;
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("lbldato22"), c.utili);
        EXPECT_EQ(e.t("fldDest2"), c.destinazione ? QStringList(2, u"Via Roma 1, Prato"_s) : QStringList());
    }
}

// The two length columns print the rounded lengths as plain numbers: in
// metres 100 m read 100 in both (not 100,0 and 100,00), 1234,56 m 1234,6
// (the one decimal of its column) and 1234,56; in yards both read 109,41.
// Only a capital Y is yards. A piece without a length reads nothing in
// either, in yards too: never a 0 m that no one measured.
TEST(PackingListCompattoPC, LunghezzeDellaRiga)
{
    const struct {
        const char *unita;
        QStringList lbldato7, lbldato18;
        bool primaSenzaLunghezza = false;
    } casi[] = {
        {"M", {"100", "1234,6"}, {"100", "1234,56"}},
        {"Y", {"109,41", "1350,77"}, {"109,41", "1350,72"}},
        {"y", {"100", "1234,6"}, {"100", "1234,56"}},
        // The first piece prints no length: the list starts at the second.
        {"M", {"1234,6", "30"}, {"1234,56", "30"}, true},
        {"Y", {"1350,77", "32,82"}, {"1350,72", "32,82"}, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.unita) + (c.primaSenzaLunghezza ? " senza lunghezza" : ""));
        EsecuzioneCompattaPL e = esecuzionePC();
        std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
        pezzi[0].lordi = 100;
        pezzi[1].lordi = 1234.56;
        if (c.primaSenzaLunghezza)
            pezzi[0].extra[u"KQ02_MT_LORDI"_s] = DbValue();
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.unita);
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("lbldato7").mid(0, 2), c.lbldato7);
        EXPECT_EQ(e.t("lbldato18").mid(0, 2), c.lbldato18);
    }
}

// The three length totals of one dye lot of 1234,56 m: the lot's and the
// list's to one decimal and grouped, the work order's as summed; in yards
// each is the yards of what it prints in metres, without grouping.
TEST(PackingListCompattoPC, TotaliDiLunghezzaInMetriEInYarde)
{
    const struct {
        const char *unita, *bagno, *dispo, *lista;
    } casi[] = {
        {"M", "1.234,6", "1234,56", "1.234,6"},
        {"Y", "1350,77", "1350,72", "1350,77"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.unita);
        EsecuzioneCompattaPL e = esecuzionePC();
        std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
        pezzi.resize(1);
        pezzi[0].lordi = 1234.56;
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.unita);
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("Tot6"), QStringList{QString::fromLatin1(c.bagno)});
        EXPECT_EQ(e.t("dtot6"), QStringList{QString::fromLatin1(c.dispo)});
        EXPECT_EQ(e.t("ptot6"), QStringList{QString::fromLatin1(c.lista)});
        EXPECT_EQ(e.t("Field291"), QStringList{u"Tot.Dispo"_s});
        EXPECT_EQ(e.t("Field305"), QStringList{u"Tot.PKL"_s});
    }
}

// No piece with a length: the work order's and the list's totals are
// empty, in yards too: never a 0,0 m or 0 yds that no piece measured.
TEST(PackingListCompattoPC, DispoSenzaMetri)
{
    for (const char *flag : {"M", "Y"}) {
        SCOPED_TRACE(flag);
        EsecuzioneCompattaPL e = esecuzionePC();
        e.ritocca = [](ServiziPL &s) {
            s.metriLordi = [](qint64, const std::optional<QString> &) { return std::optional<Amount>(); };
        };
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(flag);
        e.esegui({}, o);
        EXPECT_EQ(e.t("dtot6"), QStringList());
        EXPECT_EQ(e.t("ptot6"), QStringList());
    }
}

} // namespace
