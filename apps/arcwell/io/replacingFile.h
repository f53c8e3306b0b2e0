// A file written beside its destination and renamed over it only when the
// writing is complete (git's and SQLite's habit), so that an existing file is
// never truncated first and a reader never sees a half-written one.
#pragma once

#include <filesystem>
#include <fstream>

namespace arcwell::app {

class ReplacingFile {
public:
    // Creates ".<name>.XXXXXX" in the destination's directory. Throws
    // InputError when it cannot.
    explicit ReplacingFile(const std::filesystem::path& destination);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Removes the temporary file unless commit() succeeded.
    ~ReplacingFile();

    std::ostream& stream() { return out_; }
    const std::filesystem::path& destination() const { return destination_; }

    // Flushes, syncs and renames the file into place, with the destination's
    // permissions when it existed (else the umask's). Throws std::runtime_error
    // saying why when any step fails; the destination is then untouched.
    void commit();

private:
    std::filesystem::path destination_;
    std::filesystem::path temporary_;
    std::ofstream out_;
    bool committed_ = false;
};

// Whether `a` and `b` name the same file (through links, or the same path when
// neither exists yet).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace arcwell::app
