/*
 * Keeps the test entries of WKPR0000 and their outcomes in WKPS0000, and works out the names of
 * the attachments, icons, barcodes and print templates that go with them. Entries travel as text:
 * elenco() turns the columns into the strings of a VoceRegistro, and leggiCampi() turns such
 * strings back into typed values for salva() and duplica(). A write runs in one Transaction, and a
 * failed one ends in a message box and a false or nullopt result. Before writing over or deleting
 * an entry, salva() and eliminaVoce() read it again and compare it with the copy the caller got
 * from the list, so the caller has to keep that copy unedited.
 */
#include "registroprove.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/testodigitato.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <utility>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

struct RegProveCampo {
    const char16_t *etichetta;
    const char16_t *colonna;
};
// The position is the field number used throughout: CodCli, Data and CodFor must point at their
// rows here, and the SELECTs of elenco() and regProveVoceOra() name the columns in this same
// order. Moving a row here alone would put values under the wrong field.
constexpr RegProveCampo kRegProveCampi[NumCampi] = {
    {u"Codice Cliente", u"WKPR_CodCli"},   {u"Data prova", u"WKPR_Data"},          {u"Articolo", u"WKPR_Art"},
    {u"Disegno", u"WKPR_Dis"},             {u"Variante", u"WKPR_Var"},             {u"Descrizione", u"WKPR_Descrizione"},
    {u"Codice Fornitore", u"WKPR_CodFor"}, {u"Cod.Art. Cli", u"WKPR_CodArtCli"}, {u"Cod.Art. For", u"WKPR_CodArtFor"},
};

const QString kRegProveTitolo = u"Registro Prove"_s;

// The phrase says what was not done, and the database's own error follows in brackets.
void regProveErrore(const QString &frase, const QString &errore)
{
    msgBox(u"Attenzione, verificate le operazioni effettuate: "_s + frase + u" ("_s + errore + u")"_s, Buttons::Ok,
           Icon::Warning, u"Errore"_s);
}

// A null becomes an empty string and a date loses its time of day, so two stored values that
// differ only in the time compare as equal in the conflict checks.
QString regProveTesto(const DbValue &v)
{
    if (v.isNull())
        return {};
    if (v.type() == DbValue::Type::DateTime)
        return regional::dateText(v.dateTime().date());
    return NullInTesto(v);
}

// A field's text as a read of what it stores gives it back: a code as a
// whole number, the date as "dd/MM/yyyy", a text trimmed; one that does not
// read stays as it is.
QString regProveLetto(int campo, const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return {};
    if (campo == CodCli || campo == CodFor) {
        const std::optional<double> n = regional::readTypedNumber(t);
        // A code with a fraction is left as typed; leggiCampi() refuses it before anything is
        // stored.
        return n && *n == std::floor(*n) ? QString::number(static_cast<long long>(*n)) : t;
    }
    if (campo == Data) {
        const std::optional<QDateTime> d = regional::parseDateTime(t);
        return d && d->isValid() ? regional::dateText(d->date()) : t;
    }
    return t;
}

// Reads by position: the query must select number, entry, name, outcome, date and user in that
// order, as esiti() does.
EsitoRegistro regProveEsito(Query &q)
{
    EsitoRegistro e;
    e.id = NullInLong(q.value(0));
    e.prova = NullInLong(q.value(1));
    e.nome = NullInTesto(q.value(2));
    e.esito = NullInTesto(q.value(3));
    const DbValue d = q.value(4);
    // Rows that registraStampe() writes without a valid day have no date; the field then keeps its
    // initial value.
    if (!d.isNull())
        e.data = NullInData(d);
    e.utente = NullInTesto(q.value(5));
    return e;
}

} // namespace

// "F", in either case and with blanks around it, looks in FORA0000; any other type looks in
// CLIA0000. The code is rounded to the nearest whole number, so 12.6 looks for 13. A failed query
// and an unknown code both give an empty string, with no message.
QString OspiteFissoRegistroProve::TrovaCOD(double codice, const QString &tipo) const
{
    const QString tabella = tipo.trimmed().toUpper() == u"F"_s ? u"FORA0000"_s : u"CLIA0000"_s;
    Query q(mainConnection());
    if (!q.exec(u"SELECT ANAA0000.RagSocCognome FROM "_s + tabella + u" LEFT JOIN ANAA0000 ON ANAA0000.CodAnagrafico = "_s
                    + tabella + u".CodAnagrafico WHERE "_s + tabella + u".Sottoc = ?"_s,
                {DbValue(static_cast<long long>(std::llround(codice)))}))
        return {};
    return q.next() ? NullInTesto(q.value(0)).trimmed() : QString();
}

// An index outside 0..NumCampi-1 gives an empty string instead of reading past the table.
QString etichettaCampo(int i)
{
    return i >= 0 && i < NumCampi ? QString::fromUtf16(kRegProveCampi[i].etichetta) : QString();
}

QString colonnaCampo(int i)
{
    return i >= 0 && i < NumCampi ? QString::fromUtf16(kRegProveCampi[i].colonna) : QString();
}

// Text that does not read as a date gives an invalid QDate; radiceNomeAllegato() turns that into
// year "00".
QDate VoceRegistro::data() const
{
    const std::optional<QDateTime> d = regional::parseDateTime(campi[Data].trimmed());
    return d ? d->date() : QDate();
}

// Takes the number the text begins with and drops its fraction: 2.9 counts as 2. Zero and negative
// numbers count as 0, the lowest level.
int livelloNumerico(const QString &testo)
{
    const double v = regional::leadingNumber(testo);
    // The cap at one million comes before the cast, because a double too large for an int has no
    // defined result when converted.
    return v > 0 ? static_cast<int>(std::floor(std::min(v, 1e6))) : 0;
}

QString testoAccessoNegato(const QString &utente, int richiesto)
{
    return u"Chiedere all'amministrazione di abilitare l'utente ["_s + utente.trimmed() + u"] "_s
         + u" per la procedura [SKT_PROVE] almeno al valore ["_s + QString::number(richiesto) + u"]"_s;
}

// Two digits of the year, then the number padded to five: entry 42 of 2026 gives "2600042". The
// year belongs to the name, so the same entry with a date in another year looks for other files.
QString radiceNomeAllegato(int64_t id, const QDate &data)
{
    const QString anno = data.isValid() ? ZeriSinistra(data.year() % 100, 2) : u"00"_s;
    // Only numbers up to 99999 are padded, which also keeps the 32-bit cast in range. A longer one
    // is written out whole by the next step: 123456 of 2026 gives "26123456".
    QString numero = id <= 99999 ? ZeriSinistra(static_cast<int32_t>(id), 5) : QString();
    if (numero.isEmpty())
        numero = QString::number(id);
    return anno + numero;
}

QString cartellaAllegati(const QString &radice)
{
    return QDir(radice.trimmed()).filePath(u"PR"_s);
}

QStringList elencoAllegati(const QString &radice, int64_t id, const QDate &data)
{
    // An empty root would make the folder relative to the program's working directory, so it lists
    // nothing instead.
    if (radice.trimmed().isEmpty())
        return {};
    const QDir dir(cartellaAllegati(radice));
    QStringList out;
    // The dot straight after the number matters: without it entry 12345 would also pick up the
    // files of entry 123456.
    const QStringList nomi =
        dir.entryList({radiceNomeAllegato(id, data) + u".*"_s}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &n : nomi)
        out << dir.filePath(n);
    return out;
}

// Decides on the last three characters of the path, whatever their case. The picture types listed
// here stand for themselves; any other file gets an icon from the "icone" folder under the root,
// gen.bmp when its type has none of its own. A name ending in ".docx" is seen as "ocx" and so gets
// gen.bmp.
QString immagineAllegato(const QString &percorso, const QString &radice)
{
    const QString tipo = percorso.right(3).toLower();
    if (tipo == u"jpg"_s || tipo == u"bmp"_s || tipo == u"gif"_s)
        return percorso;
    QString icona = u"gen"_s;
    if (tipo == u"xls"_s || tipo == u"doc"_s || tipo == u"zip"_s || tipo == u"pdf"_s)
        icona = tipo;
    else if (tipo == u"msg"_s || tipo == u"eml"_s)
        icona = u"eml"_s;
    return QDir(radice.trimmed()).filePath(u"icone/"_s + icona + u".bmp"_s);
}

// Shrinks a size to fit 102.4 by 76.8 with its proportions kept, and never enlarges one. For 400 x
// 100 the height bound first gives 307.2 x 76.8; that is still too wide, so the second step gives
// 102.4 x 25.6.
QSizeF misuraMiniatura(QSizeF s)
{
    constexpr double larghezza = 102.4, altezza = 76.8;
    QSizeF r = s;
    if (r.height() > altezza) {
        r.setWidth(r.width() * altezza / r.height());
        r.setHeight(altezza);
    }
    if (r.width() > larghezza) {
        // From the picture's own size: the proportions stay whichever bound
        // was reached first.
        r.setHeight(s.height() * larghezza / s.width());
        r.setWidth(larghezza);
    }
    return r;
}

// Number "123" with progressive "4" gives "*12304*". A progressive that is empty, unreadable,
// negative or of a billion and more is left out, and the code then carries the number alone.
QString codiceBarreScheda(const QString &numero, const QString &progressivo)
{
    QString prog;
    const std::optional<double> p = regional::readTypedNumber(progressivo.trimmed());
    // The upper bound keeps the value within the 32-bit cast below.
    if (p && *p >= 0 && *p < 1e9)
        prog = ZeriSinistra(static_cast<int32_t>(*p), 2);
    return u"*"_s + numero.trimmed() + prog + u"*"_s;
}

// An empty result has two meanings: the setting is blank or absent, or the ini file could not be
// read. Only the flag tells them apart, and it is set in both directions when the caller passes
// one.
QString cartellaModelli(bool *illeggibile)
{
    bool nonLetto = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathZeriradIni(), &nonLetto);
    if (illeggibile)
        *illeggibile = nonLetto;
    return nonLetto ? QString() : trimBlanks(ini.value(u"Test"_s, u"ModelliProve"_s));
}

void modelliIlleggibili()
{
    msgBox(u"Impossibile leggere "_s + QDir::toNativeSeparators(pathZeriradIni()) +
               u" ([Test] ModelliProve): i modelli delle schede non si possono trovare."_s,
           Buttons::Ok, Icon::Warning, u"Registro Prove"_s);
}

// Gives the names in capitals without the extension, each once: where the file system tells case
// apart, "scheda.rtf" and "SCHEDA.RTF" become one SCHEDA. fileModello() finds the real file again
// by ignoring case.
QStringList nomiModelli(const QString &cartella)
{
    if (cartella.trimmed().isEmpty())
        return {};
    QStringList out;
    const QFileInfoList files = QDir(cartella).entryInfoList({u"*.rtf"_s, u"*.RTF"_s, u"*.Rtf"_s},
                                                             QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : files) {
        // The length test drops a file called just ".rtf", which would give an empty name.
        if (f.fileName().size() > 4 && f.fileName().right(4).compare(u".rtf"_s, Qt::CaseInsensitive) == 0) {
            const QString n = f.fileName().left(f.fileName().size() - 4).toUpper();
            if (!out.contains(n))
                out << n;
        }
    }
    return out;
}

// Looks the name up among the folder's own files without regard to case, and returns the spelling
// found on disk. When none matches it still returns a path, the one the file would have, so the
// caller has to test that it exists, as modelloPresente() does.
QString fileModello(const QString &cartella, const QString &nome)
{
    const QString atteso = nome.trimmed() + u".RTF"_s;
    const QDir dir(cartella.trimmed());
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString &f : files)
        if (f.compare(atteso, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    // A print type is typed as well as chosen: a path in it must not lead
    // the template, nor the shell that opens it, out of the folder.
    QString nomeFile = atteso;
    // Typing "a/b" thus asks for "a_b.RTF" in the folder itself.
    for (const QChar c : {u'/', u'\\', u':'})
        nomeFile.replace(c, u'_');
    return dir.filePath(nomeFile);
}

// An empty result means the user has already been told why, so the caller can simply stop.
QString modelloPresente(const QString &cartella, const QString &nome)
{
    if (cartella.trimmed().isEmpty()) {
        msgBox(u"Cartella dei modelli delle schede non impostata: [Test] ModelliProve di zerirad.ini"_s, Buttons::Ok,
               Icon::Warning, kRegProveTitolo);
        return {};
    }
    const QString file = fileModello(cartella, nome);
    // A folder that happens to bear the template's name does not count as one.
    if (!QFileInfo(file).isFile()) {
        msgBox(u"Modello della scheda non trovato: "_s + file, Buttons::Ok, Icon::Warning, kRegProveTitolo);
        return {};
    }
    return file;
}

RegistroProve::RegistroProve(QString connessione) : m_conn(std::move(connessione)) {}

// The level passes when it equals the one asked for. Text without a positive number counts as 0,
// so it passes only where 0 or less is asked. On refusal the message has already been shown.
bool RegistroProve::consentito(const QString &livello, int richiesto, const QString &utente)
{
    if (livelloNumerico(livello) >= richiesto)
        return true;
    msgBox(testoAccessoNegato(utente, richiesto), Buttons::Ok, Icon::Warning, kTitoloAccesso);
    return false;
}

// nullopt means the read failed and was reported; an empty list means there are no entries, or
// that the one asked for in "solo" no longer exists.
std::optional<QList<VoceRegistro>> RegistroProve::elenco(std::optional<int64_t> solo)
{
    QString sql = u"SELECT WKPR_ID, WKPR_CodCli, WKPR_Data, WKPR_Art, WKPR_Dis, WKPR_Var, WKPR_Descrizione, "
                  "WKPR_CodFor, WKPR_CodArtCli, WKPR_CodArtFor, WKPR_Esito, WKPR_Valutazione FROM WKPR0000"_s;
    Params p;
    if (solo) {
        sql += u" WHERE WKPR_ID = ?"_s;
        p << DbValue(static_cast<long long>(*solo));
    }
    sql += u" ORDER BY WKPR_ID DESC"_s;
    Query q(m_conn);
    if (!q.exec(sql, p)) {
        msgBox(u"Attenzione, verificate le operazioni effettuate: "_s + q.lastError(), Buttons::Ok, Icon::Warning,
               u"Errore"_s);
        return std::nullopt;
    }
    QList<VoceRegistro> out;
    while (q.next()) {
        VoceRegistro v;
        v.id = NullInLong(q.value(0));
        // Column 0 is the entry's number, so field i sits in column i + 1; the outcome and the
        // evaluation follow the nine fields at 10 and 11.
        for (int i = 0; i < NumCampi; ++i)
            v.campi[i] = regProveTesto(q.value(i + 1));
        v.esito = NullInTesto(q.value(10));
        v.valutazione = NullInTesto(q.value(11));
        out << v;
    }
    // A walk cut short by a failure is no register: the entries read until
    // then are not all of them.
    if (letturaInterrotta(q)) {
        msgBox(u"Attenzione, verificate le operazioni effettuate: "_s + q.lastError(), Buttons::Ok, Icon::Warning,
               u"Errore"_s);
        return std::nullopt;
    }
    return out;
}

// The new entry starts with customer code 0, the given day and the outcome "Da eseguire"; the
// other columns are not set here. Returns its number.
std::optional<int64_t> RegistroProve::aggiungi(const QDate &oggi)
{
    Transaction tx(m_conn);
    const RecordResult r = RecordWriter(u"WKPR0000"_s)
                               .insert(tx, {{u"WKPR_CodCli"_s, DbValue(0)},
                                            {u"WKPR_Data"_s, DbValue(oggi)},
                                            {u"WKPR_Esito"_s, DbValue(u"Da eseguire"_s)}});
    if (!tx.commit() || !r.id) {
        // When the insert itself failed its own error is shown, otherwise that of the transaction.
        regProveErrore(u"la prova non è stata aggiunta"_s, r.ok ? tx.lastError() : r.error);
        return std::nullopt;
    }
    return r.id;
}

// Appends one value for each field, in field order, which lets salva() pick them by index; the
// list handed in must therefore be empty. It stops with a message at the first field it refuses,
// leaving the earlier ones in the list.
bool RegistroProve::leggiCampi(const std::array<QString, NumCampi> &campi, RecordValues &valori)
{
    const TableDef *t = SchemaRegistry::instance().table(u"WKPR0000"_s);
    for (int i = 0; i < NumCampi; ++i) {
        const QString testo = campi[i].trimmed();
        // An empty code or date leaves this value as it was built, so it is stored neither as 0
        // nor as some default day.
        DbValue v;
        if (i == CodCli || i == CodFor) {
            if (!testo.isEmpty()) {
                const std::optional<double> n = regional::readTypedNumber(testo);
                // Whole numbers up to 2147483647 either way pass: 12.5 and 2147483648 are both
                // refused. The range test also protects the cast below.
                if (!n || *n != std::floor(*n) || std::fabs(*n) > 2147483647.0) {
                    msgBox(u"Il valore del campo \""_s + etichettaCampo(i) + u"\" non è un codice valido"_s, Buttons::Ok,
                           Icon::Warning, kRegProveTitolo);
                    return false;
                }
                v = DbValue(static_cast<long long>(*n));
            }
        } else if (i == Data) {
            if (!testo.isEmpty()) {
                const std::optional<QDateTime> d = regional::parseDateTime(testo);
                if (!d || !d->isValid()) {
                    msgBox(u"Il valore del campo \""_s + etichettaCampo(i) + u"\" non è una data valida"_s, Buttons::Ok,
                           Icon::Warning, kRegProveTitolo);
                    return false;
                }
                v = DbValue(d->date());
            }
        } else {
            // The width comes from the schema and is checked on the trimmed text. A column the
            // schema does not know, or one with width 0, has no limit here.
            const ColumnDef *c = t ? t->column(colonnaCampo(i)) : nullptr;
            if (c && c->width > 0 && testo.size() > c->width) {
                msgBox(u"Il campo \""_s + etichettaCampo(i) + u"\" è più lungo di "_s + QString::number(c->width)
                           + u" caratteri"_s,
                       Buttons::Ok, Icon::Warning, kRegProveTitolo);
                return false;
            }
            v = DbValue(testo);
        }
        valori.append({colonnaCampo(i), v});
    }
    return true;
}

namespace {

// The entry as stored now, held until the writer's transaction ends, laid
// over the entry as listed (its outcome kept): nullopt when it is gone or
// could not be read (the transaction then failed).
std::optional<VoceRegistro> regProveVoceOra(Transaction &tx, const VoceRegistro &letta)
{
    std::optional<Query> q = tx.selectForUpdate(
        u"SELECT WKPR_CodCli, WKPR_Data, WKPR_Art, WKPR_Dis, WKPR_Var, WKPR_Descrizione, WKPR_CodFor, "
        "WKPR_CodArtCli, WKPR_CodArtFor, WKPR_Valutazione FROM WKPR0000 WHERE WKPR_ID = ?"_s,
        {DbValue(static_cast<long long>(letta.id))});
    // The caller has to tell the two cases apart through the transaction, which is still usable
    // when the entry is merely gone.
    if (!q || !q->next())
        return std::nullopt;
    VoceRegistro adesso = letta;
    for (int i = 0; i < NumCampi; ++i)
        adesso.campi[i] = regProveTesto(q->value(i));
    // This query does not select the entry's number, so the fields start at column 0 and the
    // evaluation is the column right after them.
    adesso.valutazione = NullInTesto(q->value(NumCampi));
    return adesso;
}

} // namespace

// With "letta", the entry as it was read, only the fields that differ from it are written, after a
// check for changes made elsewhere; without it everything is written unchecked. "ora" is filled
// only on a conflict, with the entry as stored now. Passing that as "letta" in the next call makes
// the typed values win, since what is stored is then what was read.
bool RegistroProve::salva(const VoceRegistro &v, const std::optional<VoceRegistro> &letta,
                          std::optional<VoceRegistro> *ora)
{
    if (ora)
        ora->reset();
    if (v.id <= 0)
        return false;
    // All fields are checked, changed or not, before the transaction opens, so a message about a
    // bad value does not hold it open.
    RecordValues tutti;
    if (!leggiCampi(v.campi, tutti))
        return false;
    RecordValues valori;
    // Columns not typed here stay out of the update, so another workstation's change to a
    // different field survives.
    for (int i = 0; i < NumCampi; ++i)
        if (!letta || v.campi[i] != letta->campi[i])
            valori.append(tutti[i]);
    if (!letta || v.valutazione != letta->valutazione)
        valori.append({u"WKPR_Valutazione"_s, DbValue(v.valutazione)});
    const DbValue id(static_cast<long long>(v.id));
    Transaction tx(m_conn);
    if (valori.isEmpty()) {
        // Nothing typed: nothing written, yet an entry deleted meanwhile is said.
        const std::optional<DbValue> n = tx.scalar(u"SELECT COUNT(*) FROM WKPR0000 WHERE WKPR_ID = ?"_s, {id});
        // Failing the transaction by hand makes commit() return false, so this case is reported
        // the same way as a database error.
        if (n && NullInLong(*n) == 0)
            tx.fail(u"la prova %1 non è più nel registro"_s.arg(v.id));
        if (!tx.commit()) {
            regProveErrore(u"la prova non è stata registrata"_s, tx.lastError());
            return false;
        }
        return true;
    }
    if (letta) {
        // The entry as stored now against the entry as it was read: a field
        // typed here that another workstation stored otherwise is not
        // written over unseen.
        if (const std::optional<VoceRegistro> stored = regProveVoceOra(tx, *letta)) {
            const VoceRegistro &adesso = *stored;
            QStringList conflitti;
            for (int i = 0; i < NumCampi; ++i) {
                // Compared as a read gives them back: "5/3/2026" typed and
                // saved reads "05/03/2026", and is no other workstation's change.
                const QString qui = regProveLetto(i, v.campi[i]), prima = regProveLetto(i, letta->campi[i]);
                // A conflict needs all three to differ. Read as "10" and typed as "20": stored
                // "30" is a conflict, stored "10" was not touched by others, and stored "20"
                // already holds the same value.
                if (qui != prima && adesso.campi[i] != prima && adesso.campi[i] != qui)
                    conflitti << etichettaCampo(i) + u": "_s + adesso.campi[i];
            }
            if (v.valutazione != letta->valutazione && adesso.valutazione != letta->valutazione &&
                adesso.valutazione != v.valutazione)
                conflitti << u"Note"_s;
            if (!conflitti.isEmpty()) {
                // Rolled back before the message, so the row is not kept locked while the user
                // reads it.
                tx.rollback();
                if (ora)
                    *ora = adesso;
                msgBox(u"La prova %1 non è stata registrata: un'altra postazione l'ha modificata nel frattempo (%2)."
                       "\nSul modulo restano i dati digitati: premere di nuovo Conferma per scriverli al posto di "
                       "questi."_s.arg(v.id).arg(conflitti.join(u"; "_s)),
                       Buttons::Ok, Icon::Warning, u"Registro Prove"_s);
                return false;
            }
        }
    }
    const RecordResult r = RecordWriter(u"WKPR0000"_s).update(tx, valori, u"WKPR_ID = ?"_s, {id});
    // An entry deleted meanwhile by another workstation takes none of it.
    if (r.ok && r.rowsAffected == 0)
        tx.fail(u"la prova %1 non è più nel registro"_s.arg(v.id));
    if (!tx.commit()) {
        regProveErrore(u"la prova non è stata registrata"_s, r.ok ? tx.lastError() : r.error);
        return false;
    }
    return true;
}

// A ticked field is taken from the origin, any other from the text in the dialog, and all of them
// pass through the checks of leggiCampi(). The evaluation and the outcomes in WKPS0000 are not
// carried over: the copy starts again as "Da eseguire".
std::optional<int64_t> RegistroProve::duplica(const VoceRegistro &origine, const SceltaDuplica &scelta)
{
    std::array<QString, NumCampi> campi;
    for (int i = 0; i < NumCampi; ++i)
        campi[i] = scelta.tenuti[i] ? origine.campi[i] : scelta.testi[i];
    RecordValues valori;
    if (!leggiCampi(campi, valori))
        return std::nullopt;
    valori.append({u"WKPR_Esito"_s, DbValue(u"Da eseguire"_s)});
    Transaction tx(m_conn);
    const RecordResult r = RecordWriter(u"WKPR0000"_s).insert(tx, valori);
    if (!tx.commit() || !r.id) {
        regProveErrore(u"la scheda non è stata duplicata"_s, r.ok ? tx.lastError() : r.error);
        return std::nullopt;
    }
    return r.id;
}

// Stricter than salva(): any field changed elsewhere stops the deletion, since all of them would
// be lost. Without "letta", or with one of another number, nothing is compared. An entry already
// gone counts as deleted and gives true.
bool RegistroProve::eliminaVoce(int64_t id, const std::optional<VoceRegistro> &letta)
{
    Transaction tx(m_conn);
    const DbValue n(static_cast<long long>(id));
    // The entry as stored against the entry as listed: one another
    // workstation changed meanwhile is not deleted unseen.
    if (letta && letta->id == id)
        if (const std::optional<VoceRegistro> adesso = regProveVoceOra(tx, *letta)) {
            QStringList cambiati;
            // Compared as a read gives them back: an entry saved here as
            // typed ("5/3/2026") reads "05/03/2026" and is no other's change.
            for (int i = 0; i < NumCampi; ++i)
                if (adesso->campi[i] != regProveLetto(i, letta->campi[i]))
                    cambiati << etichettaCampo(i) + u": "_s + adesso->campi[i];
            if (adesso->valutazione != letta->valutazione)
                cambiati << u"Note"_s;
            if (!cambiati.isEmpty()) {
                tx.rollback();
                msgBox(u"La prova %1 non è stata eliminata: un'altra postazione l'ha modificata nel frattempo (%2)."_s
                           .arg(id)
                           .arg(cambiati.join(u"; "_s)),
                       Buttons::Ok, Icon::Warning, u"Registro Prove"_s);
                return false;
            }
        }
    // If the locked read failed the deletes are skipped and commit() reports it. The outcomes and
    // their entry go in one transaction, so a failure leaves both in place.
    if (tx.ok()) {
        tx.exec(u"DELETE FROM WKPS0000 WHERE WKPS_IDPROVA_WKPR = ?"_s, {n});
        tx.exec(u"DELETE FROM WKPR0000 WHERE WKPR_ID = ?"_s, {n});
    }
    if (!tx.commit()) {
        regProveErrore(u"la prova non è stata eliminata"_s, tx.lastError());
        return false;
    }
    return true;
}

// The outcome is part of the DELETE's condition, so no change can slip in between checking and
// deleting. A null outcome and a blank one count as the same.
bool RegistroProve::eliminaEsito(const EsitoRegistro &listato)
{
    Transaction tx(m_conn);
    const DbValue id(static_cast<long long>(listato.id));
    // The outcome as listed, checked again as the row is deleted.
    const std::optional<Query> q = tx.select(
        u"DELETE FROM WKPS0000 WHERE WKPS_ID = ? AND COALESCE(TRIM(WKPS_Esito), '') = ?"_s,
        {id, testoDigitato(listato.esito.trimmed())});
    // No row deleted means either that the outcome was changed, and then the row is still there
    // and the message quotes its new outcome and user, or that the row is already gone, which
    // passes as success.
    if (q && q->rowsAffected() == 0) {
        std::optional<Query> ora =
            tx.select(u"SELECT WKPS_Esito, WKPS_UtInsert FROM WKPS0000 WHERE WKPS_ID = ?"_s, {id});
        if (ora && ora->next())
            tx.fail(u"un'altra postazione ne ha cambiato l'esito nel frattempo (Esito: %1, %2)"_s.arg(
                NullInTesto(ora->value(0)), NullInTesto(ora->value(1))));
    }
    if (!tx.commit()) {
        regProveErrore(u"il test non è stato eliminato"_s, tx.lastError());
        return false;
    }
    return true;
}

// Like elenco(), keeps a failed read (nullopt) apart from an entry without tests (an empty list).
std::optional<QList<EsitoRegistro>> RegistroProve::esiti(int64_t id)
{
    Query q(m_conn);
    if (!q.exec(u"SELECT WKPS_ID, WKPS_IDProva_WKPR, WKPS_NomeProva, WKPS_Esito, WKPS_DtInsert, WKPS_UtInsert "
                "FROM WKPS0000 WHERE WKPS_IDPROVA_WKPR = ? ORDER BY WKPS_ID"_s,
                {DbValue(static_cast<long long>(id))})) {
        regProveErrore(u"lettura dei test effettuati"_s, q.lastError());
        return std::nullopt;
    }
    QList<EsitoRegistro> out;
    while (q.next())
        out << regProveEsito(q);
    if (letturaInterrotta(q)) {
        regProveErrore(u"lettura dei test effettuati"_s, q.lastError());
        return std::nullopt;
    }
    return out;
}

// Makes sure one sheet has its row. Without a print day it passes an invalid date, which makes
// registraStampe() leave the date and the user unset. No entry or a blank name is nothing to do,
// and so true.
bool RegistroProve::assicuraEsito(int64_t id, const QString &nome, const std::optional<QDate> &stampa,
                                  const QString &utente)
{
    if (id <= 0 || nome.trimmed().isEmpty())
        return true;
    if (!stampa)
        return registraStampe(id, {nome}, QDate(), QString());
    return registraStampe(id, {nome}, *stampa, utente);
}

// Adds a row with outcome kNonVerificato for each named sheet the entry does not have yet. The
// names go in together or not at all. A sheet already there is left as it is, with its outcome,
// date and user.
bool RegistroProve::registraStampe(int64_t id, const QStringList &nomi, const QDate &oggi, const QString &utente)
{
    if (id <= 0)
        return true;
    const DbValue n(static_cast<long long>(id));
    Transaction tx(m_conn);
    // Each name is counted first and inserted after; the table lock keeps two workstations from
    // both counting zero and adding the same sheet twice.
    tx.lockTable(u"WKPS0000"_s);
    // The entry the register shows, held until the sheets are written: one
    // another workstation deleted meanwhile takes no sheets under its number.
    if (std::optional<Query> voce = tx.selectForUpdate(u"SELECT WKPR_ID FROM WKPR0000 WHERE WKPR_ID = ?"_s, {n});
        voce && !voce->next())
        tx.fail(u"la prova %1 non è più nel registro"_s.arg(id));
    RecordResult errore;
    errore.ok = true;
    for (const QString &grezzo : nomi) {
        const QString nome = grezzo.trimmed();
        // Once the transaction has failed, the remaining names are passed over and the error waits
        // for the commit below.
        if (nome.isEmpty() || !tx.ok())
            continue;
        // The entry's sheets are few: a name an older program stored with a
        // blank after it, or in other letters, is this sheet all the same.
        const std::optional<DbValue> c =
            tx.scalar(u"SELECT COUNT(*) FROM WKPS0000 WHERE WKPS_IDPROVA_WKPR = ? AND "
                      "LOWER(TRIM(WKPS_NomeProva)) = LOWER(?)"_s,
                      {n, DbValue(nome)});
        // The count also sees rows inserted earlier in this loop, so a name given twice is added
        // once.
        if (!c || NullInLong(*c) > 0)
            continue;
        RecordValues v = {{u"WKPS_IDProva_WKPR"_s, n}, {u"WKPS_NomeProva"_s, DbValue(nome)},
                          {u"WKPS_Esito"_s, DbValue(kNonVerificato)}};
        if (oggi.isValid()) {
            v.append({u"WKPS_DtInsert"_s, DbValue(oggi)});
            v.append({u"WKPS_UtInsert"_s, DbValue(utente.trimmed())});
        }
        const RecordResult r = RecordWriter(u"WKPS0000"_s).insert(tx, v);
        if (!r.ok)
            errore = r;
    }
    if (!tx.commit()) {
        regProveErrore(u"il test non è stato registrato"_s, errore.ok ? tx.lastError() : errore.error);
        return false;
    }
    return true;
}

// The date and user are written in every case. Without a value in "superata" the outcome stays as
// it is, so a call can sign the row again without judging the test.
bool RegistroProve::cambiaEsito(int64_t idEsito, std::optional<bool> superata, const QDate &oggi, const QString &utente)
{
    RecordValues v = {{u"WKPS_DtInsert"_s, DbValue(oggi)}, {u"WKPS_UtInsert"_s, DbValue(utente.trimmed())}};
    if (superata)
        v.append({u"WKPS_Esito"_s, DbValue(*superata ? u"SUPERATA"_s : u"NON superata"_s)});
    Transaction tx(m_conn);
    const RecordResult r =
        RecordWriter(u"WKPS0000"_s).update(tx, v, u"WKPS_ID = ?"_s, {DbValue(static_cast<long long>(idEsito))});
    // An update that matches no row is no error to the database, so a row deleted meanwhile has to
    // be turned into a failure here.
    if (r.ok && r.rowsAffected == 0)
        tx.fail(u"l'esito non è più nel registro"_s);
    if (!tx.commit()) {
        regProveErrore(u"l'esito non è stato registrato"_s, r.ok ? tx.lastError() : r.error);
        return false;
    }
    return true;
}

} // namespace tz::lab
