#include "registroprovearea.h"

#include "lab/registroprove/actschedaprovatest.h"

namespace tz::lab {

void registerRegistroProve()
{
    registerActSchedaProvaTEST();
}

} // namespace tz::lab
