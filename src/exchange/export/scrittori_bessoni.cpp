#include "exchange/export/scrittori_bessoni.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/db/database.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace tz::esportazione {

using namespace Qt::StringLiterals;
using records::Forma;
using records::Tipo;

namespace {

// ---- Record tables ---------------------------------------------------------

// The customer's code of the mill in every piece record.
constexpr auto kBsCodiceCliente = u"4605144";

records::Campo bsCampo(const QString &nome, Tipo tipo, Forma forma, int larghezza, bool chiuso = true)
{
    records::Campo c;
    c.nome = nome;
    c.tipo = tipo;
    c.forma = forma;
    c.larghezza = larghezza;
    c.taglia = true;
    c.chiusoDaSeparatore = chiuso;
    return c;
}

// Text trimmed, padded with blanks or cut to the width.
records::Campo bsTesto(const QString &nome, int w, bool chiuso = true)
{
    return bsCampo(nome, Tipo::Testo, Forma::CampoFisso, w, chiuso);
}
// Text written as it is, exactly `w` characters.
records::Campo bsLibero(const QString &nome, int w, bool chiuso = true)
{
    return bsCampo(nome, Tipo::Testo, Forma::Libera, w, chiuso);
}
// Whole number zero-padded; refused when negative or longer.
records::Campo bsZeri(const QString &nome, int w, bool chiuso = true)
{
    return bsCampo(nome, Tipo::Numero, Forma::ZeriSinistra, w, chiuso);
}
records::Campo bsCostante(const QString &testo)
{
    records::Campo c = bsLibero(u"costante"_s, int(testo.size()));
    c.costante = testo;
    return c;
}
records::Campo bsVuoto(int w) { return bsCostante(QString(w, u' ')); }

records::Formato bsFormato(const QString &nome, QList<records::Campo> campi)
{
    records::Formato f;
    f.nome = nome;
    f.campi = std::move(campi);
    f.separatore = u';';
    f.larghezzeNeiDelimitati = true;
    // A ";" inside a text would end the field for the reader: it becomes a
    // blank and is listed, like a character the code page cannot hold.
    f.sostituisci = true;
    return f;
}

// The piece record. Two of its fields are not of fixed width: the head of
// the customer piece number (its first six characters, as many as there
// are) and the order reference, ten characters that are blanks unless the
// piece is first grade with an order reference. Hence one table for each
// head width and each kind of reference.
records::Formato bsCreaPezza(int testa, bool conRiferimento)
{
    QList<records::Campo> c = {
        bsCostante(u"P"_s), bsTesto(u"PezzaCliente"_s, 12), bsTesto(u"Divisione"_s, 8), bsTesto(u"Bolla"_s, 6),
        bsVuoto(6), bsLibero(u"TestaPezzaCliente"_s, testa), bsTesto(u"Riferimento1"_s, 2),
        bsTesto(u"Bagno"_s, 2), bsTesto(u"Articolo"_s, 20), bsTesto(u"Disegno"_s, 10), bsTesto(u"Colore"_s, 10),
        bsZeri(u"PesoLordo"_s, 6), bsZeri(u"PesoNetto"_s, 6), bsZeri(u"MetriLordi"_s, 7),
        bsZeri(u"Bonifico"_s, 7), bsZeri(u"MetriLordi2"_s, 7), bsZeri(u"Altezza"_s, 4),
        bsZeri(u"AltezzaTotale"_s, 4), bsVuoto(7), bsVuoto(4), bsCostante(QString::fromUtf16(kBsCodiceCliente)),
        bsVuoto(2), bsVuoto(2), bsVuoto(2), bsVuoto(7), bsVuoto(7), bsVuoto(7), bsVuoto(7),
    };
    records::Campo data = bsCampo(u"DataBolla"_s, Tipo::Data, Forma::Libera, 10);
    data.formatoData = u"dd/MM/yyyy"_s;
    c << data << bsVuoto(10) << bsVuoto(1) << bsVuoto(3) << bsVuoto(3) << bsVuoto(3);
    // The reference in three pieces written back to back under one ";".
    if (conRiferimento)
        c << bsLibero(u"RiferimentoOrdine"_s, 2, false) << bsZeri(u"RiferimentoOrdine numero"_s, 5, false)
          << bsZeri(u"RiferimentoOrdine parte"_s, 3);
    else
        c << bsVuoto(10);
    c << bsTesto(u"Scelta"_s, 1);
    return bsFormato(u"Pezza"_s, c);
}

const records::Formato &bsPezza(int testa, bool conRiferimento)
{
    static const std::array<records::Formato, 14> tutti = [] {
        std::array<records::Formato, 14> t;
        for (int w = 0; w <= 6; ++w) {
            t[size_t(w * 2)] = bsCreaPezza(w, false);
            t[size_t(w * 2 + 1)] = bsCreaPezza(w, true);
        }
        return t;
    }();
    return tutti[size_t(std::clamp(testa, 0, 6) * 2 + (conRiferimento ? 1 : 0))];
}

// The defect record; its fourth field is the customer's code in three
// characters followed by the size letter, when there is one.
const records::Formato &bsDifetto(bool conDimensione)
{
    auto crea = [](int w) {
        return bsFormato(u"Difetto"_s, {
            bsCostante(u"D"_s), bsTesto(u"PezzaCliente"_s, 12), bsZeri(u"Numero"_s, 3),
            bsLibero(u"CodiceDimensione"_s, w), bsZeri(u"DaMetri"_s, 7), bsZeri(u"AMetri"_s, 7),
            bsZeri(u"Bonifico"_s, 7), bsVuoto(1), bsVuoto(1), bsVuoto(1),
        });
    };
    static const records::Formato senza = crea(3), con = crea(4);
    return conDimensione ? con : senza;
}

// ---- Values ----------------------------------------------------------------

// The quantity times 100, made whole half to even.
DbValue bsCentesimi(const DbValue &v)
{
    return DbValue((long long)(NullInValuta(v) * Amount(100)).toInteger(Rounding::HalfEven));
}

DbValue bsIntero(const DbValue &v) { return DbValue((long long)NullInIntero(v)); }

DbValue bsTestoDi(const DbValue &v) { return DbValue(NullInTesto(v)); }

// The piece as messages name it: work order and progressive.
QString bsEtichetta(const Riga &p)
{
    return u"Pezza %1/%2"_s.arg(NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                NullInTesto(p.value(u"KQ02_COD_PROG"_s)));
}

// The size letter after the customer's code: upper case, "G" for "+",
// none for "Z" or no size.
QString bsDimensione(const DbValue &v)
{
    const QString d = NullInTesto(v).toUpper();
    if (d == u"+"_s)
        return u"G"_s;
    if (d == u"Z"_s)
        return QString();
    return d.left(1);
}

// The customer's codes of the mill's defect codes, read once per code in a
// run.
class BsCodiciCliente {
public:
    explicit BsCodiciCliente(const QString &conn) : m_conn(conn) {}
    // The customer's code, empty when the table has none; nullopt with
    // `errore` when the table cannot be read.
    std::optional<QString> codice(const QString &difetto, QString *errore)
    {
        const auto it = m_noti.constFind(difetto);
        if (it != m_noti.cend())
            return *it;
        Query q(m_conn);
        if (!q.exec(u"SELECT KQ08_CodDif FROM KQ08_TABDIFETTI WHERE KQ08_GrpDif = ? AND KQ08_ALIAS = ? "
                    "ORDER BY KQ08_CodDif"_s,
                    {DbValue(u"T"_s), DbValue(difetto)})) {
            *errore = q.lastError();
            return std::nullopt;
        }
        const QString r = q.next() ? NullInTesto(q.value(0)) : QString();
        m_noti.insert(difetto, r);
        return r;
    }

private:
    QString m_conn;
    QHash<QString, QString> m_noti;
};

} // namespace

std::optional<RiferimentoOrdineBessoni> riferimentoOrdineBessoni(const QString &ordine)
{
    // The separator's position from 1; the length of the order without one.
    const int p = PosizioneBarra(ordine);
    if (p < 3)
        return std::nullopt;
    RiferimentoOrdineBessoni r;
    r.testa = ordine.left(2);
    if (r.testa.contains(u';'))
        return std::nullopt;
    r.numero = NullInIntero(DbValue(ordine.mid(2, p - 3).trimmed()));
    r.parte = NullInIntero(DbValue(ordine.mid(p).trimmed()));
    return r;
}

EsitoEsportazione esportaBessoni(const DatiEsportazione &d, const QString &conn)
{
    EsitoEsportazione e;
    QString errore;
    const auto pezze = pezzeDellaBolla(conn, d.bolla, d.anno, &errore);
    if (!pezze) {
        e.errore = u"Impossibile leggere le pezze della bolla %1/%2: %3"_s.arg(d.bolla).arg(d.anno).arg(errore);
        return e;
    }
    if (pezze->isEmpty()) {
        // An empty file would replace a good one of the same name.
        e.ok = true;
        e.chiudiModulo = false;
        e.avvisi << u"La bolla %1/%2 non ha pezze: nessun file scritto."_s.arg(d.bolla).arg(d.anno);
        return e;
    }
    // The name holds the number in four digits: a longer one would be lost
    // from it and the files of different delivery notes would meet.
    const auto numero = records::zeriSinistra(QString::number(d.bolla), 4);
    if (!numero || d.bolla < 0) {
        e.errore = u"Il numero di bolla %1 ha più di 4 cifre: il nome del file non può contenerlo."_s.arg(d.bolla);
        return e;
    }
    const QString annoTesto = d.campi[3].trimmed().isEmpty() ? QString::number(d.anno) : d.campi[3].trimmed();
    const QString nome = u"DDT_"_s + *numero + annoTesto.right(2);
    QString messaggio;
    if (!nomeSicuro(nome, &messaggio)) {
        e.errore = messaggio;
        return e;
    }
    const QString bolla = d.campi[2].trimmed().isEmpty() ? QString::number(d.bolla) : d.campi[2].trimmed();

    FileEsportazione out;
    records::FileRecord &f = out.file(percorsoFile(nome + u".csv"_s));
    BsCodiciCliente codici(conn);
    QStringList nonCodificati; // the latest first
    QStringList daVerificare;  // in the order of the pieces
    for (const Riga &p : *pezze) {
        const QString etichetta = bsEtichetta(p);
        const DbValue numeroCliente = p.value(u"KQ02_NUMPEZCLI"_s);
        const QString pezzaCliente = NullInTesto(numeroCliente);
        // The customer books the piece by its number of exactly 11 characters, as stored.
        const QString comeSalvato = numeroCliente.isText() ? numeroCliente.text() : pezzaCliente;
        if (comeSalvato.size() != 11)
            daVerificare << u"NoLung11:"_s + pezzaCliente;
        const DbValue ordine = p.value(u"KQ01_ORDINE"_s);
        const bool primaConOrdine =
            NullInTesto(p.value(u"KQ02_SCELTA"_s)) == u"1"_s && !NullInTesto(ordine).isEmpty();
        const QString divisione = NullInTesto(p.value(u"KQ01_DIVISIONE"_s));
        std::optional<RiferimentoOrdineBessoni> riferimento;
        if (primaConOrdine) {
            if (divisione.isEmpty())
                daVerificare << u"NoDivisione"_s;
            const QString comeScritto = ordine.isText() ? ordine.text() : NullInTesto(ordine);
            riferimento = riferimentoOrdineBessoni(comeScritto);
            if (!riferimento)
                daVerificare << u"%1: dall'ordine \"%2\" non si ricava il riferimento, lasciato vuoto"_s.arg(
                    etichetta, comeScritto);
        }
        const QString testa = pezzaCliente.left(6);
        records::Valori v = {
            {u"PezzaCliente"_s, DbValue(pezzaCliente)},
            {u"Divisione"_s, DbValue(primaConOrdine ? divisione : QString())},
            {u"Bolla"_s, DbValue(bolla)},
            {u"TestaPezzaCliente"_s, DbValue(testa)},
            {u"Riferimento1"_s, bsTestoDi(p.value(u"KQ01_RD1"_s))},
            {u"Bagno"_s, bsTestoDi(p.value(u"KQ02_BAGNO"_s))},
            {u"Articolo"_s, bsTestoDi(p.value(u"KQ01_ARTICOLO"_s))},
            {u"Disegno"_s, DbValue(TogliSpazi(NullInTesto(p.value(u"KQ01_DISEGNO"_s))))},
            {u"Colore"_s, DbValue(TogliSpazi(NullInTesto(p.value(u"KQ01_COLORE"_s))))},
            {u"PesoLordo"_s, bsCentesimi(p.value(u"KQ02_PESO_LORDO"_s))},
            {u"PesoNetto"_s, bsCentesimi(p.value(u"KQ02_PESO_NETTO"_s))},
            {u"MetriLordi"_s, bsCentesimi(p.value(u"KQ02_MT_LORDI"_s))},
            {u"Bonifico"_s, bsCentesimi(p.value(u"KQ02_BONIFICO"_s))},
            // The customer wants the gross metres here too, not the net ones.
            {u"MetriLordi2"_s, bsCentesimi(p.value(u"KQ02_MT_LORDI"_s))},
            {u"Altezza"_s, bsIntero(p.value(u"KQ02_ALTEZZA_P"_s))},
            {u"AltezzaTotale"_s, bsIntero(p.value(u"KQ02_alttotril"_s))},
            {u"DataBolla"_s, DbValue(NullInData(p.value(u"KQ04_DATA_B"_s)))},
            {u"Scelta"_s, bsTestoDi(p.value(u"KQ02_SCELTA"_s))},
        };
        if (riferimento) {
            v.insert(u"RiferimentoOrdine"_s, DbValue(riferimento->testa));
            v.insert(u"RiferimentoOrdine numero"_s, DbValue(riferimento->numero));
            v.insert(u"RiferimentoOrdine parte"_s, DbValue(riferimento->parte));
        }
        f.aggiungi(bsPezza(int(testa.size()), riferimento.has_value()), v, etichetta);

        const auto difetti = difettiAttivi(conn, NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                           p.value(u"KQ02_COD_PROG"_s), &errore);
        if (!difetti) {
            e.errore = u"%1: impossibile leggere i difetti: %2"_s.arg(etichetta, errore);
            return e;
        }
        long long numeroDifetto = 0;
        for (const Riga &x : *difetti) {
            // Size "X" defects are not the customer's business and take no number.
            if (NullInTesto(x.value(u"KQ03_DIMENSIONE"_s)) == u"X"_s)
                continue;
            const QString proprio = NullInTesto(x.value(u"KQ03_DIFETTO_KQ08"_s));
            const auto suo = codici.codice(proprio, &errore);
            if (!suo) {
                e.errore = u"Impossibile leggere i codici difetto del cliente (KQ08_TABDIFETTI): %1"_s.arg(errore);
                return e;
            }
            if (suo->isEmpty())
                nonCodificati.prepend(u"Attenzione difetto ["_s + proprio + u"] non codificato"_s);
            const QString dimensione = bsDimensione(x.value(u"KQ03_DIMENSIONE"_s));
            f.aggiungi(bsDifetto(!dimensione.isEmpty()),
                       {{u"PezzaCliente"_s, DbValue(pezzaCliente)},
                        {u"Numero"_s, DbValue(++numeroDifetto)},
                        {u"CodiceDimensione"_s,
                         DbValue(records::campoFisso(suo->isEmpty() ? proprio : *suo, 3) + dimensione)},
                        {u"DaMetri"_s, bsCentesimi(x.value(u"KQ03_DA_METRI"_s))},
                        {u"AMetri"_s, bsCentesimi(x.value(u"KQ03_A_METRI"_s))},
                        {u"Bonifico"_s, bsCentesimi(x.value(u"KQ03_BONIFICO"_s))}},
                       etichetta);
        }
    }
    e.anomalie = nonCodificati + daVerificare + f.sostituzioni() + f.anomalie();
    // Untranslated codes only fill the box: the pieces themselves are fine.
    e.daVerificare = !daVerificare.isEmpty() || !f.sostituzioni().isEmpty();
    if (!out.salva()) {
        e.errore = out.errore();
        return e;
    }
    e.ok = true;
    e.file = out.percorsi();
    // The form stays open while its anomaly box shows something.
    e.chiudiModulo = e.anomalie.isEmpty();
    return e;
}

} // namespace tz::esportazione
