/*
 * Checks a data text in two passes before it enters a device command. The first pass looks for a
 * character the code page lacks and applies to every language. The second depends on the language:
 * printed ZPL text is escaped and goes out, while the others return the text unchanged or refuse
 * it at the first forbidden character. The ZPL field builder wraps the escaped result, so a
 * refusal passes through it with its message.
 */
#include "codifica.h"

#include "platform/cp1252.h"

namespace tz::devices {

namespace {

bool controllo(QChar c)
{
    // Covers U+0000 to U+001F and also U+007F to U+009F, so DEL counts as a control character too.
    return c.category() == QChar::Other_Control;
}

// The characters a language reads as commands besides the control
// characters, which every one of them refuses.
QStringView riservati(Linguaggio l)
{
    switch (l) {
    case Linguaggio::ZplTesto:
    case Linguaggio::ZplDato:
        return u"^~\\";
    case Linguaggio::StampanteVJ:
        return {};
    case Linguaggio::Zanasi:
        return u"^|";
    case Linguaggio::FileEncoder:
        return u"\"";
    }
    return {};
}

QString nomeCarattere(QChar c)
{
    if (controllo(c))
        return QStringLiteral("il carattere di controllo %1")
            .arg(QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper());
    return QStringLiteral("il carattere \"%1\"").arg(c);
}

QString escapeZpl(const QString &testo)
{
    QString r;
    r.reserve(testo.size());
    for (QChar c : testo) {
        // Testing the backslash along with ^ and ~ keeps a literal "\5E" in the data from being
        // decoded as a caret: it leaves as "\5C5E". The mask loses nothing, since all characters
        // reaching it lie below U+0100.
        if (controllo(c) || riservati(Linguaggio::ZplTesto).contains(c))
            r += u'\\' + QString::number(c.unicode() & 0xFF, 16).rightJustified(2, u'0').toUpper();
        else
            r += c;
    }
    return r;
}

// The first character of `testo` that Windows-1252 has no byte for, as
// text (a surrogate pair whole), or empty when every one has.
QString fuoriCodifica(const QString &testo)
{
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        // The bounds test comes before the look at the next unit, so a high surrogate ending the
        // text falls through to the lone-surrogate refusal below.
        if (c.isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate())
            return testo.mid(i, 2);
        if (c.isSurrogate() || !cp1252::canEncode(c.unicode()))
            return QString(c);
    }
    return {};
}

} // namespace

std::optional<QString> codificaTesto(Linguaggio linguaggio, const QString &testo, const QString &campo,
                                     QString *errore)
{
    // Every job goes out in Windows-1252: a character it lacks would
    // print as "?".
    if (const QString fuori = fuoriCodifica(testo); !fuori.isEmpty()) {
        if (errore)
            *errore = QStringLiteral("%1 contiene il carattere \"%2\", che la stampante non può stampare (manca "
                                     "nella codifica Windows-1252): correggere il dato")
                          .arg(campo, fuori);
        return std::nullopt;
    }
    // Must return before the loop below, which would refuse the very characters the escape
    // handles.
    if (linguaggio == Linguaggio::ZplTesto)
        return escapeZpl(testo);
    const QStringView vietati = riservati(linguaggio);
    for (QChar c : testo) {
        // Only ZplDato uses this: "è" passes the code page check but is still refused there.
        const bool ascii = c.unicode() >= 0x20 && c.unicode() < 0x7F;
        if (controllo(c) || vietati.contains(c) || (linguaggio == Linguaggio::ZplDato && !ascii)) {
            if (errore)
                *errore = QStringLiteral("%1 contiene %2, che la stampante leggerebbe come comando o non "
                                         "scriverebbe così com'è: correggere il dato")
                              .arg(campo, nomeCarattere(c));
            return std::nullopt;
        }
    }
    return testo;
}

std::optional<QString> campoZpl(const QString &testo, const QString &campo, QString *errore)
{
    const std::optional<QString> t = codificaTesto(Linguaggio::ZplTesto, testo, campo, errore);
    if (!t)
        return std::nullopt;
    return QStringLiteral("^FH\\^FD") + *t + QStringLiteral("^FS");
}

} // namespace tz::devices
