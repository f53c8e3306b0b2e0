#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Arcwell.h"
#include "arcwell/arcwell.hpp"
#include "driver/ShotSummary.h"
#include "runtime/pathFields.h"
#include "testing/bitEq.h"
#include "testing/syntheticTables.h"

namespace {

using arcwell::testing::InDirectory;
using arcwell::testing::ScratchDirectory;

// Both data files in a scratch directory: the synthetic aero table, and the
// firm fairway as row 2 (id 5) behind a softer surface with id 3.
class WithTables : public ::testing::Test {
protected:
    ScratchDirectory dir;
    void SetUp() override
    {
        using arcwell::testing::groundFileRow;
        auto soft = arcwell::testing::firmFairway();
        soft.c2 = 4e7;
        soft.stimp = 2.0;
        dir.write("grnd.bin", arcwell::testing::groundFile(
                                  8, {groundFileRow(3, soft),
                                      groundFileRow(5, arcwell::testing::firmFairway())}));
        dir.write("aero.bin",
                  arcwell::testing::aeroFileOf(arcwell::testing::syntheticAeroTable()));
    }
};

using arcwell::testing::BitEq;

struct Case {
    double mph, launch, direction, back, side, tempF, inHg, rh, altFt, lat;
};

TEST_F(WithTables, AgreesWithTheCInterfaceToTheBit)
{
    const Case cases[] = {
        {167.0, 10.9, 0.0, 2686.0, 0.0, 59.0, 29.92, 50.0, 0.0, 40.0},      // tour driver
        {120.0, 16.3, -2.0, 7097.0, 600.0, 75.0, 29.92, 50.0, 0.0, 35.0},   // 7 iron, drawn left
        {102.0, 24.2, 3.0, 9304.0, -900.0, 90.0, 24.9, 20.0, 5000.0, 40.0}, // wedge at altitude
        {40.0, 35.0, 0.0, 5000.0, 0.0, 50.0, 30.1, 90.0, 0.0, 60.0},        // pitch
        {150.0, 2.0, 0.0, 1500.0, 2500.0, 40.0, 29.5, 0.0, 200.0, 10.0},    // low hook-spin
    };
    const arcwell::Tables tables(dir.path());
    InDirectory here(dir.path());
    for (const Case& c : cases) {
        b_emxArray_struct1_T_1x1 host;
        emxInit_b_emxArray_struct1_T_1x1(&host);
        struct0_T summary;
        Arcwell(c.mph, c.back, c.launch, c.direction, c.side, 0.0, c.tempF, c.inHg, c.rh, c.altFt,
                c.lat, 0.0, &summary, host.data, host.size);

        arcwell::Conditions conditions;
        conditions.precision = arcwell::Precision::exact;  // the C interface's arithmetic
        conditions.temperature = c.tempF;
        conditions.pressure = c.inHg;
        conditions.humidity = c.rh;
        conditions.altitude = c.altFt;
        conditions.latitude = c.lat;
        const auto shot = arcwell::simulate({c.mph, c.launch, c.direction, c.back, c.side},
                                            conditions, tables);

        const double* expected = &summary.k1;
        for (std::size_t k = 0; k < arcwell::summaryFields.size(); ++k) {
            EXPECT_TRUE(BitEq(shot.summary.*arcwell::summaryFields[k].second, expected[k]))
                << arcwell::summaryFields[k].first << " of the " << c.mph << " mph shot";
        }
        const struct1_T& record = host.data[0];
        ASSERT_EQ(shot.path.size(), static_cast<std::size_t>(record.nPts));
        EXPECT_TRUE(BitEq(shot.aeroAngle, record.aeroAngle));
        emxArray_real_T* const arrays[] = {
            record.t,   record.x,    record.y,    record.z,   record.xd,     record.yd,
            record.zd,  record.xdd,  record.ydd,  record.zdd, record.tx,     record.ty,
            record.tz,  record.txd,  record.tyd,  record.tzd, record.txdd,   record.tydd,
            record.tzdd, record.spd, record.spdRel, record.spn, record.cl,   record.cd,
            record.cm,  record.srp,  record.re,   record.elev};
        for (std::size_t k = 0; k < arcwell::pathFields.size(); ++k) {
            const std::vector<double>& values = shot.path.*arcwell::pathFields[k].second;
            EXPECT_EQ(std::memcmp(values.data(), arrays[k]->data, values.size() * sizeof(double)), 0)
                << arcwell::pathFields[k].first;
        }
        emxDestroy_b_emxArray_struct1_T_1x1(host);
    }
}

arcwell::Shot withWind(const arcwell::Tables& tables, double mph, double from)
{
    arcwell::Conditions conditions;
    conditions.windSpeed = mph;
    conditions.windFrom = from;
    return arcwell::simulate({167.0, 10.9, 0.0, 2686.0, 0.0}, conditions, tables);
}

TEST_F(WithTables, WindPushesTheBallTheWayItBlows)
{
    const arcwell::Tables tables(dir.path());
    const auto still = withWind(tables, 0.0, 0.0).summary;
    const auto head = withWind(tables, 15.0, 0.0).summary;
    const auto tail = withWind(tables, 15.0, 180.0).summary;
    const auto fromRight = withWind(tables, 15.0, 90.0).summary;
    EXPECT_LT(head.carryDist, still.carryDist);
    EXPECT_GT(head.apexHt, still.apexHt);  // more lift from the higher air speed
    EXPECT_GT(tail.carryDist, still.carryDist);
    EXPECT_LT(fromRight.carryOff, 0.0);  // offline is right positive: moved left
    EXPECT_LT(fromRight.totalOff, 0.0);
}

TEST_F(WithTables, NoWindFromAnyDirectionIsStillAir)
{
    const arcwell::Tables tables(dir.path());
    const auto still = withWind(tables, 0.0, 0.0);
    const auto calm = withWind(tables, 0.0, 123.0);
    for (const auto& [name, field] : arcwell::summaryFields) {
        EXPECT_TRUE(BitEq(calm.summary.*field, still.summary.*field)) << name;
    }
    EXPECT_EQ(calm.path.x, still.path.x);
}

TEST_F(WithTables, ChoosesTheSurfaceById)
{
    const arcwell::Tables tables(dir.path());
    EXPECT_EQ(tables.surfaces(), (std::vector<int>{3, 5, 0, 0, 0, 0, 0, 0}));
    arcwell::Conditions soft;
    soft.surface = 3;
    const auto onSoft = arcwell::simulate({167.0, 10.9, 0.0, 2686.0, 0.0}, soft, tables);
    const auto onFairway = arcwell::simulate({167.0, 10.9, 0.0, 2686.0, 0.0}, {}, tables);
    EXPECT_EQ(onSoft.summary.grndId, 3.0);
    EXPECT_EQ(onSoft.summary.carryDist, onFairway.summary.carryDist);
    EXPECT_LT(onSoft.summary.totalDist, onFairway.summary.totalDist);
    arcwell::Conditions missing;
    missing.surface = 9;
    EXPECT_THROW(arcwell::simulate({167.0, 10.9, 0.0, 2686.0, 0.0}, missing, tables),
                 arcwell::Error);
}

TEST_F(WithTables, FailuresAreExceptionsWithTheReportText)
{
    const arcwell::Tables tables(dir.path());
    EXPECT_THROW(arcwell::simulate({201.0, 10.0, 0.0, 2500.0, 0.0}, {}, tables),
                 arcwell::OutOfRange);
    EXPECT_THROW(arcwell::simulate({std::nan(""), 10.0, 0.0, 2500.0, 0.0}, {}, tables),
                 arcwell::OutOfRange);
    arcwell::Conditions absoluteZero;
    absoluteZero.temperature = -459.67;
    try {
        arcwell::simulate({150.0, 10.0, 0.0, 2500.0, 0.0}, absoluteZero, tables);
        ADD_FAILURE() << "no error at 0 K";
    } catch (const arcwell::OutOfRange&) {
        ADD_FAILURE() << "not an input range matter";
    } catch (const arcwell::Error& error) {
        EXPECT_STREQ(error.what(),
                     "awDensity: temperature (K)<=0\nDetected a run-time error from a call to the "
                     "function ASSERT or ERROR, but unable to report the details in standalone "
                     "code. To see the error message, generate and execute a MEX function.\n"
                     "Error in error (line 24)");
    }
    try {
        const arcwell::Tables none(dir.path() / "absent");
        ADD_FAILURE() << "tables from nowhere";
    } catch (const arcwell::Error& error) {
        EXPECT_EQ(error.what(), "cannot open " + (dir.path() / "absent" / "grnd.bin").string() +
                                    ": No such file or directory");
    }
}

bool sameShot(const arcwell::Shot& a, const arcwell::Shot& b)
{
    for (const auto& [name, field] : arcwell::summaryFields) {
        if (!BitEq(a.summary.*field, b.summary.*field)) {
            return false;
        }
    }
    for (const auto& [name, field] : arcwell::pathFields) {
        const std::vector<double>& va = a.path.*field;
        const std::vector<double>& vb = b.path.*field;
        if (va.size() != vb.size() ||
            std::memcmp(va.data(), vb.data(), va.size() * sizeof(double)) != 0) {
            return false;
        }
    }
    return BitEq(a.aeroAngle, b.aeroAngle);
}

// One simulator through a run of different shots, failures among them: each
// result as from the free function, whatever the shots before left in its
// storage.
TEST_F(WithTables, ASimulatorGivesTheFreeFunctionsResults)
{
    const arcwell::Tables tables(dir.path());
    arcwell::Simulator simulator(tables);
    arcwell::Conditions windy;
    windy.windSpeed = 25.0;
    windy.windFrom = 200.0;
    arcwell::Conditions soft;
    soft.surface = 3;
    arcwell::Conditions noSurface;
    noSurface.surface = 9;
    arcwell::Conditions absoluteZero;
    absoluteZero.temperature = -459.67;
    const std::pair<arcwell::Launch, arcwell::Conditions> shots[] = {
        {{167.0, 10.9, 0.0, 2686.0, 0.0}, {}},
        {{120.0, 16.3, -2.0, 7097.0, 600.0}, windy},
        {{201.0, 10.0, 0.0, 2500.0, 0.0}, {}},  // out of range
        {{102.0, 24.2, 3.0, 9304.0, -900.0}, soft},
        {{150.0, 10.0, 0.0, 2500.0, 0.0}, absoluteZero},  // a report
        {{40.0, 35.0, 0.0, 5000.0, 0.0}, noSurface},
        {{167.0, 10.9, 0.0, 2686.0, 0.0}, {}},
    };
    const auto outcome = [](auto&& simulate) -> std::pair<std::optional<arcwell::Shot>, std::string> {
        try {
            return {simulate(), ""};
        } catch (const arcwell::OutOfRange& e) {
            return {std::nullopt, std::string("out of range: ") + e.what()};
        } catch (const arcwell::Error& e) {
            return {std::nullopt, e.what()};
        }
    };
    for (const auto& shot : shots) {
        // Named references, not a structured binding: lambdas capture them
        // with every compiler the project builds with.
        const arcwell::Launch& launch = shot.first;
        const arcwell::Conditions& conditions = shot.second;
        SCOPED_TRACE(launch.ballSpeed);
        const auto expected =
            outcome([&] { return arcwell::simulate(launch, conditions, tables); });
        const auto actual = outcome([&] { return simulator.simulate(launch, conditions); });
        EXPECT_EQ(actual.second, expected.second);
        ASSERT_EQ(actual.first.has_value(), expected.first.has_value());
        if (expected.first) {
            EXPECT_TRUE(sameShot(*actual.first, *expected.first));
        }
    }
}

TEST(Launch, FromSpinAxis)
{
    const auto pure = arcwell::Launch::fromSpinAxis(150.0, 12.0, 1.0, 3000.0, 0.0);
    EXPECT_EQ(pure.backSpin, 3000.0);
    EXPECT_EQ(pure.sideSpin, 0.0);
    EXPECT_EQ(pure.direction, 1.0);
    for (const double axis : {15.0, -15.0}) {
        const auto tilted = arcwell::Launch::fromSpinAxis(150.0, 12.0, 0.0, 6500.0, axis);
        EXPECT_NEAR(tilted.sideSpin, std::copysign(1682.0, axis), 0.5);  // 6500 sin 15 = 1682.3
        EXPECT_NEAR(tilted.backSpin, 6278.6, 0.5);
    }
}

// The public records name their fields as the core's lists do, in the same
// order, so that a user's columns carry the core's quantities.
TEST(Fields, NamedAndOrderedAsTheCoreLists)
{
#define ARCWELL_NAME_OF_PATH_FIELD(name, join) #name,
    const std::vector<std::string> path = {ARCWELL_PATH_FIELDS(ARCWELL_NAME_OF_PATH_FIELD)};
#undef ARCWELL_NAME_OF_PATH_FIELD
#define ARCWELL_NAME_OF_SUMMARY_FIELD(name) #name,
    const std::vector<std::string> summary = {ARCWELL_SUMMARY_FIELDS(ARCWELL_NAME_OF_SUMMARY_FIELD)};
#undef ARCWELL_NAME_OF_SUMMARY_FIELD
    ASSERT_EQ(arcwell::pathFields.size(), path.size());
    for (std::size_t k = 0; k < path.size(); ++k) {
        EXPECT_EQ(arcwell::pathFields[k].first, path[k]);
    }
    ASSERT_EQ(arcwell::summaryFields.size(), summary.size());
    for (std::size_t k = 0; k < summary.size(); ++k) {
        EXPECT_EQ(arcwell::summaryFields[k].first, summary[k]);
    }
}

}  // namespace
