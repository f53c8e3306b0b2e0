// The range page served live over HTTP on the loopback address: GET / is the
// page with the shots so far, GET /events a Server-Sent Events stream that
// sends every shot published from then on (and those the page missed: its
// `from` query, or the Last-Event-ID header of a reconnection, names the
// first shot it lacks). Each event's data is one shot as rangeShotJson()
// makes it, or {"error": "..."} for a shot that failed.
//
// The server runs on a thread of its own from construction to destruction;
// publish() may be called from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace arcwell::app {

class ViewServer {
public:
    // Listens on 127.0.0.1:port, 0 for any free port; throws std::system_error
    // when it cannot. `source` names the session on the page.
    ViewServer(std::uint16_t port, std::string source);
    ~ViewServer();
    ViewServer(const ViewServer&) = delete;
    ViewServer& operator=(const ViewServer&) = delete;

    std::uint16_t port() const;

    void publish(nlohmann::ordered_json shot);
    void publishError(const std::string& error);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace arcwell::app
