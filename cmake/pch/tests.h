// The test programs' precompiled header: the common one plus the test
// frameworks every test file includes.
#pragma once
#include "common.h"
#ifdef __cplusplus
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#endif
