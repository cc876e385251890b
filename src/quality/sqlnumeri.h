#pragma once
// Moved to platform/db; kept while branches that include it here land.
#include "platform/db/sqlnumeri.h"
