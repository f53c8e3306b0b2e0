// The range page served live over HTTP on the loopback address: GET / is the
// page with the shots so far, GET /events a Server-Sent Events stream that
// sends every shot published from then on (and those the page missed: its
// `from` query, or the Last-Event-ID header of a reconnection, names the
// first shot it lacks). Each event's data is one shot as rangeShotJson()
// makes it, or {"error": "..."} for a shot that failed.
//
// Only requests for its own address are answered: a Host header other than
// 127.0.0.1:PORT or localhost:PORT (a page elsewhere that a name resolving to
// this machine lets in) is 403. A request head must arrive within a few
// seconds; page loads and event streams are counted apart, and a stream
// that its browser closed, or that does not keep up, is dropped.
//
// The server runs on a thread of its own from construction to destruction;
// publish() may be called from any thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace arcwell::app {

struct ViewLimits {
    std::size_t history = 1000;  // shots kept for the page and for reconnections
    std::size_t requests = 32;   // page loads and other requests at once
    std::size_t streams = 32;    // open event streams
    std::size_t queuedBytes = 8 * 1024 * 1024;  // unsent events of one stream
    std::chrono::milliseconds headTime{10'000};  // from connecting to a request's end
};

class ViewServer {
public:
    // Listens on 127.0.0.1:port, 0 for any free port; throws std::system_error
    // when it cannot. `source` names the session on the page.
    ViewServer(std::uint16_t port, std::string source, ViewLimits limits = {});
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
