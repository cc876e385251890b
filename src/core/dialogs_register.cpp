#include "coreforms.h"

namespace tz {

void registerDialogForms()
{
}

} // namespace tz
