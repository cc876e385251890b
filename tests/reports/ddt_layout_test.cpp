// The five delivery-note layouts on small fixtures: rows given in memory,
// the look-ups answered by tables, the document read back from the
// recording backend.
#include "reports/shipping/actbolla.h"
#include "reports/shipping/arredobolla.h"

#include "core/formregistry.h"
#include "platform/report/backends.h"
#include "platform/report/document.h"
#include "reports/lists/registrazione.h"
#include "support/golden.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <map>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::shipping;

namespace {

struct RigaDdt {
    QString dispo;      // group key
    QString dispos;     // work order
    QString articolo;
    double qta = 0, qtanet = 0, qtanet0 = 0;
    QString bollan;     // incoming note
    QString bollad;     // its date, dd/mm/yyyy; empty for none
    QString pl = QStringLiteral("1");
    QString bagno{};
    int colli = 1;
    qint64 fatnum = -1; // -1: Null
    QString flag2 = QStringLiteral("M");
    QString rd2{}, ordine{};
    QString cliente{}; // empty: the note's
};

struct NotaDdt {
    QString numero = QStringLiteral("123");
    QString anno = QStringLiteral("2024");
    QDate data = QDate(2024, 3, 15);
    QString cliente = QStringLiteral("12");
    QString destinazione = QStringLiteral("0");
    QString note = QStringLiteral("Consegna al mattino");
    QString trasporto = QStringLiteral("2");
    QString porto = QStringLiteral("0");
    QStringList righe; // KQ16_RIGA1..
    QString clienteFatturato; // KQ01_CLI_1; empty: the customer
};

Amount ddtAmount(double v)
{
    return *Amount::fromDouble(v);
}

std::unique_ptr<RowSource> righeDdt(const std::vector<RigaDdt> &righe, const NotaDdt &n = {})
{
    QStringList colonne{"KQ04_N_BOLLA", "KQ04_ANNO_B", "KQ04_DATA_B", "KQ01_CLIENTE", "KQ01_CLI_1", "KQ01_CODDES",
                        "KQ01_INDIRDEST", "KQ01_INDIRDEST2", "KQ01_FLAG2", "KQ16_DESTINAZIONE", "KQ16_NOTE",
                        "KQ16_ASPETTO", "KQ16_CAUSALE", "KQ16_COLLI", "KQ16_PESONETTO", "KQ16_PESOLORDO",
                        "KQ16_TRACKING", "KQ16_PORTO", "KQ16_TRASPORTO", "KQ16_VETTORE1", "KQ16_DATAC", "DISPO",
                        "DISPOS", "ARTICOLO", "qta", "qtanet", "qtanet0", "KQ02_FATNUM", "KQ01_BOLLAN", "KQ01_BOLLAD",
                        "KQ01_FORNITORE", "KQ01_COMMITT", "KQ01_ORDINE", "KQ01_CLI_ARTIC", "KQ01_RD2", "PL",
                        "KQ02_BAGNO", "colli"};
    for (int i = 1; i <= 5; ++i)
        colonne << QStringLiteral("KQ16_RIGA") + QString::number(i);
    std::vector<std::vector<DbValue>> v;
    for (const RigaDdt &r : righe) {
        const QString cliente = r.cliente.isEmpty() ? n.cliente : r.cliente;
        std::vector<DbValue> x{n.numero, n.anno, n.data.isValid() ? DbValue(QDateTime(n.data, QTime())) : DbValue(),
                               cliente, n.clienteFatturato.isEmpty() ? cliente : n.clienteFatturato,
                               QStringLiteral("Tessitura Rossi"), QStringLiteral("Via Roma 1"),
                               QStringLiteral("Prato"), r.flag2, n.destinazione, n.note,
                               QStringLiteral("ROTOLI DI TESSUTO"), QStringLiteral("RESO LAVORATO"),
                               DbValue(qint64(3)), ddtAmount(250), ddtAmount(251.2), QStringLiteral("TRK9"), n.porto,
                               n.trasporto, QStringLiteral("Vettore Uno"), QStringLiteral("15/03/2024"), r.dispo,
                               r.dispos, r.articolo, ddtAmount(r.qta), ddtAmount(r.qtanet), ddtAmount(r.qtanet0),
                               r.fatnum >= 0 ? DbValue(r.fatnum) : DbValue(), r.bollan,
                               r.bollad.isEmpty() ? DbValue() : DbValue(QDateTime(QDate::fromString(r.bollad, "dd/MM/yyyy"), QTime())),
                               QStringLiteral("FORN1"), QStringLiteral("CLI9"), r.ordine, QStringLiteral("AC1"), r.rd2,
                               r.pl, r.bagno, DbValue(qint64(r.colli))};
        for (int i = 0; i < 5; ++i)
            x.push_back(n.righe.value(i));
        v.push_back(std::move(x));
    }
    return memoryRows(colonne, std::move(v));
}

struct ServiziDdt {
    std::map<QString, QString> ini;
    std::map<qint64, AnagraficaBolla> anagrafiche{
        {12, {QString("Rossi Spa"), QString(""), QString("Via Verdi 3"), QString("59100"), QString("Prato"),
              QString("PO"), QString("Italia")}}};
    std::map<qint64, DestinazioneBolla> destinazioni;
    std::map<QString, qint64> fatturate;
    std::map<qint64, QString> loghi; // KQ12_LOGO by customer code
    QString nomeDitta = QStringLiteral("Tintoria Demo");
    std::shared_ptr<std::map<QString, int>> chiamate = std::make_shared<std::map<QString, int>>();

    ServiziBolla servizi() const
    {
        ServiziBolla s;
        auto ini = this->ini;
        s.impostazione = [ini](const QString &sez, const QString &k) {
            auto it = ini.find(sez + u'/' + k);
            return it == ini.end() ? QString() : it->second;
        };
        s.nomeDitta = nomeDitta;
        s.intestazione = [](bool div, int riga) {
            return (div ? QStringLiteral("Divisione riga ") : QStringLiteral("Tintoria riga ")) + QString::number(riga);
        };
        s.cartellaProgramma = QStringLiteral("/nessuna");
        s.piedeStampa = QStringLiteral("Stampato da TarnoZT");
        auto an = anagrafiche;
        auto conta = chiamate;
        s.anagrafica = [an, conta](qint64 c) -> std::optional<AnagraficaBolla> {
            ++(*conta)[QStringLiteral("anagrafica ") + QString::number(c)];
            auto it = an.find(c);
            if (it == an.end())
                return std::nullopt;
            return it->second;
        };
        auto de = destinazioni;
        s.destinazione = [de](qint64 c) -> std::optional<DestinazioneBolla> {
            auto it = de.find(c);
            if (it == de.end())
                return std::nullopt;
            return it->second;
        };
        auto lo = loghi;
        s.logoCliente = [conta, lo](qint64 c) {
            ++(*conta)[QStringLiteral("logo ") + QString::number(c)];
            auto it = lo.find(c);
            return it == lo.end() ? QString() : it->second;
        };
        s.metriDispo = [conta](const QString &dispo, bool greggi) -> std::optional<Amount> {
            ++(*conta)[QStringLiteral("dispo ") + dispo + (greggi ? u'G' : u'C')];
            return ddtAmount(greggi ? 1300 : 1234.5);
        };
        s.metriDichiarati = [](const QString &, const QString &, ChiaveDichiarati forma, const QString &chiave) {
            return std::optional<Amount>(ddtAmount(forma == ChiaveDichiarati::Rd2OrdineArticolo ? 500 : 400));
        };
        s.metriPezzeArticolo = [](const QString &, const QString &, const QString &, bool, MisuraPezze m) {
            return std::optional<Amount>(ddtAmount(m == MisuraPezze::Lordi ? 120 : m == MisuraPezze::Netti ? 110 : 115));
        };
        auto fa = fatturate;
        s.pezzeFatturate = [fa](const QString &d) {
            auto it = fa.find(d);
            return it == fa.end() ? qint64(0) : it->second;
        };
        s.noteDdt = [](const QString &n, const QString &a) { return QStringLiteral("Rif. ") + n + u'/' + a; };
        s.riferimentiDdt = [](const QString &, const QString &, const QString &) {
            return QStringLiteral("10 del 01/03/24, 11 del 02/03/24");
        };
        s.certificazione = [](const QString &d) { return QStringLiteral("GOTS ") + d; };
        return s;
    }
};

struct EsecuzioneDdt {
    std::unique_ptr<LayoutBolla> layout;
    ParametriBolla parametri;
    ServiziDdt servizi;

    explicit EsecuzioneDdt(ModelloBolla m) : layout(creaLayoutBolla(classeLayoutBolla(m))) {}
    const Document &esegui(const std::vector<RigaDdt> &righe, const NotaDdt &n = {})
    {
        layout->imposta(parametri, servizi.servizi());
        const RunResult r = layout->esegui(righeDdt(righe, n));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return layout->document();
    }
    QStringList t(const QString &controllo) const { return texts(layout->document(), controllo); }
    // The items of the control, as "left,top" within the band area.
    std::vector<const draw::Item *> items(const QString &controllo) const
    {
        return itemsOf(layout->document(), controllo);
    }
};

std::vector<RigaDdt> dueDispoDdt()
{
    return {
        {"2400001", "2400001", "ART. A1 DIS. D1 VAR. C1", 1000, 950, 980, "123", "05/03/2012"},
        {"2400002", "2400002", "ART. A2 DIS. D2 VAR. C2", 250.5, 240, 245, "124", ""},
    };
}

const Tw kDdtSinistra = 500; // the layouts' left margin

// ---- furniture ---------------------------------------------------------------------

struct CasoProfiloDdt {
    ModelloBolla modello;
    const char *controllo;
    TwRect atteso;
};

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
        EXPECT_EQ(l->control("Field221") != nullptr && l->section("PageHeader") == l->get("Field221").section(),
                  c.field221)
            << n;
    }
}

TEST(DdtArredo, IlCodiceABarreHaAnnoENumeroSuSetteCifre)
{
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
        EXPECT_EQ(e.t("KQ16_RIGA3"), c.testiRighe);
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
        if (c.senzaRiga)
            e.servizi.anagrafiche.erase(12);
        else
            e.servizi.anagrafiche[12] = c.a;
        e.esegui(dueDispoDdt());
        QStringList r;
        for (const char *n : {"txtIND1", "txtIND2", "txtIND3", "txtIND4"})
            r += e.t(QString::fromLatin1(n));
        EXPECT_EQ(r, c.righe);
    }
}

TEST(DdtArredo, DestDdtSceglieIlClienteDellaDisposizioneOQuelloFatturato)
{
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

TEST(DdtArredo, SenzaClienteFatturatoRestanoLeRigheDellaDisposizione)
{
    EsecuzioneDdt e(ModelloBolla::Standard);
    NotaDdt n;
    n.cliente = QString();
    e.esegui(dueDispoDdt(), n);
    EXPECT_EQ(e.t("txtIND1"), QStringList{"Tessitura Rossi"});
    EXPECT_EQ(e.t("txtIND3"), QStringList{"Prato"});
    EXPECT_TRUE(e.t("txtIND4").isEmpty());
    // No logo for code 0: the customer-logo block is hidden.
    EXPECT_TRUE(e.items("logo1").empty());
}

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
        for (const char *x : {"lblDecodDES1", "lblDecodDES2", "lblDecodDES3", "lblDecodDES4"}) {
            const QStringList t = e.t(QString::fromLatin1(x));
            r << (t.isEmpty() ? QString() : t.first());
        }
        EXPECT_EQ(r, c.righe) << c.codice;
    }
}

TEST(DdtArredo, LuogoDiDestinazioneScambiaLeCaseSecondoIdPezza)
{
    for (bool generale : {true, false}) {
        EsecuzioneDdt e(ModelloBolla::ArticoloBagno);
        e.servizi.ini["Varie/Destina"] = QStringLiteral("S");
        e.servizi.ini["Zerirad/IdPezza"] = generale ? QStringLiteral("generale") : QStringLiteral("Generale");
        e.servizi.destinazioni[5] = {"Magazzino Nord", "Via Po 2", "20100", "Milano", "MI"};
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
        EXPECT_EQ(e.items("SD").at(0)->fill, QColor(224, 224, 224));
    }
}

// The supplementary address left empty still prints its lines as composed:
// the separating blanks alone, nothing trimmed away.
TEST(DdtArredo, LuogoDiDestinazioneVuotoStampaISoliSpazi)
{
    EsecuzioneDdt e(ModelloBolla::Standard);
    e.parametri.chkLuogoD = true;
    e.esegui(dueDispoDdt());
    EXPECT_EQ(e.t("FD3").value(0), QStringLiteral(" "));
    EXPECT_EQ(e.t("FD4").value(0), QStringLiteral("  "));
    EXPECT_EQ(e.t("Field189"), QStringList{"Destinatario:"});
}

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
        e.servizi.destinazioni[5] = {"Magazzino Nord", "Via Po 2", "20100", "Milano", "MI"};
        e.parametri.chkFor = true;
        NotaDdt n;
        n.destinazione = QString::fromLatin1(c.codice);
        e.esegui(dueDispoDdt(), n);
        EXPECT_EQ(e.t("txtfor0"), QStringList{"Spett.le"});
        const QStringList righe{e.t("txtfor1").value(0), e.t("txtfor2").value(0), e.t("txtfor3").value(0)};
        EXPECT_EQ(righe, c.righe);
        ASSERT_EQ(e.items("retino1").size(), 1u);
        EXPECT_EQ(e.items("retino1").at(0)->fill, c.fondo);
    }
}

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
        x.servizi.loghi[12] = QStringLiteral("/nessuna/rossi.png");
        NotaDdt n;
        n.cliente = QString::fromLatin1(c.cliente);
        x.esegui(dueDispoDdt(), n);
        EXPECT_EQ(x.t("logo2"), c.logo2);
        EXPECT_EQ(x.t("Field171"), c.field171);
    }
}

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

std::vector<RigaDdt> molteRigheDdt(int n, const QString &flag2 = QStringLiteral("M"))
{
    std::vector<RigaDdt> r;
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
    EXPECT_EQ(e.items("nascondipiede").at(0)->box, (TwRect{142 + kDdtSinistra, 16838 - 528 - 5340 + 1276, 10630, 3968}));
    EXPECT_EQ(int(e.t("tracking").size()), n);
    EXPECT_EQ(e.items("Line18").at(0)->box.top, 16838 - 528 - 5340 + 1276);
    // The total on the last page only.
    EXPECT_EQ(e.t("TotMetri"), QStringList{"Totale metri: 3.465,00"});
    EXPECT_EQ(pageTexts(d, n).contains("Totale metri: 3.465,00"), true);
    // The notes with the work orders' reference notes, on every page.
    EXPECT_EQ(e.t("KQ16_NOTE").value(0), QStringLiteral("Consegna al mattino\rRif. 123/2024"));
}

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

TEST(DdtArredo, OgniPaginaRipartiDalDisegno)
{
    // Pages 1 and 3 for an invoiced customer of the registry with a logo and
    // a country, page 2 for work orders without one.
    EsecuzioneDdt e(ModelloBolla::Standard);
    std::vector<RigaDdt> r = molteRigheDdt(30);
    for (size_t i = 11; i < 23; ++i)
        r[i].cliente = QStringLiteral("0");
    e.servizi.anagrafiche[12].nazione = QStringLiteral("Italia");
    auto serv = e.servizi.servizi();
    serv.logoCliente = [](qint64 c) { return c == 12 ? QStringLiteral("/nessuna/logo.png") : QString(); };
    e.layout->imposta(e.parametri, serv);
    ASSERT_TRUE(e.layout->esegui(righeDdt(r)).ok);
    const Document &d = e.layout->document();
    ASSERT_EQ(d.pageCount(), 3);
    const bool italia[] = {true, false, true};
    const bool logo[] = {true, false, true};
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
    QTemporaryDir dir;
    QImage img(40, 20, QImage::Format_RGB32);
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

TEST(DdtArredo, OgniRicercaUnaVoltaPerCodiceInTuttaLaStampa)
{
    EsecuzioneDdt e(ModelloBolla::Standard);
    e.parametri.chkdic = true;
    NotaDdt n;
    n.destinazione = QStringLiteral("12"); // the destination is the same customer of the registry
    const Document &d = e.esegui(molteRigheDdt(30), n);
    ASSERT_GE(d.pageCount(), 2);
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

TEST(DdtArredo, LeNoteDellOrdineClienteNonPrendonoRiferimenti)
{
    EsecuzioneDdt e(ModelloBolla::OrdineCliente);
    e.esegui(dueDispoDdt());
    EXPECT_EQ(e.t("KQ16_NOTE"), QStringList{"Consegna al mattino"});
    EsecuzioneDdt s(ModelloBolla::ArticoloBagno);
    NotaDdt n;
    n.note = QString();
    s.esegui(dueDispoDdt(), n);
    EXPECT_EQ(s.t("KQ16_NOTE"), QStringList{"Rif. 123/2024"});
}

// ---- standard ---------------------------------------------------------------------

TEST(DdtStandard, TestataDellaDisposizioneConFornitoreECommittente)
{
    EsecuzioneDdt e(ModelloBolla::Standard);
    e.parametri.ChcFor = true;
    e.parametri.chkcom = true;
    e.parametri.chkdic = true;
    e.esegui(dueDispoDdt());
    EXPECT_EQ(e.t("KQ01_BOLLAN"),
              (QStringList{"123 del 05/03/12 - FORN1 (rif. CLI9)", "124 - FORN1 (rif. CLI9)"}));
    EXPECT_EQ(e.t("fldDic2"), (QStringList{"1.234,50", "1.234,50"}));
    EXPECT_TRUE(e.t("fldgreggi2").isEmpty());
    EXPECT_EQ(e.t("ARTICOLO"), (QStringList{"ART. A1 DIS. D1 VAR. C1", "ART. A2 DIS. D2 VAR. C2"}));
    EXPECT_EQ(e.t("Field1"), (QStringList{"1.000,00", "250,50"}));
    EXPECT_EQ(e.items("Field1").at(0)->box.left, 8079 + kDdtSinistra);
    EXPECT_EQ(e.items("Field1").at(0)->align, Align::Right);
}

TEST(DdtStandard, GreggiSalgonoAlPostoDeiDichiarati)
{
    // The grey line moves up into the declared line only when that is not printed.
    struct {
        bool dichiarati;
        Tw topGreggi;
    } casi[] = {{false, 425}, {true, 709}};
    for (const auto &c : casi) {
        EsecuzioneDdt e(ModelloBolla::Standard);
        e.parametri.chkgreggi = true;
        e.parametri.chkdic = c.dichiarati;
        e.esegui(dueDispoDdt());
        const auto g = e.items("fldgreggi2");
        const auto l = e.items("Label1");
        ASSERT_FALSE(g.empty());
        EXPECT_EQ(g.at(0)->box.top - l.at(0)->box.top, c.topGreggi - 142) << c.dichiarati;
        EXPECT_EQ(g.at(0)->text, QStringLiteral("1.300,00"));
        const QStringList dichiarati = c.dichiarati ? QStringList{"1.234,50", "1.234,50"} : QStringList{};
        EXPECT_EQ(e.t("fldDic2"), dichiarati);
        if (c.dichiarati) {
            EXPECT_EQ(e.items("fldDic2").at(0)->box.top - l.at(0)->box.top, 425 - 142);
        }
    }
}

TEST(DdtStandard, SenzaDdtIngressoNessunaTestata)
{
    EsecuzioneDdt e(ModelloBolla::Standard);
    e.parametri.chkNoDDT = true;
    e.esegui(dueDispoDdt());
    EXPECT_TRUE(e.t("Label1").isEmpty());
    const auto a = e.items("ARTICOLO");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1]->box.top - a[0]->box.top, 255);
}

TEST(DdtStandard, AltezzaRigaENumeroFattura)
{
    // The number prints as bound whenever the row has a second line; its
    // caption only with a number above 0.
    struct {
        qint64 fatnum;
        bool netti, nascondi;
        Tw passo;
        QStringList lblfat;
        qsizetype didascalie;
        const char *noFt = ""; // [Varie] NoFTddt
    } casi[] = {
        {0, false, false, 255 + 855, {}, 0},
        {57, false, false, 600 + 855, {"57"}, 1},
        {57, false, true, 600 + 855, {}, 0},
        // NoFTddt "s" hides the number but keeps its line; only "s" does.
        {57, false, false, 600 + 855, {}, 0, "s"},
        {57, false, false, 600 + 855, {"57"}, 1, "S"},
        {0, true, false, 600 + 855, {"0"}, 0},
        {0, true, true, 600 + 855, {}, 0},
        {-1, true, false, 600 + 855, {}, 0},
        {57, true, false, 600 + 855, {"57"}, 1},
    };
    for (const auto &c : casi) {
        EsecuzioneDdt e(ModelloBolla::Standard);
        e.parametri.chkMTnet = c.netti;
        e.parametri.chkfat2 = c.nascondi;
        e.servizi.ini["Varie/NoFTddt"] = QString::fromLatin1(c.noFt);
        std::vector<RigaDdt> r = dueDispoDdt();
        r[0].fatnum = c.fatnum;
        e.esegui(r);
        const auto a = e.items("ARTICOLO");
        EXPECT_EQ(a[1]->box.top - a[0]->box.top, c.passo) << c.fatnum;
        EXPECT_EQ(e.t("LBLFAT"), c.lblfat) << c.fatnum;
        EXPECT_EQ(e.t("LBLFAT2").size(), c.didascalie) << c.fatnum;
    }
}

TEST(DdtStandard, NettiPrimaSceltaEYarde)
{
    struct {
        bool bon;
        QString flag2;
        QStringList netti, lordi, unita;
    } casi[] = {
        {false, "M", {"950,00", "240,00"}, {"1.000,00", "250,50"}, {"Metri", "Metri"}},
        {true, "M", {"980,00", "245,00"}, {"1.000,00", "250,50"}, {"Metri", "Metri"}},
        {false, "Y", {"1039,39", "262,58"}, {"1094,09", "274,07"}, {"Yds", "Yds"}},
    };
    for (const auto &c : casi) {
        EsecuzioneDdt e(ModelloBolla::Standard);
        e.parametri.chkMTnet = true;
        e.parametri.chk0bon = c.bon;
        std::vector<RigaDdt> r = dueDispoDdt();
        r[0].flag2 = r[1].flag2 = c.flag2;
        e.esegui(r);
        EXPECT_EQ(e.t("mtnet"), c.netti);
        EXPECT_EQ(e.t("Field1"), c.lordi);
        EXPECT_EQ(e.t("Field198"), c.unita);
        EXPECT_EQ(e.t("fldlordi").size(), 2);
    }
}

TEST(DdtStandard, UnitaDiOgniRigaSecondoLaSuaDisposizione)
{
    EsecuzioneDdt e(ModelloBolla::Standard);
    std::vector<RigaDdt> r = dueDispoDdt();
    r[0].flag2 = QStringLiteral("Y");
    e.esegui(r);
    // A page's yard flag is its first row's: the header binds it; a later
    // page or row of metres is not left with "Yds".
    EXPECT_EQ(e.t("Field198"), (QStringList{"Yds", "Yds"}));
    EsecuzioneDdt m(ModelloBolla::Standard);
    std::vector<RigaDdt> r2 = molteRigheDdt(30);
    for (size_t i = 0; i < 12; ++i)
        r2[i].flag2 = QStringLiteral("Y");
    const Document &d = m.esegui(r2);
    ASSERT_GE(d.pageCount(), 2);
    EXPECT_TRUE(pageTexts(d, 1).contains("Yds"));
    EXPECT_FALSE(pageTexts(d, d.pageCount()).contains("Yds"));
}

TEST(DdtStandard, MerceGiaFatturataSegnalaTutteLeRigheDellaDisposizione)
{
    for (bool segnala : {false, true}) {
        EsecuzioneDdt e(ModelloBolla::Standard);
        e.parametri.chkFatt = segnala;
        e.servizi.fatturate["2400001"] = 1;
        e.esegui(dueDispoDdt());
        EXPECT_EQ(e.t("lblFATT"), segnala ? QStringList{"MERCE GIA' FATTURATA"} : QStringList{});
    }
}

// ---- per packing list ---------------------------------------------------------------

TEST(DdtPerLista, VuotiPrimaEDopoOgniLista)
{
    EsecuzioneDdt e(ModelloBolla::PerPackingList);
    std::vector<RigaDdt> r = {
        {"2400001", "2400001", "ART. A", 10, 10, 10, "1", ""},
        {"2400002", "2400002", "ART. B", 20, 20, 20, "2", ""},
        {"2400003", "2400003", "ART. C", 30, 30, 30, "3", ""},
        {"2400004", "2400004", "ART. D", 40, 40, 40, "4", ""},
    };
    r[2].pl = r[3].pl = QStringLiteral("2");
    e.esegui(r);
    const auto l = e.items("Label1");
    const auto a = e.items("ARTICOLO");
    ASSERT_EQ(l.size(), 4u);
    const Tw inizio = 300 + 4200;
    EXPECT_EQ(l[0]->box.top - 142, inizio + 195);            // gap, heading
    EXPECT_EQ(a[0]->box.top, l[0]->box.top - 142 + 855);     // line
    EXPECT_EQ(l[1]->box.top - 142, a[0]->box.top + 255);     // next heading, no gap
    EXPECT_EQ(l[2]->box.top - 142, a[1]->box.top + 255 + 360 + 195); // gap after, gap before
    EXPECT_EQ(e.items("Field1").at(0)->box.left, 9354 + kDdtSinistra);
    EXPECT_EQ(e.t("lblFATT"), QStringList{});
    EXPECT_TRUE(e.t("LBLFAT").isEmpty());
}

TEST(DdtPerLista, GiaFatturataDallaDisposizioneDellaRiga)
{
    EsecuzioneDdt e(ModelloBolla::PerPackingList);
    e.parametri.chkFatt = true;
    e.servizi.fatturate["2400002"] = 3;
    std::vector<RigaDdt> r = dueDispoDdt();
    r[0].fatnum = 57;
    e.esegui(r);
    const auto f = e.items("lblFATT");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0]->text, QStringLiteral("GIA' FATTURATA"));
    EXPECT_EQ(f[0]->box.top, e.items("ARTICOLO").at(1)->box.top);
    // An invoice number adds no line here; an undated incoming note shows
    // its number alone.
    EXPECT_TRUE(e.t("LBLFAT2").isEmpty());
    EXPECT_EQ(e.items("Label1").at(1)->box.top - 142, e.items("ARTICOLO").at(0)->box.top + 255);
    EXPECT_EQ(e.t("KQ01_BOLLAN"), (QStringList{"123 del 05/03/12", "124"}));
}

// ---- by article ---------------------------------------------------------------------

std::vector<RigaDdt> righeArticoloDdt()
{
    return {
        {"A1 D1 C1", "2400001", "ART. A1 DIS. D1 VAR. C1", 50, 45, 48, "10", ""},
        {"A1 D1 C1", "2400002", "ART. A1 DIS. D1 VAR. C1", 70, 60, 70, "11", ""},
        {"A2 D2 C2", "2400003", "ART. A2 DIS. D2 VAR. C2", 30, 30, 30, "12", ""},
    };
}

TEST(DdtPerArticolo, DdtIngressoESommaPerArticolo)
{
    EsecuzioneDdt e(ModelloBolla::PerArticolo);
    e.parametri.chkdic = true;
    e.parametri.chkTotMT = true;
    e.esegui(righeArticoloDdt());
    EXPECT_EQ(e.t("KQ02_BOLLAN"), (QStringList{"10, 11", "12"}));
    EXPECT_EQ(e.t("Field1"), (QStringList{"120,00", "30,00"}));
    EXPECT_EQ(e.t("ARTICOLO"), (QStringList{"ART. A1 DIS. D1 VAR. C1", "ART. A2 DIS. D2 VAR. C2"}));
    EXPECT_EQ(e.t("fldDic2"), (QStringList{"400,00", "400,00"}));
    EXPECT_EQ(e.t("TotMetri"), QStringList{"Totale metri: 150,00"});
    // Incoming notes first, then the article line, 825 below.
    EXPECT_EQ(e.items("ARTICOLO").at(0)->box.top - e.items("Label1").at(0)->box.top, 825 - 142);
}

TEST(DdtPerArticolo, SoloIlNumeroRipetutoDiSeguitoSiSalta)
{
    struct {
        QStringList numeri;
        const char *atteso;
    } casi[] = {
        {{"10", "10", "11"}, "10, 11"},
        {{"10", "11", "10"}, "10, 11, 10"},
        {{"10", "", "11"}, "10, , 11"},
        {{"10", ""}, "10,"},
        {{"", "10"}, "10"},
    };
    for (const auto &c : casi) {
        std::vector<RigaDdt> r;
        for (const QString &n : c.numeri)
            r.push_back({"A1 D1 C1", "2400001", "ART. A1", 10, 10, 10, n, ""});
        EsecuzioneDdt e(ModelloBolla::PerArticolo);
        e.esegui(r);
        EXPECT_EQ(e.t("KQ02_BOLLAN"), QStringList{QString::fromLatin1(c.atteso)}) << c.atteso;
    }
}

TEST(DdtPerArticolo, AltezzaDellArticoloENetti)
{
    for (bool netti : {false, true}) {
        EsecuzioneDdt e(ModelloBolla::PerArticolo);
        e.parametri.chkMTnet = netti;
        e.parametri.chk0bon = true;
        e.parametri.chkNoDDT = true;
        e.esegui(righeArticoloDdt());
        const auto a = e.items("ARTICOLO");
        EXPECT_EQ(a[1]->box.top - a[0]->box.top, netti ? 600 : 700);
        EXPECT_TRUE(e.t("KQ02_BOLLAN").isEmpty());
        EXPECT_EQ(e.t("mtnet"), netti ? (QStringList{"118,00", "30,00"}) : QStringList{});
    }
}

// ---- by customer order ------------------------------------------------------------

std::vector<RigaDdt> righeOrdineDdt()
{
    std::vector<RigaDdt> r = {
        {"R2 123ART9 D C", "2400001", "ART. ART9 DIS. D VAR. C", 50, 45, 48, "101", ""},
        {"R2 123ART9 D C", "2400002", "ART. ART9 DIS. D VAR. C", 70, 60, 70, "102", ""},
        {"R3 124ART9 D C", "2400003", "ART. ART9 DIS. D VAR. C", 30, 30, 29, "103", ""},
    };
    r[0].rd2 = r[1].rd2 = QStringLiteral("R2");
    r[0].ordine = r[1].ordine = QStringLiteral("123");
    r[2].rd2 = QStringLiteral("R3");
    r[2].ordine = QStringLiteral("124");
    return r;
}

TEST(DdtPerOrdine, RigaDellArticoloConRiferimentiECertificazione)
{
    EsecuzioneDdt e(ModelloBolla::OrdineCliente);
    e.parametri.chkdic = true;
    e.parametri.chkFatt = true;
    e.servizi.fatturate["2400002"] = 1;
    e.esegui(righeOrdineDdt());
    EXPECT_EQ(e.t("KQ02_BOLLAN"), (QStringList{"101, 102", "103"}));
    EXPECT_EQ(e.t("Field1"), (QStringList{"120,00", "30,00"}));
    EXPECT_EQ(e.t("txtordined"), (QStringList{"Rif.:", "Rif.:"}));
    EXPECT_EQ(e.t("txtordined2"), (QStringList{"R2", "R3"}));
    EXPECT_EQ(e.t("Field221"), (QStringList{"123", "124"}));
    EXPECT_EQ(e.t("fldCertificazione"), (QStringList{"GOTS 2400002", "GOTS 2400003"}));
    EXPECT_EQ(e.t("fldDic2"), (QStringList{"500,00", "500,00"}));
    EXPECT_EQ(e.t("lblFATT"), QStringList{"GIA' FATTURATA"});
    const auto c = e.items("fldCertificazione");
    EXPECT_EQ(c[0]->box.top - e.items("ARTICOLO").at(0)->box.top, 624);
    EXPECT_EQ(e.items("ARTICOLO").at(1)->box.top - e.items("ARTICOLO").at(0)->box.top, 825 + 700);
}

TEST(DdtPerOrdine, NettiPrimaSceltaSommatiSulGruppo)
{
    EsecuzioneDdt e(ModelloBolla::OrdineCliente);
    e.parametri.chkMTnet = true;
    e.parametri.chk0bon = true;
    e.esegui(righeOrdineDdt());
    // The first-grade net figure of both work orders, not of the last alone.
    EXPECT_EQ(e.t("mtnet"), (QStringList{"118,00", "29,00"}));
    EXPECT_EQ(e.items("ARTICOLO").at(1)->box.top - e.items("ARTICOLO").at(0)->box.top, 825 + 945);
}

TEST(DdtPerOrdine, FornitoreECommittenteAccodatiAllElenco)
{
    struct {
        QStringList numeri;
        const char *atteso;
    } casi[] = {
        {{"101", "102"}, "101, 102 - FORN1 (rif. CLI9)"},
        {{""}, " - FORN1 (rif. CLI9)"},
        // Only a repeat in consecutive rows is dropped.
        {{"101", "101", "102"}, "101, 102 - FORN1 (rif. CLI9)"},
        {{"101", "102", "101"}, "101, 102, 101 - FORN1 (rif. CLI9)"},
        // An empty first number leaves the list empty; the next one starts it.
        {{"", "102"}, "102 - FORN1 (rif. CLI9)"},
    };
    for (const auto &c : casi) {
        std::vector<RigaDdt> r;
        for (const QString &n : c.numeri)
            r.push_back({"R2 123ART9 D C", "2400001", "ART. ART9", 10, 10, 10, n, ""});
        EsecuzioneDdt e(ModelloBolla::OrdineCliente);
        e.parametri.ChcFor = true;
        e.parametri.chkcom = true;
        e.esegui(r);
        EXPECT_EQ(e.t("KQ02_BOLLAN"), QStringList{QString::fromLatin1(c.atteso)}) << c.atteso;
    }
}

// An article line per run of one key: a key that comes back after another
// prints again, and the line's article text is the run's last row's.
TEST(DdtPerOrdine, UnaRigaDiArticoloPerOgniSequenzaDiChiave)
{
    struct Riga {
        const char *chiave, *articolo;
        double metri;
    };
    struct Caso {
        const char *nome;
        std::vector<Riga> righe;
        QStringList articoli, metri;
    };
    const Caso casi[] = {
        {"keys interleaved",
         {{"R2 1A D C", "ART. A COMP. X", 10}, {"R2 2A D C", "ART. A COMP. X", 20}, {"R2 1A D C", "ART. A COMP. X", 30}},
         {"ART. A COMP. X", "ART. A COMP. X", "ART. A COMP. X"},
         {"10,00", "20,00", "30,00"}},
        {"two compositions in one run",
         {{"R2 1A D C", "ART. A COMP. X", 10}, {"R2 1A D C", "ART. A COMP. Y", 20}},
         {"ART. A COMP. Y"},
         {"30,00"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<RigaDdt> r;
        for (const Riga &x : c.righe)
            r.push_back({x.chiave, "2400001", x.articolo, x.metri, x.metri, x.metri, "101", ""});
        EsecuzioneDdt e(ModelloBolla::OrdineCliente);
        e.esegui(r);
        EXPECT_EQ(e.t("ARTICOLO"), c.articoli);
        EXPECT_EQ(e.t("Field1"), c.metri);
    }
}

TEST(DdtPerOrdine, YardeSoloSulleRighe)
{
    EsecuzioneDdt e(ModelloBolla::OrdineCliente);
    e.parametri.chkdic = true;
    std::vector<RigaDdt> r = righeOrdineDdt();
    for (auto &x : r)
        x.flag2 = QStringLiteral("Y");
    e.esegui(r);
    EXPECT_EQ(e.t("Field198"), (QStringList{"Yds", "Yds"}));
    EXPECT_EQ(e.t("Field1"), (QStringList{"131,29", "32,82"}));
    EXPECT_EQ(e.t("fldDic2"), (QStringList{"500,00", "500,00"}));
}

// ---- by article and dye bath -------------------------------------------------------

std::vector<RigaDdt> righeBagnoDdt()
{
    std::vector<RigaDdt> r = {
        {"A1 D1 C1", "2400001", "ART. A1 DIS. D1 VAR. C1", 70, 60, 65, "", ""},
        {"A1 D1 C1", "2400002", "ART. A1 DIS. D1 VAR. C1", 50, 50, 50, "", ""},
        {"A2 D2 C2", "2400003", "ART. A2 DIS. D2 VAR. C2", 30, 30, 30, "", ""},
    };
    r[0].bagno = QStringLiteral("B1");
    r[0].colli = 3;
    r[1].bagno = QStringLiteral("B2");
    r[1].colli = 2;
    r[2].bagno = QStringLiteral("B9");
    return r;
}

TEST(DdtArticoloBagno, TestataDellArticoloERigheDiBagno)
{
    EsecuzioneDdt e(ModelloBolla::ArticoloBagno);
    e.parametri.chkdic = true;
    e.parametri.ChcFor = true;
    e.parametri.chkcom = true;
    e.esegui(righeBagnoDdt());
    EXPECT_EQ(e.t("Field223"), (QStringList{"ART. A1 DIS. D1 VAR. C1", "ART. A2 DIS. D2 VAR. C2"}));
    EXPECT_EQ(e.t("FldMetri"), (QStringList{"120,00", "120,00"}));
    EXPECT_EQ(e.t("fldDic2"), (QStringList{"400,00", "400,00"}));
    EXPECT_EQ(e.t("KQ02_BOLLAN").value(0), QStringLiteral("10 del 01/03/24, 11 del 02/03/24 - FORN1 (rif. CLI9)"));
    EXPECT_EQ(e.t("Field221"), (QStringList{"B1", "B2", "B9"}));
    EXPECT_EQ(e.t("Field226"), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(e.t("Field224").size(), 3);
    const auto lotti = e.items("Field221");
    // Heading 1245, lines 285, space 700 after each article.
    EXPECT_EQ(lotti[1]->box.top - lotti[0]->box.top, 285);
    EXPECT_EQ(lotti[2]->box.top - lotti[1]->box.top, 285 + 700 + 1245);
}

TEST(DdtArticoloBagno, NettiEPrimaSceltaDellIntoArticolo)
{
    struct {
        bool bon;
        const char *netto;
    } casi[] = {{false, "110,00"}, {true, "115,00"}};
    for (const auto &c : casi) {
        EsecuzioneDdt e(ModelloBolla::ArticoloBagno);
        e.parametri.chkMTnet = true;
        e.parametri.chk0bon = c.bon;
        e.esegui(righeBagnoDdt());
        EXPECT_EQ(e.t("mtnet").value(0), QString::fromLatin1(c.netto));
        const auto lotti = e.items("Field221");
        EXPECT_EQ(lotti[1]->box.top - lotti[0]->box.top, 600);
    }
}

TEST(DdtArticoloBagno, YardeESenzaDdtIngresso)
{
    EsecuzioneDdt e(ModelloBolla::ArticoloBagno);
    e.parametri.chkNoDDT = true;
    std::vector<RigaDdt> r = righeBagnoDdt();
    for (auto &x : r)
        x.flag2 = QStringLiteral("Y");
    e.esegui(r);
    EXPECT_EQ(e.t("Field225").value(0), QStringLiteral("Yds"));
    EXPECT_EQ(e.t("Field1").value(0), QStringLiteral("76,59"));
    EXPECT_EQ(e.t("FldMetri").value(0), QStringLiteral("120,00"));
    EXPECT_TRUE(e.t("Label1").isEmpty());
    EXPECT_TRUE(e.t("KQ02_BOLLAN").isEmpty());
}

TEST(DdtArticoloBagno, GiaFatturataSulleRigheDellaDisposizione)
{
    for (bool segnala : {false, true}) {
        EsecuzioneDdt e(ModelloBolla::ArticoloBagno);
        e.parametri.chkFatt = segnala;
        e.servizi.fatturate["2400002"] = 1;
        e.esegui(righeBagnoDdt());
        EXPECT_EQ(e.t("lblFATT"), segnala ? QStringList{"GIA' FATTURATA"} : QStringList{});
        if (segnala) {
            // On the line of that work order's dye bath, not on the others.
            EXPECT_EQ(e.items("lblFATT").at(0)->box.top, e.items("Field221").at(1)->box.top);
        }
    }
}

// ---- registry and golden dumps ---------------------------------------------------------

TEST(DdtRegistro, OgniLayoutSiCreaPerNome)
{
    tz::reports::registerReportLayouts();
    for (ModelloBolla m : {ModelloBolla::Standard, ModelloBolla::PerArticolo, ModelloBolla::PerPackingList,
                           ModelloBolla::ArticoloBagno, ModelloBolla::OrdineCliente}) {
        auto l = FormRegistry::instance().createLayout(classeLayoutBolla(m));
        ASSERT_TRUE(l) << classeLayoutBolla(m).toStdString();
        auto *b = dynamic_cast<LayoutBolla *>(l.get());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->modello(), m);
        EXPECT_TRUE(l->trySet(QStringLiteral("DataControl1"), QStringLiteral("Source"), QStringLiteral("SELECT 1")));
        EXPECT_NE(FormRegistry::instance().createLayout(classeLayoutBolla(m)).get(), l.get());
    }
}

TEST(DdtRegistro, ICampiCheLaStampaMostraPerNomeCiSono)
{
    struct {
        ModelloBolla modello;
        QStringList campi;
        const char *mostrato; // a field shown that prints the customer article
    } casi[] = {
        {ModelloBolla::Standard, {"txtordine", "txtordine2", "txtartcli", "txtartcli2", "RD5"}, "txtartcli2"},
        {ModelloBolla::PerArticolo, {"txtordine", "txtordine2", "txtartcli", "txtartcli2"}, "txtartcli2"},
        {ModelloBolla::PerPackingList, {"txtartcli", "txtartcli2", "fldstamp", "fldstamp2"}, "txtartcli2"},
        {ModelloBolla::ArticoloBagno, {"txtartcli", "txtartcli2", "fldstamp", "fldstamp2"}, "txtartcli2"},
        {ModelloBolla::OrdineCliente, {}, nullptr},
    };
    for (const auto &c : casi) {
        EsecuzioneDdt e(c.modello);
        const std::string n = classeLayoutBolla(c.modello).toStdString();
        for (const QString &campo : c.campi) {
            EXPECT_TRUE(e.layout->trySet(campo, QStringLiteral("Visible"), true)) << n << " " << campo.toStdString();
        }
        if (!c.mostrato)
            continue;
        e.esegui(dueDispoDdt());
        EXPECT_TRUE(e.t(QString::fromLatin1(c.mostrato)).contains(QStringLiteral("AC1"))) << n;
    }
    // The layout by article moves its order fields; the article-and-dye-bath
    // one binds its order field to another column.
    EsecuzioneDdt set(ModelloBolla::PerArticolo);
    EXPECT_TRUE(set.layout->trySet(QStringLiteral("txtordine"), QStringLiteral("Left"), 567 + 2500));
    EXPECT_EQ(set.layout->get(QStringLiteral("txtordine")).rect.left, 3067);
    EsecuzioneDdt bagno(ModelloBolla::ArticoloBagno);
    EXPECT_TRUE(bagno.layout->trySet(QStringLiteral("fldstamp2"), QStringLiteral("DataField"), QStringLiteral("qta")));
    EXPECT_TRUE(bagno.layout->trySet(QStringLiteral("fldstamp2"), QStringLiteral("Visible"), true));
    bagno.esegui(dueDispoDdt());
    EXPECT_EQ(bagno.t(QStringLiteral("fldstamp2")).value(0), QStringLiteral("1000"));
}

TEST(DdtRegistro, LaBollaSiScriveInPdf)
{
    QTemporaryDir dir;
    EsecuzioneDdt e(ModelloBolla::OrdineCliente);
    const Document &d = e.esegui(righeOrdineDdt());
    const QString pdf = dir.filePath(QStringLiteral("DDT2024-000123.pdf"));
    ASSERT_TRUE(exportPdf(d, pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
}

void confrontaGoldenDdt(const Document &d, const char *nome)
{
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(QStringLiteral("reports"), QString::fromLatin1(nome)), rpt::dump(d)));
}

TEST(DdtGolden, StandardDiDuePagine)
{
    EsecuzioneDdt e(ModelloBolla::Standard);
    e.parametri.chkTotMT = true;
    e.parametri.chkdic = true;
    e.servizi.ini["Varie/BCBolla"] = QStringLiteral("s");
    NotaDdt n;
    n.righe = QStringList{"Pallet in legno", "", ""};
    const Document &d = e.esegui(molteRigheDdt(14), n);
    ASSERT_EQ(d.pageCount(), 2);
    confrontaGoldenDdt(d, "ddt_actbolla.txt");
}

TEST(DdtGolden, OrdineClienteDiDuePagine)
{
    EsecuzioneDdt e(ModelloBolla::OrdineCliente);
    e.parametri.chkTotMT = true;
    e.parametri.chkdic = true;
    e.parametri.chkMTnet = true;
    const Document &d = e.esegui(molteRigheDdt(20));
    ASSERT_EQ(d.pageCount(), 2);
    confrontaGoldenDdt(d, "ddt_actbollatalima.txt");
}

} // namespace
