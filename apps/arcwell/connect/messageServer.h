// A TCP server of JSON messages, one answer per message, that knows nothing of
// golf: each connection cuts its bytes into frames (MessageFramer), hands each
// frame to the handler on the one thread that serves the connection and writes
// the answers back in order. Connections run side by side on a few threads,
// each new one on the thread with the fewest, so that a silent client never
// holds up another and a busy one shares its thread only when there are more
// connections than threads.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "connect/messageFramer.h"

namespace arcwell::app {

struct ServerLimits {
    // A launch monitor's message is well under 2 kB; this leaves room for
    // verbose connectors while bounding what one client can make us hold.
    std::size_t messageBytes = 64 * 1024;
    // Monitors, connectors and scripts on one machine: a handful at most.
    std::size_t connections = 16;
    // A connection that completes no message for this long is closed, so
    // that abandoned clients cannot use up the connection limit. Golfers
    // pause between shots and connectors send heartbeats, hence generous;
    // only a complete message counts, not any byte nor a piece of garbage.
    std::chrono::milliseconds idle{600'000};
    // A message must be complete this long after its first byte: a client
    // that trickles a byte at a time holds no slot for long.
    std::chrono::milliseconds messageTime{10'000};
    // On SIGINT or SIGTERM the server stops reading and writes out the
    // answers computed so far for at most this long, then closes.
    std::chrono::milliseconds stopGrace{2'000};
    // Answers queued for a client that does not read them; past this the
    // client is dropped instead of growing the queue without bound.
    std::size_t queuedBytes = 4 * 1024 * 1024;
    // Shots are simulated on these, a connection's one at a time.
    unsigned threads = 4;
};

// The answer to one frame, without its line end (the server adds "\n"), or
// none for a frame taken without an answer. Called from several threads at
// once for different connections; must not throw.
using FrameHandler = std::function<std::optional<std::string>(const Frame& frame)>;
// The answer given to a client refused at the connection limit.
using BusyAnswer = std::function<std::string()>;

class MessageServer {
public:
    // Binds `address`:`port` (0 for any free port) and listens; throws
    // std::system_error when it cannot.
    MessageServer(const std::string& address, std::uint16_t port, const ServerLimits& limits,
                  FrameHandler handler, BusyAnswer busy);
    ~MessageServer();
    MessageServer(const MessageServer&) = delete;
    MessageServer& operator=(const MessageServer&) = delete;

    // The port bound, useful after asking for port 0.
    std::uint16_t port() const;

    // Serves until SIGINT or SIGTERM (or stop()): then accepts no one and
    // reads no more, gives every connection stopGrace to take the answers
    // already computed, closes them and returns.
    void run();

    // Safe from any thread.
    void stop();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace arcwell::app
