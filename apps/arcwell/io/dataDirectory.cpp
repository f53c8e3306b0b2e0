#include "io/dataDirectory.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "io/exitStatus.h"

namespace arcwell::app {
namespace {

constexpr const char* dataFiles[] = {"aero.bin", "grnd.bin"};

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
    // The library's own rule: ARCWELL_DATA, the install tree, the build tree.
    try {
        return Tables::installedDataDirectory();
    } catch (const Error& error) {
        throw InputError(std::string(error.what()) + "; or pass --data DIR");
    }
}

Tables loadTables(const std::filesystem::path& given)
{
    const std::filesystem::path directory = findDataDirectory(given);
    try {
        return Tables(directory);
    } catch (const Error& error) {
        throw InputError(error.what());  // it names the file and the cause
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
