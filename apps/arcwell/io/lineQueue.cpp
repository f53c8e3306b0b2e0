#include "io/lineQueue.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arcwell::app {
namespace {

// How long the writer waits on a reader at a time before it looks whether
// it is to stop.
constexpr int pollMilliseconds = 50;

// How long the lines gather after a write before the next: a log a few
// milliseconds behind, for one write (and one wake-up) per batch instead of
// per line.
constexpr std::chrono::milliseconds gatherTime{5};

// A descriptor of our own for the same file whose writes do not block: a
// FIFO's, a pipe's or a terminal's opened again through /proc (a new open
// file, so that O_NONBLOCK does not reach the shell's); else a duplicate,
// whose writes are polled for first (a regular file never blocks).
int writerFd(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        const int reopened = ::open(self.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (reopened >= 0) {
            return reopened;
        }
    }
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

}  // namespace

LineQueue::LineQueue(int fd, std::size_t capacityBytes) : capacity_(capacityBytes)
{
    fd_ = writerFd(fd);
    ownFd_ = fd_ >= 0;
    if (fd_ < 0) {
        fd_ = fd;
    }
    writer_ = std::thread([this] { run(); });
}

LineQueue::~LineQueue()
{
    finish(std::chrono::milliseconds(0));
    if (ownFd_) {
        ::close(fd_);
    }
}

bool LineQueue::push(std::string line)
{
    line.push_back('\n');
    bool wake = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (finishing_ || bytes_ + line.size() > capacity_) {
            ++dropped_;
            return false;
        }
        bytes_ += line.size();
        lines_.push_back(std::move(line));
        wake = writerWaiting_;
    }
    // A writer that is writing, or gathering, takes the line without a call.
    if (wake) {
        changed_.notify_one();
    }
    return true;
}

void LineQueue::finish(std::chrono::milliseconds grace)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!finishing_) {
            finishing_ = true;
            deadline_ = std::chrono::steady_clock::now() + grace;
        }
    }
    changed_.notify_one();
    if (writer_.joinable()) {
        writer_.join();
    }
}

std::size_t LineQueue::dropped() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
}

void LineQueue::run()
{
    for (;;) {
        std::deque<std::string> batch;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            writerWaiting_ = true;
            changed_.wait(lock, [this] { return finishing_ || !lines_.empty(); });
            writerWaiting_ = false;
            if (lines_.empty() ||
                (finishing_ && std::chrono::steady_clock::now() >= deadline_)) {
                dropped_ += lines_.size();
                lines_.clear();
                bytes_ = 0;
                return;
            }
            batch.swap(lines_);
            bytes_ = 0;
        }
        std::string text;
        for (const std::string& line : batch) {
            text += line;
        }
        if (!writeOut(text)) {
            const std::lock_guard<std::mutex> lock(mutex_);
            dropped_ += batch.size();
        }
        // Lines that come one at a time (a server's, one a shot) would each
        // cost a wake-up and a write: the writer lets them gather for a
        // moment first, unless it is to stop.
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, gatherTime, [this] { return finishing_; });
    }
}

// The whole text, or false: the reader gone, or the end's grace over while
// waiting for it.
bool LineQueue::writeOut(const std::string& text)
{
    if (broken_) {
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        pollfd p{fd_, POLLOUT, 0};
        const int ready = ::poll(&p, 1, pollMilliseconds);
        if (ready > 0) {
            const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                broken_ = true;  // EPIPE: nobody reads any more
                return false;
            }
        } else if (ready < 0 && errno != EINTR) {
            broken_ = true;
            return false;
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        if (finishing_ && std::chrono::steady_clock::now() >= deadline_) {
            return false;
        }
    }
    return true;
}

}  // namespace arcwell::app
