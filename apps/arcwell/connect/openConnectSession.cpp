#include "connect/openConnectSession.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>

#include "io/receivedText.h"
#include "io/openConnectMessage.h"
#include "io/shotJson.h"
#include "io/isoTime.h"

namespace arcwell::app {
namespace {

using nlohmann::ordered_json;

// One Simulator per server thread for the session's tables, so that a shot
// finds the aero table's checks and the working storage of the thread's last
// (the free simulate() redoes both: over a third of a fast shot's time).
Simulator& threadSimulator(const Tables& tables)
{
    thread_local std::optional<Simulator> simulator;
    if (!simulator || &simulator->tables().data() != &tables.data()) {
        simulator.emplace(tables);
    }
    return *simulator;
}

// One JSON value as a line of the log or an answer carries it.
std::string dumped(const ordered_json& json)
{
    return json.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::string answerJson(int code, const std::string& message)
{
    ordered_json answer;
    answer["Code"] = code;
    answer["Message"] = message;
    return dumped(answer);
}

// The units of the result fields, the same for every shot in one system:
// written once for each.
const std::string& resultUnitsText(Units units)
{
    static const std::array<std::string, 2> written = {
        dumped(resultUnitsJson(Units::imperial, false)),
        dumped(resultUnitsJson(Units::metric, false))};
    return written[units == Units::metric ? 1 : 0];
}

// The club data as the monitor sent it, in the shot's units.
ordered_json clubDataJson(const openconnect::ClubData& club)
{
    ordered_json json = ordered_json::object();
    const std::pair<const char*, const std::optional<double>*> values[] = {
        {"club_speed", &club.speed},     {"club_path", &club.path},
        {"face_angle", &club.face},      {"attack_angle", &club.attackAngle},
        {"loft", &club.loft},
    };
    for (const auto& [name, value] : values) {
        if (*value) {
            json[name] = jsonNumber(**value);
        }
    }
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
                                       std::size_t messageLimit, AnswerPolicy policy)
    : tables_(tables),
      conditions_(std::move(conditions)),
      messageLimit_(messageLimit),
      policy_(policy)
{
}

void OpenConnectSession::observeQuiet(QuietObserver observer)
{
    const std::lock_guard<std::mutex> lock(observersMutex_);
    quietObservers_.push_back(std::move(observer));
}

void OpenConnectSession::observe(ShotObserver observer)
{
    const std::lock_guard<std::mutex> lock(observersMutex_);
    observers_.push_back(std::move(observer));
}

void OpenConnectSession::publish(const std::string& line, const std::string& device)
{
    const std::lock_guard<std::mutex> lock(observersMutex_);
    for (const ShotObserver& observer : observers_) {
        try {
            observer(line, device);
        } catch (const std::exception&) {
            // one failing observer (a closed view) must not cost the shot its answer
        }
    }
}

std::string OpenConnectSession::busyAnswer()
{
    return answerJson(answerBusy, "too many connections; try again later");
}

std::optional<std::string> OpenConnectSession::answer(const Frame& frame)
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

std::optional<std::string> OpenConnectSession::answerMessage(const std::string& text)
{
    OpenConnectMessage message;
    try {
        message = parseOpenConnect(text);
    } catch (const MessageError& error) {
        return answerJson(error.code(), error.what());
    }
    if (message.kind != OpenConnectMessage::Kind::shot) {
        const bool heartbeat = message.kind == OpenConnectMessage::Kind::heartbeat;
        if (policy_ == AnswerPolicy::everyMessage) {
            return answerJson(answerOk, heartbeat ? "Heartbeat received" : "Status received");
        }
        const std::string line = std::string(heartbeat ? "heartbeat" : "status message") +
                                 " from '" + message.deviceId + "' taken without an answer";
        const std::lock_guard<std::mutex> lock(observersMutex_);
        for (const QuietObserver& observer : quietObservers_) {
            try {
                observer(line);
            } catch (const std::exception&) {
                // a debug line lost is no reason to fail the session
            }
        }
        return std::nullopt;
    }

    arcwell::ShotInput input;
    Result result;
    try {
        input = openconnect::shotInput(message.ball, message.units, conditions_);
        // the answer has no path
        result = threadSimulator(tables_).simulate(input, PathOutput::none);
    } catch (const OutOfRange& error) {
        return answerJson(answerBadShot, error.what());
    } catch (const Error& error) {
        return answerJson(answerBadShot, error.what());
    }

    // The log line and the answer carry the same units and result: each is
    // written once and both texts are put together around it, as the JSON
    // library writes an object (no spaces, members in order), so that both
    // read byte for byte as if each had been written whole.
    const std::string& unitsText = resultUnitsText(result.units);
    const std::string resultText = dumped(resultValuesJson(result));
    const std::string version = std::to_string(resultSchemaVersion);

    ordered_json shot;
    shot["time"] = isoTime();
    shot["device"] = message.deviceId;
    if (message.shotNumber) {
        shot["shot_number"] = counterJson(*message.shotNumber);
    }
    const ResolvedShot resolved{input, input.totalSpin.has_value()};
    // the units first, so that the line reads back as the shot it was
    ordered_json inputs = {{"units", unitsName(input.units)}};
    inputs.update(inputsJson(resolved, result));
    shot["inputs"] = std::move(inputs);
    if (message.club.any()) {
        shot["club_data"] = clubDataJson(message.club);
    }
    std::string line = dumped(shot);
    line.pop_back();  // the closing brace: the members below follow
    line += ",\"schema_version\":" + version + ",\"units\":" + unitsText + ",\"result\":" +
            resultText;
    if (!message.warnings.empty()) {
        line += ",\"warnings\":" + dumped(ordered_json(message.warnings));
    }
    line += '}';
    publish(line, message.deviceId);

    // The answer's result as every front end writes it: the schema version,
    // the units and the result fields, in the message's units.
    std::string answer = "{\"Code\":" + std::to_string(answerOk) +
                         ",\"Message\":\"Shot received successfully\"";
    if (message.shotNumber) {
        answer += ",\"ShotNumber\":" + dumped(counterJson(*message.shotNumber));
    }
    answer += ",\"Arcwell\":{\"schema_version\":" + version + ",\"units\":" + unitsText +
              ",\"result\":" + resultText + ",\"surface\":" + dumped(result.surfaceName) + "}}";
    return answer;
}

}  // namespace arcwell::app
