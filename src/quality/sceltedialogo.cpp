#include "sceltedialogo.h"

#include "core/formregistry.h"
#include "core/startup.h"
#include "platform/regional.h"

#include <QWidget>
#include <cmath>
#include <utility>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The choice made in the dialog showing now; each showing starts with none.
std::optional<int> g_sceltaStampante;
std::optional<int> g_sceltaCondivisa;

std::optional<int> mostra(const char *form, const QString &didascalia, std::optional<int> &scelta)
{
    scelta.reset();
    QWidget *w = FormRegistry::instance().create(QLatin1String(form), didascalia);
    if (!w)
        return std::nullopt;
    showModal(w);
    delete w;
    return std::exchange(scelta, std::nullopt);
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

std::optional<int> ScegliStampante()
{
    return mostra(FormSceltaStampante, u"Selezione stampante"_s, g_sceltaStampante);
}

std::optional<int> ScegliCarte()
{
    return mostra(FormSceltaCarte, u"Scelta cartellino"_s, g_sceltaCondivisa);
}

std::optional<int> CriteriScelta()
{
    return mostra(FormSceltaCriteri, u"Criteri calcolo scelta"_s, g_sceltaCondivisa);
}

std::optional<int> CriteriBonifico()
{
    return mostra(FormSceltaCriteri, u"Criteri calcolo bonifico"_s, g_sceltaCondivisa);
}

void azzeraScelte()
{
    g_sceltaStampante.reset();
    g_sceltaCondivisa.reset();
}

} // namespace tz
