#include "shipping/plexport/esportapl.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/records/records.h"
#include "platform/ui/prompt.h"
#include "platform/workbook/workbook.h"
#include "platform/regional.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tz::plexport {

using namespace Qt::StringLiterals;

namespace {

// ---- rows -------------------------------------------------------------------

// The catalogue of the columns a layout may read, in the order the query
// selects them.
enum class EplCol {
    PL,
    ARTICOLO,
    COLORE,
    Cliente,
    Dispo,
    Pezza,
    Bagno,
    PzCli,
    Scelta,
    MtDic,
    MtRilevati,
    DifP,
    DifM,
    DifG,
    DifC,
    DifTot,
    Bonifico,
    MtNetti,
    AltTotDic,
    AltTotRil,
    AltUtDic,
    AltUtRil,
    PesoMTQDic,
    PesoMTQRil,
    PesoMTLRil,
    Peso,
    DATAp,
    Disegno,
    Composiz,
    CliArtic,
    DisCli,
    ColoCli,
    OrdineScheda,
    Fornitore,
    BollaN,
    ORDINE,
    Scheda,
    altezza,
};
inline constexpr int kEplColonne = int(EplCol::altezza) + 1;

// Each column's name (the one messages give its cells) and its expression;
// "%1" is the colour's column, "%2" the piece's.
struct EplColonna {
    const char16_t *nome;
    const char16_t *espressione;
};

const EplColonna kEplCatalogo[kEplColonne] = {
    {u"PL", u"KQ04_NUMERO"},
    {u"ARTICOLO", u"KQ01_ARTICOLO"},
    {u"COLORE", u"%1"},
    {u"Cliente", u"KQ01_CODDES"},
    {u"Dispo", u"KQ02_COD_NUMERO_KQ01"},
    {u"Pezza", u"%2"},
    {u"Bagno", u"KQ02_BAGNO"},
    {u"PzCli", u"KQ02_NUMPEZCLI"},
    {u"Scelta", u"KQ02_SCELTA"},
    {u"MtDic", u"KQ02_MT_DICHIAR"},
    {u"MtRilevati", u"KQ02_MT_LORDI"},
    {u"DifP", u"KQ02_NUMDIFP"},
    {u"DifM", u"KQ02_NUMDIFM"},
    {u"DifG", u"KQ02_NUMDIFG"},
    {u"DifC", u"KQ02_NUMDIFS"},
    {u"DifTot", u"KQ02_NUMDIFP + KQ02_NUMDIFM + KQ02_NUMDIFG + KQ02_NUMDIFS"},
    {u"Bonifico", u"KQ02_BONIFICO"},
    {u"MtNetti", u"KQ02_MT_LORDI - KQ02_BONIFICO"},
    {u"AltTotDic", u"KQ02_ALTTOTDIC"},
    {u"AltTotRil", u"KQ02_ALTTOTRIL"},
    {u"AltUtDic", u"KQ02_ALTEZZADIC"},
    {u"AltUtRil", u"KQ02_ALTEZZA_P"},
    {u"PesoMTQDic", u"KQ01_PESOMTQ"},
    {u"PesoMTQRil", u"KQ02_PESOMTQ"},
    {u"PesoMTLRil", u"KQ02_PESOMTL"},
    {u"Peso", u"KQ02_PESO_NETTO"},
    {u"DATAp", u"KQ04_DATA"},
    {u"KQ01_DISEGNO", u"KQ01_DISEGNO"},
    {u"KQ01_COMPOSIZ", u"KQ01_COMPOSIZ"},
    {u"KQ01_CLI_ARTIC", u"KQ01_CLI_ARTIC"},
    {u"KQ01_DISCLI", u"KQ01_DISCLI"},
    {u"KQ01_COLOCLI", u"KQ01_COLOCLI"},
    {u"KQ01_ORDINE", u"KQ01_ORDINE"},
    {u"KQ01_FORNITORE", u"KQ01_FORNITORE"},
    {u"KQ01_BOLLAN", u"KQ01_BOLLAN"},
    {u"ORDINE", u"KQ01_ORDINE"},
    // The work order as its own row stores it: never written, it tells a
    // code kept under both spellings (two work orders) apart.
    {u"Scheda", u"KQ01_COD_NUMERO_KQ02"},
    {u"altezza", u"KQ02_ALTEZZA_P"},
};

// A column's name as its cells carry it (the texts stay in the catalogue:
// no copy is made per cell).
const QString &eplNome(EplCol c)
{
    static const std::array<QString, kEplColonne> nomi = [] {
        std::array<QString, kEplColonne> n;
        for (int i = 0; i < kEplColonne; ++i) {
            const char16_t *t = kEplCatalogo[i].nome;
            n[i] = QString::fromRawData(reinterpret_cast<const QChar *>(t),
                                        qsizetype(std::char_traits<char16_t>::length(t)));
        }
        return n;
    }();
    return nomi[int(c)];
}

// The columns one layout reads (each one read is fetched for every piece:
// the query selects these and no other).
using EplInsieme = std::bitset<kEplColonne>;

EplInsieme eplInsieme(std::initializer_list<EplCol> colonne)
{
    EplInsieme s;
    for (EplCol c : colonne)
        s.set(size_t(c));
    return s;
}

// The 22 piece cells of eplCellePezza.
EplInsieme eplColonnePezza()
{
    using enum EplCol;
    return eplInsieme({Dispo, Pezza, Bagno, PzCli, Scelta, MtDic, MtRilevati, DifP, DifM, DifG, DifC, DifTot, Bonifico,
                       MtNetti, AltTotDic, AltTotRil, AltUtDic, AltUtRil, PesoMTQDic, PesoMTQRil, PesoMTLRil, Peso});
}

EplInsieme eplColonne(LayoutPL l)
{
    using enum EplCol;
    // Every layout: the list number names the file, the piece and its work
    // order name a refused line.
    EplInsieme s = eplInsieme({PL, Dispo, Pezza});
    switch (l) {
    case LayoutPL::Impaginato:
        s |= eplInsieme({ARTICOLO, COLORE, MtRilevati, Bagno, AltTotRil, AltUtRil, Peso, PesoMTLRil});
        break;
    case LayoutPL::Semplice:
    case LayoutPL::Yarde:
        s |= eplColonnePezza() | eplInsieme({Cliente});
        break;
    case LayoutPL::Intestato:
        s |= eplColonnePezza()
             | eplInsieme({DATAp, Cliente, ARTICOLO, CliArtic, Fornitore, Disegno, DisCli, COLORE, ColoCli, Composiz,
                           OrdineScheda, BollaN, Scheda});
        break;
    case LayoutPL::Completo:
        s |= eplColonnePezza();
        break;
    case LayoutPL::Zorvane:
        s |= eplInsieme({ORDINE, COLORE, altezza, Bagno, MtNetti, MtRilevati, Peso});
        break;
    }
    return s;
}

// The rows of one layout's query, the values of a row side by side, each
// column at the place the query selected it.
struct EplRighe {
    std::array<int, kEplColonne> posto; // -1: not selected for this layout
    int colonne = 0;
    std::vector<DbValue> valori;

    qsizetype size() const { return colonne ? qsizetype(valori.size()) / colonne : 0; }
    bool isEmpty() const { return valori.empty(); }
    const DbValue &v(qsizetype r, EplCol c) const
    {
        static const DbValue nullo;
        const int p = posto[int(c)];
        // A layout reads only the columns eplColonne() gives it.
        Q_ASSERT(p >= 0);
        return p < 0 ? nullo : valori[size_t(r * colonne + p)];
    }
};

struct EplImpostazioni {
    bool generale = false;  // [Zerirad] IdPezza "generale"
    bool soloLista = false; // [PL] XLS "WJ"
    // [Zerirad] PesoTubo 0.3, else 0.4; an amount, added to the weight as
    // one (a binary sum would store 12.700000000000001 for 12,3 + 0,4).
    Amount tubo = Amount::fromRaw(4000); // 0.4 in ten-thousandths
};

// nullopt, with `errore`, when zerirad.ini cannot be read: its settings
// are not those of a workplace without them (the order selection in place
// of "WJ" would send pieces that are on no list).
std::optional<EplImpostazioni> eplImpostazioni(QString *errore)
{
    const QString ini = pathZeriradIni();
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(ini, &illeggibile);
    if (illeggibile) {
        *errore = u"impossibile leggere "_s + QDir::toNativeSeparators(ini);
        return std::nullopt;
    }
    EplImpostazioni i;
    i.generale = zerirad.value(u"Zerirad"_s, u"IdPezza"_s) == u"generale";
    i.soloLista = zerirad.value(u"PL"_s, u"XLS"_s) == u"WJ";
    // Written "0,3" or "0.3", as the delivery note reads the setting.
    i.tubo = regional::readTypedAmount(zerirad.value(u"Zerirad"_s, u"PesoTubo"_s)) == Amount::fromDecimalString(u"0.3")
                 ? Amount::fromRaw(3000)
                 : Amount::fromRaw(4000);
    return i;
}

// The one query of every layout: the catalogue's columns the layout reads,
// under their names. The accounting package's customer tables add no
// column and are not joined. The list id is a bound parameter; pieces
// without a list sort after those with list 0 on every engine.
QString eplSql(LayoutPL l, const EplImpostazioni &imp, const EplInsieme &colonne)
{
    const bool propria = imp.soloLista || l == LayoutPL::Completo || l == LayoutPL::Zorvane;
    const QString pezza = imp.generale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s;
    const QString colore = (l == LayoutPL::Zorvane && !imp.generale) ? u"KQ01_COLOCLI"_s : u"KQ01_COLORE"_s;
    QString sql = u"SELECT "_s;
    bool primo = true;
    for (int c = 0; c < kEplColonne; ++c) {
        if (!colonne.test(size_t(c)))
            continue;
        if (!primo)
            sql += u", "_s;
        primo = false;
        const QString nome = eplNome(EplCol(c));
        const QString espressione = QString::fromUtf16(kEplCatalogo[c].espressione);
        sql += espressione == u"%1" ? colore : espressione == u"%2" ? pezza : espressione;
        if (nome != espressione)
            sql += u" AS "_s + nome;
    }
    // A piece and its work order may keep the code in its two spellings (the
    // blank an importer leaves after it on one of them only): the piece is
    // exported all the same. But a code kept under both spellings is two
    // work orders, and each piece goes once, under the one its code names.
    sql += u" FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "_s
           + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
           + u" LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "_s;
    if (propria)
        sql += u"WHERE KQ02_NUM_PACKL_KQ04 = ? "_s;
    else
        // The list's work orders in both spellings of their code: a free
        // piece may carry the one blank the list's pieces lack, or the
        // other way round. The codes are the work orders' own, as the
        // list's pieces join them: of a code kept under both spellings
        // (two work orders) the twin's free pieces are not the list's.
        sql += u"WHERE KQ02_COD_NUMERO_KQ01 IN ("_s
               + grafieDellaRigaDa(u"KQ01_COD_NUMERO_KQ02"_s,
                                   u"FROM KQ01_SCHEDE JOIN KQ02_PEZZE ON "_s
                                       + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                                       + u" WHERE KQ02_NUM_PACKL_KQ04 = ?"_s,
                                   u"KQ01_SCHEDE"_s, u"KQ01_COD_NUMERO_KQ02"_s)
               + u") AND (KQ02_NUM_PACKL_KQ04 IS NULL OR KQ02_NUM_PACKL_KQ04 = 0 OR KQ02_NUM_PACKL_KQ04 = ?) "_s;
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
        p << DbValue(r.idLista);
    const EplInsieme colonne = eplColonne(l);
    EplRighe out;
    out.posto.fill(-1);
    for (int c = 0; c < kEplColonne; ++c)
        if (colonne.test(size_t(c)))
            out.posto[c] = out.colonne++;
    Query q(r.conn());
    if (!q.exec(eplSql(l, imp, colonne), p)) {
        *errore = q.lastError();
        return std::nullopt;
    }
    while (q.next())
        for (int i = 0; i < out.colonne; ++i)
            out.valori.push_back(q.value(i));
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
    return testoComeSalvato(v);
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
// The layout's own words in a cell of their own ("TOTALE COLORE"): written
// as they stand, like a header.
EplCella eplK(const QString &testo) { return EplCella{{}, {}, false, testo}; }
// The layout's label that opens a cell, its value following in that cell
// ("Articolo:RASO").
EplCella eplEtichettaDi(const QString &testo) { return EplCella{{}, {}, false, testo, true}; }
EplCella eplG(const EplRighe &rr, qsizetype i, EplCol c) { return eplCella(eplNome(c), DbValue(eplGenerale(rr.v(i, c))), false); }
EplCella eplM(const EplRighe &rr, qsizetype i, EplCol c)
{
    const DbValue &v = rr.v(i, c);
    return eplCella(eplNome(c), v.isNull() ? DbValue() : DbValue(NullInValuta(v)), true);
}

// One text file of a layout: lines of cells joined by ";", through the
// record layer (one format per shape of line, made once).
class EplFile {
public:
    explicit EplFile(const QString &percorso) : m_file(percorso) {}

    void riga(const QList<EplCella> &celle, bool chiusa, const QString &etichetta = {})
    {
        // The lines of a layout mostly repeat the shape of the one before:
        // that shape is tried first; any other is found by a hash of its
        // cells and confirmed cell by cell (no key text is made per line).
        const Forma *forma = m_ultima && m_ultima->chiusa == chiusa && eplStessaForma(m_ultima->celle, celle)
                                 ? m_ultima
                                 : nullptr;
        if (!forma) {
            size_t h = qHash(chiusa);
            for (const EplCella &c : celle)
                h = qHashMulti(h, c.nome, c.costante.has_value(), c.costante.value_or(QString()), c.migliaia,
                               c.attaccata);
            for (auto it = m_formati.constFind(h); it != m_formati.cend() && it.key() == h; ++it)
                if ((*it)->chiusa == chiusa && eplStessaForma((*it)->celle, celle)) {
                    forma = *it;
                    break;
                }
            if (!forma)
                forma = m_formati.insert(h, nuovaForma(celle, chiusa)).value();
            m_ultima = forma;
        }
        // One list of values for every line (its room kept between lines).
        m_valori.clear();
        for (const EplCella &c : celle)
            m_valori.append(c.valore);
        m_file.aggiungiInOrdine(forma->formato, m_valori, etichetta.isEmpty() ? u"intestazione"_s : etichetta);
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
    const Forma *nuovaForma(const QList<EplCella> &celle, bool chiusa)
    {
        records::Formato f;
        f.nome = u"riga"_s;
        f.separatore = u';';
        f.sostituisci = true;
        f.perFoglio = true;
        f.virgolette = true;
        for (qsizetype k = 0; k < celle.size(); ++k) {
            records::Campo c;
            c.nome = celle[k].nome.isEmpty() ? u"cella %1"_s.arg(k + 1) : celle[k].nome;
            c.tipo = celle[k].migliaia ? records::Tipo::Importo : records::Tipo::Testo;
            c.forma = celle[k].migliaia ? records::Forma::Migliaia : records::Forma::Libera;
            c.costante = celle[k].costante;
            c.chiusoDaSeparatore = !celle[k].attaccata && (chiusa || k + 1 < celle.size());
            f.campi.append(c);
        }
        m_forme.push_back(std::make_unique<Forma>(Forma{celle, chiusa, f}));
        return m_forme.back().get();
    }
    records::FileRecord m_file;
    // The shapes met, each made once (they stay where they were made).
    std::vector<std::unique_ptr<Forma>> m_forme;
    QMultiHash<size_t, const Forma *> m_formati;
    const Forma *m_ultima = nullptr;
    QList<DbValue> m_valori;
};

QString eplEtichetta(const EplRighe &rr, qsizetype i)
{
    return u"Pezza "_s + eplGenerale(rr.v(i, EplCol::Pezza)) + u" della dispo "_s + eplGenerale(rr.v(i, EplCol::Dispo));
}

// ---- the text layouts -------------------------------------------------------------

void eplImpaginato(EplFile &f, const EplRighe &rr)
{
    f.vuota();
    f.testo(u"PL: "_s, rr.v(0, EplCol::PL), u"PL"_s);
    f.vuota();
    f.vuota();
    QString articolo = u"INIZIO"_s, colore = u"INIZIO"_s;
    Amount mColore, pColore, mArticolo, pArticolo, mTotale, pTotale;
    auto totaleColore = [&] {
        QList<EplCella> c{eplK(u"TOTALE COLORE"_s), eplT({}, {}), eplT({}, {}), eplT({}, {})};
        c << eplCella(u"metri"_s, DbValue(mColore), true) << eplT({}, {}) << eplT({}, {}) << eplT({}, {})
          << eplCella(u"peso"_s, DbValue(pColore), true);
        f.riga(c, false);
    };
    auto totaleArticolo = [&] {
        QList<EplCella> c{eplT({}, {}), eplT({}, {}), eplT({}, {}), eplK(u"TOTALE ARTICOLO"_s)};
        c << eplCella(u"metri"_s, DbValue(mArticolo), true) << eplT({}, {}) << eplT({}, {}) << eplT({}, {})
          << eplCella(u"peso"_s, DbValue(pArticolo), true);
        f.riga(c, false);
    };
    for (qsizetype i = 0; i < rr.size(); ++i) {
        const DbValue art = rr.v(i, EplCol::ARTICOLO);
        const DbValue col = rr.v(i, EplCol::COLORE);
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
        f.riga({eplT({}, {}), eplT({}, {}), eplT({}, {}), eplG(rr, i, EplCol::Pezza), eplM(rr, i, EplCol::MtRilevati),
                eplG(rr, i, EplCol::Bagno), eplG(rr, i, EplCol::AltTotRil), eplG(rr, i, EplCol::AltUtRil),
                eplM(rr, i, EplCol::Peso), eplG(rr, i, EplCol::PesoMTLRil)},
               true, eplEtichetta(rr, i));
        // A missing length or weight adds nothing (the line stands).
        const Amount m = NullInValuta(rr.v(i, EplCol::MtRilevati));
        const Amount p = NullInValuta(rr.v(i, EplCol::Peso));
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
    QList<EplCella> c{eplK(u"TOTALE"_s), eplT({}, {}), eplT({}, {}), eplT({}, {})};
    c << eplCella(u"metri"_s, DbValue(mTotale), true) << eplT({}, {}) << eplT({}, {}) << eplT({}, {})
      << eplCella(u"peso"_s, DbValue(pTotale), true);
    f.riga(c, false);
}

// The 22 piece cells from Dispo to Peso after `c`; yards for the four
// lengths when asked.
void eplCellePezza(QList<EplCella> &c, const EplRighe &rr, qsizetype i, bool yarde)
{
    using enum EplCol;
    auto lunghezza = [&](EplCol col) {
        const DbValue &v = rr.v(i, col);
        if (!yarde || v.isNull())
            return eplG(rr, i, col);
        return eplT(eplNome(col), MetriInYarde(v));
    };
    c << eplG(rr, i, Dispo) << eplG(rr, i, Pezza) << eplG(rr, i, Bagno) << eplG(rr, i, PzCli) << eplG(rr, i, Scelta)
      << lunghezza(MtDic) << lunghezza(MtRilevati) << eplG(rr, i, DifP) << eplG(rr, i, DifM) << eplG(rr, i, DifG)
      << eplG(rr, i, DifC) << eplG(rr, i, DifTot) << lunghezza(Bonifico) << lunghezza(MtNetti)
      << eplG(rr, i, AltTotDic) << eplG(rr, i, AltTotRil) << eplG(rr, i, AltUtDic) << eplG(rr, i, AltUtRil)
      << eplG(rr, i, PesoMTQDic) << eplG(rr, i, PesoMTQRil) << eplG(rr, i, PesoMTLRil) << eplG(rr, i, Peso);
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
    QList<EplCella> c;
    for (qsizetype i = 0; i < rr.size(); ++i) {
        c.clear();
        c << eplG(rr, i, EplCol::PL) << eplG(rr, i, EplCol::Cliente);
        eplCellePezza(c, rr, i, yarde);
        f.riga(c, false, eplEtichetta(rr, i));
    }
}

void eplIntestato(EplFile &f, const EplRighe &rr)
{
    f.testo(u"PL: "_s, rr.v(0, EplCol::PL), u"PL"_s);
    f.testo(u"Data: "_s, rr.v(0, EplCol::DATAp), u"DATAp"_s);
    f.testo(u"Cliente: "_s, rr.v(0, EplCol::Cliente), u"Cliente"_s);
    QString dispo;
    bool primo = true;
    auto etichette = [&f, &rr](qsizetype i, const QList<std::pair<QString, EplCol>> &coppie) {
        QList<EplCella> c;
        // Each label after six ";": the first value's own separator counts
        // as one of them.
        for (const auto &[etichetta, colonna] : coppie) {
            for (int k = c.isEmpty() ? 0 : 1; k < 6; ++k)
                c << eplT({}, {});
            c << eplEtichettaDi(etichetta) << eplG(rr, i, colonna);
        }
        f.riga(c, false, eplEtichetta(rr, i));
    };
    for (qsizetype i = 0; i < rr.size(); ++i) {
        // The work order the piece joins, as its row stores it: a piece that
        // carries the code in small letters (or with a blank after it) is of
        // the same work order; of a code kept under both spellings each work
        // order has its block, headed by its own data.
        const QString d = eplGenerale(rr.v(i, EplCol::Scheda));
        if (primo || d.compare(dispo, Qt::CaseInsensitive) != 0) {
            primo = false;
            f.vuota();
            f.vuota();
            dispo = d;
            f.vuota();
            using enum EplCol;
            etichette(i, {{u"Articolo:"_s, ARTICOLO}, {u"Art.Cli.:"_s, CliArtic}, {u"Fornitore:"_s, Fornitore}});
            etichette(i, {{u"Disegno:"_s, Disegno}, {u"Dis.Cli.:"_s, DisCli}});
            etichette(i, {{u"Variante:"_s, COLORE}, {u"Var.Cli.:"_s, ColoCli}});
            etichette(i, {{u"Composizione:"_s, Composiz}, {u"Ordine:"_s, OrdineScheda}, {u"DDT Consegna:"_s, BollaN}});
            f.vuota();
            f.intestazione(eplNomiPezza());
        }
        QList<EplCella> c;
        eplCellePezza(c, rr, i, false);
        f.riga(c, false, eplEtichetta(rr, i));
    }
}

void eplCompleto(EplFile &f, const EplRighe &rr)
{
    f.vuota();
    f.testo(u"PL: "_s, rr.v(0, EplCol::PL), u"PL"_s);
    f.vuota();
    f.vuota();
    f.testo(u";PEZZA;PEZZA CLI;BAGNO;SCELTA;MT.DICHIARATI;MT.RILEVATI.;DIF.P;M;G;CONTINUI;NUM.DIF.TOT.;BONIFICO;"
            "MT.NETTI;ALT.TOT.DIC;ALT.TOT.RIL.;ALT.UT.DIC.;ALT.UT.RIL.;PESO MTQ DIC.;PESO MTQ RIL.;PESO MTL;PESO"_s);
    for (qsizetype i = 0; i < rr.size(); ++i)
        f.riga({eplT({}, {}),                eplG(rr, i, EplCol::Pezza),     eplG(rr, i, EplCol::PzCli),
                eplG(rr, i, EplCol::Bagno),     eplG(rr, i, EplCol::Scelta),    eplM(rr, i, EplCol::MtDic),
                eplM(rr, i, EplCol::MtRilevati), eplG(rr, i, EplCol::DifP),     eplG(rr, i, EplCol::DifM),
                eplG(rr, i, EplCol::DifG),      eplG(rr, i, EplCol::DifC),      eplG(rr, i, EplCol::DifTot),
                eplM(rr, i, EplCol::Bonifico),  eplM(rr, i, EplCol::MtNetti),   eplG(rr, i, EplCol::AltTotDic),
                eplG(rr, i, EplCol::AltTotRil), eplG(rr, i, EplCol::AltUtDic),  eplG(rr, i, EplCol::AltUtRil),
                eplG(rr, i, EplCol::PesoMTQDic), eplG(rr, i, EplCol::PesoMTQRil), eplG(rr, i, EplCol::PesoMTLRil),
                eplM(rr, i, EplCol::Peso)},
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
        return (u"000000000000"_s + NullInTesto(rr.v(i, EplCol::Pezza)).trimmed()).right(9);
    const QString prog = NullInTesto(rr.v(i, EplCol::Pezza)).trimmed();
    return NullInTesto(rr.v(i, EplCol::Dispo)) + (prog.size() == 1 ? u"0"_s : QString()) + prog;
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
    for (qsizetype i = 0; i < rr.size(); ++i) {
        const int r = int(i) + 2;
        s->setNumber(r, 1, NullInLong(rr.v(i, EplCol::ORDINE)));
        const QString colore = NullInTesto(rr.v(i, EplCol::COLORE));
        s->setNumber(r, 2, NullInLong(DbValue(imp.generale ? colore.left(3) : colore)));
        s->setNumber(r, 3, NullInLong(rr.v(i, EplCol::altezza)));
        eplCellaLibro(*s, r, 4, rr.v(i, EplCol::Bagno));
        s->setText(r, 5, eplCodicePezza(rr, i, imp.generale));
        eplNumeroLibro(*s, r, 6, rr.v(i, imp.generale ? EplCol::MtNetti : EplCol::MtRilevati));
        eplNumeroLibro(*s, r, 7, rr.v(i, EplCol::MtRilevati));
        const DbValue peso = rr.v(i, EplCol::Peso);
        eplNumeroLibro(*s, r, 8, peso);
        if (!peso.isNull())
            s->setNumber(r, 9, (NullInValuta(peso) + imp.tubo).toDouble());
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

// One layout run; false when it failed (its message shown, or handed to
// the request's `fallita`).
bool eplLayout(LayoutPL l, const RichiestaEsportazionePL &r, const OpzioniEsportaPL &o)
{
    const QString nome = QString::fromLatin1(kEplTracciati[int(l)].didascalia);
    auto fallito = [&](const QString &passo, const QString &perche) {
        const QString testo = u"Esportazione \"%1\" non riuscita (%2): %3"_s.arg(nome, passo, perche);
        if (r.fallita)
            r.fallita(testo);
        else
            msgBox(testo, Buttons::Ok, Icon::Critical);
        return false;
    };
    QString errore;
    // Read for each layout: a setting changed in between counts.
    const std::optional<EplImpostazioni> letto = eplImpostazioni(&errore);
    if (!letto)
        return fallito(u"impostazioni"_s, errore);
    const EplImpostazioni &imp = *letto;
    const auto rr = eplLeggi(l, imp, r, &errore);
    if (!rr)
        return fallito(u"lettura delle pezze"_s, errore);
    // A list without pieces: the plain and yards files are their header,
    // the workbook the template's copy with no row; the layouts that open
    // with the list's number or group its pieces have nothing to stand on
    // and write nothing.
    if (rr->isEmpty() && l != LayoutPL::Semplice && l != LayoutPL::Yarde && l != LayoutPL::Zorvane)
        return true;
    const QString modello = o.modello.isEmpty() ? programFolder() + u"/Template.xlsx"_s : o.modello;
    std::unique_ptr<workbook::Workbook> libro;
    if (l == LayoutPL::Zorvane) {
        libro = eplModello(modello, &errore);
        if (!libro)
            return fallito(u"cartella di lavoro"_s, errore);
    }
    const QString proposto = nomePropostoPL(l, rr->isEmpty() ? QString() : NullInTesto(rr->v(0, EplCol::PL)), o);
    QDir().mkpath(eplCartella(o));
    const QString scelto = PromptService::current().saveFile(QString(), proposto, eplFiltro(l));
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
        if (!eplLayout(l, r, o))
            return false;
    }
    return true;
}

} // namespace tz::plexport
