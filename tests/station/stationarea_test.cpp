/*
 * Registers the station area twice in a row, checking only that both calls return.
 */
#include "station/stationarea.h"

#include <gtest/gtest.h>

TEST(StationArea, RegistersOnce)
{
    tz::registerStationArea();
    tz::registerStationArea();
    SUCCEED();
}
