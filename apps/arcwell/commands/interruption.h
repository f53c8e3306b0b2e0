// SIGINT and SIGTERM as a request to stop, for work that must end cleanly (a
// batch that keeps its finished rows, a server that closes its connections).
#pragma once

#include <atomic>

namespace arcwell::app {

// While it lives, SIGINT and SIGTERM only set requested(); the previous
// handlers come back when it ends. One at a time.
class Interruption {
public:
    Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;
    ~Interruption();

    const std::atomic<bool>& requested() const;
    // As a signal would, for a stop the program itself decides on.
    void request();
    // The signal received, 0 for none.
    int signal() const;
};

}  // namespace arcwell::app
