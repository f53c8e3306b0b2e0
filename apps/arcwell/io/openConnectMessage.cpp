#include "io/openConnectMessage.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "io/receivedText.h"

namespace arcwell::app {
namespace {

using nlohmann::json;

[[noreturn]] void unreadable(const std::string& message)
{
    throw MessageError(answerUnreadable, message);
}

// The key as the protocol spells it, else in any case: connectors send
// "Backspin" for "BackSpin", and one spelling each is all they agree on.
json::const_iterator findKey(const json& object, const char* key)
{
    if (const auto exact = object.find(key); exact != object.end()) {
        return exact;
    }
    const auto sameLetters = [key](const std::string& name) {
        const std::string_view wanted(key);
        return name.size() == wanted.size() &&
               std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (sameLetters(it.key())) {
            return it;
        }
    }
    return object.end();
}

std::optional<double> number(const json& object, const char* key, const std::string& where)
{
    const auto found = findKey(object, key);
    if (found == object.end() || found->is_null()) {
        return std::nullopt;
    }
    if (!found->is_number()) {
        unreadable(where + key + " must be a number, not " + describeJson(*found));
    }
    const double value = found->get<double>();
    if (!std::isfinite(value)) {
        unreadable(where + key + " must be a finite number");
    }
    return value;
}

std::optional<bool> flag(const json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return std::nullopt;
    }
    if (!found->is_boolean()) {
        unreadable(std::string("ShotDataOptions.") + key + " must be true or false, not " +
                   describeJson(*found));
    }
    return found->get<bool>();
}

const json* object(const json& message, const char* key)
{
    const auto found = message.find(key);
    if (found == message.end() || found->is_null()) {
        return nullptr;
    }
    if (!found->is_object()) {
        unreadable(std::string(key) + " must be an object");
    }
    return &*found;
}

// The club data as far as it can be read; whatever cannot is a warning.
void readClubData(const json& message, OpenConnectMessage& result)
{
    const auto found = message.find("ClubData");
    if (found == message.end() || found->is_null()) {
        return;
    }
    if (!found->is_object()) {
        result.warnings.push_back("ClubData is not an object: left out");
        return;
    }
    const std::pair<const char*, std::optional<double> openconnect::ClubData::*> keys[] = {
        {"Speed", &openconnect::ClubData::speed},
        {"Path", &openconnect::ClubData::path},
        {"FaceToTarget", &openconnect::ClubData::face},
        {"AngleOfAttack", &openconnect::ClubData::attackAngle},
        {"Loft", &openconnect::ClubData::loft},
    };
    for (const auto& [key, member] : keys) {
        try {
            result.club.*member = number(*found, key, "ClubData.");
        } catch (const MessageError& error) {
            result.warnings.push_back(std::string(error.what()) + ": left out");
        }
    }
}

// Values, not just the object: a heartbeat may carry an empty BallData.
bool holdsValues(const json* ball)
{
    if (ball == nullptr) {
        return false;
    }
    return std::any_of(ball->begin(), ball->end(), [](const json& value) { return !value.is_null(); });
}

}  // namespace

OpenConnectMessage parseOpenConnect(std::string_view text)
{
    if (const auto deep = jsonTooDeep(text)) {
        unreadable("not a message: " + *deep);
    }
    json message;
    try {
        message = json::parse(text.begin(), text.end());
    } catch (const json::exception& error) {
        unreadable("not JSON: " + jsonErrorText(error));
    }
    if (!message.is_object()) {
        unreadable("a message is a JSON object");
    }

    OpenConnectMessage result;
    if (const auto found = message.find("DeviceID"); found != message.end() && !found->is_null()) {
        if (!found->is_string()) {
            unreadable("DeviceID must be a string");
        }
        result.deviceId = found->get<std::string>();
    }
    result.shotNumber = number(message, "ShotNumber", "");
    if (const auto found = message.find("APIversion"); found != message.end()) {
        const bool one = (found->is_string() && found->get<std::string>() == "1") ||
                         (found->is_number() && found->get<double>() == 1.0);
        if (!one) {
            unreadable("APIversion " + describeJson(*found) + " is not supported (only \"1\")");
        }
    }
    if (const auto found = message.find("Units"); found != message.end() && !found->is_null()) {
        if (!found->is_string()) {
            unreadable("Units must be \"Yards\" or \"Metres\"");
        }
        try {
            result.units = openconnect::unitsNamed(found->get<std::string>());
        } catch (const InvalidInput& error) {
            unreadable(error.what());
        }
    }

    const json* options = object(message, "ShotDataOptions");
    const json* ball = object(message, "BallData");
    readClubData(message, result);
    const auto heartbeat = options ? flag(*options, "IsHeartBeat") : std::nullopt;
    const auto containsBall = options ? flag(*options, "ContainsBallData") : std::nullopt;
    if (options) {
        flag(*options, "ContainsClubData");
        flag(*options, "LaunchMonitorIsReady");
        flag(*options, "LaunchMonitorBallDetected");
    }

    // Without ShotDataOptions a message with BallData is a shot, so that a
    // hand-typed message needs only what it means.
    const bool ballData = containsBall.value_or(ball != nullptr);
    if (!ballData || (heartbeat.value_or(false) && !holdsValues(ball))) {
        result.kind = heartbeat.value_or(false) ? OpenConnectMessage::Kind::heartbeat
                                                : OpenConnectMessage::Kind::status;
        return result;
    }
    if (ball == nullptr) {
        throw MessageError(answerBadShot, "ContainsBallData is true but there is no BallData");
    }
    result.kind = OpenConnectMessage::Kind::shot;
    const std::string where = "BallData.";
    result.ball.speed = number(*ball, "Speed", where);
    result.ball.spinAxis = number(*ball, "SpinAxis", where);
    result.ball.totalSpin = number(*ball, "TotalSpin", where);
    result.ball.backSpin = number(*ball, "BackSpin", where);
    result.ball.sideSpin = number(*ball, "SideSpin", where);
    result.ball.hla = number(*ball, "HLA", where);
    result.ball.vla = number(*ball, "VLA", where);
    result.ball.carryDistance = number(*ball, "CarryDistance", where);
    return result;
}

}  // namespace arcwell::app
