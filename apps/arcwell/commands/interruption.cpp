/*
 * Turns SIGINT and SIGTERM into file-wide atomics that the constructor clears, the handler sets
 * and the destructor leaves behind as it restores the previous handlers.
 */
#include "commands/interruption.h"

#include <csignal>

namespace arcwell::app {
namespace {

std::atomic<bool> stopRequested{false};
std::atomic<int> stopSignal{0};
struct sigaction previousInt {};
struct sigaction previousTerm {};

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "set from a signal handler");

extern "C" void requestStop(int signal)
{
    // The number is stored before the flag, so whoever sees a stop caused by a signal also finds
    // which signal it was.
    stopSignal.store(signal);
    stopRequested.store(true);
}

}  // namespace

Interruption::Interruption()
{
    stopRequested = false;
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    // Lets interrupted system calls resume where the system supports it, instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

Interruption::~Interruption()
{
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

const std::atomic<bool>& Interruption::requested() const
{
    return stopRequested;
}

void Interruption::request()
{
    stopRequested.store(true);
}

int Interruption::signal() const
{
    return stopSignal.load();
}

}  // namespace arcwell::app
