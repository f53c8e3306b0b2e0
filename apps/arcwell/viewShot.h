// One shot of a range session through the public model of a shot, with
// whatever goes wrong kept as the row's outcome, as in a batch.
#pragma once

#include <optional>
#include <string>

#include "arcwell/model.hpp"
#include "csvShots.h"

namespace arcwell::app {

struct ViewOutcome {
    std::optional<Result> result;  // in the input's units
    Launch launch;                 // what was simulated, in the core's units
    Conditions conditions;
    std::string error;  // one line
    int status = 0;     // an ExitStatus
};

// The resolved inputs as the model's input: back and side spin, the station
// pressure, every condition given, the surface by its id.
arcwell::ShotInput modelInputOf(const ResolvedShot& shot);

struct ViewRow;

ViewOutcome runViewShot(const ViewRow& row, Simulator& simulator);

}  // namespace arcwell::app
