// Data for tests and benchmarks that need a whole, realistic shot without
// depending on the shipped data files (which are tuned separately): a smooth
// aero table shaped like a dimpled ball's, and a firm fairway.
#pragma once

#include <cmath>
#include <vector>

#include "testing/aeroTableFixture.h"
#include "testing/dataFiles.h"
#include "tables/AeroTable.h"
#include "tables/GroundTable.h"

namespace arcwell::testing {

// Normalised spin ratio 0 .. 0.5 by Reynolds number 2e4 .. 3e5: drag 0.21 to
// 0.35 with a mild crisis around 6e4 and growing with spin, lift rising with
// spin and levelling off from a spin ratio of about 0.3. srpA / Re + srpB is 1
// at Re = 1e5. A tour driver then carries about 276 yd with an apex of 33 yd.
inline tables::AeroTable syntheticAeroTable()
{
    const std::vector<double> srpStar = {0.0, 0.05, 0.1, 0.15, 0.2, 0.25,
                                         0.3, 0.35, 0.4, 0.45, 0.5};
    const std::vector<double> re = {2e4,    3e4,   4e4,    5e4, 6e4,   7e4, 8e4,
                                    1e5, 1.25e5, 1.5e5, 1.75e5, 2e5, 2.5e5, 3e5};
    const auto lift = [](double s, double r) {
        return 0.25 * (1.0 - std::exp(-s / 0.1)) * (1.0 + 0.05 * r / 3e5);
    };
    const auto drag = [](double s, double r) {
        const double crisis = 1.0 / (1.0 + std::exp((r - 6e4) / 6e3));
        return 0.21 + 0.06 * crisis + 0.15 * s;
    };
    const auto moment = [](double, double) { return 0.0; };
    return aeroTableOf(srpStar, re, lift, drag, moment, 1000.0, 0.99);
}

// Per unit mass: a peak penetration of about 6 mm and a rebound of about 43 %
// of the normal speed for a drive's landing.
inline tables::GroundRow firmFairway()
{
    tables::GroundRow row;
    row.c1 = 1e10;
    row.c2 = 4e6;
    row.c3 = 2e7;
    row.len = 0.01;
    row.mu = 0.4;
    row.stimp = 3.0;
    row.xisofac = 1.0;
    return row;
}

inline GroundFileRow groundFileRow(std::int32_t id, const tables::GroundRow& row)
{
    return {id, row.c1, row.c2, row.c3, row.len, row.mu, row.stimp, row.xisofac};
}

// "aero.bin" bytes holding `table` as both tableI and tableX.
inline Bytes aeroFileOf(const tables::AeroTable& table)
{
    AeroFileTable cells{table.srpStar.rows, table.srpStar.cols, {}};
    for (int i = 0; i < table.srpStar.rows; ++i) {
        for (int j = 0; j < table.srpStar.cols; ++j) {
            cells.cells.push_back(
                {table.srpStar(i, j), table.re(i, j), table.cl(i, j), table.cd(i, j), table.cm(i, j)});
        }
    }
    return aeroFile({'A', 'W', '1'}, table.srpA, table.srpB, {cells, cells});
}

}  // namespace arcwell::testing
