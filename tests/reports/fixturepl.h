#pragma once
// The small packing list the layout tests run on: rows given in memory, the
// look-ups answered from the same pieces, the document read back from the
// recording backend.
#include "reports/packinglist/actpldorvadorva.h"
#include "reports/packinglist/datipl.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/report/document.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QSet>

#include <map>
#include <memory>
#include <vector>

namespace fixturepl {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::packinglist;

struct PezzoFixturePL {
    QString dispo;
    QString bagno;
    int prog;
    int scelta;
    double dichiarati, lordi;
    int p, m, g, s, generali;
    double bonifico;
    double peso;
    int pesoMtq, pesoMtl;
    // Only the commercial list reads these.
    double commerciali = 0;
    QString commento = {};
    // Any other column a layout reads, or a standard column's value for this
    // piece only; a column no piece names is absent from the rows.
    std::map<QString, DbValue> extra = {};
};

// Two work orders; the first with two dye lots.
inline std::vector<PezzoFixturePL> pezziFixturePL()
{
    return {
        {"2300045", "B1", 1, 1, 100, 98, 1, 0, 0, 0, 2, 1.5, 20, 150, 200},
        {"2300045", "B1", 2, 2, 50, 50, 0, 1, 1, 0, 0, 0, 0, 0, 0},
        {"2300045", "B2", 3, 1, 0, 30, 2, 0, 0, 1, 1, 0.5, 10, 151, 210},
        {"2300046A", "C1", 1, 3, 200, 190, 0, 0, 2, 0, 4, 2, 0, 0, 0},
    };
}

struct OpzioniFixturePL {
    int lingua = 0;
    QString flag2 = QStringLiteral("M");
    QString numero = QStringLiteral("45");
    QDate data = QDate(2023, 3, 14);
    // Columns only some cases need.
    DbValue punti, altezzaUtile, committente, destinazione, pezzaCliente, altezzaDichiarata;
    // A customer language of its own for some work orders.
    std::map<QString, int> linguaDispo;
    // A list date as the text a bad row would carry.
    QString dataTesto;
    // Columns every row carries, or a standard column's value for the whole
    // list (a piece's own extra wins).
    std::map<QString, DbValue> extra;
};

// The sections that drew something on one page of a run.
inline QSet<QString> sezioniDellaPaginaPL(const Document &doc, int pagina)
{
    QSet<QString> s;
    for (const draw::Item &it : doc.pages[size_t(pagina)].items)
        s.insert(it.section);
    return s;
}

// A block of lines joined with CR (a footer's grade block, a heading
// caption) as one line per entry, blanks squeezed, joined with "|".
inline QString righePL(const QString &blocco)
{
    QStringList l = blocco.split(u'\r');
    for (QString &r : l)
        r = r.simplified();
    return l.join(u'|');
}

inline Amount amountPL(double v)
{
    return *Amount::fromDouble(v);
}

inline std::unique_ptr<RowSource> righeFixturePL(const std::vector<PezzoFixturePL> &pezzi, const OpzioniFixturePL &o = {})
{
    QStringList colonne{
        "KQ02_NUM_PACKL_KQ04", "KQ01_COD_NUMERO_KQ02", "KQ02_COD_NUMERO_KQ01", "bagno", "KQ02_BAGNO",
        "KQ02_COD_PROG", "KQ02_NUM_PEZZA", "KQ02_SCELTA", "KQ02_MT_DICHIAR", "KQ02_MT_LORDI", "KQ02_NUMDIFP",
        "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS", "KQ02_N_DIFETTI", "KQ02_BONIFICO", "KQ02_BONCONC",
        "KQ02_MT_NETTI", "KQ02_PESO_NETTO", "KQ02_PESOMTQ", "KQ02_PESOMTL", "KQ04_NUMERO", "KQ04_DATA",
        "KQ12_LINGUA", "KQ01_FLAG2", "KQ01_cliente", "KQ01_coddes", "KQ01_NORMA", "KQ01_MT_CARICO", "KQ04_NOTE",
        "KQ01_ARTICOLO", "KQ02_LAVOR", "KQ02_ALTEZZA_P", "KQ01_DATA", "KQ02_RP1", "KQ01_COMMITT", "KQ01_DESTINA",
        "KQ02_NUMPEZCLI", "KQ02_ALTEZZADIC", "KQ02_MTCOMME", "KQ02_COMMENTO"};
    std::vector<std::vector<DbValue>> righe;
    int globale = 880;
    for (const auto &p : pezzi) {
        righe.push_back({DbValue(qint64(7)), p.dispo, p.dispo, p.bagno, p.bagno, DbValue(qint64(p.prog)),
                         DbValue(qint64(++globale)), DbValue(qint64(p.scelta)), amountPL(p.dichiarati),
                         amountPL(p.lordi), DbValue(qint64(p.p)), DbValue(qint64(p.m)), DbValue(qint64(p.g)),
                         DbValue(qint64(p.s)), DbValue(qint64(p.generali)), amountPL(p.bonifico), Amount(),
                         amountPL(p.lordi - p.bonifico), amountPL(p.peso), DbValue(qint64(p.pesoMtq)),
                         DbValue(qint64(p.pesoMtl)), o.numero,
                         !o.dataTesto.isEmpty() ? DbValue(o.dataTesto)
                         : o.data.isValid()     ? DbValue(QDateTime(o.data, QTime()))
                                                : DbValue(),
                         DbValue(qint64(o.linguaDispo.count(p.dispo) ? o.linguaDispo.at(p.dispo) : o.lingua)), o.flag2, QStringLiteral("C01"), QStringLiteral("Tessitura Rossi"),
                         QStringLiteral("STD"), amountPL(300), QStringLiteral("Nota della lista"),
                         QStringLiteral("ART1"), o.punti, o.altezzaUtile,
                         QDateTime(QDate(2023, 3, 5), QTime()), QStringLiteral("7"), o.committente,
                         o.destinazione, o.pezzaCliente, o.altezzaDichiarata, amountPL(p.commerciali),
                         p.commento});
    }
    // Extra columns: list-wide values first, then each piece's own.
    auto applica = [&](std::vector<DbValue> &riga, const std::map<QString, DbValue> &extra) {
        for (const auto &[nome, valore] : extra) {
            qsizetype i = colonne.indexOf(nome);
            if (i < 0) {
                colonne << nome;
                i = colonne.size() - 1;
            }
            if (qsizetype(riga.size()) <= i)
                riga.resize(size_t(i + 1));
            riga[size_t(i)] = valore;
        }
    };
    for (size_t r = 0; r < righe.size(); ++r) {
        applica(righe[r], o.extra);
        applica(righe[r], pezzi[r].extra);
    }
    for (auto &riga : righe)
        riga.resize(size_t(colonne.size()));
    // The customer order the lists by order group on, as the data query
    // gives it: trimmed, in capitals, empty for none.
    if (const qsizetype o = colonne.indexOf(QStringLiteral("KQ01_ORDINE")); o >= 0 && !colonne.contains(u"ordine")) {
        colonne << QStringLiteral("ordine");
        for (auto &riga : righe)
            riga.push_back(NullInTesto(riga[size_t(o)]).trimmed().toUpper());
        // And the work order of a piece whose work order names no order.
        const qsizetype d = colonne.indexOf(QStringLiteral("KQ02_COD_NUMERO_KQ01"));
        colonne << QStringLiteral("dispoSenzaOrdine");
        for (auto &riga : righe)
            riga.push_back(NullInTesto(riga[size_t(o)]).trimmed().isEmpty()
                               ? DbValue(NullInTesto(riga[size_t(d)]).trimmed().toUpper())
                               : DbValue());
    }
    return memoryRows(colonne, std::move(righe));
}

inline ServiziPL serviziFixturePL(std::map<QString, QString> impostazioni, std::vector<PezzoFixturePL> pezzi = pezziFixturePL())
{
    ServiziPL s;
    s.impostazione = [impostazioni](const QString &sezione, const QString &chiave) {
        const auto it = impostazioni.find(sezione + u'/' + chiave);
        return it == impostazioni.end() ? QString() : it->second;
    };
    s.logoCliente = [](const QString &) { return QString(); };
    s.numerazioneCliente = [](const QString &) { return QString(); };
    s.lavaggio = [](const QString &) { return QStringLiteral("4 / 5"); };
    s.valoreNorma = [](const QString &scelta, const QString &) { return scelta; };
    s.notazione = [](const QString &) { return NotazioneNormaPL{}; };
    s.somma = [pezzi](const SommaPL &f) {
        Amount tot;
        for (const auto &p : pezzi) {
            if (p.dispo != f.dispo || (f.bagno && *f.bagno != p.bagno))
                continue;
            if (f.scelta ? (p.prog >= 9000 || p.scelta != *f.scelta) : p.prog < 9000)
                continue;
            // An allowance made Null for the piece counts 0: its gross metres
            // are its net ones.
            const auto b = p.extra.find(QStringLiteral("KQ02_BONIFICO"));
            const bool senzaBonifico = b != p.extra.end() && b->second.isNull();
            const auto bonifico = senzaBonifico ? 0 : p.bonifico;
            tot = tot + amountPL(f.misura == SommaPL::Misura::Lordi         ? p.lordi
                                 : f.misura == SommaPL::Misura::Commerciali ? p.commerciali
                                 : f.misura == SommaPL::Misura::Bonifico    ? bonifico
                                                                            : p.lordi - bonifico);
        }
        return tot;
    };
    s.cartellaProgramma = QStringLiteral("/nessuna");
    s.piedeStampa = QStringLiteral("Stampato da TarnoZT");
    return s;
}

struct EsecuzionePL {
    ParametriPL parametri;
    std::unique_ptr<ActPLDorvaDorva> layout = std::make_unique<ActPLDorvaDorva>();

    // A case's own look-ups over the fixture's.
    std::function<void(ServiziPL &)> ritocca;

    explicit EsecuzionePL(int tab = 2) { parametri.tabSele = tab; }
    const Document &esegui(std::map<QString, QString> impostazioni = {}, const OpzioniFixturePL &o = {},
                           const std::vector<PezzoFixturePL> &pezzi = pezziFixturePL())
    {
        ServiziPL servizi = serviziFixturePL(std::move(impostazioni), pezzi);
        if (ritocca)
            ritocca(servizi);
        layout->imposta(&parametri, std::move(servizi));
        layout->env.now = [] { return QDateTime(QDate(2024, 5, 2), QTime(10, 0)); };
        const RunResult r = layout->run(righeFixturePL(pezzi, o));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return layout->document();
    }
    QStringList t(const QString &control) const { return texts(layout->document(), control); }
};

// The list totals of the small list where a layout prints them as the
// standard list does: 4 pieces, 368 m gross against 350 declared (-18,
// -5,14 %), 8 defects, 4 m allowance, 364 net, the weights' averages 205
// and 150 over the two weighed pieces.
// bonifico: the allowance as the layout's list footer prints it.
inline void attendiTotaliListaPL(const EsecuzionePL &e, const char *bonifico = "4,00")
{
    EXPECT_EQ(e.t("Field309"), QStringList{"4"});
    EXPECT_EQ(e.t("ptot5"), QStringList{"350"});
    EXPECT_EQ(e.t("TotMtPKL"), QStringList{"368,00"});
    EXPECT_EQ(e.t("ptot7"), QStringList{"-18"});
    EXPECT_EQ(e.t("ptot7b"), QStringList{"-5,14"});
    EXPECT_EQ(e.t("ptot8e"), QStringList{"8"});
    EXPECT_EQ(e.t("ptot9"), QStringList{QString::fromLatin1(bonifico)});
    EXPECT_EQ(e.t("ptot10"), QStringList{"364,00"});
    EXPECT_EQ(e.t("Field314"), QStringList{"205"});
    EXPECT_EQ(e.t("Field315"), QStringList{"150"});
}

// A layout run on list 7 as the print form runs it: the services and the
// rows read from the database (modo "D" the rows with their defects).
inline rpt::RunResult eseguiListaDalDatabase(LayoutPL &layout, ParametriPL &p, const QString &conn,
                                            const QString &modo = {})
{
    layout.imposta(&p, serviziPLDalDatabase(conn));
    const QueryPL q = queryDatiPL(7, modo, p, Database::dialect(conn), layout.tipoOrdinePL());
    layout.dataControl.connectionString = conn;
    layout.dataControl.source = q.sql;
    layout.dataControl.params = q.params;
    return layout.run();
}

} // namespace fixturepl
