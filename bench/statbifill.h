#pragma once
// The rows of the statistics benchmark's year, made by the database itself
// from a number sequence with fixed modular formulas (both engines hold the
// same rows): statbi_bench.cpp fills its fixture with them, and the save
// count's benchmark times the pieces' and defects' fill with and without
// the count's triggers.
#include <QString>
#include <QStringList>

namespace {

using namespace Qt::StringLiterals;

constexpr int kSbPezze = 1000000;
constexpr int kSbDifetti = 2000000;
constexpr int kSbPezzePerDispo = 50; // 20,000 work orders
constexpr int kSbClienti = 300;
constexpr int kSbArticoli = 1000;
constexpr int kSbOperatori = 80;
constexpr int kSbPrezzi = 20;
constexpr int kSbGiorniLavorativi = 262; // Monday to Friday in 2024
constexpr int kSbPianificati = 250;

// The engine's spelling of the few things the two dialects write apart.
struct SbSql {
    bool pg = false;
    // A number sequence 0 .. n-1 as column i: the statement's prefix and its source.
    QString prefisso(int n) const
    {
        return pg ? QString()
                  : u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "_s.arg(n - 1);
    }
    QString sorgente(int n) const { return pg ? u"generate_series(0, %1) AS n(i)"_s.arg(n - 1) : u"n"_s; }
    QString inserisci(const QString &tabella, const QString &colonne, const QString &valori, int n) const
    {
        return prefisso(n) + u"INSERT INTO "_s + tabella + u" ("_s + colonne + u") SELECT "_s + valori + u" FROM "_s
               + sorgente(n);
    }
    QString zeri(const QString &e, int cifre) const
    {
        return pg ? u"lpad(CAST(%1 AS TEXT), %2, '0')"_s.arg(e).arg(cifre)
                  : u"substr('%3' || (%1), -%2, %2)"_s.arg(e).arg(cifre).arg(QString(cifre, u'0'));
    }
    // The day `giorni` after 1 January 2024, at midnight.
    QString giorno(const QString &giorni) const
    {
        return pg ? u"CAST(DATE '2024-01-01' + (%1) AS TIMESTAMP)"_s.arg(giorni)
                  : u"date('2024-01-01', '+' || (%1) || ' days') || ' 00:00:00'"_s.arg(giorni);
    }
    // The working day number d (0 = Monday 1 January) of 2024.
    QString lavorativo(const QString &d) const { return giorno(u"7 * ((%1) / 5) + (%1) % 5"_s.arg(d)); }
    // A date column's month, four months and year as texts.
    QString mese(const QString &c) const { return pg ? u"to_char(%1, 'YYYY-MM')"_s.arg(c) : u"substr(%1, 1, 7)"_s.arg(c); }
    QString quadrimestre(const QString &c) const
    {
        return pg ? u"to_char(%1, 'YYYY') || '-' || ((CAST(EXTRACT(MONTH FROM %1) AS INTEGER) - 1) / 4)"_s.arg(c)
                  : u"substr(%1, 1, 4) || '-' || ((CAST(substr(%1, 6, 2) AS INTEGER) - 1) / 4)"_s.arg(c);
    }
    QString anno(const QString &c) const { return pg ? u"to_char(%1, 'YYYY')"_s.arg(c) : u"substr(%1, 1, 4)"_s.arg(c); }
    QString cliente() const { return u"CAST(KQ01_CLIENTE AS NUMERIC)"_s; }
    // The stored customer code, compared as plain text: the fixture writes
    // each customer's number one way, so its codes group as its numbers do.
    QString codiceCliente() const { return pg ? u"CAST(KQ01_CLIENTE AS TEXT)"_s : u"KQ01_CLIENTE"_s; }
};

// The defects' statement, then the pieces': a defect written moves the save
// count of its piece, and a piece not yet there has none to move.
inline QStringList sbPezzeEDifetti(const SbSql &s, int pezze, int difetti)
{
    const QString pezza = u"i"_s; // the piece number of a defect is computed below
    auto progressivo = [](const QString &p) {
        return u"CASE WHEN (%1) % 97 = 0 THEN 8000 + (%1) % %2 WHEN (%1) % 89 = 0 THEN 9000 + (%1) % %2 "
               "ELSE 1 + (%1) % %2 END"_s.arg(p)
            .arg(kSbPezzePerDispo);
    };
    auto dispo = [&](const QString &p) { return u"'24' || "_s + s.zeri(u"(%1) / %2"_s.arg(p).arg(kSbPezzePerDispo), 6); };
    return {
        s.inserisci(u"KQ03_DIFETTI"_s,
                    u"KQ03_STATO, KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_CODUNI, "
                    "KQ03_DIMENSIONE, KQ03_DA_METRI"_s,
                    u"'A', %1, %2, 'D' || (i % 40), i / 2 + 1, substr('PMG+ZK', 1 + i % 6, 1), i % 90"_s.arg(
                        dispo(u"i / 2"_s), progressivo(u"i / 2"_s)),
                    difetti),
        s.inserisci(u"KQ02_PEZZE"_s,
                    u"KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                    "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_SCELTA"_s,
                    u"%1, %2, i + 1, 40 + i % 61 + (i % 4) * 0.25, %3, 'OP' || %4, 240 + i % 300, "
                    "180 + i % 200, 1 + i % 3"_s.arg(dispo(pezza), progressivo(pezza),
                                                      s.lavorativo(u"i % %1"_s.arg(kSbGiorniLavorativi)),
                                                      s.zeri(u"1 + (i / 3) % %1"_s.arg(kSbOperatori), 3)),
                    pezze),
    };
}

} // namespace
