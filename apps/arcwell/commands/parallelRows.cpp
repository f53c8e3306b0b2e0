#include "commands/parallelRows.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace arcwell::app {
namespace {

// How long the calling thread sleeps at most between looks at `stop`.
constexpr std::chrono::milliseconds stopPoll{50};

// For the tests only: ARCWELL_TEST_THREAD_LIMIT=n makes every thread after the
// n-th fail to start, as it would under a process limit (which root does not
// have).
std::size_t threadLimitForTests()
{
    const char* text = std::getenv("ARCWELL_TEST_THREAD_LIMIT");
    if (text == nullptr || *text == '\0') {
        return static_cast<std::size_t>(-1);
    }
    return static_cast<std::size_t>(std::strtoull(text, nullptr, 10));
}

}  // namespace

unsigned allCores()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t threadsFor(std::size_t count, unsigned jobs)
{
    return std::clamp<std::size_t>(count, 1, std::max(1u, jobs));
}

RunReport forEachIndex(std::size_t count, unsigned jobs,
                       const std::function<void(std::size_t, std::size_t)>& work,
                       const std::function<void(std::size_t)>& ready,
                       const std::atomic<bool>* stop)
{
    const auto stopped = [stop] { return stop != nullptr && stop->load(); };
    std::atomic<std::size_t> nextIndex{0};
    std::mutex mutex;
    std::condition_variable finishedOne;
    std::vector<char> finished(count, 0);  // guarded by mutex
    std::size_t running = 0;               // guarded by mutex: threads still taking work

    const auto take = [&]() -> std::size_t {
        if (stopped()) {
            return count;
        }
        // Indices past count are never used, and stop keeps the tail unstarted.
        const std::size_t i = nextIndex++;
        return std::min(i, count);
    };
    const auto worker = [&](std::size_t thread) {
        for (std::size_t i = take(); i < count; i = take()) {
            work(i, thread);
            const std::lock_guard<std::mutex> lock(mutex);
            finished[i] = 1;
            finishedOne.notify_one();
        }
        const std::lock_guard<std::mutex> lock(mutex);
        --running;
        finishedOne.notify_one();
    };

    RunReport report;
    const std::size_t wanted = threadsFor(count, jobs);
    const std::size_t limit = threadLimitForTests();
    std::vector<std::thread> pool;
    pool.reserve(wanted);
    for (std::size_t k = 0; k < wanted; ++k) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            ++running;
        }
        try {
            if (k >= limit) {
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            pool.emplace_back(worker, k);
        } catch (const std::system_error&) {
            const std::lock_guard<std::mutex> lock(mutex);
            --running;
            report.refused = wanted - k;
            break;
        }
    }
    report.threads = std::max<std::size_t>(pool.size(), 1);

    std::size_t end = 0;
    if (pool.empty()) {
        for (std::size_t i = take(); i < count; i = take()) {
            work(i, 0);
            end = i + 1;
            ready(end);
        }
    } else {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            const std::size_t before = end;
            while (end < count && finished[end] != 0) {
                ++end;
            }
            if (end > before) {
                lock.unlock();
                ready(end);
                lock.lock();
                continue;
            }
            if (end == count || running == 0) {
                break;
            }
            finishedOne.wait_for(lock, stopPoll);
        }
        lock.unlock();
        for (std::thread& thread : pool) {
            thread.join();
        }
    }
    report.done = end;
    return report;
}

}  // namespace arcwell::app
