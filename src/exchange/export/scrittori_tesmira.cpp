#include "exchange/export/scrittori_tesmira.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/testi.h"
#include "shipping/ddt/registri/registri.h"
#include "shipping/ddt/ddt.h"

#include <QRegularExpression>

namespace tz::esportazione {

using namespace Qt::StringLiterals;
using records::Forma;
using records::Tipo;

namespace {

// ---- Record tables ---------------------------------------------------------

// One field of a fixed-width table; the columns follow from the order.
struct XhCampo {
    QString nome;
    Tipo tipo = Tipo::Testo;
    Forma forma = Forma::CampoFisso;
    int larghezza = 0;
    std::optional<QString> costante;
    bool taglia = true;
    QString formatoData;
    bool senzaSegno = false;
};

// Text cut or padded to the width.
XhCampo xhT(const QString &nome, int w) { return {nome, Tipo::Testo, Forma::CampoFisso, w, {}, true, {}}; }
// Text padded to the width; a longer one is refused (it would shift the record).
XhCampo xhTx(const QString &nome, int w) { return {nome, Tipo::Testo, Forma::CampoFisso, w, {}, false, {}}; }
// Whole number zero-padded; refused when negative or too long.
XhCampo xhZ(const QString &nome, int w) { return {nome, Tipo::Numero, Forma::ZeriSinistra, w, {}, true, {}}; }
// The same for a layout whose digits carry no sign: the absolute value.
XhCampo xhZa(const QString &nome, int w)
{
    return {nome, Tipo::Numero, Forma::ZeriSinistra, w, {}, true, {}, true};
}
// A literal.
XhCampo xhK(const QString &testo)
{
    return {u"costante"_s, Tipo::Testo, Forma::Libera, int(testo.size()), testo, true, {}};
}
// A date in the pattern.
XhCampo xhData(const QString &nome, const QString &formato)
{
    return {nome, Tipo::Data, Forma::Libera, int(QDateTime(QDate(2000, 1, 1), QTime()).toString(formato).size()),
            {}, true, formato};
}

// The fixed-width format of the fields in order; `dopo`, when given, is a
// literal written after every field (the ";" of a fixed CSV). The customer
// then splits the line by that literal too: a value holding it is written
// with a blank in its place and listed.
records::Formato xhFisso(const QString &nome, const QList<XhCampo> &campi, const QString &dopo = {})
{
    records::Formato f;
    f.nome = nome;
    if (dopo.size() == 1) {
        f.separatoreLetterale = dopo.front();
        f.sostituisci = true;
    }
    int colonna = 1;
    auto aggiungi = [&](const XhCampo &x) {
        records::Campo c;
        c.nome = x.nome;
        c.tipo = x.tipo;
        c.forma = x.forma;
        c.inizio = colonna;
        c.larghezza = x.larghezza;
        c.costante = x.costante;
        c.taglia = x.taglia;
        c.senzaSegno = x.senzaSegno;
        if (!x.formatoData.isEmpty())
            c.formatoData = x.formatoData;
        f.campi.append(c);
        colonna += x.larghezza;
    };
    for (const XhCampo &x : campi) {
        aggiungi(x);
        if (!dopo.isEmpty())
            aggiungi(xhK(dopo));
    }
    return f;
}

// A delimited format of text fields written as they are; `ultimoChiuso`
// says whether the last field too is followed by the separator. The
// separator inside a value, in any field, becomes a blank and is listed.
records::Formato xhDelimitato(const QString &nome, const QStringList &campi, QChar separatore, bool ultimoChiuso)
{
    records::Formato f;
    f.nome = nome;
    f.separatore = separatore;
    f.sostituisci = true;
    for (qsizetype i = 0; i < campi.size(); ++i) {
        records::Campo c;
        c.nome = campi[i];
        c.chiusoDaSeparatore = ultimoChiuso || i + 1 < campi.size();
        f.campi.append(c);
    }
    return f;
}

// ---- Values ----------------------------------------------------------------

// The column times the factor, made whole half to even.
DbValue xhScala(const DbValue &v, int fattore)
{
    return DbValue((long long)(NullInValuta(v) * Amount(fattore)).toInteger(Rounding::HalfEven));
}

DbValue xhScalaAmount(Amount a, int fattore)
{
    return DbValue((long long)(a * Amount(fattore)).toInteger(Rounding::HalfEven));
}

// A width of the piece, as misuraDellaPezza reads it.
DbValue xhMisura(const Riga &p, const QString &colonna) { return DbValue((long long)misuraDellaPezza(p, colonna)); }

DbValue xhTesto(const DbValue &v) { return DbValue(NullInTesto(v)); }

DbValue xhDataValore(const DbValue &v) { return DbValue(NullInData(v)); }

// The piece as messages name it: work order and progressive.
QString xhEtichetta(const Riga &p)
{
    return u"Pezza %1/%2"_s.arg(NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s)),
                                NullInTesto(p.value(u"KQ02_COD_PROG"_s)));
}

// The delivery-note number as typed, blanks around it dropped; the number
// itself when the field was left empty.
QString xhNumeroBolla(const DatiEsportazione &d)
{
    const QString t = d.campi[2].trimmed();
    return t.isEmpty() ? QString::number(d.bolla) : t;
}

// The export folder's file `prima` + number + `dopo`, or nullopt with the
// message when the number would not make a plain file name.
std::optional<QString> xhNomeDaBolla(const DatiEsportazione &d, const QString &prima, const QString &dopo,
                                     EsitoEsportazione &e)
{
    const QString numero = xhNumeroBolla(d);
    QString messaggio;
    if (!nomeSicuro(numero, &messaggio)) {
        e.errore = messaggio;
        return std::nullopt;
    }
    return cartellaExport() + prima + numero + dopo;
}

// The piece rows of the delivery note; nullopt when they cannot be read
// (the esito then says why). A note without pieces is the frame's.
std::optional<QList<Riga>> xhPezze(const DatiEsportazione &d, const QString &conn, EsitoEsportazione &e)
{
    QString errore;
    auto pezze = pezzeDellaBolla(conn, d.bolla, d.anno, &errore);
    if (!pezze) {
        e.errore = u"Impossibile leggere le pezze della bolla %1/%2: %3"_s.arg(d.bolla).arg(d.anno).arg(errore);
        return std::nullopt;
    }
    return pezze;
}

// The active defects of the piece; nullopt with the message when they cannot be read.
std::optional<QList<Riga>> xhDifetti(const QString &conn, const Riga &p, EsitoEsportazione &e)
{
    QString errore;
    auto difetti =
        difettiAttivi(conn, testoComeSalvato(p.value(u"KQ02_COD_NUMERO_KQ01"_s)), p.value(u"KQ02_COD_PROG"_s), &errore);
    if (!difetti)
        e.errore = u"%1: impossibile leggere i difetti: %2"_s.arg(xhEtichetta(p), errore);
    return difetti;
}

// Size "X" defects are not reported to the customer.
bool xhEscluso(const Riga &difetto)
{
    return NullInTesto(difetto.value(u"KQ03_DIMENSIONE"_s)) == u"X"_s;
}

// Writes the files of the run: the records refused while gathering them
// come back as anomalies, with nothing written.
EsitoEsportazione &xhSalva(FileEsportazione &out, EsitoEsportazione &e)
{
    salvaEsportazione(out, e);
    return e;
}

// The refused records of a file, for the esito.
void xhAnomalieFile(const records::FileRecord &f, EsitoEsportazione &e)
{
    e.anomalie += f.anomalie();
}

// The values written with a blank or "?" in place of a character, for the
// esito: listed with the notes that follow the closing.
void xhSostituzioniFile(const records::FileRecord &f, EsitoEsportazione &e)
{
    e.avvisi += f.sostituzioni();
}

// The first row of an executed query, every column; an empty row when there is none.
Riga xhPrimaRiga(Query &q)
{
    if (!q.next())
        return Riga();
    QStringList nomi;
    QList<DbValue> valori;
    for (int i = 0; i < q.columnCount(); ++i) {
        nomi << q.columnName(i);
        valori << q.value(i);
    }
    return Riga(std::make_shared<const QStringList>(nomi), valori);
}

// ---- Moravel ---------------------------------------------------------------

const records::Formato &xhMoravelPezza()
{
    static const records::Formato f = xhFisso(u"Pezza"_s, {
        xhK(u"P"_s), xhT(u"Dispo"_s, 9), xhT(u"Progressivo"_s, 5), xhT(u"PezzaCliente"_s, 10),
        xhZa(u"MetriLordi"_s, 7), xhZa(u"Bonifico"_s, 7), xhT(u"Scelta"_s, 1), xhT(u"Bagno"_s, 3),
        xhZ(u"AltezzaTotale"_s, 3), xhZ(u"Altezza"_s, 3), xhZ(u"PesoLordo"_s, 5), xhT(u"PackingList"_s, 5),
        xhT(u"Bolla"_s, 5),
    });
    return f;
}

// ---- Gastrelo --------------------------------------------------------------

const records::Formato &xhGastreloTestata()
{
    static const records::Formato f = xhFisso(u"Testata"_s, {
        xhK(u"B914506"_s), xhZ(u"Bolla"_s, 9), xhData(u"DataBolla"_s, u"yyyyMMdd"_s), xhT(u"Riferimento"_s, 7),
    });
    return f;
}

const records::Formato &xhGastreloPezza()
{
    static const records::Formato f = xhFisso(u"Pezza"_s, {
        xhK(u"P"_s), xhT(u"OrdineCliente"_s, 18), xhT(u"RP1"_s, 9), xhT(u"PezzaCliente"_s, 9), xhT(u"Scelta"_s, 1),
        xhT(u"Commento"_s, 40), xhT(u"Altezza"_s, 3), xhZa(u"MetriLordi"_s, 9), xhZa(u"MetriNetti"_s, 9),
        xhZa(u"Bonifico"_s, 9), xhZ(u"PesoNetto"_s, 9),
    });
    return f;
}

const records::Formato &xhGastreloDifetto()
{
    static const records::Formato f = xhFisso(u"Difetto"_s, {
        xhK(u"E"_s), xhT(u"OrdineCliente"_s, 18), xhT(u"PezzaCliente"_s, 9), xhZa(u"DaMetri"_s, 9),
        xhZa(u"Lunghezza"_s, 9), xhT(u"Difetto"_s, 3), xhTx(u"Dimensione"_s, 1), xhZa(u"Bonifico"_s, 9),
    });
    return f;
}

// ---- Morlo -----------------------------------------------------------------

// The fields of a Morlo record that carry a figure (weights in grams,
// metres in hundredths): written the way the regional settings write a
// number (decimal comma, sign, no thousands, only the decimals it has),
// and refused, naming piece and field, when the figure is past the range.
records::Formato xhMorloNumeri(records::Formato f, const QStringList &numeri)
{
    for (records::Campo &c : f.campi)
        if (numeri.contains(c.nome)) {
            c.tipo = records::Tipo::Importo;
            c.separatore = regional::DecimalSeparator;
        }
    return f;
}

const records::Formato &xhMorloTestata()
{
    static const records::Formato f = xhMorloNumeri(
        xhDelimitato(u"Testata"_s,
                     {u"Tipo"_s, u"Bolla"_s, u"DataBolla"_s, u"PesoNetto"_s, u"Colli"_s, u"Vettore"_s,
                      u"Tracking"_s, u"RagioneSociale"_s, u"Vuoto9"_s, u"Indirizzo"_s, u"Vuoto11"_s, u"Cap"_s,
                      u"Citta"_s, u"Vuoto14"_s, u"Morlo"_s, u"PesoLordo"_s},
                     u'\t', false),
        {u"PesoNetto"_s, u"PesoLordo"_s});
    return f;
}

const records::Formato &xhMorloPezza()
{
    static const records::Formato f = xhMorloNumeri(
        xhDelimitato(u"Pezza"_s,
                     {u"Tipo"_s, u"Pezza"_s, u"Ordine"_s, u"Bagno"_s, u"PesoNetto"_s, u"PesoMtl"_s, u"PesoMtq"_s,
                      u"MetriLordi"_s, u"MetriNetti"_s, u"Altezza"_s, u"AltezzaTotale"_s, u"Vuoto12"_s},
                     u'\t', true),
        {u"PesoNetto"_s, u"MetriLordi"_s, u"MetriNetti"_s});
    return f;
}

const records::Formato &xhMorloDifetto()
{
    static const records::Formato f = xhMorloNumeri(
        xhDelimitato(u"Difetto"_s,
                     {u"Tipo"_s, u"Difetto"_s, u"Dimensione"_s, u"DaMetri"_s, u"AMetri"_s, u"Bonifico"_s,
                      u"Posizione"_s},
                     u'\t', false),
        {u"DaMetri"_s, u"AMetri"_s, u"Bonifico"_s});
    return f;
}

std::optional<Amount> xhMorloPosizione(const DbValue &v)
{
    if (v.isNull())
        return std::nullopt;
    return NullInValuta(v);
}


// ---- Dorvalin --------------------------------------------------------------

const QStringList &xhDorvalinIntestazioni()
{
    static const QStringList t = {u"N.Pezza"_s, u"Bagno"_s, u"Pezza Cliente"_s, u"Scelta"_s, u"Mt.Dic."_s,
                                  u"Mt.Riscontrati"_s, u"Bonifico"_s, u"Mt.Netti"_s, u"Alt.Tot.Dic."_s,
                                  u"Alt.Tot.Risc."_s, u"Alt.Ut.Dic."_s, u"Alt.Ut.Risc."_s, u"Gr\\MTQ Dic."_s,
                                  u"Gr\\MTQ Risc."_s, u"Gr.MTL"_s, u"Peso KG"_s};
    return t;
}

const records::Formato &xhDorvalinTestata()
{
    static const records::Formato f = [] {
        records::Formato t = xhDelimitato(u"Intestazione"_s, xhDorvalinIntestazioni(), u'\t', false);
        for (records::Campo &c : t.campi)
            c.costante = c.nome;
        return t;
    }();
    return f;
}

const records::Formato &xhDorvalinPezza()
{
    static const records::Formato f = xhDelimitato(u"Pezza"_s, xhDorvalinIntestazioni(), u'\t', true);
    return f;
}

// ---- Pelvanto --------------------------------------------------------------

// Pelvanto's file goes whole, as the pieces stand: a character the code page
// cannot hold (a comment typed with a foreign letter) is written as "?" and
// listed, rather than holding back every piece of the note.
records::Formato xhPelvantoSostituisce(records::Formato f)
{
    f.sostituisci = true;
    return f;
}

const records::Formato &xhPelvantoPezza()
{
    static const records::Formato f = xhPelvantoSostituisce(xhFisso(u"Pezza"_s, {
        xhK(u"P"_s), xhT(u"Pezza"_s, 9), xhT(u"PezzaCliente"_s, 8), xhZa(u"MetriLordi"_s, 7), xhZa(u"Bonifico"_s, 7),
        xhT(u"Scelta"_s, 1), xhT(u"Bagno"_s, 5), xhZa(u"AltezzaTotale"_s, 3), xhZa(u"Altezza"_s, 3),
        xhZa(u"PesoNetto"_s, 5), xhT(u"Bolla"_s, 16), xhData(u"DataBolla"_s, u"yyyyMMdd"_s),
        xhTx(u"DifettoPredominante"_s, 2), xhT(u"OrdineCliente"_s, 6), xhT(u"Colore"_s, 3), xhT(u"RP1"_s, 4),
        xhZa(u"PesoLordo"_s, 7), xhK(u"   "_s), xhT(u"RP3"_s, 1), xhT(u"RP2"_s, 1), xhT(u"Lotto"_s, 2),
        xhT(u"Commento"_s, 80),
    }));
    return f;
}

const records::Formato &xhPelvantoDifetto()
{
    static const records::Formato f = xhPelvantoSostituisce(xhFisso(u"Difetto"_s, {
        xhK(u"D"_s), xhT(u"Pezza"_s, 9), xhT(u"PezzaCliente"_s, 8), xhT(u"Difetto"_s, 2), xhT(u"Dimensione"_s, 1),
        xhT(u"Descrizione"_s, 20), xhZa(u"DaMetri"_s, 7), xhZa(u"AMetri"_s, 7), xhZa(u"DaPosizione"_s, 7),
        xhZa(u"APosizione"_s, 7), xhZa(u"Bonifico"_s, 7),
    }));
    return f;
}

// The folder of [Varie] PelvantoExp: a Windows path ("C:\\Pelvanto\\")
// lands under the export folder, as the form's default names do; an
// absolute path is taken as it is; empty means the export folder.
QString xhPelvantoCartella(const QString &impostata)
{
    QString c = impostata.trimmed();
    c.replace(u'\\', u'/');
    static const QRegularExpression unita(u"^[A-Za-z]:/?"_s);
    c.remove(unita);
    if (c.isEmpty())
        return cartellaExport();
    if (!c.endsWith(u'/'))
        c += u'/';
    return c.startsWith(u'/') ? c : cartellaExport() + c;
}

} // namespace

// ---- Moravel ---------------------------------------------------------------

EsitoEsportazione esportaMoravel(const DatiEsportazione &d, const QString &conn)
{
    EsitoEsportazione e;
    const QString numero = xhNumeroBolla(d);
    const QString proposto = cartellaExport() + (nomeSicuro(numero) ? numero + u".txt"_s : QString());
    // The dialog keeps the platform's own title.
    const QString scelto = PromptService::current().saveFile(
        QString(), proposto,
        u"File di testo (*.txt);;File con Separatore di colonna (*.csv);;Tutti i file (*.*)"_s);
    if (scelto.isEmpty()) {
        e.ok = true;
        e.chiudiModulo = false;
        e.avvisi << u"Esportazione annullata: nessun file scritto."_s;
        return e;
    }
    // Read once the name is chosen: the dialog may have stayed open while
    // another workstation changed the note's pieces, or deleted the note.
    if (!bollaPresente(d, conn, e))
        return e;
    const auto pezze = xhPezze(d, conn, e);
    if (!pezze)
        return e;
    FileEsportazione out;
    records::FileRecord &f = out.file(scelto);
    for (const Riga &p : *pezze) {
        f.aggiungi(xhMoravelPezza(),
                   {{u"Dispo"_s, xhTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s))},
                    {u"Progressivo"_s, xhTesto(p.value(u"KQ02_COD_PROG"_s))},
                    {u"PezzaCliente"_s, xhTesto(p.value(u"KQ02_NUMPEZCLI"_s))},
                    {u"MetriLordi"_s, xhScala(p.value(u"KQ02_MT_LORDI"_s), 100)},
                    {u"Bonifico"_s, xhScala(p.value(u"KQ02_BONIFICO"_s), 100)},
                    {u"Scelta"_s, xhTesto(p.value(u"KQ02_SCELTA"_s))},
                    {u"Bagno"_s, xhTesto(p.value(u"KQ02_BAGNO"_s))},
                    {u"AltezzaTotale"_s, xhMisura(p, u"KQ02_alttotril"_s)},
                    {u"Altezza"_s, xhMisura(p, u"KQ02_ALTEZZA_P"_s)},
                    {u"PesoLordo"_s, xhScala(p.value(u"KQ02_PESO_LORDO"_s), 100)},
                    {u"PackingList"_s, xhTesto(p.value(u"KQ04_NUMERO"_s))},
                    {u"Bolla"_s, DbValue(numero)}},
                   xhEtichetta(p));
    }
    xhAnomalieFile(f, e);
    return xhSalva(out, e);
}

// ---- Gastrelo --------------------------------------------------------------

EsitoEsportazione esportaGastrelo(const DatiEsportazione &d, const QString &conn)
{
    EsitoEsportazione e;
    const auto pezze = xhPezze(d, conn, e);
    if (!pezze)
        return e;
    // The header carries the number itself: a text that is not one is refused.
    const QString numero = xhNumeroBolla(d);
    static const QRegularExpression cifre(u"^[0-9]+$"_s);
    bool intero = false;
    const qlonglong n = numero.toLongLong(&intero);
    if (!cifre.match(numero).hasMatch() || !intero) {
        e.errore = u"Il numero di bolla \"%1\" non è un numero intero."_s.arg(numero);
        return e;
    }
    const auto percorso = xhNomeDaBolla(d, u"WJ-"_s, u".txt"_s, e);
    if (!percorso)
        return e;

    FileEsportazione out;
    records::FileRecord &f = out.file(*percorso);
    // The header's date and reference are the first piece's: a note without
    // pieces gets its file empty, as every layout of the run gives it.
    if (!pezze->isEmpty()) {
        const Riga &prima = pezze->first();
        const QString rd4 = NullInTesto(prima.value(u"KQ01_RD4"_s));
        f.aggiungi(xhGastreloTestata(),
                   {{u"Bolla"_s, DbValue(n)},
                    {u"DataBolla"_s, xhDataValore(prima.value(u"KQ04_DATA_B"_s))},
                    {u"Riferimento"_s, DbValue(rd4.isEmpty() ? QString() : u"1"_s + records::campoFisso(rd4, 6))}},
                   u"Testata"_s);
    }
    for (const Riga &p : *pezze) {
        const QString etichetta = xhEtichetta(p);
        const Amount lordi = NullInValuta(p.value(u"KQ02_MT_LORDI"_s));
        const Amount bonifico = NullInValuta(p.value(u"KQ02_BONIFICO"_s));
        const DbValue ordine = xhTesto(p.value(u"KQ01_DISPOCLI"_s));
        const DbValue pezzaCliente = xhTesto(p.value(u"KQ02_NUMPEZCLI"_s));
        f.aggiungi(xhGastreloPezza(),
                   {{u"OrdineCliente"_s, ordine},
                    {u"RP1"_s, xhTesto(p.value(u"KQ02_RP1"_s))},
                    {u"PezzaCliente"_s, pezzaCliente},
                    {u"Scelta"_s, xhTesto(p.value(u"KQ02_SCELTA"_s))},
                    {u"Commento"_s, xhTesto(p.value(u"KQ02_COMMENTO"_s))},
                    {u"Altezza"_s, xhTesto(p.value(u"KQ02_ALTEZZA_P"_s))},
                    {u"MetriLordi"_s, xhScalaAmount(lordi, 100)},
                    // None for a piece never measured: its allowance is no length.
                    {u"MetriNetti"_s, xhScalaAmount(metriNettiDellaPezza(p), 100)},
                    {u"Bonifico"_s, xhScalaAmount(bonifico, 100)},
                    {u"PesoNetto"_s, xhScala(p.value(u"KQ02_PESO_NETTO"_s), 100)}},
                   etichetta);
        const auto difetti = xhDifetti(conn, p, e);
        if (!difetti)
            return e;
        for (const Riga &x : *difetti) {
            if (xhEscluso(x))
                continue;
            const Amount da = NullInValuta(x.value(u"KQ03_DA_METRI"_s));
            f.aggiungi(xhGastreloDifetto(),
                       {{u"OrdineCliente"_s, ordine},
                        {u"PezzaCliente"_s, pezzaCliente},
                        {u"DaMetri"_s, xhScalaAmount(da, 100)},
                        {u"Lunghezza"_s, xhScalaAmount(NullInValuta(x.value(u"KQ03_A_METRI"_s)) - da, 100)},
                        {u"Difetto"_s, xhTesto(x.value(u"KQ03_DIFETTO_KQ08"_s))},
                        // Blank when there is none: the allowance stays at its column.
                        {u"Dimensione"_s, xhTesto(x.value(u"KQ03_DIMENSIONE"_s))},
                        {u"Bonifico"_s, xhScala(x.value(u"KQ03_BONIFICO"_s), 100)}},
                       etichetta);
        }
    }
    xhAnomalieFile(f, e);
    return xhSalva(out, e);
}

// ---- Morlo -----------------------------------------------------------------

EsitoEsportazione esportaMorlo(const DatiEsportazione &d, const QString &conn)
{
    EsitoEsportazione e;
    const auto pezze = xhPezze(d, conn, e);
    if (!pezze)
        return e;
    const auto percorso = xhNomeDaBolla(d, QString(), u".txt"_s, e);
    if (!percorso)
        return e;

    // The delivery note and its destination; a missing row leaves the fields empty.
    // The note by value, as its pieces were found ("057" is note 57); of a
    // note kept under two heads, the one its pieces carry.
    QString erroreBolla;
    const std::optional<Riga> testa = testaDellaBolla(conn, d.bolla, d.anno, &erroreBolla);
    if (!testa) {
        e.errore = u"Impossibile leggere la bolla %1/%2: %3"_s.arg(d.bolla).arg(d.anno).arg(erroreBolla);
        return e;
    }
    const Riga &bolla = *testa;
    Riga destinazione;
    // The destination the note's code names, read as the destinations form
    // reads a code: a note without one (or with a code that names none) has
    // none, not the destination kept under code 0.
    if (const std::optional<int64_t> codice = codiceDestinazione(NullInTesto(bolla.value(u"KQ16_DESTINAZIONE"_s)))) {
        Query q(conn);
        if (!q.exec(u"SELECT KQ37_RAGSOC, KQ37_INDIRIZZO, KQ37_CAP, KQ37_CITTA FROM KQ37_DESTINAZIONI "
                    "WHERE KQ37_CODICE = ?"_s,
                    {static_cast<long long>(*codice)})) {
            e.errore = u"Impossibile leggere la destinazione della bolla %1/%2: %3"_s.arg(d.bolla).arg(d.anno).arg(
                q.lastError());
            return e;
        }
        destinazione = xhPrimaRiga(q);
    }

    FileEsportazione out;
    records::FileRecord &f = out.file(*percorso);
    const QString ragioneSociale = NullInTesto(destinazione.value(u"KQ37_RAGSOC"_s));
    // The note's date as its first piece's packing list carries it; a note
    // without pieces gets its header alone, dated by the note itself.
    const DbValue dataBolla =
        pezze->isEmpty() ? bolla.value(u"KQ16_DATA"_s) : pezze->first().value(u"KQ04_DATA_B"_s);
    f.aggiungi(xhMorloTestata(),
               {{u"Tipo"_s, DbValue(u"B"_s)},
                {u"Bolla"_s, DbValue(d.campi[2].isEmpty() ? QString::number(d.bolla) : d.campi[2])},
                {u"DataBolla"_s, DbValue(NullInData(dataBolla).toString(u"ddMMyyyy"_s))},
                {u"PesoNetto"_s, DbValue(NullInValuta(bolla.value(u"KQ16_PESONETTO"_s)) * Amount(1000))},
                {u"Colli"_s, xhTesto(bolla.value(u"KQ16_COLLI"_s))},
                {u"Vettore"_s, xhTesto(bolla.value(u"KQ16_VETTORE1"_s))},
                {u"Tracking"_s, xhTesto(bolla.value(u"KQ16_TRACKING"_s))},
                {u"RagioneSociale"_s, DbValue(ragioneSociale)},
                {u"Vuoto9"_s, DbValue(QString())},
                {u"Indirizzo"_s, xhTesto(destinazione.value(u"KQ37_INDIRIZZO"_s))},
                {u"Vuoto11"_s, DbValue(QString())},
                {u"Cap"_s, xhTesto(destinazione.value(u"KQ37_CAP"_s))},
                {u"Citta"_s, xhTesto(destinazione.value(u"KQ37_CITTA"_s))},
                {u"Vuoto14"_s, DbValue(QString())},
                {u"Morlo"_s, DbValue(ragioneSociale.left(5).toUpper() == u"MORLO"_s ? u"S"_s : u"N"_s)},
                {u"PesoLordo"_s, DbValue(NullInValuta(bolla.value(u"KQ16_PESOLORDO"_s)) * Amount(1000))}},
               u"Testata"_s);

    for (const Riga &p : *pezze) {
        const QString etichetta = xhEtichetta(p);
        // A piece without an allowance nets its gross length; one never
        // measured has none (metriNettiDellaPezza).
        const Amount netti = metriNettiDellaPezza(p);
        f.aggiungi(xhMorloPezza(),
                   {{u"Tipo"_s, DbValue(u"P"_s)},
                    {u"Pezza"_s, DbValue((u"00000000000"_s + NullInTesto(p.value(u"KQ02_NUM_PEZZA"_s))).right(9))},
                    {u"Ordine"_s, xhTesto(p.value(u"KQ01_ORDINE"_s))},
                    {u"Bagno"_s, xhTesto(p.value(u"KQ02_BAGNO"_s))},
                    {u"PesoNetto"_s, DbValue(NullInValuta(p.value(u"KQ02_PESO_NETTO"_s)) * Amount(1000))},
                    {u"PesoMtl"_s, xhTesto(p.value(u"KQ02_PESOMTL"_s))},
                    {u"PesoMtq"_s, xhTesto(p.value(u"KQ02_PESOMTQ"_s))},
                    {u"MetriLordi"_s, DbValue(NullInValuta(p.value(u"KQ02_MT_LORDI"_s)) * Amount(100))},
                    {u"MetriNetti"_s, DbValue(netti * Amount(100))},
                    {u"Altezza"_s, xhTesto(p.value(u"KQ02_ALTEZZA_P"_s))},
                    {u"AltezzaTotale"_s, xhTesto(p.value(u"KQ02_alttotril"_s))},
                    {u"Vuoto12"_s, DbValue(QString())}},
                   etichetta);
        const auto difetti = xhDifetti(conn, p, e);
        if (!difetti)
            return e;
        for (const Riga &x : *difetti) {
            if (xhEscluso(x))
                continue;
            // The size in any case, as the station counts it: "p" is a small
            // defect, never a large one.
            const QString dim = NullInTesto(x.value(u"KQ03_DIMENSIONE"_s)).toUpper();
            const auto da = xhMorloPosizione(x.value(u"KQ03_DIFORDA"_s));
            const auto a = xhMorloPosizione(x.value(u"KQ03_DIFORA"_s));
            // Across the width: whole (T), left (S), centre (C), right (D).
            QString posizione = u"D"_s;
            if (da && a && *da == *a)
                posizione = u"T"_s;
            else if (da && a && da->isZero() && *a > Amount(90))
                posizione = u"T"_s;
            else if (da && *da < Amount(46))
                posizione = u"S"_s;
            else if (da && *da < Amount(92))
                posizione = u"C"_s;
            f.aggiungi(xhMorloDifetto(),
                       {{u"Tipo"_s, DbValue(u"D"_s)},
                        {u"Difetto"_s, xhTesto(x.value(u"KQ03_DIFETTO_KQ08"_s))},
                        {u"Dimensione"_s,
                         DbValue(dim == u"P"_s ? u"L"_s : dim == u"M"_s ? u"M"_s : u"G"_s)},
                        {u"DaMetri"_s, DbValue(NullInValuta(x.value(u"KQ03_DA_METRI"_s)) * Amount(100))},
                        {u"AMetri"_s, DbValue(NullInValuta(x.value(u"KQ03_A_METRI"_s)) * Amount(100))},
                        {u"Bonifico"_s, DbValue(NullInValuta(x.value(u"KQ03_BONIFICO"_s)) * Amount(100))},
                        {u"Posizione"_s, DbValue(posizione)}},
                       etichetta);
        }
    }
    xhAnomalieFile(f, e);
    xhSostituzioniFile(f, e);
    return xhSalva(out, e);
}

// ---- Dorvalin --------------------------------------------------------------

EsitoEsportazione esportaDorvalin(const DatiEsportazione &d, const QString &conn)
{
    EsitoEsportazione e;
    const auto pezze = xhPezze(d, conn, e);
    if (!pezze)
        return e;
    // The number as typed names the file, blanks before or after it too.
    const auto numero = bollaComeDigitata(d, &e.errore);
    if (!numero)
        return e;
    FileEsportazione out;
    records::FileRecord &f = out.file(cartellaExport() + *numero + u".txt"_s);
    f.aggiungi(xhDorvalinTestata(), {}, u"Intestazione"_s);
    const QStringList &h = xhDorvalinIntestazioni();
    for (const Riga &p : *pezze) {
        const DbValue lordi = p.value(u"KQ02_MT_LORDI"_s), bonifico = p.value(u"KQ02_BONIFICO"_s);
        const QString netti = lordi.isNull() || bonifico.isNull()
                                  ? QString()
                                  : regional::numberText(NullInValuta(lordi) - NullInValuta(bonifico));
        const QStringList valori = {
            NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s)) + u" - "_s + NullInTesto(p.value(u"KQ02_COD_PROG"_s)),
            NullInTesto(p.value(u"KQ02_BAGNO"_s)),
            NullInTesto(p.value(u"KQ02_NUMPEZCLI"_s)),
            NullInTesto(p.value(u"KQ02_SCELTA"_s)),
            NullInTesto(p.value(u"KQ02_MT_DICHIAR"_s)),
            NullInTesto(lordi),
            NullInTesto(bonifico),
            netti,
            NullInTesto(p.value(u"KQ02_alttotdic"_s)),
            NullInTesto(p.value(u"KQ02_alttotril"_s)),
            NullInTesto(p.value(u"KQ02_ALTEZZADIC"_s)),
            NullInTesto(p.value(u"KQ02_ALTEZZA_P"_s)),
            NullInTesto(p.value(u"KQ01_PESOMTQ"_s)),
            NullInTesto(p.value(u"KQ02_PESOMTQ"_s)),
            NullInTesto(p.value(u"KQ02_PESOMTL"_s)),
            NullInTesto(p.value(u"KQ02_PESO_NETTO"_s)),
        };
        records::Valori v;
        for (qsizetype i = 0; i < h.size(); ++i)
            v.insert(h[i], DbValue(valori[i]));
        f.aggiungi(xhDorvalinPezza(), v, xhEtichetta(p));
    }
    xhAnomalieFile(f, e);
    xhSostituzioniFile(f, e);
    return xhSalva(out, e);
}

// ---- Pelvanto --------------------------------------------------------------

QString difettoPredominantePelvanto(const QString &pannello, const QString &codicePiuFrequente)
{
    QString r = pannello.trimmed();
    if (r.isEmpty()) {
        // The code read as a number, back to text without leading zeros.
        const QString codice = codicePiuFrequente.trimmed();
        r = regional::numberText(regional::parseAmount(codice).value_or(Amount())).trimmed().left(2);
    }
    if (r.isEmpty() || r == u"0"_s || r == u"00"_s)
        return u"  "_s;
    return (u"000"_s + r).right(2);
}

EsitoEsportazione esportaPelvanto(const DatiEsportazione &d, const QString &conn, const QDateTime &adesso)
{
    EsitoEsportazione e;
    const auto pezze = xhPezze(d, conn, e);
    if (!pezze)
        return e;
    // A settings file that stands but cannot be read says nothing of the
    // folder or the tube: the file would land in the export folder with
    // every gross weight bare.
    const std::optional<QString> cartella =
        impostazioneTracciato(pathZeriradIni(), u"Varie"_s, u"PelvantoExp"_s, &e.errore);
    if (!cartella)
        return e;
    const std::optional<QString> pesoTubo =
        impostazioneTracciato(pathZeriradIni(), u"Zerirad"_s, u"PesoTubo"_s, &e.errore);
    if (!pesoTubo)
        return e;
    const QString percorso =
        xhPelvantoCartella(*cartella) + u"PEZZVISI"_s + adesso.toString(u"yyyyMMddHHmmss"_s) + u".txt"_s;
    // The tube weight as a person writes it in the settings file: "1.5" is
    // one and a half kilograms, as the delivery note reads it, never 15.
    const Amount tubo = regional::readTypedAmount(pesoTubo->trimmed()).value_or(Amount());

    FileEsportazione out;
    records::FileRecord &f = out.file(percorso);
    for (const Riga &p : *pezze) {
        const QString etichetta = xhEtichetta(p);
        const DbValue numero = p.value(u"KQ02_NUM_PEZZA"_s);
        // Every defect of the piece counts here, hidden and size "X" ones too.
        QString errore;
        const std::optional<DifettoFrequente> frequente = difettoPiuFrequente(conn, numero, &errore);
        if (!frequente) {
            e.errore = u"%1: impossibile leggere i difetti: %2"_s.arg(etichetta, errore);
            return e;
        }
        const QString codice = frequente->codice;
        const Amount netto = NullInValuta(p.value(u"KQ02_PESO_NETTO"_s));
        // A comment that cannot be spelled out would go with its codes left out.
        const std::optional<QString> spiegato =
            DescrizioneCommentoEstesoLetta(NullInTesto(p.value(u"KQ02_COMMENTO"_s)), 0, conn, &errore);
        if (!spiegato) {
            e.errore = u"%1: impossibile leggere i commenti: %2"_s.arg(etichetta, errore);
            return e;
        }
        const QString commento = spiegato->left(80);
        const DbValue pezza = xhTesto(numero), pezzaCliente = xhTesto(p.value(u"KQ02_NUMPEZCLI"_s));
        f.aggiungi(xhPelvantoPezza(),
                   {{u"Pezza"_s, pezza},
                    {u"PezzaCliente"_s, pezzaCliente},
                    {u"MetriLordi"_s, xhScala(p.value(u"KQ02_MT_LORDI"_s), 100)},
                    {u"Bonifico"_s, xhScala(p.value(u"KQ02_BONIFICO"_s), 100)},
                    {u"Scelta"_s, xhTesto(p.value(u"KQ02_SCELTA"_s))},
                    {u"Bagno"_s, xhTesto(p.value(u"KQ02_BAGNO"_s))},
                    {u"AltezzaTotale"_s, xhMisura(p, u"KQ02_alttotril"_s)},
                    {u"Altezza"_s, xhMisura(p, u"KQ02_ALTEZZA_P"_s)},
                    {u"PesoNetto"_s, xhScalaAmount(netto, 100)},
                    // By value, as the note's lists are found: a list that keeps
                    // it as "057" is on note 57, and the record names note 57.
                    {u"Bolla"_s, NullInTesto(p.value(u"KQ04_N_BOLLA"_s)).isEmpty()
                                     ? xhTesto(p.value(u"KQ04_N_BOLLA"_s))
                                     : DbValue(QString::number(NullInIntero(p.value(u"KQ04_N_BOLLA"_s))))},
                    {u"DataBolla"_s, xhDataValore(p.value(u"KQ04_DATA_B"_s))},
                    {u"DifettoPredominante"_s,
                     DbValue(difettoPredominantePelvanto(NullInTesto(p.value(u"KQ02_PANNELLO"_s)), codice))},
                    {u"OrdineCliente"_s, xhTesto(p.value(u"KQ01_DISPOCLI"_s))},
                    {u"Colore"_s, xhTesto(p.value(u"KQ01_COLORE"_s))},
                    {u"RP1"_s, xhTesto(p.value(u"KQ02_RP1"_s))},
                    {u"PesoLordo"_s, xhScalaAmount(pesoConTuboDellaPezza(p, tubo), 100)},
                    {u"RP3"_s, xhTesto(p.value(u"KQ02_RP3"_s))},
                    {u"RP2"_s, xhTesto(p.value(u"KQ02_RP2"_s))},
                    {u"Lotto"_s, xhTesto(p.value(u"KQ02_LOTTO"_s))},
                    {u"Commento"_s, DbValue(commento)}},
                   etichetta);
        const auto difetti = xhDifetti(conn, p, e);
        if (!difetti)
            return e;
        for (const Riga &x : *difetti) {
            if (xhEscluso(x))
                continue;
            f.aggiungi(xhPelvantoDifetto(),
                       {{u"Pezza"_s, pezza},
                        {u"PezzaCliente"_s, pezzaCliente},
                        {u"Difetto"_s, DbValue(NullInTesto(x.value(u"KQ03_DIFETTO_KQ08"_s)).right(2))},
                        {u"Dimensione"_s, xhTesto(x.value(u"KQ03_DIMENSIONE"_s))},
                        {u"Descrizione"_s, DbValue(descrizioneDifetto(conn, x.value(u"KQ03_GRPDIF"_s),
                                                                      x.value(u"KQ03_DIFETTO_KQ08"_s)))},
                        {u"DaMetri"_s, xhScala(x.value(u"KQ03_DA_METRI"_s), 100)},
                        {u"AMetri"_s, xhScala(x.value(u"KQ03_A_METRI"_s), 100)},
                        {u"DaPosizione"_s, xhScala(x.value(u"KQ03_DIFORDA"_s), 100)},
                        {u"APosizione"_s, xhScala(x.value(u"KQ03_DIFORA"_s), 100)},
                        {u"Bonifico"_s, xhScala(x.value(u"KQ03_BONIFICO"_s), 100)}},
                       etichetta);
        }
    }
    xhAnomalieFile(f, e);
    xhSostituzioniFile(f, e);
    return xhSalva(out, e);
}

EsitoEsportazione esportaPelvantoOra(const DatiEsportazione &d, const QString &conn)
{
    return esportaPelvanto(d, conn, QDateTime::currentDateTime());
}

} // namespace tz::esportazione
