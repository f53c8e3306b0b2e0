// The batch runner every front end shares: results in order for any number of
// threads, a stop that leaves a prefix, and threads that cannot start.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <latch>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "arcwell/model.hpp"

namespace {

// A starter that starts `allowed` threads and refuses every one after, as a
// process at its thread limit does (which root, running the tests, never is).
arcwell::ThreadStarter startingAtMost(std::size_t allowed)
{
    auto started = std::make_shared<std::size_t>(0);
    return [started, allowed](std::function<void()> body) {
        if ((*started)++ >= allowed) {
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return std::thread(std::move(body));
    };
}

TEST(ForEachShot, EveryIndexOnceHandedOnInOrderWhateverThreadsStart)
{
    const std::size_t count = 500;
    struct Case {
        unsigned jobs;
        std::size_t allowed;
        std::size_t threads;
        std::size_t refused;
    };
    for (const Case c : {Case{1, 8, 1, 0}, Case{4, 8, 4, 0}, Case{6, 2, 2, 4}, Case{6, 0, 1, 6}}) {
        std::vector<std::atomic<int>> calls(count);
        std::vector<std::size_t> ends;
        std::atomic<bool> threadInRange{true};
        const arcwell::BatchReport report = arcwell::forEachShot(
            count, c.jobs,
            [&](std::size_t i, std::size_t thread) {
                ++calls[i];
                threadInRange = threadInRange && thread < c.threads;
            },
            [&](std::size_t end) {
                // every earlier index is done when its prefix is handed on
                for (std::size_t i = ends.empty() ? 0 : ends.back(); i < end; ++i) {
                    EXPECT_EQ(calls[i].load(), 1) << i;
                }
                ends.push_back(end);
            },
            nullptr, startingAtMost(c.allowed));
        EXPECT_EQ(report.done, count) << c.jobs << " jobs";
        EXPECT_EQ(report.threads, c.threads) << c.jobs << " jobs, " << c.allowed << " allowed";
        EXPECT_EQ(report.refused, c.refused);
        EXPECT_TRUE(threadInRange.load());
        ASSERT_FALSE(ends.empty());
        EXPECT_EQ(ends.back(), count);
        EXPECT_TRUE(std::is_sorted(ends.begin(), ends.end()));
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(calls[i].load(), 1) << i;
        }
    }
}

// Index 1, once started, is held until ready has seen index 0 and set the
// stop: index 1 is finished and handed on, and no later index starts.
TEST(ForEachShot, AStopSetByReadyLeavesThePrefixStarted)
{
    std::atomic<bool> stop{false};
    std::latch tookOne(1), stopped(1);
    std::atomic<std::size_t> started{0};
    const arcwell::BatchReport report = arcwell::forEachShot(
        100, 1,
        [&](std::size_t i, std::size_t) {
            ++started;
            if (i == 1) {
                tookOne.count_down();
                stopped.wait();
            }
        },
        [&](std::size_t end) {
            if (end == 1) {
                tookOne.wait();
                stop = true;
                stopped.count_down();
            }
        },
        &stop);
    EXPECT_EQ(report.done, 2u);
    EXPECT_EQ(started.load(), 2u);
}

// An exception from ready stops the threads, and comes out once they are
// joined. Every index after the first waits until ready is about to throw,
// so the run is stopped with nearly all of them never started. Between the
// latch and the stop being set lies the throw's unwinding; on a loaded machine
// the calling thread can lose its core there, and instant shots would finish
// the whole run in that window: each shot after the latch takes 20 us, so the
// run would need seconds where the stop takes microseconds.
TEST(ForEachShot, AFailureOfReadyStopsTheRunAndIsRethrown)
{
    std::atomic<std::size_t> started{0};
    std::latch failing(1);
    EXPECT_THROW(arcwell::forEachShot(
                     100000, 3,
                     [&](std::size_t i, std::size_t) {
                         ++started;
                         if (i > 0) {
                             failing.wait();
                             std::this_thread::sleep_for(std::chrono::microseconds(20));
                         }
                     },
                     [&](std::size_t) {
                         failing.count_down();
                         throw std::runtime_error("cannot write");
                     }),
                 std::runtime_error);
    EXPECT_LT(started.load(), 100000u);
}

}  // namespace
