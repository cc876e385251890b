#include "exchange/export/scrittori_velka.h"

#include "core/convert.h"

namespace tz::esportazione {

using namespace Qt::StringLiterals;
using records::Forma;
using records::Tipo;

// What sets one layout apart: the file name, the record and its values.
struct ProfiloVelka {
    // The file name starts with "U" and the delivery-note year.
    bool nomeConAnno;
    const records::Formato &(*formato)();
    // The values of the piece's record; a value refused before it reaches
    // the record is appended to `rifiuti`.
    records::Valori (*valori)(const Riga &pezza, const DatiEsportazione &dati, const QString &etichetta,
                              QStringList &rifiuti);
};

namespace {

// ---- Values ----------------------------------------------------------------

// Null, or a text of blanks only.
bool vkVuoto(const DbValue &v) { return v.isNull() || (v.isText() && v.text().trimmed().isEmpty()); }

// A number made whole, halves to even (0 for Null or not numeric); not
// capped at 32 bits, so a value too wide for its field is refused rather
// than written as 0.
DbValue vkIntero(const DbValue &v) { return DbValue((long long)NullInValuta(v).toInteger(Rounding::HalfEven)); }

DbValue vkCento(Amount a) { return DbValue((long long)(a * Amount(100)).toInteger(Rounding::HalfEven)); }

DbValue vkTesto(const DbValue &v) { return DbValue(NullInTesto(v)); }

// The text, one blank when it is empty: the customer's reader wants
// something between two ";".
DbValue vkSpazio(const DbValue &v)
{
    QString t = NullInTesto(v);
    return DbValue(SpazioSeVuoto(t));
}

// The typed delivery-note number (or year), blanks around it dropped; the
// number itself when the field was left empty.
QString vkTipizzato(const QString &campo, int numero)
{
    const QString t = campo.trimmed();
    return t.isEmpty() ? QString::number(numero) : t;
}

QString vkEtichetta(const Riga &p)
{
    return u"Pezza %1/%2"_s.arg(NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                NullInTesto(p.value(u"KQ02_COD_PROG"_s)));
}

// ---- TIPO 6 ----------------------------------------------------------------

const records::Formato &vkFormatoT6()
{
    static const records::Formato f = [] {
        struct C {
            QString nome;
            Tipo tipo;
            Forma forma;
            int larghezza;
        };
        const QList<C> campi = {
            {u"Bolla"_s, Tipo::Testo, Forma::CampoFisso, 6},
            {u"DataBolla"_s, Tipo::Data, Forma::Libera, 8},
            {u"Articolo"_s, Tipo::Testo, Forma::CampoFisso, 15},
            {u"Colore"_s, Tipo::Testo, Forma::CampoFisso, 5},
            {u"PezzaCliente"_s, Tipo::Testo, Forma::Libera, 8},
            {u"Bagno"_s, Tipo::Testo, Forma::CampoFisso, 8},
            {u"MetriDichiarati"_s, Tipo::Numero, Forma::ZeriSinistra, 5},
            {u"MetriLordi"_s, Tipo::Numero, Forma::ZeriSinistra, 5},
            {u"MetriNetti"_s, Tipo::Numero, Forma::ZeriSinistra, 5},
            {u"Differenza"_s, Tipo::Numero, Forma::ZeriSinistra, 5},
            {u"Altezza"_s, Tipo::Numero, Forma::ZeriSinistra, 3},
            {u"PesoMtl"_s, Tipo::Numero, Forma::ZeriSinistra, 4},
            {u"PesoMtq"_s, Tipo::Numero, Forma::ZeriSinistra, 4},
        };
        records::Formato out;
        out.nome = u"Pezza"_s;
        out.sostituisci = true;
        int colonna = 1;
        for (const C &c : campi) {
            records::Campo campo = records::campo(c.nome, colonna, c.larghezza, c.tipo, c.forma);
            campo.taglia = true;
            // The metre and width fields hold the digits of the size: net
            // metres of a piece whose allowance exceeds its gross metres, or
            // a width typed below zero, go unsigned (a weight below zero is
            // still refused).
            campo.senzaSegno = c.nome.startsWith(u"Metri"_s) || c.nome == u"Altezza"_s;
            out.campi.append(campo);
            colonna += c.larghezza;
        }
        return out;
    }();
    return f;
}

records::Valori vkValoriT6(const Riga &p, const DatiEsportazione &d, const QString &, QStringList &)
{
    const DbValue dichiarati = p.value(u"KQ02_MT_DICHIAR"_s), lordi = p.value(u"KQ02_MT_LORDI"_s);
    // A piece without an allowance has its gross metres net, not none.
    const DbValue netti = vkCento(metriNettiDellaPezza(p));
    const DbValue differenza = vkVuoto(dichiarati) || vkVuoto(lordi)
                                   ? DbValue(0LL)
                                   : vkCento((NullInValuta(dichiarati) - NullInValuta(lordi)).abs());
    return {
        {u"Bolla"_s, DbValue(vkTipizzato(d.campi[2], d.bolla))},
        {u"DataBolla"_s, DbValue(NullInData(p.value(u"KQ04_DATA_B"_s)))},
        {u"Articolo"_s, vkTesto(p.value(u"KQ01_ARTICOLO"_s))},
        {u"Colore"_s, vkTesto(p.value(u"KQ01_COLORE"_s))},
        // Zeros in front, and of a longer number its last eight characters.
        {u"PezzaCliente"_s, DbValue((u"000000000000"_s + NullInTesto(p.value(u"KQ02_NUMPEZCLI"_s))).right(8))},
        {u"Bagno"_s, vkTesto(p.value(u"KQ02_BAGNO"_s))},
        {u"MetriDichiarati"_s, vkCento(NullInValuta(dichiarati))},
        {u"MetriLordi"_s, vkCento(NullInValuta(lordi))},
        {u"MetriNetti"_s, netti},
        {u"Differenza"_s, differenza},
        {u"Altezza"_s, DbValue((long long)misuraDellaPezza(p, u"KQ02_ALTEZZA_P"_s))},
        {u"PesoMtl"_s, vkIntero(p.value(u"KQ02_PESOMTL"_s))},
        {u"PesoMtq"_s, vkIntero(p.value(u"KQ02_PESOMTQ"_s))},
    };
}

// ---- TIPO 14 ---------------------------------------------------------------

const records::Formato &vkFormatoT14()
{
    static const records::Formato f = [] {
        records::Formato out;
        out.nome = u"Pezza"_s;
        out.separatore = u';';
        out.sostituisci = true;
        const QList<std::pair<QString, QChar>> campi = {
            {u"Stagione"_s, {}},       {u"Pezza"_s, {}},     {u"Bagno"_s, {}},   {u"Articolo"_s, {}},
            {u"Colore"_s, {}},         {u"MetriDichiarati"_s, u'.'}, {u"MetriLordi"_s, u'.'},
            {u"Altezza"_s, {}},        {u"ProvaC"_s, {}},    {u"ProvaT"_s, {}},
            // The allowance percentage goes with the decimal comma of the
            // regional settings, the metres always with the point.
            {u"PercentualeBonifico"_s, u','},
        };
        for (const auto &[nome, decimali] : campi) {
            records::Campo c;
            c.nome = nome;
            if (!decimali.isNull()) {
                c.tipo = Tipo::Importo;
                c.separatore = decimali;
            }
            out.campi.append(c);
        }
        return out;
    }();
    return f;
}

// The global piece number in its 9 digits, refused as the record layer
// refuses a field (negative, or wider than 9).
const records::Formato &vkFormatoPezzaT14()
{
    static const records::Formato f = [] {
        records::Formato out;
        out.nome = u"Pezza"_s;
        out.campi.append(records::campo(u"Pezza"_s, 1, 9, Tipo::Numero, Forma::ZeriSinistra));
        return out;
    }();
    return f;
}

records::Valori vkValoriT14(const Riga &p, const DatiEsportazione &, const QString &etichetta,
                            QStringList &rifiuti)
{
    const records::Riga numero =
        records::componi(vkFormatoPezzaT14(), {{u"Pezza"_s, vkIntero(p.value(u"KQ02_NUM_PEZZA"_s))}});
    if (!numero.ok())
        rifiuti << u"%1: %2"_s.arg(etichetta, numero.errore);
    return {
        {u"Stagione"_s, vkSpazio(p.value(u"KQ01_STAGIONE"_s))},
        {u"Pezza"_s, DbValue(numero.testo)},
        {u"Bagno"_s, vkSpazio(p.value(u"KQ02_BAGNO"_s))},
        {u"Articolo"_s, vkSpazio(p.value(u"KQ01_ARTICOLO"_s))},
        {u"Colore"_s, vkSpazio(p.value(u"KQ01_COLORE"_s))},
        {u"MetriDichiarati"_s, DbValue(NullInValuta(p.value(u"KQ02_MT_DICHIAR"_s)))},
        {u"MetriLordi"_s, DbValue(NullInValuta(p.value(u"KQ02_MT_LORDI"_s)))},
        {u"Altezza"_s, vkSpazio(p.value(u"KQ02_ALTEZZA_P"_s))},
        {u"ProvaC"_s, vkSpazio(p.value(u"KQ02_HOFFTC"_s))},
        {u"ProvaT"_s, vkSpazio(p.value(u"KQ02_HOFFTT"_s))},
        {u"PercentualeBonifico"_s, DbValue(NullInValuta(p.value(u"KQ02_PERCBON"_s)))},
    };
}

} // namespace

const ProfiloVelka VelkaT6{true, &vkFormatoT6, &vkValoriT6};
const ProfiloVelka VelkaT14{false, &vkFormatoT14, &vkValoriT14};

EsitoEsportazione esportaVelka(const ProfiloVelka &profilo, const DatiEsportazione &d, const QString &conn)
{
    EsitoEsportazione e;
    const QString bolla = vkTipizzato(d.campi[2], d.bolla);
    QString nome = bolla;
    if (profilo.nomeConAnno)
        nome = u"U"_s + vkTipizzato(d.campi[3], d.anno) + bolla;
    QString messaggio;
    if (!nomeSicuro(nome, &messaggio)) {
        e.errore = messaggio;
        return e;
    }
    const auto pezze = pezzeDelModulo(d, conn, e);
    if (!pezze)
        return e;

    FileEsportazione out;
    records::FileRecord &f = out.file(cartellaExport() + nome + u".txt"_s);
    QStringList rifiuti;
    for (const Riga &p : *pezze) {
        const QString etichetta = vkEtichetta(p);
        f.aggiungi(profilo.formato(), profilo.valori(p, d, etichetta, rifiuti), etichetta);
    }
    e.anomalie = rifiuti + f.anomalie();
    if (!rifiuti.isEmpty()) {
        e.errore = e.anomalie.join(u"\r\n"_s);
        return e;
    }
    if (salvaEsportazione(out, e))
        e.avvisi = f.sostituzioni();
    return e;
}

} // namespace tz::esportazione
