/*
 * Stores a list of "kind:name" targets as a dynamic property on a widget or action, then enables
 * the object according to whether the form registry knows one of them. The single-target overloads
 * build such a string and pass it on as a one-element list, and the reachability test reads the
 * property back.
 */
#include "core/porte.h"

#include "core/formregistry.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

namespace tz {

namespace {

constexpr char Proprieta[] = "tzPorta";

bool registrato(const QString &bersaglio)
{
    // Only the first colon splits, so "job:A:B" gives kind "job" and name "A:B". The kind must
    // match exactly, including case.
    const qsizetype due = bersaglio.indexOf(u':');
    const QString tipo = bersaglio.left(due);
    const QString nome = bersaglio.mid(due + 1);
    const FormRegistry &r = FormRegistry::instance();
    if (tipo == u"form")
        return r.hasForm(nome);
    if (tipo == u"job")
        return r.hasJob(nome);
    if (tipo == u"queryjob")
        return r.hasQueryJob(nome);
    if (tipo == u"layout")
        return r.hasLayout(nome);
    return false;
}

} // namespace

QString bersaglio(TipoPorta tipo, const QString &nome)
{
    switch (tipo) {
    case TipoPorta::Form: return QStringLiteral("form:") + nome;
    case TipoPorta::Job: return QStringLiteral("job:") + nome;
    case TipoPorta::QueryJob: return QStringLiteral("queryjob:") + nome;
    case TipoPorta::Layout: return QStringLiteral("layout:") + nome;
    }
    return nome;
}

bool impostaPorta(QObject *porta, const QStringList &bersagli)
{
    // Must come before the reachability test, which takes its targets from this property, not from
    // the argument.
    porta->setProperty(Proprieta, bersagli);
    const bool aperta = portaRaggiungibile(porta);
    if (auto *w = qobject_cast<QWidget *>(porta)) {
        w->setEnabled(aperta);
        if (!aperta)
            w->setToolTip(QString::fromUtf16(NonDisponibile));
    } else if (auto *a = qobject_cast<QAction *>(porta)) {
        a->setEnabled(aperta);
        if (!aperta)
            a->setToolTip(QString::fromUtf16(NonDisponibile));
    }
    return aperta;
}

bool impostaPorta(QObject *porta, const QString &form)
{
    return impostaPorta(porta, TipoPorta::Form, form);
}

bool impostaPorta(QObject *porta, TipoPorta tipo, const QString &nome)
{
    return impostaPorta(porta, QStringList{bersaglio(tipo, nome)});
}

QStringList bersagliPorta(const QObject *porta)
{
    // An object without the property gives an invalid QVariant, hence an empty list.
    return porta->property(Proprieta).toStringList();
}

bool portaRaggiungibile(const QObject *porta)
{
    for (const QString &b : bersagliPorta(porta))
        if (registrato(b))
            return true;
    // An empty list also ends here, so a door without targets is closed.
    return false;
}

} // namespace tz
