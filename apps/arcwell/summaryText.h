// The readable summary of one shot, rounded for people; the exact values are
// in --json.
#pragma once

#include <ostream>

#include "arcwell/arcwell.hpp"
#include "shotInput.h"

namespace arcwell::app {

void writeSummaryText(std::ostream& out, const ResolvedShot& inputs, const Shot& shot);

}  // namespace arcwell::app
