// The whole path of a shot as a file, every sample and every quantity, with
// the values exactly as the C++ API returns them (axes: x downrange, y to the
// LEFT, z up; positions in yd, times in s, the rest SI).
#pragma once

#include <filesystem>
#include <ostream>

#include "arcwell/arcwell.hpp"

namespace arcwell::app {

// A header row "t [s],x [yd],...", then one row per sample.
void writePathCsv(std::ostream& out, const Path& path);

// {"axes": ..., "units": {"t": "s", ...}, "path": {"t": [...], ...}}
void writePathJson(std::ostream& out, const Path& path);

enum class PathFormat { csv, json };

// By the file's extension, .csv or .json; anything else is an InputError, so
// that it can be checked before the shot is simulated.
PathFormat pathFormatOf(const std::filesystem::path& file);

// A file that cannot be written is an InputError.
void writePathFile(const std::filesystem::path& file, PathFormat format, const Path& path);

}  // namespace arcwell::app
