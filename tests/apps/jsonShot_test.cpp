#include <gtest/gtest.h>

#include <string>

#include "io/exitStatus.h"
#include "io/jsonShot.h"

namespace {

using arcwell::app::InputError;
using arcwell::app::shotFromJson;

TEST(JsonShot, ArcwellObjectInAnySpellingOverTheFlags)
{
    arcwell::ShotInput flags;
    flags.temperature = 80.0;
    flags.backSpin = 9000.0;  // replaced whole by the text's spin form
    flags.sideSpin = 500.0;
    const auto input = shotFromJson(
        R"({"ball_speed": 167, "launch": 10.9, "totalSpin": 2686, "spin-axis": -3,
            "wind_speed": 5, "surface": "rough", "units": "metric", "precision": "fast",
            "name": "drive"})",
        "shot.json", flags);
    EXPECT_EQ(input.ballSpeed, 167.0);
    EXPECT_EQ(input.launch, 10.9);
    EXPECT_EQ(input.totalSpin, 2686.0);
    EXPECT_EQ(input.spinAxis, -3.0);
    EXPECT_FALSE(input.backSpin);
    EXPECT_FALSE(input.sideSpin);
    EXPECT_EQ(input.windSpeed, 5.0);
    EXPECT_EQ(input.temperature, 80.0);
    EXPECT_EQ(input.surface, "rough");
    EXPECT_EQ(input.units, arcwell::Units::metric);
    EXPECT_EQ(input.precision, arcwell::Precision::fast);

    EXPECT_EQ(shotFromJson(R"({"surface": 3})", "s", {}).surface, "3");

    // the inputs `arcwell shot --json` wrote, read back as the shot they were
    const auto written = shotFromJson(
        R"({"ball_speed": 150, "launch": 12, "back_spin": 3000, "pressure": 24.9,
            "sea_level_pressure": 30.1, "pressure_source": "sea-level", "surface": "rough",
            "surface_id": 7})",
        "s", {});
    EXPECT_FALSE(written.pressure);
    EXPECT_EQ(written.seaLevelPressure, 30.1);
    EXPECT_FALSE(shotFromJson(R"({"pressure": 29.9, "pressure_source": "standard-atmosphere"})",
                              "s", {})
                     .pressure);
}

TEST(JsonShot, OpenConnectMessageAsTheServerReadsIt)
{
    arcwell::ShotInput flags;
    flags.altitude = 5280.0;
    const auto input = shotFromJson(
        R"({"DeviceID":"LM","Units":"Yards","ShotNumber":2,"APIversion":"1",
            "BallData":{"Speed":150,"SpinAxis":4,"TotalSpin":3000,"BackSpin":2990,
                        "HLA":-1,"VLA":12},
            "ShotDataOptions":{"ContainsBallData":true}})",
        "-", flags);
    EXPECT_EQ(input.ballSpeed, 150.0);
    EXPECT_EQ(input.direction, -1.0);
    EXPECT_EQ(input.totalSpin, 3000.0);
    EXPECT_FALSE(input.backSpin);
    EXPECT_EQ(input.altitude, 5280.0);
}

TEST(JsonShot, RefusedWithTheSourceNamed)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"[1]", "in.json: not a JSON object"},
        {R"({"ball_sped": 150})", "in.json: unknown key 'ball_sped'"},
        {R"({"launch": "10"})", "in.json: launch must be a number, not \"10\""},
        {R"({"units": "furlongs"})", "in.json: units: 'furlongs' is not imperial or metric"},
        {R"({"ShotDataOptions":{"IsHeartBeat":true}})",
         "in.json: the Open Connect message holds no shot"},
        {R"({"BallData":{"Speed":150}})", "in.json: BallData.VLA is missing"},
    };
    for (const auto& c : cases) {
        try {
            shotFromJson(c.text, "in.json", {});
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const InputError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

}  // namespace
