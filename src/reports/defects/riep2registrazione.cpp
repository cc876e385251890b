#include "riep2registrazione.h"

#include "riep2rdf3.h"

#include "core/formregistry.h"

namespace tz::reports::defects {

void registerRiepiloghi2()
{
    FormRegistry &reg = FormRegistry::instance();
    reg.registerLayout(QStringLiteral("ActRdf3"), [] { return std::make_unique<ActRdf3>(); });
}

} // namespace tz::reports::defects
