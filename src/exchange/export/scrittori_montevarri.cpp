#include "exchange/export/scrittori_montevarri.h"

#include "core/convert.h"

namespace tz::esportazione {

using namespace Qt::StringLiterals;
using records::Forma;
using records::Tipo;

namespace {

// ---- Record tables ---------------------------------------------------------

const records::Formato &mvPezza()
{
    static const records::Formato f = [] {
        records::Formato r;
        r.nome = u"Pezza"_s;
        // A character Windows-1252 cannot hold is written as "?" and listed.
        r.sostituisci = true;
        r.campi = {
            records::campoCostante(u"Tipo"_s, 1, u"P"_s),
            records::campoTestoFisso(u"Dispo"_s, 2, 10),
            records::campoTestoFisso(u"Articolo"_s, 12, 20),
            records::campoTestoFisso(u"Disegno"_s, 32, 20),
            records::campoTestoFisso(u"Colore"_s, 52, 20),
            records::campoTestoFisso(u"Pezza"_s, 72, 10),
            records::campoTestoFisso(u"PezzaCliente"_s, 82, 10),
            records::campoZeri(u"MetriLordi"_s, 92, 7),
            records::campoZeri(u"Bonifico"_s, 99, 7),
            records::campoZeri(u"Altezza"_s, 106, 3),
            records::campoZeri(u"AltezzaTotale"_s, 109, 3),
            records::campoTestoFisso(u"Bagno"_s, 112, 5),
            records::campoZeri(u"PesoLordo"_s, 117, 7),
            records::campoTestoFisso(u"Scelta"_s, 124, 1),
            records::campoTestoFisso(u"OrdineCliente"_s, 125, 6),
        };
        // The customer's metres, allowance and width fields carry no sign:
        // a value below zero goes as its digits (a negative weight is still
        // refused).
        for (records::Campo &c : r.campi)
            if (c.nome == u"MetriLordi"_s || c.nome == u"Bonifico"_s || c.nome == u"Altezza"_s ||
                c.nome == u"AltezzaTotale"_s)
                c.senzaSegno = true;
        return r;
    }();
    return f;
}

const records::Formato &mvDifetto()
{
    static const records::Formato f = [] {
        records::Formato r;
        r.nome = u"Difetto"_s;
        r.sostituisci = true;
        r.campi = {
            records::campoCostante(u"Tipo"_s, 1, u"D"_s),
            records::campoTestoFisso(u"PezzaCliente"_s, 2, 10),
            records::campoTestoFisso(u"Difetto"_s, 12, 3),
            records::campoZeri(u"DaMetri"_s, 15, 7),
            records::campoZeri(u"Lunghezza"_s, 22, 7),
            records::campo(u"Dimensione"_s, 29, 1, Tipo::Testo, Forma::Libera),
            records::campoZeri(u"Bonifico"_s, 30, 7),
        };
        // The customer's digits carry no sign: a defect whose end lies
        // before its start goes with the size of its length, a start or an
        // allowance below zero with its digits.
        for (records::Campo &c : r.campi)
            if (c.nome == u"DaMetri"_s || c.nome == u"Lunghezza"_s || c.nome == u"Bonifico"_s)
                c.senzaSegno = true;
        return r;
    }();
    return f;
}

// ---- Values ----------------------------------------------------------------

// Hundredths of the amount, halves to the even neighbour; the sign kept:
// the fields without sign drop it, a weight refuses it.
DbValue mvCentesimi(Amount a)
{
    return DbValue((long long)(a * Amount(100)).toInteger(Rounding::HalfEven));
}

DbValue mvCentesimi(const DbValue &v) { return mvCentesimi(NullInValuta(v)); }

DbValue mvTestoDi(const DbValue &v) { return DbValue(NullInTesto(v)); }

QString mvEtichetta(const Riga &p)
{
    return u"Pezza %1/%2"_s.arg(NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                NullInTesto(p.value(u"KQ02_COD_PROG"_s)));
}

} // namespace

QString codiceDimensioneMontevarri(const QString &dimensione)
{
    const QString d = dimensione.trimmed();
    if (d == u"P"_s)
        return u"1"_s;
    if (d == u"M"_s)
        return u"2"_s;
    if (d == u"G"_s)
        return u"3"_s;
    return u"4"_s;
}

EsitoEsportazione esportaMontevarri(const DatiEsportazione &d, const QString &conn)
{
    EsitoEsportazione e;
    // The name comes from the typed delivery-note number: checked before
    // anything is read.
    const QString typed = d.campi[2].trimmed();
    const QString numero = typed.isEmpty() ? QString::number(d.bolla) : typed;
    QString messaggio;
    if (!nomeSicuro(numero, &messaggio)) {
        e.errore = messaggio;
        return e;
    }

    const auto pezze = pezzeDelModulo(d, conn, e);
    if (!pezze)
        return e;

    FileEsportazione out;
    records::FileRecord &f = out.file(cartellaExport() + numero + u".txt"_s);
    for (const Riga &p : *pezze) {
        const QString etichetta = mvEtichetta(p);
        const QString dispo = NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s));
        const QString pezzaCliente = NullInTesto(p.value(u"KQ02_NUMPEZCLI"_s));
        // The customer books the piece by its own number against the record
        // it sent: without either the piece goes back unmatched.
        if (pezzaCliente.isEmpty())
            e.anomalie << u"%1: manca il numero pezza cliente"_s.arg(etichetta);
        // The work order as stored: of one kept under both spellings, each
        // has its own announced records.
        else if (origineDellaPezza(conn, testoComeSalvato(p.value(u"KQ02_COD_NUMERO_KQ01"_s)), pezzaCliente).isEmpty())
            e.anomalie << u"%1: la pezza cliente \"%2\" non ha il record d'origine"_s.arg(etichetta, pezzaCliente);

        f.aggiungi(mvPezza(),
                   {{u"Dispo"_s, DbValue(dispo)},
                    {u"Articolo"_s, mvTestoDi(p.value(u"KQ01_ARTICOLO"_s))},
                    {u"Disegno"_s, mvTestoDi(p.value(u"KQ01_DISEGNO"_s))},
                    {u"Colore"_s, mvTestoDi(p.value(u"KQ01_COLORE"_s))},
                    {u"Pezza"_s, mvTestoDi(p.value(u"KQ02_NUM_PEZZA"_s))},
                    {u"PezzaCliente"_s, DbValue(pezzaCliente)},
                    {u"MetriLordi"_s, mvCentesimi(p.value(u"KQ02_MT_LORDI"_s))},
                    {u"Bonifico"_s, mvCentesimi(p.value(u"KQ02_BONIFICO"_s))},
                    {u"Altezza"_s, DbValue((long long)misuraDellaPezza(p, u"KQ02_ALTEZZA_P"_s))},
                    {u"AltezzaTotale"_s, DbValue((long long)misuraDellaPezza(p, u"KQ02_alttotril"_s))},
                    {u"Bagno"_s, mvTestoDi(p.value(u"KQ02_BAGNO"_s))},
                    {u"PesoLordo"_s, mvCentesimi(p.value(u"KQ02_PESO_LORDO"_s))},
                    {u"Scelta"_s, mvTestoDi(p.value(u"KQ02_SCELTA"_s))},
                    {u"OrdineCliente"_s, mvTestoDi(p.value(u"KQ01_DISPOCLI"_s))}},
                   etichetta);

        QString errore;
        const auto difetti = difettiAttivi(conn, testoComeSalvato(p.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                           p.value(u"KQ02_COD_PROG"_s), &errore);
        if (!difetti) {
            e.errore = u"%1: impossibile leggere i difetti: %2"_s.arg(etichetta, errore);
            return e;
        }
        for (const Riga &x : *difetti) {
            const QString dimensione = NullInTesto(x.value(u"KQ03_DIMENSIONE"_s));
            if (dimensione == u"X"_s)
                continue;
            const Amount da = NullInValuta(x.value(u"KQ03_DA_METRI"_s));
            // A defect whose start or end was never recorded has no length:
            // the other metre taken from 0 would send that metre as one.
            const DbValue daDb = x.value(u"KQ03_DA_METRI"_s), aDb = x.value(u"KQ03_A_METRI"_s);
            const Amount lunghezza =
                NullInTesto(daDb).isEmpty() || NullInTesto(aDb).isEmpty() ? Amount() : NullInValuta(aDb) - da;
            f.aggiungi(mvDifetto(),
                       {{u"PezzaCliente"_s, DbValue(pezzaCliente)},
                        {u"Difetto"_s, mvTestoDi(x.value(u"KQ03_DIFETTO_KQ08"_s))},
                        {u"DaMetri"_s, mvCentesimi(da)},
                        {u"Lunghezza"_s, mvCentesimi(lunghezza)},
                        {u"Dimensione"_s, DbValue(codiceDimensioneMontevarri(dimensione))},
                        {u"Bonifico"_s, mvCentesimi(x.value(u"KQ03_BONIFICO"_s))}},
                       etichetta);
        }
    }
    e.anomalie += f.anomalie();
    e.avvisi += f.sostituzioni();
    salvaEsportazione(out, e);
    return e;
}

} // namespace tz::esportazione
