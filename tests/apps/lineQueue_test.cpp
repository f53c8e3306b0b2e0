// The log's queue: whoever adds a line never waits for the reader, a full
// queue drops and counts, the end waits out its grace and no longer.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "io/lineQueue.h"

namespace {

using arcwell::app::LineQueue;
using namespace std::chrono_literals;

TEST(LineQueue, AReaderThatStopsHoldsNobodyUp)
{
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const std::string line(1000, 'x');
    std::size_t taken = 0;
    std::size_t dropped = 0;
    const auto start = std::chrono::steady_clock::now();
    {
        LineQueue queue(pipe[1], 16 * 1024);
        for (int k = 0; k < 2000; ++k) {  // 2 MB: more than the pipe and the queue hold
            taken += queue.push(line) ? 1 : 0;
        }
        queue.finish(100ms);
        dropped = queue.dropped();
        EXPECT_LT(taken, 2000u);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << "the end waits out its grace only";

    // every line that came through is whole; the others are counted
    // dropped
    ::close(pipe[1]);
    std::string read;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
        read.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe[0]);
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.size() % 1001, 0u);
    EXPECT_EQ(read.size() / 1001 + dropped, 2000u);
}

TEST(LineQueue, AReaderThatReadsGetsEveryLineInOrder)
{
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    std::string read;
    {
        LineQueue queue(pipe[1], 1 << 20);
        for (int k = 0; k < 100; ++k) {
            EXPECT_TRUE(queue.push("line " + std::to_string(k)));
        }
        queue.finish(5s);
        EXPECT_EQ(queue.dropped(), 0u);
    }
    ::close(pipe[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
        read.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe[0]);
    std::string expected;
    for (int k = 0; k < 100; ++k) {
        expected += "line " + std::to_string(k) + "\n";
    }
    EXPECT_EQ(read, expected);
}

}  // namespace
