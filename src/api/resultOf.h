// The plain result of a shot (model.hpp) from the raw one, shared by the
// free function and the Simulator.
#pragma once

#include "api/launchApex.h"
#include "arcwell/model.hpp"

namespace arcwell::api {

Result resultOf(const ShotInput& input, const ResolvedInput& resolved, Shot&& shot,
                const LaunchApex& apex);

}  // namespace arcwell::api
