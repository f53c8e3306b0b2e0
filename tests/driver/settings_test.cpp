#include <gtest/gtest.h>

#include "driver/GetSettings.h"

namespace {

using arcwell::driver::GetSettings;

TEST(GetSettings, ConvertsTheSiteWithTheLibrarysFootAndKeepsItsConstants)
{
    const auto settings = GetSettings(1000.0, 40.0, 7.0);
    EXPECT_EQ(settings.altitude, 1000.0 * 0.30480370641307);
    EXPECT_DOUBLE_EQ(settings.altitude, 304.80370641307);  // 1/3.2808 m per foot, not 0.3048
    EXPECT_EQ(settings.latitude, 40.0 * 0.017453292519943295);
    EXPECT_EQ(settings.angle, 7.0 * 0.017453292519943295);
    // 3.2808 ft is one metre up to the rounding of the factor.
    EXPECT_NEAR(GetSettings(3.2808, 0.0, 0.0).altitude, 1.0, 1e-15);
    EXPECT_EQ(settings.aeroFile, "aero.bin");
    EXPECT_EQ(settings.grndFile, "grnd.bin");
    EXPECT_EQ(settings.minHopSpd, 2 * 0.4470454360725027);
    EXPECT_EQ(settings.minHopHt, 0.083 / 3.2808);
}

}  // namespace
