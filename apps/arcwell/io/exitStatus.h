// What the program's exit status tells a script, and the error that carries
// the "your input is wrong" case up to main().
#pragma once

#include <stdexcept>

namespace arcwell::app {

enum ExitStatus : int {
    exitOk = 0,
    // The shot could not be simulated: outside the tested input range, or the
    // library reported a failure. In a batch: some row failed this way.
    exitShotFailed = 1,
    // The request itself is wrong: the command line, an input file, a value,
    // the data directory. In a batch: some row is malformed.
    exitBadInput = 2,
};

// Bad input, with a message meant for the user as it stands (no prefix).
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace arcwell::app
