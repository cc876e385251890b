/*
 * Turns the bytes of one line into typed values by a table of fields, or refuses the line with an
 * error that says where and why. A caller picks the kind with riconosci and then calls
 * leggiRecord, which does not test the line against accetta itself, so that order is the caller's
 * to keep. Inside, the line is searched for control characters, cut into byte ranges, and each
 * range is decoded and passed to leggiCampo. The first field that fails ends the reading, so a
 * record handed back holds one value for each field of its table. Nothing is kept between calls.
 */
#include "platform/records/lettura.h"

#include "platform/cp1252.h"
#include "platform/regional.h"

#include <QDate>

namespace tz::records {

using namespace Qt::StringLiterals;

namespace {

// True for the empty text too, which is how a field past the end of a short line counts as blank.
// Only the space counts: a field of tabs is not blank and goes on to its own reading.
bool letSoloSpazi(const QString &t)
{
    for (QChar c : t)
        if (c != u' ')
            return false;
    return true;
}

QString letRifila(const QString &t, Rifila r)
{
    if (r == Rifila::No)
        return t;
    // The text is [b, e). Both loops stop where the two ends meet, so a text of spaces only gives
    // the empty text.
    qsizetype b = 0, e = t.size();
    if (r == Rifila::Entrambi)
        while (b < e && t[b] == u' ')
            ++b;
    while (e > b && t[e - 1] == u' ')
        --e;
    return t.mid(b, e - b);
}

// ASCII digits only, and at least one: QChar::isDigit would also let through the digits of other
// scripts.
bool letCifre(QStringView t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The text without spaces and tabs anywhere, as Val() skips them.
QString letSenzaSpazi(const QString &t)
{
    QString out;
    out.reserve(t.size());
    for (QChar c : t)
        if (c != u' ' && c != u'\t')
            out += c;
    return out;
}

// Sign, digits, an optional "." with digits; at least one digit.
bool letNumeroSemplice(QStringView t)
{
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    // At most one point, and it may stand first or last: "5." and ".5" pass, while "." and "-"
    // fail for want of a digit.
    bool cifra = false, punto = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            cifra = true;
        else if (t[i] == u'.' && !punto)
            punto = true;
        else
            return false;
    }
    return cifra;
}

std::optional<DbValue> letDividi(Amount a, int divisore, QString *motivo)
{
    if (divisore == 1)
        return DbValue(a);
    // Zero would be a division by zero; a divisor below 1 is reported as an error of the field,
    // through the same `motivo` as a bad text.
    if (divisore <= 0) {
        *motivo = u"divisore non valido"_s;
        return std::nullopt;
    }
    // Exact as long as the quotient has at most four decimals (100 and 1000
    // on four-decimal amounts leave two and one); beyond that the last
    // digit is cut toward zero.
    return DbValue(Amount::fromRaw(a.raw() / divisore));
}

// Takes day, month, year in the order of the Italian layouts; QDate wants them the other way
// round. QDate also knows the leap years: 29/02/2023 is refused, 29/02/2024 is read.
std::optional<DbValue> letData(int g, int m, int a, QString *motivo)
{
    const QDate d(a, m, g);
    if (!d.isValid()) {
        *motivo = u"non è una data valida"_s;
        return std::nullopt;
    }
    return DbValue(d);
}

// Cuts `t` into pieces given as (start from 0, length) and stores their numbers in the same order;
// `valori` must have room for as many as there are pieces. With {0,2}, {2,2}, {4,2} the text
// "150324" gives 15, 3, 24.
bool letNumeri(QStringView t, std::initializer_list<std::pair<int, int>> parti, int *valori)
{
    int k = 0;
    for (auto [da, n] : parti) {
        const QStringView p = t.mid(da, n);
        // mid() shortens a piece that runs past the end, so the length is compared before the
        // digits are trusted.
        if (p.size() != n || !letCifre(p))
            return false;
        valori[k++] = p.toInt();
    }
    return true;
}

// Windows-1252 text; the plain ASCII of most fields takes the quick way.
QString letDecodifica(QByteArrayView b)
{
    // Below 0x80 Windows-1252 and Latin-1 give the same characters; a single byte above that sends
    // the whole field through the table.
    for (char c : b)
        if (static_cast<unsigned char>(c) >= 0x80)
            return cp1252::decode(b);
    return QString::fromLatin1(b);
}

// C0 controls but TAB, and DEL.
constexpr bool letControllo(char16_t c)
{
    return (c < 0x20 && c != u'\t') || c == 0x7f;
}

} // namespace

qsizetype primoCarattereDiControllo(QByteArrayView riga, bool fineDos)
{
    // Only the last byte is left out, and only when the caller says the line ends the file: a
    // Ctrl-Z further in, or at the end of another line, is still found.
    const qsizetype n = riga.size() - (fineDos && riga.endsWith('\x1a') ? 1 : 0);
    for (qsizetype i = 0; i < n; ++i)
        if (letControllo(static_cast<unsigned char>(riga[i])))
            return i;
    return -1;
}

qsizetype primoCarattereDiControllo(QStringView riga, bool fineDos)
{
    const qsizetype n = riga.size() - (fineDos && riga.endsWith(QChar(0x1a)) ? 1 : 0);
    for (qsizetype i = 0; i < n; ++i)
        if (letControllo(riga[i].unicode()))
            return i;
    return -1;
}

// The text comes already decoded. The message gives the code of the first control character in it,
// even when several are shown.
ErroreLettura erroreCarattereDiControllo(const QString &file, int riga, const QString &campo, int posizione,
                                         const QString &testoCampo)
{
    QString visibile;
    char16_t codice = 0;
    bool trovato = false;
    for (QChar c : testoCampo) {
        if (letControllo(c.unicode())) {
            visibile += u'<' + QString::number(c.unicode()) + u'>';
            if (!trovato)
                codice = c.unicode();
            trovato = true;
        } else {
            visibile += c;
        }
    }
    ErroreLettura e;
    e.file = file;
    e.riga = riga;
    e.campo = campo;
    // One position, not a range: with `da` equal to `a`, messaggio writes "posizione" in the
    // singular.
    e.da = e.a = posizione;
    e.testo = visibile;
    e.motivo = u"contiene un carattere di controllo (codice %1)"_s.arg(int(codice));
    return e;
}

// Expects 0 to 99. With the window opening at 1970, 70 gives 1970 and stays, while 69 gives 1969,
// which lies before the window and becomes 2069.
int annoDaDueCifre(int yy)
{
    const int base = PrimoAnnoFinestra - PrimoAnnoFinestra % 100;   // 1900
    const int anno = base + yy;
    return anno < PrimoAnnoFinestra ? anno + 100 : anno;
}

bool Tracciato::accetta(QByteArrayView riga) const
{
    // Strictly longer: with the default of 0 an empty line belongs to no kind, even one without
    // prefixes.
    if (riga.size() <= piuLungaDi)
        return false;
    if (prefissi.isEmpty())
        return true;
    const qsizetype da = posizione - 1;
    // The length is tested before sliced(), which must not be asked for bytes past the end. With
    // `posizione` 3 and the prefix "AB" the line needs at least 4 bytes. One matching prefix is
    // enough.
    for (const QByteArray &p : prefissi)
        if (da >= 0 && riga.size() >= da + p.size() && riga.sliced(da, p.size()) == p)
            return true;
    return false;
}

// The order of the list decides when a line passes several tests: a kind without prefixes takes
// every line long enough, so it belongs after the narrower ones.
int riconosci(const QList<Tracciato> &tipi, QByteArrayView riga)
{
    for (int i = 0; i < tipi.size(); ++i)
        if (tipi[i].accetta(riga))
            return i;
    return -1;
}

QString ErroreLettura::messaggio() const
{
    QString dove = u"riga %1"_s.arg(riga);
    if (da > 0)
        dove += a > da ? u", posizioni %1-%2"_s.arg(da).arg(a) : u", posizione %1"_s.arg(da);
    // Both values go in with one arg() call, so a "%1" inside the field's name is left as it is.
    QString s = u"%1 (%2)"_s.arg(dove, campo);
    if (!file.isEmpty())
        s.prepend(file + u": "_s);
    // An empty field that has a position is still quoted, as "", so that the reader sees it was
    // empty; an error with neither position nor text skips the quotes.
    if (da > 0 || !testo.isEmpty())
        s += u": \"%1\""_s.arg(testo);
    if (!motivo.isEmpty())
        s += u' ' + motivo;
    return s;
}

// `motivo` must point to a string: it is cleared first and written without a test. A result
// holding a Null value is a success (a blank field); only nullopt is a failure.
std::optional<DbValue> leggiCampo(const CampoLettura &c, const QString &testo, QString *motivo)
{
    motivo->clear();
    // Literals come before the blank test, so a literal made of spaces is compared as it stands
    // and not taken for an empty field. Nothing is trimmed on either side.
    if (c.lettura == Lettura::Costante) {
        if (testo != c.costante) {
            *motivo = u"invece di \"%1\""_s.arg(c.costante);
            return std::nullopt;
        }
        return DbValue(testo);
    }
    if (letSoloSpazi(testo) || (c.vuotoSe && c.vuotoSe(testo))) {
        switch (c.seVuoto) {
        case SeVuoto::Errore:
            *motivo = u"campo vuoto"_s;
            return std::nullopt;
        // Zero has a meaning for the four number kinds only; a date with this rule falls out of
        // the switch and reads as Null.
        case SeVuoto::Zero:
            if (c.lettura == Lettura::Intero || c.lettura == Lettura::AnnoDueCifre)
                return DbValue(0);
            if (c.lettura == Lettura::Val || c.lettura == Lettura::Valuta)
                return DbValue(Amount(0));
            break;
        case SeVuoto::Nullo:
            break;
        }
        // Text keeps its blanks under Rifila::No: three spaces stay three spaces. Where `vuotoSe`
        // called the field blank, its text is still what comes back.
        if (c.lettura == Lettura::Testo)
            return DbValue(letRifila(testo, c.rifila));
        return DbValue();
    }
    switch (c.lettura) {
    case Lettura::Testo:
        return DbValue(letRifila(testo, c.rifila));
    case Lettura::Intero: {
        const QString t = testo.trimmed();
        // The sign is set aside only for the digit test; the conversion below reads the whole
        // text, sign included. "-12" passes, "- 12" and "1 2" do not.
        const QStringView cifre = (t.startsWith(u'-') || t.startsWith(u'+')) ? QStringView(t).mid(1) : QStringView(t);
        bool ok = letCifre(cifre);
        // A number too large for 64 bits clears `ok` and is refused like a text that is no number.
        const qlonglong n = ok ? t.toLongLong(&ok) : 0;
        if (!ok) {
            *motivo = u"non è un numero intero"_s;
            return std::nullopt;
        }
        return DbValue(n);
    }
    case Lettura::Val: {
        const QString t = letSenzaSpazi(testo);
        // The shape is tested first, so that what counts as a number is decided here and not by
        // the conversion, which can still refuse it. "1 250.5" loses its blank and reads as
        // 1250.5.
        const auto a = letNumeroSemplice(t) ? Amount::fromDecimalString(t) : std::nullopt;
        if (!a) {
            *motivo = u"non è un numero"_s;
            return std::nullopt;
        }
        return letDividi(*a, c.divisore, motivo);
    }
    case Lettura::Valuta: {
        const auto a = regional::parseAmount(testo);
        if (!a) {
            *motivo = u"non è un numero"_s;
            return std::nullopt;
        }
        return letDividi(*a, c.divisore, motivo);
    }
    case Lettura::DataGgMmAa:
    case Lettura::DataGgMmAaaa:
    case Lettura::DataAaaaMmGg:
    case Lettura::DataAaMmGg: {
        const QString t = testo.trimmed();
        // A date of zeros only is how several customers write "no date".
        if (letCifre(t) && t.count(u'0') == t.size())
            return DbValue();
        // Filled in the order of the layout, so each branch hands the pieces to letData in its own
        // order: "240315" as DataAaMmGg gives 24, 3, 15 and is passed as 15, 3, 2024.
        int v[3];
        if (c.lettura == Lettura::DataGgMmAa) {
            if (t.size() == 6 && letNumeri(t, {{0, 2}, {2, 2}, {4, 2}}, v))
                return letData(v[0], v[1], annoDaDueCifre(v[2]), motivo);
        } else if (c.lettura == Lettura::DataGgMmAaaa) {
            if (t.size() == 8 && letNumeri(t, {{0, 2}, {2, 2}, {4, 4}}, v))
                return letData(v[0], v[1], v[2], motivo);
        } else if (c.lettura == Lettura::DataAaMmGg) {
            if (t.size() == 6 && letNumeri(t, {{0, 2}, {2, 2}, {4, 2}}, v))
                return letData(v[2], v[1], annoDaDueCifre(v[0]), motivo);
        } else if (t.size() == 8 && letNumeri(t, {{0, 4}, {4, 2}, {6, 2}}, v)) {
            return letData(v[2], v[1], v[0], motivo);
        }
        *motivo = u"non è una data valida"_s;
        return std::nullopt;
    }
    case Lettura::DataBarre: {
        const QStringList p = testo.trimmed().split(u'/');
        // The sizes bound the conversions and letCifre turns away empty pieces, as in "1//24".
        // "5/3/24" reads as 5 March 2024. Zeros are no blank here: "00/00/0000" is an error.
        if (p.size() == 3 && p[0].size() <= 2 && p[1].size() <= 2 &&
            (p[2].size() == 2 || p[2].size() == 4) && letCifre(p[0]) && letCifre(p[1]) &&
            letCifre(p[2])) {
            const int anno = p[2].size() == 2 ? annoDaDueCifre(p[2].toInt()) : p[2].toInt();
            return letData(p[0].toInt(), p[1].toInt(), anno, motivo);
        }
        *motivo = u"non è una data valida"_s;
        return std::nullopt;
    }
    case Lettura::AnnoDueCifre: {
        const QString t = testo.trimmed();
        if (t.size() == 2 && letCifre(t))
            return DbValue(annoDaDueCifre(t.toInt()));
        *motivo = u"non è un anno di due cifre"_s;
        return std::nullopt;
    }
    // Already answered at the top of the function; listed so that the switch names every kind.
    case Lettura::Costante:
        break;
    }
    return std::nullopt;
}

// A linear search in which the first field of that name wins. A Null may also be a blank field, so
// it does not prove the name is missing.
DbValue RecordLetto::valore(QStringView nome) const
{
    for (qsizetype i = 0; i < m_campi.size() && i < m_valori.size(); ++i)
        if (m_campi[i].nome == nome)
            return m_valori[i];
    return DbValue();
}

Valori RecordLetto::valori() const
{
    Valori out;
    for (qsizetype i = 0; i < m_campi.size() && i < m_valori.size(); ++i)
        if (m_campi[i].lettura != Lettura::Costante)
            out.insert(m_campi[i].nome, m_valori[i]);
    return out;
}

// Literals are kept here if they have a column, unlike in valori().
RecordValues RecordLetto::colonne() const
{
    RecordValues out;
    for (qsizetype i = 0; i < m_campi.size() && i < m_valori.size(); ++i)
        if (!m_campi[i].colonna.isEmpty())
            out.append({m_campi[i].colonna, m_valori[i]});
    return out;
}

namespace {

std::optional<RecordLetto> letLeggiRecord(const Tracciato &t, QByteArrayView riga, int numeroRiga,
                                          const QString &file, ErroreLettura *errore, bool fineDos)
{
    // Searched on the whole line before anything is cut off it. Only a final separator may be
    // dropped later, so the index stays good for the ranges below.
    const qsizetype controllo = primoCarattereDiControllo(riga, fineDos);
    QList<DbValue> out;
    out.reserve(t.campi.size());
    // Fills the error if the caller wants one and returns the nullopt that ends the reading.
    auto fallisce = [&](const CampoLettura &c, int da, int a, const QString &testo,
                        const QString &motivo) -> std::optional<RecordLetto> {
        if (errore)
            *errore = ErroreLettura{file, numeroRiga, c.nome, da, a, testo, motivo};
        return std::nullopt;
    };

    // Delimited: the byte ranges of the fields, in order.
    QList<std::pair<qsizetype, qsizetype>> parti;
    // The ranges are made before the control character is reported, since naming its field needs
    // them, but their number is checked only afterwards: a line with both troubles is refused for
    // the character.
    if (t.separatore) {
        const char sep = *t.separatore;
        if (t.separatoreInFondo && riga.endsWith(sep))
            riga = riga.chopped(1);
        qsizetype inizio = 0;
        while (true) {
            // With three fields, "a;b;c;d" gives [0,1), [2,3) and [4,7): once two ranges are
            // taken, the rest is one field and its separators are no longer looked for.
            if (t.ultimoPrendeResto && parti.size() == t.numeroCampi - 1) {
                parti.append({inizio, riga.size()});
                break;
            }
            const qsizetype i = riga.indexOf(sep, inizio);
            if (i < 0) {
                // Runs for the empty line too, which gives one empty range. A separator at the
                // end, unless dropped above, opens an empty last field.
                parti.append({inizio, riga.size()});
                break;
            }
            parti.append({inizio, i});
            inizio = i + 1;
        }
    }
    if (controllo >= 0) {
        // Named by the field that holds it; the record kind when none does
        // (a gap between fixed-width fields, past the last one).
        QString campo = t.nome.isEmpty() ? u"record"_s : t.nome;
        qsizetype da = 0, a = riga.size();
        if (t.separatore) {
            for (qsizetype j = 0; j < parti.size(); ++j)
                if (controllo >= parti[j].first && controllo < parti[j].second) {
                    // Fields need not stand in the table in line order, nor cover every place, so
                    // the one for this range is found by its number.
                    for (const CampoLettura &c : t.campi)
                        if (c.inizio == j + 1) {
                            campo = c.nome;
                            std::tie(da, a) = parti[j];
                            break;
                        }
                    break;
                }
        } else {
            for (const CampoLettura &c : t.campi)
                if (controllo >= c.inizio - 1 && controllo < c.inizio - 1 + c.larghezza) {
                    campo = c.nome;
                    da = c.inizio - 1;
                    // The last field may reach past the end of a short line; sliced() below needs
                    // an end within it.
                    a = qMin<qsizetype>(c.inizio - 1 + c.larghezza, riga.size());
                    break;
                }
        }
        if (errore)
            *errore = erroreCarattereDiControllo(file, numeroRiga, campo, int(controllo + 1),
                                                 cp1252::decode(riga.sliced(da, a - da)));
        return std::nullopt;
    }
    if (t.separatore) {
        const char sep = *t.separatore;
        if (parti.size() != t.numeroCampi) {
            ErroreLettura e;
            e.file = file;
            e.riga = numeroRiga;
            e.campo = t.nome;
            e.testo = cp1252::decode(riga);
            e.motivo = parti.size() < t.numeroCampi
                ? u"ha %1 campi invece di %2: manca il separatore %3"_s.arg(parti.size()).arg(t.numeroCampi)
                      .arg(sep == '\t' ? u"(tabulazione)"_s : u"\"%1\""_s.arg(QChar(sep)))
                : u"ha %1 campi invece di %2"_s.arg(parti.size()).arg(t.numeroCampi);
            if (errore)
                *errore = e;
            return std::nullopt;
        }
    }

    for (const CampoLettura &c : t.campi) {
        qsizetype da = 0, a = 0;   // byte range [da, a)
        if (t.separatore) {
            if (c.inizio < 1 || c.inizio > parti.size())
                return fallisce(c, 0, 0, {}, u"campo %1 fuori dal tracciato"_s.arg(c.inizio));
            da = parti[c.inizio - 1].first;
            a = parti[c.inizio - 1].second;
        } else {
            if (c.inizio < 1 || c.larghezza < 1)
                return fallisce(c, 0, 0, {}, u"posizione %1, larghezza %2: fuori dal tracciato"_s.arg(c.inizio).arg(c.larghezza));
            // Both ends are held within the line. On a line of 10 bytes a field at 8 of width 5
            // gives [7,10), its first three bytes; one at 12 gives [10,10), the empty text.
            da = qMin<qsizetype>(qMax(c.inizio - 1, 0), riga.size());
            a = qMin<qsizetype>(qMax(c.inizio - 1 + c.larghezza, 0), riga.size());
        }
        const QString testo = letDecodifica(riga.sliced(da, a - da));
        // Positions as the file's layout gives them (a field past the end
        // of a short line is still named where it should stand).
        const int posDa = t.separatore ? int(da + 1) : c.inizio;
        // `a` is one past the last byte counted from 0, which is the last byte counted from 1. An
        // empty range such as [4,4) would end before it starts, so it is named by position 5
        // alone.
        const int posA = t.separatore ? int(qMax(a, da + 1)) : c.inizio + c.larghezza - 1;
        QString motivo;
        const auto v = leggiCampo(c, testo, &motivo);
        if (!v)
            return fallisce(c, posDa, posA, testo, motivo);
        // Nulls are added as well: the values are matched to the fields by index alone.
        out.emplaceBack(std::move(*v));
    }
    return RecordLetto(t.campi, std::move(out));
}

} // namespace

std::optional<RecordLetto> leggiRecord(const Tracciato &t, QByteArrayView riga, int numeroRiga,
                                       const QString &file, ErroreLettura *errore)
{
    return letLeggiRecord(t, riga, numeroRiga, file, errore, false);
}

// Passes on `fineDos`, which the overload taking bare bytes cannot know: there a final Ctrl-Z
// refuses the line.
std::optional<RecordLetto> leggiRecord(const Tracciato &tracciato, const RigaCaricata &riga,
                                       const QString &file, ErroreLettura *errore)
{
    return letLeggiRecord(tracciato, riga.testo, riga.numero, file, errore, riga.fineDos);
}

CampoLettura campoTesto(const QString &nome, int da, int larghezza, const QString &colonna, Rifila rifila)
{
    CampoLettura c;
    c.nome = nome;
    c.inizio = da;
    c.larghezza = larghezza;
    c.rifila = rifila;
    c.colonna = colonna;
    return c;
}

CampoLettura campoNumero(const QString &nome, int da, int larghezza, Lettura lettura, int divisore, SeVuoto seVuoto,
                         const QString &colonna)
{
    // Starts from the text builder for the place and column; the trim rule it sets has no effect
    // on numbers.
    CampoLettura c = campoTesto(nome, da, larghezza, colonna);
    c.lettura = lettura;
    c.divisore = divisore;
    c.seVuoto = seVuoto;
    return c;
}

// Leaves `seVuoto` at Nullo, so a blank date is no error; a date that must be there needs the
// field changed after building.
CampoLettura campoData(const QString &nome, int da, int larghezza, Lettura lettura, const QString &colonna)
{
    CampoLettura c = campoTesto(nome, da, larghezza, colonna);
    c.lettura = lettura;
    return c;
}

} // namespace tz::records
