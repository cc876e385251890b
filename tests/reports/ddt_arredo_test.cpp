// The delivery note's furniture on every profile: positions, heading, barcode,
// footers, addressee and destination, sender, pages, tick boxes and carriers.
#include "reports/ddtlayouttest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace rpt;
using namespace reports::shipping;
using namespace reports::ddtlayouttest;

// One control of one profile with the rectangle it must have, as left, top, width and height in
// the layout's own units.
struct CasoProfiloDdt {
    ModelloBolla modello;
    const char *controllo;
    TwRect atteso;
};

// The layouts are created but not run, so the rectangles are those of the design before any run
// moves or hides a box. The same control sits elsewhere from profile to profile: the top of
// txtIND2 is 540, 530, 510, 540 and 520 in the order of the table, so a value cannot be carried
// over from one profile to another.
TEST(DdtArredo, OgniProfiloHaLeSuePosizioni)
{
    const CasoProfiloDdt casi[] = {
        {ModelloBolla::Standard, "txtIND2", {6094, 540, 4536, 250}},
        {ModelloBolla::Standard, "Shape8", {5953, 2906, 4819, 779}},
        {ModelloBolla::Standard, "logo2", {7512, 213, 3118, 283}},
        {ModelloBolla::PerArticolo, "txtIND2", {6307, 530, 4394, 250}},
        {ModelloBolla::PerArticolo, "TXTIND4", {6307, 992, 4394, 284}},
        {ModelloBolla::PerArticolo, "Shape4", {6236, 71, 4536, 1275}},
        {ModelloBolla::PerPackingList, "txtIND2", {6094, 510, 4536, 250}},
        {ModelloBolla::PerPackingList, "KQ16_DESTINAZIONE", {0, 0, 567, 283}},
        {ModelloBolla::PerPackingList, "Shape8", {5953, 2916, 4819, 810}},
        {ModelloBolla::ArticoloBagno, "txtIND2", {6307, 540, 4394, 250}},
        {ModelloBolla::ArticoloBagno, "logo3", {7795, 567, 2977, 283}},
        {ModelloBolla::ArticoloBagno, "txtfor1", {6094, 496, 4536, 283}},
        {ModelloBolla::OrdineCliente, "txtIND2", {6307, 520, 4394, 284}},
        {ModelloBolla::OrdineCliente, "txtIND4", {6307, 1050, 4394, 283}},
        {ModelloBolla::OrdineCliente, "txtfor2", {6236, 780, 4536, 283}},
        {ModelloBolla::OrdineCliente, "logo", {6236, 71, 1559, 1275}},
    };
    for (const CasoProfiloDdt &c : casi) {
        auto l = creaLayoutBolla(classeLayoutBolla(c.modello));
        const TwRect r = l->get(QString::fromLatin1(c.controllo)).rect;
        EXPECT_EQ(r, c.atteso) << classeLayoutBolla(c.modello).toStdString() << " " << c.controllo;
    }
}

// What sets one profile's page heading apart: its height, where Line1 ends on the right, the
// tracking caption to the letter, and whether Field221 belongs to the heading.
struct CasoTestataDdt {
    ModelloBolla modello;
    Tw altezza;
    Tw fineRighe;
    const char *tracking;
    bool field221;
};

TEST(DdtArredo, AltezzaRigheTrackingECampiPropriDiOgniProfilo)
{
    const CasoTestataDdt casi[] = {
        {ModelloBolla::Standard, 4185, 10900, "Tracking Nr", false},
        {ModelloBolla::PerArticolo, 4200, 10913, "Tracking Nr", true},
        {ModelloBolla::PerPackingList, 4200, 10913, "Tracking Nr", false},
        {ModelloBolla::ArticoloBagno, 4290, 10913, "Tracking Nr", false},
        {ModelloBolla::OrdineCliente, 4200, 10913, "Tracking Nr.", false},
    };
    for (const CasoTestataDdt &c : casi) {
        auto l = creaLayoutBolla(classeLayoutBolla(c.modello));
        const std::string n = classeLayoutBolla(c.modello).toStdString();
        EXPECT_EQ(l->sectionNamed("PageHeader").height, c.altezza) << n;
        EXPECT_EQ(l->get<Line>("Line1").x2(), c.fineRighe) << n;
        EXPECT_EQ(l->text("tracking"), QString::fromLatin1(c.tracking)) << n;
        // The null test comes first because Field221 is not expected on every profile; get() is
        // reached only when the control exists. False therefore covers both a missing control and
        // one placed in another section.
        EXPECT_EQ(l->control("Field221") != nullptr && l->section("PageHeader") == l->get("Field221").section(),
                  c.field221)
            << n;
    }
}

// The code is an asterisk, two digits of the year, the number on seven digits and an asterisk. For
// 1234 of 2012 that is 12 and 0001234, so *120001234*. Blanks around the number go before the
// padding, and a longer number keeps its last seven digits: 12345678 gives 2345678.
TEST(DdtArredo, IlCodiceABarreHaAnnoENumeroSuSetteCifre)
{
    // The date may come as a date value or as day/month/year text. One that is Null or cannot be
    // read gives an empty code rather than one with a made-up year.
    struct {
        DbValue data;
        const char *numero;
        const char *atteso;
    } casi[] = {
        {QDateTime(QDate(2012, 3, 15), QTime()), "1234", "*120001234*"},
        {QDateTime(QDate(2024, 1, 2), QTime()), " 123 ", "*240000123*"},
        {QDateTime(QDate(2024, 1, 2), QTime()), "12345678", "*242345678*"},
        {QStringLiteral("15/03/2012"), "1", "*120000001*"},
        {DbValue(), "1234", ""},
        {QStringLiteral("non data"), "1234", ""},
    };
    for (const auto &c : casi)
        EXPECT_EQ(testoCodiceBarreBolla(c.data, QString::fromLatin1(c.numero)), QString::fromLatin1(c.atteso))
            << c.numero;
}

// The last row with text decides the height, whatever is blank above it: text in rows 1 and 5
// needs the full 1395. A row of blanks counts as empty, so "d" in row 4 followed by a blank row 5
// stops at 1125. The steps are not even (285, 585, 855, 1125, 1395), so the height cannot be had
// by multiplying one row.
TEST(DdtArredo, AltezzaDelPiedeDallaUltimaRigaLiberaDescritta)
{
    struct {
        QStringList righe;
        Tw altezza;
    } casi[] = {
        {{"", "", "", "", ""}, 0},       {{"a", "", "", "", ""}, 285},   {{"", "", "c", "", ""}, 855},
        {{"a", "b", "", "", ""}, 585},   {{"", "", "", "d", " "}, 1125}, {{"a", "", "", "", "e"}, 1395},
        {{"  ", "", "", "", ""}, 0},
    };
    for (const auto &c : casi)
        EXPECT_EQ(altezzaRigheLibereBolla(c.righe), c.altezza) << c.righe.join('|').toStdString();
}

// The setting Varie/BCBolla switches both barcodes on; left empty, bcode1 is not drawn at all. The
// free rows are independent of it, and text in the third row prints in the third box although the
// two above are empty.
TEST(DdtArredo, PiedeDellaNotaConRigheLibereECodiceABarre)
{
    struct {
        QStringList righe;
        const char *bcBolla;
        bool codice;
        QStringList testiRighe;
    } casi[] = {
        {{}, "", false, {}},
        {{}, "s", true, {}},
        {{"", "", "Pallet"}, "", false, {"Pallet"}},
    };
    for (const auto &c : casi) {
        EsecuzioneDdt e(ModelloBolla::Standard);
        // Settings are keyed as section/key and must be in place before the run that reads them.
        e.servizi.ini["Varie/BCBolla"] = QString::fromLatin1(c.bcBolla);
        NotaDdt n;
        n.righe = c.righe;
        e.esegui(dueDispoDdt(), n);
        const auto b = e.items("bcode1");
        EXPECT_EQ(b.empty(), !c.codice);
        if (c.codice) {
            EXPECT_EQ(b.at(0)->text, QStringLiteral("*240000123*"));
            EXPECT_EQ(b.at(0)->kind, draw::Item::Kind::Barcode);
            EXPECT_EQ(e.items("bcode2").at(0)->text, QStringLiteral("*240000123*"));
        }
        // t() gives the texts a control printed, so an empty row is expected as an empty list, not
        // as a list holding an empty string.
        EXPECT_EQ(e.t("KQ16_RIGA3"), c.testiRighe);
    }
}

// The quantities of the free rows are text, as the head stores them:
// printed in the column's number format when they are a number, as they
// stand otherwise; a row without one prints nothing.
TEST(DdtArredo, QuantitaDelleRigheLibere)
{
    // The figures use a decimal comma and come out with two decimals and a dot for thousands:
    // 1234,5 prints as 1.234,50. A zero is a figure and prints as 0,00; only the empty text prints
    // nothing.
    struct {
        const char *caso;
        QString quantita;
        QStringList attesi;
    } casi[] = {
        {"decimal comma", u"12,5"_s, {u"12,50"_s}},
        {"thousands", u"1234,5"_s, {u"1.234,50"_s}},
        {"zero", u"0"_s, {u"0,00"_s}},
        {"empty", u""_s, {}},
        {"a word", u"a corpo"_s, {u"a corpo"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        EsecuzioneDdt e(ModelloBolla::Standard);
        NotaDdt n;
        n.righe = {u"Pallet"_s};
        n.quantita = {c.quantita};
        e.esegui(dueDispoDdt(), n);
        EXPECT_EQ(e.t("KQ16_RIGAc1"), c.attesi);
    }
}

TEST(DdtArredo, DestinatarioDalRegistroContabile)
{
    struct {
        AnagraficaBolla a;
        QStringList righe;       // txtIND1..4
        bool senzaRiga = false;  // no row in the registry for the code
    } casi[] = {
        {{QString("Rossi Spa"), QString(""), QString("Via Verdi 3"), QString("59100"), QString("Prato"), QString("PO"),
          QString("Italia")},
         {"Rossi Spa", "Via Verdi 3", "59100 - Prato  PO", "Italia"}},
        {{QString("Rossi Spa"), QString("Divisione Tessile"), QString("Via Verdi 3"), QString("59100"),
          QString("Prato"), QString("PO"), QString("Italia")},
         {"Rossi Spa", "Divisione Tessile", "Via Verdi 3", "59100 - Prato"}},
        // A Null province empties the joined line.
        {{QString("Rossi Spa"), QString(""), QString("Via Verdi 3"), QString("59100"), QString("Prato"), std::nullopt,
          QString("Italia")},
         {"Rossi Spa", "Via Verdi 3", "Italia"}},
        // A code without its registry row: the work order's lines give way to empty ones.
        {{}, {}, true},
    };
    for (const auto &c : casi) {
        EsecuzioneDdt e(ModelloBolla::Standard);
        // The fixture already holds a registry row for code 12, so the case of a missing row has
        // to remove it; merely leaving it unset would test the default row.
        if (c.senzaRiga)
            e.servizi.anagrafiche.erase(12);
        else
            e.servizi.anagrafiche[12] = c.a;
        e.esegui(dueDispoDdt());
        QStringList r;
        // The printed texts are joined into one list, and a box that prints nothing adds no entry.
        // The list thus checks the texts and their order, but not which of the four boxes stayed
        // empty.
        for (const char *n : {"txtIND1", "txtIND2", "txtIND3", "txtIND4"})
            r += e.t(QString::fromLatin1(n));
        EXPECT_EQ(r, c.righe);
    }
}

// With the setting empty the name comes from the registry row of clienteFatturato, here 13; with
// CLI it is the one of row 12. The setting is compared letter by letter, so "cli" counts as not
// set.
TEST(DdtArredo, DestDdtSceglieIlClienteDellaDisposizioneOQuelloFatturato)
{
    // Cases that leave out the last member take 13 as the code. " 0013 " must find the same row as
    // 13, while "13,4" must find none and fall back on the work order's name.
    struct {
        const char *destDdt;
        const char *nome;
        const char *fatturato = "13"; // KQ01_CLI_1
    } casi[] = {{"", "Bianchi"}, {"CLI", "Rossi Spa"}, {"cli", "Bianchi"},
                // The code looked up as its plain number.
                {"", "Bianchi", " 0013 "},
                // A code with a fraction is no customer's: the work order's
                // own lines stay, not those of its whole part.
                {"", "Tessitura Rossi", "13,4"}};
    for (const auto &c : casi) {
        EsecuzioneDdt e(ModelloBolla::ArticoloBagno);
        e.servizi.ini["Varie/DestDDT"] = QString::fromLatin1(c.destDdt);
        e.servizi.anagrafiche[13] = {QString("Bianchi"), QString(""), QString("Via Po"), QString("20100"),
                                     QString("Milano"), QString("MI"), QString("Italia")};
        NotaDdt n;
        n.clienteFatturato = QString::fromLatin1(c.fatturato);
        e.esegui(dueDispoDdt(), n);
        EXPECT_EQ(e.t("txtIND1"), QStringList{QString::fromLatin1(c.nome)}) << c.destDdt << c.fatturato;
    }
}

// With no customer code there is nothing to look up, and the name and town written on the work
// order itself are printed. The fourth line then has no text.
TEST(DdtArredo, SenzaClienteFatturatoRestanoLeRigheDellaDisposizione)
{
    EsecuzioneDdt e(ModelloBolla::Standard);
    // The customer parameters kept under code 0 (defaults, strays) are
    // nobody's: their logo is not the recipient's.
    e.servizi.loghi[0] = QStringLiteral("/nessuna/predefinito.png");
    NotaDdt n;
    n.cliente = QString();
    e.esegui(dueDispoDdt(), n);
    EXPECT_EQ(e.t("txtIND1"), QStringList{"Tessitura Rossi"});
    EXPECT_EQ(e.t("txtIND3"), QStringList{"Prato"});
    EXPECT_TRUE(e.t("txtIND4").isEmpty());
    // No logo for code 0: the customer-logo block is hidden.
    EXPECT_TRUE(e.items("logo1").empty());
    // The counter is keyed by kind of lookup and code, and a key never counted reads as 0. This
    // proves that the logo of code 0 was not even asked for, which the missing picture alone would
    // not show.
    EXPECT_EQ((*e.servizi.chiamate)[QStringLiteral("logo 0")], 0);
}

// With Varie/Destina at "S" the code is looked up in the table of destinations, otherwise in the
// customer registry; code 0 in the registry case leaves a dash on all four lines. A table
// destination keeps the dash on the fourth line even when its code is not found, while a registry
// row replaces it.
TEST(DdtArredo, DestinazioneDallaTabellaODalRegistro)
{
    struct {
        const char *destina;
        const char *codice;
        QStringList righe; // lblDecodDES1..4
    } casi[] = {
        {"", "0", {"-", "-", "-", "-"}},
        {"S", "5", {"Magazzino Nord", "Via Po 2", "20100 Milano (MI)", "-"}},
        // The code as its plain number: leading zeros and blanks go, a word is 0.
        {"S", " 005 ", {"Magazzino Nord", "Via Po 2", "20100 Milano (MI)", "-"}},
        {"S", "cinque", {"-", "-", "-", "-"}},
        // A code with a fraction names no destination: not the one of its
        // whole part.
        {"S", "5,5", {"-", "-", "-", "-"}},
        {"S", "5,00", {"Magazzino Nord", "Via Po 2", "20100 Milano (MI)", "-"}},
        {"", "12", {"Rossi Spa", "Via Verdi 3", "59100 Prato (PO)", ""}},
        // A destination not found: the town line of three empty parts prints empty.
        {"S", "9", {"", "", "", "-"}},
        // A registry row without postcode, town and province: line 3 empty, not "()".
        {"", "14", {"Verdi Srl", "Via Roma 1", "", ""}},
    };
    for (const auto &c : casi) {
        EsecuzioneDdt e(ModelloBolla::PerPackingList);
        e.servizi.ini["Varie/Destina"] = QString::fromLatin1(c.destina);
        e.servizi.destinazioni[5] = {"Magazzino Nord", "Via Po 2", "20100", "Milano", "MI"};
        e.servizi.anagrafiche[14] = {QString("Verdi Srl"), QString(""), QString("Via Roma 1"), QString(""),
                                     QString(""), QString(""), QString("")};
        NotaDdt n;
        n.destinazione = QString::fromLatin1(c.codice);
        e.esegui(dueDispoDdt(), n);
        QStringList r;
        // Every box keeps its place in the list, with an empty string when it printed nothing, so
        // a text in the wrong line makes the comparison fail.
        for (const char *x : {"lblDecodDES1", "lblDecodDES2", "lblDecodDES3", "lblDecodDES4"}) {
            const QStringList t = e.t(QString::fromLatin1(x));
            r << (t.isEmpty() ? QString() : t.first());
        }
        EXPECT_EQ(r, c.righe) << c.codice;
    }
}

// Two addresses compete for two places: the one typed in the parameters and the one found by its
// code. IdPezza at "generale" puts the typed one above and the coded one in the FD boxes; any
// other value, "Generale" with a capital included, swaps them.
TEST(DdtArredo, LuogoDiDestinazioneScambiaLeCaseSecondoIdPezza)
{
    for (bool generale : {true, false}) {
        EsecuzioneDdt e(ModelloBolla::ArticoloBagno);
        e.servizi.ini["Varie/Destina"] = QStringLiteral("S");
        e.servizi.ini["Zerirad/IdPezza"] = generale ? QStringLiteral("generale") : QStringLiteral("Generale");
        e.servizi.destinazioni[5] = {"Magazzino Nord", "Via Po 2", "20100", "Milano", "MI"};
        // This tick is what makes the typed address print; the fields below only supply its parts.
        e.parametri.chkLuogoD = true;
        e.parametri.indSup1 = QStringLiteral("Cantiere");
        e.parametri.indSup2 = QStringLiteral("Via Lunga");
        e.parametri.indSup3 = QStringLiteral("4");
        e.parametri.cap = QStringLiteral("50100");
        e.parametri.citta = QStringLiteral("Firenze");
        e.parametri.nazione = QStringLiteral("IT");
        NotaDdt n;
        n.destinazione = QStringLiteral("5");
        e.esegui(dueDispoDdt(), n);
        const QStringList alto{e.t("lblDecodDES1").value(0), e.t("lblDecodDES2").value(0), e.t("lblDecodDES3").value(0)};
        const QStringList basso{e.t("FD2").value(0), e.t("FD3").value(0), e.t("FD4").value(0)};
        // Street and number share a line, as do postcode, town and country, each pair joined by
        // one blank: "Via Lunga" and "4" give "Via Lunga 4". The typed address has no brackets,
        // unlike the province of the coded one.
        const QStringList tipizzato{"Cantiere", "Via Lunga 4", "50100 Firenze IT"};
        const QStringList codificato{"Magazzino Nord", "Via Po 2", "20100 Milano (MI)"};
        EXPECT_EQ(alto, generale ? tipizzato : codificato);
        EXPECT_EQ(basso, generale ? codificato : tipizzato);
        EXPECT_EQ(e.t("Field189"), QStringList{"Destinatario:"});
        EXPECT_TRUE(e.items("Shape8").empty());
        EXPECT_EQ(e.t("r1"), QStringList{"Pag."});
        // Boxes stay grey only where IdPezza is "generale".
        const QColor atteso = generale ? QColor(224, 224, 224) : QColor(255, 255, 255);
        EXPECT_EQ(e.items("retino2").at(0)->fill, atteso);
        // SD stays grey under both settings, so the change to white must not be applied to every
        // shaded box.
        EXPECT_EQ(e.items("SD").at(0)->fill, QColor(224, 224, 224));
    }
}

// The supplementary address left empty still prints its lines as composed:
// the separating blanks alone, nothing trimmed away.
TEST(DdtArredo, LuogoDiDestinazioneVuotoStampaISoliSpazi)
{
    // No part is set and IdPezza is left alone, so the typed address goes to the FD boxes. Two
    // empty parts with one separator give one blank in FD3, three parts with two separators give
    // two in FD4.
    EsecuzioneDdt e(ModelloBolla::Standard);
    e.parametri.chkLuogoD = true;
    e.esegui(dueDispoDdt());
    EXPECT_EQ(e.t("FD3").value(0), QStringLiteral(" "));
    EXPECT_EQ(e.t("FD4").value(0), QStringLiteral("  "));
    EXPECT_EQ(e.t("Field189"), QStringList{"Destinatario:"});
}

// The tick chkFor fills the txtfor lines with the destination, and the box's colour depends on
// IdPezza alone: it is the same grey whether the destination was found or not.
TEST(DdtArredo, ResoAFornitoreIndirizzaLaDestinazione)
{
    // The box over the recipient: grey where IdPezza is "generale", white elsewhere.
    const QStringList trovata{"Magazzino Nord", "Via Po 2", "20100 Milano (MI)"};
    struct {
        const char *idPezza;
        QColor fondo;
        const char *codice;
        QStringList righe; // txtfor1..3
    } casi[] = {
        {"generale", QColor(224, 224, 224), "5", trovata},
        {"VDR", QColor(255, 255, 255), "5", trovata},
        // A destination without postcode, town and province: the box's third
        // line is as empty as the destination's own, never "()".
        {"generale", QColor(224, 224, 224), "9", {"", "", ""}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.idPezza) + " " + c.codice);
        EsecuzioneDdt e(ModelloBolla::Standard);
        e.servizi.ini["Varie/Destina"] = QStringLiteral("S");
        e.servizi.ini["Zerirad/IdPezza"] = QString::fromLatin1(c.idPezza);
        // Only code 5 is put in the table here; the case with code 9 relies on its absence to get
        // three empty lines.
        e.servizi.destinazioni[5] = {"Magazzino Nord", "Via Po 2", "20100", "Milano", "MI"};
        e.parametri.chkFor = true;
        NotaDdt n;
        n.destinazione = QString::fromLatin1(c.codice);
        e.esegui(dueDispoDdt(), n);
        EXPECT_EQ(e.t("txtfor0"), QStringList{"Spett.le"});
        const QStringList righe{e.t("txtfor1").value(0), e.t("txtfor2").value(0), e.t("txtfor3").value(0)};
        EXPECT_EQ(righe, c.righe);
        // The count is asserted first so that a missing box ends the test here instead of reaching
        // at(0) on an empty list.
        ASSERT_EQ(e.items("retino1").size(), 1u);
        EXPECT_EQ(e.items("retino1").at(0)->fill, c.fondo);
    }
}

// For this one firm name the recipient's caption changes from "Spett.le" to "Destinatario:". The
// name counts with or without a second word, and another firm keeps the usual caption.
TEST(DdtArredo, DorvalinChiamaDestinatarioLIntestazione)
{
    EsecuzioneDdt e(ModelloBolla::OrdineCliente);
    e.servizi.nomeDitta = QStringLiteral("Dorvalin Tessuti");
    e.esegui(dueDispoDdt());
    EXPECT_EQ(e.t("Field171"), QStringList{"Destinatario:"});
    // The logo box's caption on every Dorvalin page; the recipient box's
    // only with a recipient code.
    struct {
        const char *ditta, *cliente;
        QStringList logo2, field171;
    } casi[] = {
        {"Dorvalin Tessuti", "12", {"Destinatario:"}, {"Destinatario:"}},
        {"Dorvalin Tessuti", "0", {}, {"Spett.le"}},
        {"Dorvalin", "12", {"Destinatario:"}, {"Destinatario:"}},
        {"Tintoria Demo", "12", {"Spett.le"}, {"Spett.le"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.ditta) + " " + c.cliente);
        EsecuzioneDdt x(ModelloBolla::Standard);
        x.servizi.nomeDitta = QString::fromLatin1(c.ditta);
        // Only customer 12 has a logo. With code 0 the logo block is hidden, so its caption logo2
        // prints nothing whatever the firm, and the recipient's box goes back to "Spett.le".
        x.servizi.loghi[12] = QStringLiteral("/nessuna/rossi.png");
        NotaDdt n;
        n.cliente = QString::fromLatin1(c.cliente);
        x.esegui(dueDispoDdt(), n);
        EXPECT_EQ(x.t("logo2"), c.logo2);
        EXPECT_EQ(x.t("Field171"), c.field171);
    }
}

// The parameter logoDivisione chooses whose heading lines are printed, the division's or the main
// firm's. The fonts of the first two lines are the same in both cases.
TEST(DdtArredo, IntestazioneDelMittenteSecondoIlLogo)
{
    for (bool divisione : {false, true}) {
        EsecuzioneDdt e(ModelloBolla::Standard);
        e.parametri.logoDivisione = divisione;
        e.esegui(dueDispoDdt());
        EXPECT_EQ(e.t("lblIntest3"),
                  QStringList{divisione ? QStringLiteral("Divisione riga 3") : QStringLiteral("Tintoria riga 3")});
        EXPECT_EQ(e.items("lblIntest1").at(0)->font, (draw::FontSpec{"Tahoma", 10, true}));
        EXPECT_EQ(e.items("lblIntest2").at(0)->font, (draw::FontSpec{"Tahoma", 8.5, true}));
    }
}

// Builds n rows, enough for several pages, grouped in two ways that do not run together. The work
// order changes every four rows and the order and R reference every six, so breaks on one mostly
// fall inside a group of the other.
std::vector<RigaDdt> molteRigheDdt(int n, const QString &flag2 = QStringLiteral("M"))
{
    std::vector<RigaDdt> r;
    // Counting from 1 with whole division makes the first groups one row short: rows 1 to 3 are
    // work order 2400000, rows 4 to 7 are 2400001, and row 30 is in 2400007. Likewise rows 1 to 5
    // have order O0 and row 6 starts O1.
    for (int i = 1; i <= n; ++i) {
        RigaDdt x{QStringLiteral("24%1").arg(i / 4, 5, 10, QChar('0')),
                  QStringLiteral("24%1").arg(i / 4, 5, 10, QChar('0')),
                  QStringLiteral("ART. A%1 DIS. D VAR. C").arg(i), double(100 + i), double(95 + i), double(98 + i),
                  QString::number(100 + i / 4), "01/03/2024"};
        x.flag2 = flag2;
        x.rd2 = QStringLiteral("R%1").arg(i / 6);
        x.ordine = QStringLiteral("O%1").arg(i / 6);
        r.push_back(x);
    }
    return r;
}

// The footer's boxes belong to the last page. On the others they are hidden under covers, which is
// why the number of covers must be one less than the number of pages, while the tracking cell is
// expected on all of them.
TEST(DdtArredo, PiedeDiPaginaCopertoTranneLUltima)
{
    EsecuzioneDdt e(ModelloBolla::Standard);
    e.parametri.chkTotMT = true;
    e.servizi.ini["Varie/Tracking"] = QStringLiteral("t");
    const Document &d = e.esegui(molteRigheDdt(30));
    ASSERT_GE(d.pageCount(), 2);
    const int n = d.pageCount();
    // Covers on every page but the last; the tracking cell over them.
    EXPECT_EQ(int(e.items("NascondiNote").size()), n - 1);
    EXPECT_EQ(int(e.items("nascondipiede").size()), n - 1);
    // The top comes to 12246, the same as that of Line18 below, so the cover starts exactly at
    // that line. Moving one without the other would leave part of the box uncovered or hide the
    // line's surroundings.
    EXPECT_EQ(e.items("nascondipiede").at(0)->box, (TwRect{142 + kDdtSinistra, 16838 - 528 - 5340 + 1276, 10630, 3968}));
    EXPECT_EQ(int(e.t("tracking").size()), n);
    EXPECT_EQ(e.items("Line18").at(0)->box.top, 16838 - 528 - 5340 + 1276);
    // The total on the last page only.
    EXPECT_EQ(e.t("TotMetri"), QStringList{"Totale metri: 3.465,00"});
    // Row i has 100 + i metres, so thirty rows make 3000 + 465 = 3465. The figure must be the sum
    // of the whole note, not of the rows on the last page.
    EXPECT_EQ(pageTexts(d, n).contains("Totale metri: 3.465,00"), true);
    // The notes with the work orders' reference notes, on every page.
    EXPECT_EQ(e.t("KQ16_NOTE").value(0), QStringLiteral("Consegna al mattino\rRif. 123/2024"));
}

// The barcode is switched on, yet without a date it has no text and is left out. The run must
// still succeed and print the rows, Field1 twice.
TEST(DdtArredo, SenzaDataLaNotaSiStampaSenzaCodiceABarre)
{
    EsecuzioneDdt e(ModelloBolla::ArticoloBagno);
    e.servizi.ini["Varie/BCBolla"] = QStringLiteral("s");
    NotaDdt n;
    n.data = QDate();
    const Document &d = e.esegui(dueDispoDdt(), n);
    EXPECT_TRUE(e.layout->result().ok);
    EXPECT_GE(d.pageCount(), 1);
    EXPECT_TRUE(e.items("bcode1").empty());
    EXPECT_EQ(e.t("Field1").size(), 2);
}

// The work orders' reference notes are those of the note's year: a note
// without a date still finds them by the year it is numbered in.
TEST(DdtArredo, SenzaDataLeNotePrendonoIRiferimentiDellAnnoDellaNota)
{
    // Both cases expect the same text: the note's own remark, a carriage return, then the
    // reference. Taking the year only from the date would lose the second part in the undated
    // case.
    struct {
        const char *nome;
        QDate data;
        const char *atteso;
    } casi[] = {
        {"con la data", QDate(2024, 3, 15), "Consegna al mattino\rRif. 123/2024"},
        {"senza data", QDate(), "Consegna al mattino\rRif. 123/2024"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneDdt e(ModelloBolla::ArticoloBagno);
        NotaDdt n;
        n.data = c.data;
        e.esegui(dueDispoDdt(), n);
        EXPECT_EQ(e.t("KQ16_NOTE").value(0), QString::fromLatin1(c.atteso));
    }
}

// What a page hides or fills must not linger on the next one: the country and logo of page 1 have
// to vanish on page 2 and come back on page 3.
TEST(DdtArredo, OgniPaginaRipartiDalDisegno)
{
    // Pages 1 and 3 for an invoiced customer of the registry with a logo and
    // a country, page 2 for work orders without one.
    EsecuzioneDdt e(ModelloBolla::Standard);
    std::vector<RigaDdt> r = molteRigheDdt(30);
    // Indexes 11 to 22 are rows 12 to 23, which are exactly work orders 2400003 to 2400005 (12 / 4
    // = 3, 23 / 4 = 5). Keep the limits on multiples of four, or one work order would have two
    // customers.
    for (size_t i = 11; i < 23; ++i)
        r[i].cliente = QStringLiteral("0");
    e.servizi.anagrafiche[12].nazione = QStringLiteral("Italia");
    auto serv = e.servizi.servizi();
    // The logo lookup is replaced before imposta hands the services to the layout. It answers for
    // code 12 alone and gives an empty path for the rest, which hides the block.
    serv.logoCliente = [](qint64 c) { return c == 12 ? QStringLiteral("/nessuna/logo.png") : QString(); };
    e.layout->imposta(e.parametri, serv);
    ASSERT_TRUE(e.layout->esegui(righeDdt(r)).ok);
    const Document &d = e.layout->document();
    ASSERT_EQ(d.pageCount(), 3);
    const bool italia[] = {true, false, true};
    const bool logo[] = {true, false, true};
    // pageTexts counts pages from 1 while the document's list counts from 0, hence p + 1 in one
    // place and p in the other.
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(pageTexts(d, p + 1).contains("Italia"), italia[p]) << p + 1;
        int box = 0;
        for (const auto &it : d.pages[size_t(p)].items)
            box += it.control == u"logo1";
        EXPECT_EQ(box == 1, logo[p]) << p + 1;
    }
    EXPECT_TRUE(pageTexts(d, 2).contains("Tessitura Rossi"));
}

TEST(DdtArredo, LogoDelMittenteDallaCartellaDelProgramma)
{
    // The folder is deleted when this object goes out of scope, so it is declared outside the loop
    // and lasts through both runs.
    QTemporaryDir dir;
    QImage img(40, 20, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("logodiv.JPG")), "JPG"));
    for (bool divisione : {false, true}) {
        EsecuzioneDdt e(ModelloBolla::PerArticolo);
        e.parametri.logoDivisione = divisione;
        auto s = e.servizi.servizi();
        s.cartellaProgramma = dir.path();
        e.layout->imposta(e.parametri, s);
        ASSERT_TRUE(e.layout->esegui(righeDdt(dueDispoDdt())).ok);
        // Only the division's logo is there, its name in other letters.
        EXPECT_EQ(itemsOf(e.layout->document(), QStringLiteral("Image1")).size(), divisione ? 1u : 0u);
    }
}

// With no rows at all each profile still gives one complete page, with the document's title and
// the signature box, instead of an empty document.
TEST(DdtArredo, UnaNotaSenzaRigheHaTestataEPiedi)
{
    for (ModelloBolla m : {ModelloBolla::Standard, ModelloBolla::PerArticolo, ModelloBolla::PerPackingList,
                           ModelloBolla::ArticoloBagno, ModelloBolla::OrdineCliente}) {
        EsecuzioneDdt e(m);
        const Document &d = e.esegui({});
        EXPECT_EQ(d.pageCount(), 1) << classeLayoutBolla(m).toStdString();
        EXPECT_EQ(e.t("Field178"), QStringList{"D.D.T. DOCUMENTO DI TRASPORTO"});
        EXPECT_EQ(e.t("Field197"), QStringList{"Firma del Destinatario"});
    }
}

// Thirty rows over several pages share one customer, who is also the destination, so recipient and
// destination must be served by a single registry lookup. The counts would grow with pages or rows
// if the results were not kept for the whole run.
TEST(DdtArredo, OgniRicercaUnaVoltaPerCodiceInTuttaLaStampa)
{
    EsecuzioneDdt e(ModelloBolla::Standard);
    e.parametri.chkdic = true;
    NotaDdt n;
    n.destinazione = QStringLiteral("12"); // the destination is the same customer of the registry
    const Document &d = e.esegui(molteRigheDdt(30), n);
    ASSERT_GE(d.pageCount(), 2);
    // The two work orders are the first and the last of the generated rows, so the rule is checked
    // at both ends of the print.
    const std::map<QString, int> attese{{"anagrafica 12", 1}, {"logo 12", 1}, {"dispo 2400000C", 1},
                                         {"dispo 2400007G", 1}};
    for (const auto &[k, v] : attese)
        EXPECT_EQ((*e.servizi.chiamate)[k], v) << k.toStdString();
}

TEST(DdtArredo, TotaleInYardeEPagineNelPiedeConLuogo)
{
    EsecuzioneDdt e(ModelloBolla::PerPackingList);
    e.parametri.chkTotMT = true;
    e.parametri.chkLuogoD = true;
    std::vector<RigaDdt> r = dueDispoDdt();
    r[0].flag2 = r[1].flag2 = QStringLiteral("Y");
    // With the second row at zero, the total is the first row's metres alone, turned into yards
    // because the rows carry the flag "Y".
    r[1].qta = 0;
    e.esegui(r);
    EXPECT_EQ(e.t("TotMetri"), QStringList{"Tot. Yds: 1094,09"});
    EXPECT_EQ(e.t("r2"), QStringList{"1"});
    EXPECT_EQ(e.t("r4"), QStringList{"1"});
    // One page is the last: nothing covers the notes and the transport box.
    EXPECT_TRUE(e.items("NascondiNote").empty());
    EXPECT_TRUE(e.items("nascondipiede").empty());
    EXPECT_EQ(e.t("KQ16_ASPETTO"), QStringList{"ROTOLI DI TESSUTO"});
}

// A note whose pieces have no gross metres: the total line says no figure
// rather than a total of 0 read from nothing; one row with metres gives its own.
TEST(DdtArredo, TotaleDiUnaNotaSenzaMetriNonEZero)
{
    struct {
        const char *nome, *flag2;
        bool tutteSenzaMetri;
        const char *atteso;
    } casi[] = {
        {"metri, nessun metro", "M", true, "Totale metri: "},
        {"yarde, nessun metro", "Y", true, "Tot. Yds: "},
        {"metri, una riga con metri", "M", false, "Totale metri: 250,50"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneDdt e(ModelloBolla::Standard);
        e.parametri.chkTotMT = true;
        std::vector<RigaDdt> r = dueDispoDdt();
        for (auto &x : r)
            x.flag2 = QString::fromLatin1(c.flag2);
        // The first row never has metres here, so the second one decides: when it has them, its
        // 250,50 is the whole total; when it does not, the caption prints with nothing after it.
        r[0].senzaMetri = true;
        r[1].senzaMetri = c.tutteSenzaMetri;
        e.esegui(r);
        EXPECT_EQ(e.t("TotMetri"), QStringList{QString::fromUtf8(c.atteso)});
    }
}

// The note's parcels and weights as it stores them: a zero prints as a
// zero, a figure the note does not hold prints nothing.
TEST(DdtArredo, ColliEPesiDellaNota)
{
    // A Null value and a zero are different here: zero prints as "0" for the parcels and "0,00"
    // for the weights, Null as nothing.
    struct {
        const char *nome;
        DbValue colli, netto, lordo;
        QStringList attesi; // Field199, Field200, Field211
    } casi[] = {
        {"valori",
         DbValue(qint64(3)),
         DbValue(ddtAmount(1250.5)),
         DbValue(ddtAmount(1251.25)),
         {u"3"_s, u"1.250,50"_s, u"1.251,25"_s}},
        {"zeri", DbValue(qint64(0)), DbValue(ddtAmount(0)), DbValue(ddtAmount(0)), {u"0"_s, u"0,00"_s, u"0,00"_s}},
        {"mancanti", DbValue(), DbValue(), DbValue(), {QString(), QString(), QString()}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneDdt e(ModelloBolla::Standard);
        NotaDdt n;
        n.colli = c.colli;
        n.pesoNetto = c.netto;
        n.pesoLordo = c.lordo;
        e.esegui(dueDispoDdt(), n);
        // Taking value(0) of each field gives an empty string where nothing was printed, so the
        // list has three entries in every case and a figure in the wrong field shows up.
        QStringList stampati;
        for (const char *campo : {"Field199", "Field200", "Field211"})
            stampati << e.t(QString::fromLatin1(campo)).value(0);
        EXPECT_EQ(stampati, c.attesi);
    }
}

// The two codes work independently, each on its own pair of boxes. Transport 0 ticks the sender
// and 1 the recipient, while 2 leaves both empty; carriage 0 ticks CHKFRANCO and 1 CHKASSEGNATO.
TEST(DdtArredo, SpuntePortoETrasporto)
{
    struct {
        const char *trasporto, *porto;
        bool mittente, destinatario, franco, assegnato;
    } casi[] = {
        {"0", "0", true, false, true, false},
        {"1", "1", false, true, false, true},
        {"2", "1", false, false, false, true},
    };
    for (const auto &c : casi) {
        EsecuzioneDdt e(ModelloBolla::Standard);
        NotaDdt n;
        n.trasporto = QString::fromLatin1(c.trasporto);
        n.porto = QString::fromLatin1(c.porto);
        e.esegui(dueDispoDdt(), n);
        // The boxes are drawn whether ticked or not, so the test reads their state rather than
        // their presence.
        EXPECT_EQ(e.items("CHKMITTENTE").at(0)->checked, c.mittente) << c.trasporto;
        EXPECT_EQ(e.items("CHKDESTINA").at(0)->checked, c.destinatario) << c.trasporto;
        EXPECT_EQ(e.items("CHKFRANCO").at(0)->checked, c.franco) << c.porto;
        EXPECT_EQ(e.items("CHKASSEGNATO").at(0)->checked, c.assegnato) << c.porto;
    }
}

// [Varie] Vettore "g", exactly: the first carrier prints at the size of the
// page footer's values instead of its small 6 points.
TEST(DdtArredo, IlPrimoVettoreInGrandeSoloConVettoreG)
{
    // Only the size may change: the carrier's name is the same in all cases, and a capital "G"
    // leaves the small print.
    struct {
        const char *vettore;
        double punti;
    } casi[] = {{"", 6}, {"g", 10}, {"G", 6}};
    for (const auto &c : casi) {
        EsecuzioneDdt e(ModelloBolla::PerPackingList);
        e.servizi.ini["Varie/Vettore"] = QString::fromLatin1(c.vettore);
        e.esegui(dueDispoDdt());
        ASSERT_EQ(e.items("KQ16_VETTORE1").size(), 1u) << c.vettore;
        EXPECT_EQ(e.items("KQ16_VETTORE1").at(0)->text, QStringLiteral("Vettore Uno")) << c.vettore;
        EXPECT_EQ(e.items("KQ16_VETTORE1").at(0)->font.size, c.punti) << c.vettore;
    }
}

// This profile prints the note's own remark alone, while the others tested here add the work
// orders' references.
TEST(DdtArredo, LeNoteDellOrdineClienteNonPrendonoRiferimenti)
{
    EsecuzioneDdt e(ModelloBolla::OrdineCliente);
    e.esegui(dueDispoDdt());
    EXPECT_EQ(e.t("KQ16_NOTE"), QStringList{"Consegna al mattino"});
    EsecuzioneDdt s(ModelloBolla::ArticoloBagno);
    NotaDdt n;
    // Without a remark the reference stands by itself: no carriage return is put before it, so the
    // text does not start with an empty line.
    n.note = QString();
    s.esegui(dueDispoDdt(), n);
    EXPECT_EQ(s.t("KQ16_NOTE"), QStringList{"Rif. 123/2024"});
}

} // namespace
} // namespace tz
