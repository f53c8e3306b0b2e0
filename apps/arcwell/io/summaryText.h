// The readable summary of one shot, rounded for people, in the shot's units;
// the exact values are in --json.
#pragma once

#include <filesystem>
#include <ostream>

#include "arcwell/arcwell.hpp"
#include "io/shotInput.h"

namespace arcwell::app {

// `data` is the directory the tables came from.
void writeSummaryText(std::ostream& out, const ResolvedShot& inputs, const Result& result,
                      const std::filesystem::path& data);

// A field's label as a line or a column starts it: "Carry offline".
std::string capitalised(const char* label);

// `value` rounded to `decimals`: never "-0.0" nor "-nan".
std::string fixed(double value, int decimals);

}  // namespace arcwell::app
