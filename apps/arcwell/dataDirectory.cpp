#include "dataDirectory.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "exitStatus.h"

namespace arcwell::app {
namespace {

constexpr const char* dataFiles[] = {"aero.bin", "grnd.bin"};

bool holdsData(const std::filesystem::path& directory)
{
    std::error_code ignored;
    for (const char* file : dataFiles) {
        if (!std::filesystem::is_regular_file(directory / file, ignored)) {
            return false;
        }
    }
    return true;
}

// The install tree beside this program, found through the running binary, so
// that a tree installed under another prefix or moved still finds its data.
std::optional<std::filesystem::path> besideProgram()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return (self.parent_path() / ARCWELL_RELATIVE_DATADIR).lexically_normal();
}

}  // namespace

std::filesystem::path findDataDirectory(const std::filesystem::path& given)
{
    if (!given.empty()) {
        std::error_code ignored;
        if (!std::filesystem::is_directory(given, ignored)) {
            throw InputError("data directory " + given.string() + " does not exist");
        }
        for (const char* file : dataFiles) {
            if (!std::filesystem::is_regular_file(given / file, ignored)) {
                throw InputError("no " + std::string(file) + " in the data directory " +
                                 given.string());
            }
        }
        return given;
    }
    std::vector<std::filesystem::path> places;
    if (auto beside = besideProgram()) {
        places.push_back(*beside);
    }
    for (const std::filesystem::path place : {ARCWELL_INSTALL_DATADIR, ARCWELL_SOURCE_DATADIR}) {
        if (places.empty() || place.lexically_normal() != places.front()) {
            places.push_back(place);
        }
    }
    std::string looked;
    for (const std::filesystem::path& place : places) {
        if (holdsData(place)) {
            return place;
        }
        looked += "\n  " + place.string();
    }
    throw InputError("no data files (aero.bin and grnd.bin) found; looked in:" + looked +
                     "\npass --data DIR");
}

Tables loadTables(const std::filesystem::path& given)
{
    const std::filesystem::path directory = findDataDirectory(given);
    try {
        return Tables(directory);
    } catch (const Error& error) {
        throw InputError("cannot load the data files in " + directory.string() + ":\n" +
                         error.what());
    }
}

void requireSurface(const Tables& tables, int surface, const std::string& name)
{
    std::vector<int> ids = tables.surfaces();
    if (std::find(ids.begin(), ids.end(), surface) != ids.end()) {
        return;
    }
    // the file has room for eight rows; unused ones repeat an id (0)
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::string listed;
    for (const int id : ids) {
        listed += (listed.empty() ? "" : ", ") + std::to_string(id);
    }
    throw InputError(name + " " + std::to_string(surface) +
                     ": the ground table has no such surface (it lists " + listed + ")");
}

}  // namespace arcwell::app
