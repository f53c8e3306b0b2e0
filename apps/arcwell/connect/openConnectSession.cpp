#include "connect/openConnectSession.h"

#include <cmath>
#include <cstdint>
#include <exception>

#include "io/receivedText.h"
#include "io/openConnectMessage.h"
#include "io/shotJson.h"
#include "io/units.h"

namespace arcwell::app {
namespace {

using nlohmann::ordered_json;

std::string answerJson(int code, const std::string& message)
{
    ordered_json answer;
    answer["Code"] = code;
    answer["Message"] = message;
    return answer.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// The answer's result: the protocol's own naming style, in the message's units.
ordered_json answerResult(const Result& r)
{
    ordered_json json;
    json["Units"] = openconnect::unitsName(r.units);
    json["Carry"] = jsonNumber(r.carry);
    json["Total"] = jsonNumber(r.total);
    json["CarryOffline"] = jsonNumber(r.carryOffline);
    json["TotalOffline"] = jsonNumber(r.totalOffline);
    json["Apex"] = jsonNumber(r.apexHeight);
    json["DescentAngle"] = jsonNumber(r.landingAngle);
    json["LandingSpeed"] = jsonNumber(r.landingSpeed);
    json["HangTime"] = jsonNumber(r.hangTime);
    json["Roll"] = jsonNumber(r.roll);
    json["Run"] = jsonNumber(r.run);
    json["Hops"] = r.hops;
    json["Surface"] = r.surfaceName;
    return json;
}

// A monitor's shot counter as it sent it: 13, not 13.0.
ordered_json counterJson(double number)
{
    constexpr double exactIntegers = 9007199254740992.0;  // 2^53
    if (number == std::floor(number) && std::fabs(number) <= exactIntegers) {
        return static_cast<std::int64_t>(number);
    }
    return number;
}

}  // namespace

OpenConnectSession::OpenConnectSession(const Tables& tables, arcwell::ShotInput conditions,
                                       std::size_t messageLimit)
    : tables_(tables), conditions_(std::move(conditions)), messageLimit_(messageLimit)
{
}

void OpenConnectSession::observe(ShotObserver observer)
{
    const std::lock_guard<std::mutex> lock(observersMutex_);
    observers_.push_back(std::move(observer));
}

void OpenConnectSession::publish(const ordered_json& shot)
{
    const std::lock_guard<std::mutex> lock(observersMutex_);
    for (const ShotObserver& observer : observers_) {
        try {
            observer(shot);
        } catch (const std::exception&) {
            // one failing observer (a closed view) must not cost the shot its answer
        }
    }
}

std::string OpenConnectSession::busyAnswer()
{
    return answerJson(answerBusy, "too many connections; try again later");
}

std::string OpenConnectSession::answer(const Frame& frame)
{
    try {
        switch (frame.kind) {
        case Frame::Kind::object:
            return answerMessage(frame.text);
        case Frame::Kind::garbage:
            return answerJson(answerUnreadable, "not JSON: '" + excerpt(frame.text) + "'");
        case Frame::Kind::oversized:
            return answerJson(answerUnreadable, "message longer than " +
                                                    std::to_string(messageLimit_) + " bytes");
        case Frame::Kind::http:
            return answerJson(answerUnreadable,
                              "this port takes Open Connect messages (JSON), not HTTP; closing");
        case Frame::Kind::truncated:
            return answerJson(answerUnreadable,
                              "message cut short: '" + excerpt(frame.text) + "'");
        }
    } catch (const std::exception& error) {
        return answerJson(answerBadShot, error.what());
    } catch (...) {
    }
    return answerJson(answerBadShot, "the message could not be answered");
}

std::string OpenConnectSession::answerMessage(const std::string& text)
{
    OpenConnectMessage message;
    try {
        message = parseOpenConnect(text);
    } catch (const MessageError& error) {
        return answerJson(error.code(), error.what());
    }
    switch (message.kind) {
    case OpenConnectMessage::Kind::heartbeat:
        return answerJson(answerOk, "Heartbeat received");
    case OpenConnectMessage::Kind::status:
        return answerJson(answerOk, "Status received");
    case OpenConnectMessage::Kind::shot:
        break;
    }

    arcwell::ShotInput input;
    Result result;
    try {
        input = openconnect::shotInput(message.ball, message.units, conditions_);
        result = simulate(input, tables_);
    } catch (const OutOfRange& error) {
        return answerJson(answerBadShot, error.what());
    } catch (const Error& error) {
        return answerJson(answerBadShot, error.what());
    }

    ordered_json shot;
    shot["device"] = message.deviceId;
    if (message.shotNumber) {
        shot["shot_number"] = counterJson(*message.shotNumber);
    }
    const ResolvedShot resolved{input, input.totalSpin.has_value()};
    // the units first, so that the line reads back as the shot it was
    ordered_json inputs = {{"units", input.units == Units::metric ? "metric" : "imperial"}};
    inputs.update(inputsJson(resolved, result));
    shot["inputs"] = inputs;
    ordered_json named;
    for (const ResultField& field : resultFields) {
        named[field.keyword] = jsonNumber(field.value(result));
    }
    shot["result"] = named;
    publish(shot);

    ordered_json answer;
    answer["Code"] = answerOk;
    answer["Message"] = "Shot received successfully";
    if (message.shotNumber) {
        answer["ShotNumber"] = counterJson(*message.shotNumber);
    }
    answer["Arcwell"] = answerResult(result);
    return answer.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace arcwell::app
