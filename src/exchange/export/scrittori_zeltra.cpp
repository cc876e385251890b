#include "exchange/export/scrittori_zeltra.h"

#include "core/convert.h"
#include "exchange/export/grigliapezze.h"
#include "platform/regional.h"

#include <QRegularExpression>
#include <algorithm>

namespace tz::esportazione {

using namespace Qt::StringLiterals;
using records::Forma;
using records::Tipo;

namespace {

// ---- Record tables ---------------------------------------------------------

// The kinds of field of the tab-separated records.
enum class ZlForma {
    Costante,   // the record type, written as it stands
    Testo,      // the value as it is, whatever its length
    Fisso,      // blanks on the right, cut to the width
    Zeri,       // whole number zero-padded to the width, without sign; refused when longer
    Data,       // dd/MM/yyyy
};

struct ZlCampo {
    QString nome;
    ZlForma forma = ZlForma::Testo;
    int larghezza = 0;
};

ZlCampo zlK(const QString &testo) { return {testo, ZlForma::Costante, int(testo.size())}; }
ZlCampo zlT(const QString &nome) { return {nome, ZlForma::Testo, 0}; }
ZlCampo zlF(const QString &nome, int w) { return {nome, ZlForma::Fisso, w}; }
ZlCampo zlZ(const QString &nome, int w) { return {nome, ZlForma::Zeri, w}; }
ZlCampo zlD(const QString &nome) { return {nome, ZlForma::Data, 10}; }

const QList<ZlCampo> &zlCampiBolla()
{
    static const QList<ZlCampo> c = {
        zlK(u"B"_s),          zlT(u"Bolla"_s),       zlD(u"DataBolla"_s), zlZ(u"PesoNetto"_s, 7),
        zlZ(u"Colli"_s, 5),   zlT(u"Vettore"_s),     zlT(u"Tracking"_s),  zlT(u"Indirizzo1"_s),
        zlT(u"Indirizzo2"_s), zlT(u"Indirizzo3"_s),  zlT(u"Indirizzo4"_s), zlT(u"Cap"_s),
        zlT(u"Citta"_s),      zlT(u"Nazione"_s),     zlT(u"Spedire"_s),   zlZ(u"PesoLordo"_s, 7),
    };
    return c;
}

const QList<ZlCampo> &zlCampiPezza()
{
    static const QList<ZlCampo> c = {
        zlK(u"P"_s),          zlZ(u"Pezza"_s, 9),      zlT(u"Ordine"_s),      zlT(u"Bagno"_s),
        zlZ(u"PesoNetto"_s, 7), zlZ(u"PesoMtq"_s, 5),  zlZ(u"PesoMtl"_s, 5),  zlZ(u"MetriLordi"_s, 7),
        zlZ(u"MetriNetti"_s, 7), zlZ(u"Altezza"_s, 3), zlZ(u"AltezzaTotale"_s, 3), zlT(u"Vuoto12"_s),
        zlT(u"Vuoto13"_s),    zlT(u"Scelta"_s),
    };
    return c;
}

const QList<ZlCampo> &zlCampiDifetto()
{
    static const QList<ZlCampo> c = {
        zlK(u"D"_s),          zlF(u"Difetto"_s, 3),  zlF(u"Dimensione"_s, 1), zlZ(u"DaMetri"_s, 7),
        zlZ(u"AMetri"_s, 7),  zlZ(u"Bonifico"_s, 7),
    };
    return c;
}

// The length a text takes in the file: a character beyond the first plane
// (two UTF-16 units) is written as one "?".
int zlLunghezza(const QString &testo)
{
    int n = 0;
    for (qsizetype i = 0; i < testo.size(); ++i, ++n)
        if (testo[i].isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate())
            ++i;
    return n;
}

// The tab-separated record of the values. The zero-padded fields keep
// their widths (the record layer refuses what does not fit), while the
// free texts keep their own length: the format is laid out for these
// values. A tab inside a value becomes a blank and is listed.
records::Formato zlFormato(const QString &nome, const QList<ZlCampo> &campi, bool ultimoChiuso,
                           const records::Valori &valori)
{
    records::Formato f;
    f.nome = nome;
    f.separatore = u'\t';
    f.larghezzeNeiDelimitati = true;
    f.sostituisci = true;
    for (qsizetype i = 0; i < campi.size(); ++i) {
        const ZlCampo &z = campi[i];
        records::Campo c;
        c.nome = z.nome;
        c.larghezza = z.larghezza;
        c.chiusoDaSeparatore = ultimoChiuso || i + 1 < campi.size();
        switch (z.forma) {
        case ZlForma::Costante:
            c.costante = z.nome;
            break;
        case ZlForma::Testo: {
            const DbValue v = valori.value(z.nome);
            c.larghezza = v.isText() ? zlLunghezza(v.text()) : 0;
            break;
        }
        case ZlForma::Fisso:
            c.forma = Forma::CampoFisso;
            c.taglia = true;
            break;
        case ZlForma::Zeri:
            c.tipo = Tipo::Numero;
            c.forma = Forma::ZeriSinistra;
            // The layout's digits carry no sign: a net length below 0 (an
            // allowance larger than the gross metres) goes as its size.
            c.senzaSegno = true;
            break;
        case ZlForma::Data:
            c.tipo = Tipo::Data;
            c.formatoData = u"dd/MM/yyyy"_s;
            break;
        }
        f.campi.append(c);
    }
    return f;
}

// The order file: every field closed by ";", a ";" inside a value written
// as a blank and listed.
records::Formato zlFormatoCsv(const QStringList &nomi, bool intestazione)
{
    records::Formato f;
    f.nome = intestazione ? u"Intestazione"_s : u"Riga"_s;
    f.separatore = u';';
    f.sostituisci = true;
    for (const QString &n : nomi) {
        records::Campo c;
        c.nome = n;
        if (intestazione)
            c.costante = n;
        f.campi.append(c);
    }
    return f;
}

const QStringList &zlNomiCsv()
{
    static const QStringList n = {u"Ordine"_s, u"Variante"_s, u"MetriPezza"_s};
    return n;
}

// ---- Values ----------------------------------------------------------------

// A column times the factor, made whole half to even.
DbValue zlScala(Amount a, int fattore)
{
    return DbValue((long long)(a * Amount(fattore)).toInteger(Rounding::HalfEven));
}

// A text column trimmed; a line break inside it (the carrier is a memo of
// several lines) would end the customer's record there, so each run of CR
// and LF becomes one blank, and the change is listed.
DbValue zlTesto(const Riga &riga, const QString &colonna, const QString &dove, QStringList &note)
{
    QString t = NullInTesto(riga.value(colonna));
    if (t.contains(u'\r') || t.contains(u'\n')) {
        static const QRegularExpression acapo(u"[\r\n]+"_s);
        t = trimBlanks(t.replace(acapo, u" "_s));
        note << u"%1: a capo in \"%2\" scritto come spazio"_s.arg(dove, t);
    }
    return DbValue(t);
}

// ---- One delivery note ----------------------------------------------------

struct ZlBolla {
    QString numero;     // as listed: names the files, written in the B record
    int n = 0;          // the number and year the pieces are read by
    int anno = 0;
    QString nome() const { return numero + u'/' + QString::number(anno); }
};

// The notes of the list; nullopt with the message when a number would not
// make a plain file name or two notes would write the same files.
std::optional<QList<ZlBolla>> zlBolle(const QStringList &multi, QString *errore)
{
    QList<ZlBolla> bolle;
    for (const QString &voce : multi) {
        const qsizetype barra = voce.lastIndexOf(u'/');
        ZlBolla b;
        b.numero = (barra < 0 ? voce : voce.left(barra)).trimmed();
        b.n = numeroCampo(b.numero);
        b.anno = barra < 0 ? 0 : numeroCampo(voce.mid(barra + 1));
        if (!nomeSicuro(b.numero, errore))
            return std::nullopt;
        // Read by its leading digits, "57abc" would send note 57 under the
        // typed text.
        if (!nominaUnaBolla(b.numero)) {
            *errore = u"\"%1\" non è il numero di una bolla: nessun file scritto."_s.arg(b.numero);
            return std::nullopt;
        }
        // The same note under another spelling ("057" is note 57) is the
        // same note: its pieces go once, under the spelling listed first.
        if (std::any_of(bolle.cbegin(), bolle.cend(), [&](const ZlBolla &x) { return x.n == b.n && x.anno == b.anno; }))
            continue;
        const auto stesso = std::find_if(bolle.cbegin(), bolle.cend(),
                                         [&](const ZlBolla &x) { return x.numero == b.numero; });
        if (stesso == bolle.cend()) {
            bolle.append(b);
        } else if (stesso->anno != b.anno) {
            *errore = u"Le bolle %1 e %2 scriverebbero gli stessi file (%3.txt): esportarle separatamente."_s.arg(
                stesso->nome(), b.nome(), b.numero);
            return std::nullopt;
        }
        // The same note listed again: its files are the same, written once.
    }
    return bolle;
}

// The piece as messages name it.
QString zlEtichetta(const ZlBolla &b, const Riga &p)
{
    return u"Bolla %1, pezza %2/%3"_s.arg(b.nome(), NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                          NullInTesto(p.value(u"KQ02_COD_PROG"_s)));
}

QString zlDove(const QString &etichetta, const QString &record, const QString &campo)
{
    return u"%1: Record %2, campo %3"_s.arg(etichetta, record, campo);
}

void zlRecordBolla(records::FileRecord &f, const ZlBolla &b, const Riga &prima, const Riga &testa,
                   QStringList &note)
{
    const QString etichetta = u"Bolla "_s + b.nome();
    auto testo = [&](const char *campo, const char *colonna) {
        return zlTesto(testa, QString::fromLatin1(colonna), zlDove(etichetta, u"B"_s, QString::fromLatin1(campo)),
                       note);
    };
    QString spedire = testo("Spedire", "KQ16_SPEDIRE").text();
    const records::Valori v = {
        {u"Bolla"_s, DbValue(b.numero)},
        {u"DataBolla"_s, DbValue(NullInData(prima.value(u"KQ04_DATA_B"_s)))},
        {u"PesoNetto"_s, zlScala(NullInValuta(testa.value(u"KQ16_PESONETTO"_s)), 100)},
        // Read whole: a count past 32 bits would read as 0 parcels.
        {u"Colli"_s,
         DbValue((long long)NullInValuta(testa.value(u"KQ16_COLLI"_s)).toInteger(Rounding::HalfEven))},
        {u"Vettore"_s, testo("Vettore", "KQ16_VETTORE1")},
        {u"Tracking"_s, testo("Tracking", "KQ16_TRACKING")},
        {u"Indirizzo1"_s, testo("Indirizzo1", "KQ16_INDSUP1")},
        {u"Indirizzo2"_s, testo("Indirizzo2", "KQ16_INDSUP2")},
        {u"Indirizzo3"_s, testo("Indirizzo3", "KQ16_INDSUP3")},
        {u"Indirizzo4"_s, testo("Indirizzo4", "KQ16_INDSUP4")},
        {u"Cap"_s, testo("Cap", "KQ16_CAP")},
        {u"Citta"_s, testo("Citta", "KQ16_CITTA")},
        {u"Nazione"_s, testo("Nazione", "KQ16_NAZIONE")},
        // The customer's intake wants the ship-to never empty.
        {u"Spedire"_s, DbValue(SpazioSeVuoto(spedire))},
        {u"PesoLordo"_s, zlScala(NullInValuta(testa.value(u"KQ16_PESOLORDO"_s)), 100)},
    };
    f.aggiungi(zlFormato(u"B"_s, zlCampiBolla(), false, v), v, etichetta);
}

void zlRecordPezza(records::FileRecord &f, const QString &etichetta, const Riga &p, QStringList &note)
{
    const DbValue lordi = p.value(u"KQ02_MT_LORDI"_s);
    const Amount netti = metriNettiDellaPezza(p);
    auto testo = [&](const char *campo, const char *colonna) {
        return zlTesto(p, QString::fromLatin1(colonna), zlDove(etichetta, u"P"_s, QString::fromLatin1(campo)), note);
    };
    // Read whole, not as a 32-bit number: a value past that range would
    // read as 0 and go out as a figure nobody measured instead of being
    // refused. Halves go to the even neighbour.
    auto intero = [&](const char *colonna) {
        return DbValue((long long)NullInValuta(p.value(QString::fromLatin1(colonna))).toInteger(Rounding::HalfEven));
    };
    const records::Valori v = {
        {u"Pezza"_s, intero("KQ02_NUM_PEZZA")},
        {u"Ordine"_s, testo("Ordine", "KQ01_DISPOCLI")},
        {u"Bagno"_s, testo("Bagno", "KQ02_BAGNO")},
        {u"PesoNetto"_s, zlScala(NullInValuta(p.value(u"KQ02_PESO_NETTO"_s)), 100)},
        {u"PesoMtq"_s, intero("KQ02_PESOMTQ")},
        {u"PesoMtl"_s, intero("KQ02_PESOMTL")},
        {u"MetriLordi"_s, zlScala(NullInValuta(lordi), 100)},
        {u"MetriNetti"_s, zlScala(netti, 100)},
        {u"Altezza"_s, DbValue((long long)misuraDellaPezza(p, u"KQ02_ALTEZZA_P"_s))},
        {u"AltezzaTotale"_s, DbValue((long long)misuraDellaPezza(p, u"KQ02_alttotril"_s))},
        {u"Vuoto12"_s, DbValue(QString())},
        {u"Vuoto13"_s, DbValue(QString())},
        {u"Scelta"_s, testo("Scelta", "KQ02_SCELTA")},
    };
    f.aggiungi(zlFormato(u"P"_s, zlCampiPezza(), true, v), v, etichetta);
}

void zlRecordDifetto(records::FileRecord &f, const QString &etichetta, const Riga &x, QStringList &note)
{
    auto testo = [&](const char *campo, const char *colonna) {
        return zlTesto(x, QString::fromLatin1(colonna), zlDove(etichetta, u"D"_s, QString::fromLatin1(campo)), note);
    };
    const records::Valori v = {
        {u"Difetto"_s, testo("Difetto", "KQ03_DIFETTO_KQ08")},
        {u"Dimensione"_s, testo("Dimensione", "KQ03_DIMENSIONE")},
        {u"DaMetri"_s, zlScala(NullInValuta(x.value(u"KQ03_DA_METRI"_s)), 100)},
        {u"AMetri"_s, zlScala(NullInValuta(x.value(u"KQ03_A_METRI"_s)), 100)},
        {u"Bonifico"_s, zlScala(NullInValuta(x.value(u"KQ03_BONIFICO"_s)), 100)},
    };
    f.aggiungi(zlFormato(u"D"_s, zlCampiDifetto(), false, v), v, etichetta);
}

void zlRigaCsv(records::FileRecord &f, const QString &etichetta, const Riga &p, QStringList &note)
{
    // Net metres as "###0.00" writes them: two decimals, the regional
    // comma, the sign kept, a half rounded away from zero.
    const Amount netti = metriNettiDellaPezza(p);
    const records::Valori v = {
        {u"Ordine"_s, zlTesto(p, u"KQ01_ORDINE"_s, zlDove(etichetta, u"Riga"_s, u"Ordine"_s), note)},
        {u"Variante"_s, zlTesto(p, u"KQ01_COLORE"_s, zlDove(etichetta, u"Riga"_s, u"Variante"_s), note)},
        {u"MetriPezza"_s, DbValue(regional::formatFixed(netti, 2, false, Rounding::HalfAwayFromZero))},
    };
    f.aggiungi(zlFormatoCsv(zlNomiCsv(), false), v, etichetta);
}

} // namespace

EsitoEsportazione esportaZeltra(const DatiEsportazione &d, const QString &conn)
{
    EsitoEsportazione e;
    QString errore;
    const auto bolle = zlBolle(d.multi, &errore);
    if (!bolle) {
        e.errore = errore;
        return e;
    }
    if (bolle->isEmpty()) {
        e.ok = true;
        e.chiudiModulo = false;
        e.avvisi << u"Nessuna bolla nella lista da esportare: nessun file scritto."_s;
        return e;
    }

    FileEsportazione out;
    QList<const records::FileRecord *> scritti;
    QStringList note; // values changed so that a record stays one line
    QStringList senzaPezze;
    for (const ZlBolla &b : *bolle) {
        const auto pezze = pezzeDellaBolla(conn, b.n, b.anno, &errore);
        if (!pezze) {
            e.errore = u"Impossibile leggere le pezze della bolla %1: %2"_s.arg(b.nome(), errore);
            return e;
        }
        if (pezze->isEmpty()) {
            senzaPezze << avvisoSenzaPezze(b.n, b.anno);
            continue;
        }
        records::FileRecord &f = out.file(cartellaExport() + b.numero + u".txt"_s);
        scritti << &f;
        records::FileRecord *csv = nullptr;
        if (d.bollaVar) {
            csv = &out.file(cartellaExport() + b.numero + u"BolVar.csv"_s);
            scritti << csv;
            csv->aggiungi(zlFormatoCsv(zlNomiCsv(), true), {}, u"Bolla "_s + b.nome());
        }
        // The note's own columns from its row, found by value as its lists are.
        const auto testa = testaDellaBolla(conn, b.n, b.anno, &errore);
        if (!testa) {
            e.errore = u"Impossibile leggere la bolla %1: %2"_s.arg(b.nome(), errore);
            return e;
        }
        zlRecordBolla(f, b, pezze->first(), *testa, note);
        for (const Riga &p : *pezze) {
            const QString etichetta = zlEtichetta(b, p);
            if (csv)
                zlRigaCsv(*csv, etichetta, p, note);
            zlRecordPezza(f, etichetta, p, note);
            const auto difetti = difettiAttivi(conn, testoComeSalvato(p.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                               p.value(u"KQ02_COD_PROG"_s), &errore);
            if (!difetti) {
                e.errore = u"%1: impossibile leggere i difetti: %2"_s.arg(etichetta, errore);
                return e;
            }
            for (const Riga &x : *difetti)
                zlRecordDifetto(f, etichetta, x, note);
        }
    }

    // One refused value stops the whole run: the files of a run go together.
    for (const records::FileRecord *f : scritti)
        e.anomalie += f->anomalie();
    if (!e.anomalie.isEmpty()) {
        e.errore = u"Nessun file scritto, valori che non entrano nel tracciato:\r\n"_s + e.anomalie.join(u"\r\n"_s);
        return e;
    }
    if (!salvaEsportazione(out, e))
        return e;
    e.avvisi = senzaPezze;
    e.avvisi += note;
    for (const records::FileRecord *f : scritti)
        e.avvisi += f->sostituzioni();
    if (e.file.isEmpty())
        e.chiudiModulo = false;
    return e;
}

} // namespace tz::esportazione
