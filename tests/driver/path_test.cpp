#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/AppendFlight.h"
#include "driver/AppendRoll.h"
#include "driver/flightElevation.h"
#include "driver/startPath.h"
#include "testing/expectReport.h"

namespace {

using arcwell::driver::AppendFlight;
using arcwell::driver::AppendRoll;
using arcwell::driver::flightElevation;
using arcwell::driver::PathRecord;
using arcwell::driver::startPath;
using arcwell::yardsPerMetre;
using arcwell::flight::FlightRecord;
using arcwell::roll::RollRecord;

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

// Every array holds values of its own (array j, sample i: base + 100 j + i),
// so a value copied into the wrong array or the wrong column shows. zd stays
// below spd, which keeps the elevation defined.
FlightRecord numberedFlight(int samples, double base)
{
    FlightRecord flt;
    flt.nPts = samples;
    flt.aeroAngle = base + 0.5;
    for (std::size_t j = 0; j < FlightRecord::arrays.size(); ++j) {
        auto& row = flt.*FlightRecord::arrays[j];
        for (int i = 0; i < samples; ++i) {
            row.push_back(base + 100.0 * static_cast<double>(j) + i);
        }
    }
    return flt;
}

// A hop begins at time 0 at the origin of its frame, with no rotation yet.
FlightRecord hopFlight(int samples)
{
    FlightRecord hop = numberedFlight(samples, 0.25);
    for (auto row : {&FlightRecord::t, &FlightRecord::x, &FlightRecord::y, &FlightRecord::z,
                     &FlightRecord::tx, &FlightRecord::ty, &FlightRecord::tz}) {
        (hop.*row)[0] = 0.0;
    }
    return hop;
}

RollRecord numberedRoll(double count)
{
    RollRecord roll;
    roll.nPts = count;
    RollRecord::Row* rows[] = {&roll.t,   &roll.x,   &roll.y,   &roll.z,    &roll.xd,   &roll.yd,
                               &roll.zd,  &roll.xdd, &roll.ydd, &roll.zdd,  &roll.tx,   &roll.ty,
                               &roll.tz,  &roll.txd, &roll.tyd, &roll.tzd,  &roll.txdd, &roll.tydd,
                               &roll.tzdd, &roll.spd, &roll.spn};
    for (std::size_t j = 0; j < std::size(rows); ++j) {
        for (int i = 0; i < RollRecord::maxSamples; ++i) {
            (*rows[j])[static_cast<std::size_t>(i)] = 0.75 + 100.0 * static_cast<double>(j) + i;
        }
    }
    return roll;
}

PathRecord launchPath()
{
    PathRecord path;
    startPath(numberedFlight(3, 0.0), path);
    return path;
}

void expectEveryWidth(const PathRecord& path, std::size_t width)
{
    for (std::size_t j = 0; j < PathRecord::arrays.size(); ++j) {
        EXPECT_EQ((path.*PathRecord::arrays[j]).size(), width) << "array " << j;
    }
}

bool isPosition(FlightRecord::Array a)
{
    return a == &FlightRecord::x || a == &FlightRecord::y || a == &FlightRecord::z;
}

TEST(PathStart, CopiesTheLaunchFlightWithPositionsInYards)
{
    // The factor is the quotient as the double division rounds it, not 1.0936.
    EXPECT_EQ(yardsPerMetre, 3.2808 / 3.0);

    const FlightRecord flt = numberedFlight(3, 0.0);
    PathRecord path = launchPath();
    AppendFlight(hopFlight(4), path);  // a longer record, to be replaced
    startPath(flt, path);

    EXPECT_EQ(path.nPts, 3);
    EXPECT_EQ(path.aeroAngle, flt.aeroAngle);
    expectEveryWidth(path, 3);
    for (std::size_t j = 0; j < FlightRecord::arrays.size(); ++j) {
        const auto& from = flt.*FlightRecord::arrays[j];
        const auto& to = path.*PathRecord::arrays[j];
        for (std::size_t i = 0; i < from.size(); ++i) {
            const double expected =
                isPosition(FlightRecord::arrays[j]) ? from[i] * 1.0936000000000001 : from[i];
            EXPECT_EQ(to[i], expected) << "array " << j << " sample " << i;
        }
    }
    EXPECT_EQ(path.elev, flightElevation(flt.zd, flt.spd));
}

TEST(PathAppendFlight, HopStartsAtTheLandingItFollows)
{
    PathRecord path = launchPath();
    const PathRecord launch = path;
    const FlightRecord hop = hopFlight(2);
    AppendFlight(hop, path);

    EXPECT_EQ(path.nPts, 5);
    expectEveryWidth(path, 5);
    EXPECT_EQ(path.aeroAngle, launch.aeroAngle);  // the hop's own angle is not taken

    // The join: the hop's first sample repeats the landing sample exactly.
    for (auto row : {&PathRecord::t, &PathRecord::x, &PathRecord::y, &PathRecord::z,
                     &PathRecord::tx, &PathRecord::ty, &PathRecord::tz}) {
        EXPECT_EQ((path.*row)[3], (launch.*row)[2]);
    }
    // Later samples: time and angles shifted, positions in yards and shifted.
    EXPECT_EQ(path.t[4], hop.t[1] + launch.t[2]);
    EXPECT_EQ(path.x[4], hop.x[1] * yardsPerMetre + launch.x[2]);
    EXPECT_EQ(path.y[4], hop.y[1] * yardsPerMetre + launch.y[2]);
    EXPECT_EQ(path.z[4], hop.z[1] * yardsPerMetre + launch.z[2]);
    EXPECT_EQ(path.tx[4], hop.tx[1] + launch.tx[2]);
    EXPECT_EQ(path.ty[4], hop.ty[1] + launch.ty[2]);
    EXPECT_EQ(path.tz[4], hop.tz[1] + launch.tz[2]);
    // Everything else is appended as it is.
    for (std::size_t j = 0; j < FlightRecord::arrays.size(); ++j) {
        const auto a = FlightRecord::arrays[j];
        if (a == &FlightRecord::t || isPosition(a) || a == &FlightRecord::tx ||
            a == &FlightRecord::ty || a == &FlightRecord::tz) {
            continue;
        }
        const auto& appended = path.*PathRecord::arrays[j];
        EXPECT_EQ(appended[3], (hop.*a)[0]) << "array " << j;
        EXPECT_EQ(appended[4], (hop.*a)[1]) << "array " << j;
    }
    const std::vector<double> hopElev = flightElevation(hop.zd, hop.spd);
    EXPECT_EQ(path.elev[3], hopElev[0]);
    EXPECT_EQ(path.elev[4], hopElev[1]);
}

TEST(PathAppendFlight, SampleCountStopsAtTheLargestInt32)
{
    PathRecord path = launchPath();
    FlightRecord hop = hopFlight(2);
    hop.nPts = int32Max;
    AppendFlight(hop, path);
    EXPECT_EQ(path.nPts, int32Max);
}

TEST(PathAppendRoll, RollSamplesCarryNoAerodynamics)
{
    PathRecord path = launchPath();
    const PathRecord launch = path;
    const RollRecord roll = numberedRoll(4.0);
    AppendRoll(roll, path);

    EXPECT_EQ(path.nPts, 7);
    expectEveryWidth(path, 7);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t at = 3 + i;
        EXPECT_EQ(path.t[at], roll.t[i] + launch.t[2]);
        EXPECT_EQ(path.x[at], roll.x[i] * yardsPerMetre + launch.x[2]);
        EXPECT_EQ(path.y[at], roll.y[i] * yardsPerMetre + launch.y[2]);
        EXPECT_EQ(path.z[at], roll.z[i] * yardsPerMetre + launch.z[2]);
        EXPECT_EQ(path.tx[at], roll.tx[i] + launch.tx[2]);
        EXPECT_EQ(path.ty[at], roll.ty[i] + launch.ty[2]);
        EXPECT_EQ(path.tz[at], roll.tz[i] + launch.tz[2]);
        EXPECT_EQ(path.xd[at], roll.xd[i]);
        EXPECT_EQ(path.zdd[at], roll.zdd[i]);
        EXPECT_EQ(path.tyd[at], roll.tyd[i]);
        EXPECT_EQ(path.tzdd[at], roll.tzdd[i]);
        EXPECT_EQ(path.spd[at], roll.spd[i]);
        EXPECT_EQ(path.spdRel[at], roll.spd[i]);
        EXPECT_EQ(path.spn[at], roll.spn[i]);
        for (auto row : {&PathRecord::cl, &PathRecord::cd, &PathRecord::cm, &PathRecord::srp,
                         &PathRecord::re, &PathRecord::elev}) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>((path.*row)[at]), 0u);
        }
    }
}

struct RollCountCase {
    const char* name;
    double count;
    std::int32_t nPts;      // of the path after the roll, from 3
    std::size_t appended;   // samples added to every array
    friend void PrintTo(const RollCountCase& c, std::ostream* os) { *os << c.name; }
};

class PathAppendRollCount : public ::testing::TestWithParam<RollCountCase> {};

TEST_P(PathAppendRollCount, RoundsAndSaturates)
{
    const RollCountCase& c = GetParam();
    PathRecord path = launchPath();
    AppendRoll(numberedRoll(c.count), path);
    EXPECT_EQ(path.nPts, c.nPts);
    expectEveryWidth(path, 3 + c.appended);
}

INSTANTIATE_TEST_SUITE_P(
    Roll, PathAppendRollCount,
    ::testing::Values(
        RollCountCase{"twoSamples", 2.0, 5, 2},
        RollCountCase{"fullRoll", 100.0, 103, 100},
        // The count is rounded half away from zero, the samples held truncated.
        RollCountCase{"halfRoundsUp", 2.5, 6, 2},
        RollCountCase{"belowHalfHoldsNothing", 0.4, 3, 0},
        RollCountCase{"hugeSaturates", 3e9, int32Max, 100},
        RollCountCase{"hugeNegativeSaturates", -3e9, int32Min, 0},
        RollCountCase{"nanIsZero", std::numeric_limits<double>::quiet_NaN(), 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Append { flight, roll };

struct BoundsCase {
    const char* name;
    Append call;
    PathRecord::Array shortened;  // cut to 2 columns; nullptr: none
    std::int32_t nPts;            // the offset column k
    const char* arrayName;
    int index, high, line;
    friend void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }
};

class PathAppendBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(PathAppendBounds, OffsetColumnMustLieInEveryShiftedArray)
{
    const BoundsCase& c = GetParam();
    PathRecord path = launchPath();
    path.nPts = c.nPts;
    if (c.shortened != nullptr) {
        (path.*c.shortened).resize(2);
    }
    const std::string message = "Index exceeds array dimensions. Index value " +
                                std::to_string(c.index) + " exceeds valid range [1-" +
                                std::to_string(c.high) + "] for array '" + c.arrayName + "'.";
    if (c.call == Append::flight) {
        EXPECT_REPORT(AppendFlight(hopFlight(2), path), message, "AppendFlight", c.line);
    } else {
        EXPECT_REPORT(AppendRoll(numberedRoll(2.0), path), message, "AppendRoll", c.line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, PathAppendBounds,
    ::testing::Values(
        BoundsCase{"flightT", Append::flight, &PathRecord::t, 3, "path0.t", 3, 2, 688},
        BoundsCase{"flightX", Append::flight, &PathRecord::x, 3, "path0.x", 3, 2, 689},
        BoundsCase{"flightY", Append::flight, &PathRecord::y, 3, "path0.y", 3, 2, 690},
        BoundsCase{"flightZ", Append::flight, &PathRecord::z, 3, "path0.z", 3, 2, 691},
        BoundsCase{"flightTx", Append::flight, &PathRecord::tx, 3, "path0.tx", 3, 2, 698},
        BoundsCase{"flightTy", Append::flight, &PathRecord::ty, 3, "path0.ty", 3, 2, 699},
        BoundsCase{"flightTz", Append::flight, &PathRecord::tz, 3, "path0.tz", 3, 2, 700},
        BoundsCase{"flightCountBeyondArrays", Append::flight, nullptr, 4, "path0.t", 4, 3, 688},
        BoundsCase{"flightCountZero", Append::flight, nullptr, 0, "path0.t", 0, 3, 688},
        BoundsCase{"rollT", Append::roll, &PathRecord::t, 3, "path0.t", 3, 2, 730},
        BoundsCase{"rollX", Append::roll, &PathRecord::x, 3, "path0.x", 3, 2, 731},
        BoundsCase{"rollY", Append::roll, &PathRecord::y, 3, "path0.y", 3, 2, 732},
        BoundsCase{"rollZ", Append::roll, &PathRecord::z, 3, "path0.z", 3, 2, 733},
        BoundsCase{"rollTx", Append::roll, &PathRecord::tx, 3, "path0.tx", 3, 2, 740},
        BoundsCase{"rollTy", Append::roll, &PathRecord::ty, 3, "path0.ty", 3, 2, 741},
        BoundsCase{"rollTz", Append::roll, &PathRecord::tz, 3, "path0.tz", 3, 2, 742},
        BoundsCase{"rollCountBeyondArrays", Append::roll, nullptr, 4, "path0.t", 4, 3, 730}),
    [](const auto& info) { return std::string(info.param.name); });

// The elevation is refused before the path grows.
TEST(PathAppendFlight, RefusedElevationLeavesThePathAsItWas)
{
    PathRecord path = launchPath();
    const PathRecord before = path;
    FlightRecord hop = hopFlight(2);
    hop.zd[1] = 2.0 * hop.spd[1];
    EXPECT_REPORT(AppendFlight(hop, path),
                  "Domain error. To compute complex results from real x, use 'acos(complex(x))'.",
                  "acos", 14);
    EXPECT_EQ(path.t, before.t);
    EXPECT_EQ(path.nPts, before.nPts);
}

// A path kept for its summary holds t and the positions of every sample as
// the whole path does, and the whole sample where one is read: the launch,
// each flight's landing and the roll's start. Every other sample is refused,
// and so is every elevation the whole path refuses.
TEST(PathKeptForTheSummary, HoldsWhatTheWholePathHoldsWhereItIsRead)
{
    PathRecord whole;
    PathRecord kept;
    startPath(numberedFlight(3, 0.0), whole);
    startPath(numberedFlight(3, 0.0), kept, true);
    const FlightRecord hop = hopFlight(4);
    AppendFlight(hop, whole);
    AppendFlight(hop, kept);
    const RollRecord roll = numberedRoll(5.0);
    AppendRoll(roll, whole);
    AppendRoll(roll, kept);

    EXPECT_EQ(kept.nPts, whole.nPts);
    EXPECT_EQ(kept.aeroAngle, whole.aeroAngle);
    for (const PathRecord::Array a : PathRecord::arrays) {
        if (PathRecord::keptForSummary(a)) {
            EXPECT_EQ(kept.*a, whole.*a);
        } else {
            EXPECT_TRUE((kept.*a).empty());
        }
    }
    // launch 1, its landing 3, the hop's landing 7, the roll's start 8
    for (const std::int64_t index : {1, 3, 7, 8}) {
        const arcwell::driver::PathSample a = arcwell::driver::sampleAt(kept, index);
        const arcwell::driver::PathSample b = arcwell::driver::sampleAt(whole, index);
#define EXPECT_SAME_FIELD(name) EXPECT_EQ(a.name, b.name) << #name << " at " << index;
        ARCWELL_PATH_SAMPLE_FIELDS(EXPECT_SAME_FIELD)
#undef EXPECT_SAME_FIELD
    }
    EXPECT_THROW(arcwell::driver::sampleAt(kept, 5), std::out_of_range);
    EXPECT_THROW(arcwell::driver::sampleAt(whole, 13), std::out_of_range);

    FlightRecord refused = hopFlight(3);
    refused.zd[1] = 2.0 * refused.spd[1];  // a middle sample, whose elevation is not kept
    EXPECT_REPORT(AppendFlight(refused, kept),
                  "Domain error. To compute complex results from real x, use 'acos(complex(x))'.",
                  "acos", 14);
}

}  // namespace
