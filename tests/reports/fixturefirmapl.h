#pragma once
// The small defect list the per-firm packing-list tests run on: two work
// orders, the first with two dye lots; a piece with three defect lines (one
// a width check) and a hidden defect, a piece without defects, a piece
// with one defect, a large piece. The same rows serve the run in memory and
// the tables of the database run, so both give one golden dump.
#include "reports/packinglist/actplfirma.h"

#include "core/convert.h"
#include "platform/report/document.h"

#include <QDate>
#include <QDateTime>

#include <optional>
#include <vector>

namespace fixturefirmapl {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::packinglist;

struct DispoFirmaPL {
    QString codice, articolo, disegno, colore;
    std::optional<double> caricati; // nullopt: no loaded metres stored (Null)
};

struct DifettoFirmaPL {
    QString codice;
    double da, a;
    QString taglia;
    std::optional<double> bonifico; // nullopt: no allowance stored (Null)
    QString stato = {}; // "N": hidden, never printed
};

struct PezzaFirmaPL {
    int numero; // 0: stored without a global number (Null)
    QString dispo;
    int prog;
    QString bagno;
    int scelta;
    QString pezzaCliente;
    std::optional<double> lordi; // nullopt: no gross metres stored (Null)
    double dichiarati;
    std::optional<double> bonifico; // nullopt: no allowance stored (Null)
    std::optional<double> peso;
    QString commento;
    int p, m, g, s;
    std::vector<DifettoFirmaPL> difetti;
    bool contata = true; // false: no size counted (the four counts Null)
};

// A size count of the piece as its column holds it.
inline DbValue contaFirmaPL(const PezzaFirmaPL &p, int n)
{
    return p.contata ? DbValue(qint64(n)) : DbValue();
}

inline std::vector<DispoFirmaPL> dispoFirmaPL()
{
    return {{"2300045", "ART1", "D1", "C1", 400}, {"2300046A", "ART1", "D2", "C1", 1200}};
}

inline std::vector<PezzaFirmaPL> pezzeFirmaPL()
{
    return {
        {881, "2300045", 1, "B1", 1, "C-1", 98.5, 100, 1.5, 20.5, "*MAC al bordo", 1, 0, 1, 0,
         {{"MAC", 10, 12, "P", 1}, {"ALT", 20, 148, "", 0.5}, {"BUC", 40, 41, "G", 0.5}, {"SPO", 60, 61, "M", 3, "N"}}},
        {882, "2300045", 2, "B1", 2, "C-2", 50, 0, 0, std::nullopt, "", 0, 0, 0, 0, {}},
        {883, "2300045", 3, "B2", 1, "", 30, 31, 0.5, 10, "Fuori tono", 0, 1, 0, 0, {{"MAC", 5, 6, "M", 0.5}}},
        {884, "2300046A", 1, "C1", 3, "C-4", 1234.5, 1200, 2, 300.25, "", 0, 0, 0, 1, {{"SPO", 100, 101, "+", 2}}},
    };
}

// Descriptions of the defect table: Italian, English.
inline std::pair<QString, QString> descrizioneFirmaPL(const QString &codice)
{
    if (codice == QLatin1String("MAC"))
        return {QStringLiteral("Macchia"), QStringLiteral("Stain")};
    if (codice == QLatin1String("ALT"))
        return {QStringLiteral("Altezza"), QStringLiteral("Width")};
    if (codice == QLatin1String("BUC"))
        return {QStringLiteral("Buco"), QStringLiteral("Hole")};
    return {QStringLiteral("Sporco"), QStringLiteral("Dirt")};
}

inline Amount amountFirmaPL(double v)
{
    return *Amount::fromDouble(v);
}

inline DbValue caricatiFirmaPL(const DispoFirmaPL &d)
{
    return d.caricati ? DbValue(amountFirmaPL(*d.caricati)) : DbValue();
}

// The piece's gross metres, its allowance and its stored net, as a column
// holds them.
inline DbValue lordiFirmaPL(const PezzaFirmaPL &p)
{
    return p.lordi ? DbValue(amountFirmaPL(*p.lordi)) : DbValue();
}

inline DbValue bonificoFirmaPL(const PezzaFirmaPL &p)
{
    return p.bonifico ? DbValue(amountFirmaPL(*p.bonifico)) : DbValue();
}

inline DbValue nettiFirmaPL(const PezzaFirmaPL &p)
{
    return p.lordi ? DbValue(amountFirmaPL(*p.lordi - p.bonifico.value_or(0))) : DbValue();
}

// The rows the runner's defect query gives, in its order; the hidden
// defects left out; bagno, the lot as the query gives it to group on.
inline std::unique_ptr<RowSource> righeFirmaPL(const std::vector<PezzaFirmaPL> &pezze = pezzeFirmaPL(),
                                               int lingua = 0,
                                               const std::vector<DispoFirmaPL> &dispo = dispoFirmaPL(),
                                               const QString &numeroLista = QStringLiteral("45"))
{
    const QStringList colonne{
        "KQ02_COD_NUMERO_KQ01", "KQ01_COD_NUMERO_KQ02", "KQ02_BAGNO", "KQ02_NUM_PEZZA", "KQ02_COD_PROG",
        "KQ02_NUMPEZCLI", "KQ02_MT_LORDI", "KQ02_MT_DICHIAR", "KQ02_BONIFICO", "KQ02_alttotril", "KQ02_ALTEZZA_P",
        "KQ02_PESOMTQ", "KQ02_PESOMTL", "KQ02_PESO_NETTO", "KQ02_SCELTA", "KQ02_COMMENTO", "KQ02_NUMDIFP",
        "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS", "KQ02_N_DIFETTI", "KQ02_MT_NETTI", "KQ03_DIFETTO_KQ08",
        "KQ03_da_metri", "KQ03_a_metri", "KQ03_dimensione", "KQ03_bonifico", "KQ08_DESC_DIF", "KQ08_DD_I",
        "KQ01_coddes", "KQ01_cliente", "KQ01_ARTICOLO", "KQ01_DISEGNO", "KQ01_COLORE", "KQ01_COMPOSIZ",
        "KQ01_DIVISIONE", "KQ01_BOLLAN", "KQ01_BOLLAD", "KQ01_CLI_ARTIC", "KQ01_DISCLI", "KQ01_COLOCLI",
        "KQ01_ORDINE", "KQ01_INTESTA", "KQ01_NOTEPL", "KQ01_NOTE", "KQ01_MT_CARICO", "KQ01_COMMITT",
        "KQ01_DESTINA", "KQ01_ALTEZZA", "KQ01_PESOMTL", "KQ04_NUMERO", "KQ04_DATA", "KQ12_LINGUA", "bagno"};
    std::vector<std::vector<DbValue>> righe;
    for (const PezzaFirmaPL &p : pezze) {
        // A piece may carry its work order's code with the blank an
        // importer leaves after it; the work order's columns are its own.
        // Of a work order kept under both spellings, the piece is the one
        // its own code names.
        const DispoFirmaPL &d = p.dispo == dispo[1].codice             ? dispo[1]
                                : p.dispo.trimmed() == dispo[0].codice ? dispo[0]
                                                                       : dispo[1];
        std::vector<DifettoFirmaPL> visibili;
        for (const DifettoFirmaPL &x : p.difetti)
            if (x.stato != QLatin1String("N"))
                visibili.push_back(x);
        const bool senza = visibili.empty();
        if (senza)
            visibili.push_back({});
        for (const DifettoFirmaPL &x : visibili) {
            const auto desc = descrizioneFirmaPL(x.codice);
            righe.push_back({
                p.dispo, d.codice, p.bagno, p.numero ? DbValue(qint64(p.numero)) : DbValue(), DbValue(qint64(p.prog)),
                p.pezzaCliente,
                lordiFirmaPL(p), amountFirmaPL(p.dichiarati), bonificoFirmaPL(p),
                amountFirmaPL(152), amountFirmaPL(150), DbValue(qint64(210)), DbValue(qint64(300)),
                p.peso ? DbValue(amountFirmaPL(*p.peso)) : DbValue(), DbValue(qint64(p.scelta)), p.commento,
                contaFirmaPL(p, p.p), contaFirmaPL(p, p.m), contaFirmaPL(p, p.g), contaFirmaPL(p, p.s),
                contaFirmaPL(p, p.p + p.m + p.g + p.s), nettiFirmaPL(p),
                senza ? DbValue() : DbValue(x.codice), senza ? DbValue() : DbValue(amountFirmaPL(x.da)),
                senza ? DbValue() : DbValue(amountFirmaPL(x.a)), senza ? DbValue() : DbValue(x.taglia),
                senza || !x.bonifico ? DbValue() : DbValue(amountFirmaPL(*x.bonifico)),
                senza ? DbValue() : DbValue(desc.first),
                senza ? DbValue() : DbValue(desc.second), QStringLiteral("Tessitura Rossi"), QStringLiteral("101"),
                d.articolo, d.disegno, d.colore, QStringLiteral("CO 100%"), QStringLiteral("Uomo"),
                QStringLiteral("B-77"), QDateTime(QDate(2023, 3, 1), QTime()), QStringLiteral("CART"),
                QStringLiteral("CDIS"), QStringLiteral("CCOL"), QStringLiteral("ORD9"), QStringLiteral("ROSSI SPA"),
                QStringLiteral("Nota lista"), QStringLiteral("Nota dispo"), caricatiFirmaPL(d),
                QStringLiteral("Comm"), QStringLiteral("Dest"), amountFirmaPL(150), amountFirmaPL(200),
                numeroLista, QDateTime(QDate(2024, 3, 14), QTime()), DbValue(qint64(lingua)),
                p.bagno.trimmed().toUpper(),
            });
        }
    }
    return memoryRows(colonne, std::move(righe));
}

// Many pieces of one work order without defects: a list over two pages.
inline std::vector<PezzaFirmaPL> pezzeLungheFirmaPL(int n)
{
    std::vector<PezzaFirmaPL> v;
    for (int i = 0; i < n; ++i)
        v.push_back({1000 + i, "2300045", i + 1, "B1", 1, {}, 10, 10, 0, 1, {}, 0, 0, 0, 0, {}});
    return v;
}

// The comment codes written out as the comment table of the database
// tests holds them: "macchia" in the default and Italian descriptions,
// "stain" in English.
inline QString commentoFirmaPL(const QString &testo, int lingua)
{
    QString t = testo;
    t.replace(QStringLiteral("*MAC"), lingua == 1 ? QStringLiteral("stain ") : QStringLiteral("macchia "));
    return t;
}

inline ServiziPL serviziFirmaPL(std::map<QString, QString> impostazioni = {})
{
    ServiziPL s;
    s.impostazione = [impostazioni](const QString &sezione, const QString &chiave) {
        const auto it = impostazioni.find(sezione + u'/' + chiave);
        return it == impostazioni.end() ? QString() : it->second;
    };
    s.logoCliente = [](const QString &) { return QString(); };
    s.descrizioneCommento = commentoFirmaPL;
    s.cartellaProgramma = QStringLiteral("/nessuna");
    s.piedeStampa = QStringLiteral("Stampato da TarnoZT");
    return s;
}

} // namespace fixturefirmapl
