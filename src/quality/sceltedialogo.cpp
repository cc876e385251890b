#include "sceltedialogo.h"

#include "core/formregistry.h"
#include "core/startup.h"
#include "platform/regional.h"

#include <QWidget>
#include <cmath>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

int g_sceltaStampante = 0;
int g_sceltaCondivisa = 0;

void mostra(const char *form, const QString &didascalia)
{
    QWidget *w = FormRegistry::instance().create(QLatin1String(form), didascalia);
    if (!w)
        return;
    showModal(w);
    delete w;
}

} // namespace

int numeroRigaScelta(const QString &riga)
{
    // As an Integer takes a number: to the nearest, a half to the even one.
    return int(std::nearbyint(regional::leadingNumber(riga.left(3))));
}

void registraSceltaStampante(const QString &riga)
{
    g_sceltaStampante = numeroRigaScelta(riga);
}

void registraSceltaCondivisa(const QString &riga)
{
    g_sceltaCondivisa = numeroRigaScelta(riga);
}

int ScegliStampante()
{
    mostra(FormSceltaStampante, u"Selezione stampante"_s);
    return g_sceltaStampante;
}

int ScegliCarte()
{
    mostra(FormSceltaCarte, u"Scelta cartellino"_s);
    return g_sceltaCondivisa;
}

int CriteriScelta()
{
    mostra(FormSceltaCriteri, u"Criteri calcolo scelta"_s);
    return g_sceltaCondivisa;
}

int CriteriBonifico()
{
    mostra(FormSceltaCriteri, u"Criteri calcolo bonifico"_s);
    return g_sceltaCondivisa;
}

void azzeraScelte()
{
    g_sceltaStampante = 0;
    g_sceltaCondivisa = 0;
}

} // namespace tz
