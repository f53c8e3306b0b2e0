#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "arcwell/arcwell.hpp"

namespace arcwell {
namespace {

bool holdsData(const std::filesystem::path& directory)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(directory / "aero.bin", ignored) &&
           std::filesystem::is_regular_file(directory / "grnd.bin", ignored);
}

// The file this code was loaded from: the C++ API library, or whatever
// module carries these sources.
std::filesystem::path thisLibrary()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&holdsData), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    std::error_code error;
    const std::filesystem::path path = std::filesystem::canonical(info.dli_fname, error);
    return error ? std::filesystem::path() : path;
}

[[maybe_unused]] bool builtIn(const std::filesystem::path& library, const std::filesystem::path& dir)
{
    std::error_code error;
    const std::filesystem::path built = std::filesystem::canonical(dir, error);
    return !error && library.parent_path() == built;
}

}  // namespace

std::filesystem::path Tables::installedDataDirectory()
{
    if (const char* given = std::getenv("ARCWELL_DATA"); given != nullptr && *given != '\0') {
        if (!holdsData(given)) {
            throw Error(std::string("ARCWELL_DATA names ") + given +
                        ", which does not hold aero.bin and grnd.bin");
        }
        return given;
    }
    std::vector<std::filesystem::path> places;
    const std::filesystem::path library = thisLibrary();
    if (!library.empty()) {
#if defined(ARCWELL_RELATIVE_DATADIR)
        // The install tree this library sits in, wherever it was installed or
        // moved to.
        places.push_back((library.parent_path() / ARCWELL_RELATIVE_DATADIR).lexically_normal());
#endif
#if defined(ARCWELL_BUILD_DIR) && defined(ARCWELL_SOURCE_DATADIR)
        // Only a library run from its build tree may use the source tree's
        // data; an installed one never points into it.
        if (builtIn(library, ARCWELL_BUILD_DIR)) {
            places.emplace_back(ARCWELL_SOURCE_DATADIR);
        }
#endif
    }
    std::string looked;
    for (const std::filesystem::path& place : places) {
        if (holdsData(place)) {
            return place;
        }
        looked += "\n  " + place.string();
    }
    throw Error("no data files (aero.bin and grnd.bin) found; set ARCWELL_DATA to their "
                "directory" + (looked.empty() ? std::string() : "; looked in:" + looked));
}

Tables::Tables() : Tables(installedDataDirectory()) {}

}  // namespace arcwell
