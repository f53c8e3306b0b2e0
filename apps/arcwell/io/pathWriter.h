// The whole path of a shot as a file, every sample, in the shot's units:
// x downrange, y offline (right positive, as every offline value), z height;
// the speed over ground and the spin; each sample's phase in the model's words
// ("flight", "hop", "roll") and its hop (n in hop n, else 0). Every header
// names its unit and axis.
#pragma once

#include <filesystem>
#include <ostream>

#include "arcwell/arcwell.hpp"

namespace arcwell::app {

// A header row "t [s],x downrange [yd],...,phase,hop", then one row per sample.
void writePathCsv(std::ostream& out, const Result& result);

// {"schema_version": 1, "axes": ..., "units": {"t": "s", ...},
//  "path": {"t": [...], ..., "phase": [...]}}
void writePathJson(std::ostream& out, const Result& result);

enum class PathFormat { csv, json };

// By the file's extension, .csv or .json; anything else is an InputError, so
// that it can be checked before the shot is simulated.
PathFormat pathFormatOf(const std::filesystem::path& file);

// A file that cannot be written is an InputError.
void writePathFile(const std::filesystem::path& file, PathFormat format, const Result& result);

}  // namespace arcwell::app
