#include "parallelRows.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace arcwell::app {

unsigned allCores()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t threadsFor(std::size_t count, unsigned jobs)
{
    return std::clamp<std::size_t>(count, 1, std::max(1u, jobs));
}

void forEachIndex(std::size_t count, unsigned jobs,
                  const std::function<void(std::size_t, std::size_t)>& work,
                  const std::function<void(std::size_t)>& progress)
{
    std::atomic<std::size_t> nextIndex{0};
    std::atomic<std::size_t> finished{0};
    std::mutex mutex;
    std::condition_variable allDone;

    const auto worker = [&](std::size_t thread) {
        for (std::size_t i = nextIndex++; i < count; i = nextIndex++) {
            work(i, thread);
            if (++finished == count) {
                const std::lock_guard<std::mutex> lock(mutex);
                allDone.notify_one();
            }
        }
    };

    const std::size_t threads = threadsFor(count, jobs);
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (std::size_t k = 0; k < threads; ++k) {
        pool.emplace_back(worker, k);
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!allDone.wait_for(lock, std::chrono::milliseconds(100),
                                 [&] { return finished.load() == count; })) {
            lock.unlock();
            progress(finished.load());
            lock.lock();
        }
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
    progress(count);
}

}  // namespace arcwell::app
