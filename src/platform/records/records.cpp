#include "platform/records/records.h"

#include "platform/cellafoglio.h"
#include "platform/cp1252.h"
#include "platform/db/filedatabase.h"
#include "platform/filewrite.h"
#include "platform/regional.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <limits>

namespace tz::records {

using namespace Qt::StringLiterals;

namespace {

// The text without blanks (spaces only) at both ends.
QStringView recTrimView(QStringView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == u' ')
        ++b;
    while (e > b && text[e - 1] == u' ')
        --e;
    return text.sliced(b, e - b);
}

QString recTrim(const QString &text)
{
    const QStringView t = recTrimView(text);
    return text.mid(t.data() - text.constData(), t.size());
}

QString recErrore(const Formato &f, const Campo &c, const QString &perche)
{
    return u"Record %1, campo %2: %3"_s.arg(f.nome, c.nome, perche);
}

// The text with "?" for every character Windows-1252 cannot hold (a
// character beyond the first plane, two UTF-16 units, gives one "?"), each
// change listed.
QString recSostituisciAnsi(const Formato &f, const Campo &c, const QString &testo, QStringList *avvisi)
{
    // Nearly every value is plain text: it is handed back as it is.
    bool tutti = true;
    for (QChar ch : testo)
        if (ch.unicode() >= 0x80 && (ch.isSurrogate() || !cp1252::canEncode(ch.unicode()))) {
            tutti = false;
            break;
        }
    if (tutti)
        return testo;
    QString out;
    out.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar ch = testo[i];
        if (ch.isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate()) {
            avvisi->append(recErrore(f, c, u"carattere \"%1\" non ANSI scritto come \"?\""_s.arg(testo.mid(i, 2))));
            out += u'?';
            ++i;
        } else if (ch.isSurrogate() || !cp1252::canEncode(ch.unicode())) {
            avvisi->append(recErrore(f, c, u"carattere U+%1 non ANSI scritto come \"?\""_s
                                               .arg(ch.unicode(), 4, 16, QChar(u'0'))));
            out += u'?';
        } else {
            out += ch;
        }
    }
    return out;
}

// The text with a blank for every separator, the change listed.
QString recSostituisciSeparatore(const Formato &f, const Campo &c, QChar separatore, const QString &testo,
                                 QStringList *avvisi)
{
    if (!testo.contains(separatore))
        return testo;
    QString out = testo;
    out.replace(separatore, u' ');
    avvisi->append(recErrore(f, c, u"separatore \"%1\" in \"%2\" scritto come spazio"_s.arg(separatore, testo.trimmed())));
    return out;
}

// The value of a field as text, before it is fitted to a width; an error
// text in `errore` when the value cannot be written.
QString recTesto(const Campo &c, const DbValue &v, QString *errore)
{
    switch (c.tipo) {
    case Tipo::Testo:
        if (v.isNull())
            return {};
        if (v.isText())
            return v.text();
        *errore = u"valore non di testo"_s;
        return {};
    case Tipo::Numero: {
        if (v.type() != DbValue::Type::Integer) {
            *errore = u"valore non intero"_s;
            return {};
        }
        const int64_t n = v.integer();
        if (c.forma == Forma::ZeriSinistra && n < 0) {
            // The most negative number has no absolute value of its kind.
            if (!c.senzaSegno || n == std::numeric_limits<int64_t>::min()) {
                *errore = u"valore negativo (%1)"_s.arg(n);
                return {};
            }
            return QString::number(-n);
        }
        return QString::number(n);
    }
    case Tipo::Importo: {
        if (c.forma == Forma::Migliaia && v.isNull())
            return {};
        Amount a;
        if (v.type() == DbValue::Type::Amount)
            a = v.amount();
        else if (v.type() == DbValue::Type::Integer)
            a = Amount((long long)v.integer());
        else {
            *errore = u"valore non numerico"_s;
            return {};
        }
        // A product past the range holds the largest figure there is, not
        // the value it was computed from.
        if (a.overflowed()) {
            *errore = u"importo fuori misura"_s;
            return {};
        }
        if (a < Amount(0)) {
            if (c.forma == Forma::ZeriSinistraValuta && c.senzaSegno)
                return valutaAssoluta(a, c.separatore);
            if (c.forma == Forma::ZeriSinistraValuta) {
                *errore = u"valore negativo (-%1)"_s.arg(valutaAssoluta(a, c.separatore));
                return {};
            }
            if (c.forma != Forma::Migliaia)
                return u'-' + valutaAssoluta(a, c.separatore);
        }
        if (c.forma == Forma::Migliaia)
            return regional::formatFixed(a, c.decimali, true, Rounding::HalfAwayFromZero);
        return valutaAssoluta(a, c.separatore);
    }
    case Tipo::Data:
        if (v.isNull())
            return {};
        if (v.type() != DbValue::Type::DateTime) {
            *errore = u"valore non di data"_s;
            return {};
        }
        return v.dateTime().toString(c.formatoData);
    }
    return {};
}

std::optional<DbValue> recLeggiValore(const Campo &c, const QString &testo)
{
    switch (c.tipo) {
    case Tipo::Testo:
        return DbValue(c.forma == Forma::CampoFisso ? recTrim(testo) : testo);
    case Tipo::Numero: {
        const QString t = recTrim(testo);
        if (t.isEmpty())
            return DbValue();
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return DbValue(n);
    }
    case Tipo::Importo: {
        QString t = recTrim(testo);
        if (t.isEmpty())
            return DbValue();
        if (c.forma == Forma::Migliaia) {
            // "1.234,50": the points group thousands, the comma marks the decimals.
            t.remove(u'.');
            t.replace(u',', u'.');
        } else if (c.separatore != u'.')
            t.replace(c.separatore, u'.');
        const auto a = Amount::fromDecimalString(t);
        if (!a)
            return std::nullopt;
        return DbValue(*a);
    }
    case Tipo::Data: {
        if (recTrim(testo).isEmpty())
            return DbValue();
        const QDate d = QDate::fromString(testo, c.formatoData);
        if (!d.isValid())
            return std::nullopt;
        return DbValue(d);
    }
    }
    return std::nullopt;
}

} // namespace

QString campoFisso(const QString &text, int width)
{
    if (width < 0)
        return {};
    QString t = recTrim(text);
    if (t.size() >= width)
        return t.left(width);
    t.resize(width, u' ');
    return t;
}

void accodaCampoFisso(QString &out, QStringView text, int width)
{
    if (width < 0)
        return;
    const QStringView t = recTrimView(text).left(width);
    out += t;
    out.resize(out.size() + (width - t.size()), u' ');
}

std::optional<QString> zeriSinistra(const QString &digits, int width)
{
    if (width < 0 || digits.size() > width)
        return std::nullopt;
    QString out;
    out.reserve(width);
    out.fill(u'0', width - digits.size());
    out += digits;
    return out;
}

QString valutaAssoluta(Amount value, QChar separator)
{
    QString s = value.abs().toDecimalString();
    if (separator != u'.')
        s.replace(u'.', separator);
    return s;
}

namespace {

// The text without blanks (spaces only) at both ends, as a view.
QStringView recTrimVista(QStringView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == u' ')
        ++b;
    while (e > b && text[e - 1] == u' ')
        --e;
    return text.sliced(b, e - b);
}

// Whether every character of the text is one Windows-1252 holds (nothing
// for recSostituisciAnsi to change).
bool recTuttoAnsi(QStringView testo)
{
    for (QChar ch : testo)
        if (ch.unicode() >= 0x80 && (ch.isSurrogate() || !cp1252::canEncode(ch.unicode())))
            return false;
    return true;
}

// The plain form of a whole number (as QString::number writes it) into
// `buffer`, read through the view returned.
QStringView recCifre(int64_t n, char16_t (&buffer)[24])
{
    char16_t *fine = buffer + 24;
    char16_t *p = fine;
    uint64_t u = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
    do {
        *--p = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u);
    if (n < 0)
        *--p = u'-';
    return QStringView(p, fine - p);
}

// The value of a field as text before it is fitted: a view on the value's
// own text or on `cifre` (a whole number) when no new text is needed, else
// on `proprio` (recTesto). An error text in `errore` when the value cannot
// be written.
QStringView recVista(const Campo &c, const DbValue &v, char16_t (&cifre)[24], QString &proprio, QString *errore)
{
    if (c.tipo == Tipo::Testo && v.isText())
        return v.text();
    if (c.tipo == Tipo::Numero && v.type() == DbValue::Type::Integer
        && !(c.forma == Forma::ZeriSinistra && v.integer() < 0))
        return recCifre(v.integer(), cifre);
    // A whole amount not below zero (most quantities, once scaled): its
    // digits are its plain form (valutaAssoluta), with no text made for it.
    if (c.tipo == Tipo::Importo && c.forma != Forma::Migliaia && v.type() == DbValue::Type::Amount
        && v.amount().raw() >= 0 && v.amount().fractionDigits4() == 0 && !v.amount().overflowed())
        return recCifre(v.amount().wholePart(), cifre);
    proprio = recTesto(c, v, errore);
    return proprio;
}

// The text fitted to the field's width (fixed-width records, and delimited
// ones that keep widths) added to `out`; false with `errore` when it does
// not fit (`out` then partly written: the record is dropped).
bool recAdattaIn(const Campo &c, QStringView testo, QString &out, QString *errore)
{
    const int w = c.larghezza;
    switch (c.forma) {
    case Forma::CampoFisso: {
        const QStringView t = recTrimVista(testo);
        if (t.size() > w && !c.taglia) {
            *errore = u"\"%1\" supera %2 caratteri"_s.arg(t).arg(w);
            return false;
        }
        out += t.left(w);
        if (t.size() < w)
            out.resize(out.size() + w - t.size(), u' ');
        return true;
    }
    case Forma::ZeriSinistra:
    case Forma::ZeriSinistraValuta:
        if (w < 0 || testo.size() > w) {
            *errore = u"%1 supera %2 caratteri"_s.arg(testo).arg(w);
            return false;
        }
        out.resize(out.size() + w - testo.size(), u'0');
        out += testo;
        return true;
    case Forma::Migliaia:
        if (testo.size() > w) {
            *errore = u"%1 supera %2 caratteri"_s.arg(testo).arg(w);
            return false;
        }
        out.resize(out.size() + w - testo.size(), u' ');
        out += testo;
        return true;
    case Forma::Libera:
        if (testo.size() != w) {
            *errore = u"\"%1\" non ha %2 caratteri"_s.arg(testo).arg(w);
            return false;
        }
        out += testo;
        return true;
    }
    out += testo;
    return true;
}

// The one composition of a record; `valore(i, campo)` gives the value of
// the i-th field. Each field is written straight into the record: a value's
// text is looked at where it stands (a text new only when a value must be
// changed, or is a date or an amount) and the field checked where it landed.
template<typename Valore>
Riga recComponi(const Formato &formato, Valore valore)
{
    Riga r;
    int larghezza = 0;
    for (const Campo &c : formato.campi)
        larghezza += std::max(c.larghezza, 0) + 1;
    r.testo.reserve(std::max(larghezza, 256));
    int colonna = 1;
    // The character a customer's reader splits the line by, if any.
    const std::optional<QChar> divisore = formato.separatore ? formato.separatore : formato.separatoreLetterale;
    auto rifiuta = [&](const Campo &c, const QString &errore) {
        r.errore = recErrore(formato, c, errore);
        r.testo.clear();
        return r;
    };
    for (qsizetype i = 0; i < formato.campi.size(); ++i) {
        const Campo &c = formato.campi[i];
        QString errore;
        QString proprio;
        char16_t cifre[24];
        QStringView testo = c.costante ? QStringView(*c.costante) : recVista(c, valore(i, c), cifre, proprio, &errore);
        if (!errore.isEmpty())
            return rifiuta(c, errore);
        // Before fitting: a character beyond the first plane is two units
        // of the text but one "?" of the record; a blank put for the
        // separator is trimmed or cut as a typed one would be.
        if (formato.sostituisci) {
            if (!recTuttoAnsi(testo)) {
                proprio = recSostituisciAnsi(formato, c, testo.toString(), &r.avvisi);
                testo = proprio;
            }
            if (divisore && !c.costante && testo.contains(*divisore)) {
                proprio = recSostituisciSeparatore(formato, c, *divisore, testo.toString(), &r.avvisi);
                testo = proprio;
            }
        }
        // Only a value that begins its cell: one attached to a literal
        // before it ("PL: ") is inside a cell that begins with the literal.
        const bool inizioCella = i == 0 || formato.campi[i - 1].chiusoDaSeparatore;
        if (formato.perFoglio && formato.separatore && inizioCella && c.tipo == Tipo::Testo && !c.costante) {
            // Quoted only where the value is its whole cell (a value after
            // a literal in its cell stays bare) and no width applies.
            const bool cellaIntera = c.chiusoDaSeparatore || i + 1 == formato.campi.size();
            if (formato.virgolette && cellaIntera && !formato.larghezzeNeiDelimitati
                && foglio::daVirgolettare(testo)) {
                proprio = foglio::virgolettato(testo);
                testo = proprio;
            } else if (foglio::eseguibile(testo)) {
                proprio = u'\'' + testo.toString();
                testo = proprio;
            }
        }
        const qsizetype inizio = r.testo.size();
        if (formato.separatore && formato.larghezzeNeiDelimitati) {
            if (!recAdattaIn(c, testo, r.testo, &errore))
                return rifiuta(c, errore);
        } else if (!formato.separatore) {
            if (c.inizio != colonna)
                return rifiuta(c, u"inizia alla colonna %1 invece della %2"_s.arg(c.inizio).arg(colonna));
            if (!recAdattaIn(c, testo, r.testo, &errore))
                return rifiuta(c, errore);
            colonna += c.larghezza;
        } else {
            r.testo += testo;
        }
        // The field as it stands in the record, looked at once: line breaks,
        // and the first character the code page cannot hold (reported after
        // the separator checks).
        QStringView campo = QStringView(r.testo).sliced(inizio);
        bool aCapo = false;
        std::optional<QChar> nonAnsi;
        for (QChar ch : campo) {
            const char16_t u = ch.unicode();
            if (u == u'\r' || u == u'\n')
                aCapo = true;
            else if (u >= 0x80 && !nonAnsi && (!cp1252::canEncode(u) || ch.isSurrogate()))
                nonAnsi = ch;
        }
        if (aCapo)
            return rifiuta(c, u"contiene un a capo"_s);
        // A separator inside a field it closes would end the field there for
        // the reader and shift every later field (values were substituted
        // above; what is left here is refused, or a literal substituted).
        if (formato.separatore && c.chiusoDaSeparatore && campo.contains(*formato.separatore)) {
            if (!formato.sostituisci)
                return rifiuta(c, u"\"%1\" contiene il separatore \"%2\""_s.arg(campo, *formato.separatore));
            const QString cambiato =
                recSostituisciSeparatore(formato, c, *formato.separatore, campo.toString(), &r.avvisi);
            r.testo.truncate(inizio);
            r.testo += cambiato;
            campo = QStringView(r.testo).sliced(inizio);
        }
        // The same for the values of a fixed-width record parted by literals.
        if (!formato.separatore && formato.separatoreLetterale && !c.costante
            && campo.contains(*formato.separatoreLetterale))
            return rifiuta(c, u"\"%1\" contiene il separatore \"%2\""_s.arg(campo, *formato.separatoreLetterale));
        if (formato.separatore && c.ultimaColonna > 0 && r.testo.size() > c.ultimaColonna)
            return rifiuta(c, u"\"%1\" supera la colonna %2"_s.arg(campo).arg(c.ultimaColonna));
        if (nonAnsi)
            return rifiuta(c, u"il carattere \"%1\" non è nel codice ANSI"_s.arg(*nonAnsi));
        if (formato.separatore && c.chiusoDaSeparatore)
            r.testo += *formato.separatore;
    }
    return r;
}

} // namespace

Riga componi(const Formato &formato, const Valori &valori)
{
    static const DbValue nullo;
    return recComponi(formato, [&valori](qsizetype, const Campo &c) -> const DbValue & {
        const auto it = valori.constFind(c.nome);
        return it == valori.constEnd() ? nullo : *it;
    });
}

Riga componiInOrdine(const Formato &formato, const QList<DbValue> &perCampo)
{
    static const DbValue nullo;
    return recComponi(formato, [&perCampo](qsizetype i, const Campo &) -> const DbValue & {
        return i < perCampo.size() ? perCampo[i] : nullo;
    });
}

ValoriInOrdine::ValoriInOrdine(const Formato &formato)
    : m_formato(formato), m_valori(formato.campi.size())
{
}

qsizetype ValoriInOrdine::posto(const QString &nome) const
{
    for (qsizetype i = 0; i < m_formato.campi.size(); ++i)
        if (m_formato.campi[i].nome == nome)
            return i;
    return -1;
}

std::optional<Valori> leggi(const Formato &formato, const QString &riga, QString *errore)
{
    Valori out;
    qsizetype pos = 0;
    auto fallisce = [&](const Campo &c, const QString &perche) -> std::optional<Valori> {
        if (errore)
            *errore = recErrore(formato, c, perche);
        return std::nullopt;
    };
    for (const Campo &c : formato.campi) {
        QString testo;
        if (formato.separatore) {
            if (c.chiusoDaSeparatore) {
                const qsizetype fine = riga.indexOf(*formato.separatore, pos);
                const int ultima = c.ultimaColonna;
                if (ultima > 0 && (fine < 0 || fine > ultima) && riga.size() > ultima) {
                    // Cut at its last column, whatever follows there.
                    testo = pos < ultima ? riga.mid(pos, ultima - pos) : QString();
                    pos = riga.size();
                } else {
                    if (fine < 0)
                        return fallisce(c, u"separatore mancante"_s);
                    testo = riga.mid(pos, fine - pos);
                    pos = fine + 1;
                }
            } else {
                testo = riga.mid(pos);
                pos = riga.size();
            }
        } else {
            if (riga.size() < c.inizio - 1 + c.larghezza)
                return fallisce(c, u"riga troppo corta"_s);
            testo = riga.mid(c.inizio - 1, c.larghezza);
        }
        if (c.costante) {
            if (testo != *c.costante)
                return fallisce(c, u"\"%1\" invece di \"%2\""_s.arg(testo, *c.costante));
            continue;
        }
        const auto v = recLeggiValore(c, testo);
        if (!v)
            return fallisce(c, u"\"%1\" non leggibile"_s.arg(testo));
        out.insert(c.nome, *v);
    }
    return out;
}

Campo campo(const QString &nome, int inizio, int larghezza, Tipo tipo, Forma forma)
{
    Campo c;
    c.nome = nome;
    c.tipo = tipo;
    c.forma = forma;
    c.inizio = inizio;
    c.larghezza = larghezza;
    return c;
}

Campo campoTestoFisso(const QString &nome, int inizio, int larghezza, bool taglia)
{
    Campo c = campo(nome, inizio, larghezza, Tipo::Testo, Forma::CampoFisso);
    c.taglia = taglia;
    return c;
}

Campo campoEsatto(const QString &nome, int inizio, int larghezza)
{
    return campo(nome, inizio, larghezza, Tipo::Testo, Forma::Libera);
}

Campo campoZeri(const QString &nome, int inizio, int larghezza)
{
    return campo(nome, inizio, larghezza, Tipo::Numero, Forma::ZeriSinistra);
}

Campo campoValuta(const QString &nome, int inizio, int larghezza)
{
    return campo(nome, inizio, larghezza, Tipo::Importo, Forma::ZeriSinistraValuta);
}

Campo campoDataFissa(const QString &nome, int inizio, int larghezza, const QString &formato)
{
    Campo c = campo(nome, inizio, larghezza, Tipo::Data, Forma::Libera);
    c.formatoData = formato;
    return c;
}

Campo campoCostante(const QString &nome, int inizio, const QString &testo)
{
    Campo c = campoEsatto(nome, inizio, int(testo.size()));
    c.costante = testo;
    return c;
}

QByteArray fineRiga(FineRiga f)
{
    switch (f) {
    case FineRiga::CrLf:
        return QByteArrayLiteral("\r\n");
    case FineRiga::Lf:
        return QByteArrayLiteral("\n");
    case FineRiga::CrCrLf:
        return QByteArrayLiteral("\r\r\n");
    case FineRiga::Nessuna:
        break;
    }
    return {};
}

QStringList righe(const QByteArray &contenuto, FineRiga f)
{
    const QByteArray fine = fineRiga(f);
    QStringList out;
    if (fine.isEmpty()) // records back to back: one line
        return contenuto.isEmpty() ? out : QStringList{cp1252::decode(contenuto)};
    qsizetype pos = 0;
    while (pos < contenuto.size()) {
        const qsizetype i = contenuto.indexOf(fine, pos);
        if (i < 0) {
            out << cp1252::decode(QByteArrayView(contenuto).sliced(pos));
            break;
        }
        out << cp1252::decode(QByteArrayView(contenuto).sliced(pos, i - pos));
        pos = i + fine.size();
    }
    return out;
}

namespace {

// The record (every character already checked) and its line end after the
// bytes gathered: plain ASCII, nearly every record, byte by byte.
void recAccoda(QByteArray &dati, const QString &testo, FineRiga fine)
{
    bool ascii = true;
    for (QChar ch : testo)
        if (ch.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        const qsizetype da = dati.size();
        dati.resize(da + testo.size());
        char *p = dati.data() + da;
        for (QChar ch : testo)
            *p++ = char(ch.unicode());
    } else {
        dati += cp1252::encode(testo);
    }
    switch (fine) {
    case FineRiga::CrLf:
        dati += "\r\n";
        break;
    case FineRiga::Lf:
        dati += '\n';
        break;
    case FineRiga::CrCrLf:
        dati += "\r\r\n";
        break;
    case FineRiga::Nessuna:
        break;
    }
}

} // namespace

FileRecord::FileRecord(QString percorso, FineRiga fine, Modo modo)
    : m_percorso(std::move(percorso)), m_fine(fine), m_modo(modo)
{
    // Reading it back would drop the database's locks, replacing it would
    // destroy the database (platform/db/filedatabase.h).
    if (eFileDatabase(m_percorso))
        m_errore = u"Impossibile scrivere il file: "_s + testoFileDatabase(m_percorso);
}

bool FileRecord::aggiungi(const Formato &formato, const Valori &valori)
{
    if (!m_errore.isEmpty())
        return false;
    const Riga r = componi(formato, valori);
    if (!r.ok()) {
        m_errore = r.errore;
        return false;
    }
    for (const QString &a : r.avvisi)
        m_sostituzioni.append(a);
    recAccoda(m_dati, r.testo, m_fine);
    ++m_righe;
    return true;
}

bool FileRecord::aggiungi(const Formato &formato, const Valori &valori, const QString &etichetta)
{
    if (!m_errore.isEmpty() && m_anomalie.isEmpty())
        return false; // stopped by a refusal of the other kind
    return accoda(componi(formato, valori), etichetta);
}

bool FileRecord::aggiungiInOrdine(const Formato &formato, const QList<DbValue> &perCampo, const QString &etichetta)
{
    if (!m_errore.isEmpty() && m_anomalie.isEmpty())
        return false; // stopped by a refusal of the other kind
    return accoda(componiInOrdine(formato, perCampo), etichetta);
}

bool FileRecord::accoda(const Riga &r, const QString &etichetta)
{
    if (!r.ok()) {
        m_anomalie.append(etichetta.isEmpty() ? r.errore : etichetta + u": "_s + r.errore);
        m_errore = m_anomalie.join(u"\r\n"_s);
        return false;
    }
    for (const QString &a : r.avvisi)
        m_sostituzioni.append(etichetta.isEmpty() ? a : etichetta + u": "_s + a);
    recAccoda(m_dati, r.testo, m_fine);
    ++m_righe;
    return true;
}

bool FileRecord::salva()
{
    if (!m_errore.isEmpty())
        return false;
    m_vecchio.clear();
    m_esisteva = QFile::exists(m_percorso);
    m_ripristinabile = true;
    if (m_esisteva) {
        // Read whole or not at all: appending after a read cut short would
        // write the file back without the lines past the break.
        QString motivo;
        if (std::optional<QByteArray> vecchio = leggiFileIntero(m_percorso, &motivo)) {
            m_vecchio = *vecchio;
        } else if (m_modo == Modo::Accoda) {
            m_errore = u"Impossibile leggere %1: %2"_s.arg(m_percorso, motivo);
            return false;
        } else {
            m_ripristinabile = false; // replaced all the same; only the way back is lost
        }
    }
    const QByteArray prima = m_modo == Modo::Accoda ? m_vecchio : QByteArray();
    ScritturaFile out(m_percorso);
    if (!out.apri() || !out.scrivi(prima) || !out.scrivi(m_dati) || !out.concludi()) {
        m_errore = out.errore();
        return false;
    }
    m_salvato = true;
    return true;
}

bool FileRecord::ripristina()
{
    if (!m_salvato)
        return true;
    if (!m_ripristinabile) {
        m_errore = u"Impossibile ripristinare %1: il contenuto precedente non era leggibile"_s.arg(m_percorso);
        return false;
    }
    if (!m_esisteva) {
        if (QFile::exists(m_percorso) && !QFile::remove(m_percorso)) {
            m_errore = u"Impossibile eliminare %1"_s.arg(m_percorso);
            return false;
        }
        m_salvato = false;
        return true;
    }
    ScritturaFile out(m_percorso);
    if (!out.apri() || !out.scrivi(m_vecchio) || !out.concludi()) {
        m_errore = u"Impossibile ripristinare %1: %2"_s.arg(m_percorso, out.motivo());
        return false;
    }
    m_salvato = false;
    return true;
}

} // namespace tz::records
