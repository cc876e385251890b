#include "shipping/ddt/form/gestionebolle.h"
#include "shipping/ddt/form/gestionebolleinterne.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/record.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "quality/clinorm.h"
#include "platform/db/sqlnumeri.h"
#include "shipping/ddt/ddt.h"
#include "shipping/ddt/registri/registri.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <QUrl>
#include <limits>

namespace tz::bolle {

using namespace Qt::StringLiterals;

QString percorsoPdfPortale(const QString &nome)
{
    // [Portale] DDT as the workstations' settings write it, "\" between its
    // folders as well as "/": kept as it stands, the copy would be written,
    // opened and removed in the program folder under a name holding the
    // backslashes, where the portal never looks.
    const QString percorso = QString(nome).replace(u'\\', u'/');
    if (percorso.isEmpty() || QFileInfo(percorso).isAbsolute())
        return percorso;
    return programFile(percorso);
}

// ---- Controls bound to the head row ---------------------------------------

QString colonnaRifBolla(int i)
{
    static const QHash<int, QString> mappa = [] {
        QHash<int, QString> m{
            {0, u"KQ16_NOTE"_s},          {1, u"KQ16_RIGA1"_s},        {2, u"KQ16_RIGA2"_s},
            {11, u"KQ16_RIGA3"_s},        {22, u"KQ16_RIGA4"_s},       {23, u"KQ16_RIGA5"_s},
            {14, u"KQ16_RIGAB1"_s},       {13, u"KQ16_RIGAB2"_s},      {12, u"KQ16_RIGAB3"_s},
            {20, u"KQ16_RIGAB4"_s},       {21, u"KQ16_RIGAB5"_s},      {17, u"KQ16_RIGAC1"_s},
            {16, u"KQ16_RIGAC2"_s},       {15, u"KQ16_RIGAC3"_s},      {18, u"KQ16_RIGAC4"_s},
            {19, u"KQ16_RIGAC5"_s},       {3, u"KQ16_DESTINAZIONE"_s}, {4, u"KQ16_ASPETTO"_s},
            {5, u"KQ16_COLLI"_s},         {6, u"KQ16_CAUSALE"_s},      {7, u"KQ16_VETTORE1"_s},
            {8, u"KQ16_VETTORE2"_s},      {9, u"KQ16_PESONETTO"_s},    {10, u"KQ16_PESOLORDO"_s},
            {24, u"KQ16_AGGIUNTA1"_s},    {25, u"KQ16_AGGIUNTA2"_s},   {26, u"KQ16_AGGIUNTA3"_s},
            {27, u"KQ16_TRACKING"_s},     {28, u"KQ16_INDSUP1"_s},     {29, u"KQ16_INDSUP2"_s},
            {30, u"KQ16_INDSUP3"_s},      {31, u"KQ16_INDSUP4"_s},     {32, u"KQ16_CAP"_s},
            {33, u"KQ16_CITTA"_s},        {34, u"KQ16_NAZIONE"_s},     {35, u"KQ16_SPEDIRE"_s},
        };
        return m;
    }();
    return mappa.value(i);
}

QString colonnaDati(int i)
{
    static const QString c[kNumDati] = {u"KQ16_DATAC"_s,  u"KQ16_ORAC"_s,  u"KQ16_DATAC1"_s,
                                        u"KQ16_DATAC2"_s, u"KQ16_ORAC1"_s, u"KQ16_ORAC2"_s};
    return i >= 0 && i < kNumDati ? c[i] : QString();
}

bool rifBollaNumerico(int i)
{
    return i == 9 || i == 10 || (i >= 15 && i <= 19);
}

QString normalizzaNumeroDigitato(const QString &testo)
{
    if (trimBlanks(testo).isEmpty())
        return regional::numberText(Amount());
    if (const auto letto = regional::readTypedAmount(testo.trimmed()))
        return regional::numberText(*letto);
    return testo;
}

std::optional<QString> rifiutoNumeroRifBolla(int indice, const QString &testo)
{
    const QString colonna = colonnaRifBolla(indice);
    if (!rifBollaNumerico(indice) && colonna.compare(u"KQ16_COLLI"_s, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (testo.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Amount> n = regional::readTypedAmount(testo.trimmed());
    if (!n)
        return regional::typedNumberRefused(didascaliaColonna(colonna));
    // No weight, parcel count or quantity is below nought.
    if (*n < Amount())
        return u"Il valore del campo \"%1\" non può essere inferiore a 0"_s.arg(didascaliaColonna(colonna));
    // Parcels are counted whole: "2,5" would be stored as 2, a count nobody
    // typed, printed on the note.
    if (!rifBollaNumerico(indice) && n->fractionDigits4() != 0)
        return u"Il valore del campo \"%1\" deve essere un numero intero"_s.arg(didascaliaColonna(colonna));
    return std::nullopt;
}

// ---- Consignment dates and times -------------------------------------------------

bool datoEOra(int indice)
{
    return indice == 1 || indice == 4 || indice == 5;
}

QString nomeCampoDati(int indice)
{
    static const QString nomi[kNumDati] = {u"Data consegna"_s,          u"Ora consegna"_s,
                                           u"Data consegna 1° vettore"_s, u"Data consegna 2° vettore"_s,
                                           u"Ora consegna 1° vettore"_s,  u"Ora consegna 2° vettore"_s};
    return indice >= 0 && indice < kNumDati ? nomi[indice] : QString();
}

std::optional<QString> controllaDatoConsegna(int indice, const QString &testo, const QString &dataBolla,
                                             QString *messaggio)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return QString();
    const auto rifiuta = [&](const QString &m) -> std::optional<QString> {
        if (messaggio)
            *messaggio = m;
        return std::nullopt;
    };
    if (datoEOra(indice)) {
        static const QRegularExpression ora(u"^(\\d{1,2})[:.](\\d{2})$"_s);
        const QRegularExpressionMatch m = ora.match(t);
        const QTime letta = m.hasMatch() ? QTime(m.captured(1).toInt(), m.captured(2).toInt()) : QTime();
        if (!letta.isValid())
            return rifiuta(u"%1: \"%2\" non è un'ora valida. Scrivere ore e minuti, ad esempio 14:30."_s.arg(
                nomeCampoDati(indice), t));
        return letta.toString(u"HH:mm"_s);
    }
    // A date alone: a time typed after it is no part of this box.
    const auto letta = t.contains(u':') ? std::nullopt : regional::parseDateTime(t);
    if (!letta)
        return rifiuta(u"%1: \"%2\" non è una data valida. Scrivere giorno/mese/anno, ad esempio 05/03/2026."_s.arg(
            nomeCampoDati(indice), t));
    const auto bolla = regional::parseDateTime(dataBolla.trimmed());
    if (bolla && bolla->date() > letta->date())
        return rifiuta(u"La data di consegna non può essere antecedente alla data bolla."_s);
    return letta->date().toString(u"dd/MM/yyyy"_s);
}

// ---- Unsaved edits -------------------------------------------------------------------

QStringList campiModificati(const QHash<QString, DbValue> &testa, const QList<std::pair<QString, DbValue>> &pagina)
{
    const auto riga = [](QString t) { return t.replace(u"\r\n"_s, u"\r"_s).replace(u'\n', u'\r'); };
    // The quantities of the extra lines are numbers kept as text, rewritten
    // when their box is left: "12.5" and "12,5" are one value there.
    const auto numero = [](QString t) -> std::optional<Amount> {
        PuntoInVirgola(t);
        return regional::readTypedAmount(t.trimmed());
    };
    QStringList out;
    for (const auto &[colonna, valore] : pagina) {
        const DbValue salvato = testa.value(colonna.toUpper());
        bool uguale;
        if (colonna.compare(u"KQ16_PORTO"_s, Qt::CaseInsensitive) == 0 ||
            colonna.compare(u"KQ16_TRASPORTO"_s, Qt::CaseInsensitive) == 0) {
            // A head without carriage or transport care is shown on the first
            // option: leaving that option chosen is not an edit.
            uguale = NullInLong(salvato) == NullInLong(valore);
        } else if (!valore.isText()) {
            uguale = valore.isNull() ? salvato.isNull() || NullInTesto(salvato).trimmed().isEmpty()
                                     : !salvato.isNull() && NullInValuta(salvato) == NullInValuta(valore);
        } else {
            const QString a = riga(NullInTesto(salvato)), b = riga(valore.text());
            uguale = a == b;
            if (!uguale && colonna.startsWith(u"KQ16_RIGAC"_s, Qt::CaseInsensitive)) {
                const auto na = numero(a), nb = numero(b);
                uguale = na && nb && *na == *nb;
            }
        }
        if (!uguale)
            out << colonna;
    }
    return out;
}

QString domandaModificheNonSalvate(const QString &numero, const QString &anno)
{
    return u"Le modifiche alla bolla numero %1 / %2 non sono state salvate.\nSalvarle prima di procedere?\n\n"
           "Sì: salva le modifiche; No: le modifiche vanno perse; Annulla: resta sulla bolla."_s
        .arg(numero.trimmed(), anno.trimmed());
}

// ---- New note ---------------------------------------------------------------

std::optional<QList<ListaCandidata>> listeCandidate(const QString &conn, const QString &cliente, QString *errore)
{
    const QString c = gbConn(conn);
    Query q(c);
    // A definitive number sorts after "0" as text; "RNL..." returns too.
    // The customer's lists also when its code was stored with the blank an
    // importer leaves after it. On no note as the creation links them: a
    // list without a note number (Null, empty) is on none, and left out
    // here it could never go on a note.
    if (!q.exec(u"SELECT KQ04_NUMERO, KQ04_ANNO, KQ04_DATA, KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST "
                "WHERE KQ04_DESTINATAR IN (?, ?) AND %1 AND KQ04_NUMERO > '0' ORDER BY KQ04_NUM_PACKL_KQ02"_s.arg(
                    testoNumeroZero(gbDialetto(c), u"KQ04_N_BOLLA"_s)),
                codiceComeSalvato(cliente))) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QList<ListaCandidata> out;
    while (q.next())
        out.append({NullInTesto(q.value(0)), NullInTesto(q.value(1)), NullInTesto(q.value(2)), NullInLong(q.value(3))});
    // The lists come in their key's order, as read: one that cannot be read
    // ends the walk as the last does, and the lists after it would not be
    // offered to the note.
    if (letturaInterrotta(q)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    return out;
}

std::optional<QList<ListaCandidata>> confermaCliente(const QString &conn, const QString &cliente)
{
    if (cliente.trimmed().isEmpty()) {
        msgBox(u"E' necessario selezionare un cliente"_s);
        return std::nullopt;
    }
    QString errore;
    const auto liste = listeCandidate(conn, cliente, &errore);
    if (!liste) {
        erroreDb(u"Errore nella lettura dei packing list del cliente."_s, errore);
        return std::nullopt;
    }
    if (liste->isEmpty()) {
        msgBox(u"Il cliente selezionato non ha nessun packinglist"_s);
        return std::nullopt;
    }
    return liste;
}

// ---- Names, portal PDF ------------------------------------------------------

QString nomePdfPortale(const QString &prefisso, const QString &numero, const QString &anno)
{
    const auto n = gbIntero(numero, true);
    const auto a = gbIntero(anno, true);
    const auto cifre = [](std::optional<qlonglong> v, int larghezza) {
        if (!v || *v > std::numeric_limits<int32_t>::max() || *v < std::numeric_limits<int32_t>::min() + 1)
            return QString();
        return ZeriSinistra(int32_t(*v), larghezza);
    };
    // A note number past six digits stays whole, as a packing list's does:
    // cut to nothing, every such note would write, offer and mail one file.
    QString numeroNome = cifre(n, 6);
    if (numeroNome.isEmpty() && n && *n > 0)
        numeroNome = QString::number(*n);
    return prefisso + cifre(a, 4) + u'-' + numeroNome + u".pdf"_s;
}

bool scartaPdfPortale(const QString &prefisso, const QString &numero, const QString &anno)
{
    if (!gbIntero(numero, true) || !gbIntero(anno, true))
        return true;
    const QString nome = nomePdfPortale(prefisso, numero, anno);
    // A number or year too wide makes no name: there is no copy to remove.
    if (nome.endsWith(u"-.pdf"_s) || nome.startsWith(prefisso + u'-'))
        return true;
    const QString pdf = percorsoPdfPortale(nome);
    if (!QFileInfo(pdf).isFile() || QFile::remove(pdf))
        return true;
    msgBox(u"Impossibile eliminare il PDF per il portale %1"_s.arg(QDir::toNativeSeparators(pdf)), Buttons::Ok,
           Icon::Warning);
    return false;
}

std::optional<QString> destinatarioBolla(const QString &conn, const QString &numero, const QString &anno)
{
    const auto n = gbIntero(numero);
    const auto a = gbIntero(anno);
    if (!n || !a)
        return QString();
    const QString c = gbConn(conn);
    const Dialect d = gbDialetto(c);
    // The first name the note's work orders give: a piece whose work order
    // is gone, or names no recipient, would sort first and leave the note
    // with none, its notes "Reso a fornitore" naming nobody.
    const std::optional<DbValue> v =
        RitornoChecked(u"SELECT KQ01_CODDES AS RITORNO%1 WHERE %2 = ? AND %3 = ? "
                       "AND TRIM(KQ01_CODDES) <> '' GROUP BY KQ01_CODDES "
                       "ORDER BY KQ01_CODDES NULLS FIRST LIMIT 1"_s.arg(gbPezzeBolla(d), gbNum(d, u"KQ04_N_BOLLA"_s),
                                                                        gbNum(d, u"KQ16_ANNO"_s)),
                       {*n, *a}, c);
    if (!v)
        return std::nullopt;
    return NullInTesto(*v);
}

namespace {

// The name a code gives: empty when it names nobody ("abc", "100,5", 0: the
// rows kept under code 0 are nobody's), nullopt when it cannot be read.
std::optional<QString> gbNome(const QString &conn, int16_t ditta, const QString &codice, bool registro)
{
    const int64_t n = registro ? codiceDestinazione(codice).value_or(-1) : codiceDelCliente(codice);
    if (codice.trimmed().isEmpty() || n < 0 || (!registro && n == 0))
        return QString();
    const auto v = registro ? RitornoChecked(u"SELECT KQ37_RAGSOC AS RITORNO FROM KQ37_DESTINAZIONI WHERE KQ37_CODICE = ?"_s,
                                             {static_cast<long long>(n)}, gbConn(conn))
                            : RitornoChecked(u"SELECT CG16_RAGSOANAG AS RITORNO FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN ON "
                                             "CG16_CODICE = CG44_CODICE_CG16 WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? "
                                             "AND CG44_CLIFOR = ?"_s,
                                             {int(ditta), static_cast<long long>(n)}, gbConn(conn));
    return v ? std::optional<QString>(NullInTesto(*v)) : std::nullopt;
}

} // namespace

QString nomeCliente(const QString &conn, int16_t ditta, const QString &codice)
{
    return gbNome(conn, ditta, codice, false).value_or(QString());
}

QString nomeDestinazione(const QString &conn, int16_t ditta, const QString &codice, bool registroDestinazioni)
{
    return gbNome(conn, ditta, codice, registroDestinazioni).value_or(QString());
}

QString etichettaDestinazione(const QString &conn, int16_t ditta, const QString &codice, bool registroDestinazioni)
{
    if (codice.trimmed().isEmpty())
        return {};
    // Not "not found" for a register that cannot be read: a right code
    // would be changed, or the note printed believing it wrong.
    const auto nome = gbNome(conn, ditta, codice, registroDestinazioni);
    if (!nome)
        return u"Lettura della destinazione non riuscita"_s;
    return nome->trimmed().isEmpty() ? u"Destinazione non trovata"_s : nome->trimmed();
}

// ---- Loading a note -----------------------------------------------------------

QString TestaBolla::testo(const QString &colonna) const
{
    return NullInTesto(valori.value(colonna.toUpper()));
}

QString testoRifBolla(const TestaBolla &t, int indice)
{
    const QString colonna = colonnaRifBolla(indice);
    if (colonna != u"KQ16_PESONETTO" && colonna != u"KQ16_PESOLORDO")
        return t.testo(colonna);
    const DbValue v = t.valori.value(colonna);
    if (v.isNull())
        return {};
    return regional::formatFixed(NullInValuta(v), 2, true, Rounding::HalfAwayFromZero);
}

std::optional<OpzioniCliente> opzioniCliente(const QString &conn, const QString &cliente)
{
    OpzioniCliente o;
    // A customer that names no customer ("100,5", "abc") has the defaults,
    // not the switches of customer 100 or those kept under code 0.
    const int64_t codice = codiceDelCliente(cliente);
    if (codice <= 0)
        return o;
    Query q(gbConn(conn));
    if (!q.exec(u"SELECT KQ12_NOFOR, KQ12_NONUMFT, KQ12_FLARTCLI FROM KQ12_CLINORM WHERE KQ12_CODCLI_KQ01 = ?"_s,
                {static_cast<long long>(codice)})) {
        erroreDb(u"Errore nella lettura dei parametri del cliente."_s, q.lastError());
        return std::nullopt;
    }
    if (!q.next())
        return o;
    // Exact comparisons: case and blanks count.
    const auto testo = [&](int i) { return testoComeSalvato(q.value(i)); };
    o.ChcFor = testo(0) != u"N";
    o.chkfat2 = testo(1) == u"N";
    o.chkartcli = testo(2) == u"A";
    return o;
}

std::optional<QList<TestaBolla>> righeTesta(const QString &conn, const QString &numero, const QString &anno)
{
    const auto n = gbIntero(numero);
    const auto a = gbIntero(anno);
    if (!n || !a)
        return QList<TestaBolla>{};
    const QString c = gbConn(conn);
    const Dialect d = gbDialetto(c);
    Query q(c);
    if (!q.exec(u"SELECT * FROM KQ16_BROGLIACCIO WHERE %1 = ? AND %2 = ? ORDER BY KQ16_ID"_s.arg(
                    gbNum(d, u"KQ16_ANNO"_s), gbNum(d, u"KQ16_NUMERO"_s)),
                {*a, *n}))
        return std::nullopt;
    QList<TestaBolla> out;
    while (q.next()) {
        TestaBolla t;
        for (int i = 0; i < q.columnCount(); ++i)
            t.valori.insert(q.columnName(i).toUpper(), q.value(i));
        t.id = NullInValuta(t.valori.value(u"KQ16_ID"_s)).toInteger();
        out.append(t);
    }
    // The heads come in their key's order, as read: one that cannot be read
    // ends the walk as the last does, and a note kept twice would load as
    // kept once.
    if (letturaInterrotta(q))
        return std::nullopt;
    return out;
}

BollaCaricata CaricaBolla(const QString &conn, qlonglong numero, qlonglong anno,
                          const std::optional<QString> &prefissoPdf, std::optional<Amount> tubo,
                          const std::function<void(const BollaCaricata &)> &mostra)
{
    BollaCaricata b;
    const QString c = gbConn(conn);
    b.numero = QString::number(numero);
    b.anno = QString::number(anno);

    // 1. The portal copy, when there is one, instead of the note.
    const QString pdf = prefissoPdf ? percorsoPdfPortale(nomePdfPortale(*prefissoPdf, b.numero, b.anno)) : QString();
    if (!pdf.isEmpty() && QFileInfo(pdf).isFile()) {
        const int16_t r = Domanda3(u"Desideri aprire il file pdf oppure ristampare la bolla?"_s, u"pdf"_s,
                                   u"ristampa"_s, QString());
        if (r == 0) {
            // No viewer for PDFs: told, and the page stays as it was.
            b.esito = apriDocumento(pdf) ? EsitoCarica::PdfAperto : EsitoCarica::PdfNonAperto;
            return b;
        }
    }

    // 2. The pieces; the first in print order that names a customer gives
    // it (a piece whose work order is gone sorts first, having no article).
    const Dialect d = gbDialetto(c);
    Query q(c);
    if (!q.exec(u"SELECT KQ01_CLIENTE%1%2 ORDER BY %3, KQ01_ARTICOLO NULLS FIRST, KQ01_COLORE NULLS FIRST, "
                "KQ02_BAGNO NULLS FIRST LIMIT 1"_s.arg(gbPezzeBolla(d), gbFiltroListe(d), primaLePezzeConCliente()),
                {numero, anno})) {
        erroreDb(u"Errore nella lettura delle pezze della bolla."_s, q.lastError());
        b.esito = EsitoCarica::Errore;
        return b;
    }
    if (!q.next()) {
        msgBox(u"Dati non presenti."_s, Buttons::Ok, Icon::Information, u"Stampa Bolla"_s);
        b.esito = EsitoCarica::NessunDato;
        return b;
    }
    b.cliente = NullInTesto(q.value(0));

    // 4. The customer's print switches.
    const std::optional<OpzioniCliente> opzioni = opzioniCliente(c, b.cliente);
    if (!opzioni) {
        b.esito = EsitoCarica::Errore;
        return b;
    }
    b.opzioni = *opzioni;

    // 5. The head row; two rows of one number and year are told.
    auto righe = righeTesta(c, b.numero, b.anno);
    if (!righe) {
        erroreDb(u"Errore nella lettura della testata della bolla."_s, u"KQ16_BROGLIACCIO"_s);
        b.esito = EsitoCarica::Errore;
        return b;
    }
    if (!righe->isEmpty())
        b.testa = righe->first();
    b.testaDuplicata = righe->size() > 1;
    // Date and options of the head as read: the page shows them under the
    // warning and the question, not those of the note shown before.
    const auto dataEOpzioni = [&b] {
        const DbValue data = b.testa->valori.value(u"KQ16_DATA"_s);
        b.data = data.isNull() ? QString() : NullInData(data).toString(u"dd/MM/yyyy"_s);
        b.porto = NullInLong(b.testa->valori.value(u"KQ16_PORTO"_s));
        b.trasporto = NullInLong(b.testa->valori.value(u"KQ16_TRASPORTO"_s));
    };
    if (b.testa)
        dataEOpzioni();
    if (mostra)
        mostra(b);
    if (righe->size() > 1)
        msgBox(u"Il record di testa risulta duplicato. Si consiglia di controllare con attenzione la bolla per "
               "evitare eventuali righe duplicate."_s,
               Buttons::Ok, Icon::Information);
    if (b.testa) {
        // 6. Weights and parcels afresh, on request, over the head as it
        // was read; then the head as it stands: recalculated, or saved by
        // another office while the question was open.
        chiediRicalcoloPesi(c, b.testa->id, b.numero, b.anno, tubo,
                            versionePezza(b.testa->valori.value(u"KQ16_VERSIONE"_s)));
        const auto dopo = righeTesta(c, b.numero, b.anno);
        if (!dopo) {
            // The page holds the head as read before the question: the
            // recalculation may have moved its weights and count, and a save
            // over it would be refused as another office's change.
            erroreDb(u"Errore nella rilettura della testata della bolla: la pagina mostra la testata com'era "
                     "prima del ricalcolo dei pesi. Ricaricare la bolla prima di modificarla."_s,
                     u"KQ16_BROGLIACCIO"_s);
            b.esito = EsitoCarica::Errore;
            return b;
        }
        for (const TestaBolla &t : *dopo)
            if (t.id == b.testa->id)
                b.testa = t;
        // 7. Date and options as the head stands after it.
        dataEOpzioni();
    }
    b.esito = EsitoCarica::Caricata;
    return b;
}

QString didascaliaColonna(const QString &colonna)
{
    static const QHash<QString, QString> didascalie = [] {
        QHash<QString, QString> d{
            {u"KQ16_NOTE"_s, u"Note"_s},
            {u"KQ16_DESTINAZIONE"_s, u"Luogo di destinazione"_s},
            {u"KQ16_ASPETTO"_s, u"Aspetto esteriore dei beni"_s},
            {u"KQ16_COLLI"_s, u"Numero Colli"_s},
            {u"KQ16_CAUSALE"_s, u"Causale del Trasporto"_s},
            {u"KQ16_TRACKING"_s, u"N.Tracking"_s},
            {u"KQ16_VETTORE1"_s, u"1° vettore"_s},
            {u"KQ16_VETTORE2"_s, u"2° vettore"_s},
            {u"KQ16_PESONETTO"_s, u"Netto Kg."_s},
            {u"KQ16_PESOLORDO"_s, u"Lordo Kg."_s},
            {u"KQ16_PORTO"_s, u"Porto"_s},
            {u"KQ16_TRASPORTO"_s, u"Trasporto a cura del"_s},
            {u"KQ16_CAP"_s, u"CAP"_s},
            {u"KQ16_CITTA"_s, u"Città"_s},
            {u"KQ16_NAZIONE"_s, u"Nazione"_s},
            {u"KQ16_SPEDIRE"_s, u"Non Spedire"_s},
        };
        for (int r = 1; r <= 5; ++r) {
            d.insert(u"KQ16_RIGA%1"_s.arg(r), u"Righe aggiuntive, riga %1: descrizione"_s.arg(r));
            d.insert(u"KQ16_RIGAB%1"_s.arg(r), u"Righe aggiuntive, riga %1: unità di misura"_s.arg(r));
            d.insert(u"KQ16_RIGAC%1"_s.arg(r), u"Righe aggiuntive, riga %1: quantità"_s.arg(r));
        }
        for (int r = 1; r <= 3; ++r)
            d.insert(u"KQ16_AGGIUNTA%1"_s.arg(r), u"Dati aggiuntivi %1"_s.arg(r));
        for (int r = 1; r <= 4; ++r)
            d.insert(u"KQ16_INDSUP%1"_s.arg(r), u"Indirizzo supplementare, riga %1"_s.arg(r));
        for (int i = 0; i < kNumDati; ++i)
            d.insert(colonnaDati(i), nomeCampoDati(i));
        return d;
    }();
    return didascalie.value(colonna.toUpper(), colonna);
}

namespace {

const QString kColonnaVersioneBolla = u"KQ16_VERSIONE"_s;

std::optional<TestaBolla> testaRegistrata(Transaction &tx, int64_t id, bool blocca)
{
    const QString sql = u"SELECT * FROM KQ16_BROGLIACCIO WHERE KQ16_ID = ?"_s;
    std::optional<Query> q = blocca ? tx.selectForUpdate(sql, {id}) : tx.select(sql, {id});
    if (!q)
        return std::nullopt;
    TestaBolla t;
    t.id = id;
    if (q->next())
        for (int i = 0; i < q->columnCount(); ++i)
            t.valori.insert(q->columnName(i).toUpper(), q->value(i));
    return t;
}

// A stored value as the page would show it, on one line.
QString testoMostrato(const TestaBolla &t, const QString &colonna)
{
    const QString c = colonna.toUpper();
    if (c == u"KQ16_PORTO")
        return NullInLong(t.valori.value(c)) == 0 ? u"Franco"_s : u"Assegnato"_s;
    if (c == u"KQ16_TRASPORTO") {
        static const QString cura[3] = {u"Mittente"_s, u"Destinatario"_s, u"Vettore"_s};
        return cura[qBound(0, int(NullInLong(t.valori.value(c))), 2)];
    }
    QString testo = t.testo(c);
    for (int i = 0; i < kNumRifBolla; ++i)
        if (colonnaRifBolla(i) == c)
            testo = testoRifBolla(t, i);
    static const QRegularExpression aCapo(u"\\r\\n|\\r|\\n"_s);
    return testo.trimmed().replace(aCapo, u" / "_s);
}

QString messaggioBollaCambiata(const TestaBolla &caricata, const TestaBolla &registrata,
                               const QList<std::pair<QString, DbValue>> &pagina)
{
    // What the other office changed is what is stored now against what this
    // page loaded, compared as the page compares its own edits.
    QList<std::pair<QString, DbValue>> ora;
    for (const auto &[colonna, valore] : pagina)
        ora.append({colonna, registrata.valori.value(colonna.toUpper())});
    const QStringList cambiati = campiModificati(caricata.valori, ora);
    QString testo = u"La bolla %1/%2 è stata salvata da un'altra postazione dopo che è stata aperta qui: le "
                    "modifiche non sono state salvate."_s.arg(caricata.testo(u"KQ16_NUMERO"_s).trimmed(),
                                                              caricata.testo(u"KQ16_ANNO"_s).trimmed());
    if (cambiati.isEmpty()) {
        testo += u"\nL'altra postazione ha cambiato dati della bolla che questa pagina non mostra."_s;
    } else {
        testo += u"\nL'altra postazione ha registrato:"_s;
        for (const QString &c : cambiati)
            testo += u"\n"_s + didascaliaColonna(c) + u": \""_s + testoMostrato(registrata, c) + u'"';
    }
    return testo + u"\nQuanto scritto qui è rimasto sulla pagina, gli altri campi mostrano i dati registrati: "
                   "salvare di nuovo per registrare quanto scritto."_s;
}

} // namespace

SalvataggioTesta salvaTesta(const QString &conn, const TestaBolla &caricata,
                            const QList<std::pair<QString, DbValue>> &pagina)
{
    SalvataggioTesta esito;
    Transaction tx(gbConn(conn));
    const auto errore = [&] {
        esito.esito = EsitoSalvaTesta::Errore;
        esito.messaggio = tx.lastError();
        tx.rollback();
        return esito;
    };
    const std::optional<TestaBolla> ora = testaRegistrata(tx, caricata.id, true);
    if (!ora)
        return errore();
    // No row: the head went since the page was loaded, and what was typed
    // would be lost without a word.
    if (ora->valori.isEmpty()) {
        tx.rollback();
        esito.esito = EsitoSalvaTesta::Assente;
        esito.messaggio = u"La bolla non esiste più: è stata eliminata o rinumerata da un'altra postazione."_s;
        return esito;
    }
    // Still at the number and year the page loaded, by value: a head
    // renumbered elsewhere keeps its id, but the page shows, prints and
    // mails the old number, and its edits would go to another note.
    const auto numeroDi = [](const TestaBolla &t) {
        return std::pair{gbIntero(t.testo(u"KQ16_NUMERO"_s)), gbIntero(t.testo(u"KQ16_ANNO"_s))};
    };
    if (numeroDi(*ora) != numeroDi(caricata)) {
        tx.rollback();
        esito.esito = EsitoSalvaTesta::Assente;
        esito.messaggio =
            u"La bolla %1/%2 è stata rinumerata da un'altra postazione dopo che è stata aperta qui: ora è la bolla "
            "%3/%4. Le modifiche non sono state salvate."_s.arg(
                caricata.testo(u"KQ16_NUMERO"_s).trimmed(), caricata.testo(u"KQ16_ANNO"_s).trimmed(),
                ora->testo(u"KQ16_NUMERO"_s).trimmed(), ora->testo(u"KQ16_ANNO"_s).trimmed());
        return esito;
    }
    // The count reads as a piece's does: Null is 0.
    if (versionePezza(ora->valori.value(kColonnaVersioneBolla))
        != versionePezza(caricata.valori.value(kColonnaVersioneBolla))) {
        tx.rollback();
        esito.esito = EsitoSalvaTesta::Cambiata;
        esito.messaggio = messaggioBollaCambiata(caricata, *ora, pagina);
        esito.registrata = ora;
        return esito;
    }
    // Only what this page changed: a column it shows but left alone keeps
    // whatever is stored there.
    QStringList cambiati = campiModificati(caricata.valori, pagina);
    // The note prints the carriage and transport care the page shows: a
    // head stored without them shows the first option of each, which is no
    // edit to ask about on leaving, but is stored here, or the note would
    // print with neither ticked.
    for (const auto &[colonna, valore] : pagina)
        if ((colonna.compare(u"KQ16_PORTO"_s, Qt::CaseInsensitive) == 0
             || colonna.compare(u"KQ16_TRASPORTO"_s, Qt::CaseInsensitive) == 0)
            && !valore.isNull() && caricata.valori.value(colonna.toUpper()).isNull() && !cambiati.contains(colonna))
            cambiati << colonna;
    RecordValues valori;
    for (const auto &[colonna, valore] : pagina)
        if (cambiati.contains(colonna))
            valori.append({colonna, valore});
    if (!valori.isEmpty()) {
        const RecordResult r = RecordWriter(u"KQ16_BROGLIACCIO"_s).update(tx, valori, u"KQ16_ID = ?"_s, {caricata.id});
        if (!r.ok)
            return errore();
    }
    // The count the database left, for the next save of the page.
    const std::optional<TestaBolla> scritta = testaRegistrata(tx, caricata.id, false);
    if (!scritta || !tx.commit())
        return errore();
    esito.esito = EsitoSalvaTesta::Salvata;
    esito.registrata = scritta;
    return esito;
}

// ---- Checks and invoice summary --------------------------------------------

std::optional<QueryBolla> queryControllaDispo(const Dialect &d, const QString &numero, const QString &anno)
{
    const auto n = gbIntero(numero);
    const auto a = gbIntero(anno);
    if (!n || *n <= 0 || !a)
        return std::nullopt;
    // The work order's own code: its pieces kept under it with the
    // importer's blank after it and without are one work order, listed once.
    return QueryBolla{u"SELECT DISTINCT COALESCE(KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02, KQ02_COD_NUMERO_KQ01) AS Dispo, "
                      "KQ04_NUMERO AS PL, KQ04_DATA AS DataPL"_s
                          + gbPezzeBolla(d, true) + gbFiltroListe(d) + u" ORDER BY PL NULLS FIRST, Dispo"_s,
                      gbParametriNota(*n, *a)};
}

std::optional<QueryBolla> queryControllaPezze(const Dialect &d, const QString &numero, const QString &anno)
{
    const auto n = gbIntero(numero);
    const auto a = gbIntero(anno);
    if (!n || *n <= 0 || !a)
        return std::nullopt;
    return QueryBolla{u"SELECT KQ02_COD_NUMERO_KQ01 AS Dispo, KQ02_COD_PROG AS Pezza, KQ02_MT_LORDI AS mt, "
                      "KQ04_NUMERO AS PL, KQ04_DATA AS DataPL"_s
                          + gbPezzeBolla(d, true) + gbFiltroListe(d) + u" ORDER BY PL NULLS FIRST, Dispo, Pezza"_s,
                      gbParametriNota(*n, *a)};
}

std::optional<QueryBolla> queryRiepilogoFatture(const Dialect &d, const QString &numero, const QString &anno)
{
    const auto n = gbIntero(numero);
    const auto a = gbIntero(anno);
    if (!n || !a)
        return std::nullopt;
    // Ordered, or each engine lists the groups in an order of its own: work
    // order after work order, the pieces not invoiced first.
    return QueryBolla{u"SELECT KQ01_ARTICOLO, MAX(KQ02_FATNUM) AS KQ02_FATNUM, SUM(KQ02_MT_LORDI) AS qta"_s
                          + gbPezzeBolla(d, true) + gbFiltroListe(d)
                          + u" GROUP BY KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02, KQ01_SCHEDE.KQ01_ARTICOLO, "_s + gbFattura()
                          + u", KQ04_PACKINGLIST.KQ04_DATA_B ORDER BY KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02 NULLS FIRST, "_s
                          + gbFattura() + u" NULLS FIRST, KQ04_PACKINGLIST.KQ04_DATA_B NULLS FIRST"_s,
                      gbParametriNota(*n, *a)};
}

// ---- Print query ------------------------------------------------------------------

QString classeLayout(Modulo m)
{
    switch (m) {
    case Modulo::Standard: return u"ActBolla"_s;
    case Modulo::PerArticolo: return u"ActBollaSet"_s;
    case Modulo::ArticoloBagno: return u"ActBollaSet2"_s;
    case Modulo::OrdineCliente: return u"ActBollaTalima"_s;
    case Modulo::PerPackingList: break;
    }
    return u"ActBollaPL"_s;
}

namespace {

// The table of a column, by its prefix: GROUP BY names the table so that an
// output column of the same name (a lowest value) is never taken for it.
QString gbQualifica(const QString &col)
{
    if (col.startsWith(u"KQ01_"))
        return u"KQ01_SCHEDE."_s + col;
    if (col.startsWith(u"KQ02_"))
        return u"KQ02_PEZZE."_s + col;
    if (col.startsWith(u"KQ04_"))
        return u"KQ04_PACKINGLIST."_s + col;
    if (col.startsWith(u"KQ16_"))
        return u"KQ16_BROGLIACCIO."_s + col;
    return col;
}

QStringList gbColonneBolla()
{
    QStringList c{u"KQ16_PESOLORDO"_s, u"KQ16_PESONETTO"_s, u"KQ16_CAUSALE"_s,   u"KQ16_NOTE"_s,
                  u"KQ16_COLLI"_s,     u"KQ16_ASPETTO"_s,   u"KQ16_PORTO"_s,     u"KQ16_TRASPORTO"_s,
                  u"KQ16_DESTINAZIONE"_s, u"KQ16_VETTORE1"_s, u"KQ16_VETTORE2"_s, u"KQ16_DATAC"_s,
                  u"KQ16_ORAC"_s,      u"KQ16_DATAC1"_s,    u"KQ16_ORAC1"_s,     u"KQ16_DATAC2"_s,
                  u"KQ16_ORAC2"_s,     u"KQ16_AGGIUNTA1"_s, u"KQ16_AGGIUNTA2"_s, u"KQ16_AGGIUNTA3"_s,
                  u"KQ16_TRACKING"_s};
    for (const QString &p : {u"KQ16_RIGA"_s, u"KQ16_RIGAB"_s, u"KQ16_RIGAC"_s})
        for (int i = 1; i <= 5; ++i)
            c << p + QString::number(i);
    return c;
}

QStringList gbColonneDispo(bool conBolle, bool conOrdine)
{
    QStringList c{u"KQ01_ARTICOLO"_s, u"KQ01_CODDES"_s, u"KQ01_INDIRDEST"_s, u"KQ01_INDIRDEST2"_s,
                  u"KQ01_COMMITT"_s};
    if (conOrdine)
        c << u"KQ01_ORDINE"_s;
    if (conBolle)
        c << u"KQ01_BOLLAN"_s << u"KQ01_BOLLAD"_s;
    c << u"KQ01_FLAG2"_s << u"KQ01_FLAG3"_s << u"KQ01_CLI_1"_s << u"KQ01_CLIENTE"_s << u"KQ01_FORNITORE"_s;
    return c;
}

QString gbParte(const QString &col, bool taglia, const QString &mancante)
{
    return taglia ? u"COALESCE(TRIM(%1), '%2')"_s.arg(col, mancante) : u"COALESCE(%1, '%2')"_s.arg(col, mancante);
}

} // namespace

std::optional<QueryBolla> queryStampa(const Dialect &d, const OpzioniQuery &o, const QString &numero,
                                      const QString &anno)
{
    const auto n = gbIntero(numero);
    const auto a = gbIntero(anno);
    if (!n || !a)
        return std::nullopt;

    const bool bagno = o.modulo == Modulo::ArticoloBagno;
    const bool perPl = o.modulo == Modulo::PerPackingList;
    const bool conCompo = perPl ? !o.compoDDT : o.compoDDT;
    const bool soloCli = o.soloCli && o.modulo == Modulo::Standard;
    // Only the per-article text is made of trimmed parts; the others, the
    // dye-bath option's included, write the values as stored.
    const bool taglia = o.modulo == Modulo::PerArticolo;

    QString articolo = u"'ART. ' || %1 || ' DIS. ' || %2 || ' VAR. ' || %3"_s.arg(
        gbParte(soloCli ? u"KQ01_CLI_ARTIC"_s : u"KQ01_ARTICOLO"_s, taglia, u"-"_s),
        gbParte(u"KQ01_DISEGNO"_s, taglia, u"-"_s), gbParte(u"KQ01_COLORE"_s, taglia, u"-"_s));
    if (conCompo)
        articolo += u" || ' COMP. ' || %1"_s.arg(gbParte(u"KQ01_COMPOSIZ"_s, taglia, u"-"_s));

    // The note's number and year by value, as the lists were chosen: a list
    // that keeps "014" is note 14's, and its pieces group with those of the
    // lists that keep "14", not in rows of their own under "014".
    const QString numeroNota = gbNum(d, u"KQ04_N_BOLLA"_s), annoNota = gbNum(d, u"KQ04_ANNO_B"_s);
    QStringList sel{u"SUM(KQ02_MT_LORDI) AS qta"_s,
                    u"SUM(KQ02_MT_LORDI - COALESCE(KQ02_BONIFICO, 0)) AS qtanet"_s,
                    u"SUM(CASE WHEN KQ02_SCELTA = 1 THEN KQ02_MT_LORDI "
                    "ELSE KQ02_MT_LORDI - COALESCE(KQ02_BONIFICO, 0) END) AS qtanet0"_s,
                    u"SUM(KQ02_PESO_NETTO) AS peso"_s, u"COUNT(KQ02_NUM_PEZZA) AS colli"_s,
                    numeroNota + u" AS KQ04_N_BOLLA"_s, annoNota + u" AS KQ04_ANNO_B"_s, u"KQ04_DATA_B"_s};
    QStringList grp{numeroNota, annoNota, u"KQ04_DATA_B"_s};
    QStringList ord;

    const QStringList bolla = gbColonneBolla();
    const QStringList dispo = gbColonneDispo(!bagno, !(perPl && o.compoDDT));
    if (bagno) {
        // Every other note and work-order column is the group's lowest.
        for (const QString &col : bolla + dispo)
            sel << u"MIN(%1) AS %1"_s.arg(col);
    } else {
        sel += bolla;
        sel += dispo;
        grp += bolla;
        grp += dispo;
    }
    sel << u"MIN(KQ01_CLI_ARTIC) AS KQ01_CLI_ARTIC"_s;

    const auto testoVuoto = [](const QString &col) { return u"COALESCE(%1, '')"_s.arg(col); };
    const auto testoTagliato = [](const QString &col) { return u"COALESCE(TRIM(%1), '')"_s.arg(col); };
    switch (o.modulo) {
    case Modulo::Standard:
        // A row per invoice (gbFattura); such a row keeps the 0 when one of
        // its pieces holds it.
        sel << u"MAX(KQ02_FATNUM) AS KQ02_FATNUM"_s << u"KQ01_COD_NUMERO_KQ02 AS DISPO"_s << u"KQ01_RD5"_s
            << u"KQ01_STATO"_s;
        grp << gbFattura() << u"KQ01_COD_NUMERO_KQ02"_s << u"KQ01_RD5"_s << u"KQ01_STATO"_s
            << u"KQ01_DISEGNO"_s << u"KQ01_COLORE"_s;
        if (soloCli)
            grp << u"KQ01_CLI_ARTIC"_s << u"KQ01_DISCLI"_s << u"KQ01_COLOCLI"_s;
        // The layout breaks on the work order: a work order partly invoiced
        // gives several rows, which must come together or its header and
        // declared metres print once per row; the pieces not invoiced first.
        ord << u"DISPO"_s << u"KQ02_FATNUM"_s << u"KQ04_DATA_B"_s;
        break;
    case Modulo::PerArticolo:
        sel << u"MIN(KQ02_COD_NUMERO_KQ01) AS DISPOS"_s
            << u"%1 || ' ' || %2 || ' ' || %3 AS DISPO"_s.arg(testoVuoto(u"KQ01_ARTICOLO"_s),
                                                              testoVuoto(u"KQ01_DISEGNO"_s),
                                                              testoVuoto(u"KQ01_COLORE"_s))
            << u"KQ01_RD5"_s;
        grp << u"KQ01_COD_NUMERO_KQ02"_s << u"KQ01_RD5"_s << u"KQ01_DISEGNO"_s << u"KQ01_COLORE"_s;
        // The columns sort without letter case, the layout breaks on the
        // article text with it: "ART1" and "art1" are two articles, and the
        // rows of each must come together or the article line and its
        // declared metres print once per run of rows.
        // The work order last: the article's incoming notes are listed in
        // the order its rows come, the same on every engine and print.
        ord << u"KQ01_ARTICOLO"_s << u"KQ01_DISEGNO"_s << u"KQ01_COLORE"_s << u"DISPO"_s << u"KQ01_COD_NUMERO_KQ02"_s;
        break;
    case Modulo::OrdineCliente:
        sel << u"MIN(KQ02_COD_NUMERO_KQ01) AS DISPOS"_s
            << u"%1 || ' ' || %2 || %3 || ' ' || %4 || ' ' || %5 AS DISPO"_s.arg(
                   testoVuoto(u"KQ01_RD2"_s), testoVuoto(u"KQ01_ORDINE"_s), testoVuoto(u"KQ01_ARTICOLO"_s),
                   testoVuoto(u"KQ01_DISEGNO"_s), testoVuoto(u"KQ01_COLORE"_s))
            << u"KQ01_RD2"_s << u"KQ01_RD5"_s;
        grp << u"KQ01_COD_NUMERO_KQ02"_s << u"KQ01_RD2"_s << u"KQ01_RD5"_s << u"KQ01_DISEGNO"_s
            << u"KQ01_COLORE"_s;
        ord << u"KQ01_RD2"_s << u"KQ01_ORDINE"_s << u"KQ01_ARTICOLO"_s;
        if (o.compoDDT)
            ord << u"KQ01_RD5"_s;
        // The layout breaks on the order and article text with its letter
        // case, which these columns sort without: the text last keeps the
        // rows of each together, or "ART1" and "art1" of one order
        // interleave and each prints once per run with its declared metres.
        ord << u"KQ01_DISEGNO"_s << u"KQ01_COLORE"_s << u"DISPO"_s << u"KQ01_COD_NUMERO_KQ02"_s;
        break;
    case Modulo::ArticoloBagno: {
        QString dispoTesto = u"%1 || ' ' || %2 || ' ' || %3"_s.arg(testoTagliato(u"KQ01_ARTICOLO"_s),
                                                                  testoTagliato(u"KQ01_DISEGNO"_s),
                                                                  testoTagliato(u"KQ01_COLORE"_s));
        if (o.dispoCli)
            dispoTesto += u" || "_s + testoTagliato(u"KQ01_DISPOCLI"_s);
        // The lowest design and colour are given under their own names.
        sel.removeAll(u"MIN(KQ01_ARTICOLO) AS KQ01_ARTICOLO"_s);
        // The rows group an article in any letters ("ART1" and "art1" are
        // one), each row keeping the letters of one of its work orders: the
        // key the layout breaks on is one spelling for all the article's
        // dye baths, or a dye bath of "art1" pieces alone would start a
        // heading of its own under the article already headed.
        sel << u"MIN(KQ02_COD_NUMERO_KQ01) AS DISPOS"_s << u"TRIM(KQ02_BAGNO) AS KQ02_BAGNO"_s
            << u"MIN(%1) OVER (PARTITION BY LOWER(%1)) AS DISPO"_s.arg(dispoTesto)
            << u"MIN(KQ01_MT_CARICO) AS KQ01_MT_CARICO"_s << u"MIN(KQ01_ARTICOLO) AS KQ01_ARTICOLO"_s
            << u"MIN(KQ01_DISEGNO) AS KQ01_DISEGNO"_s << u"MIN(KQ01_COLORE) AS KQ01_COLORE"_s << u"KQ01_DISPOCLI"_s
            << u"KQ01_CERTIF2"_s;
        grp << u"KQ01_ARTICOLO"_s << u"KQ01_DISEGNO"_s << u"KQ01_COLORE"_s << u"KQ01_DISPOCLI"_s
            << u"KQ01_CERTIF2"_s;
        // By the parts of the key as it is made, each trimmed and in any
        // letters, as the stored codes compare ("art8" before "ART9"): the
        // rows of one key come together, an article kept with the blank an
        // importer leaves after it among the rows of the same article, or
        // the layout would head its design a second time after the next.
        const auto parte = [](const QString &col) { return u"LOWER(TRIM(COALESCE(KQ01_SCHEDE.%1, '')))"_s.arg(col); };
        ord << parte(u"KQ01_ARTICOLO"_s) << parte(u"KQ01_DISEGNO"_s) << parte(u"KQ01_COLORE"_s);
        if (o.dispoCli)
            ord << parte(u"KQ01_DISPOCLI"_s);
        ord << u"KQ02_BAGNO"_s;
        break;
    }
    case Modulo::PerPackingList:
        sel << u"KQ02_NUM_PACKL_KQ04 AS PL"_s << u"KQ04_NUMERO"_s << u"KQ01_COD_NUMERO_KQ02 AS DISPO"_s;
        grp << u"KQ02_NUM_PACKL_KQ04"_s << u"KQ04_NUMERO"_s << u"KQ01_COD_NUMERO_KQ02"_s << u"KQ01_DISEGNO"_s
            << u"KQ01_COLORE"_s << u"KQ01_COMPOSIZ"_s;
        ord << u"PL"_s << u"KQ01_ARTICOLO"_s << u"KQ01_DISEGNO"_s << u"KQ01_COLORE"_s;
        break;
    }
    if (conCompo && !grp.contains(u"KQ01_COMPOSIZ"_s))
        grp << u"KQ01_COMPOSIZ"_s;
    sel << articolo + u" AS ARTICOLO"_s;

    QStringList gruppo;
    for (const QString &g : grp)
        if (!gruppo.contains(gbQualifica(g)))
            gruppo << gbQualifica(g);
    // The trimmed dye bath is grouped by its expression.
    if (bagno)
        gruppo << u"TRIM(KQ02_PEZZE.KQ02_BAGNO)"_s;

    QString sql = u"SELECT "_s + sel.join(u", "_s) + gbPezzeBolla(d, true) + gbFiltroListe(d) + u" GROUP BY "_s
                  + gruppo.join(u", "_s);
    // A work order without a value in a key sorts first, where SQLite and
    // the stored reports put it, on every engine.
    if (!ord.isEmpty())
        sql += u" ORDER BY "_s + ord.join(u" NULLS FIRST, "_s) + u" NULLS FIRST"_s;
    return QueryBolla{sql, gbParametriNota(*n, *a)};
}

QString noteResoFornitore(const QString &note, const QString &destinatario)
{
    if (note.trimmed().startsWith(u"Reso a"))
        return note;
    return u"Reso a fornitore per nome e conto di "_s + destinatario + u'\r' + note;
}

} // namespace tz::bolle
