// Where the data files (aero.bin, grnd.bin) are read from.
#pragma once

#include <filesystem>

#include "arcwell/arcwell.hpp"

namespace arcwell::app {

// `given` (from --data) unless empty, else the first of the places the
// program was built to look in that holds both files. Throws InputError naming
// every place it looked.
std::filesystem::path findDataDirectory(const std::filesystem::path& given);

// Loads the tables of findDataDirectory(given); a file that does not load is
// an InputError naming the directory, with the library's report.
Tables loadTables(const std::filesystem::path& given);

// A surface the ground table does not list is an InputError naming those it
// does; `name` is how the user wrote the input ("--surface", "surface").
void requireSurface(const Tables& tables, int surface, const std::string& name);

}  // namespace arcwell::app
