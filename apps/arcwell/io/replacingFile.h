// An output file (-o, --path) written so that a failed or interrupted run
// never leaves less than there was. Where the destination is missing or a
// plain file of its own (a regular file with one link), the output is written
// beside it and renamed over it only when complete (git's and SQLite's habit):
// an existing file is never truncated first and a reader never sees a
// half-written one. A symbolic link is followed and its target replaced, so
// that the link keeps working. Anything else is written into as it stands: a
// device (/dev/null), a FIFO, a terminal, /dev/stdout, a file with other hard
// links (their names keep sharing it; the output still goes beside it first,
// so that a full disk is found before the old content is touched).
//
// The file beside it is unnamed where the system allows (O_TMPFILE), so that
// not even a kill -9 leaves it behind; else it is ".<name>.XXXXXX", removed by
// the destructor and by SIGINT, SIGTERM, SIGHUP and SIGPIPE when those would
// otherwise end the program.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace arcwell::app {

class ReplacingFile {
public:
    // Opens the file to write (beside the destination, or the destination
    // itself). Throws std::runtime_error "cannot write <file>: <why>" when it
    // cannot; nothing has changed then.
    explicit ReplacingFile(const std::filesystem::path& destination);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Removes the file beside the destination unless commit() succeeded.
    ~ReplacingFile();

    std::ostream& stream() { return out_; }
    const std::filesystem::path& destination() const { return destination_; }

    // Writes out what is buffered, syncs, and puts the file in place (a
    // rename, with the destination's permissions when it existed, else the
    // umask's; or a copy into a file with other links). Throws
    // std::runtime_error "cannot write <file>: <why>" when any step fails; a
    // replaced destination is then untouched.
    void commit();

    // The reason of the first failed write, as the system gave it ("No space
    // left on device"), empty while none failed.
    const std::string& failure() const;

private:
    class Buffer;

    enum class Mode { replace, copyInto, inPlace };

    [[noreturn]] void fail(const std::string& why) const;

    std::filesystem::path destination_;  // as given, for messages
    std::filesystem::path target_;       // the file written: links followed
    std::filesystem::path temporary_;    // a named file beside it, empty when unnamed or none
    Mode mode_ = Mode::replace;
    int fd_ = -1;
    std::size_t pending_ = static_cast<std::size_t>(-1);  // its slot for the signal handler
    std::unique_ptr<Buffer> buffer_;
    std::ostream out_;
    bool committed_ = false;
};

// Whether `a` and `b` name the same file (through links, or the same path when
// neither exists yet).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace arcwell::app
