// One shot of a range session through the public model of a shot, with
// whatever goes wrong kept as the row's outcome, as in a batch.
#pragma once

#include <optional>
#include <string>

#include "arcwell/model.hpp"
#include "io/csvShots.h"

namespace arcwell::app {

struct ViewOutcome {
    std::optional<Result> result;  // in the input's units
    Launch launch;                 // what was simulated, in the core's units
    Conditions conditions;
    std::string error;  // one line
    int status = 0;     // an ExitStatus
};

struct ViewRow;

ViewOutcome runViewShot(const ViewRow& row, Simulator& simulator);

}  // namespace arcwell::app
