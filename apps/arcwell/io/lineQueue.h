// Lines for a reader that may stop reading (a FIFO, `| jq`, a terminal paused
// with Ctrl-S): queued up to a bound and written by a thread of their own, so
// that whoever adds a line never waits for the reader. A line that finds the
// queue full is dropped and counted. The writer writes what has gathered
// in one go, a few milliseconds at most after the line came.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace arcwell::app {

class LineQueue {
public:
    // Writes to `fd` (not taken over; a FIFO's or a terminal's is reopened
    // so that its writes never block), holding at most `capacityBytes`.
    LineQueue(int fd, std::size_t capacityBytes);
    LineQueue(const LineQueue&) = delete;
    LineQueue& operator=(const LineQueue&) = delete;
    ~LineQueue();

    // Never waits. `line` without its line end; false when it was dropped.
    bool push(std::string line);

    // Writes out what is queued for at most `grace`, then stops the writer;
    // what is still queued then is dropped. Once only.
    void finish(std::chrono::milliseconds grace);

    // Lines dropped so far: the queue full, left at the end, or a write that
    // failed (the reader gone).
    std::size_t dropped() const;

private:
    void run();
    bool writeOut(const std::string& text);

    int fd_ = -1;
    bool ownFd_ = false;
    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> lines_;  // guarded by mutex_, each with its line end
    std::size_t bytes_ = 0;          // guarded by mutex_
    std::size_t dropped_ = 0;        // guarded by mutex_
    bool finishing_ = false;         // guarded by mutex_
    bool writerWaiting_ = false;     // guarded by mutex_: the writer waits for a line
    std::chrono::steady_clock::time_point deadline_{};  // guarded by mutex_
    bool broken_ = false;            // writer thread only: the reader is gone
    std::thread writer_;
};

}  // namespace arcwell::app
