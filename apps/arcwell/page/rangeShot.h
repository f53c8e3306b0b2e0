// A shot as the range page draws it: its named results, launch, conditions
// and a decimated path (x downrange, y offline right-positive, z height, all
// in yards). The results keep every bit, so that the page's table shows the
// numbers `arcwell batch` writes; the path is rounded to 0.01 yd and thinned
// to about 150 samples besides its landings and the start of the roll, so
// that a page of 1,000 shots stays light.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "arcwell/model.hpp"
#include "arcwell/optimize.hpp"
#include "io/shotInput.h"

namespace arcwell::app {

struct RangeShotLabel {
    std::string name;  // empty: the page numbers the shot
    std::string club;  // empty without a club column
    // published-* values to draw as reference marks ("carry" -> 275 yd)
    std::vector<std::pair<std::string, double>> published = {};
    // The monitor's club data, as ViewRow::clubData: shown, never simulated.
    std::vector<std::pair<std::string, double>> clubData = {};
};

// `result` simulated from `launch` in `conditions`, in either units.
nlohmann::ordered_json rangeShotJson(const RangeShotLabel& label, const Launch& launch,
                                     const Conditions& conditions, const Result& result);

// The launch optimum at a club's average ball speed for the page's optimiser
// panel: the optimum's shot as rangeShotJson() gives it (in yards), with the
// ranges searched, the bounds it lies on, whether it met the windows and its
// neighbourhood (yards lost a step away).
nlohmann::ordered_json rangeOptimumJson(const std::string& club, const OptimizeRequest& request,
                                        const Optimum& optimum, const ResolvedInput& resolved);

// The page's session: {"live": ..., "source": ..., "shots": [...], "errors": [...]}.
nlohmann::ordered_json rangeSessionJson(const std::string& source, bool live);

}  // namespace arcwell::app
