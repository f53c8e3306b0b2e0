#include "driver/flightElevation.h"

#include <cmath>
#include <cstddef>

#include "runtime/raise.h"

namespace arcwell::driver {

std::vector<double> flightElevation(const std::vector<double>& zd, const std::vector<double>& spd)
{
    const std::size_t a = zd.size();
    const std::size_t b = spd.size();
    if (a != 1 && b != 1 && a != b) {
        runtime::raise(runtime::Message::incompatibleSizes, {"assertCompatibleDims", 13});
    }
    const std::size_t width = (b == 1) ? a : b;
    std::vector<double> elev(width);
    for (std::size_t i = 0; i < width; ++i) {
        elev[i] = zd[a == 1 ? 0 : i] / spd[b == 1 ? 0 : i];
    }
    // The whole row is checked first: a refused ratio leaves no half-computed
    // result behind. NaN compares false both ways and passes.
    for (const double q : elev) {
        if (q < -1.0 || q > 1.0) {
            runtime::raiseAcosDomainError();
        }
    }
    for (double& q : elev) {
        q = 1.5707963267948966 - std::acos(q);
    }
    return elev;
}

}  // namespace arcwell::driver
