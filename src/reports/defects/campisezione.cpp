#include "campisezione.h"

#include "platform/canvas/fonts.h"

namespace tz::reports {

void campiSezione(rpt::Section &s, std::initializer_list<CampoSezione> campi, const QString &famiglia)
{
    for (const CampoSezione &c : campi) {
        rpt::Field &f = s.addField(QString::fromLatin1(c.nome), {c.x, c.y, c.w, c.h}, QString::fromLatin1(c.colonna),
                                   QString::fromLatin1(c.formato));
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

void stringiDidascalia(rpt::Report &r, const QString &nome, const QString &valore, double punti)
{
    rpt::Control &c = r.get(nome);
    const rpt::Tw spazio = r.get(valore).rect.left - c.rect.left;
    c.font.size = punti;
    const QString testo = c.text().trimmed();
    while (c.font.size > 7 && draw::textWidth(c.font, testo) > double(spazio))
        c.font.size -= 0.5;
}

} // namespace tz::reports
