#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "arcwell/model.hpp"
#include "testing/syntheticTables.h"
#include "testing/bitEq.h"

// The public model on the shipped data: inputs as users give them, checked at
// the edge, resolved into the C++ API's Launch and Conditions.
namespace {

using arcwell::testing::BitEq;

using arcwell::ShotInput;
using arcwell::Units;

const arcwell::Tables& shipped()
{
    static const arcwell::Tables tables(ARCWELL_SHIPPED_DATA);
    return tables;
}

ShotInput driver()
{
    ShotInput in;
    in.ballSpeed = 167.0;
    in.launch = 10.9;
    in.backSpin = 2686.0;
    return in;
}

bool sameSummary(const arcwell::Shot& a, const arcwell::Shot& b)
{
    for (const auto& [name, field] : arcwell::summaryFields) {
        if (!BitEq(a.summary.*field, b.summary.*field)) {
            return false;
        }
    }
    return a.path.size() == b.path.size();
}

TEST(Model, DefaultsAtSeaLevelAreTheCApisShotToTheBit)
{
    const arcwell::Result result = arcwell::simulate(driver(), shipped());
    const arcwell::Shot direct =
        arcwell::simulate({167.0, 10.9, 0.0, 2686.0, 0.0}, arcwell::Conditions{}, shipped());
    EXPECT_TRUE(sameSummary(result.raw, direct));
    EXPECT_EQ(result.pressureSource, arcwell::PressureSource::standardAtmosphere);
    EXPECT_EQ(result.stationPressure, arcwell::standardSeaLevelPressure);
    EXPECT_EQ(result.carry, direct.summary.carryDist);
    EXPECT_EQ(result.total, direct.summary.totalDist);
    EXPECT_EQ(result.hops, static_cast<int>(direct.summary.nHops));
    EXPECT_EQ(result.surfaceName, "firm-fairway");
    EXPECT_EQ(result.surfaceId, 5);
    EXPECT_NEAR(result.airDensity, 1.2, 0.05);
    EXPECT_EQ(result.airDensity, direct.airDensity) << "the core's air, not a second computation";

    arcwell::Simulator simulator(shipped());
    const arcwell::Result again = simulator.simulate(driver());
    EXPECT_TRUE(sameSummary(again.raw, result.raw));
    EXPECT_EQ(again.path.size(), result.path.size());
}

// The standard atmosphere's station pressure: 24.89 inHg at 5,000 ft and
// 20.58 at 10,000 ft (for 29.92 at sea level); the carry grows with the
// thinner air, and the three ways of giving the air agree to the bit.
TEST(Model, AltitudeAloneThinsTheAirAsTheStandardAtmosphere)
{
    EXPECT_EQ(arcwell::stationPressure(29.92, 0.0), 29.92);
    const struct {
        double altitude, inHg;
    } cases[] = {{5000.0, 24.89}, {10000.0, 20.58}, {-1000.0, 31.02}};
    const double seaLevelCarry = arcwell::simulate(driver(), shipped()).carry;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.altitude);
        ShotInput standard = driver();
        standard.altitude = c.altitude;
        const arcwell::Result byAltitude = arcwell::simulate(standard, shipped());
        EXPECT_NEAR(byAltitude.stationPressure, c.inHg, 0.006);
        EXPECT_EQ(byAltitude.carry > seaLevelCarry, c.altitude > 0.0);

        ShotInput station = standard;
        station.pressure = byAltitude.stationPressure;
        ShotInput seaLevel = standard;
        seaLevel.seaLevelPressure = 29.92;
        const arcwell::Result byStation = arcwell::simulate(station, shipped());
        const arcwell::Result bySeaLevel = arcwell::simulate(seaLevel, shipped());
        EXPECT_TRUE(sameSummary(byStation.raw, byAltitude.raw));
        EXPECT_TRUE(sameSummary(bySeaLevel.raw, byAltitude.raw));
        EXPECT_EQ(byStation.pressureSource, arcwell::PressureSource::station);
        EXPECT_EQ(bySeaLevel.pressureSource, arcwell::PressureSource::seaLevel);
    }
    ShotInput mileHigh = driver();
    mileHigh.altitude = 5280.0;
    EXPECT_GT(arcwell::simulate(mileHigh, shipped()).carry, seaLevelCarry * 1.04);
}

TEST(Model, MetricAndImperialAreTheSameShot)
{
    ShotInput imperial = driver();
    imperial.direction = -2.0;
    imperial.sideSpin = -400.0;
    imperial.temperature = 80.0;
    imperial.seaLevelPressure = 30.1;
    imperial.altitude = 3000.0;
    imperial.windSpeed = 12.0;
    imperial.windFrom = 45.0;

    ShotInput metric = imperial;
    metric.units = Units::metric;
    metric.ballSpeed = 167.0 * 0.4470454360725027;
    metric.temperature = (80.0 - 32.0) * 5.0 / 9.0;
    metric.seaLevelPressure = 30.1 * 33.768;
    metric.altitude = 3000.0 / 3.2808;
    metric.windSpeed = 12.0 * 0.4470454360725027;

    const arcwell::Result a = arcwell::simulate(imperial, shipped());
    const arcwell::Result b = arcwell::simulate(metric, shipped());
    const double yd = 1.0 / 1.0936000000000001;
    const double mph = 0.4470454360725027;
    const auto near = [](double metricValue, double imperialValue, double factor) {
        EXPECT_NEAR(metricValue, imperialValue * factor, 1e-9 * (1.0 + std::fabs(imperialValue)));
    };
    near(b.carry, a.carry, yd);
    near(b.total, a.total, yd);
    near(b.totalOffline, a.totalOffline, yd);
    near(b.apexHeight, a.apexHeight, yd);
    near(b.landingSpeed, a.landingSpeed, mph);
    near(b.stationPressure, a.stationPressure, 33.768);
    near(b.landingAngle, a.landingAngle, 1.0);
    ASSERT_EQ(a.path.size(), b.path.size());
    near(b.path.x.back(), a.path.x.back(), yd);
    near(b.path.speed[3], a.path.speed[3], mph);
    EXPECT_LT(a.totalOffline, 0.0) << "a draw with a left start ends left";
    EXPECT_EQ(a.path.y.back(), a.totalOffline) << "path y is right positive, as the offline";
}

// Each limit at both ends, in the input's words: the value itself is taken,
// the next one beyond it refused with a message that names input, value and
// limit.
TEST(Model, EveryLimitHoldsAtBothEnds)
{
    struct Case {
        const char* input;
        double taken, refused;
        const char* message;
    };
    const Case cases[] = {
        {"ballSpeed", 199.99, 200.0, "ball speed 200 mph is not below 200 mph"},
        {"ballSpeed", 199.99999999999997, 200.01, "ball speed 200.01 mph is not below 200 mph"},
        {"ballSpeed", 0.5, 0.0, "ball speed 0 mph is not above 0 mph"},
        {"launch", 90.0, 90.5, "launch angle 90.5 deg is above the maximum of 90 deg"},
        {"launch", -90.0, -91.0, "launch angle -91 deg is below the minimum of -90 deg"},
        {"direction", 90.0, 91.0, "direction 91 deg is above the maximum of 90 deg"},
        {"direction", -90.0, -91.0, "direction -91 deg is below the minimum of -90 deg"},
        {"backSpin", 11000.0, 11001.0, "back spin 11001 rpm is above the maximum of 11000 rpm"},
        {"backSpin", -11000.0, -11001.0, "back spin -11001 rpm is below the minimum of -11000 rpm"},
        {"temperature", 140.0, 141.0, "temperature 141 deg F is above the maximum of 140 deg F"},
        {"temperature", -40.0, -41.0, "temperature -41 deg F is below the minimum of -40 deg F"},
        {"pressure", 31.0, 100.5, "pressure 100.5 inHg is above the maximum of 100 inHg"},
        {"pressure", 10.0, 9.99, "pressure 9.99 inHg is below the minimum of 10 inHg"},
        {"humidity", 100.0, 101.0, "humidity 101% is above the maximum of 100%"},
        {"humidity", 0.0, -1.0, "humidity -1% is below the minimum of 0%"},
        {"altitude", 15000.0, 15001.0, "altitude 15001 ft is above the maximum of 15000 ft"},
        {"altitude", -2000.0, -2001.0, "altitude -2001 ft is below the minimum of -2000 ft"},
        {"latitude", 90.0, 91.0, "latitude 91 deg is above the maximum of 90 deg"},
        {"latitude", -90.0, -91.0, "latitude -91 deg is below the minimum of -90 deg"},
        {"sideSpin", -5000.0, -100001.0,
         "side spin -100001 rpm is below the minimum of -100000 rpm"},
        {"seaLevelPressure", 10.0, 0.0, "sea level pressure 0 inHg is below the minimum of 10 inHg"},
        {"seaLevelPressure", 100.0, 101.0,
         "sea level pressure 101 inHg is above the maximum of 100 inHg"},
        {"windSpeed", 200.0, 201.0, "wind speed 201 mph is above the maximum of 200 mph"},
        {"windSpeed", 0.0, -1.0, "wind speed -1 mph is below the minimum of 0 mph"},
        {"windFrom", 360.0, 361.0, "wind from 361 deg is above the maximum of 360 deg"},
        {"windFrom", -360.0, -361.0, "wind from -361 deg is below the minimum of -360 deg"},
        {"ballSpeed", 150.0, NAN, "ball speed nan mph is not a finite number"},
        {"altitude", 0.0, 1e18, "altitude 1e+18 ft is above the maximum of 15000 ft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " " + std::to_string(c.refused));
        const auto with = [&](double value) {
            ShotInput in = driver();
            in.ballSpeed = 150.0;
            const std::string name = c.input;
            in.backSpin = name == "ballSpeed" ? 0.0 : 3000.0;  // no spin ratio at any speed
            if (name == "ballSpeed") in.ballSpeed = value;
            if (name == "launch") in.launch = value;
            if (name == "direction") in.direction = value;
            if (name == "backSpin") in.backSpin = value;
            if (name == "sideSpin") in.sideSpin = value;
            if (name == "seaLevelPressure") in.seaLevelPressure = value;
            if (name == "temperature") in.temperature = value;
            if (name == "pressure") in.pressure = value;
            if (name == "humidity") in.humidity = value;
            if (name == "altitude") in.altitude = value;
            if (name == "latitude") in.latitude = value;
            if (name == "windSpeed") in.windSpeed = value;
            if (name == "windFrom") in.windFrom = value;
            return in;
        };
        EXPECT_NO_THROW(arcwell::check(with(c.taken), shipped()));
        try {
            arcwell::check(with(c.refused), shipped());
            ADD_FAILURE() << "taken";
        } catch (const arcwell::OutOfRange& error) {
            EXPECT_STREQ(error.what(), c.message);
            EXPECT_STREQ(error.report(), arcwell::OutOfRange().report());
        }
    }
    ShotInput metric = driver();
    metric.units = Units::metric;
    metric.ballSpeed = 90.0;
    try {
        arcwell::check(metric, shipped());
        ADD_FAILURE() << "90 m/s taken";
    } catch (const arcwell::OutOfRange& error) {
        EXPECT_STREQ(error.what(), "ball speed 90 m/s is not below 89.4091 m/s");
    }
}

// The air's limits hold what they say: every corner of temperature, humidity,
// station pressure and altitude simulates to finite numbers (a station
// pressure below the vapour pressure once ended in the power function's
// domain error), and a sea-level pressure reduced below the lowest station
// pressure is refused in words.
TEST(Model, EveryCornerOfTheAirSimulates)
{
    const auto& limits = [](const char* name) { return *arcwell::findInput(name); };
    for (const double temperature : {*limits("temperature").minimum, *limits("temperature").maximum})
        for (const double humidity : {*limits("humidity").minimum, *limits("humidity").maximum})
            for (const double pressure : {*limits("pressure").minimum, *limits("pressure").maximum})
                for (const double altitude : {*limits("altitude").minimum, *limits("altitude").maximum}) {
                    ShotInput in = driver();
                    in.temperature = temperature;
                    in.humidity = humidity;
                    in.pressure = pressure;
                    in.altitude = altitude;
                    SCOPED_TRACE(std::to_string(temperature) + " " + std::to_string(humidity) +
                                 " " + std::to_string(pressure) + " " + std::to_string(altitude));
                    const arcwell::Result r = arcwell::simulate(in, shipped());
                    EXPECT_TRUE(std::isfinite(r.carry) && std::isfinite(r.total) && r.carry > 0);
                }
    ShotInput high = driver();
    high.seaLevelPressure = 10.0;
    high.altitude = 15000.0;
    try {
        arcwell::check(high, shipped());
        ADD_FAILURE() << "taken";
    } catch (const arcwell::OutOfRange& error) {
        EXPECT_NE(std::string(error.what()).find("below the minimum of 10 inHg"), std::string::npos)
            << error.what();
    }
}

// What no single limit catches: no club launches 11,000 rpm at 15 mph, and a
// total spin whose back spin is beyond the back spin limit.
TEST(Model, SpinBeyondAnyClubIsRefused)
{
    ShotInput chip = driver();
    chip.ballSpeed = 15.0;
    chip.launch = 30.0;
    chip.backSpin = 11000.0;
    EXPECT_THROW(arcwell::check(chip, shipped()), arcwell::OutOfRange);
    chip.backSpin = 1000.0;
    EXPECT_NO_THROW(arcwell::check(chip, shipped()));

    ShotInput wedge = driver();
    wedge.ballSpeed = 102.0;
    wedge.backSpin = 10500.0;  // a spin ratio of about 0.5
    EXPECT_NO_THROW(arcwell::check(wedge, shipped()));

    ShotInput total = driver();
    total.backSpin.reset();
    total.totalSpin = 12000.0;
    total.spinAxis = 10.0;
    try {
        arcwell::check(total, shipped());
        ADD_FAILURE() << "taken";
    } catch (const arcwell::OutOfRange& error) {
        EXPECT_STREQ(error.what(), "total spin 12000 rpm at spin axis 10 deg is 11817.7 rpm of "
                                   "back spin, above the maximum of 11000 rpm");
    }
}

TEST(Model, SpinIsBackAndSideOrTotalAndAxisNeverBothNeverNone)
{
    const auto spin = [](std::optional<double> back, std::optional<double> side,
                         std::optional<double> total, std::optional<double> axis) {
        ShotInput in = driver();
        in.backSpin = back;
        in.sideSpin = side;
        in.totalSpin = total;
        in.spinAxis = axis;
        return in;
    };
    const struct {
        ShotInput input;
        const char* message;  // nullptr: taken
    } cases[] = {
        {spin(2686.0, {}, {}, {}), nullptr},
        {spin(2686.0, 300.0, {}, {}), nullptr},
        {spin({}, {}, 2700.0, -5.0), nullptr},
        {spin({}, {}, {}, {}), "no spin given: give back spin (and side spin, default 0) or total "
                               "spin and spin axis"},
        {spin(2686.0, {}, 2700.0, 5.0),
         "give back spin (and side spin) or total spin and spin axis, not both"},
        {spin({}, 300.0, 2700.0, {}),
         "give back spin (and side spin) or total spin and spin axis, not both"},
        {spin({}, 300.0, {}, {}), "side spin needs back spin"},
        {spin({}, {}, 2700.0, {}), "total spin needs spin axis"},
        {spin({}, {}, {}, 5.0), "spin axis needs total spin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "taken");
        if (c.message == nullptr) {
            EXPECT_NO_THROW(arcwell::check(c.input, shipped()));
            continue;
        }
        try {
            arcwell::check(c.input, shipped());
            ADD_FAILURE() << "taken";
        } catch (const arcwell::InvalidInput& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // total and axis are the launch monitor's form of the same spin
    const arcwell::ResolvedInput r = arcwell::resolve(spin({}, {}, 2700.0, -5.0), shipped());
    const arcwell::Launch expected = arcwell::Launch::fromSpinAxis(167.0, 10.9, 0.0, 2700.0, -5.0);
    EXPECT_EQ(r.launch.backSpin, expected.backSpin);
    EXPECT_EQ(r.launch.sideSpin, expected.sideSpin);

    ShotInput twoPressures = driver();
    twoPressures.pressure = 29.0;
    twoPressures.seaLevelPressure = 30.0;
    EXPECT_THROW(arcwell::check(twoPressures, shipped()), arcwell::InvalidInput);
}

TEST(Model, SurfacesGoByNameOrId)
{
    const auto& list = shipped().surfaceList();
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[4].name, "firm-fairway");
    EXPECT_EQ(list[1].name, "tournament-green");
    EXPECT_EQ(shipped().findSurface("7"), shipped().findSurface("rough"));
    EXPECT_EQ(shipped().findSurface("rough")->id, 7);
    for (const char* unknown : {"", "Rough", "9", "7 ", "firm fairway", "0x5"}) {
        EXPECT_EQ(shipped().findSurface(unknown), nullptr) << unknown;
    }

    ShotInput green = driver();
    green.surface = "tournament-green";
    const arcwell::Result onGreen = arcwell::simulate(green, shipped());
    EXPECT_EQ(onGreen.surfaceId, 2);
    EXPECT_EQ(onGreen.surfaceName, "tournament-green");
    green.surface = "2";
    EXPECT_EQ(arcwell::simulate(green, shipped()).total, onGreen.total);
    green.surface = "lake";
    try {
        arcwell::check(green, shipped());
        ADD_FAILURE() << "a lake";
    } catch (const arcwell::InvalidInput& error) {
        EXPECT_EQ(std::string(error.what()).rfind("surface \"lake\": the ground table has no such "
                                                  "surface; it lists tee (1), tournament-green (2)",
                                                  0),
                  0u)
            << error.what();
    }
}

// Each sample's phase: the launch flight, hops 1..n, the roll, in that order
// and with the landings where the summary puts them.
TEST(Model, PathPhasesFollowTheShot)
{
    ShotInput pitch = driver();
    pitch.ballSpeed = 60.0;
    pitch.launch = 30.0;
    pitch.backSpin = 4000.0;
    const arcwell::Result r = arcwell::simulate(pitch, shipped());
    ASSERT_GE(r.hops, 1);
    const arcwell::ResultPath& p = r.path;
    ASSERT_EQ(p.phase.size(), p.size());
    const std::size_t landing = static_cast<std::size_t>(r.raw.summary.landIdx) - 1;
    EXPECT_EQ(p.phase[landing], arcwell::Phase::flight);
    EXPECT_EQ(p.phase[landing + 1], arcwell::Phase::hop);
    EXPECT_EQ(p.hop[landing + 1], 1);
    EXPECT_EQ(p.phase.back(), arcwell::Phase::roll);
    int lastHop = 0;
    for (std::size_t k = 1; k < p.size(); ++k) {
        EXPECT_GE(static_cast<int>(p.phase[k]), static_cast<int>(p.phase[k - 1])) << k;
        EXPECT_GE(p.hop[k], p.hop[k - 1] * (p.phase[k] == arcwell::Phase::hop)) << k;
        lastHop = std::max(lastHop, p.hop[k]);
    }
    EXPECT_EQ(lastHop, r.hops);
    EXPECT_EQ(p.x[landing], r.carry);
    EXPECT_NEAR(p.spin[0], 4000.0, 1e-6);
    EXPECT_NEAR(p.speed[0], 60.0, 1e-6);
}

// The plain result's apex is the launch flight's; the summary keeps the
// whole path's. A flat launch hops higher than it flew.
TEST(Model, ApexIsTheFlightsNotTheHops)
{
    struct Case {
        const char* name;
        double ballSpeed, launch, backSpin;
    };
    for (const Case& c : {Case{"drive", 167.0, 10.9, 2686.0}, Case{"flat", 120.0, 0.0, 3000.0},
                          Case{"down", 80.0, -5.0, 1000.0}}) {
        ShotInput in = driver();
        in.ballSpeed = c.ballSpeed;
        in.launch = c.launch;
        in.backSpin = c.backSpin;
        const arcwell::Result r = arcwell::simulate(in, shipped());
        const std::size_t landing = static_cast<std::size_t>(r.raw.summary.landIdx);
        double highest = r.path.z[0];
        for (std::size_t k = 0; k < landing; ++k) {
            highest = std::max(highest, r.path.z[k]);
        }
        EXPECT_EQ(r.apexHeight, highest) << c.name;
        EXPECT_LE(r.apexDistance, r.carry) << c.name;
        EXPECT_LE(r.apexHeight, r.raw.summary.apexHt) << c.name;
    }
    ShotInput flat = driver();
    flat.ballSpeed = 150.0;  // its flight barely rises: the hops go higher
    flat.launch = 0.0;
    flat.backSpin = 3000.0;
    const arcwell::Result r = arcwell::simulate(flat, shipped());
    EXPECT_GT(r.raw.summary.apexX, r.carry) << "the whole path's apex is on a hop";
    EXPECT_LT(r.apexDistance, r.carry);
}

TEST(Model, SchemaNamesEveryInputInThreeSpellings)
{
    for (const arcwell::InputDescriptor& d : arcwell::inputDescriptors()) {
        EXPECT_EQ(arcwell::findInput(d.name), &d);
        EXPECT_EQ(arcwell::findInput(d.flag), &d);
        EXPECT_EQ(arcwell::findInput(d.keyword), &d);
    }
    const arcwell::InputDescriptor* speed = arcwell::findInput("ball_speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_STREQ(speed->flag, "ball-speed");
    EXPECT_STREQ(arcwell::unitName(speed->quantity, Units::metric), "m/s");
    EXPECT_EQ(arcwell::findInput("ballspeed"), nullptr);
    EXPECT_EQ(*arcwell::findInput("temperature")->defaultImperial, 59.0);
}

// The schema is the one map from a name to a member: each number input
// reaches its own member of ShotInput and no other, each text input has its
// words, and the words read back as what they name.
TEST(Model, SchemaReachesEveryMemberAndSpellsEveryWord)
{
    for (const arcwell::InputDescriptor& d : arcwell::inputDescriptors()) {
        const bool text = d.quantity == arcwell::Quantity::text;
        EXPECT_EQ(text, d.words != nullptr) << d.name;
        EXPECT_EQ(text, d.value == nullptr && d.optionalValue == nullptr) << d.name;
        ShotInput in;
        if (text) {
            EXPECT_THROW(arcwell::setValue(in, d, 1.0), arcwell::InvalidInput);
            continue;
        }
        arcwell::setValue(in, d, 1234.5);
        for (const arcwell::InputDescriptor& other : arcwell::inputDescriptors()) {
            const std::optional<double> value = arcwell::givenValue(in, other);
            EXPECT_EQ(value == 1234.5, &other == &d) << d.name << " set, " << other.name << " read";
        }
    }
    for (const Units u : {Units::imperial, Units::metric}) {
        EXPECT_EQ(arcwell::unitsNamed(arcwell::unitsName(u)), u);
    }
    for (const auto p : {arcwell::Precision::exact, arcwell::Precision::fast,
                         arcwell::Precision::reference}) {
        EXPECT_EQ(arcwell::precisionNamed(arcwell::precisionName(p)), p);
    }
    EXPECT_STREQ(arcwell::phaseName(arcwell::Phase::hop), "hop");
    try {
        arcwell::unitsNamed("furlongs");
        ADD_FAILURE() << "furlongs are units";
    } catch (const arcwell::InvalidInput& e) {
        EXPECT_STREQ(e.what(), "'furlongs' is not imperial or metric");
    }
    EXPECT_THROW(arcwell::precisionNamed("Exact"), arcwell::InvalidInput);
}

// Data files by the path and the cause.
TEST(Model, TableErrorsNameTheFileAndTheCause)
{
    arcwell::testing::ScratchDirectory dir;
    const auto ground = dir.path() / "grnd.bin";
    const auto aero = dir.path() / "aero.bin";
    try {
        const arcwell::Tables none(dir.path());
        ADD_FAILURE() << "tables from nowhere";
    } catch (const arcwell::Error& error) {
        EXPECT_EQ(error.what(), "cannot open " + ground.string() + ": No such file or directory");
    }
    dir.write("grnd.bin", arcwell::testing::groundFile(
                              8, {arcwell::testing::groundFileRow(
                                     5, arcwell::testing::firmFairway())}));
    dir.write("aero.bin", std::string("AW1"));  // cut short after its lead-in
    try {
        const arcwell::Tables cut(dir.path());
        ADD_FAILURE() << "a cut aero file";
    } catch (const arcwell::Error& error) {
        EXPECT_EQ(std::string(error.what()).rfind(aero.string() + " is not an aero table: ", 0), 0u)
            << error.what();
        EXPECT_STRNE(error.report(), error.what());
    }
    dir.write("aero.bin", arcwell::testing::aeroFileOf(arcwell::testing::syntheticAeroTable()));
    dir.write("surfaces.csv", "id,name,description\n5,Firm Fairway,\n");
    try {
        const arcwell::Tables badNames(dir.path());
        ADD_FAILURE() << "a bad name";
    } catch (const arcwell::Error& error) {
        EXPECT_EQ(error.what(), (dir.path() / "surfaces.csv").string() +
                                    " is not a surface names file: line 2: name \"Firm Fairway\" "
                                    "is not lower-case words joined by hyphens");
    }
    dir.write("surfaces.csv", "# ours\nid,name,description\n5,links,hard and fast\n");
    const arcwell::Tables named(dir.path());
    ASSERT_EQ(named.surfaceList().size(), 1u);
    EXPECT_EQ(named.surfaceList()[0].name, "links");
    EXPECT_EQ(named.surfaceList()[0].description, "hard and fast");
}

// Tables() from a build tree: ARCWELL_DATA first, then the source tree's
// data/ (this library runs from the build tree).
TEST(Model, TablesWithoutADirectoryFindTheData)
{
    ::unsetenv("ARCWELL_DATA");
    EXPECT_EQ(arcwell::Tables::installedDataDirectory(), ARCWELL_SHIPPED_DATA);
    EXPECT_EQ(arcwell::Tables().surfaceList().size(), 8u);

    arcwell::testing::ScratchDirectory dir;
    dir.write("grnd.bin", arcwell::testing::groundFile(
                              8, {arcwell::testing::groundFileRow(
                                     5, arcwell::testing::firmFairway())}));
    dir.write("aero.bin", arcwell::testing::aeroFileOf(arcwell::testing::syntheticAeroTable()));
    ::setenv("ARCWELL_DATA", dir.path().c_str(), 1);
    EXPECT_EQ(arcwell::Tables().surfaceList().size(), 1u);
    ::setenv("ARCWELL_DATA", (dir.path() / "absent").c_str(), 1);
    try {
        const arcwell::Tables absent;
        ADD_FAILURE() << "tables from nowhere";
    } catch (const arcwell::Error& error) {
        EXPECT_NE(std::string(error.what()).find((dir.path() / "absent").string()),
                  std::string::npos);
    }
    ::unsetenv("ARCWELL_DATA");
}

}  // namespace

// The headers of launch-monitor exports and connectors' CSVs, each the input
// it means with the unit it states; the schema's own names in any spelling.
TEST(Model, ExportHeadersAreInputsWithTheirUnits)
{
    struct Case {
        const char* header;
        const char* input;  // keyword; nullptr: carried, not an input
        std::optional<Units> units;
        double scale;
    };
    const std::optional<Units> none;
    const Case cases[] = {
        {"Ball Speed (mph)", "ball_speed", Units::imperial, 1.0},
        {"ball speed [m/s]", "ball_speed", Units::metric, 1.0},
        {"Ball Speed (km/h)", "ball_speed", Units::metric, 1.0 / 3.6},
        {"BALL SPEED", "ball_speed", none, 1.0},
        {"Launch Angle (°)", "launch", none, 1.0},
        {"Launch Angle (deg)", "launch", none, 1.0},
        {"VLA", "launch", none, 1.0},
        {"H. Launch Angle (°)", "direction", none, 1.0},
        {"HLA [degrees]", "direction", none, 1.0},
        {"Launch Direction", "direction", none, 1.0},
        {"Total Spin (RPM)", "total_spin", none, 1.0},
        {"Spin Rate (rpm)", "total_spin", none, 1.0},
        {"Spin Axis (°)", "spin_axis", none, 1.0},
        {"Back Spin", "back_spin", none, 1.0},
        {"Side Spin (rpm)", "side_spin", none, 1.0},
        {"Temperature (°C)", "temperature", Units::metric, 1.0},
        {"Temp (F)", "temperature", Units::imperial, 1.0},
        {"Altitude (m)", "altitude", Units::metric, 1.0},
        {"Pressure (hPa)", "pressure", Units::metric, 1.0},
        {"Humidity (%)", "humidity", none, 1.0},
        // the schema's own names, every spelling
        {"ball-speed", "ball_speed", none, 1.0},
        {"sea_level_pressure", "sea_level_pressure", none, 1.0},
        {"windFrom", "wind_from", none, 1.0},
        // what no input is
        {"Club Speed (mph)", nullptr, none, 1.0},
        {"Carry (yds)", nullptr, none, 1.0},
        {"Date", nullptr, none, 1.0},
        {"club", nullptr, none, 1.0},
    };
    for (const Case& c : cases) {
        const arcwell::InputColumn column = arcwell::inputColumn(c.header);
        if (c.input == nullptr) {
            EXPECT_EQ(column.input, nullptr) << c.header;
            continue;
        }
        ASSERT_NE(column.input, nullptr) << c.header;
        EXPECT_STREQ(column.input->keyword, c.input) << c.header;
        EXPECT_EQ(column.units, c.units) << c.header;
        EXPECT_DOUBLE_EQ(column.scale, c.scale) << c.header;
    }

    // a unit that is not one of the input's quantity is refused by name
    try {
        arcwell::inputColumn("Ball Speed (rpm)");
        ADD_FAILURE() << "no error for a speed in rpm";
    } catch (const arcwell::InvalidInput& error) {
        EXPECT_NE(std::string(error.what()).find("'rpm'"), std::string::npos) << error.what();
    }

    // a user's mapping names the rest, the header's unit still its own
    const arcwell::ColumnMapping mapping[] = {{"Ball Vel", "ball-speed"}, {"Elev", "launch"}};
    const auto mapped = arcwell::inputColumn("Ball Vel (km/h)", mapping);
    ASSERT_NE(mapped.input, nullptr);
    EXPECT_STREQ(mapped.input->keyword, "ball_speed");
    EXPECT_EQ(mapped.units, Units::metric);
    const arcwell::ColumnMapping wrong[] = {{"Elev", "height"}};
    EXPECT_THROW(arcwell::inputColumn("Elev", wrong), arcwell::InvalidInput);
}
