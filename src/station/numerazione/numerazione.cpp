#include "numerazione.h"

#include "contatori.h"
#include "core/convert.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "core/numeropezzacliente.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/testodigitato.h"
#include "quality/qualityarea.h"
#include "station/contestostazione.h"

#include <limits>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kNumPezze = u"KQ02_PEZZE"_s;

bool numeroProprio(const RichiestaNumeri &r);

// The work order's pieces as stored: under its number, or under its number
// with the one blank after it an importer leaves. Two values of the column
// itself, which its index still finds; a piece missed here would have its
// progressive or its cut given again. Of a work order kept under both
// spellings ("2500017" and "2500017 ", two work orders) only its own
// spelling's: the other's pieces would push its progressives and cuts on.
// The condition (for numPezzeDellaDispo's values) and its values.
QString numCondizionePezze()
{
    return condizionePezzeDellaDispo();
}
Params numPezzeDellaDispo(const RichiestaNumeri &r)
{
    return parametriPezzeDellaDispo(r.chiaveDispo.isEmpty() ? r.dispo : r.chiaveDispo);
}

// The work orders of the customer, whose code the work order may store with
// the one blank after it an importer leaves: the schemes that count the
// customer's pieces (cuts of a serial, numbers of an order) must see them
// all, or they give a number again.
Params numClienteDellaDispo(const QString &cliente)
{
    return codiceComeSalvato(cliente);
}
// The highest customer number of the work order's pieces whose first
// `caratteri` characters are those of the roll (the last parameter). The
// prefix compared case-blind, as the number column is (a function over the
// column loses its own case-blindness): a roll typed in small letters is
// the roll of its stored cuts, not a new number. The work order's index
// narrows the rows first.
QString numSqlUltimoDelRotolo(const Dialect &d, int caratteri)
{
    return u"SELECT MAX(KQ02_NUMPEZCLI) FROM KQ02_PEZZE WHERE "_s + numCondizionePezze()
           + u" AND LOWER(%1) = LOWER(?)"_s.arg(d.left(u"KQ02_NUMPEZCLI"_s, caratteri));
}

// Where a scheme reads its profile code.
enum class NumCodiceDa { Norma, Cliente };
// Whole code, or its first three characters (BSK, NV3, OWZ, YDK).
enum class NumConfronto { Intero, PrimeTre };
// The piece columns the schemes test and write.
enum class NumColonna { NumPezCli, PzTessi, NumExp, Rp1 };
// When a scheme acts, by the column it tests.
enum class NumRequisito { Sempre, Vuota, NonLunga, NonIniziaCon };
// What a scheme does.
enum class NumRegola {
    PrefissoEtichetta, // the station's number with a prefix in front, unless it has it
    TagliEsportazione, // the origin roll's serial, or its first 7 characters + "Q" + cuts
    OrdineProgressivo, // the customer's order reference "/" the progressive
    ContatoreNorma,    // a norm counter, formed with prefix, offset, width, suffix
    ContatoriQuzo,     // scrap, short and other pieces on three norm counters
    ProgressiviOrdine, // weaving number from the counter norm, then KQ40 per customer order
    MassimoWJ,         // the greatest "WJ" number given + 1
    RoutineCliente,    // a routine of the customer's counter (contatori.h)
    ContaDifetti,      // the defect tally into KQ02_RP2, then the yearly counter
    Esportazione,      // "G" + the customer's plain counter into KQ02_NUMEXP
    OrdineCliente7000, // customer order prefix + (n + 7000), or + progressive + 5000
    OrdineCliente100,  // customer order prefix + n from 100
};
enum class NumNormaContatore { Propria, Contatore };

struct SchemaNumerazione {
    QString codice;
    NumCodiceDa da = NumCodiceDa::Norma;
    NumConfronto confronto = NumConfronto::Intero;
    NumRegola regola = NumRegola::PrefissoEtichetta;
    NumColonna colonna = NumColonna::NumPezCli;       // tested by the requisite, and written
    NumRequisito requisito = NumRequisito::Sempre;
    int lunghezza = 0;                          // NonLunga
    QString inizio;                             // NonIniziaCon; PrefissoEtichetta: the prefix
    // ContatoreNorma
    NumNormaContatore norma = NumNormaContatore::Propria;
    QString prefisso;
    qint64 scarto = 0;                          // added to the counter
    int cifre = 0;                              // zeros in front up to; 0 = as it is
    QString suffisso;
    bool prefissoTessitura = false;             // last letter of KQ11_PSP + year + "03" in front
    bool campioneInRp1 = false;                 // a sample piece gets "CAMP" in KQ02_RP1
    // RoutineCliente
    const ProfiloContatore *profilo = nullptr;
    bool bloccaCampi = false;                   // data fields 24 and 94 locked
    // Numbers a stored piece that has a customer number again. Off for the
    // schemes that step a counter on every run: ending a stored piece again
    // would give it a new number (and burn one) each time.
    bool rinumera = true;
};

// The customer schemes, in the order they are tried. Each entry is a
// customer profile; a piece can match one scheme of the norm's code and
// one of the customer's.
const QList<SchemaNumerazione> &schemiNumerazione()
{
    static const QList<SchemaNumerazione> schemi = [] {
        QList<SchemaNumerazione> s;
        auto add = [&](SchemaNumerazione e) { s << e; };
        SchemaNumerazione e;

        e = {}; e.codice = u"KXF"_s; e.regola = NumRegola::PrefissoEtichetta; e.inizio = u"Q"_s; add(e);
        e = {}; e.codice = u"LMR"_s; e.regola = NumRegola::TagliEsportazione; e.colonna = NumColonna::NumExp;
        e.requisito = NumRequisito::Vuota; add(e);
        e = {}; e.codice = u"JVB"_s; e.regola = NumRegola::OrdineProgressivo; add(e);
        e = {}; e.codice = u"Quzo"_s; e.regola = NumRegola::ContatoriQuzo; e.requisito = NumRequisito::Vuota; add(e);
        e = {}; e.codice = u"Quzp"_s; e.regola = NumRegola::ContatoreNorma; e.requisito = NumRequisito::Vuota;
        e.norma = NumNormaContatore::Contatore; e.campioneInRp1 = true; add(e);

        e = {}; e.codice = u"PXW"_s; e.regola = NumRegola::ContatoreNorma; e.requisito = NumRequisito::Vuota; add(e);
        e = {}; e.codice = u"BSK"_s; e.confronto = NumConfronto::PrimeTre; e.regola = NumRegola::ContatoreNorma;
        e.requisito = NumRequisito::NonLunga; e.lunghezza = 12; e.norma = NumNormaContatore::Contatore;
        e.prefisso = u"525"_s; e.cifre = 9; add(e);
        e = {}; e.codice = u"NV3"_s; e.confronto = NumConfronto::PrimeTre; e.regola = NumRegola::ContatoreNorma;
        e.colonna = NumColonna::PzTessi; e.requisito = NumRequisito::NonLunga; e.lunghezza = 9;
        e.prefissoTessitura = true; e.cifre = 7; e.suffisso = u"00"_s; add(e);
        e = {}; e.codice = u"OWZ"_s; e.confronto = NumConfronto::PrimeTre; e.regola = NumRegola::ProgressiviOrdine;
        e.rinumera = false; add(e);
        e = {}; e.codice = u"YDK"_s; e.confronto = NumConfronto::PrimeTre; e.regola = NumRegola::ContatoreNorma;
        e.requisito = NumRequisito::NonLunga; e.lunghezza = 20; e.prefisso = u"1000022537"_s;
        e.scarto = 5000000000LL; e.cifre = 10; add(e);
        e = {}; e.codice = u"GZL"_s; e.regola = NumRegola::MassimoWJ; e.requisito = NumRequisito::NonIniziaCon;
        e.inizio = u"WJ"_s; add(e);
        for (const QString &c : {u"Wyk"_s, u"HZM"_s}) {
            e = {}; e.codice = c; e.da = NumCodiceDa::Cliente; e.regola = NumRegola::RoutineCliente;
            e.colonna = NumColonna::Rp1; e.lunghezza = 12; e.profilo = &profili::NumeraRP1; e.bloccaCampi = true;
            add(e);
        }
        e = {}; e.codice = u"HZW"_s; e.da = NumCodiceDa::Cliente; e.regola = NumRegola::RoutineCliente;
        e.colonna = NumColonna::Rp1; e.lunghezza = 12; e.profilo = &profili::NumeraRP1ClienteCollegato;
        e.bloccaCampi = true; add(e);
        e = {}; e.codice = u"BOVQ"_s; e.da = NumCodiceDa::Cliente; e.regola = NumRegola::RoutineCliente;
        e.profilo = &profili::NumeraPezzaP; e.rinumera = false; add(e);
        e = {}; e.codice = u"QV7"_s; e.da = NumCodiceDa::Cliente; e.regola = NumRegola::RoutineCliente;
        e.profilo = &profili::NumeraPezza7; e.rinumera = false; add(e);
        e = {}; e.codice = u"QV6"_s; e.da = NumCodiceDa::Cliente; e.regola = NumRegola::RoutineCliente;
        e.requisito = NumRequisito::Vuota; e.profilo = &profili::NumeraPezza6; add(e);
        e = {}; e.codice = u"SVN"_s; e.regola = NumRegola::ContaDifetti; e.lunghezza = 6;
        e.profilo = &profili::NumeraPezzaAnno; add(e);
        e = {}; e.codice = u"TRZ"_s; e.regola = NumRegola::Esportazione; e.colonna = NumColonna::NumExp;
        e.requisito = NumRequisito::Vuota; e.profilo = &profili::IncrementaContatore; e.prefisso = u"G"_s;
        e.cifre = 7; add(e);
        e = {}; e.codice = u"TZW"_s; e.regola = NumRegola::OrdineCliente7000; add(e);
        e = {}; e.codice = u"Bx2"_s; e.regola = NumRegola::OrdineCliente100; add(e);
        return s;
    }();
    return schemi;
}

// One numbering run inside the caller's transaction.
class NumerazionePezza {
public:
    NumerazionePezza(Transaction &tx, const RichiestaNumeri &r)
        : m_tx(tx)
        , m_r(r)
        , m_anno((r.oggi.isValid() ? r.oggi : QDate::currentDate()).year())
    {
    }

    bool esegui();
    NumeriPezza risultato;
    QString errore;

private:
    bool fallisci(const QString &testo)
    {
        errore = testo;
        return false;
    }
    bool progressivoENumero();
    bool contatoriCliente();
    bool schema(const SchemaNumerazione &s);
    bool applica(const SchemaNumerazione &s) const;
    QString &colonna(NumColonna c);
    QString valore(NumColonna c) const;
    void imposta(NumColonna c, const QString &valore);
    QString normaContatore() const;
    std::optional<PassoContatore> routine(const ProfiloContatore &p);
    std::optional<QString> massimo(const QString &sql, const Params &params);
    // The serial at the end of the greatest number given (its last
    // `cifre` characters). A number whose end is no digits (typed by hand
    // in the office) would read as 0 and give a number already given: the
    // piece is refused instead, the number named.
    std::optional<qint64> codaDelMassimo(const QString &massimo, int cifre);

    bool tagliEsportazione();
    bool contatoreNorma(const SchemaNumerazione &s);
    bool contatoriQuzo();
    bool progressiviOrdine();
    bool massimoWJ();
    bool routineCliente(const SchemaNumerazione &s);
    bool esportazione(const SchemaNumerazione &s);
    bool ordineCliente7000();
    bool ordineCliente100();

    Transaction &m_tx;
    const RichiestaNumeri &m_r;
    int m_anno;
    QString m_pezza;             // the station's customer number (lblpezza)
    QString m_numPezCli, m_pzTessi, m_numExp, m_rp1, m_rp2, m_commento3;
    bool m_numExpSet = false, m_rp1Set = false, m_rp2Set = false, m_commento3Set = false;
    std::optional<Amount> m_scelta;
    QString m_tag;
};

bool NumerazionePezza::esegui()
{
    if (!progressivoENumero() || !contatoriCliente())
        return false;
    // The piece row takes the station's numbers; the schemes then complete
    // or replace them.
    m_numPezCli = m_pezza;
    m_pzTessi = m_r.lblpztessi;
    m_numExp = m_r.numExp;
    m_rp1 = m_r.rp1;
    m_commento3 = m_r.commento3;
    m_tag = m_r.tagCampione;
    for (const SchemaNumerazione &s : schemiNumerazione())
        if (applica(s) && !schema(s))
            return false;

    risultato.lblpezza = m_pezza;
    risultato.colonne = {{u"KQ02_NUMPEZCLI"_s, m_numPezCli}, {u"KQ02_PZTESSI"_s, m_pzTessi}};
    if (m_numExpSet)
        risultato.colonne.append({u"KQ02_NUMEXP"_s, m_numExp});
    if (m_rp1Set)
        risultato.colonne.append({u"KQ02_RP1"_s, m_rp1});
    if (m_rp2Set)
        risultato.colonne.append({u"KQ02_RP2"_s, m_rp2});
    if (m_commento3Set)
        risultato.colonne.append({u"KQ02_COMMENTO3"_s, m_commento3});
    if (m_scelta)
        risultato.colonne.append({u"KQ02_SCELTA"_s, *m_scelta});
    return true;
}

// The progressive first: its "highest + 1" locks the piece table, which
// keeps every other station's numbering out until this transaction ends.
bool NumerazionePezza::progressivoENumero()
{
    const bool definitiva = m_r.rendiDefinitiva;
    const TipoNumerazione tipo = definitiva ? TipoNumerazione::Finita : m_r.tipo;
    QString filtro;
    qint64 primo = 1, ultimo = 6999;
    QString nome;
    switch (tipo) {
    case TipoNumerazione::Finita:
        filtro = u"KQ02_COD_PROG < 7000"_s;
        nome = u"finite"_s;
        break;
    case TipoNumerazione::Sospesa:
        filtro = u"KQ02_COD_PROG >= 7000 AND KQ02_COD_PROG < 8000"_s;
        primo = 7000;
        ultimo = 7999;
        nome = u"sospese"_s;
        break;
    case TipoNumerazione::Scarto:
        filtro = u"KQ02_COD_PROG >= 9000"_s;
        primo = 9000;
        ultimo = std::numeric_limits<qint64>::max();
        nome = u"di scarto"_s;
        break;
    }
    const std::optional<int64_t> prog = m_tx.nextNumber(
        kNumPezze, u"KQ02_COD_PROG"_s, numCondizionePezze() + u" AND "_s + filtro, numPezzeDellaDispo(m_r), primo);
    if (!prog)
        return fallisci(u"Errore nella ricerca del progressivo della pezza: "_s + m_tx.lastError());
    if (m_r.rigaEsistente && !definitiva) {
        risultato.progressivo = m_r.progressivoEsistente;
    } else {
        if (*prog > ultimo)
            return fallisci(u"Numerazione esaurita: la disposizione %1 ha già il progressivo %2, l'ultimo delle pezze %3. "
                            "La pezza non è stata salvata."_s
                                .arg(m_r.dispo).arg(ultimo).arg(nome));
        risultato.progressivo = Amount(static_cast<long long>(*prog));
    }

    if (m_r.rigaEsistente) {
        risultato.numeroPezza = m_r.numeroPezzaEsistente;
        return true;
    }
    const bool intervallo = m_r.pmax > 0;
    const std::optional<int64_t> prossimo =
        intervallo ? m_tx.nextNumber(kNumPezze, u"KQ02_NUM_PEZZA"_s, u"KQ02_NUM_PEZZA >= ? AND KQ02_NUM_PEZZA <= ?"_s,
                                     {Amount(static_cast<long long>(m_r.pmin)), Amount(static_cast<long long>(m_r.pmax))}, 1)
                   : m_tx.nextNumber(kNumPezze, u"KQ02_NUM_PEZZA"_s, {}, {}, 1);
    if (!prossimo)
        return fallisci(u"Errore nella ricerca del numero della pezza: "_s + m_tx.lastError());
    const qint64 massimo = *prossimo - 1;
    const qint64 passo = m_r.qvd ? 100 : 1;
    const qint64 numero = massimo > 0 ? massimo + passo : m_r.pmin + passo;
    if (intervallo && numero > m_r.pmax)
        return fallisci(u"Numerazione esaurita: i numeri pezza della stazione (da %1 a %2) sono finiti. "
                        "Impostare un nuovo intervallo (pezzamin, pezzamax). La pezza non è stata salvata."_s
                            .arg(m_r.pmin)
                            .arg(m_r.pmax));
    risultato.numeroPezza = Amount(static_cast<long long>(numero));
    return true;
}

std::optional<PassoContatore> NumerazionePezza::routine(const ProfiloContatore &p)
{
    QString e;
    std::optional<PassoContatore> passo =
        passoContatoreCliente(m_tx, p, m_r.cliente.CodCli_KQ01, m_r.cliente.PSP3, m_anno, &e);
    if (!passo)
        errore = e;
    return passo;
}

std::optional<QString> NumerazionePezza::massimo(const QString &sql, const Params &params)
{
    const std::optional<DbValue> v = m_tx.scalar(sql, params);
    if (!v) {
        errore = u"Errore nella lettura dei numeri già dati: "_s + m_tx.lastError();
        return std::nullopt;
    }
    return NullInTesto(*v);
}

std::optional<qint64> NumerazionePezza::codaDelMassimo(const QString &m, int cifre)
{
    const QString coda = m.right(cifre);
    bool ok = coda.size() == cifre;
    for (const QChar c : coda)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok) {
        fallisci(u"Il numero pezza cliente %1 già dato non finisce con %2 cifre: impossibile dare il seguente. "
                 "La pezza non è stata salvata."_s.arg(m).arg(cifre));
        return std::nullopt;
    }
    return coda.toLongLong();
}

// The customer's counter mode: a plain counter, the norm's automatic
// counter, the yearly numbers with cuts ("E", "L" in front) or with the "Q"
// prefix. They fill the station's number when it has none.
bool NumerazionePezza::contatoriCliente()
{
    m_pezza = m_r.lblpezza;
    const QString modo = m_r.cliente.ATTCONT;
    if (m_pezza.trimmed().isEmpty() && modo == u"S") {
        const std::optional<PassoContatore> p = routine(profili::ContatoreSemplice);
        if (!p)
            return false;
        if (p->dopo)
            m_pezza = QString::number(*p->dopo);
    }
    if (m_pezza.trimmed().isEmpty() && m_r.norma.FCONTA) {
        const std::optional<qint64> n = passoContatoreNorma(m_tx, m_r.norma.Codice_KQ12, u"KQ11_CONTA"_s, &errore);
        if (!n)
            return false;
        m_pezza = QString::number(*n);
    }
    const auto numeroAnnuale = [this](const ProfiloContatore &p) {
        const std::optional<PassoContatore> passo = routine(p);
        if (!passo)
            return false;
        m_pezza = p.prefisso + p.testo(*passo->dopo);
        return true;
    };
    if (modo == u"E") {
        const QString pezza = m_pezza.trimmed();
        if (numeroProprio(m_r)) {
            // A stored piece ended again is the roll's piece it already is:
            // no cut of itself, no new number.
        } else if (pezza.size() >= 8) {
            const std::optional<QString> r =
                massimo(numSqlUltimoDelRotolo(m_tx.dialect(), 8), numPezzeDellaDispo(m_r) << pezza.left(8));
            if (!r)
                return false;
            const QString ultimo = r->trimmed();
            if (ultimo.size() == 10) {
                // The roll had no such piece when the question was due, so
                // it was not asked; another station stored one since. Its
                // number is not to be given again without the question.
                if (!m_r.taglioChiesto)
                    return fallisci(u"Un'altra stazione ha appena salvato una pezza del rotolo %1: terminare di "
                                    "nuovo la pezza per scegliere se creare un taglio. La pezza non è stata salvata."_s
                                        .arg(ultimo.left(8)));
                if (m_r.creaTaglio) {
                    bool ok = false;
                    const int taglio = ultimo.right(2).toInt(&ok);
                    const int nuovo = (ok ? taglio : 0) + 1;
                    // Two digits: a hundredth cut would read 00, the roll's first piece.
                    if (nuovo > 99)
                        return fallisci(u"Tagli esauriti: il rotolo %1 ha già il taglio 99. "
                                        "La pezza non è stata salvata."_s
                                            .arg(ultimo.left(8)));
                    m_pezza = ultimo.left(8) + cifreFisse(nuovo, 2);
                }
            } else if (!numeroAnnuale(profili::NumeraPezzaL)) {
                return false;
            }
        } else if (!numeroAnnuale(profili::NumeraPezzaL)) {
            return false;
        }
        risultato.ultima = m_pezza;
    }
    if (modo == u"Q") {
        const QString pezza = m_pezza.trimmed();
        bool nuovo = pezza.size() < 8;
        if (!nuovo) {
            const std::optional<QString> r =
                massimo(numSqlUltimoDelRotolo(m_tx.dialect(), 9), numPezzeDellaDispo(m_r) << pezza.left(9));
            if (!r)
                return false;
            nuovo = r->trimmed().size() != 10;
        }
        if (nuovo && !numeroAnnuale(profili::NumeraPezzaQ))
            return false;
        risultato.ultimaCS = m_pezza;
    }
    return true;
}

QString &NumerazionePezza::colonna(NumColonna c)
{
    switch (c) {
    case NumColonna::PzTessi: return m_pzTessi;
    case NumColonna::NumExp: return m_numExp;
    case NumColonna::Rp1: return m_rp1;
    case NumColonna::NumPezCli: break;
    }
    return m_numPezCli;
}

QString NumerazionePezza::valore(NumColonna c) const
{
    switch (c) {
    case NumColonna::PzTessi: return m_pzTessi;
    case NumColonna::NumExp: return m_numExp;
    case NumColonna::Rp1: return m_rp1;
    case NumColonna::NumPezCli: break;
    }
    return m_numPezCli;
}

void NumerazionePezza::imposta(NumColonna c, const QString &valore)
{
    // What a scheme writes is a text: an empty caption or tag is stored as
    // an empty text, not Null (a null text would be bound as Null).
    colonna(c) = testoNonNullo(valore);
    if (c == NumColonna::NumExp)
        m_numExpSet = true;
    if (c == NumColonna::Rp1)
        m_rp1Set = true;
}

bool NumerazionePezza::applica(const SchemaNumerazione &s) const
{
    // Profile codes are compared exactly, case included.
    const QString codice = s.da == NumCodiceDa::Norma ? m_r.norma.PSP : m_r.cliente.PSP;
    const bool uguale = s.confronto == NumConfronto::Intero ? codice == s.codice : codice.left(3) == s.codice;
    if (!uguale)
        return false;
    if (!s.rinumera && m_r.rigaEsistente && !m_numPezCli.trimmed().isEmpty())
        return false;
    const QString valore = this->valore(s.colonna).trimmed();
    switch (s.requisito) {
    case NumRequisito::Sempre: return true;
    case NumRequisito::Vuota: return valore.isEmpty();
    case NumRequisito::NonLunga: return valore.size() != s.lunghezza;
    case NumRequisito::NonIniziaCon: return !valore.startsWith(s.inizio);
    }
    return false;
}

QString NumerazionePezza::normaContatore() const
{
    const QString c = m_r.norma.CONTEST.trimmed();
    return c.isEmpty() ? m_r.norma.Codice_KQ12 : c;
}

bool NumerazionePezza::schema(const SchemaNumerazione &s)
{
    switch (s.regola) {
    case NumRegola::PrefissoEtichetta:
        if (!m_numPezCli.startsWith(s.inizio))
            m_numPezCli = s.inizio + m_pezza.trimmed();
        return true;
    case NumRegola::TagliEsportazione: return tagliEsportazione();
    case NumRegola::OrdineProgressivo:
        m_numPezCli = m_r.dispoCli.trimmed() + u'/' + NullInTesto(risultato.progressivo);
        return true;
    case NumRegola::ContatoreNorma: return contatoreNorma(s);
    case NumRegola::ContatoriQuzo: return contatoriQuzo();
    case NumRegola::ProgressiviOrdine: return progressiviOrdine();
    case NumRegola::MassimoWJ: return massimoWJ();
    case NumRegola::RoutineCliente: return routineCliente(s);
    case NumRegola::ContaDifetti:
        m_rp2 = m_r.tallyDifetti;
        m_rp2Set = true;
        if (m_numPezCli.trimmed().size() != s.lunghezza) {
            const std::optional<PassoContatore> p = routine(*s.profilo);
            if (!p)
                return false;
            m_numPezCli = s.profilo->testo(*p->dopo);
        }
        return true;
    case NumRegola::Esportazione: return esportazione(s);
    case NumRegola::OrdineCliente7000: return ordineCliente7000();
    case NumRegola::OrdineCliente100: return ordineCliente100();
    }
    return true;
}

// The pieces of the customer's work orders: a work order stored with the
// blank an importer leaves after its number holds the pieces the station
// stored under the number itself.
const QString kPezzeDelleSchede = stessoCodiceSalvato(u"KQ02_COD_NUMERO_KQ01"_s, u"KQ01_COD_NUMERO_KQ02"_s);

// The origin roll's serial for its first piece; each further cut of the
// same customer takes the serial's first 7 characters, "Q" and the count.
bool NumerazionePezza::tagliEsportazione()
{
    const QString serie = m_pezza.trimmed();
    // No roll chosen: nothing to count cuts of. Every piece of the customer
    // without an export number would otherwise read as a cut of it, and the
    // piece would get "Q" and their count, with the warning besides.
    if (serie.isEmpty()) {
        imposta(NumColonna::NumExp, m_pezza);
        return true;
    }
    const QString join = u"SELECT COUNT(*) FROM KQ02_PEZZE INNER JOIN KQ01_SCHEDE ON "_s + kPezzeDelleSchede
                         + u" WHERE KQ01_CLIENTE IN (?, ?) AND "_s;
    // The first piece stores the caption as it stands: a serial kept with
    // blanks around it is the same serial, and still compared case-blind.
    const std::optional<DbValue> n1 =
        m_tx.scalar(join + stessoNumeroPezza(u"KQ02_NUMEXP"_s), numClienteDellaDispo(m_r.codiceCliente) << serie);
    if (!n1)
        return fallisci(u"Errore nel conteggio dei tagli: "_s + m_tx.lastError());
    if (NullInValuta(*n1).isZero()) {
        imposta(NumColonna::NumExp, m_pezza);
        return true;
    }
    const QString radice = serie.left(7);
    // Case-blind like the count of the whole serial above: the cuts of a
    // serial typed in another case are cuts of the same roll.
    const std::optional<DbValue> n2 = m_tx.scalar(
        join + u"LOWER(%1) = LOWER(?)"_s.arg(m_tx.dialect().left(u"KQ02_NUMEXP"_s, int(radice.size()))),
        numClienteDellaDispo(m_r.codiceCliente) << radice);
    if (!n2)
        return fallisci(u"Errore nel conteggio dei tagli: "_s + m_tx.lastError());
    const qint64 tagli = NullInValuta(*n2).wholePart();
    imposta(NumColonna::NumExp, radice + u'Q' + QString::number(tagli));
    if (tagli > 9)
        risultato.avvisi << u"Si sono creati più tagli di quanto consentito. Avvertire il cliente!"_s;
    return true;
}

bool NumerazionePezza::contatoreNorma(const SchemaNumerazione &s)
{
    const QString norma = s.norma == NumNormaContatore::Contatore ? normaContatore() : m_r.norma.Codice_KQ12;
    const std::optional<qint64> n = passoContatoreNorma(m_tx, norma, u"KQ11_CONTA"_s, &errore);
    if (!n)
        return false;
    const qint64 valore = *n + s.scarto;
    const QString cifre = s.cifre > 0 ? cifreFisse(valore, s.cifre) : QString::number(valore);
    if (cifre.isEmpty())
        return fallisci(u"Contatore della norma %1 esaurito: %2 non sta in %3 cifre. La pezza non è stata salvata."_s
                            .arg(norma)
                            .arg(valore)
                            .arg(s.cifre));
    const QString prefisso =
        s.prefissoTessitura ? m_r.norma.PSP.right(1) + QString::number(m_anno) + u"03"_s : s.prefisso;
    imposta(s.colonna, prefisso + cifre + s.suffisso);
    if (s.campioneInRp1 && m_tag == u"CAMP") {
        imposta(NumColonna::Rp1, u"CAMP"_s);
    }
    return true;
}

// Scrap pieces ("T") and short pieces ("S") on counters of their own, grade
// 5; the other finished pieces on the norm counter.
bool NumerazionePezza::contatoriQuzo()
{
    const qint64 prog = risultato.progressivo.wholePart();
    const bool scarto = (m_tag.isEmpty() && prog >= 9000) || m_tag == u"SCA";
    const bool corta = !scarto && m_tag.isEmpty() && m_r.lunghezza < Amount(11);
    if (scarto || corta) {
        const QString norma = normaContatore();
        const std::optional<qint64> n =
            passoContatoreNorma(m_tx, norma, scarto ? u"KQ11_CONTA2"_s : u"KQ11_CONTA3"_s, &errore);
        if (!n)
            return false;
        const QString cifre = cifreFisse(*n, 7);
        if (cifre.isEmpty())
            return fallisci(u"Contatore della norma %1 esaurito: %2 non sta in 7 cifre. La pezza non è stata salvata."_s
                                .arg(norma)
                                .arg(*n));
        m_numPezCli = (scarto ? u"T"_s : u"S"_s) + cifre;
        m_scelta = Amount(5);
        if (scarto)
            m_tag.clear();
        return true;
    }
    if (prog >= 7000)
        return true;
    const std::optional<qint64> n = passoContatoreNorma(m_tx, normaContatore(), u"KQ11_CONTA"_s, &errore);
    if (!n)
        return false;
    m_numPezCli = QString::number(*n);
    // A piece without a tag clears the reference.
    imposta(NumColonna::Rp1, m_tag);
    return true;
}

// The weaving-mill number from the counter norm, then the customer number:
// the customer's order reference and a counter per order.
bool NumerazionePezza::progressiviOrdine()
{
    if (m_pzTessi.trimmed().size() != 9 && !m_r.norma.CONTEST.trimmed().isEmpty()) {
        QString psp;
        const QString norma = m_r.norma.CONTEST.trimmed();
        const std::optional<qint64> n = passoContatoreNorma(m_tx, norma, u"KQ11_CONTA"_s, &errore, &psp);
        if (!n)
            return false;
        const QString cifre = psp.trimmed().size() == 2 ? cifreFisse(*n, 9) : cifreFisse(*n, 7);
        if (cifre.isEmpty())
            return fallisci(u"Contatore della norma %1 esaurito. La pezza non è stata salvata."_s.arg(norma));
        m_pzTessi = psp.trimmed().size() == 2 ? cifre
                                                : psp.trimmed().right(1) + QString::number(m_anno) + u"03"_s + cifre + u"00"_s;
    }
    const QString ordine = m_r.dispoCli.trimmed();
    if (ordine.isEmpty()) {
        // No customer order: no key to count on. The number stays as it was
        // and the office is warned.
        risultato.numeroClienteMancante = true;
        return true;
    }
    const std::optional<qint64> v = passoProgressivi(m_tx, u"OWZ"_s, ordine, &errore);
    if (!v)
        return false;
    const QString cifre = cifreFisse(*v, 3);
    if (cifre.isEmpty())
        return fallisci(u"Numerazione esaurita: l'ordine %1 ha già 999 pezze. La pezza non è stata salvata."_s.arg(ordine));
    m_numPezCli = CampoFisso(ordine, 6) + cifre;
    return true;
}

bool NumerazionePezza::massimoWJ()
{
    imposta(NumColonna::Rp1, m_numPezCli);
    const std::optional<QString> m = massimo(
        u"SELECT MAX(KQ02_NUMPEZCLI) FROM KQ02_PEZZE WHERE KQ02_COMMENTO3 = ? AND %1 = ? "
        "AND LENGTH(TRIM(KQ02_NUMPEZCLI)) = 9"_s.arg(m_tx.dialect().left(u"KQ02_NUMPEZCLI"_s, 2)),
        {u"GZLO"_s, u"WJ"_s});
    if (!m)
        return false;
    qint64 n = 1;
    if (!m->isEmpty()) {
        const std::optional<qint64> ultimo = codaDelMassimo(*m, 7);
        if (!ultimo)
            return false;
        n = *ultimo + 1;
    }
    const QString cifre = cifreFisse(n, 7);
    if (cifre.isEmpty())
        return fallisci(u"Numerazione esaurita: i numeri WJ sono finiti. La pezza non è stata salvata."_s);
    m_numPezCli = u"WJ"_s + cifre;
    m_commento3 = u"GZLO"_s;
    m_commento3Set = true;
    return true;
}

bool NumerazionePezza::routineCliente(const SchemaNumerazione &s)
{
    const ProfiloContatore &p = *s.profilo;
    if (s.colonna == NumColonna::Rp1) {
        if (m_rp1.trimmed().size() != s.lunghezza) {
            const std::optional<PassoContatore> passo = routine(p);
            if (!passo)
                return false;
            // The station shows the counter as it was stored before the
            // step, not padded: one of another form (say 41) reads as such.
            m_pezza = NullInTesto(passo->prima);
            imposta(NumColonna::Rp1, m_r.rd1.left(1) + u'1' + p.testo(*passo->dopo) + u"00"_s);
        }
        risultato.bloccaCampi24e94 = true;
        return true;
    }
    const std::optional<PassoContatore> passo = routine(p);
    if (!passo)
        return false;
    m_pezza = p.prefisso + p.testo(*passo->dopo);
    m_numPezCli = m_pezza;
    return true;
}

bool NumerazionePezza::esportazione(const SchemaNumerazione &s)
{
    const std::optional<PassoContatore> passo = routine(*s.profilo);
    if (!passo)
        return false;
    if (!passo->dopo)
        return true; // a counter never set gives no export number
    const QString cifre = cifreFisse(*passo->dopo, s.cifre);
    if (cifre.isEmpty())
        return fallisci(u"Contatore pezze del cliente esaurito: %1 non sta in %2 cifre. La pezza non è stata salvata."_s
                            .arg(*passo->dopo)
                            .arg(s.cifre));
    imposta(NumColonna::NumExp, s.prefisso + cifre);
    return true;
}

// The prefix of a customer order: its first letter, the digits from `da`
// on with zeros up to 5, the work order's year. Empty when those are not
// digits or do not fit.
QString numPrefissoOrdine(const QString &ordine, int da, const QString &dispo)
{
    bool ok = false;
    const qint64 n = ordine.mid(da).trimmed().toLongLong(&ok);
    const QString cifre = ok ? cifreFisse(n, 5) : QString();
    if (cifre.isEmpty())
        return {};
    return ordine.left(1) + cifre + dispo.left(2);
}

bool NumerazionePezza::ordineCliente7000()
{
    const QString ordine = m_r.dispoCli;
    const bool generale = m_r.idPezza == u"generale";
    if (!generale)
        risultato.bloccaCampo24 = true;
    const QString prefisso = numPrefissoOrdine(ordine, 2, m_r.dispo);
    if (ordine.trimmed().size() < 6 || prefisso.isEmpty()) {
        risultato.numeroClienteMancante = true;
        return true;
    }
    if (generale) {
        m_numPezCli = prefisso + QString::number(risultato.progressivo.wholePart() + 5000);
        return true;
    }
    if (m_numPezCli.trimmed().size() >= 10)
        return true;
    // The order as the work order holds it may keep blanks the field's
    // text has lost: compared trimmed, and still case-blind, so the order
    // goes on from its pieces rather than giving their numbers again.
    const std::optional<QString> m = massimo(
        u"SELECT MAX(KQ02_NUMPEZCLI) FROM KQ02_PEZZE INNER JOIN KQ01_SCHEDE ON "_s + kPezzeDelleSchede
            + u" WHERE KQ01_CLIENTE IN (?, ?) AND LOWER(TRIM(KQ01_DISPOCLI)) = LOWER(?)"_s,
        numClienteDellaDispo(m_r.codiceCliente) << ordine.trimmed());
    if (!m)
        return false;
    qint64 n = 1;
    if (m->size() == 12) {
        const std::optional<qint64> ultimo = codaDelMassimo(*m, 3);
        if (!ultimo)
            return false;
        n = *ultimo + 1;
    }
    if (n > 999)
        return fallisci(u"Numerazione esaurita: l'ordine %1 del cliente ha già 999 pezze. La pezza non è stata salvata."_s
                            .arg(ordine.trimmed()));
    m_numPezCli = prefisso + QString::number(n + 7000);
    return true;
}

bool NumerazionePezza::ordineCliente100()
{
    const QString ordine = m_r.dispoCli.trimmed();
    const QString prefisso = numPrefissoOrdine(ordine, 1, m_r.dispo);
    if (ordine.size() < 3 || prefisso.isEmpty()) {
        risultato.numeroClienteMancante = true;
        return true;
    }
    if (!m_numPezCli.trimmed().isEmpty())
        return true;
    // The prefix compared case-blind, as the number column is: an order
    // typed in another case must go on from its pieces, not start again at
    // 100 and repeat their numbers.
    const std::optional<QString> m = massimo(
        (u"SELECT MAX(KQ02_NUMPEZCLI) FROM KQ02_PEZZE INNER JOIN KQ01_SCHEDE ON "_s + kPezzeDelleSchede
         + u" WHERE KQ01_CLIENTE IN (?, ?) AND LOWER(%1) = LOWER(?)"_s)
            .arg(m_tx.dialect().left(u"KQ02_NUMPEZCLI"_s, 8)),
        numClienteDellaDispo(m_r.codiceCliente) << prefisso.left(8));
    if (!m)
        return false;
    qint64 n = 100;
    if (m->size() >= 11) {
        const std::optional<qint64> ultimo = codaDelMassimo(*m, 3);
        if (!ultimo)
            return false;
        n = *ultimo + 1;
    }
    if (n > 999)
        return fallisci(u"Numerazione esaurita: l'ordine %1 del cliente ha già 900 pezze. La pezza non è stata salvata."_s
                            .arg(ordine));
    m_numPezCli = prefisso + QString::number(n);
    return true;
}

// A stored piece showing the customer number it is stored with.
bool numeroProprio(const RichiestaNumeri &r)
{
    const QString pezza = r.lblpezza.trimmed();
    return r.rigaEsistente && !pezza.isEmpty() && pezza.compare(r.numPezCli.trimmed(), Qt::CaseInsensitive) == 0;
}

QString numConnessione(const QString &c)
{
    return c.isEmpty() ? globals().StringaConnessione : c;
}

} // namespace

DbValue NumeriPezza::colonna(const QString &nome) const
{
    for (const auto &[c, v] : colonne)
        if (c.compare(nome, Qt::CaseInsensitive) == 0)
            return v;
    return DbValue();
}

RichiestaNumeri richiestaNumeri(const ContestoStazione &c, const QString &idPezza)
{
    RichiestaNumeri r;
    r.connection = c.connection;
    r.oggi = QDate::currentDate();
    r.pmin = c.stato.pmin;
    r.pmax = c.stato.pmax;
    r.qvd = c.stato.qvd();
    r.idPezza = idPezza;
    r.dispo = c.campi.testo(0).trimmed();
    r.chiaveDispo = chiaveCaricata(c.campi.testo(0), c.dispo.dispo() ? c.dispo.dispo()->numero : QString());
    if (const std::optional<DispoStazione> &d = c.dispo.dispo()) {
        r.cliente = d->cliente;
        r.norma = d->norma;
        r.codiceCliente = NullInTesto(d->campo(u"KQ01_CLIENTE"_s));
        r.dispoCli = d->campo(u"KQ01_DISPOCLI"_s).isText() ? d->campo(u"KQ01_DISPOCLI"_s).text()
                                                          : NullInTesto(d->campo(u"KQ01_DISPOCLI"_s));
        r.rd1 = NullInTesto(d->campo(u"KQ01_RD1"_s));
    }
    switch (c.stato.FrmNascosto) {
    case StatoPezza::Sospesa: r.tipo = TipoNumerazione::Sospesa; break;
    case StatoPezza::Scarto: r.tipo = TipoNumerazione::Scarto; break;
    case StatoPezza::Riapri:
        r.rigaEsistente = true;
        r.progressivoEsistente = NullInValuta(DbValue(c.campi.testo(10)));
        r.numeroPezzaEsistente = NullInValuta(DbValue(c.campi.testo(41)));
        break;
    default: break;
    }
    r.numExp = c.campi.testo(178);
    r.rp1 = c.campi.testo(94);
    QString contatore = c.metriContatore();
    QString inizio = c.stato.lblinizio;
    r.lunghezza = NullInValuta(DbValue(PuntoInVirgola(contatore))) - NullInValuta(DbValue(PuntoInVirgola(inizio)));
    return r;
}

std::optional<NumeriPezza> numeraPezza(const RichiestaNumeri &r, QString *errore)
{
    // Nested in the caller's transaction (a savepoint): a refusal undoes
    // what this run stepped, and the caller rolls back the rest.
    Transaction tx(numConnessione(r.connection));
    NumerazionePezza n(tx, r);
    const bool ok = tx.ok() && n.esegui();
    if (!ok || !tx.commit()) {
        if (errore)
            *errore = ok || n.errore.isEmpty() ? u"Errore nella numerazione della pezza: "_s + tx.lastError() : n.errore;
        tx.rollback();
        return std::nullopt;
    }
    return n.risultato;
}

std::optional<bool> domandaTaglio(const RichiestaNumeri &r, QString *errore)
{
    const QString pezza = r.lblpezza.trimmed();
    if (r.cliente.ATTCONT != u"E" || pezza.size() < 8 || numeroProprio(r))
        return false;
    const QString conn = numConnessione(r.connection);
    Query q(conn);
    if (!q.exec(numSqlUltimoDelRotolo(Database::dialect(conn), 8), numPezzeDellaDispo(r) << pezza.left(8))) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    return q.next() && NullInTesto(q.value(0)).size() == 10;
}

bool registraUltimaNumero(const NumeriPezza &n)
{
    const QString file = u"pztalima.ini"_s;
    bool ok = true;
    if (n.ultima)
        ok = ScriviIni(file, u"Ultima"_s, u"Ultima"_s, *n.ultima) && ok;
    if (n.ultimaCS)
        ok = ScriviIni(file, u"Ultima"_s, u"UltimaCS"_s, *n.ultimaCS) && ok;
    return ok;
}

std::optional<Amount> avanzaContatoreCliente(const QString &connection, const Amount &codiceCliente, QString *errore)
{
    Transaction tx(numConnessione(connection));
    QString e;
    const std::optional<PassoContatore> p =
        tx.ok() ? passoContatoreCliente(tx, profili::ContatoreSemplice, codiceCliente, {}, QDate::currentDate().year(), &e)
                : std::nullopt;
    if (!p || !tx.commit()) {
        if (errore)
            *errore = e.isEmpty() ? tx.lastError() : e;
        tx.rollback();
        return std::nullopt;
    }
    if (errore)
        errore->clear();
    if (!p->dopo)
        return std::nullopt;
    return Amount(static_cast<long long>(*p->dopo));
}

void registerNumerazioneSchema(SchemaRegistry &registry)
{
    registry.addColumns(kNumPezze, {
        textCol(u"KQ02_NUMEXP"_s, 30, u"export number (LMR cuts, TRZ \"G\" numbers)"_s),
        textCol(u"KQ02_RP1"_s, 50, u"customer reference: RP1 numbers, a sample's \"CAMP\", the former GZL number"_s),
        textCol(u"KQ02_RP2"_s, 50, u"second customer reference (SVN: the defect tally)"_s),
        textCol(u"KQ02_PZTESSI"_s, 30, u"weaving-mill piece number (NV3, OWZ)"_s),
    });
    // Two stations never store one global number twice; Nulls may repeat.
    registry.addIndex(kNumPezze, {u"KQ02_UX_NUM_PEZZA"_s, {u"KQ02_NUM_PEZZA"_s}, true});

    TableDef t{u"KQ40_PROGRESSIVI"_s, u"station"_s, {}, {}};
    t.columns = {
        textCol(u"KQ40_PAR1"_s, 20, u"the scheme counting (\"OWZ\")"_s),
        textCol(u"KQ40_PAR2"_s, 50, u"what it counts by (the customer's order reference)"_s),
        moneyCol(u"KQ40_VALORI"_s, u"the last value given"_s),
    };
    t.indexes = {{u"KQ40_UX_CHIAVE"_s, {u"KQ40_PAR1"_s, u"KQ40_PAR2"_s}, true}};
    registry.addTable(t);
}

void registerStationNumerazione()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerQualityArea();
    registerNumerazioneSchema(SchemaRegistry::instance());
}

} // namespace tz
