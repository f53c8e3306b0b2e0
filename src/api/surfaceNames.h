// The names of the ground table's surfaces, from the names file shipped
// beside the data files (surfaces.csv: comment lines starting with '#', a
// header `id,name,description`, then one row per surface).
#pragma once

#include <filesystem>
#include <vector>

#include "arcwell/arcwell.hpp"

namespace arcwell::api {

// A Surface for each distinct id of `ids` but 0 (an unused row), in order. Names come from `file`
// when it exists; without it (or for an id it does not list) the surfaces of
// the shipped table's ids 1 to 8 keep their standard names and any other id
// is "surface-<id>". Throws Error naming the file and the line for a
// malformed file.
std::vector<Surface> surfaceNames(const std::filesystem::path& file, const std::vector<int>& ids);

}  // namespace arcwell::api
