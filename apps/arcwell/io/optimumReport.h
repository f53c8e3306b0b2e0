// A launch optimum for people and for programs: the readable report of
// `arcwell optimize` and its JSON, which the range page's optimiser panel
// reads too.
#pragma once

#include <filesystem>
#include <ostream>

#include <nlohmann/json.hpp>

#include "arcwell/optimize.hpp"

namespace arcwell::app {

// The optimum's shot as `arcwell shot --json` gives it (units, precision,
// inputs, result, raw), with "objective", "ranges" (each [low, high], null
// for a window not set), "optimum" (launch, spin, spin_axis, value, feasible,
// on_bound, bounds, shots) and "neighbourhood" (the value lost one step away
// each way; null beyond the model's limits).
nlohmann::ordered_json optimumJson(const OptimizeRequest& request, const Optimum& optimum,
                                   const std::filesystem::path& data);

// Rounded for people, in the request's units.
void writeOptimumText(std::ostream& out, const OptimizeRequest& request, const Optimum& optimum);

}  // namespace arcwell::app
