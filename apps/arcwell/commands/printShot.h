// A simulated shot as `arcwell shot` prints it, whichever way its input came
// (the flags or --input).
#pragma once

#include <filesystem>
#include <ostream>

#include "arcwell/arcwell.hpp"
#include "commands/shotCommand.h"

namespace arcwell::app {

// The path file when asked for, then the summary or JSON. Throws InputError
// for a path file and std::runtime_error for `out` that cannot be written.
void printShot(const ShotCommand& options, const ResolvedShot& inputs, const Result& result,
               const std::filesystem::path& data, std::ostream& out);

}  // namespace arcwell::app
