#include <gtest/gtest.h>

#include "page/rangeShot.h"

namespace {

using arcwell::Phase;
using arcwell::Result;

// A shot drawn by hand: a launch flight of 400 samples, one hop of 50 and a
// roll of 50, each phase after the first starting on a copy of the sample
// before, as the library's paths do.
Result handDrawnShot(arcwell::Units units)
{
    Result r;
    r.units = units;
    r.carry = 200.0;
    r.total = 210.0;
    r.carryOffline = 3.0;
    r.totalOffline = 3.5;
    r.apexHeight = 30.0;
    r.hops = 1;
    r.roll = 4.0;
    auto& p = r.path;
    const auto add = [&](double t, double x, Phase phase, int hop) {
        p.t.push_back(t);
        p.x.push_back(x);
        p.y.push_back(x / 100.0);
        p.z.push_back(phase == Phase::roll ? 0.0 : x * (200.0 - x) / 1000.0);
        p.speed.push_back(0.0);
        p.spin.push_back(0.0);
        p.phase.push_back(phase);
        p.hop.push_back(hop);
    };
    for (int k = 0; k < 400; ++k) {
        add(k * 0.01, k * 0.5, Phase::flight, 0);
    }
    for (int k = 0; k < 50; ++k) {
        add(3.99 + k * 0.01, 199.5 + k * 0.1, Phase::hop, 1);
    }
    for (int k = 0; k < 50; ++k) {
        add(4.48 + k * 0.01, 204.4 + k * 0.1, Phase::roll, 0);
    }
    return r;
}

TEST(RangeShot, ThinsThePathButKeepsEveryLandingAndTheRoll)
{
    const auto json = arcwell::app::rangeShotJson({"D1", "Driver"}, {}, {},
                                                  handDrawnShot(arcwell::Units::imperial));
    EXPECT_EQ(json["name"], "D1");
    EXPECT_EQ(json["club"], "Driver");
    EXPECT_EQ(json["carry"], 200.0);
    EXPECT_EQ(json["hops"], 1);
    const auto& x = json["path"]["x"];
    EXPECT_LE(x.size(), 160u);
    ASSERT_EQ(json["landings"].size(), 2u);
    EXPECT_EQ(x[json["landings"][0].get<std::size_t>()], 199.5);  // the launch flight's last
    EXPECT_EQ(x[json["landings"][1].get<std::size_t>()], 204.4);  // the hop's last
    EXPECT_EQ(x[json["rollStart"].get<std::size_t>()], 204.4);
    EXPECT_EQ(x.back(), 209.3);
    EXPECT_EQ(json["path"]["y"].back(), 2.09);  // right positive, as given
}

TEST(RangeShot, MetricResultsComeInYards)
{
    const auto yards = arcwell::app::rangeShotJson({}, {}, {}, handDrawnShot(arcwell::Units::imperial));
    // the monitor's club data rides along, its speed in the page's mph
    const arcwell::app::RangeShotLabel club{"", "", {}, {{"club_speed", 40.0}, {"loft", 12.5}}};
    const auto metres = arcwell::app::rangeShotJson(club, {}, {}, handDrawnShot(arcwell::Units::metric));
    ASSERT_EQ(metres["clubData"].size(), 2u);
    EXPECT_EQ(metres["clubData"]["club_speed"].get<double>(),
              arcwell::convertUnits(40.0, arcwell::Quantity::speed, arcwell::Units::metric,
                                    arcwell::Units::imperial));
    EXPECT_EQ(metres["clubData"]["loft"], 12.5);
    EXPECT_FALSE(yards.contains("clubData"));
    EXPECT_DOUBLE_EQ(metres["carry"].get<double>(), 200.0 * 1.0936);
    EXPECT_DOUBLE_EQ(metres["apex"].get<double>(), 30.0 * 1.0936);
    EXPECT_EQ(metres["landingAngle"], yards["landingAngle"]);
    EXPECT_EQ(metres["landings"], yards["landings"]);
    EXPECT_NEAR(metres["path"]["x"].back().get<double>(), 209.3 * 1.0936, 0.005);
}

}  // namespace
