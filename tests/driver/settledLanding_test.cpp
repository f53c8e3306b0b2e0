// A flight stops integrating once its landing is settled; the shot must come
// out exactly as if every flight had been integrated to 15 s. Checked on shots
// drawn at random over the whole input domain, each simulated both ways and
// compared to the last bit, reports included.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "driver/selectGroundRow.h"
#include "driver/simulateShot.h"
#include "runtime/Report.h"
#include "testing/bitEq.h"
#include "testing/syntheticTables.h"
#include "tables/FileTable.h"
#include "tables/ReadGroundTable.h"
#include "tables/awReadAeroTableIX.h"

namespace {

using namespace arcwell;

using arcwell::testing::BitEq;

struct Drawn {
    driver::ShotInputs in;
    Vec3 wind;  // m/s at 33 ft, global axes
    std::size_t ground;
};

// A firm fairway, a softer one, one that barely damps (up to eight hops), and
// the all-zero row of a table without the surface, whose roll ends the shot
// in a report.
std::vector<tables::GroundRow> syntheticGrounds()
{
    std::vector<tables::GroundRow> rows(4, arcwell::testing::firmFairway());
    rows[1].c2 = 4e7;
    rows[1].len = 0.02;
    rows[2].c2 = 0.0;
    rows[2].c3 = 0.0;
    rows[3] = {};
    return rows;
}

// The last ground of the list is drawn for one shot in twenty.
Drawn draw(std::mt19937_64& rng, std::size_t grounds)
{
    const auto uniform = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    Drawn d;
    d.in.ballSpdMph = uniform(5.0, 200.0);
    d.in.launchAngDeg = uniform(-10.0, 89.0);
    d.in.sideAngDeg = uniform(-180.0, 180.0);
    d.in.backSpinRpm = uniform(-11000.0, 11000.0);
    d.in.sideSpinRpm = uniform(-5000.0, 5000.0);
    d.in.tempF = uniform(20.0, 110.0);
    d.in.pressInHg = uniform(20.0, 31.0);
    d.in.rhPct = uniform(0.0, 100.0);
    d.in.altFt = uniform(-500.0, 12000.0);
    d.in.latDeg = uniform(-70.0, 70.0);
    // Still air, as the C interface has it, for a third of the shots.
    const double windMph = rng() % 3 == 0 ? 0.0 : uniform(0.0, 40.0);
    const double from = uniform(-3.141592653589793, 3.141592653589793);
    const double speed = windMph * 0.4470454360725027;
    d.wind = {speed * std::cos(from), speed * std::sin(from), 0.0};
    d.ground = rng() % 20 == 0 ? grounds - 1 : rng() % (grounds - 1);
    return d;
}

struct Outcome {
    std::optional<driver::ShotResult> result;
    std::string report;  // what() of the report the shot ended in
};

Outcome run(const Drawn& d, const tables::GroundRow& ground, flight::AeroTableLookup& table,
            driver::ShotWorkspace& workspace)
{
    Outcome out;
    try {
        out.result = driver::simulateShot(driver::GetSettings(d.in.altFt, d.in.latDeg, 0.0), d.in,
                                          ground, table, d.wind, workspace);
    } catch (const runtime::Report& report) {
        out.report = report.what();
    }
    return out;
}

void expectIdentical(const Outcome& early, const Outcome& full, int shot)
{
    ASSERT_EQ(early.report, full.report) << "shot " << shot;
    ASSERT_EQ(early.result.has_value(), full.result.has_value()) << "shot " << shot;
    if (!early.result) {
        return;
    }
    const driver::ShotResult& a = *early.result;
    const driver::ShotResult& b = *full.result;
    ASSERT_EQ(a.outcome, b.outcome) << "shot " << shot;
    const double* sa = &a.summary.k1;
    const double* sb = &b.summary.k1;
    for (int k = 0; k < 37; ++k) {
        ASSERT_TRUE(BitEq(sa[k], sb[k])) << "shot " << shot << " summary field " << k + 1;
    }
    ASSERT_EQ(a.path.nPts, b.path.nPts) << "shot " << shot;
    ASSERT_TRUE(BitEq(a.path.aeroAngle, b.path.aeroAngle)) << "shot " << shot;
    for (std::size_t k = 0; k < driver::PathRecord::arrays.size(); ++k) {
        const auto& va = a.path.*driver::PathRecord::arrays[k];
        const auto& vb = b.path.*driver::PathRecord::arrays[k];
        ASSERT_EQ(va.size(), vb.size()) << "shot " << shot << " path array " << k;
        for (std::size_t i = 0; i < va.size(); ++i) {
            ASSERT_TRUE(BitEq(va[i], vb[i]))
                << "shot " << shot << " path array " << k << " sample " << i;
        }
    }
}

void compareRandomShots(const tables::AeroTable& table,
                        const std::vector<tables::GroundRow>& grounds, int shots)
{
    // One table lookup and one workspace per way, reused from shot to shot as
    // a simulator does, so that reuse is checked too.
    flight::AeroTableLookup earlyTable(table);
    flight::AeroTableLookup fullTable(table);
    driver::ShotWorkspace early;
    driver::ShotWorkspace full;
    full.flight.integrateToEnd = true;

    std::mt19937_64 rng(20261222);
    int reports = 0;
    int outOfRange = 0;
    for (int shot = 0; shot < shots; ++shot) {
        const Drawn d = draw(rng, grounds.size());
        const Outcome a = run(d, grounds[d.ground], earlyTable, early);
        const Outcome b = run(d, grounds[d.ground], fullTable, full);
        expectIdentical(a, b, shot);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        reports += a.report.empty() ? 0 : 1;
        outOfRange += a.result && a.result->outcome == driver::ShotOutcome::outOfRange ? 1 : 0;
    }

    const std::size_t flights = early.flightsStoppedEarly + early.flightsToTheEnd;
    std::cout << shots << " shots (" << reports << " ended in a report, " << outOfRange
              << " out of range), " << flights << " flights: " << early.flightsStoppedEarly
              << " stopped at their settled landing, " << early.flightsToTheEnd
              << " integrated to 15 s; samples past the landings: "
              << early.samplesPastLandings << " (" << full.samplesPastLandings
              << " integrating every flight to 15 s)\n";
    EXPECT_EQ(full.flightsStoppedEarly, 0u);
    // Otherwise the comparison above would have checked nothing of the stop.
    EXPECT_GT(early.flightsStoppedEarly, flights / 2);
}

TEST(SettledLanding, RandomShotsComeOutAsWithFullIntegration)
{
    compareRandomShots(arcwell::testing::syntheticAeroTable(), syntheticGrounds(), 2000);
}

// The shipped tables, every surface of the shipped ground file and the
// all-zero row of a missing surface.
TEST(SettledLanding, RandomShotsOnTheShippedDataComeOutAsWithFullIntegration)
{
    tables::FileTable files;
    const std::string data = ARCWELL_DATA_DIR;
    const auto aero = tables::awReadAeroTableIX(files, data + "/aero.bin");
    const auto ground = tables::ReadGroundTable(files, data + "/grnd.bin");
    std::vector<tables::GroundRow> grounds;
    for (int k = 0; k < ground.id.count; ++k) {
        grounds.push_back(driver::selectGroundRow(ground, ground.id.values[static_cast<std::size_t>(k)]));
    }
    grounds.push_back({});
    compareRandomShots(aero.tableX, grounds, 1000);
}

}  // namespace
