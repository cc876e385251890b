#pragma once
// Small helpers of the grading and quality-calculation tests.
#include "platform/amount.h"
#include "support/qtprint.h"

#include <QString>
#include <ostream>

