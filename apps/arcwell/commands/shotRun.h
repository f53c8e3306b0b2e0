// One shot of a batch or a plot, with whatever goes wrong kept as the row's
// outcome instead of thrown, so that the other rows go on.
#pragma once

#include <optional>
#include <string>

#include "arcwell/arcwell.hpp"
#include "io/csvShots.h"
#include "io/exitStatus.h"

namespace arcwell::app {

struct ShotOutcome {
    std::optional<Shot> shot;      // the C++ API's shot: the 37 summary values, the path
    std::optional<Result> result;  // the same shot under plain names, in the row's units
    std::string error;             // one line
    int status = 0;                // an ExitStatus: a value outside its limits is bad input
};

// `keepPath` false drops the path once summarised, to keep a large batch small.
// The simulator keeps its working storage from shot to shot: one per thread.
ShotOutcome runCsvShot(const CsvShot& row, Simulator& simulator, bool keepPath);

// Lines joined into one, blanks around each removed: a report fit for a cell.
std::string oneLine(const std::string& text);

// A row's failure, from the exception in flight (call it in a catch block):
// a value outside its limits or a broken rule is bad input (the row is wrong),
// anything else (a library report, memory) a failed shot of a good row.
struct RowFailure {
    int status = 0;       // an ExitStatus
    std::string message;  // one line
};
RowFailure currentRowFailure();

// The outcome of the row read at `line`: a row that did not read keeps
// `readError` as bad input; otherwise `simulate(outcome)` fills it, and what it
// throws becomes the row's error and status.
template <class Outcome, class Simulate>
Outcome rowOutcome(std::size_t line, bool read, const std::string& readError, Simulate&& simulate)
{
    Outcome outcome;
    if (!read) {
        outcome.error = readError;
        outcome.status = exitBadInput;
        return outcome;
    }
    try {
        simulate(outcome);
    } catch (...) {
        const RowFailure failure = currentRowFailure();
        outcome.error = "line " + std::to_string(line) + ": " + failure.message;
        outcome.status = failure.status;
    }
    return outcome;
}

}  // namespace arcwell::app
