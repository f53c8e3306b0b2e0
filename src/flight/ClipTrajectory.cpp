#include "flight/ClipTrajectory.h"

#include <cstddef>
#include <vector>

#include "flight/DeleteSamples.h"
#include "runtime/raise.h"

namespace arcwell::flight {

void ClipTrajectory(FlightRecord& flt)
{
    const std::int32_t n = flt.nPts;
    if (n < 2) {
        return;
    }
    const std::vector<double>& z = flt.z;
    const std::size_t i =
        lastDescent(static_cast<std::size_t>(n), [&z](std::size_t k) { return z[k]; });

    const double dz = z[i + 1] - z[i];
    const double s = dz == 0.0 ? 0.0 : (0.0 - z[i]) / dz;
    if (s < 0.0 || s > 1.0) {
        runtime::raiseOwnError("ClipTrajectory: s<0 || s>1");
    }
    for (const FlightRecord::Array array : FlightRecord::arrays) {
        std::vector<double>& a = flt.*array;
        if (a.empty()) {
            continue;  // not recorded
        }
        a[i + 1] = (a[i + 1] - a[i]) * s + a[i];
    }
    for (const FlightRecord::Array array : FlightRecord::arrays) {
        DeleteSamples(flt.*array, i + 2, static_cast<std::size_t>(n));
    }
    flt.nPts = static_cast<std::int32_t>(flt.t.size());
}

}  // namespace arcwell::flight
