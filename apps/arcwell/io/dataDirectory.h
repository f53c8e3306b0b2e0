// Where the data files (aero.bin, grnd.bin) are read from.
#pragma once

#include <filesystem>

#include "arcwell/arcwell.hpp"

namespace arcwell::app {

// `given` (from --data) unless empty, else the directory the C++ API's
// Tables() loads (Tables::installedDataDirectory()). Throws InputError naming
// the directory or every place looked in.
std::filesystem::path findDataDirectory(const std::filesystem::path& given);

// Loads the tables of findDataDirectory(given); a file that does not load is
// an InputError naming the file and the cause.
Tables loadTables(const std::filesystem::path& given);

// A surface the ground table does not list is an InputError naming those it
// does; `name` is how the user wrote the input ("--surface", "surface").
void requireSurface(const Tables& tables, int surface, const std::string& name);

}  // namespace arcwell::app
