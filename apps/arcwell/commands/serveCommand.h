// `arcwell serve`: an Open Connect v1 server on TCP for launch monitors and
// their connectors. Each shot message is simulated in the server's conditions
// and answered with the result; heartbeats and status messages are taken
// without an answer, as a GSPro-style client expects, unless --answer-all.
// Every simulated shot is also one JSON line on standard output (or --log
// FILE) for whoever follows the session.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/App.hpp>

#include "arcwell/model.hpp"
#include "connect/openConnectSession.h"
#include "io/shotInput.h"

namespace arcwell::app {

struct ServeCommand {
    std::string bind = "127.0.0.1";  // loopback unless asked: the protocol has no authentication
    std::uint16_t port = 921;        // the port connectors use by default
    std::string log;                 // empty for standard output
    std::size_t connections = 16;
    double messageTime = 10.0;       // s from a message's first byte to its last
    double idleTime = 600.0;         // s without a complete message
    std::size_t logBytes = 1 << 20;  // log lines queued for a slow reader
    unsigned threads = 0;            // 0: all cores, at most 8
    bool answerAll = false;          // --answer-all: heartbeats and statuses answered too
    bool verbose = false;            // --verbose: a line on `err` for each message not answered
    std::string data;
    app::ShotInput flags;            // the shot flags that describe the conditions
};

CLI::App* addServeCommand(CLI::App& app, ServeCommand& options);

// Serves until SIGINT or SIGTERM; the exit status. Prints the conditions and
// "arcwell serve: listening on ADDRESS:PORT" on `err` once the port is bound.
// `observers` follow every simulated shot besides the log (a browser view).
// Throws InputError when the server cannot start (the data, the address, a
// port in use, the log file).
int runServe(const ServeCommand& options, std::ostream& out, std::ostream& err,
             const std::vector<ShotObserver>& observers = {});

}  // namespace arcwell::app
