// The shipped ground rows against measured impacts of balls on turf, one
// impact at a time through the library's rebound model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "bounce/Rebound.h"
#include "driver/selectGroundRow.h"
#include "fieldTargets.h"
#include "tables/FileTable.h"
#include "tables/ReadGroundTable.h"

namespace {

using arcwell::testing::expectInBand;

// The table is read on the first call and kept for the rest of the program, so every impact shares
// one copy and the returned reference stays valid.
const arcwell::tables::GroundTable& shippedGround()
{
    static const arcwell::tables::GroundTable ground = [] {
        arcwell::tables::FileTable files;
        return arcwell::tables::ReadGroundTable(files, ARCWELL_DATA_DIR "/grnd.bin");
    }();
    return ground;
}

// One impact of the library's rebound model on the shipped rows.
struct Exit {
    // Here vy is positive upward, while the vy passed to impact() is positive into the ground.
    double vx, vy, spin;
};

Exit impact(int surface, double vx, double vy, double spin)
{
    const auto row = arcwell::driver::selectGroundRow(shippedGround(), surface);
    arcwell::bounce::BounceRecord r;
    arcwell::bounce::Rebound(vx, vy, spin, row, r);
    const std::size_t last = r.t.size() - 1;
    // The record's y axis points into the ground, so the sign of yd is turned: a last yd of -4
    // comes back as 4 upward.
    return {r.xd[last], -r.yd[last], r.tzd[last]};
}

// The parabola has its minimum near 20.8 m/s and would rise again beyond it, hence the constant
// above 20. At 20 it gives 0.1212, so the step to 0.120 is small.
double penner(double v) { return v <= 20.0 ? 0.510 - 0.0375 * v + 0.000903 * v * v : 0.120; }

TEST(ShippedData, GroundImpactsAgainstTurfMeasurements)
{
    std::printf("Haake's calibration impact on the club green (18.6 m/s, 44.4 deg from the vertical, "
                "484 rad/s back spin):\n");
    // The angle is taken from the vertical, so the sine gives the part along the ground (about
    // 13.0 m/s) and the cosine the part into it (about 13.3 m/s).
    const double speed = 18.6, angle = 44.4 * 3.141592653589793 / 180.0;
    const Exit out = impact(3, speed * std::sin(angle), speed * std::cos(angle), -484.0);
    expectInBand("haake_out_vx_ms", "out along the ground, m/s", out.vx);
    expectInBand("haake_out_vy_ms", "out upward, m/s", out.vy);
    expectInBand("haake_out_spin_rads", "out top spin, rad/s", out.spin);

    std::printf("normal restitution against Penner's soft turf:\n");
    double worst = 0.0;
    for (double v : {2.0, 5.0, 10.0, 15.0, 20.0}) {
        // Dropped straight down without spin, exit over entry speed is the restitution.
        worst = std::max(worst, std::fabs(impact(7, 0.0, v, 0.0).vy / v - penner(v)));
    }
    expectInBand("rough_restitution_dev", "rough, largest difference", worst);
    for (int surface : {1, 2, 3, 4, 5, 6}) {
        // Above 1 means the faster impact keeps a smaller share of its speed; penner() would give
        // about 0.439 / 0.121 = 3.6.
        const double fall = (impact(surface, 0.0, 2.0, 0.0).vy / 2.0) / (impact(surface, 0.0, 20.0, 0.0).vy / 20.0);
        expectInBand("restitution_fall_ratio", "surface " + std::to_string(surface) + ", e(2 m/s) / e(20 m/s)", fall);
    }
}

}  // namespace
