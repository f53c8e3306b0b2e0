// `arcwell batch`: one shot per CSV row or JSON line, on all cores, results in
// input order, each row written as soon as it and every row before it are done.
//
// Exit status (io/exitStatus.h): 0 when every row was simulated; otherwise
// the worst row's, as for a single shot: 2 when some row is bad input
// (malformed, or a value beyond its limits; its error says why), else 1 when
// the simulation of some shot failed. Either way every row is written, failed
// ones with an empty summary and their error. A failed write is status 1; an
// interrupted batch 128 + the signal, its finished rows kept.
#pragma once

#include <ostream>
#include <string>

#include <CLI/App.hpp>

#include "io/shotInput.h"

namespace arcwell::app {

struct BatchCommand {
    std::string input;        // "-" for standard input
    std::string output;       // -o, empty for standard output
    std::string format;       // of the output: "csv", "jsonl", empty to infer
    std::string inputFormat;  // empty to infer
    unsigned jobs = 0;        // 0 for all cores
    bool raw = false;         // --raw: the 37 core values too
    std::string columns;      // --columns HEADER=INPUT,...
    std::string data;
    ShotInput conditions;     // the condition flags, for rows without those columns
};

CLI::App* addBatchCommand(CLI::App& app, BatchCommand& options);

// The exit status. Throws InputError when the run cannot start (the file, its
// header, the data, an output that is one of the inputs).
int runBatch(const BatchCommand& options, std::ostream& out, std::ostream& err);

}  // namespace arcwell::app
