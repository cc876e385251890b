#include "billing/controlliregistrazione.h"

#include "billing/forzatura.h"
#include "billing/righefattura.h"
#include "billing/wizardfattura.h"
#include "core/convert.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/letturainterrotta.h"
#include "platform/regional.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace tz::registrazione {

using namespace Qt::StringLiterals;

// Each piece with its own work order: of one kept under both spellings,
// joined to both, a piece would be counted twice, and in the other one's
// VAT section too.
const QString kRegFromPezze = u" FROM (KQ02_PEZZE INNER JOIN KQ01_SCHEDE ON "_s
                              + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                              + u")"
                                " LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04"_s;
const QString kRegAnteprimaScaduta = u"L'anteprima non è più aggiornata: "_s;
const QString kRegRifareAnteprima = u" Rifare l'anteprima."_s;
const QString kRegPrezzoCambiato = u"prezzo cambiato dopo l'anteprima ("_s;
const QString kRegClienteCambiato = u"cliente cambiato dopo l'anteprima ("_s;
const QString kRegImballoCambiato = u"imballo cambiato dopo l'anteprima ("_s;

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

Params regAnno(QDate d)
{
    return {DbValue(QDate(d.year(), 1, 1)), DbValue(QDate(d.year() + 1, 1, 1))};
}

// The pieces named by a wizard, `da` to `a`, as one condition. `chiavi`
// gives, by place in `pezzi`, the code as the piece read stores it: that
// piece alone is named then, not a twin under the other spelling at its
// progressive.
CondizioneSql regCondizionePezzi(const QList<RegPezzo> &pezzi, qsizetype da, qsizetype a,
                                 const QHash<qsizetype, QString> &chiavi)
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
    // A wizard's pieces whose group total has not come yet, and their work
    // orders.
    QList<qsizetype> delGruppo;
    QStringList dispoDelGruppo;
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
            // A wizard's group is one work order's pieces: the total says
            // whether they are packed on large tubes.
            if (piano.wizard && numeroCampo(r[22]) > Amount())
                for (const QString &d : std::as_const(dispoDelGruppo))
                    piano.dispoMostrate.append({d, QString(), std::nullopt, std::nullopt, numeroCampo(r[27]) > Amount()});
            dispoDelGruppo.clear();
        } else if (piano.wizard) {
            const std::optional<int32_t> prog = regVal(r[26]);
            if (!prog)
                return RegRifiuto{u"Progressivo della pezza non valido: \"%1\"."_s.arg(r[26]), {}};
            // A piece named twice is invoiced once.
            const RegPezzo z{trimBlanks(c1), *prog, trimBlanks(r[11]), trimBlanks(r[23]), {}, r.numeroPezza,
                             r.versionePezza};
            // Its work order's large tubes by the key the wizard read them
            // by: of a number kept under both spellings, its own row.
            if (const QString chiave = chiaveCaricata(c1, r.chiaveDispo); *prog > 0 && !dispoDelGruppo.contains(chiave))
                dispoDelGruppo << chiave;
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
            if (!trimBlanks(r[1]).isEmpty()) {
                // The work order as its row stores it, when the preview said.
                const QString dispo = r.chiaveDispo.trimmed().compare(trimBlanks(r[1]), Qt::CaseInsensitive) == 0
                                          ? codiceDellaChiave(r.chiaveDispo)
                                          : trimBlanks(r[1]);
                RegPiano::DispoMostrata m{dispo, trimBlanks(r[12]), std::nullopt, std::nullopt};
                if (!trimBlanks(r[3]).isEmpty())
                    m.cliente = regVal(r[3]);
                if (trimBlanks(r[14]) == u"Medesimo"_s)
                    m.fatturareA = 0;
                else if (!trimBlanks(r[14]).isEmpty())
                    m.fatturareA = regVal(r[14]);
                if (numeroCampo(r[22]) > Amount())
                    m.tubiGrossi = numeroCampo(r[27]) > Amount();
                piano.dispoMostrate.append(m);
            }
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

std::optional<Amount> regFattoreIva(const QString &codIva, const QString &conn, Transaction *tx)
{
    const QString sql = u"SELECT aliquotaiva AS Ritorno FROM TIVA0000 WHERE LOWER(TRIM(Codice)) = LOWER(?)"_s;
    const Params params{trimBlanks(codIva)};
    const std::optional<DbValue> aliquota = tx ? tx->scalar(sql, params) : RitornoChecked(sql, params, conn);
    if (!aliquota)
        return std::nullopt;
    return Amount(1) + NullInValuta(*aliquota).dividedBy(Amount(100)).value_or(Amount());
}

std::optional<QString> regCommentoCliente(const RegPiano &piano, int32_t cliente, const QString &conn,
                                          Transaction *tx)
{
    const QString sql = u"SELECT CommentiDoc AS Ritorno FROM CLIB0000 WHERE Entita = ? AND Mastro = ? AND Conto = ?"
                        " AND Sottoc = ?"_s;
    const Params chiave = {piano.entita, piano.mastro, piano.conto, cliente};
    const std::optional<DbValue> commento = tx ? tx->scalar(sql, chiave) : RitornoChecked(sql, chiave, conn);
    if (!commento)
        return std::nullopt;
    return NullInTesto(*commento);
}

std::optional<RegRifiuto> regLeggiCliente(const ParametriFattura &p, const QString &conn, const RegPiano &piano,
                                          int32_t cliente, RegClienteGestionale &out, Transaction *tx)
{
    out = {};
    const auto leggi = [&](const QString &sql, const Params &params, QString &errore) -> std::optional<Query> {
        std::optional<Query> q;
        if (tx) {
            q = tx->selectForUpdate(sql, params);
            if (!q)
                errore = tx->lastError();
            return q;
        }
        q.emplace(conn);
        if (!q->exec(sql, params)) {
            errore = q->lastError();
            return std::nullopt;
        }
        return q;
    };
    QString errore;
    std::optional<Query> clia =
        leggi(u"SELECT CodIva FROM CLIA0000 WHERE Entita = ? AND Mastro = ? AND Conto = ? AND Sottoc = ?"_s,
              {piano.entita, piano.mastro, piano.conto, cliente}, errore);
    if (!clia)
        return regLetturaFallita(u"clienti del gestionale"_s, errore);
    if (!clia->next())
        return std::nullopt;
    out.inClia = true;
    out.codIva = trimBlanks(NullInTesto(clia->value(0)));
    if (out.codIva.isEmpty())
        out.codIva = p.txtParametriFTom[5];
    std::optional<Query> cg44 = leggi(u"SELECT CG44_CODPAG_CG62 FROM CG44_CLIFOR WHERE CG44_DITTA_CG18 = ?"
                                      " AND CG44_TIPOCF = 0 AND CG44_CLIFOR = ?"_s,
                                      {piano.entita, cliente}, errore);
    if (!cg44)
        return regLetturaFallita(u"anagrafica clienti"_s, errore);
    if (!cg44->next())
        return std::nullopt;
    out.inAnagrafica = true;
    out.codPagamento = trimBlanks(NullInTesto(cg44->value(0)));
    return std::nullopt;
}

namespace {

QString regPezzeMetri(const ImprontaDispo &d)
{
    return u"%1 pezze, %2 m"_s.arg(d.pezze).arg(regional::numberText(d.metri));
}

} // namespace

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
        if (a == o)
            continue;
        if (a.pezze == o.pezze && a.metri == o.metri)
            diverse << u"disposizione %1: pezze salvate da un'altra postazione dopo l'anteprima"_s.arg(trimBlanks(d));
        else
            diverse << u"disposizione %1: %2 nell'anteprima, ora %3"_s.arg(trimBlanks(d), regPezzeMetri(a),
                                                                          regPezzeMetri(o));
    }
    return kRegAnteprimaScaduta + u"le pezze da fatturare sono cambiate dopo l'anteprima, forse fatturate da "
                                  "un'altra postazione ("_s +
           diverse.mid(0, 5).join(u"; "_s) + (diverse.size() > 5 ? u"; ..."_s : QString()) + u")."_s +
           kRegRifareAnteprima;
}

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
                        + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s) + u" WHERE "_s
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
        // A failure met at a row ends the walk as the last row does: the
        // pieces after it are not gone, nor are their twins not there.
        if (letturaInterrotta(q))
            return q.lastError();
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
std::optional<QString> regLeggiDispoMostrate(const QString &conn, const RegPiano &piano, QStringList &prezzi,
                                             QStringList &clienti, QStringList &imballi, Transaction *tx)
{
    for (qsizetype da = 0; da < piano.dispoMostrate.size(); da += kRegPezzePerComando) {
        const auto lotto = piano.dispoMostrate.mid(da, kRegPezzePerComando);
        CodiciComeSalvati codici;
        for (const RegPiano::DispoMostrata &m : lotto)
            codici.aggiungi(m.dispo);
        const QString sql = u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_PREZZO, KQ01_CLIENTE, KQ01_CLI_1, KQ01_TGROSSO "
                            "FROM KQ01_SCHEDE "
                            "WHERE KQ01_COD_NUMERO_KQ02 IN ("_s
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
        struct Ora {
            Amount prezzo;
            std::optional<int32_t> cliente, fatturareA;
            bool tubiGrossi = false;
        };
        QHash<QString, Ora> ora;
        while (q->next()) {
            // A customer to invoice missing or below 1 is the work order's
            // own, as the preview shows it ("Medesimo").
            std::optional<int32_t> fatturareA = regVal(NullInTesto(q->value(3)));
            if (fatturareA && *fatturareA < 1)
                fatturareA = 0;
            // Large tubes as the preview counts its pieces on them: "G", in
            // either letter case.
            const bool tubi = NullInTesto(q->value(4)).compare(u"G"_s, Qt::CaseInsensitive) == 0;
            // Keyed as the row stores its code: of a work order kept under
            // both spellings, each row is its own.
            ora.insert(codiceDellaChiave(testoComeSalvato(q->value(0))).toUpper(),
                       {NullInValuta(q->value(1)), regVal(NullInTesto(q->value(2))), fatturareA, tubi});
        }
        // A failure met at a row ends the walk as the last row does: a work
        // order after it is not gone, and its price may have changed.
        if (letturaInterrotta(*q))
            return q->lastError();
        const auto codice = [](std::optional<int32_t> c) {
            if (!c)
                return u"?"_s;
            return *c == 0 ? u"Medesimo"_s : u"%1"_s.arg(*c, 5, 10, QLatin1Char('0'));
        };
        for (const RegPiano::DispoMostrata &m : lotto) {
            // A work order no longer there takes its pieces out of the
            // selection, which the pieces' comparison tells.
            // Its own row, or the one a code named by either spelling finds.
            const QString nome = trimBlanks(m.dispo);
            auto it = ora.constFind(m.dispo.toUpper());
            for (const QString &altra : {nome, nome + u' '})
                if (it == ora.constEnd())
                    it = ora.constFind(altra.toUpper());
            if (it == ora.constEnd())
                continue;
            if (!m.prezzo.isEmpty() && numeroCampo(m.prezzo) != it->prezzo) {
                const QString voce = u"disposizione %1: %2, ora %3"_s.arg(
                    nome, m.prezzo, regional::formatFixed(it->prezzo, 4, true, Rounding::HalfAwayFromZero));
                if (!prezzi.contains(voce))
                    prezzi << voce;
            }
            QStringList cambiati;
            if (m.cliente && *m.cliente != it->cliente.value_or(-1))
                cambiati << u"cliente %1, ora %2"_s.arg(codice(m.cliente), codice(it->cliente));
            if (m.fatturareA && *m.fatturareA != it->fatturareA.value_or(-1))
                cambiati << u"cliente da fatturare %1, ora %2"_s.arg(codice(m.fatturareA), codice(it->fatturareA));
            const QString voce = u"disposizione %1: "_s.arg(nome) + cambiati.join(u", "_s);
            if (!cambiati.isEmpty() && !clienti.contains(voce))
                clienti << voce;
            // Its pieces would be billed the packaging the row showed.
            if (m.tubiGrossi && *m.tubiGrossi != it->tubiGrossi) {
                const auto si = [](bool b) { return b ? u"sì"_s : u"no"_s; };
                const QString imballo =
                    u"disposizione %1: tubi grossi %2, ora %3"_s.arg(nome, si(*m.tubiGrossi), si(it->tubiGrossi));
                if (!imballi.contains(imballo))
                    imballi << imballo;
            }
        }
    }
    return std::nullopt;
}

QString regDispoCambiate(const QStringList &prezzi, const QStringList &clienti, const QStringList &imballi)
{
    if (!prezzi.isEmpty())
        return kRegAnteprimaScaduta + kRegPrezzoCambiato + regElenco(prezzi, u"; "_s) + u")."_s + kRegRifareAnteprima;
    if (!clienti.isEmpty())
        return kRegAnteprimaScaduta + kRegClienteCambiato + regElenco(clienti, u"; "_s) + u")."_s
               + kRegRifareAnteprima;
    if (!imballi.isEmpty())
        return kRegAnteprimaScaduta + kRegImballoCambiato + regElenco(imballi, u"; "_s) + u")."_s
               + kRegRifareAnteprima;
    return {};
}

QString regElenco(const QStringList &l, const QString &separatore)
{
    return l.mid(0, 10).join(separatore) + (l.size() > 10 ? u" ..."_s : QString());
}

// The invoice number already used in its year: on pieces of the same
// section, or by an invoice of the package. Asked before the question, and
// again inside the transaction that marks the pieces, since another
// workstation may take the number while the question is on screen.
// `suPezze` says the pieces use it.
std::optional<RegRifiuto> regNumeroUsato(const ParametriFattura &p, const QString &conn, const RegPiano &piano,
                                         bool *suPezze)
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
        QStringList prezzi, clienti, imballi;
        if (const auto e = regLeggiDispoMostrate(conn, piano, prezzi, clienti, imballi))
            return regLetturaFallita(u"prezzi e clienti delle disposizioni"_s, *e);
        if (const QString cambiate = regDispoCambiate(prezzi, clienti, imballi); !cambiate.isEmpty())
            return RegRifiuto{cambiate, u"Registra"_s};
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
        QStringList prezzi, clienti, imballi;
        if (const auto e = regLeggiDispoMostrate(conn, piano, prezzi, clienti, imballi))
            return regLetturaFallita(u"disposizioni della fattura guidata"_s, *e);
        if (const QString cambiate = regDispoCambiate(prezzi, clienti, imballi); !cambiate.isEmpty())
            return RegRifiuto{cambiate, u"Registra"_s};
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
        RegClienteGestionale cliente;
        if (auto r = regLeggiCliente(p, conn, piano, b.cliente, cliente))
            return r;
        if (!cliente.inClia)
            return RegRifiuto{u"Cliente %1 non trovato nel gestionale (entità %2, mastro %3, conto %4): la fattura non "
                              "può essere registrata."_s.arg(b.cliente)
                                  .arg(piano.entita)
                                  .arg(piano.mastro)
                                  .arg(piano.conto),
                              u"Cliente mancante"_s};
        b.codIva = cliente.codIva;
        if (!cliente.inAnagrafica)
            return RegRifiuto{u"Cliente %1 non trovato nell'anagrafica clienti del gestionale: mancano le condizioni "
                              "di pagamento."_s.arg(b.cliente),
                              u"Cliente mancante"_s};
        b.codPagamento = cliente.codPagamento;
        // Read once per invoice. A code read as missing would give the net
        // price as the gross one.
        const std::optional<Amount> fattore = regFattoreIva(b.codIva, conn);
        const std::optional<QString> commento = regCommentoCliente(piano, b.cliente, conn);
        if (!fattore || !commento)
            return regLetturaFallita(u"aliquote e commenti dei clienti"_s, QString());
        b.fattore = *fattore;
        b.commento = *commento;
    }
    return std::nullopt;
}

} // namespace tz::registrazione
