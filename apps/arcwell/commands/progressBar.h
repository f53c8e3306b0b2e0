// A progress bar on a terminal, for work long enough to need one: it appears
// only after half a second, so that quick runs print nothing, and it is
// erased when the work is done.
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>

namespace arcwell::app {

class ProgressBar {
public:
    // `enabled` is false when the stream is not a terminal.
    ProgressBar(std::ostream& out, std::size_t total, bool enabled);
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;
    ~ProgressBar();

    void show(std::size_t done);

private:
    std::ostream& out_;
    std::size_t total_;
    bool enabled_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point start_;
};

// Whether standard error is a terminal.
bool stderrIsTerminal();

}  // namespace arcwell::app
