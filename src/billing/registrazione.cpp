#include "billing/registrazione.h"

#include "billing/brogliaccio.h"
#include "billing/ultimafattura.h"
#include "billing/forzatura.h"
#include "billing/righefattura.h"
#include "billing/wizardfattura.h"
#include "core/clifor.h"
#include "core/convert.h"
#include "core/globals.h"
#include "core/parametri.h"
#include "core/sqlzt.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"

#include <QProcess>
#include <QSet>
#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <tuple>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The pieces with their work order and packing list, as the selection
// condition (unqualified KQ01/KQ02/KQ04 columns) expects them.
const QString kRegFromPezze = u" FROM (KQ02_PEZZE INNER JOIN KQ01_SCHEDE ON "_s
                              + stessoCodiceSalvato(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                              + u")"
                                " LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04"_s;

// Wizard pieces are named in statements of at most this many.
constexpr int kRegPezzePerComando = 200;

// The whole number a text begins with (leading blanks skipped, an optional
// sign); 0 when it begins with none; nullopt when it does not fit 32 bits.
std::optional<int32_t> regVal(const QString &testo)
{
    static const QRegularExpression re(u"^ *([-+]?)0*(\\d*)"_s);
    const QRegularExpressionMatch m = re.match(testo);
    const QString cifre = m.captured(2);
    if (cifre.isEmpty())
        return 0;
    if (cifre.size() > 10)
        return std::nullopt;
    const long long v = (m.captured(1) == u"-" ? -1 : 1) * cifre.toLongLong();
    if (v > INT32_MAX || v < INT32_MIN)
        return std::nullopt;
    return int32_t(v);
}

// A code of the form: a whole number from 0 (or 1) to the 32-bit maximum.
QString regCodice(const QString &testo, const QString &nome, int32_t minimo, int32_t &out)
{
    const std::optional<int32_t> v = regVal(testo);
    if (!v || *v < minimo)
        return u"%1 non valido: \"%2\" (ammesso un numero da %3 a %4)."_s.arg(nome, trimBlanks(testo))
            .arg(minimo)
            .arg(INT32_MAX);
    out = *v;
    return {};
}

QDate regData(const QString &testo)
{
    const QString t = trimBlanks(testo);
    for (const QString &f : {u"dd/MM/yyyy"_s, u"d/M/yyyy"_s}) {
        const QDate d = QDate::fromString(t, f);
        if (d.isValid())
            return d;
    }
    return {};
}

// One invoice of the list, with what its header needs.
struct RegBlocco {
    int riga = 0;             // the head row
    int32_t cliente = 0;
    QList<int32_t> clientiDispo; // customers of its work-order rows ("Medesimo" blocks)
    int giacenze = 0;
    bool prove = false;
    // Pieces packed and, of them, on large tubes: the ordinary packaging
    // row bills the difference, the large-tube row the second.
    Amount imballi, tubi;
    QString codIva, commento, codPagamento;
    Amount fattore = Amount(1);
};

struct RegPezzo {
    QString dispo;
    int32_t prog = 0;
    QString metri; // as the wizard showed them (field 11), blank when not shown
    // Its delivery as the wizard showed it (field 23: "DDT n. ..." or "in
    // giacenza"), blank when not shown.
    QString consegna;
    // The price its group bills (field 12 of the group total after it), when
    // its own row showed one; blank otherwise.
    QString prezzo;
    // Its global number and save count as the wizard read them (0, none:
    // not known).
    int64_t numero = 0;
    std::optional<int64_t> versione;
    bool operator==(const RegPezzo &o) const { return dispo == o.dispo && prog == o.prog; }
    QString nome() const { return dispo + u"/"_s + QString::number(prog); }
    // The same piece: at the same key, and of the same global number when
    // both know it (a work order kept under both spellings of its code may
    // hold two pieces at one progressive).
    bool stessaPezza(const RegPezzo &o) const
    {
        return *this == o && (numero <= 0 || o.numero <= 0 || numero == o.numero);
    }
};

// Everything read and decided before the transaction.
struct RegPiano {
    bool open = true;
    bool wizard = false;
    int32_t entita = 0, sezione = 0, mastro = 0, conto = 0, numero = 0, sezioneSelezione = 0;
    int32_t centro = 0, contoCentro = 0, sottocCentro = 0;
    QDate data;
    QList<RegBlocco> blocchi;
    QList<RegPezzo> pezzi;    // a wizard's pieces
    // A preview's work orders with the price each row showed (field 12),
    // the price its invoice rows bill.
    QList<std::pair<QString, QString>> prezziDispo;
};

struct RegRifiuto {
    QString testo;
    QString titolo;
};

Params regAnno(QDate d)
{
    return {DbValue(QDate(d.year(), 1, 1)), DbValue(QDate(d.year() + 1, 1, 1))};
}

// The pieces named by a wizard, `da` to `a`, as one condition. `chiavi`
// gives, by place in `pezzi`, the code as the piece read stores it: that
// piece alone is named then, not a twin under the other spelling at its
// progressive.
CondizioneSql regCondizionePezzi(const QList<RegPezzo> &pezzi, qsizetype da, qsizetype a,
                                 const QHash<qsizetype, QString> &chiavi = {})
{
    CondizioneSql c;
    QStringList parti;
    for (qsizetype i = da; i < a; ++i) {
        const auto chiave = chiavi.constFind(i);
        if (chiave != chiavi.constEnd()) {
            parti << u"(KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?)"_s;
            c.params << *chiave << DbValue(Amount(pezzi[i].prog));
            continue;
        }
        // The work order as named and with the one blank after it an
        // importer leaves on its pieces: values of the indexed column.
        parti << u"(KQ02_COD_NUMERO_KQ01 IN (?, ?) AND KQ02_COD_PROG = ?)"_s;
        c.params << pezzi[i].dispo << pezzi[i].dispo + u' ' << DbValue(Amount(pezzi[i].prog));
    }
    c.sql = parti.join(u" OR "_s);
    return c;
}

std::optional<RegRifiuto> regLeggiLista(const ParametriFattura &p, const LstDispo &lista, RegPiano &piano)
{
    bool fine = false;
    RegBlocco *blocco = nullptr;
    // A wizard's pieces whose group total has not come yet.
    QList<qsizetype> delGruppo;
    for (int i = 0; i < lista.size(); ++i) {
        const RigaDispo &r = lista[i];
        const QString &c1 = r[1];
        if (c1.startsWith(u'T')) {
            if (fine)
                return RegRifiuto{u"La lista delle fatture da emettere ha righe dopo la riga di fine: rifare "
                                  "l'anteprima."_s, {}};
            if (r[2] == u"FINE") {
                fine = true;
                continue;
            }
            const std::optional<int32_t> cli = regVal(r[3]);
            if (!cli || *cli < 0)
                return RegRifiuto{u"Codice del cliente da fatturare non valido: \"%1\"."_s.arg(trimBlanks(r[3])), {}};
            piano.blocchi.append(RegBlocco{});
            blocco = &piano.blocchi.last();
            blocco->riga = i;
            blocco->cliente = *cli;
        } else if (c1.startsWith(u'R')) {
            if (!blocco)
                return RegRifiuto{u"La lista delle fatture da emettere ha un totale fuori da una fattura: rifare "
                                  "l'anteprima."_s, {}};
            const Amount metri = numeroCampo(r[11]);
            if (metri > Amount() && numeroCampo(r[12]).isZero())
                return RegRifiuto{u"Prezzo a zero per l'articolo \"%1\" (%2 metri da fatturare): correggere il prezzo "
                                  "delle disposizioni e rifare l'anteprima."_s.arg(trimBlanks(r[4]), trimBlanks(r[11])),
                                  u"Prezzo mancante"_s};
            if (!p.chkUnicoCriterioDDT) {
                if (numeroCampo(r[24]) > Amount())
                    ++blocco->giacenze;
                for (const TipoProva &t : tipiProva())
                    blocco->prove = blocco->prove || numeroCampo(r[t.campo]) > Amount();
                blocco->imballi += numeroCampo(r[22]);
                blocco->tubi += numeroCampo(r[27]);
            }
            // The total bills its pieces at its price: the one their work
            // order had when the wizard read it.
            for (const qsizetype z : std::as_const(delGruppo))
                piano.pezzi[z].prezzo = trimBlanks(r[12]);
            delGruppo.clear();
        } else if (piano.wizard) {
            const std::optional<int32_t> prog = regVal(r[26]);
            if (!prog)
                return RegRifiuto{u"Progressivo della pezza non valido: \"%1\"."_s.arg(r[26]), {}};
            // A piece named twice is invoiced once.
            const RegPezzo z{trimBlanks(c1), *prog, trimBlanks(r[11]), trimBlanks(r[23]), {}, r.numeroPezza,
                             r.versionePezza};
            if (*prog > 0 && std::none_of(piano.pezzi.cbegin(), piano.pezzi.cend(),
                                          [&](const RegPezzo &o) { return o.stessaPezza(z); })) {
                piano.pezzi.append(z);
                if (!trimBlanks(r[12]).isEmpty())
                    delGruppo << piano.pezzi.size() - 1;
            }
        } else if (blocco && tipoRigaDispo(r) == TipoRigaDispo::Disposizione) {
            if (!trimBlanks(r[3]).isEmpty()) {
                const std::optional<int32_t> cli = regVal(r[3]);
                if (cli && *cli > 0 && !blocco->clientiDispo.contains(*cli))
                    blocco->clientiDispo << *cli;
            }
            if (!trimBlanks(r[1]).isEmpty() && !trimBlanks(r[12]).isEmpty())
                piano.prezziDispo.append({trimBlanks(r[1]), trimBlanks(r[12])});
        }
    }
    if (piano.blocchi.isEmpty())
        return RegRifiuto{u"Nessuna fattura da registrare: eseguire prima l'anteprima."_s, {}};
    if (!fine)
        return RegRifiuto{u"La lista delle fatture da emettere non è completa (manca la riga di fine): rifare "
                          "l'anteprima."_s, {}};
    QList<int32_t> clientiVisti;
    for (RegBlocco &b : piano.blocchi) {
        if (b.cliente == 0) {
            // Work orders invoiced to their own customer: one customer only.
            if (b.clientiDispo.size() != 1)
                return RegRifiuto{
                    b.clientiDispo.isEmpty()
                        ? u"Una fattura della lista non ha il cliente a cui fatturare."_s
                        : u"Una fattura della lista raggruppa disposizioni di clienti diversi (%1) senza un cliente a "
                          "cui fatturare: indicare il cliente a cui fatturare."_s.arg([&] {
                              QStringList s;
                              for (int32_t c : std::as_const(b.clientiDispo))
                                  s << QString::number(c);
                              return s.join(u", "_s);
                          }()),
                    {}};
            b.cliente = b.clientiDispo.first();
        }
        // The options that bill the marked pieces give each invoice all of
        // its customer's: two invoices of one customer would bill them twice.
        if ((p.chkUnicoCriterioDDT || p.chkTalima) && clientiVisti.contains(b.cliente))
            return RegRifiuto{u"La lista ha più fatture per il cliente %1: con \"%2\" ogni fattura riceve tutte le "
                              "pezze fatturate del suo cliente, che andrebbero così in due fatture. Rifare l'anteprima "
                              "con una fattura per cliente, o registrare senza l'opzione."_s
                                  .arg(b.cliente)
                                  .arg(p.chkUnicoCriterioDDT ? u"Unico criterio pezze evase con DDT"_s
                                                             : u"Fattura per DDT\\Art."_s),
                              {}};
        clientiVisti << b.cliente;
        if (b.giacenze > kMaxGiacenzeFattura)
            return RegRifiuto{u"La fattura del cliente %1 ha %2 righe di pezze in giacenza: al massimo %3 per "
                              "fattura."_s.arg(b.cliente)
                                  .arg(b.giacenze)
                                  .arg(kMaxGiacenzeFattura),
                              {}};
    }
    return std::nullopt;
}

std::optional<RegRifiuto> regControlliPrezzi(const ParametriFattura &p, const RegPiano &piano)
{
    if (!piano.open)
        return std::nullopt;
    bool prove = false, imballi = false, tubi = false;
    // A price is needed only by the rows an invoice will carry: all its
    // packed pieces on large tubes leave no ordinary packaging row.
    for (const RegBlocco &b : piano.blocchi) {
        prove = prove || b.prove;
        imballi = imballi || b.imballi - b.tubi > Amount();
        tubi = tubi || b.tubi > Amount();
    }
    // A typed price the rows will carry: a number above 0.
    const auto prezzo = [](const QString &testo, const QString &nome) -> std::optional<RegRifiuto> {
        const std::optional<Amount> v = prezzoDigitato(testo);
        if (!v)
            return RegRifiuto{regional::typedNumberRefused(nome), u"Prezzo non valido"_s};
        if (*v <= Amount())
            return RegRifiuto{nome + u" a zero."_s, u"Prezzo mancante"_s};
        return std::nullopt;
    };
    if (prove && p.optFattProve == 2) {
        const std::optional<int32_t> lingua = regVal(p.txtLingua);
        if (!lingua || *lingua < 1 || *lingua > 4)
            return RegRifiuto{u"Lingua della fattura non valida: \"%1\" (da 1 a 4)."_s.arg(p.txtLingua), {}};
    }
    if (prove && (p.optFattProve == 1 || (p.optFattProve == 2 && !p.chkListinoProve)))
        if (auto r = prezzo(p.txtContab[4], u"Prezzo delle prove di laboratorio"_s))
            return r;
    if (p.optFattImballo == 4 && !p.chkListinoImballo) {
        if (imballi)
            if (auto r = prezzo(p.txtContab[9], u"Prezzo dell'imballaggio"_s))
                return r;
        if (tubi)
            if (auto r = prezzo(p.txtContab[15], u"Prezzo dell'imballaggio con tubi grossi"_s))
                return r;
    }
    if (p.optFattLog == 1)
        if (auto r = prezzo(p.txtContab[10], u"Prezzo del servizio di gestione logistica"_s))
            return r;
    return std::nullopt;
}

RegRifiuto regLetturaFallita(const QString &cosa, const QString &errore)
{
    return {u"Lettura non riuscita (%1): %2"_s.arg(cosa, errore), u"Errore"_s};
}

const QString kRegAnteprimaScaduta = u"L'anteprima non è più aggiornata: "_s;
const QString kRegRifareAnteprima = u" Rifare l'anteprima."_s;

QString regPezzeMetri(const ImprontaDispo &d)
{
    return u"%1 pezze, %2 m"_s.arg(d.pezze).arg(regional::numberText(d.metri));
}

// What changed between the preview's pieces and those still to invoice now,
// naming the first work orders that differ; empty when nothing did.
QString regConfrontaImpronte(const ImprontaPezze &anteprima, const ImprontaPezze &ora)
{
    if (anteprima == ora)
        return {};
    QStringList diverse;
    QStringList dispo = anteprima.keys();
    for (const QString &d : ora.keys())
        if (!anteprima.contains(d))
            dispo << d;
    for (const QString &d : std::as_const(dispo)) {
        const ImprontaDispo a = anteprima.value(d), o = ora.value(d);
        if (!(a == o))
            diverse << u"disposizione %1: %2 nell'anteprima, ora %3"_s.arg(trimBlanks(d), regPezzeMetri(a),
                                                                          regPezzeMetri(o));
    }
    return kRegAnteprimaScaduta + u"le pezze da fatturare sono cambiate dopo l'anteprima, forse fatturate da "
                                  "un'altra postazione ("_s +
           diverse.mid(0, 5).join(u"; "_s) + (diverse.size() > 5 ? u"; ..."_s : QString()) + u")."_s +
           kRegRifareAnteprima;
}

// The pieces a wizard named, as they are now: those missing, those already
// invoiced, those whose metres differ from what the wizard showed, those
// whose delivery does (dispatched since, or moved to another list or off
// one), each with what it showed and what it is now, and the work orders
// whose price is no longer the one their group bills, once each.
struct RegStatoPezzi {
    QStringList mancanti, fatturate, cambiate, consegne, prezzi;
    // By place among the wizard's pieces, the code as the piece it read
    // stores it, when one row alone is that piece.
    QHash<qsizetype, QString> chiavi;
};

std::optional<QString> regLeggiPezziWizard(const QString &conn, const RegPiano &piano, RegStatoPezzi &stato)
{
    QSet<qsizetype> trovati;
    for (qsizetype da = 0; da < piano.pezzi.size(); da += kRegPezzePerComando) {
        const qsizetype a = std::min(piano.pezzi.size(), da + kRegPezzePerComando);
        const CondizioneSql c = regCondizionePezzi(piano.pezzi, da, a);
        Query q(conn);
        // The work order joined as the wizard joins it, for the price it showed.
        if (!q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_FATNUM, KQ02_MT_LORDI, KQ04_N_BOLLA,"
                    " KQ04_DATA_B, KQ01_PREZZO, KQ02_NUM_PEZZA FROM KQ02_PEZZE LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 ="
                    " KQ02_NUM_PACKL_KQ04 LEFT JOIN KQ01_SCHEDE ON "_s
                        + stessoCodiceSalvato(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u" WHERE "_s
                        + c.sql + u" ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s,
                    c.params))
            return q.lastError();
        QSet<qsizetype> doppie;
        while (q.next()) {
            const RegPezzo z{trimBlanks(NullInTesto(q.value(0))), int32_t(NullInValuta(q.value(1)).wholePart()), {}, {}, {},
                             NullInValuta(q.value(7)).wholePart(), {}};
            const QString nome = z.nome();
            // A work order kept under both spellings of its code may hold a
            // twin at the progressive: the piece is the one of the global
            // number the wizard read; a twin it did not name is not looked at.
            // The row's own number is what it stores (none: 0), never "not known".
            const auto it = std::find_if(piano.pezzi.cbegin() + da, piano.pezzi.cbegin() + a, [&](const RegPezzo &o) {
                return o == z && (o.numero <= 0 || o.numero == z.numero);
            });
            if (it == piano.pezzi.cbegin() + a)
                continue;
            const qsizetype i = it - piano.pezzi.cbegin();
            if (stato.chiavi.contains(i))
                doppie.insert(i);
            stato.chiavi.insert(i, testoComeSalvato(q.value(0)));
            trovati.insert(i);
            if (NullInValuta(q.value(2)) > Amount())
                stato.fatturate << nome;
            // The wizard shows the metres to two decimals.
            if (!piano.pezzi[i].metri.isEmpty() &&
                numeroCampo(piano.pezzi[i].metri) != NullInValuta(q.value(3)).round(2, Rounding::HalfAwayFromZero))
                stato.cambiate << nome;
            if (!piano.pezzi[i].consegna.isEmpty()) {
                const QString ora = trimBlanks(consegnaPezzaWizard(q.value(4), q.value(5)).left(50));
                if (ora != piano.pezzi[i].consegna)
                    stato.consegne << u"%1: %2, ora %3"_s.arg(nome, piano.pezzi[i].consegna.simplified(),
                                                               ora.simplified());
            }
            // The wizard shows the price to four decimals.
            if (!piano.pezzi[i].prezzo.isEmpty()) {
                const Amount ora = NullInValuta(q.value(6));
                const QString voce = u"disposizione %1: %2, ora %3"_s.arg(
                    z.dispo, piano.pezzi[i].prezzo, regional::formatFixed(ora, 4, true, Rounding::HalfAwayFromZero));
                if (numeroCampo(piano.pezzi[i].prezzo) != ora && !stato.prezzi.contains(voce))
                    stato.prezzi << voce;
            }
        }
        // Two rows for one piece whose global number is not known: both are
        // named, and the count of the marks refuses them.
        for (const qsizetype n : std::as_const(doppie))
            stato.chiavi.remove(n);
    }
    for (qsizetype i = 0; i < piano.pezzi.size(); ++i)
        if (!trovati.contains(i))
            stato.mancanti << piano.pezzi[i].nome();
    return std::nullopt;
}

// The work orders of a preview whose price is no longer the one their row
// showed, once each: another workstation saved them since, and the invoice
// rows would bill the old price. Inside the registration's transaction
// (`tx`) the rows read are held until it ends.
std::optional<QString> regLeggiPrezziDispo(const QString &conn, const RegPiano &piano, QStringList &prezzi,
                                           Transaction *tx = nullptr)
{
    for (qsizetype da = 0; da < piano.prezziDispo.size(); da += kRegPezzePerComando) {
        const auto lotto = piano.prezziDispo.mid(da, kRegPezzePerComando);
        CodiciComeSalvati codici;
        for (const auto &[dispo, mostrato] : lotto)
            codici.aggiungi(dispo);
        const QString sql = u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_PREZZO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN ("_s
                            + codici.segnaposti() + u")"_s;
        std::optional<Query> q;
        if (tx) {
            q = tx->selectForUpdate(sql, codici.valori());
            if (!q)
                return tx->lastError();
        } else {
            q.emplace(conn);
            if (!q->exec(sql, codici.valori()))
                return q->lastError();
        }
        QHash<QString, Amount> ora;
        while (q->next())
            ora.insert(trimBlanks(NullInTesto(q->value(0))).toUpper(), NullInValuta(q->value(1)));
        for (const auto &[dispo, mostrato] : lotto) {
            // A work order no longer there takes its pieces out of the
            // selection, which the pieces' comparison tells.
            const auto it = ora.constFind(dispo.toUpper());
            if (it == ora.constEnd() || numeroCampo(mostrato) == *it)
                continue;
            const QString voce = u"disposizione %1: %2, ora %3"_s.arg(
                dispo, mostrato, regional::formatFixed(*it, 4, true, Rounding::HalfAwayFromZero));
            if (!prezzi.contains(voce))
                prezzi << voce;
        }
    }
    return std::nullopt;
}

const QString kRegPrezzoCambiato = u"prezzo cambiato dopo l'anteprima ("_s;

QString regElenco(const QStringList &l, const QString &separatore = u", "_s)
{
    return l.mid(0, 10).join(separatore) + (l.size() > 10 ? u" ..."_s : QString());
}

// The invoice number already used in its year: on pieces of the same
// section, or by an invoice of the package. Asked before the question, and
// again inside the transaction that marks the pieces, since another
// workstation may take the number while the question is on screen.
// `suPezze` says the pieces use it.
std::optional<RegRifiuto> regNumeroUsato(const ParametriFattura &p, const QString &conn, const RegPiano &piano,
                                         bool *suPezze = nullptr)
{
    // The invoice number on pieces of the same section and year.
    {
        Query q(conn);
        if (!q.exec(u"SELECT COUNT(*)"_s + kRegFromPezze +
                        u" WHERE KQ02_FATNUM = ? AND COALESCE(KQ01_SezioneIva, 0) = ? AND KQ02_FATDAT >= ?"
                        " AND KQ02_FATDAT < ?"_s,
                    Params{piano.numero, piano.sezione} + regAnno(piano.data)) ||
            !q.next())
            return regLetturaFallita(u"pezze già fatturate"_s, q.lastError());
        const int64_t n = NullInValuta(q.value(0)).wholePart();
        if (n > 0) {
            if (suPezze)
                *suPezze = true;
            return RegRifiuto{u"Trovate "_s + QString::number(n) + u" pezze già fatturate con questo numero:"_s +
                                  p.txtContab[1] + u"\n"_s +
                                  u"(Probabilmente non è stato importato nel gestionale il flusso della relativa "
                                  "fattura)"_s,
                              u"Attenzione numero fattura già presente!"_s};
        }
    }
    // The invoice number in the package.
    {
        Query q(conn);
        const bool ok =
            piano.open
                ? q.exec(u"SELECT MIN(NumBrogliaccio), COUNT(*) FROM BROT0000 WHERE Entita = ? AND NumFattura = ?"
                         " AND Sezione = ? AND DataFattura >= ? AND DataFattura < ?"_s,
                         Params{piano.entita, piano.numero, piano.sezione} + regAnno(piano.data))
                // The package pads its document types with blanks: compared
                // trimmed, as the reminder of the last invoice reads them.
                : q.exec(u"SELECT MIN(DO11_NUMDOC), COUNT(*) FROM DO11_DOCTESTATA WHERE DO11_DITTA_CG18 = ?"
                         " AND DO11_NUMDOC = ? AND %1 AND DO11_DATADOC >= ? AND DO11_DATADOC < ?"_s.arg(
                             stessoTipoGestionale(u"DO11_DOCUM_MG36"_s)),
                         Params{piano.entita ? piano.entita : int32_t(globals().CodiceDitta), piano.numero,
                                trimBlanks(p.txtParamFATT[0])} +
                             regAnno(piano.data));
        if (!ok || !q.next())
            return regLetturaFallita(u"fatture del gestionale"_s, q.lastError());
        if (NullInValuta(q.value(1)).wholePart() > 0)
            return RegRifiuto{
                piano.open
                    ? u"Il numero fattura %1 del %2 è già registrato nel brogliaccio n. %3 del gestionale."_s
                          .arg(piano.numero)
                          .arg(piano.data.year())
                          .arg(NullInValuta(q.value(0)).wholePart())
                    : u"Il numero fattura %1 del %2 è già presente tra i documenti del gestionale."_s.arg(piano.numero)
                          .arg(piano.data.year()),
                u"Attenzione numero fattura già presente!"_s};
    }
    return std::nullopt;
}

std::optional<RegRifiuto> regControlliDb(const ParametriFattura &p, const CondizioneSql &pezze,
                                         const ImprontaPezze &anteprima, const QString &conn, RegPiano &piano)
{
    // A preview that selected nothing is told first: the number checks below
    // say nothing about pieces that were never chosen.
    if (!piano.wizard && pezze.vuota())
        return RegRifiuto{u"Attenzione, non è stata effettuata la corretta selezione"_s, u"Dati non disponibili"_s};
    if (auto r = regNumeroUsato(p, conn, piano))
        return r;
    // The pieces.
    if (!piano.wizard) {
        // Only pieces not yet invoiced are marked: the same ones, with the
        // same metres, as when the preview was made.
        QString errore;
        const std::optional<ImprontaPezze> ora = improntaPezzeDaFatturare(conn, pezze, &errore);
        if (!ora)
            return regLetturaFallita(u"pezze selezionate"_s, errore);
        if (const QString e = regConfrontaImpronte(anteprima, *ora); !e.isEmpty())
            return RegRifiuto{e, u"Registra"_s};
        if (ora->isEmpty())
            return RegRifiuto{u"Nessuna pezza da fatturare nella selezione: rifare l'anteprima."_s,
                              u"Dati non disponibili"_s};
        QStringList prezzi;
        if (const auto e = regLeggiPrezziDispo(conn, piano, prezzi))
            return regLetturaFallita(u"prezzi delle disposizioni"_s, *e);
        if (!prezzi.isEmpty())
            return RegRifiuto{kRegAnteprimaScaduta + kRegPrezzoCambiato + regElenco(prezzi, u"; "_s) + u")."_s
                                  + kRegRifareAnteprima,
                              u"Registra"_s};
    } else {
        RegStatoPezzi stato;
        if (const auto e = regLeggiPezziWizard(conn, piano, stato))
            return regLetturaFallita(u"pezze della fattura guidata"_s, *e);
        if (!stato.mancanti.isEmpty())
            return RegRifiuto{u"Pezze della fattura guidata non trovate: "_s + regElenco(stato.mancanti),
                              u"Dati non disponibili"_s};
        if (!stato.fatturate.isEmpty())
            return RegRifiuto{u"Pezze della fattura guidata già fatturate: "_s + regElenco(stato.fatturate),
                              u"Attenzione numero fattura già presente!"_s};
        if (!stato.cambiate.isEmpty())
            return RegRifiuto{kRegAnteprimaScaduta + u"metri cambiati dopo l'anteprima sulle pezze "_s +
                                  regElenco(stato.cambiate) + u"."_s + kRegRifareAnteprima,
                              u"Registra"_s};
        if (!stato.consegne.isEmpty())
            return RegRifiuto{kRegAnteprimaScaduta + u"consegna cambiata dopo l'anteprima ("_s +
                                  regElenco(stato.consegne, u"; "_s) + u")."_s + kRegRifareAnteprima,
                              u"Registra"_s};
        if (!stato.prezzi.isEmpty())
            return RegRifiuto{kRegAnteprimaScaduta + u"prezzo cambiato dopo l'anteprima ("_s +
                                  regElenco(stato.prezzi, u"; "_s) + u")."_s + kRegRifareAnteprima,
                              u"Registra"_s};
        if (piano.pezzi.isEmpty())
            return RegRifiuto{u"Nessuna pezza da fatturare nella fattura guidata."_s, u"Dati non disponibili"_s};
    }
    if (!piano.open)
        return std::nullopt;
    // The customers in the package: VAT code and rate, comment, payment terms.
    for (RegBlocco &b : piano.blocchi) {
        const Params chiave = {piano.entita, piano.mastro, piano.conto, b.cliente};
        Query clia(conn);
        if (!clia.exec(u"SELECT CodIva FROM CLIA0000 WHERE Entita = ? AND Mastro = ? AND Conto = ? AND Sottoc = ?"_s,
                       chiave))
            return regLetturaFallita(u"clienti del gestionale"_s, clia.lastError());
        if (!clia.next())
            return RegRifiuto{u"Cliente %1 non trovato nel gestionale (entità %2, mastro %3, conto %4): la fattura non "
                              "può essere registrata."_s.arg(b.cliente)
                                  .arg(piano.entita)
                                  .arg(piano.mastro)
                                  .arg(piano.conto),
                              u"Cliente mancante"_s};
        b.codIva = trimBlanks(NullInTesto(clia.value(0)));
        if (b.codIva.isEmpty())
            b.codIva = p.txtParametriFTom[5];
        Query cg44(conn);
        if (!cg44.exec(u"SELECT CG44_CODPAG_CG62 FROM CG44_CLIFOR WHERE CG44_DITTA_CG18 = ? AND CG44_TIPOCF = 0"
                       " AND CG44_CLIFOR = ?"_s,
                       {piano.entita, b.cliente}))
            return regLetturaFallita(u"anagrafica clienti"_s, cg44.lastError());
        if (!cg44.next())
            return RegRifiuto{u"Cliente %1 non trovato nell'anagrafica clienti del gestionale: mancano le condizioni "
                              "di pagamento."_s.arg(b.cliente),
                              u"Cliente mancante"_s};
        b.codPagamento = trimBlanks(NullInTesto(cg44.value(0)));
        // The package pads its VAT codes with blanks: read once per invoice,
        // so compared trimmed. A code read as missing would give the net
        // price as the gross one.
        const std::optional<DbValue> aliquota = RitornoChecked(
            u"SELECT aliquotaiva AS Ritorno FROM TIVA0000 WHERE LOWER(TRIM(Codice)) = LOWER(?)"_s,
            {trimBlanks(b.codIva)}, conn);
        const std::optional<DbValue> commento = RitornoChecked(
            u"SELECT CommentiDoc AS Ritorno FROM CLIB0000 WHERE Entita = ? AND Mastro = ? AND Conto = ?"
            " AND Sottoc = ?"_s,
            chiave, conn);
        if (!aliquota || !commento)
            return regLetturaFallita(u"aliquote e commenti dei clienti"_s, QString());
        const std::optional<Amount> r = NullInValuta(*aliquota).dividedBy(Amount(100));
        b.fattore = Amount(1) + r.value_or(Amount());
        b.commento = NullInTesto(*commento);
    }
    return std::nullopt;
}

// The piece marks, inside the transaction, under the pieces' lock (the
// write lock of the SQLite file; on PostgreSQL a table lock no other writer
// of pieces shares). Only pieces not yet invoiced are marked, and they must
// be exactly the preview's: when another workstation invoiced some of them
// meanwhile, or the selection now picks others, `scaduta` is set and the
// whole registration rolls back, so that no journal is written for pieces
// that are not marked with its number.
QString regMarcaPezze(Transaction &tx, const ParametriFattura &p, const QString &conn, const RegPiano &piano,
                      const CondizioneSql &pezze, const ImprontaPezze &anteprima, int64_t &marcate, bool &scaduta)
{
    if (!tx.lockTable(u"KQ02_PEZZE"_s))
        return u"blocco delle pezze non riuscito: "_s + tx.lastError();
    const auto scade = [&](const QString &testo) {
        scaduta = true;
        tx.fail(testo);
        return testo;
    };
    // Another workstation may have used the number, on its pieces or in the
    // package, since the checks: the plain list and the wizard's alike.
    bool suPezze = false;
    if (const std::optional<RegRifiuto> usato = regNumeroUsato(p, conn, piano, &suPezze)) {
        tx.fail(suPezze ? u"numero fattura già usato da un'altra postazione"_s
                : usato->titolo == u"Errore"_s ? u"controllo del numero fattura non riuscito: "_s + usato->testo
                                                : usato->testo);
        return tx.lastError();
    }
    if (!piano.wizard) {
        // The prices the preview showed, as its rows will bill them, held
        // until the journals are written.
        QStringList prezzi;
        if (const auto e = regLeggiPrezziDispo(conn, piano, prezzi, &tx)) {
            tx.fail(u"lettura dei prezzi delle disposizioni non riuscita: "_s + *e);
            return tx.lastError();
        }
        if (!prezzi.isEmpty())
            return scade(kRegAnteprimaScaduta + kRegPrezzoCambiato + regElenco(prezzi, u"; "_s) + u")."_s
                         + kRegRifareAnteprima);
        // Number, date and copy on every selected piece not yet invoiced,
        // one log row each, as the forced marking writes them.
        ImprontaPezze fatte;
        const EsitoForzatura f = marcaPezzeFatturate(conn, soloPezzeDaFatturare(pezze), piano.numero, piano.data,
                                                     operatoreLogFattura(), &fatte);
        if (!f.ok) {
            tx.fail(u"pezze non segnate come fatturate: "_s + f.errore);
            return tx.lastError();
        }
        marcate = f.pezze;
        if (const QString e = regConfrontaImpronte(anteprima, fatte); !e.isEmpty())
            return scade(e);
        if (marcate == 0) {
            tx.fail(u"nessuna pezza da fatturare nella selezione"_s);
            return tx.lastError();
        }
        return {};
    }
    // The wizard showed these pieces free, with these metres: they still
    // must be, now that no other registration can mark them.
    RegStatoPezzi stato;
    if (const auto e = regLeggiPezziWizard(conn, piano, stato)) {
        tx.fail(u"lettura delle pezze della fattura guidata non riuscita: "_s + *e);
        return tx.lastError();
    }
    // Each piece the very one the wizard read, not saved since: a save it
    // does not show (a grade, a defect) or another piece put in its place.
    QStringList salvate;
    for (const RegPezzo &z : std::as_const(piano.pezzi)) {
        if (z.numero <= 0 && !z.versione)
            continue;
        const QString nome = z.dispo + u"/"_s + QString::number(z.prog);
        const VersioneRegistrata v =
            controllaVersionePezza(tx, z.dispo, Amount(z.prog), Amount(qlonglong(z.numero)), z.versione);
        if (v.stato == StatoVersionePezza::Errore)
            return u"lettura delle pezze della fattura guidata non riuscita: "_s + tx.lastError();
        if (v.stato == StatoVersionePezza::Assente && !stato.mancanti.contains(nome))
            stato.mancanti << nome;
        else if (v.stato == StatoVersionePezza::Cambiata)
            salvate << nome;
    }
    if (!stato.mancanti.isEmpty() || !stato.fatturate.isEmpty() || !stato.cambiate.isEmpty() ||
        !stato.consegne.isEmpty() || !stato.prezzi.isEmpty() || !salvate.isEmpty()) {
        QStringList cosa;
        if (!stato.fatturate.isEmpty())
            cosa << u"pezze già fatturate da un'altra postazione: "_s + regElenco(stato.fatturate);
        if (!stato.mancanti.isEmpty())
            cosa << u"pezze non più presenti: "_s + regElenco(stato.mancanti);
        if (!stato.cambiate.isEmpty())
            cosa << u"metri cambiati sulle pezze "_s + regElenco(stato.cambiate);
        if (!stato.consegne.isEmpty())
            cosa << u"consegna cambiata ("_s + regElenco(stato.consegne, u"; "_s) + u")"_s;
        if (!stato.prezzi.isEmpty())
            cosa << u"prezzo cambiato ("_s + regElenco(stato.prezzi, u"; "_s) + u")"_s;
        if (!salvate.isEmpty())
            cosa << u"pezze salvate da un'altra postazione: "_s + regElenco(salvate);
        return scade(kRegAnteprimaScaduta + cosa.join(u"; "_s) + u"."_s + kRegRifareAnteprima);
    }
    marcate = 0;
    for (qsizetype da = 0; da < piano.pezzi.size(); da += kRegPezzePerComando) {
        const qsizetype a = std::min(piano.pezzi.size(), da + kRegPezzePerComando);
        const CondizioneSql c = soloPezzeDaFatturare(regCondizionePezzi(piano.pezzi, da, a, stato.chiavi));
        auto q = tx.select(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = ?, KQ02_FATDAT = ? WHERE "_s + c.sql,
                           Params{DbValue(Amount(piano.numero)), DbValue(piano.data)} + c.params);
        if (!q)
            return u"pezze non segnate come fatturate: "_s + tx.lastError();
        marcate += q->rowsAffected();
    }
    if (marcate != piano.pezzi.size())
        return scade(kRegAnteprimaScaduta + u"%1 delle %2 pezze della fattura guidata non sono più da fatturare."_s
                                                .arg(piano.pezzi.size() - marcate)
                                                .arg(piano.pezzi.size()) +
                     kRegRifareAnteprima);
    return {};
}

// The journals of the list, inside the transaction ("Open").
QString regBrogliacci(Transaction &tx, ParametriFattura &p, const LstDispo &lista, const RegPiano &piano,
                      QList<int64_t> &numeri)
{
    ContestoFattura c(tx, p);
    c.open = true;
    c.entita = piano.entita;
    c.centro = piano.centro;
    c.contoCentro = piano.contoCentro;
    c.sottocCentro = piano.sottocCentro;
    // The options that bill the marked pieces rather than the list's totals
    // give each journal its own customer's pieces: none may be left out.
    if (p.chkUnicoCriterioDDT || p.chkTalima) {
        QList<int32_t> clienti;
        for (const RegBlocco &b : piano.blocchi)
            clienti << b.cliente;
        if (QString e = pezzeSenzaFattura(tx, piano.numero, piano.sezione, piano.data, clienti); !e.isEmpty())
            return e;
    }
    struct Giornale {
        int64_t numero;
        const RegBlocco *blocco;
    };
    QList<Giornale> giornali;
    const auto perBlocco = [&](const RegBlocco &b) {
        c.cliente = b.cliente;
        c.codIva = b.codIva;
        c.fattoreLordo = b.fattore;
        c.commento = b.commento;
    };
    qsizetype prossimo = 0;
    for (int i = 0; i < lista.size(); ++i) {
        const RigaDispo &r = lista[i];
        if (r[1].startsWith(u'T')) {
            if (QString e = chiudiFattura(c); !e.isEmpty())
                return e;
            if (p.chkUnicoCriterioDDT && c.numero != 0)
                if (QString e = righePerDdt(c, piano.numero, piano.sezione, piano.data); !e.isEmpty())
                    return e;
            if (QString e = scriviRigheInAttesa(c); !e.isEmpty())
                return e;
            if (r[2] == u"FINE")
                break;
            const RegBlocco &b = piano.blocchi[prossimo++];
            perBlocco(b);
            TestataBrogliaccio t;
            t.entita = piano.entita;
            t.dataRegistrazione = piano.data;
            t.sezione = piano.sezione;
            t.mastroCli = piano.mastro;
            t.contoCli = piano.conto;
            t.sottocCli = b.cliente;
            t.codPagamento = b.codPagamento;
            t.causaleContabile = trimBlanks(p.txtParametriFTom[4]);
            t.swStampaDocumenti = u"2"_s;
            t.dataDdt = QDate::currentDate();
            t.tipoFattura = trimBlanks(p.txtParametriFTom[6]);
            t.numFattura = piano.numero;
            t.dataFattura = piano.data;
            const EsitoBrogliaccio h = ScriviBrogliaccio(tx, t);
            if (!h.ok())
                return h.errore;
            c.numero = h.numero;
            numeri << h.numero;
            giornali.append({h.numero, &b});
            if (!trimBlanks(c.commento).isEmpty())
                if (QString e = rigaDescrizione(c, c.commento); !e.isEmpty())
                    return e;
            if (p.chkFattLavoraz)
                if (QString e = righeLavorazioni(c, piano.sezioneSelezione); !e.isEmpty())
                    return e;
            if (QString e = rigaDescrizione(c, p.txtContab[6]); !e.isEmpty())
                return e;
        } else if (r[1].startsWith(u'R') && !p.chkUnicoCriterioDDT) {
            if (QString e = passoTotaleGruppo(c, r); !e.isEmpty())
                return e;
        }
    }
    for (const QString &nota : {p.txtContab[12], p.txtContab[13]})
        if (!trimBlanks(nota).isEmpty())
            if (QString e = rigaDescrizione(c, trimBlanks(nota)); !e.isEmpty())
                return e;
    if (QString e = scriviRigheInAttesa(c); !e.isEmpty())
        return e;
    if (p.chkTalima) {
        p.chkTalima = false;
        for (const Giornale &g : std::as_const(giornali)) {
            perBlocco(*g.blocco);
            c.numero = g.numero;
            if (QString e = ricostruisciPerDdtArticolo(c, piano.numero, piano.sezione, piano.data); !e.isEmpty())
                return e;
            if (QString e = scriviRigheInAttesa(c); !e.isEmpty())
                return e;
        }
    }
    return {};
}

QString regTipoGestionale(const ParametriFattura &p)
{
    if (p.txtTipoGestionale == u"Open" || p.txtTipoGestionale == u"Gamma")
        return p.txtTipoGestionale;
    if (!globals().TipoGestionale.isEmpty())
        return globals().TipoGestionale;
    return LeggiTipoGestionale();
}

} // namespace

QStringList argomentiComandoGestionale(const QString &comando)
{
    return QProcess::splitCommand(comando.trimmed());
}

EsitoRegistrazione registraFatture(ParametriFattura &p, const LstDispo &lista, const CondizioneSql &pezze,
                                   const ImprontaPezze &anteprima, const QString &connessione, PromptService &prompt)
{
    const QString &conn = connectionOrMain(connessione);
    EsitoRegistrazione esito;
    p.txtErrLog.clear();
    LogFatturazione.clear();

    RegPiano piano;
    piano.open = regTipoGestionale(p) == u"Open";
    piano.wizard = !trimBlanks(p.txtMode).isEmpty();

    const auto rifiuta = [&](const RegRifiuto &r) {
        esito.stato = EsitoRegistrazione::Stato::Rifiutata;
        esito.messaggio = r.testo;
        prompt.message(r.testo, Buttons::Ok, Icon::Warning, r.titolo.isEmpty() ? u"Registra"_s : r.titolo);
        return esito;
    };

    // 1. Checks.
    for (const auto &[testo, nome, minimo, out] :
         std::initializer_list<std::tuple<QString, QString, int32_t, int32_t *>>{
             {p.txtEntita, u"Codice dell'entità del gestionale"_s, piano.open ? 1 : 0, &piano.entita},
             {p.txtParametriFTom[0], u"Codice della sezione IVA"_s, 0, &piano.sezione},
             {p.txtParametriFTom[1], u"Mastro dei clienti"_s, 0, &piano.mastro},
             {p.txtParametriFTom[3], u"Conto dei clienti"_s, 0, &piano.conto},
             {p.txtContab[1], u"Numero fattura"_s, 1, &piano.numero},
             {p.txtCampo[12], u"Sezione IVA della selezione"_s, 0, &piano.sezioneSelezione}}) {
        if (QString e = regCodice(testo, nome, minimo, *out); !e.isEmpty())
            return rifiuta({e, u"Registra"_s});
    }
    if (p.chkGestCR) {
        if (QString e = regCodice(p.txtParametriFTom[7], u"Centro di ricavo"_s, 0, piano.centro); !e.isEmpty())
            return rifiuta({e, {}});
        if (QString e = regCodice(p.txtParametriFTom[9], u"Conto di ricavo"_s, 0, piano.contoCentro); !e.isEmpty())
            return rifiuta({e, {}});
        if (piano.sezione == 4) {
            piano.sottocCentro = 5;
        } else {
            QString motivo;
            const std::optional<int32_t> sc = leggiSCRicavi(&motivo);
            if (!sc)
                return rifiuta({motivo + u"."_s, {}});
            piano.sottocCentro = *sc;
        }
    }
    piano.data = regData(p.txtContab[0]);
    if (!piano.data.isValid())
        return rifiuta({u"Data fattura non valida: \"%1\" (gg/mm/aaaa)."_s.arg(trimBlanks(p.txtContab[0])), {}});
    if (auto r = regLeggiLista(p, lista, piano))
        return rifiuta(*r);
    if (auto r = regControlliPrezzi(p, piano))
        return rifiuta(*r);
    if (auto r = regControlliDb(p, pezze, anteprima, conn, piano))
        return rifiuta(*r);

    // 2. The question, with no transaction open.
    if (prompt.message(u"Conferma registrazione fatture nel Gestionale ?"_s, Buttons::YesNo, Icon::None,
                       u"Registra"_s) != Answer::Yes) {
        esito.stato = EsitoRegistrazione::Stato::NonConfermata;
        return esito;
    }
    if (!piano.wizard) {
        // The marks carry them: the number and date as checked.
        p.txtDatiRegFatt[0] = QString::number(piano.numero);
        p.txtDatiRegFatt[1] = piano.data.toString(u"dd/MM/yyyy"_s);
    }

    // 3. One transaction. The writers untick "Fattura per DDT\Art." once
    // the rebuild is done; a run rolled back did no rebuild, so the box
    // stays as the operator left it for the next try.
    const bool talima = p.chkTalima;
    QString errore;
    bool scaduta = false;
    {
        Transaction tx(conn);
        errore = tx.ok() ? regMarcaPezze(tx, p, conn, piano, pezze, anteprima, esito.pezzeMarcate, scaduta)
                         : tx.lastError();
        if (errore.isEmpty() && piano.open)
            errore = regBrogliacci(tx, p, lista, piano, esito.brogliacci);
        else if (errore.isEmpty())
            p.chkTalima = false;
        if (errore.isEmpty() && !tx.commit())
            errore = tx.lastError().isEmpty() ? u"conferma della transazione non riuscita"_s : tx.lastError();
        if (!errore.isEmpty())
            tx.rollback();
    }
    if (!errore.isEmpty()) {
        p.chkTalima = talima;
        esito.stato = scaduta ? EsitoRegistrazione::Stato::AnteprimaNonAggiornata : EsitoRegistrazione::Stato::Errore;
        esito.messaggio = errore;
        esito.brogliacci.clear();
        esito.pezzeMarcate = 0;
        p.txtErrLog += u"ERRORE: "_s + errore + u"\r\n"_s;
        if (scaduta) {
            prompt.message(errore, Buttons::Ok, Icon::Warning, u"Registra"_s);
            return esito;
        }
        prompt.message(u"Registrazione annullata, nulla è stato scritto nel gestionale né sulle pezze:\n"_s + errore,
                       Buttons::Ok, Icon::Critical, u"Errore"_s);
        return esito;
    }
    esito.stato = EsitoRegistrazione::Stato::Registrata;

    // 4. Closing messages.
    esito.anomalie = !LogFatturazione.isEmpty();
    p.txtErrLog += LogFatturazione + u"\r\n"_s;
    if (!piano.open) {
        const QString comando = trimBlanks(p.txtComandoRegGest);
        if (!comando.isEmpty()) {
            if (prompt.message(u"Conferma registrazione automatica nel gestionale ?"_s, Buttons::YesNo, Icon::None,
                               u"Registra nel gestionale"_s) == Answer::Yes) {
                QStringList argomenti = argomentiComandoGestionale(comando);
                const QString programma = argomenti.isEmpty() ? QString() : argomenti.takeFirst();
                esito.comandoAvviato = !programma.isEmpty() && ShellService::current().startProgram(programma, argomenti);
                if (!esito.comandoAvviato)
                    prompt.message(u"Impossibile avviare il comando di registrazione nel gestionale: "_s + comando +
                                       u"\nLe fatture sono registrate: importarle manualmente nel gestionale."_s,
                                   Buttons::Ok, Icon::Warning, u"Registra nel gestionale"_s);
            } else {
                prompt.message(u"ATTENZIONE, avete deciso di non importare automaticamente il documento, ricordarsi di "
                               "gestirlo manualmente!"_s);
            }
        } else {
            prompt.message(u"Operazione terminata, è possibile procedere all'importazione manuale nel gestionale. (E' "
                           "possibile impostare l'importazione automatica mediante lo specifico comando)"_s);
        }
    } else if (esito.brogliacci.isEmpty()) {
        prompt.message(u"ATTENZIONE, Operazione annullata, NON è stato trasferito il Brogliaccio in Contavia. "
                       "Verificare le operazioni effettuate."_s,
                       Buttons::Ok, Icon::Warning, u"Attenzione! Brogliaccio NON trasferito in Contavia"_s);
    } else {
        prompt.message(u"Operazione terminata, è stato trasferito il Brogliaccio n. "_s +
                           QString::number(esito.brogliacci.last()) +
                           u" è possibile procedere alla stampa della relativa fattura in Contavia."_s,
                       Buttons::Ok, Icon::Information, u"Brogliaccio trasferito in Contavia"_s);
    }
    if (esito.anomalie)
        prompt.message(u"Attenzione sono state riscontrate anomalie, verificare"_s, Buttons::Ok, Icon::Information,
                       u"Attenzione, verificare le operazioni"_s);
    return esito;
}

} // namespace tz
