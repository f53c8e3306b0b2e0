#include <gtest/gtest.h>

#include <algorithm>

#include <bit>
#include <cstdint>
#include <vector>

#include "arcwell/embed.h"
#include "arcwell/model.hpp"
#include "testing/bitEq.h"

// Every field of the C records against the C++ model's shot for the same
// input, so that a field read from the wrong input or written into the wrong
// output shows, in each spin form, pressure form and unit system.
namespace {

using arcwell::testing::BitEq;

struct Case {
    const char* name;
    aw_launch launch;
    aw_conditions conditions;
    arcwell::ShotInput input;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    const auto add = [&all](const char* name, auto&& set) {
        Case c{name, {}, {}, {}};
        aw_launch_init(&c.launch);
        aw_conditions_init(&c.conditions);
        set(c.launch, c.conditions, c.input);
        all.push_back(c);
    };
    add("fade into a cross wind", [](aw_launch& l, aw_conditions& c, arcwell::ShotInput& in) {
        l.ball_speed = in.ballSpeed = 150.0;
        l.launch = in.launch = 12.5;
        l.direction = in.direction = -2.0;
        l.back_spin = *(in.backSpin = 3100.0);
        l.side_spin = *(in.sideSpin = 450.0);
        c.wind_speed = *(in.windSpeed = 12.0);
        c.wind_from = *(in.windFrom = 70.0);
        c.temperature = *(in.temperature = 81.0);
        c.humidity = *(in.humidity = 35.0);
        c.latitude = *(in.latitude = 33.0);
    });
    add("total spin and axis at altitude", [](aw_launch& l, aw_conditions& c,
                                             arcwell::ShotInput& in) {
        l.spin_form = AW_TOTAL_SPIN_AND_AXIS;
        l.ball_speed = in.ballSpeed = 120.0;
        l.launch = in.launch = 18.0;
        l.total_spin = *(in.totalSpin = 6500.0);
        l.spin_axis = *(in.spinAxis = -8.0);
        c.altitude = *(in.altitude = 5280.0);
        c.surface_name = "tournament-green";
        in.surface = "tournament-green";
    });
    add("metric, sea-level pressure, surface by id", [](aw_launch& l, aw_conditions& c,
                                                        arcwell::ShotInput& in) {
        c.units = AW_METRIC;
        in.units = arcwell::Units::metric;
        l.ball_speed = in.ballSpeed = 45.0;
        l.launch = in.launch = 24.0;
        l.back_spin = *(in.backSpin = 7800.0);
        c.pressure_form = AW_SEA_LEVEL_PRESSURE;
        c.pressure = *(in.seaLevelPressure = 1009.0);
        c.altitude = *(in.altitude = 600.0);
        c.temperature = *(in.temperature = 8.0);
        c.surface_id = 2;
        in.surface = "2";
    });
    add("station pressure, fast precision", [](aw_launch& l, aw_conditions& c,
                                               arcwell::ShotInput& in) {
        l.ball_speed = in.ballSpeed = 100.0;
        l.launch = in.launch = 14.0;
        l.back_spin = *(in.backSpin = 3200.0);
        c.pressure_form = AW_STATION_PRESSURE;
        c.pressure = *(in.pressure = 24.63);
        c.altitude = *(in.altitude = 5280.0);
        c.precision = AW_FAST;
        in.precision = arcwell::Precision::fast;
    });
    return all;
}

class Embed : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(aw_tables_open(ARCWELL_SHIPPED_DATA, &tables), AW_OK); }
    static void TearDownTestSuite() { aw_tables_close(tables); }
    static aw_tables* tables;
};
aw_tables* Embed::tables = nullptr;

TEST_F(Embed, EveryFieldIsTheModelsShot)
{
    const arcwell::Tables model(ARCWELL_SHIPPED_DATA);
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const arcwell::Result expected = arcwell::simulate(c.input, model);
        aw_result r;
        aw_result_init(&r);
        std::vector<double> t(4096), x(4096), y(4096), z(4096), speed(4096), spin(4096);
        std::vector<std::int32_t> phase(4096), hop(4096);
        aw_path p;
        aw_path_init(&p);
        p.capacity = 4096;
        p.t = t.data(); p.x = x.data(); p.y = y.data(); p.z = z.data();
        p.speed = speed.data(); p.spin = spin.data(); p.phase = phase.data(); p.hop = hop.data();
        ASSERT_EQ(aw_simulate(tables, &c.launch, &c.conditions, &r, &p), AW_OK) << aw_last_message();

        // the record's fields are the model's result fields, by name
        const std::pair<const char*, double> record[] = {
            {"carry", r.carry},
            {"total", r.total},
            {"carry_offline", r.carry_offline},
            {"total_offline", r.total_offline},
            {"apex_height", r.apex_height},
            {"apex_distance", r.apex_distance},
            {"landing_angle", r.landing_angle},
            {"landing_speed", r.landing_speed},
            {"landing_spin", r.landing_spin},
            {"hang_time", r.hang_time},
            {"hops", static_cast<double>(r.hops)},
            {"roll", r.roll},
            {"run", r.run},
            {"station_pressure", r.station_pressure},
            {"air_density", r.air_density},
            {"surface_id", static_cast<double>(r.surface_id)},
        };
        ASSERT_EQ(std::size(record), arcwell::resultFields().size());
        for (const arcwell::ResultField& field : arcwell::resultFields()) {
            const auto found = std::find_if(std::begin(record), std::end(record),
                                            [&](const auto& f) { return f.first == std::string(field.keyword); });
            ASSERT_NE(found, std::end(record)) << field.keyword;
            EXPECT_TRUE(BitEq(found->second, field.value(expected))) << field.keyword;
        }
        EXPECT_EQ(r.units, expected.units == arcwell::Units::metric ? AW_METRIC : AW_IMPERIAL);
        EXPECT_EQ(r.precision, c.conditions.precision);
        EXPECT_EQ(r.pressure_source, c.conditions.pressure_form);
        const char* const summaryNames[] = {AW_SUMMARY_NAMES};
        static_assert(std::size(summaryNames) == AW_SUMMARY_COUNT);
        for (std::size_t k = 0; k < arcwell::summaryFields.size(); ++k) {
            EXPECT_STREQ(summaryNames[k], arcwell::summaryFields[k].first);
            EXPECT_TRUE(BitEq(r.summary[k], expected.raw.summary.*arcwell::summaryFields[k].second))
                << arcwell::summaryFields[k].first;
        }

        ASSERT_EQ(p.count, expected.path.size());
        for (std::size_t k = 0; k < p.count; ++k) {
            ASSERT_TRUE(BitEq(t[k], expected.path.t[k]) && BitEq(x[k], expected.path.x[k]) &&
                        BitEq(y[k], expected.path.y[k]) && BitEq(z[k], expected.path.z[k]) &&
                        BitEq(speed[k], expected.path.speed[k]) &&
                        BitEq(spin[k], expected.path.spin[k]) &&
                        phase[k] == static_cast<std::int32_t>(expected.path.phase[k]) &&
                        hop[k] == expected.path.hop[k])
                << "sample " << k;
        }
    }
}

}  // namespace
