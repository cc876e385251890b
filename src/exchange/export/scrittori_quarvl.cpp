/*
 * Builds the pieces file by joining two halves that meet only through field names: a table giving
 * each field its type, fill and width, and a map giving each piece's values under those same
 * names. The run reads the form's file name, fetches the pieces, adds one record per piece and
 * saves last, so a refused number can still hold back the whole file. Layout and values are also
 * callable on their own, hence the delivery-note number comes in as a parameter instead of being
 * read from the row.
 */
#include "exchange/export/scrittori_quarvl.h"

#include "core/convert.h"

namespace tz::esportazione {

using namespace Qt::StringLiterals;
using records::Forma;
using records::Tipo;

namespace {

// One field of the piece line; the columns follow from the order.
struct QvCampo {
    QString nome;
    Tipo tipo;
    Forma forma;
    int larghezza;
    // Set only for the blank fillers; for the other fields it stays empty and the text comes from
    // the values map.
    std::optional<QString> costante;
};

QvCampo qvTesto(const QString &nome, int w) { return {nome, Tipo::Testo, Forma::CampoFisso, w, {}}; }
QvCampo qvCifre(const QString &nome, int w) { return {nome, Tipo::Numero, Forma::ZeriSinistra, w, {}}; }
QvCampo qvData(const QString &nome) { return {nome, Tipo::Data, Forma::Libera, 8, {}}; }
// The fillers can share one name because their content is the constant itself: valoriPezzaQuarvl
// gives no entry for them.
QvCampo qvBianchi(int w) { return {u"riempimento"_s, Tipo::Testo, Forma::Libera, w, QString(w, u' ')}; }

} // namespace

// The widths below add up to 351, the length of the line. Changing one width, or the order, moves
// every field after it, so a field taken out needs blanks of the same width in its place.
const records::Formato &formatoPezzaQuarvl()
{
    // Built at the first call and kept for the whole program, so the returned reference stays
    // valid and the table isn't rebuilt for each piece.
    static const records::Formato f = [] {
        const QList<QvCampo> campi = {
            qvTesto(u"Ordine"_s, 10),          qvData(u"DataPackingList"_s),
            qvData(u"DataBolla"_s),            qvCifre(u"PackingList"_s, 5),
            qvCifre(u"Bolla"_s, 5),            qvCifre(u"Pezza"_s, 9),
            qvTesto(u"Articolo"_s, 30),        qvCifre(u"PesoNetto"_s, 7),
            qvCifre(u"PesoMtl"_s, 5),          qvCifre(u"PesoMtq"_s, 5),
            qvBianchi(3),                      qvTesto(u"Composizione"_s, 50),
            qvTesto(u"Disegno"_s, 20),         qvTesto(u"Colore"_s, 20),
            qvTesto(u"Bagno"_s, 6),            qvBianchi(4),
            qvTesto(u"Fornitore"_s, 20),       qvTesto(u"AltraPezza"_s, 10),
            qvBianchi(20),                     qvCifre(u"MetriDichiarati"_s, 7),
            qvCifre(u"MetriLordi"_s, 7),       qvCifre(u"Bonifico"_s, 7),
            qvBianchi(29),                     qvCifre(u"DifettiP"_s, 3),
            qvCifre(u"DifettiM"_s, 3),         qvCifre(u"DifettiG"_s, 3),
            qvCifre(u"DifettiTotale"_s, 3),    qvCifre(u"Scelta"_s, 1),
            qvBianchi(37),                     qvCifre(u"AltezzaDichiarata"_s, 3),
            qvCifre(u"Altezza"_s, 3),
        };
        records::Formato out;
        out.nome = u"Pezza"_s;
        // A character the customer's code page cannot hold becomes "?" and
        // is reported, rather than stopping the whole file.
        out.sostituisci = true;
        // Columns count from 1: Ordine starts at 1, DataPackingList at 1 + 10 = 11, DataBolla at
        // 19, PackingList at 27 and Bolla at 32.
        int colonna = 1;
        for (const QvCampo &q : campi) {
            records::Campo c = records::campo(q.nome, colonna, q.larghezza, q.tipo, q.forma);
            c.costante = q.costante;
            // Cuts text that is too long, so a 35-character article goes out as 30. Zero-padded
            // numbers aren't cut: one that is too long is refused.
            c.taglia = true;
            // The customer's digits carry no sign: a negative value goes as
            // its absolute value.
            c.senzaSegno = true;
            out.campi.append(c);
            colonna += q.larghezza;
        }
        return out;
    }();
    return f;
}

namespace {

// A number made whole, halves to even; Null or not numeric gives 0. Not
// capped at 32 bits, so a value too wide for its field is refused rather
// than written as 0.
long long qvTondo(const DbValue &v) { return NullInValuta(v).toInteger(Rounding::HalfEven); }

DbValue qvIntero(const DbValue &v) { return DbValue(qvTondo(v)); }

// Hundredths without a decimal point: 12.5 becomes 1250, written as 0001250 in a field of seven.
// The product is taken before rounding, so the decimals survive.
DbValue qvCento(const DbValue &v)
{
    return DbValue((long long)(NullInValuta(v) * Amount(100)).toInteger(Rounding::HalfEven));
}

DbValue qvValTesto(const DbValue &v) { return DbValue(NullInTesto(v)); }

DbValue qvValData(const DbValue &v) { return DbValue(NullInData(v)); }

QString qvEtichetta(const Riga &p)
{
    return u"Pezza %1/%2"_s.arg(NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                NullInTesto(p.value(u"KQ02_COD_PROG"_s)));
}

} // namespace

// The keys must match the names in formatoPezzaQuarvl letter for letter. Declared width and
// measured width differ on bad input: the declared one falls back to 0, the measured one throws.
records::Valori valoriPezzaQuarvl(const Riga &p, const DbValue &bolla, bool usaNumPezCli)
{
    const DbValue globale = p.value(u"KQ02_NUM_PEZZA"_s), cliente = p.value(u"KQ02_NUMPEZCLI"_s);
    // The identifying number goes through qvIntero, so a piece with no customer number is
    // identified by 0 when the box is ticked. The other number stays text.
    const DbValue &identifica = usaNumPezCli ? cliente : globale;
    const DbValue &altra = usaNumPezCli ? globale : cliente;
    // Adds four counts although the record has separate fields for only three: with P 2, G 1, M 0
    // and S 1 the total is 4, while the single fields show 3.
    const Amount totale = NullInValuta(p.value(u"KQ02_NUMDIFP"_s)) + NullInValuta(p.value(u"KQ02_NUMDIFG"_s)) +
                          NullInValuta(p.value(u"KQ02_NUMDIFM"_s)) + NullInValuta(p.value(u"KQ02_NUMDIFS"_s));
    return records::Valori{
        {u"Ordine"_s, qvValTesto(p.value(u"KQ01_ORDINE"_s))},
        {u"DataPackingList"_s, qvValData(p.value(u"KQ04_DATA"_s))},
        {u"DataBolla"_s, qvValData(p.value(u"KQ04_DATA_B"_s))},
        {u"PackingList"_s, qvIntero(p.value(u"KQ04_NUMERO"_s))},
        {u"Bolla"_s, bolla},
        {u"Pezza"_s, qvIntero(identifica)},
        {u"Articolo"_s, qvValTesto(p.value(u"KQ01_ARTICOLO"_s))},
        {u"PesoNetto"_s, qvCento(p.value(u"KQ02_PESO_NETTO"_s))},
        {u"PesoMtl"_s, qvIntero(p.value(u"KQ02_PESOMTL"_s))},
        {u"PesoMtq"_s, qvIntero(p.value(u"KQ02_PESOMTQ"_s))},
        {u"Composizione"_s, qvValTesto(p.value(u"KQ01_COMPOSIZ"_s))},
        {u"Disegno"_s, qvValTesto(p.value(u"KQ01_DISEGNO"_s))},
        {u"Colore"_s, qvValTesto(p.value(u"KQ01_COLORE"_s))},
        {u"Bagno"_s, qvValTesto(p.value(u"KQ02_BAGNO"_s))},
        {u"Fornitore"_s, qvValTesto(p.value(u"KQ01_FORNITORE"_s))},
        {u"AltraPezza"_s, qvValTesto(altra)},
        {u"MetriDichiarati"_s, qvCento(p.value(u"KQ02_MT_DICHIAR"_s))},
        {u"MetriLordi"_s, qvCento(p.value(u"KQ02_MT_LORDI"_s))},
        {u"Bonifico"_s, qvCento(p.value(u"KQ02_BONIFICO"_s))},
        {u"DifettiP"_s, qvIntero(p.value(u"KQ02_NUMDIFP"_s))},
        {u"DifettiM"_s, qvIntero(p.value(u"KQ02_NUMDIFM"_s))},
        {u"DifettiG"_s, qvIntero(p.value(u"KQ02_NUMDIFG"_s))},
        {u"DifettiTotale"_s, DbValue((long long)totale.toInteger(Rounding::HalfEven))},
        {u"Scelta"_s, qvIntero(p.value(u"KQ02_SCELTA"_s))},
        {u"AltezzaDichiarata"_s, qvIntero(p.value(u"KQ02_ALTEZZADIC"_s))},
        {u"Altezza"_s, DbValue((long long)misuraDellaPezza(p, u"KQ02_ALTEZZA_P"_s))},
    };
}

EsitoEsportazione esportaQuarvl(const DatiEsportazione &d, const QString &conn)
{
    EsitoEsportazione e;
    const QString nome = d.campi[0].trimmed();
    if (nome.isEmpty()) {
        e.errore = u"Indicare il file \"Pezze in Bolla\" in cui esportare le pezze."_s;
        return e;
    }
    const auto pezze = pezzeDelModulo(d, conn, e);
    // Only a failed read stops here; an empty list goes on and gives an empty file.
    if (!pezze)
        return e;

    FileEsportazione out;
    records::FileRecord &f = out.file(percorsoFile(nome));
    for (const Riga &p : *pezze) {
        f.aggiungi(formatoPezzaQuarvl(), valoriPezzaQuarvl(p, DbValue((long long)d.bolla), d.usaNumPezCli),
                   qvEtichetta(p));
    }
    // Must come before the save, which receives e: with anomalies in it no file is written.
    e.anomalie = f.anomalie();
    // Replaced characters are reported only once the file has been written.
    if (salvaEsportazione(out, e))
        e.avvisi = f.sostituzioni();
    return e;
}

} // namespace tz::esportazione
