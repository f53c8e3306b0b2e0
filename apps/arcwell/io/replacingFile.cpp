#include "io/replacingFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/exitStatus.h"

namespace arcwell::app {
namespace {

std::string why()
{
    return std::strerror(errno);
}

}  // namespace

ReplacingFile::ReplacingFile(const std::filesystem::path& destination) : destination_(destination)
{
    const std::filesystem::path directory =
        destination.has_parent_path() ? destination.parent_path() : std::filesystem::path(".");
    std::string pattern =
        (directory / ("." + destination.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        throw InputError("cannot write " + destination.string() + ": " + why());
    }
    ::close(fd);
    temporary_ = name.data();
    out_.open(temporary_, std::ios::binary | std::ios::trunc);
    if (!out_) {
        std::filesystem::remove(temporary_);
        throw InputError("cannot write " + destination.string());
    }
}

ReplacingFile::~ReplacingFile()
{
    if (!committed_) {
        std::error_code ignored;
        out_.close();
        std::filesystem::remove(temporary_, ignored);
    }
}

void ReplacingFile::commit()
{
    out_.flush();
    if (!out_) {
        throw std::runtime_error("cannot write " + destination_.string() + ": " + why());
    }
    out_.close();
    if (!out_) {
        throw std::runtime_error("cannot write " + destination_.string() + ": " + why());
    }

    // mkstemp makes the file private; the result should be what a plain
    // write would have made, or keep the permissions of the file it replaces.
    mode_t mode = 0;
    struct stat existing {};
    if (::stat(destination_.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    const int fd = ::open(temporary_.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fchmod(fd, mode);
        ::fsync(fd);
        ::close(fd);
    }
    if (std::rename(temporary_.c_str(), destination_.c_str()) != 0) {
        throw std::runtime_error("cannot replace " + destination_.string() + ": " + why());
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
