#include "shipping/packinglist/stampa/controllipl.h"

namespace tz::pl {

void ControlliPL::selezionaOpst(int indice)
{
    m_opst = indice;
    m_opstb = indice;
}

void ControlliPL::mostra(const QString &nome, bool si)
{
    if (si)
        m_visibili.insert(nome.toLower());
    else
        m_visibili.remove(nome.toLower());
}

void ControlliPL::setBox(const QString &nome, int stato)
{
    const QString k = nome.toLower();
    m_box.insert(k, stato);
    if (k == u"oppro(5)")
        m_box.insert(QStringLiteral("oppro(22)"), stato);
    else if (k == u"opprob(5)")
        m_box.insert(QStringLiteral("opprob(22)"), stato);
}

bool ControlliPL::spuntatoLato(const QString &nuovo, const QString &gemello) const
{
    if (tab == 2)
        return spuntato(nuovo);
    if (tab == 3)
        return spuntato(gemello);
    return false;
}

ControlliPL ControlliPL::allApertura()
{
    ControlliPL c;
    c.m_opst = 12;
    c.setBox(QStringLiteral("chkDef"), 1);
    c.setBox(QStringLiteral("chkPDF"), 1);
    c.setBox(QStringLiteral("chkPDF2"), 1);
    c.setTesto(QStringLiteral("lblstampato"), QStringLiteral("NO"));
    c.setTesto(QStringLiteral("lblultimo"), QStringLiteral("Label11"));
    return c;
}

} // namespace tz::pl
