#include <gtest/gtest.h>

#include "arcwell/arcwell.hpp"
#include "io/pathPhases.h"
#include "testing/syntheticTables.h"

namespace {

// The phases are found from repeated sample times; the summary's landing
// index, hop count and roll are independent witnesses of where they are.
TEST(PathPhases, LandingsAndRollAgreeWithTheSummary)
{
    using namespace arcwell::testing;
    ScratchDirectory dir;
    dir.write("grnd.bin", groundFile(8, {groundFileRow(5, firmFairway())}));
    dir.write("aero.bin", aeroFileOf(syntheticAeroTable()));
    const arcwell::Tables tables(dir.path());

    const arcwell::Launch launches[] = {
        {167.0, 10.9, 0.0, 2686.0, 0.0},     // driver: many hops, long roll
        {102.0, 24.2, 3.0, 9304.0, -900.0},  // wedge
        {40.0, 35.0, 0.0, 5000.0, 0.0},      // pitch
    };
    for (const auto& launch : launches) {
        const auto shot = arcwell::simulate(launch, arcwell::Conditions{}, tables);
        const auto& path = shot.path;
        const auto phases = arcwell::app::pathPhases(path, shot.summary.nHops);

        ASSERT_EQ(phases.landings.size(), static_cast<std::size_t>(shot.summary.nHops) + 1);
        EXPECT_EQ(phases.landings.front() + 1, static_cast<std::size_t>(shot.summary.landIdx));
        for (const std::size_t k : phases.landings) {
            // 1e-12 yd: a hop lands at zero in its own coordinates and is shifted
            // onto the path by the height it started from, which rounds
            EXPECT_NEAR(path.z[k], 0.0, 1e-12) << "landing at sample " << k;
        }
        // the roll carries no aerodynamics and covers the reported roll distance
        ASSERT_LT(phases.rollStart, path.size());
        EXPECT_EQ(phases.rollStart, phases.landings.back() + 1);
        for (std::size_t k = phases.rollStart; k < path.size(); ++k) {
            EXPECT_EQ(path.cd[k], 0.0) << "sample " << k;
        }
        EXPECT_NE(path.cd[phases.rollStart - 1], 0.0);
        // 1e-9 yd: the summary projects the roll's shift onto the roll direction,
        // this takes its length; the same for a straight roll, but rounded apart
        const double rollX = path.x.back() - path.x[phases.rollStart];
        const double rollY = path.y.back() - path.y[phases.rollStart];
        EXPECT_NEAR(std::hypot(rollX, rollY), shot.summary.rollDist, 1e-9);
    }
}

}  // namespace
