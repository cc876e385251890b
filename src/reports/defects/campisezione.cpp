#include "campisezione.h"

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

} // namespace tz::reports
