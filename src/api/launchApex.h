// The highest sample of the launch flight, which the plain result reports as
// the apex; worked out from the core's path before the path is dropped for a
// caller that wants none, so that the result is the same either way.
#pragma once

#include <cstddef>
#include <vector>

namespace arcwell::api {

struct LaunchApex {
    double height = 0.0;    // yd
    double distance = 0.0;  // yd downrange
};

// z and x in yards, landIdx the summary's (from 1).
LaunchApex launchApex(const std::vector<double>& z, const std::vector<double>& x, double landIdx);

}  // namespace arcwell::api
