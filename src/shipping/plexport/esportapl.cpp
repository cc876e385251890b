#include "shipping/plexport/esportapl.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/records/records.h"
#include "platform/ui/prompt.h"
#include "platform/workbook/workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace tz::plexport {

using namespace Qt::StringLiterals;

namespace {

// ---- rows -------------------------------------------------------------------

// The rows of one layout's query; columns by name without regard to case
// (PostgreSQL hands the aliases back in lower case).
struct EplRighe {
    // By lower-case name, and by each spelling a layout asked for (found
    // once through its lower case: the layouts ask per cell).
    mutable QHash<QString, int> indice;
    QList<QList<DbValue>> righe;
    DbValue v(qsizetype r, const QString &nome) const
    {
        auto it = indice.constFind(nome);
        if (it == indice.cend())
            it = indice.insert(nome, indice.value(nome.toLower(), -1));
        return *it < 0 ? DbValue() : righe[r][*it];
    }
};

struct EplImpostazioni {
    bool generale = false;  // [Zerirad] IdPezza "generale"
    bool soloLista = false; // [PL] XLS "WJ"
    double tubo = 0.4;      // [Zerirad] PesoTubo 0.3, else 0.4
};

EplImpostazioni eplImpostazioni()
{
    EplImpostazioni i;
    const QString ini = pathZeriradIni();
    i.generale = LeggiIni(ini, u"Zerirad"_s, u"IdPezza"_s) == u"generale";
    i.soloLista = LeggiIni(ini, u"PL"_s, u"XLS"_s) == u"WJ";
    i.tubo = NullInValuta(DbValue(LeggiIni(ini, u"Zerirad"_s, u"PesoTubo"_s))) == *Amount::fromDecimalString(u"0.3")
                 ? 0.3
                 : 0.4;
    return i;
}

// The one query of every layout: the catalogue's columns under their
// aliases. The accounting package's customer tables add no column and are
// not joined. The list id is a bound parameter; pieces without a list sort
// after those with list 0 on every engine.
QString eplSql(LayoutPL l, const EplImpostazioni &imp)
{
    const bool propria = imp.soloLista || l == LayoutPL::Completo || l == LayoutPL::Zorvane;
    const QString pezza = imp.generale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s;
    const QString colore = (l == LayoutPL::Zorvane && !imp.generale) ? u"KQ01_COLOCLI"_s : u"KQ01_COLORE"_s;
    QString sql =
        u"SELECT KQ04_NUMERO AS PL, KQ01_ARTICOLO AS ARTICOLO, %1 AS COLORE, KQ01_CODDES AS Cliente, "
        "KQ02_COD_NUMERO_KQ01 AS Dispo, %2 AS Pezza, KQ02_BAGNO AS Bagno, KQ02_NUMPEZCLI AS PzCli, "
        "KQ02_SCELTA AS Scelta, KQ02_MT_DICHIAR AS MtDic, KQ02_MT_LORDI AS MtRilevati, KQ02_NUMDIFP AS DifP, "
        "KQ02_NUMDIFM AS DifM, KQ02_NUMDIFG AS DifG, KQ02_NUMDIFS AS DifC, "
        "KQ02_NUMDIFP + KQ02_NUMDIFM + KQ02_NUMDIFG + KQ02_NUMDIFS AS DifTot, KQ02_BONIFICO AS Bonifico, "
        "KQ02_MT_LORDI - KQ02_BONIFICO AS MtNetti, KQ02_ALTTOTDIC AS AltTotDic, KQ02_ALTTOTRIL AS AltTotRil, "
        "KQ02_ALTEZZADIC AS AltUtDic, KQ02_ALTEZZA_P AS AltUtRil, KQ01_PESOMTQ AS PesoMTQDic, "
        "KQ02_PESOMTQ AS PesoMTQRil, KQ02_PESOMTL AS PesoMTLRil, KQ02_PESO_NETTO AS Peso, KQ04_DATA AS DATAp, "
        "KQ01_DISEGNO, KQ01_COMPOSIZ, KQ01_CLI_ARTIC, KQ01_DISCLI, KQ01_COLOCLI, KQ01_ORDINE, KQ01_FORNITORE, "
        "KQ01_BOLLAN, KQ01_ORDINE AS ORDINE, KQ04_N_BOLLA AS bolla, KQ02_ALTEZZA_P AS altezza "
        "FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 "
        "LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "_s.arg(colore, pezza);
    if (propria)
        sql += u"WHERE KQ02_NUM_PACKL_KQ04 = ? "_s;
    else
        sql += u"WHERE KQ02_COD_NUMERO_KQ01 IN (SELECT KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?) "
               "AND (KQ02_NUM_PACKL_KQ04 IS NULL OR KQ02_NUM_PACKL_KQ04 = 0 OR KQ02_NUM_PACKL_KQ04 = ?) "_s;
    sql += u"ORDER BY KQ02_COD_NUMERO_KQ01, "_s;
    if (l == LayoutPL::Completo || l == LayoutPL::Zorvane)
        sql += u"COALESCE(KQ02_BAGNO, ''), "_s;
    sql += u"COALESCE(KQ02_NUM_PACKL_KQ04, -1) DESC, KQ02_COD_PROG"_s;
    return sql;
}

std::optional<EplRighe> eplLeggi(LayoutPL l, const EplImpostazioni &imp, const RichiestaEsportazionePL &r,
                                 QString *errore)
{
    const bool propria = imp.soloLista || l == LayoutPL::Completo || l == LayoutPL::Zorvane;
    Params p{DbValue(r.idLista)};
    if (!propria)
        p.append(DbValue(r.idLista));
    Query q(r.conn());
    if (!q.exec(eplSql(l, imp), p)) {
        *errore = q.lastError();
        return std::nullopt;
    }
    EplRighe out;
    // The count asked once: the driver builds the whole record to tell it.
    const int colonne = q.columnCount();
    for (int i = 0; i < colonne; ++i)
        out.indice.insert(q.columnName(i).toLower(), i);
    while (q.next()) {
        QList<DbValue> riga;
        riga.reserve(colonne);
        for (int i = 0; i < colonne; ++i)
            riga.append(q.value(i));
        out.righe.append(std::move(riga));
    }
    if (!q.lastError().isEmpty()) {
        *errore = q.lastError();
        return std::nullopt;
    }
    return out;
}

// ---- cells -------------------------------------------------------------------

// A value in its general text form: a text as stored, a number or date as
// the regional settings write them, Null as nothing.
QString eplGenerale(const DbValue &v)
{
    if (v.isNull())
        return {};
    return v.isText() ? v.text() : NullInTesto(v);
}

// A cell of a line: a text, or an amount in "###,##0.00" (Null: empty).
struct EplCella {
    QString nome;
    DbValue valore;
    bool migliaia = false;
    std::optional<QString> costante; // the layout's own text, written as it stands
    bool attaccata = false;          // the next cell follows without separator
};

EplCella eplCella(const QString &nome, DbValue valore, bool migliaia)
{
    EplCella c;
    c.nome = nome;
    c.valore = std::move(valore);
    c.migliaia = migliaia;
    return c;
}
EplCella eplT(const QString &nome, const QString &testo) { return eplCella(nome, DbValue(testo), false); }
EplCella eplG(const EplRighe &rr, qsizetype i, const QString &nome) { return eplCella(nome, DbValue(eplGenerale(rr.v(i, nome))), false); }
EplCella eplM(const EplRighe &rr, qsizetype i, const QString &nome)
{
    const DbValue v = rr.v(i, nome);
    return eplCella(nome, v.isNull() ? DbValue() : DbValue(NullInValuta(v)), true);
}

// One text file of a layout: lines of cells joined by ";", through the
// record layer (one format per shape of line, made once).
class EplFile {
public:
    explicit EplFile(const QString &percorso) : m_file(percorso) {}

    void riga(const QList<EplCella> &celle, bool chiusa, const QString &etichetta = {})
    {
        // The shape of the line found by a hash of its cells and confirmed
        // cell by cell: no key text is made per line.
        size_t h = qHash(chiusa);
        for (const EplCella &c : celle)
            h = qHashMulti(h, c.nome, c.costante.has_value(), c.costante.value_or(QString()), c.migliaia, c.attaccata);
        const records::Formato *formato = nullptr;
        for (auto it = m_formati.constFind(h); it != m_formati.cend() && it.key() == h; ++it)
            if (it->chiusa == chiusa && eplStessaForma(it->celle, celle)) {
                formato = &it->formato;
                break;
            }
        if (!formato) {
            records::Formato f;
            f.nome = u"riga"_s;
            f.separatore = u';';
            f.sostituisci = true;
            for (qsizetype k = 0; k < celle.size(); ++k) {
                records::Campo c;
                c.nome = celle[k].nome.isEmpty() ? u"cella %1"_s.arg(k + 1) : celle[k].nome;
                c.tipo = celle[k].migliaia ? records::Tipo::Importo : records::Tipo::Testo;
                c.forma = celle[k].migliaia ? records::Forma::Migliaia : records::Forma::Libera;
                c.costante = celle[k].costante;
                c.chiusoDaSeparatore = !celle[k].attaccata && (chiusa || k + 1 < celle.size());
                f.campi.append(c);
            }
            formato = &m_formati.insert(h, Forma{celle, chiusa, f})->formato;
        }
        QList<DbValue> valori;
        valori.reserve(celle.size());
        for (const EplCella &c : celle)
            valori.append(c.valore);
        m_file.aggiungiInOrdine(*formato, valori, etichetta.isEmpty() ? u"intestazione"_s : etichetta);
    }
    // A line of the layout's own text.
    void testo(const QString &t) { riga({EplCella{{}, {}, false, t}}, false); }
    // The layout's text followed by a value in the same cell ("PL: 15").
    void testo(const QString &t, const DbValue &v, const QString &nome)
    {
        riga({EplCella{{}, {}, false, t, true}, EplCella{nome, DbValue(eplGenerale(v)), false, std::nullopt}}, false);
    }
    void vuota() { testo(QString()); }
    // The header names parted by "; ".
    void intestazione(const QStringList &nomi) { testo(nomi.join(u"; "_s)); }

    records::FileRecord &file() { return m_file; }

private:
    // One format per shape of line: the cells it was made for (their
    // values aside) and whether the line ends with a separator.
    struct Forma {
        QList<EplCella> celle;
        bool chiusa = false;
        records::Formato formato;
    };
    static bool eplStessaForma(const QList<EplCella> &a, const QList<EplCella> &b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype k = 0; k < a.size(); ++k)
            if (a[k].nome != b[k].nome || a[k].costante != b[k].costante || a[k].migliaia != b[k].migliaia
                || a[k].attaccata != b[k].attaccata)
                return false;
        return true;
    }
    records::FileRecord m_file;
    QMultiHash<size_t, Forma> m_formati;
};

QString eplEtichetta(const EplRighe &rr, qsizetype i)
{
    return u"Pezza %1 della dispo %2"_s.arg(eplGenerale(rr.v(i, u"Pezza"_s)), eplGenerale(rr.v(i, u"Dispo"_s)));
}

// ---- the text layouts -------------------------------------------------------------

void eplImpaginato(EplFile &f, const EplRighe &rr)
{
    f.vuota();
    f.testo(u"PL: "_s, DbValue(eplGenerale(rr.v(0, u"PL"_s)).trimmed()), u"PL"_s);
    f.vuota();
    f.vuota();
    QString articolo = u"INIZIO"_s, colore = u"INIZIO"_s;
    Amount mColore, pColore, mArticolo, pArticolo, mTotale, pTotale;
    auto totaleColore = [&] {
        QList<EplCella> c{eplT({}, u"TOTALE COLORE"_s), eplT({}, {}), eplT({}, {}), eplT({}, {})};
        c << eplCella(u"metri"_s, DbValue(mColore), true) << eplT({}, {}) << eplT({}, {}) << eplT({}, {})
          << eplCella(u"peso"_s, DbValue(pColore), true);
        f.riga(c, false);
    };
    auto totaleArticolo = [&] {
        QList<EplCella> c{eplT({}, {}), eplT({}, {}), eplT({}, {}), eplT({}, u"TOTALE ARTICOLO"_s)};
        c << eplCella(u"metri"_s, DbValue(mArticolo), true) << eplT({}, {}) << eplT({}, {}) << eplT({}, {})
          << eplCella(u"peso"_s, DbValue(pArticolo), true);
        f.riga(c, false);
    };
    for (qsizetype i = 0; i < rr.righe.size(); ++i) {
        const DbValue art = rr.v(i, u"ARTICOLO"_s);
        const DbValue col = rr.v(i, u"COLORE"_s);
        if (!art.isNull() && eplGenerale(art) != articolo) {
            if (articolo != u"INIZIO") {
                totaleColore();
                f.vuota();
                totaleArticolo();
                f.vuota();
            }
            mColore = pColore = mArticolo = pArticolo = Amount();
            colore = eplGenerale(col);
            articolo = eplGenerale(art);
            f.testo(u"ARTICOLO: "_s, DbValue(articolo), u"ARTICOLO"_s);
            f.testo(u"COLORE: "_s, DbValue(colore), u"COLORE"_s);
            f.testo(u";;;NUMERO MATRICOLA;LUNGHEZZA RISCONTRATA;NUANCE;ALT.TOT.;ALT.UT.;PESO;PESO MTL"_s);
        } else if (!col.isNull() && eplGenerale(col) != colore) {
            totaleColore();
            f.vuota();
            mColore = pColore = Amount();
            colore = eplGenerale(col);
            f.testo(u"COLORE:"_s, DbValue(colore), u"COLORE"_s);
        }
        f.riga({eplT({}, {}), eplT({}, {}), eplT({}, {}), eplG(rr, i, u"Pezza"_s), eplM(rr, i, u"MtRilevati"_s),
                eplG(rr, i, u"Bagno"_s), eplG(rr, i, u"AltTotRil"_s), eplG(rr, i, u"AltUtRil"_s),
                eplM(rr, i, u"Peso"_s), eplG(rr, i, u"PesoMTLRil"_s)},
               true, eplEtichetta(rr, i));
        // A missing length or weight adds nothing (the line stands).
        const Amount m = NullInValuta(rr.v(i, u"MtRilevati"_s));
        const Amount p = NullInValuta(rr.v(i, u"Peso"_s));
        mColore += m;
        mArticolo += m;
        mTotale += m;
        pColore += p;
        pArticolo += p;
        pTotale += p;
    }
    totaleColore();
    f.vuota();
    totaleArticolo();
    f.vuota();
    QList<EplCella> c{eplT({}, u"TOTALE"_s), eplT({}, {}), eplT({}, {}), eplT({}, {})};
    c << eplCella(u"metri"_s, DbValue(mTotale), true) << eplT({}, {}) << eplT({}, {}) << eplT({}, {})
      << eplCella(u"peso"_s, DbValue(pTotale), true);
    f.riga(c, false);
}

// The 22 piece cells from Dispo to Peso; yards for the four lengths when asked.
QList<EplCella> eplCellePezza(const EplRighe &rr, qsizetype i, bool yarde)
{
    auto lunghezza = [&](const QString &nome) {
        const DbValue v = rr.v(i, nome);
        if (!yarde || v.isNull())
            return eplG(rr, i, nome);
        return eplT(nome, MetriInYarde(v));
    };
    return {eplG(rr, i, u"Dispo"_s),      eplG(rr, i, u"Pezza"_s),      eplG(rr, i, u"Bagno"_s),
            eplG(rr, i, u"PzCli"_s),      eplG(rr, i, u"Scelta"_s),     lunghezza(u"MtDic"_s),
            lunghezza(u"MtRilevati"_s),   eplG(rr, i, u"DifP"_s),       eplG(rr, i, u"DifM"_s),
            eplG(rr, i, u"DifG"_s),       eplG(rr, i, u"DifC"_s),       eplG(rr, i, u"DifTot"_s),
            lunghezza(u"Bonifico"_s),     lunghezza(u"MtNetti"_s),      eplG(rr, i, u"AltTotDic"_s),
            eplG(rr, i, u"AltTotRil"_s),  eplG(rr, i, u"AltUtDic"_s),   eplG(rr, i, u"AltUtRil"_s),
            eplG(rr, i, u"PesoMTQDic"_s), eplG(rr, i, u"PesoMTQRil"_s), eplG(rr, i, u"PesoMTLRil"_s),
            eplG(rr, i, u"Peso"_s)};
}

const QStringList &eplNomiPezza()
{
    static const QStringList n{u"Dispo"_s,     u"Pezza"_s,      u"Bagno"_s,      u"Pezza Cli"_s,  u"Scelta"_s,
                               u"Mt Dic"_s,    u"Mt Rilevati"_s, u"P"_s,         u"M"_s,          u"G"_s,
                               u"C"_s,         u"NumDifTot"_s,  u"Bonifico"_s,   u"Mt Netti"_s,   u"Alt Tot Dic"_s,
                               u"AltTotRil"_s, u"AltUtDic"_s,   u"AltUtRil"_s,   u"PesoMTQDic"_s, u"PesoMTQRil"_s,
                               u"PesoMTLRil"_s, u"Peso"_s};
    return n;
}

void eplSemplice(EplFile &f, const EplRighe &rr, bool yarde)
{
    QStringList nomi{u"PL"_s, u"Cliente"_s};
    nomi << eplNomiPezza();
    if (yarde) {
        nomi[7] = u"Yds Dic"_s;
        nomi[8] = u"Yds Rilevate"_s;
        nomi[15] = u"yds Nette"_s;
    }
    f.intestazione(nomi);
    for (qsizetype i = 0; i < rr.righe.size(); ++i) {
        QList<EplCella> c{eplG(rr, i, u"PL"_s), eplG(rr, i, u"Cliente"_s)};
        c << eplCellePezza(rr, i, yarde);
        f.riga(c, false, eplEtichetta(rr, i));
    }
}

void eplIntestato(EplFile &f, const EplRighe &rr)
{
    f.testo(u"PL: "_s, rr.v(0, u"PL"_s), u"PL"_s);
    f.testo(u"Data: "_s, rr.v(0, u"DATAp"_s), u"DATAp"_s);
    f.testo(u"Cliente: "_s, rr.v(0, u"Cliente"_s), u"Cliente"_s);
    QString dispo;
    bool primo = true;
    auto etichette = [&f, &rr](qsizetype i, const QList<std::pair<QString, QString>> &coppie) {
        QList<EplCella> c;
        // Each label after six ";": the first value's own separator counts
        // as one of them.
        for (const auto &[etichetta, colonna] : coppie) {
            for (int k = c.isEmpty() ? 0 : 1; k < 6; ++k)
                c << eplT({}, {});
            c << eplT(colonna, etichetta + eplGenerale(rr.v(i, colonna)));
        }
        f.riga(c, false, eplEtichetta(rr, i));
    };
    for (qsizetype i = 0; i < rr.righe.size(); ++i) {
        const QString d = eplGenerale(rr.v(i, u"Dispo"_s)).trimmed();
        if (primo || d != dispo) {
            primo = false;
            f.vuota();
            f.vuota();
            dispo = d;
            f.vuota();
            etichette(i, {{u"Articolo:"_s, u"ARTICOLO"_s},
                          {u"Art.Cli.:"_s, u"KQ01_CLI_ARTIC"_s},
                          {u"Fornitore:"_s, u"KQ01_FORNITORE"_s}});
            etichette(i, {{u"Disegno:"_s, u"KQ01_DISEGNO"_s}, {u"Dis.Cli.:"_s, u"KQ01_DISCLI"_s}});
            etichette(i, {{u"Variante:"_s, u"COLORE"_s}, {u"Var.Cli.:"_s, u"KQ01_COLOCLI"_s}});
            etichette(i, {{u"Composizione:"_s, u"KQ01_COMPOSIZ"_s},
                          {u"Ordine:"_s, u"KQ01_ORDINE"_s},
                          {u"DDT Consegna:"_s, u"KQ01_BOLLAN"_s}});
            f.vuota();
            f.intestazione(eplNomiPezza());
        }
        f.riga(eplCellePezza(rr, i, false), false, eplEtichetta(rr, i));
    }
}

void eplCompleto(EplFile &f, const EplRighe &rr)
{
    f.vuota();
    f.testo(u"PL: "_s, rr.v(0, u"PL"_s), u"PL"_s);
    f.vuota();
    f.vuota();
    f.testo(u";PEZZA;PEZZA CLI;BAGNO;SCELTA;MT.DICHIARATI;MT.RILEVATI.;DIF.P;M;G;CONTINUI;NUM.DIF.TOT.;BONIFICO;"
            "MT.NETTI;ALT.TOT.DIC;ALT.TOT.RIL.;ALT.UT.DIC.;ALT.UT.RIL.;PESO MTQ DIC.;PESO MTQ RIL.;PESO MTL;PESO"_s);
    for (qsizetype i = 0; i < rr.righe.size(); ++i)
        f.riga({eplT({}, {}),                eplG(rr, i, u"Pezza"_s),     eplG(rr, i, u"PzCli"_s),
                eplG(rr, i, u"Bagno"_s),     eplG(rr, i, u"Scelta"_s),    eplM(rr, i, u"MtDic"_s),
                eplM(rr, i, u"MtRilevati"_s), eplG(rr, i, u"DifP"_s),     eplG(rr, i, u"DifM"_s),
                eplG(rr, i, u"DifG"_s),      eplG(rr, i, u"DifC"_s),      eplG(rr, i, u"DifTot"_s),
                eplM(rr, i, u"Bonifico"_s),  eplM(rr, i, u"MtNetti"_s),   eplG(rr, i, u"AltTotDic"_s),
                eplG(rr, i, u"AltTotRil"_s), eplG(rr, i, u"AltUtDic"_s),  eplG(rr, i, u"AltUtRil"_s),
                eplG(rr, i, u"PesoMTQDic"_s), eplG(rr, i, u"PesoMTQRil"_s), eplG(rr, i, u"PesoMTLRil"_s),
                eplM(rr, i, u"Peso"_s)},
               true, eplEtichetta(rr, i));
}

// ---- the workbook ------------------------------------------------------------------

// A value as stored: a text as text, a number as number, Null leaves the
// cell as the template has it.
void eplCellaLibro(workbook::Sheet &s, int riga, int colonna, const DbValue &v)
{
    if (v.isNull())
        return;
    if (v.isText())
        s.setText(riga, colonna, v.text());
    else
        s.setNumber(riga, colonna, NullInValuta(v).toDouble());
}

void eplNumeroLibro(workbook::Sheet &s, int riga, int colonna, const DbValue &v)
{
    if (!v.isNull())
        s.setNumber(riga, colonna, NullInValuta(v).toDouble());
}

// The piece code of column 5.
QString eplCodicePezza(const EplRighe &rr, qsizetype i, bool generale)
{
    if (generale)
        return (u"000000000000"_s + NullInTesto(rr.v(i, u"Pezza"_s)).trimmed()).right(9);
    const QString prog = NullInTesto(rr.v(i, u"Pezza"_s)).trimmed();
    return NullInTesto(rr.v(i, u"Dispo"_s)) + (prog.size() == 1 ? u"0"_s : QString()) + prog;
}

// The template read whole with its first sheet, before the user is asked
// where the copy goes: a missing or broken template ends the layout without
// a question. nullptr with `errore`.
std::unique_ptr<workbook::Workbook> eplModello(const QString &modello, QString *errore)
{
    QString e;
    auto libro = workbook::Workbook::open(modello, &e);
    if (!libro) {
        *errore = u"modello %1 non leggibile: %2"_s.arg(QDir::toNativeSeparators(modello), e);
        return nullptr;
    }
    if (!libro->sheet(0)) {
        *errore = u"il modello %1 non ha un primo foglio (%2)"_s.arg(QDir::toNativeSeparators(modello), libro->error());
        return nullptr;
    }
    return libro;
}

// Whether the chosen file is the template itself (by its real path: a link
// or another spelling of the same file counts too).
bool eplEIlModello(const QString &scelto, const QString &modello)
{
    const QFileInfo a(scelto), b(modello);
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

bool eplZorvane(const EplRighe &rr, const EplImpostazioni &imp, workbook::Workbook &libro, const QString &destinazione,
                QString *errore)
{
    QString e;
    workbook::Sheet *s = libro.sheet(0);
    for (qsizetype i = 0; i < rr.righe.size(); ++i) {
        const int r = int(i) + 2;
        s->setNumber(r, 1, NullInLong(rr.v(i, u"ORDINE"_s)));
        const QString colore = NullInTesto(rr.v(i, u"COLORE"_s));
        s->setNumber(r, 2, NullInLong(DbValue(imp.generale ? colore.left(3) : colore)));
        s->setNumber(r, 3, NullInLong(rr.v(i, u"altezza"_s)));
        eplCellaLibro(*s, r, 4, rr.v(i, u"Bagno"_s));
        s->setText(r, 5, eplCodicePezza(rr, i, imp.generale));
        eplNumeroLibro(*s, r, 6, rr.v(i, imp.generale ? u"MtNetti"_s : u"MtRilevati"_s));
        eplNumeroLibro(*s, r, 7, rr.v(i, u"MtRilevati"_s));
        const DbValue peso = rr.v(i, u"Peso"_s);
        eplNumeroLibro(*s, r, 8, peso);
        if (!peso.isNull())
            s->setNumber(r, 9, NullInValuta(peso).toDouble() + imp.tubo);
    }
    if (!libro.saveAs(destinazione, &e)) {
        *errore = e;
        return false;
    }
    return true;
}

// ---- the frame ------------------------------------------------------------------------

struct EplTracciato {
    const char *didascalia;
    const char *estensione;
    const char *filtro;
};

const EplTracciato kEplTracciati[kLayoutPL] = {
    {"xls impaginato", ".csv", "xls"},
    {"xls", ".csv", "xls"},
    {"xls intestato", ".csv", "xls"},
    {"xls completo", ".xls", "xls"},
    {"xls zor.", ".xlsx", "xlsx"},
    {"xls yds", ".csv", "xls"},
};

QString eplFiltro(LayoutPL l)
{
    return l == LayoutPL::Zorvane
               ? u"File excel (*.xlsx)|*.xlsx|File con Separatore di colonna (*.csv)|*.csv|Tutti i file (*.*)|*.*"_s
               : u"File excel (*.xls)|*.xls|File con Separatore di colonna (*.csv)|*.csv|Tutti i file (*.*)|*.*"_s;
}

QString eplCartella(const OpzioniEsportaPL &o)
{
    QString c = o.cartella.isEmpty() ? programFolder() + u"/export/"_s : o.cartella;
    if (!c.endsWith(u'/'))
        c += u'/';
    return c;
}

// One layout run; false when it failed (its message shown).
bool eplLayout(LayoutPL l, const RichiestaEsportazionePL &r, const EplImpostazioni &imp, const OpzioniEsportaPL &o)
{
    const QString nome = QString::fromLatin1(kEplTracciati[int(l)].didascalia);
    auto fallito = [&](const QString &passo, const QString &perche) {
        msgBox(u"Esportazione \"%1\" non riuscita (%2): %3"_s.arg(nome, passo, perche), Buttons::Ok, Icon::Critical);
        return false;
    };
    QString errore;
    const auto rr = eplLeggi(l, imp, r, &errore);
    if (!rr)
        return fallito(u"lettura delle pezze"_s, errore);
    // A list without pieces: nothing to write.
    if (rr->righe.isEmpty())
        return true;
    const QString modello = o.modello.isEmpty() ? programFolder() + u"/Template.xlsx"_s : o.modello;
    std::unique_ptr<workbook::Workbook> libro;
    if (l == LayoutPL::Zorvane) {
        libro = eplModello(modello, &errore);
        if (!libro)
            return fallito(u"cartella di lavoro"_s, errore);
    }
    const QString proposto = nomePropostoPL(l, NullInTesto(rr->v(0, u"PL"_s)), o);
    QDir().mkpath(eplCartella(o));
    const QString scelto = PromptService::current().saveFile(u"Esportazione XLS"_s, proposto, eplFiltro(l));
    if (scelto.isEmpty())
        return true; // cancelled: this layout is skipped
    if (l == LayoutPL::Zorvane) {
        // The copy never replaces the template it is made from.
        if (eplEIlModello(scelto, modello))
            return fallito(u"destinazione"_s,
                           u"il file scelto è il modello %1; scegliere un altro nome"_s.arg(QDir::toNativeSeparators(modello)));
        if (!eplZorvane(*rr, imp, *libro, scelto, &errore))
            return fallito(u"cartella di lavoro"_s, errore);
    } else {
        EplFile f(scelto);
        switch (l) {
        case LayoutPL::Impaginato: eplImpaginato(f, *rr); break;
        case LayoutPL::Semplice: eplSemplice(f, *rr, false); break;
        case LayoutPL::Intestato: eplIntestato(f, *rr); break;
        case LayoutPL::Completo: eplCompleto(f, *rr); break;
        case LayoutPL::Yarde: eplSemplice(f, *rr, true); break;
        case LayoutPL::Zorvane: break;
        }
        if (!f.file().salva())
            return fallito(u"scrittura di "_s + QDir::toNativeSeparators(scelto), f.file().errore());
        msgBox(u"Esportazione XLS completata"_s);
        if (!f.file().sostituzioni().isEmpty())
            msgBox(u"Valori cambiati nel file:\n"_s + f.file().sostituzioni().join(u'\n'), Buttons::Ok, Icon::Warning);
        return true;
    }
    msgBox(u"Esportazione XLS completata"_s);
    return true;
}

} // namespace

QString nomePropostoPL(LayoutPL l, const QString &numero, const OpzioniEsportaPL &o)
{
    QString n = numero.trimmed();
    if (!n.isEmpty() && o.nomeSicuro && !o.nomeSicuro(n))
        n.clear();
    return eplCartella(o) + u"PL-"_s + n + QString::fromLatin1(kEplTracciati[int(l)].estensione);
}

bool EsportaPL(const RichiestaEsportazionePL &r, const OpzioniEsportaPL &o)
{
    for (int i = 0; i < kLayoutPL; ++i) {
        const LayoutPL l = LayoutPL(i);
        if (!r.attivo(l))
            continue;
        // Read for each layout: a setting changed in between counts.
        if (!eplLayout(l, r, eplImpostazioni(), o))
            return false;
    }
    return true;
}

} // namespace tz::plexport
