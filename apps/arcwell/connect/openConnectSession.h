// The golf side of `arcwell serve`: what each Open Connect message is answered
// with, and the line every simulated shot leaves for whoever follows the
// session (the log, a browser view). The transport (MessageServer) knows
// nothing of this; this knows nothing of sockets.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "arcwell/arcwell.hpp"
#include "arcwell/model.hpp"
#include "connect/messageFramer.h"

namespace arcwell::app {

// A simulated shot as one line of JSON without its line end, an object
// {"time", "device", "shot_number", "inputs", "club_data", "schema_version",
// "units", "result", "warnings"}, the inputs and result as `arcwell shot
// --json` gives them; and the device that sent it (the line's "device").
using ShotObserver = std::function<void(const std::string& line, const std::string& device)>;
// A line for a debug log: a message taken without an answer.
using QuietObserver = std::function<void(const std::string& line)>;

// Which messages get an answer. A GSPro-style client empties its buffer before
// each send and takes the first object that arrives as the answer to what it
// sent; it sends heartbeats and status messages that the simulator answers not
// at all, so an answer to those would be read as the next shot's.
enum class AnswerPolicy {
    shots,         // shots and every message in error; heartbeats and statuses taken silently
    everyMessage,  // one answer per message, heartbeats and statuses 200 too
};

class OpenConnectSession {
public:
    // `conditions`: the weather, altitude, wind, surface, precision and units
    // every shot is simulated in; its launch values are ignored.
    OpenConnectSession(const Tables& tables, arcwell::ShotInput conditions,
                       std::size_t messageLimit, AnswerPolicy policy = AnswerPolicy::shots);

    // Called, one at a time and in the order the shots finished, for every
    // simulated shot. Register before serving.
    void observe(ShotObserver observer);
    // Called for every heartbeat and status message the policy leaves
    // unanswered. Register before serving.
    void observeQuiet(QuietObserver observer);

    // The answer to one frame, one line of JSON without its line end; none
    // for a message the policy takes silently. Safe from several threads at
    // once; never throws.
    std::optional<std::string> answer(const Frame& frame);

    // The answer to a client refused at the connection limit.
    static std::string busyAnswer();

private:
    std::optional<std::string> answerMessage(const std::string& text);
    void publish(const std::string& line, const std::string& device);

    const Tables& tables_;
    arcwell::ShotInput conditions_;
    std::size_t messageLimit_;
    AnswerPolicy policy_;
    std::mutex observersMutex_;
    std::vector<ShotObserver> observers_;
    std::vector<QuietObserver> quietObservers_;
};

}  // namespace arcwell::app
