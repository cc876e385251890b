#include "coreforms.h"

namespace tz {

void registerShellForms()
{
}

} // namespace tz
