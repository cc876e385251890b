/*
 * Shared helpers for the defect report bands: they turn tables of rows into fields, group rows by
 * piece, fit captions to their room and prepare caption and comment texts. Layouts use the field
 * and group helpers while being built, and the caption and comment ones while a band is formatted.
 */
#include "campisezione.h"

#include "core/convert.h"
#include "platform/canvas/fonts.h"
#include "quality/testi.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace tz::reports {

rpt::Section &aggiungiGruppoPezza(rpt::Report &r, const QString &nome, rpt::Tw altezza, const QString &progressivo)
{
    rpt::Section &s = r.addGroupHeader(nome, progressivo, altezza);
    s.groupKeyAlso = {QStringLiteral("KQ02_COD_NUMERO_KQ01")};
    return s;
}

QString dispoDellaPezza(const rpt::Report &r)
{
    const DbValue propria = r.value(QStringLiteral("KQ02_COD_NUMERO_KQ01"));
    return testoComeSalvato(propria.isNull() ? r.value(QStringLiteral("KQ01_COD_NUMERO_KQ02")) : propria);
}

void campiSezione(rpt::Section &s, std::initializer_list<CampoSezione> campi, const QString &famiglia)
{
    for (const CampoSezione &c : campi) {
        rpt::Field &f = s.addField(QString::fromLatin1(c.nome), {c.x, c.y, c.w, c.h}, QString::fromLatin1(c.colonna),
                                   QString::fromLatin1(c.formato));
        // The first byte is read, so testo must point to a string, if only an empty one.
        if (*c.testo)
            f.setText(QString::fromUtf8(c.testo));
        f.visible = c.visibile;
        if (!famiglia.isEmpty())
            f.font.family = famiglia;
        if (c.punti > 0)
            f.font.size = c.punti;
        if (c.grassetto)
            f.font.bold = true;
    }
}

namespace {

void stringiA(rpt::Control &c, rpt::Tw spazio, double punti)
{
    // Back to the design size first, or a caption shrunk for one record would stay small for the
    // next. With 1000 twips of room, text up to 1000 keeps its size; wider text drops by half
    // points until it takes 940 or reaches 5.5.
    c.font.size = punti;
    const QString testo = c.text().trimmed();
    if (draw::textWidth(c.font, testo) <= double(spazio))
        return;
    // Made smaller, it keeps a blank's width before the value.
    while (c.font.size > 5.5 && draw::textWidth(c.font, testo) > double(spazio - 60))
        c.font.size -= 0.5;
}

} // namespace

void stringiDidascalia(rpt::Report &r, const QString &nome, const QString &valore, double punti)
{
    rpt::Control &c = r.get(nome);
    // The nearer limit counts: the start of the value or the caption's own box.
    stringiA(c, std::min(r.get(valore).rect.left - c.rect.left, c.rect.width), punti);
}

void stringiDidascalia(rpt::Report &r, const QString &nome, double punti)
{
    rpt::Control &c = r.get(nome);
    stringiA(c, c.rect.width, punti);
}

QString didascaliaInYarde(const QString &metri)
{
    using namespace Qt::StringLiterals;
    // This makes a second conversion harmless.
    if (metri.contains(u"Yds"_s))
        return metri;
    // "Mt", "Mts" or "mts" as a word of its own, or before a dot.
    static const QRegularExpression unita(uR"((?<!\p{L})[Mm][Tt][Ss]?(?:\.|(?!\p{L})))"_s);
    // The lookarounds demand a whole word, so the "mt" in "Amt" is no unit. The first match alone
    // is replaced.
    const QRegularExpressionMatch m = unita.match(metri);
    if (!m.hasMatch())
        return u"Yds."_s + metri.mid(3);
    QString s = metri;
    return s.replace(m.capturedStart(), m.capturedLength(), u"Yds."_s);
}

QString commentoDellaBanda(const QString &commento, int lingua, const QString &connessione)
{
    QString errore;
    const std::optional<QString> t = DescrizioneCommentoLetta(commento, lingua, connessione, &errore);
    // No value means the read failed, which is different from an empty comment.
    if (!t)
        throw std::runtime_error("Lettura dei commenti della pezza non riuscita: " + errore.toStdString());
    return *t;
}

} // namespace tz::reports
