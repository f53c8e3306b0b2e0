// The published targets of the validation (field-targets.csv) and the line
// the validation tests print for each comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace arcwell::testing {

// Data lines of a CSV file without its comment lines and its header line.
inline std::vector<std::vector<std::string>> csvRows(const char* path)
{
    std::ifstream file(path);
    std::vector<std::vector<std::string>> rows;
    bool header = true;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> cells;
        std::istringstream in(line);
        for (std::string cell; std::getline(in, cell, ',');) {
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

struct Band {
    double low, high;
    std::string published, source;
};

inline const std::map<std::string, Band>& targets()
{
    static const std::map<std::string, Band> bands = [] {
        std::map<std::string, Band> m;
        for (const auto& c : csvRows(ARCWELL_FIELD_TARGETS)) {
            m[c.at(0)] = Band{std::stod(c.at(1)), std::stod(c.at(2)), c.at(3), c.at(4)};
        }
        return m;
    }();
    return bands;
}

// A comparison the shipped data miss, with the error measured when the gap
// was recorded and the reason. The check fails when the simulation moves more
// than `drift` away from the recorded value, in either direction, so that the
// list stays true.
struct KnownGap {
    const char* what;
    double measured;
    const char* why;
};

inline const KnownGap* findGap(const std::vector<KnownGap>& gaps, const std::string& what)
{
    for (const KnownGap& g : gaps) {
        if (what == g.what) {
            return &g;
        }
    }
    return nullptr;
}

inline void expectKnownGap(const KnownGap& gap, double simulated, double drift)
{
    std::printf("  known gap: %s %.2f (recorded %.2f): %s\n", gap.what, simulated, gap.measured, gap.why);
    EXPECT_NEAR(simulated, gap.measured, drift) << gap.what << " has moved: update or close the gap";
}

// Prints one line of the validation table and checks the value against its
// band, or against its recorded known gap.
inline void expectInBand(const std::string& key, const std::string& what, double simulated,
                         const std::vector<KnownGap>& gaps = {})
{
    const Band& band = targets().at(key);
    std::printf("  %-44s published %-14s simulated %8.2f  band [%g, %g]\n", what.c_str(),
                band.published.c_str(), simulated, band.low, band.high);
    if (const KnownGap* gap = findGap(gaps, what)) {
        expectKnownGap(*gap, simulated, 0.1 * (band.high - band.low));
        return;
    }
    EXPECT_GE(simulated, band.low) << what << " (" << band.source << ")";
    EXPECT_LE(simulated, band.high) << what << " (" << band.source << ")";
}

}  // namespace arcwell::testing
