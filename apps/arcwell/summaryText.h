// The readable summary of one shot, rounded for people; the exact values are
// in --json.
#pragma once

#include <filesystem>
#include <ostream>

#include "arcwell/arcwell.hpp"
#include "shotInput.h"

namespace arcwell::app {

// `data` is the directory the tables came from.
void writeSummaryText(std::ostream& out, const ResolvedShot& inputs, const Shot& shot,
                      const std::filesystem::path& data);

}  // namespace arcwell::app
