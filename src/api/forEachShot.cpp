// The one batch runner of the C++ API. Threads take indices from one counter;
// each finished index is marked under a mutex and wakes the calling thread,
// which hands the finished prefix to `ready`. Waiting on the condition
// variable alone is enough to see a stop: once it is set the threads finish
// their shots and leave, and the last one to leave wakes the caller.
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <vector>

#include "arcwell/model.hpp"

namespace arcwell {

unsigned allCores() { return std::max(1u, std::thread::hardware_concurrency()); }

std::size_t threadsFor(std::size_t count, unsigned jobs)
{
    return std::clamp<std::size_t>(count, 1, jobs == 0 ? allCores() : jobs);
}

BatchReport forEachShot(std::size_t count, unsigned jobs,
                        const std::function<void(std::size_t, std::size_t)>& work,
                        const std::function<void(std::size_t)>& ready,
                        const std::atomic<bool>* stop, const ThreadStarter& start)
{
    std::atomic<bool> failed{false};  // ready threw: take nothing more
    const auto stopped = [&] { return failed.load() || (stop != nullptr && stop->load()); };
    std::atomic<std::size_t> nextIndex{0};
    std::mutex mutex;
    std::condition_variable finishedOne;
    std::vector<char> finished(count, 0);  // guarded by mutex
    std::size_t running = 0;               // guarded by mutex: threads still taking work
    std::size_t end = 0;  // guarded by mutex while threads run: shots [0, end) handed on

    const auto take = [&]() -> std::size_t {
        if (stopped()) {
            return count;
        }
        // Indices past count are never used, and a stop keeps the tail unstarted.
        return std::min(nextIndex++, count);
    };
    const auto worker = [&](std::size_t thread) {
        for (std::size_t i = take(); i < count; i = take()) {
            work(i, thread);
            const std::lock_guard<std::mutex> lock(mutex);
            finished[i] = 1;
            // Only the first unfinished shot lets the calling thread hand on
            // more; the others it finds finished when it next looks.
            if (i == end) {
                finishedOne.notify_one();
            }
        }
        const std::lock_guard<std::mutex> lock(mutex);
        --running;
        finishedOne.notify_one();
    };

    BatchReport report;
    const std::size_t wanted = threadsFor(count, jobs);
    std::vector<std::thread> pool;
    pool.reserve(wanted);
    for (std::size_t k = 0; k < wanted; ++k) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            ++running;
        }
        try {
            pool.push_back(start ? start([&worker, k] { worker(k); }) : std::thread(worker, k));
        } catch (const std::system_error&) {
            const std::lock_guard<std::mutex> lock(mutex);
            --running;
            report.refused = wanted - k;
            break;
        }
    }
    report.threads = std::max<std::size_t>(pool.size(), 1);

    std::exception_ptr error;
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
            if (end > before && !error) {
                lock.unlock();
                try {
                    ready(end);
                } catch (...) {
                    error = std::current_exception();
                    failed = true;
                }
                lock.lock();
                continue;
            }
            if (end == count || running == 0) {
                break;
            }
            finishedOne.wait(lock);
        }
        lock.unlock();
        for (std::thread& thread : pool) {
            thread.join();
        }
    }
    if (error) {
        std::rethrow_exception(error);
    }
    report.done = end;
    return report;
}

}  // namespace arcwell
