// The golf side of `arcwell serve`: what each Open Connect message is answered
// with, and the line every simulated shot leaves for whoever follows the
// session (the log, a browser view). The transport (MessageServer) knows
// nothing of this; this knows nothing of sockets.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "arcwell/arcwell.hpp"
#include "arcwell/model.hpp"
#include "connect/messageFramer.h"

namespace arcwell::app {

// A simulated shot as one JSON object: {"device", "shot_number", "inputs",
// "result"}, the inputs and result as `arcwell shot --json` gives them.
using ShotObserver = std::function<void(const nlohmann::ordered_json& shot)>;

class OpenConnectSession {
public:
    // `conditions`: the weather, altitude, wind, surface, precision and units
    // every shot is simulated in; its launch values are ignored.
    OpenConnectSession(const Tables& tables, arcwell::ShotInput conditions,
                       std::size_t messageLimit);

    // Called, one at a time and in the order the shots finished, for every
    // simulated shot. Register before serving.
    void observe(ShotObserver observer);

    // The answer to one frame, one line of JSON without its line end. Safe
    // from several threads at once; never throws.
    std::string answer(const Frame& frame);

    // The answer to a client refused at the connection limit.
    static std::string busyAnswer();

private:
    std::string answerMessage(const std::string& text);
    void publish(const nlohmann::ordered_json& shot);

    const Tables& tables_;
    arcwell::ShotInput conditions_;
    std::size_t messageLimit_;
    std::mutex observersMutex_;
    std::vector<ShotObserver> observers_;
};

}  // namespace arcwell::app
