#pragma once
// The five delivery-note layouts on small fixtures: rows given in memory,
// the look-ups answered by tables, the document read back from the
// recording backend.
// The note's rows, its look-ups and the run of a layout, shared by its test files.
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

namespace tz::reports::ddtlayouttest {

using namespace rpt;
using namespace shipping;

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
    bool senzaMetri = false; // qta, qtanet, qtanet0 Null: the row's pieces have no gross metres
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
    QStringList quantita;     // KQ16_RIGAc1.., the quantities as the head stores them: text
    QString clienteFatturato; // KQ01_CLI_1; empty: the customer
    // KQ16_COLLI, KQ16_PESONETTO, KQ16_PESOLORDO as the note stores them.
    DbValue colli = DbValue(qint64(3));
    DbValue pesoNetto = DbValue(*Amount::fromDouble(250));
    DbValue pesoLordo = DbValue(*Amount::fromDouble(251.2));
};

inline Amount ddtAmount(double v)
{
    return *Amount::fromDouble(v);
}

inline std::unique_ptr<RowSource> righeDdt(const std::vector<RigaDdt> &righe, const NotaDdt &n = {})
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
    for (int i = 1; i <= 5; ++i)
        colonne << QStringLiteral("KQ16_RIGAc") + QString::number(i);
    std::vector<std::vector<DbValue>> v;
    for (const RigaDdt &r : righe) {
        const QString cliente = r.cliente.isEmpty() ? n.cliente : r.cliente;
        std::vector<DbValue> x{
            n.numero,
            n.anno,
            n.data.isValid() ? DbValue(QDateTime(n.data, QTime())) : DbValue(),
            cliente,
            n.clienteFatturato.isEmpty() ? cliente : n.clienteFatturato,
            QStringLiteral("Tessitura Rossi"),
            QStringLiteral("Via Roma 1"),
            QStringLiteral("Prato"),
            r.flag2,
            n.destinazione,
            n.note,
            QStringLiteral("ROTOLI DI TESSUTO"),
            QStringLiteral("RESO LAVORATO"),
            n.colli,
            n.pesoNetto,
            n.pesoLordo,
            QStringLiteral("TRK9"),
            n.porto,
            n.trasporto,
            QStringLiteral("Vettore Uno"),
            QStringLiteral("15/03/2024"),
            r.dispo,
            r.dispos,
            r.articolo,
            r.senzaMetri ? DbValue() : DbValue(ddtAmount(r.qta)),
            r.senzaMetri ? DbValue() : DbValue(ddtAmount(r.qtanet)),
            r.senzaMetri ? DbValue() : DbValue(ddtAmount(r.qtanet0)),
            r.fatnum >= 0 ? DbValue(r.fatnum) : DbValue(),
            r.bollan,
            r.bollad.isEmpty() ? DbValue() : DbValue(QDateTime(QDate::fromString(r.bollad, "dd/MM/yyyy"), QTime())),
            QStringLiteral("FORN1"),
            QStringLiteral("CLI9"),
            r.ordine,
            QStringLiteral("AC1"),
            r.rd2,
            r.pl,
            r.bagno,
            DbValue(qint64(r.colli))};
        for (int i = 0; i < 5; ++i)
            x.push_back(n.righe.value(i));
        for (int i = 0; i < 5; ++i)
            x.push_back(i < n.quantita.size() ? DbValue(n.quantita.at(i)) : DbValue());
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

inline std::vector<RigaDdt> dueDispoDdt()
{
    return {
        {"2400001", "2400001", "ART. A1 DIS. D1 VAR. C1", 1000, 950, 980, "123", "05/03/2012"},
        {"2400002", "2400002", "ART. A2 DIS. D2 VAR. C2", 250.5, 240, 245, "124", ""},
    };
}

inline const Tw kDdtSinistra = 500; // the layouts' left margin

// The rows of a note by customer order.
inline std::vector<RigaDdt> righeOrdineDdt()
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

} // namespace tz::reports::ddtlayouttest
