// `arcwell serve --view`: the range page served live beside the Open Connect
// server, on the loopback address; every shot the server simulates appears
// in the open pages within a second.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>

#include <CLI/App.hpp>

#include "arcwell/arcwell.hpp"
#include "connect/openConnectSession.h"
#include "commands/serveCommand.h"
#include "page/viewServer.h"

namespace arcwell::app {

struct ServeView {
    bool enabled = false;    // --view, or --view-port given
    std::uint16_t port = 0;  // --view-port, 0 for any free port
    std::size_t history = ViewLimits{}.history;  // --view-history
};

void addServeViewOptions(CLI::App& serve, ServeView& view);

// runServe() with the range page served beside it; prints "arcwell serve:
// range view on http://127.0.0.1:PORT/" on `err` once its port is bound.
// Throws InputError when the page's port cannot be bound, and as runServe().
int runServeWithView(const ServeCommand& options, const ServeView& view, std::ostream& out,
                     std::ostream& err);

// What follows the served shots into the page: each shot's inputs simulated
// again for its path (the served line carries none), pushed to `server`.
// `tables` and `server` outlive the observer.
ShotObserver rangeViewObserver(ViewServer& server, const Tables& tables);

}  // namespace arcwell::app
