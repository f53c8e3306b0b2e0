// The shipped data files against published tour launch-monitor averages,
// through the C entry point exactly as a host runs it. Tolerances are those
// the averages themselves allow: they are not normalised for weather, and the
// carry of an average launch is not the average carry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Arcwell.h"
#include "support/dataFiles.h"

namespace {

struct TourRow {
    std::string edition, club;
    double ballMph, launchDeg, spinRpm, apexYd, landDeg, carryYd;
    double tempF, inHg, rhPct, altFt, latDeg;
};

std::vector<TourRow> tourRows()
{
    std::ifstream file(ARCWELL_TOUR_AVERAGES);
    std::vector<TourRow> rows;
    bool header = true;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (header) {
            header = false;
            continue;
        }
        std::istringstream cells(line);
        TourRow r;
        std::string cell;
        std::getline(cells, r.edition, ',');
        std::getline(cells, r.club, ',');
        for (double* value : {&r.ballMph, &r.launchDeg, &r.spinRpm, &r.apexYd, &r.landDeg,
                              &r.carryYd, &r.tempF, &r.inHg, &r.rhPct, &r.altFt, &r.latDeg}) {
            std::getline(cells, cell, ',');
            *value = std::stod(cell);
        }
        rows.push_back(r);
    }
    return rows;
}

struct0_T simulate(double mph, double launchDeg, double spinRpm, double tempF, double inHg,
                   double rhPct, double altFt, double latDeg)
{
    arcwell::testing::InDirectory data(ARCWELL_DATA_DIR);
    b_emxArray_struct1_T_1x1 path;
    emxInit_b_emxArray_struct1_T_1x1(&path);
    struct0_T s;
    Arcwell(mph, spinRpm, launchDeg, 0.0, 0.0, 0.0, tempF, inHg, rhPct, altFt, latDeg, 0.0, &s,
            path.data, path.size);
    emxDestroy_b_emxArray_struct1_T_1x1(path);
    return s;
}

struct0_T simulate(const TourRow& r)
{
    return simulate(r.ballMph, r.launchDeg, r.spinRpm, r.tempF, r.inHg, r.rhPct, r.altFt, r.latDeg);
}

TEST(ShippedData, ReproducesTheTourAverages)
{
    const auto rows = tourRows();
    ASSERT_EQ(rows.size(), 24u);  // both editions, twelve clubs each
    std::printf("%-8s %-8s %22s %18s %18s\n", "edition", "club", "carry yd (err %)",
                "apex yd (err)", "landing deg (err)");
    for (const TourRow& r : rows) {
        const struct0_T s = simulate(r);
        ASSERT_EQ(s.k1, 1.0) << r.edition << " " << r.club;
        const double carryError = 100.0 * (s.carryDist - r.carryYd) / r.carryYd;
        std::printf("%-8s %-8s %14.1f (%+5.1f) %11.1f (%+4.1f) %11.1f (%+4.1f)\n",
                    r.edition.c_str(), r.club.c_str(), s.carryDist, carryError, s.apexHt,
                    s.apexHt - r.apexYd, s.landAng, s.landAng - r.landDeg);
        const std::string row = r.edition + " " + r.club;
        EXPECT_LE(std::fabs(carryError), 3.0) << row;
        EXPECT_LE(std::fabs(s.apexHt - r.apexYd), 3.0) << row;
        EXPECT_LE(std::fabs(s.landAng - r.landDeg), 3.0) << row;
    }
}

// Thinner air carries the ball farther: published rules of thumb give about
// 1.2 % per 1,000 ft of altitude and 1 to 2 yd per 10 F.
TEST(ShippedData, AltitudeAndTemperatureGainsOfTheDrive)
{
    const auto drive = [](double tempF, double inHg, double altFt) {
        return simulate(167.0, 10.9, 2686.0, tempF, inHg, 50.0, altFt, 35.0).carryDist;
    };
    const double seaLevel = drive(75.0, 29.92, 0.0);
    const double gain5000 = 100.0 * (drive(75.0, 24.90, 5000.0) / seaLevel - 1.0);
    const double gain7800 = 100.0 * (drive(75.0, 22.40, 7800.0) / seaLevel - 1.0);
    const double warmer = drive(90.0, 29.92, 0.0) - drive(50.0, 29.92, 0.0);
    std::printf("carry gain: %+.1f %% at 5,000 ft, %+.1f %% at 7,800 ft, %+.1f yd from 50 F to 90 F\n",
                gain5000, gain7800, warmer);
    EXPECT_GE(gain5000, 4.0);
    EXPECT_LE(gain5000, 8.0);
    EXPECT_GE(gain7800, 6.5);
    EXPECT_LE(gain7800, 11.0);
    EXPECT_GE(warmer, 4.0);
    EXPECT_LE(warmer, 12.0);
}

// Tour drives roll about 16 to 20 yd on the firm fairway; no roll-out is
// published for irons, which land steeply and with more spin.
TEST(ShippedData, RollOutOnTheFairway)
{
    const auto rows = tourRows();
    for (const TourRow& r : rows) {
        if (r.edition != "B") {
            continue;
        }
        const double run = simulate(r).runDist;
        if (r.club == "Driver") {
            EXPECT_GE(run, 12.0);
            EXPECT_LE(run, 25.0);
        } else if (r.club == "7 iron") {
            EXPECT_LT(run, 8.0);
        } else if (r.club == "PW") {
            EXPECT_LT(run, 5.0);
        }
    }
}

}  // namespace
