/*
 * Enters the defect layouts in the form registry under their class names, each with a factory that
 * builds a new object per call. ActDife4o, ActDife4ov and ActDife4od are one class and differ only
 * in the profile handed to its constructor, which therefore has to match the name.
 */
#include "riep3registrazione.h"

#include "riep3dife4.h"
#include "riep3difetti01.h"

#include "core/formregistry.h"

namespace tz::reports::defects {

void registerRiepiloghi3()
{
    FormRegistry &reg = FormRegistry::instance();
    reg.registerLayout(QStringLiteral("actListaRiepilogoDifetti01"),
                       [] { return std::make_unique<ActListaRiepilogoDifetti01>(); });
    reg.registerLayout(QStringLiteral("ActDife4"), [] { return std::make_unique<ActDife4>(); });
    reg.registerLayout(QStringLiteral("ActDife4o"), [] { return std::make_unique<ActDife4o>(ProfiloDife4o::Articolo); });
    reg.registerLayout(QStringLiteral("ActDife4ov"),
                       [] { return std::make_unique<ActDife4o>(ProfiloDife4o::ArticoloDisegnoVariante); });
    reg.registerLayout(QStringLiteral("ActDife4od"),
                       [] { return std::make_unique<ActDife4o>(ProfiloDife4o::Disposizione); });
}

} // namespace tz::reports::defects
