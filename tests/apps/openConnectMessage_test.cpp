#include <gtest/gtest.h>

#include <string>

#include "arcwell/openconnect.hpp"
#include "io/openConnectMessage.h"

namespace {

using arcwell::app::MessageError;
using arcwell::app::OpenConnectMessage;
using arcwell::app::parseOpenConnect;

TEST(OpenConnectMessage, ReadsTheProtocolsShot)
{
    const auto message = parseOpenConnect(R"({
        "DeviceID": "LM 1.1", "Units": "Yards", "ShotNumber": 13, "APIversion": "1",
        "BallData": {"Speed": 147.5, "SpinAxis": -13.2, "TotalSpin": 3250.0,
                     "BackSpin": 2500.0, "SideSpin": -800.0, "HLA": 2.3, "VLA": 14.3,
                     "CarryDistance": 256.5},
        "ClubData": {"Speed": 0.0},
        "ShotDataOptions": {"ContainsBallData": true, "ContainsClubData": false,
                            "LaunchMonitorIsReady": true, "IsHeartBeat": false}})");
    EXPECT_EQ(message.kind, OpenConnectMessage::Kind::shot);
    EXPECT_EQ(message.deviceId, "LM 1.1");
    EXPECT_EQ(message.shotNumber, 13.0);
    EXPECT_EQ(message.ball.speed, 147.5);
    EXPECT_EQ(message.ball.hla, 2.3);
    EXPECT_EQ(message.ball.vla, 14.3);

    // both spin forms given: the total with its axis is the one used
    const arcwell::ShotInput input = arcwell::openconnect::shotInput(message.ball, message.units);
    EXPECT_EQ(input.ballSpeed, 147.5);
    EXPECT_EQ(input.launch, 14.3);
    EXPECT_EQ(input.direction, 2.3);
    EXPECT_EQ(input.totalSpin, 3250.0);
    EXPECT_EQ(input.spinAxis, -13.2);
    EXPECT_FALSE(input.backSpin);
    EXPECT_FALSE(input.sideSpin);
}

TEST(OpenConnectMessage, KindsByTheirBallData)
{
    struct Case {
        const char* text;
        OpenConnectMessage::Kind kind;
    };
    const Case cases[] = {
        {R"({"ShotDataOptions":{"IsHeartBeat":true,"ContainsBallData":true},"BallData":{}})",
         OpenConnectMessage::Kind::heartbeat},
        {R"({"ShotDataOptions":{"ContainsBallData":false,"LaunchMonitorIsReady":true}})",
         OpenConnectMessage::Kind::status},
        {R"({"ShotDataOptions":{"LaunchMonitorBallDetected":true}})",
         OpenConnectMessage::Kind::status},
        {R"({"DeviceID":"x"})", OpenConnectMessage::Kind::status},
        {R"({"BallData":{"Speed":150,"VLA":12,"BackSpin":3000}})", OpenConnectMessage::Kind::shot},
        // connectors set every status flag on a shot, too
        {R"({"ShotDataOptions":{"ContainsBallData":true,"LaunchMonitorIsReady":true,)"
         R"("LaunchMonitorBallDetected":true,"IsHeartBeat":false},)"
         R"("BallData":{"Speed":150,"VLA":12,"Backspin":3000}})",
         OpenConnectMessage::Kind::shot},
        // ball data that the flags say is not there is not a shot
        {R"({"ShotDataOptions":{"ContainsBallData":false,"LaunchMonitorBallDetected":true},)"
         R"("BallData":{"Speed":150,"VLA":12,"BackSpin":3000}})",
         OpenConnectMessage::Kind::status},
        {R"({"ShotDataOptions":{"IsHeartBeat":true,"ContainsBallData":false},)"
         R"("BallData":{"Speed":0,"VLA":0}})",
         OpenConnectMessage::Kind::heartbeat},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseOpenConnect(c.text).kind, c.kind) << c.text;
    }
}

TEST(OpenConnectMessage, SpellingsOfConnectorsAndOddClubData)
{
    const auto message = parseOpenConnect(R"({
        "BallData": {"Speed": 150, "VLA": 12, "Backspin": 3000, "sidespin": -200},
        "ClubData": {"Speed": 95.5, "Path": 0, "FaceToTarget": "closed", "AngleOfAttack": -4.1,
                     "Loft": true}})");
    EXPECT_EQ(message.kind, OpenConnectMessage::Kind::shot);
    EXPECT_EQ(message.ball.backSpin, 3000.0);
    EXPECT_EQ(message.ball.sideSpin, -200.0);
    EXPECT_EQ(message.club.speed, 95.5);
    EXPECT_EQ(message.club.path, 0.0) << "a zero is kept as sent";
    EXPECT_EQ(message.club.attackAngle, -4.1);
    EXPECT_FALSE(message.club.face);
    EXPECT_FALSE(message.club.loft);
    ASSERT_EQ(message.warnings.size(), 2u);
    EXPECT_NE(message.warnings[0].find("ClubData.FaceToTarget"), std::string::npos);

    // club data that is no object at all costs the shot nothing
    const auto odd = parseOpenConnect(R"({"BallData":{"Speed":150,"VLA":12,"BackSpin":3000},)"
                                      R"("ClubData":[1,2]})");
    EXPECT_EQ(odd.kind, OpenConnectMessage::Kind::shot);
    EXPECT_FALSE(odd.club.any());
    EXPECT_EQ(odd.warnings.size(), 1u);
}

TEST(OpenConnectMessage, UnusableMessagesCarryTheirCode)
{
    struct Case {
        const char* text;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"hello", 501, "not JSON: parse error at line 1, column 1"},
        {R"({"BallData":)", 501, "not JSON"},
        {"[1,2]", 501, "a message is a JSON object"},
        {R"({"BallData":{"Speed":"150"}})", 501, "BallData.Speed must be a number, not \"150\""},
        {R"({"BallData":{"Speed":1e999}})", 501, "not JSON: number overflow parsing '1e999'"},
        {R"({"BallData":[]})", 501, "BallData must be an object"},
        {R"({"ShotDataOptions":{"IsHeartBeat":"yes"}})", 501,
         "ShotDataOptions.IsHeartBeat must be true or false"},
        {R"({"Units":"Furlongs"})", 501, "Units: 'Furlongs' is neither"},
        {R"({"APIversion":"2"})", 501, "APIversion \"2\" is not supported"},
        {R"({"ShotDataOptions":{"ContainsBallData":true}})", 502,
         "ContainsBallData is true but there is no BallData"},
    };
    for (const Case& c : cases) {
        try {
            parseOpenConnect(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const MessageError& error) {
            EXPECT_EQ(error.code(), c.code) << c.text;
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

TEST(OpenConnectShot, SpinFormsAndMissingValues)
{
    using arcwell::openconnect::BallData;
    using arcwell::openconnect::shotInput;
    BallData ball;
    ball.speed = 150.0;
    ball.vla = 12.0;
    ball.backSpin = 3000.0;
    ball.totalSpin = 3100.0;  // without an axis, the components are the better data
    auto input = shotInput(ball, arcwell::Units::metric);
    EXPECT_EQ(input.units, arcwell::Units::metric);
    EXPECT_EQ(input.backSpin, 3000.0);
    EXPECT_EQ(input.sideSpin, 0.0);
    EXPECT_FALSE(input.totalSpin);
    EXPECT_EQ(input.direction, 0.0);

    ball.backSpin.reset();
    input = shotInput(ball, arcwell::Units::imperial);
    EXPECT_EQ(input.totalSpin, 3100.0);
    EXPECT_EQ(input.spinAxis, 0.0);

    // conditions given in other units come across converted, in the same units untouched
    arcwell::ShotInput conditions;
    conditions.temperature = 77.0;  // F
    conditions.altitude = 3280.8;   // ft
    conditions.humidity = 30.0;
    input = shotInput(ball, arcwell::Units::metric, conditions);
    EXPECT_DOUBLE_EQ(*input.temperature, 25.0);
    EXPECT_DOUBLE_EQ(*input.altitude, 1000.0);
    EXPECT_EQ(input.humidity, 30.0);
    EXPECT_EQ(shotInput(ball, arcwell::Units::imperial, conditions).temperature, 77.0);

    ball.totalSpin.reset();
    EXPECT_THROW(shotInput(ball, arcwell::Units::imperial), arcwell::InvalidInput);
    ball.backSpin = 3000.0;
    ball.vla.reset();
    EXPECT_THROW(shotInput(ball, arcwell::Units::imperial), arcwell::InvalidInput);
}

}  // namespace
