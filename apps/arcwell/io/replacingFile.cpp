#include "io/replacingFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arcwell::app {
namespace {

std::string reason(int error)
{
    return std::strerror(error);
}

// Named files beside a destination, for the signal handler to remove: fixed
// storage, since a handler may neither allocate nor lock.
constexpr std::size_t pendingSlots = 4;
struct PendingFile {
    std::atomic<bool> used{false};
    std::array<char, PATH_MAX + 1> path{};
};
std::array<PendingFile, pendingSlots> pendingFiles;
constexpr std::array<int, 4> cleanedSignals = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
std::array<bool, cleanedSignals.size()> handlerInstalled{};
std::size_t pendingCount = 0;  // on the main thread only

extern "C" void removePendingAndDie(int signal)
{
    for (PendingFile& file : pendingFiles) {
        if (file.used.load()) {
            ::unlink(file.path.data());
        }
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Installs the handler on the signals that would end the program without
// running any code (a command with handlers of its own, as a batch's
// Interruption, cleans up on its own way out).
std::size_t addPending(const std::filesystem::path& file)
{
    const std::string text = file.string();
    if (text.size() > PATH_MAX) {
        return pendingSlots;
    }
    for (std::size_t k = 0; k < pendingSlots; ++k) {
        PendingFile& slot = pendingFiles[k];
        if (!slot.used.load()) {
            std::memcpy(slot.path.data(), text.c_str(), text.size() + 1);
            slot.used.store(true);
            if (pendingCount++ == 0) {
                for (std::size_t s = 0; s < cleanedSignals.size(); ++s) {
                    struct sigaction current {};
                    sigaction(cleanedSignals[s], nullptr, &current);
                    handlerInstalled[s] = current.sa_handler == SIG_DFL;
                    if (handlerInstalled[s]) {
                        struct sigaction action {};
                        action.sa_handler = removePendingAndDie;
                        sigemptyset(&action.sa_mask);
                        sigaction(cleanedSignals[s], &action, nullptr);
                    }
                }
            }
            return k;
        }
    }
    return pendingSlots;
}

void dropPending(std::size_t k)
{
    if (k >= pendingSlots) {
        return;
    }
    pendingFiles[k].used.store(false);
    if (--pendingCount == 0) {
        for (std::size_t s = 0; s < cleanedSignals.size(); ++s) {
            if (handlerInstalled[s]) {
                std::signal(cleanedSignals[s], SIG_DFL);
            }
        }
    }
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

struct Resolved {
    std::filesystem::path file;
    bool replaceable = false;  // missing, or a regular file
    bool shared = false;       // a regular file with other links
};

// The file a path names, links followed one by one. A link into /proc or
// /dev/fd (/dev/stdout is one) names an open file, not a place in a
// directory: such a path is written into as it stands.
Resolved resolve(const std::filesystem::path& destination)
{
    std::filesystem::path path = destination;
    for (int hops = 0; hops < 40; ++hops) {
        const std::string text = std::filesystem::absolute(path).lexically_normal().string();
        if (startsWith(text, "/proc/") || startsWith(text, "/dev/fd/")) {
            return {destination, false, false};
        }
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            // missing: created beside and renamed; any other error is the
            // open's to report
            return {path, true, false};
        }
        if (S_ISLNK(status.st_mode)) {
            std::array<char, PATH_MAX + 1> link{};
            const ssize_t n = ::readlink(path.c_str(), link.data(), PATH_MAX);
            if (n <= 0) {
                return {destination, false, false};
            }
            const std::filesystem::path to(std::string(link.data(), static_cast<std::size_t>(n)));
            path = to.is_absolute() ? to : path.parent_path() / to;
            continue;
        }
        if (S_ISREG(status.st_mode)) {
            return {path, true, status.st_nlink > 1};
        }
        return {path, false, false};
    }
    return {destination, false, false};  // a loop of links: the open says so
}

int openUnnamedBeside(const std::filesystem::path& file)
{
    // For the tests only: ARCWELL_TEST_NAMED_TEMPORARY=1 takes the named file
    // (and its signal handler), as a file system without O_TMPFILE would.
    if (const char* named = std::getenv("ARCWELL_TEST_NAMED_TEMPORARY");
        named != nullptr && *named == '1') {
        return -1;
    }
#ifdef O_TMPFILE
    // linking it into place later goes through /proc/self/fd
    if (::access("/proc/self/fd", X_OK) != 0) {
        return -1;
    }
    const std::filesystem::path directory =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    return ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)file;
    return -1;
#endif
}

bool writeAll(int fd, const char* data, std::size_t size, int& error)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// A stream buffer over the descriptor that keeps the system's reason for the
// first failed write.
class ReplacingFile::Buffer : public std::streambuf {
public:
    explicit Buffer(int fd) : fd_(fd) { setp(space_.data(), space_.data() + space_.size()); }

    const std::string& failure() const { return failure_; }

protected:
    int_type overflow(int_type c) override
    {
        if (!drain()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain()
    {
        if (!failure_.empty()) {
            return false;
        }
        int error = 0;
        if (!writeAll(fd_, pbase(), static_cast<std::size_t>(pptr() - pbase()), error)) {
            failure_ = reason(error);
            return false;
        }
        setp(space_.data(), space_.data() + space_.size());
        return true;
    }

    int fd_;
    std::array<char, 64 * 1024> space_{};
    std::string failure_;
};

ReplacingFile::ReplacingFile(const std::filesystem::path& destination)
    : destination_(destination), out_(nullptr)
{
    const Resolved resolved = resolve(destination);
    target_ = resolved.file;
    mode_ = !resolved.replaceable ? Mode::inPlace
            : resolved.shared     ? Mode::copyInto
                                  : Mode::replace;
    if (mode_ == Mode::inPlace) {
        // a device, a FIFO, a terminal: nothing to replace, and appending
        // keeps what a shell's ">>" behind /dev/stdout asked for
        fd_ = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) {
            fail(reason(errno));
        }
    } else {
        fd_ = openUnnamedBeside(target_);
        if (fd_ < 0) {
            std::string pattern = (target_.has_parent_path() ? target_.parent_path()
                                                             : std::filesystem::path(".")) /
                                  ("." + target_.filename().string() + ".XXXXXX");
            std::vector<char> name(pattern.begin(), pattern.end());
            name.push_back('\0');
            // a signal between the file's making and its handler would
            // leave it: they wait until both are done
            sigset_t cleaned;
            sigset_t before;
            sigemptyset(&cleaned);
            for (const int signal : cleanedSignals) {
                sigaddset(&cleaned, signal);
            }
            pthread_sigmask(SIG_BLOCK, &cleaned, &before);
            fd_ = ::mkostemp(name.data(), O_CLOEXEC);
            const int error = errno;
            if (fd_ >= 0) {
                temporary_ = name.data();
                pending_ = addPending(temporary_);
            }
            pthread_sigmask(SIG_SETMASK, &before, nullptr);
            if (fd_ < 0) {
                fail(reason(error));
            }
        }
    }
    buffer_ = std::make_unique<Buffer>(fd_);
    out_.rdbuf(buffer_.get());
}

ReplacingFile::~ReplacingFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!committed_ && !temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
    if (!temporary_.empty()) {
        dropPending(pending_);
    }
}

const std::string& ReplacingFile::failure() const
{
    return buffer_->failure();
}

void ReplacingFile::fail(const std::string& why) const
{
    throw std::runtime_error("cannot write " + destination_.string() + ": " + why);
}

void ReplacingFile::commit()
{
    out_.flush();
    if (!out_ || !failure().empty()) {
        fail(failure().empty() ? "the output stream failed" : failure());
    }
    if (mode_ == Mode::inPlace) {
        const int fd = fd_;
        fd_ = -1;
        // a close is where some file systems say the disk is full
        if (::close(fd) != 0 && errno != EINTR) {
            fail(reason(errno));
        }
        committed_ = true;
        return;
    }

    // The file beside is private until now; the result should be what a
    // plain write would have made, or keep the permissions of the file it
    // replaces.
    mode_t permissions = 0;
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0) {
        permissions = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        permissions = 0666 & ~mask;
    }
    if (::fsync(fd_) != 0 && errno != EINVAL) {
        fail(reason(errno));
    }

    if (mode_ == Mode::copyInto) {
        // every name of the file keeps it: copy the complete output in
        const int into = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        const int from = ::open(temporary_.empty()
                                    ? ("/proc/self/fd/" + std::to_string(fd_)).c_str()
                                    : temporary_.c_str(),
                                O_RDONLY | O_CLOEXEC);
        int error = into < 0 || from < 0 ? errno : 0;
        std::array<char, 64 * 1024> chunk{};
        for (ssize_t n = 1; error == 0 && n > 0;) {
            n = ::read(from, chunk.data(), chunk.size());
            if (n < 0 && errno != EINTR) {
                error = errno;
            } else if (n > 0) {
                writeAll(into, chunk.data(), static_cast<std::size_t>(n), error);
            }
        }
        if (error == 0 && ::fsync(into) != 0 && errno != EINVAL) {
            error = errno;
        }
        if (from >= 0) {
            ::close(from);
        }
        if (into >= 0 && ::close(into) != 0 && error == 0) {
            error = errno;
        }
        if (error != 0) {
            fail(reason(error));
        }
        committed_ = true;
        if (!temporary_.empty()) {
            ::unlink(temporary_.c_str());
        }
        return;
    }

    ::fchmod(fd_, permissions);
    if (temporary_.empty()) {
        // unnamed until now: a name of its own beside the target, then the
        // rename that replaces the target at once
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        const std::filesystem::path directory =
            target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
        for (int attempt = 0;; ++attempt) {
            const std::filesystem::path name =
                directory / ("." + target_.filename().string() + "." +
                             std::to_string(::getpid()) + "." + std::to_string(attempt));
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
                temporary_ = name;
                break;
            }
            if (errno != EEXIST || attempt > 100) {
                fail(reason(errno));
            }
        }
    }
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary_.c_str());
        fail(reason(error));
    }
    committed_ = true;
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error)) {
        return true;
    }
    return std::filesystem::weakly_canonical(a, error) ==
           std::filesystem::weakly_canonical(b, error);
}

}  // namespace arcwell::app
