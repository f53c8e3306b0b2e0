// What the program's exit status tells a script, and the error that carries
// the "your input is wrong" case up to main().
#pragma once

#include <stdexcept>

namespace arcwell::app {

enum ExitStatus : int {
    exitOk = 0,
    // The simulation failed (the library reported a failure of its own), or
    // the output could not be written. In a batch: some shot failed this way.
    exitShotFailed = 1,
    // The request itself is wrong: the command line, an input file, the data
    // directory, a value beyond its limits (an out-of-range shot is refused
    // by the model's checks). In a batch: some row is bad input.
    exitBadInput = 2,
};

// The help's sentence on the statuses of a batch (tests check it against
// what the program does).
inline constexpr const char* batchExitStatusText =
    "Exit status: 0 all rows simulated, 1 some shot failed in the simulation or a write\n"
    "failed, 2 some row is bad input (malformed, or a value beyond its limits), 128+N\n"
    "interrupted by signal N.";

// Bad input, with a message meant for the user as it stands (no prefix).
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace arcwell::app
