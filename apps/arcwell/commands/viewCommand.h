// `arcwell view`: a range session as one self-contained HTML page (3D, side
// and top views, the table of shots, per-club gapping, the conditions) from
// a batch CSV or JSON Lines file of inputs or results.
//
// Exit status as for a batch: rows that fail are left out of the page (which
// lists their errors) and make the status 2 (malformed) or 1 (out of range).
#pragma once

#include <ostream>
#include <string>

#include <CLI/App.hpp>

namespace arcwell::app {

struct ViewCommand {
    std::string input;
    std::string output;  // -o
    unsigned jobs = 0;   // 0 for all cores
    std::string columns; // --columns HEADER=INPUT,...
    std::string data;
    bool whatIf = false;  // --what-if: the page carries the simulation
};

CLI::App* addViewCommand(CLI::App& app, ViewCommand& options);

int runView(const ViewCommand& options, std::ostream& err);

}  // namespace arcwell::app
